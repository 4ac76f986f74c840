#pragma once
// Lines that enter a stock movement in bulk from outside the form: the
// rows of a blackboard, of the clipboard or of a data-collection terminal
// (unpacked beforehand into the work table _LAVDET of Area_comune_2), and
// the lines of a customer quote. Each line is filled from its master
// record as a typed line would be and put into the running totals.

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace vorn {

class Movimento_magazzino;
class Tabella;

// Form state the imports read.
struct Stato_prelievo
{
    bool novalori = false;            // per-user option NOVALORI
    bool controllo_giacenza = true;   // the form's stock-check switch
    int deposito = 0;                 // the outgoing deposit, else the incoming one
    QDate data;                       // the registration date
    bool lotto_da_preventivo = false; // option LOTTODAPREVENTIVO
};

// The availability check of a quantity picked for an article (the
// causal's stock sign, the deposit, the date and the stock-check switch of
// s), with its messages; ARTICOLI left on the article.
bool Disponibile_prelievo(Movimento_magazzino &m, const Stato_prelievo &s, uint32_t articolo, double qta);

// ImportaLavagna: every row of _LAVDET with SELEZIONA 1 becomes a line;
// _LAVDET is emptied and closed afterwards. The number of lines added.
// A missing or locked _LAVDET does nothing.
int Importa_lavagna_movimento(Movimento_magazzino &m, const Stato_prelievo &s);

// PN_TERMINALE: the terminal the file import reads (Terminale_import, 0
// when the choice was closed, or the previous one with tieni_se_chiusa);
// the panel's caption (Didascalia_terminale).
QString Scegli_terminale_import(bool tieni_se_chiusa = false);
// The caption of a terminal's button: "T" + the terminal's number.
QString Didascalia_terminale(int terminale);
// The one of the session's current terminal.
QString Didascalia_terminale();

// The header values of a quote that become the movement's.
struct Condizioni_preventivo
{
    int numero = 0;
    QDate data;
    int pagamento = 0;
    double sconto1 = 0, sconto2 = 0, scontopag = 0;
    int commessa = 0;
};

// The quote's conditions and the movement's: an empty movement takes the
// quote's payment (when the payment field is in use), discounts and job;
// a movement with lines asks for each difference ("Selezione Preventivo")
// and keeps its own values. False when a difference was not accepted.
bool Condizioni_preventivo_accettate(Movimento_magazzino &m, const Condizioni_preventivo &q, bool con_pagamento);

// OFFCON: asks whether the quote becomes confirmed and writes STATO "C"
// under its record lock (waiting with the lock window). False when not
// changed.
bool Conferma_stato_preventivo(Tabella &preventi, uint32_t record);

// The lines of the quote (PREVEMOV, number and date) appended after a
// heading line "Offerta n. ..."; vehicles and lines with quantity 0 that are
// not charges, descriptions or expenses by amount are left out. An article
// refused by the availability check comes in with quantity 0. The number
// of lines added, heading included.
int Preleva_preventivo(Movimento_magazzino &m, const Stato_prelievo &s, const Condizioni_preventivo &q);

// A supplier's earlier quantity load offered to the value load of its
// deferred invoice (" Preleva i DDT").
struct DDT_fornitore
{
    uint32_t record = 0; // MOVMAG
    int n_document = 0, n_registra = 0, numfat = 0;
    QDate data_doc, data_reg, datfat;
    // Already referred to an invoice.
    bool riferito() const { return numfat > 0 && datfat.isValid(); }
};

// The revenue account (TAB_AGG) of a ".1" transport or ".5" packing line
// taken into a customer ("C") or supplier ("F") document; 0, 0 otherwise.
std::pair<int, int> Conto_spesa_prelievo(const QString &cli_for, const QString &speciale);

// The goods account (MMCC_MERCI, SSSS_MERCI) of a charge line taken into a
// document: a ".2" line the second sales account of TAB_MAG (tab_mag, on
// its record), the others Conto_spesa_prelievo.
std::pair<int, int> Conto_merci_spesa(Tabella &tab_mag, const QString &cli_for, const QString &speciale);

// The line kinds a causal allows, from SELARTICO: "AV", "MV" or "AMV".
QString Tipi_righe_causale(const QString &selartico);

// The loads of the movement's supplier (MOVMAG order 4) with a transport
// document, a causal of the supplier that raises stock without moving
// values and allows the same line kinds as the movement's causal.
std::vector<DDT_fornitore> Elenca_DDT_fornitore(Movimento_magazzino &m);

// Copies the lines of the chosen loads, each after a heading line, into the
// buffer (the stored lines themselves are never changed). With riferimento
// the invoice's number and date (the movement's document) are written into
// each load that gave lines; a load held by another workstation is named
// in a message and keeps its old reference. The number of lines added.
int Preleva_DDT(Movimento_magazzino &m, const std::vector<uint32_t> &scelti, bool riferimento);

} // namespace vorn
