#include "lib/documenti/registrazione.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/carte_fedelta.h"
#include "lib/documenti/giacenze.h"
#include "lib/documenti/movimenti_automatici.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/expr.h"
#include "platform/table/fields.h"
#include "platform/table/osfile.h"
#include "platform/table/table_error.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFile>
#include <QPointer>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace vorn {

namespace fs = std::filesystem;
namespace g = giornale;

namespace {

Registrazione *g_corrente = nullptr;
int g_contatore = 0;

// ---------------------------------------------------------------------------
// Text of the journal lines

const char kHex[] = "0123456789ABCDEF";

void aggiungiHex(std::string &out, const char *p, size_t n)
{
    const size_t at = out.size();
    out.resize(at + n * 2);
    char *d = out.data() + at;
    for (size_t i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(p[i]);
        d[2 * i] = kHex[c >> 4];
        d[2 * i + 1] = kHex[c & 15];
    }
}

void aggiungiHex(std::string &out, const std::string &s)
{
    aggiungiHex(out, s.data(), s.size());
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

std::string testoNumero(double x)
{
    std::string s;
    Aggiungi_numero_breve(s, x);
    return s;
}

double numero(std::string_view s)
{
    return std::strtod(std::string(s).c_str(), nullptr);
}

uint64_t intero(std::string_view s)
{
    return std::strtoull(std::string(s).c_str(), nullptr, 10);
}

std::vector<std::string_view> dividi(std::string_view riga, char sep)
{
    std::vector<std::string_view> parti;
    size_t inizio = 0;
    for (;;) {
        const size_t p = riga.find(sep, inizio);
        if (p == std::string_view::npos) {
            parti.push_back(riga.substr(inizio));
            return parti;
        }
        parti.push_back(riga.substr(inizio, p - inizio));
        inizio = p + 1;
    }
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

// ---------------------------------------------------------------------------
// Values of a row's fields as the journal writes them

// Half a unit of the field's last decimal: two values closer than this are
// the same stored value.
double tolleranza(const Table &t, std::string_view campo)
{
    const int n = t.FieldNum(campo);
    const int dec = n > 0 ? t.FieldDecimals(n) : 0;
    return 0.5 * std::pow(10.0, -std::max(dec, 0)) * 0.999;
}

// Text of a field for a before-image item: "" blank, a number %.17g, a date
// yyyymmdd, a text trimmed.
std::string valoreCampo(const Table &t, std::string_view campo, char tipo, int numero = -1)
{
    // A number or a date field of that type (numero: FieldNum's answer when
    // the caller has it): its bytes read as the typed reads below read them.
    if (numero < 0)
        numero = tipo == 'N' || tipo == 'D' ? t.FieldNum(campo) : 0;
    if (const int n = numero; n > 0) {
        const DbfField &f = t.Fields()[size_t(n - 1)];
        if (f.type == tipo) {
            const char *rec = t.RecordBuffer();
            if (fieldIsBlank(rec, f))
                return {};
            if (tipo == 'N')
                return testoNumero(fieldNumber(rec, f));
            const int32_t giorno = readDateJulian(fieldBytes(rec, f));
            return giorno ? dtos(giorno) : std::string();
        }
    }
    if (t.IsBlank(campo))
        return {};
    switch (tipo) {
    case 'N':
        return testoNumero(t.GetDouble(campo));
    case 'D': {
        const QDate d = t.GetDate(campo);
        char cifre[8];
        if (Cifre_data(d, cifre))
            return std::string(cifre, 8);
        return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")).toStdString() : std::string();
    }
    default:
        return t.GetTrimString(campo).toUtf8().toStdString();
    }
}

bool stessoValore(const Table &t, std::string_view campo, char tipo, const std::string &valore)
{
    const std::string ora = valoreCampo(t, campo, tipo);
    if (tipo != 'N' || ora.empty() || valore.empty())
        return ora == valore;
    return std::fabs(numero(ora) - numero(valore)) < tolleranza(t, campo);
}

void scriviValore(Table &t, std::string_view campo, char tipo, const std::string &valore)
{
    if (valore.empty())
        t.ReplaceBlank(campo);
    else if (tipo == 'N')
        t.ReplaceDouble(campo, numero(valore));
    else if (tipo == 'D')
        t.ReplaceDate(campo, QDate::fromString(QString::fromStdString(valore), QStringLiteral("yyyyMMdd")));
    else
        t.ReplaceString(campo, QString::fromUtf8(valore.data(), qsizetype(valore.size())));
}

// The key the in-doubt file names a table by: the same for every path that
// reaches the file.
uint64_t chiaveTabella(const std::string &p)
{
    static std::unordered_map<std::string, uint64_t> cache;
    auto it = cache.find(p);
    if (it != cache.end())
        return it->second;
    struct stat st
    {
    };
    if (::stat(p.c_str(), &st) != 0)
        return 0;
    const uint64_t k = uint64_t(st.st_ino) ^ (uint64_t(st.st_dev) << 48);
    cache.emplace(p, k);
    return k;
}

// ---------------------------------------------------------------------------
// The journal as read back

struct Campo
{
    char tipo = 0; // Delta, Valore, Derivato
    std::string nome;
    char tipoDato = 'N';
    double prima = 0, dopo = 0;        // Delta
    std::string primaTesto, dopoTesto; // Valore
    std::string ricetta, parametro;    // Derivato
};

struct Annullo
{
    std::string nome;
    double prima = 0, dopo = 0;
};

struct Voce
{
    char tipo = 0;
    std::string tabella;
    uint32_t record = 0;
    std::string immagine;
    std::vector<Campo> campi;
    int scrittura = 0; // W: 1 reached, -1 not reached, 0 in doubt
    bool annullata = false;
    bool annulloInCorso = false;
    std::vector<Annullo> annullo; // of the last X line
};

struct Giornale
{
    QString documento;
    std::map<std::string, std::vector<std::string>> indici;
    std::vector<Voce> voci;
    std::vector<int> posti;
    std::vector<std::string> provvisori;
};

Campo leggiCampo(std::string_view testo)
{
    const auto p = dividi(testo, ' ');
    Campo c;
    if (p.size() < 3 || p[0].size() != 1)
        return c;
    c.nome = std::string(p[1]);
    if (p[0][0] == g::Delta && p.size() >= 4) {
        c.tipo = g::Delta;
        c.prima = numero(p[2]);
        c.dopo = numero(p[3]);
    } else if (p[0][0] == g::Valore && p.size() >= 5 && p[2].size() == 1) {
        c.tipo = g::Valore;
        c.tipoDato = p[2][0];
        c.primaTesto = daHex(p[3]);
        c.dopoTesto = daHex(p[4]);
    } else if (p[0][0] == g::Derivato) {
        c.tipo = g::Derivato;
        c.ricetta = std::string(p[2]);
        if (p.size() >= 4)
            c.parametro = daHex(p[3]);
    }
    return c;
}

Giornale leggiGiornale(const std::string &testo)
{
    Giornale gi;
    size_t inizio = 0;
    while (inizio < testo.size()) {
        const size_t fine = testo.find('\n', inizio);
        if (fine == std::string::npos)
            break; // a line cut by the crash: never a complete entry
        const std::string_view riga(testo.data() + inizio, fine - inizio);
        inizio = fine + 1;
        const auto p = dividi(riga, g::Separatore);
        if (p.size() < 2 || p[0].size() != 1)
            continue;
        const char k = p[0][0];
        auto voce = [&]() -> Voce * {
            const uint64_t n = intero(p[1]);
            return n < gi.voci.size() ? &gi.voci[n] : nullptr;
        };
        switch (k) {
        case g::Testata:
            gi.documento = QString::fromUtf8(p[1].data(), qsizetype(p[1].size()));
            break;
        case g::Posto:
            gi.posti.push_back(int(intero(p[1])));
            break;
        case g::Provvisorio:
            gi.provvisori.push_back(daHex(p[1]));
            break;
        case g::Tabella:
            if (p.size() >= 3) {
                std::vector<std::string> idx;
                for (std::string_view i : dividi(p[2], '|'))
                    if (!i.empty())
                        idx.emplace_back(i);
                gi.indici[std::string(p[1])] = idx;
            }
            break;
        case g::Immagine:
        case g::Annuncio:
        case g::Accodato:
        case g::Scrittura: {
            if (p.size() < 3)
                break;
            Voce v;
            v.tipo = k;
            v.tabella = std::string(p[1]);
            v.record = uint32_t(intero(p[2]));
            if (k == g::Immagine && p.size() >= 4)
                v.immagine = daHex(p[3]);
            if (k == g::Scrittura)
                for (size_t i = 3; i < p.size(); ++i)
                    if (Campo c = leggiCampo(p[i]); c.tipo)
                        v.campi.push_back(std::move(c));
            if (k == g::Accodato) // the append was journalled: its announcement is settled
                for (auto it = gi.voci.rbegin(); it != gi.voci.rend(); ++it)
                    if (it->tipo == g::Annuncio && it->tabella == v.tabella) {
                        it->annullata = true;
                        break;
                    }
            gi.voci.push_back(std::move(v));
            break;
        }
        case g::Scritta:
        case g::Non_scritta:
            if (Voce *v = voce())
                v->scrittura = k == g::Scritta ? 1 : -1;
            break;
        case g::Inizio_annullo:
            if (Voce *v = voce()) {
                v->annulloInCorso = true;
                v->annullo.clear();
                for (size_t i = 2; i < p.size(); ++i) {
                    const auto a = dividi(p[i], ' ');
                    if (a.size() >= 3)
                        v->annullo.push_back({std::string(a[0]), numero(a[1]), numero(a[2])});
                }
            }
            break;
        case g::Annullata:
            if (Voce *v = voce()) {
                v->annullata = true;
                v->annulloInCorso = false;
            }
            break;
        case g::Non_annullata:
            if (Voce *v = voce())
                v->annulloInCorso = false;
            break;
        default:
            break;
        }
    }
    return gi;
}

// Whether a row write reached the table, from the row as it is (nobody can
// have changed it since the writer's death: see Sospese).
bool scritturaArrivata(const Table &t, const Voce &v)
{
    for (const Campo &c : v.campi)
        if (c.tipo == g::Delta && std::fabs(c.dopo - c.prima) >= tolleranza(t, c.nome)) {
            const double ora = t.GetDouble(c.nome);
            return std::fabs(ora - c.dopo) <= std::fabs(ora - c.prima);
        }
    for (const Campo &c : v.campi)
        if (c.tipo == g::Valore && c.primaTesto != c.dopoTesto)
            return stessoValore(t, c.nome, c.tipoDato, c.dopoTesto);
    return true; // nothing tells the two apart: undoing it changes nothing
}

bool annulloArrivato(const Table &t, const Voce &v)
{
    for (const Annullo &a : v.annullo)
        if (std::fabs(a.dopo - a.prima) >= tolleranza(t, a.nome)) {
            const double ora = t.GetDouble(a.nome);
            return std::fabs(ora - a.dopo) <= std::fabs(ora - a.prima);
        }
    return true;
}

std::string leggiTutto(const OsFile &f)
{
    std::string s(size_t(f.size()), '\0');
    if (!s.empty() && !f.readAt(0, s.data(), s.size()))
        s.clear();
    return s;
}

// ---------------------------------------------------------------------------
// The in-doubt file (layout in the header)

constexpr int kPosti = 64;
constexpr uint64_t kNomi = 4096, kLunghezzaNome = 64, kBlocchi = 1048576;
constexpr uint64_t kRestringi = kBlocchi + kPosti; // lock byte of the narrowing of a dead bracket's slot
constexpr uint64_t kAnnulloBit = uint64_t(1) << 63;
enum : uint32_t { kLibero = 0, kInCorso = 1, kArrivata = 2, kNonArrivata = 3, kAperta = 4, kChiusa = 5 };

struct Posto
{
    uint32_t stato = 0;
    uint32_t record = 0;
    uint64_t tabella = 0;
    uint64_t voce = 0;
};
static_assert(sizeof(Posto) == 24);

class Sospese
{
public:
    bool apri(const std::string &cartella)
    {
        m_cartella = cartella;
        const fs::path p = fs::path(cartella) / g::File_sospese;
        if (m_file.open(p, true))
            return true;
        // Created whole beside it and linked in, so two workstations never
        // truncate each other's slots.
        const fs::path tmp = fs::path(cartella) / (std::string(g::File_sospese) + "." + std::to_string(::getpid()));
        OsFile nuovo;
        if (nuovo.create(tmp)) {
            const std::string zeri(size_t(kNomi + kPosti * kLunghezzaNome), '\0');
            nuovo.writeAt(0, zeri.data(), zeri.size());
            nuovo.close();
            std::error_code ec;
            fs::create_hard_link(tmp, p, ec);
            fs::remove(tmp, ec);
        }
        return m_file.open(p, true);
    }

    // The file as it is, never created: false when there is none.
    bool apriEsistente(const std::string &cartella)
    {
        m_cartella = cartella;
        std::error_code ec;
        return fs::exists(fs::path(cartella) / g::File_sospese, ec) &&
               m_file.open(fs::path(cartella) / g::File_sospese, true);
    }

    // Takes a free slot for the journal (by file name); -1 when none.
    int prendi(const std::string &giornale)
    {
        if (!m_file.isOpen())
            return -1;
        for (int k = 0; k < kPosti; ++k) {
            if (!m_file.tryLock(kBlocchi + uint64_t(k), 1, true))
                continue;
            Posto p;
            if (m_file.readAt(uint64_t(k) * sizeof(Posto), &p, sizeof p) && p.stato == kLibero) {
                // The name before the state: whoever finds the slot open
                // reads the journal it names.
                char nome[kLunghezzaNome] = {};
                std::strncpy(nome, giornale.c_str(), sizeof nome - 1);
                const Posto aperta{kAperta, 0, 0, 0};
                if (m_file.writeAt(kNomi + uint64_t(k) * kLunghezzaNome, nome, sizeof nome) &&
                    m_file.writeAt(uint64_t(k) * sizeof(Posto), &aperta, sizeof aperta)) {
                    m_proprio = k;
                    return k;
                }
            }
            m_file.unlock(kBlocchi + uint64_t(k), 1);
        }
        return -1;
    }

    void libera()
    {
        if (m_proprio < 0)
            return;
        const uint32_t s = kLibero;
        m_file.writeAt(uint64_t(m_proprio) * sizeof(Posto), &s, sizeof s);
    }

    void rilascia()
    {
        if (m_proprio >= 0) {
            libera();
            m_file.unlock(kBlocchi + uint64_t(m_proprio), 1);
        }
        m_proprio = -1;
    }

    // After the recovery of a journal: the slots that name it are free
    // again (never while another workstation narrows one of them).
    void liberaDi(const std::string &giornale)
    {
        if (!m_file.isOpen())
            return;
        char nomi[kPosti][kLunghezzaNome] = {};
        if (!m_file.readAt(kNomi, nomi, sizeof nomi))
            return;
        prendiRestringi();
        for (int k = 0; k < kPosti; ++k)
            if (std::string(nomi[k], strnlen(nomi[k], kLunghezzaNome)) == giornale &&
                !m_file.lockedByOther(kBlocchi + uint64_t(k), 1)) {
                const uint32_t s = kLibero;
                m_file.writeAt(uint64_t(k) * sizeof(Posto), &s, sizeof s);
            }
        m_file.unlock(kRestringi, 1);
    }

    // Every slot but this bracket's free: no dead writer's window anywhere.
    bool altreLibere()
    {
        if (!m_file.isOpen())
            return false;
        unsigned char posti[kPosti * sizeof(Posto)];
        if (!m_file.readAt(0, posti, sizeof posti))
            return false;
        for (int k = 0; k < kPosti; ++k) {
            uint32_t stato = 0;
            std::memcpy(&stato, posti + size_t(k) * sizeof(Posto), sizeof stato);
            if (stato != kLibero && k != m_proprio)
                return false;
        }
        return true;
    }

    // Outcome a resolver recorded for entry voce of the journal, kLibero
    // when none.
    uint32_t esito(const std::string &giornale, const std::vector<int> &posti, uint64_t voce)
    {
        for (int k : posti) {
            Posto p;
            if (k >= 0 && k < kPosti && m_file.readAt(uint64_t(k) * sizeof(Posto), &p, sizeof p) && p.voce == voce &&
                (p.stato == kArrivata || p.stato == kNonArrivata) && nome(k) == giornale)
                return p.stato;
        }
        return kLibero;
    }

    // The record is locked by the caller and current in t: a slot still in
    // the window on it belongs to a writer that died there (a live writer
    // holds the record's lock through its window). Its outcome is read
    // from the row and kept in the slot for the dead journal's recovery.
    void verifica(const Table &t, uint32_t record)
    {
        if (!m_file.isOpen())
            return;
        // Read as bytes: the slots are copied out one by one below, most of
        // them free.
        unsigned char posti[kPosti * sizeof(Posto)];
        if (!m_file.readAt(0, posti, sizeof posti))
            return;
        uint64_t chiave = 0;
        for (int k = 0; k < kPosti; ++k) {
            uint32_t stato_letto = 0;
            std::memcpy(&stato_letto, posti + size_t(k) * sizeof(Posto), sizeof stato_letto);
            if (stato_letto == kLibero || k == m_proprio)
                continue;
            Posto p;
            std::memcpy(&p, posti + size_t(k) * sizeof(Posto), sizeof p);
            // An open bracket's windows are in its journal: a live one has
            // none on this row (its lock is ours); a dead one's slot is
            // narrowed to the window it died in.
            if (p.stato == kAperta && (m_file.lockedByOther(kBlocchi + uint64_t(k), 1) || !restringi(k, p)))
                continue;
            if (p.stato != kInCorso || p.record != record)
                continue;
            if (!chiave)
                chiave = chiaveTabella(percorso(t));
            if (p.tabella != chiave)
                continue;
            // A live writer leaves its slot on the last row it wrote (it is
            // freed with the bracket): only a dead one's window is open.
            if (m_file.lockedByOther(kBlocchi + uint64_t(k), 1))
                continue;
            OsFile f;
            if (!f.open(fs::path(m_cartella) / nome(k), false))
                continue;
            const Giornale gi = leggiGiornale(leggiTutto(f));
            const uint64_t n = p.voce & ~kAnnulloBit;
            uint32_t stato = kNonArrivata; // its journal line never got written
            if (n < gi.voci.size()) {
                const Voce &v = gi.voci[n];
                if (v.tipo != g::Scrittura || v.record != record || chiaveTabella(v.tabella) != chiave)
                    continue;
                const bool arrivata =
                    (p.voce & kAnnulloBit) ? v.annulloInCorso && annulloArrivato(t, v) : scritturaArrivata(t, v);
                stato = arrivata ? kArrivata : kNonArrivata;
            }
            m_file.writeAt(uint64_t(k) * sizeof(Posto), &stato, sizeof stato);
        }
    }

private:
    void prendiRestringi()
    {
        LockBackoff attesa;
        while (!m_file.tryLock(kRestringi, 1, true))
            attesa.pause();
    }

    // Slot k of a dead bracket, open: it comes to name the window its writer
    // died in (the newest row write or undo of its journal with no mark and
    // no outcome in a slot), as kInCorso, or kChiusa when none was open
    // (free when the journal is gone).
    // False when the slot is left as it was (its journal unreadable).
    bool restringi(int k, Posto &p)
    {
        prendiRestringi();
        bool ok = m_file.readAt(uint64_t(k) * sizeof(Posto), &p, sizeof p);
        if (ok && p.stato == kAperta && !m_file.lockedByOther(kBlocchi + uint64_t(k), 1)) {
            const std::string giornale = nome(k);
            Posto nuovo{kChiusa, 0, 0, 0};
            OsFile f;
            if (f.open(fs::path(m_cartella) / giornale, false)) {
                const Giornale gi = leggiGiornale(leggiTutto(f));
                for (size_t i = gi.voci.size(); i-- > 0;) {
                    const Voce &v = gi.voci[i];
                    if (v.tipo != g::Scrittura || !(v.annulloInCorso || (v.scrittura == 0 && !v.annullata)))
                        continue;
                    const uint64_t voce = v.annulloInCorso ? i | kAnnulloBit : i;
                    if (esito(giornale, gi.posti, voce) != kLibero)
                        continue;
                    nuovo = {kInCorso, v.record, chiaveTabella(v.tabella), voce};
                    break;
                }
            } else if (errno == ENOENT) {
                nuovo.stato = kLibero; // its journal is gone: nothing of it to undo
            } else {
                ok = false;
            }
            if (ok)
                ok = m_file.writeAt(uint64_t(k) * sizeof(Posto), &nuovo, sizeof nuovo);
            if (ok)
                p = nuovo;
        }
        m_file.unlock(kRestringi, 1);
        return ok;
    }

    std::string nome(int k) const
    {
        char n[kLunghezzaNome + 1] = {};
        m_file.readAt(kNomi + uint64_t(k) * kLunghezzaNome, n, kLunghezzaNome);
        return n;
    }

    OsFile m_file;
    std::string m_cartella;
    int m_proprio = -1;
};

// ---------------------------------------------------------------------------
// The journal file being written (by its bracket or by a recovery)

struct Scrittore
{
    OsFile file;
    uint64_t fine = 0;
    uint64_t prossima = 0; // number of the next entry
    Sospese sospese;
    std::string nome; // file name in the folder
    // A line did not reach the file: the journal no longer tells every
    // write, so the bracket writes nothing more (Impl::voce).
    bool guasto = false;
    int errore = 0;

    // Lines that only describe the next one (the document's name, a
    // table's declaration) go out with it, in one write.
    std::string attesa;

    bool scrivi(const std::string &s) { return scrivi(s.data(), s.size()); }
    // Lines that could not be written after the file's first failure: an
    // undo in this process still knows what they journalled.
    std::string non_scritte;

    bool scrivi(const char *p, size_t n)
    {
        if (!attesa.empty()) {
            attesa.append(p, n);
            const bool scritta = scriviOra(attesa.data(), attesa.size());
            if (!scritta)
                non_scritte += attesa;
            attesa.clear(); // its room serves the next lines held back
            return scritta;
        }
        const bool scritta = scriviOra(p, n);
        if (!scritta)
            non_scritte.append(p, n);
        return scritta;
    }
    bool scriviOra(const char *p, size_t n)
    {
        if (n == 0)
            return true;
        if (!file.isOpen() || !file.writeAt(fine, p, n)) {
            if (!guasto)
                errore = errno;
            guasto = true;
            return false;
        }
        fine += n;
        return true;
    }
    void rimanda(const std::string &s) { attesa += s; }
    bool svuota() { return scrivi(nullptr, 0); }
    // "<kind>\t<entry>\n" of a mark, in riga; its length.
    static size_t segno(char (&riga)[32], char tipo, uint64_t voce)
    {
        riga[0] = tipo;
        riga[1] = g::Separatore;
        char *fine_numero = std::to_chars(riga + 2, riga + sizeof riga - 1, voce).ptr;
        *fine_numero++ = '\n';
        return size_t(fine_numero - riga);
    }
    void marca(char tipo, uint64_t voce)
    {
        char riga[32];
        scrivi(riga, segno(riga, tipo, voce));
    }
    // The mark goes out with the next line written.
    void rimandaSegno(char tipo, uint64_t voce)
    {
        char riga[32];
        attesa.append(riga, segno(riga, tipo, voce));
    }
    int prendiPosto()
    {
        const int k = sospese.prendi(nome);
        if (k >= 0)
            scrivi(std::string(1, g::Posto) + g::Separatore + std::to_string(k) + "\n");
        return k;
    }
};

// ---------------------------------------------------------------------------
// Undo

// Takes the record lock for the undo; true when this call took it.
bool bloccaPerAnnullare(Tabella &t, uint32_t rec, bool &preso)
{
    preso = false;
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
    if (img.size() < size_t(t.RecordLength()))
        return;
    for (const DbfField &f : t.Fields()) {
        switch (f.type) {
        case 'C':
            t.ReplaceString(f.name, fieldText(img.data(), f));
            break;
        case 'N':
        case 'F':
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
    if (img[0] == '*') {
        t.Commit();
        if (!t.IsDeleted())
            t.Delete();
    } else if (t.IsDeleted()) {
        t.Recall();
    }
}

bool recordVuoto(Tabella &t)
{
    const char *r = t.RecordBuffer();
    const int n = t.RecordLength();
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

struct DaRicalcolare
{
    std::string tabella;
    uint32_t record = 0;
    std::string campo, ricetta, parametro;
    bool operator<(const DaRicalcolare &o) const
    {
        return std::tie(tabella, record, campo) < std::tie(o.tabella, o.record, o.campo);
    }
};

class Annullamento
{
public:
    Annullamento(Giornale &gi, const Risolutore &tabella, Scrittore &s) : m_g(gi), m_tabella(tabella), m_s(s) {}

    // Undoes the entries newest first, then recomputes the derived fields.
    // False when something could not be undone (the journal then stays).
    bool esegui()
    {
        bool tutto = true;
        for (size_t i = m_g.voci.size(); i-- > 0;) {
            Voce &v = m_g.voci[i];
            if (v.annullata)
                continue;
            Tabella *t = m_tabella(v.tabella);
            if (!t) {
                tutto = false;
                continue;
            }
            try {
                if (!annulla(*t, v, i))
                    tutto = false;
            } catch (const TableError &e) {
                if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
                    Mostra_errore_tabella(e);
                tutto = false;
            }
        }
        for (const DaRicalcolare &r : m_derivati) {
            try {
                if (!ricalcola(r))
                    tutto = false;
            } catch (const TableError &e) {
                if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
                    Mostra_errore_tabella(e);
                tutto = false;
            }
        }
        // A provisional file never took its name: it goes whatever else
        // could be undone.
        for (const std::string &f : m_g.provvisori)
            ::unlink(f.c_str());
        return tutto;
    }

private:
    bool annulla(Tabella &t, Voce &v, size_t i)
    {
        if (v.tipo == g::Annuncio) {
            annullaAccodamento(t, v.record);
            m_s.marca(g::Annullata, i);
            return true;
        }
        if (v.record == 0 || v.record > t.RecCount())
            return true;
        bool preso = false;
        if (!bloccaPerAnnullare(t, v.record, preso))
            return false;
        t.Go(v.record);
        t.Refresh();
        if (v.tipo == g::Scrittura)
            annullaScrittura(t, v, i);
        else {
            if (v.tipo == g::Immagine)
                ripristinaImmagine(t, v.immagine);
            else if (v.tipo == g::Accodato && !t.IsDeleted())
                t.Delete();
            t.Commit();
            m_s.marca(g::Annullata, i);
        }
        if (preso)
            t.Unlock(v.record);
        v.annullata = true;
        return true;
    }

    // Under the row's lock: a dead writer's in-doubt state on the row is
    // settled first, so the values read now tell what reached the table.
    void annullaScrittura(Tabella &t, Voce &v, size_t i)
    {
        m_s.sospese.verifica(t, v.record);
        for (const Campo &c : v.campi)
            if (c.tipo == g::Derivato)
                m_derivati.insert({v.tabella, v.record, c.nome, c.ricetta, c.parametro});
        if (v.scrittura == 0) {
            const uint32_t e = m_s.sospese.esito(m_s.nome, m_g.posti, i);
            const bool arrivata = e == kLibero ? scritturaArrivata(t, v) : e == kArrivata;
            v.scrittura = arrivata ? 1 : -1;
            m_s.marca(arrivata ? g::Scritta : g::Non_scritta, i);
        }
        if (v.scrittura < 0) {
            m_s.marca(g::Annullata, i);
            return;
        }
        if (v.annulloInCorso) {
            const uint32_t e = m_s.sospese.esito(m_s.nome, m_g.posti, i | kAnnulloBit);
            const bool arrivato = e == kLibero ? annulloArrivato(t, v) : e == kArrivata;
            m_s.marca(arrivato ? g::Annullata : g::Non_annullata, i);
            if (arrivato)
                return;
        }
        std::string x = std::string(1, g::Inizio_annullo) + g::Separatore + std::to_string(i);
        std::vector<std::pair<const Campo *, double>> delta;
        for (const Campo &c : v.campi) {
            if (c.tipo != g::Delta || c.dopo == c.prima)
                continue;
            const double ora = t.GetDouble(c.nome);
            const double nuovo = ora - (c.dopo - c.prima);
            delta.emplace_back(&c, nuovo);
            x += g::Separatore + c.nome + ' ' + testoNumero(ora) + ' ' + testoNumero(nuovo);
        }
        if (!delta.empty())
            m_s.scrivi(x + "\n");
        for (auto &[c, nuovo] : delta)
            t.ReplaceDouble(c->nome, nuovo);
        for (const Campo &c : v.campi)
            if (c.tipo == g::Valore && c.primaTesto != c.dopoTesto && stessoValore(t, c.nome, c.tipoDato, c.dopoTesto))
                scriviValore(t, c.nome, c.tipoDato, c.primaTesto);
        t.Commit();
        m_s.marca(g::Annullata, i);
    }

    bool ricalcola(const DaRicalcolare &r)
    {
        Tabella *t = m_tabella(r.tabella);
        if (!t)
            return false;
        if (r.record == 0 || r.record > t->RecCount())
            return true;
        bool preso = false;
        if (!bloccaPerAnnullare(*t, r.record, preso))
            return false;
        t->Go(r.record);
        t->Refresh();
        m_s.sospese.verifica(*t, r.record);
        bool ok = true;
        if (r.ricetta == "MEDIA") {
            t->ReplaceDouble(r.campo, Costo_medio_progressivi(*t));
        } else if (r.ricetta == "RESIDUO") {
            t->ReplaceDouble(r.campo, Residuo_carta(*t));
        } else if (r.ricetta == "STATO") {
            Tabella *righe = m_tabella(r.parametro);
            if (righe) {
                const int numero = t->GetInteger("NUMERO");
                const QDate data = t->GetDate("DATA");
                t->ReplaceString(r.campo, Stato_ordine_cliente(*righe, numero, data));
                t->Go(r.record);
            } else {
                ok = false;
            }
        }
        t->Commit();
        if (preso)
            t->Unlock(r.record);
        return ok;
    }

    Giornale &m_g;
    const Risolutore &m_tabella;
    Scrittore &m_s;
    std::set<DaRicalcolare> m_derivati;
};

const char *nomeRicalcolo(Ricalcolo r)
{
    switch (r) {
    case Ricalcolo::Costo_medio:
        return "MEDIA";
    case Ricalcolo::Residuo_carta:
        return "RESIDUO";
    case Ricalcolo::Stato_ordine:
        return "STATO";
    }
    return "";
}

// A table reopened by its path and indexes, for an undo whose caller's
// table is gone.
std::unique_ptr<Tabella> riapri(const std::string &p, const std::vector<std::string> &indici)
{
    auto t = std::make_unique<Tabella>(QString::fromStdString(fs::path(p).stem().string()));
    std::vector<fs::path> idx;
    for (const std::string &i : indici)
        if (!i.empty())
            idx.emplace_back(i);
    t->Open(p, idx);
    return t;
}

} // namespace

struct Registrazione::Impl
{
    Scrittore s;
    QString cartella; // of the journal, without its trailing separator
    std::string file;
    QString documento;
    // Records journalled, by their table's key in tabelle (which outlives
    // them: both go at chiudi).
    std::set<std::pair<const std::string *, uint32_t>> immagini;
    struct Tab
    {
        Tabella *chiamante = nullptr;
        std::vector<std::string> indici;
        // The newest record this bracket appended and journalled: the file
        // has at least as many records.
        uint32_t accodato = 0;
        // A P line for the table's next append is in the journal, unsettled.
        bool annunciato = false;
    };
    std::map<std::string, Tab> tabelle;
    // The table declared last: a bracket writes to the same few tables over
    // and over.
    const Tabella *ultima = nullptr;
    std::map<std::string, Tab>::iterator ultimaVoce;
    // The tables last declared, each with its entry: a posting goes round
    // the same few tables line after line.
    struct Dichiarata
    {
        const Tabella *tabella = nullptr;
        std::map<std::string, Tab>::iterator voce;
    };
    std::array<Dichiarata, 8> dichiarate{};
    size_t prossimaDichiarata = 0;
    // Locks held from before a clean look at the in-doubt file
    // (Tenuti_senza_sospese).
    std::vector<std::pair<const Tabella *, uint32_t>> senza_sospese;
    std::string riga; // a W line being built
    // The newest row write whose mark waits in s.attesa for the next
    // journal line; its row stays locked until that line is written (and
    // is let go then when sblocca).
    struct Tenuta
    {
        Table *tabella = nullptr;
        uint32_t record = 0;
        bool sblocca = false;
    } tenuta;

    bool attiva() const { return s.file.isOpen(); }

    // Trattieni_giornale: appends of exclusive tables and before-images
    // wait in s.attesa for the next line written.
    bool trattieni = false;
    bool ha_trattenuto = false;       // lines held back in this bracket
    bool immagine_trattenuta = false; // a before-image among them
    static constexpr size_t kTrattenute_max = 64 * 1024;

    // The held lines written now; a failure stops the posting.
    void scriviTrattenute()
    {
        immagine_trattenuta = false;
        if (s.attesa.empty())
            return;
        const bool scritta = s.svuota();
        lasciaTenuta();
        if (!scritta || s.guasto)
            guasto();
    }

    static void primaDelloSblocco(void *impl) { static_cast<Impl *>(impl)->scriviTenuta(); }

    // The held-back mark has just gone out (or could not): the row's lock
    // may go.
    void lasciaTenuta()
    {
        Tenuta t = tenuta;
        tenuta = {};
        if (!t.tabella)
            return;
        t.tabella->ClearUnlockHook();
        if (t.sblocca && t.tabella->IsOpen())
            t.tabella->ReleaseRecordLock(t.record);
    }

    // The held-back mark written on its own, then the lock let go.
    void scriviTenuta()
    {
        if (!tenuta.tabella)
            return;
        s.svuota();
        lasciaTenuta();
    }

    // Every entry precedes the table write it announces: one the journal
    // cannot take stops the posting before that write (the caller's undo
    // then puts back what the journal holds).
    [[noreturn]] void guasto() const
    {
        throw TableError(TableError::Kind::Io, file,
                         "Errore di scrittura nel file di registrazione " + fs::path(file).filename().string() +
                             (s.errore ? std::string(": ") + std::strerror(s.errore) : std::string()) + ".");
    }

    // "<kind>\t<path>\t<number>" of an entry, in riga (items and "\n" to
    // follow).
    std::string &inizioVoce(char tipo, const std::string &p, uint64_t numero)
    {
        riga.clear();
        aggiungiVoce(riga, tipo, p, numero);
        return riga;
    }
    static void aggiungiVoce(std::string &out, char tipo, const std::string &p, uint64_t numero)
    {
        out += tipo;
        out += g::Separatore;
        out += p;
        out += g::Separatore;
        char n[24];
        out.append(n, size_t(std::to_chars(n, n + sizeof n, numero).ptr - n));
    }

    // A held-back mark goes out in the same write, ahead of the line. A
    // line that may wait (trattenibile) joins the held ones while the
    // bracket holds its lines back, up to kTrattenute_max bytes of them.
    uint64_t voce(const std::string &riga, int voci = 1, bool trattenibile = false)
    {
        if (trattieni && trattenibile && s.attesa.size() + riga.size() < kTrattenute_max) {
            s.rimanda(riga);
            ha_trattenuto = true;
            const uint64_t prima = s.prossima;
            s.prossima += uint64_t(voci);
            return prima;
        }
        immagine_trattenuta = false;
        const bool scritta = s.scrivi(riga);
        lasciaTenuta();
        if (!scritta || s.guasto)
            guasto();
        const uint64_t prima = s.prossima;
        s.prossima += uint64_t(voci);
        return prima;
    }

    void accodato(Tabella &t, bool annuncia);

    const std::string &dichiara(Tabella &t)
    {
        if (s.guasto)
            guasto();
        if (ultima == &t && ultimaVoce->first == t.FilePath().native())
            return ultimaVoce->first;
        // Matched by the path too: the same object may have another file open now.
        for (const Dichiarata &k : dichiarate)
            if (k.tabella == &t && k.voce->first == t.FilePath().native()) {
                ultima = &t;
                ultimaVoce = k.voce;
                k.voce->second.chiamante = &t;
                return k.voce->first;
            }
        auto [it, nuova] = tabelle.try_emplace(percorso(t));
        ultima = &t;
        ultimaVoce = it;
        dichiarate[prossimaDichiarata] = {&t, it};
        prossimaDichiarata = (prossimaDichiarata + 1) % dichiarate.size();
        it->second.chiamante = &t;
        if (nuova) {
            std::string r = std::string(1, g::Tabella) + g::Separatore + it->first + g::Separatore;
            for (int n = 1; n <= t.IndexCount(); ++n) {
                const std::string i = t.IndexFile(n).toStdString();
                if (n > 1)
                    r += '|';
                r += i;
                it->second.indici.push_back(i);
            }
            r += '\n';
            s.rimanda(r);
        }
        return it->first;
    }

    // Every table the bracket wrote is on disk before its journal goes: an
    // exclusive open keeps its appends, its count and its index pages in
    // memory until flushed (the engine's invariants E1-E2). A shared one
    // wrote them at each commit and costs nothing here. False when a flush
    // failed: the journal must stay.
    bool scriviEsclusive()
    {
        for (auto &[p, t] : tabelle) {
            Tabella *c = t.chiamante;
            if (!c || !Tabella_viva(c) || !c->IsOpen() || !c->Exclusive() || percorso(*c) != p)
                continue;
            try {
                c->Flush();
            } catch (const TableError &) {
                return false; // whatever failed, the journal stays for the undo
            }
        }
        return true;
    }

    void chiudi(bool rimuovi)
    {
        scriviTenuta();
        if (s.file.isOpen()) {
            s.sospese.rilascia();
            if (rimuovi)
                removeFile(file);
            s.file.close();
        }
        s.fine = s.prossima = 0;
        s.guasto = false;
        s.errore = 0;
        s.attesa.clear();
        s.non_scritte.clear();
        trattieni = ha_trattenuto = immagine_trattenuta = false;
        immagini.clear();
        tabelle.clear();
        ultima = nullptr;
        dichiarate.fill({});
        senza_sospese.clear();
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

bool Registrazione::Inizia(const QString &documento, const QString &cartella)
{
    if (Attiva())
        Annulla(false);
    d->cartella = Cartella_senza_separatore(cartella);
    const std::string dir = d->cartella.toStdString();
    char host[64] = {};
    ::gethostname(host, sizeof host - 1);
    for (char *c = host; *c; ++c)
        if (*c == '/' || *c == '\\' || *c == '.')
            *c = '_';
    d->s.nome = std::string(g::Prefisso_file) + host + "_" + std::to_string(::getpid()) + "_" +
                std::to_string(++g_contatore) + g::Estensione_file;
    d->file = (fs::path(dir) / d->s.nome).string();
    if (!d->s.file.create(d->file) || !d->s.file.tryLock(0, 1, true)) {
        d->chiudi(true);
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile creare il file di registrazione ") +
                         QString::fromStdString(d->file) + QStringLiteral(".\n\nDocumento non registrato."));
        return false;
    }
    d->s.file.setAppendOnly();
    d->documento = documento;
    d->s.rimanda(std::string(1, g::Testata) + g::Separatore + testoSicuro(documento).toStdString() + "\n");
    if (d->s.sospese.apri(dir))
        d->s.prendiPosto();
    d->s.svuota();
    if (d->s.guasto) {
        const int e = d->s.errore;
        d->chiudi(true);
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di scrittura nel file di registrazione ") +
                         QString::fromStdString(d->file) +
                         (e ? QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(e)) : QString()) +
                         QStringLiteral(".\n\nDocumento non registrato."));
        return false;
    }
    g_corrente = this;
    return true;
}

bool Registrazione::Attiva() const
{
    return d->attiva();
}

void Registrazione::Rinomina(const QString &documento)
{
    if (!Attiva() || documento == d->documento)
        return;
    d->documento = documento;
    d->s.scrivi(std::string(1, g::Testata) + g::Separatore + testoSicuro(documento).toStdString() + "\n");
}

const QString &Registrazione::Documento() const
{
    return d->documento;
}

const QString &Registrazione::Cartella() const
{
    return d->cartella;
}

void Registrazione::Prima_di_modificare(Tabella &t)
{
    if (!Attiva() || t.Eof())
        return;
    const std::string &p = d->dichiara(t);
    const uint32_t rec = t.RecNo();
    if (d->immagini.count({&p, rec}))
        return;
    std::string &r = d->inizioVoce(g::Immagine, p, rec);
    r.reserve(r.size() + 2 + 2 * size_t(t.RecordLength()));
    r += g::Separatore;
    aggiungiHex(r, t.RecordBuffer(), size_t(t.RecordLength()));
    r += '\n';
    d->voce(r, 1, true);
    d->immagine_trattenuta = d->immagine_trattenuta || d->trattieni;
    d->immagini.emplace(&p, rec);
}

void Registrazione::Dopo_accodamento(Tabella &t)
{
    if (Attiva() && !t.Eof())
        d->accodato(t, false);
}

// The A line of an append, and with annuncia the P of the table's next
// append in the same write (after it, so the A settles only the P before).
void Registrazione::Impl::accodato(Tabella &t, bool annuncia)
{
    const std::string &p = dichiara(t);
    const uint32_t rec = t.RecNo();
    immagini.emplace(&p, rec);
    Tab &tab = ultimaVoce->second;
    tab.accodato = std::max(tab.accodato, rec);
    std::string &r = inizioVoce(g::Accodato, p, rec);
    r += '\n';
    if (annuncia) {
        aggiungiVoce(r, g::Annuncio, p, tab.accodato);
        r += '\n';
    }
    tab.annunciato = false;
    // An exclusive table keeps its appends in memory until the bracket
    // flushes it, after its held lines: their A lines may wait as well.
    voce(r, annuncia ? 2 : 1, t.Exclusive());
    tab.annunciato = annuncia;
}

void Registrazione::Accoda(Tabella &t)
{
    if (Attiva()) {
        const std::string &p = d->dichiara(t);
        // A count older than the file's serves as well: the blank records
        // past it that nobody holds are a dead writer's, whoever appended
        // them, as are those appended after this one. So the P written with
        // the previous append's A line announces this one too.
        const Impl::Tab &tab = d->ultimaVoce->second;
        if (!tab.annunciato) {
            std::string &r = d->inizioVoce(g::Annuncio, p, tab.accodato ? tab.accodato : t.RecCount());
            r += '\n';
            d->voce(r);
        }
    }
    t.AppendBlank();
    if (Attiva() && !t.Eof())
        d->accodato(t, true);
}

void Registrazione::Trattieni_giornale(bool si)
{
    if (!si && Attiva())
        d->scriviTrattenute();
    d->trattieni = si && Attiva();
}

void Registrazione::Scrivi_giornale()
{
    if (Attiva() && d->immagine_trattenuta)
        d->scriviTrattenute();
}

uint64_t Registrazione::Inizio_scrittura(Tabella &t, uint32_t record, const std::string &voci)
{
    const std::string &p = d->dichiara(t);
    const uint64_t n = d->s.prossima;
    std::string &r = d->inizioVoce(g::Scrittura, p, record);
    r += voci;
    r += '\n';
    d->voce(r);
    return n;
}

namespace {

// The event loop about to wait for the user is a wait too.
void agganciaAttesaEventi()
{
    thread_local QPointer<QAbstractEventDispatcher> agganciato;
    QAbstractEventDispatcher *eventi = QAbstractEventDispatcher::instance();
    // The lock waits of lib/interfaccia/blocchi.h too.
    Imposta_prima_di_attendere(&Prima_di_attendere);
    if (!eventi || agganciato == eventi)
        return;
    agganciato = eventi;
    QObject::connect(eventi, &QAbstractEventDispatcher::aboutToBlock, eventi, [] { Prima_di_attendere(); });
}

} // namespace

void Registrazione::Fine_scrittura_rimandata(Tabella &t, uint32_t record, uint64_t voce, bool sblocca)
{
    d->scriviTenuta();
    if (!Attiva()) { // no journal line will follow
        if (sblocca)
            t.Unlock(record);
        return;
    }
    // The slot keeps naming this row until the next write or the end of the
    // bracket: a resolver skips the slots of live writers.
    agganciaAttesaEventi();
    d->s.rimandaSegno(g::Scritta, voce);
    d->tenuta = {&t, record, sblocca};
    t.SetUnlockHook(record, &Impl::primaDelloSblocco, d.get());
}

void Registrazione::Scrivi_segno_rimandato()
{
    d->scriviTenuta();
}

bool Registrazione::Segno_rimandato_su(const Tabella &t, uint32_t record) const
{
    return d->tenuta.tabella == &t && d->tenuta.record == record;
}

void Prima_di_attendere()
{
    if (Registrazione *r = Registrazione_corrente())
        r->Scrivi_segno_rimandato();
}

void Registrazione::Verifica_riga(Tabella &t, uint32_t record)
{
    if (Attiva())
        d->s.sospese.verifica(t, record);
}

void Verifica_riga_sospesa(Tabella &tabella, uint32_t record, const QString &cartella)
{
    if (tabella.RecNo() != record)
        tabella.Go(record);
    const QString dir = Cartella_senza_separatore(cartella);
    Registrazione *r = Registrazione_corrente();
    if (r && r->Attiva() && r->Cartella() == dir) {
        r->Verifica_riga(tabella, record);
        return;
    }
    Sospese s;
    if (!dir.isEmpty() && s.apriEsistente(dir.toStdString()))
        s.verifica(tabella, record);
}

bool Registrazione::Nessuna_riga_sospesa()
{
    return Attiva() && d->s.sospese.altreLibere();
}

bool Registrazione::Tenuti_senza_sospese(const std::vector<std::pair<Tabella *, uint32_t>> &tenuti)
{
    d->senza_sospese.clear();
    if (tenuti.empty() || !Nessuna_riga_sospesa())
        return false;
    for (const auto &[t, record] : tenuti)
        d->senza_sospese.emplace_back(t, record);
    return true;
}

bool Registrazione::Tenuta_senza_sospese(const Tabella &t, uint32_t record) const
{
    for (const auto &[tenuta, r] : d->senza_sospese)
        if (tenuta == &t && (r == 0 ? t.FileLocked() : r == record && t.Locked(record)))
            return true;
    return false;
}

void Registrazione::Dichiara(Tabella &t)
{
    if (Attiva())
        d->dichiara(t);
}

bool Registrazione::File_provvisorio(const QString &percorso)
{
    if (!Attiva())
        return false;
    std::string r = std::string(1, g::Provvisorio) + g::Separatore;
    aggiungiHex(r, QFile::encodeName(percorso).toStdString());
    r += '\n';
    return d->s.scrivi(r);
}

bool Registrazione::Termina()
{
    if (!Attiva())
        return false;
    // Lines held back reach the journal before any table is flushed.
    if ((d->ha_trattenuto && (!d->s.svuota() || d->s.guasto)) || !d->scriviEsclusive()) {
        Annulla(false);
        return false;
    }
    d->chiudi(true);
    if (g_corrente == this)
        g_corrente = nullptr;
    return true;
}

bool Registrazione::Termina_con(const std::function<bool()> &ultimo_passo)
{
    if (!Attiva())
        return false;
    // Every window closes in the journal before the slot goes, and every
    // other write of the bracket reaches its table before the last step.
    d->scriviTenuta();
    if ((d->ha_trattenuto && (!d->s.svuota() || d->s.guasto)) || !d->scriviEsclusive()) {
        Annulla(false);
        return false;
    }
    d->s.sospese.rilascia();
    if (!ultimo_passo()) {
        Annulla(false);
        return false;
    }
    return Termina();
}

bool Registrazione::Scrivi_e_termina(const std::function<bool()> &scritture)
{
    bool scritto = false;
    try {
        scritto = scritture();
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    if (scritto && Termina())
        return true;
    Annulla();
    return false;
}

void Registrazione::Annulla(bool messaggio)
{
    if (!Attiva())
        return;
    if (g_corrente == this)
        g_corrente = nullptr;
    d->scriviTenuta();
    d->s.svuota();
    // What reached the file, then what the journal could not take.
    std::string testo = leggiTutto(d->s.file);
    if (!d->s.non_scritte.empty()) {
        testo.resize(std::min<size_t>(testo.size(), d->s.fine));
        testo += d->s.non_scritte;
    }
    Giornale gi = leggiGiornale(testo);
    // What the abandoned posting replaced and did not commit is dropped, so
    // no move of the undo writes it.
    for (auto &[p, t] : d->tabelle)
        if (t.chiamante && Tabella_viva(t.chiamante) && t.chiamante->IsOpen())
            t.chiamante->Discard();
    // The caller's table where it still lives (it may hold the locks of the
    // document's records), else the table reopened by its path.
    std::map<std::string, std::unique_ptr<Tabella>> proprie;
    const Risolutore tabella = [&](const std::string &p) -> Tabella * {
        auto it = d->tabelle.find(p);
        if (it == d->tabelle.end())
            return nullptr;
        Tabella *c = it->second.chiamante;
        if (c && Tabella_viva(c) && c->IsOpen() && percorso(*c) == p)
            return c;
        auto &propria = proprie[p];
        if (!propria) {
            try {
                propria = riapri(p, it->second.indici);
            } catch (const TableError &e) {
                if (!e.is({TableError::Kind::NotFound, TableError::Kind::InUse, TableError::Kind::Locked,
                           TableError::Kind::Corrupt, TableError::Kind::Io, TableError::Kind::Encrypted}))
                    Mostra_errore_tabella(e);
                return nullptr;
            }
        }
        return propria.get();
    };
    // An undo that cannot write (the disk that failed the posting) leaves
    // the journal to the next start instead of ending the program.
    bool tutto = false;
    try {
        tutto = Annullamento(gi, tabella, d->s).esegui();
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    for (auto &[p, t] : proprie)
        if (t) {
            try {
                t->Close();
            } catch (const TableError &) {
                tutto = false;
            }
        }
    // Left behind when something could not be undone, or its exclusive
    // tables could not be written: the next start retries.
    if (tutto && !d->scriviEsclusive())
        tutto = false;
    d->chiudi(tutto);
    if (messaggio)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nRegistrazione ") + d->documento +
                         QStringLiteral(" abbandonata.\nLe modifiche già scritte sono state annullate."));
}

Registrazione *Registrazione_corrente()
{
    return g_corrente;
}

int Recupera_registrazioni_interrotte(const QString &cartella, const std::vector<Tabella *> &proprie)
{
    const QString dir = Cartella_senza_separatore(cartella);
    if (dir.isEmpty())
        return 0;
    const QString modello =
        QString::fromLatin1(g::Prefisso_file) + QLatin1Char('*') + QString::fromLatin1(g::Estensione_file);
    const QStringList files =
        QDir(dir).entryList({modello, modello.toLower()}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    int annullati = 0;
    for (const QString &f : files) {
        Scrittore s;
        s.nome = f.toStdString();
        const std::string file = (fs::path(dir.toStdString()) / s.nome).string();
        if (!s.file.open(file, true))
            continue;
        if (!s.file.tryLock(0, 1, true)) // a posting still running
            continue;
        s.file.setAppendOnly();
        s.fine = s.file.size();
        Giornale gi = leggiGiornale(leggiTutto(s.file));
        if (gi.documento.isEmpty() && gi.voci.empty()) { // died before naming its document: nothing was written
            if (Sospese z; z.apriEsistente(dir.toStdString()))
                z.liberaDi(s.nome);
            removeFile(file);
            continue;
        }
        s.prossima = gi.voci.size();
        // A slot of its own for the windows of this undo, listed like the
        // dead writer's.
        if (s.sospese.apri(dir.toStdString()))
            if (const int k = s.prendiPosto(); k >= 0)
                gi.posti.push_back(k);
        std::map<std::string, std::unique_ptr<Tabella>> aperte;
        bool aperturaFallita = false;
        const Risolutore tabella = [&](const std::string &p) -> Tabella * {
            // The caller's own table, whose locks the undo then holds.
            for (Tabella *c : proprie)
                if (c && c->IsOpen() && percorso(*c) == p)
                    return c;
            auto it = aperte.find(p);
            if (it != aperte.end())
                return it->second.get();
            try {
                auto t = riapri(p, gi.indici[p]);
                Tabella *r = t.get();
                aperte[p] = std::move(t);
                return r;
            } catch (const TableError &e) {
                if (!aperturaFallita)
                    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile aprire ") + QString::fromStdString(p) +
                                     QStringLiteral(" per annullare la registrazione ") + gi.documento +
                                     QStringLiteral(" interrotta.\n\n") + QString::fromUtf8(e.what()));
                aperturaFallita = true;
                aperte[p] = nullptr;
                return nullptr;
            }
        };
        // What the dead writer kept in memory of a table it had exclusive
        // never reached the disk: its indexes are marked and records may
        // lie past the count. Mended before the undo writes through them,
        // so the area comes back with every index usable.
        std::set<std::string> da_annullare;
        for (const Voce &v : gi.voci)
            if (!v.annullata)
                da_annullare.insert(v.tabella);
        bool riparate = true;
        for (const std::string &p : da_annullare) {
            Tabella *t = tabella(p);
            if (!t)
                continue;
            try {
                t->RecoverInterrupted();
            } catch (const TableError &e) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile ricostruire gli indici di ") +
                                 QString::fromStdString(p) + QStringLiteral(" per annullare la registrazione ") +
                                 gi.documento + QStringLiteral(" interrotta.\n\n") + QString::fromUtf8(e.what()));
                riparate = false;
            }
        }
        const bool tutto = Annullamento(gi, tabella, s).esegui() && riparate;
        for (auto &[p, t] : aperte)
            if (t)
                t->Close();
        s.sospese.rilascia();
        if (tutto) {
            s.sospese.liberaDi(s.nome);
            removeFile(file);
        }
        s.file.close();
        ++annullati;
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl documento ") + gi.documento +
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
    rilasciaAccodata();
}

void Riga_progressivi::rilasciaAccodata()
{
    Tabella *t = m_accodata;
    m_accodata = nullptr;
    m_accodata_nuova.clear();
    // A new row never written goes with its key alone (the unlock commits it).
    if (t && t->IsOpen())
        t->Unlock(m_record_accodato);
}

void Riga_progressivi::Letta_sotto_blocco(Tabella &t, uint32_t record, bool senza_sospese)
{
    m_letta = &t;
    m_record_letto = record;
    m_senza_sospese = senza_sospese;
}

void Riga_progressivi::Tieni_accodata(Tabella &t, uint32_t record, bool da_scrivere)
{
    rilasciaAccodata();
    m_accodata = &t;
    m_record_accodato = record;
    if (da_scrivere)
        m_accodata_nuova.assign(t.RecordBuffer(), size_t(t.RecordLength()));
}

bool Riga_progressivi::Apri(Tabella &t, uint32_t record)
{
    const bool leggibile = m_letta == &t && m_record_letto == record;
    const bool senza_sospese = leggibile && m_senza_sospese;
    m_letta = nullptr;
    m_senza_sospese = false;
    if (m_tabella)
        Chiudi();
    m_bloccato_qui = false;
    if (m_accodata == &t && m_record_accodato == record) {
        // Appended here under the table lock and locked ever since, so the
        // re-read and the in-doubt check have nothing to find: the number
        // was past the count read under that lock, and a row write (a
        // window) names a row that existed, under that row's lock; nobody
        // else has held this row (the table lock covers it, then our lock
        // did), so no dead window names it and nobody else wrote it. The
        // buffer is the row as we committed it.
        // A new row whose key waits in the buffer (da_scrivere) is current
        // still, appended or changed.
        const TableState stato = t.State();
        const bool in_attesa =
            !m_accodata_nuova.empty() && (stato == TableState::Appended || stato == TableState::Pending);
        if (t.RecNo() != record || (stato != TableState::AtRecord && !in_attesa))
            t.Go(record);
        m_accodata = nullptr;
        m_nuova = std::move(m_accodata_nuova);
        m_accodata_nuova.clear();
        m_bloccato_qui = true;
        m_tabella = &t;
        m_record = record;
        m_voci.clear();
        m_voci.reserve(256);
        return true;
    }
    rilasciaAccodata();
    // Opened again while its mark is held back: the mark goes first and
    // the row is taken afresh.
    Registrazione *r = Registrazione_corrente();
    if (r && r->Segno_rimandato_su(t, record))
        r->Scrivi_segno_rimandato();
    // A lock taken here on the current record re-read it already, as did a
    // read under the table lock still held (every writer of the row takes
    // its lock first, which that lock keeps out).
    const bool corrente = t.RecNo() == record && !t.Eof();
    const bool letta = leggibile && t.FileLocked();
    if (!t.Locked(record)) {
        if (!t.Rlock(record) && !Blocca_record(t, record))
            return false;
        m_bloccato_qui = true;
    }
    if (!((m_bloccato_qui || letta) && corrente && t.RecNo() == record && t.State() == TableState::AtRecord))
        t.Go(record);
    // Outside any bracket the writer works on the company of the session
    // in use: its year folder holds the in-doubt file.
    // Held whole since the in-doubt file showed no dead slot: no window
    // can name the row.
    if (!(senza_sospese && t.FileLocked())) {
        if (r && r->Attiva()) {
            // A lock held from before the bracket's clean look covers it.
            if (m_bloccato_qui || !r->Tenuta_senza_sospese(t, record))
                r->Verifica_riga(t, record);
        } else {
            Verifica_riga_sospesa(t, record, Sessione_corrente().Area_1);
        }
    }
    m_tabella = &t;
    m_record = record;
    m_voci.clear();
    m_voci.reserve(256); // a row's items, in one allocation
    return true;
}

double Riga_progressivi::Leggi(std::string_view campo) const
{
    return m_tabella->GetDouble(campo);
}

void Riga_progressivi::Somma(std::string_view campo, double delta, int decimali)
{
    const double prima = m_tabella->GetDouble(campo);
    double dopo = prima + delta;
    if (decimali >= 0)
        dopo = Arrotonda(decimali, dopo);
    if (Registrazione_corrente()) {
        const char testa[] = {g::Separatore, g::Delta, ' '};
        m_voci.append(testa, sizeof testa).append(campo).append(1, ' ');
        Aggiungi_numero_breve(m_voci, prima);
        m_voci.append(1, ' ');
        Aggiungi_numero_breve(m_voci, dopo);
    }
    m_tabella->ReplaceDouble(campo, dopo);
}

namespace {
void voceValore(std::string &voci, std::string_view campo, char tipo, const std::string &prima, const std::string &dopo)
{
    voci += g::Separatore;
    voci += g::Valore;
    voci += ' ';
    voci.append(campo);
    voci += ' ';
    voci += tipo;
    voci += ' ';
    aggiungiHex(voci, prima);
    voci += ' ';
    aggiungiHex(voci, dopo);
}

void voceDerivata(std::string &voci, std::string_view campo, Ricalcolo r, const std::string &parametro)
{
    voci += g::Separatore;
    voci += g::Derivato;
    voci += ' ';
    voci.append(campo);
    voci += ' ';
    voci += nomeRicalcolo(r);
    voci += ' ';
    aggiungiHex(voci, parametro);
}
} // namespace

void Riga_progressivi::Scrivi(std::string_view campo, double valore)
{
    const bool giornale = Registrazione_corrente() != nullptr;
    const int n = giornale ? m_tabella->FieldNum(campo) : -1;
    const std::string prima = giornale ? valoreCampo(*m_tabella, campo, 'N', n) : std::string();
    m_tabella->ReplaceDouble(campo, valore);
    if (giornale)
        voceValore(m_voci, campo, 'N', prima, valoreCampo(*m_tabella, campo, 'N', n));
}

void Riga_progressivi::Scrivi_data(std::string_view campo, const QDate &data)
{
    const bool giornale = Registrazione_corrente() != nullptr;
    const int n = giornale ? m_tabella->FieldNum(campo) : -1;
    const std::string prima = giornale ? valoreCampo(*m_tabella, campo, 'D', n) : std::string();
    m_tabella->ReplaceDate(campo, data);
    if (giornale)
        voceValore(m_voci, campo, 'D', prima, valoreCampo(*m_tabella, campo, 'D', n));
}

void Riga_progressivi::Scrivi_derivato(std::string_view campo, double valore, Ricalcolo ricalcolo)
{
    m_tabella->ReplaceDouble(campo, valore);
    if (Registrazione_corrente())
        voceDerivata(m_voci, campo, ricalcolo, {});
}

void Riga_progressivi::Scrivi_stato_ordine(const QString &stato, Tabella &righe)
{
    m_tabella->ReplaceString("STATO", stato);
    if (Registrazione *r = Registrazione_corrente()) {
        r->Dichiara(righe);
        voceDerivata(m_voci, "STATO", Ricalcolo::Stato_ordine, percorso(righe));
    }
}

void Riga_progressivi::Chiudi()
{
    if (!m_tabella) {
        rilasciaAccodata();
        return;
    }
    Tabella &t = *m_tabella;
    m_tabella = nullptr;
    const std::string nuova = std::move(m_nuova);
    m_nuova.clear();
    Registrazione *r = m_voci.empty() ? nullptr : Registrazione_corrente();
    uint64_t voce = 0;
    try {
        voce = r ? r->Inizio_scrittura(t, m_record, m_voci) : 0;
    } catch (const TableError &) {
        // Not in the journal, so never on the row: no later move writes it.
        t.Discard();
        // A new row still gets its key, as its finder would have written it.
        if (!nuova.empty() && t.RecNo() == m_record && t.State() != TableState::AtEof &&
            t.State() != TableState::Closed) {
            try {
                ripristinaImmagine(t, nuova);
                t.Commit();
            } catch (const TableError &) {
                t.Discard();
            }
        }
        m_voci.clear();
        if (m_bloccato_qui)
            t.Unlock(m_record);
        m_bloccato_qui = false;
        throw;
    }
    t.Commit();
    m_voci.clear();
    if (Sessione_corrente().Modo_scrittura_ditta == 1)
        t.Go(m_record);
    if (r) {
        // The mark rides with the next journal line, the lock kept till then.
        r->Fine_scrittura_rimandata(t, m_record, voce, m_bloccato_qui);
    } else if (m_bloccato_qui) {
        t.Unlock(m_record);
    }
    m_bloccato_qui = false;
}

bool Scrivi_campo_registrato(Tabella &t, uint32_t record, std::string_view campo, double valore,
                             const QString &documento)
{
    if (record == 0 || record > t.RecCount())
        return false;
    t.Go(record);
    t.Refresh();
    if (t.Eof() || t.IsDeleted())
        return false;
    Registrazione reg;
    if (!reg.Inizia(documento, Sessione_corrente().Area_1))
        return false;
    const std::string nome(campo);
    return reg.Scrivi_e_termina([&] {
        t.Go(record);
        reg.Prima_di_modificare(t);
        t.ReplaceDouble(nome.c_str(), valore);
        t.Commit();
        return true;
    });
}

bool Scrivi_contatore(Tabella &t, uint32_t record, std::string_view campo, double numero)
{
    Riga_progressivi r;
    if (!r.Apri(t, record))
        return false;
    r.Scrivi(campo, numero);
    r.Chiudi();
    return true;
}

} // namespace vorn

namespace vorn {

uint32_t Trova_o_accoda_riga(Tabella &t, const QString &chiave, const std::function<bool()> &uguale,
                             const std::function<void()> &riempi, Riga_progressivi *riga)
{
    if (riga)
        riga->rilasciaAccodata();
    if (t.IndexOrd() != 1)
        t.SetOrder(1);
    // A table the caller holds whole stays held: nobody else can append
    // meanwhile, so one seek decides and only the new row's lock is let go.
    const bool tenuta = t.FileLocked();
    // Held whole and shared: the new row's key waits in the buffer for
    // riga's one commit, its values journalled before it (nobody can seek
    // the key until then: the table lock keeps other appenders out).
    const bool differita = riga && tenuta && !t.Exclusive();
    if (!tenuta) {
        if (t.Seek(chiave) && uguale())
            return t.RecNo();
        if (!t.Flock() && !Blocca_tabella(t))
            return 0;
    }
    uint32_t rec = 0, accodata = 0;
    try {
        if (t.Seek(chiave) && uguale()) {
            rec = t.RecNo();
        } else {
            // A table open exclusive marks its indexes at the append: the
            // journal names it first (rule 8's recovery mends only the
            // tables it names), and the undo removes the row.
            Registrazione *reg = t.Exclusive() ? Registrazione_corrente() : nullptr;
            if (reg && reg->Attiva())
                reg->Accoda(t);
            else
                t.AppendBlank();
            accodata = t.RecNo();
            riempi();
            if (!differita)
                t.Commit();
            rec = t.RecNo();
        }
    } catch (const TableError &e) {
        if (!e.is({TableError::Kind::Locked, TableError::Kind::Corrupt, TableError::Kind::Io}))
            Mostra_errore_tabella(e);
        t.Discard(); // the Unlock writes nothing of a row left half filled
        rec = 0;
    }
    // A row appended for riga keeps its lock (the table lock goes alone).
    const bool tieni = riga && rec && rec == accodata;
    if (!tenuta && tieni)
        t.UnlockFile();
    else if (!tenuta)
        t.Unlock(0);
    else if (accodata && !tieni)
        t.Unlock(accodata);
    if (tieni)
        riga->Tieni_accodata(t, rec, differita);
    if (rec && t.RecNo() != rec)
        t.Go(rec);
    else if (riga && tenuta && rec && rec != accodata)
        riga->Letta_sotto_blocco(t, rec);
    return rec;
}

} // namespace vorn
