/*
 * Feeds a grid from two stacked models: one holds the rows, the other groups them and is the one
 * the grid shows. A load either copies the cells into the row model or installs a store that reads
 * a query result in place; it then regroups, expands the groups and moves to the first row, in
 * that order. The other functions take rows, labels and the company record to a report. The report
 * does not own the pipelines it uses, so they are attached for one print or design session and
 * detached before they are freed.
 */
#include "selezioni/lista_selezione.h"

#include "platform/table/expr.h"
#include "platform/table/fields.h"

#include <algorithm>

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/documenti/stampa_documenti.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/expr.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSpinBox>

namespace vorn {

QColor Colore_piede_somma()
{
    return QColor::fromRgb(192, 220, 192);
}

QColor Colore_piede_rapporto()
{
    return QColor::fromRgb(255, 251, 240);
}

// Rounding comes before the zero test, so a total that would print as zero is blank: with two
// decimals 0.004 becomes 0 and gives an empty text, while 1234.5 gives "1.234,50".
QString Testo_somma(double x, int decimali)
{
    const double v = Arrotonda(decimali, x);
    if (v == 0)
        return QString();
    return QLocale(QLocale::Italian).toString(v, 'f', decimali);
}

// Columns start read-only, so a form that lets the user type has to clear that flag itself besides
// calling Rendi_modificabile. A picture given to a column that is not of type N is ignored.
ui::GridColumn Colonna_lista(const QString &griglia, const char *campo, const QString &titolo, int banda, char tipo,
                             int larghezza, const QString &picture)
{
    ui::GridColumn c;
    c.name = griglia + QLatin1String(campo);
    c.field = QString::fromLatin1(campo);
    c.caption = titolo;
    c.band = banda;
    c.type = tipo;
    c.width = larghezza;
    c.readOnly = true;
    if (tipo == 'N') {
        c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        if (!picture.isEmpty()) {
            // Counts the characters after the comma: in "999.999,99" the comma is at 7 and the
            // length is 10, so 10 - 7 - 1 = 2 decimals. Without a comma there are none.
            const int virgola = int(picture.indexOf(u','));
            const int decimali = virgola < 0 ? 0 : int(picture.size()) - virgola - 1;
            c.getText = [picture, decimali](const QVariant &v) {
                return Formatta_picture(v.toDouble(), Formato_picture{.picture = picture, .decimali = decimali})
                    .trimmed();
            };
        }
    }
    return c;
}

ui::GridColumn Colonna_senza_zeri(const QString &griglia, const char *campo, const QString &titolo, int banda,
                                  int larghezza, const QString &picture)
{
    ui::GridColumn c = Colonna_lista(griglia, campo, titolo, banda, 'N', larghezza, picture);
    const int virgola = int(picture.indexOf(u','));
    const int decimali = virgola < 0 ? 0 : int(picture.size()) - virgola - 1;
    c.getText = [picture, decimali](const QVariant &v) {
        return Formatta_picture(v.toDouble(), Formato_picture{.picture = picture, .decimali = decimali, .strip = true})
            .trimmed();
    };
    return c;
}

// One sum setting serves the group footers and the overall one. Testo_somma is called with its
// default of two decimals, so a quantity column that needs three must set summaryText again after
// this call.
void Piede_somma(ui::GridColumn &c)
{
    c.footerSummary = c.groupSummary = ui::Summary::Sum;
    c.summaryText = [](double x) { return Testo_somma(x); };
    c.footerColor = Colore_piede_somma();
    c.footerBold = true;
}

void Piede_somma_con_zero(ui::GridColumn &c)
{
    Piede_somma(c);
    // Has to follow Piede_somma, whose text it replaces. Adding 0.0 turns a negative zero into a
    // positive one, so a tiny negative total cannot read "-0,00".
    c.summaryText = [](double x) { return QLocale(QLocale::Italian).toString(Arrotonda(2, x) + 0.0, 'f', 2); };
}

QString Testo_intervallo(const QString &parola, const QString &da, const QString &a)
{
    if (!da.isEmpty() && !a.isEmpty())
        return parola + QStringLiteral(" dal ") + da + QStringLiteral(" al ") + a;
    if (!da.isEmpty())
        return parola + QStringLiteral(" dal ") + da;
    if (!a.isEmpty())
        return parola + QStringLiteral(" fino al ") + a;
    return {};
}

QString Testo_periodo(const QDate &dal, const QDate &al)
{
    return Testo_intervallo(QStringLiteral("Periodo"), dal.isValid() ? Data_testo(dal) : QString(),
                            al.isValid() ? Data_testo(al) : QString());
}

// The group model works on the row model, so the row model is built first and, being the member
// declared first, is destroyed last. The grid is created under parent and is not deleted by this
// class.
Lista_selezione::Lista_selezione(QWidget *parent, const QString &nome, std::vector<ui::GridColumn> colonne,
                                 std::vector<ui::GridBand> bande)
{
    m_righe = std::make_unique<ui::RowsetModel>(std::move(colonne));
    m_gruppi = std::make_unique<ui::GroupModel>(*m_righe, std::vector<int>{});
    griglia = new ui::DataGrid(parent, nome);
    griglia->setGridModel(m_gruppi.get());
    griglia->setBands(std::move(bande));
    griglia->setFooterVisible(true);
    griglia->setGroupPanelVisible(true);
}

void Lista_selezione::Piedi_gruppo(const QColor &colore)
{
    m_gruppi->setGroupFooterColor(colore);
    m_gruppi->setGroupFooters(true);
}

void Lista_selezione::Rendi_modificabile()
{
    m_gruppi->setEditableSource(m_righe.get());
}

// Takes the model away from the grid before the members that own both models are destroyed, so the
// grid is not left pointing at freed memory. The grid must still exist here: this object has to go
// before it does.
Lista_selezione::~Lista_selezione()
{
    griglia->setGridModel(nullptr);
}

int Lista_selezione::Colonna(const QString &campo) const
{
    return m_righe->columnIndex(campo);
}

// A store installed by Mostra is let go before the new rows are set. Regrouping needs those rows
// in place, and expanding and moving to the first row need the new groups. The rows are taken in
// the order given; sorting by group happens earlier, in Carica_ordinate.
void Lista_selezione::Carica(std::vector<ui::RowsetModel::Row> righe, const std::vector<int> &gruppi)
{
    m_righe->setStore(nullptr);
    m_righe->setRows(std::move(righe));
    m_gruppi->regroup(gruppi);
    griglia->expandAll();
    Vai_al_primo();
}

// Copies the cells, so the result may change once this returns. Types N and D have their own
// conversion and the rest is read as text, type L included, unlike the overload that reads a work
// table.
void Lista_selezione::Carica(const SqlRowSet &sorgente, const std::vector<int> &gruppi)
{
    std::vector<ui::RowsetModel::Row> righe;
    righe.reserve(size_t(sorgente.recordCount()));
    std::vector<int> campi;
    for (const ui::GridColumn &col : m_righe->columns())
        campi.push_back(sorgente.columnIndex(col.field.toStdString()));
    const auto &colonne = m_righe->columns();
    for (int i = 0; i < sorgente.recordCount(); ++i) {
        ui::RowsetModel::Row r;
        r.recno = uint32_t(i + 1); // the row's place in the result, from 1: its identity
        for (size_t k = 0; k < colonne.size(); ++k) {
            const SqlValue &v = sorgente.valueAt(i, campi[k]);
            if (colonne[k].type == 'N')
                r.values.emplace_back(v.toDouble());
            else if (colonne[k].type == 'D')
                r.values.emplace_back(SqlRowSet::dateOf(v));
            else
                r.values.emplace_back(SqlRowSet::textOf(v));
        }
        righe.push_back(std::move(r));
    }
    Carica_ordinate(std::move(righe), gruppi);
}

namespace {

// A result read in place: the grid's columns by field and type, the rows in
// the order of the groups (stable), each row's identity its place in the
// result from 1.
class Righe_risultato final : public ui::RowStore
{
public:
    // Builds m_ordine, which maps a shown row to its position in the result. With one group column
    // holding B, A, B the order becomes 1, 0, 2, so the first shown row is position 1 and its
    // recno is 2.
    Righe_risultato(const SqlRowSet &sorgente, const std::vector<ui::GridColumn> &colonne,
                    const std::vector<int> &gruppi)
        : m_sorgente(sorgente)
    {
        for (const ui::GridColumn &c : colonne) {
            m_campi.push_back(sorgente.columnIndex(c.field.toStdString()));
            m_tipi.push_back(c.type);
        }
        m_ordine.resize(size_t(sorgente.recordCount()));
        for (size_t i = 0; i < m_ordine.size(); ++i)
            m_ordine[i] = uint32_t(i);
        if (gruppi.empty())
            return;
        std::vector<int> chiavi;
        for (int g : gruppi)
            chiavi.push_back(g >= 0 && size_t(g) < m_campi.size() ? m_campi[size_t(g)] : -1);
        // Texts by their UTF-8 bytes (the order of their characters), numbers
        // by value, the empty first.
        auto confronta = [this](int x, int y, int c) {
            const std::string_view tx = m_sorgente.textAt(x, c), ty = m_sorgente.textAt(y, c);
            if (!tx.empty() && !ty.empty())
                return tx.compare(ty);
            const SqlValue &a = m_sorgente.valueAt(x, c);
            const SqlValue &b = m_sorgente.valueAt(y, c);
            // Reached with text cells when at least one of the two views was empty. An empty
            // string compares below a non-empty one, which puts the empty texts first.
            if (a.type == SqlValue::Text && b.type == SqlValue::Text)
                return a.s.compare(b.s);
            const bool na = a.type == SqlValue::Integer || a.type == SqlValue::Real,
                       nb = b.type == SqlValue::Integer || b.type == SqlValue::Real;
            if (na && nb)
                return a.toDouble() < b.toDouble() ? -1 : (b.toDouble() < a.toDouble() ? 1 : 0);
            return QString::compare(SqlRowSet::textOf(a), SqlRowSet::textOf(b));
        };
        // The first group column that differs decides; later ones count within equal values. Rows
        // equal on all of them keep the order of the result, because the sort is stable and the
        // comparison answers false.
        std::stable_sort(m_ordine.begin(), m_ordine.end(), [&](uint32_t x, uint32_t y) {
            for (int c : chiavi) {
                const int d = confronta(int(x), int(y), c);
                if (d != 0)
                    return d < 0;
            }
            return false;
        });
    }
    int count() const override { return int(m_ordine.size()); }
    QVariant value(int row, int column) const override
    {
        switch (m_tipi[size_t(column)]) {
        case 'N':
            return number(row, column);
        case 'D':
            return SqlRowSet::dateOf(cella(row, column));
        default:
            if (const std::string_view t = m_sorgente.textAt(int(m_ordine[size_t(row)]), m_campi[size_t(column)]);
                !t.empty())
                return QString::fromUtf8(t.data(), qsizetype(t.size()));
            return SqlRowSet::textOf(cella(row, column));
        }
    }
    double number(int row, int column) const override
    {
        return m_sorgente.numberAt(int(m_ordine[size_t(row)]), m_campi[size_t(column)]);
    }
    uint32_t recno(int row) const override { return m_ordine[size_t(row)] + 1; }

private:
    const SqlValue &cella(int row, int column) const
    {
        return m_sorgente.valueAt(int(m_ordine[size_t(row)]), m_campi[size_t(column)]);
    }
    // Held by reference. Field positions and row order are worked out once, in the constructor, so
    // a result cleared or reloaded while this store is in use would no longer match them.
    const SqlRowSet &m_sorgente;
    std::vector<int> m_campi;
    std::vector<char> m_tipi;
    std::vector<uint32_t> m_ordine;
};

} // namespace

// The group model gets gruppi in both cases; ordine_righe just withholds it from the sort, so
// groups arriving as B, B, A stay that way instead of becoming A, B, B. The columns' fields are
// read while the store is built, so a field changed later counts from the next call.
void Lista_selezione::Mostra(const SqlRowSet &sorgente, const std::vector<int> &gruppi, bool ordine_righe)
{
    m_righe->setStore(
        std::make_shared<Righe_risultato>(sorgente, m_righe->columns(), ordine_righe ? std::vector<int>{} : gruppi));
    m_gruppi->regroup(gruppi);
    griglia->expandAll();
    Vai_al_primo();
}

void Lista_selezione::Carica_ordinate(std::vector<ui::RowsetModel::Row> righe, const std::vector<int> &gruppi)
{
    // Groups in ascending order of their values, whatever the source's order.
    if (!gruppi.empty())
        std::stable_sort(righe.begin(), righe.end(), [&gruppi](const auto &x, const auto &y) {
            for (int c : gruppi) {
                const int d = QString::compare(x.values.at(size_t(c)).toString(), y.values.at(size_t(c)).toString());
                if (d != 0)
                    return d < 0;
            }
            return false;
        });
    Carica(std::move(righe), gruppi);
}

void Lista_selezione::Carica(Tabella &tabella, const std::vector<int> &gruppi, const std::function<bool()> &prendi)
{
    std::vector<ui::RowsetModel::Row> righe;
    righe.reserve(tabella.RecCount());
    const auto &colonne = m_righe->columns();
    std::vector<std::string> campi;
    // A field the table lacks leaves an empty name in its place. The loop then adds an empty value
    // for it, which keeps values and columns at matching positions.
    for (const ui::GridColumn &col : colonne)
        campi.push_back(tabella.FieldNum(col.field.toStdString()) > 0 ? col.field.toStdString() : std::string());
    for (tabella.GoTop(); !tabella.Eof(); tabella.Skip()) {
        // prendi gets no argument, so it has to judge the record the table is on. A refused record
        // is still passed, since continue runs the Skip in the loop header.
        if (prendi && !prendi())
            continue;
        ui::RowsetModel::Row r;
        r.recno = tabella.RecNo();
        for (size_t k = 0; k < colonne.size(); ++k) {
            const std::string &f = campi[k];
            if (f.empty())
                r.values.emplace_back();
            else if (colonne[k].type == 'N')
                r.values.emplace_back(tabella.GetDouble(f));
            else if (colonne[k].type == 'D')
                r.values.emplace_back(tabella.GetDate(f));
            else if (colonne[k].type == 'L')
                r.values.emplace_back(tabella.GetLogical(f));
            else
                r.values.emplace_back(tabella.GetTrimString(f));
        }
        righe.push_back(std::move(r));
    }
    tabella.GoTop();
    Carica_ordinate(std::move(righe), gruppi);
}

void Lista_selezione::Vai_al_primo()
{
    // The first row, on its first shown column.
    if (m_gruppi->rowCount() > 0) {
        // The first column of the model can be hidden or moved, so the grid is asked for the
        // visible ones in their order; position 0 is the fallback when none is visible.
        const std::vector<int> mostrate = griglia->visibleColumnsInOrder();
        griglia->setCurrentIndex(m_gruppi->index(0, mostrate.empty() ? 0 : mostrate.front()));
    }
    griglia->scrollToTop();
}

void Lista_selezione::Al_primo()
{
    Vai_al_primo();
    griglia->setFocus();
}

void Lista_selezione::Svuota()
{
    m_righe->setStore(nullptr);
    m_righe->setRows({});
    m_gruppi->regroup({});
}

// Sets the colour of all columns in both models, so a colour given earlier to another column is
// cleared in the same pass. An invalid QColor is the plain look, and -1 matches no column.
void Lista_selezione::Colora_colonna(int colonna, const QColor &colore)
{
    for (ui::GridModel *m : {static_cast<ui::GridModel *>(m_righe.get()), static_cast<ui::GridModel *>(m_gruppi.get())})
        for (size_t i = 0; i < m->columns().size(); ++i)
            m->columns()[i].color = int(i) == colonna ? colore : QColor();
}

// modifica runs twice, once on the row model's column and once on the group model's, so it must
// set values rather than toggle or add to them. A position outside the columns is ignored.
void Lista_selezione::Modifica_colonna(int colonna, const std::function<void(ui::GridColumn &)> &modifica)
{
    for (ui::GridModel *m : {static_cast<ui::GridModel *>(m_righe.get()), static_cast<ui::GridModel *>(m_gruppi.get())})
        if (colonna >= 0 && size_t(colonna) < m->columns().size())
            modifica(m->columns()[size_t(colonna)]);
}

// Reads the row model rather than the group model, so the grid's grouping rows stay out of the
// print. Values are added in the order of campi, which ties them to their fields.
std::unique_ptr<report::MemoryPipeline> Lista_selezione::Pipeline(const QString &nome) const
{
    QStringList campi;
    for (const ui::GridColumn &c : m_righe->columns())
        campi << c.field;
    auto p = std::make_unique<report::MemoryPipeline>(nome, campi);
    for (int r = 0; r < m_righe->size(); ++r) {
        std::vector<XValue> v;
        for (size_t i = 0; i < m_righe->columns().size(); ++i) {
            const QVariant x = m_righe->value(r, int(i));
            switch (m_righe->columns()[i].type) {
            case 'N':
                v.push_back(XValue::number(x.toDouble()));
                break;
            case 'D':
                v.push_back(x.toDate().isValid() ? XValue::date(x.toDate()) : XValue::text(QString()));
                break;
            default:
                v.push_back(XValue::text(x.toString()));
            }
        }
        p->addRow(std::move(v));
    }
    return p;
}

bool Stampa_lista(report::Report &r, report::Pipeline &righe, Tabella &ditta,
                  const std::vector<std::pair<QString, QString>> &etichette, bool margini, const QString &pdf)
{
    for (const auto &[nome, testo] : etichette)
        Imposta_elemento_report(r, nome, testo, Elemento_label);
    if (margini)
        Margini_postazione(r);
    ditta.Refresh();
    ditta.GoTop();
    auto pd = report::tablePipeline(QStringLiteral("PP_DITTA"), ditta, true);
    // The company pipeline keeps the tag the form gave its declaration.
    for (const report::PipelineDecl &d : r.layout().pipelines)
        if (d.name.compare(pd->name(), Qt::CaseInsensitive) == 0)
            pd->tag = d.tag;
    // pd is freed on return, so both pipelines are detached whatever the outcome of the print. A
    // return added between attach and detach would leave the report with a dead pipeline.
    r.attach(&righe);
    r.attach(pd.get());
    QString errore;
    const bool ok = pdf.isEmpty() ? r.print(&errore) : Report_in_pdf(r, pdf);
    r.detach(&righe);
    r.detach(pd.get());
    if (!ok && !errore.isEmpty())
        Mostra_messaggio(errore);
    return ok;
}

// Relies on showDesigner returning after the designer is closed: pd and pb are locals, detached
// before they are freed. righe may be null and stays the caller's.
void Disegna_lista(report::Report &r, report::Pipeline *righe, Tabella &ditta, Tabella *banche, uint32_t conto)
{
    ditta.Refresh();
    ditta.GoTop();
    auto pd = report::tablePipeline(QStringLiteral("PP_DITTA"), ditta, true);
    r.attach(pd.get());
    std::unique_ptr<report::Pipeline> pb;
    if (banche) {
        banche->Refresh();
        banche->SetOrder(0);
        if (conto > 0)
            banche->Go(conto);
        else
            banche->GoTop();
        pb = report::tablePipeline(QStringLiteral("PP_BANCA"), *banche, true);
        r.attach(pb.get());
    }
    if (righe)
        r.attach(righe);
    r.showDesigner(true);
    if (righe)
        r.detach(righe);
    if (pb)
        r.detach(pb.get());
    r.detach(pd.get());
}

// Unlike Disegna_lista this returns with the designer still open, so the pipelines move to storage
// that lasts until it closes. When a window is open already, the pipelines passed in are freed on
// return without being attached.
void Disegna_lista_aperta(report::Report &r, std::vector<std::unique_ptr<report::Pipeline>> righe, Tabella &ditta)
{
    if (r.openDesignerWindow()) {
        r.openDesigner();
        return;
    }
    ditta.Refresh();
    ditta.GoTop();
    righe.push_back(report::tablePipeline(QStringLiteral("PP_DITTA"), ditta, true));
    auto tenute = std::make_shared<std::vector<std::unique_ptr<report::Pipeline>>>();
    for (auto &p : righe)
        if (p) {
            r.attach(p.get());
            tenute->push_back(std::move(p));
        }
    // Detaches before freeing, so the report keeps no pointer to a dead pipeline. The callback
    // refers to r, so the report must outlive the designer or close it while being destroyed.
    r.openDesigner([&r, tenute] {
        for (const auto &p : *tenute)
            r.detach(p.get());
        tenute->clear();
    });
}

ui::ToolButton *Pulsante_modello(QWidget *pagina, const char *nome, const QString &suggerimento)
{
    auto *b = new ui::ToolButton(QStringLiteral("..."), pagina, QString::fromLatin1(nome));
    b->setToolTip(suggerimento);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

std::vector<XValue> Valori_record_stampa(const Tabella &t)
{
    std::vector<XValue> v;
    for (const DbfField &f : t.Fields()) {
        if (f.type == 'N')
            v.push_back(XValue::number(t.GetDouble(f.name)));
        else if (f.type == 'D')
            v.push_back(XValue::date(t.GetDate(f.name)));
        else if (f.type == 'L')
            v.push_back(XValue::logical(t.GetLogical(f.name)));
        else
            v.push_back(XValue::text(t.GetTrimString(f.name)));
    }
    return v;
}

QSpinBox *Spin_anno(QWidget *pagina)
{
    auto *anno = new QSpinBox(pagina);
    anno->setObjectName(QStringLiteral("dxSE_ANNO"));
    // Locking the inner line edit stops typing but leaves the arrows working; making the spin box
    // itself read-only would disable the arrows as well.
    if (auto *e = anno->findChild<QLineEdit *>())
        e->setReadOnly(true);
    anno->setRange(1900, 2999);
    anno->setMinimumWidth(anno->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 40);
    return anno;
}

// With esito 0 and lista false nothing is touched, so the typed code is still in the field when
// the caller opens the list. With esito 0 and lista true both are cleared and the answer is true.
bool Mostra_codice_cercato(int esito, bool lista, QLineEdit *campo, QLabel *descrizione, const QString &trovato,
                           const QString &testo)
{
    if (esito > 0) {
        campo->setText(trovato);
        descrizione->setText(testo);
    } else if (!lista) {
        return false;
    } else {
        campo->clear();
        descrizione->clear();
    }
    // A list leaves the focus on its field; a silent check lets it go on.
    if (lista)
        campo->setFocus();
    return true;
}

// The rows of a work table for a print, every field as a column; prendi
// chooses the rows (all when empty).
std::unique_ptr<report::MemoryPipeline> Righe_tabella_stampa(Tabella &t, const std::function<bool()> &prendi,
                                                             const QString &nome,
                                                             const std::vector<Colonna_calcolata> &calcolate)
{
    QStringList colonne;
    for (const DbfField &f : t.Fields())
        colonne << QString::fromStdString(f.name);
    for (const Colonna_calcolata &c : calcolate)
        colonne << c.nome;
    auto righe = std::make_unique<report::MemoryPipeline>(nome, colonne);
    // prendi and the calculated columns get no argument: they work on the record the loop has
    // reached. The table is left past its last record, not back at the top.
    for (t.GoTop(); !t.Eof(); t.Skip(1)) {
        if (prendi && !prendi())
            continue;
        std::vector<XValue> v = Valori_record_stampa(t);
        for (const Colonna_calcolata &c : calcolate)
            v.push_back(c.valore());
        righe->addRow(std::move(v));
    }
    return righe;
}

} // namespace vorn
