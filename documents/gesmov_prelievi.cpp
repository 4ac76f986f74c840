// The pick-ups of the stock-movement form: the order page (F5), the quotes
// (F12) and the imports from the blackboard, the clipboard and a terminal
// file (Ctrl+I, Ctrl+W, Ctrl+F). The rows themselves are made by the
// library (prelievo_ordini.h, prelievi_movimento.h).

#include "documents/griglia_righe.h"
#include "documents/u_gesmov.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/globali.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/articoli_terminale.h"
#include "lib/documenti/importi.h"
#include "lib/documenti/lavagna.h"
#include "lib/documenti/movimenti_magazzino.h"
#include "lib/documenti/ordini_movimento.h"
#include "lib/documenti/prelievi_movimento.h"
#include "lib/documenti/prelievo_ordini.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste_documenti.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace vorn {

namespace {
// Chiedi_conferma must return this value for a question to count as accepted.
constexpr int Si = 6;

QString euro(double v)
{
    const QString t = Formatta_picture(true, v, QStringLiteral("@ZE 999.999.999,99"), 2, true, false);
    // An empty result stays empty, so the currency sign does not appear without a figure.
    return t.isEmpty() ? t : QStringLiteral("€ ") + t;
}
} // namespace

// Collects the form's present settings for the library's pick-up functions. It is built again at
// each call, so a deposit or date changed on the form counts from the next call and not in a copy
// already taken.
Stato_prelievo TFM_GESMOV::Stato_prelievi() const
{
    Stato_prelievo s;
    s.novalori = m_novalori;
    s.controllo_giacenza = Controllo_giacenza;
    // The deposit of CB_DEP_ESCE has precedence; CB_DEP_ENTRA is read when the first is disabled.
    // The value is the position in the list, not a code.
    s.deposito = CB_DEP_ESCE->isEnabled() ? CB_DEP_ESCE->currentIndex() : CB_DEP_ENTRA->currentIndex();
    s.data = ME_DATA_REG->date();
    s.lotto_da_preventivo = m_lotto_da_preventivo;
    return s;
}

// Builds the page once, hidden. Its grid works on _ORDMAG, which TB_ORDINIClick fills from one
// order and Chiudi_pagina_ordini empties.
void TFM_GESMOV::Crea_pagina_ordini()
{
    dxTS_ORDINE = new QWidget;
    dxTS_ORDINE->setObjectName(QStringLiteral("dxTS_ORDINE"));
    auto *l = new QVBoxLayout(dxTS_ORDINE);
    auto *testa = new QHBoxLayout;
    PN_ORDINT = new QLabel(dxTS_ORDINE);
    PN_ORDINT->setObjectName(QStringLiteral("PN_ORDINT"));
    PN_ORDRES = new QLabel(dxTS_ORDINE);
    PN_ORDRES->setObjectName(QStringLiteral("PN_ORDRES"));
    testa->addWidget(PN_ORDINT, 1);
    testa->addWidget(PN_ORDRES);
    l->addLayout(testa);
    DBG_ORD = new ui::WorkGrid(dxTS_ORDINE, QStringLiteral("DBG_ORD"));
    DBG_ORD->markField.clear(); // Del marks residuals, not rows
    DBG_ORD->removable = false;
    // As on the page of the articles in order, the column name is the grid's name plus the field.
    // QTA is the one field that can be typed in.
    auto colonna = [](const char *campo, const char *titolo, int larghezza, char tipo = 'C', int dec = 0) {
        ui::GridColumn c;
        c.name = QStringLiteral("DBG_ORD") + QString::fromLatin1(campo);
        c.field = QString::fromLatin1(campo);
        c.caption = QString::fromUtf8(titolo);
        c.width = larghezza;
        c.type = tipo;
        c.decimals = dec;
        c.readOnly = c.field != u"QTA";
        if (tipo == 'N')
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        return c;
    };
    // Must stay the first column: inputKeyDown recognises the tick by column index 0.
    auto selezione = colonna("SELEZIONE", "S", 25, 'L');
    selezione.checkColumn = true;
    DBG_ORD->setColumns({selezione, colonna("QTA", "Qtà", 70, 'N', 3), colonna("ARTICOLO", "Codice", 120),
                         colonna("DESC", "Descrizione", 220), colonna("TELAIO", "Telaio", 100), colonna("UM", "UM", 30),
                         colonna("PREZZO", "Prezzo", 80, 'N', 4), colonna("IMPORTO", "Importo", 90, 'N', 2),
                         colonna("IVA", "IVA", 35), colonna("QTAORD", "Ordinata", 70, 'N', 3),
                         colonna("QTACONS", "Consegnata", 70, 'N', 3), colonna("SCONTO1", "Sc.1", 45, 'N', 2),
                         colonna("SCONTO2", "Sc.2", 45, 'N', 2), colonna("SCONTOLIST", "Sc.L", 45, 'N', 2),
                         colonna("NOTE", "Note", 100), colonna("NLOTTO", "Lotto", 70)});
    DBG_ORD->rowColor = [](const std::function<QVariant(const QString &)> &valore) {
        // Tested first, so a row with its residual to be eliminated keeps this colour even when
        // its code is a special one.
        if (valore(QStringLiteral("ELIMINATO")).toDouble() == 1)
            return QColor(0xFB, 0xD5, 0xCA);
        const QString codice = valore(QStringLiteral("ARTICOLO")).toString().trimmed();
        if (valore(QStringLiteral("TIPOCODICE")).toDouble() == 1 || codice.startsWith(QStringLiteral(".1")) ||
            codice.startsWith(QStringLiteral(".3")) || codice.startsWith(QStringLiteral(".5")))
            return QColor(0xFF, 0xE8, 0xC6);
        // An invalid colour: the row has none of its own.
        return QColor();
    };
    // The grid passes a record number, so the table is moved there before the test. Record 1
    // cannot be edited; the loops over this buffer start from 2 as well.
    DBG_ORD->canEdit = [this](uint32_t r, const QString &campo) {
        Tabella &o = m_mov->Tabella_di(QStringLiteral("_ORDMAG"));
        o.Go(r);
        return campo == u"QTA" && o.GetInteger("ELIMINATO") != 1 && r > 1;
    };
    // With 10 ordered and 4 delivered the residual is 6: typing 6 passes, 7 and 0 are refused.
    // Unlike on the page of the articles in order, zero is not a way to drop a row; its tick is
    // removed instead.
    DBG_ORD->validate = [this](uint32_t r, const QString &campo, QString &testo) {
        if (campo != u"QTA")
            return true;
        Tabella &o = m_mov->Tabella_di(QStringLiteral("_ORDMAG"));
        o.Go(r);
        const double q = Stringa_in_numero(testo);
        // Rounding removes the trace left by binary subtraction: 0.3 - 0.1 gives
        // 0.19999999999999998, and a typed 0.2 would be refused as too much.
        const double residuo = Arrotonda(3, o.GetDouble("QTAORD") - o.GetDouble("QTACONS"));
        if (q <= 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile selezionare una Qtà minore o uguale a zero"));
            return false;
        }
        if (q > residuo) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Qtà Ordine non disponibile"));
            return false;
        }
        Tabella &mag = m_mov->Tabella_di(QStringLiteral("TAB_MAG"));
        mag.GoTop();
        // With MOD_CON2 at N just whole quantities pass: 2 is accepted, 2.5 is not. If TAB_MAG has
        // no record there is no such limit.
        if (!mag.Eof() && mag.GetTrimString("MOD_CON2").toUpper() == u"N" && q != std::floor(q)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà con decimali"));
            return false;
        }
        // An accepted quantity also ticks its row, so the user need not do it separately. The
        // commit puts the tick in the table, where TB_ORD_PREClick looks for it.
        o.ReplaceLogical("SELEZIONE", true);
        o.Commit();
        return true;
    };
    l->addWidget(DBG_ORD, 1);
    auto *tasti = new QHBoxLayout;
    // The button is passed as a reference to the member pointer, so the lambda fills the field
    // itself. NoFocus leaves the keyboard in the grid.
    auto pulsante = [&](QPushButton *&b, const char *nome, const char *testo) {
        b = new QPushButton(QString::fromUtf8(testo), dxTS_ORDINE);
        b->setObjectName(QString::fromLatin1(nome));
        b->setFocusPolicy(Qt::NoFocus);
        tasti->addWidget(b);
    };
    pulsante(TB_ORD_PRE, "TB_ORD_PRE", " F9 - Preleva i dati");
    pulsante(TB_ORD_SEL, "TB_ORD_SEL", " Seleziona");
    pulsante(TB_ORD_ESC, "TB_ORD_ESC", " ESC - Abbandona");
    QObject::connect(TB_ORD_PRE, &QPushButton::clicked, this, [this] { TB_ORD_PREClick(); });
    QObject::connect(TB_ORD_SEL, &QPushButton::clicked, this, [this] { TB_ORD_SELClick(); });
    QObject::connect(TB_ORD_ESC, &QPushButton::clicked, this, [this] { TB_ORD_ESCClick(); });
    l->addLayout(tasti);
    PC_DOCUMENTO->addPage(dxTS_ORDINE, QStringLiteral("Ordini"));
    PC_DOCUMENTO->setPageVisible(dxTS_ORDINE, false);
    // The order page is entered only by F5 and left only by F9 or Esc.
    auto cambio = PC_DOCUMENTO->onChanging;
    // The earlier handler is captured and asked last; if there is none the change is allowed. The
    // page pointers are read through this at each change, so dxTS_DDT may be created after this
    // handler is set.
    PC_DOCUMENTO->onChanging = [this, cambio](QWidget *da, QWidget *a) {
        if (Pagina_laterale || a == dxTS_ORDINE || a == dxTS_DDT)
            return false;
        return cambio ? cambio(da, a) : true;
    };
}

// Opens the order page in stages: is there an open order, which one is chosen, do its conditions
// fit the movement, can it be locked. Just after the lock are the header and the buffer changed,
// so a refusal at any earlier stage leaves the movement as it was.
void TFM_GESMOV::TB_ORDINIClick()
{
    Movimento_magazzino &m = *m_mov;
    if (DBG_MOV->editorOpen() || Pagina_laterale || m.causale.cli_for.isEmpty() || m.causale.officina == u"S" ||
        m.causale.officina == u"T")
        return;
    Tabella &causali = m.Tabella_di(QStringLiteral("CAUSAMAG"));
    // The causal's code is also its record number in CAUSAMAG.
    causali.Go(uint32_t(m.causale.codice));
    const QString segno = causali.GetTrimString("GIACENZA");
    const bool cliente = m.causale.cli_for == u"C";
    // Customer orders need a causal that lowers the stock, supplier orders one that raises it. A
    // customer causal with "+" therefore does nothing at the key press.
    if ((cliente && segno != u"-") || (!cliente && segno != u"+"))
        return;
    Tabella &testate = m.Tabella_di(cliente ? QStringLiteral("ORDCLI") : QStringLiteral("ORDFOR"));
    Tabella &righe = m.Tabella_di(cliente ? QStringLiteral("ORDMOVC") : QStringLiteral("ORDMOVF"));
    const QString stato1 = SB_INFO->panelText(1);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Ordini in corso ..."));
    SB_INFO->setPanelText(1, QString());
    // Each exit from here on must call this, or the bar would keep the text of an unfinished
    // search. The lambda holds references, so it is valid just inside this method.
    const auto fine = [&] {
        SB_INFO->setPanelText(0, QStringLiteral(" Inserimento righe del Movimento"));
        SB_INFO->setPanelText(1, stato1);
    };
    // Open orders of the partner not yet taken into this movement.
    const int mmcc = m.testata.mmcc, ssss = m.testata.ssss;
    testate.Refresh();
    // The loop below needs the order in which the headers of one partner stand next to each other.
    testate.SetOrder(2);
    bool aperti = false;
    const QString chiave = Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4);
    // On a miss, soft seek stops at the next higher key instead of the end of the table; the
    // loop's test on MMCC and SSSS then ends it at once. It is switched off straight away so that
    // later searches are exact again.
    testate.SetSoftSeek(true);
    testate.Seek(chiave);
    testate.SetSoftSeek(false);
    for (; !testate.Eof() && testate.GetInteger("MMCC") == mmcc && testate.GetInteger("SSSS") == ssss; testate.Skip(1))
        if (testate.GetTrimString("STATO").toUpper() != u"E" &&
            !Ordine_preso(m.ordini_presi, testate.GetInteger("NUMERO"), testate.GetDate("DATA"))) {
            aperti = true;
            break;
        }
    if (!aperti) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Il ") +
                         (cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornitore")) +
                         QStringLiteral(" non ha Ordini Aperti."));
        testate.SetOrder(1);
        fine();
        return;
    }
    // The numbers are the header's own, never typed text.
    const QString partner = QStringLiteral("MMCC=%1 .AND. SSSS=%2").arg(mmcc).arg(ssss);
    // The same filter in two languages, one for each form the list accepts; a change to one must
    // be made in the other. For account 12 and sub-account 345 the first reads MMCC=12 .AND.
    // SSSS=345 .AND. UPPER(STATO)<>"E".
    const QString xbase = partner + QStringLiteral(" .AND. UPPER(STATO)<>\"E\"");
    const QString sql = QStringLiteral("MMCC=%1 AND SSSS=%2 AND UPPER(STATO)<>'E'").arg(mmcc).arg(ssss);
    SB_INFO->setPanelText(0, QStringLiteral(" Posizionarsi sull'Ordine prescelto e premere Invio"));
    SB_INFO->setPanelText(1, QStringLiteral(" Premere ESC per abbandonare"));
    const int scelto =
        cliente ? Apri_lista_ordini_clienti(testate, &m.Tabella_di(QStringLiteral("CLIENTI")), 2, true, xbase, sql)
                : Apri_lista_ordini_fornitori(testate, &m.Tabella_di(QStringLiteral("FORNITOR")), 2, true, xbase, sql);
    // Order 2 served the search and the list; the table goes back to order 1 before any exit.
    testate.SetOrder(1);
    if (scelto <= 0) {
        fine();
        return;
    }
    testate.Go(uint32_t(scelto));
    const int numero = testate.GetInteger("NUMERO");
    const QDate data = testate.GetDate("DATA");
    // The filter of the list knows nothing of ordini_presi, so an order already in this movement
    // can be chosen there and is turned down here, without a message. Partner and state are tested
    // again on the record itself.
    if (numero < 1 || testate.GetInteger("MMCC") != mmcc || testate.GetInteger("SSSS") != ssss ||
        testate.GetTrimString("STATO").toUpper() == u"E" || Ordine_preso(m.ordini_presi, numero, data)) {
        fine();
        return;
    }
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica dati Ordine in corso"));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    // The order's causal is a vehicle causal exactly when the movement's is.
    const int causale_ordine = testate.GetInteger("CODCAUSA");
    // Read now, while causali is still on the movement's causal; the Go below moves it to the
    // order's.
    const bool usato_mov = Campo_maiuscolo(causali, "USATO") == u"S";
    bool usato_ord = false;
    // A code of zero or beyond the table is not looked up and leaves usato_ord false. An order
    // without a causal thus goes with a movement whose causal does not have USATO at S.
    if (causale_ordine > 0 && uint32_t(causale_ordine) <= causali.RecCount()) {
        causali.Go(uint32_t(causale_ordine));
        usato_ord = Campo_maiuscolo(causali, "USATO") == u"S";
    }
    if (usato_mov != usato_ord) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Ordine non selezionabile."));
        fine();
        return;
    }
    const int pagamento = testate.GetInteger("PAGAMENTO");
    const double sc1 = testate.GetDouble("SCONTO1"), sc2 = testate.GetDouble("SCONTO2"),
                 scp = testate.GetDouble("SCONTOPAG");
    const int commessa = testate.GetInteger("COMMESSA");
    // Decides how conditions are treated: the first order hands its own to the movement, the later
    // ones are compared with those already there and the user is asked about differences.
    const bool presi = !m.ordini_presi.isEmpty();
    // Equal values pass without a question. The callers join the calls with && and ||, so the
    // first refusal stops the rest: with the same payment but a discount of 5 against 3, just the
    // discount question appears.
    auto accetta = [](bool diverso, const char *testo) {
        return !diverso || Chiedi_conferma(QString::fromUtf8(testo), QStringLiteral("Selezione Ordine"), 292) == Si;
    };
    if (AE_PAGAMENTO->isEnabled()) {
        Tabella &p = m.Tabella_di(QStringLiteral("CONDPAG"));
        p.Refresh();
        // The code is a record number, so the range is tested before the comma expression does the
        // Go. A deleted record counts as missing.
        const bool esiste =
            pagamento > 0 && uint32_t(pagamento) <= p.RecCount() && (p.Go(uint32_t(pagamento)), true) && !p.IsDeleted();
        if (!esiste) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Il tipo di pagamento dell'Ordine selezionato è inesistente"));
            fine();
            return;
        }
        if (presi && (!accetta(pagamento != int(AE_PAGAMENTO->value()),
                               "ATTENZIONE ! Il tipo di pagamento è diverso da quello selezionato nel Documento. "
                               "Accetti ?") ||
                      !accetta(scp != AE_SCONTOPAG->value(), "ATTENZIONE ! La % di sconto pagamento è diversa da "
                                                             "quella selezionata nel Documento. Accetti ?"))) {
            fine();
            return;
        }
    }
    // Discounts 1 and 2 are compared for customer orders alone, just as they are copied for those
    // alone further down.
    if (presi && cliente &&
        (!accetta(sc1 != AE_SCONTO1->value(),
                  "ATTENZIONE ! La % di sconto 1 è diversa da quella selezionata nel Documento. Accetti ?") ||
         !accetta(sc2 != AE_SCONTO2->value(),
                  "ATTENZIONE ! La % di sconto 2 è diversa da quella selezionata nel Documento. Accetti ?"))) {
        fine();
        return;
    }
    if (presi && !accetta(commessa != int(AE_COMMESSA->value()),
                          "ATTENZIONE ! Il n° commessa è diverso da quello selezionato nel Documento. Accetti ?")) {
        fine();
        return;
    }
    // Locked comes first because this program may already hold the record, in which case no new
    // lock is requested. The lock follows the questions, so an order refused by the user is not
    // locked for nothing.
    if (!testate.Locked(uint32_t(scelto)) && !testate.Rlock(uint32_t(scelto))) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Ordine bloccato da altro utente. Impossibile selezionarlo."));
        fine();
        return;
    }
    // Non-zero while the order page is in use. F9 and Esc do nothing without it, and
    // Chiudi_pagina_ordini needs it to know which lock to give back.
    m_ordine_scelto = uint32_t(scelto);
    SB_INFO->setPanelText(0, QStringLiteral(" Caricamento dati Ordine in corso"));
    if (!presi) {
        // The first order's conditions become the movement's.
        if (cliente) {
            AE_SCONTO1->setValue(sc1);
            AE_SCONTO2->setValue(sc2);
            // Written in m as well as on the form, because the buffer is filled from m a few lines
            // below.
            m.testata.sconto1 = sc1;
            m.testata.sconto2 = sc2;
        }
        if (AE_PAGAMENTO->isEnabled()) {
            AE_PAGAMENTO->setValue(pagamento);
            // The order's payment discount is set after this call, so it has the last word over
            // any value the call may put in the field.
            Dati_pagamento(false);
            AE_SCONTOPAG->setValue(scp);
            m.testata.scontopag = scp;
        }
        AE_COMMESSA->setValue(commessa);
        m.testata.commessa = commessa;
    }
    Tabella &ordmag = m.Tabella_di(QStringLiteral("_ORDMAG"));
    Tabelle_ordine t{testate, righe, cliente};
    // Must follow the conditions above, since it receives m with them. It returns the residual
    // shown at the top of the page and the highest detail number, kept for TB_ORD_PREClick.
    const Esito_riempimento esito = Riempi_buffer_ordine(m, t, ordmag, uint32_t(scelto), Stato_prelievi());
    m_dettaglio_massimo = esito.dettaglio_massimo;
    PN_ORDINT->setText(QStringLiteral("Ordine n° ") + QString::number(numero) + QStringLiteral(" del ") +
                       Data_testo(data));
    PN_ORDRES->setText(euro(esito.residuo));
    // Attached once the buffer is full, so the grid shows the finished rows.
    DBG_ORD->attachTable(&ordmag);
    Pagina_laterale = true;
    PC_DOCUMENTO->setPageVisible(dxTS_ORDINE, true);
    PC_DOCUMENTO->setPageMarked(dxTS_ORDINE, true);
    PC_DOCUMENTO->setCurrentPage(dxTS_ORDINE);
    fine();
    DBG_ORD->setFocus();
}

// Common end of F9 and Esc on the order page. It empties the buffer, settles the lock and returns
// to the lines.
void TFM_GESMOV::Chiudi_pagina_ordini(bool rilascia)
{
    Movimento_magazzino &m = *m_mov;
    // The grid is detached before Zap removes the records it is showing.
    DBG_ORD->attachTable(nullptr);
    Tabella &ordmag = m.Tabella_di(QStringLiteral("_ORDMAG"));
    ordmag.SetOrder(0);
    ordmag.Zap();
    // A new movement gives back the order it did not take.
    if (rilascia && m_ordine_scelto && !Caricato) {
        Tabella &testate =
            m.Tabella_di(m.causale.cli_for == u"C" ? QStringLiteral("ORDCLI") : QStringLiteral("ORDFOR"));
        bool preso = false;
        // An order among those taken stays locked with the movement. After Esc the chosen one is
        // not in the list, so it becomes free for other users.
        for (const uint32_t r : Record_ordini_presi(m.ordini_presi))
            preso = preso || r == m_ordine_scelto;
        if (!preso)
            testate.Unlock(m_ordine_scelto);
    }
    // Cleared after the release, which still needs the number.
    m_ordine_scelto = 0;
    PC_DOCUMENTO->setCurrentPage(TS_CORPO);
    Pagina_laterale = false;
    PC_DOCUMENTO->setPageMarked(dxTS_ORDINE, false);
    PC_DOCUMENTO->setPageVisible(dxTS_ORDINE, false);
    DBG_MOV->reload();
    Aggiorna_totali();
    DBG_MOV->setFocus();
}

// Takes the ticked rows of the order into the movement. Nothing ticked, or an open editor, leaves
// the page open with a message.
void TFM_GESMOV::TB_ORD_PREClick()
{
    if (!Pagina_laterale || !m_ordine_scelto)
        return;
    if (DBG_ORD->editorOpen()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nUscire dall'operazione di inserimento."));
        return;
    }
    Movimento_magazzino &m = *m_mov;
    Tabella &ordmag = m.Tabella_di(QStringLiteral("_ORDMAG"));
    bool da_prendere = false;
    for (uint32_t r = 2; r <= ordmag.RecCount(); ++r) {
        ordmag.Go(r);
        // A ticked row with the special code .3 does not count by itself: if it is the one tick,
        // the message below appears. Together with an ordinary row it does not stop the pick-up.
        if (ordmag.GetLogical("SELEZIONE") && Codice_riga_speciale(ordmag.GetTrimString("ARTICOLO")) != u".3")
            da_prendere = true;
    }
    if (!da_prendere) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSelezionare almeno un codice da importare nel Documento."));
        DBG_ORD->setFocus();
        return;
    }
    // Neither grid may watch its table while the library reads one and writes the other.
    DBG_ORD->attachTable(nullptr);
    DBG_MOV->attachTable(nullptr);
    SB_INFO->setPanelText(0, QStringLiteral(" Prelevamento dati Ordine in corso"));
    Preleva_righe_ordine(m, ordmag, Stato_prelievi(), m_dettaglio_massimo, m.ordini_presi, m_lotto_da_ordine);
    // Must come before the closing method, which reloads DBG_MOV but does not attach it.
    DBG_MOV->attachTable(&m.Buffer());
    // True asks for the release, yet the lock goes just if the order did not end up in
    // ordini_presi.
    Chiudi_pagina_ordini(true);
}

// Leaves the page without taking rows; the ticks are lost because the closing method empties the
// buffer.
void TFM_GESMOV::TB_ORD_ESCClick()
{
    if (!Pagina_laterale || !m_ordine_scelto)
        return;
    if (DBG_ORD->editorOpen()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nUscire dall'operazione di inserimento."));
        return;
    }
    Chiudi_pagina_ordini(true);
}

// Ticks or unticks the whole order at once, under the same conditions as the single tick in
// inputKeyDown; a new rule must go in both places.
void TFM_GESMOV::TB_ORD_SELClick()
{
    if (!Pagina_laterale || DBG_ORD->editorOpen())
        return;
    const int scelta = Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nCosa fare ?"), QStringLiteral(" Selezione "),
                                          {QStringLiteral("Seleziona tutti"), QStringLiteral("Diseleziona tutti")});
    // Zero means that no button was chosen, and the ticks stay as they are.
    if (scelta == 0)
        return;
    Movimento_magazzino &m = *m_mov;
    Tabella &ordmag = m.Tabella_di(QStringLiteral("_ORDMAG"));
    const QString &ammessi = m.causale.tipi_riga;
    for (uint32_t r = 2; r <= ordmag.RecCount(); ++r) {
        ordmag.Go(r);
        const QString tipo = ordmag.GetTrimString("TIPO").toUpper();
        const QString speciale = Codice_riga_speciale(ordmag.GetTrimString("ARTICOLO"));
        // An empty type is tested apart because contains() is true for an empty string. The
        // special codes .1, .3 and .5 are allowed whatever their type, and a residual to be
        // eliminated rules out both kinds.
        const bool selezionabile =
            ordmag.GetInteger("ELIMINATO") != 1 && ((!tipo.isEmpty() && ammessi.contains(tipo)) || speciale == u".1" ||
                                                    speciale == u".3" || speciale == u".5");
        // Written on every row from 2 on: "Seleziona tutti" also removes the tick from rows that
        // may not have it, and choice 2 makes the expression false throughout.
        ordmag.ReplaceLogical("SELEZIONE", scelta == 1 && selezionabile);
        ordmag.Commit();
    }
    DBG_ORD->reload();
}

// Sends the key to the page whose grid has the focus: articles in order, order, DDT, then the
// movement lines, and the base form last. True means used up; the three side pages answer for all
// their keys and do not pass any to the base form.
bool TFM_GESMOV::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    const bool nessuno = e->modifiers() == Qt::NoModifier;
    // isAncestorOf also catches keys typed in a child of the grid, such as a cell editor. The null
    // test lets the method run for a form whose page has not been built.
    if (DBG_ART && (w == DBG_ART || DBG_ART->isAncestorOf(w)))
        return Tasto_articoli_ordine(e);
    // The order page's own keys.
    if (DBG_ORD && (w == DBG_ORD || DBG_ORD->isAncestorOf(w))) {
        // With a cell open, Esc and the other keys belong to the editor. F9 goes on to
        // TB_ORD_PREClick, which tells the user to leave the cell first.
        if (DBG_ORD->editorOpen() && e->key() != Qt::Key_F9)
            return false;
        switch (e->key()) {
        case Qt::Key_F9:
            TB_ORD_PREClick();
            return true;
        case Qt::Key_Escape:
            TB_ORD_ESCClick();
            return true;
        // Used up without effect, so that they do not act on the movement while the order page is
        // open.
        case Qt::Key_F10:
        case Qt::Key_Insert:
        case Qt::Key_F5:
        case Qt::Key_F8:
            return true;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Just plain Space or Enter in the first column ticks; elsewhere the grid handles
            // them.
            if (nessuno && DBG_ORD->currentIndex().column() == 0) {
                // The "S" column selects the row.
                Tabella &o = m_mov->Tabella_di(QStringLiteral("_ORDMAG"));
                const uint32_t r = DBG_ORD->currentRecNo();
                // Record 1 cannot be ticked; the key is used up all the same.
                if (r < 2 || r > o.RecCount())
                    return true;
                o.Go(r);
                const QString tipo = o.GetTrimString("TIPO").toUpper();
                const QString speciale = Codice_riga_speciale(o.GetTrimString("ARTICOLO"));
                // Removing a tick has no conditions. Those below apply to setting one, and their
                // messages return before the commit, with the row unchanged.
                if (o.GetLogical("SELEZIONE")) {
                    o.ReplaceLogical("SELEZIONE", false);
                } else if (o.GetInteger("ELIMINATO") == 1) {
                    Mostra_messaggio(
                        QStringLiteral("ATTENZIONE ! Impossibile selezionare un codice con un residuo da eliminare"));
                    return true;
                } else if ((tipo.isEmpty() || !m_mov->causale.tipi_riga.contains(tipo)) && speciale != u".1" &&
                           speciale != u".3" && speciale != u".5") {
                    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice non selezionabile"));
                    return true;
                } else {
                    o.ReplaceLogical("SELEZIONE", true);
                }
                o.Commit();
                DBG_ORD->reload();
                return true;
            }
            return false;
        default:
            return false;
        }
    }
    // The loads' page: Enter or Space ticks, F9 takes, Esc leaves.
    if (TL_DDT && (w == TL_DDT || TL_DDT->isAncestorOf(w))) {
        switch (e->key()) {
        case Qt::Key_Escape:
            Chiudi_pagina_ddt();
            return true;
        case Qt::Key_F9:
            TL_DDTPreleva();
            return true;
        case Qt::Key_Space:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (QTreeWidgetItem *i = TL_DDT->currentItem()) {
                // The new state is the opposite of the present one, so the same key ticks and
                // unticks.
                const bool spunta = i->checkState(0) != Qt::Checked;
                i->setCheckState(0, spunta ? Qt::Checked : Qt::Unchecked);
                // Column 5 holds the invoice already linked to the DDT. The message is just a
                // warning: the tick stays, and none is given when it is removed.
                if (spunta && !i->text(5).isEmpty())
                    Mostra_messaggio(
                        QStringLiteral("ATTENZIONE ! Il DDT è già stato riferito ad una Fattura Differita."));
            }
            return true;
        case Qt::Key_F10:
        case Qt::Key_F5:
        case Qt::Key_F8:
            return true;
        default:
            return false;
        }
    }
    // F5 and F12 of the lines grid come before the tool bar's keys.
    if (w == DBG_MOV || DBG_MOV->isAncestorOf(w)) {
        // Combined with Ctrl, Shift or Alt, these keys go to the base form instead.
        if (nessuno && e->key() == Qt::Key_F5) {
            TB_ORDINIClick();
            return true;
        }
        if (nessuno && e->key() == Qt::Key_F12) {
            TB_OFFERTEClick();
            return true;
        }
    }
    return DocumentForm::inputKeyDown(w, e);
}

// Takes a quote of the partner into the movement. The quote's conditions are settled first, and
// the lines grid is touched just after they have been accepted.
void TFM_GESMOV::TB_OFFERTEClick()
{
    Movimento_magazzino &m = *m_mov;
    if (DBG_MOV->editorOpen() || Pagina_laterale || !TB_OFFERTE->isVisible())
        return;
    // Opened for this one operation, not taken from the movement's tables; that is why fine closes
    // it at every exit.
    Tabella preventi(QStringLiteral("PREVENTI"));
    Tabella catalogo(QStringLiteral("TABM2"));
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Preventivi in corso ..."));
    const auto fine = [&] {
        preventi.Close();
        SB_INFO->setPanelText(0, QStringLiteral(" Inserimento righe del Movimento"));
    };
    if (!Apri_archivi(false, {&preventi}, {QStringLiteral("PREVENTI")}, catalogo, true)) {
        fine();
        return;
    }
    // The leading space counts: the xBase filter looks for the state inside this string, so " A"
    // accepts both A and a blank state.
    QString stati = QStringLiteral(" A");
    if (m_offcon) {
        const int scelta = Messaggio_pulsanti(QStringLiteral("SELEZIONE PREVENTIVI"), QStringLiteral(" Preventivi "),
                                              {QStringLiteral("Aperti"), QStringLiteral("Confermati"),
                                               QStringLiteral("Sospesi"), QStringLiteral("Tutti")});
        // Choice 2 gives " C", so blank states pass there too. The fourth button gives an empty
        // string, which leaves the state out of the filter.
        stati = scelta == 2   ? QStringLiteral(" C")
                : scelta == 3 ? QStringLiteral(" S")
                : scelta == 1 ? stati
                              : QString();
    }
    const int mmcc = m.testata.mmcc, ssss = m.testata.ssss;
    QString xbase = QStringLiteral("MMCC=%1 .AND. SSSS=%2").arg(mmcc).arg(ssss);
    QString sql = QStringLiteral("MMCC=%1 AND SSSS=%2").arg(mmcc).arg(ssss);
    if (!stati.isEmpty()) {
        xbase += QStringLiteral(" .AND. UPPER(STATO) $ \"") + stati + QStringLiteral("\"");
        // The SQL twin of the line above: " A" becomes IN ('', 'A'), with the blank state as the
        // empty string.
        sql += QStringLiteral(" AND (UPPER(STATO) IN ('', '") + stati.trimmed() + QStringLiteral("'))");
    }
    const int scelto =
        Apri_lista_preventivi_clienti(preventi, &m.Tabella_di(QStringLiteral("CLIENTI")), 2, true, xbase, sql);
    if (scelto <= 0) {
        fine();
        return;
    }
    preventi.SetOrder(1);
    preventi.Go(uint32_t(scelto));
    // The conditions are copied into q, so the steps below no longer depend on where the quotes
    // table stands.
    Condizioni_preventivo q;
    q.numero = preventi.GetInteger("NUMERO");
    q.data = preventi.GetDate("DATA");
    // The record returned by the list is checked again for its partner and for a positive number.
    if (q.numero <= 0 || preventi.GetInteger("MMCC") != mmcc || preventi.GetInteger("SSSS") != ssss) {
        fine();
        return;
    }
    q.pagamento = preventi.GetInteger("PAGAMENTO");
    q.sconto1 = preventi.GetDouble("SCONTO1");
    q.sconto2 = preventi.GetDouble("SCONTO2");
    q.scontopag = preventi.GetDouble("SCONTOPAG");
    q.commessa = preventi.GetInteger("COMMESSA");
    SB_INFO->setPanelText(0, QStringLiteral(" Caricamento Preventivo in corso ..."));
    const bool con_pagamento = AE_PAGAMENTO->isEnabled();
    if (con_pagamento) {
        Tabella &p = m.Tabella_di(QStringLiteral("CONDPAG"));
        p.Refresh();
        // As for orders, the payment code is a record number: range first, then the Go, then the
        // deleted mark.
        const bool esiste = q.pagamento > 0 && uint32_t(q.pagamento) <= p.RecCount() &&
                            (p.Go(uint32_t(q.pagamento)), true) && !p.IsDeleted();
        if (!esiste) {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE ! Il tipo di pagamento del Preventivo selezionato è inesistente"));
            fine();
            return;
        }
    }
    // Brings into m what was typed on the form, so that the quote is compared with the present
    // header.
    Leggi_testata();
    // A refusal leaves before any row is taken.
    if (!Condizioni_preventivo_accettate(m, q, con_pagamento)) {
        fine();
        return;
    }
    // The header shows the conditions now in force.
    AE_SCONTO1->setValue(m.testata.sconto1);
    AE_SCONTO2->setValue(m.testata.sconto2);
    AE_COMMESSA->setValue(m.testata.commessa);
    if (con_pagamento) {
        AE_PAGAMENTO->setValue(m.testata.pagamento);
        // Placed between the two fields so that the discount accepted for this movement is the
        // last value written.
        Dati_pagamento(false);
        AE_SCONTOPAG->setValue(m.testata.scontopag);
    }
    // The grid is detached until the rows are in and the totals computed, then shows the result in
    // one go.
    DBG_MOV->attachTable(nullptr);
    Preleva_preventivo(m, Stato_prelievi(), q);
    m.Calcola_totali();
    DBG_MOV->attachTable(&m.Buffer());
    Aggiorna_totali();
    // Comes after the rows are in, and before fine, which closes the table this call works on.
    if (m_offcon)
        Conferma_stato_preventivo(preventi, uint32_t(scelto));
    fine();
    DBG_MOV->setFocus();
}

// Shared by the three import keys: each prepares its rows in its own way, and one library call
// turns them into movement lines.
void TFM_GESMOV::Importa_righe(int tasto)
{
    Movimento_magazzino &m = *m_mov;
    if (DBG_MOV->editorOpen())
        return;
    bool pronte = false;
    if (tasto == Qt::Key_I) {
        Tabella catalogo(QStringLiteral("TABM2")), lavadet(QStringLiteral("LAVADET")),
            lavoro(QStringLiteral("_LAVDET"));
        pronte = Apri_lista_lavagna(catalogo, lavadet, lavoro, SB_INFO, QString());
    } else {
        Tabella lavdet(QStringLiteral("_LAVDET"));
        pronte = Importa_articoli_terminale(tasto == Qt::Key_W ? 1 : 2, m.Tabella_di(QStringLiteral("ARTICOLI")),
                                            nullptr, lavdet, SB_INFO, true);
        // Closed before the import below, which does not receive this table object.
        lavdet.Close();
    }
    // Without rows ready the method ends before the grid is detached, so the lines stay as they
    // were.
    if (!pronte)
        return;
    DBG_MOV->attachTable(nullptr);
    Importa_lavagna_movimento(m, Stato_prelievi());
    DBG_MOV->attachTable(&m.Buffer());
    Aggiorna_totali();
}

// Builds the DDT page once, hidden and empty; TB_DDTClick fills the list.
void TFM_GESMOV::Crea_pagina_ddt()
{
    dxTS_DDT = new QWidget;
    dxTS_DDT->setObjectName(QStringLiteral("dxTS_DDT"));
    auto *l = new QVBoxLayout(dxTS_DDT);
    TL_DDT = new QTreeWidget(dxTS_DDT);
    TL_DDT->setObjectName(QStringLiteral("TL_DDT"));
    TL_DDT->setRootIsDecorated(false);
    // The positions matter: column 0 carries the tick and the record number, and column 5, the
    // invoice, is read by inputKeyDown for its warning.
    TL_DDT->setHeaderLabels({QStringLiteral("Sel."), QStringLiteral("N° DDT"), QStringLiteral("Data DDT"),
                             QStringLiteral("N° Movimento"), QStringLiteral("Data Movimento"),
                             QStringLiteral("Fattura")});
    l->addWidget(TL_DDT, 1);
    auto *nota =
        new QLabel(QStringLiteral(" INVIO/SPAZIO - Seleziona    F9 - Preleva i dati    ESC - Abbandona"), dxTS_DDT);
    l->addWidget(nota);
    PC_DOCUMENTO->addPage(dxTS_DDT, QStringLiteral("Selezione DDT"));
    PC_DOCUMENTO->setPageVisible(dxTS_DDT, false);
}

// Lists the supplier's DDTs for the invoice named in the header, and opens the page if there is at
// least one.
void TFM_GESMOV::TB_DDTClick()
{
    Movimento_magazzino &m = *m_mov;
    if (DBG_MOV->editorOpen() || Pagina_laterale || !TB_DDT->isVisible())
        return;
    // The check below must see the number and date as typed on the form now, so the header is read
    // first.
    Leggi_testata();
    if (m.testata.n_document < 1 || !m.testata.data_doc.isValid()) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nPer la selezione dei DDT è necessario specificare\nil Numero "
                           "e la Data del documento relativo alla fattura differita\nnella pagina iniziale "
                           "del Movimento."));
        return;
    }
    const QString stato1 = SB_INFO->panelText(1);
    SB_INFO->setPanelText(0, QStringLiteral(" Prelevamento dati in corso ..."));
    SB_INFO->setPanelText(1, QString());
    TL_DDT->clear();
    for (const DDT_fornitore &d : Elenca_DDT_fornitore(m)) {
        auto *i = new QTreeWidgetItem(TL_DDT);
        i->setCheckState(0, Qt::Unchecked);
        // The record number travels with the row, out of sight; TL_DDTPreleva reads it from here
        // and does not depend on the texts shown.
        i->setData(0, Qt::UserRole, d.record);
        i->setText(1, QString::number(d.n_document));
        i->setText(2, Data_testo(d.data_doc));
        i->setText(3, QString::number(d.n_registra));
        i->setText(4, Data_testo(d.data_reg));
        // Left empty when the DDT has no invoice; that emptiness is what keeps the warning silent
        // on a tick.
        i->setText(5, d.riferito() ? QString::number(d.numfat) + QStringLiteral(" del ") + Data_testo(d.datfat)
                                   : QString());
    }
    SB_INFO->setPanelText(0, QStringLiteral(" Inserimento righe del Movimento"));
    SB_INFO->setPanelText(1, stato1);
    // With no rows the page is not shown and Pagina_laterale stays false, so the other pick-ups
    // remain available.
    if (TL_DDT->topLevelItemCount() == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! DDT Fornitore inesistenti in archivio."));
        return;
    }
    Pagina_laterale = true;
    PC_DOCUMENTO->setPageVisible(dxTS_DDT, true);
    PC_DOCUMENTO->setPageMarked(dxTS_DDT, true);
    PC_DOCUMENTO->setCurrentPage(dxTS_DDT);
    // A current row is set at once, because Space and Enter act on the current item and do nothing
    // without one.
    TL_DDT->setCurrentItem(TL_DDT->topLevelItem(0));
    TL_DDT->setFocus();
}

// Takes the ticked DDTs into the movement. A refused confirmation or an empty choice leaves the
// page open with its ticks.
void TFM_GESMOV::TL_DDTPreleva()
{
    Movimento_magazzino &m = *m_mov;
    if (Chiedi_conferma(QStringLiteral("Prelevamento dati. Confermi ?"), QStringLiteral(" DDT Fornitore "), 36) != Si)
        return;
    // Record numbers are collected in the order of the list, from top to bottom.
    std::vector<uint32_t> scelti;
    for (int k = 0; k < TL_DDT->topLevelItemCount(); ++k)
        if (QTreeWidgetItem *i = TL_DDT->topLevelItem(k); i->checkState(0) == Qt::Checked)
            scelti.push_back(i->data(0, Qt::UserRole).toUInt());
    if (scelti.empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare almeno un DDT, o premere ESC per Uscire."));
        return;
    }
    // This answer does not stop the pick-up; it is just passed on to say whether the invoice
    // reference is updated too.
    const bool riferimento =
        Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vuole aggiornare il riferimento Fattura nel Movimento\ndei "
                                       "Documento di Trasporto selezionati ?"),
                        QStringLiteral(" Riferimento "), 292) == Si;
    SB_INFO->setPanelText(0, QStringLiteral(" Prelevamento DDT in corso"));
    DBG_MOV->attachTable(nullptr);
    Preleva_DDT(m, scelti, riferimento);
    // Attached again before the closing method, which reloads the grid but does not attach it.
    DBG_MOV->attachTable(&m.Buffer());
    SB_INFO->setPanelText(0, QStringLiteral(" Inserimento righe del Movimento"));
    Chiudi_pagina_ddt();
}

// Common end of Esc and F9 on the DDT page.
void TFM_GESMOV::Chiudi_pagina_ddt()
{
    PC_DOCUMENTO->setCurrentPage(TS_CORPO);
    Pagina_laterale = false;
    PC_DOCUMENTO->setPageMarked(dxTS_DDT, false);
    PC_DOCUMENTO->setPageVisible(dxTS_DDT, false);
    // The ticks go with the rows, so the next opening starts without any.
    TL_DDT->clear();
    // The table under the grid may have new rows after F9; after Esc the reload shows the same
    // ones.
    DBG_MOV->reload();
    Aggiorna_totali();
    DBG_MOV->setFocus();
}

} // namespace vorn
