#pragma once
// Folders of the documents' PDF copies and e-invoice files under Area_xmlpdf:
//   <Area_xmlpdf>/<company identifier>/<year>/PDF/<kind>/<Italian month>
//   <Area_xmlpdf>/<company identifier>/<year>/XML/<Italian month>
// The company identifier names a folder, so a value with a path separator
// or ".." is refused.

#include <QDate>
#include <QString>

namespace vorn {

class Tabella;

// The company's folder name (VAT number, else tax code, else the fiscal
// identifier), "" when none is usable.
QString Identificativo_cartella_ditta();

// The folder of the PDF copies of kind ("DDT", "FATTURE") at the date, or
// with "XML" the folder of the e-invoice files (<year>/XML/<month>);
// created when missing unless solo_ricerca. "" when Area_xmlpdf is not set
// or missing, the identifier is unusable or the folder cannot be made (that
// one told with the path reached).
QString Cartella_documenti(const QDate &data, const QString &tipo, bool solo_ricerca);
// The folder of the e-invoice files at the date: <...>/<year>/XML/<month>.
QString Cartella_documenti_xml(const QDate &data, bool solo_ricerca);
// The file of the folder named so whatever its case, "" when none.
QString File_in_cartella(const QString &cartella, const QString &nome);
// The e-invoice file name of a progressive: IT<transmitter code>_<sigla>.xml
// (ditta: the company table, read at its first record).
QString Nome_file_xml_fattura(Tabella &ditta, const QString &sigla);

} // namespace vorn
