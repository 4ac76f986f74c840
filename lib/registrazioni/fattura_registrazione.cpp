#include "lib/registrazioni/fattura_registrazione.h"
#include "lib/documenti/base/pagamento_cassa.h"
#include "lib/documenti/campi_testata.h"

#include "lib/anagrafiche/dati_fattura_elettronica.h"
#include "lib/anagrafiche/password_agente.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/regole_tabelle.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/fido.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/numerazione.h"
#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/base/scadenze.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/documenti/depositi_clienti.h"
#include "lib/documenti/documento_base.h"
#include "lib/documenti/movimenti_automatici.h"
#include "lib/documenti/progressivi_clienti.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/conti.h"
#include "lib/registrazioni/base/fattura_ddt.h"
#include "lib/registrazioni/base/imballi_documento.h"
#include "lib/registrazioni/base/ordini_movimento.h"
#include "lib/registrazioni/base/saldi_fatture.h"
#include "lib/registrazioni/base/totali_fattura.h"
#include "lib/registrazioni/schede_officina.h"
#include "platform/table/table_files.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vorn {

namespace {

QString chiave(int numero, const QDate &data, int causale)
{
    return Numero_con_spazi(numero, 6) + Data_chiave(data) + Numero_con_spazi(causale, 3);
}

bool unitaSenzaValore(const QString &um)
{
    const QString u = um.trimmed().toUpper().left(2);
    return u == u"SM" || u == u"OM" || u == u"IM";
}

// Special codes whose value is their amount.
bool valoreImporto(const QString &speciale)
{
    return !speciale.isEmpty() && speciale != u".2";
}

bool inElenco(const QString &tipo, const char *tipi)
{
    return !tipo.isEmpty() && QString::fromLatin1(tipi).contains(tipo);
}

// The discounts of a header.
// The value a stored line posted: 0 for free goods and warranty, its
// amount for a special line, else quantity x price less line and document
// discounts.
double valoreRiga(const Table &r, const Sconti_documento &s)
{
    const QString articolo = r.GetTrimString("ARTICOLO");
    const QString speciale = Codice_riga_speciale(articolo);
    if (unitaSenzaValore(r.GetString("UM")) || r.GetTrimString("GARANZIA").toUpper() == u"S")
        return 0;
    if (valoreImporto(speciale))
        return Arrotonda(2, r.GetDouble("IMPORTO"));
    return Arrotonda(2, Importo_riga_record(r, 2, articolo, r.GetDouble("QTA"), s));
}

// The stored version of a changed invoice, read under its lock.
struct Salvata
{
    int numero = 0, causale = 0, mmcc = 0, ssss = 0, entrata = 0, uscita = 0, serie = 0;
    QDate data;
    QString tipo;
    Sconti_documento sconti;
    double acconto = 0, totale = 0, punti = 0, netto = 0, incasso = 0;
    QDate data_incasso;
};

int serieFatturato(const Table &causali)
{
    return Campo_maiuscolo(causali, "FATTURATO1") == u"S" ? 1 : Campo_maiuscolo(causali, "FATTURATO2") == u"S" ? 2 : 0;
}

// The stored header (current in fatture) and its causal's turnover series.
Salvata leggiSalvata(Tabella &fatture, Tabella &causamag)
{
    Salvata s;
    s.numero = fatture.GetLong("NUMERO");
    s.data = fatture.GetDate("DATA");
    s.causale = fatture.GetInteger("CODCAUSA");
    s.tipo = fatture.GetTrimString("TIPO_CAUSA").toUpper();
    s.mmcc = fatture.GetInteger("MMCC");
    s.ssss = fatture.GetInteger("SSSS");
    s.entrata = Deposito_valido(fatture.GetInteger("DEPENTRATA"));
    s.uscita = Deposito_valido(fatture.GetInteger("DEPUSCITA"));
    s.sconti = {fatture.GetDouble("SCONTO1"), fatture.GetDouble("SCONTO2"), fatture.GetDouble("SCONTOPAG")};
    s.acconto = fatture.GetDouble("ACCONTO");
    s.totale = fatture.GetDouble("TGEN");
    s.punti = fatture.GetDouble("TPUN");
    s.netto = fatture.GetDouble("TNET");
    s.incasso = fatture.GetDouble("INCASSO");
    s.data_incasso = fatture.GetDate("DATAINCEC");
    if (s.causale >= 1 && uint32_t(s.causale) <= causamag.RecCount()) {
        causamag.Go(uint32_t(s.causale));
        s.serie = serieFatturato(causamag);
    }
    return s;
}

// The hand-over record and the turnover series of the stored invoice
// (current in fatture), for its locks; causamag is left where it was.
struct Salvata_blocchi
{
    uint32_t totfat = 0;
    int serie = 0;
};
Salvata_blocchi salvataBlocchi(Tabella &fatture, Tabella &causamag, Tabella &totfat)
{
    const uint32_t causale = causamag.RecNo();
    const Salvata s = leggiSalvata(fatture, causamag);
    if (causale > 0 && causale <= causamag.RecCount())
        causamag.Go(causale);
    Salvata_blocchi b{.totfat = 0, .serie = s.serie};
    totfat.Refresh();
    totfat.SetOrder(1);
    if (totfat.Seek(Data_chiave(s.data) + Numero_con_spazi(s.numero, 6) + Numero_con_spazi(s.causale, 3)) &&
        !totfat.IsDeleted())
        b.totfat = totfat.RecNo();
    return b;
}

// The stored version's turnover taken off the customer.
bool stornaFatturato(Tabella &clstofat, const Salvata &s)
{
    return Aggiorna_fatturato_cliente(clstofat, {.applica = false,
                                                 .mmcc = s.mmcc,
                                                 .ssss = s.ssss,
                                                 .data_documento = Data_testo(s.data),
                                                 .tipo_documento = s.tipo,
                                                 .serie = s.serie,
                                                 .importo = s.netto,
                                                 .punti = s.punti,
                                                 .totale = s.totale,
                                                 .incassato = s.acconto});
}

// The live records of the stored document in a table ordered by number,
// date and causal (the causal's field named campo).
std::vector<uint32_t> recordDocumento(Tabella &t, int ordine, const Salvata &s, const char *campo)
{
    std::vector<uint32_t> v;
    t.SetOrder(ordine);
    t.SetSoftSeek(true);
    t.Seek(chiave(s.numero, s.data, s.causale));
    t.SetSoftSeek(false);
    for (;
         !t.Eof() && t.GetLong("NUMERO") == s.numero && t.GetDate("DATA") == s.data && t.GetInteger(campo) == s.causale;
         t.Skip(1))
        if (!t.IsDeleted())
            v.push_back(t.RecNo());
    return v;
}

// The balance-register row of the stored document.
uint32_t rigaSaldo(Tabella &fe, const Salvata &s)
{
    return Trova_riga_saldo(fe, s.numero, s.data, s.causale);
}

// The stock settings of TAB_MAG the posting follows.
struct Gestioni
{
    bool consegna_cliente = false, diretto = false, lotti = false, depositi = false;
};

Gestioni gestioni(Tabella &mag)
{
    // Stock at customers: the one rule of the transport documents too.
    const Gestione_depositi presso_clienti = Leggi_gestione_depositi(mag);
    mag.GoTop();
    Gestioni g;
    g.consegna_cliente = presso_clienti.attiva;
    g.diretto = presso_clienti.diretto;
    g.lotti = Campo_maiuscolo(mag, "GES_LOTTI") == u"S";
    g.depositi = Campo_maiuscolo(mag, "DEPOSITI") == u"S" || Campo_maiuscolo(mag, "COLORI") == u"S" ||
                 Campo_maiuscolo(mag, "TAGLIE") == u"S";
    return g;
}

// The records the posting of the buffer lines changes, added to the lock
// set (taken with the others in the one global order): for a live line its
// article or vehicle, frame, deposit row and packaging with the customer's
// balance; for a stored line (a removed one too) the same as loaded.
// depositi and the packaging tables are null when not in use; nuove off:
// only the stored versions (a deletion).
struct Record_righe
{
    Tabella &articoli, &mezzi, &mezzitel;
    Tabella *depositi = nullptr, *imballi = nullptr, *imbcli = nullptr;
};

void bloccaRighe(Blocchi_documento &blocchi, Tabella &b, const Record_righe &t, bool nuove)
{
    auto record = [&b](const std::string &campo) { return uint32_t(std::max(0, b.GetInteger(campo.c_str()))); };
    auto versione = [&](const std::string &sfx) {
        const QString tipo = b.GetTrimString(("TIPO" + sfx).c_str()).toUpper();
        if (tipo == u"A")
            blocchi.Record(t.articoli, record("RECART" + sfx));
        else if (tipo == u"M")
            blocchi.Record(t.mezzi, record("RECART" + sfx));
        blocchi.Record(t.mezzitel, record("RECTEL" + sfx));
        if (t.depositi)
            blocchi.Record(*t.depositi, record("DEPART" + sfx));
        if (t.imballi && t.imbcli)
            for (const char *k : {"1", "2"}) {
                blocchi.Record(*t.imballi, record("PIMB" + std::string(k) + sfx));
                blocchi.Record(*t.imbcli, record("CIMB" + std::string(k) + sfx));
            }
    };
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        // One pending input taken off the queue per line, unhandled.
        Togli_messaggio_in_coda();
        Torna_su_riga(b, i);
        if (nuove && !b.IsDeleted() && b.GetInteger("ELIMINATO") != 1)
            versione("");
        if (b.GetInteger("PUNTA") > 0)
            versione("PRE");
    }
}

// Lines posted and reversed inside the bracket.
struct Posta_fattura
{
    Registrazione &reg;
    Tabella &fatmov, &causamag, &articoli, &clidepar, &artlot, &ordcli, &ordmovc;
    Magazzino_documento &mm;
    Tabelle_ordine &ordini;
    Gestioni g;
    bool contratto = false; // the document invoices a contract: its frame's commitment goes

    // Consignment stock at the customer and the lot of an article line.
    // The causal was read when the posting began: read again only when
    // something moved the table.
    bool accessori(int causale, const Movimento_riga &r)
    {
        const auto suCausale = [&] {
            if (causamag.Eof() || causamag.RecNo() != uint32_t(causale))
                causamag.Go(uint32_t(causale));
        };
        suCausale();
        if (g.consegna_cliente && !Aggiorna_giacenza_presso_cliente(causamag, clidepar, articoli, g.diretto, r))
            return false;
        suCausale();
        return !g.lotti || r.lotto.trimmed().isEmpty() || Aggiorna_giacenza_lotto(causamag, artlot, g.depositi, r);
    }

    // The stored line punta reversed from its stored values with the records
    // it was loaded with; the order it delivered joins caricati.
    bool storna(uint32_t punta, const Salvata &s, const QString &tipopre, uint32_t recartpre, uint32_t rectelpre,
                uint32_t recocfpre, QString &caricati)
    {
        fatmov.Go(punta);
        if (fatmov.Eof() || fatmov.IsDeleted())
            return true;
        const QString codice = fatmov.GetTrimString("ARTICOLO");
        const QString speciale = Codice_riga_speciale(codice);
        const double qta = fatmov.GetDouble("QTA");
        const double valore = valoreRiga(fatmov, s.sconti);
        const QString nlotto = fatmov.GetTrimString("NLOTTO");
        const bool da_ordine = fatmov.GetInteger("ORDINE") > 0;
        const int colore = fatmov.GetInteger("COLORE"), taglia = fatmov.GetInteger("TAGLIA");
        const int causale = mm.causale;
        mm.causale = s.causale;
        const Movimento_riga m{.applica = false,
                               .tipo = tipopre,
                               .record_articolo = recartpre,
                               .record_telaio = rectelpre,
                               .articolo = codice,
                               .quantita = qta,
                               .valore = valore,
                               .deposito_entrata = s.entrata,
                               .deposito_uscita = s.uscita,
                               .colore = colore,
                               .taglia = taglia,
                               .da_ordine = da_ordine,
                               .mmcc = s.mmcc,
                               .ssss = s.ssss,
                               .lotto = nlotto,
                               .contratto = contratto};
        const bool ok = !speciale.isEmpty() || recartpre == 0 || (tipopre != u"A" && tipopre != u"M") ||
                        (mm.Progressivi(m) && (tipopre != u"A" || accessori(s.causale, m)));
        mm.causale = causale;
        if (!ok)
            return false;
        // Every code ".1" to ".9" counts as special, as in the posting: a
        // ".2" line took no order quantity, so it gives none back.
        if (speciale.isEmpty() && recocfpre > 0 && inElenco(s.tipo, "FADH")) {
            if (recocfpre <= ordmovc.RecCount()) {
                ordmovc.Go(recocfpre);
                const int numero_ordine = ordmovc.GetLong("NUMERO");
                const QDate data_ordine = ordmovc.GetDate("DATA");
                ordcli.SetOrder(1);
                if (!Ordine_preso(caricati, numero_ordine, data_ordine) &&
                    ordcli.Seek(Numero_con_spazi(numero_ordine, 6) + Data_chiave(data_ordine)))
                    caricati += Voce_ordine_preso(numero_ordine, data_ordine, ordcli.RecNo());
            }
            Consegna_ordine co;
            co.riga_ordine = recocfpre;
            co.quantita = qta;
            if (!Aggiorna_ordini(ordini, false, co))
                return false;
        }
        return true;
    }
};

// The tables of the document the save and the deletion work on.
struct Tabelle_fattura
{
    Tabella &fatture, &fatmov, &fatalt, &totfat, &tab_auv, &causamag, &mag, &cp, &agg, &buffer;
    explicit Tabelle_fattura(Documento_fattura &doc)
        : fatture(doc.Tabella_di(QStringLiteral("FATTURE"))), fatmov(doc.Tabella_di(QStringLiteral("FATMOV"))),
          fatalt(doc.Tabella_di(QStringLiteral("FATALT"))), totfat(doc.Tabella_di(QStringLiteral("TOTFAT"))),
          tab_auv(doc.Tabella_di(QStringLiteral("TAB_AUV"))), causamag(doc.Tabella_di(QStringLiteral("CAUSAMAG"))),
          mag(doc.Tabella_di(QStringLiteral("TAB_MAG"))), cp(doc.Tabella_di(QStringLiteral("CONDPAG"))),
          agg(doc.Tabella_di(QStringLiteral("TAB_AGG"))), buffer(doc.Buffer())
    {
    }
};

// A loaded invoice keeps its header lock whatever the save or the deletion
// did with the locks (record 0: nothing to keep).
struct Tenuta_testata
{
    Documento_fattura &doc;
    Tabella &fatture;
    uint32_t record;
    ~Tenuta_testata()
    {
        if (record > 0 && doc.Caricato() && doc.Record_fattura() == record)
            fatture.Rlock(record);
    }
};

bool dueLettere(const QString &s)
{
    return s.size() == 2 && s.at(0) >= u'A' && s.at(0) <= u'Z' && s.at(1) >= u'A' && s.at(1) <= u'Z';
}

int tipoRata(const QString &etichetta)
{
    return etichetta.left(2).trimmed().toInt();
}

// The questions on a stamp typed by hand where the stamp rule applies: on a
// document below the threshold it must be confirmed; above it the user
// chooses between the computed and the typed one, and whether the typed
// one is charged to the customer. False: the save stops.
bool sceltaBolloFattura(Totali_fattura::Scelta_bollo &sb)
{
    if (sb.manuale <= 0)
        return true;
    const QString titolo = QStringLiteral(" Bollo Virtuale");
    const QString manuale =
        QStringLiteral("ATTENZIONE !\n\nBollo Virtuale impostato manualmente € ") + Importo_testo(sb.manuale);
    if (sb.base <= sb.limite) {
        if (Messaggio_pulsanti(manuale + QStringLiteral("\n\nSi sta applicando il Bollo Virtuale ad un documento che "
                                                        "non\nprevede tale assegnazione.\n\nSi è sicuri ?"),
                               titolo, {QStringLiteral("No"), QStringLiteral("Si")}) != 2)
            return false;
        sb.importo = sb.manuale;
        return true;
    }
    if (sb.manuale == sb.calcolato)
        return true;
    if (Messaggio_pulsanti(manuale + QStringLiteral("\nBollo Virtuale calcolato € ") + Importo_testo(sb.calcolato) +
                               QStringLiteral("\n\nQuale importo Bollo applicare al Documento ?"),
                           titolo, {QStringLiteral("Calcolato"), QStringLiteral("Manuale")}) != 2)
        return true;
    sb.importo = sb.manuale;
    if (sb.addebitabile)
        sb.addebita = Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nSi vuole applicare al Cliente l'importo del "
                                                        "Bollo Virtuale impostato ?"),
                                         titolo, {QStringLiteral("Si"), QStringLiteral("No")}) == 1;
    return true;
}

// A deferred run asks nothing: the stamp a public body's header carries
// is its stamp, whatever the exempt amount; otherwise the computed one.
bool sceltaBolloDifferita(Totali_fattura::Scelta_bollo &sb)
{
    if (sb.manuale > 0)
        sb.importo = sb.manuale;
    return true;
}

} // namespace

struct Conferma_fattura::Impl
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella effetti{QStringLiteral("EFFETTI")}, maturato{QStringLiteral("MATURATO")},
        clstofat{QStringLiteral("CLSTOFAT")}, ordcli{QStringLiteral("ORDCLI")}, ordmovc{QStringLiteral("ORDMOVC")},
        depositi{QStringLiteral("DEPOSITI")}, clidepar{QStringLiteral("CLIDEPAR")}, artlot{QStringLiteral("ARTLOT")},
        fatest{QStringLiteral("FATEST")}, piacon{QStringLiteral("PIACON")}, tab_tpa{QStringLiteral("TAB_TPA")},
        imbmov{QStringLiteral("IMBMOV")}, imbdet{QStringLiteral("IMBDET")};
    // Opened when an invoice names a job sheet, coupon or contract, or sells
    // a used vehicle.
    Tabella officina{QStringLiteral("OFFICINA")}, offmov{QStringLiteral("OFFMOV")},
        tagliand{QStringLiteral("TAGLIAND")}, taglidet{QStringLiteral("TAGLIDET")},
        contratt{QStringLiteral("CONTRATT")}, tab_aut{QStringLiteral("TAB_AUT")}, fornitor{QStringLiteral("FORNITOR")},
        movmag{QStringLiteral("MOVMAG")}, movdet{QStringLiteral("MOVDET")};
    bool aperte = false, collegamenti_aperti = false;

    std::vector<Tabella *> tabelle()
    {
        return {&effetti, &maturato, &clstofat, &ordcli,  &ordmovc, &depositi, &clidepar,
                &artlot,  &fatest,   &piacon,   &tab_tpa, &imbmov,  &imbdet};
    }
    std::vector<Tabella *> collegamenti()
    {
        return {&officina, &offmov, &tagliand, &taglidet, &contratt, &tab_aut, &fornitor, &movmag, &movdet};
    }

    // What a save or a deletion of the invoice holds besides the documents
    // it marks and the trade-in.
    struct Blocchi_scelti
    {
        uint32_t record_fattura = 0; // 0: a new invoice, FATTURE whole
        bool maturato = false;       // the commissions accrued
        bool sola_lettura = false;   // only the header, its lines and the commissions
        bool numerazione = false;    // TAB_AUT record 1 (a new invoice's numbering)
        bool tab_auv = false;
        bool fatest = false;
        bool riga_fatest = false; // a deletion: only the document's row, record_fatest
        uint32_t record_fatest = 0;
        bool fatalt = true;         // a deletion: the document has its FATALT record
        bool imballi = false;       // the packaging movement and its lines
        uint32_t record_imbmov = 0; // the stored movement; 0 with nuovo_imbmov: IMBMOV whole
        bool nuovo_imbmov = false;  // a new movement is numbered
        bool numera_imbmov = false; // in TAB_MAG record 1
        bool righe_nuove = true;    // the live lines' records too, not only the stored ones
        uint32_t scheda = 0;        // the job sheet or coupon with its parts
        bool tagliando = false;
        uint32_t contratto = 0;
        uint32_t record_totfat = 0; // the stored hand-over record
        bool totfat_intero = true;  // a save: TOTFAT whole when that record is not known
        bool clstofat = true;       // a turnover series is moved
    };

    // The invoice's lock set, named once for the save and the deletion
    // (Blocchi_documento takes it in the global order).
    void blocchi_fattura(Blocchi_documento &blocchi, Documento_fattura &doc, Tabelle_fattura &t, const Gestioni &g,
                         const Blocchi_scelti &s)
    {
        if (s.record_fattura > 0)
            blocchi.Record(t.fatture, s.record_fattura);
        else
            blocchi.Tabella_intera(t.fatture);
        blocchi.Tabella_intera(t.fatmov);
        if (s.maturato)
            blocchi.Tabella_intera(maturato);
        if (s.sola_lettura)
            return;
        if (s.fatalt)
            blocchi.Tabella_intera(t.fatalt);
        if (s.numerazione) {
            // The accounting parameters (supplier numbering, e-invoice names) before the counters.
            tab_aut.Refresh();
            if (tab_aut.IsOpen() && tab_aut.RecCount() > 0)
                blocchi.Record(tab_aut, 1);
        }
        if (s.tab_auv)
            blocchi.Tabella_intera(t.tab_auv);
        if (s.record_totfat > 0)
            blocchi.Record(t.totfat, s.record_totfat);
        else if (s.totfat_intero)
            blocchi.Tabella_intera(t.totfat);
        if (s.clstofat)
            blocchi.Tabella_intera(clstofat);
        blocchi.Tabella_intera(effetti);
        if (g.consegna_cliente)
            blocchi.Tabella_intera(clidepar);
        if (s.fatest && s.riga_fatest)
            blocchi.Record(fatest, s.record_fatest);
        else if (s.fatest)
            blocchi.Tabella_intera(fatest);
        blocchi.Tabella_intera(ordmovc);
        if (g.lotti)
            blocchi.Tabella_intera(artlot);
        if (s.imballi) {
            if (s.record_imbmov > 0) {
                blocchi.Record(imbmov, s.record_imbmov);
            } else if (s.nuovo_imbmov) {
                blocchi.Tabella_intera(imbmov);
                if (s.numera_imbmov)
                    blocchi.Record(t.mag, 1);
            }
            // A deletion touches the lines only of a stored movement.
            if (s.righe_nuove || s.record_imbmov > 0)
                blocchi.Tabella_intera(imbdet);
        }
        bloccaRighe(blocchi, t.buffer, record_righe(doc, g, s.imballi), s.righe_nuove);
        if (s.scheda > 0) {
            const Scheda_officina sc = scheda(doc, s.tagliando, s.scheda);
            blocchi.Record(sc.testate, s.scheda);
            for (uint32_t a : Articoli_scheda_officina(sc))
                blocchi.Record(sc.articoli, a);
        }
        if (s.contratto > 0)
            blocchi.Record(contratt, s.contratto);
    }

    // The packaging movement of the document; righe: its stored lines.
    Movimento_imballi_documento movimento(Documento_fattura &doc, const Opzioni_imballi &o, const QString &tipo,
                                          std::vector<uint32_t> &righe)
    {
        Movimento_imballi_documento m{doc.Tabella_di(QStringLiteral("IMBALLI")),
                                      doc.Tabella_di(QStringLiteral("IMBCLI")),
                                      imbmov,
                                      imbdet,
                                      tipo == u"N" ? QStringLiteral("N") : QStringLiteral("F"),
                                      righe};
        m.qta_imballo1 = o.qta_imballo1;
        m.qta_imballo2 = o.qta_imballo2;
        return m;
    }

    // The packaging movement a stored invoice (current in fatture) wrote.
    uint32_t movimentoSalvato(Tabella &fatture)
    {
        imbmov.Refresh();
        return Trova_movimento_imballi(fatture.GetLong("NUMERO"), fatture.GetInteger("CODCAUSA"),
                                       Data_testo(fatture.GetDate("DATA")), &imbmov, false);
    }

    Record_righe record_righe(Documento_fattura &doc, const Gestioni &g, bool imballi)
    {
        return {doc.Tabella_di(QStringLiteral("ARTICOLI")),
                doc.Tabella_di(QStringLiteral("MEZZI")),
                doc.Tabella_di(QStringLiteral("MEZZITEL")),
                g.depositi ? &depositi : nullptr,
                imballi ? &doc.Tabella_di(QStringLiteral("IMBALLI")) : nullptr,
                imballi ? &doc.Tabella_di(QStringLiteral("IMBCLI")) : nullptr};
    }

    Tabelle_permuta permuta(Documento_fattura &doc)
    {
        return {doc.Tabella_di(QStringLiteral("CLIENTI")),
                fornitor,
                piacon,
                tab_aut,
                doc.Tabella_di(QStringLiteral("MEZZI")),
                doc.Tabella_di(QStringLiteral("MEZZITEL")),
                movmag,
                movdet,
                doc.Tabella_di(QStringLiteral("CAUSAMAG")),
                doc.Tabella_di(QStringLiteral("TOTFAT")),
                depositi};
    }

    bool apri_collegamenti()
    {
        if (!collegamenti_aperti)
            collegamenti_aperti = Apri_archivi(false, collegamenti(), {}, catalogo, true);
        return collegamenti_aperti;
    }
    // A new invoice without linked documents needs only the automatisms
    // table (its numbering record is locked).
    bool apri_automatismi() { return tab_aut.IsOpen() || Apri_archivi(false, {&tab_aut}, {}, catalogo, true); }

    Scheda_officina scheda(Documento_fattura &doc, bool tagliando, uint32_t record)
    {
        return {tagliando ? tagliand : officina,
                tagliando ? taglidet : offmov,
                doc.Tabella_di(QStringLiteral("ARTICOLI")),
                tagliando,
                record,
                true};
    }

    // The contract numbero (of data, when given): the one chosen when it
    // bears that number, else the first; with numero_fattura only the one
    // that invoice took.
    uint32_t contratto(int numero, const QDate &data, uint32_t scelto, int numero_fattura = 0,
                       const QDate &data_fattura = {})
    {
        Tabella &k = contratt;
        k.Refresh();
        auto adatto = [&] {
            return !k.IsDeleted() && k.GetLong("NUMERO") == numero && (!data.isValid() || k.GetDate("DATA") == data) &&
                   (numero_fattura == 0 ||
                    (k.GetLong("NUMFAT") == numero_fattura && k.GetDate("DATFAT") == data_fattura));
        };
        if (scelto > 0 && scelto <= k.RecCount() && (k.Go(scelto), adatto()))
            return scelto;
        k.SetOrder(1);
        k.SetSoftSeek(true);
        k.Seek(Numero_con_spazi(numero, 6) + (data.isValid() ? Data_chiave(data) : QString()));
        k.SetSoftSeek(false);
        for (; !k.Eof() && k.GetLong("NUMERO") == numero; k.Skip(1))
            if (adatto())
                return k.RecNo();
        return 0;
    }

    bool apri()
    {
        if (aperte)
            return true;
        if (!Apri_archivi(false, tabelle(), {}, catalogo, true))
            return false;
        aperte = true;
        return true;
    }

    // The stock effects of the lines under a causal.
    Magazzino_documento magazzino(Documento_fattura &doc, Tabella &causamag, int causale, const Gestioni &g)
    {
        causamag.Go(uint32_t(std::max(0, causale))); // read once for the posting
        return {causamag,
                doc.Tabella_di(QStringLiteral("ARTICOLI")),
                doc.Tabella_di(QStringLiteral("MEZZI")),
                doc.Tabella_di(QStringLiteral("MEZZITEL")),
                depositi,
                clidepar,
                artlot,
                causale,
                false,
                g.depositi,
                g.lotti};
    }

    void rilascia()
    {
        for (auto elenco : {tabelle(), collegamenti()})
            for (Tabella *t : elenco)
                if (t->IsOpen())
                    t->Unlock(0);
    }

    ~Impl()
    {
        for (auto elenco : {tabelle(), collegamenti()})
            for (Tabella *t : elenco)
                if (t->IsOpen()) {
                    t->Unlock(0);
                    t->Close();
                }
        catalogo.Close();
    }
};

Conferma_fattura::Conferma_fattura(Documento_fattura &documento)
    : imballi(Leggi_opzioni_imballi()), d(std::make_unique<Impl>()), m_doc(documento)
{
}

bool Conferma_fattura::Gestione_imballi_documento()
{
    return m_doc.Imballi_documento(imballi.imballi, imballi.imballi_tutti);
}

Conferma_fattura::~Conferma_fattura() = default;

QString Nome_pdf_fattura(int numero, const QDate &data, const QString &sezionale, int contatore, const QString &tipo)
{
    QString nome;
    const QString k = tipo.trimmed().toUpper();
    if (k == u"F" || k == u"A")
        nome = QStringLiteral("fattura");
    else if (k == u"R")
        nome = QStringLiteral("fattura differita");
    else if (k == u"D")
        nome = QStringLiteral("nota di debito");
    else if (k == u"H")
        nome = QStringLiteral("fattura in acconto");
    else if (k == u"K")
        nome = QStringLiteral("autofattura");
    else if (k == u"L")
        nome = QStringLiteral("fattura proforma");
    else if (k == u"N")
        nome = QStringLiteral("nota di credito");
    else
        return {};
    QString s = QString::number(data.year() % 100).rightJustified(2, u'0') + u'_' +
                QString::number(numero).rightJustified(6, u'0');
    if (!sezionale.trimmed().isEmpty())
        s += u'-' + sezionale.trimmed();
    return s + u'_' + QString::number(contatore).rightJustified(2, u'0') + u'_' + nome + QStringLiteral(".pdf");
}

bool Conferma_fattura::Controlla_testata(bool modifica)
{
    Documento_fattura &doc = m_doc;
    const Testata_fattura &t = doc.testata;
    const Dati_causale_fattura &c = doc.causale;
    auto ferma = [&](const QString &testo, const char *campo) {
        Mostra_messaggio(testo);
        campo_errore = QString::fromLatin1(campo);
        return false;
    };
    if (!Controllo_data_documento(t.data, campo_errore, t.data_digitata))
        return false;
    if (!doc.RicercaTabella(t.data.year())) {
        campo_errore = QStringLiteral("ME_DATA");
        return false;
    }
    const Codici_testata a_video = codici_a_video.value_or(Codici_testata{t.causale, t.mmcc, t.ssss, t.pagamento});
    if (c.codice <= 0 || t.causale != c.codice || a_video.causale != c.codice)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare la causale"), "AE_CODCAUSA");
    // The causal's e-invoice type against the working year and its kind.
    const int anno = Sessione_corrente().Anno_lavoro;
    const QString elenco_autofatture = QStringLiteral("TD16|TD17|TD18|TD19|TD20|TD21|TD22|TD28");
    if (anno <= 2020 && !c.tipo_xml.isEmpty() && elenco_autofatture.contains(c.tipo_xml))
        return ferma(QStringLiteral("ATTENZIONE ! Tipo Causale XML e Anno Documento incongruente."), "AE_CODCAUSA");
    const QString ammessi = u'|' + Tipi_xml_ammessi(c.tipo.isEmpty() ? QChar() : c.tipo.at(0)).join(u'|') + u'|';
    if (anno > 2020 && (c.tipo_xml.isEmpty() || !ammessi.contains(c.tipo_xml)))
        return ferma(QStringLiteral("ATTENZIONE !\n\nCAUSALE N. ") + QString::number(t.causale) +
                         QStringLiteral(" - ") + c.descrizione + QStringLiteral("\n\nTipo Documento : ") + c.tipo +
                         QStringLiteral("\nTipo Documento XML : ") + c.tipo_xml +
                         QStringLiteral("\n\nDati incongruenti tra i due riferimenti."),
                     "AE_CODCAUSA");
    if (t.mmcc <= 0 || t.ssss <= 0 || a_video.mmcc <= 0 || a_video.ssss <= 0)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare il cliente"), "AE_MMCC");
    Tabella &clienti = doc.Tabella_di(QStringLiteral("CLIENTI"));
    clienti.Refresh();
    clienti.SetOrder(1);
    if (a_video.mmcc != t.mmcc || a_video.ssss != t.ssss ||
        !clienti.Seek(Numero_con_spazi(t.mmcc, 4) + Numero_con_spazi(t.ssss, 4)) || clienti.IsDeleted())
        return ferma(QStringLiteral("ATTENZIONE ! Cliente errato"), "AE_MMCC");
    const uint32_t record_cliente = clienti.RecNo();
    Tabella &mag = doc.Magazzino();
    if (c.tipo != u"L" && c.tipo_xml.toUpper() != u"XXXX" && !t.inviata) {
        Verifica_fattura_elettronica v;
        v.ditta = &doc.Tabella_di(QStringLiteral("DITTA"));
        v.clienti = &clienti;
        v.record_cliente = record_cliente;
        v.chiedi = opzioni.codici_tolleranti || (!opzioni.codici_rigorosi && Campo_maiuscolo(mag, "PIVACFIS") != u"S");
        const QDate inizio_fe =
            QDate::fromString(Sessione_corrente().Data_inizio_fatture_elettroniche, QStringLiteral("dd.MM.yyyy"));
        v.periodo = inizio_fe.isValid() && t.data >= inizio_fe;
        v.tipo_documento = c.tipo_xml;
        if (!Controllo_dati_fattura_elettronica(v).isEmpty()) {
            campo_errore = QStringLiteral("ED_SIGLA");
            return false;
        }
        // What the shared check lets through but the file's schema refuses:
        // provinces, register office and country are letters.
        const QString chiusura = QStringLiteral("\n\nImpossibile confermare il documento.");
        Tabella &ditta = *v.ditta;
        ditta.GoTop();
        if (!dueLettere(Campo_maiuscolo(ditta, "DI_PROSEDE")))
            return ferma(QStringLiteral("ATTENZIONE !\n\nDATI DITTA\n\nProvincia errata: deve contenere 2 lettere.") +
                             chiusura,
                         "ED_SIGLA");
        if (!dueLettere(Campo_maiuscolo(ditta, "DI_ISCRUFF")))
            return ferma(QStringLiteral("ATTENZIONE !\n\nDATI DITTA\n\nSigla Ufficio delle Imprese errata: deve "
                                        "contenere 2 lettere.") +
                             chiusura,
                         "ED_SIGLA");
        clienti.Go(record_cliente);
        const QString paese =
            Campo_maiuscolo(clienti, "CODISO").isEmpty() ? QStringLiteral("IT") : Campo_maiuscolo(clienti, "CODISO");
        const QString cliente =
            QStringLiteral("ATTENZIONE !\n\nCLIENTE : ") + clienti.GetTrimString("RAG_SOC") + QStringLiteral("\n\n");
        if (!dueLettere(paese))
            return ferma(cliente + QStringLiteral("Nazione Sede (CODICE ISO) errata: deve contenere 2 lettere.") +
                             chiusura,
                         "ED_SIGLA");
        if (paese == u"IT" && !dueLettere(Campo_maiuscolo(clienti, "PROVINCIA")))
            return ferma(cliente + QStringLiteral("Provincia errata: deve contenere 2 lettere.") + chiusura,
                         "ED_SIGLA");
    }
    if (doc.cliente.indice_pa.trimmed().size() < 6)
        return ferma(QStringLiteral("ATTENZIONE ! Cliente con Indice PA/PRIVATO ERRATO !\n\nImpossibile confermare il "
                                    "documento."),
                     "AE_MMCC");
    const bool con_pagamento = c.Con_pagamento(doc.pagamento_nc);
    Tabella &cp = doc.Tabella_di(QStringLiteral("CONDPAG"));
    // Go reads the record from disk (and the count when it lies past it).
    const bool termini = t.pagamento > 0 && (cp.Go(uint32_t(t.pagamento)), !cp.Eof() && !cp.IsDeleted());
    if (con_pagamento && (!termini || a_video.pagamento != t.pagamento))
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare il tipo di pagamento"), "AE_PAGAMENTO");
    if (!con_pagamento && t.pagamento > 0)
        return ferma(QStringLiteral("ATTENZIONE ! Impossibile selezionare il tipo di pagamento per questo documento"),
                     "AE_PAGAMENTO");
    // A deferred invoice takes the exemption its documents were made under.
    if (!differita && t.eseiva.trimmed().toUpper() != doc.cliente.esenzione.trimmed().toUpper())
        return ferma(QStringLiteral("ATTENZIONE ! Esenzione IVA non selezionata in modo corretto."), "ED_ESEIVA");
    if (!Controllo_dichiarazione_intento(t.dicint_protocollo, t.dicint_data, campo_errore))
        return false;
    // A deferred run makes no charges line where the settings lack it.
    if (t.spesecli > 0 && !differita) {
        if (!inElenco(c.tipo, "FARL"))
            return ferma(QStringLiteral("ATTENZIONE !\n\nNon è possibile inputare la % Spesa Documento\nper questo "
                                        "tipo di Causale."),
                         "AE_SPESECLI");
        if (Campo_maiuscolo(mag, "DESC_SPESE").isEmpty() || Campo_maiuscolo(mag, "ALQSPECLI").isEmpty() ||
            Campo_intero(mag, "MMCC_SPECL") < 1 || Campo_intero(mag, "SSSS_SPECL") < 1)
            return ferma(QStringLiteral("ATTENZIONE !\n\nNon è possibile inputare la % Spesa Documento.\nDati su "
                                        "Tabella Magazzino non configurati."),
                         "AE_SPESECLI");
    }
    // Used vehicles, the job sheet or coupon and the contract.
    const bool bloccato = modifica && doc.Sola_lettura();
    m_scheda = m_contratto = 0;
    if (c.vendita_usato || c.permuta || !c.tipo_scheda.isEmpty() || t.ncontra > 0) {
        if (!d->apri_collegamenti())
            return false;
    } else if (!modifica && !d->apri_automatismi()) {
        return false;
    }
    if (c.vendita_usato) {
        Tabella &aut = d->tab_aut;
        aut.GoTop();
        if (aut.RecCount() == 0 || Campo_maiuscolo(aut, "AU_PERMAR").isEmpty())
            return ferma(QStringLiteral("ATTENZIONE ! Codice IVA per lo scorporo del Margine Usato non specificato in "
                                        "Tabella Automatismi."),
                         "ED_CLIENTE");
    }
    if (!c.tipo_scheda.isEmpty()) {
        const bool tagliando = c.tipo_scheda == u"T";
        Tabella &o = tagliando ? d->tagliand : d->officina;
        o.Refresh();
        if (t.n_lavoffic > 0 && record_scheda > 0 && record_scheda <= o.RecCount() &&
            (o.Go(record_scheda), !o.IsDeleted() && o.GetLong("NUMERO") == t.n_lavoffic))
            m_scheda = record_scheda;
        else
            m_scheda = Trova_scheda_officina(o, tagliando, t.n_lavoffic, modifica ? t.numero : 0, t.data);
        if (m_scheda == 0)
            return ferma(QStringLiteral("ATTENZIONE ! Selezionare il n° ") +
                             (tagliando ? QStringLiteral("Tagliando") : QStringLiteral("Scheda Officina")),
                         "AE_N_LAVOFFIC");
    }
    if (t.ncontra > 0) {
        m_contratto = d->contratto(t.ncontra, t.dcontra, record_contratto);
        if (m_contratto == 0)
            return ferma(QStringLiteral("ATTENZIONE ! Selezionare il n° contratto in modo corretto"), "AE_NCONTRA");
    }
    if (!Controllo_dati_ordine_pa({t.tipodoc_id, t.ord_id, t.ord_cup, t.ord_cig, t.ord_com, t.ord_data}, campo_errore))
        return false;
    if ((t.bollo_vir == 1) != (t.bollo_imp > 0))
        return ferma(QStringLiteral("ATTENZIONE !\n\nBOLLO VIRTUALE\n\nDati incongruenti."), "CB_BOLLO_VIR");
    if (c.ritenuta) {
        if (t.ra_alqr <= 0 || t.ra_alqc <= 0 || t.ra_cspa.trimmed().isEmpty())
            return ferma(QStringLiteral("ATTENZIONE !\n\nDATI PER LA RITENUTA DI ACCONTO\n\nDati incompleti."),
                         "ED_RA_CSPA");
        // The payment reasons of the withholding return (the e-invoice takes no other).
        static const QStringList causali = QStringLiteral("A|B|C|D|E|F|G|H|I|J|K|L|L1|M|M1|M2|N|O|O1|P|Q|R|S|T|U|"
                                                          "V|V1|W|X|Y|Z|ZO")
                                               .split(u'|');
        if (!causali.contains(t.ra_cspa.trimmed().toUpper()))
            return ferma(QStringLiteral("ATTENZIONE !\n\nDATI PER LA RITENUTA DI ACCONTO\n\nCausale di Pagamento "
                                        "(modello 770) errata."),
                         "ED_RA_CSPA");
        Tabella &agg = doc.Tabella_di(QStringLiteral("TAB_AGG"));
        agg.GoTop();
        const Conto_aggancio ra = Conto_tabella_aggancio(agg, "TA_MMCCRA", "TA_SSSSRA", &d->piacon);
        if (ra.mmcc < 1 || ra.ssss < 1)
            return ferma(QStringLiteral("ATTENZIONE !\n\nDATI PER LA RITENUTA DI ACCONTO\n\nCondice Contabile non "
                                        "specificato in Tabella di Aggancio o errato."),
                         "ED_RA_CSPA");
    }
    if (!t.sc_matrico.trimmed().isEmpty() || !t.sc_numero.trimmed().isEmpty() || t.sc_data.isValid()) {
        const QString numero_sc = t.sc_numero.trimmed();
        const bool cifre = numero_sc.size() == 8 &&
                           std::all_of(numero_sc.begin(), numero_sc.end(), [](QChar ch) { return ch.isDigit(); });
        if (t.sc_matrico.trimmed().size() != 11 || !cifre || !t.sc_data.isValid())
            return ferma(QStringLiteral("ATTENZIONE !\n\nDATI PER LA SPECIFICA DELLO SCONTRINO FISCALE\n\nDati "
                                        "incompleti o errati.\n\nSi ricorda che la matricola deve essere di 11 "
                                        "caratteri\ne il numero di 8 (solo numeri)"),
                         "ED_SC_MATRICO");
    }
    if (Codice_in_elenco(c.tipo_xml, QStringLiteral("|TD16|TD17|TD18|TD19|TD22|TD28"))) {
        const QString intestazione =
            QStringLiteral("ATTENZIONE !\n\nRIFERIMENTO DOCUMENTO FORNITORE PER AUTOFATTURA\n\n");
        if (t.nfatfor.trimmed().isEmpty() || !t.dfatfor.isValid())
            return ferma(intestazione + QStringLiteral("Dati incompleti o errati."), "ED_NFATFOR");
        if (!std::any_of(t.nfatfor.begin(), t.nfatfor.end(), [](QChar ch) { return ch >= u'1' && ch <= u'9'; }))
            return ferma(intestazione + QStringLiteral("Il numero documento deve contenere almeno un numero da 1 a 9."),
                         "ED_NFATFOR");
        if (t.dfatfor > t.data)
            return ferma(intestazione +
                             QStringLiteral("La data documento non può essere superiore alla Data Autofattura."),
                         "ME_DFATFOR");
        if (c.tipo_xml.toUpper() == u"TD16" && t.idsdi.trimmed().isEmpty())
            return ferma(intestazione + QStringLiteral("Specificare l'ID SDI, attribuito dal Sistema di Interscambio."),
                         "ED_IDSDI");
    }
    const bool depositi = Campo_maiuscolo(mag, "DEPOSITI") == u"S" || Campo_maiuscolo(mag, "COLORI") == u"S" ||
                          Campo_maiuscolo(mag, "TAGLIE") == u"S";
    if (depositi && Deposito_valido(t.deposito) == 0 && (c.tipo != u"R" || !c.giacenza.trimmed().isEmpty()))
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare il Deposito"), "CB_DEPUSCITA");
    if (controllo_email && !controllo_email(campo_errore))
        return false;
    if (opzioni.abicab && inElenco(c.tipo, "FARDH") && !bloccato && termini &&
        (cp.Go(uint32_t(t.pagamento)), Conta_rate_effetti(cp, false) > 0)) {
        clienti.Go(record_cliente);
        if (!(Campo_intero(clienti, "CABI") > 0 && Campo_intero(clienti, "CAB") > 0) &&
            Chiedi_conferma(QStringLiteral("ATTENZIONE ! Cliente con ABI e CAB non specificati. Accetti ?"),
                            QStringLiteral("Controllo"), 292) != Si) {
            campo_errore = QStringLiteral("ED_SIGLA");
            return false;
        }
    }
    if (Codice_in_elenco(c.tipo_xml, QStringLiteral("|TD16|TD17|TD18|TD19|TD20|TD22")) && !bloccato && c.merci) {
        Tabella &agg = doc.Tabella_di(QStringLiteral("TAB_AGG"));
        agg.GoTop();
        const Conto_aggancio auf = Conto_tabella_aggancio(agg, "TA_MMCCAUF", "TA_SSSSAUF", &d->piacon);
        if (auf.mmcc < 1 || auf.ssss < 1)
            return ferma(QStringLiteral("ATTENZIONE !\n\nCodice Contabile per il giroconto Cliente-Fornitore "
                                        "(Autofatture)\nnon specificato in Tabella di Aggancio"),
                         "ED_SIGLA");
    }
    if (controlli_personalizzati && !controlli_personalizzati()) {
        campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    // Operator of the save, or the agent with his own password.
    doc.testata.operatore = Sessione_corrente().Record_utente;
    if (differita) {
        doc.testata.operatore = differita->operatore;
    } else if (opzioni.utepsw == 1) {
        int operatore = 0;
        if (!Conferma_credenziali(operatore, QString(), QString()))
            return false;
        doc.testata.operatore = operatore;
    } else if (opzioni.utepsw == 2) {
        Tabella &a = doc.Tabella_di(QStringLiteral("AGENTI"));
        a.Refresh();
        if (t.codage <= 0 || uint32_t(t.codage) > a.RecCount())
            return ferma(QStringLiteral("ATTENZIONE ! Selezionare il codice Agente"), "AE_CODAGE");
        const uint32_t agente = uint32_t(t.codage);
        if (!Agente_con_password(a, agente))
            return ferma(QStringLiteral("ATTENZIONE ! Agente non selezionabile"), "AE_CODAGE");
        if (!Conferma_agente_password(a, agente)) {
            campo_errore = QStringLiteral("AE_CODAGE");
            return false;
        }
    }
    return true;
}

bool Conferma_fattura::Controlla_totali(bool modifica, bool bloccato, bool solo_eco)
{
    Documento_fattura &doc = m_doc;
    const Dati_causale_fattura &c = doc.causale;
    const Totali_fattura &T = totali;
    auto ferma = [&](const QString &testo) {
        Mostra_messaggio(testo);
        campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    };
    // Each charge in the order the totals add it: its VAT code, then its
    // account when the causal posts to accounts; the split-payment and
    // down-payment checks come between the customer's and the bank charges.
    struct Addebito_controllato
    {
        const char *codice, *per, *manca, *inesistente;
    };
    static const Addebito_controllato addebiti[] = {
        {".7", " per ECO CONTRIBUTO", "ATTENZIONE ! Codice Contabile per Eco Contributo non specificato.",
         "ATTENZIONE ! Codice Contabile per Eco Contributo inesistente."},
        {".9", " per BOLLO VIRTUALE", nullptr, "ATTENZIONE ! Codice Contabile per Bollo Virtuale inesistente."},
        {".6", " per SPESE CLIENTE", nullptr,
         "ATTENZIONE ! Codice Contabile per Spese Cliente in TABELLA MAGAZZINO inesistente in Piano dei Conti."},
        {".4", " per SPESE BANCARIE", nullptr, "ATTENZIONE ! Codice Contabile per Spese Bancarie inesistente."},
        {".8", " per BOLLI RIBA", "ATTENZIONE ! Codice Contabile per Spese Bolli RIBA non specificato.",
         "ATTENZIONE ! Codice Contabile per Spese Bolli RIBA inesistente."}};
    // Empty: the charge passed; else the refusal (a blank text: the summary told why).
    auto addebito = [&](const Addebito_controllato &k) -> std::optional<QString> {
        if (T.stato_iva != IVA_AGGIUNTA && T.addebito_rifiutato == QLatin1String(k.codice)) {
            campo_errore = QStringLiteral("ED_SIGLA");
            if (T.stato_iva == IVA_TROPPI_CODICI)
                return QStringLiteral("ATTENZIONE !\n\nSuperato il limite massimo di ripartizione IVA.\n\n"
                                      "Impossibile confermare il Documento");
            if (T.stato_iva == IVA_CODICE_INESISTENTE)
                return QStringLiteral("ATTENZIONE !\n\nCodice Iva ") + T.iva_rifiutata + QString::fromLatin1(k.per) +
                       QStringLiteral(" inesistente in TABELLA IVA");
            campo_errore = QStringLiteral("DBG_FAT");
            return QString();
        }
        // A locked invoice is already with accounting and its split is not
        // written again: a later change of the chart must not stop it.
        if (!c.merci || bloccato)
            return std::nullopt;
        campo_errore = QStringLiteral("ED_SIGLA");
        for (const Addebito_fattura &a : T.addebiti) {
            if (a.codice != QLatin1String(k.codice))
                continue;
            Conto_cercato conto{.piacon = &d->piacon, .mmcc = a.mmcc, .ssss = a.ssss, .tipo = QStringLiteral("P")};
            if (a.mmcc < 1 || a.ssss < 1) {
                if (k.manca)
                    return QString::fromUtf8(k.manca);
            } else if (Trova_conto(conto) <= 0) {
                return QString::fromUtf8(k.inesistente);
            }
        }
        return std::nullopt;
    };
    auto rifiuta_addebito = [&](const std::optional<QString> &r) {
        if (!r->isEmpty())
            Mostra_messaggio(*r);
        return false;
    };
    if (solo_eco) {
        const auto r = addebito(addebiti[0]);
        return !r || rifiuta_addebito(r);
    }
    // A VAT refusal no charge owns (none should be left): as the summary said.
    if (T.stato_iva != IVA_AGGIUNTA &&
        std::none_of(std::begin(addebiti), std::end(addebiti),
                     [&](const Addebito_controllato &k) { return T.addebito_rifiutato == QLatin1String(k.codice); })) {
        if (T.stato_iva == IVA_TROPPI_CODICI)
            return ferma(QStringLiteral("ATTENZIONE !\n\nSuperato il limite massimo di ripartizione IVA.\n\n"
                                        "Impossibile confermare il Documento"));
        campo_errore = QStringLiteral("DBG_FAT");
        return false;
    }
    for (int k = 0; k < 3; ++k)
        if (const auto r = addebito(addebiti[k]))
            return rifiuta_addebito(r);
    bool normale = false, split = false;
    for (int k = 0; k < T.riepilogo.usate; ++k) {
        const Riga_riepilogo_iva &r = T.riepilogo.righe[k];
        if (r.iva == 0)
            continue;
        (r.scissione == 1 ? split : normale) = true;
    }
    QString rifiuto;
    const Rifiuto_split rs =
        Controllo_split_payment(split, normale, doc.testata.acconto, T.sconto_merce, T.iva_omaggi_im, rifiuto);
    if (rs == Rifiuto_split::iva_normale || rs == Rifiuto_split::acconto)
        return ferma(rifiuto);
    const QString picture = QStringLiteral("@ZE 999.999.999,99");
    if (T.acconto_digitato > 0 && T.acconto_digitato > T.disponibile)
        return ferma(QStringLiteral("ATTENZIONE !\n\nImporto Acconto : ") + Importo_testo(T.acconto_digitato, picture) +
                     QStringLiteral("\nNetto a Pagare del Documento : ") + Importo_testo(T.disponibile, picture) +
                     QStringLiteral("\n\nImporto Acconto superiore al Netto a Pagare del Documento. Impossibile "
                                    "confermare."));
    for (int k = 3; k < 5; ++k)
        if (const auto r = addebito(addebiti[k]))
            return rifiuta_addebito(r);
    if (rs != Rifiuto_split::nessuno)
        return ferma(rifiuto);
    // The giro of split-payment VAT needs its account, in the chart.
    if (split && c.merci) {
        Tabella &agg = doc.Tabella_di(QStringLiteral("TAB_AGG"));
        agg.GoTop();
        Conto_cercato giro{.piacon = &d->piacon,
                           .mmcc = agg.Eof() ? 0 : Campo_intero(agg, "TA_MMCCSPL"),
                           .ssss = agg.Eof() ? 0 : Campo_intero(agg, "TA_SSSSSPL"),
                           .tipo = QStringLiteral("P")};
        if (giro.mmcc < 1 || giro.ssss < 1 || Trova_conto(giro) <= 0)
            return ferma(QStringLiteral("ATTENZIONE !\n\nCodice Contabile per il giroconto IVA art. 17-Ter DPR "
                                        "633/72\nnon specificato in Tabella di Aggancio"));
    }
    if (split != (doc.cliente.split_payment == 1) && !Conferma_iva_diversa_cliente(split)) {
        campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    if (bloccato) {
        Tabella &m = doc.Tabella_di(QStringLiteral("FATTURE"));
        m.Go(doc.Record_fattura());
        const double memorizzato = m.GetDouble("TGEN");
        if (Arrotonda(2, memorizzato) != Arrotonda(2, T.documento))
            return ferma(QStringLiteral("ATTENZIONE !\n\nTotale Documento non modificabile ") +
                         Importo_testo(memorizzato) + QStringLiteral("\nTotale Documento calcolato per la ristampa ") +
                         Importo_testo(T.documento) +
                         QStringLiteral("\n\nIl Totale del Documento è incongruente.\n\nImpossibile continuare."));
    }
    if (c.ritenuta && T.ritenuta <= 0)
        return ferma(QStringLiteral("ATTENZIONE ! Totale della Ritenuta di Accconto uguale a Zero"));
    if (T.documento < 0) {
        if (c.tipo == u"K" && Codice_in_elenco(c.tipo_xml, QStringLiteral("|TD16|TD17|TD18|TD19|TD28"))) {
            if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nINTEGRAZIONE/AUTOFATTURA\n\nIl Totale del Documento è "
                                               "minore di Zero.\n\nSi è sicuri di emettere il documento ?"),
                                QStringLiteral("Documento"), 292) != Si) {
                campo_errore = QStringLiteral("ED_SIGLA");
                return false;
            }
        } else {
            return ferma(QStringLiteral("ATTENZIONE ! Totale del Documento minore di Zero"));
        }
    }
    if (T.documento == 0) {
        if (c.vendita_usato)
            return ferma(QStringLiteral("ATTENZIONE ! Totale del Documento uguale a Zero"));
        if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nIl Totale del Documento è uguale Zero.\n\nSi è sicuri di "
                                           "emettere il documento a Zero ?"),
                            QStringLiteral("Documento"), 292) != Si) {
            campo_errore = QStringLiteral("ED_SIGLA");
            return false;
        }
    }
    // Guarantee lines are left out of the summary; on a document worth
    // nothing the last one's VAT code goes in with no amount, to be tested.
    if (T.documento == 0 && !iva_garanzia.isEmpty()) {
        Parametri_ripartizione_iva p{.codice_riga = iva_garanzia,
                                     .codice_sostitutivo = doc.testata.eseiva,
                                     .testo_sconti = T.contesto.sconti,
                                     .data_documento = Data_testo(doc.testata.data),
                                     .messaggi = false,
                                     .controlla_natura = true};
        Ripartizione_iva_riga(doc.Tabella_di(QStringLiteral("TAB_IVA")), totali.riepilogo, p);
        if (p.stato == IVA_TROPPI_CODICI)
            return ferma(QStringLiteral("ATTENZIONE !\n\nSuperato il limite massimo di ripartizione IVA.\n\n"
                                        "Impossibile confermare il Documento"));
        if (p.stato == IVA_CODICE_INESISTENTE)
            return ferma(QStringLiteral("ATTENZIONE !\n\nCodice Iva ") + iva_garanzia +
                         QStringLiteral(" per GARANZIA inesistente in TABELLA IVA"));
        if (p.stato != IVA_AGGIUNTA) {
            campo_errore = QStringLiteral("DBG_FAT");
            return false; // the summary told why
        }
    }
    // The deferred run has no credit check: it asks nothing between its
    // invoices.
    if (!modifica && !bloccato && !differita && T.documento > 0 && inElenco(c.tipo, "FARDH")) {
        Tabella &mag = doc.Magazzino();
        Tabella &clienti = doc.Tabella_di(QStringLiteral("CLIENTI"));
        if (doc.cliente.record > 0 && Controllo_fido_cliente({.clienti = &clienti,
                                                              .record = int(doc.cliente.record),
                                                              .totale_documento = T.documento,
                                                              .anno_lavoro = Sessione_corrente().Anno_lavoro,
                                                              .giorni_tolleranza = Campo_intero(mag, "GGRIBA"),
                                                              .massimo_aperte = Campo_intero(mag, "NUMDOCAPE"),
                                                              .data_riferimento = Data_testo(doc.testata.data),
                                                              .modo = Modo_scaduto(mag, QStringLiteral("SMTXF")),
                                                              .conferma = true,
                                                              .fonte_saldo = opzioni.saldo_fido,
                                                              .mostra_saldo = true})
                                          .rifiutato) {
            campo_errore = QStringLiteral("ED_SIGLA");
            return false;
        }
    }
    if (c.permuta && !bloccato && !Controlla_permuta(modifica))
        return false;
    // The customer's notes, when the settings show them at the save.
    if (!bloccato && !differita && !lotto && c.tipo != u"N" && informazioni_cliente &&
        Campo_maiuscolo(doc.Magazzino(), "NOTECLIFAT").contains(u'F') && informazioni_cliente(doc.cliente.record) &&
        Chiedi_conferma(QStringLiteral("Confermi il documento ?"), QStringLiteral(" Conferma "), 292) != Si) {
        campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    for (auto [campo, valore] : {std::pair{"TMER", T.merce}, std::pair{"TNET", T.netto},
                                 std::pair{"TIMP", T.imponibile}, std::pair{"TGEN", T.documento}}) {
        Tabella &m = doc.Tabella_di(QStringLiteral("FATTURE"));
        const int f = m.FieldNum(campo);
        const int w = m.FieldWidth(f), dec = m.FieldDecimals(f);
        if (std::fabs(valore) >= std::pow(10.0, w - dec - 2))
            return ferma(QStringLiteral("ATTENZIONE !\n\nValore troppo grande per il campo ") +
                         QString::fromLatin1(campo) + QStringLiteral(" di FATTURE : ") +
                         QString::number(valore, 'f', 2) + QStringLiteral("\n\nImpossibile proseguire."));
    }
    return true;
}

bool Conferma_fattura::Controlla_permuta(bool modifica)
{
    Documento_fattura &doc = m_doc;
    const Permuta_fattura &p = permuta;
    auto ferma = [&](const QString &testo, const char *campo) {
        Mostra_messaggio(testo);
        campo_errore = QString::fromLatin1(campo);
        return false;
    };
    if (doc.cliente.partita_iva.trimmed().isEmpty() && doc.cliente.codice_fiscale.trimmed().isEmpty())
        return ferma(QStringLiteral("ATTENZIONE ! Cliente senza Partita Iva e Codice Fiscale. Impossibile confermare."),
                     "ED_CLIENTE");
    const struct
    {
        bool manca;
        const char *testo, *campo;
    } pagina[] = {
        {p.codice.isEmpty(), "ATTENZIONE ! Selezionare il Mezzo per la Permuta", "ED_P_CODICE"},
        {p.codice_con_spazi, "ATTENZIONE ! Il Codice Mezzo per la Permuta non può contenere spazi all'inizio",
         "ED_P_CODICE"},
        {p.telaio.isEmpty(), "ATTENZIONE ! Selezionare il Telaio per la Permuta", "ED_P_TELAIO"},
        {p.telaio_con_spazi, "ATTENZIONE ! Il Telaio per la Permuta non può contenere spazi all'inizio", "ED_P_TELAIO"},
        {p.iva_acquisto.isEmpty(), "ATTENZIONE ! Selezionare il Codice Iva di Acquisto per la Permuta", "ED_P_CIVAACQ"},
        {p.iva_vendita.isEmpty(), "ATTENZIONE ! Selezionare il Codice Iva di Vendita per la Permuta", "ED_P_CIVAVEN"},
        {p.costo == 0, "ATTENZIONE ! Selezionare il Costo per la Permuta", "AE_P_COSTO"},
        {p.documento_acquisto && p.iva_margine.isEmpty(), "ATTENZIONE ! Selezionare il Codice Iva per il Margine",
         "ED_P_CIVAMAR"},
        {p.documento_acquisto && p.numero_documento == 0, "ATTENZIONE ! Selezionare il N° Fattura per la Permuta",
         "AE_P_NUMERO"},
        {p.documento_acquisto && !p.data_documento.isValid(), "ATTENZIONE ! Inserire la Data Fattura per la Permuta",
         "ME_P_DATA"},
    };
    for (const auto &k : pagina)
        if (k.manca)
            return ferma(QString::fromUtf8(k.testo), k.campo);
    // The vehicle and the frame chosen must still be what the page shows.
    Tabella &mezzi = doc.Tabella_di(QStringLiteral("MEZZI"));
    mezzi.Refresh();
    if (p.record_mezzo == 0 || p.record_mezzo > mezzi.RecCount() || (mezzi.Go(p.record_mezzo), mezzi.IsDeleted()) ||
        mezzi.GetTrimString("CODICE").toUpper() != p.codice)
        return ferma(QStringLiteral("ATTENZIONE ! Codice Mezzo per la Permuta incongruente"), "ED_P_CODICE");
    if (p.record_telaio == 0)
        return true;
    Tabella &telai = doc.Tabella_di(QStringLiteral("MEZZITEL"));
    telai.Refresh();
    const bool telaio = p.record_telaio <= telai.RecCount() && (telai.Go(p.record_telaio), !telai.IsDeleted());
    if (!telaio || telai.GetTrimString("TELAIO").toUpper() != p.telaio)
        return ferma(QStringLiteral("ATTENZIONE ! Codice Telaio per la Permuta incongruente"), "ED_P_TELAIO");
    const QString modello = telai.GetTrimString("CODICE").toUpper();
    if (modello != p.codice)
        return ferma(QStringLiteral("ATTENZIONE ! Il telaio è già presente in archivio, ma è caricato al Mezzo \"") +
                         modello + QStringLiteral("\""),
                     "ED_P_TELAIO");
    const double giacenza = telai.GetDouble("GIACENZA");
    const QString domanda =
        !modifica && giacenza != 0
            ? QStringLiteral("ATTENZIONE ! Il telaio per la permuta è già in giacenza. Confermi lo stesso ?")
        : modifica && giacenza != 1
            ? QStringLiteral("ATTENZIONE ! Il telaio per la permuta ha la giacenza diversa da 1. Confermi lo stesso ?")
            : QString();
    if (!domanda.isEmpty() && Chiedi_conferma(domanda, QStringLiteral("Permuta"), 292) != Si) {
        campo_errore = QStringLiteral("ED_P_TELAIO");
        return false;
    }
    return true;
}

bool Conferma_fattura::Pagamento_cassa(bool bloccato)
{
    Documento_fattura &doc = m_doc;
    Testata_fattura &t = doc.testata;
    if (bloccato)
        return true;
    // A down payment (or a cash instalment) of an invoice that collects it;
    // an installation without cash kinds for invoices is not stopped.
    const bool dato = pagamento_cassa_dato && !t.tipopagcas.trimmed().isEmpty();
    if (totali.acconto <= 0 || inElenco(doc.causale.tipo, "NRLK") || t.ncontra != 0 ||
        (!dato && !Pagamenti_cassa_presenti(d->tab_tpa, QStringLiteral("F")))) {
        t.tipopagcas.clear();
        t.descrizione_pagcas.clear();
        return true;
    }
    if (dato)
        return true;
    if (Scegli_pagamento_cassa(
            {QStringLiteral("F"), doc.causale.merci, &doc.Tabella_di(QStringLiteral("CLIENTI")), nullptr}, d->tab_tpa,
            t.tipopagcas, t.descrizione_pagcas) > 0)
        return true;
    campo_errore = QStringLiteral("AE_ACCONTO");
    return false;
}

void Conferma_fattura::Avanza_riga(uint32_t i, uint32_t n) const
{
    if (avanzamento)
        avanzamento(QStringLiteral(" Riga ") + QString::number(i) + QStringLiteral(" di ") + QString::number(n) +
                    QStringLiteral(" ..."));
    // Keys and clicks made during the save are lost.
    Togli_messaggio_in_coda();
}

Tabella &Conferma_fattura::Testate_ordini_documento()
{
    Tabella *t = testate_ordini;
    return t && t->IsOpen() ? *t : d->ordcli;
}

bool Conferma_fattura::Salva()
{
    campo_errore.clear();
    xml_conservato = false;
    Documento_fattura &doc = m_doc;
    Testata_fattura &t = doc.testata;
    const Dati_causale_fattura &c = doc.causale;
    Impl &x = *d;
    const bool modifica = doc.Caricato();
    const uint32_t record_fattura = doc.Record_fattura();
    const Fattura_differita *dif = differita;
    if (dif && (modifica || dif->numero <= 0 || !dif->bolle))
        return false;
    // The transport documents the invoice marks: the run's, or those a new
    // deferred invoice of the form took its lines from.
    const bool ddt_dal_form = !dif && !modifica && c.tipo == u"R";
    Tabella bolle_form{QStringLiteral("BOLLE")};
    std::vector<Ddt_atteso> ddt_form;
    Tabella *bolle_ddt = dif ? dif->bolle : &bolle_form;
    const std::vector<Ddt_atteso> &ddt_fattura = dif ? dif->ddt : ddt_form;
    if (dif)
        imballi.imballi = false;
    if (modifica && opzioni.salva_negato) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nUtente non abilitato alla modifica di un documento."));
        campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    if (modifica && doc.Bloccato_altrove()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDocumento in uso da altro utente.\n\nImpossibile effettuare "
                                        "variazioni."));
        campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    const bool bloccato = modifica && doc.Sola_lettura();
    if (!x.apri())
        return false;
    Tabelle_fattura tabelle(doc);
    auto &[fatture, fatmov, fatalt, totfat, tab_auv, causamag, mag, cp, agg, b] = tabelle;
    Tenuta_testata tenuta{doc, fatture, modifica ? record_fattura : 0};

    // What the steps share: the stored version, the number and the key.
    const Totali_fattura &T = totali;
    Salvata s;
    Gestioni g;
    const int serie = c.stato_fatturato;
    int n = 0, codcausa = 0;
    // The trade-in's load movement: its number and what is stored of it.
    int numero_usato = 0;
    Permuta_salvata usato_salvato;
    auto conPermuta = [&] { return c.permuta && permuta.presente && !bloccato; };
    QDate data;
    uint32_t record_testata = 0;
    // The packaging movement: needed by the lines, stored, its number.
    bool movimento_imballi = false;
    uint32_t record_imbmov = 0;
    int numero_imbmov = 0;
    std::vector<uint32_t> righe_imbdet;
    Movimento_imballi_documento imb = x.movimento(doc, imballi, c.tipo, righe_imbdet);
    // Typed number of a new invoice: free, within the counter, in date order.
    const int k = c.contatore;
    const std::string campo_contatore = "AU_NUM" + std::to_string(k);
    auto numeroPreso = [&](int n, QDate &data_altra, int &causale_altra) {
        fatture.SetOrder(1);
        fatture.SetSoftSeek(true);
        fatture.Seek(Numero_con_spazi(n, 6));
        fatture.SetSoftSeek(false);
        bool preso = false;
        for (; !fatture.Eof() && fatture.GetLong("NUMERO") == n; fatture.Skip(1)) {
            if (fatture.IsDeleted() || (modifica && fatture.RecNo() == record_fattura))
                continue;
            const int cod = fatture.GetInteger("CODCAUSA");
            int contatore = 0;
            if (cod >= 1 && uint32_t(cod) <= causamag.RecCount()) {
                causamag.Go(uint32_t(cod));
                contatore = causamag.GetInteger("CONTA_DC");
            }
            if ((cod == c.codice || contatore == k) && fatture.GetDate("DATA").year() == t.data.year()) {
                data_altra = fatture.GetDate("DATA");
                causale_altra = cod;
                preso = true;
                break;
            }
        }
        causamag.Go(uint32_t(c.codice));
        return preso;
    };
    auto descrizione = [&](int n, const QDate &data_altra, int causale_altra) {
        QString desc;
        if (causale_altra > 0 && uint32_t(causale_altra) <= causamag.RecCount()) {
            causamag.Go(uint32_t(causale_altra));
            desc = causamag.GetTrimString("DESC");
            causamag.Go(uint32_t(c.codice));
        }
        return QStringLiteral("\n\nControllare il n° ") + QString::number(n) + QStringLiteral(" del ") +
               Data_testo(data_altra) + QStringLiteral("\nCausale n° ") + QString::number(causale_altra) +
               QStringLiteral("/") + desc;
    };
    auto controllaDigitato = [&](int n) {
        QDate data_altra;
        int causale_altra = 0;
        if (numeroPreso(n, data_altra, causale_altra)) {
            campo_errore = QStringLiteral("AE_NUMERO");
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNumero Documento già presente in archivio.") +
                             descrizione(n, data_altra, causale_altra));
            return false;
        }
        tab_auv.Go(doc.Record_anno_contatori());
        if (tab_auv.GetLong(campo_contatore.c_str()) < n) {
            campo_errore = QStringLiteral("AE_NUMERO");
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! N° Documento maggiore di quello esistente in tabella"));
            return false;
        }
        if (!Controllo_numero_data_fattura(fatture, n, k, Data_testo(t.data))) {
            campo_errore = QStringLiteral("AE_NUMERO");
            return false;
        }
        return true;
    };
    // A number past the counter's six digits: the message, true.
    auto oltreLimite = [&](int n) {
        if (n < 1000000)
            return false;
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nSuperato il limite numerazione dei documenti per il contatore n° ") +
            QString::number(k) + QStringLiteral(".\nImpossibile proseguire."));
        return true;
    };
    // A self-billing invoice of the working year 2021 on hands the customer
    // and the giro account over to accounting in place of the revenue split.
    auto giroAutofattura = [&] {
        return Codice_in_elenco(c.tipo_xml, QStringLiteral("|TD16|TD17|TD18|TD19|TD20|TD22")) &&
               Sessione_corrente().Anno_lavoro >= 2021;
    };
    // A new deferred invoice of the form: its goods lines come from
    // transport documents of its customer, which it marks.
    auto ddtDelForm = [&](Tabella &bolle, std::vector<Ddt_atteso> &ddt) {
        ddt = Ddt_collegati_fattura(doc);
        if (ddt.empty() || !Righe_da_ddt(doc.Buffer())) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNella Fattura Differita non ci sono righe prelevate "
                                            "da DDT.\n\nPrelevare i DDT da fatturare (pulsante \" DDT\")."));
            campo_errore = QStringLiteral("DBG_FAT");
            return false;
        }
        for (const Ddt_atteso &a : ddt)
            if (a.mmcc != t.mmcc || a.ssss != t.ssss) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl DDT n° ") + QString::number(a.numero) +
                                 QStringLiteral(" del ") + Data_testo(a.data) +
                                 QStringLiteral(" è intestato ad altro cliente."));
                campo_errore = QStringLiteral("AE_MMCC");
                return false;
            }
        return bolle.IsOpen() || Apri_archivi(false, {&bolle}, {}, x.catalogo, false);
    };
    Passi_registrazione passi;
    passi.controlli = [&] {
        // The settings row read once, fresh from the file, for all the checks
        // (no closing and reopening needed).
        const Documento_fattura::Una_lettura_magazzino una_lettura(doc);
        if (!Controlla_testata(modifica))
            return false;
        if (!dif && !modifica && t.numero > 0 && !controllaDigitato(t.numero))
            return false;
        // The referred invoice's date for an EDI credit note is looked up
        // where the EDI file is written; its absence stops nothing.

        // Lines: checked and valued one by one, then the charges and the totals.
        const bool con_imballi = !bloccato && Gestione_imballi_documento();
        if (!Controlla_righe(bloccato, x.piacon, con_imballi ? &imb : nullptr, movimento_imballi))
            return false;
        if (ddt_dal_form && !ddtDelForm(bolle_form, ddt_form))
            return false;
        totali.differita = dif != nullptr;
        // The stamp questions come while the totals are made: an eco
        // contribution refused (its VAT code or account) stops the save
        // before them.
        bool eco_rifiutato = false;
        totali.scelta_bollo = [&, dif](Totali_fattura::Scelta_bollo &sb) {
            if (!dif && !Controlla_totali(modifica, bloccato, true)) {
                eco_rifiutato = true;
                return false;
            }
            return dif ? sceltaBolloDifferita(sb) : sceltaBolloFattura(sb);
        };
        doc.Completa_totali(totali);
        totali.scelta_bollo = nullptr;
        if (totali.bollo_fermato) {
            if (!eco_rifiutato)
                campo_errore = QStringLiteral("AE_BOLLO_IMP");
            return false;
        }
        // The stamp chosen is the one the document declares, charged or
        // not; it stays even when a later check refuses the save.
        if (T.bollo_documento > 0 && !bloccato) {
            t.bollo_vir = 1;
            t.bollo_imp = T.bollo_documento;
        }
        if (!Controlla_totali(modifica, bloccato))
            return false;
        // The charge lines' accounts join the split; the hand-over record
        // holds twelve, and no account's amount may be lost or merged.
        for (const Addebito_fattura &a : T.addebiti)
            ricavi.Aggiungi(a.mmcc, a.ssss, a.importo);
        if (!bloccato && c.aggiorna_totali && !giroAutofattura() &&
            ricavi.conti.size() > size_t(Conti_ricavo::kMassimo)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSuperato il limite massimo di 12 codici merci/spese.\n\n"
                                            "Impossibile confermare il Documento"));
            campo_errore = QStringLiteral("DBG_FAT");
            return false;
        }
        if (!dif && !Pagamento_cassa(bloccato))
            return false;

        return true;
    };
    // Save locks, in the global order.
    passi.blocchi = [&](Blocchi_documento &blocchi) {
        g = gestioni(mag);
        if (dif)
            g.lotti = false;
        for (const Ddt_atteso &a : ddt_fattura)
            blocchi.Record(*bolle_ddt, a.record);
        Salvata_blocchi salvata_blocchi;
        if (modifica) {
            fatture.Go(record_fattura);
            salvata_blocchi = salvataBlocchi(fatture, causamag, totfat);
        }
        causamag.Go(uint32_t(c.codice));
        // The packaging movement: the stored one, else the table a new one is numbered in.
        if (imballi.imballi && !bloccato && modifica) {
            fatture.Go(record_fattura);
            record_imbmov = x.movimentoSalvato(fatture);
        }
        x.blocchi_fattura(blocchi, doc, tabelle, g,
                          {.record_fattura = modifica ? record_fattura : 0,
                           .maturato = c.maturato,
                           .sola_lettura = bloccato,
                           .numerazione = !modifica,
                           .tab_auv = !modifica,
                           .fatest = opzioni.fatest,
                           .imballi = imballi.imballi,
                           .record_imbmov = record_imbmov,
                           .nuovo_imbmov = true,
                           .numera_imbmov = movimento_imballi,
                           .righe_nuove = true,
                           .scheda = modifica ? 0 : m_scheda,
                           .tagliando = c.tipo_scheda == u"T",
                           .contratto = m_contratto,
                           .record_totfat = salvata_blocchi.totfat,
                           .clstofat = serie > 0 || salvata_blocchi.serie > 0});
        // The trade-in: the supplier, the chart, its movement and records.
        if (conPermuta()) {
            Tabelle_permuta tp = x.permuta(doc);
            if (modifica) {
                fatture.Go(record_fattura);
                numero_usato = fatture.GetLong("N_REGUSA");
                usato_salvato = Trova_permuta_salvata(tp, numero_usato, fatture.GetDate("DATA"));
                // A number whose movement line is gone is no load: a new one.
                if (usato_salvato.riga == 0)
                    numero_usato = 0;
            }
            if (numero_usato == 0)
                blocchi.Record(mag, 1);
            x.tab_aut.Refresh();
            if (x.tab_aut.RecCount() > 0)
                blocchi.Record(x.tab_aut, 1);
            blocchi.Tabella_intera(x.fornitor);
            blocchi.Tabella_intera(x.piacon);
            if (usato_salvato.movimento > 0)
                blocchi.Record(x.movmag, usato_salvato.movimento);
            else
                blocchi.Tabella_intera(x.movmag);
            blocchi.Tabella_intera(x.movdet);
            for (auto [tab, r] : Record_permuta(tp, permuta, usato_salvato))
                blocchi.Record(*tab, r);
        }
        // No stored trade-in purchase: one may be appended.
        if (!bloccato && usato_salvato.totfat == 0)
            blocchi.Tabella_intera(totfat);
    };
    // Under the locks: the stored version as it is now, then the number.
    passi.numero = [&] {
        if (modifica) {
            fatture.Go(record_fattura);
            fatture.Refresh();
            if (fatture.Eof() || fatture.IsDeleted()) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDocumento eliminato da altro utente.\n\nImpossibile "
                                                "effettuare variazioni."));
                campo_errore = QStringLiteral("ED_SIGLA");
                return false;
            }
            s = leggiSalvata(fatture, causamag);
            causamag.Go(uint32_t(c.codice));
        }
        // A job sheet or coupon is invoiced once: read again under its lock.
        if (m_scheda > 0 && !modifica && !bloccato &&
            Scheda_officina_presa(x.scheda(doc, c.tipo_scheda == u"T", m_scheda))) {
            Mostra_messaggio(
                c.tipo_scheda == u"T"
                    ? QStringLiteral("ATTENZIONE ! Tagliando già ritirato con un altro documento.")
                    : QStringLiteral("ATTENZIONE ! Scheda officina già fatturata con un altro documento."));
            campo_errore = QStringLiteral("AE_N_LAVOFFIC");
            return false;
        }
        // A changed invoice's e-invoice file goes unless it was sent: a
        // sent one is kept as it was sent (a blocked one is written again).
        if (modifica && c.tipo != u"L" && !t.file_pa.trimmed().isEmpty()) {
            const QString cartella = Cartella_documenti_xml(t.data, true);
            const QString nome = Nome_file_xml_fattura(doc.Tabella_di(QStringLiteral("DITTA")), t.file_pa);
            const QString file = File_in_cartella(cartella, nome);
            if (!file.isEmpty()) {
                if (t.inviata)
                    xml_conservato = true;
                else if (!QFile::remove(file) || QFile::exists(file)) {
                    Mostra_messaggio(
                        QStringLiteral("ATTENZIONE !\n\nFILE : ") + nome + QStringLiteral("\n\nAREA : ") + cartella +
                        QStringLiteral("\n\nIMPOSSIBILE ELIMINARE IL FILE XML PRECEDENTEMENTE GENERATO.\n\n"
                                       "Risolvere il problema prima di confermare i dati."));
                    campo_errore = QStringLiteral("ED_SIGLA");
                    return false;
                }
            }
        }
        // The packaging movement: the stored one's lines, else a new number
        // (given back with the bracket when the save stops later).
        if (record_imbmov > 0) {
            x.imbmov.Go(record_imbmov);
            numero_imbmov = x.imbmov.GetLong("NUMERO");
            imb.Carica_righe(numero_imbmov, x.imbmov.GetDate("DATA"));
        } else if (movimento_imballi && !bloccato) {
            numero_imbmov = imb.Numera(mag);
            if (numero_imbmov == 0) {
                Mostra_messaggio(
                    QStringLiteral("ATTENZIONE !\n\nIl contatore del Movimento Imballo ha raggiunto il limite\n"
                                   "massimo di 999999.\nImpossibile proseguire."));
                campo_errore = QStringLiteral("ED_SIGLA");
                return false;
            }
        }
        // The documents of a deferred invoice, as they are under their locks.
        for (const Ddt_atteso &a : ddt_fattura)
            if (!Verifica_ddt_da_fatturare(*bolle_ddt, a)) {
                campo_errore = QStringLiteral("DBG_FAT");
                return false;
            }
        // The number the deferred run gives: free and in date order; the
        // counter follows it up, never down.
        if (dif) {
            n = dif->numero;
            if (dif->dal_contatore) {
                tab_auv.Go(doc.Record_anno_contatori());
                n = std::max(n, int(tab_auv.GetLong(campo_contatore.c_str())) + 1);
            }
            QDate data_altra;
            int causale_altra = 0;
            campo_errore = QStringLiteral("ED_SIGLA");
            if (oltreLimite(n))
                return false;
            if (numeroPreso(n, data_altra, causale_altra)) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl numero fattura ") + QString::number(n) +
                                 QStringLiteral(" assegnato automaticamente\nè già presente in archivio.") +
                                 descrizione(n, data_altra, causale_altra));
                return false;
            }
            if (!Controllo_numero_data_fattura(fatture, n, k, Data_testo(t.data)))
                return false;
            tab_auv.Go(doc.Record_anno_contatori());
            if (tab_auv.GetLong(campo_contatore.c_str()) < n &&
                !Scrivi_contatore(tab_auv, doc.Record_anno_contatori(), campo_contatore, n))
                return false;
            campo_errore.clear();
        }
        // The number: a typed one checked again, else the next of the counter.
        if (!dif)
            n = modifica ? s.numero : t.numero;
        if (!dif && !modifica && n > 0 && !controllaDigitato(n))
            return false;
        if (!modifica && n == 0) {
            tab_auv.Go(doc.Record_anno_contatori());
            n = tab_auv.GetLong(campo_contatore.c_str()) + 1;
            campo_errore = QStringLiteral("ED_SIGLA");
            if (n <= 0) {
                Mostra_messaggio(
                    QStringLiteral("ATTENZIONE !\n\nIl Numero Documento assegnato in automatico è inferiore o "
                                   "uguale a zero.\n\nImpossibile proseguire."));
                return false;
            }
            if (oltreLimite(n))
                return false;
            QDate data_altra;
            int causale_altra = 0;
            if (numeroPreso(n, data_altra, causale_altra)) {
                Mostra_messaggio(
                    QStringLiteral("ATTENZIONE !\n\nIl Numero Documento assegnato in automatico è già presente in "
                                   "archivio.") +
                    descrizione(n, data_altra, causale_altra) +
                    QStringLiteral("\n\nVerificare e ripristinare il contatore n° ") + QString::number(k) +
                    QStringLiteral(" in Tabella Automatismi.\n\nImpossibile confermare il documento."));
                return false;
            }
            if (!Controllo_numero_data_fattura(fatture, n, k, Data_testo(t.data)))
                return false;
            if (!Scrivi_contatore(tab_auv, doc.Record_anno_contatori(), campo_contatore, n))
                return false;
            campo_errore.clear();
        }
        data = modifica ? s.data : t.data;
        codcausa = modifica ? s.causale : c.codice;
        // The trade-in's movement number, a counter like the others.
        if (conPermuta() && numero_usato == 0) {
            mag.Go(1);
            numero_usato = mag.GetLong("N_REGISTRA") + 1;
            if (!Scrivi_contatore(mag, 1, "N_REGISTRA", numero_usato))
                return false;
        }
        return true;
    };
    passi.nome_documento = [&] {
        return QStringLiteral("Fattura n° ") + QString::number(n) + QStringLiteral(" del ") + Data_testo(data);
    };
    // Posting, inside the bracket.
    passi.scrivi = [&](Registrazione &reg) {
        if (stato)
            stato(QStringLiteral(" Aggiornamento Documento n° ") + QString::number(n) + QStringLiteral(" del ") +
                  Data_testo(data) + QStringLiteral(" in corso..."));
        Tabella &articoli = doc.Tabella_di(QStringLiteral("ARTICOLI"));
        Magazzino_documento mm = x.magazzino(doc, causamag, c.codice, g);
        Tabella &ordcli = Testate_ordini_documento();
        Tabelle_ordine ordini{ordcli, x.ordmovc, true};
        Posta_fattura posta{reg, fatmov, causamag, articoli, x.clidepar, x.artlot, ordcli, x.ordmovc, mm, ordini, g};
        posta.contratto = m_contratto > 0;
        const bool con_ordini = inElenco(c.tipo, "FADH");
        const int de = c.tipo == u"N" ? Deposito_valido(t.deposito) : 0;
        const int du = c.tipo == u"N" ? 0 : Deposito_valido(t.deposito);
        // Orders named by the lines, now and as loaded.
        auto elencoOrdini = [&](const char *campo) {
            QString lista;
            for (uint32_t i = 1; i <= b.RecCount(); ++i) {
                Torna_su_riga(b, i);
                const uint32_t r = uint32_t(std::max(0, b.GetInteger(campo)));
                if (r == 0 || r > x.ordmovc.RecCount())
                    continue;
                x.ordmovc.Go(r);
                const int numero_ordine = x.ordmovc.GetLong("NUMERO");
                const QDate data_ordine = x.ordmovc.GetDate("DATA");
                if (Ordine_preso(lista, numero_ordine, data_ordine))
                    continue;
                ordcli.SetOrder(1);
                if (ordcli.Seek(Numero_con_spazi(numero_ordine, 6) + Data_chiave(data_ordine)))
                    lista += Voce_ordine_preso(numero_ordine, data_ordine, ordcli.RecNo());
            }
            return lista;
        };
        QString ordini_caricati = elencoOrdini("RECOCFPRE");
        const QString ordini_nuovi = elencoOrdini("RECOCF");
        // The packaging of stored line punta off its customer, with the
        // records buffer line i was loaded with.
        auto stornaImballi = [&](uint32_t punta, uint32_t i) {
            fatmov.Go(punta);
            if (fatmov.Eof() || fatmov.IsDeleted())
                return true;
            Torna_su_riga(b, i);
            const uint32_t pimb[2] = {uint32_t(std::max(0, b.GetInteger("PIMB1PRE"))),
                                      uint32_t(std::max(0, b.GetInteger("PIMB2PRE")))};
            const uint32_t cimb[2] = {uint32_t(std::max(0, b.GetInteger("CIMB1PRE"))),
                                      uint32_t(std::max(0, b.GetInteger("CIMB2PRE")))};
            return imb.Storna(fatmov, pimb, cimb, s.tipo.contains(u'N') ? QStringLiteral("N") : QStringLiteral("F"),
                              s.mmcc, s.ssss);
        };

        QString bene_usato, iva_usato;
        std::vector<uint32_t> usati; // stored lines kept by a buffer line
        b.SetOrder(0);
        const uint32_t righe_buffer = b.RecCount();
        const Copia_riga_documento copia_righe(fatmov, b);
        for (uint32_t i = 1; i <= righe_buffer; ++i) {
            Avanza_riga(i, righe_buffer);
            Torna_su_riga(b, i);
            if (b.Eof())
                continue;
            const bool cancellata = b.IsDeleted() || b.GetInteger("ELIMINATO") == 1;
            const uint32_t punta = uint32_t(std::max(0, b.GetInteger("PUNTA")));
            const QString codice_buffer = b.GetTrimString("ARTICOLO").toUpper();
            if (bloccato) {
                // Only commission, package and lot of the stored lines.
                if (punta > 0 && !cancellata) {
                    fatmov.Go(punta);
                    reg.Prima_di_modificare(fatmov);
                    Torna_su_riga(b, i);
                    const double provv = b.GetDouble("PROVV");
                    const int pacco = b.GetInteger("PACCO");
                    const QString nlotto = b.GetTrimString("NLOTTO");
                    fatmov.ReplaceDouble("PROVV", provv);
                    fatmov.ReplaceDouble("PACCO", pacco);
                    fatmov.ReplaceString("NLOTTO", nlotto);
                    fatmov.Commit();
                    Rileggi_dopo_commit(fatmov);
                    usati.push_back(punta);
                } else if (punta > 0) {
                    usati.push_back(punta);
                }
                continue;
            }
            // Reversal of the stored line, from its stored values.
            if (punta > 0 && modifica) {
                if (!posta.storna(punta, s, b.GetTrimString("TIPOPRE").toUpper(),
                                  uint32_t(std::max(0, b.GetInteger("RECARTPRE"))),
                                  uint32_t(std::max(0, b.GetInteger("RECTELPRE"))),
                                  uint32_t(std::max(0, b.GetInteger("RECOCFPRE"))), ordini_caricati))
                    return false;
                if (imballi.imballi && !stornaImballi(punta, i))
                    return false;
                fatmov.Go(punta);
                if (!fatmov.IsDeleted() && (cancellata || Codice_riga_speciale(codice_buffer) == u".7"))
                    Elimina_record_documento(reg, fatmov, punta);
            }
            Torna_su_riga(b, i);
            if (cancellata || codice_buffer.isEmpty() || Codice_riga_speciale(codice_buffer) == u".7") {
                if (!b.IsDeleted()) {
                    b.Delete();
                    b.Commit();
                }
                continue;
            }
            // The new line.
            b.ReplaceLong("NUMERO", n);
            b.ReplaceDate("DATA", data);
            b.ReplaceDouble("CODCAUSA", codcausa);
            b.ReplaceDouble("MMCC", t.mmcc);
            b.ReplaceDouble("SSSS", t.ssss);
            if (b.GetInteger("DETTANEW") > 0)
                b.ReplaceDouble("DETTAGLIO", b.GetInteger("DETTANEW"));
            // The value the checks wrote: the goods net, 0 for unvalued lines.
            const double valore = b.GetDouble("IMPXFAT");
            // Committed with the stored line's pointer.
            const uint32_t scritta = Scrivi_riga_documento(reg, fatmov, b, punta, punta > 0 && modifica, &copia_righe);
            usati.push_back(scritta);
            Torna_su_riga(b, i);
            const QString speciale = Codice_riga_speciale(codice_buffer);
            const QString tipo_riga = b.GetTrimString("TIPO").toUpper();
            const uint32_t recart = uint32_t(std::max(0, b.GetInteger("RECART")));
            const double qta = b.GetDouble("QTA");
            if (c.vendita_usato && tipo_riga == u"M" && bene_usato.isEmpty()) {
                bene_usato = (b.GetTrimString("TELAIO") + u'/' + b.GetTrimString("DESC")).leftJustified(90, u' ', true);
                iva_usato = b.GetTrimString("IVA").toUpper();
            }
            if (speciale.isEmpty() && recart > 0 && (tipo_riga == u"A" || tipo_riga == u"M")) {
                // The unit net: the price less the line discounts of a valued goods line.
                const bool senza_netto = Unita_omaggio(b.GetString("UM").left(2)) ||
                                         b.GetTrimString("GARANZIA").toUpper() == u"S" ||
                                         b.GetInteger("TIPOCODICE") == 1;
                const Movimento_riga m{.tipo = tipo_riga,
                                       .record_articolo = recart,
                                       .record_telaio = uint32_t(std::max(0, b.GetInteger("RECTEL"))),
                                       .articolo = codice_buffer,
                                       .quantita = qta,
                                       .valore = valore,
                                       .deposito_entrata = de,
                                       .deposito_uscita = du,
                                       .colore = b.GetInteger("COLORE"),
                                       .taglia = b.GetInteger("TAGLIA"),
                                       .da_ordine = b.GetInteger("ORDINE") > 0,
                                       .data = t.data,
                                       .mmcc = t.mmcc,
                                       .ssss = t.ssss,
                                       .lotto = b.GetTrimString("NLOTTO"),
                                       .contratto = m_contratto > 0,
                                       .netto_unitario =
                                           senza_netto ? 0.0 : Importo_riga_record(b, 1, codice_buffer, 1),
                                       .dettanew = tipo_riga == u"M" ? b.GetInteger("DETTANEW") : 0};
                if (!mm.Progressivi(m))
                    return false;
                if (tipo_riga == u"A" && !posta.accessori(c.codice, m))
                    return false;
            }
            Torna_su_riga(b, i);
            const uint32_t recocf = uint32_t(std::max(0, b.GetInteger("RECOCF")));
            if (speciale.isEmpty() && con_ordini && b.GetInteger("ORDINE") > 0 && recocf > 0) {
                Consegna_ordine co;
                co.riga_ordine = recocf;
                co.nuovo_dettaglio = b.GetInteger("DETTANEW");
                co.quantita = qta;
                co.articolo = codice_buffer;
                co.desc = b.GetTrimString("DESC");
                co.telaio = b.GetTrimString("TELAIO");
                if (!Aggiorna_ordini(ordini, true, co))
                    return false;
            }
            Torna_su_riga(b, i);
            if (movimento_imballi && !imb.Applica(reg, b, t.mmcc, t.ssss, numero_imbmov, data))
                return false;
        }

        // Charge lines: the stored ones of each code reused, the rest deleted,
        // here inside the bracket rather than linked and deleted before it,
        // so a refusal before the posting leaves the stored lines whole.
        std::map<QString, std::vector<uint32_t>> addebiti_salvati;
        std::vector<uint32_t> altre_salvate;
        if (modifica) {
            for (uint32_t r : recordDocumento(fatmov, 1, s, "CODCAUSA")) {
                if (std::find(usati.begin(), usati.end(), r) != usati.end())
                    continue;
                fatmov.Go(r);
                const QString speciale = Codice_riga_speciale(fatmov.GetTrimString("ARTICOLO"));
                if (speciale == u".4" || speciale == u".6" || speciale == u".7" || speciale == u".8" ||
                    speciale == u".9")
                    addebiti_salvati[speciale].push_back(fatmov.RecNo());
            }
        }
        if (!bloccato) {
            for (const Addebito_fattura &a : T.addebiti) {
                auto &liberi = addebiti_salvati[a.codice];
                if (!liberi.empty()) {
                    fatmov.Go(liberi.front());
                    reg.Prima_di_modificare(fatmov);
                    liberi.erase(liberi.begin());
                } else {
                    reg.Accoda(fatmov);
                }
                fatmov.ReplaceLong("NUMERO", n);
                fatmov.ReplaceDate("DATA", data);
                fatmov.ReplaceDouble("CODCAUSA", codcausa);
                fatmov.ReplaceDouble("MMCC", t.mmcc);
                fatmov.ReplaceDouble("SSSS", t.ssss);
                fatmov.ReplaceString("TIPO", QStringLiteral("V"));
                fatmov.ReplaceString("ARTICOLO", a.codice);
                fatmov.ReplaceString("DESC", a.descrizione);
                fatmov.ReplaceString("UM", a.um);
                fatmov.ReplaceString("IVA", a.iva);
                fatmov.ReplaceDouble("QTA", a.qta);
                fatmov.ReplaceDouble("PREZZO", a.prezzo);
                fatmov.ReplaceDouble("IMPORTO", a.importo);
                fatmov.ReplaceDouble("IMPXFAT", a.importo);
                fatmov.ReplaceDouble("MMCC_MERCI", a.mmcc);
                fatmov.ReplaceDouble("SSSS_MERCI", a.ssss);
                fatmov.Commit();
                Rileggi_dopo_commit(fatmov);
            }
            for (auto &[codice, liberi] : addebiti_salvati)
                for (uint32_t r : liberi)
                    Elimina_record_documento(reg, fatmov, r);
        }

        // Turnover of the stored version off.
        if (modifica && !bloccato && s.serie > 0 && !stornaFatturato(x.clstofat, s))
            return false;

        // Header.
        const Progressivi_righe &p = doc.progressivi;
        // The lines' commissions, else the header's percentage of the article goods.
        double provvigioni = T.provvigioni;
        if (provvigioni == 0 && t.provage > 0 && t.codage > 0)
            provvigioni = Calcola_percentuale(2, T.merce_articoli, t.provage);
        double acconto = T.acconto;
        if (T.split_payment)
            acconto = Arrotonda(2, acconto + T.iva);
        double contrassegno = 0;
        for (int r = 0; r < 8; ++r)
            if (T.rate[r] != 0 && tipoRata(T.etichette[r]) == 8)
                contrassegno = Arrotonda(2, contrassegno + T.rate[r]);
        double eco = 0;
        QString iva_eco;
        for (const Addebito_fattura &a : T.addebiti)
            if (a.codice == u".7") {
                eco = a.importo;
                iva_eco = a.iva;
            }
        Tabella &m = fatture;
        if (modifica) {
            m.Go(record_fattura);
            reg.Prima_di_modificare(m);
        } else {
            reg.Accoda(m);
            m.ReplaceLong("NUMERO", n);
            m.ReplaceDate("DATA", data);
            m.ReplaceDouble("CODCAUSA", codcausa);
            m.ReplaceString("TIPO_CAUSA", c.tipo);
        }
        m.ReplaceLong("N_REGISTRA", t.operatore);
        m.ReplaceDouble("LISTINO", t.listino);
        m.ReplaceDouble("CODAGE", t.codage);
        m.ReplaceDouble("PROVAGE", t.provage);
        m.ReplaceDouble("TPROV", provvigioni);
        Scrivi_trasporto(m, t);
        if (!bloccato) {
            Scrivi_consegna(m, t);
            m.ReplaceString("TIPOPAGCAS", t.tipopagcas);
            m.ReplaceDouble("PAGAMENTO", t.pagamento);
            m.ReplaceDouble("DEPENTRATA", de);
            m.ReplaceDouble("DEPUSCITA", du);
            m.ReplaceDouble("ACCONTO", acconto);
            m.ReplaceDouble("SCONTO1", t.sconto1);
            m.ReplaceDouble("SCONTO2", t.sconto2);
            m.ReplaceDouble("SCONTOPAG", t.scontopag);
            m.ReplaceLong("COMMESSA", t.commessa);
            m.ReplaceLong("N_LAVOFFIC", t.n_lavoffic);
            m.ReplaceDate("DATARIFIVA", t.datarifiva);
            m.ReplaceLong("NCONTRA", t.ncontra);
            m.ReplaceDate("DCONTRA", t.dcontra);
            m.ReplaceLong("NUMRIFFAT", t.numriffat);
            m.ReplaceString("RIFBOLLE", t.rifbolle);
            m.ReplaceDouble("TMERA", T.merce_articoli);
            m.ReplaceDouble("TMER", T.merce);
            m.ReplaceDouble("TSCO", T.sconto);
            m.ReplaceDouble("TSPE", T.spese);
            m.ReplaceDouble("TNET", T.netto);
            m.ReplaceDouble("TIMP", T.imponibile);
            m.ReplaceDouble("TIVA", T.iva);
            m.ReplaceDouble("TGEN", T.documento);
            m.ReplaceDouble("TCONTRASSE", contrassegno);
            m.ReplaceDouble("TCOSTOTRA", doc.costo_trasporto);
            m.ReplaceDouble("PESOCOLLI", p.peso_colli);
            m.ReplaceDouble("METRICUBI", p.metri_cubi);
            m.ReplaceDouble("TPUN", p.punti);
            // Written at every save: a changed invoice whose customer no
            // longer pays the contribution keeps no stale amount.
            m.ReplaceDouble("TECO", eco);
            m.ReplaceString("CODIVAECO", iva_eco);
            m.ReplaceString("REFERENTE", t.referente);
            m.ReplaceDouble("CONTADOC", k);
            m.ReplaceDouble("IVA17TER", T.split_payment ? 1 : 0);
            // No number typed, no letter of intent: a date alone would hand
            // the e-invoice a reference without its number.
            m.ReplaceString("DICINT", t.dicint_protocollo.trimmed().isEmpty()
                                          ? QString()
                                          : t.dicint_protocollo.trimmed().leftJustified(25, u' ', true) +
                                                (t.dicint_data.isValid() ? Data_testo(t.dicint_data) : QString()));
            m.ReplaceString("ESEIVA", t.eseiva);
            m.ReplaceString("SEZIONALE", c.sezionale);
            // A deferred run records the percent only with its charges line.
            m.ReplaceDouble("SPESECLI", dif && T.spese_cliente == 0 ? 0.0 : t.spesecli);
            if (conPermuta()) {
                m.ReplaceLong("N_REGUSA", numero_usato);
                m.ReplaceLong("NUMEROUSA", permuta.numero_documento);
                m.ReplaceDate("DATAUSA", permuta.data_documento);
            }
        }
        m.Commit();
        Rileggi_dopo_commit(m);
        record_testata = m.RecNo();

        // The job sheet or coupon a new invoice comes from; the contract it invoices.
        if (!bloccato && m_scheda > 0 && !modifica &&
            !Prendi_scheda_officina(
                reg, x.scheda(doc, c.tipo_scheda == u"T", m_scheda),
                {.numero = n, .data = data, .tipo = QStringLiteral("F"), .mmcc = t.mmcc, .ssss = t.ssss}))
            return false;
        if (conPermuta()) {
            Tabelle_permuta tp = x.permuta(doc);
            causamag.Go(uint32_t(c.codice));
            Carico_permuta cp_usato;
            cp_usato.numero_movimento = numero_usato;
            cp_usato.data = data;
            cp_usato.record_cliente = doc.cliente.record;
            cp_usato.causale_usato = Campo_intero(causamag, "USATO_CAR");
            cp_usato.causale_conto_vendita = Campo_intero(causamag, "USATO_CARN");
            cp_usato.causale_acquisto = Campo_intero(causamag, "CS_ACQ");
            cp_usato.consegna_contabile = c.aggiorna_totali;
            cp_usato.commessa = t.commessa;
            cp_usato.depositi = g.depositi;
            if (!modifica && m_contratto > 0) {
                cp_usato.contratti = &x.contratt;
                cp_usato.record_contratto = m_contratto;
            }
            const bool ok = Carica_permuta(reg, tp, permuta, cp_usato, usato_salvato);
            causamag.Go(uint32_t(c.codice));
            if (!ok)
                return false;
        }
        if (!bloccato && m_contratto > 0) {
            Tabella &k = x.contratt;
            k.Go(m_contratto);
            reg.Prima_di_modificare(k);
            k.ReplaceString("STATO", QStringLiteral("F"));
            k.ReplaceLong("NUMFAT", n);
            k.ReplaceDate("DATFAT", data);
            k.ReplaceDouble("CAUFAT", codcausa);
            k.Commit();
            Rileggi_dopo_commit(k);
        }

        // Extra data: kept only while there is something to keep.
        const bool autofattura = Codice_in_elenco(c.tipo_xml, QStringLiteral("|TD16|TD17|TD18|TD19|TD20|TD22|TD28"));
        const bool note =
            !t.notecau[0].trimmed().isEmpty() || !t.notecau[1].trimmed().isEmpty() || !t.notecau[2].trimmed().isEmpty();
        fatalt.SetOrder(1);
        const bool alt_salvata = modifica && fatalt.Seek(chiave(s.numero, s.data, s.causale));
        const uint32_t record_alt = alt_salvata ? fatalt.RecNo() : 0;
        const bool con_scontrino = !t.sc_matrico.trimmed().isEmpty();
        const bool serve_alt = t.bollo_vir == 1 || t.tipodoc_id > 0 || note || c.ritenuta ||
                               !t.nfatfor.trimmed().isEmpty() || con_scontrino;
        if (serve_alt && !bloccato) {
            if (record_alt > 0) {
                fatalt.Go(record_alt);
                reg.Prima_di_modificare(fatalt);
            } else {
                reg.Accoda(fatalt);
                fatalt.ReplaceLong("NUMERO", n);
                fatalt.ReplaceDate("DATA", data);
                fatalt.ReplaceDouble("CODCAUSA", codcausa);
            }
            fatalt.ReplaceDouble("BOLLO_VIR", t.bollo_vir == 1 ? 1 : 0);
            fatalt.ReplaceDouble("BOLLO_IMP", t.bollo_imp);
            Scrivi_ordine_pa(fatalt, t);
            fatalt.ReplaceString("RA_TIPO",
                                 c.ritenuta ? (t.ra_tipo == u"RT02" ? t.ra_tipo : QStringLiteral("RT01")) : QString());
            fatalt.ReplaceDouble("RA_ALQR", c.ritenuta ? t.ra_alqr : 0.0);
            fatalt.ReplaceDouble("RA_ALQC", c.ritenuta ? t.ra_alqc : 0.0);
            fatalt.ReplaceString("RA_CSPA", c.ritenuta ? t.ra_cspa : QString());
            fatalt.ReplaceDouble("RA_IMPO", c.ritenuta ? T.ritenuta : 0.0);
            fatalt.ReplaceString("NFATFOR", autofattura ? t.nfatfor : QString());
            fatalt.ReplaceDate("DFATFOR", autofattura ? t.dfatfor : QDate());
            fatalt.ReplaceString("IDSDI", autofattura ? t.idsdi : QString());
            fatalt.ReplaceString("SC_MATRICO", con_scontrino ? t.sc_matrico.trimmed() : QString());
            fatalt.ReplaceString("SC_NUMERO", con_scontrino ? t.sc_numero.trimmed() : QString());
            fatalt.ReplaceDate("SC_DATA", con_scontrino ? t.sc_data : QDate());
            fatalt.Commit();
            Rileggi_dopo_commit(fatalt);
        } else if (!serve_alt && record_alt > 0 && !bloccato) {
            Elimina_record_documento(reg, fatalt, record_alt);
        }

        // Accounting hand-over record.
        totfat.SetOrder(1);
        const bool tf_salvato = modifica && totfat.Seek(Data_chiave(s.data) + Numero_con_spazi(s.numero, 6) +
                                                        Numero_con_spazi(s.causale, 3));
        const uint32_t record_tf = tf_salvato ? totfat.RecNo() : 0;
        if (!bloccato && c.aggiorna_totali) {
            Totali_contabili v;
            v.stato = 0;
            v.tipo = c.tipo_xml.toUpper() == u"TD28" ? QStringLiteral("XX")
                     : inElenco(c.tipo, "DHK")       ? QStringLiteral("FC")
                                                     : c.tipo + QStringLiteral("C");
            v.data = data;
            v.numero = n;
            v.causale_magazzino = codcausa;
            causamag.Go(uint32_t(c.codice));
            v.causale_contabile = Campo_intero(causamag, "CS_CONTAB");
            v.mmcc = t.mmcc;
            v.ssss = t.ssss;
            v.pagamento = t.pagamento;
            v.commessa = t.commessa;
            v.tipo_pagamento_cassa = t.tipopagcas;
            v.totale = T.documento;
            v.iva = T.iva;
            for (int r = 0; r < std::min(T.riepilogo.usate, 6); ++r)
                v.righe_iva.push_back(
                    {T.riepilogo.righe[r].codice, T.riepilogo.righe[r].imponibile, T.riepilogo.righe[r].iva});
            agg.GoTop();
            Totali_contabili::Fattura f;
            f.bolli = 0;
            f.acconto = c.tipo == u"R" ? 0.0 : T.split_payment ? Arrotonda(2, acconto - T.iva) : acconto;
            f.rif_fattura = t.numriffat;
            f.mmcc_split = T.split_payment ? Campo_intero(agg, "TA_MMCCSPL") : 0;
            f.ssss_split = T.split_payment ? Campo_intero(agg, "TA_SSSSSPL") : 0;
            f.iva_split = T.split_payment ? T.iva : 0.0;
            f.costo_iva = T.iva_omaggi_im;
            f.bene_usato = bene_usato;
            if (c.vendita_usato && !iva_usato.isEmpty()) {
                QString codice_iva = iva_usato;
                if (codice_iva == Campo_maiuscolo(mag, "ESESCAUSA")) {
                    Tabella aut{QStringLiteral("TAB_AUT")};
                    if (Apri_archivi(false, {&aut}, {}, x.catalogo, false)) {
                        aut.GoTop();
                        codice_iva = Campo_maiuscolo(aut, "AU_PERMAR");
                        aut.Close();
                    }
                }
                v.righe_iva.resize(6);
                v.righe_iva[5].codice = codice_iva;
            }
            f.data_rif_iva = t.datarifiva;
            Conti_ricavo conti = ricavi;
            if (giroAutofattura()) {
                conti.conti.clear();
                conti.Aggiungi(t.mmcc, t.ssss, T.documento);
                if (T.iva != 0)
                    conti.Aggiungi(Campo_intero(agg, "TA_MMCCAUF"), Campo_intero(agg, "TA_SSSSAUF"), -T.iva);
            }
            Q_ASSERT(conti.conti.size() <= size_t(Conti_ricavo::kMassimo));
            for (size_t r = 0; r < std::min<size_t>(conti.conti.size(), Conti_ricavo::kMassimo); ++r)
                v.ricavi.push_back({conti.conti[r].first.left(4).toInt(), conti.conti[r].first.mid(4, 4).toInt(),
                                    conti.conti[r].second});
            f.ritenuta = c.ritenuta ? T.ritenuta : 0.0;
            for (int r = 0; r < 8; ++r) {
                const QDate scadenza = QDate::fromString(T.scadenze[r], QStringLiteral("dd.MM.yyyy"));
                if (T.rate[r] <= 0 || !scadenza.isValid())
                    continue;
                f.rate.push_back({tipoRata(T.etichette[r]), scadenza, Arrotonda(2, T.rate[r] + T.spese_rate[r])});
            }
            v.fattura = f;
            Scrivi_totali_contabili(reg, totfat, record_tf, v);
        } else if (!bloccato && record_tf > 0) {
            Elimina_record_documento(reg, totfat, record_tf);
        }

        // Instalments to collect by bank receipt.
        auto salvati = [&](Tabella &tab, int ordine) {
            return modifica ? recordDocumento(tab, ordine, s, "CAUSAM") : std::vector<uint32_t>();
        };
        auto prossimo = [&](Tabella &tab, std::vector<uint32_t> &liberi) {
            if (!liberi.empty()) {
                tab.Go(liberi.front());
                reg.Prima_di_modificare(tab);
                liberi.erase(liberi.begin());
            } else {
                reg.Accoda(tab);
            }
        };
        const bool termini = t.pagamento > 0 && (cp.Go(uint32_t(t.pagamento)), !cp.Eof() && !cp.IsDeleted());
        // The instalments' kinds, from the terms' record as read just now.
        int tipi_rata[8] = {};
        for (int r = 0; r < 8 && termini; ++r)
            tipi_rata[r] = cp.GetInteger(("TIPO" + std::to_string(r + 1)).c_str());
        if (inElenco(c.tipo, "FARDH") && !bloccato) {
            Tabella &e = x.effetti;
            std::vector<uint32_t> liberi = salvati(e, 1);
            int stato = 0;
            for (uint32_t r : liberi) {
                e.Go(r);
                stato = e.GetInteger("STATUS");
            }
            for (int r = 0; r < 8 && termini; ++r) {
                const QDate scadenza = QDate::fromString(T.scadenze[r], QStringLiteral("dd.MM.yyyy"));
                if (tipi_rata[r] != 3 || T.rate[r] <= 0 || !scadenza.isValid())
                    continue;
                prossimo(e, liberi);
                e.ReplaceDouble("STATUS", stato);
                e.ReplaceDouble("TIPOEFFE", 3);
                e.ReplaceDate("DATA", data);
                e.ReplaceLong("NUMERO", n);
                e.ReplaceDouble("CAUSAM", codcausa);
                e.ReplaceDouble("MMCC_CLI", t.mmcc);
                e.ReplaceDouble("SSSS_CLI", t.ssss);
                e.ReplaceDouble("T_FATTURA", T.documento);
                e.ReplaceDouble("N_RATA", r + 1);
                e.ReplaceDate("SCADENZA", scadenza);
                e.ReplaceDouble("T_RATA", Arrotonda(2, T.rate[r] + T.spese_rate[r]));
                e.ReplaceDouble("PAGAMENTO", t.pagamento);
                e.Commit();
                Rileggi_dopo_commit(e);
            }
            for (uint32_t r : liberi)
                Elimina_record_documento(reg, e, r);
        }
        // The agent's accrued commissions, also for a document that cannot change.
        if (c.maturato) {
            Tabella &mt = x.maturato;
            std::vector<uint32_t> liberi = salvati(mt, 2);
            const double segno = c.tipo == u"N" ? -1.0 : 1.0;
            const double tot = T.documento;
            const int numero_rate = termini ? Conta_rate_effetti(cp, true) : 0;
            uint32_t ultimo = 0;
            double ultima_quota = 0;
            auto quota = [&](const QDate &scadenza, int tipo_scad, const QString &desc, int n_rata, double rata,
                             double provv, const QString &stampare) {
                prossimo(mt, liberi);
                mt.ReplaceDouble("AGENTE", t.codage);
                mt.ReplaceDate("SCADENZA", scadenza);
                mt.ReplaceDouble("TIPOSCAD", tipo_scad);
                mt.ReplaceString("DESCTIPO", desc);
                mt.ReplaceDate("DATA", data);
                mt.ReplaceLong("NUMERO", n);
                mt.ReplaceDouble("T_FATTURA", segno * tot);
                mt.ReplaceDouble("T_PROV", segno * provvigioni);
                mt.ReplaceDouble("T_MERA", segno * T.merce_articoli);
                if (n_rata > 0)
                    mt.ReplaceDouble("N_RATA", n_rata);
                mt.ReplaceDouble("T_RATA", segno * rata);
                mt.ReplaceDouble("T_PROVRATA", segno * provv);
                mt.ReplaceDouble("MMCC_CLI", t.mmcc);
                mt.ReplaceDouble("SSSS_CLI", t.ssss);
                mt.ReplaceDouble("CAUSAM", codcausa);
                mt.ReplaceDate("INCASSO", scadenza);
                mt.ReplaceString("STAMPARE", stampare);
                mt.ReplaceString("INSOLUTO", QString());
                mt.Commit();
                Rileggi_dopo_commit(mt);
                ultimo = mt.RecNo();
                ultima_quota = provv;
            };
            // A document total of 0 has nothing to share the commission by
            // (each share is the instalment's part of the total): the whole
            // commission goes in the single "Generico" share instead.
            if (provvigioni != 0 && numero_rate > 0 && tot != 0) {
                double maturata = 0;
                if (acconto != 0) {
                    const double q = Arrotonda(2, provvigioni * (acconto / tot));
                    maturata = Arrotonda(2, maturata + q);
                    quota(data, 1, QStringLiteral("Contanti"), 0, acconto, q, QString());
                }
                for (int r = 0; r < 8; ++r) {
                    const QDate scadenza = QDate::fromString(T.scadenze[r], QStringLiteral("dd.MM.yyyy"));
                    if (T.rate[r] <= 0 || !scadenza.isValid())
                        continue;
                    const double rata = Arrotonda(2, T.rate[r] + T.spese_rate[r]);
                    const double q = Arrotonda(2, provvigioni * (rata / tot));
                    maturata = Arrotonda(2, maturata + q);
                    const int tipo_scad = tipoRata(T.etichette[r]);
                    quota(scadenza, tipo_scad, T.etichette[r].mid(2, 15).trimmed(), r + 1, rata, q,
                          tipo_scad == 1 || tipo_scad == 3 ? QString() : QStringLiteral("*"));
                }
                const double resto = Arrotonda(2, provvigioni - maturata);
                if (resto != 0 && ultimo > 0) {
                    mt.Go(ultimo);
                    mt.ReplaceDouble("T_PROVRATA", segno * Arrotonda(2, ultima_quota + resto));
                    mt.Commit();
                    Rileggi_dopo_commit(mt);
                }
            } else if (provvigioni != 0) {
                quota(data, 10, QStringLiteral("Generico"), 1, tot, provvigioni, QStringLiteral("*"));
            }
            for (uint32_t r : liberi)
                Elimina_record_documento(reg, mt, r);
        }
        // Balance-register row.
        if (opzioni.fatest && !bloccato)
            Scrivi_riga_saldo(reg, x.fatest, modifica ? rigaSaldo(x.fatest, s) : 0,
                              {.numero = n,
                               .data = data,
                               .causale = codcausa,
                               .tipo = c.tipo,
                               .mmcc = t.mmcc,
                               .ssss = t.ssss,
                               .totale = T.documento,
                               .acconto = acconto,
                               .incassato = modifica ? s.incasso : 0.0,
                               .data_incasso = modifica ? s.data_incasso : QDate(),
                               .agente = t.codage,
                               .sigla = t.sigla});
        // The packaging movement's header; the stored lines not reused go.
        if (imballi.imballi && !bloccato) {
            if (movimento_imballi) {
                Testata_imballi ti;
                ti.numero = numero_imbmov;
                ti.data = data;
                ti.numdoc = n;
                ti.datdoc = data;
                ti.mmcc = t.mmcc;
                ti.ssss = t.ssss;
                imb.Scrivi_testata(reg, record_imbmov, ti, codcausa);
            } else {
                imb.Elimina_testata(reg, record_imbmov);
            }
            imb.Elimina_righe(reg);
        }
        // Turnover of the new version.
        if (!bloccato && serie > 0 &&
            !Aggiorna_fatturato_cliente(x.clstofat, {.mmcc = t.mmcc,
                                                     .ssss = t.ssss,
                                                     .data_documento = Data_testo(data),
                                                     .tipo_documento = c.tipo,
                                                     .serie = serie,
                                                     .importo = T.netto,
                                                     .punti = p.punti,
                                                     .totale = T.documento,
                                                     .incassato = acconto}))
            return false;
        // Order states, from the lines as they are now.
        if (!bloccato && (con_ordini || inElenco(s.tipo, "FADH"))) {
            reg.Dichiara(x.ordmovc);
            if (!Aggiorna_statoordini(ordini, ordini_nuovi, ordini_caricati, data))
                return false;
        }
        // The transport documents of a deferred invoice are invoiced.
        if (!ddt_fattura.empty()) {
            std::vector<uint32_t> ddt;
            for (const Ddt_atteso &a : ddt_fattura)
                ddt.push_back(a.record);
            Segna_ddt_fatturati(reg, *bolle_ddt, ddt, n, data);
        }
        return true;
    };
    if (!Esegui_registrazione(passi)) {
        if (campo_errore.isEmpty())
            campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    x.rilascia();
    numero = n;
    record = record_testata;
    t.numero = n;
    if (file_edi)
        file_edi();
    if (riapri && avanzamento)
        avanzamento(QStringLiteral(" chiusura e riapertura tabelle ..."));
    // The outputs still see the trade-in (its purchase document); then
    // what the form gives each save is cleared.
    if ((!riapri || riapri()) && uscite)
        uscite();
    permuta = {};
    record_scheda = record_contratto = 0;
    return true;
}

bool Conferma_fattura::Prepara_eliminazione()
{
    campo_errore.clear();
    m_operatore = -1;
    Documento_fattura &doc = m_doc;
    if (!doc.Caricato())
        return false;
    if (opzioni.elimina_negato) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nUtente non abilitato alla cancellazione di un documento."));
        campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    if (doc.Sola_lettura()) {
        Mostra_messaggio(doc.Bloccato_altrove()
                             ? QStringLiteral("ATTENZIONE !\n\nDocumento in uso da altro utente.\n\nImpossibile "
                                              "effettuare variazioni.")
                             : QStringLiteral("ATTENZIONE !\n\nDocumento già contabilizzato. Impossibile effettuare "
                                              "modifiche"));
        return false;
    }
    int operatore = Sessione_corrente().Record_utente;
    if (opzioni.utepsw >= 1 && !Conferma_credenziali(operatore, QString(), QString()))
        return false;
    m_operatore = operatore;
    return true;
}

bool Conferma_fattura::Elimina(bool scarico)
{
    Documento_fattura &doc = m_doc;
    const Dati_causale_fattura &c = doc.causale;
    Impl &x = *d;
    if (m_operatore < 0 && !Prepara_eliminazione())
        return false;
    const int operatore = m_operatore;
    m_operatore = -1;
    campo_errore.clear();
    const uint32_t record_fattura = doc.Record_fattura();
    if (!x.apri())
        return false;
    Tabelle_fattura tabelle(doc);
    auto &[fatture, fatmov, fatalt, totfat, tab_auv, causamag, mag, cp, agg, b] = tabelle;
    Tenuta_testata tenuta{doc, fatture, record_fattura};

    const Gestioni g = gestioni(mag);
    Tabella &articoli = doc.Tabella_di(QStringLiteral("ARTICOLI"));
    // The job sheet or coupon and the contract this invoice took.
    const Testata_fattura &tl = doc.testata;
    const bool tagliando = c.tipo_scheda == u"T";
    m_scheda = m_contratto = 0;
    fatture.Go(record_fattura);
    const int numero_usato = fatture.GetLong("N_REGUSA");
    const QDate data_usato = fatture.GetDate("DATA");
    if ((!c.tipo_scheda.isEmpty() && tl.n_lavoffic > 0) || tl.ncontra > 0 || numero_usato > 0) {
        if (!x.apri_collegamenti())
            return false;
        if (!c.tipo_scheda.isEmpty() && tl.n_lavoffic > 0) {
            Tabella &o = tagliando ? x.tagliand : x.officina;
            m_scheda = Trova_scheda_officina(o, tagliando, tl.n_lavoffic, tl.numero, tl.data);
            if (m_scheda > 0 && (o.Go(m_scheda), o.GetLong(tagliando ? "NDOC" : "NUMDOC") != tl.numero))
                m_scheda = 0;
        }
        if (tl.ncontra > 0)
            m_contratto = x.contratto(tl.ncontra, tl.dcontra, 0, tl.numero, tl.data);
    }
    // The unload movement asked for, from the lines of the deleted document.
    const bool movimento = scarico && opzioni.causale_scarico > 0;
    if (movimento && !x.apri_collegamenti())
        return false;
    const Parametri_movimento_automatico scarico_righe{
        .tabelle = {x.movmag, x.movdet, causamag, articoli, x.depositi, mag, &Testate_ordini_documento(), &x.ordmovc},
        .buffer = b,
        .righe = fatmov,
        .testata = fatture,
        .record_testata = record_fattura,
        .causale = opzioni.causale_scarico};
    // What the steps share: the stored version and its series.
    Salvata s;
    Permuta_salvata usato_salvato;
    int contatore = 0;
    QString sezionale, file_pa;
    bool ultimo = false;
    uint32_t record_imbmov = 0;
    std::vector<uint32_t> righe_imbdet;
    Movimento_imballi_documento imb = x.movimento(doc, imballi, c.tipo, righe_imbdet);
    // The transport documents a deferred invoice took go back to invoicing
    // in the deletion's bracket, under its locks: one held elsewhere stops
    // the deletion, so none stays invoiced with no invoice behind it.
    Tabella bolle{QStringLiteral("BOLLE")};
    std::vector<uint32_t> ddt;
    if (c.tipo.contains(u'R')) {
        if (!Apri_archivi(false, {&bolle}, {}, x.catalogo, false))
            return false;
        ddt = Ddt_della_fattura(bolle, tl.numero, tl.data);
    }
    Passi_registrazione passi;
    passi.blocchi = [&](Blocchi_documento &blocchi) {
        for (uint32_t r : ddt)
            blocchi.Record(bolle, r);
        blocchi.rifiuto = [&](Tabella &tabella, uint32_t r) {
            if (&tabella != &bolle || r == 0)
                return;
            bolle.Go(r);
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNon è stato possibile ripristinare il DDT n° ") +
                             Nome_ddt(bolle));
        };
        if (movimento)
            Blocchi_movimento_generato(blocchi, scarico_righe.tabelle);
        if (imballi.imballi) {
            fatture.Go(record_fattura);
            record_imbmov = x.movimentoSalvato(fatture);
        }
        fatture.Go(record_fattura);
        fatalt.Refresh();
        fatalt.SetOrder(1);
        const bool con_fatalt =
            fatalt.Seek(chiave(fatture.GetLong("NUMERO"), fatture.GetDate("DATA"), fatture.GetInteger("CODCAUSA")));
        const Salvata_blocchi salvata_blocchi = salvataBlocchi(fatture, causamag, totfat);
        fatture.Go(record_fattura);
        const uint32_t riga_saldo = opzioni.fatest
                                        ? Trova_riga_saldo(x.fatest, fatture.GetLong("NUMERO"), fatture.GetDate("DATA"),
                                                           fatture.GetInteger("CODCAUSA"))
                                        : 0;
        x.blocchi_fattura(blocchi, doc, tabelle, g,
                          {.record_fattura = record_fattura,
                           .maturato = c.maturato,
                           .tab_auv = true,
                           .fatest = opzioni.fatest,
                           .riga_fatest = true,
                           .record_fatest = riga_saldo,
                           .fatalt = con_fatalt,
                           .imballi = imballi.imballi,
                           .record_imbmov = record_imbmov,
                           .righe_nuove = false,
                           .scheda = m_scheda,
                           .tagliando = tagliando,
                           .contratto = m_contratto,
                           .record_totfat = salvata_blocchi.totfat,
                           .totfat_intero = false,
                           .clstofat = salvata_blocchi.serie > 0});
        if (numero_usato > 0) {
            Tabelle_permuta tp = x.permuta(doc);
            usato_salvato = Trova_permuta_salvata(tp, numero_usato, data_usato);
            blocchi.Record(x.movmag, usato_salvato.movimento);
            blocchi.Record(x.movdet, usato_salvato.riga);
            for (auto [tab, r] : Record_permuta(tp, Permuta_fattura(), usato_salvato))
                blocchi.Record(*tab, r);
        }
    };
    // Under the locks: the stored version as it is now.
    passi.numero = [&] {
        fatture.Go(record_fattura);
        fatture.Refresh();
        if (fatture.Eof() || fatture.IsDeleted()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDocumento eliminato da altro utente."));
            campo_errore = QStringLiteral("ED_SIGLA");
            return false;
        }
        s = leggiSalvata(fatture, causamag);
        fatture.Go(record_fattura);
        contatore = fatture.GetInteger("CONTADOC");
        sezionale = fatture.GetTrimString("SEZIONALE");
        file_pa = fatture.GetTrimString("FILE_PA");
        if (record_imbmov > 0) {
            x.imbmov.Go(record_imbmov);
            imb.Carica_righe(x.imbmov.GetLong("NUMERO"), x.imbmov.GetDate("DATA"));
        }
        return true;
    };
    passi.nome_documento = [&] {
        return QStringLiteral("Eliminazione Fattura n° ") + QString::number(s.numero) + QStringLiteral(" del ") +
               Data_testo(s.data);
    };
    passi.scrivi = [&](Registrazione &reg) {
        Magazzino_documento mm = x.magazzino(doc, causamag, s.causale, g);
        Tabella &ordcli = Testate_ordini_documento();
        Tabelle_ordine ordini{ordcli, x.ordmovc, true};
        Posta_fattura posta{reg, fatmov, causamag, articoli, x.clidepar, x.artlot, ordcli, x.ordmovc, mm, ordini, g};
        posta.contratto = m_contratto > 0;
        QString ordini_caricati;
        // Every stored line of the document: those of the buffer with the
        // records they were loaded with, the charge lines as they are.
        std::vector<uint32_t> righe = recordDocumento(fatmov, 1, s, "CODCAUSA");
        for (uint32_t punta : righe) {
            QString tipopre;
            uint32_t recartpre = 0, rectelpre = 0, recocfpre = 0;
            uint32_t pimb[2] = {0, 0}, cimb[2] = {0, 0};
            for (uint32_t i = 1; i <= b.RecCount(); ++i) {
                Torna_su_riga(b, i);
                if (uint32_t(std::max(0, b.GetInteger("PUNTA"))) == punta) {
                    tipopre = b.GetTrimString("TIPOPRE").toUpper();
                    recartpre = uint32_t(std::max(0, b.GetInteger("RECARTPRE")));
                    rectelpre = uint32_t(std::max(0, b.GetInteger("RECTELPRE")));
                    recocfpre = uint32_t(std::max(0, b.GetInteger("RECOCFPRE")));
                    for (int k = 0; k < 2; ++k) {
                        pimb[k] = uint32_t(std::max(0, b.GetInteger(k == 0 ? "PIMB1PRE" : "PIMB2PRE")));
                        cimb[k] = uint32_t(std::max(0, b.GetInteger(k == 0 ? "CIMB1PRE" : "CIMB2PRE")));
                    }
                    break;
                }
            }
            if (!posta.storna(punta, s, tipopre, recartpre, rectelpre, recocfpre, ordini_caricati))
                return false;
            fatmov.Go(punta);
            if (imballi.imballi &&
                !imb.Storna(fatmov, pimb, cimb, s.tipo.contains(u'N') ? QStringLiteral("N") : QStringLiteral("F"),
                            s.mmcc, s.ssss))
                return false;
            Elimina_record_documento(reg, fatmov, punta);
        }
        totfat.Refresh();
        totfat.SetOrder(1);
        if (totfat.Seek(Data_chiave(s.data) + Numero_con_spazi(s.numero, 6) + Numero_con_spazi(s.causale, 3)))
            Elimina_record_documento(reg, totfat, totfat.RecNo());
        if (s.serie > 0 && !stornaFatturato(x.clstofat, s))
            return false;
        auto eliminaChiave = [&](Tabella &tab, int ordine) {
            for (uint32_t r : recordDocumento(tab, ordine, s, "CAUSAM"))
                Elimina_record_documento(reg, tab, r);
        };
        eliminaChiave(x.effetti, 1);
        if (c.maturato)
            eliminaChiave(x.maturato, 2);
        if (inElenco(s.tipo, "FADH")) {
            reg.Dichiara(x.ordmovc);
            if (!Aggiorna_statoordini(ordini, QString(), ordini_caricati, s.data))
                return false;
        }
        // The trade-in's load goes.
        if (numero_usato > 0) {
            Tabelle_permuta tp = x.permuta(doc);
            Carico_permuta cu;
            cu.depositi = g.depositi;
            if (!Elimina_permuta(reg, tp, usato_salvato, cu))
                return false;
        }
        // The job sheet opens again, the coupon is back to worked, the contract open.
        if (m_scheda > 0 && !Rendi_scheda_officina(reg, x.scheda(doc, tagliando, m_scheda)))
            return false;
        if (m_contratto > 0) {
            Tabella &k = x.contratt;
            k.Go(m_contratto);
            reg.Prima_di_modificare(k);
            k.ReplaceString("STATO", QString());
            k.ReplaceLong("NUMFAT", 0);
            k.ReplaceDate("DATFAT", QDate());
            k.ReplaceDouble("CAUFAT", 0);
            k.Commit();
            Rileggi_dopo_commit(k);
        }
        // The packaging movement goes, then the balance row and the extra data.
        if (imballi.imballi) {
            imb.Elimina_testata(reg, record_imbmov);
            imb.Elimina_righe(reg);
        }
        if (opzioni.fatest)
            if (const uint32_t r = rigaSaldo(x.fatest, s))
                Elimina_record_documento(reg, x.fatest, r);
        fatalt.Refresh();
        fatalt.SetOrder(1);
        if (fatalt.Seek(chiave(s.numero, s.data, s.causale)))
            Elimina_record_documento(reg, fatalt, fatalt.RecNo());
        // Whether the number goes back: asked before the header goes.
        int precedente = 0;
        ultimo = contatore >= 1 && contatore <= 30 &&
                 Ultimo_numero_fattura(s.numero, contatore, Data_testo(s.data), precedente);
        (void)precedente;
        // The counter goes back when this was the last number of its series,
        // inside the bracket so an undone deletion takes the number again.
        // Back by one: a number skipped below it stays a gap to fill by hand.
        if (ultimo && doc.RicercaTabella(s.data.year(), false)) {
            const std::string campo = "AU_NUM" + std::to_string(contatore);
            tab_auv.Go(doc.Record_anno_contatori());
            tab_auv.Refresh();
            if (tab_auv.GetLong(campo.c_str()) == s.numero &&
                !Scrivi_contatore(tab_auv, doc.Record_anno_contatori(), campo, s.numero - 1))
                return false;
        }
        if (!ddt.empty()) {
            if (stato)
                stato(QStringLiteral(" Ripristino STATO DDT FATTURATI in corso"));
            Ripristina_ddt_fatturati(reg, bolle, ddt, s.numero, s.data);
        }
        fatture.Go(record_fattura);
        reg.Prima_di_modificare(fatture);
        fatture.ReplaceLong("N_REGISTRA", operatore);
        fatture.Commit();
        fatture.Delete();
        fatture.Commit();
        Rileggi_dopo_commit(fatture);
        return !movimento || Genera_movimento_automatico(scarico_righe);
    };
    passi.uscite = [&] {
        // Files of the document: the PDF copy and the e-invoice.
        const QString pdf = File_in_cartella(Cartella_documenti(s.data, QStringLiteral("FATTURE"), true),
                                             Nome_pdf_fattura(s.numero, s.data, sezionale, contatore, s.tipo));
        if (!pdf.isEmpty())
            QFile::remove(pdf);
        if (!file_pa.isEmpty()) {
            const QString xml =
                File_in_cartella(Cartella_documenti_xml(s.data, true),
                                 Nome_file_xml_fattura(doc.Tabella_di(QStringLiteral("DITTA")), file_pa));
            if (!xml.isEmpty())
                QFile::remove(xml);
        }
    };
    if (!Esegui_registrazione(passi)) {
        if (campo_errore.isEmpty())
            campo_errore = QStringLiteral("ED_SIGLA");
        return false;
    }
    x.rilascia();
    tenuta.record = 0; // nothing left to hold
    numero = s.numero;
    record = record_fattura;
    // As after a save: the other workstations see the deletion (false:
    // the form closed).
    if (riapri && avanzamento)
        avanzamento(QStringLiteral(" chiusura e riapertura tabelle ..."));
    if (riapri)
        riapri();
    return true;
}

} // namespace vorn
