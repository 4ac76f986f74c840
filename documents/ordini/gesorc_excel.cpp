// The order form's " Importa da Excel": a spreadsheet order becomes the
// new order on screen (customer, header extras and priced lines), unsaved.

#include "documents/ordini/u_gesorc.h"

#include "documents/comune/griglia_righe.h"
#include "lib/archivi/archivi.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ordini/import_excel_ordini.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"
#include "platform/ui/services.h"
#include "platform/xlsx/sheet_reader.h"

#include <QLabel>
#include <QLineEdit>

#include <optional>

namespace vorn {

namespace {

} // namespace

// The import starts a new order in place of the one on screen: what the user typed is saved in
// locals, the form is reset, the causal is loaded again and the typed values go back in. The sheet
// then supplies the customer, the header extras and the lines, in that order. Exits before the
// reset leave the form as it was, apart from a cancelled file choice; later ones empty it, except
// where the new customer page gives no record.
void TFM_GESORC::TB_IMPORTAClick()
{
    Ordine_cliente &o = *m_ord;
    // Read before Azzera_variabili(true), which would otherwise take these values with it.
    const int causale = int(AE_CODCAUSA->value());
    const int numero = int(AE_NUMERO->value());
    const QDate data = ME_DATA->date();
    const QString sigla = ED_SIGLA_ORD->text();
    const QString pannello0 = SB_INFO->panelText(0), pannello1 = SB_INFO->panelText(1);
    // The code in the field must also be the one loaded in the order. With 5 typed and causal 3
    // loaded the import stops here, just as with 0.
    if (causale == 0 || causale != o.causale.codice) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare la causale."));
        Focus(QStringLiteral("AE_CODCAUSA"));
        return;
    }
    Impostazioni_import_excel imp;
    // The order form's options: M_GESORC.ini, or the old Ordini_Clienti.ini
    // when only that one is there.
    if (!Leggi_impostazioni_import_excel(File_opzioni("M_GESORC.ini", "Ordini_Clienti.ini", true), imp))
        return;
    const QString file = ui::fileDialogs().openFile(
        QStringLiteral("Selezionare il file Articoli da Importare"), imp.area_file,
        QStringLiteral("File Excel (*.xls)|*.xls;*.xlsx;;File Excel (*.xlsx)|*.xlsx;;File Excel (*.xlsm)|*.xlsm"),
        nullptr);
    // Returns nothing, so it can stand in a return statement and empty the form on the way out.
    auto abbandona = [this] { Azzera_variabili(true); };
    if (file.isEmpty())
        return abbandona();
    Azzera_variabili(true);
    // The reset drops the loaded causal, so it is read again. The code is compared too, because
    // the rest of the import relies on this very causal.
    if (!Dati_causale(causale) || o.causale.codice != causale)
        return abbandona();
    ME_DATA->setDate(data);
    ED_SIGLA_ORD->setText(sigla);
    // A number below 1 counts as not typed, and the field then keeps what the reset and the causal
    // left in it.
    if (numero >= 1)
        AE_NUMERO->setValue(numero);
    SB_INFO->setPanelText(0, QStringLiteral(" Apertura file in corso."));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    xlsx::SheetBlock foglio;
    // Held in an optional so that the busy cursor can be ended before a message or a customer page
    // opens. A return without a reset ends it as well.
    std::optional<ui::BusyCursor> clessidra(std::in_place);
    if (!xlsx::readSheet(file, foglio)) {
        clessidra.reset();
        // Two failures are told apart: a workbook that was read but has no sheets, and a file that
        // could not be read.
        if (foglio.workbookRead && foglio.sheetNames.isEmpty())
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nPrimo Foglio inesistente nel file Excel."));
        else
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile aprire il file."));
        return abbandona();
    }
    if (foglio.rows < 1 || foglio.cols < 1) {
        clessidra.reset();
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! File Excel vuoto."));
        return abbandona();
    }
    SB_INFO->setPanelText(0, QStringLiteral(" Importazione in corso."));
    const Dati_foglio_ordine d = Leggi_foglio_ordine(foglio, imp);
    clessidra.reset();

    // The customer: by VAT number or fiscal code, else chosen or created.
    Tabella &clienti = o.Tabella_di(QStringLiteral("CLIENTI"));
    const QString dati_cliente = QStringLiteral("ATTENZIONE !\n\nCliente : ") + d.cliente +
                                 QStringLiteral("\nPartita IVA : ") + d.partita_iva +
                                 QStringLiteral("\nCodice Fiscale : ") + d.codice_fiscale + QStringLiteral("\n\n");
    // 0 stands for no customer. Each path below must leave a record of at least 1 or the import
    // ends.
    uint32_t record = 0;
    if (d.partita_iva.isEmpty() && d.codice_fiscale.isEmpty()) {
        const int scelta = Messaggio_pulsanti(
            dati_cliente + QStringLiteral("I dati del Cliente nel Foglio Excel sono incompleti.\n\nCosa fare ?"),
            QStringLiteral(" Verifica "),
            {QStringLiteral("Seleziona un Cliente in tabella"), QStringLiteral("Inserisci nuovo Cliente"),
             QStringLiteral("Annulla")});
        if (scelta == 1) {
            // The form's own customer choice sets o.cliente, so the record read back equals the
            // loaded one and Dati_Cliente is not called again further down.
            BTR_CLIENTEClick();
            record = o.cliente.record;
        } else if (scelta == 2 && Apri_cliente) {
            // A negative answer is raised to 0 before the conversion: as uint32_t, -1 would become
            // 4294967295 and pass for a valid record.
            record = uint32_t(std::max(0, Apri_cliente(-1)));
        }
        if (record < 1)
            return abbandona();
    } else {
        record = Cerca_cliente_foglio(clienti, d);
        if (record == 0) {
            Mostra_messaggio(dati_cliente +
                             QStringLiteral("Il Cliente è inesistente in archvio.\n\nVerrà aperta la pagina di "
                                            "inserimento di un nuovo Cliente per la\nconferma dei dati importati."));
            record = Apri_nuovo_cliente ? uint32_t(std::max(0, Apri_nuovo_cliente(Dati_nuovo_cliente_foglio(d)))) : 0;
            if (record < 1)
                return; // the causal, date, sigla and number stay
        }
    }
    // Loads the customer only when it is not already the order's.
    if (o.cliente.record != record && !Dati_Cliente(record, true))
        return abbandona();

    // Header extras.
    if (!d.desti_cons.trimmed().isEmpty() && !d.indir_cons.trimmed().isEmpty()) {
        // These four fields are written together, and only when desti_cons and indir_cons are both
        // non-blank. A sheet with caplo_cons alone changes none of them.
        ED_DESTI_CONS->setText(d.desti_cons);
        ED_INDIR_CONS->setText(d.indir_cons);
        ED_CAPLO_CONS->setText(d.caplo_cons);
        ED_REFERENTE->setText(d.referente);
    }
    if (!d.note.trimmed().isEmpty())
        ED_NOTE->setText(d.note);
    if (d.agente >= 1) {
        AE_CODAGE->setValue(d.agente);
        // Runs the field's exit handling on the value just set. What it leaves in o.testata.codage
        // then tells whether the agent was accepted; if not, both agent fields are cleared.
        Uscita_agente();
        if (o.testata.codage > 0) {
            // The percentage comes from the customer's record, so the table is placed on it first.
            clienti.Go(record);
            AE_PROVAGE->setValue(clienti.GetDouble("PROV_AGENT"));
        } else {
            AE_CODAGE->clear();
            AE_PROVAGE->clear();
        }
    }

    // Lines.
    Leggi_testata();
    Tabella &mag = o.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    // The setting is read from the first record of TAB_MAG. An empty table means no components.
    const bool componenti = !mag.Eof() && Campo_maiuscolo(mag, "AREASTADO") == u"S";
    // The row panel and the grid are kept off the buffer while lines are added. Both must be
    // switched on again below, also when the import is abandoned.
    Visualizza_riga = false;
    DBG_ORD->attachTable(nullptr);
    {
        // Esc between two rows asks whether to leave.
        Avanzamento_barra avanzamento(SB_INFO);
        // Holds a pointer to avanzamento, so it must be declared after it: locals are destroyed in
        // reverse order and op goes first.
        Operazione_lunga op(&avanzamento, QStringLiteral(" Importazione "), true);
        op.domanda(QStringLiteral("Si vuole abbandonare ?"));
        Importa_righe_foglio(
            o, d, componenti,
            [this](const QString &codice, const QString &descrizione) {
                return Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nArticolo Composto.\n\n") + codice +
                                           QStringLiteral(" - ") + descrizione +
                                           QStringLiteral("\n\nSi vogliono considerare anche i componenti ?"),
                                       QStringLiteral(" Selezione Componenti "), m_componenti_msg ? 36 : 292) == Si;
            },
            [&op] { return op.abbandonato(); });
    }
    // Reached whether the rows were all imported or Esc broke the import off, so the totals and
    // the row panel are brought up to date in both cases.
    DBG_ORD->attachTable(&o.Buffer());
    Visualizza_riga = true;
    SB_INFO->setPanelText(0, pannello0);
    SB_INFO->setPanelText(1, pannello1);
    Aggiorna_totali();
    Pannello_riga();
}

} // namespace vorn
