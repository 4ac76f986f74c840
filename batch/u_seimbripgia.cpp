#include "batch/u_seimbripgia.h"

#include "lib/interfaccia/messaggi.h"
#include "lib/ripristini/ripristino_imballi.h"

namespace vorn {

TFM_SEIMBRIPGIA *FM_SEIMBRIPGIA = nullptr;

TFM_SEIMBRIPGIA::TFM_SEIMBRIPGIA(QWidget *owner)
    : Lavoro_base(owner, {.nome = QStringLiteral("FM_SEIMBRIPGIA"),
                          .titolo = QStringLiteral(" Imballi - Ripristino giacenze Imballi e Imballi Clienti"),
                          .pulsanti = {{"TB_CONF", QStringLiteral(" Ripristina"),
                                        QStringLiteral("Ripristina i progressivi Imballi e Clienti Imballi \r\n"
                                                       "relativamente alla Giacenza"),
                                        0},
                                       {"TB_AZZERA", QStringLiteral(" Azzera"),
                                        QStringLiteral("Azzera i progressivi Imballi e Clienti Imballi \r\n"
                                                       "relativamente alla Giacenza"),
                                        1}},
                          .pannelli = true})
{
    TB_CONF = pulsanti.at(0);
    TB_AZZERA = pulsanti.at(1);
    resize(560, 130);
}

void TFM_SEIMBRIPGIA::Lavoro(int tag)
{
    const QString cosa = tag == 1 ? QStringLiteral("azzerati") : QStringLiteral("ripristinati");
    if (!Conferma(QStringLiteral("ATTENZIONE !\n\nVerranno ") + cosa +
                      QStringLiteral(" i progressivi Giacenza degli Imballi\ne degli Imballi Clienti.\n\n"
                                     "Si è sicuri di procedere ?"),
                  QStringLiteral(" Imballi ")))
        return;
    const Esito_ripristino e = Ripristina_imballi(tag != 1, Barra());
    if (e.errore && !e.testo_errore.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n") + e.testo_errore);
    if (e.abbandonato)
        return;
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nOperazione terminata."));
}

} // namespace vorn
