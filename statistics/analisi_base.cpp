#include "statistics/analisi_base.h"

#include "reports/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"

#include <QApplication>

namespace vorn {

namespace {

Lista_stampa::Impostazioni_lista Impostazioni_analisi(Lista_stampa::Impostazioni_lista l)
{
    l.griglia = false;
    return l;
}

} // namespace

Analisi_base::Analisi_base(QWidget *owner, Configurazione_analisi configurazione)
    : Lista_stampa(owner, configurazione.form, Impostazioni_analisi(configurazione.lista)),
      m_conf(std::move(configurazione)), m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2")))
{
    for (const QString &nome : m_conf.archivi)
        m_archivi.push_back(std::make_unique<Tabella>(nome));
}

Analisi_base::~Analisi_base() = default;

Tabella &Analisi_base::Archivio(const QString &nome)
{
    for (const auto &t : m_archivi)
        if (t->Nome() == nome)
            return *t;
    return Ditta();
}

Tabella &Analisi_base::Lavoro(const QString &nome)
{
    for (const auto &t : m_lavoro)
        if (t->Nome() == nome)
            return *t;
    return *m_lavoro.front();
}

bool Analisi_base::formShow()
{
    if (!Crea_tabelle_analisi(m_conf.lavoro, Sessione_corrente().Area_comune_2, m_lavoro))
        return false;
    std::vector<Tabella *> tabelle{&Ditta()};
    for (const auto &t : m_archivi)
        tabelle.push_back(t.get());
    if (!Apri_archivi(false, tabelle, {}, *m_catalogo, true))
        return false;
    Carica_modello(false);
    Azzera_variabili();
    return true;
}

void Analisi_base::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    Svuota_tabelle_analisi(m_lavoro);
}

void Analisi_base::Esegui()
{
    if (!Controlli())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const Esito e = Elabora(Barra());
    QApplication::restoreOverrideCursor();
    if (e == Esito::Mostrato)
        return;
    SB_INFO->setSimpleText(QString());
    for (int i = 0; i < SB_INFO->panelCount(); ++i)
        SB_INFO->setPanelText(i, QString());
    if (e == Esito::Dati)
        Stampa();
    else if (e == Esito::Vuoto)
        Mostra_messaggio(Impostazioni_stampa().vuoto);
    Azzera_variabili();
}

void Analisi_base::Periodo_esercizio(ui::DateEdit *inizio, ui::DateEdit *fine)
{
    Tabella &d = Ditta();
    if (!d.IsOpen())
        return;
    d.Refresh();
    d.GoTop();
    inizio->setDate(d.GetDate("DI_DATAILA"));
    fine->setDate(d.GetDate("DI_DATAFLA"));
}

QString Analisi_base::Pipeline_di(const QString &tabella) const
{
    return Pipeline_tabella_analisi(tabella);
}

std::vector<std::unique_ptr<report::Pipeline>> Analisi_base::Pipeline_lavoro()
{
    std::vector<std::unique_ptr<report::Pipeline>> v;
    for (const auto &t : m_lavoro) {
        t->GoTop();
        v.push_back(report::tablePipeline(Pipeline_di(t->Nome()), *t));
    }
    return v;
}

std::vector<std::unique_ptr<report::Pipeline>> Analisi_base::Pipeline_stampa(report::Pipeline &)
{
    return Pipeline_lavoro();
}

void Analisi_base::Image4DblClick()
{
    Carica_modello(false);
    std::vector<std::unique_ptr<report::Pipeline>> tabelle = Pipeline_lavoro();
    for (const auto &p : tabelle)
        Report().attach(p.get());
    Disegna_lista(Report(), nullptr, Ditta());
    for (const auto &p : tabelle)
        Report().detach(p.get());
    Azzera_variabili();
}

} // namespace vorn
