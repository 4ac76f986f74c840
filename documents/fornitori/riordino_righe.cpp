#include "documents/fornitori/riordino_righe.h"

#include "lib/archivi/archivi.h"
#include "lib/ordini/riordino_fornitori.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/work_grid.h"

#include <optional>

namespace vorn {

Esito_riordino Riordino_in_griglia(const Riordino_griglia &g, Prezzi_ordine &prezzi, Tabella &articoli, Tabella &buffer,
                                   Richiesta_riordino richiesta)
{
    if (!g.griglia || g.griglia->editorOpen())
        return {};
    ui::StatusBar *stato = g.stato;
    const QString secondo = stato ? stato->panelText(1) : QString();
    g.griglia->attachTable(nullptr);
    // Input is swallowed only while the walk runs, never under a question.
    std::optional<ui::LongOperation> operazione;
    bool in_corso = false;
    richiesta.cammino = [&](bool inizio) {
        in_corso = inizio;
        operazione.reset();
        if (!stato)
            return;
        // The walk's texts while it runs; the mode text back before its outcome is told.
        stato->setPanelText(0, inizio ? QStringLiteral(" Calcolo Riordino in corso") : g.testo_modo);
        stato->setPanelText(1, inizio ? QStringLiteral(" Attendere ...") : secondo);
    };
    richiesta.esc = [&] {
        if (!in_corso)
            return false;
        if (!operazione)
            operazione.emplace(QStringLiteral(" Riordino articoli "), stato, true);
        if (!operazione->escPressed())
            return false;
        operazione.reset();
        return true;
    };
    const Esito_riordino e = Proponi_riordino(prezzi, articoli, buffer, richiesta);
    operazione.reset();
    if (stato) {
        stato->setPanelText(0, g.testo_modo);
        stato->setPanelText(1, secondo);
    }
    g.griglia->attachTable(&buffer);
    g.griglia->goToRow(0, g.colonna);
    g.griglia->setFocus();
    return e;
}

} // namespace vorn
