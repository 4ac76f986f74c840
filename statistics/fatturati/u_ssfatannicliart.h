#pragma once
// " Fatturati - Anni a confronto - Clienti e Articoli": the turnover and
// the sold quantities of up to six years from the sales document lines,
// grouped on up to four levels of customer, article and document kinds,
// narrowed by customer and article attributes; the last level sorted by
// the first year's amount or quantity; quantities summed from the article
// level down or on every level; the grouped grid with collapse, expand and
// Ctrl+X, the print and the workbook.

#include "platform/ui/widgets_fwd.h"
#include "statistics/fatturati/fatturati_righe.h"

#include <memory>

namespace vorn {

class Filtri_conti;

class TFM_SSFATANNICLIART : public Fatturati_righe
{
public:
    explicit TFM_SSFATANNICLIART(QWidget *owner);
    ~TFM_SSFATANNICLIART() override;

    void Azzera_variabili() override;
    Piano_statistica Piano_cartella() const override;

    ui::ComboBox *CB_ORDINE = nullptr, *CB_RIPORTOQTA = nullptr;
    ui::CodeEdit *ED_CODISO = nullptr, *ED_STATUS = nullptr, *ED_CATEGORIA = nullptr, *ED_PROV = nullptr;
    ui::CodeEdit *ED_DACAP = nullptr, *ED_ACAP = nullptr, *ED_GRUPPO = nullptr;
    ui::AlignEdit *AE_COD_AGE = nullptr, *AE_COD_REG = nullptr, *AE_COD_ZON = nullptr;
    ui::DescLabel *LB_D_COD_AGE = nullptr, *LB_D_CODISO = nullptr, *LB_D_STATUS = nullptr, *LB_D_CATEGORIA = nullptr,
                  *LB_D_COD_REG = nullptr, *LB_D_COD_ZON = nullptr, *LB_D_PROV = nullptr;
    ui::ToolButton *TB_RAGGRPPA = nullptr, *TB_ESPANDE = nullptr;

protected:
    QWidget *Primo_campo() const override;
    bool Apri_tabelle_form() override;
    bool Controlli() override;
    bool Catena(std::vector<Passo_statistica> &passi) override;
    void Dopo_risultato() override;
    void Dopo_ripristino() override;
    void Uscita_campo(QWidget *w, bool cambiato) override;
    bool inputKeyDown(QWidget *w, QKeyEvent *e) override;
    bool Riporto_quantita() const override;
    bool Piede_quantita() const override;
    int Decimali_quantita_cartella() const override { return 3; }
    int Codice_livello(Livello l) const override;
    QString Descrizione_livello(int codice) const override;
    QString Prefisso_livello(int codice) const override;
    QString Titolo_cartella() const override;
    QString File_excel() const override;
    QString Intestazione_1() const override;
    QString Intestazione_2() const override;

private:
    struct Dati;
    std::unique_ptr<Dati> d;
    std::unique_ptr<Filtri_conti> m_filtri;
};

extern TFM_SSFATANNICLIART *FM_SSFATANNICLIART;

// The heading of the print's detail column and the group prefix of the
// form's level codes (1 "Cliente" .. 27 "Mese documento").
QString Descrizione_livello_clienti_articoli(int codice);
QString Prefisso_livello_clienti_articoli(int codice);

} // namespace vorn
