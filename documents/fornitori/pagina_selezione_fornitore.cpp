/*
 * Runs a two-step page: criteria are filled in, a search loads the matching articles into a work
 * table, and the quantities typed in its grid become lines of the supplier order. TB_RICERCAClick
 * gathers the criteria and Mostra_lista swaps the criteria for the list; TB_GENORDClick builds the
 * lines and reports them through the generate callback, while Pul_multipla brings everything back
 * to the start. The order, its tables and the settings are reached through the callbacks in
 * m_legami. The work table, sort mode and chosen supplier live in Dati. The grid must be detached
 * before the table is filled, emptied or closed, and attached again to show it.
 */
#include "documents/fornitori/pagina_selezione_fornitore.h"

#include "documents/comune/tasti_righe.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/ordini/ordini_fornitori.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace vorn {

namespace {

// Editable columns of the list.
bool colonnaModificabileSelezione(const QString &campo)
{
    // Used both for the read-only flag of a column and by the grid's validation, so a new editable
    // field has to be added here to work in either place.
    return campo == u"QTAORD" || campo == u"COSTO" || campo == u"COSTO_LOR" || campo == u"SC_1" || campo == u"SC_2" ||
           campo == u"SC_3";
}

// The picture of a numeric cell, with its decimals.
std::pair<const char *, int> pictureSelezione(const QString &campo)
{
    // Prices and costs show four decimals and percentages two; a field not named in this function
    // falls through to the three decimals of a quantity.
    if (campo == u"PREZZO" || campo == u"COSTO" || campo == u"COSTO_LOR")
        return {"@ZE 999.999.999,9999", 4};
    if (campo == u"SC_1" || campo == u"SC_2" || campo == u"SC_3" || campo == u"SCONTO" || campo == u"SCONTO1" ||
        campo == u"SCONTO2")
        return {"@ZE 99,99", 2};
    if (campo == u"RICARICO")
        return {"@ZE 999.999,99", 2};
    return {"@ZE 999.999.999,999", 3};
}

// The column name is DBG_ART followed by the field, so QTAORD becomes DBG_ARTQTAORD. The
// columnByName calls in this page depend on that form.
ui::GridColumn colonnaSelezione(const char *campo, const QString &titolo, int larghezza, int banda, char tipo = 'N')
{
    ui::GridColumn c;
    c.name = QStringLiteral("DBG_ART") + QString::fromLatin1(campo);
    c.field = QString::fromLatin1(campo);
    c.caption = titolo;
    c.width = larghezza;
    c.band = banda;
    c.type = tipo;
    c.readOnly = !colonnaModificabileSelezione(c.field);
    if (tipo == 'N') {
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        const auto [picture, decimali] = pictureSelezione(c.field);
        c.decimals = decimali;
        // The width follows the decimals: 15 for four, 13 for three and 5 for two, enough for
        // 99,99. The margin percentage also has two decimals but can be much larger, so it gets 8.
        c.fieldWidth = decimali == 4 ? 15 : decimali == 3 ? 13 : c.field == u"RICARICO" ? 8 : 5;
        // The picture and decimals are captured by value because the column keeps this function
        // after the present call has ended. The pointer stays valid since it refers to a string
        // literal.
        c.getText = [picture, decimali](const QVariant &v) {
            return Formatta_picture(
                       v.toDouble(),
                       {.picture = QString::fromLatin1(picture), .decimali = decimali, .trim = true, .strip = true})
                .trimmed();
        };
    }
    return c;
}

QPushButton *pulsanteSelezione(QWidget *padre, QHBoxLayout *riga, const char *nome, const char *testo,
                               const char *suggerimento = nullptr)
{
    auto *b = new QPushButton(QString::fromUtf8(testo), padre);
    b->setObjectName(QString::fromLatin1(nome));
    if (suggerimento)
        b->setToolTip(QString::fromUtf8(suggerimento));
    // A click does not take the focus, so a cell editor can still be open when the handler runs.
    // That is why the list actions test for it first.
    b->setFocusPolicy(Qt::NoFocus);
    riga->addWidget(b);
    return b;
}

} // namespace

QColor Colore_cella_selezione(const QString &campo, int linea, bool errore_giacenza)
{
    if (campo == u"GIACENZA" && errore_giacenza)
        return QColor(250, 182, 248);
    if (campo == u"QTAORD")
        return QColor(255, 210, 210);
    if (campo == u"GIACENZA")
        return QColor(255, 255, 193);
    if (campo == u"QTADIS")
        return QColor(202, 255, 216);
    if (campo == u"SCA_ULT_PE")
        return QColor(218, 218, 218);
    if (campo == u"MEDIASETT")
        return QColor(255, 213, 191);
    if (linea % 2 == 0)
        return QColor::fromRgb(ui::kColorBtnFace);
    return {};
}

struct Pagina_selezione_fornitore::Dati
{
    Tabella lista{QStringLiteral("_ARTXORF")};
    // Sort mode from 1 to 3, the combo index plus one: article code, description, supplier's
    // article code.
    int modo = 1;
    // Zero means no supplier chosen. The pair is the starting point for the supplier list and lets
    // Uscita_campo notice a changed code; the search itself reads the two edit fields.
    int mmcc = 0, ssss = 0; // the selection's supplier
    Esito_selezione_articoli ultimo{};
};

Pagina_selezione_fornitore::Pagina_selezione_fornitore(Legami_selezione_fornitore legami, ui::StatusBar *barra,
                                                       QWidget *parent)
    : QWidget(parent), d(std::make_unique<Dati>()), m_legami(std::move(legami)), m_barra(barra)
{
    setObjectName(QStringLiteral("dxTS_SELEARTI"));
    auto *l = new QVBoxLayout(this);
    dxTE_MULTIPLA = new ui::PageControl(this);
    dxTE_MULTIPLA->setObjectName(QStringLiteral("dxTE_MULTIPLA"));
    l->addWidget(dxTE_MULTIPLA, 1);

    // Selection page.
    dxTS_SELEZIONE = new QWidget;
    dxTS_SELEZIONE->setObjectName(QStringLiteral("dxTS_SELEZIONE"));
    auto *ls = new QVBoxLayout(dxTS_SELEZIONE);
    auto *barra_sel = new QWidget(dxTS_SELEZIONE);
    auto *ts = new QHBoxLayout(barra_sel);
    ts->setContentsMargins(0, 0, 0, 0);
    TB_PULMUL = pulsanteSelezione(barra_sel, ts, "TB_PULMUL", " Pulizia selezioni");
    TB_RICERCA = pulsanteSelezione(barra_sel, ts, "TB_RICERCA", " Selezione Articoli");
    ts->addStretch(1);
    ui::markToolBar(barra_sel);
    ls->addWidget(barra_sel);
    auto *form = new QFormLayout;
    ls->addLayout(form);
    ls->addStretch(1);
    // The helpers take the member pointer by reference, so the member is already set when the
    // following lines use it.
    auto combo = [&](QComboBox *&c, const char *nome, const char *titolo, const QStringList &voci) {
        c = new ui::ComboBox(dxTS_SELEZIONE, QString::fromLatin1(nome));
        c->addItems(voci);
        form->addRow(QString::fromUtf8(titolo), c);
    };
    auto codice = [&](QLineEdit *&e, const char *nome, int lunghezza) {
        e = new ui::CodeEdit(dxTS_SELEZIONE, QString::fromLatin1(nome), lunghezza);
        return e;
    };
    // The action is moved into the connected function, which keeps it alive as long as the
    // connection.
    auto bottone = [&](const char *nome, QWidget *accanto, std::function<void()> azione) {
        auto *b = new ui::LookupButton(dxTS_SELEZIONE, QString::fromLatin1(nome));
        QObject::connect(b, &QToolButton::clicked, this, [azione = std::move(azione)] { azione(); });
        ui::placeBeside(accanto, b);
        return b;
    };
    auto etichetta = [&](QLabel *&lb, const char *nome, QWidget *accanto) {
        lb = new ui::DescLabel(dxTS_SELEZIONE, QString::fromLatin1(nome));
        ui::placeBeside(accanto, lb);
    };

    combo(CB_TIPOORD, "CB_TIPOORD", "Tipo ordinamento",
          {QStringLiteral("per codice articolo"), QStringLiteral("per descrizione"),
           QStringLiteral("per codice articolo fornitore")});
    form->addRow(QStringLiteral("Codice iniziale"), codice(ED_CODICEINI, "ED_CODICEINI", 20));
    bottone("BTR_CODICEINI", ED_CODICEINI, [this] { BTR_CODICEClick(false); });
    form->addRow(QStringLiteral("Codice finale"), codice(ED_CODICEFIN, "ED_CODICEFIN", 20));
    bottone("BTR_CODICEFIN", ED_CODICEFIN, [this] { BTR_CODICEClick(true); });
    form->addRow(QStringLiteral("Categoria"), codice(ED_CATEGORIA, "ED_CATEGORIA", 5));
    bottone("BTR_CATEGORIA", ED_CATEGORIA, [this] { BTR_CATEGORIAClick(); });
    etichetta(LB_D_CATEGORIA, "LB_D_CATEGORIA", ED_CATEGORIA);
    form->addRow(QStringLiteral("Tipo prodotto"), codice(ED_TIPO_PROD, "ED_TIPO_PROD", 5));
    bottone("BTR_TIPO_PROD", ED_TIPO_PROD, [this] { BTR_TIPO_PRODClick(); });
    etichetta(LB_D_TIPO_PROD, "LB_D_TIPO_PROD", ED_TIPO_PROD);
    // The table holds the addresses of the members, because the widgets they point to are created
    // only inside the loop.
    const std::tuple<QLineEdit **, QLabel **, const char *> stati[] = {{&ED_STATUS, &LB_D_STATUS, ""},
                                                                       {&ED_STATUSA, &LB_D_STATUSA, "A"},
                                                                       {&ED_STATUSB, &LB_D_STATUSB, "B"},
                                                                       {&ED_STATUSC, &LB_D_STATUSC, "C"},
                                                                       {&ED_STATUSD, &LB_D_STATUSD, "D"}};
    for (const auto &[edit, lb, lettera] : stati) {
        const QString suffisso = QString::fromLatin1(lettera);
        *edit = new ui::CodeEdit(dxTS_SELEZIONE, QStringLiteral("ED_STATUS") + suffisso, 5);
        form->addRow(suffisso.isEmpty() ? QStringLiteral("Status") : QStringLiteral("Status ") + suffisso, *edit);
        QLineEdit *e = *edit;
        // The description label does not exist yet when the button is connected. The click handler
        // therefore keeps the address of the member and reads the pointer at click time.
        QLabel **etichetta_stato = lb;
        bottone(("BTR_STATUS" + suffisso.toStdString()).c_str(), e,
                [this, e, etichetta_stato] { BTR_STATUSClick(e, *etichetta_stato); });
        *lb = new ui::DescLabel(dxTS_SELEZIONE, QStringLiteral("LB_D_STATUS") + suffisso);
        ui::placeBeside(e, *lb);
    }
    auto *fornitore = new QWidget(dxTS_SELEZIONE);
    auto *lf = new QHBoxLayout(fornitore);
    lf->setContentsMargins(0, 0, 0, 0);
    AE_MMCC_ART = new ui::AlignEdit(fornitore, QStringLiteral("AE_MMCC_ART"));
    AE_MMCC_ART->setMaxLength(4);
    AE_SSSS_ART = new ui::AlignEdit(fornitore, QStringLiteral("AE_SSSS_ART"));
    AE_SSSS_ART->setMaxLength(4);
    lf->addWidget(AE_MMCC_ART);
    lf->addWidget(AE_SSSS_ART);
    auto *btr_fornitore = new ui::LookupButton(fornitore, QStringLiteral("BTR_FORNITART"));
    QObject::connect(btr_fornitore, &QToolButton::clicked, this, [this] { BTR_FORNITARTClick(); });
    lf->addWidget(btr_fornitore);
    LB_D_FORNITART = new ui::DescLabel(fornitore, QStringLiteral("LB_D_FORNITART"));
    lf->addWidget(LB_D_FORNITART, 1);
    form->addRow(QStringLiteral("Fornitore"), fornitore);
    form->addRow(QStringLiteral("Gruppo"), codice(ED_GRUPPO, "ED_GRUPPO", 10));
    bottone("BTR_GRUPPO", ED_GRUPPO, [this] { BTR_GRUPPOClick(); });
    etichetta(LB_D_GRUPPO, "LB_D_GRUPPO", ED_GRUPPO);
    combo(CB_SELART, "CB_SELART", "Selezione articoli",
          {QStringLiteral("solo i non disattivati"), QStringLiteral("tutti")});
    combo(CB_COSTO, "CB_COSTO", "Selezione Costo",
          {QStringLiteral("nessuno"), QStringLiteral("ultimo"), QStringLiteral("medio"), QStringLiteral("precedente"),
           QStringLiteral("ordinato")});
    combo(CB_VERCOS, "CB_VERCOS", "Verifica Costo", {QStringLiteral("da selezione"), QStringLiteral("da fornitore")});
    QStringList listini;
    // The list numbers start at 1 and the combo indexes at 0, so index 0 stands for price list 1
    // wherever the choice is read.
    for (int i = 1; i <= 30; ++i)
        listini << QString::number(i);
    combo(CB_LISTINO, "CB_LISTINO", "Prezzo di listino", listini);
    combo(CB_IVATI, "CB_IVATI", "Valori Ivati", {QStringLiteral("No"), QStringLiteral("Si")});
    dxTE_MULTIPLA->addPage(dxTS_SELEZIONE, QStringLiteral(" selezione"));

    // List page.
    dxTS_LISTA = new QWidget;
    dxTS_LISTA->setObjectName(QStringLiteral("dxTS_LISTA"));
    auto *ll = new QVBoxLayout(dxTS_LISTA);
    auto *barra_lista = new QWidget(dxTS_LISTA);
    auto *tl = new QHBoxLayout(barra_lista);
    tl->setContentsMargins(0, 0, 0, 0);
    TB_NUOVARIC = pulsanteSelezione(barra_lista, tl, "TB_NUOVARIC", " F4 - Nuova Ricerca");
    TB_GENORD = pulsanteSelezione(barra_lista, tl, "TB_GENORD", " Conferma", "Conferma le Qtà per lo sviluppo Ordine");
    TB_DELART = pulsanteSelezione(barra_lista, tl, "TB_DELART", " F3 - Attiva / Disattiva");
    TB_BLOCCA = pulsanteSelezione(barra_lista, tl, "TB_BLOCCA", " Blocca / Sblocca");
    TB_ATDI_RIORDINO = pulsanteSelezione(barra_lista, tl, "TB_ATDI_RIORDINO", " Attiva / Disattiva Riordino");
    tl->addStretch(1);
    ui::markToolBar(barra_lista);
    ll->addWidget(barra_lista);
    DBG_ART = new ui::WorkGrid(dxTS_LISTA, QStringLiteral("DBG_ART"));
    DBG_ART->markField.clear();
    // The search alone decides which articles are listed, so rows are neither removed nor appended
    // here. The Delete key has its own meaning in DBG_ARTKeyDown.
    DBG_ART->removable = false;
    DBG_ART->appendRows = false;
    DBG_ART->currentCellColor = QColor(192, 220, 192);
    // A second check beside the column's read-only flag: it looks at the record too, so a cell may
    // be closed in an editable column.
    DBG_ART->canEdit = [this](uint32_t r, const QString &campo) {
        return Cella_modificabile_selezione(d->lista, r, campo);
    };
    DBG_ART->validate = [this](uint32_t r, const QString &campo, QString &testo) {
        // Other columns, and a list that is not open, are accepted without writing anything.
        if (!colonnaModificabileSelezione(campo) || !d->lista.IsOpen())
            return true;
        // The whole-quantity setting is asked at each validation, so a change in the settings
        // applies to the next cell. A missing callback means decimals are allowed.
        const bool intere = m_legami.quantita_intere && m_legami.quantita_intere();
        return Imposta_valore_selezione(d->lista, r, campo, Stringa_in_numero(testo), intere);
    };
    DBG_ART->startColumn = [this] { return DBG_ART->columnByName(QStringLiteral("DBG_ARTQTAORD")); };
    // Chooses where the cursor goes after a cell. From QTAORD or SC_3 it drops to the next row;
    // from GIACENZA, COSTO or a depot column it jumps to LOTTO_ECON. Fields in neither group, such
    // as COSTO_LOR and SC_1, give -1, as does a column out of range.
    DBG_ART->nextColumn = [this](uint32_t, int colonna) {
        const auto &colonne = DBG_ART->gridModel()->columns();
        if (colonna < 0 || colonna >= int(colonne.size()))
            return -1;
        const QString &campo = colonne[size_t(colonna)].field;
        if (campo == u"CODICE" || campo == u"DESCART" || campo == u"QTAORD" || campo == u"SC_3")
            return 0; // the next row, on its quantity
        static const QStringList intermedie{
            "GIACENZA", "QTADIS", "ORDINATO", "IMPEGNATO", "PRO_CAR_QU", "PRO_SCA_QU", "SCA_ULT_PE", "MEDIASETT",
            "COSTO",    "QD1",    "QD2",      "QD3",       "QD4",        "QD5",        "QD6",        "QD7"};
        if (intermedie.contains(campo))
            return DBG_ART->columnByName(QStringLiteral("DBG_ARTLOTTO_ECON"));
        return -1;
    };
    // LINEA gives the row stripes and ERRGIA equal to 1 marks the stock error; both are fields of
    // the row that the user does not see.
    DBG_ART->cellColor = [](const QString &campo, const std::function<QVariant(const QString &)> &valore) {
        return Colore_cella_selezione(campo, valore(QStringLiteral("LINEA")).toInt(),
                                      valore(QStringLiteral("ERRGIA")).toInt() == 1);
    };
    DBG_ART->onKeyDown = [this](QKeyEvent *e) { return DBG_ARTKeyDown(e); };
    DBG_ART->onEditorKey = [this](QChar &tasto) { return Filtro_tasti_decimali(DBG_ART, tasto); };
    ll->addWidget(DBG_ART, 1);
    // The bar belongs to the whole page and not to one of the two inner pages, so it stays in
    // sight both during the search and during the generation.
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    l->addWidget(ProgressBar1);
    dxTE_MULTIPLA->addPage(dxTS_LISTA, QStringLiteral(" lista articoli "));

    QObject::connect(TB_PULMUL, &QPushButton::clicked, this, [this] { TB_PULMULClick(); });
    QObject::connect(TB_NUOVARIC, &QPushButton::clicked, this, [this] { TB_PULMULClick(); });
    QObject::connect(TB_RICERCA, &QPushButton::clicked, this, [this] { TB_RICERCAClick(); });
    QObject::connect(TB_GENORD, &QPushButton::clicked, this, [this] { TB_GENORDClick(); });
    QObject::connect(TB_DELART, &QPushButton::clicked, this, [this] { TB_DELARTClick(); });
    QObject::connect(TB_BLOCCA, &QPushButton::clicked, this, [this] { TB_BLOCCAClick(); });
    QObject::connect(TB_ATDI_RIORDINO, &QPushButton::clicked, this, [this] { TB_ATDI_RIORDINOClick(); });
    // The activated signal comes from a choice made by the user and not from setCurrentIndex. Code
    // that sets the combo must call CB_TIPOORDChange itself, as Pul_multipla does.
    QObject::connect(CB_TIPOORD, &QComboBox::activated, this, [this] { CB_TIPOORDChange(); });
    // Comes last because the titles are read from the cost, price list and VAT combos, and the
    // grid must already exist.
    Imposta_colonne(nullptr);
}

Pagina_selezione_fornitore::~Pagina_selezione_fornitore()
{
    // The members, and the work table with them, are destroyed before the base class deletes the
    // child widgets. Without this call the grid would outlive the table it is attached to.
    Chiudi();
}

bool Pagina_selezione_fornitore::Crea()
{
    // The false result is what makes TB_RICERCAClick give up when the work table cannot be
    // created.
    return Crea_lista_articoli_fornitore(d->lista);
}

void Pagina_selezione_fornitore::Chiudi()
{
    // The grid lets go before the table closes. Calling this twice is harmless, since the second
    // time there is nothing attached and nothing open.
    if (DBG_ART)
        DBG_ART->attachTable(nullptr);
    if (d->lista.IsOpen())
        d->lista.Close();
}

Tabella &Pagina_selezione_fornitore::Lista()
{
    // The table is opened by Crea, at the latest on the first search, so a caller may find it
    // still closed.
    return d->lista;
}

bool Pagina_selezione_fornitore::Editor_lista_chiuso() const
{
    // An open editor may hold a value not yet written to the table, so the generation, the row
    // tools and several keys wait until it is closed.
    return !DBG_ART->editorOpen();
}

bool Pagina_selezione_fornitore::Lista_visibile() const
{
    return dxTE_MULTIPLA->pageVisible(dxTS_LISTA);
}

void Pagina_selezione_fornitore::Stato(int pannello, const QString &testo)
{
    // Without a status bar, or with a panel past its end, the text is dropped silently.
    if (m_barra && pannello < m_barra->panelCount())
        m_barra->setPanelText(pannello, testo);
}

// Rebuilds all bands and columns, because titles and visibility depend on the combos and on the
// last search. A null result means there is no list yet: depot columns are hidden and have no
// names.
void Pagina_selezione_fornitore::Imposta_colonne(const Esito_selezione_articoli *esito)
{
    // The working year titles the current sales column and the year before it the other one, so
    // 2024 gives 2024 and 2023. Without the callback, today's year is used.
    const int anno = m_legami.anno_lavoro ? m_legami.anno_lavoro() : Oggi().year();
    const bool ivati = CB_IVATI && CB_IVATI->currentIndex() == 1;
    QString costo;
    // The cases follow the order of the CB_COSTO entries; index 0, no cost, leaves the title
    // empty.
    switch (CB_COSTO ? CB_COSTO->currentIndex() : 4) {
    case 1:
        costo = QStringLiteral("COSTO ULTIMO ");
        break;
    case 2:
        costo = QStringLiteral("COSTO MEDIO");
        break;
    case 3:
        costo = QStringLiteral("COSTO PRECEDENTE");
        break;
    case 4:
        costo = QStringLiteral("COSTO ORDINATO");
        break;
    default:
        break;
    }
    if (!costo.isEmpty() && ivati)
        costo += QStringLiteral(" (ivato)");
    // With the supplier check on, the selected cost becomes the alternative. Average cost with VAT
    // gives COSTO FORNITORE o COSTO MEDIO (ivato); with no cost selected only COSTO FORNITORE
    // remains.
    if (CB_VERCOS && CB_VERCOS->currentIndex() == 1)
        costo = QStringLiteral("COSTO FORNITORE") + (costo.isEmpty() ? QString() : QStringLiteral(" o ") + costo);
    const bool depositi = esito && esito->depositi;
    // Bands have no name to refer to: the band number given to each column below is a position in
    // this list, counted from 0. Inserting or removing a band shifts all those after it.
    DBG_ART->setBands({{QStringLiteral(" ARTICOLI"), true},
                       {QStringLiteral("ORDINE")},
                       {QString()},
                       {QStringLiteral("QTA' VENDUTA")},
                       {QStringLiteral("COSTO")},
                       {QStringLiteral("QTA' DEPOSITI"), false, depositi},
                       {QStringLiteral("LOTTO")},
                       {costo},
                       {QStringLiteral("LISTINO ") + (ivati ? QStringLiteral(" (ivato)") : QString())},
                       {QStringLiteral("% SCONTI")},
                       {QString()},
                       {QStringLiteral("QUANTITA'")},
                       {QString()},
                       {QString()},
                       {QString(), false, false}});
    std::vector<ui::GridColumn> c;
    auto q = [](const char *t) { return QString::fromUtf8(t); };
    c.push_back(colonnaSelezione("CODICE", q("codice"), 120, 0, 'C'));
    c.push_back(colonnaSelezione("DESCART", q("descrizione"), 240, 0, 'C'));
    c.push_back(colonnaSelezione("QTAORD", q("qtà"), 70, 1));
    c.push_back(colonnaSelezione("GIACENZA", q("giacenza"), 70, 2));
    c.push_back(colonnaSelezione("QTADIS", q("disponibile"), 70, 2));
    c.push_back(colonnaSelezione("ORDINATO", q("ordinata"), 70, 2));
    c.push_back(colonnaSelezione("IMPEGNATO", q("impegnata"), 70, 2));
    c.push_back(colonnaSelezione("PRO_CAR_QU", q("caricata"), 70, 2));
    c.push_back(colonnaSelezione("PRO_SCA_QU", q("scaricata"), 70, 2));
    c.push_back(colonnaSelezione("SCA_ULT_PE", Numero_con_zeri(anno, 4), 60, 3));
    c.push_back(colonnaSelezione("MEDIASETT", Numero_con_zeri(anno - 1, 4), 60, 3));
    c.push_back(colonnaSelezione("COSTO", q("netto"), 80, 4));
    for (int i = 1; i <= 7; ++i) {
        // The first six depots take their names from the search result, and the seventh column
        // gathers the rest. It is tested first, so the names are read only at indexes 0 to 5.
        const QString nome = i == 7 ? q("altri") : esito ? esito->nomi_depositi[i - 1] : QString();
        auto x = colonnaSelezione(("QD" + std::to_string(i)).c_str(), nome, 60, 5);
        x.visible = depositi;
        c.push_back(x);
    }
    c.push_back(colonnaSelezione("LOTTO_ECON", q("riordino"), 60, 6));
    c.push_back(colonnaSelezione("COSTO_LOR", q("lordo"), 80, 7));
    c.push_back(colonnaSelezione("SC_1", q("% sconto 1"), 50, 7));
    c.push_back(colonnaSelezione("SC_2", q("% sconto 2"), 50, 7));
    c.push_back(colonnaSelezione("SC_3", q("% sconto 3"), 50, 7));
    // The title is the number of the chosen price list, under the band that says whether VAT is
    // included.
    c.push_back(colonnaSelezione("PREZZO", QString::number(CB_LISTINO ? CB_LISTINO->currentIndex() + 1 : 1), 80, 8));
    c.push_back(colonnaSelezione("SCONTO", q("listino"), 50, 9));
    c.push_back(colonnaSelezione("SCONTO1", q("1"), 40, 9));
    c.push_back(colonnaSelezione("SCONTO2", q("2"), 40, 9));
    c.push_back(colonnaSelezione("RICARICO", q("% di margine"), 70, 10));
    c.push_back(colonnaSelezione("IMPE_PROD", q("impegnata da officina"), 80, 11));
    c.push_back(colonnaSelezione("COD_ART_FO", q("codice articolo fornitore"), 120, 12, 'C'));
    c.push_back(colonnaSelezione("FORNITORE", q("fornitore"), 200, 13, 'C'));
    // Row flags kept out of sight. ERRGIA and LINEA are the ones the cell colours are based on.
    for (const char *nascosta : {"ERRGIA", "LINEA", "ATTIVO"}) {
        auto x = colonnaSelezione(nascosta, QString(), 10, 14);
        x.visible = false;
        x.canHide = false;
        c.push_back(x);
    }
    DBG_ART->setColumns(std::move(c));
}

// Puts the page back to its first state. The form calls it on entry, and here it also serves both
// clear buttons, F4 and a search that finds nothing, so it must work whether or not the list has
// been opened.
void Pagina_selezione_fornitore::Pul_multipla()
{
    Stato(0, QString());
    Stato(1, QString());
    DBG_ART->attachTable(nullptr);
    // The table is emptied but stays open, so the next search can reuse it. An error is shown and
    // the rest of the clearing still goes on.
    if (d->lista.IsOpen()) {
        try {
            d->lista.Zap();
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
        }
    }
    Ripristina_ambiente_tabelle();
    // The criteria page is made visible and current before the list page is hidden, so the control
    // is not left without a page to show.
    dxTE_MULTIPLA->setPageVisible(dxTS_SELEZIONE, true);
    dxTE_MULTIPLA->setCurrentPage(dxTS_SELEZIONE);
    dxTE_MULTIPLA->setPageVisible(dxTS_LISTA, false);
    ProgressBar1->setValue(0);
    d->mmcc = d->ssss = 0;
    CB_TIPOORD->setCurrentIndex(0);
    // Setting the index above does not fire the activated signal, so the mode and the code range
    // are refreshed by hand.
    CB_TIPOORDChange();
    // The initial and final code are left out on purpose: the call above has just filled them with
    // the ends of the archive.
    for (QLineEdit *e : {ED_CATEGORIA, ED_TIPO_PROD, ED_STATUS, ED_STATUSA, ED_STATUSB, ED_STATUSC, ED_STATUSD,
                         ED_GRUPPO, AE_MMCC_ART, AE_SSSS_ART})
        e->clear();
    for (QLabel *lb : {LB_D_CATEGORIA, LB_D_TIPO_PROD, LB_D_STATUS, LB_D_STATUSA, LB_D_STATUSB, LB_D_STATUSC,
                       LB_D_STATUSD, LB_D_GRUPPO, LB_D_FORNITART})
        lb->clear();
    // Index 4 is the ordered cost, the default on a cleared page.
    CB_COSTO->setCurrentIndex(4);
    CB_VERCOS->setCurrentIndex(0);
    CB_LISTINO->setCurrentIndex(0);
    CB_IVATI->setCurrentIndex(0);
    d->ultimo = {};
    // Has to follow the combo resets, because the titles are taken from their current values.
    Imposta_colonne(nullptr);
}

// Changing the order changes what the two range fields contain, so they are refilled with the
// first and last value in the new order instead of keeping text of another kind.
void Pagina_selezione_fornitore::CB_TIPOORDChange()
{
    // An empty combo selection has index -1, which gives 0 and is brought up to mode 1.
    d->modo = std::clamp(CB_TIPOORD->currentIndex() + 1, 1, 3);
    // Descriptions may take 90 characters and codes 20. The limit is set before the text, since a
    // line edit cuts a longer text to its current maximum.
    const int lunghezza = d->modo == 2 ? 90 : 20;
    ED_CODICEINI->setMaxLength(lunghezza);
    ED_CODICEFIN->setMaxLength(lunghezza);
    QString inizio, fine;
    if (m_legami.tabelle) {
        try {
            Estremi_selezione_articoli(m_legami.tabelle().articoli, d->modo, inizio, fine);
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
        }
    }
    ED_CODICEINI->setText(inizio);
    ED_CODICEFIN->setText(fine);
}

// Opens the article list in the current order, starting from the text in the field. The value
// taken back is the field that belongs to the sort mode, so it is a description in mode 2 and a
// code otherwise.
void Pagina_selezione_fornitore::BTR_CODICEClick(bool fine)
{
    QLineEdit *edit = fine ? ED_CODICEFIN : ED_CODICEINI;
    Tabella &articoli = m_legami.tabelle().articoli;
    Parametri_lista_articoli p;
    p.codice = edit->text().trimmed();
    p.ordine = d->modo;
    const int r = Apri_lista_articoli(articoli, p);
    const QString valore =
        r != 0 ? articoli.GetTrimString(Campo_modo_selezione(d->modo).toStdString()).toUpper() : QString();
    // Choosing the start also moves the end, which narrows the range to one article until the end
    // is chosen. Picking A10 as the start gives A10 to A10; picking B20 as the end then gives A10
    // to B20. Leaving the list without a choice empties the same fields.
    ED_CODICEFIN->setText(valore);
    if (!fine)
        ED_CODICEINI->setText(valore);
    ui::focusControl(edit);
}

void Pagina_selezione_fornitore::BTR_CATEGORIAClick()
{
    // Categories are looked up with the same search as the status codes, so the handler is shared.
    BTR_STATUSClick(ED_CATEGORIA, LB_D_CATEGORIA);
}

// Serves the category and the five status fields. The list is opened at once; without a choice
// both the code and its description stay as they were, and the focus returns to the field either
// way.
void Pagina_selezione_fornitore::BTR_STATUSClick(QLineEdit *edit, QLabel *etichetta)
{
    Codice_cercato c{.codice = edit->text().trimmed(), .lista = true};
    if (Cerca_status_articolo(c) > 0) {
        edit->setText(c.codice_trovato);
        etichetta->setText(c.descrizione);
    }
    ui::focusControl(edit);
}

void Pagina_selezione_fornitore::BTR_TIPO_PRODClick()
{
    QString descrizione, trovato;
    // As with the status codes, the field and its label change only when a choice was made.
    if (Cerca_tipo_prodotto(ED_TIPO_PROD->text(), descrizione, trovato, true, nullptr, false) > 0) {
        ED_TIPO_PROD->setText(trovato);
        LB_D_TIPO_PROD->setText(descrizione);
    }
    ui::focusControl(ED_TIPO_PROD);
}

void Pagina_selezione_fornitore::BTR_GRUPPOClick()
{
    QString descrizione, trovato;
    if (Cerca_gruppo(ED_GRUPPO->text(), descrizione, trovato, true, nullptr, 1) > 0) {
        ED_GRUPPO->setText(trovato);
        LB_D_GRUPPO->setText(descrizione);
    }
    ui::focusControl(ED_GRUPPO);
}

// Unlike the other lookups, closing this list without a choice removes the supplier already set. A
// record counts only if both of its codes are greater than zero.
void Pagina_selezione_fornitore::BTR_FORNITARTClick()
{
    Tabella &f = m_legami.tabelle().fornitor;
    // The list starts from the supplier held in Dati, not from what has been typed in the second
    // field.
    const int r = Apri_lista_fornitori(f, QString(), d->mmcc, 1, d->ssss);
    if (r > 0 && f.GetInteger("MMCC") > 0 && f.GetInteger("SSSS") > 0) {
        d->mmcc = f.GetInteger("MMCC");
        d->ssss = f.GetInteger("SSSS");
        AE_MMCC_ART->setText(Intero_o_vuoto(d->mmcc));
        AE_SSSS_ART->setText(Intero_o_vuoto(d->ssss));
        LB_D_FORNITART->setText(f.GetTrimString("RAG_SOC"));
        ui::focusControl(AE_SSSS_ART);
        return;
    }
    d->mmcc = d->ssss = 0;
    AE_MMCC_ART->clear();
    AE_SSSS_ART->clear();
    LB_D_FORNITART->clear();
    ui::focusControl(AE_MMCC_ART);
}

// Checks a field as the cursor leaves it. The result tells the caller whether the field is one
// handled here, not whether its content was valid; an unknown code opens the matching list
// instead.
bool Pagina_selezione_fornitore::Uscita_campo(QWidget *campo)
{
    if (campo == ED_CODICEINI || campo == ED_CODICEFIN) {
        const bool fine = campo == ED_CODICEFIN;
        QLineEdit *edit = fine ? ED_CODICEFIN : ED_CODICEINI;
        Tabella &articoli = m_legami.tabelle().articoli;
        Articolo_cercato c{.testo = edit->text().trimmed(), .ordine = d->modo, .articoli = &articoli};
        if (Trova_articolo(c) > 0) {
            // The text is replaced by the value found in the archive, in upper case. As with the
            // list, a new start is copied to the end as well.
            const QString valore = articoli.GetTrimString(Campo_modo_selezione(d->modo).toStdString()).toUpper();
            ED_CODICEFIN->setText(valore);
            if (!fine)
                ED_CODICEINI->setText(valore);
        } else {
            BTR_CODICEClick(fine);
        }
        return true;
    }
    const std::pair<QLineEdit *, QLabel *> stati[] = {{ED_CATEGORIA, LB_D_CATEGORIA}, {ED_STATUS, LB_D_STATUS},
                                                      {ED_STATUSA, LB_D_STATUSA},     {ED_STATUSB, LB_D_STATUSB},
                                                      {ED_STATUSC, LB_D_STATUSC},     {ED_STATUSD, LB_D_STATUSD}};
    for (const auto &[edit, etichetta] : stati) {
        if (campo != edit)
            continue;
        Codice_cercato c{.codice = edit->text().trimmed()};
        // An empty code is valid and means no filter, so just the description is cleared. A known
        // code refreshes the description, and an unknown one opens the list.
        if (c.codice.isEmpty())
            etichetta->clear();
        else if (Cerca_status_articolo(c) > 0)
            etichetta->setText(c.descrizione);
        else
            BTR_STATUSClick(edit, etichetta);
        return true;
    }
    // Group and product type follow the same three steps, differing in the search called and in
    // the list opened. A code that is found keeps the text as typed.
    if (campo == ED_GRUPPO || campo == ED_TIPO_PROD) {
        const bool gruppo = campo == ED_GRUPPO;
        QLineEdit *edit = gruppo ? ED_GRUPPO : ED_TIPO_PROD;
        QLabel *etichetta = gruppo ? LB_D_GRUPPO : LB_D_TIPO_PROD;
        QString descrizione, trovato;
        const QString testo = edit->text().trimmed();
        if (testo.isEmpty())
            etichetta->clear();
        else if ((gruppo ? Cerca_gruppo(testo, descrizione, trovato, false, nullptr, 1)
                         : Cerca_tipo_prodotto(testo, descrizione, trovato, false, nullptr, false)) > 0)
            etichetta->setText(descrizione);
        else if (gruppo)
            BTR_GRUPPOClick();
        else
            BTR_TIPO_PRODClick();
        return true;
    }
    if (campo == AE_MMCC_ART) {
        const int mmcc = Stringa_in_intero(AE_MMCC_ART->text());
        // The same nonzero code keeps the second code and the name. With 12 and 5 stored, leaving
        // the field with 12 changes nothing, while 13 stores 13 and 0 and clears the rest. Zero or
        // an empty field goes through the reset each time.
        if (mmcc != 0 && mmcc == d->mmcc)
            return true;
        d->mmcc = mmcc;
        d->ssss = 0;
        AE_SSSS_ART->clear();
        LB_D_FORNITART->clear();
        return true;
    }
    // The second supplier code is accepted as typed, without a lookup; the search reads it from
    // the field.
    return campo == AE_SSSS_ART;
}

// Collects the criteria, fills the work table and shows the list. An error and an empty result end
// the same way, on a cleared criteria page.
void Pagina_selezione_fornitore::TB_RICERCAClick()
{
    // The table is created on the first search and reused later.
    if (!d->lista.IsOpen() && !Crea())
        return;
    Richiesta_selezione_articoli r;
    Criteri_selezione_articoli &c = r.criteri;
    c.modo = d->modo;
    c.inizio = ED_CODICEINI->text();
    c.fine = ED_CODICEFIN->text();
    c.categoria = ED_CATEGORIA->text();
    c.tipo_prod = ED_TIPO_PROD->text();
    c.status = ED_STATUS->text();
    c.statusa = ED_STATUSA->text();
    c.statusb = ED_STATUSB->text();
    c.statusc = ED_STATUSC->text();
    c.statusd = ED_STATUSD->text();
    c.gruppo = ED_GRUPPO->text();
    // This supplier filters the articles. It is separate from the supplier of the order, which is
    // passed further down and may be a different one.
    c.mmcc = int(Stringa_in_intero(AE_MMCC_ART->text()));
    c.ssss = int(Stringa_in_intero(AE_SSSS_ART->text()));
    c.tutti = CB_SELART->currentIndex() == 1;
    // The combo index is converted straight to the cost type, so the entries must keep the order
    // of Costo_selezione. The clamp turns a missing selection, -1, into no cost.
    r.costo = static_cast<Costo_selezione>(std::clamp(CB_COSTO->currentIndex(), 0, 4));
    r.da_fornitore = CB_VERCOS->currentIndex() == 1;
    r.listino = CB_LISTINO->currentIndex() + 1;
    r.ivati = CB_IVATI->currentIndex() == 1;
    r.listini_ivati = m_legami.listini_ivati && m_legami.listini_ivati();
    const Ordine_fornitore &o = m_legami.ordine();
    r.mmcc_ordine = o.testata.mmcc;
    r.ssss_ordine = o.testata.ssss;
    // Each poll of Esc also moves the bar by one step, so progress follows the loop without a
    // separate call. A progress bar ignores values beyond its maximum, so extra polls do no harm.
    r.esc = [this] {
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        return m_legami.esc && m_legami.esc();
    };
    r.avvio = [this](int n) {
        // At least 1, because a bar whose minimum and maximum are both 0 shows a busy animation
        // instead of progress.
        ProgressBar1->setMaximum(std::max(1, n));
        ProgressBar1->setValue(0);
    };
    Stato(1, QStringLiteral(" Selezione dati in corso. Attendere ..."));
    // The SQL-wait cursor until the list is shown or the page cleared.
    std::optional<ui::BusyCursor> attesa(std::in_place, Qt::BusyCursor);
    DBG_ART->attachTable(nullptr);
    Tabelle_selezione_articoli t = m_legami.tabelle();
    Esito_selezione_articoli e;
    try {
        e = Cerca_articoli_fornitore(t, d->lista, r);
    } catch (const TableError &err) {
        Mostra_errore_tabella(err);
        // Rows counted before the error are discarded, which sends the flow into the empty case
        // below.
        e = {};
    }
    ProgressBar1->setValue(0);
    if (e.righe == 0) {
        // The wait cursor is removed by hand because this path returns early, before the end of
        // the scope would do it.
        attesa.reset();
        Pul_multipla();
        return;
    }
    d->ultimo = e;
    // The columns are rebuilt before the list is shown, since depot names and visibility come from
    // this result.
    Imposta_colonne(&e);
    Mostra_lista();
    Stato(0, QString());
    Stato(1, QString());
}

// Used after a search and after a generation that produced nothing. The list page is made current
// before the criteria page is hidden, the reverse of the exchange in Pul_multipla.
void Pagina_selezione_fornitore::Mostra_lista()
{
    DBG_ART->attachTable(&d->lista);
    dxTE_MULTIPLA->setPageVisible(dxTS_LISTA, true);
    dxTE_MULTIPLA->setCurrentPage(dxTS_LISTA);
    dxTE_MULTIPLA->setPageVisible(dxTS_SELEZIONE, false);
    DBG_ART->goToRow(0, DBG_ART->columnByName(QStringLiteral("DBG_ARTCODICE")));
    // The cursor stops on the code column first and ends on the quantity of the first row, where
    // typing begins.
    DBG_ART->goToRow(0, DBG_ART->columnByName(QStringLiteral("DBG_ARTQTAORD")));
    DBG_ART->setFocus();
}

// Turns the list into order lines. When lines are produced, control passes to the form, which
// updates the totals and moves to the order body; the grid stays detached, as the next entry
// clears the page.
void Pagina_selezione_fornitore::TB_GENORDClick()
{
    if (!Editor_lista_chiuso() || !d->lista.IsOpen())
        return;
    Stato(0, QStringLiteral(" Importazione dati in corso ..."));
    DBG_ART->attachTable(nullptr);
    Richiesta_generazione_selezione r;
    const Ordine_fornitore &o = m_legami.ordine();
    r.mmcc = o.testata.mmcc;
    r.ssss = o.testata.ssss;
    // Here a missing callback counts as yes, while for the whole-quantity setting it counts as no.
    r.costo_da_fornitore = !m_legami.costo_da_fornitore || m_legami.costo_da_fornitore();
    Tabelle_selezione_articoli t = m_legami.tabelle();
    // The request keeps a pointer into the local set of tables, so that set must live until the
    // generation has returned.
    r.fornalt = &t.fornalt;
    r.lingua = m_legami.lingua ? m_legami.lingua() : QString();
    // Never below 1, for the same reason as in the search: an empty list would give the bar an
    // empty range.
    ProgressBar1->setMaximum(int(std::max(1u, d->lista.RecCount())));
    ProgressBar1->setValue(0);
    r.esc = [this] {
        ProgressBar1->setValue(ProgressBar1->value() + 1);
        return m_legami.esc && m_legami.esc();
    };
    const Esito_generazione_selezione e =
        Genera_righe_selezione(d->lista, m_legami.ordine(), m_legami.prezzi(), t.articoli, r);
    ProgressBar1->setValue(0);
    Stato(0, QString());
    Stato(1, QString());
    if (e.righe > 0 && m_legami.generate) {
        m_legami.generate(e);
        return;
    }
    // Nothing was generated, so the list is attached again for the user to enter quantities or go
    // back.
    Mostra_lista();
}

// Applies one of the row tools to the article under the cursor. The change concerns both the list
// and the article archive, which are passed together.
void Pagina_selezione_fornitore::Strumento(Strumento_selezione s)
{
    if (!Editor_lista_chiuso() || !d->lista.IsOpen())
        return;
    const uint32_t r = DBG_ART->currentRecNo();
    if (r == 0)
        return;
    // The position is taken before the reload and restored afterwards, so the user stays on the
    // same cell.
    const QModelIndex i = DBG_ART->currentIndex();
    Strumento_articolo_selezione(d->lista, r, m_legami.tabelle().articoli, s);
    DBG_ART->reload();
    if (i.isValid())
        DBG_ART->goToRow(i.row(), i.column());
}

// True means the key has been used here. Most keys act only when no cell editor is open, because
// the same keys have a meaning while text is being typed.
bool Pagina_selezione_fornitore::DBG_ARTKeyDown(QKeyEvent *e)
{
    const bool riposo = Editor_lista_chiuso();
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Delete:
        if (riposo && !ctrl) {
            const uint32_t r = DBG_ART->currentRecNo();
            // The record number is checked against the table, since the grid may have no current
            // row or one outside the records.
            if (r > 0 && r <= d->lista.RecCount()) {
                const QModelIndex i = DBG_ART->currentIndex();
                d->lista.Go(r);
                // Delete sets the quantity to order to zero and leaves the article in the list.
                d->lista.ReplaceDouble("QTAORD", 0);
                d->lista.Commit();
                DBG_ART->reload();
                DBG_ART->goToRow(i.row(), i.column());
            }
            return true;
        }
        return false;
    case Qt::Key_Escape:
        // With no editor open Esc is swallowed and does nothing; during editing it is left to the
        // editor.
        return riposo;
    case Qt::Key_F3:
        if (riposo)
            TB_DELARTClick();
        return true;
    case Qt::Key_F4:
        Pul_multipla();
        return true;
    case Qt::Key_R:
        if (ctrl && riposo) {
            const uint32_t r = DBG_ART->currentRecNo();
            if (r > 0 && r <= d->lista.RecCount()) {
                // The table is moved to the grid's current record before the code and description
                // are read from it. The history is then opened for that article and the supplier
                // of the order.
                d->lista.Go(r);
                const Ordine_fornitore &o = m_legami.ordine();
                Storico_articolo(true, true, d->lista.GetTrimString("CODICE"), d->lista.GetTrimString("DESCART"),
                                 m_barra, o.testata.mmcc, o.testata.ssss,
                                 m_legami.nome_fornitore ? m_legami.nome_fornitore() : QString());
            }
            return true;
        }
        return false;
    case Qt::Key_X:
        // Ctrl+X exports the grid as it stands; without Ctrl, or during editing, the key is passed
        // on.
        if (ctrl && riposo) {
            Esporta_griglia_excel_semplice(*DBG_ART, m_barra);
            return true;
        }
        return false;
    default:
        return false;
    }
}

} // namespace vorn
