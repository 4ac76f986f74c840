/*
 * Pairs the collections recorded in SCADENZE with the invoices they belong to and computes the
 * share of the net amount matured by each. The collections are read first, summed by document and
 * month, into a map held in memory. The invoices are then read year by year, going back from the
 * working year, and each one found in the map gives a row for each of its sums that is not zero.
 * Both queries share one parameter list, and both sides must build the document key alike or
 * nothing pairs.
 */
#include "lib/incassi/incassi_scadenze.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/interfaccia/avanzamento.h"
#include "platform/sql/sql_connection.h"

#include <QDir>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace vorn {

namespace {

const QString kEsclusivo =
    QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire");

QString isoScadenze(const QDate &d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Truncated toward zero in cents; a whole number of cents but for the binary
// representation stays that number.
double troncaCentesimi(double v)
{
    // In binary 0.29 x 100 is 28.999999999999996: truncated it would give 0.28, while the test
    // against the nearest integer keeps 0.29.
    const double c = v * 100;
    const double intero = std::round(c);
    return (std::fabs(c - intero) < 1e-6 ? intero : std::trunc(c)) / 100;
}

// One sum of a document's collections. PARTITA is part of the grouping, so a document collected in
// one month under two PARTITA has two of these and gives two rows.
struct Incasso_mese
{
    int anno, mese, partita;
    double saldo;
};

// An empty list admits everything. NULLO stands for a blank value and so cannot match a code
// spelled that way. The codes must already be trimmed and in upper case, as Codici_scelti returns
// them; only valore is normalised here.
bool codiceAmmesso(const QStringList &codici, const QString &valore)
{
    if (codici.isEmpty())
        return true;
    const QString v = valore.trimmed().toUpper();
    for (const QString &c : codici)
        if (c == u"NULLO" ? v.isEmpty() : c == v)
            return true;
    return false;
}

} // namespace

// March 2024 gives "(03) Marzo 2024". The month number leads, with two digits, because the rows
// are sorted on this text: within a year it follows the calendar.
QString Mese_incasso(int anno, int mese)
{
    static const char *const kMesi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                                        "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};
    if (mese < 1 || mese > 12)
        return QStringLiteral("********");
    return QStringLiteral("(%1) %2 %3")
        .arg(mese, 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(kMesi[mese - 1]))
        .arg(anno);
}

// The part of tnet that corresponds to the collected saldo, in proportion to tgen: 610 collected
// on 1220 with a net of 1000 gives 0.819677 x 610 = 500.003, truncated to 500.00. A negative saldo
// gives a negative result.
double Maturato_incasso(double tgen, double tnet, double saldo)
{
    if (tgen <= 0 || tnet <= 0 || saldo == 0)
        return 0;
    // Full collection must return the net to the cent. The addition to the ratio would otherwise
    // show on larger amounts: 12200 with a net of 10000 would come out as 10000.06.
    if (tgen == saldo)
        return tnet;
    return troncaCentesimi((tnet / tgen + 0.000005) * saldo);
}

// "a| b ||nullo" gives A, B and NULLO. A text of blanks and separators gives an empty list, which
// codiceAmmesso takes as no filter.
QStringList Codici_scelti(const QString &testo)
{
    QStringList out;
    for (const QString &p : testo.split(u'|', Qt::SkipEmptyParts))
        if (!p.trimmed().isEmpty())
            out << p.trimmed().toUpper();
    return out;
}

// righe is filled as the years are read, so leaving early or failing in a later year returns with
// a partial, unsorted list; the rows are complete only when the function reaches its end.
Esito_incassi_scadenze Seleziona_incassi_scadenze(const Criteri_incassi_scadenze &c, int anno_lavoro,
                                                  std::vector<Riga_incasso_scadenze> &righe, Avanzamento *avanzamento)
{
    righe.clear();
    Operazione_lunga op(avanzamento, QStringLiteral(" Export Dati "));
    op.mostra(QStringLiteral(" Selezione Incassi in corso ..."), 0);
    QString periodo;
    // senza_data matters only without a first date: a null DATA_PAG never passes a >= comparison.
    // With neither bound, the condition is left out when senza_data is set, and undated
    // collections are taken too.
    if (c.dal.isValid() && c.al.isValid())
        periodo = QStringLiteral(" AND DATA_PAG>=?1 AND DATA_PAG<=?2");
    else if (c.dal.isValid())
        periodo = QStringLiteral(" AND DATA_PAG>=?1");
    else if (c.al.isValid())
        periodo = c.senza_data ? QStringLiteral(" AND (DATA_PAG<=?2 OR DATA_PAG IS NULL)")
                               : QStringLiteral(" AND DATA_PAG<=?2 AND DATA_PAG IS NOT NULL");
    else if (!c.senza_data)
        periodo = QStringLiteral(" AND DATA_PAG IS NOT NULL");
    if (c.mmcc > 0 && c.ssss > 0)
        periodo += QStringLiteral(" AND MMCC=?3 AND SSSS=?4");
    // Shared by the query on SCADENZE and by those on the invoices, so the positions must suit
    // both. The agent, ?5, is used only on the invoices.
    const std::vector<SqlValue> parametri{SqlValue::text(isoScadenze(c.dal).toStdString()),
                                          SqlValue::text(isoScadenze(c.al).toStdString()), SqlValue::integer(c.mmcc),
                                          SqlValue::integer(c.ssss), SqlValue::integer(c.agente)};
    // Collections per document: the key is number, date and account.
    using Documento = std::tuple<int, qint64, int, int>;
    // The date is kept as a Julian day, 0 when empty. The account is in the key, so equal number
    // and date under another customer do not pair.
    std::map<Documento, std::vector<Incasso_mese>> incassi;
    {
        SqlRowSet q;
        QString errore;
        // Rows with D_A 1 add and the others subtract: 500 with D_A 1 and 120 without leave a
        // SALDO of 380 for that month.
        const QString istruzione =
            QStringLiteral("SELECT YEAR(DATA_PAG) AS ANNO, MONTH(DATA_PAG) AS MESE, PARTITA, MMCC, SSSS, NUM_DOC, "
                           "DATA_DOC, SUM(CASE WHEN D_A=1 THEN IMPORTO ELSE -IMPORTO END) AS SALDO FROM SCADENZE "
                           "WHERE (STATUS IN ('A','B','H') OR (STATUS='S' AND PAGATO='P' AND TIPO_SCAD IN (3,4) AND "
                           "INSOLUTA='P'))") +
            periodo +
            QStringLiteral(" GROUP BY YEAR(DATA_PAG), MONTH(DATA_PAG), PARTITA, MMCC, SSSS, NUM_DOC, DATA_DOC");
        if (!Interroga_archivi(istruzione, parametri, q, errore))
            return {Esito_incassi_scadenze::Errore, kEsclusivo};
        for (bool ok = q.first(); ok; ok = q.next()) {
            // Rounding clears the residue of the floating-point sum: 0.1 + 0.2 - 0.3 is not
            // exactly 0. The later tests for a zero saldo and for saldo equal to tgen rely on it.
            const double saldo = std::round(q.getDouble("SALDO") * 100) / 100;
            const QDate data = q.getDate("DATA_DOC");
            incassi[{int(q.getInteger("NUM_DOC")), data.isValid() ? data.toJulianDay() : 0, int(q.getInteger("MMCC")),
                     int(q.getInteger("SSSS"))}]
                .push_back({int(q.getInteger("ANNO")), int(q.getInteger("MESE")), int(q.getInteger("PARTITA")), saldo});
        }
    }
    const QStringList stati = Codici_scelti(c.stati), categorie = Codici_scelti(c.categorie);
    const Aree_ditta ditta = Leggi_aree_ditta();
    bool aggiunto = false;
    // A year whose invoices lie in a folder above its own reads that
    // folder's table; a table already read is not read again (a second
    // pass would list its documents twice).
    QSet<QString> lette;
    // Has no fixed number of years: the first year without an area ends it, so years before such a
    // gap are not read.
    for (int anno = anno_lavoro;; --anno) {
        const QString area = ditta.Cartella_avvisata(anno);
        if (area.isEmpty())
            break;
        if (op.abbandonato())
            return {Esito_incassi_scadenze::Abbandonato, {}};
        const QString cartella = QDir::cleanPath(area);
        const QString clienti = Cartella_tabella_anno(QStringLiteral("CLIENTI.DBF"), cartella);
        const QString fatture = Cartella_tabella_anno(QStringLiteral("FATTURE.DBF"), cartella);
        // A year lacking either table is passed over and the loop goes on with the year before.
        if (fatture.isEmpty() || clienti.isEmpty() || lette.contains(fatture))
            continue;
        lette.insert(fatture);
        // Records that a year's tables were found, not that rows were added: an empty list can
        // still end as a normal result.
        aggiunto = true;
        op.mostra(
            QStringLiteral(" Selezione Documenti Anno ") + QString::number(anno) + QStringLiteral(" in corso ..."), 0);
        // A row without a number is no document: collections without one
        // (NUM_DOC 0) are paired with nothing.
        QString istruzione =
            QStringLiteral("SELECT F.NUMERO AS NUMERO, F.DATA AS DATA, F.MMCC AS MMCC, F.SSSS AS SSSS, "
                           "F.TIPO_CAUSA AS TIPO_CAUSA, F.TGEN AS TGEN, F.TNET AS TNET, C.RAG_SOC AS RAG_SOC, "
                           "C.STATUS AS STATUS, C.CATEGORIA AS CATEGORIA FROM %1 F LEFT OUTER JOIN %2 C ON "
                           "C.MMCC=F.MMCC AND C.SSSS=F.SSSS WHERE F.NUMERO>0")
                .arg(Percorso_tabella_sql(fatture, QStringLiteral("FATTURE")),
                     Percorso_tabella_sql(clienti, QStringLiteral("CLIENTI")));
        if (c.mmcc > 0 && c.ssss > 0)
            istruzione += QStringLiteral(" AND F.MMCC=?3 AND F.SSSS=?4");
        if (c.agente > 0)
            istruzione += QStringLiteral(" AND F.CODAGE=?5");
        SqlRowSet q;
        QString errore;
        if (!Interroga_archivi(istruzione, parametri, q, errore))
            return {Esito_incassi_scadenze::Errore, kEsclusivo};
        for (bool ok = q.first(); ok; ok = q.next()) {
            const QDate data = q.getDate("DATA");
            const int mmcc = int(q.getInteger("MMCC")), ssss = int(q.getInteger("SSSS"));
            // The key must be built exactly as when the map was filled, including 0 for an empty
            // date.
            const auto i =
                incassi.find({int(q.getInteger("NUMERO")), data.isValid() ? data.toJulianDay() : 0, mmcc, ssss});
            if (i == incassi.end())
                continue;
            if (!codiceAmmesso(stati, q.getString("STATUS")) || !codiceAmmesso(categorie, q.getString("CATEGORIA")))
                continue;
            const QString tipo = q.getString("TIPO_CAUSA").trimmed();
            // The sign goes on the tgen and tnet shown; saldo keeps the one it got from D_A.
            const double segno = tipo == u"N" || tipo == u"Z" ? -1 : 1;
            const double tgen = q.getDouble("TGEN"), tnet = q.getDouble("TNET");
            for (const Incasso_mese &m : i->second) {
                // A month whose collections and reversals cancel out gives no row. The other rows
                // of a document each repeat its whole tgen and tnet, so only saldo and maturato
                // can be added up over them.
                if (m.saldo == 0)
                    continue;
                Riga_incasso_scadenze r;
                r.anno = m.anno;
                r.mese = m.mese;
                r.mese_testo = Mese_incasso(m.anno, m.mese);
                r.numero = int(q.getInteger("NUMERO"));
                r.data = data;
                r.mmcc = mmcc;
                r.ssss = ssss;
                r.rag_soc = q.getString("RAG_SOC").trimmed();
                r.tgen = segno * tgen;
                r.tnet = segno * tnet;
                r.saldo = m.saldo;
                // Receives the stored tgen and tnet, not the signed ones of the row: a negative
                // tgen would return 0 for every credit note.
                r.maturato = Maturato_incasso(tgen, tnet, m.saldo);
                righe.push_back(std::move(r));
            }
        }
    }
    // Reached with aggiunto false when the working year has no area, or when no year visited had
    // both tables.
    if (!aggiunto)
        return {Esito_incassi_scadenze::Nessun_anno, QStringLiteral("ATTENZIONE ! Aree Ditta non inizializzate.")};
    op.mostra(QStringLiteral(" Selezione Documenti in corso ..."), 0);
    auto giorno = [](const QDate &d) { return d.isValid() ? d.toJulianDay() : qint64(0); };
    std::stable_sort(righe.begin(), righe.end(), [&](const Riga_incasso_scadenze &x, const Riga_incasso_scadenze &y) {
        // The year comes before the text because the text starts with the month. The asterisks of
        // an invalid month sort after "(", so such rows close their year.
        return std::make_tuple(x.anno, x.mese_testo, giorno(x.data), x.numero) <
               std::make_tuple(y.anno, y.mese_testo, giorno(y.data), y.numero);
    });
    op.mostra(QString(), 0);
    return {};
}

} // namespace vorn
