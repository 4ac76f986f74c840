#pragma once
// Silent searches: whether a document exists (by number, date "dd.mm.yyyy"
// and causal) and where its record is, and the master-data reads by key
// (customer by name or tax code, deposits, sale conditions, alternative
// suppliers, translations, deposit names, trips using an artist or hotel).
//
// Common protocol: outputs are cleared first; invalid arguments give 0 at
// once and open nothing. With a table the caller's table is used (with
// rileggi: Refresh and the routine's order first; routines marked "always"
// do that in any case); without one the table is opened through the
// catalogue TABM2 and closed again. The caller's table is left on the record
// where the seek ended. Result: the record number found, or 0.

#include <QString>

namespace vorn {

class Tabella;

// Number 6 + date + causal 3, first order, number and causal above 0.
int Trova_fattura(int numero, int causale, const QString &data, Tabella *tabella, bool rileggi);
int Trova_bolla(int numero, int causale, const QString &data, Tabella *tabella, bool rileggi);
int Trova_ricevuta(int numero, int causale, const QString &data, Tabella *tabella, bool rileggi);
int Trova_estratto_conto(int numero, int causale, const QString &data, Tabella *tabella, bool rileggi);
int Trova_movimento_incasso(int numero, int causale, const QString &data, Tabella *tabella, bool rileggi);
int Trova_dati_aggiuntivi_fattura(int numero, int causale, const QString &data, Tabella *tabella, bool rileggi);

// Number 6 + date, first order always.
int Trova_preventivo(int numero, const QString &data, Tabella *tabella);
int Trova_preventivo_fornitore(int numero, const QString &data, Tabella *tabella);
int Trova_scheda_produzione(int numero, const QString &data, Tabella *tabella, bool avvisa);
// Kind "C" customer orders (ORDCLI), "F" supplier orders (ORDFOR).
int Trova_ordine(int numero, const QString &data, const QString &tipo, Tabella *tabella, bool avvisa, bool rileggi);
// MOVMAG by N_REGISTRA + DATA_REG; tipo_movimento gets the movement's TIPO.
int Trova_movimento(int numero, const QString &data, QString &tipo_movimento, Tabella *tabella);
// solo_numero 1: the first sheet (contract) with that number, whatever its
// date and causal; else number + date + causal. escludi_chiuse refuses a
// sheet in state "F".
int Trova_scheda_officina(int numero, int causale, int solo_numero, const QString &data, bool escludi_chiuse,
                          Tabella *tabella);
int Trova_contratto(int numero, int causale, int solo_numero, const QString &data, Tabella *tabella);
// TOTFAT by date + number + causal (CAUSAM); contabilizzata when STATUS > 0.
int Trova_totali_fattura(int numero, int causale, const QString &data, bool &contabilizzata, Tabella *tabella);
int Trova_tagliando(int numero, Tabella *tabella, bool rileggi);
// Any table whose first order begins with NUMERO.
int Trova_numero(int numero, Tabella &tabella, bool rileggi);
int Trova_numero_clifor(int numero, int &mmcc, int &ssss, Tabella &tabella, bool rileggi);
// An invoice of the customer; the table is put back in its order and on its
// record afterwards. data gets the invoice's date.
int Trova_fattura_cliente(int numero, int mmcc, int ssss, QString &data, Tabella *tabella);

// CLIENTI or FORNITOR by company name (order 2, always).
int Trova_ragione_sociale(Tabella &tabella, const QString &nome, int &mmcc, int &ssss);
// CLIENTI by fiscal code (order 3), or the record reached having that VAT number.
int Trova_codice_fiscale(Tabella &tabella, const QString &codice, int &mmcc, int &ssss, QString &ragione_sociale,
                         bool rileggi);
// DEPOSITI by kind ("A" article, "M" vehicle) and code.
int Trova_deposito(const QString &tipo, const QString &codice, Tabella *tabella);

struct Condizioni_lette
{
    double prezzo = 0, sconto1 = 0, sconto2 = 0, provvigione = 0;
    QString codice_cliente; // CONDVEND's CLIART
};
int Trova_condizioni_vendita(int mmcc, int ssss, const QString &articolo, Condizioni_lette &condizioni,
                             Tabella *tabella, bool rileggi);
// A customer's conditions for a product group (CONDGRU).
struct Condizioni_gruppo
{
    int mmcc = 0, ssss = 0;
    QString gruppo;
    // "L" the group's SCONTOn of the price list 1..7, "S" SCONTO1 and
    // SCONTO2, otherwise no discount.
    QString modo_sconto;
    int listino = 1;
    Tabella *tabella = nullptr; // null: opened for the call
};
int Trova_condizioni_gruppo(const Condizioni_gruppo &cercate, Condizioni_lette &condizioni);

struct Costi_fornitore
{
    double costo = 0, costo_lordo = 0, sconto1 = 0, sconto2 = 0, sconto3 = 0;
};
int Trova_fornitore_alternativo(const QString &articolo, int mmcc, int ssss, Costi_fornitore &costi, Tabella *tabella);
// ARTTRA (the caller's) by article + language.
int Trova_traduzione(const QString &articolo, const QString &lingua, QString &descrizione1, QString &descrizione2,
                     Tabella &tabella, bool rileggi);

// Name of deposit 1..32 from TAB_DEP ("" otherwise).
void Leggi_descrizione_deposito(int deposito, QString &nome, Tabella *tabella);
// True when no trip uses the make-up artist (hotel), so that it may be
// deleted; false when one does or the answer cannot be given.
bool Trova_trasferta_truccatore(const QString &codice);
bool Trova_trasferta_albergo(const QString &codice);

} // namespace vorn
