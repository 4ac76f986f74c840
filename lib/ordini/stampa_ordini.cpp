/*
 * Prints customer and supplier documents, or opens the report designer on their templates,
 * straight from the document's open tables. The order of the steps matters: the report loads its
 * template, then Pipeline_documento positions the tables and attaches them, then the labels are
 * filled, and last stampaEPdf prints and makes the archive copy. The tables and the line buffer
 * belong to the document, so a print moves their current records and does not put them back. The
 * customer and supplier entry points share the pipelines, the common labels and stampaEPdf; they
 * differ in the party's table, the signature and some label options.
 */
#include "lib/ordini/stampa_ordini.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/documenti/stampa_documenti.h"
#include "lib/interfaccia/finestre_condivise.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace vorn {

namespace {

// The pipelines of a document's print (the header record, the line buffer
// with each line putting its article or vehicle current, the customer or
// supplier, the payment terms, the company), attached to rep while it lives.
struct Pipeline_documento
{
    // A reference: the report must outlive this object. The functions below declare rep first, so
    // it is destroyed last.
    report::Report &rep;
    // Held through unique_ptr so that each pipeline keeps its address while the vector grows; the
    // report, stampa and the line callback all keep raw pointers to them.
    std::vector<std::unique_ptr<report::Pipeline>> tutte;
    // Points into tutte and owns nothing. The callers use it to set the tag or to drop the
    // per-line callback.
    report::Pipeline *stampa = nullptr;

    // Positions the single-record tables first and builds the pipelines afterwards. A record
    // number of 0 means there is none: the table is not moved and its pipeline is switched off.
    Pipeline_documento(report::Report &r, const Documento_stampa &d, const Modello_cliente &m) : rep(r)
    {
        Documento_base &doc = d.doc;
        Tabella &testate = doc.Tabella_di(m.testata);
        Tabella &clienti = doc.Tabella_di(d.anagrafica);
        Tabella &condpag = doc.Tabella_di(QStringLiteral("CONDPAG"));
        Tabella &articoli = doc.Tabella_di(QStringLiteral("ARTICOLI"));
        Tabella &ditta = doc.Tabella_di(QStringLiteral("DITTA"));
        Tabella *mezzi = m.mezzi ? &doc.Tabella_di(QStringLiteral("MEZZI")) : nullptr;
        Tabella &b = doc.Buffer();
        const int pagamento = d.pagamento;
        testate.Refresh();
        if (d.record_testata > 0)
            testate.Go(d.record_testata);
        clienti.Refresh();
        if (d.record_anagrafica > 0)
            clienti.Go(d.record_anagrafica);
        ditta.GoTop();
        // The payment code is itself a record number of CONDPAG. With 12 records, 12 is accepted,
        // while 0 and 13 leave PP_CONDPAG off and the table where it was.
        const bool termini = pagamento > 0 && uint32_t(pagamento) <= condpag.RecCount();
        if (termini)
            condpag.Go(uint32_t(pagamento));
        // Order 0 sets the index aside, so the lines run in record order.
        b.SetOrder(0);
        // Returns a raw pointer to the pipeline just stored, so that the caller can switch it on
        // or off; tutte keeps the ownership.
        auto aggiungi = [this](const QString &nome, Tabella &t, bool record) {
            tutte.push_back(report::tablePipeline(nome, t, record));
            return tutte.back().get();
        };
        aggiungi(m.pipeline_testata, testate, true)->enabled = d.record_testata > 0;
        stampa = aggiungi(QStringLiteral("PP_STAMPA"), b, false);
        aggiungi(d.pipeline_anagrafica, clienti, true)->enabled = d.record_anagrafica > 0;
        aggiungi(QStringLiteral("PP_CONDPAG"), condpag, true)->enabled = termini;
        report::Pipeline *pp_articoli = aggiungi(QStringLiteral("PP_ARTICOLI"), articoli, true);
        // The shipped order and quote templates take the company's heading
        // from it.
        aggiungi(QStringLiteral("PP_DITTA"), ditta, true);
        // Null for documents without vehicle lines; the callback tests it before touching MEZZI.
        report::Pipeline *pp_mezzi = mezzi ? aggiungi(QStringLiteral("PP_MEZZI"), *mezzi, true) : nullptr;
        // Each line puts its article (or vehicle model) current; special
        // lines and other kinds print without one: their pipeline is off,
        // which prints no fields just as a table off its records would.
        stampa->traversal = [b = &b, articoli = &articoli, mezzi, pp_articoli, pp_mezzi](report::Pipeline &) {
            const QString speciale = Codice_riga_speciale(b->GetTrimString("ARTICOLO"));
            // Ordinary lines, whose special code is empty, may look up their record. Lines coded
            // .1, .2, .3 or .5 may not, even when RECART holds a number; a different special code
            // still may.
            const bool codificata = speciale.isEmpty() ||
                                    (speciale != u".1" && speciale != u".2" && speciale != u".3" && speciale != u".5");
            const QString tipo = b->GetTrimString("TIPO").toUpper();
            // Clamped before the cast: a RECART of -1 would otherwise become 4294967295. As 0 it
            // is refused by the rec > 0 test.
            const uint32_t rec = uint32_t(std::max(0, b->GetInteger("RECART")));
            // RECART is read against ARTICOLI for type "A" and against MEZZI for type "M", so at
            // most one of the two pipelines is on for a line. Setting the flag on each line also
            // clears what the previous line left.
            pp_articoli->enabled = codificata && tipo == u"A" && rec > 0 && rec <= articoli->RecCount();
            if (pp_articoli->enabled)
                articoli->Go(rec);
            if (pp_mezzi) {
                pp_mezzi->enabled = codificata && tipo == u"M" && rec > 0 && rec <= mezzi->RecCount();
                if (pp_mezzi->enabled)
                    mezzi->Go(rec);
            }
        };
        // Attached only now, when every pipeline has been built and its flag and callback are set.
        for (const auto &pp : tutte)
            rep.attach(pp.get());
    }
    // The destructor body runs before tutte is destroyed, so the report lets go of each pipeline
    // while it still exists.
    ~Pipeline_documento()
    {
        for (const auto &pp : tutte)
            rep.detach(pp.get());
    }
    // The attachment belongs to one object: a copy would detach the same pipelines a second time.
    Pipeline_documento(const Pipeline_documento &) = delete;
    Pipeline_documento &operator=(const Pipeline_documento &) = delete;
};

// Copies the record numbers and the payment code as they are at the call but keeps doc by
// reference, so the document must already be on its final header record and must outlive the
// print.
Documento_stampa stampaCliente(Documento_cliente &doc)
{
    return {.doc = doc,
            .record_testata = doc.Record_testata(),
            .anagrafica = QStringLiteral("CLIENTI"),
            .pipeline_anagrafica = QStringLiteral("PP_CLIENTI"),
            .record_anagrafica = doc.cliente.record,
            .pagamento = doc.Testata().pagamento};
}

// The labels every document's print fills: the VAT summary and totals (with
// senza_marcate, as the customer's orders and quotes and the supplier
// documents print them, each slot's charges without its "++" amounts; with
// eco, those amounts as its environmental contribution),
// the discount in goods, the pictures' folder, the user, the job; with
// rifila the amounts without their leading blanks.
void etichetteComuni(report::Report &rep, Documento_base &doc, const Totali_ordine &tot, const QString &iva_merce,
                     const QString &commessa, bool senza_marcate = false, bool eco = false, bool rifila = false)
{
    // Filled by position: the order of the amounts must follow the members of Totali_etichette.
    Totali_etichette te{tot.riepilogo,         tot.tmer, tot.tsco, tot.tspe, tot.tnet, tot.timp, tot.tiva, tot.tgen,
                        tot.iva_non_detraibile};
    te.spese_senza_marcate = senza_marcate;
    te.rifila = rifila;
    // The eco flag sits in the loop condition, so without it no slot is touched and te.eco keeps
    // its initial values.
    for (int k = 0; eco && k < Riepilogo_iva::kMassimo; ++k)
        te.eco[size_t(k)] = tot.riepilogo.righe[k].spese_marcate;
    Etichette_totali_documento(rep, te);
    QString sconto_merce;
    if (tot.sconto_merce != 0) {
        Tabella &ti = doc.Tabella_di(QStringLiteral("TAB_IVA"));
        ti.SetOrder(1);
        // The code is looked up only when there is one, and the description is read only after a
        // successful Seek. Otherwise the label ends after the amount.
        const QString iva = !iva_merce.isEmpty() && ti.Seek(iva_merce) ? ti.GetTrimString("DESCRIZION") : QString();
        sconto_merce = QStringLiteral("Sconto Incondizionato Merce : € ") +
                       Importo_etichetta(tot.sconto_merce).trimmed() + QStringLiteral(" ") + iva;
    }
    // Set in every case, with an empty text when the document has no discount in goods.
    Imposta_etichetta(rep, QStringLiteral("LBS_DSCONTOMERCE"), sconto_merce);
    Imposta_etichetta(rep, QStringLiteral("LBS_AREAIMG"), Sessione_corrente().Area_immagini + QStringLiteral("\\"));
    Imposta_etichetta(rep, QStringLiteral("LBS_UTENTE"),
                      Sessione_corrente().Codice_utente + QStringLiteral(" - ") + Sessione_corrente().Nome_utente);
    Imposta_etichetta(rep, QStringLiteral("LBS_DESCCOM"), commessa);
}

// The print (after the reprint question of a changed document) and the
// archive PDF when it is due; the PDF's path, "" when none.
QString stampaEPdf(report::Report &rep, Pipeline_documento &pipeline, const Modello_cliente &m, const Stampa_cliente &s,
                   const QString &cartella, bool firma, const std::function<int()> &tipo)
{
    // Read before the copy is made, since the copy would create the very file it looks for. The
    // folder is tested first because an empty path would make QDir look in the current directory.
    const bool esisteva = !cartella.isEmpty() && QFile::exists(QDir(cartella).filePath(m.nome_pdf));
    // The question is the last operand, so it appears only for a changed document that is neither
    // new nor a reprint.
    const bool stampa =
        s.nuovo || s.ristampa || Chiedi_conferma(m.domanda_ristampa, QStringLiteral(" Stampa "), 292) == Si;
    // Answering no skips the print alone; the PDF below is decided on its own conditions.
    if (stampa) {
        // The type is asked for only once the print is certain, so a refused reprint never opens
        // the second box. It must be set before rep.print, which runs the line pipeline.
        if (!m.preventivo)
            pipeline.stampa->tag = tipo();
        QString errore;
        rep.print(&errore);
    }
    // An empty folder rules the copy out, which is how a reprint gets none. For a changed document
    // with no option set, a file already in the folder is enough to have it made again if the
    // model allows; for a new document that file does not count.
    if (!cartella.isEmpty() && (s.genera_pdf || s.email || firma || (m.rifai_pdf_esistente && !s.nuovo && esisteva)))
        return Copia_pdf_documento(rep, cartella, m.nome_pdf,
                                   m.avvisi_pdf_brevi ? Avvisi_pdf::brevi : Avvisi_pdf::email);
    return {};
}

} // namespace

QString Stampa_documento_cliente(Documento_cliente &doc, const Modello_cliente &m, const Stampa_cliente &s)
{
    report::Report rep;
    // Leaves before any table is moved when the template cannot be prepared.
    if (!Prepara_stampa_documento(rep, m.modello, false))
        return {};
    const Testata_cliente &t = doc.Testata();
    Pipeline_documento pipeline(rep, stampaCliente(doc), m);

    // Charges are printed without their marked amounts on orders and quotes alike; only a quote
    // shows those amounts in the eco labels.
    etichetteComuni(rep, doc, doc.totali, doc.impostazioni.sco_merce, s.commessa, true, m.preventivo);
    Imposta_etichetta(
        rep, QStringLiteral("LBS_TOTQTA"),
        Formatta_picture(doc.correnti.quantita,
                         {.picture = QStringLiteral("@ZE 999.999.999.999,999"), .decimali = 3, .strip = true}));
    // These labels get no value from a customer order or quote: the amounts are set to a formatted
    // zero, the texts below to nothing.
    for (const char *vuota : {"LBS_TECO", "LBS_BOLLI", "LBS_ACCONTO", "LBS_APAGARE"})
        Imposta_etichetta(rep, QString::fromLatin1(vuota), Importo_etichetta(0));
    for (const char *vuota : {"LBS_IVA17TER", "LBS_SCADENZE14", "LBS_SCADENZE58"})
        Imposta_etichetta(rep, QString::fromLatin1(vuota), QString());
    Imposta_etichetta(rep, QStringLiteral("LBS_DESCAGE"), s.agente);
    Imposta_etichetta(rep, QStringLiteral("LBS_TIPOPAG"), s.pagamento.trimmed());
    Imposta_etichetta(rep, QStringLiteral("LBS_DESVET"), s.vettore);

    // Signature: the template's picture, filled when the customer signs.
    const QString cartella = s.ristampa ? QString() : Cartella_documenti(t.data, m.tipo_cartella, false);
    bool firma = Imposta_elemento_report(rep, QStringLiteral("LBS_IMGFIRMA"), QString(), Elemento_immagine);
    if (!cartella.isEmpty() && Sessione_corrente().Firma_pad && s.firma && firma) {
        // Both steps must succeed, in this order: a refusal never starts the capture, and a failed
        // capture leaves firma false and the picture empty.
        firma = Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nFirmare il Documento in digitale ?"),
                                QStringLiteral(" Firma "), 36) == Si &&
                Cattura_firma(QStringLiteral("PNG"));
        if (firma)
            Imposta_elemento_report(rep, QStringLiteral("LBS_IMGFIRMA"),
                                    QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("FIRMA.PNG")),
                                    Elemento_immagine);
    }
    // The callback holds s by reference, which is enough because it is called, if at all, before
    // stampaEPdf returns. Its answer becomes the line pipeline's tag; without the question it is
    // 1.
    return stampaEPdf(rep, pipeline, m, s, cartella, firma, [&s] {
        if (!s.chiedi_tipo)
            return 1;
        return Messaggio_pulsanti(
            QStringLiteral("ATTENZIONE !\n\nSelezionare il tipo di stampa per la Conferma Ordine"),
            QStringLiteral("Tipo Stampa"),
            {QStringLiteral("per il Cliente"), QStringLiteral("Uso Interno"), QStringLiteral("Con Provvigione")});
    });
}

// Attaches the pipelines with their per-line callback still in place and fills no labels. A given
// modello replaces only the template; tables and pipeline names still come from m.
void Disegna_modello_cliente(Documento_cliente &doc, const Modello_cliente &m, const QString &modello)
{
    report::Report rep;
    if (!Prepara_stampa_documento(rep, modello.isEmpty() ? m.modello : modello, false))
        return;
    Pipeline_documento pipeline(rep, stampaCliente(doc), m);
    if (!rep.templateFileName.trimmed().isEmpty())
        rep.showDesigner();
}

// Unlike the customer's print, it applies the workstation's margins, trims the amounts, has no
// signature step and uses tag 1 without asking. The date in data serves only to choose the archive
// folder.
QString Stampa_documento_fornitore(const Documento_stampa &d, const Modello_cliente &m, const Stampa_cliente &s,
                                   const Totali_ordine &totali, const QString &iva_sconto_merce, const QDate &data,
                                   bool senza_marcate)
{
    report::Report rep;
    if (!Prepara_stampa_documento(rep, m.modello, false))
        return {};
    Pipeline_documento pipeline(rep, d, m);
    Margini_postazione(rep);
    etichetteComuni(rep, d.doc, totali, iva_sconto_merce, s.commessa, senza_marcate, false, true);
    // The payment terms as the form shows them, when it shows any.
    if (!s.pagamento.trimmed().isEmpty())
        Imposta_etichetta(rep, QStringLiteral("LBS_TIPOPAG"), s.pagamento.trimmed());
    const QString cartella = s.ristampa ? QString() : Cartella_documenti(data, m.tipo_cartella, false);
    return stampaEPdf(rep, pipeline, m, s, cartella, false, [] { return 1; });
}

// Moves ARTICOLI, and MEZZI when the model has vehicles, to their first record and leaves them
// there.
void Disegna_modello_documento(const Documento_stampa &d, const Modello_cliente &m)
{
    report::Report rep;
    if (!Prepara_stampa_documento(rep, m.modello, false))
        return;
    Pipeline_documento pipeline(rep, d, m);
    // The lines only move their items while printing: the designer shows
    // the first article and the first vehicle model.
    pipeline.stampa->traversal = {};
    d.doc.Tabella_di(QStringLiteral("ARTICOLI")).GoTop();
    if (m.mezzi)
        d.doc.Tabella_di(QStringLiteral("MEZZI")).GoTop();
    if (!rep.templateFileName.trimmed().isEmpty())
        rep.showDesigner();
}

// Positions 8 and 9 of the date text are the last two digits of the year, as in "05/03/2024",
// which gives "24". Elimina_pdf_preventivo relies on the first ten characters of this name, so its
// layout must change together with that function.
QString Nome_pdf_cliente(int numero, const QDate &data, const QString &parola)
{
    return Data_testo(data).mid(8, 2) + QStringLiteral("_") + Numero_con_zeri(numero, 6) + QStringLiteral("_") +
           parola + QStringLiteral(".pdf");
}

QString Nome_pdf_ordine(int numero, const QDate &data)
{
    return Nome_pdf_cliente(numero, data, QStringLiteral("ordine_cliente"));
}

// Reads the causal, number and date at the call, so the order must have its final number by then.
// The fields not set here keep their defaults, so an archived PDF is made again after a change.
Modello_cliente Modello_ordine_cliente(Ordine_cliente &o)
{
    Modello_cliente m;
    m.modello = o.causale.modulo;
    m.testata = QStringLiteral("ORDCLI");
    m.pipeline_testata = QStringLiteral("PP_ORDCLI");
    m.mezzi = true;
    m.domanda_ristampa = QStringLiteral("Si vuole ristampare l'Ordine di Vendita?");
    m.tipo_cartella = QStringLiteral("ORDINI_CLIENTI");
    m.nome_pdf = Nome_pdf_ordine(o.testata.numero, o.testata.data);
    return m;
}

QString Stampa_ordine_cliente(Ordine_cliente &o, const Stampa_cliente &s)
{
    return Stampa_documento_cliente(o, Modello_ordine_cliente(o), s);
}

} // namespace vorn
