/*
 * Fills, prices, checks and numbers a customer document (quotes and orders among them) over the
 * tables of one Archivi_cliente. Usa_archivi_cliente comes first, because the other methods reach
 * their tables through m_arc. Applica_cliente then sets the customer data that pricing, totals and
 * checks read, while Carica_riga and Aggiungi_riga fill the line buffer and keep the running sums
 * in correnti in step with it. Ok_Documento is the gate before a save and leaves in campo_errore
 * the control to focus. Blocco_testata, Numero_salvataggio and Testata_salvataggio are the pieces
 * for the lock, number and write steps, and each treats a loaded document differently from a new
 * one.
 */
#include "lib/documenti/documento_cliente.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/password_agente.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/archivi_cliente.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/controlli_righe_documento.h"
#include "lib/documenti/base/descrizioni_lingua.h"
#include "lib/documenti/base/fido.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/prezzi.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_digitate.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/conti.h"
#include "lib/liste/ricerche.h"
#include "lib/liste/ricerche_documenti.h"
#include "platform/table/table_error.h"

#include <algorithm>

#include <string_view>

namespace vorn {

namespace {

// Special codes whose lines carry no quantity: Ok_Documento asks them for neither quantity nor
// price, and they do not count as goods.
bool speciale135Documento(const QString &speciale)
{
    return speciale == u".1" || speciale == u".3" || speciale == u".5";
}

} // namespace

// The tables common to customer documents come first, then those that tabelle_proprie() adds for
// the concrete document. The vector holds addresses, so it is valid only while this object lives.
std::vector<Tabella *> Archivi_cliente::tabelle()
{
    std::vector<Tabella *> t{&agenti,   &artagg,  &articoli, &artnote, &arttra,  &artvar,   &causamag,
                             &clidesti, &clienti, &clstofat, &condgru, &condpag, &condvend, &ditta,
                             &fasceor,  &fascepr, &fatest,   &listini, &mezzi,   &preventi, &tab_agg,
                             &tab_cls,  &tab_dep, &tab_iva,  &tab_mag};
    for (Tabella *p : tabelle_proprie())
        t.push_back(p);
    return t;
}

// contatore is the field of tab_mag with the last number used; campo_qta is the quantity field
// read in both the archive lines and the buffer. Passing the names in lets one code serve
// documents whose fields are called differently.
Documento_cliente::Documento_cliente(const char *contatore, const char *campo_qta)
    : m_contatore(contatore), m_campo_qta(campo_qta)
{
}

Documento_cliente::~Documento_cliente() = default;

// The account stays 0/0 unless both parts are positive and Trova_conto finds it. Ok_Documento
// refuses lines with unit "IM" while either part is 0.
void Documento_cliente::Leggi_conto_costi()
{
    conto_costi_mmcc = conto_costi_ssss = 0;
    Tabella &agg = m_arc->tab_agg;
    agg.Refresh();
    agg.GoTop();
    if (agg.Eof())
        return;
    Conto_cercato c{.mmcc = Campo_intero(agg, "TA_MMCCCOS"), .ssss = Campo_intero(agg, "TA_SSSSCOS"), .tipo = "P"};
    if (c.mmcc > 0 && c.ssss > 0 && Trova_conto(c) > 0) {
        conto_costi_mmcc = c.mmcc;
        conto_costi_ssss = c.ssss;
    }
}

// The same object is kept twice: typed in m_arc for this class, and through the base for its
// buffer and table lookups. It must outlive the document, since only its address is stored.
void Documento_cliente::Usa_archivi_cliente(Archivi_cliente &archivi)
{
    m_arc = &archivi;
    Usa_archivi(archivi);
}

// A proposal, not a reservation: a counter at 41 gives 42, an empty settings table gives 1, and
// nothing is written. It leaves tab_mag on its first record.
int Documento_cliente::Numero_disponibile()
{
    Tabella &m = m_arc->tab_mag;
    m.GoTop();
    return m.Eof() ? 1 : m.GetLong(m_contatore) + 1;
}

// Belongs under the locks of Blocco_testata. A loaded document keeps its number and only needs its
// header record to be still there; a new one has its number confirmed or assigned, and numero then
// returns the final value.
bool Documento_cliente::Numero_salvataggio(int &numero, const QString &nome, const QString &campo_sigla)
{
    const auto stato = [this](const QString &testo) {
        if (avanzamento)
            avanzamento(testo);
    };
    const auto aggiornamento = [&] {
        stato(QStringLiteral(" Aggiornamento ") + nome + QStringLiteral(" n° ") + QString::number(numero) +
              QStringLiteral(" del ") + Data_testo(Testata().data) + QStringLiteral(" in corso..."));
        return true;
    };
    if (Caricato()) {
        if (Record_vivo(Testate(), m_record_testata))
            return aggiornamento();
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! ") + nome + QStringLiteral(" inesistente in archivio"));
        return false;
    }
    if (numero <= 0)
        stato(QStringLiteral(" Assegnazione numero in corso ..."));
    Tabella &m = m_arc->tab_mag;
    Parametri_numero_cliente p{.contatore = m_contatore,
                               .data = Testata().data,
                               .documento = nome,
                               .campo_sigla = campo_sigla,
                               .numero = numero};
    const bool ok = Conferma_numero_cliente(m, Testate(), p);
    // Copied back before the result is tested, so a refusal too hands the caller the number and
    // the control to focus.
    numero = p.numero;
    campo_errore = p.campo_errore;
    if (!ok)
        return false;
    if (p.assegnato) {
        // A number taken stays taken.
        m.GoTop();
        // The counter is committed on its own, outside any Registrazione, so undoing a failed
        // write later does not give the number back: a gap can appear, but not a second document
        // on the same number.
        m.ReplaceLong(m_contatore, numero);
        m.Commit();
        Rileggi_dopo_commit(m);
    }
    return aggiornamento();
}

// A loaded document locks its own header. A new one has no header yet, so it locks the settings
// record that holds the counter; otherwise two workstations could read the same last number and
// both take the next.
void Documento_cliente::Blocco_testata(Blocchi_documento &blocchi)
{
    if (Caricato())
        blocchi.Record(Testate(), m_record_testata);
    else
        blocchi.Record(m_arc->tab_mag, 1, QStringLiteral("Tabella Magazzino"));
}

// Returns the header record the save writes to: the existing one, or one appended inside the
// bracket. 0 means the bracket was undone and the message shown, so the caller must not go on
// writing.
uint32_t Documento_cliente::Testata_salvataggio(Registrazione &reg, int numero, const QDate &data)
{
    if (Caricato())
        return m_record_testata;
    try {
        return Accoda_testata_documento(reg, Testate(), numero, data);
    } catch (const TableError &) {
        // Without a table name there is no message to build here, so the error goes on to whoever
        // runs the write step.
        if (Nome_testate().isEmpty())
            throw;
        // The exception ends in this handler, so the undo has to be made here before returning.
        reg.Annulla(false);
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa Tabella ") + Nome_testate() +
                         QStringLiteral(" è bloccata da altro utente.\nImpossibile confermare il documento."));
        return 0;
    }
}

// Values are cleared even with the archives closed; settings and announced number are read only
// when they are open. The header fields themselves are not touched here.
void Documento_cliente::Azzera_documento(const QString &scaduti)
{
    totali = {};
    correnti = {};
    cliente = {};
    maggiorazione_pagamento = 0;
    record_destinazione = 0;
    campo_errore.clear();
    m_record_testata = 0;
    if (!m_arc->aperto)
        return;
    Tabella &m = m_arc->tab_mag;
    m.GoTop();
    impostazioni = {};
    if (!m.Eof()) {
        // FieldNum guards against a settings table without this field. A value of 0 switches off
        // the minimum price check in Ok_Documento.
        impostazioni.maggiorazione_costo = m.FieldNum("MAGGSCOSTO") > 0 ? m.GetDouble("MAGGSCOSTO") : 0;
        impostazioni.sco_merce = Campo_maiuscolo(m, "SCO_MERCE");
        impostazioni.scaduto = Modo_scaduto(m, scaduti);
        impostazioni.giorni_riba = Campo_intero(m, "GGRIBA");
        impostazioni.fatture_aperte = Campo_intero(m, "NUMDOCAPE");
    }
    m_arc->numero_annunciato = Numero_disponibile();
}

// The payment code is the record number in condpag. The result is the code itself, or 0 when no
// live record answers to it, and the surcharge follows in both cases. On success condpag stays on
// that record, which Applica_cliente relies on to read the discount.
int Documento_cliente::Applica_pagamento(int codice)
{
    Tabella &cp = m_arc->condpag;
    cp.Refresh();
    // A negative code is raised to 0 first: cast directly, -1 would become record 4294967295.
    if (!Record_vivo(cp, uint32_t(std::max(0, codice)))) {
        maggiorazione_pagamento = 0;
        return 0;
    }
    maggiorazione_pagamento = cp.GetDouble("MAGGIORAZI");
    return codice;
}

// With completo the customer has just been chosen and its defaults go into the header; without it
// only the customer's facts in cliente and its account are refreshed. When the record is gone
// nothing is changed and false is returned.
bool Documento_cliente::Applica_cliente(uint32_t record, bool completo)
{
    Tabella &c = m_arc->clienti;
    Testata_cliente &t = Testata();
    c.Refresh();
    if (!Record_vivo(c, record))
        return false;
    // The two tests together demand the stars in the first two columns and nothing but blanks
    // after them: "**" and "**  " block the customer, " **" and "**A" do not.
    if (completo && c.GetString("NOTE2").trimmed() == u"**" && c.GetString("NOTE2").startsWith(u"**")) {
        // The quote has its own text; the counter tells the document.
        Mostra_messaggio(std::string_view(m_contatore) == "N_PREVENTI"
                             ? QStringLiteral("ATTENZIONE ! Impossibile emettere Preventivi per questo cliente")
                             : QStringLiteral("ATTENZIONE ! Impossibile emettere ordini per questo cliente"));
        cliente = {};
        t.mmcc = t.ssss = 0;
        return false;
    }
    cliente = {};
    cliente.record = record;
    cliente.nome = c.GetTrimString("RAG_SOC");
    cliente.iva = c.GetTrimString("IVA_AGE").toUpper();
    cliente.esenzione = c.GetTrimString("ESE_IVA").toUpper();
    cliente.split_payment = c.GetInteger("SPLITPAY");
    // Two dashes anywhere in the notes exempt the customer from the minimum price check in
    // Ok_Documento.
    cliente.esente_ricarico = c.GetString("NOTE2").contains(QStringLiteral("--"));
    t.mmcc = c.GetInteger("MMCC");
    t.ssss = c.GetInteger("SSSS");
    if (const int vettore = c.GetInteger("COD_VET"); vettore > 0) {
        int trovato = 0;
        // A carrier that cannot be found leaves the name blank; it does not refuse the customer.
        if (Cerca_vettore(vettore, cliente.vettore, trovato, false, nullptr, true) <= 0)
            cliente.vettore.clear();
    }
    // The defaults below would overwrite the price list, discounts, address, payment and agent
    // saved with a loaded document, so they are applied there only when Predefiniti_se_caricato()
    // allows it.
    if (!completo || (Caricato() && !Predefiniti_se_caricato()))
        return true;
    const int listino = c.GetInteger("LISTINO");
    // Only lists 1 to 30 exist for the header: a customer with 0 or 31 gets list 1.
    t.listino = listino >= 1 && listino <= 30 ? listino : 1;
    t.sconto1 = c.GetDouble("SCONTO_1");
    t.sconto2 = c.GetDouble("SCONTO_2");
    record_destinazione = 0;
    t.desti_cons = c.GetTrimString("DESTI_CONS");
    t.indir_cons = c.GetTrimString("INDIR_CONS");
    t.caplo_cons = c.GetTrimString("CAPLO_CONS");
    int pagamento = Applica_pagamento(c.GetInteger("COD_PAG"));
    if (pagamento == 0) {
        // The settings' default payment as it stands now.
        Tabella &m = m_arc->tab_mag;
        m.Refresh();
        m.GoTop();
        pagamento = Applica_pagamento(m.Eof() ? 0 : Campo_intero(m, "CODPAGAME"));
    }
    t.pagamento = pagamento;
    // condpag still stands on the record that Applica_pagamento found. Moving the table in between
    // would take the discount of another payment.
    t.scontopag = pagamento > 0 ? m_arc->condpag.GetDouble("SCONTO") : 0;
    const int agente = c.GetInteger("COD_AGE");
    // The agent code is a record number as well. An agent no longer live gives 0, and with it no
    // commission.
    t.codage = Record_vivo(m_arc->agenti, uint32_t(std::max(0, agente))) ? agente : 0;
    t.provage = t.codage > 0 ? c.GetDouble("PROV_AGENT") : 0;
    if (t.desti_cons.isEmpty() && t.indir_cons.isEmpty() && t.caplo_cons.isEmpty())
        t.desti_cons = QStringLiteral("IDEM");
    Dopo_cliente(c);
    return true;
}

// Re-reads what a stored header refers to. Missing customers, payments, agents or jobs are
// reported but do not stop the load; with pagamento_agente the last three are also set to 0, which
// makes Ok_Documento ask for a payment again.
void Documento_cliente::Applica_cliente_testata(bool pagamento_agente)
{
    Archivi_cliente &x = *m_arc;
    Testata_cliente &t = Testata();
    Tabella &c = x.clienti;
    // Kept before the checks below can set these codes to 0, so the values as stored remain known.
    codici_letti = {t.pagamento, t.codage, t.commessa};
    c.Refresh();
    c.SetOrder(1);
    if (t.mmcc > 0 && t.ssss > 0 && c.Seek(Numero_con_spazi(t.mmcc, 4) + Numero_con_spazi(t.ssss, 4)))
        Applica_cliente(c.RecNo(), false);
    else
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente inesistente"));
    if (pagamento_agente) {
        const int pagamento = t.pagamento;
        t.pagamento = Applica_pagamento(pagamento);
        // A header stored without a payment stays silent; the message is for a code that was there
        // and no longer resolves.
        if (t.pagamento == 0 && pagamento != 0)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo di Pagamento inesistente"));
        x.agenti.Refresh();
        if (t.codage > 0 && !Record_vivo(x.agenti, uint32_t(t.codage))) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Agente inesistente"));
            t.codage = 0;
        }
        QString descrizione;
        int trovato = 0;
        if (t.commessa > 0 && Cerca_commessa(t.commessa, descrizione, trovato, false, nullptr) <= 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Commessa inesistente"));
            t.commessa = 0;
        }
    }
    record_destinazione = Cerca_destinazione();
}

// Finds the customer's destination by its address alone, ignoring case and outer blanks. With two
// destinations at one address the first in index order wins; 0 means no address or no match.
uint32_t Documento_cliente::Cerca_destinazione()
{
    const Testata_cliente &t = Testata();
    Tabella &clidesti = m_arc->clidesti;
    const QString cerca = t.indir_cons.trimmed().toUpper();
    if (cerca.isEmpty())
        return 0;
    clidesti.SetOrder(1);
    // Soft seek lands on the customer's first destination, or past it when there is none, and the
    // loop condition then tells which. It is switched off at once because the setting stays with
    // the table and would change later exact seeks.
    clidesti.SetSoftSeek(true);
    clidesti.Seek(Numero_con_spazi(t.mmcc, 4) + Numero_con_spazi(t.ssss, 4));
    clidesti.SetSoftSeek(false);
    for (; !clidesti.Eof() && clidesti.GetInteger("MMCC") == t.mmcc && clidesti.GetInteger("SSSS") == t.ssss;
         clidesti.Skip(1))
        if (clidesti.GetTrimString("INDIR_CONS").toUpper() == cerca)
            return clidesti.RecNo();
    return 0;
}

// Collects what the archives know about a line's code. recart 0 means no archive record, either
// because the code is special or because it was not found, and the other fields then keep their
// defaults.
Dati_riga_archivio Documento_cliente::Dati_archivio_riga(const QString &tipo, const QString &articolo, bool condizioni)
{
    Archivi_cliente &x = *m_arc;
    Dati_riga_archivio r;
    const QString s = Codice_riga_speciale(articolo);
    if (articolo.isEmpty() || s == u".1" || s == u".2" || s == u".3" || s == u".5")
        return r;
    r.recart = x.cercaCodice(tipo, articolo);
    if (r.recart == 0)
        return r;
    if (tipo == u"A") {
        r.gruppo = x.articoli.GetTrimString("GRUPPO").toUpper();
        r.ubicazione = x.articoli.GetTrimString("UBICAZIONE");
        const QString stam = x.articoli.GetTrimString("CODICESTAM").toUpper();
        // The search uses the articoli table itself, so DESC is read from the linked article, and
        // the table is then moved back to the line's own article.
        if (!stam.isEmpty() && Trova_articolo(stam, x.articoli) > 0)
            r.descsta = x.articoli.GetTrimString("DESC");
        if (x.articoli.RecNo() != r.recart)
            x.articoli.Go(r.recart);
        Condizioni_lette cv;
        const Testata_cliente &t = Testata();
        // The conditions are searched per customer and article; callers that know there are none
        // pass condizioni false and spare the search.
        if (condizioni && Trova_condizioni_vendita(t.mmcc, t.ssss, articolo, cv, &x.condvend, true) > 0)
            r.cliart = cv.codice_cliente;
    } else if (tipo == u"V") {
        r.tipocodice = x.artvar.GetInteger("TIPOCODICE");
        r.tipoinp = x.artvar.GetInteger("TIPOINP");
    } else if (tipo == u"M") {
        r.gruppo = x.mezzi.GetTrimString("GRUPPO").toUpper();
    }
    return r;
}

// One seek answers for the whole document. Passed on as senza_condizioni, the answer lets
// Carica_riga skip the condition search on each line. A header without a customer counts as having
// none.
bool Documento_cliente::Cliente_senza_condizioni()
{
    const Testata_cliente &t = Testata();
    if (t.mmcc <= 0 || t.ssss <= 0)
        return true;
    Tabella &c = m_arc->condvend;
    c.Refresh();
    c.SetOrder(1);
    c.SetSoftSeek(true);
    c.Seek(Numero_con_spazi(t.mmcc, 4) + Numero_con_spazi(t.ssss, 4));
    c.SetSoftSeek(false);
    return c.Eof() || c.GetInteger("MMCC") != t.mmcc || c.GetInteger("SSSS") != t.ssss;
}

// Appends archive row r to the buffer: the stored fields are copied first, then the fields derived
// from today's archives are written over them, then the line is added to correnti. Loading the
// same row twice would count it twice.
Dati_riga_archivio Documento_cliente::Carica_riga(Tabella &righe, uint32_t r, const Caricamento_righe_cliente &come)
{
    Tabella &b = m_arc->buffer;
    if (righe.RecNo() != r || righe.Eof())
        righe.Go(r);
    const QString tipo = righe.GetTrimString("TIPO").toUpper();
    const QString articolo = righe.GetTrimString("ARTICOLO").toUpper();
    const QString um = righe.GetString("UM");
    const double qta = righe.GetDouble(m_campo_qta), importo = righe.GetDouble("IMPORTO");
    b.AppendBlank();
    // A caller loading many lines can supply a plan made once; without it the fields are matched
    // for this row alone.
    if (come.copia)
        come.copia->Copia(b, righe);
    else
        Copia_record(b, righe);
    const Dati_riga_archivio k = Dati_archivio_riga(tipo, articolo, !come.senza_condizioni);
    b.ReplaceDouble("RECART", k.recart);
    b.ReplaceString("GRUPPO", k.gruppo);
    b.ReplaceString("DESCSTA", k.descsta);
    b.ReplaceString("CLIART", k.cliart);
    b.ReplaceDouble("TIPOCODICE", k.tipocodice);
    b.ReplaceDouble("TIPOINP", k.tipoinp);
    // PUNTA ties the buffer line to the archive row it came from.
    b.ReplaceDouble("PUNTA", r);
    correnti.Applica(
        '+', Parti_riga_archivio(tipo, articolo, um, k, qta, importo,
                                 righe.FieldNum("GARANZIA") > 0 && righe.GetTrimString("GARANZIA").toUpper() == u"S"));
    // Whatever the copy or the lookups did to the position, the caller finds righe on r again and
    // can step on from there.
    if (righe.RecNo() != r)
        righe.Go(r);
    return k;
}

Parti_riga Parti_riga_archivio(const QString &tipo, const QString &articolo, const QString &um,
                               const Dati_riga_archivio &k, double qta, double importo, bool garanzia)
{
    return Parti_riga_memorizzata({.tipo = tipo,
                                   .articolo = articolo,
                                   .um = um,
                                   .recart = k.recart,
                                   .tipocodice = k.tipocodice,
                                   .tipoinp = k.tipoinp,
                                   .qta = qta,
                                   .importo = importo,
                                   .garanzia = garanzia});
}

// True: the line has been turned into a special one, type V without archive record, and committed,
// and tipo is left alone. False: nothing is written and tipo holds the line's type or the default,
// ready for Codice_riga.
bool Documento_cliente::Riga_speciale(const QString &codice, QString &tipo)
{
    Tabella &b = m_arc->buffer;
    if (!Codice_riga_speciale(codice).isEmpty()) {
        b.ReplaceString("ARTICOLO", codice);
        b.ReplaceString("TIPO", QStringLiteral("V"));
        b.ReplaceDouble("RECART", 0);
        b.Commit();
        return true;
    }
    tipo = b.GetTrimString("TIPO").toUpper();
    if (tipo.isEmpty())
        tipo = Tipo_predefinito();
    return false;
}

// Returns the one context that the pricing object reads, not a copy. The next call resets it, so
// adjustments made by the caller hold for one line only.
Contesto_prezzi &Documento_cliente::Contesto_riga(const QString &modo_sconti_gruppo)
{
    const Testata_cliente &t = Testata();
    Contesto_prezzi &k = m_arc->prezzi.contesto;
    // Cleared whole, so that nothing set for the previous line leaks into this one's price.
    k = {};
    k.mmcc = t.mmcc;
    k.ssss = t.ssss;
    k.record_cliente = cliente.record;
    k.record_destinazione = record_destinazione;
    k.indirizzo_consegna = t.indir_cons;
    k.codice_agente = t.codage;
    k.listino = t.listino;
    k.maggiorazione_pagamento = maggiorazione_pagamento;
    k.modo_sconti_gruppo = modo_sconti_gruppo;
    k.sigla = t.sigla.trimmed().toUpper();
    k.iva_cliente = cliente.iva;
    k.split_payment = cliente.split_payment;
    k.cond_art = cond_art;
    k.cond_cli = cond_cli;
    return k;
}

// Types other than A and V are searched only with con_mezzi; otherwise they give 0, and the
// message if asked for, just like an unknown code.
uint32_t Documento_cliente::Codice_riga(const QString &tipo, const QString &codice, bool messaggio, bool con_mezzi)
{
    const bool cercato = tipo == u"A" || tipo == u"V" || con_mezzi;
    const uint32_t record = cercato ? m_arc->cercaCodice(tipo, codice) : 0;
    if (record == 0 && messaggio)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice inesistente : ") + codice);
    return record;
}

// record must be one that Codice_riga found. Only type A is priced from the article, and only
// there can pricing be refused; any other type is read from artvar, so record must belong to that
// table.
bool Documento_cliente::Prezzo_codice(const QString &tipo, uint32_t record, bool riprezza, Prezzo_riga &p)
{
    if (tipo == u"A") {
        m_arc->articoli.Go(record);
        return m_arc->prezzi.Articolo(riprezza, p);
    }
    m_arc->artvar.Go(record);
    m_arc->prezzi.Vario(p);
    return true;
}

// Repricing replaces price and commission and corrects correnti. The other path writes the whole
// line from p and leaves correnti as it is, so the line still has to be added there.
void Documento_cliente::Applica_prezzo_riga(const QString &tipo, const Prezzo_riga &p, uint32_t record, bool riprezza)
{
    if (riprezza) {
        Riprezza_riga(p);
        return;
    }
    Scrivi_prezzo_riga(tipo, p, record);
    m_arc->buffer.Commit();
}

void Documento_cliente::Riprezza_riga(const Prezzo_riga &p)
{
    Tabella &b = m_arc->buffer;
    // The old amount must leave the sums while the buffer still holds it. If the sum is 500 and a
    // line goes from 100 to 120, it becomes 400 here and 520 after the last step; changing the
    // price first would subtract the new amount and leave 500.
    Importo_dettaglio('-');
    Prezzo_e_provvigione_riga(b, p);
    b.Commit();
    Importo_dettaglio('+');
}

// Leaves the changes pending: the caller commits, after any fields of its own.
void Documento_cliente::Scrivi_prezzo_riga(const QString &tipo, const Prezzo_riga &p, uint32_t record)
{
    Tabella &b = m_arc->buffer;
    Scrivi_riga_digitata(
        b, {tipo, p.codice, p.descrizione, p.um, p.iva, p.prezzo, p.sconto1, p.sconto2, p.scontolist, p.importo});
    b.ReplaceDouble("PROVV", p.provv);
    b.ReplaceDouble("RECART", record);
    b.ReplaceString("GRUPPO", p.gruppo);
    b.ReplaceString("DESCSTA", p.descsta);
    b.ReplaceString("CLIART", p.cliart);
    b.ReplaceString("NLOTTO", p.nlotto);
    b.ReplaceDouble("TIPOCODICE", p.tipocodice);
    b.ReplaceDouble("TIPOINP", p.tipoinp);
}

int Documento_cliente::Traduci_riga_articolo(const QString &codice,
                                             const std::function<void(const QString &desc)> &tradotta,
                                             const QStringList &copiati)
{
    return Traduci_riga_documento(m_arc->buffer, m_arc->arttra, codice, lingua, tradotta, copiati);
}

// The appended text rows move the buffer, so it is brought back to the line they belong to.
void Documento_cliente::Descrizioni_aggiuntive_codice(const QString &orddet)
{
    Tabella &b = m_arc->buffer;
    const uint32_t r = b.RecNo();
    Descrizioni_aggiuntive_riga(b, m_arc->artvar,
                                [&](const QString &testo) { Accoda_riga_descrittiva(b, testo, orddet); });
    if (b.RecNo() != r)
        b.Go(r);
}

// Adds the buffer's current line to correnti with '+' or takes it out with '-'. A change to a
// counted line needs the '-' before and the '+' after.
double Documento_cliente::Importo_dettaglio(char segno)
{
    return Importo_dettaglio_cliente(m_arc->buffer, m_campo_qta, correnti, segno);
}

int Documento_cliente::Cambia_listino(int listino, const QString &domanda, const std::function<void(uint32_t)> &riga)
{
    return Cambia_listino_cliente(
        m_arc->buffer, Testata().listino, listino, [this] { return dati_articolo(true, false); }, {}, {}, domanda,
        riga);
}

// Appends a line as if typed: the archives propose the values, then those given in r replace them.
// False means no line was added to the sums.
bool Documento_cliente::Aggiungi_riga(const Nuova_riga_ordine &r)
{
    Tabella &b = m_arc->buffer;
    const QString codice = r.articolo.trimmed().toUpper();
    const bool speciale = !Codice_riga_speciale(codice).isEmpty();
    // A special code is always type V, whatever r says, and so passes the check against
    // Tipi_riga().
    QString tipo = speciale ? QStringLiteral("V") : r.tipo.trimmed().toUpper();
    if (tipo.isEmpty())
        tipo = Tipo_predefinito();
    if (!speciale && !Tipi_riga().contains(tipo)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo riga errato (") + Tipi_riga() + QStringLiteral(")"));
        return false;
    }
    if (!m_arc->Accoda_riga(
            tipo, codice, [this] { return dati_articolo(false, true); }, r.desc, r.um.toUpper(), r.iva.toUpper()))
        return false;
    Completa_riga(r);
    b.ReplaceDouble(m_campo_qta, r.qta);
    // A given price brings its own two discounts; the list discount is cleared because it belonged
    // to the proposed price.
    if (r.prezzo_dato) {
        b.ReplaceDouble("PREZZO", r.prezzo);
        b.ReplaceDouble("SCONTO1", r.sconto1);
        b.ReplaceDouble("SCONTO2", r.sconto2);
        b.ReplaceDouble("SCONTOLIST", 0);
    }
    // 0 means no amount was given, so the one already in the line stays.
    if (r.importo != 0)
        b.ReplaceDouble("IMPORTO", r.importo);
    b.Commit();
    // Only now are quantity, price and amount final; adding earlier would count the proposed
    // values.
    Importo_dettaglio('+');
    return true;
}

void Documento_cliente::Calcola_totali(bool conferma, int *stato)
{
    Dati_totali_cliente d = Dati_totali();
    d.split_muto = conferma;
    Calcola_totali_cliente(m_arc->buffer, m_arc->tab_iva, d, conferma, totali, stato);
}

// Rates and date come from the header, but the exemption comes from cliente, so Applica_cliente
// must have run for the customer now in the header.
Dati_totali_cliente Documento_cliente::Dati_totali()
{
    const Testata_cliente &h = Testata();
    Dati_totali_cliente t;
    t.campo_qta = m_campo_qta;
    t.sconto1 = h.sconto1;
    t.sconto2 = h.sconto2;
    t.scontopag = h.scontopag;
    t.provage = h.provage;
    t.codage = h.codage;
    t.data = h.data;
    t.esenzione = cliente.esenzione;
    t.libere_senza_iva = libere_senza_iva;
    return t;
}

// Ok_Documento calls this twice, before the customer check and after the mandatory fields. The
// form's own checks run only the second time, when customer and payment are known to be valid;
// without a form hook the answer is yes.
bool Documento_cliente::Controlli_testata(bool prima_del_cliente)
{
    return prima_del_cliente || !controlli_form || controlli_form();
}

bool Documento_cliente::Controllo_riga(uint32_t)
{
    return true;
}

bool Documento_cliente::Conferma_agente()
{
    Tabella &a = m_arc->agenti;
    a.Refresh();
    const int codice = Testata().codage;
    // Set in advance, so every refusal below points to the agent's control; it is cleared only on
    // success.
    campo_errore = QStringLiteral("AE_CODAGE");
    if (codice <= 0 || uint32_t(codice) > a.RecCount()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il codice Agente"));
        return false;
    }
    const uint32_t agente = uint32_t(codice);
    if (!Agente_con_password(a, agente)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Agente non selezionabile"));
        return false;
    }
    if (!Conferma_agente_password(a, agente))
        return false;
    campo_errore.clear();
    return true;
}

// Stops at the first refusal, in a fixed order: date, customer, payment, mandatory fields, number,
// lines, VAT and totals, credit. Later checks lean on earlier ones: the lines need the customer's
// data, and the credit check needs the totals.
bool Documento_cliente::Ok_Documento()
{
    Archivi_cliente &x = *m_arc;
    const Regole_controllo regole = Regole();
    const Testata_cliente &testata = Testata();
    const QString &doc = regole.documento;
    const QString campo_sigla = regole.campo_sigla;
    campo_errore.clear();
    auto ferma = [&](const QString &testo, const QString &campo) {
        Mostra_messaggio(testo);
        campo_errore = campo;
        return false;
    };
    const QString R_ = QStringLiteral("DBG_ORD");
    const bool modifica = Caricato();
    // The settings table stays open with the form: without its record the
    // save stops here and the form keeps what was typed.
    x.tab_mag.GoTop();
    if (x.tab_mag.Eof())
        return ferma(QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO"),
                     QStringLiteral("ME_DATA"));
    // Empty or not a date; then a date whose text the completion would change.
    if (!testata.data.isValid())
        return ferma(regole.data_mancante, QStringLiteral("ME_DATA"));
    // A text of nothing but dots and blanks is the empty mask and counts as not typed, so a date
    // set by the program passes.
    if (!regole.data_errata.isEmpty() && !QString(testata.data_digitata).remove(u'.').trimmed().isEmpty() &&
        Completa_data(testata.data_digitata) != testata.data_digitata)
        return ferma(regole.data_errata, QStringLiteral("ME_DATA"));
    const QDate fine = QDate::fromString(Sessione_corrente().Data_fine_esercizio, QStringLiteral("dd.MM.yyyy"));
    // If the session has no readable end of period, fine is invalid and this limit is not applied.
    if (fine.isValid() && testata.data > fine)
        return ferma(QStringLiteral("ATTENZIONE ! Data ") + doc + QStringLiteral(" superiore al periodo di lavoro"),
                     QStringLiteral("ME_DATA"));
    if (!Controlli_testata(true))
        return false;
    if (testata.mmcc == 0 || testata.ssss == 0)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare il cliente"), QStringLiteral("AE_MMCC"));
    x.clienti.Refresh();
    // Compares the record remembered at selection with the table as it is now: it catches a
    // customer deleted or replaced meanwhile, and a header account that no longer matches that
    // record.
    if (!Record_vivo(x.clienti, cliente.record) || x.clienti.GetInteger("MMCC") != testata.mmcc ||
        x.clienti.GetInteger("SSSS") != testata.ssss)
        return ferma(QStringLiteral("ATTENZIONE ! Cliente errato"), QStringLiteral("AE_MMCC"));
    // Applica_pagamento gives 0 for a payment that is gone, which differs from the header's code;
    // the call also brings the surcharge up to date.
    if (testata.pagamento == 0 || Applica_pagamento(testata.pagamento) != testata.pagamento)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare il tipo di pagamento"), QStringLiteral("AE_PAGAMENTO"));
    // Letters in this setting make fields mandatory: S the sigla, A the agent, and "SA" both.
    const QString obbligatori = Campo_maiuscolo(x.tab_mag, "SIGLAORDIN");
    if (obbligatori.contains(u'S') && testata.sigla.trimmed().isEmpty())
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare la sigla"), campo_sigla);
    if (obbligatori.contains(u'A') && testata.codage == 0)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare l'agente"), QStringLiteral("AE_CODAGE"));
    if (!Controlli_testata(false))
        return false;
    if (conferma_agente && !regole.ristampa && !Conferma_agente())
        return false;
    // Only for a number typed into a new document; 0 leaves the choice to Numero_salvataggio. The
    // number may fill a gap but not run ahead: with the counter at 120, 119 passes if no document
    // has that number and date, while 121 is refused.
    if (!modifica && !regole.ristampa && testata.numero != 0) {
        const QString oltre =
            QStringLiteral("ATTENZIONE ! N° ") + doc + QStringLiteral(" maggiore di quello esistente in tabella");
        if (testata.numero < 0 || testata.numero > 999999)
            return ferma(oltre, QStringLiteral("AE_NUMERO"));
        Tabella &h = Testate();
        h.Refresh();
        h.SetOrder(1);
        if (h.Seek(Numero_con_spazi(testata.numero, 6) + Data_chiave(testata.data)))
            return ferma(QStringLiteral("ATTENZIONE ! ") + doc + QStringLiteral(" già presente in archivio"),
                         QStringLiteral("AE_NUMERO"));
        if (testata.numero > x.tab_mag.GetLong(m_contatore))
            return ferma(oltre, QStringLiteral("AE_NUMERO"));
    }

    // Lines.
    Tabella &b = x.buffer;
    const QString R = QStringLiteral(", alla Riga N° ");
    bool merce = false;
    // Lives outside the loop because it remembers earlier lines, to notice repeated articles and
    // frame numbers.
    Righe_viste viste;
    viste.maiuscole = true;
    viste.chiusura_accetta = true;
    const bool conto_costi = conto_costi_mmcc > 0 && conto_costi_ssss > 0;
    const uint32_t righe = b.RecCount();
    for (uint32_t i = 1; i <= righe; ++i) {
        if (avanzamento_righe)
            avanzamento_righe(QStringLiteral(" Riga ") + QString::number(i) + QStringLiteral(" di ") +
                              QString::number(righe) + QStringLiteral(" ..."));
        Torna_su_riga(b, i);
        // Skipped rows still count in i, so with row 2 deleted the next one is reported as row 3,
        // its position in the buffer.
        if (b.Eof() || b.IsDeleted() || b.GetInteger("ELIMINATO") != 0 || Riga_vuota_documento(b, m_campo_qta))
            continue;
        const QString codice = b.GetTrimString("ARTICOLO");
        const QString speciale = Codice_riga_speciale(codice);
        const QString um = b.GetTrimString("UM").toUpper();
        const QString tipo = b.GetTrimString("TIPO").toUpper();
        // A line entered as an amount only: like the .1 and .5 codes it needs IMPORTO instead of
        // quantity and price.
        const bool riga_importo = b.GetInteger("TIPOCODICE") == 1 && b.GetInteger("TIPOINP") == 1;
        const bool quantita = !speciale135Documento(speciale) && !riga_importo;
        const QString nr = R + QString::number(i);
        const QString cod = QStringLiteral("ATTENZIONE ! Codice \"") + codice + QStringLiteral("\"");
        // Set ahead for the checks below that return false directly, without going through ferma.
        campo_errore = R_;
        if (codice.isEmpty())
            return ferma(QStringLiteral("ATTENZIONE ! Codice non specificato") + nr, R_);
        if (quantita && b.GetDouble(m_campo_qta) <= 0)
            return ferma(cod + regole.qta_mancante + nr, R_);
        if (!Controllo_riga(i))
            return false;
        // Controllo_riga and the questions further on may move the buffer or leave changes
        // pending, so the row is taken up again before its fields are read.
        Torna_su_riga(b, i);
        // Code .3 never needs a VAT code; code .2 is excused only when libere_senza_iva is set.
        if (speciale != u".3" && b.GetTrimString("IVA").isEmpty() && !(libere_senza_iva && speciale == u".2"))
            return ferma(cod + QStringLiteral(" con codice IVA non specificato") + nr, R_);
        if (quantita && b.GetDouble("PREZZO") == 0) {
            // A zero price is not an error but needs consent: asked on each such line, or left to
            // viste, which keeps track across lines.
            if (regole.prezzo_ogni_riga) {
                if (Chiedi_conferma(cod + QStringLiteral(" con prezzo non specificato") + nr +
                                        QStringLiteral(". Accetti ?"),
                                    QStringLiteral("Controllo"), 292) != Si)
                    return false;
            } else if (!viste.Prezzo_zero(i, codice, b.GetTrimString("DESC"))) {
                return false;
            }
        }
        Torna_su_riga(b, i);
        if (tipo == u"A" && !regole.ristampa && !cliente.esente_ricarico && impostazioni.maggiorazione_costo > 0 &&
            !Controllo_prezzo_minimo(x.articoli, &x.tab_cls,
                                     {.riga = Prezzo_della_riga(b),
                                      .ricarico_minimo = impostazioni.maggiorazione_costo,
                                      .numero_riga = int(i)}))
            return false;
        Torna_su_riga(b, i);
        // The counterpart of the quantity check. Code .3 is in neither, so it may have no figures
        // at all.
        if ((speciale == u".1" || speciale == u".5" || riga_importo) && b.GetDouble("IMPORTO") == 0)
            return ferma(cod + QStringLiteral(" con importo non specificato") + nr, R_);
        if (tipo == u"A" && !regole.ristampa && !viste.Articolo(i, codice, b.GetTrimString("DESC")))
            return false;
        if (regole.telai_ripetuti && tipo == u"M" && !b.GetTrimString("TELAIO").isEmpty()) {
            if (const QString rifiuto = viste.Telaio(i, codice, b.GetTrimString("TELAIO"), false); !rifiuto.isEmpty())
                return ferma(rifiuto, R_);
        }
        if (quantita)
            merce = true;
        if (const QString rifiuto = viste.Unita_iva(speciale, riga_importo, um); !rifiuto.isEmpty())
            return ferma(rifiuto, R_);
        // A line with unit SM needs the settings to name a VAT code that still exists; one with
        // unit IM needs the cost account from Leggi_conto_costi.
        if (um == u"SM" && (impostazioni.sco_merce.isEmpty() || Cerca_codice_iva(impostazioni.sco_merce, nullptr) == 0))
            return ferma(Testo_unita_errata(codice, um, i), R_);
        if (um == u"IM" && !conto_costi)
            return ferma(Testo_conto_costo_omaggio(codice, i), R_);
    }
    // The loop leaves the lines' control in campo_errore even when all is well, so it is cleared
    // before going on.
    campo_errore.clear();
    // At least one line with a quantity is required: a document made only of .1, .3, .5 or amount
    // lines is refused.
    if (!merce)
        return ferma(QStringLiteral("ATTENZIONE ! ") + doc + QStringLiteral(" senza dettagli"), campo_sigla);
    if (!Controlli_dopo_righe())
        return false;
    int stato_iva = IVA_AGGIUNTA;
    Calcola_totali(true, &stato_iva);
    // The split is made over all lines by the totals, after the line checks;
    // its stop still names the refused line's row.
    if (stato_iva == IVA_TROPPI_CODICI)
        return ferma(QStringLiteral("ATTENZIONE !\n\nSuperato il limite massimo di ripartizione IVA.\n\n"
                                    "Impossibile confermare il Documento"),
                     R_);
    // Code and row number are read from where the totals left the buffer, so nothing may move it
    // between that call and this message.
    if (stato_iva == IVA_CODICE_INESISTENTE)
        return ferma(QStringLiteral("ATTENZIONE !\n\nCodice Iva ") + b.GetTrimString("IVA").toUpper() + R +
                         QString::number(b.RecNo()) + QStringLiteral(" inesistente in TABELLA IVA"),
                     R_);
    if (stato_iva != IVA_AGGIUNTA) {
        campo_errore = R_;
        return false;
    }
    if (!Controllo_totali_cliente(totali, cliente.split_payment, Testate())) {
        campo_errore = campo_sigla;
        return false;
    }
    // The credit check concerns only new documents with a positive total: a modified one, a
    // reprint or a total of 0 or less passes without it. It comes last because it uses the total
    // just calculated.
    if (!modifica && !regole.ristampa && totali.tgen > 0) {
        if (Controllo_fido_cliente({.clienti = &x.clienti,
                                    .clstofat = &x.clstofat,
                                    .fatest = &x.fatest,
                                    .record = int(cliente.record),
                                    .totale_documento = totali.tgen,
                                    .anno_lavoro = Sessione_corrente().Anno_lavoro,
                                    .giorni_tolleranza = impostazioni.giorni_riba,
                                    .massimo_aperte = impostazioni.fatture_aperte,
                                    .data_riferimento = Data_testo(testata.data),
                                    .modo = impostazioni.scaduto,
                                    .conferma = true,
                                    .fonte_saldo = fonte_saldo,
                                    .mostra_saldo = mostra_saldo})
                .rifiutato) {
            campo_errore = campo_sigla;
            return false;
        }
    }
    return true;
}

} // namespace vorn
