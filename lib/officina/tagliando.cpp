/*
 * Holds one workshop coupon in memory, its header in testata and its lines in a work buffer, and
 * moves it to and from TAGLIAND and TAGLIDET. Nuovo resets everything, Carica_record fills it from
 * a stored record, and Controlli checks it while building the VAT summary whose totals Salva
 * writes. Salva and Elimina describe their work as lambdas for Esegui_registrazione and share
 * state through captured locals. Once either succeeds, m_concluso refuses another run until Nuovo.
 * Cambia_stato_tagliando stands apart and changes just the status in a registration of its own.
 */
#include "lib/officina/tagliando.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/archivi_cliente.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/controlli_righe_documento.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/campi_testata.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/registrazioni/officina_movimento.h"
#include "lib/registrazioni/righe_prelievo.h"
#include "lib/registrazioni/schede_officina.h"

#include <algorithm>
#include <set>

namespace vorn {

namespace {

// The work fields of _TAGLIDET after TAGLIDET's own (PUNTA and ELIMINATO
// follow); PROVV, CLIART and NLOTTO take what the shared pricing writes.
constexpr std::initializer_list<Campo_lavoro> Campi_buffer_tagliando = {
    {"RECART", 'N', 6, 0},     {"DESCSTA", 'C', 90, 0},  {"SELEZIONA", 'N', 1, 0}, {"GRUPPO", 'C', 10, 0},
    {"TIPOCODICE", 'N', 1, 0}, {"TIPOINP", 'N', 1, 0},   {"PROVV", 'N', 5, 2},     {"CLIART", 'C', 20, 0},
    {"NLOTTO", 'C', 20, 0},    {"IMMAGINE", 'C', 30, 0}, {"RECARTPRE", 'N', 6, 0}, {"TIPOPRE", 'C', 1, 0},
};

// One test for rows that no longer count: deleted, marked ELIMINATO or empty. The summary, the
// checks, the locks and the save must agree on it, or the totals could include a row that is never
// stored.
bool rigaToltaTagliando(const Table &b)
{
    return b.IsDeleted() || b.GetInteger("ELIMINATO") == 1 || Riga_vuota_documento(b);
}

// Special rows whose IMPORTO is taken as it stands instead of being worked out from quantity and
// price. They are also exempt from the quantity check.
bool importoComeMemorizzato(const QString &speciale)
{
    return speciale == u".1" || speciale == u".3" || speciale == u".5";
}

QString testoTagliando(int numero, const QDate &data)
{
    return QStringLiteral("Tagliando n° ") + QString::number(numero) + QStringLiteral(" del ") + Data_testo(data);
}

} // namespace

QStringList Voci_stato_tagliando()
{
    // The first letter is the code kept in STATO. Salva cuts the status to one character, so \"P -
    // preventivo\" is stored as \"P\", and each entry has to start with its own letter.
    return {QStringLiteral("I - inserito"), QStringLiteral("P - preventivo"), QStringLiteral("T - in attesa"),
            QStringLiteral("L - lavorato"), QStringLiteral("R - ritirato"),   QStringLiteral("A - annullato"),
            QStringLiteral("S - smaltito")};
}

struct Tagliando::Impl : Archivi_cliente
{
    Impl() : Archivi_cliente(QStringLiteral("_TAGLIDET")) {}

    Tabella tagliand{QStringLiteral("TAGLIAND")}, taglidet{QStringLiteral("TAGLIDET")};
    // Read under the save or deletion locks.
    QString stato_memorizzato;

    std::vector<Tabella *> tabelle_proprie() override { return {&tagliand, &taglidet}; }

    int contatore()
    {
        // Read again at each call because other workstations advance the counter. An empty table
        // gives 0, so the first number proposed is 1.
        tab_mag.Refresh();
        tab_mag.GoTop();
        return tab_mag.Eof() ? 0 : tab_mag.GetLong("LAVORAZION");
    }

    // The stored lines of a coupon: by number alone.
    std::vector<uint32_t> righeMemorizzate(int numero)
    {
        // Record numbers are gathered before anything is done with them. Callers then delete or
        // rewrite lines, which would disturb a loop still skipping through the same table.
        std::vector<uint32_t> r;
        Prima_riga_documento(taglidet, numero, QDate());
        // The loop stops at the first different number, so it relies on an order that keeps the
        // lines of one coupon together.
        for (; !taglidet.Eof() && taglidet.GetLong("NUMERO") == numero; taglidet.Skip(1))
            if (!taglidet.IsDeleted())
                r.push_back(taglidet.RecNo());
        return r;
    }

    // Takes the coupon's commitment off the articles or puts it back, working from the lines
    // stored in TAGLIDET and not from the buffer. When it is called relative to the rewriting of
    // the lines therefore decides which quantities it sees.
    bool impegno(int numero, Impegno_officina modo)
    {
        return Aggiorna_impegno_officina(articoli, taglidet, true, numero, QDate(), 0, modo);
    }
};

Tagliando::Tagliando() : Documento_cliente("LAVORAZION", "QTA"), d(std::make_unique<Impl>())
{
    // Impl was built in the initialiser list, so the base class receives a complete object here.
    Usa_archivi_cliente(*d);
}

Tagliando::~Tagliando()
{
    Chiudi();
}

bool Tagliando::Apri()
{
    // Closing first lets Apri be called again on an object that is already open.
    Chiudi();
    if (!Apri_archivi_e_buffer_righe(*d, d->taglidet, Campi_buffer_tagliando))
        return false;
    Nuovo();
    return true;
}

void Tagliando::Chiudi()
{
    d->Chiudi_tabelle();
    m_record_testata = 0;
}

void Tagliando::Nuovo()
{
    testata = {};
    testata.data = Oggi();
    totali_tagliando = {};
    // Clearing m_concluso is what allows Salva to run again after a finished save or deletion.
    m_sola_lettura = m_protetto = m_concluso = false;
    m_stato_caricato.clear();
    m_numero_caricato = 0;
    m_data_caricata = {};
    numero_proposto = 0;
    if (d->aperto)
        d->Ricomincia();
    Azzera_documento(QString());
    // A proposal for display: nothing is reserved. With the counter at 41 it shows 42, but another
    // workstation may take 42 first, and Salva works the number out again under lock.
    if (d->aperto)
        numero_proposto = d->contatore() + 1;
}

QString Tagliando::Testo_stato() const
{
    // The texts begin with a space because Salva and Elimina append them directly to \"ATTENZIONE
    // !\".
    if (!Caricato())
        return QStringLiteral(" Inserimento. N° Tagliando disponibile : ") + QString::number(numero_proposto);
    if (m_sola_lettura)
        return QStringLiteral(" Tagliando NON MODIFICABILE.");
    return QStringLiteral(" Modifica Tagliando n° ") + QString::number(testata.numero) + QStringLiteral(" del ") +
           Data_testo(testata.data);
}

// Completes the current buffer row from its code. With riprezza the row keeps its contents and is
// priced again; without it the row is cleared and filled afresh. False means that the code was not
// found or could not be priced.
bool Tagliando::dati_articolo(bool riprezza, bool messaggio)
{
    Tabella &b = d->buffer;
    const QString codice = b.GetTrimString("ARTICOLO").toUpper();
    QString tipo;
    // Special rows have no archive record to look up, so they are accepted here without a price. A
    // \".2\" row with no VAT code receives 22; one already entered is kept.
    if (Riga_speciale(codice, tipo)) {
        if (Codice_riga_speciale(codice) == u".2" && b.GetTrimString("IVA").isEmpty()) {
            b.ReplaceString("IVA", QStringLiteral("22"));
            b.Commit();
        }
        return true;
    }
    const uint32_t trovato = Codice_riga(tipo, codice, messaggio);
    if (trovato == 0)
        return false;
    // No causal: no group discounts, no payment surcharge.
    Contesto_prezzi &contesto = Contesto_riga(QString());
    contesto.maggiorazione_pagamento = 0;
    contesto.differenza_quattro_decimali = true;
    Prezzo_riga p;
    // The price is obtained before the row is cleared, so a failure here leaves the row's other
    // fields to the user as they were.
    if (!Prezzo_codice(tipo, trovato, riprezza, p))
        return false;
    // Units are brought to exactly two characters: \"M\" becomes \"M \" and \"PEZ\" becomes
    // \"PE\". An article whose unit is a giveaway one gets an empty unit instead.
    p.um = tipo == u"A" && Unita_omaggio(p.um) ? QString() : p.um.leftJustified(2, u' ', true);
    if (!riprezza) {
        // A new code starts the line afresh, its link to the stored line kept.
        const uint32_t riga = b.RecNo();
        // PUNTA is the stored record that Salva writes the row back to. If it were cleared,
        // changing a code would make Salva add a new line and remove the old one instead of
        // updating it.
        Azzera_record_tranne(b, riga,
                             {QStringLiteral("RECARTPRE"), QStringLiteral("TIPOPRE"), QStringLiteral("PUNTA"),
                              QStringLiteral("ELIMINATO")});
        // Returns to the row in hand, so the price is applied there wherever the clearing left the
        // buffer.
        b.Go(riga);
    }
    Applica_prezzo_riga(tipo, p, trovato, riprezza);
    return true;
}

bool Tagliando::Aggiungi(const Riga_tagliando &r)
{
    Nuova_riga_ordine n;
    n.tipo = r.tipo;
    n.articolo = r.articolo;
    n.desc = r.desc;
    n.um = r.um;
    n.iva = r.iva;
    n.qta = r.qta;
    n.prezzo_dato = r.prezzo_dato;
    n.prezzo = r.prezzo;
    n.sconto1 = r.sconto1;
    n.sconto2 = r.sconto2;
    n.importo = r.importo;
    if (!r.garanzia.trimmed().isEmpty()) {
        // The warranty mark before the line enters the totals.
        Tabella &b = d->buffer;
        if (!Aggiungi_riga(n))
            return false;
        // Aggiungi_riga has already counted the row without the mark. It is taken out as it was
        // counted, marked, and counted again; setting GARANZIA alone would leave totals that a
        // later subtraction of the marked row would not match.
        Importo_dettaglio('-');
        b.ReplaceString("GARANZIA", r.garanzia.trimmed().toUpper());
        b.Commit();
        Importo_dettaglio('+');
        return true;
    }
    return Aggiungi_riga(n);
}

// Deleted headers are skipped, so the number of a deleted coupon counts as free and can be typed
// in again.
bool Tagliando::Numero_usato(int numero)
{
    Tabella &t = d->tagliand;
    Prima_riga_documento(t, numero, QDate());
    for (; !t.Eof() && t.GetLong("NUMERO") == numero; t.Skip(1))
        if (!t.IsDeleted())
            return true;
    return false;
}

bool Tagliando::Carica(int numero)
{
    if (numero <= 0)
        return false;
    Tabella &t = d->tagliand;
    Prima_riga_documento(t, numero, QDate());
    // Loads the first live header with this number. Carica_record moves the same table, which does
    // no harm because the loop ends with it.
    for (; !t.Eof() && t.GetLong("NUMERO") == numero; t.Skip(1))
        if (!t.IsDeleted())
            return Carica_record(t.RecNo());
    return false;
}

bool Tagliando::Carica_record(uint32_t record)
{
    // The previous coupon is dropped before the record is examined, so a failed load leaves an
    // empty new coupon and not the old one.
    Nuovo();
    Impl &x = *d;
    Tabella &t = x.tagliand;
    t.Refresh();
    if (!Record_vivo(t, record))
        return false;
    // One attempt: a coupon another workstation holds is shown read-only.
    m_sola_lettura = !t.Rlock(record);
    t.Go(record);
    // Looked at again after the lock attempt, since another workstation may have deleted the
    // record between the first check and the lock. Nuovo then also clears the read-only flag just
    // set.
    if (t.IsDeleted()) {
        Nuovo();
        return false;
    }
    m_record_testata = record;
    Testata_tagliando &h = testata;
    h.numero = t.GetLong("NUMERO");
    h.data = t.GetDate("DATA");
    m_stato_caricato = t.GetTrimString("STATO").toUpper();
    h.stato = m_stato_caricato;
    h.mmcc = t.GetInteger("MMCC");
    h.ssss = t.GetInteger("SSSS");
    h.nominativo = t.GetTrimString("NOMINATIVO");
    h.telefono = t.GetTrimString("TELEFONO");
    h.email = t.GetTrimString("EMAIL");
    h.oggetto = t.GetTrimString("OGGETTO");
    h.problemi1 = t.GetTrimString("PROBLEMI1");
    h.problemi2 = t.GetTrimString("PROBLEMI2");
    h.note1 = t.GetTrimString("NOTE1");
    h.note2 = t.GetTrimString("NOTE2");
    h.datacon = t.GetDate("DATACON");
    h.datarit = t.GetDate("DATARIT");
    h.operatore = t.GetInteger("OPERATORE");
    const int listino = t.GetInteger("LISTINO");
    // A price list outside 1 to 30 becomes 1, so 0 and 31 both load as 1. Salva applies the same
    // range when writing.
    h.listino = listino >= 1 && listino <= 30 ? listino : 1;
    h.ndoc = t.GetLong("NDOC");
    h.ddoc = t.GetDate("DDOC");
    h.tdoc = t.GetTrimString("TDOC").toUpper();
    h.addetto = t.GetTrimString("ADDETTO");
    // Number and date as stored. Salva puts them back over whatever the header then holds, and
    // both Salva and Elimina use them to recognise the record under lock.
    m_numero_caricato = h.numero;
    m_data_caricata = h.data;
    // Protection follows the stored status, not the one chosen on the form. A coupon loaded as
    // \"L\" can still be saved as \"R\", and becomes protected from the next load on.
    m_protetto = m_stato_caricato == u"A" || m_stato_caricato == u"R";
    if (h.ssss > 0) {
        Tabella &c = x.clienti;
        c.Refresh();
        c.SetOrder(1);
        // A missing customer gives just a warning and the load goes on, so the coupon can still be
        // read. Controlli checks the customer again before a save.
        if (c.Seek(Numero_con_spazi(h.mmcc, 4) + Numero_con_spazi(h.ssss, 4)))
            Applica_cliente(c.RecNo(), false);
        else
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente inesistente"));
    }
    Tabella &b = x.buffer;
    x.articoli.Refresh();
    x.artvar.Refresh();
    x.condvend.Refresh();
    for (const uint32_t r : x.righeMemorizzate(h.numero)) {
        const Dati_riga_archivio k = Carica_riga(x.taglidet, r);
        // Keeps the article record and type the line was stored with, beside fields the user may
        // change. dati_articolo leaves both alone when it clears a row.
        b.ReplaceDouble("RECARTPRE", k.recart);
        b.ReplaceString("TIPOPRE", x.taglidet.GetTrimString("TIPO").toUpper());
        b.Commit();
    }
    return true;
}

Documento_cliente::Regole_controllo Tagliando::Regole() const
{
    Regole_controllo r;
    r.documento = QStringLiteral("Tagliando");
    r.data_mancante = QStringLiteral("ATTENZIONE ! Inserire la data del Tagliando");
    r.qta_mancante = QStringLiteral("\" con qtà non specificata o minore di zero");
    r.campo_sigla = QStringLiteral("AE_OPERATORE");
    r.prezzo_ogni_riga = true;
    return r;
}

Tabella &Tagliando::Testate()
{
    return d->tagliand;
}

// Row i of the buffer into the VAT summary; false (its message shown with
// messaggi) when the summary refuses its VAT code.
bool Tagliando::Riga_nel_riepilogo(uint32_t i, bool messaggi)
{
    Impl &x = *d;
    Tabella &b = x.buffer;
    b.Go(i);
    // A row that no longer counts is not a refusal: true lets the caller go on to the next one.
    if (b.Eof() || rigaToltaTagliando(b))
        return true;
    const QString codice = b.GetTrimString("ARTICOLO");
    const QString speciale = Codice_riga_speciale(codice);
    const bool garanzia = b.GetTrimString("GARANZIA").toUpper() == u"S";
    const int tc = b.GetInteger("TIPOCODICE");
    const double importo = b.GetDouble("IMPORTO");
    // The amount is worked out again from the quantity unless the row carries its own: special
    // rows .1, .3 and .5, warranty rows and rows with TIPOCODICE 1. The stored and the recomputed
    // amounts both go to the VAT split below.
    const double riga = importoComeMemorizzato(speciale) || garanzia || tc == 1
                            ? importo
                            : Importo_riga_record(b, 2, codice, b.GetDouble("QTA"));
    const QString um = b.GetString("UM").toUpper().leftJustified(2, u' ', true);
    // These rows stay out of the VAT summary but are still valid, hence true. The unit was padded
    // to two characters above so that it compares reliably with \"SM\".
    if (speciale == u".3" || um == u"SM" || garanzia)
        return true;
    Parametri_ripartizione_iva p{.codice_riga = b.GetString("IVA").toUpper().leftJustified(4, u' ', true),
                                 .marcatore = um,
                                 .data_documento = Data_testo(testata.data),
                                 .importo_prima = importo,
                                 .importo_dopo = riga,
                                 .escluso_da_sconti = importoComeMemorizzato(speciale) || tc == 1,
                                 .messaggi = false};
    // The split is told to stay silent because the messages are shown below, where the row number
    // is known. Any outcome other than IVA_AGGIUNTA refuses the row.
    Ripartizione_iva_riga(x.tab_iva, totali_tagliando.riepilogo, p);
    if (p.stato == IVA_AGGIUNTA)
        return true;
    if (messaggi && p.stato == IVA_TROPPI_CODICI)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSuperato il limite massimo di ripartizione IVA.\n\n"
                                        "Impossibile confermare il Documento"));
    else if (messaggi && p.stato == IVA_CODICE_INESISTENTE)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCodice Iva ") + b.GetTrimString("IVA") +
                         QStringLiteral(", alla Riga N° ") + QString::number(i) +
                         QStringLiteral(" inesistente in TABELLA IVA"));
    return false;
}

// The slots summed into the coupon's totals.
void Tagliando::Chiudi_riepilogo()
{
    Totali_tagliando &T = totali_tagliando;
    const Somme_riepilogo_iva s = Somma_riepilogo_iva(T.riepilogo);
    T.tmer = s.merce;
    T.tsco = s.sconto;
    T.tspe = s.spese;
    T.tnet = s.netto;
    T.timp = s.imponibile;
    T.tiva = s.iva;
    // The environmental contribution: the lines marked "++", slot by slot.
    T.teco = 0;
    // Bounded by both the label slots and the summary's slots, so neither array is read past its
    // end. Rounding at each step keeps binary fractions from building up in the sum.
    for (size_t k = 0; k < T.eco.size() && k < size_t(Riepilogo_iva::kMassimo); ++k) {
        T.eco[k] = T.riepilogo.righe[k].spese_marcate;
        T.teco = Arrotonda(2, T.teco + T.eco[k]);
    }
    // Taxable amount plus VAT, for example 100.00 + 22.00 = 122.00. The environmental contribution
    // is reported in teco and not added here.
    T.tgen = Arrotonda(2, T.timp + T.tiva);
}

bool Tagliando::Riepilogo_righe(bool messaggi)
{
    totali_tagliando = {};
    d->tab_iva.Refresh();
    bool ok = true;
    // Stops at the first refused row, so after false the totals cover just the rows before it.
    for (uint32_t i = 1; i <= d->buffer.RecCount() && ok; ++i)
        ok = Riga_nel_riepilogo(i, messaggi);
    // Closed even after a refused line.
    Chiudi_riepilogo();
    return ok;
}

void Tagliando::Calcola_riepilogo()
{
    // Silent and without a result: a refused VAT code leaves partial totals, and it is Controlli
    // that reports it and blocks the save.
    Riepilogo_righe(false);
}

// Checks the header first and then the rows, stopping at the first problem. campo_errore names the
// control to return to, and stays empty when a row is refused. On success totali_tagliando is
// complete and ready for Salva to write.
bool Tagliando::Controlli()
{
    Impl &x = *d;
    const Testata_tagliando &t = testata;
    campo_errore.clear();
    // Shows the message, records the field and returns false, so each check can leave with a
    // single return.
    auto ferma = [&](const QString &testo, const char *campo) {
        Mostra_messaggio(testo);
        campo_errore = QString::fromLatin1(campo);
        return false;
    };
    x.tab_mag.Refresh();
    x.tab_mag.GoTop();
    // Set on every call, so a caller can tell a missing warehouse table, which ends the work, from
    // an ordinary refusal.
    fine_lavoro = x.tab_mag.Eof();
    if (fine_lavoro)
        return ferma(QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO"),
                     "AE_OPERATORE");
    if (!Data_digitata_intera(t.data, t.data_digitata, QStringLiteral("Tagliando"))) {
        campo_errore = QStringLiteral("ME_DATA");
        return false;
    }
    const QDate fine = QDate::fromString(Sessione_corrente().Data_fine_esercizio, QStringLiteral("dd.MM.yyyy"));
    // The limit applies when the session's closing date can be parsed; an empty or malformed one
    // skips this check.
    if (fine.isValid() && t.data > fine)
        return ferma(QStringLiteral("ATTENZIONE ! Data Tagliando superiore al periodo di lavoro"), "ME_DATA");
    // The delivery date is optional, and delivery on the day of the coupon is accepted.
    if (t.datacon.isValid() && t.data > t.datacon)
        return ferma(
            QStringLiteral("ATTENZIONE ! La Data di Consegna non può essere inferiore alla Data del Tagliando"),
            "ME_DATACON");
    if (t.ssss > 0 || t.mmcc > 0) {
        x.clienti.Refresh();
        // Compares the codes on the form with the customer record actually selected. This catches
        // a code changed without its customer being loaded, and a customer deleted in the
        // meantime.
        if (!Record_vivo(x.clienti, cliente.record) || x.clienti.GetInteger("MMCC") != t.mmcc ||
            x.clienti.GetInteger("SSSS") != t.ssss)
            return ferma(QStringLiteral("ATTENZIONE ! Cliente errato"), "AE_MMCC");
    }
    // A coupon without a customer code must at least carry a name and, further down, a telephone
    // number.
    if (t.ssss == 0 && t.nominativo.trimmed().isEmpty())
        return ferma(QStringLiteral("ATTENZIONE ! Cliente o Nominativo non specificato"), "ED_NOMINATIVO");
    if (t.oggetto.trimmed().isEmpty())
        return ferma(QStringLiteral("ATTENZIONE ! Oggetto non specificato"), "ED_OGGETTO");
    if (t.ssss == 0 && t.telefono.trimmed().isEmpty())
        return ferma(QStringLiteral("ATTENZIONE ! Recapito Telefonico non specificato."), "ED_TELEFONO");
    // Number 0 asks for automatic numbering and skips this block. A typed number can just fill a
    // gap: with the counter at 120, a free 115 is accepted and 121 is refused.
    if (!Caricato() && t.numero != 0) {
        // First look; checked again under the counter's lock.
        if (Numero_usato(t.numero))
            return ferma(QStringLiteral("ATTENZIONE ! Tagliando già presente in archivio"), "AE_NUMERO");
        if (t.numero < 0 || t.numero > x.contatore())
            return ferma(QStringLiteral("ATTENZIONE ! N° Tagliando maggiore di quello esistente in tabella"),
                         "AE_NUMERO");
    }

    // Row by row: its checks, then its place in the VAT summary; the first
    // refused row ends the loop and the summary is closed all the same.
    Tabella &b = x.buffer;
    const QString R = QStringLiteral(", alla Riga N° ");
    Righe_viste viste;
    viste.maiuscole = true;
    // The summary is rebuilt here and not through Riepilogo_righe, so that each row is checked
    // before it is split and messages appear in row order.
    totali_tagliando = {};
    x.tab_iva.Refresh();
    const auto rifiuta = [this] {
        Chiudi_riepilogo();
        return false;
    };
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (b.Eof() || rigaToltaTagliando(b))
            continue;
        const QString codice = b.GetTrimString("ARTICOLO");
        const QString speciale = Codice_riga_speciale(codice);
        const int tc = b.GetInteger("TIPOCODICE"), ti = b.GetInteger("TIPOINP");
        // Rows that must have a quantity. With TIPOCODICE 1 and TIPOINP 1 the amount is entered
        // directly and none is needed; with TIPOCODICE 1 and TIPOINP 0 it is.
        const bool quantita = !importoComeMemorizzato(speciale) && (tc == 0 || ti == 0);
        // The number shown is the buffer's record number. Deleted rows keep theirs, so after row 2
        // is deleted the next one is still reported as 3.
        const QString nr = R + QString::number(i);
        const QString cod = QStringLiteral("ATTENZIONE ! Codice \"") + codice + QStringLiteral("\"");
        // A refused line leaves the focus where it is.
        if (codice.isEmpty()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice non specificato") + nr);
            return rifiuta();
        }
        if (quantita && b.GetDouble("QTA") <= 0) {
            Mostra_messaggio(cod + QStringLiteral(" con qtà non specificata o minore di zero") + nr);
            return rifiuta();
        }
        // Row .3 is left out of the VAT summary, so it is the one kind allowed without a VAT code.
        if (speciale != u".3" && b.GetTrimString("IVA").isEmpty()) {
            Mostra_messaggio(cod + QStringLiteral(" con codice IVA non specificato") + nr);
            return rifiuta();
        }
        // A zero price is a question and not an error: the user may accept it, and anything but
        // yes refuses the row.
        if (quantita && b.GetDouble("PREZZO") == 0 &&
            Chiedi_conferma(cod + QStringLiteral(" con prezzo non specificato") + nr + QStringLiteral(". Accetti ?"),
                            QStringLiteral("Controllo"), 292) != Si)
            return rifiuta();
        // The question hands control to the user, so the row is selected again before its amount
        // is read.
        b.Go(i);
        // For rows entered by amount, zero is refused outright, with no question.
        if ((speciale == u".1" || speciale == u".5" || (tc == 1 && ti == 1)) && b.GetDouble("IMPORTO") == 0) {
            Mostra_messaggio(cod + QStringLiteral(" con importo non specificato") + nr);
            return rifiuta();
        }
        if (b.GetTrimString("TIPO").toUpper() == u"A" && !viste.Articolo(i, codice, b.GetTrimString("DESC")))
            return rifiuta();
        if (!Riga_nel_riepilogo(i, true))
            return rifiuta();
    }
    Chiudi_riepilogo();
    return true;
}

// Checks, locks, numbers and writes the coupon as one registration. A new coupon and a change
// share this path, and modifica chooses between them. True means that numero_salvato and
// record_salvato are valid.
bool Tagliando::Salva()
{
    Impl &x = *d;
    const bool modifica = Caricato();
    campo_errore.clear();
    if (m_concluso)
        return false;
    if (m_sola_lettura) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !") + Testo_stato());
        campo_errore = QStringLiteral("AE_OPERATORE");
        return false;
    }
    if (modifica && m_protetto) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Tagliando Ritirato/Annullato. Impossibile confermare le modifiche."));
        campo_errore = QStringLiteral("AE_OPERATORE");
        return false;
    }
    Tenuta_testata_cliente tenuta{x.tagliand, m_record_testata};
    // Number and date tie the header to its lines, so a change cannot alter them.
    if (modifica) {
        testata.numero = m_numero_caricato;
        testata.data = m_data_caricata;
    }
    // A local copy that the numbering step may change. testata.numero is updated after success, so
    // a failed save leaves 0 on the form and the next attempt looks for a number afresh.
    int numero = testata.numero;
    const QDate data = testata.data;
    const QString stato = testata.stato.trimmed().toUpper().left(1);
    bool assegnato = false;
    uint32_t record = m_record_testata;
    // The articles committed by the stored lines, to be locked together with those now in the
    // buffer. If a line changes from article X to Y, X loses its commitment and Y gains one, so
    // both records are needed.
    const std::vector<uint32_t> memorizzati =
        modifica ? Articoli_impegno_officina(x.articoli, x.taglidet, true, numero, {}, 0) : std::vector<uint32_t>{};
    // Tells a refusal by Controlli, which has already chosen the field or left it empty on
    // purpose, from any other failure.
    bool rifiutato = false;
    Passi_registrazione passi;
    passi.controlli = [&] {
        rifiutato = !Controlli();
        return !rifiutato;
    };
    passi.blocchi = [&](Blocchi_documento &blocchi) {
        for (const uint32_t a : memorizzati)
            blocchi.Record(x.articoli, a);
        Tabella &b = x.buffer;
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            if (!b.Eof() && !rigaToltaTagliando(b) && b.GetTrimString("TIPO").toUpper() == u"A")
                blocchi.Record(x.articoli, Cerca_codice_prelievo(x.articoli, b.GetTrimString("ARTICOLO")));
        }
        // A change locks its header. A new coupon has none yet and locks the counter's record
        // instead, so two workstations cannot draw the same number.
        if (modifica)
            blocchi.Record(x.tagliand, m_record_testata);
        else
            blocchi.Record(x.tab_mag, 1);
        blocchi.Tabella_intera(x.taglidet);
    };
    passi.numero = [&] {
        if (modifica) {
            // The lock may have come after someone else's deletion. Record, number and date must
            // all still match, since a record number alone does not prove that it is the same
            // coupon.
            x.tagliand.Refresh();
            if (!Record_vivo(x.tagliand, m_record_testata) || x.tagliand.GetLong("NUMERO") != m_numero_caricato ||
                x.tagliand.GetDate("DATA") != m_data_caricata) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nTagliando eliminato da altro utente.\n\n"
                                                "Impossibile effettuare variazioni."));
                campo_errore = QStringLiteral("AE_OPERATORE");
                return false;
            }
            // Taken from disk under the lock and not from the loaded copy, because it decides
            // whether there is a commitment to take off.
            x.stato_memorizzato = x.tagliand.GetTrimString("STATO").toUpper();
            return true;
        }
        x.stato_memorizzato.clear();
        // Set in advance so that each refusal of the number points to its field; the successful
        // paths clear it.
        campo_errore = QStringLiteral("AE_NUMERO");
        const int contatore = x.contatore();
        if (numero != 0) {
            if (Numero_usato(numero)) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tagliando già presente in archivio"));
                return false;
            }
            if (numero < 0 || numero > contatore) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! N° Tagliando maggiore di quello esistente in tabella"));
                return false;
            }
            campo_errore.clear();
            return true;
        }
        if (stato_salvataggio)
            stato_salvataggio(QStringLiteral(" Assegnazione numero in corso ..."));
        // Starts after the counter and passes over numbers in use: with the counter at 41 and 42
        // taken, it assigns 43. The bound also ends the search, so a counter at 999999 yields
        // 1000000 and is refused below.
        int n = contatore + 1;
        while (n >= 1 && n <= 999999 && Numero_usato(n))
            ++n;
        if (n < 1 || n > 999999) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl numero assegnato (") + QString::number(n) +
                             QStringLiteral(") è inferiore o superiore al massimo consentito.\nImpossibile "
                                            "confermare il documento."));
            campo_errore = QStringLiteral("AE_OPERATORE");
            return false;
        }
        numero = n;
        // Just an automatic number moves the counter. A typed one is never above it, so writing it
        // would set the counter back.
        assegnato = true;
        campo_errore.clear();
        return true;
    };
    // A function and not a fixed text, because a new coupon has no number until the previous step
    // has run.
    passi.nome_documento = [&] { return testoTagliando(numero, data); };
    passi.scrivi = [&](Registrazione &reg) {
        if (stato_salvataggio)
            stato_salvataggio(QStringLiteral(" Aggiornamento ") + testoTagliando(numero, data) +
                              QStringLiteral(" in corso..."));
        Tabella &t = x.tagliand;
        if (!modifica) {
            // The new header gets its key first; its other fields are written at the end by the
            // same code that serves a change.
            reg.Accoda(t);
            t.ReplaceLong("NUMERO", numero);
            t.ReplaceDate("DATA", data);
            t.Commit();
            Rileggi_dopo_commit(t);
            record = t.RecNo();
        }
        if (assegnato && !Scrivi_contatore(x.tab_mag, 1, "LAVORAZION", numero))
            return false;
        // Must come before the lines are rewritten, as it reads the stored ones. If a quantity
        // goes from 2 to 5, this takes off 2 and the later call puts back 5; run after the
        // rewrite, it would take off 5.
        if (modifica && Stato_impegna_officina(x.stato_memorizzato, true) &&
            !x.impegno(numero, Impegno_officina::Togli))
            return false;
        Tabella &b = x.buffer;
        Tabella &m = x.taglidet;
        std::set<uint32_t> scritte;
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            if (b.Eof() || rigaToltaTagliando(b))
                continue;
            // PUNTA is clamped at 0 because a negative value cast to unsigned would become a huge
            // record number.
            const uint32_t punta = modifica ? uint32_t(std::max(0, b.GetInteger("PUNTA"))) : 0;
            // The stored record is reused if it is still live and belongs to this coupon.
            // Otherwise the row is written as a new line.
            const bool propria = punta > 0 && Record_vivo(m, punta) && m.GetLong("NUMERO") == numero;
            b.Go(i);
            b.ReplaceLong("NUMERO", numero);
            b.ReplaceDate("DATA", data);
            b.Commit();
            // Remembers the record each row ended up in, so that the next loop can tell which
            // stored lines are left over.
            scritte.insert(Scrivi_riga_documento(reg, m, b, propria ? punta : 0, propria));
        }
        // Stored lines no live row writes any more: removed or marked.
        for (const uint32_t r : x.righeMemorizzate(numero))
            if (!scritte.count(r))
                Elimina_record_documento(reg, m, r);
        // Uses the new status and runs after the leftover lines are gone, so the commitment
        // matches exactly what is now stored.
        if (Stato_impegna_officina(stato, true) && !x.impegno(numero, Impegno_officina::Rimetti))
            return false;
        const Testata_tagliando &h = testata;
        t.Go(record);
        // Called before the first Replace, so that the registration meets the header still
        // unchanged.
        reg.Prima_di_modificare(t);
        t.ReplaceString("STATO", stato);
        t.ReplaceDouble("MMCC", h.mmcc);
        t.ReplaceDouble("SSSS", h.ssss);
        t.ReplaceString("NOMINATIVO", h.nominativo);
        t.ReplaceString("TELEFONO", h.telefono);
        t.ReplaceString("EMAIL", h.email);
        t.ReplaceString("OGGETTO", h.oggetto);
        t.ReplaceString("PROBLEMI1", h.problemi1);
        t.ReplaceString("PROBLEMI2", h.problemi2);
        t.ReplaceString("NOTE1", h.note1);
        t.ReplaceString("NOTE2", h.note2);
        t.ReplaceString("ADDETTO", h.addetto);
        t.ReplaceDouble("LISTINO", h.listino >= 1 && h.listino <= 30 ? h.listino : 1);
        t.ReplaceDouble("OPERATORE", h.operatore);
        t.ReplaceDate("DATACON", h.datacon);
        t.ReplaceDate("DATARIT", h.datarit);
        // These totals come from the Controlli run of this same save. NDOC, DDOC and TDOC are
        // loaded but not written here, so a change leaves them as stored.
        t.ReplaceDouble("TIMP", totali_tagliando.timp);
        t.ReplaceDouble("TIVA", totali_tagliando.tiva);
        t.ReplaceDouble("TGEN", totali_tagliando.tgen);
        t.Commit();
        Rileggi_dopo_commit(t);
        return true;
    };
    if (!Esegui_registrazione(passi)) {
        // When no step named a field, the focus goes to the operator. A refused row is the
        // exception and leaves it where it is.
        if (campo_errore.isEmpty() && !rifiutato)
            campo_errore = QStringLiteral("AE_OPERATORE");
        return false;
    }
    tenuta.record = 0; // the form goes on to a new coupon
    m_concluso = true;
    numero_salvato = numero;
    record_salvato = record;
    testata.numero = numero;
    // The object stays on the saved record, whereas Elimina goes back to 0.
    m_record_testata = record;
    return true;
}

// Deletes the header and its lines in one registration. It works on the number, date and record as
// loaded, so edits made on the form have no influence.
bool Tagliando::Elimina()
{
    Impl &x = *d;
    campo_errore.clear();
    if (!Caricato() || m_concluso)
        return false;
    if (m_sola_lettura) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !") + Testo_stato());
        return false;
    }
    if (m_protetto) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tagliando Ritirato/Annullato. Impossibile eliminarlo."));
        campo_errore = QStringLiteral("AE_OPERATORE");
        return false;
    }
    Tenuta_testata_cliente tenuta{x.tagliand, m_record_testata};
    const int numero = m_numero_caricato;
    const QDate data = m_data_caricata;
    const uint32_t record = m_record_testata;
    // Collected before the locks are taken, because the articles whose commitment will be removed
    // must be locked too.
    const std::vector<uint32_t> memorizzati = Articoli_impegno_officina(x.articoli, x.taglidet, true, numero, {}, 0);
    Passi_registrazione passi;
    passi.blocchi = [&](Blocchi_documento &blocchi) {
        for (const uint32_t a : memorizzati)
            blocchi.Record(x.articoli, a);
        blocchi.Record(x.tagliand, record);
        blocchi.Tabella_intera(x.taglidet);
    };
    passi.numero = [&] {
        x.tagliand.Refresh();
        if (!Record_vivo(x.tagliand, record) || x.tagliand.GetLong("NUMERO") != numero ||
            x.tagliand.GetDate("DATA") != data)
            return false; // deleted elsewhere: nothing left to do
        x.stato_memorizzato = x.tagliand.GetTrimString("STATO").toUpper();
        return true;
    };
    passi.documento = QStringLiteral("Eliminazione ") + testoTagliando(numero, data);
    passi.scrivi = [&](Registrazione &reg) {
        // The commitment is taken off while the lines still exist; once they are deleted there
        // would be no quantities to read. A failure here returns before any line is deleted.
        if (Stato_impegna_officina(x.stato_memorizzato, true) && !x.impegno(numero, Impegno_officina::Togli))
            return false;
        for (const uint32_t r : x.righeMemorizzate(numero))
            Elimina_record_documento(reg, x.taglidet, r);
        Elimina_record_documento(reg, x.tagliand, record);
        return true;
    };
    if (!Esegui_registrazione(passi)) {
        campo_errore = QStringLiteral("AE_OPERATORE");
        return false;
    }
    tenuta.record = 0;
    m_concluso = true;
    m_record_testata = 0;
    return true;
}

// Changes the status of a stored coupon without loading it. prima is the status the caller last
// saw, and the change is refused if the record now holds another. Just STATO is written: the lines
// and the articles' commitment stay as they are.
bool Cambia_stato_tagliando(Tabella &t, uint32_t record, const QString &prima, const QString &dopo, QString &errore)
{
    Registrazione reg;
    if (!reg.Inizia(QStringLiteral("Tagliando"), Sessione_corrente().Area_1)) {
        errore = QStringLiteral("registrazione non avviata");
        return false;
    }
    t.Refresh();
    // The range is checked before the lock, so a record number of 0 or past the end of the table
    // is never locked.
    if (record == 0 || record > t.RecCount() || !Blocca_record(t, record)) {
        reg.Annulla(false);
        errore = QStringLiteral("tagliando non disponibile");
        return false;
    }
    t.Go(record);
    // Read after the lock, so nobody can change it between this comparison and the write. If the
    // caller saw \"I\" and another user has set \"L\", the call fails and errore names \"L\".
    const QString stato = t.GetTrimString("STATO").toUpper();
    if (t.IsDeleted() || stato != prima.toUpper()) {
        t.Unlock(record);
        reg.Annulla(false);
        errore = t.IsDeleted() ? QStringLiteral("tagliando eliminato")
                               : QStringLiteral("stato cambiato da un altro utente (ora ") + stato + QLatin1Char(')');
        return false;
    }
    // As in Salva, this precedes the change. From here on the record stays locked until the
    // registration has ended.
    reg.Prima_di_modificare(t);
    t.ReplaceString("STATO", dopo);
    t.Commit();
    // Concluded before the unlock, so another workstation cannot lock and change the record while
    // the outcome is still open.
    const bool ok = reg.Termina();
    t.Unlock(record);
    if (!ok)
        errore = QStringLiteral("registrazione non conclusa");
    return ok;
}

} // namespace vorn
