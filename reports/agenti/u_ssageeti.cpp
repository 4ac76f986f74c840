/*
 * Prints address labels for the selected agents. Stampa_etichette copies the agents into a work
 * table, one record per label, with blank records in front for positions already used on the
 * sheet, and feeds it to the report as PP_STAMPA. formShow has to make and open that table first;
 * without it nothing is printed. Esegui empties the table again after each run, and
 * caricaEtichette decides between the installation's sheet and the built-in one.
 */
#include "reports/agenti/u_ssageeti.h"

#include "selezioni/intervallo_nominativi.h"
#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/expr.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"

#include <QApplication>

#include <optional>

namespace vorn {

TFM_SSAGEETI *FM_SSAGEETI = nullptr;

namespace {

// Three columns of 67.5 fill 202.5 of the 204 left between the margins; seven rows of 38.1 take
// 266.7 of 297, and an eighth would need 304.8. A blank record has to leave its label empty, hence
// the EMPTY test before the greeting and the LTRIM on the town line, which drops the blanks
// between empty parts.
const char kEtichette_agenti[] = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Agenti - Etichette" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="portrait" left="3" top="0" right="3" bottom="0" columns="3" columnWidth="67.5"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="NOMINATIVO,INDIRIZZO,LOCALITA,CAP,PROVINCIA"/>
 <band kind="detail" height="38.1">
  <field name="DB_SPETT" x="8.175" y="10.054" w="57.15" h="4.2" font="Arial Narrow" size="9" expression='IIF(EMPTY(PP_STAMPA.NOMINATIVO), "", "Spett.le")'/>
  <field name="DB_NOMINATIVO" x="8.175" y="14.817" w="57.15" h="4.2" font="Arial Narrow" size="9" expression="TRIM(PP_STAMPA.NOMINATIVO)"/>
  <field name="DB_INDIRIZZO" x="8.175" y="20.108" w="57.15" h="4.2" font="Arial Narrow" size="9" expression="TRIM(PP_STAMPA.INDIRIZZO)"/>
  <field name="DB_LOCALITA" x="8.175" y="24.342" w="57.15" h="4.2" font="Arial Narrow" size="9" expression='LTRIM(TRIM(PP_STAMPA.CAP) + " " + TRIM(PP_STAMPA.LOCALITA) + " " + TRIM(PP_STAMPA.PROVINCIA))'/>
 </band>
</report>
)xml";

// The installation's sheet when there is one (no personal copy), else the
// built-in one.
bool caricaEtichette(report::Report &r)
{
    const QString f = File_modello_stampa(QStringLiteral("Agenti - Etichette.RTM"), false);
    if (!f.isEmpty() && r.loadFromFile(f)) {
        r.templateFileName = f;
        return true;
    }
    // The report lives as long as the form, so the name of an earlier template is cleared: an
    // empty name is how Image4DblClick knows the built-in sheet is loaded.
    r.templateFileName.clear();
    return r.loadFromXml(TFM_SSAGEETI::Layout_interno());
}

} // namespace

QByteArray TFM_SSAGEETI::Layout_interno()
{
    return QByteArray(kEtichette_agenti);
}

struct TFM_SSAGEETI::Impl
{
    Tabella ditta{QStringLiteral("DITTA")}, catalogo{QStringLiteral("TABM2")};
    // One record per label, in print order; empty between runs.
    Tabella etichette{QStringLiteral("_AGEETI")};
    report::Report report;
};

TFM_SSAGEETI::TFM_SSAGEETI(QWidget *owner)
    : Form_agenti(owner, {.nome = QStringLiteral("FM_SSAGEETI"),
                          .titolo = QStringLiteral(" Agenti - Etichette"),
                          .esegui = QStringLiteral(" F10 - Conferma"),
                          .pannelli = false,
                          .data_elaborazione = false}),
      d(std::make_unique<Impl>())
{
    AE_INIZIO = Numero("AE_INIZIO", 2);
    Riga(QStringLiteral("Etichetta iniziale"), {AE_INIZIO});
    onClose([this] {
        for (Tabella *t : {&Tabella_agenti(), &d->ditta, &d->catalogo, &d->etichette})
            if (t->IsOpen())
                t->Close();
    });
    Archivi_mostra({&Tabella_agenti(), &d->ditta}, d->catalogo);
}

TFM_SSAGEETI::~TFM_SSAGEETI()
{
    // Called here and not left to the base class: the handler given to onClose uses tables in d,
    // which is already destroyed when the base destructor runs.
    finishClose();
}

bool TFM_SSAGEETI::formShow()
{
    static const QStringList nomi{QStringLiteral("NOMINATIVO"), QStringLiteral("INDIRIZZO"), QStringLiteral("LOCALITA"),
                                  QStringLiteral("CAP"), QStringLiteral("PROVINCIA")};
    // The five lists go in step, one entry per field. The chain stops at the first failure, so the
    // base form is not shown without its work table.
    return Crea_tabella_lavoro(d->etichette, {.cartella = Sessione_corrente().Area_comune_2,
                                              .file = QStringLiteral("_AGEETI.DBF"),
                                              .nomi = nomi,
                                              .tipi = {'C', 'C', 'C', 'C', 'C'},
                                              .larghezze = {30, 30, 30, 5, 2},
                                              .decimali = {0, 0, 0, 0, 0}}) &&
           Apri_tabella(d->etichette, true) && Form_agenti::formShow();
}

void TFM_SSAGEETI::Azzera_variabili()
{
    Form_agenti::Azzera_variabili();
    if (d->etichette.IsOpen())
        d->etichette.Zap();
    Azzera_agenti();
    AE_INIZIO->clear();
    Agenti->ED_CODICEINI->setFocus();
}

void TFM_SSAGEETI::Esegui()
{
    Stampa_etichette();
    Azzera_variabili();
}

bool TFM_SSAGEETI::Stampa_etichette()
{
    // The labels: n - 1 empty ones, then the agents in name order.
    const int inizio = Stringa_in_intero(AE_INIZIO->text().trimmed());
    const Valori_selezione_agenti v = Agenti->Valori(Solo_attivi());
    static const char *const kCampi[] = {"NOMINATIVO", "INDIRIZZO", "LOCALITA", "CAP", "PROVINCIA"};
    Tabella &e = d->etichette;
    if (!e.IsOpen())
        return false;
    Tabella &a = Tabella_agenti();
    a.Refresh();
    a.SetOrder(1);
    int agenti = 0;
    // Held in an optional so that the hourglass can go before a message is shown or the print
    // starts.
    std::optional<Clessidra> clessidra(std::in_place);
    SB_INFO->setSimpleText(QStringLiteral(" Selezione Agenti in corso ..."));
    try {
        e.Zap();
        for (a.GoTop(); !a.Eof(); a.Skip(1)) {
            if (!Agente_selezionato(a, v))
                continue;
            // The blanks wait for the first agent found, so an empty selection writes nothing.
            // Starting at 4, k runs from 1 to 3 and the first agent lands on the fourth label; 0
            // or 1 adds no blanks.
            if (agenti++ == 0)
                for (int k = 1; k < inizio; ++k) {
                    e.AppendBlank();
                    e.Commit();
                }
            e.AppendBlank();
            for (const char *c : kCampi)
                e.ReplaceString(c, a.GetTrimString(c));
            e.Commit();
            // Lets the window repaint but holds back user input, so the selection cannot be
            // changed by hand during the loop.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
    } catch (const TableError &err) {
        clessidra.reset();
        SB_INFO->setSimpleText(QString());
        Mostra_errore_tabella(err);
        return false;
    }
    clessidra.reset();
    SB_INFO->setSimpleText(QString());
    if (agenti == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Agenti inesistenti con le selezioni impostate."));
        return false;
    }
    if (!caricaEtichette(d->report))
        return false;
    // The table stands on the last label written; the print has to start at the first. The
    // pipeline's name must be the one the sheet's fields use.
    e.GoTop();
    const std::unique_ptr<report::Pipeline> righe = report::tablePipeline(QStringLiteral("PP_STAMPA"), e);
    return Stampa_lista(d->report, *righe, d->ditta, {}, false);
}

void TFM_SSAGEETI::Image4DblClick()
{
    // The designer only on the installation's sheet.
    if (!caricaEtichette(d->report) || d->report.templateFileName.isEmpty())
        return;
    Disegna_lista(d->report, nullptr, d->ditta);
    Azzera_variabili();
}

} // namespace vorn
