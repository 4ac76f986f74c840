#pragma once
// What the line grids of the customer documents share beyond their keys:
// the search of a line by code or description (a click on the article
// heading), the groups page (F6), the alternatives of a line's article and
// the quote a document takes.

#include "platform/ui/widgets_fwd.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

class QTreeWidget;
class QWidget;

namespace vorn {

class Documento_base;
class Tabella;
struct Riga_gruppo;

// The page "Gruppi" of pagine (named pagina) with its tree DTL_GRUPPI
// (group, description, quantity, amount) under the band " Riepilogo per
// Gruppi - Premere ESC per uscire"; a click on the band runs clic_banda
// (the way back to the lines), when given. After a refused page change the
// focus leaving the page comes back to the tree.
QTreeWidget *Crea_pagina_gruppi(ui::PageControl &pagine, const char *pagina, QWidget *&contenitore,
                                std::function<void()> clic_banda = {});
// A click on a column's heading sorts the groups by it (again: the other
// way); Mostra_gruppi keeps that order.
void Gruppi_ordinabili(QTreeWidget &albero);
// The tree filled with the groups, the status bar telling how to leave.
void Mostra_gruppi(QTreeWidget &albero, const std::vector<Riga_gruppo> &righe, ui::StatusBar *stato);

// The buffer indexed on ARTICOLO and UPPER(DESC) in AREA COMUNE 2 (files
// prefisso + "1.NTX" and "2.NTX"), the lookup " Trova Codice nel Dettaglio
// del Documento ", then the indexes dropped and the grid on the line chosen
// (else the one it stood on, the first when none) in colonna. The record
// chosen, 0 when none.
uint32_t Trova_riga_dettaglio(ui::WorkGrid &griglia, Tabella &buffer, const QString &prefisso, int colonna,
                              ui::StatusBar *stato);

// The alternatives list of the article on the document's current line, over
// its ARTICOLI, LISTINI, TAB_CLS (and FORNITOR with fornitori) at list
// listino: the code chosen, empty when none.
QString Alternativo_riga(Documento_base &doc, int listino, bool fornitori);
// The quotes of the party mmcc/ssss listed (F12, Scegli_preventivo over the
// document's CLIENTI): the header chosen made preventi's current record and
// returned, 0 when none was chosen.
uint32_t Preventivo_scelto(Tabella &preventi, Documento_base &doc, int mmcc, int ssss, bool offcon,
                           const std::function<void()> &prima_della_lista = {});

} // namespace vorn
