/*
 * Takes a year from the field, has the user confirm it and passes it to Ripristina_saldi, where 0
 * stands for every year. formShow reads the option into m_abilitato and Esegui stops at once
 * without it, so the form must be shown before a run. The outcome stays in m_scritte, which
 * clearing the form leaves alone.
 */
#include "finance/u_seripfatest.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/incassi/incassi.h"
#include "lib/incassi/ripristino_saldi.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"

#include <QProgressBar>

namespace vorn {

TFM_SERIPFATEST *FM_SERIPFATEST = nullptr;

TFM_SERIPFATEST::TFM_SERIPFATEST(QWidget *owner)
    : Form_selezione(owner, {.nome = QStringLiteral("FM_SERIPFATEST"),
                             .titolo = QStringLiteral(" Documenti - Incassi - Ripristino Saldo"),
                             .esegui = QStringLiteral(" F10 - Conferma"),
                             .data_elaborazione = false})
{
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma il ripristino"));
    AE_ANNO = Numero("AE_ANNO", 4);
    Riga(QStringLiteral("Anno"), {AE_ANNO});
    ProgressBar = Riga_progresso();
    Primo_campo_da(AE_ANNO);
}

TFM_SERIPFATEST::~TFM_SERIPFATEST()
{
    finishClose();
}

bool TFM_SERIPFATEST::formShow()
{
    Tabella catalogo(QStringLiteral("TABM2")), areedit(QStringLiteral("AREEDIT"));
    if (!Apri_archivi(false, {&areedit}, {}, catalogo, true))
        return false;
    // The option is read once per show, so a change made while the form is open counts only from
    // the next show.
    m_abilitato = Leggi_opzioni_incassi().fatest;
    Azzera_variabili();
    return true;
}

void TFM_SERIPFATEST::Azzera_variabili()
{
    Form_selezione::Azzera_variabili();
    ProgressBar->setValue(0);
    ProgressBar->hide();
    // The working year is proposed again after a run or a refusal, so rebuilding every year takes
    // a deliberate change of the field each time.
    AE_ANNO->setText(QString::number(Sessione_corrente().Anno_lavoro));
    AE_ANNO->setFocus();
}

void TFM_SERIPFATEST::Esegui()
{
    // Reset before the first exit, so a disabled option, a refused question or a table error
    // leaves -1 and not the count of an earlier run.
    m_scritte = -1;
    if (!m_abilitato) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nGestione non Abilitata."));
        return;
    }
    const int anno = Stringa_in_intero(AE_ANNO->text());
    const QString domanda =
        anno != 0 ? QStringLiteral("ATTENZIONE !\n\nRipristino saldi Anno ") + QString::number(anno) +
                        QStringLiteral("\n\nConfermi ?")
                  : QStringLiteral("ATTENZIONE !\n\nSi è deciso di non selezionare l'Anno.\n\nVerranno ripristinati i "
                                   "saldi di tutti gli\nesercizi della ditta.\n\nConfermi ?");
    if (Chiedi_conferma(domanda, QStringLiteral(" Clienti "), 292) != Si) {
        Azzera_variabili();
        return;
    }
    ProgressBar->show();
    // When the rebuild throws, the assignment is skipped: m_scritte keeps -1 and the closing
    // message below does not appear. A run that writes 0 rows ends without it too.
    try {
        m_scritte = Ripristina_saldi(anno, Barra());
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    if (m_scritte > 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Ripristino terminato."));
    Azzera_variabili();
}

} // namespace vorn
