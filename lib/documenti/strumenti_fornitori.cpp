/*
 * Sets up the line board and the search index prefix for supplier documents, one flag choosing
 * between the quote and the order variant.
 */
#include "lib/documenti/strumenti_fornitori.h"

#include "lib/documenti/lavagna_documenti.h"

namespace vorn {

void Lavagna_fornitore(Documento_lavagna &d, bool preventivo, int mmcc, int ssss)
{
    const QString documento = preventivo ? QStringLiteral("Preventivo") : QStringLiteral("Ordine");
    d.campo_qta = preventivo ? "QTA" : "QTAORD";
    d.campo_note = preventivo ? nullptr : "NOTE";
    d.descrizione_barre = preventivo;
    // Written even where the value is neutral, so a board used before with other settings carries
    // nothing over.
    d.confezioni = false;
    d.novalori = false;
    d.split_payment = 0;
    d.iva_cliente.clear();
    // For a quote this question stays as the caller left it in d.
    if (!preventivo)
        d.domanda_ricalcolo = QStringLiteral(
            "ATTENZIONE !\n\nSi vogliono ricalcolare in base alla tipologia\ndel movimento il Prezzo e gli Sconti ?");
    d.prezzo_mancante = QStringLiteral("Prezzo di Acquisto");
    d.domanda_fornitore =
        QStringLiteral("ATTENZIONE !\n\nSi vogliono importare solo i codici relativi al Fornitore\nspecificato "
                       "nell'intestazione ") +
        documento + QStringLiteral(" ?");
    d.mmcc = mmcc;
    d.ssss = ssss;
}

QString Prefisso_ricerca_righe_fornitore(bool preventivo)
{
    return preventivo ? QStringLiteral("_OFFFMOV.") : QStringLiteral("_ORDMOVF");
}

} // namespace vorn
