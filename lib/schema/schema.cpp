/*
 * Turns text descriptions of tables into TableSchema objects and refuses a set that does not hold
 * together. Parser works through one file line by line; readSchemaFile wraps it, and
 * readSchemaFolder runs it over a folder, ties table names to file names, sorts the result and
 * checks that the catalogue tables can hold the texts. checkSchemaKeys is a separate step which
 * the folder reading does not call. Another set, shared by the whole process, is stored by
 * setProgramSchema and searched by programSchema. The reading functions return false on failure,
 * and their output may then be partly filled.
 */
#include "lib/schema/schema.h"
#include "lib/schema/schema_testi.h"

#include "platform/table/table.h"
#include "platform/table/table_error.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cstdlib>
#include <set>

namespace vorn {

namespace {

// One row ties a scope to its word in the schema files. scopeName and scopeFromName both search
// this table, so a new TableScope value needs a row here to be readable in either direction.
struct ScopeName
{
    TableScope scope;
    const char *name;
};
constexpr ScopeName kScopes[] = {
    {TableScope::Program, "program"}, {TableScope::Data, "data"},       {TableScope::Common1, "common1"},
    {TableScope::Common2, "common2"}, {TableScope::Company, "company"}, {TableScope::Year, "year"},
};

using schema_testi::fileText;

// An empty name fails before the expression is tried. The first character may not be a digit, so
// "A1" passes and "1A" does not; lower case is refused rather than converted.
bool validName(const QString &name, int maxLength)
{
    static const QRegularExpression re(QStringLiteral("^[A-Z_][A-Z0-9_]*$"));
    return !name.isEmpty() && name.size() <= maxLength && re.match(name).hasMatch();
}

// Splits off the first blank-separated token of text.
QString takeToken(QString &text)
{
    // Trimming first lets callers take tokens one after another whatever the spacing between them.
    // On blank text the token is empty, which callers treat as a missing argument.
    text = text.trimmed();
    qsizetype i = 0;
    while (i < text.size() && !text.at(i).isSpace())
        ++i;
    const QString token = text.left(i);
    // What remains keeps its inner spaces, so a caption or a key expression of several words can
    // be used whole once the leading tokens are gone.
    text = text.mid(i).trimmed();
    return token;
}

// Line-by-line reader that fills the caller's TableSchema directly through a reference, so fields
// and indexes read before an error stay in it. The first error stops the reading; there is no list
// of errors.
class Parser
{
public:
    Parser(const std::filesystem::path &file, TableSchema &out, QString *error) : file_(file), out_(out), error_(error)
    {
    }

    bool run(const QString &text)
    {
        const QStringList lines = text.split(u'\n');
        for (int i = 0; i < lines.size(); ++i) {
            // Blank and comment lines are counted too, so the number in a message is the one a
            // text editor shows.
            line_ = i + 1;
            // Trimming also removes the carriage return left by files with Windows line ends. A
            // '#' counts as a comment mark just at the start of the trimmed line; further on it is
            // ordinary text.
            QString rest = lines.at(i).trimmed();
            if (rest.isEmpty() || rest.startsWith(u'#'))
                continue;
            const QString keyword = takeToken(rest);
            if (!line(keyword, rest))
                return false;
        }
        // Zero tells fail() that the error concerns the file as a whole, so the message carries no
        // line number.
        line_ = 0;
        return finish();
    }

private:
    // Returns false in every case, so that a caller can report and leave with a single return
    // statement.
    bool fail(const QString &what)
    {
        if (error_) {
            *error_ = line_ > 0 ? QStringLiteral("Schema %1, riga %2: %3").arg(fileText(file_)).arg(line_).arg(what)
                                : QStringLiteral("Schema %1: %2").arg(fileText(file_), what);
        }
        return false;
    }

    // Guards the keywords allowed one time per file. The flag is set before the arguments are
    // checked, which does no harm because a bad argument ends the reading anyway.
    bool once(bool &seen, const QString &keyword)
    {
        if (seen)
            return fail(QStringLiteral("\"%1\" ripetuto").arg(keyword));
        seen = true;
        return true;
    }

    bool line(const QString &keyword, QString rest)
    {
        if (keyword == u"table") {
            if (!once(seenTable_, keyword))
                return false;
            if (!validName(rest, 10))
                return fail(QStringLiteral("nome di tabella non valido \"%1\" (lettere maiuscole, cifre e _, al "
                                           "massimo 10 caratteri)")
                                .arg(rest));
            out_.name = rest;
            return true;
        }
        if (keyword == u"description") {
            if (!once(seenDescription_, keyword))
                return false;
            if (rest.isEmpty())
                return fail(QStringLiteral("descrizione vuota"));
            out_.description = rest;
            return true;
        }
        if (keyword == u"folder") {
            if (!once(seenFolder_, keyword))
                return false;
            if (!scopeFromName(rest, out_.scope))
                return fail(QStringLiteral("cartella sconosciuta \"%1\" (program, data, common1, common2, company, "
                                           "year)")
                                .arg(rest));
            return true;
        }
        if (keyword == u"flags") {
            if (!once(seenFlags_, keyword))
                return false;
            // All flags share one line, since a second "flags" line is refused. An empty list is
            // accepted and leaves the three values false.
            while (!rest.isEmpty()) {
                const QString flag = takeToken(rest);
                if (flag == u"KEY_SI")
                    out_.keySi = true;
                else if (flag == u"TRASF_SI")
                    out_.trasfSi = true;
                else if (flag == u"STAT_ACDB")
                    out_.statAcdb = true;
                else
                    return fail(
                        QStringLiteral("indicatore sconosciuto \"%1\" (KEY_SI, TRASF_SI, STAT_ACDB)").arg(flag));
            }
            return true;
        }
        // Needs no guard against repetition: a second "encrypted" sets the same value again.
        if (keyword == u"encrypted") {
            if (!rest.isEmpty())
                return fail(QStringLiteral("\"encrypted\" non vuole argomenti"));
            out_.encrypted = true;
            return true;
        }
        if (keyword == u"field")
            return field(rest);
        if (keyword == u"index")
            return index(rest);
        // Both lines belong to the index opened last, so they must come after its "index" line;
        // their order between themselves is free.
        if (keyword == u"key" || keyword == u"desc") {
            if (out_.indexes.empty())
                return fail(QStringLiteral("\"%1\" fuori da un indice").arg(keyword));
            if (rest.isEmpty())
                return fail(QStringLiteral("\"%1\" vuoto").arg(keyword));
            QString &target = keyword == u"key" ? out_.indexes.back().key : out_.indexes.back().description;
            // An empty target means "not given yet". This holds because an empty argument has
            // already been refused just above.
            if (!target.isEmpty())
                return fail(QStringLiteral("\"%1\" ripetuto nell'indice %2").arg(keyword).arg(out_.indexes.size()));
            target = rest;
            return true;
        }
        return fail(QStringLiteral("parola chiave sconosciuta \"%1\"").arg(keyword));
    }

    // Reads name, type, optional size and caption, and appends one field or a whole run of them.
    // Size rules are checked once, before the run is expanded; the name rules are applied to each
    // generated name.
    bool field(QString rest)
    {
        const QString name = takeToken(rest);
        const QString type = takeToken(rest);
        // The length test is needed beside contains(), which is also true for an empty string and
        // for a piece such as "CN".
        if (type.size() != 1 || !QStringLiteral("CNDLM").contains(type))
            return fail(QStringLiteral("tipo di campo non valido \"%1\" (C, N, D, L, M)").arg(type));
        const char t = static_cast<char>(type.at(0).toLatin1());
        // Types D, L and M have a fixed width; 0 marks C and N, whose width must come from the
        // file.
        int width = t == 'D' ? 8 : t == 'L' ? 1 : t == 'M' ? 10 : 0;
        int decimals = 0;
        static const QRegularExpression sizeRe(QStringLiteral("^(\\d+)(?:\\.(\\d+))?$"));
        // The size is taken from a copy, so that when the next word is not a number it stays in
        // rest as the start of the caption. "D Data inizio" keeps the whole caption, while "N 15.2
        // Capitale sociale" gives width 15, 2 decimals and the caption "Capitale sociale".
        QString probe = rest;
        const QString sizeToken = takeToken(probe);
        const auto size = sizeRe.match(sizeToken);
        if (size.hasMatch()) {
            const int w = size.captured(1).toInt();
            const int d = size.captured(2).isEmpty() ? 0 : size.captured(2).toInt();
            // A size written after D, L or M is accepted when it repeats the fixed width: "D 8"
            // passes, "D 10" is an error.
            if (width != 0 && (w != width || d != 0))
                return fail(QStringLiteral("il campo di tipo %1 ha larghezza fissa %2").arg(type).arg(width));
            width = w;
            decimals = d;
            rest = probe;
        } else if (width == 0) {
            return fail(QStringLiteral("larghezza mancante per il campo %1").arg(name));
        }
        if (t == 'C' && (width < 1 || width > 1000 || decimals != 0))
            return fail(QStringLiteral("larghezza non valida per il campo %1 (carattere: da 1 a 1000)").arg(name));
        // The width includes the decimal point and at least one digit before it. With 2 decimals
        // the width must be 4 or more: "4.2" passes and "3.2" fails, since 2 is greater than 3 -
        // 2.
        if (t == 'N' && (width < 1 || width > 19 || (decimals > 0 && decimals > width - 2)))
            return fail(QStringLiteral("larghezza non valida per il campo %1 (numerico: fino a 19, decimali "
                                       "almeno 2 meno della larghezza)")
                            .arg(name));

        // A run of fields: PREFIX{a..b}SUFFIX.
        static const QRegularExpression runRe(QStringLiteral("^([A-Z0-9_]*)\\{(\\d+)\\.\\.(\\d+)\\}([A-Z0-9_]*)$"));
        const auto run = runRe.match(name);
        // Without this test a malformed run such as "DESC{1-5}" would go on as a plain name and be
        // reported less clearly by the name check.
        if (name.contains(u'{') && !run.hasMatch())
            return fail(QStringLiteral("serie di campi non valida \"%1\" (esempio: DESC{1..250})").arg(name));
        // For a plain name first and last both stay 0, so the loop below runs exactly once.
        int first = 0, last = 0, digits = 0;
        if (run.hasMatch()) {
            first = run.captured(2).toInt();
            last = run.captured(3).toInt();
            // A leading zero in the first number fixes the count of digits: {01..66} gives 2, so 7
            // is written "07". {1..250} gives 0, which means no padding.
            digits = run.captured(2).startsWith(u'0') ? static_cast<int>(run.captured(2).size()) : 0;
            // The limit keeps a mistyped bound from creating a huge table: at most 2000 fields
            // come from one run.
            if (last < first || last - first >= 2000)
                return fail(QStringLiteral("serie di campi non valida \"%1\"").arg(name));
        }
        for (int n = first; n <= last; ++n) {
            SchemaField f;
            f.type = t;
            f.width = width;
            f.decimals = decimals;
            f.caption = rest;
            if (run.hasMatch()) {
                const QString number = QStringLiteral("%1").arg(n, digits, 10, QLatin1Char('0'));
                f.name = run.captured(1) + number + run.captured(4);
                // The caption gets the same padded number as the name, so "Didascalia campo {}" on
                // DESC{1..250} becomes "Didascalia campo 7" for DESC7.
                f.caption.replace(QStringLiteral("{}"), number);
            } else {
                f.name = name;
            }
            // Checked inside the loop because the length changes with the number. With a prefix of
            // 9 letters and {1..10}, numbers 1 to 9 give 10 characters and pass, while 10 gives 11
            // and fails.
            if (!validName(f.name, 10))
                return fail(QStringLiteral("nome di campo non valido \"%1\" (lettere maiuscole, cifre e _, al massimo "
                                           "10 caratteri)")
                                .arg(f.name));
            if (out_.fieldNum(f.name) != 0)
                return fail(QStringLiteral("campo %1 ripetuto").arg(f.name));
            out_.fields.push_back(f);
        }
        return true;
    }

    bool index(QString rest)
    {
        // A new index closes the one before it, which must by now have both its key and its
        // description.
        if (!checkLastIndex())
            return false;
        const QString slot = takeToken(rest);
        const QString file = takeToken(rest);
        bool ok = false;
        const int n = slot.toInt(&ok);
        if (!ok || n < 1 || n > kMaxIndexSlots)
            return fail(QStringLiteral("numero di indice non valido \"%1\" (da 1 a %2)").arg(slot).arg(kMaxIndexSlots));
        // Slots must be written in order without gaps, because the position in the vector is the
        // slot number: with two indexes already read only 3 is accepted. This keeps slot n at
        // indexes[n-1].
        if (n != static_cast<int>(out_.indexes.size()) + 1)
            return fail(QStringLiteral("indice %1 fuori sequenza: atteso %2").arg(n).arg(out_.indexes.size() + 1));
        if (!validName(file, 10) || !rest.isEmpty())
            return fail(QStringLiteral("nome del file indice non valido \"%1\"").arg(file));
        SchemaIndex idx;
        idx.file = file;
        out_.indexes.push_back(idx);
        // Remembered because a missing "key" or "desc" is noticed later, at the next "index" line
        // or at the end of the file.
        indexLine_ = line_;
        return true;
    }

    bool checkLastIndex()
    {
        if (out_.indexes.empty())
            return true;
        const SchemaIndex &idx = out_.indexes.back();
        if (idx.key.isEmpty() || idx.description.isEmpty()) {
            // Moves the message back to the line where the incomplete index was opened.
            line_ = indexLine_;
            return fail(
                QStringLiteral("l'indice %1 (%2) richiede \"key\" e \"desc\"").arg(out_.indexes.size()).arg(idx.file));
        }
        return true;
    }

    // Checks what can be known only after the last line. "flags" and "encrypted" are optional, so
    // their absence is not an error.
    bool finish()
    {
        if (!checkLastIndex())
            return false;
        line_ = 0;
        if (!seenTable_)
            return fail(QStringLiteral("manca \"table\""));
        if (!seenDescription_)
            return fail(QStringLiteral("manca \"description\""));
        if (!seenFolder_)
            return fail(QStringLiteral("manca \"folder\""));
        if (out_.fields.empty())
            return fail(QStringLiteral("nessun campo"));
        // Compares two truth values, so it fails in both directions: KEY_SI with no index, and
        // indexes without KEY_SI.
        if (out_.keySi != !out_.indexes.empty())
            return fail(out_.keySi ? QStringLiteral("KEY_SI senza indici")
                                   : QStringLiteral("la tabella ha indici ma non KEY_SI"));
        return true;
    }

    std::filesystem::path file_;
    TableSchema &out_;
    QString *error_;
    int line_ = 0;
    int indexLine_ = 0;
    bool seenTable_ = false, seenDescription_ = false, seenFolder_ = false, seenFlags_ = false;
};

using schema_testi::setError;

// The catalogue tables must hold every table's name, captions and slots.
bool checkCatalogueFits(const std::vector<TableSchema> &tables, QString *error)
{
    const TableSchema *m1 = findSchema(tables, QStringLiteral("TABM1"));
    const TableSchema *m2 = findSchema(tables, QStringLiteral("TABM2"));
    if (!m1 || !m2)
        return setError(error, QStringLiteral("Schema: mancano le tabelle del catalogo TABM1 e TABM2"));
    // Gives -1 both for a missing field and for one that is not of type C, so a single test covers
    // the two cases. The field number is 1-based, hence the subtraction.
    auto width = [](const TableSchema &t, const QString &field) {
        const int n = t.fieldNum(field);
        return n == 0 || t.fields[static_cast<size_t>(n - 1)].type != 'C' ? -1
                                                                          : t.fields[static_cast<size_t>(n - 1)].width;
    };
    const auto fits = [&](const TableSchema &cat, const QString &field, const TableSchema &t, qsizetype need) {
        const int w = width(cat, field);
        if (w < 0)
            return setError(error,
                            QStringLiteral("Schema %1: manca il campo carattere %2").arg(fileText(cat.source), field));
        // A text as long as the field still fits. Lengths are counted in QString characters.
        if (need > w)
            return setError(error, QStringLiteral("Schema %1: il campo %2 (%3) non contiene il testo di %4 (%5 "
                                                  "caratteri)")
                                       .arg(fileText(cat.source), field)
                                       .arg(w)
                                       .arg(t.name)
                                       .arg(need));
        return true;
    };
    for (const TableSchema &t : tables) {
        if (!fits(*m1, QStringLiteral("NOME"), t, t.name.size()) ||
            !fits(*m1, QStringLiteral("DESC_ACHO"), t, t.description.size()) ||
            !fits(*m2, QStringLiteral("NOME_FILE"), t, t.name.size()))
            return false;
        for (size_t i = 0; i < t.fields.size(); ++i) {
            const QString desc = QStringLiteral("DESC%1").arg(i + 1);
            // The catalogue cannot caption every field of its own, wider row.
            if (&t == m1 && width(*m1, desc) < 0)
                break;
            if (width(*m1, desc) < 0)
                return setError(error, QStringLiteral("Schema %1: la tabella %2 ha %3 campi, il catalogo TABM1 "
                                                      "ha didascalie solo fino a %4")
                                           .arg(fileText(t.source), t.name)
                                           .arg(t.fields.size())
                                           .arg(i));
            // Field i of a table is stored under DESC(i+1): the first caption is measured against
            // DESC1.
            if (!fits(*m1, desc, t, t.fields[i].caption.size()))
                return false;
        }
        for (size_t i = 0; i < t.indexes.size(); ++i) {
            // Each slot takes three columns of TABM2; slot 2 needs EXP_K2, NOME_K2 and K_2.
            const int n = static_cast<int>(i) + 1;
            if (!fits(*m2, QStringLiteral("EXP_K%1").arg(n), t, t.indexes[i].key.size()) ||
                !fits(*m2, QStringLiteral("NOME_K%1").arg(n), t, t.indexes[i].file.size()) ||
                !fits(*m2, QStringLiteral("K_%1").arg(n), t, t.indexes[i].description.size()))
                return false;
        }
    }
    return true;
}

} // namespace

const char *scopeName(TableScope scope)
{
    for (const ScopeName &s : kScopes) {
        if (s.scope == scope)
            return s.name;
    }
    return "?";
}

// Ignores case, so "Year" is read like "year". On an unknown word scope is left as it was.
bool scopeFromName(const QString &name, TableScope &scope)
{
    for (const ScopeName &s : kScopes) {
        if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0) {
            scope = s.scope;
            return true;
        }
    }
    return false;
}

// Linear search that ignores case. The result counts from 1, so subtract 1 before using it on
// fields; 0 must be tested first.
int TableSchema::fieldNum(const QString &name) const
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

bool readSchemaFile(const std::filesystem::path &file, TableSchema &out, QString *error)
{
    // Starts from a blank schema, so nothing from an earlier use of the same object survives. The
    // source is set at once because later checks name the file in their messages.
    out = TableSchema();
    out.source = file;
    QFile f(fileText(file));
    if (!f.open(QIODevice::ReadOnly))
        return setError(error, QStringLiteral("Impossibile leggere lo schema %1").arg(fileText(file)));
    const QString text = QString::fromUtf8(f.readAll());
    Parser parser(file, out, error);
    return parser.run(text);
}

bool readSchemaFolder(const std::filesystem::path &folder, std::vector<TableSchema> &out, QString *error)
{
    out.clear();
    // Listed through Qt, so that the copy built into the program reads alike.
    const QDir dir(fileText(folder));
    if (!dir.exists())
        return setError(error, QStringLiteral("Cartella degli schemi %1 illeggibile").arg(fileText(folder)));
    std::vector<std::filesystem::path> files;
    for (const QString &name : dir.entryList({QStringLiteral("*.txt")}, QDir::Files))
        files.push_back(folder / name.toStdString());
    if (files.empty())
        return setError(error, QStringLiteral("Nessuno schema nella cartella %1").arg(fileText(folder)));

    // Spans all files of the folder, so an index name used twice is refused whether the two uses
    // are in different tables or in the same one.
    std::set<QString> ntxNames;
    for (const auto &file : files) {
        TableSchema t;
        if (!readSchemaFile(file, t, error))
            return false;
        // The table name must equal the file name without its extension, apart from case: DITTA
        // may live in ditta.txt.
        if (t.name.compare(QString::fromStdString(file.stem().string()), Qt::CaseInsensitive) != 0)
            return setError(
                error,
                QStringLiteral("Schema %1: la tabella %2 deve stare nel file %2.txt").arg(fileText(file), t.name));
        for (const SchemaIndex &idx : t.indexes) {
            if (!ntxNames.insert(idx.file).second)
                return setError(error, QStringLiteral("Schema %1: il file indice %2 è già usato da un'altra tabella")
                                           .arg(fileText(file), idx.file));
        }
        out.push_back(std::move(t));
    }
    // Sorting happens once all files have been read, so after an earlier error the list may be
    // incomplete and unsorted.
    std::sort(out.begin(), out.end(),
              [](const TableSchema &a, const TableSchema &b) { return a.name.toLatin1() < b.name.toLatin1(); });
    return checkCatalogueFits(out, error);
}

// Builds a Table with the same fields as the schema and lets the engine check each key on it, so a
// key that names an absent field can be reported with its slot. The fields must be created before
// the keys are checked.
bool checkSchemaKeys(const TableSchema &table, QString *error)
{
    Table t;
    t.CreateNew(std::filesystem::path(table.name.toStdString() + ".DBF"), static_cast<int>(table.fields.size()));
    for (const SchemaField &f : table.fields)
        t.CreateField(f.name, f.type, f.width, f.decimals);
    for (size_t i = 0; i < table.indexes.size(); ++i) {
        try {
            t.CreateCheckKey(table.indexes[i].key);
        } catch (const TableError &e) {
            // The first key refused ends the check; i + 1 turns the vector position into the slot
            // number.
            return setError(error, QStringLiteral("Schema %1, indice %2 (%3): %4")
                                       .arg(fileText(table.source))
                                       .arg(i + 1)
                                       .arg(table.indexes[i].file, QString::fromUtf8(e.what())));
        }
    }
    return true;
}

// The pointer refers to an element of the caller's vector. It stops being valid when that vector
// is destroyed or reallocated, so do not keep it across changes.
const TableSchema *findSchema(const std::vector<TableSchema> &tables, const QString &name)
{
    for (const TableSchema &t : tables) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

namespace {
std::vector<TableSchema> &programSchemaSet()
{
    // A local static is created at the first call, so the set can be used even while other static
    // objects are still being initialised.
    static std::vector<TableSchema> tables;
    return tables;
}
} // namespace

// Replaces the whole set, it does not add to it. Pointers obtained earlier from programSchema must
// not be used afterwards.
void setProgramSchema(std::vector<TableSchema> tables)
{
    programSchemaSet() = std::move(tables);
}

const TableSchema *programSchema(const QString &name)
{
    return findSchema(programSchemaSet(), name);
}

std::filesystem::path schemaFolder(const std::filesystem::path &fallback)
{
    // A variable that is set but empty counts as not set, so the fallback applies.
    if (const char *env = std::getenv("VORN_SCHEMA"); env && *env)
        return std::filesystem::path(env);
    return fallback;
}

} // namespace vorn
