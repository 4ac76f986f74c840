/*
 * Fills the daily summary's work tables from five kinds of document: invoices, fiscal receipts,
 * retail sales, transport documents and customer orders. Calcola_riepilogo_giornaliero makes one
 * Passata a kind, which walks the headers by date, adds their amounts to the causal's row and
 * spreads each line over rows by kind and unit, carrier, customer and article code. The rows stay
 * in memory until the pass ends. One Anagrafiche serves all the passes, so master data read for
 * one kind is reused by the next. The work tables are taken by position and must come in the order
 * Tabelle_riepilogo_giornaliero lists them.
 */
#include "lib/statistiche/analisi/riepilogo_giornaliero.h"

#include "lib/archivi/archivi.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/piattaforma/per_testo.h"
#include "platform/table/dbf.h"
#include "platform/table/fields.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vorn {

namespace {

// The kinds are reached by casting 0..4 to Tipo_riepilogo, so this count, the enum and the list in
// Sigla_riepilogo have to change together.
constexpr int kGeneri = 5;
// Used as the name when a carrier, customer or code has no record, so its figures still get a row.
// For carriers and customers it also enters the row's key.
const QString kInesistente = QStringLiteral("*** inesistente ***");

// ---------------------------------------------------------------- tables

std::vector<Campo_analisi> campi_causali(Tipo_riepilogo t)
{
    std::vector<Campo_analisi> c{{"CAUSALE", 'N', 3, 0}, {"DESCCAU", 'C', 30, 0}};
    for (const char *n : {"TMER", "TSCO", "TSPE", "TNET", "TIMP", "TIVA", "TGEN"})
        c.push_back({n, 'N', 15, 2});
    // Invoices and transport documents hold TPRO here, orders hold it at the end, receipts and
    // sales not at all. Riga_causale writes every name regardless, and scrivi passes over those a
    // table lacks.
    const bool tutti = t == Tipo_riepilogo::Fatture || t == Tipo_riepilogo::Ddt;
    if (tutti)
        c.insert(c.end(), {{"TPRO", 'N', 15, 2}, {"TCON", 'N', 15, 2}, {"TCOL", 'N', 6, 0}});
    c.insert(c.end(), {{"TNUM", 'N', 6, 0}, {"TCOS", 'N', 15, 2}, {"TRIC", 'N', 15, 2}, {"NOCOS", 'C', 1, 0}});
    if (t == Tipo_riepilogo::Ordini)
        c.push_back({"TPRO", 'N', 15, 2});
    return c;
}

std::vector<Campo_analisi> campi_quantita(Tipo_riepilogo t)
{
    std::vector<Campo_analisi> c{{"TIPO", 'C', 1, 0},    {"UM", 'C', 2, 0},     {"QTA", 'N', 13, 3},
                                 {"QTASM", 'N', 13, 3},  {"QTAOM", 'N', 13, 3}, {"QTAGAR", 'N', 13, 3},
                                 {"QTATOT", 'N', 13, 3}, {"TMER", 'N', 15, 2}};
    if (t == Tipo_riepilogo::Fatture || t == Tipo_riepilogo::Ddt)
        c.insert(c.end(), {{"TPRO", 'N', 15, 2}, {"TCOL", 'N', 6, 0}});
    c.insert(c.end(), {{"TCOS", 'N', 15, 2}, {"TRIC", 'N', 15, 2}, {"NOCOS", 'C', 1, 0}});
    return c;
}

// One table for two kinds of row: a carrier's total, and the same total split by customer. MMCC,
// SSSS, RAG_SOC and SECLI are filled only in the second kind.
std::vector<Campo_analisi> campi_vettori()
{
    return {{"CODICE", 'N', 3, 0},   {"DESC", 'C', 30, 0},   {"MMCC", 'N', 4, 0},    {"SSSS", 'N', 4, 0},
            {"RAG_SOC", 'C', 30, 0}, {"QTAFAT", 'N', 13, 3}, {"IMPFAT", 'N', 15, 2}, {"UM", 'C', 2, 0},
            {"TCOS", 'N', 15, 2},    {"TRIC", 'N', 15, 2},   {"TCOL", 'N', 6, 0},    {"TIPO", 'C', 1, 0},
            {"SECLI", 'C', 1, 0}};
}

std::vector<Campo_analisi> campi_codici(int larghezza)
{
    return {{"CODICE", 'C', larghezza, 0}, {"DESC", 'C', 30, 0}, {"QTAFAT", 'N', 13, 3},
            {"IMPFAT", 'N', 15, 2},        {"UM", 'C', 2, 0},    {"TCOS", 'N', 15, 2},
            {"TRIC", 'N', 15, 2},          {"TCOL", 'N', 6, 0},  {"TIPO", 'C', 1, 0}};
}

// Decides whether the carrier table is created, filled and written. All those places must use this
// same test, or the position counted through the work tables slips.
bool ha_vettori(Tipo_riepilogo t)
{
    return t == Tipo_riepilogo::Fatture || t == Tipo_riepilogo::Ddt;
}

// Which of the four code summaries.
enum Codice_riga { Gruppo, Tipo_prodotto, Status, Classe };
// Suffixes and widths follow the order of Codice_riga, as do the table list in descrizione and the
// code lists in voce and Riga. Reordering one alone would put figures under the wrong code.
constexpr std::array<const char *, 4> kSuffissi_codici{"GRU", "TPR", "STA", "CLA"};
// Each width serves as the size of the CODICE field, as the padding of the seek in descrizione and
// as the padding of the row's key.
constexpr std::array<int, 4> kLarghezze_codici{10, 5, 5, 10};

// ---------------------------------------------------------------- rows

void scrivi(Tabella &t, const char *campo, double v)
{
    // A zero is left as the blank the new record already has. A field the table lacks is skipped,
    // which lets one row type serve tables of different layout.
    if (v != 0 && t.FieldNum(campo) > 0)
        t.ReplaceDouble(campo, v);
}
void scrivi(Tabella &t, const char *campo, const QString &v)
{
    if (!v.isEmpty() && t.FieldNum(campo) > 0)
        t.ReplaceString(campo, v);
}

// The totals of one causal. Header amounts arrive with the document's sign, tnum counts documents
// without sign, and tcos comes from the lines.
struct Riga_causale
{
    int causale = 0;
    QString desc;
    double tmer = 0, tsco = 0, tspe = 0, tnet = 0, timp = 0, tiva = 0, tgen = 0, tpro = 0, tcon = 0;
    double tcol = 0, tnum = 0, tcos = 0, tric = 0;
    // Set when an article or vehicle was found but has no cost, so tcos is lower than it should
    // be. One that was not found does not set it.
    bool nocos = false;
    void Scrivi(Tabella &t) const
    {
        t.AppendBlank();
        scrivi(t, "CAUSALE", causale);
        scrivi(t, "DESCCAU", desc);
        scrivi(t, "TMER", tmer);
        scrivi(t, "TSCO", tsco);
        scrivi(t, "TSPE", tspe);
        scrivi(t, "TNET", tnet);
        scrivi(t, "TIMP", timp);
        scrivi(t, "TIVA", tiva);
        scrivi(t, "TGEN", tgen);
        scrivi(t, "TPRO", tpro);
        scrivi(t, "TCON", tcon);
        scrivi(t, "TCOL", tcol);
        scrivi(t, "TNUM", tnum);
        scrivi(t, "TCOS", tcos);
        scrivi(t, "TRIC", tric);
        scrivi(t, "NOCOS", nocos ? QStringLiteral("*") : QString());
        t.Commit();
    }
};

// The totals of one kind and unit. A line that moves stock goes to exactly one of qta, qtasm,
// qtaom and qtagar and also to qtatot, so qtatot is the sum of the other four.
struct Riga_quantita
{
    QString tipo, um;
    double qta = 0, qtasm = 0, qtaom = 0, qtagar = 0, qtatot = 0, tmer = 0, tpro = 0, tcol = 0, tcos = 0;
    void Scrivi(Tabella &t) const
    {
        t.AppendBlank();
        scrivi(t, "TIPO", tipo);
        scrivi(t, "UM", um);
        scrivi(t, "QTA", qta);
        scrivi(t, "QTASM", qtasm);
        scrivi(t, "QTAOM", qtaom);
        scrivi(t, "QTAGAR", qtagar);
        scrivi(t, "QTATOT", qtatot);
        scrivi(t, "TMER", tmer);
        scrivi(t, "TPRO", tpro);
        scrivi(t, "TCOL", tcol);
        scrivi(t, "TCOS", tcos);
        // Worked out from the final sums at writing time, because a percentage cannot be added up
        // line by line.
        scrivi(t, "TRIC", Ricarico_riepilogo(tmer, tcos));
        t.Commit();
    }
};

// A carrier row (cliente false) or a carrier-and-customer row; a group,
// product type, status or class row (codice in testo).
struct Riga_somma
{
    int codice = 0;
    QString testo, desc, tipo, um, rag_soc;
    int mmcc = 0, ssss = 0;
    bool cliente = false, vettore = false;
    double qtafat = 0, impfat = 0, tcos = 0, tcol = 0;
    void Scrivi(Tabella &t) const
    {
        t.AppendBlank();
        // The carrier table has a numeric CODICE and the code tables a text one, hence the two
        // members.
        if (vettore)
            scrivi(t, "CODICE", codice);
        else
            scrivi(t, "CODICE", testo);
        scrivi(t, "DESC", desc);
        if (cliente) {
            scrivi(t, "MMCC", mmcc);
            scrivi(t, "SSSS", ssss);
            scrivi(t, "RAG_SOC", rag_soc);
            // Tells the customer rows from the carrier's own row, which leaves the field blank.
            scrivi(t, "SECLI", QStringLiteral("S"));
        }
        scrivi(t, "QTAFAT", qtafat);
        scrivi(t, "IMPFAT", impfat);
        scrivi(t, "UM", um);
        scrivi(t, "TCOS", tcos);
        scrivi(t, "TRIC", Ricarico_riepilogo(impfat, tcos));
        scrivi(t, "TCOL", tcol);
        scrivi(t, "TIPO", tipo);
        t.Commit();
    }
};

// Gives the same text as STR(n, width) in the index keys: 7 in width 3 becomes two blanks and a 7.
// A number wider than the width is not cut.
QByteArray a_destra(int v, int larghezza)
{
    return QByteArray::number(v).rightJustified(larghezza, ' ');
}
// Cut or padded to the width, so that parts joined into one key always start at the same
// character: "ab" in width 5 becomes "AB" and three blanks.
QByteArray testo_chiave(const QString &s, int larghezza)
{
    return s.toUpper().leftJustified(larghezza, u' ', true).toUtf8();
}

// ---------------------------------------------------------------- lookups

struct Causale
{
    bool valida = false;
    QString desc, giacenza, sca_valore;
};

// As built by default it stands for an article that was not found: valido false, empty codes and a
// cost of zero.
struct Articolo
{
    bool valido = false;
    QString gruppo, status, tipo_prod, classe;
    double costo = 0;
};

// ARTICOLI or MEZZI read once in record order, the fields the summary
// takes by code, when a run has sought more codes than an eighth of the
// table (a seek costs several reads, the walk a fraction of one per record).
// Taken only where a seek on the first index finds the same record: key
// UPPER(CODICE) without condition of a 20-character CODICE, every code in
// ASCII; a code held twice is sought.
class Codici_in_memoria
{
public:
    // Assente is a final answer, given only when the whole table is in memory. Da_cercare says
    // nothing about the code: the caller must seek it on the index.
    enum Esito { Trovato, Assente, Da_cercare };

    // leggi(a) fills an article from the record the table stands on;
    // Trovato points a at the code's.
    template <class F> Esito Cerca(Tabella &t, const QString &codice, const Articolo *&a, F &&leggi)
    {
        // The threshold is fixed at the first search: 8000 records give 1000, so search 1001 loads
        // the table, while 200 records give the minimum of 64.
        if (!m_provato) {
            if (m_soglia == 0)
                m_soglia = std::max<uint32_t>(64, t.RecCount() / 8);
            if (++m_cercati > m_soglia)
                Carica(t, leggi);
        }
        // A code longer than the 20-character field is left to the index.
        if (!m_usabile || codice.size() > 20)
            return Da_cercare;
        // The code is compared as it stands, so it must arrive trimmed and in upper case, as
        // codice_letto gives it; the keys were brought to that form when loaded.
        std::string k;
        k.reserve(size_t(codice.size()));
        for (QChar c : codice) {
            if (c.unicode() >= 0x80)
                return Da_cercare;
            k.push_back(char(c.unicode()));
        }
        const auto it = m_articoli.find(k);
        if (it == m_articoli.end())
            return Assente;
        if (it->second.doppio)
            return Da_cercare;
        // The pointer stays good for the life of this object, since the map is not changed after
        // loading.
        a = &it->second.articolo;
        return Trovato;
    }

private:
    template <class F> void Carica(Tabella &t, F &&leggi)
    {
        // Set before the checks, so that a table which fails one of them is not tried again and
        // every later search goes by the index.
        m_provato = true;
        const int n = t.FieldNum("CODICE");
        if (n <= 0 || t.FieldType(n) != 'C' || t.FieldWidth(n) != 20 || t.IndexCount() < 1 ||
            !t.QueryText().isEmpty() || !t.IndexFor(1).isEmpty() ||
            t.IndexKey(1).remove(u' ').toUpper() != QLatin1String("UPPER(CODICE)"))
            return;
        // Under a scope the index may not show every record that the walk below would meet, so the
        // table is not loaded.
        t.SetOrder(1);
        if (t.Scoped())
            return;
        const DbfField &f = t.Fields()[size_t(n - 1)];
        // The walk needs record order; order 1 is put back afterwards for the seeks.
        t.SetOrder(0);
        bool ascii = true;
        for (t.GoTop(); ascii && !t.Eof(); t.Skip()) {
            std::string_view b = fieldBytes(t.RecordBuffer(), f);
            // Stored codes are padded with blanks, while the codes sought are trimmed.
            while (!b.empty() && b.back() == ' ')
                b.remove_suffix(1);
            std::string k(b);
            for (char &c : k) {
                if (uint8_t(c) >= 0x80)
                    ascii = false;
                else if (c >= 'a' && c <= 'z')
                    c = char(c - 'a' + 'A');
            }
            // Only the first record of a code is read. A second one just marks the entry, because
            // memory cannot tell which of them a seek would find.
            const auto [it, nuovo] = m_articoli.try_emplace(std::move(k));
            if (nuovo)
                leggi(it->second.articolo);
            else
                it->second.doppio = true;
        }
        t.SetOrder(1);
        // A single code outside ASCII ends the walk early, so the map is incomplete and must be
        // dropped: it would report codes as absent that exist.
        m_usabile = ascii;
        if (!ascii)
            m_articoli.clear();
    }

    struct Voce
    {
        Articolo articolo;
        bool doppio = false;
    };
    bool m_provato = false, m_usabile = false;
    uint32_t m_cercati = 0, m_soglia = 0;
    std::unordered_map<std::string, Voce> m_articoli;
};

// The master records of a run, each read once.
class Anagrafiche
{
public:
    explicit Anagrafiche(const Archivi_riepilogo &a) : m_a(a) {}

    // The causal's code is its record number, so no index is used. A code out of range or a
    // deleted record is remembered as not valid. The std::map keeps the returned reference good
    // while other causals are added, and Esegui relies on that through a whole document.
    const Causale &causale(int codice)
    {
        auto it = m_causali.find(codice);
        if (it != m_causali.end())
            return it->second;
        Causale c;
        Tabella &t = *m_a.causamag;
        if (codice >= 1 && uint32_t(codice) <= t.RecCount()) {
            t.Go(uint32_t(codice));
            if (!t.Eof() && t.RecNo() == uint32_t(codice) && !t.IsDeleted()) {
                c.valida = true;
                c.desc = t.GetTrimString("DESC");
                c.giacenza = t.GetTrimString("GIACENZA");
                c.sca_valore = t.GetTrimString("SCA_VALORE");
            }
        }
        return m_causali.emplace(codice, c).first->second;
    }

    // The carrier's code is its record number too. The reference points into a QHash and may not
    // outlast the next insertion, so callers copy the name at once.
    const QString &vettore(int codice)
    {
        auto it = m_vettori.find(codice);
        if (it != m_vettori.end())
            return *it;
        Tabella &t = *m_a.vettori;
        QString nome = kInesistente;
        if (codice >= 1 && uint32_t(codice) <= t.RecCount()) {
            t.Go(uint32_t(codice));
            if (!t.Eof() && t.RecNo() == uint32_t(codice) && !t.IsDeleted())
                nome = t.GetTrimString("NOMINATIVO");
        }
        return *m_vettori.insert(codice, nome);
    }

    const QString &cliente(int mmcc, int ssss)
    {
        // Puts both codes into one number: mmcc 12 and ssss 345 give 1200345. Two customers cannot
        // meet as long as ssss stays between 0 and 99999.
        const qint64 k = qint64(mmcc) * 100000 + ssss;
        auto it = m_clienti.find(k);
        if (it != m_clienti.end())
            return *it;
        Tabella &t = *m_a.clienti;
        QString nome = kInesistente;
        t.SetOrder(1);
        // The record found is compared with both codes, so only an exact match supplies the name.
        if (t.Seek(QString::fromLatin1(a_destra(mmcc, 4) + a_destra(ssss, 4))) && t.GetInteger("MMCC") == mmcc &&
            t.GetInteger("SSSS") == ssss)
            nome = t.GetTrimString("RAG_SOC");
        return *m_clienti.insert(k, nome);
    }

    // Looks in memory first and seeks on the index only when told to. Only sought results, missing
    // ones included, go into the cache. The code must be in upper case, since it is compared with
    // the upper-cased field.
    const Articolo &articolo(bool mezzo, const QString &codice)
    {
        QHash<QString, Articolo> &cache = mezzo ? m_mezzi : m_articoli;
        auto it = cache.find(codice);
        if (it != cache.end())
            return *it;
        Tabella &t = mezzo ? *m_a.mezzi : *m_a.articoli;
        const Campi_articolo &f = m_campi[mezzo ? 1 : 0];
        // Reads the record the table stands on, so the same code serves both a single seek and the
        // walk that loads the table.
        const auto leggi = [&t, &f](Articolo &x) {
            x.valido = true;
            x.gruppo = t.GetTrimString(f.gruppo).toUpper();
            x.status = t.GetTrimString(f.status).toUpper();
            x.tipo_prod = t.GetTrimString(f.tipo_prod).toUpper();
            x.classe = t.GetTrimString(f.classe).toUpper();
            x.costo = t.GetDouble(f.costo);
        };
        // Static, so that a reference to it can be returned for a missing code.
        static const Articolo nessuno;
        const Articolo *letto = nullptr;
        switch (m_codici[mezzo ? 1 : 0].Cerca(t, codice, letto, leggi)) {
        case Codici_in_memoria::Trovato:
            return *letto;
        case Codici_in_memoria::Assente:
            return nessuno;
        case Codici_in_memoria::Da_cercare:
            break;
        }
        Articolo a;
        t.SetOrder(1);
        if (t.Seek(codice.leftJustified(20, u' ')) && t.GetTrimString("CODICE").toUpper() == codice)
            leggi(a);
        return *cache.insert(codice, a);
    }

    // The description of a group, product type, status or class; empty for
    // an empty code.
    const QString &descrizione(Codice_riga quale, const QString &codice)
    {
        static const QString vuota;
        if (codice.isEmpty())
            return vuota;
        QHash<QString, QString> &cache = m_desc[quale];
        auto it = cache.find(codice);
        if (it != cache.end())
            return *it;
        // In the order of Codice_riga, which is the index into this list.
        Tabella *tabelle[] = {m_a.gruppi, m_a.tipoprod, m_a.tipostma, m_a.classi};
        Tabella &t = *tabelle[quale];
        QString d = kInesistente;
        t.SetOrder(1);
        if (t.Seek(codice.leftJustified(kLarghezze_codici[quale], u' ')) &&
            t.GetTrimString("CODICE").toUpper() == codice)
            d = t.GetTrimString("DESC");
        return *cache.insert(codice, d);
    }

private:
    // Held by reference, so the archives must outlive this object.
    const Archivi_riepilogo &m_a;
    std::map<int, Causale> m_causali;
    QHash<int, QString> m_vettori;
    QHash<qint64, QString> m_clienti;
    QHash<QString, Articolo> m_articoli, m_mezzi;
    Codici_in_memoria m_codici[2]; // ARTICOLI, MEZZI
    struct Campi_articolo
    {
        FieldRef gruppo{"GRUPPO"}, status{"STATUS"}, tipo_prod{"TIPO_PROD"}, classe{"CLASSE"}, costo;
    };
    // ARTICOLI comes first and MEZZI second, matching the index taken from mezzo; the two differ
    // only in the field that holds the cost.
    const Campi_articolo m_campi[2] = {{.costo = FieldRef("COSTO_ULT")}, {.costo = FieldRef("COSTO")}};
    std::array<QHash<QString, QString>, 4> m_desc;
};

// ---------------------------------------------------------------- kinds

struct Genere
{
    Tipo_riepilogo tipo;
    Tabella *testate, *righe;
    // The header index that goes by date; Esegui seeks in it with a yyyyMMdd text and stops at the
    // first later date.
    int ordine_data;
    const char *numero, *data, *causale; // header fields
    // causale_riga is null when the line index has no causal; the seek key and the end of the line
    // walk then leave it out.
    const char *numero_riga, *data_riga, *causale_riga;
    const char *quantita;
    // mezzi tells whether lines of kind M are summed through MEZZI, garanzia whether the lines'
    // GARANZIA field is read.
    bool mezzi, garanzia;
    const char *stato, *parola, *errore;
};

// A kind whose headers and lines go by NUMERO, DATA and the header's
// CODCAUSA (the lines' causal field causale_riga, null: none).
Genere per_numero(Tipo_riepilogo t, Tabella *testate, Tabella *righe, int ordine_data, const char *causale_riga,
                  const char *quantita, bool mezzi, bool garanzia, const char *stato, const char *parola,
                  const char *errore)
{
    return {t,      testate,      righe,    ordine_data, "NUMERO", "DATA", "CODCAUSA", "NUMERO",
            "DATA", causale_riga, quantita, mezzi,       garanzia, stato,  parola,     errore};
}

Genere genere(const Archivi_riepilogo &a, Tipo_riepilogo t)
{
    switch (t) {
    case Tipo_riepilogo::Fatture:
        return per_numero(t, a.fatture, a.fatmov, 3, "CODCAUSA", "QTA", true, true, " Selezione Fatture in corso ...",
                          "Documento N° ", " del Documento n° ");
    case Tipo_riepilogo::Ricevute:
        return per_numero(t, a.ricevute, a.ricmov, 2, "CODCAUSA", "QTA", false, true,
                          " Selezione Ricevute Fiscali in corso ...", "Ricevuta N° ", " della Ricevuta n° ");
    case Tipo_riepilogo::Vendite:
        // Retail sales are stock movements, so their fields have other names and the header's TIPO
        // picks them out in filtro.
        return {t,
                a.movmag,
                a.movdet,
                3,
                "N_REGISTRA",
                "DATA_REG",
                "CAUSALE",
                "N_REGISTRA",
                "DATA_REG",
                nullptr,
                "QTA",
                false,
                true,
                " Selezione Vendite al Dettaglio in corso ...",
                "Scontrino N° ",
                " dello Scontrino n° "};
    case Tipo_riepilogo::Ddt:
        return per_numero(t, a.bolle, a.bolmov, 5, "CODCAUSA", "QTA", true, false,
                          " Selezione Documenti di Trasporto in corso ...", "DDT N° ", " del DDT n° ");
    case Tipo_riepilogo::Ordini:
        break;
    }
    // Orders are the case left after the switch. They count the ordered quantity, QTAORD, and
    // their lines are found by number and date alone.
    return per_numero(t, a.ordcli, a.ordmovc, 3, nullptr, "QTAORD", true, false,
                      " Selezione Ordini Clienti in corso ...", "Ordine N° ", " del' Ordine n° ");
}

// The rows of one kind, written to its tables at the end of its pass.
struct Righe_genere
{
    // Passata keeps pointers to these rows for the length of a pass, so a row must not move once
    // it has been made.
    Righe_lavoro<Riga_causale> causali;
    Righe_lavoro<Riga_quantita> quantita;
    Righe_lavoro<Riga_somma> vettori;
    std::array<Righe_lavoro<Riga_somma>, 4> codici;
};

bool riga_merce(const QString &codice)
{
    // Not empty, and its first two characters (padded) none of
    // ".1" ".2" ".3" ".4" ".5" ".6" ".9".
    if (codice.isEmpty())
        return false;
    // ".12" is refused and ".7" accepted; a lone "." also counts as goods, since it has no second
    // character to test.
    return !(codice.size() >= 2 && codice[0] == u'.' && QStringView(u"1234569").contains(codice[1]));
}

// Within these years a yyyyMMdd text has eight digits and sorts like the date itself, and
// data_riepilogo can write it digit by digit.
bool quattro_cifre(const QDate &d)
{
    return d.isValid() && d.year() >= 1000 && d.year() <= 9999;
}

// "dd.MM.yyyy" or "yyyyMMdd" of a date (as QDate::toString gives them).
QString data_riepilogo(const QDate &d, bool chiave)
{
    int a = 0, m = 0, g = 0;
    d.getDate(&a, &m, &g);
    // Dates outside that range go through Qt, which gives an empty text for an invalid date.
    if (!quattro_cifre(d))
        return d.toString(chiave ? QStringLiteral("yyyyMMdd") : QStringLiteral("dd.MM.yyyy"));
    // Writes two digits, so a year goes in as two halves: 2024 as 20 and 24.
    const auto due = [](char16_t *p, int v) {
        p[0] = char16_t(u'0' + v / 10);
        p[1] = char16_t(u'0' + v % 10);
    };
    QString t(chiave ? 8 : 10, Qt::Uninitialized);
    char16_t *p = reinterpret_cast<char16_t *>(t.data());
    if (chiave) {
        due(p, a / 100);
        due(p + 2, a % 100);
        due(p + 4, m);
        due(p + 6, g);
    } else {
        due(p, g);
        p[2] = u'.';
        due(p + 3, m);
        p[5] = u'.';
        due(p + 6, a / 100);
        due(p + 8, a % 100);
    }
    return t;
}

// A field read from its stored bytes: not a memo and present (else null,
// and the table reads it).
const DbfField *campo_grezzo(const Tabella &t, const char *nome)
{
    const int n = t.FieldNum(nome);
    if (n <= 0 || t.FieldType(n) == 'M')
        return nullptr;
    return &t.Fields()[size_t(n - 1)];
}

// A line's kind, unit and warranty flag, as its stored bytes give them.
struct Tipo_riga
{
    QString tipo, um;
    QByteArray tu; // the rows' key part: kind in 1, unit in 2
    bool articolo = false, mezzo = false, garanzia = false, sm = false, om = false;
    // Kept for the pass (read from bytes): its rows are remembered.
    bool fisso = false;
    // The row of this kind and unit, filled at the first line that needs it, so that later lines
    // skip the key lookup.
    Riga_quantita *quantita = nullptr;
};

// The rows of a kind and unit for one code or carrier, found once.
template <size_t N> using Righe_per_tipo = std::vector<std::pair<const Tipo_riga *, std::array<Riga_somma *, N>>>;

// The carrier and customer of a header, the carrier rows' key parts and
// the rows found for them.
struct Vettore_cliente
{
    QString vettore, cliente;
    QByteArray chiave_vettore, chiave_cliente;
    Righe_per_tipo<2> righe;
};

// A line's article code, as its stored bytes give it, and its article in
// ARTICOLI and MEZZI once looked up, with the code rows' key parts.
struct Codice_riga_letto
{
    QString codice;
    bool merce = false;
    // One entry a table, ARTICOLI first and MEZZI second, because the same code may occur in lines
    // of both kinds. Each is looked up only when a line asks for it.
    struct Voce
    {
        bool cercato = false;
        Articolo art;
        std::array<QByteArray, 4> chiavi;
        Righe_per_tipo<4> righe;
    } voci[2];
};

// One pass over one kind of document: Esegui picks the headers, Documento adds a header and finds
// its lines, Riga adds a line. Its caches point into the rows of that kind, so every kind needs a
// new Passata and the rows must live as long as it does.
class Passata
{
public:
    // The "-" only gives f_causale_riga a name when the kind has no line causal; the field is read
    // only after causale_riga has been tested.
    Passata(const Genere &g, Anagrafiche &anagrafiche, Righe_genere &righe, Operazione_lunga &op)
        : m_g(g), m_anag(anagrafiche), m_righe(righe), m_op(op), f_numero(g.numero), f_data(g.data),
          f_causale(g.causale), f_numero_riga(g.numero_riga), f_causale_riga(g.causale_riga ? g.causale_riga : "-"),
          f_quantita(g.quantita)
    {
        Tabella &l = *m_g.righe;
        m_tipo = campo_grezzo(l, "TIPO");
        m_um = campo_grezzo(l, "UM");
        m_garanzia = m_g.garanzia ? campo_grezzo(l, "GARANZIA") : nullptr;
        m_articolo = campo_grezzo(l, "ARTICOLO");
        // The byte route needs the kind, the unit and, where used, the warranty flag all readable;
        // if one is not, every line goes through the table.
        m_grezzi_tipo = m_tipo && m_um && (m_garanzia || !m_g.garanzia);
    }

    // False when abandoned.
    bool Esegui(const QDate &inizio, const QDate &fine, bool &trovati)
    {
        m_op.mostra(QString::fromUtf8(m_g.stato));
        Tabella &h = *m_g.testate;
        const QString da = inizio.isValid() ? data_riepilogo(inizio, true) : QString();
        const QString a = data_riepilogo(fine, true);
        const QString elaborazione = QStringLiteral(" Elaborazione in corso ... ") + QString::fromUtf8(m_g.parola);
        h.SetOrder(m_g.ordine_data);
        // Index 1 of the lines starts with number and date, the key Documento builds.
        m_g.righe->SetOrder(1);
        // With soft seek a start date without documents leaves the table on the next later one:
        // from 3 March it stands on a header of 5 March instead of at the end.
        h.SetSoftSeek(true);
        if (da.isEmpty())
            h.GoTop();
        else
            h.Seek(da);
        h.SetSoftSeek(false);
        for (; !h.Eof(); h.Skip()) {
            const QDate data = h.GetDate(f_data);
            // The date's text after the end's: compared as dates where both
            // texts have four-digit years.
            if (quattro_cifre(data) && quattro_cifre(fine) ? data > fine : data_riepilogo(data, true) > a)
                break;
            const int numero = h.GetInteger(f_numero);
            const QString data_testo = data_riepilogo(data, false);
            m_op.mostra(elaborazione + QString::number(numero) + QStringLiteral(" del ") + data_testo);
            if (m_op.abbandonato())
                return false;
            // Skips the header without leaving the loop: the ones after it may still belong to the
            // period.
            if ((inizio.isValid() && data < inizio) || !filtro())
                continue;
            // Sales and orders count as found even if their causal turns out to be missing; the
            // other kinds only once the causal is known to be valid.
            const bool presto = m_g.tipo == Tipo_riepilogo::Vendite || m_g.tipo == Tipo_riepilogo::Ordini;
            if (presto)
                trovati = true;
            const int codice = h.GetInteger(f_causale);
            const Causale &c = m_anag.causale(codice);
            // The whole document is left out, header amounts and lines alike, and the walk goes on
            // with the next one.
            if (!c.valida) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Causale ") + QString::number(codice) +
                                 QString::fromUtf8(m_g.errore) + QString::number(numero) + QStringLiteral(" del ") +
                                 data_testo + QStringLiteral(" inesistente o errata"));
                continue;
            }
            trovati = true;
            if (!Documento(numero, data, codice, c))
                return false;
        }
        return true;
    }

private:
    // Receipts count only with STATO 0, and of the stock movements only types V and J are sales; J
    // is the one taken with a minus sign. The other kinds take every header.
    bool filtro() const
    {
        Tabella &h = *m_g.testate;
        if (m_g.tipo == Tipo_riepilogo::Ricevute)
            return h.GetInteger("STATO") == 0;
        if (m_g.tipo == Tipo_riepilogo::Vendite) {
            const QString t = h.GetTrimString("TIPO");
            return t == u"V" || t == u"J";
        }
        return true;
    }

    bool nota_credito() const
    {
        const QString t = m_g.testate->GetTrimString("TIPO_CAUSA").toUpper();
        // True for N and for Z. The empty text has to be ruled out first, because every string
        // contains it.
        return !t.isEmpty() && QStringLiteral("NZ").contains(t);
    }

    // The sign of the header's amounts.
    int segno_testata(const Causale &c) const
    {
        switch (m_g.tipo) {
        case Tipo_riepilogo::Fatture:
            return nota_credito() ? -1 : 1;
        case Tipo_riepilogo::Vendite:
            return m_g.testate->GetTrimString("TIPO") == u"J" ? -1 : 1;
        case Tipo_riepilogo::Ddt:
            // A transport document that loads stock counts negative. Otherwise it counts only if
            // SCA_VALORE is "-"; with sign 0 it adds nothing to TNET but is still counted in TNUM.
            if (c.giacenza == u"+")
                return -1;
            return c.sca_valore == u"-" ? 1 : 0;
        default:
            return 1;
        }
    }

    // Adds the header to its causal's row, gathers what the lines share, then walks the lines.
    // Returns false only when the user abandons; a document without lines is a normal end.
    bool Documento(int numero, const QDate &data, int codice, const Causale &c)
    {
        Tabella &h = *m_g.testate;
        // The row is made by the first document of the causal, so a causal whose documents have no
        // lines still appears.
        Riga_causale &r = m_righe.causali.Riga(a_destra(codice, 3), [&] {
            Riga_causale n;
            n.causale = codice;
            n.desc = c.desc;
            return n;
        });
        const double s = segno_testata(c);
        const bool fat = m_g.tipo == Tipo_riepilogo::Fatture;
        // Of a transport document's header amounts only the net is summed; the other amounts stay
        // blank in its table.
        if (m_g.tipo == Tipo_riepilogo::Ddt) {
            r.tnet += s * h.GetDouble(f_tnet);
        } else {
            r.tmer += s * h.GetDouble(f_tmer);
            r.tsco += s * h.GetDouble(f_tsco);
            r.tspe += s * h.GetDouble(f_tspe);
            r.tnet += s * h.GetDouble(f_tnet);
            r.timp += s * h.GetDouble(f_timp);
            r.tiva += s * h.GetDouble(f_tiva);
            r.tgen += s * h.GetDouble(f_tgen);
        }
        if (fat || m_g.tipo == Tipo_riepilogo::Ordini)
            r.tpro += s * h.GetDouble(f_tprov);
        if (fat)
            r.tcon += s * h.GetDouble(f_tcontrasse);
        // Packages are added without a sign, so credit notes and incoming goods are left out here
        // rather than subtracted.
        const bool credito = fat && nota_credito();
        if ((fat && !credito) || (m_g.tipo == Tipo_riepilogo::Ddt && c.giacenza == u"-"))
            r.tcol += h.GetDouble(f_colli);
        r.tnum += 1;

        Documento_letto d;
        d.credito = credito;
        d.reso = m_g.tipo == Tipo_riepilogo::Vendite && h.GetTrimString("TIPO") == u"J";
        if (ha_vettori(m_g.tipo)) {
            d.codvet = h.GetInteger(f_codvet);
            d.mmcc = h.GetInteger(f_mmcc);
            d.ssss = h.GetInteger(f_ssss);
            // Names and key parts are built once for each carrier and customer pair. The std::map
            // keeps their address fixed, which d.vc depends on while the lines are read.
            auto [it, nuovo] = m_vettori.try_emplace({d.codvet, d.mmcc, d.ssss});
            Vettore_cliente &v = it->second;
            if (nuovo) {
                v.vettore = m_anag.vettore(d.codvet);
                v.cliente = m_anag.cliente(d.mmcc, d.ssss);
                // Follows the carrier index, STR(CODICE,3)+UPPER(DESC); the customer's part below
                // follows the rest of the second index.
                v.chiave_vettore = a_destra(d.codvet, 3) + testo_chiave(v.vettore, 30);
                v.chiave_cliente = testo_chiave(v.cliente, 30) + a_destra(d.mmcc, 4) + a_destra(d.ssss, 4);
            }
            d.vc = &v;
        }
        // Receipts and sales pass zero as the third discount instead of reading SCONTOPAG.
        d.sconti = {h.GetDouble(f_sconto1), h.GetDouble(f_sconto2),
                    (m_g.tipo == Tipo_riepilogo::Ricevute || m_g.tipo == Tipo_riepilogo::Vendite)
                        ? 0.0
                        : h.GetDouble(f_scontopag)};
        // Line commissions count only on invoices that name an agent.
        d.agente = fat && h.GetInteger(f_codage) > 0;

        Tabella &l = *m_g.righe;
        const QByteArray data_testo = data_riepilogo(data, true).toLatin1();
        // Number in 6 places, date in 8 and, where the kind has it, the causal in 3: invoice 152
        // of 5 March 2024 with causal 1 gives "   15220240305  1".
        QByteArray chiave = a_destra(numero, 6) + data_testo;
        if (m_g.causale_riga)
            chiave += a_destra(codice, 3);
        if (!l.Seek(QString::fromLatin1(chiave)))
            return true;
        // The line's date compared as its stored yyyymmdd bytes (a valid
        // date is just those), else through the date as before.
        const DbfField *data_riga = data_testo.size() == 8 ? l.File().fieldNamed(m_g.data_riga) : nullptr;
        const auto stessa_data = [&] {
            if (data_riga && data_riga->type == 'D' && data_riga->width == 8)
                return fieldBytes(l.RecordBuffer(), *data_riga) == std::string_view(data_testo.constData(), 8);
            return data_riepilogo(l.GetDate(m_g.data_riga), true).toLatin1() == data_testo;
        };
        // The index keeps a document's lines together, so the first line with another number, date
        // or causal ends the document.
        for (; !l.Eof(); l.Skip()) {
            if (l.GetInteger(f_numero_riga) != numero || !stessa_data() ||
                (m_g.causale_riga && l.GetInteger(f_causale_riga) != codice))
                break;
            if (m_op.abbandonato())
                return false;
            Riga(r, c, d);
        }
        return true;
    }

    // What a document's lines share.
    struct Documento_letto
    {
        Sconti_documento sconti;
        bool credito = false, agente = false, reso = false;
        int codvet = 0, mmcc = 0, ssss = 0;
        Vettore_cliente *vc = nullptr; // invoices and transport documents
    };

    // Lines repeat the same few kinds and units, so their raw bytes serve as the key and each
    // combination is decoded once. The fields have fixed widths, so the joined bytes cannot be
    // read in two ways.
    Tipo_riga &tipo_riga()
    {
        Tabella &l = *m_g.righe;
        const auto fatto = [this](Tipo_riga &t) {
            // The same two parts, in the same widths, as TIPO+UPPER(UM) in the indexes.
            t.tu = testo_chiave(t.tipo, 1) + testo_chiave(t.um, 2);
            t.articolo = t.tipo == u"A";
            t.mezzo = t.tipo == u"M";
            t.sm = t.um == u"SM";
            t.om = t.um == u"OM" || t.um == u"IM";
        };
        const auto letto = [&](Tipo_riga &t) {
            t.tipo = l.GetTrimString("TIPO").toUpper();
            t.um = l.GetTrimString("UM").toUpper();
            t.garanzia = m_g.garanzia && l.GetTrimString("GARANZIA").toUpper() == u"S";
            fatto(t);
        };
        if (!m_grezzi_tipo) {
            // Cleared at each line, so that no flag or row pointer passes from one line to the
            // next. fisso stays false, which keeps this reused object out of the remembered rows.
            m_tipo_letto = {};
            letto(m_tipo_letto);
            return m_tipo_letto;
        }
        const char *rec = l.RecordBuffer();
        m_byte.assign(fieldBytes(rec, *m_tipo));
        m_byte.append(fieldBytes(rec, *m_um));
        if (m_garanzia)
            m_byte.append(fieldBytes(rec, *m_garanzia));
        auto it = m_tipi.find(std::string_view(m_byte));
        if (it == m_tipi.end()) {
            it = m_tipi.emplace(m_byte, Tipo_riga{}).first;
            letto(it->second);
            it->second.fisso = true;
        }
        return it->second;
    }

    // Same method as tipo_riga. Without the raw bytes the result sits in one reused member and is
    // good only until the next line.
    Codice_riga_letto &codice_letto()
    {
        Tabella &l = *m_g.righe;
        const auto letto = [&](Codice_riga_letto &c) {
            c.codice = l.GetTrimString("ARTICOLO").toUpper();
            c.merce = riga_merce(c.codice);
        };
        if (!m_articolo) {
            m_codice_letto = {};
            letto(m_codice_letto);
            return m_codice_letto;
        }
        const std::string_view b = fieldBytes(l.RecordBuffer(), *m_articolo);
        auto it = m_codici.find(b);
        if (it == m_codici.end()) {
            it = m_codici.emplace(std::string(b), Codice_riga_letto{}).first;
            letto(it->second);
        }
        return it->second;
    }

    // Looks the code up once for each table and keeps a copy of the article. One that is not found
    // has four empty codes, so its lines are summed in the rows with a blank code and no
    // description.
    Codice_riga_letto::Voce &voce(Codice_riga_letto &c, bool mezzo)
    {
        Codice_riga_letto::Voce &v = c.voci[mezzo ? 1 : 0];
        if (!v.cercato) {
            v.art = m_anag.articolo(mezzo, c.codice);
            const QString *codici[] = {&v.art.gruppo, &v.art.tipo_prod, &v.art.status, &v.art.classe};
            for (size_t k = 0; k < 4; ++k)
                v.chiavi[k] = testo_chiave(*codici[k], kLarghezze_codici[k]);
            v.cercato = true;
        }
        return v;
    }

    // The rows of a kind and unit among those found before, else trova()'s
    // (remembered when the kind is kept for the pass).
    template <size_t N, class F>
    std::array<Riga_somma *, N> righe_di(Righe_per_tipo<N> &noti, const Tipo_riga &tr, F &&trova)
    {
        // The match is by address, so only entries kept for the pass qualify: the reused entry has
        // the same address for every line, whatever its kind and unit.
        if (tr.fisso)
            for (const auto &[t, r] : noti)
                if (t == &tr)
                    return r;
        const std::array<Riga_somma *, N> r = trova();
        if (tr.fisso)
            noti.emplace_back(&tr, r);
        return r;
    }

    // Returns one buffer used again and again: the next call overwrites it, so a key needed for
    // longer must be copied, as the carrier's is in Riga.
    QByteArray &chiave(std::initializer_list<QByteArrayView> parti)
    {
        m_chiave.resize(0);
        for (QByteArrayView p : parti)
            m_chiave.append(p);
        return m_chiave;
    }

    // Works out the line's quantity, amount, cost, commission and packages once, then adds them to
    // the rows by kind and unit, to the carrier and customer rows where the kind has them, and to
    // the four code rows.
    void Riga(Riga_causale &rc, const Causale &c, const Documento_letto &d)
    {
        Tabella &l = *m_g.righe;
        Tipo_riga &tr = tipo_riga();
        Codice_riga_letto &cl = codice_letto();
        const QString &tipo = tr.tipo, &um = tr.um, &codice = cl.codice;
        const bool fat = m_g.tipo == Tipo_riepilogo::Fatture;
        if (cl.merce) {
            // A vehicle line is summed only where the kind allows it; in receipts and sales it
            // adds nothing.
            const bool mezzo = tr.mezzo && m_g.mezzi;
            const bool sommata = tr.articolo || mezzo;
            static const Articolo nessuno{};
            Codice_riga_letto::Voce *v = sommata ? &voce(cl, mezzo) : nullptr;
            const Articolo &art = v ? v->art : nessuno;
            if (sommata && art.valido && art.costo == 0)
                rc.nocos = true;
            double costo_riga = 0;
            if (sommata) {
                const double q = l.GetDouble(f_quantita);
                const double a = Importo_riga_record(l, 2, codice, q, d.sconti);
                // The kind's sign and whether the line moves stock.
                int s = 1;
                bool m = true;
                switch (m_g.tipo) {
                case Tipo_riepilogo::Fatture:
                    s = d.credito ? -1 : 1;
                    // An invoice moves stock when its causal takes from it, a credit note when its
                    // causal adds to it. If not, the line keeps its amount and cost but adds
                    // nothing to the quantities.
                    m = c.giacenza == (d.credito ? u"+" : u"-");
                    break;
                case Tipo_riepilogo::Vendite:
                    s = d.reso ? -1 : 1;
                    break;
                case Tipo_riepilogo::Ddt:
                    // A causal that neither loads nor unloads gives sign 0, which cancels amount
                    // and cost as well as quantity.
                    s = c.giacenza == u"-" ? 1 : (c.giacenza == u"+" ? -1 : 0);
                    m = s != 0;
                    break;
                default:
                    break;
                }
                const double totale = m ? s * q : 0;
                // The cost does not depend on whether stock moves: 3 pieces at a cost of 20 on a
                // credit note give -60 either way.
                costo_riga = (q != 0 && art.costo != 0) ? s * q * art.costo : 0;
                double venduta = 0, sm = 0, om = 0, gar = 0, importo = 0, provv = 0;
                // The order decides where a line goes: a warranty line in unit SM counts as
                // warranty only. Warranty, SM and OM lines carry no amount and no commission, yet
                // their cost is still added.
                if (m && m_g.garanzia && tr.garanzia)
                    gar = s * q;
                else if (m && tr.sm)
                    sm = s * q;
                else if (m && tr.om)
                    om = s * q;
                else {
                    // Lines that do not move stock end up here too, whatever their unit or
                    // warranty flag: their quantity is zero but their amount counts.
                    venduta = m ? s * q : 0;
                    importo = s * a;
                    const double pv = fat ? l.GetDouble(f_provv) : 0;
                    if (pv > 0 && d.agente)
                        provv = s * Calcola_percentuale(2, a, pv);
                }
                // Packages have no sign, so they are taken only from outgoing goods: invoices that
                // are not credit notes, and transport documents whose causal unloads.
                const bool colli_si = c.giacenza == u"-" && ((fat && !d.credito) || m_g.tipo == Tipo_riepilogo::Ddt);
                const double colli = colli_si ? l.GetDouble(f_colli) : 0;

                Riga_quantita &rq = tr.quantita ? *tr.quantita : m_righe.quantita.Riga(tr.tu, [&] {
                    Riga_quantita n;
                    n.tipo = tipo;
                    n.um = um;
                    return n;
                });
                // Remembered only for entries kept for the pass; the reused one is cleared at each
                // line.
                if (tr.fisso)
                    tr.quantita = &rq;
                rq.qta += venduta;
                rq.qtasm += sm;
                rq.qtaom += om;
                rq.qtagar += gar;
                rq.qtatot += totale;
                rq.tmer += importo;
                rq.tcos += costo_riga;
                rq.tpro += provv;
                rq.tcol += colli;

                // The same four figures go to the carrier, customer and code rows, so those tables
                // agree with each other in their totals.
                const auto somma = [&](Riga_somma &rs) {
                    rs.qtafat += totale;
                    rs.impfat += importo;
                    rs.tcos += costo_riga;
                    rs.tcol += colli;
                };
                if (ha_vettori(m_g.tipo)) {
                    // Never null here: Documento fills it under the same ha_vettori test.
                    Vettore_cliente &vc = *d.vc;
                    const auto nuova_v = [&](bool con_cliente) {
                        Riga_somma n;
                        n.vettore = true;
                        n.codice = d.codvet;
                        n.desc = vc.vettore;
                        n.tipo = tipo;
                        n.um = um;
                        if (con_cliente) {
                            n.cliente = true;
                            n.rag_soc = vc.cliente;
                            n.mmcc = d.mmcc;
                            n.ssss = d.ssss;
                        }
                        return n;
                    };
                    // Rows are written in key order: the carrier's key is the
                    // start of its customers' keys, which go on with the order
                    // each customer was first met, so every carrier row comes
                    // before its customers' rows as when appended one by one.
                    const auto trova = [&] {
                        // A copy, because the shared key buffer may be written again while this
                        // key is still in use.
                        const QByteArray vettore = chiave({vc.chiave_vettore, tr.tu});
                        Riga_somma *v = &m_righe.vettori.Riga(vettore, [&] { return nuova_v(false); });
                        const QByteArray cliente = vettore + vc.chiave_cliente;
                        // The number is the count of customers already met, so the first gets 0.
                        // The customer's key includes the carrier, kind and unit, which gives each
                        // combination its own number.
                        auto ordine = m_ordine_clienti.constFind(cliente);
                        if (ordine == m_ordine_clienti.cend())
                            ordine = m_ordine_clienti.insert(cliente, int(m_ordine_clienti.size()));
                        // Nine digits with leading zeros make text order equal number order:
                        // 000000002 comes before 000000010, where plain 10 would come before 2.
                        Riga_somma *c =
                            &m_righe.vettori.Riga(vettore + '\x01' + QByteArray::number(*ordine).rightJustified(9, '0'),
                                                  [&] { return nuova_v(true); });
                        return std::array<Riga_somma *, 2>{v, c};
                    };
                    for (Riga_somma *rs : righe_di(vc.righe, tr, trova))
                        somma(*rs);
                }
                const QString *codici[] = {&art.gruppo, &art.tipo_prod, &art.status, &art.classe};
                const auto trova = [&] {
                    std::array<Riga_somma *, 4> r{};
                    for (size_t k = 0; k < 4; ++k) {
                        const QString &cod = *codici[k];
                        // The description is looked up only when the row is new, not for each
                        // line.
                        r[k] = &m_righe.codici[k].Riga(chiave({v->chiavi[k], tr.tu}), [&] {
                            Riga_somma n;
                            n.testo = cod;
                            n.desc = m_anag.descrizione(Codice_riga(k), cod);
                            n.tipo = tipo;
                            n.um = um;
                            return n;
                        });
                    }
                    return r;
                };
                for (Riga_somma *rs : righe_di(v->righe, tr, trova))
                    somma(*rs);
            }
            // The causal's row takes the cost of every goods line, including those whose quantity
            // was not counted.
            rc.tcos += costo_riga;
        }
        // On invoices and orders the commission counts as a cost: net 200, cost 90 and commission
        // 10 give a margin of 50.
        const bool con_provvigioni = fat || m_g.tipo == Tipo_riepilogo::Ordini;
        rc.tric = Ricarico_riepilogo(rc.tnet, rc.tcos + (con_provvigioni ? rc.tpro : 0));
    }

    // A reference, like the three after it: the kind, the master data, the rows and the progress
    // must all outlive the pass.
    const Genere &m_g;
    Anagrafiche &m_anag;
    Righe_genere &m_righe;
    Operazione_lunga &m_op;
    const FieldRef f_numero, f_data, f_causale, f_numero_riga, f_causale_riga, f_quantita;
    const FieldRef f_tmer{"TMER"}, f_tsco{"TSCO"}, f_tspe{"TSPE"}, f_tnet{"TNET"}, f_timp{"TIMP"}, f_tiva{"TIVA"},
        f_tgen{"TGEN"}, f_tprov{"TPROV"}, f_tcontrasse{"TCONTRASSE"}, f_colli{"COLLI"}, f_codvet{"CODVET"},
        f_mmcc{"MMCC"}, f_ssss{"SSSS"}, f_sconto1{"SCONTO1"}, f_sconto2{"SCONTO2"}, f_scontopag{"SCONTOPAG"},
        f_codage{"CODAGE"}, f_provv{"PROVV"};
    // The line fields read from their bytes (null: through the table).
    const DbfField *m_tipo = nullptr, *m_um = nullptr, *m_garanzia = nullptr, *m_articolo = nullptr;
    bool m_grezzi_tipo = false;
    std::string m_byte;
    // Rows found earlier are remembered by the address of these entries, so entries must stay
    // where they are, and none may be removed, until the pass ends.
    Per_testo<Tipo_riga> m_tipi;
    Per_testo<Codice_riga_letto> m_codici;
    std::map<std::array<int, 3>, Vettore_cliente> m_vettori; // by CODVET, MMCC, SSSS
    QHash<QByteArray, int> m_ordine_clienti;                 // a carrier row's customer: when first met
    Tipo_riga m_tipo_letto;
    Codice_riga_letto m_codice_letto;
    QByteArray m_chiave; // a row's key, built again for each lookup
};

} // namespace

// In the order of the enum. The text becomes part of the file names: invoices give _XFAT_GIO.DBF.
QString Sigla_riepilogo(Tipo_riepilogo tipo)
{
    static const char *sigle[] = {"FAT", "RIC", "VEN", "DDT", "ORD"};
    return QString::fromLatin1(sigle[int(tipo)]);
}

// The order is a contract with Calcola_riepilogo_giornaliero: for each kind the causals, the
// quantities, the carriers if it has them, then the four codes. That is seven tables for invoices
// and transport documents and six for the others, 32 in all.
std::vector<Tabella_analisi> Tabelle_riepilogo_giornaliero()
{
    std::vector<Tabella_analisi> v;
    const auto tabella = [&v](const QString &nome, std::vector<Campo_analisi> campi, std::vector<QString> chiavi,
                              std::vector<QString> indici = {}) {
        Tabella_analisi t;
        t.nome = nome;
        t.file = nome + QStringLiteral("_GIO.DBF");
        t.campi = std::move(campi);
        // An index takes the table's name unless one is given. Only the carrier table has two
        // keys, so it names both files, ending in VET and VEC.
        for (size_t i = 0; i < chiavi.size(); ++i)
            t.indici.push_back({(i < indici.size() ? indici[i] : nome) + QStringLiteral("_GIO.NTX"), chiavi[i]});
        v.push_back(std::move(t));
    };
    for (int g = 0; g < kGeneri; ++g) {
        const auto t = Tipo_riepilogo(g);
        const QString base = QStringLiteral("_X") + Sigla_riepilogo(t);
        tabella(base, campi_causali(t), {QStringLiteral("STR(CAUSALE,3)")});
        tabella(base + QStringLiteral("QTA"), campi_quantita(t), {QStringLiteral("TIPO+UPPER(UM)")});
        if (ha_vettori(t))
            tabella(base + QStringLiteral("VET"), campi_vettori(),
                    {QStringLiteral("STR(CODICE,3)+UPPER(DESC)+TIPO+UPPER(UM)"),
                     QStringLiteral("STR(CODICE,3)+UPPER(DESC)+TIPO+UPPER(UM)+UPPER(RAG_SOC)+STR(MMCC,4)+STR(SSSS,4)")},
                    {base + QStringLiteral("VET"), base + QStringLiteral("VEC")});
        // CODICE needs no UPPER here, because the codes written were already upper-cased when the
        // article was read.
        for (size_t k = 0; k < 4; ++k)
            tabella(base + QString::fromLatin1(kSuffissi_codici[k]), campi_codici(kLarghezze_codici[k]),
                    {QStringLiteral("CODICE+TIPO+UPPER(UM)")});
    }
    return v;
}

// The difference as a percentage of the larger figure, negative at a loss: 200 against a cost of
// 150 gives 25, 100 against 125 gives -20. A zero or negative figure on either side gives 0, which
// also avoids dividing by zero.
double Ricarico_riepilogo(double r, double c)
{
    if (r <= 0 || c <= 0 || r == c)
        return 0;
    return r > c ? 100 - c / r * 100 : -(100 - r / c * 100);
}

// lavoro must hold the open tables in the order of Tabelle_riepilogo_giornaliero. They are emptied
// first, so a repeated run does not add to the old rows.
Esito_riepilogo Calcola_riepilogo_giornaliero(const Archivi_riepilogo &archivi,
                                              const std::vector<std::unique_ptr<Tabella>> &lavoro, const QDate &inizio,
                                              const QDate &fine, Avanzamento *avanzamento)
{
    Esito_riepilogo esito;
    Svuota_tabelle_analisi(lavoro);
    Anagrafiche anagrafiche(archivi);
    Operazione_lunga op(avanzamento, QStringLiteral(" Riepilogo Giornaliero "));
    op.domanda_stop(QStringLiteral("Si vuole abbandonare ?"));
    size_t indice = 0;
    for (int g = 0; g < kGeneri; ++g) {
        const Genere gen = genere(archivi, Tipo_riepilogo(g));
        Righe_genere righe;
        Passata p(gen, anagrafiche, righe, op);
        if (!p.Esegui(inizio, fine, esito.trovati)) {
            // The kinds already finished have been written by now, so the tables are emptied again
            // rather than left with half a summary.
            esito.abbandonato = true;
            Svuota_tabelle_analisi(lavoro);
            return esito;
        }
        // From here to the end of the loop each table takes the next position; skipping or adding
        // one would shift all the later kinds onto the wrong tables.
        righe.causali.Scrivi(*lavoro[indice++]);
        righe.quantita.Scrivi(*lavoro[indice++]);
        if (ha_vettori(gen.tipo))
            righe.vettori.Scrivi(*lavoro[indice++]);
        for (auto &c : righe.codici)
            c.Scrivi(*lavoro[indice++]);
    }
    return esito;
}

} // namespace vorn
