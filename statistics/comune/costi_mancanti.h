#pragma once
// The missing-cost grid of the analyses (DBG_MOD on a work table of
// entries CODICE, DESC, COSTO, PREZZO, PUNTA and, where kinds mix, TIPO):
// only the cost cells take typed values, through the decimal-key rule;
// Enter on the cost or price goes to the next row's cost, on the code or
// description to the row's own cost; no row is added or removed. A typed
// cost goes through the form's writer, which refuses it with its message.

#include "platform/ui/widgets_fwd.h"

#include <QString>

#include <functional>

class QKeyEvent;
class QVBoxLayout;
class QWidget;

namespace vorn {

class Tabella;

class Costi_mancanti
{
public:
    struct Impostazioni
    {
        bool tipo = false; // the kind column "T" first
        // The price through the cost's picture; else the field's own text.
        bool prezzo_formattato = true;
        // The writer of a typed cost for the current entry of the list (false:
        // refused, its message shown).
        std::function<bool(Tabella &lista, double costo)> scrivi;
        std::function<Tabella &()> lista;
        // The caption of the grid's one band (empty: no band).
        QString banda;
    };
    Costi_mancanti(QWidget *pagina, QVBoxLayout *layout, Impostazioni impostazioni);

    // The question of a run that found entries without cost (Yes: true).
    static bool Domanda(const QString &testo);
    // The grid on the list, first row, focus on its cost.
    void Mostra();
    void Stacca();
    int Colonna_costo() const { return m_imp.tipo ? 3 : 2; }
    // The widget is the grid or its editor.
    bool Nella_griglia(const QWidget *w) const;
    // A key the grid keeps for itself (Enter walks its cells), not the form's.
    bool Tasto_della_griglia(const QWidget *w, const QKeyEvent *e) const;

    ui::WorkGrid *DBG_MOD = nullptr;

private:
    Impostazioni m_imp;
};

} // namespace vorn
