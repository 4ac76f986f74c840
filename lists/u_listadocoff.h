#pragma once
// TFM_LISTADOCOFF (" Schede Officina"): the document list of the workshop
// job sheets OFFICINA, plain (no toolbar, no detail), with the customer's
// and the mechanic's names.

#include "lists/lista_documenti.h"

namespace vorn {

class TFM_LISTADOCOFF : public Lista_documenti_base
{
public:
    explicit TFM_LISTADOCOFF(QWidget *owner = nullptr);

protected:
    std::vector<ui::GridColumn> Colonne() const override;
    QVariant Testo_colonna(const QString &campo, const Campo_riga &riga) const override;
    QString Descrizione_stato(const QString &stato) const override;
};

extern TFM_LISTADOCOFF *FM_LISTADOCOFF;
int Mostra_lista_schede_officina(Parametri_lista_documenti &parametri);

} // namespace vorn
