#pragma once
// Pricing of the lines of the documents, without widgets: the
// price, discounts, commission and VAT code an article, vehicle model or
// miscellaneous code takes on a line from the price lists and the
// customer's commercial conditions, and the parts of a line amount that
// the running totals of the form keep (goods, charges, quantity).
//
// Rules, in the order they are tried:
//   discounts   condition of sale > group condition (mode "S", or "L" on
//               lists 1..7) > discount class (three discounts) > the
//               article's own two discounts;
//   commission  none for an article at 99.99 % or more; condition > group >
//               destination > (no band or no agent: list, article, bands of
//               the sigla, customer) > the agent's band level; then sigla
//               "IND" halves it, "ANN" clears it;
//   price       condition > group > list (list 1 when a class exists and
//               the list price is 0; the list discount when nothing else
//               applied); then VAT taken out (SCORPORO), the payment
//               surcharge, the minimum price of the control list;
//   cost        (supplier documents) discount class of list 1 with its
//               purchase discounts > alternative supplier (FORNALT) > last
//               cost.
// Questions and messages go through the message services; the tables
// keep the record they were on, ARTICOLI stays on the chosen article.

#include "lib/documenti/base/importi.h"

#include <QString>

#include <cstdint>

namespace vorn {

class Tabella;

// The tables the engine reads; all open, shared.
struct Tabelle_prezzi
{
    Tabella &articoli, &listini, &mezzi, &artvar, &clienti, &clidesti, &agenti, &condvend, &condgru, &tab_cls, &fasceor,
        &fascepr, &tab_iva, &tab_mag;
};

// The settings row of TAB_MAG (its first record) read again from disk: as
// GoTop finds it, by number when the table is in natural order, unfiltered,
// with record 1 live.
void Leggi_impostazioni_magazzino(Tabella &tab_mag);

// The document values the prices depend on.
struct Contesto_prezzi
{
    int mmcc = 0, ssss = 0;
    uint32_t record_cliente = 0;
    // The caller has just read CLIENTI on record_cliente and left it there.
    bool cliente_letto = false;
    uint32_t record_destinazione = 0;
    QString indirizzo_consegna; // as typed, compared with the destination's
    int codice_agente = 0;      // AGENTI record number
    int listino = 1;            // 1..30 (outside: 1)
    double maggiorazione_pagamento = 0;
    QString modo_sconti_gruppo; // "S", "L" or other
    QString sigla;              // the document's sigla
    QString iva_cliente;        // CLIENTI IVA_AGE
    int split_payment = 0;
    bool causale_usato = false;
    bool usati_esclusi = true;  // the used-goods VAT codes are never taken (orders)
    bool prezzo_minimo = true;  // the control-list check (orders)
    QString cond_art, cond_cli; // the option file's exclusion expressions
    bool domande = true;        // Articolo asks the questions of Articolo_ammesso
    // The price-difference message keeps the four decimals (else trailing
    // zeros are dropped).
    bool differenza_quattro_decimali = false;
    // A condition's price unlike the list's is announced (not on contracts):
    // both above 0, or with this both not 0.
    bool avviso_differenza = true;
    bool differenza_prezzi_non_nulli = false;
    // The message opens with the article's code and description (counter sale).
    bool differenza_con_articolo = false;
};

// What a line takes.
struct Prezzo_riga
{
    QString codice, descrizione, um, iva, gruppo, descsta, cliart, nlotto, ubicazione, statusa;
    double prezzo = 0, sconto1 = 0, sconto2 = 0, scontolist = 0, provv = 0;
    double importo = 0; // amount-only miscellaneous codes
    int tipocodice = 0, tipoinp = 0;
    uint32_t recart = 0;
};
// The VAT code, price and discounts of p (IVA, PREZZO, SCONTO1, SCONTO2,
// SCONTOLIST) on the buffer's current line.
void Prezzo_sulla_riga(Tabella &buffer, const Prezzo_riga &p);
// A line priced again: PREZZO, SCONTO1, SCONTO2, SCONTOLIST and PROVV of p.
void Prezzo_e_provvigione_riga(Tabella &buffer, const Prezzo_riga &p);

class Prezzi_ordine
{
public:
    explicit Prezzi_ordine(const Tabelle_prezzi &t) : m_t(t) {}
    Contesto_prezzi contesto;
    // The VAT codes met, kept by the caller across the engines it makes
    // (null: this engine's own).
    Codici_iva_noti *codici_iva = nullptr;

    // ARTICOLI on the article. riprezza: only price, discounts and
    // commission are wanted (no questions but the price difference). False
    // when the user refused the article.
    bool Articolo(bool riprezza, Prezzo_riga &r);
    // ARTICOLI on the article: the customer's questions on it (outside
    // the conditions he buys only under; excluded by the option file's
    // conditions). False when the user refused it.
    bool Articolo_ammesso();
    // ARTICOLI on the article, bought from a supplier (or loaded without
    // partner): the discount class of list 1 with its purchase discounts,
    // else the supplier's own cost of FORNALT (when asked), else the last
    // cost. Only the price, the discounts and the VAT code are filled.
    struct Acquisto_articolo
    {
        int mmcc = 0, ssss = 0;
        bool costo_da_fornitore = true; // TAB_MAG COSTODAFOR not "N"
        Tabella *fornalt = nullptr;     // null: opened for the search
        // The caller has just read the settings row afresh for this line
        // (Leggi_impostazioni_magazzino) and left tab_mag on it.
        bool impostazioni_lette = false;
    };
    void Acquisto(const Acquisto_articolo &fornitore, Prezzo_riga &r);
    // MEZZI on the vehicle model.
    void Mezzo(Prezzo_riga &r);
    // ARTVAR on the miscellaneous code.
    void Vario(Prezzo_riga &r);

private:
    bool Domanda_condizioni(bool cliente, bool condizione, const QString &nome);
    bool Domanda_esclusione(bool cliente, uint32_t rec, const QString &nome);
    Tabelle_prezzi m_t;
    // The VAT codes the lines met, read again by record.
    Codici_iva_noti m_iva;
};

// A line's amount split as the running totals take it.
struct Parti_riga
{
    double importo = 0; // the line's amount (stored in IMPORTO on "+")
    double merce = 0, spese = 0, quantita = 0;
    bool calcolato = false; // false: amount-only and free-goods lines
};
struct Dati_importo_riga
{
    QString tipo, articolo, um;
    uint32_t recart = 0;
    int tipocodice = 0, tipoinp = 0;
    double qta = 0, prezzo = 0, sconto1 = 0, sconto2 = 0, scontolist = 0;
    double importo = 0;    // as typed (amount-only lines)
    bool garanzia = false; // under warranty: the quantity counts, the amount does not
};
Parti_riga Parti_importo_riga(const Dati_importo_riga &d);

// The three running totals of a document form.
struct Totali_correnti
{
    double merce = 0, spese = 0, quantita = 0;
    // '+' adds the parts, '-' takes them away.
    void Applica(char segno, const Parti_riga &p);
};

} // namespace vorn
