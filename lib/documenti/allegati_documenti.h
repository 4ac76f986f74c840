#pragma once
// Files a user attaches to a document that becomes an e-invoice: kept in
// the "ALLEGATI" folder of the document's month of XML files, each under
// the document's prefix "<yy>_<nnnnnn>[-<series>]_<cc>_" and its own name
// cut to 44 characters with the extension. The e-invoice writer embeds
// the files of that prefix.

#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace vorn {

// One row of a document's attachments list.
struct Riga_allegato
{
    QString nome;       // shown to the user
    QString cartella;   // folder of the file
    QString percorso;   // file to copy from, or the stored copy
    QString archiviato; // the stored copy; "" until the document is saved
};

QString Prefisso_allegato(const QDate &data, const QString &sezionale, int numero, int secondo);
// The file's own name, cut so that name and extension stay within 44.
QString Nome_allegato(const QString &file);

// Stores the new files of the list (those not in the folder already) in
// the month's ALLEGATI folder, only when it exists (nothing is made); a
// file that cannot be copied is told and skipped.
void Copia_allegati_xml(const QDate &data, const QString &sezionale, int numero, int secondo,
                        const std::vector<Riga_allegato> &elenco);
// The stored attachments of the document, in folder order.
std::vector<Riga_allegato> Carica_allegati_xml(const QDate &data, const QString &sezionale, int numero, int secondo);

// The same for the PDF copies of orders and quotes: the ALLEGATI folder of
// the document kind's month folder (tipo "ORDINI_CLIENTI", ...), the
// files named "<yy>_<nnnnnn>_<ss>_<name>" (solo_numero: "<number>_<name>").
// crea: the folders made.
QString Cartella_allegati_pdf(const QDate &data, const QString &tipo, bool crea);
void Copia_allegati_pdf(const QDate &data, const QString &tipo, int numero, const std::vector<Riga_allegato> &elenco,
                        int sequenza = 0, bool solo_numero = false);
// The document's stored attachments: its own prefix first, then the old
// "<number>_" names that are no document's "<yy>_<nnnnnn>_<ss>_" name.
std::vector<Riga_allegato> Carica_allegati_pdf(const QDate &data, const QString &tipo, int numero, int sequenza = 0);
// Stored copies removed from disk (a failure is ignored).
void Elimina_allegati(const QStringList &archiviati);

} // namespace vorn
