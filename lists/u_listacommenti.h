#pragma once
// TFM_LISTACOMMENTI (" Commenti"): the ready-made comments of one special
// line code, read from COMMENTI (opened by the list itself, scoped to the
// code). No seek, no text search, no filter and no column chooser: the user
// picks a row with Enter or leaves with Esc.

#include "lists/lista_base.h"

namespace vorn {

struct Parametri_lista_commenti;

class TFM_LISTACOMMENTI : public Lista_base
{
public:
    explicit TFM_LISTACOMMENTI(QWidget *owner = nullptr);

    QString Codice_commento;
    static const QString Testo_stato_commenti;

protected:
    std::vector<ui::GridColumn> Colonne() const override;
    bool eventFilter(QObject *o, QEvent *e) override;
};

extern TFM_LISTACOMMENTI *FM_LISTACOMMENTI;

// The hook behind Apri_lista_commenti: opens COMMENTI, shows the comments of
// the code and copies the chosen one into the pack.
int Mostra_lista_commenti(Parametri_lista_commenti &parametri);

} // namespace vorn
