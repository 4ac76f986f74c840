/*
 * Makes the sell-out text file in stages: options from an INI file, a chain of SQL steps over work
 * tables, then records of text fields collected in memory. The caller clears the old work tables,
 * runs the chain, turns each result row into a Riga_sellout and adds it with its customer to an
 * Estratto_sellout. Closing the extract adds the footer, and only then are the bytes complete for
 * reading or writing. The flag propria, set from the article's status code, decides how a row is
 * written and which counter it raises.
 */
#include "lib/statistiche/fatturati/estratto_sellout.h"

#include "lib/controlli/conversioni.h"
#include "lib/controlli/nomi_file.h"
#include "lib/scrittori/file_separato.h"
#include "lib/sql/catena_sql.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/statistiche/fatturati/somme_sellout.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table.h"
#include "platform/table/table_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <exception>
#include <set>

namespace vorn {

// A file that can't be opened gives the defaults, so attivo is false. The option somme_in_lettura
// isn't read here and keeps its default.
Opzioni_sellout Leggi_opzioni_sellout(const QString &file_ini)
{
    Opzioni_sellout o;
    QFile f(file_ini);
    if (!f.open(QIODevice::ReadOnly))
        return o;
    // Section DATI, keys in any case; the values as written.
    QString sezione, attiva;
    // Splitting on LF leaves a CR at the end of Windows lines, and trimming the line removes it.
    // The same trimming drops blanks at the end of a value, while blanks right after the "="
    // survive: "STATUS_PER= A " gives " A".
    for (const QByteArray &b : f.readAll().split('\n')) {
        const QString riga = QString::fromLatin1(b).trimmed();
        if (riga.startsWith(QLatin1Char('[')) && riga.endsWith(QLatin1Char(']'))) {
            sezione = riga.mid(1, riga.size() - 2).trimmed().toUpper();
            continue;
        }
        // Lines before the first section header are skipped too, since sezione is still empty
        // there.
        const qsizetype uguale = riga.indexOf(QLatin1Char('='));
        if (sezione != QStringLiteral("DATI") || uguale < 0)
            continue;
        // Only the first "=" divides key from value, so a value may contain others. When a key is
        // repeated, its last line wins.
        const QString chiave = riga.left(uguale).trimmed().toUpper(), valore = riga.mid(uguale + 1);
        if (chiave == QStringLiteral("ATTIVA"))
            attiva = valore.trimmed();
        else if (chiave == QStringLiteral("AREAFILE"))
            o.area_file = valore.trimmed();
        else if (chiave == QStringLiteral("STATUS_PER"))
            o.status_per = valore;
        else if (chiave == QStringLiteral("STATUS_CON"))
            o.status_con = valore;
    }
    // Decided after the whole file is read, so the order of the keys doesn't matter. A missing or
    // non-numeric ATTIVA converts to 0. The test for an empty AREAFILE must stay beside exists(),
    // because QDir takes an empty path as the working directory.
    o.attivo = attiva.toInt() == 1 && !o.area_file.isEmpty() && QDir(o.area_file).exists() &&
               !o.status_per.trimmed().isEmpty() && !o.status_con.trimmed().isEmpty();
    return o;
}

QString Nome_file_sellout(const QString &partita_iva, const QDate &data, const QTime &ora)
{
    // Cutting and padding keep this part at 11 characters, so with a valid date and time the whole
    // name is 35 long.
    QString p = partita_iva.left(11).leftJustified(11, QLatin1Char(' '));
    // The limit of 128 is needed because isLetterOrNumber also accepts accented and non-Latin
    // letters; "IT/12è" becomes "IT_12_" before its padding blanks.
    for (QChar &c : p)
        if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char(' '))
            c = QLatin1Char('_');
    return QStringLiteral("WHS_") + p + QLatin1Char('_') + data.toString(QStringLiteral("yyyyMMdd")) +
           QLatin1Char('_') + ora.toString(QStringLiteral("HHmmss")) + QStringLiteral(".txt");
}

QString Numero_sellout(double x, int decimali)
{
    // Only an exact zero takes the short form; a tiny value goes on and gets its decimals.
    if (x == 0)
        return QStringLiteral("0");
    // Done before the cut to seven decimals: a sum that came out as 0.29999999999999993 becomes
    // 0.3 here, where a plain cut would give 0,2999999.
    if (decimali > 6)
        x = std::round(x * 1e10) / 1e10;
    QString t = Arrotonda_testo(decimali, x);
    // The points are thousands separators: "1.234,50" becomes "1234,50", with the decimal comma
    // untouched.
    t.remove(QLatin1Char('.'));
    return t;
}

QString Unita_sellout(const QString &um)
{
    const QString u = um.trimmed().toUpper();
    static const struct
    {
        // Unused places hold nullptr, which the search skips. The litre row fills all four, so a
        // fifth code there needs a larger array.
        const char *codici[4];
        const char *nome;
    } nomi[] = {
        {{"N", "NU", "N.", nullptr}, "Numero"},  {{"P", "PZ", "PE", nullptr}, "Pezzi"},
        {{"CA", "C", "CR", nullptr}, "Cartoni"}, {{"FU", "FS", nullptr, nullptr}, "Fusti"},
        {{"L", "L.", "LI", "LT"}, "Litri"},
    };
    for (const auto &n : nomi)
        for (const char *c : n.codici)
            if (c && u == QLatin1String(c))
                return QString::fromLatin1(n.nome);
    // The unknown code keeps its own case: " kg " comes back as "kg", not "KG".
    return um.trimmed();
}

// The period goes out as months only, so a range starting on 5 March 2024 is written as 202403
// although the rows are chosen by full dates.
QStringList Testata_sellout(const QDate &elaborazione, const QDate &da, const QDate &a, const QString &partita_iva,
                            const QString &ragione, const QString &nome_file)
{
    return {QStringLiteral("H"),
            elaborazione.toString(QStringLiteral("yyyyMMdd")),
            da.toString(QStringLiteral("yyyyMM")),
            a.toString(QStringLiteral("yyyyMM")),
            partita_iva.left(11).trimmed(),
            ragione.left(60).trimmed(),
            nome_file};
}

namespace {

QString oNd(const QString &s)
{
    const QString t = s.trimmed();
    return t.isEmpty() ? QStringLiteral("ND") : t;
}

// The result has exactly 20 characters: a longer code keeps its last 20, a shorter one gets zeros
// in front. "CONCORRENZA", 11 letters, gets nine zeros, and a blank code becomes 20 zeros.
QString codiceVenti(const QString &codice)
{
    const QString t = codice.trimmed();
    return t.size() > 20 ? t.right(20) : t.rightJustified(20, QLatin1Char('0'));
}

} // namespace

// The fields are positional, so the empty and constant ones must stay to keep the others in place.
// A competing row hides its article, quantity, amount and price behind fixed values, but its
// hectolitres are still the real sum.
QStringList Corpo_sellout(const Riga_sellout &r, const Cliente_sellout &c)
{
    // Blank parts are left out before joining, so the name has no double blanks from them; the cut
    // to 60 characters applies to the joined name.
    QStringList nome;
    for (const QString &s : {c.rag_soc, c.de_agg1, c.de_agg2})
        if (!s.trimmed().isEmpty())
            nome << s.trimmed();
    const QString concorrenza = QStringLiteral("CONCORRENZA");
    QStringList f;
    f.reserve(36);
    f << QStringLiteral("B") << (r.propria ? QStringLiteral("01") : QStringLiteral("02"))
      << (r.propria ? Unita_sellout(r.um) : QStringLiteral("Numero"))
      << (r.propria ? Numero_sellout(r.quantita, 2) : QStringLiteral("0")) << QStringLiteral("0")
      << Numero_sellout(r.ettolitri, 7) << QStringLiteral("0")
      << (r.propria ? Numero_sellout(r.importo, 2) : QStringLiteral("0"))
      << Numero_con_zeri(c.mmcc, 11) + Numero_con_zeri(c.ssss, 4) << nome.join(QLatin1Char(' ')).left(60) << QString()
      << QString() << QString() << c.indirizzo.trimmed() << QString() << c.cap.trimmed() << c.localita.trimmed()
      << c.provincia.trimmed() << QString() << QStringLiteral("ND") << oNd(c.partita_iva) << oNd(c.codice_fiscale)
      << QString() << QString() << QString() << QString() << QString()
      << codiceVenti(r.propria ? r.articolo : concorrenza)
      << (r.propria ? r.descrizione.left(50).trimmed() : concorrenza) << QStringLiteral("ND") << QStringLiteral("ND")
      << QString() << QStringLiteral("ND") << (r.propria ? QStringLiteral("1,00") : QStringLiteral("9999"))
      << (r.propria ? Numero_sellout(r.imppunto, 2) : QStringLiteral("9999"))
      << r.data.toString(QStringLiteral("yyyyMMdd"));
    return f;
}

// The first count covers body records only, without header and footer.
QStringList Piede_sellout(int corpi, int propri, int concorrenti)
{
    return {QStringLiteral("F"), QString::number(corpi), QString::number(propri), QString::number(concorrenti)};
}

namespace {

// These names must match the INTO targets of Catena_sellout; a work table added there needs its
// name here too, or its file is left behind.
const QStringList kTabelle_sellout{QStringLiteral("_ARTBIR"), QStringLiteral("_CAUBIR"), QStringLiteral("_CLIBIR"),
                                   QStringLiteral("_FATBIR")};

// cleanPath drops a final slash, so "C:/lavori/" and "C:/lavori" both give "[C:/lavori/_ARTBIR]".
QString lavoro(const Tabelle_sellout &t, const QString &nome)
{
    return QLatin1Char('[') + QDir::cleanPath(t.cartella_lavoro) + QLatin1Char('/') + nome + QLatin1Char(']');
}

QString errore(const char *cosa)
{
    return QStringLiteral("ATTENZIONE !\n\nErrore Selezione ") + QLatin1String(cosa) +
           QStringLiteral(" SQL.\nFine Lavoro.\n\n");
}

// Only blanks at the end go, as DBF text fields are padded to their width; leading blanks remain
// part of the code.
QString Senza_blank_sellout(QString s)
{
    while (s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

// An article whose IMPPUNTO is blank counts 1 litre a unit, one of 0 none.
// The engine reads both as 0 (and "IS NULL" is true for both), so _ARTBIR
// takes IMPPUNTO as stored and here the blank ones of ARTICOLI become 1.
bool Litri_vuoti_sellout(const Tabelle_sellout &t, const Opzioni_sellout &o, QString &testo)
{
    // One try covers both tables, so a standard exception from either becomes false with its text
    // in testo.
    try {
        QString articoli = t.articoli.trimmed();
        // The SQL path is turned into a file path for Table: "[D:/dati/ARTICOLI]" becomes
        // "D:/dati/ARTICOLI.DBF".
        if (articoli.startsWith(QLatin1Char('[')) && articoli.endsWith(QLatin1Char(']')))
            articoli = articoli.mid(1, articoli.size() - 2);
        if (!articoli.endsWith(QLatin1String(".DBF"), Qt::CaseInsensitive))
            articoli += QStringLiteral(".DBF");
        const QString per = Senza_blank_sellout(o.status_per), con = Senza_blank_sellout(o.status_con);
        std::set<QString> vuoti;
        Table a;
        TableOpenOptions lettura;
        lettura.readOnly = true;
        a.Open(resolvePath(articoli.toStdString()), {}, lettura);
        for (a.GoTop(); !a.Eof(); a.Skip(1)) {
            if (!a.IsBlank("IMPPUNTO"))
                continue;
            // The same two status codes as in the statement that makes _ARTBIR, so articles
            // outside the extract aren't collected.
            const QString status = Senza_blank_sellout(a.GetString("STATUSC"));
            if (status == per || status == con)
                vuoti.insert(Senza_blank_sellout(a.GetString("CODICE")));
        }
        a.Close();
        // With no blank value there is nothing to change, and _ARTBIR isn't opened at all.
        if (vuoti.empty())
            return true;
        Table w;
        TableOpenOptions esclusiva;
        esclusiva.exclusive = true;
        w.Open(resolvePath(QDir(t.cartella_lavoro).filePath(QStringLiteral("_ARTBIR.DBF")).toStdString()), {},
               esclusiva);
        for (w.GoTop(); !w.Eof(); w.Skip(1)) {
            if (vuoti.count(Senza_blank_sellout(w.GetString("CODICE"))) == 0)
                continue;
            // With 1 litre a unit, 100 units later count 100 * 1 * 0.01 = 1 hectolitre.
            w.ReplaceDouble("IMPPUNTO", 1);
            w.Commit();
        }
        w.Close();
        return true;
    } catch (const std::exception &e) {
        testo = QString::fromLocal8Bit(e.what());
        return false;
    }
}

} // namespace

void Elimina_tabelle_sellout(const QString &cartella_lavoro)
{
    // The result of each removal is ignored, since a table may have no file: _FATBIR isn't made
    // when the lines are summed while read.
    for (const QString &n : kTabelle_sellout)
        QFile::remove(QDir(cartella_lavoro).filePath(n + QStringLiteral(".DBF")));
}

// The order matters: the last step reads _ARTBIR, _CAUBIR and _CLIBIR, so the steps that fill them
// come first.
void Catena_sellout(Catena_sql &catena, const Tabelle_sellout &t, const Opzioni_sellout &o, const QDate &da,
                    const QDate &a)
{
    const SqlValue per = SqlValue::text(o.status_per), con = SqlValue::text(o.status_con);
    catena.Mostra_istruzione(true);
    // IMPPUNTO as stored, the blank ones made 1 by the next step: "IS NULL"
    // is true for 0 too and would count an article of 0 litres as 1.
    catena.Passo(QStringLiteral(" Selezione Articoli in corso ..."), errore("Articoli"),
                 {QStringLiteral("SELECT CODICE,[DESC] AS DESCART,STATUSC,UPPER(UNITA_MISU) AS UM,"),
                  QStringLiteral("IMPPUNTO"), QStringLiteral("INTO ") + lavoro(t, QStringLiteral("_ARTBIR")),
                  QStringLiteral("FROM ") + t.articoli, QStringLiteral("WHERE (STATUSC=?) OR (STATUSC=?)"),
                  QStringLiteral("ORDER BY CODICE")},
                 {per, con});
    // Must stand after the statement that creates _ARTBIR and before the invoice lines use
    // IMPPUNTO. The lambda holds copies of t and o, so it doesn't depend on the caller's objects
    // when it runs.
    catena.Lavoro(errore("Articoli"), [t, o](QString &testo) { return Litri_vuoti_sellout(t, o, testo); });
    // This table also acts as a filter, since invoice lines whose reason isn't in it are left out.
    // TIPO is kept because it decides the sign of a line.
    catena.Passo(QStringLiteral(" Selezione Causali in corso ..."), errore("Causali"),
                 {QStringLiteral("SELECT TIPO,CODICE INTO ") + lavoro(t, QStringLiteral("_CAUBIR")),
                  QStringLiteral("FROM ") + t.causali,
                  QStringLiteral("WHERE (UPPER(TIPO) IN ('F','A','R','N','D','H','K'))"),
                  QStringLiteral("AND ((UPPER(FATTURATO1)='S') OR (UPPER(FATTURATO2)='S'))"),
                  QStringLiteral("ORDER BY CODICE")});
    // PUNTA carries the row id on to PUNTACLI, so name and address needn't be copied into the work
    // table.
    catena.Passo(QStringLiteral(" Selezione Clienti in corso ..."), errore("Clienti"),
                 {QStringLiteral("SELECT MMCC,SSSS,COD_PARTIV,COD_FISCAL,ROWID AS PUNTA"),
                  QStringLiteral("INTO ") + lavoro(t, QStringLiteral("_CLIBIR")), QStringLiteral("FROM ") + t.clienti,
                  QStringLiteral("ORDER BY MMCC,SSSS")});
    // Both ways must give the same column names, because Riga_sellout_da reads either result.
    if (o.somme_in_lettura) {
        Piano_somme_sellout piano;
        piano.fatture = t.fatture;
        piano.articoli = lavoro(t, QStringLiteral("_ARTBIR"));
        piano.causali = lavoro(t, QStringLiteral("_CAUBIR"));
        piano.clienti = lavoro(t, QStringLiteral("_CLIBIR"));
        piano.status_per = o.status_per;
        // Dates become whole numbers that sort like the days: 5 March 2024 is 20240000 + 300 + 5 =
        // 20240305.
        const auto giorno = [](const QDate &d) { return d.year() * 10000 + d.month() * 100 + d.day(); };
        if (da.isValid() && a.isValid()) {
            piano.da = giorno(da);
            piano.a = giorno(a);
        } else { // BETWEEN NULL takes no line
            piano.da = 1;
            piano.a = 0;
        }
        Parametri_sql p;
        catena.Risultato(QStringLiteral(" Selezione Fatture in corso ..."), errore("Fatture"),
                         {QStringLiteral("SELECT DATA,STATUSC,COD_PARTIV,COD_FISCAL,ARTICOLO,DESCART,UM,IMPPUNTO,"),
                          QStringLiteral("QTAPER,QTAHL,IMPPER,PUNTACLI"),
                          QStringLiteral("FROM ") + Sql_somme_sellout(p, piano)},
                         p.Valori());
        return;
    }
    // Lines of type N are subtracted: 5 units on another type and 2 on N leave 3.
    const QString segno = QStringLiteral("IIF(C.TIPO='N',-F.QTA,F.QTA)");
    // Competing articles get one common code, description, unit and price, so they fall into one
    // row per day, status and pair of tax numbers. Their hectolitres still use each article's own
    // IMPPUNTO: 240 units of 0.33 litres give 0.792. Customers sharing both tax numbers share a
    // row, and MAX(R.PUNTA) picks one of them. The WHERE conditions on A, C and R drop lines the
    // outer joins left unmatched. A group whose quantities cancel out gives no row, whatever its
    // amount. The bound values follow the placeholders: four status codes, then the two dates.
    catena.Risultato(
        QStringLiteral(" Selezione Fatture in corso ..."), errore("Fatture"),
        {QStringLiteral("SELECT F.DATA,A.STATUSC,R.COD_PARTIV,R.COD_FISCAL,"),
         QStringLiteral("IIF(A.STATUSC=?,F.ARTICOLO,'CONCORRENZA') AS ARTICOLO,"),
         QStringLiteral("IIF(A.STATUSC=?,A.DESCART,'CONCORRENZA') AS DESCART,"),
         QStringLiteral("IIF(A.STATUSC=?,A.UM,'N.') AS UM,"),
         QStringLiteral("IIF(A.STATUSC=?,A.IMPPUNTO,0) AS IMPPUNTO,"),
         QStringLiteral("SUM(") + segno + QStringLiteral(") AS QTAPER,"),
         QStringLiteral("SUM(IIF(F.QTA IS NULL,0,") + segno + QStringLiteral("*A.IMPPUNTO*0.01)) AS QTAHL,"),
         QStringLiteral("SUM(IIF(C.TIPO='N',-F.IMPXFAT,F.IMPXFAT)) AS IMPPER,"),
         QStringLiteral("MAX(R.PUNTA) AS PUNTACLI"),
         QStringLiteral("INTO ") + lavoro(t, QStringLiteral("_FATBIR")),
         QStringLiteral("FROM ") + t.fatture + QStringLiteral(" F"),
         QStringLiteral("LEFT OUTER JOIN ") + lavoro(t, QStringLiteral("_ARTBIR")) +
             QStringLiteral(" A ON (A.CODICE=F.ARTICOLO)"),
         QStringLiteral("LEFT OUTER JOIN ") + lavoro(t, QStringLiteral("_CAUBIR")) +
             QStringLiteral(" C ON (C.CODICE=F.CODCAUSA)"),
         QStringLiteral("LEFT OUTER JOIN ") + lavoro(t, QStringLiteral("_CLIBIR")) +
             QStringLiteral(" R ON ((R.MMCC=F.MMCC) AND (R.SSSS=F.SSSS))"),
         QStringLiteral("WHERE (A.CODICE=F.ARTICOLO) AND (C.CODICE=F.CODCAUSA)"),
         QStringLiteral("AND (F.TIPO='A')"),
         QStringLiteral("AND (F.DATA BETWEEN ? AND ?)"),
         QStringLiteral("AND ((R.MMCC=F.MMCC) AND (R.SSSS=F.SSSS))"),
         QStringLiteral("GROUP BY 1,2,3,4,5,6,7,8"),
         QStringLiteral("HAVING SUM(") + segno + QStringLiteral(")<>0"),
         QStringLiteral("ORDER BY A.STATUSC,F.DATA,R.COD_PARTIV,R.COD_FISCAL,F.ARTICOLO")},
        {per, per, per, per, SqlValue::date(da), SqlValue::date(a)});
}

Riga_sellout Riga_sellout_da(const SqlRowSet &r, const QString &status_per)
{
    Riga_sellout x;
    x.data = r.getDate("DATA");
    // Both sides are trimmed, because the option keeps blanks as written and the column may be
    // padded; the case still has to match.
    x.propria = r.getString("STATUSC").trimmed() == status_per.trimmed();
    x.articolo = r.getString("ARTICOLO");
    x.descrizione = r.getString("DESCART");
    x.um = r.getString("UM");
    x.imppunto = r.getDouble("IMPPUNTO");
    x.quantita = r.getDouble("QTAPER");
    x.ettolitri = r.getDouble("QTAHL");
    x.importo = r.getDouble("IMPPER");
    return x;
}

Estratto_sellout::Estratto_sellout(QStringList testata) : m_testata(std::move(testata)), m_file(new File_separato) {}

// Defined here because the header only declares File_separato, and delete needs the complete type.
Estratto_sellout::~Estratto_sellout()
{
    delete m_file;
}

void Estratto_sellout::Aggiungi(const Riga_sellout &riga, const Cliente_sellout &cliente)
{
    // The counters double as the mark that the header is still due, so they may rise only after
    // this test.
    if (m_propri + m_concorrenti == 0)
        m_file->Aggiungi(m_testata);
    m_file->Aggiungi(Corpo_sellout(riga, cliente));
    ++(riga.propria ? m_propri : m_concorrenti);
}

// An extract without rows still gets its header, followed by a footer of three zeros. Call it
// once, after the last row, as each call appends a footer.
void Estratto_sellout::Chiudi()
{
    if (m_propri + m_concorrenti == 0)
        m_file->Aggiungi(m_testata);
    m_file->Aggiungi(Piede_sellout(m_propri + m_concorrenti, m_propri, m_concorrenti));
}

QByteArray Estratto_sellout::Dati() const
{
    // Code page and line ending must stay the same as in Scrivi and Scrivi_copia, so that these
    // bytes match the written file.
    return m_file->Dati(Codifica_fisso::Cp1252, QByteArrayLiteral("\r\n"));
}

bool Estratto_sellout::Scrivi(const QString &cartella, const QString &nome, QString &errore) const
{
    // An empty path means the name was refused; the method then returns before anything is
    // written.
    const QString percorso = Percorso_file_sicuro(cartella, nome);
    if (percorso.isEmpty()) {
        errore = QStringLiteral("Nome di file non valido: ") + nome + QStringLiteral(".");
        return false;
    }
    return m_file->Scrivi(percorso, Codifica_fisso::Cp1252, QByteArrayLiteral("\r\n"), errore);
}

// The path is already complete, so no folder and name are joined here.
bool Estratto_sellout::Scrivi_copia(const QString &percorso, QString &errore) const
{
    return m_file->Scrivi(percorso, Codifica_fisso::Cp1252, QByteArrayLiteral("\r\n"), errore);
}

} // namespace vorn
