/*
 * Builds a two-button batch form around one running total and runs the job its tag selects: the
 * question first, then the shared restore routine, then a message for the outcome. The descriptor
 * given at construction supplies the texts, the table names and the total itself, which is kept by
 * reference and so must outlive the form.
 */
#include "batch/ripristino_totali_base.h"

#include "lib/archivi/archivi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ripristini/ripristino_totali.h"
#include "platform/ui/controls.h"

namespace vorn {

Ripristino_totali_base::Ripristino_totali_base(QWidget *owner, const Descrizione &d)
    : Lavoro_base(owner, {.nome = d.nome,
                          .titolo = d.titolo,
                          .pulsanti = {{"TB_AGGIORNA", QStringLiteral(" RIPRISTINA"),
                                        QStringLiteral("Conferma Aggiornamento ") + d.sigla, 1},
                                       {"TB_AZZERA", QStringLiteral(" AZZERA"),
                                        QStringLiteral("Conferma Azzeramento ") + d.sigla + QLatin1Char(' '), 2}}}),
      m_cosa(d.cosa), m_titolo_domanda(d.titolo_domanda), m_totale(d.totale)
{
    std::vector<Tabella *> tabelle;
    // An empty name is skipped, so a total without a second table opens just one. The vector owns
    // the tables and the base gets plain pointers to them.
    for (const QString &nome : {d.totale.tabella, d.totale.tabella_telai})
        if (!nome.isEmpty()) {
            m_master.push_back(std::make_unique<Tabella>(nome));
            tabelle.push_back(m_master.back().get());
        }
    // Locked by the job itself, together with its bracket.
    Imposta_tabelle(Apertura::Condivisa, tabelle);
    TB_AGGIORNA = pulsanti.at(0);
    TB_AZZERA = pulsanti.at(1);
    resize(560, 130);
}

Ripristino_totali_base::~Ripristino_totali_base() = default;

void Ripristino_totali_base::Lavoro(int tag)
{
    const bool ripristina = tag == 1;
    const QString domanda = QStringLiteral("ATTENZIONE !\n\n") +
                            (ripristina ? QStringLiteral("Ripristino ") : QStringLiteral("Azzeramento ")) + m_cosa +
                            QStringLiteral(". Confermi ?");
    if (!Conferma(domanda, m_titolo_domanda))
        return;
    const Esito_ripristino e = Ripristina_totale(m_totale, ripristina, Barra());
    // A blocked run ends without a message from this form.
    if (e.bloccato)
        return;
    if (e.errore) {
        if (!e.testo_errore.isEmpty())
            Mostra_messaggio(Messaggio_sql(Errore_sql::Apertura, e.testo_errore));
        return;
    }
    const QString fine =
        Messaggio_fine(ripristina ? Fine::Ripristino : Fine::Azzeramento, e.righe, e.scritto, e.abbandonato);
    // An empty end text means there is nothing to report.
    if (!fine.isEmpty())
        Mostra_messaggio(fine);
}

} // namespace vorn
