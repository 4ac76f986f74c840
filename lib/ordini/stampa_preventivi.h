#pragma once
// The print of a saved customer quote through its print model (TAB_MAG
// MODPRE, "PREVENTIVI" when empty): pipelines PP_PREVENTI, PP_STAMPA (the
// line buffer, each line putting PP_ARTICOLI on its article), PP_CLIENTI,
// PP_CONDPAG and PP_DITTA; the LBS_ labels; the signature; and the PDF copy
// <yy>_<nnnnnn>_preventivo_cliente.pdf in the PREVENTIVI_CLIENTI folder of
// the documents archive.

#include "lib/ordini/stampa_ordini.h"

#include <QDate>
#include <QString>

namespace vorn {

class Preventivo_cliente;

using Stampa_preventivo = Stampa_cliente;

// "24_000123_preventivo_cliente.pdf" for quote 123 of 2024.
QString Nome_pdf_preventivo(int numero, const QDate &data);
QString Modello_preventivi(Preventivo_cliente &p);
// A deleted quote's PDF and attachments: the files of the archive folder
// named "<yy>_<nnnnnn>_..." after it; another document's files stay.
void Elimina_pdf_preventivo(int numero, const QDate &data);

// The quote's print: its model, PREVENTI, no vehicles.
Modello_cliente Modello_preventivo_cliente(Preventivo_cliente &p);
// Prints the quote the save left positioned (header record and buffer);
// the archive PDF written, "" when none. Nothing without a template.
QString Stampa_preventivo_cliente(Preventivo_cliente &p, const Stampa_preventivo &s);

} // namespace vorn
