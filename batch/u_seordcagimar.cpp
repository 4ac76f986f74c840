#include "batch/u_seordcagimar.h"

#include "lib/interfaccia/messaggi.h"
#include "lib/ripristini/ripristino_totali.h"
#include "platform/ui/controls.h"

namespace vorn {

TFM_SEORDCAGIMAR *FM_SEORDCAGIMAR = nullptr;

TFM_SEORDCAGIMAR::TFM_SEORDCAGIMAR(QWidget *owner)
    : Lavoro_base(owner, {.nome = QStringLiteral("FM_SEORDCAGIMAR"),
                          .titolo = QStringLiteral(" Ordini Clienti - Ripristino Impegnato Articoli"),
                          .pulsanti = {{"TB_AGGIORNA", QStringLiteral(" RIPRISTINA"),
                                        QStringLiteral("Conferma Aggiornamento Impegnato"), 1},
                                       {"TB_AZZERA", QStringLiteral(" AZZERA"),
                                        QStringLiteral("Conferma Azzeramento Impegnato "), 2}}})
{
    TB_AGGIORNA = pulsanti.at(0);
    TB_AZZERA = pulsanti.at(1);
    resize(520, 130);
}

TFM_SEORDCAGIMAR::~TFM_SEORDCAGIMAR() = default;

void TFM_SEORDCAGIMAR::Lavoro(int tag)
{
    const bool ripristina = tag == 1;
    if (!Conferma(ripristina ? QStringLiteral("ATTENZIONE !\n\nRipristino Impegnato Articoli. Confermi ?")
                             : QStringLiteral("ATTENZIONE !\n\nAzzeramento Impegnato Articoli. Confermi ?"),
                  QStringLiteral(" Impegnato Ordini ")))
        return;
    const Esito_ripristino e = Ripristina_totale(Impegnato_articoli(), ripristina, Barra());
    if (e.bloccato)
        return;
    if (e.errore) {
        if (!e.testo_errore.isEmpty())
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n") +
                             e.testo_errore);
        return;
    }
    const QString fine =
        Messaggio_fine(ripristina ? Fine::Ripristino : Fine::Azzeramento, e.righe, e.scritto, e.abbandonato);
    if (!fine.isEmpty())
        Mostra_messaggio(fine);
}

} // namespace vorn
