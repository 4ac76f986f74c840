/*
 * Builds the SQL text that reads turnover from invoices, retail movements and receipts over
 * several years as one row set. Testate works on document headers and Righe on lines: both walk
 * the years, add a UNION ALL branch for a source they find and collect a warning for one they
 * miss. When Somme_in_lettura allows it, the same walk fills a plan instead, and Select_somme
 * turns that plan into a single select over a table function. Values go into the caller's
 * Parametri_sql while the text is built, so text and parameters belong together. Warnings and
 * branch count restart at each call, so Messaggio() speaks of the last one.
 */
#include "lib/statistiche/piattaforma/fonti_fatturato.h"

#include "lib/controlli/nomi_file.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "lib/statistiche/piattaforma/somme_fonti.h"

#include <QDir>
#include <QFile>

namespace vorn {

namespace {

// The table of causals, joined as S in the SQL branches and named as a file in the plan entries. A
// year without it gives no rows from any source, only warnings.
const QString kCausaliFonti = QStringLiteral("CAUSAMAG");

bool leggeFonte(Documenti_fatturato scelta, Documenti_fatturato fonte)
{
    return scelta == Documenti_fatturato::Tutti || scelta == fonte;
}

// The six windows on the date column, every bound a value.
QString finestreDate(const Opzioni_fatturato &o, const QString &data, Parametri_sql &par)
{
    // Finestre() joins windows that touch, so fewer than six conditions may come out, but never
    // zero, and the brackets are never empty. The outer brackets keep the ORs together under the
    // leading AND, which needs a WHERE already written by the caller.
    QStringList f;
    for (const auto &[da, a] : o.periodo.Finestre()) {
        const QString x = par.Data(da), y = par.Data(a);
        f << QStringLiteral("(%1 BETWEEN %2 AND %3)").arg(data, x, y);
    }
    return QStringLiteral(" AND (") + f.join(QStringLiteral(" OR ")) + QStringLiteral(") ");
}

// The customer codes of a branch kept to the range of those of a table.
QString Intervallo_clienti_fonte(const QString &alias, const QString &tabella)
{
    // Both parts of the customer code are folded into one number so that a single comparison
    // orders them: MMCC 12 and SSSS 345 give 120345. SSSS must stay below 10000 for this to hold.
    // On an empty range table MIN and MAX are NULL, COALESCE makes both 0, and only code 0 passes.
    const QString codice = QStringLiteral("((%1.MMCC*10000)+%1.SSSS)").arg(alias);
    const QString limite = QStringLiteral("(SELECT COALESCE(%1((MMCC*10000)+SSSS),0) FROM %2)");
    return QStringLiteral(" AND (%1>=%2) AND (%1<=%3) ")
        .arg(codice, limite.arg(QStringLiteral("MIN"), tabella), limite.arg(QStringLiteral("MAX"), tabella));
}

// The date column of a branch's select: the group's first date when the
// branch is grouped.
QString Colonna_data_fonte(const Opzioni_fatturato &o, const QString &data)
{
    return o.raggruppa == Raggruppa_fonti::No ? data + QStringLiteral(" AS DATA")
                                              : QStringLiteral("MIN(") + data + QStringLiteral(") AS DATA");
}

// The customer columns of a line branch.
QString Colonne_clienti_fonte(const Opzioni_fatturato &o)
{
    // The constants hold places 2 and 3 when customers are not wanted: the branches of the union
    // must agree in column count, and Raggruppa_ramo_fonte addresses columns by position.
    return o.clienti ? QStringLiteral("D.MMCC,D.SSSS,") : QStringLiteral("0 AS MMCC,0 AS SSSS,");
}

// The grouping of a branch: the month or year of its date, then the select
// columns given (by position; the constant ones left out, the amounts after).
void Raggruppa_ramo_fonte(QStringList &righe, const Opzioni_fatturato &o, const QString &data,
                          std::initializer_list<std::pair<int, bool>> colonne)
{
    if (o.raggruppa == Raggruppa_fonti::No)
        return;
    // The date is cut as text, 7 characters for the month (2024-03) and 4 for the year (2024). The
    // pairs give a select position, counted from 1 with DATA first, and whether that column varies
    // in this branch. Invoice headers by month give GROUP BY SUBSTR(F.DATA,1,7),2,3,4,5, while
    // receipts, whose agent and SIGLA are constants, stop at 3.
    QStringList g{QStringLiteral("SUBSTR(%1,1,%2)").arg(data).arg(o.raggruppa == Raggruppa_fonti::Mese ? 7 : 4)};
    for (const auto &[k, varia] : colonne)
        if (varia)
            g << QString::number(k);
    righe << QStringLiteral("GROUP BY ") + g.join(u',') + QLatin1Char(' ');
}

// The amount summed when the branch is grouped.
QString Somma_fonte(const Opzioni_fatturato &o, const QString &x)
{
    return o.raggruppa == Raggruppa_fonti::No ? x : QStringLiteral("SUM(") + x + QLatin1Char(')');
}

QString condizioniFonte(Condizioni_sql &c)
{
    // An empty set of conditions must give no text at all, or a lone AND would break the
    // statement.
    return c.Vuote() ? QString() : QStringLiteral(" AND ") + c.Testo() + QLatin1Char(' ');
}

// The line filters on alias D: article, code range, customer.
void filtriRiga(const Opzioni_fatturato &o, Condizioni_sql &c)
{
    c.Uguale_testo(QStringLiteral("UPPER(D.ARTICOLO)"), o.articolo.trimmed().toUpper());
    c.Intervallo_testi(QStringLiteral("UPPER(D.ARTICOLO)"), o.primo_articolo.trimmed().toUpper(),
                       o.ultimo_articolo.trimmed().toUpper());
    // Here an empty table leaves MIN and MAX NULL, so the BETWEEN passes no line, unlike the
    // customer range, which falls back to 0.
    if (!o.intervallo_di.isEmpty())
        c.Fissa(QStringLiteral("(UPPER(D.ARTICOLO) BETWEEN (SELECT MIN(UPPER(ARTICOLO)) FROM %1) AND "
                               "(SELECT MAX(UPPER(ARTICOLO)) FROM %1))")
                    .arg(o.intervallo_di));
    // The customer filter needs both halves of the code; with only one of them positive it is not
    // applied. Testate and Piano_fonti follow the same rule.
    if (o.mmcc > 0 && o.ssss > 0) {
        c.Uguale_intero(QStringLiteral("D.MMCC"), o.mmcc);
        c.Uguale_intero(QStringLiteral("D.SSSS"), o.ssss);
    }
}

// A causal that makes a line turnover: the reason selection of the line
// level (turnover flags, or a retail kind with its stock sign).
const QString kCausaleRiga =
    QStringLiteral(" AND (S.CODICE>0) AND ((S.FATTURATO1='S') OR (S.FATTURATO2='S') OR "
                   "((S.TIPO='V') AND (S.GIACENZA='-')) OR ((S.TIPO='J') AND (S.GIACENZA='+'))) ");

// The narrower choice, with the turnover flags alone and no retail kinds. In both texts S.CODICE>0
// also drops lines whose LEFT JOIN found no causal, because a comparison with NULL is not true.
const QString kCausaleFatturato = QStringLiteral(" AND (S.CODICE>0) AND ((S.FATTURATO1='S') OR (S.FATTURATO2='S')) ");

QString causaleRiga(const Opzioni_fatturato &o)
{
    return o.causale_fatturato ? kCausaleFatturato : kCausaleRiga;
}

// The columns after the quantity: the latest line's key, the moved article.
void colonneUltime(QStringList &s, const Opzioni_fatturato &o, const QString &data, Parametri_sql &par)
{
    // Both columns open with a comma because QTA, which is always selected, ends the list before
    // them.
    if (o.prezzo_ultimo)
        s << QStringLiteral(",") + Chiave_prezzo_ultimo(data) + QStringLiteral(" AS PREULT ");
    const QString mov = o.articolo_movimentato.trimmed().toUpper();
    if (!mov.isEmpty())
        s << QStringLiteral(",IIF(UPPER(D.ARTICOLO)=%1,1,0) AS ARTMOVOK ").arg(par.Testo(mov));
}

QString quantitaRiga(const Opzioni_fatturato &o, const QString &segnata)
{
    if (!o.quantita_merce)
        return Somma_fonte(o, segnata) + QStringLiteral(" AS QTA ");
    // Lines in unit SM, OM or IM, or with GARANZIA 'S', count as quantity 0 but keep their amount:
    // 3 pieces in unit OM add nothing to QTA, while TNET is still summed. The sign is already
    // inside the expression passed in.
    return Somma_fonte(o, QStringLiteral("IIF((UPPER(D.UM) IN ('SM','OM','IM')) OR (UPPER(D.GARANZIA)='S'),0,") +
                              segnata + QLatin1Char(')')) +
           QStringLiteral(" AS QTA ");
}

// A branch of the union; the INTO after the first one's SELECT list.
void Aggiungi_ramo(QStringList &righe, const QStringList &select, const QString &into)
{
    // Read before anything is appended, since the first branch is recognised by the list being
    // empty. The caller must add FROM right after this call, because INTO has to sit between the
    // SELECT list and FROM.
    const bool prima = righe.isEmpty();
    if (!prima)
        righe << QStringLiteral("UNION ALL ");
    righe << select;
    if (prima && !into.isEmpty())
        righe << QStringLiteral("INTO ") + into + QLatin1Char(' ');
}

// The branches summed while read: grouped, and no article filter (its
// upper-case comparisons stay SQL's) nor moved article.
bool Somme_in_lettura(const Opzioni_fatturato &o, bool righe)
{
    if (!o.somme_in_lettura || o.raggruppa == Raggruppa_fonti::No || !o.articolo_movimentato.trimmed().isEmpty())
        return false;
    // Header reads skip the article tests because Testate applies no article filter. For lines,
    // one article option that is filled in is enough to send the whole read back to the SQL union.
    return !righe || (o.articolo.trimmed().isEmpty() && o.primo_articolo.trimmed().isEmpty() &&
                      o.ultimo_articolo.trimmed().isEmpty() && o.intervallo_di.isEmpty());
}

// The file of a table of a year.
QString File_fonte(const Anno_area &a, const QString &tabella)
{
    return QDir(a.Cartella_tabella(tabella)).filePath(tabella + QStringLiteral(".DBF"));
}

// The plan's options and windows (yyyymmdd) of the years read.
Piano_somme_fonti Piano_fonti(const Opzioni_fatturato &o, bool righe)
{
    Piano_somme_fonti p;
    p.righe = righe;
    const Periodo_fatturato &per = o.periodo;
    // Dates become plain integers that keep their order: 31 March 2024 is 20240331. These are the
    // same merged windows that finestreDate writes for the SQL branches.
    for (const auto &[da, a] : per.Finestre())
        p.finestre.emplace_back(da.toString(QStringLiteral("yyyyMMdd")).toInt(),
                                a.toString(QStringLiteral("yyyyMMdd")).toInt());
    p.mese = o.raggruppa == Raggruppa_fonti::Mese;
    p.timp = o.merce_e_spese;
    if (o.mmcc > 0 && o.ssss > 0) {
        p.mmcc = o.mmcc;
        p.ssss = o.ssss;
    }
    p.agente = o.agente;
    p.intervallo_clienti = !o.intervallo_clienti.isEmpty();
    p.clienti = o.clienti;
    p.escludi_zero = o.escludi_zero;
    p.tlor = o.tlor;
    p.quantita_merce = o.quantita_merce;
    // The same condition as testata in Righe, which decides whether plan entries carry the invoice
    // header file. The two must change together.
    p.testata = o.campi_documento || o.agente > 0;
    p.causale_fatturato = o.causale_fatturato;
    // Yearly sums exist only for lines. Without them anno_somme is left as constructed, and
    // Select_somme chooses the shape of the result by testing whether it is above 0.
    if (righe && o.somme_anni) {
        p.anno_somme = per.Anno_elaborazione();
        p.chiavi = o.chiavi_anni;
        p.prezzo_ultimo = o.prezzo_ultimo;
    }
    return p;
}

// The one select over the table function of the plan.
QStringList Select_somme(const Opzioni_fatturato &o, const Piano_somme_fonti &p, Parametri_sql &par)
{
    Registra_somme_fonti();
    // The whole plan, files included, travels as text in one parameter, so it must be complete
    // before this call: Testate and Righe call here only after their loop over the years.
    const QString piano = par.Testo(p.Testo());
    QString minimo, massimo;
    // The customer limits are subqueries on the range table, or two bound zeros when there is no
    // range, so the function gets three arguments in both cases. COALESCE treats an empty table as
    // in Intervallo_clienti_fonte.
    if (p.intervallo_clienti) {
        const QString limite = QStringLiteral("(SELECT COALESCE(%1((MMCC*10000)+SSSS),0) FROM %2)");
        minimo = limite.arg(QStringLiteral("MIN"), o.intervallo_clienti);
        massimo = limite.arg(QStringLiteral("MAX"), o.intervallo_clienti);
    } else {
        minimo = par.Intero(0);
        massimo = par.Intero(0);
    }
    // The constant columns as the SQL branches write them, so that INTO
    // types them from the text.
    const QString documento = p.testata ? QStringLiteral("F.SIGLA,F.CODAGE,F.DESTINATAR,")
                                        : QStringLiteral("'' AS SIGLA,0 AS CODAGE,'' AS DESTINATAR,");
    QStringList righe{p.righe ? QStringLiteral("SELECT F.DATA,F.MMCC,F.SSSS,F.TIPO,F.ARTICOLO,F.[DESC] AS [DESC],") +
                                    documento + QStringLiteral("F.TNET,") +
                                    (p.tlor ? QStringLiteral("F.TLOR,") : QString()) + QStringLiteral("F.QTA ")
                              : QStringLiteral("SELECT F.DATA,F.MMCC,F.SSSS,F.CODAGE,F.SIGLA,F.TNET ")};
    // The yearly shape replaces the select list built above. Its amounts are spread over columns,
    // IMPFAT1 to IMPFAT6 and then QTAFAT1 to QTAFAT6, one for each of the six windows of Finestra.
    // With prezzo_ultimo come six NRIGHE columns, DATAULT and PREULT. There is no DATA column
    // here, and the document fields are read from F even when testata is false.
    if (p.anno_somme > 0) {
        QStringList anni;
        for (const char *c : {"IMPFAT", "QTAFAT"})
            for (int k = 1; k <= 6; ++k)
                anni << QStringLiteral("F.%1%2").arg(QLatin1String(c)).arg(k);
        if (p.prezzo_ultimo) {
            for (int k = 1; k <= 6; ++k)
                anni << QStringLiteral("F.NRIGHE%1").arg(k);
            anni << QStringLiteral("F.DATAULT") << QStringLiteral("F.PREULT");
        }
        righe = QStringList{QStringLiteral("SELECT F.MMCC,F.SSSS,F.ARTICOLO,F.TIPO,F.[DESC] AS [DESC],F.SIGLA,F.CODAGE,"
                                           "F.DESTINATAR,") +
                            anni.join(u',') + QLatin1Char(' ')};
    }
    if (!o.into.isEmpty())
        righe << QStringLiteral("INTO ") + o.into + QLatin1Char(' ');
    // anno_somme is tested first because a yearly plan also has righe set; the other order would
    // name FATTURATO_RIGHE for it, which is selected with different columns.
    righe << QStringLiteral("FROM %1(%2,%3,%4) F ")
                 .arg(p.anno_somme > 0 ? QStringLiteral("FATTURATO_ANNI")
                      : p.righe        ? QStringLiteral("FATTURATO_RIGHE")
                                       : QStringLiteral("FATTURATO_TESTATE"),
                      piano, minimo, massimo);
    return righe;
}

} // namespace

QString Chiave_prezzo_ultimo(const QString &data)
{
    // A blank number reads as NULL: COALESCE keeps the key whole.
    auto destra = [](const QString &campo, int n) {
        // Padding on the left and cutting from the right gives a fixed width, so numbers line up
        // when compared as text: with n = 15 a price written 12.50 becomes 10 blanks and its 5
        // characters.
        return QStringLiteral("RIGHT('%1'||CONVERT(COALESCE(%2,0),SQL_CHAR),%3)")
            .arg(QString(n, QLatin1Char(' ')), campo)
            .arg(n);
    };
    // The key is 43 characters long: date in 1-10, price in 11-25, then SCONTO1, SCONTO2 and
    // SCONTOLIST in 26-31, 32-37 and 38-43. With the date in front, a later line compares greater
    // whatever its price. Code that cuts the key apart depends on these widths.
    return QStringLiteral("RIGHT('0000000000'||CONVERT(%1,SQL_CHAR),10)||").arg(data) +
           destra(QStringLiteral("D.PREZZO"), 15) + QStringLiteral("||") + destra(QStringLiteral("D.SCONTO1"), 6) +
           QStringLiteral("||") + destra(QStringLiteral("D.SCONTO2"), 6) + QStringLiteral("||") +
           destra(QStringLiteral("D.SCONTOLIST"), 6);
}

bool Periodo_fatturato::Parziale() const
{
    // Only day and month are looked at: 1 January to 31 December is a whole period, even when the
    // two dates lie in different years.
    return !(inizio.day() == 1 && inizio.month() == 1 && fine.day() == 31 && fine.month() == 12);
}

std::pair<QDate, QDate> Periodo_fatturato::Finestra(int j) const
{
    if (j == 0)
        return {inizio, fine};
    // The same days j years back. QDate moves 29 February to the 28th where the year has no such
    // day: with j = 1, 29 February 2024 becomes 28 February 2023.
    if (stesso_periodo)
        return {inizio.addYears(-j), fine.addYears(-j)};
    // Without stesso_periodo the earlier windows are whole calendar years, however short the
    // current period is: from 2024, j = 2 gives 1 January to 31 December 2022.
    const int anno = Anno_elaborazione() - j;
    return {QDate(anno, 1, 1), QDate(anno, 12, 31)};
}

std::vector<std::pair<QDate, QDate>> Periodo_fatturato::Finestre() const
{
    std::vector<std::pair<QDate, QDate>> f;
    // Going from the oldest window (j = 5) to the current one lets each be compared with the last
    // one kept.
    for (int j = 5; j >= 0; --j) {
        const auto [da, a] = Finestra(j);
        // A window that overlaps the previous one or starts the day after it extends it. Whole
        // years 2019 to 2023 followed by 1 January to 31 March 2024 become the single window 1
        // January 2019 to 31 March 2024, while the same quarter taken in six years stays six
        // windows. The max keeps the later end when one window lies inside the other.
        if (!f.empty() && da <= f.back().second.addDays(1))
            f.back().second = std::max(f.back().second, a);
        else
            f.emplace_back(da, a);
    }
    return f;
}

QString Tabella_intermedia(const QString &nome, int64_t righe, const QString &cartella, int64_t soglia)
{
    const QString sicuro = Nome_file_sicuro(nome).toUpper();
    // Only a count above the threshold goes to disk; a count equal to it, or an empty path from
    // Percorso_tabella_sql, gives the # name. That one uses the name as passed, while the disk
    // table uses its cleaned, upper-case form.
    const QString sql = righe > soglia ? Percorso_tabella_sql(cartella, sicuro) : QString();
    if (sql.isEmpty())
        return QStringLiteral("#") + nome;
    // Asking for the name has a side effect: a table left in the folder under it is deleted, so
    // that the INTO that follows does not meet an old file. Call this before filling the table,
    // not to look its name up again.
    QFile::remove(QDir(cartella).filePath(sicuro + QStringLiteral(".DBF")));
    return sql;
}

int64_t Righe_fonti(const Anni_precedenti &anni, const QStringList &tabelle)
{
    int64_t n = 0;
    for (const Anno_area &a : anni.Anni())
        for (const QString &t : tabelle) {
            const QString c = a.Cartella_tabella(t);
            if (c.isEmpty())
                continue;
            QFile f(QDir(c).filePath(t + QStringLiteral(".DBF")));
            // The lower-case name is a second try for file systems that tell case apart.
            if (!f.exists())
                f.setFileName(QDir(c).filePath(t.toLower() + QStringLiteral(".dbf")));
            // Bytes 4 to 7 of a DBF header hold the record count, lowest byte first: 0x10 0x27 0 0
            // is 10000. Unsigned bytes matter, since a signed one above 127 would turn negative
            // when widened. The count includes records marked as deleted and ignores all filters,
            // so it measures size rather than result rows. A file that cannot be opened or is too
            // short adds 0.
            unsigned char testa[8];
            if (f.open(QIODevice::ReadOnly) && f.read(reinterpret_cast<char *>(testa), 8) == 8)
                n += int64_t(testa[4]) | (int64_t(testa[5]) << 8) | (int64_t(testa[6]) << 16) |
                     (int64_t(testa[7]) << 24);
        }
    return n;
}

QString Avviso_tabella_mancante(Documenti_fatturato fonte, int anno, const QString &cartella, bool ricevute_vendite)
{
    const QString nome = fonte == Documenti_fatturato::Vendite_dettaglio ? QStringLiteral("Movimenti")
                         : fonte == Documenti_fatturato::Ricevute        ? QStringLiteral("Ricevute")
                                                                         : QStringLiteral("Fatture");
    QString t = QStringLiteral("ATTENZIONE !\n\nIl file ") + nome + QStringLiteral(" riferito all'anno ") +
                QString::number(anno) + QStringLiteral(" è inesistente in\narea \" ") + cartella +
                QStringLiteral(" \"");
    // For receipts the closing sentence appears only with ricevute_vendite, and then speaks of
    // retail turnover; otherwise the notice ends after the folder.
    if (fonte == Documenti_fatturato::Fatture)
        t += QStringLiteral("\n\nIl fatturato dell'anno ") + QString::number(anno) +
             QStringLiteral(" non verrà considerato.");
    else if (fonte == Documenti_fatturato::Vendite_dettaglio ||
             (ricevute_vendite && fonte == Documenti_fatturato::Ricevute))
        t += QStringLiteral("\n\nIl fatturato delle Vendite al Dettaglio dell'anno ") + QString::number(anno) +
             QStringLiteral(" non verrà considerato.");
    return t;
}

QStringList Fonti_fatturato::Tabelle_testate()
{
    return {QStringLiteral("FATTURE"), QStringLiteral("MOVMAG"), QStringLiteral("RICEVUTE"), kCausaliFonti};
}

QStringList Fonti_fatturato::Tabelle_righe()
{
    // FATTURE and RICEVUTE are listed for the header joins: receipts use theirs in each SQL
    // branch, invoices only when header fields or an agent are asked for.
    return {QStringLiteral("FATMOV"), QStringLiteral("FATTURE"),  QStringLiteral("MOVDET"),
            QStringLiteral("RICMOV"), QStringLiteral("RICEVUTE"), kCausaliFonti};
}

std::vector<SqlColumnHint> Fonti_fatturato::Tipi_testate()
{
    // Same names and order as the SELECT lists of Testate.
    return {{"DATA", 'D', 8, 0},   {"MMCC", 'N', 4, 0},  {"SSSS", 'N', 4, 0},
            {"CODAGE", 'N', 4, 0}, {"SIGLA", 'C', 3, 0}, {"TNET", 'N', 15, 2}};
}

std::vector<SqlColumnHint> Fonti_fatturato::Tipi_righe()
{
    // Not an exact image of the select in Righe: TLOR is read only on request, and DESTINATAR,
    // PREULT and ARTMOVOK have no entry here.
    return {{"DATA", 'D', 8, 0},      {"MMCC", 'N', 4, 0},  {"SSSS", 'N', 4, 0},  {"TIPO", 'C', 1, 0},
            {"ARTICOLO", 'C', 20, 0}, {"DESC", 'C', 90, 0}, {"SIGLA", 'C', 3, 0}, {"CODAGE", 'N', 4, 0},
            {"TNET", 'N', 15, 2},     {"TLOR", 'N', 15, 2}, {"QTA", 'N', 15, 3}};
}

bool Fonti_fatturato::Somme_anni(const Opzioni_fatturato &o)
{
    // Tells in advance whether Righe will take the yearly shape, whose columns differ from the
    // usual ones. An article filter, for instance, makes this false even with somme_anni set.
    return o.somme_anni && Somme_in_lettura(o, true);
}

QString Fonti_fatturato::Messaggio() const
{
    return m_avvisi.join(QStringLiteral("\n\n"));
}

QStringList Fonti_fatturato::Testate(const Opzioni_fatturato &o, const Anni_precedenti &anni, Parametri_sql &par)
{
    m_avvisi.clear();
    m_rami = 0;
    // Only the source column changes; the result is called TNET in both cases.
    const QString importo = o.merce_e_spese ? QStringLiteral("TIMP") : QStringLiteral("TNET");
    QStringList righe;
    const bool diretta = Somme_in_lettura(o, false);
    Piano_somme_fonti piano = Piano_fonti(o, false);
    auto inizio = [&](const QStringList &select) {
        ++m_rami;
        Aggiungi_ramo(righe, select, o.into);
    };
    for (const Anno_area &a : anni.Anni()) {
        // Used only in the warnings, where the current year's folder is shown as X.
        const QString cartella = a.corrente ? QStringLiteral("X") : a.cartella;
        const QString causali = a.Sql(kCausaliFonti);
        for (const Testate_fatturato &f : kTestate_fatturato) {
            if (!leggeFonte(o.documenti, f.tipo))
                continue;
            const QString tabella = a.Sql(QLatin1String(f.tabella));
            if (tabella.isEmpty() || causali.isEmpty()) {
                m_avvisi << Avviso_tabella_mancante(f.tipo, a.anno, cartella);
                continue;
            }
            // Only invoices carry an agent: with one, the other sources are
            // looked for (a missing one is told) but give no rows.
            if (o.agente > 0 && f.tipo != Documenti_fatturato::Fatture)
                continue;
            const bool fatture = f.tipo == Documenti_fatturato::Fatture;
            const bool vendite = f.tipo == Documenti_fatturato::Vendite_dettaglio;
            if (diretta) {
                piano.rami.push_back({fatture   ? Fonte_somme::Fatture
                                      : vendite ? Fonte_somme::Vendite_dettaglio
                                                : Fonte_somme::Ricevute,
                                      File_fonte(a, QLatin1String(f.tabella)), QString(),
                                      File_fonte(a, kCausaliFonti)});
                continue;
            }
            const QString data = vendite ? QStringLiteral("F.DATA_REG") : QStringLiteral("F.DATA");
            const QString testa = QStringLiteral("SELECT ") + Colonna_data_fonte(o, data);
            // The sign is put on each document before any sum: an invoice of 100 whose causal is
            // of type N or Z gives -100, and so does a retail document of type J. Receipts are
            // taken as they are.
            if (fatture)
                inizio({testa + QStringLiteral(",F.MMCC,F.SSSS,F.CODAGE,F.SIGLA,"),
                        Somma_fonte(o, QStringLiteral("IIF((S.TIPO='N') OR (S.TIPO='Z'),-F.%1,F.%1)").arg(importo)) +
                            QStringLiteral(" AS TNET ")});
            else if (vendite)
                inizio({testa + QStringLiteral(",F.MMCC,F.SSSS,0 AS CODAGE,'' AS SIGLA, "),
                        Somma_fonte(o, QStringLiteral("IIF(F.TIPO='J',-F.%1,F.%1)").arg(importo)) +
                            QStringLiteral(" AS TNET ")});
            else
                inizio({testa + QStringLiteral(",F.MMCC,F.SSSS,0 AS CODAGE,'' AS SIGLA, "),
                        Somma_fonte(o, QStringLiteral("F.%1").arg(importo)) + QStringLiteral(" AS TNET ")});
            righe << QStringLiteral("FROM ") + tabella + QStringLiteral(" F ");
            righe << QStringLiteral("LEFT OUTER JOIN ") + causali + QStringLiteral(" S ON (F.") +
                         (vendite ? QStringLiteral("CAUSALE") : QStringLiteral("CODCAUSA")) +
                         QStringLiteral("=S.CODICE) ");
            // These conditions on S make the LEFT JOIN drop documents without a causal. For
            // retail, the document type must also agree with the stock sign: V with '-', J with
            // '+'.
            if (fatture)
                righe << QStringLiteral("WHERE ((S.FATTURATO1='S') OR (S.FATTURATO2='S')) ");
            else if (vendite)
                righe << QStringLiteral(
                    "WHERE (((F.TIPO='V') AND (S.GIACENZA='-')) OR ((F.TIPO='J') AND (S.GIACENZA='+'))) ");
            else
                righe << QStringLiteral("WHERE ((F.STATO=0) OR (F.STATO IS NULL)) ")
                      << QStringLiteral(" AND ((S.FATTURATO1='S') OR (S.FATTURATO2='S')) ");
            // Zero amounts are always left out here, whereas Righe does so only with escludi_zero.
            righe << QStringLiteral("AND (F.%1<>0) ").arg(importo);
            Condizioni_sql c(par);
            if (o.mmcc > 0 && o.ssss > 0) {
                c.Uguale_intero(QStringLiteral("F.MMCC"), o.mmcc);
                c.Uguale_intero(QStringLiteral("F.SSSS"), o.ssss);
            }
            if (o.agente > 0)
                c.Uguale_intero(QStringLiteral("F.CODAGE"), o.agente);
            if (const QString t = condizioniFonte(c); !t.isEmpty())
                righe << t;
            if (!o.intervallo_clienti.isEmpty())
                righe << Intervallo_clienti_fonte(QStringLiteral("F"), o.intervallo_clienti);
            righe << finestreDate(o, data, par);
            Raggruppa_ramo_fonte(righe, o, data, {{2, true}, {3, true}, {4, fatture}, {5, fatture}});
        }
    }
    // In this mode the loop has written no SQL, so the count comes from the plan. If no source was
    // found, the text is still a select, where the union would give an empty list; m_rami is 0 in
    // both cases.
    if (diretta) {
        m_rami = int(piano.rami.size());
        righe = Select_somme(o, piano, par);
    }
    // Position 1 is DATA, and the clause orders the whole union, so it comes once after the last
    // branch.
    if (!righe.isEmpty())
        righe << QStringLiteral("ORDER BY 1 ");
    return righe;
}

QStringList Fonti_fatturato::Righe(const Opzioni_fatturato &o, const Anni_precedenti &anni, Parametri_sql &par)
{
    m_avvisi.clear();
    m_rami = 0;
    // An agent filter needs the header too, because CODAGE is read from F and not from the line.
    const bool testata = o.campi_documento || o.agente > 0;
    const QString campi_vuoti = QStringLiteral("'' AS SIGLA,0 AS CODAGE,'' AS DESTINATAR, ");
    const QString descrizione = QStringLiteral("IIF(D.ARTICOLO='.2','Codice Libero',D.[DESC]) AS [DESC],");
    // Accepted lines are those of type A, plus type V when the article is '.2', the one shown as
    // "Codice Libero". Each branch then removes article '.3'.
    const QString tipo_riga = QStringLiteral("WHERE ((D.TIPO='A') OR (D.TIPO='V' AND D.ARTICOLO='.2')) ");
    QStringList righe;
    const bool diretta = Somme_in_lettura(o, true);
    Piano_somme_fonti piano = Piano_fonti(o, true);
    auto inizio = [&](const QStringList &select) {
        ++m_rami;
        Aggiungi_ramo(righe, select, o.into);
    };
    for (const Anno_area &a : anni.Anni()) {
        const QString cartella = a.corrente ? QStringLiteral("X") : a.cartella;
        const QString causali = a.Sql(kCausaliFonti);

        // Invoice and credit-note lines.
        if (leggeFonte(o.documenti, Documenti_fatturato::Fatture)) {
            const QString fatmov = a.Sql(QStringLiteral("FATMOV"));
            // The header is looked for in the folder of the lines, since the join pairs documents
            // by number, date and causal within one archive. If FATTURE resolves to another
            // folder, the year is skipped with a warning, but only when header fields are needed.
            const QString fatture =
                Percorso_tabella_sql(a.Cartella_tabella(QStringLiteral("FATMOV")), QStringLiteral("FATTURE"));
            const bool con_testata =
                a.Cartella_tabella(QStringLiteral("FATTURE")) == a.Cartella_tabella(QStringLiteral("FATMOV"));
            if (fatmov.isEmpty() || causali.isEmpty() || (testata && !con_testata)) {
                m_avvisi << Avviso_tabella_mancante(Documenti_fatturato::Fatture, a.anno, cartella);
            } else if (diretta) {
                piano.rami.push_back(
                    {Fonte_somme::Fatture, File_fonte(a, QStringLiteral("FATMOV")),
                     testata
                         ? QDir(a.Cartella_tabella(QStringLiteral("FATMOV"))).filePath(QStringLiteral("FATTURE.DBF"))
                         : QString(),
                     File_fonte(a, kCausaliFonti)});
            } else {
                const QString neg = QStringLiteral("(S.TIPO='N') OR (S.TIPO='Z')");
                // The order of this list is binding: the GROUP BY below refers to it by position
                // and the other branches repeat it. DESTINATAR joins name, address and town with '
                // - ', or is empty when the name is blank.
                QStringList s{QStringLiteral("SELECT ") + Colonna_data_fonte(o, QStringLiteral("D.DATA")) +
                                  QLatin1Char(',') + Colonne_clienti_fonte(o) + QStringLiteral("D.TIPO,D.ARTICOLO,") +
                                  descrizione,
                              testata ? QStringLiteral("UPPER(F.SIGLA) AS SIGLA,F.CODAGE AS CODAGE,"
                                                       "IIF(TRIM(F.DESTINATAR)='','',UPPER(TRIM(F.DESTINATAR))||' - '||"
                                                       "UPPER(TRIM(F.CONS_INDIR))||' - '||UPPER(TRIM(F.CONS_LOCAL))) "
                                                       "AS DESTINATAR, ")
                                      : campi_vuoti,
                              Somma_fonte(o, QStringLiteral("IIF(%1,-D.IMPXFAT,D.IMPXFAT)").arg(neg)) +
                                  QStringLiteral(" AS TNET, ")};
                if (o.tlor)
                    s << Somma_fonte(o, QStringLiteral("IIF(%1,-D.IMPORTO,D.IMPORTO)").arg(neg)) +
                             QStringLiteral(" AS TLOR, ");
                s << quantitaRiga(o, QStringLiteral("IIF(%1,-D.QTA,D.QTA)").arg(neg));
                colonneUltime(s, o, QStringLiteral("D.DATA"), par);
                inizio(s);
                righe << QStringLiteral("FROM ") + fatmov + QStringLiteral(" D ");
                if (testata)
                    righe << QStringLiteral("LEFT OUTER JOIN ") + fatture +
                                 QStringLiteral(" F ON ((D.NUMERO=F.NUMERO) AND (D.DATA=F.DATA) AND "
                                                "(D.CODCAUSA=F.CODCAUSA)) ");
                righe << QStringLiteral("LEFT OUTER JOIN ") + causali + QStringLiteral(" S ON (S.CODICE=D.CODCAUSA) ");
                righe << tipo_riga + (o.escludi_zero ? QStringLiteral("AND (D.IMPXFAT<>0) ") : QString());
                righe << causaleRiga(o) << QStringLiteral(" AND (D.ARTICOLO<>'.3') ");
                Condizioni_sql c(par);
                filtriRiga(o, c);
                if (o.agente > 0)
                    c.Uguale_intero(QStringLiteral("F.CODAGE"), o.agente);
                if (const QString t = condizioniFonte(c); !t.isEmpty())
                    righe << t;
                righe << finestreDate(o, QStringLiteral("D.DATA"), par);
                // Positions 2 and 3 are the customer, 4 to 6 type, article and description, 7 to 9
                // the header fields. Those that are constants in this call are left out of the
                // grouping.
                Raggruppa_ramo_fonte(righe, o, QStringLiteral("D.DATA"),
                                     {{2, o.clienti},
                                      {3, o.clienti},
                                      {4, true},
                                      {5, true},
                                      {6, true},
                                      {7, testata},
                                      {8, testata},
                                      {9, testata}});
            }
        }

        // Retail sale and return lines: a sale on a causal that unloads, a
        // return on one that loads (the movements that documents generate
        // are neither, so no invoice line counts twice).
        if (leggeFonte(o.documenti, Documenti_fatturato::Vendite_dettaglio) && o.agente <= 0) {
            // With an agent set this block is skipped whole, so a missing table is not reported,
            // while Testate does report it.
            const QString movdet = a.Sql(QStringLiteral("MOVDET"));
            if (movdet.isEmpty() || causali.isEmpty()) {
                m_avvisi << Avviso_tabella_mancante(Documenti_fatturato::Vendite_dettaglio, a.anno, cartella);
            } else if (diretta) {
                piano.rami.push_back({Fonte_somme::Vendite_dettaglio, File_fonte(a, QStringLiteral("MOVDET")),
                                      QString(), File_fonte(a, kCausaliFonti)});
            } else {
                QStringList s{QStringLiteral("SELECT ") + Colonna_data_fonte(o, QStringLiteral("D.DATA_REG")) +
                                  QLatin1Char(',') + Colonne_clienti_fonte(o) + QStringLiteral("D.TIPO,D.ARTICOLO,") +
                                  descrizione,
                              campi_vuoti,
                              Somma_fonte(o, QStringLiteral("IIF(D.TIPOMOV='J',-D.IMPORTONET,D.IMPORTONET)")) +
                                  QStringLiteral(" AS TNET, ")};
                if (o.tlor)
                    s << Somma_fonte(o, QStringLiteral("IIF(D.TIPOMOV='J',-D.IMPORTO,D.IMPORTO)")) +
                             QStringLiteral(" AS TLOR, ");
                s << quantitaRiga(o, QStringLiteral("IIF(D.TIPOMOV='J',-D.QTA,D.QTA)"));
                colonneUltime(s, o, QStringLiteral("D.DATA_REG"), par);
                inizio(s);
                righe << QStringLiteral("FROM ") + movdet + QStringLiteral(" D ");
                righe << QStringLiteral("LEFT OUTER JOIN ") + causali + QStringLiteral(" S ON (S.CODICE=D.CAUSALE) ");
                righe << tipo_riga + (o.escludi_zero ? QStringLiteral("AND (D.IMPORTONET<>0) ") : QString());
                // Retail lines carry their own causal test in place of causaleRiga, so
                // causale_fatturato does not change this branch.
                righe << QStringLiteral(" AND (S.CODICE>0) AND (((D.TIPOMOV='V') AND (S.GIACENZA='-')) OR "
                                        "((D.TIPOMOV='J') AND (S.GIACENZA='+'))) ")
                      << QStringLiteral(" AND (D.ARTICOLO<>'.3') ");
                Condizioni_sql c(par);
                filtriRiga(o, c);
                if (const QString t = condizioniFonte(c); !t.isEmpty())
                    righe << t;
                righe << finestreDate(o, QStringLiteral("D.DATA_REG"), par);
                Raggruppa_ramo_fonte(righe, o, QStringLiteral("D.DATA_REG"),
                                     {{2, o.clienti}, {3, o.clienti}, {4, true}, {5, true}, {6, true}});
            }
        }

        // Receipt lines, with their header of the same folder.
        if (leggeFonte(o.documenti, Documenti_fatturato::Ricevute) && o.agente <= 0) {
            const QString ricmov = a.Sql(QStringLiteral("RICMOV"));
            // Receipts always need their header in the same folder, because the STATO filter below
            // reads it even when no header field is selected.
            const bool con_testata =
                a.Cartella_tabella(QStringLiteral("RICEVUTE")) == a.Cartella_tabella(QStringLiteral("RICMOV"));
            if (ricmov.isEmpty() || causali.isEmpty() || !con_testata) {
                m_avvisi << Avviso_tabella_mancante(Documenti_fatturato::Ricevute, a.anno, cartella,
                                                    o.avviso_ricevute_vendite);
            } else if (diretta) {
                piano.rami.push_back({Fonte_somme::Ricevute, File_fonte(a, QStringLiteral("RICMOV")),
                                      File_fonte(a, QStringLiteral("RICEVUTE")), File_fonte(a, kCausaliFonti)});
            } else {
                QStringList s{QStringLiteral("SELECT ") + Colonna_data_fonte(o, QStringLiteral("D.DATA")) +
                                  QLatin1Char(',') + Colonne_clienti_fonte(o) + QStringLiteral("D.TIPO,D.ARTICOLO,") +
                                  descrizione,
                              campi_vuoti, Somma_fonte(o, QStringLiteral("D.IMPXFAT")) + QStringLiteral(" AS TNET, ")};
                if (o.tlor)
                    s << Somma_fonte(o, QStringLiteral("D.IMPORTO")) + QStringLiteral(" AS TLOR, ");
                s << quantitaRiga(o, QStringLiteral("D.QTA"));
                colonneUltime(s, o, QStringLiteral("D.DATA"), par);
                inizio(s);
                righe << QStringLiteral("FROM ") + ricmov + QStringLiteral(" D ");
                righe << QStringLiteral("LEFT OUTER JOIN ") + a.Sql(QStringLiteral("RICEVUTE")) +
                             QStringLiteral(" F ON ((D.NUMERO=F.NUMERO) AND (D.DATA=F.DATA) AND "
                                            "(D.CODCAUSA=F.CODCAUSA)) ");
                righe << QStringLiteral("LEFT OUTER JOIN ") + causali + QStringLiteral(" S ON (S.CODICE=D.CODCAUSA) ");
                righe << tipo_riga + (o.escludi_zero ? QStringLiteral("AND (D.IMPXFAT<>0) ") : QString());
                // A line with no matching header has a NULL STATO after the LEFT JOIN and so
                // passes, like one whose header has state 0.
                righe << QStringLiteral(" AND ((F.STATO=0) OR (F.STATO IS NULL)) ") << causaleRiga(o)
                      << QStringLiteral(" AND (D.ARTICOLO<>'.3') ");
                Condizioni_sql c(par);
                filtriRiga(o, c);
                if (const QString t = condizioniFonte(c); !t.isEmpty())
                    righe << t;
                righe << finestreDate(o, QStringLiteral("D.DATA"), par);
                Raggruppa_ramo_fonte(righe, o, QStringLiteral("D.DATA"),
                                     {{2, o.clienti}, {3, o.clienti}, {4, true}, {5, true}, {6, true}});
            }
        }
    }
    if (diretta) {
        m_rami = int(piano.rami.size());
        righe = Select_somme(o, piano, par);
    }
    // No ORDER BY is added, unlike in Testate: a caller that needs an order must add it. Without
    // sources the union leaves this list empty.
    return righe;
}

std::vector<QString> Righe_senza_fonti(const std::vector<SqlColumnHint> &colonne, const QString &into)
{
    QStringList l;
    // Each column gets a literal of its own kind, so that the empty result still has the expected
    // columns: TNET, numeric with 2 decimals, becomes 0.0 AS [TNET], MMCC becomes 0 and a text ''.
    // The square brackets are needed for names such as DESC, which is an SQL keyword.
    for (const SqlColumnHint &c : colonne)
        l << (c.type == 'D'   ? QStringLiteral("NULL")
              : c.type == 'N' ? (c.decimals > 0 ? QStringLiteral("0.0") : QStringLiteral("0"))
                              : QStringLiteral("''")) +
                 QStringLiteral(" AS [") + QString::fromStdString(c.name) + QLatin1Char(']');
    std::vector<QString> s{QStringLiteral("SELECT ") + l.join(u',') + QLatin1Char(' ')};
    if (!into.isEmpty())
        s.push_back(QStringLiteral("INTO ") + into + QLatin1Char(' '));
    // The condition is never true: the select gives columns without rows, and with INTO an empty
    // table.
    s.push_back(QStringLiteral("WHERE 1=0 "));
    return s;
}

} // namespace vorn
