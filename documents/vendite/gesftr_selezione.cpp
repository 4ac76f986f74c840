// TFM_GESFTR: F10, the checks of the selection and the scan of the
// transport documents into the work tables.

#include "documents/vendite/gesftr_interno.h"

#include "lib/anagrafiche/dati_fattura_elettronica.h"
#include "lib/anagrafiche/scheda_anagrafica.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/numerazione.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/stampa/modelli_report.h"
#include "lib/vendite/differite_selezione.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace vorn {

namespace {

// The title is shared by the questions asked through Domanda_gesftr, so the boxes of one
// confirmation run all carry the same heading.
const QString kTitolo_gesftr = QStringLiteral("Fatturazione Differita");

// Only the answer Si counts as true; whatever else Chiedi_conferma returns is taken as a refusal,
// so callers can write "!Domanda_gesftr(...)" to stop.
bool Domanda_gesftr(const QString &testo, int flags = 292)
{
    return Chiedi_conferma(testo, kTitolo_gesftr, flags) == Si;
}

// Uses the same two decimals as the rounding of Percentuale in Controlli_conferma, so the question
// shows the value that the scan will receive.
QString Percentuale_testo_gesftr(double p)
{
    return Arrotonda_testo(2, p);
}

} // namespace

// Finds the year's row in TAB_AUV and leaves its record number in Record_anno, which
// Controlli_conferma then uses to read the counters. The hit is remembered in m: after a search
// for 2024 that stops on record 7, the next call for 2024 goes straight to record 7, while a call
// for 2025 searches again. On failure the message has already been shown and the variables
// cleared, so the caller only has to stop.
bool TFM_GESFTR::RicercaTabella(int anno)
{
    Tabella &auv = Tabella_di(QStringLiteral("TAB_AUV"));
    try {
        auv.Refresh();
        // The remembered record is reused only for the same year and only when it is above 0,
        // because 0 stands for "not found".
        if (anno == m->anno_trovato && m->record_anno > 0) {
            auv.Go(m->record_anno);
            Record_anno = m->record_anno;
            return true;
        }
        auv.SetOrder(1);
        // The ANNO field is compared again after the seek, so a hit is accepted only when the row
        // really belongs to the year asked for.
        if (auv.Seek(Numero_con_spazi(anno, 4)) && auv.GetInteger("ANNO") == anno) {
            m->anno_trovato = anno;
            m->record_anno = Record_anno = auv.RecNo();
            return true;
        }
    } catch (const TableError &e) {
        // A table error does not return here: it falls through to the lines below and ends exactly
        // like a missing year.
        Mostra_errore_tabella(e);
    }
    // Both the remembered year and the record go back to 0, so a later call cannot take the
    // shortcut above with an old position.
    m->anno_trovato = 0;
    m->record_anno = Record_anno = 0;
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIn Tabella Generale l'anno ") + QString::number(anno) +
                     QStringLiteral(" non è stato inizializzato.\n\nImpossibile effettuare operazioni."));
    Azzera_variabili();
    return false;
}

// Steps before the scan; false: the handler ends, the focus on the field.
bool TFM_GESFTR::Controlli_conferma()
{
    // Common exit for a failed check: it shows the text, if there is one, puts the focus on the
    // field to correct and returns false, so each check can be a single return. An empty text is
    // passed where the user has just answered a question and needs no second box.
    auto ferma = [](QWidget *w, const QString &testo) {
        if (!testo.isEmpty())
            Mostra_messaggio(testo);
        w->setFocus(Qt::OtherFocusReason);
        return false;
    };
    // Set before the first check, so the button follows the causale even when the confirmation
    // stops further down. TB_GENXMLClick refuses the same type on its own.
    TB_GENXML->setVisible(Causale.tipocau != u"XXXX");
    // The code in the field must equal the one loaded in Causale. If the field was changed and the
    // causale not reloaded, the rest of the run would work with the data of the previous one.
    if (Causale.codice <= 0 || Stringa_in_intero(AE_CODCAUSA->text()) != Causale.codice)
        return ferma(AE_CODCAUSA, QStringLiteral("ATTENZIONE ! Selezionare la causale"));

    const QString testo_data = ME_DATA->dateText();
    if (!Controllo_data(testo_data, false, true))
        return ferma(ME_DATA, QStringLiteral("ATTENZIONE ! Inserire la data della fattura"));
    // The text must already be in its complete form: when completing it gives a different text,
    // the date is refused instead of being changed without the user seeing it.
    if (Completa_data(testo_data) != testo_data)
        return ferma(ME_DATA, QStringLiteral("ATTENZIONE ! La data della fattura è errata."));
    const QDate data = ME_DATA->date();
    // The working period is read from the first record of DITTA. The table stays on that record,
    // and later steps rely on it: the EDI check below reads its address fields there, and
    // TB_CONFClick reads DI_DATAFLA and DI_PARTITA without moving.
    Tabella &ditta = Tabella_di(QStringLiteral("DITTA"));
    QDate inizio, fine;
    try {
        ditta.Refresh();
        ditta.GoTop();
        inizio = ditta.GetDate("DI_DATAILA");
        fine = ditta.GetDate("DI_DATAFLA");
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    // Each bound counts only if it is a valid date, so a missing start or end leaves that side
    // open. Both bounds are included in the period.
    if ((inizio.isValid() && data < inizio) || (fine.isValid() && data > fine))
        return ferma(ME_DATA, QStringLiteral("ATTENZIONE ! Data fattura inferiore o superiore al periodo di lavoro"));
    // Must come before the check of the starting number, which goes to the Record_anno set by this
    // call.
    if (!RicercaTabella(data.year())) {
        ME_DATA->setFocus(Qt::OtherFocusReason);
        return false;
    }

    // Manual starting number.
    Numero_partenza = std::max(0, Stringa_in_intero(AE_NUMEROPAR->text()));
    if (Numero_partenza > 0) {
        Tabella &fatture = Tabella_di(QStringLiteral("FATTURE")), &causamag = Tabella_di(QStringLiteral("CAUSAMAG"));
        Tabella &auv = Tabella_di(QStringLiteral("TAB_AUV"));
        try {
            fatture.Refresh();
            fatture.SetOrder(1);
            // With the soft seek a missing number leaves the table on the next key instead of at
            // the end; the loop condition then sees a different NUMERO and stops at once. The
            // setting belongs to the table, so it is switched off again right after the seek.
            fatture.SetSoftSeek(true);
            fatture.Seek(Numero_con_spazi(Numero_partenza, 6));
            fatture.SetSoftSeek(false);
            // The same number can occur more than once, under other counters or in other years, so
            // all the rows with it are looked at. Number 120 of 2023 does not block 120 for an
            // invoice dated 2024, nor does a 120 of the same year whose causale uses a different
            // counter.
            for (; !fatture.Eof() && fatture.GetLong("NUMERO") == Numero_partenza; fatture.Skip()) {
                const int c = fatture.GetInteger("CODCAUSA");
                bool stessa = c == Causale.codice;
                QString descrizione;
                // CODCAUSA is used directly as a record number of CAUSAMAG, hence the test against
                // 1 and RecCount before moving there. Two different causali clash when they share
                // the counter in CONTA_DC.
                if (!stessa && c > 0 && uint32_t(c) <= causamag.RecCount()) {
                    causamag.Go(uint32_t(c));
                    stessa = causamag.GetInteger("CONTA_DC") == Causale.contatore;
                }
                if (!stessa || fatture.GetDate("DATA").year() != data.year())
                    continue;
                // The move is repeated because the first one is skipped when the invoice has the
                // same causale; without it DESC could come from another record.
                if (c > 0 && uint32_t(c) <= causamag.RecCount()) {
                    causamag.Go(uint32_t(c));
                    descrizione = causamag.GetTrimString("DESC");
                }
                return ferma(AE_NUMEROPAR,
                             QStringLiteral("ATTENZIONE !\n\nIl numero fattura di partenza assegnato manualmente\nè "
                                            "già presente in archivio.\n\nControllare il n° ") +
                                 QString::number(Numero_partenza) + QStringLiteral(" del ") +
                                 fatture.GetDateString("DATA") + QStringLiteral("\nCausale n° ") + QString::number(c) +
                                 u'/' + descrizione);
            }
            auv.Go(Record_anno);
            // The field name is built from the counter: counter 3 reads AU_NUM3. The starting
            // number may not be above the value stored there. With 150 in the table, 151 is
            // refused and 150 passes, so together with the search above only an unused number
            // within the range already counted is accepted.
            const int contatore = auv.GetInteger(("AU_NUM" + std::to_string(Causale.contatore)).c_str());
            if (contatore < Numero_partenza)
                return ferma(AE_NUMEROPAR,
                             QStringLiteral("ATTENZIONE !\n\nIl numero fattura di partenza assegnato manualmente\nè "
                                            "maggiore di quello esistente nella tabella dei contatori.\n\nImpossibile "
                                            "continuare."));
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
            return false;
        }
        if (!Controllo_numero_data_fattura(Numero_partenza, Causale.contatore, testo_data))
            return ferma(AE_NUMEROPAR, {});
    }

    // A future date is allowed, but only after an explicit yes; the upper limit remains the end of
    // the working period checked above.
    if (data > Oggi &&
        !Domanda_gesftr(QStringLiteral("ATTENZIONE !\n\nLa Data Fattura impostata è superiore alla data del "
                                       "giorno.\n\nSi è sicuri di emettere documenti con questa data ?")))
        return ferma(ME_DATA, {});
    // Without a manual number the new invoices follow the last one, so their date may not go back.
    // If the last invoice is dated 12.03, the 10.03 is refused and the 12.03 itself is accepted. A
    // text that does not parse as a date sets no limit.
    if (Numero_partenza == 0) {
        QString ultima;
        Data_ultima_fattura(Causale.contatore, testo_data, true, ultima);
        const QDate d = QDate::fromString(ultima.trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (d.isValid() && data < d)
            return ferma(ME_DATA, QStringLiteral("ATTENZIONE !\n\nLa data fattura impostata non è consecutiva alla "
                                                 "data\ndell'ultima fattura emessa.\n\nData impostata : ") +
                                      testo_data + QStringLiteral("\nUltima data : ") + ultima.trimmed() +
                                      QStringLiteral("\n\nImpossibile continuare."));
    }

    // Rounded before the sign is tested, so the tests, the questions and the value handed to the
    // scan all agree. Zero asks nothing.
    Percentuale = Arrotonda(2, AE_PERC->value());
    if (Percentuale > 0 &&
        !Domanda_gesftr(QStringLiteral("ATTENZIONE !\n\nE' stata selezionata una percentuale di incremento prezzo "
                                       "del ") +
                        Percentuale_testo_gesftr(Percentuale) +
                        QStringLiteral("%.\nIl calcolo verrà effettuato solo per gli Articoli di Tipo \"A\", "
                                       "assegnando al prezzo\nil Costo Ultimo maggiorato della percentuale "
                                       "specificata.\n\nSi è sicuri di continuare ?")))
        return ferma(AE_PERC, {});
    if (Percentuale < 0 &&
        !Domanda_gesftr(QStringLiteral("ATTENZIONE !\n\nE' stata selezionata una percentuale di decremento prezzo "
                                       "del ") +
                        Percentuale_testo_gesftr(Percentuale) +
                        QStringLiteral("%.\nIl calcolo verrà effettuato solo per gli Articoli di Tipo \"A\", "
                                       "assegnando al prezzo\nil Costo Ultimo senza alcuna maggiorazione.\n\nSi è "
                                       "sicuri di continuare ?")))
        return ferma(AE_PERC, {});

    // One customer only: his notes, then the question.
    const int da_mmcc = Stringa_in_intero(AE_DAMMCC->text()), da_ssss = Stringa_in_intero(AE_DASSSS->text());
    // Equal ends are not enough, since two ends without a customer are equal too; m->da.record has
    // to point to a real one. The order of the conditions matters: the notes are opened only for a
    // single customer, and the question follows only if that call returns true.
    if (da_mmcc == Stringa_in_intero(AE_AMMCC->text()) && da_ssss == Stringa_in_intero(AE_ASSSS->text()) &&
        m->da.record > 0 &&
        Informazioni_cliente_fornitore(Tabella_di(QStringLiteral("CLIENTI")), int(m->da.record), true, true) &&
        !Domanda_gesftr(QStringLiteral("ATTENZIONE !\n\nConfermi lo sviluppo della fattura differita ?")))
        return ferma(AE_DAMMCC, {});

    // Reset first because the member keeps its value from an earlier confirmation. The empty test
    // is needed before contains(), which is true for an empty string. "S" turns the summary on
    // without asking, "R" leaves the choice to the user.
    Riepilogo_giacenze = false;
    if (Depositi && !Causale.agg_pre4.isEmpty() && QStringLiteral("SR").contains(Causale.agg_pre4)) {
        Riepilogo_giacenze = true;
        if (Causale.agg_pre4 == u"R")
            Riepilogo_giacenze = Domanda_gesftr(QStringLiteral("ATTENZIONE !\n\nSi vuole riportare nel modello di "
                                                               "stampa il riepilogo delle\ngiacenze articoli del "
                                                               "cliente ?"),
                                                36);
    }

    // The area is required, not optional: a path that is empty or is not an existing folder stops
    // the run before a folder is requested below it.
    const QString area = Sessione_corrente().Area_xmlpdf.trimmed();
    if (area.isEmpty() || !QFileInfo(area).isDir()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nArea Documenti XML - PDF non inizializzata.\n\nNon sarà "
                                        "possibile generare il file di stampa in PDF,\nla Fattura Elettronica XML e "
                                        "l'invio delle Email.\n\nImpostare tale area prima di proseguire con la "
                                        "Fatturazione Differita."));
        return false;
    }
    // Kept in the member because Stampa_documento_pdf later deletes and writes the PDF copies in
    // this folder.
    Cartella_pdf = Cartella_documenti(data, QStringLiteral("FATTURE"), false);
    if (Cartella_pdf.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNon è stato possibile creare la cartella per la generazione "
                                        "dei documenti in PDF.\n\nRisolvere il problema prima di proseguire con la "
                                        "Fatturazione Differita."));
        return false;
    }
    Cartella_xml = Cartella_documenti_xml(data, false);
    if (Cartella_xml.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNon è stato possibile creare la cartella per la generazione "
                                        "delle Fatture Elettroniche (XML).\n\nRisolvere il problema prima di "
                                        "proseguire con la Fatturazione Differita."));
        return false;
    }
    const QDate inizio_fe =
        QDate::fromString(Sessione_corrente().Data_inizio_fatture_elettroniche, QStringLiteral("dd.MM.yyyy"));
    // The starting day itself belongs to the period. A start date that cannot be read means that
    // the period never begins. TB_CONFClick repeats this test for the scan, so the two must change
    // together.
    const bool periodo_fe = inizio_fe.isValid() && data >= inizio_fe;
    if (!Controllo_dati_fattura_elettronica({.ditta = &ditta,
                                             .chiedi = true,
                                             .periodo = true,
                                             .chiusura = QStringLiteral("Impossibile generare Fatture Differite."),
                                             .tipo_documento = QString()})
             .isEmpty())
        return false;

    // Comes after the choice on the stock summary, since the model is prepared according to
    // Riepilogo_giacenze.
    if (!Prepara_stampa_documento(*RP_STAMPA, Causale.modulo, Riepilogo_giacenze)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore nel caricamento del modello di stampa.\n\nImpossibile "
                                        "proseguire."));
        return false;
    }

    // Ranges.
    const int da_numero = Stringa_in_intero(AE_DANUMERO->text());
    int a_numero = Stringa_in_intero(AE_ANUMERO->text());
    // An empty upper end means no upper limit, and a missing end date becomes the end of the
    // working period. These values are local and serve only the checks; TB_CONFClick reads the
    // fields again and applies the same defaults, so a change here has to be made there too.
    if (a_numero == 0)
        a_numero = 999999;
    if (a_numero < da_numero)
        return ferma(AE_DANUMERO, QStringLiteral("ATTENZIONE ! Riferimento N° DDT errato"));
    const QDate da_data = ME_DADATA->date();
    QDate a_data = ME_ADATA->date();
    if (!a_data.isValid())
        a_data = fine;
    if (da_data.isValid() && a_data.isValid() && a_data < da_data)
        return ferma(ME_DADATA, QStringLiteral("ATTENZIONE ! Riferimento Date DDT errato"));

    if (!Domanda_gesftr(QStringLiteral("ATTENZIONE !\n\nSVILUPPO DELLE FATTURE DIFFERITE.\n\nConfermi ?"), 36))
        return ferma(ED_SIGLA, {});

    // The fixed invoicing customer.
    const bool fisso = Cliente_fisso.record > 0 && Cliente_fisso.mmcc > 0 && Cliente_fisso.ssss > 0 &&
                       Cliente_fisso.mmcc == Stringa_in_intero(AE_MMCCCLI->text()) &&
                       Cliente_fisso.ssss == Stringa_in_intero(AE_SSSSCLI->text());
    if (fisso) {
        if (!Domanda_gesftr(
                QStringLiteral(
                    "ATTENZIONE !\n\nSi è selezionato un Cliente di Fatturazione FISSO.\n\nIndipendentemente "
                    "dal Cliente DDT, tutti i Documenti di Trasporto selezionati\nverranno fatturati a "
                    ":\n\n") +
                QString::number(Cliente_fisso.mmcc) + u'/' + QString::number(Cliente_fisso.ssss) + u' ' +
                LB_D_CLIENTE->text() + QStringLiteral("\n\nSi è sicuri di procedere con l'operazione ?")))
            return ferma(AE_MMCCCLI, {});
        if (!Controllo_dati_fattura_elettronica({.clienti = &Tabella_di(QStringLiteral("CLIENTI")),
                                                 .record_cliente = Cliente_fisso.record,
                                                 .chiedi = true,
                                                 .periodo = periodo_fe,
                                                 .chiusura = QStringLiteral("Impossibile generare Fatture Differite."),
                                                 .tipo_documento = QString()})
                 .isEmpty())
            return false;
    } else {
        // Cleared so that TB_CONFClick can decide on Cliente_fisso.record alone, without comparing
        // the codes again.
        Cliente_fisso = {};
    }

    // EDI settings: any gap turns EDI off until the form is opened again.
    if (Opzioni.edi && !m->edi_spento && Causale.tipo == u"R") {
        // The checks form one chain, so at most one message appears: first sender and type, then
        // the configuration file, then the company's fields. A gap here does not stop the
        // invoicing: the method still returns true and only EDI is left out.
        QString testo;
        const QString &tipo = Opzioni.edi_tipo;
        if (Opzioni.edi_mittente.isEmpty() || (tipo != u"ZZ" && tipo != u"VA" && tipo != u"EN"))
            testo = QStringLiteral("ATTENZIONE !\n\nIdentificativo EDI Mittente o Tipo (BGM) non specificato.\n\nNon "
                                   "sarà possibile generare la fattura EDI.");
        else if (!QFileInfo(QDir(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")))
                                .filePath(QStringLiteral("DOC_EDI.ini")))
                      .isReadable())
            testo =
                QStringLiteral("ATTENZIONE !\n\nImpossibile aprire il file di configurazione.\n\nNon sarà possibile "
                               "generare la fattura EDI.");
        else
            for (const char *campo :
                 {"DI_DENOMIN", "DI_INDSEDE", "DI_COMSEDE", "DI_PROSEDE", "DI_CAPSEDE", "DI_PARTITA"})
                if (ditta.GetTrimString(campo).isEmpty()) {
                    testo = QStringLiteral("ATTENZIONE !\n\nDitta/Fornitore senza le specifiche per il riferimento "
                                           "EDI.\n\n - ragione sociale\n - indirizzo\n - località\n - cap e "
                                           "provincia\n - Partita IVA\n\nNon sarà possibile generare la fattura EDI.");
                    // One empty field is enough, as the message already lists the whole set of
                    // data.
                    break;
                }
        if (!testo.isEmpty()) {
            Mostra_messaggio(testo);
            m->edi_spento = true;
        }
    }
    return true;
}

// Runs the confirmation: the checks first, then the screen is locked, the choices on the form are
// gathered into one Selezione_differite, and Seleziona_ddt_differite does the scan. Success leads
// to the review through Mostra_revisione, failure clears the variables. Nothing on the form is
// disabled until the checks have passed, so a refused check leaves the user free to correct the
// field.
void TFM_GESFTR::TB_CONFClick()
{
    // Also covers a call that does not come from a visible button: once a run has started the
    // button is hidden and its bar disabled, and a second call ends here.
    if (!TB_CONF->isVisible() || !TB_TASTI->isEnabled())
        return;
    if (!Controlli_conferma())
        return;

    TB_TASTI->setEnabled(false);
    TB_CONF->hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));

    Selezione_differite s;
    // Each pair holds the address of a pointer in s and the name of the table to put there. The
    // scan gets pointers to the form's tables, so a table added to the selection needs its pair
    // here as well.
    for (auto [p, nome] : std::initializer_list<std::pair<Tabella **, const char *>>{{&s.clienti, "CLIENTI"},
                                                                                     {&s.bolle, "BOLLE"},
                                                                                     {&s.bolmov, "BOLMOV"},
                                                                                     {&s.bolalt, "BOLALT"},
                                                                                     {&s.causamag, "CAUSAMAG"},
                                                                                     {&s.articoli, "ARTICOLI"},
                                                                                     {&s.mezzi, "MEZZI"},
                                                                                     {&s.mezzitel, "MEZZITEL"},
                                                                                     {&s.artvar, "ARTVAR"},
                                                                                     {&s.condvend, "CONDVEND"},
                                                                                     {&s.clidesti, "CLIDESTI"},
                                                                                     {&s.piacon, "PIACON"},
                                                                                     {&s.tab_iva, "TAB_IVA"},
                                                                                     {&s.condpag, "CONDPAG"},
                                                                                     {&s.agenti, "AGENTI"},
                                                                                     {&s.listini, "LISTINI"},
                                                                                     {&s.ditta, "DITTA"}})
        *p = &Tabella_di(QString::fromLatin1(nome));
    s.lavoro = &m->lavoro;
    s.avanzamento = m->avanzamento.get();
    s.selartico = Causale.selartico;
    s.merci = Causale.merci;
    s.data_fattura = ME_DATA->date();
    s.percentuale = Percentuale;
    // The price list of the options is used only with the second choice; any other choice passes
    // 0.
    s.listino = CB_LISTINO->currentIndex() == 1 ? Opzioni.listino : 0;
    s.un_periodo = CB_FATTURE->currentIndex() == 2;
    s.per_nome = CB_TIPOORD->currentIndex() == 1;
    s.da_mmcc = Stringa_in_intero(AE_DAMMCC->text());
    s.da_ssss = Stringa_in_intero(AE_DASSSS->text());
    s.a_mmcc = Stringa_in_intero(AE_AMMCC->text());
    s.a_ssss = Stringa_in_intero(AE_ASSSS->text());
    s.da_nome = ED_DACLIENTE->text().trimmed().toUpper();
    s.a_nome = ED_ACLIENTE->text().trimmed().toUpper();
    s.status = ED_STATUS->text().trimmed().toUpper();
    s.codiso = ED_CODISO->text().trimmed().toUpper();
    s.categoria = ED_CATEGORIA->text().trimmed().toUpper();
    s.gruppo = ED_GRUPPO->text().trimmed().toUpper();
    s.zona = Stringa_in_intero(AE_COD_ZON->text());
    s.regione = Stringa_in_intero(AE_COD_REG->text());
    s.agente = Stringa_in_intero(AE_COD_AGE->text());
    s.sigla = ED_SIGLA->text().trimmed().toUpper();
    s.da_data = ME_DADATA->date();
    s.a_data = ME_ADATA->date();
    // The same default as in Controlli_conferma, read from the DITTA record that the checks left
    // current.
    if (!s.a_data.isValid()) {
        Tabella &ditta = Tabella_di(QStringLiteral("DITTA"));
        s.a_data = ditta.GetDate("DI_DATAFLA");
    }
    s.da_numero = Stringa_in_intero(AE_DANUMERO->text());
    s.a_numero = Stringa_in_intero(AE_ANUMERO->text());
    if (s.a_numero == 0)
        s.a_numero = 999999;
    // Only numbers above 0 are taken, in field order: fields holding 12, 0 and 15 give the list
    // 12, 15. If none is filled the list stays empty.
    for (ui::AlignEdit *e : AE_NUM)
        if (const int n = Stringa_in_intero(e->text()); n > 0)
            s.numeri.push_back(n);
    s.ignora_agenti = Opzioni.ignora_agenti;
    s.iva_sconto_merce = Iva_sconto_merce;
    s.conto_omaggi = Conto_omaggi;
    s.conto_split = Conto_split;
    // Read after the checks, which may have just set edi_spento, so a gap found in this same
    // confirmation already keeps EDI out of the scan.
    s.edi = Opzioni.edi && !m->edi_spento && Causale.tipo == u"R";
    s.file_edi = QDir(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")))
                     .filePath(QStringLiteral("DOC_EDI.ini"));
    s.partita_iva_ditta = Tabella_di(QStringLiteral("DITTA")).GetTrimString("DI_PARTITA");
    const QDate inizio_fe =
        QDate::fromString(Sessione_corrente().Data_inizio_fatture_elettroniche, QStringLiteral("dd.MM.yyyy"));
    s.fattura_elettronica = inizio_fe.isValid() && s.data_fattura >= inizio_fe;
    // Without a fixed customer s.fisso keeps its default. Otherwise the details are copied, so the
    // scan does not depend on the form's fields.
    if (Cliente_fisso.record > 0)
        s.fisso = {.record = Cliente_fisso.record,
                   .mmcc = Cliente_fisso.mmcc,
                   .ssss = Cliente_fisso.ssss,
                   .caption = LB_D_CLIENTE->text().trimmed(),
                   .nome = Cliente_fisso.nome,
                   .email = Cliente_fisso.email,
                   .cortese = Cliente_fisso.cortese,
                   .codiso = Cliente_fisso.codiso,
                   .indicepa = Cliente_fisso.indicepa,
                   .pec = Cliente_fisso.pec,
                   .raggruppamento = Cliente_fisso.raggruppamento};

    bool ok = false;
    try {
        ok = Seleziona_ddt_differite(s);
        // Reached whenever the scan returns, even with false; after a table error m->esclusi keeps
        // what it had before.
        m->esclusi = s.esclusi;
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        ok = false;
    }
    // Placed after the catch, so the wait cursor goes away on success, refusal and table error
    // alike. Qt stacks override cursors, so the one set above needs exactly one restore.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        Azzera_variabili();
        return;
    }
    Mostra_revisione();
}

} // namespace vorn
