/*
 * Recomputes two totals on each CLICARD row and writes them together, or leaves the table as it
 * was. Ripristina_card takes the lock first, fills a map of used amounts from one SQL statement
 * over the years, then turns that map and each row's TOTCAR into Figure values that a
 * Scrittura_calcolata compares and writes. Rami_documenti_card supplies the FROM and WHERE parts
 * of the statement, one branch per year and table. With ripristina false the SQL step is skipped
 * and the empty map makes each used total zero.
 */
#include "lib/ripristini/ripristino_card.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ripristini/scrittura_calcolata.h"
#include "platform/sql/sql_connection.h"

#include <QDir>

#include <map>
#include <set>
#include <tuple>

namespace vorn {

namespace {

const QString kTitolo_card = QStringLiteral(" Clienti ");

} // namespace

Esito_ripristino Ripristina_card(bool ripristina, Avanzamento *avanzamento)
{
    Esito_ripristino esito;
    Operazione_lunga op(avanzamento, kTitolo_card, true);
    op.mostra(QStringLiteral(" Verifica in corso"), 0);
    op.mostra(QStringLiteral(" Attendere ..."), 1);
    // Tested before any table is opened, so that a missing file gets its own message.
    if (Cerca_cartella_file(QStringLiteral("CLICARD.DBF")).isEmpty()) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nLa tabella CLICARD.DBF è inesistente. Dati non ripristinati."));
        esito.errore = true;
        return esito;
    }

    Tabella catalogo(QStringLiteral("TABM2"));
    Tabella clicard(QStringLiteral("CLICARD"));
    Blocchi_documento blocco;
    // The conditional expression picks the flag to raise: tables that did not open set errore, any
    // other result than Prese sets bloccato.
    if (const Tabelle_prese presa = Prendi_tabelle_intere(catalogo, {&clicard}, blocco);
        presa != Tabelle_prese::Prese) {
        (presa == Tabelle_prese::Non_aperte ? esito.errore : esito.bloccato) = true;
        return esito;
    }

    // The used total of each card (MMCC, SSSS, NUMERO), computed under the
    // lock: a posting that moves a card waits for it.
    using Chiave = std::tuple<int, int, int>;
    std::map<Chiave, double> usati;
    if (ripristina) {
        op.mostra(QStringLiteral(" Ripristino progressivi in corso"), 0);
        std::vector<Ramo_card> tabelle;
        // The repeated year has already been shown to the user inside the call, so only the flag
        // is set here.
        if (!Rami_documenti_card(0, tabelle)) {
            esito.errore = true;
            return esito;
        }
        std::vector<QStringList> rami;
        for (const Ramo_card &t : tabelle)
            rami.push_back({QStringLiteral("SELECT D.MMCC,D.SSSS,D.NCARD, SUM(") + QLatin1String(t.segno) +
                            QStringLiteral("D.TIMP) AS TUTI ") + t.da + QStringLiteral(" GROUP BY 1,2,3")});
        // Reached when no year gave a usable table; the statement below would otherwise have an
        // empty FROM.
        if (rami.empty()) {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE ! Dati in Tabella Ditta Aree non inizializzati. Impossibile Proseguire."));
            esito.errore = true;
            return esito;
        }
        SqlConnection sql;
        Prepara_connessione_archivi(sql);
        SqlRowSet righe;
        // The sign sits inside each branch's SUM, so this outer sum nets the two kinds. Transport
        // documents of 30 and 20 and a retail movement of 10 arrive as 50 and -10 and leave 40.
        const QString istruzione = QStringLiteral("SELECT A.MMCC,A.SSSS,A.NCARD, SUM(A.TUTI) AS TUTI FROM ( ") +
                                   Unione_rami(rami).join(QLatin1Char('\n')) + QStringLiteral(" ) A GROUP BY 1,2,3");
        if (!sql.connect() || !sql.open(istruzione, righe)) {
            esito.errore = true;
            esito.testo_errore = sql.lastError();
            return esito;
        }
        esito.righe = righe.recordCount();
        const bool finito = Scorri_righe(righe, op, [&] {
            usati[{int(righe.getDouble("MMCC")), int(righe.getDouble("SSSS")), int(righe.getDouble("NCARD"))}] +=
                righe.getDouble("TUTI");
        });
        if (!finito) {
            esito.abbandonato = true;
            return esito;
        }
    }

    op.mostra(QStringLiteral(" Azzeramento progressivi in corso"), 0);
    Scrittura_calcolata scrittura({{.tabella = &clicard, .numeri = {"TOTUTI", "TOTRES"}, .decimali = {}}});
    clicard.Refresh();
    std::map<uint32_t, Figure> figure;
    // Order 0 walks the rows by record, without an index, and RecNo ties each Figure to its row.
    clicard.SetOrder(0);
    for (clicard.GoTop(); !clicard.Eof(); clicard.Skip(1)) {
        const auto it =
            usati.find({clicard.GetInteger("MMCC"), clicard.GetInteger("SSSS"), clicard.GetInteger("NUMERO")});
        const double usato = it != usati.end() ? it->second : 0;
        // The two numbers follow the order of .numeri above, TOTUTI then TOTRES. With TOTCAR 100
        // and 40 used the row gets 40 and 60; with 120 used the residual is -20, as it is not held
        // at zero.
        figure[clicard.RecNo()] = Figure{{usato, clicard.GetDouble("TOTCAR") - usato}, {}};
    }
    int n = 0;
    if (!scrittura.Confronta(0, figure, op, n, int(clicard.RecCount()))) {
        esito.abbandonato = true;
        return esito;
    }
    esito.modificati = int(scrittura.Cambi());
    // scritto is raised only when this succeeds, so modificati alone does not mean that the cards
    // were changed.
    if (Scrivi_ripristino(scrittura, kTitolo_card.trimmed(), op, esito))
        esito.scritto = true;
    return esito;
}

bool Rami_documenti_card(int dal_anno, std::vector<Ramo_card> &rami)
{
    // When CAUSAMAG is not found, each table of each year is reported and skipped below: the list
    // stays as it came, yet the result is true.
    const QString causali =
        Percorso_tabella_sql(Cerca_cartella_file(QStringLiteral("CAUSAMAG.DBF")), QStringLiteral("CAUSAMAG"));
    std::set<int> anni;
    for (const Anno_ditta &a : Leggi_aree_ditta().righe) {
        if (a.cartella.isEmpty() || a.anno <= 0 || a.anno < dal_anno)
            continue;
        // Each entry pairs a table and its causal column with a Ramo_card complete but for da,
        // which depends on the year's folder.
        const struct
        {
            const char *nome, *causale;
            Ramo_card ramo;
        } tabelle[] = {{"BOLLE", "CODCAUSA", {"", "NUMERO", "DATA", "D", {}}},
                       {"MOVMAG", "CAUSALE", {"-", "N_REGISTRA", "DATA_REG", "R", {}}}};
        for (const auto &t : tabelle) {
            const QString nome = QString::fromLatin1(t.nome);
            const QString sql = Tabella_anno_sql(nome, a.cartella);
            if (sql.isEmpty() || causali.isEmpty()) {
                Mostra_messaggio(
                    Messaggio_anno_senza_file(nome == QLatin1String("BOLLE") ? QStringLiteral("DDT") : nome, a));
                continue;
            }
            // A year counts once: repeated, its transport documents are
            // ambiguous.
            if (nome == QLatin1String("BOLLE") && !anni.insert(a.anno).second) {
                // Only the BOLLE entry tests the year, because both tables of a year pass through
                // this loop. On false, rami keeps the branches already added and must not be used.
                Mostra_messaggio(Messaggio_anno_ripetuto(a.anno));
                return false;
            }
            Ramo_card r = t.ramo;
            // The condition on S.CARD also drops the documents whose causal is not in CAUSAMAG:
            // the outer join gives them a null there.
            r.da = QStringLiteral("FROM ") + sql + QStringLiteral(" D LEFT OUTER JOIN ") + causali +
                   QStringLiteral(" S ON (S.CODICE=D.") + QLatin1String(t.causale) +
                   QStringLiteral(") WHERE (D.NCARD>0) AND (D.TIMP>0) AND (S.CARD=1)");
            rami.push_back(std::move(r));
        }
    }
    return true;
}

} // namespace vorn
