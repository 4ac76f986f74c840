/*
 * Describes the customer quote to the shared print in stampa_ordini and removes a deleted quote's
 * files from the archive. The file name, the deletion prefix and the print all go through
 * Nome_pdf_preventivo, so they stay in step.
 */
#include "lib/ordini/stampa_preventivi.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/documenti/righe_documento.h"
#include "lib/ordini/preventivi_cliente.h"

#include <QDir>
#include <QFile>

namespace vorn {

QString Nome_pdf_preventivo(int numero, const QDate &data)
{
    return Nome_pdf_cliente(numero, data, QStringLiteral("preventivo_cliente"));
}

// Takes MODPRE from the first record of TAB_MAG and leaves the table there. An empty table, seen
// by Eof after GoTop, gives the same default as an empty field.
QString Modello_preventivi(Preventivo_cliente &p)
{
    Tabella &mag = p.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    const QString modello = mag.Eof() ? QString() : Campo_maiuscolo(mag, "MODPRE");
    return modello.isEmpty() ? QStringLiteral("PREVENTIVI") : modello;
}

void Elimina_pdf_preventivo(int numero, const QDate &data)
{
    const QString cartella = Cartella_documenti(data, QStringLiteral("PREVENTIVI_CLIENTI"), true);
    if (cartella.isEmpty() || numero <= 0)
        return;
    // For quote 123 of 2024 this is "24_000123_", which matches the PDF and a "24_000123_foto.jpg"
    // but not "24_000124_".
    const QString prefisso = Nome_pdf_preventivo(numero, data).left(10); // "yy_nnnnnn_"
    const QDir d(cartella);
    for (const QString &f : d.entryList(QDir::Files))
        if (f.startsWith(prefisso, Qt::CaseInsensitive))
            QFile::remove(d.filePath(f));
}

Modello_cliente Modello_preventivo_cliente(Preventivo_cliente &p)
{
    Modello_cliente m;
    m.modello = Modello_preventivi(p);
    m.testata = QStringLiteral("PREVENTI");
    m.pipeline_testata = QStringLiteral("PP_PREVENTI");
    m.domanda_ristampa = QStringLiteral("Si vuole ristampare il Preventivo ?");
    m.tipo_cartella = QStringLiteral("PREVENTIVI_CLIENTI");
    m.nome_pdf = Nome_pdf_preventivo(p.testata.numero, p.testata.data);
    // Makes the shared print fill the eco labels and leave the tag alone; mezzi stays false, so
    // MEZZI is never requested.
    m.preventivo = true;
    return m;
}

QString Stampa_preventivo_cliente(Preventivo_cliente &p, const Stampa_preventivo &s)
{
    return Stampa_documento_cliente(p, Modello_preventivo_cliente(p), s);
}

} // namespace vorn
