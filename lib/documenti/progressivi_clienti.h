#pragma once
// Postings beside the article progressives: a customer's turnover per year
// and month, the stock held at a customer on consignment, the stock per lot
// and deposit and the returnable packaging per customer. Each applies with
// applica on and undoes with it off, appending the row it needs.

#include <QDate>
#include <QString>

#include <cstdint>

namespace vorn {

class Table;
class Tabella;

struct Parametri_fatturato_cliente
{
    bool applica = true;
    int mmcc = 0, ssss = 0;
    QString data_documento{}; // "dd.mm.yyyy": the year's row and the month's field
    QString tipo_documento{}; // credit notes "N" and "Z" count negative
    int serie = 1;            // 1 or 2; other series post nothing
    double importo = 0;
    double punti = 0;
    double totale = 0;
    double incassato = 0;
    QString data_ultima_fattura{}; // "dd.mm.yyyy"; empty: data_documento
};
// How one posting moves its customer's row of the year: the month's and
// the series' total fields, each figure rounded (2 decimals, points 4) and
// signed (credit notes "N" and "Z" negative, applica off undoes), and the
// date the latest document takes (invalid when undoing). conta false: the
// posting moves nothing. The posting and the rebuild both go through it.
struct Effetto_fatturato
{
    bool conta = false;
    int anno = 0;
    const char *mese = nullptr, *totale_serie = nullptr; // "MAR_1", "TOT_1"
    double importo = 0, punti = 0, totale = 0, incassato = 0;
    QDate ultima_fattura{};
};
Effetto_fatturato Effetto_fatturato_cliente(const Parametri_fatturato_cliente &p);
// False only when a record lock was given up.
bool Aggiorna_fatturato_cliente(Tabella &clstofat, const Parametri_fatturato_cliente &p);
bool Aggiorna_data_ultimo_ordine(Tabella &clstofat, int mmcc, int ssss, const QString &data_ordine, uint32_t record);

// One document line as its stock postings read it (the progressives of
// Magazzino_documento, the consignment stock and the lot); each reads the
// fields it needs.
struct Movimento_riga
{
    bool applica = true;          // off undoes the line
    QString tipo{};               // "A" article, "M" vehicle model
    uint32_t record_articolo = 0; // in ARTICOLI, or MEZZI for "M"
    uint32_t record_telaio = 0;   // in MEZZITEL ("M" only)
    QString articolo{};           // the line's code
    double quantita = 0;
    double valore = 0; // at cost
    int deposito_entrata = 0, deposito_uscita = 0;
    int colore = 0, taglia = 0;
    bool da_ordine = false; // from an order: the commitments move too
    QDate data{};           // of the document: the last load and unload dates
    int mmcc = 0, ssss = 0; // the party holding the consignment stock
    QString lotto{};
    bool contratto = false;    // a contract's frame: IMPECONTR 0 when applied, 1 when undone
    double netto_unitario = 0; // the unit price less the line discounts: a frame's COSTO under COSTO_ULT
    int dettanew = 0;          // a vehicle line's new order line: 1 or more leaves the frame's commitment
};

// diretto: AGG_PRE3 "E"/"R" moves the loads and "U"/"I" the unloads of any
// article; else "+"/"-" and only for articles kept at customers (ATTMAGCLI).
bool Aggiorna_giacenza_presso_cliente(const Table &causale, Tabella &clidepar, Tabella &articoli, bool diretto,
                                      const Movimento_riga &r);

// depositi: DEPOSITI = "S" in TAB_MAG (the lot is kept per deposit).
bool Aggiorna_giacenza_lotto(const Table &causale, Tabella &artlot, bool depositi, const Movimento_riga &r);
// True when a lot was found (its code in lotto).
bool Primo_lotto_disponibile(const QString &articolo, int deposito, QString &lotto, double quantita, Tabella &artlot);

uint32_t Trova_imballo_cliente(int mmcc, int ssss, const QString &imballo, Tabella &imbcli, bool rileggi);
// How a packaging movement kind moves the stock: E, F, B, I add (1), U, V,
// N take away (-1), any other kind nothing (0).
int Segno_movimento_imballi(const QString &tipo);
// imbmov: null opens IMBMOV through the catalogue.
uint32_t Trova_movimento_imballi(int numero, int causale_documento, const QString &data, Tabella *imbmov,
                                 bool messaggio);
struct Parametri_imballi_cliente
{
    bool applica = true;
    QString imballo{};        // the packaging code
    QString tipo_movimento{}; // "E", "F", "B", "I" add; "U", "V", "N" take away; "I" is the opening stock too
    int quantita = 0;
    uint32_t record_imballo = 0; // in IMBALLI
    uint32_t record_cliente = 0; // in IMBCLI; 0: found or appended (not when undoing)
    int mmcc = 0, ssss = 0;
};
// False when a row could not be updated (a lock given up, the balance row
// not written: "Imballi Clienti non aggiornati." shown); the open posting
// bracket must then be undone.
bool Aggiorna_imballi_cliente(Tabella &imballi, Tabella &imbcli, const Parametri_imballi_cliente &p);

} // namespace vorn
