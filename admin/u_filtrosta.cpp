/*
 * Lets the user choose and order the fields of a printed list, then builds a report from them and
 * opens it in the designer. Ticks in dxTL_CAMPI drive the rows of dxTL_ORDINE, and the order of
 * those rows is the order of the printed columns. The form keeps one report whose layout is loaded
 * in the constructor. For each list Costruisci_lista swaps the data pipeline, removes the columns
 * of the previous list and has Disponi_colonne lay out the new ones. The report holds a bare
 * pointer to the pipeline, so it must be detached before the pipeline is replaced or destroyed.
 */
#include "admin/u_filtrosta.h"

#include "lib/interfaccia/messaggi.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

namespace vorn {

TFM_FILTROSTA *FM_FILTROSTA = nullptr;

using report::Align;
using report::BandKind;
using report::Element;
using report::ElementKind;

namespace {

// Page geometry of the list, in millimetres.
constexpr double kLarghezzaRiga = 285.221;      // usable width of a landscape row
// With the left edge this ends at 3.704 + 201.877 = 205.581, inside the 206 left by a 210 page
// with two margins of 2.
constexpr double kLarghezzaVerticale = 201.877; // what still fits a portrait page
// Left edge of the first column in both the header and the detail band.
constexpr double kSinistra = 3.704;
constexpr double kAltezzaCella = 4.5;
// Slightly less than the cell height: when columns wrap, the frames of two stacked rows overlap by
// 4.5 - 4.234 = 0.266.
constexpr double kPassoRiga = 4.234;

report::FontSpec Carattere(const QString &famiglia, bool grassetto = false, bool corsivo = false)
{
    report::FontSpec f;
    f.family = famiglia;
    f.size = 9;
    f.bold = grassetto;
    f.italic = corsivo;
    return f;
}

// Sets only what the elements have in common. Alignment, visibility and the link to a data field
// are left to the caller, before the element is copied into a band.
Element Elemento(ElementKind tipo, const QString &nome, double x, double y, double w, double h,
                 const report::FontSpec &font, const QString &testo = {})
{
    Element e;
    e.kind = tipo;
    e.name = nome;
    e.x = x;
    e.y = y;
    e.w = w;
    e.h = h;
    e.font = font;
    e.text = testo;
    return e;
}

// The fixed part of the report. The names starting with LBI matter: Costruisci_lista takes every
// other element of the header and detail bands for a column of an earlier list and removes it.
report::ReportTemplate Modello_lista()
{
    report::ReportTemplate t;
    t.title = QStringLiteral("Lista");
    t.pageWidth = 210;
    t.pageHeight = 297;
    t.landscape = true;
    t.marginLeft = t.marginTop = t.marginRight = t.marginBottom = 2;
    // The same name is given to the pipelines made in Costruisci_lista and to the column fields in
    // Disponi_colonne; all of them must agree for the fields to find their data.
    t.pipeline = QStringLiteral("PP_STAMPA");
    t.pipelines.push_back({QStringLiteral("PP_STAMPA"), {}, 0});
    report::Band testa;
    testa.kind = BandKind::PageHeader;
    testa.height = 30.956;
    testa.stretch = true;
    const report::FontSpec verdana = Carattere(QStringLiteral("Verdana"));
    testa.elements.push_back(Elemento(ElementKind::Label, QStringLiteral("LBI_INTESTAZIONESTAMPA"), 30.163, 3.969,
                                      171.98, 3.969, Carattere(QStringLiteral("Verdana"), true),
                                      QStringLiteral("GESTIONE ARCHIVI")));
    Element data = Elemento(ElementKind::SysVar, QStringLiteral("LBI_DATASISTEMA"), 3.704, 3.969, 23.019, 3.969,
                            verdana, QStringLiteral("date"));
    data.align = Align::Right;
    testa.elements.push_back(data);
    Element pagina = Elemento(ElementKind::SysVar, QStringLiteral("LBI_PAGINASISTEMA"), 3.704, 7.673, 23.019, 3.969,
                              verdana, QStringLiteral("pageofpages"));
    pagina.align = Align::Right;
    testa.elements.push_back(pagina);
    testa.elements.push_back(Elemento(ElementKind::Label, QStringLiteral("LBI_INTESTAZIONEFILE"), 30.163, 7.673, 171.98,
                                      3.969, Carattere(QStringLiteral("Verdana"), true, true),
                                      QStringLiteral("LISTA")));
    // Never printed. Disponi_colonne takes its font to measure the column titles, so changing this
    // font changes the column widths.
    Element calcolo = Elemento(ElementKind::Label, QStringLiteral("LBI_XCALCOLO"), 35.983, 7.673, 30, 3.969,
                               Carattere(QStringLiteral("Arial Narrow")), QStringLiteral("per calcolo lunghezza"));
    calcolo.visible = false;
    testa.elements.push_back(calcolo);
    // Starts out empty; its elements are the chosen fields, added for each list.
    report::Band dettaglio;
    dettaglio.kind = BandKind::Detail;
    dettaglio.height = 11.113;
    dettaglio.stretch = true;
    report::Band piede;
    piede.kind = BandKind::PageFooter;
    piede.height = 2.117;
    t.bands = {testa, dettaglio, piede};
    return t;
}

// Rows are found by field name, kept in the hidden column 1, because captions are only for
// display. An empty name matches nothing.
QTreeWidgetItem *Riga_ordine(QTreeWidget *ordine, const QString &campo)
{
    if (campo.isEmpty())
        return nullptr;
    for (int i = 0; i < ordine->topLevelItemCount(); ++i)
        if (ordine->topLevelItem(i)->text(1) == campo)
            return ordine->topLevelItem(i);
    return nullptr;
}

// The print order follows the field's tick, however it was set.
void Allinea_ordine(QTreeWidget *ordine, QTreeWidgetItem *it)
{
    // Compares the tick with the order list and acts only when they disagree, so a second call for
    // the same tick does not add the field twice. A newly ticked field goes to the end, which
    // makes the order of ticking the print order.
    QTreeWidgetItem *o = Riga_ordine(ordine, it->text(2));
    const bool spuntata = it->checkState(0) == Qt::Checked;
    if (spuntata && !o)
        new QTreeWidgetItem(ordine, {it->text(1), it->text(2)});
    else if (!spuntata && o)
        delete o;
}

} // namespace

TFM_FILTROSTA::TFM_FILTROSTA(QWidget *owner)
    : ui::FunctionForm(owner, QStringLiteral("FM_FILTROSTA")), m_report(std::make_unique<report::Report>())
{
    setWindowTitle(QStringLiteral(" Impostazioni di Stampa"));
    auto *v = new QVBoxLayout(this);
    auto *bar = new QToolBar(this);
    BT_CHIUDI = new ui::ToolButton(QStringLiteral(" Uscita"), bar, QStringLiteral("BT_CHIUDI"));
    ToolButton5 = new ui::ToolButton(QStringLiteral(" Confema la Lista"), bar, QStringLiteral("ToolButton5"));
    ToolButton5->setToolTip(QStringLiteral("Effettua la lista dei dati filtrati"));
    ToolButton1 = new ui::ToolButton(QStringLiteral(" Ripristina le selezioni"), bar, QStringLiteral("ToolButton1"));
    bar->addWidget(BT_CHIUDI);
    bar->addWidget(ToolButton5);
    bar->addWidget(ToolButton1);
    v->addWidget(bar);
    auto *h = new QHBoxLayout;
    auto *c1 = new QVBoxLayout;
    c1->addWidget(new QLabel(QStringLiteral("Selezionare i campi da stampare"), this));
    dxTL_CAMPI = new QTreeWidget(this);
    dxTL_CAMPI->setObjectName(QStringLiteral("dxTL_CAMPI"));
    dxTL_CAMPI->setHeaderLabels({QStringLiteral("Sel."), QStringLiteral("Campo"), QStringLiteral("Campo dati")});
    // The hidden column carries the field name, which links a row here to its row in dxTL_ORDINE.
    dxTL_CAMPI->setColumnHidden(2, true);
    dxTL_CAMPI->setRootIsDecorated(false);
    // The header reports clicks on its sections only when they are clickable, and the click on
    // "Sel." depends on that.
    dxTL_CAMPI->header()->setSectionsClickable(true);
    c1->addWidget(dxTL_CAMPI);
    auto *c2 = new QVBoxLayout;
    c2->addWidget(new QLabel(QStringLiteral("Ordine di stampa"), this));
    dxTL_ORDINE = new QTreeWidget(this);
    dxTL_ORDINE->setObjectName(QStringLiteral("dxTL_ORDINE"));
    dxTL_ORDINE->setHeaderLabels({QStringLiteral("Campo"), QStringLiteral("Campo dati")});
    dxTL_ORDINE->setColumnHidden(1, true);
    dxTL_ORDINE->setRootIsDecorated(false);
    c2->addWidget(dxTL_ORDINE);
    h->addLayout(c1);
    h->addLayout(c2);
    v->addLayout(h);
    SB_INFO = new ui::StatusBar(this);
    v->addWidget(SB_INFO);

    // Loaded only here. Later lists rework this same layout in place, so what they do not reset
    // carries over from one list to the next.
    m_report->setLayout(Modello_lista());
    if (report::Element *calcolo = m_report->element(QStringLiteral("LBI_XCALCOLO")))
        calcolo->w = m_report->textWidthMm(calcolo->font, calcolo->text); // sized to its text
    m_report->deviceType = QStringLiteral("Screen");
    m_report->designerCaption = QStringLiteral("ReportBuilder");
    m_report->parentWidget = this;

    connect(BT_CHIUDI, &QToolButton::clicked, this, [this] { close(); });
    connect(ToolButton5, &QToolButton::clicked, this, [this] { ToolButton5Click(); });
    connect(ToolButton1, &QToolButton::clicked, this, [this] { ToolButton1Click(); });
    connect(dxTL_CAMPI, &QTreeWidget::itemDoubleClicked, this, [this] { dxTL_CAMPIDblClick(); });
    // A click on the "Sel." box is the tree's own way to tick a row: the
    // field joins (or leaves) the print order as with a double click.
    connect(dxTL_CAMPI, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem *it, int colonna) {
        if (colonna == 0)
            Allinea_ordine(dxTL_ORDINE, it);
    });
    connect(dxTL_CAMPI->header(), &QHeaderView::sectionClicked, this, [this](int s) {
        if (s == 0)
            dxTL_CAMPISelezioneClick();
    });
    resize(640, 480);
}

// The report must let go of the pipeline while both still exist. The pointer is null when no list
// was ever built.
TFM_FILTROSTA::~TFM_FILTROSTA()
{
    if (m_pipeline)
        m_report->detach(m_pipeline.get());
}

// The request is kept by pointer and read again when the list is built, so it must stay alive as
// long as the dialog is in use.
TFM_FILTROSTA *TFM_FILTROSTA::Crea(QWidget *owner, Richiesta_stampa &richiesta)
{
    TFM_FILTROSTA *f = ui::openUncounted(FM_FILTROSTA, owner);
    f->m_richiesta = &richiesta;
    return f;
}

void TFM_FILTROSTA::Apri(QWidget *owner, Richiesta_stampa &richiesta)
{
    Crea(owner, richiesta)->execModal();
}

bool TFM_FILTROSTA::formShow()
{
    ui::BusyCursor busy;
    SB_INFO->setSimpleText(QStringLiteral(" Creazione dati in corso ..."));
    dxTL_CAMPI->clear();
    // Both trees are emptied together, so each showing starts with nothing ticked and no print
    // order.
    dxTL_ORDINE->clear();
    if (m_richiesta)
        for (const Colonna_griglia &c : m_richiesta->colonne) {
            auto *it = new QTreeWidgetItem(dxTL_CAMPI, {QString(), c.didascalia, c.campo.trimmed()});
            // Giving the item a check state is what makes the box appear. It also fires
            // itemChanged, which is harmless here: an unticked field without an order row needs no
            // change.
            it->setCheckState(0, Qt::Unchecked);
        }
    SB_INFO->setSimpleText(QString());
    if (dxTL_CAMPI->topLevelItemCount() > 0)
        dxTL_CAMPI->setCurrentItem(dxTL_CAMPI->topLevelItem(0));
    dxTL_CAMPI->setFocus(Qt::OtherFocusReason);
    return true;
}

// A row of -1, which dxTL_CAMPIDblClick passes when no item is current, finds no item and does
// nothing.
void TFM_FILTROSTA::Inverti(int riga)
{
    QTreeWidgetItem *it = dxTL_CAMPI->topLevelItem(riga);
    if (!it)
        return;
    it->setCheckState(0, it->checkState(0) != Qt::Checked ? Qt::Checked : Qt::Unchecked);
    // The change of state has normally updated the order already through itemChanged; this call
    // then finds tick and order in agreement.
    Allinea_ordine(dxTL_ORDINE, it);
}

void TFM_FILTROSTA::dxTL_CAMPIDblClick()
{
    Inverti(dxTL_CAMPI->indexOfTopLevelItem(dxTL_CAMPI->currentItem()));
}

// Ticks or clears all fields at once. The first row decides: if it is unticked all become ticked,
// otherwise all are cleared, whatever the state of the others.
void TFM_FILTROSTA::dxTL_CAMPISelezioneClick()
{
    if (dxTL_CAMPI->topLevelItemCount() == 0)
        return;
    dxTL_ORDINE->clear();
    // With signals on, each tick would also reach Allinea_ordine, which would add the field just
    // before the loop adds it again, and every column would be printed twice.
    const QSignalBlocker quieto(dxTL_CAMPI); // the order is rebuilt here, in the fields' order
    const bool spunta = dxTL_CAMPI->topLevelItem(0)->checkState(0) != Qt::Checked;
    for (int i = 0; i < dxTL_CAMPI->topLevelItemCount(); ++i) {
        QTreeWidgetItem *it = dxTL_CAMPI->topLevelItem(i);
        it->setCheckState(0, spunta ? Qt::Checked : Qt::Unchecked);
        if (spunta)
            new QTreeWidgetItem(dxTL_ORDINE, {it->text(1), it->text(2)});
    }
}

void TFM_FILTROSTA::ToolButton1Click()
{
    // The order list is cleared in one go below, so the handler need not remove its rows one at a
    // time.
    const QSignalBlocker quieto(dxTL_CAMPI);
    for (int i = 0; i < dxTL_CAMPI->topLevelItemCount(); ++i)
        dxTL_CAMPI->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    dxTL_ORDINE->clear();
    SB_INFO->setSimpleText(QString());
}

void TFM_FILTROSTA::ToolButton5Click()
{
    if (dxTL_ORDINE->topLevelItemCount() == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare almeno un campo da stampare."));
        dxTL_CAMPI->setFocus(Qt::OtherFocusReason);
        return;
    }
    SB_INFO->setSimpleText(QStringLiteral(" Elaborazione dati in corso ..."));
    {
        // The busy cursor covers only the building of the list; the block ends before the designer
        // opens and the user takes over.
        ui::BusyCursor busy;
        Costruisci_lista();
    }
    // The designer opens on the finished list: the user prints it from
    // there or changes its layout.
    QString errore;
    const bool ok = m_report->showDesignerOnPreview(QStringLiteral("Lista"), &errore);
    SB_INFO->setSimpleText(QString());
    if (!ok)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di stampa\n\n") + errore);
}

// May run many times on the same report, so it first undoes the previous list: old pipeline out,
// new one in, old columns removed. Only then are the new columns placed.
void TFM_FILTROSTA::Costruisci_lista()
{
    if (!m_richiesta || !m_richiesta->tabella)
        return;
    // Must come before the assignment below, which gives up the old pipeline while the report
    // would still point to it.
    if (m_pipeline)
        m_report->detach(m_pipeline.get());
    // With a row set the list prints the filtered rows; without one it prints the table itself.
    m_pipeline = m_richiesta->righe ? report::rowsetPipeline(QStringLiteral("PP_STAMPA"), *m_richiesta->righe)
                                    : report::tablePipeline(QStringLiteral("PP_STAMPA"), *m_richiesta->tabella);
    m_report->attach(m_pipeline.get());
    if (Element *e = m_report->element(QStringLiteral("LBI_INTESTAZIONEFILE")))
        e->text = QStringLiteral(" LISTA ") + m_richiesta->titolo.toUpper();
    // Walks backwards so that erasing an element does not shift those still to be checked. The
    // page footer is left as it is.
    for (BandKind k : {BandKind::PageHeader, BandKind::Detail})
        if (report::Band *b = m_report->layout().band(k))
            for (int i = int(b->elements.size()) - 1; i >= 0; --i)
                if (!b->elements[size_t(i)].name.startsWith(QLatin1String("LBI")))
                    b->elements.erase(b->elements.begin() + i);
    Disponi_colonne();
}

// Places the columns from left to right in print order, starting a new row of cells when the next
// one does not fit. Each column gets a frame and a title in the header and a field at the same
// offset in the detail band, so titles and values line up on every row.
void TFM_FILTROSTA::Disponi_colonne()
{
    report::ReportTemplate &t = m_report->layout();
    // These pointers stay good through the loop, as elements are added to the bands but no band is
    // added to the report.
    report::Band *testa = t.band(BandKind::PageHeader);
    report::Band *dettaglio = t.band(BandKind::Detail);
    if (!testa || !dettaglio)
        return;
    // A copy: adding elements below moves the report's element storage.
    const Element *trovato = m_report->element(QStringLiteral("LBI_XCALCOLO"));
    const std::optional<report::FontSpec> calcolo =
        trovato ? std::optional<report::FontSpec>(trovato->font) : std::nullopt;
    const report::FontSpec stretto = Carattere(QStringLiteral("Arial Narrow"));
    const Table &tabella = *m_richiesta->tabella;
    // The header cells start below the two title lines, which end at 7.673 + 3.969 = 11.642; the
    // detail cells start at the top of their band.
    double x = 0, alto_testa = 13.758, alto_dettaglio = 0;
    int righe = 1;
    for (int i = 0; i < dxTL_ORDINE->topLevelItemCount(); ++i) {
        const QString titolo = dxTL_ORDINE->topLevelItem(i)->text(0).toLower();
        const QString nome = dxTL_ORDINE->topLevelItem(i)->text(1).trimmed();
        const int n = tabella.FieldNum(nome.toStdString());
        // A chosen column that is not a field of the table is left out, since its type and width
        // are unknown.
        if (n == 0)
            continue;
        const char tipo = tabella.FieldType(n);
        const int larghezza = tabella.FieldWidth(n);
        // Without the measuring label the title counts as 0 wide and the field width alone
        // decides.
        const double misura = calcolo ? m_report->textWidthMm(*calcolo, titolo) : 0;
        double w;
        if (tipo == 'N') {
            // At least 2 mm per digit: a numeric field of width 8 gets 16 mm, or more if its title
            // needs it.
            w = std::max(misura + 1, 2.0 * larghezza);
        } else if (tipo == 'C') {
            // The cap wins over both field and title. A text of width 30 would need 2.5 * 30 = 75
            // mm and gets 50; one of width 40 would need 100 and gets 60.
            w = std::min(std::max(misura + 1, 2.5 * larghezza), larghezza <= 30 ? 50.0 : 60.0);
        } else if (tipo == 'D') {
            w = std::max(misura + 1, 18.521);
        } else {
            // Fields of other types, such as logical and memo, get no column even when ticked.
            continue;
        }
        // With text columns of 50 mm, five end at x = 254; a sixth would reach 304, beyond
        // 285.221, and opens the second row. Header and detail move down by the same step to stay
        // matched.
        if (x + w > kLarghezzaRiga) {
            x = 0;
            alto_testa += kPassoRiga;
            alto_dettaglio += kPassoRiga;
            ++righe;
            if (testa->height >= alto_testa)
                testa->height += 4;
            if (dettaglio->height >= alto_dettaglio)
                dettaglio->height += 4;
        }
        // Neighbouring columns are 1 mm apart; the first of each row starts flush with the left
        // edge.
        const double spazio = x == 0 ? 0 : 1;
        const double sinistra = kSinistra + x + spazio;
        // Decided again at each column, so the last one placed settles it. Three text columns of
        // 50 mm reach 152 and stay portrait; the fourth reaches 202, just over 201.877, and turns
        // the page. Once there is a second row it remains landscape.
        t.landscape = !(righe == 1 && x + w <= kLarghezzaVerticale);

        Element cornice = Elemento(ElementKind::Shape, QStringLiteral("LBSSH_") + nome, sinistra, alto_testa, w,
                                   kAltezzaCella, stretto);
        testa->elements.push_back(cornice);
        Element etichetta = Elemento(ElementKind::Label, QStringLiteral("LBS_") + nome, sinistra, alto_testa, w,
                                     kAltezzaCella, stretto, titolo);
        etichetta.align = Align::Center;
        testa->elements.push_back(etichetta);
        Element valore = Elemento(ElementKind::Field, QStringLiteral("LBSDB_") + nome, sinistra, alto_dettaglio, w,
                                  kAltezzaCella, stretto);
        valore.pipeline = QStringLiteral("PP_STAMPA");
        valore.field = nome;
        valore.align = tipo == 'C' ? Align::Left : tipo == 'D' ? Align::Center : Align::Right;
        // A numeric value of zero leaves its cell empty.
        valore.blankWhenZero = tipo == 'N';
        dettaglio->elements.push_back(valore);
        x += w + spazio;
    }
    // When a record takes several rows, a line under the last one separates it from the next
    // record. With two rows it lies at 4.234 + 4.5 = 8.734 from the top of the band.
    if (righe > 1) {
        alto_dettaglio += kAltezzaCella;
        if (dettaglio->height >= alto_dettaglio)
            dettaglio->height += 4;
        Element linea = Elemento(ElementKind::Line, QStringLiteral("LBSLI_1"), kSinistra, alto_dettaglio,
                                 kLarghezzaRiga, 0.529, stretto);
        linea.penWidth = 0.75;
        dettaglio->elements.push_back(linea);
    }
}

// Handles keys only for the field tree and without modifiers: Return toggles the current field
// like a double click and Escape closes the form. False leaves the key to the caller.
bool TFM_FILTROSTA::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (w != dxTL_CAMPI || e->modifiers() != Qt::NoModifier)
        return false;
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        dxTL_CAMPIDblClick();
        return true;
    }
    if (e->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return false;
}

} // namespace vorn
