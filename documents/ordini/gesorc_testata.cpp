// TFM_GESORC: the lookup buttons beside the header fields, the customer
// form for a new or changed customer and the statement of account from the
// overdue labels.
#include "documents/comune/dati_cliente_documento.h"
#include "documents/comune/doppio_clic.h"
#include "documents/ordini/u_gesorc.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/scheda_anagrafica.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/carte_fedelta.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/liste/ricerche_documenti.h"
#include "platform/ui/controls.h"

#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace vorn {

// Wires each lookup button to a handler held as a pointer to member, so a new lookup needs only
// its handler and one line here.
void TFM_GESORC::Imposta_ricerche()
{
    // Each button goes beside its field and is never a tab stop.
    auto ricerca = [this](QWidget *campo, const char *nome, const char *suggerimento, void (TFM_GESORC::*azione)()) {
        // The inner lambda copies azione, because the parameter is gone by the time the user
        // clicks.
        return Pulsante_ricerca(campo, nome, suggerimento, [this, azione] { (this->*azione)(); });
    };
    BTR_NUMERO = ricerca(AE_NUMERO, "BTR_NUMERO", "Ricerca i Documenti", &TFM_GESORC::BTR_NUMEROClick);
    BTR_CAUSALE = ricerca(AE_CODCAUSA, "BTR_CAUSALE", "Ricerca la causale", &TFM_GESORC::BTR_CAUSALEClick);
    BTR_CLIENTE = ricerca(ED_CLIENTE, "BTR_CLIENTE", "Ricerca il cliente", &TFM_GESORC::BTR_CLIENTEClick);
    BTR_PAGAMENTO =
        ricerca(AE_PAGAMENTO, "BTR_PAGAMENTO", "Ricerca il tipo pagamento", &TFM_GESORC::BTR_PAGAMENTOClick);
    BTR_AGENTE = ricerca(AE_CODAGE, "BTR_AGENTE", "Ricerca l'agente", &TFM_GESORC::BTR_AGENTEClick);
    BTR_COMMESSA = ricerca(AE_COMMESSA, "BTR_COMMESSA", "Ricerca la commessa", &TFM_GESORC::BTR_COMMESSAClick);
    BTR_NUMTRA = ricerca(AE_NUMTRA, "BTR_NUMTRA", "Ricerca la trasferta", &TFM_GESORC::BTR_NUMTRAClick);
    BTR_DESTI = ricerca(ED_DESTI_CONS, "BTR_DESTI", "Ricerca il destinatario", &TFM_GESORC::BTR_DESTIClick);
    Crea_pulsanti_cliente();
}

// Opens the order list only while no document is loaded and the tables are open, so a lookup can't
// replace an order being worked on.
void TFM_GESORC::BTR_NUMEROClick()
{
    Ordine_cliente &o = *m_ord;
    if (Caricato || !o.Aperto())
        return;
    Tabella &clienti = o.Tabella_di(QStringLiteral("CLIENTI"));
    const int r = Apri_lista_ordini_clienti(o.Tabella_di(QStringLiteral("ORDCLI")), &clienti, 1, true, {}, {});
    // The list was given the CLIENTI table and may have moved it, so it goes back to the order's
    // customer. Record 0 means no customer yet, and nothing is restored.
    if (o.cliente.record > 0)
        clienti.Go(o.cliente.record);
    // The causal's code doubles as its record number in CAUSAMAG, hence the cast straight into Go.
    if (o.causale.codice > 0)
        o.Tabella_di(QStringLiteral("CAUSAMAG")).Go(uint32_t(o.causale.codice));
    // The list returns a record number. Zero or less means nothing was chosen, and the focus moves
    // to the order's mark.
    if (r > 0)
        Carica_dati(uint32_t(r));
    else
        ED_SIGLA_ORD->setFocus();
}

void TFM_GESORC::BTR_CAUSALEClick()
{
    if (!AE_CODCAUSA->isEnabled())
        return;
    QString descrizione;
    // The same condition, causals of type O, is passed in two notations: the first quotes the text
    // as an xBase expression, the second as SQL. Change both together.
    const int r =
        Cerca_causale(int(AE_CODCAUSA->value()), descrizione, true, &m_ord->Tabella_di(QStringLiteral("CAUSAMAG")),
                      QStringLiteral("UPPER(TIPO)=\"O\""), QStringLiteral("UPPER(TIPO)='O'"));
    if (r > 0)
        Dati_causale(r);
    AE_CODCAUSA->setFocus();
}

void TFM_GESORC::BTR_CLIENTEClick()
{
    // The choice arrives through the callback, as a record number, and not as a return value.
    Lista_clienti([this](uint32_t r) { Dati_Cliente(r, true); });
}

void TFM_GESORC::BTR_PAGAMENTOClick()
{
    Lista_pagamenti();
}

void TFM_GESORC::BTR_AGENTEClick()
{
    Lista_agenti();
}

void TFM_GESORC::BTR_COMMESSAClick()
{
    Lista_commesse();
}

// Picks one of the customer's destinations. The record and the four text fields change together,
// so an abandoned list also removes a destination chosen earlier.
void TFM_GESORC::BTR_DESTIClick()
{
    Ordine_cliente &o = *m_ord;
    Tabella &destini = o.Tabella_di(QStringLiteral("CLIDESTI"));
    const int r =
        Cerca_destinazione({.mmcc = o.testata.mmcc, .ssss = o.testata.ssss, .lista = true, .tabella = &destini});
    // Negative results are raised to 0 before the unsigned cast; a -1 would otherwise become
    // 4294967295 and look like a real record.
    o.record_destinazione = uint32_t(std::max(r, 0));
    if (r <= 0) {
        for (QLineEdit *e : {ED_DESTI_CONS, ED_INDIR_CONS, ED_CAPLO_CONS, ED_REFERENTE})
            e->clear();
    } else {
        // The texts are read from the record on which the search left CLIDESTI, so nothing may
        // move that table in between.
        const Righe_destinazione d = Righe_dati_destinazione(destini);
        ED_DESTI_CONS->setText(d.destinatario);
        ED_INDIR_CONS->setText(d.indirizzo);
        ED_CAPLO_CONS->setText(d.localita);
        ED_REFERENTE->setText(d.referente);
    }
    ED_DESTI_CONS->setFocus();
}

// Lists the trips of the order's customer and writes the chosen trip's number in the header field.
// Uscita_trasferta falls back on it when a typed number doesn't fit.
void TFM_GESORC::BTR_NUMTRAClick()
{
    Ordine_cliente &o = *m_ord;
    if (o.testata.mmcc <= 0 || o.testata.ssss <= 0 || o.cliente.record == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSelezionare il Cliente prima di associare il riferimento "
                                        "alla Trasferta."));
        AE_NUMTRA->clear();
        AE_NUMTRA->setFocus();
        return;
    }
    Tabella &trasferte = o.Tabella_di(QStringLiteral("TRU_TRAS"));
    Tabella &clienti = o.Tabella_di(QStringLiteral("CLIENTI"));
    trasferte.SetOrder(7);
    // Customer key in two parts of width 4. With the same key as lower and upper limit, the scope
    // leaves this customer's trips alone.
    const QString chiave = Numero_con_spazi(o.testata.mmcc, 4) + Numero_con_spazi(o.testata.ssss, 4);
    trasferte.SetScope(chiave, chiave);
    const int r = Apri_lista_trasferte(trasferte, &clienti, 7, false, {}, {});
    // The scope comes off before anything else uses TRU_TRAS, or later searches would see a single
    // customer's trips.
    trasferte.ClearScope();
    clienti.Go(o.cliente.record);
    if (r > 0) {
        // The list gives a record number, not the trip's number, so the record is read to get
        // NUMERO.
        trasferte.Go(uint32_t(r));
        AE_NUMTRA->setValue(trasferte.GetInteger("NUMERO"));
    } else {
        // Leaving the list without a choice empties the field, even if it held a number before.
        AE_NUMTRA->clear();
    }
    AE_NUMTRA->setFocus();
}

// A trip typed into the header: only for the order's customer, else its list.
void TFM_GESORC::Uscita_trasferta()
{
    Ordine_cliente &o = *m_ord;
    // An empty field or zero means no trip and needs no check.
    const int numero = int(AE_NUMTRA->value());
    if (numero <= 0)
        return;
    if (o.testata.mmcc < 1 || o.testata.ssss < 1) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSelezionare il Cliente prima di associare il riferimento "
                                        "alla Trasferta."));
        AE_NUMTRA->clear();
        return;
    }
    int mmcc = 0, ssss = 0;
    // The search fills mmcc and ssss by reference, so it must stay first in the condition. With an
    // order for customer 12/345, a trip of 12/346 opens the list just as an unknown number does.
    if (Trova_numero_clifor(numero, mmcc, ssss, o.Tabella_di(QStringLiteral("TRU_TRAS")), true) <= 0 ||
        mmcc != o.testata.mmcc || ssss != o.testata.ssss)
        BTR_NUMTRAClick();
}

} // namespace vorn
