#include "lib/statistiche/fatturati/fatturati_clienti.h"

#include "lib/sql/condizioni_sql.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"

#include <algorithm>

namespace vorn {

namespace {

const QString kColonneC = QStringLiteral(
    "C.RAG_SOC AS C_RAG, C.INDIRIZZO AS C_IND, C.CAP AS C_CAP, C.LOCALITA AS C_LOC, C.PROVINCIA AS C_PRO, "
    "C.TELEFONO AS C_TEL, C.TELUFF AS C_UFF, C.TELEFAX AS C_FAX, C.CELLULARE AS C_CEL, C.ROWID AS C_PUN, ");

// "1,2,...,n " for a positional GROUP BY or ORDER BY.
QString Posizioni_fatturati(int n)
{
    QStringList p;
    for (int k = 1; k <= n; ++k)
        p << QString::number(k);
    return p.join(u',') + QLatin1Char(' ');
}

QString nomeTabella(const QString &t)
{
    return t;
}

} // namespace

QString Colonne_cliente_fatturati()
{
    return QStringLiteral("MMCC,SSSS,C_RAG,C_IND,C_CAP,C_LOC,C_PRO,C_TEL,C_UFF,C_FAX,C_CEL,C_PUN");
}

bool Filtri_fatturati_clienti::Attivi() const
{
    return !codiso.isEmpty() || !status.isEmpty() || !gruppo.isEmpty() || regione > 0 || !categoria.isEmpty() ||
           zona > 0 || !provincia.isEmpty() || (!dacap.isEmpty() && !acap.isEmpty());
}

void Filtri_fatturati_clienti::Condizioni(Condizioni_sql &c, const QString &k) const
{
    c.Uguale_testo(k + QStringLiteral(".CODISO"), codiso);
    c.Uguale_testo(k + QStringLiteral(".STATUS"), status);
    c.Uguale_testo(QStringLiteral("UPPER(%1.GRUPPO)").arg(k), gruppo);
    if (regione > 0)
        c.Uguale_intero(k + QStringLiteral(".COD_REG"), regione);
    c.Uguale_testo(k + QStringLiteral(".CATEGORIA"), categoria);
    if (zona > 0)
        c.Uguale_intero(k + QStringLiteral(".COD_ZON"), zona);
    c.Uguale_testo(QStringLiteral("UPPER(%1.PROVINCIA)").arg(k), provincia);
    if (!dacap.isEmpty() && !acap.isEmpty())
        c.Intervallo_testi(k + QStringLiteral(".CAP"), dacap, acap);
}

Fase_fatturati Fase_clienti_selezionati(const std::array<Livello, 4> &livelli, int mmcc, int ssss,
                                        const Filtri_fatturati_clienti &filtri, const QString &into, int fase,
                                        bool ragione_sola)
{
    Parametri_sql par;
    Condizioni_sql c(par);
    c.Fissa(QStringLiteral("(C.MMCC>0 AND C.SSSS>0)"));
    if (mmcc > 0 && ssss > 0) {
        c.Uguale_intero(QStringLiteral("C.MMCC"), mmcc);
        c.Uguale_intero(QStringLiteral("C.SSSS"), ssss);
    }
    filtri.Condizioni(c, QStringLiteral("C"));
    std::vector<QString> s{
        QStringLiteral("SELECT DISTINCT C.MMCC,C.SSSS,") +
            (ragione_sola ? QStringLiteral("C.RAG_SOC")
                          : QStringLiteral("TRIM(C.RAG_SOC)||' '||TRIM(C.DE_AGG1)||' '||TRIM(C.DE_AGG2) AS RAG_SOC")) +
            QStringLiteral(",C.INDIRIZZO,C.CAP,C.LOCALITA,C.PROVINCIA, "),
        QStringLiteral("C.TELEFONO,C.TELUFF,C.TELEFAX,C.CELLULARE,C.COD_AGE, "),
        QStringLiteral("C.CODISO,C.COD_REG,C.STATUS,C.COD_ZON,C.GRUPPO, "), QStringLiteral("C.CATEGORIA,C.ROWID ")};
    for (int i = 0; i < 4; ++i) {
        const Livello l = livelli[size_t(i)];
        s.push_back(QStringLiteral(",") +
                    Espressione_cliente(ragione_sola && l == Livello::Cliente ? Livello::Cliente_ragione : l) +
                    QStringLiteral(" AS GR%1 ").arg(i + 1));
    }
    s.push_back(QStringLiteral("INTO ") + into + QLatin1Char(' '));
    s.push_back(QStringLiteral("FROM CLIENTI C ") +
                Testo_join(Join_livelli(std::vector<Livello>(livelli.begin(), livelli.end())), nomeTabella));
    s.push_back(c.Where());
    s.push_back(QStringLiteral("ORDER BY 1,2 "));
    return {QStringLiteral(" Selezione Clienti in corso ..."), std::move(s), par.Valori(), fase};
}

Catena_fatturati Catena_fatturati_clienti(const Richiesta_fatturati_clienti &r)
{
    Catena_fatturati out;
    const std::vector<Livello> livelli(r.livelli.begin(), r.livelli.end());
    const int numero = Numero_livelli(r.livelli);
    const int anno = r.periodo.Anno_elaborazione();
    bool solo_documento = true;
    for (Livello l : livelli)
        solo_documento = solo_documento && Tipo_di(l).famiglia != Famiglia_livello::Cliente;
    const bool selezione = !(solo_documento && !r.filtri.Attivi() && !r.tutti);
    out.lista_per_cliente = numero == 1 && r.livelli[0] == Livello::Cliente;
    const bool un_cliente = r.mmcc > 0 && r.ssss > 0;
    // The agent's code and name beside each row of the agents' list.
    const int agente = r.per_agente ? 2 : 0;

    // Phase 0: the selected customers.
    if (selezione)
        out.fasi.push_back(Fase_clienti_selezionati(r.livelli, un_cliente ? r.mmcc : 0, un_cliente ? r.ssss : 0,
                                                    r.filtri, QStringLiteral("#CLISEL"), 1, r.per_agente));

    // The intermediates: DBF work tables when the years' documents are many.
    Anni_precedenti anni;
    anni.Carica({.anno = anno, .anni = r.anni, .tabelle = Fonti_fatturato::Tabelle_testate()});
    if (!anni.Areedit_mancante())
        out.anni_esclusi = anni.Anni_esclusi();
    const int64_t stima =
        r.cartella_lavoro.isEmpty()
            ? 0
            : Righe_fonti(anni, {QStringLiteral("FATTURE"), QStringLiteral("MOVMAG"), QStringLiteral("RICEVUTE")});
    const QString fatxxx = Tabella_intermedia(QStringLiteral("_FACXXX"), stima, r.cartella_lavoro, r.soglia_lavoro);
    const QString fatdoc = Tabella_intermedia(QStringLiteral("_FACDOC"), stima, r.cartella_lavoro, r.soglia_lavoro);
    const QString fatsel = Tabella_intermedia(QStringLiteral("_FACSEL"), stima, r.cartella_lavoro, r.soglia_lavoro);

    // A "#" union read by phase 2 as its subquery; a DBF one written.
    bool unisci_fatxxx = r.sottoquery && fatxxx.startsWith(QLatin1Char('#'));
    QString fatxxx_righe;
    std::vector<SqlValue> fatxxx_valori;
    const bool unisci_fatsel = r.sottoquery && fatsel.startsWith(QLatin1Char('#'));
    std::vector<QString> fatsel_righe;
    std::vector<SqlValue> fatsel_valori;

    // Phase 1: the counted documents of the years read.
    {
        Opzioni_fatturato o;
        o.periodo = r.periodo;
        o.anni = r.anni;
        o.documenti = r.documenti;
        o.into = unisci_fatxxx ? QString() : fatxxx;
        o.merce_e_spese = r.merce_e_spese;
        if (un_cliente) {
            o.mmcc = r.mmcc;
            o.ssss = r.ssss;
        }
        o.agente = r.filtri.agente;
        // Each branch summed per customer and year (month for a month
        // level): the later phases read only years, months and the keys.
        o.raggruppa = std::find(livelli.begin(), livelli.end(), Livello::Mese) != livelli.end() ? Raggruppa_fonti::Mese
                                                                                                : Raggruppa_fonti::Anno;
        // An attribute filter: the documents of the selected customers' code
        // range only, before the exact selection of phase 3.
        if (selezione && r.filtri.Attivi())
            o.intervallo_clienti = QStringLiteral("#CLISEL");
        Fonti_fatturato fonti;
        Parametri_sql par;
        QStringList l = fonti.Testate(o, anni, par);
        out.avvisi = fonti.Messaggio();
        // No source left: the statement the engine refuses, as phase 1's
        // failure.
        const bool nessuna = l.isEmpty() || fonti.Rami() == 0;
        if (nessuna) {
            l = QStringList{QStringLiteral("ORDER BY 1 ")};
            unisci_fatxxx = false;
        }
        if (unisci_fatxxx) {
            fatxxx_righe = l.join(QString());
            fatxxx_valori = par.Valori();
        } else
            out.fasi.push_back({QStringLiteral(" Selezione Fase 1/4 in corso ..."),
                                std::vector<QString>(l.begin(), l.end()),
                                nessuna ? std::vector<SqlValue>{} : par.Valori(), 2, Fonti_fatturato::Tipi_testate()});
    }

    // Phase 2: the yearly amounts per customer and document-side groups,
    // each year summed over its date range.
    {
        Parametri_sql par;
        std::vector<QString> s{QStringLiteral("SELECT F.MMCC,F.SSSS ")};
        if (r.per_agente)
            s.push_back(QStringLiteral(",F.CODAGE AS F_AGE,UPPER(TRIM(TAGR.NOMINATIVO)) AS F_NOM "));
        for (int i = 0; i < 4; ++i)
            s.push_back(QStringLiteral(",") + Espressione_riga(r.livelli[size_t(i)]) +
                        QStringLiteral(" AS GR%1 ").arg(i + 1));
        for (int k = 1; k <= 6; ++k) {
            const int a = anno - (k - 1);
            const QString da = par.Data(QDate(a, 1, 1)), fino = par.Data(QDate(a, 12, 31));
            s.push_back(
                QStringLiteral(",SUM(IIF((F.DATA BETWEEN %1 AND %2),F.TNET,0)) AS IMPFAT%3 ").arg(da, fino).arg(k));
        }
        s.push_back(QStringLiteral("INTO ") + fatdoc + QLatin1Char(' '));
        // The union's values after those of the sums' windows.
        const size_t prima = par.Valori().size();
        s.push_back(QStringLiteral("FROM ") +
                    (unisci_fatxxx ? QStringLiteral("(") + fatxxx_righe + QStringLiteral(")") : fatxxx) +
                    QStringLiteral(" F ") + Testo_join(Join_livelli_riga(livelli), nomeTabella));
        Condizioni_sql c(par);
        // The union keeps only documents of an amount (TNET<>0) and sums
        // them per group: a group whose documents net to 0 stays, at 0.
        if (r.filtri.agente > 0)
            c.Uguale_intero(QStringLiteral("F.CODAGE"), r.filtri.agente);
        if (r.per_agente) {
            // An agent code without its record fails the range; the bounds
            // come from upper-case fields (upper-cased again, no change).
            c.Fissa(QStringLiteral("(F.CODAGE>0)"));
            s.push_back(QStringLiteral("LEFT OUTER JOIN AGENTI TAGR ON (TAGR.CODICE=F.CODAGE) "));
            c.Intervallo_testi_chiuso(QStringLiteral("UPPER(TRIM(TAGR.NOMINATIVO))"), r.agente_da.trimmed().toUpper(),
                                      r.agente_a.trimmed().toUpper());
        }
        s.push_back(c.Where());
        s.push_back(QStringLiteral("GROUP BY ") + Posizioni_fatturati(6 + agente));
        std::vector<SqlValue> valori = par.Valori();
        valori.insert(valori.begin() + std::ptrdiff_t(prima), fatxxx_valori.begin(), fatxxx_valori.end());
        s.push_back(QStringLiteral("ORDER BY ") + Posizioni_fatturati(6 + agente));
        out.fasi.push_back({QStringLiteral(" Selezione Fase 2/4 in corso ..."), std::move(s), std::move(valori), 3});
    }

    // Phase 3: the merge with the selected customers.
    {
        Parametri_sql par;
        std::vector<QString> s;
        const QString agente_documento =
            r.per_agente ? QStringLiteral("F.F_AGE AS F_AGE,F.F_NOM AS F_NOM, ") : QString();
        s.push_back((selezione ? QStringLiteral("SELECT F.MMCC AS MMCC,F.SSSS AS SSSS, ") + kColonneC
                               : QStringLiteral("SELECT ")) +
                    agente_documento);
        QStringList gr;
        for (int i = 0; i < 4; ++i) {
            const Livello l = r.livelli[size_t(i)];
            // By agent a customer level is the customer's own, empty for
            // one no longer in CLIENTI.
            if (selezione && r.per_agente && Tipo_di(l).famiglia == Famiglia_livello::Cliente)
                gr << QStringLiteral("C.GR%1 AS GR%1").arg(i + 1);
            else
                gr << (selezione ? Fusione_livello(l, i + 1) : QStringLiteral("F.GR%1 AS GR%1").arg(i + 1));
        }
        s.push_back(gr.join(u',') + QLatin1Char(' '));
        for (int k = 1; k <= 6; ++k)
            s.push_back(QStringLiteral(",SUM(F.IMPFAT%1) AS IMPFAT%1 ").arg(k));
        if (!unisci_fatsel)
            s.push_back(QStringLiteral("INTO ") + fatsel + QLatin1Char(' '));
        s.push_back(QStringLiteral("FROM ") + fatdoc + QStringLiteral(" F "));
        const QString posizioni = Posizioni_fatturati((selezione ? 16 : 4) + agente);
        const QString gruppi = QStringLiteral("GROUP BY ") + posizioni;
        if (selezione) {
            s.push_back(QStringLiteral("LEFT OUTER JOIN #CLISEL C ON (F.MMCC=C.MMCC) AND (F.SSSS=C.SSSS) "));
            Condizioni_sql c(par);
            r.filtri.Condizioni(c, QStringLiteral("C"));
            if (!c.Vuote())
                s.push_back(c.Where());
        }
        s.push_back(gruppi);
        if (r.tutti) {
            // A zero row for every selected customer without turnover or
            // whose groups differ from those of its documents.
            s.push_back(QStringLiteral("UNION ALL "));
            s.push_back(QStringLiteral("SELECT C.MMCC,C.SSSS, ") + kColonneC +
                        (r.per_agente ? QStringLiteral("C.COD_AGE AS F_AGE,UPPER(TRIM(TAGZ.NOMINATIVO)) AS F_NOM, ")
                                      : QString()));
            s.push_back(QStringLiteral("C.GR1,C.GR2,C.GR3,C.GR4 "));
            for (int k = 1; k <= 6; ++k)
                s.push_back(QStringLiteral(",SUM(0) AS IMPFAT%1 ").arg(k));
            s.push_back(QStringLiteral("FROM #CLISEL C "));
            if (r.per_agente)
                s.push_back(QStringLiteral("LEFT OUTER JOIN AGENTI TAGZ ON (TAGZ.CODICE=C.COD_AGE) "));
            s.push_back(QStringLiteral("LEFT OUTER JOIN ") + fatdoc +
                        QStringLiteral(" F ON (F.MMCC=C.MMCC) AND (F.SSSS=C.SSSS) "));
            // No documents: the join key is missing (a zero amount of a DBF
            // work table would read as NULL too).
            QStringList zero;
            for (int k = 1; k <= 6; ++k)
                zero << QStringLiteral("(F.IMPFAT%1=0)").arg(k);
            s.push_back(QStringLiteral("WHERE ((F.MMCC IS NULL) OR (") + zero.join(QStringLiteral(" AND ")) +
                        QStringLiteral(") OR (C.GR1<>F.GR1) OR (C.GR2<>F.GR2) OR (C.GR3<>F.GR3) OR (C.GR4<>F.GR4)) "));
            if (r.filtri.agente > 0)
                s.push_back(QStringLiteral(" AND (C.COD_AGE=%1) ").arg(par.Intero(r.filtri.agente)));
            if (r.per_agente) {
                // Bound in the order the marks appear.
                const QString da = par.Testo(r.agente_da.trimmed().toUpper());
                const QString a = par.Testo(r.agente_a.trimmed().toUpper());
                s.push_back(QStringLiteral(" AND (C.COD_AGE>0) AND (C.COD_AGE IN (SELECT TAGT.CODICE FROM AGENTI TAGT "
                                           "WHERE UPPER(TRIM(TAGT.NOMINATIVO)) BETWEEN %1 AND %2)) ")
                                .arg(da, a));
            }
            s.push_back(gruppi);
        }
        if (unisci_fatsel) {
            // Phase 4 groups it again: no order needed.
            fatsel_righe = std::move(s);
            fatsel_valori = par.Valori();
        } else {
            s.push_back(QStringLiteral("ORDER BY ") + posizioni);
            out.fasi.push_back({QStringLiteral(" Selezione Fase 3/4 in corso ..."), std::move(s), par.Valori(), 4});
        }
    }

    // Phase 4: the result. The agents' list carries the customers' row
    // (C_PUN) and IMPFATG as the customers' list does; its grid, print and
    // workbook read their columns by name and leave those two alone.
    {
        bool con_cliente = false;
        QString t = QStringLiteral("SELECT ");
        for (int i = 0; i < 4; ++i) {
            const bool c = r.livelli[size_t(i)] == Livello::Cliente;
            con_cliente = con_cliente || c;
            t += QStringLiteral("GR%1, ").arg(i + 1) +
                 (i == 0 && r.per_agente ? QStringLiteral("F_AGE,F_NOM, ") : QString()) +
                 (c ? Colonne_cliente_fatturati() + QStringLiteral(", ") : QString());
        }
        // The merge's groups by customer are the result's already: its rows
        // taken as they are (without the zero rows of "Tutti").
        const bool gruppi_fusione = unisci_fatsel && selezione && con_cliente && !r.tutti;
        std::vector<QString> s{t};
        if (gruppi_fusione) {
            s.push_back(QStringLiteral("IMPFAT1,IMPFAT2,IMPFAT3,IMPFAT4,IMPFAT5,IMPFAT6, "));
            s.push_back(QStringLiteral("IMPFAT1+IMPFAT2+IMPFAT3+IMPFAT4+IMPFAT5+IMPFAT6 AS IMPFATG "));
        } else {
            s.push_back(QStringLiteral("SUM(IMPFAT1) AS IMPFAT1,SUM(IMPFAT2) AS IMPFAT2,SUM(IMPFAT3) AS IMPFAT3,"
                                       "SUM(IMPFAT4) AS IMPFAT4,SUM(IMPFAT5) AS IMPFAT5,SUM(IMPFAT6) AS IMPFAT6, "));
            s.push_back(QStringLiteral("SUM(IMPFAT1+IMPFAT2+IMPFAT3+IMPFAT4+IMPFAT5+IMPFAT6) AS IMPFATG "));
        }
        if (out.lista_per_cliente)
            s.push_back(QStringLiteral("INTO #FATOK "));
        if (unisci_fatsel) {
            s.push_back(QStringLiteral("FROM ("));
            s.insert(s.end(), fatsel_righe.begin(), fatsel_righe.end());
            s.push_back(QStringLiteral(") "));
        } else
            s.push_back(QStringLiteral("FROM ") + fatsel + QLatin1Char(' '));
        if (!r.tutti)
            s.push_back(QStringLiteral("WHERE (IMPFAT1<>0) OR (IMPFAT2<>0) OR (IMPFAT3<>0) OR (IMPFAT4<>0) OR "
                                       "(IMPFAT5<>0) OR (IMPFAT6<>0) "));
        const QString n = Posizioni_fatturati((con_cliente ? 16 : 4) + agente);
        if (!gruppi_fusione)
            s.push_back(QStringLiteral("GROUP BY ") + n);
        s.push_back(QStringLiteral("ORDER BY ") + n);
        out.fasi.push_back(
            {QStringLiteral(" Selezione Fase 4/4 in corso ..."), std::move(s), std::move(fatsel_valori), 5});
    }
    return out;
}

} // namespace vorn
