#pragma once
// The movement card engine: for every item of a range, the lines of its
// sources (stock movements, invoices, DDTs, receipts) of one year, each
// through its own year's causal and its header, turned into card rows of
// the 50-field card record (_ARTXMOV, _ARTXANN): the loaded, unloaded and
// opening columns by the causal's signs, an opening row for the lines
// before the start date, a summary row per item, and the rows of earlier
// years read from each year's own folder. A card descriptor names the item
// kind and the sources, so the vehicle, miscellaneous and group cards are
// descriptors on the same routine.
//
// Invariants:
//  1. A line counts once, in the source of its causal's kind, read through
//     the dated index of its item (and account): a back-dated line is found
//     wherever its date falls, never after a newer line stops the pass.
//  2. A line of a year is read with that year's CAUSAMAG: its kind, signs
//     and description are the causal the line was posted with.
//  3. Each earlier year's tables are opened once per run by the caller
//     (Tabelle_scheda), never per item or source.
//  4. A line without its header is skipped and counted; the caller shows
//     the count and the first texts once (Esito_scheda).
//  5. Per item, QTAGIA of the opening row plus those of its movement rows of
//     the card's year is the stock the selected lines explain at the end of
//     the period.

#include "lib/documenti/base/fonti_righe.h"
#include "lib/liste/selezione_articoli.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <vector>

namespace vorn {

class Avanzamento;
class Table;
class Tabella;
struct Nuova_tabella_lavoro;

// What a card reads of a causal: the texts and the signs ("+", "-", other).
struct Causale_scheda
{
    QString desc, tipo, cli_for;
    QString giacenza, giacenzain, car_qta_co, car_valore, sca_valore;
};
Causale_scheda Leggi_causale_scheda(const Table &causamag);

// The eight columns of one line.
struct Colonne_scheda
{
    double qtacar = 0, qtacarco = 0, qtasca = 0, qtagia = 0, qtaini = 0, valcar = 0, valsca = 0, valini = 0;
    // The classes the line fell in (a transfer without a deposit in both).
    bool carico = false, scarico = false, iniziale = false;
};
// The columns of a line of quantity qta and net amount netto: a transfer
// between two deposits (kind M or B, no stock sign) loads the selected
// deposit when it enters it, unloads it when it leaves it, and without a
// deposit counts as a load and an unload of the same quantity.
Colonne_scheda Colonne_riga_scheda(const Causale_scheda &causale, double qta, double netto, int entrata, int uscita,
                                   int deposito);
// TIPOMOV by the causal's kind ("*** errore ***" for a kind of no class).
QString Tipo_movimento_scheda(const QString &tipo);
// IMPODS: "Garanzia", "Omaggio", "S.Merce" or the amount "@ZE 999.999.999,99".
QString Testo_importo_scheda(const QString &garanzia, const QString &um, double importo);

struct Descrittore_scheda;
// The card record: _ARTXMOV and _ARTXANN; a variant's record adds its own
// fields (TELAIO, DESCPUN, ARTCOD and ARTDES) after the article card's.
Nuova_tabella_lavoro Tracciato_scheda(const QString &cartella, const QString &file);
Nuova_tabella_lavoro Tracciato_scheda(const QString &cartella, const QString &file, const Descrittore_scheda &d);
// _ARTSELS: CODICE, DESC, COD_ART_FO.
Nuova_tabella_lavoro Tracciato_articoli_scheda(const QString &cartella, const QString &file);

// What the card lists: articles, vehicle models (MEZZI), miscellaneous
// codes (ARTVAR) or commodity groups (GRUPPI, each over its articles).
enum class Voci_scheda { Articoli, Mezzi, Vari, Gruppi };

// The card's item and sources.
struct Descrittore_scheda
{
    QString tipo_riga;                // "A": the line kind of the items
    std::vector<Fonte_righe> fonti{}; // read in this order
    Voci_scheda voci = Voci_scheda::Articoli;
    QString tabella_voci = QStringLiteral("ARTICOLI");
};
const Descrittore_scheda &Scheda_articoli();
// Kind "M", three sources (no receipts), the frame filter.
const Descrittore_scheda &Scheda_mezzi();
// Kind "V": the ARTVAR codes or the special codes; gross values for a
// "Spesa" code and for the special ones.
const Descrittore_scheda &Scheda_vari();
// Kind "A" summed per group over the group's articles.
const Descrittore_scheda &Scheda_gruppi();

// The special line codes of the special-code mode, in their order (".3",
// the descriptive line, is never taken).
const QStringList &Codici_punto();
// Whether a code's lines count at their gross amount (".1", ".3" .. ".7",
// ".9").
bool Codice_punto_lordo(const QString &codice);

// The tables of one year, open shared on the year's folder (null: the
// source is not there).
struct Tabelle_scheda
{
    int anno = 0;
    Tabella *articoli = nullptr, *causali = nullptr, *depositi = nullptr;
    Tabella *righe[4] = {}, *testate[4] = {};
    // The item table when the items are not articles (MEZZI, ARTVAR,
    // GRUPPI); a group card reads its articles from articoli.
    Tabella *voci = nullptr;
};

struct Richiesta_scheda
{
    const Descrittore_scheda *descrittore = &Scheda_articoli();
    Tabelle_scheda anno{};                  // the card's year
    std::vector<Tabelle_scheda> precedenti; // earlier years, most recent first (detail list only)
    Tabella *clienti = nullptr, *fornitori = nullptr;
    Tabella *scheda = nullptr;      // _ARTXMOV, open exclusive
    Tabella *selezionati = nullptr; // _ARTSELS, may be null
    Avanzamento *avanzamento = nullptr;

    bool riepilogo = false;
    QDate data_iniziale{}, data_finale{};
    int numero_iniziale = 0, numero_finale = 999999;
    // The items: order (1 code, 2 description, 3 supplier's code), range
    // and filters.
    Valori_selezione_articoli selezione{};
    int mmcc_cliente = 0, ssss_cliente = 0, mmcc_fornitore = 0, ssss_fornitore = 0;
    QString nome_conto{}; // the selected account's name (DESCCLIFOR)
    int documento = 0, commessa = 0, persona = 0;
    QString lotto{}, destinazione{};
    int deposito = 0; // the selected deposit, 0 none
    bool gestione_depositi = false;
    bool leggi[4] = {true, true, true, true};
    QString causali_selezionate{};        // "|" + code in 3, per ticked causal of the card's year
    bool tutte_le_causali = false;        // every causal of the grid ticked
    QString telaio{};                     // vehicle card: the lines of this frame only
    bool codici_punto = false;            // miscellaneous card: the special codes instead of ARTVAR
    int mmcc_gruppo = 0, ssss_gruppo = 0; // group card: the group's usual supplier
};

struct Esito_scheda
{
    bool completata = true; // false: abandoned with Esc
    int righe = 0;          // rows written
    int articoli = 0;       // items with an accepted line
    int testate_mancanti = 0;
    QStringList mancanti{}; // the first 20 missing-header texts
};

// Calcola_Movimenti: the card of the range into scheda (emptied by the
// caller) and selezionati.
Esito_scheda Calcola_scheda(const Richiesta_scheda &r);
// Calcola_Movimenti_Anni: the whole year r.anno of one item into scheda
// (_ARTXANN, emptied here); the dates, number range, document number and
// item filters do not apply.
Esito_scheda Calcola_scheda_anno(const Richiesta_scheda &r, const QString &articolo);

// "ATTENZIONE ! Registrazione n° 9 del 05.05.2025 inesistente." (the
// source's word for its header).
QString Testo_testata_mancante(Fonte_righe fonte, const Riga_fonte &r);
// The message of the lines skipped for a missing header, empty for none.
QString Testo_testate_mancanti(const Esito_scheda &e);

} // namespace vorn
