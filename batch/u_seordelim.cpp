/*
 * Deletes customer or supplier orders chosen by date, number and state, with one class serving
 * both forms. It extends the state form with a state combo, and Lavoro checks the fields, asks for
 * confirmation and password, then calls Elimina_ordini and reports the outcome.
 */
#include "batch/u_seordelim.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ripristini/eliminazione_ordini.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QProgressBar>

namespace vorn {

TFM_SEORDCELIM *FM_SEORDCELIM = nullptr;
TFM_SEORDFELIM *FM_SEORDFELIM = nullptr;

// The fornitori flag picks the form name, title and state entries, and is kept for Lavoro.
Eliminazione_ordini::Eliminazione_ordini(QWidget *owner, bool fornitori)
    : Ripristino_stato_base(owner, fornitori ? QStringLiteral("FM_SEORDFELIM") : QStringLiteral("FM_SEORDCELIM"),
                            fornitori ? QStringLiteral(" Ordini Fornitori - Eliminazione")
                                      : QStringLiteral(" Ordini Clienti - Eliminazione"),
                            fornitori, true),
      m_fornitori(fornitori)
{
    CB_STATO = new QComboBox(ME_DATAINI->parentWidget());
    CB_STATO->setObjectName(QStringLiteral("CB_STATO"));
    // The same index means different states in the two lists: 1 is "Parzialmente evaso" for
    // suppliers but "Evaso e Parzialmente evaso" for customers. The index is passed on as it is,
    // together with the flag.
    CB_STATO->addItems(fornitori ? QStringList{QStringLiteral("Evaso"), QStringLiteral("Parzialmente evaso"),
                                               QStringLiteral("Inserito")}
                                 : QStringList{QStringLiteral("Evaso"), QStringLiteral("Evaso e Parzialmente evaso"),
                                               QStringLiteral("Parzialmente evaso"), QStringLiteral("Inserito")});
    ui::fitToData(CB_STATO);
    Campi()->addRow(QStringLiteral("Stato"), CB_STATO);
    TB_CONF->setText(QStringLiteral(" F10 - Conferma eliminazione"));
}

void Eliminazione_ordini::Azzera_variabili()
{
    Ripristino_stato_base::Azzera_variabili();
    // The combo is null until the constructor body creates it.
    if (CB_STATO)
        CB_STATO->setCurrentIndex(0);
}

void Eliminazione_ordini::Lavoro(int)
{
    const QString chi = m_fornitori ? QStringLiteral("Ordini Fornitori") : QStringLiteral("Ordini Clienti");
    // Shows the message, stops the job with the entries kept and puts the cursor on the field to
    // correct.
    const auto ferma = [this](const QString &testo, QWidget *campo) {
        Mostra_messaggio(testo);
        Ferma_senza_azzeramento();
        campo->setFocus();
    };
    if (!ME_DATAINI->date().isValid())
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare la data iniziale."), ME_DATAINI);
    if (!ME_DATAFIN->date().isValid())
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare la data finale."), ME_DATAFIN);
    // toInt gives 0 for empty or non-numeric text, so this refuses those as well as zero and
    // negatives.
    if (AE_NUMEROINI->text().trimmed().toInt() <= 0)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare il numero iniziale."), AE_NUMEROINI);
    if (AE_NUMEROFIN->text().trimmed().toInt() <= 0)
        return ferma(QStringLiteral("ATTENZIONE ! Selezionare il numero finale."), AE_NUMEROFIN);
    Selezione scelta;
    if (!Selezione_valida(scelta))
        return;
    if (!Conferma(QStringLiteral("Eliminazione ") + chi + QStringLiteral(". Confermi ?"),
                  QLatin1Char(' ') + chi + QLatin1Char(' ')))
        return;
    // A refused password stops the job with the selection kept.
    if (!Password(QStringLiteral("ATTENZIONE !\n\nEliminazione ") + chi))
        return Ferma_senza_azzeramento();
    const Selezione_eliminazione s{.fornitori = m_fornitori,
                                   .data_da = scelta.data_da,
                                   .data_a = scelta.data_a,
                                   .numero_da = scelta.numero_da,
                                   .numero_a = scelta.numero_a,
                                   .sigla = scelta.sigla,
                                   .stato = CB_STATO->currentIndex()};
    // The callback packs or reindexes a table under the progress bar. It returns false on a table
    // error or when the user abandons, so the caller learns that the step did not complete.
    const Esito_eliminazione e = Elimina_ordini(s, Barra(), [this](Tabella &t, bool pack, const QString &stato) {
        Gauge->setTextVisible(true);
        // Esc counts only in the deletion loop.
        Gauge_tabella g(*this, t, stato, QStringLiteral(" Eliminazione Ordini "), false);
        try {
            pack ? t.Pack() : t.Reindex();
        } catch (const TableError &) {
            return false;
        }
        return !g.abbandonato();
    });
    switch (e.stato) {
    case Esito_eliminazione::Stato::Eliminato:
        Mostra_messaggio(QStringLiteral("Eliminazione terminata."));
        break;
    case Esito_eliminazione::Stato::Parziale:
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Eliminazione parzialmente effettuata."));
        break;
    case Esito_eliminazione::Stato::Nessuno:
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Ordini inesistenti con le selezioni impostate."));
        break;
    case Esito_eliminazione::Stato::Fermato: // its message was shown
    case Esito_eliminazione::Stato::Abbandonato:
        break;
    }
}

} // namespace vorn
