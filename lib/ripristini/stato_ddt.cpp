/*
 * Finds invoiced transport documents through SQL and puts back to issued those whose invoice no
 * longer exists. The table is taken whole first, then a statement built from the filled-in
 * criteria yields record numbers, conferma is asked with their count, and the writes follow in one
 * journal bracket. The state is read again right before the write. Esc closes the bracket on the
 * documents already restored, while a failure undoes them and zeroes their count.
 */
#include "lib/ripristini/stato_ddt.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/ripristini/scrittura_calcolata.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"

#include <vector>

namespace vorn {

namespace {

// Dates are bound as year-month-day text, whose alphabetical order is also the order in time.
SqlValue data_ddt(const QDate &d)
{
    return SqlValue::text(d.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
}

} // namespace

Esito_ddt Ripristina_ddt_fatturati(const Selezione_ddt &s, Avanzamento *avanzamento,
                                   const std::function<bool(int)> &conferma)
{
    Esito_ddt esito;
    Operazione_lunga op(avanzamento, QStringLiteral(" Ripristino DDT "), true);
    Tabella catalogo(QStringLiteral("TABM2"));
    Tabella bolle(QStringLiteral("BOLLE"));
    // BOLLE held whole from the selection to the last write: the documents
    // counted in the question are the ones written, none moved in between.
    Blocchi_documento blocco;
    if (Prendi_tabelle_intere(catalogo, {&bolle}, blocco) != Tabelle_prese::Prese) {
        esito.bloccato = true;
        return esito;
    }
    op.mostra(QStringLiteral(" Selezione DDT in corso ..."));
    // The outer join keeps documents without a matching invoice, with FATTURA null; a plain join
    // would drop exactly the ones to restore.
    QString sql = QStringLiteral("SELECT B.ROWID, F.NUMERO AS FATTURA FROM BOLLE B LEFT OUTER JOIN FATTURE F "
                                 "ON (F.NUMERO=B.NUMFAT) AND (F.DATA=B.DATAFAT) WHERE (B.NUMERO IS NOT NULL) ");
    std::vector<SqlValue> v;
    if (s.numero_a > 0) {
        sql += QStringLiteral("AND (B.NUMERO>=?) AND (B.NUMERO<=?) ");
        // A range from 0 to 50 is asked as 1 to 50.
        v.push_back(SqlValue::integer(s.numero_da > 0 ? s.numero_da : 1));
        v.push_back(SqlValue::integer(s.numero_a));
    }
    if (s.data_da.isValid() && s.data_a.isValid()) {
        sql += QStringLiteral("AND (B.DATA BETWEEN ? AND ?) ");
        v.push_back(data_ddt(s.data_da));
        v.push_back(data_ddt(s.data_a));
    } else if (s.data_a.isValid()) {
        // With an end date alone, documents without a date are taken too.
        sql += QStringLiteral("AND ((B.DATA<=?) OR (B.DATA IS NULL)) ");
        v.push_back(data_ddt(s.data_a));
    } else if (s.data_da.isValid()) {
        sql += QStringLiteral("AND (B.DATA>=?) ");
        v.push_back(data_ddt(s.data_da));
    }
    sql += QStringLiteral("AND (UPPER(B.STATO)='F') ");
    if (s.causale > 0) {
        sql += QStringLiteral("AND (B.CODCAUSA=?) ");
        v.push_back(SqlValue::integer(s.causale));
    }
    if (!s.sigla.trimmed().isEmpty()) {
        sql += QStringLiteral("AND (UPPER(B.SIGLA)=?) ");
        v.push_back(SqlValue::text(s.sigla.trimmed().toUpper().toStdString()));
    }
    if (s.mmcc > 0 && s.ssss > 0) {
        sql += QStringLiteral("AND (B.MMCC=?) AND (B.SSSS=?) ");
        v.push_back(SqlValue::integer(s.mmcc));
        v.push_back(SqlValue::integer(s.ssss));
    }
    SqlConnection connessione;
    Prepara_connessione_archivi(connessione);
    SqlRowSet righe;
    if (!connessione.connect() || !connessione.open(sql, righe, v)) {
        esito.errore_sql = true;
        esito.testo_errore = connessione.lastError();
        return esito;
    }
    std::vector<uint32_t> record;
    bolle.Refresh();
    for (bool ok = righe.first(); ok && !righe.eof(); ok = righe.next()) {
        ++esito.righe;
        // An invoice number above 0 means the join found the invoice: the document is counted and
        // left as it is.
        if (righe.getDouble("FATTURA") > 0) {
            ++esito.fatturati;
            continue;
        }
        const int r = Record_da_rowid(righe.getString("ROWID"));
        // Record numbers outside the table are dropped here, as the writing loop calls Go on them
        // without another check.
        if (r > 0 && uint32_t(r) <= bolle.RecCount())
            record.push_back(uint32_t(r));
    }
    // The tests run left to right, so conferma is not asked when there is nothing to restore; an
    // empty conferma counts as a yes. The counts found so far go back with eseguito still false.
    if (esito.righe == 0 || record.empty() || (conferma && !conferma(int(record.size()))))
        return esito;
    esito.eseguito = true;

    op.mostra(QStringLiteral(" Ripristino DDT in corso. Attendere ..."));
    Registrazione reg;
    if (!reg.Inizia(QStringLiteral("Ripristino DDT"), Sessione_corrente().Area_1)) {
        esito.errore = true;
        return esito;
    }
    try {
        int n = 0;
        for (uint32_t r : record) {
            // Esc: the documents written so far stay restored.
            if (op.abbandonato()) {
                esito.abbandonato = true;
                break;
            }
            op.progresso(++n, int(record.size()));
            // Read again under the lock: only a document still invoiced.
            bolle.Go(r);
            // A record listed twice is written once: on the second visit it already reads E.
            if (bolle.GetTrimString("STATO").toUpper() != QLatin1String("F"))
                continue;
            reg.Prima_di_modificare(bolle);
            bolle.ReplaceString("STATO", QStringLiteral("E"));
            bolle.Commit();
            ++esito.ripristinati;
        }
    } catch (const TableError &e) {
        reg.Annulla(false);
        esito.errore = true;
        esito.testo_errore = QString::fromStdString(e.what());
        esito.ripristinati = 0;
        return esito;
    }
    // Esc arrives here as well, so the documents restored before it are closed like a full run.
    if (!reg.Termina()) {
        esito.errore = true;
        esito.ripristinati = 0;
    }
    return esito;
}

} // namespace vorn
