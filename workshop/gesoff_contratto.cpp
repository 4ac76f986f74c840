// The job sheet filled from a vehicle sale contract: the contract's
// customer, its frame with the vehicle's data, the kind of work "M - Messa
// su strada", the delivery date and the contract's accessories in the
// other-data lines.

#include "workshop/u_gesoff.h"

#include "lib/archivi/archivi.h"
#include "lib/contratti/scheda_contratto.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste_documenti.h"
#include "lib/officina/scheda_lavoro.h"
#include "platform/ui/controls.h"

#include <QLineEdit>

namespace vorn {

// Refuses with a message while a sheet is already open (Caricato), leaving that sheet as it is.
// Otherwise the form is reset first, and the contract is loaded only if AE_CODCAUSA then holds a
// value above 0; with 0 the form stays just reset.
void TFM_GESOFF::Scheda_da_contratto(uint32_t record_contratto)
{
    if (Caricato) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa Gestione delle Schede Officina è già aperta\nin modifica "
                                        "di un'altra scheda.\n\nImpossibile eseguire l'operazione richiesta."));
        return;
    }
    Azzera_variabili(true);
    if (AE_CODCAUSA->value() > 0)
        carica_contratto(record_contratto);
}

void TFM_GESOFF::BTR_CLICONClick()
{
    Tabella catalogo(QStringLiteral("TABM2")), contratt(QStringLiteral("CONTRATT"));
    if (Apri_archivi(false, {&contratt}, {}, catalogo, true)) {
        const int r = Apri_lista_contratti(contratt, &m_sch->Tabella_di(QStringLiteral("CLIENTI")), 1, false, {}, {});
        if (r > 0) {
            contratt.Go(uint32_t(r));
            // A contract counts as complete with its number and both customer codes at least 1 and
            // a frame that is not blank. The fields are read before Close, while the record is
            // still current. An incomplete contract fills nothing, and the focus still goes to
            // ED_CLIENTE.
            const bool completo = contratt.GetInteger("NUMERO") >= 1 && contratt.GetInteger("MMCC") >= 1 &&
                                  contratt.GetInteger("SSSS") >= 1 && !contratt.GetTrimString("TELAIO").isEmpty();
            contratt.Close();
            if (completo)
                carica_contratto(uint32_t(r));
        }
    }
    ED_CLIENTE->setFocus();
}

void TFM_GESOFF::carica_contratto(uint32_t record_contratto)
{
    vorn::Scheda_da_contratto d;
    // The whole contract is read into d before the sheet is touched, so a failed read changes
    // nothing.
    if (!Leggi_scheda_da_contratto(record_contratto, d))
        return;
    Scheda_lavoro &s = Scheda();
    s.cliente = {};
    s.testata.mmcc = s.testata.ssss = 0;
    Dati_Cliente(d.record_cliente, true);
    ED_TELAIO->setText(d.telaio);
    Svuota_veicolo(true);
    if (d.veicolo) {
        ED_MARCA->setText(d.marca);
        ED_MODELLO->setText(d.modello);
        ED_COLORE->setText(d.colore);
        ED_MOTORE->setText(d.motore);
        ED_TARGA->setText(d.targa);
        // A year of 0 leaves AE_ANNO as it stands.
        if (d.anno != 0)
            AE_ANNO->setValue(d.anno);
    }
    const int lavoro = CB_T_LAV->findText(QStringLiteral("M - Messa su strada"));
    // findText answers -1 when the list lacks this entry; the kind of work then stays unchanged.
    if (lavoro >= 0)
        CB_T_LAV->setCurrentIndex(lavoro);
    if (!d.consegna.isEmpty())
        ED_INCONVE[0]->setText(d.consegna);
    // The accessories start at the second ED_INCONVE, the first being kept for the delivery date.
    // Three accessories fill ED_INCONVE[1], ED_INCONVE[2] and ED_LAVORI[0]; from the ninth on they
    // are dropped, and unused fields are not cleared.
    QLineEdit *const righe[] = {ED_INCONVE[1], ED_INCONVE[2], ED_LAVORI[0], ED_LAVORI[1],
                                ED_LAVORI[2],  ED_SOSTIT[0],  ED_SOSTIT[1], ED_SOSTIT[2]};
    for (qsizetype i = 0; i < d.accessori.size() && i < 8; ++i)
        righe[i]->setText(d.accessori.at(i));
}

} // namespace vorn
