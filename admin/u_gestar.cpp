#include "admin/u_gestar.h"

#include "admin/gestar_filtro.h"
#include "admin/gestar_foglio.h"
#include "admin/gestar_libero.h"
#include "admin/gestar_scheda.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/registrazione.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/schema/installation.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/codepage.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"
#include "platform/ui/services.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollArea>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorn {

TFM_GESTAR *FM_GESTAR = nullptr;

namespace {

const QString kNonIndicizzata = QStringLiteral(" Tabella non indicizzata");
const QString kConfermaBottone = QStringLiteral("Confermare l'inserimento del campo prima di selezionare il bottone");
const QString kPasswordSecondo = QStringLiteral("ATTENZIONE !\n\nspecificare la Password di Amministratore.");
const QString kNonDisponibile = QStringLiteral("ATTENZIONE !\n\nRecord non disponibile");
const QString kFiltroSpento = QStringLiteral("  Filtro         ");
constexpr int kDomanda = ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2;

QToolButton *pulsante(QWidget *parent, const QString &nome, const QString &testo, const QString &suggerimento = {})
{
    auto *b = new QToolButton(parent);
    b->setObjectName(nome);
    b->setText(testo);
    b->setToolTip(suggerimento);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel *pannello(QWidget *parent, const QString &nome)
{
    auto *l = new QLabel(parent);
    l->setObjectName(nome);
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QLabel *didascalia(QWidget *parent, const QString &testo)
{
    auto *l = new QLabel(testo, parent);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// Splits a chosen path at its last separator.
void dividi_percorso(const QString &percorso, QString &cartella, QString &file)
{
    QString p = percorso;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int i = int(p.lastIndexOf(QLatin1Char('/')));
    cartella = i > 0 ? p.left(i) : (i == 0 ? QStringLiteral("/") : QString());
    file = p.mid(i + 1);
}

std::string campo(const QString &nome)
{
    return toOem(nome);
}

} // namespace

TFM_GESTAR::TFM_GESTAR(QWidget *owner)
    : ui::FunctionForm(owner, QStringLiteral("TFM_GESTAR")), TAB1(*new Tabella(QStringLiteral("TABM1"))),
      TABM2(*new Tabella(QStringLiteral("TABM2"))), TABELLA(*new Tabella(QStringLiteral("TABELLA"))),
      AdsConnection(*new SqlConnection), AQ_LISTA(*new SqlRowSet), m_tab1(&TAB1), m_tabm2(&TABM2), m_tabella(&TABELLA),
      m_sql(&AdsConnection), m_query(&AQ_LISTA)
{
    setWindowTitle(QStringLiteral(" Gestione Archivi"));
    setStayOnTop(true);
    resize(1000, 640);
    m_foglio = std::make_unique<Gestar_foglio>(TABELLA);

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    dxPC_DATI = new ui::PageControl(this, QStringLiteral("dxPC_DATI"));
    v->addWidget(dxPC_DATI, 1);
    auto *barra = new ui::StatusBar(this);
    v->addWidget(barra);

    auto pagina = [this](const char *nome, const char *titolo) {
        auto *p = new QWidget;
        p->setObjectName(QLatin1String(nome));
        dxPC_DATI->addPage(p, QString::fromUtf8(titolo));
        return p;
    };
    dxTS_SELEZIONA = pagina("dxTS_SELEZIONA", "Lista tabelle");
    dxTS_ACHO = pagina("dxTS_ACHO", "Tabella singolo record");
    dxTS_FOGLIO = pagina("dxTS_FOGLIO", "Tabella foglio");
    dxTS_FILTRO_FOGLIO = pagina("dxTS_FILTRO_FOGLIO", "Tabella filtrata");
    dxTS_LIBERO = pagina("dxTS_LIBERO", "Filtro libero");
    new QVBoxLayout(dxTS_FILTRO_FOGLIO);
    new QVBoxLayout(dxTS_LIBERO);

    Crea_pagina_lista();
    Crea_pagina_foglio();
    Crea_pagina_scheda();
    new Gestar_filtro(*this);
    new Gestar_libero(*this);
    Mostra_pagina(dxTS_SELEZIONA);

    onClose([this] {
        Collega_foglio(false);
        Chiudi_query();
        Ripristina_ambiente();
        TAB1.Close();
        TABM2.Close();
        if (TABELLA.IsOpen()) {
            TABELLA.Unlock(0);
            TABELLA.Close();
        }
    });
}

TFM_GESTAR::~TFM_GESTAR()
{
    finishClose();
    if (DB_EDIT)
        DB_EDIT->setGridModel(nullptr);
    m_foglio.reset();
}

void TFM_GESTAR::Crea_pagina_lista()
{
    auto *v = new QVBoxLayout(dxTS_SELEZIONA);
    auto *banda = new QLabel(QStringLiteral("Selezionare la Tabella"), dxTS_SELEZIONA);
    banda->setAlignment(Qt::AlignCenter);
    banda->setFrameShape(QFrame::Panel);
    v->addWidget(banda);
    DTL_TAB1 = new QTreeWidget(dxTS_SELEZIONA);
    DTL_TAB1->setObjectName(QStringLiteral("DTL_TAB1"));
    DTL_TAB1->setColumnCount(2);
    DTL_TAB1->setHeaderLabels({QStringLiteral("Tabella"), QStringLiteral("Record")});
    DTL_TAB1->setColumnHidden(1, true);
    DTL_TAB1->setRootIsDecorated(false);
    DTL_TAB1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DTL_TAB1->installEventFilter(this);
    QObject::connect(DTL_TAB1, &QTreeWidget::itemDoubleClicked, this, [this] { DTL_TAB1DblClick(); });
    v->addWidget(DTL_TAB1, 1);
}

void TFM_GESTAR::Crea_pagina_foglio()
{
    auto *v = new QVBoxLayout(dxTS_FOGLIO);
    v->setContentsMargins(2, 2, 2, 2);
    PN_FILE_FOGLIO = new QLabel(dxTS_FOGLIO);
    PN_FILE_FOGLIO->setObjectName(QStringLiteral("PN_FILE_FOGLIO"));
    PN_FILE_FOGLIO->setFrameShape(QFrame::Panel);
    PN_FILE_FOGLIO->setCursor(Qt::PointingHandCursor);
    PN_FILE_FOGLIO->installEventFilter(this);
    v->addWidget(PN_FILE_FOGLIO);

    TB_TASTI = new QWidget(dxTS_FOGLIO);
    TB_TASTI->setObjectName(QStringLiteral("TB_TASTI"));
    auto *t = new QHBoxLayout(TB_TASTI);
    t->setContentsMargins(0, 0, 0, 0);
    TB_EXIT = pulsante(TB_TASTI, QStringLiteral("TB_EXIT"), QStringLiteral(" Uscita"));
    TB_DEL = pulsante(TB_TASTI, QStringLiteral("TB_DEL"), QStringLiteral(" Elimina"));
    TB_RECUPERA = pulsante(TB_TASTI, QStringLiteral("TB_RECUPERA"), QStringLiteral(" Recupera"));
    TB_FIRST = pulsante(TB_TASTI, QStringLiteral("TB_FIRST"), QStringLiteral(" Primo"));
    TB_LAST = pulsante(TB_TASTI, QStringLiteral("TB_LAST"), QStringLiteral(" Ultimo"));
    TB_EXCEL = pulsante(TB_TASTI, QStringLiteral("TB_EXCEL"), QStringLiteral(" Excel"));
    TB_FILTRO = pulsante(TB_TASTI, QStringLiteral("TB_FILTRO"), QStringLiteral(" Filtro"));
    TB_STAMPA = pulsante(TB_TASTI, QStringLiteral("TB_STAMPA"), QStringLiteral(" Stampa"));
    TB_ABILITA = pulsante(TB_TASTI, QStringLiteral("TB_ABILITA"), QStringLiteral(" Abilita"));
    TB_PACK = pulsante(TB_TASTI, QStringLiteral("TB_PACK"), QStringLiteral(" Pack dati"));
    TB_REINDEX = pulsante(TB_TASTI, QStringLiteral("TB_REINDEX"), QStringLiteral(" Reindex"));
    TB_ZAP = pulsante(TB_TASTI, QStringLiteral("TB_ZAP"), QStringLiteral(" Azzera"));
    TB_FILTROLIBERO = pulsante(TB_TASTI, QStringLiteral("TB_FILTROLIBERO"), QStringLiteral(" Filtro SQL"));
    for (QToolButton *b : {TB_EXIT, TB_DEL, TB_RECUPERA, TB_FIRST, TB_LAST, TB_EXCEL, TB_FILTRO, TB_STAMPA, TB_ABILITA,
                           TB_PACK, TB_REINDEX, TB_ZAP, TB_FILTROLIBERO})
        t->addWidget(b);
    t->addStretch(1);
    v->addWidget(TB_TASTI);

    QObject::connect(TB_EXIT, &QToolButton::clicked, this, [this] { TB_EXITClick(); });
    QObject::connect(TB_DEL, &QToolButton::clicked, this, [this] { TB_DELClick(); });
    QObject::connect(TB_RECUPERA, &QToolButton::clicked, this, [this] { TB_RECUPERAClick(); });
    QObject::connect(TB_FIRST, &QToolButton::clicked, this, [this] { TB_FIRSTClick(); });
    QObject::connect(TB_LAST, &QToolButton::clicked, this, [this] { TB_LASTClick(); });
    QObject::connect(TB_EXCEL, &QToolButton::clicked, this, [this] { TB_EXCELClick(); });
    QObject::connect(TB_FILTRO, &QToolButton::clicked, this, [this] { TB_FILTROClick(); });
    QObject::connect(TB_STAMPA, &QToolButton::clicked, this, [this] { TB_STAMPAClick(); });
    QObject::connect(TB_ABILITA, &QToolButton::clicked, this, [this] { TB_ABILITAClick(); });
    QObject::connect(TB_PACK, &QToolButton::clicked, this, [this] { TB_PACKClick(); });
    QObject::connect(TB_REINDEX, &QToolButton::clicked, this, [this] { TB_REINDEXClick(); });
    QObject::connect(TB_ZAP, &QToolButton::clicked, this, [this] { TB_ZAPClick(); });
    QObject::connect(TB_FILTROLIBERO, &QToolButton::clicked, this, [this] { TB_FILTROLIBEROClick(); });

    // Middle: column panel, grid, information column.
    auto *centro = new QHBoxLayout;
    Splitter_griglia = new QSplitter(Qt::Horizontal, dxTS_FOGLIO);
    Splitter_griglia->setObjectName(QStringLiteral("Splitter_griglia"));
    TTLC_GRIGLIA = new QTreeWidget(Splitter_griglia);
    TTLC_GRIGLIA->setObjectName(QStringLiteral("TTLC_GRIGLIA"));
    TTLC_GRIGLIA->setColumnCount(2);
    TTLC_GRIGLIA->setHeaderLabels({QStringLiteral("Colonna"), QStringLiteral("Visibile")});
    TTLC_GRIGLIA->setRootIsDecorated(false);
    TTLC_GRIGLIA->setDragEnabled(true);
    TTLC_GRIGLIA->setAcceptDrops(true);
    TTLC_GRIGLIA->setDragDropMode(QAbstractItemView::DragDrop);
    TTLC_GRIGLIA->setDefaultDropAction(Qt::MoveAction);
    TTLC_GRIGLIA->installEventFilter(this);
    TTLC_GRIGLIA->viewport()->installEventFilter(this);
    QObject::connect(TTLC_GRIGLIA, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *item, int colonna) {
        if (colonna != 1 || !DB_EDIT->gridModel())
            return;
        const bool visibile = item->checkState(1) == Qt::Checked;
        item->setText(1, visibile ? QStringLiteral("True") : QStringLiteral("False"));
        DB_EDIT->setColumnVisible(item->data(0, Qt::UserRole).toInt(), visibile);
    });
    auto *griglia = new Griglia_foglio(Splitter_griglia, QStringLiteral("DB_EDIT"));
    DB_EDIT = griglia;
    Splitter_griglia->setStretchFactor(1, 1);
    TTLC_GRIGLIA->hide();
    centro->addWidget(Splitter_griglia, 1);

    auto *info = new QWidget(dxTS_FOGLIO);
    info->setFixedWidth(170);
    auto *vi = new QVBoxLayout(info);
    vi->setContentsMargins(2, 0, 2, 0);
    vi->addWidget(didascalia(info, QStringLiteral("INFORMAZIONI")));
    vi->addWidget(didascalia(info, QStringLiteral("record totali")));
    PN_RECTOT = pannello(info, QStringLiteral("PN_RECTOT"));
    vi->addWidget(PN_RECTOT);
    vi->addWidget(didascalia(info, QStringLiteral("record corrente")));
    PN_RECCOR = pannello(info, QStringLiteral("PN_RECCOR"));
    vi->addWidget(PN_RECCOR);
    vi->addWidget(didascalia(info, QStringLiteral("n° campo")));
    PN_NC_FOGLIO = pannello(info, QStringLiteral("PN_NC_FOGLIO"));
    vi->addWidget(PN_NC_FOGLIO);
    vi->addWidget(didascalia(info, QStringLiteral("stato record")));
    PN_LOCK_FOGLIO = pannello(info, QStringLiteral("PN_LOCK_FOGLIO"));
    vi->addWidget(PN_LOCK_FOGLIO);
    TB_PUNTA = pulsante(info, QStringLiteral("TB_PUNTA"), QStringLiteral(" Vai al record       "));
    vi->addWidget(TB_PUNTA);
    AE_PUNTA = new ui::AlignEdit(info, QStringLiteral("AE_PUNTA"));
    AE_PUNTA->setMaxLength(6);
    AE_PUNTA->setNumDec(0);
    AE_PUNTA->setNegativo(false);
    AE_PUNTA->setTextass(false);
    vi->addWidget(AE_PUNTA);
    TB_COPIA = pulsante(info, QStringLiteral("TB_COPIA"), QStringLiteral("  Copia su               "));
    vi->addWidget(TB_COPIA);
    Gauge = new QProgressBar(info);
    Gauge->setObjectName(QStringLiteral("Gauge"));
    Gauge->setRange(0, 100);
    Gauge->setValue(0);
    Gauge->setTextVisible(false);
    Gauge->setMaximumHeight(12);
    vi->addWidget(Gauge);
    TB_APRI = pulsante(info, QStringLiteral("TB_APRI"), QStringLiteral(" Apri file                          "));
    vi->addWidget(TB_APRI);
    TB_APRINTX = pulsante(info, QStringLiteral("TB_APRINTX"), QStringLiteral(" Apri indice                     "));
    vi->addWidget(TB_APRINTX);
    vi->addStretch(1);
    PN_DELETATI = didascalia(info, QStringLiteral("visualizza deletati"));
    PN_DELETATI->setObjectName(QStringLiteral("PN_DELETATI"));
    PN_DELETATI->hide();
    vi->addWidget(PN_DELETATI);
    PN_ELIMINATO = didascalia(info, QStringLiteral("ELIMINATO"));
    PN_ELIMINATO->setObjectName(QStringLiteral("PN_ELIMINATO"));
    PN_ELIMINATO->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    PN_ELIMINATO->hide();
    vi->addWidget(PN_ELIMINATO);
    centro->addWidget(info);
    v->addLayout(centro, 1);
    for (QToolButton *b : {TB_PUNTA, TB_COPIA, TB_APRI, TB_APRINTX})
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    PN_RECTOT->installEventFilter(this);
    PN_RECCOR->installEventFilter(this);
    QObject::connect(TB_PUNTA, &QToolButton::clicked, this, [this] { TB_PUNTAClick(); });
    QObject::connect(TB_COPIA, &QToolButton::clicked, this, [this] { TB_COPIAClick(); });
    QObject::connect(TB_APRI, &QToolButton::clicked, this, [this] { TB_APRIClick(); });
    QObject::connect(TB_APRINTX, &QToolButton::clicked, this, [this] { TB_APRINTXClick(); });

    // Bottom: index order and quick filter.
    auto *basso = new QHBoxLayout;
    basso->addWidget(new QLabel(QStringLiteral("ordina per"), dxTS_FOGLIO));
    CB_INDICE = new ui::ComboBox(dxTS_FOGLIO, QStringLiteral("CB_INDICE"));
    CB_INDICE->setMinimumWidth(260);
    basso->addWidget(CB_INDICE);
    TB_QUERY = pulsante(dxTS_FOGLIO, QStringLiteral("TB_QUERY"), kFiltroSpento);
    TB_QUERY->setCheckable(true);
    basso->addWidget(TB_QUERY);
    ED_QUERY = new QLineEdit(dxTS_FOGLIO);
    ED_QUERY->setObjectName(QStringLiteral("ED_QUERY"));
    ED_QUERY->setMaxLength(200);
    basso->addWidget(ED_QUERY, 1);
    v->addLayout(basso);
    QObject::connect(CB_INDICE, qOverload<int>(&QComboBox::activated), this, [this](int i) { CB_INDICEChange(i); });
    QObject::connect(TB_QUERY, &QToolButton::clicked, this, [this] { TB_QUERYClick(); });

    // Grid hooks.
    griglia->setSeekAsYouType(false);
    griglia->onKeyDown = [this](QKeyEvent *e) {
        const int k = e->key();
        const bool modifica = static_cast<Griglia_foglio *>(DB_EDIT)->In_modifica();
        if (k == Qt::Key_F10 || k == Qt::Key_Insert)
            return true;
        if (k == Qt::Key_Up && TABELLA.IsOpen() && TABELLA.RecCount() == 0)
            return true;
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            if (!modifica)
                Tasto_griglia_enter();
            return true;
        }
        if (k == Qt::Key_Escape && !modifica && !Modifica_in_corso) {
            TB_EXITClick();
            return true;
        }
        if (k == Qt::Key_Space && e->modifiers() == Qt::NoModifier && !modifica) {
            if (Input_abilitato)
                static_cast<Griglia_foglio *>(DB_EDIT)->Apri_editor();
            return true;
        }
        return false;
    };
    griglia->onEditorKey = [this](QChar &ch) {
        Filtro_tasti_decimali(DB_EDIT, ch);
        return !ch.isNull();
    };
    griglia->onRecordChanged = [this](uint32_t) {
        if (!Filtro_attivo && TABELLA.IsOpen())
            Sblocca();
        LB_INFO();
    };
    griglia->inizioModifica = [this](const QModelIndex &i) {
        if (!Input_abilitato || !m_foglio->modello || !m_foglio->modello->moveTo(i.row()))
            return false;
        if (TABELLA.Eof())
            return false;
        if (!TABELLA.Locked(TABELLA.RecNo()) && !TABELLA.Rlock(TABELLA.RecNo())) {
            Mostra_messaggio(QStringLiteral("Record Lock Failure. May be locked by another user or task."));
            return false;
        }
        return true;
    };
    griglia->statoModifica = [this](bool aperto, bool conEnter) {
        Modifica_in_corso = aperto;
        DB_EDIT->setRecordEditing(aperto);
        if (aperto) {
            // Date cells are typed into the mask of a date ("dd.mm.yyyy");
            // the date check completes a short year and judges the rest.
            const int c = DB_EDIT->focusedColumn();
            if (c >= 0 && c < int(m_foglio->colonne.size()) && m_foglio->tipi[size_t(c)] == 'D')
                if (auto *e = qobject_cast<QLineEdit *>(static_cast<Griglia_foglio *>(DB_EDIT)->Editor())) {
                    const QString testo = e->text();
                    e->setInputMask(QStringLiteral("00.00.0000"));
                    e->setText(testo);
                }
            return;
        }
        if (conEnter) {
            QPointer<TFM_GESTAR> self(this);
            QTimer::singleShot(0, this, [self] {
                if (self)
                    self->Tasto_griglia_enter();
            });
        }
    };
    griglia->ingresso = [this] { TTLC_GRIGLIA->hide(); };
}

void TFM_GESTAR::Crea_pagina_scheda()
{
    auto *v = new QVBoxLayout(dxTS_ACHO);
    v->setContentsMargins(2, 2, 2, 2);
    auto *barra = new QWidget(dxTS_ACHO);
    auto *h = new QHBoxLayout(barra);
    h->setContentsMargins(0, 0, 0, 0);
    TB_AC_EXIT = pulsante(barra, QStringLiteral("TB_AC_EXIT"), QStringLiteral(" Uscita"));
    TB_CONFERMA =
        pulsante(barra, QStringLiteral("TB_CONFERMA"), QStringLiteral(" Salva"), QStringLiteral("Conferma dati"));
    TB_UNDO =
        pulsante(barra, QStringLiteral("TB_UNDO"), QStringLiteral(" Ripristina"), QStringLiteral("Ripristina dati"));
    h->addWidget(TB_AC_EXIT);
    h->addWidget(TB_CONFERMA);
    h->addWidget(TB_UNDO);
    h->addStretch(1);
    v->addWidget(barra);
    PN_FILE_ACHO = new QLabel(dxTS_ACHO);
    PN_FILE_ACHO->setObjectName(QStringLiteral("PN_FILE_ACHO"));
    PN_FILE_ACHO->setFrameShape(QFrame::Panel);
    v->addWidget(PN_FILE_ACHO);
    auto *centro = new QHBoxLayout;
    auto *spazio = new QWidget(dxTS_ACHO);
    spazio->setObjectName(QStringLiteral("PN_SCHEDA"));
    new QVBoxLayout(spazio);
    spazio->layout()->setContentsMargins(0, 0, 0, 0);
    centro->addWidget(spazio, 1);
    auto *info = new QWidget(dxTS_ACHO);
    info->setFixedWidth(150);
    auto *vi = new QVBoxLayout(info);
    vi->addWidget(didascalia(info, QStringLiteral("INFORMAZIONI")));
    vi->addWidget(didascalia(info, QStringLiteral("n° campo")));
    PN_NC_ACHO = pannello(info, QStringLiteral("PN_NC_ACHO"));
    vi->addWidget(PN_NC_ACHO);
    vi->addWidget(didascalia(info, QStringLiteral("stato record")));
    PN_LOCK_ACHO = pannello(info, QStringLiteral("PN_LOCK_ACHO"));
    vi->addWidget(PN_LOCK_ACHO);
    vi->addStretch(1);
    centro->addWidget(info);
    v->addLayout(centro, 1);
    QObject::connect(TB_AC_EXIT, &QToolButton::clicked, this, [this] { TB_AC_EXITClick(); });
    QObject::connect(TB_CONFERMA, &QToolButton::clicked, this, [this] { TB_CONFERMAClick(); });
    QObject::connect(TB_UNDO, &QToolButton::clicked, this, [this] { TB_UNDOClick(); });
}

ui::StatusBar *TFM_GESTAR::Barra_stato() const
{
    return statusBar();
}

void TFM_GESTAR::Stato(const QString &testo)
{
    if (ui::StatusBar *b = Barra_stato())
        b->setSimpleText(testo);
}

void TFM_GESTAR::Mostra_pagina(QWidget *pagina)
{
    for (QWidget *p : {dxTS_SELEZIONA, dxTS_ACHO, dxTS_FOGLIO, dxTS_FILTRO_FOGLIO, dxTS_LIBERO})
        if (p != pagina)
            dxPC_DATI->setPageVisible(p, false);
    dxPC_DATI->setPageVisible(pagina, true);
    dxPC_DATI->setCurrentPage(pagina);
}

void TFM_GESTAR::Messaggio_modifica_in_corso()
{
    Mostra_messaggio(kConfermaBottone);
}

// ---------------------------------------------------------------------------
// Showing and the table list.

bool TFM_GESTAR::formShow()
{
    Mostra_pagina(dxTS_SELEZIONA);
    Collega_foglio(false);
    Filtro_attivo = Tabella_indicizzata = Input_abilitato = Pagina_sql_attiva = false;
    TB_TASTI->hide();
    if (!Apri_archivi(false, {&TAB1}, {}, TABM2, false))
        return false;
    DTL_TAB1->clear();
    for (TAB1.GoTop(); !TAB1.Eof(); TAB1.Skip(1)) {
        QString testo = TAB1.GetString("DESC_ACHO");
        while (testo.endsWith(QLatin1Char(' ')))
            testo.chop(1);
        auto *riga = new QTreeWidgetItem(DTL_TAB1, {testo, QString::number(TAB1.RecNo())});
        riga->setData(1, Qt::UserRole, TAB1.RecNo());
    }
    if (DTL_TAB1->topLevelItemCount() > 0)
        DTL_TAB1->setCurrentItem(DTL_TAB1->topLevelItem(0));
    Amministratore_apertura = Sessione_corrente().Amministratore;
    DTL_TAB1->setFocus();
    return true;
}

bool TFM_GESTAR::Apri_riga(const QString &testo)
{
    const auto trovate = DTL_TAB1->findItems(testo, Qt::MatchExactly, 0);
    if (trovate.isEmpty())
        return false;
    DTL_TAB1->setCurrentItem(trovate.first());
    DTL_TAB1DblClick();
    return true;
}

void TFM_GESTAR::Reset_apertura()
{
    Collega_foglio(false);
    Chiudi_query();
    Ripristina_ambiente();
    File_esterno = false;
    Esclusivo_file_esterno = false;
    Cartella_file_esterno.clear();
    Chiudi_tabella();
    CB_INDICE->clear();
    Pulisci_colonne();
    TTLC_GRIGLIA->hide();
    Tabella_indicizzata = Tabella_singolo_record = Filtro_attivo = Vista_deletati_armata = false;
    Istruzione_filtro.clear();
    Diritti_amministratore = Sessione_corrente().Amministratore;
}

void TFM_GESTAR::Chiudi_tabella()
{
    if (!TABELLA.IsOpen())
        return;
    TABELLA.Imposta_modo_veloce(true);
    TABELLA.Unlock(0);
    TABELLA.Query(QString());
    TABELLA.CloseIndexes();
    TABELLA.Close();
}

void TFM_GESTAR::DTL_TAB1DblClick()
{
    QTreeWidgetItem *riga = DTL_TAB1->currentItem();
    if (!riga)
        return;
    ui::BusyCursor attesa;
    Reset_apertura();
    Descrizione_tabella = riga->text(0);
    TAB1.Refresh();
    TAB1.Go(riga->data(1, Qt::UserRole).toUInt());
    const QString nome = TAB1.GetTrimString("NOME").toUpper();
    Nome_tabella = nome;
    Tabella_indicizzata = TAB1.GetInteger("KEY_SI") == 1;
    Tabella_singolo_record = TAB1.GetInteger("STAT_ACDB") == 1;

    bool trovata = false;
    TABM2.Refresh();
    for (TABM2.GoTop(); !TABM2.Eof(); TABM2.Skip(1))
        if (TABM2.GetTrimString("NOME_FILE").compare(nome, Qt::CaseInsensitive) == 0) {
            trovata = true;
            break;
        }
    if (!trovata) {
        if (!nome.isEmpty())
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl file dati selezionato non esiste"));
        return;
    }

    if (nome != QLatin1String("UTENTIMA")) {
        if (!Apri_archivi(false, {&TABELLA}, {nome}, TABM2, true))
            return;
    } else {
        if (!Amministratore_apertura)
            return;
        std::string chiave;
        readInstallSecret(Sessione_corrente().Cartella_programma.toStdString(), QLatin1String(kSecretUsersTable),
                          chiave);
        TABELLA.Imposta_password(chiave);
        const bool aperta = Apri_file_tabella(TABELLA, true, QStringLiteral("UTENTIMA.DBF"), {},
                                              Sessione_corrente().Cartella_programma, true);
        TABELLA.Imposta_password({});
        if (!aperta)
            return;
    }
    Numero_campi = TABELLA.FieldCount();
    if (Tabella_singolo_record)
        Apri_scheda();
    else
        Costruisci_foglio();
}

// ---------------------------------------------------------------------------
// The sheet.

void TFM_GESTAR::Costruisci_colonne(bool nomi_campo)
{
    std::vector<ui::GridColumn> colonne;
    std::vector<char> tipi;
    const bool utenti = !File_esterno && Nome_tabella == QLatin1String("UTENTIMA");
    for (int n = 1; n <= TABELLA.FieldCount(); ++n) {
        ui::GridColumn c;
        const QString nome = TABELLA.FieldName(n).trimmed();
        const char tipo = TABELLA.FieldType(n);
        c.name = QStringLiteral("DB_EDIT") + nome.toUpper();
        c.field = nome;
        if (nomi_campo) {
            c.caption = nome;
        } else {
            const std::string desc = "DESC" + std::to_string(n);
            c.caption = TAB1.FieldNum(desc) ? TAB1.GetTrimString(desc) : QString();
        }
        c.maxLength = TABELLA.FieldWidth(n);
        c.fieldWidth = TABELLA.FieldWidth(n);
        c.decimals = TABELLA.FieldDecimals(n);
        // Date cells edit their typed text, checked by the form.
        c.type = tipo == 'D' ? 'C' : tipo;
        c.width = std::clamp(std::max(int(c.caption.size()), TABELLA.FieldWidth(n)) * 8 + 12, 40, 400);
        switch (tipo) {
        case 'N':
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
            break;
        case 'D':
            c.alignment = Qt::AlignCenter;
            c.maxLength = 10;
            c.width = 90;
            break;
        case 'C':
            c.alignment = Qt::AlignLeft | Qt::AlignVCenter;
            break;
        default:
            c.maxLength = tipo == 'M' ? 0 : c.maxLength;
            break;
        }
        if (utenti && nome.compare(QLatin1String("PASSWORD"), Qt::CaseInsensitive) == 0) {
            c.readOnly = true;
            c.width = 10 * 8 + 12; // stored hashed: the width is not the password's
            c.getText = [](const QVariant &v) {
                return v.toString().trimmed().isEmpty() ? QString() : QStringLiteral("********");
            };
        }
        colonne.push_back(std::move(c));
        tipi.push_back(tipo);
    }
    m_foglio->colonne = std::move(colonne);
    m_foglio->tipi = std::move(tipi);
    // Headers centred.
    DB_EDIT->header()->setDefaultAlignment(Qt::AlignCenter);
}

void TFM_GESTAR::Pulisci_colonne()
{
    Collega_foglio(false);
    m_foglio->colonne.clear();
    m_foglio->tipi.clear();
    if (DB_FILTRO)
        DB_FILTRO->setGridModel(nullptr);
}

void TFM_GESTAR::Collega_foglio(bool collegato)
{
    if (!m_foglio)
        return;
    if (!collegato) {
        if (m_foglio->modello) {
            m_foglio->colonne = m_foglio->modello->columns();
            DB_EDIT->setGridModel(nullptr);
            m_foglio->modello.reset();
        }
        return;
    }
    if (m_foglio->modello || !TABELLA.IsOpen())
        return;
    auto modello = std::make_unique<Modello_foglio>(m_foglio->cursore, m_foglio->colonne);
    modello->modificabile = [this](int colonna) {
        return Input_abilitato && colonna >= 0 && colonna < int(m_foglio->colonne.size()) &&
               !m_foglio->colonne[size_t(colonna)].readOnly;
    };
    modello->scrivi = [this](int riga, int colonna, const QVariant &valore) {
        return Scrivi_cella(riga, colonna, valore);
    };
    m_foglio->modello = std::move(modello);
    DB_EDIT->setGridModel(m_foglio->modello.get());
    QObject::connect(DB_EDIT->selectionModel(), &QItemSelectionModel::currentColumnChanged, this,
                     [this](const QModelIndex &corrente, const QModelIndex &precedente) {
                         if (corrente.row() != precedente.row())
                             return; // the record change reports itself
                         if (!Filtro_attivo && TABELLA.IsOpen())
                             Sblocca();
                         LB_INFO();
                     });
}

void TFM_GESTAR::Ricarica_griglia()
{
    if (m_foglio->modello)
        Posiziona_griglia(std::max(0, DB_EDIT->focusedColumn()));
}

void TFM_GESTAR::Posiziona_griglia(int colonna)
{
    Modello_foglio *m = m_foglio->modello.get();
    if (!m)
        return;
    const int riga = m->reload();
    if (riga >= 0 && colonna >= 0 && colonna < m->columnCount()) {
        const QModelIndex i = m->index(riga, colonna);
        DB_EDIT->setCurrentIndex(i);
        DB_EDIT->scrollTo(i);
    }
    LB_INFO();
}

void TFM_GESTAR::Fuoco_prima_colonna()
{
    if (m_foglio->modello) {
        const std::vector<int> visibili = DB_EDIT->visibleColumnsInOrder();
        const QModelIndex corrente = DB_EDIT->currentIndex();
        if (!visibili.empty() && corrente.isValid())
            DB_EDIT->setCurrentIndex(m_foglio->modello->index(corrente.row(), visibili.front()));
    }
    DB_EDIT->setFocus();
}

void TFM_GESTAR::Imposta_input_griglia(bool attivo)
{
    Opzioni_input = attivo;
}

void TFM_GESTAR::Abilita_pulsanti_foglio(bool esterno, bool esclusivo)
{
    Modifica_in_corso = false;
    TB_DEL->setVisible(Diritti_amministratore);
    TB_RECUPERA->hide();
    for (QToolButton *b : {TB_FIRST, TB_LAST, TB_STAMPA, TB_EXCEL, TB_ABILITA})
        b->show();
    const bool esclusivo_esterno = esterno && esclusivo;
    TB_FILTRO->setVisible(!esclusivo_esterno);
    TB_PACK->setVisible(esclusivo_esterno);
    TB_REINDEX->setVisible(esclusivo_esterno);
    TB_ZAP->setVisible(esclusivo_esterno);
    TB_APRI->setEnabled(true);
    TB_COPIA->setEnabled(true);
    TB_PUNTA->setEnabled(true);
    TB_APRINTX->setEnabled(esterno);
    AE_PUNTA->clear();
    AE_PUNTA->setEnabled(true);
    ED_QUERY->clear();
    ED_QUERY->setEnabled(true);
    TB_QUERY->setChecked(false);
    TB_QUERY->setText(kFiltroSpento);
    CB_INDICE->setEnabled(true);
    TB_TASTI->show();
}

void TFM_GESTAR::Costruisci_foglio()
{
    Costruisci_colonne(false);
    CB_INDICE->clear();
    CB_INDICE->addItem(QStringLiteral("Ordine naturale"));
    if (Tabella_indicizzata)
        for (int n = 1; n <= 14; ++n) {
            const std::string k = "K_" + std::to_string(n);
            if (!TABM2.FieldNum(k))
                continue;
            const QString d = TABM2.GetTrimString(k);
            if (!d.isEmpty())
                CB_INDICE->addItem(d);
        }
    Mostra_pagina(dxTS_FOGLIO);
    Abilita_pulsanti_foglio(false, false);
    PN_FILE_FOGLIO->setText(QStringLiteral("Archivio - ") + Descrizione_tabella.toUpper() + QStringLiteral("  (") +
                            TAB1.GetTrimString("NOME") + QStringLiteral(")"));
    Imposta_input_griglia(false);
    Input_abilitato = false;
    CB_INDICE->setCurrentIndex(0);
    Stato(kNonIndicizzata);
    if (Tabella_indicizzata)
        TABELLA.SetOrder(0);
    TABELLA.Imposta_modo_veloce(false);
    TABELLA.GoTop();
    Collega_foglio(true);
    Posiziona_griglia(0);
    Fuoco_prima_colonna();
}

void TFM_GESTAR::Sblocca()
{
    if (TABELLA.IsOpen())
        TABELLA.Unlock(0);
}

void TFM_GESTAR::LB_INFO()
{
    if (Pagina_sql_attiva)
        return;
    PN_DELETATI->setVisible(!Ambiente().cancellati_nascosti);
    PN_ELIMINATO->hide();
    if (Filtro_attivo || !TABELLA.IsOpen())
        return;
    if (Tabella_singolo_record) {
        if (TABELLA.RecNo() != 1) {
            TABELLA.Unlock(0);
            TABELLA.Go(1);
        }
        return;
    }
    PN_RECTOT->setText(QString::number(TABELLA.RecCount()));
    PN_RECCOR->setText(QString::number(TABELLA.RecNo()));
    PN_NC_FOGLIO->setText(QString::number(DB_EDIT->focusedColumn() + 1) + QStringLiteral(" di ") +
                          QString::number(TABELLA.FieldCount()));
    PN_LOCK_FOGLIO->setText(!TABELLA.Eof() && TABELLA.Locked(TABELLA.RecNo()) ? QStringLiteral("bloccato")
                                                                              : QStringLiteral("disponibile"));
    const bool eliminato = !TABELLA.Eof() && TABELLA.IsDeleted();
    PN_ELIMINATO->setVisible(eliminato);
    TB_RECUPERA->setVisible(eliminato);
}

bool TFM_GESTAR::Scrivi_cella(int riga, int colonna, const QVariant &valore)
{
    Modello_foglio *m = m_foglio->modello.get();
    if (!m || !Input_abilitato || colonna < 0 || colonna >= int(m_foglio->colonne.size()))
        return false;
    const uint32_t rec = m->recNoAt(m->index(riga, colonna));
    if (rec == 0)
        return false;
    const QString nome = m_foglio->colonne[size_t(colonna)].field;
    const char tipo = m_foglio->tipi[size_t(colonna)];
    try {
        if (TABELLA.RecNo() != rec)
            TABELLA.Go(rec);
        if (!TABELLA.Locked(rec) && !TABELLA.Rlock(rec)) {
            Mostra_messaggio(QStringLiteral("Record Lock Failure. May be locked by another user or task."));
            return false;
        }
        Verifica_riga_sospesa(TABELLA, rec, Sessione_corrente().Area_1);
        const std::string f = campo(nome);
        switch (tipo) {
        case 'D': {
            const QString digitato = valore.toString();
            const QString completa = Completa_data(Data_in_posizioni(digitato));
            const bool vuota = completa.trimmed().isEmpty() || completa == QLatin1String("  .  .    ");
            if (vuota) {
                TABELLA.ReplaceDate(f, QDate());
            } else if (Controllo_data(completa, false, true)) {
                TABELLA.ReplaceDate(f, QDate::fromString(completa, QStringLiteral("dd.MM.yyyy")));
            } else {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + digitato +
                                 QStringLiteral(" non è una data valida"));
                return false;
            }
            break;
        }
        case 'N':
            TABELLA.ReplaceDouble(f, valore.toDouble());
            break;
        case 'L': {
            const QString t = valore.toString().trimmed().toUpper();
            TABELLA.ReplaceLogical(f, t.startsWith(QLatin1Char('T')) || t.startsWith(QLatin1Char('S')) ||
                                          t.startsWith(QLatin1Char('Y')));
            break;
        }
        case 'M':
            TABELLA.ReplaceMemo(f, valore.toString());
            break;
        default:
            TABELLA.ReplaceString(f, valore.toString());
            break;
        }
        TABELLA.Commit();
    } catch (const TableError &e) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + QString::fromStdString(e.what()));
        return false;
    }
    // Posted: the locks go and the rows are read again (the key may have moved the record).
    Sblocca();
    QPointer<TFM_GESTAR> self(this);
    QTimer::singleShot(0, this, [self, colonna] {
        if (self && self->m_foglio->modello)
            self->Posiziona_griglia(colonna);
    });
    return true;
}

void TFM_GESTAR::Tasto_griglia_enter()
{
    Modello_foglio *m = m_foglio->modello.get();
    if (!m)
        return;
    const QModelIndex corrente = DB_EDIT->currentIndex();
    if (!corrente.isValid())
        return;
    const std::vector<int> visibili = DB_EDIT->visibleColumnsInOrder();
    auto pos = std::find(visibili.begin(), visibili.end(), corrente.column());
    if (pos != visibili.end() && pos + 1 != visibili.end()) {
        DB_EDIT->setCurrentIndex(m->index(corrente.row(), *(pos + 1)));
        return;
    }
    const int prima = visibili.empty() ? 0 : visibili.front();
    const QModelIndex sotto = m->index(corrente.row() + 1, prima);
    if (sotto.isValid() && m->recNoAt(sotto) != 0) {
        DB_EDIT->setCurrentIndex(sotto);
        return;
    }
    if (!Input_abilitato || !Opzioni_input)
        return;
    try {
        TABELLA.AppendBlank();
        TABELLA.Commit();
    } catch (const TableError &e) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + QString::fromStdString(e.what()));
        return;
    }
    Sblocca();
    Posiziona_griglia(prima);
}

void TFM_GESTAR::CB_INDICEChange(int indice)
{
    if (!TABELLA.IsOpen() || indice < 0)
        return;
    if (Modifica_in_corso) {
        Messaggio_modifica_in_corso();
        return;
    }
    Stato(indice == 0 ? kNonIndicizzata : QStringLiteral(" Ordine per : ") + CB_INDICE->itemText(indice));
    Sblocca();
    if (indice > TABELLA.IndexCount())
        return;
    TABELLA.SetOrder(indice);
    TABELLA.Refresh();
    TABELLA.GoTop();
    Posiziona_griglia(0);
    Fuoco_prima_colonna();
}

void TFM_GESTAR::TB_FIRSTClick()
{
    Vai_estremo(false);
}

void TFM_GESTAR::TB_LASTClick()
{
    Vai_estremo(true);
}

void TFM_GESTAR::Vai_estremo(bool ultimo)
{
    if (Modifica_in_corso) {
        Messaggio_modifica_in_corso();
        return;
    }
    if (!TABELLA.IsOpen())
        return;
    Sblocca();
    TABELLA.Refresh();
    if (ultimo)
        TABELLA.GoBottom();
    else
        TABELLA.GoTop();
    Ricarica_griglia();
}

void TFM_GESTAR::TB_PUNTAClick()
{
    if (!TABELLA.IsOpen() || Filtro_attivo)
        return;
    const int n = Stringa_in_intero(AE_PUNTA->text().trimmed());
    if (n < 1 || uint32_t(n) > TABELLA.RecCount())
        return;
    TABELLA.Refresh();
    TABELLA.Go(uint32_t(n));
    AE_PUNTA->clear();
    Ricarica_griglia();
    DB_EDIT->setFocus();
}

void TFM_GESTAR::TB_QUERYClick()
{
    if (!TABELLA.IsOpen() || !m_foglio->modello) {
        TB_QUERY->setChecked(false);
        return;
    }
    const bool acceso = TB_QUERY->text() != kFiltroSpento;
    if (!acceso) {
        const QString espressione = ED_QUERY->text().trimmed();
        if (espressione.isEmpty()) {
            TB_QUERY->setChecked(false);
            return;
        }
        TABELLA.Refresh();
        if (TABELLA.Query(espressione)) {
            TB_QUERY->setText(QStringLiteral(" Fine Filtro"));
            TB_QUERY->setChecked(true);
        } else {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Filtro errato."));
            TABELLA.Query(QString());
            TB_QUERY->setChecked(false);
        }
        TABELLA.GoTop();
    } else {
        TB_QUERY->setText(kFiltroSpento);
        TB_QUERY->setChecked(false);
        TABELLA.Query(QString());
        TABELLA.Refresh();
        TABELLA.GoTop();
    }
    Posiziona_griglia(0);
    DB_EDIT->setFocus();
}

void TFM_GESTAR::TB_DELClick()
{
    Elimina_o_recupera(true);
}

void TFM_GESTAR::TB_RECUPERAClick()
{
    Elimina_o_recupera(false);
}

// The delete mark of the current record set or taken away, under its lock.
void TFM_GESTAR::Elimina_o_recupera(bool elimina)
{
    if (!TABELLA.IsOpen())
        return;
    if (!Input_abilitato) {
        Mostra_messaggio(elimina ? QStringLiteral("Impossibile eliminare il record.")
                                 : QStringLiteral("Impossibile recuperare il record."));
        return;
    }
    if (Modifica_in_corso) {
        Messaggio_modifica_in_corso();
        return;
    }
    if (TABELLA.Eof())
        return;
    if (!TABELLA.Rlock(TABELLA.RecNo())) {
        Mostra_messaggio(kNonDisponibile);
        Sblocca();
        return;
    }
    const QString domanda = elimina ? QStringLiteral("ATTENZIONE !\n\nConfermi l'eliminazione del record ?")
                                    : QStringLiteral("ATTENZIONE !\n\nConfermi il ripristino del record ?");
    const QString titolo = elimina ? QStringLiteral("Eliminazione record") : QStringLiteral("Ripristina record");
    if (Chiedi_conferma(domanda, titolo, kDomanda) == ui::IDYES) {
        try {
            if (elimina)
                TABELLA.Delete();
            else
                TABELLA.Recall();
            TABELLA.Commit();
        } catch (const TableError &e) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + QString::fromStdString(e.what()));
        }
        TABELLA.Refresh();
        // A hidden deleted record leaves the sheet: the next one becomes current.
        if (TABELLA.IsDeleted() && TABELLA.DeletedHidden()) {
            TABELLA.Skip(1);
            if (TABELLA.Eof())
                TABELLA.GoBottom();
        }
    }
    Sblocca();
    Ricarica_griglia();
}

void TFM_GESTAR::TB_ABILITAClick()
{
    if (!Diritti_amministratore) {
        if (!Richiesta_password_amministratore({}, kPasswordSecondo, PSW_SECONDO_LIVELLO, {}))
            return;
        Diritti_amministratore = true;
        TB_DEL->show();
    }
    const QString domanda =
        QStringLiteral("ATTENZIONE !\n\nAbilitando l'input è possibile modificare i dati della tabella.\n\n"
                       "Tale operazione è consentita solo ad utenti esperti in quanto una\n"
                       "variazione errata dei dati può comportare anomalie nell'esecuzione\n"
                       "dei programmi della procedura.\n\n"
                       "E' consigliabile variare le informazioni direttamente dalla gestione\n"
                       "apposita in quanto dati di questa tabella possono essere relazionati a\n"
                       "dati di altre tabelle.\n\n"
                       "Se è assulutamente necessario un intervento diretto sulla tabella, tale\n"
                       "operazione è da considerarsi solo a rischio e pericolo dell'utente.\n\n"
                       "Si è sicuri di attivare l'input ?");
    if (Chiedi_conferma(domanda, QStringLiteral("Attivazione Input"), kDomanda) != ui::IDYES)
        return;
    Input_abilitato = true;
    TB_ABILITA->hide();
    Imposta_input_griglia(true);
}

void TFM_GESTAR::Ripristina_ambiente()
{
    Ripristina_ambiente_tabelle();
    if (TABELLA.IsOpen())
        TABELLA.SetDeleted(true);
    AdsConnection.setShowDeleted(false);
}

void TFM_GESTAR::PN_RECTOTDblClick()
{
    if (!Vista_deletati_armata) {
        Vista_deletati_armata = true;
        return;
    }
    Vista_deletati_armata = false;
    Ripristina_ambiente();
    LB_INFO();
    if (!Filtro_attivo)
        Ricarica_griglia();
}

void TFM_GESTAR::PN_RECCORDblClick()
{
    if (!Vista_deletati_armata)
        return;
    Ambiente().cancellati_nascosti = false;
    if (TABELLA.IsOpen())
        TABELLA.SetDeleted(false);
    AdsConnection.setShowDeleted(true);
    LB_INFO();
    if (!Filtro_attivo)
        Ricarica_griglia();
}

void TFM_GESTAR::TB_EXCELClick()
{
    if (Modifica_in_corso) {
        Mostra_messaggio(QStringLiteral("Confermare l'inserimento del campo prima di selezionare il pulsante."));
        return;
    }
    ui::DataGrid *griglia = Filtro_attivo && DB_FILTRO ? DB_FILTRO : DB_EDIT;
    if (!griglia->gridModel())
        return;
    Esporta_griglia_excel(QStringLiteral("Lista ") + Descrizione_tabella, *griglia, Barra_stato());
}

void TFM_GESTAR::Chiudi_query()
{
    AQ_LISTA.clear();
    Istruzione_query.clear();
    AdsConnection.disconnect();
}

void TFM_GESTAR::Torna_alla_lista()
{
    Stato(QString());
    Collega_foglio(false);
    File_esterno = false;
    Esclusivo_file_esterno = false;
    Cartella_file_esterno.clear();
    Chiudi_tabella();
    Chiudi_query();
    Ripristina_ambiente();
    Filtro_attivo = false;
    Istruzione_filtro.clear();
    CB_INDICE->clear();
    Pulisci_colonne();
    TTLC_GRIGLIA->hide();
    TB_TASTI->hide();
    Mostra_pagina(dxTS_SELEZIONA);
    DTL_TAB1->setFocus();
}

void TFM_GESTAR::TB_EXITClick()
{
    Torna_alla_lista();
}

// ---------------------------------------------------------------------------
// Outside files.

void TFM_GESTAR::TB_APRIClick()
{
    if (!Richiesta_password_amministratore({}, kPasswordSecondo, PSW_SECONDO_LIVELLO, {}))
        return;
    const QString scelto = ui::fileDialogs().openFile(QStringLiteral("Apri file"), Cartella_file_esterno,
                                                      QStringLiteral("File DBF (*.dbf)"));
    if (scelto.trimmed().isEmpty())
        return;
    QString cartella, file;
    dividi_percorso(scelto, cartella, file);
    if (!file.contains(QLatin1Char('.')))
        file += QStringLiteral(".dbf");
    Reset_apertura();
    Nome_tabella = file;
    const bool esclusivo = Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nAprire il file in modo esclusivo ?"),
                                           QStringLiteral("Apri File"), kDomanda) == ui::IDYES;
    if (!Apri_file_tabella(TABELLA, esclusivo, file, {}, cartella, true)) {
        Torna_alla_lista();
        return;
    }
    File_esterno = true;
    Esclusivo_file_esterno = esclusivo;
    Cartella_file_esterno = cartella;
    Numero_campi = TABELLA.FieldCount();
    Costruisci_colonne(true);
    CB_INDICE->clear();
    CB_INDICE->addItem(QStringLiteral("Ordine naturale"));
    Abilita_pulsanti_foglio(true, esclusivo);
    Descrizione_tabella = file;
    PN_FILE_FOGLIO->setText(QStringLiteral("Archivio - ") + file.toUpper() + QStringLiteral("  (") +
                            cartella.trimmed() + QStringLiteral(")"));
    Imposta_input_griglia(false);
    Input_abilitato = false;
    CB_INDICE->setCurrentIndex(0);
    Stato(kNonIndicizzata);
    Mostra_foglio_dall_inizio();
}

void TFM_GESTAR::Mostra_foglio_dall_inizio()
{
    TABELLA.Imposta_modo_veloce(false);
    TABELLA.GoTop();
    Collega_foglio(true);
    Mostra_pagina(dxTS_FOGLIO);
    Posiziona_griglia(0);
    Fuoco_prima_colonna();
}

void TFM_GESTAR::TB_APRINTXClick()
{
    if (!File_esterno || !TABELLA.IsOpen())
        return;
    const QString scelto = ui::fileDialogs().openFile(QStringLiteral("Apri indice"), Cartella_file_esterno,
                                                      QStringLiteral("File NTX (*.nxt)|*.ntx"));
    if (scelto.trimmed().isEmpty())
        return;
    QString cartella, indice;
    dividi_percorso(scelto, cartella, indice);
    if (!indice.contains(QLatin1Char('.')))
        indice += QStringLiteral(".ntx");
    const QString file = TABELLA.TableName();
    const bool esclusivo = Esclusivo_file_esterno;
    Collega_foglio(false);
    Chiudi_query();
    Ripristina_ambiente();
    Chiudi_tabella();
    CB_INDICE->clear();
    if (!Apri_file_tabella(TABELLA, esclusivo, file, indice, cartella, true)) {
        Torna_alla_lista();
        return;
    }
    File_esterno = true;
    Cartella_file_esterno = cartella;
    CB_INDICE->addItem(QStringLiteral("Ordine naturale"));
    if (TABELLA.IndexCount() == 0 || TABELLA.IndexKey(1).trimmed().isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Indice errato o non compatibile con la Tabella."));
        TABELLA.SetOrder(0);
        CB_INDICE->setCurrentIndex(0);
    } else {
        TABELLA.SetOrder(1);
        CB_INDICE->addItem(TABELLA.IndexKey(1).toLower());
        CB_INDICE->setCurrentIndex(1);
    }
    Stato(QStringLiteral(" Ordine per : ") + CB_INDICE->currentText());
    Mostra_foglio_dall_inizio();
}

// ---------------------------------------------------------------------------
// Column panel.

void TFM_GESTAR::Riempi_pannello_colonne()
{
    QSignalBlocker blocco(TTLC_GRIGLIA);
    TTLC_GRIGLIA->clear();
    const QHeaderView *h = DB_EDIT->header();
    const auto &colonne = DB_EDIT->gridModel()->columns();
    for (int v = 0; v < h->count(); ++v) {
        const int c = h->logicalIndex(v);
        auto *riga = new QTreeWidgetItem(TTLC_GRIGLIA);
        riga->setText(0, colonne[size_t(c)].caption);
        const bool visibile = !h->isSectionHidden(c);
        riga->setCheckState(1, visibile ? Qt::Checked : Qt::Unchecked);
        riga->setText(1, visibile ? QStringLiteral("True") : QStringLiteral("False"));
        riga->setData(0, Qt::UserRole, c);
        riga->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsDragEnabled |
                       Qt::ItemIsDropEnabled);
    }
}

void TFM_GESTAR::PN_FILE_FOGLIOClick()
{
    if (Filtro_attivo || !DB_EDIT->gridModel())
        return;
    Riempi_pannello_colonne();
    TTLC_GRIGLIA->show();
    if (TTLC_GRIGLIA->topLevelItemCount() > 0)
        TTLC_GRIGLIA->setCurrentItem(TTLC_GRIGLIA->topLevelItem(0));
    TTLC_GRIGLIA->setFocus();
}

bool TFM_GESTAR::eventFilter(QObject *o, QEvent *e)
{
    if (o == DTL_TAB1 && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            DTL_TAB1DblClick();
            return true;
        }
    }
    if (o == PN_FILE_FOGLIO && e->type() == QEvent::MouseButtonRelease) {
        PN_FILE_FOGLIOClick();
        return true;
    }
    if (o == PN_RECTOT && e->type() == QEvent::MouseButtonDblClick) {
        PN_RECTOTDblClick();
        return true;
    }
    if (o == PN_RECCOR && e->type() == QEvent::MouseButtonDblClick) {
        PN_RECCORDblClick();
        return true;
    }
    if (o == TTLC_GRIGLIA && e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent *>(e)->key();
        if (k == Qt::Key_Escape) {
            Fuoco_prima_colonna();
            return true;
        }
        if (k == Qt::Key_F10 || k == Qt::Key_Insert)
            return true;
    }
    if (TTLC_GRIGLIA && o == TTLC_GRIGLIA->viewport()) {
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
            auto *d = static_cast<QDropEvent *>(e);
            if (d->source() != TTLC_GRIGLIA) {
                d->ignore();
                return true;
            }
        }
        if (e->type() == QEvent::Drop) {
            auto *d = static_cast<QDropEvent *>(e);
            QTreeWidgetItem *origine = TTLC_GRIGLIA->currentItem();
            QTreeWidgetItem *destino = TTLC_GRIGLIA->itemAt(d->position().toPoint());
            if (d->source() == TTLC_GRIGLIA && origine && destino && origine != destino)
                TTLC_GRIGLIADragDrop(TTLC_GRIGLIA->indexOfTopLevelItem(origine),
                                     TTLC_GRIGLIA->indexOfTopLevelItem(destino));
            d->setDropAction(Qt::IgnoreAction);
            d->accept();
            return true;
        }
    }
    return ui::FunctionForm::eventFilter(o, e);
}

void TFM_GESTAR::TTLC_GRIGLIADragDrop(int da, int prima_di)
{
    if (da < 0 || prima_di < 0 || da == prima_di)
        return;
    QSignalBlocker blocco(TTLC_GRIGLIA);
    QTreeWidgetItem *riga = TTLC_GRIGLIA->takeTopLevelItem(da);
    const int posizione = prima_di > da ? prima_di - 1 : prima_di;
    TTLC_GRIGLIA->insertTopLevelItem(posizione, riga);
    TTLC_GRIGLIA->setCurrentItem(riga);
    DB_EDIT->moveColumn(riga->data(0, Qt::UserRole).toInt(), posizione);
}

// ---------------------------------------------------------------------------
// Filtered page, free SQL page and print settings.

void TFM_GESTAR::TB_FILTROClick()
{
    if (Modifica_in_corso) {
        Messaggio_modifica_in_corso();
        return;
    }
    Gestar_filtro::Di(*this)->TB_FILTROClick();
}

void TFM_GESTAR::TB_FILTROLIBEROClick()
{
    Gestar_libero::Di(*this)->TB_FILTROLIBEROClick();
}

void TFM_GESTAR::TB_STAMPAClick()
{
    if (Modifica_in_corso && !Filtro_attivo) {
        Messaggio_modifica_in_corso();
        return;
    }
    Gestar_filtro::Di(*this)->Stampa();
}

// ---------------------------------------------------------------------------
// Field handlers of the record editor.

void TFM_GESTAR::enterEdit(QWidget *w)
{
    if (dxPC_DATI->currentWidget() == dxTS_ACHO)
        Scheda_entrata(w);
}

void TFM_GESTAR::exitEdit(QWidget *w)
{
    if (dxPC_DATI->currentWidget() == dxTS_ACHO)
        Scheda_uscita(w);
}

bool TFM_GESTAR::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (dxPC_DATI->currentWidget() == dxTS_ACHO)
        return Scheda_tasto(w, e);
    return false;
}

} // namespace vorn
