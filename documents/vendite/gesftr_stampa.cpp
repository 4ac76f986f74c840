// TFM_GESFTR: the page "Stampa / Email" after a generation run: the
// customers of the run, the PDF copies of the invoices made and their
// e-invoices.

#include "documents/vendite/gesftr_interno.h"

#include "einvoice/file_fattura.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/fattura_registrazione.h"
#include "lib/stampa/modelli_report.h"
#include "lib/vendite/differite_stampe.h"
#include "lib/vendite/ristampa_documenti.h"
#include "lib/vendite/stampa_fatture.h"
#include "platform/report/page_list.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProgressBar>

#include <set>
#include <utility>

namespace vorn {

namespace {

const QString kTitolo_stampa_gesftr = QStringLiteral("Fatturazione Differita");

// Closing words common to the two messages about an old file that cannot be deleted.
const QString kSeguito_pdf_gesftr =
    QStringLiteral("\n\nNon sarà possibile allegare il documento PDF\nall'eventuale documento XML o inviare l'Email.");

// Removes the file of that name (any case) from the folder; false when one
// is still there.
bool Elimina_file_gesftr(const QString &cartella, const QString &nome)
{
    const QDir d(cartella);
    // Names are compared without regard to case, so "Ft12.PDF" is removed when "ft12.pdf" is asked
    // for, also where the file system keeps the two apart.
    for (const QString &f : d.entryList(QDir::Files))
        if (f.compare(nome, Qt::CaseInsensitive) == 0)
            QFile::remove(d.filePath(f));
    // The folder is listed again because the result of each remove is not looked at: what counts
    // is whether a matching name is still there. If none existed from the start the answer is
    // true.
    for (const QString &f : d.entryList(QDir::Files))
        if (f.compare(nome, Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

// Columns start read-only; Prepara_griglia_stampa opens those that may be typed in. The column
// name is derived from the field, so EMAIL_1 gives DBG_STAEMAIL_1.
ui::GridColumn Colonna_sta_gesftr(const char *campo, const char *didascalia, int larghezza, int banda)
{
    ui::GridColumn g;
    g.field = QString::fromLatin1(campo);
    g.name = QStringLiteral("DBG_STA") + g.field;
    g.caption = QString::fromUtf8(didascalia);
    g.width = larghezza;
    g.band = banda;
    g.readOnly = true;
    return g;
}

// The invoices' table refreshed in record order, both bars run over its
// records from 0.
void Avvia_barre_gesftr(Tabella &fat, QProgressBar *a, QProgressBar *b)
{
    fat.SetOrder(0);
    fat.Refresh();
    const int righe = int(fat.RecCount());
    for (QProgressBar *p : {a, b}) {
        // The maximum is at least 1 because Qt shows a range from 0 to 0 as a busy indicator,
        // which would appear for an empty table.
        p->setRange(0, std::max(1, righe));
        p->setValue(0);
    }
}

} // namespace

// Sets up the grid of customers and the buttons of the page. The columns are addressed by position
// further down, so inserting or moving one means adjusting the index ranges in the loops as well.
void TFM_GESFTR::Prepara_griglia_stampa()
{
    std::vector<ui::GridColumn> c{Colonna_sta_gesftr("SELEZIONA", "sel.", 34, 0),
                                  Colonna_sta_gesftr("RAG_SOC", "cliente", 260, 0),
                                  Colonna_sta_gesftr("EMAIL_1", "indirizzo normale", 220, 1),
                                  Colonna_sta_gesftr("EMAIL_PEC", "indirizzo PEC", 220, 1),
                                  Colonna_sta_gesftr("CORTESE", "alla cortese attenzione di", 180, 1),
                                  Colonna_sta_gesftr("INVIATAEMA", "INVIATAEMA", 20, 1),
                                  Colonna_sta_gesftr("INVIATAPEC", "INVIATAPEC", 20, 1),
                                  Colonna_sta_gesftr("ERREMA", "ERREMA", 20, 1),
                                  Colonna_sta_gesftr("ERRPEC", "ERRPEC", 20, 1)};
    c[0].type = 'L';
    c[0].checkColumn = true;
    for (size_t i = 2; i < 5; ++i)
        c[i].readOnly = false; // the addresses and the addressee are typed

    // The four result fields after the addressee are logical columns. They are part of the grid
    // but hidden below.
    for (size_t i = 5; i < c.size(); ++i)
        c[i].type = 'L';
    DBG_STA->tableOrder = true;
    DBG_STA->appendRows = false;
    DBG_STA->removable = false;
    DBG_STA->markField.clear();
    DBG_STA->setColumns(std::move(c));
    DBG_STA->setBands({{.caption = QStringLiteral("CLIENTI")}, {.caption = QStringLiteral("EMAIL")}});
    // The columns were moved into the grid, so the size of c can no longer be used; the bound 9
    // has to follow the length of the list above.
    for (int i = 5; i < 9; ++i)
        DBG_STA->setColumnVisible(i, false);
    // Only the customer's name is shown in lower case. Returning nullopt leaves the other cells to
    // the grid's own text.
    DBG_STA->cellText = [](const QString &campo,
                           const std::function<QVariant(const QString &)> &valore) -> std::optional<QString> {
        if (campo == u"RAG_SOC")
            return valore(campo).toString().toLower();
        return std::nullopt;
    };

    // The hints of this button and of TB_GENXML are also the body of the question asked on a
    // click, so changing the wording here changes both.
    TB_STAPDF->setToolTip(
        QStringLiteral("Forza la creazione del file PDF relativo alla stampa della Fattura Differita, necessario per\n"
                       "l'invio delle email e per la generazione del FILE Fattura Elettronica (XML)"));
    TB_GENXML->setToolTip(QStringLiteral("Forza la creazione dei file relativi alle Fatture Elettroniche (XML) per le\n"
                                         "Fatture Differite generate."));
    TB_STAEMA->setToolTip(QStringLiteral("Invio EMAIL delle Fatture Differite generate, per le quali è\n"
                                         "presente il file PDF da allegare e per i Clienti selezionati."));
    Prepara_email();
    connect(TB_STAPDF, &QAbstractButton::clicked, this, [this] { TB_STAPDFClick(); });
    // The false marks a click by the user: the method then asks before starting and reports at the
    // end.
    connect(TB_GENXML, &QAbstractButton::clicked, this, [this] { TB_GENXMLClick(false); });
    Prepara_menu_stampa();
}

// Brings the customers back on screen. Stampa_documento_pdf detaches the grid and leaves the table
// in record order, so both the order and the link are set again here. An error on the order is
// shown, but the grid is attached all the same.
void TFM_GESFTR::Mostra_clienti_stampa()
{
    Tabella &clisel = *m->lavoro.clisel;
    try {
        clisel.SetOrder(1);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    DBG_STA->attachTable(&clisel);
    DBG_STA->goToRow(0);
}

// Makes the PDF copy of each invoice of the run, customer by customer, and records in clisel who
// is ready for mail. It returns true only if no copy failed and the user did not abandon. The grid
// is left detached, even when the document cannot be opened, so a caller that shows the page again
// must call Mostra_clienti_stampa.
bool TFM_GESFTR::Stampa_documento_pdf()
{
    Tabelle_differite &l = m->lavoro;
    Tabella &fat = *l.fatture, &clisel = *l.clisel;
    // The grid shows the same table that is moved through, changed and packed below, so it is
    // detached before the work starts.
    DBG_STA->attachTable(nullptr);
    bool risultato = true;
    Documento_fattura doc(QStringLiteral("_FATPDF"));
    if (!doc.Apri())
        return false;
    Operazione_lunga op(m->avanzamento.get(), kTitolo_stampa_gesftr);
    op.domanda(QStringLiteral("Si vuole abbandonare ?"));
    bool abbandona = false;
    try {
        Avvia_barre_gesftr(fat, ProgressBar, ProgressBar1);
        int fatta = 0;
        fat.GoTop();
        // One turn for each run of rows with the same PUNTACLI: rows with 5, 5, 8 give two turns,
        // the first with two invoices. The inner loop moves the table itself, so there is no Skip
        // here. The grouping relies on a customer's rows being next to each other in record order.
        while (!fat.Eof() && !abbandona) {
            const int cliente = fat.GetInteger("PUNTACLI");
            // Read before the inner loop, because when that ends the table is already on the next
            // customer or at the end, and these codes are still needed to find the row in clisel.
            const int mmcc = fat.GetInteger("MMCC"), ssss = fat.GetInteger("SSSS");
            bool pdf_ok = true;
            for (; !fat.Eof() && fat.GetInteger("PUNTACLI") == cliente; fat.Skip()) {
                const int numero = fat.GetInteger("NUMERO");
                const QDate data = fat.GetDate("DATA");
                const QString sezionale = fat.GetTrimString("SEZIONALE");
                const int contatore = fat.GetInteger("CONTADOC");
                // A negative pointer becomes 0 before the unsigned cast, which would otherwise
                // turn it into a huge record number; 0 is then skipped below.
                const uint32_t record = uint32_t(std::max(0, fat.GetInteger("PUNTAFAT")));
                const QString nome_cliente = fat.GetTrimString("CLIENTE");
                const QString tipo = fat.GetTrimString("TIPO_CAUSA");
                ++fatta;
                ProgressBar->setValue(fatta);
                ProgressBar1->setValue(fatta);
                // Seen on the row after the one where the run was abandoned. It leaves the table
                // on this row, and the outer loop ends by its own condition.
                if (abbandona)
                    break;
                op.mostra(QStringLiteral(" Creazione documento PDF n° ") + QString::number(numero) +
                              QStringLiteral(" del ") + Data_testo(data),
                          0);
                op.mostra(QStringLiteral(" Attendere ..."), 1);
                // The invoice in hand still gets its file.
                if (op.abbandonato()) {
                    // The customer counts as not ready even if this last copy succeeds, since his
                    // remaining invoices may not have been reached.
                    abbandona = true;
                    pdf_ok = false;
                }
                // Such a row has no invoice to load; it is passed over without counting against
                // the customer.
                if (numero == 0 || record == 0)
                    continue;
                const QString nome = Nome_pdf_fattura(numero, data, sezionale, contatore, tipo);
                // The old copy has to go first: success is judged below by whether the file
                // exists, and a leftover from an earlier run would pass for a new one.
                if (!Elimina_file_gesftr(Cartella_pdf, nome)) {
                    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFILE : ") + nome + QStringLiteral("\n\nAREA : ") +
                                     Cartella_pdf +
                                     QStringLiteral("\n\nIMPOSSIBILE ELIMINARE IL FILE PDF PRECEDENTEMENTE GENERATO.") +
                                     kSeguito_pdf_gesftr);
                    pdf_ok = risultato = false;
                    continue;
                }
                const QString scambio = QDir(Sessione_corrente().Area_comune_2).filePath(nome);
                // The same holds for the exchange file, whose existence is the proof that the
                // report was written.
                if (QFile::exists(scambio) && !QFile::remove(scambio)) {
                    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFILE : ") + nome +
                                     QStringLiteral("\n\nIMPOSSIBILE ELIMINARE IL FILE DI SCAMBIO.") +
                                     kSeguito_pdf_gesftr);
                    pdf_ok = risultato = false;
                    continue;
                }
                const QString file = QDir(Cartella_pdf).filePath(nome);
                bool fatto = false;
                // Repeats until the file exists or the user gives up on it. If the record cannot
                // be loaded, printing is skipped and the missing file leads to the same question.
                while (!fatto) {
                    if (doc.Carica_record(record)) {
                        Tabella &fatture = doc.Tabella_di(QStringLiteral("FATTURE"));
                        // Loaded as for a change: the copy keeps no lock.
                        if (fatture.Locked(record))
                            fatture.Unlock(record);
                        Stampa_fattura st;
                        st.nuovo = true;
                        // Written in the work area, then copied into the folder.
                        st.scrivi_pdf = [&scambio, &file](report::Report &rep) {
                            if (!Report_in_pdf(rep, scambio) || !QFile::exists(scambio))
                                return QString();
                            // QFile::copy does not overwrite, so the target is removed first; on a
                            // second try it could already be there.
                            QFile::remove(file);
                            QFile::copy(scambio, file);
                            QFile::remove(scambio);
                            return file;
                        };
                        st.riepilogo_giacenze = Riepilogo_giacenze ? 1 : 0;
                        st.etichette = Etichette_differite(doc);
                        report::PageList pagine; // the copy only, nothing printed
                        st.pagine = &pagine;
                        Descrizioni_stampa(doc, st);
                        Stampa_documento_fattura(doc, doc.Totale_documento(Modo_totali::stampa), record, st);
                        doc.Nuovo();
                    }
                    // The disk decides, not the return values of the calls above, so a failed copy
                    // is noticed here too.
                    fatto = QFile::exists(file);
                    if (fatto)
                        break;
                    const int scelta = Messaggio_pulsanti(
                        QStringLiteral("ATTENZIONE !\n\nDocumento n° ") + QString::number(numero) +
                            QStringLiteral(" del ") + Data_testo(data) + QStringLiteral("\nCliente ") + nome_cliente +
                            QStringLiteral("\n\nErrore nella creazione del documento in PDF.\n\nCosa fare ?"),
                        QStringLiteral(" Fatturazione Differita "),
                        {QStringLiteral("Riprova"), QStringLiteral("Documento successivo"),
                         QStringLiteral("Abbandona")});
                    // The second button goes on with the next invoice, the third also ends the
                    // run. Any other answer, such as "Riprova", goes round the loop again.
                    if (scelta == 2 || scelta == 3) {
                        pdf_ok = risultato = false;
                        // Keeps a request to abandon made earlier on this invoice, which choosing
                        // the next document would otherwise cancel.
                        abbandona = abbandona || scelta == 3;
                        break;
                    }
                }
            }
            if (!pdf_ok)
                risultato = false;
            // The customer's row: chosen for mail exactly when its PDFs are all there.
            clisel.SetOrder(0);
            for (clisel.GoTop(); !clisel.Eof(); clisel.Skip())
                if (clisel.GetInteger("MMCC") == mmcc && clisel.GetInteger("SSSS") == ssss) {
                    clisel.Rlock();
                    // OKFAT says that the customer has invoices in this run, whatever became of
                    // the PDFs; the steps below use it to tell which rows stay. SELEZIONA and
                    // FILEOK depend on the outcome.
                    clisel.ReplaceLogical("SELEZIONA", pdf_ok);
                    clisel.ReplaceLogical("FILEOK", pdf_ok);
                    clisel.ReplaceLogical("OKFAT", true);
                    clisel.Commit();
                    break;
                }
        }
        // Customers an abandoned loop did not reach keep their row, not ready
        // for mail until " Genera i File PDF Mancanti" makes their copies.
        std::set<std::pair<int, int>> con_fatture;
        // The codes are collected from the whole table, including the rows that were not reached,
        // because a missing OKFAT alone does not tell an abandoned customer from one without
        // invoices.
        for (fat.GoTop(); !fat.Eof(); fat.Skip())
            con_fatture.insert({fat.GetInteger("MMCC"), fat.GetInteger("SSSS")});
        clisel.SetOrder(0);
        for (clisel.GoTop(); !clisel.Eof(); clisel.Skip())
            if (!clisel.GetLogical("OKFAT") &&
                con_fatture.count({clisel.GetInteger("MMCC"), clisel.GetInteger("SSSS")})) {
                clisel.Rlock();
                clisel.ReplaceLogical("SELEZIONA", false);
                clisel.ReplaceLogical("FILEOK", false);
                clisel.ReplaceLogical("OKFAT", true);
                clisel.Commit();
            }
        // Customers without invoices in the run leave the page.
        bool tolti = false;
        // Runs after the step above has marked the customers not reached; in the opposite order an
        // abandoned run would delete them.
        for (clisel.GoTop(); !clisel.Eof(); clisel.Skip())
            if (!clisel.GetLogical("OKFAT")) {
                clisel.Rlock();
                clisel.Delete();
                clisel.Commit();
                tolti = true;
            }
        if (tolti) {
            // Has its own catch, so a failed pack gives a warning but leaves the result of the
            // PDFs unchanged.
            try {
                clisel.Pack();
                clisel.Reindex();
            } catch (const TableError &) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Errore nel PACK della Tabella _CLISEL."));
            }
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        risultato = false;
    }
    // Outside the try, so the document is closed and the bars go back to 0 after a table error as
    // well.
    doc.Chiudi();
    ProgressBar->setValue(0);
    ProgressBar1->setValue(0);
    return risultato && !abbandona;
}

// The result of the run is not used here: failures have already been reported one by one, and the
// flags in clisel show who is ready. The customers are shown again in every case, because the run
// detaches the grid.
void TFM_GESFTR::TB_STAPDFClick()
{
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\n") + TB_STAPDF->toolTip().trimmed() +
                            QStringLiteral("\n\nConfermi ?"),
                        kTitolo_stampa_gesftr, 292) != Si)
        return;
    Stampa_documento_pdf();
    Mostra_clienti_stampa();
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione Clienti per Email"));
    SB_INFO->setPanelText(1, QString());
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Generazione file PDF terminata."));
}

// Generates the e-invoice of each invoice of the run and notes its file name in the work table.
// With dalla_generazione true it starts without asking and ends without the closing message; a
// warning about failed documents appears in both cases. Nothing happens before the generation has
// finished.
void TFM_GESFTR::TB_GENXMLClick(bool dalla_generazione)
{
    const QString tipo = Causale.tipocau.trimmed().toUpper();
    if (tipo == u"XXXX" || !m->generazione_finita)
        return;
    if (!dalla_generazione && Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\n") + TB_GENXML->toolTip().trimmed() +
                                                  QStringLiteral("\n\nConfermi ?"),
                                              kTitolo_stampa_gesftr, 292) != Si)
        return;
    Tabella &fat = *m->lavoro.fatture;
    Tabella &fatture = Tabella_di(QStringLiteral("FATTURE"));
    int errori = 0;
    {
        // The inner block ends op before the messages that follow are shown.
        Operazione_lunga op(m->avanzamento.get(), kTitolo_stampa_gesftr);
        op.domanda(QStringLiteral("Si vuole abbandonare ?"));
        op.mostra(QStringLiteral(" Generazione Fatture Elettroniche (XML) in corso ..."), 0);
        op.mostra(QStringLiteral(" Attendere ..."), 1);
        try {
            Avvia_barre_gesftr(fat, ProgressBar, ProgressBar1);
            int fatta = 0;
            for (fat.GoTop(); !fat.Eof(); fat.Skip()) {
                // Asked before a row is begun, so the invoice in hand is complete when the loop
                // stops.
                if (op.abbandonato())
                    break;
                ++fatta;
                ProgressBar->setValue(fatta);
                ProgressBar1->setValue(fatta);
                op.mostra(QStringLiteral(" Creazione documento XML n° ") + QString::number(fat.GetInteger("NUMERO")) +
                              QStringLiteral(" del ") + Data_testo(fat.GetDate("DATA")),
                          0);
                op.mostra(QStringLiteral(" Attendere ..."), 1);
                const uint32_t record = uint32_t(std::max(0, fat.GetInteger("PUNTAFAT")));
                // Record 0 skips the generation and yields an empty result, which is counted as an
                // error just like a failed one; the loop goes on with the next invoice.
                const File_fattura f =
                    record == 0 ? File_fattura{} : Genera_file_fattura(record, tipo, Opzioni.codice_ean, Opzioni.asso);
                if (f.progressivo.isEmpty()) {
                    ++errori;
                    continue;
                }
                // The file name is read from the invoice's own record after the generation, then
                // copied to the work row, so both tables carry the same FILE_PA.
                fatture.Refresh();
                fatture.Go(record);
                const QString nome = fatture.GetTrimString("FILE_PA");
                fat.Rlock();
                fat.ReplaceString("FILE_PA", nome);
                fat.Commit();
            }
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
            // A table error ends the loop and counts as one error, so the warning appears and the
            // button stays available.
            ++errori;
        }
    }
    ProgressBar->setValue(0);
    ProgressBar1->setValue(0);
    if (errori > 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNon per tutti i documenti è stato possibile generare il\n"
                                        "file di Fattura Elettronica (XML)."));
    if (!dalla_generazione) {
        SB_INFO->setPanelText(0, QString());
        SB_INFO->setPanelText(1, QString());
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nGenerazione FILE Fatture Elettroniche (XML) terminata."));
    }
    // The button remains only if something failed, as a way to try again.
    TB_GENXML->setVisible(errori > 0);
}

} // namespace vorn
