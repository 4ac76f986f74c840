#pragma once
// The articles invoiced to a customer (F12 of the order form): the invoice
// lines of the year (and, when asked, of the previous year) summed per
// article by local SQL, credit notes counting negative, each with the
// article's stock, committed and ordered quantities; the quantities the
// user types become priced order lines.

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace vorn {

class Ordine_cliente;
class Tabella;

struct Prodotto_cliente
{
    QString codice, descrizione;
    double qta = 0; // to order, typed by the user
    double qtafat = 0, giacenza = 0, ordinato = 0, impegnato = 0;
    uint32_t punta = 0; // ARTICOLI record
};

// Rows in article-code order; an article invoiced in both years is one row
// with the two years' quantities summed. Articles no longer in ARTICOLI are
// left out. False after the SQL error message. avanzamento, when given, is
// called before each summed article (done, count); its false abandons:
// no rows, *abbandonato set, no message.
bool Prodotti_cliente(Tabella &articoli, int mmcc, int ssss, bool due_anni, std::vector<Prodotto_cliente> &righe,
                      const std::function<bool(int, int)> &avanzamento = {}, bool *abbandonato = nullptr);

// Checks a typed quantity as the selection grid does; false refuses it
// (messages and the 100.000 question shown), warnings leave it.
bool Controlla_qta_prodotto(Tabella &articoli, Tabella &tab_mag, uint32_t punta, double qta, bool pezzi_minimi);

// The rows with a quantity above 0 appended to the order as "A" lines; the
// count added, or -1 after "Selezionare almeno una qtà" when none.
// avanzamento, when given, is called before each row (done, count).
int Preleva_prodotti_cliente(Ordine_cliente &o, const std::vector<Prodotto_cliente> &righe,
                             const std::function<void(int, int)> &avanzamento = {});

// The selection page's work table __O_CAF in Area_comune_2, created anew
// with the rows (QTA 0), opened exclusively with its description index
// __O_CAFD.NTX (order 1); false after the table's message.
bool Crea_prodotti_cliente(Tabella &caf, const std::vector<Prodotto_cliente> &righe);
// The rows of __O_CAF in record order.
std::vector<Prodotto_cliente> Leggi_prodotti_cliente(Tabella &caf);

} // namespace vorn
