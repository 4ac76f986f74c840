/*
 * Draws rows into the invoice from orders, quotes, transport documents and the board sources, and
 * adds the charge rows. Each button or key handler first checks that the lines may be changed,
 * reads the header, opens the tables it needs, and detaches the lines grid while library routines
 * fill the document's buffer; then the grid is attached again and the totals are redone. Orders
 * differ in that they pass through a page of their own, which calls back here through the hooks
 * set in the constructor and ends in Fine_righe. Ordini_bloccati and the locks in m_ordini
 * describe the same orders and have to be kept in step: a reset drops both, while a save drops the
 * locks and keeps the list, from which they are taken again.
 */
#include "documents/vendite/gesfat_caricamenti.h"

#include "documents/comune/griglia_righe.h"
#include "documents/comune/strumenti_righe.h"
#include "documents/ordini/pagina_ordini.h"
#include "documents/vendite/u_gesfat.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste_documenti.h"
#include "lib/registrazioni/base/fattura_ddt.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/base/ordini_movimento.h"
#include "lib/registrazioni/lavagna_documenti.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/prelievo_ordini.h"
#include "lib/registrazioni/righe_caricamento.h"
#include "lib/vendite/righe_caricamento_fattura.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>

namespace vorn {

namespace {
} // namespace

// The order tables object exists from the start, so Ordini() can be called at once, but its tables
// are opened later by Apri. The lambdas hold this and f, so the form must outlive them.
Caricamenti_fattura::Caricamenti_fattura(TFM_GESFAT &form) : f(form), m_ordini(std::make_unique<Ordini_fattura>())
{
    TB_ORDINI = f.Aggiungi_pulsante(QStringLiteral(" F5 - Ordini"), QStringLiteral("TB_ORDINI"));
    TB_ORDINI->setToolTip(QStringLiteral("F5 - Preleva ordini"));
    TB_OFFERTE = f.Aggiungi_pulsante(QStringLiteral(" F12 - Preventivi"), QStringLiteral("TB_OFFERTE"));
    TB_OFFERTE->setToolTip(QStringLiteral("F12 - Preleva Preventivi"));
    TB_COSTI = f.Aggiungi_pulsante(QStringLiteral(" F8 - Costo Trasporto, Cobat ...."), QStringLiteral("TB_COSTI"));
    TB_COSTI->setToolTip(
        QStringLiteral("F8 - Calcola i costi di Trasporto Forfettario, Tassa Cobat e Addizionale Piombo"));
    TB_DDT = f.Aggiungi_pulsante(QStringLiteral(" DDT"), QStringLiteral("TB_DDT"));
    TB_DDT->setToolTip(QStringLiteral("Preleva le righe dei DDT da fatturare"));
    for (ui::ToolButton *b : {TB_ORDINI, TB_OFFERTE, TB_COSTI, TB_DDT})
        b->setVisible(false);
    QObject::connect(TB_DDT, &QAbstractButton::clicked, &f, [this] { TB_DDTClick(); });
    QObject::connect(TB_ORDINI, &QAbstractButton::clicked, &f, [this] { TB_ORDINIClick(); });
    QObject::connect(TB_OFFERTE, &QAbstractButton::clicked, &f, [this] { TB_OFFERTEClick(); });
    QObject::connect(TB_COSTI, &QAbstractButton::clicked, &f, [this] { TB_COSTIClick(); });

    Legami_pagina_ordini l;
    // The order panel's rows warn of what the stock cannot serve.
    l.documento = [this] { return Prelievo_fattura(f.Documento(), *m_ordini, Stato(), true, true); };
    l.stato = [this] { return Stato(); };
    l.caricato = [this] { return f.Caricato; };
    // A reference to the member, not a copy: this page and the open-orders page write to one list.
    l.ordini_presi = [this]() -> QString & { return Ordini_bloccati; };
    l.mmcc = [this] { return f.Documento().testata.mmcc; };
    l.ssss = [this] { return f.Documento().testata.ssss; };
    l.lotto_da_ordine = [this] { return m_lotto_da_ordine; };
    l.esenzione = [this] { return f.ED_ESEIVA->text().trimmed().toUpper(); };
    l.stato_uscita = [this] { return f.Testo_stato; };
    l.accetta_testata = [this](Tabella &o, bool primo) {
        if (!Testata_esistente(o, "dell'Ordine"))
            return false;
        // The invoice keeps its price list, the order its prices.
        const int listino = f.CB_LISTINO->currentIndex() + 1;
        // The box index starts at 0 and the stored list number at 1: index 1 is list 2, so an
        // order with LISTINO 2 raises no question and one with 3 does. Any answer but yes refuses
        // the order.
        if (o.GetInteger("LISTINO") != listino &&
            Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nN° Listino su Ordine : ") +
                                QString::number(o.GetInteger("LISTINO")) +
                                QStringLiteral("\nN° Listino su Documento : ") + QString::number(listino) +
                                QStringLiteral("\n\nVerrà considerato il N° Listino del Documento\n\nAccetti "
                                               "?\n\nNB\nI prezzi impostati in Ordine non saranno modificati."),
                            QStringLiteral("Selezione Ordine"), 292) != Si)
            return false;
        // The first order is not compared with the header; each later one must pass
        // Confronta_testata, because the invoice has a single header for all of them.
        return primo || Confronta_testata(o);
    };
    l.applica_testata = [this](Tabella &o) { Applica_testata(o, true, true); };
    l.chiusa = [this] { Fine_righe(); };
    m_pagina = new Pagina_ordini(QStringLiteral("_ORDFAT"), std::move(l), f.SB_INFO);
    Colonne_ordini_documento(*m_pagina->DBG_ORD, false);
    dxTS_ORDINE = m_pagina;
    f.PC_DOCUMENTO->addPage(dxTS_ORDINE, QStringLiteral("Ordini"));
    f.PC_DOCUMENTO->setPageVisible(dxTS_ORDINE, false);
    f.PC_DOCUMENTO->keepFocusAfterRefusal(dxTS_ORDINE, m_pagina->DBG_ORD);
    // Entered only by F5; left by F9, Esc or a page change the user confirms.
    auto guardia = f.PC_DOCUMENTO->onChanging;
    // Returning false refuses the change. The exit question is put only while the side page is
    // open; once Pagina_laterale is off, leaving falls through to the guard that was installed
    // before this one, which still has its say on all other changes.
    f.PC_DOCUMENTO->onChanging = [this, guardia](QWidget *da, QWidget *a) {
        if (a == dxTS_ORDINE)
            return false;
        if (da == dxTS_ORDINE && f.Pagina_laterale && !m_pagina->Uscita_pagina(f.PC_DOCUMENTO, f.Pagina_laterale))
            return false;
        return guardia ? guardia(da, a) : true;
    };
    auto cambiata = f.PC_DOCUMENTO->onChanged;
    f.PC_DOCUMENTO->onChanged = [this, cambiata](QWidget *pagina) {
        // A read-only document shows none of the buttons, and so does any page but the lines.
        const bool righe = pagina == f.TS_CORPO && !f.Documento().Sola_lettura();
        for (ui::ToolButton *b : {TB_ORDINI, TB_OFFERTE, TB_COSTI})
            b->setVisible(righe);
        TB_DDT->setVisible(righe && !f.Caricato && f.Documento().causale.tipo == u"R");
        if (cambiata)
            cambiata(pagina);
    };
}

// Defined here because the header only forward-declares Ordini_fattura, and unique_ptr needs the
// complete type to delete it.
Caricamenti_fattura::~Caricamenti_fattura() = default;

Ordini_fattura &Caricamenti_fattura::Ordini()
{
    return *m_ordini;
}

// On failure nothing is registered for closing. Otherwise the page is closed before the order
// tables it draws from.
bool Caricamenti_fattura::Crea()
{
    if (!m_pagina->Crea())
        return false;
    f.Alla_chiusura(m_pagina->DBG_ORD, [this] {
        m_pagina->Chiudi();
        m_ordini->Chiudi();
    });
    return true;
}

void Caricamenti_fattura::Leggi_opzioni()
{
    const QString nome = TFM_GESFAT::File_opzioni("M_GESFAT.ini", "GesFAT.ini", true);
    IniFile ini;
    // A failed load is replaced by an empty set, so that nothing half read counts and every option
    // below is off.
    if (nome.isEmpty() || !ini.load(nome.toStdString()))
        ini = IniFile();
    auto attiva = [&](const char *chiave) {
        // Spaces around the value are ignored: " 1 " turns an option on, while "true" or "01"
        // leaves it off.
        return ini.readString(QStringLiteral("ATTIVA"), QString::fromLatin1(chiave)).trimmed() == u"1";
    };
    m_offcon = attiva("OFFCON");
    m_lotto_da_ordine = attiva("LOTTODAORDINE");
    m_lotto_da_preventivo = attiva("LOTTODAPREVENTIVO");
}

// Built afresh for each pick-up from the document and the controls; only the quote lot option
// comes from what Leggi_opzioni stored. A disabled deposit box gives 0.
Stato_prelievo Caricamenti_fattura::Stato() const
{
    Stato_prelievo s;
    s.novalori = f.Documento().novalori;
    s.controllo_giacenza = f.Controllo_giacenza;
    s.deposito = f.CB_DEPUSCITA->isEnabled() ? f.CB_DEPUSCITA->currentIndex() : 0;
    s.data = f.ME_DATA->date();
    s.lotto_da_preventivo = m_lotto_da_preventivo;
    return s;
}

// The locks and the list go together. A list left behind would make the next Riprendi_ordini lock
// the orders of the previous invoice again.
void Caricamenti_fattura::Azzera()
{
    if (f.Pagina_laterale)
        m_pagina->Nascondi(f.PC_DOCUMENTO, f.Pagina_laterale);
    m_pagina->Azzera();
    m_ordini->Sblocca();
    Ordini_bloccati.clear();
}

// Ordini_righe works through the invoice's buffer and fills Ordini_bloccati, so the current row is
// noted first and restored after. The range test skips the return when there was no valid row, as
// in an empty buffer.
bool Caricamenti_fattura::Caricato()
{
    Tabella &b = f.Documento().Buffer();
    const uint32_t riga = b.RecNo();
    const bool presi = m_ordini->Ordini_righe(b, Ordini_bloccati, f.Documento().Sola_lettura());
    if (riga >= 1 && riga <= b.RecCount())
        b.Go(riga);
    return presi;
}

// Ordini_bloccati is left as it is, since Riprendi_ordini needs it to find the orders again.
void Caricamenti_fattura::Rilascia_ordini()
{
    m_ordini->Sblocca();
}

// Does nothing when no order was drawn, so the tables are not opened needlessly.
void Caricamenti_fattura::Riprendi_ordini()
{
    if (Ordini_bloccati.isEmpty() || !m_ordini->Apri())
        return;
    Tabella &o = m_ordini->Testate();
    // Refreshed before the loop, so the record numbers are tested against the table as it stands
    // after the save or deletion.
    o.Refresh();
    for (const uint32_t r : Record_ordini_presi(Ordini_bloccati))
        if (r >= 1 && r <= o.RecCount() && !o.Locked(r))
            o.Rlock(r);
}

// The shared condition of the four buttons: no cell being edited, no side page open, the lines
// page in front, and a document that is open and can be written. Importa_righe makes its own
// shorter test, without the two page conditions.
bool Caricamenti_fattura::Libero() const
{
    return !f.DBG_FAT->editorOpen() && !f.Pagina_laterale && f.Nel_corpo() && !f.Documento().Sola_lettura() &&
           f.Documento().Aperto();
}

// The order page's closing hook. The grid is attached again here because F9 detaches it before the
// pick-up; without this the lines would stay without a table. The totals come after the reload,
// once the new rows are in.
void Caricamenti_fattura::Fine_righe()
{
    f.PC_DOCUMENTO->setCurrentPage(f.TS_CORPO);
    m_pagina->Nascondi(f.PC_DOCUMENTO, f.Pagina_laterale);
    f.DBG_FAT->attachTable(&f.Documento().Buffer());
    f.DBG_FAT->reload();
    f.Aggiorna_totali();
    f.DBG_FAT->setFocus();
}

void Caricamenti_fattura::TB_ORDINIClick()
{
    Documento_fattura &m = f.Documento();
    const QString tipo = m.causale.tipo;
    // Orders only into invoices, accompanying invoices, debit notes and
    // down-payment invoices that invoice no job sheet, coupon or contract.
    if (!Libero() || tipo.size() != 1 || !QStringLiteral("FADH").contains(tipo) || !m.causale.tipo_scheda.isEmpty() ||
        m.testata.ncontra >= 1)
        return;
    // The page takes the customer from the document's testata through l.mmcc and l.ssss, so the
    // header is read before an order is chosen.
    f.Leggi_testata();
    if (!m_ordini->Apri())
        return;
    // The frame only when the causal takes vehicle lines.
    ui::WorkGrid *g = m_pagina->DBG_ORD;
    g->setColumnVisible(g->columnByName(QStringLiteral("DBG_ORDTELAIO")), m.causale.tipi_riga.contains(u'M'));
    // When no order is chosen the page is not shown and the user stays on the lines.
    if (m_pagina->Scegli_ordine())
        m_pagina->Mostra(f.PC_DOCUMENTO, f.Pagina_laterale);
}

// The payment and agent tables come from the document. The last argument is a phrase for the
// message with its Italian preposition, such as "dell'Ordine", not a bare document name.
bool Caricamenti_fattura::Testata_esistente(Tabella &o, const char *documento)
{
    Documento_fattura &m = f.Documento();
    return Testata_caricamento_esistente(o, m.Tabella_di(QStringLiteral("CONDPAG")),
                                         m.Tabella_di(QStringLiteral("AGENTI")), QString::fromUtf8(documento));
}

// Takes the invoice's side from the controls as they stand on screen, while o supplies the other
// side from its current record, which the caller must have set.
bool Caricamenti_fattura::Confronta_testata(Tabella &o)
{
    Testata_confronto t;
    t.pagamento = int(f.AE_PAGAMENTO->value());
    t.agente = int(f.AE_CODAGE->value());
    t.scontopag = f.AE_SCONTOPAG->value();
    t.sconto1 = f.AE_SCONTO1->value();
    t.sconto2 = f.AE_SCONTO2->value();
    t.provage = f.AE_PROVAGE->value();
    t.commessa = int(f.AE_COMMESSA->value());
    // The three delivery fields are trimmed, upper-cased and joined without a separator: "Deposito
    // ", "via Po 1" and an empty town give "DEPOSITOVIA PO 1". Differences in case or outer spaces
    // therefore do not count.
    t.destinazione = f.ED_DESTINATAR->text().trimmed().toUpper() + f.ED_CONS_INDIR->text().trimmed().toUpper() +
                     f.ED_CONS_LOCAL->text().trimmed().toUpper();
    // One routine serves quotes and orders; the table name picks the title of the question.
    return Confronta_testata_documento(o, t,
                                       o.Nome().toUpper() == u"PREVENTI" ? QStringLiteral("Selezione Preventivo")
                                                                         : QStringLiteral("Selezione Ordine"));
}

// Copies the header of the record o stands on over the invoice's, replacing what was typed. A
// value missing in the source clears its field instead of leaving the old one.
void Caricamenti_fattura::Applica_testata(Tabella &o, bool pagamento, bool referente)
{
    // Zero is shown as an empty field, not as 0.
    auto decimale = [](ui::AlignEdit *e, double v) {
        if (v != 0)
            e->setValue(v);
        else
            e->clear();
    };
    if (pagamento) {
        f.AE_PAGAMENTO->setValue(o.GetInteger("PAGAMENTO"));
        f.Pagamento(false);
        // Written after Pagamento has run, so the discount stored with the order or quote is the
        // one that remains in the field.
        decimale(f.AE_SCONTOPAG, o.GetDouble("SCONTOPAG"));
    } else {
        f.AE_PAGAMENTO->clear();
        f.Pagamento(false);
    }
    f.AE_ACCONTO->clear();
    decimale(f.AE_SCONTO1, o.GetDouble("SCONTO1"));
    decimale(f.AE_SCONTO2, o.GetDouble("SCONTO2"));
    decimale(f.AE_PROVAGE, o.GetDouble("PROVAGE"));
    f.ED_DESTINATAR->setText(o.GetTrimString("DESTI_CONS"));
    f.ED_CONS_INDIR->setText(o.GetTrimString("INDIR_CONS"));
    f.ED_CONS_LOCAL->setText(o.GetTrimString("CAPLO_CONS"));
    // The customer's other destination at that delivery address, if any.
    Documento_fattura &m = f.Documento();
    // The search result is signed. Without the max, a -1 would become 4294967295 in the unsigned
    // record number; with it, anything below 1 gives 0, no other destination.
    m.record_destinazione =
        uint32_t(std::max(0, Cerca_destinazione({.mmcc = m.testata.mmcc,
                                                 .ssss = m.testata.ssss,
                                                 .indirizzo = o.GetTrimString("INDIR_CONS"),
                                                 .tabella = &m.Tabella_di(QStringLiteral("CLIDESTI"))})));
    // The field is looked up before it is read, since a table may not have it. If it is absent or
    // not wanted, the referent is emptied.
    f.ED_REFERENTE->setText(referente && o.FieldNum("REFERENTE") > 0 ? o.GetTrimString("REFERENTE") : QString());
    const int agente = o.GetInteger("CODAGE");
    if (agente > 0)
        f.AE_CODAGE->setValue(agente);
    else
        f.AE_CODAGE->clear();
    // Run for a cleared agent as well as for a set one, so whatever hangs on the field follows in
    // both cases.
    f.Uscita_campo(f.AE_CODAGE);
    const int commessa = o.GetInteger("COMMESSA");
    if (commessa > 0)
        f.AE_COMMESSA->setValue(commessa);
    else
        f.AE_COMMESSA->clear();
    f.Commessa(false);
    // Last, so that the document takes in all the fields written above.
    f.Leggi_testata();
}

// Loads one quote. An invoice without rows takes the quote's header, while one that has rows keeps
// its own and only compares. The two quote tables are local to the call, so each way out after
// their declaration goes through fine.
void Caricamenti_fattura::TB_OFFERTEClick()
{
    if (!Libero())
        return;
    Documento_fattura &m = f.Documento();
    f.Leggi_testata();
    Tabella preventi(QStringLiteral("PREVENTI")), prevemov(QStringLiteral("PREVEMOV"));
    f.SB_INFO->setPanelText(0, QStringLiteral(" Verifica Preventivi in corso ..."));
    ui::BusyCursor attesa;
    const auto fine = [&] {
        // The open test is needed because some exits come before the quotes table has been opened.
        // The lock is let go before the close.
        if (preventi.IsOpen()) {
            preventi.Unlock(0);
            preventi.Close();
        }
        prevemov.Close();
        f.SB_INFO->setPanelText(0, QString());
    };
    // The order tables are opened for a quote too, because the line routines made by
    // Prelievo_fattura below are given m_ordini.
    if (!Apri_righe_preventivi(prevemov) || !m_ordini->Apri()) {
        fine();
        return;
    }
    const uint32_t scelto = Preventivo_scelto(preventi, m, m.testata.mmcc, m.testata.ssss, m_offcon);
    // 0 means that no quote was chosen; the invoice has not been touched yet.
    if (scelto == 0) {
        fine();
        return;
    }
    f.SB_INFO->setPanelText(0, QStringLiteral(" Caricamento Preventivo in corso ..."));
    if (!Testata_esistente(preventi, "del Preventivo")) {
        fine();
        return;
    }
    // The record is set again here and once more before number and date are read, so neither step
    // depends on where the calls in between left the table.
    preventi.Go(scelto);
    if (m.Buffer().RecCount() > 0) {
        if (!Confronta_testata(preventi)) {
            fine();
            return;
        }
    } else {
        // A self-invoice never takes the quote's payment, a credit note only
        // with ATTPAGNC.
        const QString tipo = m.causale.tipo;
        // Type K gives false, N gives the value of pagamento_nc, and any other type gives true. On
        // false the payment field is cleared, not kept.
        Applica_testata(preventi, !(tipo == u"K" || (tipo == u"N" && !m.pagamento_nc)), false);
    }
    preventi.Go(scelto);
    const int numero = preventi.GetInteger("NUMERO");
    const QDate data = preventi.GetDate("DATA");
    // The grid lets go of the buffer while rows are added to it, and is attached and reloaded when
    // they are complete.
    f.DBG_FAT->attachTable(nullptr);
    Preleva_righe_preventivo(*Prelievo_fattura(m, *m_ordini, Stato()), Stato(), numero, data, &prevemov);
    // After the quote's rows are in the buffer and before the totals, so both take them into
    // account.
    m.CostodelTrasporto();
    f.DBG_FAT->attachTable(&m.Buffer());
    f.DBG_FAT->reload();
    f.Aggiorna_totali();
    // Has to come before fine, which unlocks and closes the quotes table it works on.
    if (m_offcon)
        Conferma_stato_preventivo(preventi, scelto);
    fine();
}

// Unlike the other loaders this one works on the rows already there, so it puts back the status
// text and the selected row when it ends.
void Caricamenti_fattura::TB_COSTIClick()
{
    if (!Libero())
        return;
    Documento_fattura &m = f.Documento();
    const QString stato = f.SB_INFO->panelText(0);
    f.SB_INFO->setPanelText(0, QStringLiteral(" Calcolo Costi in corso ..."));
    // Taken before the grid is detached. It is -1 when no row is selected, and then the grid is
    // not moved below.
    const int riga = f.DBG_FAT->currentIndex().row();
    f.Leggi_testata();
    f.DBG_FAT->attachTable(nullptr);
    {
        ui::BusyCursor attesa;
        Costi_righe_fattura(m);
    }
    f.DBG_FAT->attachTable(&m.Buffer());
    f.DBG_FAT->reload();
    if (riga >= 0)
        f.DBG_FAT->goToRow(riga);
    f.Aggiorna_totali();
    f.SB_INFO->setPanelText(0, stato);
}

// The type and new-invoice tests repeat those that show the button, so a direct call obeys them
// too.
void Caricamenti_fattura::TB_DDTClick()
{
    Documento_fattura &m = f.Documento();
    if (!Libero() || f.Caricato || m.causale.tipo != u"R")
        return;
    f.Leggi_testata();
    Tabella bolle(QStringLiteral("BOLLE")), bolmov(QStringLiteral("BOLMOV")), catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&bolle, &bolmov}, {}, catalogo, true))
        return;
    const QString mmcc = QString::number(m.testata.mmcc), ssss = QString::number(m.testata.ssss);
    // The same filter is given in two notations, xBase and SQL, and a change to one must be made
    // in the other. With codes 12 and 345 the first reads UPPER(STATO)="E" .AND. MMCC=12 .AND.
    // SSSS=345. Both codes are integers turned to text, so they need no quotes.
    const int scelto = Apri_lista_ddt({.testate = &bolle,
                                       .ordine = 1,
                                       .clienti = &m.Tabella_di(QStringLiteral("CLIENTI")),
                                       .causali = &m.Tabella_di(QStringLiteral("CAUSAMAG")),
                                       .ricerca = true,
                                       .condizione_xbase = QStringLiteral("UPPER(STATO)=\"E\" .AND. MMCC=") + mmcc +
                                                           QStringLiteral(" .AND. SSSS=") + ssss,
                                       .condizione_sql = QStringLiteral("A.STATO = 'E' AND A.MMCC = ") + mmcc +
                                                         QStringLiteral(" AND A.SSSS = ") + ssss});
    // Zero or less means no document was chosen; the grid is still attached at this point.
    if (scelto <= 0)
        return;
    f.DBG_FAT->attachTable(nullptr);
    Preleva_ddt_fattura(m, bolle, bolmov, uint32_t(scelto));
    f.DBG_FAT->attachTable(&m.Buffer());
    f.DBG_FAT->reload();
    f.Aggiorna_totali();
    f.DBG_FAT->setFocus();
}

// Returns true only if at least one row was made. A refusal or a failed source returns before the
// grid is detached, so the lines stay as they were.
bool Caricamenti_fattura::Importa_righe(int tasto, bool chiedi)
{
    if (f.DBG_FAT->editorOpen() || f.Documento().Sola_lettura() || !f.Documento().Aperto())
        return false;
    Documento_fattura &m = f.Documento();
    const int sorgente = tasto == Qt::Key_I ? 0 : tasto == Qt::Key_W ? 1 : 2;
    Avanzamento_barra avanzamento(f.SB_INFO);
    if (!m_ordini->Apri() ||
        !Righe_lavagna_pronte(sorgente, m.Tabella_di(QStringLiteral("ARTICOLI")), nullptr, &avanzamento, chiedi))
        return false;
    f.Leggi_testata();
    f.DBG_FAT->attachTable(nullptr);
    int n = 0;
    {
        ui::BusyCursor attesa;
        n = Importa_lavagna_fattura(m, *m_ordini, Stato(), !m.lingua.isEmpty());
    }
    // Done even when no row came in, because the grid was detached in any case.
    f.DBG_FAT->attachTable(&m.Buffer());
    f.DBG_FAT->reload();
    f.Aggiorna_totali();
    return n > 0;
}

// Keys of the order page are looked at first, then those of the lines; any other widget gets
// false, so its key goes on to other handlers. The isAncestorOf tests take in the widgets inside a
// grid, such as a cell editor.
bool Caricamenti_fattura::Tasto(QWidget *w, QKeyEvent *e)
{
    ui::WorkGrid *ord = m_pagina->DBG_ORD;
    if (w == ord || ord->isAncestorOf(w)) {
        if (e->key() == Qt::Key_F9 && !ord->editorOpen()) {
            // F9 writes rows into the invoice's buffer, so the lines grid is detached first. If
            // the page closes, Fine_righe attaches it again; if the side page is still open
            // afterwards, that has not happened and it is done here.
            f.DBG_FAT->attachTable(nullptr);
            m_pagina->TB_ORD_PREClick();
            if (f.Pagina_laterale)
                f.DBG_FAT->attachTable(&f.Documento().Buffer());
            return true;
        }
        return m_pagina->Tasto(w, e);
    }
    if (!(w == f.DBG_FAT || f.DBG_FAT->isAncestorOf(w)))
        return false;
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F5) {
        TB_ORDINIClick();
        return true;
    }
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F12) {
        TB_OFFERTEClick();
        return true;
    }
    // F8 on the lines makes the charge rows (on the header it shows the totals).
    if (e->modifiers() == Qt::NoModifier && e->key() == Qt::Key_F8) {
        // The key counts as consumed even when no charges can be made, so F8 on the lines does not
        // pass on to another handler.
        if (!TB_COSTI->isHidden() && !f.DBG_FAT->editorOpen() && !f.Documento().Sola_lettura())
            TB_COSTIClick();
        return true;
    }
    if (e->modifiers() == Qt::ControlModifier &&
        (e->key() == Qt::Key_I || e->key() == Qt::Key_W || e->key() == Qt::Key_F)) {
        Importa_righe(e->key());
        return true;
    }
    return false;
}

} // namespace vorn
