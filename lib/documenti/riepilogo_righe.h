#pragma once
// Views of a document's line buffer for the people who prepare the goods,
// shared by the order and the transport document: the quantity and amount
// per product group, and the picking list of the article lines (sorted by
// storage location and code, or by code).

#include <QDate>
#include <QString>

#include <functional>
#include <vector>

namespace vorn {

class Tabella;

struct Riga_gruppo
{
    QString codice, descrizione; // "***" for a group that is empty or missing
    double qta = 0, importo = 0;
};
// The live "A" and "M" lines of the buffer per group (GRUPPO upper-cased),
// in the order of first use; campo_qta names the quantity summed.
std::vector<Riga_gruppo> Riepilogo_gruppi_righe(Tabella &buffer, Tabella &gruppi, const char *campo_qta);

struct Lista_prelievo
{
    bool per_codice = false;    // LISTA PRELIEVO 2; else location then code
    QString cliente, indirizzo; // as the form shows them
    QString desti_cons, indir_cons, caplo_cons;
    QString descrizione_commessa;
    std::function<void()> ordinata; // once the lines are sorted, before the print
};

// What the kind of document gives the picking list.
struct Documento_lista_prelievo
{
    QString modello;    // print model ("PRELORDC", "PRELDDT")
    QString indice;     // temporary index file in AREA COMUNE 2; "": record order
    QString condizione; // FOR condition of the lines to pick
    QString documento;  // "Ordine n. 12", "DDT " ...
    QDate data;
    int tag = 1; // the report's Tag while it prints (the invoice's list: 0)
};

// Prints the lines of the buffer that satisfy the condition through the
// pipelines PP_STAMPA (the buffer), PP_ARTICOLI (positioned on each line's
// article) and PP_DITTA, sorted by location (or code) through the index, or
// in record order under the condition as a filter when the kind names no
// index; "ATTENZIONE ! Dati da prelevare inesistenti." when
// there is none. Nothing without the model. The buffer is back on its own
// order afterwards. True when printed.
bool Stampa_lista_prelievo(Tabella &buffer, Tabella &articoli, Tabella &ditta, const Documento_lista_prelievo &d,
                           const Lista_prelievo &l);
// The report designer on the picking list's template (print model modello)
// over the same data sources as the print.
void Disegna_lista_prelievo(Tabella &buffer, Tabella &articoli, Tabella &ditta, const QString &modello);

} // namespace vorn
