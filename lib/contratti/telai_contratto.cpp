/*
 * Decides which vehicle frames a sale contract may take, by joining two tests: the VAT code and
 * used flag must suit the kind of sale, and the frame must be in stock and uncommitted. One search
 * applies them to a typed frame and explains a refusal, the other filters the model's whole range
 * into a list. Codes are compared trimmed and in upper case. The searches move the tables they are
 * given and change their order, so callers should not count on MEZZITEL's position afterwards.
 */
#include "lib/contratti/telai_contratto.h"

#include "lib/archivi/archivi.h"
#include "lib/documenti/base/importi.h"

namespace vorn {

namespace {

// Index keys are built from fixed 20-character parts, so "AB" gets 18 spaces and the frame part
// starts at the same place for any model. Longer text is cut, which is why the searches compare
// the fields again after a seek.
QString pad20(const QString &s)
{
    return s.trimmed().toUpper().leftJustified(20, u' ', true);
}

// One text for all refusals of an existing frame; it does not tell which reason applied.
const QString kMotivi = QStringLiteral("ATTENZIONE !\n\n"
                                       "Il Telaio selezionato esiste, ma non può essere selezionato per\n"
                                       "uno dei seguenti motivi :\n\n"
                                       "- non è in giacenza\n"
                                       "- è già impegnato da Ordine\n"
                                       "- è già impegnato da Contratto\n"
                                       "- è soggetto ad aliquota su un Contratto Mezzo Usato\n"
                                       "- Telaio usato non soggetto ad aliquota su Contratto Mezzo Nuovo\n"
                                       "- Codice Iva inesistente\n\n"
                                       "Selezionare un'altro Telaio.");

// Stricter than Telaio_libero_contratto: a frame committed to the loaded contract itself does not
// pass, so a typed one can be told apart as Proprio.
bool liberoDaTutti(const Tabella &f)
{
    return f.GetDouble("GIACENZA") == 1 && f.GetDouble("IMPEGNATO") == 0 && f.GetDouble("IMPECONTR") == 0;
}

// A blank own frame matches nothing, not even a record whose TELAIO is blank.
bool proprio(const Tabella &f, const Regole_telaio_contratto &r)
{
    const QString mio = r.telaio_proprio.trimmed().toUpper();
    return !mio.isEmpty() && f.GetTrimString("TELAIO").toUpper() == mio;
}

} // namespace

bool Telaio_adatto_contratto(Tabella &tab_iva, const Tabella &f, const Regole_telaio_contratto &r, QString *messaggio)
{
    QString codice = f.GetTrimString("ALIQUOTA").toUpper();
    if (codice.isEmpty())
        codice = r.iva_listino.trimmed().toUpper();
    const double aliquota = Aliquota_iva(tab_iva, codice);
    const bool usato = f.GetInteger("USATO") == 1;
    // A new frame passes here whatever its rate, even with an unknown code; a used one needs a
    // rate above zero.
    if (!r.vendita_usato)
        return !usato || aliquota > 0;
    // Either used flag is enough. A rate above zero is refused without a message, so at 22 percent
    // messaggio stays untouched.
    if (!(usato || r.mezzo_usato) || aliquota > 0)
        return false;
    // Only zero and negative rates get this far. A negative one means the code was not found, and
    // a blank code is refused as well; what remains is an existing code at zero.
    if (aliquota < 0 || codice.isEmpty()) {
        if (messaggio)
            *messaggio = QStringLiteral("ATTENZIONE !\n\nTelaio ") + f.GetTrimString("TELAIO") +
                         QStringLiteral(" con Codice Iva ") + codice +
                         QStringLiteral(" nullo o inesistente in Tabella Aliquote/Esenzioni.\n\n"
                                        "Impossibile selezionare il Telaio.");
        return false;
    }
    return true;
}

// Being the contract's own frame excuses only IMPECONTR; stock must still be exactly 1 and no
// order may hold it.
bool Telaio_libero_contratto(const Tabella &f, const Regole_telaio_contratto &r)
{
    return f.GetDouble("GIACENZA") == 1 && f.GetDouble("IMPEGNATO") == 0 &&
           (f.GetDouble("IMPECONTR") == 0 || proprio(f, r));
}

Telaio_digitato Cerca_telaio_contratto(Tabella &mezzitel, Tabella &mezzi, Tabella &tab_iva, const QString &modello,
                                       const QString &telaio, const Regole_telaio_contratto &r)
{
    Telaio_digitato c;
    const QString m = modello.trimmed().toUpper(), t = telaio.trimmed().toUpper();
    if (t.isEmpty() || m.isEmpty())
        return c;
    mezzitel.Refresh();
    mezzitel.SetOrder(1);
    if (mezzitel.Seek(pad20(m) + pad20(t)) && !mezzitel.IsDeleted() &&
        mezzitel.GetTrimString("CODICE").toUpper() == m && mezzitel.GetTrimString("TELAIO").toUpper() == t) {
        // Set even when the frame is then refused; a frame of another model leaves it at 0.
        c.record = mezzitel.RecNo();
        QString rifiuto;
        const bool adatto = Telaio_adatto_contratto(tab_iva, mezzitel, r, &rifiuto);
        // Free and fitting is tested first, then ownership. The contract's own frame is therefore
        // accepted as Proprio even if its VAT code no longer fits, with the reason in avviso.
        if (adatto && liberoDaTutti(mezzitel)) {
            c.esito = Telaio_digitato::Da_prendere;
        } else if (proprio(mezzitel, r)) {
            c.esito = Telaio_digitato::Proprio;
            c.avviso = rifiuto;
        } else {
            c.esito = Telaio_digitato::Non_ammesso;
            c.avviso = rifiuto;
            c.messaggio = kMotivi;
        }
        return c;
    }
    // Order 2 is keyed on the frame alone, so it finds the frame under whatever model it was
    // loaded.
    mezzitel.SetOrder(2);
    if (mezzitel.Seek(pad20(t)) && !mezzitel.IsDeleted() && mezzitel.GetTrimString("TELAIO").toUpper() == t) {
        const QString altro = mezzitel.GetTrimString("CODICE").toUpper();
        QString desc = QStringLiteral("*** Inesistente ***");
        // MEZZI is borrowed only for the description and goes back to its record, unless it was at
        // end of file.
        const uint32_t torna = mezzi.Eof() ? 0 : mezzi.RecNo();
        mezzi.Refresh();
        mezzi.SetOrder(1);
        if (mezzi.Seek(pad20(altro)) && mezzi.GetTrimString("CODICE").toUpper() == altro)
            desc = mezzi.GetTrimString("DESC");
        if (torna)
            mezzi.Go(torna);
        c.esito = Telaio_digitato::Altro_mezzo;
        c.messaggio = QStringLiteral("ATTENZIONE !\n\nIl Telaio ") + t +
                      QStringLiteral(" è stato caricato al seguente Mezzo :\n\n") + altro + QStringLiteral(" - ") +
                      desc + QStringLiteral("\n\nSelezionare un'altro Telaio o cambiare il Mezzo.");
    }
    mezzitel.SetOrder(1);
    return c;
}

std::vector<Riga_telaio_libero> Telai_liberi_contratto(Tabella &mezzitel, Tabella &tab_dep, Tabella &tab_iva,
                                                       const QString &modello, const Regole_telaio_contratto &r)
{
    std::vector<Riga_telaio_libero> righe;
    const QString m = modello.trimmed().toUpper();
    if (m.isEmpty())
        return righe;
    tab_dep.Refresh();
    tab_dep.GoTop();
    const bool depositi = !tab_dep.Eof();
    mezzitel.Refresh();
    mezzitel.SetOrder(1);
    // The key holds only the model half, so a soft seek is needed to land on its first frame. It
    // is switched off at once so that later seeks on this table stay exact.
    mezzitel.SetSoftSeek(true);
    mezzitel.Seek(pad20(m));
    mezzitel.SetSoftSeek(false);
    for (; !mezzitel.Eof() && mezzitel.GetTrimString("CODICE").toUpper() == m; mezzitel.Skip(1)) {
        // No message is requested, so unsuitable frames are just left out. The contract's own
        // frame can pass the first test and be listed.
        if (mezzitel.IsDeleted() || !Telaio_libero_contratto(mezzitel, r) ||
            !Telaio_adatto_contratto(tab_iva, mezzitel, r))
            continue;
        Riga_telaio_libero x;
        x.record = mezzitel.RecNo();
        x.telaio = mezzitel.GetTrimString("TELAIO");
        x.desc = mezzitel.GetTrimString("DESC");
        x.targa = mezzitel.GetTrimString("TARGA");
        x.giacenza = mezzitel.GetDouble("GIACENZA");
        x.impegnato = mezzitel.GetDouble("IMPEGNATO");
        x.impecontr = mezzitel.GetDouble("IMPECONTR");
        const int deposito = mezzitel.GetInteger("DEPOSITO");
        if (depositi && deposito >= 1 && deposito <= 32) {
            const std::string campo = "DESC" + std::to_string(deposito);
            // Deposit 5 reads field DESC5; a number outside 1 to 32 or a missing field leaves the
            // name blank.
            if (tab_dep.FieldNum(campo) > 0)
                x.deposito = tab_dep.GetTrimString(campo);
        }
        righe.push_back(x);
    }
    return righe;
}

} // namespace vorn
