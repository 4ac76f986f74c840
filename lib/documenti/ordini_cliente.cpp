/*
 * Loads, edits, checks, saves and deletes a customer order. While it is edited, its lines and down
 * payments live in work buffers, and the archives are written only inside the posting steps that
 * Salva and Elimina hand to Esegui_registrazione. Loading fills the buffers with pointers to the
 * stored records and with the codes they were stored under; saving uses these to take back the old
 * commitment before it adds the new one. Apri has to succeed before an order is loaded or saved,
 * and Nuovo returns the object to a blank order between documents.
 */
#include "lib/documenti/ordini_cliente.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/archivi_cliente.h"
#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/controlli_righe_documento.h"
#include "lib/documenti/base/descrizioni_lingua.h"
#include "lib/documenti/base/fido.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/prezzi.h"
#include "lib/documenti/movimenti_automatici.h"
#include "lib/documenti/progressivi_clienti.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/residui_ordini.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/documenti/salvataggio_ordini.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche.h"
#include "lib/liste/ricerche_documenti.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

namespace vorn {

namespace {

// The work fields of _ORDMOVC after ORDMOVC's own (PUNTA and ELIMINATO follow).
constexpr std::initializer_list<Campo_lavoro> Campi_buffer_ordine = {
    {"RECART", 'N', 6, 0},    {"RECTEL", 'N', 6, 0},     {"DESCSTA", 'C', 90, 0},   {"SELEZIONA", 'N', 1, 0},
    {"GRUPPO", 'C', 10, 0},   {"QTACONPRE", 'N', 13, 3}, {"TIPOCODICE", 'N', 1, 0}, {"TIPOINP", 'N', 1, 0},
    {"IMMAGINE", 'C', 30, 0}, {"NOTE", 'M', 10, 0},      {"CLIART", 'C', 20, 0},    {"UBICAZIONE", 'C', 20, 0},
    {"ORDDET", 'C', 70, 0},   {"RECARTPRE", 'N', 6, 0},  {"RECTELPRE", 'N', 6, 0},  {"TIPOPRE", 'C', 1, 0},
    {"PUNTANOT", 'N', 6, 0},
};

// ".1", ".3", ".5": amounts as typed, no quantity.
bool speciale135(const QString &speciale)
{
    return speciale == u".1" || speciale == u".3" || speciale == u".5";
}

bool rigaVuota(const Table &b)
{
    return Riga_vuota_documento(b, "QTAORD");
}

// Three states count as removed: deleted, flagged in ELIMINATO, or empty. Scrivi_righe treats them
// alike, so emptying a stored line deletes its record.
bool rimossa(const Table &b)
{
    return b.IsDeleted() || b.GetInteger("ELIMINATO") == 1 || rigaVuota(b);
}

// Record pointers are read through here. A negative value becomes 0, which means no record;
// without the clamp, -1 would turn into 4294967295.
uint32_t intero(const Table &t, const char *campo)
{
    return uint32_t(std::max(0, t.GetInteger(campo)));
}

} // namespace

// The order's own tables on top of the shared customer archives. The two overrides report the
// extra work tables and archives to the base, so a table added here has to be added to the
// matching list too.
struct Ordine_cliente::Impl : Archivi_cliente
{
    Impl() : Archivi_cliente(QStringLiteral("_ORDMOVC")) {}

    Tabella ordcli{QStringLiteral("ORDCLI")}, ordmovc{QStringLiteral("ORDMOVC")}, ordnotc{QStringLiteral("ORDNOTC")},
        ordaccc{QStringLiteral("ORDACCC")}, artcom{QStringLiteral("ARTCOM")}, depositi{QStringLiteral("DEPOSITI")},
        gruppi{QStringLiteral("GRUPPI")}, mezzitel{QStringLiteral("MEZZITEL")}, tru_tras{QStringLiteral("TRU_TRAS")};
    Tabella buffer_acc{QStringLiteral("_ORDACCC")};
    // The component totals of the last F5: ARTICOLI record and quantity.
    Tabella costi{QStringLiteral("_ORDCOS")};

    std::vector<Tabella *> altre_tabelle_lavoro() override { return {&buffer_acc, &costi}; }

    std::vector<Tabella *> tabelle_proprie() override
    {
        return {&artcom, &depositi, &gruppi, &mezzitel, &ordaccc, &ordcli, &ordmovc, &ordnotc, &tru_tras};
    }

    // Looks up a chassis under its model and gives its MEZZITEL record, or 0 when the chassis is
    // blank or unknown. The key is the model cut or padded to 20 characters followed by the
    // chassis: model "ABC" needs 17 spaces before it.
    uint32_t cercaTelaio(const QString &modello, const QString &telaio)
    {
        const QString t = telaio.trimmed().toUpper();
        if (t.isEmpty())
            return 0;
        mezzitel.Refresh();
        mezzitel.SetOrder(1);
        return mezzitel.Seek(modello.trimmed().toUpper().leftJustified(20, u' ', true) + t) ? mezzitel.RecNo() : 0;
    }
};

Ordine_cliente::Ordine_cliente() : Documento_cliente("N_ORDCLI", "QTAORD"), d(std::make_unique<Impl>())
{
    // The base is built before d exists, so it gets the archives here in the body rather than
    // through its constructor.
    Usa_archivi_cliente(*d);
}

Ordine_cliente::~Ordine_cliente()
{
    // The tables are closed while d still exists; the members are destroyed only after this body
    // ends.
    Chiudi();
}

// Books one down payment with segno 1 and takes it out again with -1. FATTURATO wins over STATUS:
// an invoiced payment of 100 with IMPUTI 40 adds 100 to fatturati and 40 to utilizzati, and
// nothing to the other two sums.
void Ordine_cliente::Conta_acconto(Tabella &a, int segno)
{
    const double importo = segno * a.GetDouble("IMPORTO");
    if (a.GetInteger("FATTURATO") == 1) {
        acconti.fatturati = Arrotonda(2, acconti.fatturati + importo);
        acconti.utilizzati = Arrotonda(2, acconti.utilizzati + segno * a.GetDouble("IMPUTI"));
    } else if (a.GetInteger("STATUS") == 1) {
        acconti.contabilizzati = Arrotonda(2, acconti.contabilizzati + importo);
    } else {
        acconti.da_contabilizzare = Arrotonda(2, acconti.da_contabilizzare + importo);
    }
}

Tabella &Ordine_cliente::Buffer_acconti()
{
    return d->buffer_acc;
}

Prezzi_ordine &Ordine_cliente::Prezzi()
{
    return d->prezzi;
}

Tabella *Ordine_cliente::Tabella_costi()
{
    return &d->costi;
}

// Closes first, so it can be called again on an open order. A failure at any step closes whatever
// was opened before it.
bool Ordine_cliente::Apri()
{
    Chiudi();
    // The order of the steps counts: the two buffers are built from ORDMOVC and ORDACCC, which
    // must be open by then, and || stops at the first failure.
    if (!d->Apri_archivi_documento() ||
        !Apri_buffer_righe(d->ordmovc, d->buffer, QStringLiteral("_ORDMOVC.DBF"), Campi_buffer_ordine) ||
        !Apri_buffer_righe(d->ordaccc, d->buffer_acc, QStringLiteral("_ORDACCC.DBF"), {}) ||
        !Apri_tabella_lavoro(
            d->costi, QStringLiteral("_ORDCOS.DBF"),
            {{"PUNTA", 'N', 6, 0}, {"QTA", 'N', 13, 3}, {"PREZZO", 'N', 15, 4}, {"IMPORTO", 'N', 15, 2}})) {
        Chiudi();
        return false;
    }
    // Set before Nuovo, which resets the work tables only when the archives are marked open.
    d->aperto = true;
    Nuovo();
    return true;
}

void Ordine_cliente::Chiudi()
{
    d->Chiudi_tabelle();
    m_record_testata = 0;
}

// Resets header, down payment sums, causal and quote link along with the buffers. It also works on
// a closed order, where only the fields in memory are cleared.
void Ordine_cliente::Nuovo(uint32_t preventivo_tenuto)
{
    testata = {};
    testata.data = Oggi();
    acconti = {};
    causale = {};
    record_preventivo = 0;
    m_bloccata = false;
    if (d->aperto)
        d->Ricomincia({&d->buffer_acc, &d->costi}, &d->preventi, preventivo_tenuto);
    Azzera_documento(QStringLiteral("SMTXO"));
}

// The code is the record number in CAUSAMAG. A refused code returns false before anything is
// assigned, so the causal in use stays; an accepted one rebuilds causale from scratch.
bool Ordine_cliente::Applica_causale(int codice, bool messaggio)
{
    Tabella &c = d->causamag;
    c.Refresh();
    // The comma expression moves to the record only after the range test has passed, then tests it
    // for deletion. Only causals of type "O" belong to orders.
    if (codice <= 0 || uint32_t(codice) > c.RecCount() || (c.Go(uint32_t(codice)), c.IsDeleted()) ||
        Campo_maiuscolo(c, "TIPO") != u"O") {
        if (messaggio)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Causale inesistente."));
        return false;
    }
    causale = {};
    causale.codice = codice;
    causale.descrizione = c.GetTrimString("DESC");
    causale.modulo = c.GetTrimString("MODULO");
    causale.usato = Campo_maiuscolo(c, "USATO") == u"S";
    // Decides which line types may be entered and which comes first. USATO "S" allows only M;
    // otherwise selection A gives A and V, M gives M and V, and any other value gives all three
    // with A first.
    const QString sel = Selezione_articoli_causale(Campo_maiuscolo(c, "SELARTICO"));
    if (causale.usato) {
        causale.tipi_riga = causale.tipo_predefinito = QStringLiteral("M");
    } else if (sel == u"A") {
        causale.tipi_riga = QStringLiteral("AV");
        causale.tipo_predefinito = QStringLiteral("A");
    } else if (sel == u"M") {
        causale.tipi_riga = QStringLiteral("MV");
        causale.tipo_predefinito = QStringLiteral("M");
    } else {
        causale.tipi_riga = QStringLiteral("AMV");
        causale.tipo_predefinito = QStringLiteral("A");
    }
    causale.modo_sconti_gruppo = Campo_maiuscolo(c, "SCONTIGRUP");
    causale.commessa = Campo_intero(c, "COMMESSA");
    testata.causale = codice;
    // The causal proposes its job number only on a new order, so a loaded order keeps the one it
    // was stored with.
    if (!Caricato())
        testata.commessa = causale.commessa;
    return true;
}

// The record pointer is cleared together with number and date; leaving one of them would store a
// quote reference that the order no longer holds.
void Ordine_cliente::Lascia_preventivo()
{
    if (d->aperto)
        d->preventi.Unlock(0);
    record_preventivo = 0;
    testata.offnum = 0;
    testata.offdat = {};
}

// A chosen customer takes the quote off the order.
void Ordine_cliente::Dopo_cliente(Tabella &)
{
    Lascia_preventivo();
}

// Fills the current line from its code, or with riprezza only renews its prices. True also covers
// lines that need no filling, such as special codes; false means that the code or its price was
// refused.
bool Ordine_cliente::dati_articolo(bool riprezza, bool messaggio)
{
    Tabella &b = d->buffer;
    const QString codice = b.GetTrimString("ARTICOLO").toUpper();
    QString tipo;
    if (Riga_speciale(codice, tipo))
        return true;
    // An article on a vehicle causal's order is not filled.
    if (tipo == u"A" && Tipo_predefinito() == u"M")
        return true;
    const uint32_t rec = Codice_riga(tipo, codice, messaggio, true);
    if (rec == 0)
        return false;
    // The price context takes its discount mode and used flag from the causal, so a causal must be
    // applied before lines are priced.
    Contesto_prezzi &k = Contesto_riga(causale.modo_sconti_gruppo);
    k.causale_usato = causale.usato;
    Prezzo_riga p;
    Tabella &t = d->tabellaArticoli(tipo);
    // Just sought by its code: read again only if it moved.
    if (t.Eof() || t.RecNo() != rec)
        t.Go(rec);
    if (tipo == u"A") {
        if (!d->prezzi.Articolo(riprezza, p))
            return false;
    } else if (tipo == u"M") {
        d->prezzi.Mezzo(p);
    } else {
        d->prezzi.Vario(p);
    }
    // Repricing ends here, before the clearing below, and so keeps the quantity, the note and the
    // sorting text.
    if (riprezza) {
        Riprezza_riga(p);
        return true;
    }
    // A new code starts the line afresh (quantity and note too); only its
    // link to the stored line stays.
    const uint32_t riga = b.RecNo();
    // RECARTPRE, RECTELPRE and TIPOPRE tell the save which commitment to take back, and PUNTA and
    // PUNTANOT which records to overwrite. Losing them on a changed code would leave the old
    // article committed.
    Azzera_record_tranne(b, riga,
                         {QStringLiteral("RECARTPRE"), QStringLiteral("RECTELPRE"), QStringLiteral("TIPOPRE"),
                          QStringLiteral("PUNTANOT"), QStringLiteral("PUNTA"), QStringLiteral("ELIMINATO")});
    b.Go(riga);
    Scrivi_prezzo_riga(tipo, p, rec);
    b.ReplaceString("UBICAZIONE", p.ubicazione);
    // Vehicle lines carry no sorting text.
    if (ordina_righe && !Caricato() && tipo != u"M") {
        // "ZZ-" sorts V lines behind the other texts: an article starts with "A", "ZL-" or "ZV-".
        // Code "x9" gives "ZZ-X9", cut to the 70 characters of ORDDET.
        const QString orddet = tipo == u"V"
                                   ? (QStringLiteral("ZZ-") + p.codice.trimmed().toUpper()).left(70)
                                   : Testo_ordinamento_riga(p.codice, p.descrizione, t.GetTrimString("STATUSA"));
        b.ReplaceString("ORDDET", orddet);
    }
    b.Commit();
    if (tipo == u"A")
        Righe_descrittive_articolo(p.codice, t.GetTrimString("STATUSA"), messaggio && inserimento_interattivo);
    else if (tipo == u"V")
        Descrizioni_aggiuntive_codice(b.GetTrimString("ORDDET"));
    // The notice is given only for a code the user typed, not when lines are filled by other
    // means.
    if (tipo == u"A" && messaggio && codice_digitato)
        Avviso_articolo_in_ordine(p.codice.trimmed().toUpper());
    return true;
}

// Warns when the same customer already has this article on an order with quantity still to deliver
// to the same address. It only informs: the line stays as it is.
void Ordine_cliente::Avviso_articolo_in_ordine(const QString &codice)
{
    Impl &x = *d;
    x.tab_mag.Refresh();
    x.tab_mag.GoTop();
    if (x.tab_mag.Eof() || Campo_maiuscolo(x.tab_mag, "ARTORDINE") == u"N")
        return;
    // An address still being typed in the form takes precedence over the one stored in the header.
    const auto [indir, caplo] =
        destinazione_digitata ? destinazione_digitata() : std::pair{testata.indir_cons, testata.caplo_cons};
    const Clessidra clessidra;
    Tabella &m = x.ordmovc;
    Tabella &o = x.ordcli;
    m.Refresh();
    o.Refresh();
    m.SetOrder(4);
    o.SetOrder(1);
    m.SetSoftSeek(true);
    // Order 4 starts with type, code padded to 20 and the customer's two numbers. The soft seek
    // lands on the next key when there is no exact match, and the loop condition then tells
    // whether it belongs here.
    m.Seek(QStringLiteral("A") + codice.leftJustified(20, u' ', true) + Numero_con_spazi(testata.mmcc, 4) +
           Numero_con_spazi(testata.ssss, 4));
    // Switched off at once, since it is a setting of the table and would change how later seeks
    // behave.
    m.SetSoftSeek(false);
    for (; !m.Eof() && m.GetTrimString("TIPO").toUpper() == u"A" && m.GetTrimString("ARTICOLO").toUpper() == codice &&
           m.GetInteger("MMCC") == testata.mmcc && m.GetInteger("SSSS") == testata.ssss;
         m.Skip(1)) {
        const double ordinato = m.GetDouble("QTAORD");
        // Only lines still open count: 10 ordered and 4 delivered goes on, 10 and 10 is passed
        // over.
        if (ordinato <= m.GetDouble("QTACONS") || ordinato <= 0)
            continue;
        const int numero = m.GetLong("NUMERO");
        const QDate data = m.GetDate("DATA");
        // A loaded order must not warn about its own stored lines.
        if (Caricato() && numero == testata.numero)
            continue;
        // Number and date are compared again after the seek, so the address below is read from the
        // right header.
        if (!o.Seek(Chiave_numero_data(numero, data)) || o.GetLong("NUMERO") != numero || o.GetDate("DATA") != data)
            continue;
        if (o.GetTrimString("INDIR_CONS").toUpper() != indir.trimmed().toUpper() ||
            o.GetTrimString("CAPLO_CONS").toUpper() != caplo.trimmed().toUpper())
            continue;
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nArticolo : ") + codice +
                         QStringLiteral("\n\nL'Articolo selezionato è già in ordine.\nVerifica su Ordine N° ") +
                         QString::number(numero) + QStringLiteral(" del ") + Data_testo(data));
        // The first matching order is enough for the warning.
        break;
    }
    m.SetOrder(1);
}

// On an article line typed in: its translation or, on the last line, the
// article's notes as descriptive lines.
void Ordine_cliente::Righe_descrittive_articolo(const QString &codice, const QString &statusa, bool interattivo)
{
    Tabella &b = d->buffer;
    const uint32_t r = b.RecNo();
    // Taken before the translation, which may append lines; afterwards RecCount could no longer
    // tell whether this was the last line.
    const bool ultima = r == b.RecCount();
    // The article's notes are a second choice: they go in only when the translation returned less
    // than 1, the line is the last one and the entry is interactive.
    if (Traduci_riga(codice, statusa) < 1 && ultima && interattivo && !note_articolo.trimmed().isEmpty()) {
        b.Go(r);
        Inserisci_note_articolo(codice, note_articolo.trimmed(), r, d->artnote, b, b.GetTrimString("ORDDET"));
    }
    b.Go(r);
}

int Ordine_cliente::Traduci_riga(const QString &codice, const QString &statusa)
{
    // The callback renews the sorting text from the translated description, so a new order is
    // sorted by the text the customer will read. Loaded orders are not sorted again and skip it.
    return Traduci_riga_articolo(codice,
                                 [&](const QString &desc) {
                                     if (ordina_righe && !Caricato())
                                         d->buffer.ReplaceString("ORDDET",
                                                                 Testo_ordinamento_riga(codice, desc, statusa));
                                 },
                                 {QStringLiteral("ORDDET")});
}

int Ordine_cliente::Ripristina_descrizioni()
{
    // Goes the opposite way to Traduci_riga, and again renews the sorting text along with the
    // description.
    return Ripristina_descrizioni_righe(d->buffer, d->articoli, d->arttra, lingua,
                                        [&](const QString &codice, const QString &desc, const QString &statusa) {
                                            if (ordina_righe && !Caricato())
                                                d->buffer.ReplaceString("ORDDET",
                                                                        Testo_ordinamento_riga(codice, desc, statusa));
                                        },
                                        {QStringLiteral("ORDDET")});
}

// Builds the text that orders the lines of a new document. "B77" with "Filtro" gives "AB-FILTRO",
// "L10" with "Montaggio" gives "ZL-MONTAGGIO", and "V5" with status "1" and "Olio" gives
// "ZV-1-OLIO". Blank codes and those starting with a dot give an empty text, which sorts first.
QString Testo_ordinamento_riga(const QString &codice, const QString &descrizione, const QString &statusa)
{
    const QString c = codice.trimmed().toUpper(), desc = descrizione.trimmed().toUpper();
    QString testo;
    if (c.startsWith(u'L'))
        testo = QStringLiteral("ZL-") + desc;
    else if (c.startsWith(u'V'))
        testo = QStringLiteral("ZV-") + statusa.trimmed() + QStringLiteral("-") + desc;
    else if (!c.startsWith(u'.') && !c.isEmpty())
        testo = QStringLiteral("A") + c.at(0) + QStringLiteral("-") + desc;
    return testo.left(70);
}

// Adds what the entry brings beyond the code. The chassis is kept even when it is not found, with
// RECTEL 0; an empty note leaves the line's note alone.
void Ordine_cliente::Completa_riga(const Nuova_riga_ordine &r)
{
    Tabella &b = d->buffer;
    if (b.GetTrimString("TIPO").toUpper() == u"M" && !r.telaio.trimmed().isEmpty()) {
        b.ReplaceString("TELAIO", r.telaio.trimmed().toUpper());
        b.ReplaceDouble("RECTEL", d->cercaTelaio(b.GetTrimString("ARTICOLO"), r.telaio));
    }
    if (!r.nota.isEmpty())
        b.ReplaceMemo("NOTE", r.nota);
}

void Ordine_cliente::Calcola_totali(bool conferma, int *stato)
{
    Tabella &b = d->buffer;
    const Dati_totali_cliente t = Dati_totali();
    // The check writes each line's net amount; the totals view adds the cost.
    Calcola_totali_cliente(b, d->tab_iva, t, conferma, totali, stato, [&](uint32_t i, double netto) {
        // The line is selected again for each call, because the cost calculation below reads and
        // moves other tables.
        Torna_su_riga(b, i);
        // The confirming pass only stores net amounts; the cost is summed only in the pass that
        // shows the totals.
        if (conferma) {
            b.ReplaceDouble("IMPNETTO", netto);
            b.Commit();
            return;
        }
        const QString tipo = b.GetTrimString("TIPO").toUpper();
        // V lines and lines without a master record have no cost to look for, and do not mark the
        // total as incomplete.
        if ((tipo != u"A" && tipo != u"M") || b.GetInteger("RECART") <= 0)
            return;
        const double costo = Costo_articolo(d->articoli, d->tab_iva, d->tab_mag,
                                            {.tipo = tipo,
                                             .codice = b.GetTrimString("ARTICOLO"),
                                             .codice_iva = b.GetTrimString("IVA"),
                                             .rec_articolo = b.GetInteger("RECART"),
                                             .rec_telaio = b.GetInteger("RECTEL"),
                                             .tab_cls = &d->tab_cls,
                                             .listini = &d->listini,
                                             .mezzi = &d->mezzi,
                                             .mezzitel = &d->mezzitel,
                                             .sconto = true});
        // A unit cost of 12.50 on 4 pieces adds 50.00. A cost of zero or less adds nothing but
        // sets the incomplete flag, so the total is not taken for a full one.
        if (costo > 0)
            totali.costo = Arrotonda(2, totali.costo + costo * b.GetDouble("QTAORD"));
        else
            totali.costo_incompleto = true;
    });
}

// Ten ordered gives "I" with 0 delivered, "E" with 10 and "P" with 4. The zero test comes first,
// so an order with nothing ordered and nothing delivered is "I".
QString Stato_quantita_ordine(double ordinato, double consegnato)
{
    return consegnato == 0 ? QStringLiteral("I") : consegnato == ordinato ? QStringLiteral("E") : QStringLiteral("P");
}

QString Stato_righe_ordine(Tabella &b)
{
    double ordinato = 0, consegnato = 0;
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        Torna_su_riga(b, i);
        if (b.IsDeleted() || b.GetInteger("ELIMINATO") == 1)
            continue;
        // Rounded at each step because the state depends on an exact comparison: unrounded, 0.1
        // plus 0.2 would not equal 0.3.
        ordinato = Arrotonda(3, ordinato + b.GetDouble("QTAORD"));
        consegnato = Arrotonda(3, consegnato + b.GetDouble("QTACONS"));
    }
    return Stato_quantita_ordine(ordinato, consegnato);
}

QString Ordine_cliente::Stato_righe()
{
    return Stato_righe_ordine(d->buffer);
}

// Finds the record by number and date; 0 means no such order, and the order on screen is then left
// alone.
bool Ordine_cliente::Carica(int numero, const QDate &data)
{
    const uint32_t record = Record_numero_data(d->ordcli, numero, data);
    return record > 0 && Carica_record(record);
}

// Starts from a blank order, locks the header, then fills header, lines, notes and down payments.
// When the header or the quote cannot be locked it goes back to a blank order and returns false.
bool Ordine_cliente::Carica_record(uint32_t record)
{
    Nuovo();
    Impl &x = *d;
    Tabella &o = x.ordcli;
    int numero = 0;
    QDate data;
    if (!Blocca_testata_documento(o, record, QStringLiteral("Ordine Cliente"), numero, data)) {
        Nuovo();
        return false;
    }
    // Set only once the header is locked, since this record number marks the order as the one
    // being worked on.
    m_record_testata = record;
    Testata_ordine &t = testata;
    t.numero = numero;
    t.data = data;
    t.causale = o.GetInteger("CODCAUSA");
    t.sigla = o.GetTrimString("SIGLA_ORD");
    t.mmcc = o.GetInteger("MMCC");
    t.ssss = o.GetInteger("SSSS");
    t.pagamento = o.GetInteger("PAGAMENTO");
    const int listino = o.GetInteger("LISTINO");
    t.listino = listino >= 1 && listino <= 30 ? listino : 1;
    t.datacon = o.GetDate("DATACON");
    t.datault = o.GetDate("DATAULT");
    t.note = o.GetTrimString("NOTE");
    t.desti_cons = o.GetTrimString("DESTI_CONS");
    t.indir_cons = o.GetTrimString("INDIR_CONS");
    t.caplo_cons = o.GetTrimString("CAPLO_CONS");
    t.numrfor = o.GetLong("NUMRFOR");
    t.datrfor = o.GetDate("DATRFOR");
    t.sconto1 = o.GetDouble("SCONTO1");
    t.sconto2 = o.GetDouble("SCONTO2");
    t.scontopag = o.GetDouble("SCONTOPAG");
    t.codage = o.GetInteger("CODAGE");
    t.provage = o.GetDouble("PROVAGE");
    t.commessa = o.GetLong("COMMESSA");
    t.offnum = o.GetLong("OFFNUM");
    t.offdat = o.GetDate("OFFDAT");
    t.referente = o.GetTrimString("REFERENTE");
    t.numtra = o.GetLong("NUMTRA");

    // The stored code stays in the header even when its causal can no longer be applied. causale
    // is then empty, and Controlli_testata asks for a causal because the two codes differ.
    const int stored_causale = t.causale;
    if (!Applica_causale(stored_causale, true))
        causale = {};
    t.causale = stored_causale;
    Applica_cliente_testata(true);
    // The quote is locked as part of loading, because saving or deleting the order will write its
    // state.
    if (!Blocca_preventivo_ordine(x.preventi, t.offnum, t.offdat, QStringLiteral("Preventivo Cliente"),
                                  record_preventivo,
                                  QStringLiteral("ATTENZIONE ! N° Preventivo inesistente in archivio."))) {
        Nuovo();
        return false;
    }

    // Lines, with every line's note.
    Tabella &b = x.buffer;
    double ordinato = 0, consegnato = 0;
    // The lines' notes, by detail number, in one walk of the order's key.
    std::map<int, uint32_t> note;
    {
        Tabella &n = x.ordnotc;
        n.SetOrder(1);
        n.SetSoftSeek(true);
        n.Seek(Chiave_numero_data(numero, data));
        n.SetSoftSeek(false);
        for (; !n.Eof() && n.GetLong("NUMERO") == numero && n.GetDate("DATA") == data; n.Skip(1))
            note.emplace(n.GetInteger("DETTAGLIO"), n.RecNo());
    }
    // One walk of the order's key; each line is read once.
    Tabella &m = x.ordmovc;
    m.SetOrder(1);
    m.SetSoftSeek(true);
    m.Seek(Chiave_numero_data(numero, data));
    m.SetSoftSeek(false);
    const Copia_riga_documento copia(b, m);
    const Caricamento_righe_cliente come{.copia = &copia, .senza_condizioni = Cliente_senza_condizioni()};
    for (; !m.Eof() && m.GetLong("NUMERO") == numero && m.GetDate("DATA") == data; m.Skip(1)) {
        // Kept because the lookups for this line can move ORDMOVC, while the walk and the sums
        // below need this very record.
        const uint32_t r = m.RecNo();
        const QString tipo = m.GetTrimString("TIPO").toUpper();
        const QString articolo = m.GetTrimString("ARTICOLO").toUpper();
        const int dettaglio = m.GetInteger("DETTAGLIO");
        const Dati_riga_archivio k = Carica_riga(m, r, come);
        const uint32_t recart = k.recart;
        // A chassis is looked for only on a vehicle line whose model was found; otherwise the
        // pointer is 0 and only the text remains.
        const uint32_t rectel = recart > 0 && tipo == u"M" ? x.cercaTelaio(articolo, m.GetTrimString("TELAIO")) : 0;
        b.ReplaceDouble("RECTEL", rectel);
        b.ReplaceString("UBICAZIONE", k.ubicazione);
        // Records what the stored line commits. RECART, RECTEL and TIPO may change while the line
        // is edited, but these three stay for the save, the deletion and the locks.
        b.ReplaceDouble("RECARTPRE", recart);
        b.ReplaceDouble("RECTELPRE", rectel);
        b.ReplaceString("TIPOPRE", tipo);
        // Keeps the delivered quantity as it was at loading, except for an administrator, for whom
        // it is 0.
        b.ReplaceDouble("QTACONPRE", Sessione_corrente().Amministratore ? 0.0 : m.GetDouble("QTACONS"));
        if (const auto it = note.find(dettaglio); it != note.end()) {
            x.ordnotc.Go(it->second);
            b.ReplaceDouble("PUNTANOT", it->second);
            b.ReplaceMemo("NOTE", x.ordnotc.GetMemo("NOTE"));
        }
        b.Commit();
        // Returns to the line if Carica_riga left the table elsewhere; without this the quantities
        // and the next Skip would start from the wrong record.
        if (m.RecNo() != r)
            m.Go(r);
        ordinato = Arrotonda(3, ordinato + m.GetDouble("QTAORD"));
        consegnato = Arrotonda(3, consegnato + m.GetDouble("QTACONS"));
    }
    t.stato = Stato_quantita_ordine(ordinato, consegnato);

    // Down payments.
    Tabella &ba = x.buffer_acc;
    for (const uint32_t r : Record_documento_cliente(x.ordaccc, numero, data)) {
        Tabella &a = x.ordaccc;
        a.Go(r);
        ba.AppendBlank();
        Copia_record(ba, a);
        // Links the buffer row to its stored record, so that a save overwrites or deletes that
        // record instead of appending a second one.
        ba.ReplaceDouble("PUNTA", r);
        ba.Commit();
        Conta_acconto(a, 1);
    }
    // Any delivered quantity blocks the order, unless the session belongs to an administrator.
    m_bloccata = consegnato != 0 && !Sessione_corrente().Amministratore;
    return true;
}

// Gives the shared document checks the order's own wording and the field to focus.
Documento_cliente::Regole_controllo Ordine_cliente::Regole() const
{
    Regole_controllo r;
    r.documento = QStringLiteral("Ordine");
    r.data_mancante = QStringLiteral("ATTENZIONE ! Inserire la data dell'ordine");
    r.data_errata = QStringLiteral("ATTENZIONE ! La data dell'ordine è errata.");
    r.qta_mancante = QStringLiteral(" con qtà ordinata non specificata o minore di zero");
    r.campo_sigla = QStringLiteral("ED_SIGLA_ORD");
    r.telai_ripetuti = true;
    return r;
}

Tabella &Ordine_cliente::Testate()
{
    return d->ordcli;
}

// Called in two phases. Before the customer is checked only the causal counts; afterwards come the
// delivery date and the form's own checks.
bool Ordine_cliente::Controlli_testata(bool prima_del_cliente)
{
    // Shows the message, notes the field to focus and returns false, so that a refusal fits in one
    // return statement.
    auto ferma = [&](const QString &testo, const char *campo) {
        Mostra_messaggio(testo);
        campo_errore = QString::fromLatin1(campo);
        return false;
    };
    if (prima_del_cliente) {
        // Comparing the two codes also catches a loaded order whose causal could not be applied.
        if (testata.causale == 0 || testata.causale != causale.codice)
            return ferma(QStringLiteral("ATTENZIONE ! Selezionare la causale"), "AE_CODCAUSA");
        return true;
    }
    // The delivery date is mandatory only when SIGLAORDIN contains a "D".
    if (Campo_maiuscolo(d->tab_mag, "SIGLAORDIN").contains(u'D') && !testata.datacon.isValid())
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare la data di consegna prevista"), "ME_DATACON");
    return !controlli_form || controlli_form();
}

bool Ordine_cliente::Controllo_riga(uint32_t i)
{
    Tabella &b = d->buffer;
    const QString codice = b.GetTrimString("ARTICOLO");
    const QString speciale = Codice_riga_speciale(codice);
    // Lines entered as a plain amount have no meaningful quantity, like the special codes .1, .3
    // and .5, so delivered against ordered is not compared for them.
    const bool riga_importo = b.GetInteger("TIPOCODICE") == 1 && b.GetInteger("TIPOINP") == 1;
    // Delivered may equal ordered but not exceed it: 5 of 5 passes, 6 of 5 stops the save and
    // names the line.
    if (!speciale135(speciale) && !riga_importo && b.GetDouble("QTACONS") > b.GetDouble("QTAORD")) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice \"") + codice +
                         QStringLiteral("\" con qtà consegnata maggiore della qtà ordinata, alla Riga N° ") +
                         QString::number(i));
        return false;
    }
    return true;
}

// The down payments.
bool Ordine_cliente::Controlli_dopo_righe()
{
    auto ferma = [&](const QString &testo, const char *campo) {
        Mostra_messaggio(testo);
        campo_errore = QString::fromLatin1(campo);
        return false;
    };
    const QString R = QStringLiteral(", alla Riga N° ");
    Tabella &a = d->buffer_acc;
    // Each payment that stays needs a note, a valid date and an amount above zero. The row number
    // in the message counts removed rows too, since it is the record number in the buffer.
    for (uint32_t i = 1; i <= a.RecCount(); ++i) {
        a.Go(i);
        if (a.IsDeleted() || a.GetInteger("ELIMINATO") == 1)
            continue;
        const QString nr = R + QString::number(i);
        if (a.GetTrimString("NOTE").isEmpty())
            return ferma(QStringLiteral("ATTENZIONE ! Note acconto non specificato") + nr, "DBG_ACC");
        if (!a.GetDate("DATAINC").isValid())
            return ferma(QStringLiteral("ATTENZIONE ! Data acconto non specificata o errata") + nr, "DBG_ACC");
        if (a.GetDouble("IMPORTO") <= 0)
            return ferma(QStringLiteral("ATTENZIONE ! Importo acconto non specificato o errato") + nr, "DBG_ACC");
    }
    return true;
}

// Moves the open quantity of one line into or out of its master record. True also means that there
// was nothing to move, as for special codes, V lines and lines without a record; false means that
// a record could not be opened.
bool Aggiorna_ArtGru(Tabella &articoli, Tabella &mezzi, Tabella &mezzitel, const Riga_impegno &riga)
{
    const uint32_t recart = riga.recart, rectel = riga.rectel;
    const QString s = Codice_riga_speciale(riga.codice);
    if (s == u".1" || s == u".2" || s == u".3" || s == u".5" || recart == 0)
        return true;
    const QString k = riga.tipo.trimmed().toUpper();
    if (k != u"A" && k != u"M")
        return true;
    // Only what is still to be delivered is committed. With 10 ordered and 4 delivered, adding
    // gives +6 and taking back gives -6, so the same figures cancel out exactly.
    const double delta = riga.aggiungi ? riga.qtaord - riga.qtacons : riga.qtacons - riga.qtaord;
    auto somma = [&](Tabella &t, uint32_t record) {
        if (!Record_vivo(t, record))
            return true; // a master record that is gone commits nothing
        Riga_progressivi r;
        if (!r.Apri(t, record))
            return false;
        r.Somma(riga.campo, delta);
        // The delivery date only moves forward: it is written when it is not earlier than the
        // stored one, and never when a line is taken back.
        if (riga.aggiungi && riga.campo_consegna && riga.consegna.isValid() && t.FieldNum(riga.campo_consegna) > 0 &&
            Data_chiave(riga.consegna) >= Data_chiave(t.GetDate(riga.campo_consegna)))
            r.Scrivi_data(riga.campo_consegna, riga.consegna);
        r.Chiudi();
        Rileggi_dopo_commit(t);
        return true;
    };
    if (k == u"A")
        return somma(articoli, recart);
    // A vehicle commits its model and, when known, its chassis. If the model fails the chassis is
    // not tried; if the chassis fails the model has already been changed.
    return somma(mezzi, recart) && (rectel == 0 || somma(mezzitel, rectel));
}

// Describes the save as a set of steps and lets Esegui_registrazione run them. Number and record
// are held in locals and reach the object only after success, so a failed save does not leave a
// new order with a number.
bool Ordine_cliente::Salva()
{
    Impl &x = *d;
    const bool modifica = Caricato();
    campo_errore.clear();
    Tenuta_testata_cliente tenuta{x.ordcli, m_record_testata};
    int numero = testata.numero;
    uint32_t record = m_record_testata;
    const QDate data = testata.data;
    Passi_registrazione passi;
    // The check's refusals focus their own field; after it, the sigla.
    bool controllato = false;
    // Remembers whether the checks passed, so that a later failure can be told from a refused
    // field.
    passi.controlli = [&] { return controllato = Ok_Documento(); };
    passi.blocchi = [&](Blocchi_documento &blocchi) {
        // Lines, payments and notes are locked as whole tables because the save may add, change
        // and delete records in them.
        blocchi.Tabella_intera(x.ordmovc, QStringLiteral("Tabella Dettagli Ordini Clienti"));
        blocchi.Tabella_intera(x.ordaccc, QStringLiteral("Tabella Dettagli Acconti Ordini Clienti"));
        blocchi.Tabella_intera(x.ordnotc, QStringLiteral("Tabella Note Dettagli Ordini Clienti"));
        Blocco_testata(blocchi);
        blocchi.Tabella_intera(x.clstofat, QStringLiteral("Tabella Fatturato Clienti"));
        blocchi.Record(x.preventi, record_preventivo);
        Blocchi_righe(blocchi, false);
    };
    passi.numero = [&] { return Numero_salvataggio(numero, QStringLiteral("Ordine"), QStringLiteral("ED_SIGLA_ORD")); };
    passi.nome_documento = [&] {
        return QStringLiteral("Ordine Cliente n° ") + QString::number(numero) + QStringLiteral(" del ") +
               Data_testo(data);
    };
    passi.scrivi = [&](Registrazione &reg) {
        // The header record comes first: a result of 0 ends the posting before any line is
        // written.
        record = Testata_salvataggio(reg, numero, data);
        if (record == 0)
            return false;
        if (!Scrivi_righe(reg, numero, data, modifica))
            return false;
        Scrivi_acconti(reg, numero, data, modifica);
        // Read from ORDMOVC after the lines are written, so the state matches what is stored; the
        // header that carries it is therefore written after the lines.
        testata.stato = Stato_ordine_cliente(x.ordmovc, numero, data);
        Scrivi_testata(reg, record);
        if (!Aggiorna_data_ultimo_ordine(x.clstofat, testata.mmcc, testata.ssss, Data_testo(data), 0))
            return false;
        // Marks the quote "C" and gives it this order's number and date; Elimina undoes exactly
        // this.
        Segna_preventivo_ordine(reg, x.preventi, record_preventivo, QStringLiteral("C"), numero, data);
        return true;
    };
    if (!Esegui_registrazione(passi)) {
        if (controllato && campo_errore.isEmpty())
            campo_errore = QStringLiteral("ED_SIGLA_ORD");
        return false;
    }
    testata.numero = numero;
    m_record_testata = record;
    tenuta.record = 0; // the form goes on to a new order
    // The assigned number is shown only when it differs from the one already announced.
    if (!modifica && numero != x.numero_annunciato)
        Mostra_messaggio(QStringLiteral("Assegnazione Ordine n° ") + QString::number(numero));
    return true;
}

// The locks a deletion needs: the three detail tables, the header, the quote and the master
// records of stored lines only.
void Ordine_cliente::Ok_LockF3(Blocchi_documento &blocchi)
{
    Impl &x = *d;
    blocchi.Tabella_intera(x.ordmovc, QStringLiteral("Tabella Dettagli Ordini Clienti"));
    blocchi.Tabella_intera(x.ordaccc, QStringLiteral("Tabella Dettagli Acconti Ordini Clienti"));
    blocchi.Tabella_intera(x.ordnotc, QStringLiteral("Tabella Note Dettagli Ordini Clienti"));
    blocchi.Record(x.ordcli, m_record_testata);
    blocchi.Record(x.preventi, record_preventivo);
    Blocchi_righe(blocchi, true);
}

// Locks the master records of both the present and the stored code of each line. If a line changes
// from article A1 to B2, the save lowers A1 and raises B2, so both must be held.
void Ordine_cliente::Blocchi_righe(Blocchi_documento &blocchi, bool solo_memorizzate)
{
    Impl &x = *d;
    Tabella &b = x.buffer;
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        Torna_su_riga(b, i);
        // Without a pointer the line was never stored, and deleting the order has nothing to take
        // back for it.
        if (solo_memorizzate && b.GetInteger("PUNTA") < 1)
            continue;
        for (auto [campo_tipo, campo_art, campo_tel, memorizzata] :
             {std::tuple{"TIPO", "RECART", "RECTEL", false}, std::tuple{"TIPOPRE", "RECARTPRE", "RECTELPRE", true}}) {
            if (solo_memorizzate && !memorizzata)
                continue; // a deletion moves only what is stored
            const QString tipo = b.GetTrimString(campo_tipo).toUpper();
            // The stored line's records wait without a text.
            const auto testo = [&](const char *prima, const char *campo) {
                return memorizzata ? QString() : QLatin1String(prima) + b.GetTrimString(campo);
            };
            if (tipo == u"A")
                blocchi.Record(x.articoli, intero(b, campo_art), testo("Codice Articolo : ", "ARTICOLO"));
            if (tipo == u"M") {
                blocchi.Record(x.mezzi, intero(b, campo_art), testo("Codice Mezzo : ", "ARTICOLO"));
                blocchi.Record(x.mezzitel, intero(b, campo_tel), testo("Telaio : ", "TELAIO"));
            }
        }
    }
}

// For each line, the stored quantity is taken off its master record, the line is written or
// deleted, and the new quantity is added. Stored 10 and now 7, with none delivered, moves the
// commitment by -10 and then +7. False at any point ends the posting step.
bool Ordine_cliente::Scrivi_righe(Registrazione &reg, int numero, const QDate &data, bool modifica)
{
    Impl &x = *d;
    Tabella &b = x.buffer;
    Tabella &m = x.ordmovc;
    Tabella &n = x.ordnotc;
    Intestazione_righe_ordine intestazione(m, numero, data, testata.mmcc, testata.ssss, testata.sigla);
    // A new order with the sorting option is written in the order of the
    // lines' sorting texts (equal texts keep their order). The order is
    // taken in memory rather than through a sort table copied back over
    // the line buffer: the buffer is never emptied half-way through a save,
    // and an index on the text would not keep equal texts in entry order.
    std::vector<uint32_t> sequenza(b.RecCount());
    std::iota(sequenza.begin(), sequenza.end(), 1u);
    if (ordina_righe && !modifica) {
        // Indexed by record number, which starts at 1, hence the extra unused place.
        std::vector<QString> chiavi(sequenza.size() + 1);
        for (const uint32_t r : sequenza) {
            b.Go(r);
            chiavi[r] = b.GetString("ORDDET");
        }
        std::stable_sort(sequenza.begin(), sequenza.end(),
                         [&](uint32_t p, uint32_t q) { return chiavi[p] < chiavi[q]; });
    }
    const Copia_riga_documento copia_righe(m, b);
    for (const uint32_t i : sequenza) {
        Torna_su_riga(b, i);
        if (b.Eof())
            continue;
        const bool via = rimossa(b);
        // On a new order the pointers are ignored, so each line is appended whatever the buffer
        // holds.
        const uint32_t punta = modifica ? intero(b, "PUNTA") : 0;
        const uint32_t puntanot = modifica ? intero(b, "PUNTANOT") : 0;
        // A note of blanks only counts as none; otherwise the text is kept as typed, outer spaces
        // included.
        const QString nota = b.GetMemo("NOTE").trimmed().isEmpty() ? QString() : b.GetMemo("NOTE");
        bool esiste = false;
        const double qtacons = b.GetDouble("QTACONS");
        // The pointer is used only if the record still exists and still belongs to this number and
        // date; otherwise the line is written as a new one.
        if (punta > 0 && Record_vivo(m, punta) && m.GetLong("NUMERO") == numero && m.GetDate("DATA") == data) {
            esiste = true;
            const QString articolo = m.GetTrimString("ARTICOLO");
            const double qo = m.GetDouble("QTAORD"), qc = m.GetDouble("QTACONS");
            Torna_su_riga(b, i);
            const QString tipopre = b.GetTrimString("TIPOPRE").toUpper();
            // Quantities and code come from the archive and the record pointers from the buffer,
            // so what is taken back is what was stored and not what the user has typed since.
            if (tipopre != u"V" && !Aggiorna_ArtGru(x.articoli, x.mezzi, x.mezzitel,
                                                    {.aggiungi = false,
                                                     .tipo = tipopre,
                                                     .codice = articolo,
                                                     .recart = intero(b, "RECARTPRE"),
                                                     .rectel = intero(b, "RECTELPRE"),
                                                     .qtaord = qo,
                                                     .qtacons = qc}))
                return false;
            if (via)
                Elimina_record_documento(reg, m, punta);
        }
        // The stored note goes when its line goes or when its text has been emptied.
        if (puntanot > 0 && (via || nota.isEmpty()) && Record_vivo(n, puntanot))
            Elimina_record_documento(reg, n, puntanot);
        Torna_su_riga(b, i);
        if (via) {
            // Lines that are only flagged or empty are now deleted in the buffer as well; one
            // already deleted is not deleted twice.
            if (!b.IsDeleted()) {
                b.Delete();
                b.Commit();
            }
            continue;
        }
        // The detail number returned here ties the note to the line: loading matches the two by
        // DETTAGLIO.
        const int dettaglio = intestazione.Intesta(b, esiste, qtacons);
        // Committed with the stored line's pointer.
        Scrivi_riga_documento(reg, m, b, punta, esiste, &copia_righe);
        const QString tipo = b.GetTrimString("TIPO").toUpper();
        // Leaves aggiungi at its default, which makes this the adding half of the pair begun
        // above.
        if (tipo != u"V" && !Aggiorna_ArtGru(x.articoli, x.mezzi, x.mezzitel,
                                             {.tipo = tipo,
                                              .codice = b.GetTrimString("ARTICOLO"),
                                              .recart = intero(b, "RECART"),
                                              .rectel = intero(b, "RECTEL"),
                                              .qtaord = b.GetDouble("QTAORD"),
                                              .qtacons = qtacons}))
            return false;
        Torna_su_riga(b, i);
        if (!nota.isEmpty()) {
            // An existing note is announced to the posting before it is changed; otherwise a new
            // record is appended, and both paths share the writes below.
            if (puntanot > 0 && Record_vivo(n, puntanot)) {
                reg.Prima_di_modificare(n);
            } else {
                reg.Accoda(n);
            }
            n.ReplaceLong("NUMERO", numero);
            n.ReplaceDate("DATA", data);
            n.ReplaceDouble("DETTAGLIO", dettaglio);
            n.ReplaceMemo("NOTE", nota);
            n.Commit();
            Rileggi_dopo_commit(n);
            // The buffer learns the note's record, so a further save of this line would find it.
            b.ReplaceDouble("PUNTANOT", n.RecNo());
            b.Commit();
        }
    }
    return true;
}

// Runs like the line writing, but no master record is involved and nothing can stop it half way.
void Ordine_cliente::Scrivi_acconti(Registrazione &reg, int numero, const QDate &data, bool modifica)
{
    Impl &x = *d;
    Tabella &ba = x.buffer_acc;
    Tabella &a = x.ordaccc;
    const Copia_riga_documento copia_acconti(a, ba);
    for (uint32_t i = 1; i <= ba.RecCount(); ++i) {
        ba.Go(i);
        const bool via = ba.IsDeleted() || ba.GetInteger("ELIMINATO") == 1;
        const uint32_t punta = modifica ? intero(ba, "PUNTA") : 0;
        const bool esiste = punta > 0 && Record_vivo(a, punta);
        // Puts the buffer back on the row before its fields are read or written.
        ba.Go(i);
        if (via) {
            // A removed payment that was never stored needs no action.
            if (esiste)
                Elimina_record_documento(reg, a, punta);
            continue;
        }
        ba.ReplaceLong("NUMERO", numero);
        ba.ReplaceDate("DATA", data);
        ba.ReplaceDouble("MMCC", testata.mmcc);
        ba.ReplaceDouble("SSSS", testata.ssss);
        ba.Commit();
        Scrivi_riga_documento(reg, a, ba, punta, esiste, &copia_acconti);
    }
}

void Ordine_cliente::Scrivi_testata(Registrazione &reg, uint32_t record)
{
    Tabella &o = d->ordcli;
    o.Go(record);
    // Must come before the first Replace, so that the posting knows the record as it was.
    reg.Prima_di_modificare(o);
    const Testata_ordine &t = testata;
    o.ReplaceString("SIGLA_ORD", t.sigla);
    o.ReplaceString("STATO", t.stato);
    o.ReplaceDouble("MMCC", t.mmcc);
    o.ReplaceDouble("SSSS", t.ssss);
    o.ReplaceDouble("PAGAMENTO", t.pagamento);
    o.ReplaceDouble("LISTINO", t.listino);
    o.ReplaceDate("DATACON", t.datacon);
    o.ReplaceDate("DATAULT", t.datault);
    o.ReplaceString("NOTE", t.note);
    o.ReplaceLong("NUMRFOR", t.numrfor);
    o.ReplaceDate("DATRFOR", t.datrfor);
    o.ReplaceString("DESTI_CONS", t.desti_cons);
    o.ReplaceString("INDIR_CONS", t.indir_cons);
    o.ReplaceString("CAPLO_CONS", t.caplo_cons);
    o.ReplaceDouble("SCONTO1", t.sconto1);
    o.ReplaceDouble("SCONTO2", t.sconto2);
    o.ReplaceDouble("SCONTOPAG", t.scontopag);
    o.ReplaceDouble("CODAGE", t.codage);
    o.ReplaceDouble("PROVAGE", t.provage);
    o.ReplaceLong("COMMESSA", t.commessa);
    o.ReplaceDouble("TPROV", totali.tprov);
    o.ReplaceDouble("TMERA", totali.tmera);
    Scrivi_totali_ordine(o, totali);
    // Written from the applied causal; the header checks have already made sure that it equals the
    // code in testata.
    o.ReplaceDouble("CODCAUSA", causale.codice);
    o.ReplaceLong("OFFNUM", t.offnum);
    o.ReplaceDate("OFFDAT", t.offdat);
    o.ReplaceString("REFERENTE", t.referente);
    // TACC holds only payments not yet invoiced: 100 to be booked plus 50 booked gives 150.
    // Invoiced and used amounts have their own fields.
    o.ReplaceDouble("TACC", Arrotonda(2, acconti.da_contabilizzare + acconti.contabilizzati));
    o.ReplaceDouble("TACCFAT", acconti.fatturati);
    o.ReplaceDouble("TACCUTI", acconti.utilizzati);
    o.ReplaceLong("NUMTRA", t.numtra);
    o.Commit();
    Rileggi_dopo_commit(o);
}

// Takes back the commitment of each stored line, then deletes lines, payments, notes and header in
// one posting. It returns false at once when no order is loaded.
bool Ordine_cliente::Elimina()
{
    Impl &x = *d;
    campo_errore.clear();
    if (!Caricato())
        return false;
    Tenuta_testata_cliente tenuta{x.ordcli, m_record_testata};
    Tabella &b = x.buffer;
    const int numero = testata.numero;
    const QDate data = testata.data;
    Passi_registrazione passi;
    passi.blocchi = [&](Blocchi_documento &blocchi) { Ok_LockF3(blocchi); };
    passi.documento = QStringLiteral("Eliminazione Ordine Cliente n° ") + QString::number(numero) +
                      QStringLiteral(" del ") + Data_testo(data);
    passi.scrivi = [&](Registrazione &reg) {
        // Every stored line of the order, whatever the buffer shows.
        Tabella &m = x.ordmovc;
        for (const uint32_t r : Record_documento_cliente(m, numero, data)) {
            m.Go(r);
            const QString tipo = m.GetTrimString("TIPO").toUpper();
            const QString articolo = m.GetTrimString("ARTICOLO");
            const QString telaio = m.GetTrimString("TELAIO");
            const double qo = m.GetDouble("QTAORD"), qc = m.GetDouble("QTACONS");
            uint32_t recart = 0, rectel = 0;
            // Prefers the pointers kept at loading. A stored line that the buffer does not know is
            // looked up by its code, and by its chassis for a vehicle.
            if (Riga_buffer_memorizzata(b, r, tipo) > 0) {
                recart = intero(b, "RECARTPRE");
                rectel = intero(b, "RECTELPRE");
            } else {
                recart = x.cercaCodice(tipo, articolo);
                rectel = tipo == u"M" ? x.cercaTelaio(articolo, telaio) : 0;
            }
            // Must run before the line is deleted, and a failure ends the posting with the
            // remaining lines untouched.
            if (tipo != u"V" && !Aggiorna_ArtGru(x.articoli, x.mezzi, x.mezzitel,
                                                 {.aggiungi = false,
                                                  .tipo = tipo,
                                                  .codice = articolo,
                                                  .recart = recart,
                                                  .rectel = rectel,
                                                  .qtaord = qo,
                                                  .qtacons = qc}))
                return false;
            Elimina_record_documento(reg, m, r);
        }
        for (Tabella *t : {&x.ordaccc, &x.ordnotc})
            for (const uint32_t r : Record_documento_cliente(*t, numero, data))
                Elimina_record_documento(reg, *t, r);
        // The header goes after everything that refers to it by number and date.
        Elimina_record_documento(reg, x.ordcli, m_record_testata);
        // Puts the quote back to state "A" with no order number or date, the reverse of what Salva
        // writes.
        Segna_preventivo_ordine(reg, x.preventi, record_preventivo, QStringLiteral("A"), 0, QDate());
        return true;
    };
    if (!Esegui_registrazione(passi)) {
        campo_errore = QStringLiteral("ED_SIGLA_ORD");
        return false;
    }
    // The header record has just been deleted, so the guard must no longer act on it.
    tenuta.record = 0;
    m_record_testata = 0;
    return true;
}

} // namespace vorn
