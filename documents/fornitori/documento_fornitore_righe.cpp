// SupplierDocumentForm: the line grid of supplier orders and quotes (its
// columns, which cells may be edited, the column checks, Enter's moves, the
// keys at rest, the popup menu, the line panel) and the article data of a
// line.
#include "documents/fornitori/documento_fornitore_form.h"

#include "documents/comune/griglia_righe.h"
#include "documents/comune/tasti_righe.h"
#include "documents/ordini/righe_ordine.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/commenti.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/mezzi.h"
#include "lib/documenti/residui_ordini.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche.h"
#include "lib/ordini/documento_fornitore.h"
#include "lib/ordini/strumenti_fornitori.h"
#include "lib/registrazioni/lavagna_documenti.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/page_control.h"

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vorn {

namespace {

// The VAT codes a purchase line may take, as one filter in two forms, xBase and SQL.
// Controlla_cella hands both to Cerca_codice_iva for the IVA cell, so a condition changed in one
// form has to be changed in the other. What the first tests with EMPTY() the second tests with IS
// NULL.
const char *const kIvaRigheAcquisto =
    "(UPPER(ACC4)$\" A\").AND.EMPTY(CODXIND).AND.!EMPTY(CODICE).AND.(!EMPTY(ESENZIONE).OR."
    "!EMPTY(ALIQUOTA)).AND.EMPTY(ACC5).AND.UPPER(RIGA1)<>\"RIT.\".AND.EMPTY(VENTILA)";
const char *const kIvaRigheAcquistoSql =
    "(UPPER(ACC4)='A' OR (ACC4 IS NULL)) AND ((VENTILA IS NULL)) AND (CODXIND IS NULL) AND (CODICE IS NOT NULL) AND "
    "UPPER(RIGA1)<>'RIT.' AND ((ALIQUOTA IS NOT NULL) OR (ESENZIONE IS NOT NULL)) AND ((ACC5 IS NULL))";

// The special code of a grid line: the order reads it as Codice_riga_speciale
// does, the quote from the first two characters.
QString specialeRigaFornitore(const QString &codice, bool ordine)
{
    const QString c = codice.trimmed();
    if (ordine)
        return Codice_riga_speciale(c);
    // In a quote a special code is a dot and a digit from 1 to 9, whatever follows: ".25" gives
    // ".2", while ".0", ".A" and a lone "." give an empty string, which the callers read as an
    // ordinary code. The size test has to come first because it guards due[0] and due[1].
    const QString due = c.left(2);
    return due.size() == 2 && due[0] == u'.' && due[1].isDigit() && due[1] != u'0' ? due : QString();
}

bool rigaSpecialeFornitore(const QString &s)
{
    // The special codes that Controlla_cella accepts without a search. Another one, such as ".4"
    // in a quote, goes to Risolvi_codice like an article code, although Cella_modificabile and
    // Colonna_successiva still treat its line as special.
    return s == u".1" || s == u".2" || s == u".3" || s == u".5";
}

QString quantitaRigaFornitore(double v)
{
    return Formatta_picture(v, {.picture = QStringLiteral("@ZE 999.999.999,999"), .decimali = 3, .strip = true});
}

} // namespace

// Columns ---------------------------------------------------------------------

void SupplierDocumentForm::Crea_colonne()
{
    const bool ordine = Regole().ordine;
    // The quantity field has a name that depends on the document, so the cell checks compare with
    // Campo_quantita() and not with a literal.
    const char *qta = Documento().Campo_quantita();
    const auto colonna = [this](auto... a) { return DBG_ORD->Colonna_banda(a...); };
    const auto nascosta = [this](const char *campo) { return DBG_ORD->Colonna_nascosta(campo, 0); };
    auto tipo = colonna("TIPO", "T", 25, 0);
    tipo.alignment = Qt::AlignCenter;
    auto desc = colonna("DESC", "descrizione", 300, 1);
    desc.upperCase = false;
    // The quote's grid has three bands: codes, the detail, discounts.
    const int b_qta = ordine ? 2 : 1, b_prezzo = ordine ? 3 : 1, b_sconti = ordine ? 5 : 2;
    auto quantita = colonna(qta, "quantità", 75, b_qta, 'N', 3);
    quantita.maxLength = 13;
    auto prezzo = colonna("PREZZO", "prezzo", 85, b_prezzo, 'N', 4);
    prezzo.maxLength = 15;
    auto importo = colonna("IMPORTO", "importo", 90, b_prezzo, 'N', 2);
    if (!ordine)
        importo.maxLength = 15;
    auto sconto = [&](const char *campo, const char *titolo) {
        auto c = colonna(campo, titolo, 45, b_sconti, 'N', 2);
        c.maxLength = 5;
        return c;
    };
    // The order of this list is a contract, because Cella_modificabile and Colonna_successiva work
    // with bare positions. Both grids share 0 TIPO, 1 ARTICOLO, 2 DESC, 3 UM, 4 IVA, 5 quantity, 6
    // PREZZO and 7 IMPORTO. From 8 they part: an order has QTACONS at 8, the discounts at 9 to 11,
    // CONSEGNA at 12 and NOTE at 13; a quote has the discounts at 8 to 10. Adding or moving a
    // column means going through both methods again.
    std::vector<ui::GridColumn> colonne{tipo,
                                        colonna("ARTICOLO", "articolo", 120, 0),
                                        desc,
                                        colonna("UM", "um", 31, 1),
                                        colonna("IVA", "% iva", 42, 1),
                                        quantita,
                                        prezzo,
                                        importo};
    if (ordine) {
        auto consegnata = colonna("QTACONS", "quantità", 75, 4, 'N', 3);
        consegnata.maxLength = 13;
        colonne.push_back(consegnata);
    }
    colonne.push_back(sconto("SCONTO1", "1"));
    colonne.push_back(sconto("SCONTO2", "2"));
    colonne.push_back(sconto("SCONTOLIST", "3"));
    if (ordine) {
        colonne.push_back(colonna("CONSEGNA", "data", 80, 6, 'D'));
        auto note = colonna("NOTE", "note", 120, 7);
        note.upperCase = false;
        colonne.push_back(note);
        // COLORE and TAGLIA take positions 14 and 15 of an order but start invisible. Enter passes
        // over them because Colonna_successiva looks for the next visible column.
        auto colore = colonna("COLORE", "colore", 50, 7, 'N');
        colore.visible = false;
        auto taglia = colonna("TAGLIA", "taglia", 50, 7, 'N');
        taglia.visible = false;
        colonne.push_back(colore);
        colonne.push_back(taglia);
    }
    // The service fields go last, so they do not shift the positions of the columns the user works
    // in. The row colour below reads TIPOCODICE and SELEZIONA.
    for (const char *c : {"PUNTA", "ELIMINATO", "TIPOCODICE", "SELEZIONA"})
        colonne.push_back(nascosta(c));
    DBG_ORD->setColumns(std::move(colonne));
    // The place of a band in this list is the number the columns were given above: in an order 2
    // holds the ordered quantity, 3 price and amount, 4 the delivered quantity, 5 the discounts, 6
    // the date and 7 the notes. A band added in the middle renumbers those after it.
    if (ordine)
        DBG_ORD->setBands({{QStringLiteral("Codici di Magazzino"), true, true},
                           {QString(), false, true},
                           {QStringLiteral("Ordinato"), false, true},
                           {QString(), false, true},
                           {QStringLiteral("Consegnato"), false, true},
                           {QStringLiteral("% Sconti"), false, true},
                           {QStringLiteral("Consegna il"), false, true},
                           {QString(), false, true}});
    else
        DBG_ORD->setBands(
            {{QStringLiteral("Codici di Magazzino"), true, true},
             {QStringLiteral(" Dettaglio documento - Premere il tasto F9 per accedere alla pagina del dettaglio"),
              false, true},
             {QStringLiteral("% Sconti"), false, true}});
    // The first band chooses what a typed code is.
    DBG_ORD->onBandClick = [this](int banda) {
        if (banda != 0)
            return;
        // The choice is kept in Codice_ricerca, which Risolvi_codice reads when it opens the
        // article list, so it affects the next code typed and not the lines already there.
        Codice_ricerca = DBG_ORD->Scegli_codice_ricerca(
            DBG_ORD->objectName() + QStringLiteral("ARTICOLO"),
            {QStringLiteral("articolo"), QStringLiteral("articolo fornitore"), QStringLiteral("codice ean")});
    };
    DBG_ORD->onRecordChanged = [this](uint32_t) { Mostra_riga_corrente(); };
    DBG_ORD->canEdit = [this](uint32_t r, const QString &campo) { return Cella_modificabile(r, campo); };
    DBG_ORD->nextColumn = [this](uint32_t r, int c) { return Colonna_successiva(r, c); };
    // The selection colour is tested first and so hides the other one. Lines with TIPOCODICE 1 or
    // a code starting with ".1" or ".5" share the second colour; the rest get an invalid QColor,
    // that is, no colour of their own.
    DBG_ORD->rowColor = [](const std::function<QVariant(const QString &)> &v) -> QColor {
        if (v(QStringLiteral("SELEZIONA")).toInt() == 1)
            return QColor(0xE3, 0xF0, 0xE3);
        const QString a = v(QStringLiteral("ARTICOLO")).toString().trimmed();
        if (v(QStringLiteral("TIPOCODICE")).toInt() == 1 || a.startsWith(QStringLiteral(".1")) ||
            a.startsWith(QStringLiteral(".5")))
            return QColor(0xFF, 0xE8, 0xC6);
        return {};
    };
    DBG_ORD->currentCellColor = QColor(0xC0, 0xDC, 0xC0);
    // The numbers with their pictures; the amount of a goods discount or a
    // free gift in words.
    DBG_ORD->cellText = [](const QString &campo,
                           const std::function<QVariant(const QString &)> &v) -> std::optional<QString> {
        const QString um = v(QStringLiteral("UM")).toString().trimmed().toUpper();
        if (campo == u"IMPORTO" && um == u"SM")
            return QStringLiteral("Sconto merce");
        if (campo == u"IMPORTO" && um == u"OM")
            return QStringLiteral("Omaggio solo IVA");
        return Testo_cella_riga_ordine(campo, v(campo), QString());
    };
    // A new line opens on the article code, so the kind's own check never
    // runs on it: it is made an article line ("A") when it is appended. The
    // grid appends only on its last line (every line is shown), else Enter
    // at the line's end moves to the next line.
    DBG_ORD->newRow = [](Table &t) { t.ReplaceString("TIPO", QStringLiteral("A")); };
    // Ctrl+Ins on a line: a blank line before it; the pointers to the
    // stored lines stay with the physical rows.
    DBG_ORD->insertRow = [this] {
        if (DBG_ORD->rowCount() > 0 && DBG_ORD->currentRecNo() > 0)
            Inserisci_riga_prima(Documento().Buffer(), DBG_ORD->currentRecNo(), 4);
    };
    // Enter on an empty cell: the lookups of the kind, description and VAT
    // code; an empty code and the other cells move on.
    DBG_ORD->Controllo_su_invio = [this](uint32_t r, const QString &campo) {
        // A line still being appended has no record in the buffer, so its number may be 0 or past
        // the count; it has to be turned away before Go.
        Tabella &b = Documento().Buffer();
        if (!b.IsOpen() || r == 0 || r > b.RecCount())
            return false;
        b.Go(r);
        return Ricerca_su_invio_riga(b, campo, true);
    };
    Collega_righe();
    // Second half of the column checks. Controlla_cella can only judge a value that is not in the
    // buffer yet, so it leaves flags, and the work that needs the written value is done here. Each
    // flag is cleared before its work starts, so a write made during that work does not set it off
    // again.
    DBG_ORD->Dopo_scrittura = [this](uint32_t r, const QString &campo) {
        Documento().Buffer().Go(r);
        if (campo == u"ARTICOLO" && m_articolo_scelto) {
            m_articolo_scelto = false;
            dati_articolo(true, m_tipo_scelto);
        }
        // Verifica_codice compares the PREZZO stored in the buffer with the limit; called from the
        // check itself it would still see the old price.
        if (campo == u"PREZZO" && m_verifica_prezzo) {
            m_verifica_prezzo = false;
            Verifica_codice();
        }
        // Set by Tieni_scelta when the list returned several articles. The import is the same one
        // Ctrl+W starts, and the zero timer puts it off until control is back in the event loop,
        // after this write has ended.
        if (m_scelta_multipla) {
            // The other chosen articles wait on the clipboard.
            m_scelta_multipla = false;
            QTimer::singleShot(0, this, [this] { Importa_righe(Qt::Key_W); });
        }
        // The calls above can leave the buffer on another record, so the written line is made
        // current again.
        Documento().Buffer().Go(r);
    };
}

bool SupplierDocumentForm::Cella_modificabile(uint32_t riga, const QString &campo)
{
    Tabella &b = Documento().Buffer();
    // No record yet means the line being appended, where nothing is known that could lock a cell.
    if (riga == 0 || riga > b.RecCount())
        return true;
    b.Go(riga);
    if (b.GetInteger("ELIMINATO") == 1)
        return false;
    const bool ordine = Regole().ordine;
    // The grid's column names carry its object name in front of the field name. The result is the
    // position set in Crea_colonne, which the tests on 2 and 3 below rely on.
    const int col = DBG_ORD->columnByName(DBG_ORD->objectName() + campo);
    const QString tipo = b.GetTrimString("TIPO").toUpper();
    const QString articolo = b.GetTrimString("ARTICOLO");
    // From UM onwards the cells stay shut until the line has a kind and at least a code or a
    // description. TIPO, ARTICOLO and DESC stay open, otherwise a blank line could not be started.
    if (col >= 3 && (tipo.isEmpty() || (articolo.isEmpty() && b.GetTrimString("DESC").isEmpty())))
        return false;
    const QString s = specialeRigaFornitore(articolo, ordine);
    const QString q = QString::fromLatin1(Documento().Campo_quantita());
    auto uno_di = [&](std::initializer_list<const char *> campi) {
        for (const char *c : campi)
            if (campo == QString::fromLatin1(c))
                return true;
        return false;
    };
    // Two groups of fields that the rules below lock together: the figures an amount is made of,
    // and the closing columns of an order. IMPORTO is in neither, because some lines take it by
    // hand and others do not.
    const bool valori = campo == q || uno_di({"UM", "PREZZO", "QTACONS", "SCONTO1", "SCONTO2", "SCONTOLIST"});
    const bool coda = uno_di({"CONSEGNA", "NOTE", "COLORE", "TAGLIA"});
    // These lines carry a bare amount: kind, code, description, VAT and IMPORTO can be edited,
    // while quantity, price, discounts and the closing columns cannot.
    if (s == u".1" || s == u".5")
        return !(valori || coda);
    // The reverse case: the line is entered through quantity and price, so IMPORTO is locked.
    if (s == u".2")
        return !(campo == u"IMPORTO" || uno_di({"COLORE", "TAGLIA"}));
    // A purely descriptive line: TIPO, ARTICOLO and DESC are all that can be edited.
    if (s == u".3")
        return col <= 2;
    if (!s.isEmpty())
        return true;
    // For the V kind these two fields decide how the line is valued. With both at 1 it behaves
    // like ".1", a bare amount. With TIPOCODICE 1 alone, quantity and price are open but amount,
    // discounts and closing columns are locked. With TIPOCODICE 0 the discounts are open too, and
    // so are the notes.
    const int tc = b.GetInteger("TIPOCODICE"), ti = b.GetInteger("TIPOINP");
    if (tipo == u"M")
        return !(campo == u"IMPORTO" || uno_di({"COLORE", "TAGLIA"}));
    if (tipo == u"V" && tc == 1 && ti == 1)
        return !(valori || coda);
    if (tipo == u"V" && tc == 1)
        return !(campo == u"IMPORTO" || uno_di({"SCONTO1", "SCONTO2", "SCONTOLIST"}) || coda);
    if (tipo == u"V" && tc == 0)
        return !(campo == u"IMPORTO" || uno_di({"CONSEGNA", "COLORE", "TAGLIA"}));
    // What is left, above all the article lines, can be edited in full, IMPORTO included:
    // Controlla_cella then works the price back from it.
    return true;
}

// Tells the grid where Enter goes from column w. The jumps have to agree with Cella_modificabile,
// since a column it locks should be skipped here. A result equal to w stays put, 0 ends the line,
// -2 stays on a blank code and -1 is given for a line that has no record.
int SupplierDocumentForm::Colonna_successiva(uint32_t riga, int w)
{
    Tabella &b = Documento().Buffer();
    if (riga == 0 || riga > b.RecCount())
        return -1;
    b.Go(riga);
    // A blank code: Enter stays on it, typing opens its editor.
    if (w == DBG_ORD->columnByName(DBG_ORD->objectName() + QStringLiteral("ARTICOLO")) &&
        b.GetTrimString("ARTICOLO").isEmpty())
        return -2;
    const bool ordine = Regole().ordine;
    const QString tipo = b.GetTrimString("TIPO").toUpper();
    const QString s = specialeRigaFornitore(b.GetTrimString("ARTICOLO"), ordine);
    const bool iva = !b.GetTrimString("IVA").isEmpty();
    const int tc = b.GetInteger("TIPOCODICE"), ti = b.GetInteger("TIPOINP");
    // The last visible column: a move past it stays.
    int ultima = 0;
    for (int c = 0; c < DBG_ORD->model()->columnCount(); ++c)
        if (DBG_ORD->columnVisible(c))
            ultima = c;
    // Hidden columns are passed over. From the last visible column c itself comes back, so the
    // result is a real position in every case.
    auto prossima = [&](int c) {
        for (int n = c + 1; n <= ultima; ++n)
            if (DBG_ORD->columnVisible(n))
                return n;
        return c;
    };
    // Position 8 is where a line goes on after PREZZO when IMPORTO is skipped. The same number
    // means QTACONS in an order and SCONTO1 in a quote.
    const int fine = 0, sconto_dopo = ordine ? 8 : 8;
    // Positions of the quote's grid: no QTACONS after IMPORTO.
    if (s == u".1" || s == u".5") {
        // The path follows the cells open on a bare amount: from DESC or UM to IVA (4), from there
        // to IMPORTO (7), then the end. A quote's range reaches 6 and an order's 5, but from 6 an
        // order gets to 7 as well, as the next visible column.
        if (w >= 2 && w <= 3)
            return 4;
        if (w >= 4 && w <= (ordine ? 5 : 6))
            return 7;
        if (w >= 7)
            return fine;
        return prossima(w);
    }
    if (s == u".2") {
        // IMPORTO is locked on this kind of line, so Enter goes from PREZZO (6) straight to 8. In
        // an order NOTE (13) closes the line.
        if (w == 6)
            return sconto_dopo;
        if (ordine && w == 13)
            return fine;
        return prossima(w);
    }
    if (s == u".3")
        return w >= 2 ? fine : prossima(w);
    if (!s.isEmpty())
        return prossima(w);
    // Shared start of the ordinary lines. From ARTICOLO, DESC or UM, a line without a VAT code is
    // sent to IVA, and one that has it jumps to dopo_iva. With (4, 5) an article whose VAT is
    // filled goes from 1 to 5, the quantity, in one step. Here -2 means "no rule applies" and the
    // callers go on; it must not be returned as it is, because to the grid it means stay.
    auto iva_prima = [&](int massimo_con_iva, int dopo_iva) {
        if (w >= 1 && w <= 3 && !iva)
            return 4;
        if (w >= 1 && w <= massimo_con_iva && iva)
            return dopo_iva;
        return -2;
    };
    int m = -2;
    if (tipo == u"A" || (tipo == u"M" && ordine)) {
        m = iva_prima(4, 5);
        if (m != -2)
            return m;
        if (w == 6)
            return sconto_dopo;
        // On an M line of an order the last discount (11) ends the line, so Enter does not visit
        // the delivery date and the notes, though both can be edited.
        if (tipo == u"M" && w >= 11)
            return fine;
        return prossima(w);
    }
    if (tipo == u"V") {
        if (tc == 1 && ti == 1) {
            // A bare amount, so with the VAT present Enter goes directly to IMPORTO (7), passing
            // over quantity and price, which are locked.
            m = iva_prima(ordine ? 5 : 6, 7);
            if (m != -2)
                return m;
            return w >= 7 ? fine : prossima(w);
        }
        if (tc == 1 && ti == 0) {
            m = iva_prima(4, 5);
            if (m != -2)
                return m;
            if (ordine && w == 6)
                return 8;
            // The line ends at the last cell still open: QTACONS (8) in an order, PREZZO (6) in a
            // quote, because amount and discounts are locked.
            if (w >= (ordine ? 8 : 6))
                return fine;
            return prossima(w);
        }
        if (tc == 0) {
            m = iva_prima(4, 5);
            if (m != -2)
                return m;
            if (w == 6)
                return 8;
            if (ordine && w >= 13)
                return fine;
            return prossima(w);
        }
        // A TIPOCODICE or TIPOINP outside the cases above leaves the cursor where it is.
        return w;
    }
    // Lines of no known kind come here, and so do the M lines of a quote, which the test above
    // takes in for orders only.
    return w == 6 ? 8 : prossima(w);
}

// Column checks ---------------------------------------------------------------

void SupplierDocumentForm::Azzera_riga()
{
    Documento().Azzera_riga();
}

void SupplierDocumentForm::Accoda_descrittiva(const QString &testo)
{
    Documento().Accoda_descrittiva(testo);
}

// Judges a typed value before it reaches the cell. False refuses it; true accepts whatever valore
// then holds, which may differ from what was typed. Other fields of the line are written straight
// to the buffer and committed, since valore carries one cell only. The lookups move the buffer, so
// the branches that use them go back to line r before accepting.
bool SupplierDocumentForm::Controlla_cella(uint32_t r, const QString &campo, QString &valore)
{
    Documento_fornitore &d = Documento();
    Tabella &b = d.Buffer();
    b.Go(r);
    const bool ordine = Regole().ordine;
    const QString q = QString::fromLatin1(d.Campo_quantita());
    if (campo == u"TIPO") {
        QString t = valore.trimmed().toUpper();
        const QString tipi = d.Tipi_riga();
        // A kind the document does not admit is not refused but turned into "A", after a message
        // listing the valid ones; an empty cell becomes "A" with no message.
        if (t.size() != 1 || !tipi.contains(t)) {
            if (!t.isEmpty()) {
                QString testo = QStringLiteral("ATTENZIONE !\n\nSpecifica Tipo Codice :\n\n");
                if (tipi.contains(u'A'))
                    testo += QStringLiteral("A = Articolo di magazzino\n");
                if (tipi.contains(u'M'))
                    testo += QStringLiteral("M = Modello Mezzo\n");
                if (tipi.contains(u'V'))
                    testo += QStringLiteral("V = Varie");
                Mostra_messaggio(testo);
            }
            t = QStringLiteral("A");
        }
        // Another kind blanks the line; a fresh line holds only its "A".
        if (t != b.GetTrimString("TIPO").toUpper() && !b.GetTrimString("TIPO").isEmpty())
            Azzera_riga();
        valore = t;
        return true;
    }
    if (campo == u"ARTICOLO") {
        const QString codice = valore.trimmed().toUpper();
        const QString s = specialeRigaFornitore(codice, ordine);
        if (rigaSpecialeFornitore(s)) {
            // Going from one code to a different special one, say from ".1" to ".3", blanks the
            // line, so figures the new kind cannot edit do not stay behind. Typing the same code
            // again keeps the line.
            if (s != specialeRigaFornitore(b.GetTrimString("ARTICOLO"), ordine) &&
                !b.GetTrimString("ARTICOLO").isEmpty())
                Azzera_riga();
            // A special code makes the line a V, whatever kind it had. It is written here because
            // valore takes only the code.
            b.ReplaceString("TIPO", QStringLiteral("V"));
            b.Commit();
            valore = s;
            return true;
        }
        // The code may come back different from the one typed, as the user can pick another in the
        // list. The line is not filled yet: Tieni_scelta has set m_articolo_scelto and
        // Dopo_scrittura does it once the code is stored.
        if (codice.isEmpty() || !Risolvi_codice(codice))
            return false;
        b.Go(r);
        valore = m_codice_scelto;
        return true;
    }
    if (campo == u"DESC") {
        const QString s = specialeRigaFornitore(b.GetTrimString("ARTICOLO"), ordine);
        // An empty description on a special line opens the comment list. Commento_riga writes the
        // buffer itself, and the comma expression copies its DESC into valore so that the cell
        // write does not blank it again.
        if (rigaSpecialeFornitore(s) && valore.trimmed().isEmpty())
            return Commento_riga(s) && (valore = b.GetTrimString("DESC"), true);
        // Without a code the text is a search, not a description. Cerca_descrizione fills the
        // whole line at once and leaves the final description in m_codice_scelto, which is why
        // that member is assigned to a DESC cell.
        if (b.GetTrimString("ARTICOLO").isEmpty()) {
            if (!Cerca_descrizione(valore.trimmed().toUpper()))
                return false;
            b.Go(r);
            valore = m_codice_scelto;
            return true;
        }
        return true;
    }
    if (campo == u"UM") {
        // The unit is brought to exactly two characters, padded or cut, so "K" becomes "K " and
        // "KGM" becomes "KG". The comparisons below count on that width, and "IM" is stored as two
        // blanks.
        QString um = valore.trimmed().toUpper().leftJustified(2, u' ', true);
        if (um == u"IM")
            um = QStringLiteral("  ");
        if ((um == u"SM" || um == u"OM") && b.GetTrimString("TIPO").toUpper() != u"A") {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE ! Impossibile selezionare Omaggi o Sconti Merce per questo Codice"));
            return false;
        }
        // A goods discount has its own VAT code, which replaces the line's. If the settings do not
        // give one the unit is refused, so an SM line cannot keep the article's VAT.
        if (um == u"SM") {
            if (m_imp.iva_sconto_merce.isEmpty()) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice Iva per lo Sconto Merce non specificato in "
                                                "Tabella Magazzino."));
                return false;
            }
            b.ReplaceString("IVA", m_imp.iva_sconto_merce);
            b.Commit();
        }
        valore = um;
        return true;
    }
    if (campo == u"IVA") {
        Tabella &iva = d.Tabella_di(QStringLiteral("TAB_IVA"));
        Codice_cercato c{.codice = valore.trimmed().toUpper(),
                         .tabella = &iva,
                         .filtro_xbase = QString::fromLatin1(kIvaRigheAcquisto),
                         .filtro_sql = QString::fromLatin1(kIvaRigheAcquistoSql)};
        // A typed code is looked up first and accepted without a list if it is found. An empty or
        // unknown one opens the list, and leaving that without a choice refuses the value.
        int trovato = c.codice.isEmpty() ? 0 : Cerca_codice_iva(c);
        if (trovato <= 0) {
            c.lista = true;
            trovato = Cerca_codice_iva(c);
        }
        if (trovato <= 0)
            return false;
        valore = c.codice_trovato.trimmed().toUpper();
        return true;
    }
    if (campo == q) {
        const double v = Stringa_in_numero(valore);
        if (v < 0) {
            Mostra_messaggio(ordine
                                 ? QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà Ordinata minore di zero")
                                 : QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà minore di zero"));
            return false;
        }
        // With whole quantities required, 2 passes and 2.5 is refused. The sign was tested before,
        // so floor works here on zero or more.
        if (m_imp.qta_intere && v != std::floor(v)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà con decimali"));
            return false;
        }
        return true;
    }
    if (campo == u"PREZZO" || campo == u"IMPORTO") {
        double v = Stringa_in_numero(valore);
        // A figure typed while Cambio() is positive is multiplied by it before it is stored: with
        // a rate of 2, typing 10 gives 20. The price derived below therefore starts from the
        // converted amount.
        if (Cambio() > 0 && v != 0)
            v = Arrotonda(4, v * Cambio());
        if (campo == u"IMPORTO") {
            const double qta = b.GetDouble(d.Campo_quantita());
            // A typed amount sets the price: 10 over a quantity of 3 gives 3.3333. With a quantity
            // of zero the division is impossible, and with an amount of zero the price is left as
            // it was.
            if (qta != 0 && v != 0) {
                b.ReplaceDouble("PREZZO", Arrotonda(4, v / qta));
                b.Commit();
            }
        } else {
            m_verifica_prezzo = b.GetTrimString("TIPO").toUpper() == u"A";
        }
        // The text is rebuilt because the value may have been converted. QString::number writes a
        // dot as the decimal sign whatever the locale: 4 decimals for a price, 2 for an amount.
        valore = QString::number(v, 'f', campo == u"PREZZO" ? 4 : 2);
        return true;
    }
    if (campo == u"QTACONS") {
        const double v = Stringa_in_numero(valore);
        // The limit is the ordered quantity already in the buffer: with 10 ordered, 10 passes and
        // 10.5 does not. Lowering QTAORD afterwards is not compared with what was delivered.
        if (v > b.GetDouble("QTAORD")) {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà Consegnata maggiore della Qtà Ordinata"));
            return false;
        }
        if (v < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà Consegnata minore di zero"));
            return false;
        }
        if (m_imp.qta_intere && v != std::floor(v)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà con decimali"));
            return false;
        }
        return true;
    }
    if (campo == u"SCONTO1" || campo == u"SCONTO2" || campo == u"SCONTOLIST") {
        if (Stringa_in_numero(valore) < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una % di sconto minore di zero"));
            return false;
        }
        return true;
    }
    if (campo == u"CONSEGNA") {
        // The editor hands "dd.mm.yyyy", its digits alone, or an ISO date.
        const QString t = valore.trimmed();
        // The ISO form is tried first because its dashes would upset the mask. Bare digits get
        // their dots: "15032024" becomes "15.03.2024", and "1503" becomes "15.03." padded to ten
        // characters. One or two digits go to Completa_data as they are.
        const QDate iso = QDate::fromString(t, Qt::ISODate);
        QString maschera = t;
        if (!t.contains(u'.') && !t.contains(u'-') && t.size() > 2)
            maschera = (t.left(2) + QStringLiteral(".") + t.mid(2, 2) + QStringLiteral(".") + t.mid(4))
                           .leftJustified(10, u' ');
        QString data = iso.isValid() ? iso.toString(QStringLiteral("dd.MM.yyyy")) : Completa_data(maschera);
        // An empty mask is a valid answer: it removes the delivery date and does not reach the
        // date check.
        if (data.trimmed() == u".  ." || data.trimmed().isEmpty()) {
            valore.clear();
            return true;
        }
        if (!Controllo_data(data, false, false)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + t + QStringLiteral(" non è una data valida"));
            return false;
        }
        valore = data;
        return true;
    }
    if (campo == u"COLORE" || campo == u"TAGLIA")
        return Colore_taglia_riga(campo, valore);
    return true;
}

// Article data ------------------------------------------------------------------

bool SupplierDocumentForm::Risolvi_codice(const QString &codice)
{
    Documento_fornitore &d = Documento();
    Tabella &b = d.Buffer();
    const uint32_t riga = b.RecNo();
    const QString tipi = d.Tipi_riga();
    QString tipo = b.GetTrimString("TIPO").toUpper();
    Tabella &articoli = d.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &artvar = d.Tabella_di(QStringLiteral("ARTVAR"));
    int trovato = 0;
    // A line without a kind takes it from where the code is found, trying articles, then M, then
    // V, and only among the kinds the document admits. An article found stops the search. A code
    // found nowhere leaves the kind empty, and the article list below opens for it.
    if (tipo.isEmpty()) {
        Articolo_cercato a{.testo = codice, .articoli = &articoli, .artagg = &d.Tabella_di(QStringLiteral("ARTAGG"))};
        if (tipi.contains(u'A'))
            trovato = Trova_articolo(a);
        if (trovato <= 0 && tipi.contains(u'M')) {
            Mezzo_cercato m{.testo = codice, .mezzi = &d.Tabella_di(QStringLiteral("MEZZI"))};
            if (Trova_mezzo(m) > 0)
                tipo = QStringLiteral("M");
        }
        if (trovato <= 0 && tipo.isEmpty() && tipi.contains(u'V')) {
            Articolo_vario_cercato v{.codice = codice, .artvar = &artvar};
            if (Cerca_articolo_vario(v) > 0)
                tipo = QStringLiteral("V");
        }
    }
    int scelto = 0;
    if (tipo.isEmpty() || tipo == u"A") {
        Parametri_lista_articoli p;
        p.codice = codice;
        p.caratteri = m_imp.gruusati;
        p.sostituti = m_imp.decimali;
        // The record found above is handed to the list; 0 stands for none, and it is also what a
        // line already marked "A" passes, as no search was made for it.
        p.record = std::max(trovato, 0);
        p.tipo_chiave = Codice_ricerca == 2 || Codice_ricerca == 3 || Codice_ricerca == 4 ? Codice_ricerca : 0;
        p.artagg = &d.Tabella_di(QStringLiteral("ARTAGG"));
        p.listini = &d.Tabella_di(QStringLiteral("LISTINI"));
        p.tab_cls = &d.Tabella_di(QStringLiteral("TAB_CLS"));
        p.fornitor = &d.Tabella_di(QStringLiteral("FORNITOR"));
        p.scelta_multipla = true;
        scelto = Apri_lista_articoli(articoli, p);
        // The sign of the result says how many were chosen: its absolute value is the record of
        // the article for this line, and a negative one means there are others. The table is left
        // on that record because the filling of the line reads it from there.
        if (scelto != 0) {
            articoli.Go(uint32_t(std::abs(scelto)));
            m_codice_scelto = articoli.GetTrimString("CODICE").toUpper();
        }
        tipo = QStringLiteral("A");
    } else if (tipo == u"V") {
        Articolo_vario_cercato v{.codice = codice, .artvar = &artvar};
        scelto = Cerca_articolo_vario(v);
        if (scelto > 0)
            m_codice_scelto = v.codice_trovato;
    } else if (tipo == u"M" && tipi.contains(u'M')) {
        scelto = Scegli_mezzo(codice, 1);
    }
    // Each failed or abandoned lookup arrives here with 0, as does an M line in a document that
    // does not admit that kind, and the code is refused.
    return Tieni_scelta(riga, scelto, tipo);
}

int SupplierDocumentForm::Scegli_mezzo(const QString &testo, int ordine)
{
    Documento_fornitore &d = Documento();
    Tabella &mezzi = d.Tabella_di(QStringLiteral("MEZZI"));
    // The list leaves MEZZI on the record chosen, so the code is read from it directly. The
    // parameter ordine is passed on as 1 when the search is by code and 2 when it is by
    // description.
    const int scelto = Apri_lista_mezzi(mezzi, &d.Tabella_di(QStringLiteral("FORNITOR")), testo, ordine, false, false);
    if (scelto > 0)
        m_codice_scelto = mezzi.GetTrimString("CODICE").toUpper();
    return scelto;
}

// Common end of the lookups. It puts the buffer back on the line and records the choice for
// Dopo_scrittura. On 0 it changes no flag, so an abandoned list leaves nothing to be done later.
bool SupplierDocumentForm::Tieni_scelta(uint32_t riga, int scelto, const QString &tipo)
{
    Documento().Buffer().Go(riga);
    if (scelto == 0)
        return false;
    m_articolo_scelto = true;
    m_tipo_scelto = tipo;
    m_scelta_multipla = scelto < 0;
    return true;
}

bool SupplierDocumentForm::Cerca_descrizione(const QString &testo)
{
    Documento_fornitore &d = Documento();
    Tabella &b = d.Buffer();
    const uint32_t riga = b.RecNo();
    const QString tipo = b.GetTrimString("TIPO").toUpper();
    int scelto = 0;
    if (tipo.isEmpty() || tipo == u"A") {
        Tabella &articoli = d.Tabella_di(QStringLiteral("ARTICOLI"));
        Parametri_lista_articoli p;
        p.codice = testo;
        p.ordine = 2;
        p.listini = &d.Tabella_di(QStringLiteral("LISTINI"));
        p.tab_cls = &d.Tabella_di(QStringLiteral("TAB_CLS"));
        p.fornitor = &d.Tabella_di(QStringLiteral("FORNITOR"));
        p.scelta_multipla = true;
        p.mostra_sempre = true;
        scelto = Apri_lista_articoli(articoli, p);
        if (scelto != 0) {
            articoli.Go(uint32_t(std::abs(scelto)));
            m_codice_scelto = articoli.GetTrimString("CODICE").toUpper();
        }
    } else if (tipo == u"V") {
        Tabella &artvar = d.Tabella_di(QStringLiteral("ARTVAR"));
        Articolo_vario_cercato v{.codice = testo, .ordine = 2, .artvar = &artvar};
        scelto = Cerca_articolo_vario(v);
        if (scelto > 0)
            m_codice_scelto = v.codice_trovato;
    } else if (tipo == u"M" && d.Tipi_riga().contains(u'M')) {
        scelto = Scegli_mezzo(testo, 2);
    }
    // The line is filled when the description is written; the code then
    // goes into its cell.
    if (!Tieni_scelta(riga, scelto, tipo))
        return false;
    // Here the filling cannot wait for Dopo_scrittura, which does it for the ARTICOLO cell only.
    // The flag just set by Tieni_scelta is therefore dropped, or the next code written would be
    // filled with this choice. m_scelta_multipla stays set, so the other articles chosen are still
    // imported after the write.
    dati_articolo(true, tipo);
    m_articolo_scelto = false;
    b.Go(riga);
    m_codice_scelto = b.GetTrimString("DESC");
    return true;
}

bool SupplierDocumentForm::Commento_riga(const QString &speciale)
{
    Documento_fornitore &d = Documento();
    Tabella &b = d.Buffer();
    const uint32_t riga = b.RecNo();
    Parametri_lista_commenti c{.codice = speciale};
    if (!Apri_lista_commenti(c))
        return false;
    b.Go(riga);
    b.ReplaceString("DESC", c.desc);
    // What is taken from the comment follows the cells open on each special line: ".2" gets
    // quantity and price, ".1" and ".5" the amount, and ".3" none of them and no VAT. The other
    // figures are set to zero, so none stay from an earlier comment.
    b.ReplaceString("IVA", speciale == u".3" ? QString() : c.aliquota);
    b.ReplaceDouble(d.Campo_quantita(), speciale == u".2" && c.qta > 0 ? c.qta : 0);
    b.ReplaceDouble("PREZZO", speciale == u".2" && c.prezzo != 0 ? c.prezzo : 0);
    b.ReplaceDouble("IMPORTO", (speciale == u".1" || speciale == u".5") && c.importo != 0 ? c.importo : 0);
    b.Commit();
    // The further texts are appended at the end of the document, so they are added only when this
    // is the last line; elsewhere they would be parted from it.
    if (riga == b.RecCount()) {
        for (const QString &t : {c.desc1, c.desc2})
            if (!t.trimmed().isEmpty())
                Accoda_descrittiva(t);
        m_ricarica = true;
    }
    b.Go(riga);
    return true;
}

// Fills the current line from the record on which the archive of its kind is placed, so the caller
// must have positioned that table first. With interattivo false the notes, the questions and the
// checks on price and supplier are left out, as the import needs.
bool SupplierDocumentForm::dati_articolo(bool interattivo, const QString &tipo)
{
    Documento_fornitore &d = Documento();
    Tabella &b = d.Buffer();
    const uint32_t riga = b.RecNo();
    // Taken before anything is added: once a descriptive line follows, this line is no longer the
    // last and the tests below would go the other way.
    const bool ultima = riga == b.RecCount();
    QString seconda;
    if (!d.Dati_articolo(tipo,
                         {.mmcc = fornitore.mmcc,
                          .ssss = fornitore.ssss,
                          .costo_da_fornitore = m_imp.costo_da_fornitore,
                          .lingua = Lingua_traduzione()},
                         &seconda))
        return false;
    b.Go(riga);
    const QString k = b.GetTrimString("TIPO").toUpper();
    const QString codice = b.GetTrimString("ARTICOLO");
    if (k == u"A") {
        if (!seconda.isEmpty()) {
            if (ultima) {
                Accoda_descrittiva(seconda);
            } else {
                // In the middle of the document the second description needs a line of its own
                // right after the article, so the buffer goes to the next record and a blank line
                // is inserted before it. It becomes a V line with code ".3", which takes text
                // only.
                b.Go(riga + 1);
                Inserisci_riga_tabella(b, nullptr, 4);
                b.ReplaceString("TIPO", QStringLiteral("V"));
                b.ReplaceString("ARTICOLO", QStringLiteral(".3"));
                b.ReplaceString("DESC", seconda);
                b.Commit();
            }
            m_ricarica = true;
        } else if (ultima && interattivo && !m_note_articolo.isEmpty()) {
            Inserisci_note_articolo(codice, m_note_articolo, riga, d.Tabella_di(QStringLiteral("ARTNOTE")), b,
                                    QString());
            m_ricarica = true;
        }
        b.Go(riga);
        if (interattivo) {
            // LIMITEOFF is read at each use.
            Leggi_impostazioni();
            // With a price limit set, the article is looked for in the other documents of the same
            // job; without one, the check on the supplier is made instead.
            if (m_imp.limiteoff > 0)
                Verifica_codice();
            else
                Verifica_fornitore(codice);
        }
    } else if (k == u"V" && ultima && interattivo) {
        Tabella &v = d.Tabella_di(QStringLiteral("ARTVAR"));
        QStringList extra;
        // A description field may be absent from the table, so FieldNum is asked before the field
        // is read. The texts found are then offered with a single question for all of them.
        for (const char *c : {"DESC1", "DESC2", "DESC3", "DESC4", "DESC5"})
            if (v.FieldNum(c) > 0 && !v.GetTrimString(c).isEmpty())
                extra << v.GetTrimString(c);
        if (!extra.isEmpty() &&
            Chiedi_conferma(QStringLiteral("Attenzione ! Si vogliono riportare le descrizioni aggiuntive ?"),
                            QStringLiteral(" Codici Vari "), 292) == Si) {
            for (const QString &t : extra)
                Accoda_descrittiva(t);
            m_ricarica = true;
        }
    }
    b.Go(riga);
    if (m_ricarica) {
        m_ricarica = false;
        // The reload waits for the event loop, so the grid is not rebuilt while it is still
        // writing a cell. The line number is captured by value and compared again with the count,
        // since lines may have gone in the meantime. With the form as context, Qt drops the call
        // if the form is destroyed first.
        QTimer::singleShot(0, this, [this, riga] {
            DBG_ORD->reload();
            Tabella &buf = Documento().Buffer();
            if (riga <= buf.RecCount())
                buf.Go(riga);
            Mostra_riga_corrente();
        });
    }
    return true;
}

int SupplierDocumentForm::ImportaLavagna()
{
    Documento_fornitore &d = Documento();
    Documento_lavagna l{d.Buffer(), d.Tabella_di(QStringLiteral("ARTICOLI")), d.Tabella_di(QStringLiteral("ARTVAR")),
                        d.Tabella_di(QStringLiteral("TAB_IVA")), d.Tabella_di(QStringLiteral("TAB_MAG"))};
    Lavagna_fornitore(l, !Regole().ordine, fornitore.mmcc, fornitore.ssss);
    l.traduzione = !Lingua_traduzione().isEmpty();
    // Called by the import to complete a line. It finds the code in the archive of the line's kind
    // and moves that table to it, as dati_articolo expects. A code that is not found returns false
    // and leaves the line untouched.
    l.dati_articolo = [this, &d] {
        Tabella &b = d.Buffer();
        const QString tipo = b.GetTrimString("TIPO").toUpper();
        Tabella &t = d.Tabella_di(tipo == u"V" ? QStringLiteral("ARTVAR") : QStringLiteral("ARTICOLI"));
        const uint32_t r = Archivi_documento::Record_codice(t, b.GetTrimString("ARTICOLO"));
        if (r == 0)
            return false;
        t.Go(r);
        // The filling may overwrite the quantity, so the imported one is kept aside and written
        // back afterwards, even when the filling fails.
        const double qta = b.GetDouble(d.Campo_quantita());
        const uint32_t riga = b.RecNo();
        const bool ok = dati_articolo(false, tipo.isEmpty() ? QStringLiteral("A") : tipo);
        b.Go(riga);
        b.ReplaceDouble(d.Campo_quantita(), qta);
        b.Commit();
        return ok;
    };
    l.importo_dettaglio = [&d](char segno) { d.Importo_dettaglio(segno); };
    // During the import the grid is detached and the line panel is off, so the lines added do not
    // cause redraws and archive reads. The order on the way back matters: Mostra_riga_corrente
    // asks the grid for its current line and does nothing while Visualizza_riga is false.
    Visualizza_riga = false;
    DBG_ORD->attachTable(nullptr);
    const int n = Importa_lavagna_documento(l);
    DBG_ORD->attachTable(&d.Buffer());
    Visualizza_riga = true;
    Aggiorna_totali();
    Mostra_riga_corrente();
    return n;
}

// Warns, without blocking, when an article above the price limit is already in another order or
// quote of the same job. It looks in documents of the same type as this one and stops at the first
// match.
void SupplierDocumentForm::Verifica_codice()
{
    Documento_fornitore &d = Documento();
    Tabella &b = d.Buffer();
    const uint32_t riga = b.RecNo();
    Tabella &mag = d.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    const double limite = !mag.Eof() && mag.FieldNum("LIMITEOFF") > 0 ? mag.GetDouble("LIMITEOFF") : 0;
    const QString codice = b.GetTrimString("ARTICOLO").toUpper();
    const int lavoro = int(AE_COMMESSA->value());
    // The search is worth making only above the limit: with a limit of 50 a price of 50 is not
    // checked and 50.01 is. A document without a job has nothing to be compared with.
    if (limite <= 0 || b.GetDouble("PREZZO") <= limite || lavoro == 0 || b.GetTrimString("TIPO").toUpper() != u"A" ||
        codice.isEmpty())
        return;
    const bool ordine = Regole().ordine;
    const QString testo = SB_INFO->panelText(0);
    SB_INFO->setPanelText(0, ordine ? QStringLiteral(" Verifica Articolo in ordine in corso ...")
                                    : QStringLiteral(" Verifica Articolo in offerta in corso ..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Tabella &righe = d.Tabella_di(ordine ? QStringLiteral("ORDMOVF") : QStringLiteral("OFFFMOV"));
    Tabella &testate = d.Tabella_di(ordine ? QStringLiteral("ORDFOR") : QStringLiteral("OFFFOR"));
    righe.Refresh();
    testate.Refresh();
    righe.SetOrder(2);
    testate.SetOrder(1);
    QString avviso;
    righe.SetSoftSeek(true);
    // The key is the kind followed by the code, brought to 20 characters. The soft seek stops on
    // the first key not lower than this one, so a missing article lands on a different one, and
    // the first test in the loop ends it at once. The setting is turned off again straight after.
    righe.Seek(QStringLiteral("A") + codice.leftJustified(20, u' ', true));
    righe.SetSoftSeek(false);
    for (; !righe.Eof() && avviso.isEmpty(); righe.Skip(1)) {
        if (righe.GetTrimString("ARTICOLO").toUpper() != codice || righe.GetTrimString("TIPO").toUpper() != u"A")
            break;
        const int numero = righe.GetLong("NUMERO");
        const QDate data = righe.GetDate("DATA");
        // The document on screen is not a duplicate of itself.
        if (Documento_caricato() && numero == int(AE_NUMERO->value()) && data == ME_DATA->date())
            continue;
        if (testate.Seek(Chiave_numero_data(numero, data)) && testate.GetLong("COMMESSA") == lavoro)
            avviso = (ordine ? QStringLiteral("ATTENZIONE !\n\nArticolo già caricato nell'Ordine n° ")
                             : QStringLiteral("ATTENZIONE !\n\nArticolo già caricato nell'Offerta n° ")) +
                     QString::number(numero) + QStringLiteral(" del ") + Data_testo(data);
    }
    // The table is shared with the rest of the form, so its order goes back to 1. Cursor and
    // status text are restored before the message, which would otherwise wait for an answer under
    // the hourglass.
    righe.SetOrder(1);
    QApplication::restoreOverrideCursor();
    SB_INFO->setPanelText(0, testo);
    if (!avviso.isEmpty())
        Mostra_messaggio(avviso);
    b.Go(riga);
}

// Keys and menu -------------------------------------------------------------------

Tasti_righe_documento SupplierDocumentForm::Tasti_comuni()
{
    // What the shared key handler needs to know about this form. The pannello callback lets it
    // turn the line panel off and on around longer work, as ImportaLavagna does directly.
    Tasti_righe_documento t;
    t.griglia = DBG_ORD;
    t.buffer = &Documento().Buffer();
    t.stato = SB_INFO;
    t.note = &Documento().Tabella_di(QStringLiteral("ARTNOTE"));
    t.riferimento = QString::number(fornitore.ssss) + QStringLiteral(" ") + ED_FORNITORE->text().trimmed();
    t.tipo_lavagna = Tipo_lavagna();
    t.pannello = [this](bool attivo) { Visualizza_riga = attivo; };
    return t;
}

bool SupplierDocumentForm::Comando_ctrl(int tasto)
{
    Tabella &b = Documento().Buffer();
    // The kind is read only after Riga_valida() has accepted the line. The keys that use this
    // return true even when the line does not qualify, so they go no further.
    auto articolo_valido = [&] { return Riga_valida() && b.GetTrimString("TIPO").toUpper() == u"A"; };
    switch (tasto) {
    case Qt::Key_K:
        Cerca_catalogo();
        return true;
    case Qt::Key_I:
    case Qt::Key_W:
    case Qt::Key_F:
        Importa_righe(tasto);
        return true;
    case Qt::Key_T:
        if (DBG_ORD->rowCount() > 0)
            Seleziona_tutte();
        return true;
    case Qt::Key_A:
        // Apri_articolo is a callback that may not be set, so it is tested before the call. RECART
        // is the record number of the article kept on the line.
        if (articolo_valido() && Apri_articolo)
            Apri_articolo(int(b.GetDouble("RECART")));
        return true;
    case Qt::Key_P:
        // Same history as Ctrl+R, but with zeros for the supplier, so it is not tied to the one of
        // this document.
        if (articolo_valido())
            Storico_articolo(false, true, b.GetTrimString("ARTICOLO"), b.GetTrimString("DESC"), SB_INFO, 0, 0,
                             QString());
        return true;
    case Qt::Key_R:
        if (articolo_valido())
            Storico_articolo(true, true, b.GetTrimString("ARTICOLO"), b.GetTrimString("DESC"), SB_INFO, fornitore.mmcc,
                             fornitore.ssss, ED_FORNITORE->text());
        return true;
    default:
        return Tasto_ctrl_righe(tasto, Tasti_comuni());
    }
}

void SupplierDocumentForm::Crea_menu_righe()
{
    const bool ordine = Regole().ordine;
    // The menu is emptied first, so the method can be called again without doubling the entries.
    // The entries carry the key and modifier they stand for.
    MENU_RIGHE->clear();
    auto voce = [this](const char *nome, const char *testo, int tasto, Qt::KeyboardModifiers mod = {}) {
        Voce_menu(QString::fromLatin1(nome), QString::fromUtf8(testo), tasto, mod);
    };
    if (ordine)
        voce("MENU_01", "CTRL+INS - Inserimento Riga", Qt::Key_Insert, Qt::ControlModifier);
    voce("MENU_02", "DEL/CANCEL - Elimina Riga", Qt::Key_Delete);
    voce("MENU_03", "CTRL+DEL/CANCEL - Elimina fisicamente la Riga", Qt::Key_Delete, Qt::ControlModifier);
    MENU_RIGHE->addSeparator();
    voce("MENU_04", "F9 - Ritorna nella Pagina Principale", Qt::Key_F9);
    MENU_RIGHE->addSeparator();
    voce("MENU_10", "CTRL+K - Articoli Catalogo", Qt::Key_K, Qt::ControlModifier);
    voce("MENU_62", "CTRL+N - Note Articolo", Qt::Key_N, Qt::ControlModifier);
    voce("MENU_63", "CTRL+Y - Immagine Articolo", Qt::Key_Y, Qt::ControlModifier);
    voce("MENU_65", "CTRL+A - Gestione Articolo", Qt::Key_A, Qt::ControlModifier);
    MENU_RIGHE->addSeparator();
    Voci_selezione_lavagna(true);
    MENU_RIGHE->addSeparator();
    Voci_storici();
    MENU_RIGHE->addSeparator();
    Voce_annulla();
}

bool SupplierDocumentForm::Tasto_righe(QKeyEvent *e)
{
    if (!Documento().Aperto())
        return false;
    const bool riposo = Griglia_non_in_modifica();
    const int tasto = e->key();
    // The keypad flag is ignored, so the arrows and function of the numeric pad count as keys
    // without modifiers. Control combinations have to be tried before this is used to turn the
    // others away.
    const bool nessuno = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (Tasto_ctrl_documento(e))
        return true;
    if (tasto == Qt::Key_Down && riposo && nessuno)
        return Nuova_riga_in_fondo();
    if (!nessuno)
        return false;
    switch (tasto) {
    case Qt::Key_F9:
        // During editing F9 is swallowed, so the page cannot change with a value still open. At
        // rest the change depends on Vai_al_corpo accepting it; the focus then goes to the payment
        // in an order and to the notes in a quote.
        if (!riposo)
            return true;
        if (Vai_al_corpo(false)) {
            dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));
            (Regole().ordine ? static_cast<QWidget *>(AE_PAGAMENTO) : ED_NOTE)->setFocus();
        }
        return true;
    case Qt::Key_Escape:
        // At rest Esc is swallowed here; during editing false lets it through to the editor, which
        // can then cancel.
        return riposo;
    case Qt::Key_F4:
        Azzera_variabili(true);
        return true;
    default:
        return false;
    }
}

// Line panel ---------------------------------------------------------------------

void SupplierDocumentForm::Crea_pannello_riga()
{
    auto *g = new QGridLayout;
    auto etichetta = [this](const char *nome) {
        auto *l = new QLabel(TS_CORPO);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    LB_D_RIGA = etichetta("LB_D_RIGA");
    LB_D_ELIMINATO = etichetta("LB_D_ELIMINATO");
    LB_D_DESCRIZIONE = etichetta("LB_D_DESCRIZIONE");
    LB_D_CLASCONTI = etichetta("LB_D_CLASCONTI");
    LB_D_COD_ART_FO = etichetta("LB_D_COD_ART_FO");
    LB_D_GIACENZA = etichetta("LB_D_GIACENZA");
    LB_D_IMPEGNATO = etichetta("LB_D_IMPEGNATO");
    LB_D_ORDINATO = etichetta("LB_D_ORDINATO");
    LB_D_QTACAM = etichetta("LB_D_QTACAM");
    LB_D_QTADIS = etichetta("LB_D_QTADIS");
    LB_D_SCONTI = etichetta("LB_D_SCONTI");
    LB_D_SCONTOMEDIO = etichetta("LB_D_SCONTOMEDIO");
    // The available quantity sits in a widget of its own that fills its background, so
    // Mostra_riga_corrente can colour the area through the palette.
    PN_QTADIS = new QWidget(TS_CORPO);
    PN_QTADIS->setObjectName(QStringLiteral("PN_QTADIS"));
    PN_QTADIS->setAutoFillBackground(true);
    auto *disponibile = new QHBoxLayout(PN_QTADIS);
    disponibile->setContentsMargins(2, 0, 2, 0);
    disponibile->addWidget(LB_D_QTADIS);
    g->addWidget(LB_D_RIGA, 0, 0);
    g->addWidget(LB_D_ELIMINATO, 0, 1);
    g->addWidget(LB_D_DESCRIZIONE, 0, 2, 1, 4);
    std::vector<std::pair<const char *, QWidget *>> valori = {
        {"Classe", LB_D_CLASCONTI},        {"Cod. fornitore", LB_D_COD_ART_FO},
        {"Giacenza", LB_D_GIACENZA},       {"Impegnato", LB_D_IMPEGNATO},
        {"Ordinato", LB_D_ORDINATO},       {"Campagne", LB_D_QTACAM},
        {"Disponibilità", PN_QTADIS},      {"Sconti", LB_D_SCONTI},
        {"Sconto medio", LB_D_SCONTOMEDIO}};
    // The two labels are created for orders only; the code that fills the panel tests the pointers
    // before using them.
    if (Regole().ordine) {
        LB_D_CONSEGNA = etichetta("LB_D_CONSEGNA");
        LB_D_NOTE = etichetta("LB_D_NOTE");
        valori.insert(valori.end(), {{"Consegna", LB_D_CONSEGNA}, {"Note", LB_D_NOTE}});
    }
    int c = 0;
    for (const auto &[titolo, l] : valori) {
        // The caption's buddy is its value: a click on either acts alike.
        auto *didascalia = new QLabel(QString::fromUtf8(titolo), TS_CORPO);
        didascalia->setBuddy(l);
        // Five pairs of caption and value to a row, starting from row 1. The eighth, with c at 7,
        // goes to row 2, columns 4 and 5.
        g->addWidget(didascalia, 1 + c / 5, (c % 5) * 2);
        g->addWidget(l, 1 + c / 5, (c % 5) * 2 + 1);
        ++c;
    }
    Pagina_corpo()->addLayout(g);
    Crea_strumenti_righe();
}

void SupplierDocumentForm::Mostra_riga_corrente()
{
    // The grid can report a change of line before the panel has been built, while an import has it
    // turned off, or with no document open; in these cases there is nothing to show.
    if (!LB_D_RIGA || !Visualizza_riga || !Documento().Aperto())
        return;
    for (QLabel *l : {LB_D_ELIMINATO, LB_D_DESCRIZIONE, LB_D_CLASCONTI, LB_D_COD_ART_FO, LB_D_GIACENZA, LB_D_IMPEGNATO,
                      LB_D_ORDINATO, LB_D_QTACAM, LB_D_QTADIS, LB_D_SCONTI, LB_D_SCONTOMEDIO, LB_D_CONSEGNA, LB_D_NOTE})
        if (l)
            l->clear();
    // Light green with something available, light red without.
    const auto colora_disponibile = [this](double disponibile) {
        QPalette p = PN_QTADIS->palette();
        p.setColor(QPalette::Window, ui::bgrColor(disponibile > 0 ? 14675679 : 13553407));
        PN_QTADIS->setPalette(p);
    };
    Tabella &b = Documento().Buffer();
    const uint32_t r = DBG_ORD->currentRecNo();
    // A line not in the buffer yet is shown as new, with the labels already emptied and the colour
    // of nothing available.
    if (r == 0 || r > b.RecCount()) {
        LB_D_RIGA->setText(QStringLiteral("Nuovo"));
        colora_disponibile(0);
        return;
    }
    b.Go(r);
    LB_D_RIGA->setText(QString::number(r).rightJustified(4) + QStringLiteral(" di ") +
                       QString::number(b.RecCount()).rightJustified(4));
    if (b.GetInteger("ELIMINATO") == 1)
        LB_D_ELIMINATO->setText(QStringLiteral("**** ELIMINATO ****"));
    LB_D_DESCRIZIONE->setText(b.GetTrimString("DESC"));
    if (LB_D_CONSEGNA) {
        LB_D_CONSEGNA->setText(Data_testo(b.GetDate("CONSEGNA")));
        LB_D_NOTE->setText(b.GetTrimString("NOTE"));
    }
    const QString tipo = b.GetTrimString("TIPO").toUpper();
    // RECART is a stored position, so it is not taken on trust: a negative one becomes 0, and one
    // past the end of the table, tested after the refresh, leaves the figures at zero.
    const uint32_t rec = uint32_t(std::max(0, b.GetInteger("RECART")));
    double giacenza = 0, impegnato = 0, ordinato = 0, campagna = 0;
    if (rec > 0 && (tipo == u"A" || (tipo == u"M" && Documento().Tipi_riga().contains(u'M')))) {
        Tabella &t = Documento().Tabella_di(tipo == u"A" ? QStringLiteral("ARTICOLI") : QStringLiteral("MEZZI"));
        t.Refresh();
        if (rec <= t.RecCount()) {
            t.Go(rec);
            giacenza = t.GetDouble("GIACENZA");
            ordinato = t.GetDouble("ORDINATO");
            // For an article the committed quantity also includes IMPE_PROD; for the M kind it is
            // IMPEGNATO alone.
            impegnato = tipo == u"A" ? Arrotonda(3, t.GetDouble("IMPEGNATO") + t.GetDouble("IMPE_PROD"))
                                     : t.GetDouble("IMPEGNATO");
            if (tipo == u"A") {
                LB_D_CLASCONTI->setText(t.GetTrimString("CLASCONTI"));
                LB_D_COD_ART_FO->setText(t.GetTrimString("COD_ART_FO"));
                campagna = Quantita_campagna(b.GetTrimString("ARTICOLO"));
            }
        }
    }
    LB_D_GIACENZA->setText(quantitaRigaFornitore(giacenza));
    LB_D_IMPEGNATO->setText(quantitaRigaFornitore(impegnato));
    LB_D_ORDINATO->setText(quantitaRigaFornitore(ordinato));
    LB_D_QTACAM->setText(quantitaRigaFornitore(campagna));
    // Stock 10, ordered 5, committed 8 and campaign 2 give 5 available. Lines without an article
    // record have zeros throughout, and since zero does not count as available they get the red.
    const double disponibile = Arrotonda(3, giacenza + ordinato - impegnato - campagna);
    LB_D_QTADIS->setText(quantitaRigaFornitore(disponibile));
    colora_disponibile(disponibile);
    QStringList sconti;
    const double s1 = b.GetDouble("SCONTO1"), s2 = b.GetDouble("SCONTO2"), s3 = b.GetDouble("SCONTOLIST");
    // Discounts of zero are left out, so 10, 0 and 5 are shown as two figures joined by a plus
    // sign.
    for (double s : {s1, s2, s3})
        if (s != 0)
            sconti << Formatta_picture(s, {.picture = QStringLiteral("@ZE 99,99"), .decimali = 2, .strip = true});
    LB_D_SCONTI->setText(sconti.join(u'+'));
    const double medio = Sconto_equivalente(s1, s2, s3);
    if (medio > 0)
        LB_D_SCONTOMEDIO->setText(
            Formatta_picture(medio, {.picture = QStringLiteral("@ZE 99,99"), .decimali = 2, .strip = true}));
}

} // namespace vorn
