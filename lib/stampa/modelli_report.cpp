/*
 * Finds report templates on disk, loads them with retries and sets a report up for printing or for
 * output to a file. A template is reached either by name in the models area or through the path
 * held in a print model's ini file, and both ways end in the same retry loop. The report's
 * templateFileName is the state they share: it names the loaded template, is emptied after a
 * failed load, and lets a later call skip loading the same file again. Labels, pictures and
 * margins are changed on the loaded layout, before the print.
 */
#include "lib/stampa/modelli_report.h"

#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ini/ini_file.h"
#include "platform/report/report.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

namespace vorn {

using report::ElementKind;
using report::Report;

namespace {

constexpr int kTentativi = 31;

// One load attempt per pass; another workstation may be rewriting the
// file, so failures are retried at once. Each pass lets the pending
// non-input events run (user input waits, it is not lost): there is no
// window message queue to take one message from.
bool Carica_con_tentativi(Report &r, const QString &percorso)
{
    for (int i = 0; i < kTentativi; ++i) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (r.loadFromFile(percorso))
            return true;
    }
    return false;
}

bool Esiste(const QString &percorso)
{
    return !percorso.isEmpty() && QFileInfo(percorso).isFile();
}

// A model written on another machine may name a folder that does not exist
// here: its file name is then looked for in the models area.
QString Risolvi_modulo(const QString &percorso)
{
    if (percorso.isEmpty() || Esiste(percorso))
        return percorso;
    // Only the last part of the path is kept, after backslashes become slashes:
    // "C:\Modelli\FATT.RTM" gives "FATT.RTM". A path ending in a separator gives no name and comes
    // back unchanged, as does one whose file is not in the models area, so the caller still has to
    // test that the file exists.
    QString nome = percorso;
    nome.replace(QLatin1Char('\\'), QLatin1Char('/'));
    nome = nome.section(QLatin1Char('/'), -1);
    if (nome.isEmpty() || Sessione_corrente().Area_modelli.isEmpty())
        return percorso;
    const QString qui = QDir(Sessione_corrente().Area_modelli).filePath(nome);
    return Esiste(qui) ? qui : percorso;
}

// The file of that name in the folder, its case aside (a model copied from
// another system may be spelt ".RTM"); "" when none.
QString Nella_cartella(const QDir &area, const QString &nome)
{
    // The exact spelling wins when the folder holds several files that differ only in case; the
    // scan of the folder runs only when it is absent.
    const QString esatto = area.filePath(nome);
    if (Esiste(esatto))
        return esatto;
    for (const QString &f : area.entryList(QDir::Files))
        if (f.compare(nome, Qt::CaseInsensitive) == 0)
            return area.filePath(f);
    return {};
}

} // namespace

QString File_modello_report(const QString &nome, bool personale)
{
    const QDir area(Sessione_corrente().Area_modelli);
    // For nome "LISTA.RTM" the personal file tried first is "PER_LISTA.RTM"; an empty result falls
    // through to the plain name.
    QString percorso = personale ? Nella_cartella(area, QStringLiteral("PER_") + nome) : QString();
    return percorso.isEmpty() ? Nella_cartella(area, nome) : percorso;
}

bool Carica_modello_report(Report &report, const QString &nome, bool personale)
{
    const QString n = nome.trimmed();
    if (n.isEmpty())
        return false;
    const QString percorso = File_modello_report(n, personale);
    if (percorso.isEmpty())
        return false;
    report.templateFileName = percorso;
    if (Carica_con_tentativi(report, percorso))
        return true;
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore nel caricamento del report di stampa."));
    // The name must not outlive a failed load: Prepara_stampa_documento compares it with the path
    // it wants and, on a match, would take the template as already loaded.
    report.templateFileName.clear();
    return false;
}

bool Nome_modello_valido(const QString &nome)
{
    // The first character class has no blank and demands one character, which refuses empty names
    // and leading blanks. "Fattura 2" passes, while "../Fattura" fails on the dot and the slash.
    static const QRegularExpression ammessi(QStringLiteral("^[A-Za-z0-9_\\-][A-Za-z0-9_\\- ]*$"));
    return ammessi.match(nome).hasMatch();
}

bool Prepara_stampa_documento(Report &report, const QString &modello, bool alternativo)
{
    if (!Nome_modello_valido(modello))
        return false;
    const IniFile ini(std::filesystem::path(
        QDir(Sessione_corrente().Area_comune_2).filePath(modello + QStringLiteral(".ini")).toStdString()));
    const QString sezione = QStringLiteral("Modello");
    const QString modulo = Risolvi_modulo(ini.readString(sezione, QStringLiteral("Modulo")).trimmed());
    const QString alternato = Risolvi_modulo(ini.readString(sezione, QStringLiteral("Alternativo")).trimmed());
    const QString stampante = ini.readString(sezione, QStringLiteral("Stampante")).trimmed();
    const QString copie_testo = ini.readString(sezione, QStringLiteral("Copie")).trimmed();
    // A missing or blank "Copie" means one copy; other text goes through the conversion.
    const int copie = copie_testo.isEmpty() ? 1 : Stringa_in_intero(copie_testo);
    const int device = ini.readInteger(sezione, QStringLiteral("Device"), 0);
    const int dialogo = ini.readInteger(sezione, QStringLiteral("Dialogo"), 0);

    QString percorso = modulo;
    // The alternative template is used only when asked for and present on disk; otherwise the main
    // one stays, without a message.
    if (alternativo && !alternato.isEmpty() && Esiste(alternato))
        percorso = alternato;
    if (!Esiste(percorso))
        return false;
    // With the same template already in the report nothing is reloaded, and the printer, copies
    // and dialog settings are left as they are now.
    if (report.templateFileName.trimmed().compare(percorso, Qt::CaseInsensitive) == 0)
        return true;

    report.reset();
    report.templateFileName = percorso;
    if (!Carica_con_tentativi(report, percorso)) {
        Mostra_messaggio(QStringLiteral("Attenzione ! Errore nel caricamento del modello di stampa.\n"
                                        "Richiamare il documento per effettuare la stampa"));
        report.templateFileName.clear();
        return false;
    }
    // Set after reset and load, so that the model's values replace whatever those two left in the
    // report. Device 0 prints and other values go to the screen; Dialogo 0 shows the print dialog.
    report.documentName = QStringLiteral("Stampa Documento");
    report.copies = copie;
    report.printerName = stampante;
    report.deviceType = device == 0 ? QStringLiteral("Printer") : QStringLiteral("Screen");
    report.showPrintDialog = dialogo == 0;
    report.pdfScaleImages = false;
    return true;
}

bool Imposta_elemento_report(Report &report, const QString &nome_utente, const QString &valore, int tipo)
{
    const QString nome = nome_utente.trimmed();
    if (nome.isEmpty())
        return false;
    // Image is also picked for an unknown tipo, but the next test returns before kind is used.
    const ElementKind kind = tipo == Elemento_label ? ElementKind::Label : ElementKind::Image;
    if (tipo != Elemento_label && tipo != Elemento_immagine)
        return false;
    std::vector<report::Element *> trovati = report.elements(nome, kind);
    bool trovato = false;
    for (auto it = trovati.rbegin(); it != trovati.rend(); ++it) {
        report::Element &e = **it;
        trovato = true;
        if (tipo == Elemento_label) {
            e.text = valore;
            continue;
        }
        // Emptied first, so an empty valore or a file that does not exist leaves the element
        // without a picture, and it still counts as found.
        e.text.clear();
        if (!valore.isEmpty() && QFileInfo(valore).isFile()) {
            QImageReader lettore(valore);
            if (!lettore.canRead()) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nERRORE ASSEGNAZIONE LABEL USERNAME SU REPORT.\n\n"
                                                "specifiche :\n\n") +
                                 lettore.errorString());
                // One unreadable picture ends the loop, so the message appears once. Elements not
                // yet reached keep their old picture, and the result is still true because an
                // element was found.
                break;
            }
            e.text = valore;
            e.background.clear(); // transparent
        }
    }
    return trovato;
}

bool Report_in_pdf(Report &report, const QString &file, const QString &device, QString *errore)
{
    // The caller's settings are copied before they are overwritten for the file output, so that
    // the same report can go to the printer afterwards.
    const QString device_prima = report.deviceType;
    const int copie = report.copies;
    const bool dialogo = report.showPrintDialog, annulla = report.showCancelDialog;
    const bool scala = report.pdfScaleImages, cache = report.pdfCacheImages, font = report.pdfEmbedFontSubset;

    report.textFileName = file;
    report.deviceType = device.isEmpty() ? QStringLiteral("PDF") : device;
    report.showPrintDialog = false;
    report.showCancelDialog = false;
    report.pdfScaleImages = false;
    report.pdfCacheImages = false;
    report.pdfEmbedFontSubset = true;
    const bool ok = report.print(errore);

    report.deviceType = device_prima;
    // The file name is emptied rather than restored. The copies are put back although they are not
    // set above, so a change made during print does not stay.
    report.textFileName.clear();
    report.copies = copie;
    report.showPrintDialog = dialogo;
    report.showCancelDialog = annulla;
    report.pdfScaleImages = scala;
    report.pdfCacheImages = cache;
    report.pdfEmbedFontSubset = font;
    return ok;
}

void Margini_postazione(report::Report &rep)
{
    report::ReportTemplate &l = rep.layout();
    // Each pair holds references, so assigning margine in the loop writes straight into the
    // layout. With only Margine_alto filled in, marginTop changes and the other three keep the
    // template's values.
    const std::pair<const QString &, double &> margini[] = {{Sessione_corrente().Margine_alto, l.marginTop},
                                                            {Sessione_corrente().Margine_sinistro, l.marginLeft},
                                                            {Sessione_corrente().Margine_destro, l.marginRight},
                                                            {Sessione_corrente().Margine_basso, l.marginBottom}};
    for (const auto &[testo, margine] : margini)
        if (!testo.trimmed().isEmpty())
            margine = Stringa_in_numero(testo);
}

QString Espressione_partita_iva_ditta()
{
    // This is source text for the report's own evaluator, not a value: the report that uses it
    // must be able to resolve PP_DITTA.DI_PARTITA when it prints.
    return QStringLiteral("IIF(EMPTY(PP_DITTA.DI_PARTITA), \"\", \"P.IVA \" + TRIM(PP_DITTA.DI_PARTITA))");
}

} // namespace vorn
