/*
 * Configures the shared Lista_anagrafica form as the suppliers list, turns on the colouring of the
 * current row and forwards the caller's table to Mostra_lista, returning its result.
 */
#include "lists/u_listafornitori.h"

namespace vorn {

TFM_LISTAFORNITORI *FM_LISTAFORNITORI = nullptr;

TFM_LISTAFORNITORI::TFM_LISTAFORNITORI(QWidget *owner)
    : Lista_anagrafica(owner,
                       {QStringLiteral("TFM_LISTAFORNITORI"), QStringLiteral(" Fornitori"),
                        QStringLiteral("_DBFOR.INI"), QStringLiteral("Seleziona il fornitore ed esce"), QString()},
                       false)
{
    Colora_riga_corrente();
}

int Mostra_lista_fornitori(Tabella &fornitori)
{
    return Mostra_lista(FM_LISTAFORNITORI, fornitori);
}

} // namespace vorn
