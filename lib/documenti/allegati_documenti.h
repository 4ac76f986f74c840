#pragma once
// Files a user attaches to a document that becomes an e-invoice: kept in
// the "ALLEGATI" folder of the document's month of XML files, each under
// the document's prefix "<yy>_<nnnnnn>[-<series>]_<cc>_" and its own name
// cut to 44 characters with the extension. The e-invoice writer embeds
// the files of that prefix.

#include <QDate>
#include <QString>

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

// Stores the new files of the list (those not in the folder already);
// a file that cannot be copied is told and skipped.
void Copia_allegati_xml(const QDate &data, const QString &sezionale, int numero, int secondo,
                        const std::vector<Riga_allegato> &elenco);
// The stored attachments of the document, in folder order.
std::vector<Riga_allegato> Carica_allegati_xml(const QDate &data, const QString &sezionale, int numero, int secondo);

} // namespace vorn
