/*
 * Builds a lookup list from column descriptions supplied by the caller and returns what
 * Esegui_lista yields for the table it runs on. Mostra_lista_generica creates the form, runs it
 * and frees it. The constructor keeps a copy of the parameters in m_parametri, which Colonne turns
 * into grid columns, Valore_cella searches for computed values and Tasto_form indexes by the
 * focused column. That index is right only while the grid holds the columns in the caller's order.
 * Colonne also needs Tabella_lista to be set, since it reads field types from the table.
 */
#include "lists/u_listanew.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSplitter>

#include <algorithm>

namespace vorn {

TFM_LISTANEW *FM_LISTANEW = nullptr;
const QString TFM_LISTANEW::Testo_stato_lista = QStringLiteral(" [Invio] Conferma - [Esc] Abbandona");

namespace {

const QString kRecord = QStringLiteral("RECORD");
constexpr int kAltezzaRisultatoGenerica = 271;

// Both the order and the name must match: a field called RECORD with order 2 is formatted as an
// ordinary column.
bool Colonna_record(const Colonna_lista_generica &c)
{
    return c.ordine == -1 && c.campo.trimmed().compare(kRecord, Qt::CaseInsensitive) == 0;
}

// Numbers through the picture of their decimals; zero shows blank.
QString Testo_numero(const QVariant &v, int formato)
{
    const double x = v.toDouble();
    switch (formato) {
    case 10:
        return Formatta_picture(x, {.picture = QStringLiteral("@ZE 999999999")});
    case 2:
        return Formatta_picture(x, {.picture = QStringLiteral("@ZE 999.999.999,99"), .decimali = 2});
    case 3:
        return Formatta_picture(x, {.picture = QStringLiteral("@ZE 999.999.999,999"), .decimali = 3, .strip = true});
    case 4:
        return Formatta_picture(x, {.picture = QStringLiteral("@ZE 999.999.999,9999"), .decimali = 4, .strip = true});
    // One decimal ends up here, as do five: 12.5 becomes "12.5", with at most 15 significant
    // digits.
    default:
        // Other decimals keep the field's own text, its comma turned into a point.
        return QString::number(x, 'g', 15);
    }
}

} // namespace

int TFM_LISTANEW::Larghezza_finestra(int colonne)
{
    // Widths adding up to 200 give 235, raised to 344; 500 gives 535; from 765 upward the result
    // is exactly 800, which Mostra_form takes as the sign of a wide list.
    const int w = std::clamp(colonne + 35, 344, 850);
    return w >= 800 ? 800 : w;
}

TFM_LISTANEW::TFM_LISTANEW(QWidget *owner, const Parametri_lista &p)
    : Lista_base(owner, {QStringLiteral("TFM_LISTANEW"), QStringLiteral(" ") + p.titolo, QString(), QString(),
                         Testo_stato_lista}),
      m_parametri(p)
{
    MENU_GRIGLIA->hide();
    TB_BARRE->hide();
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    DBG_LIS->setObjectName(QStringLiteral("DBGLISTA"));
    Colora_riga_corrente();
    // The search result sits below the list.
    SPLITTER_SQL->addWidget(DBG_SQL);
    Filtro_seek = p.filtro_seek;
    Filtro_sql = p.filtro_sql;
    int somma = 0;
    for (const Colonna_lista_generica &c : p.colonne)
        somma += c.larghezza;
    resize(Larghezza_finestra(somma), 600);
}

std::vector<ui::GridColumn> TFM_LISTANEW::Colonne() const
{
    static const QRegularExpression riferimento(QStringLiteral("\\[(\\d+)\\]"));
    std::vector<ui::GridColumn> colonne;
    // Counts from 1, so that [2] in a caller's key expression and the name DBGLISTA2 both mean the
    // second column.
    int n = 0;
    for (const Colonna_lista_generica &c : m_parametri.colonne) {
        ++n;
        ui::GridColumn g;
        g.name = QStringLiteral("DBGLISTA") + QString::number(n);
        g.field = c.campo.trimmed().toUpper();
        g.caption = c.didascalia.toLower();
        g.headerAlignment = Qt::AlignCenter;
        g.width = c.larghezza;
        g.fontColor = c.ordine > 0 ? QColor(Qt::black) : QColor(128, 0, 0);
        if (c.ordine != 0) {
            // The list's key syntax: "NN+expr", a column referred to by its name.
            QString chiave = c.chiave;
            chiave.replace(riferimento, QStringLiteral("[DBGLISTA\\1]"));
            // With order 3 and the key "UPPER([2])" the seek key becomes "03+UPPER([DBGLISTA2])";
            // order -1 gives the prefix "-1+" instead.
            g.seekKey =
                (c.ordine == -1 ? QStringLiteral("-1") : Numero_con_zeri(c.ordine, 2)) + QLatin1Char('+') + chiave;
            g.tag = 1;
        }
        int formato = -1;
        const int f = Tabella_lista->FieldNum(g.field.toStdString());
        // A name the table lacks, such as that of a computed column, counts as character, so it
        // gets no number picture.
        const char tipo = f ? Tabella_lista->FieldType(f) : 'C';
        if (Colonna_record(c)) {
            formato = 10;
            g.alignment = Qt::AlignRight | Qt::AlignVCenter;
        } else if (tipo == 'N') {
            const int decimali = Tabella_lista->FieldDecimals(f);
            // Zero decimals are stored as 10, the value for which Testo_numero uses the
            // whole-number picture.
            formato = decimali == 0 ? 10 : decimali;
            g.alignment = Qt::AlignRight | Qt::AlignVCenter;
        } else if (tipo == 'D') {
            g.alignment = Qt::AlignCenter;
        }
        if (formato >= 0)
            g.getText = [formato](const QVariant &v) { return Testo_numero(v, formato); };
        colonne.push_back(std::move(g));
    }
    return colonne;
}

QVariant TFM_LISTANEW::Valore_cella(const QString &campo) const
{
    // A computed column wins over a table field of the same name. Its callback is skipped at end
    // of file, where there is no record to read.
    for (const Colonna_lista_generica &c : m_parametri.colonne)
        if (c.calcolo && c.campo.trimmed().compare(campo, Qt::CaseInsensitive) == 0)
            return Tabella_lista->Eof() ? QString() : c.calcolo(*Tabella_lista);
    // A real RECORD field takes precedence over the record number. The exact comparison fits the
    // upper-case field names that Colonne produces.
    if (campo == kRecord && Tabella_lista->FieldNum("RECORD") == 0)
        return Tabella_lista->Eof() ? QVariant() : QVariant(double(Tabella_lista->RecNo()));
    return Lista_base::Valore_cella(campo);
}

// Space on a seek column starts the box from the cell's value, whatever the
// field's type; the record-number column starts empty.
bool TFM_LISTANEW::Tasto_form(ui::DataGrid *griglia, QKeyEvent *e)
{
    if (griglia != DBG_LIS || e->key() != Qt::Key_Space || (e->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier ||
        !Tabella_lista || Tabella_lista->Eof())
        return false;
    const int colonna = DBG_LIS->focusedColumn();
    if (colonna < 0 || size_t(colonna) >= m_parametri.colonne.size())
        return false;
    const Colonna_lista_generica &c = m_parametri.colonne[size_t(colonna)];
    const std::string campo = c.campo.trimmed().toUpper().toStdString();
    const int f = Tabella_lista->FieldNum(campo);
    if (c.ordine == 0 || Colonna_record(c) || f == 0 || Tabella_lista->FieldType(f) == 'C')
        return false; // the skeleton's own rule
    QString inizio;
    switch (Tabella_lista->FieldType(f)) {
    case 'N':
        // A value of 12.5 is offered as "12,5", with a decimal comma.
        inizio = QString::number(Tabella_lista->GetDouble(campo), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
        break;
    case 'D':
        inizio = Tabella_lista->GetDateString(campo);
        break;
    default:
        inizio = Tabella_lista->GetTrimString(campo).trimmed();
        break;
    }
    DBG_LIS->openInputBox(ui::DataGrid::InputMode::Seek, inizio, -1);
    return true;
}

void TFM_LISTANEW::Mostra_form()
{
    // Wide lists keep their widths and scroll; narrow ones fit the window.
    DBG_LIS->header()->setStretchLastSection(width() < 800);
}

void TFM_LISTANEW::Misura_ricerca()
{
    if (!DBG_SQL->isVisible())
        return;
    // With 600 pixels of height and a 5 pixel handle, the list gets 324 and the result 271. When
    // the height is too small for both, the list still asks for 1 pixel, because a size of 0 would
    // collapse it.
    const int totale = SPLITTER_SQL->height() - SPLITTER_SQL->handleWidth();
    SPLITTER_SQL->setSizes({std::max(1, totale - kAltezzaRisultatoGenerica), kAltezzaRisultatoGenerica});
}

int Mostra_lista_generica(Tabella &tabella, const Parametri_lista &parametri)
{
    Crea_lista(FM_LISTANEW, parametri);
    const int scelto = Esegui_lista(*FM_LISTANEW, tabella);
    ui::freeForm(FM_LISTANEW);
    return scelto;
}

} // namespace vorn
