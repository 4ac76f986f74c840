#pragma once
// The opening stock of a new working year: every article's stock in the
// previous year's area becomes inventory loads in the current area, one
// movement per deposit (one in all without deposits), at most 500 lines a
// movement, each line posted to the progressives and deposits and setting
// the article's last cost; the previous year's sold quantity goes into
// MEDIASETT. Everything is worked out first (the questions asked then),
// and written in one posting bracket under the whole-table locks: a kill or
// a failed write leaves the area as it was.

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace vorn {

class Avanzamento;
class Tabella;
struct Riepilogo_iva;
struct Riga_movimento_generato;
struct Tabelle_movimento_generato;
struct Testata_movimento_generato;

struct Tabelle_apertura_giacenze
{
    // The current area's.
    Tabella &articoli, &causali, &depositi, &ditta, &movdet, &movmag, &tab_iva, &tab_mag, &areedit;
    // The previous area's ARTICOLI and, with deposits, DEPOSITI.
    Tabella &artpre;
    Tabella *depopre = nullptr;
    // A free component for the last-cost search of earlier years (MOVDET).
    Tabella *movpre = nullptr;
};

struct Parametri_apertura_giacenze
{
    QDate data{};
    int causale = 0;                   // CAUSAMAG record
    bool costo_medio_prima = true;     // "Medio o Ultimo"
    bool negative = false;             // articles below zero too
    bool depositi = false;             // TAB_MAG.DEPOSITI "S"
    static constexpr int kRighe = 500; // lines a movement
};

// An article whose deposits do not add up to its stock.
enum class Scelta_differenza { Deposito_1, Salta, Abbandona };

struct Domande_apertura_giacenze
{
    // "Il codice non esiste nell'area corrente": true imports it.
    std::function<bool(const QString &codice, const QString &descrizione)> importa;
    std::function<Scelta_differenza(const QString &codice, const QString &descrizione, double giacenza, double somma)>
        differenza;
    // The two status panels while working (no abandon).
    std::function<void(const QString &, const QString &)> stato;
    // The progress of the walks (the hourglass meanwhile; Esc asks nothing).
    Avanzamento *avanzamento = nullptr;
};

struct Esito_apertura_giacenze
{
    enum class Stato { Scritto, Nulla, Abbandonato, Bloccato, Errore } stato = Stato::Nulla;
    QString messaggio{};
    int righe = 0, movimenti = 0;
    int64_t primo = 0, ultimo = 0; // movement numbers
};

// The cost an article opens at: the average or else the last (or the other
// way round), 0 when neither is above 0.
double Costo_apertura(double medio, double ultimo, bool medio_prima);

// An opening movement's VAT: a line's amount into the slot of its code
// (none for a code missing from TAB_IVA), and the header totals from the
// slots, each slot's VAT at its own rate. False for an eleventh code: the
// movement would leave it out of its totals, so the opening is refused.
bool Iva_riga_apertura(Tabella &tab_iva, Riepilogo_iva &riepilogo, const QString &iva, double importo);
// The text of that refusal.
QString Rifiuto_iva_apertura(const QString &codice, const QString &iva);
void Totali_apertura(const Riepilogo_iva &riepilogo, Testata_movimento_generato &h);
// An opening movement written inside the open bracket, its totals from the
// VAT slots; its number the run's first (when none yet) and last, movimenti
// counted. False when the write failed.
bool Scrivi_movimento_apertura(const Tabelle_movimento_generato &tm, const Riepilogo_iva &riepilogo,
                               Testata_movimento_generato &h, const std::vector<Riga_movimento_generato> &linee,
                               int64_t &primo, int64_t &ultimo, int &movimenti);

// The whole job on the tables (open, exclusive, as the form holds them).
Esito_apertura_giacenze Genera_apertura_giacenze(const Tabelle_apertura_giacenze &t,
                                                 const Parametri_apertura_giacenze &p,
                                                 const Domande_apertura_giacenze &d);

// Only the sold quantity: MEDIASETT of every current article from the
// previous year's SCA_ULT_PE of the same code (0 when negative or missing),
// in one bracket, under the hourglass with the progress over the current
// articles. The articles written, -1 on failure (shown).
int Riporta_venduto(Tabella &articoli, Tabella &artpre, Avanzamento *avanzamento = nullptr);

} // namespace vorn
