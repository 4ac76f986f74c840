#include "statistics/comune/analisi_base.h"

#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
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
    // A form that reads its template at each print or designing loads none here.
    if (Impostazioni_stampa().caricamento == Caricamento_modello::Una_volta)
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

void Analisi_base::Periodo_esercizio(ui::DateEdit *da, ui::DateEdit *a)
{
    Tabella &d = Ditta();
    if (!d.IsOpen())
        return;
    d.Refresh();
    d.GoTop();
    da->setDate(d.GetDate("DI_DATAILA"));
    a->setDate(d.GetDate("DI_DATAFLA"));
}

bool Analisi_base::Controlla_periodo(ui::DateEdit *da, ui::DateEdit *a, QDate &inizio, QDate &fine)
{
    Tabella &d = Ditta();
    d.Refresh();
    d.GoTop();
    const QString t_da = Data_in_aaaammgg(da->text()), t_a = Data_in_aaaammgg(a->text());
    const auto errore = [](const QString &testo, QWidget *campo) {
        Mostra_messaggio(testo);
        campo->setFocus();
        return false;
    };
    if (t_da > t_a)
        return errore(QStringLiteral("ATTENZIONE ! Selezione date errata."), da);
    if (t_da < d.GetDate("DI_DATAILA").toString(QStringLiteral("yyyyMMdd")))
        return errore(QStringLiteral("ATTENZIONE ! Data iniziale inferiore al periodo di lavoro."), da);
    if (t_a > d.GetDate("DI_DATAFLA").toString(QStringLiteral("yyyyMMdd")))
        return errore(QStringLiteral("ATTENZIONE ! Data finale superiore al periodo di lavoro."), a);
    inizio = Controllo_data(da->text(), false, true) ? da->date() : QDate();
    fine = Controllo_data(a->text(), false, true) ? a->date() : QDate(2099, 12, 31);
    return true;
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
    if (m_conf.lista.designer_aperto) {
        Disegna_lista_aperta(Report(), std::move(tabelle), Ditta());
    } else {
        for (const auto &p : tabelle)
            Report().attach(p.get());
        Disegna_lista(Report(), nullptr, Ditta());
        for (const auto &p : tabelle)
            Report().detach(p.get());
    }
    if (m_conf.lista.designer_azzera)
        Azzera_variabili();
}

} // namespace vorn
