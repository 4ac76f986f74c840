#pragma once
// " Fatturati - Anni a confronto - Articoli": the turnover and the sold
// quantities of up to six years per group of articles (up to four levels of
// article attributes or the month), from invoice, retail and receipt
// lines; the grouped grid, the print and the workbook.

#include "statistics/fatturati/fatturati_righe.h"

namespace vorn {

class TFM_SSFATANNIART : public Fatturati_righe
{
public:
    explicit TFM_SSFATANNIART(QWidget *owner);
    ~TFM_SSFATANNIART() override;

    void Azzera_variabili() override;

    ui::ComboBox *CB_TIPOLISTA = nullptr;

protected:
    QWidget *Primo_campo() const override;
    bool Catena(std::vector<Passo_statistica> &passi) override;
    int Codice_livello(Livello l) const override;
    QString Descrizione_livello(int codice) const override;
    QString Prefisso_livello(int codice) const override;
    QString Titolo_cartella() const override;
    QString File_excel() const override;
    QString Intestazione_1() const override;
    QString Intestazione_2() const override;
};

extern TFM_SSFATANNIART *FM_SSFATANNIART;

} // namespace vorn
