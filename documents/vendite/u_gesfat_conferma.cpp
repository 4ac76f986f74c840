// TFM_GESFAT: the confirming half. F10 hands the invoice on screen to
// Conferma_fattura and F3 deletes the loaded one; the form only reads its
// fields, runs the questions of the form and restores itself after a
// refusal.

#include "documents/vendite/gesfat_caricamenti.h"
#include "documents/vendite/gesfat_fonti.h"
#include "documents/vendite/u_gesfat.h"
#include "documents/vendite/u_gesfat_pagine.h"

#include "documents/comune/griglia_righe.h"
#include "lib/anagrafiche/scheda_anagrafica.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/controlli_personalizzati.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/fattura_registrazione.h"
#include "lib/vendite/righe_caricamento_fattura.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"

#include <QDir>

#include <optional>

namespace vorn {

namespace {
}

Conferma_fattura &TFM_GESFAT::Conferma()
{
    if (!m_conferma) {
        m_conferma = std::make_unique<Conferma_fattura>(*m_doc);
        m_conferma->controlli_personalizzati = [this] {
            return Controlli_personalizzati(this, QStringLiteral("M_GESFAT"), QStringLiteral("CONTROLLI"));
        };
        m_conferma->riapri = [this] {
            if (m_doc->Riapri_archivi())
                return true;
            Domanda_uscita_attiva = false;
            close();
            return false;
        };
        m_conferma->avanzamento = [this](const QString &testo) { SB_INFO->setPanelText(1, testo); };
        m_conferma->stato = [this](const QString &testo) { SB_INFO->setPanelText(0, testo); };
        m_conferma->informazioni_cliente = [this](uint32_t record) {
            return Informazioni_cliente_fornitore(m_doc->Tabella_di(QStringLiteral("CLIENTI")), int(record), true,
                                                  false);
        };
    }
    return *m_conferma;
}

void TFM_GESFAT::Salva()
{
    Documento_fattura &m = *m_doc;
    Conferma_fattura &cf = Conferma();
    if (!TB_CONF->isEnabled())
        return;
    // A user who may not change stored invoices is stopped before anything
    // of the save begins.
    if (m.Caricato() && cf.opzioni.salva_negato) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nUtente non abilitato alla modifica di un documento."));
        return;
    }
    if (!Vai_al_corpo(false))
        return;
    dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    Leggi_testata();
    cf.codici_a_video = Conferma_fattura::Codici_testata{
        int(AE_CODCAUSA->value()), int(AE_MMCC->value()), int(AE_SSSS->value()),
        AE_PAGAMENTO->isEnabled() || m.Sola_lettura() ? int(AE_PAGAMENTO->value()) : 0};
    m_fonti->Prima_del_salvataggio(cf);
    const uint32_t resto = m_fonti->Resto_da_proporre();
    TB_TASTI->setEnabled(false);
    TB_CONF->setEnabled(false);
    TB_EMAIL->setEnabled(false);
    // The hourglass through the save; keys and clicks on the form meanwhile
    // are lost (questions and messages are answered as always).
    std::optional<ui::LongOperation> attesa(std::in_place, QString(), SB_INFO, true);
    Area_xml_pdf_pronta();
    DBG_FAT->attachTable(nullptr);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica documento in corso ..."));
    // The orders stay locked through the save: it writes them on the
    // form's own order table.
    cf.testate_ordini = &m_caricamenti->Ordini().Testate();
    if (!cf.Salva()) {
        attesa.reset();
        m_fonti->Salvataggio_rifiutato();
        DBG_FAT->attachTable(&m.Buffer());
        SB_INFO->setPanelText(0, Testo_stato);
        SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
        TB_TASTI->setEnabled(true);
        TB_CONF->setEnabled(true);
        TB_EMAIL->setEnabled(true);
        // The stamp duty the check set stays on screen.
        CB_BOLLO_VIR->setCurrentIndex(m.testata.bollo_vir);
        AE_BOLLO_IMP->setValue(m.testata.bollo_imp);
        if (!cf.campo_errore.isEmpty())
            Focus(cf.campo_errore);
        return;
    }
    // The tables could not be opened again: the form is closed.
    if (!m.Aperto())
        return;
    Registrato(m.causale.tipo == u"N"   ? QStringLiteral("Nota di credito")
               : m.causale.tipo == u"D" ? QStringLiteral("Nota di debito")
                                        : QStringLiteral("Fattura"),
               m.testata.numero, m.testata.data, true);
    SB_INFO->setPanelText(0, QStringLiteral(" pulizia dati ..."));
    Azzera_variabili(true);
    attesa.reset();
    // A used vehicle invoiced alone: the contract's fees and accessories
    // follow in a second invoice.
    if (resto > 0)
        m_fonti->Proponi_resto(resto);
}

void TFM_GESFAT::Elimina()
{
    Documento_fattura &m = *m_doc;
    Conferma_fattura &cf = Conferma();
    if (!Caricato)
        return;
    TB_TASTI->setEnabled(false);
    PC_DOCUMENTO->setCurrentPage(TS_DATI);
    dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
    auto ferma = [&] {
        TB_TASTI->setEnabled(true);
        Focus(cf.campo_errore.isEmpty() ? QStringLiteral("ED_SIGLA") : cf.campo_errore);
    };
    // A locked document or a dropped sign-in leaves the focus where it was.
    if (!cf.Prepara_eliminazione()) {
        TB_TASTI->setEnabled(true);
        if (!cf.campo_errore.isEmpty())
            Focus(cf.campo_errore);
        return;
    }
    const bool scarico =
        cf.opzioni.causale_scarico > 0 && (m.causale.tipo == u"A" || m.causale.tipo == u"F") &&
        Chiedi_conferma(
            QStringLiteral("ATTENZIONE !\n\nGenerare dopo l'eliminazione un movimento di scarico magazzino ?"),
            QStringLiteral(" Elimina "), 292) == Si;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nEliminazione Documento\n\nConfermi ?"),
                        QStringLiteral(" Elimina "), 292) != Si) {
        cf.campo_errore.clear();
        return ferma();
    }
    DBG_FAT->attachTable(nullptr);
    SB_INFO->setPanelText(0, QStringLiteral(" Eliminazione Documento in corso"));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere"));
    cf.testate_ordini = &m_caricamenti->Ordini().Testate();
    bool eliminato = false;
    {
        ui::BusyCursor attesa;
        eliminato = cf.Elimina(scarico);
        if (eliminato)
            m_file->Elimina_allegati_documento();
    }
    if (!eliminato) {
        DBG_FAT->attachTable(&m.Buffer());
        SB_INFO->setPanelText(0, Testo_stato);
        return ferma();
    }
    // The tables could not be opened again: the form is closed.
    if (!m.Aperto())
        return;
    Azzera_variabili(true);
    TB_TASTI->setEnabled(true);
}

} // namespace vorn
