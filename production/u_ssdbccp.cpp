/*
 * Recalculates the sale prices of a range of products, prints a summary sheet for them and offers
 * the new prices in a grid, where the ticked ones are written to the price lists. Conferma walks
 * the articles, fills the _RSPDB table and m_proposte, prints, and then swaps the selection panel
 * for the grid; TB_GENERAClick does the writing. m_proposte is the shared state: grid rows and
 * _PREDB records refer to a proposal by its index plus one, so its order must not change while the
 * grid is shown. formShow has to succeed first, because Conferma needs _RSPDB open, and Pulizia
 * brings the form back to its starting state.
 */
#include "production/u_ssdbccp.h"

#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/distinta/scheda_prodotto.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/expr.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/field_column.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/long_operation.h"
#include "production/layout_scheda_prodotto.h"
#include "production/report_distinta.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn {

namespace {

// Captions, combo names, the prices of a proposal and the grid's price columns all follow this
// order of lists; a change to one of them has to be made in the others.
const char *const kListini_didascalie[kListini_ricalcolo] = {"Listino Pubblico", "Listino Rivenditore",
                                                             "Listino Concessionario", "Listino Estero"};
const char *const kListini_nomi[kListini_ricalcolo] = {"CB_LISTINOP", "CB_LISTINOR", "CB_LISTINOC", "CB_LISTINOE"};
QString prezzoGriglia(double v)
{
    // A zero price gives an empty cell, so a list without a price does not look like a price of
    // nought.
    return v == 0 ? QString()
                  : Formatta_picture(v, {.picture = QStringLiteral("@ZE 999.999.999,99"), .decimali = 2}).trimmed();
}

// The columns of DBG_PRE, in the order of the values of a row: the hidden
// product (grouping), band "Sel." (tick, package), band of the prices (the
// new ones on the first line, the current ones under them), band "Prodotto".
enum Colonna_proposte {
    // With four lists kPrezzi is 3, kPrecedenti 7, kArticolo 11 and kRecpos 13. Only the positions
    // count, as Righe_griglia fills the values without names.
    kProdotto,
    kSelezione,
    kConfezione,
    kPrezzi,
    kPrecedenti = kPrezzi + kListini_ricalcolo,
    kArticolo = kPrecedenti + kListini_ricalcolo,
    kDescrizione,
    kRecpos
};

std::vector<ui::GridColumn> colonneProposte()
{
    // Columns are read-only because a tick is changed through Cambia_selezione, which also keeps
    // the proposal and its table in step, and not through a cell editor.
    auto colonna = [](const char *campo, const char *didascalia, int banda, int larghezza, char tipo = 'C') {
        ui::GridColumn c = ui::fieldColumn(QStringLiteral("DBG_PRE"), campo, didascalia, larghezza, tipo);
        c.band = banda;
        c.readOnly = true;
        c.canGroup = false;
        return c;
    };
    std::vector<ui::GridColumn> c;
    c.push_back(colonna("PRODOTTO", "Prodotto", 2, 200));
    // Hidden as a column, the product still serves as the grouping key and its text becomes the
    // caption of the group row.
    c.back().visible = false;
    c.back().groupRowText = [](const QVariant &chiave, const ui::GridRow &) { return chiave.toString(); };
    c.push_back(colonna("SELEZIONE", "S", 0, 24, 'L'));
    c.back().checkColumn = true;
    c.push_back(colonna("CONFEZ", "Confezione", 0, 80));
    const char *const campi[] = {"PREZZOP", "PREZZOR", "PREZZOC", "PREZZOE"};
    const char *const nomi[] = {"Pubblico", "Rivenditore", "Concessionario", "Estero"};
    for (int riga = 0; riga < 2; ++riga)
        for (int l = 0; l < kListini_ricalcolo; ++l) {
            const std::string campo = std::string(campi[l]) + (riga ? "V" : "");
            const std::string titolo = std::string(nomi[l]) + (riga ? " prec." : "");
            c.push_back(colonna(campo.c_str(), titolo.c_str(), 1, 95, 'N'));
            c.back().bandRow = riga;
            c.back().getText = [](const QVariant &v) { return prezzoGriglia(v.toDouble()); };
        }
    c.push_back(colonna("CODICECON", "Articolo", 2, 120));
    c.push_back(colonna("DESCCON", "Descrizione", 2, 260));
    c.push_back(colonna("RECPOS", "RECPOS", 2, 40));
    c.back().visible = false;
    return c;
}

} // namespace

TFM_SSDBCCP::TFM_SSDBCCP(QWidget *owner)
    : Stampa_selezione(owner, QStringLiteral("FM_SSDBCCP"), QStringLiteral(" Distinta Base - Ricalcolo Listini"))
{
    // The selection fields sit on one panel, so that Mostra_griglia and Pulizia can swap them with
    // the grid in a single call.
    m_pannello = new QWidget(this);
    m_pannello->setObjectName(QStringLiteral("PN_SELEZIONE"));
    auto *form = new QFormLayout(m_pannello);
    Corpo()->addWidget(m_pannello);
    auto riga = [form](const QString &titolo, std::initializer_list<QWidget *> w) { Riga_distinta(form, titolo, w); };
    CB_TIPOORD = Riga_ordinamento_distinta(this, form, [this] { Disegna(); });
    // The button's name is also the key by which Ricerca knows which field to serve. The handler
    // keeps the pointer and not the text, so nome must be a string literal. Without a focus of its
    // own the button leaves the cursor in the field being searched.
    auto pulsante = [this](const char *nome, const char *suggerimento) {
        auto *b = new ui::ToolButton(QStringLiteral("..."), this, QString::fromLatin1(nome));
        b->setToolTip(QString::fromLatin1(suggerimento));
        b->setFocusPolicy(Qt::NoFocus);
        QObject::connect(b, &QToolButton::clicked, this, [this, nome] { Ricerca(QString::fromLatin1(nome)); });
        return b;
    };
    ED_CODICEINI = new ui::CodeEdit(this, QStringLiteral("ED_CODICEINI"), 20);
    ED_CODICEFIN = new ui::CodeEdit(this, QStringLiteral("ED_CODICEFIN"), 20);
    riga(QStringLiteral("Codice iniziale"), {ED_CODICEINI, pulsante("BTR_CODICEINI", "Ricerca il codice")});
    riga(QStringLiteral("Codice finale"), {ED_CODICEFIN, pulsante("BTR_CODICEFIN", "Ricerca il codice")});
    const auto ricerca = [this](const QString &nome) { Ricerca(nome); };
    ED_TIPO_PROD = Riga_filtro_distinta(this, form, "ED_TIPO_PROD", ricerca);
    // The order fixes the index in ED_STATUS, and Conferma pairs index 0 with STATUS, 1 with
    // STATUSA and so on up to 4 with STATUSD.
    const char *status[] = {"ED_STATUS", "ED_STATUSA", "ED_STATUSB", "ED_STATUSC", "ED_STATUSD"};
    for (int i = 0; i < 5; ++i)
        ED_STATUS[i] = Riga_filtro_distinta(this, form, status[i], ricerca);
    ED_COMPONENTE = new ui::CodeEdit(this, QStringLiteral("ED_COMPONENTE"), 20);
    riga(QStringLiteral("Componente"), {ED_COMPONENTE, pulsante("BTR_COMPONENTE", "Ricerca il componente")});
    CB_COSTO = Riga_valorizzazione(this, form);
    ME_DATA = new ui::DateEdit(this, QStringLiteral("ME_DATA"));
    riga(QStringLiteral("Data elaborazione"), {ME_DATA});
    AE_LIVELLO = new ui::AlignEdit(this, QStringLiteral("AE_LIVELLO"));
    AE_LIVELLO->setMaxLength(4);
    riga(QStringLiteral("Livelli di sviluppo"), {AE_LIVELLO});
    // The empty first entry makes the index equal to the list number: index 7 is list 7 and index
    // 0 means no list. Listini_usati relies on this.
    QStringList liste{QString()};
    for (int n = 1; n <= 30; ++n)
        liste << QString::number(n);
    for (int i = 0; i < kListini_ricalcolo; ++i) {
        CB_LISTINO[i] = new ui::ComboBox(this, QString::fromLatin1(kListini_nomi[i]));
        CB_LISTINO[i]->addItems(liste);
        riga(QString::fromLatin1(kListini_didascalie[i]), {CB_LISTINO[i]});
    }
    CB_DECIMALI = new ui::ComboBox(this, QStringLiteral("CB_DECIMALI"));
    CB_DECIMALI->addItems({QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("Zero")});
    riga(QStringLiteral("Decimali"), {CB_DECIMALI});

    DBG_PRE = new ui::DataGrid(this, QStringLiteral("DBG_PRE"));
    m_righe = std::make_unique<ui::RowsetModel>(colonneProposte());
    // The group model works on the rows of m_righe, so it is created after them and must not
    // outlive them.
    m_gruppi = std::make_unique<ui::GroupModel>(*m_righe, std::vector<int>{kProdotto});
    DBG_PRE->setGridModel(m_gruppi.get());
    DBG_PRE->setBands({{QStringLiteral("Sel.")},
                       {QStringLiteral("Prezzi Confezioni Calcolati e Precedenti")},
                       {QStringLiteral("Prodotto")}});
    DBG_PRE->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_PRE->hide();
    Corpo()->addWidget(DBG_PRE, 1);
    // Click and double-click toggle alike; a group row does nothing.
    const auto selezione = [this](const QModelIndex &i) {
        // Record numbers start at 1 and 0 stands for a group row, hence the test and the minus
        // one.
        if (const uint32_t r = m_gruppi->recNoAt(i); r > 0)
            Cambia_selezione(int(r) - 1);
    };
    QObject::connect(DBG_PRE, &QAbstractItemView::clicked, this, selezione);
    QObject::connect(DBG_PRE, &QAbstractItemView::doubleClicked, this, selezione);
    TB_GENERA =
        new ui::ToolButton(QStringLiteral(" Conferma la variazione dei listini"), this, QStringLiteral("TB_GENERA"));
    QObject::connect(TB_GENERA, &QToolButton::clicked, this, [this] { TB_GENERAClick(); });
    Corpo()->addWidget(TB_GENERA);
    Chiudi_corpo();
    // Connected once both code fields exist, since Cambia_ordine writes to them.
    QObject::connect(CB_TIPOORD, &QComboBox::currentIndexChanged, this, [this] { Cambia_ordine(); });
}

TFM_SSDBCCP::~TFM_SSDBCCP()
{
    // Called here while the members, tables included, are still alive; they are destroyed after
    // this body ends.
    finishClose();
}

bool TFM_SSDBCCP::formShow()
{
    QString errore;
    bool manca = false;
    // A template that cannot be loaded does not stop the form: the built-in layout takes its place
    // and the reason is not shown.
    if (!Carica_modello(QStringLiteral("Distinta - Riepilogo scheda prodotto.RTM"), true, errore, manca))
        Report().loadFromXml(QByteArray(kLayout_scheda_prodotto));
    // The tree's work table, by position (order 1) and by code (order 2).
    const QString cartella = Sessione_corrente().Area_comune_2;
    m_calccp = std::make_unique<Tabella>(QStringLiteral("_CALCCP"));
    m_rspdb = std::make_unique<Tabella>(QStringLiteral("_RSPDB"));
    try {
        // Both tables are created anew and then opened for as long as the form lives; the runs
        // only empty and refill them.
        if (!Crea_tabella_calcolo_prodotto(*m_calccp, cartella) || !Crea_tabella_scheda_prodotto(*m_rspdb, cartella))
            return false;
        m_rspdb->Apri_in(cartella, QStringLiteral("_RSPDB.DBF"), {}, true, false);
        m_calccp->Apri_in(cartella, QStringLiteral("_CALCCP.DBF"), {}, true, false);
        m_calccp->Index(QDir(cartella).filePath(QStringLiteral("_CALCPA.NTX")).toStdString(),
                        QStringLiteral("ORDPOS_"));
        m_calccp->Index(QDir(cartella).filePath(QStringLiteral("_CALCPB.NTX")).toStdString(), QStringLiteral("CODICE"));
        m_calccp->SetOrder(1);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        // Both pointers go, even if just one table failed, so the null tests in the other methods
        // do not meet a half-opened pair.
        m_calccp.reset();
        m_rspdb.reset();
        return false;
    }
    // Comes after the tables are open because it empties them too; it also sets the default date,
    // lists and code range.
    Pulizia();
    return true;
}

void TFM_SSDBCCP::Disegna()
{
    // Without a template file name on the report the designer does not open and the selections
    // stay as they are.
    if (Report().templateFileName.isEmpty())
        return;
    std::unique_ptr<report::Pipeline> schede;
    if (m_rspdb && m_rspdb->IsOpen()) {
        m_rspdb->GoTop();
        schede = report::tablePipeline(QStringLiteral("PP_STAMPA"), *m_rspdb);
    }
    Disegna_righe(schede.get());
    // Must come after the designer has closed, as it empties the table that the rows are read
    // from.
    Pulizia();
}

void TFM_SSDBCCP::Ricerca(const QString &pulsante)
{
    // Order 1 is by code with keys of 20 characters, order 2 by description with keys of 90. The
    // same pair of numbers is used in exitEdit and Cambia_ordine.
    const int ordine = CB_TIPOORD->currentIndex() == 1 ? 2 : 1;
    if (pulsante == u"BTR_CODICEINI" || pulsante == u"BTR_CODICEFIN") {
        Ricerca_articolo_distinta(pulsante == u"BTR_CODICEINI" ? ED_CODICEINI : ED_CODICEFIN, ordine,
                                  ordine == 2 ? 90 : 20);
    } else if (pulsante == u"BTR_COMPONENTE") {
        Tabella articoli(QStringLiteral("ARTICOLI")), catalogo(QStringLiteral("TABM2"));
        if (!Apri_archivi(false, {&articoli}, {}, catalogo, true))
            return;
        ED_COMPONENTE->setText(Articolo_dalla_lista(articoli, ED_COMPONENTE->text()));
        ED_COMPONENTE->setFocus(Qt::OtherFocusReason);
    } else {
        // Swaps the prefix of the button for that of its field: "BTR_STATUSA" becomes
        // "ED_STATUSA".
        Cerca_codice_distinta(this, QStringLiteral("ED_") + pulsante.mid(4), true);
    }
}

void TFM_SSDBCCP::enterEdit(QWidget *w)
{
    // Kept so that exitEdit can tell whether the text was changed.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        m_entrata = e->text();
}

void TFM_SSDBCCP::exitEdit(QWidget *w)
{
    auto *e = qobject_cast<QLineEdit *>(w);
    // An unchanged field is not checked again, so passing through the form opens no search list.
    if (!e || e->text() == m_entrata)
        return;
    if (w == ME_DATA) {
        const QString c = Completa_data(ME_DATA->dateText());
        // An empty date is accepted here and refused later by Conferma; a wrong one is blanked and
        // the cursor sent back to the field.
        if (!ME_DATA->isEmptyDate() && !Controllo_data(c, false, false)) {
            ME_DATA->setDateText(ui::DateEdit::kEmpty);
            ME_DATA->setFocus(Qt::OtherFocusReason);
        } else {
            ME_DATA->setDateText(c);
        }
        return;
    }
    const QString testo = e->text().trimmed().toUpper();
    if (e == ED_CODICEINI || e == ED_CODICEFIN) {
        const int ordine = CB_TIPOORD->currentIndex() == 1 ? 2 : 1;
        const int lunghezza = ordine == 2 ? 90 : 20;
        Tabella articoli(QStringLiteral("ARTICOLI")), catalogo(QStringLiteral("TABM2"));
        if (!Apri_archivi(false, {&articoli}, {}, catalogo, true))
            return;
        articoli.SetOrder(ordine);
        // The text is padded to the full key width, so the seek asks for the whole key: "AB"
        // followed by 18 blanks does not match "ABC". A miss opens the search list.
        if (!articoli.Seek(testo.leftJustified(lunghezza, u' ', true)))
            Ricerca_articolo_distinta(e, ordine, lunghezza);
    } else if (e == ED_COMPONENTE) {
        // No component is a valid choice, so there is nothing to look up.
        if (testo.isEmpty())
            return;
        Tabella articoli(QStringLiteral("ARTICOLI")), catalogo(QStringLiteral("TABM2"));
        if (!Apri_archivi(false, {&articoli}, {}, catalogo, true))
            return;
        articoli.SetOrder(1);
        // The code found is compared once more with the text, so that a looser match also opens
        // the list.
        if (!articoli.Seek(testo.leftJustified(20, u' ', true)) || articoli.GetTrimString("CODICE").toUpper() != testo)
            Ricerca(QStringLiteral("BTR_COMPONENTE"));
    } else if (e == ED_TIPO_PROD || std::find(std::begin(ED_STATUS), std::end(ED_STATUS), e) != std::end(ED_STATUS)) {
        Cerca_codice_distinta(this, e->objectName(), false);
    }
}

bool TFM_SSDBCCP::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (w == DBG_PRE && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)) {
        if (const uint32_t r = m_gruppi->recNoAt(DBG_PRE->currentIndex()); r > 0)
            Cambia_selezione(int(r) - 1);
        // The key counts as handled on a group row too, where nothing is toggled.
        return true;
    }
    return Stampa_selezione::inputKeyDown(w, e);
}

void TFM_SSDBCCP::Pulizia()
{
    // The grid is emptied and regrouped before the proposals are cleared, so no row is left
    // pointing at a proposal that is gone.
    m_righe->setRows({});
    m_gruppi->regroup(m_gruppi->groupColumns());
    DBG_PRE->hide();
    m_pannello->show();
    m_proposte.clear();
    if (m_predb && m_predb->IsOpen())
        m_predb->Zap();
    // The proposals' table is emptied and then dropped, as Conferma makes a new one; the two
    // tables below are only emptied, because the next run needs them open.
    m_predb.reset();
    for (Tabella *t : {m_calccp.get(), m_rspdb.get()})
        if (t && t->IsOpen())
            t->Zap();
    // The prefixes leave out other edits, such as the date, which gets today's date further down.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (e->objectName().startsWith(u"AE_") || e->objectName().startsWith(u"ED_"))
            e->clear();
    // The descriptions only: the row captions stay.
    for (ui::DescLabel *l : findChildren<ui::DescLabel *>())
        if (l->objectName().startsWith(u"LB_D_"))
            l->clear();
    CB_COSTO->setCurrentIndex(0);
    CB_DECIMALI->setCurrentIndex(0);
    // Entry 0 is the blank one, so the combos start on lists 1, 2, 3 and so on.
    for (int i = 0; i < kListini_ricalcolo; ++i)
        CB_LISTINO[i]->setCurrentIndex(i + 1);
    ME_DATA->setDate(Oggi());
    TB_CONF->show();
    TB_GENERA->hide();
    SB_INFO->setSimpleText({});
    CB_TIPOORD->setCurrentIndex(0);
    // The combo signals only a real change of index; if it already stood at 0, this call is what
    // refills the code range cleared above.
    Cambia_ordine();
    CB_TIPOORD->setFocus(Qt::OtherFocusReason);
}

void TFM_SSDBCCP::Cambia_ordine()
{
    const bool per_desc = CB_TIPOORD->currentIndex() == 1;
    const int lunghezza = per_desc ? 90 : 20;
    // The limit is set before the text, because QLineEdit cuts a text to its maximum length and a
    // description may need 90 characters.
    ED_CODICEINI->setMaxLength(lunghezza);
    ED_CODICEFIN->setMaxLength(lunghezza);
    Tabella articoli(QStringLiteral("ARTICOLI")), catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&articoli}, {}, catalogo, true))
        return;
    const char *campo = per_desc ? "DESC" : "CODICE";
    articoli.SetOrder(per_desc ? 2 : 1);
    articoli.GoTop();
    // The range starts as the whole archive, from the first key to the last; with no articles both
    // fields stay empty.
    ED_CODICEINI->setText(articoli.Eof() ? QString() : articoli.GetTrimString(campo).toUpper());
    articoli.GoBottom();
    ED_CODICEFIN->setText(articoli.Eof() ? QString() : articoli.GetTrimString(campo).toUpper());
}

std::array<int, kListini_ricalcolo> TFM_SSDBCCP::Listini_usati() const
{
    std::array<int, kListini_ricalcolo> u{};
    // A combo without a selection has index -1, which counts as 0, no list.
    for (int i = 0; i < kListini_ricalcolo; ++i)
        u[size_t(i)] = std::max(0, CB_LISTINO[i]->currentIndex());
    return u;
}

// Returns true when the run went through, even if the print failed. With proposals the grid stays
// up and no price has been written yet; without them the form is reset at once.
bool TFM_SSDBCCP::Conferma()
{
    if (!ME_DATA->date().isValid()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare la data"));
        ME_DATA->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // ARTICOLI is opened twice: scorri keeps the place of the walk, while articoli is left to the
    // recalculation, which can move it freely.
    Tabella catalogo(QStringLiteral("TABM2")), articoli(QStringLiteral("ARTICOLI")), scorri(QStringLiteral("ARTICOLI")),
        artcom(QStringLiteral("ARTCOM")), artdbase(QStringLiteral("ARTDBASE")), artcon(QStringLiteral("ARTCON")),
        listini(QStringLiteral("LISTINI"));
    if (!Apri_archivi(false, {&articoli, &scorri, &artcom, &artdbase, &artcon, &listini}, {}, catalogo, true))
        return false;
    // The entries run from 2 decimals down: index 0 gives 2, index 1 gives 1, index 2 gives 0.
    const int decimali = CB_DECIMALI->currentIndex() == 2 ? 0 : CB_DECIMALI->currentIndex() == 1 ? 1 : 2;
    Richiesta_ricalcolo r{.articoli = articoli,
                          .artcom = artcom,
                          .artdbase = artdbase,
                          .artcon = artcon,
                          .listini = listini,
                          .listini_usati = Listini_usati(),
                          .decimali = decimali,
                          .base = Base_costo(std::max(0, CB_COSTO->currentIndex())),
                          .livelli = std::max(0, Stringa_in_intero(AE_LIVELLO->text())),
                          .componente = ED_COMPONENTE->text()};
    const bool per_desc = CB_TIPOORD->currentIndex() == 1;
    const QString primo = ED_CODICEINI->text().trimmed().toUpper(), ultimo = ED_CODICEFIN->text().trimmed().toUpper();
    // The product sheets' work table, open with the form: the designer
    // shows the last run's.
    if (!m_rspdb || !m_rspdb->IsOpen())
        return false;
    Tabella &rspdb = *m_rspdb;
    const QString cartella = Sessione_corrente().Area_comune_2;
    try {
        // The sheet of the previous run is removed first, as the print takes the table from its
        // first record to the end.
        rspdb.Zap();
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    m_proposte.clear();
    int prodotti = 0;
    bool abbandono = false;
    {
        Avanzamento_barra avanzamento(SB_INFO);
        Operazione_lunga op(&avanzamento, QStringLiteral(" Riepilogo "));
        SB_INFO->setSimpleText(QStringLiteral(" Sviluppo in corso. Attendere ..."));
        // Pairs a field of ARTICOLI with the value asked for; an empty value sets no condition.
        const struct
        {
            const char *campo;
            QString valore;
        } filtri[] = {{"TIPO_PROD", ED_TIPO_PROD->text().trimmed().toUpper()},
                      {"STATUS", ED_STATUS[0]->text().trimmed().toUpper()},
                      {"STATUSA", ED_STATUS[1]->text().trimmed().toUpper()},
                      {"STATUSB", ED_STATUS[2]->text().trimmed().toUpper()},
                      {"STATUSC", ED_STATUS[3]->text().trimmed().toUpper()},
                      {"STATUSD", ED_STATUS[4]->text().trimmed().toUpper()}};
        scorri.SetOrder(per_desc ? 2 : 1);
        // With soft seek a missing start key lands on the next one: "B" with codes "A1" and "B20"
        // starts at "B20". It is switched off again right after.
        scorri.SetSoftSeek(true);
        scorri.Seek(primo);
        scorri.SetSoftSeek(false);
        for (; !scorri.Eof(); scorri.Skip()) {
            const QString chiave = scorri.GetTrimString(per_desc ? "DESC" : "CODICE").toUpper();
            // The walk is in key order, so the first key past the end stops it. The comparison is
            // textual: with "B10" as the last code, "B2" is already past it.
            if (chiave > ultimo)
                break;
            // The seek follows the index, this test the upper-case text, so a key that the two
            // place differently is still kept out.
            if (chiave < primo)
                continue;
            // Asked before the work on each article, so a product is either done in full or not
            // begun.
            if (op.abbandonato()) {
                abbandono = true;
                break;
            }
            SB_INFO->setSimpleText(QStringLiteral(" Sviluppo in corso ... Codice ") + chiave);
            bool passa = true;
            // The conditions add up: an article has to match every filled filter, with its whole
            // value and without regard to case.
            for (const auto &f : filtri)
                if (!f.valore.isEmpty() && scorri.GetTrimString(f.campo).toUpper() != f.valore)
                    passa = false;
            if (!passa)
                continue;
            Prodotto_ricalcolo p;
            QString messaggio;
            const Esito_ricalcolo esito = Ricalcola_prodotto(r, scorri.GetTrimString("CODICE"), p, messaggio);
            // Shown whatever the outcome, so a product can be recalculated and still carry a
            // message; one without the Ok outcome is left out and the walk goes on.
            if (!messaggio.isEmpty())
                Mostra_messaggio(messaggio);
            if (esito != Esito_ricalcolo::Ok)
                continue;
            ++prodotti;
            if (m_calccp)
                Scrivi_calcolo_prodotto(*m_calccp, p);
            Scrivi_scheda_prodotto(rspdb, p, r.listini_usati, ME_DATA->date());
            // The place a proposal gets here becomes its number in the grid and in _PREDB.
            for (Proposta_listino &x : Proposte_listino(p, r.listini_usati))
                m_proposte.push_back(std::move(x));
        }
        SB_INFO->setSimpleText({});
    }
    if (abbandono) { // nothing printed or proposed
        m_proposte.clear();
        Pulizia();
        return false;
    }
    if (prodotti == 0 || rspdb.RecCount() == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Articoli da elaborare inesistenti."));
        Pulizia();
        return false;
    }
    QString errore;
    rspdb.GoTop();
    auto schede = report::tablePipeline(QStringLiteral("PP_STAMPA"), rspdb);
    // A failed print is reported but does not end the run; the proposals are still offered.
    if (!Stampa_righe(*schede, 0, errore) && !errore.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nStampa non eseguita.\n\n") + errore);
    if (m_proposte.empty()) {
        Pulizia();
        return true;
    }
    // The proposals' work table beside the grid.
    m_predb = std::make_unique<Tabella>(QStringLiteral("_PREDB"));
    try {
        if (Crea_tabella_proposte(*m_predb, cartella)) {
            m_predb->Apri_in(cartella, QStringLiteral("_PREDB.DBF"), {}, true, false);
            Scrivi_proposte(*m_predb, m_proposte);
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        // Only the table is lost: the grid lives on m_proposte, and later uses of m_predb first
        // test that it exists and is open.
        m_predb.reset();
    }
    Mostra_griglia();
    return true;
}

void TFM_SSDBCCP::Righe_griglia(int corrente)
{
    // Grouped by product, ascending: the groups come in the order of their
    // first row.
    std::vector<size_t> ordine(m_proposte.size());
    for (size_t i = 0; i < ordine.size(); ++i)
        ordine[i] = i;
    // Indexes are sorted, not the proposals, whose numbers must hold. The stable sort keeps the
    // packages of a product in their order: products B, A, B give the indexes 1, 0, 2 and so the
    // record numbers 2, 1, 3.
    std::stable_sort(ordine.begin(), ordine.end(),
                     [this](size_t a, size_t b) { return m_proposte[a].prodotto < m_proposte[b].prodotto; });
    std::vector<ui::RowsetModel::Row> righe;
    for (size_t i : ordine) {
        const Proposta_listino &x = m_proposte[i];
        ui::RowsetModel::Row r{.recno = uint32_t(i) + 1, .values = {}};
        // The values have to follow Colonna_proposte: product, tick, package, new prices, current
        // prices, article, description, number.
        r.values = {x.prodotto, x.selezione, x.etichetta};
        for (double v : x.nuovo)
            r.values.push_back(v);
        for (double v : x.attuale)
            r.values.push_back(v);
        r.values.insert(r.values.end(), {x.codice, x.descrizione, int(i) + 1});
        righe.push_back(std::move(r));
    }
    m_righe->setRows(std::move(righe));
    m_gruppi->regroup(m_gruppi->groupColumns());
    DBG_PRE->expandAll();
    // The focus on the row of proposal corrente, else the first package.
    for (int g = 0; g < m_gruppi->rowCount(); ++g) {
        const QModelIndex gruppo = m_gruppi->index(g, 0);
        for (int k = 0; k < m_gruppi->rowCount(gruppo); ++k) {
            const QModelIndex i = m_gruppi->index(k, kSelezione, gruppo);
            // A negative corrente takes the first package of the first group; otherwise the row
            // with the matching record number gets the focus.
            if (corrente < 0 || int(m_gruppi->recNoAt(i)) == corrente + 1) {
                DBG_PRE->setCurrentIndex(i);
                return;
            }
        }
    }
}

void TFM_SSDBCCP::Mostra_griglia()
{
    Righe_griglia(-1);
    // Panel and TB_CONF go, grid and TB_GENERA come, so only the command that fits the current
    // step can be clicked.
    m_pannello->hide();
    DBG_PRE->show();
    TB_CONF->hide();
    TB_GENERA->show();
    DBG_PRE->setFocus(Qt::OtherFocusReason);
}

void TFM_SSDBCCP::Cambia_selezione(int proposta)
{
    if (proposta < 0 || size_t(proposta) >= m_proposte.size())
        return;
    Proposta_listino &x = m_proposte[size_t(proposta)];
    x.selezione = !x.selezione;
    // The mark goes to the record of the same number; without an open table the tick still counts,
    // as the writing works from m_proposte.
    if (m_predb && m_predb->IsOpen())
        Segna_proposta(*m_predb, uint32_t(proposta) + 1, x.selezione);
    // The rows are rebuilt in full to show the new tick, and the focus returns to the same
    // proposal.
    Righe_griglia(proposta);
}

bool TFM_SSDBCCP::TB_GENERAClick()
{
    // Any answer but yes leaves the grid and its ticks as they were.
    if (Chiedi_conferma(QStringLiteral("Variazione Listini. Confermi ?"), QStringLiteral(" Articoli "), 292) != Si) {
        DBG_PRE->setFocus(Qt::OtherFocusReason);
        return false;
    }
    int scritti = 0;
    {
        ui::BusyCursor clessidra;
        SB_INFO->setSimpleText(QStringLiteral(" Variazione listini in corso. Attendere ..."));
        // The list combos are hidden while the grid is up, so they still hold the choice that
        // Conferma used.
        const bool ok = Aggiorna_listini_proposte(m_proposte, Listini_usati(), scritti);
        SB_INFO->setSimpleText({});
        // After a failure the grid and the ticks stay, so the user can try again.
        if (!ok) {
            DBG_PRE->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    // Nothing written is treated as nothing ticked: the user is told so and the grid comes back
    // with the focus on its first package.
    if (scritti > 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Aggiornamento Listini terminato."));
        Pulizia();
        return true;
    }
    Mostra_messaggio(
        QStringLiteral("ATTENZIONE ! Selezionare almeno un articolo se si vuole effettuare la variazione listini."));
    Mostra_griglia();
    return false;
}

} // namespace vorn
