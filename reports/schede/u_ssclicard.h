#pragma once
// " Clienti - Lista Card": the customers' fidelity cards with their stored
// totals, by customer, issue date and state, and on request the documents
// of every working year that moved each card (transport documents "D",
// returns "R"). Print only; writes nothing.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_stampa.h"

#include <QStringList>

#include <memory>

namespace vorn {

class TFM_SSCLICARD : public Lista_stampa
{
public:
    explicit TFM_SSCLICARD(QWidget *owner);
    ~TFM_SSCLICARD() override;

    void Azzera_variabili() override;
    static QByteArray Layout_normale();
    static QByteArray Layout_documenti();

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::ComboBox *CB_TIPO = nullptr, *CB_TIPOLISTA = nullptr;

protected:
    void Cliente_cercato(bool trovato) override;
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;

private:
    // The issue dates as typed when valid, else null.
    QDate Data_valida(const ui::DateEdit *e) const;

    std::unique_ptr<Tabella> m_catalogo, m_areedit, m_clienti;
    // The year branches of the document detail, made by the checks.
    QStringList m_rami;
};

extern TFM_SSCLICARD *FM_SSCLICARD;

} // namespace vorn
