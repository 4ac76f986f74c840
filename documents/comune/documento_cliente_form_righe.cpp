// The line grid's commands customer orders and quotes share: the Ctrl keys
// at rest (price lists, catalogue, alternatives, article form, histories,
// marks, boards, clipboard, terminal and Excel), the price-list button and
// the popup menu that sends the same keys.
#include "documents/comune/documento_cliente_form.h"
#include "documents/comune/griglia_righe.h"
#include "documents/comune/tasti_righe.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/listini_articolo.h"
#include "lib/documenti/base/prezzi.h"
#include "lib/documenti/documento_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/finestre_condivise.h"
#include "lib/liste/ricerche.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/work_grid.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

#include <algorithm>

namespace vorn {

// Menu entries are turned into key presses on DBG_ORD, so a menu choice and its shortcut run the
// same code. Comando_ctrl decides the Ctrl keys that need this form's document and hands the rest
// to Tasto_ctrl_righe with the bundle built by Tasti_comuni. The commands share the document's
// buffer, whose current record is the line being worked on, so the price code notes the record
// number and goes back to it. Prices picked from the lists pass through Controllo_contratto, given
// as a callback, before the grid and totals are refreshed.
void CustomerDocumentForm::Crea_menu_righe(bool gruppi, const std::function<void()> &sblocca)
{
    // Emptying the menu first lets it be rebuilt without duplicate entries; QMenu deletes the
    // actions it owns here, so no pointer to an old entry may be kept.
    MENU_RIGHE->clear();
    auto voce = [this](const char *nome, const char *testo, int tasto, Qt::KeyboardModifiers mod = {}) {
        Voce_menu(QString::fromLatin1(nome), QString::fromUtf8(testo), tasto, mod);
    };
    // Items that reach article lines only where the causal has them.
    auto voce_articoli = [this](const char *nome, const char *testo, int tasto) {
        QAction *a = MENU_RIGHE->addAction(QString::fromUtf8(testo));
        a->setObjectName(QString::fromLatin1(nome));
        QObject::connect(a, &QAction::triggered, this, [this, tasto] {
            // Tested when the entry is clicked, not when the menu is built, so it follows the row
            // types the grid admits at that moment.
            if (!Tipi_riga_griglia().contains(u'A'))
                return;
            // The event can live on the stack because sendEvent delivers it synchronously and does
            // not take ownership.
            QKeyEvent giu(QEvent::KeyPress, tasto, Qt::ControlModifier);
            QApplication::sendEvent(DBG_ORD, &giu);
        });
    };
    voce("MENU_01", "CTRL+INS - Inserimento Riga", Qt::Key_Insert, Qt::ControlModifier);
    voce("MENU_02", "DEL/CANCEL - Elimina Riga", Qt::Key_Delete);
    voce("MENU_03", "CTRL+DEL/CANCEL - Elimina fisicamente la Riga", Qt::Key_Delete, Qt::ControlModifier);
    MENU_RIGHE->addSeparator();
    voce("MENU_04", "F9 - Ritorna nella Pagina Principale", Qt::Key_F9);
    // The caption is only text: the key passed beside it is what gets sent, so the two must be
    // changed together.
    if (gruppi)
        voce("MENU_06", "F6 - Raggruppa qtà e importi per Gruppi", Qt::Key_F6);
    MENU_RIGHE->addSeparator();
    voce("MENU_08", "CTRL+L - Visualizza i Listini", Qt::Key_L, Qt::ControlModifier);
    voce_articoli("MENU_10", "CTRL+K - Articoli Catalogo", Qt::Key_K);
    voce_articoli("MENU_61", "CTRL+B - Ricerca gli Articoli Alternativi", Qt::Key_B);
    voce_articoli("MENU_62", "CTRL+N - Note Articolo", Qt::Key_N);
    voce_articoli("MENU_63", "CTRL+Y - Immagine Articolo", Qt::Key_Y);
    voce_articoli("MENU_65", "CTRL+A - Gestione Articolo", Qt::Key_A);
    MENU_RIGHE->addSeparator();
    voce("MENU_21", "CTRL+S - Seleziona riga", Qt::Key_S, Qt::ControlModifier);
    voce("MENU_22", "CTRL+T - Seleziona/Diseleziona tutte le righe", Qt::Key_T, Qt::ControlModifier);
    Voci_lavagna(true);
    MENU_RIGHE->addSeparator();
    Voci_storici();
    MENU_RIGHE->addSeparator();
    // An empty function counts as false and leaves the entry out. Otherwise connect keeps its own
    // copy, so the caller may pass a temporary, but whatever that function captures must live as
    // long as the menu entry.
    if (sblocca) {
        QAction *a = MENU_RIGHE->addAction(QStringLiteral("Consenti modifiche su riga non editabile"));
        a->setObjectName(QStringLiteral("MENU_89"));
        QObject::connect(a, &QAction::triggered, this, sblocca);
        MENU_RIGHE->addSeparator();
    }
    Voce_annulla();
}

// Built afresh at each call because riferimento is a text copy of the customer at that moment,
// while griglia, buffer and note point to live objects of the form and document. With ssss 125 and
// a field reading " NAME ", riferimento is "125 NAME".
Tasti_righe_documento CustomerDocumentForm::Tasti_comuni()
{
    Tasti_righe_documento t;
    t.griglia = DBG_ORD;
    t.buffer = &Documento().Buffer();
    t.stato = SB_INFO;
    t.note = &Documento().Tabella_di(QStringLiteral("ARTNOTE"));
    t.riferimento = QString::number(Documento().Testata().ssss) + QStringLiteral(" ") + ED_CLIENTE->text().trimmed();
    t.tipo_lavagna = Tipo_lavagna();
    t.pannello = [this](bool attivo) { Visualizza_riga = attivo; };
    return t;
}

// Each listed key returns true even when its guard refuses the command, so a refused key never
// falls through to Tasto_ctrl_righe; only unlisted keys get there.
bool CustomerDocumentForm::Comando_ctrl(int tasto)
{
    Documento_cliente &o = Documento();
    Tabella &b = o.Buffer();
    const bool righe = DBG_ORD->rowCount() > 0;
    // A lambda, so the line is examined only for the keys that ask. Riga_valida comes first: TIPO
    // is read from the buffer only once the row is accepted.
    auto articolo_valido = [&] { return Riga_valida() && b.GetTrimString("TIPO").toUpper() == u"A"; };
    switch (tasto) {
    case Qt::Key_L:
        if (righe)
            DBG_ORDPREZZOButtonClick();
        return true;
    case Qt::Key_K:
        if (Tipi_riga_griglia().contains(u'A'))
            Cerca_catalogo();
        return true;
    case Qt::Key_I:
    case Qt::Key_W:
    case Qt::Key_F:
        // These three keys do nothing while a cell editor is open; the key itself is passed on to
        // tell Importa_righe which import was asked for.
        if (!DBG_ORD->editorOpen())
            Importa_righe(tasto);
        return true;
    case Qt::Key_T:
        if (righe)
            Seleziona_tutte();
        return true;
    case Qt::Key_B:
        if (articolo_valido())
            RicercaAlternativo();
        return true;
    case Qt::Key_A:
        // Blocked for users with the NOVALORI option, and ignored when no Apri_articolo has been
        // set on the form.
        if (articolo_valido() && !m_novalori && Apri_articolo)
            Apri_articolo(int(b.GetDouble("RECART")));
        return true;
    case Qt::Key_P:
        // This history is limited to the document's customer, by code and name; Ctrl+R below
        // passes zeros and an empty name instead.
        if (articolo_valido())
            Storico_articolo(false, true, b.GetTrimString("ARTICOLO"), b.GetTrimString("DESC"), SB_INFO,
                             o.Testata().mmcc, o.Testata().ssss, ED_CLIENTE->text());
        return true;
    case Qt::Key_R:
        if (articolo_valido()) {
            Tabella &mag = o.Tabella_di(QStringLiteral("TAB_MAG"));
            // TAB_MAG is read again and put on its first record, so ATINPTOT reflects the current
            // setting and not the record left by earlier work.
            mag.Refresh();
            mag.GoTop();
            const QString codice = b.GetTrimString("ARTICOLO"), desc = b.GetTrimString("DESC");
            // A logged administrator is never asked the password.
            const bool aperti =
                Sessione_corrente().Amministratore || (!mag.Eof() && mag.GetString("ATINPTOT").trimmed() == u"S");
            Storico_articolo(true, aperti, codice, desc, SB_INFO, 0, 0, QString());
        }
        return true;
    default:
        return Tasto_ctrl_righe(tasto, Tasti_comuni());
    }
}

// Ctrl+B: an alternative article goes into the article cell as if typed.
void CustomerDocumentForm::RicercaAlternativo()
{
    Documento_cliente &o = Documento();
    if (!Riga_valida())
        return;
    Tabella &b = o.Buffer();
    QString codice = b.GetTrimString("ARTICOLO").toUpper();
    // The row is noted before the list opens, so the choice lands on the line it was asked for
    // even if the current cell changes meanwhile.
    const int row = DBG_ORD->currentIndex().row();
    if (Apri_lista_alternativi({.articoli = &o.Tabella_di(QStringLiteral("ARTICOLI")),
                                .listini = &o.Tabella_di(QStringLiteral("LISTINI")),
                                .tab_cls = &o.Tabella_di(QStringLiteral("TAB_CLS")),
                                .listino = o.Testata().listino + 1},
                               codice) <= 0 ||
        codice.trimmed().isEmpty())
        return;
    // Grid columns are named with the grid's object name as prefix, so the bare field name would
    // not find the column.
    const QModelIndex cella =
        DBG_ORD->model()->index(row, DBG_ORD->columnByName(DBG_ORD->objectName() + QStringLiteral("ARTICOLO")));
    DBG_ORD->setCurrentIndex(cella);
    DBG_ORD->edit(cella);
    // The code goes into the open editor, not into the buffer. If the cell did not open for
    // editing, nothing is written.
    if (QLineEdit *le = DBG_ORD->findChild<QLineEdit *>(); le && DBG_ORD->editorOpen())
        le->setText(codice.trimmed());
}

// Judges the values passed in, not those stored on the line, so a price can be refused before it
// is written; only the type and article come from the buffer. The list discount travels as sconto3
// and the commission as sconto4: a call with 100, 10, 5, 2, 3 checks price 100, discounts 10, 5
// and 2, and sconto4 3.
bool CustomerDocumentForm::Controllo_contratto(double prezzo, double sconto1, double sconto2, double scontolist,
                                               double provv)
{
    Documento_cliente &o = Documento();
    Tabella &b = o.Buffer();
    const uint32_t r = b.RecNo();
    const bool ok =
        Prezzo_contratto_listino(o.Tabella_di(QStringLiteral("ARTICOLI")), o.Tabella_di(QStringLiteral("TAB_MAG")),
                                 {.listini = &o.Tabella_di(QStringLiteral("LISTINI")),
                                  .agenti = &o.Tabella_di(QStringLiteral("AGENTI")),
                                  .fasceor = &o.Tabella_di(QStringLiteral("FASCEOR")),
                                  .fascepr = &o.Tabella_di(QStringLiteral("FASCEPR")),
                                  .clienti = &o.Tabella_di(QStringLiteral("CLIENTI")),
                                  .riga = {.tipo = b.GetTrimString("TIPO").toUpper(),
                                           .rec_articolo = int(b.GetDouble("RECART")),
                                           .prezzo = prezzo,
                                           .sconto1 = sconto1,
                                           .sconto2 = sconto2,
                                           .sconto3 = scontolist},
                                  .sconto4 = provv,
                                  .rec_agente = o.Testata().codage,
                                  .rec_cliente = int(o.cliente.record),
                                  .listino_documento = CB_LISTINO->currentIndex() + 1,
                                  .fascia = Sigla_documento()});
    // Puts the buffer back on the line, since callers go on working on the current record after
    // the check.
    b.Go(r);
    return ok;
}

// The price lists of the line's article; the chosen values go on the line.
void CustomerDocumentForm::DBG_ORDPREZZOButtonClick()
{
    Documento_cliente &o = Documento();
    if (!Riga_valida())
        return;
    Tabella &b = o.Buffer();
    const uint32_t r = b.RecNo();
    double prezzo = b.GetDouble("PREZZO");
    // While a cell is being edited the buffer still holds the old price, so the editor's text
    // wins: with 10 stored and 12 in the editor, the lists start from 12.
    if (!Griglia_non_in_modifica())
        if (QLineEdit *le = DBG_ORD->findChild<QLineEdit *>())
            prezzo = Stringa_in_numero(le->text());
    if (m_nolistino)
        return;
    Listini_riga_documento l;
    l.buffer = &b;
    l.tabella = [&o](const QString &nome) -> Tabella & { return o.Tabella_di(nome); };
    // Clamped before the unsigned conversion: a codage of -1 would otherwise become 4294967295
    // instead of 0.
    l.record_agente = uint32_t(std::max(0, o.Testata().codage));
    l.mmcc = int(AE_MMCC->value());
    l.ssss = int(AE_SSSS->value());
    l.prezzo = prezzo;
    l.maggiorazione = o.maggiorazione_pagamento;
    l.codice_riga = Sigla_documento();
    l.accetta = [this](double p, double s1, double s2, double sl, double pv) {
        return Controllo_contratto(p, s1, s2, sl, pv);
    };
    // On '-' the open editor is closed first, so it does not stay over a line about to change. The
    // buffer is then moved back to the line before its amount is worked out, whatever record the
    // list work left it on.
    l.importo_dettaglio = [this, &o, r](char segno) {
        if (segno == '-')
            DBG_ORD->closePersistentEditor(DBG_ORD->currentIndex());
        o.Buffer().Go(r);
        o.Importo_dettaglio(segno);
    };
    // When no price is taken, the grid and totals are left as they are.
    if (!Prezzo_da_listini_riga(l))
        return;
    // The grid is reloaded first because the new values were set outside its editor; totals and
    // the current line's details follow from the changed line.
    DBG_ORD->reload();
    Aggiorna_totali();
    Mostra_riga_corrente();
}

} // namespace vorn
