#pragma once
// The columns the lists of documents by number (transport documents,
// invoices, receipts) build alike: the document's head, the lines' first
// columns and discounts, the lines' first bands.

#include "selezioni/lista_stampa.h"

#include "platform/ui/grid_model.h"

#include <QString>

#include <vector>

namespace vorn {

// The print settings of a document list: its template, workbook title,
// margins and built-in layout; the waiting text and the messages of no rows
// and of a failed statement the lists share.
Lista_stampa::Impostazioni_lista Impostazioni_stampa_documenti(const QString &modello, const QString &excel,
                                                               bool margini, std::function<QByteArray()> interno);

// A column of the grid g: its field, its caption (UTF-8), band, kind, width
// and picture.
ui::GridColumn Colonna_griglia(const QString &g, const char *campo, const char *titolo, int banda, char tipo,
                               int larghezza, const char *picture = "");
// Number, section, date, abbreviation, state, causal (code, description),
// account (MMCC, SSSS, name with its caption); the number counts the rows.
std::vector<ui::GridColumn> Testa_documento(const QString &g, const char *ragione_sociale);
// Kind, article, description, the frame (telaio), unit, VAT, quantity, price
// and amount in the first two bands (larghe: the wider pictures; senza_zeri:
// quantity and price without their trailing zero decimals).
std::vector<ui::GridColumn> Righe_documento(const QString &d, bool telaio, bool larghe, bool senza_zeri = false);
// The two discounts of a line in band 2 (listino: the list discount too).
void Sconti_righe_documento(std::vector<ui::GridColumn> &c, const QString &d, bool listino, bool senza_zeri = false);
// The lines' bands: store codes, the line, the discounts, then the member's.
std::vector<ui::GridBand> Bande_documento(std::vector<ui::GridBand> coda);

} // namespace vorn
