/*
 * Lists the components of the selected products with their stock, cost, price and margin, on two
 * grid pages, on paper and in Excel. Everything passes through the work table _ARTXCOM: formShow
 * creates it, Conferma fills it from the archives, and both the grids and the print read it back,
 * so formShow has to succeed before Conferma runs. The PRIMARIO field tells its rows apart: 1 for
 * a product, 0 for a component, 2 for the row that closes a product. Pulizia empties the table and
 * the grids and brings the selection panel's button back for another run.
 */
#include "production/u_ssdblis.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/distinta/lista_distinta.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/elenchi.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/expr.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/long_operation.h"
#include "production/layout_lista_distinta.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTabWidget>
#include <QVBoxLayout>

#include <functional>
#include <map>

namespace vorn {

namespace {

Descrizione_report_distinta descrizioneLista()
{
    // The template name stays empty because it depends on the page showing when the user prints;
    // TB_PRINTClick and Disegna pass it to Carica_lista.
    return {.nome_form = QStringLiteral("FM_SSDBLIS"),
            .titolo = QStringLiteral(" Distinta Base - Lista"),
            .modello = {},
            .errore_sql = QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n"),
            .errore_con_testo = true,
            .vuoto = QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."),
            .lista_articoli = true};
}

// The fields of _ARTXCOM, in order: name, type, length, decimals.
struct Campo_lista
{
    // The type letter decides how a value is read back: N as a number, D as a date, C as trimmed
    // text.
    const char *nome;
    char tipo;
    int lunghezza, decimali;
};
// This array both creates the table and names the columns of the print rows, so a field added here
// reaches the templates without other changes, though Conferma still has to write it. A length
// counts the decimal point: 13 with 3 decimals holds up to 999999999.999.
const Campo_lista kCampi_lista[] = {
    {"CODICE", 'C', 20, 0},   {"DESCART", 'C', 90, 0},  {"CODICECOM", 'C', 20, 0}, {"DESCCOM", 'C', 90, 0},
    {"COSTO", 'N', 15, 4},    {"PREZZO", 'N', 15, 4},   {"MARGINE", 'N', 7, 2},    {"LIVELLOCOM", 'N', 4, 0},
    {"QTACOM", 'N', 13, 3},   {"IMMAGINE", 'C', 30, 0}, {"GIACENZA", 'N', 13, 3},  {"IMPEGNATO", 'N', 13, 3},
    {"ORDINATO", 'N', 13, 3}, {"SUBCOMP", 'C', 1, 0},   {"A_COS", 'N', 15, 4},     {"A_PRE", 'N', 15, 4},
    {"A_MAR", 'N', 6, 2},     {"A_GIA", 'N', 13, 3},    {"A_IMP", 'N', 13, 3},     {"A_ORD", 'N', 13, 3},
    {"A_IMM", 'C', 30, 0},    {"GRUPPO", 'C', 120, 0},  {"C_TCOS", 'N', 15, 2},    {"C_TPRE", 'N', 15, 2},
    {"C_TMAR", 'N', 7, 2},    {"A_QTAVEN", 'N', 13, 3}, {"C_QTAVEN", 'N', 13, 3},  {"PRIMARIO", 'N', 1, 0},
    {"A_DULTORD", 'D', 8, 0}, {"DULTORD", 'D', 8, 0}};

// An article's figures on the list.
struct Figure
{
    // Filled by the figure lambda in Conferma, for the product and again for each component. The
    // margin is kept unrounded here and goes to 2 decimals only when it is written to the table.
    QString codice, descrizione, immagine;
    double giacenza = 0, impegnato = 0, ordinato = 0, costo = 0, prezzo = 0, margine = 0;
    QDate ultimo_ordine;
};

// The rows of the kit page: product rows painted apart.
class Righe_kit_distinta : public ui::RowsetModel
{
public:
    // The index of the PRIMARIO column is fixed at construction, so it has to belong to the same
    // column list that is passed along with it.
    Righe_kit_distinta(std::vector<ui::GridColumn> c, int primario) : RowsetModel(std::move(c)), m_primario(primario) {}
    QVariant data(const QModelIndex &i, int role) const override
    {
        // Only rows with PRIMARIO 1 get the colour; component rows (0) and closing rows (2) fall
        // through to the base model. The row bound is tested before the values are touched.
        if (role == Qt::BackgroundRole && i.isValid() && i.row() < int(rows().size()) &&
            row(i.row()).values[size_t(m_primario)].toInt() == 1)
            return QColor(255, 232, 198);
        return RowsetModel::data(i, role);
    }

private:
    int m_primario;
};

// Display of a number column: blank for zero, the picture's decimals.
std::function<QString(const QVariant &)> testoNumero(const QString &picture, int decimali)
{
    // A decimal comma is turned into a point before parsing, so "12,5" reads as 12.5. Picture and
    // decimals are captured by value because the function outlives this call, stored in the
    // column.
    return [picture, decimali](const QVariant &v) {
        const double x = v.toString().replace(u',', u'.').toDouble();
        return x == 0 ? QString() : Formatta_picture(x, {.picture = picture, .decimali = decimali});
    };
}

// The columns of a list grid (prefix "DBG_ART" or "DBG_SAL"): bands
// COMPONENTE, QUANTITA' and the values; the kit grid starts with "p" and
// has the last order date; the grouped grid carries the product and its
// totals, summed per group.
std::vector<ui::GridColumn> colonneLista(const QString &prefisso, bool kit)
{
    struct Voce
    {
        // The field name is the key to _ARTXCOM: Mostra_lista reads each column's value under it,
        // so it must be one of kCampi_lista.
        const char *campo, *didascalia;
        // Index into the bands the constructor sets on both grids: 0 COMPONENTE, 1 QUANTITA', 2
        // the one without a heading.
        int banda;
        const char *picture;
        int decimali;
        char tipo;
    };
    std::vector<Voce> voci;
    if (kit)
        voci.push_back({"PRIMARIO", "p", 0, nullptr, 0, 'N'});
    const Voce comuni[] = {{"CODICECOM", "codice", 0, nullptr, 0, 'C'},
                           {"DESCCOM", "descrizione", 0, nullptr, 0, 'C'},
                           {"SUBCOMP", "c", 0, nullptr, 0, 'C'},
                           {"LIVELLOCOM", "livello", 0, "@ZE 999999999", 0, 'N'},
                           {"QTACOM", "componente", 1, "@ZE 999.999.999,999", 3, 'N'},
                           {"GIACENZA", "giacenza", 1, "@ZE 999.999.999,999", 3, 'N'},
                           {"ORDINATO", "ordinato", 1, "@ZE 999.999.999,999", 3, 'N'},
                           {"IMPEGNATO", "impegnato", 1, "@ZE 999.999.999,999", 3, 'N'},
                           {"C_QTAVEN", "fatturata ultimi 5 anni", 1, "@ZE 999.999.999,999", 3, 'N'},
                           {"COSTO", "costo", 2, "@ZE 999.999.999,99", 2, 'N'},
                           {"PREZZO", "prezzo", 2, "@ZE 999.999.999,9999", 4, 'N'}};
    voci.insert(voci.end(), std::begin(comuni), std::end(comuni));
    if (kit)
        voci.push_back({"DULTORD", "ultimo ordine al", 2, nullptr, 0, 'D'});
    voci.push_back({"MARGINE", "margine", 2, "@ZE 999.999,99", 2, 'N'});
    // The totals and the group text exist only on the grouped grid; they are loaded like other
    // columns but hidden below, since the group rows need their values.
    if (!kit) {
        voci.push_back({"C_TCOS", "tot. costo", 2, "@ZE 999.999.999,99", 2, 'N'});
        voci.push_back({"C_TPRE", "tot. prezzo", 2, "@ZE 999.999.999,99", 2, 'N'});
        voci.push_back({"C_TMAR", "tot. margine", 2, "@ZE 999.999,99", 2, 'N'});
        voci.push_back({"GRUPPO", "Articolo", 0, nullptr, 0, 'C'});
    }
    std::vector<ui::GridColumn> out;
    for (const Voce &v : voci) {
        ui::GridColumn c;
        c.field = QString::fromLatin1(v.campo);
        c.name = prefisso + c.field;
        c.caption = QString::fromUtf8(v.didascalia);
        c.band = v.banda;
        c.type = v.tipo;
        c.decimals = v.decimali;
        c.readOnly = true;
        // Text columns are 110 wide except the description (220) and the one-character
        // subcomponent flag (20); numbers and dates take 80.
        c.width = v.tipo == 'C' ? (c.field == u"DESCCOM" ? 220 : c.field == u"SUBCOMP" ? 20 : 110) : 80;
        if (v.picture) {
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
            c.getText = testoNumero(QString::fromLatin1(v.picture), v.decimali);
        }
        if (c.field == u"PRIMARIO") {
            c.width = 20;
            // The product row shows a plus sign; component and closing rows show nothing.
            c.getText = [](const QVariant &x) { return x.toInt() == 1 ? QStringLiteral("+") : QString(); };
        }
        // The product's totals ride on its last component row: each group
        // row sums them under costo, prezzo and margine, the quantities
        // under componente.
        if (c.field == u"GRUPPO" || c.field.startsWith(u"C_T"))
            c.visible = false;
        if (!kit && (c.field == u"QTACOM" || c.field == u"COSTO" || c.field == u"PREZZO" || c.field == u"MARGINE")) {
            c.groupSummary = ui::Summary::Sum;
            // Unit costs can't simply be added, as quantities differ. With 3 pieces at 2 and 1
            // piece at 5, adding COSTO would give 7, while C_TCOS holds 3 * 2 + 1 * 5 = 11 on the
            // last component row and 0 on the others, so its sum is the right total. The margin
            // works the same way: one value per group, not a sum of the components' margins.
            c.summaryField = c.field == u"COSTO"     ? QStringLiteral("C_TCOS")
                             : c.field == u"PREZZO"  ? QStringLiteral("C_TPRE")
                             : c.field == u"MARGINE" ? QStringLiteral("C_TMAR")
                                                     : QString();
            const int dec = c.field == u"QTACOM" ? 3 : 2;
            const bool migliaia = c.field != u"MARGINE";
            // The group row formats its numbers itself: 12345.5 becomes "12.345,50" under costo
            // and "12345,50" under margine.
            c.summaryText = [dec, migliaia](double x) {
                QLocale it(QLocale::Italian);
                if (!migliaia)
                    it.setNumberOptions(QLocale::OmitGroupSeparator);
                return it.toString(x, 'f', dec);
            };
        }
        out.push_back(std::move(c));
    }
    return out;
}

} // namespace

// Builds the selection fields, the two grid pages and their buttons, and leaves pages and buttons
// hidden until there is a list to show.
TFM_SSDBLIS::TFM_SSDBLIS(QWidget *owner) : Report_distinta(owner, descrizioneLista())
{
    CB_LISTINO = new ui::ComboBox(this, QStringLiteral("CB_LISTINO")); // filled at show
    Pannello()->addRow(QStringLiteral("Prezzo di listino"), CB_LISTINO);
    CB_COSTO = new ui::ComboBox(this, QStringLiteral("CB_COSTO"));
    // Conferma uses the position of the chosen item, not its text: 1 to 4 pick an article field, 5
    // takes the cost on the component line, 0 means no cost. Reordering these items changes which
    // cost is read.
    CB_COSTO->addItems({QStringLiteral("nessuno"), QStringLiteral("ultimo"), QStringLiteral("medio"),
                        QStringLiteral("precedente"), QStringLiteral("ordinato"), QStringLiteral("distinta")});
    Pannello()->addRow(QStringLiteral("Costo"), CB_COSTO);
    CB_QTA = new ui::ComboBox(this, QStringLiteral("CB_QTA"));
    // Position 1 turns on the count of quantities sold.
    CB_QTA->addItems({QStringLiteral("no"), QStringLiteral("fatturata ultimi 5 anni")});
    Pannello()->addRow(QStringLiteral("Riporto qtà"), CB_QTA);
    PG_LISTE = new QTabWidget(this);
    PG_LISTE->setObjectName(QStringLiteral("PG_LISTE"));
    const std::vector<ui::GridBand> bande{{QStringLiteral("COMPONENTE")}, {QStringLiteral("QUANTITA'")}, {QString()}};
    const struct
    {
        // Points at the member pointer itself, so the loop can store each new grid in DBG_ART or
        // DBG_SAL.
        ui::DataGrid **griglia;
        const char *nome, *pagina;
    } pagine[] = {{&DBG_ART, "DBG_ART", "Lista Primario e Componenti"}, {&DBG_SAL, "DBG_SAL", "Lista Gruppo Kit"}};
    // The order of the pages matters: Pagina_kit and the button handling below identify them by
    // index, 0 grouped and 1 kit.
    for (const auto &g : pagine) {
        auto *pagina = new QWidget(PG_LISTE);
        auto *v = new QVBoxLayout(pagina);
        *g.griglia = new ui::DataGrid(pagina, QString::fromLatin1(g.nome));
        (*g.griglia)->setBands(bande);
        (*g.griglia)->setCurrentRowColors(palette().color(QPalette::ToolTipBase), palette().color(QPalette::Button));
        v->addWidget(*g.griglia, 1);
        PG_LISTE->addTab(pagina, QString::fromLatin1(g.pagina));
    }
    m_componenti = std::make_unique<ui::RowsetModel>(colonneLista(QStringLiteral("DBG_ART"), false));
    const std::vector<ui::GridColumn> kit = colonneLista(QStringLiteral("DBG_SAL"), true);
    // The position is looked up by name, so the colouring of product rows survives a change in the
    // column order.
    int primario = 0;
    for (size_t i = 0; i < kit.size(); ++i)
        if (kit[i].field == u"PRIMARIO")
            primario = int(i);
    m_kit = std::make_unique<Righe_kit_distinta>(kit, primario);
    // The group model works on a reference to m_componenti, which therefore has to be created
    // first. It groups on the code and description text in GRUPPO.
    m_gruppi = std::make_unique<ui::GroupModel>(*m_componenti,
                                                std::vector<int>{m_componenti->columnIndex(QStringLiteral("GRUPPO"))});
    DBG_ART->setGridModel(m_gruppi.get());
    DBG_SAL->setGridModel(m_kit.get());
    PG_LISTE->hide();
    Corpo()->addWidget(PG_LISTE, 1);
    auto *pulsanti = new QHBoxLayout();
    const struct
    {
        const char *nome, *testo;
        std::function<void()> fa;
    } azioni[] = {{"TB_PRINT", " Lista", [this] { TB_PRINTClick(); }},
                  {"TB_EXCEL", " Excel", [this] { TB_EXCELClick(); }},
                  {"TB_RAG", " Raggruppa", [this] { TB_RAGClick(); }},
                  {"TB_ESP", " Espandi", [this] { TB_ESPClick(); }}};
    for (const auto &a : azioni) {
        auto *b = new ui::ToolButton(QString::fromLatin1(a.testo), this, QString::fromLatin1(a.nome));
        QObject::connect(b, &QToolButton::clicked, this, a.fa);
        pulsanti->addWidget(b);
        b->hide();
    }
    pulsanti->addStretch();
    Corpo()->addLayout(pulsanti);
    // Raggruppa/Espandi only on the grouped page.
    QObject::connect(PG_LISTE, &QTabWidget::currentChanged, this, [this](int i) {
        // Both buttons act on the grouped grid alone. The visibility test keeps them hidden when
        // the page changes while the list isn't on screen.
        for (const char *n : {"TB_RAG", "TB_ESP"})
            if (auto *b = findChild<QToolButton *>(QString::fromLatin1(n)))
                b->setVisible(PG_LISTE->isVisible() && i == 0);
    });
    Chiudi_pannello();
    // The built-in layout is kept aside so that Carica_lista can return to it after a template has
    // replaced it in the report.
    m_layout = QByteArray(kLayout_lista_distinta);
    Report().loadFromXml(m_layout);
}

TFM_SSDBLIS::~TFM_SSDBLIS()
{
    // Called here rather than left to the base destructor, while the tables and grid models of
    // this class still exist.
    finishClose();
}

bool TFM_SSDBLIS::formShow()
{
    // Without the work table nothing else on this form can run, so the show is given up.
    if (!Crea_lista())
        return false;
    Apri_anni();
    // The 30 lists with their names, then "distinta" (item 30).
    Carica_combo_listini(CB_LISTINO, 30, false, nullptr);
    // Item 30 becomes list number 31 in Conferma, which counts from 1; anything above 30 is read
    // there as the price on the component line.
    CB_LISTINO->addItem(QStringLiteral("distinta"));
    Tabella tab_mag(QStringLiteral("TAB_MAG")), catalogo(QStringLiteral("TABM2"));
    if (Apri_archivi(false, {&tab_mag}, {}, catalogo, false)) {
        tab_mag.GoTop();
        // Only the first record of TAB_MAG is looked at. The flag goes to Prezzo_e_margine with
        // each article's VAT rate; if the table can't be opened it keeps the value it had.
        m_iva_inclusa = !tab_mag.Eof() && tab_mag.GetTrimString("SCORPORO").toUpper() == u"S";
    }
    return Report_distinta::formShow();
}

// Creates _ARTXCOM afresh in the shared area with the fields of kCampi_lista and leaves it open in
// m_lista. A table error on opening is shown to the user and becomes a false result, which makes
// formShow fail.
bool TFM_SSDBLIS::Crea_lista()
{
    m_lista = std::make_unique<Tabella>(QStringLiteral("_ARTXCOM"));
    Nuova_tabella_lavoro n{.cartella = Sessione_corrente().Area_comune_2, .file = QStringLiteral("_ARTXCOM.DBF")};
    for (const Campo_lista &c : kCampi_lista) {
        n.nomi << QString::fromLatin1(c.nome);
        n.tipi.push_back(c.tipo);
        n.larghezze.push_back(c.lunghezza);
        n.decimali.push_back(c.decimali);
    }
    if (!Crea_tabella_lavoro(*m_lista, n))
        return false;
    try {
        m_lista->Apri_in(n.cartella, n.file, {}, true, false);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    return true;
}

// The invoice and movement lines of the working year and the four before,
// each with its article index; a year without folder or files stays out.
void TFM_SSDBLIS::Apri_anni()
{
    // Emptying both lists first drops the tables of an earlier show, so no year is counted twice.
    m_fatture.clear();
    m_movimenti.clear();
    Tabella areedit(QStringLiteral("AREEDIT")), catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&areedit}, {}, catalogo, false))
        return;
    // With 2024 as the working year this visits 2024, 2023, 2022, 2021 and 2020.
    for (int i = 0; i < 5; ++i) {
        QString cartella;
        if (!Area_anno(Sessione_corrente().Anno_lavoro - i, cartella, &areedit, false) || cartella.isEmpty())
            continue;
        const struct
        {
            const char *dbf, *ntx, *nome;
            std::vector<std::unique_ptr<Tabella>> *dove;
        } file[] = {{"FATMOV.DBF", "FATMOVAR.NTX", "_FAT", &m_fatture},
                    {"MOVDET.DBF", "MOVDART.NTX", "_VEN", &m_movimenti}};
        for (const auto &f : file) {
            const QString dove = Cerca_file_percorso(QString::fromLatin1(f.dbf), cartella);
            // The index has to lie in the same folder as its data file; a file without it is
            // passed over, and the year's other file can still be used.
            if (dove.isEmpty() || !QFileInfo::exists(QDir(dove).filePath(QString::fromLatin1(f.ntx))))
                continue;
            // The number follows the year's distance, not the count of tables opened: if the
            // second year is missing, the names go from _FAT1 to _FAT3.
            auto t = std::make_unique<Tabella>(QString::fromLatin1(f.nome) + QString::number(i + 1));
            if (Apri_file_tabella(*t, false, QString::fromLatin1(f.dbf), QString::fromLatin1(f.ntx), dove, true)) {
                t->SetOrder(1);
                // The member vectors own the tables from here on; Conferma borrows plain pointers
                // from them.
                f.dove->push_back(std::move(t));
            }
        }
    }
}

void TFM_SSDBLIS::Pulizia()
{
    Report_distinta::Pulizia();
    // The table may not exist yet or may have failed to open, so both are tested before it is
    // emptied.
    if (m_lista && m_lista->IsOpen())
        m_lista->Zap();
    m_componenti->setRows({});
    // The groups are derived from the rows, so they are rebuilt after the rows change; otherwise
    // the grid would keep groups of a list that is gone.
    m_gruppi->regroup(m_gruppi->groupColumns());
    m_kit->setRows({});
    PG_LISTE->hide();
    for (const char *n : {"TB_PRINT", "TB_EXCEL", "TB_RAG", "TB_ESP"})
        if (auto *b = findChild<QToolButton *>(QString::fromLatin1(n)))
            b->hide();
    // Mostra_lista hides this button when a list appears, so clearing the form is what makes a new
    // run possible.
    TB_CONF->show();
    // The defaults are the two "distinta" items: cost at position 5 and price at position 30.
    CB_COSTO->setCurrentIndex(5);
    CB_LISTINO->setCurrentIndex(30);
}

// Asks only for the product codes and the record of each one's article; the figures are read from
// the tables in Conferma. DISTINCT is needed because ARTCOM has a row per component. A product
// without an article comes back with an empty ROWID_.
bool TFM_SSDBLIS::Istruzione(QString &sql, Parametri_sql &p, QString &)
{
    sql = QStringLiteral("SELECT DISTINCT C.CODICEPRO AS CODICEPRO, A.ROWID AS ROWID_ FROM ARTCOM C LEFT OUTER JOIN "
                         "ARTICOLI A ON C.CODICEPRO = A.CODICE WHERE (C.CODICEPRO IS NOT NULL) AND ") +
          Condizioni(QStringLiteral("A"), QStringLiteral("C.CODICEPRO"), p, false, false) +
          QStringLiteral(" ORDER BY CODICEPRO");
    return true;
}

// Selects the products, rebuilds _ARTXCOM from them and shows the result. When the query or the
// archives fail, or no row comes out, it clears the form through Pulizia and returns false.
bool TFM_SSDBLIS::Conferma()
{
    Stacca_disegno();
    SqlRowSet prodotti;
    QString errore;
    Intestazioni();
    SB_INFO->setSimpleText(QStringLiteral(" Selezione dati in corso ..."));
    {
        ui::BusyCursor clessidra;
        QString sql;
        Parametri_sql p;
        Istruzione(sql, p, errore);
        if (!Interroga(sql, p, prodotti, errore)) {
            Mostra_messaggio(Descrizione().errore_sql + sql + QStringLiteral("\n\n") + errore);
            Pulizia();
            return false;
        }
    }
    Tabella catalogo(QStringLiteral("TABM2")), articoli(QStringLiteral("ARTICOLI")), artcom(QStringLiteral("ARTCOM")),
        listini(QStringLiteral("LISTINI")), tab_iva(QStringLiteral("TAB_IVA")), causamag(QStringLiteral("CAUSAMAG"));
    if (!Apri_archivi(false, {&articoli, &artcom, &listini, &tab_iva, &causamag}, {}, catalogo, true)) {
        Pulizia();
        return false;
    }
    // The list number counts from 1, so position 0 is list 1 and the last item, position 30, is
    // 31.
    const int costo_base = CB_COSTO->currentIndex(), listino = CB_LISTINO->currentIndex() + 1;
    const bool distinta_prezzo = listino > 30, venduto = CB_QTA->currentIndex() == 1;
    std::vector<Tabella *> fatture, movimenti;
    for (auto &t : m_fatture)
        fatture.push_back(t.get());
    for (auto &t : m_movimenti)
        movimenti.push_back(t.get());
    // The figures of the article ARTICOLI is on; costo/prezzo of the ARTCOM
    // line for "distinta" (the product has none there).
    auto figure = [&](double costo_distinta, double prezzo_distinta, bool prodotto) {
        Figure f;
        // Codes are compared in upper case throughout this method, because both sides of each
        // comparison are converted.
        f.codice = articoli.GetTrimString("CODICE").toUpper();
        f.descrizione = articoli.GetTrimString("DESC");
        f.giacenza = articoli.GetDouble("GIACENZA");
        f.impegnato = articoli.GetDouble("IMPEGNATO");
        f.ordinato = articoli.GetDouble("ORDINATO");
        f.ultimo_ordine = articoli.GetDate("DATA_C_ORD");
        // The slot for position 0 is null and is never read: the range test on the next line
        // admits only 1 to 4.
        static const char *const costi[] = {nullptr, "COSTO_ULT", "COS_MED_PO", "COSTO_OLD", "COSTO_ORD"};
        // For a product under "distinta", as for "nessuno", the cost is 0.
        f.costo = costo_base >= 1 && costo_base <= 4 ? articoli.GetDouble(costi[costo_base])
                  : costo_base == 5 && !prodotto     ? costo_distinta
                                                     : 0;
        // Lists 1 to 7 sit in the article's own record, 8 to 30 in LISTINI under the same field
        // naming. An article with no LISTINI record keeps price and discount at 0.
        double prezzo = 0, sconto = 0;
        if (distinta_prezzo) {
            prezzo = prodotto ? 0 : prezzo_distinta;
        } else if (listino <= 7) {
            prezzo = articoli.GetDouble("PREZZO_" + std::to_string(listino));
            sconto = articoli.GetDouble("SCONTOL_" + std::to_string(listino));
        } else {
            listini.SetOrder(1);
            // The key is padded or cut to 20 characters, the width of the code, and the record
            // found is compared again before its price is taken.
            if (listini.Seek(f.codice.leftJustified(20, u' ', true)) &&
                listini.GetTrimString("CODICE").toUpper() == f.codice) {
                prezzo = listini.GetDouble("PREZZO_" + std::to_string(listino));
                sconto = listini.GetDouble("SCONTOL_" + std::to_string(listino));
            }
        }
        const double aliquota = Aliquota_iva(tab_iva, articoli.GetTrimString("ALIQUOTA"));
        const Prezzo_margine pm = Prezzo_e_margine(prezzo, sconto, f.costo, aliquota, m_iva_inclusa, f.codice);
        f.prezzo = pm.prezzo;
        f.margine = pm.margine;
        f.immagine = Immagine_jpg_articolo(f.codice, false);
        return f;
    };
    Tabella &l = *m_lista;
    // Rows of the previous run go before the new ones are written.
    l.Zap();
    {
        Avanzamento_barra avanzamento(SB_INFO);
        Operazione_lunga op(&avanzamento, QStringLiteral(" Distinta Base - Lista "));
        SB_INFO->setSimpleText(QStringLiteral(" Selezione dati in corso ..."));
        for (bool c = prodotti.first(); c; c = prodotti.next()) {
            // Esc: leaving keeps the rows written so far.
            if (op.abbandonato())
                break;
            // The query gives a row identifier, turned here into a record number, so the article
            // is reached directly without a search. Products that have no article yield no usable
            // number and are skipped.
            const int record = Record_da_rowid(prodotti.getString("ROWID_"));
            if (record <= 0)
                continue;
            articoli.Go(uint32_t(record));
            // The figures are copied out now because the component loop moves ARTICOLI to other
            // records, while the product's values are needed on every row.
            const Figure a = figure(0, 0, true);
            // Reading the sales of five years is done only when the user asked for it.
            const double venduto_prodotto = venduto ? Quantita_venduta_anni(fatture, movimenti, causamag, a.codice) : 0;
            double tot_costo = 0, tot_prezzo = 0;
            // Stays 0 until a component row is written; record numbers start at 1, so 0 can't be
            // mistaken for one.
            uint32_t ultima = 0;
            const QString gruppo = a.codice + QStringLiteral(" - ") + a.descrizione;
            struct Voce
            {
                QString componente;
                double qta, costo, prezzo;
                int livello;
            };
            // The component lines are gathered before any is worked on: the check for
            // subcomponents below searches ARTCOM again and would lose the place in this product's
            // lines.
            std::vector<Voce> voci;
            artcom.SetOrder(1);
            // A soft seek stops at the next higher key when there is no exact match, so the loop
            // has to compare the product code itself. A product without lines lands on another one
            // or at the end and gathers nothing.
            artcom.SetSoftSeek(true);
            artcom.Seek(a.codice.leftJustified(20, u' ', true));
            artcom.SetSoftSeek(false);
            for (; !artcom.Eof() && artcom.GetTrimString("CODICEPRO").toUpper() == a.codice; artcom.Skip())
                voci.push_back({artcom.GetTrimString("CODICECOM").toUpper(), artcom.GetDouble("QTACOM"),
                                artcom.GetDouble("COSTOCOM"), artcom.GetDouble("PREZZOCOM"),
                                artcom.GetInteger("LIVELLOCOM")});
            bool primo = true;
            for (const Voce &v : voci) {
                articoli.SetOrder(1);
                // A component missing from ARTICOLI is left out entirely: no row is written and
                // nothing is added to the totals.
                if (!articoli.Seek(v.componente.leftJustified(20, u' ', true)) ||
                    articoli.GetTrimString("CODICE").toUpper() != v.componente)
                    continue;
                const Figure k = figure(v.costo, v.prezzo, false);
                artcom.SetSoftSeek(true);
                artcom.Seek(v.componente.leftJustified(20, u' ', true));
                artcom.SetSoftSeek(false);
                // A component that is itself a product in ARTCOM has a structure of its own and
                // gets an asterisk in SUBCOMP.
                const bool sotto = !artcom.Eof() && artcom.GetTrimString("CODICEPRO").toUpper() == v.componente;
                // Totals use the quantity on the line: 4 pieces at cost 2.5 and price 3 add 10 to
                // the cost and 12 to the price.
                tot_costo += k.costo * v.qta;
                tot_prezzo += k.prezzo * v.qta;
                auto scrivi = [&l](const Figure &f) {
                    l.ReplaceDouble("COSTO", f.costo);
                    l.ReplaceDouble("PREZZO", f.prezzo);
                    l.ReplaceDouble("MARGINE", Arrotonda(2, f.margine));
                    l.ReplaceString("IMMAGINE", f.immagine);
                    l.ReplaceDouble("GIACENZA", f.giacenza);
                    l.ReplaceDouble("IMPEGNATO", f.impegnato);
                    l.ReplaceDouble("ORDINATO", f.ordinato);
                };
                // The product row waits for the first component that is found, so a product with
                // none leaves no trace in the table. With two components found, the product takes
                // 4 records: itself, the two components and the closing row, with the totals on
                // the third.
                if (primo) {
                    l.AppendBlank();
                    l.ReplaceString("CODICE", a.codice);
                    l.ReplaceString("DESCART", a.descrizione);
                    l.ReplaceString("CODICECOM", a.codice);
                    l.ReplaceString("DESCCOM", a.descrizione);
                    scrivi(a);
                    l.ReplaceString("GRUPPO", gruppo);
                    l.ReplaceDouble("C_QTAVEN", venduto_prodotto);
                    l.ReplaceDouble("PRIMARIO", 1);
                    l.ReplaceDate("A_DULTORD", a.ultimo_ordine);
                    l.ReplaceDate("DULTORD", a.ultimo_ordine);
                    l.Commit();
                    primo = false;
                }
                l.AppendBlank();
                l.ReplaceString("CODICE", a.codice);
                l.ReplaceString("DESCART", a.descrizione);
                l.ReplaceString("CODICECOM", k.codice);
                l.ReplaceString("DESCCOM", k.descrizione);
                scrivi(k);
                l.ReplaceDouble("LIVELLOCOM", v.livello);
                l.ReplaceDouble("QTACOM", v.qta);
                l.ReplaceString("SUBCOMP", sotto ? QStringLiteral("*") : QString());
                // The A_ fields repeat the product's own figures on every component row, because
                // the grouped print leaves the product row out and could not get them otherwise.
                l.ReplaceDouble("A_COS", a.costo);
                l.ReplaceDouble("A_PRE", a.prezzo);
                l.ReplaceDouble("A_MAR", Arrotonda(2, a.margine));
                l.ReplaceDouble("A_GIA", a.giacenza);
                l.ReplaceDouble("A_IMP", a.impegnato);
                l.ReplaceDouble("A_ORD", a.ordinato);
                l.ReplaceString("A_IMM", a.immagine);
                l.ReplaceString("GRUPPO", gruppo);
                l.ReplaceDouble("A_QTAVEN", venduto_prodotto);
                l.ReplaceDouble("C_QTAVEN",
                                venduto ? Quantita_venduta_anni(fatture, movimenti, causamag, k.codice) : 0);
                l.ReplaceDouble("PRIMARIO", 0);
                l.ReplaceDate("A_DULTORD", a.ultimo_ordine);
                l.ReplaceDate("DULTORD", k.ultimo_ordine);
                l.Commit();
                // Remembers the latest component row, which in the end is the one that receives
                // the totals.
                ultima = l.RecNo();
            }
            if (ultima == 0)
                continue;
            // The product's totals on its last component row, then the
            // closing row; the price total stands for the net price as it is.
            l.Go(ultima);
            l.ReplaceDouble("C_TCOS", tot_costo);
            l.ReplaceDouble("C_TPRE", tot_prezzo);
            // The margin is worked out from the two totals, as averaging or adding the components'
            // margins would ignore their weight.
            l.ReplaceDouble("C_TMAR", Arrotonda(2, Margine_netto(tot_prezzo, tot_costo)));
            l.Commit();
            // The closing row carries just the group text and PRIMARIO 2, so on the kit page it
            // shows as an empty line between products.
            l.AppendBlank();
            l.ReplaceString("GRUPPO", gruppo);
            l.ReplaceDouble("PRIMARIO", 2);
            l.Commit();
        }
        SB_INFO->setSimpleText({});
    }
    // Products may have been selected and still leave no rows, when none of their components has
    // an article or the user stopped at once.
    if (l.RecCount() == 0) {
        Mostra_messaggio(Descrizione().vuoto);
        Pulizia();
        return false;
    }
    Mostra_lista();
    return true;
}

void TFM_SSDBLIS::Mostra_lista()
{
    // One row set per grid from _ARTXCOM: the component rows grouped by
    // product, every row for the kit page.
    Tabella &l = *m_lista;
    // Values are pushed in the order of the model's own columns, since the grid finds them by
    // position. The table is read by record number, from 1 to the record count.
    auto righe = [&l](const ui::RowsetModel &m, bool solo_componenti) {
        std::vector<ui::RowsetModel::Row> out;
        for (uint32_t r = 1; r <= l.RecCount(); ++r) {
            l.Go(r);
            // Skips product rows (1) and closing rows (2); on this page the group heading stands
            // for the product.
            if (solo_componenti && l.GetInteger("PRIMARIO") != 0)
                continue;
            ui::RowsetModel::Row riga{.recno = r, .values = {}};
            for (const ui::GridColumn &c : m.columns())
                riga.values.push_back(c.type == 'N'   ? QVariant(l.GetDouble(c.field.toLatin1().constData()))
                                      : c.type == 'D' ? QVariant(l.GetDate(c.field.toLatin1().constData()))
                                                      : QVariant(l.GetTrimString(c.field.toLatin1().constData())));
            out.push_back(std::move(riga));
        }
        return out;
    };
    m_componenti->setRows(righe(*m_componenti, true));
    m_gruppi->regroup(m_gruppi->groupColumns());
    m_kit->setRows(righe(*m_kit, false));
    // The headings name the cost and the price list chosen for this run. They are set on the
    // models the grids show and then on m_componenti, which lies under the group model.
    for (ui::GridModel *m : {static_cast<ui::GridModel *>(m_gruppi.get()), static_cast<ui::GridModel *>(m_kit.get())})
        for (ui::GridColumn &c : m->columns()) {
            if (c.field == u"COSTO")
                c.caption = QStringLiteral("costo ") + CB_COSTO->currentText();
            else if (c.field == u"PREZZO")
                c.caption = QStringLiteral("prezzo ") + CB_LISTINO->currentText();
        }
    for (ui::GridColumn &c : m_componenti->columns())
        if (c.field == u"COSTO" || c.field == u"PREZZO")
            c.caption = c.field == u"COSTO" ? QStringLiteral("costo ") + CB_COSTO->currentText()
                                            : QStringLiteral("prezzo ") + CB_LISTINO->currentText();
    // The models are handed to the grids again once rows, groups and headings are in place;
    // expanding has to come after that.
    DBG_ART->setGridModel(m_gruppi.get());
    DBG_SAL->setGridModel(m_kit.get());
    DBG_ART->expandAll();
    TB_CONF->hide();
    PG_LISTE->show();
    // The buttons are shown here explicitly because the tab widget signals a page change only when
    // the index really changes, and page 0 may already be current.
    for (const char *n : {"TB_PRINT", "TB_EXCEL", "TB_RAG", "TB_ESP"})
        if (auto *b = findChild<QToolButton *>(QString::fromLatin1(n)))
            b->show();
    PG_LISTE->setCurrentIndex(0);
    // Puts the cursor on the first component of the first group rather than on the group row.
    DBG_ART->setCurrentIndex(m_gruppi->index(0, 0, m_gruppi->index(0, 0)));
    DBG_ART->setFocus(Qt::OtherFocusReason);
}

// Loads the template into the report and returns true when there is something valid to print,
// either the file or the built-in layout. TB_PRINTClick stops on false, whereas Disegna goes on
// with the built-in layout.
bool TFM_SSDBLIS::Carica_lista(const QString &modello)
{
    report::Report &r = Report();
    // Starting from the built-in layout and an empty file name keeps a template loaded for the
    // other page from showing through.
    r.loadFromXml(m_layout);
    r.templateFileName.clear();
    // Without any file the built-in layout stands; a file that fails to
    // load has been reported.
    if (File_modello_stampa(modello, true).isEmpty())
        return true;
    if (Carica_modello_report(r, modello))
        return true;
    // A failed load may have changed the report, so the built-in layout is put back before the
    // failure is returned.
    r.loadFromXml(m_layout);
    return false;
}

// Opens the designer on the grouped list's template, whichever page is showing.
void TFM_SSDBLIS::Disegna()
{
    Carica_lista(QStringLiteral("Distinta - Lista.RTM"));
    std::unique_ptr<report::Pipeline> righe;
    // With the work table open the designer gets real rows; otherwise the pointer stays null and
    // it opens without data.
    if (m_lista && m_lista->IsOpen()) {
        m_lista->GoTop();
        righe = report::tablePipeline(QStringLiteral("PP_STAMPA"), *m_lista);
    }
    Disegno_modale(righe.get());
}

bool TFM_SSDBLIS::Pagina_kit() const
{
    return PG_LISTE->currentIndex() == 1;
}

void TFM_SSDBLIS::TB_RAGClick()
{
    DBG_ART->collapseAll();
}

void TFM_SSDBLIS::TB_ESPClick()
{
    DBG_ART->expandAll();
}

void TFM_SSDBLIS::TB_EXCELClick()
{
    const bool kit = Pagina_kit();
    // Exports the grid of the page showing, under a title that matches it.
    Esporta_griglia_excel(kit ? QStringLiteral("Lista Distinta Base Gruppo Kit")
                              : QStringLiteral("Lista Distinta Base Primario e Componenti"),
                          kit ? *DBG_SAL : *DBG_ART, SB_INFO);
}

bool TFM_SSDBLIS::TB_PRINTClick()
{
    const bool kit = Pagina_kit();
    if (!Carica_lista(kit ? QStringLiteral("Distinta - Lista Kit.RTM") : QStringLiteral("Distinta - Lista.RTM")))
        return false;
    QString errore;
    // The labels are filled after the template is loaded, as loading replaces the layout they
    // belong to.
    Metti_etichetta("LBS_INTCOS", CB_COSTO->currentText());
    Metti_etichetta("LBS_INTLIS", CB_LISTINO->currentText());
    Metti_etichetta("LBS_AREAIMG", Sessione_corrente().Area_immagini);
    // Names and values are both produced by walking kCampi_lista, so each value lands under its
    // own name; the two loops have to keep the same order.
    QStringList colonne;
    for (const Campo_lista &c : kCampi_lista)
        colonne << QString::fromLatin1(c.nome);
    report::MemoryPipeline righe(QStringLiteral("PP_STAMPA"), colonne);
    Tabella &l = *m_lista;
    // The first page prints the component rows, the kit page every row.
    for (uint32_t r = 1; r <= l.RecCount(); ++r) {
        l.Go(r);
        if (!kit && l.GetInteger("PRIMARIO") != 0)
            continue;
        std::vector<XValue> v;
        for (const Campo_lista &c : kCampi_lista)
            v.push_back(c.tipo == 'N'
                            ? XValue::number(l.GetDouble(c.nome))
                            : XValue::text(c.tipo == 'D' ? l.GetDateString(c.nome) : l.GetTrimString(c.nome)));
        righe.addRow(std::move(v));
    }
    const bool ok = Stampa_righe(righe, Ordine(), errore);
    // A failed print with no error text ends without a message, and the caller just gets false.
    if (!ok && !errore.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nStampa non eseguita.\n\n") + errore);
    return ok;
}

} // namespace vorn
