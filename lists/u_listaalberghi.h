#pragma once
// TFM_LISTAALBERGHI (" Alberghi"): the hotels list over the caller's
// TRU_ALBE table, seeking by code, name or town.

#include "lists/lista_base.h"

namespace vorn {

struct Parametri_lista_alberghi;

class TFM_LISTAALBERGHI : public Lista_base
{
public:
    explicit TFM_LISTAALBERGHI(QWidget *owner = nullptr);
    static const QString Testo_stato_alberghi;

protected:
    std::vector<ui::GridColumn> Colonne() const override;
};

extern TFM_LISTAALBERGHI *FM_LISTAALBERGHI;

// The hook behind Apri_lista_alberghi.
int Mostra_lista_alberghi(Tabella &alberghi, Parametri_lista_alberghi &parametri);

} // namespace vorn
