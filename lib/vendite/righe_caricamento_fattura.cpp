/*
 * Ties the lines of a loaded invoice back to their customer orders, and feeds new lines into its
 * buffer from picked orders, from the lavagna and from computed costs. Ordini_fattura owns the
 * order tables and the header locks, which outlast a single call. The picking adapter answers
 * table requests from there or from the document, and completes article lines. The lavagna and
 * cost functions fill a structure with tables and callbacks, then hand it to a routine that calls
 * back for amounts and accounts. They share the buffer's current record, so the position is
 * restored after lookups that may move it.
 */
#include "lib/vendite/righe_caricamento_fattura.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/registrazioni/base/disponibilita.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/base/ordini_movimento.h"
#include "lib/registrazioni/lavagna_documenti.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/prelievo_ordini.h"
#include "lib/vendite/costi_documento_cliente.h"
#include "lib/vendite/prelievo_ordini_fattura.h"

namespace vorn {

// The tables are only named here; nothing is opened until Apri, so an invoice without order lines
// never touches them.
struct Ordini_fattura::Impl
{
    Tabella ordcli{QStringLiteral("ORDCLI")}, ordmovc{QStringLiteral("ORDMOVC")}, depositi{QStringLiteral("DEPOSITI")},
        catalogo{QStringLiteral("TABM2")};
};

Ordini_fattura::Ordini_fattura() : d(std::make_unique<Impl>()) {}

Ordini_fattura::~Ordini_fattura()
{
    Chiudi();
}

bool Ordini_fattura::Apri()
{
    // ORDCLI answers for the whole group: a failed opening goes through Chiudi, so it is never
    // left open without the others.
    if (d->ordcli.IsOpen())
        return true;
    if (Apri_archivi(false, {&d->ordcli, &d->ordmovc, &d->depositi},
                     {QStringLiteral("ORDCLI"), QStringLiteral("ORDMOVC"), QStringLiteral("DEPOSITI")}, d->catalogo,
                     true))
        return true;
    Chiudi();
    return false;
}

void Ordini_fattura::Chiudi()
{
    // Testing each table lets this run after a partial opening, and again from the destructor when
    // everything is already closed.
    for (Tabella *t : {&d->ordcli, &d->ordmovc, &d->depositi, &d->catalogo})
        if (t->IsOpen()) {
            t->Unlock(0);
            t->Close();
        }
}

Tabella &Ordini_fattura::Testate()
{
    return d->ordcli;
}

Tabella &Ordini_fattura::Righe()
{
    return d->ordmovc;
}

Tabella &Ordini_fattura::Depositi()
{
    return d->depositi;
}

// Frees the order headers but keeps the tables open, so the next document can use them without
// another Apri.
void Ordini_fattura::Sblocca()
{
    if (d->ordcli.IsOpen())
        d->ordcli.Unlock(0);
}

// Rebuilds the order links of a loaded invoice and returns in lista one entry per order, however
// many lines come from it. With two lines of order 15 and one with ORDINE 0, both order lines get
// their ORDMOVC record, the third is skipped and lista holds order 15 once. False means an order
// header was held elsewhere.
bool Ordini_fattura::Ordini_righe(Tabella &b, QString &lista, bool sola_lettura)
{
    lista.clear();
    // Only an invoice with lines from orders needs the order tables.
    bool da_ordini = false;
    for (uint32_t i = 1; i <= b.RecCount() && !da_ordini; ++i) {
        b.Go(i);
        da_ordini = !b.IsDeleted() && b.GetInteger("ORDINE") > 0;
    }
    if (!da_ordini || !Apri())
        return true;
    Tabella &o = d->ordcli;
    Tabella &r = d->ordmovc;
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        const int numero = b.GetInteger("ORDINE");
        const QDate data = b.GetDate("DATAORD");
        const QString articolo = b.GetTrimString("ARTICOLO").toUpper();
        // A ".3" line is passed over even when it carries an order number: its link fields stay as
        // loaded and it locks nothing.
        if (b.IsDeleted() || numero <= 0 || Codice_riga_speciale(articolo) == u".3")
            continue;
        // The header is looked up first, since without it there is no order line to search for;
        // riga 0 covers both a missing header and a missing line.
        const int testata = Trova_ordine(numero, Data_testo(data), QStringLiteral("C"), &o, false, true);
        const uint32_t riga = testata > 0 ? Controllo_riferimento_ordine(r, {.numero = numero,
                                                                             .dettaglio = b.GetInteger("DETTAGLIO"),
                                                                             .data = Data_testo(data),
                                                                             .tipo = b.GetTrimString("TIPO").toUpper(),
                                                                             .articolo = articolo,
                                                                             .messaggi = false})
                                          : 0;
        b.Go(i);
        // An order or order line gone: the line keeps its goods, not the link.
        if (riga == 0) {
            Togli_ordine_riga(b);
        } else {
            // The loaded quantity is kept beside the editable one: a line read with QTA 4 has
            // QTAPRE 4, and still has it after the user types 6.
            b.ReplaceDouble("QTAPRE", b.GetDouble("QTA"));
        }
        // Both fields start equal, and both are 0 for a lost link, so no old record number
        // survives from the stored line.
        b.ReplaceDouble("RECOCF", riga);
        b.ReplaceDouble("RECOCFPRE", riga);
        b.Commit();
        // This test comes after the writes on purpose: a second line of an order already listed
        // still needs its own record, but no second lock or entry.
        if (riga == 0 || Ordine_preso(lista, numero, data))
            continue;
        // An invoice that cannot be saved holds nothing.
        if (!sola_lettura && !o.Locked(uint32_t(testata)) && !o.Rlock(uint32_t(testata))) {
            // Orders met earlier in the loop stay locked and listed at this exit; Sblocca is what
            // lets them go.
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dettaglio Ordine n° ") + QString::number(numero) +
                             QStringLiteral(" bloccato da altro utente.\n\nImpossibile visualizzare il documento."));
            return false;
        }
        lista += Voce_ordine_preso(numero, data, uint32_t(testata));
    }
    return true;
}

namespace {

// Lets the order picking write into an invoice. It keeps a reference to the order tables and its
// own copy of the picking state, so later changes to the caller's state do not reach it.
class Prelievo_in_fattura_righe final : public Prelievo_in_fattura_base
{
public:
    Prelievo_in_fattura_righe(Documento_fattura &f, Ordini_fattura &o, const Stato_prelievo &s, bool avvisi = false)
        : Prelievo_in_fattura_base(f), o(o), s(s), avvisi(avvisi)
    {
    }
    // The order tables must be the ones Ordini_fattura opened, because the header locks are held
    // through them; any other name goes to the document.
    Tabella &Tabella_di(const QString &nome) override
    {
        const QString n = nome.toUpper();
        if (n == u"ORDCLI")
            return o.Testate();
        if (n == u"ORDMOVC")
            return o.Righe();
        if (n == u"DEPOSITI")
            return o.Depositi();
        return f.Tabella_di(nome);
    }
    bool Dati_articolo_riga(bool messaggio) override { return f.Dati_articolo_riga(messaggio); }
    void Importo_dettaglio(char segno) override { f.Importo_dettaglio(segno, true); }
    void Completa_riga(Tabella &origine, const QString &tipo, double importo, const QString &iva) override
    {
        (void)importo, (void)iva;
        // Commission, packages, weight and eco-contribution belong to article lines alone; other
        // kinds keep what the picking wrote.
        if (tipo != u"A")
            return;
        Tabella &b = f.Buffer();
        const uint32_t riga = b.RecNo();
        b.ReplaceDouble("PROVV", origine.GetDouble("PROVV"));
        // The verdict is dropped here: a picked line stays with its full quantity even when the
        // stock does not cover it.
        Colli_peso(avvisi);
        b.Go(riga);
        b.ReplaceDouble("IMPOECO", f.Ecocontributo_riga(b.GetDouble("QTA")));
    }
    // Packages and weight of the current article line's quantity; the
    // availability verdict (shown with messaggi) does not stop the line.
    bool Colli_peso(bool messaggi = false)
    {
        Tabella &b = f.Buffer();
        const uint32_t riga = b.RecNo();
        Tabella &articoli = f.Tabella_di(QStringLiteral("ARTICOLI"));
        // A negative RECART is brought to 0 before the cast; -1 would otherwise become record
        // 4294967295.
        const uint32_t rec = uint32_t(std::max(0, b.GetInteger("RECART")));
        Parametri_disponibilita p{.record_articolo = rec,
                                  .segno = f.causale.giacenza,
                                  .tipo_documento = f.causale.tipo,
                                  .quantita = b.GetDouble("QTA"),
                                  .data = Data_testo(s.data),
                                  .controllo = s.controllo_giacenza,
                                  .messaggi = messaggi,
                                  .tieni_confezioni = true,
                                  .deposito = s.deposito,
                                  .depositi = &o.Depositi()};
        const bool disponibile = Controllo_disponibilita(articoli, f.Tabella_di(QStringLiteral("TAB_MAG")), p);
        // Puts ARTICOLI back on the line's article after the check, for callers that go on reading
        // it; record 0 or one beyond the table leaves it where it is.
        if (rec > 0 && rec <= articoli.RecCount())
            articoli.Go(rec);
        b.Go(riga);
        // Packages and weight are read back from the parameters, where the check leaves its
        // results, and are stored whatever the verdict.
        b.ReplaceDouble("COLLI", p.confezioni);
        b.ReplaceDouble("PESO", p.peso);
        return disponibile;
    }

private:
    Ordini_fattura &o;
    Stato_prelievo s;
    bool avvisi; // the availability check of each article line warns
};

} // namespace

// The returned object works on f and o by reference, so both must outlive it. With apri false the
// caller is expected to have opened the order tables already.
std::unique_ptr<Documento_prelievo_ordini> Prelievo_fattura(Documento_fattura &f, Ordini_fattura &o,
                                                            const Stato_prelievo &s, bool apri, bool avvisi)
{
    if (apri)
        o.Apri();
    return std::make_unique<Prelievo_in_fattura_righe>(f, o, s, avvisi);
}

int Importa_lavagna_fattura(Documento_fattura &f, Ordini_fattura &o, const Stato_prelievo &s, bool traduzione)
{
    o.Apri();
    // Built without avvisi, yet the callback below asks for messages explicitly, so refused
    // articles are still announced. The callbacks hold p and f by reference, which is enough
    // because they are used within this call.
    Prelievo_in_fattura_righe p(f, o, s);
    Documento_lavagna l{f.Buffer(), f.Tabella_di(QStringLiteral("ARTICOLI")), f.Tabella_di(QStringLiteral("ARTVAR")),
                        f.Tabella_di(QStringLiteral("TAB_IVA")), f.Tabella_di(QStringLiteral("TAB_MAG"))};
    l.split_payment = f.cliente.split_payment;
    l.iva_cliente = f.cliente.iva_agevolata;
    l.novalori = s.novalori;
    l.traduzione = traduzione;
    l.marche_sempre = true;
    l.dati_articolo = [&f] { return f.Dati_articolo_riga(false); };
    l.importo_dettaglio = [&f](char segno) { f.Importo_dettaglio(segno, true); };
    // The packs are the availability check's; a refused quantity comes in
    // as 0, with no packages and no weight.
    l.confezioni = false;
    l.decimali_prezzo = 2;
    l.togli_zeri_prezzo = false;
    l.completa_articolo = [&p, &f] {
        Tabella &b = f.Buffer();
        // Unlike order picking, the verdict counts here: a line of 5 that is refused stays in the
        // invoice with QTA, COLLI and PESO at 0.
        if (!p.Colli_peso(true))
            for (const char *c : {"QTA", "COLLI", "PESO"})
                b.ReplaceDouble(c, 0);
        // Computed after the possible reset, so a refused line is charged on quantity 0 and not on
        // the one first asked for.
        b.ReplaceDouble("IMPOECO", f.Ecocontributo_riga(b.GetDouble("QTA")));
    };
    l.completa_spesa = [&f](const QString &speciale) {
        Tabella &b = f.Buffer();
        const auto [mmcc, ssss] =
            Conto_merci_spesa(f.Tabella_di(QStringLiteral("TAB_MAG")), QStringLiteral("C"), speciale);
        b.ReplaceDouble("MMCC_MERCI", mmcc);
        b.ReplaceDouble("SSSS_MERCI", ssss);
    };
    return Importa_lavagna_documento(l);
}

// Adds the customer's cost lines to the buffer through the work table _FATCOS and returns how many
// records were appended; 0 also stands for a calculation that did not succeed.
int Costi_righe_fattura(Documento_fattura &f)
{
    Tabella &b = f.Buffer();
    Tabella &clienti = f.Tabella_di(QStringLiteral("CLIENTI"));
    Costi_documento c;
    c.righe = &b;
    c.articoli = &f.Tabella_di(QStringLiteral("ARTICOLI"));
    c.artvar = &f.Tabella_di(QStringLiteral("ARTVAR"));
    c.clienti = &clienti;
    c.tab_mag = &f.Tabella_di(QStringLiteral("TAB_MAG"));
    c.record_cliente = f.cliente.record;
    c.tabella_lavoro = QStringLiteral("_FATCOS");
    c.importo_dettaglio = [&f](char segno) { f.Importo_dettaglio(segno, true); };
    c.completa_riga = [&] {
        // The callback reads ARTVAR where it stands, so it relies on being called with the cost
        // code's record current.
        Tabella &v = *c.artvar;
        QString iva = Campo_maiuscolo(v, "ALIQUOTA");
        Codice_iva_riga(f.Tabella_di(QStringLiteral("TAB_IVA")), f.cliente.split_payment, f.cliente.iva_agevolata, iva);
        b.ReplaceString("IVA", iva);
        // The code's revenue account; a priced code without one takes the
        // customer's.
        int mmcc = v.GetInteger("MMCC_RICAV"), ssss = v.GetInteger("SSSS_RICAV");
        // Account and sub-account count only as a pair. With TIPOCODICE 0, a code holding 70/0 is
        // cleared and takes the customer's 70/5; if the customer has 70/0 as well, the line gets
        // 0/0. With another TIPOCODICE the code's own 70/0 is written as it is.
        if ((mmcc == 0 || ssss == 0) && v.GetInteger("TIPOCODICE") == 0) {
            mmcc = ssss = 0;
            if (f.cliente.record > 0 && f.cliente.record <= clienti.RecCount()) {
                clienti.Go(f.cliente.record);
                if (clienti.GetInteger("MMCC_RICAV") != 0 && clienti.GetInteger("SSSS_RICAV") != 0) {
                    mmcc = clienti.GetInteger("MMCC_RICAV");
                    ssss = clienti.GetInteger("SSSS_RICAV");
                }
            }
        }
        b.ReplaceDouble("MMCC_MERCI", mmcc);
        b.ReplaceDouble("SSSS_MERCI", ssss);
    };
    // Counted before the calculation, since new lines go to the end of the buffer: 7 records
    // before and 9 after give 2.
    const uint32_t prima = b.RecCount();
    if (!Calcola_costi_documento(c))
        return 0;
    return int(b.RecCount() - prima);
}

} // namespace vorn
