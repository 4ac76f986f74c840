/*
 * Keeps an undo journal for a posting that changes several tables. Inizia creates and locks a
 * journal file; the other methods write to it what is needed to take a change back, before or
 * right after the change. Termina deletes the file, while Annulla and the destructor read it back
 * and undo it newest first. Recupera_registrazioni_interrotte does the same with journals whose
 * process is gone, recognised by their free lock. Riga_progressivi buffers its lines and passes
 * them to the posting in g_corrente when closed. Trova_o_accoda_riga works outside the journal.
 */
#include "lib/registrazione.h"

#include "lib/archivi.h"
#include "lib/blocchi.h"
#include "lib/conversioni.h"
#include "lib/globali.h"
#include "lib/messaggi.h"
#include "platform/table/table_error.h"

#include <QDir>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace vorn {

namespace {

// The posting that Riga_progressivi journals to. Inizia sets it and the end of that posting clears
// it; a second posting begun meanwhile takes its place, and the first is not put back afterwards.
Registrazione *g_corrente = nullptr;
int g_contatore = 0;

const char kHex[] = "0123456789ABCDEF";

// Raw record bytes may contain tabs or line ends, which separate the journal's fields and entries;
// as hex digits they cannot. Byte 0x4A becomes "4A".
void aggiungiHex(std::string &out, const char *p, size_t n)
{
    out.reserve(out.size() + n * 2);
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
}

std::string daHex(std::string_view h)
{
    std::string out;
    out.reserve(h.size() / 2);
    auto v = [](char c) { return c <= '9' ? c - '0' : c - 'A' + 10; };
    for (size_t i = 0; i + 1 < h.size(); i += 2)
        out += char((v(h[i]) << 4) | v(h[i + 1]));
    return out;
}

void aggiungiNumero(std::string &out, double x)
{
    char buf[40];
    const int n = std::snprintf(buf, sizeof buf, "%.17g", x);
    out.append(buf, size_t(n));
}

// Keeps empty fields, so positions stay fixed: a T line without indexes still gives three parts,
// the last one empty. The parts are views into riga and last as long as its text.
std::vector<std::string_view> dividi(std::string_view riga)
{
    std::vector<std::string_view> parti;
    size_t inizio = 0;
    for (;;) {
        const size_t p = riga.find('\t', inizio);
        if (p == std::string_view::npos) {
            parti.push_back(riga.substr(inizio));
            return parti;
        }
        parti.push_back(riga.substr(inizio, p - inizio));
        inizio = p + 1;
    }
}

bool scriviTutto(int fd, const std::string &s)
{
    const char *p = s.data();
    size_t n = s.size();
    while (n > 0) {
        const ssize_t w = ::write(fd, p, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += w;
        n -= size_t(w);
    }
    return true;
}

// Tries for an exclusive lock on the first byte without waiting. It belongs to the open file
// description, so it goes when the process dies, and it also refuses a second open of the same
// journal within this process.
bool bloccaFile(int fd)
{
    struct flock fl
    {
    };
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = 0;
    fl.l_len = 1;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

std::string percorso(const Table &t)
{
    return t.FilePath().string();
}

QString testoSicuro(QString s)
{
    s.replace(QLatin1Char('\t'), QLatin1Char(' '));
    s.replace(QLatin1Char('\n'), QLatin1Char(' '));
    s.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return s;
}

// Takes the record lock for the undo; true when this call took it.
bool bloccaPerAnnullare(Tabella &t, uint32_t rec, bool &preso)
{
    preso = false;
    // A lock already held is reported with preso false, so the undo leaves it to whoever took it.
    if (t.Locked(rec))
        return true;
    if (t.Rlock(rec) || Blocca_record(t, rec)) {
        preso = true;
        return true;
    }
    return false;
}

// Restores field values from a record image through the engine, so the
// indexes follow.
void ripristinaImmagine(Table &t, const std::string &img)
{
    if (img.size() < size_t(t.File().recordLength()))
        return;
    for (const DbfField &f : t.Fields()) {
        switch (f.type) {
        case 'C':
            t.ReplaceString(f.name, fieldText(img.data(), f));
            break;
        case 'N':
        case 'F':
            // A blank number is not the same as 0 in the file, so blank is put back as blank.
            if (fieldIsBlank(img.data(), f))
                t.ReplaceBlank(f.name);
            else
                t.ReplaceDouble(f.name, fieldNumber(img.data(), f));
            break;
        case 'D':
            if (fieldIsBlank(img.data(), f))
                t.ReplaceBlank(f.name);
            else
                t.ReplaceDate(f.name, fieldDate(img.data(), f));
            break;
        case 'L':
            t.ReplaceLogical(f.name, fieldLogical(img.data(), f));
            break;
        default: // memo blocks stay as they are
            break;
        }
    }
    // Byte 0 of a record is its deletion mark, '*' when deleted. The fields are committed before
    // the mark is set again.
    if (img[0] == '*') {
        t.Commit();
        if (!t.IsDeleted())
            t.Delete();
    } else if (t.IsDeleted()) {
        t.Recall();
    }
}

// One undoable journal line. P announces an append and holds the record count before it; A is an
// appended record, B a whole record image, V a field's earlier value and D an amount added to a
// field. Just D and V use scritta.
struct Voce
{
    char tipo = 0;
    std::string tabella;
    uint32_t record = 0;
    std::string campo, dato, tipoCampo;
    double delta = 0, prima = 0;
    bool scritta = false; // a commit mark follows
    bool annullata = false;
};

struct Giornale
{
    QString documento;
    std::map<std::string, std::vector<std::string>> indici;
    // U lines name an entry by its index here, so the same text must give the same indexes on each
    // reading; H, T, U and C lines take none.
    std::vector<Voce> voci;
};

Giornale leggiGiornale(const std::string &testo)
{
    Giornale g;
    size_t inizio = 0;
    std::vector<size_t> annullate;
    while (inizio < testo.size()) {
        size_t fine = testo.find('\n', inizio);
        if (fine == std::string::npos)
            break; // a line cut by the crash: never a complete entry
        const std::string_view riga(testo.data() + inizio, fine - inizio);
        inizio = fine + 1;
        const auto p = dividi(riga);
        if (p.empty() || p[0].size() != 1)
            continue;
        const char k = p[0][0];
        if (k == 'H' && p.size() >= 2) {
            g.documento = QString::fromUtf8(p[1].data(), qsizetype(p[1].size()));
        } else if (k == 'T' && p.size() >= 3) {
            std::vector<std::string> idx;
            std::string_view s = p[2];
            while (!s.empty()) {
                const size_t b = s.find('|');
                idx.emplace_back(s.substr(0, b));
                if (b == std::string_view::npos)
                    break;
                s.remove_prefix(b + 1);
            }
            g.indici[std::string(p[1])] = idx;
        } else if (k == 'U' && p.size() >= 2) {
            annullate.push_back(size_t(std::strtoull(std::string(p[1]).c_str(), nullptr, 10)));
        } else if (p.size() >= 3) {
            Voce v;
            v.tipo = k;
            v.tabella = std::string(p[1]);
            v.record = uint32_t(std::strtoul(std::string(p[2]).c_str(), nullptr, 10));
            if (k == 'B' && p.size() >= 4)
                v.dato = daHex(p[3]);
            else if (k == 'D' && p.size() >= 6) {
                v.campo = std::string(p[3]);
                v.delta = std::strtod(std::string(p[4]).c_str(), nullptr);
                v.prima = std::strtod(std::string(p[5]).c_str(), nullptr);
            } else if (k == 'V' && p.size() >= 6) {
                v.campo = std::string(p[3]);
                v.tipoCampo = std::string(p[4]);
                v.dato = daHex(p[5]);
            } else if (k != 'A' && k != 'C' && k != 'P')
                continue;
            if (k == 'A') {
                // The append was journalled: its announcement is settled.
                for (auto it = g.voci.rbegin(); it != g.voci.rend(); ++it)
                    if (it->tipo == 'P' && it->tabella == v.tabella) {
                        it->annullata = true;
                        break;
                    }
            }
            if (k == 'C') {
                // A commit mark covers the record's latest sums and values back to one already
                // marked by an earlier commit. With D, D, C, D, C the second C marks the third D
                // and stops at the second.
                for (auto it = g.voci.rbegin(); it != g.voci.rend(); ++it) {
                    if (it->record == v.record && it->tabella == v.tabella && (it->tipo == 'D' || it->tipo == 'V')) {
                        if (it->scritta)
                            break;
                        it->scritta = true;
                    }
                }
                continue;
            }
            g.voci.push_back(std::move(v));
        }
    }
    for (size_t i : annullate)
        if (i < g.voci.size())
            g.voci[i].annullata = true;
    return g;
}

bool recordVuoto(Tabella &t)
{
    const char *r = t.RecordBuffer();
    const int n = t.File().recordLength();
    for (int i = 1; i < n; ++i)
        if (r[i] != ' ')
            return false;
    return true;
}

// A workstation died between announcing an append and journalling it: the
// blank records past the announced count are its own (records being
// filled by others are locked and left alone).
void annullaAccodamento(Tabella &t, uint32_t conteggio)
{
    const uint32_t fine = t.RecCount();
    for (uint32_t r = conteggio + 1; r <= fine; ++r) {
        const bool mio = t.Locked(r);
        if (!mio && !t.Rlock(r))
            continue;
        t.Go(r);
        t.Refresh();
        if (!t.IsDeleted() && recordVuoto(t)) {
            t.Delete();
            t.Commit();
        }
        if (!mio)
            t.Unlock(r);
    }
}

using Risolutore = std::function<Tabella *(const std::string &)>;

// Undoes the entries newest first; each undone entry is marked in the
// journal (fd) so an undo interrupted in its turn is never applied twice.
// False when a record could not be locked (the journal then stays).
bool annullaGiornale(Giornale &g, const Risolutore &tabella, int fd)
{
    bool tutto = true;
    // Newest first, so where several entries touch one field the oldest value is the last written
    // back.
    for (size_t i = g.voci.size(); i-- > 0;) {
        Voce &v = g.voci[i];
        if (v.annullata)
            continue;
        Tabella *t = tabella(v.tabella);
        if (!t) {
            tutto = false;
            continue;
        }
        try {
            if (v.tipo == 'P') {
                annullaAccodamento(*t, v.record);
                v.annullata = true;
                if (fd >= 0)
                    scriviTutto(fd, "U\t" + std::to_string(i) + "\n");
                continue;
            }
            // A record past the end of the file does not exist there, so there is nothing to take
            // back and the result is not spoiled.
            if (v.record == 0 || v.record > t->RecCount())
                continue;
            bool preso = false;
            if (!bloccaPerAnnullare(*t, v.record, preso)) {
                tutto = false;
                continue;
            }
            t->Go(v.record);
            t->Refresh();
            switch (v.tipo) {
            case 'B':
                ripristinaImmagine(*t, v.dato);
                break;
            case 'A':
                if (!t->IsDeleted())
                    t->Delete();
                break;
            case 'D': {
                // The amount is subtracted from the present value and the old one not restored,
                // which keeps what other workstations added since: 100 + 20, then 5 more, is 125
                // and goes back to 105.
                const double ora = t->GetDouble(v.campo);
                bool applicata = v.scritta;
                // Without the mark, the nearer of the two possible values decides. With prima 100
                // and delta 20, a field at 120 counts as applied and returns to 100, one at 100 is
                // left alone.
                if (!applicata) // died between the journal line and the commit mark
                    applicata = std::fabs(ora - (v.prima + v.delta)) < std::fabs(ora - v.prima);
                if (applicata)
                    t->ReplaceDouble(v.campo, ora - v.delta);
                break;
            }
            case 'V': {
                const QString s = QString::fromUtf8(v.dato.data(), qsizetype(v.dato.size()));
                if (s.isEmpty())
                    t->ReplaceBlank(v.campo);
                else if (v.tipoCampo == "N")
                    t->ReplaceDouble(v.campo, std::strtod(v.dato.c_str(), nullptr));
                else if (v.tipoCampo == "D")
                    t->ReplaceDate(v.campo, QDate::fromString(s, QStringLiteral("yyyyMMdd")));
                else
                    t->ReplaceString(v.campo, s);
                break;
            }
            default:
                break;
            }
            // Committed before the lock is released and before the entry is marked undone, so an
            // entry that throws here stays open for the next attempt.
            t->Commit();
            if (preso)
                t->Unlock(v.record);
        } catch (const TableError &) {
            tutto = false;
            continue;
        }
        v.annullata = true;
        if (fd >= 0) {
            std::string m = "U\t" + std::to_string(i) + "\n";
            scriviTutto(fd, m);
        }
    }
    return tutto;
}

std::string leggiFile(int fd)
{
    std::string s;
    char buf[65536];
    ::lseek(fd, 0, SEEK_SET);
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        s.append(buf, size_t(n));
    }
    return s;
}

QString cartellaGiornali(const QString &cartella)
{
    return Cartella_senza_separatore(cartella.isEmpty() ? Area_1 : cartella);
}

} // namespace

// The state of a posting, active while fd is not negative. immagini holds the records that need no
// further image. tabelle keeps plain pointers used by Annulla, so the tables must stay alive until
// the posting ends.
struct Registrazione::Impl
{
    int fd = -1;
    std::string file;
    QString documento;
    std::set<std::pair<std::string, uint32_t>> immagini;
    std::map<std::string, Tabella *> tabelle;

    bool scrivi(const std::string &s) { return fd >= 0 && scriviTutto(fd, s); }

    const std::string &dichiara(Tabella &t)
    {
        // The T line is written once per table and before the first entry naming it; recovery
        // needs its index files to open the table. The returned key stays valid because map nodes
        // do not move.
        auto [it, nuova] = tabelle.emplace(percorso(t), &t);
        if (nuova) {
            std::string r = "T\t" + it->first + "\t";
            for (int n = 1; n <= t.IndexCount(); ++n) {
                if (n > 1)
                    r += '|';
                r += t.IndexFile(n).toStdString();
            }
            r += '\n';
            scrivi(r);
        } else {
            it->second = &t;
        }
        return it->first;
    }

    // Deleted before it is closed, since closing gives up the lock and another workstation's
    // recovery could otherwise take up a finished posting.
    void chiudi(bool rimuovi)
    {
        if (fd >= 0) {
            if (rimuovi)
                ::unlink(file.c_str());
            ::close(fd);
        }
        fd = -1;
        immagini.clear();
        tabelle.clear();
    }
};

Registrazione::Registrazione() : d(std::make_unique<Impl>()) {}

Registrazione::~Registrazione()
{
    if (Attiva())
        Annulla(false);
    if (g_corrente == this)
        g_corrente = nullptr;
}

// Starts a posting, first undoing one still active on this object. On failure a message is shown,
// and the caller must not go on with its changes, as nothing would be journalled.
bool Registrazione::Inizia(const QString &documento, const QString &cartella)
{
    if (Attiva())
        Annulla(false);
    const QString dir = cartellaGiornali(cartella);
    char host[64] = {};
    ::gethostname(host, sizeof host - 1);
    for (char *c = host; *c; ++c)
        if (*c == '/' || *c == '\\' || *c == '.')
            *c = '_';
    // Host, process number and counter keep the names of simultaneous postings apart, for example
    // _REGPC1_812_3.JRN. The prefix and extension must match the pattern in
    // Recupera_registrazioni_interrotte.
    const std::string nome =
        "_REG" + std::string(host) + "_" + std::to_string(::getpid()) + "_" + std::to_string(++g_contatore) + ".JRN";
    d->file = (std::filesystem::path(dir.toStdString()) / nome).string();
    // O_CLOEXEC keeps child programs from inheriting the descriptor and with it the lock, which
    // would make a dead posting look alive.
    d->fd = ::open(d->file.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_APPEND | O_CLOEXEC, 0666);
    if (d->fd < 0 || !bloccaFile(d->fd)) {
        d->chiudi(true);
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile creare il file di registrazione ") +
                         QString::fromStdString(d->file) + QStringLiteral(".\n\nDocumento non registrato."));
        return false;
    }
    d->documento = documento;
    d->scrivi("H\t" + testoSicuro(documento).toStdString() + "\n");
    g_corrente = this;
    return true;
}

bool Registrazione::Attiva() const
{
    return d->fd >= 0;
}

const QString &Registrazione::Documento() const
{
    return d->documento;
}

// To be called with t on the record and before its fields change. The first image in a posting is
// the one kept, since a later one would already hold the posting's own changes.
void Registrazione::Prima_di_modificare(Tabella &t)
{
    if (!Attiva() || t.Eof())
        return;
    const std::string &p = d->dichiara(t);
    const uint32_t rec = t.RecNo();
    if (!d->immagini.emplace(p, rec).second)
        return;
    std::string r = "B\t" + p + "\t" + std::to_string(rec) + "\t";
    aggiungiHex(r, t.RecordBuffer(), t.File().recordLength());
    r += '\n';
    d->scrivi(r);
}

void Registrazione::Dopo_accodamento(Tabella &t)
{
    if (!Attiva() || t.Eof())
        return;
    const std::string &p = d->dichiara(t);
    // Listed as if its image were taken: undoing an appended record deletes it, so its contents
    // need no saving.
    d->immagini.emplace(p, t.RecNo());
    d->scrivi("A\t" + p + "\t" + std::to_string(t.RecNo()) + "\n");
}

// Announces the record count first, so a crash between the append and its A line still shows where
// the new record lies: count 120, then record 121. On an inactive posting the record is appended
// without journal lines.
void Registrazione::Accoda(Tabella &t)
{
    if (Attiva())
        d->scrivi("P\t" + d->dichiara(t) + "\t" + std::to_string(t.RecCount()) + "\n");
    t.AppendBlank();
    Dopo_accodamento(t);
}

void Registrazione::Voci(Tabella &t, const std::string &voci)
{
    if (!Attiva() || voci.empty())
        return;
    d->dichiara(t);
    d->scrivi(voci);
}

// To be called after the commit; a mark written earlier could make the undo subtract an amount
// that did not reach the table.
void Registrazione::Scritto(Tabella &t, uint32_t record)
{
    if (!Attiva())
        return;
    d->scrivi("C\t" + d->dichiara(t) + "\t" + std::to_string(record) + "\n");
}

// Deleting the journal is what makes the posting final: from here there is nothing left to undo
// from. False when no posting is active, for instance after Annulla.
bool Registrazione::Termina()
{
    if (!Attiva())
        return false;
    d->chiudi(true);
    if (g_corrente == this)
        g_corrente = nullptr;
    return true;
}

void Registrazione::Annulla(bool messaggio)
{
    if (!Attiva())
        return;
    if (g_corrente == this)
        g_corrente = nullptr;
    // Reads the entries back from the file, the single place where they are kept, and works on the
    // live tables, whose locks this process may already hold.
    Giornale g = leggiGiornale(leggiFile(d->fd));
    std::map<std::string, Tabella *> &vive = d->tabelle;
    const bool tutto = annullaGiornale(
        g,
        [&](const std::string &p) -> Tabella * {
            auto it = vive.find(p);
            return it == vive.end() ? nullptr : it->second;
        },
        d->fd);
    // Left behind when something could not be undone: the next start retries.
    d->chiudi(tutto);
    if (messaggio)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nRegistrazione ") + d->documento +
                         QStringLiteral(" abbandonata.\nLe modifiche già scritte sono state annullate."));
}

Registrazione *Registrazione_corrente()
{
    return g_corrente;
}

// Undoes the journals in cartella, or in Area_1 when it is empty, and returns how many it worked
// through; those still locked, impossible to open or without content are not counted.
int Recupera_registrazioni_interrotte(const QString &cartella)
{
    const QString dir = cartellaGiornali(cartella);
    if (dir.isEmpty())
        return 0;
    const QStringList files =
        QDir(dir).entryList({QStringLiteral("_REG*.JRN"), QStringLiteral("_reg*.jrn")}, QDir::Files, QDir::Name);
    int annullati = 0;
    for (const QString &f : files) {
        const std::string file = (std::filesystem::path(dir.toStdString()) / f.toStdString()).string();
        const int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CLOEXEC);
        if (fd < 0)
            continue;
        if (!bloccaFile(fd)) { // a posting still running
            ::close(fd);
            continue;
        }
        Giornale g = leggiGiornale(leggiFile(fd));
        if (g.documento.isEmpty() && g.voci.empty()) { // died before naming its document: nothing was written
            ::unlink(file.c_str());
            ::close(fd);
            continue;
        }
        // Tables are opened at their first entry and shared by the later ones. A failed opening is
        // remembered as a null, so it is neither retried nor reported again, and makes the journal
        // stay.
        std::map<std::string, std::unique_ptr<Tabella>> aperte;
        bool aperturaFallita = false;
        const bool tutto = annullaGiornale(
            g,
            [&](const std::string &p) -> Tabella * {
                auto it = aperte.find(p);
                if (it != aperte.end())
                    return it->second.get();
                auto t = std::make_unique<Tabella>(QString::fromStdString(std::filesystem::path(p).stem().string()));
                std::vector<std::filesystem::path> idx;
                for (const std::string &i : g.indici[p])
                    if (!i.empty())
                        idx.emplace_back(i);
                try {
                    t->Open(p, idx);
                } catch (const TableError &e) {
                    if (!aperturaFallita)
                        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile aprire ") +
                                         QString::fromStdString(p) +
                                         QStringLiteral(" per annullare la registrazione ") + g.documento +
                                         QStringLiteral(" interrotta."));
                    aperturaFallita = true;
                    aperte[p] = nullptr;
                    return nullptr;
                }
                Tabella *r = t.get();
                aperte[p] = std::move(t);
                return r;
            },
            fd);
        for (auto &[p, t] : aperte)
            if (t)
                t->Close();
        if (tutto)
            ::unlink(file.c_str());
        ::close(fd);
        ++annullati;
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl documento ") + g.documento +
                         QStringLiteral(" non è stato registrato: la registrazione si era interrotta.\n"
                                        "Le modifiche già scritte sono state annullate."));
    }
    return annullati;
}

// ---------------------------------------------------------------------------

Riga_progressivi::~Riga_progressivi()
{
    if (m_tabella)
        Chiudi();
}

// Makes record the current row of t under a lock, closing a row still open. After false no row is
// held, and Leggi, Somma and the writing methods must not be called, since they use m_tabella
// unchecked.
bool Riga_progressivi::Apri(Tabella &t, uint32_t record)
{
    if (m_tabella)
        Chiudi();
    m_bloccato_qui = false;
    if (!t.Locked(record)) {
        if (!t.Rlock(record) && !Blocca_record(t, record))
            return false;
        m_bloccato_qui = true;
    }
    t.Go(record);
    m_tabella = &t;
    m_record = record;
    m_voci.clear();
    return true;
}

double Riga_progressivi::Leggi(std::string_view campo) const
{
    return m_tabella->GetDouble(campo);
}

// Adds to a field; a negative decimali leaves the sum unrounded. The journalled delta is taken
// after rounding: 10 plus 0.126 at two decimals gives 10.13 and a delta of 0.13, which is what an
// undo has to subtract.
void Riga_progressivi::Somma(std::string_view campo, double delta, int decimali)
{
    const double prima = m_tabella->GetDouble(campo);
    double dopo = prima + delta;
    if (decimali >= 0)
        dopo = Arrotonda(decimali, dopo);
    if (Registrazione_corrente()) {
        m_voci += "D\t";
        m_voci += percorso(*m_tabella);
        m_voci += '\t';
        m_voci += std::to_string(m_record);
        m_voci += '\t';
        m_voci.append(campo);
        m_voci += '\t';
        aggiungiNumero(m_voci, dopo - prima);
        m_voci += '\t';
        aggiungiNumero(m_voci, prima);
        m_voci += '\n';
    }
    m_tabella->ReplaceDouble(campo, dopo);
}

namespace {
void vocePrima(std::string &voci, Table &t, uint32_t record, std::string_view campo, const char *tipo,
               const std::string &prima)
{
    voci += "V\t";
    voci += percorso(t);
    voci += '\t';
    voci += std::to_string(record);
    voci += '\t';
    voci.append(campo);
    voci += '\t';
    voci += tipo;
    voci += '\t';
    aggiungiHex(voci, prima.data(), prima.size());
    voci += '\n';
}
} // namespace

void Riga_progressivi::Scrivi(std::string_view campo, double valore)
{
    if (Registrazione_corrente()) {
        std::string prima;
        // A blank field is journalled as an empty value, which the undo turns back into a blank
        // instead of 0.
        if (!m_tabella->IsBlank(campo))
            aggiungiNumero(prima, m_tabella->GetDouble(campo));
        vocePrima(m_voci, *m_tabella, m_record, campo, "N", prima);
    }
    m_tabella->ReplaceDouble(campo, valore);
}

void Riga_progressivi::Scrivi_data(std::string_view campo, const QDate &data)
{
    if (Registrazione_corrente()) {
        const QDate p = m_tabella->GetDate(campo);
        vocePrima(m_voci, *m_tabella, m_record, campo, "D",
                  p.isValid() ? p.toString(QStringLiteral("yyyyMMdd")).toStdString() : std::string());
    }
    m_tabella->ReplaceDate(campo, data);
}

// The order matters: the lines go to the journal, the fields are committed, then the commit is
// marked. A crash before the mark leaves sums the undo can judge by value; a commit without lines
// before it could not be undone.
void Riga_progressivi::Chiudi()
{
    if (!m_tabella)
        return;
    Tabella &t = *m_tabella;
    // Cleared before the commit, so if that throws, the destructor does not close the row a second
    // time.
    m_tabella = nullptr;
    Registrazione *r = Registrazione_corrente();
    if (r)
        r->Voci(t, m_voci);
    t.Commit();
    if (r && !m_voci.empty())
        r->Scritto(t, m_record);
    m_voci.clear();
    if (Modo_scrittura_ditta == 1)
        t.Go(m_record);
    if (m_bloccato_qui)
        t.Unlock(m_record);
    m_bloccato_qui = false;
}

} // namespace vorn

namespace vorn {

// Returns the record for chiave in the table's first order, appending one when missing, or 0 when
// the lock or the write fails. uguale confirms the row found and riempi fills the appended one,
// both working on t's current record. A row added here is not journalled, so an undo leaves it.
uint32_t Trova_o_accoda_riga(Tabella &t, const QString &chiave, const std::function<bool()> &uguale,
                             const std::function<void()> &riempi)
{
    if (t.IndexOrd() != 1)
        t.SetOrder(1);
    if (t.Seek(chiave) && uguale())
        return t.RecNo();
    if (!t.Flock() && !Blocca_tabella(t))
        return 0;
    uint32_t rec = 0;
    try {
        // Sought again under the table lock, because another workstation may have added the row
        // since the first search.
        if (t.Seek(chiave) && uguale()) {
            rec = t.RecNo();
        } else {
            t.AppendBlank();
            riempi();
            t.Commit();
            rec = t.RecNo();
        }
    } catch (const TableError &) {
        rec = 0;
    }
    t.Unlock(0);
    if (rec)
        t.Go(rec);
    return rec;
}

} // namespace vorn
