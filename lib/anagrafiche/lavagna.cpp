/*
 * Moves lines between a document's table and the boards kept in LAVADET, in both directions. The
 * export walks the document's lines and appends the wanted ones under the board code the user
 * picked. The import copies one board's lines into a freshly made _LAVDET, lets the user mark rows
 * there and can then delete the marked ones from the board. PUNTA, the LAVADET record number
 * stored with each copied row, is what ties such a row to its board line. Long loops run inside a
 * Ciclo, and the questions and the lock window come after it has been destroyed.
 */
#include "lib/anagrafiche/lavagna.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/ganci.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/finestra_attiva.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "platform/table/table_error.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

namespace vorn {

namespace {

const QString kTitolo = QStringLiteral(" Lavagna ");
const QString kEsc_lavagna = QStringLiteral(" ESC per abbandonare");
const QString kFileLavoro = QStringLiteral("_LAVDET.DBF");

// A table without the column gives an empty text instead of an error, so documents whose line
// tables differ in structure go through the same export.
QString testoLavagna(const Table &t, const char *campo)
{
    return t.FieldNum(campo) > 0 ? t.GetTrimString(campo) : QString();
}

// The numeric counterpart: a missing column counts as 0.
double numeroLavagna(const Table &t, const char *campo)
{
    return t.FieldNum(campo) > 0 ? t.GetDouble(campo) : 0.0;
}

// Only the value 1 is a mark. A table without SELEZIONA has no marked rows, so its lines are
// exported only with tutte.
bool segnata(const Table &t)
{
    return t.FieldNum("SELEZIONA") > 0 && t.GetInteger("SELEZIONA") == 1;
}

// A long loop of the board: hourglass, Esc asks whether to leave, the
// status bar (panel 1 the Esc hint) shows what is going on.
struct Ciclo
{
    // The long operation lives exactly as long as this object, so the enclosing scope decides when
    // input works normally again.
    Ciclo(Stato_barra &stato, const QString &messaggio) : op(stato.avanzamento(), kTitolo)
    {
        stato.mostra(messaggio, kEsc_lavagna, messaggio);
    }
    bool abbandona() { return op.abbandonato(); }
    Operazione_lunga op;
};

// A closed table passes straight through, and a failed close is shown rather than thrown, so the
// caller's remaining cleanup still runs.
void chiudi(Tabella &t)
{
    if (!t.IsOpen())
        return;
    try {
        t.CloseIndexes();
        t.Close();
    } catch (const TableError &e) {
        Errore_tabella(t, e);
    }
}

} // namespace

bool Crea_tabella_lavdet(Tabella &lavdet)
{
    return Crea_tabella_righe_lavagna(lavdet, kFileLavoro, 20);
}

bool Crea_tabella_righe_lavagna(Tabella &t, const QString &file, int larghezza_note)
{
    // The four lists are matched by position. QTA, for instance, is the sixth entry of each: type
    // N, 13 wide, 3 decimals. A new column needs its entry at the same place in all four.
    return Crea_tabella_lavoro(
        t, {.cartella = Sessione_corrente().Area_comune_2,
            .file = file,
            .nomi = {QStringLiteral("CODICE"), QStringLiteral("ARTICOLO"), QStringLiteral("DESC"), QStringLiteral("UM"),
                     QStringLiteral("IVA"), QStringLiteral("QTA"), QStringLiteral("PREZZO"), QStringLiteral("IMPORTO"),
                     QStringLiteral("SCONTO1"), QStringLiteral("SCONTO2"), QStringLiteral("SCONTO3"),
                     QStringLiteral("TIPO"), QStringLiteral("TIPOMOV"), QStringLiteral("NOTE"), QStringLiteral("PUNTA"),
                     QStringLiteral("SELEZIONA")},
            .tipi = {'C', 'C', 'C', 'C', 'C', 'N', 'N', 'N', 'N', 'N', 'N', 'C', 'C', 'C', 'N', 'N'},
            .larghezze = {5, 20, 90, 2, 4, 13, 15, 15, 5, 5, 5, 1, 1, larghezza_note, 6, 1},
            .decimali = {0, 0, 0, 0, 0, 3, 4, 2, 2, 2, 2, 0, 0, 0, 0, 0}});
}

bool Esporta_lavagna(const Richiesta_esporta_lavagna &r)
{
    Tabella &catalogo = *r.catalogo, &lavadet = *r.lavadet, &righe = *r.righe;
    Sorgente_dati *sorgente = r.sorgente;
    const bool tutte = r.tutte;
    const QString genere = r.tipo.trimmed().toUpper();
    const bool ordinato = genere == u"O" || genere == u"X";
    const bool con_nota = genere == u"X" || genere == u"P";
    Stato_barra stato(r.avanzamento);
    // 0 stands for a closed table, which has no position to go back to.
    const uint32_t record = righe.IsOpen() ? righe.RecNo() : 0;
    const bool veloce = righe.Modo_veloce();
    bool esportato = false, scelta = false, abbandonato = false, staccata = false;

    bool vuota = true;
    try {
        vuota = !righe.IsOpen() || righe.RecCount() == 0;
    } catch (const TableError &e) {
        Errore_tabella(righe, e);
        return true;
    }
    if (vuota) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati da esportare non selezionati."));
    } else if (Apri_archivi(false, {&lavadet}, {QStringLiteral("LAVADET")}, catalogo, true)) {
        // The board is asked for only once LAVADET is open, so a failed opening never reaches the
        // picker.
        QString descrizione, codice;
        Cerca_lavagna(QString(), descrizione, codice, true, nullptr);
        // scelta separates a cancelled picker, which ends silently, from a board picked with no
        // line to export, which gets a message at the end.
        scelta = !codice.isEmpty() && !descrizione.isEmpty();
        if (scelta) {
            Ciclo ciclo(stato, QStringLiteral(" Export dati in corso ..."));
            // The loop moves the record pointer of the very table the grid shows, so the grid is
            // detached first. staccata makes sure that only a detach done here is undone below.
            if (sorgente) {
                sorgente->Stacca();
                staccata = true;
            }
            righe.Imposta_modo_veloce(true);
            // Follows the table being worked on, so that the handler reports the error against the
            // right one.
            Tabella *in_uso = &righe;
            try {
                righe.GoTop();
                while (!righe.Eof()) {
                    if (ciclo.abbandona()) {
                        abbandonato = true;
                        break;
                    }
                    if (tutte || segnata(righe)) {
                        in_uso = &righe;
                        // Kind "O" or "X" takes the quantity from QTAORD, while "P", for instance,
                        // takes it from QTA.
                        const double qta = numeroLavagna(righe, ordinato ? "QTAORD" : "QTA");
                        const QString note = con_nota ? r.nota : testoLavagna(righe, "NOTE");
                        // With tutte a row may be unmarked or hold a value other than 1. Any
                        // non-zero value is cleared, and a row already at 0 is not rewritten.
                        if (righe.FieldNum("SELEZIONA") > 0 && righe.GetInteger("SELEZIONA") != 0) {
                            righe.ReplaceDouble("SELEZIONA", 0);
                            righe.Commit();
                        }
                        in_uso = &lavadet;
                        lavadet.AppendBlank();
                        lavadet.ReplaceString("CODICE", codice);
                        lavadet.ReplaceString("ARTICOLO", testoLavagna(righe, "ARTICOLO"));
                        lavadet.ReplaceString("DESC", testoLavagna(righe, "DESC"));
                        lavadet.ReplaceString("UM", testoLavagna(righe, "UM"));
                        lavadet.ReplaceString("IVA", testoLavagna(righe, "IVA"));
                        lavadet.ReplaceDouble("QTA", qta);
                        lavadet.ReplaceDouble("PREZZO", numeroLavagna(righe, "PREZZO"));
                        lavadet.ReplaceDouble("IMPORTO", numeroLavagna(righe, "IMPORTO"));
                        lavadet.ReplaceDouble("SCONTO1", numeroLavagna(righe, "SCONTO1"));
                        lavadet.ReplaceDouble("SCONTO2", numeroLavagna(righe, "SCONTO2"));
                        // The board's third discount is filled from the document's SCONTOLIST.
                        lavadet.ReplaceDouble("SCONTO3", numeroLavagna(righe, "SCONTOLIST"));
                        lavadet.ReplaceString("TIPO", testoLavagna(righe, "TIPO"));
                        lavadet.ReplaceString("TIPOMOV", genere);
                        lavadet.ReplaceString("NOTE", note);
                        lavadet.Commit();
                        // Unlocked after each line, not at the end of the loop, so other
                        // workstations are not held up by a long export.
                        lavadet.Unlock(0);
                        esportato = true;
                    }
                    in_uso = &righe;
                    righe.Skip(1);
                }
            } catch (const TableError &e) {
                // What was written stays; the rest is not exported.
                abbandonato = true;
                Errore_tabella(*in_uso, e);
            }
        }
    }

    // The order of the cleanup matters: the document's table gets back its mode and its record
    // before the grid is attached again, so the grid finds it where the user left it.
    chiudi(lavadet);
    righe.Imposta_modo_veloce(veloce);
    try {
        if (righe.IsOpen() && record > 0)
            righe.Go(record);
    } catch (const TableError &e) {
        Errore_tabella(righe, e);
    }
    if (staccata)
        sorgente->Riattacca();
    stato.ripristina();
    // An export stopped after three lines still reports success, because those lines are on the
    // board. One stopped before the first line shows nothing.
    if (esportato)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nExport dati effettuato."));
    else if (scelta && !abbandonato)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDati di Export non selezionati."));
    return true;
}

namespace {

// Removes the marked rows' lines from the board, each under its record
// lock; a line already gone is skipped.
void Elimina_segnate(Stato_barra &stato, Tabella &lavadet, Tabella &lavoro)
{
    const QString messaggio = QStringLiteral(" Eliminazione dati in corso ...");
    // Kept in an optional so that the cycle can be ended and started again in the middle of the
    // loop.
    std::optional<Ciclo> ciclo(std::in_place, stato, messaggio);
    Tabella *in_uso = &lavoro;
    try {
        lavoro.GoTop();
        while (!lavoro.Eof()) {
            if (ciclo->abbandona())
                break;
            // A row whose PUNTA is 0 has no board line behind it and is passed over. The test also
            // keeps the unsigned conversion below on positive values.
            const int punta = lavoro.GetInteger("PUNTA");
            if (segnata(lavoro) && punta > 0) {
                in_uso = &lavadet;
                const auto rec = uint32_t(punta);
                lavadet.Go(rec);
                bool bloccato = false;
                if (!lavadet.Eof() && !lavadet.IsDeleted()) {
                    // The direct lock is tried first, and the lock window is used only when that
                    // fails. If the window gives no lock either, the line stays on the board and
                    // the loop goes on with the next row.
                    bloccato = lavadet.Rlock(rec);
                    if (!bloccato) {
                        // The loop swallows input: the lock window needs it.
                        ciclo.reset();
                        bloccato = Blocca_record(lavadet, rec);
                        ciclo.emplace(stato, messaggio);
                    }
                }
                if (bloccato) {
                    // Another workstation may have taken it while we waited.
                    lavadet.Go(rec);
                    if (!lavadet.Eof() && !lavadet.IsDeleted()) {
                        lavadet.Delete();
                        lavadet.Commit();
                    }
                    lavadet.Unlock(0);
                }
                in_uso = &lavoro;
            }
            lavoro.Skip(1);
        }
    } catch (const TableError &e) {
        // An error after the lock would leave the record held while the message waits for the
        // user, so the lock is released first.
        if (in_uso == &lavadet)
            lavadet.Unlock(0);
        Errore_tabella(*in_uso, e);
    }
}

} // namespace

bool Apri_lista_lavagna(const Richiesta_lista_lavagna &r)
{
    Tabella &catalogo = *r.catalogo, &lavadet = *r.lavadet, &lavoro = *r.lavoro;
    const QString &codice = r.codice;
    const Finestra_attiva attiva;
    Stato_barra stato(r.avanzamento);
    // Both tables may still be open from an earlier call, and the file behind lavoro is about to
    // be replaced.
    chiudi(lavadet);
    chiudi(lavoro);
    lavoro.Imposta_modo_veloce(true);

    bool esito = false, interattiva = codice.trimmed().isEmpty(), scelta = false, abbandonato = false, mostrata = false;
    int copiate = 0;
    QString lavagna, descrizione;
    // The order counts: the work file must exist before it is opened, and the first step that
    // fails skips the others, so no board is asked for.
    if (Crea_tabella_lavdet(lavoro) && Apri_archivi(false, {&lavadet}, {QStringLiteral("LAVADET")}, catalogo, true) &&
        Apri_file_tabella(lavoro, true, kFileLavoro, QString(), Sessione_corrente().Area_comune_2, true)) {
        if (interattiva) {
            Cerca_lavagna(QString(), descrizione, lavagna, true, nullptr);
        } else {
            lavagna = codice.trimmed().toUpper();
            // The code doubles as the description, so that a given board passes the same test as a
            // picked one.
            descrizione = lavagna;
        }
        scelta = !lavagna.isEmpty() && !descrizione.isEmpty();
    }

    if (scelta) {
        Tabella *in_uso = &lavoro;
        try {
            Ciclo ciclo(stato, QStringLiteral(" Verifica dati in corso ..."));
            lavoro.Zap();
            in_uso = &lavadet;
            lavadet.Refresh();
            lavadet.SetOrder(1);
            // The key is brought to the 5 characters of CODICE: "XX" becomes "XX" and three
            // blanks. Used as both ends of the scope, it limits the loop to that one board.
            const QString chiave = lavagna.leftJustified(5, QLatin1Char(' '), true);
            lavadet.SetScope(chiave, chiave);
            lavadet.GoTop();
            while (!lavadet.Eof()) {
                if (ciclo.abbandona()) {
                    abbandonato = true;
                    break;
                }
                in_uso = &lavoro;
                lavoro.AppendBlank();
                Copia_record(lavoro, lavadet);
                // Written after the record copy, so PUNTA holds this line's number in LAVADET
                // whatever the copy put there.
                lavoro.ReplaceDouble("PUNTA", lavadet.RecNo());
                lavoro.Commit();
                ++copiate;
                in_uso = &lavadet;
                lavadet.Skip(1);
            }
            // The scope is lifted because the deletion reaches the board's lines by record number.
            lavadet.ClearScope();
            lavadet.GoTop();
        } catch (const TableError &e) {
            abbandonato = true;
            Errore_tabella(*in_uso, e);
        }
        esito = copiate > 0 && !abbandonato;
    }

    if (esito && interattiva) {
        Parametri_lista_lavagna parametri;
        parametri.tabella = &lavoro;
        parametri.descrizione = descrizione;
        try {
            // Fast mode is off only while the form shows the table. It is on again for the loops
            // that follow.
            lavoro.Imposta_modo_veloce(false);
            lavoro.GoTop();
            mostrata = true;
            if (const auto &gancio = Ganci_lib().liste.lavagna)
                gancio(parametri);
            else
                parametri.abbandona = true;
        } catch (const TableError &e) {
            parametri.abbandona = true;
            Errore_tabella(lavoro, e);
        }
        lavoro.Imposta_modo_veloce(true);

        // From here the result means that a marked row exists. The form's count only starts the
        // check, and the loop stops at the first mark it finds in the table.
        esito = false;
        if (!parametri.abbandona && parametri.selezionati > 0) {
            QString codice_lavagna;
            try {
                Ciclo ciclo(stato, QStringLiteral(" Verifica dati in corso ..."));
                lavoro.GoTop();
                // The rows come from a single board, so the first one tells whether it is "XX".
                codice_lavagna = lavoro.GetTrimString("CODICE").toUpper();
                while (!lavoro.Eof() && !esito) {
                    if (ciclo.abbandona())
                        break;
                    esito = segnata(lavoro);
                    lavoro.Skip(1);
                }
            } catch (const TableError &e) {
                esito = false;
                Errore_tabella(lavoro, e);
            }
            stato.ripristina();
            // The answer decides only about the board. The import goes ahead, since esito is
            // already true and the rows stay in _LAVDET.
            if (esito && codice_lavagna != u"XX" &&
                Chiedi_conferma(
                    QStringLiteral("ATTENZIONE !\n\nSi vogliono eliminare i codici selezionati in Lavagna ?"), kTitolo,
                    292) == ui::IDYES)
                Elimina_segnate(stato, lavadet, lavoro);
        }
    }

    chiudi(lavadet);
    chiudi(lavoro);
    stato.ripristina();
    // Only the interactive path explains an empty board. A caller that gave a code just gets
    // false.
    if (interattiva && scelta && !abbandonato && !mostrata && copiate == 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDati da importare inesistenti."));
    return esito;
}

bool Apri_lavdet_in_attesa(Tabella &lavdet)
{
    // Having nothing in waiting is a normal case here, so neither a missing file nor a failed
    // opening shows a message.
    if (!QFileInfo::exists(QDir(Sessione_corrente().Area_comune_2).filePath(kFileLavoro)))
        return false;
    try {
        lavdet.Apri_in(Sessione_corrente().Area_comune_2, kFileLavoro, {}, true, false);
    } catch (const TableError &) {
        return false;
    }
    lavdet.GoTop();
    return true;
}

} // namespace vorn
