/*
 * Builds a year's monthly figures of commission, invoiced goods and ordered goods per agent.
 * Calcola_valori_agenti first walks the company's year areas twice, once for FATTURE and once for
 * ORDCLI, and turns the usable folders into SELECT branches. The selected agents are then entered
 * with zero totals, and the two unions are queried and added into them month by month. A stop sets
 * errore and returns before the agent list is filled, while avvisi keeps the warnings collected so
 * far.
 */
#include "lib/provvigioni/valori_agenti.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "platform/sql/sql_connection.h"

#include <QDir>
#include <QSet>

#include <functional>
#include <map>

namespace vorn {

namespace {

QString avvisoAnno(int anno, const QString &cartella, const QString &tabella)
{
    return QStringLiteral("ATTENZIONE !\n\nIl file ") + tabella + QStringLiteral(" riferito all'anno ") +
           QString::number(anno) + QStringLiteral(" è inesistente in\narea \" ") + cartella +
           QStringLiteral(" \"\n\nI dati dell'anno ") + QString::number(anno) +
           QStringLiteral(" non verranno considerati.");
}

} // namespace

Esito_valori_agenti Calcola_valori_agenti(Tabella &agenti, const Valori_selezione_agenti &v, int anno,
                                          const std::function<void(const QString &)> &stato)
{
    Esito_valori_agenti e;
    const auto fase = [&stato](const char *testo) {
        if (stato)
            stato(QString::fromLatin1(testo));
    };
    const Aree_ditta aree = Leggi_aree_ditta();
    const QString doppio = QStringLiteral(
        "\n\nL'Anno di lavoro è definito più volte ed il programma non sa quale area considerare.\n\nVerificare e "
        "correggere l'anomalia.\n\nImpossibile proseguire.");
    // Each phase walks the year rows on its own: a row without a folder, or
    // (with its warning) without the phase's table, is passed over before
    // the duplicate-year check. The orders table of a folder already read
    // is not read again.
    const auto fase_anni = [&](const QString &file, const QString &nome, bool una_per_cartella,
                               const std::function<QString(const QString &)> &ramo, std::vector<QStringList> &rami) {
        QSet<int> anni;
        QSet<QString> letti;
        for (const Anno_ditta &r : aree.righe) {
            if (r.anno <= 0 || r.cartella.isEmpty())
                continue;
            const QString c = Cartella_tabella_anno(file, r.cartella);
            if (c.isEmpty()) {
                e.avvisi << avvisoAnno(r.anno, r.cartella, nome);
                continue;
            }
            if (anni.contains(r.anno)) {
                e.errore = QStringLiteral("ATTENZIONE !\n\nAREE DI LAVORO DELLA DITTA\n\nAnno : ") +
                           QString::number(r.anno) + doppio;
                return false;
            }
            anni.insert(r.anno);
            // Year rows can lead to the same folder written differently; the cleaned upper-case
            // path makes them equal. Without this, two years sharing one ORDCLI would have its
            // orders counted twice, as the query filters on the document's year and not on the
            // area's.
            const QString chiave = QDir::cleanPath(c).toUpper();
            if (una_per_cartella && letti.contains(chiave))
                continue;
            letti.insert(chiave);
            rami.push_back({ramo(c)});
        }
        return true;
    };
    std::vector<QStringList> fatture, ordini;
    if (!fase_anni(
            QStringLiteral("FATTURE.DBF"), QStringLiteral("Fatture"), false,
            [](const QString &cf) {
                // Types N and Z are subtracted. The conditions on S drop invoices whose causal is
                // not found, because a comparison with NULL is not true, so the outer join keeps
                // no unmatched rows. The ?1 is the year asked for, bound when the query is run.
                return QStringLiteral("SELECT F.CODAGE, MONTH(F.DATA) AS MESE, "
                                      "SUM(IIF((S.TIPO = 'N') OR (S.TIPO = 'Z'), -F.TPROV, F.TPROV)) AS PROV, "
                                      "SUM(IIF((S.TIPO = 'N') OR (S.TIPO = 'Z'), -F.TMERA, F.TMERA)) AS MERCE FROM ") +
                       Percorso_tabella_sql(cf, QStringLiteral("FATTURE")) +
                       QStringLiteral(
                           " F LEFT OUTER JOIN CAUSAMAG S ON (S.CODICE = F.CODCAUSA) WHERE (F.CODAGE > 0) AND "
                           "(F.TPROV <> 0) AND ((S.FATTURATO1 = 'S') OR (S.FATTURATO2 = 'S')) AND "
                           "(YEAR(F.DATA) = ?1) GROUP BY 1, 2 ");
            },
            fatture))
        return e;
    // Checked before the orders are looked at, so a company without invoice tables gets no further
    // warnings about orders.
    if (fatture.empty()) {
        e.errore = QStringLiteral("ATTENZIONE ! Dati in Tabella Ditta Aree non inizializzati. Impossibile Proseguire.");
        return e;
    }
    if (!fase_anni(
            QStringLiteral("ORDCLI.DBF"), QStringLiteral("Ordini clienti"), true,
            [](const QString &co) {
                // No causal is consulted here, and PROV is a constant 0 that gives the branch the
                // same columns as the invoices' one.
                return QStringLiteral("SELECT F.CODAGE, MONTH(F.DATA) AS MESE, 0 AS PROV, SUM(F.TMERA) AS MERCE "
                                      "FROM ") +
                       Percorso_tabella_sql(co, QStringLiteral("ORDCLI")) +
                       QStringLiteral(" F WHERE (F.CODAGE > 0) AND (F.TMERA <> 0) AND (YEAR(F.DATA) = ?1) "
                                      "GROUP BY 1, 2 ");
            },
            ordini))
        return e;
    if (fatture.empty() || ordini.empty()) {
        e.errore = QStringLiteral("ATTENZIONE ! Dati in Tabella Ditta Aree non inizializzati. Impossibile Proseguire.");
        return e;
    }
    // One row per agent: the areas' branches summed here.
    std::map<int, Valori_agente> valori;
    // An agent's code is also its record number in agenti. Entering the selected agents first
    // lists those without documents too, with zeros, and lets the rows of other agents be
    // recognised.
    for (int codice : Agenti_selezionati(agenti, v)) {
        agenti.Go(uint32_t(codice));
        Valori_agente &a = valori[codice];
        a.codice = codice;
        a.nominativo = agenti.GetTrimString("NOMINATIVO");
    }
    for (const bool ordinato : {false, true}) {
        fase(ordinato ? " Selezione Fase 2/2 in corso ..." : " Selezione Fase 1/2 in corso ...");
        SqlRowSet q;
        QString errore;
        if (!Interroga_archivi(Unione_rami(ordinato ? ordini : fatture).join(QString()), {SqlValue::integer(anno)}, q,
                               errore)) {
            e.errore =
                QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire");
            return e;
        }
        for (bool ok = q.first(); ok && !q.eof(); ok = q.next()) {
            const auto it = valori.find(int(q.getInteger("CODAGE")));
            const int mese = int(q.getInteger("MESE"));
            // Skips agents outside the selection and months that would index past the arrays.
            if (it == valori.end() || mese < 1 || mese > 12)
                continue;
            Valori_agente &a = it->second;
            if (ordinato) {
                // Added and not assigned, since the branches are grouped separately and may bring
                // the same agent and month again: 100.10 from one area and 50.25 from another give
                // 150.35. Rounding after the sum keeps binary residues from building up.
                a.ordinato[size_t(mese - 1)] = Arrotonda(2, a.ordinato[size_t(mese - 1)] + q.getDouble("MERCE"));
                a.totale_ordinato = Arrotonda(2, a.totale_ordinato + q.getDouble("MERCE"));
            } else {
                a.provvigioni[size_t(mese - 1)] = Arrotonda(2, a.provvigioni[size_t(mese - 1)] + q.getDouble("PROV"));
                a.fatturato[size_t(mese - 1)] = Arrotonda(2, a.fatturato[size_t(mese - 1)] + q.getDouble("MERCE"));
                a.totale_provvigioni = Arrotonda(2, a.totale_provvigioni + q.getDouble("PROV"));
                a.totale_fatturato = Arrotonda(2, a.totale_fatturato + q.getDouble("MERCE"));
            }
        }
    }
    fase(" Selezione Riepilogo Finale in corso ...");
    // The map hands the agents over in code order, which the stable sort keeps for equal names;
    // upper case makes the order ignore case.
    for (auto &[codice, a] : valori)
        e.agenti.push_back(std::move(a));
    std::stable_sort(e.agenti.begin(), e.agenti.end(), [](const Valori_agente &a, const Valori_agente &b) {
        return a.nominativo.toUpper() < b.nominativo.toUpper();
    });
    return e;
}

} // namespace vorn
