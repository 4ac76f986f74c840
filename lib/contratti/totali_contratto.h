#pragma once
// Arithmetic of a vehicle sale contract: its price parts (each with its own
// VAT code), the accessory lines, trade-in, financing, insurance and down
// payments turned into the VAT summary and the totals the save stores.
// Widget-free: the form reads its controls into Parti_contratto.

#include "lib/documenti/base/riepilogo_iva.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace vorn {

class Tabella;

// One part of the price. codice: its miscellaneous code (blank for the list
// price and the discount, which have none); netto/lordo: without and with
// VAT (an exempt part has only netto).
struct Parte_contratto
{
    QString codice{};
    QString iva{};
    double netto = 0;
    double lordo = 0;
};

struct Parti_contratto
{
    Parte_contratto listino, sconto;
    Parte_contratto immatricolazione, immatricolazione_esente;
    Parte_contratto targa, targa_esente;
    Parte_contratto passaggio, passaggio_esente;
    Parte_contratto promozioni[4];
    Parte_contratto rottamazioni[3];
    double arrotondamento = 0; // IMPARR as typed
    double permuta = 0;        // trade-in value without VAT
    QString iva_permuta{};
    bool conto_vendita = false; // trade-in on consignment: not deducted
    double finanziamento = 0;
    double assicurazione = 0;
    double acconti[6] = {};
    QString esenzione_cliente{}; // the customer's VAT exemption code, blank none
};

// An accessory line as the grid buffer holds it.
struct Riga_accessorio_contratto
{
    QString articolo{};
    QString tipo{}; // "A" article, "V" miscellaneous code
    QString um{};
    QString iva{};
    int tipocodice = 0;
    int tipoinp = 0;
    double importo = 0;
    bool eliminato = false;
};

struct Totali_contratto
{
    // Without VAT.
    double listino = 0, sconto = 0, immatricolazione = 0, targa = 0, passaggio = 0;
    double promozioni = 0, rottamazioni = 0;
    double chiavi_mano = 0; // TIMPCHI
    double accessori = 0;   // TIMPACC
    double spese = 0;       // TIMPSPE
    double iva = 0;         // TIMPIVA
    double arrotondamento = 0;
    double totale = 0;  // TIMPTOT
    double permuta = 0; // TIMPPER
    double finanziamento = 0, assicurazione = 0;
    double acconti = 0; // TIMPVER
    double saldo = 0;   // TIMPSAL
    // With VAT.
    double listino_l = 0, sconto_l = 0, immatricolazione_l = 0, targa_l = 0, passaggio_l = 0;
    double promozioni_l = 0, rottamazioni_l = 0;
    double chiavi_mano_l = 0; // TIMPCHIL
    double accessori_l = 0;   // TIMPACCL
    double spese_l = 0;       // TIMPSPEL
    double totale_l = 0;      // TIMPTOTL
    double differenza_iva = 0;
    double arrotondamento_mostrato = 0;
    double esente = 0;         // exempt amount of the run
    bool esente_iva = false;   // the VAT total shows "Esente IVA"
    Riepilogo_iva riepilogo{}; // the six slots of the run
    QStringList messaggi{};    // unknown codes, a seventh code: each shown once per run
};

// The totals of the contract. accessori/spese: the accessory grid's running
// totals of goods and charges without VAT. A part counts only with its VAT
// code (and its own code, for the parts that have one) not blank.
Totali_contratto Calcola_totali_contratto(Tabella &tab_iva, const Parti_contratto &parti,
                                          const std::vector<Riga_accessorio_contratto> &righe, double accessori,
                                          double spese);

// The list price: mode 1 = the price with VAT leads, any other = the price
// without VAT leads. False with messaggio set when the code is blank or
// unknown: netto becomes 0 and lordo keeps what was typed.
struct Prezzo_listino_contratto
{
    double netto = 0;
    double lordo = 0;
    QString messaggio{};
};
bool Calcola_prezzo_listino(Tabella &tab_iva, int modo, const QString &codice_iva, Prezzo_listino_contratto &prezzo);

} // namespace vorn
