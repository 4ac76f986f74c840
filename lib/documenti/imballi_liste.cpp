/*
 * Builds the SELECT INTO that fills the packaging lists' work table, and the type hints for its
 * computed columns. One table of type letters feeds the row texts, the quantity hints and the
 * signed balance expression, while the letter strings that fix the column order and the type
 * condition are kept separately and must be extended along with it. Istruzione_imballi binds its
 * values in p while it writes the conditions, so the order of those steps matters. Colonne_imballi
 * needs the same selection, or its hints would not fit the columns of the statement.
 */
#include "lib/documenti/imballi_liste.h"

#include "lib/documenti/progressivi_clienti.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"

#include <QStringList>

namespace vorn {

namespace {

struct Tipo_imballo
{
    char lettera;
    const char *testo; // capitalised
    const char *colonna;
};

// Each letter must appear once: Testo_tipo_imballo runs on after a match and would keep the last
// entry, while Colonna_tipo_imballo returns the first.
constexpr Tipo_imballo kTipi[] = {
    {'E', "Carico Cliente", "QTA_C"},
    {'U', "Scarico Cliente", "QTA_S"},
    {'V', "Vendita", "QTA_V"},
    {'I', "Iniziale", "QTA_I"},
    {'F', "Fattura", "QTA_F"},
    {'N', "Nota Credito", "QTA_N"},
    {'B', "DDT", "QTA_B"},
};

} // namespace

QString Testo_tipo_imballo(const QString &tipo, Testi_tipo_imballo testi)
{
    // This text stays when no letter matches, as with the empty tipo that supplies the ELSE branch
    // of the CASE; only Maiuscoli gives it a capital.
    QString t = testi == Testi_tipo_imballo::Maiuscoli ? QStringLiteral("Errato") : QStringLiteral("errato");
    for (const Tipo_imballo &k : kTipi)
        if (tipo == QLatin1Char(k.lettera)) {
            t = QString::fromLatin1(k.testo);
            // The documents' kinds keep their capitals in the mixed texts.
            const bool documento = QStringLiteral("FNB").contains(tipo);
            // Under Misti "V" becomes "vendita" while "F" stays "Fattura"; under Minuscoli even
            // "B" is lowered, to "ddt".
            if (testi == Testi_tipo_imballo::Minuscoli || (testi == Testi_tipo_imballo::Misti && !documento))
                t = t.toLower();
        }
    return t;
}

QString Colonna_tipo_imballo(QChar tipo)
{
    for (const Tipo_imballo &k : kTipi)
        if (tipo == QLatin1Char(k.lettera))
            return QString::fromLatin1(k.colonna);
    return {};
}

QString Quantita_giacenza_sql(const QString &alias)
{
    // Letters with sign 0 enter neither list and fall through to the final 0. Each list needs at
    // least one letter, since an empty one would leave its IIF without a condition.
    QStringList piu, meno;
    for (const Tipo_imballo &k : kTipi) {
        const QString l = QString(QLatin1Char(k.lettera));
        const QString c = QStringLiteral("(%1.TIPO='%2')").arg(alias, l);
        const int s = Segno_movimento_imballi(l);
        if (s > 0)
            piu << c;
        else if (s < 0)
            meno << c;
    }
    // If E were the only plus and U the only minus, alias M would give IIF((M.TIPO='E'), M.QTA,
    // IIF((M.TIPO='U'), -M.QTA, 0)).
    return QStringLiteral("IIF(%1, %2.QTA, IIF(%3, -%2.QTA, 0))")
        .arg(piu.join(QStringLiteral(" OR ")), alias, meno.join(QStringLiteral(" OR ")));
}

QString Istruzione_imballi(const Selezione_imballi &s, const QString &into, Parametri_sql &p)
{
    using C = Selezione_imballi::Colonne;
    QStringList col;
    if (s.colonne == C::Movimenti)
        col << QStringLiteral("T.ROWID") << QStringLiteral("'M' AS TIPO_M");
    col << QStringLiteral("M.NUMERO AS NUMERO") << QStringLiteral("M.DATA AS DATA") << QStringLiteral("0 AS CAUSALE")
        << QStringLiteral("M.TIPO") << QStringLiteral("M.MMCC") << QStringLiteral("M.SSSS")
        << QStringLiteral("T.NUMDOC") << QStringLiteral("T.DATDOC") << QStringLiteral("T.NOTE");
    QString caso = QStringLiteral("CASE M.TIPO");
    for (const Tipo_imballo &k : kTipi)
        caso += QStringLiteral(" WHEN '%1' THEN '%2'")
                    .arg(QString(QLatin1Char(k.lettera)), Testo_tipo_imballo(QString(QLatin1Char(k.lettera)), s.testi));
    caso += QStringLiteral(" ELSE '%1' END AS DESCTIPO").arg(Testo_tipo_imballo(QString(), s.testi));
    col << caso << QStringLiteral("M.IMBALLO AS IMBALLO");
    if (s.colonne == C::Movimenti) {
        col << QStringLiteral("I.IMBALLO AS DESCIMB") << QStringLiteral("M.QTA");
    } else {
        col << QStringLiteral("UPPER(I.IMBALLO) AS DESCIMB");
        if (s.colonne == C::Schede_clienti)
            col << QStringLiteral("UPPER(TRIM(I.IMBALLO))||' / '||M.IMBALLO AS GROUPIMB")
                << QStringLiteral("I.PREZZO AS PREZZO") << QStringLiteral("I.UM") << QStringLiteral("I.ALIQUOTA");
        // This string sets the order of the quantity columns, QTA_I first. A row carries its QTA
        // in the column of its own type and 0 in the other six.
        for (const char *t = "IEVUFNB"; *t; ++t)
            col << QStringLiteral("IIF(M.TIPO='%1', M.QTA, 0) AS %2")
                       .arg(QString(QLatin1Char(*t)), Colonna_tipo_imballo(QLatin1Char(*t)));
        col << Quantita_giacenza_sql(QStringLiteral("M")) + QStringLiteral(" AS QTA_G") << QStringLiteral("M.QTA")
            << QStringLiteral("I.GIACENZA AS IMBGIA");
    }
    Condizioni_sql c(p);
    c.Fissa(QStringLiteral("M.NUMERO IS NOT NULL"));
    c.Intervallo_testi(s.per_descrizione ? QStringLiteral("I.IMBALLO") : QStringLiteral("M.IMBALLO"), s.codice_da,
                       s.codice_a, s.per_descrizione);
    c.Intervallo_interi(QStringLiteral("M.NUMERO"), s.numero_da, s.numero_a);
    if (s.data_da.isValid() && s.data_a.isValid()) {
        // The places in the order of their values.
        const QString da = p.Data(s.data_da);
        // The start date is bound in a statement of its own because C++ does not fix the order in
        // which the operands of + are evaluated; two bindings in one expression could swap the
        // ends.
        c.Fissa(QStringLiteral("M.DATA BETWEEN ") + da + QStringLiteral(" AND ") + p.Data(s.data_a));
    } else if (s.data_a.isValid())
        c.Fissa(QStringLiteral("(M.DATA<=") + p.Data(s.data_a) + QStringLiteral(") OR (M.DATA IS NULL)"));
    else if (s.data_da.isValid())
        c.Fissa(QStringLiteral("M.DATA>=") + p.Data(s.data_da));
    QStringList tipi;
    // Walking the known letters rather than s.tipi drops unknown letters and repeats: "FEE" gives
    // M.TIPO='E' OR M.TIPO='F'.
    for (const char *t = Tipi_imballo; *t; ++t)
        if (s.tipi.contains(QLatin1Char(*t)))
            tipi << QStringLiteral("M.TIPO='%1'").arg(QLatin1Char(*t));
    // None ticked: no row.
    c.Fissa(tipi.isEmpty() ? QStringLiteral("1=0") : tipi.join(QStringLiteral(" OR ")));
    // Half a customer code, with only one part above 0, sets no condition at all.
    if (s.mmcc > 0 && s.ssss > 0) {
        c.Uguale_intero(QStringLiteral("M.MMCC"), s.mmcc);
        c.Uguale_intero(QStringLiteral("M.SSSS"), s.ssss);
    }
    if (s.numdoc > 0)
        c.Uguale_intero(QStringLiteral("T.NUMDOC"), s.numdoc);
    if (!s.imballo.isEmpty())
        c.Fissa(QStringLiteral("M.IMBALLO=") + p.Testo(s.imballo));
    // This adds to the customer condition above instead of replacing it, so two different
    // customers leave no row.
    if (s.mmcc_scheda > 0 && s.ssss_scheda > 0) {
        c.Uguale_intero(QStringLiteral("M.MMCC"), s.mmcc_scheda);
        c.Uguale_intero(QStringLiteral("M.SSSS"), s.ssss_scheda);
    }
    // The outer joins keep packaging lines that have no movement document or no packaging type,
    // with nulls in those columns. A condition on T.NUMDOC or on the description drops them again.
    // Table names cannot be bound, so into and the three tables enter the text as given.
    return QStringLiteral("SELECT ") + col.join(QStringLiteral(", ")) + QStringLiteral(" INTO ") + into +
           QStringLiteral(" FROM ") + s.imbdet + QStringLiteral(" M LEFT OUTER JOIN ") + s.imbmov +
           QStringLiteral(" T ON ((M.NUMERO=T.NUMERO) AND (M.DATA=T.DATA)) LEFT OUTER JOIN ") + s.imballi +
           QStringLiteral(" I ON (M.IMBALLO=I.CODICE) ") + c.Where();
}

std::vector<SqlColumnHint> Colonne_imballi(const Selezione_imballi &s)
{
    using C = Selezione_imballi::Colonne;
    Colonne_into h;
    // 15 is the length of the longest type text, "Scarico Cliente".
    h.Testo(QStringLiteral("DESCTIPO"), 15).Numero(QStringLiteral("CAUSALE"), 3, 0);
    if (s.colonne == C::Movimenti)
        h.Testo(QStringLiteral("TIPO_M"), 1).Testo(QStringLiteral("ROWID"), 18);
    // 56 holds a description of 50, the 3 characters of " / " and 3 for the code.
    if (s.colonne == C::Schede_clienti)
        h.Testo(QStringLiteral("GROUPIMB"), 56);
    // Movimenti selects DESCIMB as a plain column, so it gets a hint only where UPPER computes it.
    if (s.colonne != C::Movimenti) {
        for (const Tipo_imballo &k : kTipi)
            h.Numero(QString::fromLatin1(k.colonna), 10, 0);
        h.Numero(QStringLiteral("QTA_G"), 10, 0).Testo(QStringLiteral("DESCIMB"), 50);
    }
    return h.Elenco();
}

} // namespace vorn
