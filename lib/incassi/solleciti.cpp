/*
 * Selects the unpaid instalments to be chased, lists them with the customer's details and fills in
 * the letter for one of them. The criteria are checked by Controllo_criteri_solleciti, the work
 * table is made by Apri_lavoro_solleciti and filled by Seleziona_solleciti, and Testo_sollecito
 * then reads the row on which that table stands. The work table must be open before the selection
 * runs, since it is emptied and filled there, and its index decides the order in which the letters
 * come out.
 */
#include "lib/incassi/solleciti.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"

#include <QDir>

#include <algorithm>
#include <cstdlib>

namespace vorn {

namespace {

// Year first, so that comparing the texts gives the order of the calendar. An invalid date gives
// an empty text.
QString isoSollecito(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Rounds to cents before formatting, and trims the padding of the fixed-width picture so that the
// amount can stand inside a sentence.
QString importoSollecito(double x)
{
    return Formatta_picture(Arrotonda(2, x),
                            Formato_picture{.picture = QStringLiteral("@ZE 999.999.999.999,99"), .decimali = 2})
        .trimmed();
}

} // namespace

// campo is cleared first, so it names a field only when a message is returned.
QString Controllo_criteri_solleciti(const Criteri_solleciti &c, QString &campo)
{
    campo.clear();
    if (!c.elaborazione.isValid()) {
        campo = QStringLiteral("ME_DATAELAB");
        return QStringLiteral("ATTENZIONE ! Specificare la data di elaborazione.");
    }
    // A first date needs a last date that is not earlier; the same day in both is accepted. A last
    // date alone passes too and leaves the selection without a lower bound.
    if (c.dal.isValid() && (!c.al.isValid() || c.dal > c.al)) {
        campo = QStringLiteral("ME_DATAINI");
        return QStringLiteral("ATTENZIONE ! Selezione date errata.");
    }
    return {};
}

bool Apri_lavoro_solleciti(Tabella &letsol)
{
    if (!Apri_tabella_lavoro(letsol, QStringLiteral("_LETSOL"),
                             {{"MMCC", 'N', 4, 0},
                              {"SSSS", 'N', 4, 0},
                              {"RAG_SOC", 'C', 30, 0},
                              {"INDIRIZZO", 'C', 40, 0},
                              {"CAP", 'C', 5, 0},
                              {"LOCALITA", 'C', 40, 0},
                              {"PROVINCIA", 'C', 2, 0},
                              {"DE_AGG1", 'C', 30, 0},
                              {"DE_AGG2", 'C', 30, 0},
                              {"NUMERO", 'N', 6, 0},
                              {"DATA", 'D', 8, 0},
                              {"T_FATTURA", 'N', 15, 2},
                              {"SCADENZA", 'D', 8, 0},
                              {"T_RATA", 'N', 15, 2},
                              {"INCASSO", 'D', 8, 0},
                              {"N_RATA", 'N', 2, 0},
                              {"GIORNI", 'N', 6, 0},
                              {"SELEZIONE", 'L', 1, 0}}))
        return false;
    try {
        // Sorts by customer name regardless of case, then by code, which keeps two customers of
        // the same name apart, then by due date and invoice number. STR pads on the left so that
        // numbers sort properly as text: 9 becomes three spaces and a 9, and comes before 10.
        letsol.Index(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_LETSOL.NTX")).toStdString(),
                     QStringLiteral("UPPER(RAG_SOC)+STR(MMCC,4)+STR(SSSS,4)+DTOS(SCADENZA)+STR(NUMERO,6)"));
        letsol.SetOrder(1);
    } catch (const TableError &e) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + QString::fromStdString(e.what()));
        return false;
    }
    return true;
}

// The two early returns come before Zap, so a failed or empty selection leaves the rows already in
// letsol as they were.
int Seleziona_solleciti(Tabella &clienti, Tabella &letsol, const Criteri_solleciti &c, Avanzamento *avanzamento)
{
    Operazione_lunga op(avanzamento, QStringLiteral(" Lettere di sollecito "));
    op.mostra(QStringLiteral(" Selezione Scadenze in corso ..."));
    // Stopping at yesterday leaves out the instalments that fall due today, which are not late
    // yet.
    const QDate al = c.al.isValid() ? c.al : Oggi().addDays(-1);
    // COALESCE makes a null PAGATA count as not paid; compared directly, a null would give neither
    // true nor false and the row would be lost.
    QString sql = QStringLiteral("SELECT * FROM MATURATO WHERE TRIM(COALESCE(STAMPARE, '')) <> '' AND "
                                 "TRIM(COALESCE(PAGATA, '')) <> 'S' AND ");
    // Without a first date the instalments that have no due date are taken as well; with one they
    // drop out. The parameters are numbered, so ?2 is still the last date when ?1 does not appear
    // in the text.
    sql += c.dal.isValid() ? QStringLiteral("SCADENZA >= ?1 AND SCADENZA <= ?2")
                           : QStringLiteral("(SCADENZA IS NULL OR SCADENZA <= ?2)");
    // Entrambe adds no condition.
    if (c.tipo == Tipo_scadenza_sollecito::Insoluto)
        sql += QStringLiteral(" AND UPPER(TRIM(COALESCE(INSOLUTO, ''))) = 'S'");
    else if (c.tipo == Tipo_scadenza_sollecito::Rimessa_diretta)
        sql += QStringLiteral(" AND TIPOSCAD = 2");
    // A single customer is chosen only when both codes are given. With mmcc 12 and ssss 0 the
    // selection covers all customers whose two codes are above zero.
    sql += c.mmcc > 0 && c.ssss > 0 ? QStringLiteral(" AND MMCC_CLI = ?3 AND SSSS_CLI = ?4")
                                    : QStringLiteral(" AND MMCC_CLI > 0 AND SSSS_CLI > 0");
    // Keeps a customer's rows together, so that the loop below looks up clienti once per customer
    // and not once per row.
    sql += QStringLiteral(" ORDER BY MMCC_CLI, SSSS_CLI, SCADENZA, NUMERO");
    SqlRowSet q;
    QString errore;
    if (!Interroga_archivi(sql,
                           {SqlValue::text(isoSollecito(c.dal).toStdString()),
                            SqlValue::text(isoSollecito(al).toStdString()), SqlValue::integer(c.mmcc),
                            SqlValue::integer(c.ssss)},
                           q, errore)) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire"));
        return -1;
    }
    if (q.recordCount() == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Scadenze inesistenti con le selezioni impostate."));
        return 0;
    }
    op.mostra(QStringLiteral(" Riepilogo Finale in corso. Attendere..."));
    letsol.Zap();
    // The query returns only codes above zero, so -1 makes the first row count as a new customer
    // and forces the first lookup.
    int righe = 0, mmcc = -1, ssss = -1;
    bool trovato = false;
    for (bool ok = q.first(); ok && !q.eof(); ok = q.next()) {
        const int m = int(q.getInteger("MMCC_CLI")), s = int(q.getInteger("SSSS_CLI"));
        if (m != mmcc || s != ssss) {
            mmcc = m;
            ssss = s;
            clienti.Refresh();
            clienti.SetOrder(1);
            clienti.Seek(Numero_con_spazi(m, 4) + Numero_con_spazi(s, 4));
            // The codes are compared again after the Seek, so that only an exact match counts. The
            // result holds for the following rows of the same customer, while clienti stays on its
            // record.
            trovato = clienti.Found() && clienti.GetInteger("MMCC") == m && clienti.GetInteger("SSSS") == s;
        }
        letsol.AppendBlank();
        letsol.ReplaceDouble("MMCC", m);
        letsol.ReplaceDouble("SSSS", s);
        letsol.ReplaceString("RAG_SOC",
                             trovato ? clienti.GetTrimString("RAG_SOC") : QStringLiteral("** Inesistente **"));
        // A missing customer's instalment is still listed, with the address fields blank.
        for (const char *f : {"INDIRIZZO", "CAP", "LOCALITA", "PROVINCIA", "DE_AGG1", "DE_AGG2"})
            letsol.ReplaceString(f, trovato ? clienti.GetTrimString(f) : QString());
        letsol.ReplaceDouble("NUMERO", double(q.getInteger("NUMERO")));
        letsol.ReplaceDate("DATA", q.getDate("DATA"));
        letsol.ReplaceDouble("T_FATTURA", q.getDouble("T_FATTURA"));
        const QDate scadenza = q.getDate("SCADENZA");
        letsol.ReplaceDate("SCADENZA", scadenza);
        letsol.ReplaceDouble("T_RATA", q.getDouble("T_RATA"));
        letsol.ReplaceDate("INCASSO", q.getDate("INCASSO"));
        letsol.ReplaceDouble("N_RATA", double(q.getInteger("N_RATA")));
        // Whole days either way; an instalment without a due date counts 0.
        const qint64 giorni = scadenza.isValid() ? std::llabs(scadenza.daysTo(c.elaborazione)) : 0;
        // The field is six digits wide, hence the ceiling of 999999. An instalment due ten days
        // before the processing date and one due ten days after it both give 10.
        letsol.ReplaceDouble("GIORNI", double(std::min<qint64>(giorni, 999999)));
        letsol.ReplaceLogical("SELEZIONE", true);
        letsol.Commit();
        ++righe;
    }
    // Leaves the table on the first row in index order, ready for the caller to walk.
    letsol.SetOrder(1);
    letsol.GoTop();
    return righe;
}

// Works on a copy, so the same testo serves for the next row. The values put in are numbers, dates
// and amounts, so they bring in no placeholder that a later replacement could pick up.
QString Testo_sollecito(const QString &testo, const Tabella &riga)
{
    QString t = testo;
    t.replace(QStringLiteral("[NUMERO]"), QString::number(riga.GetLong("NUMERO")));
    t.replace(QStringLiteral("[DATA]"), Data_testo(riga.GetDate("DATA")));
    t.replace(QStringLiteral("[SCADENZA]"), Data_testo(riga.GetDate("SCADENZA")));
    // The amount of this instalment; the total of the whole invoice is [TFATTURA].
    t.replace(QStringLiteral("[IMPORTO]"), importoSollecito(riga.GetDouble("T_RATA")));
    t.replace(QStringLiteral("[NRATA]"), QString::number(riga.GetInteger("N_RATA")));
    t.replace(QStringLiteral("[TFATTURA]"), importoSollecito(riga.GetDouble("T_FATTURA")));
    return t;
}

} // namespace vorn
