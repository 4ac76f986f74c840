/*
 * Turns the documents of a period into summary rows held in memory, found by key and summed line
 * by line, and writes them to work tables when the walks are done. Analisi walks invoices, fiscal
 * receipts and retail sales, then the purchase loads unless one job is selected; Analisi_ordini
 * does the like for customer orders. Both classify a line, get its account and unit cost through
 * Anagrafiche, which remembers its lookups, and add the result to several tables. An abandoned run
 * leaves the work tables empty. Riepilogo_commesse runs later on the written job table, and
 * Scrivi_costo_record stores a cost entered for an item listed without one.
 */
#include "lib/statistiche/analisi/analisi_acquisti_vendite.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/telai.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/statistiche/piattaforma/percentuali.h"
#include "lib/statistiche/piattaforma/tipo_mezzo.h"
#include "platform/table/table_error.h"

#include <QHash>

#include <cmath>
#include <initializer_list>
#include <map>
#include <optional>

namespace vorn {

namespace {

// Two different outcomes shown in the tables: the first stands for a code that was left empty or
// an account that was not given, the second for one that was given but is not in its archive.
const QString kNonSpecificato = QStringLiteral("*** non specificato ***");
const QString kInesistente = QStringLiteral("*** inesistente ***");

// Amounts pass through this after a sum or a difference, so that binary remainders do not pile up
// and tests such as "difference not 0" work on whole cents.
double r2(double v)
{
    return Arrotonda(2, v);
}

// ---------------------------------------------------------------- rows

// A row of a work table: the fields it sets, by name.
struct Riga
{
    // The names are kept as bare pointers and not copied, so a field name must outlive the row;
    // string literals do. Lookups compare the text with strcmp, so equal names from different
    // places match.
    std::vector<std::pair<const char *, QString>> testi;
    std::vector<std::pair<const char *, double>> numeri;
    // Filled directly by the caller, without a look for a name already present. In this code only
    // the order rows carry a date.
    std::vector<std::pair<const char *, QDate>> date{};

    // Finds the number or adds it as 0, so that "+=" works on a field not met before. The
    // reference holds only until another new number is added to the same row, since the vector may
    // then move; use it at once.
    double &n(const char *campo)
    {
        for (auto &[c, v] : numeri)
            if (std::strcmp(c, campo) == 0)
                return v;
        numeri.emplace_back(campo, 0.0);
        return numeri.back().second;
    }
    // Reads without adding the field, so a margin can be worked out on a row that never had a
    // cost: the missing value counts as 0.
    double v(const char *campo) const
    {
        for (const auto &[c, x] : numeri)
            if (std::strcmp(c, campo) == 0)
                return x;
        return 0;
    }
    // A second call with the same name replaces the text, so the last value wins; an empty value
    // clears what was there.
    void t(const char *campo, const QString &valore)
    {
        for (auto &[c, x] : testi)
            if (std::strcmp(c, campo) == 0) {
                x = valore;
                return;
            }
        testi.emplace_back(campo, valore);
    }
    QString s(const char *campo) const
    {
        for (const auto &[c, x] : testi)
            if (std::strcmp(c, campo) == 0)
                return x;
        return {};
    }
    // Appends one record and leaves out empty texts, zero numbers and fields the table does not
    // have. This lets one row builder serve several tables: Riga_telaio sets IVA, which _XFATTEL
    // has and _XCARTEL has not, and there it is dropped.
    void Scrivi(Tabella &tab) const
    {
        tab.AppendBlank();
        for (const auto &[c, x] : testi)
            if (!x.isEmpty() && tab.FieldNum(c) > 0)
                tab.ReplaceString(c, x);
        for (const auto &[c, x] : numeri)
            if (x != 0 && tab.FieldNum(c) > 0)
                tab.ReplaceDouble(c, x);
        // Dates have no check on the field's existence, so a row with a date may go only to a
        // table that has that column, as _XORD has DATA.
        for (const auto &[c, x] : date)
            tab.ReplaceDate(c, x);
        tab.Commit();
    }
};

// Gives the layout of the index expression STR(v,n): 42 in a width of 6 becomes four blanks and
// "42". A number with more digits than the width is not cut and would shift the key parts after
// it, so widths must match the ranges of the fields.
QByteArray destra(int v, int larghezza)
{
    return QByteArray::number(v).rightJustified(larghezza, ' ');
}
// Pads with blanks and cuts to the width, so that joined parts cannot run into each other: type
// "A" with code "B" differs from an empty type with code "AB". The width counts characters before
// the change to UTF-8, so the result can have more bytes.
QByteArray testo(const QString &s, int larghezza)
{
    return s.leftJustified(larghezza, u' ', true).toUtf8();
}

// The summary rows, found by their key or added with their key fields.
using Righe = Righe_lavoro<Riga>;

// One row per line type and unit, the same pair that the index of the quantity tables is built on.
// The function passed to Riga supplies the key fields of a row that is not there yet; the sums are
// added by the caller.
Riga &Riga_qta(Righe &t, const QString &tipo, const QString &um)
{
    return t.Riga(testo(tipo, 1) + testo(um, 2), [&] {
        Riga n;
        n.t("TIPO", tipo);
        n.t("UM", um.trimmed());
        return n;
    });
}

// A product-type row (gruppo 0) or a status row of group 1 .. 5.
Riga &Riga_classe(Righe &t, int gruppo, const QString &tipo, const QString &codice, const QString &desc,
                  const QString &um)
{
    // Group 0 adds nothing in front, so product types and statuses have keys of different length.
    // Group 2, type "A", code "AB" and unit "PZ" give "2AAB   PZ"; the same values with group 0
    // give "AAB   PZ".
    const QByteArray k = (gruppo ? destra(gruppo, 1) : QByteArray()) + testo(tipo, 1) + testo(codice, 5) + testo(um, 2);
    return t.Riga(k, [&] {
        Riga n;
        n.t("CODICE", codice);
        n.t("DESC", desc);
        n.t("TIPO", tipo);
        n.t("UM", um.trimmed());
        // The product-type tables have no GRUPPO column, so the number is set only for the status
        // groups.
        if (gruppo)
            n.n("GRUPPO") = gruppo;
        return n;
    });
}

// The line type comes before the account in the key, so one account used by articles and by misc
// lines has two rows. The description is that of the line that first made the row.
Riga &Riga_conto(Righe &t, const QString &tipo, int mmcc, int ssss, const QString &desc)
{
    return t.Riga(testo(tipo, 1) + destra(mmcc, 4) + destra(ssss, 4), [&] {
        Riga n;
        n.n("MMCC") = mmcc;
        n.n("SSSS") = ssss;
        n.t("DESC", desc);
        n.t("TIPO", tipo);
        return n;
    });
}

// A row by a code of 20 (vehicle model, misc code).
Riga &Riga_codice(Righe &t, const QString &codice, const QString &desc)
{
    // Codes are cut at 20 characters in the key, the width of the CODICE columns that these rows
    // go to.
    return t.Riga(testo(codice, 20), [&] {
        Riga n;
        n.t("CODICE", codice);
        n.t("DESC", desc);
        return n;
    });
}

// What identifies and describes a vehicle row. Callers fill it with a bare brace list, so the
// order of the fields is part of its use: a swap here would silently exchange texts, as they are
// of one type.
struct Dati_telaio
{
    QString modello, desc_modello, telaio, desc_telaio, targa, tipouc, iva;
};
// The key joins model and frame, so a frame number that occurs under two models gives two rows,
// and lines without a frame number share one row per model.
Riga &Riga_telaio(Righe &t, const Dati_telaio &d)
{
    return t.Riga(testo(d.modello, 20) + testo(d.telaio, 20), [&] {
        Riga n;
        n.t("CODICE", d.modello);
        n.t("DESC", d.desc_modello);
        n.t("TELAIO", d.telaio);
        n.t("DESCTEL", d.desc_telaio);
        n.t("TARGA", d.targa);
        n.t("TIPOUC", d.tipouc);
        n.t("IVA", d.iva);
        return n;
    });
}

// An article or frame without a cost, listed once.
void Costo_mancante(Righe &t, const QString &tipo, const QString &codice, const QString &desc, double prezzo,
                    uint32_t record)
{
    // Later lines with the same item find the row and change nothing: price and record stay those
    // of the first one. PUNTA is the archive's record number, which Scrivi_costo_record uses to
    // put the entered cost back.
    t.Riga(testo(tipo, 1) + testo(codice, 20), [&] {
        Riga r;
        r.t("CODICE", codice);
        r.t("DESC", desc);
        r.t("TIPO", tipo);
        r.n("PREZZO") = prezzo;
        r.n("PUNTA") = record;
        return r;
    });
}

// The ledger accounts of the special lines, from TAB_AGG and TAB_MAG.
struct Conti_speciali
{
    // Pairs of group and account number, where 0/0 means not set. The account usati does not go
    // through Di: it belongs to used vehicles and not to a code prefix.
    std::pair<int, int> trasporto, imballo, v2, spese, bollo, usati;

    // The tables on their first record.
    static Conti_speciali Leggi(Tabella &tab_agg, Tabella &tab_mag)
    {
        // An empty settings table gives 0/0 for the pair, which the callers treat as no account,
        // instead of reading fields past the end.
        const auto conto = [](Tabella &t, const char *m, const char *s) {
            return std::pair{t.Eof() ? 0 : t.GetInteger(m), t.Eof() ? 0 : t.GetInteger(s)};
        };
        Conti_speciali c;
        c.trasporto = conto(tab_agg, "TA_MCSPEVA", "TA_SSSPEVA");
        c.imballo = conto(tab_agg, "TA_MCSPALT", "TA_SSSPALT");
        c.v2 = conto(tab_mag, "MMCC_VEN2", "SSSS_VEN2");
        c.spese = conto(tab_mag, "MMCC_SPECL", "SSSS_SPECL");
        c.bollo = conto(tab_mag, "MMCC_BOLLO", "SSSS_BOLLO");
        c.usati = conto(tab_mag, "MMCC_USATI", "SSSS_USATI");
        return c;
    }
    // The account of a special class (".1" ...), 0/0 for the others.
    std::pair<int, int> Di(const QString &pref) const
    {
        // The prefix is compared as the two characters that prefisso returns. An ordinary code
        // falls through to the empty pair, so in Analisi_ordini a call with any code is harmless:
        // Conto ignores 0/0.
        if (pref == u".1")
            return trasporto;
        if (pref == u".5")
            return imballo;
        if (pref == u".2")
            return v2;
        if (pref == u".6")
            return spese;
        if (pref == u".9")
            return bollo;
        return {};
    }
};

// ---------------------------------------------------------------- tables

enum Tavola : size_t {
    // The values index both the row sets and the vector of work tables, since
    // Scrivi_tavole_analisi writes set t to table t. The order must therefore be that of
    // Tabelle_analisi_acquisti_vendite; a new table goes in both places at the same position.
    XFAT,
    XFATQTA,
    XFATTPR,
    XFATSTA,
    XFATMC,
    XFATCO,
    // No row is added to this set during the analysis. Its table is filled afterwards by
    // Riepilogo_commesse.
    XFATCO1,
    XFATMEZ,
    XFATTEL,
    XFATMIV,
    XFATVAR,
    XARTSCO,
    XCAR,
    XCARQTA,
    XCARTPR,
    XCARSTA,
    XCARMEZ,
    XCARTEL,
    XCARMIV,
    XCARVAR,
    kTavole
};

// Column shorthands for the table layouts: N2 for amounts with two decimals, N3 for quantities
// with three, C for text of a given width and N for whole numbers.
constexpr Campo_analisi N2(const char *n)
{
    return {n, 'N', 15, 2};
}
constexpr Campo_analisi N3(const char *n)
{
    return {n, 'N', 13, 3};
}
constexpr Campo_analisi C(const char *n, int w)
{
    return {n, 'C', w, 0};
}
constexpr Campo_analisi N(const char *n, int w)
{
    return {n, 'N', w, 0};
}

// ---------------------------------------------------------------- lookups

struct Articolo
{
    // False also for a remembered miss; the other fields then keep their defaults and must not be
    // taken for data of the archive.
    bool trovato = false;
    // Record number in the article archive, passed on to the list of missing costs.
    uint32_t record = 0;
    QString desc, tipo_prod, classe, aliquota;
    std::array<QString, 5> status;
    double prezzo = 0, costo_ult = 0, costo_medio = 0, costo_lav = 0;
    int mmcc = 0, ssss = 0;
};

// A misc code. When both tipocodice and tipoinp are 1, the line is read as an amount and not as
// quantity times price.
struct Vario
{
    bool trovato = false;
    QString desc;
    int tipocodice = 0, tipoinp = 0, mmcc = 0, ssss = 0;
};

struct Telaio
{
    bool trovato = false;
    uint32_t record = 0;
    QString desc, targa, tipouc, descuc;
    // cvend keeps a frame out of the missing-cost list and gives it no cost; usato opens the way
    // to the ledger account of used vehicles.
    bool cvend = false, usato = false;
    // The cost is the sum of two archive fields, COSTO and COSTOALT, made when the frame is read.
    double prezzo = 0, costo = 0;
    int mmcc = 0, ssss = 0;
};

struct Modello
{
    bool trovato = false;
    QString desc, tipo_prod;
    std::array<QString, 5> status;
    double costo = 0;
};

// The position is the status group: entry 0 is written as GRUPPO 1 and entry 4 as GRUPPO 5.
// Reordering the names would move the figures to other groups.
const char *kStatus[] = {"STATUS", "STATUSA", "STATUSB", "STATUSC", "STATUSD"};

// Accepts a flag stored as the number 1 or as the letter S. A table without the field counts as
// false, so archives with and without the column both work.
bool vero(const Tabella &t, const char *campo)
{
    return t.FieldNum(campo) > 0 && (t.GetDouble(campo) == 1 || t.GetTrimString(campo).toUpper() == u"S");
}

// Lookups in the master archives, remembered for the whole run, misses included. The methods
// return references into their caches: one may be held across lookups of another kind, but not
// across a further lookup of the same kind, as a new entry can move the others.
class Anagrafiche
{
public:
    explicit Anagrafiche(const Archivi_analisi &a) : m_a(a) {}

    // The field is compared after the search, so a hit on a neighbouring or partly equal key is
    // refused. The expected value must already be trimmed and in upper case, as only the archive's
    // side is converted here.
    static bool seek(Tabella &t, const QString &chiave, const char *campo, const QString &atteso)
    {
        return t.Seek(chiave) && t.GetTrimString(campo).toUpper() == atteso;
    }

    // The record of a code of 20 in t, read once by leggi and remembered.
    template <class T, class F>
    static const T &cercato(QHash<QString, T> &cache, Tabella &t, const QString &codice, F &&leggi)
    {
        // A code not found is stored too, with trovato false, so a missing code on a thousand
        // lines costs one search.
        auto it = cache.find(codice);
        if (it != cache.end())
            return *it;
        T x;
        // The index key is 20 wide, hence the padding. leggi runs while the table stands on the
        // record found and may read its fields directly.
        if (seek(t, codice.leftJustified(20, u' '), "CODICE", codice)) {
            x.trovato = true;
            leggi(x);
        }
        return *cache.insert(codice, x);
    }

    // The description, product type and statuses of an article or model.
    template <class T> static void classi(T &x, Tabella &t)
    {
        // Fills the part that articles and models have in common, so it requires T to have desc,
        // tipo_prod and status. Codes are put in upper case because codice() compares them so.
        x.desc = t.GetTrimString("DESC");
        x.tipo_prod = t.GetTrimString("TIPO_PROD").toUpper();
        for (size_t i = 0; i < 5; ++i)
            x.status[i] = t.GetTrimString(kStatus[i]).toUpper();
    }

    const Articolo &articolo(const QString &codice)
    {
        Tabella &t = *m_a.articoli;
        // The order of the searches matters little, but t must still stand on the article while
        // this function reads it; it makes no other lookup for that reason.
        return cercato(m_articoli, t, codice, [&](Articolo &a) {
            a.record = t.RecNo();
            classi(a, t);
            a.classe = t.GetTrimString("CLASCONTI").toUpper();
            a.aliquota = t.GetTrimString("ALIQUOTA").toUpper();
            a.prezzo = t.GetDouble("PREZZO_1");
            a.costo_ult = t.GetDouble("COSTO_ULT");
            a.costo_medio = t.GetDouble("COS_MED_PO");
            a.costo_lav = t.GetDouble("COSTO_LAV");
            a.mmcc = t.GetInteger("MMCC_RICAV");
            a.ssss = t.GetInteger("SSSS_RICAV");
        });
    }

    const Vario &vario(const QString &codice)
    {
        Tabella &t = *m_a.artvar;
        // Reads the text, the two kind numbers and the revenue account of a misc code in one go,
        // so that later questions about the same code need no table access.
        return cercato(m_vari, t, codice, [&](Vario &v) {
            v.desc = t.GetTrimString("DESC");
            v.tipocodice = t.GetInteger("TIPOCODICE");
            v.tipoinp = t.GetInteger("TIPOINP");
            v.mmcc = t.GetInteger("MMCC_RICAV");
            v.ssss = t.GetInteger("SSSS_RICAV");
        });
    }

    // A misc line's description; its revenue account when the code is found.
    template <class V> std::optional<std::pair<int, int>> vario_riga(V &v)
    {
        // With an unknown code the line keeps an empty description and the caller leaves the
        // account alone. A known code without an account still returns a pair, 0/0, and the
        // caller's own rule decides about it.
        const Vario &x = vario(v.codice);
        if (!x.trovato)
            return std::nullopt;
        v.desc_vario = x.desc;
        return std::pair{x.mmcc, x.ssss};
    }

    // The descriptions of a line's product type and statuses; an empty
    // code gets vuoto.
    template <class V> void descrizioni(V &v, const QString &vuoto = kNonSpecificato)
    {
        // The sales and purchase analysis uses the default text for an empty code, while the order
        // analysis passes an empty string and so shows a blank. A code that is given but unknown
        // gets the "inesistente" text in both.
        v.desc_tipo = v.tipo_prod.isEmpty() ? vuoto : codice(false, v.tipo_prod);
        for (size_t i = 0; i < 5; ++i)
            v.desc_status[i] = v.status[i].isEmpty() ? vuoto : codice(true, v.status[i]);
    }

    // The frame of the model; a frame number registered only under another
    // model counts as not found, with its message (mostra).
    const Telaio &telaio(const QString &modello, const QString &numero, bool mostra)
    {
        // The bar keeps model and number apart: "AB" with "C" and "A" with "BC" get different
        // keys. The outcome is remembered, found or not, so the same pair is not searched for
        // again in a run.
        const QString k = modello + u'|' + numero;
        auto it = m_telai.find(k);
        if (it != m_telai.end())
            return *it;
        Telaio f;
        Tabella &t = *m_a.mezzitel;
        // A sale looks the frame up as the documents do (a frame of another
        // model says so); a load by its model and number alone.
        uint32_t record = 0;
        if (mostra) {
            Telaio_cercato c{.telaio = numero, .modello = modello, .mezzitel = &t};
            record = uint32_t(Trova_telaio(c));
        } else {
            // Model and number, each padded to 20, are the key in order 1. Both fields are
            // compared again after the search, and an empty frame number is not looked for at all.
            t.SetOrder(1);
            if (!numero.isEmpty() && t.Seek(modello.leftJustified(20, u' ') + numero.leftJustified(20, u' ')) &&
                t.GetTrimString("CODICE").toUpper() == modello && t.GetTrimString("TELAIO").toUpper() == numero)
                record = t.RecNo();
        }
        if (record > 0) {
            // Both ways of searching end in a record number, so the table is placed here once
            // before the fields are read; Tipo_del_telaio too works on the record it stands on.
            t.Go(record);
            f.trovato = true;
            f.record = record;
            f.desc = t.GetTrimString("DESC");
            f.targa = t.GetTrimString("TARGA");
            f.usato = vero(t, "USATO");
            f.cvend = vero(t, "CVEND");
            const Tipo_mezzo tipo = Tipo_del_telaio(t);
            f.tipouc = tipo.lettere;
            f.descuc = tipo.testo;
            f.prezzo = t.GetDouble("PREZZO");
            f.costo = t.GetDouble("COSTO") + t.GetDouble("COSTOALT");
            f.mmcc = t.GetInteger("MMCC_RICAV");
            f.ssss = t.GetInteger("SSSS_RICAV");
        }
        return *m_telai.insert(k, f);
    }

    const Modello &modello(const QString &codice)
    {
        Tabella &t = *m_a.mezzi;
        // A model's cost is used by the order analysis for a vehicle line that names no frame yet.
        return cercato(m_modelli, t, codice, [&](Modello &m) {
            classi(m, t);
            m.costo = t.GetDouble("COSTO");
        });
    }

    // A product type (tipostma false) or status description.
    const QString &codice(bool status, const QString &c)
    {
        // The empty code is answered before the cache, so it is never searched for or stored.
        if (c.isEmpty())
            return kNonSpecificato;
        // Types and statuses have separate caches and tables, because the same letters can be a
        // code in both.
        QHash<QString, QString> &cache = status ? m_status : m_tipi;
        auto it = cache.find(c);
        if (it != cache.end())
            return *it;
        Tabella &t = status ? *m_a.tipostma : *m_a.tipoprod;
        return *cache.insert(c,
                             seek(t, c.leftJustified(5, u' '), "CODICE", c) ? t.GetTrimString("DESC") : kInesistente);
    }

    // A pair with 8888 is a pseudo-account for the purchase and sales
    // analysis (con_8888 false), a real one for the order analysis.
    const QString &conto(int mmcc, int ssss, bool con_8888 = false)
    {
        // A number below 1 in either half means no account was given. With con_8888 false, 8888 in
        // either half is not looked up, since the caller uses it as a mark of its own.
        if (mmcc < 1 || ssss < 1 || (!con_8888 && (mmcc == 8888 || ssss == 8888)))
            return kNonSpecificato;
        // Account 701/5 becomes 7010005. The two halves cannot mix as long as the second stays
        // below 10000, which the four-digit columns ensure.
        const qint64 k = qint64(mmcc) * 10000 + ssss;
        auto it = m_conti.find(k);
        if (it != m_conti.end())
            return *it;
        Tabella &t = *m_a.piacon;
        QString d = kInesistente;
        // Group and account are searched as two right-aligned numbers of four characters, and both
        // fields are checked on the record found.
        if (t.Seek(QString::fromLatin1(destra(mmcc, 4) + destra(ssss, 4))) && t.GetInteger("PC_MMCC") == mmcc &&
            t.GetInteger("PC_SSSS") == ssss)
            d = t.GetTrimString("PC_DESCRIZ");
        return *m_conti.insert(k, d);
    }

    const QString &iva(const QString &c)
    {
        // An empty code is not searched for and gives the "inesistente" text; the purchase side
        // avoids that by not asking when the code is empty.
        auto it = m_iva.find(c);
        if (it != m_iva.end())
            return *it;
        Tabella &t = *m_a.tab_iva;
        return *m_iva.insert(c, !c.isEmpty() && seek(t, c.leftJustified(4, u' '), "CODICE", c)
                                    ? t.GetTrimString("DESCRIZION")
                                    : kInesistente);
    }

    double aliquota(const QString &c)
    {
        // The rate is read from the table at each call. 0 stands for an unknown code, and the
        // caller then leaves the price as it is.
        Tabella &t = *m_a.tab_iva;
        return seek(t, c.leftJustified(4, u' '), "CODICE", c) ? t.GetDouble("ALIQUOTA") : 0;
    }

    // The workshop total of a frame: the job sheets on it.
    double officina(const QString &telaio)
    {
        // Needs the workshop table in the order keyed by frame, which the constructor of Analisi
        // sets; the order analysis does not call this. The sheets of a frame lie together in that
        // order, so the loop stops at the first other frame. An unknown or empty frame totals 0.
        auto it = m_officina.find(telaio);
        if (it != m_officina.end())
            return *it;
        Tabella &t = *m_a.officina;
        double s = 0;
        if (!telaio.isEmpty() && t.Seek(telaio.leftJustified(20, u' ')))
            for (; !t.Eof() && t.GetTrimString("TELAIOINT").toUpper() == telaio; t.Skip())
                s = r2(s + t.GetDouble("TIMP"));
        return *m_officina.insert(telaio, s);
    }

private:
    // Held by reference: the archives' structure must live as long as this object.
    const Archivi_analisi &m_a;
    QHash<QString, Articolo> m_articoli;
    QHash<QString, Vario> m_vari;
    QHash<QString, Telaio> m_telai;
    QHash<QString, Modello> m_modelli;
    QHash<QString, QString> m_tipi, m_status, m_iva;
    QHash<qint64, QString> m_conti;
    QHash<QString, double> m_officina;
};

// ---------------------------------------------------------------- line sets

QString prefisso(const QString &codice)
{
    // Padded to two characters, so a code of one character still gives a prefix that can be
    // compared with the sets.
    return codice.left(2).leftJustified(2, u' ');
}
bool in(const QString &p, const char *insieme)
{
    // The sets are written with a bar at both ends, and the prefix is searched with its bars. ".1"
    // is thus found in "|.1|.2|", while a part such as "1|" cannot match by accident.
    return QString::fromLatin1(insieme).contains(u'|' + p + u'|');
}
bool unita_omaggio(const QString &um)
{
    // The unit SM is deliberately not among these: it has a quantity column of its own, and on
    // invoices its lines carry no cost.
    return um == u"OM" || um == u"IM";
}

// ---------------------------------------------------------------- unit cost

// The unit cost of an article by the chosen rule (plus its working cost,
// when asked and the cost is above 0), else list price 1 net of VAT (with
// scorporo) less the class's purchase discounts; never negative. prezzo
// gets the reference price.
double Costo_unitario_articolo(Anagrafiche &anag, Tabella &cls, bool scorporo, Costo_analisi scelta,
                               bool con_lavorazione, const Articolo &a, const QString &codice, double &prezzo)
{
    // Two steps: a cost from the archive by the chosen rule, and, only if that is not above 0, an
    // estimate from the list price. A result of 0 tells the callers that the item goes on the
    // missing-cost list.
    double c = 0;
    switch (scelta) {
    case Costo_analisi::Ultimo_o_medio:
        // The two mixed rules fall back on the other cost when the first is not above 0. With last
        // cost 0 and average 12.50 this rule gives 12.50, while the plain rule Ultimo gives 0 and
        // leads to the list price.
        c = a.costo_ult > 0 ? a.costo_ult : a.costo_medio;
        break;
    case Costo_analisi::Medio_o_ultimo:
        c = a.costo_medio > 0 ? a.costo_medio : a.costo_ult;
        break;
    case Costo_analisi::Ultimo:
        c = a.costo_ult;
        break;
    case Costo_analisi::Medio:
        c = a.costo_medio;
        break;
    }
    // The working cost is added only to a cost that exists. Added to 0, it would pass for a full
    // cost and keep both the estimate and the missing-cost entry from happening.
    if (c > 0 && con_lavorazione)
        c += a.costo_lav;
    prezzo = a.prezzo;
    // The estimate needs a class, which holds the discounts, and a list price. Without them the
    // cost stays at or below 0, and prezzo is the plain list price.
    if (c <= 0 && !a.classe.isEmpty() && a.prezzo > 0) {
        double listino = a.prezzo;
        // Applied when the company's flag says so and the article's VAT rate is above 0: at 22 a
        // list price of 122 counts as 100 before the discounts.
        if (!a.aliquota.isEmpty() && scorporo) {
            const double al = anag.aliquota(a.aliquota);
            if (al > 0)
                listino = Scorporo_iva(4, a.prezzo, al, 0.000049);
        }
        // Set even when no discount follows, so the missing-cost entry then shows the price net of
        // VAT.
        prezzo = listino;
        if (Anagrafiche::seek(cls, a.classe.leftJustified(5, u' '), "CODICE", a.classe) &&
            cls.GetTrimString("ATTIVA").toUpper() != u"N") {
            // Zero discounts are skipped and the others close up: 0, 10, 0, 5, 0, 0 becomes 10, 5
            // with n = 2.
            std::array<double, 6> sc{};
            int n = 0;
            for (int i = 1; i <= 6; ++i)
                if (const double x = cls.GetDouble(QStringLiteral("SCONTOA_%1").arg(i).toLatin1().constData()); x != 0)
                    sc[size_t(n++)] = x;
            // Importo_riga is given three discounts. With four or more the whole set is folded
            // into one equivalent discount in the first place, and the next two are cleared so
            // that they do not count twice.
            if (n > 3) {
                sc[0] = Sconto_equivalente(sc[0], sc[1], sc[2], sc[3], sc[4], sc[5]);
                sc[1] = sc[2] = 0;
            }
            // The amount of a line with quantity 1 is the unit cost. With no discount at all the
            // cost is not set to the full list price; it stays missing.
            if (n > 0)
                c = Importo_riga({.modo = 1,
                                  .articolo = codice,
                                  .quantita = 1,
                                  .prezzo = listino,
                                  .sconto1 = sc[0],
                                  .sconto2 = sc[1],
                                  .sconto3 = sc[2]});
        }
    }
    return c < 0 ? 0 : c;
}

// ---------------------------------------------------------------- the run

// The headers of the period on h by their date: testata(date) for each,
// false to stop the walk (then false).
template <class F>
bool Cammina_date(Tabella &h, int ordine, const char *campo_data, const QDate &inizio, const QDate &fine, F &&testata)
{
    // The order given must sort by date, as the walk stops at the first later date. The end date
    // must be valid: an invalid QDate compares below the valid ones, so the first dated header
    // would end the walk.
    h.SetOrder(ordine);
    // With soft seek a first day that has no documents still leads to the next document after it.
    // It is switched off again because the other searches on these tables must fail when the key
    // is absent.
    h.SetSoftSeek(true);
    if (inizio.isValid())
        h.Seek(inizio.toString(QStringLiteral("yyyyMMdd")));
    else
        h.GoTop();
    h.SetSoftSeek(false);
    for (; !h.Eof(); h.Skip()) {
        const QDate d = h.GetDate(campo_data);
        if (d > fine)
            break;
        // A false from testata means that the user gave up; it is passed on unchanged, so that the
        // callers can tell it from a period without documents, which gives true.
        if (!testata(d))
            return false;
    }
    return true;
}

// The account row of a line (V: its misc-code row too) summed into the
// tables mc and var.
template <class V> void Somma_conto(Righe &var, Righe &mc, const V &v, double qta)
{
    // Misc lines get a row by code besides the account row. The quantity is the caller's choice:
    // sales pass the stock quantity, with its sign, and orders the ordered one.
    if (v.tipo == u"V") {
        Riga &r = Riga_codice(var, v.codice, v.desc_vario);
        r.n("QTAFAT") += qta;
        r.n("IMPFAT") += v.ricavo;
    }
    Riga &c = Riga_conto(mc, v.tipo, v.mmcc, v.ssss, v.desc_conto);
    c.n("IMPORTO") += v.ricavo;
    c.n("TCOS") += v.costo;
    c.n("TPRO") += v.provvigione;
    // Revenue of the lines that have a cost, kept apart from IMPORTO so that the margin does not
    // set revenue without a known cost against the costs.
    c.n("IMPORTOCOS") += v.ricavo_costo;
}

// A line's article: its product kind and statuses on the line when found.
template <class V> const Articolo &Classi_articolo(Anagrafiche &anag, V &v)
{
    // An article that is not found leaves type and statuses of the line empty, and descrizioni
    // then gives them the text for an empty code.
    const Articolo &a = anag.articolo(v.codice);
    if (a.trovato) {
        v.tipo_prod = a.tipo_prod;
        v.status = a.status;
    }
    return a;
}

// A vehicle line's model: its description, and its product kind and
// statuses when found.
template <class V> const Modello &Classi_modello(Anagrafiche &anag, V &v)
{
    const Modello &m = anag.modello(v.codice);
    // Taken without a check, because a missing model has an empty description anyway.
    v.desc_modello = m.desc;
    if (m.trovato) {
        v.tipo_prod = m.tipo_prod;
        v.status = m.status;
    }
    return m;
}

// A found frame's description, plate and kind of use on the line.
template <class V> void Dati_telaio_riga(V &v, const Telaio &t)
{
    // Call it for a found frame only; a missing one would put blanks over the line's fields.
    v.desc_telaio = t.desc;
    v.targa = t.targa;
    v.tipouc = t.tipouc;
}

// The amounts of a line summed into its quantity row.
template <class V> void Somma_importi_qta(Riga &r, const V &v)
{
    // The names must be those of the fields in both Valori structures, since the template is used
    // with each of them.
    r.n("TMER") += v.ricavo;
    r.n("TPRO") += v.provvigione;
    r.n("TCOS") += v.costo;
    r.n("TMERCOS") += v.ricavo_costo;
}

// The work tables emptied, filled by the analysis, emptied again when
// it was abandoned.
template <class A, class Archivi, class Opzioni>
Esito_analisi Esegui_analisi(const Archivi &archivi, const std::vector<std::unique_ptr<Tabella>> &lavoro,
                             const Opzioni &opzioni, Avanzamento *avanzamento)
{
    // Emptied first because the rows are appended: without this a second run would add to the
    // first one. On abandonment Esegui returns before writing, so the user finds empty tables and
    // not half-made ones.
    Svuota_tabelle_analisi(lavoro);
    A a(archivi, opzioni, avanzamento);
    Esito_analisi e = a.Esegui(lavoro);
    if (e.abbandonato)
        Svuota_tabelle_analisi(lavoro);
    return e;
}

// The tables read from the top refreshed and on their first record, the
// look-ups in order 1; then the special accounts and the company's VAT
// scorporo flag.
void Prepara_tabelle_analisi(const Archivi_analisi &x, std::initializer_list<Tabella *> dall_inizio,
                             std::initializer_list<Tabella *> per_codice, Conti_speciali &conti, bool &scorporo)
{
    // The first records of tab_agg and tab_mag are read right below, so both must be in the first
    // list. Refresh makes the settings those of now and not those of when the table was opened.
    for (Tabella *t : dall_inizio) {
        t->Refresh();
        t->GoTop();
    }
    for (Tabella *t : per_codice)
        t->SetOrder(1);
    conti = Conti_speciali::Leggi(*x.tab_agg, *x.tab_mag);
    scorporo = !x.tab_mag->Eof() && x.tab_mag->GetTrimString("SCORPORO").toUpper() == u"S";
}

// A row of the job table: the job and the account mmcc/ssss in each pair
// of account columns.
Riga Nuova_riga_commessa(int commessa, int mmcc, int ssss)
{
    // The plain pair, the revenue pair and the cost pair all get the same account, so a row can
    // take revenue and cost. The index of the job table uses the revenue pair, so that pair is
    // needed even on a row with costs alone.
    Riga n;
    n.n("COMMESSA") = commessa;
    for (const char *m : {"MMCC", "MMCCR", "MMCCC"})
        n.n(m) = mmcc;
    for (const char *s : {"SSSS", "SSSSR", "SSSSC"})
        n.n(s) = ssss;
    return n;
}

// A work table's margin TRIC: its revenue column less TCOS and the
// addition (none when null).
struct Margine_tavola
{
    // tavola indexes the row sets; ricavo and aggiunta name fields, and a null aggiunta adds
    // nothing. su_totale is handed on to Margine_analisi as it is.
    size_t tavola;
    const char *ricavo, *aggiunta;
    bool su_totale;
};

// The margins of the rows, the tables of quantities, product kinds,
// statistics kinds and accounts (vendite) on their revenue less TCOS and
// TPRO, then the others; then every table written to its work table.
template <size_t N>
void Scrivi_tavole_analisi(std::array<Righe, N> &righe, const std::vector<std::unique_ptr<Tabella>> &lavoro,
                           std::array<size_t, 4> vendite, std::initializer_list<Margine_tavola> altre)
{
    // Runs after the last line is summed, since TRIC depends on the totals and cannot itself be
    // added up line by line. Fields a row never received count as 0 through v().
    const auto margini = [&righe](const Margine_tavola &m) {
        for (auto &[k, r] : righe[m.tavola].Righe())
            r.n("TRIC") = Margine_analisi(r.v(m.ricavo), r.v("TCOS"), m.aggiunta ? r.v(m.aggiunta) : 0, m.su_totale);
    };
    // Goes in step with vendite: quantity, product-type, status and account table, in this order.
    // The revenue is the column restricted to lines with a cost, not the full one.
    const char *const ricavi[] = {"TMERCOS", "IMPFATCOS", "IMPFATCOS", "IMPORTOCOS"};
    for (size_t k = 0; k < vendite.size(); ++k)
        margini({vendite[k], ricavi[k], "TPRO", false});
    for (const Margine_tavola &m : altre)
        margini(m);
    // The work tables are written in index order, so lavoro must have at least N entries, in the
    // order of the enumeration.
    for (size_t t = 0; t < N; ++t)
        righe[t].Scrivi(*lavoro[t]);
}

enum class Fonte { Fatture, Ricevute, Vendite };

// Describes one kind of sales document, so that Vendite and Documento need no copy per kind:
// header and line tables, the header's date order, the field names and the texts for the user.
struct Fonte_dati
{
    Fonte fonte;
    Tabella *testate, *righe;
    int ordine;
    const char *data, *numero, *causale;
    // Names of the same fields on the lines. A null causale_riga says that the lines carry no
    // causal, and it is then left out of both the search key and the comparison.
    const char *data_riga, *numero_riga, *causale_riga;
    // tipo is the text stored in TIPO of the causal row and tells the three sources apart in the
    // _XFAT table.
    const char *stato, *parola, *errore, *tipo;
};

class Analisi
{
public:
    Analisi(const Archivi_analisi &a, const Opzioni_analisi &o, Avanzamento *avanzamento)
        : m_a(a), m_o(o), m_anag(a), m_op(avanzamento, QStringLiteral(" Analisi Acquisti e Vendite "))
    {
        m_op.domanda_stop(QStringLiteral("Si vuole abbandonare ?"));
        Tabella &con = *a.tab_con;
        con.GoTop();
        // The misc code whose lines discount a vehicle sold just before, from the first settings
        // record. Left empty, no line is treated as such a discount.
        m_sconto_mezzi = con.Eof() ? QString() : con.GetTrimString("CODICESCOM").toUpper();
        Prepara_tabelle_analisi(a, {a.tab_mag, a.tab_agg},
                                {a.fatmov, a.articoli, a.artvar, a.mezzi, a.mezzitel, a.tipoprod, a.tipostma, a.piacon,
                                 a.desccom, a.tab_cls, a.tab_iva, a.ricmov, a.movdet},
                                m_conti, m_scorporo);
        // Anagrafiche::officina searches this table by frame number alone and relies on this order
        // for the whole run.
        a.officina->SetOrder(6);
    }

    Esito_analisi Esegui(const std::vector<std::unique_ptr<Tabella>> &lavoro)
    {
        Esito_analisi e;
        // The positions follow the fields of Fonte_dati. Invoices and receipts have a causal on
        // the lines, retail sales have null there; retail headers are in movmag, which the
        // purchases walk again later.
        const Fonte_dati fonti[] = {
            {Fonte::Fatture, m_a.fatture, m_a.fatmov, 3, "DATA", "NUMERO", "CODCAUSA", "DATA", "NUMERO", "CODCAUSA",
             " Selezione Fatture in corso ...", "Documento N° ", " del Documento n° ", "1"},
            {Fonte::Ricevute, m_a.ricevute, m_a.ricmov, 2, "DATA", "NUMERO", "CODCAUSA", "DATA", "NUMERO", "CODCAUSA",
             " Selezione Ricevute Fiscali in corso ...", "Ricevuta N° ", " della Ricevuta n° ", "2"},
            {Fonte::Vendite, m_a.movmag, m_a.movdet, 3, "DATA_REG", "N_REGISTRA", "CAUSALE", "DATA_REG", "N_REGISTRA",
             nullptr, " Selezione Vendite al Dettaglio in corso ...", "Vendita Dettaglio N° ",
             " della Vendita Dettaglio n° ", "3"}};
        for (const Fonte_dati &f : fonti)
            if (!Vendite(f)) {
                e.abbandonato = true;
                return e;
            }
        // Loads are left out when one job is selected. The purchase tables then stay empty.
        if (m_o.commessa == 0 && !Acquisti()) {
            e.abbandonato = true;
            return e;
        }
        // Filled only here, after the walks: an abandoned run returns a result with nothing but
        // its flag set.
        e.trovati = m_trovati;
        e.costi_mancanti = int(m_righe[XARTSCO].Numero());
        e.commesse = m_commesse;
        Scrivi(lavoro);
        return e;
    }

private:
    // ------------------------------------------------------------ walks

    template <class F> bool Cammina(Tabella &h, int ordine, const char *campo_data, F &&testata)
    {
        return Cammina_date(h, ordine, campo_data, m_o.inizio, m_o.fine, testata);
    }

    // The causal of a document, or null with its message.
    Tabella *Causale(int codice, const char *errore, int numero, const QDate &data)
    {
        // The causal's code is its record number. A code out of range or on a deleted record gives
        // a message and null; the callers then skip the document and go on, so one bad document
        // does not end the run.
        Tabella &c = *m_a.causamag;
        if (codice >= 1 && uint32_t(codice) <= c.RecCount()) {
            c.Go(uint32_t(codice));
            if (!c.Eof() && c.RecNo() == uint32_t(codice) && !c.IsDeleted())
                return &c;
        }
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Causale ") + QString::number(codice) + QString::fromUtf8(errore) +
                         QString::number(numero) + QStringLiteral(" del ") +
                         data.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" inesistente o errata"));
        return nullptr;
    }

    // The lines of a document: f(line) for each, with Esc polled.
    template <class F>
    bool Righe(Tabella &l, const QByteArray &chiave, const char *numero, int n, const char *data, const QDate &d,
               const char *causale, int c, F &&f)
    {
        // A document without lines is not an error: the walk goes on with the next one.
        if (!l.Seek(QString::fromLatin1(chiave)))
            return true;
        for (; !l.Eof(); l.Skip()) {
            // The lines of a document lie together in the index, so the first one with another
            // number, date or causal ends it. The causal is compared only when the lines have one.
            if (l.GetInteger(numero) != n || l.GetDate(data) != d || (causale && l.GetInteger(causale) != c))
                break;
            // False comes from here alone, so it means that the user gave up. The check stands
            // inside the loop so that a long document can be stopped too.
            if (m_op.abbandonato())
                return false;
            f();
        }
        return true;
    }

    // ------------------------------------------------------------ sales

    struct Valori
    {
        // One document line on its way through the steps: Classi_riga fills identity and flags,
        // Valuta the account, descriptions and amounts, Documento the commission, and Accumula
        // reads it all.
        QString tipo, codice, um, pref;
        bool commento = false, dettaglio = false, ricerca = false, valore = false, garanzia = false;
        // q and a are quantity and amount as read, without the document's sign. rwc_base is the
        // amount that may be set against a cost; it becomes ricavo_costo only if the line gets a
        // cost.
        double q = 0, a = 0, rwc_base = 0;
        // A line's quantity goes into one of venduta, sm, om and gar, and giacenza is the quantity
        // moved in stock. From here on the values carry the document's sign.
        double venduta = 0, sm = 0, om = 0, gar = 0, giacenza = 0, ricavo = 0, costo = 0, officina = 0,
               ricavo_costo = 0, provvigione = 0;
        int mmcc = 0, ssss = 0;
        QString desc_conto;
        QString tipo_prod, desc_tipo;
        std::array<QString, 5> status, desc_status;
        // vehicle
        QString modello, desc_modello, telaio, desc_telaio, targa, tipouc, descuc, iva, desc_iva;
        bool mezzo = false, sconto_mezzo = false;
        QString desc_vario;
    };

    bool Vendite(const Fonte_dati &f)
    {
        m_op.mostra(QString::fromUtf8(f.stato));
        return Cammina(*f.testate, f.ordine, f.data, [&](const QDate &d) {
            Tabella &h = *f.testate;
            const int numero = h.GetInteger(f.numero);
            m_op.mostra(QStringLiteral(" Elaborazione in corso ... ") + QString::fromUtf8(f.parola) +
                        QString::number(numero) + QStringLiteral(" del ") + d.toString(QStringLiteral("dd.MM.yyyy")));
            if (m_op.abbandonato())
                return false;
            // Headers before the first day are passed over without ending the walk.
            if (m_o.inizio.isValid() && d < m_o.inizio)
                return true;
            if (f.fonte == Fonte::Ricevute && h.GetInteger("STATO") != 0)
                return true;
            // movmag also holds other kinds of movement, among them the loads of type C that
            // Acquisti takes. Of the two kinds used here, Documento counts J as negative.
            if (f.fonte == Fonte::Vendite) {
                const QString t = h.GetTrimString("TIPO");
                if (t != u"V" && t != u"J")
                    return true;
            }
            return Documento(f, numero, d);
        });
    }

    bool Documento(const Fonte_dati &f, int numero, const QDate &d)
    {
        Tabella &h = *f.testate;
        const int codice = h.GetInteger(f.causale);
        Tabella *c = Causale(codice, f.errore, numero, d);
        // True and not false: the message has been shown, and the run goes on without this
        // document.
        if (!c)
            return true;
        const int commessa = c->GetInteger("COMMESSA");
        // The job comes from the causal, not from the document. It is listed once, and before the
        // tests below, so that its accounting costs can be found even if no document of it counts.
        if (commessa >= 1 && std::find(m_commesse.begin(), m_commesse.end(), commessa) == m_commesse.end())
            m_commesse.push_back(commessa);
        // The sign tells how the causal moves the stock. A causal of type R without a sign is
        // taken as an outgoing one.
        QString segno = c->GetTrimString("GIACENZA");
        if (segno.isEmpty() && c->GetTrimString("TIPO").toUpper() == u"R")
            segno = QStringLiteral("-");
        // Without a stock sign the document is not a sale for this analysis. A selected job drops
        // the documents of other jobs.
        if (segno.isEmpty() || (m_o.commessa != 0 && m_o.commessa != commessa))
            return true;
        m_trovati = true;
        const bool fat = f.fonte == Fonte::Fatture;
        const QString tipo_causa = fat ? h.GetTrimString("TIPO_CAUSA").toUpper() : QString();
        const bool negativo = fat ? (tipo_causa == u"N" || tipo_causa == u"Z")
                                  : (f.fonte == Fonte::Vendite && h.GetTrimString("TIPO") == u"J");
        // Turns the header totals of credit documents negative, so that they lower the sums of
        // their causal. Valuta does the same to the line amounts by its own flag.
        const double s = negativo ? -1 : 1;
        Riga &rc = m_righe[XFAT].Riga(destra(codice, 3), [&] {
            Riga r;
            r.n("CAUSALE") = codice;
            r.t("DESCCAU", c->GetTrimString("DESC"));
            r.t("TIPO", QString::fromLatin1(f.tipo));
            return r;
        });
        for (const char *campo : {"TMER", "TSCO", "TSPE", "TNET", "TIMP", "TIVA", "TGEN"})
            rc.n(campo) += s * h.GetDouble(campo);
        if (fat)
            rc.n("TPRO") += s * h.GetDouble("TPROV");
        // A plain count of documents: one with negative amounts also adds 1.
        rc.n("TNUM") += 1;

        const Sconti_documento sconti{h.GetDouble("SCONTO1"), h.GetDouble("SCONTO2"),
                                      fat ? h.GetDouble("SCONTOPAG") : 0.0};
        const double tprov = fat ? h.GetDouble("TPROV") : 0;
        const bool agente = fat && h.GetInteger("CODAGE") > 0;
        const double tmera = fat ? h.GetDouble("TMERA") : 0;
        Tabella &l = *f.righe;
        // Number in six characters, date as yyyyMMdd and, where the lines have one, the causal in
        // three. It must follow the order used on the line table character by character.
        QByteArray chiave = destra(numero, 6) + d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        if (f.causale_riga)
            chiave += destra(codice, 3);
        // Whether the lines carry their own commission percentages.
        bool provv_righe = false;
        // A first pass over the lines decides how the commission is shared out, since the first
        // line already needs the answer. One article line that counts, with its own percentage
        // above 0, switches the whole document to line percentages.
        if (tprov != 0 && agente && l.Seek(QString::fromLatin1(chiave)))
            for (; !l.Eof() && !provv_righe; l.Skip()) {
                if (l.GetInteger(f.numero_riga) != numero || l.GetDate(f.data_riga) != d ||
                    (f.causale_riga && l.GetInteger(f.causale_riga) != codice))
                    break;
                const Valori v = Classi_riga(l, f.fonte);
                if (v.tipo == u"A" && !v.codice.isEmpty() && !v.commento && !v.valore && v.um != u"SM" &&
                    !unita_omaggio(v.um) && l.GetDouble("PROVV") > 0 &&
                    Importo_riga_record(l, 2, v.codice, l.GetDouble("QTA"), sconti) != 0)
                    provv_righe = true;
            }
        // Forgets the last vehicle of the document before, so that a discount line at the start of
        // this one cannot be credited to it.
        m_memoria_mezzi.fill({});
        double totale_righe = 0;
        const bool ok = Righe(l, chiave, f.numero_riga, numero, f.data_riga, d, f.causale_riga, codice, [&] {
            Valori v = Classi_riga(l, f.fonte);
            if (!v.commento) {
                Valuta(l, f.fonte, v, sconti, segno, negativo, rc);
                // Sums signed revenue, so it can be compared below with the header's taxable
                // amount times the same sign.
                if (fat && v.ricavo != 0)
                    totale_righe = r2(totale_righe + v.ricavo);
                // The commission of the line.
                if (fat && v.tipo == u"A" && agente && tprov != 0 && v.ricavo != 0) {
                    // Takes the sign off again for the percentage and puts it back on the result:
                    // a credit line of -100 at 5 gives a base of 100 and a commission of -5.
                    const double a = s * v.ricavo;
                    const double pv = l.GetDouble("PROVV");
                    // With line percentages, a line without one gets no commission. Otherwise the
                    // header's commission is split by share: 30 on a commissionable total of 600
                    // gives a line of 200 a third, 10.
                    if (provv_righe && pv > 0)
                        v.provvigione = s * Calcola_percentuale(2, a, pv);
                    else if (!provv_righe && tmera != 0)
                        v.provvigione = s * Calcola_percentuale(2, tprov, a / tmera * 100);
                }
                Accumula(f.fonte, v, commessa);
                if (v.dettaglio) {
                    // Added after Valuta, which has already given cost and revenue their sign.
                    // Lines outside the detail sets do not count in the causal's margin.
                    rc.n("TCOS") += v.costo;
                    rc.n("TNETCOS") += v.ricavo_costo;
                }
            }
            // Worked out anew from the running totals of the causal after each line, so the last
            // line of the last document leaves the final value.
            rc.n("TRIC") = Margine_analisi(rc.v("TNETCOS"), rc.v("TCOS"), fat ? rc.v("TPRO") : 0);
        });
        if (!ok)
            return false;
        // The header's taxable against its lines: the difference as revenue.
        if (fat) {
            // If the taxable amount is 100 and the lines give 99.98, 0.02 goes to the account for
            // differences, so the account table adds up to the headers. With no line revenue at
            // all nothing is added.
            const double timp = s * h.GetDouble("TIMP");
            if (timp != 0 && totale_righe != 0 && r2(timp - totale_righe) != 0)
                Differenza(r2(timp - totale_righe), commessa);
        }
        return true;
    }

    // The sets a line belongs to, its kind, code and unit.
    Valori Classi_riga(Tabella &l, Fonte fonte)
    {
        Valori v;
        v.tipo = l.GetTrimString("TIPO").toUpper();
        v.codice = l.GetTrimString("ARTICOLO").toUpper();
        // Padded to two, so an empty unit is two blanks; the row builders trim it again for the
        // column.
        v.um = l.GetTrimString("UM").toUpper().leftJustified(2, u' ');
        v.pref = prefisso(v.codice);
        v.garanzia = l.GetTrimString("GARANZIA").toUpper() == u"S";
        // Lines without a code and those with prefix ".3" are text: the callers skip them before
        // any amount is read.
        v.commento = v.codice.isEmpty() || v.pref == u".3";
        // Three overlapping sets. dettaglio lets a line into the quantity, product and vehicle
        // tables; ricerca sends its code to the archives; valore takes the stored amount in place
        // of quantity times price. Prefix ".1" is in the first and the third, ".2" in the first
        // alone.
        v.dettaglio = !v.codice.isEmpty() && !in(v.pref, "|.3|.4|.6|.8|.9|");
        v.ricerca = !v.codice.isEmpty() && !in(v.pref, "|.1|.2|.3|.4|.5|.6|.8|.9|");
        v.valore = in(v.pref, "|.1|.3|.4|.5|.6|.7|.8|.9|");
        // A misc code can also be an amount by its archive record, when both kind numbers are 1.
        if (v.tipo == u"V" && v.ricerca) {
            const Vario &x = m_anag.vario(v.codice);
            if (x.trovato && x.tipocodice == 1 && x.tipoinp == 1)
                v.valore = true;
        }
        (void)fonte;
        return v;
    }

    static bool mancante(int m, int s) { return m < 1 || s < 1; }
    void Candidato(Valori &v, std::pair<int, int> c) const
    {
        // The line's own account has precedence. With 701/5 on the line and 702/1 as candidate,
        // 701/5 stays; with the option to recalculate it becomes 702/1. A line without an account
        // takes the candidate even if that is 0/0.
        if (mancante(v.mmcc, v.ssss) || (m_o.ricalcolo_conti && c.first > 0 && c.second > 0)) {
            v.mmcc = c.first;
            v.ssss = c.second;
        }
    }

    double Costo_articolo(const Articolo &a, const QString &codice, double &prezzo)
    {
        // The working cost is always included here, while the order analysis leaves it to an
        // option.
        return Costo_unitario_articolo(m_anag, *m_a.tab_cls, m_scorporo, m_o.costo, true, a, codice, prezzo);
    }

    void Mancante(const QString &tipo, const QString &codice, const QString &desc, double prezzo, uint32_t record)
    {
        Costo_mancante(m_righe[XARTSCO], tipo, codice, desc, prezzo, record);
    }

    void Valuta(Tabella &l, Fonte fonte, Valori &v, const Sconti_documento &sconti, const QString &segno, bool negativo,
                Riga &rc)
    {
        const bool fat = fonte == Fonte::Fatture;
        // Account.
        v.mmcc = l.GetInteger("MMCC_MERCI");
        v.ssss = l.GetInteger("SSSS_MERCI");
        // These prefixes have their ledger account in the settings and skip the archive lookups
        // below, except for none of their accounts being found there.
        if (in(v.pref, "|.1|.2|.5|.6|.9|"))
            Candidato(v, m_conti.Di(v.pref));
        // Lookups and the unit cost.
        v.desc_tipo = kNonSpecificato;
        // The texts for lines that are not looked up; descrizioni replaces them for the others.
        v.desc_status.fill(kNonSpecificato);
        double c = 0;
        bool consegna = false;
        if (v.ricerca) {
            if (v.tipo == u"A") {
                const Articolo &a = Classi_articolo(m_anag, v);
                if (a.trovato) {
                    double prezzo = 0;
                    c = Costo_articolo(a, v.codice, prezzo);
                    if (c == 0) {
                        // Marks the causal's row and stays set: one line without a cost is enough
                        // to show that its margin is incomplete.
                        rc.t("NOCOS", QStringLiteral("*"));
                        Mancante(QStringLiteral("A"), v.codice, a.desc, prezzo, a.record);
                    }
                    Candidato(v, {a.mmcc, a.ssss});
                }
            } else if (v.tipo == u"M" && fat) {
                v.mezzo = true;
                const Telaio &t = Telaio_riga(v, l, true);
                if (t.trovato) {
                    // A cvend frame without an account gets the pseudo-account 8888/8888 and its
                    // own description, so its revenue is shown in a row apart.
                    if (t.cvend && mancante(v.mmcc, v.ssss)) {
                        v.mmcc = v.ssss = 8888;
                        consegna = true;
                    } else {
                        Candidato(v, {t.mmcc, t.ssss});
                        // Last resort for a used vehicle: only with the option to recalculate,
                        // when neither the line nor the frame has given an account and the
                        // settings have a complete one.
                        if (mancante(v.mmcc, v.ssss) && m_o.ricalcolo_conti && t.usato && m_conti.usati.first > 0 &&
                            m_conti.usati.second > 0) {
                            v.mmcc = m_conti.usati.first;
                            v.ssss = m_conti.usati.second;
                        }
                    }
                    // For a cvend frame the cost is 0 by rule and not missing, so it is kept off
                    // the list.
                    c = t.cvend ? 0 : t.costo;
                    if (c == 0 && !t.cvend) {
                        rc.t("NOCOS", QStringLiteral("*"));
                        Mancante(QStringLiteral("M"), v.telaio, t.desc, t.prezzo, t.record);
                    }
                    // The workshop total is asked for only if the vehicle has a cost; it is the
                    // addition to the cost in the vehicle margins.
                    if (c != 0)
                        v.officina = m_anag.officina(v.telaio);
                }
                // Done even if the frame is unknown, so the line still gets the model's
                // description, product type and statuses.
                Classi_modello(m_anag, v);
                v.iva = l.GetTrimString("IVA").toUpper();
                v.desc_iva = m_anag.iva(v.iva);
            } else if (v.tipo == u"V") {
                if (const auto c = m_anag.vario_riga(v))
                    Candidato(v, *c);
            }
            m_anag.descrizioni(v);
        }
        // conto() does not look up 8888, so the description of a cvend sale has to be set here.
        v.desc_conto = consegna ? QStringLiteral("Ricavi da C/Vendita") : m_anag.conto(v.mmcc, v.ssss);
        v.sconto_mezzo = fat && v.tipo == u"V" && !m_sconto_mezzi.isEmpty() && v.codice == m_sconto_mezzi;

        // Value and quantity.
        if (v.valore) {
            // Quantity 1 stands for the service as such, so that the line can be counted and
            // costed like the others.
            v.a = l.GetDouble("IMPORTO");
            v.q = 1;
        } else {
            v.q = l.GetDouble("QTA");
            v.a = Importo_riga_record(l, 2, v.codice, v.q, sconti);
            // Left at 0 for misc lines and for amounts: they have revenue but stay out of the
            // revenue that is compared with the costs.
            v.rwc_base = (v.tipo == u"A" || (fat && v.tipo == u"M")) ? v.a : 0;
        }
        const double q = v.q, a = v.a;
        const bool sm = v.um == u"SM", om = unita_omaggio(v.um);
        if (fat) {
            // Whether the invoice moves the goods the way its kind suggests: out on a sale, in on
            // a credit document. If not, the line counts with its amount but with no quantity.
            const bool muove = segno == (negativo ? u"+" : u"-");
            if (muove)
                v.giacenza = q;
            // Warranty and SM lines get no cost. OM and IM lines do have one but no revenue
            // against it, so they lower the margin.
            if (q != 0 && c != 0 && !v.garanzia && !sm) {
                v.costo = q * c;
                if (!om)
                    v.ricavo_costo = v.rwc_base;
            } else {
                v.officina = 0;
            }
            // Warranty is tested before the unit, so a warranty line in unit OM counts as
            // warranty. When the goods do not move, the line reaches the last branch whatever its
            // unit and counts as revenue.
            if (muove && v.garanzia)
                v.gar = q;
            else if (muove && sm)
                v.sm = q;
            else if (muove && om)
                v.om = q;
            else {
                v.venduta = muove ? q : 0;
                v.ricavo = a;
            }
        } else {
            v.giacenza = q;
            // Receipts and retail sales have no test on the movement, and here an SM line does get
            // its cost; it just brings no revenue against it.
            if (q != 0 && c != 0 && !v.garanzia) {
                v.costo = q * c;
                if (!sm && !om)
                    v.ricavo_costo = v.rwc_base;
            }
            if (v.garanzia)
                v.gar = q;
            else if (sm)
                v.sm = q;
            else if (om)
                v.om = q;
            else {
                v.venduta = q;
                v.ricavo = a;
            }
        }
        // Done once at the end, so the branches above can work with plain quantities. The
        // commission is not in the list because Documento gives it its sign later.
        if (negativo)
            for (double *x :
                 {&v.venduta, &v.sm, &v.om, &v.gar, &v.giacenza, &v.ricavo, &v.costo, &v.officina, &v.ricavo_costo})
                *x = -*x;
    }

    void Accumula(Fonte fonte, const Valori &v, int commessa)
    {
        const bool fat = fonte == Fonte::Fatture;
        const QByteArray um = testo(v.um, 2);
        if (v.dettaglio) {
            Riga &r = Riga_qta(m_righe[XFATQTA], v.tipo, v.um);
            r.n("QTA") += v.venduta;
            r.n("QTASM") += v.sm;
            r.n("QTAOM") += v.om;
            r.n("QTAGAR") += v.gar;
            r.n("QTATOT") += v.giacenza;
            Somma_importi_qta(r, v);
            // Misc lines have no product type. Receipts and retail sales let only articles in,
            // since Valuta looks vehicles up for invoices alone.
            const bool tipi = fat ? v.tipo != u"V" : v.tipo == u"A";
            if (tipi) {
                const auto somma = [&](Riga &x) {
                    x.n("QTAFAT") += v.giacenza;
                    x.n("IMPFAT") += v.ricavo;
                    x.n("TCOS") += v.costo;
                    x.n("TPRO") += v.provvigione;
                    x.n("IMPFATCOS") += v.ricavo_costo;
                };
                somma(Riga_classe(m_righe[XFATTPR], 0, v.tipo, v.tipo_prod, v.desc_tipo, v.um));
                // A line is added once per enabled status group, so the groups repeat the same
                // amounts and must not be added together.
                for (int g = 0; g < 5; ++g)
                    if (m_o.status_vendite[size_t(g)])
                        somma(Riga_classe(m_righe[XFATSTA], int(g) + 1, v.tipo, v.status[size_t(g)],
                                          v.desc_status[size_t(g)], v.um));
            }
            if (fat && v.mezzo)
                Mezzo(v);
        }
        // Here rather than in Mezzo because the discount is a misc line of its own that follows
        // the vehicle's line.
        if (fat && v.sconto_mezzo)
            Sconto_mezzo(v.ricavo);
        // Outside the dettaglio test on purpose: charges such as prefix ".6" are missing from the
        // quantity tables but belong in the account and job tables.
        Somma_conto(m_righe[XFATVAR], m_righe[XFATMC], v, v.giacenza);
        Riga &co = Riga_commessa(commessa, v.mmcc, v.ssss, v.desc_conto);
        co.n("IMPORTOR") += v.ricavo;
        // On invoices the commission counts as a cost of the job together with the cost of the
        // goods.
        co.n("IMPORTOC") += v.costo + (fat ? v.provvigione : 0);
    }

    // The model and frame of a vehicle line, with the frame's data when it
    // is in the archive (mostra: a missing one is shown).
    template <class V> const Telaio &Telaio_riga(V &v, Tabella &l, bool mostra)
    {
        // Filled before the search, so the vehicle tables can show model and number of a frame
        // that is not in the archive.
        v.modello = v.codice;
        v.telaio = l.GetTrimString("TELAIO").toUpper();
        const Telaio &t = m_anag.telaio(v.codice, v.telaio, mostra);
        if (t.trovato) {
            Dati_telaio_riga(v, t);
            v.descuc = t.descuc;
        }
        return t;
    }

    Riga &Riga_commessa(int commessa, int mmcc, int ssss, const QString &desc)
    {
        // One row per job and account takes both revenue and cost. The description is set for both
        // sides, as Commesse_stampa may later split the row in two.
        return m_righe[XFATCO].Riga(destra(commessa, 7) + destra(mmcc, 4) + destra(ssss, 4), [&] {
            Riga n = Nuova_riga_commessa(commessa, mmcc, ssss);
            n.t("DESCR", desc);
            n.t("DESCC", desc);
            return n;
        });
    }

    void Differenza(double d, int commessa)
    {
        const QString desc = QStringLiteral("Ricavi per differenze");
        // The pseudo-account 9999/9999 is of type V and has no cost. The same amount goes to the
        // job's row, so account table and job table stay equal in revenue.
        Riga &mc = Riga_conto(m_righe[XFATMC], QStringLiteral("V"), 9999, 9999, desc);
        mc.n("IMPORTO") += d;
        Riga_commessa(commessa, 9999, 9999, desc).n("IMPORTOR") += d;
    }

    // The three vehicle tables: the line's row, remembered for the
    // discount lines that follow it.
    // The rows of a vehicle line in the model, frame and VAT-kind tables
    // (found or made with their descriptions); the keys they go by.
    std::array<Riga *, 3> Righe_mezzo(Tavola mez, Tavola tel, Tavola miv, const Valori &v, bool con_iva,
                                      std::array<QByteArray, 3> *chiavi = nullptr)
    {
        // These keys must be built exactly as in Riga_codice and Riga_telaio, because Sconto_mezzo
        // uses them to find the same rows again. A change of width in one place needs the same
        // change in the other.
        const std::array<QByteArray, 3> k{testo(v.modello, 20), testo(v.modello, 20) + testo(v.telaio, 20),
                                          testo(v.iva, 4) + testo(v.tipouc, 4)};
        if (chiavi)
            *chiavi = k;
        Riga &m = Riga_codice(m_righe[mez], v.modello, v.desc_modello);
        Riga &t = Riga_telaio(m_righe[tel], {v.modello, v.desc_modello, v.telaio, v.desc_telaio, v.targa, v.tipouc,
                                             con_iva ? v.iva : QString()});
        Riga &i = m_righe[miv].Riga(k[2], [&] { return Riga_iva(v); });
        // The order model, frame, VAT kind is the one that the remembered keys and the table list
        // in Sconto_mezzo follow.
        return {&m, &t, &i};
    }

    // The new row of a vehicle's VAT code and kind of use.
    static Riga Riga_iva(const Valori &v)
    {
        // Shared by sales and purchases. The row is keyed by VAT code and kind of use, four
        // characters each, and takes the descriptions of the line that made it.
        Riga n;
        n.t("CODICE", v.iva);
        n.t("DESC", v.desc_iva);
        n.t("TIPOUC", v.tipouc);
        n.t("DESCUC", v.descuc);
        return n;
    }

    // A sold vehicle: its rows, remembered for the discount lines after it.
    void Mezzo(const Valori &v)
    {
        std::array<QByteArray, 3> chiavi;
        const std::array<Riga *, 3> righe = Righe_mezzo(XFATMEZ, XFATTEL, XFATMIV, v, true, &chiavi);
        for (size_t i = 0; i < 3; ++i) {
            Riga &r = *righe[i];
            r.n("QTAFAT") += v.giacenza;
            r.n("IMPFAT") += v.ricavo;
            r.n("TCOS") += v.costo;
            r.n("TLAV") += v.officina;
            r.n("IMPFATCOS") += v.ricavo_costo;
            // The net columns are worked out from the totals after each sale, so a row is right
            // even if no discount line follows.
            Netto_mezzo(r);
            // A later vehicle of the same document replaces the keys, so a discount goes to the
            // vehicle nearest before it.
            m_memoria_mezzi[i] = chiavi[i];
        }
    }

    static void Netto_mezzo(Riga &r)
    {
        // The discount is added because it comes with its own sign: 20000 with a discount of -500
        // gives 19500.
        r.n("TNET") = r2(r.v("IMPFAT") + r.v("SCONTO"));
        // Without revenue that has a cost the value stays 0; otherwise a discount alone would show
        // up as a negative net.
        r.n("TNETCOS") = r.v("IMPFATCOS") == 0 ? 0 : r2(r.v("IMPFATCOS") + r.v("SCONTO"));
    }

    void Sconto_mezzo(double ricavo)
    {
        const Tavola tavole[] = {XFATMEZ, XFATTEL, XFATMIV};
        for (int i = 0; i < 3; ++i) {
            std::optional<QByteArray> &k = m_memoria_mezzi[size_t(i)];
            // Nothing to do when no vehicle came before in this document, or when its discount has
            // already been taken.
            if (!k)
                continue;
            // The row exists already, since Mezzo remembered its key; the empty row is there
            // because Riga requires a way to make one.
            Riga &r = m_righe[tavole[i]].Riga(*k, [] { return Riga{}; });
            r.n("SCONTO") += ricavo;
            Netto_mezzo(r);
            // One discount per vehicle: after the reset, a second discount line counts in the
            // accounts but not in the vehicle tables.
            k.reset();
        }
    }

    // ------------------------------------------------------------ purchases

    bool Acquisti()
    {
        m_op.mostra(QStringLiteral(" Selezione Acquisti in corso ..."));
        Tabella &h = *m_a.movmag;
        Tabella &l = *m_a.movdet;
        // The retail sales have read the same line table before, so it is refreshed and put back
        // in the order that the key below needs.
        l.Refresh();
        l.SetOrder(1);
        return Cammina(h, 3, "DATA_REG", [&](const QDate &d) {
            const int numero = h.GetInteger("N_REGISTRA");
            m_op.mostra(QStringLiteral(" Elaborazione in corso ... Carico N° ") + QString::number(numero) +
                        QStringLiteral(" del ") + d.toString(QStringLiteral("dd.MM.yyyy")));
            if (m_op.abbandonato())
                return false;
            // Takes the loads alone, out of the header table that also holds the retail sales.
            if ((m_o.inizio.isValid() && d < m_o.inizio) || h.GetTrimString("TIPO") != u"C")
                return true;
            const int codice = h.GetInteger("CAUSALE");
            Tabella *c = Causale(codice, " del Carico n° ", numero, d);
            if (!c)
                return true;
            const QString giacenza = c->GetTrimString("GIACENZA"), valore = c->GetTrimString("CAR_VALORE");
            if (giacenza.isEmpty() && valore.isEmpty())
                return true;
            m_trovati = true;
            // 1 for a load that changes both stock and value, 2 for stock alone, 3 for value
            // alone. The number is shown in the causal row and decides which columns the lines may
            // fill.
            const int tipo = !giacenza.isEmpty() && !valore.isEmpty() ? 1 : (!giacenza.isEmpty() ? 2 : 3);
            const bool quantita = tipo != 3, valori = tipo != 2;
            Riga &rc = m_righe[XCAR].Riga(destra(codice, 3), [&] {
                Riga r;
                r.n("CAUSALE") = codice;
                r.t("DESCCAU", c->GetTrimString("DESC"));
                r.t("TIPO", QString::number(tipo));
                return r;
            });
            if (valori && (valore == u"+" || valore == u"-"))
                for (const char *campo : {"TMER", "TSCO", "TSPE", "TNET", "TIMP", "TIVA", "TGEN"})
                    rc.n(campo) += (valore == u"+" ? 1 : -1) * h.GetDouble(campo);
            rc.n("TNUM") += 1;
            const Sconti_documento sconti{h.GetDouble("SCONTO1"), h.GetDouble("SCONTO2"), 0};
            // A value mark other than plus or minus makes the amounts 0, while the load still
            // counts as a document.
            const double sv = valore == u"+" ? 1 : (valore == u"-" ? -1 : 0);
            // Quantities turn negative when one of the two signs is a minus and neither is a plus:
            // stock "-" with an empty value sign does, stock "-" with value "+" does not.
            const bool nega_qta = giacenza != u"+" && valore != u"+" && (giacenza == u"-" || valore == u"-");
            const QByteArray chiave = destra(numero, 6) + d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
            return Righe(l, chiave, "N_REGISTRA", numero, "DATA_REG", d, nullptr, 0, [&] {
                // The source makes no difference to the classification; the load lines come from
                // the same table as the retail lines.
                Valori v = Classi_riga(l, Fonte::Vendite);
                if (v.commento)
                    return;
                v.desc_tipo = kNonSpecificato;
                v.desc_status.fill(kNonSpecificato);
                if (v.ricerca) {
                    if (v.tipo == u"A") {
                        Classi_articolo(m_anag, v);
                    } else if (v.tipo == u"M") {
                        // A frame missing under this model brings no message here, unlike on a
                        // sale; the line just keeps its number without plate or kind of use.
                        Telaio_riga(v, l, false);
                        Classi_modello(m_anag, v);
                        v.iva = l.GetTrimString("IVA").toUpper();
                        if (!v.iva.isEmpty())
                            v.desc_iva = m_anag.iva(v.iva);
                    } else if (v.tipo == u"V") {
                        v.desc_vario = m_anag.vario(v.codice).desc;
                    }
                    m_anag.descrizioni(v);
                }
                double q, a;
                if (v.valore) {
                    a = l.GetDouble("IMPORTO");
                    q = 1;
                } else {
                    q = l.GetDouble("QTA");
                    a = Importo_riga_record(l, 2, v.codice, q, sconti);
                }
                // giac keeps the full quantity whatever happens, while warranty and OM or IM goods
                // are taken out of the quantity and the value that belong together.
                double caricata = 0, gar = 0, om = 0, giac = q, val = 0;
                if (v.garanzia)
                    gar = q;
                else if (unita_omaggio(v.um))
                    om = q;
                else {
                    caricata = q;
                    val = a;
                }
                val *= sv;
                // val is not in the list, as it already has its sign from sv; negating it here
                // would turn it back.
                if (nega_qta)
                    for (double *x : {&caricata, &gar, &om, &giac})
                        *x = -*x;
                Carico(v, quantita, valori, caricata, gar, om, giac, val);
            });
        });
    }

    void Carico(const Valori &v, bool quantita, bool valori, double caricata, double gar, double om, double giac,
                double val)
    {
        const QByteArray um = testo(v.um, 2);
        const auto somma = [&](Riga &r) {
            // QTAFAT takes all goods moved, QTAFATIMP only those with a value. Dividing IMPFAT by
            // the latter thus gives an average that free goods do not lower.
            if (quantita)
                r.n("QTAFAT") += giac;
            if (valori) {
                r.n("IMPFAT") += val;
                r.n("QTAFATIMP") += caricata;
            }
        };
        // The same set as on the sales side: charges and text prefixes stay out of the quantity,
        // product and vehicle tables.
        if (v.dettaglio) {
            Riga &r = Riga_qta(m_righe[XCARQTA], v.tipo, v.um);
            if (quantita) {
                r.n("QTA") += caricata;
                r.n("QTAGAR") += gar;
                r.n("QTAOM") += om;
                r.n("QTATOT") += giac;
            }
            if (valori) {
                r.n("TMER") += val;
                r.n("QTATOTMER") += caricata;
            }
            if (v.tipo == u"A" || v.tipo == u"M") {
                somma(Riga_classe(m_righe[XCARTPR], 0, v.tipo, v.tipo_prod, v.desc_tipo, v.um));
                // The purchase side has its own choice of status groups, independent of that of
                // the sales.
                for (int g = 0; g < 5; ++g)
                    if (m_o.status_acquisti[size_t(g)])
                        somma(Riga_classe(m_righe[XCARSTA], int(g) + 1, v.tipo, v.status[size_t(g)],
                                          v.desc_status[size_t(g)], v.um));
            }
            if (v.tipo == u"M") {
                somma(Riga_codice(m_righe[XCARMEZ], v.modello, v.desc_modello));
                somma(Riga_telaio(m_righe[XCARTEL],
                                  {v.modello, v.desc_modello, v.telaio, v.desc_telaio, v.targa, v.tipouc, v.iva}));
                // The key has the same form as in Righe_mezzo, but the rows belong to the purchase
                // table.
                somma(m_righe[XCARMIV].Riga(testo(v.iva, 4) + testo(v.tipouc, 4), [&] { return Riga_iva(v); }));
            }
        }
        if (v.tipo == u"V")
            somma(Riga_codice(m_righe[XCARVAR], v.codice, v.desc_vario));
    }

    // ------------------------------------------------------------ output

    void Scrivi(const std::vector<std::unique_ptr<Tabella>> &lavoro)
    {
        // Vehicles use the net revenue after discounts and add the workshop total to the cost. The
        // purchase tables have no margin, and the causal rows got theirs during the walk.
        Scrivi_tavole_analisi(m_righe, lavoro, {XFATQTA, XFATTPR, XFATSTA, XFATMC},
                              {{XFATMEZ, "TNETCOS", "TLAV", true},
                               {XFATTEL, "TNETCOS", "TLAV", true},
                               {XFATMIV, "TNETCOS", "TLAV", true}});
    }

    // Archives and options are held by reference; Esegui_analisi keeps both alive for as long as
    // the object works.
    const Archivi_analisi &m_a;
    const Opzioni_analisi &m_o;
    Anagrafiche m_anag;
    Operazione_lunga m_op;
    std::array<Righe_lavoro<Riga>, kTavole> m_righe;
    // Keys of the last vehicle sold in the current document, one for each of the three vehicle
    // tables; empty when there is none or its discount is already booked.
    std::array<std::optional<QByteArray>, 3> m_memoria_mezzi;
    std::vector<int> m_commesse;
    bool m_trovati = false;
    bool m_scorporo = false;
    QString m_sconto_mezzi;
    Conti_speciali m_conti;
};

// The job costs of the accounting movements appended to xfatco, per job of
// the list: per account of the job, the movements of the period on a cost
// account (group kind 2, letter "C"), the side 0 less the other.
void Costi_commesse(const Archivi_analisi &a, Tabella &xfatco, const std::vector<int> &commesse,
                    const Opzioni_analisi &o)
{
    // Works after the analysis and writes straight to the table, so a cost gets a record of its
    // own even if the account already has one for the job.
    Tabella &co = *a.commesse;
    Tabella &pc = *a.piacon;
    co.Refresh();
    co.SetOrder(1);
    pc.SetOrder(1);
    for (const int job : commesse) {
        // The key is just the job number, the first part of the order, so soft seek leads to the
        // first movement of the job or of a later one; the loop's condition sorts that out.
        co.SetSoftSeek(true);
        co.Seek(QString::fromLatin1(destra(job, 7)));
        co.SetSoftSeek(false);
        // Each round handles one account. The inner loop moves past at least the record just read,
        // so the outer loop always gets on.
        while (!co.Eof() && co.GetInteger("CO_COMMESS") == job) {
            const int mmcc = co.GetInteger("CO_MMCC"), ssss = co.GetInteger("CO_SSSS");
            QString desc = kInesistente, lettera;
            if (pc.Seek(QString::fromLatin1(destra(mmcc, 4) + destra(ssss, 4))) && pc.GetInteger("PC_MMCC") == mmcc &&
                pc.GetInteger("PC_SSSS") == ssss) {
                desc = pc.GetTrimString("PC_DESCRIZ");
                lettera = pc.GetTrimString("PC_740E").toUpper();
            }
            int tipo = 0;
            // Account 0 of the group is the group's own record, and its kind decides for the
            // accounts under it. Without that record the kind stays 0 and the movements are passed
            // over.
            if (pc.Seek(QString::fromLatin1(destra(mmcc, 4) + destra(0, 4))) && pc.GetInteger("PC_MMCC") == mmcc &&
                pc.GetInteger("PC_SSSS") == 0)
                tipo = pc.GetInteger("PC_TIPOCON");
            double dare = 0, avere = 0;
            for (; !co.Eof() && co.GetInteger("CO_COMMESS") == job && co.GetInteger("CO_MMCC") == mmcc &&
                   co.GetInteger("CO_SSSS") == ssss;
                 co.Skip()) {
                // An option chooses between accrual date and registration date. A movement without
                // a valid date is left out even when the period has no start.
                const QDate d = co.GetDate(o.data_competenza ? "CO_DATACOM" : "CO_DATAREG");
                const bool dentro = d.isValid() && (!o.inizio.isValid() || d >= o.inizio) && d <= o.fine;
                // Skips with continue and not break, because the loop has to reach the next
                // account anyway.
                if (!dentro || tipo != 2 || lettera != u"C")
                    continue;
                if (co.GetInteger("CO_CODDA") == 0)
                    dare = r2(dare + co.GetDouble("CO_IMPORTO"));
                else
                    avere = r2(avere + co.GetDouble("CO_IMPORTO"));
            }
            // The sums are rounded at each step, so the comparison is exact to the cent. An
            // account that evens out gives no record.
            if (dare != avere) {
                Riga r = Nuova_riga_commessa(job, mmcc, ssss);
                r.t("DESCC", desc);
                r.n("IMPORTOC") = r2(dare - avere);
                r.Scrivi(xfatco);
            }
        }
    }
}

// The job summary laid out for print: per job its revenue accounts, then
// its cost accounts filling those rows from the top.
void Commesse_stampa(const Archivi_analisi &a, Tabella &xfatco, Tabella &xfatco1)
{
    Tabella &dc = *a.desccom;
    dc.SetOrder(1);
    // The order begins with the job, so the records of a job lie together, those appended by
    // Costi_commesse included.
    xfatco.SetOrder(1);
    xfatco.GoTop();
    while (!xfatco.Eof()) {
        const int job = xfatco.GetInteger("COMMESSA");
        // A row of asterisks stands for job 0 and for a job without a record in the descriptions
        // table.
        QString desc(25, u'*');
        if (job != 0 && dc.Seek(QString::fromLatin1(destra(job, 7))) && dc.GetInteger("COMMESSA") == job)
            desc = dc.GetTrimString("DESCRIZION");
        std::vector<Riga> righe, costi;
        for (; !xfatco.Eof() && xfatco.GetInteger("COMMESSA") == job; xfatco.Skip()) {
            // Two separate tests and no else: a record with both revenue and cost gives one entry
            // on each side.
            if (xfatco.GetDouble("IMPORTOR") != 0) {
                Riga n;
                n.n("COMMESSA") = job;
                n.t("DESC", desc);
                n.n("MMCCR") = xfatco.GetInteger("MMCCR");
                n.n("SSSSR") = xfatco.GetInteger("SSSSR");
                n.t("DESCR", xfatco.GetTrimString("DESCR"));
                n.n("IMPORTOR") = xfatco.GetDouble("IMPORTOR");
                righe.push_back(n);
            }
            if (xfatco.GetDouble("IMPORTOC") != 0) {
                Riga n;
                n.n("MMCCC") = xfatco.GetInteger("MMCCC");
                n.n("SSSSC") = xfatco.GetInteger("SSSSC");
                n.t("DESCC", xfatco.GetTrimString("DESCC"));
                n.n("IMPORTOC") = xfatco.GetDouble("IMPORTOC");
                costi.push_back(n);
            }
        }
        // Puts costs beside revenues by position, not by account. Three revenues and five costs
        // give five rows, the last two with just job, description and cost.
        for (size_t i = 0; i < costi.size(); ++i) {
            if (i >= righe.size()) {
                Riga n;
                n.n("COMMESSA") = job;
                n.t("DESC", desc);
                righe.push_back(n);
            }
            for (const char *c : {"MMCCC", "SSSSC", "IMPORTOC"})
                righe[i].n(c) = costi[i].v(c);
            righe[i].t("DESCC", costi[i].s("DESCC"));
        }
        for (const Riga &r : righe)
            r.Scrivi(xfatco1);
    }
}

// ---------------------------------------------------------------- orders

enum Tavola_ordini : size_t {
    // As with the other enumeration, the values index rows and work tables alike and must follow
    // the order of Tabelle_analisi_ordini.
    XORD,
    XORDQTA,
    XORDTPR,
    XORDSTA,
    XORDMC,
    XORDMEZ,
    XORDTEL,
    XORDVAR,
    XAROSCO,
    kTavole_ordini
};

class Analisi_ordini
{
public:
    Analisi_ordini(const Archivi_ordini &a, const Opzioni_ordini &o, Avanzamento *avanzamento)
        : m_a(a), m_o(o), m_anag(a.anagrafiche), m_op(avanzamento, QStringLiteral(" Analisi Ricavi e Costi "))
    {
        m_op.domanda_stop(QStringLiteral("Si vuole abbandonare ?"));
        const Archivi_analisi &x = a.anagrafiche;
        // tab_iva is refreshed here as well, since the VAT rates are read from it when a list
        // price serves as the cost.
        Prepara_tabelle_analisi(x, {x.tab_mag, x.tab_agg, x.tab_iva},
                                {x.articoli, x.artvar, x.mezzi, x.mezzitel, x.tipoprod, x.tipostma, x.piacon, x.tab_cls,
                                 a.clienti, a.ordmovc},
                                m_conti, m_scorporo);
    }

    Esito_analisi Esegui(const std::vector<std::unique_ptr<Tabella>> &lavoro)
    {
        Esito_analisi e;
        m_op.mostra(QStringLiteral(" Selezione Ordini in corso ..."));
        Tabella &h = *m_a.ordcli;
        const bool fatto = Cammina_date(h, 3, "DATA", m_o.inizio, m_o.fine, [&](const QDate &d) {
            const int numero = h.GetInteger("NUMERO");
            m_op.mostra(QStringLiteral(" Elaborazione in corso ... Ordine N° ") + QString::number(numero) +
                        QStringLiteral(" del ") + d.toString(QStringLiteral("dd.MM.yyyy")));
            if (m_op.abbandonato())
                return false;
            if (m_o.inizio.isValid() && d < m_o.inizio)
                return true;
            const int mmcc = h.GetInteger("MMCC"), ssss = h.GetInteger("SSSS");
            // With either number set, both must match, so a selection by group alone finds only
            // headers whose account is 0.
            if ((m_o.mmcc != 0 || m_o.ssss != 0) && (mmcc != m_o.mmcc || ssss != m_o.ssss))
                return true;
            // Set before the lines are read: an order without lines also counts as found.
            m_trovati = true;
            return Ordine(h, numero, d, mmcc, ssss);
        });
        if (!fatto) {
            e.abbandonato = true;
            return e;
        }
        e.trovati = m_trovati;
        e.costi_mancanti = int(m_righe[XAROSCO].Numero());
        Scrivi(lavoro);
        return e;
    }

private:
    struct Valori
    {
        // Smaller than the structure of the same name in Analisi, but the shared fields must keep
        // their names, because Somma_conto, Classi_articolo and the other templates use them in
        // both.
        QString tipo, codice, um, pref;
        double q = 0, ricavo = 0, costo = 0, ricavo_costo = 0, provvigione = 0, qta = 0, sm = 0, om = 0;
        int mmcc = 0, ssss = 0;
        QString desc_conto, tipo_prod, desc_tipo, modello, desc_modello, telaio, desc_telaio, targa, tipouc, iva,
            desc_vario;
        std::array<QString, 5> status, desc_status;
    };

    QString Cliente(int mmcc, int ssss)
    {
        if (mmcc < 1 || ssss < 1)
            return {};
        // The name of the selected customer is already known from the options, so a run for one
        // customer needs no search.
        if (mmcc == m_o.mmcc && ssss == m_o.ssss)
            return m_o.nome_cliente;
        const qint64 k = qint64(mmcc) * 10000 + ssss;
        auto it = m_clienti.find(k);
        if (it != m_clienti.end())
            return *it;
        Conto_cercato c{.clienti = m_a.clienti, .mmcc = mmcc, .ssss = ssss, .tipo = QStringLiteral("C")};
        c.piacon = m_a.anagrafiche.piacon;
        // An unknown account is shown by its numbers, such as "101/7", with the "inesistente"
        // mark, and is remembered like a found one.
        const QString nome = Trova_conto(c) > 0 ? c.nome.trimmed()
                                                : QString::number(mmcc) + u'/' + QString::number(ssss) +
                                                      QStringLiteral(" *** inesistente ***");
        return *m_clienti.insert(k, nome);
    }

    static bool unita_gratuita(const QString &um) { return um == u"SM" || unita_omaggio(um); }

    bool Ordine(Tabella &h, int numero, const QDate &d, int mmcc, int ssss)
    {
        const double tprov = h.GetDouble("TPROV"), tmera = h.GetDouble("TMERA");
        const bool agente = h.GetInteger("CODAGE") > 0 && tprov != 0;
        // The key is a running number, so each order gets a row of its own and nothing is summed
        // across orders. The rows come out in the order of the walk.
        Riga &ro = m_righe[XORD].Riga(destra(int(m_righe[XORD].Numero()) + 1, 8), [&] {
            Riga r;
            r.n("NUMERO") = numero;
            r.date.emplace_back("DATA", d);
            for (const char *c : {"TMER", "TSCO", "TSPE", "TNET", "TIMP", "TIVA", "TGEN"})
                r.n(c) = h.GetDouble(c);
            r.n("TPRO") = tprov;
            r.t("SIGLA", h.GetTrimString("SIGLA_ORD"));
            r.t("CLIENTE", Cliente(mmcc, ssss));
            return r;
        });
        Tabella &l = *m_a.ordmovc;
        const QString chiave = QString::fromLatin1(destra(numero, 6)) + d.toString(QStringLiteral("yyyyMMdd"));
        // True while the line table stands on a line of this order; both passes use it, so they
        // agree on where the order ends.
        const auto della = [&] { return !l.Eof() && l.GetInteger("NUMERO") == numero && l.GetDate("DATA") == d; };
        // Whether the lines carry their own commission percentages.
        bool provv_righe = false;
        // Same idea as for invoices: one article line with its own percentage decides for the
        // whole order. Here the stored net amount is tested, not a calculated one.
        if (agente && l.Seek(chiave))
            for (; della() && !provv_righe; l.Skip()) {
                if (m_op.abbandonato())
                    return false;
                const QString codice = l.GetTrimString("ARTICOLO").toUpper();
                const QString pref = prefisso(codice);
                if (!codice.isEmpty() && !in(pref, "|.1|.3|.4|.5|.6|.7|.9|") &&
                    l.GetTrimString("TIPO").toUpper() == u"A" && l.GetDouble("PROVV") > 0 &&
                    !unita_gratuita(l.GetTrimString("UM").toUpper()) && l.GetDouble("IMPNETTO") != 0)
                    provv_righe = true;
            }
        double costo = 0, ricavo_costo = 0;
        bool senza_costo = false;
        // An order without lines keeps its row with the header totals; cost and margin stay empty.
        if (!l.Seek(chiave))
            return true;
        for (; della(); l.Skip()) {
            if (m_op.abbandonato())
                return false;
            Valori v;
            v.tipo = l.GetTrimString("TIPO").toUpper();
            v.codice = l.GetTrimString("ARTICOLO").toUpper();
            v.um = l.GetTrimString("UM").toUpper();
            v.pref = prefisso(v.codice);
            // Text lines are skipped, but the totals below are set all the same.
            if (!v.codice.isEmpty() && v.pref != u".3") {
                double c = 0;
                if (Valuta(l, v, c))
                    senza_costo = true;
                Importi(l, v, c, agente, provv_righe, tprov, tmera);
                // Charges stay out of the summaries and of the order's cost, yet Conti adds them
                // to the accounts.
                if (!in(v.pref, "|.3|.4|.6|.9|")) {
                    Riepiloghi(v);
                    costo += v.costo;
                    ricavo_costo += v.ricavo_costo;
                }
                Conti(v);
            }
            // Assigned and not added: the local totals already hold the sum so far, so repeating
            // this for each line is correct. The margin uses the commission of the whole order.
            ro.n("TCOS") = costo;
            ro.n("TNETCOS") = ricavo_costo;
            ro.n("TRIC") = Margine_analisi(ricavo_costo, costo, tprov);
            ro.t("NOCOS", senza_costo ? QStringLiteral("*") : QString());
        }
        return true;
    }

    void Conto(Valori &v, std::pair<int, int> c)
    {
        // A complete account replaces what is there, so the last call wins. Unlike Candidato in
        // the other analysis, the line brings no account of its own, and an incomplete one changes
        // nothing.
        if (c.first > 0 && c.second > 0) {
            v.mmcc = c.first;
            v.ssss = c.second;
        }
    }

    void Mancante(const QString &tipo, const QString &codice, const QString &desc, double prezzo, uint32_t record)
    {
        Costo_mancante(m_righe[XAROSCO], tipo, codice, desc, prezzo, record);
    }

    // Account, descriptions and unit cost c of the line; true when the
    // line marks its order as having no cost.
    bool Valuta(Tabella &l, Valori &v, double &c)
    {
        bool senza_costo = false, consegna = false;
        // Runs first, so that an account from the article, frame or misc code would replace it;
        // for these special prefixes no such lookup follows.
        Conto(v, m_conti.Di(v.pref));
        v.desc_tipo = kNonSpecificato;
        v.desc_status.fill(kNonSpecificato);
        if (!in(v.pref, "|.1|.2|.3|.4|.5|.6|.9|")) {
            if (v.tipo == u"A") {
                const Articolo &a = Classi_articolo(m_anag, v);
                if (a.trovato) {
                    double prezzo = 0;
                    // Same rule as for sales, except that the working cost depends on an option.
                    c = Costo_unitario_articolo(m_anag, *m_a.anagrafiche.tab_cls, m_scorporo, m_o.costo,
                                                m_o.costo_lavorazione, a, v.codice, prezzo);
                    Conto(v, {a.mmcc, a.ssss});
                    if (c == 0) {
                        senza_costo = true;
                        Mancante(QStringLiteral("A"), v.codice, a.desc, prezzo, a.record);
                    }
                }
            } else if (v.tipo == u"M") {
                v.modello = v.codice;
                v.telaio = l.GetTrimString("TELAIO").toUpper();
                const Modello &m = Classi_modello(m_anag, v);
                // With a frame number the cost comes from that frame alone; the model's cost
                // serves only for lines that do not name one yet.
                if (!v.telaio.isEmpty()) {
                    const Telaio &t = m_anag.telaio(v.codice, v.telaio, true);
                    if (t.trovato) {
                        Dati_telaio_riga(v, t);
                        if (t.cvend) {
                            // Set without looking at an account of the frame. No cost is taken and
                            // the order is not marked, as such a frame is not expected to have one
                            // here.
                            v.mmcc = v.ssss = 8888;
                            consegna = true;
                        } else {
                            Conto(v, {t.mmcc, t.ssss});
                            // After the frame's own account, so a used vehicle goes to the account
                            // for used ones whenever that is set.
                            if (t.usato)
                                Conto(v, m_conti.usati);
                            c = t.costo;
                            if (c == 0) {
                                senza_costo = true;
                                Mancante(QStringLiteral("M"), v.telaio, t.desc, t.prezzo, t.record);
                            }
                        }
                    }
                } else if (m.trovato) {
                    c = m.costo;
                    // Marks the order, but adds no entry to the list: that list holds articles and
                    // frames, whose records can take a cost.
                    senza_costo = c == 0;
                }
                v.iva = l.GetTrimString("IVA").toUpper();
            } else if (v.tipo == u"V") {
                if (const auto c = m_anag.vario_riga(v))
                    Conto(v, *c);
            }
            // An empty string makes a line without product type or status show a blank. The longer
            // text set above remains for the prefixes that are not looked up.
            m_anag.descrizioni(v, QString());
        }
        // 8888 is treated as a real account here and looked up in the chart, except for a cvend
        // frame, which has its fixed text.
        v.desc_conto = consegna ? QStringLiteral("Ricavi da C/Vendita") : m_anag.conto(v.mmcc, v.ssss, true);
        return senza_costo;
    }

    void Importi(Tabella &l, Valori &v, double c, bool agente, bool provv_righe, double tprov, double tmera)
    {
        bool valore = in(v.pref, "|.1|.3|.4|.5|.6|.7|.9|");
        // The archive is asked only for misc codes not already settled by their prefix.
        if (v.tipo == u"V" && !valore) {
            const Vario &x = m_anag.vario(v.codice);
            valore = x.trovato && x.tipocodice == 1 && x.tipoinp == 1;
        }
        double candidato = 0, ricavo = 0;
        if (valore) {
            v.q = 1;
            ricavo = l.GetDouble("IMPORTO");
        } else {
            // The order lines store their net amount, so discounts are not worked out again.
            v.q = l.GetDouble("QTAORD");
            ricavo = l.GetDouble("IMPNETTO");
            // The revenue that may be set against a cost: articles and vehicles with a quantity,
            // not misc lines or plain amounts.
            if (v.tipo == u"A" || v.tipo == u"M")
                candidato = ricavo;
        }
        const bool gratuita = unita_gratuita(v.um);
        // A line in a free unit keeps its cost without revenue against it, so it lowers the
        // margin. This includes SM, which on invoices has no cost.
        if (v.q != 0 && c != 0) {
            v.costo = v.q * c;
            if (!gratuita)
                v.ricavo_costo = candidato;
        }
        if (v.um == u"SM")
            v.sm = v.q;
        else if (unita_omaggio(v.um))
            v.om = v.q;
        else {
            v.qta = v.q;
            v.ricavo = ricavo;
        }
        if (!gratuita && v.tipo == u"A" && agente) {
            const double pv = l.GetDouble("PROVV");
            // Either the line's percentage or a share of the header's commission: 30 on a
            // commissionable total of 600 gives a line of 200 the amount 10. A total of 0 gives
            // none, which avoids the division.
            if (provv_righe)
                v.provvigione = pv > 0 ? Calcola_percentuale(2, v.ricavo, pv) : 0;
            else
                v.provvigione = tmera != 0 ? Calcola_percentuale(2, tprov, v.ricavo / tmera * 100) : 0;
        }
    }

    void Riepiloghi(const Valori &v)
    {
        const QByteArray um = testo(v.um, 2);
        Riga &r = Riga_qta(m_righe[XORDQTA], v.tipo, v.um);
        r.n("QTA") += v.qta;
        r.n("QTASM") += v.sm;
        r.n("QTAOM") += v.om;
        // The full ordered quantity, that of the free units included, so QTATOT equals QTA, QTASM
        // and QTAOM together.
        r.n("QTATOT") += v.q;
        Somma_importi_qta(r, v);
        const auto somma = [&](Riga &x, bool provvigione) {
            x.n("QTAFAT") += v.q;
            x.n("IMPFAT") += v.ricavo;
            x.n("TCOS") += v.costo;
            // The vehicle tables of the orders have no commission column, so their calls pass
            // false.
            if (provvigione)
                x.n("TPRO") += v.provvigione;
            x.n("IMPFATCOS") += v.ricavo_costo;
        };
        if (v.tipo != u"V") {
            somma(Riga_classe(m_righe[XORDTPR], 0, v.tipo, v.tipo_prod, v.desc_tipo, v.um), true);
            for (size_t g = 0; g < 5; ++g)
                if (m_o.status[g])
                    somma(Riga_classe(m_righe[XORDSTA], int(g) + 1, v.tipo, v.status[g], v.desc_status[g], v.um), true);
        }
        if (v.tipo == u"M") {
            somma(Riga_codice(m_righe[XORDMEZ], v.modello, v.desc_modello), false);
            // A vehicle ordered without a frame counts in the model table and not in the frame
            // table.
            if (!v.telaio.isEmpty())
                somma(Riga_telaio(m_righe[XORDTEL],
                                  {v.modello, v.desc_modello, v.telaio, v.desc_telaio, v.targa, v.tipouc, v.iva}),
                      false);
        }
    }

    void Conti(const Valori &v) { Somma_conto(m_righe[XORDVAR], m_righe[XORDMC], v, v.q); }

    void Scrivi(const std::vector<std::unique_ptr<Tabella>> &lavoro)
    {
        // The vehicle margins of orders have no workshop cost or discount to consider, hence no
        // addition.
        Scrivi_tavole_analisi(m_righe, lavoro, {XORDQTA, XORDTPR, XORDSTA, XORDMC},
                              {{XORDMEZ, "IMPFATCOS", nullptr, false}, {XORDTEL, "IMPFATCOS", nullptr, false}});
    }

    const Archivi_ordini &m_a;
    const Opzioni_ordini &m_o;
    Anagrafiche m_anag;
    Operazione_lunga m_op;
    std::array<Righe_lavoro<Riga>, kTavole_ordini> m_righe;
    QHash<qint64, QString> m_clienti;
    bool m_trovati = false, m_scorporo = false;
    Conti_speciali m_conti;
};

} // namespace

std::vector<Tabella_analisi> Tabelle_analisi_acquisti_vendite()
{
    // A table and its indexes get names with the same ending, "_XFAT" becoming _XFAT_ANA.DBF and
    // _XFAT_ANA.NTX. The position in the index list is the order number that SetOrder takes, as
    // Commesse_stampa does with 1.
    const auto t = [](const char *nome, std::vector<Campo_analisi> campi,
                      std::vector<std::pair<const char *, const char *>> indici) {
        Tabella_analisi x;
        x.nome = QString::fromLatin1(nome);
        x.file = x.nome + QStringLiteral("_ANA.DBF");
        x.campi = std::move(campi);
        for (const auto &[f, k] : indici)
            x.indici.push_back({QString::fromLatin1(f) + QStringLiteral("_ANA.NTX"), QString::fromLatin1(k)});
        return x;
    };
    // The names must match the list that Documento and Acquisti copy from the headers; a name
    // missing here would be dropped by Scrivi without notice.
    const std::vector<Campo_analisi> totali{N2("TMER"), N2("TSCO"), N2("TSPE"), N2("TNET"),
                                            N2("TIMP"), N2("TIVA"), N2("TGEN")};
    std::vector<Campo_analisi> xfat{N("CAUSALE", 3), C("DESCCAU", 30)};
    xfat.insert(xfat.end(), totali.begin(), totali.end());
    xfat.insert(xfat.end(),
                {N2("TPRO"), N("TNUM", 6), N2("TCOS"), N2("TRIC"), C("NOCOS", 1), C("TIPO", 1), N2("TNETCOS")});
    std::vector<Campo_analisi> xcar{N("CAUSALE", 3), C("DESCCAU", 30)};
    xcar.insert(xcar.end(), totali.begin(), totali.end());
    xcar.insert(xcar.end(), {N("TNUM", 6), C("NOCOS", 1), C("TIPO", 1)});
    const std::vector<Campo_analisi> tpr{C("CODICE", 5), C("DESC", 30), N3("QTAFAT"), N2("IMPFAT"), C("UM", 2),
                                         N2("TCOS"),     N2("TRIC"),    N2("TPRO"),   C("TIPO", 1)};
    std::vector<Campo_analisi> xfattpr = tpr, xfatsta = tpr;
    xfattpr.push_back(N2("IMPFATCOS"));
    // The status table has the group in front of its key, so it needs a column that the
    // product-type table does not.
    xfatsta.insert(xfatsta.end(), {N("GRUPPO", 1), N2("IMPFATCOS")});
    const std::vector<Campo_analisi> ctpr{C("CODICE", 5), C("DESC", 30),   N3("QTAFAT"), N2("IMPFAT"),
                                          C("UM", 2),     N3("QTAFATIMP"), C("TIPO", 1)};
    std::vector<Campo_analisi> xcarsta = ctpr;
    xcarsta.push_back(N("GRUPPO", 1));
    const std::vector<Campo_analisi> veicolo{N3("QTAFAT"), N2("IMPFAT"), N2("TCOS"), N2("TRIC"),
                                             C("TIPO", 1), N2("SCONTO"), N2("TNET"), N2("TLAV")};
    std::vector<Campo_analisi> mez{C("CODICE", 20), C("DESC", 90)};
    mez.insert(mez.end(), veicolo.begin(), veicolo.end());
    mez.insert(mez.end(), {N2("IMPFATCOS"), N2("TNETCOS")});
    std::vector<Campo_analisi> tel{C("CODICE", 20), C("DESC", 90), C("TELAIO", 20), C("DESCTEL", 90), C("TARGA", 20)};
    tel.insert(tel.end(), veicolo.begin(), veicolo.end());
    tel.insert(tel.end(), {C("TIPOUC", 4), N2("IMPFATCOS"), N2("TNETCOS"), C("IVA", 4)});
    std::vector<Campo_analisi> miv{C("CODICE", 4), C("DESC", 30), C("TIPOUC", 4), C("DESCUC", 45)};
    miv.insert(miv.end(), veicolo.begin(), veicolo.end());
    miv.insert(miv.end(), {N2("IMPFATCOS"), N2("TNETCOS")});
    // The order of this list is that of the enumeration Tavola, and the first index expression of
    // a summary table describes the key its rows are built with. Both must be changed together
    // with the code that makes the rows.
    return {
        t("_XFAT", xfat, {{"_XFAT", "STR(CAUSALE,3)"}, {"_XFATT", "TIPO+STR(CAUSALE,3)"}}),
        t("_XFATQTA",
          {C("TIPO", 1), C("UM", 2), N3("QTA"), N3("QTASM"), N3("QTAOM"), N3("QTAGAR"), N3("QTATOT"), N2("TMER"),
           N2("TPRO"), N2("TCOS"), N2("TRIC"), N2("TMERCOS")},
          {{"_XFATQTA", "TIPO+UPPER(UM)"}}),
        t("_XFATTPR", xfattpr, {{"_XFATTPR", "TIPO+CODICE+UPPER(UM)"}}),
        t("_XFATSTA", xfatsta, {{"_XFATSTA", "STR(GRUPPO,1)+TIPO+CODICE+UPPER(UM)"}}),
        t("_XFATMC",
          {N("MMCC", 4), N("SSSS", 4), C("DESC", 30), N2("IMPORTO"), C("TIPO", 1), N2("TCOS"), N2("TPRO"),
           N2("IMPORTOCOS"), N2("TRIC")},
          {{"_XFATMC", "TIPO+STR(MMCC,4)+STR(SSSS,4)"}}),
        t("_XFATCO",
          {N("COMMESSA", 7), N("MMCC", 4), N("SSSS", 4), N("MMCCR", 4), N("SSSSR", 4), C("DESCR", 30), N2("IMPORTOR"),
           N("MMCCC", 4), N("SSSSC", 4), C("DESCC", 30), N2("IMPORTOC")},
          {{"_XFATCO", "STR(COMMESSA,7)+STR(MMCCR,4)+STR(SSSSR,4)"}}),
        t("_XFATCO1",
          {N("COMMESSA", 7), C("DESC", 30), N("MMCCR", 4), N("SSSSR", 4), C("DESCR", 30), N2("IMPORTOR"), N("MMCCC", 4),
           N("SSSSC", 4), C("DESCC", 30), N2("IMPORTOC")},
          {{"_XFATCO1", "STR(COMMESSA,7)"}}),
        t("_XFATMEZ", mez, {{"_XFATMEZ", "CODICE"}}),
        t("_XFATTEL", tel, {{"_XFATTEL", "CODICE+TELAIO"}}),
        t("_XFATMIV", miv, {{"_XFATMI1", "CODICE+TIPOUC"}, {"_XFATMIV", "CODICE"}}),
        t("_XFATVAR", {C("CODICE", 20), C("DESC", 90), N3("QTAFAT"), N2("IMPFAT"), C("TIPO", 1)},
          {{"_XFATVAR", "CODICE"}}),
        t("_XARTSCO",
          {C("CODICE", 20), C("DESC", 90), C("TIPO", 1), {"COSTO", 'N', 15, 4}, {"PREZZO", 'N', 15, 4}, N("PUNTA", 6)},
          {{"_XARTSCO", "TIPO+CODICE"}}),
        t("_XCAR", xcar, {{"_XCAR", "STR(CAUSALE,3)"}, {"_XCART", "TIPO+STR(CAUSALE,3)"}}),
        t("_XCARQTA",
          {C("TIPO", 1), C("UM", 2), N3("QTA"), N3("QTASM"), N3("QTAOM"), N3("QTAGAR"), N3("QTATOT"), N2("TMER"),
           N3("QTATOTMER")},
          {{"_XCARQTA", "TIPO+UPPER(UM)"}}),
        t("_XCARTPR", ctpr, {{"_XCARTPR", "TIPO+CODICE+UPPER(UM)"}}),
        t("_XCARSTA", xcarsta, {{"_XCARSTA", "STR(GRUPPO,1)+TIPO+CODICE+UPPER(UM)"}}),
        t("_XCARMEZ", {C("CODICE", 20), C("DESC", 90), N3("QTAFAT"), N2("IMPFAT"), N3("QTAFATIMP"), C("TIPO", 1)},
          {{"_XCARMEZ", "CODICE"}}),
        t("_XCARTEL",
          {C("CODICE", 20), C("DESC", 90), C("TELAIO", 20), C("DESCTEL", 90), C("TARGA", 20), N3("QTAFAT"),
           N2("IMPFAT"), N3("QTAFATIMP"), C("TIPO", 1), C("TIPOUC", 4)},
          {{"_XCARTEL", "CODICE+TELAIO"}}),
        t("_XCARMIV",
          {C("CODICE", 4), C("DESC", 30), C("TIPOUC", 4), C("DESCUC", 45), N3("QTAFAT"), N2("IMPFAT"), N3("QTAFATIMP"),
           C("TIPO", 1)},
          {{"_XCARMI1", "CODICE+TIPOUC"}, {"_XCARMIV", "CODICE"}}),
        t("_XCARVAR", {C("CODICE", 20), C("DESC", 90), N3("QTAFAT"), N2("IMPFAT"), C("TIPO", 1), N3("QTAFATIMP")},
          {{"_XCARVAR", "CODICE"}}),
    };
}

std::vector<Tabella_analisi> Tabelle_analisi_ordini()
{
    // Each order table has at most one index, named after the table. A null key means none: _XORD
    // stays in the order in which its rows were written.
    const auto t = [](const char *nome, std::vector<Campo_analisi> campi, const char *chiave) {
        Tabella_analisi x;
        x.nome = QString::fromLatin1(nome);
        x.file = x.nome + QStringLiteral("_OCA.DBF");
        x.campi = std::move(campi);
        if (chiave)
            x.indici.push_back({x.nome + QStringLiteral("_OCA.NTX"), QString::fromLatin1(chiave)});
        return x;
    };
    const std::vector<Campo_analisi> tpr{C("CODICE", 5), C("DESC", 30), N3("QTAFAT"), N2("IMPFAT"), C("UM", 2),
                                         N2("TCOS"),     N2("TRIC"),    N2("TPRO"),   C("TIPO", 1)};
    std::vector<Campo_analisi> xordtpr = tpr, xordsta = tpr;
    xordtpr.push_back(N2("IMPFATCOS"));
    xordsta.insert(xordsta.end(), {N("GRUPPO", 1), N2("IMPFATCOS")});
    // Keep this in step with Tavola_ordini, whose values pick the table by its position here.
    return {
        t("_XORD",
          {N("NUMERO", 6),
           {"DATA", 'D', 8, 0},
           N2("TMER"),
           N2("TSCO"),
           N2("TSPE"),
           N2("TNET"),
           N2("TIMP"),
           N2("TIVA"),
           N2("TGEN"),
           N2("TPRO"),
           N2("TCOS"),
           N2("TRIC"),
           C("NOCOS", 1),
           C("TIPO", 1),
           N2("TNETCOS"),
           C("SIGLA", 3),
           C("CLIENTE", 30)},
          nullptr),
        t("_XORDQTA",
          {C("TIPO", 1), C("UM", 2), N3("QTA"), N3("QTASM"), N3("QTAOM"), N3("QTATOT"), N2("TMER"), N2("TPRO"),
           N2("TCOS"), N2("TRIC"), N2("TMERCOS")},
          "TIPO+UPPER(UM)"),
        t("_XORDTPR", xordtpr, "TIPO+CODICE+UPPER(UM)"),
        t("_XORDSTA", xordsta, "STR(GRUPPO,1)+TIPO+CODICE+UPPER(UM)"),
        t("_XORDMC",
          {N("MMCC", 4), N("SSSS", 4), C("DESC", 30), N2("IMPORTO"), C("TIPO", 1), N2("TCOS"), N2("TPRO"),
           N2("IMPORTOCOS"), N2("TRIC")},
          "TIPO+STR(MMCC,4)+STR(SSSS,4)"),
        t("_XORDMEZ",
          {C("CODICE", 20), C("DESC", 90), N3("QTAFAT"), N2("IMPFAT"), N2("TCOS"), N2("TRIC"), C("TIPO", 1),
           N2("IMPFATCOS")},
          "CODICE"),
        t("_XORDTEL",
          {C("CODICE", 20), C("DESC", 90), C("TELAIO", 20), C("DESCTEL", 90), C("TARGA", 20), N3("QTAFAT"),
           N2("IMPFAT"), N2("TCOS"), N2("TRIC"), C("TIPO", 1), C("TIPOUC", 4), N2("IMPFATCOS"), C("IVA", 4)},
          "CODICE+TELAIO"),
        t("_XORDVAR", {C("CODICE", 20), C("DESC", 90), N3("QTAFAT"), N2("IMPFAT"), C("TIPO", 1)}, "CODICE"),
        t("_XAROSCO",
          {C("CODICE", 20), C("DESC", 90), C("TIPO", 1), {"COSTO", 'N', 15, 4}, {"PREZZO", 'N', 15, 4}, N("PUNTA", 6)},
          "TIPO+CODICE"),
    };
}

Archivi_ordini Archivi_ordini_per_nome(const std::function<Tabella *(const char *)> &t)
{
    // The braces set the members not filled below to their null values. Sales, purchase and
    // workshop tables are among them, and the order analysis does not touch those.
    Archivi_ordini a{};
    Archivi_analisi &x = a.anagrafiche;
    x.articoli = t("ARTICOLI");
    x.artvar = t("ARTVAR");
    x.mezzi = t("MEZZI");
    x.mezzitel = t("MEZZITEL");
    x.piacon = t("PIACON");
    x.tab_agg = t("TAB_AGG");
    x.tab_cls = t("TAB_CLS");
    x.tab_iva = t("TAB_IVA");
    x.tab_mag = t("TAB_MAG");
    x.tipoprod = t("TIPOPROD");
    x.tipostma = t("TIPOSTMA");
    a.clienti = t("CLIENTI");
    a.ordcli = t("ORDCLI");
    a.ordmovc = t("ORDMOVC");
    return a;
}

Esito_analisi Calcola_analisi_ordini(const Archivi_ordini &archivi, const std::vector<std::unique_ptr<Tabella>> &lavoro,
                                     const Opzioni_ordini &opzioni, Avanzamento *avanzamento)
{
    return Esegui_analisi<Analisi_ordini>(archivi, lavoro, opzioni, avanzamento);
}

double Margine_analisi(double r, double c, double p, bool su_totale)
{
    return Margine_ricarico(r, c, p, su_totale);
}

Esito_analisi Calcola_analisi_acquisti_vendite(const Archivi_analisi &archivi,
                                               const std::vector<std::unique_ptr<Tabella>> &lavoro,
                                               const Opzioni_analisi &opzioni, Avanzamento *avanzamento)
{
    return Esegui_analisi<Analisi>(archivi, lavoro, opzioni, avanzamento);
}

void Riepilogo_commesse(const Archivi_analisi &archivi, Tabella &xfatco, Tabella &xfatco1,
                        const std::vector<int> &commesse, const Opzioni_analisi &opzioni)
{
    // Emptied before the tests, so a run without a job summary leaves no rows of an earlier one in
    // the print table.
    xfatco1.Zap();
    if (!archivi.commesse || !archivi.commesse->IsOpen() || !opzioni.riepilogo_commesse || commesse.empty() ||
        xfatco.RecCount() == 0)
        return;
    // The costs must be in xfatco before it is laid out. They are appended without removing
    // earlier ones, so this should run once for each time the analysis fills the table.
    Costi_commesse(archivi, xfatco, commesse, opzioni);
    Commesse_stampa(archivi, xfatco, xfatco1);
}

bool Scrivi_costo_mancante(Tabella &lista, Tabella &articoli, Tabella &mezzitel, double costo)
{
    // For a vehicle the CODICE of the list holds the frame number, so it is compared with TELAIO
    // in the archive. An entry of another type has no archive, and its cost is kept in the list
    // alone.
    const QString tipo = lista.GetTrimString("TIPO");
    if (tipo == u"A")
        return Scrivi_costo_record(lista, &articoli, "CODICE", "COSTO_ULT", costo);
    if (tipo == u"M")
        return Scrivi_costo_record(lista, &mezzitel, "TELAIO", "COSTO", costo);
    return Scrivi_costo_record(lista, nullptr, "", "", costo);
}

bool Scrivi_costo_record(Tabella &lista, Tabella *archivio, const char *campo_codice, const char *campo_costo,
                         double costo)
{
    if (costo < 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una valore minore di zero"));
        return false;
    }
    // Remembered because the cost is written at the end to the list entry read here, whatever
    // happens to the list's position meanwhile.
    const uint32_t record = lista.RecNo();
    const int punta = lista.GetInteger("PUNTA");
    const QString codice = lista.GetTrimString("CODICE").toUpper();
    // An entry without a record number skips the archive and stores its cost only in the list.
    if (punta >= 1 && archivio) {
        Tabella &t = *archivio;
        // Written only into the record the entry names, re-read under its
        // lock, in a posting bracket: a killed write leaves the old cost or
        // the new one.
        t.Refresh();
        if (uint32_t(punta) > t.RecCount()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice ") + codice +
                             QStringLiteral(" non più presente in archivio. Costo non registrato."));
            return false;
        }
        // Given up on the lock: the entry is refused with a message, so the
        // list never shows a cost the record did not get.
        if (!Blocca_record(t, uint32_t(punta))) {
            // Unlock stands before each message, so no lock is held while the box waits for an
            // answer.
            t.Unlock(0);
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Record bloccato da altro utente. Costo non registrato."));
            return false;
        }
        t.Go(uint32_t(punta));
        // Checked under the lock, since between the analysis and the entry of the cost the record
        // may have been deleted or given to another code.
        const bool stesso = !t.Eof() && !t.IsDeleted() && t.GetTrimString(campo_codice).toUpper() == codice;
        bool scritto = false;
        if (stesso) {
            Registrazione reg;
            // If the bracket cannot be opened, scritto stays false and the function ends without
            // touching archive or list.
            if (reg.Inizia(QStringLiteral("Costo ") + codice, Sessione_corrente().Area_1)) {
                try {
                    // Must come before the field is replaced, because the bracket needs the record
                    // as it was. Only a true from Termina counts as written.
                    reg.Prima_di_modificare(t);
                    t.ReplaceDouble(campo_costo, costo);
                    t.Commit();
                    scritto = reg.Termina();
                } catch (const TableError &e) {
                    // The bracket is closed before the lock is released, so no other user gets the
                    // record while the change is still open.
                    reg.Annulla(false);
                    t.Unlock(0);
                    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Costo non registrato.\n\n") +
                                     QString::fromStdString(e.what()));
                    return false;
                }
            }
        }
        t.Unlock(0);
        if (!stesso) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice ") + codice +
                             QStringLiteral(" non più presente in archivio. Costo non registrato."));
            return false;
        }
        // The list entry below is written only if the archive took the cost, so the two do not
        // differ.
        if (!scritto)
            return false;
    }
    lista.Go(record);
    lista.ReplaceDouble("COSTO", costo);
    lista.Commit();
    return true;
}

} // namespace vorn
