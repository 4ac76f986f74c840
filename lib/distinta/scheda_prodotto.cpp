/*
 * Turns a recalculated product and its price proposals into rows of three work tables: the
 * printable sheet, the product tree and the proposals. For each table one function creates the
 * file from a column list and another fills it once the caller has opened it. The two are tied by
 * field names alone, and the sheet's numbered names are assembled as text on both sides, so a
 * column renamed on one side must be renamed on the other. Costs and prices arrive already
 * computed; only formula shares, percentages between lists and the previous cost with packaging
 * are derived here.
 */
#include "lib/distinta/scheda_prodotto.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"

#include <string>

namespace vorn {

namespace {

// One column of a work table. The type letter is the dBASE one (C text, N number, D date, L
// logical), and a number's width includes the point and decimals: N 15,4 leaves ten places before
// the point, sign included.
struct Campo_scheda
{
    QString nome;
    char tipo;
    int larghezza, decimali;
};

// Repeated columns carry their package number as the last character. The five packages here match
// the limit of five in Scrivi_scheda_prodotto; raising only that limit would make it write to
// fields the table lacks. Names must stay within the ten characters of a dBASE field, which
// COSTOPRECO already fills.
std::vector<Campo_scheda> campiScheda()
{
    std::vector<Campo_scheda> c{{QStringLiteral("ARTICOLO"), 'C', 20, 0}, {QStringLiteral("DESCART"), 'C', 90, 0},
                                {QStringLiteral("ORDPOS_"), 'C', 100, 0}, {QStringLiteral("CODICE"), 'C', 20, 0},
                                {QStringLiteral("DESC"), 'C', 90, 0},     {QStringLiteral("QTAREAL"), 'N', 15, 6},
                                {QStringLiteral("COSTO"), 'N', 15, 4},    {QStringLiteral("TOTALE"), 'N', 15, 4},
                                {QStringLiteral("PRIMARIO"), 'C', 1, 0},  {QStringLiteral("NUMERO"), 'N', 3, 0},
                                {QStringLiteral("DATA"), 'D', 8, 0}};
    for (int n = 1; n <= 5; ++n) {
        const QString k = QString::number(n);
        c.push_back({QStringLiteral("CONFEZ") + k, 'C', 10, 0});
        // Same letters, in the same order, as the writer's own list: package 1 gets PREZZOP1,
        // RICARTP1 and RICSCOP1 for the first price list, then R, C and E.
        for (const char *l : {"P", "R", "C", "E"}) {
            const QString x = QString::fromLatin1(l) + k;
            c.push_back({QStringLiteral("PREZZO") + x, 'N', 15, 4});
            c.push_back({QStringLiteral("RICART") + x, 'N', 7, 3});
            c.push_back({QStringLiteral("RICSCO") + x, 'N', 8, 3});
        }
        for (const char *l : {"COSTOC", "COSTOA", "COSTOM"})
            c.push_back({QString::fromLatin1(l) + k, 'N', 15, 4});
    }
    // Four slots are enough when one of the five packages is the reference: the other four are
    // priced from it.
    for (int n = 1; n <= 4; ++n) {
        const QString k = QString::number(n);
        c.push_back({QStringLiteral("RCONF") + k, 'C', 10, 0});
        c.push_back({QStringLiteral("RPRE") + k, 'N', 15, 4});
        c.push_back({QStringLiteral("RPRER") + k, 'N', 15, 4});
    }
    c.push_back({QStringLiteral("KGRIC"), 'C', 10, 0});
    c.push_back({QStringLiteral("COSTOPRE"), 'N', 15, 4});
    c.push_back({QStringLiteral("DATACOSPRE"), 'D', 8, 0});
    c.push_back({QStringLiteral("COSTOPRECO"), 'N', 15, 4});
    for (int n = 1; n <= 5; ++n) {
        c.push_back({QStringLiteral("PREPV") + QString::number(n), 'N', 15, 4});
        c.push_back({QStringLiteral("PRERV") + QString::number(n), 'N', 15, 4});
    }
    return c;
}

// With ricarico the result is the markup over base, otherwise the discount from it: 120 on 100
// gives a markup of 20, 80 on 100 a discount of 20. A price above base gives a negative discount.
double percentualeListini(double prezzo, double base, bool ricarico)
{
    // The test on base must come before the division below.
    if ((prezzo == 0 && base == 0) || prezzo == base || base == 0)
        return 0;
    return Arrotonda(3, ricarico ? (prezzo - base) / base * 100 : 100 - prezzo / base * 100);
}

} // namespace

double Ricarico_su_listino(double prezzo, double base)
{
    return percentualeListini(prezzo, base, true);
}

double Sconto_da_listino(double prezzo, double base)
{
    return percentualeListini(prezzo, base, false);
}

bool Crea_tabella_scheda_prodotto(Tabella &rspdb, const QString &cartella)
{
    Nuova_tabella_lavoro n{.cartella = cartella, .file = QStringLiteral("_RSPDB.DBF")};
    for (const Campo_scheda &c : campiScheda()) {
        n.nomi << c.nome;
        n.tipi.push_back(c.tipo);
        n.larghezze.push_back(c.larghezza);
        n.decimali.push_back(c.decimali);
    }
    return Crea_tabella_lavoro(rspdb, n);
}

bool Crea_tabella_calcolo_prodotto(Tabella &calccp, const QString &cartella)
{
    // The four lists are parallel: the same place in each describes one field, so a new field
    // needs an entry at the same place in all of them.
    return Crea_tabella_lavoro(calccp, {.cartella = cartella,
                                        .file = QStringLiteral("_CALCCP.DBF"),
                                        .nomi = {"ORDPOS_", "CODICE", "DESC", "QTAOCCO", "QTAREAL", "COSTO", "TOTALE",
                                                 "PRIMARIO", "PRIMO", "RECART", "NUMERO"},
                                        .tipi = {'C', 'C', 'C', 'N', 'N', 'N', 'N', 'C', 'C', 'N', 'N'},
                                        .larghezze = {100, 20, 90, 15, 15, 15, 15, 1, 1, 6, 3},
                                        .decimali = {0, 0, 0, 6, 6, 4, 4, 0, 0, 0, 0}});
}

// Works in two passes: the first writes the whole tree, the second reads the records back to mark
// those outside the formula and fill the shares.
void Scrivi_calcolo_prodotto(Tabella &calccp, const Prodotto_ricalcolo &p)
{
    calccp.Zap();
    const std::vector<Riga_sviluppo> &righe = p.sviluppo.righe;
    for (const Riga_sviluppo &r : righe) {
        calccp.AppendBlank();
        calccp.ReplaceString("ORDPOS_", r.posizione);
        calccp.ReplaceString("CODICE", r.codice);
        calccp.ReplaceString("DESC", r.descrizione);
        calccp.ReplaceString("PRIMO", r.padre < 0 ? QStringLiteral("S") : QString());
        calccp.ReplaceDouble("RECART", r.record_articolo);
        // The root gets no quantity, cost or number, so the second pass finds its NUMERO below 1
        // and marks it deleted with the deeper rows.
        if (r.padre >= 0) {
            calccp.ReplaceDouble("QTAOCCO", r.qta_unitaria);
            calccp.ReplaceDouble("COSTO", r.costo);
            calccp.ReplaceDouble("TOTALE", r.totale);
            calccp.ReplaceDouble("NUMERO", r.numero);
        }
        calccp.ReplaceString("PRIMARIO", r.composto ? QStringLiteral("*") : QString());
        calccp.Commit();
    }
    // The formula: the first-level components, each with its share.
    for (uint32_t n = 1; n <= calccp.RecCount(); ++n) {
        calccp.Go(n);
        if (calccp.GetInteger("NUMERO") < 1) {
            // Deleting only marks the record, so the record count and numbers hold while the loop
            // runs.
            calccp.Delete();
        } else {
            // The share is a percentage of the formula's total quantity: 2.5 in a formula of 20
            // gives 12.5. A quantity or total of 0 or less gives 0, which also avoids dividing by
            // zero.
            const double q = calccp.GetDouble("QTAOCCO");
            calccp.ReplaceDouble("QTAREAL",
                                 q > 0 && p.quantita_formula > 0 ? Arrotonda(6, q / p.quantita_formula * 100) : 0);
        }
        calccp.Commit();
    }
}

bool Crea_tabella_proposte(Tabella &predb, const QString &cartella)
{
    Nuova_tabella_lavoro n{.cartella = cartella, .file = QStringLiteral("_PREDB.DBF")};
    // PRODOTTO has room for a 20-character code, the three-character separator and a 90-character
    // description, 113 in all. The price names ending in V hold the current prices, the others the
    // proposed ones.
    const Campo_scheda campi[] = {{QStringLiteral("PRODOTTO"), 'C', 115, 0}, {QStringLiteral("CODICECON"), 'C', 20, 0},
                                  {QStringLiteral("DESCCON"), 'C', 90, 0},   {QStringLiteral("PUNTA"), 'N', 6, 0},
                                  {QStringLiteral("PUNTAL"), 'N', 6, 0},     {QStringLiteral("RECPOS"), 'N', 6, 0},
                                  {QStringLiteral("SELEZIONE"), 'L', 1, 0},  {QStringLiteral("CONFEZ"), 'C', 10, 0},
                                  {QStringLiteral("PREZZOP"), 'N', 15, 4},   {QStringLiteral("PREZZOR"), 'N', 15, 4},
                                  {QStringLiteral("PREZZOC"), 'N', 15, 4},   {QStringLiteral("PREZZOE"), 'N', 15, 4},
                                  {QStringLiteral("PREZZOPV"), 'N', 15, 4},  {QStringLiteral("PREZZORV"), 'N', 15, 4},
                                  {QStringLiteral("PREZZOCV"), 'N', 15, 4},  {QStringLiteral("PREZZOEV"), 'N', 15, 4}};
    for (const Campo_scheda &c : campi) {
        n.nomi << c.nome;
        n.tipi.push_back(c.tipo);
        n.larghezze.push_back(c.larghezza);
        n.decimali.push_back(c.decimali);
    }
    return Crea_tabella_lavoro(predb, n);
}

void Scrivi_proposte(Tabella &predb, const std::vector<Proposta_listino> &proposte)
{
    // Both name lists follow the order of Valori_listini, because one index picks the field and
    // the value.
    static const char *const nuovi[kListini_ricalcolo] = {"PREZZOP", "PREZZOR", "PREZZOC", "PREZZOE"};
    static const char *const attuali[kListini_ricalcolo] = {"PREZZOPV", "PREZZORV", "PREZZOCV", "PREZZOEV"};
    // The table is not emptied first, so a second call adds its rows after those already there.
    for (const Proposta_listino &x : proposte) {
        predb.AppendBlank();
        predb.ReplaceString("PRODOTTO", x.prodotto);
        predb.ReplaceString("CODICECON", x.codice);
        predb.ReplaceString("DESCCON", x.descrizione);
        predb.ReplaceDouble("PUNTA", x.punta);
        predb.ReplaceDouble("PUNTAL", x.puntal);
        // Segna_proposta later takes this number to go straight back to the record.
        predb.ReplaceDouble("RECPOS", predb.RecNo());
        predb.ReplaceLogical("SELEZIONE", x.selezione);
        predb.ReplaceString("CONFEZ", x.etichetta);
        for (int i = 0; i < kListini_ricalcolo; ++i) {
            predb.ReplaceDouble(nuovi[i], x.nuovo[size_t(i)]);
            predb.ReplaceDouble(attuali[i], x.attuale[size_t(i)]);
        }
        predb.Commit();
    }
}

void Segna_proposta(Tabella &predb, uint32_t recpos, bool selezione)
{
    // A number outside the table, 0 included, is ignored before the record pointer moves.
    if (recpos < 1 || recpos > predb.RecCount())
        return;
    predb.Go(recpos);
    predb.ReplaceLogical("SELEZIONE", selezione);
    predb.Commit();
}

// Collects the package values once as name and value pairs, then repeats them on the row of each
// first-level component. A product without such components gets no row and the result is 0.
int Scrivi_scheda_prodotto(Tabella &rspdb, const Prodotto_ricalcolo &p,
                           const std::array<int, kListini_ricalcolo> &usati, const QDate &data)
{
    // The package fields, the same on every row of the product.
    std::vector<std::pair<std::string, double>> numeri;
    std::vector<std::pair<std::string, QString>> testi;
    const int r = p.riferimento;
    int altre = 0;
    double costo_preco = 0;
    static const char *const lettere[kListini_ricalcolo] = {"P", "R", "C", "E"};
    // Packages after the fifth have no columns and are left out.
    for (size_t i = 0; i < p.confezioni.size() && i < 5; ++i) {
        const Confezione_ricalcolo &k = p.confezioni[i];
        const std::string n = std::to_string(i + 1);
        testi.push_back({"CONFEZ" + n, k.etichetta});
        const double pubblico = k.prezzo[0], rivenditore = k.prezzo[1];
        for (int x = 0; x < kListini_ricalcolo; ++x) {
            // The columns of a list not in use stay blank.
            if (usati[size_t(x)] <= 0)
                continue;
            const std::string l = lettere[x] + n;
            const double prezzo = k.prezzo[size_t(x)];
            numeri.push_back({"PREZZO" + l, prezzo});
            numeri.push_back({"RICART" + l, k.ricarico[size_t(x)]});
            // The public price is shown as a markup on the retailer price, the retailer price as a
            // discount from the public one, the other two as discounts from the retailer price.
            // With public 150, retailer 100 and dealer 80 the values are 50, 33.333 and 20.
            numeri.push_back({"RICSCO" + l, x == 0   ? Ricarico_su_listino(pubblico, rivenditore)
                                            : x == 1 ? Sconto_da_listino(rivenditore, pubblico)
                                                     : Sconto_da_listino(prezzo, rivenditore)});
            if (x == 0)
                numeri.push_back({"PREPV" + n, k.attuale[0]});
            else if (x == 1)
                numeri.push_back({"PRERV" + n, k.attuale[1]});
        }
        // Without a reference every package shows its costs; with one, only the reference does and
        // the others show their increments. The reference counts from 1 and the index from 0,
        // hence the added 1.
        const bool da_ricarico = r == 0 || int(i) + 1 == r;
        if (da_ricarico) {
            numeri.push_back({"COSTOC" + n, k.costo});
            numeri.push_back({"COSTOA" + n, k.costo_imballo});
            numeri.push_back({"COSTOM" + n, k.costo_materiali});
            // A previous cost of 0 counts as none. Otherwise 3.2 with packaging 0.45 gives 3.65.
            // Without a reference each package overwrites this, so the last one handled decides.
            costo_preco = p.costo_precedente > 0 ? Arrotonda(4, p.costo_precedente + k.costo_imballo) : 0;
        } else if (altre < 4) {
            // Slots fill without gaps, whatever the package number: with package 2 of 3 as the
            // reference, packages 1 and 3 take slots 1 and 2.
            const std::string a = std::to_string(++altre);
            testi.push_back({"RCONF" + a, k.etichetta});
            numeri.push_back({"RPRE" + a, Arrotonda(4, k.incremento_pubblico)});
            numeri.push_back({"RPRER" + a, Arrotonda(2, k.incremento_altri)});
        }
        if (int(i) + 1 == r)
            testi.push_back({"KGRIC", k.etichetta});
    }
    int scritte = 0;
    for (int indice : Ordine_posizioni(p.sviluppo)) {
        const Riga_sviluppo &c = p.sviluppo.righe[size_t(indice)];
        // Parent 0 is the root, so deeper rows are skipped. Running numbers are given only in a
        // development made for the recalculation; a requirement tree would yield no rows here.
        if (c.padre != 0 || c.numero < 1)
            continue;
        rspdb.AppendBlank();
        rspdb.ReplaceString("ARTICOLO", p.codice);
        rspdb.ReplaceString("DESCART", p.descrizione);
        rspdb.ReplaceString("ORDPOS_", c.posizione);
        rspdb.ReplaceString("CODICE", c.codice);
        rspdb.ReplaceString("DESC", c.descrizione);
        const double quota =
            c.qta_unitaria > 0 && p.quantita_formula > 0 ? Arrotonda(6, c.qta_unitaria / p.quantita_formula * 100) : 0;
        rspdb.ReplaceDouble("QTAREAL", quota);
        rspdb.ReplaceDouble("COSTO", c.costo);
        rspdb.ReplaceDouble("TOTALE", c.totale);
        rspdb.ReplaceString("PRIMARIO", c.composto ? QStringLiteral("*") : QString());
        rspdb.ReplaceDouble("NUMERO", c.numero);
        rspdb.ReplaceDate("DATA", data);
        for (const auto &[campo, v] : testi)
            rspdb.ReplaceString(campo, v);
        for (const auto &[campo, v] : numeri)
            rspdb.ReplaceDouble(campo, v);
        rspdb.ReplaceDouble("COSTOPRE", p.costo_precedente);
        // Without a valid date the field stays blank.
        if (p.data_costo_precedente.isValid())
            rspdb.ReplaceDate("DATACOSPRE", p.data_costo_precedente);
        rspdb.ReplaceDouble("COSTOPRECO", costo_preco);
        rspdb.Commit();
        ++scritte;
    }
    return scritte;
}

} // namespace vorn
