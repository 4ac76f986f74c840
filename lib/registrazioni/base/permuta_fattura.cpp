/*
 * Posts the vehicle taken in part exchange on an invoice as a purchase of its own: supplier,
 * frame, stock movement and, for some purchases, a row handed to accounting. A stored trade-in is
 * first located by its movement number and date, and the record numbers found steer both a change
 * and a deletion. Either one reverses the stored load while the movement line still holds the
 * price and causal it was posted with. A false result can come after some records have been
 * written, so the caller has to undo the bracket.
 */
#include "lib/registrazioni/base/permuta_fattura.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/costi.h"
#include "lib/documenti/giacenze.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"

namespace vorn {

namespace {

// The first live record at key in order 1 satisfying ok.
template <typename F> uint32_t primo(Tabella &t, const QString &chiave, F ok)
{
    t.Refresh();
    t.SetOrder(1);
    // Soft seek stops on the next key when the wanted one is missing, so ok must check the key
    // itself. It is switched off at once because the other searches here need an exact hit.
    t.SetSoftSeek(true);
    t.Seek(chiave);
    t.SetSoftSeek(false);
    for (; !t.Eof(); t.Skip(1)) {
        if (t.IsDeleted())
            continue;
        // ok answers 1 to take the record, 0 to pass over it and -1 once the records have left the
        // key, which ends the walk.
        const int r = ok();
        if (r < 0)
            break;
        if (r > 0)
            return t.RecNo();
    }
    return 0;
}

bool nelPiano(Tabella &piacon, int mmcc, int ssss)
{
    piacon.Refresh();
    piacon.SetOrder(1);
    return piacon.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) && !piacon.IsDeleted();
}

void contoPiano(Registrazione &reg, Tabella &piacon, int mmcc, int ssss, const QString &nome)
{
    reg.Accoda(piacon);
    piacon.ReplaceLong("PC_MMCC", mmcc);
    piacon.ReplaceLong("PC_SSSS", ssss);
    piacon.ReplaceString("PC_DESCRIZ", nome);
    piacon.Commit();
    Rileggi_dopo_commit(piacon);
}

// The model's load or its reversal, with the last cost after it.
bool progressivi(Tabelle_permuta &t, bool applica, int causale, uint32_t mezzo, uint32_t telaio, double valore,
                 int deposito, bool depositi, const QDate &data, int mmcc, int ssss)
{
    // The causal's number is also its record number in causamag, hence the range check. Without a
    // model or a usable causal there is no stock to move, and that counts as success.
    if (mezzo == 0 || causale <= 0 || uint32_t(causale) > t.causamag.RecCount())
        return true;
    Riga_magazzino r;
    r.quantita = 1;
    r.valore = valore;
    r.record_articolo = mezzo;
    r.record_telaio = telaio;
    r.data = applica ? data : QDate();
    r.depositi = depositi;
    r.deposito_entrata = deposito >= 1 && deposito <= 32 ? deposito : 0;
    r.tabella_depositi = &t.depositi;
    r.tabella_telai = &t.mezzitel;
    t.causamag.Go(uint32_t(causale));
    if (!Aggiorna_progressivi(applica, t.causamag, t.mezzi, r))
        return false;
    t.causamag.Go(uint32_t(causale));
    return Aggiorna_ultimo_costo(
        t.movdet, t.causamag, t.mezzi,
        {.record_articolo = mezzo, .tipo = QStringLiteral("M"), .mantieni = applica, .mmcc = mmcc, .ssss = ssss});
}

// Reverses the stored load (movement line current in movdet afterwards);
// a change reverses it only with its frame known too. The causal is the
// one stored on the line, not the panel's choice, which may have been
// edited since: the load is undone with the signs it was posted with. A
// reversal writes no date, so none is passed.
bool storna(Tabelle_permuta &t, const Permuta_salvata &s, bool depositi, bool con_telaio)
{
    // Nothing stored is nothing to undo, hence true. Deletion passes con_telaio false and so
    // reverses the model even when the frame was not found; deposito then stays 0.
    if (s.riga == 0 || s.mezzo == 0 || (con_telaio && s.telaio == 0))
        return true;
    t.movdet.Go(s.riga);
    const double prezzo = t.movdet.GetDouble("PREZZO");
    const int causale = t.movdet.GetInteger("CAUSALE");
    const int mmcc = t.movdet.GetInteger("MMCC"), ssss = t.movdet.GetInteger("SSSS");
    int deposito = 0;
    if (s.telaio > 0) {
        t.mezzitel.Go(s.telaio);
        deposito = t.mezzitel.GetInteger("DEPOSITO");
    }
    t.movdet.Go(s.riga);
    return progressivi(t, false, causale, s.mezzo, s.telaio, prezzo, deposito, depositi, QDate(), mmcc, ssss);
}

} // namespace

// A 0 in the result means not found, and the later steps skip that record. Without a movement line
// the search stops early, yet a header already found stays in the result and Elimina_permuta still
// deletes it.
Permuta_salvata Trova_permuta_salvata(Tabella &movmag, Tabella &movdet, Tabella &mezzi, Tabella &mezzitel,
                                      Tabella &totfat, int numero, const QDate &data)
{
    Permuta_salvata s;
    if (numero <= 0)
        return s;
    const QString k = Chiave_numero_data(numero, data);
    auto stesso = [&](Tabella &x) {
        return x.GetLong("N_REGISTRA") == numero && x.GetDate("DATA_REG") == data ? 1 : -1;
    };
    s.movimento = primo(movmag, k, [&] { return stesso(movmag); });
    s.riga = primo(movdet, k, [&] { return stesso(movdet); });
    if (s.riga == 0)
        return s;
    if (s.movimento > 0) {
        movmag.Go(s.movimento);
        s.mmcc = movmag.GetInteger("MMCC");
        s.ssss = movmag.GetInteger("SSSS");
    }
    movdet.Go(s.riga);
    if (s.mmcc <= 0 || s.ssss <= 0) {
        s.mmcc = movdet.GetInteger("MMCC");
        s.ssss = movdet.GetInteger("SSSS");
    }
    const QString modello = movdet.GetTrimString("ARTICOLO").toUpper();
    const QString telaio = movdet.GetTrimString("TELAIO").toUpper();
    mezzi.Refresh();
    mezzi.SetOrder(1);
    if (mezzi.Seek(modello) && !mezzi.IsDeleted())
        s.mezzo = mezzi.RecNo();
    mezzitel.Refresh();
    mezzitel.SetOrder(1);
    // The key joins the full-width CODICE and the frame number, so the model is padded: a
    // 4-character code in a 10-wide field gets 6 blanks.
    if (mezzitel.Seek(modello.leftJustified(mezzitel.FieldWidth(mezzitel.FieldNum("CODICE")), u' ') + telaio) &&
        !mezzitel.IsDeleted())
        s.telaio = mezzitel.RecNo();
    // The purchase handed over: its document's date and number, causal 0.
    if (s.movimento > 0) {
        movmag.Go(s.movimento);
        const QDate data_doc = movmag.GetDate("DATA_DOC");
        const int numero_doc = movmag.GetLong("N_DOCUMENT");
        // Suppliers can share a document date and number, so a row of another account is passed
        // over (0), while a different date, number or causal ends the search (-1). Number 118 of 5
        // March 2024 is sought as "20240305" + "   118" + "  0".
        s.totfat = primo(totfat, Data_chiave(data_doc) + Numero_con_spazi(numero_doc, 6) + Numero_con_spazi(0, 3), [&] {
            if (totfat.GetDate("DATA") != data_doc || totfat.GetLong("NUMERO") != numero_doc ||
                totfat.GetInteger("CAUSAM") != 0)
                return -1;
            return totfat.GetInteger("MMCC_CLI") == s.mmcc && totfat.GetInteger("SSSS_CLI") == s.ssss ? 1 : 0;
        });
    }
    movdet.Go(s.riga);
    return s;
}

Permuta_salvata Trova_permuta_salvata(Tabelle_permuta &t, int numero, const QDate &data)
{
    return Trova_permuta_salvata(t.movmag, t.movdet, t.mezzi, t.mezzitel, t.totfat, numero, data);
}

// Entries can be 0 (a new frame, no stored load) or repeat a record (a change that keeps the same
// frame or model), so whoever walks the list has to expect both.
std::vector<std::pair<Tabella *, uint32_t>> Record_permuta(Tabelle_permuta &t, const Permuta_fattura &p,
                                                           const Permuta_salvata &s)
{
    return {{&t.mezzitel, p.record_telaio},
            {&t.mezzitel, s.telaio},
            {&t.mezzi, p.record_mezzo},
            {&t.mezzi, s.mezzo},
            {&t.totfat, s.totfat}};
}

// The supplier is settled first because line, header and accounting row carry its account. Then
// the stored load is reversed, the frame written, the new line committed and its load applied;
// header and accounting row follow. True is also the result when no trade-in is present.
bool Carica_permuta(Registrazione &reg, Tabelle_permuta &t, const Permuta_fattura &p, const Carico_permuta &c,
                    const Permuta_salvata &s, QString *modello_stampa)
{
    if (!p.presente)
        return true;
    // The supplier: the customer's VAT number, else its tax code.
    Tabella &cl = t.clienti;
    cl.Go(c.record_cliente);
    const QString piva = cl.GetTrimString("COD_PARTIV").toUpper(), cf = cl.GetTrimString("COD_FISCAL").toUpper();
    const QString chiave = piva.isEmpty() ? cf : piva;
    const QString nome = cl.GetTrimString("RAG_SOC");
    Tabella &f = t.fornitor;
    f.Refresh();
    f.SetOrder(3);
    int mmcc = 0, ssss = 0;
    // The 16-character key is the VAT number or, where that is blank, the tax code. The loop
    // rebuilds it for each row, passes deleted rows and stops at the first row with another key.
    if (f.Seek(chiave.leftJustified(16, u' '))) {
        for (; !f.Eof(); f.Skip(1)) {
            const QString fp = f.GetTrimString("COD_PARTIV").toUpper();
            const QString propria = fp.isEmpty() ? f.GetTrimString("COD_FISCAL").toUpper() : fp;
            if (propria != chiave)
                break;
            if (!f.IsDeleted()) {
                mmcc = f.GetInteger("MMCC");
                ssss = f.GetInteger("SSSS");
                break;
            }
        }
    }
    if (mmcc > 0) {
        if (!nelPiano(t.piacon, mmcc, ssss))
            contoPiano(reg, t.piacon, mmcc, ssss, nome);
    } else {
        t.tab_aut.Refresh();
        t.tab_aut.Go(1);
        mmcc = t.tab_aut.GetInteger("AU_MCF1");
        ssss = t.tab_aut.GetInteger("AU_PROMCF1");
        f.SetOrder(1);
        // The search starts behind the stored counter: with 41 it tries 42 first and goes past any
        // number taken in the suppliers or in the accounts.
        do {
            ++ssss;
        } while (ssss <= 9999 && ((f.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) && !f.IsDeleted()) ||
                                  nelPiano(t.piacon, mmcc, ssss)));
        // Nothing has been written so far, so a stored load also stays as it was.
        if (ssss > 9999) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNel caricamento del Fornitore per la Permuta è stato "
                                            "superato\nil limite di 9999 sottoconti"));
            return true;
        }
        cl.Go(c.record_cliente);
        reg.Accoda(f);
        f.ReplaceLong("MMCC", mmcc);
        f.ReplaceLong("SSSS", ssss);
        for (const char *campo : {"RAG_SOC", "INDIRIZZO", "LOCALITA", "PROVINCIA", "CAP", "TELEFONO", "TELEFAX"})
            f.ReplaceString(campo, cl.GetTrimString(campo));
        f.ReplaceString("COD_PARTIV", piva);
        f.ReplaceString("COD_FISCAL", cf);
        f.Commit();
        Rileggi_dopo_commit(f);
        contoPiano(reg, t.piacon, mmcc, ssss, nome);
        // The counter moves to the number just used, so the next search starts behind it.
        t.tab_aut.Go(1);
        reg.Prima_di_modificare(t.tab_aut);
        t.tab_aut.ReplaceLong("AU_PROMCF1", ssss);
        t.tab_aut.Commit();
        Rileggi_dopo_commit(t.tab_aut);
    }

    // The load causal: consignment or a purchase with VAT, else outright.
    const bool conto_vendita = p.conto_vendita || p.aliquota_acquisto > 0;
    const int causale = conto_vendita ? c.causale_conto_vendita : c.causale_usato;
    bool consegna_carico = false;
    if (causale > 0 && uint32_t(causale) <= t.causamag.RecCount()) {
        t.causamag.Go(uint32_t(causale));
        consegna_carico = t.causamag.GetTrimString("AGG_TF").toUpper() == u"S";
    }
    if (conto_vendita && modello_stampa)
        modello_stampa->clear();

    // The stored load of a changed invoice goes first.
    if (!storna(t, s, c.depositi, true))
        return false;

    // The frame.
    Tabella &tel = t.mezzitel;
    uint32_t telaio = p.record_telaio;
    const bool telaio_nuovo = telaio == 0;
    if (telaio_nuovo) {
        reg.Accoda(tel);
        tel.ReplaceString("CODICE", p.codice);
        tel.ReplaceString("TELAIO", p.telaio);
        // The new frame's record number is read after this first commit and passed to the load;
        // the remaining fields are then written as for an existing frame.
        tel.Commit();
        Rileggi_dopo_commit(tel);
        telaio = tel.RecNo();
    } else {
        tel.Go(telaio);
        // An existing record is handed to Prima_di_modificare before its first write, while a new
        // one comes from Accoda. The same choice recurs for the line, the header and the
        // accounting row.
        reg.Prima_di_modificare(tel);
    }
    tel.ReplaceString("DESC", p.desc);
    tel.ReplaceString("MODELLO", p.modello);
    tel.ReplaceDouble("CILINDRATA", p.cilindrata);
    tel.ReplaceString("COLORE", p.colore);
    tel.ReplaceDouble("ANNO", p.anno);
    tel.ReplaceString("MARCA", p.marca);
    tel.ReplaceString("TARGA", p.targa);
    tel.ReplaceDouble("KM", p.km);
    tel.ReplaceDouble("PREZZOLOR", p.prezzo_lordo);
    tel.ReplaceDouble("PREZZO", p.prezzo);
    tel.ReplaceString("ALIQUOTA", p.iva_vendita);
    tel.ReplaceDouble("USATO", 1);
    // Takes the panel's flag alone, not the local conto_vendita, which a purchase with VAT also
    // sets.
    tel.ReplaceDouble("CVEND", p.conto_vendita ? 1 : 0);
    // Owner and document details come from the contract only when the frame is new; on a known
    // frame they are left as they stand.
    if (telaio_nuovo && c.contratti && c.record_contratto > 0) {
        Tabella &k = *c.contratti;
        k.Go(c.record_contratto);
        for (const char *campo : {"PROPRIETA", "INDIRIZZO", "LOCALITA", "CAP", "PROVINCIA", "COD_FISCAL", "COD_PARTIV",
                                  "DOCUMENTO", "NATOA", "CITTADINAN"})
            tel.ReplaceString(campo, k.GetTrimString(campo));
        for (const char *campo : {"NATOIL", "DATAINCINI", "DATAINCFIN"})
            tel.ReplaceDate(campo, k.GetDate(campo));
        tel.ReplaceDouble("PREZZORIC", p.prezzo_lordo);
        tel.ReplaceDouble("PREZZOTRA", k.GetDouble("PREZZOTRA"));
        tel.ReplaceDouble("MMCC", k.GetInteger("MMCCINC"));
        tel.ReplaceDouble("SSSS", k.GetInteger("SSSSINC"));
    }
    tel.Commit();
    Rileggi_dopo_commit(tel);
    // Deposits run from 1 to 32; 40, for instance, becomes 0, and the header stores that same
    // value.
    const int deposito = p.deposito >= 1 && p.deposito <= 32 ? p.deposito : 0;

    // The movement line.
    QString gruppo, classe;
    if (p.record_mezzo > 0) {
        t.mezzi.Go(p.record_mezzo);
        gruppo = t.mezzi.GetTrimString("GRUPPO").toUpper();
        classe = t.mezzi.GetTrimString("CLASSE");
    }
    Tabella &r = t.movdet;
    if (s.riga > 0) {
        r.Go(s.riga);
        reg.Prima_di_modificare(r);
    } else {
        reg.Accoda(r);
    }
    r.ReplaceLong("N_REGISTRA", c.numero_movimento);
    r.ReplaceDate("DATA_REG", c.data);
    // A later reversal reads this causal back from the line, together with PREZZO, MMCC and SSSS.
    r.ReplaceDouble("CAUSALE", causale);
    r.ReplaceString("ARTICOLO", p.codice);
    r.ReplaceString("DESC", p.desc);
    r.ReplaceString("IVA", p.iva_acquisto);
    r.ReplaceDouble("QTA", 1);
    r.ReplaceDouble("PREZZO", p.costo);
    r.ReplaceDouble("IMPORTO", p.costo);
    r.ReplaceString("GRUPPO", gruppo);
    r.ReplaceDouble("MMCC", mmcc);
    r.ReplaceDouble("SSSS", ssss);
    r.ReplaceString("CLASSE", classe);
    r.ReplaceString("TIPO", QStringLiteral("M"));
    r.ReplaceString("TELAIO", p.telaio);
    r.ReplaceDate("DATACOS", p.data_documento.isValid() ? p.data_documento : c.data);
    r.ReplaceString("TIPOMOV", QStringLiteral("C"));
    r.ReplaceDouble("IMPORTONET", p.costo);
    r.ReplaceDouble("COSTONET", p.costo);
    r.Commit();
    Rileggi_dopo_commit(r);
    if (!progressivi(t, true, causale, p.record_mezzo, telaio, p.costo, deposito, c.depositi, c.data, mmcc, ssss))
        return false;

    // The movement header.
    const double iva = p.aliquota_acquisto > 0 ? Calcola_percentuale(2, p.costo, p.aliquota_acquisto) : 0.0;
    const double totale = Arrotonda(2, p.costo + iva);
    Tabella &h = t.movmag;
    if (s.movimento > 0) {
        h.Go(s.movimento);
        reg.Prima_di_modificare(h);
    } else {
        reg.Accoda(h);
    }
    h.ReplaceLong("N_REGISTRA", c.numero_movimento);
    h.ReplaceDate("DATA_REG", c.data);
    h.ReplaceLong("N_DOCUMENT", p.numero_documento);
    h.ReplaceDate("DATA_DOC", p.data_documento);
    h.ReplaceDouble("CAUSALE", causale);
    h.ReplaceString("TIPO", QStringLiteral("C"));
    h.ReplaceString("SCELTACF", QStringLiteral("F"));
    h.ReplaceDouble("MMCC", mmcc);
    h.ReplaceDouble("SSSS", ssss);
    h.ReplaceDouble("DEP_ENTRA", deposito);
    h.ReplaceLong("COMMESSA", c.commessa);
    for (const char *campo : {"TMER", "TNET", "TIMP"})
        h.ReplaceDouble(campo, p.costo);
    h.ReplaceDouble("TIVA", iva);
    h.ReplaceDouble("TGEN", totale);
    h.Commit();
    Rileggi_dopo_commit(h);

    // The purchase handed over to accounting: an outright margin purchase only.
    Tabella &tf = t.totfat;
    if (!conto_vendita && c.consegna_contabile && c.causale_acquisto > 0) {
        if (s.totfat > 0) {
            tf.Go(s.totfat);
            reg.Prima_di_modificare(tf);
        } else {
            reg.Accoda(tf);
        }
        tf.ReplaceDouble("STATUS", 0);
        tf.ReplaceString("TIPO", QStringLiteral("CF"));
        // Date, number and account have to equal the movement header's DATA_DOC, N_DOCUMENT, MMCC
        // and SSSS: Trova_permuta_salvata finds the row again by them.
        tf.ReplaceDate("DATA", p.data_documento);
        tf.ReplaceLong("NUMERO", p.numero_documento);
        tf.ReplaceDouble("CAUSALE", c.causale_acquisto);
        tf.ReplaceDouble("MMCC_CLI", mmcc);
        tf.ReplaceDouble("SSSS_CLI", ssss);
        tf.ReplaceDouble("T_FATTURA", totale);
        tf.ReplaceString("C_IVA1", p.iva_acquisto);
        tf.ReplaceDouble("T_IMP1", p.costo);
        tf.ReplaceDouble("T_IVA1", iva);
        tf.ReplaceString("C_IVA6", p.iva_margine);
        tf.ReplaceDouble("I_IMP1", p.costo);
        tf.ReplaceDouble("COMMESSA", c.commessa);
        tf.ReplaceString("DESCBENE", (p.telaio.trimmed() + u'/' + p.desc.trimmed()).leftJustified(90, u' ', true));
        tf.Commit();
        Rileggi_dopo_commit(tf);
    } else if (s.totfat > 0 && (conto_vendita ? !consegna_carico : !c.consegna_contabile)) {
        // A consignment keeps it while its load causal hands over; an
        // outright one while the invoice causal does.
        Elimina_record_documento(reg, tf, s.totfat);
    }
    return true;
}

// The line is deleted only after the reversal has read it. The frame, the supplier and its account
// are not deleted here. False comes after the header's deletion, so the caller has to undo the
// bracket.
bool Elimina_permuta(Registrazione &reg, Tabelle_permuta &t, const Permuta_salvata &s, const Carico_permuta &c)
{
    if (s.movimento > 0)
        Elimina_record_documento(reg, t.movmag, s.movimento);
    if (!storna(t, s, c.depositi, false))
        return false;
    if (s.riga > 0)
        Elimina_record_documento(reg, t.movdet, s.riga);
    if (s.totfat > 0)
        Elimina_record_documento(reg, t.totfat, s.totfat);
    return true;
}

} // namespace vorn
