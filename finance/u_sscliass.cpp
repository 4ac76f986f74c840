/*
 * Selects the cheques of one section, customers or suppliers, lists them in a grid that can be
 * grouped, prints or exports them, and records the collection of those ticked on a second page.
 * Esegui turns the fields into criteria, has the selection written to two work tables and reads it
 * back into m_lista and m_incasso, from which Mostra_lista and Mostra_incasso fill the grids.
 * m_incasso and m_segnati run parallel by index; whatever ticks a row or dates it also updates
 * d->assxinc, and m_totale follows the ticks. TB_CONFINCClick passes the ticked rows on to be
 * recorded in the archive and reloads both lists from the work tables. The section is fixed when
 * the form is built, so Imposta_sezione must come before the constructor.
 */
#include "finance/u_sscliass.h"

#include "finance/colonne_finanza.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/tasti_griglia.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/expr.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_model.h"

#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QTimer>
#include <QVBoxLayout>

namespace vorn {

TFM_SSCLIASS *FM_SSCLIASS = nullptr;

namespace {

// Section for the next form to be built. The constructor copies it into m_sezione, so a later
// change does not reach a form already open.
QString g_sezione = QStringLiteral("C");

// The position in this array becomes tipo_lista, so the order carries meaning: 0 to 4 are plain
// lists, 5 to 7 are grouped by Mostra_lista. A new entry needs its place in kIntestazioni too, and
// in kGruppi if it groups.
const char *const kTipi_lista[] = {
    "per data assegno", "per ragione sociale",        "per data registrazione",        "per numero assegno",
    "per data incasso", "raggurppa per data assegno", "raggruppa per ragione sociale", "raggruppa per incassato"};
// Headings for the printout, read with the same index as kTipi_lista and without a range check:
// type 6 prints " per cliente ". Both arrays must keep the same length.
const char *const kIntestazioni[] = {" per data assegno ", " per ragione sociale ", " per data registrazione ",
                                     " per numero ",       " per data incasso ",    " per periodo ",
                                     " per cliente ",      " per incassato "};

// Serves the cells, the sums and the status bar alike, so an amount looks the same in all three.
QString importoAssegni(double x)
{
    return Formatta_picture(x, {.picture = QStringLiteral("@ZE 999.999.999,99"), .decimali = 2});
}

QString codiceAssegni(double x)
{
    return Formatta_picture(x, {.picture = QStringLiteral("@ZE 9999"), .decimali = 0});
}

// Amounts "@ZE 999.999.999,99", the account's codes "@ZE 9999".
ui::GridColumn colonnaAssegni(const char *griglia, const char *campo, const QString &titolo, int banda, char tipo,
                              int larghezza)
{
    // The account codes are numeric columns like the amounts, so the field name has to tell them
    // apart; otherwise code 12 would get the amount picture with its two decimals. Columns that
    // are not 'N' get no formatter.
    const bool codice = qstrcmp(campo, "MMCC") == 0 || qstrcmp(campo, "SSSS") == 0;
    return Colonna_finanza(griglia, campo, titolo, banda, tipo, larghezza,
                           tipo != 'N' ? nullptr
                           : codice    ? std::function<QString(double)>(codiceAssegni)
                                       : std::function<QString(double)>(importoAssegni));
}

// Chooses the wording by which ends of the range are valid: both, start alone or end alone. With
// neither the result is empty, so an unused range leaves no trace in the line TB_PRINTClick joins
// from three calls; the two trailing spaces keep the pieces apart.
QString intervalloTesto(const QString &da_al, const QString &dal, const QString &fino, const QDate &da, const QDate &a)
{
    if (da.isValid() && a.isValid())
        return da_al + Data_testo(da) + QStringLiteral(" al ") + Data_testo(a) + QStringLiteral("  ");
    if (da.isValid())
        return dal + Data_testo(da) + QStringLiteral("  ");
    if (a.isValid())
        return fino + Data_testo(a) + QStringLiteral("  ");
    return {};
}

} // namespace

struct TFM_SSCLIASS::Impl
{
    Tabella catalogo{QStringLiteral("TABM2")}, assegni{QStringLiteral("ASSEGNI")}, clienti{QStringLiteral("CLIENTI")},
        ditta{QStringLiteral("DITTA")}, fornitor{QStringLiteral("FORNITOR")};
    Tabella assxcf, assxinc; // the work tables of the list and of the collection page
    // lista holds the rows and gruppi wraps it as the model DBG_ASS shows. incasso is given to
    // DBG_INC directly, so a row number in that grid is also an index into m_incasso and
    // m_segnati.
    ui::RowsetModel *lista = nullptr, *incasso = nullptr;
    ui::GroupModel *gruppi = nullptr;
    report::Report stampa;
    // Any section other than "F" falls to the customers, the same default Imposta_sezione applies.
    Tabella &conti(const QString &sezione) { return sezione == u"F" ? fornitor : clienti; }
};

// Returns the table itself, not a copy: Esegui, Azzera_variabili and TB_CONFINCClick have it
// rewritten and TB_PRINTClick moves its position, so a caller should not count on its record
// across those calls.
Tabella &TFM_SSCLIASS::Lavoro_lista()
{
    return d->assxcf;
}

Tabella &TFM_SSCLIASS::Lavoro_incasso()
{
    return d->assxinc;
}

// Reduces any input to "F" or "C", which lets the rest of the class test for either letter without
// a third case.
void TFM_SSCLIASS::Imposta_sezione(const QString &sezione)
{
    g_sezione = sezione == u"F" ? QStringLiteral("F") : QStringLiteral("C");
}

// Builds the selection fields, the commands and the two result pages, and wires the collection
// grid. The title reads g_sezione and not m_sezione because the base class is initialised before
// the members.
TFM_SSCLIASS::TFM_SSCLIASS(QWidget *owner)
    : Form_selezione(owner, {.nome = QStringLiteral("FM_SSCLIASS"),
                             .titolo = QStringLiteral(" Lista Assegni ") +
                                       (g_sezione == u"F" ? QStringLiteral("Fornitori") : QStringLiteral("Clienti")),
                             .esegui = QStringLiteral(" F10 - Conferma")}),
      d(std::make_unique<Impl>()), m_sezione(g_sezione)
{
    const bool clienti = m_sezione == u"C";
    Righe_date(QStringLiteral("Data registrazione"), ME_DATAINI, "ME_DATAINI", ME_DATAFIN, "ME_DATAFIN");
    Righe_date(QStringLiteral("Data assegno"), ME_SCADINI, "ME_SCADINI", ME_SCADFIN, "ME_SCADFIN");
    Righe_date(QStringLiteral("Data incasso"), ME_INCINI, "ME_INCINI", ME_INCFIN, "ME_INCFIN");
    AE_MMCC = Numero("AE_MMCC", 4);
    AE_SSSS = Numero("AE_SSSS", 4);
    BTR_CONTO = Pulsante_ricerca("BTR_CONTO", QStringLiteral("Ricerca il codice"), [this] { BTR_CONTOClick(); });
    LB_D_CONTO = Descrizione("LB_D_CONTO");
    Riga(clienti ? QStringLiteral("Cliente") : QStringLiteral("Fornitore"), {AE_MMCC, AE_SSSS, BTR_CONTO, LB_D_CONTO});
    ED_NUMERO = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_NUMERO"), 15);
    Riga(QStringLiteral("N° assegno"), {ED_NUMERO});
    CB_INCASSATI = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_INCASSATI"));
    CB_INCASSATI->addItems({QString(), QStringLiteral("no"), QStringLiteral("si")});
    Riga(QStringLiteral("Incassati"), {CB_INCASSATI});
    CB_TIPOLISTA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOLISTA"));
    for (const char *t : kTipi_lista)
        CB_TIPOLISTA->addItem(QString::fromLatin1(t));
    Riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA});
    ProgressBar = Riga_progresso();

    TB_PRINT = Comando("TB_PRINT", QStringLiteral(" Lista"), QStringLiteral("Stampa la lista"));
    TB_INCASSO = Comando("TB_INCASSO", QStringLiteral(" Incasso Assegni"), QStringLiteral("Incasso degli assegni"));
    TB_CONFINC = Comando("TB_CONFINC", QStringLiteral(" Conferma Incassi"), QStringLiteral("Registra gli incassi"));
    TB_RITORNA = Comando("TB_RITORNA", QStringLiteral(" Ritorna alla Lista"), QStringLiteral("Ritorna alla lista"));
    TB_EXCEL = Comando("TB_EXCEL", QStringLiteral(" Excel"), QStringLiteral("Esporta in Excel"));
    QObject::connect(TB_PRINT, &QToolButton::clicked, this, [this] { TB_PRINTClick(); });
    QObject::connect(TB_INCASSO, &QToolButton::clicked, this, [this] { TB_INCASSOClick(); });
    QObject::connect(TB_CONFINC, &QToolButton::clicked, this, [this] { TB_CONFINCClick(); });
    QObject::connect(TB_RITORNA, &QToolButton::clicked, this, [this] { TB_RITORNAClick(); });
    QObject::connect(TB_EXCEL, &QToolButton::clicked, this, [this] { TB_EXCELClick(); });

    const QString banda_conto = clienti ? QStringLiteral("CLIENTE") : QStringLiteral("FORNITORE");
    QVBoxLayout *lista = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    dxTS_LISTA = lista->parentWidget();
    DBG_ASS = new ui::DataGrid(dxTS_LISTA, QStringLiteral("DBG_ASS"));
    lista->addWidget(DBG_ASS);
    DBG_ASS->setBands({{QStringLiteral("ASSEGNO")}, {banda_conto}, {QString()}});
    // The order of these columns must match the values Mostra_lista pushes for each row; the cells
    // are paired by position, not by field name.
    std::vector<ui::GridColumn> c{colonnaAssegni("DBG_ASS", "NUMERO", QStringLiteral("numero"), 0, 'C', 110),
                                  colonnaAssegni("DBG_ASS", "SCADENZA", QStringLiteral("data"), 0, 'D', 80),
                                  colonnaAssegni("DBG_ASS", "IMPORTO", QStringLiteral("importo"), 0, 'N', 100),
                                  colonnaAssegni("DBG_ASS", "INCPAG", QStringLiteral("inc."), 0, 'C', 35),
                                  colonnaAssegni("DBG_ASS", "DATAINC", QStringLiteral("incassato il"), 0, 'D', 80),
                                  colonnaAssegni("DBG_ASS", "MMCC", QStringLiteral("mmcc"), 1, 'N', 45),
                                  colonnaAssegni("DBG_ASS", "SSSS", QStringLiteral("ssss"), 1, 'N', 45),
                                  colonnaAssegni("DBG_ASS", "CLIFOR", QStringLiteral("ragione sociale"), 1, 'C', 220),
                                  colonnaAssegni("DBG_ASS", "DATA", QStringLiteral("registrato il"), 2, 'D', 80),
                                  colonnaAssegni("DBG_ASS", "NOTE", QStringLiteral("note"), 2, 'C', 200),
                                  colonnaAssegni("DBG_ASS", "GRUPPO", QString(), 2, 'C', 100)};
    // Column 2 is the amount: it is summed in the footer and once more for each group.
    c[2].footerSummary = c[2].groupSummary = ui::Summary::Sum;
    c[2].summaryText = importoAssegni;
    d->lista = new ui::RowsetModel(c, DBG_ASS);
    d->gruppi = new ui::GroupModel(*d->lista, {}, DBG_ASS);
    DBG_ASS->setGridModel(d->gruppi);
    // GRUPPO holds the text the rows are grouped by. It has to exist as a column for groupBy, but
    // stays hidden. Columns are looked up by grid name plus field name, hence "DBG_ASSGRUPPO".
    DBG_ASS->setColumnVisible(DBG_ASS->columnByName(QStringLiteral("DBG_ASSGRUPPO")), false);
    DBG_ASS->setFooterVisible(true);

    QVBoxLayout *inc = Pagina("dxTS_INCASSO", QStringLiteral("Incasso Assegni"));
    dxTS_INCASSO = inc->parentWidget();
    auto *titolo = new ui::DescLabel(dxTS_INCASSO, QStringLiteral("PN_TITOLO"));
    titolo->setText(QStringLiteral("INCASSO ASSEGNI"));
    inc->addWidget(titolo);
    DBG_INC = new ui::DataGrid(dxTS_INCASSO, QStringLiteral("DBG_INC"));
    inc->addWidget(DBG_INC);
    DBG_INC->setBands({{QStringLiteral("Sel.")}, {QStringLiteral("ASSEGNO")}, {banda_conto}, {QString()}});
    // Same pairing by position with the rows of Mostra_incasso. Columns 0 (the tick) and 1 (the
    // collection date) are also tested by number in the handlers below and in Tasto_incasso and
    // Avanti_incasso, so moving them means changing those tests.
    std::vector<ui::GridColumn> k{colonnaAssegni("DBG_INC", "INCASSATO", QStringLiteral("inc."), 0, 'L', 35),
                                  colonnaAssegni("DBG_INC", "DATAINC", QStringLiteral("incassato il"), 0, 'D', 90),
                                  colonnaAssegni("DBG_INC", "NUMERO", QStringLiteral("numero"), 1, 'C', 110),
                                  colonnaAssegni("DBG_INC", "SCADENZA", QStringLiteral("data"), 1, 'D', 80),
                                  colonnaAssegni("DBG_INC", "IMPORTO", QStringLiteral("importo"), 1, 'N', 100),
                                  colonnaAssegni("DBG_INC", "MMCC", QStringLiteral("mmcc"), 2, 'N', 45),
                                  colonnaAssegni("DBG_INC", "SSSS", QStringLiteral("ssss"), 2, 'N', 45),
                                  colonnaAssegni("DBG_INC", "CLIFOR", QStringLiteral("ragione sociale"), 2, 'C', 220),
                                  colonnaAssegni("DBG_INC", "DATA", QStringLiteral("registrato il"), 3, 'D', 80),
                                  colonnaAssegni("DBG_INC", "NOTE", QStringLiteral("note"), 3, 'C', 200)};
    k[0].checkColumn = true;
    // Opens the date column to editing; onEditing then narrows it to the ticked rows.
    k[1].readOnly = false;
    // The footer of "importo": the total of the marked rows.
    k[4].footerSummary = ui::Summary::Computed;
    // The function that sums the column is ignored, since it would count unticked rows as well.
    // With cheques of 100 and 250 and the second one ticked, the footer shows m_totale, 250.
    k[4].summaryFromSums = [this](const std::function<double(int)> &) { return QVariant(m_totale); };
    k[4].summaryText = importoAssegni;
    d->incasso = new ui::RowsetModel(k, DBG_INC);
    // A date can be typed on a ticked row alone. The range check covers a row number that
    // m_segnati no longer has.
    d->incasso->onEditing = [this](int riga, int colonna) {
        return colonna == 1 && riga >= 0 && riga < int(m_segnati.size()) && m_segnati[size_t(riga)];
    };
    // The editor may hand over a date or a text; both are brought to text so that Data_incasso is
    // the one place that judges them.
    d->incasso->onValidate = [this](int riga, int, QVariant &valore) {
        const QString testo =
            valore.typeId() == QMetaType::QDate ? Data_testo(valore.toDate()) : valore.toString().trimmed();
        if (!Data_incasso(riga, testo)) {
            // A wrong date keeps its editor.
            QTimer::singleShot(0, this, [this, riga] {
                // The zero timer delays this until the validation callback has returned; the
                // editor is then opened again on the same row.
                const QModelIndex i = DBG_INC->gridModel()->index(riga, 1);
                DBG_INC->setCurrentIndex(i);
                DBG_INC->edit(i);
            });
            return false;
        }
        // Puts back the date as parsed, so an entry that Completa_data filled in appears complete
        // in the cell. A blank entry gives an invalid QDate here.
        valore = m_incasso[size_t(riga)].data;
        return true;
    };
    DBG_INC->setGridModel(d->incasso);
    DBG_INC->setFooterVisible(true);
    QObject::connect(DBG_INC, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (i.column() == 0)
            Segna(i.row());
    });
    QObject::connect(DBG_INC->header(), &QHeaderView::sectionClicked, this, [this](int col) {
        if (col == 0)
            Segna_tutti();
    });
    DBG_INC->onKeyDown = [this](QKeyEvent *e) { return Tasto_incasso(e->key()); };
    // Enter in the date's editor: on to the "inc." column of the next row
    // once the date is taken (a refused date keeps its editor).
    QObject::connect(DBG_INC->itemDelegate(), &QAbstractItemDelegate::closeEditor, this,
                     [this](QWidget *, QAbstractItemDelegate::EndEditHint hint) {
                         // This is the hint Qt sends when an edit is abandoned, as with Escape;
                         // the cursor must then stay where it is.
                         if (hint == QAbstractItemDelegate::RevertModelCache)
                             return;
                         // A click elsewhere has moved the cell by then; the
                         // view's own step down is taken back.
                         const QPersistentModelIndex cella(DBG_INC->currentIndex());
                         // Deferred so that the view has finished its own move first. The
                         // persistent index becomes invalid if its row is removed in the meantime,
                         // and the check below then stops the step.
                         QTimer::singleShot(0, this, [this, cella] {
                             const QModelIndex ora = DBG_INC->currentIndex();
                             // Goes on when no editor is open and the cursor is still in the date
                             // column, on the edited row or the one below. After editing row 3,
                             // rows 3 and 4 pass; a click on row 7 or in another column is left
                             // alone.
                             if (DBG_INC->recordEditing() || !cella.isValid() || cella.column() != 1 ||
                                 ora.column() != 1 || (ora.row() != cella.row() && ora.row() != cella.row() + 1))
                                 return;
                             // Back to the edited row before stepping, or Avanti_incasso would
                             // count from the row the view had already moved to and skip one.
                             DBG_INC->setCurrentIndex(DBG_INC->gridModel()->index(cella.row(), 1));
                             Avanti_incasso();
                         });
                     });
    onClose([this] {
        // Tables that are not open are passed over, because formShow can fail before all of them
        // have been opened.
        for (Tabella *t : {&d->assxcf, &d->assxinc, &d->assegni, &d->clienti, &d->ditta, &d->fornitor, &d->catalogo})
            if (t->IsOpen())
                t->Close();
    });
}

// The closing callback uses d, so the form has to be finished here, while Impl still exists; in
// the base destructor it would be gone.
TFM_SSCLIASS::~TFM_SSCLIASS()
{
    finishClose();
}

// Opens the archives first, because the work tables are created from d->assegni. If either step
// fails the form reports false and nothing further is prepared.
bool TFM_SSCLIASS::formShow()
{
    if (!Apri_archivi(false, {&d->assegni, &d->clienti, &d->ditta, &d->fornitor}, {}, d->catalogo, true) ||
        !Crea_lavoro_assegni(d->assegni, d->assxcf, d->assxinc))
        return false;
    // The result is not checked here: a missing template does not keep the list from being used,
    // and TB_PRINTClick tries the load again.
    Carica_modello_report(d->stampa, QStringLiteral("Lista Assegni Clienti e Fornitori.rtm"));
    Azzera_variabili();
    return true;
}

// Returns the form to its starting state, selection fields included. Esegui calls it too, when
// nothing is found or the work tables could not be written.
void TFM_SSCLIASS::Azzera_variabili()
{
    // Grouping is taken off before the rows are replaced and set up afresh over the new ones;
    // Mostra_lista follows the same order.
    d->gruppi->regroup({});
    d->lista->setRows({});
    d->gruppi->regroup({});
    d->incasso->setRows({});
    // The work tables and the vectors are emptied together: each element of m_incasso carries the
    // riga by which its record in d->assxinc is updated, so the two must not drift apart.
    Svuota_lavoro_assegni(d->assxcf, d->assxinc);
    m_lista.clear();
    m_incasso.clear();
    m_segnati.clear();
    m_totale = 0;
    m_mmcc_conto = m_ssss_conto = 0;
    Form_selezione::Azzera_variabili();
    ProgressBar->setValue(0);
    CB_INCASSATI->setCurrentIndex(0);
    CB_TIPOLISTA->setCurrentIndex(0);
}

// Follows the account as it is typed. Leaving AE_MMCC with a new code drops the second code and
// the name; leaving AE_SSSS looks the account up, and opens the search list if it is not found.
void TFM_SSCLIASS::Uscita_campo(QWidget *w, bool)
{
    const int mmcc = Stringa_in_intero(AE_MMCC->text()), ssss = Stringa_in_intero(AE_SSSS->text());
    if (w == AE_MMCC) {
        // An unchanged code keeps the account shown. Zero or an empty field goes on and clears it,
        // even when the remembered code is zero already.
        if (mmcc > 0 && mmcc == m_mmcc_conto)
            return;
        m_mmcc_conto = mmcc;
        m_ssss_conto = 0;
        AE_SSSS->clear();
        LB_D_CONTO->clear();
        return;
    }
    // No lookup when the codes are those already remembered and are both given or both missing.
    // With 12 and 5 already shown nothing happens; 12 with an empty second code is looked up each
    // time the field is left.
    if (w != AE_SSSS || ((mmcc > 0) == (ssss > 0) && mmcc == m_mmcc_conto && ssss == m_ssss_conto))
        return;
    Tabella &conti = d->conti(m_sezione);
    Conto_cercato k{.clienti = m_sezione == u"C" ? &conti : nullptr,
                    .fornitor = m_sezione == u"F" ? &conti : nullptr,
                    .mmcc = mmcc,
                    .ssss = ssss,
                    .tipo = m_sezione};
    if (Trova_conto(k) > 0)
        Mostra_conto(conti);
    else
        BTR_CONTOClick();
}

// The account on its record: both codes, and the name with its additional
// lines (the second for customers only).
void TFM_SSCLIASS::Mostra_conto(Tabella &conti)
{
    // Remembers the codes before writing them to the fields, so that leaving AE_SSSS afterwards
    // finds nothing changed and does not search again.
    m_mmcc_conto = conti.GetInteger("MMCC");
    m_ssss_conto = conti.GetInteger("SSSS");
    AE_MMCC->setText(QString::number(m_mmcc_conto));
    AE_SSSS->setText(QString::number(m_ssss_conto));
    QString nome = conti.GetTrimString("RAG_SOC") + QLatin1Char(' ') + conti.GetTrimString("DE_AGG1");
    if (m_sezione == u"C")
        nome += QLatin1Char(' ') + conti.GetTrimString("DE_AGG2");
    LB_D_CONTO->setText(nome);
}

// Opens the list of the section's accounts, starting from the codes typed. A positive result means
// an account was chosen and conti stands on its record; otherwise fields and remembered codes are
// cleared, so no half-typed account remains as a filter.
void TFM_SSCLIASS::BTR_CONTOClick()
{
    Tabella &conti = d->conti(m_sezione);
    const int mmcc = Stringa_in_intero(AE_MMCC->text()), ssss = Stringa_in_intero(AE_SSSS->text());
    const int r = m_sezione == u"F" ? Apri_lista_fornitori(conti, {}, mmcc, 1, ssss)
                                    : Apri_lista_clienti(conti, {}, mmcc, 1, ssss);
    if (r > 0) {
        Mostra_conto(conti);
    } else {
        AE_MMCC->clear();
        AE_SSSS->clear();
        LB_D_CONTO->clear();
        m_mmcc_conto = m_ssss_conto = 0;
    }
    // Leaving this field runs Uscita_campo, which stops at its comparison: the codes are either
    // those just chosen or both zero. The list therefore does not open a second time.
    AE_SSSS->setFocus();
}

// Runs the selection from fields to grid. The rows pass through the work tables rather than going
// straight to the page, so that the grid, the printout and the collection page start from the same
// data.
void TFM_SSCLIASS::Esegui()
{
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione Dati in corso ..."));
    Criteri_assegni c;
    c.sezione = m_sezione;
    c.da_data = ME_DATAINI->date();
    c.a_data = ME_DATAFIN->date();
    c.da_scadenza = ME_SCADINI->date();
    c.a_scadenza = ME_SCADFIN->date();
    c.da_incasso = ME_INCINI->date();
    c.a_incasso = ME_INCFIN->date();
    c.mmcc = Stringa_in_intero(AE_MMCC->text());
    c.ssss = Stringa_in_intero(AE_SSSS->text());
    c.numero = ED_NUMERO->text().trimmed();
    c.incassati = CB_INCASSATI->currentIndex();
    // A combo with nothing selected gives -1; raised to 0 because this value is used as an array
    // index.
    c.tipo_lista = std::max(0, CB_TIPOLISTA->currentIndex());
    // Kept for later use: grouping, report headings and the update after collection refer to the
    // criteria the list was made with, even if the fields have been changed since.
    m_criteri = c;
    m_lista = Lista_assegni(d->assegni, d->conti(m_sezione), c);
    if (m_lista.empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
        Azzera_variabili();
        return;
    }
    const bool scritte = Scrivi_lavoro_assegni(d->assegni, m_lista, c.tipo_lista, d->assxcf, d->assxinc, Barra());
    SB_INFO->setPanelText(0, QString());
    // A failed write clears everything, so that no page is filled from work tables written in
    // part.
    if (!scritte) {
        Azzera_variabili();
        return;
    }
    // The pages show the work tables as written.
    m_lista = Leggi_lista_assegni(d->assxcf, m_sezione);
    // m_segnati is filled by this call along with the rows. The zero total on the next line is
    // right as long as the rows come back unticked.
    m_incasso = Leggi_incassi_assegni(d->assxinc, m_sezione, m_segnati);
    m_totale = 0;
    Mostra_lista();
}

// Page 1 is the list, page 2 the collection. TB_INCASSO depends on m_incasso, which must therefore
// be loaded before Mostra_lista gets here. TB_EXCEL is left alone because it serves both pages.
void TFM_SSCLIASS::Pulsanti(int pagina)
{
    Mostra_comando(TB_PRINT, pagina == 1);
    Mostra_comando(TB_INCASSO, pagina == 1 && !m_incasso.empty());
    Mostra_comando(TB_CONFINC, pagina == 2);
    Mostra_comando(TB_RITORNA, pagina == 2);
}

// Fills the list grid from m_lista and makes it the page in view, grouped if the type asks for it.
// Used after a selection, after a collection and on return from the collection page.
void TFM_SSCLIASS::Mostra_lista()
{
    std::vector<ui::RowsetModel::Row> righe;
    uint32_t n = 0;
    for (const Assegno &a : m_lista)
        righe.push_back({++n,
                         {a.numero, a.scadenza, a.importo, a.incpag, a.data_incasso, double(a.mmcc), double(a.ssss),
                          a.clifor, a.data, a.note, a.gruppo}});
    d->gruppi->regroup({});
    d->lista->setRows(std::move(righe));
    d->gruppi->regroup({});
    Mostra_risultato(dxTS_LISTA);
    // Removing a tab does not delete its page, so TB_INCASSOClick can add it again. When the tab
    // is not there indexOf gives -1, which removeTab ignores.
    DX_DOCUMENTO->removeTab(DX_DOCUMENTO->indexOf(dxTS_INCASSO));
    DX_DOCUMENTO->setCurrentWidget(dxTS_LISTA);
    const int tipo = m_criteri.tipo_lista;
    const int gruppo = DBG_ASS->columnByName(QStringLiteral("DBG_ASSGRUPPO"));
    static const char *const kGruppi[] = {" periodo ", " cliente ", " incassato "};
    // Types 5 to 7 map onto kGruppi 0 to 2: type 6 takes " cliente ". For suppliers type 7 reads "
    // pagato " in place of " incassato ".
    if (tipo >= 5) {
        d->gruppi->columns()[size_t(gruppo)].caption =
            tipo == 7 && m_sezione == u"F" ? QStringLiteral(" pagato ") : QString::fromLatin1(kGruppi[tipo - 5]);
        DBG_ASS->groupBy({gruppo});
        DBG_ASS->expandAll();
    }
    // Grouped by account, the code and name columns would repeat the group's heading on every row.
    // The other types need the call as well, to bring the columns back after a list of type 6.
    for (const char *f : {"DBG_ASSMMCC", "DBG_ASSSSSS", "DBG_ASSCLIFOR"})
        DBG_ASS->setColumnVisible(DBG_ASS->columnByName(QString::fromLatin1(f)), tipo != 6);
    Pulsanti(1);
    DBG_ASS->setFocus();
}

// Rebuilds all rows from m_incasso and m_segnati after each tick, then puts the cursor back on its
// cell, provided the row still exists, so that work can go on from the keyboard.
void TFM_SSCLIASS::Mostra_incasso()
{
    std::vector<ui::RowsetModel::Row> righe;
    uint32_t n = 0;
    for (size_t i = 0; i < m_incasso.size(); ++i) {
        const Assegno &a = m_incasso[i].assegno;
        righe.push_back({++n,
                         {bool(m_segnati[i]), m_incasso[i].data, a.numero, a.scadenza, a.importo, double(a.mmcc),
                          double(a.ssss), a.clifor, a.data, a.note}});
    }
    const QModelIndex corrente = DBG_INC->currentIndex();
    d->incasso->setRows(std::move(righe));
    if (corrente.isValid() && corrente.row() < d->incasso->rowCount())
        DBG_INC->setCurrentIndex(d->incasso->index(corrente.row(), corrente.column()));
    SB_INFO->setPanelText(1, QStringLiteral(" Totale ") + importoAssegni(m_totale).trimmed());
}

void TFM_SSCLIASS::TB_INCASSOClick()
{
    if (m_incasso.empty())
        return;
    // Mostra_lista has taken this tab away, so it is added again before the list's tab is removed;
    // the two pages are not offered side by side.
    if (DX_DOCUMENTO->indexOf(dxTS_INCASSO) < 0)
        DX_DOCUMENTO->addTab(dxTS_INCASSO, QStringLiteral("Incasso Assegni"));
    DX_DOCUMENTO->removeTab(DX_DOCUMENTO->indexOf(dxTS_LISTA));
    DX_DOCUMENTO->setCurrentWidget(dxTS_INCASSO);
    Mostra_incasso();
    Pulsanti(2);
    DBG_INC->setCurrentIndex(DBG_INC->gridModel()->index(0, 0));
    DBG_INC->setFocus();
}

// m_incasso and m_segnati are not touched, so ticks, dates and total are still there when the
// collection page is opened again.
void TFM_SSCLIASS::TB_RITORNAClick()
{
    Mostra_lista();
}

// Reverses the tick of one row in memory and in the work table, then adjusts the total by that
// row's amount instead of adding everything up again.
void TFM_SSCLIASS::Segna(int riga)
{
    if (riga < 0 || riga >= int(m_incasso.size()))
        return;
    const bool segnato = !m_segnati[size_t(riga)];
    m_segnati[size_t(riga)] = segnato;
    // The date goes whichever way the tick turns: a row just ticked starts without one, and an
    // unticked row must not keep one.
    m_incasso[size_t(riga)].data = {};
    Segna_incasso_assegno(d->assxinc, m_incasso[size_t(riga)].riga, segnato, {});
    // Rounding at each step keeps binary remainders from building up. From 100.00, ticking 250.50
    // gives 350.50 and unticking it returns to exactly 100.00.
    m_totale = Arrotonda(2, m_totale + (segnato ? 1 : -1) * m_incasso[size_t(riga)].assegno.importo);
    Mostra_incasso();
}

void TFM_SSCLIASS::Segna_tutti()
{
    const int r =
        Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nSTATO ASSEGNI. Cosa fare ?"), QStringLiteral(" Assegni "),
                           {QStringLiteral("Incassato"), QStringLiteral("Non incassato"), QStringLiteral("Abbandona")});
    // The first button ticks every row and the second unticks them; any other answer leaves the
    // page as it is.
    if (r != 1 && r != 2)
        return;
    {
        // The enclosing block ends the progress objects before the grid is refilled.
        Stato_barra barra(Barra());
        Operazione_lunga op(Barra(), QStringLiteral(" Incasso Assegni "));
        op.domanda(QStringLiteral("Si vuole abbandonare ?"));
        op.mostra(QStringLiteral(" Operazione in corso. Attendere ..."), 0);
        for (size_t i = 0; i < m_incasso.size(); ++i) {
            if (op.abbandonato())
                break;
            op.progresso(int(i) + 1, int(m_incasso.size()));
            // The rows done are changed, the total follows them.
            if (m_segnati[i] != (r == 1))
                m_totale = Arrotonda(2, m_totale + (r == 1 ? 1 : -1) * m_incasso[i].assegno.importo);
            // A row already in the requested state leaves the total unchanged, yet loses a date
            // typed earlier, as the others do. If the user stops halfway, the rows not reached
            // keep both tick and date.
            m_segnati[i] = r == 1;
            m_incasso[i].data = {};
            Segna_incasso_assegno(d->assxinc, m_incasso[i].riga, r == 1, {});
        }
    }
    Mostra_incasso();
    DBG_INC->setCurrentIndex(DBG_INC->gridModel()->index(0, 0));
}

bool TFM_SSCLIASS::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // The grids keep their own keys; the collection page's editor its
    // Enter.
    if (w == DBG_INC || DBG_INC->isAncestorOf(w) || w == DBG_ASS || DBG_ASS->isAncestorOf(w))
        return false;
    return Form_selezione::inputKeyDown(w, e);
}

// Returns true for a key dealt with here, false to leave it to the grid. Enter ticks in column 0
// and moves on elsewhere; Escape is swallowed, and so is Up when there are no rows.
bool TFM_SSCLIASS::Tasto_incasso(int tasto)
{
    const QModelIndex i = DBG_INC->currentIndex();
    switch (tasto) {
    case Qt::Key_Space:
        // The date's editor, the caret after the trimmed text.
        if (i.isValid() && i.column() == 1 && DBG_INC->gridModel()->flags(i).testFlag(Qt::ItemIsEditable)) {
            DBG_INC->edit(i);
            // edit() returns no pointer to the editor, so it is looked for among the line edits
            // inside the viewport; the visible one is the one just opened.
            for (QLineEdit *e : DBG_INC->viewport()->findChildren<QLineEdit *>())
                if (e->isVisible())
                    e->setCursorPosition(int(e->text().trimmed().size()));
        }
        // Space counts as handled in every column, so it does not tick a row.
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (i.isValid() && i.column() == 0) {
            Segna(i.row());
        } else {
            Avanti_incasso();
        }
        return true;
    case Qt::Key_Up:
        return m_incasso.empty();
    case Qt::Key_Escape:
        return true;
    default:
        return Tasto_ignorato_griglia(tasto);
    }
}

// The step taken by Enter: from the date to the tick of the next row, from any other column one to
// the right. On the last row's date, or in the last column, the cursor stays put.
void TFM_SSCLIASS::Avanti_incasso()
{
    const QModelIndex i = DBG_INC->currentIndex();
    if (!i.isValid())
        return;
    QAbstractItemModel *m = DBG_INC->gridModel();
    if (i.column() == 1) {
        if (i.row() + 1 < m->rowCount())
            DBG_INC->setCurrentIndex(m->index(i.row() + 1, 0));
        return;
    }
    if (i.column() + 1 < m->columnCount())
        DBG_INC->setCurrentIndex(m->index(i.row(), i.column() + 1));
}

// Judges and stores the collection date of a ticked row. True means accepted, blank included;
// false leaves both memory and work table as they were, with a message for a wrong date and
// silently for a row that is missing or not ticked.
bool TFM_SSCLIASS::Data_incasso(int riga, const QString &testo)
{
    if (riga < 0 || riga >= int(m_incasso.size()) || !m_segnati[size_t(riga)])
        return false;
    const QString t = testo.trimmed();
    // A blank date is a valid answer: the row stays ticked and its date is removed.
    if (t.isEmpty() || t == ui::DateEdit::kEmpty) {
        m_incasso[size_t(riga)].data = {};
        Segna_incasso_assegno(d->assxinc, m_incasso[size_t(riga)].riga, true, {});
        return true;
    }
    const QString completa = Completa_data(t);
    // The completed text must be a real day in exactly this format: 31.02.2024 gives an invalid
    // date and is refused.
    const QDate data = QDate::fromString(completa, QStringLiteral("dd.MM.yyyy"));
    if (!data.isValid()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Data errata."));
        return false;
    }
    m_incasso[size_t(riga)].data = data;
    Segna_incasso_assegno(d->assxinc, m_incasso[size_t(riga)].riga, true, data);
    return true;
}

// Records the ticked cheques after confirmation and goes back to the list. False means that
// nothing was ticked, the user did not confirm, or the recording did not take place; the ticks
// then remain for another attempt.
bool TFM_SSCLIASS::TB_CONFINCClick()
{
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica in corso. Attendere ..."));
    std::vector<Incasso_assegno> segnati;
    // Copies the ticked rows in page order. fatti is later read with the same index, so segnati
    // must not be reordered or shortened before the end.
    for (size_t i = 0; i < m_incasso.size(); ++i)
        if (m_segnati[i])
            segnati.push_back(m_incasso[i]);
    SB_INFO->setPanelText(0, QString());
    if (segnati.empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNessun assegno da incassare selezionato."));
        return false;
    }
    // Refused or the lock given up: back on the first cell.
    auto primaCella = [this] { DBG_INC->setCurrentIndex(DBG_INC->gridModel()->index(0, 0)); };
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nOperazione di Incasso.\n\nConfermi ?"),
                        QStringLiteral(" Incasso Assegni "), 292) != Si) {
        primaCella();
        return false;
    }
    QStringList rifiutati;
    std::vector<bool> fatti;
    const int scritti = Registra_incassi_assegni(d->assegni, segnati, rifiutati, &fatti, Barra());
    SB_INFO->setPanelText(0, QString());
    // A negative result ends the operation before the work tables are touched, so the page still
    // matches them.
    if (scritti < 0) {
        primaCella();
        return false;
    }
    // Has to come before the lists are read back below. The list type is the one the rows were
    // written with, not the combo's present value.
    Chiudi_incassi_assegni(d->assxcf, d->assxinc, segnati, fatti, m_criteri.tipo_lista);
    // A cheque changed elsewhere stays on the page, unmarked.
    for (size_t i = 0; i < segnati.size(); ++i)
        if (!fatti[i])
            Segna_incasso_assegno(d->assxinc, segnati[i].riga, false, {});
    if (!rifiutati.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nAssegni modificati o eliminati da un'altra postazione "
                                        "dopo la lista, non incassati:\n\n") +
                         rifiutati.join(u'\n'));
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Operazione completata"));
    // The list as the work tables now hold it: the recorded cheques collected.
    m_lista = Leggi_lista_assegni(d->assxcf, m_sezione);
    m_incasso = Leggi_incassi_assegni(d->assxinc, m_sezione, m_segnati);
    m_totale = 0;
    Mostra_lista();
    return true;
}

// Prints the list from the work table, with headings taken from m_criteri so that they describe
// the rows on paper and not what the fields say now. Returns the outcome of the print.
bool TFM_SSCLIASS::TB_PRINTClick()
{
    report::Report &r = d->stampa;
    // An empty template name means the load at opening did not succeed; it is tried once more
    // before giving up.
    if (r.templateFileName.isEmpty() &&
        !Carica_modello_report(r, QStringLiteral("Lista Assegni Clienti e Fornitori.rtm"))) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nModello di stampa non presente o errore nel caricamento.\n\n"
                                        "Impossibile effettuare la lista."));
        return false;
    }
    const bool clienti = m_sezione == u"C";
    const Criteri_assegni &c = m_criteri;
    Imposta_elemento_report(r, QStringLiteral("LBS_LISTA"),
                            QStringLiteral("LISTA ASSEGNI ") +
                                (clienti ? QStringLiteral("CLIENTI ") : QStringLiteral("FORNITORI ")),
                            Elemento_label);
    Imposta_elemento_report(r, QStringLiteral("LBS_INTESTAZIONE"), QString::fromLatin1(kIntestazioni[c.tipo_lista]),
                            Elemento_label);
    Imposta_elemento_report(r, QStringLiteral("LBS_INTETIPO"),
                            intervalloTesto(QStringLiteral("Data assegno da "), QStringLiteral("Data assegno dal "),
                                            QStringLiteral("Data assegno fino al "), c.da_scadenza, c.a_scadenza) +
                                intervalloTesto(QStringLiteral("Data registrazione dal "),
                                                QStringLiteral("Data registrazione dal "),
                                                QStringLiteral("Data registrazione fino al "), c.da_data, c.a_data) +
                                intervalloTesto(QStringLiteral("Data incasso da "), QStringLiteral("Data incasso dal "),
                                                QStringLiteral("Data incasso fino al "), c.da_incasso, c.a_incasso),
                            Elemento_label);
    Imposta_elemento_report(r, QStringLiteral("LBS_DATAELAB"), ME_DATAELAB->dateText(), Elemento_label);
    // The rows of _ASSXCF in the list's order; the tag tells the section.
    d->assxcf.GoTop();
    auto righe = report::tablePipeline(QStringLiteral("PP_STAMPA"), d->assxcf);
    righe->tag = clienti ? 0 : 1;
    // Hands the list type to the template through the layout's tag.
    r.layout().tag = c.tipo_lista;
    d->ditta.Refresh();
    d->ditta.SetOrder(0);
    d->ditta.GoTop();
    auto pd = report::tablePipeline(QStringLiteral("PP_DITTA"), d->ditta, true);
    r.attach(righe.get());
    r.attach(pd.get());
    QString errore;
    const bool ok = r.print(&errore);
    // The report lives as long as the form, the two pipelines only until this method ends. Both
    // must be detached on failure as well, which is why the result is kept and examined
    // afterwards.
    r.detach(righe.get());
    r.detach(pd.get());
    // A print that fails without an error text shows no message, but still returns false.
    if (!ok && !errore.isEmpty())
        Mostra_messaggio(errore);
    return ok;
}

// Exports the grid of the page in view, under a title that names the section; any page other than
// the collection one exports the list.
void TFM_SSCLIASS::TB_EXCELClick()
{
    const QString sezione = m_sezione == u"F" ? QStringLiteral("Fornitori") : QStringLiteral("Clienti");
    if (DX_DOCUMENTO->currentWidget() == dxTS_INCASSO)
        Esporta_griglia_excel(QStringLiteral("Assegni ") + sezione + QStringLiteral(" da incassare"), *DBG_INC,
                              SB_INFO);
    else
        Esporta_griglia_excel(QStringLiteral("Lista Assegni ") + sezione, *DBG_ASS, SB_INFO);
}

} // namespace vorn
