/*
 * Runs the reset and the rebuild of the progressives, for articles or for vehicle models according
 * to one flag. Both jobs ask first, gather record numbers from the selection panel, hand them to
 * the progressives library and turn the state it returns into a message. The article reset
 * differs: it passes a callback, so its selection is read inside the library routine. The reset's
 * check boxes run parallel to the field list of the kind, and that shared position is what links a
 * tick to its field.
 */
#include "batch/u_progressivi.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ripristini/progressivi.h"
#include "platform/ui/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>

#include <cstring>

namespace vorn {

TFM_SEARTAZZPRO *FM_SEARTAZZPRO = nullptr;
TFM_SEMEZAZZPRO *FM_SEMEZAZZPRO = nullptr;
TFM_SEARTAGP *FM_SEARTAGP = nullptr;
TFM_SEMEZAGP *FM_SEMEZAGP = nullptr;

namespace {

// The vehicle models' panel: code and description orders, the supplier
// pair of the _FORAB set sought directly, the typed bounds as they are.
// Articles: the reset offers every order, the rebuild the first three.
Selezione_articoli::Impostazioni pannello(bool mezzi, int ordini_articoli)
{
    // Articles set just the number of orders; the other settings keep their defaults.
    if (!mezzi)
        return {.mezzi = false, .ordini = ordini_articoli};
    return {.mezzi = true,
            .ordini = 2,
            .fornitore_forab = true,
            .intervallo_memorizzato = false,
            .lista_fornitori = Selezione_articoli::Impostazioni::Lista_fornitori::Generica,
            .lista_mezzi_generica = true,
            .codici_generici = true};
}

const std::vector<Campo_azzeramento> &campiAzzeramento(bool mezzi)
{
    // Every loop over the ticks indexes this list, so the flag passed here must be the one the
    // form was built with.
    return mezzi ? Campi_azzeramento_mezzi() : Campi_azzeramento_articoli();
}

} // namespace

Azzeramento_progressivi::Azzeramento_progressivi(QWidget *owner, bool mezzi)
    : Lavoro_articoli(owner,
                      {.nome = mezzi ? QStringLiteral("FM_SEMEZAZZPRO") : QStringLiteral("FM_SEARTAZZPRO"),
                       .titolo = mezzi ? QStringLiteral("Mezzi - Azzeramento Progressivi")
                                       : QStringLiteral(" Articoli - Azzeramento Progressivi"),
                       .conferma = mezzi ? QStringLiteral(" F10 Conferma") : QStringLiteral(" F10 - Conferma")},
                      pannello(mezzi, 5)),
      m_mezzi(mezzi), m_depositi(std::make_unique<Tabella>(QStringLiteral("DEPOSITI")))
{
    // The MEZZITEL table exists for the models only. On the articles the pointer stays null, which
    // is what Tabelle() tests.
    if (mezzi) {
        m_telai = std::make_unique<Tabella>(QStringLiteral("MEZZITEL"));
        TB_PULIZIA->setText(QStringLiteral(" F4 Pulizia"));
    }
    // The new rows belong to the page that already holds the panel's order combo, so that page
    // becomes their parent.
    QWidget *pagina = Pannello().CB_TIPOORD->parentWidget();
    Riga({}, {new QLabel(QStringLiteral("Verranno azzerati i seguenti dati"), pagina)});
    for (const Campo_azzeramento &c : campiAzzeramento(mezzi)) {
        auto *s = new QCheckBox(QStringLiteral("Sel."), pagina);
        // The object name is the kind's prefix plus the field name: GIACENZA_I becomes
        // CE_GIACENZA_I on the articles and RB_GIACENZA_I on the models.
        s->setObjectName((mezzi ? QStringLiteral("RB_") : QStringLiteral("CE_")) + QLatin1String(c.campo));
        // Pushed in list order: tick i stands for field i, and Spunta, Azzera_variabili and Lavoro
        // depend on it.
        spunte.push_back(s);
        Riga(QString::fromUtf8(c.etichetta), {s});
    }
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma Azzeramento"));
}

Azzeramento_progressivi::~Azzeramento_progressivi() = default;

std::vector<Tabella *> Azzeramento_progressivi::Tabelle()
{
    if (m_telai)
        return {m_depositi.get(), m_telai.get()};
    return {m_depositi.get()};
}

// Finds the tick by an exact, case-sensitive match of the field name and gives null when the kind
// has no such field, so a caller using the result directly must pass a name from the kind's list.
QCheckBox *Azzeramento_progressivi::Spunta(const char *campo) const
{
    const auto &c = campiAzzeramento(m_mezzi);
    for (size_t i = 0; i < c.size(); ++i)
        if (std::strcmp(c[i].campo, campo) == 0)
            return spunte[i];
    return nullptr;
}

void Azzeramento_progressivi::Azzera_variabili()
{
    // The base clears its own controls first, then each tick returns to the default its field
    // carries in the list.
    Lavoro_articoli::Azzera_variabili();
    const auto &c = campiAzzeramento(m_mezzi);
    for (size_t i = 0; i < spunte.size(); ++i)
        spunte[i]->setChecked(c[i].spuntato);
}

void Azzeramento_progressivi::Lavoro(int)
{
    std::vector<std::string> campi;
    const auto &c = campiAzzeramento(m_mezzi);
    for (size_t i = 0; i < c.size(); ++i)
        if (spunte[i]->isChecked())
            campi.push_back(c[i].campo);
    // With no field ticked there is nothing to reset: the job stops before the question and the
    // focus goes to the first stock tick.
    if (campi.empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare almeno un dato da azzerare"));
        Ferma_senza_azzeramento();
        Spunta("GIACENZA_I")->setFocus();
        return;
    }
    if (m_mezzi) {
        // Not confirmed: the form starts again.
        if (!Conferma(QStringLiteral("Azzeramento Progressivi. Confermi ?"), QStringLiteral(" Mezzi ")))
            return;
    } else if (!Conferma(QStringLiteral("ATTENZIONE !\n\nAzzeramento Progressivi. Confermi ?"),
                         QStringLiteral(" Articoli "))) {
        // The selection and the ticks stay.
        Ferma_senza_azzeramento();
        SB_INFO->setSimpleText({});
        return;
    }
    // Filled for the models only; the articles leave it empty and have their records read by the
    // callback below.
    std::vector<uint32_t> record;
    // Esc in the walk: the models read before it are reset all the same.
    bool lasciato = false;
    if (m_mezzi) {
        // A negative result ends the job unless lasciato is set; in that case the records gathered
        // so far go on to the reset.
        if (Scorri(
                [&record](Tabella &t) {
                    record.push_back(t.RecNo());
                    return true;
                },
                QStringLiteral(" Azzeramento progressivi "), QStringLiteral(" Azzeramento in corso ...    Codice : "),
                &lasciato) < 0 &&
            !lasciato)
            return;
    }
    // When the walk read no model neither routine runs, and the outcome keeps its default values.
    Esito_progressivi e;
    if (!m_mezzi)
        // The tables are locked before the selection is read.
        e = Azzera_progressivi_articoli(
            Tabella_pannello(), m_depositi.get(),
            [this](std::vector<uint32_t> &r, QString &errore) { return Record_selezionati(r, errore); }, campi,
            Barra());
    else if (!record.empty())
        e = Azzera_progressivi_mezzi(Tabella_pannello(), *m_telai, *m_depositi, record, campi, Barra());
    SB_INFO->setSimpleText({});
    // Leaving the walk and leaving the write count alike. If Esc comes after three models and all
    // three are reset, the message still says partly done, because the selection was not covered
    // whole.
    e.lasciato = e.lasciato || lasciato;
    switch (e.stato) {
    case Esito_progressivi::Stato::Scritto:
        if (e.lasciato) {
            // Left before anything was written: no message, as nothing changed.
            if (e.articoli > 0)
                Mostra_messaggio(m_mezzi
                                     ? QStringLiteral("ATTENZIONE ! Azzeramento Progressivi parzialmente effettuato.")
                                     : QStringLiteral("ATTENZIONE ! Operazione parzialmente effettuata."));
        } else if (m_mezzi)
            Mostra_messaggio(e.articoli > 0
                                 ? QStringLiteral("Azzeramento Progressivi terminato.")
                                 : QStringLiteral("ATTENZIONE ! Mezzi inesistenti con le selezioni impostate."));
        else
            Mostra_messaggio(e.articoli > 0
                                 ? QStringLiteral("ATTENZIONE ! Operazione terminata.")
                                 : QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
        break;
    case Esito_progressivi::Stato::Errore:
        // The routine tells whether the failure came while opening or while executing, and the
        // heading of the error text follows from that.
        Mostra_messaggio(Messaggio_sql(e.apertura ? Errore_sql::Apertura : Errore_sql::Esecuzione, e.errore));
        break;
    case Esito_progressivi::Stato::Bloccato:
        if (m_mezzi)
            Pannello().ED_CODICEINI->setFocus();
        break;
    case Esito_progressivi::Stato::Abbandonato: // the writes undone
        break;
    }
}

// The twelve tables the rebuild may use, held together behind a pointer so that the header needs
// no more than the struct's name. Tabelle() decides which of them the frame receives.
struct Aggiornamento_progressivi::Tabelle_job
{
    Tabella bolle{QStringLiteral("BOLLE")}, bolmov{QStringLiteral("BOLMOV")}, causamag{QStringLiteral("CAUSAMAG")},
        depositi{QStringLiteral("DEPOSITI")}, fatmov{QStringLiteral("FATMOV")}, fatture{QStringLiteral("FATTURE")},
        movdet{QStringLiteral("MOVDET")}, movmag{QStringLiteral("MOVMAG")}, ricevute{QStringLiteral("RICEVUTE")},
        ricmov{QStringLiteral("RICMOV")}, tab_mag{QStringLiteral("TAB_MAG")}, mezzitel{QStringLiteral("MEZZITEL")};
};

Aggiornamento_progressivi::Aggiornamento_progressivi(QWidget *owner, bool mezzi)
    : Lavoro_articoli(owner,
                      {.nome = mezzi ? QStringLiteral("FM_SEMEZAGP") : QStringLiteral("FM_SEARTAGP"),
                       .titolo = mezzi ? QStringLiteral(" Mezzi - Aggiornamento Progressivi")
                                       : QStringLiteral(" Articoli - Aggiornamento Progressivi"),
                       .pannelli = true},
                      pannello(mezzi, 3)),
      m_mezzi(mezzi), m_t(std::make_unique<Tabelle_job>())
{
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma Aggiornamento"));
    ProgressBar->setVisible(false);
}

// Defined here because unique_ptr can delete Tabelle_job only where the struct is complete, and
// the header merely declares it.
Aggiornamento_progressivi::~Aggiornamento_progressivi() = default;

std::vector<Tabella *> Aggiornamento_progressivi::Tabelle()
{
    // Nine tables serve both kinds. The models add MEZZITEL, ten in all; the articles add RICEVUTE
    // and RICMOV, eleven in all. A table used by one branch of Lavoro must be listed here for the
    // same kind.
    Tabelle_job &t = *m_t;
    std::vector<Tabella *> v{&t.bolle,   &t.bolmov, &t.causamag, &t.depositi, &t.fatmov,
                             &t.fatture, &t.movdet, &t.movmag,   &t.tab_mag};
    if (m_mezzi)
        v.push_back(&t.mezzitel);
    else {
        v.push_back(&t.ricevute);
        v.push_back(&t.ricmov);
    }
    return v;
}

void Aggiornamento_progressivi::Lavoro(int)
{
    const QString voci = m_mezzi ? QStringLiteral("Mezzi") : QStringLiteral("Articoli");
    if (m_mezzi) {
        // The reminder comes before the question because this method does not check whether a
        // reset was run: figures posted on top of old ones would count twice.
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nPrima di effettuare l'aggiornamento progressivi dei Mezzi,\n"
                                        "ricordarsi di effettuare l'azzeramento progressivi altrimenti\ni dati "
                                        "potrebbero essere duplicati"));
        if (!Conferma(QStringLiteral("Aggiornamento Progressivi. Confermi ?"), QStringLiteral(" Mezzi ")))
            return;
    } else {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nPrima di effettuare l'aggiornamento dei progressivi degli "
                                        "articoli,\nricordarsi di effettuare l'azzeramento dei progressivi "
                                        "altrimenti\ni dati potrebbero essere duplicati"));
        if (!Conferma(QStringLiteral("ATTENZIONE !\n\nAggiornamento Progressivi. Confermi ?"),
                      QStringLiteral(" Articoli ")))
            return;
    }
    // The walk only lists the items; their figures are worked out under the
    // locks the rebuild takes. Esc in the walk: the items read before it
    // are posted all the same.
    std::vector<uint32_t> record;
    bool lasciato = false;
    const int n = Scorri(
        [&record](Tabella &t) {
            record.push_back(t.RecNo());
            return true;
        },
        QStringLiteral(" Aggiornamento Progressivi"), {}, &lasciato);
    // Only a negative result without Esc stops here; after Esc the list is used as far as it got.
    if (n < 0 && !lasciato)
        return;
    Tabelle_job &t = *m_t;
    Esito_progressivi e;
    const auto avviso = [](const QString &testo) { Mostra_messaggio(testo); };
    // Read once for both kinds: the models take just its deposits setting, the articles the whole
    // set.
    const Gestioni_progressivi g = Leggi_gestioni_progressivi(t.tab_mag);
    // The tables are passed by position, so their order has to follow the routine's own list: the
    // models have MEZZITEL second, the articles close with RICMOV and RICEVUTE. With an empty list
    // neither routine is called.
    if (!record.empty() && m_mezzi)
        e = Aggiorna_progressivi_mezzi({Tabella_pannello(), t.mezzitel, t.causamag, t.depositi, t.movdet, t.movmag,
                                        t.fatmov, t.fatture, t.bolmov, t.bolle},
                                       record, g.depositi, Barra(), avviso);
    else if (!record.empty())
        e = Aggiorna_progressivi_articoli({Tabella_pannello(), t.causamag, t.depositi, t.movdet, t.movmag, t.fatmov,
                                           t.fatture, t.bolmov, t.bolle, t.ricmov, t.ricevute},
                                          record, g, Barra(), avviso);
    e.lasciato = e.lasciato || lasciato;
    const QString conta = QString::number(e.articoli);
    switch (e.stato) {
    case Esito_progressivi::Stato::Scritto:
        // Esc after 12 posted items gives the partial message with "aggiornati : 12"; Esc before
        // the first one gives none.
        if (e.lasciato) {
            if (e.articoli > 0)
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Aggiornamento Progressivi parzialmente effettuato. ") +
                                 voci + QStringLiteral(" aggiornati : ") + conta);
            break;
        }
        Mostra_messaggio(e.articoli > 0 ? QStringLiteral("Aggiornamento Progressivi Terminato. ") + voci +
                                              QStringLiteral(" aggiornati : ") + conta
                                        : QStringLiteral("ATTENZIONE ! ") + voci +
                                              QStringLiteral(" inesistenti con le selezioni impostate."));
        break;
    case Esito_progressivi::Stato::Errore:
        Mostra_messaggio(Messaggio_sql(Errore_sql::Esecuzione, e.errore));
        break;
    case Esito_progressivi::Stato::Bloccato:
        // Blocked: the job halts through the same call the reset uses to keep its selection, and
        // the focus returns to the first code for another try.
        Ferma_senza_azzeramento();
        Pannello().ED_CODICEINI->setFocus();
        break;
    case Esito_progressivi::Stato::Abbandonato: // the writes undone
        break;
    }
}

} // namespace vorn
