/*
 * Works out which goods stand in deposit at a customer and keeps CLIDEPAR in step. The mode read
 * from TAB_MAG decides how a causal's AGG_PRE3 sign is read, and that one rule turns a line's
 * quantity into a signed load or unload. The walk of a customer's lines applies the rule and hands
 * the result to a callback, on which the list builds its totals per article. The functions move
 * the shared tables and change their orders, so a caller must not count on a table's position
 * afterwards.
 */
#include "lib/documenti/depositi_clienti.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/registrazione.h"
#include "lib/liste/conti.h"
#include "lib/liste/ricerche.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace vorn {

namespace {

QString maiuscolo(const Table &t, const char *campo)
{
    return t.GetTrimString(campo).toUpper();
}

// The causal kinds a table's documents post to the deposits.
struct Sorgente
{
    // A null tabella takes the source out of the walk; tipi holds the TIPO letters accepted from
    // that source.
    Tabella *tabella;
    Fonte_deposito fonte;
    const char *numero, *data, *causale;
    QStringView tipi;
};

} // namespace

// An empty TAB_MAG gives both flags off, so deposits are not managed.
Gestione_depositi Leggi_gestione_depositi(Tabella &tab_mag)
{
    tab_mag.GoTop();
    if (tab_mag.Eof())
        return {};
    return Gestione_depositi_record(tab_mag);
}

Gestione_depositi Gestione_depositi_record(const Table &tab_mag)
{
    Gestione_depositi g;
    const QString c = maiuscolo(tab_mag, "CLIDEP");
    // "S", "T" and "ST" switch the management on. The test for empty comes first because an empty
    // text is contained in any string.
    g.attiva = !c.isEmpty() && QStringLiteral("ST").contains(c);
    g.diretto = c == u"T";
    return g;
}

// The result keeps conta false on each early return, so callers must test it first. In direct mode
// a quantity of 5 gives: "E" load +5, "R" load -5, "U" unload +5, "I" unload -5. In the other mode
// "-" with TIPO "C" gives unload -5, and "+" with another kind gives load +5.
Movimento_deposito Movimento_deposito_causale(const Table &causale, bool diretto, double quantita, bool ogni_tipo)
{
    Movimento_deposito m;
    const QString s = maiuscolo(causale, "AGG_PRE3"), k = maiuscolo(causale, "TIPO");
    // The length test keeps out an empty TIPO or a run of letters such as "FA", which contains
    // alone would accept.
    if (quantita == 0 || (!ogni_tipo && (k.size() != 1 || !QStringLiteral("FARDHKXWNZBYCS").contains(k))))
        return m;
    if (diretto) {
        if (s.size() != 1 || !QStringLiteral("ERUI").contains(s))
            return m;
        m.carico = s == u"E" || s == u"R";
        m.quantita = (s == u"E" || s == u"U") ? quantita : -quantita;
    } else {
        if (s != u"+" && s != u"-")
            return m;
        m.carico = k != u"C";
        m.quantita = s == u"+" ? quantita : -quantita;
    }
    m.conta = true;
    return m;
}

// Finds or appends the row by customer and article, then adds the amounts inside one open and
// close of that row. The article is trimmed and put in upper case first, so differently typed
// codes reach the same row.
bool Somma_deposito_cliente(Tabella &clidepar, int mmcc, int ssss, const QString &articolo, double carico,
                            double scarico, double iniziale)
{
    const QString art = articolo.trimmed().toUpper();
    Riga_progressivi r;
    // The key is the account followed by the article filled with blanks or cut to 20 characters.
    // The first function compares account and article on the row itself; the second fills a new
    // row, with the three quantities at zero so the sums start from a known value.
    const uint32_t rec = Trova_o_accoda_riga(
        clidepar, Chiave_conto(mmcc, ssss) + art.leftJustified(20, QLatin1Char(' '), true),
        [&] {
            return clidepar.GetInteger("MMCC") == mmcc && clidepar.GetInteger("SSSS") == ssss &&
                   clidepar.GetTrimString("ARTICOLO").toUpper() == art;
        },
        [&] {
            clidepar.ReplaceLong("MMCC", mmcc);
            clidepar.ReplaceLong("SSSS", ssss);
            clidepar.ReplaceString("ARTICOLO", art);
            for (const char *f : {"QTAINI", "QTACAR", "QTASCA"})
                clidepar.ReplaceDouble(f, 0);
        },
        &r);
    // Without a record or an opened row nothing has been added, and the caller gets false.
    if (!rec || !r.Apri(clidepar, rec))
        return false;
    if (carico != 0)
        r.Somma("QTACAR", carico, 3);
    if (scarico != 0)
        r.Somma("QTASCA", scarico, 3);
    if (iniziale != 0)
        r.Somma("QTAINI", iniziale, 3);
    r.Chiudi();
    return true;
}

// Each source is read in its order 3 from the customer's first line until the account changes. A
// line goes to f only after the checks on line, causal and article, and false from either callback
// ends the whole walk, not just the current source.
bool Righe_deposito_cliente(Tabelle_depositi &t, bool diretto, int mmcc, int ssss,
                            const std::function<bool(const Riga_deposito &)> &f,
                            const std::function<bool(Fonte_deposito, int, const QDate &)> &prima, bool lista)
{
    const Sorgente sorgenti[] = {
        {t.movdet, Fonte_deposito::Movimento, "N_REGISTRA", "DATA_REG", "CAUSALE", u"CS"},
        {t.fatmov, Fonte_deposito::Fattura, "NUMERO", "DATA", "CODCAUSA", u"FARDHKNL"},
        {t.bolmov, Fonte_deposito::Ddt, "NUMERO", "DATA", "CODCAUSA", u"B"},
    };
    const QString chiave = Chiave_conto(mmcc, ssss);
    Tabella &causali = *t.causamag;
    Tabella &articoli = *t.articoli;
    articoli.SetOrder(1);
    for (const Sorgente &s : sorgenti) {
        if (!s.tabella)
            continue;
        Tabella &righe = *s.tabella;
        righe.SetOrder(3);
        // The soft seek stops on the next key when the customer has no lines, and the loop
        // condition then ends at once. It is switched off again straight away so that later seeks
        // on this table are exact.
        righe.SetSoftSeek(true);
        righe.Seek(chiave);
        righe.SetSoftSeek(false);
        for (; !righe.Eof() && righe.GetInteger("MMCC") == mmcc && righe.GetInteger("SSSS") == ssss; righe.Skip(1)) {
            const int numero = righe.GetInteger(s.numero);
            const QDate data = righe.GetDate(s.data);
            // Called before the filters, so it also sees lines that move no deposit.
            if (prima && !prima(s.fonte, numero, data))
                return false;
            const int causale = righe.GetInteger(s.causale);
            const double qta = righe.GetDouble("QTA");
            if (causale <= 0 || qta == 0 || maiuscolo(righe, "TIPO") != u"A")
                continue;
            const QString art = maiuscolo(righe, "ARTICOLO");
            // A special line (".1"-".9" exactly) is not goods: the list and
            // the rebuild leave it out alike, whatever follows the code.
            if (art.isEmpty() || !Codice_riga_speciale(art).isEmpty())
                continue;
            // The causal number is used as a record number in causamag, so it is checked against
            // the record count before the jump.
            if (uint32_t(causale) > causali.RecCount())
                continue;
            causali.Go(uint32_t(causale));
            if (causali.Eof() || causali.IsDeleted() || maiuscolo(causali, "CLI_FOR") != u"C" ||
                !s.tipi.contains(maiuscolo(causali, "TIPO")))
                continue;
            const Movimento_deposito m = Movimento_deposito_causale(causali, diretto, qta, lista);
            if (!m.conta)
                continue;
            // ATTMAGCLI is read from the row the lookup has just found, so the lookup must come
            // first, and a failed one must not reach that read.
            const int rec = Trova_articolo(art, articoli);
            if (diretto ? (rec <= 0 && !lista) : (rec <= 0 || articoli.GetInteger("ATTMAGCLI") != 1))
                continue;
            // A lookup result below zero becomes record 0 before the unsigned cast.
            const Riga_deposito r{.fonte = s.fonte,
                                  .numero = numero,
                                  .data = data,
                                  .articolo = art,
                                  .record_articolo = uint32_t(std::max(rec, 0)),
                                  .carico = m.carico,
                                  .quantita = m.quantita};
            if (!f(r))
                return false;
        }
    }
    return true;
}

// Totals are gathered in a local map and appended to righe at the end, so a stopped walk leaves
// righe untouched. Rows already in righe are kept.
bool Lista_deposito_cliente(Tabelle_depositi &t, Tabella &clidepar, bool diretto, int mmcc, int ssss, const QDate &dal,
                            const QDate &al, std::vector<Riga_lista_deposito> &righe,
                            const std::function<bool(Fonte_deposito, int, const QDate &)> &prima)
{
    // The map merges the lines of an article and yields them in code order.
    std::map<QString, Riga_lista_deposito> per_articolo;
    Tabella &articoli = *t.articoli;
    const auto riga = [&](const QString &art) -> Riga_lista_deposito & {
        // The description is looked up only when the article first appears. References to map
        // entries stay valid as others are added.
        auto [it, nuova] = per_articolo.try_emplace(art);
        if (nuova) {
            it->second.articolo = art;
            if (Trova_articolo(art, articoli) > 0)
                it->second.descrizione = articoli.GetTrimString("DESC");
        }
        return it->second;
    };
    const bool completo = Righe_deposito_cliente(
        t, diretto, mmcc, ssss,
        [&](const Riga_deposito &r) {
            // Returning true skips the line but keeps the walk going. An invalid dal or al leaves
            // that end of the period open.
            if (al.isValid() && r.data > al)
                return true;
            Riga_lista_deposito &v = riga(r.articolo);
            // Before the period, loads and unloads are netted: a load of 10 and an unload of 4
            // open the period with 6.
            if (dal.isValid() && r.data < dal)
                v.iniziale += r.carico ? r.quantita : -r.quantita;
            else
                (r.carico ? v.carico : v.scarico) += r.quantita;
            // The last dates also take lines before dal, so they can lie outside the period.
            QDate &ultima = r.carico ? v.ultimo_carico : v.ultimo_scarico;
            if (!ultima.isValid() || r.data > ultima)
                ultima = r.data;
            return true;
        },
        prima, true);
    if (!completo)
        return false;
    clidepar.SetOrder(1);
    clidepar.SetSoftSeek(true);
    clidepar.Seek(Chiave_conto(mmcc, ssss));
    clidepar.SetSoftSeek(false);
    for (; !clidepar.Eof() && clidepar.GetInteger("MMCC") == mmcc && clidepar.GetInteger("SSSS") == ssss;
         clidepar.Skip(1)) {
        const QString art = clidepar.GetTrimString("ARTICOLO").toUpper();
        const double q = clidepar.GetDouble("QTAINI");
        if (q == 0 || art.isEmpty())
            continue;
        // Applies the article test of the walk, so an opening quantity cannot bring in an article
        // whose lines are left out.
        if (!diretto && (Trova_articolo(art, articoli) <= 0 || articoli.GetInteger("ATTMAGCLI") != 1))
            continue;
        riga(art).iniziale += q;
    }
    for (auto &[k, v] : per_articolo) {
        // Rounds to three decimals, which removes the drift of summed doubles: 0.1 + 0.2 becomes
        // 0.3 again.
        for (double *x : {&v.iniziale, &v.carico, &v.scarico})
            *x = std::round(*x * 1000) / 1000;
        righe.push_back(std::move(v));
    }
    return true;
}

bool Per_ogni_cliente_deposito(Tabella &clienti, const Selezione_clienti_deposito &s, const std::function<bool()> &f)
{
    // Range ends and customer names take the same 30-character form before they are compared. With
    // "Rossi" as upper end, "ROSSI SRL" is already beyond it.
    const auto nome = [](const QString &n) { return n.trimmed().toUpper().leftJustified(30, QLatin1Char(' '), true); };
    const QString da_nome = nome(s.da_nome), a_nome = nome(s.a_nome);
    // Joins both parts into one number that sorts like the pair: 12 and 34 give 120034.
    const int64_t da = int64_t(s.da_mmcc) * 10000 + s.da_ssss, a = int64_t(s.a_mmcc) * 10000 + s.a_ssss;
    const QString status = s.status.trimmed().toUpper(), gruppo = s.gruppo.trimmed().toUpper(),
                  codiso = s.codiso.trimmed().toUpper(), categoria = s.categoria.trimmed().toUpper();
    clienti.SetOrder(s.per_nome ? 2 : 1);
    clienti.SetSoftSeek(true);
    clienti.Seek(s.per_nome ? da_nome : Chiave_conto(s.da_mmcc, s.da_ssss));
    clienti.SetSoftSeek(false);
    for (; !clienti.Eof(); clienti.Skip(1)) {
        const int mmcc = clienti.GetInteger("MMCC"), ssss = clienti.GetInteger("SSSS");
        if (s.per_nome) {
            const QString n = nome(clienti.GetTrimString("RAG_SOC"));
            // Rows come in ascending order, so the first one past the end closes the walk, while
            // one before the start is only skipped.
            if (n > a_nome)
                break;
            if (n < da_nome)
                continue;
        } else {
            const int64_t c = int64_t(mmcc) * 10000 + ssss;
            if (c > a)
                break;
            if (c < da)
                continue;
        }
        const auto uguale = [&](const QString &filtro, const char *campo) {
            return filtro.isEmpty() || maiuscolo(clienti, campo) == filtro;
        };
        const auto numero = [&](int filtro, const char *campo) {
            return filtro == 0 || clienti.GetInteger(campo) == filtro;
        };
        if (!uguale(status, "STATUS") || !uguale(codiso, "CODISO") || !uguale(categoria, "CATEGORIA") ||
            !uguale(gruppo, "GRUPPO") || !numero(s.agente, "COD_AGE") || !numero(s.zona, "COD_ZON") ||
            !numero(s.regione, "COD_REG") || (s.conto_positivo && (mmcc <= 0 || ssss <= 0)))
            continue;
        const uint32_t rec = clienti.RecNo();
        if (!f())
            return false;
        // f may move CLIENTI; without the return to this record the next Skip would go on from
        // wherever f left it.
        if (clienti.RecNo() != rec)
            clienti.Go(rec);
    }
    return true;
}

} // namespace vorn
