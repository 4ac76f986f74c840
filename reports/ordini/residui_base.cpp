/*
 * Runs the lists of what is still to be delivered on customer or supplier orders, with m_res
 * choosing the tables, filters and optional parts. formShow opens the tables and Azzera_variabili
 * empties the work table; Controlli then fills it through Giro, which calls back Partner_ok,
 * Ordine_ok and the other row hooks. Istruzione writes the SELECT that joins the work table to
 * partners and orders, and Pipeline_stampa makes the same links row by row for the print. The
 * Tabella objects are shared cursors, so a method sets the index order it needs before it seeks.
 */
#include "reports/ordini/residui_base.h"

#include "reports/ordini/selezione_ordini.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_partner.h"

#include "lib/anagrafiche/saldi_conti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/intervallo_conti.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ordini/residui_righe.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_rule.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/expr.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorn {

namespace {

const QString kGriglia = QStringLiteral("DBG_LIS");

// Quantities as the grid shows them: "@ZE 999999999,999", blank for zero.
ui::GridColumn Colonna_quantita(const char *campo, const QString &titolo, int banda)
{
    return Colonna_lista(kGriglia, campo, titolo, banda, 'N', 80, QStringLiteral("@ZE 999999999,999"));
}

ui::GridColumn Nascosta(const char *campo, const QString &titolo, char tipo)
{
    // A hidden column still carries its value in the row: Invio_griglia reads TIPO and the value
    // column reads UM, though neither is displayed.
    ui::GridColumn c = Colonna_lista(kGriglia, campo, titolo, 0, tipo, 60);
    c.visible = false;
    return c;
}

// The quantity sums as "#0.000": no grouping, 0 shown.
void Piede_quantita(ui::GridColumn &c)
{
    c.footerSummary = c.groupSummary = ui::Summary::Sum;
    c.summaryText = [](double x) {
        QLocale l(QLocale::Italian);
        l.setNumberOptions(QLocale::OmitGroupSeparator);
        // Adding 0.0 turns a negative zero left by rounding into plain zero, so a sum does not
        // show as "-0,000". A sum of 1234.5 shows as "1234,500".
        return l.toString(Arrotonda(3, x) + 0.0, 'f', 3);
    };
}

// PP_ARTICOLI over ARTICOLI or, for a vehicle row, over MEZZI.
class Articolo_o_mezzo : public report::Pipeline
{
public:
    // Both inner pipelines take the name PP_ARTICOLI, so a layout's fields resolve the same way
    // whichever table is behind them.
    Articolo_o_mezzo(Tabella &articoli, Tabella &mezzi)
        : report::Pipeline(QStringLiteral("PP_ARTICOLI")), m_articoli(report::tablePipeline(name(), articoli, true)),
          m_mezzi(report::tablePipeline(name(), mezzi, true))
    {
    }
    // Chooses the table at the moment of each call, so it has to be set before the row's fields
    // are read; Pipeline_stampa does this in its traversal.
    bool mezzo = false;
    bool first() override { return attuale().first(); }
    bool next() override { return attuale().next(); }
    bool eof() const override { return attuale().eof(); }
    XValue value(const QString &field) const override { return attuale().value(field); }
    QStringList fieldNames() const override { return attuale().fieldNames(); }

private:
    report::Pipeline &attuale() const { return mezzo ? *m_mezzi : *m_articoli; }
    std::unique_ptr<report::Pipeline> m_articoli, m_mezzi;
};

// A code found exactly in t by order 1 (padded to 20): t there, else at 0.
bool Posiziona_codice(Tabella &t, const QString &codice)
{
    // The key is the code filled with blanks to 20, so "AB1" is sought with 17 blanks after it. A
    // longer code is cut for the seek but compared whole afterwards, so a match on the cut part
    // alone is refused. An empty code is not sought at all.
    t.SetOrder(1);
    t.SetSoftSeek(false);
    const QString c = codice.trimmed();
    if (!c.isEmpty() && t.Seek(c.leftJustified(20, u' ', true)) &&
        t.GetTrimString("CODICE").compare(c, Qt::CaseInsensitive) == 0)
        return true;
    t.Go(0);
    return false;
}

} // namespace

// The table names are read from m_res, so m_res has to be declared before the tables in the class:
// members are initialised in declaration order. The tables are just named here; formShow opens
// them.
Residui_base::Residui_base(QWidget *owner, const Impostazioni &imp, Impostazioni_lista lista,
                           Impostazioni_residui residui)
    : Lista_stampa(owner, imp, std::move(lista)), m_res(std::move(residui)),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_partner(std::make_unique<Tabella>(m_res.cliente ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR"))),
      m_testate(std::make_unique<Tabella>(m_res.cliente ? QStringLiteral("ORDCLI") : QStringLiteral("ORDFOR"))),
      m_righe(std::make_unique<Tabella>(m_res.cliente ? QStringLiteral("ORDMOVC") : QStringLiteral("ORDMOVF"))),
      m_articoli(std::make_unique<Tabella>(QStringLiteral("ARTICOLI"))),
      m_mezzi(std::make_unique<Tabella>(QStringLiteral("MEZZI"))),
      m_artvar(std::make_unique<Tabella>(QStringLiteral("ARTVAR"))),
      m_condpag(std::make_unique<Tabella>(QStringLiteral("CONDPAG"))), m_lavoro(std::make_unique<Tabella>(m_res.lavoro))
{
    // A null m_saldi means a list without balances: Saldo_partner then answers 0, and formShow and
    // Controlli skip it.
    if (m_res.saldi)
        m_saldi = std::make_unique<Saldi_conti_anno>();
}

Lista_stampa::Impostazioni_lista
Residui_base::Preparazione_ordini(const QString &modello, std::function<QByteArray()> interno, bool designer_aperto)
{
    return {.modello = modello,
            .personale = false,
            .griglia = false,
            .attesa = QStringLiteral(" Selezione Ordini in corso ..."),
            .vuoto = QStringLiteral("ATTENZIONE ! Ordini inesistenti con le selezioni impostate."),
            .errore_esclusivo = true,
            .margini = true,
            .interno = std::move(interno),
            .designer_aperto = designer_aperto,
            .designer_azzera = false};
}

QStringList Residui_base::Filtri_preparazione()
{
    // These names are keys: Partner_ok and Etichette look the filters up by the same spelling, so
    // a renamed one has to change there too.
    return {QStringLiteral("ED_STATUS"), QStringLiteral("ED_CATEGORIA"), QStringLiteral("ED_CODISO"),
            QStringLiteral("ED_GRUPPO"), QStringLiteral("AE_COD_ZON"),   QStringLiteral("AE_COD_REG"),
            QStringLiteral("AE_COD_AGE")};
}

double Residui_base::Saldo_partner(int mmcc, int ssss) const
{
    return m_saldi ? m_saldi->Saldo(mmcc, ssss) : 0;
}

bool Residui_base::Sigla_ok(const QString &sigla, Tabella &t) const
{
    // Just the field is raised to upper case, so sigla must arrive trimmed and in upper case, as
    // Ordine_ok passes it.
    return t.GetTrimString("SIGLA_ORD").toUpper() == sigla;
}

// Defined here because destroying the unique_ptr members needs their complete types, which the
// includes above bring in.
Residui_base::~Residui_base() = default;

void Residui_base::Costruisci()
{
    // Each end from its own inputs and list; a list closed without a choice
    // empties its end.
    m_selezione = Pannello_partner(m_res.cliente, m_res.filtri, Image4,
                                   {.titolo_agente = m_res.titolo_agente, .estremi_separati = true});
    const Selezione_partner &p = *m_selezione;
    // These members point to the widgets the panel made; they are shortcuts to the same controls,
    // not second copies.
    CB_TIPOORD = p.CB_TIPOORD;
    Tag_da(CB_TIPOORD);
    Primo_campo_da(CB_TIPOORD);
    AE_DAMMCC = p.AE_DAMMCC;
    AE_DASSSS = p.AE_DASSSS;
    AE_AMMCC = p.AE_AMMCC;
    AE_ASSSS = p.AE_ASSSS;
    ED_DANOME = p.ED_DANOME;
    ED_ANOME = p.ED_ANOME;
    BTR_DAMCSS = p.BTR_DAMCSS;
    BTR_AMCSS = p.BTR_AMCSS;
    ME_DATAINI = Data("ME_DATAINI");
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga_coppia(QStringLiteral("Da data"), ME_DATAINI, QStringLiteral("A data"), ME_DATAFIN);
    // The derived list's own fields go in at this point, so they appear between the dates and the
    // order numbers.
    Campi_propri();
    // Without numeri the two fields are not made, and Ordine_ok takes a missing field as an open
    // end.
    if (m_res.numeri) {
        AE_NUMEROINI = Numero("AE_NUMEROINI", 6);
        AE_NUMEROFIN = Numero("AE_NUMEROFIN", 6);
        Riga_coppia(QStringLiteral("Da numero"), AE_NUMEROINI, QStringLiteral("A numero"), AE_NUMEROFIN);
    }
    ED_SIGLA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_SIGLA"), 3);
    Riga(QStringLiteral("Sigla"), {ED_SIGLA});
    // A direct list stops here, with neither CB_TIPOLISTA nor a grid. Code that uses them has to
    // test first, as Prepara_stampa does.
    if (m_res.diretta)
        return;
    CB_TIPOLISTA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOLISTA"));
    // The position of an entry matters, not its text: Prepara_stampa takes index 1 as the run-on
    // list, so entries supplied in voci_lista must keep that order.
    CB_TIPOLISTA->addItems(m_res.voci_lista.isEmpty() ? QStringList{m_res.voce_lista, QStringLiteral("Normale")}
                                                      : m_res.voci_lista);
    Riga(m_res.titolo_lista, {CB_TIPOLISTA});
    if (Impostazioni_stampa().griglia)
        Costruisci_griglia();
}

Esito_giro_residui Residui_base::Giro(Richiesta_giro_residui &r)
{
    // Controlli reaches the pass through this method; the plain form hands the request on
    // unchanged.
    return Giro_residui(r);
}

void Residui_base::Costruisci_griglia()
{
    // The grid: partner, then order, then lines.

    const QString lista = m_res.cliente ? QStringLiteral(" Lista  Ordini Clienti  -  Residuo")
                                        : QStringLiteral(" Lista  Ordini Fornitori  -  Residuo");
    std::vector<ui::GridColumn> colonne;
    // The partner's name and the order are hidden as columns because they serve as the two
    // grouping fields, the only ones given canGroup below.
    colonne.push_back(Nascosta("RAG_SOC", QStringLiteral("Ragione Sociale"), 'C'));
    colonne.push_back(Nascosta("GRUPPO", QStringLiteral("Numero"), 'C'));
    colonne.push_back(Colonna_lista(kGriglia, "ARTICOLO", QStringLiteral("Codice"), 0, 'C', 120));
    colonne.push_back(Colonna_lista(kGriglia, "DESC", QStringLiteral("Descrizione"), 0, 'C', 250));
    for (ui::GridColumn &c : Colonne_descrizione())
        colonne.push_back(std::move(c));
    for (auto [campo, titolo] : {std::pair{"QTAORD", "Ordinata"}, {"QTACONS", "Consegnata"}, {"RESIDUO", "Residuo"}}) {
        colonne.push_back(Colonna_quantita(campo, QString::fromLatin1(titolo), 1));
        Piede_quantita(colonne.back());
    }
    // These figures belong to the article, not to the order row, so they get no sum: an article
    // with a stock of 10 in two orders would count as 20.
    for (auto [campo, titolo] :
         {std::pair{"GIACENZA", "Giacenza"}, {"IMPEGNATO", "Impegnato"}, {"ORDINATO", "Ordinato"}})
        colonne.push_back(Colonna_quantita(campo, QString::fromLatin1(titolo), 2));
    ui::GridColumn valore = Colonna_lista(
        kGriglia, "VALRES", m_res.cliente ? QStringLiteral("Valore") : QStringLiteral("Valore residuo"), 3, 'N', 100);
    // A non-null text from Testo_importo_riga, judged by the unit of measure, replaces the amount.
    // The test is on null, so an empty but non-null text is also shown as it is, and the amount is
    // formatted just for the remaining rows.
    valore.rowText = [](const ui::GridRow &r) {
        const QString omaggio = Testo_importo_riga(QString(), r.value(QStringLiteral("UM")).toString());
        if (!omaggio.isNull())
            return omaggio;
        return Formatta_picture(r.value(QStringLiteral("VALRES")).toDouble(),
                                Formato_picture{.picture = QStringLiteral("@ZE 999.999.999,99"), .decimali = 2})
            .trimmed();
    };
    // "#,0.00": 0 shown as 0,00.
    Piede_somma_con_zero(valore);
    colonne.push_back(valore);
    for (ui::GridColumn &c : Colonne_proprie())
        colonne.push_back(std::move(c));
    // The row's keys and kind travel with the grid without being displayed, so code working on a
    // row can read them there.
    colonne.push_back(Nascosta("MMCC", QStringLiteral("MMCC"), 'N'));
    colonne.push_back(Nascosta("SSSS", QStringLiteral("SSSS"), 'N'));
    colonne.push_back(Nascosta("NUMERO", QStringLiteral("Numero"), 'N'));
    colonne.push_back(Nascosta("DATA", QStringLiteral("Data"), 'D'));
    colonne.push_back(Nascosta("UM", QStringLiteral("UM"), 'C'));
    colonne.push_back(Nascosta("TIPO", QStringLiteral("Tipo"), 'C'));
    colonne.push_back(Nascosta("PUNTA", QStringLiteral("Punta"), 'N'));
    for (ui::GridColumn &c : colonne)
        c.canGroup = c.field == u"RAG_SOC" || c.field == u"GRUPPO";

    QVBoxLayout *v = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    // Bands are numbered by position: 0 the list, 1 the quantities, 2 the article's figures, 3 the
    // other data. The band numbers given to the columns above depend on this order.
    auto griglia = std::make_unique<Lista_selezione>(
        v->parentWidget(), kGriglia, std::move(colonne),
        std::vector<ui::GridBand>{
            {lista}, {QStringLiteral("QUANTITA'")}, {QStringLiteral("DATI ARTICOLO")}, {QStringLiteral("Altri dati")}});
    // A click acts like Enter on the cell, so clicking the committed or ordered quantity opens its
    // detail.
    QObject::connect(griglia->griglia, &QAbstractItemView::clicked, this,
                     [this](const QModelIndex &) { Invio_griglia(); });
    // The detail tree, with its band, sits in the page's column above the
    // grid (the page has no layer to put it in front); Esc or Enter in it
    // closes it and gives the grid back.
    LB_BANDA_DETTAGLIO = new QLabel(v->parentWidget());
    LB_BANDA_DETTAGLIO->setObjectName(QStringLiteral("LB_BANDA_DETTAGLIO"));
    LB_BANDA_DETTAGLIO->setAlignment(Qt::AlignCenter);
    LB_BANDA_DETTAGLIO->setFrameShape(QFrame::Panel);
    LB_BANDA_DETTAGLIO->hide();
    v->addWidget(LB_BANDA_DETTAGLIO);
    DTL_DETTAGLIO = new QTreeWidget(v->parentWidget());
    DTL_DETTAGLIO->setObjectName(m_res.cliente ? QStringLiteral("DTL_IMPEGNATO") : QStringLiteral("DTL_ORDINATO"));
    DTL_DETTAGLIO->setColumnCount(4);
    DTL_DETTAGLIO->setRootIsDecorated(false);
    DTL_DETTAGLIO->hide();
    v->addWidget(DTL_DETTAGLIO);
    v->addWidget(griglia->griglia);
    // Ownership of the list passes on here and leaves the local pointer empty, so the connection
    // and the layout, which still use it, have to come first. Later code reaches the grid through
    // Lista().
    Imposta_griglia(std::move(griglia), v->parentWidget());
    const QString dettaglio = m_res.cliente ? QStringLiteral(" i dettagli") : QStringLiteral(" il dettaglio");
    TB_ESPANDE = Comando("TB_ESPANDE", QStringLiteral(" Espande") + dettaglio, QStringLiteral("Espande") + dettaglio);
    TB_RAGGRUPPA =
        Comando("TB_RAGGRUPPA", QStringLiteral(" Raggruppa") + dettaglio, QStringLiteral("Raggruppa") + dettaglio);
    QObject::connect(TB_ESPANDE, &QToolButton::clicked, this, [this] { Espandi(true); });
    QObject::connect(TB_RAGGRUPPA, &QToolButton::clicked, this, [this] { Espandi(false); });
    resize(1000, 640);
}

void Residui_base::Espandi(bool espandi)
{
    // Without a result there are no groups to open or close, and the cursor and focus stay as they
    // are.
    if (!Risultato())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ui::DataGrid *g = Lista()->griglia;
    if (espandi)
        g->expandAll();
    else
        g->collapseAll();
    // Collapsing can hide the row that was current, so the selection goes back to the first row;
    // an empty grid has no such row.
    if (g->gridModel()->rowCount() > 0)
        g->setCurrentIndex(g->gridModel()->index(0, 0));
    g->setFocus();
    QApplication::restoreOverrideCursor();
}

std::unique_ptr<report::Pipeline> Residui_base::Pipeline_designer()
{
    // An empty pointer means no data for the designer. The work table is open after
    // Azzera_variabili but Controlli closes it, so the test on IsOpen also matters once a list has
    // been run.
    if (!m_res.designer_dati || !m_lavoro->IsOpen())
        return {};
    m_lavoro->GoTop();
    return report::tablePipeline(QStringLiteral("PP_STAMPA"), *m_lavoro);
}

std::vector<std::unique_ptr<report::Pipeline>> Residui_base::Pipeline_stampa(report::Pipeline &righe)
{
    std::vector<std::unique_ptr<report::Pipeline>> p;
    // The links need the five tables together: if one is closed the result is empty, and no
    // traversal is attached to righe.
    for (Tabella *t : {m_partner.get(), m_testate.get(), m_condpag.get(), m_articoli.get(), m_mezzi.get()})
        if (!t->IsOpen())
            return p;
    for (Tabella *t : {m_partner.get(), m_testate.get(), m_condpag.get(), m_articoli.get(), m_mezzi.get()})
        t->Refresh();
    Tabella &partner = *m_partner, &testate = *m_testate, &condpag = *m_condpag;
    p.push_back(report::tablePipeline(m_res.cliente ? QStringLiteral("PP_CLIENTI") : QStringLiteral("PP_FORNITOR"),
                                      partner, true));
    p.push_back(report::tablePipeline(m_res.cliente ? QStringLiteral("PP_ORDCLI") : QStringLiteral("PP_ORDFOR"),
                                      testate, true));
    p.push_back(report::tablePipeline(QStringLiteral("PP_CONDPAG"), condpag, true));
    auto articolo = std::make_unique<Articolo_o_mezzo>(*m_articoli, *m_mezzi);
    // The traversal keeps plain pointers to these pipelines. They stay valid while the vector
    // grows or is moved, since the objects themselves do not move, but the returned pipelines must
    // live as long as righe is being read.
    report::Pipeline *pp_partner = p[0].get(), *pp_testata = p[1].get(), *pp_condpag = p[2].get();
    Articolo_o_mezzo *pp_articolo = articolo.get();
    p.push_back(std::move(articolo));
    // Places the linked tables on the records that belong to the current row of righe. Each link
    // has its enabled flag set anew, so a row without a match does not inherit the state of the
    // row before.
    righe.traversal = [this, pp_partner, pp_testata, pp_condpag, pp_articolo](report::Pipeline &r) {
        // A field that is absent or not numeric gives -1, which the tests on >= 0 below turn into
        // "no match" before a seek is tried.
        const auto numero = [&r](const char *c) {
            const XValue v = r.value(QString::fromLatin1(c));
            return v.type == XValue::Num ? qint64(v.n) : qint64(-1);
        };
        const qint64 mmcc = numero("MMCC"), ssss = numero("SSSS"), ordine = numero("NUMERO");
        Tabella &partner = *m_partner, &testate = *m_testate, &condpag = *m_condpag;
        partner.SetOrder(1);
        // The key is the two numbers, each at width 4. The fields are compared again after the
        // seek, so a neighbouring record that the seek may stop at does not pass for the partner.
        pp_partner->enabled = mmcc >= 0 && ssss >= 0 &&
                              partner.Seek(Numero_con_spazi(int(mmcc), 4) + Numero_con_spazi(int(ssss), 4)) &&
                              partner.GetLong("MMCC") == mmcc && partner.GetLong("SSSS") == ssss;
        // Moves off the previous row's partner, so its name and address do not stay current for a
        // row that has none.
        if (!pp_partner->enabled)
            partner.Go(0);
        const XValue d = r.value(QStringLiteral("DATA"));
        QDate data;
        // The date comes as a Julian day number, with 0 for an empty date; in that case data stays
        // an invalid QDate.
        if (d.type == XValue::Date && d.d != 0) {
            int y = 0, m = 0, g = 0;
            ymdFromJulian(d.d, y, m, g);
            data = QDate(y, m, g);
        }
        testate.SetOrder(1);
        // An order is identified by number and date together, so both are in the key and both are
        // checked again.
        pp_testata->enabled = ordine >= 0 && testate.Seek(Numero_con_spazi(int(ordine), 6) + Data_chiave(data)) &&
                              testate.GetLong("NUMERO") == ordine && testate.GetDate("DATA") == data;
        // Read before the table may be moved to 0, and only from an order that was found.
        const qint64 pagamento = pp_testata->enabled ? testate.GetLong("PAGAMENTO") : 0;
        if (!pp_testata->enabled)
            testate.Go(0);
        // PAGAMENTO is a record number in CONDPAG, as the join in Istruzione also takes it. The
        // range is checked first, so the cast to uint32_t gets no negative value: with 40 records,
        // 12 is looked up, while 0 and 41 switch the link off.
        pp_condpag->enabled =
            pagamento >= 1 && pagamento <= qint64(condpag.RecCount()) && Record_vivo(condpag, uint32_t(pagamento));
        if (!pp_condpag->enabled)
            condpag.Go(0);
        // No kind in the row (the picking list): an article.
        const XValue k = r.value(QStringLiteral("TIPO"));
        const QString tipo = k.type == XValue::Undef ? QStringLiteral("A") : report::valueText(k).trimmed();
        const QString codice = report::valueText(r.value(QStringLiteral("ARTICOLO")));
        // Has to be set before the seek below, which uses it to choose the table. A row of a kind
        // other than A or M stops at the first test, and neither table is moved.
        pp_articolo->mezzo = tipo.compare(u"M", Qt::CaseInsensitive) == 0;
        pp_articolo->enabled = (pp_articolo->mezzo || tipo.compare(u"A", Qt::CaseInsensitive) == 0) &&
                               Posiziona_codice(pp_articolo->mezzo ? *m_mezzi : *m_articoli, codice);
    };
    return p;
}

std::vector<ui::GridColumn> Residui_base::Colonne_proprie() const
{
    // Empty by default. Costruisci_griglia puts these columns after the value, and those of
    // Colonne_descrizione right after the description.
    return {};
}

std::vector<ui::GridColumn> Residui_base::Colonne_descrizione() const
{
    return {};
}

bool Residui_base::formShow()
{
    const QString area = Sessione_corrente().Area_comune_2;
    // The work table is created before the archives are opened, and opened itself only after them.
    // Without m_res.tabella both steps are skipped.
    if (m_res.tabella && !Crea_tabella_lavoro(*m_lavoro, m_res.tabella(area)))
        return false;
    std::vector<Tabella *> tabelle = {&Ditta(),         m_partner.get(), m_testate.get(), m_righe.get(),
                                      m_articoli.get(), m_mezzi.get(),   m_artvar.get(),  m_condpag.get()};
    // m_altre owns the extra tables and tabelle just borrows them. Clearing it first keeps a
    // second formShow from adding the same tables again; growing the vector does not move the
    // tables themselves.
    m_altre.clear();
    for (const QString &n : m_res.altre_tabelle)
        tabelle.push_back(m_altre.emplace_back(std::make_unique<Tabella>(n)).get());
    if (!Apri_archivi_veloci(tabelle, *m_catalogo))
        return false;
    if (m_res.tabella && !Apri_tabella(*m_lavoro, true))
        return false;
    // The balances are opened from Ditta(), so this must follow the opening of the archives.
    if (m_saldi && !m_saldi->Apri(Ditta()))
        return false;
    // Comes last because it reads Ditta() and empties the work table, which have to be open by
    // now.
    Azzera_variabili();
    return true;
}

void Residui_base::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    // The detail tree exists only in lists with a grid, hence the test.
    if (DTL_DETTAGLIO) {
        DTL_DETTAGLIO->clear();
        Chiudi_dettaglio();
    }
    // Controlli leaves the work table closed, so it is opened again here before being emptied. If
    // the opening fails, the emptying is skipped.
    if (m_res.tabella && !m_lavoro->IsOpen())
        Apri_tabella(*m_lavoro, true);
    if (m_lavoro->IsOpen())
        m_lavoro->Zap();
    Ditta().Refresh();
    Ditta().GoTop();
    CB_TIPOORD->setCurrentIndex(0);
    // Called directly because setting a combo box to the index it already has signals no change,
    // and the panel has to be put back in step in that case too.
    CB_TIPOORDChange();
    CB_TIPOORD->setFocus();
}

void Residui_base::CB_TIPOORDChange()
{
    // Until formShow has opened the partner table, a change of order is ignored.
    if (m_partner->IsOpen())
        m_selezione->CB_TIPOORDChange();
}

void Residui_base::BTR_MCSSClick(bool da)
{
    // da is true for the lower end of the range and false for the upper one.
    m_selezione->Lista(da);
}

void Residui_base::Uscita_campo(QWidget *w, bool cambiato)
{
    m_selezione->Uscita(w, cambiato);
}

QString Residui_base::Filtro(const char *campo) const
{
    return m_selezione->Filtro(campo);
}

int Residui_base::Filtro_numero(const char *campo) const
{
    return m_selezione->Filtro_numero(campo);
}

bool Residui_base::Partner_ok(Tabella &p) const
{
    // An empty filter lets each partner through. The field is raised to upper case but the filter
    // is not, so Filtro has to supply it in upper case: "A" then accepts a partner with status
    // "a".
    for (auto [campo, filtro] : {std::pair{"STATUS", "ED_STATUS"},
                                 {"CODISO", "ED_CODISO"},
                                 {"CATEGORIA", "ED_CATEGORIA"},
                                 {"GRUPPO", "ED_GRUPPO"}}) {
        const QString f = Filtro(filtro);
        if (!f.isEmpty() && p.GetTrimString(campo).toUpper() != f)
            return false;
    }
    // Zero means no filter, so partners with zone or region 0 cannot be picked out on their own.
    for (auto [campo, filtro] : {std::pair{"COD_ZON", "AE_COD_ZON"}, {"COD_REG", "AE_COD_REG"}}) {
        const int n = Filtro_numero(filtro);
        if (n != 0 && p.GetLong(campo) != n)
            return false;
    }
    return true;
}

bool Residui_base::Ordine_ok(Tabella &t) const
{
    // A missing, empty or non-positive end opens the range on that side: 100 with no upper number
    // gives 100 to 999999. Since the lower end is at least 1, an order numbered 0 is refused in
    // any case.
    int da = AE_NUMEROINI ? Stringa_in_intero(AE_NUMEROINI->text()) : 0,
        a = AE_NUMEROFIN ? Stringa_in_intero(AE_NUMEROFIN->text()) : 0;
    da = da <= 0 ? 1 : da;
    a = a <= 0 ? 999999 : a;
    const int numero = t.GetLong("NUMERO");
    if (numero < da || numero > a)
        return false;
    if (!Data_in_intervallo(t.GetDate("DATA"), ME_DATAINI->date(), ME_DATAFIN->date()))
        return false;
    const QString sigla = ED_SIGLA->text().trimmed().toUpper();
    return sigla.isEmpty() || Sigla_ok(sigla, t);
}

bool Residui_base::Controlli()
{
    // The detail describes a row of the old result, which is about to be replaced.
    if (DTL_DETTAGLIO)
        Chiudi_dettaglio();
    // The pass writes into this table, which the previous run closed. If it cannot be opened, the
    // form is reset and the run stops.
    if (!m_lavoro->IsOpen() && !Apri_tabella(*m_lavoro, true)) {
        Azzera_variabili();
        return false;
    }
    // Refreshed before the pass, so that it starts from current partners, orders and rows.
    for (Tabella *t : {m_partner.get(), m_testate.get(), m_righe.get()})
        t->Refresh();
    if (m_saldi)
        m_saldi->Rileggi();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // References to the two ends held by the panel. Their names stand in below when the name field
    // is blank, while a name typed in the field wins.
    const Estremo_conto &da = m_selezione->Da(), &a = m_selezione->A();
    Richiesta_giro_residui r{.partner = m_partner.get(),
                             .testate = m_testate.get(),
                             .righe = m_righe.get(),
                             .articoli = m_articoli.get(),
                             .mezzi = m_mezzi.get(),
                             .artvar = m_artvar.get(),
                             .lavoro = m_lavoro.get(),
                             .cliente = m_res.cliente,
                             .regola = m_res.regola,
                             .per_nome = CB_TIPOORD->currentIndex() == 1,
                             .da_mmcc = Stringa_in_intero(AE_DAMMCC->text()),
                             .da_ssss = Stringa_in_intero(AE_DASSSS->text()),
                             .a_mmcc = Stringa_in_intero(AE_AMMCC->text()),
                             .a_ssss = Stringa_in_intero(AE_ASSSS->text()),
                             .da_nome = ED_DANOME->text().trimmed().isEmpty() ? da.nome : ED_DANOME->text(),
                             .a_nome = ED_ANOME->text().trimmed().isEmpty() ? a.nome : ED_ANOME->text(),
                             .partner_ok = [this](Tabella &p) { return Partner_ok(p); },
                             .ordine_ok = [this](Tabella &t) { return Ordine_ok(t); },
                             .riga_ok = [this](Tabella &t, Tabella &l) { return Riga_ok(t, l); },
                             .completa = [this](Tabella &w, Tabella &t, Tabella &l) { Completa_riga(w, t, l); },
                             .avanzamento = Barra()};
    const Esito_giro_residui esito = Giro(r);
    // Closed on both outcomes, since Istruzione reads the table by name through SQL. It comes
    // before the test on abbandonato because Azzera_variabili opens the table again. The wait
    // cursor is a stack in Qt, so it too has to be restored before either return.
    m_lavoro->Close();
    QApplication::restoreOverrideCursor();
    if (esito.abbandonato) {
        Azzera_variabili();
        return false;
    }
    return true;
}

void Residui_base::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    const bool per_nome = CB_TIPOORD->currentIndex() == 1;
    // The joins are LEFT, so a row whose partner, order or payment terms are missing still
    // appears. ARTICOLI is joined only when Campi_articolo asks for fields, and for kind A alone,
    // so a vehicle with the same code takes no article data. By name, the partner's code follows
    // RAG_SOC, so two partners of the same name do not mix their orders. Within an order, rows go
    // by article, or by record number when sorting by name without articolo_per_nome.
    sql = QStringLiteral("SELECT W.*, ") + Campi_partner() + QStringLiteral(", ") + Campi_ordine() +
          QStringLiteral(", C.PAGAMENTO AS DESCPAG") +
          (Campi_articolo().isEmpty() ? QString() : QStringLiteral(", ") + Campi_articolo()) +
          QStringLiteral(" FROM ") + m_res.lavoro + QStringLiteral(" W LEFT JOIN ") + m_partner->Nome() +
          QStringLiteral(" P ON P.MMCC = W.MMCC AND P.SSSS = W.SSSS LEFT JOIN ") + m_testate->Nome() +
          QStringLiteral(" O ON O.NUMERO = W.NUMERO AND O.DATA = W.DATA LEFT JOIN CONDPAG C ON C.RECNO = "
                         "O.PAGAMENTO") +
          (Campi_articolo().isEmpty() ? QString()
                                      : QStringLiteral(" LEFT JOIN ") + m_articoli->Nome() +
                                            QStringLiteral(" A ON UPPER(W.TIPO) = 'A' AND A.CODICE = W.ARTICOLO")) +
          QStringLiteral(" ORDER BY ") +
          (!per_nome                 ? QStringLiteral("W.MMCC, W.SSSS, W.NUMERO, W.DATA, W.ARTICOLO")
           : m_res.articolo_per_nome ? QStringLiteral("W.RAG_SOC, W.MMCC, W.SSSS, W.NUMERO, W.DATA, W.ARTICOLO")
                                     : QStringLiteral("W.RAG_SOC, W.MMCC, W.SSSS, W.NUMERO, W.DATA, W.RECNO"));
    // The statement has no parameters: the selections were already applied when the work table was
    // filled.
    valori.clear();
}

QString Residui_base::Testo_date(const QString &da_parola, const QString &a_parola, const QString &fino_parola,
                                 const ui::DateEdit *da, const ui::DateEdit *a)
{
    // A range with a start but no end prints 31.12.2099 as its end. With only an end the text
    // begins with fino_parola, and with neither date it is empty. The two closing blanks separate
    // it from what Etichette adds next.
    const QString fine = a->date().isValid() ? Data_testo(a->date()) : QStringLiteral("31.12.2099");
    if (da->date().isValid())
        return da_parola + Data_testo(da->date()) + a_parola + fine + QStringLiteral("  ");
    if (a->date().isValid())
        return fino_parola + fine + QStringLiteral("  ");
    return {};
}

// Pairs label names with their texts. The names must match the labels in the layout, such as
// LBS_INTE1 to LBS_INTE3 in the page header.
std::vector<std::pair<QString, QString>> Residui_base::Etichette() const
{
    const QString parola = m_res.cliente ? QStringLiteral("cliente") : QStringLiteral("fornitore");
    QString inte1;
    if (CB_TIPOORD->currentIndex() == 1)
        inte1 = QStringLiteral("Da ") + parola + QStringLiteral(" : ") + ED_DANOME->text().trimmed() +
                QStringLiteral(" - a ") + parola + QStringLiteral(" : ") + ED_ANOME->text().trimmed();
    else
        inte1 = QStringLiteral("Da codice : ") + AE_DAMMCC->text().trimmed() + u'/' + AE_DASSSS->text().trimmed() +
                u' ' + ED_DANOME->text().trimmed() + QStringLiteral(" - a codice : ") + AE_AMMCC->text().trimmed() +
                u'/' + AE_ASSSS->text().trimmed() + u' ' + ED_ANOME->text().trimmed();
    QString inte2;
    // The description label's name is derived from the field's by dropping its first three
    // characters: ED_STATUS gives LB_D_STATUS and AE_COD_ZON gives LB_D_COD_ZON. A label that does
    // not exist gives an empty text.
    auto descrizione = [this](const QString &campo) {
        const auto *l = findChild<QLabel *>(QStringLiteral("LB_D_") + campo.mid(3));
        return l ? l->text().trimmed() : QString();
    };
    static const struct
    {
        const char *campo, *prefisso, *spazi;
    } filtri[] = {{"ED_STATUS", "St. : ", "  "},
                  {"ED_CATEGORIA", "Categoria : ", "  "},
                  {"ED_CODISO", "Codice Iso : ", "   "},
                  {"ED_GRUPPO", "Gruppo : ", "   "}};
    for (const auto &f : filtri) {
        const QString campo = QString::fromLatin1(f.campo);
        // A filter is printed only if this list has it and it is filled in.
        if (!m_res.filtri.contains(campo) || Filtro(f.campo).isEmpty())
            continue;
        inte2 += QString::fromLatin1(f.prefisso) + Filtro(f.campo);
        // The group is printed as its code alone; the others have "/" and their description after
        // the code.
        if (campo != u"ED_GRUPPO")
            inte2 += u'/' + descrizione(campo);
        inte2 += QString::fromLatin1(f.spazi);
    }
    QString inte3 = Testo_date(QStringLiteral("Da data "), QStringLiteral(" a data "),
                               QStringLiteral("Per data fino al "), ME_DATAINI, ME_DATAFIN) +
                    Testo_date_proprie();
    static const struct
    {
        const char *campo, *prefisso;
    } numeri[] = {{"AE_COD_ZON", "Zona : "}, {"AE_COD_REG", "Regione : "}, {"AE_COD_AGE", "Agente : "}};
    for (const auto &n : numeri) {
        const QString campo = QString::fromLatin1(n.campo);
        // The same rule as for the text filters, with 0 as the value for "not set".
        if (m_res.filtri.contains(campo) && Filtro_numero(n.campo) != 0)
            inte3 +=
                QString::fromLatin1(n.prefisso) + Filtro(n.campo) + u'/' + descrizione(campo) + QStringLiteral("   ");
    }
    if (!ED_SIGLA->text().trimmed().isEmpty())
        inte3 += QStringLiteral("Sigla ordine : ") + ED_SIGLA->text().trimmed().toUpper() + QStringLiteral("   ");
    return {{QStringLiteral("LBS_INTE1"), inte1},
            {QStringLiteral("LBS_INTE2"), inte2},
            {QStringLiteral("LBS_INTE3"), inte3},
            {QStringLiteral("LBS_INTESTAZIONE"),
             CB_TIPOORD->currentIndex() == 0 ? QStringLiteral("per codice") : QStringLiteral("per ragione sociale")}};
}

void Residui_base::Prepara_stampa(report::Report &r)
{
    // "Normale" (1): partners run on; the page break (0): each partner on
    // its own pages numbered from 1, without the grand total and the range.
    if (!CB_TIPOLISTA)
        return;
    const bool normale = CB_TIPOLISTA->currentIndex() == 1;
    // The choice is also handed to the layout's main pipeline as its tag, as the bare index.
    for (report::PipelineDecl &p : r.layout().pipelines)
        if (p.name == u"PP_STAMPA")
            p.tag = CB_TIPOLISTA->currentIndex();
    for (report::Group &g : r.layout().groups)
        if (g.name == u"GR_PARTNER")
            g.newPage = g.resetPageNo = !normale;
    // The flag is combined with the element's own, so this step can hide an element but does not
    // show one that the layout keeps hidden.
    for (report::Band &b : r.layout().bands) {
        for (report::Element &e : b.elements)
            if (b.kind == report::BandKind::Summary || e.name.compare(u"LBS_INTE1", Qt::CaseInsensitive) == 0)
                e.visible = e.visible && normale;
    }
}

void Residui_base::Invio_griglia()
{
    ui::DataGrid *g = Lista()->griglia;
    const QModelIndex i = g->currentIndex();
    // The cast is unchecked, so the grid's model has to be a GroupModel.
    auto *gruppi = static_cast<ui::GroupModel *>(g->gridModel());
    // Group headings have no article to show. Invio_riga gets the row before the standard
    // handling, and true from it means the row has been dealt with.
    if (!i.isValid() || gruppi->isGroup(i) || Invio_riga(i))
        return;
    const char *campo = m_res.cliente ? "IMPEGNATO" : "ORDINATO";
    if (i.column() != Lista()->Colonna(QLatin1String(campo)))
        return;
    // Reads another column of the same row, hidden ones included, as the raw value rather than the
    // formatted text.
    auto valore = [&](const char *f) {
        return i.siblingAtColumn(Lista()->Colonna(QLatin1String(f))).data(ui::ValueRole);
    };
    // Vehicles are left out because the detail looks for rows of kind A. A quantity of zero has no
    // orders to list.
    if (valore(campo).toDouble() > 0 && valore("TIPO").toString().trimmed().toUpper() == u"A")
        Apri_dettaglio(valore("ARTICOLO").toString().trimmed());
}

// Lists the order rows that make up an article's committed or ordered quantity, read afresh from
// the order rows rather than from the work table.
void Residui_base::Apri_dettaglio(const QString &articolo)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SB_INFO->setPanelText(0, QStringLiteral(" Elaborazione in corso ..."));
    DTL_DETTAGLIO->clear();
    const QString parola = m_res.cliente ? QStringLiteral("Impegnato") : QStringLiteral("Ordinato");
    DTL_DETTAGLIO->setHeaderLabels({m_res.cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornitore"),
                                    QStringLiteral("Numero"), QStringLiteral("Data"), QStringLiteral("Qtà")});
    LB_BANDA_DETTAGLIO->setText(parola + QStringLiteral(" Articolo \" ") + articolo +
                                QStringLiteral(" \" - ESC per uscire"));
    DTL_DETTAGLIO->setColumnWidth(0, 250);
    DTL_DETTAGLIO->setColumnWidth(1, 60);
    DTL_DETTAGLIO->setColumnWidth(2, 80);
    DTL_DETTAGLIO->setColumnWidth(3, 90);
    Tabella &p = *m_partner, &l = *m_righe;
    p.Refresh();
    l.Refresh();
    p.SetOrder(1);
    // Order 2 runs by kind and article, so the rows wanted lie next to each other. The soft seek
    // stops at the next key when the exact one is missing, and the loop's own conditions then end
    // it at once. Soft seek is switched off again because later seeks on this table expect an
    // exact match.
    l.SetOrder(2);
    const QString codice = articolo.trimmed().toUpper();
    l.SetSoftSeek(true);
    l.Seek(QStringLiteral("A") + codice.leftJustified(20, u' ', true));
    l.SetSoftSeek(false);
    for (; !l.Eof() && l.GetTrimString("TIPO").toUpper() == u"A" && l.GetTrimString("ARTICOLO").toUpper() == codice;
         l.Skip(1)) {
        const double residuo = Residuo_riga(l.GetDouble("QTAORD"), l.GetDouble("QTACONS"));
        // Rows with nothing left to deliver do not enter the list.
        if (residuo <= 0)
            continue;
        const int mmcc = l.GetLong("MMCC"), ssss = l.GetLong("SSSS");
        // A row whose partner is missing stays in the list under a substitute text, so its
        // quantity is not lost from view.
        const bool trovato = p.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) &&
                             p.GetLong("MMCC") == mmcc && p.GetLong("SSSS") == ssss;
        // Giving the tree as parent both adds the item and hands over its ownership.
        auto *n = new QTreeWidgetItem(DTL_DETTAGLIO);
        n->setText(0, trovato ? p.GetTrimString("RAG_SOC") : QStringLiteral("** Inesistente **"));
        n->setText(1, QString::number(l.GetLong("NUMERO")));
        n->setText(2, Data_testo(l.GetDate("DATA")));
        n->setText(3, Formatta_picture(residuo,
                                       Formato_picture{.picture = QStringLiteral("@ZE 999999999,999"), .decimali = 3}));
        n->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Puts the shared row table back on order 1 for whoever uses it next.
    l.SetOrder(1);
    QApplication::restoreOverrideCursor();
    SB_INFO->setPanelText(0, QString());
    // Possible when the figure in the grid has no open order rows behind it. The cursor is already
    // restored, so the message does not appear under a wait cursor.
    if (DTL_DETTAGLIO->topLevelItemCount() == 0) {
        Mostra_messaggio(m_res.cliente ? QStringLiteral("ATTENZIONE ! Articolo Impegnato non presente in Ordini.")
                                       : QStringLiteral("ATTENZIONE ! Articolo Ordinato non presente in Ordini."));
        Lista()->griglia->setFocus();
        return;
    }
    LB_BANDA_DETTAGLIO->show();
    DTL_DETTAGLIO->show();
    DTL_DETTAGLIO->setCurrentItem(DTL_DETTAGLIO->topLevelItem(0));
    DTL_DETTAGLIO->setFocus();
}

void Residui_base::Chiudi_dettaglio()
{
    // Needs the tree to exist, so lists without a grid must test DTL_DETTAGLIO before calling. The
    // items stay in the hidden tree until the next detail or reset clears them.
    DTL_DETTAGLIO->hide();
    LB_BANDA_DETTAGLIO->hide();
}

bool Residui_base::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    const bool invio = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // While the tree has the keyboard, Enter and Esc are consumed here. Other keys return false
    // without going through Lista_stampa, so they do not trigger the form's own handling.
    if (DTL_DETTAGLIO && w == DTL_DETTAGLIO) {
        if (invio || e->key() == Qt::Key_Escape) {
            Chiudi_dettaglio();
            Lista()->griglia->setFocus();
            return true;
        }
        return false;
    }
    // Enter on the grid counts as handled even when the cell has no detail to open.
    if (Lista() && w == Lista()->griglia && invio) {
        Invio_griglia();
        return true;
    }
    return Lista_stampa::inputKeyDown(w, e);
}

} // namespace vorn
