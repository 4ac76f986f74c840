/*
 * Replaces one article code with another over a list of table and field pairs, in two passes. The
 * first walks the mode's tables record by record and only collects the fields holding the old
 * code; in Variazione it also looks for rows already using the new one, and finding any ends the
 * job with nothing written. The second goes through the collected changes inside
 * Scrivi_registrato, one record per callback. Record numbers from the first pass are reused in the
 * second, so the caller's locks must last for the whole call.
 */
#include "lib/ripristini/ricodifica_articolo.h"

#include "lib/archivi/archivi.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/ripristini/scrittura_registrata.h"

#include <algorithm>
#include <utility>

namespace vorn {

const std::vector<Posto_codice> &Posti_codice_articolo()
{
    // Built once, on the first call, and never changed after: Ricodifica_articolo keeps pointers
    // to these elements.
    static const std::vector<Posto_codice> posti = [] {
        // A table may appear more than once with different flags. ARTALT is one: Sostituzione
        // rewrites its CODICEALT but leaves its ARTICOLO alone, while Variazione rewrites both.
        std::vector<Posto_codice> p = {
            {"ARTICOLI", "CODICE", false, false, false},   {"ARTALT", "ARTICOLO", false, false, false},
            {"ARTARRIV", "ARTICOLO", false, false, false}, {"ARTAGG", "CODICE", false, false, false},
            {"ARTCOM", "CODICEPRO", false, false, false},  {"CONDVEND", "ARTICOLO", false, false, false},
            {"ARTCON", "ARTICOLO", false, false, false},   {"ARTDBASE", "CODICE", false, false, false},
            {"ARTFIL", "CODICE", false, false, false},     {"LISTINI", "CODICE", false, false, false},
            {"ARTLOT", "CODICE", false, false, false},     {"ARTTRA", "ARTICOLO", false, false, false},
            {"BANCOART", "ARTICOLO", true, false, false},  {"CAMPADET", "ARTICOLO", false, true, false},
            {"CLIDEPAR", "ARTICOLO", false, false, false}, {"CONTRAAC", "ARTICOLO", true, true, false},
            {"DEPOSITI", "CODICE", true, false, false},    {"BOLMOV", "ARTICOLO", true, true, false},
            {"FATMOV", "ARTICOLO", true, true, false},     {"LAVADET", "ARTICOLO", true, true, false},
            {"MOVDET", "ARTICOLO", true, true, false},     {"PREVEMOV", "ARTICOLO", true, true, false},
            {"OFFFMOV", "ARTICOLO", true, true, false},    {"OFFMOV", "ARTICOLO", true, true, false},
            {"ORDMOVC", "ARTICOLO", true, true, false},    {"ORDMOVF", "ARTICOLO", true, true, false},
            {"RESIMOV", "ARTICOLO", false, true, false},   {"RICMOV", "ARTICOLO", true, true, false},
            {"PRODUZIO", "PRODOTTO", false, true, false},  {"PRODUMOV", "PRODOTTO", false, true, false},
            {"ARTALT", "CODICEALT", false, true, false},   {"ARTCOM", "CODICECOM", false, true, false},
            {"PROMOACC", "CODART", false, true, false},    {"ARTNOTE", "CODICE", false, false, true},
            {"RIEMPIME", "PRODOTTO", false, true, true},
        };
        static const char *const riempime[] = {"CODICE1",  "CODICE2",  "CODICE3",  "CODICE4",  "CODICE5",
                                               "IMBALLO1", "IMBALLO2", "IMBALLO3", "IMBALLO4", "IMBALLO5"};
        for (const char *c : riempime)
            p.push_back({"RIEMPIME", c, false, true, true});
        return p;
    }();
    return posti;
}

QStringList Tabelle_ricodifica(Modo_ricodifica modo)
{
    QStringList t;
    // The filter on mode and entrambi must stay the same as in Ricodifica_articolo, or that would
    // ask for a table the caller has not locked.
    for (const Posto_codice &p : Posti_codice_articolo()) {
        const QString n = QString::fromLatin1(p.tabella);
        if ((modo == Modo_ricodifica::Variazione || p.entrambi) && !t.contains(n))
            t << n;
    }
    return t;
}

namespace {

// The places of one table walked together.
struct Tabella_posti
{
    Tabella *tabella = nullptr;
    QString nome;
    std::vector<const Posto_codice *> posti;
};

// A stored code matches with its padding blanks ignored, the way a query
// on the field would compare it.
bool Uguale(const Tabella &t, const Posto_codice &p, const QString &codice)
{
    const QString v = t.GetString(p.campo);
    // Only the stored value is put in upper case, so codice must arrive trimmed and in upper case.
    // Without maiuscolo the case counts: a stored "ab1" does not match "AB1".
    return p.maiuscolo ? v.trimmed().toUpper() == codice : v.trimmed() == codice;
}

} // namespace

Esito_ricodifica Ricodifica_articolo(const Richiesta_ricodifica &r, Avanzamento *avanzamento)
{
    Esito_ricodifica esito;
    const bool variazione = r.modo == Modo_ricodifica::Variazione;
    std::vector<Tabella_posti> tabelle;
    for (const Posto_codice &p : Posti_codice_articolo()) {
        if (!variazione && !p.entrambi)
            continue;
        const QString nome = QString::fromLatin1(p.tabella);
        // Places are grouped by table so that each table is walked once and a record matching in
        // several fields gives a single change.
        auto it =
            std::find_if(tabelle.begin(), tabelle.end(), [&nome](const Tabella_posti &t) { return t.nome == nome; });
        if (it == tabelle.end()) {
            // r.tabella is called once per name and must not return null, since the walk
            // dereferences it. The push may move the vector's storage, so the iterator is taken
            // again.
            tabelle.push_back({r.tabella(nome), nome, {}});
            it = tabelle.end() - 1;
        }
        it->posti.push_back(&p);
    }

    // Once confirmed the recoding runs to its end: Esc asks nothing.
    Operazione_lunga op(avanzamento, r.titolo, false);
    op.senza_abbandono();
    op.mostra(r.stato_calcolo);
    // A fresh result drops whatever was gathered so far, occupied tables and counts included.
    auto abbandona = [] {
        Esito_ricodifica e;
        e.abbandonato = true;
        return e;
    };

    // Every field to rewrite, by table and record, from the records as they
    // are under the locks.
    struct Cambio
    {
        Tabella *tabella;
        uint32_t record;
        std::vector<const char *> campi;
    };
    std::vector<Cambio> cambi;
    Passo_operazione passo;
    int n = 0;
    for (Tabella_posti &tp : tabelle) {
        op.progresso(++n, int(tabelle.size()));
        if (op.abbandonato())
            return abbandona();
        // Each table walked in record order under its lock, deleted records
        // left out as a query leaves them: the rows a query would give,
        // with no query text that could fail.
        Tabella &t = *tp.tabella;
        t.Refresh();
        // Rows of the new code in a table of the article: in Variazione the
        // rows of the old code would join them (and an article with the new
        // code means the code is taken).
        bool occupata = false;
        for (uint32_t rec = 1; rec <= t.RecCount(); ++rec) {
            if (passo.abbandonato(
                    op, [&r] { return r.stato_calcolo; }, -1))
                return abbandona();
            t.Go(rec);
            if (t.IsDeleted())
                continue;
            Cambio c{&t, rec, {}};
            for (const Posto_codice *p : tp.posti) {
                // TIPO is read only for places with solo_articoli, so the other tables need no
                // such field.
                if (p->solo_articoli && t.GetTrimString("TIPO") != QLatin1String("A"))
                    continue;
                // The new code is a clash only where entrambi is false: a LISTINI row with it
                // stops the job, a FATMOV line with it does not.
                if (Uguale(t, *p, r.vecchio))
                    c.campi.push_back(p->campo);
                else if (variazione && !p->entrambi && Uguale(t, *p, r.nuovo))
                    occupata = true;
            }
            if (!c.campi.empty())
                cambi.push_back(std::move(c));
        }
        // The walk goes on after a clash, so the result names every occupied table and not just
        // the first.
        if (occupata) {
            if (tp.nome == QLatin1String("ARTICOLI"))
                esito.articolo_presente = true;
            else
                esito.occupate << tp.nome;
        }
    }
    if (esito.articolo_presente || !esito.occupate.isEmpty())
        return esito;
    // Old code found nowhere: the result has zero counts and no flag set, and no posting bracket
    // is opened.
    if (cambi.empty())
        return esito;

    const int totale = int(cambi.size());
    op.mostra(r.stato_scrittura);
    const Esito_scrittura w = Scrivi_registrato(r.titolo, totale, op, [&](Registrazione &reg, int i) {
        op.progresso(i + 1, totale);
        const Cambio &c = cambi[size_t(i)];
        // The first pass left the table on another record, so it is repositioned before the
        // journal call, which must come ahead of the first replacement.
        c.tabella->Go(c.record);
        reg.Prima_di_modificare(*c.tabella);
        for (const char *campo : c.campi)
            c.tabella->ReplaceString(campo, r.nuovo);
        c.tabella->Commit();
        ++esito.righe;
        // A RIEMPIME record matching in CODICE1 and CODICE4 adds one to righe and two to campi.
        esito.campi += int(c.campi.size());
    });
    if (w.abbandonato)
        return abbandona();
    return Esito_dopo_scrittura(w, esito);
}

} // namespace vorn
