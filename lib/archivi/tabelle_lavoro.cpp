/*
 * Creates work tables, copies and blanks records field by field, and inserts a row in the middle
 * of a table. A creation runs CreateNew, one CreateField per column, CreateExec and then
 * Imposta_tabella_lavoro, in that order; engine errors on the way end as a message and false.
 * Copying matches fields by name through a small cache of plans for each thread, and lets engine
 * errors reach the caller. The insertion rebuilds the table from a temporary copy and falls back
 * on that copy when a step fails.
 */
#include "lib/archivi/tabelle_lavoro.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/codepage.h"
#include "platform/table/fields.h"
#include "platform/table/table_error.h"
#include "platform/table/table_files.h"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace vorn {

namespace fs = std::filesystem;

Sorgente_dati::~Sorgente_dati() = default;

namespace {

// A blank date in the dd.mm.yyyy layout: spaces for the digits, the dots kept. It is what clears a
// D field.
constexpr const char *kDataVuota = "  .  .    ";

fs::path percorsoLavoro(const QString &cartella, const QString &file)
{
    return resolvePath(cartella.toStdString() + "/" + file.toStdString());
}

// The fields the request lists, after those already created.
void campiRichiesti(Tabella &t, const Nuova_tabella_lavoro &n)
{
    // The four lists are read with one index, so they must have equal lengths; both ways here
    // check paralleli first.
    for (int i = 0; i < n.nomi.size(); ++i)
        t.CreateField(n.nomi.at(i), n.tipi.at(size_t(i)), n.larghezze.at(size_t(i)), n.decimali.at(size_t(i)));
}

// Covers the failure of CreateNew only: the listed kinds give a plain false, as the caller shows
// its own message, and other kinds are shown here first. An error from CreateField passes through
// to the caller's catch.
bool creaCampi(Tabella &t, const Nuova_tabella_lavoro &n)
{
    try {
        t.CreateNew(percorsoLavoro(n.cartella, n.file), int(n.nomi.size()));
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::NotFound, TableError::Kind::InUse, TableError::Kind::Locked, TableError::Kind::Io,
                   TableError::Kind::Invalid}))
            Mostra_errore_tabella(e);
        return false;
    }
    campiRichiesti(t, n);
    return true;
}

bool paralleli(const Nuova_tabella_lavoro &n)
{
    const size_t k = size_t(n.nomi.size());
    return n.tipi.size() == k && n.larghezze.size() == k && n.decimali.size() == k;
}

enum class Genere { Testo, Data, Intero, Decimale, Logico, Memo, Altro };

// A numeric field counts as whole by its decimals alone, whatever its width. Types not listed
// become Altro, which copying and blanking leave untouched.
Genere genere(const Table &t, int n)
{
    switch (t.FieldType(n)) {
    case 'C':
        return Genere::Testo;
    case 'D':
        return Genere::Data;
    case 'N':
        return t.FieldDecimals(n) == 0 ? Genere::Intero : Genere::Decimale;
    case 'L':
        return Genere::Logico;
    case 'M':
        return Genere::Memo;
    default:
        return Genere::Altro;
    }
}

// Takes off spaces only, and only at the end, so a padded field "ABC   " compares equal to "ABC"
// while leading spaces still count.
QString senzaBlankFinali(const QString &s)
{
    int n = int(s.size());
    while (n > 0 && s.at(n - 1) == QLatin1Char(' '))
        --n;
    return s.left(n);
}

// Largest number a numeric field holds: width nines, or for decimals
// width - decimals - 1 nines, the comma and decimals nines.
double massimo(int larghezza, int decimali)
{
    // Width 4 without decimals gives 10000 - 1 = 9999. Width 8 with 2 decimals leaves 8 - 2 - 1 =
    // 5 whole digits, so the text is "99999,99".
    if (decimali == 0)
        return std::pow(10.0, larghezza) - 1;
    const int interi = std::max(0, larghezza - decimali - 1);
    return Stringa_in_numero(QString(interi, QLatin1Char('9')) + QLatin1Char(',') +
                             QString(decimali, QLatin1Char('9')));
}

// Whole numbers of up to four digits go as R_INTEGER, wider ones as R_LONG. Altro would fall to
// R_MEMO, so callers must sort that kind out before they write.
int codiceReplace(const Table &t, int n)
{
    switch (genere(t, n)) {
    case Genere::Testo:
        return R_CHAR;
    case Genere::Data:
        return R_DATESTR;
    case Genere::Intero:
        return t.FieldWidth(n) <= 4 ? R_INTEGER : R_LONG;
    case Genere::Decimale:
        return R_DOUBLE;
    case Genere::Logico:
        return R_LOGICAL;
    default:
        return R_MEMO;
    }
}

// One field waiting to be written. The replace code tells which of the three values counts: numero
// for the numeric codes, logico for R_LOGICAL, testo for the rest.
struct Scrittura
{
    std::string campo;
    int codice;
    QString testo;
    double numero = 0;
    bool logico = false;
};

} // namespace

bool Crea_tabella_lavoro(Tabella &t, const Nuova_tabella_lavoro &n)
{
    const QString &cartella = n.cartella, &file = n.file;
    if (cartella.trimmed().isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nArea di creazione tabella non inizializzata"));
        return false;
    }
    if (t.IsOpen())
        t.Close();
    // Folder and file are set before the creation because Imposta_tabella_lavoro, further down,
    // refers to the file set here.
    t.Imposta_file(cartella, file);
    const QString errore =
        QStringLiteral("ATTENZIONE !\n\nImpossibile creare il file ") + cartella + QLatin1Char('/') + file;
    try {
        // The lengths are checked before CreateNew, so a request with uneven lists fails before
        // any file is begun.
        if (!paralleli(n) || !creaCampi(t, n)) {
            Mostra_messaggio(errore);
            return false;
        }
        t.CreateExec();
        t.Imposta_tabella_lavoro();
    } catch (const TableError &e) {
        // The listed kinds lead to the general message alone. For other kinds the engine's error
        // is shown first, and the general message follows.
        if (!e.is({TableError::Kind::NotFound, TableError::Kind::InUse, TableError::Kind::Locked, TableError::Kind::Io,
                   TableError::Kind::Invalid}))
            Mostra_errore_tabella(e);
        Mostra_messaggio(errore);
        return false;
    }
    return true;
}

bool Crea_tabella_lavoro_punta(const Table &sorgente, Tabella &lavoro, const Nuova_tabella_lavoro &n)
{
    const QString &cartella = n.cartella;
    // Without a file name the component's name serves: ARTICOLI gives ARTICOLI.DBF.
    const QString file = n.file.trimmed().isEmpty() ? lavoro.Nome() + QStringLiteral(".DBF") : n.file;
    if (cartella.trimmed().isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nArea di creazione tabella non inizializzata o inesistente."));
        return false;
    }
    if (lavoro.IsOpen())
        lavoro.Close();
    lavoro.Imposta_file(cartella, file);
    const QString dove = cartella + QLatin1Char('/') + file;
    // Must equal the number of CreateField calls below: 20 source fields, 3 added ones and the two
    // pointer fields make 25.
    const int totale = sorgente.FieldCount() + int(n.nomi.size()) + (n.con_puntatori ? 2 : 0);
    try {
        // The inner try returns after its own message, so a failed CreateNew does not show the
        // outer message as well.
        try {
            lavoro.CreateNew(percorsoLavoro(cartella, file), totale);
        } catch (const TableError &e) {
            if (!e.is({TableError::Kind::NotFound, TableError::Kind::InUse, TableError::Kind::Locked,
                       TableError::Kind::Io, TableError::Kind::Invalid}))
                Mostra_errore_tabella(e);
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile creare il file : ") + dove);
            return false;
        }
        // Thrown to reach the catch below, where Invalid is among the quiet kinds: the user sees
        // only the general message.
        if (!paralleli(n))
            throw TableError(TableError::Kind::Invalid, dove.toStdString(), "campi aggiunti incompleti");
        for (int i = 1; i <= sorgente.FieldCount(); ++i)
            lavoro.CreateField(sorgente.FieldName(i), sorgente.FieldType(i), sorgente.FieldWidth(i),
                               sorgente.FieldDecimals(i));
        campiRichiesti(lavoro, n);
        if (n.con_puntatori) {
            // Six digits hold record numbers up to 999999. Scrivi_righe_lavoro reads both fields
            // by these names, with PUNTA 0 for a row not stored yet.
            lavoro.CreateField(QStringLiteral("PUNTA"), 'N', 6, 0);
            lavoro.CreateField(QStringLiteral("ELIMINATO"), 'N', 1, 0);
        }
        lavoro.CreateExec();
        lavoro.Imposta_tabella_lavoro();
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::NotFound, TableError::Kind::InUse, TableError::Kind::Locked, TableError::Kind::Io,
                   TableError::Kind::Invalid}))
            Mostra_errore_tabella(e);
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile creare il file ") + dove);
        return false;
    }
    return true;
}

namespace {

// How Copia_record copies between two table layouts: the destination fields
// that have a source field of the same name, with their kinds, replace codes
// and numeric limits worked out once. Kept for the last few layout pairs; a
// plan is used only while both tables still have exactly the fields it was
// made from.
struct Campo_copia
{
    std::string nome;
    // Zero-based, so one less than the field numbers the engine's own calls take.
    size_t in_dest = 0, in_src = 0; // indexes in the layouts
    int codice = 0;
    Genere gd = Genere::Altro, gs = Genere::Altro;
    int larghezza = 0;
    double limite = 0; // numeric destinations: largest value the field holds
};

// The two layouts are copies, so a plan outlives the tables it was made from. They serve as the
// key of the cache and as the descriptors with which Copia_record reads the raw records.
struct Piano_copia
{
    std::vector<DbfField> campi_dest, campi_src;
    std::vector<Campo_copia> campi;
};

// Offsets count as well as names and types: a plan used on the same columns at other offsets would
// read the wrong bytes of the record.
bool stessiCampiCopia(const std::vector<DbfField> &a, const std::vector<DbfField> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].type != b[i].type || a[i].width != b[i].width || a[i].decimals != b[i].decimals ||
            a[i].offset != b[i].offset || a[i].name != b[i].name)
            return false;
    return true;
}

// Returns a kept plan for this pair of layouts or builds one. The reference holds only until the
// next call on the same thread, since adding a plan can move the vector's elements and a full
// cache overwrites one.
const Piano_copia &pianoCopia(const Table &dest, const Table &src)
{
    constexpr size_t kPiani = 8;
    thread_local std::vector<Piano_copia> piani;
    thread_local size_t prossimo = 0;
    const std::vector<DbfField> &fd = dest.Fields(), &fs = src.Fields();
    for (const Piano_copia &p : piani)
        if (stessiCampiCopia(p.campi_dest, fd) && stessiCampiCopia(p.campi_src, fs))
            return p;
    Piano_copia nuovo{fd, fs, {}};
    const int campi = dest.FieldCount();
    for (int n = 1; n <= campi; ++n) {
        std::string nome = toOem(dest.FieldName(n));
        const int k = src.FieldNum(nome);
        // A destination field without a namesake in the source gets no entry, so a copy leaves its
        // value as it is. This is how PUNTA and ELIMINATO stay out of a stored table that lacks
        // them.
        if (k == 0)
            continue;
        const Genere gd = genere(dest, n);
        const bool numerico = gd == Genere::Intero || gd == Genere::Decimale;
        nuovo.campi.push_back({std::move(nome), size_t(n - 1), size_t(k - 1), codiceReplace(dest, n), gd,
                               genere(src, k), dest.FieldWidth(n),
                               numerico ? massimo(dest.FieldWidth(n), dest.FieldDecimals(n)) : 0.0});
    }
    if (piani.size() < kPiani) {
        piani.push_back(std::move(nuovo));
        return piani.back();
    }
    // A full cache is overwritten in turn: the ninth pair takes place 0, the tenth place 1, and
    // after place 7 it starts again. A plan's recent use does not protect it.
    Piano_copia &posto = piani[prossimo];
    prossimo = (prossimo + 1) % kPiani;
    posto = std::move(nuovo);
    return posto;
}

} // namespace

// Copies the current record of src over the current record of dest; the caller puts both on their
// rows first. A first pass works out every value and keeps those that have to be written, a second
// pass writes them. Fields whose kinds cannot be converted are skipped without notice, and the
// result is true on both ways out.
bool Copia_record(Table &dest, Table &src, bool conferma)
{
    std::vector<Scrittura> scritture;
    const Piano_copia &piano = pianoCopia(dest, src);
    // Text, numbers and logicals read straight from the current records
    // through the engine's field readers: the layouts are the plan's.
    const char *rd = dest.RecordBuffer(), *rs = src.RecordBuffer();
    for (const Campo_copia &c : piano.campi) {
        const std::string &nome = c.nome;
        const Genere gd = c.gd, gs = c.gs;
        const DbfField &fd = piano.campi_dest[c.in_dest], &fs = piano.campi_src[c.in_src];
        Scrittura w{nome, c.codice, {}, 0, false};
        bool numerico = false, scrivi = true;
        switch (gd) {
        case Genere::Testo:
            switch (gs) {
            case Genere::Testo:
                w.testo = senzaBlankFinali(fieldText(rs, fs));
                break;
            case Genere::Data:
                w.testo = src.GetDateString(nome);
                break;
            case Genere::Intero:
                w.testo = QString::number(int64_t(fieldNumber(rs, fs)));
                break;
            case Genere::Decimale:
                w.testo = Arrotonda_testo(0, fieldNumber(rs, fs));
                break;
            default:
                scrivi = false;
                break;
            }
            // Text equal to what the field already holds, padding aside, is not written again.
            if (scrivi)
                scrivi = w.testo != senzaBlankFinali(fieldText(rd, fd));
            break;
        case Genere::Data:
            scrivi = gs == Genere::Data;
            if (scrivi) {
                w.testo = src.GetDateString(nome);
                scrivi = w.testo != dest.GetDateString(nome);
            }
            break;
        case Genere::Intero:
            numerico = true;
            if (gs == Genere::Testo) {
                const QString testo = fieldText(rs, fs).trimmed();
                // A text longer than the field is left out before it is converted: "12345" has 5
                // characters and does not go into a field of width 4.
                scrivi = testo.size() <= c.larghezza;
                w.numero = Stringa_in_intero(testo);
            } else if (gs == Genere::Intero) {
                w.numero = fieldNumber(rs, fs);
            } else if (gs == Genere::Decimale) {
                // Cuts toward zero and does not round: 12.9 gives 12 and -12.9 gives -12.
                w.numero = std::trunc(fieldNumber(rs, fs));
            } else {
                scrivi = false;
            }
            break;
        case Genere::Decimale:
            numerico = true;
            // Unlike a whole-number field, a decimal one takes nothing from a text source.
            scrivi = gs == Genere::Intero || gs == Genere::Decimale;
            if (scrivi)
                w.numero = fieldNumber(rs, fs);
            break;
        case Genere::Logico:
            scrivi = gs == Genere::Logico;
            if (scrivi) {
                w.logico = fieldLogical(rs, fs);
                scrivi = w.logico != fieldLogical(rd, fd);
            }
            break;
        case Genere::Memo:
            scrivi = gs == Genere::Memo;
            // Memos are not compared with the old content, so a memo found in both tables is
            // written at each copy.
            if (scrivi)
                w.testo = src.GetMemo(nome).trimmed();
            break;
        default:
            scrivi = false;
            break;
        }
        // With a limit of 9999 a value of 10000 is dropped and the field keeps its old number. A
        // value equal to the old one is dropped too, except 0, which is written even where the
        // field already reads 0.
        if (scrivi && numerico) {
            // Too wide for the destination: the value is left out.
            if (w.numero > c.limite)
                scrivi = false;
            else if (w.numero != 0 && w.numero == fieldNumber(rd, fd))
                scrivi = false;
        }
        if (scrivi)
            scritture.push_back(std::move(w));
    }
    // Nothing differs, so there is no write and no Commit, even with conferma set.
    if (scritture.empty())
        return true;
    for (const Scrittura &w : scritture) {
        switch (w.codice) {
        case R_INTEGER:
        case R_LONG:
        case R_DOUBLE:
            dest.Replace(w.campo, w.codice, w.numero);
            break;
        case R_LOGICAL:
            dest.ReplaceLogical(w.campo, w.logico);
            break;
        default:
            dest.Replace(w.campo, w.codice, w.testo);
            break;
        }
    }
    // Without conferma the changes stay pending and the caller has to commit, as it must when more
    // fields of the same row follow.
    if (conferma)
        dest.Commit();
    return true;
}

// Blanks a range of fields in the current record, so the caller goes to the row first. Text
// becomes empty, dates blank and numbers 0; logical, memo and other fields keep their values.
bool Azzera_record(Tabella &t, uint32_t, int primo, int ultimo)
{
    const bool speed = t.Modo_veloce();
    t.Imposta_modo_veloce(true);
    // Field numbers start at 1 and both ends are included; 0 or less means the first or the last
    // field. On a table of 10 fields, 3 and 0 blank fields 3 to 10, and an end of 15 is cut to 10.
    const int da = primo <= 0 ? 1 : primo;
    const int a = ultimo <= 0 ? t.FieldCount() : std::min(ultimo, t.FieldCount());
    bool scritto = false;
    for (int n = da; n <= a; ++n) {
        const std::string nome = toOem(t.FieldName(n));
        switch (genere(t, n)) {
        case Genere::Testo:
            t.Replace(nome, R_CHAR, QString());
            break;
        case Genere::Data:
            t.Replace(nome, R_DATESTR, QString::fromLatin1(kDataVuota));
            break;
        case Genere::Intero:
        case Genere::Decimale:
            t.Replace(nome, codiceReplace(t, n), 0.0);
            break;
        default:
            continue;
        }
        scritto = true;
    }
    if (scritto)
        t.Commit();
    t.Imposta_modo_veloce(speed);
    return true;
}

// Blanks the runs of fields between the kept ones. With 6 fields and the third and fifth kept, the
// runs are 1-2, 4-4 and 6-6; the extra pass at n + 1 closes the last run. The names in tenuti must
// be upper case, as the field names are raised before the comparison.
void Azzera_record_tranne(Tabella &t, uint32_t record, const QStringList &tenuti)
{
    const int n = t.FieldCount();
    int primo = 1;
    for (int i = 1; i <= n + 1; ++i) {
        if (i <= n && !tenuti.contains(t.FieldName(i).toUpper()))
            continue;
        // Skips empty runs, and has to: with the first field kept the end would be 0, which
        // Azzera_record takes as the last field, and the whole record would be blanked.
        if (primo <= i - 1)
            Azzera_record(t, record, primo, i - 1);
        primo = i + 1;
    }
}

// Inserts a blank row before the current one. The last coda fields belong to the row position and
// not to the record: they stay at their row numbers while the other fields move down. With rows
// A/1, B/2, C/3, coda 1 and the table on row 2, the result is A/1, blank/2, B/3, C/blank.
void Inserisci_riga_tabella(Tabella &t, Sorgente_dati *sorgente, int coda)
{
    // These refusals are silent, so a caller that needs to know compares RecCount before and
    // after, as Inserisci_riga_prima does.
    if (!t.IsOpen() || coda < 0 || coda > t.FieldCount() || t.Modo_veloce())
        return;
    const uint32_t n = t.RecCount();
    const uint32_t r = t.RecNo();
    if (n == 0 || r < 1 || r > n)
        return;

    Clessidra clessidra;
    if (sorgente)
        sorgente->Stacca();
    // The test above let in only a table with fast mode off, which is why the end can simply set
    // it to false.
    t.Imposta_modo_veloce(true);
    // n counts removed records too, so they have to take part for the total to come to n + 1.
    t.SetDeleted(false);
    const int ordine = t.IndexOrd();
    const fs::path copia = percorsoLavoro(Sessione_corrente().Area_comune_2, QStringLiteral("__APP.DBF"));
    const QString errore = QStringLiteral("ATTENZIONE ! Impossibile inserire una riga.");

    bool copiata = false;
    try {
        // Row numbers are the copy's record numbers: copy in natural order.
        t.SetOrder(0);
        t.CopyFile(copia);
        copiata = true;
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::InUse, TableError::Kind::Locked, TableError::Kind::Io, TableError::Kind::Corrupt}))
            Mostra_errore_tabella(e);
        Mostra_messaggio(errore);
    }
    if (copiata) {
        bool riuscita = false;
        try {
            // With 5 rows and r = 3, rows 1 and 2 come back first, the blank one becomes row 3,
            // and the old rows 3 to 5 become 4 to 6. The order of the three appends is what places
            // the new row.
            t.Zap();
            t.AppendFrom(copia, QStringLiteral("RECNO()<") + QString::number(r));
            t.AppendBlank();
            t.Commit();
            t.AppendFrom(copia, QStringLiteral("RECNO()>=") + QString::number(r));
            riuscita = t.RecCount() == n + 1;
            const int campi = t.FieldCount();
            // Moves the tail fields up by one row, from r to the end. Going upwards matters: row d
            // + 1 is read before its own turn to be overwritten. A wrong record count keeps the
            // loop from starting.
            for (uint32_t d = r; riuscita && d <= n + 1; ++d) {
                struct Valore
                {
                    std::string campo;
                    char tipo;
                    QString testo;
                    double numero;
                    bool logico;
                };
                std::vector<Valore> valori;
                // The last row has no row after it, so its tail fields are filled with blanks
                // instead.
                if (d + 1 <= n + 1)
                    t.Go(d + 1);
                // With 10 fields and coda 3 this covers fields 8 to 10; with coda 0 it covers
                // none.
                for (int f = campi - coda + 1; f <= campi; ++f) {
                    const std::string nome = toOem(t.FieldName(f));
                    // The mark is part of the record itself, so it moves down with its row.
                    if (nome == "ELIMINATO")
                        continue;
                    Valore v{nome, t.FieldType(f), {}, 0, false};
                    const bool vuoto = d + 1 > n + 1;
                    switch (v.tipo) {
                    case 'C':
                        v.testo = vuoto ? QString() : t.GetString(nome);
                        break;
                    case 'D':
                        v.testo = vuoto ? QString::fromLatin1(kDataVuota) : t.GetDateString(nome);
                        break;
                    case 'N':
                        v.numero = vuoto ? 0 : t.GetDouble(nome);
                        break;
                    case 'L':
                        v.logico = vuoto ? false : t.GetLogical(nome);
                        break;
                    default:
                        // A memo or other type among the tail fields cannot be carried over, so
                        // the whole insertion is given up and the old rows are restored.
                        riuscita = false;
                        break;
                    }
                    valori.push_back(std::move(v));
                }
                if (!riuscita)
                    break;
                t.Go(d);
                for (const Valore &v : valori) {
                    const int f = t.FieldNum(v.campo);
                    switch (v.tipo) {
                    case 'C':
                        t.Replace(v.campo, R_CHAR, v.testo);
                        break;
                    case 'D':
                        t.Replace(v.campo, R_DATESTR, v.testo);
                        break;
                    case 'N':
                        t.Replace(v.campo, codiceReplace(t, f), v.numero);
                        break;
                    default:
                        t.ReplaceLogical(v.campo, v.logico);
                        break;
                    }
                }
                t.Commit();
            }
        } catch (const TableError &e) {
            if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
                Mostra_errore_tabella(e);
            riuscita = false;
        }
        // Puts all the rows back from the copy in their old order. An error here is shown and the
        // closing steps below still run.
        if (!riuscita) {
            Mostra_messaggio(errore);
            try {
                t.Zap();
                t.AppendFrom(copia, QStringLiteral("RECNO()>0"));
            } catch (const TableError &e) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + QString::fromStdString(e.what()));
            }
        }
    }
    t.Unlock(0);
    // The filter goes back to the program-wide setting, not to what this table had before the
    // call.
    t.SetDeleted(Ambiente().cancellati_nascosti);
    // With no order selected before, the natural order set for the copy simply stays.
    if (ordine > 0)
        t.SetOrder(ordine);
    t.Imposta_modo_veloce(false);
    if (sorgente)
        sorgente->Riattacca();
    // After a success r is the new blank row; after a restore it is the row the caller was on.
    t.Go(r);
}

// Inserts before row riga, or appends when riga is 0 or beyond the last row, which covers an empty
// table. On the insertion way the table is left on row riga.
bool Inserisci_riga_prima(Tabella &t, uint32_t riga, int coda)
{
    if (!t.IsOpen())
        return false;
    const uint32_t n = t.RecCount();
    if (riga == 0 || riga > n) {
        t.AppendBlank();
        t.Commit();
        return true;
    }
    t.Go(riga);
    // The insertion refuses a table in fast mode.
    const bool veloce = t.Modo_veloce();
    t.Imposta_modo_veloce(false);
    Inserisci_riga_tabella(t, nullptr, coda);
    t.Imposta_modo_veloce(veloce);
    // The insertion returns nothing, so the count tells the outcome: a refused or restored one
    // leaves n records.
    return t.RecCount() == n + 1;
}

// Gives -1 for a path that is missing or cannot be read and 0 for a folder or other special file,
// so 0 does not prove an empty file.
int64_t Dimensione_file(const QString &p)
{
    std::error_code ec;
    const fs::path f = resolvePath(p.toStdString());
    const fs::file_status s = fs::status(f, ec);
    if (ec || !fs::exists(s))
        return -1;
    if (!fs::is_regular_file(s))
        return 0;
    const auto size = fs::file_size(f, ec);
    return ec ? -1 : int64_t(size);
}

// CODICE is filled with record numbers by Copia_pagamenti, and its three digits reach 999.
Nuova_tabella_lavoro Tabella_lavoro_pagamenti(const QString &cartella, const QString &file)
{
    return {.cartella = cartella,
            .file = file,
            .nomi = {QStringLiteral("CODICE"), QStringLiteral("PAGAMENTO")},
            .tipi = {'N', 'C'},
            .larghezze = {3, 60},
            .decimali = {0, 0}};
}

// Fills an open work table with one row per payment. CODICE is the record number in p and not a
// running count, so a skipped record leaves a gap and the codes still lead back to their rows.
// Afterwards p stands at its end with no order selected.
void Copia_pagamenti(Tabella &lavoro, Tabella &p)
{
    p.Refresh();
    p.SetOrder(0);
    for (p.GoTop(); !p.Eof(); p.Skip(1)) {
        lavoro.AppendBlank();
        lavoro.ReplaceDouble("CODICE", p.RecNo());
        lavoro.ReplaceString("PAGAMENTO", p.GetTrimString("PAGAMENTO"));
        lavoro.Commit();
    }
}

// Turns an array of field descriptions into a creation request. Each element adds one entry to all
// four lists, so they pass the length check of the creation functions; campi must hold at least
// quanti elements.
Nuova_tabella_lavoro Tracciato_lavoro(const QString &cartella, const QString &file, const Campo_tracciato *campi,
                                      size_t quanti)
{
    Nuova_tabella_lavoro n;
    n.cartella = cartella;
    n.file = file;
    for (size_t i = 0; i < quanti; ++i) {
        n.nomi << QString::fromLatin1(campi[i].nome);
        n.tipi.push_back(campi[i].tipo);
        n.larghezze.push_back(campi[i].larghezza);
        n.decimali.push_back(campi[i].decimali);
    }
    return n;
}

} // namespace vorn
