/*
 * Keeps customer quotes: loads a stored one into the header struct and a work buffer of lines,
 * saves it, deletes it, and turns an open one into a customer order. Loading goes from the
 * PREVENTI header, locked first, to the PREVEMOV lines; saving goes the other way, as steps handed
 * to Esegui_registrazione. PUNTA ties a buffer line to its stored record, and m_record_testata
 * ties the object to its header record. A quote in state "C" is marked as used at load, and both
 * save and deletion then refuse it. The last two functions let an order choose a quote and copy it
 * under the quote's lock.
 */
#include "lib/ordini/preventivi_cliente.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/archivi_cliente.h"
#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/controlli_righe_documento.h"
#include "lib/documenti/base/fido.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/prezzi.h"
#include "lib/documenti/campi_testata.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/residui_ordini.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste_documenti.h"
#include "lib/liste/ricerche.h"
#include "lib/liste/ricerche_documenti.h"
#include "platform/table/table_error.h"

#include <algorithm>
#include <cmath>

namespace vorn {

namespace {

// The work fields of _PREVEMOV after PREVEMOV's own (PUNTA and ELIMINATO follow).
constexpr std::initializer_list<Campo_lavoro> Campi_buffer_preventivo = {
    {"RECART", 'N', 6, 0},     {"DESCSTA", 'C', 90, 0}, {"SELEZIONA", 'N', 1, 0}, {"GRUPPO", 'C', 10, 0},
    {"TIPOCODICE", 'N', 1, 0}, {"TIPOINP", 'N', 1, 0},  {"IMMAGINE", 'C', 30, 0}, {"CLIART", 'C', 20, 0},
};

// Three ways for a line to count as gone: the buffer record is deleted, ELIMINATO is set, or the
// line is empty. Scrivi_righe relies on the last one too: a stored line that was blanked out is
// deleted from PREVEMOV, and a new blank one is not written.
bool rimossaPreventivo(const Table &b)
{
    return b.IsDeleted() || b.GetInteger("ELIMINATO") != 0 || Riga_vuota_documento(b);
}

// For fields that hold a record number. A negative value is raised to 0, meaning no record, before
// the cast; -1 would otherwise become 4294967295 and pass the "> 0" test on PUNTA.
uint32_t interoPreventivo(const Table &t, const char *campo)
{
    return uint32_t(std::max(0, t.GetInteger(campo)));
}

// The header fields of the PREVENTI record the table is on.
void leggiTestata(const Table &p, Testata_preventivo &t)
{
    t.numero = p.GetLong("NUMERO");
    t.data = p.GetDate("DATA");
    t.sigla = p.GetTrimString("SIGLA");
    const QString stato = p.GetTrimString("STATO").toUpper();
    // Blank or unknown states read as "A". Emptiness is tested on its own because contains() is
    // true for an empty string, which would let a blank state through unchanged.
    t.stato = !stato.isEmpty() && QStringLiteral("ACS").contains(stato) ? stato : QStringLiteral("A");
    t.mmcc = p.GetInteger("MMCC");
    t.ssss = p.GetInteger("SSSS");
    t.pagamento = p.GetInteger("PAGAMENTO");
    t.listino = p.GetInteger("LISTINO"); // 0..99 as stored
    t.note = p.GetTrimString("NOTE");
    t.cortese = p.GetTrimString("CORTESE");
    t.vsrif = p.GetTrimString("VSRIF");
    // The array index starts at 0 and the field names at 1: notet[0] is NOTET1, notec[2] is
    // NOTEC3. Scrivi_testata uses the same mapping.
    for (int i = 0; i < 3; ++i) {
        t.notet[size_t(i)] = p.GetTrimString(("NOTET" + std::to_string(i + 1)).c_str());
        t.notec[size_t(i)] = p.GetTrimString(("NOTEC" + std::to_string(i + 1)).c_str());
    }
    t.desti_cons = p.GetTrimString("DESTI_CONS");
    t.indir_cons = p.GetTrimString("INDIR_CONS");
    t.caplo_cons = p.GetTrimString("CAPLO_CONS");
    t.sconto1 = p.GetDouble("SCONTO1");
    t.sconto2 = p.GetDouble("SCONTO2");
    t.scontopag = p.GetDouble("SCONTOPAG");
    t.codage = p.GetInteger("CODAGE");
    t.provage = p.GetDouble("PROVAGE");
    t.commessa = p.GetLong("COMMESSA");
    // Read but not written back: Scrivi_testata leaves NUMORD and DATORD out, so changing them in
    // testata has no effect on the header it writes.
    t.numord = p.GetLong("NUMORD");
    t.datord = p.GetDate("DATORD");
}

// Names the quote to Blocca_record, both when a quote is loaded and when an order takes it.
QString testoPreventivo(int numero, const QDate &data)
{
    return QStringLiteral("Preventivo Cliente n. ") + QString::number(numero) + QStringLiteral(" del ") +
           Data_testo(data);
}

} // namespace

// The tables of a quote on top of those shared by the customer documents. The name passed to the
// base is that of the line buffer.
struct Preventivo_cliente::Impl : Archivi_cliente
{
    Impl() : Archivi_cliente(QStringLiteral("_PREVEMOV")) {}

    Tabella prevemov{QStringLiteral("PREVEMOV")}, desccom{QStringLiteral("DESCCOM")}, piacon{QStringLiteral("PIACON")};
    // The charges of the last F8 in the lines: ARTVAR record, quantity,
    // price and amount.
    Tabella costi{QStringLiteral("_PRECOS")};

    std::vector<Tabella *> altre_tabelle_lavoro() override { return {&costi}; }
    std::vector<Tabella *> tabelle_proprie() override { return {&desccom, &piacon, &prevemov}; }
};

// The base class is constructed before d exists, so the archives can be handed to it only here in
// the body.
Preventivo_cliente::Preventivo_cliente() : Documento_cliente("N_PREVENTI", "QTA"), d(std::make_unique<Impl>())
{
    Usa_archivi_cliente(*d);
}

// The tables are closed in the body, while d is still alive; members are destroyed after it.
Preventivo_cliente::~Preventivo_cliente()
{
    Chiudi();
}

// Can be called again on an open object, since it closes first. The _PRECOS work table is created
// by the callback inside the same opening sequence, and Nuovo runs only once all of it has
// succeeded.
bool Preventivo_cliente::Apri()
{
    Chiudi();
    if (!Apri_archivi_e_buffer_righe(*d, d->prevemov, Campi_buffer_preventivo, [this] {
            return Apri_tabella_lavoro(
                d->costi, QStringLiteral("_PRECOS.DBF"),
                {{"PUNTA", 'N', 6, 0}, {"QTA", 'N', 13, 3}, {"PREZZO", 'N', 15, 4}, {"IMPORTO", 'N', 15, 2}});
        }))
        return false;
    Nuovo();
    return true;
}

Tabella *Preventivo_cliente::Tabella_costi()
{
    return &d->costi;
}

void Preventivo_cliente::Chiudi()
{
    // The record number goes with the tables: a header record kept past the close would make the
    // object look loaded.
    d->Chiudi_tabelle();
    m_record_testata = 0;
}

// Also the first step of Carica_record, so whatever is set here is lost at a load: modo_ristampa
// has to be set after loading, not before.
void Preventivo_cliente::Nuovo()
{
    testata = {};
    testata.data = Oggi();
    modo_ristampa = false;
    m_utilizzato = false;
    // With the tables closed there is no buffer to restart, but the header values are reset all
    // the same. The charges table is restarted along with the lines it refers to.
    if (d->aperto)
        d->Ricomincia({&d->costi});
    // Quotes keep "P" (orders "O").
    Azzera_documento(QStringLiteral("SMTXP"));
}

// Completes the current buffer line from its ARTICOLO code. With riprezza the line is kept and
// only priced again; without it the line is rebuilt from the code. Special lines are accepted
// untouched; false means the code was not found or could not be priced.
bool Preventivo_cliente::dati_articolo(bool riprezza, bool messaggio)
{
    Tabella &b = d->buffer;
    const QString codice = b.GetTrimString("ARTICOLO").toUpper();
    QString tipo;
    if (Riga_speciale(codice, tipo))
        return true;
    // The code and its price are both resolved before the reset further down, so a refusal returns
    // before the line is wiped.
    const uint32_t trovato = Codice_riga(tipo, codice, messaggio);
    if (trovato == 0)
        return false;
    // Quotes know no used-goods VAT codes and no control-list price.
    Contesto_prezzi &k = Contesto_riga(modo_sconti_gruppo);
    k.usati_esclusi = false;
    k.prezzo_minimo = false;
    Prezzo_riga p;
    if (!Prezzo_codice(tipo, trovato, riprezza, p))
        return false;
    if (!riprezza) {
        // A new code starts the line afresh, its link to the stored line kept.
        const uint32_t riga = b.RecNo();
        // PUNTA must survive the reset. If a line stored at record 57 gets another code, the save
        // has to rewrite record 57; with PUNTA lost it would be taken for a new line and the old
        // one would stay in PREVEMOV.
        Azzera_record_tranne(b, riga, {QStringLiteral("PUNTA"), QStringLiteral("ELIMINATO")});
        b.Go(riga);
    }
    Applica_prezzo_riga(tipo, p, trovato, riprezza);
    if (riprezza)
        return true;
    // An article in the language of the descriptions; else, typed on the
    // last line, its notes follow it.
    const uint32_t r = b.RecNo();
    if (tipo == u"A") {
        // Position and code are read before the translation and the notes, which work on the same
        // buffer; the Go(r) calls bring it back to this line whatever they did.
        const bool ultima = r == b.RecCount();
        const QString articolo = b.GetTrimString("ARTICOLO");
        if (Traduci_riga_articolo(articolo) < 1 && messaggio && inserimento_interattivo && ultima &&
            !note_articolo.isEmpty()) {
            b.Go(r);
            Inserisci_note_articolo(articolo, note_articolo, r, d->artnote, b, QString());
        }
        b.Go(r);
    } else if (tipo == u"V") {
        Descrizioni_aggiuntive_codice(QString());
    }
    return true;
}

// Number and date together identify a quote. When either is invalid or the key is not found, the
// quote now in the object is left alone; Nuovo runs only inside Carica_record.
bool Preventivo_cliente::Carica(int numero, const QDate &data)
{
    Tabella &p = d->preventi;
    p.Refresh();
    p.SetOrder(1);
    if (numero <= 0 || !data.isValid() || !p.Seek(Chiave_numero_data(numero, data)))
        return false;
    return Carica_record(p.RecNo());
}

bool Preventivo_cliente::Carica_record(uint32_t record)
{
    // The current quote is dropped before the new record is even checked, so a false result leaves
    // an empty quote, not the previous one.
    Nuovo();
    Impl &x = *d;
    Tabella &p = x.preventi;
    p.Refresh();
    if (!Record_vivo(p, record))
        return false;
    const int numero = p.GetLong("NUMERO");
    const QDate data = p.GetDate("DATA");
    // The lock comes before the header is read into testata and before m_record_testata is set;
    // when it is refused the object is not tied to the record.
    if (!Blocca_record(p, record, testoPreventivo(numero, data))) {
        Nuovo();
        return false;
    }
    p.Go(record);
    m_record_testata = record;
    Testata_preventivo &t = testata;
    leggiTestata(p, t);
    // Price lists run from 1 to 30 here, while the field can hold 0 to 99: 0 and 45 both become 1,
    // 12 stays. The next save stores the corrected value.
    t.listino = t.listino >= 1 && t.listino <= 30 ? t.listino : 1;
    // Fixed at load time and tested by Salva and Elimina; later changes to testata.stato do not
    // lift or set the refusal.
    m_utilizzato = t.stato == u"C";

    Applica_cliente_testata(false);
    // A quote without payment terms says so too.
    if (Applica_pagamento(t.pagamento) == 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo di Pagamento inesistente"));
    // The agent code is itself the record number in the agents table, with 0 for no agent. A
    // missing agent or payment is reported, but the load goes on.
    if (t.codage > 0 && !Record_vivo(x.agenti, uint32_t(t.codage)))
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Agente inesistente"));

    Tabella &b = x.buffer;
    // Refreshed once ahead of the loop, so that the lines are completed from current item data.
    x.articoli.Refresh();
    x.artvar.Refresh();
    x.condvend.Refresh();
    for (const uint32_t r : Record_documento_cliente(x.prevemov, numero, data)) {
        Carica_riga(x.prevemov, r);
        b.Commit();
    }
    return true;
}

// Built anew at each call, so ristampa follows the value modo_ristampa has at that moment.
// qta_mancante starts with a space because it is the tail of a longer message.
Documento_cliente::Regole_controllo Preventivo_cliente::Regole() const
{
    Regole_controllo r;
    r.documento = QStringLiteral("Preventivo");
    r.data_mancante = QStringLiteral("ATTENZIONE ! Inserire la data del Preventivo");
    r.data_errata = QStringLiteral("ATTENZIONE ! La data del Preventivo è errata.");
    r.qta_mancante = QStringLiteral(" con qtà non specificata o minore di zero");
    r.campo_sigla = QStringLiteral("ED_SIGLA");
    r.prezzo_ogni_riga = true;
    r.ristampa = modo_ristampa;
    return r;
}

Tabella &Preventivo_cliente::Testate()
{
    return d->preventi;
}

// Collects the steps as callbacks and lets Esegui_registrazione run them. The callbacks work on
// the local numero and record; testata and m_record_testata take the results only after success,
// so a failed save leaves the object as new or as loaded as it was.
bool Preventivo_cliente::Salva()
{
    Impl &x = *d;
    const bool modifica = Caricato();
    campo_errore.clear();
    if (modifica && m_utilizzato) {
        campo_errore = QStringLiteral("ED_SIGLA");
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Preventivo già utilizzato. Impossibile confermare le modifiche."));
        return false;
    }
    // On success its record is set to 0 before it goes out of scope; on any failure it ends with
    // the loaded record still set.
    Tenuta_testata_cliente tenuta{x.preventi, m_record_testata};
    int numero = testata.numero;
    uint32_t record = m_record_testata;
    const QDate data = testata.data;
    Passi_registrazione passi;
    passi.controlli = [this] { return Ok_Documento(); };
    // The whole line table is locked, not single records, because a save may append, rewrite and
    // delete lines in one go.
    passi.blocchi = [&](Blocchi_documento &blocchi) {
        blocchi.Tabella_intera(x.prevemov, QStringLiteral("Tabella Dettagli Preventivi Clienti"));
        Blocco_testata(blocchi);
    };
    passi.numero = [&] { return Numero_salvataggio(numero, QStringLiteral("Preventivo"), QStringLiteral("ED_SIGLA")); };
    // A callback and not a ready text as in Elimina, because numero may still change in the number
    // step.
    passi.nome_documento = [&] {
        return QStringLiteral("Preventivo Cliente n° ") + QString::number(numero) + QStringLiteral(" del ") +
               Data_testo(data);
    };
    passi.scrivi = [&](Registrazione &reg) {
        // The header record comes first, as 0 means there is none to write to and nothing else is
        // attempted. Its values are filled in last, after the lines.
        record = Testata_salvataggio(reg, numero, data);
        if (record == 0)
            return false;
        Scrivi_righe(reg, numero, data, modifica);
        Scrivi_testata(reg, record);
        return true;
    };
    if (!Esegui_registrazione(passi)) {
        // A check may already have named the control to focus; the default applies only when none
        // did.
        if (campo_errore.isEmpty())
            campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    testata.numero = numero;
    m_record_testata = record;
    tenuta.record = 0; // the form goes on to a new quote
    // Tells the user when a new quote did not get the number shown: announced as 120 and stored as
    // 121, it is reported. A changed quote keeps quiet.
    if (!modifica && numero != x.numero_annunciato)
        Mostra_messaggio(QStringLiteral("Assegnazione Preventivo n° ") + QString::number(numero));
    return true;
}

// Brings PREVEMOV in line with the buffer. A removed line deletes its stored record if it has one
// and is skipped otherwise; a live line is written to its stored record or as a new one, depending
// on esiste.
void Preventivo_cliente::Scrivi_righe(Registrazione &reg, int numero, const QDate &data, bool modifica)
{
    Tabella &b = d->buffer;
    Tabella &m = d->prevemov;
    const uint32_t righe = b.RecCount();
    for (uint32_t i = 1; i <= righe; ++i) {
        b.Go(i);
        if (b.Eof())
            continue;
        // In a new quote PUNTA is ignored, so a leftover value cannot lead to another document's
        // line.
        const uint32_t punta = modifica ? interoPreventivo(b, "PUNTA") : 0;
        // PUNTA alone is not enough: the record must be alive and carry this number and date. If
        // PUNTA is 57 but record 57 belongs to another quote, the line is treated as not stored
        // and record 57 is neither changed nor deleted.
        const bool esiste =
            punta > 0 && Record_vivo(m, punta) && m.GetLong("NUMERO") == numero && m.GetDate("DATA") == data;
        b.Go(i);
        if (rimossaPreventivo(b)) {
            if (esiste)
                Elimina_record_documento(reg, m, punta);
            continue;
        }
        // Header values repeated on the line. Number and date matter most:
        // Record_documento_cliente finds the lines of a quote by them, at load and at deletion.
        b.ReplaceLong("NUMERO", numero);
        b.ReplaceDate("DATA", data);
        b.ReplaceDouble("MMCC", testata.mmcc);
        b.ReplaceDouble("SSSS", testata.ssss);
        b.ReplaceString("SIGLA", testata.sigla);
        b.Commit();
        Scrivi_riga_documento(reg, m, b, punta, esiste);
    }
}

// Fills the header record obtained by Testata_salvataggio. NUMERO and DATA are not among the
// fields written here.
void Preventivo_cliente::Scrivi_testata(Registrazione &reg, uint32_t record)
{
    Tabella &p = d->preventi;
    const Testata_preventivo &t = testata;
    p.Go(record);
    // Has to come before the first Replace: the registration can take the record's previous
    // content only while it is still there.
    reg.Prima_di_modificare(p);
    p.ReplaceString("SIGLA", t.sigla);
    // A quote stored with a blank state was read as "A", so saving it normally puts "A" in the
    // field.
    p.ReplaceString("STATO", t.stato);
    p.ReplaceDouble("MMCC", t.mmcc);
    p.ReplaceDouble("SSSS", t.ssss);
    p.ReplaceDouble("PAGAMENTO", t.pagamento);
    p.ReplaceDouble("LISTINO", t.listino);
    p.ReplaceString("NOTE", t.note);
    p.ReplaceString("CORTESE", t.cortese);
    p.ReplaceString("VSRIF", t.vsrif);
    for (int i = 0; i < 3; ++i) {
        p.ReplaceString(("NOTET" + std::to_string(i + 1)).c_str(), t.notet[size_t(i)]);
        p.ReplaceString(("NOTEC" + std::to_string(i + 1)).c_str(), t.notec[size_t(i)]);
    }
    p.ReplaceString("DESTI_CONS", t.desti_cons);
    p.ReplaceString("INDIR_CONS", t.indir_cons);
    p.ReplaceString("CAPLO_CONS", t.caplo_cons);
    p.ReplaceDouble("SCONTO1", t.sconto1);
    p.ReplaceDouble("SCONTO2", t.sconto2);
    p.ReplaceDouble("SCONTOPAG", t.scontopag);
    p.ReplaceDouble("CODAGE", t.codage);
    p.ReplaceDouble("PROVAGE", t.provage);
    p.ReplaceLong("COMMESSA", t.commessa);
    // Totals are written as totali holds them; nothing in this method recalculates them, so they
    // must be up to date by the time the steps run.
    p.ReplaceDouble("TPROV", totali.tprov);
    p.ReplaceDouble("TMERA", totali.tmera);
    p.ReplaceDouble("TMER", totali.tmer);
    p.ReplaceDouble("TSCO", totali.tsco);
    p.ReplaceDouble("TSPE", totali.tspe);
    p.ReplaceDouble("TNET", totali.tnet);
    p.ReplaceDouble("TIMP", totali.timp);
    p.ReplaceDouble("TIVA", totali.tiva);
    p.ReplaceDouble("TGEN", totali.tgen);
    p.Commit();
    Rileggi_dopo_commit(p);
}

// With nothing loaded it returns false silently and names no control. Unlike a save it sets
// neither checks nor a number step, only locks and writing.
bool Preventivo_cliente::Elimina()
{
    Impl &x = *d;
    campo_errore.clear();
    if (!Caricato())
        return false;
    if (m_utilizzato) {
        campo_errore = QStringLiteral("ED_SIGLA");
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Preventivo già utilizzato. Impossibile eliminarlo."));
        return false;
    }
    Tenuta_testata_cliente tenuta{x.preventi, m_record_testata};
    const int numero = testata.numero;
    const QDate data = testata.data;
    Passi_registrazione passi;
    passi.blocchi = [&](Blocchi_documento &blocchi) {
        blocchi.Tabella_intera(x.prevemov, QStringLiteral("Tabella Dettagli Preventivi Clienti"));
        blocchi.Record(x.preventi, m_record_testata);
    };
    passi.documento = QStringLiteral("Eliminazione Preventivo Cliente n° ") + QString::number(numero) +
                      QStringLiteral(" del ") + Data_testo(data);
    passi.scrivi = [&](Registrazione &reg) {
        // Lines and header go in the same registration, so they are deleted as one operation.
        for (const uint32_t r : Record_documento_cliente(x.prevemov, numero, data))
            Elimina_record_documento(reg, x.prevemov, r);
        Elimina_record_documento(reg, x.preventi, m_record_testata);
        return true;
    };
    if (!Esegui_registrazione(passi)) {
        campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    tenuta.record = 0;
    // The object is no longer tied to a record, but testata and the buffer still show the deleted
    // quote until Nuovo or the next load.
    m_record_testata = 0;
    return true;
}

// Turns a quote into the order being entered. False means the quote's lock was refused and the
// order is untouched. True does not prove that the quote was taken, since the order may have been
// cleared on the way; the caller compares o.record_preventivo with the record.
bool Carica_offerta(Ordine_cliente &o, uint32_t record)
{
    Tabella &p = o.Tabella_di(QStringLiteral("PREVENTI"));
    p.Refresh();
    if (!Record_vivo(p, record))
        return true;
    const int numero = p.GetLong("NUMERO");
    const QDate data = p.GetDate("DATA");
    const QString testo = testoPreventivo(numero, data);
    auto bloccata = [] {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Offerta bloccata da altro utente. Impossibile selezionarla."));
        return false;
    };
    // Waited for before the order is touched, and held through its reset.
    if (!p.Locked(record) && !Blocca_record(p, record, testo))
        return bloccata();
    // What the user has already entered is put aside, because Nuovo clears the header. The causale
    // is not simply copied back but applied again through its method.
    const int numero_ordine = o.testata.numero;
    const QDate data_ordine = o.testata.data;
    const QString sigla = o.testata.sigla;
    const int causale = o.causale.codice;
    o.Nuovo(record);
    o.testata.numero = numero_ordine;
    o.testata.data = data_ordine;
    o.testata.sigla = sigla;
    if (causale > 0)
        o.Applica_causale(causale);

    // Positioned again after the reset and read with the lock held, so the values copied to the
    // order cannot change under way.
    p.Go(record);
    Testata_preventivo q;
    leggiTestata(p, q);
    Testata_ordine &t = o.testata;
    // Customer, terms, delivery address, discounts, agent and commessa pass to the order. The
    // quote's notes, CORTESE and VSRIF are not copied.
    t.mmcc = q.mmcc;
    t.ssss = q.ssss;
    t.pagamento = q.pagamento;
    t.listino = q.listino >= 1 && q.listino <= 30 ? q.listino : 1;
    t.desti_cons = q.desti_cons;
    t.indir_cons = q.indir_cons;
    t.caplo_cons = q.caplo_cons;
    t.sconto1 = q.sconto1;
    t.sconto2 = q.sconto2;
    t.scontopag = q.scontopag;
    t.codage = q.codage;
    t.provage = q.provage;
    t.commessa = q.commessa;
    t.offnum = numero;
    t.offdat = data;
    o.record_preventivo = record;

    Tabella &clienti = o.Tabella_di(QStringLiteral("CLIENTI"));
    clienti.Refresh();
    clienti.SetOrder(1);
    // Both parts are padded to four characters to match the index key. Without the fixed width,
    // 1/23 and 12/3 would both give "123".
    if (!clienti.Seek(Numero_con_spazi(t.mmcc, 4) + Numero_con_spazi(t.ssss, 4))) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente ") + Intero_o_vuoto(t.mmcc) + QStringLiteral("/") +
                         Intero_o_vuoto(t.ssss) +
                         QStringLiteral(" inesistente. Impossibile selezionare il Preventivo."));
        o.Nuovo(); // also releases the quote
        return true;
    }
    o.Applica_cliente_testata(true);

    // Lines, after a reference line; amounts as stored, not re-priced.
    Tabella righe{QStringLiteral("PREVEMOV")}, catalogo{QStringLiteral("TABM2")};
    // By now the order already carries the quote's header and link. If the lines cannot be opened
    // it is cleared, so that no order stays linked to a quote whose lines it lacks.
    if (!Apri_archivi(false, {&righe}, {}, catalogo, true)) {
        o.Nuovo();
        return true;
    }
    Tabella &articoli = o.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &artvar = o.Tabella_di(QStringLiteral("ARTVAR"));
    Tabella &tab_iva = o.Tabella_di(QStringLiteral("TAB_IVA"));
    articoli.Refresh();
    artvar.Refresh();
    Tabella &b = o.Buffer();
    bool prima = true;
    for (const uint32_t r : Record_documento_cliente(righe, numero, data)) {
        righe.Go(r);
        const QString tipo = righe.GetTrimString("TIPO").toUpper();
        const QString articolo = righe.GetTrimString("ARTICOLO").toUpper();
        // Brought to exactly two characters: "N" becomes "N ", and a longer unit is cut.
        const QString um = righe.GetString("UM").toUpper().leftJustified(2, u' ', true);
        const double qta = righe.GetDouble("QTA"), importo = righe.GetDouble("IMPORTO");
        QString iva = righe.GetTrimString("IVA").toUpper();
        // The code stored in the quote may be replaced here according to the customer's VAT
        // settings, so iva is what goes on the order line, not the field of righe.
        Codice_iva_riga(tab_iva, o.cliente.split_payment, o.cliente.iva, iva);
        const Dati_riga_archivio k = o.Dati_archivio_riga(tipo, articolo, false);
        // The reference line is added with the first quote line, not ahead of the loop; a quote
        // without lines leaves the buffer empty.
        if (prima) {
            prima = false;
            b.AppendBlank();
            b.ReplaceString("TIPO", QStringLiteral("V"));
            b.ReplaceString("ARTICOLO", QStringLiteral(".3"));
            b.ReplaceString("DESC", QStringLiteral("Rif. Ns. Offerta n. ") + QString::number(numero) +
                                        QStringLiteral(" del ") + Data_testo(data));
            b.Commit();
        }
        righe.Go(r);
        b.AppendBlank();
        // The copy comes first and the single fields after it, so the normalised values and the
        // current item data win over the stored ones. QTAORD is filled explicitly from the quote's
        // QTA.
        Copia_record(b, righe);
        b.ReplaceString("TIPO", tipo);
        b.ReplaceString("ARTICOLO", articolo);
        b.ReplaceString("UM", um);
        b.ReplaceString("IVA", iva);
        b.ReplaceDouble("RECART", k.recart);
        b.ReplaceDouble("QTAORD", qta);
        b.ReplaceString("GRUPPO", k.gruppo);
        b.ReplaceDouble("TIPOCODICE", k.tipocodice);
        b.ReplaceDouble("TIPOINP", k.tipoinp);
        b.ReplaceString("DESCSTA", k.descsta);
        b.Commit();
        // Each copied line is added to o.correnti with its stored quantity and amount; the
        // reference line is not.
        o.correnti.Applica('+', Parti_riga_archivio(tipo, articolo, um, k, qta, importo));
    }
    righe.Close();
    return true;
}

// Shows the open quotes, asks before replacing lines and loads the chosen one. True only when the
// order ends up linked to that quote; azzerato is false on each early return.
bool Scegli_offerta(Ordine_cliente &o, const std::function<void(const QString &)> &avanzamento, bool *azzerato)
{
    if (azzerato)
        *azzerato = false;
    // avanzamento is optional, and calling an empty std::function throws, so the steps go through
    // this wrapper.
    auto passo = [&avanzamento](const QString &testo) {
        if (avanzamento)
            avanzamento(testo);
    };
    // Held by pointer so that the hourglass can end before the list and the question appear, and
    // start again for the loading.
    auto clessidra = std::make_unique<Clessidra>();
    passo(QStringLiteral(" Verifica Preventivi in corso ..."));
    Tabella &p = o.Tabella_di(QStringLiteral("PREVENTI"));
    p.Refresh();
    const bool cliente = o.cliente.record > 0;
    // Without a customer the list searches too, kept to the open quotes
    // (state empty or "A"); with one it only shows the customer's quotes.
    const QString xbase = cliente ? QString() : QStringLiteral("UPPER(STATO) $ \" A\"");
    // Same condition as xbase in SQL form; the two, and the filter set below, have to stay in
    // step.
    const QString sql = cliente ? QString() : QStringLiteral("(A.STATO IS NULL OR UPPER(A.STATO)='A')");
    // The list shows only the open quotes (of the customer): the table is
    // scoped and filtered while it is up.
    const int ordine = cliente ? 2 : 4;
    int scelto = 0;
    try {
        p.SetOrder(ordine);
        if (cliente) {
            const QString chiave = Numero_con_spazi(o.testata.mmcc, 4) + Numero_con_spazi(o.testata.ssss, 4);
            p.SetScope(chiave, chiave);
        } else {
            p.SetScope(QStringLiteral(" "), QStringLiteral("A"));
        }
        // The scope is a range and not enough by itself: from " " to "A" it would also let in a
        // state such as "1". With a customer it bounds the customer only, and this filter drops
        // the "C" and "S" quotes.
        p.Query(QStringLiteral("UPPER(STATO) $ \" A\""));
        passo({});
        clessidra.reset();
        scelto =
            Apri_lista_preventivi_clienti(p, &o.Tabella_di(QStringLiteral("CLIENTI")), ordine, !cliente, xbase, sql);
    } catch (const TableError &e) {
        // An error while preparing or showing the list leaves scelto at 0.
        passo({});
        clessidra.reset();
        Mostra_errore_tabella(e);
    }
    p.SetOrder(ordine);
    const uint32_t preso = Preventivo_scelto(p, scelto);
    if (preso == 0)
        return false;
    // Looked at again after the list, which may have stood open for a while; a quote no longer
    // open is turned down without a message.
    const QString stato = p.GetTrimString("STATO").toUpper();
    if (!stato.isEmpty() && stato != u"A")
        return false;
    Tabella &b = o.Buffer();
    // Asked only when the buffer has lines to lose. Any answer but Si leaves the order as it is.
    if (b.RecCount() > 0 &&
        Chiedi_conferma(
            QStringLiteral(
                "ATTENZIONE ! Verranno eliminati gli articoli già caricati nel corpo dell'Ordine. Confermi ?"),
            QStringLiteral(" Selezione Preventivo "), 292) != Si)
        return false;
    passo(QStringLiteral(" Caricamento Preventivo in corso ..."));
    clessidra = std::make_unique<Clessidra>();
    const bool caricato = Carica_offerta(o, preso);
    clessidra.reset();
    passo({});
    // Tells two kinds of false apart. With quote 57 chosen: linked to 57 gives true; an order
    // cleared during loading gives false with azzerato set, so the form knows its content is gone;
    // a refused lock gives false with azzerato false.
    if (azzerato)
        *azzerato = caricato && o.record_preventivo != preso;
    return caricato && o.record_preventivo == preso;
}

} // namespace vorn
