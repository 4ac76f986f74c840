// TFM_SEGENDPA: " Conferma Invio". The ticked files go into a new working
// folder of the exchange folder, one by one or in ZIP packages, optionally
// by mail; copies of what went are kept under INVIATI with the summary, and
// only invoices whose files were handed over are marked sent. FATTURE stays
// locked from before the generation to the end of the command.

#include "einvoice/segendpa_interno.h"

#include "einvoice/progressivo.h"

#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/email_documento.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/table/expr.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/services.h"
#include "platform/ui/work_grid.h"
#include "platform/zip/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QUrl>

#include <optional>

namespace vorn {

namespace {

// Dimensione_file totals are compared with this threshold when single files are mailed; packages
// are mailed one by one and do not use it.
constexpr int64_t kLimite_mail = 15000000;
constexpr int kFile_per_mail = 50;
constexpr int kMassimo_pacchetti = 50;

QString cartella_ditta(const QString &radice)
{
    const QString id = Identificativo_cartella_ditta();
    return id.isEmpty() ? radice : QDir(radice).filePath(id);
}

// Plan of one package, filled row by row in the generation pass and written to disk only
// afterwards. The field file holds the source paths, and dimensione is the running sum of their
// packed sizes.
struct Pacchetto
{
    QString percorso, nome, sigla;
    int64_t dimensione = 0;
    std::vector<QString> file;
};

} // namespace

void TFM_SEGENDPA::TB_INVIOClick()
{
    Tabella &f = Lista();
    // Types 1, 3 and 5 pack the files and types 2 to 5 send mail, so 3 and 5 do both. Types 2 and
    // 4 mail single files and differ only in the channel that invia chooses, as do 3 and 5.
    const bool zip = Tipo_invio == 1 || Tipo_invio == 3 || Tipo_invio == 5;
    const bool posta = Tipo_invio >= 2 && Tipo_invio <= 5;
    // The empty test is needed because a QDir built on an empty path means the current directory,
    // which exists.
    if (!QDir(Cartella_interscambio).exists() || Cartella_interscambio.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! \n\nCARTELLA DI INTERSCAMBIO PER LA GENERAZIONE DEI FILE\n"
                                        "FATTURE ELETTRONICHE XML o ZIP INESISTENTE."));
        return;
    }
    const QString radice = cartella_ditta(Cartella_interscambio);
    auto impossibile = [](const QString &p) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! \n\nIMPOSSIBILE CREARE LA CARTELLA DI LAVORO :\n\n") + p +
                         QStringLiteral("\n\nIMPOSSIBILE PROSEGUIRE."));
    };
    // mkpath also succeeds when the folder is already there, so this stops only when it cannot be
    // made.
    if (!QDir().mkpath(radice)) {
        impossibile(radice);
        return;
    }
    // Cleans up on every return from here on, which is why the early exits below simply return. It
    // is declared before op, so on those exits the long operation ends first and the list is shown
    // again after it. nuovo_pacchetto leaves TAB_AUT locked when the limit is passed and relies on
    // the release made here.
    struct Fine
    {
        TFM_SEGENDPA &f;
        ~Fine()
        {
            f.m->fatture.Unlock(0);
            f.m->tab_aut.Unlock(0);
            f.ProgressBar->setValue(0);
            f.SB_INFO->setPanelText(0, QString());
            f.Mostra_lista();
        }
    } fine{*this};
    Lista_in_preparazione = true;
    // The grid lets go of the work table because the passes below keep moving its current record.
    DBG_LIS->attachTable(nullptr);
    // Hourglass and input dropped up to the closing; Esc is asked in the
    // survey and the generation.
    std::optional<ui::LongOperation> op(std::in_place, QStringLiteral(" Fattura Elettronica "), SB_INFO);
    op->setQuestion(QStringLiteral("Si vuole abbandonare ?"));
    op->setStatus(QStringLiteral(" Verifica Documenti in corso ..."), 0);
    auto intestazione = [&](const Tabella &r) {
        return QStringLiteral("ATTENZIONE !\n\nFILE : IT") + Codice_trasmittente + QStringLiteral("_") +
               r.GetTrimString("SIGLAXML") + QStringLiteral(".XML\n\nDOCUMENTO N° ") +
               QString::number(r.GetInteger("NUMERO")) + QStringLiteral(" DEL ") + Data_testo(r.GetDate("DATA")) +
               QStringLiteral("\n\n");
    };

    // Survey.
    int selezionati = 0, non_selezionati = 0, scartati = 0, gia_inviati = 0;
    ProgressBar->setMaximum(int(f.RecCount()));
    int riga = 0;
    for (f.GoTop(); !f.Eof(); f.Skip()) {
        ProgressBar->setValue(++riga);
        if (op->step())
            return;
        // Rows with Errore_cliente count as good ones, together with Inviabile; the remaining
        // states except Inviata count as discarded.
        const Stato_riga s = Stato_riga_fatele(f);
        if (s == Stato_riga::Inviata)
            ++gia_inviati;
        else if (s != Stato_riga::Inviabile && s != Stato_riga::Errore_cliente)
            ++scartati;
        else if (f.GetLogical("SELEZIONA"))
            ++selezionati;
        else
            ++non_selezionati;
        // A ticked row whose XML file is gone stops the whole command here, while nothing has been
        // generated yet. The generation pass tests again, because the file may disappear in the
        // meantime, and there it only skips the row.
        if (s != Stato_riga::Inviata && f.GetLogical("SELEZIONA") &&
            !QFile::exists(File_xml_riga(f, Codice_trasmittente))) {
            Mostra_messaggio(intestazione(f) + QStringLiteral("Documento XML inesistente."));
            return;
        }
    }
    if (selezionati == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSelezionare almeno un Documento."));
        return;
    }
    const QString tipo = Testo_tipo_invio(Tipo_invio, selezionati);
    QString domanda = QStringLiteral("ATTENZIONE !\n\nINVIO FATTURE ELETTRONICHE\n\nTipo di Invio : ") + tipo +
                      QStringLiteral("\n\nCartella File : ") + radice;
    if (posta)
        domanda += QStringLiteral("\n\nInvio per Email a : ") + Email_invio;
    domanda += QStringLiteral("\n\nFILE OK SELEZIONATI : ") + QString::number(selezionati) +
               QStringLiteral("\nFILE OK NON SELEZIONATI : ") + QString::number(non_selezionati) +
               QStringLiteral("\n\nFILE SCARTATI PER ERRORE : ") + QString::number(scartati) +
               QStringLiteral("\n\nFILE GIA' INVIATI : ") + QString::number(gia_inviati) +
               QStringLiteral("\n\nCONFERMI ?");
    if (Chiedi_conferma(domanda, QStringLiteral(" Fattura Elettronica "), 292) != Si)
        return;

    // Working folder of this send.
    QString nome_invio, lavoro;
    // Takes the first number of the day whose folder does not exist: after a send that left the
    // folder ending in 0001, the next one gets 0002. Each send thus starts from an empty folder.
    for (int n = 1; n <= 9999; ++n) {
        nome_invio = QString::number(Oggi.day()).rightJustified(2, u'0') + QLatin1Char('-') +
                     Nome_mese(Oggi.month()).toUpper() + QLatin1Char('-') + QString::number(Oggi.year()) +
                     QLatin1Char('_') + Numero_con_zeri(n, 4);
        lavoro = QDir(radice).filePath(nome_invio);
        if (!QDir(lavoro).exists())
            break;
    }
    if (!QDir().mkpath(lavoro)) {
        impossibile(lavoro);
        return;
    }
    // The invoices stay locked from here to the end, so that what goes out
    // is always marked; a wait given up ends before anything is placed.
    m->fatture.Refresh();
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica LOCK FATTURE in corso ..."));
    if (!Blocca_tabella(m->fatture))
        return;
    // Tests the current row of the work table, so it must be asked again after each move. All the
    // passes from the generation to the marking use it, and a row marked as sent drops out of it.
    auto selezionata = [&f] { return f.GetLogical("SELEZIONA") && f.GetInteger("INVIATA") != 1; };
    // Path of the row's own copy in the working folder. With packages no such copy is made, and
    // removing it in the final pass then has no effect.
    auto copia = [&](const Tabella &r) {
        return QDir(lavoro).filePath(QStringLiteral("IT") + Codice_trasmittente + QStringLiteral("_") +
                                     r.GetTrimString("SIGLAXML") + QStringLiteral(".xml"));
    };
    // Takes back the result of the generation but leaves SELEZIONA ticked. The final pass
    // therefore still meets the row, finds OKGEN false and deletes its copy, and the invoice can
    // be sent again later.
    auto annulla_riga = [&f] {
        f.ReplaceLogical("OKGEN", false);
        for (const char *c : {"FILEZIP", "FILESTAZIP", "SIGLAFZI"})
            f.ReplaceString(c, QString());
        f.Commit();
    };

    // The next package name, under the lock of TAB_AUT record 1.
    auto nuovo_pacchetto = [&]() -> QString {
        Tabella &ta = m->tab_aut;
        ta.Refresh();
        ta.GoTop();
        if (ta.Eof() || !Blocca_record(ta, 1))
            return {};
        ta.Go(1);
        // N_FATZIP holds the last number used. The encoder may raise n, as it is passed by
        // reference: a stored 0 gives 1, whose code would be digits only, so n becomes 10 and the
        // code "0000A". The raised value is the one saved below.
        int64_t n = std::max<int64_t>(1, int64_t(ta.GetDouble("N_FATZIP")) + 1);
        QString percorso;
        while (n <= kMassimo_progressivo) {
            QString codice;
            Progressivo_alfanumerico(n, QString(), codice);
            if (n > kMassimo_progressivo)
                break;
            // The folder keeps its case; only the package name is upper-cased.
            percorso = QDir(lavoro).filePath(
                (QStringLiteral("IT") + Codice_trasmittente + QStringLiteral("_") + codice + QStringLiteral(".ZIP"))
                    .toUpper());
            // A name already present in the working folder is passed over and the next number is
            // tried.
            if (!QFile::exists(percorso))
                break;
            ++n;
        }
        if (n > kMassimo_progressivo) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nProgressivo Invio : superato il limite max di "
                                            "invii.\n\nImpossibile generare un file ZIP per le Fatture Elettronice."));
            return {};
        }
        // The number is saved before the package is written, and before the record is unlocked, so
        // two stations cannot draw the same one. A send that fails later does not give its number
        // back, which leaves a gap in the sequence.
        ta.ReplaceLong("N_FATZIP", n);
        ta.Commit();
        ta.Unlock(1);
        return percorso;
    };

    // The first package's name before any file: without one nothing starts
    // (the empty working folder stays).
    QString primo_pacchetto;
    if (zip && (primo_pacchetto = nuovo_pacchetto()).isEmpty())
        return;
    // Once set, it ends the generation and skips the writing of packages and the mails, but the
    // final pass still runs. That pass undoes the send, except for type 6, which keeps the files
    // copied so far.
    bool interrotto = false;
    int pacchetti_fatti = 0;
    std::vector<Pacchetto> pacchetti;
    {
        ProgressBar->setValue(0);
        op->setStatus(QStringLiteral(" Generazione Documenti in corso ..."), 0);
        int n = 0;
        for (f.GoTop(); !f.Eof() && !interrotto; f.Skip()) {
            ProgressBar->setValue(++n);
            if (op->step()) {
                interrotto = true;
                break;
            }
            if (!selezionata())
                continue;
            const QString sorgente = File_xml_riga(f, Codice_trasmittente);
            if (!QFile::exists(sorgente)) {
                Mostra_messaggio(intestazione(f) + QStringLiteral("Documento XML inesistente.\n\nATTENZIONE !!! "
                                                                  "DOCUMENTO NON CONSIDERATO NELL'INVIO."));
                continue;
            }
            if (zip) {
                const QString voce = QFileInfo(sorgente).fileName();
                // Measured under the bare name the entry will have in the package. A negative
                // result is refused in the same way as a file that is too large.
                const int64_t dim = zip::packedSize(sorgente.toStdString(), voce.toStdString());
                if (dim < 0 || dim > Limite_pacchetto) {
                    // A file that alone would exceed a package stays out.
                    Mostra_messaggio(intestazione(f) + QStringLiteral("FILE XML TROPPO GRANDE PER UN FILE ZIP.\n\n"
                                                                      "DOCUMENTO NON CONSIDERATO NELL'INVIO."));
                    continue;
                }
                // Files fill the last package in list order, and earlier packages are not tried
                // again. The extra 22 counts only in this test and is not added to dimensione.
                // With a limit of 1000 and 600 already used, a file of 378 still fits, since the
                // sum is exactly 1000, while one of 379 opens a new package.
                if (pacchetti.empty() || pacchetti.back().dimensione + dim + 22 > Limite_pacchetto) {
                    // Needing one package more than the maximum interrupts the whole send; the
                    // packages already planned are not sent on their own.
                    if (int(pacchetti.size()) >= kMassimo_pacchetti) {
                        interrotto = true;
                        break;
                    }
                    // The first name was drawn before the loop and must be used here, otherwise
                    // its number would be wasted.
                    const QString p = pacchetti.empty() ? primo_pacchetto : nuovo_pacchetto();
                    if (p.isEmpty()) {
                        interrotto = true;
                        break;
                    }
                    Pacchetto k;
                    k.percorso = p;
                    k.nome = QFileInfo(p).fileName();
                    // The name ends with the five characters of the code and the four of ".ZIP",
                    // so the code starts nine from the end: a name ending in "_0000A.ZIP" gives
                    // "0000A".
                    k.sigla = k.nome.mid(k.nome.size() - 9, 5);
                    pacchetti.push_back(k);
                }
                Pacchetto &k = pacchetti.back();
                k.dimensione += dim;
                k.file.push_back(sorgente);
                // OKGEN says that the row has its place in this send; the final pass marks only
                // rows that still have it. FILEZIP and SIGLAFZI serve until that pass and are then
                // cleared, while FILESTAZIP stays for the summary.
                f.ReplaceLogical("OKGEN", true);
                f.ReplaceString("FILEZIP", k.nome);
                f.ReplaceString("FILESTAZIP", k.nome);
                f.ReplaceString("SIGLAFZI", k.sigla);
                f.Commit();
            } else {
                const QString c = copia(f);
                // QFile::copy does not overwrite, so a file of that name has to go first.
                QFile::remove(c);
                if (QFile::copy(sorgente, c)) {
                    f.ReplaceLogical("OKGEN", true);
                    for (const char *x : {"FILEZIP", "FILESTAZIP", "SIGLAFZI"})
                        f.ReplaceString(x, QString());
                    f.Commit();
                } else if (Tipo_invio == 6) {
                    Mostra_messaggio(intestazione(f) + QStringLiteral("IMPOSSIBILE GENERARE IL FILE.\n\n"
                                                                      "DOCUMENTO NON CONSIDERATO NELL'INVIO"));
                } else {
                    Mostra_messaggio(intestazione(f) +
                                     QStringLiteral("IMPOSSIBILE GENERARE IL FILE.\n\nIMPOSSIBILE PROSEGUIRE"));
                    // Outside type 6 one failed copy gives up the whole send, because a partial
                    // set must not go out by mail.
                    interrotto = true;
                }
            }
        }
    }
    // The packages are written whole, each with its files under bare names.
    for (Pacchetto &k : pacchetti) {
        // After one package fails the others are not written. Those already complete are deleted
        // in the final pass, through the FILEZIP of their rows.
        if (interrotto)
            break;
        zip::ZipWriter w;
        QString errore;
        bool ok = w.create(k.percorso.toStdString(), &errore);
        // The chain stops at the first failure, so no later step runs on a broken package and the
        // message shows the text of the step that failed.
        for (const QString &x : k.file)
            ok = ok && w.addFile(x.toStdString(), QFileInfo(x).fileName().toStdString(), &errore);
        ok = ok && w.close({}, nullptr, &errore);
        if (!ok) {
            w.discard();
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nERRORE NELLA GENERAZIONE DEL FILE ZIP :\n\n") +
                             k.percorso + QStringLiteral("\n\nIMPOSSIBILE PROSEGUIRE\n\n") + errore);
            interrotto = true;
        } else {
            ++pacchetti_fatti;
        }
    }

    int mail = 0;
    // Sends one mail with the given attachments, without asking for confirmation, and tells
    // whether it went. The progress object lives on this frame and e only points to it, so it must
    // exist until the call returns.
    auto invia = [&](const QStringList &allegati) {
        Email_documento e;
        e.indirizzi = {Email_invio};
        e.allegati = allegati;
        e.impostazioni = QStringLiteral("MAILXML");
        e.modello = QStringLiteral("XML EMAIL");
        e.canale = Tipo_invio == 2 || Tipo_invio == 3 ? 2 : 1;
        Avanzamento_barra avanzamento(SB_INFO);
        e.avanzamento = &avanzamento;
        e.conferma = false;
        e.modo_dati = true;
        return Invia_email_documento(e);
    };
    // Mails of single files, in batches.
    if (!interrotto && (Tipo_invio == 2 || Tipo_invio == 4)) {
        SB_INFO->setPanelText(0, QStringLiteral(" Generazione e Invio EMAIL in corso ..."));
        QStringList lotto;
        // righe collects the record numbers of rows whose mail has not gone yet. A successful mail
        // empties it, so after a failure it holds the rows of the failed batch and all those that
        // follow.
        std::vector<uint32_t> righe, da_ripristinare;
        int64_t totale = 0;
        bool fallita = false;
        // Sends the current batch and starts a new one. After a failure it does nothing more, so
        // no further mail leaves.
        auto spedisci = [&] {
            if (lotto.isEmpty() || fallita)
                return;
            if (invia(lotto)) {
                ++mail;
                righe.clear();
            } else {
                fallita = true;
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFILE XML\n\nERRORE NELL'INVIO DELLA EMAIL.\n\n"
                                                "ALCUNI FILES ALLEGATI A QUESTA EMAIL VERRANNO RIPRISTINATI.\n\n"
                                                "L'INVIO PER EMAIL VIENE SOSPESO."));
            }
            lotto.clear();
            totale = 0;
        };
        for (f.GoTop(); !f.Eof(); f.Skip()) {
            if (!selezionata())
                continue;
            const QString c = copia(f);
            if (!QFile::exists(c)) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFILE XML : ") + c +
                                 QStringLiteral("\n\nIL FILE RISULTA INESISTENTE.\n\nIL FILE NON VERRA' INVIATO."));
                annulla_riga();
                continue;
            }
            // Recorded before the test on fallita, so that rows met after the failure are restored
            // too.
            righe.push_back(f.RecNo());
            if (fallita)
                continue;
            totale += Dimensione_file(c);
            lotto << c;
            // The test comes after the file is added, so the file that passes the threshold
            // travels in the same mail: 9000000 and then 7000000 go together as 16000000. The
            // count closes a batch at exactly 50 files.
            if (totale > kLimite_mail || lotto.size() >= kFile_per_mail)
                spedisci();
        }
        // Sends the last, partly filled batch; with nothing pending it returns at once.
        spedisci();
        // Not empty only when a mail has failed. The restoring waits until the scan is over
        // because f.Go moves the current record.
        if (!righe.empty()) {
            SB_INFO->setPanelText(0, QStringLiteral(" Ripristino dati per Invio EMAIL ERRATO in corso ..."));
            for (uint32_t r : righe) {
                f.Go(r);
                annulla_riga();
            }
        }
    }
    // Mails of packages, one each.
    if (!interrotto && (Tipo_invio == 3 || Tipo_invio == 5)) {
        // Unlike the batches of single files, a failed package does not stop the following ones;
        // only its own invoices are restored.
        for (const Pacchetto &k : pacchetti) {
            SB_INFO->setPanelText(0, QStringLiteral(" Generazione e Invio EMAIL in corso ..."));
            const bool esiste = QFile::exists(k.percorso);
            if (esiste && invia({k.percorso})) {
                ++mail;
                continue;
            }
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFILE ZIP : ") + k.nome + QStringLiteral("\n\n") +
                             (esiste ? QStringLiteral("ERRORE NELL'INVIO DELLA EMAIL.")
                                     : QStringLiteral("IL FILE E' INESISTENTE.")) +
                             QStringLiteral("\n\nIL FILE ZIP NON VERRA' INVIATO E I FILE DELLE\nDELLE FATTURE "
                                            "INSERITE NEL FILE ZIP VERRANNO RIPRISTINATI."));
            // The package must be removed here, since annulla_riga clears FILEZIP and the final
            // pass could no longer find its name.
            QFile::remove(k.percorso);
            SB_INFO->setPanelText(0, QStringLiteral(" Ripristino dati per Invio EMAIL ERRATO in corso ..."));
            for (f.GoTop(); !f.Eof(); f.Skip())
                if (selezionata() && f.GetTrimString("FILEZIP") == k.nome)
                    annulla_riga();
        }
    }

    // Final pass: copies kept, invoices marked.
    const bool marca = !interrotto || Tipo_invio == 6;
    SB_INFO->setPanelText(0, QStringLiteral(" Fase Finale in corso ..."));
    const QString anno_xml = QDir(cartella_ditta(Cartella_senza_separatore(Sessione_corrente().Area_xmlpdf)))
                                 .filePath(QString::number(Sessione_corrente().Anno_lavoro) + QStringLiteral("/XML"));
    QString inviati;
    bool cartella_provata = false;
    int trasferite = 0;
    for (f.GoTop(); !f.Eof(); f.Skip()) {
        if (!selezionata())
            continue;
        const QString c = copia(f);
        // Rows that were not generated, were restored, or belong to an interrupted send lose their
        // files here. FILEZIP has to be read before annulla_riga clears it. Rows sharing a package
        // try to delete it again, which does no harm.
        if (!f.GetLogical("OKGEN") || !marca) {
            QFile::remove(c);
            if (!f.GetTrimString("FILEZIP").isEmpty())
                QFile::remove(QDir(lavoro).filePath(f.GetTrimString("FILEZIP")));
            annulla_riga();
            continue;
        }
        // The folder for the copies is prepared once, at the first row that is really sent, and
        // only if the XML folder of the year already exists. If that fails, inviati stays empty,
        // no copies are kept and the send goes on.
        if (!cartella_provata) {
            cartella_provata = true;
            if (QDir(anno_xml).exists()) {
                const QString p = QDir(anno_xml).filePath(QStringLiteral("INVIATI/") + nome_invio);
                if (QDir().mkpath(p))
                    inviati = p;
            }
        }
        if (!inviati.isEmpty()) {
            const QString pacchetto = f.GetTrimString("FILEZIP");
            // The invoices of one package each copy the same ZIP over the previous copy, so a
            // single one remains.
            const QString da = pacchetto.isEmpty() ? c : QDir(lavoro).filePath(pacchetto);
            const QString a = QDir(inviati).filePath(QFileInfo(da).fileName());
            QFile::remove(a);
            QFile::copy(da, a);
        }
        // PUNTAFAT is the record number of the invoice in FATTURE, which gets its mark only here,
        // while the table is still locked.
        const uint32_t rec = uint32_t(f.GetInteger("PUNTAFAT"));
        m->fatture.Go(rec);
        m->fatture.ReplaceString("INVIATA", QStringLiteral("1"));
        m->fatture.ReplaceDate("DATAINV", Oggi);
        m->fatture.ReplaceString("SIGLAZIP", f.GetTrimString("SIGLAFZI"));
        m->fatture.Commit();
        // Clearing the tick and setting INVIATA keep the row out of any later pass that uses
        // selezionata.
        f.ReplaceLogical("SELEZIONA", false);
        f.ReplaceLogical("OKGEN", false);
        f.ReplaceLong("INVIATA", 1);
        f.ReplaceString("FILEZIP", QString());
        f.ReplaceString("SIGLAFZI", QString());
        f.Commit();
        ++trasferite;
    }
    // Ends the long operation before the closing messages and the print, which need the user's
    // input; the optional exists so that this can happen before the method returns.
    op.reset();
    // rmdir removes only an empty folder, so anything left inside keeps it.
    if (trasferite == 0)
        QDir().rmdir(lavoro);
    // An interrupted send ends without totals, summary or opened folder, even when type 6 has
    // marked some invoices.
    if (interrotto)
        return;
    if (trasferite == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNESSUN DATI TRASFERITO"));
        return;
    }
    const QString t = QString::number(trasferite);
    if (Tipo_invio == 2 || Tipo_invio == 4 || Tipo_invio == 3 || Tipo_invio == 5)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nOPERAZIONE DI GENERAZIONE ED INVIO TERMINATA.\n\nFATTURE "
                                        "TRASFERITE : ") +
                         t +
                         (zip ? QStringLiteral("\n\nFILE ZIP GENERATI ED EMAIL INVIATE : ")
                              : QStringLiteral("\n\nEMAIL INVIATE : ")) +
                         QString::number(mail));
    else
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nOPERAZIONE DI GENERAZIONE TERMINATA.\n\nFATTURE TRASFERITE : ") + t +
            (Tipo_invio == 1 ? QStringLiteral("\n\nFILE ZIP GENERATI : ") + QString::number(pacchetti_fatti)
                             : QString()));
    // Summary of the send, beside the copies (in the working folder when
    // the copies could not be kept).
    if (m->modello) {
        // The values passed to addRow below follow the order of these names, so a new column has
        // to be added at the same position in both places.
        const QStringList colonne = {QStringLiteral("NUMERO"),     QStringLiteral("SEZIONALE"),
                                     QStringLiteral("TIPO_CAUSA"), QStringLiteral("DATA"),
                                     QStringLiteral("TGEN"),       QStringLiteral("SIGLAXML"),
                                     QStringLiteral("RAG_SOC"),    QStringLiteral("INDICEPA"),
                                     QStringLiteral("EMAILPEC"),   QStringLiteral("FILESTAZIP")};
        report::MemoryPipeline pp_lista(QStringLiteral("PP_LISTA"), colonne);
        for (f.GoTop(); !f.Eof(); f.Skip()) {
            if (f.GetInteger("INVIATA") != 1)
                continue;
            pp_lista.addRow({XValue::number(f.GetDouble("NUMERO")), XValue::text(f.GetTrimString("SEZIONALE")),
                             XValue::text(f.GetTrimString("TIPO_CAUSA")), XValue::date(f.GetDate("DATA")),
                             XValue::number(f.GetDouble("TGEN")), XValue::text(f.GetTrimString("SIGLAXML")),
                             XValue::text(f.GetTrimString("RAG_SOC")), XValue::text(f.GetTrimString("INDICEPA")),
                             XValue::text(f.GetTrimString("EMAILPEC")), XValue::text(f.GetTrimString("FILESTAZIP"))});
        }
        m->ditta.GoTop();
        auto pp_ditta = report::tablePipeline(QStringLiteral("PP_DITTA"), m->ditta, true);
        m->riepilogo.attach(pp_ditta.get());
        m->riepilogo.attach(&pp_lista);
        Imposta_elemento_report(m->riepilogo, QStringLiteral("LBS_DATAINVIO"), nome_invio, Elemento_label);
        const QString pdf = QDir(inviati.isEmpty() ? lavoro : inviati).filePath(QStringLiteral("RiepilogoFatture.PDF"));
        QString errore_pdf;
        // A PDF that cannot be made is reported, but the print below is still tried, and the
        // invoices stay marked.
        if (!Report_in_pdf(m->riepilogo, pdf, {}, &errore_pdf))
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di Stampa Lista Documenti in PDF.\nLisia in PDF "
                                            "non creata.\n\n") +
                             errore_pdf);
        // Then on the template's own device (the preview as shipped).
        QString errore;
        // A print that returns false without an error text passes in silence.
        if (!m->riepilogo.print(&errore) && !errore.isEmpty())
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di Stampa Lista Documenti.\n\n") + errore);
        // The report belongs to m and outlives this block, while both pipelines are local, so they
        // must be detached before they are destroyed.
        m->riepilogo.detach(&pp_lista);
        m->riepilogo.detach(pp_ditta.get());
    }
    ui::desktop().openFolder(lavoro);
}

} // namespace vorn
