/*
 * Prints or shows a list of agents in one of two kinds, chosen in CB_TIPOLISTA. The master-data
 * kind is filtered straight from the agents' table, printed at once and followed by a reset of the
 * form. The values kind computes each agent's commissions, invoiced and ordered amounts for a
 * year, writes them to the work table _AGEVAL and shows that in a grid, from which print and Excel
 * export start. Both kinds share one report object, so Modello must run before each print to put
 * the right design in it. The grid is detached from _AGEVAL before a reset, a print or the closing
 * of the form touches that table.
 */
#include "reports/agenti/u_ssageana.h"

#include "selezioni/intervallo_nominativi.h"
#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/provvigioni/valori_agenti.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/work_grid.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace vorn {

TFM_SSAGEANA *FM_SSAGEANA = nullptr;

namespace {

// Indexed from 0 while the month fields count from 1, so the title of PROVVI3 is kMesi[2],
// "Marzo".
const char *const kMesi[] = {"Gennaio", "Febbraio", "Marzo",     "Aprile",  "Maggio",   "Giugno",
                             "Luglio",  "Agosto",   "Settembre", "Ottobre", "Novembre", "Dicembre"};

// The position of each band here is the number the columns carry: 0 agent, 1 totals, 2
// commissions, 3 invoiced, 4 ordered. Changing the order means changing the band numbers in the
// constructor too. The title of band 1 is a parameter because Esegui adds the year to it.
std::vector<ui::GridBand> bandeValori(const QString &totale)
{
    return {{QStringLiteral("AGENTE"), true},
            {totale},
            {QStringLiteral(" PROVVIGIONI PER MESE")},
            {QStringLiteral(" FATTURATO PER MESE")},
            {QStringLiteral(" ORDINATO PER MESE")}};
}

// The built-in design, the agents' master-data list: it prints while no
// template of the models area was loaded.
QByteArray Layout_anagrafica()
{
    const auto c = [](const char *titolo, const char *campo, double mm) {
        return Colonna_layout{QString::fromUtf8(titolo), QString::fromLatin1(campo), mm};
    };
    // The widths add up to 273 mm, which fits the 297 mm of a landscape A4 sheet and not the 210
    // mm of an upright one. CAPLOCPRO is no table field: Righe_agenti supplies it. LBS_INTE1 is
    // the label that the print calls fill with the range of agents.
    Layout_stampa l{.titolo = QStringLiteral("LISTA AGENTI"),
                    .colonne = {c("Cod.", "CODICE", 10), c("Nominativo", "NOMINATIVO", 55),
                                c("Indirizzo", "INDIRIZZO", 45), c("C.a.p. - Localita' - Provincia", "CAPLOCPRO", 55),
                                c("Partita IVA", "COD_PAR_IV", 24), c("Codice Fiscale", "COD_FISCAL", 34),
                                c("Telefono", "TELEFONO", 25), c("Fax", "TELEFAX", 25)},
                    .orizzontale = true,
                    .etichette = {QStringLiteral("LBS_INTE1")},
                    .data = true};
    l.colonne.front().formato = QStringLiteral("0");
    return Layout_stampa_xml(l);
}

// The rows of an agents' table for a print: every field, and the postal
// code, town and province joined by blanks (CAPLOCPRO).
std::unique_ptr<report::MemoryPipeline> Righe_agenti(Tabella &t, const std::function<bool()> &prendi)
{
    // An empty prendi, as TB_PRINTClick passes, sets no condition on the rows; Esegui passes the
    // agents' selection. The function for CAPLOCPRO holds t by reference and reads its current
    // record, so it is valid just while t is alive and placed on the row being read.
    return Righe_tabella_stampa(t, prendi, QStringLiteral("PP_STAMPA"),
                                {{QStringLiteral("CAPLOCPRO"), [&t] {
                                      // The final simplified() removes the blanks left by empty
                                      // parts: with no postal code, "ROMA" and "RM" give "ROMA RM"
                                      // without a leading blank.
                                      return XValue::text(QStringList{t.GetTrimString("CAP"),
                                                                      t.GetTrimString("LOCALITA"),
                                                                      t.GetTrimString("PROVINCIA")}
                                                              .join(QLatin1Char(' '))
                                                              .simplified());
                                  }}});
}

} // namespace

struct TFM_SSAGEANA::Impl
{
    // The agents' table is not among these members: it comes from Tabella_agenti() of the base
    // form.
    Tabella areedit{QStringLiteral("AREEDIT")}, ditta{QStringLiteral("DITTA")}, catalogo{QStringLiteral("TABM2")};
    Tabella valori{QStringLiteral("_AGEVAL")};
    report::Report report;
    // Year of the rows now in valori, set at the end of a successful values run. The print reads
    // it instead of AE_ANNO, whose text may have been edited since the run.
    int anno = 0;
    // The template name the design held was read for (none: the built-in).
    QString nome_tenuto;
    // The template of the list kind when the models area has it (loaded
    // only when the report does not hold it already); else the report
    // keeps the design it has when it was read for this kind, a template of
    // the other kind giving way to the built-in design. False after a
    // template that failed to load.
    bool Modello(const QString &nome)
    {
        const QString file = File_modello_stampa(nome, true);
        if (file.isEmpty()) {
            // Example: the values template is loaded, then the master-data list is asked for and
            // has no file. The names differ, so the built-in design replaces it; without this the
            // list would print with the values layout. An empty templateFileName means the
            // built-in design is already there.
            if (!report.templateFileName.isEmpty() && nome_tenuto != nome) {
                report.loadFromXml(Layout_anagrafica());
                report.templateFileName.clear();
                nome_tenuto.clear();
            }
            return true;
        }
        // The same file is kept as it is in memory, so repeated prints do not read it again. The
        // comparison ignores case, as file names may differ in case alone.
        if (file.compare(report.templateFileName, Qt::CaseInsensitive) == 0)
            return true;
        // After a failed load the kept name is emptied, so it matches neither kind and a later
        // call without a file goes back to the built-in design if a template name is still set.
        const bool ok = Carica_modello_report(report, nome);
        nome_tenuto = ok ? nome : QString();
        return ok;
    }
};

TFM_SSAGEANA::TFM_SSAGEANA(QWidget *owner)
    : Form_agenti(owner, {.nome = QStringLiteral("FM_SSAGEANA"),
                          .titolo = QStringLiteral(" Agenti - Lista"),
                          .esegui = QStringLiteral(" F10 - Conferma"),
                          .pannelli = false,
                          .data_elaborazione = false,
                          .una_pagina = true}),
      d(std::make_unique<Impl>())
{
    // The order counts: Esegui and Image4DblClick test the index, 0 for master data and 1 for
    // values.
    CB_TIPOLISTA = Scelta("CB_TIPOLISTA",
                          {QStringLiteral("Anagrafica"), QStringLiteral("Valori Provvigione - Fatturato - Ordinato")});
    Riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA});
    AE_ANNO = Numero("AE_ANNO", 4);
    Riga(QStringLiteral("Anno"), {AE_ANNO});
    TB_PRINT = Comando("TB_PRINT", QStringLiteral(" Esegue la stampa"), QStringLiteral("Esegue la stampa"));
    TB_EXCEL =
        Comando("TB_EXCEL", QStringLiteral(" Esporta i dati in Excel"), QStringLiteral("Esporta i dati in Excel"));
    QObject::connect(TB_PRINT, &QToolButton::clicked, this, [this] { TB_PRINTClick(); });
    QObject::connect(TB_EXCEL, &QToolButton::clicked, this, [this] { TB_EXCELClick(); });
    QVBoxLayout *lista = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    dxTS_LISTA = lista->parentWidget();
    DBG_LIS = Griglia_lavoro(dxTS_LISTA, QStringLiteral("DBG_LIS"));
    lista->addWidget(DBG_LIS);
    const QString g = DBG_LIS->objectName();
    std::vector<ui::GridColumn> c;
    // Adds a numeric column with a footer sum. c.back() is the column just pushed, so the push
    // must stay first. getText changes the text shown, with two decimals and the padding of the
    // picture trimmed.
    auto valore = [&c, &g](const QString &campo, const QString &titolo, int banda) {
        c.push_back(Colonna_lavoro(g, campo.toLatin1().constData(), titolo, banda, 'N', 90));
        c.back().getText = [](const QVariant &v) {
            return Formatta_picture(v.toDouble(),
                                    Formato_picture{.picture = QStringLiteral("@ZE 999.999.999,99"), .decimali = 2})
                .trimmed();
        };
        Piede_somma(c.back());
    };
    c.push_back(Colonna_lavoro(g, "CODICE", QStringLiteral("Codice"), 0, 'N', 50));
    c.push_back(Colonna_lavoro(g, "NOMINATIVO", QStringLiteral("Nominativo"), 0, 'C', 220));
    valore(QStringLiteral("TOTPRO"), QStringLiteral("provvigione"), 1);
    valore(QStringLiteral("TOTFAT"), QStringLiteral("netto merce"), 1);
    valore(QStringLiteral("TOTORD"), QStringLiteral("ordinato"), 1);
    // Builds 36 columns, PROVVI1 to ORDINE12. The names must match the fields that Esegui creates
    // in _AGEVAL.
    for (const char *pref : {"PROVVI", "FATTURA", "ORDINE"}) {
        // The first letter of the prefix picks the band: P gives 2, F gives 3, and O falls through
        // to 4. A further prefix would need its own case here.
        const int banda = pref[0] == 'P' ? 2 : pref[0] == 'F' ? 3 : 4;
        for (int m = 1; m <= 12; ++m)
            valore(QString::fromLatin1(pref) + QString::number(m), QString::fromLatin1(kMesi[m - 1]), banda);
    }
    DBG_LIS->setColumns(std::move(c));
    DBG_LIS->setBands(bandeValori(QStringLiteral("TOTALE")));
    // Gives the report a design from the start, which Modello relies on when it finds no template
    // file and simply returns true.
    d->report.loadFromXml(Layout_anagrafica());
    // The grid lets go of the table first, since it would otherwise still point at a table being
    // closed. Tables that are not open are skipped.
    onClose([this] {
        DBG_LIS->attachTable(nullptr);
        for (Tabella *t : {&d->valori, &Tabella_agenti(), &d->areedit, &d->ditta, &d->catalogo})
            if (t->IsOpen())
                t->Close();
    });
    Archivi_mostra({&Tabella_agenti(), &d->areedit, &d->ditta}, d->catalogo);
}

TFM_SSAGEANA::~TFM_SSAGEANA()
{
    // Called here because d still exists in this body; by the time the base destructor runs, the
    // members have been destroyed.
    finishClose();
}

// Gives the member itself, not a copy. It is closed until a values run opens it, and
// Azzera_variabili closes it again.
Tabella &TFM_SSAGEANA::Valori()
{
    return d->valori;
}

// Also the common way out of Esegui after a failure or a finished master-data print, so it must
// work whether or not valori is open.
void TFM_SSAGEANA::Azzera_variabili()
{
    DBG_LIS->attachTable(nullptr);
    Form_agenti::Azzera_variabili();
    if (d->valori.IsOpen())
        d->valori.Close();
    Azzera_agenti();
    CB_TIPOLISTA->setCurrentIndex(0);
    d->ditta.Refresh();
    d->ditta.GoTop();
    // With no company record, or with a year of 0 in it, the working year of the session is
    // proposed instead.
    const int anno = d->ditta.Eof() ? 0 : d->ditta.GetInteger("DI_ANNOLAV");
    AE_ANNO->setText(anno > 0 ? QString::number(anno) : QString::number(Sessione_corrente().Anno_lavoro));
    Agenti->ED_CODICEINI->setFocus();
}

void TFM_SSAGEANA::Esegui()
{
    const int tipo = CB_TIPOLISTA->currentIndex();
    const int anno = Stringa_in_intero(AE_ANNO->text().trimmed());
    // The year is required for the values kind alone; the master-data list goes on without one.
    if (tipo == 1 && anno < 1) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSelezionare l'Anno da elaborare."));
        AE_ANNO->setFocus();
        return;
    }
    const Valori_selezione_agenti v = Agenti->Valori(Solo_attivi());
    if (tipo == 0) {
        Tabella &a = Tabella_agenti();
        a.Refresh();
        a.SetOrder(1);
        auto righe = Righe_agenti(a, [&a, &v] { return Agente_selezionato(a, v); });
        // Checked before the template is loaded, so an empty selection ends with a message and
        // leaves the report untouched.
        if (righe->rowCount() == 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
            Azzera_variabili();
            return;
        }
        if (!d->Modello(QStringLiteral("Agenti - Lista.rtm"))) {
            Azzera_variabili();
            return;
        }
        // The year reaches the template through the report's tag.
        d->report.layout().tag = anno;
        Stampa_lista(d->report, *righe, d->ditta,
                     {{QStringLiteral("LBS_INTE1"),
                       QStringLiteral("Agente iniziale : ") + v.da + QStringLiteral(" - Agente Finale : ") + v.a}},
                     true);
        Azzera_variabili();
        return;
    }
    SB_INFO->setSimpleText(QStringLiteral(" Selezione Agenti in corso ..."));
    const Esito_valori_agenti e =
        Calcola_valori_agenti(Tabella_agenti(), v, anno, [this](const QString &t) { SB_INFO->setSimpleText(t); });
    SB_INFO->setSimpleText(QString());
    // Warnings are shown and do not stop the run; an error or an empty result does, just below,
    // and the error text takes precedence over the generic message.
    for (const QString &avviso : e.avvisi)
        Mostra_messaggio(avviso);
    if (!e.errore.isEmpty() || e.agenti.empty()) {
        Mostra_messaggio(e.errore.isEmpty()
                             ? QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate.")
                             : e.errore);
        Azzera_variabili();
        return;
    }
    Tabella &t = d->valori;
    if (t.IsOpen())
        t.Close();
    // Every field of the agent, then the values.
    Nuova_tabella_lavoro n = Tabella_lavoro_campi(QStringLiteral("_AGEVAL"), {});
    n.con_puntatori = false;
    for (const char *f : {"TOTPRO", "TOTFAT", "TOTORD"})
        Aggiungi_campi_lavoro(n, {{f, 'N', 15, 2}});
    // Adds 36 monthly fields after the three totals, with the names the grid columns are bound to.
    for (const char *pref : {"PROVVI", "FATTURA", "ORDINE"})
        for (int m = 1; m <= 12; ++m) {
            const QByteArray nome = QByteArray(pref) + QByteArray::number(m);
            Aggiungi_campi_lavoro(n, {{nome.constData(), 'N', 15, 2}});
        }
    Tabella &agenti = Tabella_agenti();
    if (!Crea_tabella_lavoro_punta(agenti, t, n)) {
        Azzera_variabili();
        return;
    }
    // A table error halfway leaves some rows written; the reset in the handler closes the table,
    // so the partial list is never shown.
    try {
        t.Apri_in(Sessione_corrente().Area_comune_2, QStringLiteral("_AGEVAL"), {}, true, false);
        for (const Valori_agente &x : e.agenti) {
            t.AppendBlank();
            // The agent's code is used as the record number in the agents' table, which must be
            // positioned before Copia_record reads from it.
            agenti.Go(uint32_t(x.codice));
            Copia_record(t, agenti, false);
            // Written after the copy, so that the computed code and values are what remains in the
            // row.
            t.ReplaceDouble("CODICE", x.codice);
            t.ReplaceDouble("TOTPRO", x.totale_provvigioni);
            t.ReplaceDouble("TOTFAT", x.totale_fatturato);
            t.ReplaceDouble("TOTORD", x.totale_ordinato);
            for (int m = 0; m < 12; ++m) {
                // The arrays count months from 0 and the fields from 1: m = 0 fills PROVVI1,
                // FATTURA1 and ORDINE1, m = 11 fills those ending in 12.
                const std::string k = std::to_string(m + 1);
                t.ReplaceDouble("PROVVI" + k, x.provvigioni[size_t(m)]);
                t.ReplaceDouble("FATTURA" + k, x.fatturato[size_t(m)]);
                t.ReplaceDouble("ORDINE" + k, x.ordinato[size_t(m)]);
            }
            t.Commit();
        }
    } catch (const TableError &err) {
        Mostra_errore_tabella(err);
        Azzera_variabili();
        return;
    }
    // Set once all rows are written, so the year and the band title always describe a complete
    // table.
    d->anno = anno;
    DBG_LIS->setBands(bandeValori(QStringLiteral("TOTALI - ANNO ") + QString::number(anno)));
    Mostra_risultato(dxTS_LISTA);
    // Appending left the table on its last row, so it goes back to the top before the grid takes
    // it.
    t.GoTop();
    DBG_LIS->attachTable(&t);
    DBG_LIS->goToRow(0);
    DBG_LIS->setFocus();
}

// Returns false without printing when there is no result or the template fails to load; otherwise
// it returns the outcome of the print.
bool TFM_SSAGEANA::TB_PRINTClick()
{
    if (!Risultato() || !d->Modello(QStringLiteral("Agenti - Lista con valori.rtm")))
        return false;
    // Reading the rows moves the position of the same table the grid shows, so the grid is
    // detached meanwhile. It is attached again whether or not the print succeeded, and the
    // selected row returns to the first.
    DBG_LIS->attachTable(nullptr);
    auto righe = Righe_agenti(d->valori, {});
    // The year reaches the template through the report's tag.
    d->report.layout().tag = d->anno;
    const bool ok =
        Stampa_lista(d->report, *righe, d->ditta,
                     {{QStringLiteral("LBS_INTE1"), QStringLiteral("Agente iniziale : ") + Agenti->Da() +
                                                        QStringLiteral(" - Agente Finale : ") + Agenti->A()}},
                     true);
    d->valori.GoTop();
    DBG_LIS->attachTable(&d->valori);
    DBG_LIS->goToRow(0);
    DBG_LIS->setFocus();
    return ok;
}

void TFM_SSAGEANA::TB_EXCELClick()
{
    if (Risultato())
        Esporta_griglia_excel(QStringLiteral("Lista Agenti con dettaglio valori"), *DBG_LIS, SB_INFO);
}

// Opens the template of the list kind now chosen for design, with no rows. When the built-in
// design is in use templateFileName is empty and nothing opens, as there is no file to edit. The
// form is reset afterwards, which also drops a values list on display.
void TFM_SSAGEANA::Image4DblClick()
{
    if (!d->Modello(CB_TIPOLISTA->currentIndex() == 1 ? QStringLiteral("Agenti - Lista con valori.rtm")
                                                      : QStringLiteral("Agenti - Lista.rtm")) ||
        d->report.templateFileName.trimmed().isEmpty())
        return;
    Disegna_lista(d->report, nullptr, d->ditta);
    Azzera_variabili();
}

} // namespace vorn
