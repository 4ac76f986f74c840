/*
 * Keeps one supplier order in memory and moves it between the form, the order tables and the quote
 * it may come from. Header and totals are members, the lines live in the buffer table, and Impl
 * holds the archives. Two record numbers steer the work: record_testata is above 0 for an order
 * loaded from the archive, record_preventivo for a linked quote. Saving and deleting hand
 * callbacks to the shared supplier routines; these callbacks name the records to lock, then take
 * the stored lines out of their items and put the new ones in. Scegli_offerta runs the choice of a
 * quote from the list up to Carica_offerta.
 */
#include "lib/ordini/ordini_fornitori.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/archivi_cliente.h"
#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/controlli_righe_documento.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/costi.h"
#include "lib/documenti/documento_base.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/documenti/salvataggio_ordini.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste_documenti.h"
#include "lib/ordini/documenti_fornitori.h"
#include "platform/table/table_error.h"

#include <map>

namespace vorn {

namespace {

// The types whose items carry an order cost and are locked for a save; "V" lines and an empty type
// are left out.
bool articoloOMezzo(const QString &tipo)
{
    return tipo == u"A" || tipo == u"M";
}

QString testoPreventivoFornitore(int numero, const QDate &data)
{
    return QStringLiteral("Preventivo Fornitore n. ") + QString::number(numero) + QStringLiteral(" del ") +
           Data_testo(data);
}

// offfor on the quote, read again under its lock: still to be confirmed,
// else the refusal is shown (another workstation may have confirmed or
// deleted it between the list and the lock).
bool preventivoDaConfermare(Tabella &offfor, uint32_t record, int numero, const QDate &data)
{
    // The table is refreshed first because the state in memory may date from the list. Both
    // Carica_offerta and Salva come through here, so a quote is tested when taken and again when
    // saved.
    offfor.Refresh();
    if (Record_vivo(offfor, record) && offfor.GetTrimString("STATO").toUpper() == u"D")
        return true;
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! ") + testoPreventivoFornitore(numero, data) +
                     QStringLiteral(" confermato o eliminato da altro utente. Impossibile selezionarlo."));
    return false;
}

} // namespace

struct Ordine_fornitore::Impl : Archivi_documento
{
    Impl() : Archivi_documento(QStringLiteral("_ORDMOVF")) {}

    Tabella ordfor{QStringLiteral("ORDFOR")}, ordmovf{QStringLiteral("ORDMOVF")}, offfor{QStringLiteral("OFFFOR")},
        articoli{QStringLiteral("ARTICOLI")}, mezzi{QStringLiteral("MEZZI")}, artvar{QStringLiteral("ARTVAR")},
        tab_mag{QStringLiteral("TAB_MAG")};
    // What the order form reads beside (suppliers, payments, VAT, costs,
    // notes, translations, settings).
    Tabella artagg{QStringLiteral("ARTAGG")}, artnote{QStringLiteral("ARTNOTE")}, arttra{QStringLiteral("ARTTRA")},
        condpag{QStringLiteral("CONDPAG")}, depositi{QStringLiteral("DEPOSITI")}, ditta{QStringLiteral("DITTA")},
        fornalt{QStringLiteral("FORNALT")}, fornitor{QStringLiteral("FORNITOR")}, listini{QStringLiteral("LISTINI")},
        tab_cls{QStringLiteral("TAB_CLS")}, tab_dep{QStringLiteral("TAB_DEP")}, tab_iva{QStringLiteral("TAB_IVA")},
        offfmov{QStringLiteral("OFFFMOV")};
    // Supplier lines name no frame: never opened, never read.
    Tabella senza_telai{QStringLiteral("MEZZITEL")};

    // 0 means a new order; Caricato and, through it, Controlli and Scrivi_righe depend on this.
    uint32_t record_testata = 0;

    // The save's and deletion's tables and names; the quote record held beside.
    Archivio_fornitore archivio(uint32_t record_preventivo);

    std::vector<Tabella *> tabelle() override
    {
        return {&artagg,  &articoli, &artnote, &arttra, &artvar, &condpag, &depositi, &ditta,   &fornalt, &fornitor,
                &listini, &mezzi,    &offfmov, &offfor, &ordfor, &ordmovf, &tab_cls,  &tab_dep, &tab_iva, &tab_mag};
    }

    // Every type other than "M" and "V", an empty one included, falls to articoli.
    Tabella &tabellaTipo(const QString &tipo) { return tipo == u"M" ? mezzi : tipo == u"V" ? artvar : articoli; }

    // The ordered residual of one line into (aggiungi) or out of its item.
    bool ordinato(bool aggiungi, const QString &tipo, uint32_t recart, const QString &codice, double qtaord,
                  double qtacons, const QDate &consegna)
    {
        // Lines of type "V" hold no residual and count as done. For the others a line must be
        // taken out with the same quantities it was put in with, or ORDINATO drifts.
        if (tipo == u"V")
            return true;
        return Aggiorna_ArtGru(articoli, mezzi, senza_telai,
                               {.aggiungi = aggiungi,
                                .tipo = tipo,
                                .codice = codice,
                                .recart = recart,
                                .qtaord = qtaord,
                                .qtacons = qtacons,
                                .campo = "ORDINATO",
                                .campo_consegna = "DATA_O_CON",
                                .consegna = consegna});
    }

    // COSTO_ORD and DATA_C_ORD of an item again from its lines, ordmovf on
    // riga (left out unless mantieni).
    bool costo(const QString &tipo, uint32_t recart, bool mantieni, uint32_t riga)
    {
        // Nothing to work out counts as success, so callers can chain this with &&. mantieni is
        // false for a line about to be deleted, whose cost must no longer weigh on the item.
        if (!articoloOMezzo(tipo) || recart == 0)
            return true;
        ordmovf.Go(riga);
        return Ripristina_costo_ordine(recart, tipo, mantieni, ordmovf, tabellaTipo(tipo));
    }
};

Ordine_fornitore::Ordine_fornitore() : Documento_fornitore("QTAORD", QStringLiteral("AMV")), d(std::make_unique<Impl>())
{
    // The archives are handed over in the body because d is built after the base class and could
    // not be passed to its constructor. The two callbacks let the shared loading clear the order
    // and read its own fields.
    Usa_archivi(*d);
    Usa_caricamento(
        {&d->ordfor, &d->ordmovf, QStringLiteral("Ordine Fornitore"), [this] { Nuovo(); },
         [this](uint32_t record, int numero, const QDate &data) { return Leggi_caricato(record, numero, data); }});
}

Ordine_fornitore::~Ordine_fornitore()
{
    // Runs while d still exists, since the tables belong to it.
    Chiudi();
}

bool Ordine_fornitore::Caricato() const
{
    return d->record_testata > 0;
}

bool Ordine_fornitore::Apri()
{
    return Apri_fornitore(
        *d, d->ordmovf, QStringLiteral("_ORDMOVF.DBF"), [this] { Chiudi(); }, [this] { Nuovo(); });
}

void Ordine_fornitore::Chiudi()
{
    d->Chiudi_tabelle();
    d->record_testata = 0;
}

void Ordine_fornitore::Nuovo()
{
    Azzera(0);
}

// tenuto is the quote record whose lock must survive the clearing; Nuovo passes 0 to keep none.
// record_preventivo is cleared in both cases, so a caller that keeps a quote has to set it again.
void Ordine_fornitore::Azzera(uint32_t tenuto)
{
    testata = {};
    testata.data = Oggi();
    totali = {};
    correnti = {};
    record_preventivo = 0;
    campo_errore.clear();
    d->record_testata = 0;
    m_concluso = false;
    m_copia.Azzera();
    numero_proposto = 0;
    // With the archives closed just the members are cleared: the buffer and the number proposed
    // from tab_mag need open tables.
    if (!d->aperto)
        return;
    d->Ricomincia({}, &d->offfor, tenuto);
    numero_proposto = Numero_proposto_fornitore(d->tab_mag, "N_ORDFOR");
}

bool Ordine_fornitore::Aggiungi_riga(const Riga_ordine_fornitore &r)
{
    // The shared routine writes the common fields and uses the first callback to find the item's
    // table; the second adds what belongs to an order line.
    return Accoda_riga_fornitore(
        r, [this](const QString &tipo) -> Tabella & { return d->tabellaTipo(tipo); },
        [&r](Tabella &b) {
            b.ReplaceDouble("QTAORD", r.qtaord);
            b.ReplaceDouble("QTACONS", r.qtacons);
            b.ReplaceDate("CONSEGNA", r.consegna);
        });
}

QString Ordine_fornitore::Stato_righe()
{
    return Stato_righe_ordine(d->buffer);
}

bool Ordine_fornitore::Leggi_caricato(uint32_t record, int numero, const QDate &data)
{
    Impl &x = *d;
    // The fields are read without a Go, so ordfor must already stand on this record.
    x.record_testata = record;
    Tabella &o = x.ordfor;
    Testata_ordine_fornitore &t = testata;
    t.numero = numero;
    t.data = data;
    t.sigla = o.GetTrimString("SIGLA_ORD");
    Leggi_testata_comune(o, t);
    t.datacon = o.GetDate("DATACON");
    t.datault = o.GetDate("DATAULT");
    t.dataeff = o.GetDate("DATAEFF");
    t.offnum = o.GetLong("OFFNUM");
    t.offdat = o.GetDate("OFFDAT");
    t.cortese = o.GetTrimString("CORTESE");
    t.acconto = o.GetDouble("ACCONTO");
    t.pagato = o.GetTrimString("PAGATO").toUpper() == u"S";
    t.notecon = o.GetTrimString("NOTECON");
    // Filled by position: the order of the fields here must follow that of the members of totali.
    totali = {o.GetDouble("TMER"), o.GetDouble("TSCO"), o.GetDouble("TSPE"), o.GetDouble("TNET"),
              o.GetDouble("TIMP"), o.GetDouble("TIVA"), o.GetDouble("TGEN")};

    // The linked quote is locked before the lines are loaded. If that fails, Nuovo removes the
    // header already read, so that no half-loaded order stays on the form.
    if (!Blocca_preventivo_ordine(x.offfor, t.offnum, t.offdat, QStringLiteral("Preventivo Fornitore"),
                                  record_preventivo)) {
        Nuovo();
        return false;
    }

    Tabella &m = x.ordmovf;
    // Summed while the lines are loaded and rounded to three decimals at each step, so that 0.1 +
    // 0.2 gives 0.3 and not a value slightly above it when the two sums are judged.
    double ordinato = 0, consegnato = 0;
    Carica_righe_fornitore(
        m, x.buffer, numero, data,
        [&x](const QString &tipo, const QString &codice) {
            return Cerca_voce_riga_fornitore(x.tabellaTipo(tipo), tipo, codice);
        },
        true,
        [&] {
            ordinato = Arrotonda(3, ordinato + m.GetDouble("QTAORD"));
            consegnato = Arrotonda(3, consegnato + m.GetDouble("QTACONS"));
        });
    // The state comes from the quantities of the lines, not from a field of the header.
    t.stato = Stato_quantita_ordine(ordinato, consegnato);
    return true;
}

// False means that the order on the form is as it was. True does not promise a filled order: when
// the supplier is missing or the quote's lines cannot be opened, the order has been cleared and
// the result is still true.
bool Ordine_fornitore::Carica_offerta(uint32_t record)
{
    Impl &x = *d;
    // An order already in the archive cannot be filled from a quote.
    if (!x.aperto || Caricato())
        return false;
    Tabella &p = x.offfor;
    p.Refresh();
    if (record == 0 || record > p.RecCount())
        return false;
    p.Go(record);
    const int numero = p.GetLong("NUMERO");
    const QDate data = p.GetDate("DATA");
    // The new quote's lock first: the order and its earlier link stay as
    // they are when it is given up.
    const bool tenuto = p.Locked(record);
    // The quote may be the one this order already holds. Then no second lock is asked for, and a
    // refusal below must not release it.
    if (!tenuto && !Blocca_record(p, record, testoPreventivoFornitore(numero, data))) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Offerta bloccata da altro utente. Impossibile selezionarla."));
        return false;
    }
    if (!preventivoDaConfermare(p, record, numero, data)) {
        if (!tenuto)
            p.Unlock(record);
        return false;
    }
    // Number, date and sigla belong to the order being entered, so they are carried over the
    // clearing.
    const int numero_ordine = testata.numero;
    const QDate data_ordine = testata.data;
    const QString sigla = testata.sigla;
    Azzera(record);
    Testata_ordine_fornitore &t = testata;
    t.numero = numero_ordine;
    t.data = data_ordine;
    t.sigla = sigla;
    // Azzera was given offfor to work on, so the quote is positioned again before its fields are
    // read.
    p.Go(record);
    t.mmcc = p.GetInteger("MMCC");
    t.ssss = p.GetInteger("SSSS");
    t.pagamento = p.GetInteger("PAGAMENTO");
    t.cortese = p.GetTrimString("NOTE");
    t.scontopag = p.GetDouble("SCONTOPAG");
    t.nsrif = p.GetTrimString("NSRIF");
    t.vsrif = p.GetTrimString("VSRIF");
    t.esenzione = p.GetTrimString("ESENZIONE");
    t.commessa = p.GetLong("COMMESSA");
    // This link is what Salva writes to OFFNUM and OFFDAT, and what a later loading uses to find
    // and lock the quote again.
    t.offnum = numero;
    t.offdat = data;
    record_preventivo = record;

    Tabella &f = x.fornitor;
    f.Refresh();
    f.SetOrder(1);
    if (!f.Seek(Numero_con_spazi(t.mmcc, 4) + Numero_con_spazi(t.ssss, 4))) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Fornitore ") + QString::number(t.mmcc) + QStringLiteral("/") +
                         QString::number(t.ssss) +
                         QStringLiteral(" inesistente. Impossibile selezionare il Preventivo."));
        Nuovo(); // also releases the quote
        return true;
    }

    // The quote's lines read from OFFFMOV opened afresh through the
    // catalogue, closed again when the load ends; when it cannot be
    // opened (told by Apri_archivi) the order is cleared.
    Tabella m{QStringLiteral("OFFFMOV")}, catalogo{QStringLiteral("TABM2")};
    // Stays false both when the opening is refused and when it throws, so the two failures share
    // the clearing below.
    bool aperta = false;
    try {
        aperta = Apri_archivi(false, {&m}, {}, catalogo, true);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    if (!aperta) {
        Nuovo();
        return true;
    }
    x.articoli.Refresh();
    x.artvar.Refresh();
    // The quote's QTA becomes the ordered quantity. Items are looked up through articoli and
    // artvar alone; mezzi is not passed.
    Carica_righe_fornitore(
        m, x.buffer, numero, data,
        [&x](const QString &tipo, const QString &codice) {
            return Voce_riga_preventivo(x.articoli, x.artvar, tipo, codice);
        },
        false, [&] { x.buffer.ReplaceDouble("QTAORD", m.GetDouble("QTA")); });
    return true;
}

void Ordine_fornitore::Rilascia_preventivo()
{
    // The lock is tested before it is released, but the link is cleared in any case. The lines
    // taken from the quote stay in the buffer.
    if (record_preventivo > 0 && d->offfor.IsOpen() && d->offfor.Locked(record_preventivo))
        d->offfor.Unlock(record_preventivo);
    record_preventivo = 0;
    testata.offnum = 0;
    testata.offdat = QDate();
}

bool Ordine_fornitore::Controlli()
{
    // A loaded order passes 0 as its number, because that number is already in ordfor with its own
    // record. The field at fault comes back in campo_errore.
    const Testata_ordine_fornitore &t = testata;
    return Controlli_documento_fornitore(Tipo_documento_fornitore::Ordine, t.data, t.mmcc, t.ssss, t.pagamento,
                                         Caricato() ? 0 : t.numero, d->tab_mag, d->tab_iva, d->ordfor, d->buffer,
                                         t.esenzione, campo_errore);
}

// Names the item records the writing will change. If a stored line went from item X to item Y, a
// save needs both: X through RECARTPRE, since it loses the residual, and Y through RECART, since
// it gains it. With solo_memorizzate, as for a deletion, lines not yet stored are passed over.
void Ordine_fornitore::Blocchi_righe(Blocchi_documento &blocchi, bool solo_memorizzate)
{
    Impl &x = *d;
    Tabella &b = x.buffer;
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        const QString tipopre = b.GetTrimString("TIPOPRE").toUpper();
        if (b.GetInteger("PUNTA") > 0 && articoloOMezzo(tipopre))
            blocchi.Record(x.tabellaTipo(tipopre), Record_campo_fornitore(b, "RECARTPRE"));
        const QString tipo = b.GetTrimString("TIPO").toUpper();
        if (!solo_memorizzate && !Riga_rimossa_fornitore(b) && articoloOMezzo(tipo))
            blocchi.Record(x.tabellaTipo(tipo), Record_campo_fornitore(b, "RECART"));
    }
}

// For each buffer row the stored version first leaves its item, then the new version is written
// and enters its own. via marks a removed row and punta is its record in ordmovf, 0 for a new one.
// A false from any step ends the writing and is passed on to the save.
bool Ordine_fornitore::Scrivi_righe(Registrazione &reg, int numero, const QDate &data, bool modifica)
{
    Impl &x = *d;
    Tabella &b = x.buffer;
    Tabella &m = x.ordmovf;
    Intestazione_righe_ordine intestazione(m, numero, data, testata.mmcc, testata.ssss, testata.sigla);
    const Copia_riga_documento copia_righe(m, b);
    return Per_riga_buffer(modifica, [&](uint32_t i, bool via, uint32_t punta) {
        const QString tipopre = b.GetTrimString("TIPOPRE").toUpper();
        const uint32_t recartpre = Record_campo_fornitore(b, "RECARTPRE");
        bool esiste = false;
        double qtacons = b.GetDouble("QTACONS");
        // The pointed record is taken as this line only if it is alive and still bears the order's
        // number and date; otherwise the row is written as a new one.
        if (punta > 0 && Record_vivo(m, punta) && m.GetLong("NUMERO") == numero && m.GetDate("DATA") == data) {
            // The stored version out of its item (its own quantities).
            esiste = true;
            // The delivered quantity in the archive replaces the buffer's. A line stored as 10
            // ordered and 4 delivered, now changed to 15, goes out with 10 and 4 and comes back
            // with 15 and 4.
            qtacons = m.GetDouble("QTACONS");
            if (!x.ordinato(false, tipopre, recartpre, m.GetTrimString("ARTICOLO"), m.GetDouble("QTAORD"), qtacons, {}))
                return false;
            // The cost is worked out while the record still exists, because costo positions
            // ordmovf on it; the deletion comes after.
            if (via) {
                if (!x.costo(tipopre, recartpre, false, punta))
                    return false;
                Elimina_record_documento(reg, m, punta);
            }
        }
        b.Go(i);
        if (via) {
            if (!b.IsDeleted()) {
                b.Delete();
                b.Commit();
            }
            return true;
        }
        // The heading fields must be in the buffer before the row is copied to ordmovf.
        intestazione.Intesta(b, esiste, qtacons);
        b.Commit();
        const uint32_t scritta = Scrivi_riga_documento(reg, m, b, punta, esiste, &copia_righe);
        const QString tipo = b.GetTrimString("TIPO").toUpper();
        const uint32_t recart = Record_campo_fornitore(b, "RECART");
        // costo needs scritta, the record just written, so it cannot come earlier. The delivery
        // date passed on is the header's, not the line's.
        if (!x.ordinato(true, tipo, recart, b.GetTrimString("ARTICOLO"), b.GetDouble("QTAORD"), qtacons,
                        testata.datacon) ||
            !x.costo(tipo, recart, true, scritta))
            return false;
        // An item replaced on the line: its order cost without this line.
        return !esiste || (tipopre == tipo && recartpre == recart) || x.costo(tipopre, recartpre, true, scritta);
    });
}

void Ordine_fornitore::Scrivi_testata(Registrazione &reg, uint32_t record)
{
    Tabella &o = d->ordfor;
    const Testata_ordine_fornitore &t = testata;
    // Comes first because the fields below go to the current record of ordfor, which this call is
    // given to write.
    Scrivi_testata_comune(reg, o, record, "SIGLA_ORD", t);
    o.ReplaceDate("DATACON", t.datacon);
    o.ReplaceDate("DATAULT", t.datault);
    o.ReplaceLong("OFFNUM", t.offnum);
    o.ReplaceDate("OFFDAT", t.offdat);
    o.ReplaceString("CORTESE", t.cortese);
    o.ReplaceDouble("ACCONTO", t.acconto);
    o.ReplaceString("PAGATO", t.pagato ? QStringLiteral("S") : QString());
    o.ReplaceString("NOTECON", t.notecon);
    Scrivi_totali_ordine(o, totali);
    o.ReplaceDate("DATAEFF", t.dataeff);
    o.Commit();
    Rileggi_dopo_commit(o);
}

Documento_fornitore::Archivio_fornitore Ordine_fornitore::Impl::archivio(uint32_t record_preventivo)
{
    // Built anew for each save or deletion, so it carries the record numbers of that moment. The
    // values are matched by position.
    return {Tipo_documento_fornitore::Ordine, ordfor,         ordmovf, tab_mag,          "ED_SIGLA_ORD",
            QStringLiteral("Ordine"),         record_testata, offfor,  record_preventivo};
}

bool Ordine_fornitore::Salva()
{
    Impl &x = *d;
    // The callbacks are, in order, the checks, the records to lock, the last look at the quote and
    // the writing.
    return Salva_fornitore(
        x.archivio(record_preventivo), testata.numero, testata.data, [this] { return Controlli(); },
        [&](Blocchi_documento &blocchi) {
            blocchi.Record(x.offfor, record_preventivo);
            Blocchi_righe(blocchi, false);
        },
        [&] {
            // Repeated here because another workstation may have changed the quote since it was
            // chosen; the refusal points the form to the quote number.
            if (record_preventivo > 0 &&
                !preventivoDaConfermare(x.offfor, record_preventivo, testata.offnum, testata.offdat)) {
                campo_errore = QStringLiteral("AE_OFFNUM");
                return false;
            }
            return true;
        },
        [&](Registrazione &reg, int numero, const QDate &data, uint32_t record) {
            // The lines go first: removed rows are then marked deleted in the buffer, the state is
            // taken from it, and the header is written with that state.
            if (!Scrivi_righe(reg, numero, data, Caricato()))
                return false;
            testata.stato = Stato_righe();
            Scrivi_testata(reg, record);
            // State "C" with the order's number and date takes the quote out of the choice, which
            // accepts "D" alone. Elimina sets "D" again with number 0 and no date, so the quote
            // can be chosen once more.
            Segna_preventivo_ordine(reg, x.offfor, record_preventivo, QStringLiteral("C"), numero, data);
            return true;
        });
}

bool Ordine_fornitore::Elimina()
{
    Impl &x = *d;
    Tabella &b = x.buffer;
    Tabella &m = x.ordmovf;
    return Elimina_fornitore(
        x.archivio(record_preventivo), testata.numero, testata.data,
        [&](Blocchi_documento &blocchi) {
            blocchi.Record(x.offfor, record_preventivo);
            Blocchi_righe(blocchi, true);
        },
        [&](uint32_t r) {
            // The item each stored line was loaded with (the buffer's
            // previous item), else the one its code names now.
            m.Go(r);
            const QString tipo = m.GetTrimString("TIPO").toUpper();
            const QString codice = m.GetTrimString("ARTICOLO");
            const double qtaord = m.GetDouble("QTAORD"), qtacons = m.GetDouble("QTACONS");
            uint32_t recart = 0;
            // Reading RECARTPRE relies on the buffer standing on the row found for record r. A
            // special code names no item, so recart stays 0 and costo has nothing to do.
            if (Riga_buffer_memorizzata(b, r, tipo) > 0)
                recart = Record_campo_fornitore(b, "RECARTPRE");
            else if (Codice_riga_speciale(codice).isEmpty())
                recart = Archivi_documento::Record_codice(x.tabellaTipo(tipo), codice);
            return x.ordinato(false, tipo, recart, codice, qtaord, qtacons, {}) && x.costo(tipo, recart, false, r);
        },
        [&](Registrazione &reg) {
            Segna_preventivo_ordine(reg, x.offfor, record_preventivo, QStringLiteral("D"), 0, QDate());
        });
}

// Returns the result of Carica_offerta, or false if no quote is taken or the user declines to
// replace the lines.
bool Scegli_offerta(Ordine_fornitore &o, const std::function<void(const QString &)> &avanzamento)
{
    auto passo = [&avanzamento](const QString &testo) {
        if (avanzamento)
            avanzamento(testo);
    };
    // Held by pointer so that the hourglass can be dropped before the list opens and made again
    // for the loading.
    auto clessidra = std::make_unique<Clessidra>();
    passo(QStringLiteral(" Verifica Preventivi in corso ..."));
    Tabella &p = o.Tabella_di(QStringLiteral("OFFFOR"));
    // A current supplier is one the typed codes find.
    Tabella &anagrafica = o.Tabella_di(QStringLiteral("FORNITOR"));
    bool fornitore = false;
    // If the supplier is not found, or the search fails with a table error, fornitore stays false
    // and the quotes of all suppliers are offered.
    if (o.testata.mmcc > 0 && o.testata.ssss > 0) {
        try {
            anagrafica.Refresh();
            anagrafica.SetOrder(1);
            fornitore = anagrafica.Seek(Numero_con_spazi(o.testata.mmcc, 4) + Numero_con_spazi(o.testata.ssss, 4));
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
        }
    }
    const int ordine = fornitore ? 2 : 3;
    const QString xbase = QStringLiteral("UPPER(STATO)=\"D\"");
    int scelto = 0;
    try {
        p.Refresh();
        p.SetOrder(ordine);
        // The scope limits order 2 to the one supplier and order 3 to state "D". The query on
        // STATO is set in both cases, because the supplier's key says nothing about the state.
        if (fornitore) {
            const QString chiave = Numero_con_spazi(o.testata.mmcc, 4) + Numero_con_spazi(o.testata.ssss, 4);
            p.SetScope(chiave, chiave);
        } else {
            p.SetScope(QStringLiteral("D"), QStringLiteral("D"));
        }
        p.Query(xbase);
        p.GoTop();
        passo({});
        clessidra.reset();
        scelto = fornitore ? Apri_lista_preventivi_fornitori(p, &o.Tabella_di(QStringLiteral("FORNITOR")), ordine, true,
                                                             {}, {})
                           : Apri_lista_preventivi_fornitori(p, &o.Tabella_di(QStringLiteral("FORNITOR")), ordine, true,
                                                             xbase, QStringLiteral("(UPPER(A.STATO)='D')"));
    } catch (const TableError &e) {
        // The error may come before or after the list was reached, so the message and the
        // hourglass are cleared again; doing it twice does no harm. scelto is then still 0.
        passo({});
        clessidra.reset();
        Mostra_errore_tabella(e);
    }
    const uint32_t preso = Preventivo_scelto(p, scelto);
    if (preso == 0)
        return false;
    // Asked before the loading, which empties the buffer; with no lines there is nothing to lose
    // and no question. 6 is the answer Yes.
    if (o.Buffer().RecCount() > 0 &&
        Chiedi_conferma(
            QStringLiteral(
                "ATTENZIONE ! Verranno eliminati gli articoli già caricati nel corpo dell'Ordine. Confermi ?"),
            QStringLiteral(" Selezione Preventivo "), 292) != 6)
        return false;
    clessidra = std::make_unique<Clessidra>();
    passo(QStringLiteral(" Caricamento Preventivo in corso ..."));
    const bool caricato = o.Carica_offerta(preso);
    passo({});
    return caricato;
}

} // namespace vorn
