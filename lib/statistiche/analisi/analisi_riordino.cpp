#include "lib/statistiche/analisi/analisi_riordino.h"

#include "lib/controlli/conversioni.h"
#include "lib/sql/catena_sql.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"

#include <QStringList>

namespace vorn {

namespace {

const QString kFallita; // the chain's own text per step

std::vector<QString> righe(const QStringList &l)
{
    return {l.begin(), l.end()};
}

// "<expr>" of a percentage, bound; 0 is none.
QString percentuale(Parametri_sql &p, double x)
{
    return p.Reale(Arrotonda(2, x));
}

// The size classes of an order line's quantity: over da, up to a (0: no top).
struct Classe_ordine
{
    int da, a;
    const char *nome;
};
constexpr Classe_ordine kClassi[] = {{0, 6, "ORD6"},    {6, 12, "ORD12"},    {12, 24, "ORD24"},
                                     {24, 50, "ORD50"}, {50, 100, "ORD100"}, {100, 0, "ORD200"}};

QString Condizione_classe(const Classe_ordine &c)
{
    QString t = QStringLiteral("(D.QTAORD>") + QString::number(c.da) + QLatin1Char(')');
    if (c.a > 0)
        t += QStringLiteral(" AND (D.QTAORD<=") + QString::number(c.a) + QLatin1Char(')');
    return t;
}

double Arrotonda_soglia(double x)
{
    return Arrotonda(2, x);
}

// Step 1 of both chains: the selected articles with their figures and the
// usual supplier's name.
void passoArticoli(Catena_sql &catena, const Selezione_riordino &s, const Tabelle_riordino &t, const QString &colonne,
                   const QString &into)
{
    Parametri_sql p;
    Condizioni_sql w(p);
    w.Fissa(QStringLiteral("A.CODICE IS NOT NULL"));
    Condizioni_articoli(w, s.articoli, QStringLiteral("A"), {}, true);
    const QStringList l{QStringLiteral("SELECT DISTINCT UPPER(A.CODICE) AS CODICE,A.[DESC] AS [DESC],"),
                        colonne,
                        QStringLiteral("UPPER(F.RAG_SOC) AS DESCFOR"),
                        QStringLiteral("INTO ") + into,
                        QStringLiteral("FROM ") + t.articoli + QStringLiteral(" A"),
                        QStringLiteral("LEFT OUTER JOIN ") + t.fornitori +
                            QStringLiteral(" F ON (A.MMCC_FORAB=F.MMCC) AND (A.SSSS_FORAB=F.SSSS)"),
                        w.Where(),
                        QStringLiteral("ORDER BY 1")};
    catena.Passo(QStringLiteral(" Selezione Articoli in corso ..."), kFallita, righe(l), p.Valori());
}

QString ordineRisultato(const Selezione_riordino &s, const QString &alias)
{
    return s.articoli.ordine == 2
               ? QStringLiteral("ORDER BY ") + alias + QStringLiteral("DESCFOR,UPPER(") + alias +
                     QStringLiteral("[DESC])")
               : QStringLiteral("ORDER BY ") + alias + QStringLiteral("DESCFOR,") + alias + QStringLiteral("CODICE");
}

} // namespace

QDate Anni_indietro(const QDate &d, int anni)
{
    if (!d.isValid())
        return d;
    const int y = d.year() - anni;
    int g = d.day();
    if (d.month() == 2 && g == 29 && !QDate::isLeapYear(y))
        g = 28;
    return QDate(y, d.month(), g);
}

Finestre_riordino Finestre_riordino_di(const Selezione_riordino &s)
{
    Finestre_riordino f;
    f.da[0] = s.inizio;
    f.a[0] = s.fine;
    const int y = s.fine.year();
    for (int k = 1; k <= 2; ++k) {
        if (s.stesso_periodo) {
            f.da[size_t(k)] = Anni_indietro(s.inizio, k);
            f.a[size_t(k)] = Anni_indietro(s.fine, k);
        } else if (s.inizio_pre.isValid() && s.fine_pre.isValid()) {
            f.da[size_t(k)] = Anni_indietro(s.inizio_pre, k - 1);
            f.a[size_t(k)] = Anni_indietro(s.fine_pre, k - 1);
        } else {
            f.da[size_t(k)] = QDate(y - k, 1, 1);
            f.a[size_t(k)] = QDate(y - k, 12, 31);
        }
    }
    return f;
}

void Catena_riordino(Catena_sql &catena, const Selezione_riordino &s, const Tabelle_riordino &t)
{
    const bool impegno = s.data_impegnato.isValid();

    passoArticoli(catena, s, t,
                  impegno ? QStringLiteral("A.PREZZO_1,A.GIACENZA,A.ORDINATO,A.LOTTO_ECON,")
                          : QStringLiteral("A.PREZZO_1,A.GIACENZA,A.ORDINATO,A.LOTTO_ECON,A.IMPEGNATO,"),
                  impegno ? QStringLiteral("#ARTPRI") : QStringLiteral("#ARTSEL"));

    // Step 2: committed quantity from the open lines since a date.
    if (impegno) {
        Parametri_sql p;
        const QString data = p.Data(s.data_impegnato);
        catena.Passo(QStringLiteral(" Selezione Articoli in corso ..."), kFallita,
                     righe({QStringLiteral("SELECT UPPER(ARTICOLO) AS ARTICOLO,SUM(QTAORD-QTACONS) AS RESIDUO"),
                            QStringLiteral("INTO #ORDPRI FROM ") + t.ordini[0],
                            QStringLiteral("WHERE (DATA>=") + data +
                                QStringLiteral(") AND (TIPO='A') AND (QTAORD>QTACONS) AND (QTAORD>0)"),
                            QStringLiteral("GROUP BY 1 ORDER BY 1")}),
                     p.Valori());
        catena.Passo(QStringLiteral(" Selezione Articoli in corso ..."), kFallita,
                     righe({QStringLiteral("SELECT A.*,O.RESIDUO AS IMPEGNATO INTO #ARTSEL FROM #ARTPRI A"),
                            QStringLiteral("LEFT OUTER JOIN #ORDPRI O ON (A.CODICE=O.ARTICOLO) ORDER BY 1")}));
    }

    // Step 3: the order lines of the three years, each in its window.
    {
        const Finestre_riordino f = Finestre_riordino_di(s);
        const int y = s.fine.year();
        Parametri_sql p;
        QStringList l;
        bool primo = true;
        for (size_t k = 0; k < 3; ++k) {
            if (t.ordini[k].isEmpty())
                continue;
            // The values in the order of their "?" (one per statement).
            const auto dentro = [&] {
                const QString da = p.Data(f.da[k]);
                const QString a = p.Data(f.a[k]);
                const QString anno = p.Intero(y - int(k));
                return QStringLiteral("(D.DATA BETWEEN ") + da + QStringLiteral(" AND ") + a +
                       QStringLiteral(") AND (YEAR(D.DATA)=") + anno + QLatin1Char(')');
            };
            if (!primo)
                l << QStringLiteral("UNION ALL");
            l << QStringLiteral("SELECT UPPER(D.ARTICOLO) AS CODICE");
            for (const Classe_ordine &c : kClassi)
                l << QStringLiteral(",SUM(IIF(") + Condizione_classe(c) + QStringLiteral(" AND ") + dentro() +
                         QStringLiteral(",1,0)) AS ") + QLatin1String(c.nome);
            for (size_t q = 0; q < 3; ++q)
                l << (q == k ? QStringLiteral(",SUM(IIF(") + dentro() + QStringLiteral(",D.QTAORD,0))")
                             : QStringLiteral(",SUM(0)")) +
                         QStringLiteral(" AS QTA") + QString::number(q + 1);
            if (primo)
                l << QStringLiteral("INTO #ORDXXX");
            l << QStringLiteral("FROM ") + t.ordini[k] + QStringLiteral(" D")
              << QStringLiteral("WHERE (D.TIPO='A') AND (D.QTAORD<>0) GROUP BY 1");
            primo = false;
        }
        if (primo) // no year: an empty table of the same columns
            l << QStringLiteral("SELECT CODICE,0 AS ORD6,0 AS ORD12,0 AS ORD24,0 AS ORD50,0 AS ORD100,0 AS ORD200,")
              << QStringLiteral("0 AS QTA1,0 AS QTA2,0 AS QTA3 INTO #ORDXXX FROM #ARTSEL WHERE 1=0");
        l << QStringLiteral("ORDER BY 1");
        catena.Passo(QStringLiteral(" Selezione Fase 1/4 in corso ..."), kFallita, righe(l), p.Valori());
    }

    // Step 4: returns and invoiced quantities of Y-1.
    const bool resi = !t.resi.isEmpty() && !t.fatture.isEmpty();
    if (resi) {
        Parametri_sql p;
        const int y1 = s.fine.year() - 1;
        const auto causa = [&](const QString &c, const char *nome) {
            if (c.trimmed().isEmpty())
                return QStringLiteral("SUM(0) AS ") + QLatin1String(nome) + QLatin1Char(',');
            const QString anno = p.Intero(y1);
            const QString codice = p.Testo(c.trimmed().toUpper());
            return QStringLiteral("SUM(IIF((YEAR(DATA)=") + anno + QStringLiteral(") AND (UPPER(TIPOCAU)=") + codice +
                   QStringLiteral("),QTA,0)) AS ") + QLatin1String(nome) + QLatin1Char(',');
        };
        QStringList l{QStringLiteral("SELECT UPPER(ARTICOLO) AS CODICE,")};
        l << QStringLiteral("SUM(IIF(YEAR(DATA)=") + p.Intero(y1) + QStringLiteral(",QTA,0)) AS QTARES,");
        l << causa(s.causa1, "QTARESDIF1") << causa(s.causa2, "QTARESDIF2");
        l << QStringLiteral("SUM(0) AS QTAFAT INTO #RESXXX FROM ") + t.resi
          << QStringLiteral("WHERE (QTA>0) AND (ARTICOLO IS NOT NULL) GROUP BY 1") << QStringLiteral("UNION ALL")
          << QStringLiteral(
                 "SELECT UPPER(ARTICOLO) AS CODICE,SUM(0) AS QTARES,SUM(0) AS QTARESDIF1,SUM(0) AS QTARESDIF2,")
          << QStringLiteral("SUM(IIF(YEAR(DATA)=") + p.Intero(y1) + QStringLiteral(",QTA,0)) AS QTAFAT FROM ") +
                 t.fatture
          << QStringLiteral("WHERE (QTA>0) AND (ARTICOLO IS NOT NULL) GROUP BY 1") << QStringLiteral("ORDER BY 1");
        catena.Passo(QStringLiteral(" Selezione Fase 2/4 in corso ..."), kFallita, righe(l), p.Valori());
    }

    // Step 5: order totals.
    catena.Passo(
        QStringLiteral(" Selezione Fase 3/4 in corso ..."), kFallita,
        righe({QStringLiteral("SELECT O.CODICE,SUM(O.QTA1) AS TOTORD,SUM(O.QTA2) AS TOTORD1,SUM(O.QTA3) AS TOTORD2,"),
               QStringLiteral("SUM(O.ORD6) AS ORD6,SUM(O.ORD12) AS ORD12,SUM(O.ORD24) AS ORD24,"),
               QStringLiteral("SUM(O.ORD50) AS ORD50,SUM(O.ORD100) AS ORD100,SUM(O.ORD200) AS ORD200"),
               QStringLiteral("INTO #ORDDOC FROM #ORDXXX O GROUP BY 1 ORDER BY 1")}));

    // Step 6: return totals.
    if (resi)
        catena.Passo(QStringLiteral(" Selezione Fase 4/4 in corso ..."), kFallita,
                     righe({QStringLiteral("SELECT R.CODICE,SUM(R.QTARES) AS QTARES,SUM(R.QTARESDIF1) AS QTARESDIF1,"),
                            QStringLiteral("SUM(R.QTARESDIF2) AS QTARESDIF2,SUM(R.QTAFAT) AS QTAFAT"),
                            QStringLiteral("INTO #RESDOC FROM #RESXXX R GROUP BY 1 ORDER BY 1")}));

    // Step 7: the result.
    Parametri_sql p;
    QStringList l{QStringLiteral("SELECT A.*,"),
                  QStringLiteral("D.TOTORD,D.TOTORD1,D.TOTORD2,D.ORD6,D.ORD12,D.ORD24,D.ORD50,D.ORD100,D.ORD200,")};
    if (s.per_urgenze != 0)
        l << QStringLiteral("(A.IMPEGNATO-A.GIACENZA-A.LOTTO_ECON)+(A.IMPEGNATO*") + percentuale(p, s.per_urgenze) +
                 QStringLiteral("/100) AS URGENZE,");
    else
        l << QStringLiteral("(A.IMPEGNATO-A.GIACENZA-A.LOTTO_ECON) AS URGENZE,");
    static const char *totali[] = {"D.TOTORD", "D.TOTORD1", "D.TOTORD2"};
    static const char *nomi[] = {"PERRIO", "PERRIO1", "PERRIO2"};
    for (size_t k = 0; k < 3; ++k) {
        const QString tt = QLatin1String(totali[k]);
        const double r = s.per_riordino[k];
        QString e = r != 0 ? QStringLiteral("(") + tt + QLatin1Char('+') + tt + QLatin1Char('*') + percentuale(p, r) +
                                 QStringLiteral("/100)")
                           : tt;
        e += QStringLiteral("-A.GIACENZA-A.ORDINATO");
        if (s.per_ordini != 0)
            e = QLatin1Char('(') + e + QStringLiteral(")+(A.IMPEGNATO*") + percentuale(p, s.per_ordini) +
                QStringLiteral("/100)");
        l << QStringLiteral("IIF(") + tt + QStringLiteral("<>0,") + e + QStringLiteral(",0) AS ") +
                 QLatin1String(nomi[k]) + QLatin1Char(',');
    }
    if (resi) {
        for (const char *q : {"QTARES", "QTARESDIF1", "QTARESDIF2"}) {
            const QString r = QStringLiteral("R.") + QLatin1String(q);
            const QString nome = QString::fromLatin1(q).replace(QStringLiteral("QTARES"), QStringLiteral("SCARTO"));
            l << QStringLiteral("IIF((") + r + QStringLiteral("<=0) OR (R.QTAFAT<=0),0,IIF(") + r +
                     QStringLiteral("<=R.QTAFAT,") + r + QStringLiteral("/R.QTAFAT*100,-(R.QTAFAT/") + r +
                     QStringLiteral("*100))) AS ") + nome +
                     (nome == QStringLiteral("SCARTODIF2") ? QString() : QStringLiteral(","));
        }
    } else {
        l << QStringLiteral("0 AS SCARTO,0 AS SCARTODIF1,0 AS SCARTODIF2");
    }
    l << QStringLiteral("FROM #ARTSEL A LEFT OUTER JOIN #ORDDOC D ON (A.CODICE=D.CODICE)");
    if (resi)
        l << QStringLiteral("LEFT OUTER JOIN #RESDOC R ON (A.CODICE=R.CODICE)");
    l << ordineRisultato(s, QStringLiteral("A."));
    catena.Risultato(QStringLiteral(" Riepilogo finale in corso ..."), kFallita, righe(l), p.Valori());
}

bool Catena_urgenze(Catena_sql &catena, const Selezione_riordino &s, double soglia, const Tabelle_riordino &t)
{
    if (t.ordini[0].isEmpty() && t.ordini[1].isEmpty())
        return false;
    passoArticoli(catena, s, t, QStringLiteral("A.PREZZO_1,A.GIACENZA,A.IMPEGNATO,A.ORDINATO,A.LOTTO_ECON,"),
                  QStringLiteral("#ARTSEL"));

    // Step 2: the order lines of N and N-1 summed per article (the size
    // classes over each select's whole year, the quantities in the windows).
    {
        const int n = s.fine.year();
        const QDate da2 = s.stesso_periodo ? Anni_indietro(s.inizio, 1) : QDate(n - 1, 1, 1);
        const QDate a2 = s.stesso_periodo ? Anni_indietro(s.fine, 1) : QDate(n - 1, 12, 31);
        Parametri_sql p;
        QStringList l;
        bool primo = true;
        for (int k = 0; k < 2; ++k) {
            if (t.ordini[size_t(k)].isEmpty())
                continue;
            if (!primo)
                l << QStringLiteral("UNION ALL");
            l << QStringLiteral("SELECT UPPER(D.ARTICOLO) AS CODICE");
            for (const Classe_ordine &c : kClassi) {
                const QString anno = p.Intero(n - k);
                l << QStringLiteral(",SUM(IIF((YEAR(D.DATA)=") + anno + QStringLiteral(") AND ") +
                         Condizione_classe(c) + QStringLiteral(",1,0)) AS ") + QLatin1String(c.nome);
            }
            const auto qta = [&](const QDate &da, const QDate &a, const char *nome, bool suo) {
                if (!suo)
                    return QStringLiteral(",SUM(0) AS ") + QLatin1String(nome);
                const QString p_da = p.Data(da);
                const QString p_a = p.Data(a);
                const QString anno = p.Intero(n - k);
                return QStringLiteral(",SUM(IIF((D.DATA BETWEEN ") + p_da + QStringLiteral(" AND ") + p_a +
                       QStringLiteral(") AND (YEAR(D.DATA)=") + anno + QStringLiteral("),D.QTAORD,0)) AS ") +
                       QLatin1String(nome);
            };
            // A line of N is in no window of N-1, and the other way round.
            l << qta(s.inizio, s.fine, "QTA1", k == 0) << qta(da2, a2, "QTA2", k == 1);
            if (primo)
                l << QStringLiteral("INTO #ORDXXX");
            l << QStringLiteral("FROM ") + t.ordini[size_t(k)] + QStringLiteral(" D")
              << QStringLiteral("WHERE (D.TIPO='A') AND (D.QTAORD<>0) GROUP BY 1");
            primo = false;
        }
        l << QStringLiteral("ORDER BY 1");
        catena.Passo(QStringLiteral(" Selezione Fase 1/2 in corso ..."), kFallita, righe(l), p.Valori());
    }

    // Step 3: totals.
    catena.Passo(QStringLiteral(" Selezione Fase 2/2 in corso ..."), kFallita,
                 righe({QStringLiteral("SELECT O.CODICE,SUM(O.QTA1) AS TOTORD1,SUM(O.QTA2) AS TOTORD2,"),
                        QStringLiteral("SUM(O.ORD6) AS ORD6,SUM(O.ORD12) AS ORD12,SUM(O.ORD24) AS ORD24,"),
                        QStringLiteral("SUM(O.ORD50) AS ORD50,SUM(O.ORD100) AS ORD100,SUM(O.ORD200) AS ORD200"),
                        QStringLiteral("INTO #ORDDOC FROM #ORDXXX O GROUP BY 1 ORDER BY 1")}));

    // Step 4: the result, through #ORDTOT when a threshold keeps part of it.
    Parametri_sql p;
    const QString fabbisogno = QStringLiteral("((A.IMPEGNATO+D.TOTORD1)-(A.GIACENZA+A.LOTTO_ECON))");
    QStringList l{QStringLiteral("SELECT A.*,"),
                  QStringLiteral("D.TOTORD1,D.TOTORD2,D.ORD6,D.ORD12,D.ORD24,D.ORD50,D.ORD100,D.ORD200,"),
                  QStringLiteral("(A.IMPEGNATO-A.GIACENZA-A.LOTTO_ECON) AS URGENZE,"),
                  QStringLiteral("IIF(D.TOTORD1<>0,") + fabbisogno + QStringLiteral(",0) AS URGENZA1,"),
                  QStringLiteral("IIF(D.TOTORD2<>0,(A.IMPEGNATO+D.TOTORD2)-(A.GIACENZA+A.LOTTO_ECON),0) AS URGENZA2,"),
                  QStringLiteral("IIF((D.TOTORD1<>0) AND (") + fabbisogno + QStringLiteral(">0),") + fabbisogno +
                      QStringLiteral("-A.ORDINATO,0) AS DIFFERENZA,"),
                  p.Reale(Arrotonda_soglia(soglia)) + QStringLiteral(" AS SELURG")};
    if (soglia != 0)
        l << QStringLiteral("INTO #ORDTOT");
    l << QStringLiteral("FROM #ARTSEL A LEFT OUTER JOIN #ORDDOC D ON (A.CODICE=D.CODICE)")
      << ordineRisultato(s, QStringLiteral("A."));
    if (soglia == 0) {
        catena.Risultato(QStringLiteral(" Riepilogo finale in corso ..."), kFallita, righe(l), p.Valori());
        return true;
    }
    catena.Passo(QStringLiteral(" Riepilogo finale in corso ..."), kFallita, righe(l), p.Valori());
    // Step 5: the threshold.
    catena.Risultato(
        QStringLiteral(" Riepilogo finale in corso ..."), kFallita,
        righe({QStringLiteral("SELECT * FROM #ORDTOT WHERE (URGENZA1>=SELURG)"), ordineRisultato(s, QString())}));
    return true;
}

} // namespace vorn
