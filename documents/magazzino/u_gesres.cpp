/*
 * Runs the customer returns form, with a header page and a lines page, between the user and a
 * Reso_cliente object that keeps the header in testata and the lines in Buffer(). Leaving a header
 * field validates it and updates testata; number and date together load a stored return, which is
 * then read-only. The lines page opens once the typed customer matches the accepted one. Each cell
 * is checked in Controlla_cella and completed in Dopo_cella, with m_articolo_scelto passing the
 * chosen article between them. Saving and deleting detach the grid, call the object, then start a
 * blank return or restore the lines on refusal.
 */
#include "documents/magazzino/u_gesres.h"

#include "documents/comune/griglia_righe.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/magazzino/resi_clienti.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <cmath>

namespace vorn {

TFM_GESRES *FM_GESRES = nullptr;

namespace {

// An invalid date gives an empty text; 5 March 2024 gives "05.03.2024".
QString testoDataReso(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// The articles list of a line: its columns follow the order sought.
std::vector<Colonna_lista_generica> colonneArticoliReso(int ordine)
{
    // The last number is the table order tied to the column: 1 for the code, 2 for the
    // description, 3 for the supplier code, 4 for the location, 6 for the EAN.
    const auto c = [](const char *campo, const char *titolo, int larghezza, int ordine_colonna) {
        return Colonna_lista_generica{.campo = QString::fromLatin1(campo),
                                      .didascalia = QString::fromLatin1(titolo),
                                      .larghezza = larghezza,
                                      .ordine = ordine_colonna,
                                      .chiave = QStringLiteral("UPPER(\"°\")")};
    };
    // The column being searched comes first in each layout. Order 3, for example, opens with the
    // supplier code and moves the article code to third place.
    switch (ordine) {
    case 2:
        return {c("DESC", "Descrizione", 300, 2), c("CODICE", "Codice", 150, 1),
                c("COD_ART_FO", "Codice Fornitore", 150, 3), c("UBICAZIONE", "Ubicazione", 150, 4)};
    case 3:
        return {c("COD_ART_FO", "Codice Fornitore", 180, 3), c("DESC", "Descrizione", 250, 2),
                c("CODICE", "Codice", 130, 1), c("CODICEBAR", "Codice Ean", 100, 6),
                c("UBICAZIONE", "Ubicazione", 80, 4)};
    case 6:
        return {c("CODICEBAR", "Codice Ean", 100, 6), c("DESC", "Descrizione", 250, 2), c("CODICE", "Codice", 180, 1),
                c("UBICAZIONE", "Ubicazione", 80, 4), c("COD_ART_FO", "Codice Fornitore", 130, 3)};
    default:
        return {c("CODICE", "Codice", 180, 1), c("DESC", "Descrizione", 250, 2), c("UBICAZIONE", "Ubicazione", 80, 4),
                c("COD_ART_FO", "Codice Fornitore", 130, 3), c("CODICEBAR", "Codice Ean", 100, 6)};
    }
}

} // namespace

TFM_GESRES::TFM_GESRES(QWidget *owner)
    : DocumentoSemplice(owner, QStringLiteral("FM_GESRES"), QStringLiteral(" Gestione Resi Clienti"),
                        QStringLiteral(" F10 - Conferma il Reso"), QStringLiteral(" F3 - Elimina il Reso"),
                        QStringLiteral(" F4 - Nuovo")),
      m_reso(std::make_shared<Reso_cliente>())
{
    // A fixed window kept over the others, 724 x 536 unless its controls
    // need more.
    setStayOnTop(true);
    setFixedBorder(true);
    resize(724, 536);
    TB_PULIZIA->setToolTip(QStringLiteral("F4 - Pulizia video"));
    SB_INFO->setPanels({350, 50});
    QFormLayout *modulo = Modulo();
    // Captures modulo by reference, so a field goes into whichever group's layout modulo holds at
    // the time of the call. That is why modulo is read again after each Gruppo.
    auto testo = [&](const char *nome, const char *titolo, int lunghezza, bool maiuscolo = false) {
        auto *e = maiuscolo ? new ui::CodeEdit(TS_DATI, QString::fromLatin1(nome), lunghezza) : new QLineEdit(TS_DATI);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(lunghezza);
        modulo->addRow(QString::fromUtf8(titolo), e);
        return e;
    };
    LMDGB_INPUT = Gruppo("LMDGB_INPUT", QStringLiteral(" Estremi del Reso "));
    modulo = Modulo();
    AE_NUMERO = Campo_numero("AE_NUMERO", "Numero", 6);
    BTR_NUMERO = Pulsante_ricerca("BTR_NUMERO", "Ricerca gli ordini");
    ME_DATA = Campo_data("ME_DATA", "Data");
    ED_SIGLA = testo("ED_SIGLA", "Sigla", 3, true);
    LMDGB_DATI = Gruppo("LMDGB_DATI", QString());
    modulo = Modulo();
    AE_MMCC = Campo_numero("AE_MMCC", "Cliente", 4);
    AE_SSSS = Campo_numero("AE_SSSS", "", 4);
    ED_CLIENTE = testo("ED_CLIENTE", "", 30);
    BTR_CLIENTE = Pulsante_ricerca("BTR_CLIENTE", "Ricerca il cliente");
    ED_NOTE = testo("ED_NOTE", "Vs. Riferimento", 50);
    AE_PAGAMENTO = Campo_numero("AE_PAGAMENTO", "Tipo pagamento", 3);
    BTR_PAGAMENTO = Pulsante_ricerca("BTR_PAGAMENTO", "Ricerca il tipo pagamento");
    // The LB_D_ prefix of the name is what lets Azzera_variabili find this label and empty it with
    // the others.
    LB_D_PAGAMENTO = new QLabel(TS_DATI);
    LB_D_PAGAMENTO->setObjectName(QStringLiteral("LB_D_PAGAMENTO"));
    modulo->addRow(QString(), LB_D_PAGAMENTO);
    ED_DESTI_CONS = testo("ED_DESTI_CONS", "Destinatario", 60);
    BTR_DESTI = Pulsante_ricerca("BTR_DESTI", "Ricerca il destinatario");
    ED_INDIR_CONS = testo("ED_INDIR_CONS", "Indirizzo", 60);
    ED_CAPLO_CONS = testo("ED_CAPLO_CONS", "Località", 60);
    QObject::connect(BTR_NUMERO, &QToolButton::clicked, this, [this] { BTR_NUMEROClick(); });
    QObject::connect(BTR_CLIENTE, &QToolButton::clicked, this, [this] { BTR_CLIENTEClick(); });
    QObject::connect(BTR_PAGAMENTO, &QToolButton::clicked, this, [this] { BTR_PAGAMENTOClick(); });
    QObject::connect(BTR_DESTI, &QToolButton::clicked, this, [this] { BTR_DESTIClick(); });
    Giro_campi(ED_CAPLO_CONS, ED_SIGLA);

    // Lines page: the grid and the information panel.
    DBG_RES = new DocumentLineGrid(TS_CORPO, QStringLiteral("DBG_RES"));
    auto colonna = [g = DBG_RES](const char *campo, const char *titolo, int larghezza, char tipo = 'C', int dec = 0,
                                 bool maiuscolo = false) {
        ui::GridColumn c = g->Colonna(campo, titolo, larghezza, tipo, dec);
        c.upperCase = maiuscolo;
        c.band = 1;
        // Widths of the numeric fields for the key filter; the carrier takes
        // its buffer field's (a record number of VETTORI).
        c.fieldWidth = c.field == u"QTA" ? 13 : c.field == u"NUMFAT" ? 6 : 0;
        if (tipo == 'N') {
            // Zero shows empty.
            c.getText = [dec](const QVariant &v) {
                const double x = v.toString().replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
                return x == 0 ? QString()
                              : Formatta_picture(x, {.picture = dec ? QStringLiteral("@ZE 999.999.999.999,999")
                                                                    : QStringLiteral("@ZE 999999"),
                                                     .decimali = dec});
            };
        }
        return c;
    };
    auto articolo = colonna("ARTICOLO", "Articolo", 110, 'C', 0, true);
    // The article is alone in band 0, the one whose click chooses the search mode; the other
    // columns stay in band 1.
    articolo.band = 0;
    auto qta = colonna("QTA", "Qtà", 76, 'N', 3);
    qta.maxLength = 13;
    std::vector<ui::GridColumn> colonne{articolo,
                                        colonna("DESC", "Descrizione", 224),
                                        qta,
                                        colonna("NUMFAT", "N° Docum.", 67, 'N'),
                                        colonna("DATFAT", "Data Docum.", 79, 'D'),
                                        colonna("TIPODOC", "T", 20, 'C', 0, true),
                                        colonna("SIGLA", "Sigla", 52, 'C', 0, true),
                                        colonna("CODVET", "Vettore", 53, 'N'),
                                        colonna("TIPODIF", "Difetto", 79, 'C', 0, true),
                                        colonna("TIPOCAU", "Causa difetto", 79, 'C', 0, true),
                                        colonna("NOTE", "Note", 219)};
    // These fields have no visible cell but remain columns of the grid. They are read-only because
    // the code changes them through the buffer and never by typing.
    for (const char *nascosta : {"PUNTA", "ELIMINATO", "GENORD", "GENCAR", "GENSCA"}) {
        auto c = colonna(nascosta, nascosta, 10, 'N');
        c.visible = false;
        c.readOnly = true;
        colonne.push_back(c);
    }
    DBG_RES->setColumns(colonne);
    Bande_righe(false);
    DBG_RES->removable = false;
    // A line's colour tells what its confirmation generates.
    DBG_RES->rowColor = [](const std::function<QVariant(const QString &)> &valore) {
        // Two or three flags give yellow whatever the combination. One flag alone gives green for
        // the order and orange for the load or unload; with none, the invalid colour sets no
        // colour of its own.
        const bool ordine = valore(QStringLiteral("GENORD")).toDouble() == 1;
        const int accesi = int(ordine) + int(valore(QStringLiteral("GENCAR")).toDouble() == 1) +
                           int(valore(QStringLiteral("GENSCA")).toDouble() == 1);
        if (accesi >= 2)
            return QColor(255, 255, 128);
        if (ordine)
            return QColor(227, 240, 227);
        return accesi == 1 ? QColor(255, 232, 198) : QColor();
    };
    DBG_RES->onEditorKey = [this](QChar &tasto) { return Filtro_tasti_decimali(DBG_RES, tasto); };
    // The focused cell money green while the lines page is in use, the
    // system's highlight otherwise.
    QObject::connect(PC_DOCUMENTO, &QTabWidget::currentChanged, DBG_RES, [this] {
        const bool corpo = PC_DOCUMENTO->currentWidget() == TS_CORPO;
        // The application's palette is read at each page change, so the highlight restored on the
        // header page is the one in force at that moment.
        const QPalette sistema = QApplication::palette();
        QPalette p = DBG_RES->palette();
        p.setColor(QPalette::Highlight, corpo ? QColor(192, 220, 192) : sistema.color(QPalette::Highlight));
        p.setColor(QPalette::HighlightedText, corpo ? QColor(Qt::black) : sistema.color(QPalette::HighlightedText));
        DBG_RES->setPalette(p);
    });
    // The lines page hides F10, Elimina and F4 and opens on the first
    // article; the header shows them again as the return's state allows,
    // with its F9 text, from the series mark.
    QObject::connect(PC_DOCUMENTO, &QTabWidget::currentChanged, this, [this] {
        const bool corpo = PC_DOCUMENTO->currentWidget() == TS_CORPO;
        TB_PULIZIA->setVisible(!corpo);
        // Confirm and delete exclude each other: a new return can be confirmed but not deleted, a
        // stored one deleted but not confirmed.
        TB_CONF->setVisible(!corpo && !m_reso->Caricato());
        TB_ELIMINA->setVisible(!corpo && m_reso->Caricato());
        // A stored return's lines are only looked at: no line is added; a
        // new one's cell being edited is dropped when the grid is left.
        DBG_RES->appendRows = DBG_RES->insertAppends = DBG_RES->leaveCancels = !m_reso->Caricato();
        Bande_righe(corpo);
        // The lines page ends here because Puo_entrare_corpo has already written its status text;
        // the header's text and focus below would overwrite it.
        if (corpo) {
            if (DBG_RES->rowCount() > 0)
                DBG_RES->goToRow(0, 0);
            return;
        }
        SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
        ED_SIGLA->setFocus();
    });
    Pagina_corpo()->addWidget(DBG_RES, 1);
    LMDGB_INFO = new QWidget(TS_CORPO);
    LMDGB_INFO->setObjectName(QStringLiteral("LMDGB_INFO"));
    auto *info = new QFormLayout(LMDGB_INFO);
    // Takes the member pointer by reference, so the same call creates the label and assigns the
    // field that Info_riga later writes to.
    auto etichetta = [&](QLabel *&l, const char *nome, const char *titolo) {
        l = new QLabel(LMDGB_INFO);
        l->setObjectName(QString::fromLatin1(nome));
        info->addRow(QString::fromUtf8(titolo), l);
    };
    etichetta(LB_D_DESCRIZIONE, "LB_D_DESCRIZIONE", "DESCRIZIONE :");
    etichetta(LB_D_ELIMINATO, "LB_D_ELIMINATO", "");
    etichetta(LB_D_RIGA, "LB_D_RIGA", "N° riga :");
    etichetta(LB_D_GENERA, "LB_D_GENERA", "");
    etichetta(LB_D_DIFETTO, "LB_D_DIFETTO", "DIFETTO :");
    etichetta(LB_D_CAUSA, "LB_D_CAUSA", "CAUSA Difetto :");
    etichetta(LB_D_NOTE, "LB_D_NOTE", "Note :");
    etichetta(LB_D_VETTORE, "LB_D_VETTORE", "Vettore :");
    Pagina_corpo()->addWidget(LMDGB_INFO);

    // A stored return allows no editing at all. On a new one, the record past the end is the line
    // to be added and is open; a deleted line is closed, and the other cells wait until the line
    // has an article or a description.
    DBG_RES->canEdit = [this](uint32_t r, const QString &campo) {
        if (m_reso->Caricato())
            return false;
        Tabella &b = m_reso->Buffer();
        b.Go(r);
        if (b.Eof())
            return true;
        if (b.GetInteger("ELIMINATO") == 1)
            return false;
        if (campo != u"ARTICOLO" && campo != u"DESC" && b.GetTrimString("ARTICOLO").isEmpty() &&
            b.GetTrimString("DESC").isEmpty())
            return false;
        return true;
    };
    // Receives a function and not the table itself, so the buffer is taken from the return at the
    // moment of use.
    Invio_dal_codice(
        DBG_RES, [this]() -> Tabella & { return m_reso->Buffer(); }, "ARTICOLO", "QTA");
    DBG_RES->Controlla = [this](uint32_t r, const QString &campo, QString &testo) {
        return Controlla_cella(r, campo, testo);
    };
    DBG_RES->Dopo_scrittura = [this](uint32_t r, const QString &campo) { Dopo_cella(r, campo); };
    DBG_RES->onRecordChanged = [this](uint32_t) { Info_riga(); };
    // A click on the article band chooses how articles are sought.
    DBG_RES->onBandClick = [this](int banda) {
        if (banda != 0)
            return;
        // Answers 2 and 3 search by supplier code and by EAN; Controlla_cella treats any other
        // value as a search by article code, where a leading + still switches to the supplier
        // code.
        m_reso->modo_ricerca =
            Messaggio_pulsanti(QStringLiteral("Selezionare il Codice di Ricerca\n"), QStringLiteral("Ricerca Articolo"),
                               {QStringLiteral("Codice Articolo"), QStringLiteral("Codice Articolo Fornitore"),
                                QStringLiteral("Codice Ean"), QStringLiteral("Tutti")});
        // The heading is the only lasting sign of the search mode, so it is rewritten as soon as
        // the mode changes.
        Titolo_articolo();
    };

    // The line menu: each item sends its Ctrl key to the grid.
    MENU_RIGHE->clear();
    Voce_menu(QStringLiteral("MENU_90"), QStringLiteral("CTRL+F - Ricerca le Fatture/DDT"), Qt::Key_F,
              Qt::ControlModifier);
    Voce_menu(QStringLiteral("MENU_91"), QStringLiteral("CTRL+O - Attiva/Disattiva Generazione Ordine su articolo"),
              Qt::Key_O, Qt::ControlModifier);
    Voce_menu(QStringLiteral("MENU_92"), QStringLiteral("CTRL+G - Attiva/Disattiva Generazione Carico su articolo"),
              Qt::Key_G, Qt::ControlModifier);
    Voce_menu(QStringLiteral("MENU_93"), QStringLiteral("CTRL+P - Attiva/Disattiva Generazione Scarico su articolo"),
              Qt::Key_P, Qt::ControlModifier);
    Voce_menu(QStringLiteral("MENU_95"),
              QStringLiteral("CTRL+Q - Attiva/Disattiva Generazione Scarico su tutti gli articolo"), Qt::Key_Q,
              Qt::ControlModifier);
    Voce_menu(QStringLiteral("MENU_94"),
              QStringLiteral("CTRL+T - Attiva/Disattiva Generazione Ordine/Carico/Scarico su articolo"), Qt::Key_T,
              Qt::ControlModifier);
    MENU_RIGHE->addAction(QStringLiteral("ESC - Annulla"))->setObjectName(QStringLiteral("ESCAnnulla1"));
}

TFM_GESRES::~TFM_GESRES()
{
    // Only the form the global points to may clear it; destroying another instance leaves it
    // untouched.
    if (FM_GESRES == this)
        FM_GESRES = nullptr;
}

Reso_cliente &TFM_GESRES::Reso()
{
    return *m_reso;
}

bool TFM_GESRES::formShow()
{
    if (!DocumentForm::formShow())
        return false;
    // The frame's grid keys (F9, F10) come after the return's own.
    auto cornice = DBG_RES->onKeyDown;
    DBG_RES->onKeyDown = [this, cornice](QKeyEvent *e) {
        if (Tasto_griglia(e))
            return true;
        return cornice && cornice(e);
    };
    return true;
}

bool TFM_GESRES::Apri_tabelle()
{
    if (!Apri_documento(DBG_RES, m_reso))
        return false;
    // The heading depends on modo_ricerca, so it is set once the return's tables have been opened
    // successfully.
    Titolo_articolo();
    return true;
}

void TFM_GESRES::Bande_righe(bool corpo)
{
    // In use: navy with a bold white text and the way back; else money green.
    DBG_RES->setBands(
        {{QStringLiteral("Codici di magazzino"), true, true},
         {corpo ? QStringLiteral(" Dettaglio Reso - Premere il tasto F9 per ritornare nella pagina iniziale")
                : QStringLiteral(" Dettaglio Reso - Premere il tasto F9 per accedere alla pagina del "
                                 "dettaglio"),
          false, true}});
    if (corpo)
        DBG_RES->setBandStyle(QColor(0, 0, 128), Qt::white, true);
    else
        DBG_RES->setBandStyle(QColor(ui::kColorMoneyGreen), Qt::black, false);
}

void TFM_GESRES::Titolo_articolo()
{
    const int m = m_reso->modo_ricerca;
    // Section 0 is the article column, the first one given to setColumns; moving that column would
    // put this heading on another one.
    DBG_RES->model()->setHeaderData(0, Qt::Horizontal,
                                    m == 2   ? QStringLiteral("Articolo/Fornitore")
                                    : m == 3 ? QStringLiteral("Articolo/Ean")
                                             : QStringLiteral("Articolo"));
}

// Works on names: line edits beginning with AE_, ED_ or ME_ are locked or released, others are
// left alone. The search buttons are hidden as well, since they would write into the locked
// fields.
void TFM_GESRES::Sola_lettura(bool on)
{
    for (QLineEdit *e : findChildren<QLineEdit *>()) {
        const QString n = e->objectName();
        if (n.startsWith(u"AE_") || n.startsWith(u"ED_") || n.startsWith(u"ME_"))
            e->setReadOnly(on);
    }
    for (QToolButton *b : {BTR_NUMERO, BTR_CLIENTE, BTR_PAGAMENTO, BTR_DESTI})
        b->setVisible(!on);
}

// Prepares a blank return, and is also the way out of a failed load and the end of a successful
// save or deletion.
void TFM_GESRES::Azzera_variabili(bool)
{
    DBG_RES->attachTable(nullptr);
    // Reset before the page changes below: the page handlers read Caricato() to choose the buttons
    // and whether lines can be added, and must see the new return and not the old one.
    m_reso->Nuovo();
    Pulisci_testata();
    // Clears the line panel and the payment description together, since both use the LB_D_ prefix.
    for (QLabel *l : findChildren<QLabel *>())
        if (l->objectName().startsWith(u"LB_D_"))
            l->clear();
    Sola_lettura(false);
    Azzera_stato();
    // Record and name of the accepted customer are forgotten together; left behind, they would
    // make Uscita_campo take the same name typed again as already accepted.
    m_record_cliente = 0;
    m_nome_cliente.clear();
    PC_DOCUMENTO->setCurrentPage(TS_DATI);
    // Kept for the comparison in Salva, which tells the user when the number assigned is not the
    // one shown here.
    m_numero_proposto = m_reso->Prossimo_numero();
    Nuovo_documento(QStringLiteral(" Inserimento. N° Reso disponibile : ") + QString::number(m_numero_proposto),
                    QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"), ME_DATA, DBG_RES,
                    m_reso->Buffer());
    ED_SIGLA->setFocus();
}

bool TFM_GESRES::Righe_presenti()
{
    // The buffer is asked for its count only when the return is open.
    return m_reso->Aperto() && m_reso->Buffer().RecCount() > 0;
}

// A payment code is the record number in CONDPAG, valid from 1 to the record count if the record
// is not deleted. On success the table stays on that record, and the callers rely on this to read
// the description right after.
bool TFM_GESRES::Pagamento_valido(int codice)
{
    Tabella &c = m_reso->Tabella_di(QStringLiteral("CONDPAG"));
    if (codice < 1 || uint32_t(codice) > c.RecCount())
        return false;
    c.Go(uint32_t(codice));
    return !c.Eof() && !c.IsDeleted();
}

// Works on the record CLIENTI stands on, so the caller must have positioned it. With scelta the
// customer's payment and delivery address are copied too, replacing what the form holds; without
// it only code and name are taken.
void TFM_GESRES::Dati_Cliente(bool scelta)
{
    Tabella &c = m_reso->Tabella_di(QStringLiteral("CLIENTI"));
    if (c.Eof())
        return;
    Testata_reso &t = m_reso->testata;
    const int mmcc = c.GetInteger("MMCC"), ssss = c.GetInteger("SSSS");
    if (mmcc == t.mmcc && ssss == t.ssss && m_record_cliente == c.RecNo() && !scelta)
        return;
    t.mmcc = mmcc;
    t.ssss = ssss;
    m_record_cliente = c.RecNo();
    AE_MMCC->setValue(mmcc);
    AE_SSSS->setValue(ssss);
    ED_CLIENTE->setText(c.GetTrimString("RAG_SOC"));
    // Stored in the same trimmed, upper-case form that is compared later, so a change of case
    // alone does not count as a new name.
    m_nome_cliente = ED_CLIENTE->text().trimmed().toUpper();
    if (!scelta)
        return;
    int pagamento = c.GetInteger("COD_PAG");
    const QString desti = c.GetTrimString("DESTI_CONS"), indir = c.GetTrimString("INDIR_CONS"),
                  caplo = c.GetTrimString("CAPLO_CONS");
    // The customer's own payment comes first, then the one in the first record of TAB_MAG, then
    // none. A customer with code 0 and a TAB_MAG value of 4 gets 4, provided record 4 of CONDPAG
    // is valid.
    if (!Pagamento_valido(pagamento)) {
        Tabella &mag = m_reso->Tabella_di(QStringLiteral("TAB_MAG"));
        mag.GoTop();
        pagamento = mag.Eof() ? 0 : mag.GetInteger("CODPAGAME");
        if (!Pagamento_valido(pagamento))
            pagamento = 0;
    }
    t.pagamento = pagamento;
    if (pagamento) {
        AE_PAGAMENTO->setValue(pagamento);
        // CONDPAG is already on the right record, left there by the last successful
        // Pagamento_valido; another check in between would change the description read.
        LB_D_PAGAMENTO->setText(m_reso->Tabella_di(QStringLiteral("CONDPAG")).GetTrimString("PAGAMENTO"));
    } else {
        AE_PAGAMENTO->clear();
        LB_D_PAGAMENTO->clear();
    }
    ED_DESTI_CONS->setText(desti);
    ED_INDIR_CONS->setText(indir);
    ED_CAPLO_CONS->setText(caplo);
    ED_CLIENTE->setFocus();
}

void TFM_GESRES::Uscita_campo(QWidget *w)
{
    // A stored return is only looked at, so leaving its fields starts no search and no load.
    if (m_reso->Caricato())
        return;
    Testata_reso &t = m_reso->testata;
    if (!Data_lasciata(w))
        return;
    // Each of the two fields tries the load, so they can be filled in either order; Carica_dati
    // does nothing until both hold a value.
    if (w == AE_NUMERO || w == ME_DATA) {
        Carica_dati();
        return;
    }
    if (w == AE_SSSS) {
        const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
        // An empty code is left alone so the customer can be sought by name instead. A code equal
        // to the accepted one is not read again, which would overwrite a payment or an address
        // changed by hand.
        if ((mmcc == 0 && ssss == 0) || (mmcc == t.mmcc && ssss == t.ssss && m_record_cliente))
            return;
        Tabella &c = m_reso->Tabella_di(QStringLiteral("CLIENTI"));
        c.SetOrder(1);
        if (c.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)))
            Dati_Cliente(true);
        else
            BTR_CLIENTEClick();
        return;
    }
    if (w == ED_CLIENTE) {
        const QString nome = ED_CLIENTE->text().trimmed().toUpper();
        if (m_record_cliente && nome == m_nome_cliente)
            return;
        Tabella &c = m_reso->Tabella_di(QStringLiteral("CLIENTI"));
        c.SetOrder(2);
        // The name is padded to 30 characters, the limit of the field, so the match is on the
        // whole name: "CASA" does not stop on "CASALE". Without a match the list opens.
        if (!nome.isEmpty() && c.Seek(nome.leftJustified(30, u' ')))
            Dati_Cliente(true);
        else
            BTR_CLIENTEClick();
        return;
    }
    if (w == AE_PAGAMENTO) {
        const int p = int(AE_PAGAMENTO->value());
        // Only a non-zero payment that is unchanged is skipped. A 0 is never valid, so leaving the
        // field empty opens the payment list.
        if (p == t.pagamento && p != 0)
            return;
        if (Pagamento_valido(p)) {
            t.pagamento = p;
            LB_D_PAGAMENTO->setText(m_reso->Tabella_di(QStringLiteral("CONDPAG")).GetTrimString("PAGAMENTO"));
        } else {
            BTR_PAGAMENTOClick();
        }
    }
}

void TFM_GESRES::BTR_CLIENTEClick()
{
    Tabella &c = m_reso->Tabella_di(QStringLiteral("CLIENTI"));
    const QString nome = ED_CLIENTE->text().trimmed().toUpper();
    // By name when the name was changed, or when none is held and the code
    // is the chosen one (a form still without a customer); else by code.
    const Testata_reso &t = m_reso->testata;
    const bool per_nome = nome != m_nome_cliente || (m_nome_cliente.isEmpty() && int(AE_MMCC->value()) == t.mmcc &&
                                                     int(AE_SSSS->value()) == t.ssss);
    // The list opens on the nearest record, the first on a miss.
    c.Refresh();
    c.SetOrder(per_nome ? 2 : 1);
    // The table's soft seek setting is put back right after the search, because the exact searches
    // elsewhere on CLIENTI depend on a miss being reported as one.
    const bool soft = c.SoftSeek();
    c.SetSoftSeek(true);
    c.Seek(per_nome ? nome : Numero_con_spazi(int(AE_MMCC->value()), 4) + Numero_con_spazi(int(AE_SSSS->value()), 4));
    c.SetSoftSeek(soft);
    if (c.Eof())
        c.GoTop();
    const auto colonna = [](const char *campo, const char *titolo, int larghezza, int ordine, const char *chiave) {
        return Colonna_lista_generica{.campo = QString::fromLatin1(campo),
                                      .didascalia = QString::fromUtf8(titolo),
                                      .larghezza = larghezza,
                                      .ordine = ordine,
                                      .chiave = QString::fromUtf8(chiave)};
    };
    const bool scelto = Apri_lista(c, {.titolo = QStringLiteral("Clienti"),
                                       .colonne = {colonna("RAG_SOC", "Ragione sociale", 230, 2, "UPPER(\"°\")"),
                                                   colonna("MMCC", "MMCC", 40, 1, "STR(°,4)"),
                                                   colonna("SSSS", "SSSS", 40, 1, "STR([2],4)+STR(°,4)"),
                                                   colonna("COD_PARTIV", "P.Iva", 120, 3, "UPPER(\"°\")"),
                                                   colonna("COD_FISCAL", "Cod.Fiscale", 120, 3, "UPPER(\"°\")"),
                                                   colonna("LOCALITA", "Località", 200, 0, "")}});
    if (scelto && !c.Eof()) {
        m_record_cliente = 0;
        Dati_Cliente(true);
    } else if (per_nome) {
        ED_CLIENTE->setFocus();
    } else {
        AE_SSSS->setFocus();
    }
}

void TFM_GESRES::BTR_PAGAMENTOClick()
{
    // The request takes the address of this list, so it must outlive the statement; being static
    // it is also built only once.
    static const std::vector<Colonna_lista_generica> colonne = {
        {QStringLiteral("RECORD"), QStringLiteral("Codice"), 70, -1},
        {QStringLiteral("PAGAMENTO"), QStringLiteral("Descrizione"), 300}};
    Numero_cercato pagamento{.numero = int(AE_PAGAMENTO->value()),
                             .lista = true,
                             .tabella = &m_reso->Tabella_di(QStringLiteral("CONDPAG")),
                             .rileggi = false,
                             .colonne = &colonne};
    const int r = Cerca_pagamento(pagamento);
    if (r > 0) {
        AE_PAGAMENTO->setValue(r);
        LB_D_PAGAMENTO->setText(pagamento.descrizione);
        m_reso->testata.pagamento = r;
    } else {
        // Closing the list without a choice removes the payment from field, label and header
        // together, so the three never disagree.
        AE_PAGAMENTO->clear();
        LB_D_PAGAMENTO->clear();
        m_reso->testata.pagamento = 0;
    }
    AE_PAGAMENTO->setFocus();
}

void TFM_GESRES::BTR_DESTIClick()
{
    const Testata_reso &t = m_reso->testata;
    // The test is on the accepted customer in testata and not on the typed code, because the
    // destinations below are selected with those values.
    if (t.mmcc <= 0 || t.ssss <= 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare prima il Cliente"));
        AE_MMCC->setFocus();
        return;
    }
    Tabella &d = m_reso->Tabella_di(QStringLiteral("CLIDESTI"));
    const QString k = Numero_con_spazi(t.mmcc, 4) + Numero_con_spazi(t.ssss, 4);
    d.SetOrder(1);
    // The same key as lower and upper limit leaves only this customer's destinations in view; the
    // SQL filter given to the list states the same condition.
    d.SetScope(k, k);
    d.GoTop();
    const bool scelto = Apri_lista(
        d,
        {.titolo = QStringLiteral("Destinazioni diverse"),
         .colonne =
             {{.campo = QStringLiteral("DESTI_CONS"), .didascalia = QStringLiteral("Destinatario"), .larghezza = 230},
              {.campo = QStringLiteral("INDIR_CONS"), .didascalia = QStringLiteral("Indirizzo"), .larghezza = 230},
              {.campo = QStringLiteral("CAPLO_CONS"), .didascalia = QStringLiteral("Località"), .larghezza = 230}},
         .filtro_sql = QStringLiteral("MMCC=") + QString::number(t.mmcc) + QStringLiteral(" AND SSSS=") +
                       QString::number(t.ssss)});
    if (scelto) {
        ED_DESTI_CONS->setText(d.GetTrimString("DESTI_CONS"));
        ED_INDIR_CONS->setText(d.GetTrimString("INDIR_CONS"));
        // Postcode, town and province become one text. simplified() removes the blanks of a
        // missing part: with no postcode, "MILANO" and "MI" give "MILANO MI" with no leading
        // space.
        ED_CAPLO_CONS->setText((d.GetTrimString("CAP_CONS") + QLatin1Char(' ') + d.GetTrimString("CAPLO_CONS") +
                                QLatin1Char(' ') + d.GetTrimString("PRO_CONS"))
                                   .simplified());
    } else {
        // No choice clears all three delivery fields, including an address copied from the
        // customer.
        ED_DESTI_CONS->clear();
        ED_INDIR_CONS->clear();
        ED_CAPLO_CONS->clear();
    }
    // The scope is removed after the fields have been read and on both outcomes; left in place it
    // would restrict the next use of CLIDESTI to this customer.
    d.ClearScope();
    ED_DESTI_CONS->setFocus();
}

void TFM_GESRES::BTR_NUMEROClick()
{
    Tabella &r = m_reso->Tabella_di(QStringLiteral("RESI"));
    r.SetOrder(1);
    r.GoTop();
    Tabella &clienti = m_reso->Tabella_di(QStringLiteral("CLIENTI"));
    // The customer's name beside its code; empty once it left CLIENTI.
    auto cliente = [&clienti](Tabella &resi) {
        // A table error while a row's name is computed is reported here and the cell stays empty,
        // so it does not escape into the list that is being drawn.
        try {
            clienti.SetOrder(1);
            if (clienti.Seek(Numero_con_spazi(resi.GetInteger("MMCC"), 4) +
                             Numero_con_spazi(resi.GetInteger("SSSS"), 4)))
                return clienti.GetTrimString("RAG_SOC");
        } catch (const TableError &e) {
            Errore_tabella(clienti, e);
        }
        return QString();
    };
    const bool scelto = Apri_lista(
        r, {.titolo = QStringLiteral("Resi"),
            .colonne = {{.campo = QStringLiteral("NUMERO"),
                         .didascalia = QStringLiteral("Numero"),
                         .larghezza = 60,
                         .ordine = 1,
                         .chiave = QStringLiteral("STR(°,6)")},
                        {.campo = QStringLiteral("DATA"), .didascalia = QStringLiteral("Data"), .larghezza = 80},
                        {.campo = QStringLiteral("MMCC"), .didascalia = QStringLiteral("MMCC"), .larghezza = 40},
                        {.campo = QStringLiteral("SSSS"), .didascalia = QStringLiteral("SSSS"), .larghezza = 40},
                        {.campo = QStringLiteral("CLIENTE"),
                         .didascalia = QStringLiteral("Cliente"),
                         .larghezza = 200,
                         .calcolo = cliente}}});
    if (!scelto)
        return;
    // A record without a usable number cannot be loaded by number and date, so the form goes back
    // to a blank return.
    if (r.GetInteger("NUMERO") <= 0) {
        Azzera_variabili(true);
        return;
    }
    AE_NUMERO->setValue(r.GetInteger("NUMERO"));
    ME_DATA->setDate(r.GetDate("DATA"));
    // The load goes through the number and date fields just filled, the same path as typing them.
    Carica_dati();
    ED_SIGLA->setFocus();
}

// Returns false without a message when number or date is missing or no return matches: that is the
// normal case of a new return being typed. After a failed read of the record the form is blank.
bool TFM_GESRES::Carica_dati()
{
    const int numero = int(AE_NUMERO->value());
    const QDate data = ME_DATA->date();
    if (numero <= 0 || !data.isValid())
        return false;
    const uint32_t record = m_reso->Trova(numero, data);
    if (!record)
        return false;
    SB_INFO->setPanelText(0, QStringLiteral(" Caricamento Reso in corso ..."));
    SB_INFO->setPanelText(1, QString());
    TB_CONF->setEnabled(false);
    const ui::BusyCursor attesa;
    // The grid is off the buffer while Carica_record fills it, and comes back further down when
    // the lines are complete.
    DBG_RES->attachTable(nullptr);
    if (!m_reso->Carica_record(record)) {
        Azzera_variabili(true);
        return false;
    }
    Caricato = true;
    const Testata_reso &t = m_reso->testata;
    ED_SIGLA->setText(t.sigla);
    // Zero codes are shown as empty fields, not as 0.
    AE_MMCC->setText(t.mmcc ? QString::number(t.mmcc) : QString());
    AE_SSSS->setText(t.ssss ? QString::number(t.ssss) : QString());
    ED_NOTE->setText(t.note);
    AE_PAGAMENTO->setText(t.pagamento ? QString::number(t.pagamento) : QString());
    if (Pagamento_valido(t.pagamento))
        LB_D_PAGAMENTO->setText(m_reso->Tabella_di(QStringLiteral("CONDPAG")).GetTrimString("PAGAMENTO"));
    ED_DESTI_CONS->setText(t.desti_cons);
    ED_INDIR_CONS->setText(t.indir_cons);
    ED_CAPLO_CONS->setText(t.caplo_cons);
    Tabella &c = m_reso->Tabella_di(QStringLiteral("CLIENTI"));
    c.SetOrder(1);
    if (c.Seek(Numero_con_spazi(t.mmcc, 4) + Numero_con_spazi(t.ssss, 4))) {
        // The name is read from CLIENTI at each load. If the customer is no longer there a message
        // says so, and the return still opens with its code.
        ED_CLIENTE->setText(c.GetTrimString("RAG_SOC"));
        m_record_cliente = c.RecNo();
        m_nome_cliente = ED_CLIENTE->text().trimmed().toUpper();
    } else {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Cliente inesistente"));
    }
    DBG_RES->attachTable(&m_reso->Buffer());
    // Comes after the fields are filled and closes the header; Azzera_variabili is what opens it
    // again.
    Sola_lettura(true);
    TB_ELIMINA->setVisible(true);
    TB_CONF->setVisible(false);
    SB_INFO->setPanelText(0, QStringLiteral(" Modifica Reso n° ") + QString::number(t.numero) +
                                 QStringLiteral(" del ") + testoDataReso(t.data));
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    ED_SIGLA->setFocus();
    return true;
}

// Compares the typed code with the accepted one, so a code changed but not yet validated blocks
// the page. With 12/30 accepted and 12/34 in the fields, the user is sent back to the customer.
bool TFM_GESRES::Puo_entrare_corpo()
{
    const Testata_reso &t = m_reso->testata;
    const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
    if (mmcc == 0 || ssss == 0 || mmcc != t.mmcc || ssss != t.ssss) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il cliente prima di accedere al dettaglio"));
        AE_MMCC->setFocus();
        return false;
    }
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
    // The panel is refreshed before the page appears, so it does not show the line of an earlier
    // visit.
    Info_riga();
    return true;
}

ui::WorkGrid *TFM_GESRES::Griglia() const
{
    return DBG_RES;
}

// Moves the buffer to the grid's current line, so code that needs another record must position the
// buffer again after calling this.
void TFM_GESRES::Info_riga()
{
    Tabella &b = m_reso->Buffer();
    const uint32_t r = DBG_RES->currentRecNo();
    if (!b.IsOpen() || r == 0 || r > b.RecCount()) {
        // The search is limited to the panel: the payment label on the header has the same prefix
        // and must keep its text.
        for (QLabel *l : LMDGB_INFO->findChildren<QLabel *>())
            if (l->objectName().startsWith(u"LB_D_"))
                l->clear();
        LB_D_RIGA->setText(QStringLiteral("Nuovo"));
        return;
    }
    b.Go(r);
    LB_D_ELIMINATO->setText(b.GetInteger("ELIMINATO") == 1 ? QStringLiteral("**** ELIMINATO ****") : QString());
    LB_D_DESCRIZIONE->setText(b.GetTrimString("DESC"));
    LB_D_DIFETTO->setText(b.GetTrimString("DESCDIF"));
    LB_D_CAUSA->setText(b.GetTrimString("DESCCAU"));
    LB_D_NOTE->setText(b.GetTrimString("NOTE"));
    LB_D_VETTORE->setText(b.GetTrimString("VETTORE"));
    const bool o = b.GetInteger("GENORD") == 1, c = b.GetInteger("GENCAR") == 1, s = b.GetInteger("GENSCA") == 1;
    QString g;
    // The order of the tests matters. Each one checks only the flags that are on, so all three
    // must come before the pairs and the pairs before the single ones; otherwise a line with
    // order, load and unload would be described as order and load.
    if (o && c && s)
        g = QStringLiteral("*** GENERA ORDINE, CARICO e SCARICO MAGAZZINO ***");
    else if (o && c)
        g = QStringLiteral("*** GENERA ORDINE e CARICO MAGAZZINO ***");
    else if (o && s)
        g = QStringLiteral("*** GENERA ORDINE e SCARICO MAGAZZINO ***");
    else if (c && s)
        g = QStringLiteral("*** GENERA CARICO e SCARICO MAGAZZINO ***");
    else if (o)
        g = QStringLiteral("*** GENERA ORDINE ***");
    else if (c)
        g = QStringLiteral("*** GENERA CARICO MAGAZZINO ***");
    else if (s)
        g = QStringLiteral("*** GENERA SCARICO MAGAZZINO ***");
    LB_D_GENERA->setText(g);
    LB_D_RIGA->setText(Numero_con_spazi(r, 4) + QStringLiteral(" di ") + Numero_con_spazi(b.RecCount(), 4));
}

// Checks a cell before it is written and may rewrite testo, which is what the grid then stores.
// False refuses the value. Effects on other fields of the line are left to Dopo_cella, because a
// new line has no record yet.
bool TFM_GESRES::Controlla_cella(uint32_t recno, const QString &campo, QString &testo)
{
    Reso_cliente &rs = *m_reso;
    Tabella &b = rs.Buffer();
    b.Go(recno);
    testo = testo.trimmed();
    if (campo == u"ARTICOLO" || campo == u"DESC") {
        Tabella &a = rs.Tabella_di(QStringLiteral("ARTICOLI"));
        const QString prima = b.Eof() ? QString() : b.GetTrimString("ARTICOLO");
        // The description of a line that has an article can be typed freely; only on a line
        // without a code does it search the articles.
        if (campo == u"DESC" && !prima.isEmpty())
            return true;
        QString t = testo.toUpper();
        int ordine = 1;
        if (campo == u"DESC") {
            ordine = 2;
        } else if (rs.modo_ricerca == 2) {
            ordine = 3;
        } else if (rs.modo_ricerca == 3) {
            // The search mode chosen on the band comes before the + sign, which therefore counts
            // only in the code modes. In those, "+AB12" looks for supplier code AB12 in order 3.
            ordine = 6; // CODICEBAR, the EAN codes (order 7 is the previous codes)
        } else if (t.startsWith(u'+')) {
            ordine = 3;
            t = t.mid(1).left(19);
        }
        a.SetOrder(ordine);
        const int larghezza = campo == u"DESC" ? 90 : 20;
        uint32_t rec = 0;
        // The key is padded to the full width, 90 for a description and 20 for a code, so a code
        // that merely begins with the typed text is not taken as a match.
        if (!t.isEmpty() && a.Seek(t.leftJustified(larghezza, u' ')))
            rec = a.RecNo();
        if (!rec) {
            // After an exact miss the unpadded text positions the list at the nearest article, or
            // at the first one when nothing follows. Soft seek is switched off at once so that
            // later searches stay exact.
            a.SetSoftSeek(true);
            a.Seek(t);
            a.SetSoftSeek(false);
            if (a.Eof())
                a.GoTop();
            if (!Apri_lista(a, {.titolo = QStringLiteral("Articoli"), .colonne = colonneArticoliReso(ordine)}))
                return false;
            rec = a.RecNo();
        }
        // The record and the fact that the line already had an article are remembered for
        // Dopo_cella, which runs after the cell is written.
        m_articolo_scelto = rec;
        m_articolo_sostituito = !prima.isEmpty();
        a.Go(rec);
        // Whatever key was used, the cell receives the article's own code: an EAN typed in mode 3
        // is replaced by CODICE.
        testo = campo == u"DESC" ? a.GetTrimString("DESC") : a.GetTrimString("CODICE").toUpper();
        return true;
    }
    if (campo == u"QTA") {
        const double q = Stringa_in_numero(testo);
        if (q < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà minore di zero"));
            return false;
        }
        // When whole quantities are required, 2.5 is refused because its floor is 2, while 3
        // passes.
        if (rs.qta_intere && q != 0 && q != std::floor(q)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà con decimali"));
            return false;
        }
        return true;
    }
    if (campo == u"NUMFAT") {
        // A negative document number becomes 0, and a 0 makes Dopo_cella clear the document's date
        // and series.
        testo = QString::number(std::max(0, Stringa_in_intero(testo)));
        return true;
    }
    if (campo == u"DATFAT")
        return Data_cella_griglia(testo);
    if (campo == u"TIPODOC") {
        testo = testo.toUpper();
        // Anything other than F or D, an empty text included, brings the message and leaves the
        // cell blank; the edit itself is accepted, so the user is not held in the cell.
        if (testo != u"F" && testo != u"D") {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo Errato. Digitare :  F=FATTURA   D=DDT"));
            testo.clear();
        }
        return true;
    }
    if (campo == u"CODVET") {
        const int v = Stringa_in_intero(testo);
        Tabella &vt = rs.Tabella_di(QStringLiteral("VETTORI"));
        // The carrier code is the record number in VETTORI, so it must lie within the table and
        // not be deleted.
        auto valido = [&](int n) {
            if (n < 1 || uint32_t(n) > vt.RecCount())
                return false;
            vt.Go(uint32_t(n));
            return !vt.Eof() && !vt.IsDeleted();
        };
        int scelto = valido(v) ? v : 0;
        // A 0 means no carrier and opens nothing. With 8 carriers, 12 is out of range and opens
        // the list; leaving it without a choice stores 0.
        if (v != 0 && !scelto) {
            vt.SetOrder(1);
            vt.GoTop();
            if (Apri_lista(vt, {.titolo = QStringLiteral("Vettori"), .colonne = Colonne_nominativi()}))
                scelto = int(vt.RecNo());
        }
        testo = QString::number(scelto);
        return true;
    }
    if (campo == u"TIPODIF" || campo == u"TIPOCAU") {
        const bool dif = campo == u"TIPODIF";
        // Defect and cause share one search, told apart by the table and by the flag; the search
        // may replace testo with the code found.
        Cerca_difetto_reso(rs.Tabella_di(dif ? QStringLiteral("RESIDIF") : QStringLiteral("RESICAU")), dif, testo);
        return true;
    }
    return true;
}

// Completes the line once the cell is in the buffer. Each branch writes the fields that depend on
// the one just changed, so codes and their descriptions on the line stay together.
void TFM_GESRES::Dopo_cella(uint32_t recno, const QString &campo)
{
    Reso_cliente &rs = *m_reso;
    Tabella &b = rs.Buffer();
    b.Go(recno);
    if ((campo == u"ARTICOLO" || campo == u"DESC") && m_articolo_scelto) {
        rs.dati_articolo(m_articolo_scelto, m_articolo_sostituito);
        // The choice is used once; keeping it would apply the same article again at the next
        // description edit.
        m_articolo_scelto = 0;
    } else if (campo == u"NUMFAT" && b.GetInteger("NUMFAT") == 0) {
        b.ReplaceDate("DATFAT", {});
        b.ReplaceString("SIGLA", QString());
        b.Commit();
    } else if (campo == u"CODVET") {
        Tabella &vt = rs.Tabella_di(QStringLiteral("VETTORI"));
        const int v = b.GetInteger("CODVET");
        if (v > 0)
            vt.Go(uint32_t(v));
        // The name is copied into the line, and emptied when the code is 0, so the panel can show
        // it without reading VETTORI.
        b.ReplaceString("VETTORE", v > 0 ? vt.GetTrimString("NOMINATIVO") : QString());
        b.Commit();
    } else if (campo == u"TIPODIF" || campo == u"TIPOCAU") {
        const bool dif = campo == u"TIPODIF";
        Tabella &t = rs.Tabella_di(dif ? QStringLiteral("RESIDIF") : QStringLiteral("RESICAU"));
        const QString c = b.GetTrimString(dif ? "TIPODIF" : "TIPOCAU");
        QString descr;
        t.SetOrder(1);
        // Defect and cause codes are padded to 5 characters for the search. A code that is not
        // found leaves the description empty instead of keeping the previous one.
        if (!c.isEmpty() && t.Seek(c.leftJustified(5, u' ')))
            descr = t.GetTrimString(dif ? "DIFETTO" : "CAUSA");
        b.ReplaceString(dif ? "DESCDIF" : "DESCCAU", descr);
        b.Commit();
    }
    Info_riga();
}

// Turns one flag of the current line on or off: 1 becomes 0, anything else becomes 1. Lines
// without an article or marked deleted are left as they are, and so is the empty row for a new
// line.
void TFM_GESRES::Interruttore(const char *campo)
{
    Tabella &b = m_reso->Buffer();
    const uint32_t r = DBG_RES->currentRecNo();
    if (r == 0 || r > b.RecCount())
        return;
    b.Go(r);
    if (b.GetTrimString("ARTICOLO").isEmpty() || b.GetInteger("ELIMINATO") == 1)
        return;
    const int nuovo = b.GetInteger(campo) == 1 ? 0 : 1;
    b.ReplaceDouble(campo, nuovo);
    b.Commit();
}

// Handles the keys of the lines page before the frame does. True consumes the key, false passes it
// on. The buffer is moved to the current line as needed, and the flags are written directly to it.
bool TFM_GESRES::Tasto_griglia(QKeyEvent *e)
{
    Tabella &b = m_reso->Buffer();
    const bool ctrl = e->modifiers() == Qt::ControlModifier;
    const bool stored = m_reso->Caricato();
    // Delete marks a line; with Ctrl alone it does nothing.
    if (e->key() == Qt::Key_Delete && (stored || ctrl))
        return true;
    // Enter at rest on an empty article cell stays there.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && !DBG_RES->editorOpen()) {
        const uint32_t r = DBG_RES->currentRecNo();
        const QModelIndex i = DBG_RES->currentIndex();
        if (i.isValid() && i.column() == DBG_RES->Colonna_campo(QStringLiteral("ARTICOLO"))) {
            // A record number of 0 or past the end is the row of a line not yet written, which has
            // no article by definition.
            if (r == 0 || r > b.RecCount())
                return true;
            b.Go(r);
            if (b.GetTrimString("ARTICOLO").isEmpty())
                return true;
        }
    }
    if (e->key() == Qt::Key_F4 && e->modifiers() == Qt::NoModifier) {
        Azzera_variabili(true);
        return true;
    }
    // Down at rest on the last line goes back to its article.
    if (e->key() == Qt::Key_Down && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        !DBG_RES->editorOpen()) {
        const int righe = DBG_RES->rowCount(), riga = DBG_RES->currentIndex().row();
        if (righe > 0 && riga >= righe - 1) {
            DBG_RES->goToRow(righe - 1, 0);
            return true;
        }
    }
    // The Ctrl commands change lines, so they need a new return, a closed cell editor and at least
    // one line. In the other cases the key goes on to the frame.
    if (!ctrl || stored || DBG_RES->editorOpen() || b.RecCount() == 0)
        return false;
    const uint32_t r = DBG_RES->currentRecNo();
    const bool riga = r > 0 && r <= b.RecCount();
    bool fatto = true;
    switch (e->key()) {
    case Qt::Key_F:
        if (riga) {
            b.Go(r);
            if (!b.GetTrimString("ARTICOLO").isEmpty())
                Ricerca_documenti();
        }
        break;
    case Qt::Key_O:
        Interruttore("GENORD");
        break;
    case Qt::Key_G:
        Interruttore("GENCAR");
        break;
    case Qt::Key_P:
        Interruttore("GENSCA");
        break;
    case Qt::Key_T: {
        if (!riga)
            break;
        b.Go(r);
        if (b.GetTrimString("ARTICOLO").isEmpty() || b.GetInteger("ELIMINATO") == 1)
            break;
        // The load flag decides for all three. With load 0 and order 1 the first press sets all to
        // 1 and the next sets all to 0, so mixed flags become equal at once.
        const int v = b.GetInteger("GENCAR") == 0 ? 1 : 0;
        for (const char *c : {"GENCAR", "GENORD", "GENSCA"})
            b.ReplaceDouble(c, v);
        b.Commit();
        break;
    }
    case Qt::Key_Q: {
        if (!riga)
            break;
        const ui::BusyCursor attesa;
        b.Go(r);
        // The current line gives the new value for the whole return: if its unload flag is 0,
        // every line gets 1, including those already at 1. Lines without an article or marked
        // deleted are skipped.
        const int v = b.GetInteger("GENSCA") == 0 ? 1 : 0;
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            if (b.Eof() || b.GetTrimString("ARTICOLO").isEmpty() || b.GetInteger("ELIMINATO") == 1)
                continue;
            b.ReplaceDouble("GENSCA", v);
            b.Commit();
        }
        break;
    }
    default:
        // An unknown Ctrl key is not consumed. The commands above are, even when the line did not
        // allow them.
        fatto = false;
    }
    if (fatto) {
        // The flags were written behind the grid's back, so it is reloaded to show the new
        // colours; row and column are noted first so the cursor returns to the same cell.
        const int riga_vista = DBG_RES->currentIndex().row(), colonna = DBG_RES->currentIndex().column();
        DBG_RES->reload();
        DBG_RES->goToRow(riga_vista, colonna);
        Info_riga();
    }
    return fatto;
}

// Looks for the customer's documents that contain the line's article and copies the chosen one
// into the line. Finding none, or closing the list, leaves the line unchanged.
void TFM_GESRES::Ricerca_documenti()
{
    Reso_cliente &rs = *m_reso;
    Tabella &b = rs.Buffer();
    const uint32_t r = DBG_RES->currentRecNo();
    // The search writes its progress in the status bar, so both texts are kept and put back before
    // anything else is shown.
    const QString p0 = SB_INFO->panelText(0), p1 = SB_INFO->panelText(1);
    int trovati = 0;
    {
        const ui::BusyCursor attesa;
        SB_INFO->setPanelText(0, QStringLiteral(" Verifica Documenti. Attendere ..."));
        b.Go(r);
        Avanzamento_barra avanzamento(SB_INFO);
        trovati = rs.Cerca_documenti(&avanzamento);
        SB_INFO->setPanelText(0, p0);
        SB_INFO->setPanelText(1, p1);
    }
    if (trovati == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Articolo non presente nelle Fatture del Cliente"));
        return;
    }
    Tabella &f = rs.Ricerca();
    f.GoTop();
    if (!Apri_lista(
            f,
            {.titolo = QStringLiteral("Fatture Cliente/Articolo"),
             .colonne = {{.campo = QStringLiteral("NUMERO"), .didascalia = QStringLiteral("Numero"), .larghezza = 60},
                         {.campo = QStringLiteral("DATA"), .didascalia = QStringLiteral("Data"), .larghezza = 80},
                         {.campo = QStringLiteral("QTA"), .didascalia = QStringLiteral("Quantità"), .larghezza = 90},
                         {.campo = QStringLiteral("TIPODOC"), .didascalia = QStringLiteral("Tipo"), .larghezza = 40}}}))
        return;
    // The search and the list have run since the line was last positioned, so the buffer is placed
    // on it again before the document is applied.
    b.Go(r);
    rs.Applica_documento();
    const int riga_vista = DBG_RES->currentIndex().row(), colonna = DBG_RES->currentIndex().column();
    DBG_RES->reload();
    DBG_RES->goToRow(riga_vista, colonna);
    Info_riga();
}

void TFM_GESRES::Salva()
{
    // A hidden or disabled button blocks the save: hidden on the lines page and for stored
    // returns, disabled while a save is already running. Stored returns are also refused directly.
    if (!TB_CONF->isVisible() || !TB_CONF->isEnabled() || m_reso->Caricato())
        return;
    Testata_reso &t = m_reso->testata;
    t.numero = int(AE_NUMERO->value());
    t.data_testo = ME_DATA->dateText();
    t.data = ME_DATA->date();
    t.sigla = ED_SIGLA->text().trimmed().toUpper();
    const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
    // True only if a customer record is held and the typed code is still the accepted one. With
    // 12/30 accepted and 12/34 typed it is false, and the return can refuse the customer.
    m_reso->cliente_confermato = m_record_cliente != 0 && mmcc == t.mmcc && ssss == t.ssss;
    // An incomplete code replaces the one in the header, so an emptied customer field is not
    // hidden by the customer accepted earlier.
    if (mmcc == 0 || ssss == 0) {
        t.mmcc = mmcc;
        t.ssss = ssss;
    }
    t.note = ED_NOTE->text().trimmed();
    // A payment typed but not validated is not trusted: with 3 accepted and 7 in the field, the
    // header goes to 0.
    if (int(AE_PAGAMENTO->value()) != t.pagamento)
        t.pagamento = 0;
    t.desti_cons = ED_DESTI_CONS->text().trimmed();
    t.indir_cons = ED_INDIR_CONS->text().trimmed();
    t.caplo_cons = ED_CAPLO_CONS->text().trimmed();
    TB_CONF->setEnabled(false);
    DBG_RES->attachTable(nullptr);
    const QString stato = SB_INFO->panelText(0);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Reso in corso ..."));
    // Lets the return report its progress in the status bar during the save. It is removed right
    // afterwards, whatever the result.
    m_reso->stato = [this](const QString &testo) { SB_INFO->setPanelText(0, testo); };
    bool ok = false;
    {
        const ui::BusyCursor attesa;
        ok = m_reso->Salva();
    }
    m_reso->stato = nullptr;
    if (!ok) {
        // On refusal the typed data stay in the form: the lines return to the grid, the status
        // text is restored and the button works again, so the user can correct and retry.
        DBG_RES->attachTable(&m_reso->Buffer());
        SB_INFO->setPanelText(0, stato);
        TB_CONF->setEnabled(true);
        // FINE asks for the form to be closed; any other value names the field that gets the
        // focus.
        if (m_reso->campo_errore == u"FINE") {
            close();
            return;
        }
        if (!m_reso->campo_errore.isEmpty())
            Focus(m_reso->campo_errore);
        return;
    }
    // Told once written: a write refused later gives the number back.
    if (t.numero != m_numero_proposto)
        Messaggio_info(QStringLiteral("Assegnazione Reso n° ") + QString::number(t.numero));
    // Must follow the message above, since t refers to the header that this reset empties for the
    // next return.
    Azzera_variabili(true);
}

void TFM_GESRES::Elimina()
{
    if (!m_reso->Caricato())
        return;
    if (Chiedi_conferma(QStringLiteral("Eliminazione Reso. Confermi ?"), QStringLiteral(" Elimina "), 292) != Si)
        return;
    const ui::BusyCursor attesa;
    const QString p0 = SB_INFO->panelText(0), p1 = SB_INFO->panelText(1);
    // The status once the locks are held.
    m_reso->stato = [this](const QString &testo) {
        SB_INFO->setPanelText(0, testo);
        SB_INFO->setPanelText(1, QStringLiteral(" Attendere"));
    };
    DBG_RES->attachTable(nullptr);
    const bool eliminato = m_reso->Elimina();
    m_reso->stato = nullptr;
    // If the deletion is refused the return stays loaded, with the earlier status texts, the lines
    // back in the grid and the cursor on the series.
    if (!eliminato) {
        SB_INFO->setPanelText(0, p0);
        SB_INFO->setPanelText(1, p1);
        DBG_RES->attachTable(&m_reso->Buffer());
        ED_SIGLA->setFocus();
        return;
    }
    Azzera_variabili(true);
}

} // namespace vorn
