#pragma once
// TFM_LISTANEW: the generic lookup list behind Apri_lista. Its columns are
// described by the caller at each call (field, caption, width, index order
// and key expression); it seeks and searches as the list skeleton does, and
// has no menu, toolbar, column chooser, layout file or advanced filter.
// Numeric columns show through pictures chosen by their decimals; the
// column "RECORD" with order -1 shows and seeks record numbers.

#include "lib/liste/liste.h"
#include "lists/lista_base.h"

namespace vorn {

class TFM_LISTANEW : public Lista_base
{
public:
    TFM_LISTANEW(QWidget *owner, const Parametri_lista &parametri);

    static const QString Testo_stato_lista;
    // Window width for columns adding up to the given width.
    static int Larghezza_finestra(int colonne);

protected:
    std::vector<ui::GridColumn> Colonne() const override;
    QVariant Valore_cella(const QString &campo) const override;
    void Mostra_form() override;
    void Misura_ricerca() override;
    bool Fuoco_per_ordine() const override { return false; }
    bool Tasto_form(ui::DataGrid *griglia, QKeyEvent *e) override;

private:
    Parametri_lista m_parametri;
};

extern TFM_LISTANEW *FM_LISTANEW;

// The hook behind Apri_lista.
int Mostra_lista_generica(Tabella &tabella, const Parametri_lista &parametri);

} // namespace vorn
