/*
 * Holds a transport document while it is on screen and posts it to the archives. Carica_record
 * copies the stored lines into a work table and remembers the stored version; the editing methods
 * work on that table and on the running totals; Salva and Elimina reverse the stored version line
 * by line, and Salva applies the new one, through Posta_ddt in one bracket run by
 * Esegui_registrazione. Applica_causale has to come before lines are added or priced, since the
 * causal decides customer or supplier side, counter and line kinds. The print methods read the
 * saved header and the same work table.
 */
#include "lib/vendite/ddt_documento.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/interfaccia/finestre_condivise.h"

#include "lib/anagrafiche/commenti.h"
#include "lib/anagrafiche/dati_fattura_elettronica.h"
#include "lib/anagrafiche/password_agente.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/archivi_documento_cliente.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/controlli_righe_documento.h"
#include "lib/documenti/base/fido.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/prezzi.h"
#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/base/scadenze.h"
#include "lib/documenti/campi_testata.h"
#include "lib/documenti/carte_fedelta.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/documenti/depositi_clienti.h"
#include "lib/documenti/documento_base.h"
#include "lib/documenti/movimenti_automatici.h"
#include "lib/documenti/ordini_prezzi.h"
#include "lib/documenti/progressivi_clienti.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/riepilogo_righe.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_digitate.h"
#include "lib/documenti/righe_documento.h"
#include "lib/documenti/stampa_documenti.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/conti.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/registrazioni/base/disponibilita.h"
#include "lib/registrazioni/base/imballi_documento.h"
#include "lib/registrazioni/base/movimenti_imballi.h"
#include "lib/registrazioni/base/ordini_movimento.h"
#include "lib/stampa/modelli_report.h"
#include "lib/vendite/costi_documento_cliente.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/expr.h"
#include "platform/table/table_error.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <limits>
#include <tuple>

namespace vorn {

namespace {

const QString Testo_causale_ddt_fissa =
    QStringLiteral("ATTENZIONE ! La Causale di un Documento memorizzato non è modificabile.");

// The key of order 1 in BOLLE and BOLALT, and the one the lines are found by: six places of
// number, the date, three places of causal. Number 42 thus stands behind four spaces and causal 7
// behind two. Numero_in_conflitto seeks by the first six places alone, to meet the same number
// under other dates and causals.
QString chiaveDdt(int numero, const QDate &data, int causale)
{
    return Numero_con_spazi(numero, 6) + Data_chiave(data) + Numero_con_spazi(causale, 3);
}

// Special codes whose amount is taken as entered.
bool importoComeInserito(const QString &speciale)
{
    // ".2" is left out because its amount is worked out by Importo_riga_record like a plain
    // line's. ".7" does count as entered here; nettoMagazzino deals with it before this test can
    // apply.
    return !speciale.isEmpty() && speciale != u".2";
}

// Special lines that move no stock.
bool senzaMagazzino(const QString &speciale)
{
    // True for ".2" as well; the empty text of a plain code gives false.
    return !speciale.isEmpty() && speciale != u".7";
}

// Stored special lines never shown again and removed at the next save.
bool rigaScartata(const QString &speciale)
{
    // Carica_record keeps the record numbers of these lines in scartate instead of showing them,
    // and Posta_ddt::eliminaScartate deletes the records.
    return speciale == u".4" || speciale == u".6" || speciale == u".9";
}

// The net amount of a line: its value for stock and for the VAT summary.
double nettoRiga(const Table &riga, bool buffer, const Sconti_documento &s)
{
    const QString articolo = riga.GetTrimString("ARTICOLO");
    const QString speciale = Codice_riga_speciale(articolo);
    // buffer says that the record belongs to the work table. Only then is TIPOCODICE read; a
    // stored BOLMOV line is passed with false, and the order of the && keeps the field untouched.
    // A gift line or a line taken as entered returns its IMPORTO, so the header discounts in s
    // play no part in it.
    if (Unita_omaggio(riga.GetString("UM")) || importoComeInserito(speciale) ||
        (buffer && riga.GetInteger("TIPOCODICE") == 1))
        return riga.GetDouble("IMPORTO");
    return Importo_riga_record(riga, 2, articolo, riga.GetDouble("QTA"), s);
}

// The value a line moves in stock: nothing for gift units, else its net;
// a ".7" line moves its article at quantity times price.
double nettoMagazzino(const Table &riga, bool buffer, const Sconti_documento &s)
{
    if (Unita_omaggio(riga.GetString("UM")))
        return 0.0;
    const QString articolo = riga.GetTrimString("ARTICOLO");
    // ".7" has to be caught before nettoRiga, which would hand back its typed IMPORTO. Quantity 3
    // at price 10,00 without discounts thus moves 30,00 in stock whatever amount stands on the
    // line.
    if (Codice_riga_speciale(articolo) == u".7" && !(buffer && riga.GetInteger("TIPOCODICE") == 1))
        return Importo_riga_record(riga, 2, articolo, riga.GetDouble("QTA"), s);
    return nettoRiga(riga, buffer, s);
}

// The work fields of _BOLMOV after BOLMOV's own and the customer documents'
// common ones (PUNTA and ELIMINATO follow).
constexpr std::initializer_list<Campo_lavoro> Campi_buffer_ddt = {
    {"IMBVUO_D_1", 'C', 40, 0}, {"IMBVUO_D_2", 'C', 40, 0}, {"PIMB1", 'N', 6, 0},     {"PIMB2", 'N', 6, 0},
    {"CIMB1", 'N', 6, 0},       {"CIMB2", 'N', 6, 0},       {"TIPOPRE", 'C', 1, 0},   {"RECARTPRE", 'N', 6, 0},
    {"RECTELPRE", 'N', 6, 0},   {"RECOCFPRE", 'N', 6, 0},   {"DEPARTPRE", 'N', 6, 0}, {"PIMB1PRE", 'N', 6, 0},
    {"PIMB2PRE", 'N', 6, 0},    {"CIMB1PRE", 'N', 6, 0},    {"CIMB2PRE", 'N', 6, 0},  {"SELEZIONA", 'N', 1, 0},
};

// The article or vehicle (and its frame) the stored version of the line
// named, locked with the save.
void bloccoRigaPrecedente(Blocchi_documento &blocchi, Tabella &b, const QString &tipopre, Tabella &articoli,
                          Tabella &mezzi, Tabella &mezzitel)
{
    // A changed line may name another article than the stored one, and the save posts to both. The
    // old record is therefore locked from the PRE fields here, the new one from RECART in Salva. A
    // negative pointer would turn into a huge unsigned number, hence the max with 0.
    if (tipopre == u"A" || tipopre == u"M")
        blocchi.Record(tipopre == u"A" ? articoli : mezzi, uint32_t(std::max(0, b.GetInteger("RECARTPRE"))));
    if (tipopre == u"M")
        blocchi.Record(mezzitel, uint32_t(std::max(0, b.GetInteger("RECTELPRE"))));
}

// The rows the reversal of the stored line moves besides its item: the
// item's deposit row (depositi: null when deposits are off), and with
// packaging the two packaging types and the customer's two balance rows.
void bloccoAccessoriPrecedenti(Blocchi_documento &blocchi, Tabella &b, Tabella &bolmov, Tabella *depositi,
                               Tabella *imballi, Tabella *imbcli)
{
    const QString tipopre = b.GetTrimString("TIPOPRE").toUpper();
    if (depositi && (tipopre == u"A" || tipopre == u"M")) {
        // The code comes from the stored BOLMOV line, because ARTICOLO in the buffer may have been
        // changed since the document was loaded. When PUNTA leads to no record, no deposit lock is
        // added.
        bolmov.Go(uint32_t(std::max(0, b.GetInteger("PUNTA"))));
        if (!bolmov.Eof())
            blocchi.Record(*depositi,
                           uint32_t(std::max(0, Trova_deposito(tipopre, bolmov.GetTrimString("ARTICOLO"), depositi))));
    }
    if (!imballi || !imbcli)
        return;
    // Packaging is locked by the PRE pointers too, since it is the stored version that is given
    // back.
    for (const char *f : {"PIMB1PRE", "PIMB2PRE"})
        blocchi.Record(*imballi, uint32_t(std::max(0, b.GetInteger(f))));
    for (const char *f : {"CIMB1PRE", "CIMB2PRE"})
        blocchi.Record(*imbcli, uint32_t(std::max(0, b.GetInteger(f))));
}

// PP_BOLLE: the header record as saved, with the order reference and the
// causal's notes of its BOLALT record by their field names.
class Testata_stampa_ddt final : public report::Pipeline
{
public:
    // The name is read before the member takes the source over: a base class is initialised ahead
    // of the members, so testata still owns its object at that point. The extra values are copied
    // once, here, so a later change of t does not reach a print already prepared.
    Testata_stampa_ddt(std::unique_ptr<report::Pipeline> testata, const Testata_ddt &t)
        : Pipeline(testata->name()), m_testata(std::move(testata))
    {
        auto testo = [](const QString &v) { return XValue::text(v); };
        // A missing order date goes in as day 0; a valid one travels as its Julian day number.
        m_altri = {
            {QStringLiteral("ORD_ID"), testo(t.ord_id)},
            {QStringLiteral("ORD_DATA"), XValue::date(t.ord_data.isValid() ? int32_t(t.ord_data.toJulianDay()) : 0)},
            {QStringLiteral("ORD_CUP"), testo(t.ord_cup)},
            {QStringLiteral("ORD_CIG"), testo(t.ord_cig)},
            {QStringLiteral("ORD_COM"), testo(t.ord_com)},
            {QStringLiteral("TIPODOC_ID"), XValue::number(t.tipodoc_id)}};
        for (int k = 0; k < 3; ++k)
            m_altri.emplace_back(QStringLiteral("NOTECAU") + QString::number(k + 1), testo(t.notecau[k]));
    }
    bool first() override { return m_testata->first(); }
    bool next() override { return m_testata->next(); }
    bool eof() const override { return m_testata->eof(); }
    XValue value(const QString &field) const override
    {
        // The extra fields are looked up first and without regard to case, so they win over a
        // header column of the same name. Names not in the list are left to the wrapped header
        // source.
        for (const auto &[nome, valore] : m_altri)
            if (nome.compare(field, Qt::CaseInsensitive) == 0)
                return valore;
        return m_testata->value(field);
    }
    QStringList fieldNames() const override
    {
        QStringList nomi = m_testata->fieldNames();
        for (const auto &a : m_altri)
            nomi << a.first;
        return nomi;
    }

private:
    std::unique_ptr<report::Pipeline> m_testata;
    std::vector<std::pair<QString, XValue>> m_altri;
};

} // namespace

// The protocol fills 25 places, cut or padded, and the date follows from position 25, counted from
// 0. Carica_record takes the text apart at the same places, the first 24 for the protocol and ten
// from position 25 for the date, so a change of width here must be made there too.
QString Testo_dichiarazione_intento(const QString &protocollo, const QDate &data)
{
    // An empty protocol still keeps the receipt date behind its 25 places.
    return protocollo.trimmed().leftJustified(25, u' ', true) + (data.isValid() ? Data_testo(data) : QString());
}

// The tables of one document and what has to be remembered of its stored version. The remembered
// values are set by Carica_record, cleared by Nuovo and read by Salva, Elimina and Posta_ddt, so
// that the old version is reversed with its own values even when the screen now shows others.
struct Documento_trasporto::Impl : Archivi_vendita
{
    Impl(const QString &b, const QString &r) : Archivi_vendita(b), riepilogo(r), clidadt(r) {}

    Tabella bolle{QStringLiteral("BOLLE")}, bolmov{QStringLiteral("BOLMOV")}, bolalt{QStringLiteral("BOLALT")},
        depositi{QStringLiteral("DEPOSITI")}, fornalt{QStringLiteral("FORNALT")}, clidepar{QStringLiteral("CLIDEPAR")},
        artlot{QStringLiteral("ARTLOT")}, fornitor{QStringLiteral("FORNITOR")}, ordcli{QStringLiteral("ORDCLI")},
        ordmovc{QStringLiteral("ORDMOVC")}, ordfor{QStringLiteral("ORDFOR")}, ordmovf{QStringLiteral("ORDMOVF")},
        imbmov{QStringLiteral("IMBMOV")}, imbdet{QStringLiteral("IMBDET")}, piacon{QStringLiteral("PIACON")},
        artnote{QStringLiteral("ARTNOTE")};
    QString riepilogo; // the summary's work table
    Tabella clidadt;

    // What was stored when the document was loaded.
    Sconti_documento sconti_salvati;
    // If customer 10/1 is changed to 10/2 before saving, stock and packaging come back off 10/1
    // through these values and go onto 10/2 from testata. The deposits work in the same way.
    int dep_entra_salvato = 0, dep_esce_salvato = 0;
    int mmcc_salvato = 0, ssss_salvato = 0;
    int causale_salvata = 0; // the stored version is reversed with its own causal
    // The card charged by the stored version and, in imponibile_salvato, the amount charged to it;
    // together they tell what a change or a deletion gives back. 0 means that no card was charged.
    uint32_t carta_salvata = 0;
    double imponibile_salvato = 0;
    // The document's BOLALT record, 0 when it has none; a save then adds one only if there is
    // something to write.
    uint32_t record_alt = 0;
    std::vector<uint32_t> scartate; // stored ".4", ".6", ".9" lines
    // The packaging movement the stored version made.
    uint32_t record_imbmov = 0;
    // The movement has a number and date of its own, which a change of the document keeps.
    int numero_imbmov = 0;
    QDate data_imbmov;
    std::vector<uint32_t> righe_imbdet;

    // The lines' pricing: the VAT codes met and the customer's record,
    // both read again by record and checked before use.
    Codici_iva_noti iva_righe;
    uint32_t record_cliente_righe = 0;

    // The customer's CLIENTI record, left current; 0 when missing.
    uint32_t cliente_righe(int mmcc, int ssss)
    {
        if (mmcc <= 0 || ssss <= 0)
            return 0;
        Tabella &c = clienti;
        const uint32_t noto = record_cliente_righe;
        if (noto > 0) {
            c.Go(noto);
            // The remembered record number is used only after the account on it matches, since the
            // customer on screen or the record itself may have changed meanwhile; otherwise the
            // key is sought again. 0 is remembered for a customer not found, so the next call
            // searches once more.
            if (!c.Eof() && !c.IsDeleted() && c.GetInteger("MMCC") == mmcc && c.GetInteger("SSSS") == ssss)
                return noto;
        }
        c.SetOrder(1);
        record_cliente_righe = c.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) ? c.RecNo() : 0;
        return record_cliente_righe;
    }

    // Settings of one confirmation's line checks.
    bool esente = false; // the customer's NOTE2 holds "--": no minimum-price check
    double ricarico = 0;
    QString sco_merce;
    bool conto_costo = false, conto_split = false;
    bool imballi_documento = false, serve_movimento_imballi = false;
    // The operator a deletion records (confirmed before its questions).
    int operatore_eliminazione = 0;
    bool operatore_confermato = false;

    // A TAB_AGG account pair that exists in the chart of accounts.
    bool conto_aggancio(const char *mastro, const char *conto)
    {
        // True only when both halves are above 0 and Trova_conto finds the account. An empty
        // TAB_AGG gives 0 and 0 and so false. Salva stores the answers before its loop over the
        // lines, so that TAB_AGG and the chart of accounts are not read again for each row.
        tab_agg.GoTop();
        const int m = tab_agg.Eof() ? 0 : Campo_intero(tab_agg, mastro);
        const int c = tab_agg.Eof() ? 0 : Campo_intero(tab_agg, conto);
        Conto_cercato cercato{.piacon = &piacon, .mmcc = m, .ssss = c, .tipo = QStringLiteral("P")};
        return m > 0 && c > 0 && Trova_conto(cercato) > 0;
    }

    std::vector<Tabella *> altre_tabelle_lavoro() override { return {&clidadt}; }

    // CLIDADT is not in this list: it is a work table, named by altre_tabelle_lavoro and opened on
    // its own by Apri.
    std::vector<Tabella *> tabelle() override
    {
        return {&bolle,    &bolmov,  &bolalt,   &causamag, &articoli, &mezzi,   &mezzitel, &artvar,
                &depositi, &fornalt, &clidepar, &artlot,   &tab_mag,  &clicard, &tab_iva,  &clienti,
                &fornitor, &condpag, &tab_dep,  &ditta,    &agenti,   &vettori, &listini,  &tab_cls,
                &tab_agg,  &ordcli,  &ordmovc,  &ordfor,   &ordmovf,  &imballi, &imbcli,   &imbmov,
                &imbdet,   &piacon,  &clidesti, &condvend, &condgru,  &fasceor, &fascepr,  &artnote};
    }

    // The customer documents' pricing engine on the document's tables.
    Tabelle_prezzi prezzi() { return Prezzi_cliente(tab_mag); }

    Tabelle_ordine ordini(const Dati_causale_ddt &c)
    {
        // Whatever is not F counts as a customer, here as in the other methods, so the order
        // tables agree with the side on which the causal puts the document.
        const bool cliente = c.cli_for != u"F";
        return {cliente ? ordcli : ordfor, cliente ? ordmovc : ordmovf, cliente, !cliente};
    }

    // The IMBALLI record of a packaging code (0: none).
    uint32_t imballo(const QString &codice)
    {
        const QString c = codice.trimmed().toUpper();
        if (c.isEmpty())
            return 0;
        // The table is left on the record found, and callers read the description IMBALLO from it
        // straight after; nothing may move IMBALLI in between.
        imballi.SetOrder(1);
        return imballi.Seek(c) && imballi.GetTrimString("CODICE").toUpper() == c ? imballi.RecNo() : 0;
    }

    bool lotti() { return Impostazione_si(tab_mag, "GES_LOTTI"); }
    // The saved card's lock, then the lots' when they are kept; whether
    // they are.
    bool bloccaCartaLotti(Blocchi_documento &blocchi)
    {
        // Salva and Elimina both call this, so card and lots are locked in the same order by each.
        // Two postings taking them in opposite orders could end up waiting for each other.
        blocchi.Record(clicard, carta_salvata);
        const bool con_lotti = lotti();
        if (con_lotti)
            blocchi.Tabella_intera(artlot);
        return con_lotti;
    }
    bool depositi_attivi() { return Impostazione_si(tab_mag, "DEPOSITI"); }
    // The deposit row of an article or vehicle, where deposits (or for an
    // article colours or sizes) are kept; 0 otherwise.
    uint32_t depositoRiga(const QString &tipo, const QString &codice)
    {
        tab_mag.GoTop();
        // With deposits off, an article still has a deposit row where colours or sizes are kept; a
        // vehicle then gives 0.
        if (!depositi_attivi() &&
            !(tipo == u"A" && (Impostazione_si(tab_mag, "COLORI") || Impostazione_si(tab_mag, "TAGLIE"))))
            return 0;
        return uint32_t(std::max(0, Trova_deposito(tipo, codice, &depositi)));
    }

    // A customer causal's lines move the consignment stock (and CLIDEPAR is
    // locked) only where stock at customers is kept.
    bool giacenza_clienti(const Dati_causale_ddt &c)
    {
        return c.cli_for == u"C" && Leggi_gestione_depositi(tab_mag).attiva;
    }
    // Built once per save or deletion and then used by the posting of each line through Posta_ddt.
    // con_depositi and con_lotti are decided by the caller, so they match the locks it has taken.
    Magazzino_documento magazzino(const Dati_causale_ddt &c, bool con_depositi, bool con_lotti)
    {
        const bool presso_cliente = giacenza_clienti(c);
        causamag.Go(uint32_t(std::max(0, c.codice))); // read once for the posting
        return {causamag, articoli, mezzi,          mezzitel,     depositi, clidepar,
                artlot,   c.codice, presso_cliente, con_depositi, con_lotti};
    }
};

Documento_trasporto::Documento_trasporto(const QString &buffer, const QString &riepilogo)
    : d(std::make_unique<Impl>(buffer, riepilogo))
{
    Usa_archivi(*d);
}

// The save locks are released at the end of a save or deletion, the loaded
// header's own lock with them; a document still on screen takes it back
// (or becomes read-only), so no other workstation saves over it meanwhile.
Documento_trasporto::Tenuta_testata::~Tenuta_testata()
{
    // Runs at every exit of Salva and Elimina once the guard exists, early refusals included.
    // After a deletion the record number is 0 and nothing is locked; after a first save it is
    // already the new header's, which is locked from here on.
    if (doc.m_record_testata == 0 || doc.m_bloccato_altrove || !doc.d->aperto)
        return;
    Tabella &b = doc.d->bolle;
    // Locked is asked first, so a lock still held is not requested again; only when the new
    // request fails does the document on screen become read-only.
    if (!b.Locked(doc.m_record_testata) && !b.Rlock(doc.m_record_testata)) {
        doc.m_bloccato_altrove = true;
        doc.m_sola_lettura = true;
    }
}

Documento_trasporto::~Documento_trasporto()
{
    Chiudi();
}

// False when an archive or one of the work tables cannot be opened. On success the object is an
// empty new document, ready for Applica_causale or Carica.
bool Documento_trasporto::Apri()
{
    // Then the rows printed under the document (consignment or packaging).
    if (!Apri_archivi_e_buffer_righe(*d, d->bolmov, Campi_buffer_righe_cliente, Campi_buffer_ddt, [this] {
            return Apri_riepilogo_cliente(d->clidadt, d->riepilogo + QStringLiteral(".DBF"));
        }))
        return false;
    Nuovo();
    return true;
}

void Documento_trasporto::Chiudi()
{
    d->Chiudi_tabelle();
}

// Puts the object back to an empty new document. Each remembered value of a stored version is
// cleared too: one left over would be reversed against the next document that is saved. A field
// added to that group therefore has to be cleared here as well.
void Documento_trasporto::Nuovo()
{
    Azzera_documento(testata, totali, progressivi, causale);
    campo_errore.clear();
    m_record_testata = 0;
    m_sola_lettura = m_bloccato_altrove = false;
    d->sconti_salvati = {};
    d->dep_entra_salvato = d->dep_esce_salvato = 0;
    d->mmcc_salvato = d->ssss_salvato = 0;
    d->causale_salvata = 0;
    d->carta_salvata = 0;
    d->imponibile_salvato = 0;
    d->record_alt = 0;
    d->scartate.clear();
    d->record_imbmov = 0;
    d->numero_imbmov = 0;
    d->data_imbmov = {};
    d->righe_imbdet.clear();
    d->operatore_eliminazione = 0;
    d->operatore_confermato = false;
    ordini_bloccati.clear();
    ordini_caricati.clear();
    Ricomincia_archivi();
}

// The causal's code is its record number in CAUSAMAG. messaggio says whether a refusal is shown,
// and caricamento that a stored document is being read, which is accepted even without a counter.
// On false causale and testata stay as they were; on true causale is filled afresh and the code
// goes into testata too.
bool Documento_trasporto::Applica_causale(int codice, bool messaggio, bool caricamento)
{
    Tabella &c = d->causamag;
    c.Refresh();
    const QString inesistente = QStringLiteral("ATTENZIONE ! Causale \"") + QString::number(codice) +
                                QStringLiteral("\" inesistente in archivio");
    if (codice <= 0 || uint32_t(codice) > c.RecCount()) {
        if (messaggio)
            Mostra_messaggio(inesistente);
        return false;
    }
    c.Go(uint32_t(codice));
    // A causal of another type than B is treated as missing, with the same message as a deleted
    // one.
    if (c.IsDeleted() || Campo_maiuscolo(c, "TIPO") != u"B") {
        if (messaggio)
            Mostra_messaggio(inesistente);
        return false;
    }
    // A stored document keeps a causal that has lost its counter since
    // (Contatore() still names one of 1..5).
    const int conta = Campo_intero(c, "CONTA_BL");
    if (!caricamento && !Caricato() && (conta < 1 || conta > 5)) {
        if (messaggio)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Causale senza contatore del documento. Impossibile "
                                            "proseguire"));
        return false;
    }
    causale = {};
    causale.codice = codice;
    causale.tipo = QStringLiteral("B");
    causale.descrizione = c.GetTrimString("DESC");
    // CLI_FOR is brought down to F or C, an empty or unknown letter meaning C, so the tests for F
    // elsewhere cover the supplier side completely.
    causale.cli_for = Campo_maiuscolo(c, "CLI_FOR") == u"F" ? QStringLiteral("F") : QStringLiteral("C");
    causale.giacenza = c.GetTrimString("GIACENZA");
    causale.modulo = c.GetTrimString("MODULO");
    causale.conta_bl = conta;
    causale.bolla_daft = Campo_maiuscolo(c, "BOLLA_DAFT");
    // The length is tested because contains is also true for an empty string and for pieces such
    // as "EF". One single letter out of the four gets through, and anything else becomes N.
    if (causale.bolla_daft.size() != 1 || !QStringLiteral("IEFN").contains(causale.bolla_daft))
        causale.bolla_daft = QStringLiteral("N");
    causale.card = Campo_intero(c, "CARD") == 1 && causale.cli_for == u"C";
    causale.usato = Campo_maiuscolo(c, "USATO") == u"S";
    // tipi_riga lists the line kinds that may be used, tipo_riga the one assumed for a line
    // without a kind. USATO outweighs SELARTICO and leaves vehicles alone. With SELARTICO at M the
    // kinds are MV, so miscellaneous codes are still allowed beside the vehicles.
    const QString selezione = Selezione_articoli_causale(Campo_maiuscolo(c, "SELARTICO"));
    causale.tipi_riga = causale.usato       ? QStringLiteral("M")
                        : selezione == u"A" ? QStringLiteral("AV")
                        : selezione == u"M" ? QStringLiteral("MV")
                                            : QStringLiteral("AMV");
    causale.tipo_riga = causale.usato || selezione == u"M" ? QStringLiteral("M") : QStringLiteral("A");
    causale.merci = Campo_maiuscolo(c, "MERCI") == u"S";
    causale.imballi = Campo_intero(c, "IMBALLI") == 1;
    causale.agg_pre4 = Campo_maiuscolo(c, "AGG_PRE4");
    // The causal's deposit, else the user's, else the first.
    causale.deposito = Deposito_valido(Campo_intero(c, "DEPOSITO"));
    if (causale.deposito == 0)
        causale.deposito = std::max(1, Deposito_valido(Sessione_corrente().Deposito_utente));
    testata.causale = codice;
    // A stored document keeps its own state; only a new one takes the causal's.
    if (!Caricato())
        testata.stato = causale.bolla_daft;
    return true;
}

// Finds the header of an order and takes its lock for the time the document is on screen. 0 means
// that the order is missing or held by somebody else; only the second case shows a message here.
uint32_t Documento_trasporto::Prendi_ordine(int numero, const QDate &data)
{
    Tabelle_ordine o = d->ordini(causale);
    const uint32_t record = uint32_t(
        std::max(0, Trova_ordine(numero, Data_testo(data), o.cliente ? QStringLiteral("C") : QStringLiteral("F"),
                                 &o.testate, false, true)));
    if (record == 0)
        return 0;
    // Several lines may deliver the same order; one already in the list needs no second lock.
    if (Ordine_preso(ordini_bloccati, numero, data))
        return record;
    // Held while the document stays on screen; never waited for.
    if (!o.testate.Locked(record) && !o.testate.Rlock(record)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dettaglio Ordine n° ") + QString::number(numero) +
                         QStringLiteral(" bloccato da altro utente.\n\nImpossibile visualizzare il documento."));
        return 0;
    }
    // The list grows with each order taken. Salva and Elimina hand it to Aggiorna_statoordini,
    // which is how an order used by the lines reaches the update of the order states.
    ordini_bloccati += Voce_ordine_preso(numero, data, record);
    return record;
}

// Option, causal, state and side must all allow packaging. imballi_tutti then covers each customer
// without a look at the record; otherwise GESIMB at 1 on the customer decides, and a customer not
// found gives false.
bool Documento_trasporto::Imballi_cliente()
{
    if (!opzioni.imballi || !causale.imballi || testata.stato == u"I" || causale.cli_for == u"F")
        return false;
    if (opzioni.imballi_tutti)
        return true;
    Tabella &c = d->clienti;
    c.SetOrder(1);
    return testata.mmcc > 0 && c.Seek(Numero_con_spazi(testata.mmcc, 4) + Numero_con_spazi(testata.ssss, 4)) &&
           Campo_intero(c, "GESIMB") == 1;
}

uint32_t Documento_trasporto::Record_movimento_imballi() const
{
    return d->record_imbmov;
}

// Does for this document what Calcola_costi_documento does in general, from the same gathered
// charges, but writes the lines itself because VAT code and revenue account depend on the customer
// here. False for a supplier, or when Raccogli_costi_documento refuses; in both cases no line has
// been appended.
bool Documento_trasporto::Calcola_costi()
{
    Impl &x = *d;
    if (causale.cli_for == u"F")
        return false;
    Tabella &b = x.buffer;
    Tabella &v = x.artvar;
    Tabella &cli = x.clienti;
    cli.SetOrder(1);
    // The search leaves CLIENTI on the customer, and the answer is kept: without a customer the
    // charges are still made, with the codes' own VAT and accounts.
    const bool con_cliente = cli.Seek(Numero_con_spazi(testata.mmcc, 4) + Numero_con_spazi(testata.ssss, 4));
    Costi_documento richiesta;
    richiesta.righe = &b;
    richiesta.articoli = &x.articoli;
    richiesta.artvar = &v;
    richiesta.clienti = &cli;
    richiesta.tab_mag = &x.tab_mag;
    richiesta.record_cliente = con_cliente ? cli.RecNo() : 0;
    richiesta.tabella_lavoro = QStringLiteral("_BOLCOS");
    std::vector<Costo_documento> costi;
    if (!Raccogli_costi_documento(richiesta, costi))
        return false;
    const int split = con_cliente && Campo_intero(cli, "SPLITPAY") == 1 ? 1 : 0;
    const QString iva_cliente = con_cliente ? Campo_maiuscolo(cli, "IVA_AGE") : QString();
    const int mmcc_cliente = con_cliente ? Campo_intero(cli, "MMCC_RICAV") : 0;
    const int ssss_cliente = con_cliente ? Campo_intero(cli, "SSSS_RICAV") : 0;
    for (const Costo_documento &c : costi) {
        v.Go(c.punta);
        QString iva = Campo_maiuscolo(v, "ALIQUOTA");
        // iva goes in as the code of the miscellaneous record and comes back adjusted to the
        // customer's split payment and own VAT code; only then is it written on the line.
        Codice_iva_riga(x.tab_iva, split, iva_cliente, iva);
        const bool solo_importo = v.GetInteger("TIPOCODICE") == 1 && v.GetInteger("TIPOINP") == 1;
        int mmcc = v.GetInteger("MMCC_RICAV"), ssss = v.GetInteger("SSSS_RICAV");
        // A code with TIPOCODICE 0 and an incomplete account borrows the customer's, and only as a
        // whole: code 58/0 with customer 58/3 gives 58/3, with customer 58/0 it gives 0/0. Codes
        // with another TIPOCODICE keep what they have, complete or not.
        if ((mmcc <= 0 || ssss <= 0) && v.GetInteger("TIPOCODICE") == 0) {
            const bool pieno = mmcc_cliente != 0 && ssss_cliente != 0;
            mmcc = pieno ? mmcc_cliente : 0;
            ssss = pieno ? ssss_cliente : 0;
        }
        b.AppendBlank();
        b.ReplaceString("TIPO", QStringLiteral("V"));
        b.ReplaceString("ARTICOLO", v.GetTrimString("CODICE").toUpper());
        b.ReplaceString("DESC", v.GetTrimString("DESC"));
        b.ReplaceString("IVA", iva);
        if (!solo_importo)
            b.ReplaceString("UM", v.GetTrimString("UNITA_MISU").toUpper().leftJustified(2, u' ', true));
        if (solo_importo) {
            b.ReplaceDouble("IMPORTO", Arrotonda(2, c.importo));
        } else {
            const Quantita_prezzo_costo q = Riga_di_costo(c);
            b.ReplaceDouble("QTA", q.qta);
            b.ReplaceDouble("PREZZO", q.prezzo);
        }
        b.ReplaceDouble("MMCC_MERCI", mmcc);
        b.ReplaceDouble("SSSS_MERCI", ssss);
        b.ReplaceDouble("RECART", c.punta);
        b.ReplaceDouble("TIPOCODICE", v.GetInteger("TIPOCODICE"));
        b.ReplaceDouble("TIPOINP", v.GetInteger("TIPOINP"));
        b.Commit();
        // The row must be complete by now, because the call works the amount out again before
        // adding the line to the running totals. A typed amount survives only with TIPOCODICE 1
        // and quantity 0, which is why TIPOCODICE is written first and an amount line gets no
        // quantity.
        Importo_dettaglio('+');
    }
    Mostra_messaggio(QStringLiteral("Calcolo Costi effettuato."));
    return true;
}

// GRUPPI is opened just for this summary and closed again. When it cannot be opened the answer is
// false and righe is empty, since it was cleared first.
bool Documento_trasporto::Riepilogo_gruppi(std::vector<Riga_gruppo> &righe)
{
    righe.clear();
    Tabella gruppi(QStringLiteral("GRUPPI"));
    if (!Apri_archivi(false, {&gruppi}, {}, d->catalogo, true))
        return false;
    righe = Riepilogo_gruppi_righe(d->buffer, gruppi, "QTA");
    gruppi.Close();
    return true;
}

void Documento_trasporto::Disegna_lista_prelievo()
{
    vorn::Disegna_lista_prelievo(d->buffer, d->articoli, d->ditta, QStringLiteral("PRELDDT"));
}

// Prints from the work table as it stands, so the list can be had before the document is saved;
// the title then carries no number.
bool Documento_trasporto::Stampa_lista_prelievo(const Lista_prelievo &l)
{
    Documento_lista_prelievo p;
    p.modello = QStringLiteral("PRELDDT");
    // The index file is named after the work table, and the condition keeps the article lines that
    // have a quantity and are not marked as removed.
    p.indice = d->buffer.Nome() + QStringLiteral("1.NTX");
    p.condizione = QStringLiteral("QTA>0 .AND. ELIMINATO<>1 .AND. TIPO=\"A\"");
    p.documento = Caricato() ? QStringLiteral("DDT n. ") + QString::number(testata.numero) : QStringLiteral("DDT ");
    p.data = testata.data;
    return vorn::Stampa_lista_prelievo(d->buffer, d->articoli, d->ditta, p, l);
}

// Adds one line from values already known. Accoda_riga makes the row and Dati_articolo_riga fills
// it from the code; the given values are then written over that, and the line enters the running
// totals only at the end, once it is complete. False therefore leaves the running totals as they
// were.
bool Documento_trasporto::Aggiungi_riga(const Nuova_riga_ddt &r)
{
    Tabella &b = d->buffer;
    if (!d->Accoda_riga(
            r.tipo, r.articolo.trimmed().toUpper(), [this] { return Dati_articolo_riga(true); }, r.desc, r.um, r.iva))
        return false;
    b.ReplaceString("TELAIO", r.telaio.toUpper());
    b.ReplaceString("NLOTTO", r.lotto);
    b.ReplaceDouble("QTA", r.qta);
    // Comes after the pricing from the archives, so a price handed in by the caller can replace
    // the one worked out.
    Scrivi_prezzo_dato(b, r.prezzo, r.sconto1, r.sconto2, r.prezzo_dato);
    b.ReplaceDouble("COLLI", r.colli);
    b.ReplaceDouble("PESO", r.peso);
    // A commission or an amount of 0 means not given, so what the code's own data put on the row
    // stays.
    if (r.provv != 0)
        b.ReplaceDouble("PROVV", r.provv);
    if (r.importo != 0)
        b.ReplaceDouble("IMPORTO", r.importo);
    for (int k = 1; k <= 2; ++k) {
        const QString codice = k == 1 ? r.imballo1 : r.imballo2;
        const QString n = QString::number(k);
        // Packaging named by the caller replaces the article's own; an empty code, like a quantity
        // of 0 below, leaves what is there.
        if (!codice.isEmpty()) {
            b.ReplaceString(("IMBVUO_" + n).toLatin1().constData(), codice.trimmed().toUpper());
            b.ReplaceDouble(("PIMB" + n).toLatin1().constData(), d->imballo(codice));
        }
        const int q = k == 1 ? r.qta_imballo1 : r.qta_imballo2;
        if (q != 0)
            b.ReplaceDouble(("QTAIMBVUO" + n).toLatin1().constData(), q);
    }
    b.Commit();
    if (r.riga_ordine > 0) {
        // The order line the line delivers: its reference and its header held.
        Tabella &righe = d->ordini(causale).righe;
        righe.Refresh();
        // The row number is kept because taking the order goes through other searches; the row is
        // made current again before it is either deleted or completed.
        const uint32_t n = b.RecNo();
        bool ok = r.riga_ordine <= righe.RecCount();
        if (ok) {
            righe.Go(r.riga_ordine);
            ok = !righe.IsDeleted() && Prendi_ordine(righe.GetLong("NUMERO"), righe.GetDate("DATA")) > 0;
        }
        b.Go(n);
        if (!ok) {
            // The order line is gone, or its order is missing or held by another user: the row
            // just added is deleted again. It has not entered the running totals yet, so nothing
            // has to be subtracted.
            b.Delete();
            b.Commit();
            return false;
        }
        // Read again, since Prendi_ordine may have moved the order lines.
        righe.Go(r.riga_ordine);
        b.ReplaceLong("ORDINE", righe.GetLong("NUMERO"));
        b.ReplaceDate("DATAORD", righe.GetDate("DATA"));
        b.ReplaceDouble("DETTAGLIO", righe.GetInteger("DETTAGLIO"));
        // Asked for first, as the customer and the supplier order lines need not both have this
        // column.
        if (righe.FieldNum("SIGLA_ORD") > 0)
            b.ReplaceString("SIGLAORD", righe.GetTrimString("SIGLA_ORD"));
        b.ReplaceDouble("RECOCF", r.riga_ordine);
        b.ReplaceDouble("DETTANEW", r.dettanew);
        b.Commit();
    }
    Calcola_importo_riga();
    Importo_dettaglio('+');
    return true;
}

// Fills the current row of the work table from its TIPO and ARTICOLO: record pointer, price, VAT
// code, accounts, weight, deposit row and packaging. False means an unknown code or an article
// refused during the pricing; the row is then only partly filled, and what becomes of it is left
// to the caller.
bool Documento_trasporto::Dati_articolo_riga(bool messaggio)
{
    Tabella &b = d->buffer;
    const auto [tipo, codice, speciale, rec] = Codice_riga_buffer(*d, messaggio);
    // A special code has no archive record and is accepted without further data; rec 0 for another
    // code means that it was not found.
    if (rec == 0)
        return speciale;
    Tabella &t = d->tabellaArticoli(tipo);
    Dati_codice_riga(b, t, tipo, rec);
    const bool cliente = causale.cli_for != u"F";
    // The customer's VAT data and revenue account, the settings' default one.
    Prezzi_ordine prezzi(d->prezzi());
    Contesto_prezzi &k = prezzi.contesto;
    k.causale_usato = causale.usato;
    std::pair<int, int> conto_cliente{0, 0}, conto_predefinito{0, 0};
    // For a customer, VAT code and split payment go into the pricing context, and the customer's
    // revenue account is kept as the second choice behind the article's own. A customer not found
    // leaves all of them empty.
    if (cliente && d->cliente_righe(testata.mmcc, testata.ssss) > 0) {
        Tabella &c = d->clienti;
        k.iva_cliente = Campo_maiuscolo(c, "IVA_AGE");
        k.split_payment = Campo_intero(c, "SPLITPAY") == 1 ? 1 : 0;
        conto_cliente = {Campo_intero(c, "MMCC_RICAV"), Campo_intero(c, "SSSS_RICAV")};
    }
    d->tab_mag.Refresh();
    d->tab_mag.GoTop();
    if (!d->tab_mag.Eof())
        conto_predefinito = {Campo_intero(d->tab_mag, "MMCC_VEND"), Campo_intero(d->tab_mag, "SSSS_VEND")};
    // An account is usable only with both halves: 58/0 is passed over and the next source is
    // tried.
    const auto pieno = [](const std::pair<int, int> &c) { return c.first != 0 && c.second != 0; };
    t.Go(rec);
    const std::pair<int, int> proprio{Campo_intero(t, "MMCC_RICAV"), Campo_intero(t, "SSSS_RICAV")};
    // A customer's line: its own account, else the customer's, else the
    // default one; a supplier's none.
    std::pair<int, int> conto = !cliente                   ? std::pair{0, 0}
                                : pieno(proprio)           ? proprio
                                : pieno(conto_cliente)     ? conto_cliente
                                : pieno(conto_predefinito) ? conto_predefinito
                                                           : std::pair{0, 0};
    // Miscellaneous codes stop at the customer's account: unlike articles and vehicles they do not
    // fall back on the default one of TAB_MAG.
    if (tipo == u"V") {
        Prezzo_riga p;
        prezzi.Vario(p);
        const int tipocodice = t.GetInteger("TIPOCODICE");
        // A miscellaneous code: its own account when complete or when it is
        // a charge, else the customer's.
        conto = !cliente                            ? std::pair{0, 0}
                : pieno(proprio) || tipocodice != 0 ? proprio
                : pieno(conto_cliente)              ? conto_cliente
                                                    : std::pair{0, 0};
        b.ReplaceString("IVA", p.iva);
        b.ReplaceString("UM", p.um.trimmed()); // none for a code of an amount
        // A code that takes only an amount gets price 0 and the amount worked out for it.
        // Calcola_importo_riga then leaves that amount alone as long as the quantity is 0.
        if (p.tipocodice == 1 && p.tipoinp == 1) {
            b.ReplaceDouble("PREZZO", 0);
            b.ReplaceDouble("IMPORTO", p.importo);
        } else {
            b.ReplaceDouble("PREZZO", p.prezzo);
            b.ReplaceDouble("SCONTO1", cliente ? p.sconto1 : 0);
            b.ReplaceDouble("SCONTO2", cliente ? p.sconto2 : 0);
            b.ReplaceDouble("SCONTOLIST", cliente ? p.scontolist : 0);
        }
        b.ReplaceDouble("MMCC_MERCI", conto.first);
        b.ReplaceDouble("SSSS_MERCI", conto.second);
    } else {
        if (tipo == u"A" && cliente) {
            // Pricing for a customer may put questions and end in a refusal; weight, accounts and
            // packaging are then not written.
            if (!prezzaRiga(rec, false, messaggio))
                return false;
        } else if (tipo == u"A") {
            // Bought: the supplier documents' cost (class, the supplier's own cost, last cost).
            Prezzo_riga p;
            d->articoli.Go(rec);
            // The flag for the supplier's own cost is off only with COSTODAFOR at N, so an empty
            // setting counts as yes.
            prezzi.Acquisto({.mmcc = testata.mmcc,
                             .ssss = testata.ssss,
                             .costo_da_fornitore = Campo_maiuscolo(d->tab_mag, "COSTODAFOR") != u"N",
                             .fornalt = &d->fornalt},
                            p);
            d->articoli.Go(rec);
            Prezzo_sulla_riga(b, p);
        } else {
            // A vehicle model: its price net of VAT, or its cost when bought.
            Prezzo_riga p;
            t.Go(rec);
            prezzi.Mezzo(p);
            b.ReplaceString("UM", p.um.trimmed());
            b.ReplaceString("IVA", p.iva);
            // The same branch serves both sides: a customer gets the price net of VAT with its
            // discounts, a supplier the model's COSTO without any.
            b.ReplaceDouble("PREZZO", cliente ? p.prezzo : t.GetDouble("COSTO"));
            b.ReplaceDouble("SCONTO1", cliente ? p.sconto1 : 0);
            b.ReplaceDouble("SCONTO2", cliente ? p.sconto2 : 0);
        }
        t.Go(rec);
        // Articles and vehicles go through the same lines although their tables need not have the
        // same columns, so GRUPPO, CLASSE and the columns of the packs are asked for before they
        // are read.
        if (t.FieldNum("GRUPPO") > 0)
            b.ReplaceString("GRUPPO", t.GetTrimString("GRUPPO"));
        if (t.FieldNum("CLASSE") > 0)
            b.ReplaceString("CLASSE", t.GetTrimString("CLASSE").toUpper());
        if (tipo == u"A") {
            b.ReplaceString("UBICAZIONE", t.GetTrimString("UBICAZIONE")); // the picking list's order
            b.ReplaceDouble("PESO", t.GetDouble("PESOLORDO"));
            b.ReplaceString("NLOTTO", t.GetTrimString("NLOTTO"));
        }
        // The deposit row of the article or vehicle, where deposits, colours
        // or sizes are kept.
        if (const uint32_t dep = d->depositoRiga(tipo, t.GetTrimString("CODICE")))
            b.ReplaceDouble("DEPART", dep);
        // The deposit search may have moved the table; it goes back on the article before its last
        // columns are copied.
        t.Go(rec);
        b.ReplaceDouble("MMCC_MERCI", conto.first);
        b.ReplaceDouble("SSSS_MERCI", conto.second);
        for (const char *campo : {"MCCOLLO", "PESOCOLLO"})
            if (t.FieldNum(campo) > 0)
                b.ReplaceDouble(campo, t.GetDouble(campo));
        if (tipo == u"A" && Imballi_cliente()) {
            // The article's returnable packaging, with the customer's balance rows.
            d->articoli.Go(rec);
            for (int k = 1; k <= 2; ++k) {
                const std::string n = std::to_string(k);
                QString codice = Campo_maiuscolo(d->articoli, ("IMBVUO_" + n).c_str());
                // With the option qta_imballo2 on, an article whose PEZZIXCONF is below 1 gets no
                // second packaging: its code is cleared and the row is written with empty fields
                // and pointers at 0.
                if (k == 2 && opzioni.qta_imballo2 && d->articoli.GetDouble("PEZZIXCONF") < 1)
                    codice.clear();
                const uint32_t pimb = d->imballo(codice);
                b.ReplaceString(("IMBVUO_" + n).c_str(), codice);
                // imballo has just left IMBALLI on the record, so the description can be read from
                // it; without a record the text is emptied, in case the row held another article
                // before.
                b.ReplaceString(("IMBVUO_D_" + n).c_str(), pimb ? d->imballi.GetTrimString("IMBALLO") : QString());
                b.ReplaceDouble(("QTAIMBVUO" + n).c_str(), 0);
                b.ReplaceDouble(("PIMB" + n).c_str(), pimb);
                // CIMB points at the customer's balance row for this packaging and PIMB above at
                // the packaging itself; 0 stands for none in both.
                b.ReplaceDouble(
                    ("CIMB" + n).c_str(),
                    codice.isEmpty() ? 0 : Trova_imballo_cliente(testata.mmcc, testata.ssss, codice, d->imbcli, true));
            }
        }
    }
    b.Commit();
    return true;
}

// Price, discounts and commission of the current article line as every
// customer document prices an article (conditions, group conditions,
// class, list, surcharge, commission); ARTICOLI back on the article.
// False: the user refused the article (questions only when asked).
bool Documento_trasporto::prezzaRiga(uint32_t articolo, bool riprezza, bool domande)
{
    // riprezza marks a line that is already priced: its VAT code, printed description and the
    // customer's article code are kept, and price, discounts and commission change. domande lets
    // the pricing ask the user; Righe_da_listino turns it off, so a whole document can be repriced
    // without a stop.
    Impl &x = *d;
    Tabella &b = x.buffer;
    Prezzi_ordine prezzi(x.prezzi());
    // The VAT codes met are shared by the lines of the document through iva_righe, so a code found
    // for one line need not be sought again for the next.
    prezzi.codici_iva = &x.iva_righe;
    Contesto_prezzi &k = prezzi.contesto;
    Contesto_articolo(k);
    k.domande = domande;
    Prezzo_riga p;
    // A new line's article was just sought by its code; a repricing reads it again.
    Tabella &a = x.articoli;
    if (riprezza || a.Eof() || a.RecNo() != articolo)
        a.Go(articolo);
    // The causal's group-discount mode serves only an article of a group
    // sold to a customer (the group conditions are sought for nothing else).
    k.modo_sconti_gruppo.clear();
    if (causale.codice > 0 && k.mmcc > 0 && k.ssss > 0 && !a.Eof() && !a.GetTrimString("GRUPPO").isEmpty() &&
        Record_vivo(x.causamag, uint32_t(causale.codice)))
        k.modo_sconti_gruppo = Campo_maiuscolo(x.causamag, "SCONTIGRUP");
    const bool preso = prezzi.Articolo(riprezza, p);
    // The pricing may have moved ARTICOLI. Callers go on reading the article from it, so it is put
    // back before the refusal is even looked at.
    if (a.Eof() || a.RecNo() != articolo)
        a.Go(articolo);
    if (!preso)
        return false;
    Prezzo_e_provvigione_riga(b, p);
    // A new line takes these three from the pricing; on a repricing they stay as they are, so a
    // VAT code changed by hand is not lost.
    if (!riprezza) {
        b.ReplaceString("IVA", p.iva);
        b.ReplaceString("DESCSTA", p.descsta);
        b.ReplaceString("CLIART", p.cliart);
    }
    return true;
}

// Tells, before a line is made, whether an article may go to this customer. What the rule does not
// cover is let through: other line kinds, suppliers and special codes. A code not found is let
// through too, because Dati_articolo_riga refuses it.
bool Documento_trasporto::Articolo_ammesso(const QString &tipo, const QString &codice)
{
    const QString k = tipo.trimmed().toUpper();
    // A line without a kind is taken to be of the causal's own kind.
    const bool articolo = k == u"A" || (k.isEmpty() && causale.tipo_riga == u"A");
    if (!articolo || causale.cli_for == u"F" || !Codice_riga_speciale(codice).isEmpty())
        return true;
    const uint32_t rec = d->cercaCodice(QStringLiteral("A"), codice.trimmed().toUpper());
    if (rec == 0)
        return true;
    Prezzi_ordine prezzi(d->prezzi());
    Contesto_articolo(prezzi.contesto);
    d->articoli.Go(rec);
    return prezzi.Articolo_ammesso();
}

// The customer's side of the pricing context of an article line.
void Documento_trasporto::Contesto_articolo(Contesto_prezzi &k)
{
    // Shared by prezzaRiga and Articolo_ammesso, so an article is admitted and priced with the
    // same customer, agent, destination, list and payment surcharge. A value added for one of them
    // is thereby seen by the other.
    Impl &x = *d;
    k.mmcc = testata.mmcc;
    k.ssss = testata.ssss;
    k.record_cliente = x.cliente_righe(testata.mmcc, testata.ssss);
    // Record 0 means that the customer was not found; VAT code and split payment then stay at the
    // context's own defaults.
    k.cliente_letto = k.record_cliente > 0;
    if (k.cliente_letto) {
        // The line's VAT code follows the customer's split payment and own code.
        k.iva_cliente = Campo_maiuscolo(x.clienti, "IVA_AGE");
        k.split_payment = Campo_intero(x.clienti, "SPLITPAY") == 1 ? 1 : 0;
    }
    k.codice_agente = testata.codage;
    k.record_destinazione = testata.record_destinazione;
    k.indirizzo_consegna = testata.cons_indir;
    k.listino = testata.listino;
    // The surcharge of the payment terms counts only while their CONDPAG record exists and is not
    // deleted. The payment code is the record number, so a negative one is brought to 0 before the
    // unsigned conversion.
    k.maggiorazione_pagamento =
        Record_vivo(x.condpag, uint32_t(std::max(0, testata.pagamento))) ? x.condpag.GetDouble("MAGGIORAZI") : 0;
    k.sigla = testata.sigla.trimmed().toUpper();
    k.prezzo_minimo = false;
    k.cond_art = opzioni.cond_art;
    k.cond_cli = opzioni.cond_cli;
    k.differenza_prezzi_non_nulli = true;
}

int Documento_trasporto::Righe_da_listino(bool ricalcola, const std::function<void(uint32_t, uint32_t)> &passo)
{
    // Counts the article lines a repricing would touch and, with ricalcola, reprices them on the
    // way. The answer is the same count either way, so it can be had first without changing a
    // line. Lines with an order number are left out and keep the price they have.
    Tabella &b = d->buffer;
    if (causale.cli_for == u"F")
        return 0;
    int n = 0;
    d->articoli.Refresh();
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        // The callback runs for each row, also for those skipped below, so a progress bar reaches
        // its end.
        if (passo)
            passo(i, b.RecCount());
        Torna_su_riga(b, i);
        const uint32_t rec = uint32_t(std::max(0, b.GetInteger("RECART")));
        if (b.IsDeleted() || b.GetInteger("ELIMINATO") == 1 || b.GetTrimString("TIPO").toUpper() != u"A" || rec == 0 ||
            rec > d->articoli.RecCount() || b.GetInteger("ORDINE") != 0)
            continue;
        ++n;
        if (!ricalcola)
            continue;
        // The old amount must leave the running totals while it is still on the row, and the new
        // one enter after the pricing. A line going from 100,00 to 90,00 takes 100,00 off and adds
        // 90,00; subtracting afterwards would take off 90,00 and leave the total at 100,00.
        Importo_dettaglio('-');
        prezzaRiga(rec, true, false);
        b.Commit();
        Importo_dettaglio('+');
    }
    // The walk ends past the last row; the first one is made current for whoever goes on with the
    // table.
    if (b.RecCount() > 0)
        b.Go(1);
    return n;
}

void Documento_trasporto::Calcola_importo_riga()
{
    // Works out IMPORTO of the current row, before the header discounts. With TIPOCODICE 1 a typed
    // amount holds only while the quantity is 0; once there is a quantity, quantity and price
    // decide and the typed amount is overwritten.
    Tabella &b = d->buffer;
    const QString articolo = b.GetTrimString("ARTICOLO");
    const QString speciale = Codice_riga_speciale(articolo);
    double importo;
    if ((b.GetInteger("TIPOCODICE") == 1 && b.GetDouble("QTA") == 0) || importoComeInserito(speciale))
        importo = b.GetDouble("IMPORTO"); // typed amounts, charges and descriptive lines keep theirs
    else
        importo = Importo_riga_record(b, 1, articolo, b.GetDouble("QTA"));
    b.ReplaceDouble("IMPORTO", Arrotonda(2, importo));
    b.Commit();
}

// Tells whether a column of the current row may be typed in. The tests go from the general to the
// particular: removed line, job sheet or order, missing code, special code, supplier, then the
// line's kind. The first one that returns decides, so their order matters.
bool Documento_trasporto::Cella_modificabile(const QString &campo, bool novalori, bool prezzi_bloccati)
{
    if (campo == u"IMBVUO_D_1" || campo == u"IMBVUO_D_2")
        return false;
    Tabella &b = d->buffer;
    // Without a row there is nothing to protect yet, so each column but the two packaging
    // descriptions is open.
    if (b.Eof() || b.RecCount() == 0)
        return true;
    if (b.GetInteger("ELIMINATO") == 1)
        return false;
    const auto tra = [&campo](std::initializer_list<const char *> campi) {
        for (const char *c : campi)
            if (campo == QLatin1String(c))
                return true;
        return false;
    };
    const QString articolo = b.GetTrimString("ARTICOLO");
    const QString speciale = Codice_riga_speciale(articolo);
    const QString tipo = b.GetTrimString("TIPO").toUpper();
    const bool imballi = tra({"IMBVUO_1", "QTAIMBVUO1", "IMBVUO_2", "QTAIMBVUO2"});
    // A line from a job sheet or delivering an order allows only these
    // columns; the kind's rules below still apply to them.
    if (b.GetInteger("DETSCHEDA") > 0 && !tra({"UM", "IVA", "PREZZO", "COLLI", "SCONTO1", "SCONTO2", "SCONTOLIST",
                                               "MMCC_MERCI", "SSSS_MERCI", "PROVV", "PESO"}))
        return false;
    // A line that delivers an order stays tied to what was ordered: code and description are shut,
    // quantity, price and discounts are open. Exceptions are the description of a ".3" line, and
    // DESC and TELAIO while DETTANEW is above 0.
    if (b.GetInteger("ORDINE") > 0 && !(speciale == u".3" && campo == u"DESC") &&
        !(tra({"IVA", "QTA", "PREZZO", "COLLI", "SCONTO1", "SCONTO2", "SCONTOLIST", "MMCC_MERCI", "SSSS_MERCI", "PROVV",
               "PESO", "NLOTTO", "PACCO"}) ||
          imballi || (b.GetInteger("DETTANEW") > 0 && tra({"DESC", "TELAIO"}))))
        return false;
    const bool testa = tra({"TIPO", "ARTICOLO", "DESC"});
    // Until the row has a kind and at least a code or a description, only TIPO, ARTICOLO and DESC
    // are open; the rules below need those to tell what the line is.
    if (!testa && (tipo.isEmpty() || (articolo.isEmpty() && b.GetTrimString("DESC").isEmpty())))
        return false;
    if (campo == u"TELAIO" && tipo != u"M")
        return false;
    // Packages, weight, colour, size, packaging and lot: the goods columns.
    const bool merce = tra({"PESO", "COLORE", "TAGLIA", "NLOTTO"}) || imballi;
    // ".1" and ".5" carry just an amount, so quantity, price and the goods columns are shut. ".2"
    // is the other way round: quantity and price are typed and the amount is worked out from them.
    // ".3" is text alone.
    if (!speciale.isEmpty()) {
        if (speciale == u".1" || speciale == u".5")
            return !(tra({"UM", "QTA", "PREZZO", "COLLI", "SCONTO1", "SCONTO2", "SCONTOLIST", "PROVV"}) || merce);
        if (speciale == u".2")
            return !tra({"IMPORTO", "PROVV", "COLORE", "TAGLIA"}) && !imballi;
        if (speciale == u".3")
            return testa;
        return true;
    }
    if (causale.cli_for == u"F" &&
        (tra({"PREZZO", "IMPORTO", "SCONTO1", "SCONTO2", "SCONTOLIST", "MMCC_MERCI", "SSSS_MERCI", "PROVV"}) ||
         imballi))
        return false;
    if (tipo == u"A") {
        // novalori shuts the values, the unit and the VAT code of an article, prezzi_bloccati only
        // its price and only for customers. IMPORTO stays shut in either case, because
        // Calcola_importo_riga would overwrite what is typed there.
        if (novalori && tra({"PREZZO", "IMPORTO", "SCONTO1", "SCONTO2", "SCONTOLIST", "UM", "IVA", "PROVV"}))
            return false;
        if (campo == u"PREZZO" && prezzi_bloccati && causale.cli_for != u"F")
            return false;
        return campo != u"IMPORTO";
    }
    if (tipo == u"M") {
        // Before the model has been found in the archive there is nothing to value, so only kind,
        // code and description are open.
        if (!testa && b.GetInteger("RECART") < 1)
            return false;
        if (tra({"IMPORTO", "PROVV", "COLORE", "TAGLIA", "NLOTTO"}) || imballi)
            return false;
        // A frame number stands for one single vehicle, so the quantity is shut once it is there.
        return !(campo == u"QTA" && !b.GetTrimString("TELAIO").isEmpty());
    }
    if (tipo == u"V") {
        // TIPOCODICE 1 with TIPOINP 1 takes only an amount. TIPOCODICE 1 with another TIPOINP
        // takes quantity and price but no discounts, TIPOCODICE 0 takes discounts as well. In
        // these three cases the goods columns and the commission are shut.
        const int tipocodice = b.GetInteger("TIPOCODICE"), tipoinp = b.GetInteger("TIPOINP");
        if (tipocodice == 1 && tipoinp == 1)
            return !(tra({"UM", "QTA", "PREZZO", "COLLI", "SCONTO1", "SCONTO2", "SCONTOLIST", "PROVV"}) || merce);
        if (tipocodice == 1)
            return !(tra({"IMPORTO", "COLLI", "SCONTO1", "SCONTO2", "SCONTOLIST", "PROVV"}) || merce);
        if (tipocodice == 0)
            return !(tra({"IMPORTO", "COLLI", "PROVV"}) || merce);
    }
    return true;
}

void Documento_trasporto::Azzera_riga()
{
    Azzera_riga_buffer(d->buffer);
}

// Writes a special code typed in the current row. A supplier's document knows only ".2" and ".3",
// and its line gets account 0/0. False leaves the row untouched, both for a plain code and for a
// special one not allowed on this side.
bool Documento_trasporto::Riga_speciale_digitata(const QString &codice)
{
    Tabella &b = d->buffer;
    const QString speciale = Codice_riga_speciale(codice);
    const bool cliente = causale.cli_for != u"F";
    const QStringList ammessi = cliente ? QStringList{".1", ".2", ".3", ".5"} : QStringList{".2", ".3"};
    if (b.Eof() || !ammessi.contains(speciale))
        return false;
    Scrivi_riga_speciale(b, codice, cliente ? Conto_riga_speciale(d->tab_agg, d->tab_mag, speciale) : std::pair{0, 0});
    return true;
}

bool Documento_trasporto::Commento_riga(QString &desc)
{
    Impl &x = *d;
    // Handed over so that the VAT code of a commented line follows the customer as on the other
    // lines. For a supplier or an unknown customer it works without split payment and with an
    // empty customer code.
    const auto iva = [&](QString &aliquota) {
        Tabella &cli = x.clienti;
        cli.SetOrder(1);
        const bool cliente =
            causale.cli_for != u"F" && cli.Seek(Numero_con_spazi(testata.mmcc, 4) + Numero_con_spazi(testata.ssss, 4));
        Codice_iva_riga(x.tab_iva, cliente && Campo_intero(cli, "SPLITPAY") == 1 ? 1 : 0,
                        cliente ? Campo_maiuscolo(cli, "IVA_AGE") : QString(), aliquota);
    };
    return Commento_riga_speciale(
        x.buffer, iva, [this](const QString &t) { Nota_riga(t); }, desc);
}

bool Documento_trasporto::Descrizioni_aggiuntive_vario()
{
    return Descrizioni_aggiuntive_riga(d->buffer, d->artvar, [this](const QString &t) { Nota_riga(t); });
}

// A note is a ".3" line of kind V and holds text alone. Going through Aggiungi_riga, it gets its
// place in the work table in the same way as a line typed by hand.
void Documento_trasporto::Nota_riga(const QString &testo)
{
    Nuova_riga_ddt nota;
    nota.tipo = QStringLiteral("V");
    nota.articolo = QStringLiteral(".3");
    nota.desc = testo;
    Aggiungi_riga(nota);
}

bool Documento_trasporto::Controlla_unita_riga(QString &testo)
{
    // The unit is compared in capitals and in exactly two places, so "sm" counts as SM; without
    // this a gift unit could reach a supplier's document.
    const QString um = testo.trimmed().toUpper().leftJustified(2, u' ', true);
    if ((um == u"SM" || um == u"OM" || um == u"IM") && causale.cli_for == u"F") {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile selezionare l'unita di misura ") + um +
                         QStringLiteral(" per i fornitori"));
        return false;
    }
    // The cost account is handed over as a question rather than as an answer, so TAB_AGG and the
    // chart of accounts need to be read only for a unit that depends on them.
    return Controlla_unita_omaggio(
        d->buffer, d->tab_mag, [this] { return d->conto_aggancio("TA_MMCCCOS", "TA_SSSSCOS"); }, testo);
}

// Puts the current line into the running totals or takes it out. Only '+' works the amount out
// again, since '-' has to subtract the amount that was added. A removed line is ignored, so a
// caller must come with '-' before it marks the line ELIMINATO.
void Documento_trasporto::Importo_dettaglio(char segno)
{
    Tabella &b = d->buffer;
    if (b.Eof() || b.IsDeleted() || b.GetInteger("ELIMINATO") == 1)
        return;
    if (segno == '+')
        Calcola_importo_riga();
    Applica_contributo(progressivi, segno, Contributo_riga_documento(b, true));
}

// Rebuilds the totals from the lines. Without conferma it gives the sums for the screen; with it
// each VAT code is checked and net line amounts, commission, down payment and instalments are
// worked out too. netti receives the net amounts in place of the rows, salvati puts the sums
// stored in the header over those computed. With conferma a refused VAT code ends the work at once
// and totali is incomplete.
void Documento_trasporto::Calcola_totali(bool conferma, int *stato, std::vector<double> *netti, bool salvati,
                                         bool finestra)
{
    Tabella &b = d->buffer;
    totali = {};
    const Giro_iva giro(totali.riepilogo);
    if (stato)
        *stato = IVA_AGGIUNTA;
    const Sconti_documento s{testata.sconto1, testata.sconto2, testata.scontopag};
    // The text names the discounts other than 0, in the order first, second, payment; it goes with
    // the lines into the VAT summary.
    QStringList testi_sconto;
    for (double v : {s.s1, s.s2, s.sp})
        if (v != 0)
            testi_sconto << Formatta_picture(v, {.picture = QStringLiteral("@ZE 999,99"), .decimali = 2}).trimmed();
    const QString sconti = testi_sconto.join(u' ');
    const QString data = Data_testo(testata.data);
    double provvigioni = 0;
    bool con_provvigioni = false;
    const uint32_t n = b.RecCount();
    for (uint32_t i = 1; i <= n; ++i) {
        Torna_su_riga(b, i);
        if (b.Eof() || b.IsDeleted() || b.GetInteger("ELIMINATO") == 1)
            continue;
        const QString articolo = b.GetTrimString("ARTICOLO");
        // A row without a code is not valued; Salva refuses such a row if it is not wholly empty.
        if (articolo.isEmpty())
            continue;
        const QString speciale = Codice_riga_speciale(articolo);
        const QString um = b.GetTrimString("UM").toUpper();
        // With finestra on, a ".7" line is valued by quantity and price; otherwise by its typed
        // amount. Salva and the prints do not pass finestra, so they take the second way.
        const bool come_valore = finestra && speciale == u".7" && b.GetInteger("TIPOCODICE") != 1;
        const bool come_inserito = !come_valore && (importoComeInserito(speciale) || b.GetInteger("TIPOCODICE") == 1);
        const double importo = b.GetDouble("IMPORTO");
        const double netto =
            Arrotonda(2, come_valore && !Unita_omaggio(um) ? Importo_riga_record(b, 2, articolo, b.GetDouble("QTA"), s)
                                                           : nettoRiga(b, true, s));
        // Goods given as a discount (SM) are summed apart and stay out of the VAT summary below;
        // text lines enter neither.
        if (um == u"SM" && speciale != u".3")
            totali.sconto_merce = Arrotonda(2, totali.sconto_merce + importo);
        if (speciale != u".3" && um != u"SM") {
            Parametri_ripartizione_iva p{.codice_riga = b.GetTrimString("IVA").toUpper(),
                                         .codice_sostitutivo = testata.eseiva,
                                         .marcatore = um,
                                         .testo_sconti = sconti,
                                         .data_documento = data,
                                         .importo_prima = importo,
                                         .importo_dopo = netto,
                                         .escluso_da_sconti = come_inserito,
                                         // The check names the refused line itself;
                                         // a print reports as the routine does.
                                         .messaggi = conferma && !stato,
                                         .controlla_natura = conferma};
            Ripartizione_iva_riga(d->tab_iva, totali.riepilogo, p);
            const int st = p.stato;
            // On a confirmation the buffer is left on the refused line, where Salva reads the VAT
            // code and the row number for its message. Without conferma the refusal is only noted
            // in stato, a later one replacing an earlier one, and the sum goes on.
            if (st != IVA_AGGIUNTA) {
                if (stato)
                    *stato = st;
                if (conferma)
                    return;
            }
        }
        if (conferma) {
            Torna_su_riga(b, i);
            const double impnetto = Unita_omaggio(um) ? 0.0 : netto;
            // The index is the row number, so netti needs one element more than there are rows;
            // element 0 is not used. Salva passes the vector and writes the values together with
            // the lines. A print passes none, and IMPNETTO goes into the row at once.
            if (netti && i < netti->size()) {
                (*netti)[i] = impnetto;
            } else {
                b.ReplaceDouble("IMPNETTO", impnetto);
                b.Commit();
            }
            // Plain article lines alone form the base of the commission. A rate on any line puts
            // the header's out of use: with lines of 100,00 at 5 % and 200,00 at 0 %, and 3 % in
            // the header, the commission is 5,00; without a rate on the lines it is 3 % of 300,00,
            // so 9,00.
            if (b.GetTrimString("TIPO").toUpper() == u"A" && speciale.isEmpty()) {
                totali.articoli = Arrotonda(2, totali.articoli + netto);
                if (testata.codage > 0 && b.GetDouble("PROVV") > 0) {
                    con_provvigioni = true;
                    provvigioni = Arrotonda(2, provvigioni + Calcola_percentuale(2, netto, b.GetDouble("PROVV")));
                }
            }
        }
    }
    const Somme_riepilogo_iva somme = Somma_riepilogo_iva(totali.riepilogo);
    std::tie(totali.tmer, totali.tsco, totali.tspe, totali.tnet, totali.timp, totali.tiva) =
        std::tie(somme.merce, somme.sconto, somme.spese, somme.netto, somme.imponibile, somme.iva);
    std::tie(totali.iva_non_detraibile, totali.omaggi, totali.split_payment, totali.iva_normale) =
        std::tie(somme.iva_non_detraibile, somme.omaggi, somme.split_payment, somme.iva_normale);
    totali.tgen = Arrotonda(2, totali.timp + totali.tiva);
    // A reprint shows the totals the document was saved with (rates or
    // tables changed since would give amounts never issued).
    if (salvati && m_record_testata) {
        // The computed sums are replaced only if the header record is still there; the VAT summary
        // keeps its computed rows either way.
        Tabella &t = d->bolle;
        t.Go(m_record_testata);
        if (!t.Eof() && !t.IsDeleted())
            for (auto [campo, valore] :
                 {std::pair{"TMER", &totali.tmer}, std::pair{"TSCO", &totali.tsco}, std::pair{"TSPE", &totali.tspe},
                  std::pair{"TNET", &totali.tnet}, std::pair{"TIMP", &totali.timp}, std::pair{"TIVA", &totali.tiva},
                  std::pair{"TGEN", &totali.tgen}})
                *valore = t.GetDouble(campo);
    }
    // For the screen the work ends here: commission, down payment and instalments stay at the
    // zeros of the fresh totals.
    if (!conferma)
        return;
    totali.provvigione = con_provvigioni ? provvigioni
                         : testata.codage > 0 && testata.provage > 0
                             ? Calcola_percentuale(2, totali.articoli, testata.provage)
                             : 0.0;

    // Down payment and instalments.
    Tabella &cp = d->condpag;
    // The payment code is the record number in CONDPAG, so one outside the table means that there
    // are no terms.
    const bool con_termini = testata.pagamento > 0 && uint32_t(testata.pagamento) <= cp.RecCount();
    if (con_termini)
        cp.Go(uint32_t(testata.pagamento));
    // With cash terms the typed down payment is dropped at first, and the instalment due in cash
    // takes its place further down.
    const bool contanti = con_termini && !cp.IsDeleted() && Rate_contanti(cp, false);
    totali.acconto = contanti ? 0.0 : testata.acconto;
    // Instalments are made for customers only, and only for terms that have them and whose due
    // dates can be worked out; otherwise they stay empty.
    if (con_termini && !cp.IsDeleted() && causale.cli_for != u"F" && !Senza_rate(cp)) {
        const int numero_rate = Conta_rate_effetti(cp, true);
        if (Calcola_scadenze(data, totali.scadenze, cp)) {
            double spese[8] = {};
            d->tab_agg.GoTop();
            // With split payment the customer does not pay the VAT to the seller, so the
            // instalments are spread over the taxable amount with VAT 0. What the down payment
            // covers is passed along as already paid.
            Calcola_rate(cp, d->tab_agg,
                         {.numero_rate = numero_rate,
                          .imponibile = totali.timp,
                          .gia_pagato = totali.acconto,
                          .iva = totali.split_payment ? 0.0 : totali.tiva,
                          .importi = totali.rate,
                          .spese = spese,
                          .etichette = totali.etichette});
            // The first instalment of TIPO 1 becomes the down payment and is set to 0, so it is
            // not asked for a second time among the due dates.
            if (contanti) {
                for (int k = 1; k <= 8; ++k)
                    if (cp.GetInteger(("TIPO" + std::to_string(k)).c_str()) == 1) {
                        totali.acconto = totali.rate[k - 1];
                        totali.rate[k - 1] = 0;
                        break;
                    }
            }
            // Written after that move, because an instalment set to 0 must lose its label. One
            // without a due date gets none either, and prints leave empty labels out.
            for (int k = 0; k < 8; ++k)
                totali.etichette[k] = totali.rate[k] != 0 && !totali.scadenze[k].isEmpty()
                                          ? Importo_testo(totali.rate[k]) + QStringLiteral("/") + totali.scadenze[k]
                                          : QString();
        }
    }
    // The VAT counts as already settled. With 1.000,00 taxable and 220,00 VAT the total is
    // 1.220,00 and the down payment becomes 220,00, so total less down payment prints 1.000,00 to
    // pay.
    if (totali.split_payment && causale.cli_for != u"F")
        totali.acconto = Arrotonda(2, totali.acconto + totali.tiva);
}

int Documento_trasporto::Contatore() const
{
    return testata.stato == u"I" ? 6 : std::clamp(causale.conta_bl, 1, 5);
}

// A proposal only: nothing is reserved, and two workstations may see the same number. The number a
// new document really gets is read again in Conferma_numero, under the lock. A missing record or
// field gives 1.
int Documento_trasporto::Prossimo_numero()
{
    Tabella &t = d->tab_mag;
    t.GoTop();
    const std::string campo = "CONTA" + std::to_string(Contatore());
    return t.Eof() || t.FieldNum(campo.c_str()) <= 0 ? 1 : t.GetLong(campo.c_str()) + 1;
}

// The letters that go with the counter in use, at most three and in capitals; empty when TAB_MAG
// has no record or no field for this counter.
QString Documento_trasporto::Sigla_contatore()
{
    Tabella &t = d->tab_mag;
    t.Refresh();
    t.GoTop();
    const std::string campo = "SIGLA" + std::to_string(Contatore());
    return t.Eof() || t.FieldNum(campo.c_str()) <= 0 ? QString() : t.GetTrimString(campo.c_str()).toUpper().left(3);
}

bool Documento_trasporto::Numero_in_conflitto(int numero, QDate *data, int *causale_altro)
{
    Tabella &b = d->bolle;
    Tabella &c = d->causamag;
    b.SetOrder(1);
    // Date and causal of the other document are not known, so the search has to accept the first
    // key at or after the number. The setting is switched off again at once, as the other searches
    // in BOLLE need an exact find.
    b.SetSoftSeek(true);
    b.Seek(Numero_con_spazi(numero, 6));
    b.SetSoftSeek(false);
    const int k = Contatore();
    const uint32_t proprio = m_record_testata;
    for (; !b.Eof() && b.GetLong("NUMERO") == numero; b.Skip(1)) {
        // Without this a stored document would conflict with itself.
        if (b.RecNo() == proprio)
            continue;
        const QDate altra = b.GetDate("DATA");
        // A number may come back in another year: 12 of 2023 does not stand in the way of 12 of
        // 2024.
        if (altra.year() != testata.data.year())
            continue;
        const int cau = b.GetInteger("CODCAUSA");
        int conta_altro = 6;
        if (testata.stato != u"I") {
            conta_altro = 0;
            if (cau > 0 && uint32_t(cau) <= c.RecCount()) {
                c.Go(uint32_t(cau));
                conta_altro = Campo_intero(c, "CONTA_BL");
            }
        }
        if (cau == causale.codice || conta_altro == k) {
            if (data)
                *data = altra;
            if (causale_altro)
                *causale_altro = cau;
            return true;
        }
    }
    return false;
}

// Number, date and causal are all needed, because the same number can exist under other dates and
// causals. The reading itself is left to Carica_record.
bool Documento_trasporto::Carica(int numero, const QDate &data, int codice_causale, bool messaggio)
{
    Tabella &b = d->bolle;
    b.Refresh();
    b.SetOrder(1);
    if (numero <= 0 || !b.Seek(chiaveDdt(numero, data, codice_causale))) {
        if (messaggio)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Documento inesistente."));
        return false;
    }
    return Carica_record(b.RecNo());
}

// Brings a stored document on screen. The record is checked before Nuovo, so a missing one leaves
// the present document alone. A failure after that ends with m_record_testata still at 0, because
// it is set only when everything has been read.
bool Documento_trasporto::Carica_record(uint32_t record)
{
    Tabella &m = d->bolle;
    m.Go(record);
    if (m.Eof() || m.IsDeleted())
        return false;
    Nuovo();
    // Nuovo may have moved the table; the same holds for the Go repeated after the causal.
    m.Go(record);
    const int codice_causale = m.GetInteger("CODCAUSA");
    const QString tipo_salvato = m.GetTrimString("TIPO_CAUSA").toUpper();
    // The causal comes before the rest because the side of the document, its order tables and the
    // use of a card follow from it.
    if (!Applica_causale(codice_causale, true, true))
        return false;
    if (!tipo_salvato.isEmpty() && tipo_salvato != causale.tipo) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo Causale n° ") + QString::number(codice_causale) +
                         QStringLiteral(" incongruente. Impossibile visualizzare il documento"));
        causale = {};
        return false;
    }
    m.Go(record);
    Testata_ddt &t = testata;
    t.numero = m.GetLong("NUMERO");
    t.data = m.GetDate("DATA");
    t.causale = codice_causale;
    t.stato = m.GetTrimString("STATO").toUpper();
    // The same test as on the causal: one single letter out of four, anything else becomes N.
    if (t.stato.size() != 1 || !QStringLiteral("IEFN").contains(t.stato))
        t.stato = QStringLiteral("N");
    t.operatore = m.GetLong("N_REGISTRA");
    Leggi_consegna(m, Campi_consegna_di(t));
    t.pagamento = m.GetInteger("PAGAMENTO");
    Leggi_trasporto(m, t);
    t.depentrata = Deposito_valido(m.GetInteger("DEPENTRATA"));
    t.depuscita = Deposito_valido(m.GetInteger("DEPUSCITA"));
    // The list number is brought into 1 to 30, so a header without one is read as list 1.
    t.listino = std::clamp(m.GetInteger("LISTINO"), 1, 30);
    t.acconto = m.GetDouble("ACCONTO");
    t.sconto1 = m.GetDouble("SCONTO1");
    t.sconto2 = m.GetDouble("SCONTO2");
    t.scontopag = m.GetDouble("SCONTOPAG");
    t.codage = m.GetInteger("CODAGE");
    t.provage = m.GetDouble("PROVAGE");
    t.commessa = m.GetLong("COMMESSA");
    t.referente = m.GetTrimString("REFERENTE");
    t.eseiva = m.GetTrimString("ESEIVA");
    const QString dicint = m.GetString("DICINT");
    t.dicint_protocollo = dicint.left(24).trimmed();
    // Ten characters from position 25, where Testo_dichiarazione_intento puts the date; text that
    // is no date gives an invalid QDate.
    t.dicint_data = QDate::fromString(dicint.mid(25, 10), QStringLiteral("dd.MM.yyyy"));
    t.ncard = m.GetInteger("NCARD");
    t.numfat = m.GetLong("NUMFAT");
    t.datafat = m.GetDate("DATAFAT");
    // Here the stored version is set aside. The fields of testata may change on screen from now
    // on, while these copies stay and serve the reversal at the next save or deletion.
    d->sconti_salvati = {t.sconto1, t.sconto2, t.scontopag};
    d->dep_entra_salvato = t.depentrata;
    d->dep_esce_salvato = t.depuscita;
    d->mmcc_salvato = t.mmcc;
    d->ssss_salvato = t.ssss;
    d->causale_salvata = codice_causale;
    d->imponibile_salvato = m.GetDouble("TIMP");

    // Another workstation's version cannot be saved over: the header stays
    // locked while the document is on screen, or it is read-only.
    m_bloccato_altrove = !m.Rlock(record);
    m_sola_lettura = m_bloccato_altrove || t.stato == u"F";

    // The card the document charged; on a causal without cards it is dropped
    // from the screen, and saving gives its total back.
    if (t.ncard > 0) {
        // Kept in carta_salvata even when the causal no longer uses cards, so that the charge can
        // still be taken off the card.
        const uint32_t carta = Seleziona_carta_fedelta(t.mmcc, t.ssss, t.ncard, false, &d->clicard, true);
        d->carta_salvata = carta;
        Carta_documento_caricato(carta, causale.card, QStringLiteral("DDT"), t.ncard, t.record_carta);
    }

    // Extra data.
    Tabella &alt = d->bolalt;
    alt.Refresh();
    alt.SetOrder(1);
    // Only documents with such data have a BOLALT record; without one record_alt stays 0.
    if (alt.Seek(chiaveDdt(t.numero, t.data, codice_causale))) {
        d->record_alt = alt.RecNo();
        Leggi_ordine_pa(alt, Campi_ordine_pa_di(t));
    }

    // Lines, in key order while number, date and causal still match.
    Tabella &r = d->bolmov;
    Tabella &b = d->buffer;
    Posiziona_righe_documento(r, chiaveDdt(t.numero, t.data, codice_causale));
    // The pairing of the columns of the two tables is worked out once here and used for each line.
    const Copia_riga_documento copia(b, r);
    for (; Riga_del_documento(r, t.numero, t.data, codice_causale); r.Skip(1)) {
        const auto [punta, codice, speciale] = Leggi_codice_riga(r);
        // These lines are neither shown nor counted; their record numbers are enough for the next
        // save or deletion to remove them.
        if (rigaScartata(speciale)) {
            d->scartate.push_back(punta);
            continue;
        }
        b.AppendBlank();
        copia.Copia(b, r);
        const QString tipo = r.GetTrimString("TIPO").toUpper();
        uint32_t recart = 0, rectel = 0;
        // A ".7" line names its article like a plain one.
        if (!senzaMagazzino(speciale)) {
            // Special codes other than ".7" do not get here, so their RECART stays 0 and no stock
            // is posted for them.
            recart = d->cercaCodice(tipo, codice);
            Tabella &a = d->tabellaArticoli(tipo);
            if (recart && tipo == u"V") {
                // A stored line has its amount but not the kind of its code, so the two fields are
                // taken from the archive again; the rules on editable cells and the amounts depend
                // on them.
                b.ReplaceDouble("TIPOCODICE", a.GetInteger("TIPOCODICE"));
                b.ReplaceDouble("TIPOINP", a.GetInteger("TIPOINP"));
            }
            if (recart && tipo != u"V") {
                for (const char *campo : {"GRUPPO", "CLASSE"})
                    if (a.FieldNum(campo) > 0)
                        b.ReplaceString(campo, a.GetTrimString(campo).toUpper());
                for (const char *campo : {"MCCOLLO", "PESOCOLLO"})
                    if (a.FieldNum(campo) > 0)
                        b.ReplaceDouble(campo, a.GetDouble(campo));
                // DEPART and DEPARTPRE start out equal; a change of article on screen rewrites
                // only the first.
                const uint32_t dep = d->depositoRiga(tipo, codice);
                b.ReplaceDouble("DEPART", dep);
                b.ReplaceDouble("DEPARTPRE", dep);
            }
            if (recart && tipo == u"A") {
                a.Go(recart);
                b.ReplaceString("UBICAZIONE", a.GetTrimString("UBICAZIONE"));
                // Printed under another article's code: that one's description.
                const QString stampa = a.GetTrimString("CODICESTAM").toUpper();
                // This search moves the table to the other article, so the DESC read next is that
                // one's. The Go further down brings the line's own article back.
                if (!stampa.isEmpty() && d->cercaCodice(QStringLiteral("A"), stampa) > 0)
                    b.ReplaceString("DESCSTA", a.GetTrimString("DESC"));
                Condizioni_lette cv;
                if (causale.cli_for != u"F" &&
                    Trova_condizioni_vendita(t.mmcc, t.ssss, codice, cv, &d->condvend, true) > 0)
                    b.ReplaceString("CLIART", cv.codice_cliente);
                a.Go(recart);
            }
            const QString telaio = r.GetTrimString("TELAIO").toUpper();
            if (tipo == u"M" && !telaio.isEmpty()) {
                // The key of a frame is the model code filled up to 20 places and then the frame
                // number.
                Tabella &mt = d->mezzitel;
                mt.SetOrder(1);
                if (mt.Seek(codice.leftJustified(20, u' ') + telaio))
                    rectel = mt.RecNo();
            }
        }
        // The fields ending in PRE freeze what the stored line pointed at. A change on screen
        // rewrites RECART and RECTEL, while the reversal at the next save goes by the frozen ones.
        b.ReplaceDouble("RECART", recart);
        b.ReplaceDouble("RECARTPRE", recart);
        b.ReplaceDouble("RECTEL", rectel);
        b.ReplaceDouble("RECTELPRE", rectel);
        b.ReplaceString("TIPOPRE", tipo);
        // PUNTA ties the row to its BOLMOV record; a row added on screen has 0 there, and so
        // nothing to reverse.
        b.ReplaceDouble("PUNTA", punta);
        if (d->imballi.IsOpen() && opzioni.imballi)
            for (int k = 1; k <= 2; ++k) {
                const std::string n = std::to_string(k);
                const QString codice = r.GetTrimString(("IMBVUO_" + n).c_str()).toUpper();
                if (codice.isEmpty())
                    continue;
                // Packaging and balance row are noted twice: plain for the new posting, with PRE
                // for giving back what the stored version moved. When the packaging code is
                // unknown the description is left empty.
                const uint32_t pimb = d->imballo(codice);
                const uint32_t cimb = Trova_imballo_cliente(t.mmcc, t.ssss, codice, d->imbcli, true);
                b.ReplaceString(("IMBVUO_D_" + n).c_str(), pimb ? d->imballi.GetTrimString("IMBALLO") : QString());
                for (const std::string &campo : {"PIMB" + n, "PIMB" + n + "PRE"})
                    b.ReplaceDouble(campo.c_str(), pimb);
                for (const std::string &campo : {"CIMB" + n, "CIMB" + n + "PRE"})
                    b.ReplaceDouble(campo.c_str(), cimb);
            }
        b.Commit();
        // The searches above may have moved BOLMOV, and more of the stored line is read below.
        if (r.RecNo() != punta)
            r.Go(punta);
        // The order line the stored line delivered.
        const int ordine = r.GetLong("ORDINE");
        if (ordine > 0 && speciale != u".3") {
            const QDate data_ordine = r.GetDate("DATAORD");
            Tabelle_ordine o = d->ordini(causale);
            const bool cliente = o.cliente;
            const int testa =
                Trova_ordine(ordine, Data_testo(data_ordine), cliente ? QStringLiteral("C") : QStringLiteral("F"),
                             &o.testate, false, true);
            const uint32_t riga = testa > 0
                                      ? Controllo_riferimento_ordine(o.righe, {.numero = ordine,
                                                                               .dettaglio = r.GetInteger("DETTAGLIO"),
                                                                               .data = Data_testo(data_ordine),
                                                                               .tipo = tipo,
                                                                               .articolo = codice})
                                      : 0;
            // The order or its line is gone or no longer matches in kind and code. The document
            // can still be loaded: the line loses its reference and becomes an ordinary one.
            if (riga == 0) {
                Togli_ordine_riga(b);
            } else {
                // QTAPRE keeps the quantity the stored line delivered, beside the two pointers to
                // the order line, of which RECOCFPRE again belongs to the stored version.
                b.ReplaceDouble("QTAPRE", r.GetDouble("QTA"));
                b.ReplaceDouble("RECOCF", riga);
                b.ReplaceDouble("RECOCFPRE", riga);
                if (!Ordine_preso(ordini_bloccati, ordine, data_ordine)) {
                    // A document that cannot be saved holds nothing.
                    if (!m_sola_lettura && !o.testate.Locked(uint32_t(testa)) && !o.testate.Rlock(uint32_t(testa))) {
                        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dettaglio Ordine n° ") + QString::number(ordine) +
                                         QStringLiteral(" bloccato da altro utente.\n\nImpossibile visualizzare il "
                                                        "documento."));
                        Nuovo();
                        return false;
                    }
                    ordini_bloccati += Voce_ordine_preso(ordine, data_ordine, uint32_t(testa));
                    // ordini_caricati is the list as it stood after loading; orders taken later,
                    // while editing, enter ordini_bloccati alone. Both lists go to
                    // Aggiorna_statoordini, so orders that came with the document can be told from
                    // those added since.
                    ordini_caricati = ordini_bloccati;
                }
            }
            b.Commit();
        }
        // Each loaded line enters the running totals.
        if (!b.IsDeleted() && b.GetInteger("ELIMINATO") != 1)
            Applica_contributo(progressivi, '+', Contributo_riga_documento(b, true));
        // The Skip of the loop has to start from this very line, or lines would be left out or
        // read twice.
        if (r.RecNo() != punta)
            r.Go(punta);
    }
    b.GoTop();

    // The packaging movement the document made, with its lines.
    if (opzioni.imballi) {
        Tabella &im = d->imbmov;
        im.Refresh();
        // The movement is found through the document's number, causal and date. Its own number and
        // date differ from them and are needed to find its lines.
        d->record_imbmov = Trova_movimento_imballi(t.numero, codice_causale, Data_testo(t.data), &im, false);
        if (d->record_imbmov > 0) {
            im.Go(d->record_imbmov);
            d->numero_imbmov = im.GetLong("NUMERO");
            d->data_imbmov = im.GetDate("DATA");
            Tabella &det = d->imbdet;
            det.Refresh();
            det.SetOrder(1);
            const QString chiave = Numero_con_spazi(d->numero_imbmov, 6) + Data_chiave(d->data_imbmov);
            // Number and date are only the beginning of what identifies a line, so a soft seek
            // finds the first one and the loop takes lines while both still match. Their record
            // numbers are kept for the next save to reuse.
            det.SetSoftSeek(true);
            det.Seek(chiave);
            det.SetSoftSeek(false);
            for (; !det.Eof() && det.GetLong("NUMERO") == d->numero_imbmov && det.GetDate("DATA") == d->data_imbmov;
                 det.Skip(1))
                d->righe_imbdet.push_back(det.RecNo());
        }
    }

    // Set now that everything has been read. A load that fails earlier leaves no stored document
    // behind that could be saved over.
    m_record_testata = record;
    Calcola_totali(false);
    return true;
}

// Two places of year, six of number, two of counter: number 123 of 2024 on counter 2 gives
// 24_000123_02_ddt.pdf. The counter belongs in the name because two series can hold the same
// number in one year.
QString Documento_trasporto::Nome_file_pdf() const
{
    const QString anno = Numero_con_zeri(testata.data.year() % 100, 2);
    return anno + QStringLiteral("_") + Numero_con_zeri(testata.numero, 6) + QStringLiteral("_") +
           Numero_con_zeri(Contatore(), 2) + QStringLiteral("_ddt.pdf");
}

namespace {

// One posting of a document's lines, inside the open bracket and under the
// save locks.
struct Posta_ddt
{
    // Made anew for each save or deletion. The stock and order tables are fixed when it is built,
    // from the document's causal, and serve the reversal of the old version as well as the posting
    // of the new one.
    Documento_trasporto::Impl &d;
    Registrazione &reg;
    Magazzino_documento mag;
    Tabelle_ordine ordini;
    bool imballi = false;                    // packaging option on
    std::vector<uint32_t> righe_imbdet = {}; // the stored movement's lines still to reuse

    // Reverses what the stored line pre.punta posted, with the stored values
    // and the buffer line's earlier-version records.
    bool storna(const Riga_precedente &pre, const QString &stato, bool togli)
    {
        Tabella &b = d.buffer;
        const uint32_t punta = pre.punta;
        // The pointers of the stored version are read before anything is posted, because the
        // posting may move the buffer to another row.
        const uint32_t pimb[2] = {uint32_t(std::max(0, b.GetInteger("PIMB1PRE"))),
                                  uint32_t(std::max(0, b.GetInteger("PIMB2PRE")))};
        const uint32_t cimb[2] = {uint32_t(std::max(0, b.GetInteger("CIMB1PRE"))),
                                  uint32_t(std::max(0, b.GetInteger("CIMB2PRE")))};
        Tabella &r = d.bolmov;
        r.Go(punta);
        // Without a stored record there is nothing to reverse, and that is no failure.
        if (r.Eof())
            return true;
        const QString codice = r.GetTrimString("ARTICOLO");
        const QString speciale = Codice_riga_speciale(codice);
        const double qta = r.GetDouble("QTA");
        if (stato != u"I" && !senzaMagazzino(speciale) && speciale != u".2" && pre.record_articolo > 0 &&
            (pre.tipo == u"A" || pre.tipo == u"M")) {
            // The frame counts for a vehicle only, the size and the lot for an article only.
            const Magazzino_testata salvata{.applica = false,
                                            .deposito_entrata = d.dep_entra_salvato,
                                            .deposito_uscita = d.dep_esce_salvato,
                                            .mmcc = d.mmcc_salvato,
                                            .ssss = d.ssss_salvato};
            // The value is worked out from the stored line with the stored header discounts, so
            // what comes off equals what went on. With the discounts now on screen a difference
            // would stay behind in the stock value.
            if (!mag.Riga(Movimento_riga_record(r, salvata, pre.tipo, pre.record_articolo, pre.record_telaio,
                                                Arrotonda(2, nettoMagazzino(r, false, d.sconti_salvati)))))
                return false;
        }
        // In every state: the packaging and the order line it moved.
        r.Go(punta);
        if (imballi) {
            // Given back to the customer the document had when it was saved, by way of the
            // pointers read at the start.
            if (!movimento().Storna(r, pimb, cimb, QStringLiteral("B"), d.mmcc_salvato, d.ssss_salvato))
                return false;
            r.Go(punta);
        }
        // Plain lines alone deliver orders. The quantity taken back from the order line is the
        // stored one, not the one now typed.
        if (speciale.isEmpty() && pre.riga_ordine > 0 && !Storna_consegna_ordine(ordini, pre.riga_ordine, qta))
            return false;
        // Without togli the BOLMOV record stays, and Salva writes the new version of the line into
        // it.
        if (togli)
            Elimina_record_documento(reg, r, punta);
        return true;
    }

    // The new version's order fulfilment and packaging of the buffer's
    // current line (record i).
    bool applica(uint32_t i, bool movimento_imballi, int mmcc, int ssss, int numero_imbmov, const QDate &data_imbmov)
    {
        // The row is made current before each of the two steps, since the update of the order line
        // may have moved the buffer.
        Tabella &b = d.buffer;
        Torna_su_riga(b, i);
        const QString speciale = Codice_riga_speciale(b.GetTrimString("ARTICOLO"));
        const uint32_t recocf = uint32_t(std::max(0, b.GetInteger("RECOCF")));
        if (speciale.isEmpty() && recocf > 0 && !Consegna_riga_ordine(ordini, b, recocf))
            return false;
        // This test stands after the order on purpose: a document without packaging must still
        // deliver its order lines.
        if (!movimento_imballi)
            return true;
        Torna_su_riga(b, i);
        return movimento().Applica(reg, b, mmcc, ssss, numero_imbmov, data_imbmov);
    }

    // The stored packaging movement's lines not reused.
    void eliminaRigheImballi() { movimento().Elimina_righe(reg); }

    Movimento_imballi_documento movimento()
    {
        // Each call makes a new object on the same tables. The list of lines still to be reused
        // belongs to Posta_ddt, so it outlasts the single object.
        return {d.imballi, d.imbcli, d.imbmov, d.imbdet, QStringLiteral("B"), righe_imbdet};
    }

    void eliminaScartate()
    {
        for (uint32_t rec : d.scartate) {
            d.bolmov.Go(rec);
            if (d.bolmov.Eof() || d.bolmov.IsDeleted())
                continue;
            // The record is handed to reg before it is changed, as for the other deletions in the
            // bracket, so that the posting can still be undone.
            reg.Prima_di_modificare(d.bolmov);
            d.bolmov.Delete();
            d.bolmov.Commit();
            Rileggi_dopo_commit(d.bolmov);
        }
    }
};

} // namespace

// Checks row i, which must be current, and shows the reason when it refuses. It relies on the
// settings Salva reads before its loop: minimum surcharge, SCO_MERCE code, account flags and
// imballi_documento. viste carries what earlier rows held, to find repeats; dettagli turns true at
// the first goods line and is not set back.
bool Documento_trasporto::Controlla_riga(uint32_t i, Righe_viste &viste, bool &dettagli)
{
    Tabella &b = d->buffer;
    const QString tipo = b.GetTrimString("TIPO").toUpper();
    const QString codice = b.GetTrimString("ARTICOLO");
    const QString speciale = Codice_riga_speciale(codice);
    // Three distinctions steer the checks: a code that takes only an amount, a line of goods with
    // quantity and price, and a document whose values matter. A supplier's document or one of
    // state N has no values that must be present.
    const bool a_importo = b.GetInteger("TIPOCODICE") == 1 && b.GetInteger("TIPOINP") == 1;
    const bool merce = speciale != u".1" && speciale != u".3" && speciale != u".5" && !a_importo;
    const bool valorizzato = causale.cli_for != u"F" && QStringLiteral("IEF").contains(testata.stato);
    const double qta = b.GetDouble("QTA");
    const QString riga = Suffisso_riga(i);
    const QString con_codice = QStringLiteral("ATTENZIONE ! Codice \"") + codice + QStringLiteral("\"");
    auto rifiuta = [](const QString &testo) {
        Mostra_messaggio(testo);
        return false;
    };

    if (codice.isEmpty())
        return rifiuta(QStringLiteral("ATTENZIONE ! Codice non specificato") + riga);
    // RECART is set when the code is found, so 0 on a plain line means an unknown code; special
    // codes may have none.
    if (speciale.isEmpty() && b.GetInteger("RECART") <= 0)
        return rifiuta(QStringLiteral("ATTENZIONE ! Codice inesistente : ") + codice + riga);
    if (qta < 0)
        return rifiuta(con_codice + QStringLiteral(" con qtà minore di zero") + riga);
    // Text lines and lines of an amount have no quantity to ask for. For goods lines the option
    // decides what a quantity of 0 leads to.
    if (qta == 0 && merce &&
        !Quantita_zero_ammessa(opzioni.qta, con_codice + QStringLiteral(" con qtà non specificata") + riga))
        return false;
    if (speciale != u".3" && b.GetTrimString("IVA").isEmpty())
        return rifiuta(con_codice + QStringLiteral(" con codice IVA non specificato") + riga);
    // A price of 0 matters only where values do; the option then decides, and viste is told of the
    // row so that its answer can take earlier ones into account.
    if (b.GetDouble("PREZZO") == 0 && merce && valorizzato &&
        !viste.Prezzo_zero(opzioni.prezzo, con_codice + QStringLiteral(" con prezzo non specificato") + riga, i, codice,
                           b.GetTrimString("DESC")))
        return false;
    // The minimum price is checked only with a surcharge above 0 in TAB_MAG, and not for a
    // customer whose NOTE2 holds "--".
    if (tipo == u"A" && speciale.isEmpty() && valorizzato && d->ricarico > 0 && !d->esente &&
        !Controllo_prezzo_minimo(d->articoli, &d->tab_cls,
                                 {.riga = Prezzo_della_riga(b),
                                  .ricarico_minimo = d->ricarico,
                                  .numero_riga = int(i),
                                  .imponibile = true})) {
        // The check may have moved the buffer; the refused row is made current again, so it is the
        // one the user is led back to.
        Torna_su_riga(b, i);
        return false;
    }
    Torna_su_riga(b, i);
    // Such a line has no price from which an amount could be worked out, so the amount itself has
    // to be there.
    if ((speciale == u".1" || speciale == u".5" || a_importo) && valorizzato && b.GetDouble("IMPORTO") == 0)
        return rifiuta(con_codice + QStringLiteral(" con importo non specificato") + riga);
    // Articles and frames are held against the rows seen before. viste puts the question about a
    // repeated article itself, while for a frame it hands back the reason as text to be shown
    // here.
    if (tipo == u"A" && speciale.isEmpty() && !viste.Articolo(i, codice, b.GetTrimString("DESC")))
        return false;
    if (tipo == u"M") {
        const QString rifiuto = viste.Telaio(i, codice, b.GetTrimString("TELAIO"), true);
        if (!rifiuto.isEmpty())
            return rifiuta(rifiuto);
    }
    // A document with nothing but text and amounts never gets here, and Salva refuses it as having
    // no details.
    if (merce)
        dettagli = true;

    // Returnable packaging: codes and quantities must agree.
    if (d->imballi_documento) {
        // This is only a check and writes no lines, so there are none to reuse; the empty list
        // just fills the place.
        std::vector<uint32_t> nessuna;
        Movimento_imballi_documento imb{d->imballi, d->imbcli, d->imbmov, d->imbdet, QStringLiteral("B"), nessuna};
        imb.qta_imballo1 = opzioni.qta_imballo1;
        imb.qta_imballo2 = opzioni.qta_imballo2;
        Torna_su_riga(b, i);
        bool presenti = false;
        const QString rifiuto = imb.Controlla_riga(b, d->articoli, testata.mmcc, testata.ssss, presenti);
        if (!rifiuto.isEmpty())
            return rifiuta(rifiuto + riga);
        // One row with packaging is enough for Salva to write a packaging movement.
        if (presenti)
            d->serve_movimento_imballi = true;
    }

    // Gift VAT kinds and the units that need an account or a VAT code.
    const QString um = b.GetTrimString("UM").toUpper();
    if (const QString rifiuto = viste.Unita_iva(speciale, a_importo, um); !rifiuto.isEmpty())
        return rifiuta(rifiuto);
    // SM needs the VAT code named in SCO_MERCE and IM the cost account of TAB_AGG. Both settings
    // are the same for the whole document, so they are not read here.
    if (um == u"SM" && d->sco_merce.isEmpty())
        return rifiuta(Testo_unita_errata(codice, um, i));
    if (um == u"IM" && !d->conto_costo)
        return rifiuta(Testo_conto_costo_omaggio(codice, i));

    // Goods and charges accounts of a causal that requires them.
    if (causale.merci && speciale != u".3" && causale.cli_for != u"F") {
        // An account given on the line is looked up in any case, but a missing one is refused only
        // where values matter. The search may move the buffer, hence the return to the row before
        // the answer is looked at.
        const QString rifiuto = Controllo_conto_merci_riga({.piacon = &d->piacon,
                                                            .clienti = &d->clienti,
                                                            .fornitor = &d->fornitor,
                                                            .tipo = tipo,
                                                            .codice = codice,
                                                            .mmcc = b.GetInteger("MMCC_MERCI"),
                                                            .ssss = b.GetInteger("SSSS_MERCI"),
                                                            .richiesto = valorizzato,
                                                            .parziale = true});
        Torna_su_riga(b, i);
        if (!rifiuto.isEmpty())
            return rifiuta(rifiuto);
    }
    return true;
}

// Settles the number with the counter. A numero above 0 was typed: it must be free and not above
// the counter. With 0 the next number is taken, written to the counter and handed back in numero.
// On a refusal campo_errore names the field to go to.
bool Documento_trasporto::Conferma_numero(int &numero)
{
    const int k = Contatore();
    Tabella &t = d->tab_mag;
    t.GoTop();
    // Other workstations take numbers from this same record, so the counter is read from the file
    // again and not from what was read earlier.
    t.Refresh();
    const std::string campo = "CONTA" + std::to_string(k);
    const int contatore = t.GetLong(campo.c_str());
    QDate data_altra;
    int causale_altra = 0;
    auto descrizione = [&] {
        QString desc;
        Tabella &c = d->causamag;
        if (causale_altra > 0 && uint32_t(causale_altra) <= c.RecCount()) {
            c.Go(uint32_t(causale_altra));
            desc = c.GetTrimString("DESC");
        }
        return QStringLiteral(" del ") + Data_testo(data_altra) + QStringLiteral("\nCausale n° ") +
               QString::number(causale_altra) + QStringLiteral("/") + desc;
    };
    if (numero > 0) {
        // A typed number, checked again now that BOLLE is locked.
        if (Numero_in_conflitto(numero, &data_altra, &causale_altra)) {
            campo_errore = QStringLiteral("AE_NUMERO");
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE !\n\nNumero Documento già presente in archivio.\n\nControllare il n° ") +
                QString::number(numero) + descrizione());
            return false;
        }
        // With the counter at 57 a free number 40 may be typed, which fills a gap. 58 may not: the
        // counter would hand it out again to the next document.
        if (numero > contatore) {
            campo_errore = QStringLiteral("AE_NUMERO");
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! N° Documento maggiore di quello esistente in tabella"));
            return false;
        }
        return true;
    }
    const int n = contatore + 1;
    // Set in advance for the refusals that follow and cleared once the number has been written.
    campo_errore = QStringLiteral("ED_SIGLA");
    if (n <= 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl Numero Documento assegnato in automatico è inferiore o "
                                        "uguale a zero.\n\nImpossibile proseguire."));
        return false;
    }
    // The number has six places in the keys and in the name of the PDF.
    if (n > 999999) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nSuperato il limite numerazione dei documenti per il contatore n° ") +
            QString::number(k) + QStringLiteral(".\nImpossibile proseguire."));
        return false;
    }
    // The next number already exists, so the counter is behind the archive. It is not moved on by
    // itself: the message names the document found and the counter to put right.
    if (Numero_in_conflitto(n, &data_altra, &causale_altra)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl Numero Documento assegnato in automatico è già presente "
                                        "in archivio.\n\nControllare il n° ") +
                         QString::number(n) + descrizione() +
                         QStringLiteral("\n\nVerificare e ripristinare il contatore n° ") + QString::number(k) +
                         QStringLiteral(" in Tabella Magazzino.\n\nImpossibile confermare il documento."));
        return false;
    }
    t.GoTop();
    if (!Scrivi_contatore(t, t.RecNo(), campo, n))
        return false;
    campo_errore.clear();
    numero = n;
    return true;
}

// Checks the document and then posts it in one bracket. First come the checks and questions that
// need no lock, then the locks, a second look at the stored version and the number. The writing
// goes line by line, old version off and new one on, then header, order states, packaging and
// card. False leaves the document on screen; where a field is to blame, campo_errore names it.
bool Documento_trasporto::Salva()
{
    campo_errore.clear();
    Impl &x = *d;
    const bool modifica = Caricato();
    Tenuta_testata tenuta{*this};
    // Shows the reason, notes the field to go to and gives false, so that a check can return it
    // directly.
    auto ferma = [&](const QString &testo, const char *campo) {
        Mostra_messaggio(testo);
        campo_errore = QString::fromLatin1(campo);
        return false;
    };
    if (modifica && testata.stato == u"F")
        return ferma(QStringLiteral("ATTENZIONE ! Documento Fatturato, impossibile effettuare variazioni"),
                     "ED_RIFEORD");
    if (modifica && m_bloccato_altrove)
        return ferma(QStringLiteral("ATTENZIONE !\n\nDocumento in uso da altro utente.\n\nImpossibile effettuare "
                                    "variazioni."),
                     "ED_RIFEORD");
    // The stock and order tables of the reversal are taken from the causal now on the document, so
    // it must still be the one the stored version was posted with.
    if (modifica && causale.codice != d->causale_salvata)
        return ferma(Testo_causale_ddt_fissa, "AE_CODCAUSA");
    if (!Controllo_data_documento(testata.data, campo_errore, testata.data_digitata))
        return false;
    if (causale.codice <= 0 || causale.codice != testata.causale)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare la causale"), "AE_CODCAUSA");
    const bool cliente = causale.cli_for != u"F";
    if (testata.mmcc <= 0 || testata.ssss <= 0)
        return ferma(cliente ? QStringLiteral("ATTENZIONE ! Selezionare il Cliente")
                             : QStringLiteral("ATTENZIONE ! Selezionare il Fornitore"),
                     "AE_MMCC");
    Tabella &anag = cliente ? x.clienti : x.fornitor;
    anag.Refresh();
    anag.SetOrder(1);
    if (testata.conto_non_applicato ||
        !anag.Seek(Numero_con_spazi(testata.mmcc, 4) + Numero_con_spazi(testata.ssss, 4)))
        return ferma(cliente ? QStringLiteral("ATTENZIONE ! Cliente errato")
                             : QStringLiteral("ATTENZIONE ! Fornitore errato"),
                     "AE_MMCC");
    const uint32_t record_party = anag.RecNo();
    // The check on invoicing data is for customers in state E. It may move the table, so the
    // record is made current again for the reads below.
    if (cliente && testata.stato == u"E") {
        if (!Controllo_cliente_da_fatturare(&x.ditta, anag, record_party, opzioni.piva_tollerante).isEmpty()) {
            campo_errore = QStringLiteral("ED_SIGLA");
            return false;
        }
        anag.Go(record_party);
    }
    const bool split_cliente = cliente && anag.FieldNum("SPLITPAY") > 0 && anag.GetInteger("SPLITPAY") == 1;
    x.esente = cliente && anag.FieldNum("NOTE2") > 0 && anag.GetString("NOTE2").contains(QStringLiteral("--"));
    // The exemption shown on the form counts if there is one, else that of the customer's or
    // supplier's record. The header's must agree with it, apart from case and outer spaces; an
    // exemption changed in the record meanwhile is noticed in this way.
    const QString esenzione = testata.esenzione_vista        ? *testata.esenzione_vista
                              : anag.FieldNum("ESE_IVA") > 0 ? anag.GetTrimString("ESE_IVA")
                                                             : QString();
    Tabella &cp = x.condpag;
    cp.Refresh();
    // The comma puts CONDPAG on the record before IsDeleted is read, and the two tests in front of
    // it keep the Go within the table.
    const bool termini_validi = testata.pagamento > 0 && uint32_t(testata.pagamento) <= cp.RecCount() &&
                                (cp.Go(testata.pagamento), !cp.IsDeleted());
    if (!termini_validi && testata.stato != u"N")
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare il tipo di pagamento"), "AE_PAGAMENTO");
    if (esenzione.trimmed().toUpper() != testata.eseiva.trimmed().toUpper())
        return ferma(QStringLiteral("ATTENZIONE ! Esenzione IVA non selezionata in modo corretto."), "ED_ESEIVA");
    if (!Controllo_dichiarazione_intento(testata.dicint_protocollo, testata.dicint_data, campo_errore))
        return false;
    // The counters are read fresh: the table reads straight through to the
    // file, so a refresh stands for closing and reopening it.
    x.tab_mag.Refresh();
    const bool depositi = x.depositi_attivi();
    if (depositi) {
        // Only the boxes the causal's stock sign enables are checked.
        const bool entra = causale.giacenza != u"-";
        const bool esce = causale.giacenza != u"+";
        // Sign - means that nothing enters and sign + that nothing leaves; the box of the unused
        // side is read as 0. With another sign both boxes count, and then they must differ.
        const int de = entra ? testata.depentrata : 0, du = esce ? testata.depuscita : 0;
        if (de == 0 && du == 0) {
            // Leaving out deposits altogether is allowed after a question. As soon as one is
            // chosen, each side the causal uses must have a valid one.
            if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nDepositi non selezionati. Si è sicuri ?"),
                                QStringLiteral("Documento"), 36) != Si) {
                campo_errore = entra ? QStringLiteral("CB_DEPENTRATA") : QStringLiteral("CB_DEPUSCITA");
                return false;
            }
        } else {
            if (entra && Deposito_valido(de) == 0)
                return ferma(QStringLiteral("ATTENZIONE ! Selezionare il Deposito di Entrata"), "CB_DEPENTRATA");
            if (esce && Deposito_valido(du) == 0)
                return ferma(QStringLiteral("ATTENZIONE ! Selezionare il Deposito di Uscita"), "CB_DEPUSCITA");
            if (entra && esce && de == du)
                return ferma(QStringLiteral("ATTENZIONE ! Selezionare Depositi diversi tra Entrata e Uscita"),
                             "CB_DEPENTRATA");
        }
    }
    // A card number counts only together with its CLICARD record, since the charge is written to
    // that record.
    if (testata.ncard > 0 && testata.record_carta == 0)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare il N° Card in modo corretto"), "AE_NCARD");
    if (causale.card && testata.ncard == 0 &&
        Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nN° Card non selezionato.\n\nSi è sicuri di continuare ?"),
                        QStringLiteral("Controllo"), 292) != Si) {
        campo_errore = QStringLiteral("AE_NCARD");
        return false;
    }
    if (!Controllo_dati_ordine_pa(
            {testata.tipodoc_id, testata.ord_id, testata.ord_cup, testata.ord_cig, testata.ord_com, testata.ord_data},
            campo_errore))
        return false;
    if (controllo_email && !controllo_email())
        return false;
    if (controlli_personalizzati && !controlli_personalizzati())
        return false;
    testata.operatore = Sessione_corrente().Record_utente;
    if (!Conferma_operatore(false))
        return false;
    // A typed number is looked at early, so the user learns of a conflict before the checks on the
    // lines. Conferma_numero shows the reason; it runs again under the lock, because the number
    // may be taken in between.
    if (!modifica && testata.numero > 0) {
        QDate data_altra;
        int causale_altra = 0;
        if (Numero_in_conflitto(testata.numero, &data_altra, &causale_altra) ||
            testata.numero > Prossimo_numero() - 1) {
            int n = testata.numero;
            if (!Conferma_numero(n))
                return false;
        }
    }

    // Lines.
    Tabella &b = x.buffer;
    // Read once for all rows; Controlla_riga works with these values and does not fetch them
    // itself.
    x.tab_mag.GoTop();
    x.ricarico = x.tab_mag.Eof() || x.tab_mag.FieldNum("MAGGSCOSTO") <= 0 ? 0.0 : x.tab_mag.GetDouble("MAGGSCOSTO");
    x.sco_merce = Campo_maiuscolo(x.tab_mag, "SCO_MERCE");
    x.conto_costo = x.conto_aggancio("TA_MMCCCOS", "TA_SSSSCOS");
    x.conto_split = x.conto_aggancio("TA_MMCCSPL", "TA_SSSSSPL");
    x.imballi_documento = Imballi_cliente();
    x.serve_movimento_imballi = false;
    Righe_viste viste;
    viste.maiuscole = true;
    bool dettagli = false;
    // The loop goes by record number and returns to the row each time, since the checks may move
    // the buffer. Removed and wholly empty rows are passed over, and the first refused row ends
    // the loop.
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        Torna_su_riga(b, i);
        if (b.Eof() || b.IsDeleted() || b.GetInteger("ELIMINATO") == 1)
            continue;
        if (Riga_vuota_documento(b))
            continue;
        if (!Controlla_riga(i, viste, dettagli)) {
            campo_errore = QStringLiteral("DBG_BOL");
            return false;
        }
    }
    if (!dettagli)
        return ferma(QStringLiteral("ATTENZIONE ! Documento senza dettagli."), "ED_SIGLA");
    int stato_iva = IVA_AGGIUNTA;
    // The net line amounts go into the lines with the posting's write (NaN:
    // none worked out).
    std::vector<double> netti(size_t(b.RecCount()) + 1, std::numeric_limits<double>::quiet_NaN());
    // stato_iva is passed so that a refused VAT code is told here with its row, and netti so that
    // the net amounts are not written to the rows twice.
    Calcola_totali(true, &stato_iva, &netti);
    if (stato_iva == IVA_TROPPI_CODICI)
        return ferma(QStringLiteral("ATTENZIONE !\n\nSuperato il limite massimo di ripartizione IVA.\n\nImpossibile "
                                    "confermare il Documento"),
                     "DBG_BOL");
    // The totals stop on the refused line.
    if (stato_iva == IVA_CODICE_INESISTENTE)
        return ferma(QStringLiteral("ATTENZIONE !\n\nCodice Iva ") + b.GetTrimString("IVA").toUpper() +
                         Suffisso_riga(b.RecNo()) + QStringLiteral(" inesistente in TABELLA IVA"),
                     "DBG_BOL");
    if (stato_iva != IVA_AGGIUNTA) {
        campo_errore = QStringLiteral("DBG_BOL");
        return false;
    }
    // Split payment beside normal VAT or a down payment, then the down
    // payment above the total, then the split's other stops.
    QString rifiuto;
    const Rifiuto_split r = Controllo_split_payment(totali.split_payment, totali.iva_normale, testata.acconto,
                                                    totali.sconto_merce, totali.iva_non_detraibile, rifiuto);
    if (r == Rifiuto_split::iva_normale || r == Rifiuto_split::acconto)
        return ferma(rifiuto, r == Rifiuto_split::acconto ? "AE_ACCONTO" : "ED_SIGLA");
    // The down payment as typed is compared, not totali.acconto, which by now may hold the cash
    // instalment or the split payment VAT. Down payment 150,00 on a total of 122,00 is refused.
    if (Arrotonda(2, testata.acconto) > totali.tgen) {
        const QString f = QStringLiteral("@ZE 999.999.999,99");
        return ferma(QStringLiteral("ATTENZIONE !\n\nImporto Acconto : ") +
                         Formatta_picture(testata.acconto, {.picture = f, .decimali = 2}) +
                         QStringLiteral("\nTotale del Documento : ") +
                         Formatta_picture(totali.tgen, {.picture = f, .decimali = 2}) +
                         QStringLiteral("\n\nImporto Acconto superiore al Totale del Documento. Impossibile "
                                        "confermare."),
                     "AE_ACCONTO");
    }
    if (r != Rifiuto_split::nessuno)
        return ferma(rifiuto, "ED_SIGLA");
    // Only a causal that asks for goods accounts needs the account for the transfer of the split
    // payment VAT.
    if (totali.split_payment && causale.merci && !x.conto_split)
        return ferma(QStringLiteral("ATTENZIONE !\n\nCodice Contabile per il giroconto IVA art. 17-Ter DPR 633/72\n"
                                    "non specificato in Tabella di Aggancio"),
                     "ED_SIGLA");
    // The lines' VAT codes decide about split payment. If they disagree with the customer's
    // setting, the user may still go on after a question.
    if (cliente && totali.split_payment != split_cliente && !Conferma_iva_diversa_cliente(totali.split_payment)) {
        campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    if (totali.tgen < 0)
        return ferma(QStringLiteral("ATTENZIONE ! Totale del Documento minore di Zero"), "ED_SIGLA");
    // A total of 0 is refused when the causal has usato on; for the others the next question lets
    // the user decide.
    if (totali.tgen == 0 && causale.usato)
        return ferma(QStringLiteral("ATTENZIONE ! Totale del Documento uguale a Zero"), "ED_SIGLA");
    if (totali.tgen == 0 &&
        Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nIl Totale del Documento è uguale Zero.\n\nSi è sicuri di "
                                       "emettere il documento a Zero ?"),
                        QStringLiteral("Documento"), 292) != Si) {
        campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    // Credit limit of a new issued customer document.
    if (!modifica && cliente && testata.stato == u"E" && totali.tgen > 0) {
        x.tab_mag.GoTop();
        if (Controllo_fido_cliente({.clienti = &anag,
                                    .record = int(anag.RecNo()),
                                    .totale_documento = totali.tgen,
                                    .anno_lavoro = Sessione_corrente().Anno_lavoro,
                                    .giorni_tolleranza = Campo_intero(x.tab_mag, "GGRIBA"),
                                    .massimo_aperte = Campo_intero(x.tab_mag, "NUMDOCAPE"),
                                    .data_riferimento = Data_testo(testata.data),
                                    .modo = Campo_maiuscolo(x.tab_mag, "SCADUTO"),
                                    .conferma = true,
                                    .fonte_saldo = fonte_saldo,
                                    .mostra_saldo = true})
                .rifiutato) {
            campo_errore = QStringLiteral("ED_SIGLA");
            return false;
        }
    }
    // The customer's notes are shown only with a D in NOTECLIFAT, and the question follows only if
    // informazioni_cliente reports that there was something to show.
    if (cliente && Campo_maiuscolo(x.tab_mag, "NOTECLIFAT").contains(u'D') && informazioni_cliente &&
        informazioni_cliente(record_party) &&
        Chiedi_conferma(QStringLiteral("Confermi il documento ?"), QStringLiteral(" Conferma "), 292) != Si) {
        campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    for (auto [campo, valore] : {std::pair{"TMER", totali.tmer}, std::pair{"TNET", totali.tnet},
                                 std::pair{"TIMP", totali.timp}, std::pair{"TGEN", totali.tgen}}) {
        // The limit leaves one place for the decimal point and one for a sign: a field 13 wide
        // with 2 decimals takes amounts below 1.000.000.000. It is checked before the locks,
        // because a number that does not fit could not be stored.
        const int f = x.bolle.FieldNum(campo);
        const int w = x.bolle.FieldWidth(f), dec = x.bolle.FieldDecimals(f);
        if (std::fabs(valore) >= std::pow(10.0, w - dec - 2))
            return ferma(QStringLiteral("ATTENZIONE !\n\nValore troppo grande per il campo ") +
                             QString::fromLatin1(campo) + QStringLiteral(" di BOLLE : ") +
                             QString::number(valore, 'f', 2) + QStringLiteral("\n\nImpossibile proseguire."),
                         "ED_SIGLA");
    }

    // Save locks, in the global order; under them the stored version is
    // checked again and the number given; then the writes in one bracket.
    Tabelle_ordine ordini = x.ordini(causale);
    // lotti is filled while locking and used again for the writing, so both go by the same answer.
    // bloccato tells a refusal under the locks from a failure to get them.
    bool lotti = false, bloccato = false;
    // A packaging movement already made keeps its number and date, even when the document's date
    // has changed.
    int numero_imbmov = d->numero_imbmov;
    QDate data_imbmov = d->data_imbmov.isValid() ? d->data_imbmov : testata.data;
    const bool movimento_imballi = x.imballi_documento && x.serve_movimento_imballi;
    int numero = testata.numero;
    uint32_t record_testata = 0;
    Passi_registrazione passi;
    passi.blocchi = [&](Blocchi_documento &blocchi) {
        // A change touches one header, so one record is enough. A new document locks the whole of
        // BOLLE, because its number must stay free from the check to the writing.
        if (modifica)
            blocchi.Record(x.bolle, m_record_testata);
        else
            blocchi.Tabella_intera(x.bolle);
        blocchi.Tabella_intera(x.bolmov);
        blocchi.Tabella_intera(x.bolalt);
        // Record 1 on a change too: it also holds the packaging movement
        // counter, which a change may take. The lines' records are locked
        // with these, in the one lock order.
        blocchi.Record(x.tab_mag, 1);
        blocchi.Tabella_intera(x.fornalt);
        if (x.giacenza_clienti(causale))
            blocchi.Tabella_intera(x.clidepar);
        blocchi.Tabella_intera(ordini.righe);
        if (opzioni.imballi) {
            // The same distinction for the packaging movement: its own record if it exists, the
            // whole table if a new number has to be found.
            if (d->record_imbmov > 0)
                blocchi.Record(x.imbmov, d->record_imbmov);
            else
                blocchi.Tabella_intera(x.imbmov);
            blocchi.Tabella_intera(x.imbdet);
        }
        blocchi.Record(x.clicard, testata.record_carta);
        lotti = x.bloccaCartaLotti(blocchi);
        // Rows marked as removed are not passed over: their stored version is still to be
        // reversed, and the article it names must be locked for that.
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            Torna_su_riga(b, i);
            if (b.Eof())
                continue;
            const QString tipo = b.GetTrimString("TIPO").toUpper(), tipopre = b.GetTrimString("TIPOPRE").toUpper();
            if (tipo == u"A" || tipo == u"M")
                blocchi.Record(tipo == u"A" ? x.articoli : x.mezzi, uint32_t(std::max(0, b.GetInteger("RECART"))));
            if (tipo == u"M")
                blocchi.Record(x.mezzitel, uint32_t(std::max(0, b.GetInteger("RECTEL"))));
            bloccoRigaPrecedente(blocchi, b, tipopre, x.articoli, x.mezzi, x.mezzitel);
        }
    };
    passi.numero = [&] {
        // Reaching this step means that the locks were obtained.
        bloccato = true;
        // Under the locks: the stored version is still the one loaded.
        if (modifica) {
            // The header is read from the file again. One deleted or brought to state F since
            // loading stops the save before the first write.
            x.bolle.Go(m_record_testata);
            x.bolle.Refresh();
            if (x.bolle.Eof() || x.bolle.IsDeleted() || x.bolle.GetTrimString("STATO").toUpper() == u"F")
                return ferma(QStringLiteral("ATTENZIONE ! Documento Fatturato, impossibile effettuare variazioni"),
                             "ED_RIFEORD");
        }
        if (causale.card && testata.ncard > 0 && testata.record_carta > 0) {
            x.clicard.Go(testata.record_carta);
            x.clicard.Refresh();
            // What the stored version charged to the same card becomes free again. A residue of
            // 100,00 and 40,00 given back cover a taxable total of 120,00; with 150,00 the user is
            // asked about the 10,00 over. On another card nothing is given back, so its residue
            // alone counts.
            const double restituito = d->carta_salvata == testata.record_carta ? d->imponibile_salvato : 0.0;
            const double residuo = Arrotonda(2, Residuo_carta(x.clicard));
            if (Arrotonda(2, residuo + restituito) < totali.timp) {
                QString testo = QStringLiteral("ATTENZIONE !\n\nCARD N° ") + QString::number(testata.ncard) +
                                QStringLiteral("\n\nTOTALE\n\nRESIDUO CARTA\t\t€ ") + Importo_testo(residuo) +
                                QStringLiteral(" +\n");
                testo += restituito != 0 ? QStringLiteral("RIPRISINTO DA DDT\t€ ") + Importo_testo(restituito) +
                                               QStringLiteral(" -\n")
                                         : QStringLiteral("\n");
                testo +=
                    QStringLiteral("TOTALE IMPONIBILE DDT\t€ ") + Importo_testo(totali.timp) +
                    QStringLiteral(" +\n\neccedenza importo\t€ ") +
                    Importo_testo(Arrotonda(2, totali.timp - residuo - restituito)) +
                    QStringLiteral(" =\n\nIl residuo carta è minore rispetto al totale DDT.\n\nSi vuole confermare "
                                   "il DDT associando alla CARD un importo superiore ?");
                if (Chiedi_conferma(testo, QStringLiteral(" Conferma "), 292) != Si) {
                    campo_errore = QStringLiteral("ED_SIGLA");
                    return false;
                }
            }
        }
        // The packaging movement's number, when the document needs a new one.
        if (movimento_imballi && d->record_imbmov == 0) {
            // Only a document that moves packaging and has no movement yet takes a number, the
            // next free one up to 999999.
            const int64_t n = Numero_libero_imballi(x.tab_mag, x.imbmov);
            if (n <= 0 || n > 999999)
                return ferma(
                    QStringLiteral("ATTENZIONE !\n\nIl contatore del Movimento Imballo ha raggiunto il limite\n"
                                   "massimo di 999999.\nImpossibile proseguire."),
                    "ED_SIGLA");
            // In the bracket: an undone save gives the number back while it
            // is still the counter's last.
            x.tab_mag.GoTop();
            if (!Scrivi_contatore(x.tab_mag, x.tab_mag.RecNo(), "N_MOVIMB", double(n)))
                return false;
            numero_imbmov = int(n);
            data_imbmov = testata.data;
        }
        // A changed document keeps its number; a new one gets it as the last step before the
        // writing, when the other refusals are past.
        if (!modifica && !Conferma_numero(numero))
            return false;
        testata.numero = numero;
        return true;
    };
    passi.nome_documento = [&] {
        return QStringLiteral("DDT n° ") + QString::number(numero) + QStringLiteral(" del ") + Data_testo(testata.data);
    };
    passi.scrivi = [&](Registrazione &reg) {
        // Posta_ddt works on a copy of the packaging lines to be reused, so a save that fails
        // leaves the document's own list whole for the next attempt.
        Posta_ddt p{x, reg, x.magazzino(causale, depositi, lotti), ordini, opzioni.imballi, d->righe_imbdet};
        const bool entra = causale.giacenza != u"-", esce = causale.giacenza != u"+";
        // The deposit of a side the causal does not use is taken as 0, whatever the screen still
        // holds.
        const int de = entra ? Deposito_valido(testata.depentrata) : 0;
        const int du = esce ? Deposito_valido(testata.depuscita) : 0;
        const Sconti_documento sconti{testata.sconto1, testata.sconto2, testata.scontopag};
        const Magazzino_testata nuova{.deposito_entrata = de,
                                      .deposito_uscita = du,
                                      .data = testata.data,
                                      .mmcc = testata.mmcc,
                                      .ssss = testata.ssss};
        const auto stato = [this](const QString &testo) {
            if (avanzamento)
                avanzamento(testo);
        };
        stato(QStringLiteral(" Aggiornamento Documento n° ") + QString::number(numero) + QStringLiteral(" del ") +
              Data_testo(testata.data) + QStringLiteral(" in corso..."));
        // Without an index, row i is record i, and it stays so while number, date and other key
        // fields are rewritten.
        b.SetOrder(0);
        const uint32_t n = b.RecCount();
        const Copia_riga_documento copia_righe(x.bolmov, b);
        for (uint32_t i = 1; i <= n; ++i) {
            stato(QStringLiteral(" Riga ") + QString::number(i) + QStringLiteral(" di ") + QString::number(n) +
                  QStringLiteral(" ..."));
            Torna_su_riga(b, i);
            if (b.Eof())
                continue;
            // Taken before the reversal, which needs these pointers and may move the buffer.
            const Riga_precedente pre = Riga_precedente_buffer(b);
            const bool cancellata = pre.cancellata;
            const uint32_t punta = pre.punta;
            // Old off, new on, line by line: a quantity changed from 5 to 8 gives 5 back and then
            // posts 8. For a removed line the stored record is deleted in the same call. A row
            // added on screen has no punta and nothing to reverse.
            if (punta > 0 && modifica && !p.storna(pre, testata.stato, cancellata))
                return false;
            if (punta > 0 && modifica) // the reversal may have moved the buffer
                Torna_su_riga(b, i);
            // Such a row ends here: it is deleted from the work table and not written to BOLMOV.
            if (cancellata || Riga_vuota_documento(b)) {
                if (!b.IsDeleted()) {
                    b.Delete();
                    b.Commit();
                }
                continue;
            }
            // Each row gets the document's key and customer, because BOLMOV finds its lines by
            // number, date and causal, and the header may have changed since the row was made.
            b.ReplaceLong("NUMERO", numero);
            b.ReplaceDate("DATA", testata.data);
            b.ReplaceDouble("CODCAUSA", causale.codice);
            b.ReplaceDouble("MMCC", testata.mmcc);
            b.ReplaceDouble("SSSS", testata.ssss);
            if (b.GetInteger("DETTANEW") > 0)
                b.ReplaceDouble("DETTAGLIO", b.GetInteger("DETTANEW"));
            // NaN marks a row that Calcola_totali did not value; its IMPNETTO is left alone.
            if (i < netti.size() && !std::isnan(netti[i]))
                b.ReplaceDouble("IMPNETTO", netti[i]);
            // Committed with the stored line's pointer.
            const QString codice = b.GetTrimString("ARTICOLO");
            const QString speciale = Codice_riga_speciale(codice);
            // A ".4" line is not stored. Its row still goes through the steps below and is deleted
            // from the work table at the end of the loop.
            if (speciale != u".4")
                Scrivi_riga_documento(reg, x.bolmov, b, punta, punta > 0 && modifica, &copia_righe);
            const QString tipo = b.GetTrimString("TIPO").toUpper();
            const uint32_t recart = uint32_t(std::max(0, b.GetInteger("RECART")));
            if (testata.stato != u"I" && !senzaMagazzino(speciale) && speciale != u".2" && recart > 0 &&
                (tipo == u"A" || tipo == u"M")) {
                // The value follows the same rule as in Posta_ddt::storna, here with the present
                // discounts. A later change or deletion works it out once more from the stored
                // line, so both sides must go through nettoMagazzino or stock values would drift
                // apart.
                Movimento_riga m =
                    Movimento_riga_record(b, nuova, tipo, recart, uint32_t(std::max(0, b.GetInteger("RECTEL"))),
                                          Arrotonda(2, nettoMagazzino(b, true, sconti)));
                // One unit at the price less the line discounts, for a goods line valued by price.
                if (speciale.isEmpty() && !Unita_omaggio(b.GetString("UM")) && b.GetInteger("TIPOCODICE") != 1)
                    m.netto_unitario = Importo_riga_record(b, 1, codice, 1);
                if (tipo == u"M")
                    m.dettanew = b.GetInteger("DETTANEW");
                if (!p.mag.Riga(m))
                    return false;
            }
            if (!p.applica(i, movimento_imballi, testata.mmcc, testata.ssss, numero_imbmov, data_imbmov)) {
                return false;
            }
            Torna_su_riga(b, i);
            if (speciale == u".4") {
                Torna_su_riga(b, i);
                b.Delete();
                b.Commit();
            }
        }
        // The stored lines that were never shown have no row in the loop, so they are removed
        // here.
        p.eliminaScartate();

        // Header.
        Tabella &m = x.bolle;
        if (Testata_da_scrivere(reg, m, modifica ? m_record_testata : 0)) {
            m.ReplaceLong("NUMERO", numero);
            m.ReplaceDate("DATA", testata.data);
            m.ReplaceDouble("CODCAUSA", causale.codice);
            m.ReplaceString("TIPO_CAUSA", causale.tipo);
        }
        const Testata_ddt &t = testata;
        m.ReplaceLong("N_REGISTRA", t.operatore);
        m.ReplaceString("STATO", t.stato);
        Scrivi_consegna(m, t);
        m.ReplaceDouble("PAGAMENTO", t.pagamento);
        Scrivi_trasporto(m, t);
        // The deposits as posted are stored, not those on screen, so that the next reversal finds
        // the ones really used.
        m.ReplaceDouble("DEPENTRATA", de);
        m.ReplaceDouble("DEPUSCITA", du);
        m.ReplaceDouble("LISTINO", t.listino);
        m.ReplaceDouble("ACCONTO", totali.acconto);
        m.ReplaceDouble("SCONTO1", t.sconto1);
        m.ReplaceDouble("SCONTO2", t.sconto2);
        m.ReplaceDouble("SCONTOPAG", t.scontopag);
        m.ReplaceDouble("CODAGE", t.codage);
        m.ReplaceDouble("PROVAGE", t.provage);
        m.ReplaceLong("COMMESSA", t.commessa);
        Scrivi_totali_testata(
            m, {totali.tmer, totali.tsco, totali.tspe, totali.tnet, totali.timp, totali.tiva, totali.tgen});
        m.ReplaceString("REFERENTE", t.referente);
        m.ReplaceDouble("IVA17TER", totali.split_payment ? 1 : 0);
        m.ReplaceString("ESEIVA", t.eseiva);
        m.ReplaceString("DICINT", Testo_dichiarazione_intento(t.dicint_protocollo, t.dicint_data));
        m.ReplaceDouble("NCARD", t.ncard);
        m.Commit();
        Rileggi_dopo_commit(m);
        // Held in a local variable until the bracket has closed well; m_record_testata must not
        // name a record that was undone.
        record_testata = m.RecNo();

        // Extra data: kept only while there is something to keep.
        Tabella &alt = x.bolalt;
        const bool note =
            !t.notecau[0].trimmed().isEmpty() || !t.notecau[1].trimmed().isEmpty() || !t.notecau[2].trimmed().isEmpty();
        // The BOLALT record exists only with a document type or at least one note that is not
        // blank. If a change leaves neither, the old record is deleted in the branch below.
        if (t.tipodoc_id > 0 || note) {
            if (Testata_da_scrivere(reg, alt, d->record_alt)) {
                alt.ReplaceLong("NUMERO", numero);
                alt.ReplaceDate("DATA", t.data);
                alt.ReplaceDouble("CODCAUSA", causale.codice);
            }
            Scrivi_ordine_pa(alt, t);
            alt.Commit();
            Rileggi_dopo_commit(alt);
        } else if (d->record_alt > 0) {
            alt.Go(d->record_alt);
            reg.Prima_di_modificare(alt);
            alt.Delete();
            alt.Commit();
            Rileggi_dopo_commit(alt);
        }

        // Order states, from the lines as they are now.
        reg.Dichiara(ordini.righe);
        if (!Aggiorna_statoordini(ordini, ordini_bloccati, ordini_caricati, testata.data)) {
            return false;
        }

        // The packaging movement: written while the document moves packaging.
        if (movimento_imballi) {
            Testata_imballi ti;
            ti.numero = numero_imbmov;
            ti.data = data_imbmov;
            ti.numdoc = numero;
            ti.datdoc = t.data;
            ti.mmcc = t.mmcc;
            ti.ssss = t.ssss;
            // A record_imbmov of 0 has a new movement written; otherwise the existing header is
            // brought up to date with the document's number, date and customer.
            p.movimento().Scrivi_testata(reg, d->record_imbmov, ti, causale.codice);
        } else if (opzioni.imballi && d->record_imbmov > 0) {
            // The document has stopped moving packaging, so the movement made by its earlier
            // version goes.
            p.movimento().Elimina_testata(reg, d->record_imbmov);
        }
        // What is left of the stored lines was not reused: the surplus of a movement that has
        // become shorter, or all of them when it has been dropped.
        if (opzioni.imballi)
            p.eliminaRigheImballi();

        // Fidelity card: the stored charge off, the new one on.
        if (modifica && d->carta_salvata > 0 &&
            !Aggiorna_utilizzo_carta(d->carta_salvata, x.clicard, -Arrotonda(2, d->imponibile_salvato))) {
            return false;
        }
        // On the same card the two calls leave the difference: 40,00 off and 120,00 on raise its
        // use by 80,00.
        if (causale.card && testata.record_carta > 0 &&
            !Aggiorna_utilizzo_carta(testata.record_carta, x.clicard, totali.timp)) {
            return false;
        }
        return true;
    };
    // If the locks were not obtained, none of the checks under them has named a field, so a
    // general one is set.
    if (!Esegui_registrazione(passi)) {
        if (!bloccato)
            campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    if (avanzamento)
        avanzamento(QStringLiteral(" chiusura e riapertura tabelle ..."));
    // From here on this is a stored document; when the method returns, the guard declared at its
    // top uses this number to lock the header again.
    m_record_testata = record_testata;
    return true;
}

// Settles who answers for the document. With utepsw 0 it is the user logged in. For a save, 1 asks
// for a user's credentials and 2 for the agent's own password, customers only. For a deletion any
// value but 0 asks for credentials. False means that the confirmation was refused or given up.
bool Documento_trasporto::Conferma_operatore(bool eliminazione)
{
    if (eliminazione) {
        d->operatore_eliminazione = Sessione_corrente().Record_utente;
        if (opzioni.utepsw != 0) {
            int operatore = 0;
            if (!Conferma_credenziali(operatore, QString(), QString()))
                return false;
            d->operatore_eliminazione = operatore;
        }
        // Elimina looks at this flag and takes the user logged in when nobody was confirmed.
        d->operatore_confermato = true;
        return true;
    }
    testata.operatore = Sessione_corrente().Record_utente;
    if (opzioni.utepsw == 1) {
        int operatore = 0;
        if (!Conferma_credenziali(operatore, QString(), QString()))
            return false;
        testata.operatore = operatore;
    } else if (opzioni.utepsw == 2 && causale.cli_for != u"F") {
        // The agent confirms the document with the agent's own password.
        Tabella &a = d->agenti;
        a.Refresh();
        // The agent's code is the record number in AGENTI, so it has to lie within the table.
        if (testata.codage <= 0 || uint32_t(testata.codage) > a.RecCount()) {
            campo_errore = QStringLiteral("AE_CODAGE");
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il codice Agente"));
            return false;
        }
        const uint32_t agente = uint32_t(testata.codage);
        if (!Agente_con_password(a, agente)) {
            campo_errore = QStringLiteral("AE_CODAGE");
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Agente non selezionabile"));
            return false;
        }
        if (!Conferma_agente_password(a, agente)) {
            campo_errore = QStringLiteral("AE_CODAGE");
            return false;
        }
    }
    return true;
}

// Reverses the stored version and deletes the document, with the same steps as Salva. scarico asks
// besides for an unload movement made from the lines; it needs causale_scarico to be set and is
// otherwise passed over. Afterwards the object has no stored document any more, though its fields
// are still filled.
bool Documento_trasporto::Elimina(bool scarico)
{
    Impl &x = *d;
    campo_errore.clear();
    Tenuta_testata tenuta{*this};
    if (!Caricato())
        return false;
    if (testata.stato == u"F") {
        campo_errore = QStringLiteral("ME_DATA");
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Documento Fatturato. Impossibile effettuare modifiche"));
        return false;
    }
    if (m_bloccato_altrove) {
        campo_errore = QStringLiteral("ME_DATA");
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDocumento in uso da altro utente.\n\nImpossibile effettuare "
                                        "variazioni."));
        return false;
    }
    if (causale.codice != d->causale_salvata) {
        campo_errore = QStringLiteral("AE_CODCAUSA");
        Mostra_messaggio(Testo_causale_ddt_fissa);
        return false;
    }
    Tabella &b = x.buffer;
    Tabelle_ordine ordini = x.ordini(causale);
    bool lotti = false, bloccato = false;
    // The unload movement asked for, from the lines of the deleted document.
    const bool movimento = scarico && opzioni.causale_scarico > 0;
    Tabella movmag(QStringLiteral("MOVMAG")), movdet(QStringLiteral("MOVDET"));
    // Opened before any lock is taken, so an archive that cannot be opened stops the deletion
    // while nothing has been touched.
    if (movimento && !Apri_archivi(false, {&movmag, &movdet}, {}, x.catalogo, true))
        return false;
    const Parametri_movimento_automatico scarico_righe{
        .tabelle = {movmag, movdet, x.causamag, x.articoli, x.depositi, x.tab_mag, &x.ordcli, &x.ordmovc},
        .buffer = b,
        .righe = x.bolmov,
        .testata = x.bolle,
        .record_testata = m_record_testata,
        .causale = opzioni.causale_scarico};
    Passi_registrazione passi;
    passi.blocchi = [&](Blocchi_documento &blocchi) {
        // The tables of the generated movement are locked first; those of the document follow in
        // the order Salva uses.
        if (movimento) {
            Blocchi_movimento_generato(blocchi, scarico_righe.tabelle);
            blocchi.Tabella_intera(x.ordmovc);
        }
        blocchi.Record(x.bolle, m_record_testata);
        blocchi.Tabella_intera(x.bolmov);
        if (d->record_alt > 0)
            blocchi.Tabella_intera(x.bolalt);
        if (x.giacenza_clienti(causale))
            blocchi.Tabella_intera(x.clidepar);
        blocchi.Tabella_intera(ordini.righe);
        if (opzioni.imballi && d->record_imbmov > 0) {
            blocchi.Record(x.imbmov, d->record_imbmov);
            blocchi.Tabella_intera(x.imbdet);
        }
        lotti = x.bloccaCartaLotti(blocchi);
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            Torna_su_riga(b, i);
            // Rows that were never stored have nothing to reverse and need no lock.
            if (b.Eof() || b.GetInteger("PUNTA") < 1)
                continue;
            const QString tipopre = b.GetTrimString("TIPOPRE").toUpper();
            // Only what the stored version named is locked, as no new version is posted here.
            // Deposit and packaging rows are added to the article's own record.
            bloccoRigaPrecedente(blocchi, b, tipopre, x.articoli, x.mezzi, x.mezzitel);
            bloccoAccessoriPrecedenti(blocchi, b, x.bolmov, x.depositi_attivi() ? &x.depositi : nullptr,
                                      opzioni.imballi ? &x.imballi : nullptr, &x.imbcli);
        }
    };
    passi.numero = [&] {
        // No number is given in this step; it serves for the second look at the header under the
        // locks.
        bloccato = true;
        x.bolle.Go(m_record_testata);
        x.bolle.Refresh();
        if (x.bolle.Eof() || x.bolle.IsDeleted() || x.bolle.GetTrimString("STATO").toUpper() == u"F") {
            campo_errore = QStringLiteral("ME_DATA");
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Documento Fatturato. Impossibile effettuare modifiche"));
            return false;
        }
        return true;
    };
    passi.documento = QStringLiteral("Eliminazione DDT n° ") + QString::number(testata.numero) +
                      QStringLiteral(" del ") + Data_testo(testata.data);
    passi.scrivi = [&](Registrazione &reg) {
        Posta_ddt p{x, reg, x.magazzino(causale, x.depositi_attivi(), lotti), ordini, opzioni.imballi, d->righe_imbdet};
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            Torna_su_riga(b, i);
            if (b.Eof())
                continue;
            const Riga_precedente pre = Riga_precedente_buffer(b);
            if (pre.punta == 0)
                continue;
            // With true the stored line is deleted once it has been reversed, whether or not the
            // user had removed the row on screen.
            if (!p.storna(pre, testata.stato, true))
                return false;
        }
        p.eliminaScartate();
        if (d->record_alt > 0) {
            x.bolalt.Go(d->record_alt);
            reg.Prima_di_modificare(x.bolalt);
            x.bolalt.Delete();
            x.bolalt.Commit();
            Rileggi_dopo_commit(x.bolalt);
        }
        reg.Dichiara(ordini.righe);
        if (!Aggiorna_statoordini(ordini, ordini_bloccati, ordini_caricati, testata.data)) {
            return false;
        }
        if (opzioni.imballi && d->record_imbmov > 0) {
            // No packaging line has been reused in a deletion, so after the header the whole list
            // of stored lines goes.
            p.movimento().Elimina_testata(reg, d->record_imbmov);
            p.eliminaRigheImballi();
        }
        if (d->carta_salvata > 0 &&
            !Aggiorna_utilizzo_carta(d->carta_salvata, x.clicard, -Arrotonda(2, d->imponibile_salvato))) {
            return false;
        }
        Tabella &m = x.bolle;
        m.Go(m_record_testata);
        reg.Prima_di_modificare(m);
        m.ReplaceLong("N_REGISTRA",
                      d->operatore_confermato ? d->operatore_eliminazione : Sessione_corrente().Record_utente);
        // The operator is committed before the record is marked as deleted, so the deleted header
        // still tells who deleted it.
        m.Commit();
        m.Delete();
        m.Commit();
        Rileggi_dopo_commit(m);
        // The unload movement comes last and belongs to the same bracket: if it fails, the
        // deletion fails with it.
        return !movimento || Genera_movimento_automatico(scarico_righe);
    };
    if (!Esegui_registrazione(passi)) {
        if (!bloccato)
            campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    // With 0 the guard at the top of the method does not lock the deleted header again.
    m_record_testata = 0;
    return true;
}

// Fills the small table printed under the document and gives the number of its rows. Consignment
// stock is put in only when giacenze asks for it; where the packaging summary is on, its rows and
// its count replace the others. For a supplier the answer is 0.
int Documento_trasporto::Riepilogo_cliente(bool giacenze, bool nuovo)
{
    Impl &x = *d;
    Tabella &r = x.clidadt;
    int righe = 0;
    if (causale.cli_for != u"F") {
        r.Zap();
        if (giacenze)
            righe = Riepilogo_giacenze_cliente(r, x.clidepar, x.articoli, testata.mmcc, testata.ssss);
    }
    // The packaging balances replace the consignment rows.
    if (opzioni.riepilogo_imballi && Imballi_cliente())
        righe = Riepilogo_imballi_cliente(r, x.imbcli, x.imballi, testata.mmcc, testata.ssss, nuovo);
    r.GoTop();
    return righe;
}

// With -1 the causal decides whether the consignment stock is printed.
bool Documento_trasporto::Stampa_documento(bool nuovo)
{
    return Stampa_modello(nuovo, nullptr, -1);
}

// Opens the causal's template in the designer with the same sources by name as a print. A source
// added to Stampa_modello has to be added here too, or the designer cannot offer its fields.
void Documento_trasporto::Disegna_modello()
{
    Impl &x = *d;
    report::Report rep;
    if (!Prepara_stampa_documento(rep, causale.modulo, false))
        return;
    x.buffer.SetOrder(0);
    std::unique_ptr<report::Pipeline> pp_bolle =
        std::make_unique<Testata_stampa_ddt>(report::tablePipeline(QStringLiteral("PP_BOLLE"), x.bolle, true), testata);
    auto pp_stampa = report::tablePipeline(QStringLiteral("PP_STAMPA"), x.buffer);
    auto pp_clifor =
        report::tablePipeline(QStringLiteral("PP_CLIFOR"), causale.cli_for != u"F" ? x.clienti : x.fornitor, true);
    auto pp_ditta = report::tablePipeline(QStringLiteral("PP_DITTA"), x.ditta, true);
    auto pp_condpag = report::tablePipeline(QStringLiteral("PP_CONDPAG"), x.condpag, true);
    auto pp_articoli = report::tablePipeline(QStringLiteral("PP_ARTICOLI"), x.articoli, true);
    auto pp_mezzi = report::tablePipeline(QStringLiteral("PP_MEZZI"), x.mezzi, true);
    auto pp_clidepar = report::tablePipeline(QStringLiteral("PP_CLIDEPAR"), x.clidadt);
    const std::initializer_list<report::Pipeline *> fonti = {pp_bolle.get(), pp_stampa.get(),  pp_clifor.get(),
                                                             pp_ditta.get(), pp_condpag.get(), pp_articoli.get(),
                                                             pp_mezzi.get(), pp_clidepar.get()};
    for (report::Pipeline *p : fonti)
        rep.attach(p);
    if (!rep.templateFileName.isEmpty())
        rep.showDesigner();
    // The sources are local to this method, so the report has to let go of them before they are
    // destroyed.
    for (report::Pipeline *p : fonti)
        rep.detach(p);
}

// The pages go into pagine. The caller decides about the consignment stock, so neither that nor
// the reprint is asked about.
bool Documento_trasporto::Ristampa_documento(report::PageList &pagine, bool giacenze)
{
    return Stampa_modello(false, &pagine, giacenze ? 1 : 0);
}

// The common path of prints and reprints. ristampa not null means a reprint: stored totals, no PDF
// copy, no name of who entered the document. scelta_giacenze is -1 to follow the causal, else 0 or
// 1. On false errore_stampa gives the reason; it stays empty when there was no stored document or
// its state is I.
bool Documento_trasporto::Stampa_modello(bool nuovo, report::PageList *ristampa, int scelta_giacenze)
{
    Impl &x = *d;
    file_pdf.clear();
    errore_stampa.clear();
    if (!Caricato() || testata.stato == u"I")
        return false;
    auto stato = [this](const char *testo) {
        if (stato_stampa)
            stato_stampa(QString::fromUtf8(testo));
    };
    stato(" preparazione per la stampa ...");
    const bool cliente = causale.cli_for != u"F";
    // The customer's consignment stock printed with the document.
    bool giacenze = false;
    x.tab_mag.GoTop();
    const QString clidep = Campo_maiuscolo(x.tab_mag, "CLIDEP");
    if (scelta_giacenze >= 0) {
        giacenze = cliente && scelta_giacenze > 0;
    } else if (cliente &&
               (x.tab_mag.FieldNum("CLIDEP") <= 0 || (!clidep.isEmpty() && QStringLiteral("ST").contains(clidep)))) {
        // S prints the stock, R asks, anything else leaves it out. The empty CLIDEP had to be
        // excluded in the condition above, because contains is true for an empty string.
        if (causale.agg_pre4 == u"S")
            giacenze = true;
        else if (causale.agg_pre4 == u"R")
            giacenze = Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vuole riportare nel modello di stampa il "
                                                      "riepilogo delle\ngiacenze articoli del cliente ?"),
                                       QStringLiteral(" Magazzino Clienti "), 36) == Si;
    }
    report::Report rep;
    if (!Prepara_stampa_documento(rep, causale.modulo, giacenze)) {
        // No template: nothing printed, no PDF copy; the form says so.
        errore_stampa = QStringLiteral("Modello di stampa \"") + causale.modulo.trimmed() +
                        QStringLiteral("\" della causale non disponibile.");
        return false;
    }
    // Filled before the print starts, since PP_CLIDEPAR walks through these rows.
    Riepilogo_cliente(giacenze, nuovo);
    Tabella &anag = cliente ? x.clienti : x.fornitor;
    anag.SetOrder(1);
    anag.Seek(Numero_con_spazi(testata.mmcc, 4) + Numero_con_spazi(testata.ssss, 4));
    // Header, customer or supplier and company are printed from the record their table stands on,
    // so each is placed here.
    x.bolle.Go(m_record_testata);
    x.ditta.GoTop();
    // A supplier's document reprinted has no payment terms.
    const bool termini =
        (cliente || !ristampa) && testata.pagamento > 0 && uint32_t(testata.pagamento) <= x.condpag.RecCount();
    if (termini)
        x.condpag.Go(uint32_t(testata.pagamento));
    x.buffer.SetOrder(0);
    std::unique_ptr<report::Pipeline> pp_bolle =
        std::make_unique<Testata_stampa_ddt>(report::tablePipeline(QStringLiteral("PP_BOLLE"), x.bolle, true), testata);
    auto pp_stampa = report::tablePipeline(QStringLiteral("PP_STAMPA"), x.buffer);
    auto pp_clifor = report::tablePipeline(QStringLiteral("PP_CLIFOR"), anag, true);
    auto pp_ditta = report::tablePipeline(QStringLiteral("PP_DITTA"), x.ditta, true);
    auto pp_condpag = report::tablePipeline(QStringLiteral("PP_CONDPAG"), x.condpag, true);
    auto pp_articoli = report::tablePipeline(QStringLiteral("PP_ARTICOLI"), x.articoli, true);
    auto pp_mezzi = report::tablePipeline(QStringLiteral("PP_MEZZI"), x.mezzi, true);
    auto pp_clidepar = report::tablePipeline(QStringLiteral("PP_CLIDEPAR"), x.clidadt);
    pp_condpag->enabled = termini;
    // Each printed line puts the article (or vehicle) source on its record.
    pp_stampa->traversal = [&](report::Pipeline &) {
        const QString tipo = x.buffer.GetTrimString("TIPO").toUpper();
        const QString speciale = Codice_riga_speciale(x.buffer.GetTrimString("ARTICOLO"));
        const uint32_t rec = uint32_t(std::max(0, x.buffer.GetInteger("RECART")));
        // Only plain and ".7" lines name an article or vehicle. For the others both sources are
        // switched off, or the article of the line before would be printed again.
        const bool merce = speciale.isEmpty() || speciale == u".7";
        pp_articoli->enabled = merce && tipo == u"A" && rec > 0;
        pp_mezzi->enabled = merce && tipo == u"M" && rec > 0;
        if (pp_articoli->enabled)
            x.articoli.Go(rec);
        if (pp_mezzi->enabled)
            x.mezzi.Go(rec);
    };
    for (report::Pipeline *p : {pp_bolle.get(), pp_stampa.get(), pp_clifor.get(), pp_ditta.get(), pp_condpag.get(),
                                pp_articoli.get(), pp_mezzi.get(), pp_clidepar.get()})
        rep.attach(p);
    Margini_postazione(rep);
    // A template need not have each of these labels; a missing one is passed over.
    auto imposta = [&](const QString &nome, const QString &valore) {
        if (rep.element(nome))
            Imposta_elemento_report(rep, nome, valore, Elemento_label);
    };
    auto importo = [](double v) {
        return Formatta_picture(v, {.picture = QStringLiteral("@ZE 999.999.999.999,99"), .decimali = 2});
    };
    // Worked out afresh for the labels, with the net amounts written into the rows since no vector
    // is passed. On a reprint the stored header sums take the place of the computed ones.
    Calcola_totali(true, nullptr, nullptr, ristampa != nullptr);
    // The loop runs to the maximum and not to the rows in use, so the labels of unused rows are
    // emptied and do not print the template's own text.
    for (int k = 0; k < Riepilogo_iva::kMassimo; ++k) {
        const Riga_riepilogo_iva &r = totali.riepilogo.righe[k];
        const QString n = QString::number(k + 1);
        const bool usata = k < totali.riepilogo.usate;
        imposta(QStringLiteral("LBS_TMER") + n, usata ? importo(r.merce) : QString());
        imposta(QStringLiteral("LBS_TSCO") + n, usata ? importo(r.sconto) : QString());
        imposta(QStringLiteral("LBS_TSPE") + n, usata ? importo(r.esclusi + r.spese_marcate) : QString());
        imposta(QStringLiteral("LBS_TNET") + n, usata ? importo(r.merce_netta) : QString());
        imposta(QStringLiteral("LBS_TIMP") + n, usata ? importo(r.imponibile) : QString());
        imposta(QStringLiteral("LBS_TIVA") + n, usata ? importo(r.iva) : QString());
        imposta(QStringLiteral("LBS_TECO") + n, importo(0));
        imposta(QStringLiteral("LBS_ALI") + n, usata ? r.etichetta : QString());
    }
    imposta(QStringLiteral("LBS_SCONTI"), totali.riepilogo.righe[0].sconti);
    imposta(QStringLiteral("LBS_IVANONDET"),
            totali.iva_non_detraibile != 0
                ? QStringLiteral("Iva non detraibile per il cliente € ") + importo(totali.iva_non_detraibile).trimmed()
                : QString());
    imposta(QStringLiteral("LBS_TMER"), importo(totali.tmer));
    imposta(QStringLiteral("LBS_TSCO"), importo(totali.tsco));
    imposta(QStringLiteral("LBS_TSPE"), importo(totali.tspe));
    imposta(QStringLiteral("LBS_TNET"), importo(totali.tnet));
    imposta(QStringLiteral("LBS_TIMP"), importo(totali.timp));
    imposta(QStringLiteral("LBS_TIVA"), importo(totali.tiva));
    imposta(QStringLiteral("LBS_TOTGEN"), importo(totali.tgen));
    imposta(QStringLiteral("LBS_TECO"), importo(0));
    imposta(QStringLiteral("LBS_BOLLI"), importo(0));
    imposta(QStringLiteral("LBS_ACCONTO"), importo(totali.acconto));
    // Total less down payment, which for split payment already contains the VAT; a supplier's
    // document gets 0.
    imposta(QStringLiteral("LBS_APAGARE"), importo(cliente ? Arrotonda(2, totali.tgen - totali.acconto) : 0.0));
    QString scadenze[2];
    // Eight instalments share two labels: k / 4 puts the first four in one and the last four in
    // the other.
    for (int k = 0; k < 8; ++k)
        if (!totali.etichette[k].isEmpty())
            scadenze[k / 4] += totali.etichette[k] + QStringLiteral("  ");
    imposta(QStringLiteral("LBS_SCADENZE14"), scadenze[0]);
    imposta(QStringLiteral("LBS_SCADENZE58"), scadenze[1]);
    imposta(QStringLiteral("LBS_TIPOPAG"), termini ? x.condpag.GetTrimString("PAGAMENTO") : QString());
    // The agent's name and the job's description as the form shows them.
    QString agente;
    x.agenti.Refresh();
    if (testata.codage > 0 && uint32_t(testata.codage) <= x.agenti.RecCount()) {
        x.agenti.Go(uint32_t(testata.codage));
        if (!x.agenti.IsDeleted())
            agente = x.agenti.GetTrimString("NOMINATIVO");
    }
    imposta(QStringLiteral("LBS_DESCAGE"), agente);
    QString commessa;
    int trovata = 0;
    if (testata.commessa != 0)
        Cerca_commessa(int(testata.commessa), commessa, trovata, false, nullptr);
    imposta(QStringLiteral("LBS_DESCCOM"), commessa);
    imposta(QStringLiteral("LBS_UTENTE"),
            Sessione_corrente().Codice_utente + QStringLiteral(" - ") + Sessione_corrente().Nome_utente);
    imposta(QStringLiteral("LBS_AREAIMG"), Sessione_corrente().Area_immagini + QStringLiteral("\\"));
    // A reprint does not name who entered the document.
    if (!ristampa) {
        QString inserito;
        Codice_utente_da_indice(testata.operatore, inserito);
        imposta(QStringLiteral("LBS_UTEINS"), inserito);
    }
    QString sconto_merce;
    // The description of the VAT code in SCO_MERCE follows the amount when it is found; otherwise
    // the amount stands alone.
    if (totali.sconto_merce != 0) {
        QString iva;
        Tabella &ti = x.tab_iva;
        x.tab_mag.GoTop();
        const QString codice = Campo_maiuscolo(x.tab_mag, "SCO_MERCE");
        ti.SetOrder(1);
        if (!codice.isEmpty() && ti.Seek(codice))
            iva = ti.GetTrimString("DESCRIZION");
        sconto_merce = QStringLiteral("Sconto Incondizionato Merce : € ") + importo(totali.sconto_merce).trimmed() +
                       QStringLiteral(" ") + iva;
    }
    imposta(QStringLiteral("LBS_DSCONTOMERCE"), sconto_merce);

    // The PDF copy in the month folder of the document (a reprint leaves it).
    const QString cartella = ristampa ? QString() : Cartella_documenti(testata.data, QStringLiteral("DDT"), false);
    // Signature: the template's picture, filled when the customer signs.
    const bool firmato = Firma_documento(rep, cartella, firma);
    // Without a folder, as on a reprint, there is no PDF, and the print goes on all the same.
    if (!cartella.isEmpty()) {
        const QString nome = Nome_file_pdf();
        const QString destinazione = QDir(cartella).filePath(nome);
        // A copy made by an earlier save is written anew even if nobody asked for a PDF, because
        // it would no longer match the changed document.
        const bool esisteva = !nuovo && QFile::exists(destinazione);
        if (genera_pdf || invia_pdf || firmato || esisteva) {
            stato(" preparazione file di stampa PDF ...");
            bool copia = true;
            // From here on copia turns false at the first failure and the later steps look at it,
            // so a PDF that cannot be made does not keep the document from being printed.
            if (QFile::exists(destinazione) && !QFile::remove(destinazione)) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFILE : ") + nome + QStringLiteral("\n\nAREA : ") +
                                 cartella +
                                 QStringLiteral("\n\nIMPOSSIBILE ELIMINARE IL FILE PDF PRECEDENTEMENTE GENERATO.\n\n"
                                                " - file precedente non più attendibile\n - non sarà possibile "
                                                "inviare l'eventuale Email."));
                copia = false;
            }
            // The PDF is made in the common area first and copied to its place when complete, so a
            // failed export leaves no partial file among the documents.
            const QString scambio = QDir(Sessione_corrente().Area_comune_2).filePath(nome);
            if (copia && QFile::exists(scambio) && !QFile::remove(scambio)) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFILE : ") + nome +
                                 QStringLiteral("\n\nIMPOSSIBILE ELIMINARE IL FILE PDF DI SCAMBIO.\n\n - file non più "
                                                "attendibile\n - non sarà possibile inviare l'eventuale Email."));
                copia = false;
            }
            // The first button tries again as often as the user wants; any other answer gives the
            // PDF up.
            while (copia && !Report_in_pdf(rep, scambio)) {
                if (Messaggio_pulsanti(
                        QStringLiteral("ATTENZIONE !\n\nErrore di creazione del documento in PDF.\n\nCosa fare ?"),
                        QStringLiteral(" FILE PDF "), {QStringLiteral("Riprova"), QStringLiteral("Abbandona")}) != 1)
                    copia = false;
            }
            if (copia) {
                // file_pdf is set only when the copy has arrived, so it stays empty when there is
                // nothing to attach to a mail. The file in the common area is removed in either
                // case.
                if (QFile::copy(scambio, destinazione))
                    file_pdf = destinazione;
                else
                    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFILE : ") + nome + QStringLiteral("\n\nAREA : ") +
                                     cartella +
                                     QStringLiteral("\n\nIMPOSSIBILE GENERARE IL FILE.\n\nNon sarà possibile "
                                                    "inviare l'eventuale Email."));
                QFile::remove(scambio);
            }
        }
    }
    stato(" preparazione di stampa ...");
    // A new document and a reprint go ahead without a question; a document saved again asks first.
    // A no is not a failure, so ok stays true.
    const bool stampa = nuovo || ristampa ||
                        Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vuole ristampare il Documento ?"),
                                        QStringLiteral(" Stampa "), 292) == Si;
    bool ok = true;
    if (stampa) {
        QString errore;
        // With a collector the pages are gathered for the caller; without one this is null and the
        // report prints normally.
        rep.collector = ristampa;
        ok = rep.print(&errore);
        rep.collector = nullptr;
        if (!ok)
            errore_stampa = errore.isEmpty() ? QStringLiteral("Stampa non riuscita.") : errore;
    }
    // The sources end with this method, so the report must let go of them here, after a failed
    // print too.
    for (report::Pipeline *p : {pp_bolle.get(), pp_stampa.get(), pp_clifor.get(), pp_ditta.get(), pp_condpag.get(),
                                pp_articoli.get(), pp_mezzi.get(), pp_clidepar.get()})
        rep.detach(p);
    return ok;
}

} // namespace vorn
