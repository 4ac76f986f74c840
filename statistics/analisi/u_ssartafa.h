#pragma once
// " Articoli - Analisi Fatturato": the turnover, cost, commission and margin
// of every article of a range over a period of the working year, from
// invoices, retail sales and returns and receipts, in detail or one row
// per group; the grid with its group footers, the print and the Excel
// export; and the sell-out extract for the brewery (TB_ZERBOL) when its
// option file switches it on.

#include "selezioni/lista_stampa.h"

#include "lib/statistiche/fatturati/estratto_sellout.h"
#include "lib/statistiche/fatturati/fatturato_articoli.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>
#include <vector>

class QComboBox;

namespace vorn {

class Albero_codici;
class Selezione_articoli;

class TFM_SSARTAFA : public Lista_stampa
{
public:
    explicit TFM_SSARTAFA(QWidget *owner);
    ~TFM_SSARTAFA() override;

    void Azzera_variabili() override;
    void TB_ZERBOLClick();
    // The tree for ED_CLISTA (status) or ED_CLICAT (category).
    void BTR_CLISTAClick();
    void BTR_CLICATClick();

    std::unique_ptr<Selezione_articoli> Pannello;
    ui::CodeEdit *ED_CLISTA = nullptr, *ED_CLICAT = nullptr, *ED_SIGLA = nullptr;
    ui::LookupButton *BTR_CLISTA = nullptr, *BTR_CLICAT = nullptr;
    QComboBox *CB_RAGGRUPPA = nullptr, *CB_TIPOLISTA = nullptr, *CB_DOC = nullptr, *CB_QTA = nullptr,
              *CB_SELEZIONE = nullptr, *CB_COSTO = nullptr, *CB_TIPOORDINE = nullptr;
    ui::DateEdit *ME_DADATA = nullptr, *ME_ADATA = nullptr;
    ui::ToolButton *TB_ZERBOL = nullptr;
    Albero_codici *Albero = nullptr;

    bool Estrattore_attivo() const { return m_opzioni.attivo; }
    double Totale_fatturato() const { return m_totale; }
    static QByteArray Layout_interno();

protected:
    bool formShow() override;
    QWidget *Primo_campo() const override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    bool Controlli() override;
    bool Interroga() override;
    void Istruzione(QString &, std::vector<SqlValue> &) const override {}
    void Carica_griglia() override;
    void Dopo_risultato() override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override;
    int Tag_ditta() const override;
    std::unique_ptr<report::Pipeline> Pipeline_righe() override;
    std::vector<std::unique_ptr<report::Pipeline>> Pipeline_stampa(report::Pipeline &righe) override;

private:
    Tabella &Tabella_di(const char *nome);
    bool Riepilogo() const;

    std::unique_ptr<Tabella> m_catalogo, m_agenti;
    std::vector<std::unique_ptr<Tabella>> m_archivi, m_lavoro;
    std::unique_ptr<SqlConnection> m_sql;
    Selezione_fatturato m_sel;
    Opzioni_sellout m_opzioni;
    bool m_abilita_costi = false, m_scorporo = false;
    double m_totale = 0;
};

extern TFM_SSARTAFA *FM_SSARTAFA;

} // namespace vorn
