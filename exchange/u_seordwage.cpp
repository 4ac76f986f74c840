/*
 * Takes the web orders of the agents from the settings page to customer orders in two runs.
 * TB_ELABORAClick gathers the settings and hands them to Ordini_web::Verifica; on success it
 * attaches the resulting selection table to DBG_LIS and shows the list page, with the lines of the
 * current order in DBG_DET. TB_CONFAUTClick then gives the settings to Importa and prints what was
 * imported. Form, grid and Ordini_web share the selection table and its record pointer, so
 * handlers reposition before they write. The verificato flag opens the list actions after a good
 * verification, and Azzera_variabili lowers it and returns to the settings.
 */
#include "exchange/u_seordwage.h"

#include "exchange/barra_ordini.h"
#include "exchange/liste_scambi.h"
#include "exchange/osservatore_scambi.h"
#include "exchange/stampa_scambi.h"
#include "exchange/tasti_scambi.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/scambio/ordini_web.h"
#include "lib/scambio/pacchetto_agenti.h"
#include "platform/table/table_error.h"
#include "platform/ui/click_label.h"
#include "platform/ui/controls.h"
#include "platform/ui/field_column.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <optional>
#include <vector>

namespace vorn {

TFM_SEORDWAGE *FM_SEORDWAGE = nullptr;

namespace {

// Row backgrounds of DBG_LIS, chosen in Crea_griglia: IMPORTATO 1 takes the first, IMPORTATO 2 the
// second, and the third goes to a row with neither state but with text in ERRORE.
const QColor kImportata(221, 255, 157), kEliminata(255, 0, 0), kConErrore(251, 213, 202);

// One operation for the whole run, whatever its captions.
class Osservatore_web : public Osservatore_scambi
{
public:
    // Both widgets are borrowed. The observer lives on the stack of one handler, and the form that
    // owns the widgets outlives it.
    Osservatore_web(ui::StatusBar *barra, QProgressBar *avanzamento)
        : Osservatore_scambi(barra, false), m_sb(barra), m_avanzamento(avanzamento)
    {
    }
    // The run's status on the first panel, what it is working on on the second.
    void testo(Testo dove, const QString &t) override { m_sb->setPanelText(dove == File ? 1 : 0, t); }
    // The 100 is the same top the constructor gives the bar with setRange(0, 100); change the two
    // together.
    void misura(int64_t fatto, int64_t totale) override { Misura_su(m_avanzamento, fatto, totale, 100); }

private:
    ui::StatusBar *m_sb;
    QProgressBar *m_avanzamento;
};

} // namespace

namespace {

// The order's lines: code, description, quantity and gift, price and net
// amount, the three discounts; numbers through their pictures, blank for 0.
std::vector<ui::GridColumn> colonneRigheWeb()
{
    // One column of DBG_DET. The field banda is an index into the bands the constructor sets on
    // the grid, and a null picture marks a text column.
    struct Voce
    {
        const char *campo, *titolo;
        int banda, larghezza;
        const char *picture;
        int decimali;
    };
    const char *const qta = "@ZE 999.999.999,999", *const sconto = "@ZE 99,99";
    // The order here is a contract: Mostra_righe fills the values of a row by position in this
    // same sequence, and formShow shows or hides QTAOMA by its index 3. A column inserted before
    // it shifts both.
    const Voce voci[] = {{"CODICE", "Articolo", 0, 160, nullptr, 0},
                         {"DESC", "Descrizione", 1, 360, nullptr, 0},
                         {"QTAORD", "Qtà", 2, 90, qta, 3},
                         {"QTAOMA", "Omaggio", 2, 90, qta, 3},
                         {"PREZZOIMP", "Prezzo", 3, 100, "@ZE 999.999.999,9999", 4},
                         {"NETTOIMP", "Importo", 3, 100, "@ZE 999.999.999.999,99", 2},
                         {"SCONTO_L", "Listino", 4, 60, sconto, 2},
                         {"SCONTO_1", "1", 4, 50, sconto, 2},
                         {"SCONTO_2", "2", 4, 50, sconto, 2}};
    std::vector<ui::GridColumn> c;
    for (const Voce &v : voci) {
        ui::GridColumn x =
            ui::fieldColumn(QStringLiteral("DBG_DET"), v.campo, v.titolo, v.larghezza, v.picture ? 'N' : 'C');
        x.band = v.banda;
        x.readOnly = true;
        if (v.picture) {
            // The picture and the decimals are captured by value because the formatter stays in
            // the grid after this function, and its local table, are gone.
            x.getText = [p = QString::fromLatin1(v.picture), d = v.decimali](const QVariant &valore) {
                return Formatta_picture(valore.toDouble(), {.picture = p, .decimali = d}).trimmed();
            };
        }
        c.push_back(std::move(x));
    }
    return c;
}

} // namespace

// State kept between the handlers. The payment codes here are record numbers of CONDPAG, so a code
// is checked by going to that record.
struct TFM_SEORDWAGE::Impl
{
    std::unique_ptr<ui::RowsetModel> righe; // DBG_DET
    // Created by formShow and released at closing, hence the null tests in Azzera_variabili and in
    // the closing callback. It holds the selection table and the order lines that the grids show.
    std::unique_ptr<Ordini_web> web;
    Tabella condpag{QStringLiteral("CONDPAG")};
    QStackedWidget *pile = nullptr;
    QWidget *pagina_lista = nullptr;
    // The accepted payment for new customers, 0 for none. It can differ from the text of
    // AE_PAGAMENTO until exitEdit has taken the typed number.
    int pagamento = 0;
    int excel = 0;                            // import mode of the settings
    std::vector<QWidget *> listino_pagamento; // the two rows, captions included
    // True from a successful Verifica until the next Azzera_variabili. The list handlers return at
    // once while it is false.
    bool verificato = false;
};

// Builds both pages without opening a table. The import mode is not known until formShow reads the
// settings, so the widgets that depend on it are collected in listino_pagamento and shown or
// hidden there.
TFM_SEORDWAGE::TFM_SEORDWAGE(QWidget *owner)
    : Form_ordini(owner, QStringLiteral("FM_SEORDWAGE"), "UPPER(TIPO) = \"O\"", true), m(std::make_unique<Impl>())
{
    setWindowTitle(QStringLiteral(" Importazione Ordini Agenti WEB"));
    auto *v = new QVBoxLayout(this);
    v->addWidget(
        Barra_comandi_ordini(this, QStringLiteral(" Importazione Automativa\r\ndi tutti gli Ordini selezionati")));

    m->pile = new QStackedWidget(this);
    v->addWidget(m->pile, 1);
    PN_INPUT = new QGroupBox(QString(), m->pile);
    PN_INPUT->setObjectName(QStringLiteral("PN_INPUT"));
    auto *fi = new QFormLayout(PN_INPUT);
    ME_DATAORD = new ui::DateEdit(PN_INPUT, QStringLiteral("ME_DATAORD"));
    // The icon beside the date: the designer on the verification layout.
    IM_DISEGNO = new ui::ClickLabel(PN_INPUT, [this] {
        Stampa_righe_lista(QString(), false, true);
        Azzera_variabili();
    });
    IM_DISEGNO->setObjectName(QStringLiteral("IM_DISEGNO"));
    IM_DISEGNO->setText(QStringLiteral("\u270E"));
    IM_DISEGNO->setToolTip(QStringLiteral("Modifica il modello di stampa"));
    auto *hd = new QHBoxLayout();
    hd->addWidget(ME_DATAORD);
    hd->addWidget(IM_DISEGNO);
    hd->addStretch();
    fi->addRow(QStringLiteral("DATA ORDINI"), hd);
    // Builds one code row: a field of at most three characters, its lookup button and its
    // description. The field and the layout are returned, the label comes back through d. With
    // NoFocus a click on the button leaves the keyboard focus where it was, so opening the list
    // does not count as leaving the field.
    auto codice = [this](const char *nome, const char *cerca, const char *suggerimento, ui::DescLabel *&d,
                         const char *desc, const std::function<void()> &lista) {
        auto *e = new ui::AlignEdit(PN_INPUT, QString::fromLatin1(nome));
        e->setMaxLength(3);
        e->setNegativo(false);
        auto *b = new ui::LookupButton(PN_INPUT, QString::fromLatin1(cerca));
        b->setToolTip(QString::fromLatin1(suggerimento));
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QToolButton::clicked, this, lista);
        d = new ui::DescLabel(PN_INPUT, QString::fromLatin1(desc));
        d->setMinimumWidth(300);
        auto *h = new QHBoxLayout();
        h->addWidget(e);
        h->addWidget(b);
        h->addWidget(d);
        h->addStretch();
        return std::pair{e, h};
    };
    auto [causa, hc] = codice("AE_CODCAUSA", "BTR_CAUSALE", "Ricerca la causale", LB_D_CAUSALE, "LB_D_CAUSALE",
                              [this] { Lista_causali(); });
    AE_CODCAUSA = causa;
    fi->addRow(QStringLiteral("Causale"), hc);
    ED_SIGLA = new ui::CodeEdit(PN_INPUT, QStringLiteral("ED_SIGLA"), 3);
    fi->addRow(QStringLiteral("Sigla"), ED_SIGLA);
    CB_LISTINO = new ui::ComboBox(PN_INPUT, QStringLiteral("CB_LISTINO"));
    // The index is the value: 0 stands for the customer's own list and, since the numbers follow
    // in order, list 7 sits at index 7. Scelte passes the index on as it is, so nothing may be
    // inserted before or between these items.
    CB_LISTINO->addItem(QStringLiteral("Listino Cliente"));
    for (int n = 1; n <= 30; ++n)
        CB_LISTINO->addItem(QString::number(n));
    auto *didascalia_listino = new QLabel(QStringLiteral("Listino"), PN_INPUT);
    fi->addRow(didascalia_listino, CB_LISTINO);
    auto [pag, hp] = codice("AE_PAGAMENTO", "BTR_PAGAMENTO", "Ricerca il tipo pagamento", LB_D_PAGAMENTO,
                            "LB_D_PAGAMENTO", [this] { Lista_pagamenti(0); });
    AE_PAGAMENTO = pag;
    auto *didascalia_pagamento = new QLabel(QStringLiteral("Pagamento (nuovi clienti)"), PN_INPUT);
    fi->addRow(didascalia_pagamento, hp);
    m->listino_pagamento = {didascalia_listino, CB_LISTINO, didascalia_pagamento, AE_PAGAMENTO, LB_D_PAGAMENTO};
    // Adds what is left of the payment row, that is the lookup button, which the helper does not
    // return. The stretch at the end of the layout has no widget, so itemAt gives null there and
    // the test on x skips it.
    for (int i = 0; i < hp->count(); ++i)
        if (QWidget *x = hp->itemAt(i)->widget(); x && x != AE_PAGAMENTO && x != LB_D_PAGAMENTO)
            m->listino_pagamento.push_back(x);
    CB_ESCLUDI = new ui::ComboBox(PN_INPUT, QStringLiteral("CB_ESCLUDI"));
    // TB_ELABORAClick reads index 0 as "exclude the orders already imported", so the order of the
    // two items matters.
    CB_ESCLUDI->addItems({QStringLiteral("ordini già importati"), QStringLiteral("nessuna")});
    fi->addRow(QStringLiteral("Esclusione"), CB_ESCLUDI);
    m->pile->addWidget(PN_INPUT);

    m->pagina_lista = new QWidget(m->pile);
    auto *pl = new QVBoxLayout(m->pagina_lista);
    pl->setContentsMargins(0, 0, 0, 0);
    DBG_LIS = new ui::WorkGrid(m->pagina_lista, QStringLiteral("DBG_LIS"));
    pl->addWidget(DBG_LIS, 3);
    DBG_DET = new ui::DataGrid(m->pagina_lista, QStringLiteral("DBG_DET"));
    m->righe = std::make_unique<ui::RowsetModel>(colonneRigheWeb());
    DBG_DET->setGridModel(m->righe.get());
    // Five bands, numbered from 0, matched by the banda values of colonneRigheWeb: the three
    // discounts carry 4 and fall under the last caption.
    DBG_DET->setBands({{QStringLiteral("Codici di magazzino")},
                       {QString()},
                       {QStringLiteral("Ordinato")},
                       {QString()},
                       {QStringLiteral("% Sconti")}});
    DBG_DET->setEditTriggers(QAbstractItemView::NoEditTriggers);
    pl->addWidget(DBG_DET, 2);
    m->pile->addWidget(m->pagina_lista);
    // The status bar with the progress of the verification beside it.
    auto *piede = new QHBoxLayout();
    SB_INFO = new ui::StatusBar(this);
    SB_INFO->setPanels({360, 200});
    PB_AVANZAMENTO = new QProgressBar(this);
    PB_AVANZAMENTO->setObjectName(QStringLiteral("PB_AVANZAMENTO"));
    PB_AVANZAMENTO->setTextVisible(false);
    PB_AVANZAMENTO->setMaximumWidth(200);
    PB_AVANZAMENTO->setRange(0, 100);
    piede->addWidget(SB_INFO, 1);
    piede->addWidget(PB_AVANZAMENTO);
    v->addLayout(piede);
    Crea_griglia();
    Tasti_scambi([this] { Azzera_variabili(); }, [this] { TB_ELABORAClick(); }, {DBG_LIS, DBG_DET});
    resize(1100, 680);
    // The grid lets go of the table first, because that table belongs to m->web, which is emptied
    // and destroyed in the next steps.
    onClose([this] {
        DBG_LIS->attachTable(nullptr);
        if (m->web)
            m->web->Azzera();
        m->web.reset();
        m_causali.Close();
        m->condpag.Close();
    });
}

TFM_SEORDWAGE::~TFM_SEORDWAGE()
{
    // Called here because m is destroyed right after this body, and the closing callback
    // registered in the constructor uses m.
    finishClose();
}

// Valid only between formShow and closing, since it goes through m->web without a test. Callers
// get the live table behind DBG_LIS, so moving its pointer is visible to whoever uses it next.
Tabella &TFM_SEORDWAGE::Lista()
{
    return m->web->Selezione();
}

// Opens the archives, adapts the page to the import mode, then creates the engine and opens it; a
// failure at either opening returns false. Azzera_variabili comes last because it walks m_causali,
// which must be open by then.
bool TFM_SEORDWAGE::formShow()
{
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&m_causali, &m->condpag}, {}, catalogo, true))
        return false;
    const Impostazioni_web_agenti imp = Leggi_impostazioni_web_agenti();
    m->excel = imp.excel;
    // The gifts come only with the CSV files of mode 2 (a value above 2
    // counts as 2); verification refuses mode 2 without SEOMAGGIO.
    DBG_DET->setColumnVisible(3, std::min(m->excel, 2) == 2);
    // A spreadsheet by account code always takes the customer's list and payment.
    for (QWidget *x : m->listino_pagamento)
        x->setVisible(m->excel != 1);
    m->web = std::make_unique<Ordini_web>(imp);
    if (!m->web->Apri())
        return false;
    Azzera_variabili();
    return true;
}

// Brings the form back to an empty settings page; a failed run, the designer and the list keys end
// here too. Restoring the cursor first is harmless when no override is set, as Qt then does
// nothing.
void TFM_SEORDWAGE::Azzera_variabili()
{
    QApplication::restoreOverrideCursor();
    // Both grids are emptied before m->web->Azzera, so that neither shows rows of tables being
    // cleared under it.
    DBG_LIS->attachTable(nullptr);
    m->righe->setRows({});
    if (m->web)
        m->web->Azzera();
    m->pile->setCurrentWidget(PN_INPUT);
    Ripristina_ambiente_tabelle();
    Pulisci_form(this);
    // Index 0 means the customer's own price list here and the exclusion of orders already
    // imported in the next box.
    CB_LISTINO->setCurrentIndex(0);
    CB_ESCLUDI->setCurrentIndex(0);
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    PB_AVANZAMENTO->setValue(0);
    // The settings page offers the run, the list page the prints and the import; TB_ELABORAClick
    // makes the opposite switch.
    TB_CONF->show();
    for (ui::ToolButton *b : {TB_STAORD, TB_STATOT, TB_CONFAUT})
        b->hide();
    m_causale = m->pagamento = 0;
    m->verificato = false;
    // A single causal of kind O is chosen without asking. With one live record, say number 12, the
    // loop ends with quante 1 and unica 12, and Prendi_causale(12) fills the field; with two or
    // more, or none, the choice stays with the user.
    int unica = 0, quante = 0;
    Tabella &c = m_causali;
    c.Refresh();
    for (c.SetOrder(0), c.GoTop(); !c.Eof(); c.Skip())
        if (!c.IsDeleted() && c.GetTrimString("TIPO").toUpper() == u"O") {
            unica = int(c.RecNo());
            ++quante;
        }
    if (quante == 1)
        Prendi_causale(unica);
    ME_DATAORD->setFocus();
}

// Accepts a payment code if it is the number of a live CONDPAG record. Field, description and
// m->pagamento are cleared first, so a refused code leaves all three empty: with 40 records, 41 is
// turned away before the table moves.
void TFM_SEORDWAGE::Prendi_pagamento(int codice)
{
    Tabella &c = m->condpag;
    m->pagamento = 0;
    AE_PAGAMENTO->clear();
    LB_D_PAGAMENTO->clear();
    if (codice <= 0 || uint32_t(codice) > c.RecCount())
        return;
    c.Go(uint32_t(codice));
    // A deleted record still has its number, so it has to be refused here and not by the range
    // test.
    if (c.Eof() || c.IsDeleted())
        return;
    m->pagamento = codice;
    AE_PAGAMENTO->setText(QString::number(codice));
    LB_D_PAGAMENTO->setText(c.GetTrimString("PAGAMENTO"));
}

// The payment list: for the input field (riga 0) or written to a list row.
void TFM_SEORDWAGE::Lista_pagamenti(uint32_t riga)
{
    Tabella &c = m->condpag;
    c.SetOrder(0);
    c.GoTop();
    // The choice comes back as the record the table is left on; RecNo must be read before anything
    // moves c.
    const bool scelto = Lista_pagamenti_scambi(c);
    if (riga == 0) {
        // Leaving the list without a choice passes 0, which clears a payment accepted earlier.
        Prendi_pagamento(scelto ? int(c.RecNo()) : 0);
        AE_PAGAMENTO->setFocus();
        return;
    }
    if (!scelto)
        return;
    // The row is reached by its number again after the list has closed, rather than trusting the
    // pointer to have stayed there.
    Tabella &w = Lista();
    w.Go(riga);
    w.ReplaceLong("PAGAMENTO", int(c.RecNo()));
    w.ReplaceString("DESCPAG", c.GetTrimString("PAGAMENTO").left(60));
    // Only this message is lifted, because the payment just written answers it; another error
    // stays on the row. The comparison is on the full text, so the wording must stay identical to
    // the one stored in ERRORE.
    if (w.GetTrimString("ERRORE") == u"Tipo di pagamento non selezionato")
        w.ReplaceString("ERRORE", QString());
    w.Commit();
}

// Works on the number, not on the text: if it equals the accepted payment nothing is reloaded. A
// new number goes through Prendi_pagamento; when that refuses a positive one the payment list
// opens, while 0 or an empty field just clears the choice.
void TFM_SEORDWAGE::exitEdit(QWidget *w)
{
    Form_ordini::exitEdit(w);
    if (w != AE_PAGAMENTO)
        return;
    const int n = int(Stringa_in_numero(AE_PAGAMENTO->text()));
    if (n == m->pagamento)
        return;
    Prendi_pagamento(n);
    if (n > 0 && m->pagamento == 0)
        Lista_pagamenti(0);
}

// Runs the verification and, if it succeeds, turns the form into the list page. The numbers as
// typed travel beside the accepted codes of Scelte, so Verifica can see both when they differ.
bool TFM_SEORDWAGE::TB_ELABORAClick()
{
    Scelte_ordini_web s = Scelte();
    s.escludi_importati = CB_ESCLUDI->currentIndex() == 0;
    s.causale_digitata = int(Stringa_in_numero(AE_CODCAUSA->text()));
    s.pagamento_digitato = int(Stringa_in_numero(AE_PAGAMENTO->text()));
    Osservatore_web oss(SB_INFO, PB_AVANZAMENTO);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = m->web->Verifica(s, &oss);
    QApplication::restoreOverrideCursor();
    // Two kinds of failure. With da_azzerare the form starts again from empty; otherwise the
    // settings stay and the focus goes to the widget whose object name is in campo_errore, so the
    // names given in the constructor are part of the agreement with Ordini_web.
    if (!ok) {
        // Past the checks a failed run leaves the form as a new one.
        if (m->web->da_azzerare)
            Azzera_variabili();
        else if (QWidget *w = m->web->campo_errore.isEmpty() ? nullptr : findChild<QWidget *>(m->web->campo_errore))
            w->setFocus();
        return false;
    }
    // Raised before the grid is positioned, because a change of row calls Mostra_righe, which
    // shows no lines while the flag is false.
    m->verificato = true;
    Tabella &w = Lista();
    // The same order 1 that Crea_griglia gives the grid.
    w.SetOrder(1);
    w.GoTop();
    DBG_LIS->attachTable(&w);
    TB_CONF->hide();
    for (ui::ToolButton *b : {TB_STAORD, TB_STATOT, TB_CONFAUT})
        b->show();
    m->pile->setCurrentWidget(m->pagina_lista);
    DBG_LIS->setFocus();
    DBG_LIS->goToRow(0, 0);
    // Called directly as well, since currentRowChanged fires only when the current row really
    // changes.
    Mostra_righe();
    return true;
}

// Calls fai on each line of the order in one list row. PORD gives the record of a line; its
// number, date, agent, VAT number and customer account are read as the key, and the walk goes
// forward in order 1 until one of them differs. A row or PORD out of range yields no call. The
// callback must leave the lines table on the record it received, because Skip continues from
// there.
void TFM_SEORDWAGE::Righe_ordine(uint32_t riga, const std::function<void(Tabella &)> &fai)
{
    Tabella &w = Lista();
    if (riga == 0 || riga > w.RecCount())
        return;
    w.Go(riga);
    Tabella &o = m->web->Righe();
    // A negative PORD is raised to 0 before the conversion, where it would otherwise become a huge
    // unsigned number; 0 is then refused below.
    const uint32_t pord = uint32_t(std::max(0, w.GetInteger("PORD")));
    if (!o.IsOpen() || pord < 1 || pord > o.RecCount())
        return;
    // The lines table need not have every field: a missing number counts as 0 and a missing text
    // as empty. In the key this makes a missing field equal on every line, so it does not split an
    // order.
    auto numero = [&o](const char *c) { return o.FieldNum(c) < 1 ? 0.0 : o.GetDouble(c); };
    auto testo = [&o](const char *c) { return o.FieldNum(c) < 1 ? QString() : o.GetTrimString(c); };
    o.Go(pord);
    const int n = int(numero("NUMERO")), agente = int(numero("CODAGE"));
    const QDate data = o.GetDate("DATA");
    const QString piva = testo("COD_PARTIV").toUpper();
    const double mm = numero("MMCC"), ss = numero("SSSS");
    // Go is repeated after the change of order so that Skip proceeds from this line along order 1.
    // As the walk only goes forward, PORD has to point at the first line of the order in that
    // sequence.
    o.SetOrder(1);
    o.Go(pord);
    // In mode 1 the lines of one number and date are one order whatever their agent.
    for (; !o.Eof() && int(numero("NUMERO")) == n && o.GetDate("DATA") == data &&
           (m->excel == 1 || int(numero("CODAGE")) == agente) && testo("COD_PARTIV").toUpper() == piva &&
           numero("MMCC") == mm && numero("SSSS") == ss;
         o.Skip())
        fai(o);
    // Puts the list back on its row in case the callback moved it, as the print does when it
    // copies the list record.
    w.Go(riga);
}

// Rebuilds DBG_DET from the current list row. Without a verification or a current row the vector
// stays empty, and setting it clears the old lines.
void TFM_SEORDWAGE::Mostra_righe()
{
    std::vector<ui::RowsetModel::Row> righe;
    if (m->verificato)
        Righe_ordine(DBG_LIS->currentRecNo(), [&righe](Tabella &o) {
            ui::RowsetModel::Row r{.recno = o.RecNo(), .values = {}};
            // Texts first, then the seven numbers, in the column order of colonneRigheWeb. A
            // missing field still pushes a value, otherwise the following ones would slip one
            // column to the left.
            for (const char *c : {"CODICE", "DESC"})
                r.values.push_back(o.FieldNum(c) < 1 ? QString() : o.GetTrimString(c));
            for (const char *c : {"QTAORD", "QTAOMA", "PREZZOIMP", "NETTOIMP", "SCONTO_L", "SCONTO_1", "SCONTO_2"})
                r.values.push_back(o.FieldNum(c) < 1 ? 0.0 : o.GetDouble(c));
            righe.push_back(std::move(r));
        });
    m->righe->setRows(std::move(righe));
}

bool TFM_SEORDWAGE::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // Enter in the line grid returns to the list.
    if (w == DBG_DET && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        DBG_LIS->setFocus();
        return true;
    }
    return Form_ordini::inputKeyDown(w, e);
}

// One handler for clicks and keys, steered by the field of the focused column: NOTE shows the
// notes, PAGAMENTO and LISTINO change the row, SELEZIONE passes it to the engine. An empty field
// name, given when no column has the focus, changes nothing.
void TFM_SEORDWAGE::DBG_LISDblClick(const QString &campo)
{
    if (!m->verificato)
        return;
    Tabella &w = Lista();
    const uint32_t r = DBG_LIS->currentRecNo();
    if (r == 0)
        return;
    w.Go(r);
    if (campo == u"NOTE") {
        const QString note = w.GetMemo("NOTE").trimmed();
        // PNOT above 0 is also what makes the grid write "Note" in the cell, so a cell shown blank
        // opens nothing.
        if (w.GetInteger("PNOT") > 0 && !note.isEmpty())
            Mostra_informazioni(QStringLiteral(" Info su Ordine N° ") + QString::number(w.GetInteger("NUMERO")),
                                note.split(QLatin1Char('\n')));
        return;
    }
    // The other columns do not answer; a row imported or dropped only shows its notes.
    if (w.GetInteger("IMPORTATO") != 0 || (campo != u"PAGAMENTO" && campo != u"LISTINO" && campo != u"SELEZIONE"))
        return;
    SB_INFO->setPanelText(0, QStringLiteral(" Operazione in corso ..."));
    if (campo == u"PAGAMENTO") {
        Lista_pagamenti(r);
    } else if (campo == u"LISTINO") {
        QMenu menu(this);
        for (int n = 1; n <= 30; ++n)
            menu.addAction(QStringLiteral("Listino %1").arg(n))->setData(n);
        // A menu closed without a choice returns null and the row keeps its price list.
        if (QAction *a = menu.exec(QCursor::pos())) {
            // The menu runs its own event loop, during which the shared pointer may move, so the
            // row is reached again before writing.
            w.Go(r);
            w.ReplaceLong("LISTINO", a->data().toInt());
            w.Commit();
        }
    } else {
        m->web->Seleziona(r);
    }
    SB_INFO->setPanelText(0, QString());
    DBG_LIS->reload();
}

// The engine decides what exclusion does to the row; the reload then redraws it with its new state
// and colour.
void TFM_SEORDWAGE::Elimina_riga()
{
    const uint32_t r = DBG_LIS->currentRecNo();
    if (!m->verificato || r == 0)
        return;
    m->web->Escludi(r);
    DBG_LIS->reload();
}

// The settings common to verification and import. The widgets keep their contents while the list
// page covers them, so Importa receives what was on the settings page. TB_ELABORAClick adds the
// exclusion and the typed codes, which only it sets.
Scelte_ordini_web TFM_SEORDWAGE::Scelte() const
{
    Scelte_ordini_web s;
    s.data_testo = ME_DATAORD->dateText();
    s.causale = m_causale;
    s.sigla = ED_SIGLA->text().trimmed().toUpper();
    s.listino = CB_LISTINO->currentIndex();
    s.pagamento = m->pagamento;
    return s;
}

void TFM_SEORDWAGE::TB_CONFAUTClick()
{
    if (!m->verificato)
        return;
    Scelte_ordini_web s = Scelte();
    Osservatore_web oss(SB_INFO, PB_AVANZAMENTO);
    // Detached so that the grid does not follow the table while Importa works through it; it is
    // attached again below if the form stays open.
    DBG_LIS->attachTable(nullptr);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The report of the imported orders comes before the closing message.
    const Esito_ordini_web e = m->web->Importa(s, &oss, [this] {
        // Qt stacks override cursors. The wait cursor is taken off for the print and put back
        // after it, so the restore that follows Importa still finds one to remove.
        QApplication::restoreOverrideCursor();
        Stampa_righe_lista(QStringLiteral("IMPORTATO"), true);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    });
    QApplication::restoreOverrideCursor();
    // When the engine asks for closing, the list is left detached and is not read again.
    if (e.chiudi) {
        closeLater();
        return;
    }
    Tabella &w = Lista();
    w.GoTop();
    DBG_LIS->attachTable(&w);
    DBG_LIS->goToRow(0, 0);
    DBG_LIS->setFocus();
    Mostra_righe();
}

// Prints the current order, or after a question the selected ones or the whole list. Answering no
// does not cancel: it prints every row.
void TFM_SEORDWAGE::TB_STAORDClick(bool tutti)
{
    if (!m->verificato)
        return;
    if (!tutti) {
        if (DBG_LIS->currentRecNo() > 0)
            Stampa_righe_lista(QStringLiteral("CORRENTE"), false);
        return;
    }
    const bool solo = Chiedi_conferma(QStringLiteral("ATTENZIONE ! Si vogliono stampare solo gli Ordini "
                                                     "selezionati ?"),
                                      QStringLiteral(" Importazione Ordini "), 292) == Si;
    Stampa_righe_lista(solo ? QStringLiteral("SELEZIONE") : QString(), false);
}

// The rows of the list the filter keeps ("SELEZIONE", "IMPORTATO",
// "CORRENTE" or all) copied into a print table and printed.
void TFM_SEORDWAGE::Stampa_righe_lista(const QString &filtro, bool importazione, bool disegno)
{
    Tabella &w = Lista();
    // Kept for two uses: it is the row the filter "CORRENTE" looks for, and the row the list
    // returns to at the end, since the loop below moves the shared pointer.
    const uint32_t corrente = DBG_LIS->currentRecNo();
    const QString cartella = Sessione_corrente().Area_comune_2;
    SB_INFO->setPanelText(0, QStringLiteral(" Preparazione stampa in corso ..."));
    Tabella stampa;
    Nuova_tabella_lavoro n;
    n.cartella = cartella;
    n.file = QStringLiteral("_WEBSTA.DBF");
    n.con_puntatori = false;
    // One print row per line of the order, with the order's data.
    n.nomi = {QStringLiteral("PUNTASEL"), QStringLiteral("RCODICE"), QStringLiteral("RDESC"), QStringLiteral("RQTAORD"),
              QStringLiteral("RQTAOMA")};
    // Types, widths and decimals match the names by position: the fourth entry makes RQTAORD
    // numeric, 13 wide with 3 decimals, the decimal point included in the 13.
    n.tipi = {'N', 'C', 'C', 'N', 'N'};
    n.larghezze = {6, 20, 90, 13, 13};
    n.decimali = {0, 0, 0, 3, 3};
    try {
        if (!Crea_tabella_lavoro_punta(w, stampa, n) ||
            !Apri_file_tabella(stampa, true, n.file, QString(), cartella, true)) {
            SB_INFO->setPanelText(0, QString());
            return;
        }
        for (w.GoTop(); !w.Eof(); w.Skip()) {
            // An empty filter takes every row. IMPORTATO must be exactly 1, so rows in state 2
            // stay out of the import report.
            const bool presa = filtro.isEmpty() || (filtro == u"SELEZIONE" && w.GetLogical("SELEZIONE")) ||
                               (filtro == u"IMPORTATO" && w.GetInteger("IMPORTATO") == 1) ||
                               (filtro == u"CORRENTE" && w.RecNo() == corrente);
            if (!presa)
                continue;
            const uint32_t riga = w.RecNo();
            int righe = 0;
            // Appends one print row: the whole list record first, then the line's own data over
            // the added fields. PUNTASEL holds the record number of the list row, by which the
            // layout groups. With null the order is written without a line.
            auto metti = [&](Tabella *o) {
                w.Go(riga);
                stampa.AppendBlank();
                Copia_record(stampa, w);
                stampa.ReplaceLong("PUNTASEL", int(riga));
                if (o) {
                    auto numero = [o](const char *c) { return o->FieldNum(c) < 1 ? 0.0 : o->GetDouble(c); };
                    stampa.ReplaceString("RCODICE", o->GetTrimString("CODICE"));
                    stampa.ReplaceString("RDESC", o->FieldNum("DESC") < 1 ? QString() : o->GetTrimString("DESC"));
                    stampa.ReplaceDouble("RQTAORD", numero("QTAORD"));
                    stampa.ReplaceDouble("RQTAOMA", numero("QTAOMA"));
                }
                stampa.Commit();
                ++righe;
            };
            // The line's record is noted and restored around metti, as Righe_ordine requires of
            // its callback.
            Righe_ordine(riga, [&](Tabella &o) {
                const uint32_t r = o.RecNo();
                metti(&o);
                o.Go(r);
            });
            // An order with no lines found still gets one row, so its heading and its error appear
            // in print.
            if (righe == 0)
                metti(nullptr);
            // The outer loop's Skip must start from this row, wherever the copying left the
            // pointer.
            w.Go(riga);
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        SB_INFO->setPanelText(0, QString());
        return;
    }
    SB_INFO->setPanelText(0, QString());
    Layout_stampa l;
    l.titolo =
        importazione ? QStringLiteral("IMPORTAZIONE ORDINI AGENTI WEB") : QStringLiteral("VERIFICA ORDINI AGENTI WEB");
    l.orizzontale = true;
    // The orders under their agent, each under its titles "Ordine WEB",
    // "CLIENTE WEB", "CLIENTE VORN" and, in the import's print, "Ordine VORN".
    l.gruppo_esterno = l.testa_esterno = QStringLiteral("PP_STAMPA.DESCAGE");
    // Grouping by list record and not by order number keeps apart two orders that share a number:
    // list rows 3 and 12 give the keys 3 and 12, padded to six characters, even if both are order
    // 50.
    l.gruppo = QStringLiteral("STR(PP_STAMPA.PUNTASEL,6)");
    l.colonne_gruppo = {{QStringLiteral("numero"), QStringLiteral("NUMERO"), 18, {}, true},
                        {QStringLiteral("data"), QStringLiteral("DATA"), 20},
                        {QStringLiteral("partita IVA"), QStringLiteral("PARTITA"), 24},
                        {QStringLiteral("nuovo cliente"), QStringLiteral("CLIWEB"), 45},
                        {QStringLiteral("ragione sociale"), QStringLiteral("CLIENTE"), 50},
                        {QStringLiteral("mc"), QStringLiteral("MMCC"), 10, {}, true},
                        {QStringLiteral("ss"), QStringLiteral("SSSS"), 10, {}, true}};
    // Each count covers the next columns of colonne_gruppo in turn: 2 + 2 + 3 are the seven above,
    // from the order number to "ss". The import adds two columns and a band of 2; "Errore" and
    // "Note" come after the bands and have none.
    l.bande_gruppo = {
        {QStringLiteral("Ordine WEB"), 2}, {QStringLiteral("CLIENTE WEB"), 2}, {QStringLiteral("CLIENTE VORN"), 3}};
    if (importazione) {
        l.colonne_gruppo.push_back({QStringLiteral("numero"), QStringLiteral("NUMFOR"), 15, {}, true});
        l.colonne_gruppo.push_back({QStringLiteral("data"), QStringLiteral("DATFOR"), 20});
        l.bande_gruppo.push_back({QStringLiteral("Ordine VORN"), 2});
    } else {
        l.colonne_gruppo.push_back({QStringLiteral("Errore"), QStringLiteral("ERRORE"), 50});
    }
    l.colonne_gruppo.push_back({QStringLiteral("Note"), QStringLiteral("NOTE"), 45});
    // The order's lines under "ARTICOLO ORDINATO", with the gifts in mode 2.
    const bool omaggi = m->excel == 2;
    l.colonne = {{QStringLiteral("codice"), QStringLiteral("RCODICE"), 50},
                 {QStringLiteral("qtà"), QStringLiteral("RQTAORD"), 22, QStringLiteral("#,##0.000"), true}};
    if (omaggi)
        l.colonne.push_back(
            {QStringLiteral("omaggio"), QStringLiteral("RQTAOMA"), 22, QStringLiteral("#,##0.000"), true, true});
    l.colonne.push_back({QStringLiteral("descrizione"), QStringLiteral("RDESC"), 150});
    // Taken from the vector once it is complete, so the band spans 3 columns, or 4 with the gifts.
    l.bande = {{QStringLiteral("ARTICOLO ORDINATO"), int(l.colonne.size())}};
    QString modello = QStringLiteral("ORDINI - Importazione Agenti WEB.RTM");
    if (!importazione)
        modello = omaggi ? QStringLiteral("ORDINI - Verifica Importazione Agenti WEB con OMAGGI.RTM")
                         : QStringLiteral("ORDINI - Verifica Importazione Agenti WEB.RTM");
    Stampa_lavoro_scambi({.righe = stampa,
                          .layout = l,
                          .modello = modello,
                          .intestazione = importazione ? QString() : QStringLiteral("per importazione"),
                          .documento = windowTitle().trimmed(),
                          .disegno = disegno,
                          .finestra = this});
    // Closed only after the print or the designer, which read their rows from this table.
    stampa.Close();
    if (corrente > 0)
        w.Go(corrente);
}

// Sets up DBG_LIS once. Columns are addressed elsewhere by position, both for the grouping and to
// turn the focused column into a field name.
void TFM_SEORDWAGE::Crea_griglia()
{
    ui::WorkGrid *g = DBG_LIS;
    g->markField.clear();
    g->removable = false;
    g->appendRows = false;
    g->tableOrder = true;
    g->order = 1;
    // Seven bands, counted from 0 by the last argument of Colonna_import_ordini. The two without
    // caption hold LISTINO and NOTE.
    g->setBands({{QStringLiteral("Ordine")},
                 {QStringLiteral("Cliente WEB")},
                 {QStringLiteral("Cliente VORN")},
                 {QStringLiteral("Tipo di Pagamento")},
                 {QString()},
                 {QString()},
                 {QStringLiteral("Errore")}});
    std::vector<ui::GridColumn> c = {
        Colonna_import_ordini("DESCAGE", "Agente", 150, 'C', 0),
        Colonna_import_ordini("SELEZIONE", "Sel.", 40, 'L', 0),
        Colonna_import_ordini("NUMERO", "Numero", 60, 'N', 0),
        Colonna_import_ordini("DATA", "Data", 85, 'D', 0),
        Colonna_import_ordini("PARTITA", "Partita IVA", 100, 'C', 1),
        Colonna_import_ordini("CLIWEB", "ragione sociale", 170, 'C', 1),
        Colonna_import_ordini("MMCC", "mmcc", 45, 'N', 2),
        Colonna_import_ordini("SSSS", "ssss", 45, 'N', 2),
        Colonna_import_ordini("CLIENTE", "ragione sociale", 170, 'C', 2),
        Colonna_import_ordini("PAGAMENTO", "codice", 50, 'N', 3),
        Colonna_import_ordini("DESCPAG", "descrizione", 150, 'C', 3),
        Colonna_import_ordini("LISTINO", "listino", 50, 'N', 4),
        Colonna_import_ordini("NOTE", "Note", 60, 'C', 5),
        Colonna_import_ordini("ERRORE", "Specifiche su eventuale errore", 250, 'C', 6),
        Colonna_import_ordini("IMPORTATO", "I", 25, 'N', 6),
    };
    // Numbers through their pictures, blank for 0.
    for (ui::GridColumn &x : c) {
        // A null picture leaves the column its normal text; the others get a formatter holding its
        // own copy of the picture.
        const char *picture = x.field == u"NUMERO"                               ? "@ZE 999999"
                              : x.field == u"MMCC" || x.field == u"SSSS"         ? "@ZE 9999"
                              : x.field == u"PAGAMENTO" || x.field == u"LISTINO" ? "@ZE 999"
                                                                                 : nullptr;
        if (picture)
            x.getText = [p = QString::fromLatin1(picture)](const QVariant &v) {
                return Formatta_picture(v.toDouble(), {.picture = p, .decimali = 0}).trimmed();
            };
    }
    // The orders under their agent's group row.
    c[0].visible = false;
    g->setColumns(c);
    // Index 0 is DESCAGE, hidden as a column just above; it must stay first in the list.
    g->setGrouping({0});
    g->currentRowColor = QColor(192, 220, 192);
    // No cell is edited in place: payment, price list and selection change through
    // DBG_LISDblClick, which first tests the state of the row.
    g->canEdit = [](uint32_t, const QString &) { return false; };
    // NOTE is shown as a word telling that notes exist, not as their text; nullopt leaves the
    // other fields to the grid.
    g->cellText = [](const QString &campo,
                     const std::function<QVariant(const QString &)> &v) -> std::optional<QString> {
        if (campo == u"NOTE")
            return v(QStringLiteral("PNOT")).toInt() > 0 ? QStringLiteral("Note") : QString();
        return std::nullopt;
    };
    // The state comes before the error: a row with IMPORTATO 1 is shown as imported even if ERRORE
    // has text. The invalid QColor() means no colour of its own.
    g->rowColor = [](const std::function<QVariant(const QString &)> &v) -> QColor {
        const int stato = v(QStringLiteral("IMPORTATO")).toInt();
        if (stato == 1)
            return kImportata;
        if (stato == 2)
            return kEliminata;
        return v(QStringLiteral("ERRORE")).toString().trimmed().isEmpty() ? QColor() : kConErrore;
    };
    std::vector<QString> campi;
    for (const ui::GridColumn &x : c)
        campi.push_back(x.field);
    // Captures its own copy of the field names, since it is used long after this method ends. A
    // column of -1 or past the end gives an empty name.
    auto campo_corrente = [g, campi] {
        const int colonna = g->focusedColumn();
        return colonna >= 0 && size_t(colonna) < campi.size() ? campi[size_t(colonna)] : QString();
    };
    // The single click and the double click run the same handler.
    connect(g, &QAbstractItemView::clicked, this, [this, campo_corrente] { DBG_LISDblClick(campo_corrente()); });
    connect(g, &QAbstractItemView::doubleClicked, this, [this, campo_corrente] { DBG_LISDblClick(campo_corrente()); });
    // Follows the current row with mouse and keyboard alike. A Qt view gets a new selection model
    // when its model is replaced, so this connection must come after any such change.
    connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { Mostra_righe(); });
    g->onKeyDown = [this, campo_corrente](QKeyEvent *e) {
        return Tasti_lista_scambi(
            e, [this, campo_corrente] { DBG_LISDblClick(campo_corrente()); }, [this] { Elimina_riga(); }, {},
            [this] { Azzera_variabili(); });
    };
}

} // namespace vorn
