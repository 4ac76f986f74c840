#pragma once
// " Ordini Clienti - Residuo Articoli per Data di Consegna ": article by
// article, the open customer order lines of every article with at least one
// line due inside the delivery window, those inside the window first and
// then the others, under the article's stock and committed quantity;
// printed at once.

#include "platform/ui/widgets_fwd.h"
#include "selezioni/lista_stampa.h"

#include <memory>

namespace vorn {

class Selezione_articoli;

class TFM_SSORDCXCON : public Lista_stampa
{
public:
    explicit TFM_SSORDCXCON(QWidget *owner);
    ~TFM_SSORDCXCON() override;

    void Azzera_variabili() override;

    std::unique_ptr<Selezione_articoli> Pannello;
    ui::DateEdit *ME_DATACONINI = nullptr, *ME_DATACONFIN = nullptr;
    ui::CodeEdit *ED_SIGLA = nullptr;

    // The layout printed when "Ordini Clienti - Residuo Articoli per data
    // consegna.RTM" is not in the models area.
    static QByteArray Layout_interno();

protected:
    bool formShow() override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool Controlli() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override;

private:
    std::unique_ptr<Tabella> m_catalogo, m_articoli, m_fornitori, m_righe, m_testate, m_clienti, m_lavoro;
};

extern TFM_SSORDCXCON *FM_SSORDCXCON;

} // namespace vorn
