/*
 * Finds a vehicle frame's record from typed text and decides whether a frame may go on a document
 * line. VerificaTelaio reads the row's stock, commitments and VAT code, looks up the rate and
 * leaves the margin rule to Verifica_iva_margine, which touches no table. Codes and frame numbers
 * are compared trimmed and in upper case on both sides. No state is kept between calls, but the
 * lookup and the check both move the table they are given.
 */
#include "lib/documenti/base/telai.h"

#include "lib/archivi/archivi.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/messaggi.h"

#include <memory>

namespace vorn {

namespace {

QString pulito(const QString &s)
{
    return s.trimmed().toUpper();
}

// Pads or cuts to exactly 20 characters, so that in the model plus frame key the frame part starts
// at the 21st character whatever the model's length. Longer values that differ only after the 20th
// character give the same key, which is one reason the fields are compared again after each Seek.
QString chiave20Telaio(const QString &s)
{
    return s.leftJustified(20, QLatin1Char(' '), true);
}

} // namespace

bool Verifica_iva_margine(const QString &codice_dato, double aliquota, bool usato, const Regole_telaio &r)
{
    QString codice = pulito(codice_dato);
    const QString vendita = pulito(r.iva_margine_vendita), acquisto = pulito(r.iva_margine_acquisto);
    // With sale code M1 and purchase code M2, a frame carrying M1 is treated as M2 on a purchase,
    // so it passes the comparison with altro (M1) below. On the sale side nothing is swapped and a
    // frame carrying M2 is refused.
    if (r.lato_acquisto && !codice.isEmpty() && codice == vendita)
        codice = acquisto;
    const QString altro = r.lato_acquisto ? vendita : acquisto;
    if (r.documento_margine)
        return usato && aliquota <= 0 && !codice.isEmpty() && codice != altro;
    // An ordinary code ends here and is accepted whatever its rate. So is an empty one, as long as
    // both margin codes are filled in.
    if (codice != vendita && codice != acquisto)
        return true;
    return r.margine_ammesso && codice != altro;
}

bool VerificaTelaio(Tabella &mezzitel, int record, const Regole_telaio &r, bool messaggi)
{
    // Without a record or a VAT table the frame is accepted unread: the table is not moved and no
    // message appears.
    if (record <= 0 || !r.tab_iva)
        return true;
    mezzitel.Go(uint32_t(record));
    const QString codice = pulito(mezzitel.GetTrimString("ALIQUOTA"));
    const bool usato = mezzitel.GetInteger("USATO") == 1;
    const double giacenza = mezzitel.GetDouble("GIACENZA");
    const double impegnato = mezzitel.GetDouble("IMPEGNATO");
    const double contratto = mezzitel.GetDouble("IMPECONTR");
    const double aliquota = Aliquota_iva(*r.tab_iva, codice);
    const bool carico = r.segno.trimmed() == u"+";

    const bool ivaOk = Verifica_iva_margine(codice, aliquota, usato, r);
    // A load needs stock 0, while an unload needs stock exactly 1 with neither an order nor a
    // contract holding the frame. For example, stock 1 with IMPEGNATO 1 is refused on an unload,
    // whereas a load looks at the stock alone.
    const bool accettato = ivaOk && (carico ? giacenza == 0 : giacenza == 1 && impegnato == 0 && contratto == 0);

    // The first reason that applies is the one shown, stock and commitments before VAT. Each
    // branch implies that accettato is false, so an accepted frame leaves the text empty; a new
    // branch must keep this, or a frame would be accepted with a warning.
    QString messaggio;
    if (!carico && giacenza != 1)
        messaggio = QStringLiteral("ATTENZIONE !\n\nIl Telaio selezionato non è più in Giacenza.");
    else if (!carico && impegnato != 0)
        messaggio = QStringLiteral("ATTENZIONE !\n\nIl Telaio selezionato è stato impegnato da un Ordine Cliente.");
    else if (!carico && contratto != 0)
        messaggio = QStringLiteral("ATTENZIONE !\n\nIl Telaio selezionato è stato impegnato da un Contratto.");
    else if (carico && giacenza != 0)
        messaggio = QStringLiteral("ATTENZIONE !\n\nIl Telaio selezionato è già in Giacenza.");
    else if (r.documento_margine && !usato)
        messaggio = QStringLiteral("ATTENZIONE !\n\nIl Telaio selezionato non è classificato come USATO.");
    else if (!accettato)
        messaggio = QStringLiteral("ATTENZIONE !\n\nIl Telaio non può essere selezionato per uno dei seguenti "
                                   "motivi :\n\n- codice IVA non specificato o inesistente\n") +
                    (r.documento_margine
                         ? QStringLiteral("- codice IVA soggetto ad aliquota su un Documento a Regime del Margine")
                         : QStringLiteral("- codice IVA relativo al Regime del Margine su un Documento soggetto ad "
                                          "IVA."));
    if (messaggi && !messaggio.isEmpty())
        Mostra_messaggio(messaggio);
    return accettato;
}

int Trova_telaio(Telaio_cercato &c)
{
    const QString telaio = pulito(c.telaio), modello = pulito(c.modello);
    Tabella *mezzitel = c.mezzitel;
    // The results are cleared before the first return, so a structure used for a second search
    // can't show the previous frame.
    c.descrizione.clear();
    c.codice_mezzo.clear();
    c.telaio_trovato.clear();
    c.gia_caricato = false;
    if (telaio.isEmpty())
        return 0;

    // Declared outside the block because t refers to this table until the last field is read; it
    // is destroyed on every way out.
    std::unique_ptr<Tabella> propria;
    if (!mezzitel || !mezzitel->IsOpen()) {
        propria = std::make_unique<Tabella>(QStringLiteral("MEZZITEL"));
        Tabella catalogo(QStringLiteral("TABM2"));
        if (!Apri_archivi(false, {propria.get()}, {}, catalogo, true))
            return 0;
        mezzitel = propria.get();
    }
    Tabella &t = *mezzitel;
    // Both orders are needed: 1 is searched by model plus frame, 2 by frame alone.
    if (t.IndexCount() < 2)
        return 0;
    t.Refresh();

    bool trovato = false;
    if (modello.isEmpty()) {
        t.SetOrder(2);
        trovato = t.Seek(chiave20Telaio(telaio)) && pulito(t.GetTrimString("TELAIO")) == telaio;
    } else {
        t.SetOrder(1);
        trovato = t.Seek(chiave20Telaio(modello) + chiave20Telaio(telaio)) &&
                  pulito(t.GetTrimString("CODICE")) == modello && pulito(t.GetTrimString("TELAIO")) == telaio;
        // This second search only informs the user. trovato stays false, so the function still
        // returns 0 with the descriptive results empty, and gia_caricato is what tells this case
        // from a frame that doesn't exist.
        if (!trovato) {
            t.Refresh();
            t.SetOrder(2);
            if (t.Seek(chiave20Telaio(telaio)) && pulito(t.GetTrimString("TELAIO")) == telaio) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nTelaio : ") + telaio + QStringLiteral("\n") +
                                 QStringLiteral("Codice Mezzo selezionato : ") + modello + QStringLiteral("\n\n") +
                                 QStringLiteral("Il Telaio è stato già caricato al") + QStringLiteral("\n\n") +
                                 QStringLiteral("Codice Mezzo : ") + t.GetTrimString("CODICE"));
                c.gia_caricato = true;
            }
        }
    }
    if (!trovato)
        return 0;
    c.descrizione = t.GetTrimString("DESC");
    c.codice_mezzo = pulito(t.GetTrimString("CODICE"));
    c.telaio_trovato = pulito(t.GetTrimString("TELAIO"));
    return int(t.RecNo());
}

} // namespace vorn
