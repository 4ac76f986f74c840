// TFM_GESORC: the line grid DBG_ORD (columns, which cells open on which
// kind of line, row colours, where Enter goes, the Ctrl commands and the
// popup menu); the row panel under it is the order frame's.
#include "documents/comune/griglia_righe.h"
#include "documents/comune/lingua_righe.h"
#include "documents/comune/pannello_riga.h"
#include "documents/comune/strumenti_righe.h"
#include "documents/comune/tasti_righe.h"
#include "documents/ordini/righe_ordine.h"
#include "documents/ordini/u_gesorc.h"
#include "lib/anagrafiche/articoli_terminale.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/lavagna.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/listini_articolo.h"
#include "lib/documenti/base/prezzi.h"
#include "lib/documenti/base/trova_riga.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/finestre_condivise.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/liste.h"
#include "lib/liste/ricerche.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/registrazioni/base/disponibilita.h"
#include "lib/statistiche/analisi/statistica_articolo.h"
#include "platform/table/table_error.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/page_control.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>

namespace vorn {

// Columns in the order their positions are counted by the grid's rules.
void TFM_GESORC::Imposta_griglia()
{
    // The arguments are field, title, width and band, then the type and the decimals where given.
    // The band number is the position in the setBands list below.
    const auto colonna = [this](auto... a) { return DBG_ORD->Colonna_banda(a...); };
    const auto nascosta = [this](const char *campo) { return DBG_ORD->Colonna_nascosta(campo, 5); };
    auto tipo = colonna("TIPO", "T", 25, 0);
    tipo.alignment = Qt::AlignCenter;
    auto articolo = colonna("ARTICOLO", "articolo", 110, 0);
    auto desc = colonna("DESC", "descrizione", 315, 1);
    desc.upperCase = false;
    auto qtaord = colonna("QTAORD", "quantità", 70, 2, 'N', 3);
    qtaord.maxLength = 13;
    auto qtacons = colonna("QTACONS", "quantità", 70, 4, 'N', 3);
    qtacons.maxLength = 13;
    auto importo = colonna("IMPORTO", "importo", 90, 3, 'N', 2);
    // The three discounts share width, band and decimals. Five characters hold a value such as
    // 12.50.
    auto sconto = [&](const char *campo, const char *titolo) {
        auto c = colonna(campo, titolo, 45, 5, 'N', 2);
        c.maxLength = 5;
        return c;
    };
    auto note = colonna("NOTE", "descrizione", 120, 7);
    note.upperCase = false;
    note.type = 'M';
    auto lotto = colonna("LOTTO", "lotto ordine", 60, 8, 'N');
    auto colore = colonna("COLORE", "colore", 50, 8, 'N');
    auto taglia = colonna("TAGLIA", "taglia", 50, 8, 'N');
    // The order matters: the COL_ORD_ constants are used as positions in this list. Counting from
    // 0, COLORE is 18, TAGLIA 19 and PUNTA 20. The hidden columns must stay together at the end,
    // because Colonna_successiva treats PUNTA as the end of the line.
    DBG_ORD->setColumns({tipo,
                         articolo,
                         desc,
                         colonna("TELAIO", "telaio", 120, 1),
                         colonna("UM", "um", 31, 1),
                         colonna("IVA", "% iva", 42, 1),
                         qtaord,
                         colonna("PREZZO", "prezzo", 80, 3, 'N', 4),
                         importo,
                         qtacons,
                         sconto("SCONTO1", "1"),
                         sconto("SCONTO2", "2"),
                         sconto("SCONTOLIST", "listino"),
                         colonna("PROVV", "provvigione", 60, 6, 'N', 2),
                         note,
                         colonna("NLOTTO", "n° lotto", 70, 8),
                         lotto,
                         colonna("ARRIVATO", "A", 20, 8),
                         colore,
                         taglia,
                         nascosta("PUNTA"),
                         nascosta("ELIMINATO"),
                         nascosta("TIPOCODICE"),
                         nascosta("SELEZIONA"),
                         nascosta("QTACONPRE")});
    // Nine bands, numbered from 0. QTAORD and QTACONS have the same title, and only their bands, 2
    // and 4, tell the ordered quantity from the delivered one.
    DBG_ORD->setBands({{QStringLiteral("Codici di magazzino"), true, true},
                       {QString(), false, true},
                       {QStringLiteral("Ordinato"), false, true},
                       {QString(), false, true},
                       {QStringLiteral("Consegnato"), false, true},
                       {QStringLiteral("% Sconti"), false, true},
                       {QStringLiteral("%"), false, true},
                       {QStringLiteral("NOTE"), false, true},
                       {QString(), false, true}});
    DBG_ORD->currentRowColor = ui::bgrColor(0xC0DCC0);
    // Caricato is read at each call and not when the rule is set, so the colours follow the order
    // now on screen.
    DBG_ORD->rowColor = [this](const std::function<QVariant(const QString &)> &valore) {
        return Colore_riga_ordine([&](const char *campo) { return valore(QString::fromLatin1(campo)); }, Caricato);
    };
    DBG_ORD->canEdit = [this](uint32_t r, const QString &campo) { return Cella_modificabile(r, campo); };
    DBG_ORD->nextColumn = [this](uint32_t r, int c) { return Colonna_successiva(r, c); };
    DBG_ORD->onBandClick = [this](int banda) { Banda_codici_articolo(banda); };

    Crea_pannello_riga();
    Crea_menu_righe(true, [this] { Sblocca_riga(); });
}

// Colour and size columns, with their pick lists, as the warehouse keeps them.
void TFM_GESORC::Imposta_colori_taglie()
{
    // The settings are those of the first record, read afresh. If the table is empty, both columns
    // are hidden.
    Tabella &mag = m_ord->Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    const bool colori = !mag.Eof() && Campo_maiuscolo(mag, "COLORI") == u"S";
    const bool taglie = !mag.Eof() && Campo_maiuscolo(mag, "TAGLIE") == u"S";
    ui::GridModel *g = DBG_ORD->gridModel();
    Tabella &dep = m_ord->Tabella_di(QStringLiteral("TAB_DEP"));
    // The columns are reached by position, so Imposta_griglia must have run first. A setting that
    // is off also empties the pick list, so no old entries remain behind the hidden column.
    g->columns()[COL_ORD_COLORE].pickItems = colori ? Voci_colori_taglie(dep, "DESCOL") : QStringList();
    g->columns()[COL_ORD_TAGLIA].pickItems = taglie ? Voci_colori_taglie(dep, "DESTAG") : QStringList();
    DBG_ORD->setColumnVisible(COL_ORD_COLORE, colori);
    DBG_ORD->setColumnVisible(COL_ORD_TAGLIA, taglie);
}

QString TFM_GESORC::Sigla_documento() const
{
    // Normalised on every read, so " ab " typed in the field counts as "AB".
    return ED_SIGLA_ORD->text().trimmed().toUpper();
}

QString TFM_GESORC::Tipi_riga_griglia() const
{
    return m_ord->causale.tipi_riga;
}

// Which cell may open its editor on the current line.
bool TFM_GESORC::Cella_modificabile(uint32_t r, const QString &campo)
{
    Tabella &b = m_ord->Buffer();
    // Rows are record numbers starting from 1. 0 or a number past the last record has no line
    // behind it, so no cell opens.
    if (r == 0 || r > b.RecCount())
        return false;
    // Moves the buffer's current record to the asked row, and leaves it there for whoever uses the
    // buffer next.
    b.Go(r);
    // Grid columns are named with the grid's name before the field, as in DBG_ORDQTAORD.
    const int c = DBG_ORD->columnByName(QStringLiteral("DBG_ORD") + campo);
    Stato_riga_ordine s;
    s.eliminato = b.GetInteger("ELIMINATO") == 1;
    s.tipo = b.GetTrimString("TIPO").toUpper();
    s.articolo = b.GetTrimString("ARTICOLO").toUpper();
    s.desc = b.GetTrimString("DESC");
    s.telaio = b.GetTrimString("TELAIO");
    // A line counts as delivered only in a stored order, with a non-zero QTACONPRE and a PUNTA
    // above 0. In a new order this is false whatever the fields hold.
    s.consegnata = Caricato && b.GetDouble("QTACONPRE") != 0 && b.GetDouble("PUNTA") > 0;
    s.recart = b.GetDouble("RECART");
    s.tipocodice = b.GetInteger("TIPOCODICE");
    s.tipoinp = b.GetInteger("TIPOINP");
    s.novalori = m_novalori;
    // Read at each call, so a change of the setting takes effect on the next cell opened.
    Tabella &mag = m_ord->Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    // Only an "N" locks the prices. A blank field or an empty table leaves them open.
    s.prezzi_bloccati = !mag.Eof() && Campo_maiuscolo(mag, "MODPREZZI") == u"N";
    return Cella_riga_ordine_modificabile(s, c);
}

// Answers where Enter goes from column c: a column position, 0 when the line is finished, or -1
// when the row does not exist.
int TFM_GESORC::Colonna_successiva(uint32_t r, int c)
{
    Tabella &b = m_ord->Buffer();
    if (r == 0 || r > b.RecCount())
        return -1;
    b.Go(r);
    Stato_riga_ordine s = Stato_colonna_riga(b);
    s.telaio = b.GetTrimString("TELAIO");
    // Takes the next column from the order rules, which do not look at what is visible; the loop
    // below does. With colour and size both hidden, an answer of 18 moves to 19 and then to 20,
    // which is PUNTA, and the result is 0.
    int n = Colonna_successiva_riga_ordine(s, c);
    // Columns the causal hides are passed over; past the last, the line ends.
    while (n > 0 && n < COL_ORD_PUNTA && !DBG_ORD->columnVisible(n))
        ++n;
    return n >= COL_ORD_PUNTA ? 0 : n;
}

// True swallows the key and false lets the grid act on it. The order of the tests matters: the
// Ctrl commands must be tried before keys with modifiers are turned away.
bool TFM_GESORC::Tasto_righe(QKeyEvent *e)
{
    if (!m_ord->Aperto())
        return false;
    Tabella &b = m_ord->Buffer();
    const bool riposo = Griglia_non_in_modifica();
    const int tasto = e->key();
    // The keypad flag is ignored, so Enter on the numeric keypad counts as a plain key.
    const bool nessuno = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    // A delivered line of a stored order is neither marked nor removed.
    if (tasto == Qt::Key_Delete && riposo) {
        // Swallowing the key is what protects the line. A line already marked in ELIMINATO passes
        // through, so the grid still handles Delete on it.
        if (Riga_valida(true) && Caricato && b.GetDouble("QTACONPRE") != 0 && b.GetInteger("ELIMINATO") == 0)
            return true;
        return false;
    }
    if (Tasto_ctrl_documento(e))
        return true;
    if (tasto == Qt::Key_Down && riposo && nessuno)
        return Nuova_riga_in_fondo();
    if ((tasto == Qt::Key_Return || tasto == Qt::Key_Enter) && nessuno && riposo) {
        // An empty code waits for one.
        const QModelIndex i = DBG_ORD->currentIndex();
        if (i.isValid() && i.column() == COL_ORD_ARTICOLO && i.data(Qt::DisplayRole).toString().trimmed().isEmpty())
            return true;
        return false;
    }
    // From here on only plain keys are looked at; a combination such as Shift+F4 does not reset
    // the form.
    if (!nessuno)
        return false;
    switch (tasto) {
    case Qt::Key_Escape:
        return riposo;
    case Qt::Key_F4:
        // Unlike the keys below, F4 acts even while a cell is being edited.
        Azzera_variabili(true);
        return true;
    case Qt::Key_F5:
    case Qt::Key_F6:
    case Qt::Key_F7:
    case Qt::Key_F8:
    case Qt::Key_F12:
        // With an editor open these keys are passed on instead of being swallowed.
        return riposo;
    default:
        return false;
    }
}

// Item 89: a delivered line becomes editable again with the password.
void TFM_GESORC::Sblocca_riga()
{
    if (!Riga_valida(true))
        return;
    Tabella &b = m_ord->Buffer();
    // Kept because the buffer may be moved while the password window is open; Go(r) returns to the
    // line before it is written.
    const uint32_t r = b.RecNo();
    // Nothing to unlock on a line that has no earlier delivery.
    if (b.GetDouble("QTACONPRE") == 0)
        return;
    if (!Richiesta_password_amministratore(QString(),
                                           QStringLiteral("ATTENZIONE !\n\nPer attivare la variazione su un codice già "
                                                          "movimentato\nbisogna inputare la password."),
                                           PSW_AMMINISTRATORE, QString()))
        return;
    b.Go(r);
    // This zero is the unlocking itself: Cella_modificabile and the Delete test both take a
    // non-zero QTACONPRE as the sign of a delivered line. QTACONS is not changed here.
    b.ReplaceDouble("QTACONPRE", 0);
    b.Commit();
    DBG_ORD->reload();
}

void TFM_GESORC::Ripristina_descrizioni()
{
    m_ord->Ripristina_descrizioni();
}

// The components of a composite article follow its line.
void TFM_GESORC::Componenti_riga(double q)
{
    Ordine_cliente &o = *m_ord;
    Tabella &b = o.Buffer();
    // The composite's own line, to which the buffer returns at the end, since each added component
    // moves it.
    const uint32_t r = b.RecNo();
    const QString codice = b.GetTrimString("ARTICOLO").toUpper();
    Tabella &artcom = o.Tabella_di(QStringLiteral("ARTCOM"));
    artcom.Refresh();
    artcom.SetOrder(1);
    // The index key is 20 characters wide: AB1 is followed by 17 spaces, and a longer code is cut.
    const QString chiave = codice.leftJustified(20, u' ', true);
    // The code is compared after the search as well, so a record of another article is not taken
    // for this one. An article without components ends here, without a question.
    if (!artcom.Seek(chiave) || artcom.GetTrimString("CODICEPRO").toUpper() != codice)
        return;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nArticolo Composto.\n\nSi vogliono considerare anche i "
                                       "componenti ?"),
                        QStringLiteral(" Selezione Componenti "), m_componenti_msg ? 36 : 292) != Si)
        return;
    // Set after the question, so the wait cursor does not cover the dialog. No return may be added
    // between here and restoreOverrideCursor, or the cursor would stay.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica Componenti in corso ..."));
    Tabella &articoli = o.Tabella_di(QStringLiteral("ARTICOLI"));
    struct Componente
    {
        QString codice;
        double quantita;
    };
    // The components are gathered before any line is written, so that filling in the lines cannot
    // disturb the walk through ARTCOM.
    std::vector<Componente> componenti;
    // Order 1 keeps the records of one composite together, so the walk stops at the first
    // different code.
    for (; !artcom.Eof() && artcom.GetTrimString("CODICEPRO").toUpper() == codice; artcom.Skip(1)) {
        // A component quantity of 0 counts as 1. With q at 5, a QTACOM of 2 gives 10 and a QTACOM
        // of 0 gives 5.
        const double qc = artcom.GetDouble("QTACOM");
        componenti.push_back({artcom.GetTrimString("CODICECOM").toUpper(), (qc == 0 ? 1 : qc) * q});
    }
    articoli.Refresh();
    articoli.SetOrder(1);
    for (const Componente &c : componenti) {
        // A component with no record of its own in ARTICOLI is passed over without a message, and
        // the others are still added.
        if (!articoli.Seek(c.codice.leftJustified(20, u' ', true)) ||
            articoli.GetTrimString("CODICE").toUpper() != c.codice)
            continue;
        // The new line becomes the buffer's current record, the one that dati_articolo and
        // Importo_dettaglio then work on.
        b.AppendBlank();
        b.ReplaceString("TIPO", QStringLiteral("A"));
        b.ReplaceString("ARTICOLO", c.codice);
        b.Commit();
        // If the article's data cannot be filled in, the line just added is taken away again, so
        // no half-filled line stays in the order.
        if (!o.dati_articolo(false, false)) {
            b.Delete();
            b.Commit();
            continue;
        }
        // The quantity is changed between a '-' and a '+' call, so that the line's amount is taken
        // out with the old quantity and put back with the new one. Any other change to the
        // quantity here needs the same pair around it.
        o.Importo_dettaglio('-');
        b.ReplaceDouble("QTAORD", c.quantita);
        b.Commit();
        o.Importo_dettaglio('+');
    }
    // Back on the composite line, so the caller finds the buffer where it left it.
    b.Go(r);
    QApplication::restoreOverrideCursor();
    SB_INFO->setPanelText(0, Testo_documento);
}

} // namespace vorn
