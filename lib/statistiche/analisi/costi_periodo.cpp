#include "lib/statistiche/analisi/costi_periodo.h"

#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/sql/catena_sql.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/statistiche/piattaforma/selezione_letta.h"
#include "lib/statistiche/piattaforma/somme_codici.h"
#include "platform/sql/sql_connection.h"

#include <QStringList>

namespace vorn {

namespace {

QString Errore_costi(int n)
{
    return QStringLiteral("ATTENZIONE !\n\n") + QString::number(n) +
           QStringLiteral(") Errore di apertura SQL.\nFine Lavoro.\n\n");
}

QString Fase_costi(int fase, int fasi)
{
    return QStringLiteral(" Selezione Fase %1/%2 in corso ...").arg(fase).arg(fasi);
}

std::vector<QString> Righe_costi(const QStringList &l)
{
    return {l.begin(), l.end()};
}

// "code / description" of a code table joined under its alias.
QString Etichetta_codice(const QString &campo, const QString &alias)
{
    return QStringLiteral("IIF(A.%1 IS NULL,'***',TRIM(A.%1))||' / '||IIF(%2.[DESC] IS NULL,'***',%2.[DESC])")
        .arg(campo, alias);
}

QString Join_codice(const QString &tabella, const QString &campo, const QString &alias)
{
    return QStringLiteral("LEFT OUTER JOIN %1 %3 ON (UPPER(A.%2)=UPPER(%3.CODICE))").arg(tabella, campo, alias);
}

// GR1 and the join it needs.
std::pair<QString, QString> Gruppo_costi(int raggruppa, const Tabelle_costi &t)
{
    static const char *const stati[] = {"STATUS", "STATUSA", "STATUSB", "STATUSC", "STATUSD"};
    static const char *const alias_stati[] = {"TSTA", "TSTAA", "TSTAB", "TSTAC", "TSTAD"};
    switch (raggruppa) {
    case 1:
        return {Etichetta_codice(QStringLiteral("TIPO_PROD"), QStringLiteral("TPRO")),
                Join_codice(t.tipoprod, QStringLiteral("TIPO_PROD"), QStringLiteral("TPRO"))};
    case 2:
        return {Etichetta_codice(QStringLiteral("GRUPPO"), QStringLiteral("TGRU")),
                Join_codice(t.gruppi, QStringLiteral("GRUPPO"), QStringLiteral("TGRU"))};
    case 3:
        return {
            QStringLiteral("IIF(TFOR.RAG_SOC IS NULL,'***',TRIM(TFOR.RAG_SOC))||' '||"
                           "IIF((A.MMCC_FORAB IS NULL) OR (A.MMCC_FORAB=0),'0',TRIM(CONVERT(A.MMCC_FORAB,SQL_CHAR)))"
                           "||'/'||"
                           "IIF((A.SSSS_FORAB IS NULL) OR (A.SSSS_FORAB=0),'0',TRIM(CONVERT(A.SSSS_FORAB,SQL_CHAR)))"),
            QStringLiteral("LEFT OUTER JOIN %1 TFOR ON (A.MMCC_FORAB=TFOR.MMCC) AND (A.SSSS_FORAB=TFOR.SSSS)")
                .arg(t.fornitori)};
    case 4:
    case 5:
    case 6:
    case 7:
    case 8: {
        const QString campo = QString::fromLatin1(stati[raggruppa - 4]),
                      alias = QString::fromLatin1(alias_stati[raggruppa - 4]);
        return {Etichetta_codice(campo, alias), Join_codice(t.tipostma, campo, alias)};
    }
    case 9:
        return {Etichetta_codice(QStringLiteral("CATEGORIA"), QStringLiteral("TCAT")),
                Join_codice(t.tipostma, QStringLiteral("CATEGORIA"), QStringLiteral("TCAT"))};
    default:
        return {QStringLiteral("'***'"), QString()};
    }
}

// The selection read straight (COSTI_SELEZIONE) where its tables and
// fields are as the plan reads them: GR1 on an article's field and its
// code table (the supplier's, joined on numbers, by the statement).
bool Selezione_diretta_costi(const Selezione_costi &s, const Tabelle_costi &t, Piano_selezione_letta &p)
{
    static const char *const campi[] = {"TIPO_PROD", "GRUPPO",  nullptr,   "STATUS",   "STATUSA",
                                        "STATUSB",   "STATUSC", "STATUSD", "CATEGORIA"};
    if (s.raggruppa == 3)
        return false;
    const bool con_gruppo = s.raggruppa >= 1 && s.raggruppa <= 9;
    const QString campo = con_gruppo ? QLatin1String(campi[s.raggruppa - 1]) : QString();
    const QString &codici = s.raggruppa == 1 ? t.tipoprod : s.raggruppa == 2 ? t.gruppi : t.tipostma;
    p.costi = true;
    return Piano_selezione_diretta(s.articoli, t.articoli, campo, codici, {}, p);
}

// GR2: the article in the chosen code order, its code always within.
QString Articolo_costi(const QString &campo)
{
    if (campo == u"DESC")
        return QStringLiteral("IIF(A.[DESC] IS NULL,'***',UPPER(TRIM(A.[DESC])))||' / '||IIF(A.CODICE IS NULL,'***',"
                              "A.CODICE)");
    if (campo == u"COD_ART_FO" || campo == u"UBICAZIONE" || campo == u"CODICEBAR")
        return QStringLiteral("IIF(A.%1 IS NULL,'***',UPPER(TRIM(A.%1)))||' / '||IIF(A.[DESC] IS NULL,'***',"
                              "TRIM(A.[DESC]))||' - '||TRIM(A.CODICE)")
            .arg(campo);
    return QStringLiteral(
        "IIF(A.CODICE IS NULL,'***',UPPER(TRIM(A.CODICE)))||' / '||IIF(A.[DESC] IS NULL,'***',A.[DESC])");
}

QString Chiave_mese(const QString &data)
{
    return QStringLiteral("((YEAR(%1)*100)+MONTH(%1))").arg(data);
}

// The net price of an order line: the three discounts in cascade,
// truncated to 4 decimals.
const QString kPrezzo_ordine = QStringLiteral(
    "(IIF((M.PREZZO=0),0,IIF((M.SCONTO1=0 AND M.SCONTO2=0 AND M.SCONTOLIST=0),M.PREZZO,"
    "TRUNCATE((((M.PREZZO-(M.PREZZO*M.SCONTO1/100)))-(((M.PREZZO-(M.PREZZO*M.SCONTO1/100))*M.SCONTO2/100))-"
    "((((M.PREZZO-(M.PREZZO*M.SCONTO1/100))-((M.PREZZO-(M.PREZZO*M.SCONTO1/100))*M.SCONTO2/100))*"
    "M.SCONTOLIST/100))),4)))) AS PREZZO");

// The cost lines of a table; periodo: the condition on the month key.
QStringList Righe_costo(bool ordini, const QString &tabella, const QString &causali, const QString &periodo,
                        const QString &into)
{
    if (tabella.isEmpty() || (!ordini && causali.isEmpty())) {
        // A year without its lines has none: an empty table of the same columns.
        QStringList l{QStringLiteral("SELECT 0 AS NUMERO,NULL AS DATA,'' AS ARTICOLO,0 AS PREZZO")};
        if (!into.isEmpty())
            l << QStringLiteral("INTO ") + into;
        l << QStringLiteral("FROM #ARTSEL WHERE 1=0");
        return l;
    }
    const QString data = ordini ? QStringLiteral("M.DATA") : QStringLiteral("M.DATACOS");
    QStringList l{
        ordini ? QStringLiteral("SELECT M.NUMERO AS NUMERO,M.DATA AS DATA,RTRIM(M.ARTICOLO) AS ARTICOLO,")
               : QStringLiteral("SELECT M.N_REGISTRA AS NUMERO,M.DATACOS AS DATA,RTRIM(M.ARTICOLO) AS ARTICOLO,"),
        ordini ? kPrezzo_ordine : QStringLiteral("M.COSTONET AS PREZZO")};
    if (!into.isEmpty())
        l << QStringLiteral("INTO ") + into;
    l << QStringLiteral("FROM ") + tabella + QStringLiteral(" M");
    if (!ordini)
        l << QStringLiteral("LEFT OUTER JOIN ") + causali + QStringLiteral(" C ON (C.CODICE=M.CAUSALE)");
    l << (ordini ? QStringLiteral("WHERE (M.TIPO='A') AND (M.PREZZO<>0)")
                 : QStringLiteral("WHERE (M.TIPO='A') AND (M.COSTONET<>0) AND (UPPER(M.TIPOMOV)='C') AND "
                                  "(UPPER(C.COSTO_ULT)='S')"));
    // The selected articles as a set looked up (a join may scan it per line).
    l << QStringLiteral("AND (RTRIM(M.ARTICOLO) IN (SELECT ARTICOLO FROM #ARTSEL)) AND ") + Chiave_mese(data) + periodo;
    return l;
}

// The computed columns of the cost lines: the code, and the order line's
// net price.
std::vector<SqlColumnHint> Tipi_righe_costo(bool ordini, const QString &tabella = QStringLiteral("-"))
{
    if (tabella.isEmpty())
        return Tipi_calcolati(QStringLiteral("NUMERO,PREZZO"), QStringLiteral("DATA"), QStringLiteral("ARTICOLO"));
    return Tipi_calcolati(ordini ? QStringLiteral("PREZZO") : QString(), {}, QStringLiteral("ARTICOLO"));
}

QString Mesi(const QString &schema, int da = 1, int a = 12, const QString &separatore = QStringLiteral(","))
{
    QStringList l;
    for (int k = da; k <= a; ++k)
        l << schema.arg(k);
    return l.join(separatore);
}

// The cost lines of a year's movements as SOMME_CODICI takes them: an
// article line of a cost load, its causal updating the last cost.
Ramo_codici Ramo_ultime_costi(const QString &movdet, const QString &causamag)
{
    Ramo_codici r;
    r.tabella = movdet;
    r.chiave = QStringLiteral("ARTICOLO");
    r.causali = causamag;
    r.campo_causale = QStringLiteral("CAUSALE");
    r.filtro = {Condizione_codici::Di_testo(QStringLiteral("TIPO"), QStringLiteral("A")),
                Condizione_codici::Di_numero(QStringLiteral("COSTONET"), QStringLiteral("<>"), 0),
                Condizione_codici::Di_maiuscolo(QStringLiteral("TIPOMOV"), QStringLiteral("C")),
                Condizione_codici::Di_maiuscolo(QStringLiteral("COSTO_ULT"), QStringLiteral("S"))
                    .Di(Condizione_codici::Causale)};
    return r;
}

// The latest line's value (or date) of a column: the latest date, then the
// highest number, then the highest cost, as the grouping finds it.
Somma_codici Ultima_costi(int colonna, const QString &campo, int da, int a)
{
    Somma_codici x;
    x.colonna = colonna;
    x.campo = campo;
    x.data = QStringLiteral("DATACOS");
    x.numero = QStringLiteral("N_REGISTRA");
    x.se = {Condizione_codici::Di_date(QStringLiteral("DATACOS"), da, a)};
    return x;
}

// #ARTULT: each article's latest cost before the period (P0), of
// each month (P1 .. P12) and its latest date of the period (DU): every
// year's movements read once, the working year's for the months and the
// latest date too.
std::vector<QString> Ultime_costi(const Tabelle_costi &t, const Periodi_costi &p, Parametri_sql &par)
{
    const int inizio = p[0].chiave * 100 + 1, fine = p[11].chiave * 100 + 31;
    constexpr int kP0 = 12, kDU = 13; // the columns of P0 and DU after the months'
    Piano_somme_codici piano;
    piano.come_scritto = true; // the lines' codes as written, as the articles'
    piano.decimali.assign(12, 4);
    piano.decimali.push_back(4);
    piano.decimali.push_back(0);
    for (size_t k = 0; k < t.movimenti.size(); ++k) {
        Ramo_codici r = Ramo_ultime_costi(t.movimenti[k].first, t.movimenti[k].second);
        // Only the lines that count: an article of none has no row.
        const bool prima = k > 0 || t.corrente_prima;
        r.filtro.push_back(
            Condizione_codici::Di_date(QStringLiteral("DATACOS"), prima ? 1 : inizio, k == 0 ? fine : inizio - 1));
        if (k == 0) {
            for (int j = 0; j < 12; ++j)
                r.somme.push_back(Ultima_costi(j, QStringLiteral("COSTONET"), p[size_t(j)].chiave * 100 + 1,
                                               p[size_t(j)].chiave * 100 + 31));
            r.somme.push_back(Ultima_costi(kDU, QStringLiteral("DATACOS"), inizio, fine));
        }
        r.somme.push_back(Ultima_costi(kP0, QStringLiteral("COSTONET"), 1, prima ? inizio - 1 : 0));
        piano.rami.push_back(std::move(r));
    }
    // A negative cost counts only when it is the article's one cost (as the
    // grouping of its months gives it).
    const auto colonna = [](int k) { return QStringLiteral("S%1").arg(k == 0 ? kP0 + 1 : k); };
    QStringList presenti, ultimi;
    for (int k = 0; k <= 12; ++k)
        presenti << QStringLiteral("IIF(%1 IS NULL,0,1)").arg(colonna(k));
    for (int k = 0; k <= 12; ++k)
        ultimi << QStringLiteral("IIF((%1>0) OR ((%1 IS NOT NULL) AND (%2=1)),%1,NULL) AS P%3")
                      .arg(colonna(k), presenti.join(u'+'))
                      .arg(k);
    return {QStringLiteral("SELECT CODICE AS ARTICOLO,") + ultimi.join(u',') +
                QStringLiteral(",S%1 AS DU").arg(kDU + 1),
            QStringLiteral("INTO #ARTULT"), QStringLiteral("FROM ") + Sql_somme_codici(par, piano)};
}

// #ARTMED: every year's movements read once into each article's running
// sums and counts of the period's costs up to each month (the working
// year's), the sum and count of its costs before the period (every
// year's) and its latest date of the period; the averages worked on them
// as the grouping of the two rows (the period's, the one before) gives
// them, for the selected articles with their labels.
std::vector<QString> Medie_costi(const Tabelle_costi &t, const Periodi_costi &p, Parametri_sql &par)
{
    const int inizio = p[0].chiave * 100 + 1, fine = p[11].chiave * 100 + 31;
    // 0-based columns: the running sums, the running counts, before the
    // period its sum and count, the latest date.
    constexpr int kConti = 12, kPrima = 24, kNumero = 25, kData = 26;
    Piano_somme_codici piano;
    piano.come_scritto = true; // the lines' codes as written, as the articles'
    piano.decimali.assign(12, 4);
    piano.decimali.resize(24, 0);
    piano.decimali.push_back(4);
    piano.decimali.push_back(0);
    piano.decimali.push_back(0);
    const auto somma = [](int colonna, const QString &campo, int da, int a) {
        Somma_codici x;
        x.colonna = colonna;
        x.campo = campo;
        x.se = {Condizione_codici::Di_date(QStringLiteral("DATACOS"), da, a)};
        return x;
    };
    const QString costo = QStringLiteral("COSTONET");
    for (size_t k = 0; k < t.movimenti.size(); ++k) {
        Ramo_codici r = Ramo_ultime_costi(t.movimenti[k].first, t.movimenti[k].second);
        // Only the lines that count: an article of none has no row.
        const bool prima = k > 0 || t.corrente_prima;
        r.filtro.push_back(
            Condizione_codici::Di_date(QStringLiteral("DATACOS"), prima ? 1 : inizio, k == 0 ? fine : inizio - 1));
        if (k == 0) {
            for (int j = 0; j < 12; ++j) {
                const int a = p[size_t(j)].chiave * 100 + 31;
                r.somme.push_back(somma(j, costo, inizio, a));
                r.somme.push_back(somma(kConti + j, {}, inizio, a));
            }
            r.somme.push_back(Ultima_costi(kData, QStringLiteral("DATACOS"), inizio, fine));
        }
        r.somme.push_back(somma(kPrima, costo, 1, prima ? inizio - 1 : 0));
        r.somme.push_back(somma(kNumero, {}, 1, prima ? inizio - 1 : 0));
        piano.rami.push_back(std::move(r));
    }
    const auto colonna = [](int k) { return QStringLiteral("U.S%1").arg(k + 1); };
    const QString prima = colonna(kPrima), numero = colonna(kNumero);
    // Each month's average (0 before the period's first cost); beside the
    // period's row a negative sum before it counts as 0, beside the row
    // before a negative running sum.
    std::array<QString, 13> media;
    media[0] = QStringLiteral("IIF(%1=0,0,TRUNCATE(IIF((%2>0) AND (%3<0),0,%3)/%1,4))")
                   .arg(numero, colonna(kConti + 11), prima);
    for (int k = 1; k <= 12; ++k)
        media[size_t(k)] =
            QStringLiteral("IIF(%1=0,0,TRUNCATE((IIF((%2>0) AND (%3<0),0,%3)+IIF(%4<0,0,%4))/(%1+%2),4))")
                .arg(colonna(kConti + k - 1), numero, colonna(k - 1), prima);
    // A month of 0 takes the nearest earlier one that is not: with no cost
    // up to it, none of the months before has one either.
    QStringList mesi{media[0] + QStringLiteral(" AS MESE0")};
    for (int k = 1; k <= 12; ++k) {
        QStringList c;
        for (int j = k; j >= 0; --j)
            c << QStringLiteral("NULLIF(%1,0)").arg(media[size_t(j)]);
        mesi << QStringLiteral("IIF(%1=0,COALESCE(NULLIF(%2,0),0),COALESCE(").arg(colonna(kConti + k - 1), media[0]) +
                    c.join(u',') + u',' + media[size_t(k)] + QStringLiteral(")) AS MESE%1").arg(k);
    }
    return {QStringLiteral("SELECT S.GR1 AS GR1,S.GR2 AS GR2,") + mesi.join(u',') +
                QStringLiteral(",%1 AS DU").arg(colonna(kData)),
            QStringLiteral("INTO #ARTMED"),
            QStringLiteral("FROM ") + Sql_somme_codici(par, piano) + QStringLiteral(" U"),
            QStringLiteral("INNER JOIN #ARTSEL S ON (U.CODICE=S.ARTICOLO)")};
}

} // namespace

Periodi_costi Periodi_di(const QDate &inizio)
{
    Periodi_costi p;
    int anno = inizio.isValid() ? inizio.year() : Oggi().year();
    int mese = inizio.isValid() ? inizio.month() : 1;
    for (Periodo_costi &x : p) {
        x.anno = anno;
        x.mese = mese;
        x.chiave = anno * 100 + mese;
        x.etichetta = Nome_mese(mese).left(3).toUpper() + QStringLiteral(". ") + Numero_con_zeri(anno % 100, 2);
        if (++mese > 12) {
            mese = 1;
            ++anno;
        }
    }
    return p;
}

int Fasi_costi(const Selezione_costi &s)
{
    return s.Media() ? 6 : 11;
}

bool Catena_costi_righe(Catena_sql &catena, const Selezione_costi &s, const Tabelle_costi &t, const Periodi_costi &p)
{
    const int fasi = Fasi_costi(s);
    catena.Mostra_istruzione(true);
    Piano_selezione_letta piano;
    if (s.In_lettura() && Selezione_diretta_costi(s, t, piano)) {
        Registra_selezione_letta();
        Parametri_sql par;
        const QString testo = par.Testo(piano.Testo());
        catena.Passo(QStringLiteral(" Selezione Articoli in corso ..."), Errore_costi(1),
                     Righe_costi({QStringLiteral("SELECT S.ARTICOLO,S.GR1,S.GR2"), QStringLiteral("INTO #ARTSEL"),
                                  QStringLiteral("FROM COSTI_SELEZIONE(%1) S").arg(testo)}),
                     par.Valori());
        // Without a grouping GR1 is the statement's '***', rows or none.
        if (piano.campo_gruppo.isEmpty())
            catena.Tipi({{"GR1", 'C', 3, 0}});
    } else {
        const auto [gr1, join] = Gruppo_costi(s.raggruppa, t);
        Parametri_sql par;
        Condizioni_sql w(par);
        Condizioni_articoli(w, s.articoli, QStringLiteral("A"), {}, true);
        w.Fissa(QStringLiteral("A.CODICE IS NOT NULL"));
        QStringList l{QStringLiteral("SELECT DISTINCT RTRIM(A.CODICE) AS ARTICOLO,"), gr1 + QStringLiteral(" AS GR1,"),
                      Articolo_costi(s.articoli.campo) + QStringLiteral(" AS GR2"), QStringLiteral("INTO #ARTSEL"),
                      QStringLiteral("FROM ") + t.articoli + QStringLiteral(" A")};
        if (!join.isEmpty())
            l << join;
        l << w.Where();
        // Read straight, the rows are joined, not walked in code order.
        if (!s.In_lettura())
            l << QStringLiteral("ORDER BY 1");
        catena.Passo(QStringLiteral(" Selezione Articoli in corso ..."), Errore_costi(1), Righe_costi(l), par.Valori());
    }
    if (s.Ultime_in_lettura()) {
        Parametri_sql par;
        catena.Passo(Fase_costi(1, fasi), Errore_costi(2), Ultime_costi(t, p, par), par.Valori())
            .Tipi(Tipi_calcolati(Mesi(QStringLiteral("P%1"), 0) + QStringLiteral(",DU")));
        // The latest date of the selected articles' lines only, still under
        // the first phase's text.
        catena
            .Risultato(Fase_costi(1, fasi), Errore_costi(3),
                       Righe_costi({QStringLiteral("SELECT TRIM(CONVERT(MAX(U.DU),SQL_CHAR)) AS DATA"),
                                    QStringLiteral("FROM #ARTULT U"),
                                    QStringLiteral("INNER JOIN #ARTSEL S ON (U.ARTICOLO=S.ARTICOLO)")}))
            .Esc_dopo();
        return true;
    }
    if (s.Medie_in_lettura()) {
        Parametri_sql par;
        catena.Passo(Fase_costi(1, fasi), Errore_costi(2), Medie_costi(t, p, par), par.Valori())
            .Tipi(Tipi_calcolati(Mesi(QStringLiteral("MESE%1"), 0) + QStringLiteral(",DU")));
        catena.Risultato(Fase_costi(1, fasi), Errore_costi(3),
                         Righe_costi({QStringLiteral("SELECT TRIM(CONVERT(MAX(DU),SQL_CHAR)) AS DATA"),
                                      QStringLiteral("FROM #ARTMED")}));
        catena.Passo(Fase_costi(2, fasi), Errore_costi(4), Righe_costi({QStringLiteral("DROP TABLE #ARTSEL")}))
            .Esc_dopo();
        return true;
    }
    const bool ordini = s.Da_ordini();
    const QString corrente = t.movimenti.empty() ? QString() : t.movimenti.front().first;
    const QString causali = t.movimenti.empty() ? QString() : t.movimenti.front().second;
    {
        QStringList l =
            Righe_costo(ordini, ordini ? t.ordmovf : corrente, causali,
                        QStringLiteral(">=%1 AND %2<=%3")
                            .arg(p[0].chiave)
                            .arg(Chiave_mese(ordini ? QStringLiteral("M.DATA") : QStringLiteral("M.DATACOS")))
                            .arg(p[11].chiave),
                        QStringLiteral("#MOVXXX"));
        const QString tabella = ordini ? t.ordmovf : (causali.isEmpty() ? QString() : corrente);
        catena.Passo(Fase_costi(1, fasi), Errore_costi(2), Righe_costi(l)).Tipi(Tipi_righe_costo(ordini, tabella));
    }
    // The latest date of the period's lines, before the earlier lines.
    catena.Risultato(Fase_costi(1, fasi), Errore_costi(3),
                     Righe_costi({QStringLiteral("SELECT MAX(DATA) AS DATA"), QStringLiteral("FROM #MOVXXX")}));
    bool precedenti = false;
    const QString prima = QStringLiteral("<%1").arg(p[0].chiave);
    if (ordini) {
        const QStringList l = Righe_costo(true, t.ordmovf, {}, prima, QStringLiteral("#MOVPRE"));
        catena.Passo(Fase_costi(2, fasi), Errore_costi(5), Righe_costi(l)).Tipi(Tipi_righe_costo(true, t.ordmovf));
        precedenti = true;
    } else {
        QStringList l;
        for (size_t k = t.corrente_prima ? 0 : 1; k < t.movimenti.size(); ++k) {
            if (!l.isEmpty())
                l << QStringLiteral("UNION ALL");
            l << Righe_costo(false, t.movimenti[k].first, t.movimenti[k].second, prima,
                             l.isEmpty() ? QStringLiteral("#MOVPRE") : QString());
        }
        if (!l.isEmpty()) {
            catena.Passo(Fase_costi(2, fasi), Errore_costi(4), Righe_costi(l)).Tipi(Tipi_righe_costo(false));
            precedenti = true;
        }
    }
    catena.Esc_dopo();
    return precedenti;
}

int Ultimo_periodo(const QDate &ultima, const Periodi_costi &p)
{
    if (ultima.isValid())
        for (int k = 0; k < 12; ++k)
            if (p[size_t(k)].anno == ultima.year() && p[size_t(k)].mese == ultima.month())
                return k + 1;
    return 12;
}

void Catena_costi_mesi(Catena_sql &catena, const Selezione_costi &s, const Periodi_costi &p, int ultimo,
                       bool precedenti)
{
    const int fasi = Fasi_costi(s);
    catena.Mostra_istruzione(true);
    // Read straight, the earlier lines and the months (the average's carried
    // on too) were gathered with the period's lines: their phases' texts
    // still pass in their order.
    if (s.Ultime_in_lettura())
        for (int fase = 2; fase <= fasi - 2; ++fase)
            catena.Stato(Fase_costi(fase, fasi));
    if (s.Medie_in_lettura())
        for (int fase = 3; fase <= fasi - 1; ++fase)
            catena.Stato(Fase_costi(fase, fasi));
    if (s.Ultime_in_lettura()) {
        // Each month's latest cost carried on as below: the month's own, else
        // the nearest earlier; the selected articles with their labels.
        QStringList mesi{QStringLiteral("COALESCE(P0,0) AS MESE0")};
        for (int k = 1; k <= 12; ++k) {
            if (k > ultimo) {
                mesi << QStringLiteral("0 AS MESE%1").arg(k);
                continue;
            }
            QStringList c;
            for (int j = k; j >= 0; --j)
                c << QStringLiteral("P%1").arg(j);
            mesi << QStringLiteral("COALESCE(") + c.join(u',') + QStringLiteral(",0) AS MESE%1").arg(k);
        }
        catena
            .Passo(Fase_costi(fasi - 1, fasi), Errore_costi(17),
                   Righe_costi({QStringLiteral("SELECT S.GR1 AS GR1,S.GR2 AS GR2,") + mesi.join(u','),
                                QStringLiteral("INTO #ARTCOSTI"), QStringLiteral("FROM #ARTULT U"),
                                QStringLiteral("INNER JOIN #ARTSEL S ON (U.ARTICOLO=S.ARTICOLO)")}))
            .Tipi(Tipi_calcolati(Mesi(QStringLiteral("MESE%1"), 0, ultimo)));
        catena.Passo(Fase_costi(fasi - 1, fasi), Errore_costi(17), Righe_costi({QStringLiteral("DROP TABLE #ARTULT")}));
        catena.Passo(Fase_costi(fasi - 1, fasi), Errore_costi(17), Righe_costi({QStringLiteral("DROP TABLE #ARTSEL")}));
    } else if (s.Medie_in_lettura()) {
        // #ARTMED holds the months carried on: those after the last month
        // with any cost are 0 below.
    } else if (!s.Media()) {
        // The last cost of a month: the latest date, then the highest
        // number, then the highest cost.
        const auto ultimi = [&](const QString &righe, const QString &suffisso, bool mese, int fase, int errore) {
            const QString chiavi =
                mese ? QStringLiteral("ARTICOLO,YEAR(DATA) AS ANNO,MONTH(DATA) AS MESE,") : QStringLiteral("ARTICOLO,");
            const QString gruppo = mese ? QStringLiteral("1,2,3") : QStringLiteral("1");
            const QString colonne = mese ? QStringLiteral("A.ARTICOLO,A.ANNO,A.MESE,") : QStringLiteral("A.ARTICOLO,");
            catena
                .Passo(Fase_costi(fase, fasi), Errore_costi(errore),
                       Righe_costi({QStringLiteral("SELECT ") + chiavi + QStringLiteral("MAX(DATA) AS DATA"),
                                    QStringLiteral("INTO #ARTDAT") + suffisso, QStringLiteral("FROM ") + righe,
                                    QStringLiteral("GROUP BY ") + gruppo}))
                .Tipi(Tipi_calcolati(mese ? QStringLiteral("ANNO,MESE") : QString(), QStringLiteral("DATA")));
            catena
                .Passo(
                    Fase_costi(fase + 1, fasi), Errore_costi(errore + 1),
                    Righe_costi({QStringLiteral("SELECT ") + colonne + QStringLiteral("A.DATA,MAX(M.NUMERO) AS NUMERO"),
                                 QStringLiteral("INTO #ARTORD") + suffisso,
                                 QStringLiteral("FROM #ARTDAT") + suffisso + QStringLiteral(" A"),
                                 QStringLiteral("LEFT OUTER JOIN ") + righe +
                                     QStringLiteral(" M ON (A.ARTICOLO=M.ARTICOLO) AND (A.DATA=M.DATA)"),
                                 QStringLiteral("GROUP BY ") + colonne.chopped(1) + QStringLiteral(",A.DATA")}))
                .Tipi(Tipi_calcolati(QStringLiteral("NUMERO")));
            catena
                .Passo(Fase_costi(fase + 2, fasi), Errore_costi(errore + 2),
                       Righe_costi(
                           {QStringLiteral("SELECT ") + colonne +
                                QStringLiteral("A.DATA,A.NUMERO,MAX(M.PREZZO) AS PREZZO"),
                            QStringLiteral("INTO #ARTPREZZI") + suffisso,
                            QStringLiteral("FROM #ARTORD") + suffisso + QStringLiteral(" A"),
                            QStringLiteral("LEFT OUTER JOIN ") + righe +
                                QStringLiteral(" M ON (A.ARTICOLO=M.ARTICOLO) AND (A.DATA=M.DATA) AND "
                                               "(A.NUMERO=M.NUMERO)"),
                            QStringLiteral("GROUP BY ") + colonne.chopped(1) + QStringLiteral(",A.DATA,A.NUMERO")}))
                .Tipi(Tipi_calcolati(QStringLiteral("PREZZO")));
        };
        ultimi(QStringLiteral("#MOVXXX"), QString(), true, 3, 6);
        if (precedenti)
            ultimi(QStringLiteral("#MOVPRE"), QStringLiteral("P"), false, 6, 9);
        QStringList l{QStringLiteral("SELECT ARTICOLO,MAX(0) AS MESE0,")};
        QStringList mesi;
        for (int k = 1; k <= 12; ++k)
            mesi << QStringLiteral("MAX(IIF((ANNO=%1) AND (MESE=%2),PREZZO,0)) AS MESE%3")
                        .arg(p[size_t(k - 1)].anno)
                        .arg(p[size_t(k - 1)].mese)
                        .arg(k);
        l << mesi.join(QLatin1Char(',')) << QStringLiteral("INTO #ARTUNI") << QStringLiteral("FROM #ARTPREZZI")
          << QStringLiteral("GROUP BY 1");
        if (precedenti)
            l << QStringLiteral("UNION ALL") << QStringLiteral("SELECT ARTICOLO,MAX(PREZZO) AS MESE0,")
              << Mesi(QStringLiteral("MAX(0) AS MESE%1")) << QStringLiteral("FROM #ARTPREZZIP")
              << QStringLiteral("GROUP BY 1");
        catena.Passo(Fase_costi(9, fasi), Errore_costi(12), Righe_costi(l))
            .Tipi(Tipi_calcolati(Mesi(QStringLiteral("MESE%1"), 0)));
        catena
            .Passo(Fase_costi(9, fasi), Errore_costi(13),
                   Righe_costi({QStringLiteral("SELECT ARTICOLO,"), Mesi(QStringLiteral("MAX(MESE%1) AS MESE%1"), 0),
                                QStringLiteral("INTO #ARTMESI"), QStringLiteral("FROM #ARTUNI"),
                                QStringLiteral("GROUP BY 1")}))
            .Tipi(Tipi_calcolati(Mesi(QStringLiteral("MESE%1"), 0)));
    } else {
        // The average: running sums and counts of the period's costs, the
        // costs before it added to every month.
        QStringList l{QStringLiteral("SELECT ARTICOLO,MAX(0) AS PREZZO,MAX(0) AS NUMERO,")};
        QStringList somme, conti;
        for (int k = 1; k <= 12; ++k) {
            const QString entro =
                QStringLiteral("(%1<=%2)").arg(Chiave_mese(QStringLiteral("DATA"))).arg(p[size_t(k - 1)].chiave);
            somme << QStringLiteral("SUM(IIF(%1,PREZZO,0)) AS MESE%2").arg(entro).arg(k);
            conti << QStringLiteral("SUM(IIF(%1,1,0)) AS NUM%2").arg(entro).arg(k);
        }
        l << somme.join(QLatin1Char(',')) + QLatin1Char(',') << conti.join(QLatin1Char(','))
          << QStringLiteral("INTO #ARTUNI") << QStringLiteral("FROM #MOVXXX") << QStringLiteral("GROUP BY 1");
        if (precedenti)
            l << QStringLiteral("UNION ALL")
              << QStringLiteral("SELECT ARTICOLO,SUM(IIF(PREZZO IS NULL,0,PREZZO)) AS PREZZO,"
                                "SUM(IIF(PREZZO IS NULL,0,1)) AS NUMERO,")
              << Mesi(QStringLiteral("MAX(0) AS MESE%1")) + QLatin1Char(',') << Mesi(QStringLiteral("MAX(0) AS NUM%1"))
              << QStringLiteral("FROM #MOVPRE") << QStringLiteral("GROUP BY 1");
        const QString medie = QStringLiteral("PREZZO,NUMERO,") + Mesi(QStringLiteral("MESE%1")) + QLatin1Char(',') +
                              Mesi(QStringLiteral("NUM%1"));
        catena.Passo(Fase_costi(3, fasi), Errore_costi(14), Righe_costi(l)).Tipi(Tipi_calcolati(medie));
        catena
            .Passo(Fase_costi(4, fasi), Errore_costi(15),
                   Righe_costi({QStringLiteral("SELECT ARTICOLO,MAX(PREZZO) AS PREZZO,MAX(NUMERO) AS NUMERO,"),
                                Mesi(QStringLiteral("MAX(MESE%1) AS MESE%1")) + QLatin1Char(','),
                                Mesi(QStringLiteral("MAX(NUM%1) AS NUM%1")), QStringLiteral("INTO #ARTPREZZI"),
                                QStringLiteral("FROM #ARTUNI"), QStringLiteral("GROUP BY 1")}))
            .Tipi(Tipi_calcolati(medie));
        catena
            .Passo(
                Fase_costi(4, fasi), Errore_costi(16),
                Righe_costi({QStringLiteral("SELECT ARTICOLO,"),
                             QStringLiteral("IIF(NUMERO IS NULL OR NUMERO=0,0,TRUNCATE(PREZZO/NUMERO,4)) AS MESE0,"),
                             Mesi(QStringLiteral("IIF(NUM%1 IS NULL OR NUM%1=0,0,TRUNCATE((MESE%1+IIF(PREZZO IS NULL,0,"
                                                 "PREZZO))/(NUM%1+IIF(NUMERO IS NULL,0,NUMERO)),4)) AS MESE%1")),
                             QStringLiteral("INTO #ARTMESI"), QStringLiteral("FROM #ARTPREZZI")}))
            .Tipi(Tipi_calcolati(Mesi(QStringLiteral("MESE%1"), 0)));
    }
    // A month without cost takes the nearest earlier one that has one; the
    // months after the last with any cost are 0.
    if (!s.In_lettura()) {
        QStringList l{QStringLiteral("SELECT ARTICOLO,MESE0,")};
        QStringList mesi;
        for (int k = 1; k <= 12; ++k) {
            if (k > ultimo) {
                mesi << QStringLiteral("0 AS MESE%1").arg(k);
                continue;
            }
            QString c = QStringLiteral("CASE ");
            for (int j = k - 1; j >= 0; --j)
                c += QStringLiteral("WHEN (MESE%1=0) AND (MESE%2<>0) THEN MESE%2 ").arg(k).arg(j);
            mesi << c + QStringLiteral("ELSE MESE%1 END AS MESE%1").arg(k);
        }
        l << mesi.join(QLatin1Char(',')) << QStringLiteral("INTO #ARTCOSTI") << QStringLiteral("FROM #ARTMESI");
        catena.Passo(Fase_costi(fasi - 1, fasi), Errore_costi(17), Righe_costi(l))
            .Tipi(Tipi_calcolati(Mesi(QStringLiteral("MESE%1"), 1, ultimo)));
    }
    // The percentages: each month against the one before; the period's from
    // the earliest positive cost against the latest that differs from it.
    // Only the earliest positive month is tried: when no later cost differs
    // from it, none differs from a later positive month either (they all
    // equal it).
    // Read straight, the labels are already on the rows.
    const QString etichette = s.In_lettura() ? QStringLiteral("C") : QStringLiteral("S");
    // The averages read straight come carried on over every month: those
    // after the last are 0 here, typed as a table's column of 0 types them.
    const auto mese = [&](int k) {
        return s.Medie_in_lettura() && k > ultimo ? QStringLiteral("0.0") : QStringLiteral("C.MESE%1").arg(k);
    };
    std::vector<SqlColumnHint> zeri;
    if (s.Medie_in_lettura())
        for (int k = ultimo + 1; k <= 12; ++k)
            zeri.push_back({QStringLiteral("MESE%1").arg(k).toStdString(), 'N', 11, 0});
    QStringList l{QStringLiteral("SELECT %1.GR1 AS GR1,%1.GR2 AS GR2,C.MESE0 AS MESE0,").arg(etichette),
                  QStringLiteral("CASE")};
    for (int n = 0; n <= 11; ++n) {
        l << QStringLiteral("WHEN (%1>0) THEN CASE").arg(mese(n));
        for (int m = 12; m >= n + 1; --m)
            l << QStringLiteral("WHEN (%1>0) AND (%1<>%2) THEN TRUNCATE(((%1-%2)/%2)*100,2)").arg(mese(m), mese(n));
        l << QStringLiteral("ELSE 0 END");
    }
    l << QStringLiteral("ELSE 0 END AS PER_0,");
    QStringList mesi;
    for (int k = 1; k <= 12; ++k)
        mesi << QStringLiteral(
                    "%1 AS MESE%3,IIF((%1>0) AND (%2>0) AND (%1<>%2),TRUNCATE(((%1-%2)/%2)*100,2),0) AS PER_%3")
                    .arg(mese(k), mese(k - 1))
                    .arg(k);
    l << mesi.join(QLatin1Char(','));
    if (s.solo_variazioni)
        l << QStringLiteral("INTO #ARTVAR");
    l << (s.Medie_in_lettura() ? QStringLiteral("FROM #ARTMED C") : QStringLiteral("FROM #ARTCOSTI C"));
    if (!s.In_lettura())
        l << QStringLiteral("LEFT OUTER JOIN #ARTSEL S ON (C.ARTICOLO=S.ARTICOLO)");
    l << QStringLiteral("ORDER BY 1,2");
    if (!s.solo_variazioni) {
        // The result itself: Esc is asked after it too.
        catena.Risultato(Fase_costi(fasi, fasi), Errore_costi(18), Righe_costi(l)).Esc_dopo();
        if (!zeri.empty())
            catena.Tipi(zeri);
        return;
    }
    std::vector<SqlColumnHint> tipi = Tipi_calcolati(Mesi(QStringLiteral("PER_%1"), 0));
    tipi.insert(tipi.end(), zeri.begin(), zeri.end());
    catena.Passo(Fase_costi(fasi, fasi), Errore_costi(18), Righe_costi(l)).Tipi(tipi);
    catena.Risultato(
        QStringLiteral(" Riepilogo Finale in corso ..."), Errore_costi(19),
        Righe_costi({QStringLiteral("SELECT * FROM #ARTVAR"),
                     QStringLiteral("WHERE ") + Mesi(QStringLiteral("(PER_%1<>0)"), 1, 12, QStringLiteral(" OR ")),
                     QStringLiteral("ORDER BY GR1,GR2")}));
}

} // namespace vorn
