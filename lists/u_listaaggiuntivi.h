#pragma once
// TFM_LISTAAGGIUNTIVI: the choice among the rows that share one code (an
// additional code of ARTAGG, or an EAN, supplier's or substitute code of
// ARTICOLI), shown over the searched table as the opener scoped it.

#include "platform/ui/widgets_fwd.h"

#include <QDialog>

#include <memory>

namespace vorn {

class Tabella;
struct Parametri_codici_aggiuntivi;

class TFM_LISTAAGGIUNTIVI : public QDialog
{
public:
    explicit TFM_LISTAAGGIUNTIVI(QWidget *parent = nullptr);
    ~TFM_LISTAAGGIUNTIVI() override;

    // Binds the grid to the searched table, on its first row.
    void Prepara(Parametri_codici_aggiuntivi &parametri);

    ui::DataGrid *DBG_LIS = nullptr;
    ui::StatusBar *SB_INFO = nullptr;
    // 0 until a row is chosen; -1000 after Esc.
    int Risultato = 0;

    void Scegli(); // Enter, double click
    void Esci();   // Esc

protected:
    void showEvent(QShowEvent *e) override;

private:
    struct Stato;
    std::unique_ptr<Stato> m;
};

extern TFM_LISTAAGGIUNTIVI *FM_LISTAAGGIUNTIVI;

// The hook behind Apri_lista_codici_aggiuntivi.
int Mostra_lista_codici_aggiuntivi(Parametri_codici_aggiuntivi &parametri);

} // namespace vorn
