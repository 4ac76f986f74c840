/*
 * Prints a stored invoice through the report model of its causal, keeps its PDF copy in the
 * archive, prints the purchase document of a trade-in and the picking list, and opens the report
 * designer on those models. A print first puts the document's tables on the right records, then
 * wraps them in pipelines attached to a report, sets the LBS_ labels, and then prints. The tables
 * come from Documento_fattura and are shared, so index orders, scopes and record positions set
 * here are seen by whoever uses the same document next. Pipelines are held here by unique_ptr
 * while the report gets raw pointers, so they are detached before they are destroyed. The header
 * pipeline normally reads _FATSTA, a one-record work table that Testata_stampa_fattura builds from
 * FATTURE and FATALT.
 */
#include "lib/vendite/stampa_fatture.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/documenti/riepilogo_righe.h"
#include "lib/documenti/righe_documento.h"
#include "lib/documenti/stampa_documenti.h"
#include "lib/interfaccia/finestre_condivise.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/ricerche.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/base/movimenti_imballi.h"
#include "lib/registrazioni/base/permuta_fattura.h"
#include "lib/registrazioni/fattura_registrazione.h"
#include "lib/registrazioni/schede_officina.h"
#include "lib/stampa/modelli_report.h"
#include "lib/vendite/differite_stampe.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"

#include <QDir>
#include <QFile>

#include <array>
#include <map>
#include <memory>
#include <vector>

namespace vorn {

namespace {

// Packaging moves with this invoice: managed, and for every customer or
// for this one (GESIMB 1).
bool Imballi_fattura(Documento_fattura &doc, const Opzioni_imballi &o)
{
    // A causal of type "L" has no packaging moves here, whatever the options say.
    if (!o.imballi || doc.causale.tipo == u"L")
        return false;
    if (o.imballi_tutti)
        return true;
    // GESIMB is read from the customer's own record, so the table must be moved there first: the
    // range test guards the Go, and the comma operator makes the Go run before the field is read.
    // Without a customer the answer is false.
    Tabella &clienti = doc.Tabella_di(QStringLiteral("CLIENTI"));
    return doc.cliente.record > 0 && doc.cliente.record <= clienti.RecCount() &&
           (clienti.Go(doc.cliente.record), Campo_intero(clienti, "GESIMB") == 1);
}

// Fills _CLIDAFT: the customer's stock held at the customer, replaced by
// the packaging balance when that is printed with the invoice.
void Riepilogo_cliente_fattura(Documento_fattura &doc, Tabella &clidaft, bool giacenze, const Stampa_fattura &s)
{
    // Emptied before the early return below, so that rows left by an earlier print cannot show up
    // under an invoice that wants no summary.
    clidaft.Zap();
    const Opzioni_imballi o = Leggi_opzioni_imballi();
    const bool imballi = o.riepilogo_imballi && Imballi_fattura(doc, o);
    if (!giacenze && !imballi)
        return;
    Tabella catalogo(QStringLiteral("TABM2")), clidepar(QStringLiteral("CLIDEPAR")), imbcli(QStringLiteral("IMBCLI")),
        imballi_t(QStringLiteral("IMBALLI"));
    const int mmcc = doc.testata.mmcc, ssss = doc.testata.ssss;
    Tabella &articoli = doc.Tabella_di(QStringLiteral("ARTICOLI"));
    // The stock summary is handed the document's shared article table, so its index order is kept
    // here and put back whether or not the summary ran.
    const int ordine = articoli.IndexOrd();
    if (giacenze && Apri_archivi(false, {&clidepar}, {}, catalogo, true))
        Riepilogo_giacenze_cliente(clidaft, clidepar, articoli, mmcc, ssss);
    articoli.SetOrder(ordine);
    if (imballi && Apri_archivi(false, {&imbcli, &imballi_t}, {}, catalogo, true))
        Riepilogo_imballi_cliente(clidaft, imbcli, imballi_t, mmcc, ssss, s.nuovo,
                                  QStringLiteral("NB\n\nLe giacenze vengono ricalcolate alla data di stampa."));
}

// PP_OFFICINA on the job sheet a job-sheet causal's invoice took (sheet
// number numero_scheda), opened in officina; without a sheet the pipeline
// is off and its Tag 1. Null for another causal or no sheet number.
std::unique_ptr<report::Pipeline> pipelineScheda(Documento_fattura &doc, Tabella &officina, int numero_scheda,
                                                 int numero, const QDate &data)
{
    if (doc.causale.tipo_scheda != u"S" || numero_scheda <= 0)
        return nullptr;
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&officina}, {}, catalogo, true))
        return nullptr;
    // Scheda is a record number of OFFICINA, with 0 meaning not found. The table is then left
    // where it was, which is why the pipeline is switched off instead of showing that record.
    const uint32_t scheda = Trova_scheda_officina(officina, false, numero_scheda, numero, data);
    if (scheda > 0)
        officina.Go(scheda);
    // The pipeline is built on the caller's officina table, so the caller must keep that table
    // alive for as long as the pipeline is attached.
    auto pp = report::tablePipeline(QStringLiteral("PP_OFFICINA"), officina, true);
    pp->enabled = scheda > 0;
    pp->tag = scheda > 0 ? 0 : 1;
    return pp;
}

// " ( <kind> )" after the payment terms when the down payment names its
// cash payment kind; nothing for a kind not found.
QString Pagamento_cassa_stampa(const Testata_fattura &t)
{
    if (t.tipopagcas.trimmed().isEmpty())
        return {};
    // The description already held in the header wins; the table of payment kinds is searched by
    // code when it is blank. A description "Contanti" gives " ( Contanti )", ready to follow the
    // payment terms without a further space.
    QString descrizione = t.descrizione_pagcas.trimmed();
    if (descrizione.isEmpty()) {
        Codice_cercato c;
        c.codice = t.tipopagcas;
        if (Cerca_tipo_pagamento_cassa(c) <= 0)
            return {};
        descrizione = c.descrizione.trimmed();
    }
    return QStringLiteral(" ( ") + descrizione + QStringLiteral(" )");
}

// Stored line (PUNTA) -> the record its buffer line took, for the live
// lines with one; the buffer is back on its record afterwards.
std::map<uint32_t, uint32_t> Record_articoli_righe(Tabella &b)
{
    std::map<uint32_t, uint32_t> r;
    // The caller's position in the buffer is kept because the loop walks it by physical record,
    // whatever line was current.
    const uint32_t corrente = b.RecNo();
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        // A buffer line with PUNTA 120 and RECART 45 gives r[120] = 45. A line not stored yet
        // (PUNTA 0) or without an article or vehicle record (RECART 0) gets no entry; if two live
        // lines had the same PUNTA, the later one would win.
        const int punta = b.GetInteger("PUNTA"), recart = b.GetInteger("RECART");
        if (!b.IsDeleted() && b.GetInteger("ELIMINATO") != 1 && punta > 0 && recart > 0)
            r[uint32_t(punta)] = uint32_t(recart);
    }
    // The range test covers an empty buffer, where there is no record to go back to.
    if (corrente > 0 && corrente <= b.RecCount())
        b.Go(corrente);
    return r;
}

// _FATSTA: the print header, the invoice's FATTURE record with the data of
// its FATALT record after it (blank without one). False: not made (shown).
bool Testata_stampa_fattura(Tabella &fatsta, Tabella &fatture, Tabella &fatalt)
{
    // The work table is modelled on FATTURE, and the fields listed here are added to it for the
    // data that comes from FATALT.
    if (!Apri_buffer_righe(fatture, fatsta, QStringLiteral("_FATSTA"),
                           {{"BOLLO_VIR", 'N', 1, 0},  {"BOLLO_IMP", 'N', 15, 2},  {"ORD_ID", 'C', 20, 0},
                            {"ORD_DATA", 'D', 8, 0},   {"ORD_CUP", 'C', 15, 0},    {"ORD_CIG", 'C', 15, 0},
                            {"ORD_COM", 'C', 30, 0},   {"TIPODOC_ID", 'N', 1, 0},  {"NOTECAU1", 'C', 100, 0},
                            {"NOTECAU2", 'C', 100, 0}, {"NOTECAU3", 'C', 100, 0},  {"RA_TIPO", 'C', 4, 0},
                            {"RA_ALQR", 'N', 5, 2},    {"RA_ALQC", 'N', 5, 2},     {"RA_CSPA", 'C', 2, 0},
                            {"RA_IMPO", 'N', 15, 2},   {"NFATFOR", 'C', 20, 0},    {"DFATFOR", 'D', 8, 0},
                            {"IDSDI", 'C', 20, 0},     {"SC_MATRICO", 'C', 11, 0}, {"SC_NUMERO", 'C', 8, 0},
                            {"SC_DATA", 'D', 8, 0}}))
        return false;
    fatsta.AppendBlank();
    Copia_record(fatsta, fatture, false);
    // The FATALT record is found by number, date and causal code, the same key that the stored
    // lines are scoped by in Stampa_documento_fattura. The order must be set before the Seek,
    // since the key fits that index alone.
    fatalt.Refresh();
    fatalt.SetOrder(1);
    const QString chiave = Numero_con_spazi(fatture.GetLong("NUMERO"), 6) + Data_chiave(fatture.GetDate("DATA")) +
                           Numero_con_spazi(fatture.GetInteger("CODCAUSA"), 3);
    // Only the key fields are common to the two.
    if (fatalt.Seek(chiave) && !fatalt.IsDeleted())
        Copia_record(fatsta, fatalt, false);
    // Done after both copies, so that the value that stays is the record number of the FATTURE
    // header this row stands for, whatever was copied into the field.
    if (fatsta.FieldNum("PUNTA") > 0)
        fatsta.ReplaceDouble("PUNTA", fatture.RecNo());
    fatsta.Commit();
    fatsta.GoTop();
    return true;
}

} // namespace

// Works in a fixed order: settle the stock summary, prepare the template, place the tables, attach
// the pipelines, set the labels, print, write the PDF, then detach and restore. The record must be
// an existing FATTURE record, since it is passed to Go without a range test. The header values
// come from that stored record, while the amounts come from t and some texts from s. The result is
// the path of the PDF, or "" when none was written; a print that is declined does not by itself
// stop the PDF.
QString Stampa_documento_fattura(Documento_fattura &doc, const Totali_fattura &t, uint32_t record,
                                 const Stampa_fattura &s)
{
    // The customer's stock held at the customer, when the causal wants it.
    Tabella &mag = doc.Tabella_di(QStringLiteral("TAB_MAG"));
    Tabella &causamag = doc.Tabella_di(QStringLiteral("CAUSAMAG"));
    mag.Refresh();
    mag.GoTop();
    const QString clidep = mag.Eof() ? QString() : Campo_maiuscolo(mag, "CLIDEP");
    const bool presso_clienti = clidep.contains(u'S') || clidep.contains(u'T');
    QString agg_pre4;
    // The causal's code doubles as its record number in CAUSAMAG: code 12 is record 12. A code of
    // 0 or past the end leaves agg_pre4 blank, and so no stock summary unless the caller asked for
    // one.
    if (doc.causale.codice > 0 && uint32_t(doc.causale.codice) <= causamag.RecCount()) {
        causamag.Go(uint32_t(doc.causale.codice));
        agg_pre4 = Campo_maiuscolo(causamag, "AGG_PRE4");
    }
    bool giacenze = false;
    // An answer already given by the caller comes first: 0 means no summary and 1 means a summary,
    // provided CLIDEP has an S or a T. With -1 the causal decides, "S" without asking and "R"
    // through the question. This is settled before the report is prepared because the preparation
    // takes the answer.
    if (s.riepilogo_giacenze >= 0)
        giacenze = presso_clienti && s.riepilogo_giacenze > 0;
    else if (presso_clienti && agg_pre4 == u"S")
        giacenze = true;
    else if (presso_clienti && agg_pre4 == u"R")
        giacenze = Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vuole riportare nel modello di stampa il "
                                                  "riepilogo delle\ngiacenze articoli del cliente ?"),
                                   QStringLiteral(" Magazzino Clienti "), 36) == Si;
    report::Report rep;
    // Leaving here needs no clean-up: no pipeline is attached yet, and neither the order nor the
    // scope of FATMOV has been touched.
    if (!Prepara_stampa_documento(rep, doc.causale.modulo, giacenze))
        return {};
    Tabella &fatture = doc.Tabella_di(QStringLiteral("FATTURE"));
    Tabella &fatmov = doc.Tabella_di(QStringLiteral("FATMOV"));
    Tabella &clienti = doc.Tabella_di(QStringLiteral("CLIENTI"));
    Tabella &condpag = doc.Tabella_di(QStringLiteral("CONDPAG"));
    Tabella &articoli = doc.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &mezzi = doc.Tabella_di(QStringLiteral("MEZZI"));
    Tabella &ditta = doc.Tabella_di(QStringLiteral("DITTA"));
    fatture.Refresh();
    fatture.Go(record);
    // Read into locals at once, since they serve the line key, the labels and the PDF name further
    // down.
    const int numero = fatture.GetInteger("NUMERO"), causale = fatture.GetInteger("CODCAUSA");
    const int contatore = fatture.GetInteger("CONTADOC");
    const QDate data = fatture.GetDate("DATA");
    const QString sezionale = fatture.GetTrimString("SEZIONALE");
    const QString tipo = fatture.GetTrimString("TIPO_CAUSA").toUpper();
    if (doc.cliente.record > 0)
        clienti.Go(doc.cliente.record);
    ditta.GoTop();
    const int pagamento = fatture.GetInteger("PAGAMENTO");
    // The payment code is also used as a record number. When it is out of range CONDPAG stays on
    // some unrelated record, so its pipeline is switched off below.
    const bool termini = pagamento > 0 && uint32_t(pagamento) <= condpag.RecCount();
    if (termini)
        condpag.Go(uint32_t(pagamento));

    // The stored lines of this invoice, in their key order.
    const int ordine = fatmov.IndexOrd();
    fatmov.Refresh();
    fatmov.SetOrder(1);
    const QString chiave = Numero_con_spazi(numero, 6) + Data_chiave(data) + Numero_con_spazi(causale, 3);
    // Equal lower and upper keys limit the table to the lines of this one invoice. The scope works
    // on the active index, so order 1 has to be set before it.
    fatmov.SetScope(chiave, chiave);
    // The header as the report reads it: the record with its extra data.
    Tabella fatsta(QStringLiteral("_FATSTA"));
    const bool con_fatsta = Testata_stampa_fattura(fatsta, fatture, doc.Tabella_di(QStringLiteral("FATALT")));
    // Puts FATTURE back on the invoice before it is read again: it is the header itself when
    // _FATSTA could not be made, and N_LAVOFFIC is taken from it further down.
    fatture.Go(record);
    auto pp_testata = report::tablePipeline(QStringLiteral("PP_FATTURE"), con_fatsta ? fatsta : fatture, true);
    // Unlike the others made here it has no record flag, because the report has to walk the scoped
    // lines; the tables flagged true supply just their current record.
    auto pp_stampa = report::tablePipeline(QStringLiteral("PP_STAMPA"), fatmov);
    auto pp_clienti = report::tablePipeline(QStringLiteral("PP_CLIENTI"), clienti, true);
    auto pp_condpag = report::tablePipeline(QStringLiteral("PP_CONDPAG"), condpag, true);
    auto pp_articoli = report::tablePipeline(QStringLiteral("PP_ARTICOLI"), articoli, true);
    auto pp_mezzi = report::tablePipeline(QStringLiteral("PP_MEZZI"), mezzi, true);
    auto pp_ditta = report::tablePipeline(QStringLiteral("PP_DITTA"), ditta, true);
    pp_condpag->enabled = termini;
    pp_clienti->enabled = doc.cliente.record > 0;
    // The rows printed under the lines: stock at the customer or packaging.
    Tabella clidaft(QStringLiteral("_CLIDAFT"));
    std::unique_ptr<report::Pipeline> pp_clidepar;
    // If the work table cannot be opened, pp_clidepar stays null and the invoice still prints,
    // without the rows under the lines.
    if (Apri_riepilogo_cliente(clidaft, QStringLiteral("_CLIDAFT.DBF"))) {
        Riepilogo_cliente_fattura(doc, clidaft, presso_clienti && giacenze, s);
        clidaft.GoTop();
        pp_clidepar = report::tablePipeline(QStringLiteral("PP_CLIDEPAR"), clidaft);
    }
    // The job sheet the invoice took.
    Tabella officina(QStringLiteral("OFFICINA"));
    const std::unique_ptr<report::Pipeline> pp_officina =
        pipelineScheda(doc, officina, fatture.GetLong("N_LAVOFFIC"), numero, data);
    // Each line puts the article or vehicle of its code current.
    // Each line puts the article or vehicle it took (RECART of its line in
    // the buffer, which points at the stored line) current.
    const std::map<uint32_t, uint32_t> recart = Record_articoli_righe(doc.Buffer());
    // False means that the line has no entry in the map or that its record lies past the end of
    // the table. The table has not moved then, so the caller must switch the pipeline off, or the
    // data of the previous line would be printed again.
    auto vai = [&recart](Tabella &t, uint32_t riga) {
        const auto r = recart.find(riga);
        if (r == recart.end() || r->second > t.RecCount())
            return false;
        t.Go(r->second);
        return true;
    };
    pp_stampa->traversal = [&](report::Pipeline &) {
        const QString speciale = Codice_riga_speciale(fatmov.GetTrimString("ARTICOLO"));
        const QString riga = fatmov.GetTrimString("TIPO").toUpper();
        const bool codificata = speciale.isEmpty() || speciale == u".7";
        pp_articoli->enabled = codificata && riga == u"A" && vai(articoli, fatmov.RecNo());
        pp_mezzi->enabled = codificata && riga == u"M" && vai(mezzi, fatmov.RecNo());
    };
    // One list serves both attaching and detaching, so the two cannot drift apart. The two
    // pipelines that may be null are left out and handled on their own.
    const std::initializer_list<report::Pipeline *> pipeline = {pp_testata.get(), pp_stampa.get(),   pp_clienti.get(),
                                                                pp_condpag.get(), pp_articoli.get(), pp_mezzi.get(),
                                                                pp_ditta.get()};
    for (report::Pipeline *pp : pipeline)
        rep.attach(pp);
    if (pp_clidepar)
        rep.attach(pp_clidepar.get());
    if (pp_officina)
        rep.attach(pp_officina.get());
    Margini_postazione(rep);

    // Each slot's charges without its eco contribution, which has a column of its own.
    std::array<double, 6> eco{};
    for (int k = 0; k < t.riepilogo.usate && k < int(eco.size()); ++k)
        eco[size_t(k)] = t.riepilogo.righe[k].spese_marcate;
    Etichette_totali_documento(rep, {.riepilogo = t.riepilogo,
                                     .tmer = t.merce,
                                     .tsco = t.sconto,
                                     .tspe = t.spese,
                                     .tnet = t.netto,
                                     .timp = t.imponibile,
                                     .tiva = t.iva,
                                     .tgen = t.documento,
                                     .iva_non_detraibile = t.iva_omaggi_im,
                                     .teco = t.ecocontributo_riepilogo,
                                     .eco = eco,
                                     .con_eco = true,
                                     .spese_senza_marcate = true});
    QString sconto_merce;
    // With no goods discount the text stays empty, and the label is set all the same so that it
    // comes out blank.
    if (t.sconto_merce != 0) {
        // The goods discount's VAT code; a reprint names its description.
        mag.GoTop();
        // A first print shows the VAT code as stored in SCO_MERCE, or nothing if the table is
        // empty.
        const QString iva = s.ristampa  ? Descrizione_iva_sconto_merce(mag, doc.Tabella_di(QStringLiteral("TAB_IVA")))
                            : mag.Eof() ? QString()
                                        : Campo_maiuscolo(mag, "SCO_MERCE");
        sconto_merce = QStringLiteral("Sconto Incondizionato Merce : € ") +
                       Importo_etichetta(t.sconto_merce).trimmed() + QStringLiteral(" ") + iva;
    }
    Imposta_etichetta(rep, QStringLiteral("LBS_DSCONTOMERCE"), sconto_merce);
    const bool ritenuta = doc.causale.ritenuta;
    Imposta_etichetta(rep, QStringLiteral("LBS_BOLLI"), Importo_etichetta(t.bolli_rate));
    // Under split payment the VAT is the customer's to pay to the State: it
    // counts as paid, as the stored down payment of the document has it.
    const double acconto = t.split_payment ? Arrotonda(2, t.acconto + t.iva) : t.acconto;
    Imposta_etichetta(rep, QStringLiteral("LBS_ACCONTO"), Importo_etichetta(acconto));
    Imposta_etichetta(rep, QStringLiteral("LBS_RITENUTA"), Importo_etichetta(ritenuta ? t.ritenuta : 0));
    // The length test matters because contains() is a substring search: an empty type would match,
    // and so would "AR". Types outside the list get 0 as the amount to pay.
    const bool a_pagare = tipo.size() == 1 && QStringLiteral("FARDHLN").contains(tipo);
    // With a document of 1220, VAT of 220 and a down payment of 100, split payment makes acconto
    // 320 and leaves 900 to pay. Without split payment acconto stays 100 and 1120 is due.
    // Withholding tax is taken off as well when the causal has it.
    Imposta_etichetta(
        rep, QStringLiteral("LBS_APAGARE"),
        Importo_etichetta(a_pagare ? Arrotonda(2, t.documento - acconto - (ritenuta ? t.ritenuta : 0)) : 0));
    Imposta_etichetta(rep, QStringLiteral("LBS_IVA17TER"),
                      t.split_payment ? QStringLiteral("Documento assoggettato a Split Payment (Scissione Pagamenti) "
                                                       "- Iva versata dal committente ai sensi dell’articolo 17-ter "
                                                       "D.P.R. 633/72")
                                      : QString());
    // Each instalment as its amount with its stamp charge, "/" and its due
    // date; credit notes and self-invoices show none.
    QString scadenze[2];
    // Slots 0 to 3 go to the first label and 4 to 7 to the second, by k / 4. An empty slot is
    // skipped without moving the others up, so the fifth instalment is in the second label even if
    // the first four are empty. A rate of 100 with a charge of 2 is shown as 102.
    for (int k = 0; k < 8 && tipo != u"N" && tipo != u"K"; ++k)
        if (t.rate[k] != 0 && !t.scadenze[k].trimmed().isEmpty())
            scadenze[k / 4] += Importo_etichetta(Arrotonda(2, t.rate[k] + t.spese_rate[k])).trimmed() +
                               QStringLiteral("/") + t.scadenze[k].trimmed() + QStringLiteral("  ");
    Imposta_etichetta(rep, QStringLiteral("LBS_SCADENZE14"), scadenze[0]);
    Imposta_etichetta(rep, QStringLiteral("LBS_SCADENZE58"), scadenze[1]);
    Imposta_etichetta(rep, QStringLiteral("LBS_DESCAGE"), s.agente);
    Imposta_etichetta(rep, QStringLiteral("LBS_AREAIMG"), Sessione_corrente().Area_immagini + QStringLiteral("\\"));
    Imposta_etichetta(rep, QStringLiteral("LBS_TIPOPAG"), s.pagamento.trimmed() + Pagamento_cassa_stampa(doc.testata));
    Imposta_etichetta(rep, QStringLiteral("LBS_UTENTE"),
                      Sessione_corrente().Codice_utente + QStringLiteral(" - ") + Sessione_corrente().Nome_utente);
    Imposta_etichetta(rep, QStringLiteral("LBS_DESCCOM"), s.commessa);
    // LBS_UTENTE above names the user of the current session; this label names the operator
    // recorded in the document's header, who may be someone else.
    QString inserito;
    Codice_utente_da_indice(doc.testata.operatore, inserito);
    Imposta_etichetta(rep, QStringLiteral("LBS_UTEINS"), inserito);

    // A template need not have this element, so a null result is skipped.
    if (report::Element *copia = rep.element(QStringLiteral("LBS_COPIAUSO")))
        copia->visible = s.copia_uso;
    // Runs after the standard labels so that a caller can replace any of them, and before the
    // signature, the print and the PDF so that its values reach both outputs.
    if (s.etichette)
        s.etichette(rep, t);

    // Signature: the template's picture, filled when the customer signs.
    const QString cartella = Cartella_documenti(data, QStringLiteral("FATTURE"), false);
    // A reprint passes an empty folder, in line with its rule of carrying no signature. The result
    // also counts below as a reason to write the PDF.
    const bool firmato = Firma_documento(rep, s.ristampa ? QString() : cartella, s.firma);

    const QString stem = Nome_pdf_fattura(numero, data, sezionale, contatore, tipo);
    // The last four characters are the extension, so "abc.pdf" becomes "abc.PDF". An empty name is
    // kept empty, and that keeps the archive copy from being written.
    const QString nome = stem.isEmpty() || s.pdf_minuscolo ? stem : stem.left(stem.size() - 4) + QStringLiteral(".PDF");
    // Looked up before anything is written: when a changed invoice already has an archive copy,
    // the copy is written again even if no option asks for it, so that it does not fall behind the
    // document.
    const bool esisteva = !s.nuovo && !s.ristampa && !cartella.isEmpty() && !nome.isEmpty() &&
                          !File_in_cartella(cartella, nome).isEmpty();
    // The question comes last in the condition, so a new invoice or a reprint never shows it.
    const bool stampa = s.nuovo || s.ristampa ||
                        Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vuole ristampare il Documento ?"),
                                        QStringLiteral(" Stampa "), 292) == Si;
    if (stampa) {
        QString errore;
        // The collector belongs to the caller and is lent for this print alone. It is taken back
        // before the PDF step, which uses the same report.
        rep.collector = s.pagine;
        rep.print(&errore);
        rep.collector = nullptr;
    }
    QString pdf;
    // A caller's own writer takes the place of the whole archive branch, even on a reprint.
    // Otherwise a reprint leaves the archive alone, and a folder and a name are both needed.
    if (s.scrivi_pdf) {
        pdf = s.scrivi_pdf(rep);
    } else if (!s.ristampa && !cartella.isEmpty() && !nome.isEmpty() &&
               (s.genera_pdf_sempre || s.email || s.pdf_con_xml || firmato || esisteva)) {
        // A mail asked for needs the copy as its attachment, whatever GENERAPDF says.
        // An older copy written with another case goes first.
        for (const QString &f : QDir(cartella).entryList(QDir::Files))
            if (f.compare(nome, Qt::CaseInsensitive) == 0 && f != nome)
                QFile::remove(QDir(cartella).filePath(f));
        pdf = Copia_pdf_documento(rep, cartella, nome, s.avvisi_pdf_brevi ? Avvisi_pdf::xml_breve : Avvisi_pdf::xml);
    }
    // The report must let go of the pipelines before their tables are closed and before the
    // unique_ptrs destroy them.
    for (report::Pipeline *pp : pipeline)
        rep.detach(pp);
    if (pp_clidepar)
        rep.detach(pp_clidepar.get());
    if (pp_officina)
        rep.detach(pp_officina.get());
    clidaft.Close();
    fatsta.Close();
    // Left in place, the scope would hide the lines of all other invoices from the next user of
    // FATMOV. It is cleared while its own index is still active, and then the earlier order
    // returns.
    fatmov.ClearScope();
    fatmov.SetOrder(ordine);
    return pdf;
}

void Opzioni_pdf_fattura(Stampa_fattura &s, bool genera_pdf, Tabella &ditta)
{
    s.genera_pdf_sempre = genera_pdf;
    ditta.Refresh();
    ditta.GoTop();
    // The end-of-table test comes first, so an empty company table simply gives false. The table
    // is left on its first record.
    s.pdf_con_xml = !ditta.Eof() && Campo_maiuscolo(ditta, "DI_PDFXML") == u"S";
}

QString Modello_acquisto_usato(Documento_fattura &doc, const Permuta_fattura &p)
{
    // No purchase document applies without a trade-in, on a consignment, or when the purchase has
    // a VAT rate: a rate of 22 gives "", a rate of 0 goes on to the causal's model.
    if (!p.presente || p.conto_vendita || p.aliquota_acquisto > 0)
        return {};
    return Modello_acquisto_causale(doc);
}

// Follows one causal to another within CAUSAMAG, using codes as record numbers: causal 12 with
// USATO_CAR 30 takes MODULO from record 30. The result is "" when either number is out of range or
// the second causal is not a supplier load.
QString Modello_acquisto_causale(Documento_fattura &doc)
{
    Tabella &causamag = doc.Tabella_di(QStringLiteral("CAUSAMAG"));
    causamag.Refresh();
    if (doc.causale.codice <= 0 || uint32_t(doc.causale.codice) > causamag.RecCount())
        return {};
    causamag.Go(uint32_t(doc.causale.codice));
    const int usato = Campo_intero(causamag, "USATO_CAR");
    QString modello;
    if (usato > 0 && uint32_t(usato) <= causamag.RecCount()) {
        causamag.Go(uint32_t(usato));
        // Only a load from a supplier is a purchase.
        if (Campo_maiuscolo(causamag, "TIPO") == u"C" && Campo_maiuscolo(causamag, "CLI_FOR") == u"F")
            modello = causamag.GetTrimString("MODULO");
    }
    // Goes back to the document's own causal, since CAUSAMAG is shared and the lookup may have
    // moved it.
    causamag.Go(uint32_t(doc.causale.codice));
    return modello;
}

namespace {

// The trade-in purchase report's pipelines: the company, the invoice's
// customer and the invoice's header. The header is the stored FATTURE
// record (testata, 0: none yet): after a save it is the one just written.
struct Pipeline_permuta
{
    // Declared ahead of the pipelines because members are destroyed in reverse order: the table
    // that testata may read has to outlast it.
    Tabella fatsta{QStringLiteral("_FATSTA")};
    std::unique_ptr<report::Pipeline> ditta, clienti, testata;
    // A reference, so the report must outlive this object; both users declare the report first.
    report::Report &rep;
    // Places the company, customer and header records, then builds the pipelines and attaches
    // them. A record of 0 or past the end is accepted: the header pipeline is still attached, so
    // that the report finds it, but it is disabled.
    Pipeline_permuta(report::Report &r, Documento_fattura &doc, uint32_t record) : rep(r)
    {
        Tabella &d = doc.Tabella_di(QStringLiteral("DITTA"));
        Tabella &clienti_doc = doc.Tabella_di(QStringLiteral("CLIENTI"));
        Tabella &fatture = doc.Tabella_di(QStringLiteral("FATTURE"));
        d.Refresh();
        d.GoTop();
        if (doc.cliente.record > 0 && doc.cliente.record <= clienti_doc.RecCount())
            clienti_doc.Go(doc.cliente.record);
        fatture.Refresh();
        const bool con_testata = record > 0 && record <= fatture.RecCount();
        if (con_testata)
            fatture.Go(record);
        // The header with its extra data, as the invoice's print has it.
        const bool con_fatsta =
            con_testata && Testata_stampa_fattura(fatsta, fatture, doc.Tabella_di(QStringLiteral("FATALT")));
        // The header may be read from FATTURE directly when _FATSTA could not be made, so the
        // table is put on the invoice once more.
        if (con_testata)
            fatture.Go(record);
        ditta = report::tablePipeline(QStringLiteral("PP_DITTA"), d, true);
        clienti = report::tablePipeline(QStringLiteral("PP_CLIENTI"), clienti_doc, true);
        testata = report::tablePipeline(QStringLiteral("PP_FATTURE"), con_fatsta ? fatsta : fatture, true);
        clienti->enabled = doc.cliente.record > 0;
        testata->enabled = con_testata;
        for (report::Pipeline *pp : {ditta.get(), clienti.get(), testata.get()})
            rep.attach(pp);
    }
    // Detaching here covers every way out of the functions that use the object. The work table is
    // closed last, when the report no longer has a pipeline on it.
    ~Pipeline_permuta()
    {
        for (report::Pipeline *pp : {ditta.get(), clienti.get(), testata.get()})
            rep.detach(pp);
        fatsta.Close();
    }
    // A copy would detach the same pipelines a second time, so copying is ruled out.
    Pipeline_permuta(const Pipeline_permuta &) = delete;
    Pipeline_permuta &operator=(const Pipeline_permuta &) = delete;
};

} // namespace

// The model comes from the causal alone, so the template can be edited with no trade-in entered.
// The pipelines last until this function returns, so the designer works on them within that time.
void Disegna_acquisto_usato(Documento_fattura &doc)
{
    report::Report rep;
    if (!Prepara_stampa_documento(rep, Modello_acquisto_causale(doc), false) || rep.templateFileName.isEmpty())
        return;
    const Pipeline_permuta pipeline(rep, doc, doc.Record_fattura());
    rep.showDesigner();
}

// True means that the document was really printed. A missing model or template, a declined
// question and a failed print all give false. The report is declared before the pipelines, which
// therefore detach while it still exists.
bool Stampa_permuta(Documento_fattura &doc, const Permuta_fattura &p, bool nuovo, uint32_t record)
{
    report::Report rep;
    if (!Prepara_stampa_documento(rep, Modello_acquisto_usato(doc, p), false))
        return false;
    Margini_postazione(rep);
    const Pipeline_permuta pipeline(rep, doc, record);

    const double costo = p.costo;
    // Without a purchase rate the VAT is 0 and the total equals the cost: a cost of 5000 prints
    // 5000 as both taxable amount and total.
    const double iva = p.aliquota_acquisto > 0 ? Calcola_percentuale(2, costo, p.aliquota_acquisto) : 0;
    const double totale = Arrotonda(2, costo + iva);
    auto importo = [](double v) {
        return Formatta_picture(v, {.picture = QStringLiteral("@ZE 999.999.999.999,99"), .decimali = 2}).trimmed();
    };
    // Shows the rate when there is one, otherwise the description of the purchase VAT code. The
    // description is read just when the search succeeds, since the search is what puts the table
    // on the right record; a code not found leaves the label blank.
    QString aliquota;
    if (p.aliquota_acquisto > 0) {
        aliquota =
            Formatta_picture(p.aliquota_acquisto, {.picture = QStringLiteral("@ZE 999,99"), .decimali = 2}).trimmed();
    } else {
        Tabella &tab_iva = doc.Tabella_di(QStringLiteral("TAB_IVA"));
        if (Cerca_codice_iva(p.iva_acquisto, &tab_iva) > 0)
            aliquota = tab_iva.GetTrimString("DESCRIZION");
    }
    Imposta_etichetta(rep, QStringLiteral("LBS_TIMPPER"), importo(costo));
    Imposta_etichetta(rep, QStringLiteral("LBS_TIVAPER"), importo(iva));
    Imposta_etichetta(rep, QStringLiteral("LBS_TOTGENPER"), importo(totale));
    Imposta_etichetta(rep, QStringLiteral("LBS_ALIPER"), aliquota);
    Imposta_etichetta(rep, QStringLiteral("LBS_P_CODICE"), p.codice);
    Imposta_etichetta(rep, QStringLiteral("LBS_P_DESC"), p.desc);
    Imposta_etichetta(rep, QStringLiteral("LBS_P_CIVAACQ"), p.iva_acquisto);
    Imposta_etichetta(rep, QStringLiteral("LBS_P_TELAIO"), QStringLiteral("Telaio : ") + p.telaio);
    Imposta_etichetta(rep, QStringLiteral("LBS_P_TARGA"), QStringLiteral("Targa : ") + p.targa);
    // The cost before VAT is repeated in these two labels and in LBS_TIMPPER, so that a template
    // can use whichever it has.
    Imposta_etichetta(rep, QStringLiteral("LBS_P_COSTO"), importo(costo));
    Imposta_etichetta(rep, QStringLiteral("LBS_P_IMPORTO"), importo(costo));

    bool stampata = false;
    // A new trade-in document prints straight away; the question is reached just for a changed
    // one.
    if (nuovo || Chiedi_conferma(QStringLiteral("Si vuole ristampare il Documento di Acquisto della Permuta?"),
                                 QStringLiteral(" Stampa "), 292) == Si) {
        QString errore;
        stampata = rep.print(&errore);
    }
    return stampata;
}

bool Stampa_lista_prelievo_fattura(Documento_fattura &doc, const Lista_prelievo &l)
{
    Documento_lista_prelievo p;
    p.modello = QStringLiteral("PRELFAT");
    p.indice = QStringLiteral("_FATMOV1.NTX");
    // An xBase filter on the fields of the line buffer: a line of 3 pieces is listed, one with
    // quantity 0 or -1 is not, and neither are deleted lines nor vehicle lines of TIPO "M".
    p.condizione = QStringLiteral("QTA>0 .AND. ELIMINATO<>1 .AND. TIPO=\"A\"");
    // A document still being entered has no number to show yet, so the heading then stays generic.
    p.documento = doc.Caricato() ? QStringLiteral("Documento n. ") + QString::number(doc.testata.numero)
                                 : QStringLiteral("Documento ");
    p.data = doc.testata.data;
    p.tag = 0;
    return Stampa_lista_prelievo(doc.Buffer(), doc.Tabella_di(QStringLiteral("ARTICOLI")),
                                 doc.Tabella_di(QStringLiteral("DITTA")), p, l);
}

// Attaches pipelines under the same names as the real print, so that the fields offered in the
// designer match what the template will find. Nothing is positioned here except the job sheet: the
// tables give whatever record they stand on.
void Disegna_modello_fattura(Documento_fattura &doc, bool prelievo)
{
    report::Report rep;
    if (!Prepara_stampa_documento(rep, prelievo ? QStringLiteral("PRELFAT") : doc.causale.modulo, false))
        return;
    // Declared before the vector so that it is destroyed after the pipeline that may read it.
    Tabella officina(QStringLiteral("OFFICINA"));
    std::vector<std::unique_ptr<report::Pipeline>> pipeline;
    // The report keeps the raw pointer. It stays good while the vector grows, because moving a
    // unique_ptr does not move the pipeline it owns.
    auto collega = [&](const char *nome, const char *tabella, bool record) {
        pipeline.push_back(
            report::tablePipeline(QString::fromLatin1(nome), doc.Tabella_di(QString::fromLatin1(tabella)), record));
        rep.attach(pipeline.back().get());
    };
    collega("PP_DITTA", "DITTA", true);
    // Reads the lines from the buffer _FATMOV and not from the stored FATMOV, so the designer also
    // has lines to show before the invoice is saved.
    collega("PP_STAMPA", "_FATMOV", false);
    collega("PP_ARTICOLI", "ARTICOLI", true);
    // The picking list has company, lines and articles alone; header, customer, payment, vehicle
    // and job sheet belong to the invoice model.
    if (!prelievo) {
        collega("PP_FATTURE", "FATTURE", true);
        collega("PP_CLIENTI", "CLIENTI", true);
        collega("PP_CONDPAG", "CONDPAG", true);
        collega("PP_MEZZI", "MEZZI", true);
        // The sheet number, invoice number and date come from the header being edited, not from a
        // stored record. A null result adds nothing.
        if (auto pp = pipelineScheda(doc, officina, doc.testata.n_lavoffic, doc.testata.numero, doc.testata.data)) {
            pipeline.push_back(std::move(pp));
            rep.attach(pipeline.back().get());
        }
    }
    if (!rep.templateFileName.isEmpty())
        rep.showDesigner();
    // Detached while the vector still owns them; after the return the report would be left with
    // dangling pointers.
    for (const auto &pp : pipeline)
        rep.detach(pp.get());
}

} // namespace vorn
