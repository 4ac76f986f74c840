/*
 * Collects the choices for the revenue and cost analysis of customer orders, passes them to
 * Calcola_analisi_ordini and decides which summaries are printed. The base class Analisi_costi
 * gets a fixed configuration, while this form adds the processing cost, the customer and one check
 * box per summary. Controlli must run before Elabora and Etichette, because it turns the two date
 * fields into m_inizio and m_fine, which both of them read. The check boxes serve twice: five of
 * them select the status groups to compute, and all the tickable ones select the sections to
 * print.
 */
#include "statistics/analisi/u_ssordcana.h"

#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/analisi/analisi_acquisti_vendite.h"
#include "platform/report/report.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

namespace vorn {

TFM_SSORDCANA *FM_SSORDCANA = nullptr;

namespace {

// The rows of "SELEZIONE REPORT" and their check boxes.
struct Voce_report
{
    const char *titolo;
    int numero;
};
// numero is the index in CZ_V and the suffix of the check box name, not the row on screen. The
// sequence jumps from 11 to 13, so CZ_V[0] and CZ_V[12] stay null.
const Voce_report kVoci[] = {
    {"RIEPILOGO DOCUMENTI", 1},         {"RIEPILOGO PER CODICE CONTABILE", 2}, {"RIEPILOGO PER QTA'", 3},
    {"RIEPILOGO PER TIPO PRODOTTO", 4}, {"RIEPILOGO PER STATUS", 5},           {"RIEPILOGO PER STATUS A", 6},
    {"RIEPILOGO PER STATUS B", 7},      {"RIEPILOGO PER STATUS C", 8},         {"RIEPILOGO PER STATUS D", 9},
    {"RIEPILOGO PER MEZZI", 10},        {"RIEPILOGO PER MEZZI E TELAI", 11},   {"RIEPILOGO PER CODICI VARI", 13}};

// A free function because its result is an argument of the base class constructor, evaluated
// before any member of the form exists.
Configurazione_analisi Configurazione()
{
    Configurazione_analisi c;
    c.form = {.nome = QStringLiteral("FM_SSORDCANA"),
              .titolo = QStringLiteral(" Ordini Clienti - Analisi Ricavi e Costi"),
              .esegui = QStringLiteral(" Conferma"),
              .pannelli = false};
    c.lista.modello = QStringLiteral("Ordini Clienti - Analisi ricavi e costi.RTM");
    c.lista.personale = false;
    // Read once at show; printed and designed as loaded.
    c.lista.caricamento = Lista_stampa::Caricamento_modello::Una_volta;
    c.lista.margini = true;
    // The designer is left open beside the selection, which stays.
    c.lista.designer_aperto = true;
    c.lista.designer_azzera = false;
    c.lista.vuoto = QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate.");
    c.lista.interno = &TFM_SSORDCANA::Layout_interno;
    c.archivi = {QStringLiteral("ARTICOLI"), QStringLiteral("ARTVAR"),   QStringLiteral("CLIENTI"),
                 QStringLiteral("MEZZI"),    QStringLiteral("MEZZITEL"), QStringLiteral("ORDCLI"),
                 QStringLiteral("ORDMOVC"),  QStringLiteral("PIACON"),   QStringLiteral("TAB_AGG"),
                 QStringLiteral("TAB_CLS"),  QStringLiteral("TAB_IVA"),  QStringLiteral("TAB_MAG"),
                 QStringLiteral("TIPOPROD"), QStringLiteral("TIPOSTMA")};
    // The layout builds its field lists from the same Tabelle_analisi_ordini, so the work tables
    // and the printed fields come from one definition.
    c.lavoro = Tabelle_analisi_ordini();
    return c;
}

} // namespace

TFM_SSORDCANA::TFM_SSORDCANA(QWidget *owner) : Analisi_costi(owner, Configurazione(), QStringLiteral("_XAROSCO"))
{
    Campi_periodo_costo();
    CB_COSTOLAV = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_COSTOLAV"));
    CB_COSTOLAV->addItems({QStringLiteral("No"), QStringLiteral("Considera")});
    Riga(QStringLiteral("Costo lavorazione"), {CB_COSTOLAV});
    Campi_cliente(&Archivio(QStringLiteral("CLIENTI")));

    auto *report = new QGroupBox(QStringLiteral("SELEZIONE REPORT"), dxTS_DATI);
    report->setObjectName(QStringLiteral("GB_REPORT"));
    auto *griglia = new QGridLayout(report);
    griglia->setContentsMargins(6, 4, 6, 4);
    griglia->setVerticalSpacing(1);
    int riga = 0;
    // Rows are counted apart from numero, so the entry numbered 13 follows the one numbered 11
    // without a gap.
    for (const Voce_report &v : kVoci) {
        griglia->addWidget(new QLabel(QString::fromLatin1(v.titolo), report), riga, 0);
        CZ_V[size_t(v.numero)] = new ui::CheckBox(QString(), report, QStringLiteral("CZ_V%1").arg(v.numero));
        griglia->addWidget(CZ_V[size_t(v.numero)], riga, 1, Qt::AlignHCenter);
        ++riga;
    }
    Riga(QString(), {report});
    // The order list is part of each print: its box is disabled here, ticked by Azzera_variabili,
    // and Prepara_stampa shows SR_XFAT without reading it.
    CZ_V[1]->setEnabled(false);
    resize(560, 600);
}

TFM_SSORDCANA::~TFM_SSORDCANA() = default;

QWidget *TFM_SSORDCANA::Primo_campo() const
{
    return ME_DATAELAB;
}

void TFM_SSORDCANA::Azzera_variabili()
{
    Analisi_costi::Azzera_variabili();
    // The null test is needed for the unused places 0 and 12.
    for (auto *c : CZ_V)
        if (c)
            c->setChecked(false);
    CZ_V[1]->setChecked(true);
    CB_COSTO->setCurrentIndex(0);
    CB_COSTOLAV->setCurrentIndex(0);
    AE_MMCC->clear();
    AE_SSSS->clear();
    LB_D_CLIENTE->clear();
    Periodo_esercizio(ME_DATAINI, ME_DATAFIN);
    ME_DATAELAB->setFocus();
}

// Checks the period and stores it for the run. The texts are compared after conversion to year,
// month, day order, so the comparison is chronological.
bool TFM_SSORDCANA::Controlli()
{
    if (Data_in_aaaammgg(ME_DATAINI->text()) > Data_in_aaaammgg(ME_DATAFIN->text())) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione date errata."));
        ME_DATAINI->setFocus();
        return false;
    }
    // A start that Controllo_data does not accept becomes a null date, and such an end becomes 31
    // December 2099, so m_fine holds a date after this step.
    m_inizio = Controllo_data(ME_DATAINI->text(), false, true) ? ME_DATAINI->date() : QDate();
    m_fine = Controllo_data(ME_DATAFIN->text(), false, true) ? ME_DATAFIN->date() : QDate(2099, 12, 31);
    return true;
}

// Copies the state of the widgets into an options structure, so the calculation itself does not
// depend on the form.
Analisi_base::Esito TFM_SSORDCANA::Elabora(Avanzamento *avanzamento)
{
    const Archivi_ordini a =
        Archivi_ordini_per_nome([this](const char *nome) { return &Archivio(QString::fromLatin1(nome)); });
    Opzioni_ordini o;
    o.inizio = m_inizio;
    o.fine = m_fine;
    o.costo = Costo_analisi(CB_COSTO->currentIndex());
    // Index 1 is "Considera", the second item added in the constructor; reordering the items would
    // invert the choice.
    o.costo_lavorazione = CB_COSTOLAV->currentIndex() == 1;
    o.mmcc = Cliente_mmcc();
    o.ssss = Cliente_ssss();
    o.nome_cliente = LB_D_CLIENTE->text();
    // The five status flags come from CZ_V5 to CZ_V9: g = 0 is the plain STATUS, g = 1 is STATUS
    // A, g = 4 is STATUS D.
    for (size_t g = 0; g < 5; ++g)
        o.status[g] = CZ_V[5 + g]->isChecked();
    return Esito_costi(Calcola_analisi_ordini(a, Tabelle_lavoro(), o, avanzamento));
}

std::vector<std::pair<QString, QString>> TFM_SSORDCANA::Etichette() const
{
    // Only the start can be null, and it then prints as nothing after "dal". An open end prints as
    // 31.12.2099.
    const QString inizio = m_inizio.isValid() ? m_inizio.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    return {{QStringLiteral("LBS_PERIODO"), QStringLiteral("Periodo elaborato dal ") + inizio + QStringLiteral(" al ") +
                                                m_fine.toString(QStringLiteral("dd.MM.yyyy"))}};
}

void TFM_SSORDCANA::Prepara_stampa(report::Report &r)
{
    const auto mostra = [&r](const char *nome, bool si) { Mostra_sottoreport(r, nome, si); };
    // The pointer is used without a test, so n must be one of the numbers in kVoci; 0 and 12 have
    // no check box.
    const auto v = [this](int n) { return CZ_V[size_t(n)]->isChecked(); };
    mostra("SR_XFAT", true);
    mostra("SR_XFATMC", v(2));
    mostra("SR_XFATQTA", v(3));
    mostra("SR_XFATTPR", v(4));
    // One section serves all five status boxes, so any of them shows it. Which groups it contains
    // was settled by the flags set in Elabora.
    mostra("SR_XFATSTA", v(5) || v(6) || v(7) || v(8) || v(9));
    mostra("SR_XFATMEZ", v(10));
    mostra("SR_XFATTEL", v(11));
    mostra("SR_XFATVAR", v(13));
}

} // namespace vorn
