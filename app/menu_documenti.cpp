// Menu handlers of the document forms.
#include "app/apertura_form.h"
#include "documents/u_gesddt.h"
#include "documents/u_gesmov.h"

namespace vorn {

void Registra_form_documenti(TFM_MENU &m)
{
    m.Registra_gestore(QStringLiteral("gesmov"), [] {
        TFM_GESMOV *f = Apertura_comune(FM_GESMOV, QStringLiteral("gesmov"));
        if (!FM_MENU)
            return;
        // A stored movement handed over by a list or another form.
        const int record = FM_MENU->Richieste.Rec_documento;
        FM_MENU->Richieste.Rec_documento = 0;
        if (!f || record <= 0)
            return;
        if (f->Caricato)
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa Gestione dei Movimenti di Carico e Scarico è già\n"
                                            "aperta in modifica di un'altro documento.\n\nImpossibile eseguire "
                                            "l'operazione richiesta."));
        else
            f->Carica_dati(uint32_t(record));
    });
    m.Registra_gestore(QStringLiteral("gesddt"), [] {
        TFM_GESDDT *f = Apertura_comune(FM_GESDDT, QStringLiteral("gesddt"));
        if (!FM_MENU)
            return;
        // A stored transport document handed over by a list or another form;
        // a document being changed is not dropped for it.
        const int record = FM_MENU->Richieste.Rec_documento;
        FM_MENU->Richieste.Rec_documento = 0;
        if (!f || record <= 0)
            return;
        if (f->Caricato)
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nLa Gestione dei Documenti di Trasporto è già\n"
                                            "aperta in modifica di un'altro documento.\n\nImpossibile eseguire "
                                            "l'operazione richiesta."));
        else
            f->Carica_dati(uint32_t(record));
    });
}

} // namespace vorn
