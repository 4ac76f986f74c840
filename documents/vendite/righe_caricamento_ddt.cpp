// The transport document's " F12 - Preventivi": the lines of a quote of
// the customer through the shared quote import, the quote's conditions
// taken by an empty document or compared with the header.

#include "documents/comune/griglia_righe.h"
#include "documents/comune/strumenti_righe.h"
#include "documents/vendite/u_gesddt.h"
#include "lib/archivi/archivi.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/prelievo_ordini.h"
#include "lib/registrazioni/righe_caricamento.h"
#include "lib/vendite/ddt_documento.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QLineEdit>

namespace vorn {

void TFM_GESDDT::Crea_preventivi()
{
    TB_OFFERTE = Aggiungi_pulsante(QStringLiteral(" F12 - Preventivi"), QStringLiteral("TB_OFFERTE"));
    TB_OFFERTE->setToolTip(QStringLiteral("F12 - Preleva Preventivi"));
    TB_OFFERTE->setVisible(false);
    QObject::connect(TB_OFFERTE, &QAbstractButton::clicked, this, [this] { TB_OFFERTEClick(); });
    // The handler already installed is copied and called after the button's own rule, so this
    // wrapper adds to the page change instead of replacing it. A later wrapper has to keep the
    // same chain.
    auto cambiata = PC_DOCUMENTO->onChanged;
    PC_DOCUMENTO->onChanged = [this, cambiata](QWidget *pagina) {
        // With the article costs: a customer document that takes articles.
        TB_OFFERTE->setVisible(pagina == TS_CORPO && m_doc->causale.cli_for == u"C" &&
                               m_doc->causale.tipi_riga.contains(u'A'));
        if (cambiata)
            cambiata(pagina);
    };
}

Testata_confronto TFM_GESDDT::Testata_per_confronto() const
{
    // The values come from the controls, so edits not yet copied into m.testata count in the
    // comparison. The destination is three texts joined with no separator: "Deposito ", "via Po 1"
    // and an empty town give "DEPOSITOVIA PO 1", and the side it is compared with must be built
    // the same way.
    Testata_confronto t;
    t.pagamento = int(AE_PAGAMENTO->value());
    t.agente = int(AE_CODAGE->value());
    t.scontopag = AE_SCONTOPAG->value();
    t.sconto1 = AE_SCONTO1->value();
    t.sconto2 = AE_SCONTO2->value();
    t.provage = AE_PROVAGE->value();
    t.commessa = int(AE_COMMESSA->value());
    t.destinazione = ED_DESTINATAR->text().trimmed().toUpper() + ED_CONS_INDIR->text().trimmed().toUpper() +
                     ED_CONS_LOCAL->text().trimmed().toUpper();
    return t;
}

void TFM_GESDDT::TB_OFFERTEClick()
{
    Documento_trasporto &m = *m_doc;
    // F12 reaches this method without going through the button, so the conditions that show the
    // button are tested again here. An open cell editor stops it too, because the import takes the
    // table away from the grid.
    if (DBG_BOL->editorOpen() || Pagina_laterale || !Nel_corpo() || TB_OFFERTE->isHidden() ||
        m.causale.cli_for != u"C" || m.Sola_lettura())
        return;
    const QString nome = File_opzioni("M_GESDDT.ini", "GesDDT.ini", true);
    IniFile ini;
    // Without a readable options file ini stays empty, and attiva answers false for both options.
    if (nome.isEmpty() || !ini.load(nome.toStdString()))
        ini = IniFile();
    auto attiva = [&](const char *chiave) {
        return ini.readString(QStringLiteral("ATTIVA"), QString::fromLatin1(chiave)).trimmed() == u"1";
    };
    Leggi_testata();
    Tabella preventi(QStringLiteral("PREVENTI"));
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Preventivi in corso ..."));
    ui::BusyCursor attesa;
    // The three refusals and the normal end run this lambda: PREVENTI is unlocked and closed, the
    // line panel is switched on and the status text comes back. A new early return has to call it
    // too.
    const auto fine = [&] {
        if (preventi.IsOpen()) {
            preventi.Unlock(0);
            preventi.Close();
        }
        Pannello_riga_attivo = true;
        SB_INFO->setPanelText(0, Testo_stato);
    };
    const bool offcon = attiva("OFFCON");
    // The list opens under the form's own status text.
    const uint32_t scelto = Preventivo_scelto(preventi, m, m.testata.mmcc, m.testata.ssss, offcon,
                                              [this] { SB_INFO->setPanelText(0, Testo_stato); });
    if (scelto == 0) {
        fine();
        return;
    }
    SB_INFO->setPanelText(0, QStringLiteral(" Caricamento Preventivo in corso ..."));
    if (!Testata_caricamento_esistente(preventi, m.Tabella_di(QStringLiteral("CONDPAG")),
                                       m.Tabella_di(QStringLiteral("AGENTI")), QStringLiteral("del Preventivo"))) {
        fine();
        return;
    }
    preventi.Go(scelto);
    if (m.Buffer().RecCount() > 0) {
        const Testata_confronto t = Testata_per_confronto();
        if (!Confronta_testata_documento(preventi, t, QStringLiteral("Selezione Preventivo"))) {
            fine();
            return;
        }
    } else {
        Applica_testata_ordine(preventi);
        ED_REFERENTE->clear();
        // The conditions just written to the controls are copied into m.testata, so that header
        // and controls agree when the lines come in.
        Leggi_testata();
    }
    preventi.Go(scelto);
    const int numero = preventi.GetInteger("NUMERO");
    const QDate data = preventi.GetDate("DATA");
    Stato_prelievo s = Stato_prelievi();
    s.lotto_da_preventivo = attiva("LOTTODAPREVENTIVO");
    Pannello_riga_attivo = false;
    // The grid is detached while the import writes to the buffer it shows, then attached and
    // reloaded once. The totals follow because the new lines change them.
    DBG_BOL->attachTable(nullptr);
    Preleva_righe_preventivo(*Prelievo_ddt(m, s), s, numero, data);
    DBG_BOL->attachTable(&m.Buffer());
    DBG_BOL->reload();
    Aggiorna_totali();
    if (offcon)
        Conferma_stato_preventivo(preventi, scelto);
    fine();
}

} // namespace vorn
