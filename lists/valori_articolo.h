#pragma once
// Display of the article columns that come from side tables, shared by the
// article list and the alternatives list: the price and discounts of a
// price list (with the discount class in force), the supplier-code name and
// the usual supplier's name.

#include <QString>

namespace vorn {

class Tabella;

// Opens a list's own side table through the catalogue (already open: true);
// false, and the table closed, on failure.
bool Apri_tabella_propria(Tabella &t);

struct Tabelle_articolo
{
    Tabella *listini = nullptr; // price lists 8..30 (closed or null: no price)
    Tabella *tab_cls = nullptr; // discount classes (null: none in force)
    Tabella *fornitor = nullptr;
    Tabella *artcasf = nullptr;
    int listino = 1;
    bool sconti_visibili = false; // the class applies only while "% sconti" shows
};

// The texts of the article on which `articolo` stands.
QString Testo_prezzo_articolo(const Tabella &articolo, const Tabelle_articolo &t);
QString Testo_sconti_articolo(const Tabella &articolo, const Tabelle_articolo &t);
QString Testo_sigla_fornitore(const QString &zforn, Tabella *artcasf);
QString Testo_fornitore_abituale(int mmcc, int ssss, Tabella *fornitor);
// Quantities and supplier account numbers as the article lists show them.
QString Testo_quantita(double valore);          // "@ZE 999.999.999,999"
QString Testo_quantita_semplice(double valore); // 3 decimals, "@ZE 999999999,999"
QString Testo_conto(double valore);             // "@ZE 9999"

} // namespace vorn
