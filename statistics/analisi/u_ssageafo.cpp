/*
 * Gathers the user's choices into m_richiesta, computes one set of rows from the archives, writes
 * it to two work tables and shows these as two grouped grids. Controlli has to fill the request
 * before Elabora uses it, and Elabora ends by loading both grids through Mostra_liste. Printing
 * goes back to the work tables through pipelines, not to the grids. Two members tie the steps
 * together: m_precedente says whether the previous year's archives are open, and m_stampa picks
 * the table to print or design, so it is set before a pipeline is built and put back to 0
 * afterwards.
 */
#include "statistics/analisi/u_ssageafo.h"

#include "selezioni/intervallo_nominativi.h"
#include "selezioni/lista_selezione.h"
#include "statistics/comune/colonne_analisi.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/expr.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace vorn {

TFM_SSAGEAFO *FM_SSAGEAFO = nullptr;

namespace form_ageafo {

const QString kModello = QStringLiteral("Agenti - Analisi fatturato ordinato.RTM");
const QString kContatti = QStringLiteral("Agenti - Analisi fatturato ordinato INFO.RTM");

// Scrolled to the top, the current row on its first shown column, focused.
void In_cima(ui::DataGrid *g)
{
    g->scrollToTop();
    const QModelIndex corrente = g->currentIndex();
    // An empty list has no valid current index: then the column search is skipped and the grid
    // just takes the focus.
    if (corrente.isValid())
        for (int c = 0; c < g->model()->columnCount(corrente.parent()); ++c)
            if (g->columnVisible(c)) {
                // The row stays the same and only the column changes. Hidden columns are passed
                // over, so with columns 0 and 1 hidden the cursor lands on column 2.
                g->setCurrentIndex(corrente.siblingAtColumn(c));
                break;
            }
    g->setFocus();
}

// Builds the warning for a template that is not installed. The last sentence comes from the caller
// because the same template can be missing for a print or for a change; it is read as UTF-8, so
// accented literals are fine.
QString Mancante(const QString &modello, const char *fine)
{
    return QStringLiteral("ATTENZIONE !\n\nModello : ") + modello +
           QStringLiteral("\n\nIl modello non è installato.\n\n") + QString::fromUtf8(fine);
}

// Describes the form to the base class, which receives it in the constructor before any control of
// this form exists.
Configurazione_analisi Configurazione_ageafo()
{
    Configurazione_analisi c;
    c.form = {.nome = QStringLiteral("FM_SSAGEAFO"),
              .titolo = QStringLiteral(" Agenti - Analisi Fatturato/Ordinato"),
              .esegui = QStringLiteral(" F10 - Conferma"),
              .pannelli = true,
              .una_pagina = true};
    c.lista.modello = kModello;
    c.lista.personale = true;
    c.lista.margini = true;
    c.lista.modello_mancante = Mancante(kModello, "Impossibile effettuare la lista.");
    c.archivi = {QStringLiteral("AGENTI"),  QStringLiteral("AREEDIT"), QStringLiteral("CLIENTI"),
                 QStringLiteral("FATTURE"), QStringLiteral("ORDCLI"),  QStringLiteral("ORDMOVC")};
    // The order is a contract: Agfaor() takes work table 0 and Agchek() work table 1. Swapping the
    // two here would exchange the lists without any compile error.
    c.lavoro = {Tabella_agfaor(), Tabella_agchek()};
    return c;
}

// Amount column shared by both grids. banda is the position of the band in the vector given to
// Lista_selezione, so 1 is the current year in the analysis list but the invoiced amount in the
// contacts list.
ui::GridColumn Importo(const QString &g, const char *campo, const QString &titolo, int banda, bool piede)
{
    ui::GridColumn c =
        Colonna_larga(Colonna_lista(g, campo, titolo, banda, 'N', 95, QStringLiteral("@ZE 999.999.999,99")),
                      QStringLiteral("-999.999.999,99"));
    // The sum at the foot is optional: the analysis list asks for it on its six amounts, the
    // contacts list on neither of its two.
    if (piede)
        Piede_somma(c);
    return c;
}

ui::GridColumn Testo(const QString &g, const char *campo, const QString &titolo, int banda, int larghezza)
{
    return Colonna_lista(g, campo, titolo, banda, 'C', larghezza);
}

// A column the rows are grouped by: its text on the group rows only.
ui::GridColumn Di_gruppo(const QString &g, const char *campo, const QString &titolo, int larghezza)
{
    ui::GridColumn c = Testo(g, campo, titolo, 0, larghezza);
    c.rowText = [](const ui::GridRow &) { return QString(); };
    return c;
}

// Taken from the application palette at the moment of the call, so the agent rows and the band
// headers that use it get the same colour.
QColor Colore_agente()
{
    return QApplication::palette().color(QPalette::ToolTipBase);
}

std::unique_ptr<Lista_selezione> Griglia_analisi(QWidget *pagina)
{
    const QString g = QStringLiteral("DBG_LIS");
    // Positions matter in this vector: c[0] and c[2] are addressed by index below, and
    // Mostra_liste groups by column 0. A column inserted before them shifts all of these.
    std::vector<ui::GridColumn> c{
        Di_gruppo(g, "NOMINATIVO", QStringLiteral("Nominativo"), 260),
        Colonna_larga(Colonna_lista(g, "MMCC", QStringLiteral("mmcc"), 0, 'N', 45, QStringLiteral("@ZE 9999")),
                      QStringLiteral("9999")),
        Colonna_larga(Colonna_lista(g, "SSSS", QStringLiteral("ssss"), 0, 'N', 45, QStringLiteral("@ZE 9999")),
                      QStringLiteral("9999")),
        Testo(g, "RAG_SOC", QStringLiteral("raigione sociale"), 0, 240),
        Testo(g, "CAP", QStringLiteral("c.a.p."), 0, 50),
        Importo(g, "FATTURATO", QStringLiteral("fatturato"), 1, true),
        Importo(g, "RESIDUO", QStringLiteral("merce da spedire"), 1, true),
        Importo(g, "ORDINATO", QStringLiteral("ordinato"), 1, true),
        Importo(g, "FATPER", QStringLiteral("fatturato"), 2, true),
        Importo(g, "ORDPER", QStringLiteral("ordinato"), 2, true),
        Importo(g, "FATPRE", QStringLiteral("fatturato globale"), 2, true),
        Testo(g, "INDIRIZZO", QStringLiteral("indirizzo"), 3, 200),
        Testo(g, "LOCALITA", QStringLiteral("località"), 3, 160),
        Testo(g, "PROVINCIA", QStringLiteral("prov."), 3, 40),
        Testo(g, "TELUFF", QStringLiteral("telefono"), 4, 110),
        Testo(g, "TELEFONO", QStringLiteral("telefono"), 4, 110),
        Testo(g, "CELLULARE", QStringLiteral("cellulare"), 4, 110),
        Testo(g, "TELEFAX", QStringLiteral("fax"), 4, 110),
        Testo(g, "EMAIL", QStringLiteral("email"), 4, 200)};
    // The SSSS column carries a count of rows instead of a sum, both under each group and at the
    // foot of the list.
    c[2].footerSummary = c[2].groupSummary = ui::Summary::Count;
    // Summaries arrive as double; rounding to a whole number shows a count of 12.0 as "12",
    // without decimals.
    c[2].summaryText = [](double x) { return QString::number(qRound64(x)); };
    c[2].footerColor = Colore_piede_somma();
    // The group colour sits on the agent column, the one whose text is left to the group rows.
    c[0].groupColor = Colore_agente();
    auto l = std::make_unique<Lista_selezione>(pagina, g, std::move(c),
                                               std::vector<ui::GridBand>{{QStringLiteral(" Cliente")},
                                                                         {QStringLiteral(" Anno Corrente")},
                                                                         {QStringLiteral(" Anno Precedente")},
                                                                         {QString()},
                                                                         {QStringLiteral("Altre info")}});
    // Band headers in the tooltip colour; each agent's sums under its rows.
    l->griglia->setBandStyle(Colore_agente(), QColor(), false);
    l->Piedi_gruppo(Colore_piede_somma());
    return l;
}

std::unique_ptr<Lista_selezione> Griglia_contatti(QWidget *pagina)
{
    const QString g = QStringLiteral("DBG_INF");
    // The two grouping columns come first because Mostra_liste groups this grid by columns 0 and
    // 1, agent and then postcode. Keep them in front when adding columns.
    std::vector<ui::GridColumn> c{
        Di_gruppo(g, "NOMINATIVO", QStringLiteral("Nominativo"), 260),
        Di_gruppo(g, "CAP", QStringLiteral("C.a.p."), 50),
        Colonna_larga(Colonna_lista(g, "MMCC", QStringLiteral("mmcc"), 0, 'N', 45, QStringLiteral("@ZE 9999")),
                      QStringLiteral("9999")),
        Colonna_larga(Colonna_lista(g, "SSSS", QStringLiteral("ssss"), 0, 'N', 45, QStringLiteral("@ZE 9999")),
                      QStringLiteral("9999")),
        Testo(g, "RAG_SOC", QStringLiteral("ragione sociale"), 0, 240),
        Importo(g, "FATTURATO", QStringLiteral("importo"), 1, false),
        Importo(g, "RESIDUO", QStringLiteral("qtà"), 2, false),
        Colonna_lista(g, "DATAULT", QStringLiteral("ultimo ordine"), 3, 'D', 80)};
    // One counter runs through both loops below, so the numbering does not restart: the contact
    // columns are CONTATTO1 and CONTATTO2, the outcome columns ESITO3 to ESITO9. Adding a title to
    // the first list would rename all the outcome fields.
    int n = 0;
    // The order of the titles decides which field each one shows: "telefonato" reads CONTATTO1 and
    // "visitato" CONTATTO2. The temporary byte array behind constData() lives until the whole
    // push_back expression ends, long enough for the call to Testo.
    for (const char *t : {"telefonato", "visitato"})
        c.push_back(
            Testo(g, QStringLiteral("CONTATTO%1").arg(++n).toLatin1().constData(), QString::fromUtf8(t), 4, 70));
    // Here n goes on from 2, so "ordinato" is tied to ESITO3 and "altro" to ESITO9.
    for (const char *t :
         {"ordinato", "appuntamento", "rimanda", "non ordina", "cliente insignific.", "chiuso", "altro"})
        c.push_back(Colonna_larga(
            Testo(g, QStringLiteral("ESITO%1").arg(++n).toLatin1().constData(), QString::fromUtf8(t), 5, 80)));
    for (const auto &[campo, titolo, w] :
         {std::tuple{"INDIRIZZO", "indirizzo", 200}, std::tuple{"LOCALITA", "località", 160},
          std::tuple{"PROVINCIA", "prov.", 40}})
        c.push_back(Testo(g, campo, QString::fromUtf8(titolo), 6, w));
    for (const auto &[campo, titolo] :
         {std::pair{"TELUFF", "telefono"}, std::pair{"TELEFONO", "telefono"}, std::pair{"CELLULARE", "cellulare"},
          std::pair{"TELEFAX", "fax"}, std::pair{"EMAIL", "email"}})
        c.push_back(Testo(g, campo, QString::fromUtf8(titolo), 7, 110));
    c[0].groupColor = Colore_agente();
    return std::make_unique<Lista_selezione>(pagina, g, std::move(c),
                                             std::vector<ui::GridBand>{{QStringLiteral(" Cliente")},
                                                                       {QStringLiteral("Fatturato")},
                                                                       {QStringLiteral("Merce da Spedire")},
                                                                       {QStringLiteral("Data")},
                                                                       {QStringLiteral("CONTATTO")},
                                                                       {QStringLiteral("ESITO CONTATTO")},
                                                                       {QString()},
                                                                       {QStringLiteral("Altri info")}});
}

// PP_CLIENTI: the printed row's customer, from this year's customers or
// from the previous year's.
class Cliente_riga : public report::Pipeline
{
public:
    // Wraps both customer tables under the single name PP_CLIENTI, so a template does not have to
    // know which year a row comes from. precedente may be null when no previous year is open;
    // corrente is a reference and always present. The tables are not owned and must outlive this
    // object.
    Cliente_riga(Tabella &corrente, Tabella *precedente)
        : Pipeline(QStringLiteral("PP_CLIENTI")), m_corrente(report::tablePipeline({}, corrente, true)),
          m_precedente(precedente ? report::tablePipeline({}, *precedente, true) : nullptr), m_tabelle{&corrente,
                                                                                                       precedente}
    {
    }
    // Chooses the year and moves its table to record rec. Called for each printed row, before the
    // row's customer fields are read.
    void Posiziona(bool precedente, uint32_t rec)
    {
        Tabella *t = m_tabelle[precedente ? 1 : 0];
        // With no previous year open and a previous-year row, both t and m_attiva are null: the
        // pipeline is disabled, eof() is true and value() gives an empty XValue.
        m_attiva = precedente ? m_precedente.get() : m_corrente.get();
        // Record numbers start at 1. With 500 customers, 1 to 500 are accepted, while 0 and 501
        // disable the pipeline for this row and leave the table where it was.
        enabled = t && rec > 0 && rec <= t->RecCount();
        if (enabled)
            t->Go(rec);
        // The inner pipeline is restarted after the move, since it may still be at its end from
        // the row before.
        if (m_attiva)
            m_attiva->first();
    }
    bool first() override { return m_attiva && m_attiva->first(); }
    bool next() override { return m_attiva && m_attiva->next(); }
    bool eof() const override { return !m_attiva || m_attiva->eof(); }
    XValue value(const QString &field) const override { return m_attiva ? m_attiva->value(field) : XValue{}; }
    // Field names come from the current year even when the previous one is active, so they are
    // available before the first Posiziona. This counts on both years having the same fields.
    QStringList fieldNames() const override { return m_corrente->fieldNames(); }

private:
    std::unique_ptr<report::Pipeline> m_corrente, m_precedente;
    // Indexed by year: 0 the current table, 1 the previous one, which may be null.
    std::array<Tabella *, 2> m_tabelle;
    // Points into one of the two owned pipelines, or is null until the first Posiziona; the
    // methods above test it before use.
    report::Pipeline *m_attiva = nullptr;
};

} // namespace form_ageafo

// Adds the form's own fields to the selection page in the order they appear on screen, then builds
// the two result pages. The row order follows the sequence of calls to Riga and Campi_date.
TFM_SSAGEAFO::TFM_SSAGEAFO(QWidget *owner) : Analisi_agenti(owner, form_ageafo::Configurazione_ageafo())
{
    using namespace form_ageafo;
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma"));
    // Found by name an inactive agent is accepted after a warning; the list
    // shows the active ones only.
    Avviso_non_attivi = true;
    Agenti->Filtro_lista(QStringLiteral("ATTIVO<>1"));
    JvImageSquare8 = Pulsante_modello(dxTS_DATI, "JvImageSquare8", QStringLiteral("Modifica il modello dei contatti"));
    QObject::connect(JvImageSquare8, &QToolButton::clicked, this, [this] { JvImageSquare8Click(); });
    Accanto(Agenti->BTR_CODICEFIN, JvImageSquare8);
    CB_TIPOLISTA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOLISTA"));
    // The position of each entry is its sort order less one, as Mostra_liste uses currentIndex() +
    // 1. Tag() also returns this index, so entries cannot be reordered freely.
    CB_TIPOLISTA->addItems({QStringLiteral("Codice Cliente"), QStringLiteral("Ragione Sociale"),
                            QStringLiteral("Cap e Ragione Sociale"), QStringLiteral("Fatturato"),
                            QStringLiteral("Residuo")});
    Riga(QStringLiteral("Ordina per"), {CB_TIPOLISTA});
    CB_SELCLI = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_SELCLI"));
    // Controlli reads this and the two choices below by index, not by text: 0 here means all
    // customers, 1 those with movements.
    CB_SELCLI->addItems({QStringLiteral("Tutti"), QStringLiteral("Solo i movimentati")});
    Riga(QStringLiteral("Selezione clienti"), {CB_SELCLI});
    Campi_date();
    CB_RESIDUO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_RESIDUO"));
    CB_RESIDUO->addItems({QStringLiteral("da ordini inseriti"), QStringLiteral("da ordini inseriti e parz. evasi")});
    Riga(QStringLiteral("Calcolo residuo"), {CB_RESIDUO});
    CB_FATTURATO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_FATTURATO"));
    CB_FATTURATO->addItems({QStringLiteral("No"), QStringLiteral("Si")});
    Riga(QStringLiteral("Escludi controllo fatturato"), {CB_FATTURATO});
    ME_DATALIM = Data("ME_DATALIM");
    Riga(QStringLiteral("Data limite ordinato"), {ME_DATALIM});
    AE_LIMITE = Numero("AE_LIMITE", 15);
    AE_LIMITE->setNumDec(2);
    AE_LIMITE->setMinimumWidth(AE_LIMITE->fontMetrics().horizontalAdvance(QStringLiteral("999.999.999.999,99")) + 12);
    Riga(QStringLiteral("Importo limite ordinato"), {AE_LIMITE});
    ProgressBar = Riga_progresso();

    // The two result pages, each with its own commands at the bottom.
    const auto pagina = [this](const char *nome, const QString &titolo, std::unique_ptr<Lista_selezione> &lista,
                               auto griglia, int tag_gruppi, int tag_stampa, const char *prefisso) {
        // Shared builder for both pages. lista is a reference to the DBG_LIS or DBG_INF member, so
        // the grid is stored there directly, and the returned widget is the page that
        // Mostra_risultato later shows.
        QVBoxLayout *p = Pagina(nome, titolo);
        lista = griglia(p->parentWidget());
        p->addWidget(lista->griglia);
        auto *barra = new QHBoxLayout;
        const auto bottone = [&](const char *n, const char *testo, const char *suggerimento, auto azione) {
            // The object name is the prefix plus the short name, for example TB_LIS_ and RAG give
            // TB_LIS_RAG.
            auto *b = new ui::ToolButton(QString::fromUtf8(testo), p->parentWidget(),
                                         QString::fromLatin1(prefisso) + QString::fromLatin1(n));
            b->setToolTip(QString::fromUtf8(suggerimento));
            // The buttons must not take the focus: TB_EXCEL_LISClick finds the list to export by
            // looking at which grid holds it.
            b->setFocusPolicy(Qt::NoFocus);
            QObject::connect(b, &QToolButton::clicked, this, azione);
            barra->addWidget(b);
        };
        bottone("RAG", " Raggruppa", "", [this, tag_gruppi] { TB_RAG_ESPClick(tag_gruppi); });
        // Expand is the collapse tag plus one, which gives 2 and 3 for the analysis list, 0 and 1
        // for the contacts.
        bottone("ESP", " Espande", "", [this, tag_gruppi] { TB_RAG_ESPClick(tag_gruppi + 1); });
        bottone("PRINT", " Lista", "Esegue la stampa", [this, tag_stampa] { TB_PRINTClick(tag_stampa); });
        bottone("EXCEL", " Dati in Excel", "Esporta i dati in Excel", [this] { TB_EXCEL_LISClick(); });
        barra->addStretch();
        p->addLayout(barra);
        return p->parentWidget();
    };
    dxTS_LISTA = pagina("dxTS_LISTA", QStringLiteral("Lista"), DBG_LIS, &Griglia_analisi, 2, 0, "TB_LIS_");
    dxTS_CONTATTI =
        pagina("dxTS_CONTATTI", QStringLiteral("Lista Contatti"), DBG_INF, &Griglia_contatti, 0, 1, "TB_INF_");
    for (Lista_selezione *l : {DBG_LIS.get(), DBG_INF.get()})
        l->griglia->setCurrentRowColors(ui::bgrColor(14796031), QColor());
    resize(760, 560);
}

// Defined here and not in the header, where Lista_selezione is only declared: the unique_ptr
// members need the complete type to destroy it.
TFM_SSAGEAFO::~TFM_SSAGEAFO() = default;

Tabella &TFM_SSAGEAFO::Agfaor()
{
    return *Tabelle_lavoro()[0];
}

Tabella &TFM_SSAGEAFO::Agchek()
{
    return *Tabelle_lavoro()[1];
}

// Brings the form back to its starting state: results emptied first, then the base fields, then
// this form's own defaults.
void TFM_SSAGEAFO::Azzera_variabili()
{
    m_precedente = false;
    // The lists are null until the constructor has built the pages, so a reset before that point
    // skips them. DBG_INF is created right after DBG_LIS and relies on the same test.
    if (DBG_LIS) {
        DBG_LIS->Svuota();
        DBG_INF->Svuota();
    }
    // The base reset goes before the assignments below, so that the defaults set here are the ones
    // that remain.
    Analisi_agenti::Azzera_variabili();
    CB_TIPOLISTA->setCurrentIndex(1);
    CB_SELCLI->setCurrentIndex(1);
    CB_RESIDUO->setCurrentIndex(0);
    CB_FATTURATO->setCurrentIndex(0);
    // The limit date follows today's date, 90 days back, and so is computed again at each reset.
    ME_DATALIM->setDate(Oggi().addDays(-90));
    AE_LIMITE->setText(QStringLiteral("250,00"));
    if (ProgressBar) {
        ProgressBar->setRange(0, 100);
        ProgressBar->setValue(0);
    }
}

// Checks the dates, then copies the fields into m_richiesta so that the run works on plain values
// instead of on the controls. A false result leaves the previous request untouched.
bool TFM_SSAGEAFO::Controlli()
{
    if (!Controlla_date(ME_DATALIM))
        return false;
    // Starts from an empty request, so nothing from an earlier run survives in a member not
    // assigned below.
    m_richiesta = {};
    m_richiesta.agenti = Agenti->Valori(Solo_attivi());
    m_richiesta.tutti_clienti = CB_SELCLI->currentIndex() == 0;
    m_richiesta.parziali = CB_RESIDUO->currentIndex() == 1;
    m_richiesta.escludi_fatturato = CB_FATTURATO->currentIndex() == 1;
    m_richiesta.data = ME_DATA->date();
    m_richiesta.data_pre = ME_DATAPRE->date();
    m_richiesta.data_limite = ME_DATALIM->date();
    m_richiesta.limite = Stringa_in_numero(AE_LIMITE->text());
    return true;
}

// Computes the rows, saves them in the work tables and shows them. The work tables are written
// after the calculation has finished with at least one row, so an abandoned or empty run returns
// before touching them.
Analisi_base::Esito TFM_SSAGEAFO::Elabora(Avanzamento *avanzamento)
{
    // The order of this list gives the numbers for Precedente_aperta: 0 invoices, 1 orders, 2
    // customers. Pipeline_stampa also relies on 2 being the customers.
    m_precedente = Apri_precedenti({{"FATTURE", "Fatture"}, {"ORDCLI", "Ordini Clienti"}, {"CLIENTI", "Clienti"}});
    Tabelle_fatturato_agenti t{&Archivio(QStringLiteral("AGENTI")), &Archivio(QStringLiteral("CLIENTI")),
                               &Archivio(QStringLiteral("FATTURE")), &Archivio(QStringLiteral("ORDCLI")),
                               &Archivio(QStringLiteral("ORDMOVC"))};
    // Without a previous year these three members keep their initial values and the calculation
    // works from the current archives.
    if (m_precedente) {
        t.fatpre = Precedente_aperta(0);
        t.ordpre = Precedente_aperta(1);
        t.clipre = Precedente_aperta(2);
    }
    Righe_lavoro<Riga_fatturato_agente> righe;
    if (!Calcola_fatturato_agenti(t, m_richiesta, righe, avanzamento))
        return Esito::Abbandonato;
    if (righe.Vuota())
        return Esito::Vuoto;
    SB_INFO->setPanelText(1, QStringLiteral(" Elaborazione finale. Attendere ..."));
    // The order limit amount is handed over here on its own, at the writing step that fills both
    // tables.
    Scrivi_fatturato_agenti(righe, m_richiesta.limite, Agfaor(), Agchek(), avanzamento);
    ProgressBar->setValue(0);
    Mostra_liste();
    return Esito::Mostrato;
}

void TFM_SSAGEAFO::Mostra_liste()
{
    Tabella &agfaor = Agfaor();
    Tabella &agchek = Agchek();
    // Combo index 0 is table order 1: the default choice, index 1 "Ragione Sociale", selects order
    // 2, and "Residuo", index 4, order 5. The order is set before Carica so that the grid reads
    // the rows already sorted.
    agfaor.SetOrder(CB_TIPOLISTA->currentIndex() + 1);
    agchek.SetOrder(1);
    // The numbers in braces are grid columns to group by: the agent here, agent and postcode in
    // the contacts.
    DBG_LIS->Carica(agfaor, {0});
    DBG_INF->Carica(agchek, {0, 1});
    Mostra_risultato(dxTS_LISTA);
    DBG_LIS->griglia->setFocus();
}

// One handler for four buttons. The tag's half chooses the list and its parity the action: 3 is
// not below 2, so the analysis list, and it is odd, so expand.
void TFM_SSAGEAFO::TB_RAG_ESPClick(int tag)
{
    Lista_selezione *l = tag < 2 ? DBG_INF.get() : DBG_LIS.get();
    Clessidra clessidra;
    SB_INFO->setPanelText(1, QStringLiteral(" Ripristino in corso ..."));
    if (tag % 2 == 0)
        l->griglia->collapseAll();
    else
        l->griglia->expandAll();
    form_ageafo::In_cima(l->griglia);
    SB_INFO->setPanelText(1, QString());
}

// Texts for the labels of the printed template. The previous-year label is still returned, but
// blank, when no previous year was opened, so the template does not show a comparison that was not
// made.
std::vector<std::pair<QString, QString>> TFM_SSAGEAFO::Etichette() const
{
    return {{QStringLiteral("LBS_INTE"), QStringLiteral("Anno Corrente - Fino a data ") + ME_DATA->text()},
            {QStringLiteral("LBS_INTEPRE"),
             m_precedente ? QStringLiteral("Anno Precedente - Fino a data ") + ME_DATAPRE->text() : QString()}};
}

int TFM_SSAGEAFO::Tag() const
{
    return CB_TIPOLISTA->currentIndex();
}

// Rows for the report, from the table chosen by m_stampa. The table is rewound first, because the
// grid or an earlier print may have left it on another record.
std::unique_ptr<report::Pipeline> TFM_SSAGEAFO::Pipeline_righe()
{
    Tabella &t = (m_stampa == 1 ? Agchek() : Agfaor());
    t.GoTop();
    return report::tablePipeline(QStringLiteral("PP_STAMPA"), t);
}

std::unique_ptr<report::Pipeline> TFM_SSAGEAFO::Pipeline_designer()
{
    return Pipeline_righe();
}

// Supplies the customer data beside the rows. The work tables hold just a record number and a year
// mark, so the customer is looked up again while printing.
std::vector<std::unique_ptr<report::Pipeline>> TFM_SSAGEAFO::Pipeline_stampa(report::Pipeline &righe)
{
    using namespace form_ageafo;
    Tabella &clienti = Archivio(QStringLiteral("CLIENTI"));
    clienti.Refresh();
    Tabella *clipre = m_precedente ? Precedente_aperta(2) : nullptr;
    auto cliente = std::make_unique<Cliente_riga>(clienti, clipre);
    // The customer of each row from the table of its year, none for RECCLI 0.
    righe.traversal = [this, c = cliente.get()](report::Pipeline &) {
        Tabella &t = (m_stampa == 1 ? Agchek() : Agfaor());
        // TIPOCLI "P" means RECCLI counts in the previous year's customers; with any other value
        // it counts in the current ones. The same number can be a different customer in each
        // table.
        c->Posiziona(t.GetTrimString("TIPOCLI") == u"P", uint32_t(t.GetLong("RECCLI")));
    };
    std::vector<std::unique_ptr<report::Pipeline>> p;
    p.push_back(std::move(cliente));
    return p;
}

// Prints one of the two lists, provided there is a result. Both m_stampa and the template are
// switched before Stampa, since the pipelines and the labels are requested during the print.
void TFM_SSAGEAFO::TB_PRINTClick(int tag)
{
    using namespace form_ageafo;
    if (!Risultato())
        return;
    m_stampa = tag;
    if (tag == 1)
        Cambia_modello(kContatti, {}, Mancante(kContatti, "Impossibile effettuare la lista."));
    else
        Cambia_modello(kModello, {}, Mancante(kModello, "Impossibile effettuare la lista."));
    Stampa();
    Lista_selezione *l = tag == 1 ? DBG_INF.get() : DBG_LIS.get();
    // After printing, the list on screen is opened fully and taken back to its top.
    l->griglia->expandAll();
    In_cima(l->griglia);
    // Back to the analysis list and its template, the state that the other commands expect.
    m_stampa = 0;
    Cambia_modello(kModello, {}, Mancante(kModello, "Impossibile effettuare la lista."));
}

// Exports the list that has the focus, whether the grid itself or a child widget such as its
// viewport has it. With the focus elsewhere nothing is exported.
void TFM_SSAGEAFO::TB_EXCEL_LISClick()
{
    QWidget *f = QApplication::focusWidget();
    const auto ha = [f](Lista_selezione *l) { return f && (f == l->griglia || l->griglia->isAncestorOf(f)); };
    if (ha(DBG_INF.get()))
        Esporta_griglia_excel(QStringLiteral("CONTATTI AGENTI"), *DBG_INF->griglia, SB_INFO);
    else if (ha(DBG_LIS.get()))
        Esporta_griglia_excel(QStringLiteral("ANALISI FATTURATO ORDINATO AGENTI"), *DBG_LIS->griglia, SB_INFO);
}

void TFM_SSAGEAFO::Image4DblClick()
{
    // The analysis template over _AGFAOR.
    m_stampa = 0;
    Lista_stampa::Image4DblClick();
}

// Opens the contacts template in the designer, with the contacts rows and the customers as sample
// data. The form is reset at the end, so results on screen are lost and the analysis has to be run
// again.
void TFM_SSAGEAFO::JvImageSquare8Click()
{
    using namespace form_ageafo;
    m_stampa = 1;
    Cambia_modello(kContatti, {}, Mancante(kContatti, "Impossibile effettuare modifiche."));
    // Without a loaded template file there is nothing to design, and the block is skipped; the
    // state is restored below in either case.
    if (Carica_modello(true) && !Report().templateFileName.trimmed().isEmpty()) {
        std::unique_ptr<report::Pipeline> righe = Pipeline_righe();
        Tabella &clienti = Archivio(QStringLiteral("CLIENTI"));
        std::unique_ptr<report::Pipeline> c = report::tablePipeline(QStringLiteral("PP_CLIENTI"), clienti, true);
        Report().attach(c.get());
        Disegna_lista(Report(), righe.get(), Ditta());
        // Detached before c is destroyed at the end of the block, otherwise the report would keep
        // a pointer to a dead pipeline.
        Report().detach(c.get());
    }
    m_stampa = 0;
    Cambia_modello(kModello, {}, Mancante(kModello, "Impossibile effettuare la lista."));
    Azzera_variabili();
}

} // namespace vorn
