#include "lib/provvigioni/valori_agenti.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "platform/sql/sql_connection.h"

#include <QDir>
#include <QSet>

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
    QSet<int> anni;
    std::vector<std::pair<int, QString>> cartelle;
    for (const Anno_ditta &r : aree.righe) {
        // A year without a folder is passed over before the duplicate check.
        if (r.anno <= 0 || r.cartella.isEmpty())
            continue;
        if (anni.contains(r.anno)) {
            e.errore = QStringLiteral("ATTENZIONE !\n\nAREE DI LAVORO DELLA DITTA\n\nAnno : ") +
                       QString::number(r.anno) +
                       QStringLiteral("\n\nL'Anno di lavoro è definito più volte ed il programma non sa quale area "
                                      "considerare.\n\nVerificare e correggere l'anomalia.\n\nImpossibile proseguire.");
            return e;
        }
        anni.insert(r.anno);
        cartelle.push_back({r.anno, r.cartella});
    }
    std::vector<QStringList> fatture, ordini;
    QSet<QString> ordini_letti;
    for (const auto &[n, cartella] : cartelle) {
        const QString cf = Cartella_tabella_anno(QStringLiteral("FATTURE.DBF"), cartella);
        if (cf.isEmpty())
            e.avvisi << avvisoAnno(n, cartella, QStringLiteral("Fatture"));
        else
            fatture.push_back(
                {QStringLiteral("SELECT F.CODAGE, MONTH(F.DATA) AS MESE, "
                                "SUM(IIF((S.TIPO = 'N') OR (S.TIPO = 'Z'), -F.TPROV, F.TPROV)) AS PROV, "
                                "SUM(IIF((S.TIPO = 'N') OR (S.TIPO = 'Z'), -F.TMERA, F.TMERA)) AS MERCE FROM ") +
                 Percorso_tabella_sql(cf, QStringLiteral("FATTURE")) +
                 QStringLiteral(" F LEFT OUTER JOIN CAUSAMAG S ON (S.CODICE = F.CODCAUSA) WHERE (F.CODAGE > 0) AND "
                                "(F.TPROV <> 0) AND ((S.FATTURATO1 = 'S') OR (S.FATTURATO2 = 'S')) AND "
                                "(YEAR(F.DATA) = ?1) GROUP BY 1, 2 ")});
        const QString co = Cartella_tabella_anno(QStringLiteral("ORDCLI.DBF"), cartella);
        if (co.isEmpty()) {
            e.avvisi << avvisoAnno(n, cartella, QStringLiteral("Ordini clienti"));
        } else if (!ordini_letti.contains(QDir::cleanPath(co).toUpper())) {
            ordini_letti.insert(QDir::cleanPath(co).toUpper());
            ordini.push_back({QStringLiteral("SELECT F.CODAGE, MONTH(F.DATA) AS MESE, 0 AS PROV, SUM(F.TMERA) AS MERCE "
                                             "FROM ") +
                              Percorso_tabella_sql(co, QStringLiteral("ORDCLI")) +
                              QStringLiteral(" F WHERE (F.CODAGE > 0) AND (F.TMERA <> 0) AND (YEAR(F.DATA) = ?1) "
                                             "GROUP BY 1, 2 ")});
        }
    }
    if (fatture.empty() || ordini.empty()) {
        e.errore = QStringLiteral("ATTENZIONE ! Dati in Tabella Ditta Aree non inizializzati. Impossibile Proseguire.");
        return e;
    }
    // One row per agent: the areas' branches summed here.
    std::map<int, Valori_agente> valori;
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
            if (it == valori.end() || mese < 1 || mese > 12)
                continue;
            Valori_agente &a = it->second;
            if (ordinato) {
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
    for (auto &[codice, a] : valori)
        e.agenti.push_back(std::move(a));
    std::stable_sort(e.agenti.begin(), e.agenti.end(), [](const Valori_agente &a, const Valori_agente &b) {
        return a.nominativo.toUpper() < b.nominativo.toUpper();
    });
    return e;
}

} // namespace vorn
