#pragma once
// " Documenti - Riepilogo Eco Contributi": the invoices and credit notes of
// a range of numbers and dates whose article lines carry an environmental
// contribution, one line each with its totals, contribution, quantity and
// weight (credit notes negative), printed at once with the grand totals.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_stampa.h"

#include <QDate>

#include <memory>

namespace vorn {

class TFM_SSFATXECO : public Lista_stampa
{
public:
    explicit TFM_SSFATXECO(QWidget *owner);
    ~TFM_SSFATXECO() override;

    void Azzera_variabili() override;
    static QByteArray Layout_interno();
    void BTR_CAUSALEClick();

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::AlignEdit *AE_NUMEROINI = nullptr, *AE_NUMEROFIN = nullptr, *AE_CODCAUSA = nullptr;
    ui::CodeEdit *ED_SIGLA = nullptr;
    ui::LookupButton *BTR_CAUSALE = nullptr;
    ui::DescLabel *LB_D_CAUSALE = nullptr;
    // The lines summed per document while read, the headers, causals and
    // customers joined on the documents (false: the one grouped statement).
    bool somme_in_lettura = true;

protected:
    bool formShow() override;
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    bool Interroga() override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    QWidget *Primo_campo() const override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    // "Cliente": MMCC, SSSS, the name and "Località".
    int Lista_clienti(Tabella &t) override;

private:
    std::unique_ptr<Tabella> m_catalogo, m_causali, m_clienti, m_fatture;
    int m_causale = 0;
    int m_da = 1, m_a = 999999;
    QDate m_inizio, m_fine;
};

extern TFM_SSFATXECO *FM_SSFATXECO;

} // namespace vorn
