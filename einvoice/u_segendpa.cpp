// TFM_SEGENDPA: set-up, selection page, list page and its commands.

#include "einvoice/u_segendpa.h"

#include "einvoice/segendpa_interno.h"

#include "lib/anagrafiche/dati_fattura_elettronica.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/finestre_condivise.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/registrazioni/fattura_registrazione.h"
#include "lib/stampa/modelli_report.h"
#include "platform/ini/ini_file.h"
#include "platform/report/pipeline.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"
#include "platform/ui/services.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSplitter>
#include <QVBoxLayout>

namespace vorn {

TFM_SEGENDPA *FM_SEGENDPA = nullptr;

namespace {

const char *const kTipi_invio[] = {
    "generazione di nn file fatture per UPLOAD su portale WEB",
    "generazione di un file ZIP (contenente le fatture) per UPLOAD su portale WEB",
    "generazione di nn file fatture da inviare tramite EMAIL PEC ad Intermediario",
    "generazione di un file ZIP (contenente le fatture) da inviare tramite EMAIL PEC ad Intermediario",
    "generazione di nn file fatture da inviare tramite EMAIL ad Intermediario, Studio, etc...",
    "generazione di un file ZIP (contenente le fatture) da inviare tramite EMAIL ad Intermediario, Studio, etc...",
    "generazione di nn file fatture per invio automatico ad Intermediario",
    "generazione di nn file fatture da FIRMARE per invio a SDI"};

const char *const kBanda_cartella_interscambio =
    "CARTELLA DI INTERSCAMBIO PER LA GENERAZIONE DEI FILE FATTURE ELETTRONICHE XML o ZIP";

QString ini_invio()
{
    return QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/XML_INVIO.INI"));
}

} // namespace

QString Testo_tipo_invio(int tipo, int file)
{
    if (tipo < 0 || tipo >= 8)
        return {};
    // "nn" is never shown as it stands: the count where it is known (the
    // question), else "più" (the list).
    return QString::fromUtf8(kTipi_invio[tipo])
        .replace(QStringLiteral(" nn "),
                 file >= 0 ? QLatin1Char(' ') + QString::number(file) + QLatin1Char(' ') : QStringLiteral(" più "));
}

Impostazioni_invio_xml Leggi_impostazioni_invio_xml(const QString &sezione)
{
    Impostazioni_invio_xml i;
    if (!QFile::exists(ini_invio()))
        return i;
    IniFile ini(ini_invio().toStdString());
    i.cartella = ini.readString(sezione, QStringLiteral("AREA_XML"));
    i.tipo = std::clamp(ini.readInteger(sezione, QStringLiteral("TIPO_INVIO"), 0), 0, 7);
    i.email = ini.readString(sezione, QStringLiteral("EMAIL"));
    return i;
}

void Scrivi_impostazioni_invio_xml(const QString &sezione, const Impostazioni_invio_xml &i)
{
    QDir().mkpath(QFileInfo(ini_invio()).absolutePath());
    IniFile ini(ini_invio().toStdString());
    ini.writeString(sezione, QStringLiteral("AREA_XML"), i.cartella);
    ini.writeInteger(sezione, QStringLiteral("TIPO_INVIO"), i.tipo);
    ini.writeString(sezione, QStringLiteral("EMAIL"), i.email);
    ini.save();
}

QString Schema_fatturapa()
{
    return QDir(Sessione_corrente().Cartella_programma)
        .filePath(QStringLiteral("CONTROLLI/Schema_del_file_xml_FatturaPA_v1.2.2.xsd"));
}

TFM_SEGENDPA::TFM_SEGENDPA(QWidget *owner)
    : ui::FunctionForm(owner, QStringLiteral("TFM_SEGENDPA")), m(std::make_shared<Stato>())
{
    setWindowTitle(QStringLiteral(" Fatture Elettroniche - Verifica e Invio"));
    setStayOnTop(true);
    m->riepilogo.parentWidget = this; // the summary's preview comes above the form
    Oggi = vorn::Oggi();
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *barra = new QWidget(this);
    auto *riga = new QHBoxLayout(barra);
    riga->setContentsMargins(2, 2, 2, 2);
    auto bottone = [](QWidget *padre, QHBoxLayout *r, const char *nome, const char *testo, const char *hint) {
        auto *b = new ui::ToolButton(QString::fromUtf8(testo), padre, QString::fromLatin1(nome));
        b->setToolTip(QString::fromUtf8(hint));
        b->setFocusPolicy(Qt::NoFocus);
        r->addWidget(b);
        return b;
    };
    TB_EXIT = bottone(barra, riga, "TB_EXIT", " Uscita", "Uscita");
    TB_PULIZIA = bottone(barra, riga, "TB_PULIZIA", " F4 - Pulizia", "F4 - Pulizia video");
    TB_CONF = bottone(barra, riga, "TB_CONF", " F10 - Conferma", "F10 - Conferma");
    TB_INVIO = bottone(barra, riga, "TB_INVIO", " Conferma Invio",
                       "Conferma l'invio delle fatture elettroniche e blocca\r\ni documenti a stato INVIATE");
    riga->addStretch();
    layout->addWidget(barra);
    connect(TB_EXIT, &QToolButton::clicked, this, [this] { close(); });
    connect(TB_PULIZIA, &QToolButton::clicked, this, [this] { Pulizia_video(); });
    connect(TB_CONF, &QToolButton::clicked, this, [this] { TB_ELABORAClick(); });
    connect(TB_INVIO, &QToolButton::clicked, this, [this] { TB_INVIOClick(); });

    DX_DOCUMENTO = new ui::PageControl(this, QStringLiteral("DX_DOCUMENTO"));
    DX_DOCUMENTO->setTabPosition(QTabWidget::West);
    layout->addWidget(DX_DOCUMENTO, 1);

    dxTS_DATI = new QWidget;
    dxTS_DATI->setObjectName(QStringLiteral("dxTS_DATI"));
    auto *sel = new QVBoxLayout(dxTS_DATI);
    auto banda = [&](const char *testo) {
        auto *l = new QLabel(QString::fromUtf8(testo), dxTS_DATI);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        sel->addWidget(l);
    };
    banda("Data iniziale");
    auto *riga_data = new QHBoxLayout;
    // The summary's print model, in the report designer.
    JvImageSquare2 = new ui::ToolButton(QStringLiteral("Modello"), dxTS_DATI, QStringLiteral("JvImageSquare2"));
    JvImageSquare2->setToolTip(QStringLiteral("Modifica il modello di stampa del riepilogo"));
    JvImageSquare2->setFocusPolicy(Qt::NoFocus);
    riga_data->addWidget(JvImageSquare2);
    ME_DATAINI = new ui::DateEdit(dxTS_DATI, QStringLiteral("ME_DATAINI"));
    ME_DATAINI->setCalendarTitle(QStringLiteral("Selezionare la data"));
    riga_data->addWidget(ME_DATAINI);
    riga_data->addStretch(1);
    sel->addLayout(riga_data);
    connect(JvImageSquare2, &QToolButton::clicked, this, [this] { JvImageSquare2Click(); });
    banda("Data finale");
    ME_DATAFIN = new ui::DateEdit(dxTS_DATI, QStringLiteral("ME_DATAFIN"));
    ME_DATAFIN->setCalendarTitle(QStringLiteral("Selezionare la data"));
    sel->addWidget(ME_DATAFIN, 0, Qt::AlignLeft);
    banda("TIPOLOGIA DI INVIO FILE FATTURE ELETTRONICHE");
    CB_TIPO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPO"));
    for (int i = 0; i < 8; ++i)
        CB_TIPO->addItem(Testo_tipo_invio(i));
    sel->addWidget(CB_TIPO);
    banda(kBanda_cartella_interscambio);
    // The folder is not lowered: folder names are case-sensitive here, and a
    // lowered path would name another folder.
    ED_AREAINT = new QLineEdit(dxTS_DATI);
    ED_AREAINT->setObjectName(QStringLiteral("ED_AREAINT"));
    BT_AREAINT = new ui::LookupButton(dxTS_DATI, QStringLiteral("BT_AREAINT"));
    BT_AREAINT->setToolTip(QStringLiteral("Ricerca ") + QString::fromUtf8(kBanda_cartella_interscambio));
    auto *riga_area = new QHBoxLayout;
    riga_area->addWidget(ED_AREAINT, 1);
    riga_area->addWidget(BT_AREAINT);
    sel->addLayout(riga_area);
    // The folder dialog may also create a new folder.
    connect(BT_AREAINT, &QToolButton::clicked, this, [this] {
        const QString c =
            ui::fileDialogs().folder(QStringLiteral("Cartella di interscambio"), ED_AREAINT->text().trimmed());
        if (!c.trimmed().isEmpty())
            ED_AREAINT->setText(c.trimmed());
        ED_AREAINT->setFocus();
    });
    banda("EMAIL PER INVIO DEI FILE FATTURE ELETTRONICHE XML o ZIP");
    ED_EMAIL = new QLineEdit(dxTS_DATI);
    ED_EMAIL->setObjectName(QStringLiteral("ED_EMAIL"));
    ED_EMAIL->setMaxLength(200);
    sel->addWidget(ED_EMAIL);
    sel->addStretch();
    connect(ED_EMAIL, &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toLower())
            ED_EMAIL->setText(t.toLower());
    });
    DX_DOCUMENTO->addPage(dxTS_DATI, QStringLiteral("Selezioni"));

    dxTS_LISTA = new QWidget;
    dxTS_LISTA->setObjectName(QStringLiteral("dxTS_LISTA"));
    auto *lis = new QVBoxLayout(dxTS_LISTA);
    lis->setContentsMargins(0, 0, 0, 0);
    PN_ERRORE = new QLabel(QStringLiteral("ERRORE"), dxTS_LISTA);
    PN_ERRORE->setObjectName(QStringLiteral("PN_ERRORE"));
    PN_ERRORE->setAutoFillBackground(true);
    PN_ERRORE->setWordWrap(true);
    lis->addWidget(PN_ERRORE);
    auto *divisore = new QSplitter(Qt::Vertical, dxTS_LISTA);
    DBG_LIS = new ui::WorkGrid(divisore, QStringLiteral("DBG_LIS"));
    DBG_DET = new ui::DataGrid(divisore, QStringLiteral("DBG_DET"));
    {
        // The cells hold the lines' texts as shown (see Stato::dettagli).
        const auto colonna = [](const char *campo, const QString &titolo, int banda, int larghezza, bool numero) {
            ui::GridColumn c;
            c.name = QStringLiteral("DBG_DET") + QLatin1String(campo);
            c.field = QString::fromLatin1(campo);
            c.caption = titolo;
            c.band = banda;
            c.width = larghezza;
            c.readOnly = true;
            c.canGroup = false;
            if (numero)
                c.alignment = Qt::AlignRight | Qt::AlignVCenter;
            return c;
        };
        std::vector<ui::GridColumn> colonne{colonna("ARTICOLO", QStringLiteral("Articolo"), 0, 110, false),
                                            colonna("DESC", QStringLiteral("Descrizione"), 1, 260, false),
                                            colonna("UM", QStringLiteral("Um"), 1, 40, false),
                                            colonna("IVA", QStringLiteral("Iva"), 1, 40, false),
                                            colonna("QTA", QStringLiteral("Qtà"), 1, 80, true),
                                            colonna("PREZZO", QStringLiteral("Prezzo"), 1, 90, true),
                                            colonna("IMPORTO", QStringLiteral("Importo"), 1, 100, true),
                                            colonna("SCONTO1", QStringLiteral("1"), 2, 45, true),
                                            colonna("SCONTO2", QStringLiteral("2"), 2, 45, true),
                                            colonna("SCONTOLIST", QStringLiteral("Listino"), 2, 55, true)};
        DBG_DETRighe = new ui::RowsetModel(std::move(colonne), DBG_DET);
    }
    DBG_DET->setGridModel(DBG_DETRighe);
    DBG_DET->setBands(
        {{QStringLiteral("Codice")}, {QStringLiteral(" Dettaglio Documento")}, {QStringLiteral("% Sconti")}});
    DBG_DET->hide();
    lis->addWidget(divisore, 1);
    auto *comandi = new QWidget(dxTS_LISTA);
    auto *riga2 = new QHBoxLayout(comandi);
    riga2->setContentsMargins(2, 2, 2, 2);
    TB_SELE = bottone(comandi, riga2, "TB_SELE", " Selezione", "");
    TB_DET = bottone(comandi, riga2, "TB_DET", " Attiva Dettagli", "");
    TB_VISXML = bottone(comandi, riga2, "TB_VISXML", " Visualizza la Fattura XML", "");
    TB_GENXML =
        bottone(comandi, riga2, "TB_GENXML", " Genera la Fattura XML", "Genera il file Fattura Elettronica (XML)");
    TB_MODCLI = bottone(comandi, riga2, "TB_MODCLI", " Modifica Cliente", "");
    riga2->addStretch();
    lis->addWidget(comandi);
    connect(TB_SELE, &QToolButton::clicked, this, [this] { TB_SELEClick(); });
    connect(TB_DET, &QToolButton::clicked, this, [this] { TB_DETClick(); });
    connect(TB_VISXML, &QToolButton::clicked, this, [this] { TB_VISXMLClick(); });
    connect(TB_GENXML, &QToolButton::clicked, this, [this] { TB_GENXMLClick(); });
    connect(TB_MODCLI, &QToolButton::clicked, this, [this] { TB_MODCLIClick(); });
    DX_DOCUMENTO->addPage(dxTS_LISTA, QStringLiteral("Lista documenti"));

    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    layout->addWidget(ProgressBar);
    SB_INFO = new ui::StatusBar(this);
    SB_INFO->setPanels({350, 50});
    layout->addWidget(SB_INFO);
    Imposta_griglia_lista(*this);
    resize(1200, 700);
    onClose([this, stato = m] {
        stato->chiudi();
        if (FM_SEGENDPA == this)
            FM_SEGENDPA = nullptr;
    });
    FM_SEGENDPA = this;
}

TFM_SEGENDPA::~TFM_SEGENDPA()
{
    if (FM_SEGENDPA == this)
        FM_SEGENDPA = nullptr;
}

Tabella &TFM_SEGENDPA::Lista()
{
    return m->fatele;
}

bool TFM_SEGENDPA::formShow()
{
    if (!m->apri())
        return false;
    const Impostazioni_invio_xml i = Leggi_impostazioni_invio_xml(Sessione_corrente().Identificativo_fiscale_ditta);
    Cartella_interscambio = i.cartella;
    Tipo_invio = i.tipo;
    Email_invio = i.email;
    m->modello = Carica_modello_report(m->riepilogo, QStringLiteral("Fatture - Invio XML.rtm"));
    Pulizia_video();
    return true;
}

void TFM_SEGENDPA::Pulizia_video()
{
    QApplication::restoreOverrideCursor();
    DX_DOCUMENTO->setPageVisible(dxTS_DATI, true);
    DX_DOCUMENTO->setCurrentPage(dxTS_DATI);
    DX_DOCUMENTO->setPageVisible(dxTS_LISTA, false);
    DBG_LIS->attachTable(nullptr);
    // The lines are copied into DBG_DET (no scope on FATMOV to switch off);
    // hiding it hides the splitter's handle with it.
    DBG_DETRighe->setRows({});
    DBG_DET->hide();
    Pulisci_form(this);
    m->svuota();
    Codice_trasmittente = m->codice_trasmittente();
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    TB_CONF->show();
    TB_DET->setProperty("tag", 0);
    TB_DET->setText(QStringLiteral(" Attiva Dettagli"));
    TB_INVIO->hide();
    ProgressBar->setValue(0);
    Lista_in_preparazione = true;
    CB_TIPO->setCurrentIndex(std::clamp(Tipo_invio, 0, 7));
    ED_AREAINT->setText(Cartella_interscambio);
    ED_EMAIL->setText(Email_invio);
    QDate prima, ultima;
    m->estremi_date(prima, ultima);
    ME_DATAINI->setDate(prima);
    ME_DATAFIN->setDate(ultima);
    ME_DATAINI->setFocus();
}

bool TFM_SEGENDPA::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // Enter in the lines goes back to the list.
    if (w == DBG_DET && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        if (DBG_LIS->isEnabled())
            DBG_LIS->setFocus();
        return true;
    }
    if (DX_DOCUMENTO->currentPage() != dxTS_DATI || !Campo_selezione(w))
        return false;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (w == ME_DATAFIN || w == ED_EMAIL)
            ME_DATAINI->setFocus();
        else if (w == ME_DATAINI || w == CB_TIPO || w == ED_AREAINT)
            focusNextChild();
        else
            return false;
        return true;
    case Qt::Key_F4:
        Pulizia_video();
        return true;
    case Qt::Key_F10:
        TB_ELABORAClick();
        return true;
    default:
        return false;
    }
}

bool TFM_SEGENDPA::Campo_selezione(QWidget *w) const
{
    return w == ME_DATAINI || w == ME_DATAFIN || w == CB_TIPO || w == ED_AREAINT || w == ED_EMAIL;
}

void TFM_SEGENDPA::enterEdit(QWidget *w)
{
    if (Campo_selezione(w))
        Colora_campo(w, false);
}

void TFM_SEGENDPA::exitEdit(QWidget *w)
{
    if (!Campo_selezione(w))
        return;
    Colora_campo(w, true);
    auto *d = dynamic_cast<ui::DateEdit *>(w);
    // An untouched date is the valid preset or was checked when it was
    // typed: checking it again on every exit changes nothing.
    if (!d || d->isEmptyDate())
        return;
    const QString t = Completa_data(d->dateText());
    if (!Controllo_data(t, true, false)) {
        d->setDateText(ui::DateEdit::kEmpty);
        d->setFocus();
        return;
    }
    d->setDateText(t);
}

void TFM_SEGENDPA::TB_ELABORAClick()
{
    if (!TB_CONF->isVisible())
        return;
    Verifica_fattura_elettronica v;
    v.ditta = &m->ditta;
    v.chiedi = true;
    v.periodo = true;
    v.chiusura = QStringLiteral("Impossibile proseguire.");
    if (!Controllo_dati_fattura_elettronica(v).isEmpty())
        return;
    Cartella_interscambio = ED_AREAINT->text().trimmed();
    Tipo_invio = CB_TIPO->currentIndex();
    Email_invio = ED_EMAIL->text().trimmed();
    if (Cartella_interscambio.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! \n\nCARTELLA DI INTERSCAMBIO PER LA GENERAZIONE DEI FILE\n"
                                        "FATTURE ELETTRONICHE XML o ZIP NON SPECIFICATA."));
        return;
    }
    if (!QDir(Cartella_interscambio).exists()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! \n\nCARTELLA DI INTERSCAMBIO PER LA GENERAZIONE DEI FILE\n"
                                        "FATTURE ELETTRONICHE XML o ZIP INESISTENTE."));
        return;
    }
    if (Tipo_invio >= 2 && Tipo_invio <= 5) {
        if (Email_invio.isEmpty()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! \n\nEMAIL PER INVIO DEI FILE FATTURE ELETTRONICHE XML o "
                                            "ZIP\nNON SPECIFICATA."));
            return;
        }
        if (!Controllo_email(Email_invio))
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! \n\nL'EMAIL PER INVIO DEI FILE FATTURE ELETTRONICHE XML "
                                            "o ZIP\nPOTREBBE ESSERE ERRATA."));
    }
    Scrivi_impostazioni_invio_xml(Sessione_corrente().Identificativo_fiscale_ditta,
                                  {Cartella_interscambio, Email_invio, Tipo_invio});
    const QDate inizio = Controllo_data(ME_DATAINI->dateText(), false, true) ? ME_DATAINI->date() : QDate();
    const QDate fine = Controllo_data(ME_DATAFIN->dateText(), false, true) ? ME_DATAFIN->date() : QDate();
    m->istantanea_ditta();
    TB_CONF->hide();
    const int esito = m->seleziona(*this, inizio, fine);
    if (esito > 0 && ElaboraDATI())
        return;
    if (esito == 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Documenti inesistenti con le selezioni impostate."));
    SB_INFO->setPanelText(0, QString());
    Pulizia_video();
}

bool TFM_SEGENDPA::ElaboraDATI()
{
    if (!m->verifica(*this))
        return false;
    Mostra_lista();
    return true;
}

void TFM_SEGENDPA::Mostra_lista()
{
    ProgressBar->setValue(0);
    DBG_LIS->attachTable(&m->fatele);
    DX_DOCUMENTO->setPageVisible(dxTS_LISTA, true);
    DX_DOCUMENTO->setCurrentPage(dxTS_LISTA);
    DX_DOCUMENTO->setPageVisible(dxTS_DATI, false);
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    Lista_in_preparazione = false;
    if (DBG_LIS->rowCount() > 0)
        DBG_LIS->goToRow(0);
    Riga_corrente();
    TB_CONF->hide();
    TB_INVIO->show();
    DBG_LIS->setFocus();
}

void TFM_SEGENDPA::Riga_corrente()
{
    if (Lista_in_preparazione)
        return;
    const uint32_t r = DBG_LIS->currentRecNo();
    if (r == 0)
        return;
    Tabella &f = m->fatele;
    f.Go(r);
    const Stato_riga s = Stato_riga_fatele(f);
    const bool inviata = s == Stato_riga::Inviata;
    QString errore;
    if (inviata) {
        PN_ERRORE->setText(QStringLiteral("- DOCUMENTO GIA' INVIATO"));
    } else {
        const QString sigla = f.GetTrimString("SIGLAXML");
        if (f.GetLogical("ERRORE"))
            errore = QStringLiteral("- CLIENTE, CAUSALE O PAGAMENTO INESISTENTI");
        else if (sigla.isEmpty())
            errore = QStringLiteral("- FILE XML DA GENERARE ");
        else if (!f.GetLogical("FILEXML"))
            errore = QStringLiteral("- FILE XML INESISTENTE ");
        if (!f.GetTrimString("ERRXML").isEmpty())
            errore += QStringLiteral("- INCONGRUENZA DATI TRA FATTURA E FILE XML ");
        // The schema check's finding, told only: the tick does not read it.
        if (!f.GetTrimString("ERRXSD").isEmpty())
            errore += QStringLiteral("- FILE XML NON CONFORME ALLO SCHEMA : ") + f.GetTrimString("ERRXSD") +
                      QStringLiteral(" ");
        if (!f.GetTrimString("ERRCLI").isEmpty())
            errore += QStringLiteral("- ERRORE CLIENTE : ") + f.GetTrimString("ERRCLI");
        PN_ERRORE->setText(errore);
    }
    QPalette p = PN_ERRORE->palette();
    p.setColor(QPalette::Window, errore.isEmpty() ? palette().color(QPalette::Button) : ui::bgrColor(11383292));
    PN_ERRORE->setPalette(p);
    const QString sigla = f.GetTrimString("SIGLAXML");
    TB_MODCLI->setVisible(!inviata);
    TB_VISXML->setVisible(!sigla.isEmpty() && (f.GetLogical("FILEXML") || inviata));
    TB_GENXML->setVisible(!inviata &&
                          (sigla.isEmpty() || !f.GetLogical("FILEXML") || !f.GetTrimString("ERRXML").isEmpty()));
    if (!sigla.isEmpty()) {
        TB_GENXML->setText(QStringLiteral(" Genera/Ripristina Fattura XML"));
        TB_GENXML->setToolTip(QStringLiteral("Genera un Nuovo file per la Fattura Elettronica (XML)\nassegnando una "
                                             "nuova Sigla oppure lasciando quella già\nesistente"));
    } else {
        TB_GENXML->setText(QStringLiteral(" Genera la Fattura XML"));
        TB_GENXML->setToolTip(QStringLiteral("Genera il file Fattura Elettronica (XML)"));
    }
    if (DBG_DET->isVisible()) {
        SB_INFO->setPanelText(0, QStringLiteral(" Documento n° ") + QString::number(f.GetInteger("NUMERO")) +
                                     QStringLiteral(" del ") + Data_testo(f.GetDate("DATA")));
        SB_INFO->setPanelText(1, QStringLiteral(" ") + f.GetTrimString("RAG_SOC"));
        m->dettagli(*this);
    }
}

void TFM_SEGENDPA::SelezionaDET(bool interattivo, bool seleziona)
{
    Tabella &f = m->fatele;
    if ((interattivo && f.GetLogical("SELEZIONA")) || (!interattivo && !seleziona)) {
        f.ReplaceLogical("SELEZIONA", false);
        f.Commit();
        return;
    }
    static const char *const kMotivi[] = {
        "ATTENZIONE ! Documento già inviato.",
        "ATTENZIONE !\n\nCliente, Causale o Pagamento inesistente.",
        "ATTENZIONE !\n\nFile XML non ancora generato.",
        "ATTENZIONE !\n\nFile XML associato alla Fattura, inesistente.",
        "ATTENZIONE !\n\nDati diversi tra Ditta, Cliente, Fattura e Fattura Elettronica XML.",
    };
    bool passa = true;
    const Stato_riga s = Stato_riga_fatele(f);
    if (s != Stato_riga::Inviabile && s != Stato_riga::Errore_cliente) {
        passa = false;
        if (interattivo)
            Mostra_messaggio(QString::fromUtf8(kMotivi[int(s)]));
    } else {
        Verifica_fattura_elettronica v;
        v.clienti = &m->clienti;
        v.record_cliente = uint32_t(std::max(0, f.GetInteger("PUNTACLI")));
        v.chiedi = true;
        v.periodo = In_periodo_fatture_elettroniche(f.GetDate("DATA"));
        v.silenzioso = !interattivo;
        passa = v.record_cliente > 0 && Controllo_dati_fattura_elettronica(v).isEmpty();
    }
    f.ReplaceLogical("SELEZIONA", passa);
    f.Commit();
}

void TFM_SEGENDPA::TB_SELEClick()
{
    const int r =
        Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nSarà possibile selezionare in automatico tutti i "
                                          "documenti senza errori\noppure diselezionare tutti i "
                                          "documenti.\n\nCosa fare ?"),
                           QStringLiteral(" Verifica "),
                           {QStringLiteral("Diseleziona"), QStringLiteral("Seleziona"), QStringLiteral("Abbandona")});
    // Only "Abbandona" leaves the rows alone; the box closed deselects.
    if (r == 3)
        return;
    const bool seleziona = r == 2;
    Lista_in_preparazione = true;
    DBG_LIS->attachTable(nullptr);
    {
        ui::LongOperation op(QStringLiteral(" Fattura Elettronica "), SB_INFO);
        op.setQuestion(QStringLiteral("Si vuole abbandonare ?"));
        Tabella &f = m->fatele;
        ProgressBar->setMaximum(int(f.RecCount()));
        int n = 0;
        for (f.GoTop(); !f.Eof(); f.Skip()) {
            if (op.step(QStringLiteral(" Verifica Documenti in corso ...")))
                break;
            ProgressBar->setValue(++n);
            SelezionaDET(false, seleziona);
        }
    }
    ProgressBar->setValue(0);
    Mostra_lista();
}

void TFM_SEGENDPA::TB_DETClick()
{
    const bool attiva = TB_DET->property("tag").toInt() == 0;
    TB_DET->setProperty("tag", attiva ? 1 : 0);
    TB_DET->setText(attiva ? QStringLiteral(" Disattiva Dettagli") : QStringLiteral(" Attiva Dettagli"));
    DBG_DET->setVisible(attiva);
    if (attiva)
        Riga_corrente();
    else
        DBG_DETRighe->setRows({});
}

void TFM_SEGENDPA::TB_VISXMLClick()
{
    const uint32_t r = DBG_LIS->currentRecNo();
    if (r == 0)
        return;
    Tabella &f = m->fatele;
    f.Go(r);
    const QString file = File_xml_riga(f, Codice_trasmittente);
    if (file.isEmpty() || !QFile::exists(file)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDocumento XML inesistente."));
        return;
    }
    Apri_browser(file, true);
}

void TFM_SEGENDPA::JvImageSquare2Click()
{
    if (m->modello) {
        m->ditta.GoTop();
        auto pp_ditta = report::tablePipeline(QStringLiteral("PP_DITTA"), m->ditta, true);
        auto pp_lista = report::tablePipeline(QStringLiteral("PP_LISTA"), m->fatele);
        m->riepilogo.attach(pp_ditta.get());
        m->riepilogo.attach(pp_lista.get());
        m->riepilogo.showDesigner(true);
        m->riepilogo.detach(pp_lista.get());
        m->riepilogo.detach(pp_ditta.get());
    }
    Pulizia_video();
}

void TFM_SEGENDPA::TB_MODCLIClick()
{
    const uint32_t r = DBG_LIS->currentRecNo();
    if (r == 0 || !Apri_cliente)
        return;
    m->fatele.Go(r);
    const int cliente = m->fatele.GetInteger("PUNTACLI");
    if (cliente <= 0)
        return;
    if (Apri_cliente(cliente) > 0 && !ElaboraDATI())
        Pulizia_video();
}

void TFM_SEGENDPA::TB_GENXMLClick()
{
    const uint32_t r = DBG_LIS->currentRecNo();
    if (r == 0)
        return;
    if (Fatture_abilitate && !Fatture_abilitate()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nUTENTE non abilitato alla modifica dei documenti."));
        return;
    }
    Tabella &f = m->fatele;
    f.Go(r);
    struct Fine
    {
        TFM_SEGENDPA &f;
        ~Fine()
        {
            f.SB_INFO->setPanelText(0, QString());
            f.SB_INFO->setPanelText(1, QString());
        }
    } fine{*this};
    ui::BusyCursor cursore;
    SB_INFO->setPanelText(0, QStringLiteral(" Generazione Fattura XML in corso."));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    const QDate data = f.GetDate("DATA");
    const QString pdf = Cartella_documenti(data, QStringLiteral("FATTURE"), false);
    const QString xml = Cartella_documenti_xml(data, false);
    if (pdf.isEmpty() || xml.isEmpty())
        return;
    const QString sigla = f.GetTrimString("SIGLAXML");
    bool nuova = false;
    if (!sigla.isEmpty()) {
        const int scelta = Messaggio_pulsanti(
            QStringLiteral("ATTENZIONE !\n\nSIGLA XML : ") + sigla +
                QStringLiteral(
                    "\n\nAl documento è stata già assegnata una sigla XML.\n\nSI RICORDA CHE NEL SISTEMA SDI "
                    "NON POSSONO COESISTERE FILE\nDI FATTURA ELETTRONICA CON LA STESSA NOMENCLATURA: TALI "
                    "FILE\nSE INVIATI VENGONO AUTOMATICAMENTE SCARTATI.\n\nE' possibile quindi mantenere la "
                    "sigla solo se il file\nNON E' MAI STATO INVIATO AL SISTEMA DI INTERSCAMBIO.\n\nIn "
                    "caso contrario è OBBLIGATORIO assegnarne una nuova.\n\nPer la Generazione/Ripristino "
                    "di un file Fattura Elettronica XML\nverrà richiamata la Gestione Fatture : basterà "
                    "solamente confermare\nil documento per rigenerare il file XML e l'allegato di "
                    "stampa\ndella fattura in PDF.\n\nCosa fare ?"),
            QStringLiteral(" Verifica "),
            {QStringLiteral("Assegna nuova Sigla"), QStringLiteral("Mantieni la Sigla"), QStringLiteral("Abbandona")});
        if (scelta != 1 && scelta != 2)
            return;
        nuova = scelta == 1;
    }
    Verifica_fattura_elettronica v;
    v.clienti = &m->clienti;
    v.record_cliente = uint32_t(std::max(0, f.GetInteger("PUNTACLI")));
    v.chiedi = true;
    v.periodo = In_periodo_fatture_elettroniche(data);
    v.chiusura = QStringLiteral("Impossibile generare un nuovo File XML.");
    if (v.record_cliente == 0 || !Controllo_dati_fattura_elettronica(v).isEmpty())
        return;
    const QString nome_pdf = Nome_pdf_fattura(f.GetInteger("NUMERO"), data, f.GetTrimString("SEZIONALE"),
                                              f.GetInteger("CONTADOC"), f.GetTrimString("TIPO_CAUSA"));
    if (!nome_pdf.isEmpty()) {
        const QString vecchio = Trova_file_senza_maiuscole(pdf, nome_pdf);
        if (!vecchio.isEmpty() && !QFile::remove(vecchio)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNon è stato possibile eliminare il file di stampa del\n"
                                            "documento in PDF precedentemente creato.\n\nImpossibile generare il "
                                            "file Fattura XML."));
            return;
        }
    }
    const uint32_t fattura = uint32_t(std::max(0, f.GetInteger("PUNTAFAT")));
    if (nuova && !m->libera_sigla(fattura)) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nImpossibile generare il file per la Fattura Elettronica XML."));
        return;
    }
    // The invoice form writes the XML and the PDF when the user confirms it.
    if (Apri_fattura)
        Apri_fattura(fattura);
    if (!ElaboraDATI())
        Pulizia_video();
}

} // namespace vorn
