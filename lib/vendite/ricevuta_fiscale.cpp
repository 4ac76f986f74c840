#include "lib/vendite/ricevuta_fiscale.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/archivi_cliente.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/controlli_righe_documento.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/numerazione.h"
#include "lib/documenti/base/prezzi.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/documenti/progressivi_clienti.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/residui_ordini.h"
#include "lib/documenti/riepilogo_righe.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/documenti/stampa_documenti.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/conti.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/registrazioni/base/disponibilita.h"
#include "lib/registrazioni/base/ordini_movimento.h"
#include "lib/registrazioni/base/totali_fattura.h"
#include "lib/registrazioni/officina_movimento.h"
#include "lib/registrazioni/prelievo_ordini.h"
#include "lib/registrazioni/righe_prelievo.h"
#include "lib/registrazioni/schede_officina.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace vorn {

namespace {

QString ricChiave(int numero, const QDate &data, int causale)
{
    return Numero_con_spazi(numero, 6) + Data_chiave(data) + Numero_con_spazi(causale, 3);
}

// Lines whose amount is taken as typed (13.117's special lines).
bool ricSpecialeImporto(const QString &speciale)
{
    return speciale == u".1" || speciale == u".3" || speciale == u".4" || speciale == u".5" || speciale == u".6" ||
           speciale == u".8" || speciale == u".9";
}

QString ricUm(const QString &um)
{
    return um.trimmed().toUpper().leftJustified(2, u' ');
}

// The work fields of _RICMOV after RICMOV's own (PUNTA and ELIMINATO follow).
constexpr std::initializer_list<Campo_lavoro> Campi_buffer_ricevuta = {
    {"RECART", 'N', 6, 0},   {"RECOCF", 'N', 6, 0},    {"TIPOCODICE", 'N', 1, 0}, {"TIPOINP", 'N', 1, 0},
    {"DETTANEW", 'N', 4, 0}, {"DESCSTA", 'C', 90, 0},  {"DEPART", 'N', 6, 0},     {"SELEZIONA", 'N', 1, 0},
    {"QTAPRE", 'N', 13, 3},  {"RECOCFPRE", 'N', 6, 0}, {"RECARTPRE", 'N', 6, 0},  {"DEPARTPRE", 'N', 6, 0},
    {"TIPOPRE", 'C', 1, 0},
};
// After them: always empty, the picking-list model PRELFAT prints it.
constexpr std::initializer_list<Campo_lavoro> Coda_buffer_ricevuta = {{"NLOTTO", 'C', 10, 0}};

Consegna_ordine ricConsegna(uint32_t riga, double quantita, const QString &articolo = {}, const QString &desc = {})
{
    Consegna_ordine c;
    c.riga_ordine = riga;
    c.quantita = quantita;
    c.articolo = articolo;
    c.desc = desc;
    return c;
}

// The order-picking table _ORDRIC.
constexpr std::initializer_list<Campo_lavoro> Campi_prelievo_ricevuta = {
    {"NUMERO", 'N', 6, 0},    {"SIGLA", 'C', 3, 0},      {"DATA", 'D', 8, 0},      {"ARTICOLO", 'C', 20, 0},
    {"DESC", 'C', 90, 0},     {"UM", 'C', 2, 0},         {"IVA", 'C', 4, 0},       {"QTAORD", 'N', 13, 3},
    {"PREZZO", 'N', 15, 4},   {"SCONTO1", 'N', 5, 2},    {"SCONTO2", 'N', 5, 2},   {"QTACONS", 'N', 13, 3},
    {"DETTAGLIO", 'N', 4, 0}, {"SCONTOLIST", 'N', 5, 2}, {"IMPORTO", 'N', 15, 2},  {"RECART", 'N', 6, 0},
    {"TIPO", 'C', 1, 0},      {"PUNTA", 'N', 6, 0},      {"SELEZIONE", 'L', 1, 0}, {"QTA", 'N', 13, 3},
    {"PUNORD", 'N', 6, 0},    {"TIPOCODICE", 'N', 1, 0}, {"TIPOINP", 'N', 1, 0},   {"ELIMINATO", 'N', 1, 0},
};

uint32_t ricRecord(const Table &t, const char *campo)
{
    return uint32_t(std::max(0, t.GetInteger(campo)));
}

QString ricNumeroTesto(double v, int decimali)
{
    return QString::number(v, 'f', decimali).replace(u'.', u',');
}

// The stock check of q of an article under the receipt's causal and date.
Parametri_disponibilita Disponibilita_ric(const Dati_causale_ricevuta &causale, const Testata_ricevuta &testata,
                                          const Opzioni_ricevuta &opzioni, uint32_t record, double q, bool messaggi)
{
    return {.record_articolo = record,
            .segno = causale.giacenza,
            .tipo_documento = causale.tipo,
            .quantita = q,
            .data = Data_testo(testata.data),
            .controllo = opzioni.controllo_giacenza,
            .messaggi = messaggi};
}

} // namespace

Quota_riga_ricevuta Quota_riga_ricevuta_di(const Dati_importo_riga &d, const QString &garanzia)
{
    Dati_importo_riga r = d;
    const QString um = ricUm(d.um);
    // Warranty lines are valued like goods discounts; "IM" counts as goods here.
    if (garanzia.trimmed().toUpper() == u"S")
        r.um = QStringLiteral("SM");
    else if (um == u"IM")
        r.um.clear();
    const Parti_riga p = Parti_importo_riga(r);
    return {p.importo, p.merce, p.spese, p.quantita};
}

QString Etichetta_sconto_ricevuta(const QString &sconto1, const QString &sconto2)
{
    QString testo = (sconto1.trimmed() + u' ' + sconto2.trimmed()).trimmed();
    if (testo.isEmpty())
        return QStringLiteral("Totale Sconto");
    testo.replace(QStringLiteral(",00"), QString());
    testo.replace(u' ', u'+');
    return QStringLiteral("Totale Sconto (% ") + testo + u')';
}

QString Nome_pdf_ricevuta(int numero, const QDate &data, const QString &sezionale, int contatore)
{
    QString nome = Numero_con_zeri(data.year() % 100, 2) + u'_' + Numero_con_zeri(numero, 6);
    if (!sezionale.trimmed().isEmpty())
        nome += u'-' + sezionale.trimmed();
    return nome + u'_' + Numero_con_zeri(contatore, 2) + QStringLiteral("_ricevuta.pdf");
}

struct Ricevuta_fiscale::Impl : Archivi_cliente
{
    explicit Impl(const QString &nome_buffer) : Archivi_cliente(nome_buffer) {}

    Tabella ricevute{QStringLiteral("RICEVUTE")}, ricmov{QStringLiteral("RICMOV")}, tab_auv{QStringLiteral("TAB_AUV")},
        tab_aut{QStringLiteral("TAB_AUT")}, totfat{QStringLiteral("TOTFAT")}, ordcli{QStringLiteral("ORDCLI")},
        ordmovc{QStringLiteral("ORDMOVC")}, depositi{QStringLiteral("DEPOSITI")}, piacon{QStringLiteral("PIACON")},
        tab_tpa{QStringLiteral("TAB_TPA")}, mezzitel{QStringLiteral("MEZZITEL")}, clidepar{QStringLiteral("CLIDEPAR")},
        artlot{QStringLiteral("ARTLOT")}, officina{QStringLiteral("OFFICINA")}, offmov{QStringLiteral("OFFMOV")},
        tagliand{QStringLiteral("TAGLIAND")}, taglidet{QStringLiteral("TAGLIDET")};
    Tabella ordric{QStringLiteral("_ORDRIC")};
    uint32_t ordine_aperto = 0; // the ORDCLI record on the picking table

    std::vector<Tabella *> altre_tabelle_lavoro() override { return {&ordric}; }

    std::vector<Tabella *> tabelle_proprie() override
    {
        return {&ricevute, &ricmov,   &tab_auv,  &tab_aut, &totfat,   &ordcli, &ordmovc,  &depositi, &piacon,
                &tab_tpa,  &mezzitel, &clidepar, &artlot,  &officina, &offmov, &tagliand, &taglidet};
    }

    // What the loaded receipt stored.
    double sconto1_salvato = 0, sconto2_salvato = 0;
    int deposito_salvato = 0;
    double tgen_salvato = 0;
    int numero_salvato = 0;
    QDate data_salvata;
    uint32_t record_totali = 0;
    int pagamento_mmcc = 0, pagamento_ssss = 0;
    QString pagamento_codice;
    std::vector<uint32_t> ordini_bloccati; // ORDCLI records held for the receipt

    bool depositi_attivi() { return Impostazione_si(tab_mag, "DEPOSITI"); }

    Magazzino_documento magazzino(int causale)
    {
        causamag.Go(uint32_t(std::max(0, causale)));
        return {causamag, articoli, mezzi, mezzitel,          depositi, clidepar,
                artlot,   causale,  false, depositi_attivi(), false};
    }

    Tabelle_ordine ordini() { return {ordcli, ordmovc, true}; }

    Scheda_officina scheda(bool tagliando, uint32_t record)
    {
        // A receipt leaves the ".8" lines out of the parts, as a coupon does.
        return {tagliando ? tagliand : officina, tagliando ? taglidet : offmov, articoli, tagliando, record, true};
    }

    // The stored line ricmov stands on taken back: out of the progressives
    // of its article (tipopre "A", recartpre) at the saved deposit, and out
    // of the order line it delivered (recocfpre). False when a lock was
    // given up.
    struct Storno_riga
    {
        QString tipopre;
        uint32_t recartpre = 0, recocfpre = 0;
        int entrata = 0, uscita = 0;
    };
    bool storna_riga(Magazzino_documento &mag, Tabelle_ordine &ordini, const Storno_riga &s)
    {
        Tabella &r = ricmov;
        const QString codice = r.GetTrimString("ARTICOLO");
        const QString speciale = Codice_riga_speciale(codice);
        const QString um = ricUm(r.GetString("UM"));
        const double qta = r.GetDouble("QTA");
        const double valore = um == u"SM" || um == u"OM" || r.GetTrimString("GARANZIA").toUpper() == u"S" ? 0.0
                              : ricSpecialeImporto(speciale)
                                  ? r.GetDouble("IMPORTO")
                                  : Importo_riga_record(r, 2, codice, qta, {sconto1_salvato, sconto2_salvato, 0});
        if (s.recartpre > 0 && s.tipopre == u"A" &&
            !mag.Progressivi({.applica = false,
                              .tipo = s.tipopre,
                              .record_articolo = s.recartpre,
                              .articolo = codice,
                              .quantita = qta,
                              .valore = valore,
                              .deposito_entrata = s.entrata,
                              .deposito_uscita = s.uscita,
                              .da_ordine = r.GetLong("ORDINE") > 0}))
            return false;
        // The order's delivered quantity goes back as the save took it: a
        // coded line with an order and its order line.
        return !speciale.isEmpty() || r.GetLong("ORDINE") <= 0 || s.recocfpre == 0 ||
               Aggiorna_ordini(ordini, false, ricConsegna(s.recocfpre, qta));
    }

    void rilascia_ordini()
    {
        for (uint32_t r : ordini_bloccati)
            if (ordcli.IsOpen())
                ordcli.Unlock(r);
        ordini_bloccati.clear();
    }
};

Ricevuta_fiscale::Ricevuta_fiscale(const QString &buffer) : d(std::make_unique<Impl>(buffer))
{
    Usa_archivi(*d);
}

Ricevuta_fiscale::~Ricevuta_fiscale()
{
    Chiudi();
}

bool Ricevuta_fiscale::Apri()
{
    Chiudi();
    if (!d->Apri_archivi_documento() ||
        !Apri_buffer_righe_coda(d->ricmov, d->buffer, d->buffer.Nome() + QStringLiteral(".DBF"), Campi_buffer_ricevuta,
                                Coda_buffer_ricevuta) ||
        !Apri_tabella_lavoro(d->ordric,
                             QString(d->buffer.Nome()).replace(QStringLiteral("RICMOV"), QStringLiteral("ORDRIC")) +
                                 QStringLiteral(".DBF"),
                             Campi_prelievo_ricevuta)) {
        Chiudi();
        return false;
    }
    d->aperto = true;
    Nuovo();
    return true;
}

void Ricevuta_fiscale::Chiudi()
{
    d->rilascia_ordini();
    d->Chiudi_tabelle();
    m_record = 0;
}

void Ricevuta_fiscale::Rilascia_tagliandi()
{
    if (d->tagliand.IsOpen())
        d->tagliand.Unlock(0);
    m_scheda = 0;
    testata.n_lavoffic = 0;
}

void Ricevuta_fiscale::Nuovo()
{
    // A loaded coupon is held from its loading until the receipt is done.
    if (m_scheda > 0 && causale.officina == u"T" && d->tagliand.IsOpen() && d->tagliand.Locked(m_scheda))
        d->tagliand.Unlock(m_scheda);
    testata = {};
    testata.data = Oggi();
    causale = {};
    cliente = {};
    correnti = {};
    ordini_presi.clear();
    ordini_caricati.clear();
    campo_errore.clear();
    m_record = 0;
    m_scheda = 0;
    m_sola_lettura = m_altrove = m_contabilizzato = m_annullata = m_concluso = false;
    d->sconto1_salvato = d->sconto2_salvato = d->tgen_salvato = 0;
    d->deposito_salvato = 0;
    d->record_totali = 0;
    d->pagamento_mmcc = d->pagamento_ssss = 0;
    d->pagamento_codice.clear();
    d->rilascia_ordini();
    d->ordine_aperto = 0;
    if (!d->aperto)
        return;
    d->Ricomincia({&d->ordric});
    Tabella &m = d->tab_mag;
    m.Refresh();
    m.GoTop();
    const QString modprezzi = Campo_maiuscolo(m, "MODPREZZI");
    opzioni.prezzi_modificabili = modprezzi != u"N";
    opzioni.conferma_prezzi = modprezzi == u"C";
    opzioni.quantita_intere = Campo_maiuscolo(m, "MOD_CON2") == u"N";
    opzioni.codice_iniziale = Campo_maiuscolo(m, "DISCOTRA") == u"S";
}

bool Ricevuta_fiscale::RicercaTabella(int anno)
{
    Tabella &t = d->tab_auv;
    if (anno == m_anno && m_record_anno > 0) {
        t.Go(m_record_anno);
        return true;
    }
    t.Refresh();
    t.SetOrder(1);
    if (t.Seek(Numero_con_spazi(anno, 4)) && t.GetInteger("ANNO") == anno) {
        m_anno = anno;
        m_record_anno = t.RecNo();
        return true;
    }
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIn Tabella Generale l'anno ") + QString::number(anno) +
                     QStringLiteral(" non è stato inizializzato.\n\nImpossibile effettuare operazioni."));
    return false;
}

bool Ricevuta_fiscale::Applica_causale(int codice, bool caricamento)
{
    Tabella &c = d->causamag;
    c.Refresh();
    const QString codice_testo = QString::number(codice);
    auto rifiuta = [&](const QString &testo) {
        Mostra_messaggio(testo);
        campo_errore = QStringLiteral("AE_CODCAUSA");
        if (!caricamento)
            causale = {};
        return false;
    };
    // What a stored receipt posted is reversed with its own causal.
    if (!caricamento && Caricato()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! La Causale di un Documento memorizzato non è modificabile."));
        campo_errore = QStringLiteral("AE_CODCAUSA");
        return false;
    }
    if (codice < 1 || !Record_vivo(c, uint32_t(codice)))
        return rifiuta(QStringLiteral("ATTENZIONE ! Causale \"") + codice_testo +
                       QStringLiteral("\" inesistente in archivio"));
    c.Go(uint32_t(codice));
    const QString tipo = c.GetTrimString("TIPO").toUpper();
    const int contatore = c.GetInteger("CONTA_DC");
    const QString sezionale = c.GetTrimString("SEZIONALE");
    if (caricamento) {
        if (tipo != causale.tipo)
            return rifiuta(QStringLiteral("ATTENZIONE ! Tipo Causale n° ") + codice_testo +
                           QStringLiteral(" incongruente. Impossibile visualizzare il documento"));
        if (contatore != causale.contatore)
            return rifiuta(QStringLiteral("ATTENZIONE ! Contatore Documento per Causale n° ") + codice_testo +
                           QStringLiteral(" incongruente. Impossibile visualizzare il documento"));
        if (sezionale != causale.sezionale)
            return rifiuta(QStringLiteral("ATTENZIONE ! Sezionale Documento per Causale n° ") + codice_testo +
                           QStringLiteral(" incongruente. Impossibile visualizzare il documento"));
    } else {
        // Only receipt causals are applied to a receipt.
        if (tipo != u"I")
            return rifiuta(QStringLiteral("ATTENZIONE ! Causale \"") + codice_testo +
                           QStringLiteral("\" inesistente in archivio"));
        if (contatore <= 0 || contatore > 30)
            return rifiuta(
                QStringLiteral("ATTENZIONE ! Causale senza contatore del documento. Impossibile proseguire"));
        if (!RicercaTabella(testata.data.isValid() ? testata.data.year() : Oggi().year())) {
            causale = {};
            return false;
        }
        causale = {};
        causale.tipo = tipo;
        causale.contatore = contatore;
        causale.sezionale = sezionale;
        causale.deposito = c.GetInteger("DEPOSITO");
        causale.commessa = int(c.GetLong("COMMESSA"));
        testata.commessa = causale.commessa;
        const bool depositi = d->depositi_attivi();
        testata.deposito = !depositi                               ? 0
                           : Deposito_valido(causale.deposito) > 0 ? causale.deposito
                           : Deposito_valido(Sessione_corrente().Deposito_utente) > 0
                               ? Sessione_corrente().Deposito_utente
                               : 1;
    }
    causale.codice = codice;
    causale.descrizione = c.GetTrimString("DESC");
    causale.modulo = c.GetTrimString("MODULO");
    causale.aggiorna_totali = Campo_maiuscolo(c, "AGG_TF") == u"S";
    causale.cs_contab = Campo_intero(c, "CS_CONTAB");
    causale.giacenza = c.GetTrimString("GIACENZA");
    causale.merci = Campo_maiuscolo(c, "MERCI") == u"S";
    causale.sconti_gruppo = Campo_maiuscolo(c, "SCONTIGRUP");
    const QString officina = Campo_maiuscolo(c, "OFFICINA");
    causale.officina = officina == u"S" || officina == u"T" ? officina : QString();
    campo_errore.clear();
    return true;
}

int Ricevuta_fiscale::Prossimo_numero()
{
    if (causale.contatore <= 0 || m_record_anno == 0)
        return 0;
    Tabella &t = d->tab_auv;
    t.Refresh();
    t.Go(m_record_anno);
    return int(t.GetLong(("AU_NUM" + std::to_string(causale.contatore)).c_str())) + 1;
}

bool Ricevuta_fiscale::Applica_cliente(int mmcc, int ssss, bool interattivo)
{
    cliente = {};
    testata.mmcc = mmcc;
    testata.ssss = ssss;
    if (mmcc == 0 && ssss == 0)
        return true;
    Conto_cercato k{.clienti = &d->clienti, .mmcc = mmcc, .ssss = ssss, .tipo = QStringLiteral("C")};
    const int r = Trova_conto(k);
    if (r <= 0) {
        testata.mmcc = testata.ssss = 0;
        return false;
    }
    Tabella &c = d->clienti;
    c.Go(uint32_t(r));
    cliente.record = uint32_t(r);
    cliente.nome = c.GetTrimString("RAG_SOC").toUpper();
    cliente.senza_ricarico = c.GetString("NOTE2").contains(QStringLiteral("--"));
    if (interattivo && !Caricato()) {
        const int l = c.GetInteger("LISTINO");
        testata.listino = l >= 1 && l <= 30 ? l : 1;
        testata.sconto1 = c.GetDouble("SCONTO_1");
        testata.sconto2 = c.GetDouble("SCONTO_2");
    }
    return true;
}

bool Ricevuta_fiscale::Applica_pagamento(const QString &codice, QString *descrizione)
{
    Tabella &t = d->tab_tpa;
    t.Refresh();
    const QString c = codice.trimmed().toUpper();
    d->pagamento_codice.clear();
    d->pagamento_mmcc = d->pagamento_ssss = 0;
    if (c.isEmpty())
        return false;
    for (uint32_t r = 1; r <= t.RecCount(); ++r) {
        t.Go(r);
        if (t.IsDeleted() || t.GetTrimString("CODICE").toUpper() != c || t.GetTrimString("TIPO") != u"+" ||
            !t.GetString("GESTOK").toUpper().contains(u'I'))
            continue;
        d->pagamento_codice = c;
        d->pagamento_mmcc = t.GetInteger("MMCC");
        d->pagamento_ssss = t.GetInteger("SSSS");
        if (descrizione)
            *descrizione = t.GetTrimString("DESC");
        testata.tipopagcas = c;
        return true;
    }
    return false;
}

double Ricevuta_fiscale::Importo_dettaglio(char segno)
{
    Tabella &b = d->buffer;
    // A deleted or removed line is out of the totals already.
    if (b.Eof() || b.IsDeleted() || b.GetInteger("ELIMINATO") == 1)
        return 0;
    const Quota_riga_ricevuta q = Quota_riga_ricevuta_di({.tipo = b.GetTrimString("TIPO"),
                                                          .articolo = b.GetTrimString("ARTICOLO"),
                                                          .um = b.GetString("UM"),
                                                          .recart = ricRecord(b, "RECART"),
                                                          .tipocodice = b.GetInteger("TIPOCODICE"),
                                                          .tipoinp = b.GetInteger("TIPOINP"),
                                                          .qta = b.GetDouble("QTA"),
                                                          .prezzo = b.GetDouble("PREZZO"),
                                                          .sconto1 = b.GetDouble("SCONTO1"),
                                                          .sconto2 = b.GetDouble("SCONTO2"),
                                                          .scontolist = b.GetDouble("SCONTOLIST"),
                                                          .importo = b.GetDouble("IMPORTO")},
                                                         b.GetString("GARANZIA"));
    correnti.Applica(segno, {.importo = q.importo, .merce = q.merce, .spese = q.spese, .quantita = q.quantita});
    if (segno == '+') {
        b.ReplaceDouble("IMPORTO", Arrotonda(2, q.importo));
        b.Commit();
    }
    return q.merce;
}

void Ricevuta_fiscale::Azzera_riga()
{
    Tabella &b = d->buffer;
    if (b.Eof())
        return;
    const uint32_t riga = b.RecNo();
    std::vector<std::pair<const char *, double>> tenuti;
    for (const char *campo : {"PUNTA", "ELIMINATO", "RECARTPRE", "RECOCFPRE", "DEPARTPRE"})
        tenuti.emplace_back(campo, b.GetDouble(campo));
    const QString tipopre = b.GetString("TIPOPRE");
    Azzera_record(b, riga, 0, 0);
    for (const auto &[campo, v] : tenuti)
        b.ReplaceDouble(campo, v);
    b.ReplaceString("TIPOPRE", tipopre);
    b.Commit();
}

bool Ricevuta_fiscale::dati_articolo(bool messaggio)
{
    Impl &x = *d;
    Tabella &b = x.buffer;
    const QString codice = b.GetTrimString("ARTICOLO").toUpper();
    const QString speciale = Codice_riga_speciale(codice);
    if (speciale == u".1" || speciale == u".2" || speciale == u".3" || speciale == u".5") {
        const auto [mm, ss] = Conto_riga_speciale(x.tab_agg, x.tab_mag, speciale);
        b.ReplaceString("ARTICOLO", codice);
        b.ReplaceString("TIPO", QStringLiteral("V"));
        b.ReplaceDouble("RECART", 0);
        b.ReplaceDouble("MMCC_MERCI", mm);
        b.ReplaceDouble("SSSS_MERCI", ss);
        b.Commit();
        return true;
    }
    QString tipo = b.GetTrimString("TIPO").toUpper();
    uint32_t trovato = 0;
    if (tipo.isEmpty() || tipo == u"A") {
        trovato = x.cercaCodice(QStringLiteral("A"), codice);
        if (trovato > 0)
            tipo = QStringLiteral("A");
        else if (tipo.isEmpty() && (trovato = x.cercaCodice(QStringLiteral("V"), codice)) > 0)
            tipo = QStringLiteral("V");
    } else if (tipo == u"V") {
        trovato = x.cercaCodice(tipo, codice);
    }
    if (trovato == 0) {
        if (messaggio)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice inesistente : ") + codice);
        return false;
    }
    Contesto_prezzi &k = x.prezzi.contesto;
    k = {};
    k.mmcc = testata.mmcc;
    k.ssss = testata.ssss;
    k.record_cliente = cliente.record;
    k.listino = testata.listino;
    k.modo_sconti_gruppo = causale.sconti_gruppo;
    k.sigla = testata.sigla.trimmed().toUpper();
    k.prezzo_minimo = false;
    k.domande = false;
    k.differenza_quattro_decimali = true; // the receipt's message keeps them
    k.differenza_prezzi_non_nulli = true;
    k.usati_esclusi = false; // the article's VAT code as it stands
    Prezzo_riga p;
    int mm = 0, ss = 0;
    int tipocodice = 0;
    if (tipo == u"A") {
        x.articoli.Go(trovato);
        if (!x.prezzi.Articolo(false, p))
            return false;
        x.articoli.Go(trovato);
        x.tab_mag.Refresh();
        x.tab_mag.GoTop();
        // The first pair with both parts set: workshop, article, customer, sales.
        std::vector<std::pair<int, int>> conti;
        if (!causale.officina.isEmpty())
            conti.emplace_back(Campo_intero(x.tab_mag, "MMCCOFF"), Campo_intero(x.tab_mag, "SSSSOFF"));
        conti.emplace_back(x.articoli.GetInteger("MMCC_RICAV"), x.articoli.GetInteger("SSSS_RICAV"));
        if (cliente.record > 0) {
            x.clienti.Go(cliente.record);
            conti.emplace_back(x.clienti.GetInteger("MMCC_RICAV"), x.clienti.GetInteger("SSSS_RICAV"));
        }
        conti.emplace_back(Campo_intero(x.tab_mag, "MMCC_VEND"), Campo_intero(x.tab_mag, "SSSS_VEND"));
        for (auto [m, s] : conti)
            if (m != 0 && s != 0) {
                mm = m;
                ss = s;
                break;
            }
    } else {
        x.artvar.Go(trovato);
        x.prezzi.Vario(p);
        x.artvar.Go(trovato);
        tipocodice = x.artvar.GetInteger("TIPOCODICE");
        mm = x.artvar.GetInteger("MMCC_RICAV");
        ss = x.artvar.GetInteger("SSSS_RICAV");
        if ((mm == 0 || ss == 0) && tipocodice == 0) {
            mm = ss = 0;
            if (cliente.record > 0) {
                x.clienti.Go(cliente.record);
                const int cm = x.clienti.GetInteger("MMCC_RICAV"), cs = x.clienti.GetInteger("SSSS_RICAV");
                if (cm != 0 && cs != 0) {
                    mm = cm;
                    ss = cs;
                }
            }
        }
    }
    uint32_t depart = 0;
    if (tipo == u"A" && x.depositi_attivi()) {
        depart = uint32_t(std::max(0, Trova_deposito(QStringLiteral("A"), codice, &x.depositi)));
    }
    b.ReplaceString("TIPO", tipo);
    b.ReplaceString("ARTICOLO", p.codice.isEmpty() ? codice : p.codice);
    b.ReplaceString("DESC", p.descrizione);
    if (!(p.tipocodice == 1 && p.tipoinp == 1))
        b.ReplaceString("UM", p.um);
    b.ReplaceString("IVA", p.iva);
    b.ReplaceDouble("PREZZO", p.prezzo);
    b.ReplaceDouble("SCONTO1", p.sconto1);
    b.ReplaceDouble("SCONTO2", p.sconto2);
    b.ReplaceDouble("SCONTOLIST", p.scontolist);
    b.ReplaceDouble("IMPORTO", p.importo);
    b.ReplaceDouble("MMCC_MERCI", mm);
    b.ReplaceDouble("SSSS_MERCI", ss);
    b.ReplaceString("DESCSTA", p.descsta);
    b.ReplaceDouble("RECART", trovato);
    b.ReplaceDouble("DEPART", depart);
    b.ReplaceDouble("TIPOCODICE", p.tipocodice);
    b.ReplaceDouble("TIPOINP", p.tipoinp);
    b.Commit();
    return true;
}

bool Ricevuta_fiscale::Aggiungi_riga(const Nuova_riga_ricevuta &r)
{
    if (Sola_lettura() || m_concluso)
        return false;
    Impl &x = *d;
    Tabella &b = x.buffer;
    const QString codice = r.articolo.trimmed().toUpper();
    const bool speciale = !Codice_riga_speciale(codice).isEmpty();
    const QString tipo = speciale ? QStringLiteral("V") : r.tipo.trimmed().toUpper();
    if (!speciale && !tipo.isEmpty() && tipo != u"A" && tipo != u"V") {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nSpecifica Tipo Codice :\n\nA = Articolo di magazzino\nV = Varie"));
        return false;
    }
    if (!x.Accoda_riga(
            tipo, codice, [this] { return dati_articolo(true); }, r.desc, r.um.toUpper(), r.iva.toUpper()))
        return false;
    b.ReplaceDouble("QTA", r.qta);
    if (r.prezzo_dato) {
        b.ReplaceDouble("PREZZO", r.prezzo);
        b.ReplaceDouble("SCONTO1", r.sconto1);
        b.ReplaceDouble("SCONTO2", r.sconto2);
        b.ReplaceDouble("SCONTOLIST", r.scontolist);
    }
    if (r.importo != 0)
        b.ReplaceDouble("IMPORTO", r.importo);
    b.ReplaceString("GARANZIA", r.garanzia.trimmed().toUpper());
    if (r.riga_ordine > 0) {
        b.ReplaceDouble("RECOCF", r.riga_ordine);
        b.ReplaceLong("ORDINE", r.ordine);
        b.ReplaceDate("DATAORD", r.data_ordine);
        b.ReplaceDouble("DETTAGLIO", r.dettaglio);
        b.ReplaceDouble("QTAPRE", Arrotonda(3, r.residuo));
    }
    b.Commit();
    Importo_dettaglio('+');
    return true;
}

void Ricevuta_fiscale::Avviso_disponibilita()
{
    Impl &x = *d;
    Tabella &b = x.buffer;
    const uint32_t riga = b.RecNo(), recart = ricRecord(b, "RECART");
    if (b.Eof() || b.GetTrimString("TIPO").toUpper() != u"A" || recart == 0)
        return;
    Parametri_disponibilita p = Disponibilita_ric(causale, testata, opzioni, recart, b.GetDouble("QTA"), true);
    p.deposito = x.depositi_attivi() ? testata.deposito : 0;
    p.depositi = &x.depositi;
    Controllo_disponibilita(x.articoli, x.tab_mag, p);
    b.Go(riga);
}

int Ricevuta_fiscale::Colonna_successiva(int c)
{
    constexpr int Prossima = Invio_riga::Prossima, Fine = Invio_riga::Fine;
    Tabella &b = Buffer();
    if (b.Eof() || b.RecCount() == 0)
        return Prossima;
    // Code, description and unit lead to the VAT (column 4), or past it once given.
    const Invio_riga x(b, c, 4);
    const QString &speciale = x.speciale, &tipo = x.tipo;
    const auto tra = [&x](int da, int a) { return x.tra(da, a); };
    if (speciale == u".1" || speciale == u".5")
        return tra(2, 3) ? 4 : tra(4, 5) ? 7 : tra(7, 11) ? 12 : c == 13 ? Fine : Prossima;
    if (speciale == u".2")
        return c == 2 ? 3 : tra(6, 8) ? 9 : c == 13 ? Fine : Prossima;
    if (speciale == u".3")
        return c >= 2 ? Fine : Prossima;
    if (!speciale.isEmpty())
        return Prossima;
    if (tipo == u"A") {
        const int t = x.testa(5, 4);
        return t != Prossima ? t : c == 6 ? Fine : Prossima;
    }
    if (tipo == u"V") {
        const int codice = b.GetInteger("TIPOCODICE"), inp = b.GetInteger("TIPOINP");
        if (codice == 1 && inp == 1) {
            const int t = x.testa(7, 6);
            return t != Prossima ? t : tra(7, 11) ? 12 : c == 13 ? Fine : Prossima;
        }
        if (codice == 1 && inp == 0) {
            const int t = x.testa(5, 4);
            return t != Prossima ? t : tra(6, 11) ? 12 : c == 13 ? Fine : Prossima;
        }
        if (codice == 0) {
            const int t = x.testa(5, 4);
            return t != Prossima ? t : tra(6, 7) ? 9 : c == 13 ? Fine : Prossima;
        }
        return c;
    }
    return c == 6 ? 9 : Prossima;
}

bool Ricevuta_fiscale::Cella_modificabile(const QString &campo)
{
    static const QStringList colonne = {
        QStringLiteral("TIPO"),       QStringLiteral("ARTICOLO"),  QStringLiteral("DESC"),
        QStringLiteral("UM"),         QStringLiteral("IVA"),       QStringLiteral("QTA"),
        QStringLiteral("PREZZO"),     QStringLiteral("IMPORTO"),   QStringLiteral("GARANZIA"),
        QStringLiteral("SCONTO1"),    QStringLiteral("SCONTO2"),   QStringLiteral("SCONTOLIST"),
        QStringLiteral("MMCC_MERCI"), QStringLiteral("SSSS_MERCI")};
    const int c = colonne.indexOf(campo.toUpper());
    Tabella &b = d->buffer;
    if (c < 0 || Sola_lettura() || b.GetInteger("ELIMINATO") == 1)
        return false;
    auto tra = [c](std::initializer_list<int> l) { return std::find(l.begin(), l.end(), c) != l.end(); };
    const QString codice = b.GetTrimString("ARTICOLO");
    const QString speciale = Codice_riga_speciale(codice);
    if (b.GetLong("ORDINE") > 0)
        return tra({4, 5, 6, 8, 9, 10, 11, 12, 13}) || (speciale == u".3" && c == 2);
    const QString tipo = b.GetTrimString("TIPO").toUpper();
    if (tipo.isEmpty() || (codice.isEmpty() && b.GetTrimString("DESC").isEmpty()))
        return c <= 2;
    if (speciale == u".1" || speciale == u".5")
        return !tra({3, 5, 6, 8, 9, 10, 11});
    if (speciale == u".2")
        return tra({2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13});
    if (speciale == u".3")
        return c <= 2;
    if (!speciale.isEmpty())
        return true;
    if (tipo == u"A") {
        if (opzioni.novalori && tra({3, 4, 6, 7, 8, 9, 10, 11}))
            return false;
        if (!opzioni.prezzi_modificabili && tra({6, 7}))
            return false;
        const QString um = ricUm(b.GetString("UM"));
        if (c == 7 && (um == u"SM" || um == u"OM" || b.GetTrimString("GARANZIA").toUpper() == u"S"))
            return false;
        return true;
    }
    if (tipo == u"V") {
        const int tc = b.GetInteger("TIPOCODICE"), ti = b.GetInteger("TIPOINP");
        if (tc == 1 && ti == 1)
            return tra({1, 2, 4, 7, 12, 13});
        if (tc == 1 && ti == 0)
            return tra({1, 2, 3, 4, 5, 6, 12, 13});
        if (tc == 0)
            return tra({1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13});
    }
    return true;
}

bool Ricevuta_fiscale::Valida_cella(const QString &campo_digitato, const QString &testo)
{
    Impl &x = *d;
    Tabella &b = x.buffer;
    const QString campo = campo_digitato.toUpper();
    const std::string nome = campo.toStdString();
    auto rifiuta = [](const QString &messaggio) {
        if (!messaggio.isEmpty())
            Mostra_messaggio(messaggio);
        return false;
    };
    // The line out of the totals, the change, back in.
    auto cambia = [&](const std::function<void()> &scrivi) {
        Importo_dettaglio('-');
        scrivi();
        b.Commit();
        Importo_dettaglio('+');
        return true;
    };
    const double valore = Stringa_in_numero(testo);
    const QString tipo = b.GetTrimString("TIPO").toUpper();
    x.tab_mag.Refresh();
    x.tab_mag.GoTop();
    if (campo == u"UM") {
        const QString um = ricUm(testo);
        const QString sco_merce = Campo_maiuscolo(x.tab_mag, "SCO_MERCE");
        if ((um == u"SM" || um == u"OM") && tipo != u"A")
            return rifiuta(
                QStringLiteral("ATTENZIONE ! Impossibile selezionare Omaggi o Sconti Merce per questo Codice"));
        if (um == u"SM" && Aliquota_iva(x.tab_iva, sco_merce) < 0)
            return rifiuta(
                QStringLiteral("ATTENZIONE ! Codice Iva per lo Sconto Merce non specificato in Tabella Magazzino."));
        return cambia([&] {
            b.ReplaceString("UM", um.trimmed());
            if (um == u"SM")
                b.ReplaceString("IVA", sco_merce);
        });
    }
    if (campo == u"IVA") {
        // A sales code found as typed, else chosen in its list; none: refused.
        Codice_cercato iva{
            .codice = testo.trimmed().toUpper(),
            .lista = true,
            .tabella = &x.tab_iva,
            .filtro_xbase = QStringLiteral(
                "UPPER(ACC4)$ \"V \" .AND.UPPER(RIGA1)<>\"RIT.\" .AND.UPPER(VENTILA)<>\"N\" .AND. !EMPTY(CODICE) "
                ".AND.(!EMPTY(ALIQUOTA) .OR. !EMPTY(ESENZIONE)) .AND. UPPER(ACC5)<>\"S\" .AND. EMPTY(INDETRA) .AND. "
                "(IVANO<>1)"),
            .filtro_sql = QStringLiteral(
                "(UPPER(ACC4)='V' OR (ACC4 IS NULL)) AND (UPPER(RIGA1)<>'RIT.') AND (UPPER(VENTILA)<>'N') AND (CODICE "
                "IS NOT NULL) AND ((ALIQUOTA IS NOT NULL) OR (ESENZIONE IS NOT NULL)) AND (UPPER(ACC5)<>'S') AND "
                "(INDETRA IS NULL) AND (IVANO<>1)"),
            .controlla_prima = true};
        if (Cerca_codice_iva(iva) <= 0)
            return false;
        b.ReplaceString("IVA", iva.codice_trovato.trimmed().toUpper());
        b.Commit();
        return true;
    }
    if (campo == u"QTA") {
        const double qtapre = b.GetDouble("QTAPRE");
        if (qtapre > 0 && valore > qtapre + 1e-9)
            return rifiuta(QStringLiteral("ATTENZIONE ! Qtà Ordine non disponibile."));
        if (opzioni.quantita_intere && valore != std::trunc(valore))
            return rifiuta(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà con decimali"));
        const uint32_t recart = ricRecord(b, "RECART");
        if (tipo == u"A" && recart > 0) {
            Parametri_disponibilita p = Disponibilita_ric(causale, testata, opzioni, recart, valore, true);
            p.deposito = x.depositi_attivi() ? testata.deposito : 0;
            p.depositi = &x.depositi;
            if (!Controllo_disponibilita(x.articoli, x.tab_mag, p))
                return false;
        }
        return cambia([&] { b.ReplaceDouble("QTA", Arrotonda(3, valore)); });
    }
    auto conferma_variazione = [&](double vecchio, double nuovo, int decimali, bool prezzo) {
        if (!opzioni.conferma_prezzi || Arrotonda(decimali, vecchio) == Arrotonda(decimali, nuovo) || vecchio == 0)
            return true;
        const QString testo_domanda =
            prezzo
                ? QStringLiteral("ATTENZIONE !\n\nConfermi la variazione del prezzo ?\n\nPrezzo precedente : ") +
                      ricNumeroTesto(vecchio, 4) + QStringLiteral("\nPrezzo impostato : ") + ricNumeroTesto(nuovo, 4)
                : QStringLiteral("ATTENZIONE !\n\nConfermi la variazione della % di sconto ?\n\n% Sconto "
                                 "precedente : ") +
                      ricNumeroTesto(vecchio, 2) + QStringLiteral("\n% Sconto impostato : ") + ricNumeroTesto(nuovo, 2);
        return Chiedi_conferma(testo_domanda,
                               prezzo ? QStringLiteral(" Variazione Prezzo ")
                                      : QStringLiteral(" Variazione % di Sconto "),
                               292) == Si;
    };
    if (campo == u"PREZZO") {
        if (!conferma_variazione(b.GetDouble("PREZZO"), valore, 4, true))
            return false;
        return cambia([&] { b.ReplaceDouble("PREZZO", Arrotonda(4, valore)); });
    }
    if (campo == u"SCONTO1" || campo == u"SCONTO2" || campo == u"SCONTOLIST") {
        if (valore < 0)
            return rifiuta(QStringLiteral("ATTENZIONE ! Impossibile inserire una % di sconto minore di zero"));
        if (!conferma_variazione(b.GetDouble(nome.c_str()), valore, 2, false))
            return false;
        return cambia([&] { b.ReplaceDouble(nome.c_str(), Arrotonda(2, valore)); });
    }
    if (campo == u"GARANZIA") {
        QString g = testo.trimmed().toUpper();
        if (!g.isEmpty() && g != u"S") {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice errato. Digitare S per attivare la garanzia."));
            g.clear();
        }
        return cambia([&] { b.ReplaceString("GARANZIA", g); });
    }
    if (campo == u"IMPORTO") {
        double a = Arrotonda(2, valore);
        if (a == b.GetDouble("IMPORTO"))
            return true;
        const QString speciale = Codice_riga_speciale(b.GetTrimString("ARTICOLO"));
        const double qta = b.GetDouble("QTA"), vecchio = b.GetDouble("PREZZO");
        double prezzo = vecchio, s1 = b.GetDouble("SCONTO1"), s2 = b.GetDouble("SCONTO2"),
               sl = b.GetDouble("SCONTOLIST");
        const bool come_digitato =
            speciale == u".1" || speciale == u".5" || (b.GetInteger("TIPOCODICE") == 1 && b.GetInteger("TIPOINP") == 1);
        if (!come_digitato) {
            if (qta == 0 || a == 0) {
                a = 0;
            } else if (vecchio > 0) {
                const double aliquota = Aliquota_iva(x.tab_iva, b.GetTrimString("IVA"));
                if (aliquota > 0 && Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nL'importo selezionato è da "
                                                                   "ritenersi IVATO ?"),
                                                    QStringLiteral(" Modifica Importo "), 292) == Si)
                    a = Scorporo_iva(2, a, aliquota, 0);
                const double lordo = qta * vecchio;
                if (a > lordo) {
                    prezzo = Arrotonda(4, a / qta);
                    s1 = s2 = sl = 0;
                } else {
                    s2 = sl = 0;
                    s1 = Arrotonda(2, 100 - a / lordo * 100);
                }
            } else {
                prezzo = a / qta;
                for (double s : {s1, s2, sl})
                    if (s != 0)
                        prezzo /= (100 - s) / 100;
                prezzo = Arrotonda(4, prezzo);
            }
            if (!conferma_variazione(vecchio, prezzo, 4, true))
                return false;
        }
        return cambia([&] {
            b.ReplaceDouble("IMPORTO", a);
            b.ReplaceDouble("PREZZO", prezzo);
            b.ReplaceDouble("SCONTO1", s1);
            b.ReplaceDouble("SCONTO2", s2);
            b.ReplaceDouble("SCONTOLIST", sl);
        });
    }
    if (campo == u"MMCC_MERCI") {
        const int m = int(valore);
        if (m != b.GetInteger("MMCC_MERCI") && b.GetInteger("SSSS_MERCI") > 0)
            b.ReplaceDouble("SSSS_MERCI", 0);
        b.ReplaceDouble("MMCC_MERCI", m);
        b.Commit();
        return true;
    }
    if (campo == u"SSSS_MERCI") {
        Conto_cercato k{
            .piacon = &x.piacon, .mmcc = b.GetInteger("MMCC_MERCI"), .ssss = int(valore), .tipo = QStringLiteral("P")};
        // An account not in the chart: the accounts list, its choice taken.
        if (Trova_conto(k) <= 0) {
            Codice_contabile_scelto scelta{
                .piacon = &x.piacon, .mmcc = k.mmcc, .ssss = k.ssss, .tipo = QStringLiteral("P"), .ordine_mancato = 0};
            if (Apri_lista_codici_contabili(scelta) <= 0)
                return false;
            k.mmcc = scelta.mmcc;
            k.ssss = scelta.ssss;
            b.ReplaceDouble("MMCC_MERCI", k.mmcc);
        }
        b.ReplaceDouble("SSSS_MERCI", k.ssss);
        b.Commit();
        return true;
    }
    return false;
}

void Ricevuta_fiscale::Segna_eliminata()
{
    Tabella &b = d->buffer;
    if (Sola_lettura() || b.Eof())
        return;
    if (b.GetInteger("ELIMINATO") == 1) {
        b.ReplaceDouble("ELIMINATO", 0);
        b.Commit();
        Importo_dettaglio('+');
    } else {
        Importo_dettaglio('-');
        b.ReplaceDouble("ELIMINATO", 1);
        b.Commit();
    }
}

namespace {

// What the totals tell of one line after its VAT step: the taxable amount,
// whether IMPXFAT stays 0 (no value of its own: SM/OM, warranty, special
// and fixed-amount lines) and whether it earns no revenue (SM/OM, warranty).
struct Valore_riga_ricevuta
{
    double imponibile = 0;
    bool nullo = false, senza_ricavo = false;
};

// The totals of 13.117 over the buffer. prima (when given) is asked about
// every buffer record before its VAT step, riga about each valued line
// after it; either false stops. False also when the summary refused a line
// (stato_iva).
bool ricTotali(Tabella &b, Tabella &tab_iva, const Testata_ricevuta &t, bool conferma, Totali_ricevuta &T,
               const std::function<bool(uint32_t, const Valore_riga_ricevuta &)> &riga = {},
               const std::function<bool(uint32_t)> &prima = {})
{
    T = {};
    auto testo_sconto = [](double v) {
        return v == 0 ? QString()
                      : Formatta_picture(v, {.picture = QStringLiteral("@ZE 99,99"), .decimali = 2}).trimmed();
    };
    const QString sconti = (testo_sconto(t.sconto1) + u' ' + testo_sconto(t.sconto2)).trimmed();
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        if (prima) {
            b.Go(i);
            if (!prima(i))
                return false;
        }
        b.Go(i);
        const QString articolo = b.GetTrimString("ARTICOLO");
        if (b.Eof() || b.IsDeleted() || b.GetInteger("ELIMINATO") == 1 || articolo.isEmpty())
            continue;
        const QString speciale = Codice_riga_speciale(articolo);
        if (speciale == u".7")
            continue;
        const QString um = ricUm(b.GetString("UM"));
        const bool garanzia = b.GetTrimString("GARANZIA").toUpper() == u"S";
        const bool fisso = ricSpecialeImporto(speciale) || b.GetInteger("TIPOCODICE") == 1;
        const double importo = b.GetDouble("IMPORTO");
        const double imponibile = um == u"SM" || um == u"OM" || garanzia || fisso
                                      ? importo
                                      : Importo_riga({.modo = 2,
                                                      .articolo = articolo,
                                                      .quantita = b.GetDouble("QTA"),
                                                      .prezzo = b.GetDouble("PREZZO"),
                                                      .sconto1 = b.GetDouble("SCONTO1"),
                                                      .sconto2 = b.GetDouble("SCONTO2"),
                                                      .sconto3 = b.GetDouble("SCONTOLIST"),
                                                      .sconto_doc1 = t.sconto1,
                                                      .sconto_doc2 = t.sconto2});
        if (um == u"SM" && speciale != u".3") {
            T.sconto_merce = Arrotonda(2, T.sconto_merce + importo);
        } else if (speciale != u".3" && !garanzia) {
            Parametri_ripartizione_iva p{.codice_riga = b.GetTrimString("IVA").toUpper(),
                                         .marcatore = um.trimmed(),
                                         .testo_sconti = sconti,
                                         .data_documento = Data_testo(t.data),
                                         .importo_prima = importo,
                                         .importo_dopo = imponibile,
                                         .escluso_da_sconti = fisso,
                                         .messaggi = !conferma,
                                         .controlla_natura = conferma};
            Ripartizione_iva_riga(tab_iva, T.riepilogo, p);
            if (p.stato != IVA_AGGIUNTA && T.stato_iva == IVA_AGGIUNTA) {
                T.stato_iva = p.stato;
                T.iva_rifiutata = p.codice_riga;
                T.riga_rifiutata = i;
                if (conferma)
                    return false;
            }
        }
        const bool senza_ricavo = um == u"SM" || um == u"OM" || garanzia;
        if (riga && !riga(i, {.imponibile = imponibile, .nullo = senza_ricavo || fisso, .senza_ricavo = senza_ricavo}))
            return false;
    }
    const Somme_riepilogo_iva s = Somma_riepilogo_iva(T.riepilogo);
    T.tmer = s.merce;
    T.tsco = s.sconto;
    for (int k = 0; k < T.riepilogo.usate; ++k)
        T.ecocontributo = Arrotonda(2, T.ecocontributo + T.riepilogo.righe[k].spese_marcate);
    // The environmental contribution is taxable but not an expense.
    T.tspe = Arrotonda(2, s.spese - T.ecocontributo);
    T.tnet = s.netto;
    T.timp = s.imponibile;
    T.tiva = s.iva;
    T.base_bollo = s.base_bollo;
    T.omaggi = s.omaggi;
    T.iva_non_detraibile = s.iva_non_detraibile;
    T.split_payment = s.split_payment;
    T.tgen = Arrotonda(2, T.timp + T.tiva);
    return true;
}

} // namespace

uint32_t Ricevuta_fiscale::Record_totali() const
{
    return Caricato() ? d->record_totali : 0;
}

Totali_ricevuta Ricevuta_fiscale::Totale_documento()
{
    Totali_ricevuta T;
    Tabella &b = d->buffer;
    if (b.RecCount() == 0) {
        Mostra_messaggio(QStringLiteral("Inserire i dettagli prima di calcolare il Totale Documento"));
        return T;
    }
    ricTotali(b, d->tab_iva, testata, false, T);
    auto testo_sconto = [](double v) { return v == 0 ? QString() : ricNumeroTesto(v, 2); };
    T.righe = {{QStringLiteral("*** RIEPILOGO ***"), QStringLiteral("C"), 0},
               {},
               {QStringLiteral("Totale Merce"), QStringLiteral("+"), T.tmer},
               {Etichetta_sconto_ricevuta(testo_sconto(testata.sconto1), testo_sconto(testata.sconto2)),
                QStringLiteral("-"), T.tsco},
               {QStringLiteral("TOTALE NETTO"), QStringLiteral("="), T.tnet},
               {QStringLiteral("Totale Spese"), QStringLiteral("+"), T.tspe},
               {QStringLiteral("TOTALE IMPONIBILE"), QStringLiteral("="), T.timp},
               {QStringLiteral("TOTALE IVA"), QStringLiteral("+"), T.tiva},
               {QStringLiteral("TOTALE DOCUMENTO"), QStringLiteral("T"), T.tgen},
               {},
               {},
               {QStringLiteral("Sconto incondizionato merce"), QString(), T.sconto_merce},
               {QStringLiteral("Totale omaggi"), QString(), T.omaggi}};
    b.GoTop();
    return T;
}

QString Ricevuta_fiscale::Testo_non_modificabile() const
{
    if (!m_contabilizzato && !m_annullata)
        return {};
    QString t = QStringLiteral("ATTENZIONE !\n\nDOCUMENTO NON MODIFICABILE.\n\nSARA' POSSIBILE LA RISTAMPA.\n\nIL "
                               "DOCUMENTO RISULTA :\n\n");
    if (m_contabilizzato)
        t += QStringLiteral("- CONTABILIZZATO\n");
    if (m_annullata)
        t += QStringLiteral("- ANNULLATO\n");
    return t;
}

bool Ricevuta_fiscale::Carica(int numero, const QDate &data, int codice_causale)
{
    Tabella &r = d->ricevute;
    r.Refresh();
    r.SetOrder(1);
    if (numero <= 0 || !data.isValid() || !r.Seek(ricChiave(numero, data, codice_causale)))
        return false;
    return Carica_record(r.RecNo());
}

bool Ricevuta_fiscale::Carica_record(uint32_t record)
{
    Nuovo();
    Impl &x = *d;
    Tabella &h = x.ricevute;
    h.Refresh();
    if (!Record_vivo(h, record))
        return false;
    h.Go(record);
    const int numero_salvato = int(h.GetLong("NUMERO"));
    const QDate data = h.GetDate("DATA");
    const int codice_causale = h.GetInteger("CODCAUSA");
    if (!RicercaTabella(data.year())) {
        Nuovo();
        return false;
    }
    h.Go(record);
    causale = {};
    causale.tipo = h.GetTrimString("TIPO_CAUSA").toUpper();
    causale.contatore = h.GetInteger("CONTADOC");
    causale.sezionale = h.GetTrimString("SEZIONALE");
    if (!Applica_causale(codice_causale, true)) {
        Nuovo();
        return false;
    }
    h.Go(record);
    m_record = record;
    Testata_ricevuta &t = testata;
    t.numero = numero_salvato;
    t.data = data;
    t.sigla = h.GetTrimString("SIGLA");
    t.note = h.GetTrimString("NOTE");
    t.deposito = Deposito_valido(h.GetInteger("DEPOSITO"));
    const int l = h.GetInteger("LISTINO");
    t.listino = l >= 1 && l <= 30 ? l : 1;
    t.sconto1 = h.GetDouble("SCONTO1");
    t.sconto2 = h.GetDouble("SCONTO2");
    t.commessa = int(h.GetLong("COMMESSA"));
    t.n_lavoffic = int(h.GetLong("N_LAVOFFIC"));
    t.tipopagcas = h.GetTrimString("TIPOPAGCAS");
    const int mmcc = h.GetInteger("MMCC"), ssss = h.GetInteger("SSSS");
    m_annullata = h.GetInteger("STATO") > 0;
    x.tgen_salvato = h.GetDouble("TGEN");
    x.numero_salvato = numero_salvato;
    x.data_salvata = data;
    x.sconto1_salvato = t.sconto1;
    x.sconto2_salvato = t.sconto2;
    x.deposito_salvato = t.deposito;
    // Another workstation's version is never saved over.
    m_altrove = !h.Rlock(record);
    if (!Applica_cliente(mmcc, ssss, false) && ssss > 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente inesistente"));
    if (!t.tipopagcas.isEmpty())
        Applica_pagamento(t.tipopagcas);
    if (!causale.officina.isEmpty() && t.n_lavoffic > 0) {
        const bool tagliando = causale.officina == u"T";
        m_scheda =
            Trova_scheda_officina(tagliando ? x.tagliand : x.officina, tagliando, t.n_lavoffic, t.numero, t.data);
        if (m_scheda == 0)
            Mostra_messaggio(tagliando
                                 ? QStringLiteral("ATTENZIONE ! N° Tagliando ") + QString::number(t.n_lavoffic) +
                                       QStringLiteral(" inesistente in archivio.")
                                 : QStringLiteral("ATTENZIONE ! N° Scheda Officina ") + QString::number(t.n_lavoffic) +
                                       QStringLiteral(" inesistente in archivio."));
        // The coupon is held while its receipt is open here (not when the
        // receipt itself is held elsewhere: it is only shown then).
        if (m_scheda > 0 && tagliando && !m_altrove && !x.tagliand.Locked(m_scheda) && !x.tagliand.Rlock(m_scheda)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tagliando n° ") + QString::number(t.n_lavoffic) +
                             QStringLiteral(" bloccato da altro utente.\n\nImpossibile visualizzare il documento."));
            m_scheda = 0;
            Nuovo();
            return false;
        }
    }
    bool contabilizzata = false;
    x.record_totali = uint32_t(
        std::max(0, Trova_totali_fattura(t.numero, causale.codice, Data_testo(t.data), contabilizzata, &x.totfat)));
    m_contabilizzato = contabilizzata;
    m_sola_lettura = m_altrove || m_contabilizzato || m_annullata;
    if (m_contabilizzato || m_annullata)
        Mostra_messaggio(Testo_non_modificabile());

    // Lines, with the stored version kept for the reversal.
    Tabella &r = x.ricmov;
    Tabella &b = x.buffer;
    const bool depositi = x.depositi_attivi();
    r.Refresh();
    r.SetOrder(1);
    r.SetSoftSeek(true);
    r.Seek(ricChiave(t.numero, t.data, causale.codice));
    r.SetSoftSeek(false);
    std::vector<uint32_t> righe;
    for (; !r.Eof() && r.GetLong("NUMERO") == t.numero && r.GetDate("DATA") == t.data &&
           r.GetInteger("CODCAUSA") == causale.codice;
         r.Skip(1))
        righe.push_back(r.RecNo());
    // Orders met by the lines: the header's record per number and date.
    std::map<QString, uint32_t> ordini_trovati;
    for (uint32_t punta : righe) {
        r.Go(punta);
        b.AppendBlank();
        Copia_record(b, r);
        const QString tipo = r.GetTrimString("TIPO").toUpper();
        const QString codice = r.GetTrimString("ARTICOLO").toUpper();
        if (avanzamento)
            avanzamento(QStringLiteral(" Codice ") + r.GetTrimString("ARTICOLO"));
        const QString speciale = Codice_riga_speciale(codice);
        // ".7" is no reserved code: it is looked up as any other.
        const bool riservato = !speciale.isEmpty() && speciale != u".7";
        uint32_t recart = 0, depart = 0, recocf = 0;
        int tipocodice = 0, tipoinp = 0;
        QString descsta;
        if (!riservato && !codice.isEmpty() && (tipo == u"A" || tipo == u"V")) {
            recart = x.cercaCodice(tipo, codice);
            if (tipo == u"V" && recart > 0) {
                x.artvar.Go(recart);
                tipocodice = x.artvar.GetInteger("TIPOCODICE");
                tipoinp = x.artvar.GetInteger("TIPOINP");
            }
            if (tipo == u"A" && recart > 0) {
                // The print code's description goes on the print.
                x.articoli.Go(recart);
                const QString stampa = x.articoli.GetTrimString("CODICESTAM").toUpper();
                if (!stampa.isEmpty())
                    if (const uint32_t s = x.cercaCodice(QStringLiteral("A"), stampa)) {
                        x.articoli.Go(s);
                        descsta = x.articoli.GetTrimString("DESC");
                    }
            }
            if (tipo == u"A" && depositi)
                depart = uint32_t(std::max(0, Trova_deposito(QStringLiteral("A"), codice, &x.depositi)));
        }
        const int ordine = int(r.GetLong("ORDINE"));
        const QDate data_ordine = r.GetDate("DATAORD");
        uint32_t testata_ordine = 0;
        // A descriptive line keeps its order reference unchecked.
        const bool con_ordine = ordine > 0 && speciale != u".3";
        if (con_ordine) {
            const QString chiave = Chiave_numero_data(ordine, data_ordine);
            const auto trovato = ordini_trovati.find(chiave);
            if (trovato != ordini_trovati.end()) {
                testata_ordine = trovato->second;
            } else {
                Tabella &oc = x.ordcli;
                oc.Refresh();
                oc.SetOrder(1);
                testata_ordine = oc.Seek(chiave) ? oc.RecNo() : 0;
                ordini_trovati.emplace(chiave, testata_ordine);
            }
            if (testata_ordine > 0)
                recocf = Controllo_riferimento_ordine(x.ordmovc, {.numero = ordine,
                                                                  .dettaglio = r.GetInteger("DETTAGLIO"),
                                                                  .data = Data_testo(data_ordine),
                                                                  .tipo = tipo,
                                                                  .articolo = codice});
            if (recocf == 0) {
                // The order or its line is gone: the line loses its reference.
                b.ReplaceDouble("ORDINE", 0);
                b.ReplaceDouble("DETTAGLIO", 0);
                b.ReplaceDate("DATAORD", QDate());
            }
        }
        b.ReplaceDouble("RECART", recart);
        b.ReplaceDouble("DEPART", depart);
        b.ReplaceDouble("RECOCF", recocf);
        b.ReplaceDouble("TIPOCODICE", tipocodice);
        b.ReplaceDouble("TIPOINP", tipoinp);
        b.ReplaceString("DESCSTA", descsta);
        b.ReplaceDouble("QTAPRE", recocf > 0 ? r.GetDouble("QTA") : 0.0);
        b.ReplaceDouble("RECOCFPRE", recocf);
        b.ReplaceDouble("RECARTPRE", recart);
        b.ReplaceDouble("DEPARTPRE", depart);
        b.ReplaceString("TIPOPRE", tipo);
        b.ReplaceDouble("PUNTA", punta);
        b.Commit();
        Importo_dettaglio('+');
        if (recocf > 0) {
            const QString voce = Voce_ordine_preso(ordine, data_ordine, testata_ordine);
            if (!ordini_presi.contains(voce))
                ordini_presi += voce;
            // The order stays held while the receipt is on screen (a receipt
            // held elsewhere is only shown).
            if (!m_altrove && !Blocca_ordine(testata_ordine, false)) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dettaglio Ordine n° ") + QString::number(ordine) +
                                 QStringLiteral(" bloccato da altro utente.\n\nImpossibile visualizzare il "
                                                "documento."));
                Nuovo();
                return false;
            }
        }
    }
    // The orders on the stored lines stay picked (an order already on the
    // receipt is not offered again); the copy is the stored version.
    ordini_caricati = ordini_presi;
    b.GoTop();
    return true;
}

bool Ricevuta_fiscale::Prendi_scheda(int numero, bool messaggi)
{
    Impl &x = *d;
    if (causale.officina.isEmpty() || numero <= 0)
        return false;
    const bool tagliando = causale.officina == u"T";
    Tabella &o = tagliando ? x.tagliand : x.officina;
    const auto rifiuta = [messaggi](const QString &testo) {
        if (messaggi)
            Mostra_messaggio(testo);
        return false;
    };
    const uint32_t r = Trova_scheda_officina(o, tagliando, numero, Caricato() ? testata.numero : 0, testata.data);
    if (r == 0)
        return rifiuta(tagliando ? QStringLiteral("ATTENZIONE ! N° Tagliando ") + QString::number(numero) +
                                       QStringLiteral(" inesistente in archivio.")
                                 : QStringLiteral("ATTENZIONE ! N° Scheda Officina ") + QString::number(numero) +
                                       QStringLiteral(" inesistente in archivio."));
    // Only a coupon inserted, quoted, waiting or worked is taken.
    if (!Caricato() && tagliando) {
        o.Go(r);
        const QString stato = Campo_maiuscolo(o, "STATO");
        if (stato.isEmpty() || !QStringLiteral("ITPL").contains(stato.left(1)))
            return rifiuta(
                QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare tagliandi già Ritirati o Annullati."));
    }
    if (!Caricato() && Scheda_officina_presa(x.scheda(tagliando, r)))
        return rifiuta(tagliando ? QStringLiteral("ATTENZIONE ! Tagliando già ritirato con un altro documento.")
                                 : QStringLiteral("ATTENZIONE ! Scheda officina già fatturata con un altro "
                                                  "documento."));
    m_scheda = r;
    testata.n_lavoffic = numero;
    return true;
}

int Ricevuta_fiscale::Carica_scheda_officina(uint32_t record)
{
    Impl &x = *d;
    if (Caricato() || Sola_lettura() || m_concluso || (causale.officina != u"S" && causale.officina != u"T"))
        return 0;
    Tabella &b = x.buffer;
    const bool depositi = x.depositi_attivi();
    const Parametri_disponibilita p{.segno = causale.giacenza,
                                    .tipo_documento = causale.tipo,
                                    .data = Data_testo(testata.data),
                                    .controllo = opzioni.controllo_giacenza,
                                    .messaggi = false,
                                    .deposito = depositi ? testata.deposito : 0,
                                    .depositi = &x.depositi};
    const auto testa = [&](const Testata_scheda_presa &t) {
        testata.n_lavoffic = t.numero;
        testata.sigla = t.sigla.toUpper();
        testata.mmcc = t.mmcc;
        testata.ssss = t.ssss;
        testata.note = t.telaio + QLatin1Char(' ') + t.targa;
        testata.listino = t.listino >= 1 && t.listino <= 30 ? t.listino : 1;
        testata.sconto1 = t.sconto1;
        testata.sconto2 = t.sconto2;
        if (depositi && t.deposito >= 1 && t.deposito <= 32)
            testata.deposito = t.deposito;
        // The title line.
        b.AppendBlank();
        b.ReplaceString("TIPO", QStringLiteral("V"));
        b.ReplaceString("ARTICOLO", QStringLiteral(".3"));
        b.ReplaceString("DESC", QStringLiteral("Scheda N. ") + QString::number(t.numero) + QStringLiteral(" del ") +
                                    Data_testo(t.data));
        b.Commit();
        return true;
    };
    const auto riga = [&](const Riga_scheda_presa &l) {
        b.AppendBlank();
        b.Commit();
        Copia_record(b, l.riga);
        b.ReplaceString("TIPO", l.tipo);
        b.ReplaceString("ARTICOLO", l.codice);
        QString descsta;
        uint32_t depart = 0;
        int tipocodice = 0, tipoinp = 0;
        if (l.articolo) {
            x.articoli.Go(l.articolo);
            const QString stampa = x.articoli.GetTrimString("CODICESTAM");
            if (depositi)
                depart = uint32_t(std::max(0, Trova_deposito(QStringLiteral("A"), l.codice, &x.depositi)));
            if (!stampa.isEmpty())
                if (const uint32_t s = x.cercaCodice(QStringLiteral("A"), stampa.toUpper())) {
                    x.articoli.Go(s);
                    descsta = x.articoli.GetTrimString("DESC");
                }
        } else if (l.vario) {
            x.artvar.Go(l.vario);
            tipocodice = x.artvar.GetInteger("TIPOCODICE");
            tipoinp = x.artvar.GetInteger("TIPOINP");
        }
        b.ReplaceDouble("RECART", l.articolo ? l.articolo : l.vario);
        b.ReplaceDouble("TIPOCODICE", tipocodice);
        b.ReplaceDouble("TIPOINP", tipoinp);
        b.ReplaceString("DESCSTA", descsta);
        b.ReplaceDouble("DEPART", depart);
        b.ReplaceDouble("MMCC_MERCI", l.mmcc_ricavi);
        b.ReplaceDouble("SSSS_MERCI", l.ssss_ricavi);
        b.Commit();
        Importo_dettaglio('+');
    };
    // The sheet's customer applied (applica), its list and discounts kept.
    const auto cliente_scheda = [&](bool applica) {
        const int listino = testata.listino;
        const double sconto1 = testata.sconto1, sconto2 = testata.sconto2;
        if (applica && !Applica_cliente(testata.mmcc, testata.ssss, false))
            return false;
        testata.listino = listino;
        testata.sconto1 = sconto1;
        testata.sconto2 = sconto2;
        m_scheda = record;
        return true;
    };
    if (causale.officina == u"T") {
        const auto testa_tagliando = [&](Testata_scheda_presa &t) {
            testata.n_lavoffic = t.numero;
            testata.mmcc = t.mmcc;
            testata.ssss = t.ssss;
            testata.note = t.oggetto.left(35);
            testata.listino = t.listino >= 1 && t.listino <= 30 ? t.listino : 1;
            b.AppendBlank();
            b.ReplaceString("TIPO", QStringLiteral("V"));
            b.ReplaceString("ARTICOLO", QStringLiteral(".3"));
            b.ReplaceString("DESC", QStringLiteral("Tagliando N. ") + QString::number(t.numero) +
                                        QStringLiteral(" del ") + Data_testo(t.data));
            b.Commit();
            return true;
        };
        const int righe = Righe_tagliando(*this, x.tagliand, record, causale.giacenza, opzioni.controllo_giacenza,
                                          QStringLiteral("Impossibile Fatturare la Scheda."), testa_tagliando, riga);
        if (righe <= 0)
            return 0;
        // A coupon without a customer leaves the receipt's to be chosen.
        if (!cliente_scheda(testata.ssss > 0)) {
            x.tagliand.Unlock(record);
            return 0;
        }
        return righe;
    }
    const int righe = Righe_scheda_officina(
        *this, record, QStringLiteral("ATTENZIONE ! Scheda officina già fatturata con un altro documento."), p, testa,
        riga, true);
    if (righe <= 0)
        return 0;
    if (!cliente_scheda(true))
        return 0;
    return righe;
}

bool Ricevuta_fiscale::Togli_righe_ordine()
{
    Impl &x = *d;
    Tabella &b = x.buffer;
    if (Sola_lettura())
        return false;
    return Togli_ordine_buffer(
        b, ordini_presi,
        [&](uint32_t i) {
            Importo_dettaglio('-');
            b.Go(i);
            b.Delete();
            b.Commit();
        },
        // A new receipt lets its header go.
        [&](uint32_t testata) {
            auto preso = std::find(x.ordini_bloccati.begin(), x.ordini_bloccati.end(), testata);
            if (!Caricato() && testata > 0 && preso != x.ordini_bloccati.end()) {
                x.ordcli.Unlock(testata);
                x.ordini_bloccati.erase(preso);
            }
        });
}

bool Ricevuta_fiscale::Blocca_ordine(uint32_t record_testata, bool messaggio)
{
    Impl &x = *d;
    if (record_testata == 0)
        return false;
    if (std::find(x.ordini_bloccati.begin(), x.ordini_bloccati.end(), record_testata) != x.ordini_bloccati.end())
        return true;
    x.ordcli.Refresh();
    if (!x.ordcli.Rlock(record_testata)) {
        if (messaggio)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Ordine bloccato da altro utente. Impossibile selezionarlo."));
        return false;
    }
    x.ordini_bloccati.push_back(record_testata);
    return true;
}

bool Ricevuta_fiscale::Controlli_testata()
{
    Impl &x = *d;
    auto ferma = [&](const QString &testo, const char *campo) {
        Mostra_messaggio(testo);
        campo_errore = QString::fromLatin1(campo);
        return false;
    };
    // The warehouse table read afresh for this confirmation; when it cannot
    // be reopened the form ends (campo_errore "FINE").
    x.tab_mag.Close();
    bool mag_aperta = false;
    try {
        mag_aperta = Apri_archivi(false, {&x.tab_mag}, {}, x.catalogo, true);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    if (!mag_aperta || !x.tab_mag.IsOpen())
        return ferma(QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO"), "FINE");
    // The date as the field shows it: one that completing would change is
    // refused, not completed behind the user.
    if (!testata.data_digitata.isNull() && !testata.data_digitata.trimmed().isEmpty() &&
        testata.data_digitata.trimmed() != QStringLiteral(".  .")) {
        const QString completa = Completa_data(testata.data_digitata);
        if (!QDate::fromString(completa, QStringLiteral("dd.MM.yyyy")).isValid())
            return ferma(QStringLiteral("ATTENZIONE ! Inserire la data del Documento"), "ME_DATA");
        if (completa != testata.data_digitata)
            return ferma(QStringLiteral("ATTENZIONE ! La data del Documento è errata."), "ME_DATA");
    }
    if (!testata.data.isValid())
        return ferma(QStringLiteral("ATTENZIONE ! Inserire la data del Documento"), "ME_DATA");
    const Sessione &s = Sessione_corrente();
    const QDate inizio = QDate::fromString(s.Data_inizio_esercizio, QStringLiteral("dd.MM.yyyy"));
    const QDate fine = QDate::fromString(s.Data_fine_esercizio, QStringLiteral("dd.MM.yyyy"));
    if ((inizio.isValid() && testata.data < inizio) || (fine.isValid() && testata.data > fine))
        return ferma(QStringLiteral("ATTENZIONE ! Data Documento inferiore o superiore al periodo di lavoro"),
                     "ME_DATA");
    if (testata.data > Oggi() &&
        Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nLa Data del Documento è superiore alla data del "
                                       "giorno.\n\nSi è sicuri di emettere il documento con questa data ?"),
                        QStringLiteral("Documento"), 292) != Si) {
        campo_errore = QStringLiteral("ME_DATA");
        return false;
    }
    if (!RicercaTabella(testata.data.year())) {
        campo_errore = QStringLiteral("ME_DATA");
        return false;
    }
    if (causale.codice <= 0 || (testata.causale_digitata >= 0 && testata.causale_digitata != causale.codice))
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare la causale"), "AE_CODCAUSA");
    if ((testata.mmcc_digitato >= 0 && testata.mmcc_digitato != testata.mmcc) ||
        (testata.ssss_digitato >= 0 && testata.ssss_digitato != testata.ssss))
        return ferma(QStringLiteral("ATTENZIONE ! Cliente errato"), "AE_MMCC");
    if ((testata.mmcc != 0 || testata.ssss != 0) && cliente.record == 0)
        return ferma(QStringLiteral("ATTENZIONE ! Cliente errato"), "AE_MMCC");
    if (cliente.record > 0) {
        x.clienti.Refresh();
        if (!Record_vivo(x.clienti, cliente.record) || x.clienti.GetInteger("MMCC") != testata.mmcc ||
            x.clienti.GetInteger("SSSS") != testata.ssss)
            return ferma(QStringLiteral("ATTENZIONE ! Cliente errato"), "AE_MMCC");
    }
    if (testata.tipopagcas.trimmed().isEmpty() || x.pagamento_codice != testata.tipopagcas.trimmed().toUpper())
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare il tipo di pagamento"), "ED_TIPOPAGCAS");
    if (x.pagamento_mmcc < 1 || x.pagamento_ssss < 1)
        return ferma(QStringLiteral("ATTENZIONE !\n\nNel Tipo di Pagamento selezionato non è stato impostato il "
                                    "codice contabile relativo all'incasso."),
                     "ED_TIPOPAGCAS");
    Conto_cercato k{
        .piacon = &x.piacon, .mmcc = x.pagamento_mmcc, .ssss = x.pagamento_ssss, .tipo = QStringLiteral("P")};
    if (Trova_conto(k) <= 0)
        return ferma(QStringLiteral("ATTENZIONE !\n\nNel Tipo di Pagamento, il Codice Contabile ") +
                         QString::number(k.mmcc) + u'/' + QString::number(k.ssss) +
                         QStringLiteral(" impostato per il giroconto relativo all'incasso è inesistente nel Piano "
                                        "dei Conti."),
                     "ED_TIPOPAGCAS");
    // The sheet or coupon field shows the one taken.
    const int scheda_campo = testata.n_lavoffic_digitato >= 0 ? testata.n_lavoffic_digitato : testata.n_lavoffic;
    const bool scheda_presa = scheda_campo != 0 && scheda_campo == testata.n_lavoffic && m_scheda != 0;
    if (causale.officina == u"S" && !scheda_presa)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare il n° scheda officina"), "AE_N_LAVOFFIC");
    if (causale.officina == u"T" && !scheda_presa)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare il n° tagliando"), "AE_N_LAVOFFIC");
    if (causale.officina.isEmpty() && scheda_campo != testata.n_lavoffic)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare il n° scheda officina"), "AE_N_LAVOFFIC");
    if (x.depositi_attivi() && Deposito_valido(testata.deposito) == 0)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare il Deposito"), "CB_DEPOSITO");
    if (controlli_personalizzati && !controlli_personalizzati()) {
        campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    return true;
}

namespace {

// The receipt sharing a number in the same year and series (the applied
// causal, or another causal with the same counter); 0 when none.
uint32_t ricNumeroDoppio(Tabella &ricevute, Tabella &causamag, int numero, int anno, int causale, int contatore,
                         uint32_t escluso, QDate *data, int *causale_trovata)
{
    ricevute.Refresh();
    ricevute.SetOrder(1);
    ricevute.SetSoftSeek(true);
    ricevute.Seek(Numero_con_spazi(numero, 6));
    ricevute.SetSoftSeek(false);
    for (; !ricevute.Eof() && ricevute.GetLong("NUMERO") == numero; ricevute.Skip(1)) {
        if (ricevute.IsDeleted() || ricevute.RecNo() == escluso || ricevute.GetDate("DATA").year() != anno)
            continue;
        const int c = ricevute.GetInteger("CODCAUSA");
        bool stessa = c == causale;
        if (!stessa && c > 0 && uint32_t(c) <= causamag.RecCount()) {
            causamag.Go(uint32_t(c));
            stessa = causamag.GetInteger("CONTA_DC") == contatore;
        }
        if (stessa) {
            *data = ricevute.GetDate("DATA");
            *causale_trovata = c;
            return ricevute.RecNo();
        }
    }
    return 0;
}

// The job sheet taken into the receipt and its articles, under lock.
void Blocca_scheda_ric(Blocchi_documento &blocchi, const Scheda_officina &sc, uint32_t record, Tabella &articoli)
{
    blocchi.Record(sc.testate, record);
    for (uint32_t a : Articoli_scheda_officina(sc))
        blocchi.Record(articoli, a);
}

} // namespace

bool Ricevuta_fiscale::Numero_sotto_blocchi(int &n)
{
    Impl &x = *d;
    const int k = causale.contatore;
    const std::string campo = "AU_NUM" + std::to_string(k);
    Tabella &auv = x.tab_auv;
    auv.Refresh();
    auv.Go(m_record_anno);
    const int contatore = int(auv.GetLong(campo.c_str()));
    QDate data_altra;
    int causale_altra = 0;
    auto descrizione = [&] {
        QString desc;
        if (causale_altra > 0 && uint32_t(causale_altra) <= x.causamag.RecCount()) {
            x.causamag.Go(uint32_t(causale_altra));
            desc = x.causamag.GetTrimString("DESC");
        }
        return QStringLiteral(" del ") + Data_testo(data_altra) + QStringLiteral("\nCausale n° ") +
               QString::number(causale_altra) + u'/' + desc;
    };
    auto ferma = [&](const QString &testo, const char *campo_focus) {
        Mostra_messaggio(testo);
        campo_errore = QString::fromLatin1(campo_focus);
        return false;
    };
    const int anno = testata.data.year();
    if (testata.numero > 0) {
        n = testata.numero;
        if (ricNumeroDoppio(x.ricevute, x.causamag, n, anno, causale.codice, k, 0, &data_altra, &causale_altra))
            return ferma(QStringLiteral("ATTENZIONE !\n\nNumero Documento già presente in archivio.\n\nControllare "
                                        "il n° ") +
                             QString::number(n) + descrizione(),
                         "AE_NUMERO");
        if (n > contatore)
            return ferma(QStringLiteral("ATTENZIONE ! N° Documento maggiore di quello esistente in tabella"),
                         "AE_NUMERO");
        if (!Controllo_numero_data_ricevuta(n, k, Data_testo(testata.data))) {
            campo_errore = QStringLiteral("AE_NUMERO");
            return false;
        }
        return true;
    }
    n = contatore + 1;
    if (n <= 0)
        return ferma(QStringLiteral("ATTENZIONE !\n\nIl Numero Documento assegnato in automatico è inferiore o uguale "
                                    "a zero.\n\nImpossibile proseguire."),
                     "ED_SIGLA");
    if (n >= 1000000)
        return ferma(QStringLiteral("ATTENZIONE !\n\nSuperato il limite numerazione dei documenti per il contatore "
                                    "n° ") +
                         QString::number(k) + QStringLiteral(".\nImpossibile proseguire."),
                     "ED_SIGLA");
    if (ricNumeroDoppio(x.ricevute, x.causamag, n, anno, causale.codice, k, 0, &data_altra, &causale_altra))
        return ferma(QStringLiteral("ATTENZIONE !\n\nIl Numero Documento assegnato in automatico è già presente in "
                                    "archivio.\n\nControllare il n° ") +
                         QString::number(n) + descrizione() +
                         QStringLiteral("\n\nVerificare e ripristinare il contatore n° ") + QString::number(k) +
                         QStringLiteral(" in Tabella Automatismi.\n\nImpossibile confermare il documento."),
                     "ED_SIGLA");
    if (!Controllo_numero_data_ricevuta(n, k, Data_testo(testata.data))) {
        campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    auv.Go(m_record_anno);
    return Scrivi_contatore(auv, m_record_anno, campo, double(n));
}

bool Ricevuta_fiscale::Rileggi_salvata(const QString &)
{
    Impl &x = *d;
    Tabella &h = x.ricevute;
    h.Go(m_record);
    h.Refresh();
    if (h.Eof() || h.IsDeleted() || h.GetLong("NUMERO") != testata.numero || h.GetDate("DATA") != testata.data ||
        h.GetInteger("CODCAUSA") != causale.codice) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDocumento eliminato da altro utente.\n\nImpossibile "
                                        "effettuare variazioni."));
        campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    bool contabilizzata = false;
    Trova_totali_fattura(testata.numero, causale.codice, Data_testo(testata.data), contabilizzata, &x.totfat);
    if (contabilizzata || h.GetInteger("STATO") > 0) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nDocumento già contabilizzato. Impossibile effettuare modifiche"));
        campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    return true;
}

void Ricevuta_fiscale::Riga_in_corso(uint32_t i, uint32_t n) const
{
    if (avanzamento)
        avanzamento(QStringLiteral(" Riga ") + QString::number(i) + QStringLiteral(" di ") + QString::number(n) +
                    QStringLiteral(" ..."));
}

bool Ricevuta_fiscale::Controlla_righe()
{
    Impl &x = *d;
    Tabella &b = x.buffer;
    ricavi = {};
    bool fermata = false;
    auto ferma = [&](const QString &testo) {
        Mostra_messaggio(testo);
        campo_errore = QStringLiteral("DBG_FAT");
        fermata = true;
        return false;
    };
    x.tab_mag.Refresh();
    x.tab_mag.GoTop();
    const bool sco_merce = Aliquota_iva(x.tab_iva, Campo_maiuscolo(x.tab_mag, "SCO_MERCE")) >= 0;
    // Minimum markup over cost; customers marked "--" are spared.
    const double ricarico = x.tab_mag.Eof() || x.tab_mag.FieldNum("MAGGSCOSTO") <= 0 || cliente.senza_ricarico
                                ? 0.0
                                : x.tab_mag.GetDouble("MAGGSCOSTO");
    bool accetta_prezzi = false, accetta_ripetuti = false;
    QString codici;
    bool valide = false;
    // The revenue account of the line b stands on, with a causal that posts
    // goods.
    auto conto_ricavo = [&](const QString &codice) {
        const int mm = b.GetInteger("MMCC_MERCI"), ss = b.GetInteger("SSSS_MERCI");
        if (b.GetTrimString("TIPO").toUpper() != u"A" && (mm < 1 || ss < 1))
            return ferma(QStringLiteral("ATTENZIONE ! Codice ") + codice +
                         QStringLiteral(" con codice merci/spese non specificato"));
        if (mm > 0 && ss > 0) {
            Conto_cercato k{.piacon = &x.piacon, .mmcc = mm, .ssss = ss, .tipo = QStringLiteral("P")};
            if (Trova_conto(k) <= 0)
                return ferma(QStringLiteral("ATTENZIONE ! Codice ") + codice +
                             QStringLiteral(" con codice merci/spese errato o inesistente"));
        }
        return true;
    };
    // The checks of one line before its VAT step; false stops.
    auto controlla = [&](uint32_t i) {
        Riga_in_corso(i, b.RecCount());
        if (b.Eof() || b.IsDeleted() || b.GetInteger("ELIMINATO") == 1 || Riga_vuota_documento(b))
            return true;
        const QString riga = QStringLiteral(", alla Riga N° ") + QString::number(i);
        const QString codice = b.GetTrimString("ARTICOLO");
        if (codice.isEmpty())
            return ferma(QStringLiteral("ATTENZIONE ! Codice non specificato") + riga);
        const QString speciale = Codice_riga_speciale(codice);
        const int tc = b.GetInteger("TIPOCODICE"), ti = b.GetInteger("TIPOINP");
        const bool valori = speciale != u".1" && speciale != u".3" && speciale != u".5" && !(tc != 0 && ti != 0);
        // The user's answer to a doubtful line; tutti: it holds for the
        // lines after it.
        const auto verifica = [&](const QString &testo, bool &tutti) {
            const Scelta_verifica s = Verifica_riga(i, testo, codice, b.GetString("DESC"));
            if (s != Scelta_verifica::accetta && s != Scelta_verifica::accetta_tutti) {
                campo_errore = QStringLiteral("DBG_FAT");
                fermata = true;
                return false;
            }
            tutti = s == Scelta_verifica::accetta_tutti;
            return true;
        };
        auto con_password = [&](const QString &testo) {
            fermata = !Richiesta_password_amministratore(QStringLiteral(" Verifica "),
                                                         testo + QStringLiteral("\n\nInputare la password."),
                                                         PSW_AMMINISTRATORE, QString());
            return !fermata;
        };
        if (valori && b.GetDouble("QTA") == 0) {
            const QString testo =
                QStringLiteral("ATTENZIONE ! Codice \"") + codice + QStringLiteral("\" con qtà non specificata") + riga;
            if (opzioni.qta == 1 || opzioni.qta == 2) {
                if (!con_password(testo))
                    return false;
            } else if (Chiedi_conferma(testo + QStringLiteral(". Accetti ?"), QStringLiteral("Controllo"), 292) != Si) {
                campo_errore = QStringLiteral("DBG_FAT");
                fermata = true;
                return false;
            }
        }
        if (speciale != u".3" && b.GetTrimString("IVA").isEmpty())
            return ferma(QStringLiteral("ATTENZIONE ! Codice \"") + codice +
                         QStringLiteral("\" con codice IVA non specificato") + riga);
        if (valori && b.GetDouble("PREZZO") == 0) {
            if (opzioni.prezzo == 1 || opzioni.prezzo == 2) {
                if (!con_password(QStringLiteral("ATTENZIONE ! Codice \"") + codice +
                                  QStringLiteral("\" con prezzo non specificato") + riga))
                    return false;
            } else if (!accetta_prezzi &&
                       !verifica(QStringLiteral("Codice con Prezzo non specificato."), accetta_prezzi)) {
                return false;
            }
        }
        if (ricarico > 0 && b.GetTrimString("TIPO").toUpper() == u"A") {
            const bool ammesso = Controllo_prezzo_minimo(
                x.articoli, &x.tab_cls,
                {.riga = Prezzo_della_riga(b), .ricarico_minimo = ricarico, .numero_riga = int(i), .imponibile = true});
            b.Go(i);
            if (!ammesso) {
                campo_errore = QStringLiteral("DBG_FAT");
                fermata = true;
                return false;
            }
        }
        if ((speciale == u".1" || speciale == u".5" || (tc == 1 && ti == 1)) && b.GetDouble("IMPORTO") == 0)
            return ferma(QStringLiteral("ATTENZIONE ! Codice \"") + codice +
                         QStringLiteral("\" con importo non specificato") + riga);
        if (b.GetTrimString("TIPO").toUpper() == u"A") {
            const QString voce = codice.leftJustified(20, u' ') + QStringLiteral("||");
            if (codici.contains(voce) && !accetta_ripetuti &&
                !verifica(QStringLiteral("Articolo movimentato più volte."), accetta_ripetuti))
                return false;
            codici += voce;
        }
        valide = true;
        const QString um = ricUm(b.GetString("UM"));
        if (um == u"SM" && !sco_merce)
            return ferma(QStringLiteral("ATTENZIONE ! Codice \"") + codice + QStringLiteral("\" con Unità di Misura ") +
                         um.trimmed() + QStringLiteral(" errata") + riga);
        // A ".7" line has no VAT step: its account is checked here.
        if (causale.merci && speciale == u".7")
            return conto_ricavo(codice);
        return true;
    };
    // Each line in turn: its checks, its VAT step, then its IMPXFAT and,
    // with a causal that posts goods, its revenue account and share.
    Totali_ricevuta T;
    bool troppi_conti = false;
    const auto valore = [&](uint32_t i, const Valore_riga_ricevuta &v) {
        b.Go(i);
        b.ReplaceDouble("IMPXFAT", v.nullo ? 0.0 : v.imponibile);
        b.Commit();
        const QString codice = b.GetTrimString("ARTICOLO");
        if (!causale.merci || Codice_riga_speciale(codice) == u".3")
            return true;
        if (!conto_ricavo(codice))
            return false;
        if (!v.senza_ricavo && v.imponibile != 0) {
            ricavi.Aggiungi(b.GetInteger("MMCC_MERCI"), b.GetInteger("SSSS_MERCI"), v.imponibile);
            troppi_conti = ricavi.conti.size() > size_t(Conti_ricavo::kMassimo);
        }
        return !troppi_conti;
    };
    const bool ok = ricTotali(b, x.tab_iva, testata, true, T, valore, controlla);
    if (fermata)
        return false;
    if (!ok && T.stato_iva == IVA_TROPPI_CODICI)
        return ferma(QStringLiteral("ATTENZIONE !\n\nSuperato il limite massimo di ripartizione IVA.\n\nImpossibile "
                                    "confermare il Documento"));
    if (!ok && T.stato_iva == IVA_CODICE_INESISTENTE)
        return ferma(QStringLiteral("ATTENZIONE !\n\nCodice Iva ") + T.iva_rifiutata +
                     QStringLiteral(", alla Riga N° ") + QString::number(T.riga_rifiutata) +
                     QStringLiteral(" inesistente in TABELLA IVA"));
    if (!ok && T.stato_iva != IVA_AGGIUNTA) {
        campo_errore = QStringLiteral("DBG_FAT");
        return false;
    }
    if (troppi_conti)
        return ferma(QStringLiteral("ATTENZIONE !\n\nSuperato il numero massimo (12) di codici ricavo del "
                                    "documento.\n\nImpossibile confermare il documento."));
    if (!valide)
        return ferma(QStringLiteral("ATTENZIONE ! Documento senza dettagli."));
    for (int k = 0; k < T.riepilogo.usate; ++k)
        if (T.riepilogo.righe[k].scissione == 1)
            return ferma(QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare codici IVA soggetti a Split Payment "
                                        "per le Ricevute Fiscali."));
    totali = T;
    return true;
}

bool Ricevuta_fiscale::Salva()
{
    Impl &x = *d;
    campo_errore.clear();
    if (m_concluso)
        return false;
    const bool modifica = Caricato();
    if (modifica) {
        // A stored receipt keeps its number and date.
        testata.numero = x.numero_salvato;
        testata.data = x.data_salvata;
    }
    if (modifica && opzioni.salva_negato) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nUtente non abilitato alla modifica di un documento."));
        return false;
    }
    if (modifica && m_altrove) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDocumento in uso da altro utente.\n\nImpossibile effettuare "
                                        "variazioni."));
        return false;
    }
    const bool ristampa = m_sola_lettura;
    if (!Controlli_testata() || !Controlla_righe())
        return false;
    if (ristampa && Arrotonda(2, totali.tgen) != Arrotonda(2, x.tgen_salvato)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nTotale Documento non modificabile ") +
                         Importo_testo(x.tgen_salvato).trimmed() +
                         QStringLiteral("\nTotale Documento calcolato per la ristampa ") +
                         Importo_testo(totali.tgen).trimmed() +
                         QStringLiteral("\n\nIl Totale del Documento è incongruente.\n\nImpossibile continuare."));
        return false;
    }
    if (totali.tgen < 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Totale del Documento minore di Zero"));
        return false;
    }
    if (totali.tgen == 0 &&
        Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nIl Totale del Documento è uguale Zero.\n\nSi è sicuri di "
                                       "emettere il documento a Zero ?"),
                        QStringLiteral("Documento"), 292) != Si)
        return false;
    if (ristampa) {
        numero = testata.numero;
        record_salvato = m_record;
        if (uscite)
            uscite();
        return true;
    }

    Tabella &b = x.buffer;
    const bool depositi = x.depositi_attivi();
    const bool tagliando = causale.officina == u"T";
    int n = testata.numero;
    uint32_t record_testata = m_record;
    Passi_registrazione passi;
    passi.blocchi = [&](Blocchi_documento &blocchi) {
        if (modifica)
            blocchi.Record(x.ricevute, m_record);
        else
            blocchi.Tabella_intera(x.ricevute);
        blocchi.Tabella_intera(x.ricmov);
        if (!modifica) {
            x.tab_aut.Refresh();
            if (x.tab_aut.RecCount() > 0)
                blocchi.Record(x.tab_aut, 1);
            blocchi.Tabella_intera(x.tab_auv);
        }
        blocchi.Tabella_intera(x.totfat);
        blocchi.Tabella_intera(x.ordmovc);
        if (depositi)
            blocchi.Tabella_intera(x.depositi);
        if (m_scheda > 0 && !modifica)
            Blocca_scheda_ric(blocchi, x.scheda(tagliando, m_scheda), m_scheda, x.articoli);
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            if (b.Eof())
                continue;
            if (b.GetTrimString("TIPO").toUpper() == u"A" && !b.IsDeleted() && b.GetInteger("ELIMINATO") != 1)
                blocchi.Record(x.articoli, ricRecord(b, "RECART"));
            if (b.GetTrimString("TIPOPRE").toUpper() == u"A")
                blocchi.Record(x.articoli, ricRecord(b, "RECARTPRE"));
        }
    };
    passi.numero = [&] {
        if (modifica)
            return Rileggi_salvata(QStringLiteral("salva"));
        if (m_scheda > 0 && Scheda_officina_presa(x.scheda(tagliando, m_scheda))) {
            Mostra_messaggio(tagliando ? QStringLiteral("ATTENZIONE ! Tagliando già ritirato con un altro documento.")
                                       : QStringLiteral("ATTENZIONE ! Scheda officina già fatturata con un altro "
                                                        "documento."));
            campo_errore = QStringLiteral("AE_N_LAVOFFIC");
            return false;
        }
        return Numero_sotto_blocchi(n);
    };
    passi.nome_documento = [&] {
        return QStringLiteral("Ricevuta n° ") + QString::number(n) + QStringLiteral(" del ") + Data_testo(testata.data);
    };
    passi.scrivi = [&](Registrazione &reg) {
        if (stato)
            stato(QStringLiteral(" Aggiornamento Documento n° ") + QString::number(n) + QStringLiteral(" del ") +
                  Data_testo(testata.data) + QStringLiteral(" in corso..."));
        Magazzino_documento mag = x.magazzino(causale.codice);
        Tabelle_ordine ordini = x.ordini();
        const bool entra = causale.giacenza != u"-", esce = causale.giacenza != u"+";
        const int dep_nuovo = depositi ? Deposito_valido(testata.deposito) : 0;
        const int dep_salvato = x.deposito_salvato;
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            Riga_in_corso(i, b.RecCount());
            b.Go(i);
            if (b.Eof())
                continue;
            const bool cancellata = b.IsDeleted() || b.GetInteger("ELIMINATO") == 1 || Riga_vuota_documento(b);
            const uint32_t punta = ricRecord(b, "PUNTA");
            if (punta > 0 && modifica) {
                const QString tipopre = b.GetTrimString("TIPOPRE").toUpper();
                const uint32_t recartpre = ricRecord(b, "RECARTPRE"), recocfpre = ricRecord(b, "RECOCFPRE");
                Tabella &r = x.ricmov;
                r.Go(punta);
                if (!r.Eof() && !r.IsDeleted()) {
                    if (!x.storna_riga(
                            mag, ordini,
                            {tipopre, recartpre, recocfpre, entra ? dep_salvato : 0, esce ? dep_salvato : 0}))
                        return false;
                    if (cancellata)
                        Elimina_record_documento(reg, r, punta);
                }
                b.Go(i);
            }
            if (cancellata) {
                if (!b.IsDeleted()) {
                    b.Delete();
                    b.Commit();
                }
                continue;
            }
            b.ReplaceLong("NUMERO", n);
            b.ReplaceDate("DATA", testata.data);
            b.ReplaceDouble("CODCAUSA", causale.codice);
            b.ReplaceDouble("MMCC", testata.mmcc);
            b.ReplaceDouble("SSSS", testata.ssss);
            b.Commit();
            const QString codice = b.GetTrimString("ARTICOLO");
            const QString speciale = Codice_riga_speciale(codice);
            if (speciale != u".7") {
                Tabella &r = x.ricmov;
                if (punta > 0 && modifica) {
                    r.Go(punta);
                    reg.Prima_di_modificare(r);
                } else {
                    reg.Accoda(r);
                }
                Copia_record(r, b);
                r.Commit();
                Rileggi_dopo_commit(r);
                b.ReplaceDouble("PUNTA", r.RecNo());
                b.Commit();
            }
            const QString tipo = b.GetTrimString("TIPO").toUpper();
            const uint32_t recart = ricRecord(b, "RECART");
            const QString um = ricUm(b.GetString("UM"));
            const bool senza_valore = um == u"SM" || um == u"OM" || b.GetTrimString("GARANZIA").toUpper() == u"S";
            if (speciale.isEmpty() && recart > 0 && tipo == u"A") {
                // A fixed-amount line moves its typed amount and has no unit net.
                const bool fisso = b.GetInteger("TIPOCODICE") == 1;
                const double valore = senza_valore ? 0.0
                                      : fisso      ? b.GetDouble("IMPORTO")
                                                   : Importo_riga_record(b, 2, codice, b.GetDouble("QTA"),
                                                                         {testata.sconto1, testata.sconto2, 0});
                if (!mag.Progressivi(
                        {.tipo = tipo,
                         .record_articolo = recart,
                         .articolo = codice,
                         .quantita = b.GetDouble("QTA"),
                         .valore = valore,
                         .deposito_entrata = entra ? dep_nuovo : 0,
                         .deposito_uscita = esce ? dep_nuovo : 0,
                         .da_ordine = b.GetLong("ORDINE") > 0,
                         .data = testata.data,
                         .netto_unitario = senza_valore || fisso ? 0.0 : Importo_riga_record(b, 1, codice, 1)}))
                    return false;
                b.Go(i);
            }
            const uint32_t recocf = ricRecord(b, "RECOCF");
            if (speciale.isEmpty() && b.GetLong("ORDINE") > 0 && recocf > 0) {
                if (!Aggiorna_ordini(ordini, true,
                                     ricConsegna(recocf, b.GetDouble("QTA"), codice, b.GetTrimString("DESC"))))
                    return false;
                b.Go(i);
            }
        }

        // Header.
        Tabella &h = x.ricevute;
        if (modifica) {
            h.Go(m_record);
            reg.Prima_di_modificare(h);
        } else {
            reg.Accoda(h);
            h.ReplaceLong("NUMERO", n);
            h.ReplaceDate("DATA", testata.data);
            h.ReplaceDouble("CODCAUSA", causale.codice);
            h.ReplaceString("TIPO_CAUSA", causale.tipo);
            h.ReplaceLong("N_REGISTRA", n);
        }
        const Testata_ricevuta &t = testata;
        h.ReplaceDouble("MMCC", t.mmcc);
        h.ReplaceDouble("SSSS", t.ssss);
        h.ReplaceString("SIGLA", t.sigla.trimmed().toUpper());
        h.ReplaceString("NOTE", t.note);
        h.ReplaceDouble("DEPOSITO", dep_nuovo);
        h.ReplaceDouble("LISTINO", t.listino);
        h.ReplaceDouble("SCONTO1", t.sconto1);
        h.ReplaceDouble("SCONTO2", t.sconto2);
        h.ReplaceLong("COMMESSA", t.commessa);
        h.ReplaceLong("N_LAVOFFIC", t.n_lavoffic);
        h.ReplaceString("TIPOPAGCAS", t.tipopagcas.trimmed().toUpper());
        h.ReplaceDouble("TMER", totali.tmer);
        h.ReplaceDouble("TSCO", totali.tsco);
        h.ReplaceDouble("TSPE", totali.tspe);
        h.ReplaceDouble("TNET", totali.tnet);
        h.ReplaceDouble("TIMP", totali.timp);
        h.ReplaceDouble("TIVA", totali.tiva);
        h.ReplaceDouble("TGEN", totali.tgen);
        h.ReplaceDouble("CONTADOC", causale.contatore);
        h.ReplaceString("SEZIONALE", causale.sezionale);
        h.Commit();
        Rileggi_dopo_commit(h);
        record_testata = h.RecNo();

        // Accounting hand-over record.
        Tabella &tf = x.totfat;
        tf.Refresh();
        tf.SetOrder(1);
        const uint32_t record_tf =
            modifica && tf.Seek(Data_chiave(t.data) + Numero_con_spazi(n, 6) + Numero_con_spazi(causale.codice, 3))
                ? tf.RecNo()
                : 0;
        if (causale.aggiorna_totali) {
            Totali_contabili v;
            v.stato = 0;
            v.tipo = causale.tipo + QStringLiteral("C");
            v.data = t.data;
            v.numero = n;
            v.causale_magazzino = causale.codice;
            v.causale_contabile = causale.cs_contab;
            v.mmcc = t.mmcc;
            v.ssss = t.ssss;
            v.totale = totali.tgen;
            v.iva = totali.tiva;
            for (int k = 0; k < std::min(totali.riepilogo.usate, 6); ++k)
                v.righe_iva.push_back({totali.riepilogo.righe[k].codice, totali.riepilogo.righe[k].imponibile,
                                       totali.riepilogo.righe[k].iva});
            for (size_t k = 0; k < std::min<size_t>(ricavi.conti.size(), 12); ++k)
                v.ricavi.push_back({ricavi.conti[k].first.left(4).toInt(), ricavi.conti[k].first.mid(4, 4).toInt(),
                                    ricavi.conti[k].second});
            v.commessa = t.commessa;
            v.tipo_pagamento_cassa = t.tipopagcas.trimmed().toUpper();
            Scrivi_totali_contabili(reg, tf, record_tf, v);
        } else if (record_tf > 0) {
            Elimina_record_documento(reg, tf, record_tf);
        }

        reg.Dichiara(ordini.righe);
        if (!Aggiorna_statoordini(ordini, ordini_presi, ordini_caricati, t.data))
            return false;
        if (!modifica && m_scheda > 0 &&
            !Prendi_scheda_officina(reg, x.scheda(tagliando, m_scheda),
                                    {.numero = n,
                                     .data = t.data,
                                     .tipo = QStringLiteral("I"),
                                     .mmcc = t.mmcc > 0 && t.ssss > 0 ? t.mmcc : 0,
                                     .ssss = t.mmcc > 0 && t.ssss > 0 ? t.ssss : 0}))
            return false;
        return true;
    };
    passi.uscite = [&] {
        numero = n;
        record_salvato = record_testata;
        testata.numero = n;
        m_record = record_testata;
        if (uscite)
            uscite();
    };
    if (!Esegui_registrazione(passi)) {
        // The save's release dropped the loaded header's lock: take it back.
        if (modifica && m_record > 0 && !x.ricevute.Locked(m_record) && !x.ricevute.Rlock(m_record))
            m_altrove = m_sola_lettura = true;
        return false;
    }
    // A saved receipt is not saved again from this copy: its lines now
    // carry the new records, not the version they reverse. The taken
    // orders are free again.
    m_concluso = true;
    d->rilascia_ordini();
    return true;
}

bool Ricevuta_fiscale::Elimina(bool annulla)
{
    Impl &x = *d;
    campo_errore = QStringLiteral("ED_SIGLA");
    if (!Caricato() || m_concluso)
        return false;
    if (opzioni.elimina_negato) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nUtente non abilitato alla cancellazione di un documento."));
        return false;
    }
    if (m_contabilizzato || m_annullata) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nDocumento già contabilizzato. Impossibile effettuare modifiche"));
        return false;
    }
    if (m_altrove) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDocumento in uso da altro utente.\n\nImpossibile effettuare "
                                        "variazioni."));
        return false;
    }
    Tabella &b = x.buffer;
    const bool depositi = x.depositi_attivi();
    const bool tagliando = causale.officina == u"T";
    Passi_registrazione passi;
    passi.documento = QStringLiteral("Ricevuta n° ") + QString::number(testata.numero) + QStringLiteral(" del ") +
                      Data_testo(testata.data);
    // Whole TOTFAT and DEPOSITI rather than the receipt's record and the
    // stored deposit rows: the same tables in the one order every posting
    // takes them, so two workstations never wait on each other crosswise.
    passi.blocchi = [&](Blocchi_documento &blocchi) {
        blocchi.Record(x.ricevute, m_record);
        blocchi.Tabella_intera(x.ricmov);
        blocchi.Tabella_intera(x.tab_auv);
        blocchi.Tabella_intera(x.totfat);
        blocchi.Tabella_intera(x.ordmovc);
        if (depositi)
            blocchi.Tabella_intera(x.depositi);
        if (m_scheda > 0)
            Blocca_scheda_ric(blocchi, x.scheda(tagliando, m_scheda), m_scheda, x.articoli);
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            if (!b.Eof() && b.GetTrimString("TIPOPRE").toUpper() == u"A")
                blocchi.Record(x.articoli, ricRecord(b, "RECARTPRE"));
        }
    };
    passi.numero = [&] { return Rileggi_salvata(QStringLiteral("elimina")); };
    passi.scrivi = [&](Registrazione &reg) {
        Magazzino_documento mag = x.magazzino(causale.codice);
        Tabelle_ordine ordini = x.ordini();
        const bool entra = causale.giacenza != u"-", esce = causale.giacenza != u"+";
        const int dep = x.deposito_salvato;
        Tabella &r = x.ricmov;
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            const uint32_t punta = b.Eof() ? 0 : ricRecord(b, "PUNTA");
            if (punta == 0)
                continue;
            const QString tipopre = b.GetTrimString("TIPOPRE").toUpper();
            const uint32_t recartpre = ricRecord(b, "RECARTPRE"), recocfpre = ricRecord(b, "RECOCFPRE");
            r.Go(punta);
            if (r.Eof() || r.IsDeleted())
                continue;
            if (!x.storna_riga(mag, ordini, {tipopre, recartpre, recocfpre, entra ? dep : 0, esce ? dep : 0}))
                return false;
            if (!annulla)
                Elimina_record_documento(reg, r, punta);
        }
        Tabella &tf = x.totfat;
        tf.Refresh();
        tf.SetOrder(1);
        if (tf.Seek(Data_chiave(testata.data) + Numero_con_spazi(testata.numero, 6) +
                    Numero_con_spazi(causale.codice, 3)))
            Elimina_record_documento(reg, tf, tf.RecNo());
        reg.Dichiara(ordini.righe);
        if (!Aggiorna_statoordini(ordini, ordini_presi, ordini_caricati, testata.data))
            return false;
        if (m_scheda > 0 && !Rendi_scheda_officina(reg, x.scheda(tagliando, m_scheda)))
            return false;
        Tabella &h = x.ricevute;
        h.Go(m_record);
        if (annulla) {
            reg.Prima_di_modificare(h);
            h.ReplaceDouble("STATO", 1);
            h.Commit();
            Rileggi_dopo_commit(h);
            return true;
        }
        // The number goes back to the counter only while it is still its last.
        int precedente = 0;
        if (Ultimo_numero_ricevuta(testata.numero, causale.contatore, Data_testo(testata.data), precedente)) {
            const std::string campo = "AU_NUM" + std::to_string(causale.contatore);
            Tabella &auv = x.tab_auv;
            auv.Refresh();
            auv.Go(m_record_anno);
            if (auv.GetLong(campo.c_str()) == testata.numero &&
                !Scrivi_contatore(auv, m_record_anno, campo, double(precedente)))
                return false;
        }
        h.Go(m_record);
        Elimina_record_documento(reg, h, m_record);
        return true;
    };
    const QDate data = testata.data;
    const QString nome_pdf = Nome_pdf_ricevuta(testata.numero, data, causale.sezionale, causale.contatore);
    if (!Esegui_registrazione(passi)) {
        if (m_record > 0 && !x.ricevute.Locked(m_record) && !x.ricevute.Rlock(m_record))
            m_altrove = m_sola_lettura = true;
        return false;
    }
    // The PDF copy goes with the receipt (and with a cancellation), here
    // once the posting is done and before the form reopens its tables: a
    // failed reopening must not leave the copy of a receipt now gone.
    const QString cartella = Cartella_documenti(data, QStringLiteral("RICEVUTE"), true);
    if (!cartella.isEmpty())
        QFile::remove(QDir(cartella).filePath(nome_pdf));
    campo_errore.clear();
    m_concluso = true;
    d->rilascia_ordini();
    return true;
}

QString Ricevuta_fiscale::Stampa_documento(bool nuovo, bool *stampata)
{
    return stampa(nuovo, stampata, false);
}

void Ricevuta_fiscale::Disegna_modello()
{
    stampa(false, nullptr, true);
}

QString Ricevuta_fiscale::stampa(bool nuovo, bool *stampata, bool designer)
{
    Impl &x = *d;
    if (stampata)
        *stampata = false;
    // The designer needs only the causal's model; a print, the receipt.
    if (!Caricato() && (!designer || causale.modulo.trimmed().isEmpty()))
        return {};
    report::Report rep;
    if (!Prepara_stampa_documento(rep, causale.modulo, false))
        return {}; // no template: nothing printed, no PDF copy
    if (Caricato())
        x.ricevute.Go(m_record);
    if (cliente.record > 0)
        x.clienti.Go(cliente.record);
    x.ditta.GoTop();
    x.buffer.SetOrder(0);
    auto pp_stampa = report::tablePipeline(QStringLiteral("PP_STAMPA"), x.buffer);
    auto pp_ricevute = report::tablePipeline(QStringLiteral("PP_RICEVUTE"), x.ricevute, true);
    auto pp_clienti = report::tablePipeline(QStringLiteral("PP_CLIENTI"), x.clienti, true);
    auto pp_ditta = report::tablePipeline(QStringLiteral("PP_DITTA"), x.ditta, true);
    auto pp_articoli = report::tablePipeline(QStringLiteral("PP_ARTICOLI"), x.articoli, true);
    pp_clienti->enabled = cliente.record > 0;
    // The workshop sheet the receipt came from (its table opened first when
    // it is closed); without one the pipeline is off and its Tag 1, for the
    // template to hide the sheet data.
    if (m_scheda > 0 && causale.officina == u"S" && !x.officina.IsOpen()) {
        try {
            Apri_archivi(false, {&x.officina}, {}, x.catalogo, true);
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
        }
    }
    const bool scheda = m_scheda > 0 && causale.officina == u"S" && x.officina.IsOpen();
    if (scheda)
        x.officina.Go(m_scheda);
    auto pp_officina = report::tablePipeline(QStringLiteral("PP_OFFICINA"), x.officina, true);
    pp_officina->enabled = scheda;
    pp_officina->tag = scheda ? 0 : 1;
    // Each printed line puts the article on its record; any other line
    // switches the article pipeline off, which prints no article fields
    // just as a table off its records would.
    pp_stampa->traversal = [&](report::Pipeline &) {
        const QString speciale = Codice_riga_speciale(x.buffer.GetTrimString("ARTICOLO"));
        const uint32_t rec = ricRecord(x.buffer, "RECART");
        pp_articoli->enabled =
            x.buffer.GetTrimString("TIPO").toUpper() == u"A" && (speciale.isEmpty() || speciale == u".7") && rec > 0;
        if (pp_articoli->enabled)
            x.articoli.Go(rec);
    };
    std::vector<report::Pipeline *> pipeline{pp_stampa.get(), pp_ricevute.get(), pp_clienti.get(),
                                             pp_ditta.get(),  pp_articoli.get(), pp_officina.get()};
    for (report::Pipeline *p : pipeline)
        rep.attach(p);
    if (designer) {
        if (!rep.templateFileName.trimmed().isEmpty())
            rep.showDesigner();
        for (report::Pipeline *p : pipeline)
            rep.detach(p);
        return {};
    }
    const Totali_ricevuta &T = totali;
    // Each slot's "++" amounts are its environmental contribution, not
    // among its expenses (as TSPE leaves them out).
    std::array<double, 6> eco{};
    for (int k = 0; k < T.riepilogo.usate && k < int(eco.size()); ++k)
        eco[size_t(k)] = T.riepilogo.righe[k].spese_marcate;
    Etichette_totali_documento(rep, {.riepilogo = T.riepilogo,
                                     .tmer = T.tmer,
                                     .tsco = T.tsco,
                                     .tspe = T.tspe,
                                     .tnet = T.tnet,
                                     .timp = T.timp,
                                     .tiva = T.tiva,
                                     .tgen = T.tgen,
                                     .iva_non_detraibile = T.iva_non_detraibile,
                                     .teco = T.ecocontributo,
                                     .eco = eco,
                                     .con_eco = true,
                                     .rifila = true,
                                     .spese_senza_marcate = true});
    QString sconto_merce;
    if (T.sconto_merce != 0) {
        x.tab_mag.GoTop();
        const QString codice = Campo_maiuscolo(x.tab_mag, "SCO_MERCE");
        x.tab_iva.SetOrder(1);
        const QString iva =
            !codice.isEmpty() && x.tab_iva.Seek(codice) ? x.tab_iva.GetTrimString("DESCRIZION") : QString();
        sconto_merce = QStringLiteral("Sconto Incondizionato Merce : € ") +
                       Importo_etichetta(T.sconto_merce).trimmed() + u' ' + iva;
    }
    Imposta_etichetta(rep, QStringLiteral("LBS_DSCONTOMERCE"), sconto_merce);
    QString pagamento;
    Tabella &tpa = x.tab_tpa;
    for (uint32_t r = 1; r <= tpa.RecCount() && pagamento.isEmpty(); ++r) {
        tpa.Go(r);
        if (!tpa.IsDeleted() && tpa.GetTrimString("CODICE").toUpper() == testata.tipopagcas.trimmed().toUpper())
            pagamento = tpa.GetTrimString("DESC");
    }
    Imposta_etichetta(rep, QStringLiteral("LBS_TIPOPAG"), pagamento);
    Imposta_etichetta(rep, QStringLiteral("LBS_ANNULLATA"),
                      m_annullata ? QStringLiteral("*** ANNULLATA ***") : QString());
    Imposta_etichetta(rep, QStringLiteral("LBS_UTENTE"),
                      Sessione_corrente().Codice_utente + QStringLiteral(" - ") + Sessione_corrente().Nome_utente);
    const bool stampa = nuovo || Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vuole ristampare il Documento ?"),
                                                 QStringLiteral(" Stampa "), 292) == Si;
    if (stampa) {
        QString errore;
        const bool ok = rep.print(&errore);
        if (stampata)
            *stampata = ok;
    }
    // The PDF copy after the print, whatever the answer above.
    QString copia;
    if (opzioni.genera_pdf) {
        const QString cartella = Cartella_documenti(testata.data, QStringLiteral("RICEVUTE"), false);
        if (!cartella.isEmpty())
            copia = Copia_pdf_documento(
                rep, cartella, Nome_pdf_ricevuta(testata.numero, testata.data, causale.sezionale, causale.contatore));
    }
    for (report::Pipeline *p : pipeline)
        rep.detach(p);
    return copia;
}

namespace {

// The record of an article or misc line's code (0 for the other lines or a
// code not found), the misc code's kinds and whether the line goes by its
// amount.
struct Codice_ric
{
    uint32_t record = 0;
    int tc = 0, ti = 0;
    bool valore = false;
};
Codice_ric Cerca_codice_ric(Archivi_cliente &x, const QString &tipo, const QString &codice, const QString &speciale)
{
    Codice_ric c;
    if (!codice.isEmpty() && speciale != u".1" && speciale != u".2" && speciale != u".3" && speciale != u".5" &&
        (tipo == u"A" || tipo == u"V")) {
        c.record = x.cercaCodice(tipo, codice);
        if (tipo == u"V" && c.record > 0) {
            x.artvar.Go(c.record);
            c.tc = x.artvar.GetInteger("TIPOCODICE");
            c.ti = x.artvar.GetInteger("TIPOINP");
        }
    }
    c.valore = speciale == u".1" || speciale == u".3" || speciale == u".5" || (c.tc == 1 && c.ti == 1);
    return c;
}

// A receipt line from a picked order or quote line on t.
Nuova_riga_ricevuta Riga_presa_ric(Tabella &t, Tabella &tab_iva, const QString &tipo, const QString &codice,
                                   const QString &speciale, QString iva, double qta, bool valore)
{
    if (speciale != u".3")
        Codice_iva_riga(tab_iva, 0, QString(), iva);
    Nuova_riga_ricevuta n;
    n.tipo = speciale.isEmpty() ? tipo : QStringLiteral("V");
    n.articolo = codice;
    n.desc = t.GetTrimString("DESC");
    n.um = speciale == u".3" ? QString() : t.GetTrimString("UM");
    n.iva = iva;
    n.qta = speciale == u".3" ? 0.0 : qta;
    n.prezzo_dato = speciale != u".3" && speciale != u".1" && speciale != u".5";
    n.prezzo = t.GetDouble("PREZZO");
    n.sconto1 = t.GetDouble("SCONTO1");
    n.sconto2 = t.GetDouble("SCONTO2");
    n.scontolist = t.GetDouble("SCONTOLIST");
    n.importo = valore ? t.GetDouble("IMPORTO") : 0.0;
    return n;
}

// Whether the user accepts the discounts and job of a further document
// that differ from the receipt's (titolo: the question's title).
bool Accetta_condizioni_ric(const Testata_ricevuta &testata, double s1, double s2, int commessa, const QString &titolo)
{
    auto accetta = [&](const QString &testo) { return Chiedi_conferma(testo, titolo, 292) == Si; };
    if (s1 != testata.sconto1 &&
        !accetta(QStringLiteral("ATTENZIONE ! La % di sconto 1 è diversa da quella selezionata nel Documento. "
                                "Accetti ?")))
        return false;
    if (s2 != testata.sconto2 &&
        !accetta(QStringLiteral("ATTENZIONE ! La % di sconto 2 è diversa da quella selezionata nel Documento. "
                                "Accetti ?")))
        return false;
    if (commessa != testata.commessa &&
        !accetta(QStringLiteral("ATTENZIONE ! Il n° commessa è diverso da quello selezionato nel Documento. "
                                "Accetti ?")))
        return false;
    return true;
}

// The step under way on the status bar (stato) and its second panel.
void Passo_ric(const Ricevuta_fiscale &r, const QString &testo, const QString &attesa)
{
    if (r.stato)
        r.stato(testo);
    if (r.avanzamento)
        r.avanzamento(attesa);
}

} // namespace

Tabella &Ricevuta_fiscale::Righe_ordine()
{
    return d->ordric;
}

bool Ricevuta_fiscale::Apri_ordine(uint32_t record_ordine)
{
    Impl &x = *d;
    Tabella &oc = x.ordcli;
    oc.Refresh();
    if (Sola_lettura() || m_concluso || !Record_vivo(oc, record_ordine))
        return false;
    oc.Go(record_ordine);
    const int numero_ordine = int(oc.GetLong("NUMERO"));
    const QDate data_ordine = oc.GetDate("DATA");
    if (oc.GetInteger("MMCC") != testata.mmcc || oc.GetInteger("SSSS") != testata.ssss || testata.ssss == 0 ||
        oc.GetTrimString("STATO").toUpper() == u"E" || numero_ordine <= 0 ||
        Ordine_preso(ordini_presi, numero_ordine, data_ordine)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Il Cliente non ha Ordini Aperti."));
        return false;
    }
    const QString sigla = oc.GetTrimString("SIGLA_ORD");
    const double s1 = oc.GetDouble("SCONTO1"), s2 = oc.GetDouble("SCONTO2");
    const int commessa = int(oc.GetLong("COMMESSA"));
    if (!ordini_presi.isEmpty()) {
        if (!Accetta_condizioni_ric(testata, s1, s2, commessa, QStringLiteral("Selezione Ordine")))
            return false;
    }
    if (!Blocca_ordine(record_ordine))
        return false;
    x.ordine_aperto = record_ordine;
    Passo_ric(*this, QStringLiteral(" Caricamento dati Ordine in corso"), QStringLiteral(" Attendere ..."));
    if (ordini_presi.isEmpty()) {
        testata.sconto1 = s1;
        testata.sconto2 = s2;
        testata.commessa = commessa;
    }
    Tabella &p = x.ordric;
    p.CloseIndexes(); // a new order starts in record order
    Archivi_documento::Svuota({&p});
    Tabella &om = x.ordmovc;
    om.Refresh();
    om.SetOrder(1);
    om.SetSoftSeek(true);
    om.Seek(Chiave_numero_data(numero_ordine, data_ordine));
    om.SetSoftSeek(false);
    std::vector<uint32_t> righe;
    for (; !om.Eof() && om.GetLong("NUMERO") == numero_ordine && om.GetDate("DATA") == data_ordine; om.Skip(1))
        if (!om.IsDeleted())
            righe.push_back(om.RecNo());
    bool titolo = false;
    for (uint32_t riga : righe) {
        om.Go(riga);
        const QString tipo = om.GetTrimString("TIPO").toUpper(), codice = om.GetTrimString("ARTICOLO").toUpper();
        const QString speciale = Codice_riga_speciale(codice);
        const double residuo = Arrotonda(3, om.GetDouble("QTAORD") - om.GetDouble("QTACONS"));
        const Codice_ric cc = Cerca_codice_ric(x, tipo, codice, speciale);
        const uint32_t recart = cc.record;
        const bool valore = cc.valore;
        if (residuo <= 0 && !valore)
            continue;
        if (!titolo) {
            titolo = true;
            p.AppendBlank();
            p.ReplaceLong("NUMERO", numero_ordine);
            p.ReplaceString("SIGLA", sigla);
            p.ReplaceDate("DATA", data_ordine);
            p.ReplaceString("ARTICOLO", QStringLiteral(".3"));
            p.ReplaceString("DESC", QStringLiteral("Ordine N. ") + QString::number(numero_ordine) +
                                        (sigla.isEmpty() ? QString() : u'/' + sigla) + QStringLiteral(" del ") +
                                        Data_testo(data_ordine));
            p.ReplaceDouble("PUNORD", record_ordine);
            p.ReplaceLogical("SELEZIONE", true);
            p.Commit();
        }
        om.Go(riga);
        p.AppendBlank();
        Copia_record(p, om);
        p.ReplaceString("SIGLA", sigla);
        p.ReplaceString("TIPO", tipo);
        p.ReplaceString("ARTICOLO", codice);
        p.ReplaceString("UM", om.GetTrimString("UM").toUpper());
        p.ReplaceString("IVA", om.GetTrimString("IVA").toUpper());
        p.ReplaceDouble("PUNTA", riga);
        p.ReplaceDouble("PUNORD", record_ordine);
        p.ReplaceDouble("RECART", recart);
        p.ReplaceDouble("QTA", std::max(0.0, residuo));
        p.ReplaceDouble("TIPOCODICE", cc.tc);
        p.ReplaceDouble("TIPOINP", cc.ti);
        p.ReplaceDouble("IMPORTO", valore ? om.GetDouble("IMPORTO")
                                          : Importo_riga({.articolo = codice,
                                                          .quantita = residuo,
                                                          .prezzo = om.GetDouble("PREZZO"),
                                                          .sconto1 = om.GetDouble("SCONTO1"),
                                                          .sconto2 = om.GetDouble("SCONTO2"),
                                                          .sconto3 = om.GetDouble("SCONTOLIST")}));
        bool scelta = !valore && (tipo == u"A" || tipo == u"V") && !(tipo == u"A" && recart == 0);
        if (scelta && tipo == u"A") {
            Parametri_disponibilita pd = Disponibilita_ric(causale, testata, opzioni, recart, residuo, false);
            scelta = Controllo_disponibilita(x.articoli, x.tab_mag, pd);
        }
        p.ReplaceLogical("SELEZIONE", scelta);
        p.Commit();
    }
    p.GoTop();
    return true;
}

bool Ricevuta_fiscale::Riga_ordine_sceglibile(uint32_t riga, bool messaggi)
{
    Impl &x = *d;
    Tabella &p = x.ordric;
    p.Go(riga);
    if (p.Eof() || p.IsDeleted())
        return false;
    const QString tipo = p.GetTrimString("TIPO").toUpper();
    const QString speciale = Codice_riga_speciale(p.GetTrimString("ARTICOLO"));
    if (tipo != u"A" && tipo != u"V" && speciale != u".1" && speciale != u".3" && speciale != u".5") {
        if (messaggi)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice non selezionabile"));
        return false;
    }
    const uint32_t recart = ricRecord(p, "RECART");
    if (tipo != u"A" || recart == 0 || !speciale.isEmpty())
        return true;
    Parametri_disponibilita pd = Disponibilita_ric(causale, testata, opzioni, recart, p.GetDouble("QTA"), messaggi);
    const bool ok = Controllo_disponibilita(x.articoli, x.tab_mag, pd);
    p.Go(riga);
    return ok;
}

bool Ricevuta_fiscale::Quantita_ordine_modificabile(uint32_t riga)
{
    Tabella &p = d->ordric;
    p.Go(riga);
    if (p.Eof() || p.IsDeleted() || p.GetInteger("ELIMINATO") == 1)
        return false;
    const QString speciale = Codice_riga_speciale(p.GetTrimString("ARTICOLO"));
    return speciale != u".1" && speciale != u".3" && speciale != u".5" &&
           !(p.GetInteger("TIPOCODICE") == 1 && p.GetInteger("TIPOINP") == 1);
}

bool Ricevuta_fiscale::Quantita_riga_ordine(uint32_t riga, double &qta)
{
    Impl &x = *d;
    Tabella &p = x.ordric;
    p.Go(riga);
    if (p.Eof() || p.IsDeleted())
        return false;
    const double residuo = Arrotonda(3, p.GetDouble("QTAORD") - p.GetDouble("QTACONS"));
    if (qta <= 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile selezionare una Qtà minore o uguale a zero"));
        return false;
    }
    if (Arrotonda(3, qta) > residuo + 1e-9) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Qtà Ordine non disponibile"));
        return false;
    }
    if (opzioni.quantita_intere && qta != std::trunc(qta)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà con decimali"));
        return false;
    }
    bool scelta = true;
    const uint32_t recart = ricRecord(p, "RECART");
    if (p.GetTrimString("TIPO").toUpper() == u"A" && recart > 0 &&
        Codice_riga_speciale(p.GetTrimString("ARTICOLO")).isEmpty()) {
        Parametri_disponibilita pd = Disponibilita_ric(causale, testata, opzioni, recart, qta, true);
        scelta = Controllo_disponibilita(x.articoli, x.tab_mag, pd);
        p.Go(riga);
    }
    if (!scelta)
        qta = residuo;
    p.ReplaceLogical("SELEZIONE", scelta);
    p.Commit();
    return true;
}

void Ricevuta_fiscale::Scegli_righe_ordine(bool tutte)
{
    Tabella &p = d->ordric;
    for (uint32_t i = 1; i <= p.RecCount(); ++i) {
        p.Go(i);
        if (p.Eof() || p.IsDeleted())
            continue;
        const bool scelta = tutte && Riga_ordine_sceglibile(i, false);
        p.Go(i);
        p.ReplaceLogical("SELEZIONE", scelta);
        p.Commit();
    }
    p.GoTop();
}

double Ricevuta_fiscale::Residuo_ordine()
{
    Tabella &p = d->ordric;
    double totale = 0;
    for (uint32_t i = 1; i <= p.RecCount(); ++i) {
        p.Go(i);
        if (p.Eof() || p.IsDeleted())
            continue;
        const QString um = ricUm(p.GetString("UM"));
        if (um != u"SM" && um != u"OM")
            totale = Arrotonda(2, totale + p.GetDouble("IMPORTO"));
    }
    p.GoTop();
    return totale;
}

int Ricevuta_fiscale::Preleva_ordine()
{
    Impl &x = *d;
    Tabella &p = x.ordric;
    Passo_ric(*this, QStringLiteral(" Verifica in corso"), QStringLiteral(" Attendere ..."));
    bool da_prendere = false, da_eliminare = false;
    for (uint32_t i = 2; i <= p.RecCount(); ++i) {
        p.Go(i);
        if (p.IsDeleted())
            continue;
        if (p.GetInteger("ELIMINATO") == 1)
            da_eliminare = true;
        else if (p.GetLogical("SELEZIONE") && Codice_riga_speciale(p.GetTrimString("ARTICOLO")) != u".3")
            da_prendere = true;
    }
    // No order line gives more than its residual.
    for (uint32_t i = 2; da_prendere && i <= p.RecCount(); ++i) {
        p.Go(i);
        if (p.IsDeleted() || !p.GetLogical("SELEZIONE") || p.GetInteger("ELIMINATO") == 1 || ricRecord(p, "PUNTA") == 0)
            continue;
        const QString speciale = Codice_riga_speciale(p.GetTrimString("ARTICOLO").toUpper());
        if (speciale == u".1" || speciale == u".3" || speciale == u".5" ||
            (p.GetInteger("TIPOCODICE") == 1 && p.GetInteger("TIPOINP") == 1))
            continue;
        if (Arrotonda(3, p.GetDouble("QTA")) > Arrotonda(3, p.GetDouble("QTAORD") - p.GetDouble("QTACONS")) + 1e-9) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Qtà Ordine non disponibile"));
            return -1;
        }
    }
    if (!da_prendere && !da_eliminare) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSelezionare almeno un codice da importare nel Documento."));
        return -1;
    }
    int presi = 0;
    if (da_prendere)
        Passo_ric(*this, QStringLiteral(" Prelevamento dati Ordine in corso"), QStringLiteral(" Attendere ..."));
    for (uint32_t i = 1; da_prendere && i <= p.RecCount(); ++i) {
        p.Go(i);
        if (p.IsDeleted() || !p.GetLogical("SELEZIONE") || p.GetInteger("ELIMINATO") == 1)
            continue;
        const QString tipo = p.GetTrimString("TIPO").toUpper(), codice = p.GetTrimString("ARTICOLO").toUpper();
        const QString speciale = Codice_riga_speciale(codice);
        const bool valore = speciale == u".1" || speciale == u".3" || speciale == u".5" ||
                            (p.GetInteger("TIPOCODICE") == 1 && p.GetInteger("TIPOINP") == 1);
        const bool ammesso = tipo == u"A" || tipo == u"V" || (tipo.isEmpty() && speciale == u".3");
        if (!ammesso || (p.GetDouble("QTA") <= 0 && !valore) || (tipo == u"A" && ricRecord(p, "RECART") == 0))
            continue;
        Nuova_riga_ricevuta n = Riga_presa_ric(p, x.tab_iva, tipo, codice, speciale, p.GetTrimString("IVA"),
                                               Arrotonda(3, p.GetDouble("QTA")), valore);
        if (ricRecord(p, "PUNTA") > 0) {
            n.riga_ordine = ricRecord(p, "PUNTA");
            n.ordine = int(p.GetLong("NUMERO"));
            n.data_ordine = p.GetDate("DATA");
            n.dettaglio = p.GetInteger("DETTAGLIO");
            n.residuo = Arrotonda(3, p.GetDouble("QTAORD") - p.GetDouble("QTACONS"));
        } else {
            // The title row: the description of the order, no reference.
            n.ordine = int(p.GetLong("NUMERO"));
        }
        if (!Aggiungi_riga(n))
            continue;
        if (n.riga_ordine == 0 && n.ordine > 0) {
            Tabella &b = x.buffer;
            b.ReplaceLong("ORDINE", n.ordine);
            b.ReplaceDate("DATAORD", p.GetDate("DATA"));
            b.Commit();
        }
        if (presi++ == 0)
            ordini_presi += Voce_ordine_preso(int(p.GetLong("NUMERO")), p.GetDate("DATA"), x.ordine_aperto);
    }
    const uint32_t ordine = x.ordine_aperto;
    if (da_eliminare &&
        Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSono stati selezionati Articoli Residui da eliminare "
                                       "dall'Ordine.\n\nSi è sicuri di procedere con l'operazione ?"),
                        QStringLiteral(" Ordine "), 292) == Si) {
        Passo_ric(*this, QStringLiteral(" Eliminazione Residui in corso"), QStringLiteral(" Attendere ..."));
        p.Go(1);
        const int numero_ordine = int(p.GetLong("NUMERO"));
        const QDate data_ordine = p.GetDate("DATA");
        const uint32_t testata_ordine = ordine > 0 ? ordine : ricRecord(p, "PUNORD");
        Tabella catalogo(QStringLiteral("TABM2"));
        Elimina_residui_ordini({.testate = &x.ordcli,
                                .righe = &x.ordmovc,
                                .lavoro = &p,
                                .articoli = &x.articoli,
                                .artvar = &x.artvar,
                                .tab_iva = &x.tab_iva,
                                .tabm2 = &catalogo,
                                .record_testata = testata_ordine,
                                .numero = numero_ordine,
                                .data = data_ordine.toString(QStringLiteral("dd.MM.yyyy")),
                                .cliente = true});
        catalogo.Close();
    }
    Archivi_documento::Svuota({&p});
    x.ordine_aperto = 0;
    if (presi == 0 && !Caricato() && ordine > 0) {
        x.ordcli.Unlock(ordine);
        x.ordini_bloccati.erase(std::remove(x.ordini_bloccati.begin(), x.ordini_bloccati.end(), ordine),
                                x.ordini_bloccati.end());
    }
    return presi;
}

void Ricevuta_fiscale::Abbandona_ordine()
{
    Impl &x = *d;
    Archivi_documento::Svuota({&x.ordric});
    const uint32_t ordine = x.ordine_aperto;
    x.ordine_aperto = 0;
    if (ordine == 0 || Caricato())
        return;
    x.ordcli.Go(ordine);
    if (!Ordine_preso(ordini_presi, int(x.ordcli.GetLong("NUMERO")), x.ordcli.GetDate("DATA"))) {
        x.ordcli.Unlock(ordine);
        x.ordini_bloccati.erase(std::remove(x.ordini_bloccati.begin(), x.ordini_bloccati.end(), ordine),
                                x.ordini_bloccati.end());
    }
}

bool Ricevuta_fiscale::Stampa_prelievo(const Lista_prelievo &l)
{
    Documento_lista_prelievo p;
    p.modello = QStringLiteral("PRELFAT");
    p.condizione = QStringLiteral("TIPO=\"A\" .AND. ELIMINATO=0");
    p.documento =
        Caricato() ? QStringLiteral("Documento n. ") + QString::number(testata.numero) : QStringLiteral("Documento ");
    p.data = testata.data;
    return Stampa_lista_prelievo(d->buffer, d->articoli, d->ditta, p, l);
}

void Ricevuta_fiscale::Disegna_prelievo()
{
    Disegna_lista_prelievo(d->buffer, d->articoli, d->ditta, QStringLiteral("PRELFAT"));
}

void Ricevuta_fiscale::Ordina_prelievo(int ordinamento)
{
    Ordina_buffer_ordini(d->ordric, QStringLiteral("_ORDRIC1"), ordinamento);
}

int Ricevuta_fiscale::Preleva_preventivo(uint32_t record_preventivo)
{
    if (Sola_lettura() || m_concluso)
        return -1;
    Impl &x = *d;
    Tabella testate(QStringLiteral("PREVENTI")), righe(QStringLiteral("PREVEMOV"));
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&testate, &righe}, {QStringLiteral("PREVENTI"), QStringLiteral("PREVEMOV")}, catalogo,
                      true))
        return -1;
    if (!Record_vivo(testate, record_preventivo))
        return -1;
    testate.Go(record_preventivo);
    const int numero = int(testate.GetLong("NUMERO"));
    const QDate data = testate.GetDate("DATA");
    const QString stato = testate.GetTrimString("STATO").toUpper();
    if (numero <= 0 || testate.GetInteger("MMCC") != testata.mmcc || testate.GetInteger("SSSS") != testata.ssss ||
        testata.ssss == 0 || !(stato.isEmpty() || stato == u"A"))
        return -1;
    const double s1 = testate.GetDouble("SCONTO1"), s2 = testate.GetDouble("SCONTO2");
    const int commessa = int(testate.GetLong("COMMESSA"));
    if (x.buffer.RecCount() == 0) {
        testata.sconto1 = s1;
        testata.sconto2 = s2;
        testata.commessa = commessa;
    } else {
        if (!Accetta_condizioni_ric(testata, s1, s2, commessa, QStringLiteral("Selezione Preventivo")))
            return -1;
    }
    int aggiunte = 0;
    bool titolo = false;
    for (Prima_riga_documento(righe, numero, data);
         !righe.Eof() && righe.GetLong("NUMERO") == numero && righe.GetDate("DATA") == data; righe.Skip(1)) {
        if (righe.IsDeleted())
            continue;
        const QString tipo = righe.GetTrimString("TIPO").toUpper(), codice = righe.GetTrimString("ARTICOLO").toUpper();
        const QString speciale = Codice_riga_speciale(codice);
        const Codice_ric cc = Cerca_codice_ric(x, tipo, codice, speciale);
        const uint32_t rec = cc.record;
        const bool valore = cc.valore;
        double qta = Arrotonda(3, righe.GetDouble("QTA"));
        const bool usata =
            (tipo == u"A" || tipo == u"V" || (tipo.isEmpty() && speciale == u".3")) && (qta > 0 || valore);
        // Codes not taken: vehicles, articles not found, ".4" and ".6" to ".9".
        const bool presa = usata && ((tipo == u"A" && rec > 0) || (tipo == u"V" && rec > 0 && speciale.isEmpty()) ||
                                     speciale == u".1" || speciale == u".2" || speciale == u".3" || speciale == u".5");
        if (!presa)
            continue;
        if (!titolo) {
            titolo = true;
            Nuova_riga_ricevuta t;
            t.tipo = QStringLiteral("V");
            t.articolo = QStringLiteral(".3");
            t.desc =
                QStringLiteral("Offerta n. ") + QString::number(numero) + QStringLiteral(" del ") + Data_testo(data);
            Aggiungi_riga(t);
        }
        if (tipo == u"A" && rec > 0) {
            Parametri_disponibilita pd = Disponibilita_ric(causale, testata, opzioni, rec, qta, true);
            if (!Controllo_disponibilita(x.articoli, x.tab_mag, pd))
                qta = 0;
        }
        const Nuova_riga_ricevuta n =
            Riga_presa_ric(righe, x.tab_iva, tipo, codice, speciale, righe.GetTrimString("IVA").toUpper(), qta, valore);
        if (Aggiungi_riga(n))
            ++aggiunte;
    }
    return aggiunte;
}

} // namespace vorn
