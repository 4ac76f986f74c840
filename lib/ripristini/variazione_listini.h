#pragma once
// The price-list variation of articles: up to eight rows, each varying one
// price list (1-30) or the last cost (31) of the chosen articles from a
// source (a list, 31 last, 32 average, 33 previous, 34 ordered cost). The
// computation fills the work table _ARTXVLI (current, source and new value
// and the percentage of each row, per article) without touching the
// articles; the review edits its lines; the confirmation writes the chosen
// lines, the caller holding ARTICOLI and LISTINI whole: every line is read
// again under the locks (an article whose current value is no longer the
// one reviewed is left out and named), then all are written in one posting
// bracket, so Esc, a failed write or a killed process leaves every article
// as it was. The list comparison fills the same work table with the two
// values of two lists, net and with VAT, and their difference.

#include "lib/documenti/base/variazione_prezzi.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

#include <string>
#include <string_view>
#include <utility>

namespace vorn {

class Operazione_lunga;
class Registrazione;
class Tabella;
struct Nuova_tabella_lavoro;

inline constexpr int kRighe_variazione = 8;

// A list 1-30, the last cost 31 (targets); 31-34 the four costs (sources).
struct Riga_variazione_listino
{
    int bersaglio = 0; // 0: the row is not used
    int origine = 0;
    Variazione_prezzo variazione{};
};

// The field of a list or cost: PREZZO_n (in ARTICOLI up to 7, in LISTINI
// from 8 to 30), COSTO_ULT, COS_MED_PO, COSTO_OLD, COSTO_ORD.
QString Campo_listino(int n);
inline bool Listino_esterno(int n)
{
    return n >= 8 && n <= 30;
}

// The article's LISTINI row by its code, made current; false when none.
bool Trova_listino_articolo(Tabella &listini, const QString &codice);

// The fields of one article to write in ARTICOLI and in its LISTINI row
// (listino 0: appended with the code, when it has fields to write).
struct Scrittura_listini
{
    uint32_t articolo = 0, listino = 0;
    QString codice;
    // Field names that outlive the write (the engine finds a name it has
    // seen at the same place at once).
    std::vector<std::pair<std::string_view, double>> in_articoli, in_listini;
};
// Inside the bracket, the tables held whole: the article (its other fields
// by altri, when given, else only when it has fields to write) and the
// LISTINI row set, then both written once their before-images are
// journalled (Scrivi_giornale).
void Scrivi_listini_articolo(Registrazione &reg, Tabella &articoli, Tabella &listini, const Scrittura_listini &s,
                             const std::function<void(Tabella &)> &altri = {});

// The work table's name (_ARTXVLI) and its layout in cartella.
QString Nome_lavoro_variazione_listini();
Nuova_tabella_lavoro Tracciato_variazione_listini(const QString &cartella);

// The eight rows checked before the selection; a refused set gives the
// message and the control that takes the focus: the row's (from 0) amount
// or percentage, or the first target (riga -1).
struct Controllo_righe
{
    QString messaggio;
    int riga = -1;
    bool percentuale = false;
};
// testi: the target's item text of each row.
Controllo_righe Controlla_righe_variazione(const std::vector<Riga_variazione_listino> &righe, const QStringList &testi);

struct Esito_calcolo_listini
{
    bool abbandonato = false;
    int articoli = 0; // work rows written
};
// One work row per record (ARTICOLI's record numbers, in their order);
// esclisric: a target whose markup reads 0,01 stays as it is.
Esito_calcolo_listini Calcola_variazione_listini(Tabella &articoli, Tabella &listini, Tabella &lavoro,
                                                 const std::vector<uint32_t> &record,
                                                 const std::vector<Riga_variazione_listino> &righe, bool esclisric,
                                                 Operazione_lunga &op);

// A line's values after an edit of the review: the new value rounded as the
// row rounds, and the percentage beside it (ricarico: the column reads "%
// di ricarico", so a percentage is a margin on the selling price).
struct Valori_riga_listino
{
    double nuovo = 0, percentuale = 0;
};
// A new value typed: the percentage recomputed from the source.
Valori_riga_listino Con_nuovo_valore(const Variazione_prezzo &v, bool ricarico, double origine, double nuovo);
// A percentage typed, or a source typed with the line's percentage: the
// source varied by it.
Valori_riga_listino Con_percentuale(const Variazione_prezzo &v, bool ricarico, double origine, double percentuale);

struct Esito_conferma_listini
{
    bool abbandonato = false; // Esc and Yes: the rows counted were written
    bool errore = false;      // the journal or a write failed: nothing changed
    QString testo_errore;
    int elaborati = 0, totale = 0; // work rows done, work rows in all
    // Chosen lines left out because the article changed since the review.
    QStringList cambiati;
};
// Writes the chosen lines of the work table (the caller holding ARTICOLI
// and LISTINI whole); con_origine: the "da" values are written into their
// sources too. The lines written are marked deleted in the work table.
Esito_conferma_listini Conferma_variazione_listini(Tabella &articoli, Tabella &listini, Tabella &lavoro,
                                                   const QDate &data_variazione, bool con_origine,
                                                   Operazione_lunga &op);

// One article of the comparison: the two lists' values.
struct Confronto_listino
{
    uint32_t record = 0;
    double primo = 0, secondo = 0;
};
struct Esito_confronto_listini
{
    bool abbandonato = false;
    int righe = 0;
    // "code (VAT code)" of the articles left out: their VAT code has no rate.
    QStringList senza_aliquota;
};
// Appends to lavoro one row per article whose two values differ: the values
// net of VAT (Prezzo_scorporato), with VAT at the article's rate and the
// difference of the two with VAT.
Esito_confronto_listini Confronta_listini(Tabella &articoli, Tabella &tab_iva, Tabella &tab_mag, Tabella &lavoro,
                                          const std::vector<Confronto_listino> &righe, Operazione_lunga &op);

} // namespace vorn
