// TFM_GESORF: a supplier quote still to be confirmed taken into a new order
// (BTR_OFFERTA): the order keeps its typed number, date and sigla and gets
// the quote's header and lines; the quote stays locked until the order is
// saved or cleared.

#include "documents/comune/griglia_righe.h"
#include "documents/fornitori/u_gesorf.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ordini/ordini_fornitori.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"

#include <QLineEdit>

namespace vorn {

std::pair<int, QDate> TFM_GESORF::Preventivo_collegato()
{
    const uint32_t r = m_ord->record_preventivo;
    Tabella &p = m_ord->Tabella_di(QStringLiteral("OFFFOR"));
    if (r == 0 || !p.IsOpen() || r > p.RecCount())
        return {0, QDate()};
    p.Go(r);
    return {int(p.GetLong("NUMERO")), p.GetDate("DATA")};
}

void TFM_GESORF::BTR_OFFERTAClick()
{
    Ordine_fornitore &o = *m_ord;
    if (Caricato || !o.Aperto() || !PN_PREVENTIVO->isEnabled())
        return;
    // What is typed so far: the number, date and sigla survive the pick-up,
    // the supplier chooses the quotes offered.
    Leggi_testata();
    DBG_ORD->attachTable(nullptr);
    const bool preso = Scegli_offerta(
        o, [this](const QString &testo) { SB_INFO->setPanelText(0, testo.isEmpty() ? Testo_documento : testo); });
    if (preso && o.record_preventivo == 0) {
        // The quote's supplier is missing: the order was cleared.
        Azzera_variabili(true);
        return;
    }
    if (!preso) {
        DBG_ORD->attachTable(&o.Buffer());
        const auto [numero, data] = Preventivo_collegato();
        if (numero > 0)
            AE_OFFNUM->setValue(numero);
        else
            AE_OFFNUM->clear();
        ME_OFFDAT->setDate(data);
        AE_OFFNUM->setFocus();
        return;
    }
    Mostra_offerta();
}

void TFM_GESORF::Mostra_offerta()
{
    Ordine_fornitore &o = *m_ord;
    const Testata_ordine_fornitore &t = o.testata;
    SB_INFO->setPanelText(0, QStringLiteral(" Caricamento Preventivo in corso ..."));
    if (t.numero > 0)
        AE_NUMERO->setValue(t.numero);
    else
        AE_NUMERO->clear();
    ME_DATA->setDate(t.data);
    ED_SIGLA->setText(t.sigla);
    // What the quote does not have stays empty.
    for (QLineEdit *e : std::initializer_list<QLineEdit *>{ED_NOTE, ED_NOTECON, AE_ACCONTO})
        e->clear();
    for (ui::DateEdit *d : {ME_DATACON, ME_DATAULT, ME_DATAEFF})
        d->setDate(QDate());
    Tabella &f = o.Tabella_di(QStringLiteral("FORNITOR"));
    f.Refresh();
    f.SetOrder(1);
    if (f.Seek(Numero_con_spazi(t.mmcc, 4) + Numero_con_spazi(t.ssss, 4)))
        dati_fornitore(f.RecNo(), false);
    Mostra_pagamento(t.pagamento);
    if (pagamento == 0 && t.pagamento != 0) {
        AE_PAGAMENTO->setValue(t.pagamento);
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo di Pagamento inesistente"));
    }
    // The quote's payment discount, not the terms'.
    if (t.scontopag != 0)
        AE_SCONTOPAG->setValue(t.scontopag);
    else
        AE_SCONTOPAG->clear();
    commessa = 0;
    if (t.commessa != 0) {
        Prendi_commessa(t.commessa);
        AE_COMMESSA->setValue(t.commessa);
    } else {
        AE_COMMESSA->clear();
    }
    ED_CORTESE->setText(t.cortese);
    ED_NSRIF->setText(t.nsrif);
    ED_VSRIF->setText(t.vsrif);
    ED_ESENZIONE->setText(t.esenzione);
    Mostra_esenzione();
    AE_OFFNUM->setValue(t.offnum);
    ME_OFFDAT->setDate(t.offdat);
    // The copied lines into the running totals.
    Tabella &b = o.Buffer();
    o.correnti = {};
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        o.Importo_dettaglio('+');
    }
    DBG_ORD->attachTable(&b);
    Aggiorna_totali();
    Mostra_stato();
    SB_INFO->setPanelText(0, Testo_documento);
    Focus(QStringLiteral("ED_CORTESE"));
}

} // namespace vorn
