#pragma once
// The customer and article attributes that narrow the points and returns
// statistics: the values read once at the start of a run and the four tests
// the record loops apply (customer code on the document, customer
// attributes, article code on the line, article attributes). Values read from
// the tables are trimmed and upper-cased; comparisons are exact text
// equality, the postcode range compares text order.

#include <QString>

namespace vorn {

class Table;

// A customer record's fields the tests read.
struct Attributi_cliente
{
    int mmcc = 0, ssss = 0;
    QString status, codiso, categoria, gruppo, provincia, cap;
    int cod_age = 0, cod_zon = 0, cod_reg = 0;
};

// An article record's fields the tests read.
struct Attributi_articolo
{
    QString codice, categoria, tipo_prod, status, statusa, statusb, statusc, statusd, gruppo, classe;
    int mmcc_forab = 0, ssss_forab = 0;
};

// The current record of CLIENTI / ARTICOLI, texts trimmed and upper-cased.
Attributi_cliente Leggi_dati_cliente(const Table &clienti);
Attributi_articolo Leggi_dati_articolo(const Table &articoli);

struct Selezione_clienti_articoli
{
    // Customer panel.
    int mmcc = 0, ssss = 0;
    QString codiso, status, categoria, gruppo, provincia, da_cap, a_cap;
    int cod_age = 0, cod_zon = 0, cod_reg = 0;
    // Article panel.
    QString articolo, acategoria, tipo_prod, agruppo, classe;
    QString artstatus, artstatusa, artstatusb, artstatusc, artstatusd;
    int mmcc_forab = 0, ssss_forab = 0;

    // The run's reading: texts trimmed; a postcode range with one end empty
    // is cleared (true when it was, so that the panel clears both fields).
    bool Normalizza();

    // Off when either part is 0.
    bool Passa_codice_cliente(int doc_mmcc, int doc_ssss) const;
    bool Passa_cliente(const Attributi_cliente &c) const;
    // Off when no article is typed.
    bool Passa_codice_articolo(const QString &riga_articolo) const;
    // The nine attributes in order, then the usual supplier (off only when
    // both parts are 0: a 0 part must match 0).
    bool Passa_articolo(const Attributi_articolo &a) const;
};

} // namespace vorn
