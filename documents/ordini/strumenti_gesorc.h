#pragma once
// The order form's tools that take lines from elsewhere or work on the lines
// being entered: the quote button beside the quote reference (a quote taken
// into the order), " F5 - Componenti" and " Lista prelievo". Installed once
// by the form.

#include <QString>

namespace vorn {

class TFM_GESORC;

void Installa_strumenti_ordine(TFM_GESORC &f);
// "F7 - Acconti" (gesorc_acconti.cpp): the page, its grid and footers.
void Installa_acconti(TFM_GESORC &f);
// The causal and customer checks of the page (false: shown, focus moved).
bool Acconti_accessibili(TFM_GESORC &f);
void Pagina_acconti(TFM_GESORC &f);
void Mostra_totali_acconti(TFM_GESORC &f);

// BTR_OFFERTA: an open quote of the customer (or of any customer) into the
// new order.
void Scegli_preventivo_ordine(TFM_GESORC &f);
// AE_OFFNUM left: another number runs the selection, 0 drops the quote.
void Uscita_numero_preventivo(TFM_GESORC &f);
// The quote number and its button: open on a new order only.
void Pannello_preventivo(TFM_GESORC &f, bool attivo);
void Componenti_ordine(TFM_GESORC &f);
void Lista_prelievo_ordine(TFM_GESORC &f);
// The description of the job typed in the header (empty for none), for the
// order print and the picking list.
QString Descrizione_commessa_ordine(const TFM_GESORC &f);
// F6 and TB_GRUPPI: the "Gruppi" page from the lines page.
void Gruppi_ordine(TFM_GESORC &f);

} // namespace vorn
