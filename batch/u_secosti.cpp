/*
 * Runs one recalculation form in two variants, chosen by the Costo_ripristino passed to the
 * constructor: the ordered cost, or the last and previous cost. That value decides the captions,
 * buttons and tables at construction, and Lavoro reads it again from m_costo on each run. A run
 * calculates first, asks the user to confirm the number of rows found, and then hands that same
 * result to the writing step.
 */
#include "batch/u_secosti.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/controls.h"

#include <QProgressBar>

namespace vorn {

TFM_SEORDFRICO *FM_SEORDFRICO = nullptr;
TFM_SEARTRCU *FM_SEARTRCU = nullptr;

namespace {

Lavoro_base::Impostazioni impostazioni(Costo_ripristino costo)
{
    const bool ordinato = costo == Costo_ripristino::Ordinato;
    // The order and the closing numbers of the buttons both matter: the constructor picks them up
    // by position, and Lavoro treats tag 2 as vehicles and any other tag as articles.
    Lavoro_base::Impostazioni i{
        .nome = ordinato ? QStringLiteral("FM_SEORDFRICO") : QStringLiteral("FM_SEARTRCU"),
        .titolo = ordinato ? QStringLiteral(" Ordini Fornitori - Ripristino Costo Ordinato Articoli e Mezzi")
                           : QStringLiteral(" Articoli / Mezzi - Ripristino Costo Ultimo e Precedente"),
        .pulsanti = {{"TB_CONF", QStringLiteral(" Ripristino Articoli"), QStringLiteral("Ripristino Articoli"), 1},
                     {"TB_CONFMEZ",
                      ordinato ? QStringLiteral(" Ripristino Mezzi") : QStringLiteral(" Ripristina Mezzi"),
                      QStringLiteral("Ripristino Mezzi"), 2}}};
    return i;
}

} // namespace

Lavoro_costi::Lavoro_costi(QWidget *owner, Costo_ripristino costo)
    : Lavoro_base(owner, impostazioni(costo)), m_costo(costo)
{
    TB_CONF = pulsanti[0];
    TB_CONFMEZ = pulsanti[1];
    if (costo == Costo_ripristino::Ultimo) {
        TB_PULIZIA = new ui::ToolButton(QStringLiteral(" Pulizia"), this, QStringLiteral("TB_PULIZIA"));
        TB_PULIZIA->setToolTip(QStringLiteral("Pulizia video"));
        QObject::connect(TB_PULIZIA, &QToolButton::clicked, this, [this] { Azzera_variabili(); });
        Aggiungi_pulsante(TB_PULIZIA);
    }
    const QStringList nomi =
        costo == Costo_ripristino::Ordinato
            ? QStringList{QStringLiteral("ARTICOLI"), QStringLiteral("MEZZI"), QStringLiteral("ORDMOVF")}
            : QStringList{QStringLiteral("AREEDIT"), QStringLiteral("ARTICOLI"), QStringLiteral("DITTA"),
                          QStringLiteral("MEZZI"), QStringLiteral("MOVDET")};
    std::vector<Tabella *> tabelle;
    for (const QString &n : nomi) {
        // m_tabelle owns the tables while the local vector only borrows their addresses. Each
        // table has its own allocation, so those addresses stay valid when m_tabelle grows.
        m_tabelle.push_back(std::make_unique<Tabella>(n));
        tabelle.push_back(m_tabelle.back().get());
    }
    Imposta_tabelle(Apertura::Condivisa, tabelle);
    // Shown only while the records are written.
    ProgressBar->setVisible(false);
}

Lavoro_costi::~Lavoro_costi() = default;

void Lavoro_costi::Lavoro(int tag)
{
    const bool mezzi = tag == 2, ordinato = m_costo == Costo_ripristino::Ordinato;
    const QString nome = mezzi ? QStringLiteral("Mezzi") : QStringLiteral("Articoli");
    const QString titolo = QStringLiteral(" Ripristino ");
    // Only the last and previous cost asks before calculating; the ordered cost starts at once and
    // has just the later question with the count.
    if (!ordinato &&
        !Conferma(QStringLiteral("ATTENZIONE !\n\nRipristino Costo/Data Ultimo e Precedente.\n\nL'operazione potrebbe "
                                 "richiedere alcuni minuti.\n\nE' necessario che le altre postazioni di lavoro "
                                 "siano\nfuori dalla quadra e contabilità in quanto\nalla fine dell'operazione di "
                                 "calcolo il programma tenterà di\nbloccare la tabella degli articoli o mezzi in modo "
                                 "esclusivo.\nConfermi ?"),
                  titolo))
        return;
    const Calcolo_costi c = Calcola_costi(m_costo, mezzi, Barra());
    SB_INFO->setSimpleText({});
    // Tested before the error and the empty result, so a calculation the user gave up ends
    // silently instead of being reported as having no data.
    if (c.abbandonato)
        return;
    if (c.errore) {
        Mostra_messaggio(Messaggio_sql(Errore_sql::Esclusivo, {}));
        return;
    }
    if (c.righe.empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati da ripristinare inesistenti."));
        return;
    }
    // The count is the number of calculated rows: with 12 rows the question announces 12 "codici"
    // for the ordered cost and 12 "costi" otherwise.
    const QString domanda = ordinato ? QStringLiteral("ATTENZIONE !\n\nRipristino Costo e Data Ordinato ") + nome +
                                           QStringLiteral(".\n\nVerranno ripristinati ") +
                                           QString::number(c.righe.size()) + QStringLiteral(" codici.\n\nConfermi ?")
                                     : QStringLiteral("ATTENZIONE !\n\nRipristino Costo/Data Ultimo e Precedente ") +
                                           nome + QStringLiteral(".\n\nVerranno ripristinati ") +
                                           QString::number(c.righe.size()) + QStringLiteral(" costi.\n\nConfermi ?");
    if (!Conferma(domanda, titolo))
        return;
    ProgressBar->setVisible(true);
    const Esito_costi e = Scrivi_costi(m_costo, mezzi, c, Barra());
    // Hidden before the outcome is examined, so the bar is gone whichever state came back and
    // before a message appears.
    ProgressBar->setVisible(false);
    SB_INFO->setSimpleText({});
    // Only a finished write and an SQL error show a message from here; the other two states simply
    // return to the form.
    switch (e.stato) {
    case Esito_costi::Stato::Scritto:
        Mostra_messaggio(Riepilogo_costi(m_costo, mezzi, e));
        break;
    case Esito_costi::Stato::Errore:
        Mostra_messaggio(Messaggio_sql(Errore_sql::Esecuzione, e.errore));
        break;
    case Esito_costi::Stato::Abbandonato: // nothing was written
    case Esito_costi::Stato::Bloccato:
        break;
    }
}

} // namespace vorn
