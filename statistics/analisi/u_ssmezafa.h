#pragma once
// " Mezzi - Analisi Fatturato": what the vehicles invoiced in a period
// earned, per frame, model or grouping code (revenue, discounts, cost and
// the vehicle margin, invoices and credit notes apart); the frames sold
// without a cost can be given one in the missing-cost grid, written back
// into the frame, before the period is run again.

#include "selezioni/lista_stampa.h"

#include "lib/statistiche/fatturati/fatturato_mezzi.h"
#include "platform/ui/widgets_fwd.h"

#include <memory>
#include <vector>

class QComboBox;
class QLineEdit;

namespace vorn {

class Costi_mancanti;
class Selezione_articoli;

class TFM_SSMEZAFA : public Lista_stampa
{
public:
    explicit TFM_SSMEZAFA(QWidget *owner);
    ~TFM_SSMEZAFA() override;

    void Azzera_variabili() override;
    void Esegui() override;
    // F9 / TB_STAMPA: the run printed, then the reset.
    void Esegui_stampa();
    void CB_TELAIChange();
    void CB_RAGGRUPPAChange();
    // The customer status (stato) or category list lookups of an edit.
    void BTR_LISTACLIClick(QLineEdit *edit, bool stato);
    static QByteArray Layout_interno();

    std::unique_ptr<Selezione_articoli> Pannello;
    ui::DateEdit *ME_DADATA = nullptr, *ME_ADATA = nullptr;
    QLineEdit *ED_STACLIU = nullptr, *ED_STACLID = nullptr, *ED_CATCLIU = nullptr, *ED_CATCLID = nullptr;
    ui::LookupButton *BTR_STATUSCLIU = nullptr, *BTR_STATUSCLID = nullptr, *BTR_CATCLIU = nullptr,
                     *BTR_CATCLID = nullptr;
    QComboBox *CB_NOTECREDITO = nullptr, *CB_SELEZIONE = nullptr, *CB_COSTO = nullptr, *CB_TELAI = nullptr,
              *CB_TIPOORDINE = nullptr, *CB_RAGGRUPPA = nullptr, *CB_TIPOLISTA = nullptr, *CB_USATO = nullptr,
              *CB_KMZERO = nullptr, *CB_CESPO = nullptr, *CB_CVEND = nullptr;
    ui::ToolButton *TB_RAGGRUPPA = nullptr, *TB_ESPANDE = nullptr;
    QWidget *dxTS_COSTI = nullptr;
    ui::WorkGrid *DBG_MOD = nullptr;
    ui::DescLabel *LB_D_TFAT = nullptr, *LB_D_TCOS = nullptr, *LB_D_TMAR = nullptr, *LB_D_TQTA = nullptr,
                  *LB_D_TSCO = nullptr, *LB_D_CODICE = nullptr, *LB_D_DESC = nullptr;

    // The totals of the last result.
    struct Totali
    {
        int senza_costo = 0;
        double qta = 0, costo = 0, fatcos = 0, netto = 0, margine = 0;
    };
    const Totali &Totali_risultato() const { return m_totali; }
    bool Costi_in_corso() const { return m_costi_in_corso; }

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
    Tabella &Archivio(const char *nome);
    Selezione_fatturato_mezzi Selezione() const;
    // The scan; true when the run goes on to the statement (false: left,
    // or the missing-cost grid shown).
    bool Scansione();
    void Calcola_totali();
    void Riga_corrente();
    void Periodo_ditta(ui::DateEdit *da, ui::DateEdit *a);

    std::unique_ptr<Tabella> m_catalogo;
    std::vector<std::unique_ptr<Tabella>> m_archivi, m_lavoro;
    std::unique_ptr<Costi_mancanti> m_costi;
    Totali m_totali;
    bool m_costi_in_corso = false;
};

extern TFM_SSMEZAFA *FM_SSMEZAFA;

} // namespace vorn
