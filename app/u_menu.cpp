/*
 * Runs the main window: it builds the menus and the side bar, prepares the session and opens the
 * current company. Menu items come from a table and start disabled; the Registra_form functions
 * attach handlers by name, and both a menu click and a side bar click end in Esegui_gestore.
 * Conditions kept beside the handlers are evaluated again whenever a menu opens. The first showing
 * of the window calls Mostra, which reads the work area, opens the company and applies the user's
 * saved look. Closing goes through closeEvent, which stops the timer, closes the other windows and
 * then the tables. Sessione_corrente() is the state shared by all these steps.
 */
#include "app/u_menu.h"

#include "app/aggiornamento.h"
#include "app/avvio.h"
#include "app/menu_voci.h"
#include "app/u_setupemail.h"
#include "einvoice/file_fattura.h"
#include "lib/anagrafiche/giacenze_negozi.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/posta/posta.h"
#include "lib/schema/installation.h"
#include "lib/schema/password_utenti.h"
#include "platform/ini/ini_file.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/app_hooks.h"
#include "platform/ui/column_menu.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/menu_keys.h"
#include "platform/ui/services.h"
#include "platform/ui/side_bar.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QLocale>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>
#include <exception>

namespace vorn {

TFM_MENU *FM_MENU = nullptr;
QString Scheda_articolo;
int Scheda_mmcc_cliente = 0, Scheda_ssss_cliente = 0, Scheda_deposito = 0, Scheda_mmcc_fornitore = 0,
    Scheda_ssss_fornitore = 0;

int Form_aperte()
{
    return ui::formsOpen();
}

// True when the form may not open. The open-forms counter is raised by the
// form itself when it is bound after this check, and lowered when it closes.
bool Verifica_apertura_form(bool verifica_revisione)
{
    // The company comes first, because without it the later checks have nothing to refer to. Each
    // refusal shows its own message, so a caller only has to give up when the answer is true.
    if (Sessione_corrente().Area_1.trimmed().isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare la Ditta di lavoro"));
        return true;
    }
    if (Sessione_corrente().Area_dati.trimmed().isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Area dati principale non inizializzata"));
        return true;
    }
    // The revision is compared only on request; a caller that passes false can open its form even
    // on archives of another revision.
    if (verifica_revisione && Revisione_diversa()) {
        Mostra_messaggio(Messaggio_revisione());
        return true;
    }
    return false;
}

// Background of the main window: the picture (built-in: a soft gradient with
// the product's name), stretched or centred, and the company's title. The
// built-in picture is drawn, not copied: putting it back needs no copy.
class Sfondo_menu : public QWidget
{
public:
    explicit Sfondo_menu(QWidget *parent) : QWidget(parent) { setObjectName(QStringLiteral("Image1")); }
    QPixmap immagine; // null = built-in
    // estesa wins over centrata, which counts only for a picture drawn at its own size. nascosta
    // wins over both and hides the built-in picture too, leaving the plain gradient.
    bool estesa = true, centrata = false, nascosta = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor(0xF4, 0xF7, 0xFB));
        g.setColorAt(1, QColor(0xD9, 0xE4, 0xF0));
        // The gradient is painted first in every case: it is the whole background when the picture
        // is hidden, and it fills the space around a picture smaller than the window.
        p.fillRect(rect(), g);
        if (nascosta)
            return;
        if (!immagine.isNull()) {
            if (estesa) {
                // Drawing into the whole rectangle scales the picture to the window without
                // keeping its proportions.
                p.drawPixmap(rect(), immagine);
            } else {
                // Half the picture's size is taken from the middle point. In an 800 x 600 area the
                // centre is (399, 299), so a 200 x 100 picture starts at (299, 249). A picture
                // larger than the window gets a negative start and is cut evenly on both sides.
                const QPoint at =
                    centrata ? rect().center() - QPoint(immagine.width() / 2, immagine.height() / 2) : QPoint(0, 0);
                p.drawPixmap(at, immagine);
            }
            return;
        }
        // Built-in picture: a wide band with the product's name.
        const QRect banda(0, height() / 3, width(), 120);
        QLinearGradient b(banda.topLeft(), banda.topRight());
        b.setColorAt(0, QColor(0x1F, 0x4E, 0x79));
        b.setColorAt(1, QColor(0x2E, 0x75, 0xB6));
        p.fillRect(banda, b);
        p.setPen(Qt::white);
        QFont f = font();
        f.setPointSize(34);
        f.setBold(true);
        p.setFont(f);
        // The band is 120 high and is shared by two texts: the name sits at the bottom of the
        // upper 80, the line below it starts at 80. Changing the height means changing these
        // offsets as well.
        p.drawText(banda.adjusted(40, 0, 0, -40), Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("VORN"));
        f.setPointSize(12);
        f.setBold(false);
        p.setFont(f);
        p.drawText(banda.adjusted(44, 80, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                   QStringLiteral("Magazzino, documenti e fatturazione"));
        p.setPen(QColor(0x1F, 0x4E, 0x79));
        f.setPointSize(13);
        f.setBold(true);
        p.setFont(f);
        const QString ditta = Sessione_corrente().Ragione_sociale_ditta.isEmpty()
                                  ? QStringLiteral("Nessuna area di lavoro selezionata")
                                  : Sessione_corrente().Ragione_sociale_ditta;
        // The texts below the band hang from its bottom edge. With a window 600 high the band runs
        // from 200 to 319, the company is written from 343 and the year line from 373, just under
        // the company's 30 pixels.
        p.drawText(QRect(40, banda.bottom() + 24, width() - 80, 30), Qt::AlignLeft, ditta);
        // The constructor sets the year to 0, so this line stays out until a work year is known.
        if (Sessione_corrente().Anno_lavoro > 0) {
            f.setBold(false);
            f.setPointSize(11);
            p.setFont(f);
            p.drawText(QRect(40, banda.bottom() + 54, width() - 80, 24), Qt::AlignLeft,
                       QStringLiteral("Esercizio %1  -  Operatore : %2")
                           .arg(Sessione_corrente().Anno_lavoro)
                           .arg(Sessione_corrente().Nome_utente));
        }
    }
};

namespace {

// A side bar entry: the text shown and the action name that the bar hands back on a click.
// Voce_di_azione turns that name into the name of a menu item.
struct Voce_barra
{
    const char *caption;
    const char *azione;
};
struct Gruppo_barra
{
    const char *caption;
    std::vector<Voce_barra> voci;
};

// Besides filling the side bar, this list decides which names Esegui_azione_menu accepts, so an
// action added here becomes both visible and callable. It is built once, on first use, and
// returned by reference.
const std::vector<Gruppo_barra> &gruppiBarra()
{
    static const std::vector<Gruppo_barra> g = {
        {"documenti",
         {{"carico e scarico", "menu_gesmov"},
          {"fatture e note di credito", "menu_gesfat"},
          {"vendita banco", "menu_GESVFB"},
          {"ricevute fiscali", "menu_gesric"},
          {"documenti di trasporto", "menu_gesddt"},
          {"ordini clienti", "menu_gesorc"},
          {"preventivi clienti", "menu_gespre"},
          {"ordini fornitori", "menu_gesorf"},
          {"preventivi fornitori", "menu_gesofffor"},
          {"fatturazione differita", "menu_gesftr"},
          {"tagliandi di assistenza", "menu_gestag"},
          {"scheda officina", "menu_gesoff"},
          {"contratti", "menu_gescon"}}},
        {"gestioni",
         {{"articoli", "menu_gesart"},
          {"codici vari", "menu_gesartvar"},
          {"status e categorie articoli", "menu_segesstamag"},
          {"tipi prodotto", "menu_segestippro"},
          {"clienti", "menu_gescli"},
          {"fornitori", "menu_gesfor"},
          {"vettori", "menu_gesvet"},
          {"agenti", "menu_gesage"},
          {"pagamenti", "menu_gespag"},
          {"causali di magazzino", "menu_gescau"},
          {"lavagne", "menu_segeslav"},
          {"archivi", "menu_gestar"},
          {"mezzi", "menu_gesmez"},
          {"meccanici", "menu_gesmec"},
          {"gruppi", "menu_gesgru"}}},
        {"liste",
         {{"articoli", "menu_sslisart"},
          {"listino / catalogo", "menu_listino"},
          {"inventario", "menu_inventario"},
          {"schede articoli", "menu_schedeart"},
          {"fatture e note di credito", "menu_listafatture"},
          {"documenti di trasporto", "menu_listaddt"},
          {"ordini clienti", "menu_listaordcli"},
          {"ordini fornitori", "menu_listaordfor"},
          {"movimenti", "menu_listamovimenti"},
          {"mezzi", "menu_sslismez"},
          {"clienti", "menu_ssliscli"},
          {"fornitori", "menu_sslisfor"},
          {"agenti", "menu_sslisage"}}},
        {"varie",
         {{"selezione area di lavoro", "menu_sceltaditta"},
          {"adattamento revisione", "menu_adatta"},
          {"revisione indici", "menu_rigene"},
          {"salvataggio dati", "menu_copiaditta"},
          {"assistenza telematica", "menu_assistenza"}}},
    };
    return g;
}

// The remainder keeps the index inside the four icons: a fifth group, index 4, would get the first
// icon again.
QIcon iconaGruppo(int gruppo)
{
    static const QStyle::StandardPixmap icone[] = {QStyle::SP_FileIcon, QStyle::SP_DirIcon,
                                                   QStyle::SP_FileDialogDetailedView, QStyle::SP_ComputerIcon};
    return QApplication::style()->standardIcon(icone[gruppo % 4]);
}

// Gives six upper-case hex digits without the "#", each part padded to two: red 5, green 160, blue
// 255 becomes "05A0FF". The same text serves the ini file and, with "#" put in front, the style
// sheets; daRgb reads it back.
QString rgb(const QColor &c)
{
    return QStringLiteral("%1%2%3")
        .arg(c.red(), 2, 16, QLatin1Char('0'))
        .arg(c.green(), 2, 16, QLatin1Char('0'))
        .arg(c.blue(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

// The reverse of rgb. The colour is assigned only when all three parts convert, so on false the
// caller's value is untouched; CaricaImpostazioniMenu relies on this to keep the current look when
// a saved text is malformed.
bool daRgb(const QString &t, QColor &c)
{
    if (t.size() != 6)
        return false;
    bool ok1, ok2, ok3;
    const int r = t.mid(0, 2).toInt(&ok1, 16), g = t.mid(2, 2).toInt(&ok2, 16), b = t.mid(4, 2).toInt(&ok3, 16);
    if (!ok1 || !ok2 || !ok3)
        return false;
    c = QColor(r, g, b);
    return true;
}

// The program's logo: the name on a blue rounded band.
QPixmap Immagine_logo()
{
    QPixmap px(96, 32);
    px.fill(Qt::transparent);
    QPainter p(&px);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1F, 0x4E, 0x79));
    // The half-pixel inset keeps the smoothed edge inside the 96 x 32 pixmap: from 0.5 the band
    // ends at 95.5 and 31.5.
    p.drawRoundedRect(QRectF(0.5, 0.5, 95, 31), 6, 6);
    QFont f = QApplication::font();
    f.setPointSize(14);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(px.rect(), Qt::AlignCenter, QStringLiteral("VORN"));
    return px;
}

// The default look: start and end of the side bar's gradient, then the status band. The
// constructor, the restore command and the loading of settings with missing colours all fall back
// on these three.
const QColor kInizio(0xFF, 0xFF, 0xFF), kFine(0xDC, 0xE6, 0xF2), kBanda(0xEE, 0xF2, 0xF7);

// A ready-made look. file is a bare name looked up in the CONFIG folder, and the three colours
// must be exactly six hex digits, because the preset's action does not check the result of daRgb.
struct Preimpostato
{
    const char *caption, *file, *inizio, *fine, *banda;
};
// The size is tied to the loop in the constructor, which creates MF_S1 to MF_S37 by position.
// Inserting a row shifts the names of all the following ones; adding one needs the array size, the
// loop limit and the column break looked at together.
const Preimpostato kPreimpostati[37] = {
    {"frattali", "A_007.JPG", "FFFFB9", "D1D1D1", "FFFFD5"},
    {"foglie", "F_001.JPG", "CAFFE4", "D1D1D1", "FFFFD5"},
    {"bosco", "F_002.JPG", "BBBB00", "F8F8F8", "E2E2E2"},
    {"fiori", "F_003.JPG", "FFCCFF", "F8F8F8", "F8F8F8"},
    {"fiori", "N_011.JPG", "FEFFFF", "F8F8F8", "FEFFFF"},
    {"auto", "N_012.JPG", "FFFFFE", "C0C0C0", "DBDBDB"},
    {"auto sportiva", "M_006.JPG", "FFBFBF", "FFBBBB", "FFCACA"},
    {"isola", "V_002.JPG", "80FFFF", "F8F8F8", "F8F8F8"},
    {"stelle", "V_003.JPG", "F8F8F8", "E1FFFF", "D7FFFF"},
    {"vacanza", "V_005.JPG", "DCDDB9", "E1FFFF", "D5D2B5"},
    {"caramelle", "D_006.JPG", "FFFF00", "E1FFFF", "E1FFE1"},
    {"dolce", "D_010.JPG", "F8F8F8", "FFE4CA", "D5D2B5"},
    {"neve", "N_001.JPG", "F8F8F8", "C0C0C0", "E1FFE1"},
    {"tramonto", "N_002.JPG", "FF8040", "F8F8F8", "F8F8F8"},
    {"ponte", "N_003.JPG", "F8F8F8", "C1FFC1", "D5FFD5"},
    {"panchina", "N_004.JPG", "FFDDEE", "C1FFC1", "FFD7EB"},
    {"fiume", "N_005.JPG", "F8F8F8", "FFFF80", "FFFFDD"},
    {"lago", "N_006.JPG", "FFECF5", "F3F3F3", "EAEAEA"},
    {"natale", "N_007.JPG", "C0C0C0", "FBFBFB", "FFDFDF"},
    {"ramo", "F_004.JPG", "CAFFE4", "D1D1D1", "FFFFD5"},
    {"auto d'epoca", "N_008.JPG", "515151", "FFBBBB", "7F7F7F"},
    {"frecce", "N_009.JPG", "D1D1A5", "F8F8F8", "E6E6CC"},
    {"girasole", "N_010.JPG", "0080FF", "FFFF00", "BFFFBF"},
    {"occhi blu", "N_019.JPG", "D1D1A5", "F8F8F8", "E6E6CC"},
    {"maldive", "N_013.JPG", "FEFFFF", "CAFFFF", "D7FFFF"},
    {"tela", "N_014.JPG", "FFFFCA", "D7FFD7", "FFFFD5"},
    {"dessert", "N_015.JPG", "E7CBD8", "FFFFFE", "E7CBD8"},
    {"sushi", "N_016.JPG", "FFFEFF", "804000", "FFDFBF"},
    {"supersonic", "N_017.JPG", "C0C0C0", "FEFFFF", "CDCDCD"},
    {"aspettando ...", "N_018.JPG", "FFFEFF", "FFFFFE", "FEFFFF"},
    {"punta cana", "V_010.JPG", "D2FFE9", "FFFFFE", "EAEAEA"},
    {"caraibi", "V_011.JPG", "FFFFFF", "BBFFFF", "FEFFFF"},
    {"scozia", "V_012.JPG", "C0C0C0", "FFFFFF", "FEFFFF"},
    {"castello", "V_013.JPG", "C0C0C0", "FFFFFF", "FEFFFF"},
    {"oceano indiano", "V_014.JPG", "C0C0C0", "FFFFFF", "FEFFFF"},
    {"new york", "V_015.JPG", "DCFCF9", "FFFFFF", "EAE9ED"},
    {"andamane", "V_016.JPG", "EDF3E4", "FFFFFF", "EAE9ED"},
};

} // namespace

// The order matters: session values and start-up settings first, then the menus, then the widgets,
// then the handlers, which need the menu items, and last the side bar and the user's rights. No
// company is opened here; that waits for the first showing of the window.
TFM_MENU::TFM_MENU(QWidget *parent) : QMainWindow(parent)
{
    Sessione &sessione = Sessione_corrente();
    // Set while the window is still being built, so whoever reaches the menu through it during
    // construction may find parts not yet created. The destructor takes it back.
    FM_MENU = this;
    setObjectName(QStringLiteral("FM_MENU"));
    // The menus' font, for the whole run.
    const QFont mf(QStringLiteral("Calibri"), 11);
    QApplication::setFont(mf, "QMenuBar");
    QApplication::setFont(mf, "QMenu");
    menuBar()->setFont(mf);

    // Creation: program folder, waiting updater, formats, administrator,
    // start-up ini, margins, counter, options, rights, side bar.
    if (sessione.Cartella_programma.isEmpty())
        sessione.Cartella_programma = Cartella_programma_predefinita();
    sessione.Modo_scrittura_ditta = 0;
    // Year 0 stands for no company chosen yet, and paintEvent leaves out the year line for it.
    sessione.Anno_lavoro = 0;
    // Italian formats for the run. Two-digit years are completed only by
    // Completa_data, with its own rule; every other date text needs four
    // digits. Money texts come from the program's own helpers, not the locale.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    sessione.Terminale_import = 1;
    // The login upper-cases what is typed: compare the same way. ADMIN with
    // no password typed is never the administrator, whatever is stored.
    sessione.Amministratore =
        sessione.Nome_utente.contains(QStringLiteral("**")) ||
        (sessione.Codice_utente == QLatin1String("ADMIN") && !sessione.Password_utente.isEmpty() &&
         Verifica_password(sessione.Password_utente, Password_accesso_amministratore()));
    sessione.Chiusura_programma = false;
    sessione.Uscita_forzata = false;
    // The program-wide F1 and wheel rules live as long as the menu.
    ui::installAppHooks();
    QString errore;
    // Without the installation's key no saved password reads or saves.
    if (!Leggi_impostazioni_avvio(&errore) || !Verifica_chiave_password(&errore)) {
        m_creato = false;
        m_erroreCreazione = errore;
    }
    // A newer update program left waiting replaces the old one now: after
    // the start-up ini, which names that program.
    Sostituisci_programma_in_avvio();
    Leggi_margini();
    // Copied after the start-up settings have been read; copying them earlier would miss whatever
    // that step changes.
    ui::uiOptions().topmost = Opzione_topmost;
    ui::uiOptions().setPosWin = Opzione_setposwin;
    ui::uiOptions().mainWindow = this;
    // File dialogs without a folder of their own start in the installation.
    ui::uiOptions().startFolder = [] {
        for (const QString *c : {&Sessione_corrente().Area_xmlpdf, &Sessione_corrente().Area_comune_2,
                                 &Sessione_corrente().Cartella_programma})
            if (!c->trimmed().isEmpty() && QFileInfo(*c).isDir())
                return *c;
        return QString();
    };

    // The defaults are stored as hex texts as well, in the form used by the settings file.
    sessione.Colore_iniziale_predefinito = rgb(kInizio);
    sessione.Colore_finale_predefinito = rgb(kFine);
    sessione.Colore_banda_predefinito = rgb(kBanda);
    sessione.Immagine_sfondo.clear();

    // This must come before the Registra_form calls: Registra_gestore enables the item it finds,
    // and an item created afterwards would stay disabled.
    Crea_menu();

    auto *centro = new QWidget(this);
    auto *hl = new QHBoxLayout(centro);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->setSpacing(0);
    m_pannelloBarra = new QWidget(centro);
    m_pannelloBarra->setObjectName(QStringLiteral("PANEL_BAR"));
    m_pannelloBarra->setFixedWidth(210);
    auto *bl = new QVBoxLayout(m_pannelloBarra);
    bl->setContentsMargins(0, 0, 0, 0);
    auto *scorri = new QScrollArea(m_pannelloBarra);
    scorri->setFrameShape(QFrame::NoFrame);
    // The bar takes the width of the panel, fixed at 210, and only the height scrolls; with many
    // entries open a vertical bar appears.
    scorri->setWidgetResizable(true);
    scorri->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_barra = new ui::SideBar(scorri);
    m_barra->setColors(kInizio, kFine);
    scorri->setWidget(m_barra);
    bl->addWidget(scorri);
    hl->addWidget(m_pannelloBarra);

    m_sfondo = new Sfondo_menu(centro);
    auto *sl = new QVBoxLayout(m_sfondo);
    sl->setContentsMargins(24, 16, 24, 16);
    m_infoFile = new QLabel(m_sfondo);
    m_infoFile->setObjectName(QStringLiteral("LBS_INFOFILE"));
    // A QLabel has no click signal, so the labels send their mouse events to eventFilter, which
    // tells them apart by pointer.
    m_infoFile->installEventFilter(this);
    m_infoFile->setMinimumHeight(16);
    sl->addWidget(m_infoFile);
    sl->addStretch();
    m_pnInfo = new QWidget(m_sfondo);
    m_pnInfo->setObjectName(QStringLiteral("PN_INFO"));
    m_pnInfo->setStyleSheet(QStringLiteral("#PN_INFO{background:#FFF8DC;border:1px solid #C8B560;}"));
    auto *il = new QVBoxLayout(m_pnInfo);
    auto *ih = new QHBoxLayout;
    ih->addWidget(new QLabel(QStringLiteral("<b>Info Sistema</b>"), m_pnInfo));
    auto *chiudi = new QPushButton(QStringLiteral("X"), m_pnInfo);
    chiudi->setObjectName(QStringLiteral("Panel3"));
    chiudi->setFixedWidth(28);
    ih->addWidget(chiudi);
    il->addLayout(ih);
    auto *memo = new QPlainTextEdit(m_pnInfo);
    // Timer2Timer looks for this name inside the panel and writes to the result unchecked, so the
    // two must change together.
    memo->setObjectName(QStringLiteral("MEMO_SERV"));
    memo->setReadOnly(true);
    memo->setMaximumHeight(60);
    il->addWidget(memo);
    auto *aggiorna = new QPushButton(QStringLiteral("AGGIORNA"), m_pnInfo);
    aggiorna->setObjectName(QStringLiteral("Panel1"));
    il->addWidget(aggiorna);
    m_pnInfo->setMaximumWidth(420);
    // The panel stays hidden until Timer2Timer finds price lists due for an update.
    m_pnInfo->hide();
    sl->addWidget(m_pnInfo, 0, Qt::AlignRight);
    m_hotlink = new QLabel(m_sfondo);
    m_hotlink->setObjectName(QStringLiteral("HOTLINK"));
    m_hotlink->setStyleSheet(QStringLiteral("color:#1F4E79;"));
    m_hotlink->installEventFilter(this);
    // The logo, bottom left; its double click brings back a hidden picture.
    m_logo = new QLabel(m_sfondo);
    m_logo->setObjectName(QStringLiteral("IMG_LOGO"));
    m_logo->setPixmap(Immagine_logo());
    m_logo->setToolTip(QStringLiteral("Doppio click: mostra l'immagine di sfondo"));
    m_logo->installEventFilter(this);
    auto *piede = new QHBoxLayout;
    piede->addWidget(m_logo, 0, Qt::AlignLeft | Qt::AlignBottom);
    piede->addStretch();
    piede->addWidget(m_hotlink, 0, Qt::AlignRight | Qt::AlignBottom);
    sl->addLayout(piede);
    // The stretch factor gives the background all the width left over by the side bar.
    hl->addWidget(m_sfondo, 1);
    setCentralWidget(centro);
    connect(chiudi, &QPushButton::clicked, m_pnInfo, &QWidget::hide);
    connect(aggiorna, &QPushButton::clicked, this, [this] { Aggiorna_prezzi(); });

    m_stato = new ui::StatusBar(this, QStringLiteral("SB_MENU"));
    m_stato->setPanels({360, 140, 300}); // DITTA, ANNO, AREA
    // A click on the panels shows the company's hint, through eventFilter.
    m_stato->installEventFilter(this);
    statusBar()->addWidget(m_stato, 1);
    statusBar()->setSizeGripEnabled(false);
    // The colour is kept in a member next to the style sheet, because saving the settings and
    // opening the colour dialog need it as a QColor.
    m_coloreBanda = kBanda;
    statusBar()->setStyleSheet(QStringLiteral("background:#%1;").arg(rgb(kBanda)));

    // Popup of the background picture.
    m_menuFormato = new QMenu(this);
    m_menuFormato->setObjectName(QStringLiteral("MenuFormato"));
    // Creates an item, gives it the name by which it can be found and connects it. With this
    // window as the context, the connection ends when the window is destroyed.
    auto add = [this](QMenu *m, const char *nome, const QString &cap, std::function<void()> f) {
        QAction *a = m->addAction(cap);
        a->setObjectName(QLatin1String(nome));
        connect(a, &QAction::triggered, this, f);
        return a;
    };
    QMenu *sf = m_menuFormato->addMenu(QStringLiteral("Sfondo"));
    add(sf, "MF_IMM", QStringLiteral("Immagine"), [this] {
        const QString f =
            ui::fileDialogs()
                .openFile(QStringLiteral("Immagine"), QDir(Sessione_corrente().Cartella_programma).filePath("CONFIG"),
                          QStringLiteral("Immagini (*.jpg *.jpeg *.png *.bmp);;Tutti (*.*)"))
                .trimmed();
        // An empty path, as from a cancelled choice, or one that does not exist leaves the picture
        // alone.
        if (f.isEmpty() || !QFileInfo::exists(f))
            return;
        QPixmap p(f);
        if (p.isNull()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore nel caricamento dell'immagine\n\n"
                                            "Le impostazioni verranno ripristinate."));
            // The picture is tested in a local variable first; if it cannot be read, the saved
            // look is applied again, which also drops changes not yet saved.
            CaricaImpostazioniMenu();
            return;
        }
        // The change lasts for this run only, until "Salva impostazioni" writes it to the user's
        // file.
        m_sfondo->immagine = p;
        Sessione_corrente().Immagine_sfondo = f.toUpper() == f ? f : f; // paths keep their case on this system
        m_sfondo->update();
    });
    add(sf, "MF_EST", QStringLiteral("Estesa"), [this] {
        m_sfondo->estesa = true;
        m_sfondo->update();
    });
    add(sf, "MF_NOR", QStringLiteral("Normale"), [this] {
        m_sfondo->estesa = false;
        m_sfondo->update();
    });
    add(sf, "MF_CEN", QStringLiteral("Posizione centrale"), [this] {
        m_sfondo->centrata = true;
        m_sfondo->update();
    });
    add(sf, "MF_POS", QStringLiteral("Posizione normale"), [this] {
        m_sfondo->centrata = false;
        m_sfondo->update();
    });
    add(sf, "Disattiva1", QStringLiteral("Disattiva"), [this] {
        // Only the flag changes; the picture stays in memory, ready for the logo's double click.
        m_sfondo->nascosta = true;
        m_sfondo->update();
    });
    QMenu *mv = m_menuFormato->addMenu(QStringLiteral("Menu verticale"));
    add(mv, "MF_COLI", QStringLiteral("Colore iniziale"), [this] {
        // The dialog starts from the present colour and changes the local copy. The bar is updated
        // only on a true answer, with its other end of the gradient left as it is.
        QColor c = m_barra->startColor();
        if (ui::fileDialogs().colour(c))
            m_barra->setColors(c, m_barra->endColor());
    });
    add(mv, "MF_COLF", QStringLiteral("Colore finale"), [this] {
        QColor c = m_barra->endColor();
        if (ui::fileDialogs().colour(c))
            m_barra->setColors(m_barra->startColor(), c);
    });
    QMenu *bi = m_menuFormato->addMenu(QStringLiteral("Banda info"));
    add(bi, "MF_COLB", QStringLiteral("Colore"), [this] {
        QColor c = m_coloreBanda;
        if (ui::fileDialogs().colour(c)) {
            m_coloreBanda = c;
            statusBar()->setStyleSheet(QStringLiteral("background:#%1;").arg(rgb(c)));
        }
    });
    m_menuFormato->addSeparator();
    // The presets in two columns, the second from MF_S37.
    auto *pre = new ui::ColumnMenu(QStringLiteral("Settaggi preimpostati"), m_menuFormato);
    pre->setObjectName(QStringLiteral("MF_SETTAGGI"));
    m_menuFormato->addMenu(pre);
    for (int i = 0; i < 37; ++i) {
        const Preimpostato &s = kPreimpostati[i];
        // Names count from 1 while the table counts from 0: row 0 is MF_S1 and row 36 is MF_S37.
        const QByteArray nome = "MF_S" + QByteArray::number(i + 1);
        QAction *voce = add(pre, nome.constData(), QString::fromUtf8(s.caption), [this, i] {
            const Preimpostato &p = kPreimpostati[i];
            const QString file =
                QDir(QDir(Sessione_corrente().Cartella_programma).filePath("CONFIG")).filePath(QLatin1String(p.file));
            // Both the file and its content are checked before anything is changed, so a preset
            // whose picture is absent or unreadable does nothing, colours included.
            if (!QFileInfo::exists(file))
                return;
            QPixmap px(file);
            if (px.isNull())
                return;
            m_sfondo->immagine = px;
            m_sfondo->estesa = true;
            m_sfondo->centrata = false;
            Sessione_corrente().Immagine_sfondo = file;
            QColor a, b, c;
            daRgb(QLatin1String(p.inizio), a);
            daRgb(QLatin1String(p.fine), b);
            daRgb(QLatin1String(p.banda), c);
            m_barra->setColors(a, b);
            m_coloreBanda = c;
            statusBar()->setStyleSheet(QStringLiteral("background:#%1;").arg(rgb(c)));
            m_sfondo->update();
        });
        if (i == 36)
            pre->setColumnBreak(voce);
    }
    m_menuFormato->addSeparator();
    add(m_menuFormato, "MF_SAL", QStringLiteral("Salva impostazioni"), [this] { Salva_impostazioni_menu(); });
    m_menuFormato->addSeparator();
    add(m_menuFormato, "MF_RIP", QStringLiteral("Ripristina impostazioni"), [this] { Ripristina_impostazioni_menu(); });
    m_sfondo->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position arrives relative to the background, while a popup needs screen coordinates.
    connect(m_sfondo, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { m_menuFormato->popup(m_sfondo->mapToGlobal(p)); });

    // The namespace must be written out: inside the class the plain name finds the member
    // Titolo_senza_ditta, which returns nothing.
    setWindowTitle(vorn::Titolo_senza_ditta());
    // Each call attaches the handlers of one area of the program to this menu. They run before the
    // first showing, when no company has been opened by this window.
    Registra_form_menu(*this);
    Registra_form_archivi(*this);
    Registra_form_browser(*this);
    Registra_form_anagrafiche(*this);
    Registra_form_documenti(*this);
    Registra_form_scambi(*this);
    Registra_form_finanza(*this);
    Registra_form_distinta(*this);
    Registra_form_contratti(*this);
    Registra_form_liste(*this);
    Registra_form_statistiche(*this);
    Crea_barra();
    // Rights come after the side bar, since they remove its entries too; applied earlier, the bar
    // would not yet have any to remove.
    Applica_diritti();

    m_timer2 = new QTimer(this);
    // The check of the price lists waits one second after the event loop runs, instead of holding
    // up the start. Timer2Timer stops the timer at once, so it runs a single time.
    m_timer2->setInterval(1000);
    connect(m_timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
    if (Opzione_listinicv)
        m_timer2->start();
    resize(1100, 720);
}

TFM_MENU::~TFM_MENU()
{
    // The forms still open go with the menu: their close handlers run now,
    // before their own members are freed.
    ui::finishForms(this);
    if (FM_MENU == this)
        FM_MENU = nullptr;
    // The options are cleared only if they still refer to this window; a menu created later has
    // put in its own and must keep them.
    if (ui::uiOptions().mainWindow == this) {
        ui::uiOptions().mainWindow = nullptr;
        ui::uiOptions().startFolder = nullptr;
    }
}

// Builds the menu tree from a flat table in which each row carries its depth. A menu must come
// before its own rows, and the depth may grow by only one at a time, because the parent is always
// the last open menu in pila.
void TFM_MENU::Crea_menu()
{
    std::vector<QWidget *> pila; // open menus by level
    QMenuBar *barra = menuBar();
    for (int i = 0; i < kNumero_voci_menu; ++i) {
        const Voce_menu &v = kVoci_menu[i];
        const QString nome = QString::fromUtf16(v.nome);
        const QString caption = QString::fromUtf16(v.caption);
        // Cutting the list to the row's level closes the menus that have ended. A menu at level 0
        // is pushed and the list holds 1; a submenu at level 1 makes it 2; the next row at level 1
        // cuts it back to 1, so its parent is the first menu again.
        pila.resize(size_t(v.livello));
        QWidget *padre = v.livello == 0 ? static_cast<QWidget *>(barra) : pila.back();
        // A parent is either a menu or the bar itself, and the cast tells which. The lambda refers
        // to this row's padre, so it is used only within the same turn of the loop.
        auto aggiungi = [&](QAction *a) {
            if (auto *m = qobject_cast<QMenu *>(padre))
                m->addAction(a);
            else
                barra->addAction(a);
        };
        if (v.tipo == Voce_menu::Separatore) {
            // A separator has its name too: a user's rights may hide it.
            auto *a = new QAction(padre);
            a->setSeparator(true);
            a->setObjectName(nome);
            aggiungi(a);
            m_voci.insert(nome.toUpper(), a);
            continue;
        }
        if (v.tipo == Voce_menu::Menu) {
            auto *m = new QMenu(caption, padre);
            m->setObjectName(nome);
            // Conditions are evaluated again just before a menu appears, so its items show the
            // state of the moment and not that of the start.
            connect(m, &QMenu::aboutToShow, this, [this] { Aggiorna_voci(); });
            m->menuAction()->setObjectName(nome);
            aggiungi(m->menuAction());
            // All names are stored in upper case, and Voce raises its argument too, so callers may
            // write them in either case. For a menu the stored action is the one that shows it in
            // its parent; hiding it hides the whole submenu.
            m_voci.insert(nome.toUpper(), m->menuAction());
            pila.push_back(m);
            continue;
        }
        auto *a = new QAction(caption, padre);
        a->setObjectName(nome);
        // The table's class and action texts travel with the item as dynamic properties, readable
        // from the QAction alone.
        a->setProperty("classe", QString::fromUtf16(v.classe));
        a->setProperty("azione", QString::fromUtf16(v.azione));
        a->setEnabled(false); // enabled when its form's handler is registered
        // The click carries only the name; the handler is looked up at that moment, so one
        // registered or replaced later is the one that runs.
        connect(a, &QAction::triggered, this, [this, nome] { Esegui_gestore(nome); });
        aggiungi(a);
        m_voci.insert(nome.toUpper(), a);
    }
    // Needs sessione.Amministratore already decided, which is why the constructor works it out
    // before building the menus.
    if (QAction *admin = Voce(QStringLiteral("ADMIN")))
        admin->setVisible(Sessione_corrente().Amministratore);
    // Keys: every menu and item its letter; F10 opens the first menu, as
    // Alt enters the bar (the application style).
    ui::assignMnemonics(barra);
    auto *f10 = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(f10, &QShortcut::activated, this, [barra] {
        // Hidden and disabled menus are skipped, since the user's rights may have removed the
        // first ones.
        for (QAction *a : barra->actions())
            if (a->isVisible() && a->isEnabled()) {
                barra->setActiveAction(a);
                return;
            }
    });
}

// Fills the side bar from gruppiBarra and then ties each button to its menu item. The two loops
// are separate because the second goes through the finished bar by position.
void TFM_MENU::Crea_barra()
{
    const auto &gruppi = gruppiBarra();
    for (size_t g = 0; g < gruppi.size(); ++g) {
        const int id = m_barra->addGroup(QLatin1String(gruppi[g].caption));
        for (const Voce_barra &v : gruppi[g].voci)
            m_barra->addItem(id, QLatin1String(v.caption), QLatin1String(v.azione), iconaGruppo(int(g)));
        // Only the first group starts open.
        m_barra->setGroupExpanded(id, g == 0);
    }
    // Each entry looks and acts as its menu item: disabled while the item is.
    for (int g = 0; g < m_barra->groupCount(); ++g) {
        for (int i = 0; i < m_barra->itemCount(g); ++i) {
            QToolButton *b = m_barra->itemButton(g, i);
            QAction *a = Voce(Voce_di_azione(m_barra->itemData(g, i)));
            // An action without a menu item has nothing to follow, so its button is disabled for
            // good.
            if (!a) {
                b->setEnabled(false);
                continue;
            }
            b->setEnabled(a->isEnabled());
            // QAction::changed comes for any change of the item, so the enabled state is simply
            // copied again. The button is the context object: if it is freed, the connection goes
            // with it and the lambda cannot touch it.
            connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        }
    }
    m_barra->onItemClick = [this](const QString &azione) { Esegui_azione_menu(azione); };
}

// The lists name the items to hide, not those to allow. The user ADMIN skips them. Items are only
// ever hidden here, never shown again, so a different user's rights need a freshly built menu.
void TFM_MENU::Applica_diritti()
{
    if (Sessione_corrente().Codice_utente != QLatin1String("ADMIN")) {
        for (QString *lista : {&Sessione_corrente().Attiva_utente, &Sessione_corrente().Attivaa_utente,
                               &Sessione_corrente().Attivab_utente, &Sessione_corrente().Attivac_utente}) {
            if (lista->isEmpty())
                continue;
            // The names are separated by "|". "GESART|GESCLI" becomes "GESART|GESCLI|" and splits
            // into the two names and an empty one, which Voce answers with null. Unknown names are
            // ignored the same way.
            const QStringList nomi = (*lista + QLatin1Char('|')).split(QLatin1Char('|'));
            // Blanks around a name are no part of it.
            for (const QString &n : nomi)
                if (QAction *a = Voce(n.trimmed()))
                    a->setVisible(false);
        }
    }
    // The lists are used up here, for ADMIN as well; a second call would find them empty and hide
    // nothing more in the menus.
    Sessione_corrente().Attiva_utente.clear();
    Sessione_corrente().Attivaa_utente.clear();
    Sessione_corrente().Attivab_utente.clear();
    Sessione_corrente().Attivac_utente.clear();
    // The side bar never offers an item the user may not see.
    if (m_barra->keepItems([this](const QString &azione) { return Voce_visibile(Voce_di_azione(azione)); }) == 0)
        m_pannelloBarra->hide();
}

// Null for an empty or unknown name, so each caller must test the result. The search ignores case
// by way of the upper-case keys.
QAction *TFM_MENU::Voce(const QString &nome) const
{
    return nome.isEmpty() ? nullptr : m_voci.value(nome.toUpper(), nullptr);
}

bool TFM_MENU::Voce_visibile(const QString &nome) const
{
    const QAction *a = Voce(nome);
    return a && a->isVisible();
}

// Tells whether a handler is registered under the name. It says nothing about the item being
// enabled, visible or even present.
bool TFM_MENU::Voce_con_form(const QString &nome) const
{
    return m_gestori.contains(nome.toUpper());
}

// Most side bar actions are the item's name after "menu_": "menu_gesart" gives "GESART". Those
// whose item is called differently are looked up first, as "menu_listino", which gives "SSARTLPR".
// A name without the prefix comes back in upper case.
QString TFM_MENU::Voce_di_azione(const QString &azione)
{
    static const QHash<QString, QString> speciali = {
        {QStringLiteral("MENU_GESARTVAR"), QStringLiteral("VA_GESTIONE")},
        {QStringLiteral("MENU_LISTINO"), QStringLiteral("SSARTLPR")},
        {QStringLiteral("MENU_INVENTARIO"), QStringLiteral("SSARTINV")},
        {QStringLiteral("MENU_SCHEDEART"), QStringLiteral("SSMOVSART")},
        {QStringLiteral("MENU_LISTAFATTURE"), QStringLiteral("SSFATXNUM")},
        {QStringLiteral("MENU_LISTADDT"), QStringLiteral("SSDDTXNUM")},
        {QStringLiteral("MENU_LISTAORDCLI"), QStringLiteral("SSORDCNUM")},
        {QStringLiteral("MENU_LISTAORDFOR"), QStringLiteral("SSORDFNUM")},
        {QStringLiteral("MENU_LISTAMOVIMENTI"), QStringLiteral("SSMOVXNUM")},
        {QStringLiteral("MENU_COPIADITTA"), QStringLiteral("SA_COPIADITTA")},
        {QStringLiteral("MENU_ASSISTENZA"), QStringLiteral("SEREMOTO")},
    };
    const QString a = azione.toUpper();
    const auto it = speciali.find(a);
    if (it != speciali.end())
        return it.value();
    return a.startsWith(QLatin1String("MENU_")) ? a.mid(5) : a;
}

int TFM_MENU::Esegui_azione_menu(const QString &nome)
{
    // The action list holds the side bar's actions (the 46 "menu_" actions);
    // any other name runs nothing. An action's result is whether it ran.
    bool azione = false;
    for (const Gruppo_barra &g : gruppiBarra())
        for (const Voce_barra &v : g.voci)
            azione = azione || nome.compare(QLatin1String(v.azione), Qt::CaseInsensitive) == 0;
    // 0 means the name is not a side bar action or its menu item does not exist; in both cases no
    // handler is looked for.
    if (!azione)
        return 0;
    const QString voce = Voce_di_azione(nome);
    if (!Voce(voce))
        return 0;
    Esegui_gestore(voce);
    return 1;
}

// Acts as a user's click, through the same triggered signal, and respects a disabled item.
// Esegui_gestore, by contrast, goes straight to the handler without looking at the item.
void TFM_MENU::Clic_voce(const QString &nome)
{
    QAction *a = Voce(nome);
    if (a && a->isEnabled())
        a->trigger();
}

// Registering a name again replaces its handler. The name need not belong to a menu item:
// eventFilter runs one under the name of a label.
void TFM_MENU::Registra_gestore(const QString &voce, std::function<void()> gestore, std::function<bool()> condizione)
{
    m_gestori.insert(voce.toUpper(), std::move(gestore));
    // Without a condition any earlier one must go, or Aggiorna_voci would go on judging the new
    // handler by the old rule.
    if (condizione)
        m_condizioni.insert(voce.toUpper(), std::move(condizione));
    else
        m_condizioni.remove(voce.toUpper());
    if (QAction *a = Voce(voce))
        a->setEnabled(true);
    // The options live in the program folder: once it is known.
    if (!Sessione_corrente().Cartella_programma.isEmpty())
        Aggiorna_voci();
}

// Looks only at items with a condition; the others keep the state given at registration.
// Conditions run each time a menu opens, so they should be quick and change nothing.
void TFM_MENU::Aggiorna_voci()
{
    for (auto it = m_condizioni.cbegin(); it != m_condizioni.cend(); ++it)
        if (QAction *a = Voce(it.key()))
            a->setEnabled(m_gestori.contains(it.key()) && it.value()());
}

void TFM_MENU::Esegui_gestore(const QString &voce)
{
    // A name without a handler is quietly ignored.
    const auto it = m_gestori.constFind(voce.toUpper());
    if (it == m_gestori.constEnd())
        return;
    const std::function<void()> f = it.value(); // a handler may close the menu
    f();
}

void TFM_MENU::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // Qt sends a show event again after the window has been hidden, but the company must be opened
    // only the first time.
    if (m_mostrato)
        return;
    m_mostrato = true;
    Mostra();
}

// Brings the window in line with the current work area. The steps depend on each other: the area
// is read, then its revision, then the company is opened; if that fails both areas are cleared,
// and everything below that needs Area_1 is skipped.
void TFM_MENU::Mostra()
{
    Sessione &s = Sessione_corrente();
    // Emptied first, so that if no company opens the panels do not go on showing an earlier one.
    for (int i = 0; i < 3; ++i)
        m_stato->setPanelText(i, {});
    m_stato->setSimpleText({});
    m_stato->setSimple(false);
    m_infoFile->clear();

    Leggi_area_corrente();
    // Known before the company opens: its tables are checked against the
    // program's fields only in an area of the program's revision.
    s.Revisione_programma = QLatin1String(kDataRevision);
    s.Revisione_archivi = Leggi_revisione(s.Area_1);
    if (!s.Area_1.trimmed().isEmpty() || !s.Area_2.trimmed().isEmpty()) {
        Tabella ditta(QStringLiteral("DITTA")), tabm2(QStringLiteral("TABM2"));
        bool ok = false;
        try {
            ok = Apri_archivi(false, {&ditta}, {}, tabm2, true);
            if (ok) {
                // The company's data are read from the first record, after a refresh so that
                // changes by other workstations are seen.
                ditta.Refresh();
                ditta.GoTop();
                Applica_dati_ditta(ditta);
            }
        } catch (const TableError &e) {
            // These kinds mean that the files cannot be reached or read now, and the start goes on
            // without a company and without a message. Other kinds are shown to the user.
            if (!e.is({TableError::Kind::NotFound, TableError::Kind::InUse, TableError::Kind::Locked,
                       TableError::Kind::Corrupt, TableError::Kind::Io, TableError::Kind::Encrypted}))
                Mostra_errore_tabella(e);
            ok = false;
        }
        // Placed after the try block so that both tables are closed on every path: success, a
        // false answer or an exception.
        ditta.Close();
        tabm2.Close();
        // Cleared before the test, so a description from an earlier area does not survive when the
        // user has no warehouse or the company did not open.
        s.Descrizione_deposito_utente.clear();
        if (!ok) {
            // With both areas blank, Verifica_apertura_form refuses to open forms and asks for a
            // company to be chosen.
            s.Area_1.clear();
            s.Area_2.clear();
        } else if (s.Deposito_utente >= 1) {
            Leggi_descrizione_deposito(s.Deposito_utente, s.Descrizione_deposito_utente, nullptr);
        }
    }

    // Mail accounts: read now that AREA COMUNE 2 is known.
    Carica_impostazioni_posta();
    s.Firma_pad = false;
    if (!s.Area_comune_2.trimmed().isEmpty()) {
        const auto pad = std::filesystem::path(s.Area_comune_2.toStdString()) / "FirmaPAD.ini";
        // Only FIRMA=1 turns the pad on; a file without the key gives 0 and leaves it off.
        if (std::filesystem::exists(pad))
            s.Firma_pad = IniFile(pad).readInteger(QStringLiteral("PAD"), QStringLiteral("FIRMA"), 0) == 1;
    }

    // Comes after the company has been opened or given up, because the section read from the file
    // is named after Area_1.
    CaricaImpostazioniMenu();
    s.Revisione_programma = QLatin1String(kDataRevision);
    // Area_1 may have been cleared above, so the revision read earlier is dropped and read again
    // only if an area remains.
    s.Revisione_archivi.clear();
    const QString note = QDir(s.Cartella_programma).filePath(QStringLiteral("LEGGIMIM.HTM"));
    m_hotlink->setText(QStringLiteral("Revisione ") + s.Revisione_programma);
    // The path is kept on the label, where eventFilter finds it on a click. An empty value means
    // there are no notes to open, and the click then does nothing.
    m_hotlink->setProperty("link", QFileInfo::exists(note) ? note : QString());
    if (!s.Area_1.trimmed().isEmpty()) {
        s.Revisione_archivi = Leggi_revisione(s.Area_1);
        if (Revisione_diversa())
            Mostra_messaggio(Messaggio_revisione());
        // Postings left half-way by a workstation that died are undone now,
        // and the invoices it left without their e-invoice file are named.
        Recupera_registrazioni_interrotte(s.Area_1);
        Recupera_file_xml_mancanti();
    }
    // The work area and the revision may have changed during this method, and the conditions may
    // depend on them.
    Aggiorna_voci();
    m_sfondo->update();
    if (!s.Area_1.trimmed().isEmpty())
        ui::scheduleSpares();
}

// Shows the data of the company's current record: three status panels, the hint and the window
// title. With campi_rifilati the title is left as it is; the panels and the hint are renewed
// either way.
void TFM_MENU::Applica_dati_ditta(Tabella &ditta, bool campi_rifilati)
{
    const Testi_ditta t = Carica_dati_ditta(ditta, campi_rifilati);
    for (int i = 0; i < 3; ++i)
        m_stato->setPanelText(i, t.pannelli[i]);
    // Kept apart from the tooltip because a click on the status panels shows the same text as a
    // message.
    m_suggerimento = t.suggerimento;
    m_stato->setToolTip(t.suggerimento);
    if (!campi_rifilati)
        setWindowTitle(t.titolo);
    m_sfondo->update();
}

void TFM_MENU::Titolo_senza_ditta()
{
    setWindowTitle(vorn::Titolo_senza_ditta());
}

namespace {
// One file for each user: for ADMIN it is CONFIG/ADMIN_MENU.INI under the program folder. Inside
// it each work area has a section of its own, so a user can give every company a different look.
QString fileImpostazioni()
{
    return QDir(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONFIG")))
        .filePath(Sessione_corrente().Codice_utente.trimmed() + QStringLiteral("_MENU.INI"));
}
} // namespace

// Applies the user's saved look for the current area. Without a file the present look stays.
// Otherwise picture, gradient and band are handled separately, and for each a missing value gives
// the default while an unreadable one changes nothing.
void TFM_MENU::CaricaImpostazioniMenu()
{
    const QString file = fileImpostazioni();
    if (!QFileInfo::exists(file))
        return;
    const IniFile ini(file.toStdString());
    // Loading and saving build the section name in the same way, trimmed and in lower case; a
    // difference between them would make saved settings impossible to find.
    const QString sez = Sessione_corrente().Area_1.trimmed().toLower();
    const QString img = ini.readString(sez, QStringLiteral("IMMAGINE")).trimmed();
    const bool estesa = ini.readString(sez, QStringLiteral("DIMENSIONE"), QStringLiteral("0")).trimmed() == "1";
    const bool centro = ini.readString(sez, QStringLiteral("CENTRO"), QStringLiteral("1")).trimmed() == "1";
    QPixmap px;
    if (!img.isEmpty() && QFileInfo::exists(img)) {
        // A picture that does not load leaves the look as it was.
        if (px.load(img)) {
            m_sfondo->immagine = px;
            m_sfondo->estesa = estesa;
            m_sfondo->centrata = centro;
            Sessione_corrente().Immagine_sfondo = img;
        }
    } else {
        // No picture named, or one that has since disappeared: back to the built-in picture, and
        // the session's path is cleared so that a later save does not write the old one.
        m_sfondo->immagine = QPixmap();
        m_sfondo->estesa = true;
        m_sfondo->centrata = false;
        Sessione_corrente().Immagine_sfondo.clear();
    }
    const QString ci = ini.readString(sez, QStringLiteral("COLORE INIZIALE")).trimmed();
    const QString cf = ini.readString(sez, QStringLiteral("COLORE FINALE")).trimmed();
    QColor a, b;
    // The two ends of the gradient count as a pair. If either is missing both defaults return; if
    // both are present but one is malformed, the bar keeps its colours, so a saved end is never
    // mixed with a default one.
    if (!ci.isEmpty() && !cf.isEmpty()) {
        if (daRgb(ci, a) && daRgb(cf, b))
            m_barra->setColors(a, b);
    } else {
        m_barra->setColors(kInizio, kFine);
    }
    const QString cb = ini.readString(sez, QStringLiteral("COLORE BANDA")).trimmed();
    QColor c = kBanda;
    // c starts as the default. An empty text keeps it, a good one replaces it, and a malformed one
    // makes the test fail, so the present band stays.
    if (cb.isEmpty() || daRgb(cb, c)) {
        m_coloreBanda = c;
        statusBar()->setStyleSheet(QStringLiteral("background:#%1;").arg(rgb(c)));
    }
    m_sfondo->update();
}

// Copies the chosen picture into CONFIG, then writes the look to the user's file. Hiding the
// picture is not among the saved values. False means the folder could not be created or the file
// not written; a failed copy of the picture only gives a message.
bool TFM_MENU::Salva_impostazioni_menu()
{
    const QString config = QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONFIG"));
    if (!QDir().mkpath(config)) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nImpossibile creare l'area per il salvataggio delle impostazioni.\n\n"
                           "Probabilmente non si hanno le autorizzazioni necessarie.\n\n"
                           "Contattare l'amministratore di sistema per risolvere il problema."));
        return false;
    }
    if (!Sessione_corrente().Immagine_sfondo.isEmpty() && QFileInfo::exists(Sessione_corrente().Immagine_sfondo)) {
        const QString copia = QDir(config).filePath(QFileInfo(Sessione_corrente().Immagine_sfondo).fileName());
        // A picture already in CONFIG is its own copy. Without this test the next step would
        // delete the only file before copying it.
        if (QFileInfo(copia).absoluteFilePath() != QFileInfo(Sessione_corrente().Immagine_sfondo).absoluteFilePath()) {
            // QFile::copy does not overwrite, so an earlier file of the same name has to go first.
            QFile::remove(copia);
            if (QFile::copy(Sessione_corrente().Immagine_sfondo, copia))
                Sessione_corrente().Immagine_sfondo = copia;
            else
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile importare il file immagine selezionato."));
        }
    }
    IniFile ini(fileImpostazioni().toStdString());
    const QString sez = Sessione_corrente().Area_1.trimmed().toLower();
    // After a successful copy this is the path in CONFIG; after a failed one it is still the place
    // the user chose. An empty text is saved as well and brings back the built-in picture on
    // loading.
    ini.writeString(sez, QStringLiteral("IMMAGINE"), Sessione_corrente().Immagine_sfondo);
    ini.writeString(sez, QStringLiteral("DIMENSIONE"), m_sfondo->estesa ? "1" : "0");
    ini.writeString(sez, QStringLiteral("CENTRO"), m_sfondo->centrata ? "1" : "0");
    ini.writeString(sez, QStringLiteral("COLORE INIZIALE"), rgb(m_barra->startColor()));
    ini.writeString(sez, QStringLiteral("COLORE FINALE"), rgb(m_barra->endColor()));
    ini.writeString(sez, QStringLiteral("COLORE BANDA"), rgb(m_coloreBanda));
    if (!ini.save()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile salvare le impostazioni."));
        return false;
    }
    return true;
}

void TFM_MENU::IMG_LOGODblClick()
{
    m_sfondo->nascosta = false;
    m_sfondo->update();
}

// A snapshot of the look as it is now, saved or not. Later changes do not reach the returned
// value.
TFM_MENU::Aspetto TFM_MENU::Aspetto_menu() const
{
    return {.immagine_propria = !m_sfondo->immagine.isNull(),
            .estesa = m_sfondo->estesa,
            .centrata = m_sfondo->centrata,
            .nascosta = m_sfondo->nascosta,
            .inizio = m_barra->startColor(),
            .fine = m_barra->endColor(),
            .banda = m_coloreBanda};
}

// Puts back the defaults on the screen only. The user's file is not touched, so the saved look
// returns at the next start unless the defaults are saved too.
void TFM_MENU::Ripristina_impostazioni_menu()
{
    m_sfondo->immagine = QPixmap();
    m_sfondo->estesa = true;
    m_sfondo->centrata = false;
    // A hidden picture stays hidden: only the logo's double click shows it.
    Sessione_corrente().Immagine_sfondo.clear();
    m_barra->setColors(kInizio, kFine);
    m_coloreBanda = kBanda;
    statusBar()->setStyleSheet(QStringLiteral("background:#%1;").arg(rgb(kBanda)));
    m_sfondo->update();
}

// Gives clicks to widgets without a click signal of their own. True ends the event here; all other
// events go on to the base class, without which the window would lose its normal handling.
bool TFM_MENU::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::MouseButtonRelease && o == m_stato && !m_suggerimento.isEmpty()) {
        Mostra_messaggio(m_suggerimento);
        return true;
    }
    if (e->type() == QEvent::MouseButtonRelease && o == m_hotlink) {
        const QString link = m_hotlink->property("link").toString();
        if (!link.isEmpty())
            ui::desktop().openFile(link);
        return true;
    }
    if (e->type() == QEvent::MouseButtonDblClick && o == m_logo) {
        IMG_LOGODblClick();
        return true;
    }
    if (e->type() == QEvent::MouseButtonDblClick && o == m_infoFile) {
        // The handler is found by the label's name; if none is registered, the double click does
        // nothing.
        Esegui_gestore(QStringLiteral("LBS_INFOFILE"));
        return true;
    }
    return QMainWindow::eventFilter(o, e);
}

// Counts the customers whose new prices are due and shows the panel if there are any. Stopping the
// timer first makes this a single check, even if the method returns early.
void TFM_MENU::Timer2Timer()
{
    m_timer2->stop();
    const QString cartella = Cerca_cartella_file(QStringLiteral("CONDVEND.DBF"));
    if (cartella.isEmpty())
        return;
    const QDate oggi = Oggi();
    QSet<QString> clienti;
    try {
        Tabella t(QStringLiteral("CONDVEND"));
        if (!Apri_file_tabella(t, false, QStringLiteral("CONDVEND.DBF"), {}, cartella, false))
            return;
        for (t.GoTop(); !t.Eof(); t.Skip(1)) {
            const QDate d = t.GetDate("DATAAGG");
            // Due means dated today or earlier; rows without a valid date are passed over. The set
            // counts customers, not rows: three due rows for 12/3 and one for 12/4 give 2. The
            // slash keeps 1/23 and 12/3 apart.
            if (d.isValid() && d <= oggi)
                clienti.insert(QString::number(t.GetLong("MMCC")) + QLatin1Char('/') +
                               QString::number(t.GetLong("SSSS")));
        }
    } catch (const TableError &) {
        return; // the check is silent: no panel on an error
    }
    const int n = int(clienti.size());
    if (n == 0)
        return;
    auto *memo = m_pnInfo->findChild<QPlainTextEdit *>(QStringLiteral("MEMO_SERV"));
    memo->setPlainText(
        n == 1 ? QStringLiteral("VERIFICATO 1 CLIENTE CON LISTINI SU CONDIZIONI DI VENDITA DA AGGIORNARE")
               : QStringLiteral("VERIFICATI %1 CLIENTI CON LISTINI SU CONDIZIONI DI VENDITA DA AGGIORNARE").arg(n));
    m_pnInfo->show();
}

// Makes the due prices current with a single UPDATE. It also clears their date and new price, so
// running it again the same day does not touch the same rows twice.
void TFM_MENU::Aggiorna_prezzi()
{
    // The second button is the default, so pressing Enter by habit does not start the update.
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nAGGIORNAMENTO DATI\n\nConfermi ?"),
                        QStringLiteral(" Conferma "),
                        ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != ui::IDYES)
        return;
    QString errore;
    {
        // The block limits the wait cursor to the work itself; it is gone before the closing
        // message asks for a click.
        ui::BusyCursor attesa;
        const QString cartella = Cerca_cartella_file(QStringLiteral("CONDVEND.DBF"));
        if (cartella.isEmpty())
            return;
        // One statement over the shared table: the engine locks each record
        // it writes, nothing more.
        const QString oggi = Oggi().toString(QStringLiteral("dd.MM.yyyy"));
        const QString tabella = QDir(cartella).filePath(QStringLiteral("CONDVEND"));
        SqlConnection c;
        // Without a shared work folder the table's own folder serves.
        const QString area =
            Sessione_corrente().Area_comune_2.trimmed().isEmpty() ? cartella : Sessione_corrente().Area_comune_2;
        c.setConnectPath(area.toStdString());
        // The branches leave errore empty only if both connecting and updating succeed, and that
        // alone decides which message appears. The error text is taken before disconnect.
        if (!c.connect())
            errore = QStringLiteral("Cartella non trovata: ") + area;
        else if (!c.exec(
                     {QStringLiteral("UPDATE C SET "), QStringLiteral("C.PREZZO=C.PREZZONEW, "),
                      QStringLiteral("C.DATAAGG=NULL, "), QStringLiteral("C.PREZZONEW=0 "),
                      QStringLiteral("FROM [") + tabella + QStringLiteral("] C "),
                      QStringLiteral("WHERE (C.DATAAGG<='") + oggi + QStringLiteral("') AND (C.DATAAGG IS NOT NULL) "),
                      QStringLiteral("AND (PREZZONEW>0) ")}))
            errore = c.lastError();
        c.disconnect();
    }
    m_pnInfo->hide();
    if (!errore.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore in aggiornamento dati.\n\n") + errore);
    else
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Aggiornamento dati completato."));
}

// The program's other windows (forms kept hidden for reuse left out).
QList<QWidget *> TFM_MENU::Altre_finestre() const
{
    QList<QWidget *> l;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = dynamic_cast<ui::FunctionForm *>(w); f && f->isSpare())
            continue;
        else if (w != this && !qobject_cast<QMenu *>(w) && (f || (w->isVisible() && w->isWindow())))
            l << w;
    return l;
}

void TFM_MENU::closeEvent(QCloseEvent *e)
{
    // The question is asked only if other windows are open and the exit is not forced. Answering
    // no ignores the event before anything has been switched off, so the program goes on as it
    // was.
    if (!Sessione_corrente().Uscita_forzata && !Altre_finestre().isEmpty() &&
        Chiedi_conferma(QStringLiteral("ATTENZIONE ! Si è sicuri di voler abbandonare il programma ?"),
                        QStringLiteral(" Uscita "),
                        ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != ui::IDYES) {
        e->ignore();
        return;
    }
    // A failure while switching off, closing the windows or the tables ends
    // the program at once; the web-orders and mail closes ignore theirs.
    const auto fine_immediata = [](const std::exception &errore) {
        qCritical("Chiusura del programma: %s", errore.what());
        // _Exit ends the process without running destructors or exit handlers, so a window or
        // table in a doubtful state is not touched again on the way out.
        std::_Exit(EXIT_FAILURE);
    };
    try {
        m_timer2->stop();
        ui::removeAppHooks();
        // Set before the windows are closed, so that code run by their closing can tell that the
        // whole program is ending.
        Sessione_corrente().Chiusura_programma = true;
    } catch (const std::exception &errore) {
        fine_immediata(errore);
    }
    try {
        Chiudi_ordini_web();
    } catch (const std::exception &errore) {
        qWarning("Chiusura ordini web: %s", errore.what());
    }
    try {
        Chiudi_spedizioni_posta(100);
    } catch (const std::exception &errore) {
        qWarning("Chiusura posta: %s", errore.what());
    }
    try {
        // Windows first, then tables: a form may still use its tables while it closes, and they
        // must be open until then.
        Chiudi_finestre();
        Chiudi_tutte_le_tabelle();
    } catch (const std::exception &errore) {
        fine_immediata(errore);
    }
    e->accept();
}

void TFM_MENU::Chiudi_finestre()
{
    // The hidden spare forms go first, since Altre_finestre leaves them out and the loop below
    // would never reach them.
    ui::dropSpares();
    // Closing a window may hide it, free it or open another, so the list is made again on each
    // pass. A visible form closed on the first pass and still listed as hidden is deleted on the
    // next. The limit of ten ends the loop when a window refuses to close.
    for (int passo = 0; passo < 10; ++passo) {
        const QList<QWidget *> l = Altre_finestre();
        if (l.isEmpty())
            break;
        // Guarded: freeing one window may free another it owns.
        const QList<QPointer<QWidget>> guardate(l.begin(), l.end());
        for (auto it = guardate.rbegin(); it != guardate.rend(); ++it) {
            QWidget *w = *it;
            // A QPointer turns null when its window is destroyed, for example together with an
            // owner closed earlier in this same pass.
            if (!w)
                continue;
            if (w->isVisible())
                w->close();
            else if (dynamic_cast<ui::FunctionForm *>(w)) {
                // The form's close work must run while the object is still whole; after delete has
                // begun, its own members would already be going away.
                ui::finishForms(w);
                delete w;
            }
        }
    }
}

} // namespace vorn
