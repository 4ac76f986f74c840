/*
 * Recomputes the state letter of customer or supplier order headers from the sums of their lines.
 * One grouped statement yields a row per order number and date; the matching header is then looked
 * up by key and compared, and the headers whose letter differs are gathered before the first
 * write. Scrivi_registrato writes them in one bracket, which Esc closes on what is done. Headers
 * already right count as written too, so the outcome tells changed ones from confirmed ones.
 */
#include "lib/ripristini/stato_ordini.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/ripristini/scrittura_calcolata.h"
#include "lib/ripristini/scrittura_registrata.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"

#include <cmath>
#include <vector>

namespace vorn {

// Ordered 10: delivered 0 gives I, 4 gives P, 10 gives E, and 12 gives P again, since too much
// differs as well. Nothing ordered and nothing delivered gives I, as the zero test comes first.
QString Stato_ordine_da_totali(double ordinato, double consegnato)
{
    if (consegnato == 0)
        return QStringLiteral("I");
    // The totals are doubles, so 0.1 + 0.2 against 0.3 must still count as equal; an exact
    // comparison would give P.
    return std::fabs(consegnato - ordinato) > 1e-9 ? QStringLiteral("P") : QStringLiteral("E");
}

namespace {

SqlValue data_sql(const QDate &d)
{
    return SqlValue::text(d.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
}

} // namespace

Esito_stato_ordini Ripristina_stato_ordini(const Selezione_stato_ordini &s, Avanzamento *avanzamento)
{
    Esito_stato_ordini esito;
    Operazione_lunga op(avanzamento, QStringLiteral(" Ripristino Stato "), true);
    const QString testate = s.fornitori ? QStringLiteral("ORDFOR") : QStringLiteral("ORDCLI");
    const QString righe_nome = s.fornitori ? QStringLiteral("ORDMOVF") : QStringLiteral("ORDMOVC");
    op.mostra(QStringLiteral(" Selezione Ordini in corso ..."));
    QString sql = QStringLiteral("SELECT NUMERO, DATA, SUM(QTAORD) AS QTAORD, SUM(QTACONS) AS QTACON FROM ") +
                  righe_nome + QStringLiteral(" WHERE (NUMERO>=?) AND (NUMERO<=?) ");
    std::vector<SqlValue> valori{SqlValue::integer(s.numero_da), SqlValue::integer(s.numero_a)};
    // A missing end date becomes a far one, so the statement needs just two forms of the date
    // condition.
    const QDate fine = s.data_a.isValid() ? s.data_a : QDate(2099, 12, 31);
    if (s.data_da.isValid()) {
        sql += QStringLiteral("AND (DATA BETWEEN ? AND ?) ");
        valori.push_back(data_sql(s.data_da));
        valori.push_back(data_sql(fine));
    } else {
        sql += QStringLiteral("AND ((DATA<=?) OR (DATA IS NULL)) ");
        valori.push_back(data_sql(fine));
    }
    if (!s.sigla.trimmed().isEmpty()) {
        sql += QStringLiteral("AND (UPPER(SIGLA_ORD)=?) ");
        valori.push_back(SqlValue::text(s.sigla.trimmed().toUpper().toStdString()));
    }
    sql += QStringLiteral("GROUP BY 1,2 ORDER BY 1,2");
    SqlConnection connessione;
    Prepara_connessione_archivi(connessione);
    SqlRowSet righe;
    if (!connessione.connect() || !connessione.open(sql, righe, valori)) {
        esito.errore_sql = true;
        esito.testo_errore = connessione.lastError();
        return esito;
    }
    // No order in the selection: the headers are not touched.
    esito.righe = righe.recordCount();
    if (esito.righe == 0)
        return esito;
    // Runs before the tables below are opened and taken, as the caller may need them exclusively,
    // and not at all for an empty selection.
    if (s.prima_di_scrivere && !s.prima_di_scrivere()) {
        esito.bloccato = true;
        return esito;
    }

    Tabella catalogo(QStringLiteral("TABM2"));
    Tabella ordini(testate), righe_ordini(righe_nome);
    // The headers, reindexed exclusive by the caller, are held whole from
    // here to the last write.
    Blocchi_documento blocco;
    if (Prendi_tabelle_intere(catalogo, {&ordini, &righe_ordini}, blocco, {&ordini}) != Tabelle_prese::Prese) {
        esito.bloccato = true;
        return esito;
    }

    // The new states, by header record; nothing is written yet.
    struct Cambio
    {
        uint32_t record;
        QString stato;
    };
    std::vector<Cambio> cambi;
    ordini.SetOrder(1);
    const bool finito = Scorri_righe(righe, op, [&] {
        const int numero = int(righe.getDouble("NUMERO"));
        const QDate data = righe.getDate("DATA");
        op.mostra(QStringLiteral(" Aggiornamento in corso ...  Numero ") + QString::number(numero) +
                  QStringLiteral(" del ") + data.toString(QStringLiteral("dd.MM.yyyy")));
        // The key is the number padded to six places, then the eight digits of the date: for order
        // 123 it starts with three blanks.
        const QString chiave = QString::number(numero).rightJustified(6) + data.toString(QStringLiteral("yyyyMMdd"));
        // Number and date are compared again, so a header that merely lies near the key is not
        // taken.
        if (!ordini.Seek(chiave) || ordini.GetInteger("NUMERO") != numero || ordini.GetDate("DATA") != data)
            return;
        ++esito.trovati;
        const QString stato = Stato_ordine_da_totali(righe.getDouble("QTAORD"), righe.getDouble("QTACON"));
        if (ordini.GetTrimString("STATO") != stato)
            cambi.push_back({ordini.RecNo(), stato});
    });
    // Esc keeps the states of the orders read before it.
    esito.abbandonato = !finito;
    // 10 headers found with 3 to change leave 7 as they are; if Esc stops the writing after 2,
    // scritti ends as 7 + 2 = 9.
    const int uguali = esito.trovati - int(cambi.size());
    esito.scritti = uguali;
    if (cambi.empty())
        return esito;

    const int passi = int(cambi.size());
    const Esito_scrittura w = Scrivi_registrato(
        QStringLiteral("Ripristino Stato"), passi, op,
        [&](Registrazione &reg, int i) {
            op.progresso(i + 1, passi);
            // The header as a document record of the bracket (held whole
            // by the job): its before-image comes back on an undo.
            ordini.Go(cambi[size_t(i)].record);
            reg.Prima_di_modificare(ordini);
            ordini.ReplaceString("STATO", cambi[size_t(i)].stato);
            ordini.Commit();
            ++esito.modificati;
        },
        true);
    if (w.errore) {
        esito.errore = true;
        esito.testo_errore = w.testo_errore;
        // Just the write counts are cleared; Esito_dopo_scrittura would empty righe and trovati
        // too.
        esito.modificati = esito.scritti = 0;
        return esito;
    }
    // Esc during the reading or during the writing marks the job abandoned.
    esito.abbandonato = esito.abbandonato || w.abbandonato;
    esito.scritti = uguali + esito.modificati;
    return esito;
}

} // namespace vorn
