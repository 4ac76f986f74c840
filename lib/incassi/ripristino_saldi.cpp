/*
 * Rebuilds the balance rows of FATEST from the invoice headers of one working year or of all of
 * them. Ripristina_saldi first locks FATEST and picks the years, then leggiIntestazioni puts their
 * headers in the work table. The record numbers of the old balances are gathered next, and the two
 * lists are walked side by side inside one Registrazione, with rigaLavoro turning each work row
 * into the record to write. The lock has to come before the record numbers are gathered, because
 * the writing relies on them still pointing at the same rows.
 */
#include "lib/incassi/ripristino_saldi.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/registrazioni/base/saldi_fatture.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"

#include <set>
#include <vector>

namespace vorn {

namespace {

// Fills lavoro in the order in which the balances will be written. False means that the query
// failed, with errore handed to it for the reason; finding no headers is a success that leaves
// lavoro without new rows.
bool leggiIntestazioni(const std::vector<Anno_ditta> &anni, Tabella &lavoro, QString &errore)
{
    const QString unione =
        Unione_anni(anni, {QStringLiteral("FATTURE")}, [](const Anno_ditta &, const QString &, const QString &sql) {
            // DISTINCT folds rows of one year that agree in all twelve columns into a single
            // balance. Rows that differ in just one of them, say ACCONTO, stay apart and give two
            // balances.
            return QStringLiteral("SELECT DISTINCT NUMERO, DATA, CODCAUSA, TIPO_CAUSA, MMCC, SSSS, TGEN, ACCONTO, "
                                  "INCASSO, DATAINCEC, CODAGE, SIGLA FROM ") +
                   sql;
        });
    SqlRowSet q;
    // The joined years are wrapped in an outer query so that the sort runs across all of them and
    // not inside one year's part.
    if (!Interroga_archivi(QStringLiteral("SELECT * FROM (\n") + unione +
                               QStringLiteral("\n) U ORDER BY DATA, CODCAUSA, NUMERO"),
                           {}, q, errore))
        return false;
    for (bool ok = q.first(); ok; ok = q.next()) {
        lavoro.AppendBlank();
        lavoro.ReplaceDouble("NUMERO", double(q.getInteger("NUMERO")));
        lavoro.ReplaceDate("DATA", q.getDate("DATA"));
        lavoro.ReplaceDouble("CODCAUSA", double(q.getInteger("CODCAUSA")));
        // From here some names change: TIPO_CAUSA becomes TIPO, ACCONTO becomes TACC, INCASSO
        // becomes TINC and DATAINCEC becomes DATAINC. rigaLavoro reads the new names.
        lavoro.ReplaceString("TIPO", q.getString("TIPO_CAUSA").trimmed());
        lavoro.ReplaceDouble("MMCC", double(q.getInteger("MMCC")));
        lavoro.ReplaceDouble("SSSS", double(q.getInteger("SSSS")));
        lavoro.ReplaceDouble("TGEN", q.getDouble("TGEN"));
        lavoro.ReplaceDouble("TACC", q.getDouble("ACCONTO"));
        lavoro.ReplaceDouble("TINC", q.getDouble("INCASSO"));
        lavoro.ReplaceDate("DATAINC", q.getDate("DATAINCEC"));
        lavoro.ReplaceDouble("CODAGE", double(q.getInteger("CODAGE")));
        lavoro.ReplaceString("SIGLA", q.getString("SIGLA").trimmed());
        lavoro.Commit();
    }
    return true;
}

// Reads the row on which the caller has placed the work table; it neither moves the table nor
// checks for its end.
Riga_saldo rigaLavoro(const Tabella &l)
{
    Riga_saldo r;
    r.numero = int(l.GetLong("NUMERO"));
    r.data = l.GetDate("DATA");
    r.causale = l.GetInteger("CODCAUSA");
    r.tipo = l.GetTrimString("TIPO");
    r.mmcc = l.GetInteger("MMCC");
    r.ssss = l.GetInteger("SSSS");
    r.totale = l.GetDouble("TGEN");
    r.acconto = l.GetDouble("TACC");
    r.incassato = l.GetDouble("TINC");
    r.data_incasso = l.GetDate("DATAINC");
    r.agente = l.GetInteger("CODAGE");
    r.sigla = l.GetTrimString("SIGLA");
    return r;
}

} // namespace

int Ripristina_saldi(int anno, Avanzamento *avanzamento)
{
    Operazione_lunga op(avanzamento, QStringLiteral(" Ripristino saldi "));
    op.mostra(QStringLiteral(" Apertura File in corso"), 0);
    op.mostra(QStringLiteral(" Attendere ..."), 1);
    // Shared and locked whole: no other workstation writes it meanwhile, and
    // its indexes stay crash-safe (an exclusive opening defers their pages
    // to the close, so a killed run would leave them to rebuild).
    Tabella catalogo(QStringLiteral("TABM2")), fatest(QStringLiteral("FATEST"));
    if (!Apri_archivi(false, {&fatest}, {}, catalogo, true))
        return -1;
    // Declared after fatest, so it is destroyed first, while the table object still exists.
    Blocchi_documento blocco;
    blocco.Tabella_intera(fatest);
    if (!blocco.Prendi())
        return -1;

    op.mostra(QStringLiteral(" Selezione Fase 1/5 in corso"), 0);
    std::vector<Anno_ditta> anni;
    std::set<int> visti;
    // A year without its FATTURE file is reported and skipped, and the run goes on with the
    // others; a year listed twice stops the run.
    for (const Anno_ditta &a : Anni_ditta()) {
        if (anno != 0 && a.anno != anno)
            continue;
        // The year's own folder or the nearest parent that holds the file.
        if (Cartella_tabella_anno(QStringLiteral("FATTURE.DBF"), a.cartella).isEmpty()) {
            Mostra_messaggio(Messaggio_anno_senza_file(QStringLiteral("Fatture"), a));
            continue;
        }
        // insert gives false in second when the year is already in the set. Accepting it would
        // read that year's headers a second time and double its balances.
        if (!visti.insert(a.anno).second) {
            Mostra_messaggio(Messaggio_anno_ripetuto(a.anno));
            return -1;
        }
        anni.push_back(a);
    }
    // Also reached when anno matches no listed year, or when the years that matched had no FATTURE
    // file.
    if (anni.empty()) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Dati in Tabella Ditta Aree non inizializzati. Impossibile Proseguire."));
        return -1;
    }

    op.mostra(QStringLiteral(" Selezione Fase 2/5 in corso"), 0);
    Tabella lavoro;
    // These names are written by leggiIntestazioni and read by rigaLavoro, so a change to a field
    // must be made in all three places.
    if (!Apri_tabella_lavoro(lavoro, QStringLiteral("_FATEST"),
                             {{"NUMERO", 'N', 6, 0},
                              {"DATA", 'D', 8, 0},
                              {"CODCAUSA", 'N', 3, 0},
                              {"TIPO", 'C', 1, 0},
                              {"MMCC", 'N', 4, 0},
                              {"SSSS", 'N', 4, 0},
                              {"TGEN", 'N', 15, 2},
                              {"TACC", 'N', 15, 2},
                              {"TINC", 'N', 15, 2},
                              {"DATAINC", 'D', 8, 0},
                              {"CODAGE", 'N', 4, 0},
                              {"SIGLA", 'C', 3, 0}}))
        return -1;
    QString errore;
    if (!leggiIntestazioni(anni, lavoro, errore)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n") + errore);
        return -1;
    }

    op.mostra(QStringLiteral(" Selezione Fase 3/5 in corso"), 0);
    std::vector<uint32_t> vecchie;
    // With no index in use the walk follows the record numbers, so RecNo can serve as the position
    // out of RecCount.
    fatest.SetOrder(0);
    const int righe_fatest = int(fatest.RecCount());
    for (fatest.GoTop(); !fatest.Eof(); fatest.Skip(1)) {
        op.progresso(int(fatest.RecNo()), righe_fatest);
        // Rows already deleted are neither reused nor deleted again. The year comes from DATA; an
        // invalid date has year 0, so such a row is replaced only when anno is 0.
        if (!fatest.IsDeleted() && (anno == 0 || fatest.GetDate("DATA").year() == anno))
            vecchie.push_back(fatest.RecNo());
    }

    op.mostra(QStringLiteral(" Selezione Fase 4/5 in corso"), 0);
    int scritte = 0;
    Registrazione reg;
    if (!reg.Inizia(QStringLiteral("Ripristino saldi"), Sessione_corrente().Area_1))
        return -1;
    try {
        size_t i = 0;
        const int righe_lavoro = int(lavoro.RecCount());
        for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1), ++i) {
            op.progresso(int(i) + 1, righe_lavoro);
            // Record number 0 stands for a new row. With 3 old rows and 5 new ones, the first
            // three are rewritten in place and the last two are passed 0 and appended.
            Scrivi_riga_saldo(reg, fatest, i < vecchie.size() ? vecchie[i] : 0, rigaLavoro(lavoro));
            ++scritte;
        }
        // i carries on from the walk above. With 5 old rows and 3 new ones it starts at 3, and the
        // old rows at positions 3 and 4 are deleted.
        for (; i < vecchie.size(); ++i)
            Elimina_record_documento(reg, fatest, vecchie[i]);
    } catch (const TableError &e) {
        // The writes are undone before the message, so the bracket does not stay open while the
        // user reads it.
        reg.Annulla(false);
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nRipristino non effettuato.\n\n") +
                         QString::fromStdString(e.what()));
        return -1;
    }
    if (!reg.Termina())
        return -1;
    // Reached only after Termina has succeeded. 0 is a valid result: no headers were found, and
    // the old rows chosen were deleted.
    return scritte;
}

} // namespace vorn
