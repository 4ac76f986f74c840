/*
 * Prints a customer quote through its report template and, when one of several conditions holds,
 * files a PDF copy in the PREVENTIVI_CLIENTI folder. The pipelines are bound to the tables of the
 * quote itself, so the records those tables stand on when the print runs are what the template
 * shows; the line pipeline moves the article table as it goes. Labels are filled first, then come
 * the signature and reprint questions, then the print and the PDF. Deleting old copies depends on
 * the first ten characters of the PDF name, so the two functions must change together.
 */
#include "lib/documenti/stampa_preventivi.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/globali.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/documenti/importi.h"
#include "lib/documenti/preventivi_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/documenti/stampa_documenti.h"
#include "lib/interfaccia/finestre_condivise.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"

#include <QDir>
#include <QFile>

namespace vorn {

namespace {

// The answer of Chiedi_conferma taken as consent; any other value counts as a refusal.
constexpr int Si = 6;

} // namespace

QString Nome_pdf_preventivo(int numero, const QDate &data)
{
    // The two characters at position 8 of the date text are the last digits of the year: quote 123
    // of 2024 gives "24_000123_preventivo_cliente.pdf".
    return Data_testo(data).mid(8, 2) + QStringLiteral("_") + Numero_con_zeri(numero, 6) +
           QStringLiteral("_preventivo_cliente.pdf");
}

QString Modello_preventivi(Preventivo_cliente &p)
{
    Tabella &mag = p.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    // Only the first TAB_MAG record is read; an empty table or a blank MODPRE falls back to the
    // PREVENTIVI template.
    const QString modello = mag.Eof() ? QString() : Campo_maiuscolo(mag, "MODPRE");
    return modello.isEmpty() ? QStringLiteral("PREVENTIVI") : modello;
}

void Elimina_pdf_preventivo(int numero, const QDate &data)
{
    const QString cartella = Cartella_documenti(data, QStringLiteral("PREVENTIVI_CLIENTI"), true);
    // An empty path must stop here, because QDir would take it as the working directory and the
    // loop would delete there.
    if (cartella.isEmpty() || numero <= 0)
        return;
    // Ten characters are 2 for the year, 6 for the number and 2 underscores. Matching on them
    // alone also removes copies whose name goes on differently after the number.
    const QString prefisso = Nome_pdf_preventivo(numero, data).left(10); // "yy_nnnnnn_"
    const QDir d(cartella);
    for (const QString &f : d.entryList(QDir::Files))
        if (f.startsWith(prefisso, Qt::CaseInsensitive))
            QFile::remove(d.filePath(f));
}

QString Stampa_preventivo_cliente(Preventivo_cliente &p, const Stampa_preventivo &s)
{
    report::Report rep;
    if (!Prepara_stampa_documento(rep, Modello_preventivi(p), false))
        return {};
    Tabella &testate = p.Tabella_di(QStringLiteral("PREVENTI"));
    Tabella &clienti = p.Tabella_di(QStringLiteral("CLIENTI"));
    Tabella &condpag = p.Tabella_di(QStringLiteral("CONDPAG"));
    Tabella &articoli = p.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &ditta = p.Tabella_di(QStringLiteral("DITTA"));
    Tabella &b = p.Buffer();
    testate.Refresh();
    testate.Go(p.Record_testata());
    clienti.Go(p.cliente.record);
    ditta.GoTop();
    // The payment code is used directly as a CONDPAG record number. With 12 records, 0 or 13
    // leaves the pipeline disabled instead of moving the table out of range.
    const bool termini = p.testata.pagamento > 0 && uint32_t(p.testata.pagamento) <= condpag.RecCount();
    if (termini)
        condpag.Go(uint32_t(p.testata.pagamento));
    // Order 0 is the physical record order, so the lines print as they are stored and not by some
    // index left active.
    b.SetOrder(0);
    auto pp_testata = report::tablePipeline(QStringLiteral("PP_PREVENTI"), testate, true);
    auto pp_stampa = report::tablePipeline(QStringLiteral("PP_STAMPA"), b);
    auto pp_clienti = report::tablePipeline(QStringLiteral("PP_CLIENTI"), clienti, true);
    auto pp_condpag = report::tablePipeline(QStringLiteral("PP_CONDPAG"), condpag, true);
    auto pp_articoli = report::tablePipeline(QStringLiteral("PP_ARTICOLI"), articoli, true);
    auto pp_ditta = report::tablePipeline(QStringLiteral("PP_DITTA"), ditta, true);
    pp_condpag->enabled = termini;
    // Runs during the print, for the buffer line just reached, and brings ARTICOLI to the matching
    // record. It captures locals by reference, so it is valid only inside this function.
    pp_stampa->traversal = [&](report::Pipeline &) {
        const QString speciale = Codice_riga_speciale(b.GetTrimString("ARTICOLO"));
        const uint32_t rec = uint32_t(std::max(0, b.GetInteger("RECART")));
        // An A line with RECART 57 and an ordinary code moves ARTICOLI to record 57. A line with
        // code .2, or with RECART 0, disables the pipeline, so the article of an earlier line is
        // not taken for its own.
        pp_articoli->enabled = (speciale.isEmpty() ||
                                (speciale != u".1" && speciale != u".2" && speciale != u".3" && speciale != u".5")) &&
                               b.GetTrimString("TIPO").toUpper() == u"A" && rec > 0;
        if (pp_articoli->enabled)
            articoli.Go(rec);
    };
    const std::initializer_list<report::Pipeline *> pipeline = {pp_testata.get(), pp_stampa.get(),   pp_clienti.get(),
                                                                pp_condpag.get(), pp_articoli.get(), pp_ditta.get()};
    for (report::Pipeline *pp : pipeline)
        rep.attach(pp);

    const Totali_ordine &t = p.totali;
    Etichette_totali_documento(
        rep, {t.riepilogo, t.tmer, t.tsco, t.tspe, t.tnet, t.timp, t.tiva, t.tgen, t.iva_non_detraibile});
    Imposta_etichetta(
        rep, QStringLiteral("LBS_TOTQTA"),
        Formatta_picture(true, p.correnti.quantita, QStringLiteral("@ZE 999.999.999.999,999"), 3, true, true));
    // A quote gives no value to these labels; they are set all the same, so that text held in the
    // template does not show.
    for (const char *vuota : {"LBS_TECO", "LBS_BOLLI", "LBS_ACCONTO", "LBS_APAGARE"})
        Imposta_etichetta(rep, QString::fromLatin1(vuota), Importo_etichetta(0));
    for (const char *vuota : {"LBS_IVA17TER", "LBS_SCADENZE14", "LBS_SCADENZE58"})
        Imposta_etichetta(rep, QString::fromLatin1(vuota), QString());
    QString sconto_merce;
    if (t.sconto_merce != 0) {
        Tabella &ti = p.Tabella_di(QStringLiteral("TAB_IVA"));
        ti.SetOrder(1);
        const QString codice = p.impostazioni.sco_merce;
        // With no code, or a code not found in TAB_IVA, the sentence is printed without the VAT
        // description.
        const QString iva = !codice.isEmpty() && ti.Seek(codice) ? ti.GetTrimString("DESCRIZION") : QString();
        sconto_merce = QStringLiteral("Sconto Incondizionato Merce : € ") +
                       Importo_etichetta(t.sconto_merce).trimmed() + QStringLiteral(" ") + iva;
    }
    Imposta_etichetta(rep, QStringLiteral("LBS_DSCONTOMERCE"), sconto_merce);
    Imposta_etichetta(rep, QStringLiteral("LBS_DESCAGE"), s.agente);
    Imposta_etichetta(rep, QStringLiteral("LBS_AREAIMG"), Area_immagini + QStringLiteral("\\"));
    Imposta_etichetta(rep, QStringLiteral("LBS_TIPOPAG"), s.pagamento.trimmed());
    Imposta_etichetta(rep, QStringLiteral("LBS_UTENTE"), Codice_utente + QStringLiteral(" - ") + Nome_utente);
    Imposta_etichetta(rep, QStringLiteral("LBS_DESCCOM"), s.commessa);
    Imposta_etichetta(rep, QStringLiteral("LBS_DESVET"), QString());

    // Signature: the template's picture, filled when the customer signs.
    const QString cartella =
        s.ristampa ? QString() : Cartella_documenti(p.testata.data, QStringLiteral("PREVENTIVI_CLIENTI"), false);
    // Clears the picture first, so an unsigned print shows none; the result also decides whether
    // the signature question can be put at all.
    bool firma = Imposta_elemento_report(rep, QStringLiteral("LBS_IMGFIRMA"), QString(), Elemento_immagine);
    if (!s.ristampa && !cartella.isEmpty() && Firma_pad && s.firma && firma) {
        // The capture starts only after a yes. A refusal or a failed capture leaves the picture
        // empty.
        firma = Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nFirmare il Documento in digitale ?"),
                                QStringLiteral(" Firma "), 36) == Si &&
                Cattura_firma(QStringLiteral("PNG"));
        if (firma)
            Imposta_elemento_report(rep, QStringLiteral("LBS_IMGFIRMA"),
                                    QDir(Area_comune_2).filePath(QStringLiteral("FIRMA.PNG")), Elemento_immagine);
    }

    const QString nome = Nome_pdf_preventivo(p.testata.numero, p.testata.data);
    // Must be read before the PDF is written below, otherwise the new copy would count as an old
    // one.
    const bool esisteva = !cartella.isEmpty() && QFile::exists(QDir(cartella).filePath(nome));
    const bool stampa =
        s.nuovo || s.ristampa ||
        Chiedi_conferma(QStringLiteral("Si vuole ristampare il Preventivo ?"), QStringLiteral(" Stampa "), 292) == Si;
    if (stampa) {
        QString errore;
        rep.print(&errore);
    }
    QString pdf;
    // Does not depend on the print answer: an existing quote whose PDF was already filed gets it
    // rewritten even when the reprint is refused. A reprint has an empty folder and so never
    // writes one.
    if (!cartella.isEmpty() && (s.genera_pdf || s.email || firma || (!s.nuovo && esisteva)))
        pdf = Copia_pdf_documento(rep, cartella, nome);
    // The pipelines are declared after rep and are destroyed before it, so they are detached while
    // still alive; the PDF copy above needs them attached.
    for (report::Pipeline *pp : pipeline)
        rep.detach(pp);
    return pdf;
}

} // namespace vorn
