/*
 * Asks for a window of dates, has the daily summary computed over it and prepares the printout.
 * Controlli reads the two date fields into m_inizio, m_fine and m_periodo; Elabora and Etichette
 * work from those, so it has to succeed before them. Elabora has the work tables filled, and
 * Prepara_stampa then looks at their record counts to decide which of the five sections print. The
 * base class gives access to the archives and the work tables.
 */
#include "statistics/analisi/u_ssmovxgio.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/analisi/riepilogo_giornaliero.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"

namespace vorn {

TFM_SSMOVXGIO *FM_SSMOVXGIO = nullptr;

namespace {

Configurazione_analisi Configurazione_riepilogo()
{
    Configurazione_analisi c;
    c.form = {.nome = QStringLiteral("FM_SSMOVXGIO"),
              .titolo = QStringLiteral(" Riepilogo Giornaliero"),
              .esegui = QStringLiteral(" F10 - Conferma"),
              .pannelli = false};
    c.lista.modello = QStringLiteral("Movimenti - Riepilogo giornaliero.RTM");
    c.lista.personale = false;
    // Read once at show; printed and designed as loaded.
    c.lista.caricamento = Lista_stampa::Caricamento_modello::Una_volta;
    c.lista.margini = true;
    c.lista.interno = &TFM_SSMOVXGIO::Layout_interno;
    c.archivi = {
        QStringLiteral("ARTICOLI"), QStringLiteral("BOLLE"),    QStringLiteral("BOLMOV"),   QStringLiteral("CAUSAMAG"),
        QStringLiteral("CLASSI"),   QStringLiteral("CLIENTI"),  QStringLiteral("FATMOV"),   QStringLiteral("FATTURE"),
        QStringLiteral("GRUPPI"),   QStringLiteral("MEZZI"),    QStringLiteral("MOVDET"),   QStringLiteral("MOVMAG"),
        QStringLiteral("ORDCLI"),   QStringLiteral("ORDMOVC"),  QStringLiteral("RICEVUTE"), QStringLiteral("RICMOV"),
        QStringLiteral("TIPOPROD"), QStringLiteral("TIPOSTMA"), QStringLiteral("VETTORI")};
    // Layout_interno declares its pipelines from this same list, so work tables and built-in
    // layout change together.
    c.lavoro = Tabelle_riepilogo_giornaliero();
    return c;
}

} // namespace

TFM_SSMOVXGIO::TFM_SSMOVXGIO(QWidget *owner) : Analisi_base(owner, Configurazione_riepilogo())
{
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la stampa"));
    ME_DATAINI = Data("ME_DATAINI");
    Riga(QStringLiteral("Data iniziale"), {ME_DATAINI});
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga(QStringLiteral("Data finale"), {ME_DATAFIN, Image4});
    resize(420, 230);
}

TFM_SSMOVXGIO::~TFM_SSMOVXGIO() = default;

QWidget *TFM_SSMOVXGIO::Primo_campo() const
{
    return ME_DATAELAB;
}

void TFM_SSMOVXGIO::Azzera_variabili()
{
    Analisi_base::Azzera_variabili();
    Periodo_esercizio(ME_DATAINI, ME_DATAFIN);
    ME_DATAELAB->setFocus();
}

bool TFM_SSMOVXGIO::Controlli()
{
    if (!Controlla_periodo(ME_DATAINI, ME_DATAFIN, m_inizio, m_fine))
        return false;
    // The start date may be invalid and then leaves a blank after "dal".
    m_periodo = QStringLiteral("Periodo elaborato dal ") +
                (m_inizio.isValid() ? m_inizio.toString(QStringLiteral("dd.MM.yyyy")) : QString()) +
                QStringLiteral(" al ") + m_fine.toString(QStringLiteral("dd.MM.yyyy"));
    return true;
}

Analisi_base::Esito TFM_SSMOVXGIO::Elabora(Avanzamento *avanzamento)
{
    const auto t = [this](const char *nome) { return &Archivio(QString::fromLatin1(nome)); };
    // Filled by position with pointers of one type, so a swapped pair would still compile and read
    // the wrong archive. Each name used here is also listed in c.archivi; keep the two in step.
    const Archivi_riepilogo a{t("ARTICOLI"), t("BOLLE"),    t("BOLMOV"),   t("CAUSAMAG"), t("CLASSI"),
                              t("CLIENTI"),  t("FATMOV"),   t("FATTURE"),  t("GRUPPI"),   t("MEZZI"),
                              t("MOVDET"),   t("MOVMAG"),   t("ORDCLI"),   t("ORDMOVC"),  t("RICEVUTE"),
                              t("RICMOV"),   t("TIPOPROD"), t("TIPOSTMA"), t("VETTORI")};
    const Esito_riepilogo e = Calcola_riepilogo_giornaliero(a, Tabelle_lavoro(), m_inizio, m_fine, avanzamento);
    // An abandoned run is reported before the found flag is looked at, so partly filled tables do
    // not count as data.
    if (e.abbandonato)
        return Esito::Abbandonato;
    return e.trovati ? Esito::Dati : Esito::Vuoto;
}

std::vector<std::pair<QString, QString>> TFM_SSMOVXGIO::Etichette() const
{
    std::vector<std::pair<QString, QString>> v{{QStringLiteral("LBS_PERIODO"), m_periodo}};
    // The sections have label names of their own: the first without a number, the other four with
    // 1 to 4, as sezione builds them.
    for (int i = 1; i <= 4; ++i) {
        v.emplace_back(QStringLiteral("LBS_DATAELAB%1").arg(i), ME_DATAELAB->text());
        v.emplace_back(QStringLiteral("LBS_PERIODO%1").arg(i), m_periodo);
    }
    return v;
}

void TFM_SSMOVXGIO::Prepara_stampa(report::Report &r)
{
    // A kind without documents leaves no pages.
    for (int g = 0; g < 5; ++g) {
        const QString sigla = Sigla_riepilogo(Tipo_riepilogo(g));
        // Visibility is set both ways, so a section hidden for one window of dates comes back for
        // a later one that has rows.
        const bool dati = Lavoro(QStringLiteral("_X") + sigla).RecCount() > 0;
        for (report::Element *e : r.elements(QStringLiteral("SR_X") + sigla, report::ElementKind::Subreport))
            e->visible = dati;
    }
}

} // namespace vorn
