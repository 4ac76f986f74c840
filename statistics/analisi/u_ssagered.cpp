/*
 * Computes the agents' productivity report and either shows it in a grouped grid or prints it
 * straight away. Both ways go through the base Esegui, then Controlli, which fills m_richiesta,
 * and Elabora, which writes the rows to a work table. The flag m_stampa separates them: when set,
 * Elabora stops once the table is ready and leaves the grid alone. A report already on screen is
 * printed from the same table by TB_PRINTClick. m_precedente records whether last year's invoices
 * were found, for the calculation and for the printed heading.
 */
#include "statistics/analisi/u_ssagered.h"

#include "selezioni/intervallo_nominativi.h"
#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTabWidget>
#include <QVBoxLayout>

namespace vorn {

TFM_SSAGERED *FM_SSAGERED = nullptr;

namespace form_agered {

const QString kModello = QStringLiteral("Agenti - Resoconto.RTM");

Configurazione_analisi Configurazione_agered()
{
    Configurazione_analisi c;
    c.form = {.nome = QStringLiteral("FM_SSAGERED"),
              .titolo = QStringLiteral(" Agenti - Resoconto Produttività"),
              .esegui = QStringLiteral(" F10 - Conferma la visualizzazione"),
              .pannelli = true,
              .una_pagina = true};
    c.lista.modello = kModello;
    c.lista.personale = false;
    // Read once at show; printed and designed as loaded.
    c.lista.caricamento = Lista_stampa::Caricamento_modello::Una_volta;
    c.lista.margini = true;
    c.lista.stampa = QStringLiteral(" F9 - Conferma la stampa");
    c.lista.interno = &TFM_SSAGERED::Layout_interno;
    c.archivi = {QStringLiteral("AGENTI"), QStringLiteral("AREEDIT"), QStringLiteral("CAUSAMAG"),
                 QStringLiteral("FATMOV"), QStringLiteral("FATTURE"), QStringLiteral("ORDCLI")};
    // Several work tables come from the library in a fixed order; Agaredt() picks the one at index
    // 3.
    c.lavoro = Tabelle_resoconto_agenti();
    return c;
}

// True for rows that carry no figure: blank spacer lines and titles starting with two dashes,
// leading spaces ignored. "  -- Ordini" is a title, "- Ordini" is not.
bool Intestazione(const QString &descrizione)
{
    const QString d = descrizione.trimmed();
    return d.isEmpty() || d.startsWith(QStringLiteral("--"));
}

} // namespace form_agered

// Text of the value cell, chosen from the kind of row. Titles and spacers give an empty string, so
// the zero stored with them is not shown; tipo 4 to 7 are percentages, and the rest are amounts.
QString Testo_valore_resoconto(const QString &descrizione, int tipo, double valore)
{
    using namespace form_agered;
    if (Intestazione(descrizione))
        return {};
    // Both ends are included: tipo 4 and 7 get the percent picture, 3 and 8 go to
    // Importo_resoconto.
    if (tipo >= 4 && tipo <= 7)
        return Formatta_picture(valore, {.picture = QStringLiteral("@E 999,99%"), .decimali = 2});
    return Importo_resoconto(valore);
}

TFM_SSAGERED::TFM_SSAGERED(QWidget *owner) : Analisi_agenti(owner, form_agered::Configurazione_agered())
{
    using namespace form_agered;
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la visualizzazione"));
    Campi_date();
    ED_SIGLA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_SIGLA"), 1);
    ED_SIGLA->setMinimumWidth(ED_SIGLA->fontMetrics().horizontalAdvance(QStringLiteral("WW")) + 16);
    Riga(QStringLiteral("Sigla per ordini agente"), {ED_SIGLA});
    CB_NOTECREDITO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_NOTECREDITO"));
    CB_NOTECREDITO->addItems({QStringLiteral("No"), QStringLiteral("Si")});
    Riga(QStringLiteral("Considera le note di credito"), {CB_NOTECREDITO});
    AE_LIMITE = Numero("AE_LIMITE", 15);
    AE_LIMITE->setNumDec(2);
    AE_LIMITE->setMinimumWidth(AE_LIMITE->fontMetrics().horizontalAdvance(QStringLiteral("999.999.999.999,99")) + 12);
    Riga(QStringLiteral("Riporto ordini superiori a €"), {AE_LIMITE});
    // F9 runs the walk and prints at once.
    QObject::disconnect(TB_STAMPA, &QToolButton::clicked, this, nullptr);
    // The earlier click connection to this form had to be removed first, or one click would start
    // both actions.
    QObject::connect(TB_STAMPA, &QToolButton::clicked, this, [this] { Esegui_stampa(); });
    // A second command, separate from F9: it prints the result already shown, without computing it
    // again.
    TB_ESEGUI = Comando("TB_PRINT", QStringLiteral(" Esegue la stampa"), QStringLiteral("Esegue la stampa"));
    QObject::connect(TB_ESEGUI, &QToolButton::clicked, this, [this] { TB_PRINTClick(); });

    const QString g = QStringLiteral("DBG_LIS");
    // Columns are configured by index below, and Elabora groups by column 0, so their order is
    // fixed.
    std::vector<ui::GridColumn> c{Colonna_lista(g, "NOMINATIVO", QStringLiteral("Nominativo"), 0, 'C', 280),
                                  Colonna_lista(g, "DESCTIPO", QStringLiteral("Descrizione"), 0, 'C', 560),
                                  Colonna_lista(g, "VALORE", QStringLiteral("Valore"), 0, 'N', 130),
                                  Colonna_lista(g, "TIPO", QStringLiteral("Tipo"), 0, 'N', 30)};
    // The agent's label on its group rows only.
    c[0].rowText = [](const ui::GridRow &) { return QString(); };
    // Hidden but still needed: the value column reads TIPO from the row to choose its format.
    c[3].visible = false;
    c[0].groupColor = ui::bgrColor(10930928);
    // The text depends on three fields of the row, not just on VALORE, hence the custom function.
    c[2].rowText = [](const ui::GridRow &r) {
        return Testo_valore_resoconto(r.value(QStringLiteral("DESCTIPO")).toString(),
                                      r.value(QStringLiteral("TIPO")).toInt(),
                                      r.value(QStringLiteral("VALORE")).toDouble());
    };
    // Colours the "--" titles only. Blank spacer rows, which also have no value, keep the normal
    // background through the invalid QColor.
    const auto verde = [](const ui::GridRow &r) {
        return r.value(QStringLiteral("DESCTIPO")).toString().trimmed().startsWith(QStringLiteral("--"))
                   ? ui::bgrColor(12639424)
                   : QColor();
    };
    c[0].rowColor = c[1].rowColor = c[2].rowColor = verde;
    // The result grid goes on the selection frame's own "Lista" page, as in
    // every selection form.
    QVBoxLayout *p = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    dxTS_LISTA = p->parentWidget();
    // The columns are moved into the list here, so any setting on c has to be made before this
    // point.
    DBG_LIS = std::make_unique<Lista_selezione>(dxTS_LISTA, g, std::move(c),
                                                std::vector<ui::GridBand>{{QStringLiteral("RESOCONTO PRODUTTIVITA'")}});
    DBG_LIS->griglia->setBandStyle(QColor(192, 220, 192), QColor(), true);
    p->addWidget(DBG_LIS->griglia);
    resize(640, 460);
}

TFM_SSAGERED::~TFM_SSAGERED() = default;

Tabella &TFM_SSAGERED::Agaredt()
{
    return *Tabelle_lavoro()[3];
}

// Empties the result, resets the base fields and then sets this form's defaults. DBG_LIS is null
// until the constructor reaches the result page, hence the test.
void TFM_SSAGERED::Azzera_variabili()
{
    m_precedente = false;
    if (DBG_LIS)
        DBG_LIS->Svuota();
    Analisi_agenti::Azzera_variabili();
    ED_SIGLA->setText(QStringLiteral("A"));
    AE_LIMITE->setText(QStringLiteral("200,00"));
    CB_NOTECREDITO->setCurrentIndex(0);
}

bool TFM_SSAGERED::Controlli()
{
    if (!Controlla_date())
        return false;
    m_richiesta = {};
    m_richiesta.agenti = Agenti->Valori(Solo_attivi());
    m_richiesta.data = ME_DATA->date();
    m_richiesta.data_pre = ME_DATAPRE->date();
    // Reduced to one capital letter: " ab" becomes "A". An empty field stays empty.
    m_richiesta.sigla = ED_SIGLA->text().trimmed().toUpper().left(1);
    m_richiesta.note_credito = CB_NOTECREDITO->currentIndex() == 1;
    m_richiesta.limite = Stringa_in_numero(AE_LIMITE->text());
    return true;
}

// Computes the report and writes it to the work table; the last step depends on whether the run
// was started to show or to print.
Analisi_base::Esito TFM_SSAGERED::Elabora(Avanzamento *avanzamento)
{
    m_precedente = Apri_precedenti({{"FATTURE", "Fatture"}});
    // Filled by position, so the order must match the members of the structure. The last one is
    // null when there is no previous year.
    Tabelle_resoconto_agenti_lette t{
        &Archivio(QStringLiteral("AGENTI")),  &Archivio(QStringLiteral("CAUSAMAG")),
        &Archivio(QStringLiteral("FATTURE")), &Archivio(QStringLiteral("FATMOV")),
        &Archivio(QStringLiteral("ORDCLI")),  m_precedente ? Precedente_aperta(0) : nullptr};
    std::vector<Riga_resoconto> righe;
    if (!Calcola_resoconto_agenti(t, m_richiesta, righe, avanzamento))
        return Esito::Abbandonato;
    if (righe.empty())
        return Esito::Vuoto;
    Tabella &agaredt = Agaredt();
    Scrivi_resoconto_agenti(righe, agaredt);
    // Sorted and rewound before the split below, so that the grid and the print both start from
    // the first row in the same order.
    agaredt.SetOrder(1);
    agaredt.GoTop();
    // For a direct print the data is enough: the grid is not loaded and the page does not change.
    if (m_stampa)
        return Esito::Dati;
    DBG_LIS->Carica(agaredt, {0});
    Mostra_risultato(dxTS_LISTA);
    DBG_LIS->griglia->setFocus();
    return Esito::Mostrato;
}

// The normal run always shows the grid, so the print flag is cleared first.
void TFM_SSAGERED::Esegui()
{
    m_stampa = false;
    Analisi_agenti::Esegui();
}

// Runs the calculation in print mode. With a result already on screen it does nothing, as that one
// is printed by TB_PRINTClick.
void TFM_SSAGERED::Esegui_stampa()
{
    if (Risultato())
        return;
    m_stampa = true;
    // Called on the base class on purpose: this form's own Esegui would clear m_stampa and the run
    // would end in the grid.
    Analisi_agenti::Esegui();
    m_stampa = false;
}

// F9 is taken here before the base sees it and counts as handled even when Esegui_stampa returns
// at once.
bool TFM_SSAGERED::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (e->key() == Qt::Key_F9) {
        Esegui_stampa();
        return true;
    }
    return Analisi_agenti::inputKeyDown(w, e);
}

void TFM_SSAGERED::TB_PRINTClick()
{
    if (!Risultato())
        return;
    Stampa();
    // The print walks the work table to its end, so it is rewound before the grid goes back to its
    // first row.
    Agaredt().GoTop();
    DBG_LIS->griglia->expandAll();
    DBG_LIS->Al_primo();
}

// Both years share one label here. Without previous-year invoices the text stops after the current
// date.
std::vector<std::pair<QString, QString>> TFM_SSAGERED::Etichette() const
{
    QString inte = QStringLiteral("Anno Corrente - Fino a data ") + ME_DATA->text() + QStringLiteral("   ");
    if (m_precedente)
        inte += QStringLiteral("Anno Precedente - Fino a data ") + ME_DATAPRE->text();
    return {{QStringLiteral("LBS_INTE1"), inte}};
}

// Sets the order and rewinds at each call, so the print and the designer start from the first row
// wherever the table was left.
std::unique_ptr<report::Pipeline> TFM_SSAGERED::Pipeline_righe()
{
    Tabella &t = Agaredt();
    t.SetOrder(1);
    t.GoTop();
    return report::tablePipeline(QStringLiteral("PP_STAMPA"), t);
}

std::unique_ptr<report::Pipeline> TFM_SSAGERED::Pipeline_designer()
{
    return Pipeline_righe();
}

void TFM_SSAGERED::Image4DblClick()
{
    // Only a template file is opened in the designer.
    Carica_modello(false);
    // Left open beside the form, which is cleared at once.
    if (!Report().templateFileName.trimmed().isEmpty()) {
        // The rows are handed over by move, because the designer stays open after this method
        // returns and needs them to outlive it.
        std::vector<std::unique_ptr<report::Pipeline>> righe;
        righe.push_back(Pipeline_righe());
        Disegna_lista_aperta(Report(), std::move(righe), Ditta());
    }
    Azzera_variabili();
}

// No further pipelines: the printed rows already hold the agent's name, the description and the
// value, so no lookup is needed beside them.
std::vector<std::unique_ptr<report::Pipeline>> TFM_SSAGERED::Pipeline_stampa(report::Pipeline &)
{
    return {};
}

} // namespace vorn
