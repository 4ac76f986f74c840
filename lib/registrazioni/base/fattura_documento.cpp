/*
 * Keeps one customer invoice open for editing: header, causal, customer and running totals as
 * members, its lines in a work table, with the archives around them. Carica_record fills all this
 * from the stored records, while Aggiungi_riga prices a new line and adds it to the running
 * totals. The final totals are rebuilt on request by Inizia_totali, Somma_riga_totali and
 * Completa_totali, in that order, over one Totali_fattura. The archive tables are shared cursors:
 * a lookup may move the row another step is reading, hence the repeated Go calls. The causal must
 * be applied before the customer, whose EDI data depend on its kind.
 */
#include "lib/registrazioni/base/fattura_documento.h"

#include "lib/controlli/orologio.h"
#include "lib/documenti/archivi_documento_cliente.h"
#include "lib/documenti/base/descrizioni_lingua.h"
#include "lib/documenti/campi_testata.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabella_richiesta.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/prezzi.h"
#include "lib/documenti/base/scadenze.h"
#include "lib/documenti/ordini_prezzi.h"
#include "lib/documenti/progressivi_clienti.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/ricerche.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/registrazioni/base/disponibilita.h"
#include "lib/registrazioni/base/spese_incasso_fattura.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table_error.h"
#include "platform/table/table_files.h"

#include <QDir>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace vorn {

namespace {

// Key of the invoice in FATMOV and FATALT: number on 6 places, date, causal on 3. TOTFAT is sought
// with the date first, so this key does not fit it; Carica_record builds that one in place.
QString chiaveFattura(int numero, const QDate &data, int causale)
{
    return Numero_con_spazi(numero, 6) + Data_chiave(data) + Numero_con_spazi(causale, 3);
}

// A field of the current record, 0 or "" when the table lacks it.
double numero(const Table &t, const char *campo)
{
    return t.FieldNum(campo) > 0 ? t.GetDouble(campo) : 0.0;
}
QString testo(const Table &t, const char *campo)
{
    return t.FieldNum(campo) > 0 ? t.GetTrimString(campo) : QString();
}

// The work fields of _FATMOV after FATMOV's own and the customer documents'
// common ones (PUNTA and ELIMINATO follow); the last ten keep the line as
// loaded.
constexpr std::initializer_list<Campo_lavoro> Campi_buffer_fattura = {
    {"CODICEBAR", 'C', 20, 0}, {"TARGA", 'C', 10, 0},    {"IMBVUO_D_1", 'C', 50, 0}, {"IMBVUO_D_2", 'C', 50, 0},
    {"PIMB1", 'N', 6, 0},      {"PIMB2", 'N', 6, 0},     {"CIMB1", 'N', 6, 0},       {"CIMB2", 'N', 6, 0},
    {"TIPOMOVIMB", 'C', 1, 0}, {"SELEZIONA", 'N', 1, 0}, {"FATXCOM", 'N', 1, 0},     {"DEPGRU", 'N', 6, 0},
    {"IMMAGINE", 'C', 30, 0},  {"TIPOPRE", 'C', 1, 0},   {"RECARTPRE", 'N', 6, 0},   {"RECTELPRE", 'N', 6, 0},
    {"RECOCFPRE", 'N', 6, 0},  {"DEPARTPRE", 'N', 6, 0}, {"DEPGRUPRE", 'N', 6, 0},   {"PIMB1PRE", 'N', 6, 0},
    {"PIMB2PRE", 'N', 6, 0},   {"CIMB1PRE", 'N', 6, 0},  {"CIMB2PRE", 'N', 6, 0},
};

} // namespace

// Kind K has no payment terms whatever the argument. Kind N has them when the caller passes
// pagamento_nc, and the other kinds have them in any case, an empty kind included.
bool Dati_causale_fattura::Con_pagamento(bool pagamento_nc) const
{
    if (tipo == u"K")
        return false;
    return tipo != u"N" || pagamento_nc;
}

bool Dati_causale_fattura::Con_acconto() const
{
    // The empty test is needed because QString::contains is true for an empty string: a document
    // without a causal would otherwise count as one that takes a deposit.
    return !tipo.isEmpty() && QStringLiteral("FARDHL").contains(tipo);
}

// Compares whole entries of a list separated by "|", so "TD1" is not found in "|TD16|TD17|". An
// empty code is not found in any list. With maiuscole_minuscole the entries must match as written;
// without it both sides are upper-cased first.
bool Codice_in_elenco(const QString &codice, const QString &elenco, bool maiuscole_minuscole)
{
    const QString c = maiuscole_minuscole ? codice.trimmed() : codice.trimmed().toUpper();
    if (c.isEmpty())
        return false;
    const QStringList voci = (maiuscole_minuscole ? elenco : elenco.toUpper()).split(u'|', Qt::SkipEmptyParts);
    return std::any_of(voci.begin(), voci.end(), [&](const QString &v) { return v.trimmed() == c; });
}

// An empty result means that nothing blocks the document. Otherwise the reasons are listed one
// under the other, so an invoice both sent and posted shows two of them.
QString Testo_documento_bloccato(bool inviato, bool contabilizzato, bool incassato)
{
    if (!inviato && !contabilizzato && !incassato)
        return {};
    QString t = QStringLiteral("ATTENZIONE !\n\nDOCUMENTO NON MODIFICABILE.\n\nSARA' POSSIBILE LA RISTAMPA E L'INVIO "
                               "EMAIL.\n\nIL DOCUMENTO RISULTA :\n\n");
    if (inviato)
        t += QStringLiteral("- INVIATO AL SISTEMA DI INTERSCAMBIO\n");
    if (contabilizzato)
        t += QStringLiteral("- CONTABILIZZATO\n");
    if (incassato)
        t += QStringLiteral("- CON OPERAZIONI DI INCASSO REGISTRATE");
    return t;
}

// Completes a net and gross pair from the side that is filled. When both are above 0, modo 1
// starts from the gross and any other modo from the net. At 22 % a net of 100 gives a gross of 122
// when the net leads; with modo 1 and a gross of 122 the net is worked back from it. With neither
// above 0 the two values are just rounded.
void CalcoloprezzoUSA(int modo, double aliquota, double &netto, double &lordo)
{
    auto lordo_da_netto = [&] { lordo = Arrotonda(2, netto + Calcola_percentuale(2, netto, aliquota)); };
    auto netto_da_lordo = [&] { netto = Scorporo_iva(2, lordo, aliquota, 0); };
    if (modo == 1) {
        if (lordo > 0)
            netto_da_lordo();
        else if (netto > 0)
            lordo_da_netto();
    } else {
        if (netto > 0)
            lordo_da_netto();
        else if (lordo > 0)
            netto_da_lordo();
    }
    netto = Arrotonda(2, netto);
    lordo = Arrotonda(2, lordo);
}

struct Documento_fattura::Impl : Archivi_vendita
{
    explicit Impl(const QString &buffer) : Archivi_vendita(buffer) {}

    Tabella fatture{QStringLiteral("FATTURE")}, fatmov{QStringLiteral("FATMOV")}, fatalt{QStringLiteral("FATALT")},
        totfat{QStringLiteral("TOTFAT")}, tab_auv{QStringLiteral("TAB_AUV")}, tab_cost{QStringLiteral("TAB_COST")},
        clstofat{QStringLiteral("CLSTOFAT")}, fatest{QStringLiteral("FATEST")};
    // The VAT codes the lines met, read again by record.
    Codici_iva_noti codici_iva;
    // The article lines' translations and the groups summary.
    Tabella arttra{QStringLiteral("ARTTRA")}, gruppi{QStringLiteral("GRUPPI")};
    double bollo_salvato = 0; // the stored ".9" line of a read-only invoice
    // The deposits' stock, opened at the first line checked on a deposit.
    // A failed opening is told once; the article's stock stands in.
    Tabella depositi{QStringLiteral("DEPOSITI")};
    bool depositi_provati = false;
    Tabella *depositi_aperti()
    {
        if (!depositi.IsOpen() && !depositi_provati) {
            depositi_provati = true;
            Apri_archivi(false, {&depositi}, {}, catalogo, true);
        }
        return depositi.IsOpen() ? &depositi : nullptr;
    }

    // The tables handed to the Archivi_vendita base as one set. DEPOSITI is not among them because
    // depositi_aperti opens it on demand; it returns null when that fails, and callers must be
    // ready for it.
    std::vector<Tabella *> tabelle() override
    {
        return {&fatture, &fatmov,  &fatalt,  &totfat,   &causamag, &articoli, &mezzi,    &mezzitel, &artvar,
                &tab_mag, &tab_iva, &tab_auv, &clienti,  &condpag,  &agenti,   &vettori,  &listini,  &tab_cls,
                &tab_agg, &ditta,   &tab_dep, &tab_cost, &clidesti, &clicard,  &clstofat, &fatest,   &condvend,
                &condgru, &fasceor, &fascepr, &arttra,   &imballi,  &imbcli,   &gruppi};
    }

    // The first TAB_MAG record re-read; once per operation while one holds
    // a Una_lettura_magazzino and the table still stands on the row it read.
    Tabella &magazzino()
    {
        // The remembered row is reused only while the cursor still stands on it. If something else
        // moved TAB_MAG or ran it to the end, the row is read again, so callers can rely on the
        // settings row being current.
        if (operazioni_mag > 0 && record_mag != 0 && !tab_mag.Eof() && tab_mag.RecNo() == record_mag)
            return tab_mag;
        Leggi_impostazioni_magazzino(tab_mag);
        record_mag = operazioni_mag > 0 && !tab_mag.Eof() ? tab_mag.RecNo() : 0;
        return tab_mag;
    }
    int operazioni_mag = 0; // Una_lettura_magazzino of the document alive
    uint32_t record_mag = 0;

    // The pricing engine on the document's tables (TAB_MAG re-read).
    Tabelle_prezzi prezzi() { return Prezzi_cliente(magazzino()); }
};

Documento_fattura::Documento_fattura(const QString &buffer) : d(std::make_unique<Impl>(buffer))
{
    Usa_archivi(*d);
}

Documento_fattura::~Documento_fattura()
{
    Chiudi();
}

bool Documento_fattura::Apri()
{
    // Nuovo comes after the opening because it also restarts the archives; when the opening fails
    // the document is left without that reset.
    if (!Apri_archivi_e_buffer_righe(*d, d->fatmov, Campi_buffer_righe_cliente, Campi_buffer_fattura))
        return false;
    Nuovo();
    return true;
}

void Documento_fattura::Chiudi()
{
    d->Chiudi_tabelle();
}

// Serves the release of the locks only. Asked to release, it unlocks the open archives and returns
// true, and returns true as well when nothing is open. Asked to lock, it returns false in both
// states.
bool Documento_fattura::Ok_LockF10(bool blocca)
{
    if (!d->aperto)
        return !blocca;
    if (!blocca) {
        d->Sblocca_archivi();
        return true;
    }
    // The save set belongs to the confirmation.
    return false;
}

void Documento_fattura::Nuovo()
{
    // Puts the members back to a blank document before the archives are restarted. A new member
    // that describes the current invoice has to be cleared here too, or Carica_record would show
    // the former invoice's value on the next one.
    Azzera_documento(testata, causale, cliente, progressivi, addebiti_caricati);
    costo_trasporto = 0;
    ddt_prelevati.clear();
    maggiorazione_pagamento = 0;
    record_destinazione = 0;
    m_record = 0;
    m_bloccato = m_altrove = m_contabilizzato = m_incassato = false;
    d->bollo_salvato = 0;
    Ricomincia_archivi();
}

bool Documento_fattura::RicercaTabella(int anno, bool messaggio)
{
    Tabella &t = d->tab_auv;
    // The year last found is remembered with its record, so asking for it again only repositions
    // the table. For another year both are cleared before the search: after a failure
    // m_record_anno is 0 and Prossimo_numero gives no number.
    if (anno == m_anno && m_anno > 0 && m_record_anno > 0) {
        t.Go(m_record_anno);
        return true;
    }
    m_anno = 0;
    m_record_anno = 0;
    t.Refresh();
    t.SetOrder(1);
    if (anno > 0 && t.Seek(Numero_con_spazi(anno, 4)) && t.GetInteger("ANNO") == anno) {
        m_anno = anno;
        m_record_anno = t.RecNo();
        return true;
    }
    if (messaggio)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIn Tabella Generale l'anno ") + QString::number(anno) +
                         QStringLiteral(" non è stato inizializzato.\n\nImpossibile effettuare operazioni."));
    return false;
}

// Checks a causal and turns its record into the causale member. The values are gathered in a local
// k and assigned at the very end, after the last refusal, so a refused code leaves the former
// causal and testata.causale in force. The messages can be silenced with messaggio; the result is
// the same.
bool Documento_fattura::Applica_causale(int codice, bool caricamento, bool messaggio)
{
    Tabella &c = d->causamag;
    c.Refresh();
    auto rifiuta = [&](const QString &t) {
        if (messaggio)
            Mostra_messaggio(t);
        return false;
    };
    const QString n = QString::number(codice);
    // The code is the record number itself. The comma expression moves the table only after the
    // range test has passed, and the deleted mark is then read on the row just reached.
    if (codice <= 0 || uint32_t(codice) > c.RecCount() || (c.Go(uint32_t(codice)), c.IsDeleted()))
        return rifiuta(QStringLiteral("ATTENZIONE ! Causale \"") + n + QStringLiteral("\" inesistente in archivio"));
    const QString tipo = Campo_maiuscolo(c, "TIPO");
    // A typed code passes only the causals the lookup offers: invoice kinds
    // of a customer, with a counter 1..30 (beyond 30 there is no AU_NUMn).
    if (tipo.size() != 1 || !QStringLiteral("FARDHLNK").contains(tipo) || Campo_maiuscolo(c, "CLI_FOR") != u"C")
        return rifiuta(QStringLiteral("ATTENZIONE ! Causale \"") + n + QStringLiteral("\" inesistente in archivio"));
    const int conta = Campo_intero(c, "CONTA_DC");
    const QString sezionale = c.GetTrimString("SEZIONALE").toUpper();
    // When an invoice is loaded, causale already holds the kind, counter and register stored with
    // it. A causal altered since then would show the invoice under other rules, so any of the
    // three that differs refuses the load. The counter's range is checked for a new document only,
    // where a number has to be drawn from it.
    if (caricamento) {
        const QString incongruente = QStringLiteral(" incongruente. Impossibile visualizzare il documento");
        if (tipo != causale.tipo)
            return rifiuta(QStringLiteral("ATTENZIONE ! Tipo Causale n° ") + n + incongruente);
        if (conta != causale.contatore)
            return rifiuta(QStringLiteral("ATTENZIONE ! Contatore Documento per Causale n° ") + n + incongruente);
        if (sezionale != causale.sezionale)
            return rifiuta(QStringLiteral("ATTENZIONE ! Sezionale Documento per Causale n° ") + n + incongruente);
    } else if (conta < 1 || conta > 30) {
        return rifiuta(QStringLiteral("ATTENZIONE ! Causale senza contatore del documento. Impossibile proseguire"));
    }
    Dati_causale_fattura k;
    k.codice = codice;
    k.tipo = tipo;
    k.contatore = conta;
    k.sezionale = sezionale;
    k.descrizione = c.GetTrimString("DESC");
    k.modulo = c.GetTrimString("MODULO");
    k.trasporto = testo(c, "TRASPORTO");
    k.tipo_xml = c.GetTrimString("TIPOCAU").toUpper();
    k.giacenza = c.GetTrimString("GIACENZA");
    k.ritenuta = Campo_intero(c, "RITENUTA") == 1;
    k.merci = Campo_maiuscolo(c, "MERCI") == u"S";
    k.aggiorna_totali = Campo_maiuscolo(c, "AGG_TF") == u"S";
    k.maturato = Campo_maiuscolo(c, "AGG_MAT") == u"S";
    // FATTURATO1 wins when both fields hold "S".
    k.stato_fatturato = Campo_maiuscolo(c, "FATTURATO1") == u"S" ? 1 : Campo_maiuscolo(c, "FATTURATO2") == u"S" ? 2 : 0;
    const QString scheda = Campo_maiuscolo(c, "OFFICINA");
    k.tipo_scheda = scheda == u"S" || scheda == u"T" ? scheda : QString();
    const QString usato = Campo_maiuscolo(c, "USATO");
    const bool car = Campo_intero(c, "USATO_CAR") > 0, carn = Campo_intero(c, "USATO_CARN") > 0;
    // USATO "S" without load causals is a plain used sale; "S" with both load causals is a
    // trade-in only; "U" with both is used sale and trade-in together. With just one of the two
    // load causals neither flag is set.
    k.vendita_usato = (usato == u"S" && !car && !carn) || (usato == u"U" && car && carn);
    k.permuta = (usato == u"S" || usato == u"U") && car && carn;
    QString sel = Campo_maiuscolo(c, "SELARTICO");
    if (sel.size() != 1 || !QStringLiteral("AME").contains(sel))
        sel = QStringLiteral("A");
    // A used sale overrides SELARTICO and admits nothing but "M" lines. Otherwise "A" admits A and
    // V, "M" admits M and V, and "E" admits all three kinds with A as the line's first kind; a
    // value outside these was turned into "A" just above.
    if (k.vendita_usato) {
        k.tipi_riga = k.tipo_riga = QStringLiteral("M");
    } else if (sel == u"A") {
        k.tipi_riga = QStringLiteral("AV");
        k.tipo_riga = QStringLiteral("A");
    } else if (sel == u"M") {
        k.tipi_riga = QStringLiteral("MV");
        k.tipo_riga = QStringLiteral("M");
    } else {
        k.tipi_riga = QStringLiteral("AMV");
        k.tipo_riga = QStringLiteral("A");
    }
    // Both conditions must hold: a listed document type and a working year from 2021 on. The same
    // TD17 causal used in the year 2020 gives false.
    k.fattura_fornitore = Codice_in_elenco(k.tipo_xml, QStringLiteral("|TD16|TD17|TD18|TD19|TD20|TD22|TD28")) &&
                          Sessione_corrente().Anno_lavoro >= 2021;
    k.deposito = Deposito_valido(Campo_intero(c, "DEPOSITO"));
    k.commessa = Campo_intero(c, "COMMESSA");
    k.sconti_gruppo = Campo_maiuscolo(c, "SCONTIGRUP");
    if (k.permuta) {
        // Both codes read before the lookups move the table.
        const int codici[2] = {Campo_intero(c, "USATO_CAR"), Campo_intero(c, "USATO_CARN")};
        for (const char *campo : {"USATO_CAR", "USATO_CARN"}) {
            const int cc = codici[qstrcmp(campo, "USATO_CAR") == 0 ? 0 : 1];
            // A trade-in needs two valid load causals, each a live record of kind C for a supplier
            // (F). Zero cannot reach this point, since permuta requires both codes above 0, so
            // only the upper bound is tested before Go.
            const bool buona = uint32_t(cc) <= c.RecCount() && (c.Go(uint32_t(cc)), !c.IsDeleted()) &&
                               Campo_maiuscolo(c, "TIPO") == u"C" && Campo_maiuscolo(c, "CLI_FOR") == u"F";
            if (!buona)
                return rifiuta(
                    QStringLiteral("ATTENZIONE ! Causale di Carico Permuta ") +
                    (qstrcmp(campo, "USATO_CAR") == 0 ? QStringLiteral("Usato \"") : QStringLiteral("Nuovo/Usato \"")) +
                    QString::number(cc) + QStringLiteral("\" inesistente o errata"));
        }
        // The two checks left the table on a load causal; it goes back to the one being applied.
        c.Go(uint32_t(codice));
    }
    causale = k;
    testata.causale = codice;
    return true;
}

// Number that follows the last one used: AU_NUM3 at 57 gives 58 for counter 3. It only reads, so
// the counter is not advanced and the number is not reserved by this call. The result is 0 when no
// year has been found by RicercaTabella or the causal has no counter, and 1 when the year's row or
// the counter's field is missing.
int Documento_fattura::Prossimo_numero()
{
    Tabella &t = d->tab_auv;
    if (m_record_anno == 0 || causale.contatore < 1)
        return 0;
    t.Go(m_record_anno);
    const std::string campo = "AU_NUM" + std::to_string(causale.contatore);
    return t.Eof() || t.FieldNum(campo.c_str()) <= 0 ? 1 : t.GetLong(campo.c_str()) + 1;
}

// Finds the customer and fills the cliente member from its record. The member is emptied before
// the checks, so after a false result no data of the former customer remain, while the account in
// testata changes only on success. With rifiuta_bloccato false a blocked customer is still loaded
// and bloccato reports the block; Carica_record relies on this for stored invoices.
bool Documento_fattura::Applica_cliente(int mmcc, int ssss, bool *bloccato, bool rifiuta_bloccato)
{
    Tabella &t = d->clienti;
    if (bloccato)
        *bloccato = false;
    t.Refresh();
    t.SetOrder(1);
    cliente = {};
    if (mmcc <= 0 || ssss <= 0 || !t.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)))
        return false;
    if (testo(t, "NOTE2") == u"**") {
        if (bloccato)
            *bloccato = true;
        if (rifiuta_bloccato)
            return false;
    }
    Dati_cliente_fattura &c = cliente;
    c.record = t.RecNo();
    c.ragione = t.GetTrimString("RAG_SOC");
    c.indice_pa = testo(t, "INDICEPA");
    // Both defaults have seven characters, while Completa_totali withholds the stamp charge from
    // customers whose code has six. A missing country counts as Italy here, as it does for nazione
    // below.
    if (c.indice_pa.isEmpty()) {
        const QString iso = testo(t, "CODISO").toUpper();
        c.indice_pa = iso.isEmpty() || iso == u"IT" ? QStringLiteral("0000000") : QStringLiteral("XXXXXXX");
    }
    c.nazione = testo(t, "CODISO").toUpper();
    if (c.nazione.isEmpty())
        c.nazione = QStringLiteral("IT");
    c.pec = testo(t, "EMAILPEC");
    c.partita_iva = testo(t, "COD_PARTIV");
    c.codice_fiscale = testo(t, "COD_FISCAL").toUpper();
    c.esenzione = testo(t, "ESE_IVA").toUpper();
    c.iva_agevolata = testo(t, "IVA_AGE").toUpper();
    c.split_payment = int(numero(t, "SPLITPAY"));
    c.regione = int(numero(t, "COD_REG"));
    c.ecocontributo = testo(t, "GRUPPO").toUpper() == u"EC";
    c.prezzo_minimo_escluso = testo(t, "NOTE2").contains(QStringLiteral("--"));

    // Comes after the customer's fields are set, because the VAT number read above serves as
    // identifier when the EDI section gives none. It also reads causale.tipo: with no causal
    // applied yet, EDI stays off.
    Identita_edi(mmcc, ssss);
    testata.mmcc = mmcc;
    testata.ssss = ssss;
    return true;
}

// The customer's EDI identifiers (DOC_EDI.ini, its section named by the
// account), when EDI invoices are on and the kind takes them; each one
// missing or of an unknown type switches the EDI file off, with its message.
void Documento_fattura::Identita_edi(int mmcc, int ssss)
{
    Dati_cliente_fattura &c = cliente;
    // Off until the settings say otherwise, so each early return below, for a missing file, EDI
    // switched off or a kind outside the list, leaves the customer without EDI.
    c.edi = false;
    const auto cartella =
        resolvePath(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")).toStdString());
    IniFile ini;
    const auto f = findInFolder(cartella, "DOC_EDI.ini");
    if (!f || !ini.load(*f))
        return;
    const auto chiave = [&ini](const QString &sezione, const char *nome) {
        return ini.readString(sezione, QString::fromLatin1(nome)).trimmed();
    };
    const QString fattura = QStringLiteral("FATTURA");
    if (Stringa_in_intero(chiave(fattura, "ATTIVA")) != 1 || causale.tipo.isEmpty() ||
        !QStringLiteral("FARDHN").contains(causale.tipo))
        return;
    // The section name is the two account parts on four digits each: account 12/345 reads section
    // "00120345".
    const QString sezione = Numero_con_zeri(mmcc, 4) + Numero_con_zeri(ssss, 4);
    c.edi = Stringa_in_intero(chiave(sezione, "ATTIVO")) == 1;
    if (!c.edi)
        return;
    c.edi_fornitore = chiave(sezione, "CODFORN");
    c.edi_fornitore_tipo = chiave(sezione, "QCODFORN");
    c.edi_destinatario = chiave(sezione, "ID-EDIDEST-1");
    c.edi_destinatario_tipo = chiave(sezione, "ID-EDIDEST-2");
    c.edi_intestatario = chiave(sezione, "CODFATT");
    c.edi_intestatario_tipo = chiave(sezione, "QCODFATT");
    // Known identifier types only, matched whole and as written.
    const QString tipi_parte = QStringLiteral("14|VA|91|92"), tipi_bgm = QStringLiteral("ZZ|VA|EN");
    // Tells the reason and switches EDI off, but does not end the method: the later checks still
    // run, so one customer can give several messages. None of them switches EDI on again.
    const auto spento = [&c](const QString &testo) {
        Mostra_messaggio(testo);
        c.edi = false;
    };
    // A customer without a code of its own is identified by its VAT number under type "VA", and
    // the supplier below likewise by the VAT number in the first DITTA record. The type is checked
    // only when the code was given, since the fallback writes a listed one.
    if (c.edi_intestatario.isEmpty()) {
        c.edi_intestatario = c.partita_iva;
        c.edi_intestatario_tipo = QStringLiteral("VA");
    } else if (!Codice_in_elenco(c.edi_intestatario_tipo, tipi_parte, true)) {
        spento(QStringLiteral("ATTENZIONE !\n\nTipo Identificativo EDI Intestatario Documento (NAI) non "
                              "specificato.\n\nNon sarà possibile generare il Documento EDI."));
    }
    if (c.edi_fornitore.isEmpty()) {
        d->ditta.GoTop();
        c.edi_fornitore = d->ditta.Eof() ? QString() : testo(d->ditta, "DI_PARTITA");
        c.edi_fornitore_tipo = QStringLiteral("VA");
    } else if (!Codice_in_elenco(c.edi_fornitore_tipo, tipi_parte, true)) {
        spento(QStringLiteral("ATTENZIONE !\n\nTipo Identificativo EDI Fornitore (NAS) non specificato.\n\nNon "
                              "sarà possibile generare il Documento EDI."));
    }
    // The recipient has no fallback, nor has the sender below: a missing code or an unlisted type
    // switches EDI off.
    if (c.edi_destinatario.isEmpty() || !Codice_in_elenco(c.edi_destinatario_tipo, tipi_bgm, true))
        spento(QStringLiteral("ATTENZIONE !\n\nIdentificativo EDI Destinatario o Tipo (BGM) non specificato.\n\nNon "
                              "sarà possibile generare la fattura EDI."));
    if (chiave(fattura, "ID_MITT").isEmpty() || !Codice_in_elenco(chiave(fattura, "ID_TIPO"), tipi_bgm, true))
        spento(QStringLiteral("ATTENZIONE !\n\nIdentificativo EDI Mittente o Tipo (BGM) non specificato.\n\nNon "
                              "sarà possibile generare la fattura EDI."));
}

Tabella &Documento_fattura::Magazzino()
{
    return d->magazzino();
}

// Held for the length of an operation so that TAB_MAG is read once in it. The guards are counted
// and can nest: the outermost clears record_mag, which makes the first Magazzino call read the row
// afresh, and inner ones reuse that reading. When the last guard ends, each call reads again.
Documento_fattura::Una_lettura_magazzino::Una_lettura_magazzino(Documento_fattura &documento) : m_doc(documento)
{
    Impl &x = *m_doc.d;
    if (x.operazioni_mag++ == 0)
        x.record_mag = 0;
}

Documento_fattura::Una_lettura_magazzino::~Una_lettura_magazzino()
{
    --m_doc.d->operazioni_mag;
}

// Adds a finished line to the buffer. Accoda_riga brings in the article's own data through
// Dati_articolo_riga, and the quantity, price and discounts given by the caller are written
// afterwards, over those defaults. IMPORTO is written only when it is not 0, so an amount-only
// code keeps the amount of its record. Importo_dettaglio closes the work, because it adds up what
// the fields hold at that moment.
bool Documento_fattura::Aggiungi_riga(const Nuova_riga_fattura &r)
{
    const Una_lettura_magazzino una_lettura(*this);
    Tabella &b = d->buffer;
    if (!d->Accoda_riga(
            r.tipo, r.articolo.trimmed().toUpper(), [this] { return Dati_articolo_riga(true); }, r.desc, r.um, r.iva))
        return false;
    b.ReplaceDouble("QTA", r.qta);
    Scrivi_prezzo_dato(b, r.prezzo, r.sconto1, r.sconto2, r.prezzo_dato);
    b.ReplaceDouble("COLLI", r.colli);
    if (r.importo != 0)
        b.ReplaceDouble("IMPORTO", r.importo);
    b.ReplaceString("GARANZIA", r.garanzia);
    b.Commit();
    Importo_dettaglio('+', true);
    return true;
}

// Gathers what pricing depends on from the header, customer and causal. It is built anew for each
// pricing, so a price list, agent or destination changed in the meantime counts from the next line
// on; lines already priced stay as they are until they are priced again.
Contesto_prezzi Documento_fattura::Contesto_articolo() const
{
    return {.mmcc = testata.mmcc,
            .ssss = testata.ssss,
            .record_cliente = cliente.record,
            .record_destinazione = record_destinazione,
            .indirizzo_consegna = testata.cons_indir,
            .codice_agente = testata.codage,
            .listino = testata.listino,
            .maggiorazione_pagamento = maggiorazione_pagamento,
            .modo_sconti_gruppo = causale.sconti_gruppo,
            .sigla = testata.sigla.trimmed().toUpper(),
            .iva_cliente = cliente.iva_agevolata,
            .split_payment = cliente.split_payment,
            .prezzo_minimo = false,
            .cond_art = cond_art,
            .cond_cli = cond_cli};
}

// Asks the pricing engine whether the sales conditions let this customer have the article.
// Vehicles, miscellaneous codes and special lines are not subject to them. An unknown code also
// gives true: this check does not report missing articles, and a caller must not take true as
// proof that the code exists.
bool Documento_fattura::Articolo_ammesso(const QString &tipo, const QString &codice)
{
    const QString k = tipo.trimmed().toUpper();
    if (k == u"M" || k == u"V" || !Codice_riga_speciale(codice).isEmpty())
        return true;
    const uint32_t rec = d->cercaCodice(k, codice.trimmed().toUpper());
    if (rec == 0)
        return true;
    Prezzi_ordine prezzi(d->prezzi());
    prezzi.contesto = Contesto_articolo();
    d->articoli.Go(rec);
    return prezzi.Articolo_ammesso();
}

void Documento_fattura::Azzera_riga()
{
    Azzera_riga_buffer(d->buffer);
}

// Turns the current line into a special one typed by hand. Codes ".1", ".2", ".3" and ".5" may be
// typed, and on a used sale just ".3"; the charge codes ".4" and ".6" to ".9" are refused because
// Completa_totali produces those. An ordinary code gives false as well, and the line is left
// alone.
bool Documento_fattura::Riga_speciale_digitata(const QString &codice)
{
    const QString speciale = Codice_riga_speciale(codice);
    const bool ammesso =
        causale.vendita_usato ? speciale == u".3" : QStringList{".1", ".2", ".3", ".5"}.contains(speciale);
    if (d->buffer.Eof() || !ammesso)
        return false;
    Scrivi_riga_speciale(d->buffer, codice, Conto_riga_speciale(d->tab_agg, d->tab_mag, speciale));
    return true;
}

// Finds again the article and frame records from the codes on the line. RECART and RECTEL are
// written in every case, so a code not found, or a special line other than ".7", replaces an old
// number by 0. For a V code the two type fields are refreshed from its record, and for an article
// the volume, weight and point values the totals work with.
void Documento_fattura::Riferimenti_articolo_riga()
{
    Tabella &b = d->buffer;
    const QString tipo = b.GetTrimString("TIPO").toUpper();
    const QString codice = b.GetTrimString("ARTICOLO").toUpper();
    const QString speciale = Codice_riga_speciale(codice);
    uint32_t recart = 0, rectel = 0;
    if (speciale.isEmpty() || speciale == u".7") {
        recart = d->cercaCodice(tipo, codice);
        Tabella &a = d->tabellaArticoli(tipo);
        if (recart && tipo == u"V") {
            b.ReplaceDouble("TIPOCODICE", numero(a, "TIPOCODICE"));
            b.ReplaceDouble("TIPOINP", numero(a, "TIPOINP"));
        }
        if (recart && tipo == u"A") {
            for (const char *campo : {"MCCOLLO", "PESOCOLLO", "IMPPUNTO"})
                b.ReplaceDouble(campo, numero(a, campo));
            b.ReplaceString("GRUPPO", testo(a, "GRUPPO").toUpper());
        }
        const QString telaio = b.GetTrimString("TELAIO").toUpper();
        // The frame's key is the vehicle code padded to 20 characters followed by the frame;
        // without the padding the frame would start in the wrong place and not be found.
        if (tipo == u"M" && !telaio.isEmpty()) {
            d->mezzitel.SetOrder(1);
            if (d->mezzitel.Seek(codice.leftJustified(20, u' ') + telaio))
                rectel = d->mezzitel.RecNo();
        }
    }
    b.ReplaceDouble("RECART", recart);
    b.ReplaceDouble("RECTEL", rectel);
}

// Fills the current line from the record of its code: VAT first, then the fields common to the
// kinds, those of the kind, and the revenue account. Without a record the result is speciale, so a
// special line passes and an unknown code fails. With riprezzo an article line gets price,
// discounts and commission again and nothing else, which keeps a description or unit changed by
// hand. The line's amount is not computed here: the caller follows with Importo_dettaglio.
bool Documento_fattura::Dati_articolo_riga(bool messaggio, bool domande, bool riprezzo)
{
    Tabella &b = d->buffer;
    const auto [tipo, codice, speciale, rec] = Codice_riga_buffer(*d, messaggio);
    if (rec == 0)
        return speciale;
    Tabella &t = d->tabellaArticoli(tipo);
    Tabella &mag = d->magazzino();
    const QString usato = testo(mag, "ESESCAUSA").toUpper();
    // The article was just sought by its code: read again only if it moved.
    const auto sulRecord = [&t, rec] {
        if (t.Eof() || t.RecNo() != rec)
            t.Go(rec);
    };
    sulRecord();
    // Sales and group conditions, classes, bands and surcharge as the
    // customer documents price an article.
    const auto prezza = [&](bool solo_prezzo, Prezzo_riga &p) {
        Prezzi_ordine prezzi(d->prezzi());
        prezzi.contesto = Contesto_articolo();
        prezzi.contesto.domande = domande;
        prezzi.codici_iva = &d->codici_iva;
        return prezzi.Articolo(solo_prezzo, p);
    };
    if (riprezzo && tipo == u"A") {
        // A new price list: only price, discounts and commission change.
        Prezzo_riga p;
        if (!prezza(true, p))
            return false;
        Prezzo_e_provvigione_riga(b, p);
        b.Commit();
        return true;
    }
    QString iva = testo(t, "ALIQUOTA").toUpper();
    // A miscellaneous code takes no margin code; a vehicle keeps its own.
    if (tipo == u"V" && !iva.isEmpty() && (iva == usato || iva == testo(mag, "ESECARUSA").toUpper()))
        iva.clear();
    if (causale.vendita_usato && tipo == u"M" && !usato.isEmpty())
        iva = usato;
    // A vehicle line hands over an empty string in place of the customer's reduced code, so that
    // code does not reach it. The split payment setting is handed over for all the kinds.
    Codice_iva_riga(d->tab_iva, cliente.split_payment, tipo == u"M" ? QString() : cliente.iva_agevolata, iva,
                    &d->codici_iva);
    // The price and VAT lookups may have moved the article table, and everything below reads t.
    // The same call returns after each later lookup for this reason.
    sulRecord();
    b.ReplaceDouble("RECART", rec);
    b.ReplaceString("ARTICOLO", t.GetTrimString("CODICE"));
    b.ReplaceString("DESC", t.GetTrimString("DESC"));
    const int tc = tipo == u"V" ? int(numero(t, "TIPOCODICE")) : 0, ti = tipo == u"V" ? int(numero(t, "TIPOINP")) : 0;
    // An amount-only code has no unit.
    if (tc == 0 || ti == 0)
        b.ReplaceString("UM", testo(t, "UNITA_MISU").toUpper());
    b.ReplaceString("IVA", iva);
    int mmcc = int(numero(t, "MMCC_RICAV")), ssss = int(numero(t, "SSSS_RICAV"));
    bool propria = false;
    // The deposit row of the article or vehicle where deposits are managed.
    const auto deposito = [&b, &t](const char *tipo_deposito, bool gestiti) {
        // DEPART is 0 both where deposits are not managed and where no deposit row is found, since
        // a negative result is raised to 0. The code is read before the search, while t still
        // stands on the article.
        const QString articolo = t.GetTrimString("CODICE").toUpper();
        b.ReplaceDouble(
            "DEPART", gestiti ? std::max(0, Trova_deposito(QString::fromLatin1(tipo_deposito), articolo, nullptr)) : 0);
    };
    if (tipo == u"V") {
        propria = tc != 0;
        b.ReplaceDouble("TIPOCODICE", tc);
        b.ReplaceDouble("TIPOINP", ti);
        const double prezzo = Prezzo_scorporato(d->tab_iva, mag, iva, numero(t, "PREZZO"), false);
        // An amount-only code has no quantity to multiply, so its price goes straight into
        // IMPORTO. The other V codes take PREZZO and three discounts, and their amount follows
        // from the quantity.
        if (tc == 1 && ti == 1) {
            b.ReplaceDouble("IMPORTO", prezzo);
        } else {
            b.ReplaceDouble("PREZZO", prezzo);
            b.ReplaceDouble("SCONTO1", numero(t, "SCONTO1"));
            b.ReplaceDouble("SCONTO2", numero(t, "SCONTO2"));
            b.ReplaceDouble("SCONTOLIST", numero(t, "SCONTO3"));
        }
    } else if (tipo == u"M") {
        deposito("M", Campo_maiuscolo(mag, "DEPOSITI") == u"S");
        sulRecord();
        double prezzo = numero(t, "PREZZO");
        // With PREZZOLOR above 0 the vehicle's PREZZO is used as it stands; otherwise it goes
        // through Prezzo_scorporato, as the price of a V code does.
        if (numero(t, "PREZZOLOR") <= 0)
            prezzo = Prezzo_scorporato(d->tab_iva, mag, iva, prezzo, false);
        b.ReplaceDouble("PREZZO", prezzo);
        b.ReplaceDouble("SCONTO1", numero(t, "SCONTO_1"));
        b.ReplaceDouble("SCONTO2", numero(t, "SCONTO_2"));
        b.ReplaceString("GRUPPO", testo(t, "GRUPPO").toUpper());
        b.ReplaceString("CLASSE", testo(t, "CLASSE").toUpper());
    } else {
        Prezzo_riga p;
        sulRecord(); // t is ARTICOLI here
        if (!prezza(false, p))
            return false;
        deposito("A", Campo_maiuscolo(mag, "DEPOSITI") == u"S" || Campo_maiuscolo(mag, "COLORI") == u"S" ||
                          Campo_maiuscolo(mag, "TAGLIE") == u"S");
        sulRecord();
        // STA_CON1 names a price list whose price and discounts are kept in the LP_ fields beside
        // the price actually charged. The value is held to 0..30: 45 is read as list 30, and 0
        // means that no list is looked up.
        const int listino_base = std::clamp(int(numero(mag, "STA_CON1")), 0, 30);
        Parametri_prezzo_sconti lp{.codice = codice, .listino = listino_base};
        if (listino_base > 0)
            Prezzo_sconti_articolo(d->articoli, d->listini, &d->tab_cls, lp);
        sulRecord();
        // The pricing engine settles the VAT code of an article, so the code written above is
        // replaced here.
        b.ReplaceString("IVA", p.iva);
        Prezzo_e_provvigione_riga(b, p);
        b.ReplaceString("CLIART", p.cliart);
        b.ReplaceString("DESCSTA", p.descsta);
        b.ReplaceDouble("LP_PREZZO", lp.prezzo);
        b.ReplaceDouble("LP_SCONTO1", lp.sconto1);
        b.ReplaceDouble("LP_SCONTO2", lp.sconto2);
        b.ReplaceDouble("LP_SCONTOL", lp.sconto_listino);
        b.ReplaceDouble("IMPPUNTO", numero(t, "IMPPUNTO"));
        b.ReplaceDouble("PESO", numero(t, "PESOLORDO"));
        b.ReplaceDouble("MCCOLLO", numero(t, "MCCOLLO"));
        b.ReplaceDouble("PESOCOLLO", numero(t, "PESOCOLLO"));
        b.ReplaceString("GRUPPO", testo(t, "GRUPPO").toUpper());
        b.ReplaceString("CLASSE", testo(t, "CLASSE").toUpper());
        b.ReplaceString("CODICEBAR", testo(t, "CODICEBAR"));
        b.ReplaceString("UBICAZIONE", testo(t, "UBICAZIONE"));
        if (imballi)
            Imballi_articolo();
        // The first batch of the exit deposit that covers one piece.
        bool lotti = false;
        // Lotto_proposto reads ARTICOLO from the buffer, so the code must already be on the line.
        // lotti tells whether batches are managed: if so NLOTTO is written even when empty, which
        // removes a batch left from a former article; if not, the field is not touched.
        const QString lotto = Lotto_proposto(1, testata.deposito, lotti);
        if (lotti)
            b.ReplaceString("NLOTTO", lotto);
        sulRecord();
        // The workshop's sales account on a job-sheet causal.
        if (!causale.tipo_scheda.isEmpty() && numero(mag, "MMCCOFF") != 0 && numero(mag, "SSSSOFF") != 0) {
            mmcc = int(numero(mag, "MMCCOFF"));
            ssss = int(numero(mag, "SSSSOFF"));
        }
    }
    // The revenue account: the first whole pair of the code's own, the
    // customer's and the default sales account. A miscellaneous code with a
    // TIPOCODICE keeps its own, whole or not, and has no default.
    const auto intero = [](int m, int s) { return m != 0 && s != 0; };
    // An account counts only when both parts are there. An article with 70/0 and a customer with
    // 70/12 give 70/12, and an incomplete pair is dropped as a whole: halves from different
    // sources are not joined.
    if (!propria && !intero(mmcc, ssss)) {
        mmcc = ssss = 0;
        if (cliente.record > 0) {
            d->clienti.Go(cliente.record);
            mmcc = int(numero(d->clienti, "MMCC_RICAV"));
            ssss = int(numero(d->clienti, "SSSS_RICAV"));
        }
        if (!intero(mmcc, ssss) && tipo != u"V") {
            mmcc = int(numero(mag, "MMCC_VEND"));
            ssss = int(numero(mag, "SSSS_VEND"));
        }
        if (!intero(mmcc, ssss))
            mmcc = ssss = 0;
    }
    b.ReplaceDouble("MMCC_MERCI", mmcc);
    b.ReplaceDouble("SSSS_MERCI", ssss);
    b.ReplaceString("RITENUTA", causale.ritenuta ? QStringLiteral("S") : QString());
    b.Commit();
    if (tipo != u"V" && tipo != u"M")
        Traduci_riga(codice);
    return true;
}

// Writes the article's two packaging codes and their records on the line; articoli must stand on
// the line's article. A code that is not found stays on the line, with an empty description and 0
// in PIMB and CIMB. Quantities start at 0, so calling this again on a line discards those already
// entered.
void Documento_fattura::Imballi_articolo()
{
    Tabella &b = d->buffer;
    Tabella &a = d->articoli;
    QString codici[2] = {testo(a, "IMBVUO_1").toUpper(), testo(a, "IMBVUO_2").toUpper()};
    // With qta_imballo2 on, the second packaging needs PEZZIXCONF of at least 1; below that its
    // code is dropped and the loop writes empty values for it.
    if (qta_imballo2 && numero(a, "PEZZIXCONF") < 1)
        codici[1].clear();
    for (int i = 0; i < 2; ++i) {
        const std::string n = std::to_string(i + 1);
        Codice_cercato imballo{.codice = codici[i], .tabella = &d->imballi};
        const int r = codici[i].isEmpty() ? 0 : Cerca_imballo(imballo);
        const uint32_t cliente_imb =
            r > 0 ? Trova_imballo_cliente(testata.mmcc, testata.ssss, codici[i], d->imbcli, true) : 0;
        b.ReplaceString("IMBVUO_" + n, codici[i]);
        b.ReplaceString("IMBVUO_D_" + n, r > 0 ? imballo.descrizione : QString());
        b.ReplaceDouble("QTAIMBVUO" + n, 0);
        b.ReplaceDouble("PIMB" + n, std::max(r, 0));
        b.ReplaceDouble("CIMB" + n, cliente_imb);
    }
}

int Documento_fattura::Traduci_riga(const QString &codice)
{
    return Traduci_riga_documento(d->buffer, d->arttra, codice, lingua);
}

int Documento_fattura::Ripristina_descrizioni()
{
    return Ripristina_descrizioni_righe(d->buffer, d->articoli, d->arttra, lingua);
}

// Adds the current line to the running totals or, with '-', takes it off. The contribution is
// computed from the fields as they are now, so a change needs '-' while the old values are still
// there and '+' after the new ones. A deleted or taken-out line contributes nothing, hence '-'
// must come before it is marked. The amounts are written back to the line except on '-'. Loops
// over many lines pass trasporto false, as Carica_record does, and compute the transport once at
// the end.
double Documento_fattura::Importo_dettaglio(char segno, bool trasporto)
{
    Tabella &b = d->buffer;
    if (b.Eof() || b.IsDeleted() || b.GetInteger("ELIMINATO") == 1)
        return 0;
    const Contributo_riga k = Contributo_riga_documento(b, causale.tipo == u"A");
    Applica_contributo(progressivi, segno, k);
    if (segno != '-') {
        b.ReplaceDouble("IMPORTO", Arrotonda(2, k.a));
        b.ReplaceDouble("LP_IMPORTO", Arrotonda(2, k.l));
        b.ReplaceDouble("PUNTI", k.p);
        b.Commit();
    }
    if (trasporto)
        CostodelTrasporto();
    return k.n;
}

// Works out the transport cost of a kind A document from the running volume and weight, so it must
// follow the update of progressivi. The other kinds return before the member is touched. The cost
// starts at 0 and stays there without a region, without volume and weight, or when no band of the
// region covers the weight.
void Documento_fattura::CostodelTrasporto()
{
    if (causale.tipo != u"A")
        return;
    costo_trasporto = 0;
    const double mc = progressivi.metri_cubi, pc = progressivi.peso_colli;
    if (cliente.regione <= 0 || (mc <= 0 && pc <= 0))
        return;
    // The volume is turned into weight at 250 per unit and the greater figure counts: 0.5 with a
    // weight of 90 gives max(125, 90) = 125.
    double peso = std::max(mc * 250, pc);
    Tabella &t = d->tab_cost;
    // The bands as the other workstations left them.
    t.Refresh();
    t.SetOrder(1);
    // The key holds the region alone, so the soft seek is what brings the table to the region's
    // first band. It is switched off at once, because the setting would otherwise still apply to
    // later searches on this table.
    t.SetSoftSeek(true);
    t.Seek(Numero_con_spazi(cliente.regione, 2));
    t.SetSoftSeek(false);
    // No queue drain here: the walk runs inside a cell's check, where the
    // grid's queued work must not run.
    for (; !t.Eof() && t.GetInteger("CODREG") == cliente.regione; t.Skip(1)) {
        // A band includes its lower bound and excludes the upper one: with bands 0-100 and 100-200
        // a weight of exactly 100 belongs to the second, so adjoining bands do not overlap.
        if (!(t.GetDouble("PESOINI") <= peso && peso < t.GetDouble("PESOFIN")))
            continue;
        if (t.GetDouble("MINIMO") > 0)
            peso = t.GetDouble("MINIMO");
        if (t.GetDouble("ARRKG") > 0)
            peso += t.GetDouble("ARRKG");
        // Whole blocks of OGNIKG are charged, and ARRKG added beforehand decides the rounding.
        // With MINIMO 0, weight 125, ARRKG 9, OGNIKG 10 and COSTO 3, floor(134 / 10) = 13 blocks
        // cost 39.00; a FISSO of 5 makes 44.00. With OGNIKG at 0 COSTO is the price of the whole
        // band, and there is no division.
        const double blocco = t.GetDouble("OGNIKG");
        costo_trasporto =
            blocco > 0 ? Arrotonda(2, t.GetDouble("COSTO") * std::floor(peso / blocco)) : t.GetDouble("COSTO");
        if (t.GetDouble("FISSO") > 0)
            costo_trasporto = Arrotonda(2, costo_trasporto + t.GetDouble("FISSO"));
        break;
    }
}

bool Documento_fattura::Importo_digitato(double valore, const std::function<bool()> &ivato)
{
    return Importo_digitato_riga(d->buffer, d->tab_iva, valore, ivato);
}

// Decides which buffer lines count in the final totals. A ".7" line is left out because the eco
// contribution is entered by Completa_totali as a charge of its own; counting the line too would
// charge it twice.
bool Riga_nei_totali(const Table &riga)
{
    const QString articolo = riga.GetTrimString("ARTICOLO");
    return !riga.IsDeleted() && riga.GetInteger("ELIMINATO") == 0 && !articolo.isEmpty() &&
           Codice_riga_speciale(articolo) != u".7";
}

namespace {

// A line or a charge into the VAT summary, as the totals' mode says;
// addebito: the charge's code, empty for a line. Result: its VAT.
double entraRiepilogo(Tabella &tab_iva, const Testata_fattura &t, Totali_fattura &T, const QString &iva, double prima,
                      double dopo, bool spesa, const QString &um, const QString &addebito, int &stato)
{
    // The mode decides how strict the summary is: the preview shows messages, the confirmation
    // passes the document's date and asks for the nature check, and a reprint does neither.
    const bool conferma = T.contesto.modo == Modo_totali::conferma;
    const bool anteprima = T.contesto.modo == Modo_totali::anteprima;
    Parametri_ripartizione_iva p{.codice_riga = iva.toUpper(),
                                 .codice_sostitutivo = t.eseiva,
                                 .marcatore = um,
                                 .testo_sconti = T.contesto.sconti,
                                 .data_documento = conferma ? Data_testo(t.data) : QString(),
                                 .importo_prima = prima,
                                 .importo_dopo = dopo,
                                 .escluso_da_sconti = spesa,
                                 .messaggi = anteprima,
                                 .accumula = true,
                                 .controlla_natura = conferma};
    const double v = Ripartizione_iva_riga(tab_iva, T.riepilogo, p);
    stato = p.stato;
    // The first refusal is the one kept, with its VAT code and, for a charge, the charge's code.
    // Later refusals do not replace it, so a message built from T names the line or charge met
    // first. The stato of the single call is returned in any case.
    if (stato != IVA_AGGIUNTA && T.stato_iva == IVA_AGGIUNTA) {
        T.stato_iva = stato;
        T.iva_rifiutata = iva.trimmed().toUpper();
        T.addebito_rifiutato = addebito;
    }
    return v;
}

} // namespace

// Runs the three steps of the totals over the whole buffer. Inizia_totali must come first, because
// Somma_riga_totali reads the mode and the discounts from T.contesto; Completa_totali must come
// last, because its charges depend on the sums of the lines. The buffer is not put back on the
// line it stood on before the walk.
Totali_fattura Documento_fattura::Totale_documento(Modo_totali modo)
{
    Totali_fattura T = Inizia_totali(modo);
    Tabella &b = d->buffer;
    const uint32_t n = b.RecCount();
    for (uint32_t i = 1; i <= n; ++i) {
        // Input arriving meanwhile is dropped, not queued.
        Togli_messaggio_in_coda();
        Torna_su_riga(b, i);
        if (Riga_nei_totali(b))
            Somma_riga_totali(T);
    }
    Completa_totali(T);
    return T;
}

Totali_fattura Documento_fattura::Inizia_totali(Modo_totali modo)
{
    Totali_fattura T;
    Totali_fattura::Contesto &k = T.contesto;
    k.modo = modo;
    QStringList testi;
    // A zero discount leaves an empty place between two separators: 10, 0 and 5 give "10,00", two
    // spaces, "5,00". The trim removes such places just at the ends, so three zeros give an empty
    // text.
    for (double v : {testata.sconto1, testata.sconto2, testata.scontopag})
        testi << (v != 0 ? Arrotonda_testo(2, v).replace(u'.', u',') : QString());
    k.sconti = testi.join(u' ').trimmed();
    const QString tipo = causale.tipo;
    const double eco_unitario = Ecocontributo_unitario(d->magazzino(), &k.iva_eco, k.eco_conto);
    k.eco_attivo = eco_unitario > 0 && !k.iva_eco.isEmpty() && !tipo.isEmpty() &&
                   QStringLiteral("FADHNL").contains(tipo) && cliente.ecocontributo;
    // A reprint goes by the VAT code and the amount stored with the invoice: settings changed
    // since then, or a customer no longer subject to the contribution, do not alter it.
    if (modo == Modo_totali::ristampa) {
        k.iva_eco = addebiti_caricati.iva_eco;
        k.eco_attivo = addebiti_caricati.eco > 0 && !k.iva_eco.isEmpty();
    }
    return T;
}

// Adds the current buffer line to the sums of T and to the VAT summary, and returns how the line
// was classed and valued. T must come from Inizia_totali, and the caller has to leave out the
// lines that Riga_nei_totali refuses, since this method does not check them again.
Valore_riga_fattura Documento_fattura::Somma_riga_totali(Totali_fattura &T)
{
    Tabella &b = d->buffer;
    Valore_riga_fattura v;
    const QString articolo = b.GetTrimString("ARTICOLO");
    v.speciale = Codice_riga_speciale(articolo);
    v.um = b.GetString("UM").toUpper().left(2).leftJustified(2, u' ');
    v.garanzia = b.GetTrimString("GARANZIA").toUpper() == u"S";
    // A charge is a special line other than ".2" and ".7", or a code with TIPOCODICE 1. Goods are
    // what is neither a charge, nor under a gift unit, nor under warranty, and the document's
    // discounts are applied to goods alone.
    v.spesa = (!v.speciale.isEmpty() && v.speciale != u".2" && v.speciale != u".7") || b.GetInteger("TIPOCODICE") == 1;
    v.merce = !Unita_omaggio(v.um) && !v.garanzia && !v.spesa;
    const bool articolo_a = b.GetTrimString("TIPO").toUpper() == u"A";
    const double importo = b.GetDouble("IMPORTO");
    v.valore = importo;
    if (v.merce) {
        v.valore = Arrotonda(2, Importo_riga_record(b, 2, articolo, b.GetDouble("QTA"),
                                                    {testata.sconto1, testata.sconto2, testata.scontopag}));
        T.netto_righe = Arrotonda(2, T.netto_righe + v.valore);
        if (articolo_a) {
            T.merce_articoli = Arrotonda(2, T.merce_articoli + v.valore);
            // The commission is worked out on the value after the document's discounts, and needs
            // an agent: 200.00 at 5 % adds 10.00. It is rounded line by line, so the total can
            // differ by cents from one percentage of the whole.
            if (testata.codage > 0 && b.GetDouble("PROVV") > 0)
                T.provvigioni = Arrotonda(2, T.provvigioni + Calcola_percentuale(2, v.valore, b.GetDouble("PROVV")));
        }
    }
    if (articolo_a && T.contesto.eco_attivo && T.contesto.modo != Modo_totali::ristampa)
        T.ecocontributo = Arrotonda(2, T.ecocontributo + b.GetDouble("IMPOECO"));
    if (v.speciale != u".3" && v.um.trimmed() == u"SM")
        T.sconto_merce = Arrotonda(2, T.sconto_merce + importo);
    if (!b.GetTrimString("RITENUTA").isEmpty())
        T.base_ritenuta = Arrotonda(2, T.base_ritenuta + v.valore);
    // Headings (".3"), "SM" lines and warranty lines stay out of the VAT summary. The two amounts
    // are those before and after the document's discounts; a charge passes the same figure twice,
    // so no discount shows up on it.
    if (v.speciale != u".3" && v.um.trimmed() != u"SM" && !v.garanzia)
        entraRiepilogo(d->tab_iva, testata, T, b.GetTrimString("IVA"), importo, v.spesa ? importo : v.valore, v.spesa,
                       v.um.trimmed(), QString(), v.stato_iva);
    return v;
}

// Turns the sums of the lines into the document's totals, and the order of the steps matters. The
// lines alone give totale_righe; eco contribution, stamp and customer charges then enter the VAT
// summary and lead to the amount a deposit can cover. Bank charges follow, as they depend on
// whether the deposit pays everything, then the instalments, which need the taxable amount with
// bank charges inside, and the stamps on the instalments. The final figures are read from the
// finished summary.
void Documento_fattura::Completa_totali(Totali_fattura &T)
{
    Tabella &mag = d->magazzino();
    Tabella &agg = d->tab_agg;
    agg.GoTop();
    Tabella &cp = d->condpag;
    // Go reads the record from disk (and the count when it lies past it).
    const bool con_termini =
        testata.pagamento > 0 && (cp.Go(uint32_t(testata.pagamento)), !cp.Eof() && !cp.IsDeleted());
    const QString tipo = causale.tipo;
    const bool ritenuta_causale = causale.ritenuta;
    auto in = [&](const char *tipi) { return !tipo.isEmpty() && QString::fromLatin1(tipi).contains(tipo); };

    // Payment terms.
    const bool contanti = con_termini && (Rate_contanti(cp, false) || Rate_contanti(cp, true));
    const int numero_rate = con_termini ? Conta_rate_effetti(cp, true) : 0;
    const int rate_banca = con_termini ? Conta_rate_effetti(cp, false) : 0;
    // With a cash instalment among the terms the typed deposit is not used: further down the cash
    // instalment itself becomes the deposit.
    double acconto = contanti ? 0.0 : testata.acconto;
    const bool eco_attivo = T.contesto.eco_attivo;
    const QString iva_eco = T.contesto.iva_eco;
    const int *eco_conto = T.contesto.eco_conto;

    auto ripartisci = [&](const QString &iva, double importo, const QString &addebito, const QString &um) {
        int st = IVA_AGGIUNTA;
        return entraRiepilogo(d->tab_iva, testata, T, iva, importo, importo, true, um, addebito, st);
    };

    // Rebuilds taxable amount, VAT and stamp base from the whole summary, starting at 0, so it can
    // be run again after charges have been added. The two optional flags tell whether normal VAT
    // and split payment VAT are present; they are only ever raised, so the caller sets them to
    // false first. Rows with no VAT raise neither.
    auto passata = [&](bool *normale, bool *split) {
        T.imponibile = T.iva = T.base_bollo = 0;
        T.split_payment = false;
        for (int k = 0; k < T.riepilogo.usate; ++k) {
            const Riga_riepilogo_iva &r = T.riepilogo.righe[k];
            T.imponibile = Arrotonda(2, T.imponibile + r.imponibile);
            const double iva = Arrotonda(2, r.iva + r.iva_omaggi + r.iva_omaggi_costo);
            T.iva = Arrotonda(2, T.iva + iva);
            T.base_bollo = Arrotonda(2, T.base_bollo + r.base_bollo_virtuale);
            if (iva != 0) {
                if (r.scissione == 1) {
                    T.split_payment = true;
                    if (split)
                        *split = true;
                } else if (normale) {
                    *normale = true;
                }
            }
        }
    };
    // A charge of the document with its own VAT: in the summary, VAT added.
    // um "++": the slots' eco column instead of their charges.
    auto addebito = [&](double importo, const QString &iva, const QString &codice, const QString &um = QString()) {
        return Arrotonda(2, importo + ripartisci(iva, importo, codice, um));
    };

    const bool anteprima = T.contesto.modo == Modo_totali::anteprima;
    passata(nullptr, nullptr);
    T.totale_righe = Arrotonda(2, T.imponibile + T.iva);
    if (T.contesto.modo == Modo_totali::ristampa)
        T.ecocontributo = eco_attivo ? addebiti_caricati.eco : 0.0;
    // A document with split payment VAT carries no eco contribution, which also cancels the stored
    // one on a reprint.
    if (T.split_payment)
        T.ecocontributo = 0;
    if (T.ecocontributo > 0 && eco_attivo && !ritenuta_causale) {
        // The entry in addebiti takes the amount without VAT and so must be made before the next
        // statement, where T.ecocontributo becomes the amount with VAT: 10.00 at 22 % is listed as
        // 10.00 and then held as 12.20.
        T.addebiti.push_back({QStringLiteral(".7"), QStringLiteral("ECO CONTRIBUTO"), iva_eco, QStringLiteral("++"), 0,
                              0, T.ecocontributo, eco_conto[0], eco_conto[1]});
        // The save (and the print) keeps it in the slots' own column, the preview among the charges.
        T.ecocontributo =
            addebito(T.ecocontributo, iva_eco, QStringLiteral(".7"), anteprima ? QString() : QStringLiteral("++"));
    } else {
        T.ecocontributo = 0;
    }

    // Stamp duty charged to the customer. The save weighs the base with the
    // eco contribution in the slots; the preview takes the lines' base.
    if (!anteprima) {
        T.base_bollo = 0;
        for (int k = 0; k < T.riepilogo.usate; ++k)
            T.base_bollo = Arrotonda(2, T.base_bollo + T.riepilogo.righe[k].base_bollo_virtuale);
    }
    const double bollo_cli = numero(mag, "BOLLO_CLI"), limite = numero(mag, "LIMITE_CLI");
    QString esenz = testo(mag, "ESENZ_CLI");
    // A read-only invoice shows the stamp it was stored with, without weighing the base again. No
    // charge is entered, because Carica_record has left its ".9" line in the buffer and the line
    // has already been counted.
    if (m_bloccato) {
        T.bollo = T.bollo_documento = d->bollo_salvato;
    } else if (in("FARDHLN") && bollo_cli > 0 && limite > 0) {
        Totali_fattura::Scelta_bollo sb;
        sb.base = T.base_bollo;
        sb.limite = limite;
        // The limit itself is still exempt: with a limit of 77.47, a base of 77.47 gives no stamp
        // and 77.48 gives the full BOLLO_CLI.
        sb.calcolato = T.base_bollo > limite ? bollo_cli : 0.0;
        sb.manuale = testata.bollo_imp > 0 ? Arrotonda(2, testata.bollo_imp) : 0.0;
        // The stamp can be passed on to the customer only with a description, a VAT code and a
        // whole account to write the line with. A customer with a six-character code or a causal
        // with withholding rules it out.
        sb.addebitabile = cliente.indice_pa.size() != 6 && !testo(mag, "DESC_BOLLO").isEmpty() && !esenz.isEmpty() &&
                          numero(mag, "MMCC_BOLLO") > 0 && numero(mag, "SSSS_BOLLO") > 0 && !ritenuta_causale;
        sb.importo = sb.calcolato;
        // scelta_bollo, when set, can change the amount and the choice to charge it; a false
        // result stops the stamp and is reported in bollo_fermato. bollo_documento records the
        // stamp due on the document even when the customer is not charged, whereas T.bollo is
        // filled only when it is.
        if (T.scelta_bollo && !T.scelta_bollo(sb))
            T.bollo_fermato = true;
        const double bollo = T.bollo_fermato ? 0.0 : Arrotonda(2, sb.importo);
        T.bollo_documento = bollo;
        if (bollo > 0 && sb.addebitabile && sb.addebita) {
            // The save's line takes the customer's code for it and carries
            // its VAT; the preview shows the stamp under ESENZ_CLI as it is.
            if (anteprima) {
                T.bollo = bollo;
                ripartisci(esenz, bollo, QStringLiteral(".9"), QString());
            } else {
                Codice_iva_riga(d->tab_iva, cliente.split_payment, cliente.iva_agevolata, esenz);
                T.bollo = addebito(bollo, esenz, QStringLiteral(".9"));
            }
            T.addebiti.push_back({QStringLiteral(".9"), testo(mag, "DESC_BOLLO"), esenz.toUpper(), QString(), 0, 0,
                                  bollo, int(numero(mag, "MMCC_BOLLO")), int(numero(mag, "SSSS_BOLLO"))});
        }
    }

    // Customer charges; a changed invoice keeps those it was written with.
    const Addebito_caricato &ac = addebiti_caricati.cliente;
    // The stored values are taken together, and only if the VAT code and both account parts are
    // there; otherwise the present settings apply. The description falls back by itself when it
    // was stored blank.
    const bool spese_salvate = !ac.iva.isEmpty() && ac.mmcc > 0 && ac.ssss > 0;
    QString iva_spese = spese_salvate ? ac.iva : testo(mag, "ALQSPECLI");
    const QString desc_spese = spese_salvate && !ac.descrizione.isEmpty() ? ac.descrizione : testo(mag, "DESC_SPESE");
    const int mmcc_spese = spese_salvate ? ac.mmcc : int(numero(mag, "MMCC_SPECL"));
    const int ssss_spese = spese_salvate ? ac.ssss : int(numero(mag, "SSSS_SPECL"));
    // The preview adds them only when complete, on the kinds that bear them;
    // the save adds them whenever a percentage is typed, and its checks
    // refuse what is missing.
    const bool salva = T.contesto.modo == Modo_totali::conferma && !T.differita;
    if (T.netto_righe > 0 && testata.spesecli > 0 && !ritenuta_causale &&
        (salva || (in("FARL") && !desc_spese.isEmpty() && mmcc_spese > 0 && ssss_spese > 0 && !iva_spese.isEmpty()))) {
        Codice_iva_riga(d->tab_iva, cliente.split_payment, cliente.iva_agevolata, iva_spese);
        // The percentage applies to the goods after discounts, so other charges do not raise it: 3
        // % of 200.00 is 6.00, to which addebito adds the VAT.
        const double spese = Calcola_percentuale(2, T.netto_righe, testata.spesecli);
        T.addebiti.push_back(
            {QStringLiteral(".6"), desc_spese, iva_spese.toUpper(), QString(), 0, 0, spese, mmcc_spese, ssss_spese});
        T.spese_cliente = addebito(spese, iva_spese, QStringLiteral(".6"));
    }

    bool normale = false, split = false;
    // Run again with the flags because the charges entered above may have brought in VAT of the
    // other sort. Mixed VAT gives a warning in T.avvisi; the computation still goes on to the end.
    passata(&normale, &split);
    if (normale && split)
        T.avvisi << QStringLiteral(
            "ATTENZIONE !\n\nImpossibile impostare nello stesso documento Iva normale e Iva Art. "
            "17/TER DPR 633/72");
    if (split && acconto > 0) {
        T.avvisi << QStringLiteral("ATTENZIONE !\n\nImpossibile impostare per il documento con Iva Art. 17/TER DPR "
                                   "633/72 il dato relativo all'Acconto.");
        acconto = 0;
    }
    // The withholding rate applies to the part of the base that RA_ALQC
    // subjects to it (100 % of the base for a professional's fee).
    if (ritenuta_causale)
        T.ritenuta = Calcola_percentuale(2, Calcola_percentuale(2, T.base_ritenuta, testata.ra_alqc), testata.ra_alqr);
    // What a deposit may cover at most, charges and their VAT included. Bank charges and
    // instalment stamps are not in it, as they are decided afterwards. The withholding is already
    // off: on a base of 1000 with RA_ALQC 50 and RA_ALQR 20 it is 20 % of 500, that is 100.
    T.disponibile = Arrotonda(2, T.totale_righe + T.bollo + T.spese_cliente + T.ecocontributo - T.ritenuta);
    const QString picture = QStringLiteral("@ZE 999.999.999,99");
    // A deferred run drops a deposit that is too large and goes on without a warning; otherwise
    // the deposit is kept and the warning below is given.
    if (acconto > 0 && acconto > T.disponibile && T.differita)
        acconto = 0;
    if (acconto > 0 && acconto > T.disponibile)
        T.avvisi << QStringLiteral("ATTENZIONE !\n\nImporto Acconto : ") + Importo_testo(acconto, picture) +
                        QStringLiteral("\nNetto a Pagare del Documento : ") + Importo_testo(T.disponibile, picture) +
                        QStringLiteral("\n\nImporto Acconto superiore al Netto a Pagare del Documento.");
    // Only a deposit equal to the amount available counts as paid in full; it then spares the
    // document both the bank charges and the instalment stamps.
    const bool pagato = acconto > 0 && acconto == T.disponibile;
    T.acconto_digitato = acconto;

    // Bank charges; a changed invoice keeps those it was written with.
    const Addebito_caricato &ab = addebiti_caricati.banca;
    const bool banca_salvata = !ab.iva.isEmpty() && ab.prezzo > 0 && ab.mmcc > 0 && ab.ssss > 0;
    QString iva_banca = banca_salvata ? ab.iva : testo(mag, "ALQSPEBAN");
    const double spese_banca = banca_salvata ? ab.prezzo : numero(mag, "SPESEBAN");
    const Conto_aggancio conto_spese =
        banca_salvata ? Conto_aggancio{ab.mmcc, ab.ssss} : Conto_tabella_aggancio(agg, "TA_MCSPESE", "TA_SSSPESE");
    const int mmcc_banca = conto_spese.mmcc, ssss_banca = conto_spese.ssss;
    const int spese_pag = con_termini ? int(numero(cp, "SPESE")) : 0;
    // Charged per bank instalment, and only when the terms ask for it with SPESE 1 or 3: three
    // instalments at 2.50 make 7.50 before VAT. One missing setting, be it code, price or account,
    // leaves the charge out without a warning.
    if (!pagato && !iva_banca.isEmpty() && spese_banca > 0 && (spese_pag == 1 || spese_pag == 3) && mmcc_banca > 0 &&
        ssss_banca > 0 && in("FARDHL") && T.imponibile > 0 && rate_banca > 0 && !ritenuta_causale) {
        Codice_iva_riga(d->tab_iva, cliente.split_payment, cliente.iva_agevolata, iva_banca);
        const double spese = Arrotonda(2, rate_banca * spese_banca);
        T.addebiti.push_back({QStringLiteral(".4"), QStringLiteral("SPESE BANCARIE"), iva_banca.toUpper(), QString(),
                              double(rate_banca), spese_banca, spese, mmcc_banca, ssss_banca});
        T.spese_bancarie = addebito(spese, iva_banca, QStringLiteral(".4"));
        // The instalments below are computed from T.imponibile and T.iva, which must now include
        // the bank charges and their VAT.
        passata(nullptr, nullptr);
    }

    // Instalments.
    if (numero_rate > 0) {
        // Deposit and withholding count as already paid, so the instalments share out the rest.
        // With split payment the VAT is passed as 0, because the customer does not pay it to the
        // seller. The call fills the instalments, their stamps and labels in T, and returns the
        // total of the stamps.
        const double bolli = Calcola_rate(cp, agg,
                                          {.numero_rate = numero_rate,
                                           .imponibile = T.imponibile,
                                           .gia_pagato = Arrotonda(2, acconto + T.ritenuta),
                                           .iva = split ? 0.0 : T.iva,
                                           .importi = T.rate,
                                           .spese = T.spese_rate,
                                           .etichette = T.etichette});
        Calcola_scadenze(Data_testo(testata.data), T.scadenze, cp);
        // The first instalment of type 1 becomes the deposit and is emptied, so it is not asked
        // for twice: three instalments of 100 with the first in cash give a deposit of 100 and
        // instalments of 0, 100 and 100. acconto_digitato was set before this and stays 0 here.
        if (contanti) {
            for (int k = 1; k <= 8; ++k)
                if (cp.GetInteger(("TIPO" + std::to_string(k)).c_str()) == 1) {
                    acconto = T.rate[k - 1];
                    T.rate[k - 1] = 0;
                    break;
                }
        }
        const Addebito_caricato &ar = addebiti_caricati.bolli;
        const bool bolli_salvati = !ar.iva.isEmpty() && ar.mmcc > 0 && ar.ssss > 0;
        const QString iva_tabella = bolli_salvati ? ar.iva : testo(agg, "TA_CODIVAB");
        QString iva_bolli = iva_tabella;
        if (!iva_bolli.isEmpty())
            Codice_iva_riga(d->tab_iva, cliente.split_payment, cliente.iva_agevolata, iva_bolli);
        const int mmcc_bolli = bolli_salvati ? ar.mmcc : int(numero(agg, "TA_MCBOLLI"));
        const int ssss_bolli = bolli_salvati ? ar.ssss : int(numero(agg, "TA_SSBOLLI"));
        // The preview leaves out charges without a known code; the
        // invoice's confirmation enters them, so a blank or unknown code
        // refuses it. A deferred run charges no stamps without their code
        // and account: nothing on the instalments either, nothing that
        // would stop the run.
        const bool conferma = T.contesto.modo == Modo_totali::conferma && !T.differita;
        // If the lookup has left the code empty, the confirmation takes back the one from the
        // settings, so that a refusal can name it in iva_rifiutata.
        if (conferma && iva_bolli.isEmpty())
            iva_bolli = iva_tabella;
        const bool conto_bolli = !T.differita || (mmcc_bolli >= 1 && ssss_bolli >= 1);
        if (bolli > 0 && !in("NK") && !pagato && !ritenuta_causale && (conferma || !iva_bolli.isEmpty()) &&
            conto_bolli) {
            T.addebiti.push_back({QStringLiteral(".8"), QStringLiteral("Spese Bolli"), iva_bolli.toUpper(), QString(),
                                  0, 0, Arrotonda(2, bolli), mmcc_bolli, ssss_bolli});
            T.bolli_rate = addebito(bolli, iva_bolli, QStringLiteral(".8"));
        } else if (T.differita) {
            // When the stamps have not been charged, the amounts per instalment are cleared as
            // well, so that the instalments do not carry a cost missing from the invoice's total.
            for (double &s : T.spese_rate)
                s = 0;
        }
        if (in("NK"))
            for (double &s : T.spese_rate)
                s = 0;
    }

    // Final pass.
    const Somme_riepilogo_iva somme = Somma_riepilogo_iva(T.riepilogo);
    // The charges without the "++" amounts: those are the eco column.
    std::tie(T.merce, T.sconto, T.spese, T.netto, T.imponibile, T.iva) =
        std::tie(somme.merce, somme.sconto, somme.esclusi, somme.netto, somme.imponibile, somme.iva);
    T.ecocontributo_riepilogo = somme.spese_marcate;
    std::tie(T.omaggi, T.iva_omaggi_im, T.split_payment) =
        std::tie(somme.omaggi, somme.iva_non_detraibile, somme.split_payment);
    T.documento = Arrotonda(2, T.imponibile + T.iva);
    T.acconto = acconto;
    // VAT the customer does not pay to the seller: all of it with split payment, otherwise the
    // part in iva_omaggi_im. A taxable 100 with VAT 22 under split payment gives a document total
    // of 122 and 100 to pay.
    const double meno = T.split_payment ? T.iva : T.iva_omaggi_im;
    T.netto_a_pagare = Arrotonda(2, T.documento - T.ritenuta - meno - acconto);

    // The rows of the summary.
    QStringList parti;
    // Unlike the text made in Inizia_totali, zero discounts are left out and whole numbers lose
    // their decimals: 10, 0 and 2.5 give "Totale Sconto (% 10+2,50)".
    for (double v : {testata.sconto1, testata.sconto2, testata.scontopag})
        if (v != 0)
            parti << Arrotonda_testo(2, v).replace(u'.', u',').remove(QStringLiteral(",00"));
    const QString didascalia = parti.isEmpty()
                                   ? QStringLiteral("Totale Sconto")
                                   : QStringLiteral("Totale Sconto (% ") + parti.join(u'+') + QStringLiteral(")");
    // Rows for display: caption, sign and amount. Those above "*** RIEPILOGO ***" lead to the
    // amount a deposit can cover, those below to the net to pay. The signs are text: changing one
    // does not change any sum, since the amounts were computed above.
    T.righe = {
        {QStringLiteral("Totale Netto Spese"), QStringLiteral("="), T.totale_righe},
        {QStringLiteral("Spese bollo virtuale"), QStringLiteral("+"), T.bollo},
        {QStringLiteral("Spese Cliente"), QStringLiteral("+"), T.spese_cliente},
        {QStringLiteral("Eco Contributo"), QStringLiteral("+"), T.ecocontributo},
        {QStringLiteral("Ritenuta di acconto"), QStringLiteral("-"), T.ritenuta},
        {QStringLiteral("Importo Acconto disponibile"), QStringLiteral("="), T.split_payment ? 0.0 : T.disponibile},
        {QStringLiteral("Spese Bancarie"), QString(), T.spese_bancarie},
        {QStringLiteral("Spese Bolli (RIBA)"), QString(), T.bolli_rate},
        {QString(), QString(), 0},
        {QStringLiteral("*** RIEPILOGO ***"), QStringLiteral("C"), 0},
        {QString(), QString(), 0},
        {QStringLiteral("Totale Merce"), QStringLiteral("+"), T.merce},
        {didascalia, QStringLiteral("-"), T.sconto},
        {QStringLiteral("TOTALE NETTO"), QStringLiteral("="), T.netto},
        {QStringLiteral("Totale Spese"), QStringLiteral("+"), T.spese},
        {QStringLiteral("TOTALE IMPONIBILE"), QStringLiteral("="), T.imponibile},
        {QStringLiteral("TOTALE IVA"), QStringLiteral("+"), T.iva},
        {QStringLiteral("TOTALE DOCUMENTO"), QStringLiteral("T"), T.documento},
        {QStringLiteral("Acconto"), QStringLiteral("-"), acconto},
        {T.split_payment ? QStringLiteral("Iva Split Payment") : QStringLiteral("Iva non Detraibile"),
         QStringLiteral("-"), meno},
        {QStringLiteral("Ritenuta di acconto"), QStringLiteral("-"), T.ritenuta},
        {QStringLiteral("NETTO A PAGARE"), QStringLiteral("T"), T.netto_a_pagare},
        {QString(), QString(), 0},
        {QStringLiteral("Sconto incondizionato merce"), QString(), T.sconto_merce},
        {QStringLiteral("Totale omaggi"), QString(), T.omaggi},
    };
}

// Loads a stored invoice into the document: header, customer, state, extra data and lines. A
// record that is missing or deleted is refused before Nuovo, so the open invoice stays. Later
// refusals, for an unknown year or a causal that no longer fits, come after it and leave a blank
// or partly filled document that must not be used.
bool Documento_fattura::Carica_record(uint32_t record)
{
    Tabella &m = d->fatture;
    m.Refresh();
    if (record == 0 || record > m.RecCount())
        return false;
    m.Go(record);
    if (m.IsDeleted())
        return false;
    Nuovo();
    m.Go(record);
    const QDate data = m.GetDate("DATA");
    if (!RicercaTabella(data.year()))
        return false;
    m.Go(record);
    const int codice_causale = m.GetInteger("CODCAUSA");
    // Stored values Applica_causale compares with the causal as it is today. They have to be set
    // before the call, and are cleared again when it refuses.
    causale.tipo = m.GetTrimString("TIPO_CAUSA").toUpper();
    causale.contatore = m.GetInteger("CONTADOC");
    causale.sezionale = m.GetTrimString("SEZIONALE").toUpper();
    Testata_fattura &t = testata;
    t.data = data;
    if (!Applica_causale(codice_causale, true)) {
        causale = {};
        return false;
    }
    m.Go(record);
    t.numero = m.GetLong("NUMERO");
    t.causale = codice_causale;
    Leggi_consegna(m, Campi_consegna_di(t));
    t.rifbolle = m.GetTrimString("RIFBOLLE");
    t.referente = m.GetTrimString("REFERENTE");
    Leggi_trasporto(m, t);
    t.pagamento = m.GetInteger("PAGAMENTO");
    t.numriffat = m.GetLong("NUMRIFFAT");
    // Kind N reads its deposit from DEPENTRATA, the other kinds from DEPUSCITA.
    t.deposito = Deposito_valido(causale.tipo == u"N" ? m.GetInteger("DEPENTRATA") : m.GetInteger("DEPUSCITA"));
    const int listino = m.GetInteger("LISTINO");
    t.listino = listino >= 1 && listino <= 30 ? listino : 1;
    t.acconto = m.GetDouble("ACCONTO");
    t.tipopagcas = m.GetTrimString("TIPOPAGCAS");
    t.sconto1 = m.GetDouble("SCONTO1");
    t.sconto2 = m.GetDouble("SCONTO2");
    t.scontopag = m.GetDouble("SCONTOPAG");
    t.spesecli = m.GetDouble("SPESECLI");
    t.codage = m.GetInteger("CODAGE");
    t.provage = m.GetDouble("PROVAGE");
    t.commessa = m.GetLong("COMMESSA");
    t.n_lavoffic = m.GetLong("N_LAVOFFIC");
    t.ncontra = m.GetLong("NCONTRA");
    t.dcontra = m.GetDate("DCONTRA");
    t.datarifiva = m.GetDate("DATARIFIVA");
    t.eseiva = m.GetTrimString("ESEIVA").toUpper();
    // DICINT has fixed positions: the protocol in the first 24 characters and the date in the ten
    // from position 25, counted from 0. It is read untrimmed because a missing leading blank would
    // shift the date out of place.
    const QString dicint = m.GetString("DICINT");
    t.dicint_protocollo = dicint.left(24).trimmed();
    t.dicint_data = QDate::fromString(dicint.mid(25, 10).trimmed(), QStringLiteral("dd.MM.yyyy"));
    t.iva17ter = m.GetInteger("IVA17TER");
    t.file_pa = m.GetTrimString("FILE_PA");
    t.inviata = m.GetTrimString("INVIATA") == u"1";
    t.operatore = m.GetLong("N_REGISTRA");
    // A customer blocked since still shows on its stored invoices.
    Applica_cliente(t.mmcc, t.ssss, nullptr, false);
    // The other destination its delivery address names (0: the customer's own).
    record_destinazione = uint32_t(std::max(
        0, Cerca_destinazione({.mmcc = t.mmcc, .ssss = t.ssss, .indirizzo = t.cons_indir, .tabella = &d->clidesti})));

    // Posted (the accounting record taken in charge), collected.
    Tabella &tf = d->totfat;
    tf.Refresh();
    tf.SetOrder(1);
    // The accounting record is optional: without it the invoice counts as not posted, and
    // record_totali stays 0, which also skips the search for collection charges at the end.
    const bool con_totali =
        tf.Seek(Data_chiave(t.data) + Numero_con_spazi(t.numero, 6) + Numero_con_spazi(codice_causale, 3));
    const uint32_t record_totali = con_totali ? tf.RecNo() : 0;
    m_contabilizzato = con_totali && tf.GetInteger("STATUS") > 0;
    m_incassato = m.GetDouble("INCASSO") != 0;
    // Another workstation's version cannot be saved over.
    m_altrove = !m.Rlock(record);
    // Must be settled before the lines are read, because the ".9" stamp line is treated
    // differently on a read-only invoice. The record lock just obtained is not released here.
    m_bloccato = m_altrove || t.inviata || m_contabilizzato || m_incassato;

    // Extra data.
    Tabella &alt = d->fatalt;
    alt.Refresh();
    alt.SetOrder(1);
    // Without a FATALT record these fields keep the blank values given by Nuovo, and the load goes
    // on.
    if (alt.Seek(chiaveFattura(t.numero, t.data, codice_causale))) {
        t.bollo_vir = alt.GetInteger("BOLLO_VIR");
        t.bollo_imp = alt.GetDouble("BOLLO_IMP");
        Leggi_ordine_pa(alt, Campi_ordine_pa_di(t));
        t.ra_tipo = alt.GetTrimString("RA_TIPO");
        t.ra_alqr = alt.GetDouble("RA_ALQR");
        t.ra_alqc = alt.GetDouble("RA_ALQC");
        t.ra_cspa = alt.GetTrimString("RA_CSPA");
        t.nfatfor = alt.GetTrimString("NFATFOR");
        t.dfatfor = alt.GetDate("DFATFOR");
        t.idsdi = alt.GetTrimString("IDSDI");
        t.sc_matrico = alt.GetTrimString("SC_MATRICO");
        t.sc_numero = alt.GetTrimString("SC_NUMERO");
        t.sc_data = alt.GetDate("SC_DATA");
    }

    // Lines, in key order while number, date and causal match.
    Tabella &r = d->fatmov;
    Tabella &b = d->buffer;
    Posiziona_righe_documento(r, chiaveFattura(t.numero, t.data, codice_causale));
    double spese_cliente = 0;
    bool riga_incasso = false;
    addebiti_caricati = {};
    m.Go(record);
    // Read again from the header after the reset above: a reprint takes the eco contribution from
    // these two values instead of the lines.
    addebiti_caricati.eco = m.GetDouble("TECO");
    addebiti_caricati.iva_eco = m.GetTrimString("CODIVAECO").toUpper();
    for (; Riga_del_documento(r, t.numero, t.data, codice_causale); r.Skip(1)) {
        const auto [punta, codice, speciale] = Leggi_codice_riga(r);
        // The charges go back to the settings the save writes them with.
        const auto addebito = [&r](Addebito_caricato &a) {
            a.descrizione = r.GetTrimString("DESC");
            a.iva = r.GetTrimString("IVA").toUpper();
            a.prezzo = r.GetDouble("PREZZO");
            a.mmcc = r.GetInteger("MMCC_MERCI");
            a.ssss = r.GetInteger("SSSS_MERCI");
        };
        if (speciale == u".7")
            continue;
        // Charge lines do not enter the buffer. Their values go to addebiti_caricati, from which
        // Completa_totali makes them anew; kept as lines too, they would be counted twice. The
        // ".4" line is also noted, because its absence starts the search in the accounting record.
        if (speciale == u".4" || speciale == u".8") {
            riga_incasso = riga_incasso || speciale == u".4";
            addebito(speciale == u".4" ? addebiti_caricati.banca : addebiti_caricati.bolli);
            continue;
        }
        if (speciale == u".6") {
            addebito(addebiti_caricati.cliente);
            // Summed over all the ".6" lines, since the percentage is worked out from the total
            // once the goods are known.
            spese_cliente += r.GetDouble("IMPORTO");
            continue;
        }
        if (speciale == u".9") {
            d->bollo_salvato = r.GetDouble("IMPORTO");
            if (!m_bloccato) {
                // On an invoice that can be changed the stamp line is left out and computed again.
                // A BOLLO_IMP equal to the stored amount is cleared, so it does not return as a
                // stamp typed by hand; a different amount is kept as typed.
                if (Arrotonda(2, d->bollo_salvato) == Arrotonda(2, t.bollo_imp)) {
                    t.bollo_vir = 0;
                    t.bollo_imp = 0;
                }
                continue;
            }
        }
        b.AppendBlank();
        Copia_record(b, r);
        const QString tipo = r.GetTrimString("TIPO").toUpper();
        Riferimenti_articolo_riga();
        // Copied after Riferimenti_articolo_riga has looked the records up, so that the line still
        // knows which article and frame it was loaded with when the user changes its code.
        b.ReplaceDouble("RECARTPRE", b.GetDouble("RECART"));
        b.ReplaceDouble("RECTELPRE", b.GetDouble("RECTEL"));
        b.ReplaceString("TIPOPRE", tipo);
        b.ReplaceDouble("PUNTA", punta);
        b.Commit();
        Importo_dettaglio('+', false);
        // The stamp line kept on a read-only invoice is an amount without
        // quantity or price: it keeps the amount it was stored with.
        if (speciale == u".9") {
            b.ReplaceDouble("IMPORTO", d->bollo_salvato);
            b.Commit();
        }
        // The lookups and the amount above may have moved FATMOV; it returns to the row just read
        // so that Skip goes on from there.
        r.Go(punta);
    }
    // Works the percentage back when the header has none: charges of 6.00 on goods of 200.00 give
    // 3 %. It needs progressivi.merce complete, hence its place after the loop, and the test for
    // goods above 0 avoids dividing by zero.
    if (t.spesecli == 0 && progressivi.merce > 0 && spese_cliente > 0)
        t.spesecli = Arrotonda(2, spese_cliente / progressivi.merce * 100);
    if (!riga_incasso && record_totali > 0)
        Spese_incasso_caricate(record_totali);
    b.GoTop();
    m_record = record;
    CostodelTrasporto();
    return true;
}

// The collection charges of an invoice stored without its ".4" line, from
// its accounting record, when the payment charges them on bank instalments.
void Documento_fattura::Spese_incasso_caricate(uint32_t record_totali)
{
    const Conto_aggancio conto_spese = Conto_tabella_aggancio(d->tab_agg, "TA_MCSPESE", "TA_SSSPESE");
    const int mmcc = conto_spese.mmcc, ssss = conto_spese.ssss;
    Tabella &cp = d->condpag;
    cp.Refresh();
    // Each early return leaves addebiti_caricati.banca empty, and Completa_totali then uses the
    // present settings. The range test comes before Go because the payment code is the record
    // number.
    if (mmcc <= 0 || ssss <= 0 || testata.pagamento <= 0 || uint32_t(testata.pagamento) > cp.RecCount())
        return;
    cp.Go(uint32_t(testata.pagamento));
    const int spese = int(numero(cp, "SPESE"));
    const int rate = Conta_rate_effetti(cp, false);
    // The same conditions under which Completa_totali charges bank costs: SPESE 1 or 3 and at
    // least one bank instalment. The two places have to agree, or a loaded invoice would carry a
    // charge its terms do not provide for.
    if (cp.IsDeleted() || (spese != 1 && spese != 3) || rate <= 0)
        return;
    Tabella &mag = d->magazzino();
    Tabella &tf = d->totfat;
    tf.Go(record_totali);
    Addebito_caricato &a = addebiti_caricati.banca;
    Parametri_spese_incasso p{.mmcc = mmcc, .ssss = ssss, .rate = rate, .iva_spese = testo(mag, "ALQSPEBAN")};
    // prezzo is the charge for one instalment, as Completa_totali multiplies it by their number.
    // The four values are written together, because there an incomplete set counts as absent.
    if (Spese_incasso_da_totali(tf, d->tab_iva, p)) {
        a.prezzo = p.prezzo;
        a.iva = p.iva;
        a.mmcc = mmcc;
        a.ssss = ssss;
    }
}

// Says whether a column of the current line may be edited. The tests go from the general to the
// particular and the first that decides ends the method: locked document, line taken out, line
// from an order, line without a head, and then the special code or the kind. The column names must
// match those of the grid exactly.
bool Documento_fattura::Cella_modificabile(const QString &campo)
{
    if (campo == u"IMBVUO_D_1" || campo == u"IMBVUO_D_2" || (campo == u"QTAIMBVUO1" && qta_imballo1) ||
        (campo == u"QTAIMBVUO2" && qta_imballo2))
        return false;
    const auto tra = [&](std::initializer_list<const char *> campi) {
        for (const char *c : campi)
            if (campo == QLatin1String(c))
                return true;
        return false;
    };
    // On a read-only invoice three columns can still be open; passing this test is not enough,
    // since the rules of the line's kind apply to them as well.
    if (m_bloccato && !tra({"PROVV", "PACCO", "NLOTTO"}))
        return false;
    Tabella &b = Buffer();
    // An empty buffer answers true, which lets the first line be typed.
    if (b.Eof() || b.RecCount() == 0)
        return true;
    if (b.GetInteger("ELIMINATO") == 1)
        return false;
    const QString articolo = b.GetTrimString("ARTICOLO");
    const QString speciale = Codice_riga_speciale(articolo);
    const QString tipo = b.GetTrimString("TIPO").toUpper();
    // An order line keeps its identity; what it leaves open still follows
    // the rules of its kind below.
    if (b.GetInteger("ORDINE") > 0 && !(speciale == u".3" && campo == u"DESC")) {
        // On an order line the contribution is closed as soon as DETTANEW links it to a stored
        // line.
        if (campo == u"IMPOECO" && b.GetInteger("DETTANEW") > 0)
            return false;
        if (!tra({"IVA", "QTA", "PREZZO", "SCONTO1", "SCONTO2", "SCONTOLIST", "COLLI", "PROVV", "MMCC_MERCI",
                  "SSSS_MERCI", "PESO", "PACCO", "IMPOECO", "IMBVUO_1", "QTAIMBVUO1", "IMBVUO_2", "QTAIMBVUO2",
                  "NLOTTO"}))
            return false;
    }
    // A line opens its other columns once it has a kind and either a code or a description, so
    // quantities cannot be typed on an empty line.
    const bool intestazione = tra({"TIPO", "ARTICOLO", "DESC"});
    if (!intestazione && (tipo.isEmpty() || (articolo.isEmpty() && b.GetTrimString("DESC").isEmpty())))
        return false;
    if (campo == u"TELAIO" && tipo != u"M")
        return false;
    const bool omaggio = QStringList{QStringLiteral("SM"), QStringLiteral("OM"), QStringLiteral("IM")}.contains(
                             b.GetTrimString("UM").toUpper()) ||
                         b.GetTrimString("GARANZIA").toUpper() == u"S";
    // Columns that carry goods, packages and packaging.
    const auto merce = [&] {
        return tra({"PESO", "PACCO", "COLORE", "TAGLIA", "IMPOECO", "IMBVUO_1", "QTAIMBVUO1", "IMBVUO_2", "QTAIMBVUO2",
                    "NLOTTO"});
    };
    if (!speciale.isEmpty()) {
        // Lines with ".1" or ".5" have neither quantity nor price: the columns left to them are
        // mainly the heading, the VAT code, the amount and the account.
        if (speciale == u".1" || speciale == u".5")
            return !(tra({"TELAIO", "UM", "QTA", "PREZZO", "GARANZIA", "SCONTO1", "SCONTO2", "SCONTOLIST", "COLLI",
                          "PROVV"}) ||
                     merce());
        if (speciale == u".2")
            return !(tra({"TELAIO", "PROVV", "COLORE", "TAGLIA", "IMPOECO", "IMBVUO_1", "QTAIMBVUO1", "IMBVUO_2",
                          "QTAIMBVUO2"}) ||
                     (campo == u"IMPORTO" && omaggio));
        if (speciale == u".3")
            return intestazione;
        return true;
    }
    if (tipo == u"A") {
        // novalori closes all that shows or changes a value, while prezzi_modificabili off closes
        // just the price and the amount, leaving discounts free. On gift and warranty lines the
        // amount is closed in either case.
        if (novalori &&
            tra({"PREZZO", "IMPORTO", "SCONTO1", "SCONTO2", "SCONTOLIST", "GARANZIA", "UM", "IVA", "PROVV"}))
            return false;
        if (!prezzi_modificabili && tra({"PREZZO", "IMPORTO"}))
            return false;
        return !(campo == u"IMPORTO" && omaggio);
    }
    if (tipo == u"M") {
        // Until the code has been found in the archive a vehicle line allows its heading only,
        // since everything else depends on its record.
        if (!intestazione && b.GetInteger("RECART") < 1)
            return false;
        // A vehicle's weight may be typed.
        if (tra({"GARANZIA", "PROVV"}) || (merce() && campo != u"PESO"))
            return false;
        if (campo == u"IMPORTO" && omaggio)
            return false;
        // A frame stands for a single vehicle, so the quantity is closed once one has been chosen.
        return !(campo == u"QTA" && !b.GetTrimString("TELAIO").isEmpty());
    }
    if (tipo == u"V") {
        // The two type fields decide what a V code carries: 1 and 1 take an amount alone, 1 and 0
        // quantity and price with the amount computed, and 0 is close to an ordinary article,
        // discounts included.
        const int codice = b.GetInteger("TIPOCODICE"), inp = b.GetInteger("TIPOINP");
        if (codice == 1 && inp == 1)
            return !(tra({"TELAIO", "UM", "QTA", "PREZZO", "GARANZIA", "SCONTO1", "SCONTO2", "SCONTOLIST", "COLLI",
                          "PROVV"}) ||
                     merce());
        if (codice == 1 && inp == 0)
            return !(tra({"TELAIO", "IMPORTO", "GARANZIA", "SCONTO1", "SCONTO2", "SCONTOLIST", "COLLI", "PROVV"}) ||
                     merce());
        if (codice == 0)
            return !(tra({"TELAIO", "GARANZIA", "COLLI", "PROVV"}) || merce());
    }
    return true;
}

QString Testo_valore_riga(const QString &campo, const QVariant &valore)
{
    bool numero = false;
    double v = valore.toDouble(&numero);
    if (!numero || valore.typeId() == QMetaType::QString)
        v = Stringa_in_numero(valore.toString());
    const auto picture = [&](const char *p, int dec, bool strip) {
        return Formatta_picture(v, {.picture = QString::fromLatin1(p), .decimali = dec, .strip = strip}).trimmed();
    };
    const auto tra = [&](std::initializer_list<const char *> campi) {
        for (const char *c : campi)
            if (campo == QLatin1String(c))
                return true;
        return false;
    };
    if (tra({"QTA", "QTAORD", "QTACONS", "PESO", "QD1", "QD2", "QD3", "QD4", "QD5", "QD6", "QD7", "RESIDUO", "GIADEP",
             "GIACENZA", "ORDINATO", "IMPEGNATO"}))
        return picture("@ZE 999.999.999,999", 3, true);
    if (campo == u"PREZZO")
        return picture("@ZE 999.999.999,9999", 4, true);
    if (tra({"SCONTO1", "SCONTO2", "SCONTOLIST", "PROVV"}))
        return picture("@ZE 99,99", 2, true);
    if (campo == u"COLLI")
        return picture("@ZE 999999", 0, false);
    if (tra({"PACCO", "MMCC_MERCI", "SSSS_MERCI", "QTAIMBVUO1", "QTAIMBVUO2"}))
        return picture("@ZE 9999", 0, false);
    if (tra({"COLORE", "TAGLIA"}))
        return picture("@ZE 99", 0, false);
    if (tra({"IMPOECO", "IMPORTO"}))
        return picture("@ZE 999.999.999.999,99", 2, false);
    return valore.toString();
}

// Gives the column Enter leads to from column c: Prossima for the ordinary next one, Fine when the
// line is complete, or a column number that jumps over cells the line's kind does not use. The
// numbers are positions in the grid, so adding or moving a column means going through every
// branch, and they should agree with what Cella_modificabile leaves open.
int Documento_fattura::Colonna_successiva(int c)
{
    constexpr int Prossima = Invio_riga::Prossima, Fine = Invio_riga::Fine;
    Tabella &b = Buffer();
    if (b.Eof() || b.RecCount() == 0)
        return Prossima;
    // Code, description and unit lead to the VAT (column 5), or on to the quantity.
    const Invio_riga x(b, c, 5);
    const QString &speciale = x.speciale, &tipo = x.tipo;
    const auto tra = [&x](int da, int a) { return x.tra(da, a); };
    const auto testa = [&x](int dopo_iva, int fino) { return x.testa(dopo_iva, fino); };
    // Traced for ".1": from column 3 to 5, from 6 to 8, from 10 to 16, and from 17 on the line is
    // finished. The closed quantity and price columns are passed over in this way.
    if (speciale == u".1" || speciale == u".5")
        return tra(2, 4) ? 5 : tra(5, 7) ? 8 : tra(8, 15) ? 16 : c >= 17 ? Fine : Prossima;
    if (speciale == u".2")
        return c == 2 ? 4 : tra(7, 10) ? 11 : c == 18 ? Fine : Prossima;
    if (speciale == u".3")
        return c >= 2 ? Fine : Prossima;
    if (!speciale.isEmpty())
        return Prossima;
    if (tipo == u"A") {
        // testa handles the heading columns and returns Prossima when it has no jump to make; just
        // then do the kind's own rules below apply.
        if (const int t = testa(6, 5); t != Prossima)
            return t;
        if (c == 7)
            return Fine;
        // Column 10 is visited only on causals with withholding; likewise 19 jumps to 23 only when
        // packaging is managed.
        if (c == 9 && !causale.ritenuta)
            return 11;
        if (c == 19 && imballi)
            return 23;
        return c == 23 ? 25 : c == 26 ? 28 : Prossima;
    }
    if (tipo == u"M") {
        if (tra(1, 2) && b.GetTrimString("TELAIO").isEmpty())
            return 3;
        if (const int t = testa(6, 5); t != Prossima)
            return t;
        return tra(7, 9) ? 11 : c == 14 ? 16 : c >= 18 ? Fine : Prossima;
    }
    if (tipo == u"V") {
        const int codice = b.GetInteger("TIPOCODICE"), inp = b.GetInteger("TIPOINP");
        if (codice == 1 && inp == 1) {
            if (const int t = testa(8, 7); t != Prossima)
                return t;
            return tra(8, 15) ? 16 : c >= 17 ? Fine : Prossima;
        }
        if (codice == 1 && inp == 0) {
            if (const int t = testa(6, 5); t != Prossima)
                return t;
            return tra(7, 15) ? 16 : c >= 17 ? Fine : Prossima;
        }
        if (codice == 0) {
            if (const int t = testa(6, 5); t != Prossima)
                return t;
            return tra(7, 8) ? 9 : tra(13, 15) ? 16 : c >= 17 ? Fine : Prossima;
        }
        // A V code with a type other than 0 or 1 keeps the cursor in its column.
        return c;
    }
    return c == 7 ? 11 : Prossima;
}

// Packaging is handled when the setting is on, the causal has IMBALLI 1 and the customer has
// GESIMB 1; tutti waives the last condition. Causal and customer are read again from their tables,
// so both cursors move.
bool Documento_fattura::Imballi_documento(bool attivi, bool tutti)
{
    if (!attivi || causale.codice <= 0)
        return false;
    Tabella &causamag = d->causamag;
    if (uint32_t(causale.codice) > causamag.RecCount())
        return false;
    causamag.Go(uint32_t(causale.codice));
    if (causamag.Eof() || causamag.IsDeleted() || causamag.GetInteger("IMBALLI") != 1)
        return false;
    if (tutti)
        return true;
    Tabella &clienti = d->clienti;
    clienti.Refresh();
    if (cliente.record == 0 || cliente.record > clienti.RecCount())
        return false;
    clienti.Go(cliente.record);
    return !clienti.IsDeleted() && clienti.GetInteger("GESIMB") == 1;
}

// Checks the stock for the current line and returns its packs and weight. Lines that are not
// articles, or whose article is unknown, pass at once with colli and peso left as the caller set
// them. For the others the two values are filled even when the result is false. No campaign table
// is passed, so campaigns play no part here.
bool Documento_fattura::Disponibilita_riga(double qta, const QString &data, bool controllo, int deposito, double &colli,
                                           double &peso)
{
    Tabella &b = Buffer();
    const uint32_t recart = uint32_t(std::max(0, b.GetInteger("RECART")));
    if (b.GetTrimString("TIPO").toUpper() != u"A" || recart == 0)
        return true;
    QString segno;
    if (causale.codice > 0 && uint32_t(causale.codice) <= d->causamag.RecCount()) {
        d->causamag.Go(uint32_t(causale.codice));
        segno = d->causamag.GetTrimString("GIACENZA");
    }
    Parametri_disponibilita p{.record_articolo = recart,
                              .segno = segno,
                              .tipo_documento = causale.tipo,
                              .quantita = qta,
                              .data = data,
                              .controllo = controllo,
                              .quantita_minima = pezzi_minimi,
                              .tieni_confezioni = calcolo_colli};
    // Deposits 1 to 32 are checked on their own stock. If DEPOSITI cannot be opened the deposit
    // goes back to 0 and the article's overall stock is used.
    if (deposito >= 1 && deposito <= 32) {
        p.depositi = d->depositi_aperti();
        p.deposito = p.depositi ? deposito : 0;
    }
    const bool ok = Controllo_disponibilita(d->articoli, d->magazzino(), p);
    colli = p.confezioni;
    peso = p.peso;
    // The check may have moved the article table; the caller finds it on the line's article again.
    d->articoli.Go(recart);
    return ok;
}

// Price of one unit of the eco contribution, from the article CODICEECO names in ARTVAR. A result
// of 0 means no contribution, and then iva and conto are not written, so a caller has to look at
// the price before using them.
double Documento_fattura::Ecocontributo_unitario(Tabella &mag, QString *iva, int *conto)
{
    const QString codice = testo(mag, "CODICEECO").toUpper();
    if (codice.isEmpty())
        return 0;
    d->artvar.SetOrder(1);
    if (!d->artvar.Seek(codice))
        return 0;
    // No price or no VAT code: no contribution at all; an account part
    // below 1: no account.
    const double prezzo = numero(d->artvar, "PREZZO");
    const QString aliquota = testo(d->artvar, "ALIQUOTA").toUpper();
    if (prezzo <= 0 || aliquota.isEmpty())
        return 0;
    if (iva)
        *iva = aliquota;
    if (conto) {
        conto[0] = int(numero(d->artvar, "MMCC_RICAV"));
        conto[1] = int(numero(d->artvar, "SSSS_RICAV"));
        if (conto[0] < 1 || conto[1] < 1)
            conto[0] = conto[1] = 0;
    }
    return prezzo;
}

// Contribution for a quantity of the current line: 0.35 a piece for 12 pieces gives 4.20. The
// kinds accepted are the same as in Inizia_totali; a change to one list needs the other, or lines
// would show a contribution the totals leave out.
double Documento_fattura::Ecocontributo_riga(double qta)
{
    Tabella &b = Buffer();
    if (qta == 0 || b.GetTrimString("TIPO").toUpper() != u"A" || !cliente.ecocontributo || causale.tipo.isEmpty() ||
        !QStringLiteral("FADHLN").contains(causale.tipo))
        return 0;
    const double unitario = Ecocontributo_unitario(d->magazzino());
    return unitario > 0 ? Arrotonda(2, unitario * qta) : 0.0;
}

// A warning only: nothing is returned, so it cannot refuse the line. Kinds N and K, lines that are
// not articles and lines without a price are not checked.
void Documento_fattura::Avviso_sotto_costo()
{
    Tabella &b = Buffer();
    if (causale.tipo == u"N" || causale.tipo == u"K" || b.GetTrimString("TIPO").toUpper() != u"A" ||
        b.GetInteger("RECART") <= 0 || b.GetDouble("PREZZO") <= 0)
        return;
    Controllo_prezzo_minimo(d->articoli, &d->tab_cls, {.riga = Prezzo_della_riga(b)});
}

// Stock figures of the current line's article or vehicle, read from its record as it stands. Other
// kinds, and a line whose record number is missing or beyond the table, give the default values of
// Scorte_riga. Available is stock plus ordered minus committed: 10 + 5 - 8 = 7, and it can go
// below 0.
Scorte_riga Documento_fattura::Scorte()
{
    Scorte_riga s;
    Tabella &b = Buffer();
    const QString tipo = b.GetTrimString("TIPO").toUpper();
    const int rec = b.GetInteger("RECART");
    if (rec <= 0 || (tipo != u"A" && tipo != u"M"))
        return s;
    Tabella &t = tipo == u"A" ? d->articoli : d->mezzi;
    if (uint32_t(rec) > t.RecCount())
        return s;
    t.Go(uint32_t(rec));
    s.giacenza = t.GetDouble("GIACENZA");
    s.ordinato = t.GetDouble("ORDINATO");
    if (tipo == u"A") {
        // For an article the committed quantity includes the part in IMPE_PROD; a vehicle has
        // IMPEGNATO alone.
        s.impegnato = Arrotonda(3, t.GetDouble("IMPE_PROD") + t.GetDouble("IMPEGNATO"));
        s.ubicazione = t.GetTrimString("UBICAZIONE");
        s.ubicazione2 = t.GetTrimString("UBICAZIO_2");
        s.classe_sconti = t.GetTrimString("CLASCONTI");
    } else {
        s.impegnato = t.GetDouble("IMPEGNATO");
    }
    s.disponibile = Arrotonda(3, s.giacenza + s.ordinato - s.impegnato);
    return s;
}

// Proposes a batch for the current line's article. An empty result can mean two things, which
// gestiti tells apart: false when batches are not managed or the kind is N or K, true when they
// are but no batch was found or ARTLOT could not be used. Dati_articolo_riga depends on this to
// decide whether to write NLOTTO.
QString Documento_fattura::Lotto_proposto(double qta, int deposito, bool &gestiti)
{
    gestiti = false;
    Tabella &mag = d->magazzino();
    if (mag.Eof() || Campo_maiuscolo(mag, "GES_LOTTI") != u"S" || causale.tipo == u"N" || causale.tipo == u"K")
        return {};
    gestiti = true;
    Tabella_richiesta artlot(nullptr, QStringLiteral("ARTLOT"));
    QString lotto;
    if (artlot)
        Primo_lotto_disponibile(Buffer().GetTrimString("ARTICOLO"), deposito, lotto, qta, *artlot.tabella());
    return lotto;
}

} // namespace vorn
