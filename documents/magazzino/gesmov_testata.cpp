// The party labels of the stock-movement header, and the customer a
// fidelity card brings to a movement without customer.

#include "documents/comune/griglia_righe.h"
#include "documents/magazzino/u_gesmov.h"
#include "lib/anagrafiche/scheda_anagrafica.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/carte_fedelta.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste_documenti.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "lib/registrazioni/officina_movimento.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"

#include <QLabel>

#include <optional>

namespace vorn {

// All three labels come from one set of texts, so they change together. The callers here hand over
// a customer table already placed on the partner's record; nothing in this method moves it.
void TFM_GESMOV::Mostra_partner(const Tabella &conti, bool cliente)
{
    const Testi_partner t = Testi_partner_documento(conti, cliente);
    LB_D_CLIFOR->setText(t.nome);
    LB_D_INDIRIZZO->setText(t.indirizzo);
    LB_D_TELEFONI->setText(t.telefoni);
}

// Shows the card's customer without repricing: only the labels and the exempt flag change, while
// list and discounts stay as they are, unlike in Cliente_della_carta. The code is trimmed and put
// in upper case before the lookup. A card not found, or one lacking either half of the customer
// code, leaves the header as it was.
void TFM_GESMOV::Mostra_cliente_carta(const QString &codice)
{
    Movimento_magazzino &m = *m_mov;
    int mmcc = 0, ssss = 0;
    if (Trova_carta_fedelta(codice.trimmed().toUpper(), mmcc, ssss, &m.Tabella_di(QStringLiteral("CLICARD"))) == 0 ||
        mmcc <= 0 || ssss <= 0)
        return;
    Tabella &clienti = m.Tabella_di(QStringLiteral("CLIENTI"));
    // Order 1 is searched with both halves of the customer code, each written to width 4 and
    // joined into one key. A miss leaves labels and flag untouched.
    clienti.SetOrder(1);
    if (!clienti.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)))
        return;
    Mostra_partner(clienti, true);
    // FieldNum tells whether the table has NOTE2 at all; without it the customer counts as not
    // exempt. The two dashes may stand anywhere in the note.
    m.testata.cliente_esente =
        clienti.FieldNum("NOTE2") > 0 && clienti.GetString("NOTE2").contains(QStringLiteral("--"));
}

// Two marks in NOTE2 decide here. A note that is just ** once trimmed refuses the customer, and
// the return comes before labels, flag, list or discounts change. A note such as "** --" is not
// refused, because the comparison is with the whole text, but it does set the exempt flag.
void TFM_GESMOV::Cliente_della_carta(const Tabella &clienti)
{
    Testata_movimento &t = m_mov->testata;
    // A field the table lacks reads as empty text, so neither mark is found and the customer is
    // taken as an ordinary one.
    const auto campo = [&](const char *nome) {
        return clienti.FieldNum(nome) > 0 ? clienti.GetString(nome) : QString();
    };
    if (campo("NOTE2").trimmed() == u"**") {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nPer il cliente non è possibile emettere nuovi documenti\no "
                                        "applicare listini e sconti."));
        return;
    }
    Mostra_partner(clienti, true);
    t.cliente_esente = campo("NOTE2").contains(QStringLiteral("--"));
    // His price list and discounts, the codes of the movement unchanged.
    Listino_e_sconti_cliente(clienti);
}

void TFM_GESMOV::Listino_e_sconti_cliente(const Tabella &clienti)
{
    const int listino = clienti.FieldNum("LISTINO") > 0 ? clienti.GetInteger("LISTINO") : 0;
    // Lists run from 1 to 30 and the combo from 0 to 29: list 5 selects index 4, while 0, 31 or a
    // missing field selects index 0, the first list.
    CB_LISTINO->setCurrentIndex(listino >= 1 && listino <= 30 ? listino - 1 : 0);
    for (auto [edit, nome] : {std::pair{AE_SCONTO1, "SCONTO_1"}, std::pair{AE_SCONTO2, "SCONTO_2"}}) {
        const double sconto = clienti.FieldNum(nome) > 0 ? clienti.GetDouble(nome) : 0;
        // A zero discount empties the edit instead of showing a 0.
        if (sconto == 0)
            edit->clear();
        else
            edit->setValue(sconto);
    }
    // Called directly so that the lines are repriced once the discounts are in their edits. Should
    // the list already be in force, the call ends at its first test, so a second run for the same
    // list does no harm.
    CB_LISTINOChange();
}

void TFM_GESMOV::CB_LISTINOChange()
{
    Movimento_magazzino &m = *m_mov;
    const int nuovo = CB_LISTINO->currentIndex() + 1;
    const QString &k = m.causale.tipo;
    // Repricing needs an open movement with lines, a causal of type S, V or J, and a list that
    // really differs. In the other cases just the number is recorded, and lines added later find
    // it in the header.
    if (!m.Aperto() || m.Buffer().RecCount() == 0 || !(k == u"S" || k == u"V" || k == u"J") ||
        nuovo == m.testata.listino) {
        m.testata.listino = nuovo;
        return;
    }
    Tabella &b = m.Buffer();
    const QString stato = SB_INFO->panelText(0);
    SB_INFO->setPanelText(0, QStringLiteral(" Variazione da Listino in corso ..."));
    const uint32_t righe = b.RecCount();
    ui::BusyCursor attesa;
    // Lines taken from orders keep their prices. A line whose article is no
    // longer found keeps its price too and is not counted as changed.
    Cambia_listino_cliente(
        b, m.testata.listino, nuovo,
        [&] {
            // The line leaves the totals with its old amount and returns with the new one. The
            // subtraction must come first, because Calcola_importo_riga changes the amount in
            // between. The outcome of the article lookup is held in ok until the end, so a line
            // whose article is missing is added back as well.
            m.Importo_dettaglio('-');
            const bool ok = m.Dati_articolo_riga(false);
            m.Calcola_importo_riga();
            m.Importo_dettaglio('+');
            return ok;
        },
        [&] { return b.GetInteger("ORDINE") != 0; },
        QStringLiteral("ATTENZIONE !\n\nNel selezionare un Listino diverso, non è presente\nalcun Articolo soggetto "
                       "alla variazione del Prezzo,\n% di Sconto e/o Provvigione.\n\nRicordiamo che i valori "
                       "impostati su Articoli da Ordine\nnon possono essere variati in automatico."),
        Domanda_listino_cliente(),
        [&](uint32_t i) {
            SB_INFO->setPanelText(1, QStringLiteral(" Dettaglio ") + QString::number(i) + QStringLiteral(" di ") +
                                         QString::number(righe));
        });
    // Recorded only now, since the call above needs the old list beside the new one.
    m.testata.listino = nuovo;
    SB_INFO->setPanelText(0, stato);
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    DBG_MOV->reload();
    Aggiorna_dettaglio();
    Aggiorna_totali();
}

// Causal kind S leads to the workshop sheets and T to the coupons; other kinds do nothing. The 0
// means that no number was typed, so both methods go straight to their list.
void TFM_GESMOV::BTR_OFFICINAClick()
{
    if (Caricato || !AE_N_LAVOFFIC->isEnabled())
        return;
    if (m_mov->causale.officina == u"S")
        Scegli_scheda_officina(0);
    else if (m_mov->causale.officina == u"T")
        Scegli_tagliando(0);
}

void TFM_GESMOV::Scegli_scheda_officina(int numero)
{
    // The sheet taken before stays remembered until another is taken in:
    // its lines are in the buffer, and a save must close it.
    Movimento_magazzino &m = *m_mov;
    Tabella &o = m.Tabella_di(QStringLiteral("OFFICINA"));
    o.Refresh();
    // The open sheet with that number, else the list of the open ones.
    uint32_t scheda = 0;
    if (numero > 0) {
        o.SetOrder(1);
        // With soft seek a missing number leaves the table on the next key, where the loop's test
        // on NUMERO ends the search at once. It is switched off again right after, so that later
        // seeks on this table are exact.
        o.SetSoftSeek(true);
        o.Seek(Numero_con_spazi(numero, 6));
        o.SetSoftSeek(false);
        // Several records may carry the same number: the loop passes over those in state F and
        // keeps the first other one. The record number is stored before Skip moves on.
        for (; !o.Eof() && o.GetLong("NUMERO") == numero && scheda == 0; o.Skip(1))
            if (o.GetTrimString("STATO").toUpper() != u"F")
                scheda = o.RecNo();
    }
    if (scheda == 0) {
        const QString stato = SB_INFO->panelText(0);
        SB_INFO->setPanelText(0, QStringLiteral(" Verifica schede in corso ..."));
        o.Refresh();
        SB_INFO->setPanelText(0, stato);
        Tabella &clienti = m.Tabella_di(QStringLiteral("CLIENTI"));
        const int scelta = Apri_lista_schede_aperte(o, &clienti);
        // The customer table back on the partner the list moved it from.
        if (m.testata.mmcc > 0 && m.testata.ssss > 0) {
            clienti.SetOrder(1);
            clienti.Seek(Numero_con_spazi(m.testata.mmcc, 4) + Numero_con_spazi(m.testata.ssss, 4));
        }
        // The choice is a record number, not a sheet number. The state is read again from the
        // table, and here only an empty state or A will do, a narrower test than for a typed
        // number.
        if (scelta > 0) {
            o.Go(uint32_t(scelta));
            const QString s = o.GetTrimString("STATO").toUpper();
            if (o.GetLong("NUMERO") > 0 && (s.isEmpty() || s == u"A"))
                scheda = uint32_t(scelta);
        }
    }
    if (scheda == 0) {
        AE_N_LAVOFFIC->clear();
        m.testata.n_lavoffic = 0;
        AE_N_LAVOFFIC->setFocus();
        return;
    }
    Prendi_scheda_officina(scheda);
}

// Loads a sheet whose causal is already known, without asking the user. Prendi_scheda_officina
// returns nothing, so success is read from the header: it sets n_lavoffic to 0 when it refuses or
// finds no lines.
bool TFM_GESMOV::Carica_scheda_officina(int causale, uint32_t scheda)
{
    if (Caricato)
        return false;
    // A new movement under the sheet's causal.
    Azzera_variabili(true);
    if (!Dati_causale(causale, true) || m_mov->causale.codice != causale || m_mov->causale.officina != u"S")
        return false;
    // Must precede the call below, which refuses the sheet when the edit and the loaded causal
    // differ.
    AE_CAUSALE->setValue(causale);
    Prendi_scheda_officina(scheda);
    return m_mov->testata.n_lavoffic > 0;
}

void TFM_GESMOV::Prendi_scheda_officina(uint32_t scheda)
{
    Movimento_magazzino &m = *m_mov;
    // The causal in force must be the one shown in the edit. A code typed but not yet applied is
    // refused, or the sheet would be loaded under another causal.
    if (m.causale.codice <= 0 || m.causale.codice != int(AE_CAUSALE->value())) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nInserire la Causale prima di selezionare una Scheda Officina."));
        AE_N_LAVOFFIC->clear();
        m.testata.n_lavoffic = 0;
        AE_CAUSALE->setFocus();
        return;
    }
    // From here on the grid is detached from the buffer, so the paths below have to reach
    // attachTable again. On a failed causal the grid was never detached.
    if (!Riapplica_causale())
        return;
    const QString stato = SB_INFO->panelText(0);
    SB_INFO->setPanelText(0, QStringLiteral(" Caricamento Scheda in corso ..."));
    int righe = 0;
    {
        const ui::BusyCursor attesa;
        righe = Carica_dati_officina(m, scheda, Stato_prelievi());
    }
    SB_INFO->setPanelText(0, stato);
    if (righe > 0) {
        // A reference to the live header, not a copy: the discounts read after Dati_CliFor are
        // those the header holds at that moment.
        const Testata_movimento &t = m.testata;
        AE_N_LAVOFFIC->setValue(t.n_lavoffic);
        AE_MMCC->setValue(t.mmcc);
        AE_SSSS->setValue(t.ssss);
        Dati_CliFor(false);
        AE_SCONTO1->setValue(t.sconto1);
        AE_SCONTO2->setValue(t.sconto2);
        AE_SCONTOPAG->setValue(t.scontopag);
        Mostra_listino();
        // The depot number is the combo index itself, 0 to 32, with no shift as for the price
        // list.
        if (CB_DEP_ESCE->isEnabled() && t.dep_esce >= 0 && t.dep_esce <= 32)
            CB_DEP_ESCE->setCurrentIndex(t.dep_esce);
        m.Calcola_totali();
        Aggiorna_dettaglio();
        AE_N_LAVOFFIC->setFocus();
    } else {
        AE_N_LAVOFFIC->clear();
        m.testata.n_lavoffic = 0;
    }
    DBG_MOV->attachTable(&m.Buffer());
    // A causal code of 0 after loading means there is no movement to go on with, so the form
    // starts anew.
    if (m.causale.codice == 0)
        Azzera_variabili(true);
    else
        Aggiorna_totali();
}

void TFM_GESMOV::Mostra_listino()
{
    // A list outside 1 to 30 is the first, shown and in force.
    int &listino = m_mov->testata.listino;
    // The reference writes the correction back to the header: a list of 0 becomes 1 there and
    // index 0 in the combo.
    if (listino < 1 || listino > 30)
        listino = 1;
    CB_LISTINO->setCurrentIndex(listino - 1);
}

bool TFM_GESMOV::Riapplica_causale()
{
    // Applied again as typed: the form starts anew but for number and date,
    // so the lines and header entries typed so far are dropped.
    if (!Dati_causale(m_mov->causale.codice, true))
        return false;
    // The grid lets go of the buffer while the caller refills it; the caller must attach it again.
    DBG_MOV->attachTable(nullptr);
    return true;
}

void TFM_GESMOV::Scegli_tagliando(int numero)
{
    Movimento_magazzino &m = *m_mov;
    Tabella &g = m.Tabella_di(QStringLiteral("TAGLIAND"));
    // The first letter of the state must be I, T, P or L. The test for an empty state is needed
    // because contains() is true for an empty string.
    const auto selezionabile = [&] {
        const QString stato = g.GetTrimString("STATO").toUpper();
        return !stato.isEmpty() && QStringLiteral("ITPL").contains(stato.left(1));
    };
    const auto nessuno = [&] {
        AE_N_LAVOFFIC->clear();
        m.testata.n_lavoffic = 0;
        AE_N_LAVOFFIC->setFocus();
    };
    // A typed coupon that may be taken, else the list.
    int record = numero > 0 ? Trova_tagliando(numero, &g, true) : 0;
    // A typed coupon that cannot be taken falls through to the list without a message; the warning
    // below is for a choice made in the list.
    if (record > 0) {
        g.Go(uint32_t(record));
        if (!selezionabile())
            record = 0;
    }
    if (record <= 0) {
        record = Lista_tagliandi(g, &m.Tabella_di(QStringLiteral("CLIENTI")));
        if (record > 0) {
            g.Go(uint32_t(record));
            if (!selezionabile()) {
                Mostra_messaggio(
                    QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare tagliandi già Ritirati o Annullati."));
                g.Unlock(0);
                nessuno();
                return;
            }
        }
    }
    if (record <= 0) {
        nessuno();
        return;
    }
    const int causale = m.causale.codice;
    if (causale <= 0 || causale != int(AE_CAUSALE->value())) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nInserire la Causale prima di selezionare un tagliando."));
        AE_N_LAVOFFIC->clear();
        m.testata.n_lavoffic = 0;
        AE_CAUSALE->setFocus();
        return;
    }
    if (!Riapplica_causale())
        return;
    const QString stato = SB_INFO->panelText(0);
    // The hourglass once the coupon is held.
    std::optional<ui::BusyCursor> attesa;
    const int righe = Carica_dati_tagliando(m, g, uint32_t(record), Stato_prelievi(), [this, &attesa] {
        attesa.emplace();
        SB_INFO->setPanelText(0, QStringLiteral(" Caricamento Tagliando in corso ..."));
    });
    attesa.reset();
    SB_INFO->setPanelText(0, stato);
    // Without lines the grid gets its buffer back first. nessuno() comes last, so the focus ends
    // on the number edit, ready for another try.
    if (righe <= 0) {
        DBG_MOV->attachTable(&m.Buffer());
        if (m.causale.codice == 0) {
            Azzera_variabili(true);
            return;
        }
        Aggiorna_totali();
        nessuno();
        return;
    }
    // Keeps the table record, not the coupon number, and only after a successful load.
    m.testata.record_scheda = uint32_t(record);
    AE_N_LAVOFFIC->setValue(m.testata.n_lavoffic);
    if (m.causale.cli_for == u"C") {
        AE_MMCC->setValue(m.testata.mmcc);
        AE_SSSS->setValue(m.testata.ssss);
        Dati_CliFor(false);
    }
    Mostra_listino();
    m.Calcola_totali();
    Aggiorna_dettaglio();
    DBG_MOV->attachTable(&m.Buffer());
    Aggiorna_totali();
    AE_N_LAVOFFIC->setFocus();
}

} // namespace vorn
