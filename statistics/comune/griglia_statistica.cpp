/*
 * Prepares a grouped grid as a list of column records, then fits it to each result at load time.
 * The static builders return columns for the caller to put in Impostazioni, and the constructor
 * places the level columns ahead of them. Carica depends on those positions: index 0 is the detail
 * level, 1 to 4 the hidden group levels. Rows are read by reference, so Carica and Svuota empty
 * the list before they release the result behind it.
 */
#include "statistics/comune/griglia_statistica.h"

#include "selezioni/lista_selezione.h"

#include "lib/controlli/conversioni.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/grid.h"

namespace vorn {

namespace {

// Entry i is the field of level i + 1, which is also grid column i + 1.
const char *const kLivelli[] = {"GR1", "GR2", "GR3", "GR4"};

// Name and field are passed apart because column 0 keeps one name while Carica points its field at
// a different level.
ui::GridColumn Colonna_livello(const QString &griglia, const QString &nome, const char *campo, int larghezza)
{
    ui::GridColumn c;
    c.name = griglia + nome;
    c.field = QString::fromLatin1(campo);
    c.width = larghezza;
    c.readOnly = true;
    c.headerAlignment = Qt::AlignCenter;
    c.summaryText = [](double x) { return QString::number(qint64(x)); };
    return c;
}

} // namespace

QString Testo_importo_statistica(double x)
{
    // Trimming drops the padding of the fixed picture, so a zero, blank in this picture, comes out
    // as an empty string.
    return Formatta_picture(x, Formato_picture{.picture = QStringLiteral("@ZE 999.999.999,99"), .decimali = 2})
        .trimmed();
}

ui::GridColumn Griglia_statistica::Importo(const char *campo, const QString &titolo, int banda, const QString &picture)
{
    ui::GridColumn c = Colonna_lista(QString(), campo, titolo, banda, 'N', 100, picture);
    c.headerAlignment = Qt::AlignCenter;
    Piede_somma(c);
    // The decimals are the characters after the comma: the default picture has 18 with the comma
    // at index 15, so 18 - 15 - 1 = 2. Without a comma the result is 0.
    const int virgola = int(picture.indexOf(u','));
    const int decimali = virgola < 0 ? 0 : int(picture.size()) - virgola - 1;
    // "#,0.00;-#,0.00; ": a footer sum is not held to the cells' picture
    // (a total past its digits would not fit); a count "#0;-#0; ", without
    // the thousands' points.
    if (decimali == 0)
        c.summaryText = [](double x) {
            // Zero is tested after rounding, so 0.4 prints blank just as 0 does.
            const qint64 n = qRound64(x);
            return n == 0 ? QString() : QString::number(n);
        };
    else
        c.summaryText = [decimali](double x) { return Testo_somma(x, decimali); };
    return c;
}

ui::GridColumn Griglia_statistica::Rapporto(const char *campo, const QString &titolo, int banda, QStringList somme,
                                            std::function<double(const std::vector<double> &)> formula,
                                            std::function<QString(double)> testo)
{
    ui::GridColumn c = Colonna_lista(QString(), campo, titolo, banda, 'N', 80);
    c.headerAlignment = Qt::AlignCenter;
    c.getText = [testo](const QVariant &v) { return testo(v.toDouble()); };
    c.summaryText = testo;
    c.groupSummary = c.footerSummary = ui::Summary::Computed;
    c.summaryFields = std::move(somme);
    // The ratio is taken on the sums, in the order of somme: with a plain quotient, rows 10/100
    // and 10/20 give 20/120, not 0.1 + 0.5. A zero divisor is left to the formula.
    c.summaryFromFieldSums = [formula](const std::vector<double> &s) { return QVariant(formula(s)); };
    // Money green from 0 up, cream below.
    auto colore = [](double v) { return v < 0 ? Colore_piede_rapporto() : Colore_piede_somma(); };
    c.summaryColor = [colore](const QVariant &v) { return v.isValid() ? colore(v.toDouble()) : QColor(); };
    c.footerBold = true;
    return c;
}

ui::GridColumn Griglia_statistica::Conteggio(const char *campo, const QString &titolo, int banda, int larghezza)
{
    ui::GridColumn c = Colonna_lista(QString(), campo, titolo, banda, 'C', larghezza);
    c.groupSummary = ui::Summary::Count;
    c.summaryText = [](double x) { return QString::number(qint64(x)); };
    return c;
}

Griglia_statistica::Griglia_statistica(QWidget *parent, Impostazioni imp) : m_ordine_righe(imp.ordine_righe)
{
    std::vector<ui::GridColumn> colonne;
    colonne.push_back(Colonna_livello(imp.nome, QStringLiteral("GR"), "GR1", imp.larghezza_livelli));
    for (int i = 0; i < 4; ++i) {
        ui::GridColumn c =
            Colonna_livello(imp.nome, QString::fromLatin1(kLivelli[i]), kLivelli[i], imp.larghezza_livelli);
        c.visible = false;
        c.canHide = false;
        c.groupColor = imp.colore_gruppi;
        colonne.push_back(std::move(c));
    }
    for (ui::GridColumn &c : imp.colonne) {
        // The name is rebuilt from the field, replacing any name the caller set, so two columns on
        // one field would share a name.
        c.name = imp.nome + c.field;
        colonne.push_back(std::move(c));
    }
    std::vector<ui::GridBand> bande{{imp.banda_livelli}};
    for (ui::GridBand &b : imp.bande)
        bande.push_back(std::move(b));
    m_lista = std::make_unique<Lista_selezione>(parent, imp.nome, std::move(colonne), std::move(bande));
    m_lista->griglia->setGroupPanelVisible(false);
}

// Defined here because the header only forward declares the types held by the unique_ptr members.
Griglia_statistica::~Griglia_statistica() = default;

ui::DataGrid *Griglia_statistica::griglia() const
{
    return m_lista->griglia;
}

void Griglia_statistica::Carica(const SqlRowSet &righe, const QStringList &titoli)
{
    // A result held before goes once the grid reads another.
    if (m_righe && &righe != m_righe.get()) {
        // The list still reads the old rows, so it is emptied before they are freed.
        m_lista->Svuota();
        m_righe.reset();
    }
    // An empty title list counts as one level, and titles past the fourth are ignored.
    m_livelli = std::clamp(int(titoli.size()), 1, 4);
    // Column 0 shows the last level; the upper ones are the groups.
    m_lista->Modifica_colonna(0, [&](ui::GridColumn &c) {
        // With three titles column 0 reads GR3, and columns 1 and 2 become the groups.
        c.field = QString::fromLatin1(kLivelli[m_livelli - 1]);
        c.caption = titoli.value(m_livelli - 1);
    });
    std::vector<int> gruppi;
    for (int i = 0; i < 4; ++i) {
        m_lista->Modifica_colonna(i + 1, [&](ui::GridColumn &c) { c.caption = titoli.value(i); });
        if (i < m_livelli - 1)
            gruppi.push_back(i + 1);
    }
    // Read in place: the result stays the frame's, held once.
    m_lista->Mostra(righe, gruppi, m_ordine_righe);
    for (int i = 1; i <= 4; ++i)
        m_lista->griglia->setColumnVisible(i, false);
    // The level names whole, of the rows and of the groups, at least as
    // wide as designed.
    m_lista->griglia->fitColumnToContents(0);
    m_lista->griglia->gridModel()->headerDataChanged(Qt::Horizontal, 0,
                                                     m_lista->griglia->gridModel()->columnCount() - 1);
}

void Griglia_statistica::Carica(SqlRowSet &&righe, const QStringList &titoli)
{
    m_lista->Svuota();
    // The assignment destroys the previous result, hence the Svuota before it. The call below gets
    // the address of m_righe itself, so the other overload does not release it.
    m_righe = std::make_unique<SqlRowSet>(std::move(righe));
    Carica(*m_righe, titoli);
}

void Griglia_statistica::Svuota()
{
    m_lista->Svuota();
    m_righe.reset();
}

void Griglia_statistica::Somme_da_livello(const QString &campo, int livello)
{
    m_lista->Modifica_colonna(m_lista->Colonna(campo), [livello](ui::GridColumn &c) {
        // Bit n stands for nesting level n: livello 2 clears bits 0 and 1 and keeps the rest. The
        // cap at 31 keeps the shift within the width of the mask.
        c.summaryLevels = livello <= 0 ? ~0u : (~0u << unsigned(std::min(livello, 31)));
    });
}

void Griglia_statistica::Intesta_colonna(const QString &campo, const QString &titolo, bool visibile)
{
    const int k = m_lista->Colonna(campo);
    m_lista->Modifica_colonna(k, [&titolo](ui::GridColumn &c) { c.caption = titolo; });
    m_lista->griglia->setColumnVisible(k, visibile);
    m_lista->griglia->gridModel()->headerDataChanged(Qt::Horizontal, k, k);
    // The heading given at run time whole, and the cells under it.
    m_lista->griglia->fitColumnToContents(k);
}

void Griglia_statistica::Espandi()
{
    m_lista->griglia->expandAll();
}

void Griglia_statistica::Comprimi()
{
    m_lista->griglia->collapseAll();
}

} // namespace vorn
