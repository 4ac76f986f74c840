/*
 * Changes article price lists and costs in two stages with a work table in between.
 * Calcola_variazione_listini fills it with old, source and new values and leaves the masters
 * untouched; Conferma_variazione_listini rechecks the lines selected there against the live
 * tables, writes them in one journal bracket and deletes the finished ones. The confirmation
 * relies on the field names and record numbers stored by the calculation. Confronta_listini fills
 * the same layout to compare two prices per article. Prices are spread over the article record and
 * a separate price-list table, and the helpers choose between them by list number.
 */
#include "lib/ripristini/variazione_listini.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/ripristini/scrittura_registrata.h"
#include "platform/table/table_error.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace vorn {

// Numbers 1 to 30 are price lists, 31 to 34 costs: 12 gives PREZZO_12 and 33 gives costi[2],
// COSTO_OLD. Other numbers give a null string.
QString Campo_listino(int n)
{
    static const char *const costi[] = {"COSTO_ULT", "COS_MED_PO", "COSTO_OLD", "COSTO_ORD"};
    if (n >= 1 && n <= 30)
        return QStringLiteral("PREZZO_") + QString::number(n);
    if (n >= 31 && n <= 34)
        return QString::fromLatin1(costi[n - 31]);
    return {};
}

namespace {

std::string campo(const QString &nome)
{
    return nome.toStdString();
}
// The field of list or cost n, one string each for the whole run (the
// engine finds a name it has seen at the same place at once).
const std::string &campoListino(int n)
{
    static const std::vector<std::string> nomi = [] {
        std::vector<std::string> v;
        for (int k = 0; k <= 34; ++k)
            v.push_back(campo(Campo_listino(k)));
        return v;
    }();
    static const std::string nessuno;
    return n >= 0 && n <= 34 ? nomi[size_t(n)] : nessuno;
}
std::string campo_riga(const char *prefisso, int k)
{
    return prefisso + std::to_string(k);
}

// The numbered fields of the work table, eight of each.
struct Campi_riga
{
    // preold holds the target's value at calculation time, prezzo the source's value, prezzo_v the
    // new one and pervar its percentage; lis and lis_l are the numbers of the target and the
    // source list.
    std::string preold, prezzo, prezzo_v, pervar, lis, lis_l;
};
// k counts from 0 while the field names count from 1: Campi(0) gives PREOLD_1, PREZZO_V1 and
// LIS_L1. k must stay below kRighe_variazione.
const Campi_riga &Campi(int k)
{
    static const std::vector<Campi_riga> campi = [] {
        std::vector<Campi_riga> c;
        for (int i = 1; i <= kRighe_variazione; ++i)
            c.push_back({campo_riga("PREOLD_", i), campo_riga("PREZZO_", i), campo_riga("PREZZO_V", i),
                         campo_riga("PERVAR_", i), campo_riga("LIS_", i), campo_riga("LIS_L", i)});
        return c;
    }();
    return campi[size_t(k)];
}

// The value of a list or cost of the current article; a list from 8 to 30
// of an article without a LISTINI row reads 0.
double Valore(Tabella &articoli, Tabella *listini, int n)
{
    if (Listino_esterno(n))
        return listini ? listini->GetDouble(campoListino(n)) : 0;
    return articoli.GetDouble(campoListino(n));
}

// The current value of a target: an article without a LISTINI row shows
// its last cost for a list from 8 to 30.
double Valore_attuale(Tabella &articoli, Tabella *listini, int t)
{
    // For list 12, a COSTO_ULT of 5.00 and no LISTINI row, this gives 5.00 where Valore gives 0.
    // The calculation and the confirmation both read targets through here; with different rules,
    // unchanged articles would look changed.
    if (Listino_esterno(t) && !listini)
        return articoli.GetDouble("COSTO_ULT");
    return Valore(articoli, listini, t);
}

// Lists 1 to 7 keep their markup in the article, the external ones in LISTINI; costs, and external
// lists without a row, give 0.
double Ricarico(Tabella &articoli, Tabella *listini, int t)
{
    const std::string f = "RICARICO" + std::to_string(t);
    if (t >= 1 && t <= 7)
        return articoli.GetDouble(f);
    if (Listino_esterno(t) && listini)
        return listini->GetDouble(f);
    return 0;
}

} // namespace

bool Trova_listino_articolo(Tabella &listini, const QString &codice)
{
    // The key is padded or cut to 20 characters, and the comparison rejects a hit on another code.
    // On success the table stays on the row, in order 1, and callers read their values from that
    // position.
    listini.SetOrder(1);
    return listini.Seek(codice.leftJustified(20, QLatin1Char(' '), true)) && listini.GetTrimString("CODICE") == codice;
}

namespace {

// A run left: the work table emptied, the result only marked so.
template <class E> E abbandonoListini(Tabella &lavoro)
{
    lavoro.Zap();
    E e{};
    e.abbandonato = true;
    return e;
}

// To record n of t, by a skip when it is the next one (served from the
// read-ahead of a table held whole).
void vaiA(Tabella &t, uint32_t n)
{
    // From record 41 in natural order, 42 is reached by a skip and 50 by Go. Under an index the
    // next row need not be the next record number.
    if (t.IndexOrd() == 0 && t.State() == TableState::AtRecord && t.RecNo() + 1 == n)
        t.Skip(1);
    // The skip may have passed over record n, for instance where deleted rows are hidden, so the
    // position is checked afterwards. A table already on n is not read again.
    if (t.RecNo() != n || t.State() != TableState::AtRecord)
        t.Go(n);
}

} // namespace

void Scrivi_listini_articolo(Registrazione &reg, Tabella &articoli, Tabella &listini, const Scrittura_listini &s,
                             const std::function<void(Tabella &)> &altri)
{
    // Both records set first, then written once their before-images are
    // journalled (in one line when the bracket holds its lines back).
    const bool in_articoli = !s.in_articoli.empty() || altri;
    if (in_articoli) {
        vaiA(articoli, s.articolo);
        reg.Prima_di_modificare(articoli);
        for (const auto &[f, v] : s.in_articoli)
            articoli.ReplaceDouble(f, v);
        if (altri)
            altri(articoli);
    }
    if (!s.in_listini.empty()) {
        if (s.listino > 0) {
            vaiA(listini, s.listino);
            reg.Prima_di_modificare(listini);
        } else {
            reg.Accoda(listini);
            listini.ReplaceString("CODICE", s.codice);
        }
        for (const auto &[f, v] : s.in_listini)
            listini.ReplaceDouble(f, v);
    }
    // This must come before the Commits: a run cut off between a Commit and a later journal write
    // would leave a changed record with no before-image to restore.
    reg.Scrivi_giornale();
    if (in_articoli)
        articoli.Commit();
    if (!s.in_listini.empty())
        listini.Commit();
}

QString Nome_lavoro_variazione_listini()
{
    return QStringLiteral("_ARTXVLI");
}

Nuova_tabella_lavoro Tracciato_variazione_listini(const QString &cartella)
{
    std::vector<Campo_tracciato> c{{"CODICE", 'C', 20, 0},   {"DESCART", 'C', 92, 0}, {"COD_ART_FO", 'C', 20, 0},
                                   {"PUNTAART", 'N', 6, 0},  {"PUNTALIS", 'N', 6, 0}, {"ERRORE", 'N', 1, 0},
                                   {"SELEZIONA", 'L', 1, 0}, {"DATAAGG", 'D', 8, 0}};
    // The names live as long as the table below: static strings.
    static const std::vector<std::string> nomi = [] {
        std::vector<std::string> n;
        for (const char *p : {"PREOLD_", "PREZZO_", "PREZZO_V", "PERVAR_", "LIS_", "LIS_L"})
            for (int k = 1; k <= kRighe_variazione; ++k)
                n.push_back(campo_riga(p, k));
        return n;
    }();
    for (size_t i = 0; i < nomi.size(); ++i) {
        // The names come in blocks of kRighe_variazione, so the division gives the block: with
        // eight of each, index 25 falls in block 3, PERVAR_. Reordering the prefixes above would
        // give fields the wrong width.
        const size_t gruppo = i / kRighe_variazione;
        if (gruppo < 3)
            c.push_back({nomi[i].c_str(), 'N', 15, 4});
        else if (gruppo == 3)
            c.push_back({nomi[i].c_str(), 'N', 8, 2});
        else
            c.push_back({nomi[i].c_str(), 'N', 2, 0});
    }
    for (const Campo_tracciato &x : {Campo_tracciato{"PREZZO_N", 'N', 15, 4}, Campo_tracciato{"PREZZO_P", 'N', 15, 4},
                                     Campo_tracciato{"PREZZO_NI", 'N', 15, 2}, Campo_tracciato{"PREZZO_PI", 'N', 15, 2},
                                     Campo_tracciato{"PREZZO_DI", 'N', 15, 2}, Campo_tracciato{"CODIVA", 'C', 4, 0}})
        c.push_back(x);
    return Tracciato_lavoro(cartella, Nome_lavoro_variazione_listini() + QStringLiteral(".DBF"), c.data(), c.size());
}

// Checks stop at the first problem. The number returned with the message is the line's index, -2
// for a repeated target or -1 when no line has one; an empty result means the lines are accepted.
Controllo_righe Controlla_righe_variazione(const std::vector<Riga_variazione_listino> &righe, const QStringList &testi)
{
    bool una = false;
    for (size_t i = 0; i < righe.size(); ++i) {
        const Riga_variazione_listino &r = righe[i];
        if (r.bersaglio <= 0)
            continue;
        una = true;
        const Variazione_prezzo &v = r.variazione;
        // Amount, percentage and automatic markup exclude each other: an amount of 5 with a
        // percentage of 10 sums to 2 and is refused, while none at all passes.
        if (int(v.importo != 0) + int(v.percentuale != 0) + int(v.ricarico_automatico) > 1) {
            const QString testa = r.bersaglio == 31 ? QStringLiteral("ATTENZIONE ! Per il Costo Ultimo\n\n")
                                                    : QStringLiteral("ATTENZIONE ! Per il Listino N° ") +
                                                          testi.value(int(i)) + QStringLiteral("\n\n");
            return {testa + QStringLiteral("Impossibile selezionare l'importo e/o la percentuale di variazione, \no "
                                           "il ricarico automatico da listino, contemporaneamente."),
                    int(i)};
        }
        // A margin of 100 % or more has no selling price.
        if (v.tipo == Tipo_variazione::Ricarico && v.importo == 0 && v.percentuale > 99)
            return {QStringLiteral("ATTENZIONE ! Non è possibile inserire una % di ricarico maggiore di 99"), int(i),
                    true};
    }
    for (size_t i = 0; i < righe.size(); ++i)
        for (size_t j = i + 1; j < righe.size(); ++j)
            if (righe[i].bersaglio > 0 && righe[i].bersaglio == righe[j].bersaglio)
                return {QStringLiteral("ATTENZIONE !\n\nImpossibile aggiornare stessi listini."), -2};
    if (!una)
        return {QStringLiteral("ATTENZIONE ! Selezionare almeno un Listino da variare"), -1};
    return {};
}

// The rows built here are a proposal: SELEZIONA starts false and the masters are only read. Record
// numbers and current values go along, for Conferma_variazione_listini to find the article again
// and tell whether it has changed.
Esito_calcolo_listini Calcola_variazione_listini(Tabella &articoli, Tabella &listini, Tabella &lavoro,
                                                 const std::vector<uint32_t> &record,
                                                 const std::vector<Riga_variazione_listino> &righe, bool esclisric,
                                                 Operazione_lunga &op)
{
    Esito_calcolo_listini esito;
    const bool esterni = std::any_of(righe.begin(), righe.end(), [](const Riga_variazione_listino &r) {
        return r.bersaglio > 0 && (Listino_esterno(r.bersaglio) || Listino_esterno(r.origine));
    });
    lavoro.Zap();
    const int totale = int(record.size());
    int n = 0;
    for (uint32_t rec : record) {
        op.progresso(++n, totale);
        if (op.abbandonato())
            return abbandonoListini<decltype(esito)>(lavoro);
        if (rec == 0 || rec > articoli.RecCount())
            continue;
        articoli.Go(rec);
        if (articoli.Eof() || articoli.IsDeleted())
            continue;
        const QString codice = articoli.GetTrimString("CODICE");
        // lis is the shared listini table positioned on this article's row, not a copy, so listini
        // must not move until the row is finished.
        Tabella *lis = esterni && Trova_listino_articolo(listini, codice) ? &listini : nullptr;
        lavoro.AppendBlank();
        lavoro.ReplaceString("CODICE", codice);
        lavoro.ReplaceString("DESCART", articoli.GetTrimString("DESC").toLower());
        lavoro.ReplaceString("COD_ART_FO", articoli.GetTrimString("COD_ART_FO"));
        lavoro.ReplaceLong("PUNTAART", rec);
        lavoro.ReplaceLong("PUNTALIS", lis ? lis->RecNo() : 0);
        lavoro.ReplaceDate("DATAAGG", articoli.GetDate("DATAAGG"));
        lavoro.ReplaceLogical("SELEZIONA", false);
        for (size_t k = 0; k < righe.size() && k < size_t(kRighe_variazione); ++k) {
            const Riga_variazione_listino &r = righe[k];
            // A line left out keeps its LIS_ field blank, and the confirmation passes over it.
            if (r.bersaglio <= 0 || r.origine <= 0)
                continue;
            const double c = Valore_attuale(articoli, lis, r.bersaglio);
            const double s = Valore(articoli, lis, r.origine);
            // The list's markup field reads 0,01: the list stays as it is.
            const bool fermo =
                esclisric && r.bersaglio <= 30 &&
                ((r.bersaglio <= 7 && Arrotonda(2, articoli.GetDouble(campo_riga("RICARICO", r.bersaglio))) == 0.01) ||
                 (lis && Listino_esterno(r.bersaglio) &&
                  Arrotonda(2, lis->GetDouble(campo_riga("RICARICO", r.bersaglio))) == 0.01));
            // A list held back takes its own current value c with 0 %; otherwise the new price
            // starts from the source value s, not from c. Costs, from 31 up, are not held back,
            // nor are external lists without a row.
            const Prezzo_variato p =
                fermo ? Prezzo_variato{c, 0} : Varia_prezzo(r.variazione, s, Ricarico(articoli, lis, r.bersaglio));
            const Campi_riga &f = Campi(int(k));
            lavoro.ReplaceDouble(f.preold, c);
            lavoro.ReplaceDouble(f.prezzo, s);
            lavoro.ReplaceDouble(f.prezzo_v, p.nuovo);
            lavoro.ReplaceDouble(f.pervar, p.percentuale);
            lavoro.ReplaceLong(f.lis, r.bersaglio);
            lavoro.ReplaceLong(f.lis_l, r.origine);
        }
        lavoro.Commit();
        ++esito.articoli;
    }
    return esito;
}

Valori_riga_listino Con_nuovo_valore(const Variazione_prezzo &v, bool ricarico, double origine, double nuovo)
{
    // Rounded first, so the percentage belongs to the price returned and not to the one passed in.
    const double n = Arrotonda_prezzo(v.decimali, v.arrotonda, nuovo);
    return {n, Percentuale_variazione(ricarico, origine, n, 0)};
}

Valori_riga_listino Con_percentuale(const Variazione_prezzo &v, bool ricarico, double origine, double percentuale)
{
    Variazione_prezzo p = v;
    // Amount and automatic markup are cleared so that the percentage alone acts; the decimals and
    // rounding of v stay. The percentage goes back as given, not recomputed from the price.
    p.importo = 0;
    p.ricarico_automatico = false;
    p.percentuale = percentuale;
    p.tipo = ricarico ? Tipo_variazione::Ricarico : Tipo_variazione::Percentuale;
    return {Varia_prezzo(p, origine).nuovo, percentuale};
}

// Two passes: the first reads the chosen lines and gathers the writes in scritture, the second
// carries them out through Scrivi_registrato. Comparing before writing keeps an article whose
// values have moved out of the bracket altogether. The callers must hold both tables whole for the
// duration.
Esito_conferma_listini Conferma_variazione_listini(Tabella &articoli, Tabella &listini, Tabella &lavoro,
                                                   const QDate &data_variazione, bool con_origine, Operazione_lunga &op)
{
    Esito_conferma_listini esito;
    // Read again under the locks, computed first; the articles and the
    // price lists in natural order meanwhile, each row reached by a skip
    // where it follows the last (the callers' orders come back at the end).
    struct Ordini
    {
        Tabella &a, &l;
        int oa, ol;
        ~Ordini()
        {
            // An exception leaving a destructor would end the program, hence the catch; the orders
            // are put back on early returns as well.
            try {
                if (a.IsOpen() && a.IndexOrd() != oa)
                    a.SetOrder(oa);
                if (l.IsOpen() && l.IndexOrd() != ol)
                    l.SetOrder(ol);
            } catch (const TableError &) {
            }
        }
    } ordini{articoli, listini, articoli.IndexOrd(), listini.IndexOrd()};
    std::vector<Scrittura_listini> scritture;
    articoli.SetOrder(0);
    articoli.Refresh();
    listini.Refresh();
    // LISTINI's codes counted once when the run has as many lines as the
    // table has rows: a code it lacks has no row, and the only row of a
    // code is the one the line found, when it still holds that code.
    // Both tables are held whole: their counts stay as read here.
    const uint32_t record_articoli = articoli.RecCount(), record_listini = listini.RecCount();
    QHash<QString, int> codici_listini;
    // With 300 rows and 500 lines one pass over the table does the counting; with 40000 rows and
    // 20 lines each line searches for itself.
    const bool listini_letti = record_listini <= lavoro.RecCount();
    if (listini_letti) {
        listini.SetOrder(0);
        for (listini.GoTop(); !listini.Eof(); listini.Skip(1))
            ++codici_listini[listini.GetTrimString("CODICE").toUpper()];
    }
    const auto trova_listino = [&](const QString &codice, uint32_t punta) {
        if (listini_letti) {
            const QString maiuscolo = codice.toUpper();
            const int quanti = codici_listini.value(maiuscolo);
            if (quanti == 0)
                return false;
            const bool ascii = std::all_of(codice.begin(), codice.end(), [](QChar c) { return c.unicode() < 128; });
            // The stored record number is used when it cannot be ambiguous: one row for the code,
            // and a code in plain upper-case ASCII. Other cases fall through to the search, as
            // does a row that no longer holds the code.
            if (quanti == 1 && maiuscolo == codice && ascii && punta > 0 && punta <= record_listini) {
                if (listini.IndexOrd() != 0)
                    listini.SetOrder(0);
                vaiA(listini, punta);
                if (!(listini.DeletedHidden() && listini.IsDeleted()) && listini.GetTrimString("CODICE") == codice)
                    return true;
            }
        }
        return Trova_listino_articolo(listini, codice);
    };
    const int righe_lavoro = int(lavoro.RecCount());
    int n = 0;
    // The chosen lines read, each with the writes before it: Esc stops the
    // reading (the lines read so far are written still) or the writing; a
    // line is done when its writes, and those before it, are.
    struct Riga_letta
    {
        uint32_t lavoro;
        // prima is the number of gathered writes that come before this line's own; scrive tells
        // whether it has one.
        size_t prima;
        bool scrive;
    };
    std::vector<Riga_letta> lette;
    bool fermato = false;
    for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1)) {
        ++esito.totale;
        // Reading and writing share one scale: with 500 lines the reading covers 1 to 500 of 1000
        // and the writing goes on from 501.
        op.progresso(++n, 2 * righe_lavoro);
        if (op.abbandonato()) {
            fermato = true;
            // The rest still counts in the total.
            for (lavoro.Skip(1); !lavoro.Eof(); lavoro.Skip(1))
                ++esito.totale;
            break;
        }
        if (!lavoro.GetLogical("SELEZIONA"))
            continue;
        const Riga_letta letta{lavoro.RecNo(), scritture.size(), false};
        Scrittura_listini s;
        s.articolo = uint32_t(lavoro.GetLong("PUNTAART"));
        s.codice = lavoro.GetTrimString("CODICE");
        if (s.articolo == 0 || s.articolo > record_articoli) {
            lette.push_back(letta);
            continue;
        }
        vaiA(articoli, s.articolo);
        // The record may now belong to another article or be deleted: the code is reported and,
        // not being in lette, the line stays in the work table.
        if (articoli.IsDeleted() || articoli.GetTrimString("CODICE") != s.codice) {
            esito.cambiati << s.codice;
            continue;
        }
        Tabella *lis = trova_listino(s.codice, uint32_t(lavoro.GetLong("PUNTALIS"))) ? &listini : nullptr;
        s.listino = lis ? lis->RecNo() : 0;
        bool cambiato = false;
        for (int k = 0; k < kRighe_variazione && !cambiato; ++k) {
            const Campi_riga &f = Campi(k);
            const int t = lavoro.GetInteger(f.lis), o = lavoro.GetInteger(f.lis_l);
            if (t <= 0)
                continue;
            // The value reviewed must still be the article's.
            if (Arrotonda(4, Valore_attuale(articoli, lis, t)) != Arrotonda(4, lavoro.GetDouble(f.preold))) {
                // Both sides are rounded to the four decimals PREOLD_ is stored with. A single
                // difference gives up the whole article, so no part of it is written.
                cambiato = true;
                break;
            }
            auto metti = [&s](int lista, double valore) {
                (Listino_esterno(lista) ? s.in_listini : s.in_articoli).emplace_back(campoListino(lista), valore);
            };
            metti(t, lavoro.GetDouble(f.prezzo_v));
            // With o equal to t the old source value would land after the new price in the same
            // field and overwrite it.
            if (con_origine && o > 0 && o != t)
                metti(o, lavoro.GetDouble(f.prezzo));
        }
        if (cambiato) {
            esito.cambiati << s.codice;
            continue;
        }
        // Reached once the article's lines have passed the comparison. letta.prima was taken
        // before the push below, so it is also the index of this line's own write in scritture.
        lette.push_back({letta.lavoro, letta.prima, !s.in_articoli.empty() || !s.in_listini.empty()});
        if (lette.back().scrive)
            scritture.push_back(std::move(s));
    }
    const QDate oggi = Oggi();
    listini.SetOrder(0);
    size_t scritte = 0;
    const Esito_scrittura w = Scrivi_registrato(
        QStringLiteral("Variazione listini"), int(scritture.size()), op,
        [&](Registrazione &reg, int i) {
            // Each article's before-images in one journal line
            // (Scrivi_listini_articolo writes them before its records).
            if (i == 0)
                reg.Trattieni_giornale(true);
            op.progresso(++n, 2 * righe_lavoro);
            Scrivi_listini_articolo(reg, articoli, listini, scritture[size_t(i)], [&](Tabella &a) {
                if (data_variazione.isValid())
                    a.ReplaceDate("DATAAGG", data_variazione);
                // DATAMOD does not move back: a later date already in the record stays.
                a.ReplaceDate("DATAMOD", std::max(oggi, a.GetDate("DATAMOD")));
            });
            ++scritte;
        },
        true);
    if (w.errore) {
        // The writes were undone, so the counts and the changed codes go and just the total
        // survives. The return comes before the deletion below, and the work lines stay for
        // another try.
        const int totale = esito.totale;
        esito = {};
        esito.errore = true;
        esito.testo_errore = w.testo_errore;
        esito.totale = totale;
        return esito;
    }
    esito.abbandonato = fermato || w.abbandonato;
    // Every chosen line read and not changed meanwhile is done, up to Esc.
    for (const Riga_letta &l : lette)
        if (l.scrive ? l.prima < scritte : l.prima <= scritte) {
            // Say A writes, B has nothing to write and C writes: prima is 0, 1 and 1. After one
            // write A (0 < 1) and B (1 <= 1) are done, C (1 < 1) is not. Lines are deleted here,
            // once the bracket is closed, so a failed one loses none.
            lavoro.Go(l.lavoro);
            lavoro.Delete();
            lavoro.Commit();
            ++esito.elaborati;
        }
    return esito;
}

Esito_confronto_listini Confronta_listini(Tabella &articoli, Tabella &tab_iva, Tabella &tab_mag, Tabella &lavoro,
                                          const std::vector<Confronto_listino> &righe, Operazione_lunga &op)
{
    Esito_confronto_listini esito;
    lavoro.Zap();
    const int totale = int(righe.size());
    int n = 0;
    for (const Confronto_listino &r : righe) {
        op.progresso(++n, totale);
        if (op.abbandonato())
            return abbandonoListini<decltype(esito)>(lavoro);
        // Two equal prices leave nothing to compare, so the article gets no line.
        if (r.primo == r.secondo || r.record == 0 || r.record > articoli.RecCount())
            continue;
        articoli.Go(r.record);
        const QString codice = articoli.GetTrimString("CODICE"), iva = articoli.GetTrimString("ALIQUOTA");
        const double aliquota = Aliquota_iva(tab_iva, iva);
        // A negative rate stands for a code without one: the article is reported with its VAT code
        // in brackets instead of getting a line.
        if (aliquota < 0) {
            esito.senza_aliquota << codice + QStringLiteral(" (") + iva + QLatin1Char(')');
            continue;
        }
        const double pn = Prezzo_scorporato(tab_iva, tab_mag, iva, r.primo, false);
        const double pp = Prezzo_scorporato(tab_iva, tab_mag, iva, r.secondo, false);
        // At 22 %, net prices of 100.00 and 90.00 become 122.00 and 109.80, and PREZZO_DI 12.20.
        const double ni = Arrotonda(2, pn + Calcola_percentuale(2, pn, aliquota));
        const double pi = Arrotonda(2, pp + Calcola_percentuale(2, pp, aliquota));
        lavoro.AppendBlank();
        lavoro.ReplaceString("CODICE", codice);
        lavoro.ReplaceString("DESCART", articoli.GetTrimString("DESC").toLower());
        lavoro.ReplaceString("CODIVA", iva);
        lavoro.ReplaceLong("PUNTAART", r.record);
        lavoro.ReplaceDouble("PREZZO_N", pn);
        lavoro.ReplaceDouble("PREZZO_P", pp);
        lavoro.ReplaceDouble("PREZZO_NI", ni);
        lavoro.ReplaceDouble("PREZZO_PI", pi);
        lavoro.ReplaceDouble("PREZZO_DI", Arrotonda(4, ni - pi));
        lavoro.Commit();
        ++esito.righe;
    }
    return esito;
}

} // namespace vorn
