#pragma once
// " Ordini Clienti - Residuo Articoli da Carico Fatture Fornitori": the
// articles loaded in a period by the chosen supplier-load causals, and for
// each customer who still waits for them on open order lines the residual
// beside the quantity loaded, the article's stock, ordered and committed
// quantities and, where the company keeps deposits, the stock of each
// deposit; grouped by customer, printed or exported to Excel.

#include "selezioni/lista_stampa.h"

#include <QDate>
#include <QStringList>

#include <memory>

namespace vorn {

class Griglia_causali;

class TFM_SSORDCXCAR : public Lista_stampa
{
public:
    explicit TFM_SSORDCXCAR(QWidget *owner);
    ~TFM_SSORDCXCAR() override;

    void Azzera_variabili() override;

    std::unique_ptr<Griglia_causali> Causali; // DBG_CAU
    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;

    // The layout printed when "Ordini Clienti - Residuo articoli da carico
    // fornitore.RTM" is not in the models area.
    static QByteArray Layout_interno();

protected:
    bool formShow() override;
    bool Controlli() override;
    bool Interroga() override;
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    void Carica_griglia() override;
    std::unique_ptr<report::Pipeline> Pipeline_designer() override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    // The result rows into the work table; false when none was written or
    // the run was left with Esc.
    bool Riempi(SqlRowSet &righe, bool &abbandonato);

    std::unique_ptr<Tabella> m_catalogo, m_articoli, m_causamag, m_clienti, m_depositi, m_tab_dep, m_tab_mag, m_lavoro;
    bool m_con_depositi = false;
    QStringList m_nomi_depositi; // DESC1 .. DESC6 of TAB_DEP
    QDate m_da, m_a;
};

extern TFM_SSORDCXCAR *FM_SSORDCXCAR;

} // namespace vorn
