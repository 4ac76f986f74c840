#include "lib/documenti/ordini_cliente.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/globali.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/archivi_documento.h"
#include "lib/documenti/blocchi_documento.h"
#include "lib/documenti/fido.h"
#include "lib/documenti/importi.h"
#include "lib/documenti/movimenti_automatici.h"
#include "lib/documenti/prezzi.h"
#include "lib/documenti/progressivi_clienti.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche.h"
#include "lib/liste/ricerche_documenti.h"

#include <algorithm>
#include <cmath>

namespace vorn {

namespace {

constexpr int Si = 6;

// The work fields of _ORDMOVC after ORDMOVC's own (PUNTA and ELIMINATO follow).
constexpr std::initializer_list<Campo_lavoro> Campi_buffer = {
    {"RECART", 'N', 6, 0},    {"RECTEL", 'N', 6, 0},     {"DESCSTA", 'C', 90, 0},   {"SELEZIONA", 'N', 1, 0},
    {"GRUPPO", 'C', 10, 0},   {"QTACONPRE", 'N', 13, 3}, {"TIPOCODICE", 'N', 1, 0}, {"TIPOINP", 'N', 1, 0},
    {"IMMAGINE", 'C', 30, 0}, {"NOTE", 'M', 10, 0},      {"CLIART", 'C', 20, 0},    {"UBICAZIONE", 'C', 20, 0},
    {"ORDDET", 'C', 70, 0},   {"RECARTPRE", 'N', 6, 0},  {"RECTELPRE", 'N', 6, 0},  {"TIPOPRE", 'C', 1, 0},
    {"PUNTANOT", 'N', 6, 0},
};

bool unitaOmaggio(const QString &um)
{
    const QString u = um.trimmed().toUpper();
    return u == u"SM" || u == u"OM" || u == u"IM";
}

// ".1", ".3", ".5": amounts as typed, no quantity.
bool speciale135(const QString &speciale)
{
    return speciale == u".1" || speciale == u".3" || speciale == u".5";
}

bool rigaVuota(const Table &b)
{
    return b.GetTrimString("ARTICOLO").isEmpty() && b.GetDouble("QTAORD") == 0 && b.GetDouble("IMPORTO") == 0;
}

bool rimossa(const Table &b)
{
    return b.IsDeleted() || b.GetInteger("ELIMINATO") == 1 || rigaVuota(b);
}

uint32_t intero(const Table &t, const char *campo)
{
    return uint32_t(std::max(0, t.GetInteger(campo)));
}

QString chiave(int numero, const QDate &data)
{
    return Numero_con_spazi(numero, 6) + Data_chiave(data);
}

// The records of a table whose first order begins with NUMERO + DATA.
std::vector<uint32_t> recordOrdine(Tabella &t, int numero, const QDate &data)
{
    std::vector<uint32_t> r;
    t.Refresh();
    t.SetOrder(1);
    t.SetSoftSeek(true);
    t.Seek(chiave(numero, data));
    t.SetSoftSeek(false);
    for (; !t.Eof() && t.GetLong("NUMERO") == numero && t.GetDate("DATA") == data; t.Skip(1))
        r.push_back(t.RecNo());
    return r;
}

bool vivo(Tabella &t, uint32_t record)
{
    if (record == 0 || record > t.RecCount())
        return false;
    t.Go(record);
    return !t.Eof() && !t.IsDeleted();
}

QString importo2(double v)
{
    return Formatta_picture(true, v, QStringLiteral("@ZE 999.999.999,99"), 2, true, false);
}

} // namespace

struct Ordine_cliente::Impl : Archivi_documento
{
    Impl() : Archivi_documento(QStringLiteral("_ORDMOVC")) {}

    Tabella ordcli{QStringLiteral("ORDCLI")}, ordmovc{QStringLiteral("ORDMOVC")}, ordnotc{QStringLiteral("ORDNOTC")},
        ordaccc{QStringLiteral("ORDACCC")}, preventi{QStringLiteral("PREVENTI")}, agenti{QStringLiteral("AGENTI")},
        artagg{QStringLiteral("ARTAGG")}, artcom{QStringLiteral("ARTCOM")}, articoli{QStringLiteral("ARTICOLI")},
        artnote{QStringLiteral("ARTNOTE")}, arttra{QStringLiteral("ARTTRA")}, artvar{QStringLiteral("ARTVAR")},
        causamag{QStringLiteral("CAUSAMAG")}, clidesti{QStringLiteral("CLIDESTI")}, clienti{QStringLiteral("CLIENTI")},
        clstofat{QStringLiteral("CLSTOFAT")}, condgru{QStringLiteral("CONDGRU")}, condpag{QStringLiteral("CONDPAG")},
        condvend{QStringLiteral("CONDVEND")}, depositi{QStringLiteral("DEPOSITI")}, ditta{QStringLiteral("DITTA")},
        fasceor{QStringLiteral("FASCEOR")}, fascepr{QStringLiteral("FASCEPR")}, fatest{QStringLiteral("FATEST")},
        gruppi{QStringLiteral("GRUPPI")}, listini{QStringLiteral("LISTINI")}, mezzi{QStringLiteral("MEZZI")},
        mezzitel{QStringLiteral("MEZZITEL")}, tab_agg{QStringLiteral("TAB_AGG")}, tab_cls{QStringLiteral("TAB_CLS")},
        tab_dep{QStringLiteral("TAB_DEP")}, tab_iva{QStringLiteral("TAB_IVA")}, tab_mag{QStringLiteral("TAB_MAG")},
        tru_tras{QStringLiteral("TRU_TRAS")};
    Tabella buffer_acc{QStringLiteral("_ORDACCC")};
    Prezzi_ordine prezzi{{articoli, listini, mezzi, artvar, clienti, clidesti, agenti, condvend, condgru, tab_cls,
                          fasceor, fascepr, tab_iva, tab_mag}};
    int numero_annunciato = 0;

    std::vector<Tabella *> altre_tabelle_lavoro() override { return {&buffer_acc}; }

    std::vector<Tabella *> tabelle() override
    {
        return {&agenti,   &artagg,   &artcom,  &articoli, &artnote,  &arttra,   &artvar,  &causamag, &clidesti,
                &clienti,  &clstofat, &condgru, &condpag,  &condvend, &depositi, &ditta,   &fasceor,  &fascepr,
                &fatest,   &gruppi,   &listini, &mezzi,    &mezzitel, &ordaccc,  &ordcli,  &ordmovc,  &ordnotc,
                &preventi, &tab_agg,  &tab_cls, &tab_dep,  &tab_iva,  &tab_mag,  &tru_tras};
    }

    Tabella &tabellaArticoli(const QString &tipo) { return tipo == u"M" ? mezzi : tipo == u"V" ? artvar : articoli; }

    uint32_t cercaCodice(const QString &tipo, const QString &codice)
    {
        const QString c = codice.trimmed().toUpper();
        if (c.isEmpty())
            return 0;
        if (tipo == u"A")
            return uint32_t(std::max(0, Trova_articolo(c, articoli)));
        if (tipo == u"V") {
            QString desc, trovato;
            return uint32_t(std::max(0, Cerca_articolo_vario(c, desc, trovato, false, false, true, 1, &artvar)));
        }
        if (tipo == u"M") {
            mezzi.Refresh();
            mezzi.SetOrder(1);
            return mezzi.Seek(c) ? mezzi.RecNo() : 0;
        }
        return 0;
    }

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

Ordine_cliente::Ordine_cliente() : d(std::make_unique<Impl>())
{
    Usa_archivi(*d);
}

Ordine_cliente::~Ordine_cliente()
{
    Chiudi();
}

Tabella &Ordine_cliente::Buffer_acconti()
{
    return d->buffer_acc;
}

Prezzi_ordine &Ordine_cliente::Prezzi()
{
    return d->prezzi;
}

bool Ordine_cliente::Apri()
{
    Chiudi();
    if (!d->Apri_archivi_documento() ||
        !Apri_buffer_righe(d->ordmovc, d->buffer, QStringLiteral("_ORDMOVC.DBF"), Campi_buffer) ||
        !Apri_buffer_righe(d->ordaccc, d->buffer_acc, QStringLiteral("_ORDACCC.DBF"), {})) {
        Chiudi();
        return false;
    }
    d->aperto = true;
    Nuovo();
    return true;
}

void Ordine_cliente::Chiudi()
{
    d->Chiudi_tabelle();
    m_record_testata = 0;
}

void Ordine_cliente::Nuovo()
{
    testata = {};
    testata.data = QDate::currentDate();
    totali = {};
    correnti = {};
    acconti = {};
    causale = {};
    cliente = {};
    maggiorazione_pagamento = 0;
    record_destinazione = record_preventivo = 0;
    campo_errore.clear();
    m_record_testata = 0;
    m_bloccata = false;
    if (!d->aperto)
        return;
    d->Ricomincia({&d->buffer_acc});
    Tabella &m = d->tab_mag;
    m.Refresh();
    m.GoTop();
    impostazioni = {};
    if (!m.Eof()) {
        impostazioni.sigla_obbligatoria = Campo_maiuscolo(m, "SIGLAORDIN");
        impostazioni.maggiorazione_costo = m.FieldNum("MAGGSCOSTO") > 0 ? m.GetDouble("MAGGSCOSTO") : 0;
        impostazioni.sco_merce = Campo_maiuscolo(m, "SCO_MERCE");
        const QString scaduto = Campo_maiuscolo(m, "SCADUTO");
        impostazioni.scaduto = !scaduto.isEmpty() && QStringLiteral("SMTXO").contains(scaduto) ? scaduto : QString();
        impostazioni.giorni_riba = Campo_intero(m, "GGRIBA");
        impostazioni.fatture_aperte = Campo_intero(m, "NUMDOCAPE");
        impostazioni.codice_pagamento = Campo_intero(m, "CODPAGAME");
    }
    d->numero_annunciato = Numero_disponibile();
}

int Ordine_cliente::Numero_disponibile()
{
    Tabella &m = d->tab_mag;
    m.Refresh();
    m.GoTop();
    return m.Eof() ? 1 : m.GetLong("N_ORDCLI") + 1;
}

bool Ordine_cliente::Applica_causale(int codice, bool messaggio)
{
    Tabella &c = d->causamag;
    c.Refresh();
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
    QString sel = Campo_maiuscolo(c, "SELARTICO");
    if (sel.isEmpty() || !QStringLiteral("AME").contains(sel))
        sel = QStringLiteral("A");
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
    if (!Caricato())
        testata.commessa = causale.commessa;
    return true;
}

int Ordine_cliente::Applica_pagamento(int codice)
{
    Tabella &cp = d->condpag;
    cp.Refresh();
    if (!vivo(cp, uint32_t(std::max(0, codice)))) {
        maggiorazione_pagamento = 0;
        return 0;
    }
    maggiorazione_pagamento = cp.GetDouble("MAGGIORAZI");
    return codice;
}

bool Ordine_cliente::Applica_cliente(uint32_t record, bool completo)
{
    Tabella &c = d->clienti;
    c.Refresh();
    if (!vivo(c, record))
        return false;
    if (completo && c.GetString("NOTE2").trimmed() == u"**" && c.GetString("NOTE2").startsWith(u"**")) {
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
    record_preventivo = 0;
    testata.offnum = 0;
    testata.offdat = {};
    const int listino = c.GetInteger("LISTINO");
    testata.listino = listino >= 1 && listino <= 30 ? listino : 1;
    testata.sconto1 = c.GetDouble("SCONTO_1");
    testata.sconto2 = c.GetDouble("SCONTO_2");
    record_destinazione = 0;
    testata.desti_cons = c.GetTrimString("DESTI_CONS");
    testata.indir_cons = c.GetTrimString("INDIR_CONS");
    testata.caplo_cons = c.GetTrimString("CAPLO_CONS");
    if (testata.desti_cons.isEmpty() && testata.indir_cons.isEmpty() && testata.caplo_cons.isEmpty())
        testata.desti_cons = QStringLiteral("IDEM");
    int pagamento = Applica_pagamento(c.GetInteger("COD_PAG"));
    if (pagamento == 0)
        pagamento = Applica_pagamento(impostazioni.codice_pagamento);
    testata.pagamento = pagamento;
    testata.scontopag = pagamento > 0 ? d->condpag.GetDouble("SCONTO") : 0;
    const int agente = c.GetInteger("COD_AGE");
    testata.codage = vivo(d->agenti, uint32_t(std::max(0, agente))) ? agente : 0;
    testata.provage = testata.codage > 0 ? c.GetDouble("PROV_AGENT") : 0;
    return true;
}

bool Ordine_cliente::Dati_articolo(bool riprezza, bool messaggio)
{
    Tabella &b = d->buffer;
    const QString codice = b.GetTrimString("ARTICOLO").toUpper();
    if (!Codice_riga_speciale(codice).isEmpty()) {
        b.ReplaceString("ARTICOLO", codice);
        b.ReplaceString("TIPO", QStringLiteral("V"));
        b.ReplaceDouble("RECART", 0);
        b.Commit();
        return true;
    }
    QString tipo = b.GetTrimString("TIPO").toUpper();
    if (tipo.isEmpty())
        tipo = causale.tipo_predefinito;
    const uint32_t rec = d->cercaCodice(tipo, codice);
    if (rec == 0) {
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
    k.modo_sconti_gruppo = causale.modo_sconti_gruppo;
    k.sigla = testata.sigla.trimmed().toUpper();
    k.iva_cliente = cliente.iva;
    k.split_payment = cliente.split_payment;
    k.causale_usato = causale.usato;
    k.cond_art = cond_art;
    k.cond_cli = cond_cli;
    Prezzo_riga p;
    Tabella &t = d->tabellaArticoli(tipo);
    t.Go(rec);
    if (tipo == u"A") {
        if (!d->prezzi.Articolo(riprezza, p))
            return false;
    } else if (tipo == u"M") {
        d->prezzi.Mezzo(p);
    } else {
        d->prezzi.Vario(p);
    }
    if (riprezza) {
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
    for (const char *campo : {"DESC", "UM", "IVA", "GRUPPO", "DESCSTA", "CLIART", "NLOTTO", "UBICAZIONE"})
        b.ReplaceString(campo, QString());
    for (const char *campo :
         {"PREZZO", "SCONTO1", "SCONTO2", "SCONTOLIST", "PROVV", "IMPORTO", "TIPOCODICE", "TIPOINP", "RECTEL"})
        b.ReplaceDouble(campo, 0);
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
    b.ReplaceDouble("RECART", rec);
    b.ReplaceString("GRUPPO", p.gruppo);
    b.ReplaceString("DESCSTA", p.descsta);
    b.ReplaceString("CLIART", p.cliart);
    b.ReplaceString("NLOTTO", p.nlotto);
    b.ReplaceString("UBICAZIONE", p.ubicazione);
    b.ReplaceDouble("TIPOCODICE", p.tipocodice);
    b.ReplaceDouble("TIPOINP", p.tipoinp);
    b.Commit();
    return true;
}

double Ordine_cliente::Importo_dettaglio(char segno)
{
    Tabella &b = d->buffer;
    if (b.Eof() || b.IsDeleted() || b.GetInteger("ELIMINATO") == 1)
        return 0;
    Dati_importo_riga r;
    r.tipo = b.GetTrimString("TIPO");
    r.articolo = b.GetTrimString("ARTICOLO");
    r.um = b.GetString("UM");
    r.recart = intero(b, "RECART");
    r.tipocodice = b.GetInteger("TIPOCODICE");
    r.tipoinp = b.GetInteger("TIPOINP");
    r.qta = b.GetDouble("QTAORD");
    r.prezzo = b.GetDouble("PREZZO");
    r.sconto1 = b.GetDouble("SCONTO1");
    r.sconto2 = b.GetDouble("SCONTO2");
    r.scontolist = b.GetDouble("SCONTOLIST");
    r.importo = b.GetDouble("IMPORTO");
    const Parti_riga p = Parti_importo_riga(r);
    correnti.Applica(segno, p);
    if (segno == '+' && b.GetDouble("IMPORTO") != p.importo) {
        b.ReplaceDouble("IMPORTO", p.importo);
        b.Commit();
    }
    return p.calcolato ? p.importo : 0;
}

bool Ordine_cliente::Aggiungi_riga(const Nuova_riga_ordine &r)
{
    Tabella &b = d->buffer;
    const QString codice = r.articolo.trimmed().toUpper();
    const bool speciale = !Codice_riga_speciale(codice).isEmpty();
    QString tipo = speciale ? QStringLiteral("V") : r.tipo.trimmed().toUpper();
    if (tipo.isEmpty())
        tipo = causale.tipo_predefinito;
    if (!speciale && !causale.tipi_riga.contains(tipo)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo riga errato (") + causale.tipi_riga + QStringLiteral(")"));
        return false;
    }
    if (!d->Accoda_riga(
            tipo, codice, [this] { return Dati_articolo(false, true); }, r.desc, r.um.toUpper(), r.iva.toUpper()))
        return false;
    if (tipo == u"M" && !r.telaio.trimmed().isEmpty()) {
        b.ReplaceString("TELAIO", r.telaio.trimmed().toUpper());
        b.ReplaceDouble("RECTEL", d->cercaTelaio(b.GetTrimString("ARTICOLO"), r.telaio));
    }
    b.ReplaceDouble("QTAORD", r.qta);
    if (r.prezzo_dato) {
        b.ReplaceDouble("PREZZO", r.prezzo);
        b.ReplaceDouble("SCONTO1", r.sconto1);
        b.ReplaceDouble("SCONTO2", r.sconto2);
        b.ReplaceDouble("SCONTOLIST", 0);
    }
    if (r.importo != 0)
        b.ReplaceDouble("IMPORTO", r.importo);
    if (!r.nota.isEmpty())
        b.ReplaceMemo("NOTE", r.nota);
    b.Commit();
    Importo_dettaglio('+');
    return true;
}

int Ordine_cliente::Cambia_listino(int listino)
{
    if (listino < 1 || listino > 30 || listino == testata.listino)
        return 0;
    Tabella &b = d->buffer;
    const int vecchio = testata.listino;
    int n = 0;
    bool chiesto = false;
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (b.IsDeleted() || b.GetInteger("ELIMINATO") == 1 || b.GetTrimString("TIPO").toUpper() != u"A" ||
            b.GetInteger("RECART") <= 0)
            continue;
        if (!chiesto) {
            chiesto = true;
            if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nVARIAZIONE LISTINO.\n\nN° LISTINO PRECEDENTE : ") +
                                    QString::number(vecchio) + QStringLiteral("\nN° LISTINO SELEZIONATO : ") +
                                    QString::number(listino) +
                                    QStringLiteral("\n\nSI VOGLIONO RICALCOLARE I PREZZI E LE % DI SCONTO E "
                                                   "PROVVIGIONE ?"),
                                QStringLiteral(" Variazione Listino "), 292) != Si) {
                testata.listino = listino;
                return -1;
            }
            testata.listino = listino;
        }
        if (Dati_articolo(true, false))
            ++n;
    }
    testata.listino = listino;
    if (n == 1)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nVariato solo un ARTICOLO."));
    else if (n > 1)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nVariati ") + QString::number(n) +
                         QStringLiteral(" ARTICOLI."));
    return n;
}

void Ordine_cliente::Calcola_totali(bool conferma, int *stato)
{
    Tabella &b = d->buffer;
    totali = {};
    if (stato)
        *stato = IVA_AGGIUNTA;
    QStringList testi;
    for (double v : {testata.sconto1, testata.sconto2, testata.scontopag})
        if (v != 0)
            testi << Formatta_picture(true, v, QStringLiteral("@ZE 999,99"), 2, true, false).trimmed();
    const QString sconti = testi.join(u' ');
    const QString data = Data_testo(testata.data);
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (b.Eof() || rimossa(b))
            continue;
        const QString articolo = b.GetTrimString("ARTICOLO");
        if (!conferma && articolo.isEmpty())
            continue;
        const QString speciale = Codice_riga_speciale(articolo);
        const QString um = b.GetTrimString("UM").toUpper();
        const QString tipo = b.GetTrimString("TIPO").toUpper();
        const int tc = b.GetInteger("TIPOCODICE"), ti = b.GetInteger("TIPOINP");
        const bool importo_come_inserito = speciale135(speciale) || (conferma ? tc == 1 : (tc == 1 && ti == 1));
        const double importo = b.GetDouble("IMPORTO");
        double netto = importo;
        const bool merce = !unitaOmaggio(um) && !importo_come_inserito;
        if (merce)
            netto = Importo_riga(2, articolo, b.GetDouble("QTAORD"), b.GetDouble("PREZZO"), b.GetDouble("SCONTO1"),
                                 b.GetDouble("SCONTO2"), b.GetDouble("SCONTOLIST"), testata.sconto1, testata.sconto2,
                                 testata.scontopag);
        if (merce && tipo == u"A") {
            totali.tmera = Arrotonda(2, totali.tmera + netto);
            if (testata.codage > 0 && b.GetDouble("PROVV") > 0)
                totali.tprov = Arrotonda(2, totali.tprov + Calcola_percentuale(2, netto, b.GetDouble("PROVV")));
        }
        if (speciale != u".3" && um == u"SM")
            totali.sconto_merce = Arrotonda(2, totali.sconto_merce + importo);
        if (speciale != u".3" && um != u"SM") {
            int st = IVA_AGGIUNTA;
            Ripartizione_iva_riga(d->tab_iva, b.GetTrimString("IVA").toUpper(), cliente.esenzione, um, sconti, data,
                                  importo, netto, totali.riepilogo, speciale135(speciale) || tc == 1, st, true, true,
                                  conferma);
            if (st != IVA_AGGIUNTA) {
                if (stato && *stato == IVA_AGGIUNTA)
                    *stato = st;
                if (conferma)
                    return;
            }
        }
        if (conferma) {
            b.Go(i);
            b.ReplaceDouble("IMPNETTO", unitaOmaggio(um) ? 0.0 : netto);
            b.Commit();
        }
        if (!conferma && (tipo == u"A" || tipo == u"M") && b.GetInteger("RECART") > 0) {
            const QString iva = b.GetTrimString("IVA");
            const double costo =
                Costo_articolo(tipo, articolo, iva, b.GetInteger("RECART"), b.GetInteger("RECTEL"), d->articoli,
                               &d->tab_cls, &d->listini, d->tab_iva, d->tab_mag, &d->mezzi, &d->mezzitel, 0, true);
            if (costo > 0)
                totali.costo = Arrotonda(2, totali.costo + costo * b.GetDouble("QTAORD"));
            else
                totali.costo_incompleto = true;
        }
    }
    if (conferma && totali.tprov == 0 && testata.provage > 0 && testata.codage > 0)
        totali.tprov = Calcola_percentuale(2, totali.tmera, testata.provage);
    const Somme_riepilogo_iva s = Somma_riepilogo_iva(totali.riepilogo);
    totali.tmer = s.merce;
    totali.tsco = s.sconto;
    totali.tspe = s.spese;
    totali.tnet = s.netto;
    totali.timp = s.imponibile;
    totali.tiva = s.iva;
    totali.omaggi = s.omaggi;
    totali.iva_non_detraibile = s.iva_non_detraibile;
    totali.split_payment = s.split_payment;
    totali.iva_normale = s.iva_normale;
    totali.tgen = Arrotonda(2, totali.timp + totali.tiva);
}

QString Ordine_cliente::Stato_righe()
{
    Tabella &b = d->buffer;
    double ordinato = 0, consegnato = 0;
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (b.IsDeleted() || b.GetInteger("ELIMINATO") == 1)
            continue;
        ordinato = Arrotonda(3, ordinato + b.GetDouble("QTAORD"));
        consegnato = Arrotonda(3, consegnato + b.GetDouble("QTACONS"));
    }
    return consegnato == 0 ? QStringLiteral("I") : consegnato == ordinato ? QStringLiteral("E") : QStringLiteral("P");
}

bool Ordine_cliente::Carica(int numero, const QDate &data)
{
    Tabella &o = d->ordcli;
    o.Refresh();
    o.SetOrder(1);
    if (!o.Seek(chiave(numero, data)))
        return false;
    return Carica_record(o.RecNo());
}

bool Ordine_cliente::Carica_record(uint32_t record)
{
    Nuovo();
    Impl &x = *d;
    Tabella &o = x.ordcli;
    o.Refresh();
    if (!vivo(o, record))
        return false;
    const int numero = o.GetLong("NUMERO");
    const QDate data = o.GetDate("DATA");
    if (!Blocca_record(o, record,
                       QStringLiteral("Ordine Cliente n. ") + QString::number(numero) + QStringLiteral(" del ") +
                           Data_testo(data))) {
        Nuovo();
        return false;
    }
    o.Go(record);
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

    const int stored_causale = t.causale;
    if (!Applica_causale(stored_causale, true))
        causale = {};
    t.causale = stored_causale;
    x.clienti.Refresh();
    x.clienti.SetOrder(1);
    if (t.mmcc > 0 && t.ssss > 0 && x.clienti.Seek(Numero_con_spazi(t.mmcc, 4) + Numero_con_spazi(t.ssss, 4)))
        Applica_cliente(x.clienti.RecNo(), false);
    else
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente inesistente"));
    const int pagamento = t.pagamento;
    t.pagamento = Applica_pagamento(pagamento);
    if (t.pagamento == 0 && pagamento != 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo di Pagamento inesistente"));
    if (t.codage > 0 && !vivo(x.agenti, uint32_t(t.codage))) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Agente inesistente"));
        t.codage = 0;
    }
    // The destination the typed address names.
    x.clidesti.Refresh();
    x.clidesti.SetOrder(1);
    x.clidesti.SetSoftSeek(true);
    x.clidesti.Seek(Numero_con_spazi(t.mmcc, 4) + Numero_con_spazi(t.ssss, 4));
    x.clidesti.SetSoftSeek(false);
    for (; !x.clidesti.Eof() && x.clidesti.GetInteger("MMCC") == t.mmcc && x.clidesti.GetInteger("SSSS") == t.ssss;
         x.clidesti.Skip(1))
        if (x.clidesti.GetTrimString("INDIR_CONS").toUpper() == t.indir_cons.toUpper()) {
            record_destinazione = x.clidesti.RecNo();
            break;
        }
    if (t.offnum != 0) {
        x.preventi.Refresh();
        x.preventi.SetOrder(1);
        if (x.preventi.Seek(chiave(t.offnum, t.offdat))) {
            record_preventivo = x.preventi.RecNo();
            if (!Blocca_record(x.preventi, record_preventivo,
                               QStringLiteral("Preventivo Cliente n. ") + QString::number(t.offnum) +
                                   QStringLiteral(" del ") + Data_testo(t.offdat))) {
                Nuovo();
                return false;
            }
        } else {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! N° Preventivo inesistente in archivio."));
        }
    }

    // Lines, with every line's note.
    Tabella &b = x.buffer;
    double ordinato = 0, consegnato = 0;
    for (const uint32_t r : recordOrdine(x.ordmovc, numero, data)) {
        Tabella &m = x.ordmovc;
        m.Go(r);
        const QString tipo = m.GetTrimString("TIPO").toUpper();
        const QString articolo = m.GetTrimString("ARTICOLO").toUpper();
        const QString speciale = Codice_riga_speciale(articolo);
        const int dettaglio = m.GetInteger("DETTAGLIO");
        b.AppendBlank();
        Copia_record(b, m);
        uint32_t recart = 0, rectel = 0;
        QString gruppo, descsta, ubicazione, cliart;
        int tc = 0, ti = 0;
        if (!articolo.isEmpty() && speciale != u".1" && speciale != u".2" && speciale != u".3" && speciale != u".5") {
            recart = x.cercaCodice(tipo, articolo);
            if (recart > 0 && tipo == u"A") {
                gruppo = x.articoli.GetTrimString("GRUPPO").toUpper();
                ubicazione = x.articoli.GetTrimString("UBICAZIONE");
                const QString stam = x.articoli.GetTrimString("CODICESTAM").toUpper();
                if (!stam.isEmpty() && Trova_articolo(stam, x.articoli) > 0)
                    descsta = x.articoli.GetTrimString("DESC");
                Condizioni_lette cv;
                if (Trova_condizioni_vendita(t.mmcc, t.ssss, articolo, cv, &x.condvend, true) > 0)
                    cliart = cv.codice_cliente;
            } else if (recart > 0 && tipo == u"V") {
                tc = x.artvar.GetInteger("TIPOCODICE");
                ti = x.artvar.GetInteger("TIPOINP");
            } else if (recart > 0 && tipo == u"M") {
                gruppo = x.mezzi.GetTrimString("GRUPPO").toUpper();
                rectel = x.cercaTelaio(articolo, m.GetTrimString("TELAIO"));
            }
        }
        b.ReplaceDouble("RECART", recart);
        b.ReplaceDouble("RECTEL", rectel);
        b.ReplaceString("GRUPPO", gruppo);
        b.ReplaceString("DESCSTA", descsta);
        b.ReplaceString("UBICAZIONE", ubicazione);
        b.ReplaceString("CLIART", cliart);
        b.ReplaceDouble("TIPOCODICE", tc);
        b.ReplaceDouble("TIPOINP", ti);
        b.ReplaceDouble("RECARTPRE", recart);
        b.ReplaceDouble("RECTELPRE", rectel);
        b.ReplaceString("TIPOPRE", tipo);
        b.ReplaceDouble("QTACONPRE", Amministratore ? 0.0 : m.GetDouble("QTACONS"));
        b.ReplaceDouble("PUNTA", r);
        x.ordnotc.Refresh();
        x.ordnotc.SetOrder(1);
        if (x.ordnotc.Seek(chiave(numero, data) + Numero_con_spazi(dettaglio, 4)) &&
            x.ordnotc.GetInteger("DETTAGLIO") == dettaglio) {
            b.ReplaceDouble("PUNTANOT", x.ordnotc.RecNo());
            b.ReplaceMemo("NOTE", x.ordnotc.GetMemo("NOTE"));
        }
        b.Commit();
        ordinato = Arrotonda(3, ordinato + m.GetDouble("QTAORD"));
        consegnato = Arrotonda(3, consegnato + m.GetDouble("QTACONS"));
        // The running totals take the stored amount.
        Dati_importo_riga dr;
        dr.tipo = tipo;
        dr.articolo = articolo;
        dr.um = m.GetString("UM");
        dr.recart = recart;
        dr.tipocodice = tc;
        dr.tipoinp = ti;
        dr.qta = m.GetDouble("QTAORD");
        dr.importo = m.GetDouble("IMPORTO");
        Parti_riga p = Parti_importo_riga(dr);
        if (p.calcolato) {
            if (p.spese != 0)
                p.spese = dr.importo;
            else
                p.merce = dr.importo;
        }
        correnti.Applica('+', p);
    }
    t.stato = consegnato == 0          ? QStringLiteral("I")
              : consegnato == ordinato ? QStringLiteral("E")
                                       : QStringLiteral("P");

    // Down payments.
    Tabella &ba = x.buffer_acc;
    for (const uint32_t r : recordOrdine(x.ordaccc, numero, data)) {
        Tabella &a = x.ordaccc;
        a.Go(r);
        ba.AppendBlank();
        Copia_record(ba, a);
        ba.ReplaceDouble("PUNTA", r);
        ba.Commit();
        const double importo = a.GetDouble("IMPORTO");
        if (a.GetInteger("FATTURATO") == 1) {
            acconti.fatturati = Arrotonda(2, acconti.fatturati + importo);
            acconti.utilizzati = Arrotonda(2, acconti.utilizzati + a.GetDouble("IMPUTI"));
        } else if (a.GetInteger("STATUS") == 1) {
            acconti.contabilizzati = Arrotonda(2, acconti.contabilizzati + importo);
        } else {
            acconti.da_contabilizzare = Arrotonda(2, acconti.da_contabilizzare + importo);
        }
    }
    m_bloccata = consegnato != 0 && !Amministratore;
    return true;
}

bool Ordine_cliente::Ok_Documento()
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
        return ferma(QStringLiteral("ATTENZIONE ! Inserire la data dell'ordine"), "ME_DATA");
    const QDate fine = QDate::fromString(Data_fine_esercizio, QStringLiteral("dd.MM.yyyy"));
    if (fine.isValid() && testata.data > fine)
        return ferma(QStringLiteral("ATTENZIONE ! Data Ordine superiore al periodo di lavoro"), "ME_DATA");
    if (testata.causale == 0 || testata.causale != causale.codice)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare la causale"), "AE_CODCAUSA");
    if (testata.mmcc == 0 || testata.ssss == 0)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare il cliente"), "AE_MMCC");
    x.clienti.Refresh();
    if (!vivo(x.clienti, cliente.record) || x.clienti.GetInteger("MMCC") != testata.mmcc ||
        x.clienti.GetInteger("SSSS") != testata.ssss)
        return ferma(QStringLiteral("ATTENZIONE ! Cliente errato"), "AE_MMCC");
    if (testata.pagamento == 0 || Applica_pagamento(testata.pagamento) != testata.pagamento)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare il tipo di pagamento"), "AE_PAGAMENTO");
    const QString obbligatori = Campo_maiuscolo(x.tab_mag, "SIGLAORDIN");
    if (obbligatori.contains(u'S') && testata.sigla.trimmed().isEmpty())
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare la sigla"), "ED_SIGLA_ORD");
    if (obbligatori.contains(u'A') && testata.codage == 0)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare l'agente"), "AE_CODAGE");
    if (obbligatori.contains(u'D') && !testata.datacon.isValid())
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare la data di consegna prevista"), "ME_DATACON");
    if (!modifica && testata.numero != 0) {
        if (testata.numero < 0 || testata.numero > 999999)
            return ferma(QStringLiteral("ATTENZIONE ! N° Ordine maggiore di quello esistente in tabella"), "AE_NUMERO");
        x.ordcli.Refresh();
        x.ordcli.SetOrder(1);
        if (x.ordcli.Seek(chiave(testata.numero, testata.data)))
            return ferma(QStringLiteral("ATTENZIONE ! Ordine già presente in archivio"), "AE_NUMERO");
        if (testata.numero > x.tab_mag.GetLong("N_ORDCLI"))
            return ferma(QStringLiteral("ATTENZIONE ! N° Ordine maggiore di quello esistente in tabella"), "AE_NUMERO");
    }

    // Lines.
    Tabella &b = x.buffer;
    const QString R = QStringLiteral(", alla Riga N° ");
    bool chiedi_prezzo = true, chiedi_ripetuti = true, merce = false, omaggio_costo = false, normale = false;
    QStringList articoli, telai;
    x.tab_agg.Refresh();
    x.tab_agg.GoTop();
    const bool conto_costi =
        !x.tab_agg.Eof() && Campo_intero(x.tab_agg, "TA_MMCCCOS") > 0 && Campo_intero(x.tab_agg, "TA_SSSSCOS") > 0;
    auto domanda = [&](uint32_t i, const QString &motivo) {
        const QString testo = QStringLiteral("ATTENZIONE !\n\nRiga n° ") + QString::number(i) + QStringLiteral("\n\n") +
                              motivo + QStringLiteral("\n\nCodice : ") + b.GetTrimString("ARTICOLO") +
                              QStringLiteral("\nDescrizione : ") + b.GetTrimString("DESC") +
                              QStringLiteral("\n\nCosa fare ?");
        return Messaggio_pulsanti(
            testo, QStringLiteral(" Verifica "),
            {QStringLiteral("Accetta"), QStringLiteral("Annulla"), QStringLiteral("Accetta tutti")});
    };
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (b.Eof() || rimossa(b))
            continue;
        const QString codice = b.GetTrimString("ARTICOLO");
        const QString speciale = Codice_riga_speciale(codice);
        const QString um = b.GetTrimString("UM").toUpper();
        const QString tipo = b.GetTrimString("TIPO").toUpper();
        const bool riga_importo = b.GetInteger("TIPOCODICE") == 1 && b.GetInteger("TIPOINP") == 1;
        const bool quantita = !speciale135(speciale) && !riga_importo;
        const QString nr = R + QString::number(i);
        const QString cod = QStringLiteral("ATTENZIONE ! Codice \"") + codice + QStringLiteral("\"");
        campo_errore = QStringLiteral("DBG_ORD");
        if (codice.isEmpty())
            return ferma(QStringLiteral("ATTENZIONE ! Codice non specificato") + nr, "DBG_ORD");
        if (quantita && b.GetDouble("QTAORD") <= 0)
            return ferma(cod + QStringLiteral(" con qtà ordinata non specificata o minore di zero") + nr, "DBG_ORD");
        if (quantita && b.GetDouble("QTACONS") > b.GetDouble("QTAORD"))
            return ferma(cod + QStringLiteral(" con qtà consegnata maggiore della qtà ordinata") + nr, "DBG_ORD");
        if (speciale != u".3" && b.GetTrimString("IVA").isEmpty())
            return ferma(cod + QStringLiteral(" con codice IVA non specificato") + nr, "DBG_ORD");
        if (quantita && b.GetDouble("PREZZO") == 0 && chiedi_prezzo) {
            const int r = domanda(i, QStringLiteral("Codice con Prezzo non specificato."));
            if (r == 2)
                return false;
            if (r == 3)
                chiedi_prezzo = false;
        }
        if (tipo == u"A" && !cliente.esente_ricarico && impostazioni.maggiorazione_costo > 0 &&
            !Controllo_prezzo_minimo(x.articoli, &x.tab_cls, b.GetInteger("RECART"), b.GetDouble("PREZZO"),
                                     b.GetDouble("SCONTO1"), b.GetDouble("SCONTO2"), b.GetDouble("SCONTOLIST"),
                                     QStringLiteral("A"), impostazioni.maggiorazione_costo, int(i), false))
            return false;
        b.Go(i);
        if ((speciale == u".1" || speciale == u".5" || riga_importo) && b.GetDouble("IMPORTO") == 0)
            return ferma(cod + QStringLiteral(" con importo non specificato") + nr, "DBG_ORD");
        if (tipo == u"A" && chiedi_ripetuti) {
            const QString chiave_art = codice.toUpper().leftJustified(20, u' ', true);
            if (articoli.contains(chiave_art)) {
                const int r = domanda(i, QStringLiteral("Articolo movimentato più volte."));
                if (r == 2)
                    return false;
                if (r == 3)
                    chiedi_ripetuti = false;
            }
            articoli << chiave_art;
        }
        const QString telaio = b.GetTrimString("TELAIO").toUpper();
        if (tipo == u"M" && !telaio.isEmpty()) {
            if (telai.contains(telaio))
                return ferma(QStringLiteral("ATTENZIONE !\n\nTelaio ") + telaio +
                                 QStringLiteral(" movimentato più volte.\n\nRiga n° ") + QString::number(i) +
                                 QStringLiteral(". Impossibile confermare"),
                             "DBG_ORD");
            telai << telaio;
        }
        if (quantita)
            merce = true;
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
    campo_errore.clear();
    if (merce) {
        Tabella &a = x.buffer_acc;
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
    }
    if (!merce)
        return ferma(QStringLiteral("ATTENZIONE ! Ordine senza dettagli"), "ED_SIGLA_ORD");
    int stato_iva = IVA_AGGIUNTA;
    Calcola_totali(true, &stato_iva);
    if (stato_iva != IVA_AGGIUNTA) {
        campo_errore = QStringLiteral("DBG_ORD");
        return false;
    }
    // The order's down payments are not refused here.
    QString rifiuto;
    if (Controllo_split_payment(totali.split_payment, totali.iva_normale, 0, totali.sconto_merce,
                                totali.iva_non_detraibile, rifiuto) != Rifiuto_split::nessuno)
        return ferma(rifiuto, "ED_SIGLA_ORD");
    if ((totali.split_payment && cliente.split_payment != 1) || (totali.iva_normale && cliente.split_payment == 1)) {
        const QString testo = totali.split_payment
                                  ? QStringLiteral("Documento con Iva Art. 17/TER DPR 633/72 (Split Payment)\n\nIl "
                                                   "Cliente non è impostato come soggetto con IVA Split Payment.")
                                  : QStringLiteral("Documento con Iva normale.\n\nIl Cliente è impostato come soggetto "
                                                   "con IVA Split Payment.");
        if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\n") + testo +
                                QStringLiteral("\n\nSi è sicuri di confermare il documento ?"),
                            QStringLiteral("Documento"), 292) != Si) {
            campo_errore = QStringLiteral("ED_SIGLA_ORD");
            return false;
        }
    }
    for (auto [campo, valore] :
         {std::pair{"TMER", totali.tmer}, std::pair{"TIMP", totali.timp}, std::pair{"TGEN", totali.tgen}}) {
        const int f = x.ordcli.FieldNum(campo);
        const int w = x.ordcli.FieldWidth(f), dec = x.ordcli.FieldDecimals(f);
        if (std::fabs(valore) >= std::pow(10.0, w - dec - 2))
            return ferma(QStringLiteral("ATTENZIONE !\n\nValore troppo grande per il campo ") +
                             QString::fromLatin1(campo) + QStringLiteral(" di ORDCLI : ") + importo2(valore) +
                             QStringLiteral("\n\nImpossibile proseguire."),
                         "ED_SIGLA_ORD");
    }
    if (!modifica && totali.tgen > 0) {
        QString testo;
        int giorni = 0;
        if (Controllo_fido_cliente(x.clienti, &x.clstofat, &x.fatest, int(cliente.record), totali.tgen, Anno_lavoro,
                                   impostazioni.giorni_riba, impostazioni.fatture_aperte, Data_testo(testata.data),
                                   nullptr, impostazioni.scaduto, nullptr, true, fonte_saldo, testo, giorni, true)) {
            campo_errore = QStringLiteral("ED_SIGLA_ORD");
            return false;
        }
    }
    return true;
}

bool Ordine_cliente::Conferma_numero(int &numero, bool &assegnato)
{
    Impl &x = *d;
    Tabella &m = x.tab_mag;
    m.GoTop();
    m.Refresh();
    const int contatore = m.GetLong("N_ORDCLI");
    Tabella &o = x.ordcli;
    o.Refresh();
    o.SetOrder(1);
    assegnato = false;
    campo_errore = QStringLiteral("AE_NUMERO");
    if (numero > 0) {
        // A typed number, checked again under the counter's lock.
        if (o.Seek(chiave(numero, testata.data))) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Ordine già presente in archivio"));
            return false;
        }
        if (numero > contatore) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! N° Ordine maggiore di quello esistente in tabella"));
            return false;
        }
        campo_errore.clear();
        return true;
    }
    int n = contatore + 1;
    while (n >= 1 && n <= 999999 && o.Seek(Numero_con_spazi(n, 6)))
        ++n;
    if (n < 1 || n > 999999) {
        campo_errore = QStringLiteral("ED_SIGLA_ORD");
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl numero assegnato (") + QString::number(n) +
                         QStringLiteral(") è inferiore o superiore al massimo consentito.\nImpossibile confermare il "
                                        "documento."));
        return false;
    }
    campo_errore.clear();
    numero = n;
    assegnato = true;
    return true;
}

bool Aggiorna_ArtGru(Tabella &articoli, Tabella &mezzi, Tabella &mezzitel, bool aggiungi, const QString &tipo,
                     const QString &codice, uint32_t recart, uint32_t rectel, double qtaord, double qtacons)
{
    const QString s = Codice_riga_speciale(codice);
    if (s == u".1" || s == u".2" || s == u".3" || s == u".5" || recart == 0)
        return true;
    const QString k = tipo.trimmed().toUpper();
    if (k != u"A" && k != u"M")
        return true;
    const double delta = aggiungi ? qtaord - qtacons : qtacons - qtaord;
    auto somma = [&](Tabella &t, uint32_t record) {
        if (!vivo(t, record))
            return true; // a master record that is gone commits nothing
        Riga_progressivi r;
        if (!r.Apri(t, record))
            return false;
        r.Somma("IMPEGNATO", delta);
        r.Chiudi();
        Rileggi_dopo_commit(t);
        return true;
    };
    if (k == u"A")
        return somma(articoli, recart);
    return somma(mezzi, recart) && (rectel == 0 || somma(mezzitel, rectel));
}

namespace {

// The save and deletion release their locks at the end; a loaded order
// still on screen takes its header lock back.
struct Tenuta_testata
{
    Tabella &ordcli;
    uint32_t record;
    ~Tenuta_testata()
    {
        if (record > 0 && ordcli.IsOpen() && !ordcli.Locked(record))
            ordcli.Rlock(record);
    }
};

} // namespace

bool Ordine_cliente::Salva()
{
    Impl &x = *d;
    const bool modifica = Caricato();
    Tenuta_testata tenuta{x.ordcli, m_record_testata};
    if (!Ok_Documento())
        return false;

    Tabella &b = x.buffer;
    Blocchi_documento blocchi;
    blocchi.Tabella_intera(x.ordmovc);
    blocchi.Tabella_intera(x.ordaccc);
    blocchi.Tabella_intera(x.ordnotc);
    if (modifica)
        blocchi.Record(x.ordcli, m_record_testata);
    else
        blocchi.Record(x.tab_mag, 1);
    blocchi.Record(x.preventi, record_preventivo);
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        for (auto [campo_tipo, campo_art, campo_tel] :
             {std::tuple{"TIPO", "RECART", "RECTEL"}, std::tuple{"TIPOPRE", "RECARTPRE", "RECTELPRE"}}) {
            const QString tipo = b.GetTrimString(campo_tipo).toUpper();
            if (tipo == u"A" || tipo == u"M")
                blocchi.Record(tipo == u"A" ? x.articoli : x.mezzi, intero(b, campo_art));
            if (tipo == u"M")
                blocchi.Record(x.mezzitel, intero(b, campo_tel));
        }
    }
    if (!blocchi.Prendi()) {
        campo_errore = QStringLiteral("ED_SIGLA_ORD");
        return false;
    }
    if (modifica && !vivo(x.ordcli, m_record_testata)) {
        campo_errore = QStringLiteral("ED_SIGLA_ORD");
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Ordine inesistente in archivio"));
        return false;
    }
    int numero = testata.numero;
    bool assegnato = false;
    if (!modifica && !Conferma_numero(numero, assegnato))
        return false;
    if (assegnato) {
        // A number taken stays taken.
        x.tab_mag.GoTop();
        x.tab_mag.ReplaceLong("N_ORDCLI", numero);
        x.tab_mag.Commit();
        Rileggi_dopo_commit(x.tab_mag);
    }
    const QDate data = testata.data;

    Registrazione reg;
    if (!reg.Inizia(QStringLiteral("Ordine Cliente n° ") + QString::number(numero) + QStringLiteral(" del ") +
                    Data_testo(data)))
        return false;
    Tabella &o = x.ordcli;
    uint32_t record = m_record_testata;
    if (!modifica) {
        reg.Accoda(o);
        o.ReplaceLong("NUMERO", numero);
        o.ReplaceDate("DATA", data);
        o.Commit();
        Rileggi_dopo_commit(o);
        record = o.RecNo();
    }
    // The highest line number the order has now (delivering documents may
    // have added lines since the load).
    int ultimo = 0;
    for (const uint32_t r : recordOrdine(x.ordmovc, numero, data)) {
        x.ordmovc.Go(r);
        ultimo = std::max(ultimo, x.ordmovc.GetInteger("DETTAGLIO"));
    }
    auto annulla = [&] {
        reg.Annulla();
        return false;
    };

    // Lines.
    Tabella &m = x.ordmovc;
    Tabella &n = x.ordnotc;
    const uint32_t righe = b.RecCount();
    for (uint32_t i = 1; i <= righe; ++i) {
        b.Go(i);
        if (b.Eof())
            continue;
        const bool via = rimossa(b);
        const uint32_t punta = modifica ? intero(b, "PUNTA") : 0;
        const uint32_t puntanot = modifica ? intero(b, "PUNTANOT") : 0;
        const QString nota = b.GetMemo("NOTE").trimmed().isEmpty() ? QString() : b.GetMemo("NOTE");
        bool esiste = false;
        double qtacons = b.GetDouble("QTACONS");
        if (punta > 0 && vivo(m, punta) && m.GetLong("NUMERO") == numero && m.GetDate("DATA") == data) {
            esiste = true;
            const QString articolo = m.GetTrimString("ARTICOLO");
            const double qo = m.GetDouble("QTAORD");
            qtacons = m.GetDouble("QTACONS");
            b.Go(i);
            const QString tipopre = b.GetTrimString("TIPOPRE").toUpper();
            if (tipopre != u"V" && !Aggiorna_ArtGru(x.articoli, x.mezzi, x.mezzitel, false, tipopre, articolo,
                                                    intero(b, "RECARTPRE"), intero(b, "RECTELPRE"), qo, qtacons))
                return annulla();
            if (via) {
                m.Go(punta);
                reg.Prima_di_modificare(m);
                m.Delete();
                m.Commit();
                Rileggi_dopo_commit(m);
            }
        }
        if (puntanot > 0 && (via || nota.isEmpty()) && vivo(n, puntanot)) {
            reg.Prima_di_modificare(n);
            n.Delete();
            n.Commit();
            Rileggi_dopo_commit(n);
        }
        b.Go(i);
        if (via) {
            if (!b.IsDeleted()) {
                b.Delete();
                b.Commit();
            }
            continue;
        }
        // A stored line keeps its number; a new one takes the next free one.
        int dettaglio = esiste ? b.GetInteger("DETTAGLIO") : 0;
        if (dettaglio == 0)
            dettaglio = ++ultimo;
        b.ReplaceLong("NUMERO", numero);
        b.ReplaceDate("DATA", data);
        b.ReplaceDouble("DETTAGLIO", dettaglio);
        b.ReplaceDouble("MMCC", testata.mmcc);
        b.ReplaceDouble("SSSS", testata.ssss);
        b.ReplaceString("SIGLA_ORD", testata.sigla);
        b.ReplaceDouble("QTACONS", qtacons);
        b.Commit();
        if (esiste) {
            m.Go(punta);
            reg.Prima_di_modificare(m);
        } else {
            reg.Accoda(m);
        }
        Copia_record(m, b);
        m.Commit();
        Rileggi_dopo_commit(m);
        b.ReplaceDouble("PUNTA", m.RecNo());
        b.Commit();
        const QString tipo = b.GetTrimString("TIPO").toUpper();
        if (tipo != u"V" && !Aggiorna_ArtGru(x.articoli, x.mezzi, x.mezzitel, true, tipo, b.GetTrimString("ARTICOLO"),
                                             intero(b, "RECART"), intero(b, "RECTEL"), b.GetDouble("QTAORD"), qtacons))
            return annulla();
        b.Go(i);
        if (!nota.isEmpty()) {
            if (puntanot > 0 && vivo(n, puntanot)) {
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
            b.ReplaceDouble("PUNTANOT", n.RecNo());
            b.Commit();
        }
    }

    // Down payments.
    Tabella &ba = x.buffer_acc;
    Tabella &a = x.ordaccc;
    for (uint32_t i = 1; i <= ba.RecCount(); ++i) {
        ba.Go(i);
        const bool via = ba.IsDeleted() || ba.GetInteger("ELIMINATO") == 1;
        const uint32_t punta = modifica ? intero(ba, "PUNTA") : 0;
        const bool esiste = punta > 0 && vivo(a, punta);
        if (via) {
            if (esiste) {
                reg.Prima_di_modificare(a);
                a.Delete();
                a.Commit();
                Rileggi_dopo_commit(a);
            }
            continue;
        }
        ba.Go(i);
        ba.ReplaceLong("NUMERO", numero);
        ba.ReplaceDate("DATA", data);
        ba.ReplaceDouble("MMCC", testata.mmcc);
        ba.ReplaceDouble("SSSS", testata.ssss);
        ba.Commit();
        if (esiste) {
            a.Go(punta);
            reg.Prima_di_modificare(a);
        } else {
            reg.Accoda(a);
        }
        Copia_record(a, ba);
        a.Commit();
        Rileggi_dopo_commit(a);
        ba.ReplaceDouble("PUNTA", a.RecNo());
        ba.Commit();
    }

    // Header.
    testata.stato = Stato_ordine_cliente(m, numero, data);
    o.Go(record);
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
    o.ReplaceDouble("TMER", totali.tmer);
    o.ReplaceDouble("TSCO", totali.tsco);
    o.ReplaceDouble("TSPE", totali.tspe);
    o.ReplaceDouble("TNET", totali.tnet);
    o.ReplaceDouble("TIMP", totali.timp);
    o.ReplaceDouble("TIVA", totali.tiva);
    o.ReplaceDouble("TGEN", totali.tgen);
    o.ReplaceDouble("CODCAUSA", causale.codice);
    o.ReplaceLong("OFFNUM", t.offnum);
    o.ReplaceDate("OFFDAT", t.offdat);
    o.ReplaceString("REFERENTE", t.referente);
    o.ReplaceDouble("TACC", Arrotonda(2, acconti.da_contabilizzare + acconti.contabilizzati));
    o.ReplaceDouble("TACCFAT", acconti.fatturati);
    o.ReplaceDouble("TACCUTI", acconti.utilizzati);
    o.ReplaceLong("NUMTRA", t.numtra);
    o.Commit();
    Rileggi_dopo_commit(o);

    if (!Aggiorna_data_ultimo_ordine(x.clstofat, t.mmcc, t.ssss, Data_testo(data), 0))
        return annulla();
    if (record_preventivo > 0 && vivo(x.preventi, record_preventivo)) {
        reg.Prima_di_modificare(x.preventi);
        x.preventi.ReplaceString("STATO", QStringLiteral("C"));
        x.preventi.ReplaceLong("NUMORD", numero);
        x.preventi.ReplaceDate("DATORD", data);
        x.preventi.Commit();
        Rileggi_dopo_commit(x.preventi);
    }
    if (!reg.Termina())
        return annulla();
    blocchi.Rilascia();
    testata.numero = numero;
    m_record_testata = record;
    tenuta.record = 0; // the form goes on to a new order
    if (!modifica && numero != x.numero_annunciato)
        Mostra_messaggio(QStringLiteral("Assegnazione Ordine n° ") + QString::number(numero));
    return true;
}

bool Ordine_cliente::Elimina()
{
    Impl &x = *d;
    campo_errore.clear();
    if (!Caricato())
        return false;
    Tenuta_testata tenuta{x.ordcli, m_record_testata};
    Tabella &b = x.buffer;
    Blocchi_documento blocchi;
    blocchi.Tabella_intera(x.ordmovc);
    blocchi.Tabella_intera(x.ordaccc);
    blocchi.Tabella_intera(x.ordnotc);
    blocchi.Record(x.ordcli, m_record_testata);
    blocchi.Record(x.preventi, record_preventivo);
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        const QString tipo = b.GetTrimString("TIPOPRE").toUpper();
        if (b.GetInteger("PUNTA") < 1 || (tipo != u"A" && tipo != u"M"))
            continue;
        blocchi.Record(tipo == u"A" ? x.articoli : x.mezzi, intero(b, "RECARTPRE"));
        if (tipo == u"M")
            blocchi.Record(x.mezzitel, intero(b, "RECTELPRE"));
    }
    if (!blocchi.Prendi()) {
        campo_errore = QStringLiteral("ED_SIGLA_ORD");
        return false;
    }
    const int numero = testata.numero;
    const QDate data = testata.data;
    Registrazione reg;
    if (!reg.Inizia(QStringLiteral("Eliminazione Ordine Cliente n° ") + QString::number(numero) +
                    QStringLiteral(" del ") + Data_testo(data)))
        return false;
    // Every stored line of the order, whatever the buffer shows.
    Tabella &m = x.ordmovc;
    for (const uint32_t r : recordOrdine(m, numero, data)) {
        m.Go(r);
        const QString tipo = m.GetTrimString("TIPO").toUpper();
        const QString articolo = m.GetTrimString("ARTICOLO");
        const QString telaio = m.GetTrimString("TELAIO");
        const double qo = m.GetDouble("QTAORD"), qc = m.GetDouble("QTACONS");
        uint32_t recart = 0, rectel = 0;
        bool trovata = false;
        for (uint32_t i = 1; i <= b.RecCount() && !trovata; ++i) {
            b.Go(i);
            if (intero(b, "PUNTA") == r && b.GetTrimString("TIPOPRE").toUpper() == tipo) {
                trovata = true;
                recart = intero(b, "RECARTPRE");
                rectel = intero(b, "RECTELPRE");
            }
        }
        if (!trovata) {
            recart = x.cercaCodice(tipo, articolo);
            rectel = tipo == u"M" ? x.cercaTelaio(articolo, telaio) : 0;
        }
        if (tipo != u"V" &&
            !Aggiorna_ArtGru(x.articoli, x.mezzi, x.mezzitel, false, tipo, articolo, recart, rectel, qo, qc)) {
            reg.Annulla();
            return false;
        }
        m.Go(r);
        reg.Prima_di_modificare(m);
        m.Delete();
        m.Commit();
        Rileggi_dopo_commit(m);
    }
    for (Tabella *t : {&x.ordaccc, &x.ordnotc})
        for (const uint32_t r : recordOrdine(*t, numero, data)) {
            t->Go(r);
            reg.Prima_di_modificare(*t);
            t->Delete();
            t->Commit();
            Rileggi_dopo_commit(*t);
        }
    Tabella &o = x.ordcli;
    o.Go(m_record_testata);
    reg.Prima_di_modificare(o);
    o.Delete();
    o.Commit();
    Rileggi_dopo_commit(o);
    if (record_preventivo > 0 && vivo(x.preventi, record_preventivo)) {
        reg.Prima_di_modificare(x.preventi);
        x.preventi.ReplaceString("STATO", QStringLiteral("A"));
        x.preventi.ReplaceLong("NUMORD", 0);
        x.preventi.ReplaceDate("DATORD", QDate());
        x.preventi.Commit();
        Rileggi_dopo_commit(x.preventi);
    }
    if (!reg.Termina()) {
        reg.Annulla();
        return false;
    }
    blocchi.Rilascia();
    tenuta.record = 0;
    m_record_testata = 0;
    return true;
}

} // namespace vorn
