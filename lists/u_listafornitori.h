#pragma once
// TFM_LISTAFORNITORI (" Fornitori"): the suppliers lookup list over the
// caller's FORNITOR table; the customers list without notes panel and
// without refusal.

#include "lists/lista_anagrafica.h"

namespace vorn {

class TFM_LISTAFORNITORI : public Lista_anagrafica
{
public:
    explicit TFM_LISTAFORNITORI(QWidget *owner = nullptr);
};

extern TFM_LISTAFORNITORI *FM_LISTAFORNITORI;

// The hook behind Apri_lista_fornitori.
int Mostra_lista_fornitori(Tabella &fornitori);

} // namespace vorn
