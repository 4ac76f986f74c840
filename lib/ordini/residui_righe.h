#pragma once
// What is still open on customer and supplier orders, line by line: the
// residual quantity and its value, the stock figures of the line's item,
// the row of the residual lists' work tables and the walk partner -> order
// -> line that fills it. No widgets.
//
// Invariants:
//  1. A line is listed only with a residual (QTAORD - QTACONS) above 0.
//  2. A line's value follows one of six rules (Regola_valore); each rule
//     has its SQL twin, and the two give the same figure on every line.
//  3. Special lines and lines without a code read no item; a missing item
//     gives zero stock figures.
//  4. The walk writes one work-table row per listed line and nothing into
//     the order tables.

#include "lib/documenti/segno_sotto_blocco.h"
#include "lib/liste/selezione_articoli.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>

namespace vorn {

class Avanzamento;
class Tabella;
struct Nuova_tabella_lavoro;

double Residuo_riga(double qtaord, double qtacons);

struct Riga_residua
{
    QString tipo{}, articolo{}, um{};
    double qtaord = 0, qtacons = 0, importo = 0;
    double impnetto = 0; // the net amount the order entry stores (customer lines)
};

// The header's discounts as the value takes them: a customer order's
// SCONTO1, SCONTO2, SCONTOPAG; a supplier order's SCONTOPAG alone.
struct Sconti_residuo
{
    double sconto1 = 0, sconto2 = 0, sconto_pag = 0;
    bool cliente = true;
};

// How a line's residual is valued. Every rule gives 0 to a line without an
// ordered quantity or a residual above 0.
enum class Regola_valore {
    // The lists walked line by line: IMPORTO less the header discounts in
    // cascade (each step to 4 decimals, the amount to cents; a supplier's
    // SCONTOPAG alone and only above 0), pro rata of the residual, to cents;
    // 0 for gift units, ".1", ".3", ".5" lines, no amount, a code without
    // value.
    Ordine,
    // IMPNETTO pro rata, + 0.0050 truncated to cents; 0 without IMPNETTO.
    Netto,
    // IMPORTO less SCONTOPAG once, pro rata, + 0.0050 truncated to cents; 0
    // for no amount or a gift unit.
    Pagamento,
    // IMPORTO after the three header discounts unrounded (a supplier: as
    // Pagamento), pro rata, + 0.0050 truncated to cents; 0 for no amount or
    // a gift unit.
    Cascata,
    // IMPORTO pro rata, unrounded, no discount and no exclusion by unit.
    Mezzi,
    // IMPORTO pro rata to cents, no header discount; 0 for no amount or a
    // gift unit.
    Senza_sconti,
};

// senza_valore: the line's miscellaneous code carries no value (Ordine).
double Valore_residuo(Regola_valore regola, const Riga_residua &r, const Sconti_residuo &s, bool senza_valore = false);
// The value of a quantity of the line by the same rule (the residual itself
// for Valore_residuo; a part of it, as what stock covers).
double Valore_quantita(Regola_valore regola, const Riga_residua &r, const Sconti_residuo &s, double quantita,
                       bool senza_valore = false); // 0 for an ordered quantity not above 0
// The value of res of the line for any ordered quantity but 0.
double Valore_ordinato(Regola_valore regola, const Riga_residua &r, const Sconti_residuo &s, double res,
                       bool senza_valore = false);

// The stock ledger of one customer's open lines: the lines in the order
// given take each article's stock in turn (an earlier line first, a later
// one only what is left), the value of the whole residual and of what stock
// covers by the line rule (Ordine). Kept in memory; Azzera starts the next
// customer.
struct Totali_copertura
{
    double tme = 0, qtaeva = 0; // value and quantity of the whole residual
    double tmd = 0, qta = 0;    // value and quantity that stock covers
    QDate consegna{};           // the latest delivery date of the lines counted
    bool contata = false;       // a line was counted
};
class Registro_disponibilita
{
public:
    // giacenza: an article's stock (0 when it has none).
    explicit Registro_disponibilita(std::function<double(const QString &articolo)> giacenza);
    ~Registro_disponibilita();
    void Azzera();
    // An open article line of the customer and its order's delivery date.
    void Aggiungi(const Riga_residua &r, const Sconti_residuo &s, const QDate &consegna);
    Totali_copertura Totali() const;

private:
    struct Voce
    {
        double giacenza = 0, qtadis = 0, valdis = 0;
    };
    std::function<double(const QString &)> m_giacenza;
    std::map<QString, Voce> m_voci;
    Totali_copertura m_totali;
};

// The same value as an SQL expression over the line table (alias righe:
// QTAORD, QTACONS, IMPORTO, IMPNETTO, UM, ARTICOLO) and its header (alias
// testata: SCONTO1, SCONTO2, SCONTOPAG; a missing header has none).
// senza_valore: an SQL condition true for a code without value (Ordine).
// quantita: the quantity valued when not the residual (the twin of
// Valore_quantita: "R.QTAORD" for the ordered value, "R.QTACONS" for the
// delivered one).
QString Valore_residuo_sql(Regola_valore regola, bool cliente, const QString &righe, const QString &testata,
                           const QString &senza_valore = {}, const QString &quantita = {});

// Stock figures of the line's item ("A" ARTICOLI, "M" MEZZI) and, for a
// "V" line, whether its ARTVAR code carries no value. The tables are on
// order 1; a null table reads nothing.
struct Dati_articolo_residuo
{
    double giacenza = 0, impegnato = 0, ordinato = 0;
    bool senza_valore = false;
};
Dati_articolo_residuo Dati_articolo_riga(const QString &tipo, const QString &articolo, Tabella *articoli,
                                         Tabella *mezzi, Tabella *artvar);

// "000042 del 05.03.2024".
QString Gruppo_ordine(int numero, const QDate &data);

// A date within a range: an empty start and an empty end are open; an empty
// date passes only without a start.
bool Data_in_intervallo(const QDate &data, const QDate &da, const QDate &a);

// The work tables of the two residual lists (fields in the lists' order),
// created in cartella.
Nuova_tabella_lavoro Tabella_residui_clienti(const QString &cartella);
Nuova_tabella_lavoro Tabella_residui_fornitori(const QString &cartella);
// The preparation sheets' work table (_ORDXUBI): the line's fields, RESIDUO,
// RAG_SOC, VALRES, the record numbers RECCLI, RECORD, RECPIA, RECART, the
// customer's ZONA, the article's NOTE_A .. NOTE_G and SALDOCLI.
Nuova_tabella_lavoro Tabella_preparazione_residui(const QString &cartella);
// A series typed on the preparation sheets (trimmed, upper case, not empty)
// against an order's: "*x" takes the series whose second character is x,
// "*" those with a blank or no second character, any other the same series.
bool Sigla_preparazione(const QString &digitata, const QString &sigla);

// The walk. Partners from the range's start in the chosen order (by code
// MMCC*10000+SSSS, by name the upper-case name padded to 30) up to its end;
// per partner its orders (headers on order 2), per order its lines (order
// 1, same number and date); a line with a residual that passes its test
// becomes a row: the line's fields of the same name, then RESIDUO, RAG_SOC,
// VALRES, GRUPPO, PUNTA, GIACENZA, IMPEGNATO, ORDINATO, then the member's
// own fields. Esc between partners and orders asks whether to leave.
struct Richiesta_giro_residui
{
    Tabella *partner = nullptr, *testate = nullptr, *righe = nullptr;
    Tabella *articoli = nullptr, *mezzi = nullptr, *artvar = nullptr;
    Tabella *lavoro = nullptr; // open exclusively, emptied by the walk
    bool cliente = true;
    Regola_valore regola = Regola_valore::Ordine; // VALRES
    bool per_nome = false;
    int da_mmcc = 0, da_ssss = 0, a_mmcc = 0, a_ssss = 0;
    QString da_nome{}, a_nome{};
    std::function<bool(Tabella &partner)> partner_ok{};
    std::function<bool(Tabella &testata)> ordine_ok{};
    std::function<bool(Tabella &testata, Tabella &riga)> riga_ok{};
    // The member's own fields of the row being written.
    std::function<void(Tabella &lavoro, Tabella &testata, Tabella &riga)> completa{};
    // A member that sums per partner: each line that passes goes to conta
    // instead of becoming a row, and fine_partner follows the partner's
    // orders (not on a walk left with Esc).
    std::function<void(Tabella &testata, const Riga_residua &riga, const Sconti_residuo &sconti)> conta{};
    std::function<void(Tabella &partner)> fine_partner{};
    // The partner on the status bar and the caption of the Esc question
    // (the lists' own when empty).
    std::function<QString(Tabella &partner)> testo_partner{};
    QString titolo{};
    Avanzamento *avanzamento = nullptr;
};
struct Esito_giro_residui
{
    int righe = 0;
    bool abbandonato = false;
};
Esito_giro_residui Giro_residui(const Richiesta_giro_residui &r);

// The values coverable by stock: one row per customer (_ORDXVDI) with the
// value and quantity stock covers (TMD, QTA), the whole residual (TME,
// QTAEVA), the balance (TSA) and the turnover (TFT, TFU, TFT1, TFT2).
Nuova_tabella_lavoro Tabella_valori_disponibili(const QString &cartella);
// A customer's turnover from CLSTOFAT (order 1, MMCC+SSSS+ANNO): the
// year's two series (TFT), the years before (TFT1, TFT2), and the three
// months before the elaboration date's month within that year, when the
// date falls in the year (TFU; none before January).
struct Fatturato_cliente
{
    double tft = 0, tfu = 0, tft1 = 0, tft2 = 0;
};
Fatturato_cliente Leggi_fatturato_cliente(Tabella &clstofat, int mmcc, int ssss, int anno, const QDate &elaborazione);

// The residual articles coverable by supplier loads (_ARTXCAR): per
// customer heading (GRUPPO) and article the quantity loaded (QTACAR), the
// residual (RESIDUO), the article's figures and its deposits QD1 .. QD7.
Nuova_tabella_lavoro Tabella_carichi_residui(const QString &cartella);

// The residual articles by delivery date: every selected article that has
// an open line (sigla and customer as given, its header found) due inside
// the window [da, a] gets all its open lines with a delivery date in the
// work table (_ORDCXCO), TIPO 0 inside the window and 1 outside. Esc
// between articles and lines asks whether to leave.
Nuova_tabella_lavoro Tabella_residui_consegna(const QString &cartella);
struct Richiesta_consegna
{
    Tabella *articoli = nullptr, *righe = nullptr, *testate = nullptr, *clienti = nullptr;
    Tabella *lavoro = nullptr; // open exclusively, emptied by the walk
    Valori_selezione_articoli selezione{};
    QDate da{}, a{};
    QString sigla{};
    int mmcc = 0, ssss = 0;
    Avanzamento *avanzamento = nullptr;
};
Esito_giro_residui Giro_articoli_consegna(const Richiesta_consegna &r);

// The arrival mark (ARRIVATO "S" or blank) of one order line, as a row of
// the list showed it, switched through Cambia_segno_sotto_blocco: written
// only while the record, locked and read again, is still that line
// (NUMERO, DATA, DETTAGLIO), still open and still holds the mark the row
// showed. The result's value is the mark the line holds now.
struct Richiesta_arrivato
{
    uint32_t record = 0;
    int numero = 0, dettaglio = 0;
    QDate data{};
    QString mostrato{}; // the row's ARRIVATO
};
// The new mark: "S" unless the row showed "S".
QString Arrivato_nuovo(const QString &mostrato);
Risultato_segno Segna_arrivato(Tabella &righe, const Richiesta_arrivato &r, bool messaggi = true);

} // namespace vorn
