// The header lookups orders and quotes share: the customer, payment, job and
// agent lists and the fidelity card.
#include "documents/comune/dati_cliente_documento.h"
#include "documents/comune/documento_cliente_form.h"
#include "documents/comune/doppio_clic.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/scheda_anagrafica.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/carte_fedelta.h"
#include "lib/documenti/documento_cliente.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace vorn {

// Picks between two list modes. Mode 2 is used when the typed name differs from the loaded one, or
// when no name is loaded and the codes are unchanged; mode 1 otherwise. With ROSSI loaded as 12/5,
// typing 12/7 gives mode 1, typing BIANCHI gives mode 2, and a blank header with 0/0 gives mode 2.
void CustomerDocumentForm::Lista_clienti(const std::function<void(uint32_t)> &scelto)
{
    Documento_cliente &o = Documento();
    if (!PN_CLIENTE->isEnabled())
        return;
    Testata_cliente &t = o.Testata();
    const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
    const QString nome = ED_CLIENTE->text().trimmed().toUpper();
    const QString attuale = o.cliente.nome.trimmed().toUpper();
    const bool stessi_codici = mmcc == t.mmcc && ssss == t.ssss;
    const int modo = nome != attuale || (attuale.isEmpty() && stessi_codici) ? 2 : 1;
    const int r = Apri_lista_clienti(o.Tabella_di(QStringLiteral("CLIENTI")), nome, mmcc, modo, ssss);
    // Nothing was chosen: the header stays as it was and the focus returns to the field that set
    // the mode.
    if (r <= 0) {
        (modo == 2 ? static_cast<QWidget *>(ED_CLIENTE) : AE_SSSS)->setFocus();
        return;
    }
    // The header codes are dropped before the callback runs, so it finds no previous codes there,
    // even when the same customer is picked again.
    t.mmcc = t.ssss = 0;
    scelto(uint32_t(r));
}

void CustomerDocumentForm::Lista_pagamenti()
{
    if (!AE_PAGAMENTO->isEnabled())
        return;
    Scegli_pagamento(int(AE_PAGAMENTO->value()), true);
    AE_PAGAMENTO->setFocus();
}

// Stores what Applica_pagamento returns, not the number typed. A negative search result is passed
// on as 0, and a result that is not positive empties the number, description and discount
// together, so the three fields agree with the header.
void CustomerDocumentForm::Scegli_pagamento(int numero, bool lista)
{
    Documento_cliente &o = Documento();
    Tabella &condpag = o.Tabella_di(QStringLiteral("CONDPAG"));
    Numero_cercato pagamento{.numero = numero, .lista = lista, .tabella = &condpag, .colonne = Colonne_pagamenti};
    const int r = Cerca_pagamento(pagamento);
    Testata_cliente &t = o.Testata();
    t.pagamento = o.Applica_pagamento(std::max(r, 0));
    if (t.pagamento > 0) {
        AE_PAGAMENTO->setValue(t.pagamento);
        // Description and discount come from the current CONDPAG record, so nothing may move that
        // table between Applica_pagamento and these reads.
        LB_D_PAGAMENTO->setText(condpag.GetTrimString("PAGAMENTO"));
        AE_SCONTOPAG->setValue(condpag.GetDouble("SCONTO"));
    } else {
        AE_PAGAMENTO->clear();
        LB_D_PAGAMENTO->clear();
        AE_SCONTOPAG->clear();
    }
}

void CustomerDocumentForm::Lista_commesse()
{
    if (!AE_COMMESSA->isEnabled())
        return;
    QString descrizione;
    int trovata = 0;
    Cerca_commessa(int(AE_COMMESSA->value()), descrizione, trovata, true, nullptr, Colonne_commesse);
    // Leaving the list without a choice counts as no job: the header gets 0 and the field is
    // cleared, even if a job was set before.
    Documento().Testata().commessa = std::max(trovata, 0);
    if (trovata > 0)
        AE_COMMESSA->setValue(trovata);
    else
        AE_COMMESSA->clear();
    AE_COMMESSA->setFocus();
}

// Header code, field and name label all follow the search result, so closing the list without a
// choice removes the agent that was there.
void CustomerDocumentForm::Lista_agenti()
{
    if (!AE_CODAGE->isEnabled())
        return;
    Agente_cercato agente{.numero = int(AE_CODAGE->value()),
                          .lista = true,
                          .tabella = &Documento().Tabella_di(QStringLiteral("AGENTI")),
                          .avvisa = true};
    const int r = Cerca_agente(agente);
    Documento().Testata().codage = std::max(r, 0);
    if (r > 0)
        AE_CODAGE->setValue(r);
    else
        AE_CODAGE->clear();
    LB_D_AGENTE->setText(r > 0 ? agente.nome : QString());
    AE_CODAGE->setFocus();
}

// Runs the exit check when the typed agent differs from the header's. With 3 in the header and 99
// typed, if Uscita_agente leaves the header at 0 the list opens; typing 0 just removes the agent.
void CustomerDocumentForm::Uscita_agente_digitato()
{
    const int agente = int(AE_CODAGE->value());
    if (agente == Documento().Testata().codage)
        return;
    Uscita_agente();
    if (agente != 0 && Documento().Testata().codage == 0)
        Lista_agenti();
}

void CustomerDocumentForm::Crea_carta_fedelta()
{
    // PN_CLIENTE must already have a QFormLayout, because this cast is not checked at run time.
    ED_CFIDELITY = Riga_testo(static_cast<QFormLayout *>(PN_CLIENTE->layout()), PN_CLIENTE, "ED_CFIDELITY",
                              "card fidelity (F2)", 15, true);
}

// The fidelity card names the customer: the same one goes on to the payment,
// another one becomes the order's customer.
void CustomerDocumentForm::Uscita_cfidelity()
{
    Documento_cliente &o = Documento();
    const QString carta = ED_CFIDELITY->text().trimmed().toUpper();
    // The text is copied first and the field emptied at once, so it ends up blank on each path
    // below, errors included.
    ED_CFIDELITY->clear();
    if (carta.isEmpty()) {
        Focus(o.cliente.record > 0 ? QStringLiteral("AE_PAGAMENTO") : QStringLiteral("AE_MMCC"));
        return;
    }
    int mmcc = 0, ssss = 0;
    // A card that is found but carries a code below 1 is treated like an unknown card.
    if (Trova_carta_fedelta(carta, mmcc, ssss, nullptr) == 0 || mmcc < 1 || ssss < 1) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Card Fidelity n° ") + carta + QStringLiteral(" inesistente."));
        ED_CFIDELITY->setFocus();
        return;
    }
    if (o.cliente.record > 0 && mmcc == o.Testata().mmcc && ssss == o.Testata().ssss) {
        Focus(QStringLiteral("AE_PAGAMENTO"));
        return;
    }
    Tabella &clienti = o.Tabella_di(QStringLiteral("CLIENTI"));
    Conto_cercato cliente{.clienti = &clienti, .mmcc = mmcc, .ssss = ssss, .tipo = QStringLiteral("C")};
    const int r = Trova_conto(cliente);
    if (r <= 0) {
        // Trova_conto may have moved CLIENTI, so the table goes back to the loaded customer before
        // the message is shown.
        if (o.cliente.record > 0)
            clienti.Go(o.cliente.record);
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCard Fidelity n° ") + carta +
                         QStringLiteral("\n\nCodice Cliente associato : ") + Numero_con_zeri(mmcc, 4) +
                         QStringLiteral(" / ") + Numero_con_zeri(ssss, 4) +
                         QStringLiteral("\n\nCliente inesistente in tabella."));
        ED_CFIDELITY->setFocus();
        return;
    }
    AE_MMCC->setValue(mmcc);
    AE_SSSS->setValue(ssss);
    Dati_Cliente(uint32_t(r), true);
}

} // namespace vorn

namespace vorn {

void CustomerDocumentForm::Crea_pulsanti_cliente()
{
    BTR_INFOCLI = Pulsante_ricerca(ED_CLIENTE, "BTR_INFOCLI", "Visualizza le informazioni aggiuntive del cliente",
                                   [this] { BTR_INFOCLIClick(); });
    auto *nuovo = new ui::ToolButton(QStringLiteral("Nuovo cliente"), PN_CLIENTE, QStringLiteral("BTR_NEWCLI"));
    auto *cambia = new ui::ToolButton(QStringLiteral("Modifica cliente"), PN_CLIENTE, QStringLiteral("BTR_MODCLI"));
    for (auto *b : {nuovo, cambia}) {
        b->setFocusPolicy(Qt::NoFocus);
        // With another kind of layout the buttons are still created and connected, just not added
        // as rows.
        if (auto *f = qobject_cast<QFormLayout *>(PN_CLIENTE->layout()))
            f->addRow(QString(), b);
    }
    BTR_NEWCLI = nuovo;
    BTR_MODCLI = cambia;
    QObject::connect(nuovo, &QAbstractButton::clicked, this, [this] {
        if (TB_TASTI->isEnabled())
            BTR_NEWMODCLIClick(true);
    });
    QObject::connect(cambia, &QAbstractButton::clicked, this, [this] {
        if (TB_TASTI->isEnabled())
            BTR_NEWMODCLIClick(false);
    });
    for (QLabel *l : {LB_D_SCADUTO, LB_D_OLDFATDAINC})
        l->installEventFilter(new Doppio_clic(l, [this] { LB_D_SCADUTODblClick(); }));
}

// Without a loaded customer this only moves the focus to the name.
void CustomerDocumentForm::BTR_INFOCLIClick()
{
    Documento_cliente &o = Documento();
    if (o.cliente.record > 0)
        Informazioni_cliente_fornitore(o.Tabella_di(QStringLiteral("CLIENTI")), int(o.cliente.record), true, false);
    ED_CLIENTE->setFocus();
}

void CustomerDocumentForm::BTR_NEWMODCLIClick(bool nuovo)
{
    Documento_cliente &o = Documento();
    // Changing needs a loaded customer, while a new one does not; Apri_cliente is a callback that
    // may be unset.
    if ((!nuovo && o.cliente.record == 0) || !Apri_cliente || !PN_CLIENTE->isEnabled())
        return;
    // -1 asks for a new customer; otherwise the record number of the loaded one is passed.
    const int salvato = Apri_cliente(nuovo ? -1 : int(o.cliente.record));
    Tabella &clienti = o.Tabella_di(QStringLiteral("CLIENTI"));
    clienti.Refresh();
    if (salvato > 0) {
        // As in Lista_clienti, the codes are cleared before the saved record is loaded, so an
        // edited customer is not met by its own old codes.
        o.Testata().mmcc = o.Testata().ssss = 0;
        Dati_Cliente(uint32_t(salvato), true);
    } else if (o.cliente.record > 0) {
        // Nothing was saved: CLIENTI returns to the loaded customer's record after the refresh.
        clienti.Go(o.cliente.record);
    }
}

void CustomerDocumentForm::LB_D_SCADUTODblClick()
{
    Documento_cliente &o = Documento();
    const Testata_cliente &t = o.Testata();
    // Both codes must be positive and the statement callback set, or the double click does
    // nothing.
    if (t.mmcc <= 0 || t.ssss <= 0 || !Apri_estratto_conto)
        return;
    if (Estratto_da_scaduto(o.Tabella_di(QStringLiteral("TAB_MAG")), Lettera_cliente))
        Apri_estratto_conto(t.mmcc, t.ssss);
}

} // namespace vorn
