#pragma once
// " Resi - Statistiche": the customers' returns of a period on one to four
// nested levels (defect, cause, series, carrier, customer and article
// attributes), each group beside what was invoiced to it in the same period,
// every year of the period read from its own folder; optionally narrowed to
// a list of articles typed or imported from a supplier order.

#include "statistics/analisi/analisi_clienti_articoli.h"

#include "lib/statistiche/analisi/statistica_resi.h"
#include "platform/ui/widgets_fwd.h"

#include <QDate>

#include <array>

namespace vorn {

class TFM_SSRESSTA : public Analisi_clienti_articoli
{
public:
    explicit TFM_SSRESSTA(QWidget *owner);
    ~TFM_SSRESSTA() override;

    void Azzera_variabili() override;
    static QByteArray Layout_interno();

    void BTR_TIPODIFClick();
    void BTR_TIPOCAUClick();
    void BTR_CODVETClick();
    void TB_ORDINEClick();

    ui::DateEdit *ME_DATAINI = nullptr, *ME_DATAFIN = nullptr;
    ui::CodeEdit *ED_TIPODIF = nullptr, *ED_TIPOCAU = nullptr, *ED_SIGLA = nullptr;
    ui::AlignEdit *AE_CODVET = nullptr;
    ui::DescLabel *LB_D_TIPODIF = nullptr, *LB_D_TIPOCAU = nullptr, *LB_D_CODVET = nullptr;
    ui::LookupButton *BTR_TIPODIF = nullptr, *BTR_TIPOCAU = nullptr, *BTR_CODVET = nullptr;
    QWidget *dxTS_LISTAART = nullptr;
    ui::ToolButton *TB_ORDINE = nullptr;
    ui::WorkGrid *DBG_LIS = nullptr;

protected:
    bool Controlli() override;
    Esito Elabora(Avanzamento *avanzamento) override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag_ditta() const override;
    std::unique_ptr<report::Pipeline> Pipeline_righe() override;
    std::unique_ptr<report::Pipeline> Pipeline_designer() override;
    std::vector<std::unique_ptr<report::Pipeline>> Pipeline_stampa(report::Pipeline &righe) override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;

private:
    Tabella &Righe_resi();     // _RESSTA
    Tabella &Lista_articoli(); // _ARTRES
    bool Cerca_difetto(bool difetto, bool lista);
    bool Cerca_vettore_campo(bool lista);
    bool Valida_codice(uint32_t recno, QString &testo);
    // The year's three tables in its folder; false (its message shown) leaves
    // the year out.
    bool Apri_anno(int anno, std::array<std::unique_ptr<Tabella>, 3> &tabelle);
    QString Righe_selezione(int riga) const;

    Richiesta_resi m_richiesta;
    QDate m_da, m_a;
    QString m_periodo, m_intestazione;
    int m_livelli = 2;
};

extern TFM_SSRESSTA *FM_SSRESSTA;

} // namespace vorn
