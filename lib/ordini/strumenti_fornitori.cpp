/*
 * Supplies the supplier order and quote windows with their board settings, their temporary index
 * names and the change of a quote's state. The first two are plain choices on the preventivo flag;
 * the last writes to the table under a record lock.
 */
#include "lib/ordini/strumenti_fornitori.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/registrazioni/lavagna_documenti.h"
#include "platform/table/table_error.h"

namespace vorn {

void Lavagna_fornitore(Documento_lavagna &d, bool preventivo, int mmcc, int ssss)
{
    const QString documento = preventivo ? QStringLiteral("Preventivo") : QStringLiteral("Ordine");
    d.campo_qta = preventivo ? "QTA" : "QTAORD";
    d.campo_note = preventivo ? nullptr : "NOTE";
    d.descrizione_barre = preventivo;
    d.confezioni = false;
    d.novalori = false;
    d.split_payment = 0;
    d.iva_cliente.clear();
    // A board unit "IM" (a gift at cost) means nothing on a purchase.
    d.um_vuote = {QStringLiteral("IM")};
    // For a quote the field is not assigned, so it keeps whatever d already held.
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
    // The dot belongs to the quote's prefix: the full names are "_OFFFMOV.1.NTX" and
    // "_ORDMOVF1.NTX".
    return preventivo ? QStringLiteral("_OFFFMOV.") : QStringLiteral("_ORDMOVF");
}

QString Cambia_stato_preventivo_fornitore(Tabella &offfor, uint32_t record)
{
    const int scelta = Messaggio_pulsanti(QStringLiteral("Operazione da effettuare per il cambio STATO a \n"),
                                          QStringLiteral(" Documento "),
                                          {QStringLiteral("DA CONFERMARE"), QStringLiteral("CONFERMATO"),
                                           QStringLiteral("SOSPESO"), QStringLiteral("Annulla")});
    // Button 4 is "Annulla"; it and every other answer outside 1 to 3 end here, before the table
    // is touched.
    if (scelta < 1 || scelta > 3)
        return {};
    const QString stato = QStringList{QStringLiteral("D"), QStringLiteral("C"), QStringLiteral("S")}[scelta - 1];
    offfor.Refresh();
    // Remembers whether the caller already held the lock, so that only a lock taken here is
    // released below.
    const bool proprio = offfor.Locked(record);
    if (!proprio && !Blocca_record(offfor, record, QStringLiteral("Preventivo Fornitore")))
        return {};
    QString scritto;
    try {
        offfor.Go(record);
        // Checked again once the lock is held, since the record may have been deleted in the
        // meantime.
        if (!offfor.Eof() && !offfor.IsDeleted()) {
            offfor.ReplaceString("STATO", stato);
            offfor.Commit();
            // Set only after Commit, so a failed write returns an empty state.
            scritto = stato;
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        scritto.clear();
    }
    // Placed after the catch, so the lock is also released when a TableError interrupted the
    // write.
    if (!proprio)
        offfor.Unlock(record);
    return scritto;
}

} // namespace vorn
