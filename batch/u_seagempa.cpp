/*
 * Lists the invoiced article lines of the agents with price, cost and commission, lets the user
 * edit the percentage and writes the changes back to the invoices. Lavoro fills the work table
 * _AGPRMV from an SQL selection and gathers the agents; Mostra_agente copies one agent's lines
 * into _AGPRVS, the table the grid shows. An accepted edit returns to _AGPRMV through the row
 * number in PUNTAAPP, so moving to another agent keeps it. TB_AGGIORNAClick then passes on only
 * the lines whose percentage differs from the one first read. The grid has to be detached before
 * its table is emptied or destroyed.
 */
#include "batch/u_seagempa.h"

#include "batch/colonna_griglia.h"

#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/ripristini/variazione_provvigioni.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/work_grid.h"
#include "selezioni/intervallo_nominativi.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <set>

namespace vorn {

TFM_SEAGEMPA *FM_SEAGEMPA = nullptr;

namespace {

const QString kTitolo_provvigioni = QStringLiteral(" Provvigioni ");

// _AGPRMV and _AGPRVS share the fields, each with its own last one.
std::vector<Campo_tracciato> Campi_lavoro(bool vista)
{
    std::vector<Campo_tracciato> c{
        {"CODAGE", 'N', 4, 0},   {"NUMERO", 'N', 6, 0},      {"DATA", 'D', 8, 0},      {"MMCC", 'N', 4, 0},
        {"SSSS", 'N', 4, 0},     {"RAG_SOC", 'C', 30, 0},    {"PUNTAMOV", 'N', 6, 0},  {"CODICE", 'C', 20, 0},
        {"DESCART", 'C', 45, 0}, {"PROVV", 'N', 5, 2},       {"PREZZO", 'N', 15, 4},   {"COSTO", 'N', 15, 4},
        {"PUNTAFAT", 'N', 6, 0}, {"NOMINATIVO", 'C', 30, 0}, {"COSTOTOT", 'N', 15, 4}, {"DESCCAU", 'C', 40, 0}};
    // The view keeps the row number of its source line. The full table keeps the percentage as
    // first read and the causal, which only the final update needs.
    if (vista) {
        c.push_back({"PUNTAAPP", 'N', 6, 0});
    } else {
        c.push_back({"PROVVPRE", 'N', 5, 2});
        c.push_back({"CODCAUSA", 'N', 3, 0});
    }
    return c;
}

// Cost plus commission: the commission on the price added to the cost.
double Costo_piu_provvigione(double costo, double prezzo, double provv)
{
    // With cost 60, price 100 and 10% the result is 60 + 10 = 70. If any of the three is not above
    // zero the bare cost comes back, so an article without a cost stays at 0 instead of showing
    // the commission alone.
    if (provv > 0 && costo > 0 && prezzo > 0)
        return Arrotonda(4, costo + Calcola_percentuale(4, prezzo, provv));
    return costo;
}

QComboBox *Combo(QWidget *pagina, const char *nome, const QStringList &voci)
{
    auto *c = new ui::ComboBox(pagina, QString::fromLatin1(nome));
    c->addItems(voci);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return c;
}

} // namespace

TFM_SEAGEMPA::TFM_SEAGEMPA(QWidget *owner)
    : Lavoro_base(owner, {.nome = QStringLiteral("FM_SEAGEMPA"),
                          .titolo = QStringLiteral(" Agenti - Modifica Provvigioni su Articoli fatturati")}),
      m_agenti_t(std::make_unique<Tabella>(QStringLiteral("AGENTI"))),
      m_articoli(std::make_unique<Tabella>(QStringLiteral("ARTICOLI"))),
      m_causamag(std::make_unique<Tabella>(QStringLiteral("CAUSAMAG"))),
      m_clienti(std::make_unique<Tabella>(QStringLiteral("CLIENTI"))),
      m_fatmov(std::make_unique<Tabella>(QStringLiteral("FATMOV"))),
      m_fatture(std::make_unique<Tabella>(QStringLiteral("FATTURE"))),
      m_maturato(std::make_unique<Tabella>(QStringLiteral("MATURATO"))),
      m_agprmv(std::make_unique<Tabella>(QStringLiteral("_AGPRMV"))),
      m_agprvs(std::make_unique<Tabella>(QStringLiteral("_AGPRVS"))),
      m_agplis(std::make_unique<Tabella>(QStringLiteral("_AGPLIS")))
{
    // The selection panel and the grid share the body of the form; Mostra_lista shows one and
    // hides the other.
    Pannello_selezione = new QWidget(this);
    Pannello_selezione->setObjectName(QStringLiteral("PN_SELEZIONE"));
    auto *campi = new QFormLayout(Pannello_selezione);
    // Adds one labelled row of controls. It is also handed to the agents' selection, so that its
    // fields land in the same layout as the dates and the customer.
    auto riga = [campi](const QString &titolo, std::initializer_list<QWidget *> controlli) {
        auto *h = new QHBoxLayout();
        for (QWidget *c : controlli)
            h->addWidget(c);
        h->addStretch();
        campi->addRow(titolo, h);
    };
    QWidget *p = Pannello_selezione;
    // A name not found opens the agents' list ("Agente", "Codice").
    m_intervallo = std::make_unique<Selezione_agenti>(p, *m_agenti_t, riga, false, nullptr, true, true);
    // The two members are aliases of the edits held by the agents' selection, widened to 31
    // capitals so that a 30-character name fits.
    for (ui::CodeEdit **e : {&ED_CODICEINI, &ED_CODICEFIN}) {
        *e = e == &ED_CODICEINI ? m_intervallo->ED_CODICEINI : m_intervallo->ED_CODICEFIN;
        (*e)->setMinimumWidth((*e)->fontMetrics().horizontalAdvance(QString(31, QLatin1Char('W'))));
    }
    ME_DATAINI = new ui::DateEdit(p, QStringLiteral("ME_DATAINI"));
    ME_DATAFIN = new ui::DateEdit(p, QStringLiteral("ME_DATAFIN"));
    AE_MMCC = new ui::AlignEdit(p, QStringLiteral("AE_MMCC"));
    AE_SSSS = new ui::AlignEdit(p, QStringLiteral("AE_SSSS"));
    for (ui::AlignEdit *a : {AE_MMCC, AE_SSSS}) {
        // Four digits, as wide as the MMCC and SSSS fields of the work tables.
        a->setMaxLength(4);
        a->setMinimumWidth(a->fontMetrics().horizontalAdvance(QStringLiteral("99999")));
    }
    LB_D_CLIENTE = new ui::DescLabel(p, QStringLiteral("LB_D_CLIENTE"));
    LB_D_CLIENTE->setMinimumWidth(LB_D_CLIENTE->fontMetrics().horizontalAdvance(QString(31, QLatin1Char('W'))));
    // The position of each entry is what Costo_articolo switches on, from 0 for "Ultimo o Medio"
    // to 6 for "Lavorazione". Reordering the texts without the switch would pick the wrong cost.
    CB_COSTO = Combo(p, "CB_COSTO",
                     {QStringLiteral("Ultimo o Medio"), QStringLiteral("Medio o Ultimo"), QStringLiteral("Ultimo"),
                      QStringLiteral("Medio"), QStringLiteral("Precedente"), QStringLiteral("Altro"),
                      QStringLiteral("Lavorazione")});
    // Lavoro tests the positions: 0 keeps every line, 1 compares cost plus commission with the
    // price, 2 keeps the lines with no percentage.
    CB_FILTRO = Combo(p, "CB_FILTRO",
                      {QStringLiteral("Tutti"), QStringLiteral("Costo maggiore del Prezzo "),
                       QStringLiteral("% Provvigione non caricata")});
    riga(QStringLiteral("Da data"), {ME_DATAINI});
    riga(QStringLiteral("A data"), {ME_DATAFIN});
    riga(QStringLiteral("Cliente"), {AE_MMCC, AE_SSSS, LB_D_CLIENTE});
    riga(QStringLiteral("Costo"), {CB_COSTO});
    riga(QStringLiteral("Selezione dati"), {CB_FILTRO});
    Corpo()->addWidget(Pannello_selezione);

    PN_INTESTA = new QLabel(this);
    PN_INTESTA->setObjectName(QStringLiteral("PN_INTESTA"));
    Corpo()->addWidget(PN_INTESTA);
    DBG_LIS = new ui::WorkGrid(this, QStringLiteral("DBG_LIS"));
    // Builds one grid column from its work-table field. Length and decimals must agree with
    // Campi_lavoro, since they also choose the picture of the numbers.
    auto colonna = [](const char *campo, const QString &titolo, char tipo, int larghezza, int banda, int lunghezza,
                      int decimali) {
        ui::GridColumn c = Colonna_griglia(QStringLiteral("DBG_LIS"), campo, titolo, tipo, larghezza, banda);
        c.fieldWidth = lunghezza;
        c.decimals = decimali;
        // Decimals are tested before the length: PROVV (5,2) takes the percentage picture, while
        // NUMERO (6,0) gets past both tests on decimals and takes the six-digit one.
        if (tipo == 'N') {
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
            // Number, accounts, percentage and amounts by their pictures.
            const Formato_picture f{.picture = decimali == 4    ? QStringLiteral("@ZE 999.999.999,9999")
                                               : decimali == 2  ? QStringLiteral("@ZE 99,99")
                                               : lunghezza == 6 ? QStringLiteral("@ZE 999999")
                                                                : QStringLiteral("@ZE 9999"),
                                    .decimali = decimali};
            // The format is captured by value because the local one is gone by the time the grid
            // paints.
            c.getText = [f](const QVariant &v) { return Formatta_picture(v.toDouble(), f); };
        }
        return c;
    };
    // The fifth argument is the band: 0 document, 1 article, 2 customer, in the order given to
    // setBands below.
    std::vector<ui::GridColumn> colonne{
        colonna("NUMERO", QStringLiteral("N."), 'N', 60, 0, 6, 0),
        colonna("DATA", QStringLiteral("Data"), 'D', 80, 0, 8, 0),
        colonna("DESCCAU", QStringLiteral("Causale"), 'C', 160, 0, 40, 0),
        colonna("CODICE", QStringLiteral("Codice"), 'C', 120, 1, 20, 0),
        colonna("DESCART", QStringLiteral("Descrizione"), 'C', 220, 1, 45, 0),
        colonna("PROVV", QStringLiteral("% Provv."), 'N', 60, 1, 5, 2),
        colonna("PREZZO", QStringLiteral("Prezzo netto"), 'N', 110, 1, 15, 4),
        colonna("COSTO", QStringLiteral("Costo"), 'N', 110, 1, 15, 4),
        colonna("COSTOTOT", QStringLiteral("Costo+Provv."), 'N', 110, 1, 15, 4),
        colonna("RAG_SOC", QStringLiteral("Cliente"), 'C', 200, 2, 30, 0),
        colonna("MMCC", QStringLiteral("MMCC"), 'N', 45, 2, 4, 0),
        colonna("SSSS", QStringLiteral("SSSS"), 'N', 45, 2, 4, 0),
    };
    // Index 5 is PROVV, the one column opened for editing here. A column inserted before it would
    // move the index.
    colonne[5].readOnly = false;
    DBG_LIS->setColumns(std::move(colonne));
    DBG_LIS->setBands({{QStringLiteral(" Documento")}, {QStringLiteral("Articolo")}, {QStringLiteral(" Cliente")}});
    DBG_LIS->markField.clear();
    DBG_LIS->removable = false;
    DBG_LIS->appendRows = false;
    DBG_LIS->onEditorKey = [this](QChar &tasto) { return Filtro_tasti_decimali(DBG_LIS, tasto); };
    // Fields other than PROVV pass at once; for PROVV the check also stores the new value in the
    // full work table, so it is more than a test.
    DBG_LIS->validate = [this](uint32_t r, const QString &campo, QString &testo) {
        return campo != QLatin1String("PROVV") || DBG_LISPROVVValidate(r, testo);
    };
    // The cost against the price, cost plus commission likewise.
    DBG_LIS->cellColor = [](const QString &campo, const std::function<QVariant(const QString &)> &v) {
        if (campo != QLatin1String("COSTO") && campo != QLatin1String("COSTOTOT"))
            return QColor();
        // With price 100, cost 90 and 15% commission, the COSTO cell stays plain while COSTOTOT,
        // at 105, is coloured as above the price. An exact match turns yellow.
        const double prezzo = v(QStringLiteral("PREZZO")).toDouble(), costo = v(campo).toDouble();
        if (prezzo < costo)
            return QColor(251, 213, 202);
        if (prezzo == costo)
            return QColor(255, 255, 0);
        return QColor();
    };
    Corpo()->addWidget(DBG_LIS, 1);
    Corpo()->addStretch();

    TB_PREV = new ui::ToolButton(QStringLiteral(" F5"), this, QStringLiteral("TB_PREV"));
    TB_PREV->setToolTip(QStringLiteral("F5 - Agente precedente"));
    TB_NEXT = new ui::ToolButton(QStringLiteral(" F6"), this, QStringLiteral("TB_NEXT"));
    TB_NEXT->setToolTip(QStringLiteral("F6 - Agente seguente"));
    TB_CERCA = new ui::ToolButton(QStringLiteral(" Seleziona agente"), this, QStringLiteral("TB_CERCA"));
    QObject::connect(TB_CERCA, &QToolButton::clicked, this, [this] { TB_CERCAClick(); });
    TB_AGGIORNA = new ui::ToolButton(QStringLiteral(" Aggiorna le variazioni"), this, QStringLiteral("TB_AGGIORNA"));
    // The buttons and the F5 and F6 keys share one method; the sign of the step is the direction.
    QObject::connect(TB_PREV, &QToolButton::clicked, this, [this] { TB_NEXTClick(-1); });
    QObject::connect(TB_NEXT, &QToolButton::clicked, this, [this] { TB_NEXTClick(1); });
    TB_EXCEL = new ui::ToolButton(QStringLiteral(" Dati su Excel"), this, QStringLiteral("TB_EXCEL"));
    QObject::connect(TB_AGGIORNA, &QToolButton::clicked, this, [this] { TB_AGGIORNAClick(); });
    QObject::connect(TB_EXCEL, &QToolButton::clicked, this, [this] {
        Esporta_griglia_excel(QStringLiteral("Articoli Provvigioni da verificare"), *DBG_LIS, SB_INFO);
    });
    for (ui::ToolButton *b : {TB_PREV, TB_NEXT, TB_CERCA, TB_AGGIORNA, TB_EXCEL})
        Aggiungi_pulsante(b);
    // The update holds the invoices, their lines and the accrued rows whole.
    Imposta_tabelle(Apertura::Condivisa,
                    {m_agenti_t.get(), m_articoli.get(), m_causamag.get(), m_clienti.get(), m_fatmov.get(),
                     m_fatture.get(), m_maturato.get()},
                    {m_fatture.get(), m_fatmov.get(), m_maturato.get()});
    Testo_blocco(*m_fatture, QStringLiteral("Tabella Fatture"));
    Testo_blocco(*m_fatmov, QStringLiteral("Tabella Dettagli Fatture"));
}

TFM_SEAGEMPA::~TFM_SEAGEMPA()
{
    // The member tables are destroyed right after this body, the child widgets only later by
    // QWidget. Without the detach the grid would outlive the table it points to.
    DBG_LIS->attachTable(nullptr);
}

bool TFM_SEAGEMPA::formShow()
{
    // The work tables are created and opened in the session's common area before the base shows
    // the form. A failure at any of these steps returns false and the base is not called.
    const QString area = Sessione_corrente().Area_comune_2;
    for (auto [t, file, vista] :
         {std::tuple{m_agprmv.get(), "_AGPRMV.DBF", false}, std::tuple{m_agprvs.get(), "_AGPRVS.DBF", true}}) {
        // The flag paired with each file picks its layout: false gives the full table, true the
        // view for the grid.
        const std::vector<Campo_tracciato> c = Campi_lavoro(vista);
        if (!Crea_tabella_lavoro(*t, Tracciato_lavoro(area, QString::fromLatin1(file), c.data(), c.size())) ||
            !Apri_file_tabella(*t, true, QString::fromLatin1(file), {}, area, true))
            return false;
    }
    // The agents with lines, with an index by code and one by name.
    const Campo_tracciato agenti[] = {{"CODICE", 'N', 4, 0}, {"NOMINATIVO", 'C', 30, 0}};
    if (!Crea_tabella_lavoro(*m_agplis,
                             Tracciato_lavoro(area, QStringLiteral("_AGPLIS.DBF"), agenti, std::size(agenti))) ||
        !Apri_file_tabella(*m_agplis, true, QStringLiteral("_AGPLIS.DBF"), {}, area, true))
        return false;
    try {
        // Created in this order because TB_CERCAClick refers to them as order 1 (code) and 2
        // (name). STR right-aligns the code in four places, so 9 sorts before 10 although the keys
        // are compared as text.
        m_agplis->Index(QDir(area).filePath(QStringLiteral("_AGPLIS1.NTX")).toStdString(),
                        QStringLiteral("STR(CODICE,4)"));
        m_agplis->Index(QDir(area).filePath(QStringLiteral("_AGPLIS2.NTX")).toStdString(),
                        QStringLiteral("UPPER(NOMINATIVO)"));
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    return Lavoro_base::formShow();
}

void TFM_SEAGEMPA::Azzera_variabili()
{
    // The grid lets go of _AGPRVS first, since the loop below empties that table.
    DBG_LIS->attachTable(nullptr);
    Lavoro_base::Azzera_variabili();
    // A work table that is not open is passed over, so this can also run before formShow has
    // opened them.
    for (Tabella *t : {m_agprmv.get(), m_agprvs.get(), m_agplis.get()})
        if (t->IsOpen())
            t->Zap();
    m_agenti.clear();
    // -1 stands for no agent shown; TB_NEXTClick then starts from the first one.
    m_agente = -1;
    ME_DATAINI->setDate({});
    ME_DATAFIN->setDate({});
    CB_COSTO->setCurrentIndex(0);
    CB_FILTRO->setCurrentIndex(0);
    // The interval is preset to the names of the first and last agents in order 1; with an empty
    // file both fields stay blank.
    if (m_agenti_t->IsOpen()) {
        m_agenti_t->Refresh();
        m_agenti_t->SetOrder(1);
        m_agenti_t->GoTop();
        ED_CODICEINI->setText(m_agenti_t->Eof() ? QString() : m_agenti_t->GetTrimString("NOMINATIVO"));
        m_agenti_t->GoBottom();
        ED_CODICEFIN->setText(m_agenti_t->Eof() ? QString() : m_agenti_t->GetTrimString("NOMINATIVO"));
    }
    Mostra_lista(false);
    ED_CODICEINI->setFocus();
}

void TFM_SEAGEMPA::Mostra_lista(bool lista)
{
    Pannello_selezione->setVisible(!lista);
    PN_INTESTA->setVisible(lista);
    DBG_LIS->setVisible(lista);
    // Confirm belongs to the selection, update and export to the list.
    Mostra_pulsante(TB_CONF, !lista);
    Mostra_pulsante(TB_AGGIORNA, lista);
    Mostra_pulsante(TB_EXCEL, lista);
    // Moving between agents and searching for one make sense only with two or more.
    const bool piu = lista && m_agenti.size() > 1;
    Mostra_pulsante(TB_PREV, piu);
    Mostra_pulsante(TB_NEXT, piu);
    Mostra_pulsante(TB_CERCA, piu);
    // Wide enough for every command of the list, once the tool bar is laid out.
    if (lista)
        QTimer::singleShot(0, this, [this] {
            if (width() < sizeHint().width())
                resize(sizeHint().width(), height());
        });
}

void TFM_SEAGEMPA::enterEdit(QWidget *w)
{
    Entrata_campo(w);
}

void TFM_SEAGEMPA::exitEdit(QWidget *w)
{
    // Asked once, before the handlers, because both the date and the agent checks need the same
    // answer.
    const bool cambiato = Uscita_cambiata(w);
    // The first handler that recognises the field ends the work. The customer is looked up only on
    // leaving AE_SSSS, as the key needs both codes.
    if (Uscita_data(w, cambiato) || m_intervallo->Uscita(w, cambiato) || w != AE_SSSS)
        return;
    const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
    LB_D_CLIENTE->clear();
    // Both codes at zero mean no customer filter: the name is already cleared and no list opens.
    if (mmcc == 0 && ssss == 0)
        return;
    m_clienti->Refresh();
    m_clienti->SetOrder(1);
    // The key joins the two codes at four places each, the same form Lavoro uses for the names of
    // the customers.
    if (m_clienti->Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4))) {
        LB_D_CLIENTE->setText(m_clienti->GetTrimString("RAG_SOC"));
        return;
    }
    // Not found: the customers' list; a choice fills both codes, none clears them.
    if (Apri_lista_conti(*m_clienti, mmcc, ssss, QStringLiteral("Cliente")) > 0) {
        // After a choice the customers' table stands on the chosen record, so codes and name are
        // read from it.
        AE_MMCC->setValue(m_clienti->GetDouble("MMCC"));
        AE_SSSS->setValue(m_clienti->GetDouble("SSSS"));
        LB_D_CLIENTE->setText(m_clienti->GetTrimString("RAG_SOC"));
        AE_SSSS->setFocus();
    } else {
        AE_MMCC->clear();
        AE_SSSS->clear();
        AE_MMCC->setFocus();
    }
}

bool TFM_SEAGEMPA::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (DBG_LIS->isVisible()) {
        // F5 and F6 count as handled even with a single agent, so they do not reach the base
        // handler while the list is up.
        if (e->key() == Qt::Key_F5 || e->key() == Qt::Key_F6) {
            if (m_agenti.size() > 1)
                TB_NEXTClick(e->key() == Qt::Key_F5 ? -1 : 1);
            return true;
        }
        // Swallowed: the confirm button is hidden while the list shows, and a second selection
        // would append its lines to those already there.
        if (e->key() == Qt::Key_F10)
            return true;
        // Other keys pressed inside the grid are left to it, so that editing and moving work as
        // usual.
        if (w == DBG_LIS || DBG_LIS->isAncestorOf(w))
            return false;
    }
    return Lavoro_base::inputKeyDown(w, e);
}

double TFM_SEAGEMPA::Costo_articolo(const QString &codice)
{
    // The seek uses the code in capitals padded to 20 places; the comparison after it accepts only
    // the full code. An empty or unknown code gives cost 0, which Costo_piu_provvigione leaves at
    // 0.
    m_articoli->SetOrder(ART_CODICE);
    if (codice.isEmpty() || !m_articoli->Seek(codice.toUpper().leftJustified(20)) ||
        m_articoli->GetTrimString("CODICE").toUpper() != codice.toUpper())
        return 0;
    auto c = [this](const char *campo) {
        // A negative cost counts as none, so the choices with a fallback go on to the other cost.
        const double v = m_articoli->GetDouble(campo);
        return v > 0 ? v : 0.0;
    };
    switch (CB_COSTO->currentIndex()) {
    // With COSTO_ULT at 0 and COS_MED_PO at 8.50 this choice gives 8.50, whereas plain "Ultimo"
    // gives 0.
    case 0:
        return c("COSTO_ULT") > 0 ? c("COSTO_ULT") : c("COS_MED_PO");
    case 1:
        return c("COS_MED_PO") > 0 ? c("COS_MED_PO") : c("COSTO_ULT");
    case 2:
        return c("COSTO_ULT");
    case 3:
        return c("COS_MED_PO");
    case 4:
        return c("COSTO_OLD");
    case 5:
        return c("COSTO_ALT");
    // Serves entry 6, "Lavorazione".
    default:
        return c("COSTO_LAV");
    }
}

void TFM_SEAGEMPA::Lavoro(int)
{
    const QString da = ED_CODICEINI->text().trimmed(), a = ED_CODICEFIN->text().trimmed();
    const QDate dal = ME_DATAINI->date();
    // An empty end date becomes a far-off day, which leaves the interval open at that end.
    const QDate al = ME_DATAFIN->date().isValid() ? ME_DATAFIN->date() : QDate(2099, 12, 31);
    // Held in an optional so that it can be closed by hand before the first agent is shown; on the
    // early returns its destructor closes it.
    std::optional<Operazione_lunga> selezione(std::in_place, Barra(), kTitolo_provvigioni);
    Operazione_lunga &op = *selezione;
    op.domanda(QStringLiteral("Si vuole abbandonare ?"));
    op.mostra(QStringLiteral(" Selezione Dati in corso ..."), 0);
    // The agents' names and the dates as bound parameters, not as quoted
    // text in the statement: an apostrophe in a name cannot break it.
    Parametri_sql p;
    Condizioni_sql c(p);
    // Quantity above zero is more than a filter: the unit price below divides by it. CODAGE above
    // zero also leaves -1 free to mean no agent.
    c.Fissa(QStringLiteral("M.TIPO='A' AND M.IMPXFAT>0 AND M.QTA>0 AND F.CODAGE>0"));
    c.Fissa(QStringLiteral("C.FATTURATO1='S' OR C.FATTURATO2='S'"));
    c.Intervallo_testi_chiuso(QStringLiteral("G.NOMINATIVO"), da, a, true);
    c.Intervallo_date(QStringLiteral("M.DATA"), dal, al);
    const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
    // The customer counts only when both codes are given; one alone does not narrow the selection.
    if (mmcc > 0 && ssss > 0) {
        c.Uguale_intero(QStringLiteral("M.MMCC"), mmcc);
        c.Uguale_intero(QStringLiteral("M.SSSS"), ssss);
    }
    // The row identifiers of the line and of its invoice come along so that the update can go
    // straight to both records. An invoice is matched by number, date and causal together, and the
    // order keeps each agent's lines by date and number.
    const QString sql =
        QStringLiteral("SELECT M.ROWID AS PUNTAMOV, M.NUMERO, M.DATA, M.MMCC, M.SSSS, M.CODCAUSA, M.ARTICOLO, "
                       "M.[DESC] AS DESCART, M.QTA, M.IMPXFAT, M.PROVV, F.CODAGE, F.ROWID AS PUNTAFAT, "
                       "G.NOMINATIVO, C.[DESC] AS DESCCAU FROM FATMOV M "
                       "JOIN FATTURE F ON (M.NUMERO=F.NUMERO AND M.DATA=F.DATA AND M.CODCAUSA=F.CODCAUSA) "
                       "JOIN AGENTI G ON (F.CODAGE=G.CODICE) JOIN CAUSAMAG C ON (C.CODICE=M.CODCAUSA) ") +
        c.Where() + QStringLiteral(" ORDER BY F.CODAGE, M.DATA, M.NUMERO, M.CODCAUSA");
    SqlConnection conn;
    SqlRowSet righe;
    if (!Apri_sql(conn, sql, righe, p.Valori(), Errore_sql::Esclusivo))
        return;
    if (righe.recordCount() == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
        return;
    }
    // Codes of the agents already met, so that each enters m_agenti once however many lines it
    // has.
    std::set<int> con_righe;
    m_articoli->Refresh();
    m_clienti->Refresh();
    m_clienti->SetOrder(1);
    int n = 0;
    try {
        for (bool ok = righe.first(); ok && !righe.eof(); ok = righe.next()) {
            op.progresso(++n, righe.recordCount());
            if (op.abbandonato())
                return;
            const int pm = Record_da_rowid(righe.getString("PUNTAMOV")),
                      pf = Record_da_rowid(righe.getString("PUNTAFAT"));
            // A line whose own record or whose invoice cannot be located could not be updated
            // later, so it is not listed.
            if (pm <= 0 || pf <= 0)
                continue;
            op.mostra(QStringLiteral(" Documento n° ") + QString::number(righe.getInteger("NUMERO")) +
                          QStringLiteral(" del ") + righe.getDate("DATA").toString(QStringLiteral("dd.MM.yyyy")),
                      1);
            const double qta = righe.getDouble("QTA"), provv = righe.getDouble("PROVV");
            // Net unit price: an amount of 250 over a quantity of 4 gives 62.5.
            const double prezzo = Arrotonda(4, righe.getDouble("IMPXFAT") / qta);
            const QString articolo = righe.getString("ARTICOLO").trimmed();
            const double costo = Costo_articolo(articolo), tot = Costo_piu_provvigione(costo, prezzo, provv);
            const int filtro = CB_FILTRO->currentIndex();
            // Filter 1 looks at cost plus commission, not at the cost alone, and drops a tie:
            // price 100, cost 95 and 5% make exactly 100, so the line is left out. Filter 2 keeps
            // only a percentage of exactly zero.
            if ((filtro == 1 && !(tot > prezzo)) || (filtro == 2 && provv != 0))
                continue;
            const int m = int(righe.getInteger("MMCC")), s = int(righe.getInteger("SSSS"));
            // A customer not found leaves the name empty; the line is listed all the same.
            const QString cliente = m_clienti->Seek(Numero_con_spazi(m, 4) + Numero_con_spazi(s, 4))
                                        ? m_clienti->GetTrimString("RAG_SOC")
                                        : QString();
            const int causale = int(righe.getInteger("CODCAUSA")), agente = int(righe.getInteger("CODAGE"));
            Tabella &t = *m_agprmv;
            t.AppendBlank();
            t.ReplaceDouble("CODAGE", agente);
            t.ReplaceDouble("NUMERO", double(righe.getInteger("NUMERO")));
            t.ReplaceDate("DATA", righe.getDate("DATA"));
            t.ReplaceDouble("MMCC", m);
            t.ReplaceDouble("SSSS", s);
            t.ReplaceString("RAG_SOC", cliente);
            t.ReplaceDouble("PUNTAMOV", pm);
            t.ReplaceString("CODICE", articolo);
            t.ReplaceString("DESCART", righe.getString("DESCART").trimmed());
            t.ReplaceDouble("PROVV", provv);
            // Starts equal to PROVV and is not touched by the editing, so a later difference
            // between the two marks a changed line.
            t.ReplaceDouble("PROVVPRE", provv);
            t.ReplaceDouble("PREZZO", prezzo);
            t.ReplaceDouble("COSTO", costo);
            t.ReplaceDouble("COSTOTOT", tot);
            t.ReplaceDouble("PUNTAFAT", pf);
            t.ReplaceString("NOMINATIVO", righe.getString("NOMINATIVO").trimmed());
            // Code and description in one text: causal 5 described as VENDITA reads "5/VENDITA".
            t.ReplaceString("DESCCAU",
                            QString::number(causale) + QLatin1Char('/') + righe.getString("DESCCAU").trimmed());
            t.ReplaceDouble("CODCAUSA", causale);
            t.Commit();
            // insert reports true only the first time: an agent with 40 lines is added once. Only
            // lines that passed the filter get here, so an agent without any is not offered.
            if (con_righe.insert(agente).second)
                m_agenti.emplace_back(agente, righe.getString("NOMINATIVO").trimmed());
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return;
    }
    // By name, ignoring case, so the first agent shown is the first alphabetically.
    std::sort(m_agenti.begin(), m_agenti.end(),
              [](const auto &x, const auto &y) { return x.second.toUpper() < y.second.toUpper(); });
    try {
        // The same agents go into the small indexed table that TB_CERCAClick opens as a list.
        for (const auto &[codice, nome] : m_agenti) {
            m_agplis->AppendBlank();
            m_agplis->ReplaceDouble("CODICE", codice);
            m_agplis->ReplaceString("NOMINATIVO", nome);
            m_agplis->Commit();
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return;
    }
    // Called only once the selection has succeeded, since the lines just gathered have to stay for
    // the grid.
    Ferma_senza_azzeramento();
    op.mostra(QString(), 0);
    op.mostra(QString(), 1);
    // Closed before the next call because Mostra_agente opens an operation of its own on the same
    // bar. The op reference is no longer valid after this.
    selezione.reset();
    TB_NEXTClick(0);
}

void TFM_SEAGEMPA::TB_NEXTClick(int passo)
{
    const int k = int(m_agenti.size());
    // The step wraps round at both ends: with three agents, one back from index 0 gives (-1 + 3) %
    // 3 = 2, and one on from index 2 gives 0. Step 0 goes to the first agent, and an empty list
    // gives -1, which shows an empty grid.
    Mostra_agente(k == 0 ? -1 : passo == 0 || m_agente < 0 ? 0 : ((m_agente + passo) % k + k) % k);
}

void TFM_SEAGEMPA::TB_CERCAClick()
{
    if (m_agenti.size() < 2 || !m_agplis->IsOpen())
        return;
    m_agplis->SetOrder(1);
    m_agplis->GoTop();
    Parametri_lista p;
    p.titolo = QStringLiteral("Agente");
    // Each column names the index that sorts it, and its key has the same form as the expression
    // that index was built on.
    p.colonne = {{.campo = QStringLiteral("CODICE"),
                  .didascalia = QStringLiteral("Codice"),
                  .larghezza = 60,
                  .ordine = 1,
                  .chiave = QStringLiteral("STR(°,4)")},
                 {.campo = QStringLiteral("NOMINATIVO"),
                  .didascalia = QStringLiteral("Descrizione"),
                  .larghezza = 300,
                  .ordine = 2,
                  .chiave = QStringLiteral("UPPER(\"°\")")}};
    if (!Apri_lista(*m_agplis, p)) {
        DBG_LIS->setFocus();
        return;
    }
    // Taken from the record the list stopped on. The code is what identifies the agent, as the
    // sort below changes the positions.
    const int scelto = m_agplis->GetInteger("CODICE");
    // F5 and F6 go on in code order.
    std::sort(m_agenti.begin(), m_agenti.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
    // The position is looked up only after sorting; codes are unique in the list, so one entry at
    // most matches.
    for (size_t i = 0; i < m_agenti.size(); ++i)
        if (m_agenti[i].first == scelto)
            Mostra_agente(int(i));
}

void TFM_SEAGEMPA::Mostra_agente(int k)
{
    m_agente = k;
    if (m_agente < 0)
        PN_INTESTA->setText(QStringLiteral(" 0000 / "));
    else
        PN_INTESTA->setText(QStringLiteral(" ") + Numero_con_zeri(m_agenti[size_t(m_agente)].first, 4) +
                            QStringLiteral(" / ") + m_agenti[size_t(m_agente)].second);
    {
        // The inner block ends the operation before the grid appears, so the progress state does
        // not stay up during editing.
        Operazione_lunga op(Barra(), kTitolo_provvigioni);
        op.mostra(QStringLiteral(" Caricamento dati in corso ..."), 0);
        op.mostra(PN_INTESTA->text(), 1);
        // Detached before the table is emptied, so that the grid does not read rows while they are
        // being replaced.
        DBG_LIS->attachTable(nullptr);
        m_agprvs->Zap();
        // No stored line has agent -1, since the selection asks for codes above zero; the copy
        // then finds nothing.
        const int agente = m_agente < 0 ? -1 : m_agenti[size_t(m_agente)].first;
        // The numeric fields both tables have. PROVVPRE and CODCAUSA are left out because the view
        // lacks them, and DATA is copied on its own as a date.
        static const char *const campi[] = {"CODAGE", "NUMERO", "MMCC",  "SSSS",     "PUNTAMOV",
                                            "PROVV",  "PREZZO", "COSTO", "PUNTAFAT", "COSTOTOT"};
        static const char *const testi[] = {"RAG_SOC", "CODICE", "DESCART", "NOMINATIVO", "DESCCAU"};
        // Read by record number from 1, in the order the selection wrote the lines, so they come
        // out by date and number without an index.
        for (uint32_t r = 1; r <= m_agprmv->RecCount(); ++r) {
            m_agprmv->Go(r);
            if (m_agprmv->IsDeleted() || m_agprmv->GetInteger("CODAGE") != agente)
                continue;
            m_agprvs->AppendBlank();
            for (const char *c : campi)
                m_agprvs->ReplaceDouble(c, m_agprmv->GetDouble(c));
            for (const char *c : testi)
                m_agprvs->ReplaceString(c, m_agprmv->GetTrimString(c));
            m_agprvs->ReplaceDate("DATA", m_agprmv->GetDate("DATA"));
            // The way back to the full table: if the view's first line comes from record 41, its
            // PUNTAAPP is 41 and an edit goes there.
            m_agprvs->ReplaceDouble("PUNTAAPP", r);
            m_agprvs->Commit();
        }
        op.mostra(QString(), 0);
        op.mostra(QString(), 1);
    }
    Mostra_lista(true);
    // Attached only once the view is filled, then the cursor goes to the first line.
    DBG_LIS->attachTable(m_agprvs.get());
    DBG_LIS->setFocus();
    DBG_LIS->goToRow(0, 0);
}

bool TFM_SEAGEMPA::DBG_LISPROVVValidate(uint32_t record, QString &testo)
{
    // The typed text, not yet in the table. Zero is accepted, a negative value refused with the
    // cell unchanged in both tables.
    const double provv = Stringa_in_numero(testo);
    if (provv < 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una % provvigione minore di zero"));
        return false;
    }
    m_agprvs->Go(record);
    const uint32_t app = uint32_t(m_agprvs->GetDouble("PUNTAAPP"));
    // Record numbers run from 1 to RecCount. A link outside that range is refused before Go, so
    // that no other line is altered.
    if (app == 0 || app > m_agprmv->RecCount()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile modificare la % provvigione. Collegamenti "
                                        "incongruenti."));
        return false;
    }
    const double tot = Costo_piu_provvigione(m_agprvs->GetDouble("COSTO"), m_agprvs->GetDouble("PREZZO"), provv);
    // The full table takes the percentage and the new total, which is what makes the edit outlast
    // a change of agent and what the update reads later. In the view only the total is set here.
    m_agprmv->Go(app);
    m_agprmv->ReplaceDouble("PROVV", provv);
    m_agprmv->ReplaceDouble("COSTOTOT", tot);
    m_agprmv->Commit();
    m_agprvs->ReplaceDouble("COSTOTOT", tot);
    m_agprvs->Commit();
    return true;
}

void TFM_SEAGEMPA::Torna_alla_griglia()
{
    DBG_LIS->setFocus();
    // With no current cell the row is -1, which becomes 0; otherwise the user returns to the line
    // being worked on, at its first column.
    DBG_LIS->goToRow(std::max(0, DBG_LIS->currentIndex().row()), 0);
}

void TFM_SEAGEMPA::TB_AGGIORNAClick()
{
    std::vector<Riga_provvigione> righe;
    {
        Operazione_lunga verifica(Barra(), kTitolo_provvigioni);
        verifica.mostra(QStringLiteral(" Verifica Dati in corso ..."), 0);
        // The changed rows read from the work table itself, the form holding
        // it open, in date, number and causal order: no statement over it,
        // so no opening of it can fail here.
        for (uint32_t r = 1; r <= m_agprmv->RecCount(); ++r) {
            m_agprmv->Go(r);
            // Both percentages are compared at two decimals, as the fields hold them. A value
            // taken from 5 to 7 and back to 5 therefore does not count as changed. All the agents
            // are covered, not only the one on screen.
            if (m_agprmv->IsDeleted() ||
                Arrotonda(2, m_agprmv->GetDouble("PROVV")) == Arrotonda(2, m_agprmv->GetDouble("PROVVPRE")))
                continue;
            // Filled by position: line record, invoice record, number, date, causal, new
            // percentage, percentage as first read.
            righe.push_back({uint32_t(m_agprmv->GetDouble("PUNTAMOV")), uint32_t(m_agprmv->GetDouble("PUNTAFAT")),
                             m_agprmv->GetInteger("NUMERO"), m_agprmv->GetDate("DATA"),
                             m_agprmv->GetInteger("CODCAUSA"), m_agprmv->GetDouble("PROVV"),
                             m_agprmv->GetDouble("PROVVPRE")});
        }
        // Brings the lines of one document together, whichever agent came first in the table.
        // Being stable, the sort keeps their record order within the document.
        std::stable_sort(righe.begin(), righe.end(), [](const Riga_provvigione &x, const Riga_provvigione &y) {
            return std::tuple(x.data, x.numero, x.causale) < std::tuple(y.data, y.numero, y.causale);
        });
        verifica.mostra(QString(), 0);
    }
    if (righe.empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNella verifica dei dati non risulta variata alcuna % "
                                        "provvigione.\n\nOperazione di aggiornamento non effettuata."));
        Torna_alla_griglia();
        return;
    }
    if (!Conferma(QStringLiteral("ATTENZIONE !\n\nNella verifica dei dati risultano variate ") +
                      QString::number(righe.size()) +
                      QStringLiteral(" righe di % provvigione.\n\nSi vuole confermare la variazione dei dati ed il "
                                     "ricalcolo del totale provvigione sul documento ?"),
                  QStringLiteral(" Variazione "))) {
        Torna_alla_griglia();
        return;
    }
    // The locks are taken only after the answer, so other users do not wait while the question is
    // open. If they cannot be had, the edits remain in the work table.
    if (!Ok_Lock(true)) {
        Torna_alla_griglia();
        return;
    }
    // The rows are moved into the call and must not be used afterwards; the count tested below is
    // the one in the outcome.
    const Esito_variazione_provvigioni e =
        Varia_provvigioni_fatture({.fatture = m_fatture.get(),
                                   .fatmov = m_fatmov.get(),
                                   .maturato = m_maturato.get(),
                                   .righe = std::move(righe),
                                   .titolo = kTitolo_provvigioni,
                                   .stato = QStringLiteral(" Aggiornamento in corso ..."),
                                   .domanda = QStringLiteral("Si vuole abbandonare ?")},
                                  Barra());
    // Released before any message, so that a box left open on the screen does not hold the
    // invoices.
    Ok_Lock(false);
    Barra()->mostra(QString());
    // Left with nothing written: back to the grid without a message, the edits still there.
    if (e.abbandonato && e.righe == 0) {
        Torna_alla_griglia();
        return;
    }
    // Both lists of skipped items are shown before the error test, so the user sees them also when
    // the update stopped on an error.
    if (!e.cambiate.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nRighe variate da un altro Utente, lasciate invariate :\n\n") +
                         e.cambiate.join(QLatin1Char('\n')));
    if (!e.pagate.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDocumenti con provvigioni maturate già pagate, non "
                                        "aggiornati :\n\n") +
                         e.pagate.join(QLatin1Char('\n')));
    if (e.errore) {
        if (!e.testo_errore.isEmpty())
            Mostra_messaggio(Messaggio_sql(Errore_sql::Esecuzione, e.testo_errore));
        // After an error the form stays on the grid with its edits, and the update can be asked
        // for again.
        Torna_alla_griglia();
        return;
    }
    Mostra_messaggio(e.abbandonato ? QStringLiteral("ATTENZIONE !\n\nAggiornamento parzialmente effettuato.")
                                   : QStringLiteral("ATTENZIONE !\n\nAggiornamento terminato."));
    // Also after a partial update the form starts afresh: the percentages read at selection may no
    // longer match those now on the invoices.
    Azzera_variabili();
}

} // namespace vorn
