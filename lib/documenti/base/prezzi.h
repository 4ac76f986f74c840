#pragma once
// Article prices, costs and commissions: a price-list field of an article,
// the starting price and discounts of a document line, the cost of an
// article or vehicle, band commissions and the price guards of a line.

#include <QString>

namespace vorn {

class Table;
class Tabella;

struct Parametri_valore_listino
{
    int listino = 1; // 1..7 in ARTICOLI, 8..30 in LISTINI
    QString codice{};
    int tipo = 1;         // 1 price, 2 list discount, 3 commission, 4 markup, 5 band number, 6 the row's record number
    bool rileggi = false; // refreshed and sought in order 1
    // ARTICOLI stands on a live row read by the same pricing: when it is this
    // code's row (lists 1..7), the value is taken from it without a seek.
    bool riga_corrente = false;
    double valore = 0; // filled here, 0 when not found
};
// A price-list field of an article. The tables keep their record and order.
void Valore_listino_articolo(Tabella *articoli, Tabella *listini, Parametri_valore_listino &p);

struct Parametri_prezzo_sconti
{
    QString codice{};
    int listino = 1; // 1..30, else 1
    // Filled here: the list price (of the print article when it has one)
    // and the discounts (of the article's active class, else its own).
    double prezzo = 0, sconto1 = 0, sconto2 = 0, sconto_listino = 0;
};
void Prezzo_sconti_articolo(Tabella &articoli, Tabella &listini, Tabella *tab_cls, Parametri_prezzo_sconti &p);

// FASCEOR/FASCEPR may be null or closed: they are opened here then.
double Provvigione_da_fasce(const QString &fascia, const QString &fascia_agente, const QString &tipo_prodotto,
                            double riduzione, Tabella *fasceor, Tabella *fascepr);

struct Parametri_costo_articolo
{
    QString tipo{}; // "A" article, "M" vehicle
    QString codice{};
    QString codice_iva{}; // of the line: the class cost is list 1 net of it
    int rec_articolo = 0; // in ARTICOLI, or in MEZZI for a vehicle
    int rec_telaio = 0;
    Tabella *tab_cls = nullptr, *listini = nullptr, *mezzi = nullptr, *mezzitel = nullptr;
    int tipo_costo = 0;
    bool sconto = false; // the class cost less the class's SCONTOA_M
};
// kind "A" article (cost types 1 last, 2 previous, 3 order, 4 average, 5
// class cost, other: class cost when above 0, else the article cost), "M"
// vehicle (1 model, 2 frame, other: frame when above 0, else model).
double Costo_articolo(Tabella &articoli, Tabella &tab_iva, Tabella &tab_mag, const Parametri_costo_articolo &p);

// A line's price and discounts as the price guards read them; only article
// lines ("A") are checked.
struct Prezzo_riga_scontato
{
    QString tipo{};
    int rec_articolo = 0;
    double prezzo = 0;
    double sconto1 = 0, sconto2 = 0, sconto3 = 0;
};
// The price and discounts of a line record (TIPO, RECART, PREZZO, SCONTO1,
// SCONTO2, SCONTOLIST).
Prezzo_riga_scontato Prezzo_della_riga(const Table &riga);

struct Parametri_prezzo_contratto
{
    Tabella *listini = nullptr, *agenti = nullptr, *fasceor = nullptr, *fascepr = nullptr, *clienti = nullptr;
    Prezzo_riga_scontato riga{};
    double sconto4 = 0; // applied after the other three
    int rec_agente = 0, rec_cliente = 0;
    int listino_documento = 1;
    QString fascia{}; // the document's band code ("IND" halves the commission, "ANN" drops it)
    // TAB_MAG CONORDLIS as the caller just read the settings row; below 0:
    // the row is read here.
    int listino_controllo = -1;
};
// A line's net price against the warehouse's reference price list; below it
// the administrator password decides.
bool Prezzo_contratto_listino(Tabella &articoli, Tabella &tab_mag, const Parametri_prezzo_contratto &p);

struct Parametri_prezzo_minimo
{
    Prezzo_riga_scontato riga{};
    double ricarico_minimo = 0; // 0: only the cost warnings
    int numero_riga = 0;        // named in the message from 1
    bool imponibile = false;    // the message speaks of the taxable price
};
// A line's net price against the cost (warning) or the minimum markup
// (administrator password).
bool Controllo_prezzo_minimo(Tabella &articoli, Tabella *tab_cls, const Parametri_prezzo_minimo &p);

} // namespace vorn
