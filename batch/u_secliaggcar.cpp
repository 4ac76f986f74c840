/*
 * Asks for confirmation, then rebuilds or zeroes the totals of the customers' cards and reports
 * the outcome. Two buttons lead to one Lavoro, told apart by their tag; the writing itself is done
 * by Ripristina_card, which gets the same choice as a flag.
 */
#include "batch/u_secliaggcar.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ripristini/ripristino_card.h"

namespace vorn {

TFM_SECLIAGGCAR *FM_SECLIAGGCAR = nullptr;

TFM_SECLIAGGCAR::TFM_SECLIAGGCAR(QWidget *owner)
    : Lavoro_base(owner, {.nome = QStringLiteral("FM_SECLIAGGCAR"),
                          .titolo = QStringLiteral(" Clienti - Ripristino Card"),
                          .pulsanti = {{"TB_RIP", QStringLiteral(" RIPRISTINO"),
                                        QStringLiteral("Ripristina il Totale Utilizzato e Residuo"), 0},
                                       {"TB_AZZ", QStringLiteral(" AZZERA"),
                                        QStringLiteral("Azzera il Totale Utilizzato e ripristina il Residuo"), 1}},
                          .pannelli = true}),
      m_areedit(std::make_unique<Tabella>(QStringLiteral("AREEDIT")))
{
    Imposta_tabelle(Apertura::Condivisa, {m_areedit.get()});
    // The positions follow the order of the pulsanti list above: swapping the entries there would
    // swap these two pointers.
    TB_RIP = pulsanti.at(0);
    TB_AZZ = pulsanti.at(1);
    resize(560, 130);
}

TFM_SECLIAGGCAR::~TFM_SECLIAGGCAR() = default;

void TFM_SECLIAGGCAR::Lavoro(int tag)
{
    // Any tag other than 1 rebuilds.
    const bool ripristina = tag != 1;
    if (!Conferma(QStringLiteral("ATTENZIONE !\n\n") +
                      (ripristina ? QStringLiteral("Ripristino") : QStringLiteral("Azzeramento")) +
                      QStringLiteral(" progressivi Card\n\nConfermi ?"),
                  QStringLiteral(" Clienti ")))
        return;
    const Esito_ripristino e = Ripristina_card(ripristina, Barra());
    if (e.errore && !e.testo_errore.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore esecuzione SQL.\nFine Lavoro.\n\n") + e.testo_errore);
    // The closing message is kept for a full run; a blocked or abandoned one ends here without a
    // word.
    if (e.errore || e.bloccato || e.abbandonato)
        return;
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Operazione terminata."));
}

} // namespace vorn
