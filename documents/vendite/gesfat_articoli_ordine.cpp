// " Articoli in ordine" of the invoice: the shared page over _ARTXOR1 on the
// order tables of the loading tools; the orders taken join their list of
// locked orders and stay locked until the invoice is saved or reset.

#include "documents/comune/articoli_ordini_aperti.h"
#include "documents/comune/griglia_righe.h"
#include "documents/vendite/gesfat_caricamenti.h"
#include "documents/vendite/gesfat_cliente.h"
#include "documents/vendite/u_gesfat.h"
#include "documents/vendite/u_gesfat_pagine.h"
#include "lib/archivi/archivi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/registrazioni/base/disponibilita.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/base/ordini_movimento.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/prelievo_ordini.h"
#include "lib/vendite/righe_caricamento_fattura.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QPushButton>

namespace vorn {

// Reads the controls at the moment of the call, so a pick-up follows a date or deposit changed
// since the page was built. A disabled deposit box counts as 0, whatever index it still shows.
// Caricamenti_fattura::Stato builds the same structure with novalori and lotto_da_preventivo as
// well; here those two keep their defaults.
Stato_prelievo TFM_GESFAT::Stato_prelievi() const
{
    Stato_prelievo s;
    s.controllo_giacenza = Controllo_giacenza;
    s.deposito = CB_DEPUSCITA->isEnabled() ? CB_DEPUSCITA->currentIndex() : 0;
    s.data = ME_DATA->date();
    return s;
}

QString TFM_GESFAT::Ordini_prelevati() const
{
    return m_caricamenti->Ordini_bloccati;
}

// The hooks below run when the page calls them, not here, so m_caricamenti and m_doc are looked up
// at each use and must exist by then.
void TFM_GESFAT::Crea_pagina_articoli_ordine()
{
    TB_ARTINORD = Aggiungi_pulsante(QStringLiteral(" Articoli in ordine"), QStringLiteral("TB_ARTINORD"));
    TB_ARTINORD->setToolTip(QStringLiteral("Seleziona tutti gli articoli in ordine con qtà residua"));
    TB_ARTINORD->setVisible(false);
    QObject::connect(TB_ARTINORD, &QAbstractButton::clicked, this, [this] { TB_ARTINORDClick(); });

    Legami_articoli_ordine l;
    l.documento = [this] { return Prelievo_fattura(*m_doc, Stato_prelievi()); };
    // The tables come from the same Ordini_fattura that the F5 page uses, so both pages take and
    // release their locks on one set of open tables.
    l.ordini = [this] {
        Ordini_fattura &o = m_caricamenti->Ordini();
        return Tabelle_ordine{o.Testate(), o.Righe(), true};
    };
    l.depositi = [this] { return &m_caricamenti->Ordini().Depositi(); };
    // An empty list keeps the orders it locked until the invoice is reset.
    l.tieni_bloccati = true;
    l.stato = [this] { return Stato_prelievi(); };
    // Returned by reference: the page adds its entries straight into the list that Azzera clears
    // and Riprendi_ordini reads. A copy would lose them.
    l.ordini_presi = [this]() -> QString & { return m_caricamenti->Ordini_bloccati; };
    // Orders already on the invoice's lines, however they came there.
    l.ordini_esclusi = [this] {
        QString elenco;
        Tabella &b = m_doc->Buffer();
        // Records count from 1. Rows with orders 12, 0 and 12 give two entries for 12, as
        // duplicates are not removed; a deleted row adds none. The scan moves the buffer's current
        // record.
        for (uint32_t r = 1; r <= b.RecCount(); ++r) {
            b.Go(r);
            if (!b.IsDeleted() && b.GetInteger("ORDINE") > 0)
                elenco += Voce_ordine_preso(b.GetInteger("ORDINE"), b.GetDate("DATAORD"), 0);
        }
        return elenco;
    };
    l.mmcc = [this] { return int(AE_MMCC->value()); };
    l.ssss = [this] { return int(AE_SSSS->value()); };
    l.lotto_da_ordine = [] {
        // Read from the file at each call, unlike the F5 page's flag, which Leggi_opzioni sets. A
        // file that is absent or does not load means no.
        const QString file = File_opzioni("M_GESFAT.ini", "GesFAT.ini", true);
        IniFile ini;
        return !file.isEmpty() && ini.load(file.toStdString()) &&
               ini.readString(QStringLiteral("ATTIVA"), QStringLiteral("LOTTODAORDINE")).trimmed() == u"1";
    };
    // The invoice's own check of a line: the stock, not the deposit.
    l.disponibile = [this](uint32_t articolo, double qta) {
        Tabella &articoli = m_doc->Tabella_di(QStringLiteral("ARTICOLI"));
        Parametri_disponibilita p{.record_articolo = articolo,
                                  .segno = m_doc->causale.giacenza,
                                  .tipo_documento = m_doc->causale.tipo,
                                  .quantita = qta,
                                  .data = Data_testo(ME_DATA->date()),
                                  .controllo = Controllo_giacenza};
        const bool ok = Controllo_disponibilita(articoli, m_doc->Tabella_di(QStringLiteral("TAB_MAG")), p);
        // ARTICOLI is the document's shared table, so it is put back on the article asked about,
        // wherever the check left it.
        articoli.Go(articolo);
        return ok;
    };
    l.chiusa = [this] { Chiudi_pagina_articoli_ordine(); };
    // The hooks are moved into the page here; one set on l after this line would not reach it.
    m_articoli_ordine = new Pagina_articoli_ordine(QStringLiteral("_ARTXOR1"), std::move(l), SB_INFO);
    dxTS_SELEZIONE = m_articoli_ordine;
    DBG_ART = m_articoli_ordine->DBG_ART;
    m_articoli_ordine->Aggancia(PC_DOCUMENTO, Pagina_laterale);
    // The handler already installed is kept and called last, since the loading tools show and hide
    // their own buttons through the same event.
    auto cambiata = PC_DOCUMENTO->onChanged;
    PC_DOCUMENTO->onChanged = [this, cambiata](QWidget *pagina) {
        // New invoices, credit notes and self-invoices excepted.
        const QString tipo = m_doc->causale.tipo;
        // The length test matters because contains() is also true for an empty string and for a
        // run of letters such as "AR".
        TB_ARTINORD->setVisible(pagina == TS_CORPO && tipo.size() == 1 && QStringLiteral("FARDHL").contains(tipo) &&
                                !Caricato);
        if (cambiata)
            cambiata(pagina);
    };
}

void TFM_GESFAT::TB_ARTINORDClick()
{
    // The hidden button stands for the type and new-invoice conditions set on the page change, so
    // they hold for a call that does not come from the mouse too.
    if (DBG_FAT->editorOpen() || Pagina_laterale || !Nel_corpo() || m_doc->Sola_lettura() || TB_ARTINORD->isHidden())
        return;
    Leggi_testata();
    Pagina_articoli_ordine &p = *m_articoli_ordine;
    // The order tables must be open before Elenca reads them. If either step fails, the user stays
    // on the lines and no page is shown.
    if (!m_caricamenti->Ordini().Apri() || !p.Elenca())
        return;
    p.Mostra(PC_DOCUMENTO, Pagina_laterale,
             {TB_CONF, TB_EMAIL, TB_ELIMINA, TB_PULIZIA, TB_TOTALE, File_documento().TB_PRELIEVO, Cliente().TB_ABILITA,
              TB_RISTAMPA, TB_ARTINORD});
}

// The grid is attached and reloaded after the page has closed, so the rows taken from the orders
// appear, and the totals are then worked out with them.
void TFM_GESFAT::Chiudi_pagina_articoli_ordine()
{
    m_articoli_ordine->Chiudi(PC_DOCUMENTO, TS_CORPO, Pagina_laterale);
    DBG_FAT->attachTable(&m_doc->Buffer());
    DBG_FAT->reload();
    Aggiorna_totali();
    DBG_FAT->setFocus();
}

// The loading tools' reset releases the orders and clears their list.
void TFM_GESFAT::Azzera_articoli_ordine()
{
    // The pointer is tested because a reset can come before the page has been built.
    if (m_articoli_ordine)
        m_articoli_ordine->Azzera(PC_DOCUMENTO, Pagina_laterale);
}

} // namespace vorn
