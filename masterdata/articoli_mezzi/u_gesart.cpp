#include "masterdata/articoli_mezzi/u_gesart.h"

#include "lib/anagrafiche/articoli_terminale.h"
#include "lib/anagrafiche/codici_barre.h"
#include "lib/anagrafiche/giacenze_negozi.h"
#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabella_richiesta.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/controlli_personalizzati.h"
#include "lib/interfaccia/finestre_condivise.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "masterdata/articoli_mezzi/articolo_archivi.h"
#include "masterdata/articoli_mezzi/giacenze_web_articoli.h"
#include "masterdata/articoli_mezzi/ricalcolo_listini.h"
#include "platform/table/table_error.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/browse_model.h"
#include "platform/ui/caption_label.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"
#include "platform/ui/services.h"
#include "platform/ui/table_cursor.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScrollArea>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QTreeView>

#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <limits>

#include <set>

namespace vorn {

TFM_GESART *FM_GESART = nullptr;

namespace {

const QColor kVerde(226, 239, 226);
const QColor kRosa(255, 223, 228);

// The other shops' switch: lime when active, yellow when not.
void Colora_interruttore_web(QWidget *b, bool attivo)
{
    QPalette p = b->palette();
    p.setColor(QPalette::Button, ui::bgrColor(attivo ? 0x0000FF00 : 0x0000FFFF)); // lime, yellow
    b->setPalette(p);
}

struct Combo_articolo
{
    const char *campo;
    QStringList voci;
    QString codifica; // empty: the item index is stored
};

const std::vector<Combo_articolo> &Combo_fissi()
{
    static const std::vector<Combo_articolo> c = {
        {"STAMPA_LIS", {QStringLiteral("No"), QStringLiteral("Si")}, QStringLiteral("NS")},
        {"CONSIDERA",
         {QStringLiteral("No"), QStringLiteral("Si"), QStringLiteral("Msg in ricalcolo")},
         QStringLiteral("NSL")},
        {"ATTIVO", {QStringLiteral("Si"), QStringLiteral("No")}, {}},
        {"OMAGGI", {QStringLiteral("No"), QStringLiteral("Si")}, {}},
        {"GESLOT", {QStringLiteral("No"), QStringLiteral("Si")}, {}},
        {"ATTMAGCLI", {QStringLiteral("No"), QStringLiteral("Si")}, {}},
    };
    return c;
}

// The number checks of the side grids: suppliers' discounts and the
// customers' price, discounts and commission are never negative; the
// components' figures neither. A value wider than its field is refused too
// (it could not be stored).
bool Numero_cella_rifiutato(Griglia_articolo g, const Table *buffer, const QString &campo, const QString &testo)
{
    const double v = Stringa_in_numero(testo);
    const bool clienti =
        g == Griglia_articolo::Clienti && (campo == QLatin1String("PREZZO") || campo == QLatin1String("SCONTO1") ||
                                           campo == QLatin1String("SCONTO2") || campo == QLatin1String("PROVVI"));
    if (v < 0 && clienti) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire un valore minore di zero"));
        return true;
    }
    if (v < 0 && g == Griglia_articolo::Fornitori && campo.startsWith(QLatin1String("SCONTO"))) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una % di sconto minore di zero"));
        return true;
    }
    // A discount beyond 99,99 or a negative figure would give negative net
    // prices and costs: refused in every side grid.
    if (campo.startsWith(QLatin1String("SCONTO")) && v > 99.99) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Sconto non valido: ammesso da 0 a 99,99."));
        return true;
    }
    if (v < 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Valore negativo non ammesso."));
        return true;
    }
    const int n = buffer ? buffer->FieldNum(campo.toStdString()) : 0;
    if (n > 0 && buffer->FieldType(n) == 'N') {
        const int interi = buffer->FieldWidth(n) - (buffer->FieldDecimals(n) > 0 ? buffer->FieldDecimals(n) + 1 : 0);
        if (std::abs(v) >= std::pow(10.0, interi - (v < 0 ? 1 : 0))) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Valore troppo grande."));
            return true;
        }
    }
    return false;
}

} // namespace

TFM_GESART::TFM_GESART(QWidget *owner)
    : ui::FunctionForm(owner, QStringLiteral("FM_GESART")), m_archivi(std::make_shared<Archivi_articolo>()),
      m_opzioni(std::make_unique<Opzioni_articolo>()), m_scheda(std::make_unique<Dati_articolo>()),
      m_web(std::make_unique<Impostazioni_ordini_web>())
{
    setWindowTitle(QStringLiteral(" Gestione Articoli"));
    setStayOnTop(true);
    setFixedBorder(true);
    Costruisci();
    Registra_controlli();
    m_log_ean = std::make_shared<Tabella>(QStringLiteral("_EANMOD"));
    m_buffer_lotti = std::make_shared<Tabella>(QStringLiteral("_ARTLOT"));
    onClose([a = m_archivi, log = m_log_ean, lotti = m_buffer_lotti, g = DBG_LOTTI] {
        g->attachTable(nullptr);
        a->Chiudi();
        for (Tabella *t : {log.get(), lotti.get()})
            if (t->IsOpen())
                t->Close();
        // Then the program's connection to the shops' stock.
        Chiudi_ordini_web();
    });
}

TFM_GESART::~TFM_GESART()
{
    Stacca_log_ean();
}

void TFM_GESART::Stacca_log_ean()
{
    auto *g = Figlio<ui::DataGrid *>(QStringLiteral("DBG_EAN"));
    if (!g)
        return;
    if (auto *vecchio = g->gridModel()) {
        g->setGridModel(nullptr);
        delete vecchio;
    }
}

ui::WorkGrid *TFM_GESART::Griglia(Griglia_articolo g) const
{
    return m_griglie[int(g)];
}

void TFM_GESART::Costruisci()
{
    // Tab without Shift on an edit or a combo is Enter (option T).
    keys().setTabAsEnter(true);
    auto *corpo = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    auto bottone = [this, barra](const char *testo, const char *nome, std::function<void()> azione) {
        auto *b = new ui::ToolButton(QString::fromUtf8(testo), this, QString::fromLatin1(nome));
        connect(b, &QToolButton::clicked, this, [azione] { azione(); });
        barra->addWidget(b);
        return b;
    };
    bottone(" Uscita", "TB_EXIT", [this] { close(); });
    bottone(" F4 Nuovo", "TB_PULIZIA", [this] { Azzera_scheda_articolo(true); });
    bottone(" F5", "TB_PREV", [this] { TB_PREVClick(); });
    bottone(" F6", "TB_NEXT", [this] { TB_NEXTClick(); });
    TB_CONF = bottone(" F10 Salva", "TB_CONF", [this] { TB_CONFClick(QStringLiteral("TB_CONF")); });
    TB_CONART = bottone(" F9 Salva e lascia", "TB_CONART", [this] { TB_CONFClick(QStringLiteral("TB_CONART")); });
    TB_CONRIC = bottone(" F11 Salva e continua", "TB_CONRIC", [this] { TB_CONFClick(QStringLiteral("TB_CONRIC")); });
    TB_DEL = bottone(" Elimina", "TB_DEL", [this] { TB_DELClick(); });
    barra->addStretch();
    corpo->addLayout(barra);

    auto *testata = new QWidget(this);
    testata->setObjectName(QStringLiteral("PN_TESTATA"));
    testata->setAutoFillBackground(true);
    auto *ht = new QHBoxLayout(testata);
    m_codice = new ui::CodeEdit(testata, QStringLiteral("ED_CODICE"), 20);
    auto *desc = new QLineEdit(testata);
    desc->setObjectName(QStringLiteral("ED_DESC"));
    desc->setMaxLength(90);
    desc->setMinimumWidth(ui::widthForChars(desc, 60));
    auto *giacenza = new QLabel(testata);
    giacenza->setObjectName(QStringLiteral("PN_GIACENZA"));
    ht->addWidget(new ui::CaptionLabel(QStringLiteral("Codice"), testata));
    ht->addWidget(m_codice);
    ht->addWidget(new ui::CaptionLabel(QStringLiteral("Descrizione"), testata));
    ht->addWidget(desc, 1);
    // The header's own small toolbar: change mode, enabling, catalogue import.
    auto *comandi = new QWidget(testata);
    comandi->setObjectName(QStringLiteral("TB_TESTATA"));
    auto *hc = new QHBoxLayout(comandi);
    hc->setContentsMargins(0, 0, 0, 0);
    TB_MODINPUT = new ui::ToolButton(QStringLiteral(" Edita"), comandi, QStringLiteral("TB_MODINPUT"));
    connect(TB_MODINPUT, &QToolButton::clicked, this, [this] { TB_MODINPUTClick(); });
    hc->addWidget(TB_MODINPUT);
    {
        auto *abilita = new ui::ToolButton(QStringLiteral(" Abilita"), comandi, QStringLiteral("TB_ABILITA"));
        auto *menu = new QMenu(abilita);
        menu->setObjectName(QStringLiteral("MENU_ABILITA"));
        menu->addAction(QStringLiteral("abilitazione momentanea"), this, [this] { Abilitazione(false); });
        menu->addAction(QStringLiteral("abilitazione totale"), this, [this] { Abilitazione(true); });
        abilita->setMenu(menu);
        abilita->setPopupMode(QToolButton::InstantPopup);
        hc->addWidget(abilita);
    }
    ht->addWidget(comandi);
    ht->addWidget(new ui::CaptionLabel(QStringLiteral("GIACENZA"), testata));
    giacenza->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    giacenza->setMinimumWidth(ui::widthForChars(giacenza, 14));
    giacenza->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ht->addWidget(giacenza);
    ht->addStretch(1);
    corpo->addWidget(testata);

    PC_PAGINE = new ui::BoldTabWidget(this);
    PC_PAGINE->setObjectName(QStringLiteral("PC_PAGINE"));
    corpo->addWidget(PC_PAGINE, 1);
    SB_INFO = new ui::StatusBar(this);
    SB_INFO->setPanels({220, 50});
    corpo->addWidget(SB_INFO);

    QGridLayout *griglia = nullptr;
    int riga = 0;
    auto pagina = [&](const char *titolo) {
        auto *scorre = new QScrollArea(PC_PAGINE);
        auto *w = new QWidget;
        w->setObjectName(QStringLiteral("TS_") + QString::fromUtf8(titolo).trimmed().replace(QLatin1Char(' '), '_'));
        griglia = new QGridLayout(w);
        ui::markFieldGrid(griglia);
        scorre->setWidget(w);
        scorre->setWidgetResizable(true);
        PC_PAGINE->addTab(scorre, QString::fromUtf8(titolo));
        riga = 0;
        return w;
    };
    auto testo = [&](const char *campo, const char *etichetta, int larghezza, bool maiuscolo = true) {
        QLineEdit *e = maiuscolo ? new ui::CodeEdit : new QLineEdit;
        e->setObjectName(QStringLiteral("ED_") + QString::fromLatin1(campo));
        e->setMaxLength(larghezza);
        auto *l = new ui::CaptionLabel(QString::fromUtf8(etichetta));
        l->setBuddy(e);
        griglia->addWidget(l, riga, 0);
        griglia->addWidget(e, riga++, 1);
        return e;
    };
    QWidget *precedente = nullptr;
    // larghezza: the field's width, all of which the edit shows.
    auto numero = [&](const char *campo, const char *etichetta, int decimali, int larghezza) {
        auto *e = new ui::AlignEdit(nullptr, QStringLiteral("AE_") + QString::fromLatin1(campo));
        e->setNumDec(decimali);
        e->setMinimumWidth(ui::widthForChars(e, larghezza));
        // A field without a caption completes the one before (mastro, conto).
        if (!*etichetta && precedente) {
            ui::placeBeside(precedente, e);
            return e;
        }
        precedente = e;
        auto *l = new ui::CaptionLabel(QString::fromUtf8(etichetta));
        l->setBuddy(e);
        griglia->addWidget(l, riga, 0);
        griglia->addWidget(e, riga++, 1);
        return e;
    };
    auto data = [&](const char *campo, const char *etichetta, bool accanto = false) {
        auto *e = new ui::DateEdit(nullptr, QStringLiteral("ME_") + QString::fromLatin1(campo));
        auto *l = new ui::CaptionLabel(QString::fromUtf8(etichetta));
        l->setBuddy(e);
        // The date of the figure before, on its row.
        if (accanto && precedente) {
            ui::placeBeside(precedente, l);
            ui::placeBeside(precedente, e);
            return e;
        }
        griglia->addWidget(l, riga, 0);
        griglia->addWidget(e, riga++, 1);
        return e;
    };
    auto combo = [&](const Combo_articolo &c, const char *etichetta) {
        auto *b = new ui::ComboBox(nullptr, QStringLiteral("CB_") + QString::fromLatin1(c.campo));
        b->addItems(c.voci);
        griglia->addWidget(new ui::CaptionLabel(QString::fromUtf8(etichetta)), riga, 0);
        griglia->addWidget(b, riga++, 1);
    };
    // bande: caption and number of columns of each band, left to right (a
    // leading "|" fixes the band on the left).
    auto tabella = [&](Griglia_articolo g, std::vector<std::pair<const char *, const char *>> colonne, const char *nome,
                       std::vector<std::pair<const char *, int>> bande) {
        auto *grid = new ui::WorkGrid(nullptr, QString::fromLatin1(nome));
        std::vector<ui::GridColumn> cc;
        std::vector<ui::GridBand> bb;
        int banda = 0, nella_banda = 0;
        for (const auto &[campo, titolo] : colonne) {
            ui::GridColumn c;
            c.name = QString::fromLatin1(nome) + QString::fromLatin1(campo);
            c.field = QString::fromLatin1(campo);
            c.caption = QString::fromUtf8(titolo);
            c.width = 110;
            c.upperCase = c.field.startsWith(QLatin1String("COD")) || c.field == QLatin1String("CLIART");
            if (c.field.startsWith(QLatin1String("DATA")))
                c.type = 'D';
            while (size_t(banda) < bande.size() && nella_banda >= bande[size_t(banda)].second) {
                ++banda;
                nella_banda = 0;
            }
            c.band = bande.empty() ? 0 : std::min(banda, int(bande.size()) - 1);
            ++nella_banda;
            Formato_cella(c);
            cc.push_back(c);
        }
        for (const auto &[titolo, n] : bande) {
            const QString t = QString::fromUtf8(titolo);
            bb.push_back({t.startsWith(QLatin1Char('|')) ? t.mid(1) : t, t.startsWith(QLatin1Char('|')), true});
        }
        grid->setColumns(cc);
        grid->setBands(bb);
        grid->currentRowColor = QColor(ui::kColorMoneyGreen);
        grid->nextColumn = [grid, g](uint32_t, int colonna) { return Colonna_seguente(*grid, g, colonna); };
        grid->onKeyDown = [this, g](QKeyEvent *e) { return Tasto_griglia(g, e); };
        grid->onEditorKey = [this, g](QChar &tasto) { return Tasto_numerico(g, tasto); };
        connect(grid->model(), &QAbstractItemModel::modelReset, this, [this] { Didascalie_griglie(); });
        // The alternatives' description, stock, price and cost are the
        // alternative article's, shown only.
        grid->canEdit = [this, g](uint32_t, const QString &campo) {
            if (g == Griglia_articolo::Alternativi && campo != QLatin1String("CODICEALT"))
                return false;
            return Griglia_modificabile(g) && campo != QLatin1String("DESC") && campo != QLatin1String("LISTINO") &&
                   campo != QLatin1String("VARPERC") && campo != QLatin1String("VARIMP");
        };
        grid->validate = [this, g](uint32_t record, const QString &campo, QString &t) {
            if (!Controllo_cella(g, record, campo, t))
                return false;
            if (g == Griglia_articolo::Clienti)
                QTimer::singleShot(0, this, [this] { Aggiorna_variazioni(); });
            if (g == Griglia_articolo::Componenti)
                QTimer::singleShot(0, this, [this] { Totali_componenti(); });
            if (campo.startsWith(QLatin1String("SCONTO")) || campo.startsWith(QLatin1String("PREZZO")) ||
                campo.startsWith(QLatin1String("COSTO")) || campo == QLatin1String("QTACOM") ||
                campo == QLatin1String("QTARIF") || campo == QLatin1String("PROVVI"))
                return !Numero_cella_rifiutato(g, Griglia(g)->table(), campo, t);
            if (campo.startsWith(QLatin1String("DATA")))
                return Data_cella_griglia(t);
            if (campo == QLatin1String("CLIART"))
                return true;
            if (campo.startsWith(QLatin1String("COD")))
                t = t.trimmed().toUpper();
            else
                t = t.trimmed();
            return true;
        };
        griglia->addWidget(grid, riga++, 0, 1, 4);
        m_griglie[int(g)] = grid;
        return grid;
    };

    pagina("dati");
    testo("UNITA_MISU", "Unità di misura", 2, false);
    testo("COD_ART_FO", "Codice fornitore", 20);
    testo("CODICESTAM", "Codice stampa", 20);
    numero("MMCC_FORAB", "Fornitore abituale", 0, 4);
    numero("SSSS_FORAB", "", 0, 4);
    numero("MMCC_RICAV", "Conto ricavi", 0, 4);
    numero("SSSS_RICAV", "", 0, 4);
    testo("ALIQUOTA", "Codice IVA", 4);
    // The export for the terminals: a small icon beside the caption of the
    // field just placed (bar code, lot number).
    auto icona_terminale = [&](const char *nome) {
        auto *t = new ui::ToolButton(QString(), nullptr, QString::fromLatin1(nome));
        t->setIcon(style()->standardIcon(QStyle::SP_DriveFDIcon));
        t->setIconSize(QSize(12, 12));
        t->setAutoRaise(true);
        t->setFocusPolicy(Qt::NoFocus);
        t->setToolTip(QStringLiteral("Trasferimento Articoli per Terminalini"));
        connect(t, &QToolButton::clicked, this, [this] { Esporta_terminale(); });
        ui::placeBeside(griglia->itemAtPosition(riga - 1, 0)->widget(), t);
    };
    testo("CODICEBAR", "Codice a barre", 20);
    icona_terminale("TB_TERMINALE");
    numero("PROVVI_AGE", "% provvigione agente", 2, 5);
    auto *escluso = new QLabel;
    escluso->setObjectName(QStringLiteral("LB_ESCLUSO"));
    griglia->addWidget(escluso, riga++, 1);
    numero("IMPPUNTO", "Importo per punto", 4, 15);
    numero("PEZZIXCONF", "Pezzi per confezione", 0, 4);
    numero("SCORTA_MIN", "Scorta minima", 3, 13);
    numero("LOTTO_ECON", "Lotto economico", 3, 13);
    testo("NLOTTO", "N° lotto", 10);
    icona_terminale("TB_TERMINALE2");
    testo("GRUPPO", "Gruppo", 10);
    griglia->addWidget(new ui::CaptionLabel(QStringLiteral("Legami tra codici (variati)")), riga++, 0, 1, 2);
    testo("CODICESOS", "Precedente", 20);
    testo("UBICAZIONE", "Ubicazione 1", 20);
    testo("UBICAZIO_2", "Ubicazione 2", 20);
    numero("SCONTO_1", "Sconto 1", 2, 5);
    numero("SCONTO_2", "Sconto 2", 2, 5);
    testo("CLASCONTI", "Classe sconti", 5);
    testo("CODICETRA", "Trasporto", 20);
    testo("CODICECOB", "Cobat", 20);
    testo("CODICEADD", "Addizionale piombo", 20);
    {
        auto *neg = new QWidget;
        neg->setObjectName(QStringLiteral("PN_NEGGIA"));
        auto *g = new QGridLayout(neg);
        for (int k = 1; k <= 5; ++k) {
            auto *d = new QLabel;
            d->setObjectName(QStringLiteral("PN_NEGDES_") + QString::number(k));
            auto *v = new QLabel;
            v->setObjectName(QStringLiteral("PN_D_NEGGIA_") + QString::number(k));
            g->addWidget(d, 0, k - 1);
            g->addWidget(v, 1, k - 1);
        }
        auto *att = new ui::ToolButton(QStringLiteral("disattivo"), neg, QStringLiteral("PN_ATTNEG"));
        att->setToolTip(QStringLiteral("Attiva o Disattiva il controllo sulla giacenza degli altri punti vendita"));
        att->setAutoFillBackground(true);
        Colora_interruttore_web(att, false);
        connect(att, &QToolButton::clicked, this, [this] { PN_ATTNEGClick(); });
        g->addWidget(att, 0, 5);
        auto *tra = new QWidget(neg);
        tra->setObjectName(QStringLiteral("PN_TRA_NEG_GIA"));
        auto *h = new QHBoxLayout(tra);
        h->setContentsMargins(0, 0, 0, 0);
        for (const char *t : {"Trasferimento", "Giacenze"}) {
            auto *b = new ui::ToolButton(QString::fromLatin1(t), tra);
            b->setToolTip(
                QStringLiteral("Trasferisce le disponibilità degli articoli (giacenze) agli altri punti vendita"));
            connect(b, &QToolButton::clicked, this, [this] { Trasferimento_giacenze(); });
            h->addWidget(b);
        }
        auto *barra = new QProgressBar(tra);
        barra->setObjectName(QStringLiteral("PB_TRA_NEG_GIA"));
        barra->setValue(0);
        h->addWidget(barra);
        g->addWidget(tra, 1, 5);
        griglia->addWidget(neg, riga++, 0, 1, 3);
    }
    {
        // "Listino 1" and "Costo Ultimo", each net and VAT-inclusive.
        const char *titoli[] = {"Listino 1", "Costo Ultimo"};
        const char *nomi[][2] = {{"PN_D_PRE_1", "PN_D_PRE_1_IVA"}, {"PN_D_COSULT", "PN_D_COSULT_IVA"}};
        griglia->addWidget(new ui::CaptionLabel(QStringLiteral("netto")), riga, 1);
        griglia->addWidget(new ui::CaptionLabel(QStringLiteral("IVATO")), riga++, 2);
        for (int i = 0; i < 2; ++i) {
            griglia->addWidget(new ui::CaptionLabel(QString::fromLatin1(titoli[i])), riga, 0);
            for (int k = 0; k < 2; ++k) {
                auto *l = new QLabel;
                l->setObjectName(QString::fromLatin1(nomi[i][k]));
                l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
                l->setMinimumWidth(ui::widthForChars(l, 14));
                l->setToolTip(k == 0 ? QStringLiteral("netto") : QStringLiteral("IVATO"));
                griglia->addWidget(l, riga, k + 1);
            }
            ++riga;
        }
    }

    pagina("progressivi");
    numero("IMPEGNATO", "1. Impegnato", 3, 13);
    numero("ORDINATO", "2. Ordinato", 3, 13);
    numero("GIACENZA", "3. Giacenza", 3, 13);
    auto *campagne = new QLabel;
    campagne->setObjectName(QStringLiteral("PN_CAMPAGNE"));
    campagne->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    campagne->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    campagne->setMinimumWidth(ui::widthForChars(campagne, 14));
    griglia->addWidget(new ui::CaptionLabel(QStringLiteral("4. Campagne")), riga, 0);
    griglia->addWidget(campagne, riga++, 1);
    numero("IMPE_PROD", "5. Impegnato schede", 3, 13);
    auto *disp = new QLabel;
    disp->setObjectName(QStringLiteral("PN_DISPONIBILITA"));
    disp->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    disp->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    disp->setMinimumWidth(ui::widthForChars(disp, 14));
    griglia->addWidget(new ui::CaptionLabel(QStringLiteral("(3+2) - (1+4+5)")), riga, 0);
    griglia->addWidget(disp, riga++, 1);
    numero("PRO_CAR_QU", "Quantità caricata", 3, 13);
    numero("PRO_CAR_VA", "Valore caricato", 2, 15);
    data("DATA_U_CAR", "Ultimo carico");
    numero("PRO_SCA_QU", "Quantità scaricata", 3, 13);
    numero("PRO_SCA_VA", "Valore scaricato", 2, 15);
    data("DATA_U_SCA", "Ultimo scarico");
    numero("PRO_CAR_QC", "Quantità per costo medio", 3, 13);
    numero("SCA_ULT_PE", "Venduto anno", 3, 13);
    numero("MEDIASETT", "Venduto anno precedente", 3, 13);
    numero("GIACENZA_I", "Giacenza iniziale", 3, 13);
    numero("VALORE_I", "Valore iniziale", 2, 15);
    numero("ROTAZIONE", "Operazioni", 0, 5);

    pagina("listini");
    // The lists' prices with VAT added or removed, at the mouse.
    const auto menu_prezzo = [this] {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("MENU_PREZZO"));
        for (const QString &v : Voci_prezzo())
            if (!v.isEmpty())
                menu.addAction(v);
        menu.exec(QCursor::pos());
    };
    {
        // Lists 1..15 and 16..30 side by side, each block under its headings
        // (its own container: Tab runs down one block, then the other); the
        // price heading of each block opens the price popup.
        auto *blocchi = new QHBoxLayout;
        const char *intest[] = {"prezzo", "% sconto", "% provv.", "fascia", "% ricarico"};
        QStringList fasce{QString()};
        for (int i = 1; i <= 20; ++i)
            fasce << QString::number(i);
        for (int blocco = 0; blocco < 2; ++blocco) {
            auto *contenitore = new QWidget;
            contenitore->setObjectName(QStringLiteral("PN_LISTINI_") + QString::number(blocco + 1));
            auto *gl = new QGridLayout(contenitore);
            gl->setContentsMargins(0, 0, 0, 0);
            gl->setVerticalSpacing(2);
            for (int c = 1; c < 5; ++c)
                gl->addWidget(new ui::CaptionLabel(QString::fromUtf8(intest[c])), 0, c + 1);
            auto *prezzo =
                new ui::ToolButton(QString::fromUtf8(intest[0]), nullptr,
                                   blocco == 0 ? QStringLiteral("PN_PREZZO_SX") : QStringLiteral("PN_PREZZO_DX"));
            prezzo->setAutoRaise(true);
            connect(prezzo, &QToolButton::clicked, this, menu_prezzo);
            gl->addWidget(prezzo, 0, 1);
            for (int n = 15 * blocco + 1; n <= 15 * blocco + 15; ++n) {
                const int r = n - 15 * blocco;
                const QString s = QString::number(n);
                auto *l = new ui::ToolButton(s, nullptr,
                                             QStringLiteral("LB_LISTINO") + s.rightJustified(2, QLatin1Char('0')));
                l->setAutoRaise(true);
                l->setMinimumWidth(ui::widthForChars(l, 16));
                l->setMaximumWidth(ui::widthForChars(l, 22));
                connect(l, &QToolButton::clicked, this, [this, n] { Converti_listino(n); });
                gl->addWidget(l, r, 0);
                auto *p = new ui::AlignEdit(nullptr, QStringLiteral("AE_PREZZO_") + s);
                p->setNumDec(4);
                auto *sc = new ui::AlignEdit(nullptr, QStringLiteral("AE_SCONTOL_") + s);
                sc->setNumDec(2);
                auto *pv = new ui::AlignEdit(nullptr, QStringLiteral("AE_PROV_") + s);
                pv->setNumDec(2);
                auto *f = new ui::ComboBox(nullptr, QStringLiteral("CB_FASCIA") + s);
                f->addItems(fasce);
                auto *ri = new ui::AlignEdit(nullptr, QStringLiteral("AE_RICARICO") + s);
                ri->setNumDec(2);
                p->setFixedWidth(ui::widthForChars(p, 15));
                for (QWidget *w : std::initializer_list<QWidget *>{sc, pv, ri})
                    w->setFixedWidth(ui::widthForChars(w, 7));
                f->setFixedWidth(ui::widthForChars(f, 6));
                int c = 1;
                for (QWidget *w : std::initializer_list<QWidget *>{p, sc, pv, f, ri})
                    gl->addWidget(w, r, c++);
            }
            blocchi->addWidget(contenitore);
            blocchi->addSpacing(24);
        }
        blocchi->addStretch(1);
        griglia->addLayout(blocchi, riga++, 0, 1, 4);
    }
    data("DATAAGG", "aggiornato il");
    {
        auto *ric = new ui::ToolButton(QStringLiteral(" Ricalcolo listini"), nullptr, QStringLiteral("TB_RICLIS"));
        ric->setToolTip(QStringLiteral("Ricalcola i Listini in base alle impostazioni \r\ndefinite in Tabella "
                                       "Ricalcolo Listini"));
        connect(ric, &QToolButton::clicked, this, [this] { TB_RICLISClick(); });
        auto *iva =
            new ui::ToolButton(QStringLiteral(" Calcolo prezzi Ivati"), nullptr, QStringLiteral("TB_PREIVASCO"));
        iva->setToolTip(QStringLiteral("Calcolo listino Ivato o Scorporato da Iva"));
        connect(iva, &QToolButton::clicked, this, menu_prezzo);
        griglia->addWidget(ric, riga, 0);
        griglia->addWidget(iva, riga++, 1);
    }

    pagina("costi");
    numero("COSTO_ULT", "ultimo", 4, 15);
    data("DATA_U_COS", "data", true);
    numero("COS_MED_PO", "medio ponderato", 4, 15);
    numero("COSTO_ORD", "ordinato", 4, 15);
    data("DATA_C_ORD", "data", true);
    numero("COSTO_LAV", "lavorazione", 4, 15);
    numero("COSTO_OLD", "precedente", 4, 15);
    data("DATA_C_OLD", "data", true);
    numero("COSTO_ALT", "altro", 4, 15);
    data("DATA_O_CON", "ultima consegna");
    tabella(Griglia_articolo::Fornitori,
            {{"MMCC", ""},
             {"SSSS", ""},
             {"DESC", "Fornitore"},
             {"COSTO", "netto"},
             {"COSTOLORDO", "lordo"},
             {"SCONTO1", "1"},
             {"SCONTO2", "2"},
             {"SCONTO3", "3"},
             {"DATA_U_COS", "ultimo costo"},
             {"NOTE", "Note"}},
            "DBG_FOAL", {{"Fornitori Alternativi", 3}, {"Costi", 2}, {"% Sconti", 3}, {"Data", 1}, {"Note", 1}});

    pagina("classificazione");
    testo("STATUS", "Status", 5);
    for (const char *s : {"STATUSA", "STATUSB", "STATUSC", "STATUSD"})
        testo(s, s, 5);
    testo("TIPO_PROD", "Tipo prodotto", 5);
    testo("CATEGORIA", "Categoria", 5);
    testo("ZFORN", "Sigla fornitore", 5);
    testo("CLASSE", "Classe", 10);
    numero("PREMIO", "Premio", 2, 5);
    const char *nomi_combo[] = {
        "Escluso da listino", "- Escludi da lista differenze listini\n- Escludi da ricalcolo listini",
        "Codice attivo",      "Omaggi",
        "Gestione lotti",     "Deposito cliente"};
    for (size_t i = 0; i < Combo_fissi().size(); ++i)
        combo(Combo_fissi()[i], nomi_combo[i]);

    for (const char *p : {"depositi", "colori", "taglie"}) {
        pagina(p);
        const QString pref = QString::fromLatin1(p) == QLatin1String("depositi") ? QStringLiteral("QTA")
                             : QString::fromLatin1(p) == QLatin1String("colori") ? QStringLiteral("COLORE")
                                                                                 : QStringLiteral("TAGLIA");
        for (int i = 1; i <= 32; ++i) {
            auto *e = new ui::AlignEdit(nullptr, QStringLiteral("AE_") + pref + QString::number(i));
            e->setNumDec(3);
            auto *l = new ui::CaptionLabel(QString::number(i));
            l->setObjectName(QStringLiteral("LB_") + pref + QString::number(i));
            griglia->addWidget(l, riga, 0);
            griglia->addWidget(e, riga++, 1);
        }
    }

    pagina("dimensioni");
    numero("PESOLORDO", "Peso lordo", 3, 11);
    numero("PESONETTO", "Peso netto", 3, 11);
    numero("LUNGHEZZA", "Lunghezza", 3, 7);
    numero("LARGHEZZA", "Larghezza", 3, 7);
    numero("ALTEZZA", "Altezza", 3, 7);
    numero("MCCOLLO", "Metri cubi collo", 3, 11);
    numero("PESOCOLLO", "Peso collo", 3, 11);
    numero("QTAXCONF", "Quantità per confezione", 3, 13);
    testo("IMBALLO", "Imballo (Tipo A)", 20);
    testo("IMBALLOB", "Imballo (Tipo V)", 20);
    griglia->addWidget(new ui::CaptionLabel(QStringLiteral("dati per i Movimenti Imballi")), riga++, 0, 1, 2);
    testo("IMBVUO_1", "Vuoto A", 3);
    testo("IMBVUO_2", "Vuoto B", 3);

    pagina("note");
    for (char c = 'A'; c <= 'G'; ++c) {
        const std::string n = std::string("NOTE_") + c;
        // A whole line of text: one note under the other.
        QLineEdit *e = testo(n.c_str(), std::string(1, c).c_str(), 100, false);
        e->setMinimumWidth(ui::widthForChars(e, 90));
    }
    auto *memo = new ui::Memo(nullptr, QStringLiteral("MZ_NOTE"));
    griglia->addWidget(memo, riga++, 0, 1, 2);

    pagina("clienti");
    tabella(Griglia_articolo::Clienti,
            {{"MMCC", ""},
             {"SSSS", ""},
             {"DESC", "cliente"},
             {"LISTINO", "listino"},
             {"PREZZO", "prezzo"},
             {"SCONTO1", "1"},
             {"SCONTO2", "2"},
             {"PROVVI", "provv"},
             {"VARPERC", "%"},
             {"VARIMP", "importo"},
             {"CLIART", "articolo cliente"}},
            "DBG_CLAL",
            {{"|Condizione di Vendita", 4}, {"", 1}, {"% Sconti", 2}, {"%", 1}, {"Variazione", 2}, {"", 1}});
    pagina("aggiuntivi");
    tabella(Griglia_articolo::Aggiuntivi, {{"CODAGG", "codice"}, {"NOTE", "descrizione"}}, "DBG_AGG",
            {{"Articoli - Codici Aggiuntivi", 2}});
    pagina("alternativi");
    tabella(Griglia_articolo::Alternativi,
            {{"CODICEALT", "codice"},
             {"DESC", "descrizione"},
             {"GIACENZA", "giacenza"},
             {"PREZZO", "prezzo n° 1"},
             {"COSTO", "costo"}},
            "DBG_ARAL", {{"Articoli Alternativi", 5}});
    pagina("traduzioni");
    tabella(Griglia_articolo::Traduzioni,
            {{"CODLIN", "lingua"}, {"DESC1", "descrizione 1"}, {"DESC2", "descrizione 2"}}, "DBG_TRA",
            {{"Traduzione Descrizione", 3}});
    pagina("immagine");
    {
        auto *img = new QLabel;
        img->setObjectName(QStringLiteral("IMG_ARTICOLO"));
        img->setMinimumSize(320, 240);
        img->setAlignment(Qt::AlignCenter);
        auto *vis = new ui::ToolButton(QStringLiteral(" Dettagli"), nullptr, QStringLiteral("TB_IMGVIS"));
        auto *ass = new ui::ToolButton(QStringLiteral(" Associa immagine"), nullptr, QStringLiteral("TB_IMGASS"));
        auto *mod = new ui::ToolButton(QStringLiteral(" Modifica immagine"), nullptr, QStringLiteral("TB_IMGMOD"));
        connect(vis, &QToolButton::clicked, this, [this] { TB_IMGVISClick(); });
        connect(ass, &QToolButton::clicked, this, [this] { TB_IMGASSClick(); });
        connect(mod, &QToolButton::clicked, this, [this] { TB_IMGMODClick(); });
        griglia->addWidget(vis, riga, 0);
        griglia->addWidget(ass, riga, 1);
        griglia->addWidget(mod, riga++, 2);
        griglia->addWidget(img, riga++, 0, 1, 3);
    }
    pagina("componenti");
    numero("FATTORE", "fattore di conversione", 3, 13);
    tabella(Griglia_articolo::Componenti,
            {{"CODICECOM", "componente"},
             {"DESC", "descrizione"},
             {"QTACOM", "qtà"},
             {"PREZZOCOM", "prezzo"},
             {"COSTOCOM", "costo"},
             {"LIVELLOCOM", "livello"}},
            "DBG_COMP", {});
    for (const char *n : {"PN_COSTOFORMULA", "PN_QTAFORMULA"}) {
        auto *l = new QLabel;
        l->setObjectName(QString::fromLatin1(n));
        griglia->addWidget(new ui::CaptionLabel(QString::fromLatin1(n[3] == 'C' ? "totale costo" : "totale quantità")),
                           riga, 0);
        griglia->addWidget(l, riga++, 1);
    }
    pagina("produzione");
    {
        // Group boxes: the codes with their description lines, the phrase
        // codes in a row each, the protections in columns.
        QGridLayout *g_pagina = griglia;
        int riga_pagina = riga;
        QHBoxLayout *fila = nullptr;
        auto gruppo = [&](const char *titolo) {
            auto *box = new QGroupBox(QString::fromUtf8(titolo));
            if (!fila) {
                fila = new QHBoxLayout;
                g_pagina->addLayout(fila, riga_pagina++, 0, 1, 4);
            }
            fila->addWidget(box);
            griglia = new QGridLayout(box);
            riga = 0;
        };
        auto campo = [&](const char *nome, int larghezza, bool maiuscolo, int r, int c) {
            auto *e = new QLineEdit;
            e->setObjectName(QStringLiteral("ED_") + QString::fromLatin1(nome));
            e->setMaxLength(larghezza);
            if (maiuscolo)
                e->setProperty("maiuscolo", true);
            griglia->addWidget(e, r, c, Qt::AlignLeft);
        };
        auto fine_fila = [&] {
            fila->addStretch(1);
            fila = nullptr;
        };
        gruppo("dato commerciale - codice e descrizione");
        campo("CODCOM", 20, true, 0, 0);
        for (int i = 1; i <= 3; ++i)
            campo(("NOMECO" + std::to_string(i)).c_str(), 45, false, i, 0);
        gruppo("dato chimico - codice e descrizione");
        campo("CODCHI", 20, true, 0, 0);
        for (int i = 1; i <= 2; ++i)
            campo(("NOMECH" + std::to_string(i)).c_str(), 45, false, i, 0);
        griglia->setRowStretch(3, 1);
        fine_fila();
        gruppo("frasi di rischio");
        for (int i = 1; i <= 7; ++i)
            campo(("FRASI" + std::to_string(i)).c_str(), 3, true, 0, i - 1);
        gruppo("consigli di prudenza");
        for (int i = 1; i <= 7; ++i)
            campo(("CONSIGLI" + std::to_string(i)).c_str(), 3, true, 0, i - 1);
        fine_fila();
        gruppo("simbolo");
        campo("SIMBOLI1", 2, true, 0, 0);
        campo("SIMBOLI2", 2, true, 0, 1);
        griglia->setRowStretch(1, 1);
        gruppo("mezzi di protezione");
        for (int i = 1; i <= 12; ++i)
            campo(("MEZZO" + std::to_string(i)).c_str(), 25, false, (i - 1) / 4, (i - 1) % 4);
        fine_fila();
        griglia = g_pagina;
        riga = riga_pagina;
    }
    numero("TEMPIMEDI", "Tempi medi", 0, 3);
    testo("SCHEDASIC", "Scheda sicurezza", 1, false);
    testo("SCHEDATEC", "Scheda tecnica", 1, false);
    testo("NUMEROCASS", "numero C.A.S.", 20, false);
    testo("NUMEROCEE", "numero CEE", 20, false);
    pagina("filtri");
    for (int n = 1; n <= 66; ++n) {
        auto *b = new ui::ToolButton(QString(), nullptr, QStringLiteral("PN_FIL_") + Numero_con_zeri(n, 2));
        b->setCheckable(true);
        // A click never selects a filter without a name (a load marks what is
        // stored); a selected one is light green.
        b->setAutoFillBackground(true);
        connect(b, &QToolButton::clicked, b, [b](bool on) {
            if (on && b->text().trimmed().isEmpty())
                b->setChecked(false);
        });
        connect(b, &QToolButton::toggled, b, [b](bool on) {
            QPalette p = b->palette();
            p.setColor(QPalette::Button, on ? ui::bgrColor(12320699) : QApplication::palette().color(QPalette::Button));
            b->setPalette(p);
        });
        griglia->addWidget(b, (n - 1) / 6, (n - 1) % 6);
    }
    riga = 12;
    pagina("prodotto in formula");
    {
        // The product's code and description, the weight % and quantity of
        // the formula row: the rows of _FORMULA.
        auto *t = new ui::DataGrid(nullptr, QStringLiteral("DBG_FORMULA"));
        const auto colonna = [](const char *campo, const char *titolo, char tipo, int larghezza, int dec, int pixel) {
            ui::GridColumn c;
            c.name = QStringLiteral("DBG_FORMULA") + QString::fromLatin1(campo);
            c.field = QString::fromLatin1(campo);
            c.caption = QString::fromUtf8(titolo);
            c.type = tipo;
            c.fieldWidth = larghezza;
            c.decimals = dec;
            c.width = pixel;
            c.readOnly = true;
            if (tipo == 'N') {
                c.alignment = Qt::AlignRight | Qt::AlignVCenter;
                c.getText = [dec](const QVariant &v) { return Decimale_o_vuoto(Arrotonda(dec, v.toDouble())); };
            }
            return c;
        };
        std::vector<ui::GridColumn> colonne{
            colonna("PRODOTTO", "prodotto", 'C', 20, 0, 150), colonna("DESC", "descrizione", 'C', 90, 0, 300),
            colonna("PESO", "peso", 'N', 13, 3, 60), colonna("QTA", "qtà", 'N', 13, 3, 90)};
        colonne.back().visible = false;
        t->setGridModel(new ui::RowsetModel(std::move(colonne), t));
        t->setBands({{QStringLiteral("Prodotto in Formula"), false, true}});
        griglia->addWidget(t, riga++, 0, 1, 3);
    }
    pagina("codici EAN variati");
    {
        auto *barra_ean = new QWidget;
        barra_ean->setObjectName(QStringLiteral("TB_EAN_GEN"));
        barra_ean->setAutoFillBackground(true);
        auto *h = new QHBoxLayout(barra_ean);
        const std::pair<const char *, const char *> pulsanti[] = {{"TB_EAN_EDITA", " EDITA"},
                                                                  {"TB_EAN_FINE", " Fine EDITA"},
                                                                  {"TB_EAN_PACK", " Comprime i dati"},
                                                                  {"TB_EAN_ZAP", " Azzera"}};
        for (const auto &[nome, testo_b] : pulsanti) {
            auto *b = new ui::ToolButton(QString::fromLatin1(testo_b), barra_ean, QString::fromLatin1(nome));
            h->addWidget(b);
            const QString n = QString::fromLatin1(nome);
            connect(b, &QToolButton::clicked, this, [this, n] {
                if (n == QLatin1String("TB_EAN_EDITA"))
                    TB_EAN_EDITAClick();
                else if (n == QLatin1String("TB_EAN_FINE"))
                    TB_EAN_FINEClick();
                else if (n == QLatin1String("TB_EAN_PACK"))
                    TB_EAN_PACKClick();
                else
                    TB_EAN_ZAPClick();
            });
        }
        h->addStretch();
        griglia->addWidget(barra_ean, riga++, 0, 1, 3);
        auto *g = new ui::DataGrid(nullptr);
        g->setObjectName(QStringLiteral("DBG_EAN"));
        griglia->addWidget(g, riga++, 0, 1, 3);
    }
    pagina("confezioni");
    tabella(Griglia_articolo::Confezioni,
            {{"CODICECON", "codice"},
             {"DESC", "descrizione"},
             {"BASE", "di riferimento"},
             {"PREZZOP", "pubblico"},
             {"PREZZOR", "rivenditore"},
             {"QTARIF", "di riferimento"}},
            "DBG_ARCF",
            {{"Articoli Confezioni", 2}, {"Confezione", 1}, {"Prezzo di ricarico per", 2}, {"Quantità", 1}});
    // The lookups and panels are placed beside controls found by name.
    Registra_controlli(false);
    Costruisci_ricerche();
    Costruisci_pannelli();
    // The pages in their order, those built apart among the others.
    static const char *const kPagine[] = {"dati",
                                          "progressivi",
                                          "listini",
                                          "costi",
                                          "classificazione",
                                          "depositi",
                                          "colori",
                                          "taglie",
                                          "dimensioni",
                                          "note",
                                          "clienti",
                                          "aggiuntivi",
                                          "alternativi",
                                          "traduzioni",
                                          "immagine",
                                          "componenti",
                                          "produzione",
                                          "confezioni",
                                          "prodotto in formula",
                                          "codici EAN variati",
                                          " lotti ",
                                          "filtri"};
    int posto = 0;
    for (const char *titolo : kPagine)
        for (int i = posto; i < PC_PAGINE->count(); ++i)
            if (PC_PAGINE->tabText(i) == QLatin1String(titolo)) {
                PC_PAGINE->tabBar()->moveTab(i, posto++);
                break;
            }
    // A page is not left while a side-grid cell is being edited.
    PC_PAGINE->tabBar()->installEventFilter(this);
    PC_PAGINE->installEventFilter(this);
    connect(PC_PAGINE, &QTabWidget::currentChanged, this, [this](int i) {
        Pagina_mostrata(i);
        if (PC_PAGINE->tabText(i) == QLatin1String("codici EAN variati"))
            Entra_log_ean();
        else if (m_stato_ean != Stato_ean::Non_disponibile)
            Esci_log_ean();
    });
}

QSize TFM_GESART::sizeHint() const
{
    QSize base = ui::FunctionForm::sizeHint();
    if (!PC_PAGINE)
        return base;
    QSize pagine;
    for (int i = 0; i < PC_PAGINE->count(); ++i)
        if (auto *a = qobject_cast<QScrollArea *>(PC_PAGINE->widget(i)); a && a->widget())
            pagine = pagine.expandedTo(a->widget()->sizeHint() + QSize(2, 2) * a->frameWidth());
    const QSize area = PC_PAGINE->currentWidget() ? PC_PAGINE->currentWidget()->sizeHint() : QSize();
    base += (pagine - area).expandedTo(QSize(0, 0));
    // Less the window frame's borders.
    return base.boundedTo(ui::kTargetScreen - QSize(8, 0));
}

void TFM_GESART::arrangeForm()
{
    // Opens at its full size (a window is otherwise given at most two
    // thirds of the screen, and the pages would scroll).
    ui::FunctionForm::arrangeForm();
    resize(sizeHint());
    // The controls' states of a new card with the default options: the
    // reset at the opening then changes only what the options change.
    Abilita_pagine();
}

bool TFM_GESART::formShow()
{
    *m_opzioni =
        Leggi_opzioni_articolo(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")),
                               Sessione_corrente().Codice_utente);
    // The grids get their work copies with the reset at the end.
    if (!m_archivi->Apri())
        return false;
    Formati_numerici();
    // The lookup tables are opened as they are needed; one missing closes
    // the card now, not at its first use.
    for (const char *nome : {"ARTCASF", "ARTVAR", "CLASSI", "DESCLIST", "GRUPPI", "PIACON", "TAB_CLS", "TAB_COP",
                             "TAB_DEP", "TAB_FIL", "TAB_FRA", "TAB_IVA", "TAB_TRA", "TIPOPROD", "TIPOSTMA"})
        if (!Tabella_da_catalogo(QString::fromLatin1(nome)))
            return false;
    // The campaigns' commitments are read at each load; the table is there.
    if (m_opzioni->qta_campagna && !Tabella_da_catalogo(QStringLiteral("CAMPADET")))
        return false;
    const Impostazioni_magazzino m = Leggi_magazzino(m_archivi->tab_mag());
    m_scorporo = m.scorporo;
    // An area not yet adapted keeps its suppliers without notes.
    {
        ui::WorkGrid *g = Griglia(Griglia_articolo::Fornitori);
        g->setColumnVisible(g->columnByName(QStringLiteral("DBG_FOALNOTE")),
                            m_archivi->buffer(Griglia_articolo::Fornitori).FieldNum("NOTE") > 0);
    }
    Figlio<QToolButton *>(QStringLiteral("TB_PREIVASCO"))
        ->setText(m.scorporo ? QStringLiteral(" Calcolo prezzi al Netto IVA")
                             : QStringLiteral(" Calcolo prezzi Ivati"));
    for (int i = 0; i < PC_PAGINE->count(); ++i) {
        const QString t = PC_PAGINE->tabText(i);
        if (t == QLatin1String("depositi"))
            PC_PAGINE->setTabVisible(i, m.depositi);
        else if (t == QLatin1String("colori"))
            PC_PAGINE->setTabVisible(i, m.colori);
        else if (t == QLatin1String("taglie"))
            PC_PAGINE->setTabVisible(i, m.taglie);
    }
    {
        const std::shared_ptr<Tabella> fil = Tabella_da_catalogo(QStringLiteral("TAB_FIL"));
        if (fil) {
            fil->Refresh();
            fil->GoTop();
            for (int n = 1; n <= 66; ++n) {
                const QString nome = QStringLiteral("FIL_") + Numero_con_zeri(n, 2);
                Figlio<QToolButton *>(QStringLiteral("PN_") + nome)
                    ->setText(fil->Eof() ? QString() : fil->GetTrimString(nome.toLatin1().constData()));
            }
        }
        for (int i = 0; i < PC_PAGINE->count(); ++i)
            if (PC_PAGINE->tabText(i) == QLatin1String("filtri"))
                PC_PAGINE->setTabVisible(i, m_opzioni->filtri_web);
    }
    if (m_opzioni->ean_email) {
        try {
            Prepara_log_ean();
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
            return false;
        }
    }
    *m_web = Leggi_impostazioni_ordini_web();
    const int negozio = Negozio_lista(*m_web);
    Figlio<QWidget *>(QStringLiteral("PN_NEGGIA"))->setVisible(negozio > 0);
    if (!Didascalie_apertura(m))
        return false;
    const auto colonne = Colonne_negozi(*m_web);
    for (int k = 1; k <= 5; ++k)
        Figlio<QLabel *>(QStringLiteral("PN_NEGDES_") + QString::number(k))->setText(colonne[size_t(k - 1)].nome);
    Azzera_scheda_articolo(true);
    return true;
}

void TFM_GESART::Formati_numerici()
{
    // The figures that are never negative; the others take a sign.
    static const QRegularExpression positivi(QStringLiteral(
        "^(PREMIO|IMPPUNTO|PEZZIXCONF|MMCC_FORAB|SSSS_FORAB|PROVVI_AGE|SCONTO_[12]|SCONTOL_[0-9]+|PROV_[0-9]+)$"));
    for (auto c = m_controlli.cbegin(); c != m_controlli.cend(); ++c) {
        auto *e = dynamic_cast<ui::AlignEdit *>(c.value().data());
        if (!e || !c.key().startsWith(QLatin1String("AE_")))
            continue;
        const QString campo = c.key().mid(3);
        const std::string nome = campo.toStdString();
        // The file of the field as the card writes it back.
        const Table *t = nullptr;
        if (m_archivi->dbase().FieldNum(nome) > 0)
            t = &m_archivi->dbase();
        else if (campo.startsWith(QLatin1String("QTA")) || campo.startsWith(QLatin1String("COLORE")) ||
                 campo.startsWith(QLatin1String("TAGLIA")))
            t = &m_archivi->depositi();
        else if (m_archivi->articoli().FieldNum(nome) > 0)
            t = &m_archivi->articoli();
        else
            t = &m_archivi->listini();
        const int n = t->FieldNum(nome);
        if (n > 0 && t->FieldType(n) == 'N')
            e->setFieldFormat(t->FieldWidth(n), t->FieldDecimals(n), !positivi.match(campo).hasMatch());
    }
}

void TFM_GESART::Mostra_stato(const QString &a, const QString &b)
{
    // Painted with the rest of the card, not on its own at once.
    ui::ProgressThrottle mai(std::numeric_limits<int>::max());
    mai.due();
    ui::ProgressThrottle *prima = SB_INFO->setRepaintThrottle(&mai);
    SB_INFO->setPanelText(0, a);
    SB_INFO->setPanelText(1, b);
    SB_INFO->setRepaintThrottle(prima);
    SB_INFO->update();
}

void TFM_GESART::Abilita_pagine()
{
    const bool admin = Sessione_corrente().Amministratore && !m_opzioni->seammatt;
    // The pages of the article's own fields follow the locks; the others
    // (progressives, lists, costs, grids) browse, their fields enabled below.
    static const QStringList proprie{QStringLiteral("dati"),     QStringLiteral("classificazione"),
                                     QStringLiteral("depositi"), QStringLiteral("colori"),
                                     QStringLiteral("taglie"),   QStringLiteral("dimensioni"),
                                     QStringLiteral("note"),     QStringLiteral("produzione")};
    for (int i = 0; i < PC_PAGINE->count(); ++i)
        PC_PAGINE->widget(i)->setEnabled(Scheda_bloccata || !proprie.contains(PC_PAGINE->tabText(i)));
    auto abilita = [this](const QString &prefisso, bool si) {
        for (const QPointer<QWidget> &w : Controlli_con_prefisso(prefisso))
            if (w)
                w->setEnabled(si && Scheda_bloccata);
    };
    const bool oltre = admin || Abilitazione_totale || m_momentanea;
    const bool listini = m_opzioni->listini_mod || oltre;
    for (const char *p : {"AE_PREZZO_", "AE_SCONTOL_", "AE_PROV_", "CB_FASCIA", "AE_RICARICO"})
        abilita(QString::fromLatin1(p), listini);
    for (const char *p : {"AE_COSTO_", "AE_COS_MED_PO"})
        abilita(QString::fromLatin1(p), m_opzioni->costi_mod || oltre);
    for (const char *p : {"AE_IMPEGNATO", "AE_ORDINATO", "AE_GIACENZA", "AE_IMPE_PROD"})
        abilita(QString::fromLatin1(p), m_opzioni->progre_mod || oltre);
    for (const char *p : {"AE_SCONTO_"})
        abilita(QString::fromLatin1(p), m_opzioni->sconti_mod || oltre);
    // Loaded, unloaded, sold, start-of-year and other progressives and the
    // cost dates: only with the administrator's total enabling.
    for (const char *p : {"AE_GIACENZA_I", "AE_PRO_", "AE_SCA_ULT_PE", "AE_MEDIASETT", "AE_VALORE_I", "AE_ROTAZIONE",
                          "ME_DATA_U_CAR", "ME_DATA_U_SCA", "ME_DATA_U_COS", "ME_DATA_C_"})
        abilita(QString::fromLatin1(p), Abilitazione_totale);
    // The cost dates themselves show only then; otherwise "al " + date.
    for (const char *n : {"ME_DATA_U_COS", "ME_DATA_C_ORD", "ME_DATA_C_OLD"})
        if (auto *e = Figlio<QWidget *>(QString::fromLatin1(n)))
            e->setVisible(Abilitazione_totale);
    for (const char *p : {"AE_FATTORE", "ME_DATAAGG", "ME_DATA_O_CON", "TB_FORMULA"})
        abilita(QString::fromLatin1(p), true);
    // Reports of a shown article.
    for (const char *n : {"BTR_IMPCLI", "BTR_ORDFOR", "BTR_ARTCAM", "BTR_MOVIMENTAZIONE", "BTR_PREZZIMEDI"})
        if (auto *b = Figlio<QWidget *>(QString::fromLatin1(n)))
            b->setEnabled(Record_caricato);
    if (auto *b = Figlio<QWidget *>(QStringLiteral("BTR_COSTIMEDI")))
        b->setEnabled(Record_caricato && (m_opzioni->costi_vis || oltre));
    Figlio<QLineEdit *>(QStringLiteral("ED_DESC"))->setReadOnly(!Scheda_modificabile);
    for (ui::ToolButton *b : {TB_CONF, TB_CONART, TB_DEL})
        b->setVisible(Scheda_bloccata);
    TB_CONRIC->setVisible(Record_caricato && Scheda_bloccata);
    TB_MODINPUT->setEnabled(Record_caricato && !Scheda_modificabile);
    if (auto *tra = Figlio<QWidget *>(QStringLiteral("PN_TRA_NEG_GIA")))
        tra->setVisible(m_web && Negozio_lista(*m_web) > 1 && !Record_caricato);
    auto *testata = Figlio<QWidget *>(QStringLiteral("PN_TESTATA"));
    QPalette p = testata->palette();
    p.setColor(QPalette::Window, Scheda_bloccata ? kVerde : kRosa);
    testata->setPalette(p);
}

void TFM_GESART::Azzera_scheda_articolo(bool aggiorna)
{
    Azzera_scheda(aggiorna, false);
}

void TFM_GESART::Azzera_scheda(bool aggiorna, bool per_caricare)
{
    if (!Griglia_chiusa()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nUscire dal campo in input prima di eseguire la richiesta."));
        return;
    }
    // A grid already without its table is not emptied again.
    for (ui::WorkGrid *g : m_griglie)
        if (g->table())
            g->attachTable(nullptr);
    Ripristina_ambiente_tabelle();
    m_fattore_in_uso = 0;
    m_livello_formula = 0;
    if (m_archivi->tab_mag().IsOpen()) {
        try {
            const Impostazioni_magazzino mr = Leggi_magazzino(m_archivi->tab_mag());
            m_impmanodo = mr.impmanodo;
            m_condisfor = mr.condisfor;
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
        }
    }
    // Controls already blank are left as they are.
    for (const Da_azzerare &z : m_da_azzerare) {
        QWidget *w = z.controllo;
        if (!w)
            continue;
        switch (z.tipo) {
        case Da_azzerare::Data: {
            auto *d = static_cast<ui::DateEdit *>(w);
            if (d->displayText() != ui::DateEdit::kEmpty)
                d->setDateText(ui::DateEdit::kEmpty);
            break;
        }
        case Da_azzerare::Testo:
            if (auto *e = static_cast<QLineEdit *>(w); !e->text().isEmpty())
                e->clear();
            break;
        case Da_azzerare::Scelta:
            static_cast<QComboBox *>(w)->setCurrentIndex(0);
            break;
        case Da_azzerare::Nota:
            if (auto *m = static_cast<ui::Memo *>(w); !m->document()->isEmpty())
                m->clear();
            break;
        case Da_azzerare::Etichetta:
            static_cast<QLabel *>(w)->clear();
            break;
        case Da_azzerare::Righe:
            static_cast<ui::RowsetModel *>(static_cast<ui::DataGrid *>(w)->gridModel())->setRows({});
            break;
        }
    }
    // The web filters unmarked (their colour follows).
    for (const QPointer<QWidget> &w : Controlli_con_prefisso(QStringLiteral("PN_FIL_")))
        if (auto *b = qobject_cast<QToolButton *>(w.data()))
            b->setChecked(false);
    try {
        m_archivi->Azzera();
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    // A load attaches the grids, sets the pages and the status itself.
    if (!per_caricare)
        for (int i = 0; i < kGriglie_articolo; ++i)
            m_griglie[i]->attachTable(&m_archivi->buffer(Griglia_articolo(i)));
    const double costo = m_scheda->costo_caricato;
    *m_scheda = Dati_articolo{};
    m_scheda->costo_caricato = costo;
    Record_caricato = false;
    Scheda_modificabile = true;
    Scheda_bloccata = true;
    Record_corrente = 0;
    m_aliquota = 0;
    Ordine_articoli = 1;
    m_mmcc_for = m_ssss_for = m_mmcc_ric = m_ssss_ric = 0;
    m_qta_campagna = 0;
    for (const char *n :
         {"LB_AL_COSTO_ULT", "LB_AL_COSTO_ORD", "LB_AL_COSTO_OLD", "LB_DATAINS", "LB_DATAMOD", "LB_ESCLUSO"})
        Figlio<QLabel *>(QString::fromLatin1(n))->clear();
    Figlio<QLabel *>(QStringLiteral("IMG_ARTICOLO"))->clear();
    Carica_lotti({});
    m_rec_precedente = m_rec_seguente = 0;
    m_ingresso.clear();
    m_codice->setReadOnly(false);
    BTR_CODICE->setVisible(true);
    BTR_CATALOGO->setEnabled(true);
    if (aggiorna)
        PC_PAGINE->setCurrentIndex(0);
    // A momentary enabling ends here: the options decide again.
    m_momentanea = false;
    for (int i = 0; i < PC_PAGINE->count(); ++i)
        if (PC_PAGINE->tabText(i) == QLatin1String("costi"))
            PC_PAGINE->setTabVisible(i, m_opzioni->costi_vis ||
                                            (Sessione_corrente().Amministratore && !m_opzioni->seammatt) ||
                                            Abilitazione_totale);
    if (per_caricare)
        return;
    Abilita_pagine();
    Didascalie_griglie();
    Pagina_ean(m_opzioni->ean_email);
    Mostra_stato(QStringLiteral(" Inserimento"));
    m_codice->setFocus(Qt::OtherFocusReason);
}

void TFM_GESART::Controlli_da_scheda(const Dati_articolo &s, bool tutto)
{
    auto mostra = [this](const QHash<QString, QString> &valori, const QStringList &esclusi) {
        for (auto it = valori.begin(); it != valori.end(); ++it) {
            if (esclusi.contains(it.key()))
                continue;
            const Controlli_campo &controlli = Controlli_del_campo(it.key());
            for (QLineEdit *e : controlli.testi)
                if (e) {
                    // A control already showing the text is left alone.
                    if (auto *d = dynamic_cast<ui::DateEdit *>(e)) {
                        const QString data = it.value().isEmpty() ? ui::DateEdit::kEmpty : it.value();
                        if (d->displayText() != data)
                            d->setDateText(data);
                    } else if (e->text() != it.value()) {
                        e->setText(it.value());
                    }
                }
            if (QComboBox *c = controlli.scelta) {
                QString codifica;
                for (const auto &f : Combo_fissi())
                    if (it.key() == QLatin1String(f.campo))
                        codifica = f.codifica;
                // A blank letter has no place in the coding.
                const QString lettera = it.value().trimmed().toUpper();
                const int i = codifica.isEmpty()  ? Stringa_in_intero(it.value())
                              : lettera.isEmpty() ? -1
                                                  : int(codifica.indexOf(lettera));
                c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1);
            }
        }
    };
    QStringList esclusi;
    if (!tutto)
        esclusi = {QStringLiteral("CODICE"),     QStringLiteral("CODICEBAR"),  QStringLiteral("COD_ART_FO"),
                   QStringLiteral("CODICESTAM"), QStringLiteral("UBICAZIONE"), QStringLiteral("UBICAZIO_2"),
                   QStringLiteral("CODICESOS"),  QStringLiteral("NLOTTO"),     QStringLiteral("IMBVUO_1"),
                   QStringLiteral("IMBVUO_2"),   QStringLiteral("SCORTA_MIN"), QStringLiteral("LOTTO_ECON"),
                   QStringLiteral("COSTO_ULT"),  QStringLiteral("COS_MED_PO"), QStringLiteral("COSTO_ORD"),
                   QStringLiteral("COSTO_OLD"),  QStringLiteral("DATAAGG"),    QStringLiteral("GIACENZA"),
                   QStringLiteral("GIACENZA_I"), QStringLiteral("VALORE_I"),   QStringLiteral("PRO_CAR_QU"),
                   QStringLiteral("PRO_CAR_VA"), QStringLiteral("PRO_CAR_QC"), QStringLiteral("PRO_SCA_QU"),
                   QStringLiteral("PRO_SCA_VA"), QStringLiteral("SCA_ULT_PE"), QStringLiteral("MEDIASETT"),
                   QStringLiteral("ROTAZIONE"),  QStringLiteral("IMPEGNATO"),  QStringLiteral("ORDINATO"),
                   QStringLiteral("IMPE_PROD"),  QStringLiteral("DATA_U_CAR"), QStringLiteral("DATA_U_SCA"),
                   QStringLiteral("DATA_U_COS"), QStringLiteral("DATA_C_ORD"), QStringLiteral("DATA_C_OLD"),
                   QStringLiteral("DATA_O_CON"), QStringLiteral("DATAINS"),    QStringLiteral("DATAMOD")};
    mostra(s.articolo, esclusi);
    mostra(s.listini, {});
    mostra(s.note, {QStringLiteral("NOTE")});
    if (tutto) {
        mostra(s.depositi, {});
        mostra(s.dbase, {});
    }
    for (int n = 1; n <= 66; ++n) {
        const QString nome = QStringLiteral("FIL_") + Numero_con_zeri(n, 2);
        if (auto *b = Figlio<QToolButton *>(QStringLiteral("PN_") + nome))
            b->setChecked(!s.filtri.value(nome).trimmed().isEmpty());
    }
    if (auto *m = Figlio<ui::Memo *>(QStringLiteral("MZ_NOTE")))
        m->setPlainText(s.note.value(QStringLiteral("NOTE")));
    if (tutto)
        m_codice->setText(s.Codice());
    Figlio<QLabel *>(QStringLiteral("PN_GIACENZA"))->setText(s.articolo.value(QStringLiteral("GIACENZA")));
}

void TFM_GESART::Scheda_da_controlli(Dati_articolo &s) const
{
    const Table &art = m_archivi->articoli();
    const Table &lis = const_cast<Archivi_articolo &>(*m_archivi).listini();
    for (QWidget *w : findChildren<QWidget *>()) {
        const QString n = w->objectName();
        if (n.size() < 4 || n[2] != QLatin1Char('_'))
            continue;
        const QString pre = n.left(3);
        const QString campo = n.mid(3);
        const std::string c = campo.toStdString();
        QString valore;
        if (auto *e = qobject_cast<QLineEdit *>(w); e && (pre == "ED_" || pre == "AE_" || pre == "ME_"))
            valore = e->text();
        else if (auto *b = qobject_cast<QComboBox *>(w); b && pre == "CB_") {
            QString codifica;
            for (const auto &f : Combo_fissi())
                if (campo == QLatin1String(f.campo))
                    codifica = f.codifica;
            const int i = std::max(0, b->currentIndex());
            valore = codifica.isEmpty() ? QString::number(i)
                                        : QString(codifica.at(std::min<int>(i, int(codifica.size()) - 1)));
        } else if (auto *m = dynamic_cast<ui::Memo *>(w); m && n == QLatin1String("MZ_NOTE")) {
            s.note.insert(QStringLiteral("NOTE"), m->toPlainText());
            continue;
        } else
            continue;
        if (campo.startsWith(QLatin1String("NOTE_")))
            s.note.insert(campo, valore);
        else if (m_archivi->dbase().FieldNum(c) > 0 || campo.startsWith(QLatin1String("FRASI")) ||
                 campo.startsWith(QLatin1String("CONSIGLI")) || campo.startsWith(QLatin1String("SIMBOLI")))
            s.dbase.insert(campo, valore);
        else if (campo.startsWith(QLatin1String("QTA")) || campo.startsWith(QLatin1String("COLORE")) ||
                 campo.startsWith(QLatin1String("TAGLIA")))
            s.depositi.insert(campo, valore);
        else if (art.FieldNum(c) > 0)
            s.articolo.insert(campo, valore);
        else if (lis.FieldNum(c) > 0)
            s.listini.insert(campo, valore);
    }
    s.articolo.insert(QStringLiteral("CODICE"), m_codice->text());
    for (int n = 1; n <= 66; ++n) {
        const QString nome = QStringLiteral("FIL_") + Numero_con_zeri(n, 2);
        auto *b = Figlio<QToolButton *>(QStringLiteral("PN_") + nome);
        s.filtri.insert(nome, b && b->isChecked() ? QStringLiteral("X") : QString());
    }
}

void TFM_GESART::Totali_componenti()
{
    double costo = 0, qta = 0;
    m_archivi->Totali_componenti(m_fattore_in_uso, costo, qta);
    Figlio<QLabel *>(QStringLiteral("PN_COSTOFORMULA"))
        ->setText(Formatta_picture(costo, {.picture = QStringLiteral("@ZE 999.999.999,99"), .decimali = 2}));
    Figlio<QLabel *>(QStringLiteral("PN_QTAFORMULA"))->setText(Quantita_q3(qta));
}

void TFM_GESART::Carica_scheda_articolo(uint32_t record, bool modifica)
{
    const int ordine = m_archivi->articoli().IndexOrd();
    Azzera_scheda(false, true);
    Ordine_articoli = ordine > 0 ? ordine : 1;
    Record_caricato = true;
    Scheda_modificabile = modifica || m_opzioni->abilita;
    Scheda_bloccata = false;
    Record_corrente = record;
    for (ui::WorkGrid *g : m_griglie)
        if (g->table())
            g->attachTable(nullptr);
    bool bloccata = false;
    try {
        bloccata = m_archivi->Carica(record, Scheda_modificabile, *m_scheda);
        m_archivi->articoli().SetOrder(Ordine_articoli);
        m_archivi->articoli().Go(record);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    Pagina_ean(false);
    Controlli_da_scheda(*m_scheda, true);
    Aggiorna_aliquota();
    Descrizioni_caricate(*m_scheda);
    Pannelli_caricati(*m_scheda);
    // The grids are filled once, with the customer conditions' variations.
    Calcola_variazioni(true);
    m_archivi->Dimentica_listini();
    for (int i = 0; i < kGriglie_articolo; ++i)
        m_griglie[i]->attachTable(&m_archivi->buffer(Griglia_articolo(i)));
    Pannelli_prezzo();
    {
        double costo = 0, qta = 0;
        m_fattore_in_uso = Numero_campo(QStringLiteral("FATTORE"));
        m_archivi->Totali_componenti(m_fattore_in_uso, costo, qta, &m_livello_formula);
    }
    Totali_componenti();
    Mostra_immagine();
    {
        auto *t = dynamic_cast<ui::DataGrid *>(Figlio<QTreeView *>(QStringLiteral("DBG_FORMULA")));
        auto *righe = dynamic_cast<ui::RowsetModel *>(t->gridModel());
        righe->setRows({});
        try {
            Tabella &lavoro = m_archivi->formula();
            if (lavoro.RecCount() > 0)
                lavoro.Zap();
            std::vector<ui::RowsetModel::Row> r;
            for (const Riga_formula &f : Prodotti_in_formula(*m_archivi, m_scheda->Codice())) {
                lavoro.AppendBlank();
                lavoro.ReplaceString("PRODOTTO", f.prodotto);
                lavoro.ReplaceString("DESC", f.descrizione);
                lavoro.ReplaceDouble("PESO", f.peso);
                lavoro.ReplaceDouble("QTA", f.quantita);
                lavoro.Commit();
                r.push_back({lavoro.RecNo(), {f.prodotto, f.descrizione, f.peso, f.quantita}});
            }
            righe->setRows(std::move(r));
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
        }
    }
    if (Negozio_lista(*m_web) > 0 && m_web_attivo)
        VE_GiagenzaNEG();
    m_codice->setReadOnly(true);
    BTR_CODICE->setVisible(false);
    BTR_CATALOGO->setEnabled(false);
    if (Scheda_modificabile) {
        Scheda_bloccata = bloccata;
        Mostra_stato(QStringLiteral(" Modifica"),
                     bloccata ? QString() : QStringLiteral(" Articolo bloccato da altro utente"));
    } else {
        Mostra_stato(QStringLiteral(" in Ricerca"), QStringLiteral(" Pulsante EDITA per eventuali variazioni"));
    }
    Abilita_pagine();
    Didascalie_griglie();
    m_codice->setFocus(Qt::OtherFocusReason);
}

void TFM_GESART::TB_MODINPUTClick()
{
    if (!Record_caricato || Scheda_modificabile)
        return;
    Carica_scheda_articolo(Record_corrente, true);
}

void TFM_GESART::Fuoco(const QString &pagina, const QString &campo)
{
    for (int i = 0; i < PC_PAGINE->count(); ++i)
        if (PC_PAGINE->tabText(i) == pagina)
            PC_PAGINE->setCurrentIndex(i);
    if (auto *w = Figlio<QWidget *>(campo))
        w->setFocus(Qt::OtherFocusReason);
}

bool TFM_GESART::TB_CONFClick(const QString &bottone)
{
    if (!Griglia_chiusa()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nUscire dal campo in input prima di eseguire la richiesta."));
        return false;
    }
    if (Record_caricato && !Scheda_modificabile) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nEDITA il codice prima effettuare variazioni."));
        return false;
    }
    if (!Scheda_bloccata)
        return false;
    // A new code loses its separators unless an article has it as typed.
    if (!Record_caricato) {
        QString pulito;
        Pulisci_codice_articolo(m_codice->text(), Leggi_magazzino(m_archivi->tab_mag()).gruusati, m_archivi->articoli(),
                                pulito);
        m_codice->setText(pulito);
    }
    Dati_articolo s = *m_scheda;
    s.articolo.clear();
    s.listini.clear();
    s.note.clear();
    s.depositi.clear();
    s.nuovo = !Record_caricato;
    Scheda_da_controlli(s);
    // The fixed code length and the formula check as the reset found them.
    Impostazioni_magazzino m = Leggi_magazzino(m_archivi->tab_mag());
    m.impmanodo = m_impmanodo;
    m.condisfor = m_condisfor;
    bool listini_abilitati = true;
    if (auto *p = Figlio<QWidget *>(QStringLiteral("AE_PREZZO_1")))
        listini_abilitati = p->isEnabled();
    const Esito_controllo esito = Controlla_articolo(*m_archivi, s, m);
    if (!esito.Ok()) {
        Mostra_messaggio(esito.messaggio);
        Fuoco(esito.pagina, esito.campo);
        return false;
    }
    // The base list above the lists named in LISMAG.
    const int base = m_opzioni->lisbase;
    if (base >= 1 && base <= 30 && !m_opzioni->lismag.trimmed().isEmpty()) {
        auto prezzo = [&s](int n) {
            const QString c = QStringLiteral("PREZZO_") + QString::number(n);
            return Stringa_in_numero(n <= 7 ? s.articolo.value(c) : s.listini.value(c));
        };
        const double b = prezzo(base);
        for (int n = 1; b > 0 && n <= 30; ++n) {
            if (n == base || !m_opzioni->lismag.contains(Numero_con_zeri(n, 2)))
                continue;
            const double p = prezzo(n);
            if (b > p && (p != 0 || m_opzioni->liszero == 1)) {
                const QString pic = QStringLiteral("@ZE 999.999.999,99");
                if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nListino base : ") +
                                        Formatta_picture(b, {.picture = pic, .decimali = 2}) +
                                        QStringLiteral("\nListino n° ") + QString::number(n) + QStringLiteral(" : ") +
                                        Formatta_picture(p, {.picture = pic, .decimali = 2}) +
                                        QStringLiteral("\n\nListino base superiore. Accetti comunque ?"),
                                    QStringLiteral(" Verifica Listini "), 292) != 6) {
                    Fuoco(QStringLiteral("listini"), QStringLiteral("AE_PREZZO_") + QString::number(n));
                    return false;
                }
            }
        }
    }
    // Checks the firm added in CONTROLLI/M_GESART.ini; they show their own messages.
    if (!Controlli_personalizzati(this, QStringLiteral("M_GESART"), QStringLiteral("CONTROLLI")))
        return false;
    // The warehouse settings read afresh for the sale checks.
    const Impostazioni_magazzino mv = Leggi_magazzino(m_archivi->tab_mag());
    const Esito_controllo vendita = Controlla_vendita(s, mv, listini_abilitati);
    if (!vendita.Ok()) {
        Mostra_messaggio(vendita.messaggio);
        Fuoco(vendita.pagina, vendita.campo);
        return false;
    }
    if (!Domande_codice_barre(*m_archivi, s, m)) {
        Fuoco(QStringLiteral("dati"), QStringLiteral("ED_CODICEBAR"));
        return false;
    }
    if (!m.condisfor && !Formula_componenti_corretta(m_archivi->buffer(Griglia_articolo::Componenti)) &&
        Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nLa quantità della formula componenti è errata.\n\n"
                                       "Si vuole confermare comunque ?"),
                        QStringLiteral(" Componenti "), 292) != 6) {
        Fuoco(QStringLiteral("componenti"), QStringLiteral("DBG_COMP"));
        return false;
    }
    for (ui::WorkGrid *g : m_griglie)
        g->attachTable(nullptr);
    bool fine_lavoro = false;
    std::optional<ui::BusyCursor> clessidra;
    const bool ok = Salva_articolo(*m_archivi, s, *m_opzioni, &fine_lavoro, [&clessidra] { clessidra.emplace(); });
    clessidra.reset();
    for (int i = 0; i < kGriglie_articolo; ++i)
        m_griglie[i]->attachTable(&m_archivi->buffer(Griglia_articolo(i)));
    if (fine_lavoro) {
        close();
        return false;
    }
    if (!ok) {
        Fuoco(QStringLiteral("dati"), QStringLiteral("ED_CODICE"));
        return false;
    }
    *m_scheda = s;
    if (bottone == QLatin1String("TB_CONRIC")) {
        Carica_scheda_articolo(s.rec_articolo, false);
    } else if (bottone == QLatin1String("TB_CONART")) {
        Dati_articolo salvato;
        try {
            m_archivi->Carica(s.rec_articolo, false, salvato);
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
        }
        Azzera_scheda_articolo(true);
        Controlli_da_scheda(salvato, false);
        // Descriptions, accounts and VAT rate of what was kept; the code and
        // its links stay as the reset left them.
        salvato.articolo.remove(QStringLiteral("CODICE"));
        salvato.articolo.remove(QStringLiteral("CODICESOS"));
        Aggiorna_aliquota();
        Descrizioni_caricate(salvato);
        Pannelli_prezzo();
    } else {
        Azzera_scheda_articolo(true);
    }
    return true;
}

bool TFM_GESART::TB_DELClick()
{
    if (!Griglia_chiusa()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nUscire dal campo in input prima di eseguire la richiesta."));
        return false;
    }
    if (Record_caricato && !Scheda_modificabile) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nEDITA il codice prima di effettuare variazioni."));
        return false;
    }
    if (!Record_caricato || !Scheda_bloccata)
        return false;
    try {
        if (Articolo_movimentato(m_archivi->articoli(), Record_corrente)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Articolo movimentato. Impossibile eliminarlo"));
            return false;
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nEliminazione Articolo.\n\nConfermi ?"),
                        QStringLiteral(" Articoli "), 292) != 6)
        return false;
    bool ok = false;
    try {
        ok = Elimina_articolo(*m_archivi, *m_scheda);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    if (ok)
        Azzera_scheda_articolo(true);
    return ok;
}

void TFM_GESART::Naviga(int verso)
{
    if (!Griglia_chiusa()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nUscire dal campo in input prima di eseguire la richiesta."));
        return;
    }
    Tabella &a = m_archivi->articoli();
    try {
        a.Refresh();
        if (Record_corrente > 0) {
            a.SetOrder(Ordine_articoli);
            a.Go(Record_corrente);
        } else {
            a.SetOrder(1);
        }
        if (Record_caricato) {
            m_archivi->Sblocca_tabelle(true);
            a.Skip(verso);
        } else if (verso < 0) {
            a.GoBottom();
        } else {
            a.GoTop();
        }
        if (verso < 0 && a.Bof())
            a.GoBottom();
        if (verso > 0 && a.Eof())
            a.GoTop();
        if (a.Eof()) {
            Mostra_messaggio(QStringLiteral("Attenzione ! Archivio Articoli vuoto."));
            Azzera_scheda_articolo(true);
            return;
        }
        Carica_scheda_articolo(a.RecNo(), false);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
}

void TFM_GESART::enterEdit(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        m_ingresso.insert(w, e->text());
}

void TFM_GESART::exitEdit(QWidget *w)
{
    Pannelli_derivati();
    // The checks below run only on a text changed since the field was
    // entered; the account edits count as changed always.
    auto *edit = qobject_cast<QLineEdit *>(w);
    const auto ingresso = m_ingresso.find(w);
    const bool cambiato = !edit || ingresso == m_ingresso.end() || *ingresso != edit->text() ||
                          w->objectName().startsWith(QLatin1String("AE_MMCC_")) ||
                          w->objectName().startsWith(QLatin1String("AE_SSSS_"));
    const QString entrata = ingresso != m_ingresso.end() ? *ingresso : QString();
    if (ingresso != m_ingresso.end())
        m_ingresso.erase(ingresso);
    if (!cambiato)
        return;
    // A date is completed and checked; a wrong one is emptied and keeps the focus.
    if (dynamic_cast<ui::DateEdit *>(w) && !Uscita_campo_data(w, entrata))
        return;
    if (w->objectName() == QLatin1String("ED_ALIQUOTA"))
        Aggiorna_aliquota();
    if (w->objectName() == QLatin1String("AE_PREZZO_1") || w->objectName() == QLatin1String("AE_COSTO_ULT"))
        Pannelli_prezzo();
    if (w != m_codice && Uscita_codice(w))
        return;
    if (w == m_codice && !Record_caricato && !m_codice->text().trimmed().isEmpty()) {
        m_codice->setText(m_codice->text().trimmed());
        Tabella &a = m_archivi->articoli();
        int r = 0;
        try {
            a.Refresh();
            // By code only, the warehouse's separators stripped.
            Articolo_cercato cercato{.testo = m_codice->text(),
                                     .caratteri = Leggi_magazzino(m_archivi->tab_mag()).gruusati,
                                     .articoli = &a,
                                     .altre_chiavi = false};
            r = Trova_articolo(cercato);
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
        }
        if (r > 0)
            Carica_scheda_articolo(uint32_t(r), false);
    }
}

bool TFM_GESART::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // Inside a side grid or the bar-code log F10 and Insert do nothing.
    auto nella = [w](QWidget *g) { return g && (w == g || g->isAncestorOf(w)); };
    const bool log_ean = nella(Figlio<QWidget *>(QStringLiteral("DBG_EAN")));
    if (log_ean && e->key() == Qt::Key_Delete && !(e->modifiers() & ~Qt::KeypadModifier)) {
        Elimina_variazione_ean();
        return true;
    }
    bool griglia = log_ean;
    for (ui::WorkGrid *g : m_griglie)
        griglia = griglia || nella(g);
    if (griglia)
        return e->key() == Qt::Key_F10 || e->key() == Qt::Key_Insert;
    if (e->modifiers() & ~Qt::KeypadModifier)
        return false;
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (QWidget *dove = Campo_dopo_invio(w)) {
            dove->setFocus(Qt::TabFocusReason);
            return true;
        }
        return false;
    case Qt::Key_F3:
        TB_DELClick();
        return true;
    case Qt::Key_F4:
        Azzera_scheda_articolo(true);
        return true;
    case Qt::Key_F5:
        TB_PREVClick();
        return true;
    case Qt::Key_F6:
        // In new entry F6 is the article list.
        if (Record_caricato)
            TB_NEXTClick();
        else if (BTR_CODICE->isEnabled())
            BTR_CODICE->click();
        return true;
    case Qt::Key_F9:
        TB_CONFClick(QStringLiteral("TB_CONART"));
        return true;
    case Qt::Key_F10:
        TB_CONFClick(QStringLiteral("TB_CONF"));
        return true;
    case Qt::Key_F11:
        TB_CONFClick(QStringLiteral("TB_CONRIC"));
        return true;
    default:
        return false;
    }
}

QWidget *TFM_GESART::Campo_dopo_invio(const QWidget *w) const
{
    const QString nome = w->objectName();
    auto abilitato = [this](const QString &campo) -> QWidget * {
        QWidget *c = Figlio<QWidget *>(campo);
        return c && c->isEnabled() ? c : nullptr;
    };
    if (nome == QLatin1String("ME_DATAAGG"))
        return abilitato(QStringLiteral("AE_PREZZO_1"));
    if (nome == QLatin1String("ED_DESC")) {
        // View mode goes back to the code; otherwise the first field of the
        // page shown, or the code where the page has none or it is disabled.
        if (Record_caricato && !Scheda_modificabile)
            return m_codice;
        static const std::pair<const char *, const char *> primi[] = {
            {"dati", "ED_UNITA_MISU"}, {"progressivi", "AE_IMPEGNATO"},  {"listini", "AE_PREZZO_1"},
            {"costi", "AE_COSTO_ULT"}, {"classificazione", "ED_STATUS"}, {"depositi", "AE_QTA1"},
            {"colori", "AE_COLORE1"},  {"taglie", "AE_TAGLIA1"},         {"dimensioni", "AE_PESOLORDO"},
            {"note", "ED_NOTE_A"},     {"componenti", "AE_FATTORE"},     {"produzione", "ED_CODCOM"}};
        const QString pagina = PC_PAGINE->tabText(PC_PAGINE->currentIndex());
        for (const auto &[p, c] : primi)
            if (pagina == QLatin1String(p)) {
                QWidget *primo = abilitato(QString::fromLatin1(c));
                return primo && primo->isVisibleTo(this) ? primo : m_codice;
            }
        return m_codice;
    }
    // The last field of a page goes back to the code; production commitments
    // are last only while the other progressives are closed.
    static const char *const ultimi[] = {"ED_CODICESUC", "AE_ROTAZIONE", "AE_RICARICO30", "AE_COSTO_ALT",
                                         "CB_ATTMAGCLI", "AE_QTA32",     "AE_COLORE32",   "AE_TAGLIA32",
                                         "AE_QTAXCONF",  "ED_NOTE_G",    "ED_NUMEROCEE",  "AE_FATTORE"};
    for (const char *u : ultimi)
        if (nome == QLatin1String(u))
            return m_codice;
    if (nome == QLatin1String("AE_IMPE_PROD")) {
        const QWidget *altri = Figlio<QWidget *>(QStringLiteral("AE_GIACENZA_I"));
        return altri && altri->isEnabled() ? nullptr : m_codice;
    }
    return nullptr;
}

std::shared_ptr<Tabella> TFM_GESART::Tabella_da_catalogo(const QString &nome)
{
    std::shared_ptr<Tabella> t(new Tabella(nome), [](Tabella *p) {
        try {
            if (p->IsOpen())
                p->Close();
        } catch (const TableError &) {
        }
        delete p;
    });
    if (!m_archivi->Apri_con_catalogo(*t))
        return nullptr;
    return t;
}

const TFM_GESART::Controlli_campo &TFM_GESART::Controlli_del_campo(const QString &campo) const
{
    static const Controlli_campo nessuno;
    const auto it = m_per_campo.constFind(campo);
    return it == m_per_campo.cend() ? nessuno : it.value();
}

void TFM_GESART::Registra_controlli(bool completo)
{
    // The card's own controls by name, found once: loading an article sets
    // some hundred of them. Qt's inner widgets share their names. Complete:
    // with the controls a reset blanks, in the order of the children, the
    // captions and each field's controls.
    m_da_azzerare.clear();
    m_con_compagno.clear();
    m_per_prefisso.clear();
    m_nomi_ordinati.clear();
    m_per_campo.clear();
    for (QWidget *w : findChildren<QWidget *>()) {
        const QString n = w->objectName();
        if (!n.isEmpty() && !n.startsWith(QLatin1String("qt_")))
            m_controlli.insert(n, w);
        if (!completo)
            continue;
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            if (dynamic_cast<ui::DateEdit *>(e))
                m_da_azzerare.push_back({w, Da_azzerare::Data});
            else if (n.size() > 3 && n[2] == QLatin1Char('_'))
                m_da_azzerare.push_back({w, Da_azzerare::Testo});
        } else if (qobject_cast<QComboBox *>(w)) {
            if (n.startsWith(QLatin1String("CB_")))
                m_da_azzerare.push_back({w, Da_azzerare::Scelta});
        } else if (dynamic_cast<ui::Memo *>(w)) {
            m_da_azzerare.push_back({w, Da_azzerare::Nota});
        } else if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->buddy())
                m_con_compagno.push_back(l);
            if ((n.startsWith(QLatin1String("PN_")) && !n.startsWith(QLatin1String("PN_DEP_")) &&
                 !n.startsWith(QLatin1String("PN_NEGDES_"))) ||
                dynamic_cast<ui::DescLabel *>(l))
                m_da_azzerare.push_back({w, Da_azzerare::Etichetta});
        } else if (auto *g = dynamic_cast<ui::DataGrid *>(w);
                   g && !dynamic_cast<ui::WorkGrid *>(g) && dynamic_cast<ui::RowsetModel *>(g->gridModel())) {
            // A list of rows the load fills (a work grid is its copy's).
            m_da_azzerare.push_back({w, Da_azzerare::Righe});
        }
    }
    if (!completo)
        return;
    // A field's edits in the order ED_, AE_, ME_, then its combo.
    for (const char *p : {"ED_", "AE_", "ME_", "CB_"}) {
        const QLatin1String prefisso(p);
        for (auto c = m_controlli.cbegin(); c != m_controlli.cend(); ++c) {
            if (c.key().size() <= 3 || !c.key().startsWith(prefisso))
                continue;
            QWidget *w = c.value();
            if (prefisso == QLatin1String("CB_")) {
                if (auto *b = qobject_cast<QComboBox *>(w))
                    m_per_campo[c.key().mid(3)].scelta = b;
            } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
                m_per_campo[c.key().mid(3)].testi.push_back(e);
            }
        }
    }
}

const std::vector<QPointer<QWidget>> &TFM_GESART::Controlli_con_prefisso(const QString &prefisso)
{
    auto it = m_per_prefisso.find(prefisso);
    if (it == m_per_prefisso.end()) {
        // The names in order once: a prefix's names follow one another.
        if (m_nomi_ordinati.empty()) {
            m_nomi_ordinati.reserve(size_t(m_controlli.size()));
            for (auto c = m_controlli.cbegin(); c != m_controlli.cend(); ++c)
                m_nomi_ordinati.emplace_back(c.key(), c.value());
            std::sort(m_nomi_ordinati.begin(), m_nomi_ordinati.end(),
                      [](const auto &a, const auto &b) { return a.first < b.first; });
        }
        std::vector<QPointer<QWidget>> v;
        auto c = std::lower_bound(m_nomi_ordinati.cbegin(), m_nomi_ordinati.cend(), prefisso,
                                  [](const auto &a, const QString &p) { return a.first < p; });
        for (; c != m_nomi_ordinati.cend() && c->first.startsWith(prefisso); ++c)
            if (c->second)
                v.push_back(c->second);
        it = m_per_prefisso.insert(prefisso, std::move(v));
    }
    return it.value();
}

QWidget *TFM_GESART::Controllo(const QString &nome) const
{
    const auto it = m_controlli.constFind(nome);
    return it == m_controlli.cend() ? nullptr : it.value().data();
}

double TFM_GESART::Numero_campo(const QString &campo) const
{
    // Blank is 0 without going through the expression evaluator.
    const QString t = Testo(campo);
    return t.trimmed().isEmpty() ? 0.0 : Stringa_in_numero(t);
}

QString TFM_GESART::Testo(const QString &campo) const
{
    for (const char *p : {"AE_", "ED_", "ME_"})
        if (auto *e = qobject_cast<QLineEdit *>(Controllo(QString::fromLatin1(p) + campo)))
            return e->text();
    return {};
}

void TFM_GESART::Imposta_testo(const QString &campo, const QString &testo)
{
    for (const char *p : {"AE_", "ED_", "ME_"})
        if (auto *e = qobject_cast<QLineEdit *>(Controllo(QString::fromLatin1(p) + campo))) {
            e->setText(testo);
            return;
        }
}

void TFM_GESART::Aggiorna_aliquota()
{
    m_aliquota = 0;
    const QString codice = Testo(QStringLiteral("ALIQUOTA")).trimmed();
    if (codice.isEmpty())
        return;
    const std::shared_ptr<Tabella> iva = Tabella_da_catalogo(QStringLiteral("TAB_IVA"));
    if (iva)
        m_aliquota = std::max(0.0, Aliquota_iva(*iva, codice));
}

void TFM_GESART::Pannelli_prezzo(bool ritorno)
{
    const auto [netto, ivato] = Netto_ivato(Numero_campo(QStringLiteral("PREZZO_1")), m_aliquota, m_scorporo);
    // Net figures drop their trailing decimal zeros; VAT-inclusive ones keep
    // both decimals, except when page "dati" is shown again.
    auto euro = [ritorno](double v, int dec) {
        if (v == 0)
            return QString();
        const QString t =
            dec == 4  ? Numero_picture(v, QStringLiteral("@ZE 999.999.999,9999"), 4)
            : ritorno ? Numero_picture(v, QStringLiteral("@ZE 999.999.999,99"), 2)
                      : Formatta_picture(v, {.picture = QStringLiteral("@ZE 999.999.999,99"), .decimali = 2}).trimmed();
        return QChar(0x20AC) + QLatin1Char(' ') + t + QLatin1Char(' ');
    };
    Figlio<QLabel *>(QStringLiteral("PN_D_PRE_1"))->setText(euro(netto, 4));
    Figlio<QLabel *>(QStringLiteral("PN_D_PRE_1_IVA"))->setText(euro(ivato, 2));
    // The last cost is always net; nothing while the costs page is hidden.
    bool costi = false;
    for (int i = 0; i < PC_PAGINE->count(); ++i)
        if (PC_PAGINE->tabText(i) == QLatin1String("costi"))
            costi = PC_PAGINE->isTabVisible(i);
    const double costo = costi ? Numero_campo(QStringLiteral("COSTO_ULT")) : 0.0;
    const double costo_ivato =
        costo != 0 && m_aliquota != 0 ? Arrotonda(2, costo + Calcola_percentuale(2, costo, m_aliquota)) : costo;
    Figlio<QLabel *>(QStringLiteral("PN_D_COSULT"))->setText(euro(costo, 4));
    Figlio<QLabel *>(QStringLiteral("PN_D_COSULT_IVA"))->setText(euro(costo_ivato, 2));
}

void TFM_GESART::TB_RICLISClick()
{
    auto *p = Figlio<QWidget *>(QStringLiteral("AE_PREZZO_1"));
    if (!p || !p->isEnabled())
        return;
    if (!m_opzioni->esclisric.trimmed().startsWith(QLatin1Char('1'))) {
        const int considera = Figlio<QComboBox *>(QStringLiteral("CB_CONSIDERA"))->currentIndex();
        if (considera == 1)
            return;
        if (considera == 2 && Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nARTICOLO : ") + m_codice->text() +
                                                  QStringLiteral(" - ") + Testo(QStringLiteral("DESC")).trimmed() +
                                                  QStringLiteral("\n\nSi vogliono ricalcolare i listini ?"),
                                              QStringLiteral(" Ricalcolo Listini "), 292) != 6)
            return;
    }
    Tabella_richiesta rli(nullptr, QStringLiteral("TAB_RLI"));
    if (!rli)
        return;
    std::vector<Regola_listino> regole;
    try {
        regole = Leggi_regole_listini(*rli.tabella());
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return;
    }
    Applica_regole_listini(
        regole, Testo(QStringLiteral("ALIQUOTA")), m_opzioni->esclisric.trimmed().startsWith(QLatin1Char('1')),
        [this](const QString &c) { return Testo(c); },
        [this](const QString &c, const QString &t) { Imposta_testo(c, t); });
    Pannelli_prezzo();
}

void TFM_GESART::Converti_listino(int n)
{
    Converti_in_listino_base(
        n, m_opzioni->listino_base, [this](const QString &c) { return Testo(c); },
        [this](const QString &c, const QString &t) { Imposta_testo(c, t); });
}

QStringList TFM_GESART::Voci_prezzo() const
{
    return Voci_prezzi_iva([this](const QString &c) { return Testo(c); }, m_aliquota, m_scorporo);
}

void TFM_GESART::Esporta_terminale()
{
    if (Record_caricato)
        return;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nTrasferimento Articoli per Terminalini.\n\nVerranno trasferiti "
                                       "solo gli articoli con il codice EAN definito.\n\nConfermi ?"),
                        QStringLiteral(" Trasferimento "), 292) != 6)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Mostra_stato(QStringLiteral(" Trasferimento in corso. Attendere ..."));
    std::string righe;
    try {
        righe = Righe_articoli_terminale(m_archivi->articoli(), [this](uint32_t r, uint32_t n) {
            SB_INFO->setPanelText(1, QStringLiteral(" Record ") + QString::number(r) + QStringLiteral(" di ") +
                                         QString::number(n));
        });
    } catch (const TableError &e) {
        QApplication::restoreOverrideCursor();
        Mostra_errore_tabella(e);
        Azzera_scheda_articolo(true);
        return;
    }
    QApplication::restoreOverrideCursor();
    Mostra_stato({});
    if (righe.empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Nessun articolo selezionato per il trasferimento."));
    } else {
        const QString file =
            ui::fileDialogs().saveFile(QStringLiteral("Trasferimento Articoli"), QStringLiteral("ARTICOLI.TXT"),
                                       QStringLiteral("File di testo (*.txt)|*.txt"));
        if (!file.isEmpty()) {
            Mostra_stato(QStringLiteral(" Salvataggio in corso. Attendere ..."));
            QString errore;
            if (Scrivi_file_terminale(righe, file, &errore))
                Mostra_messaggio(QStringLiteral("Operazione Terminata."));
            else
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile scrivere il file ") + file +
                                 QStringLiteral("\n\n") + errore);
        }
    }
    Azzera_scheda_articolo(true);
}

void TFM_GESART::Mostra_immagine()
{
    auto *img = Figlio<QLabel *>(QStringLiteral("IMG_ARTICOLO"));
    const QString file = Immagine_articolo(m_codice->text(), true);
    QPixmap p;
    if (file.isEmpty() || !p.load(file))
        img->clear();
    else
        img->setPixmap(p.scaled(img->size(), Qt::KeepAspectRatio));
}

void TFM_GESART::TB_IMGVISClick()
{
    Mostra_immagine_articolo(m_codice->text(), Testo(QStringLiteral("DESC")));
}

void TFM_GESART::TB_IMGASSClick()
{
    if (Sessione_corrente().Area_immagini.trimmed().isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Area Immagini non impostata."));
        return;
    }
    if (!QDir(Sessione_corrente().Area_immagini).exists()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nArea Immagini : ") + Sessione_corrente().Area_immagini +
                         QStringLiteral("\n\nLa cartella immagini impostata non esiste."));
        return;
    }
    QString base = m_codice->text().trimmed();
    if (base.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice Articolo non impostato."));
        return;
    }
    for (QChar c : QStringLiteral("/\\:*?\"<>|"))
        base.replace(c, QLatin1Char('-'));
    const QString scelto = ui::fileDialogs().openFile(
        QStringLiteral("Immagine articolo"), Sessione_corrente().Area_immagini,
        QStringLiteral("File Immagine (*.jpg,*.jpeg,*.bmp,*.gif,*.png)|*.jpg;*.jpeg;*.bmp;*.gif;*.png|File Immagine "
                       "(*.jpg)|*.jpg|File Immagine (*.jpeg)|*.jpeg|File Immagine (*.bmp)|*.bmp|File Immagine "
                       "(*.gif)|*.gif|File Immagine (*.png)|*.png"));
    if (scelto.isEmpty() || !QFileInfo::exists(scelto))
        return;
    const QString destinazione =
        QDir(Sessione_corrente().Area_immagini).filePath(base + QLatin1Char('.') + QFileInfo(scelto).suffix());
    if (QFileInfo(destinazione).absoluteFilePath().toUpper() == QFileInfo(scelto).absoluteFilePath().toUpper()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile selezionare lo stesso file immagine."));
        return;
    }
    QFile::remove(destinazione);
    if (!QFile::copy(scelto, destinazione)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile copiare lo stesso file."));
        return;
    }
    ui::BusyCursor clessidra;
    Mostra_immagine();
}

void TFM_GESART::TB_IMGMODClick()
{
    const QString file = Immagine_articolo(m_codice->text(), true);
    if (file.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Immagine non presente."));
        return;
    }
    // The desktop's own application for the file: no command line is built.
    ui::desktop().openFile(file);
}

void TFM_GESART::VE_GiagenzaNEG()
{
    const QString prima = SB_INFO->panelText(1);
    ui::BusyCursor attesa;
    for (int k = 1; k <= 5; ++k)
        Figlio<QLabel *>(QStringLiteral("PN_D_NEGGIA_") + QString::number(k))->clear();
    const Lettura_giacenze_web l = Leggi_giacenze_web_articolo(
        *m_web, m_codice->text(), [this](const QString &t) { SB_INFO->setPanelText(1, t); });
    if (!l.messaggio.isEmpty())
        Mostra_messaggio(l.messaggio);
    if (l.trovata)
        for (int k = 1; k <= 5; ++k)
            Figlio<QLabel *>(QStringLiteral("PN_D_NEGGIA_") + QString::number(k))
                ->setText(Testo_giacenza_negozio(l.valori[size_t(k - 1)], true));
    SB_INFO->setPanelText(1, prima);
}

void TFM_GESART::PN_ATTNEGClick()
{
    m_web_attivo = !m_web_attivo;
    auto *att = Figlio<QToolButton *>(QStringLiteral("PN_ATTNEG"));
    att->setText(m_web_attivo ? QStringLiteral("ATTIVO") : QStringLiteral("DISATTIVO"));
    Colora_interruttore_web(att, m_web_attivo);
    if (m_web_attivo && Record_caricato)
        VE_GiagenzaNEG();
}

void TFM_GESART::Trasferimento_giacenze()
{
    if (Negozio_lista(*m_web) < 2 || Record_caricato)
        return;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nTrasferimento Giacenze.\n\nConfermi ?"),
                        QStringLiteral(" Articoli "), 292) != 6)
        return;
    auto *barra = Figlio<QProgressBar *>(QStringLiteral("PB_TRA_NEG_GIA"));
    Esito_trasferimento e;
    {
        ui::LongOperation op(QStringLiteral(" Trasferimento Giacenze WEB "), SB_INFO);
        op.setQuestion(QStringLiteral("ATTENZIONE ! Si vuole abbandonare ?"));
        op.setProgressBar(barra);
        e = Trasferisci_giacenze_web(
            *m_web, m_archivi->articoli(), Articoli_per_invio(),
            [&op](uint32_t record, uint32_t totale) {
                op.setProgress(int(record), int(totale));
                return op.step();
            },
            [&op](const QString &t) { op.setStatus(t, 1); });
    }
    Chiudi_ordini_web();
    Mostra_messaggio(e.ok ? QStringLiteral("ATTENZIONE ! Trasferimento dati concluso.") : e.messaggio);
    barra->setValue(0);
    Azzera_scheda_articolo(true);
}

void TFM_GESART::Pagina_ean(bool visibile)
{
    for (int i = 0; i < PC_PAGINE->count(); ++i)
        if (PC_PAGINE->tabText(i) == QLatin1String("codici EAN variati")) {
            if (!visibile && PC_PAGINE->currentIndex() == i)
                PC_PAGINE->setCurrentIndex(0);
            PC_PAGINE->setTabVisible(i, visibile);
        }
}

namespace {
// The log's tool bar: pale green to browse, light red to edit, plain when closed.
void Colora_barra_ean(QWidget *barra, TFM_GESART::Stato_ean stato)
{
    QPalette p = barra->palette();
    p.setColor(QPalette::Window, stato == TFM_GESART::Stato_ean::Consultazione ? ui::bgrColor(13361867)
                                 : stato == TFM_GESART::Stato_ean::Modifica
                                     ? ui::bgrColor(13027071)
                                     : QApplication::palette().color(QPalette::Button));
    barra->setPalette(p);
}
} // namespace

bool TFM_GESART::Apri_log_ean(bool esclusivo, const QString &errore)
{
    auto *g = Figlio<ui::DataGrid *>(QStringLiteral("DBG_EAN"));
    Stacca_log_ean();
    try {
        if (m_log_ean->IsOpen())
            m_log_ean->Close();
        m_log_ean->Apri_in(Sessione_corrente().Area_2, QStringLiteral("_EANMOD.DBF"), {}, esclusivo, false);
    } catch (const TableError &) {
        m_stato_ean = Stato_ean::Non_disponibile;
        Colora_barra_ean(Figlio<QWidget *>(QStringLiteral("TB_EAN_GEN")), m_stato_ean);
        for (const char *n : {"TB_EAN_EDITA", "TB_EAN_FINE", "TB_EAN_PACK", "TB_EAN_ZAP"})
            Figlio<QWidget *>(QString::fromLatin1(n))->setEnabled(false);
        Mostra_messaggio(errore);
        return false;
    }
    auto colonna = [](const char *campo, const char *titolo, int larghezza, int banda) {
        ui::GridColumn c;
        c.name = QStringLiteral("DBG_EAN") + QString::fromLatin1(campo);
        c.field = QString::fromLatin1(campo);
        c.caption = QString::fromLatin1(titolo);
        c.width = larghezza;
        c.band = banda;
        return c;
    };
    auto *c = new ui::TableCursor(*m_log_ean);
    auto *modello = new ui::BrowseModel(*c,
                                        {colonna("CODICE", "codice", 120, 0), colonna("DESC", "descrizione", 260, 0),
                                         colonna("EANNEW", "nuovo", 120, 1), colonna("EANOLD", "precedente", 120, 1),
                                         colonna("DATA", "aggiornamento", 90, 2)},
                                        g);
    m_cursore_ean.reset(c);
    g->setGridModel(modello);
    g->setBands({{QStringLiteral("ARTICOLO"), false, true},
                 {QStringLiteral("CODICE EAN"), false, true},
                 {QStringLiteral("DATA"), false, true}});
    m_log_ean->GoTop();
    modello->reload();
    m_stato_ean = esclusivo ? Stato_ean::Modifica : Stato_ean::Consultazione;
    Colora_barra_ean(Figlio<QWidget *>(QStringLiteral("TB_EAN_GEN")), m_stato_ean);
    Figlio<QWidget *>(QStringLiteral("TB_EAN_EDITA"))->setEnabled(!esclusivo);
    for (const char *n : {"TB_EAN_FINE", "TB_EAN_PACK", "TB_EAN_ZAP"})
        Figlio<QWidget *>(QString::fromLatin1(n))->setEnabled(esclusivo);
    return true;
}

namespace {
const char *const kEan_visualizza =
    "ATTENZIONE !\n\nTabella utilizzata da altro Utente.\n\nImpossibile visualizzare i dati.";
const char *const kEan_operazione =
    "ATTENZIONE !\n\nTabella utilizzata da altro Utente.\n\nImpossibile eseguire l'operazione richiesta.";
} // namespace

void TFM_GESART::Entra_log_ean()
{
    Apri_log_ean(false, QString::fromUtf8(kEan_visualizza));
}

void TFM_GESART::Esci_log_ean()
{
    Stacca_log_ean();
    if (m_log_ean->IsOpen())
        m_log_ean->Close();
    m_stato_ean = Stato_ean::Non_disponibile;
    Colora_barra_ean(Figlio<QWidget *>(QStringLiteral("TB_EAN_GEN")), m_stato_ean);
    for (const char *n : {"TB_EAN_EDITA", "TB_EAN_FINE", "TB_EAN_PACK", "TB_EAN_ZAP"})
        Figlio<QWidget *>(QString::fromLatin1(n))->setEnabled(false);
}

void TFM_GESART::TB_EAN_EDITAClick()
{
    if (!Apri_log_ean(true, QString::fromUtf8(kEan_operazione)))
        Esci_log_ean();
}

void TFM_GESART::TB_EAN_FINEClick()
{
    if (!Apri_log_ean(false, QString::fromUtf8(kEan_visualizza)))
        Esci_log_ean();
}

void TFM_GESART::TB_EAN_PACKClick()
{
    SB_INFO->setPanelText(1, QStringLiteral(" Pack dei dati in corso. Attendere ..."));
    {
        ui::BusyCursor attesa;
        bool ok = Apri_log_ean(true, QString::fromUtf8(kEan_operazione));
        if (ok) {
            try {
                Stacca_log_ean();
                m_log_ean->Pack();
            } catch (const TableError &) {
                // The log keeps its rows: the removal is undone by the engine.
                ok = false;
                Mostra_messaggio(QString::fromUtf8(kEan_operazione));
            }
            if (ok) {
                ok = Apri_log_ean(false, QString::fromUtf8(kEan_operazione));
                if (ok)
                    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Operazione effettuata."));
            }
        }
        if (!ok)
            Esci_log_ean();
    }
    SB_INFO->setPanelText(1, {});
}

void TFM_GESART::TB_EAN_ZAPClick()
{
    if (!Richiesta_password_amministratore(
            {}, QStringLiteral("ATTENZIONE !\n\nPer azzerare il file bisogna inputare la password."),
            PSW_AMMINISTRATORE, {}))
        return;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nEliminazione Dati.\n\nConfermi ?"),
                        QStringLiteral(" Variazione Codici EAN "), 292) == 6) {
        ui::BusyCursor attesa;
        if (Apri_log_ean(true, QString::fromUtf8(kEan_operazione))) {
            try {
                Stacca_log_ean();
                m_log_ean->Zap();
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Operazione effettuata."));
            } catch (const TableError &e) {
                Mostra_errore_tabella(e);
            }
        }
    }
    Esci_log_ean();
}

bool TFM_GESART::Elimina_variazione_ean()
{
    if (m_stato_ean != Stato_ean::Modifica || m_log_ean->Eof())
        return false;
    auto *g = Figlio<ui::DataGrid *>(QStringLiteral("DBG_EAN"));
    const QModelIndex i = g->currentIndex();
    if (!i.isValid())
        return false;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nElimino la variazione ?"),
                        QStringLiteral(" Variazione Codici EAN "), 292) != 6)
        return false;
    auto *modello = static_cast<ui::BrowseModel *>(g->gridModel());
    try {
        modello->moveTo(i.row());
        m_log_ean->Delete();
        m_log_ean->Commit();
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    modello->reload();
    return true;
}

} // namespace vorn
