#pragma once
// " Fatturati - Anni a confronto - Clienti": the turnover of up to six
// years per group of customers (up to four levels, customer or document
// kinds), from invoices, retail sales and receipts, on the statistics
// frame; the grouped grid, the print and the workbook.

#include "platform/ui/widgets_fwd.h"
#include "statistics/comune/statistica_base.h"

#include <memory>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace vorn {

class Filtri_conti;
struct Contratto_stampa_statistica;
struct Piano_statistica;

class TFM_SSFATANNICLI : public Statistica_base
{
public:
    explicit TFM_SSFATANNICLI(QWidget *owner);
    ~TFM_SSFATANNICLI() override;

    void Azzera_variabili() override;
    void TB_EXCELClick() override;
    // A list by customer alone: the filter panel and the replacement panel.
    void TB_FILTRAClick();
    void TB_SOSTIClick();
    // "Filtra" (ripristina false) or " Ripristina": #FATOK read again.
    void TB_F_FILTRAClick(bool ripristina);
    // The new status, category, group and zone written into the customer
    // record of every row shown, each under its lock and only while the
    // record still holds that customer.
    void TB_S_CONFClick();

    // The workbook's plan of the last run.
    Piano_statistica Piano_cartella() const;

    ui::ComboBox *CB_DOC = nullptr, *CB_TIPOLISTA = nullptr, *CB_MERCE = nullptr;
    ui::CodeEdit *ED_CODISO = nullptr, *ED_STATUS = nullptr, *ED_CATEGORIA = nullptr, *ED_PROV = nullptr;
    ui::CodeEdit *ED_DACAP = nullptr, *ED_ACAP = nullptr, *ED_GRUPPO = nullptr;
    // The agent by its code in AGENTI (the frame's pair takes a record number).
    ui::AlignEdit *AE_COD_AGE = nullptr, *AE_COD_REG = nullptr, *AE_COD_ZON = nullptr;
    ui::DescLabel *LB_D_COD_AGE = nullptr;
    ui::DescLabel *LB_D_CODISO = nullptr, *LB_D_STATUS = nullptr, *LB_D_CATEGORIA = nullptr, *LB_D_COD_REG = nullptr,
                  *LB_D_COD_ZON = nullptr, *LB_D_PROV = nullptr;

    ui::ToolButton *TB_FILTRA = nullptr, *TB_SOSTI = nullptr;
    QGroupBox *LMDGB_FILTRI = nullptr, *LMDGB_SOSTI = nullptr;
    ui::AlignEdit *AE_FATINI = nullptr, *AE_FATFIN = nullptr, *AE_S_ZONA = nullptr;
    std::array<QCheckBox *, 6> CR_ANNO{}; // CR_ANNO_1 .. CR_ANNO_6 of the filter panel
    QPushButton *TB_F_ESC = nullptr, *TB_F_FILTRA = nullptr, *TB_F_RIPRI = nullptr;
    ui::CodeEdit *ED_S_STATUS = nullptr, *ED_S_GRUPPO = nullptr, *ED_S_CATEGORIA = nullptr;
    QPushButton *TB_S_EXIT = nullptr, *TB_S_CONF = nullptr;

    bool Lista_per_cliente = false;

protected:
    bool Apri_tabelle() override;
    QWidget *Primo_campo() const override;
    bool Controlli() override;
    bool Catena(std::vector<Passo_statistica> &passi) override;
    void Dopo_caricamento() override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    std::vector<std::pair<QString, QString>> Etichette() const override;
    int Tag() const override { return Anno_elaborazione; }
    void Prepara_stampa(report::Report &r) override;
    std::unique_ptr<report::Pipeline> Pipeline_righe() override;
    // The customers by name, from the start of the list.
    int Lista_clienti(Tabella &t) override;

private:
    struct Dati;
    void Pannelli();
    void Nascondi_pannelli();
    Contratto_stampa_statistica Contratto() const;
    std::unique_ptr<Dati> d;
    std::unique_ptr<Filtri_conti> m_filtri;
};

extern TFM_SSFATANNICLI *FM_SSFATANNICLI;

} // namespace vorn
