/*
 * Builds two temporary indexes on the document's lines, lets the user pick a line from a list and
 * returns its record number. The indexes are closed at the end even when building them or showing
 * the list failed, and the failure is shown instead of being passed to the caller.
 */
#include "lib/documenti/base/trova_riga.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "platform/table/table_error.h"

#include <QDir>

#include <optional>

namespace vorn {

uint32_t Trova_riga_dettaglio(Tabella &b, const QString &nome, const std::function<void()> &ordinate)
{
    uint32_t scelta = 0;
    // Held in an optional so that it can end before ordinate and the list run, and start again
    // afterwards.
    std::optional<Clessidra> clessidra(std::in_place);
    try {
        b.Commit();
        b.CloseIndexes();
        const QDir area(Sessione_corrente().Area_comune_2);
        b.Index(area.filePath(nome + QStringLiteral("1.NTX")).toStdString(), QStringLiteral("ARTICOLO"));
        b.Index(area.filePath(nome + QStringLiteral("2.NTX")).toStdString(), QStringLiteral("UPPER(DESC)"));
        b.SetOrder(1);
        b.GoTop();
        clessidra.reset();
        if (ordinate)
            ordinate();
        if (Apri_lista(b, {.titolo = QStringLiteral(" Trova Codice nel Dettaglio del Documento "),
                           .colonne = Colonne_codice_descrizione(QStringLiteral("ARTICOLO"), 170, 400)}))
            scelta = b.Eof() ? 0 : b.RecNo();
        clessidra.emplace();
    } catch (const TableError &e) {
        // The lines stay as they are; only the search is lost.
        clessidra.reset();
        Mostra_errore_tabella(e);
    }
    // A separate try, so that the natural order is restored also after an error above.
    try {
        b.CloseIndexes();
        b.SetOrder(0);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    return scelta;
}

} // namespace vorn
