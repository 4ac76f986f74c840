/*
 * Keeps a customer quote from first entry to its use in an order. Preventivo_cliente holds the
 * header in testata and the lines in a work buffer: Apri opens the archives, Nuovo or Carica fills
 * the form, Aggiungi_riga and Dati_articolo price the lines, and Salva checks, numbers and writes
 * them in one registration. Running totals in correnti move with the lines: a repriced line is
 * subtracted before it changes and added back after. A loaded quote stays locked while it is on
 * screen. Carica_offerta and Scegli_offerta turn a stored quote into the lines of an
 * Ordine_cliente.
 */
#include "lib/documenti/preventivi_cliente.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/globali.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/archivi_documento.h"
#include "lib/documenti/blocchi_documento.h"
#include "lib/documenti/fido.h"
#include "lib/documenti/importi.h"
#include "lib/documenti/prezzi.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste_documenti.h"
#include "lib/liste/ricerche.h"
#include "lib/liste/ricerche_documenti.h"

#include <algorithm>
#include <cmath>

namespace vorn {

namespace {

constexpr int Si = 6;

// The work fields of _PREVEMOV after PREVEMOV's own (PUNTA and ELIMINATO follow).
constexpr std::initializer_list<Campo_lavoro> Campi_buffer = {
    {"RECART", 'N', 6, 0},     {"DESCSTA", 'C', 90, 0}, {"SELEZIONA", 'N', 1, 0}, {"GRUPPO", 'C', 10, 0},
    {"TIPOCODICE", 'N', 1, 0}, {"TIPOINP", 'N', 1, 0},  {"IMMAGINE", 'C', 30, 0}, {"CLIART", 'C', 20, 0},
};

// These lines carry no quantity, so Ok_Documento asks them for neither quantity nor price. Codes
// .1 and .5 must have an amount instead, while .3 needs not even a VAT code.
bool speciale135(const QString &speciale)
{
    return speciale == u".1" || speciale == u".3" || speciale == u".5";
}

// A row counts as removed when it is deleted, flagged in ELIMINATO, or blank in code, quantity and
// amount alike. Ok_Documento and Scrivi_righe both ask here, so a row left unchecked is also left
// unwritten. A row with a quantity but no code is not blank and gets an error.
bool rimossa(const Table &b)
{
    return b.IsDeleted() || b.GetInteger("ELIMINATO") != 0 ||
           (b.GetTrimString("ARTICOLO").isEmpty() && b.GetDouble("QTA") == 0 && b.GetDouble("IMPORTO") == 0);
}

// A negative value becomes 0, which stands for no record; cast directly, -1 would turn into
// 4294967295 and pass for a record number.
uint32_t intero(const Table &t, const char *campo)
{
    return uint32_t(std::max(0, t.GetInteger(campo)));
}

// Search key of PREVENTI in order 1: the number in six characters, then the date. The same number
// can therefore occur again on another date.
QString chiave(int numero, const QDate &data)
{
    return Numero_con_spazi(numero, 6) + Data_chiave(data);
}

// The header fields of the PREVENTI record the table is on.
void leggiTestata(const Table &p, Testata_preventivo &t)
{
    t.numero = p.GetLong("NUMERO");
    t.data = p.GetDate("DATA");
    t.sigla = p.GetTrimString("SIGLA");
    const QString stato = p.GetTrimString("STATO").toUpper();
    // A blank or unknown state counts as open: "X" becomes "A".
    t.stato = !stato.isEmpty() && QStringLiteral("ACS").contains(stato) ? stato : QStringLiteral("A");
    t.mmcc = p.GetInteger("MMCC");
    t.ssss = p.GetInteger("SSSS");
    t.pagamento = p.GetInteger("PAGAMENTO");
    t.listino = p.GetInteger("LISTINO"); // 0..99 as stored
    t.note = p.GetTrimString("NOTE");
    t.cortese = p.GetTrimString("CORTESE");
    t.vsrif = p.GetTrimString("VSRIF");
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
    t.numord = p.GetLong("NUMORD");
    t.datord = p.GetDate("DATORD");
}

QString testoPreventivo(int numero, const QDate &data)
{
    return QStringLiteral("Preventivo Cliente n. ") + QString::number(numero) + QStringLiteral(" del ") +
           Data_testo(data);
}

// The running totals take a stored line's amount as it is.
Parti_riga partiMemorizzate(const QString &tipo, const QString &articolo, const QString &um, uint32_t recart, int tc,
                            int ti, double qta, double importo)
{
    // Parti_importo_riga is asked for the kind of line, goods or expenses. Where it would put a
    // calculated figure the stored amount takes its place, so a reloaded quote adds up to what was
    // saved even if today's calculation differed by a cent. A line whose calculated expenses are 0
    // goes to goods.
    Dati_importo_riga dr;
    dr.tipo = tipo;
    dr.articolo = articolo;
    dr.um = um;
    dr.recart = recart;
    dr.tipocodice = tc;
    dr.tipoinp = ti;
    dr.qta = qta;
    dr.importo = importo;
    Parti_riga p = Parti_importo_riga(dr);
    if (p.calcolato) {
        if (p.spese != 0)
            p.spese = importo;
        else
            p.merce = importo;
    }
    return p;
}

// Lookups of a stored line ("A" and "V" only).
struct Dati_ricerca
{
    uint32_t recart = 0;
    QString gruppo, descsta, cliart;
    int tc = 0, ti = 0;
};

// Rebuilds the work fields that PREVEMOV itself does not hold. A lines search ARTICOLI and, if
// condvend is given, the conditions of sale for the customer's own code; V lines search ARTVAR. A
// recart of 0 means not found, or a kind or special code that is not looked up.
Dati_ricerca cercaRiga(Tabella &articoli, Tabella &artvar, Tabella *condvend, int mmcc, int ssss, const QString &tipo,
                       const QString &articolo)
{
    Dati_ricerca r;
    const QString s = Codice_riga_speciale(articolo);
    if (articolo.isEmpty() || s == u".1" || s == u".2" || s == u".3" || s == u".5")
        return r;
    if (tipo == u"A") {
        r.recart = uint32_t(std::max(0, Trova_articolo(articolo, articoli)));
        if (r.recart == 0)
            return r;
        r.gruppo = articoli.GetTrimString("GRUPPO").toUpper();
        const QString stam = articoli.GetTrimString("CODICESTAM").toUpper();
        if (!stam.isEmpty() && Trova_articolo(stam, articoli) > 0)
            r.descsta = articoli.GetTrimString("DESC");
        // The search for the CODICESTAM article moved the table, so it goes back to the line's own
        // article.
        articoli.Go(r.recart);
        Condizioni_lette cv;
        if (condvend && Trova_condizioni_vendita(mmcc, ssss, articolo, cv, condvend, true) > 0)
            r.cliart = cv.codice_cliente;
    } else if (tipo == u"V") {
        QString desc, trovato;
        r.recart = uint32_t(std::max(0, Cerca_articolo_vario(articolo, desc, trovato, false, false, true, 1, &artvar)));
        if (r.recart > 0) {
            r.tc = artvar.GetInteger("TIPOCODICE");
            r.ti = artvar.GetInteger("TIPOINP");
        }
    }
    return r;
}

// The destination of the customer whose address is the typed one.
uint32_t cercaDestinazione(Tabella &clidesti, int mmcc, int ssss, const QString &indirizzo)
{
    // The quote keeps the address as text, so its record is found again by comparing INDIR_CONS,
    // trimmed and without regard to case. An empty address or no match gives 0; of two equal
    // addresses the first in key order wins.
    const QString cerca = indirizzo.trimmed().toUpper();
    if (cerca.isEmpty())
        return 0;
    clidesti.Refresh();
    clidesti.SetOrder(1);
    // When the customer has no destination the soft seek stops at the next higher key, and the
    // loop's test ends the search at once. It is switched off again because the setting would stay
    // on the table for later seeks.
    clidesti.SetSoftSeek(true);
    clidesti.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4));
    clidesti.SetSoftSeek(false);
    for (; !clidesti.Eof() && clidesti.GetInteger("MMCC") == mmcc && clidesti.GetInteger("SSSS") == ssss;
         clidesti.Skip(1))
        if (clidesti.GetTrimString("INDIR_CONS").toUpper() == cerca)
            return clidesti.RecNo();
    return 0;
}

} // namespace

struct Preventivo_cliente::Impl : Archivi_documento
{
    Impl() : Archivi_documento(QStringLiteral("_PREVEMOV")) {}

    Tabella preventi{QStringLiteral("PREVENTI")}, prevemov{QStringLiteral("PREVEMOV")},
        agenti{QStringLiteral("AGENTI")}, artagg{QStringLiteral("ARTAGG")}, articoli{QStringLiteral("ARTICOLI")},
        artnote{QStringLiteral("ARTNOTE")}, arttra{QStringLiteral("ARTTRA")}, artvar{QStringLiteral("ARTVAR")},
        causamag{QStringLiteral("CAUSAMAG")}, clidesti{QStringLiteral("CLIDESTI")}, clienti{QStringLiteral("CLIENTI")},
        clstofat{QStringLiteral("CLSTOFAT")}, condgru{QStringLiteral("CONDGRU")}, condpag{QStringLiteral("CONDPAG")},
        condvend{QStringLiteral("CONDVEND")}, desccom{QStringLiteral("DESCCOM")}, ditta{QStringLiteral("DITTA")},
        fasceor{QStringLiteral("FASCEOR")}, fascepr{QStringLiteral("FASCEPR")}, fatest{QStringLiteral("FATEST")},
        listini{QStringLiteral("LISTINI")}, mezzi{QStringLiteral("MEZZI")}, piacon{QStringLiteral("PIACON")},
        tab_agg{QStringLiteral("TAB_AGG")}, tab_cls{QStringLiteral("TAB_CLS")}, tab_dep{QStringLiteral("TAB_DEP")},
        tab_iva{QStringLiteral("TAB_IVA")}, tab_mag{QStringLiteral("TAB_MAG")};
    // Declared after the tables it is built from: members are initialised in order of declaration,
    // so moving it up would hand over tables not yet constructed.
    Prezzi_ordine prezzi{{articoli, listini, mezzi, artvar, clienti, clidesti, agenti, condvend, condgru, tab_cls,
                          fasceor, fascepr, tab_iva, tab_mag}};
    // The number Nuovo worked out for the form. Salva compares it with the one really given and
    // tells the user when they differ.
    int numero_annunciato = 0;

    std::vector<Tabella *> tabelle() override
    {
        return {&agenti,  &artagg,   &articoli, &artnote, &arttra,  &artvar,  &causamag, &clidesti, &clienti, &clstofat,
                &condgru, &condpag,  &condvend, &desccom, &ditta,   &fasceor, &fascepr,  &fatest,   &listini, &mezzi,
                &piacon,  &prevemov, &preventi, &tab_agg, &tab_cls, &tab_dep, &tab_iva,  &tab_mag};
    }
};

Preventivo_cliente::Preventivo_cliente() : d(std::make_unique<Impl>())
{
    Usa_archivi(*d);
}

// Closes while the tables still exist, since d is destroyed after this body has run.
Preventivo_cliente::~Preventivo_cliente()
{
    Chiudi();
}

// Closes first, so it can be called again on an open form. The buffer takes the structure of
// PREVEMOV plus Campi_buffer. If either step fails, whatever was opened is closed again. aperto
// must be set before Nuovo, which otherwise returns before reading the settings and the next
// number.
bool Preventivo_cliente::Apri()
{
    Chiudi();
    if (!d->Apri_archivi_documento() ||
        !Apri_buffer_righe(d->prevemov, d->buffer, QStringLiteral("_PREVEMOV.DBF"), Campi_buffer)) {
        Chiudi();
        return false;
    }
    d->aperto = true;
    Nuovo();
    return true;
}

void Preventivo_cliente::Chiudi()
{
    d->Chiudi_tabelle();
    m_record_testata = 0;
}

// Clears the form to an empty quote dated today. The plain fields are reset even with the archives
// closed; the settings and the proposed number need TAB_MAG and follow when it is open.
// Carica_record starts from here too, so header, totals and customer of the previous quote are
// gone.
void Preventivo_cliente::Nuovo()
{
    testata = {};
    testata.data = QDate::currentDate();
    totali = {};
    correnti = {};
    cliente = {};
    maggiorazione_pagamento = 0;
    record_destinazione = 0;
    campo_errore.clear();
    modo_ristampa = false;
    m_record_testata = 0;
    m_utilizzato = false;
    if (!d->aperto)
        return;
    d->Ricomincia();
    Tabella &m = d->tab_mag;
    m.Refresh();
    m.GoTop();
    impostazioni = {};
    if (!m.Eof()) {
        impostazioni.sigla_obbligatoria = Campo_maiuscolo(m, "SIGLAORDIN");
        // FieldNum is tested because the field may be absent from the table; the surcharge is then
        // 0, which switches off the minimum price check in Ok_Documento.
        impostazioni.maggiorazione_costo = m.FieldNum("MAGGSCOSTO") > 0 ? m.GetDouble("MAGGSCOSTO") : 0;
        impostazioni.sco_merce = Campo_maiuscolo(m, "SCO_MERCE");
        // Quotes keep "P" (orders "O").
        const QString scaduto = Campo_maiuscolo(m, "SCADUTO");
        impostazioni.scaduto = !scaduto.isEmpty() && QStringLiteral("SMTXP").contains(scaduto) ? scaduto : QString();
        impostazioni.giorni_riba = Campo_intero(m, "GGRIBA");
        impostazioni.fatture_aperte = Campo_intero(m, "NUMDOCAPE");
        impostazioni.codice_pagamento = Campo_intero(m, "CODPAGAME");
    }
    d->numero_annunciato = Numero_disponibile();
}

// Just a proposal: nothing is reserved, so two users can see the same number until Salva settles
// it. A last number of 41 gives 42, and an empty TAB_MAG gives 1.
int Preventivo_cliente::Numero_disponibile()
{
    Tabella &m = d->tab_mag;
    m.Refresh();
    m.GoTop();
    return m.Eof() ? 1 : m.GetLong("N_PREVENTI") + 1;
}

// The payment code is the record number in CONDPAG. A code without a live record returns 0 and
// clears the surcharge. On success the table stays on the record, and Applica_cliente reads the
// discount from there.
int Preventivo_cliente::Applica_pagamento(int codice)
{
    Tabella &cp = d->condpag;
    cp.Refresh();
    if (!Record_vivo(cp, uint32_t(std::max(0, codice)))) {
        maggiorazione_pagamento = 0;
        return 0;
    }
    maggiorazione_pagamento = cp.GetDouble("MAGGIORAZI");
    return codice;
}

// With completo false just the customer's own data are taken, as Carica_record needs. With true a
// new quote also gets the customer's price list, discounts, delivery address, payment and agent,
// while a quote already loaded keeps its own terms. A record that is not alive returns false and
// changes nothing.
bool Preventivo_cliente::Applica_cliente(uint32_t record, bool completo)
{
    Tabella &c = d->clienti;
    c.Refresh();
    if (!Record_vivo(c, record))
        return false;
    // A NOTE2 that starts with ** bars the customer from new documents and clears the choice from
    // the form. Loading an existing quote passes completo false, so it can still be opened.
    if (completo && c.GetString("NOTE2").startsWith(QStringLiteral("**"))) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile emettere ordini per questo cliente"));
        cliente = {};
        testata.mmcc = testata.ssss = 0;
        return false;
    }
    cliente = {};
    cliente.record = record;
    cliente.nome = c.GetTrimString("RAG_SOC");
    cliente.iva = c.GetTrimString("IVA_AGE").toUpper();
    cliente.esenzione = c.GetTrimString("ESE_IVA").toUpper();
    cliente.split_payment = c.GetInteger("SPLITPAY");
    cliente.esente_ricarico = c.GetString("NOTE2").contains(QStringLiteral("--"));
    testata.mmcc = c.GetInteger("MMCC");
    testata.ssss = c.GetInteger("SSSS");
    if (!completo || Caricato())
        return true;
    const int listino = c.GetInteger("LISTINO");
    testata.listino = listino >= 1 && listino <= 30 ? listino : 1;
    testata.sconto1 = c.GetDouble("SCONTO_1");
    testata.sconto2 = c.GetDouble("SCONTO_2");
    record_destinazione = 0;
    testata.desti_cons = c.GetTrimString("DESTI_CONS");
    testata.indir_cons = c.GetTrimString("INDIR_CONS");
    testata.caplo_cons = c.GetTrimString("CAPLO_CONS");
    int pagamento = Applica_pagamento(c.GetInteger("COD_PAG"));
    // Without valid terms of the customer's own, the default from TAB_MAG is tried. CONDPAG then
    // stands on the accepted terms and the discount below is read from that record, so the table
    // must not move in between.
    if (pagamento == 0)
        pagamento = Applica_pagamento(impostazioni.codice_pagamento);
    testata.pagamento = pagamento;
    testata.scontopag = pagamento > 0 ? d->condpag.GetDouble("SCONTO") : 0;
    const int agente = c.GetInteger("COD_AGE");
    testata.codage = Record_vivo(d->agenti, uint32_t(std::max(0, agente))) ? agente : 0;
    testata.provage = testata.codage > 0 ? c.GetDouble("PROV_AGENT") : 0;
    return true;
}

// Completes or reprices the buffer's current row. With riprezza true just price, discounts and
// PROVV change and the running totals follow. With false the whole row is filled and the totals
// are left to Aggiungi_riga, which sets the quantity afterwards. If the code is not found or
// pricing fails, it returns false before writing to the row.
bool Preventivo_cliente::Dati_articolo(bool riprezza, bool messaggio)
{
    Tabella &b = d->buffer;
    const QString codice = b.GetTrimString("ARTICOLO").toUpper();
    // Special codes have no archive record and no price to work out, so the kind is forced to V,
    // RECART to 0, and the price fields are left as they are.
    if (!Codice_riga_speciale(codice).isEmpty()) {
        b.ReplaceString("ARTICOLO", codice);
        b.ReplaceString("TIPO", QStringLiteral("V"));
        b.ReplaceDouble("RECART", 0);
        b.Commit();
        return true;
    }
    QString tipo = b.GetTrimString("TIPO").toUpper();
    if (tipo.isEmpty())
        tipo = QStringLiteral("A");
    const Dati_ricerca trovato = cercaRiga(d->articoli, d->artvar, nullptr, 0, 0, tipo, codice);
    if (trovato.recart == 0) {
        if (messaggio)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice inesistente : ") + codice);
        return false;
    }
    Contesto_prezzi &k = d->prezzi.contesto;
    k = {};
    k.mmcc = testata.mmcc;
    k.ssss = testata.ssss;
    k.record_cliente = cliente.record;
    k.record_destinazione = record_destinazione;
    k.indirizzo_consegna = testata.indir_cons;
    k.codice_agente = testata.codage;
    k.listino = testata.listino;
    k.maggiorazione_pagamento = maggiorazione_pagamento;
    k.modo_sconti_gruppo = modo_sconti_gruppo;
    k.sigla = testata.sigla.trimmed().toUpper();
    k.iva_cliente = cliente.iva;
    k.split_payment = cliente.split_payment;
    k.cond_art = cond_art;
    k.cond_cli = cond_cli;
    Prezzo_riga p;
    if (tipo == u"A") {
        d->articoli.Go(trovato.recart);
        if (!d->prezzi.Articolo(riprezza, p))
            return false;
    } else {
        d->artvar.Go(trovato.recart);
        d->prezzi.Vario(p);
    }
    if (riprezza) {
        // Subtracted while the row still holds the old price, added after the new one is
        // committed: 10 pieces going from 5.00 to 4.00 undiscounted take 50 off and put 40 on. In
        // another order the totals would keep part of the old price.
        Importo_dettaglio('-');
        b.ReplaceDouble("PREZZO", p.prezzo);
        b.ReplaceDouble("SCONTO1", p.sconto1);
        b.ReplaceDouble("SCONTO2", p.sconto2);
        b.ReplaceDouble("SCONTOLIST", p.scontolist);
        b.ReplaceDouble("PROVV", p.provv);
        b.Commit();
        Importo_dettaglio('+');
        return true;
    }
    b.ReplaceString("TIPO", tipo);
    b.ReplaceString("ARTICOLO", p.codice);
    b.ReplaceString("DESC", p.descrizione);
    b.ReplaceString("UM", p.um);
    b.ReplaceString("IVA", p.iva);
    b.ReplaceDouble("PREZZO", p.prezzo);
    b.ReplaceDouble("SCONTO1", p.sconto1);
    b.ReplaceDouble("SCONTO2", p.sconto2);
    b.ReplaceDouble("SCONTOLIST", p.scontolist);
    b.ReplaceDouble("PROVV", p.provv);
    b.ReplaceDouble("IMPORTO", p.importo);
    b.ReplaceDouble("RECART", trovato.recart);
    b.ReplaceString("GRUPPO", p.gruppo);
    b.ReplaceString("DESCSTA", p.descsta);
    b.ReplaceString("CLIART", p.cliart);
    b.ReplaceString("NLOTTO", p.nlotto);
    b.ReplaceDouble("TIPOCODICE", p.tipocodice);
    b.ReplaceDouble("TIPOINP", p.tipoinp);
    b.Commit();
    return true;
}

double Preventivo_cliente::Importo_dettaglio(char segno)
{
    return Importo_dettaglio_cliente(d->buffer, "QTA", correnti, segno);
}

// Special codes become V lines and a blank kind means A; anything but A and V is refused before a
// row is added. Accoda_riga calls back Dati_articolo to fill the row from the archives. The
// caller's quantity, price and amount are laid over it afterwards, and the running totals take the
// row last, once it is final.
bool Preventivo_cliente::Aggiungi_riga(const Nuova_riga_ordine &r)
{
    Tabella &b = d->buffer;
    const QString codice = r.articolo.trimmed().toUpper();
    const bool speciale = !Codice_riga_speciale(codice).isEmpty();
    QString tipo = speciale ? QStringLiteral("V") : r.tipo.trimmed().toUpper();
    if (tipo.isEmpty())
        tipo = QStringLiteral("A");
    if (!speciale && tipo != u"A" && tipo != u"V") {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo riga errato (AV)"));
        return false;
    }
    if (!d->Accoda_riga(
            tipo, codice, [this] { return Dati_articolo(false, true); }, r.desc, r.um.toUpper(), r.iva.toUpper()))
        return false;
    b.ReplaceDouble("QTA", r.qta);
    // A given price comes with its own two discounts, so the list discount is set to 0; left in
    // place it would lower the price once more.
    if (r.prezzo_dato) {
        b.ReplaceDouble("PREZZO", r.prezzo);
        b.ReplaceDouble("SCONTO1", r.sconto1);
        b.ReplaceDouble("SCONTO2", r.sconto2);
        b.ReplaceDouble("SCONTOLIST", 0);
    }
    if (r.importo != 0)
        b.ReplaceDouble("IMPORTO", r.importo);
    b.Commit();
    Importo_dettaglio('+');
    return true;
}

int Preventivo_cliente::Cambia_listino(int listino)
{
    return Cambia_listino_cliente(d->buffer, testata.listino, listino, [this] { return Dati_articolo(true, false); });
}

void Preventivo_cliente::Calcola_totali(bool conferma, int *stato)
{
    Dati_totali_cliente t;
    t.campo_qta = "QTA";
    t.sconto1 = testata.sconto1;
    t.sconto2 = testata.sconto2;
    t.scontopag = testata.scontopag;
    t.provage = testata.provage;
    t.codage = testata.codage;
    t.data = testata.data;
    t.esenzione = cliente.esenzione;
    Calcola_totali_cliente(d->buffer, d->tab_iva, t, conferma, totali, stato);
}

bool Preventivo_cliente::Carica(int numero, const QDate &data)
{
    Tabella &p = d->preventi;
    p.Refresh();
    p.SetOrder(1);
    if (numero <= 0 || !data.isValid() || !p.Seek(chiave(numero, data)))
        return false;
    return Carica_record(p.RecNo());
}

// Nuovo runs first, so a failed load leaves an empty form. The record is locked before the header
// is read, otherwise another user could change it in between. A missing customer, payment or agent
// gives a message but does not stop the load; on saving, Ok_Documento refuses the first two.
bool Preventivo_cliente::Carica_record(uint32_t record)
{
    Nuovo();
    Impl &x = *d;
    Tabella &p = x.preventi;
    p.Refresh();
    if (!Record_vivo(p, record))
        return false;
    const int numero = p.GetLong("NUMERO");
    const QDate data = p.GetDate("DATA");
    if (!Blocca_record(p, record, testoPreventivo(numero, data))) {
        Nuovo();
        return false;
    }
    p.Go(record);
    m_record_testata = record;
    Testata_preventivo &t = testata;
    leggiTestata(p, t);
    t.listino = t.listino >= 1 && t.listino <= 30 ? t.listino : 1;
    // State C marks a quote already used; it loads and can be read, but Salva and Elimina refuse
    // it.
    m_utilizzato = t.stato == u"C";

    x.clienti.Refresh();
    x.clienti.SetOrder(1);
    if (t.mmcc > 0 && t.ssss > 0 && x.clienti.Seek(Numero_con_spazi(t.mmcc, 4) + Numero_con_spazi(t.ssss, 4)))
        Applica_cliente(x.clienti.RecNo(), false);
    else
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente inesistente"));
    // A quote without payment terms says so too.
    if (Applica_pagamento(t.pagamento) == 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo di Pagamento inesistente"));
    if (t.codage > 0 && !Record_vivo(x.agenti, uint32_t(t.codage)))
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Agente inesistente"));
    record_destinazione = cercaDestinazione(x.clidesti, t.mmcc, t.ssss, t.indir_cons);

    Tabella &b = x.buffer;
    x.articoli.Refresh();
    x.artvar.Refresh();
    x.condvend.Refresh();
    for (const uint32_t r : Record_documento_cliente(x.prevemov, numero, data)) {
        Tabella &m = x.prevemov;
        m.Go(r);
        const QString tipo = m.GetTrimString("TIPO").toUpper();
        const QString articolo = m.GetTrimString("ARTICOLO").toUpper();
        b.AppendBlank();
        Copia_record(b, m);
        const Dati_ricerca k = cercaRiga(x.articoli, x.artvar, &x.condvend, t.mmcc, t.ssss, tipo, articolo);
        b.ReplaceDouble("RECART", k.recart);
        b.ReplaceString("GRUPPO", k.gruppo);
        b.ReplaceString("DESCSTA", k.descsta);
        b.ReplaceString("CLIART", k.cliart);
        b.ReplaceDouble("TIPOCODICE", k.tc);
        b.ReplaceDouble("TIPOINP", k.ti);
        // Ties the buffer row to its PREVEMOV record, so that Scrivi_righe rewrites or deletes
        // that record instead of adding a second one.
        b.ReplaceDouble("PUNTA", r);
        b.Commit();
        m.Go(r);
        correnti.Applica('+', partiMemorizzate(tipo, articolo, m.GetString("UM"), k.recart, k.tc, k.ti,
                                               m.GetDouble("QTA"), m.GetDouble("IMPORTO")));
    }
    return true;
}

// Goes from the header to the lines, then to totals and credit, and stops at the first check that
// fails; campo_errore then names the field concerned. Salva calls it as its controlli step. totali
// is recalculated on the way, so the figures Scrivi_testata stores are those checked here.
bool Preventivo_cliente::Ok_Documento()
{
    Impl &x = *d;
    campo_errore.clear();
    auto ferma = [&](const QString &testo, const char *campo) {
        Mostra_messaggio(testo);
        campo_errore = QString::fromLatin1(campo);
        return false;
    };
    const bool modifica = Caricato();
    x.tab_mag.Refresh();
    x.tab_mag.GoTop();
    if (x.tab_mag.Eof())
        return ferma(QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO"), "ME_DATA");
    if (!testata.data.isValid())
        return ferma(QStringLiteral("ATTENZIONE ! Inserire la data del Preventivo"), "ME_DATA");
    const QDate fine = QDate::fromString(Data_fine_esercizio, QStringLiteral("dd.MM.yyyy"));
    if (fine.isValid() && testata.data > fine)
        return ferma(QStringLiteral("ATTENZIONE ! Data Preventivo superiore al periodo di lavoro"), "ME_DATA");
    if (testata.mmcc == 0 || testata.ssss == 0)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare il cliente"), "AE_MMCC");
    x.clienti.Refresh();
    // The record is compared with the header's codes, because MMCC and SSSS may have been changed
    // after the customer was applied.
    if (!Record_vivo(x.clienti, cliente.record) || x.clienti.GetInteger("MMCC") != testata.mmcc ||
        x.clienti.GetInteger("SSSS") != testata.ssss)
        return ferma(QStringLiteral("ATTENZIONE ! Cliente errato"), "AE_MMCC");
    if (testata.pagamento == 0 || Applica_pagamento(testata.pagamento) != testata.pagamento)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare il tipo di pagamento"), "AE_PAGAMENTO");
    // SIGLAORDIN is searched for letters: S asks for a sigla, A for an agent, and SA for both.
    const QString obbligatori = Campo_maiuscolo(x.tab_mag, "SIGLAORDIN");
    if (obbligatori.contains(u'S') && testata.sigla.trimmed().isEmpty())
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare la sigla"), "ED_SIGLA");
    if (obbligatori.contains(u'A') && testata.codage == 0)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare l'agente"), "AE_CODAGE");
    // A number typed by hand may fill a gap but not run ahead: with N_PREVENTI at 120, 115 is
    // accepted if no quote has it on that date, and 121 is refused. With 0 the number is left to
    // Conferma_numero.
    if (!modifica && !modo_ristampa && testata.numero != 0) {
        if (testata.numero < 0 || testata.numero > 999999)
            return ferma(QStringLiteral("ATTENZIONE ! N° Preventivo maggiore di quello esistente in tabella"),
                         "AE_NUMERO");
        x.preventi.Refresh();
        x.preventi.SetOrder(1);
        if (x.preventi.Seek(chiave(testata.numero, testata.data)))
            return ferma(QStringLiteral("ATTENZIONE ! Preventivo già presente in archivio"), "AE_NUMERO");
        if (testata.numero > x.tab_mag.GetLong("N_PREVENTI"))
            return ferma(QStringLiteral("ATTENZIONE ! N° Preventivo maggiore di quello esistente in tabella"),
                         "AE_NUMERO");
    }

    Tabella &b = x.buffer;
    const QString R = QStringLiteral(", alla Riga N° ");
    bool chiedi_ripetuti = true, merce = false, omaggio_costo = false, normale = false;
    QStringList articoli;
    x.tab_agg.Refresh();
    x.tab_agg.GoTop();
    const bool conto_costi =
        !x.tab_agg.Eof() && Campo_intero(x.tab_agg, "TA_MMCCCOS") > 0 && Campo_intero(x.tab_agg, "TA_SSSSCOS") > 0;
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (b.Eof() || rimossa(b))
            continue;
        const QString codice = b.GetTrimString("ARTICOLO");
        const QString speciale = Codice_riga_speciale(codice);
        const QString um = b.GetTrimString("UM").toUpper();
        const QString tipo = b.GetTrimString("TIPO").toUpper();
        const bool riga_importo = b.GetInteger("TIPOCODICE") == 1 && b.GetInteger("TIPOINP") == 1;
        // Lines that must have a quantity and are asked about a zero price; .1, .3, .5 and amount
        // articles are excepted.
        const bool quantita = !speciale135(speciale) && !riga_importo;
        const QString nr = R + QString::number(i);
        const QString cod = QStringLiteral("ATTENZIONE ! Codice \"") + codice + QStringLiteral("\"");
        if (codice.isEmpty())
            return ferma(QStringLiteral("ATTENZIONE ! Codice non specificato") + nr, "DBG_ORD");
        if (quantita && b.GetDouble("QTA") <= 0)
            return ferma(cod + QStringLiteral(" con qtà non specificata o minore di zero") + nr, "DBG_ORD");
        if (speciale != u".3" && b.GetTrimString("IVA").isEmpty())
            return ferma(cod + QStringLiteral(" con codice IVA non specificato") + nr, "DBG_ORD");
        // A question for every such line.
        if (quantita && b.GetDouble("PREZZO") == 0 &&
            Chiedi_conferma(cod + QStringLiteral(" con prezzo non specificato") + nr + QStringLiteral(". Accetti ?"),
                            QStringLiteral("Controllo"), 292) != Si) {
            campo_errore = QStringLiteral("DBG_ORD");
            return false;
        }
        b.Go(i);
        if (tipo == u"A" && !modo_ristampa && !cliente.esente_ricarico && impostazioni.maggiorazione_costo > 0 &&
            !Controllo_prezzo_minimo(x.articoli, &x.tab_cls, b.GetInteger("RECART"), b.GetDouble("PREZZO"),
                                     b.GetDouble("SCONTO1"), b.GetDouble("SCONTO2"), b.GetDouble("SCONTOLIST"),
                                     QStringLiteral("A"), impostazioni.maggiorazione_costo, int(i), false)) {
            campo_errore = QStringLiteral("DBG_ORD");
            return false;
        }
        b.Go(i);
        if ((speciale == u".1" || speciale == u".5" || riga_importo) && b.GetDouble("IMPORTO") == 0)
            return ferma(cod + QStringLiteral(" con importo non specificato") + nr, "DBG_ORD");
        // Codes are compared padded or cut to 20 characters. Each further line with a code already
        // seen asks again, a third one included, until the user picks Accetta tutti; Annulla,
        // answer 2, stops the saving.
        if (tipo == u"A" && chiedi_ripetuti && !modo_ristampa) {
            const QString chiave_art = codice.toUpper().leftJustified(20, u' ', true);
            if (articoli.contains(chiave_art)) {
                const int r = Messaggio_pulsanti(
                    QStringLiteral("ATTENZIONE !\n\nRiga n° ") + QString::number(i) +
                        QStringLiteral("\n\nArticolo movimentato più volte.\n\nCodice : ") + codice +
                        QStringLiteral("\nDescrizione : ") + b.GetTrimString("DESC") +
                        QStringLiteral("\n\nCosa fare ?"),
                    QStringLiteral(" Verifica "),
                    {QStringLiteral("Accetta"), QStringLiteral("Annulla"), QStringLiteral("Accetta tutti")});
                if (r == 2) {
                    campo_errore = QStringLiteral("DBG_ORD");
                    return false;
                }
                if (r == 3)
                    chiedi_ripetuti = false;
            }
            articoli << chiave_art;
        }
        if (quantita)
            merce = true;
        // The conditional picks which flag to set. One IM line and one ordinary line in the same
        // quote set both and are refused, in whichever order they come; .4 and .9 lines do not
        // take part.
        if (quantita && speciale != u".4" && speciale != u".9") {
            (um == u"IM" ? omaggio_costo : normale) = true;
            if (omaggio_costo && normale)
                return ferma(QStringLiteral("ATTENZIONE ! Impossibile selezionare nello stesso documento Iva Omaggio "
                                            "a Costo e Normale"),
                             "DBG_ORD");
        }
        if (um == u"SM" && (impostazioni.sco_merce.isEmpty() || Cerca_codice_iva(impostazioni.sco_merce, nullptr) == 0))
            return ferma(cod + QStringLiteral(" con Unità di Misura ") + um + QStringLiteral(" errata") + nr,
                         "DBG_ORD");
        if (um == u"IM" && !conto_costi)
            return ferma(QStringLiteral("ATTENZIONE !\n\nCodice \"") + codice + QStringLiteral("\"") + nr +
                             QStringLiteral("\n\nCodice Contabile per il giroconto del Costo Iva Omaggio\nnon "
                                            "specificato in Tabella di Aggancio"),
                         "DBG_ORD");
    }
    // Text and amount lines alone do not make a quote; at least one line with a quantity is
    // needed.
    if (!merce)
        return ferma(QStringLiteral("ATTENZIONE ! Preventivo senza dettagli"), "ED_SIGLA");
    int stato_iva = IVA_AGGIUNTA;
    Calcola_totali(true, &stato_iva);
    if (stato_iva != IVA_AGGIUNTA) {
        campo_errore = QStringLiteral("DBG_ORD");
        return false;
    }
    if (!Controllo_totali_cliente(totali, cliente.split_payment, x.preventi)) {
        campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    // Credit is checked for new quotes with a positive total; a change or a reprint does not raise
    // the question again. A true result blocks the save.
    if (!modifica && !modo_ristampa && totali.tgen > 0) {
        QString testo;
        int giorni = 0;
        if (Controllo_fido_cliente(x.clienti, &x.clstofat, &x.fatest, int(cliente.record), totali.tgen, Anno_lavoro,
                                   impostazioni.giorni_riba, impostazioni.fatture_aperte, Data_testo(testata.data),
                                   nullptr, impostazioni.scaduto, nullptr, true, fonte_saldo, testo, giorni, true)) {
            campo_errore = QStringLiteral("ED_SIGLA");
            return false;
        }
    }
    return true;
}

bool Preventivo_cliente::Conferma_numero(int &numero, bool &assegnato)
{
    return Conferma_numero_cliente(d->tab_mag, "N_PREVENTI", d->preventi, testata.data, QStringLiteral("Preventivo"),
                                   numero, assegnato, campo_errore, QStringLiteral("ED_SIGLA"));
}

namespace {

// A loaded quote still on screen after a failed save takes its lock back.
struct Tenuta_preventivo
{
    Tabella &preventi;
    uint32_t record;
    // Runs whichever way Salva or Elimina is left. A new quote has record 0 and needs no lock;
    // after success the callers set record to 0 to switch this off.
    ~Tenuta_preventivo()
    {
        if (record > 0 && preventi.IsOpen() && !preventi.Locked(record))
            preventi.Rlock(record);
    }
};

} // namespace

// Describes the steps as functions and lets Esegui_registrazione run them. Number and record are
// worked on as local copies and go into the form after success, so a failed save leaves the form's
// number as it was. A loaded quote in state C is refused before any step runs.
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
    Tenuta_preventivo tenuta{x.preventi, m_record_testata};
    int numero = testata.numero;
    uint32_t record = m_record_testata;
    const QDate data = testata.data;
    Passi_registrazione passi;
    passi.controlli = [this] { return Ok_Documento(); };
    passi.blocchi = [&](Blocchi_documento &blocchi) {
        // PREVEMOV is locked whole because lines are added and deleted. A changed quote needs its
        // own header; a new one needs record 1 of TAB_MAG, where the counter stands, so that two
        // users cannot take the same number.
        blocchi.Tabella_intera(x.prevemov);
        if (modifica)
            blocchi.Record(x.preventi, m_record_testata);
        else
            blocchi.Record(x.tab_mag, 1);
    };
    passi.numero = [&] {
        if (modifica) {
            if (Record_vivo(x.preventi, m_record_testata))
                return true;
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Preventivo inesistente in archivio"));
            return false;
        }
        bool assegnato = false;
        if (!Conferma_numero(numero, assegnato))
            return false;
        if (assegnato) {
            // A number taken stays taken.
            x.tab_mag.GoTop();
            // The counter is not written through the registration, so a save that fails later
            // leaves a gap in the numbers.
            x.tab_mag.ReplaceLong("N_PREVENTI", numero);
            x.tab_mag.Commit();
            Rileggi_dopo_commit(x.tab_mag);
        }
        return true;
    };
    passi.nome_documento = [&] {
        return QStringLiteral("Preventivo Cliente n° ") + QString::number(numero) + QStringLiteral(" del ") +
               Data_testo(data);
    };
    passi.scrivi = [&](Registrazione &reg) {
        Tabella &p = x.preventi;
        if (!modifica) {
            // A new header is appended with its key alone, to get the record number that
            // Scrivi_testata needs after the lines are written.
            reg.Accoda(p);
            p.ReplaceLong("NUMERO", numero);
            p.ReplaceDate("DATA", data);
            p.Commit();
            Rileggi_dopo_commit(p);
            record = p.RecNo();
        }
        Scrivi_righe(reg, numero, data, modifica);
        Scrivi_testata(reg, record);
        return true;
    };
    if (!Esegui_registrazione(passi)) {
        if (campo_errore.isEmpty())
            campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    testata.numero = numero;
    m_record_testata = record;
    tenuta.record = 0; // the form goes on to a new quote
    // For example, 42 was shown, another user saved first and this quote became 43. A number typed
    // by hand that differs from the one shown is reported as well.
    if (!modifica && numero != x.numero_annunciato)
        Mostra_messaggio(QStringLiteral("Assegnazione Preventivo n° ") + QString::number(numero));
    return true;
}

// Brings PREVEMOV into line with the buffer: removed rows are deleted from the archive if they
// were there, the others are stamped with the header's number, date, customer and sigla and then
// written. The changes to the archive go through reg.
void Preventivo_cliente::Scrivi_righe(Registrazione &reg, int numero, const QDate &data, bool modifica)
{
    Tabella &b = d->buffer;
    Tabella &m = d->prevemov;
    const uint32_t righe = b.RecCount();
    for (uint32_t i = 1; i <= righe; ++i) {
        b.Go(i);
        if (b.Eof())
            continue;
        const uint32_t punta = modifica ? intero(b, "PUNTA") : 0;
        // PUNTA counts only if the record is alive and still has this quote's number and date;
        // otherwise a record now used by another document could be overwritten. For a new quote it
        // is taken as 0.
        const bool esiste =
            punta > 0 && Record_vivo(m, punta) && m.GetLong("NUMERO") == numero && m.GetDate("DATA") == data;
        b.Go(i);
        if (rimossa(b)) {
            if (esiste)
                Elimina_record_documento(reg, m, punta);
            continue;
        }
        b.ReplaceLong("NUMERO", numero);
        b.ReplaceDate("DATA", data);
        b.ReplaceDouble("MMCC", testata.mmcc);
        b.ReplaceDouble("SSSS", testata.ssss);
        b.ReplaceString("SIGLA", testata.sigla);
        b.Commit();
        Scrivi_riga_documento(reg, m, b, punta, esiste);
    }
}

// Fills in the header apart from NUMERO and DATA, which are its key and were set when it was
// appended. The totals come from the calculation in Ok_Documento.
void Preventivo_cliente::Scrivi_testata(Registrazione &reg, uint32_t record)
{
    Tabella &p = d->preventi;
    const Testata_preventivo &t = testata;
    p.Go(record);
    // Must come before the first replacement, so that the registration meets the record as it was.
    reg.Prima_di_modificare(p);
    p.ReplaceString("SIGLA", t.sigla);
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

// Deletes lines and header in one registration, under the same locks as a change. With nothing
// loaded it returns false without a message; a quote in state C is refused. The lines are looked
// up in the archive and not taken from the buffer, so changes made on screen play no part.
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
    Tenuta_preventivo tenuta{x.preventi, m_record_testata};
    const int numero = testata.numero;
    const QDate data = testata.data;
    Passi_registrazione passi;
    passi.blocchi = [&](Blocchi_documento &blocchi) {
        blocchi.Tabella_intera(x.prevemov);
        blocchi.Record(x.preventi, m_record_testata);
    };
    passi.documento = QStringLiteral("Eliminazione Preventivo Cliente n° ") + QString::number(numero) +
                      QStringLiteral(" del ") + Data_testo(data);
    passi.scrivi = [&](Registrazione &reg) {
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
    m_record_testata = 0;
    return true;
}

// Replaces the contents of an open order with a stored quote. False means that the quote could not
// be locked; a missing record or customer, or an archive that does not open, returns true with no
// quote taken in. The caller must therefore look at o.record_preventivo to know whether it
// arrived.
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
    // Waited for before the order is touched.
    if (!p.Locked(record) && !Blocca_record(p, record, testo))
        return bloccata();
    // Nuovo clears the order, so its number, date, sigla and causal are put aside and given back
    // below.
    const int numero_ordine = o.testata.numero;
    const QDate data_ordine = o.testata.data;
    const QString sigla = o.testata.sigla;
    const int causale = o.causale.codice;
    o.Nuovo();
    // Nuovo has released the quote, so it is locked a second time before its header is read.
    if (!Blocca_record(p, record, testo))
        return bloccata();
    o.testata.numero = numero_ordine;
    o.testata.data = data_ordine;
    o.testata.sigla = sigla;
    if (causale > 0)
        o.Applica_causale(causale);

    p.Go(record);
    Testata_preventivo q;
    leggiTestata(p, q);
    Testata_ordine &t = o.testata;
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
    if (!clienti.Seek(Numero_con_spazi(t.mmcc, 4) + Numero_con_spazi(t.ssss, 4))) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente ") + QString::number(t.mmcc) + QStringLiteral("/") +
                         QString::number(t.ssss) +
                         QStringLiteral(" inesistente. Impossibile selezionare il Preventivo."));
        o.Nuovo(); // also releases the quote
        return true;
    }
    o.Applica_cliente(clienti.RecNo(), false);
    const int pagamento = t.pagamento;
    t.pagamento = o.Applica_pagamento(pagamento);
    if (t.pagamento == 0 && pagamento != 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo di Pagamento inesistente"));
    Tabella &agenti = o.Tabella_di(QStringLiteral("AGENTI"));
    agenti.Refresh();
    // A missing agent or commessa is reported and set to 0, while a missing customer clears the
    // whole order.
    if (t.codage > 0 && !Record_vivo(agenti, uint32_t(t.codage))) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Agente inesistente"));
        t.codage = 0;
    }
    if (t.commessa > 0) {
        QString descrizione;
        int trovato = 0;
        if (Cerca_commessa(t.commessa, descrizione, trovato, false, nullptr) <= 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Commessa inesistente"));
            t.commessa = 0;
        }
    }
    o.record_destinazione = cercaDestinazione(o.Tabella_di(QStringLiteral("CLIDESTI")), t.mmcc, t.ssss, t.indir_cons);

    // Lines, after a reference line; amounts as stored, not re-priced.
    Tabella righe{QStringLiteral("PREVEMOV")}, catalogo{QStringLiteral("TABM2")};
    // The quote's lines are read through a table of their own, opened just for this load. If it
    // cannot be opened the order is emptied, so no header stays without its lines.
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
        const QString um = righe.GetString("UM").toUpper().leftJustified(2, u' ', true);
        const double qta = righe.GetDouble("QTA"), importo = righe.GetDouble("IMPORTO");
        QString iva = righe.GetTrimString("IVA").toUpper();
        // The VAT code is settled again from the customer's present data, so it can differ from
        // the one in the quote.
        Codice_iva_riga(tab_iva, o.cliente.split_payment, o.cliente.iva, iva);
        const Dati_ricerca k = cercaRiga(articoli, artvar, nullptr, 0, 0, tipo, articolo);
        // The reference line waits for the first line of the quote, so a quote without lines adds
        // none.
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
        // Copied first, then corrected by the values below. The quote's QTA goes into QTAORD, the
        // ordered quantity.
        Copia_record(b, righe);
        b.ReplaceString("TIPO", tipo);
        b.ReplaceString("ARTICOLO", articolo);
        b.ReplaceString("UM", um);
        b.ReplaceString("IVA", iva);
        b.ReplaceDouble("RECART", k.recart);
        b.ReplaceDouble("QTAORD", qta);
        b.ReplaceString("GRUPPO", k.gruppo);
        b.ReplaceDouble("TIPOCODICE", k.tc);
        b.ReplaceDouble("TIPOINP", k.ti);
        b.ReplaceString("DESCSTA", k.descsta);
        b.Commit();
        o.correnti.Applica('+', partiMemorizzate(tipo, articolo, um, k.recart, k.tc, k.ti, qta, importo));
    }
    righe.Close();
    return true;
}

// Lets the user pick an open quote, limited to the order's customer when one is set. A cancelled
// list, an unsuitable record or a refused confirmation returns false and keeps the order's rows.
bool Scegli_offerta(Ordine_cliente &o)
{
    Tabella &p = o.Tabella_di(QStringLiteral("PREVENTI"));
    p.Refresh();
    const bool cliente = o.cliente.record > 0;
    // Open quotes only (state empty or "A"); the numbers are the header's own.
    QString xbase = QStringLiteral("UPPER(STATO) $ \" A\"");
    // The same filter in two languages, blank state in the first and NULL in the second; a change
    // to one has to be made in the other.
    QString sql = QStringLiteral("(STATO IS NULL OR UPPER(STATO)='A')");
    if (cliente) {
        xbase = QStringLiteral("MMCC=%1 .AND. SSSS=%2 .AND. ").arg(o.testata.mmcc).arg(o.testata.ssss) + xbase;
        sql = QStringLiteral("MMCC=%1 AND SSSS=%2 AND ").arg(o.testata.mmcc).arg(o.testata.ssss) + sql;
    }
    const int scelto =
        Apri_lista_preventivi_clienti(p, &o.Tabella_di(QStringLiteral("CLIENTI")), cliente ? 2 : 4, true, xbase, sql);
    p.SetOrder(1);
    if (scelto <= 0 || !Record_vivo(p, uint32_t(scelto)) || p.GetLong("NUMERO") <= 0)
        return false;
    // The chosen record is tested itself, as its state may have changed while the list was open.
    const QString stato = p.GetTrimString("STATO").toUpper();
    if (!stato.isEmpty() && stato != u"A")
        return false;
    Tabella &b = o.Buffer();
    // Carica_offerta empties the order, so rows already entered would be lost; without rows there
    // is nothing to ask.
    if (b.RecCount() > 0 &&
        Chiedi_conferma(
            QStringLiteral(
                "ATTENZIONE ! Verranno eliminati gli articoli già caricati nel corpo dell'Ordine. Confermi ?"),
            QStringLiteral(" Selezione Preventivo "), 292) != Si)
        return false;
    // True from Carica_offerta can also mean that nothing was loaded, so the record number has to
    // agree too.
    return Carica_offerta(o, uint32_t(scelto)) && o.record_preventivo == uint32_t(scelto);
}

} // namespace vorn
