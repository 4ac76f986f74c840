#pragma once
// TFM_LISTAARTSUCPRE (" Lista Articoli Sostituti"): the substitute chain of
// an article or catalogue item, oldest first, with the start marked "SEL",
// its predecessors "Prec", its successors "*" and the newest "-->".

#include "platform/ui/widgets_fwd.h"

#include <QDialog>

namespace vorn {

struct Parametri_lista_sostituti;

class TFM_LISTAARTSUCPRE : public QDialog
{
public:
    explicit TFM_LISTAARTSUCPRE(QWidget *parent = nullptr);
    ~TFM_LISTAARTSUCPRE() override;

    void Prepara(const Parametri_lista_sostituti &parametri);

    ui::DataGrid *DTL_ARTICOLI = nullptr;
    int Risultato = 0; // record of the row chosen, 0 after Esc

    void Scegli();

private:
    ui::RowsetModel *m_modello = nullptr;
};

extern TFM_LISTAARTSUCPRE *FM_LISTAARTSUCPRE;

// The hook behind Apri_lista_sostituti.
int Mostra_lista_sostituti(Parametri_lista_sostituti &parametri);

} // namespace vorn
