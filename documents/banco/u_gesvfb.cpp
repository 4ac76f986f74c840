/*
 * Runs a counter-sales window where one sale, held in m_vendita, is built line by line and posted
 * as a retail receipt or an invoice. Typed codes, product panels, boards, the terminal and quotes
 * are turned into a Riga_banco, mostly through m_pannelli, and added to m_vendita; mostra() then
 * redraws the grid and totals from it. formShow has to succeed first: it reads the settings, opens
 * the tables and starts an empty sale with Azzera_variabili. Cambia_tipo checks the causal of the
 * chosen kind and sets m_causale, which stays 0 and blocks confirmation while no kind has passed.
 * PN_CONFERMAClick posts the sale and then resets the form, while m_memorizzata tells whether a
 * stored document is being changed instead of a new one.
 */
#include "documents/banco/u_gesvfb.h"

#include "documents/comune/dati_cliente_documento.h"
#include "documents/comune/doppio_clic.h"
#include "documents/comune/pagina_email.h"
#include "documents/comune/stampa_movimenti.h"
#include "einvoice/uscite_fattura.h"

#include "lib/anagrafiche/articoli_terminale.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/lavagna.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/anagrafiche/scheda_anagrafica.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/controlli/senza_zeri.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/documenti/stampa_documenti.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/elenchi.h"
#include "lib/interfaccia/finestre_condivise.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/interfaccia/riepilogo_totali.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/liste/ricerche.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/base/file_cassa.h"
#include "lib/registrazioni/lavagna_documenti.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "lib/registrazioni/prelievi_movimento.h"
#include "lib/registrazioni/righe_caricamento.h"
#include "lib/registrazioni/righe_prelievo.h"
#include "lib/registrazioni/scontrino_movimento.h"
#include "lib/vendite/differite_stampe.h"
#include "lib/vendite/pannelli_banco.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table_error.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"
#include "platform/ui/services.h"
#include "platform/ui/touch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QMenu>

#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace vorn {

TFM_GESVFB *FM_GESVFB = nullptr;

namespace {

// The labels of a counter-sale invoice where they differ from the invoice
// form's: paid in full, no instalments, agent or job, the customer as the
// form shows it and the cash payment kind.
void Etichette_fattura_banco(report::Report &rep, const Totali_fattura &t, Documento_fattura &d, const QString &cliente,
                             const QString &pagamento)
{
    // Rounds to two decimals before formatting, so the printed figure is the same value that the
    // zero test below looks at.
    const auto importo = [](double v, const char *picture) {
        return Formatta_picture(Arrotonda(2, v), {.picture = QString::fromLatin1(picture), .decimali = 2});
    };
    QString sconto_merce;
    // The test is made on the rounded amount: a discount of 0.004 counts as none and leaves the
    // text empty, while 0.01 prints the amount followed by the VAT description.
    if (Arrotonda(2, t.sconto_merce) != 0)
        sconto_merce = QStringLiteral("Sconto Incondizionato Merce : ") +
                       importo(t.sconto_merce, "@ZE 999.999.999.999,99") + QLatin1Char(' ') +
                       Descrizione_iva_sconto_merce(d.Tabella_di(QStringLiteral("TAB_MAG")),
                                                    d.Tabella_di(QStringLiteral("TAB_IVA")))
                           .trimmed();
    // Called with an empty text too, so a document without a goods discount also passes through
    // here and gets an empty label.
    Imposta_etichetta(rep, QStringLiteral("LBS_DSCONTOMERCE"), sconto_merce);
    Etichette_pagato_banco(rep, t.documento);
    Imposta_etichetta(rep, QStringLiteral("LBS_CLIENTE"), cliente);
    // The brackets belong to the text: a kind called "Contanti" prints as " ( Contanti )", and no
    // kind prints nothing instead of an empty pair of brackets.
    Imposta_etichetta(rep, QStringLiteral("LBS_TIPOPAG"),
                      pagamento.isEmpty() ? QString() : QStringLiteral(" ( ") + pagamento + QStringLiteral(" )"));
}

// Formats an amount for the total boxes. The value is rounded first and a zero gives an empty
// text, so 0.004 leaves the box blank while 0.005 and more can show a cent.
QString euroBanco(double v)
{
    const double a = Arrotonda(2, v);
    return a == 0 ? QString() : QStringLiteral("€ ") + Importo_testo(a, QStringLiteral("@ZE 999.999.999,99"));
}

// A quantity with its decimal zeros dropped: "2", "1,25".
QString quantitaBanco(double q)
{
    // Three decimals is the precision that cambiaQuantita and salvaRigaEditore give a quantity, so
    // nothing stored is lost here: 2 shows as "2" and 1.25 as "1,25".
    return Senza_zeri_decimali(Importo_testo(Arrotonda(3, q), QStringLiteral("@ZE 999.999.999,999")));
}

// The group page's grid: its columns, their widths, the popup's commands.
constexpr int kColonneGruppo = 7;
// The order of the columns carries a rule: mostraRigaGruppo and tastoGruppo treat each column from
// kColonnaMenuGruppo on as editable and the ones before it as read only. A column inserted or
// moved has to respect that split, and these indexes must follow the header labels set in the
// constructor.
constexpr int kColonnaArticoloGruppo = 2, kColonnaMenuGruppo = 4, kColonnaQtaGruppo = 5, kColonnaColoreGruppo = 6;
// The 200 of the fifth column is just a starting width, because the constructor lets that column
// stretch over the space left.
constexpr int kLarghezzeGruppo[kColonneGruppo] = {35, 20, 120, 200, 200, 60, 60};
struct Comando_gruppo
{
    const char *nome, *didascalia;
};
// The position in this array is the number passed to comandoGruppo, so the order must match the
// enum below: 0 to 2 choose a product, 3 to 8 are the named commands, and 9 reaches the default
// branch, which does nothing. The separators in the constructor are placed by the same indexes. An
// entry added in the middle shifts all three.
constexpr Comando_gruppo kComandiGruppo[] = {
    {"MENU_SELPRO", "Seleziona Prodotto"}, {"MENU_SELVAR", "Seleziona Codice Vari"},
    {"MENU_SELLAV", "Seleziona Lavagna"},  {"MENU_COPIA", "Copia"},
    {"MENU_COPIAEL", "Copia ed elimina"},  {"MENU_INCOLLA", "Incolla"},
    {"MENU_INVERTI", "Inverti"},           {"MENU_ELIMINA", "Elimina"},
    {"MENU_COLORE", "Colore pannello"},    {"MENU_ANNULLA", "ESC - Annulla"}};
enum Comandi_gruppo {
    // Starts at 3 because the first three menu entries are handled by number in comandoGruppo,
    // where the entry plus one is the kind of product asked for: entry 0 an article, 1 a
    // miscellaneous code, 2 a board.
    Gruppo_copia = 3,
    Gruppo_copia_elimina,
    Gruppo_incolla,
    Gruppo_inverti,
    Gruppo_elimina,
    Gruppo_colore
};

// A cell editor open on the grid's current cell.
bool editoreGruppoAperto(const QTableWidget *g)
{
    // indexWidget also returns the editor that the view has open on an index. With no current cell
    // the index is invalid, the result is null and the answer is false.
    return g->indexWidget(g->currentIndex()) != nullptr;
}

// The cell editor of the group grid: Enter commits and moves on, the
// quantity column takes only what a number of 13 with 3 decimals can hold.
class DelegatoGruppoBanco : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Moves the grid on after Enter; the form sets it once the delegate is installed. It may be
    // empty, in which case Enter just commits the cell and closes the editor.
    std::function<void()> avanti;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto *e = qobject_cast<QLineEdit *>(w)) {
            // The event filter below receives the editor but not the index it was opened for, so
            // the column travels with the editor as a property.
            e->setProperty("colonna", index.column());
            // 50 characters for the caption on the panel, 6 for the colour, which coloreGruppo
            // writes as six hexadecimal digits, and 16 for the quantity.
            e->setMaxLength(index.column() == kColonnaMenuGruppo     ? 50
                            : index.column() == kColonnaColoreGruppo ? 6
                                                                     : 16);
        }
        return w;
    }

protected:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        auto *editor = qobject_cast<QLineEdit *>(o);
        if (editor && e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            // F10 and Insert are swallowed while a cell is being edited, as tastoGruppo and
            // eventFilter do for the grids at rest.
            if (k->key() == Qt::Key_F10 || k->key() == Qt::Key_Insert)
                return true;
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // The commit has to precede the close, since closing discards the editor and the
                // text in it. NoHint keeps the view from choosing the next cell by itself: that is
                // left to avanti.
                emit commitData(editor);
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                if (avanti)
                    avanti();
                return true;
            }
            // Arrows and bare modifier keys carry no text; they give a null character, which is
            // not printable, so they skip the number filter and go to the base class.
            const QChar tasto = k->text().isEmpty() ? QChar() : k->text().at(0);
            QChar c = tasto;
            if (editor->property("colonna").toInt() == kColonnaQtaGruppo && tasto.isPrint()) {
                // The filter answers through c. Unchanged, the key goes on to the editor as usual;
                // changed to another character, that one is inserted in its place; set to null,
                // the key is dropped. The last two cases return true so the original key is not
                // typed as well.
                Filtro_tasti_decimali('N', 13, 3, editor->text(), editor->cursorPosition(), c);
                if (c != tasto && !c.isNull())
                    editor->insert(QString(c));
                if (c != tasto)
                    return true;
            }
        }
        return QStyledItemDelegate::eventFilter(o, e);
    }
};

// A net price of four decimals with its decimal zeros dropped: "12,5".
QString prezzoNettoBanco(double p)
{
    return Senza_zeri_decimali(Importo_testo(p, QStringLiteral("@ZE 999.999,9999")));
}

// Background of a cell of the lines grid (invalid: the grid's own): the
// current row in light yellow with its focused cell grey, a deleted line
// pink, a comment line green.
QColor coloreCellaBanco(bool selezionata, bool focalizzata, int colonna, bool eliminato, bool commento)
{
    // The order of the tests decides which state wins. On the current row the focused cell and the
    // first column keep their own colours even if the line is deleted or a comment; in the other
    // columns deleted comes before comment, and comment before current. A current comment line
    // therefore shows that it is current in those two cells alone.
    if (selezionata && focalizzata)
        return ui::bgrColor(15395562);
    if (selezionata && colonna == 0)
        return ui::bgrColor(12320767);
    if (eliminato)
        return ui::bgrColor(14796031);
    if (commento)
        return ui::bgrColor(11861698);
    return selezionata ? ui::bgrColor(12320767) : QColor();
}

// Style sheets need the #rrggbb form, which QColor::name() gives once the number has been turned
// into a colour.
QString stileSfondoBanco(uint32_t bgr)
{
    return QStringLiteral("background-color: %1;").arg(ui::bgrColor(bgr).name());
}

// Creates a push button that takes no focus, so a tap leaves the cursor in the field in use,
// normally the code field. The other side of this is that a tap does not make the field in use
// lose focus, hence its editingFinished does not run; handlers that depend on a field's value have
// to check it themselves.
QPushButton *pulsanteBanco(QWidget *padre, const char *nome, const QString &testo)
{
    auto *b = new QPushButton(testo, padre);
    b->setObjectName(QString::fromLatin1(nome));
    b->setMinimumHeight(36);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// A customer name (RAG_SOC, 30 characters) in digit widths: capitals run
// wider than digits.
constexpr int Larghezza_nome_cliente = 40;

QLabel *etichettaBanco(QWidget *padre, const char *nome)
{
    auto *l = new QLabel(padre);
    l->setObjectName(QString::fromLatin1(nome));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Panel);
    l->setMinimumWidth(120);
    return l;
}

} // namespace

// One file under the program's CONTROLLI folder; the callers add the user's code when they read or
// write it, since part of the settings belongs to the user.
QString TFM_GESVFB::File_impostazioni()
{
    return QDir(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")))
        .filePath(QStringLiteral("M_GESVFB.ini"));
}

// Builds the controls and connects them, nothing more: the settings, the tables and the register
// come in formShow. Handlers connected here use m_movimento and the other objects created there,
// so they count on formShow having succeeded. The order of creation matters in places, for example
// the menu of lists copies its captions from CB_LISTINO.
TFM_GESVFB::TFM_GESVFB(QWidget *owner)
    : ui::FunctionForm(owner, QStringLiteral("FM_GESVFB")), m_pannelli(std::make_unique<Pannelli_banco>())
{
    setWindowTitle(QStringLiteral(" Gestione Banco - Vendita al Dettaglio e Fattura"));
    auto *radice = new QVBoxLayout(this);
    auto *corpo = new QHBoxLayout;
    radice->addLayout(corpo, 1);

    // Left: the kind, the code, the lines, the line keys, the totals.
    auto *sinistra = new QVBoxLayout;
    corpo->addLayout(sinistra, 3);
    auto *tipo = new QHBoxLayout;
    PN_TIPO_V = pulsanteBanco(this, "PN_TIPO_V", QStringLiteral("SCONTRINO"));
    PN_TIPO_F = pulsanteBanco(this, "PN_TIPO_F", QStringLiteral("FATTURA"));
    // The tick beside each kind button, shown while that kind is selected.
    PN_SPUNTA_V = pulsanteBanco(this, "PN_SPUNTA_V", QStringLiteral("\u2714"));
    PN_SPUNTA_F = pulsanteBanco(this, "PN_SPUNTA_F", QStringLiteral("\u2714"));
    for (QPushButton *b : {PN_SPUNTA_V, PN_SPUNTA_F}) {
        b->setFixedWidth(36);
        b->setToolTip(QStringLiteral("Tipo documento selezionato"));
        b->hide();
    }
    LB_TIPO = new QLabel(this);
    LB_TIPO->setObjectName(QStringLiteral("LB_TIPO"));
    tipo->addWidget(PN_TIPO_V);
    tipo->addWidget(PN_SPUNTA_V);
    tipo->addWidget(PN_TIPO_F);
    tipo->addWidget(PN_SPUNTA_F);
    tipo->addWidget(LB_TIPO, 1);
    LB_NUMDATA = new QLabel(QStringLiteral("numero e data DOCUMENTO"), this);
    LB_NUMDATA->setObjectName(QStringLiteral("LB_NUMDATA"));
    LB_NUMDATA->setWordWrap(true);
    LB_NUMDATA->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    tipo->addWidget(LB_NUMDATA);
    AE_NUMERO = new ui::AlignEdit(this, QStringLiteral("AE_NUMERO"));
    AE_NUMERO->setNumDec(0);
    AE_NUMERO->setMaxLength(6);
    // The number offered, or one typed in its place (never a look-up).
    tipo->addWidget(AE_NUMERO);
    ME_DATA = new ui::DateEdit(this, QStringLiteral("ME_DATA"));
    tipo->addWidget(ME_DATA);
    // Each as wide as its longest value.
    ui::fitToData(AE_NUMERO);
    ui::fitToData(ME_DATA);
    sinistra->addLayout(tipo);
    auto *cliente = new QHBoxLayout;
    cliente->addWidget(new QLabel(QStringLiteral("Cliente"), this));
    AE_MMCC = new ui::AlignEdit(this, QStringLiteral("AE_MMCC"));
    AE_MMCC->setMaxLength(4);
    AE_SSSS = new ui::AlignEdit(this, QStringLiteral("AE_SSSS"));
    AE_SSSS->setMaxLength(4);
    for (ui::AlignEdit *e : {AE_MMCC, AE_SSSS}) {
        e->setNumDec(0);
        ui::fitToData(e);
        // The account comes from the customer taken, never typed.
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        cliente->addWidget(e);
    }
    TB_CLI_SEA = pulsanteBanco(this, "TB_CLI_SEA", QStringLiteral("Cerca"));
    TB_CLI_RIP = pulsanteBanco(this, "TB_CLI_RIP", QStringLiteral("Ripristina"));
    for (QPushButton *b : {TB_CLI_SEA, TB_CLI_RIP})
        cliente->addWidget(b);
    cliente->addStretch(1);
    CB_DEPOSITO = new ui::ComboBox(this, QStringLiteral("CB_DEPOSITO"));
    CB_DEPOSITO->setToolTip(QStringLiteral("deposito"));
    CB_DEPOSITO->setMinimumWidth(110);
    // The width follows the ten characters asked for below and not the longest deposit name, so a
    // long name cannot push the row wider.
    CB_DEPOSITO->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    CB_DEPOSITO->setMinimumContentsLength(10);
    cliente->addWidget(CB_DEPOSITO);
    ED_CARD = new ui::CodeEdit(this, QStringLiteral("ED_CARD"), 15);
    ED_CARD->setPlaceholderText(QStringLiteral("card fidelity (F2)"));
    ED_CARD->setMaximumWidth(110);
    cliente->addWidget(ED_CARD);
    // The stored documents' search, where the row has room for it.
    PN_CERCA = pulsanteBanco(this, "PN_CERCA", QStringLiteral("Documenti"));
    PN_CERCA->setToolTip(QStringLiteral("Ricerca un Documento"));
    cliente->addWidget(PN_CERCA);
    sinistra->addLayout(cliente);
    // The customer's name on a line of its own, with room for a whole
    // company name (RAG_SOC, 30 characters).
    LB_CLIENTE = new QLabel(this);
    LB_CLIENTE->setObjectName(QStringLiteral("LB_CLIENTE"));
    LB_CLIENTE->setMinimumWidth(ui::widthForChars(LB_CLIENTE, Larghezza_nome_cliente));
    // With the Ignored policy the layout does not take the label's text into account, so a long
    // name is cut instead of widening the window.
    LB_CLIENTE->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    sinistra->addWidget(LB_CLIENTE);
    ED_ARTICOLO = new ui::CodeEdit(this, QStringLiteral("ED_ARTICOLO"), 20);
    ED_ARTICOLO->setPlaceholderText(QStringLiteral("Codice articolo o codice a barre"));
    sinistra->addWidget(ED_ARTICOLO);
    DBG_FAT = new QTableWidget(0, 6, this);
    DBG_FAT->setObjectName(QStringLiteral("DBG_FAT"));
    DBG_FAT->setHorizontalHeaderLabels({QStringLiteral("descrizione"), QStringLiteral("qtà"), QStringLiteral("prezzo"),
                                        QStringLiteral("% sc."), QStringLiteral("importo"), QStringLiteral("iva")});
    DBG_FAT->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    // The figures narrow, so the description keeps the rest of the width.
    for (const auto &[colonna, larghezza] : {std::pair{1, 55}, {2, 75}, {3, 45}, {4, 80}, {5, 45}})
        DBG_FAT->horizontalHeader()->resizeSection(colonna, larghezza);
    DBG_FAT->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBG_FAT->setSelectionMode(QAbstractItemView::SingleSelection);
    DBG_FAT->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBG_FAT->setMinimumHeight(160);
    {
        // The current row shows its own colours, not the selection's.
        QPalette tavolozza = DBG_FAT->palette();
        tavolozza.setColor(QPalette::Highlight, Qt::transparent);
        tavolozza.setColor(QPalette::HighlightedText, tavolozza.color(QPalette::Text));
        DBG_FAT->setPalette(tavolozza);
    }
    sinistra->addWidget(DBG_FAT, 1);
    auto *tasti = new QGridLayout;
    PN_QTA_INC = pulsanteBanco(this, "PN_QTA_INC", QStringLiteral("+ 1"));
    PN_QTA_DEC = pulsanteBanco(this, "PN_QTA_DEC", QStringLiteral("- 1"));
    PN_ELIMINA = pulsanteBanco(this, "PN_ELIMINA", QStringLiteral("elimina \r\nriga"));
    PN_PREZZO = pulsanteBanco(this, "PN_PREZZO", QStringLiteral("modifica prezzo"));
    PN_SCO_PER = pulsanteBanco(this, "PN_SCO_PER", QStringLiteral("% \r\nin sconto"));
    PN_SCO_VAL = pulsanteBanco(this, "PN_SCO_VAL", QStringLiteral("sconto a valore"));
    PN_ARROTONDA = pulsanteBanco(this, "PN_ARROTONDA", QStringLiteral("arrotonda importo"));
    PN_PULIZIA = pulsanteBanco(this, "PN_PULIZIA", QStringLiteral("PULIZIA\r\nDATI"));
    PN_ART_SU = pulsanteBanco(this, "PN_ART_SU", QStringLiteral("▲"));
    PN_ART_GIU = pulsanteBanco(this, "PN_ART_GIU", QStringLiteral("▼"));
    PN_MODIFICA = pulsanteBanco(this, "PN_MODIFICA", QStringLiteral("modifica \r\nriga"));
    PN_LIBERA = pulsanteBanco(this, "PN_LIBERA", QStringLiteral("riga commento"));
    PN_SCONTOMERCE = pulsanteBanco(this, "PN_SCONTOMERCE", QStringLiteral("sconto \r\nmerce"));
    PN_GARANZIA = pulsanteBanco(this, "PN_GARANZIA", QStringLiteral("prodotto in garanzia"));
    PN_EXIT = pulsanteBanco(this, "PN_EXIT", QStringLiteral("USCITA"));
    int i = 0;
    // Fourteen keys laid out five to a row from the counter i: i / 5 is the row and i % 5 the
    // column. PN_ART_SU is number 4 and PN_ART_GIU number 9, which puts the two arrows one above
    // the other in the last column. Adding or moving a key in this list shifts those after it.
    for (QPushButton *b : {PN_QTA_INC, PN_QTA_DEC, PN_ELIMINA, PN_MODIFICA, PN_ART_SU, PN_PREZZO, PN_SCO_PER,
                           PN_SCO_VAL, PN_ARROTONDA, PN_ART_GIU, PN_LIBERA, PN_SCONTOMERCE, PN_GARANZIA, PN_PULIZIA}) {
        tasti->addWidget(b, i / 5, i % 5);
        ++i;
    }
    // The line editor: the description, then the values.
    PN_ARTICOLO = new QWidget(this);
    PN_ARTICOLO->setObjectName(QStringLiteral("PN_ARTICOLO"));
    auto *editore = new QGridLayout(PN_ARTICOLO);
    editore->setContentsMargins(0, 0, 0, 0);
    ED_DESC = new QLineEdit(PN_ARTICOLO);
    ED_DESC->setObjectName(QStringLiteral("ED_DESC"));
    // The same length as the DESC column of the work table built in apriRigheLavagna, so a
    // description can travel to a board and back without being cut.
    ED_DESC->setMaxLength(90);
    PN_CODICE = new ui::DescPanel(PN_ARTICOLO, QStringLiteral("PN_CODICE"));
    PN_SALVA_MOD = pulsanteBanco(PN_ARTICOLO, "PN_SALVA_MOD", QStringLiteral("Salva Modifica"));
    PN_SALVA_MOD->setMinimumHeight(0);
    editore->addWidget(ED_DESC, 0, 0);
    editore->addWidget(PN_SALVA_MOD, 0, 1);
    PN_VALORI = new QWidget(PN_ARTICOLO);
    PN_VALORI->setObjectName(QStringLiteral("PN_VALORI"));
    auto *valori = new QHBoxLayout(PN_VALORI);
    valori->setContentsMargins(0, 0, 0, 0);
    // Makes one numeric field of the line editor. The title is given twice because the placeholder
    // disappears as soon as the field has a value, while the hint remains.
    auto valore = [&](const char *nome, const char *titolo, int decimali) {
        auto *e = new ui::AlignEdit(PN_VALORI, QString::fromLatin1(nome));
        e->setNumDec(decimali);
        e->setPlaceholderText(QString::fromUtf8(titolo));
        e->setToolTip(QString::fromUtf8(titolo));
        // Six narrow figures share the column's width.
        e->setMinimumWidth(50);
        e->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        valori->addWidget(e);
        return e;
    };
    // The price starts with two decimals; riempiEditore raises it to four when the sale is an
    // invoice, where the net price is edited.
    AE_QTA = valore("AE_QTA", "qtà", 3);
    AE_PREZZO_RIGA = valore("AE_PREZZO_RIGA", "prezzo", 2);
    AE_IMPORTO_RIGA = valore("AE_IMPORTO_RIGA", "importo", 2);
    AE_SCONTO1 = valore("AE_SCONTO1", "sc. 1", 2);
    AE_SCONTO2 = valore("AE_SCONTO2", "sc. 2", 2);
    AE_SCONTOL = valore("AE_SCONTOL", "sc. list.", 2);
    editore->addWidget(PN_VALORI, 1, 0, 1, 2);
    editore->addWidget(PN_CODICE, 2, 0, 1, 2);
    // Shut until PN_MODIFICAClick opens it. riempiEditore shuts it again whenever the current cell
    // changes or a line is saved.
    PN_ARTICOLO->setEnabled(false);
    sinistra->addWidget(PN_ARTICOLO);
    sinistra->addLayout(tasti);
    auto *totali = new QGridLayout;
    LB_TOTMERCE = etichettaBanco(this, "LB_TOTMERCE");
    LB_TOTSPESE = etichettaBanco(this, "LB_TOTSPESE");
    LB_SCONTO = etichettaBanco(this, "LB_SCONTO");
    LB_ARROTONDA = etichettaBanco(this, "LB_ARROTONDA");
    PN_TOTGEN = etichettaBanco(this, "PN_TOTGEN");
    QFont grande = PN_TOTGEN->font();
    grande.setPointSize(grande.pointSize() + 6);
    grande.setBold(true);
    PN_TOTGEN->setFont(grande);
    // A label has no clicked signal, so its clicks are caught in eventFilter: a release opens the
    // summary and a double click asks for the administrator's password.
    PN_TOTGEN->installEventFilter(this);
    totali->addWidget(new QLabel(QStringLiteral("totale MERCE"), this), 0, 0);
    totali->addWidget(LB_TOTMERCE, 0, 1);
    totali->addWidget(new QLabel(QStringLiteral("totale SPESE"), this), 0, 2);
    totali->addWidget(LB_TOTSPESE, 0, 3);
    totali->addWidget(new QLabel(QStringLiteral(" Sconto "), this), 1, 0);
    totali->addWidget(LB_SCONTO, 1, 1);
    totali->addWidget(new QLabel(QStringLiteral("Arrotonda"), this), 1, 2);
    totali->addWidget(LB_ARROTONDA, 1, 3);
    totali->addWidget(new QLabel(QStringLiteral("TOTALE IVATO"), this), 2, 0);
    totali->addWidget(PN_TOTGEN, 2, 1, 1, 3);
    sinistra->addLayout(totali);
    PN_CONFERMA = pulsanteBanco(this, "PN_CONFERMA", QStringLiteral("CONFERMA"));
    PN_CONFERMA->setMinimumHeight(48);
    auto *fine = new QHBoxLayout;
    fine->addWidget(PN_CONFERMA, 3);
    fine->addWidget(PN_EXIT, 1);
    PN_EXIT->setMinimumHeight(48);
    sinistra->addLayout(fine);

    // Right: the products page (groups, products, the calculator in their
    // place when open), the group page and the settings page.
    dxPC_DATI = new ui::PageControl(this, QStringLiteral("dxPC_DATI"));
    corpo->addWidget(dxPC_DATI, 4);
    dxTS_PRO = new QWidget(dxPC_DATI);
    dxTS_PRO->setObjectName(QStringLiteral("dxTS_PRO"));
    auto *destra = new QVBoxLayout(dxTS_PRO);
    destra->setContentsMargins(0, 0, 0, 0);
    auto *testata = new QHBoxLayout;
    LB_PRODOTTI = new QLabel(dxTS_PRO);
    LB_PRODOTTI->setObjectName(QStringLiteral("LB_PRODOTTI"));
    // The heading gives way to the panels' width.
    LB_PRODOTTI->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    testata->addWidget(LB_PRODOTTI, 1);
    PN_DATICLI = pulsanteBanco(dxTS_PRO, "PN_DATICLI", QStringLiteral("Dati Cliente"));
    testata->addWidget(PN_DATICLI);
    destra->addLayout(testata);
    auto *listino = new QHBoxLayout;
    CB_LISTINO = new QComboBox(dxTS_PRO);
    CB_LISTINO->setObjectName(QStringLiteral("CB_LISTINO"));
    // Filled without a blank entry, so the item index is the list number minus one;
    // testataProdotti sets it that way. The combo is disabled because it just displays the list in
    // use, and it must be filled before the menu below, which copies its thirty captions from it.
    Carica_combo_listini(CB_LISTINO, 30, false, nullptr);
    CB_LISTINO->setEnabled(false);
    TB_LISTINO = pulsanteBanco(dxTS_PRO, "TB_LISTINO", QStringLiteral("Variazione Listino"));
    LB_LISSUP = pulsanteBanco(dxTS_PRO, "LB_LISSUP", QStringLiteral("supplemento listino servizio al tavolo"));
    LB_LISSUP->setFlat(true);
    listino->addWidget(CB_LISTINO);
    listino->addWidget(TB_LISTINO);
    listino->addWidget(LB_LISSUP, 1);
    destra->addLayout(listino);
    MENU_LISTINO = new QMenu(this);
    MENU_LISTINO->setObjectName(QStringLiteral("MENU_LISTINO"));
    for (int n = 1; n <= 30; ++n) {
        QAction *voce = MENU_LISTINO->addAction(CB_LISTINO->itemText(n - 1));
        voce->setObjectName(QStringLiteral("MENU_") + Numero_con_zeri(n, 2));
        // The list number is kept in the action so that formShow can find which entries the
        // settings allow.
        voce->setData(n);
        connect(voce, &QAction::triggered, this, [this, n] { Scelta_listino(n); });
    }
    auto *pagine = new QHBoxLayout;
    PN_CONFIGURA = pulsanteBanco(dxTS_PRO, "PN_CONFIGURA", QStringLiteral("Configurazione"));
    pagine->addWidget(PN_CONFIGURA);
    TB_TERMINALE = pulsanteBanco(dxTS_PRO, "TB_TERMINALE", QStringLiteral(" Dati Terminale"));
    TB_TERMINALE->setToolTip(QStringLiteral("Importa i dati dal Terminalino"));
    TB_LETTORE = pulsanteBanco(dxTS_PRO, "TB_LETTORE", QLatin1Char(' ') + Didascalia_terminale(1));
    TB_LETTORE->setToolTip(QStringLiteral("Seleziona il Terminale per l'import dei dati da file"));
    TB_LAVAGNA = pulsanteBanco(dxTS_PRO, "TB_LAVAGNA", QStringLiteral(" Lavagna"));
    TB_LAVAGNA->setToolTip(QStringLiteral("Importa o Esporta i dati Lavagna"));
    TB_RICPRO = pulsanteBanco(dxTS_PRO, "TB_RICPRO", QStringLiteral("Ricerca Prodotto"));
    pagine->addWidget(TB_RICPRO);
    TB_OFFERTE = pulsanteBanco(dxTS_PRO, "TB_OFFERTE", QStringLiteral(" Preventivi"));
    TB_OFFERTE->setToolTip(QStringLiteral("Preleva Preventivi del Cliente"));
    for (QPushButton *b : {TB_TERMINALE, TB_LETTORE, TB_LAVAGNA, TB_OFFERTE})
        pagine->addWidget(b);
    destra->addLayout(pagine);
    // The header over the group buttons opens the group page.
    PN_MODGRU_PRO = pulsanteBanco(dxTS_PRO, "PN_MODGRU_PRO", QStringLiteral("GRUPPI"));
    PN_MODGRU_PRO->setFlat(true);
    destra->addWidget(PN_MODGRU_PRO);
    PN_GRUPPI = new ui::ButtonGrid(dxTS_PRO, QStringLiteral("PN_GRUPPI"), QStringLiteral("PN_GR_"), 2, 6);
    destra->addWidget(PN_GRUPPI);
    // Ten by four makes forty buttons, the number of positions in a group. A button's index is its
    // position minus one, both here and in SelezionaTIPO.
    PN_PRODOTTI = new ui::ButtonGrid(dxTS_PRO, QStringLiteral("PN_PRODOTTI"), QStringLiteral("LB_PRO_"), 10, 4);
    destra->addWidget(PN_PRODOTTI, 1);
    PN_PAGAMENTI = new ui::ButtonGrid(dxTS_PRO, QStringLiteral("PN_PAGAMENTI"), QStringLiteral("PN_PAGA_"), 1,
                                      Pannelli_pagamento_banco);
    destra->addWidget(PN_PAGAMENTI);
    // Takes the place of PN_PRODOTTI when open: apriCalcolatrice hides one and shows the other,
    // and m_modo remembers what the typed value is for.
    PN_CALCOLA = new ui::Calculator(dxTS_PRO, QStringLiteral("PN_CALCOLA"));
    PN_CALCOLA->hide();
    destra->addWidget(PN_CALCOLA);
    dxPC_DATI->addPage(dxTS_PRO, QStringLiteral("Prodotti"));

    // The customer's page of an invoice.
    dxTS_CLI = new QWidget(dxPC_DATI);
    dxTS_CLI->setObjectName(QStringLiteral("dxTS_CLI"));
    auto *pagina_cliente = new QVBoxLayout(dxTS_CLI);
    auto *codici = new QGridLayout;
    ED_PARTIVA = new ui::CodeEdit(dxTS_CLI, QStringLiteral("ED_PARTIVA"), 11);
    ED_CODFIS = new ui::CodeEdit(dxTS_CLI, QStringLiteral("ED_CODFIS"), 16);
    auto *partita_iva = new QLabel(QStringLiteral("PARTITA IVA"), dxTS_CLI);
    partita_iva->setObjectName(QStringLiteral("Label1"));
    // A double click: the customer's doubtful codes are asked about, not
    // refused, until the form closes.
    partita_iva->installEventFilter(new Doppio_clic(partita_iva, [this] { m_codici_tolleranti = true; }));
    codici->addWidget(partita_iva, 0, 0);
    codici->addWidget(ED_PARTIVA, 0, 1);
    codici->addWidget(new QLabel(QStringLiteral("CODICE FISCALE"), dxTS_CLI), 1, 0);
    codici->addWidget(ED_CODFIS, 1, 1);
    PN_CODDEST = new QLabel(dxTS_CLI);
    PN_CODDEST->setObjectName(QStringLiteral("PN_CODDEST"));
    PN_CODDEST->setFrameShape(QFrame::Panel);
    codici->addWidget(new QLabel(QStringLiteral("codice destinatario"), dxTS_CLI), 2, 0);
    codici->addWidget(PN_CODDEST, 2, 1);
    pagina_cliente->addLayout(codici);
    LB_RAGSOC = new QLabel(dxTS_CLI);
    LB_RAGSOC->setObjectName(QStringLiteral("LB_RAGSOC"));
    LB_RAGSOC->setWordWrap(true);
    LB_INDIRIZZO = new QLabel(dxTS_CLI);
    LB_INDIRIZZO->setObjectName(QStringLiteral("LB_INDIRIZZO"));
    LB_INDIRIZZO->setWordWrap(true);
    pagina_cliente->addWidget(LB_RAGSOC);
    pagina_cliente->addWidget(LB_INDIRIZZO);
    PN_EMAIL = new QWidget(dxTS_CLI);
    PN_EMAIL->setObjectName(QStringLiteral("PN_EMAIL"));
    auto *email = new QVBoxLayout(PN_EMAIL);
    email->setContentsMargins(0, 0, 0, 0);
    CY_EMA_1 = new QCheckBox(QStringLiteral("Invio documento tramite Email"), PN_EMAIL);
    CY_EMA_1->setObjectName(QStringLiteral("CY_EMA_1"));
    email->addWidget(CY_EMA_1);
    for (int i = 0; i < 5; ++i) {
        QLineEdit *e = ED_EMAIL[size_t(i)] = new QLineEdit(PN_EMAIL);
        e->setObjectName(QStringLiteral("ED_EMAIL_%1").arg(i + 1));
        e->setMaxLength(100);
        // Addresses are typed in lower case.
        QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            // setText moves the cursor to the end, so its place is saved and put back; otherwise a
            // capital typed in the middle of an address would throw the cursor out of place. There
            // is no loop, since textEdited is not emitted for a change made by setText.
            if (t != t.toLower()) {
                const int at = e->cursorPosition();
                e->setText(t.toLower());
                e->setCursorPosition(at);
            }
        });
        QPushButton *b = BTR_EMA[size_t(i)] = new QPushButton(QStringLiteral("..."), PN_EMAIL);
        b->setObjectName(i == 0 ? QStringLiteral("BTR_EMA_1") : QStringLiteral("JvImgBtn%1").arg(i));
        b->setToolTip(QStringLiteral("Email Cliente"));
        b->setFocusPolicy(Qt::NoFocus);
        // The handler counts the address rows from 1, while the array of fields counts from 0.
        connect(b, &QPushButton::clicked, this, [this, i] { BTR_EMAClick(i + 1); });
        auto *riga = new QHBoxLayout;
        riga->addWidget(e, 1);
        riga->addWidget(b);
        email->addLayout(riga);
    }
    // One menu serves the five address fields. BTR_EMAClick notes which row opened it, and
    // EMAIL_MENUClick uses that note to place the chosen address.
    MENUEMAIL = Menu_email_crea(this, [this](int i) { EMAIL_MENUClick(i); });
    pagina_cliente->addWidget(PN_EMAIL);
    pagina_cliente->addStretch(1);
    auto *gestione = new QHBoxLayout;
    TB_CLI_GES = pulsanteBanco(dxTS_CLI, "TB_CLI_GES", QStringLiteral("Modifica"));
    TB_CLI_NEW = pulsanteBanco(dxTS_CLI, "TB_CLI_NEW", QStringLiteral("Nuovo"));
    PN_PRODOTTI_PAG = pulsanteBanco(dxTS_CLI, "PN_PRODOTTI_PAG", QStringLiteral("Prodotti"));
    for (QPushButton *b : {TB_CLI_GES, TB_CLI_NEW, PN_PRODOTTI_PAG})
        gestione->addWidget(b);
    pagina_cliente->addLayout(gestione);
    dxPC_DATI->addPage(dxTS_CLI, QStringLiteral("Dati Cliente"));

    // The group page: the forty positions of the group shown.
    dxTS_MOD = new QWidget(dxPC_DATI);
    dxTS_MOD->setObjectName(QStringLiteral("dxTS_MOD"));
    auto *gruppo = new QVBoxLayout(dxTS_MOD);
    auto *testa = new QHBoxLayout;
    testa->addWidget(new QLabel(QStringLiteral("Gruppo"), dxTS_MOD));
    ED_GRUPPO = new QLineEdit(dxTS_MOD);
    ED_GRUPPO->setObjectName(QStringLiteral("ED_GRUPPO"));
    ED_GRUPPO->setMaxLength(30);
    testa->addWidget(ED_GRUPPO, 1);
    gruppo->addLayout(testa);
    DBG_PRO = new QTableWidget(Posizioni_banco, kColonneGruppo, dxTS_MOD);
    DBG_PRO->setObjectName(QStringLiteral("DBG_PRO"));
    DBG_PRO->setHorizontalHeaderLabels({QStringLiteral("pos"), QStringLiteral("T"), QStringLiteral("articolo"),
                                        QStringLiteral("descrizione"), QStringLiteral("descrizione su gruppo"),
                                        QStringLiteral("qtà + -"), QStringLiteral("colore")});
    DBG_PRO->verticalHeader()->hide();
    DBG_PRO->setSelectionMode(QAbstractItemView::SingleSelection);
    // A printable key opens the editor on an editable cell, but tastoGruppo sees the key first
    // through the event filter and keeps Space, Delete, Enter and its Ctrl combinations for
    // itself.
    DBG_PRO->setEditTriggers(QAbstractItemView::AnyKeyPressed);
    for (int c = 0; c < kColonneGruppo; ++c)
        DBG_PRO->setColumnWidth(c, kLarghezzeGruppo[c]);
    DBG_PRO->horizontalHeader()->setSectionResizeMode(4, QHeaderView::Stretch);
    // The constructor below and tastoGruppo cast the grid's delegate back to this type without a
    // check, so the grid must keep a delegate of this class.
    DBG_PRO->setItemDelegate(new DelegatoGruppoBanco(DBG_PRO));
    DBG_PRO->installEventFilter(this);
    DBG_PRO->setContextMenuPolicy(Qt::CustomContextMenu);
    gruppo->addWidget(DBG_PRO, 1);
    MENU_GRUPPI = new QMenu(this);
    MENU_GRUPPI->setObjectName(QStringLiteral("MENU_GRUPPI"));
    for (int i = 0; i < int(std::size(kComandiGruppo)); ++i) {
        // Separators go before entry 3, where the clipboard and row commands begin, before the
        // colour at 8 and before the cancel entry at 9.
        if (i == 3 || i == 8 || i == 9)
            MENU_GRUPPI->addSeparator();
        QAction *a = MENU_GRUPPI->addAction(QString::fromUtf8(kComandiGruppo[i].didascalia));
        a->setObjectName(QString::fromLatin1(kComandiGruppo[i].nome));
        connect(a, &QAction::triggered, this, [this, i] { comandoGruppo(i); });
    }
    connect(MENU_GRUPPI, &QMenu::aboutToShow, this, [this] {
        // Paste and swap need a product on the clipboard, with both a code and a record.
        // comandoGruppo repeats the test and also checks the kind of the row.
        const bool appunti = !m_appunti.riga.articolo.trimmed().isEmpty() && m_appunti.riga.recart > 0;
        for (const char *nome : {"MENU_INCOLLA", "MENU_INVERTI"})
            MENU_GRUPPI->findChild<QAction *>(QString::fromLatin1(nome))->setEnabled(appunti);
    });
    connect(DBG_PRO, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { MENU_GRUPPI->popup(DBG_PRO->viewport()->mapToGlobal(p)); });
    // Uses the kind of product last picked from the menu, so a series of boards can be placed
    // without being asked each time. While m_tipo_selezione is 0 the kind is asked.
    connect(DBG_PRO, &QTableWidget::cellDoubleClicked, this, [this] { scegliProdottoGruppo(m_tipo_selezione); });
    // This signal also fires when the program writes into a cell; m_riempie_gruppo lets
    // cellaGruppo tell those changes from the operator's.
    connect(DBG_PRO, &QTableWidget::cellChanged, this, [this](int r, int c) { cellaGruppo(r, c); });
    // Redraws the row left and the row entered, because the background of the focused cell is part
    // of what mostraRigaGruppo paints.
    connect(DBG_PRO, &QTableWidget::currentCellChanged, this, [this](int r, int, int prima) {
        mostraRigaGruppo(prima);
        mostraRigaGruppo(r);
    });
    static_cast<DelegatoGruppoBanco *>(DBG_PRO->itemDelegate())->avanti = [this] {
        // Enter: the next column, after the last one the next row.
        const int r = DBG_PRO->currentRow(), c = DBG_PRO->currentColumn();
        // From the last column the move goes to the first column of the next row; on the last cell
        // of the last row nothing moves.
        if (c + 1 < kColonneGruppo)
            DBG_PRO->setCurrentCell(r, c + 1);
        else if (r + 1 < Posizioni_banco)
            DBG_PRO->setCurrentCell(r + 1, 0);
    };
    auto *fondo = new QHBoxLayout;
    QPushButton *salva = pulsanteBanco(dxTS_MOD, "PN_SALVA_GRU", QStringLiteral(" Salva"));
    QPushButton *esci = pulsanteBanco(dxTS_MOD, "PN_ESCI_GRU", QStringLiteral(" Esci"));
    QPushButton *tutti = pulsanteBanco(dxTS_MOD, "PN_RIPRISTINA", QStringLiteral("Ripristina Pannelli tutti"));
    for (QPushButton *b : {salva, esci, tutti})
        fondo->addWidget(b);
    gruppo->addLayout(fondo);
    dxPC_DATI->addPage(dxTS_MOD, QStringLiteral("Gestione"));

    // The settings page.
    dxTS_CONF = new QWidget(dxPC_DATI);
    dxTS_CONF->setObjectName(QStringLiteral("dxTS_CONF"));
    auto *conf = new QVBoxLayout(dxTS_CONF);
    auto *campi = new QGridLayout;
    // A field in its cell, with room for a lookup button and a description.
    std::map<QWidget *, QHBoxLayout *> caselle;
    // Puts a field and its title into the grid that campi points to at the time of the call, and
    // records the field's own box in caselle so that ricerca can later add a button and a
    // description next to it.
    auto casella = [&](QWidget *e, const char *titolo, int riga, int colonna) {
        auto *box = new QHBoxLayout;
        box->addWidget(e);
        caselle[e] = box;
        campi->addWidget(new QLabel(QString::fromUtf8(titolo), dxTS_CONF), riga, colonna);
        campi->addLayout(box, riga, colonna + 1);
    };
    auto numero = [&](const char *nome, const char *titolo, int lunghezza, int riga, int colonna) {
        auto *e = new ui::AlignEdit(dxTS_CONF, QString::fromLatin1(nome));
        e->setNumDec(0);
        e->setMaxLength(lunghezza);
        casella(e, titolo, riga, colonna);
        return e;
    };
    auto testo = [&](const char *nome, const char *titolo, int lunghezza, int riga, int colonna) {
        auto *e = new ui::CodeEdit(dxTS_CONF, QString::fromLatin1(nome), lunghezza);
        casella(e, titolo, riga, colonna);
        return e;
    };
    // Codes taken only through their lookup: the field read only, the
    // button beside it, then the description when there is one.
    auto ricerca = [&](QLineEdit *e, const char *bottone, const char *descrizione, std::function<void()> apri) {
        e->setReadOnly(true);
        auto *b = new ui::LookupButton(dxTS_CONF, QString::fromLatin1(bottone));
        // The field must have been placed through casella beforehand. Reading caselle for an
        // unknown field would create an empty entry and return a null layout.
        caselle[e]->addWidget(b);
        connect(b, &QToolButton::clicked, this, std::move(apri));
        // Both returns must have the same type for the lambda's result to be deduced, hence the
        // cast on the null pointer. A null description box means that the caller has no panel to
        // fill.
        if (!descrizione)
            return static_cast<ui::DescPanel *>(nullptr);
        auto *d = new ui::DescPanel(dxTS_CONF, QString::fromLatin1(descrizione));
        d->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred); // a long name never widens the form
        caselle[e]->addWidget(d, 1);
        return d;
    };
    auto sino = [&](const char *nome, const char *titolo, int riga, int colonna) {
        auto *c = new QComboBox(dxTS_CONF);
        c->setObjectName(QString::fromLatin1(nome));
        c->addItems({QStringLiteral("NO"), QStringLiteral("SI")});
        campi->addWidget(new QLabel(QString::fromUtf8(titolo), dxTS_CONF), riga, colonna);
        campi->addWidget(c, riga, colonna + 1);
        return c;
    };
    auto listini = [&](const char *nome, const char *titolo, bool vuoto, int riga, int colonna) {
        auto *c = new QComboBox(dxTS_CONF);
        c->setObjectName(QString::fromLatin1(nome));
        Carica_combo_listini(c, 30, vuoto, nullptr);
        campi->addWidget(new QLabel(QString::fromUtf8(titolo), dxTS_CONF), riga, colonna);
        campi->addWidget(c, riga, colonna + 1);
        return c;
    };
    // The two combos count differently. CB_LISDEF has no blank entry, so index 0 is list 1;
    // CB_LISSUP starts with a blank one, so its index is the list number itself and 0 means none.
    // Apri_configurazione and Salva_configurazione rely on this.
    CB_LISDEF = listini("CB_LISDEF", "Listino applicato", false, 0, 0);
    CB_LISSUP = listini("CB_LISSUP", "Listino tavolo", true, 0, 2);
    AE_PAGAMENTO = numero("AE_PAGAMENTO", "Tipo pagamento", 6, 1, 0);
    ED_CODICEARR = testo("ED_CODICEARR", "Articolo per arrodondamneto", 20, 7, 0);
    AE_MMCC_OCC = numero("AE_MMCC_OCC", "Cliente", 4, 2, 0);
    AE_SSSS_OCC = numero("AE_SSSS_OCC", "", 4, 2, 2);
    // The number handed over names the setting for Scegli_configurazione and
    // descrizioneConfigurazione: 1 payment terms, 2 rounding code, 3 walk-in customer, 4 invoice
    // causal, 5 sale causal. These calls and the branches of those two methods have to agree.
    PN_D_PAGAMENTO = ricerca(AE_PAGAMENTO, "BTR_PAGAMENTO", "PN_D_PAGAMENTO", [this] { Scegli_configurazione(1); });
    ricerca(ED_CODICEARR, "BTR_CODICEARR", nullptr, [this] { Scegli_configurazione(2); });
    AE_MMCC_OCC->setReadOnly(true);
    PN_D_CLIENTE = ricerca(AE_SSSS_OCC, "BTR_CLIENTE", "PN_D_CLIENTE", [this] { Scegli_configurazione(3); });
    CB_MODIFICALISTINO = sino("CB_MODIFICALISTINO", "Modifica listino", 3, 0);
    CB_NOTECLIENTE = sino("CB_NOTECLIENTE", "Note cliente", 3, 2);
    CB_OFFCON = sino("CB_OFFCON", "Preventivo", 4, 0);
    ED_P_COD = testo("ED_P_COD", "Codici parlanti", 60, 5, 0);
    AE_P_LEN = numero("AE_P_LEN", "Lunghezza", 2, 5, 2);
    AE_P_PLE = numero("AE_P_PLE", "Lunghezza", 2, 6, 0);
    AE_P_PIM = numero("AE_P_PIM", "Posizione importo", 2, 6, 2);
    conf->addLayout(campi);
    LB_UTENTE = new QLabel(dxTS_CONF);
    LB_UTENTE->setObjectName(QStringLiteral("LB_UTENTE"));
    conf->addWidget(LB_UTENTE);
    auto *utente = new QGridLayout;
    // casella, numero and sino hold campi by reference, so pointing it at the second grid sends
    // the next fields there without a new set of helpers. Fields that belong to the common
    // settings have to be created before this line.
    campi = utente;
    AE_N_CAUFAT = numero("AE_N_CAUFAT", "Causale fattura", 4, 0, 0);
    AE_N_CAUVEN = numero("AE_N_CAUVEN", "Causale Vendita", 4, 0, 2);
    CB_PREZZO = sino("CB_PREZZO", "Modifica valori", 1, 0);
    PN_D_N_CAUFAT = ricerca(AE_N_CAUFAT, "BTR_N_CAUFAT", "PN_D_N_CAUFAT", [this] { Scegli_configurazione(4); });
    PN_D_N_CAUVEN = ricerca(AE_N_CAUVEN, "BTR_N_CAUVEN", "PN_D_N_CAUVEN", [this] { Scegli_configurazione(5); });
    conf->addLayout(utente);
    conf->addStretch(1);
    auto *bottoni = new QHBoxLayout;
    QPushButton *salva_conf = pulsanteBanco(dxTS_CONF, "PN_SALVA_CONF", QStringLiteral(" Salva i dati"));
    QPushButton *esci_conf = pulsanteBanco(dxTS_CONF, "PN_ESCI_CONF", QStringLiteral(" Esce senza salvare"));
    bottoni->addWidget(salva_conf);
    bottoni->addWidget(esci_conf);
    conf->addLayout(bottoni);
    dxPC_DATI->addPage(dxTS_CONF, QStringLiteral("Configurazione"));
    // Kept so that abilitaVendita can switch the whole left side off while the group page or the
    // settings page is open.
    m_sinistra = sinistra;

    connect(PN_MODGRU_PRO, &QPushButton::clicked, this, [this] { Apri_gruppo(); });
    connect(salva, &QPushButton::clicked, this, [this] { Salva_gruppo(); });
    connect(esci, &QPushButton::clicked, this, [this] { Mostra_prodotti(); });
    connect(tutti, &QPushButton::clicked, this, [this] {
        {
            // The inner block ends the busy cursor, after the status text is cleared, before the
            // products page is drawn again with the rebuilt panels.
            ui::BusyCursor cursore;
            m_stato->setPanelText(0, QStringLiteral(" RIPRISTINO PANNELLI IN CORSO ..."));
            m_pannelli->Costruisci(0, m_impostazioni.listino, m_impostazioni.listino_supplemento);
            m_stato->setPanelText(0, QString());
        }
        Mostra_prodotti();
    });
    connect(PN_CONFIGURA, &QPushButton::clicked, this, [this] { Apri_configurazione(); });
    connect(salva_conf, &QPushButton::clicked, this, [this] { Salva_configurazione(); });
    connect(esci_conf, &QPushButton::clicked, this, [this] { Mostra_prodotti(); });

    m_stato = new ui::StatusBar(this);
    m_stato->setPanels({420, 150});
    radice->addWidget(m_stato);

    PN_GRUPPI->clicked = [this](int i) { SelezionaTIPO(i + 1); };
    PN_PAGAMENTI->clicked = [this](int i) {
        // A payment button without a record behind it selects nothing; the tap still returns the
        // cursor to the code field.
        if (m_pagamenti.pannelli[size_t(i)].record > 0)
            SelezionaPAGA(i + 1);
        ED_ARTICOLO->setFocus();
    };
    PN_PRODOTTI->clicked = [this](int i) { Tocca_prodotto(i + 1); };
    // A panel is white while it is pressed, then takes its colour again.
    for (int i = 0; i < PN_PRODOTTI->count(); ++i) {
        // The colour to return to is read from the button's "colore" property at the release, not
        // captured here, because SelezionaTIPO changes it with each group shown.
        QPushButton *b = PN_PRODOTTI->button(i);
        const auto colore = [b](const QColor &c) {
            b->setStyleSheet(QStringLiteral("background-color: %1;").arg(c.name()));
        };
        connect(b, &QPushButton::pressed, b, [colore] { colore(Qt::white); });
        connect(b, &QPushButton::released, b, [b, colore] {
            const QColor c = b->property("colore").value<QColor>();
            colore(c.isValid() ? c : QColor(Qt::white));
        });
    }
    PN_CALCOLA->confirmed = [this] { confermaCalcolatrice(); };
    // Cancelling drops the typed value and puts the products back; the sale is not touched, since
    // it changes in confermaCalcolatrice.
    PN_CALCOLA->cancelled = [this] {
        PN_CALCOLA->hide();
        PN_PRODOTTI->show();
        m_modo = Modo_calcolatrice::Nessuno;
    };
    // m_passo is read when the key is tapped, so both keys follow the quantity of the product
    // panel touched last.
    connect(PN_QTA_INC, &QPushButton::clicked, this, [this] { cambiaQuantita(m_passo); });
    connect(PN_QTA_DEC, &QPushButton::clicked, this, [this] { cambiaQuantita(-m_passo); });
    connect(PN_ELIMINA, &QPushButton::clicked, this, [this] { eliminaRiga(); });
    connect(PN_MODIFICA, &QPushButton::clicked, this, [this] { PN_MODIFICAClick(); });
    connect(PN_SALVA_MOD, &QPushButton::clicked, this, [this] { PN_SALVA_MODClick(); });
    connect(PN_LIBERA, &QPushButton::clicked, this, [this] { PN_LIBERAClick(); });
    connect(PN_SCONTOMERCE, &QPushButton::clicked, this, [this] { PN_SCONTOMERCEClick(); });
    connect(PN_GARANZIA, &QPushButton::clicked, this, [this] { PN_GARANZIAClick(); });
    // Any move of the current cell refills the line editor from the sale and shuts it, so values
    // typed but not saved with PN_SALVA_MOD are dropped.
    connect(DBG_FAT, &QTableWidget::currentCellChanged, this, [this] {
        riempiEditore();
        coloraRighe();
    });
    DBG_FAT->installEventFilter(this);
    connect(DBG_FAT, &QTableWidget::cellClicked, this, [this](int riga, int colonna) {
        if (colonna == 5) // iva
            Reparto_iva(riga);
    });
    connect(PN_PREZZO, &QPushButton::clicked, this, [this] { apriCalcolatrice(Modo_calcolatrice::Prezzo); });
    connect(PN_SCO_PER, &QPushButton::clicked, this,
            [this] { apriCalcolatrice(Modo_calcolatrice::Sconto_percentuale); });
    connect(PN_SCO_VAL, &QPushButton::clicked, this, [this] { apriCalcolatrice(Modo_calcolatrice::Sconto_valore); });
    connect(PN_ARROTONDA, &QPushButton::clicked, this, [this] { apriCalcolatrice(Modo_calcolatrice::Arrotondamento); });
    connect(PN_PULIZIA, &QPushButton::clicked, this, [this] { Azzera_variabili(); });
    connect(PN_EXIT, &QPushButton::clicked, this, [this] { close(); });
    // Up and down over the lines shown (a deleted line is not).
    auto scorri = [this](int verso) {
        // With no current line either arrow starts from row 0 and looks downwards; otherwise the
        // search goes the way of the arrow and steps over hidden rows. With rows 0 to 3, row 2
        // deleted and row 1 current, the down key selects row 3. Past either end the selection
        // stays where it is.
        const int n = DBG_FAT->rowCount(), corrente = DBG_FAT->currentRow();
        const int passo = corrente < 0 ? 1 : verso;
        int r = corrente < 0 ? 0 : corrente + verso;
        while (r >= 0 && r < n && DBG_FAT->isRowHidden(r))
            r += passo;
        if (r >= 0 && r < n)
            DBG_FAT->selectRow(r);
    };
    connect(PN_ART_SU, &QPushButton::clicked, this, [scorri] { scorri(-1); });
    connect(PN_ART_GIU, &QPushButton::clicked, this, [scorri] { scorri(1); });
    connect(PN_TIPO_V, &QPushButton::clicked, this, [this] { Cambia_tipo(QLatin1Char('V')); });
    connect(PN_TIPO_F, &QPushButton::clicked, this, [this] { Cambia_tipo(QLatin1Char('F')); });
    // Either tick asks for the counter sale: the invoice's turns it back.
    connect(PN_SPUNTA_V, &QPushButton::clicked, this, [this] { Cambia_tipo(QLatin1Char('V')); });
    connect(PN_SPUNTA_F, &QPushButton::clicked, this, [this] { Cambia_tipo(QLatin1Char('V')); });
    connect(PN_CONFERMA, &QPushButton::clicked, this, [this] { PN_CONFERMAClick(); });
    connect(TB_CLI_SEA, &QPushButton::clicked, this, [this] { TB_CLI_SEAClick(); });
    connect(TB_CLI_RIP, &QPushButton::clicked, this, [this] { TB_CLI_RIPClick(); });
    connect(PN_CERCA, &QPushButton::clicked, this, [this] { PN_CERCAClick(); });
    connect(PN_DATICLI, &QPushButton::clicked, this, [this] { Mostra_dati_cliente(); });
    // The list of a stored document is fixed, so the menu does not open while one is loaded.
    connect(TB_LISTINO, &QPushButton::clicked, this, [this] {
        if (!m_memorizzata->Caricata())
            MENU_LISTINO->popup(QCursor::pos());
    });
    connect(LB_LISSUP, &QPushButton::clicked, this, [this] { LB_LISSUPClick(); });
    connect(PN_PRODOTTI_PAG, &QPushButton::clicked, this, [this] { Mostra_prodotti(); });
    connect(TB_CLI_GES, &QPushButton::clicked, this, [this] { TB_CLI_GESClick(); });
    connect(TB_CLI_NEW, &QPushButton::clicked, this, [this] { TB_CLI_NEWClick(); });
    // The VAT number and the fiscal code changed and left; the card left.
    for (QLineEdit *e : {ED_PARTIVA, ED_CODFIS})
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            // editingFinished also fires when the field is left untouched. The modified flag is
            // set by typing and cleared by setText, so a code written by DatiCliente is not
            // searched again. Clearing it before the search keeps a second signal for the same
            // text from repeating the lookup.
            if (e->isModified()) {
                e->setModified(false);
                Cerca_codice_fiscale(e->text());
            }
        });
    connect(ED_CARD, &QLineEdit::editingFinished, this, [this] { Leggi_carta(); });
    connect(ME_DATA, &QLineEdit::editingFinished, this, [this] {
        // Completed and checked; a wrong date is blanked and keeps the focus.
        const QString t = Completa_data(ME_DATA->text());
        if (Controllo_data(t, true, false)) {
            ME_DATA->setDateText(t);
            return;
        }
        ME_DATA->setDateText(ui::DateEdit::kEmpty);
        ME_DATA->setFocus();
    });
    connect(TB_TERMINALE, &QPushButton::clicked, this, [this] { TB_TERMINALEClick(); });
    connect(TB_LETTORE, &QPushButton::clicked, this, [this] { TB_LETTOREClick(); });
    connect(TB_LAVAGNA, &QPushButton::clicked, this, [this] { TB_LAVAGNAClick(); });
    connect(TB_OFFERTE, &QPushButton::clicked, this, [this] { TB_OFFERTEClick(); });
    connect(TB_RICPRO, &QPushButton::clicked, this, [this] { TB_RICPROClick(); });
}

// Handles the keys of the input w; true means the key was taken and goes no further. The tests run
// from the keys valid in all inputs to those of the customer codes, then to Enter in the line
// editor and last to Enter in the code field, so each later test can count on the earlier ones
// having failed.
bool TFM_GESVFB::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // The key is taken even when no stored document is loaded; in that case it just has no effect.
    if (e->key() == Qt::Key_F3 && e->modifiers() == Qt::NoModifier) {
        if (m_memorizzata->Caricata())
            EliminaDocumento();
        return true;
    }
    if (e->key() == Qt::Key_F5 && e->modifiers() == Qt::NoModifier) {
        TB_TERMINALEClick();
        return true;
    }
    if (e->key() == Qt::Key_F2 && e->modifiers() == Qt::NoModifier) {
        ED_CARD->setFocus();
        return true;
    }
    if ((w == ED_PARTIVA || w == ED_CODFIS) && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        // The same lookup as on leaving the field. The flag is cleared here first, so the focus
        // change that follows does not search the same code twice.
        if (auto *campo = static_cast<QLineEdit *>(w); campo->isModified()) {
            campo->setModified(false);
            Cerca_codice_fiscale(campo->text());
        }
        // Enter moves between the two.
        (w == ED_PARTIVA ? static_cast<QWidget *>(ED_CODFIS) : ED_PARTIVA)->setFocus();
        return true;
    }
    if ((e->key() == Qt::Key_F4 || e->key() == Qt::Key_F10) && e->modifiers() == Qt::NoModifier)
        return true;
    // The Enter of the numeric keypad comes with its own modifier, which is masked out so that
    // both Enter keys count.
    const bool invio =
        (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & ~Qt::KeypadModifier) == 0;
    // The line editor's Enter moves: back to the description where the
    // values end, and the description holds the focus while they are shut.
    if (invio && w != ED_ARTICOLO) {
        // Finds the last open field for the line in hand. With values allowed, an article ends at
        // the list discount, because its amount is shut; with values barred the price is shut as
        // well and the round ends at the quantity; a charge entered as an amount ends at the
        // amount.
        const bool a_descrizione = w == AE_IMPORTO_RIGA || (w == AE_QTA && !AE_PREZZO_RIGA->isEnabled()) ||
                                   (w == AE_SCONTOL && !AE_IMPORTO_RIGA->isEnabled());
        if (a_descrizione) {
            ED_DESC->setFocus();
            return true;
        }
        // False leaves the key to the ordinary move to the next field. True is returned for the
        // description of a comment line, whose values are shut, so the cursor stays there.
        return w == ED_DESC && !PN_VALORI->isEnabled();
    }
    if (w != ED_ARTICOLO || !invio)
        return false;
    // Taken or not, the field is emptied for the next code.
    Aggiungi_codice(ED_ARTICOLO->text());
    ED_ARTICOLO->clear();
    ED_ARTICOLO->setFocus();
    return true;
}

TFM_GESVFB::~TFM_GESVFB()
{
    // Called here because the members of this class still exist at this point; the base destructor
    // runs after they have been destroyed.
    finishClose();
}

// Reads the settings and then opens what the sale needs, step by step; the first table that cannot
// be opened ends it with false. The settings come first because the panels are priced with their
// two lists, and Azzera_variabili comes last because it uses the tables, the deposits and the
// payment kinds prepared before it.
bool TFM_GESVFB::formShow()
{
    m_impostazioni = Leggi_impostazioni_banco(File_impostazioni(), Sessione_corrente().Codice_utente);
    // Worked out once here and kept: the calculator refuses a rounding while it is false, and
    // Carica_dati then treats a stored rounding line as an ordinary one.
    m_arrotondamento_usabile = Codice_arrotondamento_usabile(m_impostazioni.codice_arrotondamento);
    // Tab in an input acts as Enter; in the date it is dropped (this filter
    // comes before the keys' own, installed earlier).
    keys().setTabAsEnter(true);
    ME_DATA->installEventFilter(this);
    if (!m_pannelli->Apri())
        return false;
    // This object gives access to the shared tables through Tabella_di and posts retail sales. Its
    // absence is also what makes Azzera_variabili stop early before the form has been shown.
    m_movimento = std::make_unique<Movimento_magazzino>();
    if (!m_movimento->Apri())
        return false;
    // The save's steps in the status bar: what it does, the line in hand.
    m_movimento->stato = [this](const QString &testo) { m_stato->setPanelText(0, testo); };
    m_movimento->avanzamento = [this](uint32_t i, uint32_t n) {
        m_stato->setPanelText(1, QStringLiteral(" Riga ") + QString::number(i) + QStringLiteral(" di ") +
                                     QString::number(n) + QStringLiteral(" ..."));
    };
    m_tab_auv = std::make_unique<Tabella>(QStringLiteral("TAB_AUV"));
    if (!Apri_tabella(*m_tab_auv, false))
        return false;
    // The register: its configuration checked once, the failure told when
    // the register section asks for it.
    m_cassa = std::make_unique<Impostazioni_cassa>(Impostazioni_cassa_movimento());
    m_registratore = m_cassa->registratore > 0;
    if (m_registratore) {
        const QString errore = Errore_configurazione_cassa(*m_cassa, Regole_scontrino_banco());
        // A faulty configuration turns the flag off. PN_CONFERMAClick then hands over no register,
        // and EliminaDocumento does not offer a cancellation on it. The reason is shown just when
        // the register's settings ask for error messages.
        m_registratore = errore.isEmpty();
        if (!m_registratore && m_cassa->messaggi_errore)
            Mostra_messaggio(errore);
    }
    m_pannelli->Costruisci(0, m_impostazioni.listino, m_impostazioni.listino_supplemento);
    // Every list of the menu with MODIFICALISTINO, else the base and the
    // table-service ones.
    for (QAction *voce : MENU_LISTINO->actions()) {
        // For example, with base list 1, table-service list 3 and changes not allowed, entries 1
        // and 3 of the thirty can be chosen.
        const int n = voce->data().toInt();
        voce->setEnabled(m_impostazioni.modifica_listino || n == m_impostazioni.listino ||
                         n == m_impostazioni.listino_supplemento);
    }
    // The deposit choice, when deposits are managed.
    Tabella &mag = m_movimento->Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    m_depositi = !mag.Eof() && Campo_maiuscolo(mag, "DEPOSITI") == u"S";
    if (m_depositi) {
        // A blank item, then the 32 deposits as TAB_DEP names them.
        Tabella &dep = m_movimento->Tabella_di(QStringLiteral("TAB_DEP"));
        dep.Refresh();
        dep.GoTop();
        // The item index is read as the deposit number by Deposito and written as such by
        // depositoCausale and Carica_dati, so the blank entry has to stay first and the 32
        // deposits in their order.
        CB_DEPOSITO->clear();
        CB_DEPOSITO->addItem(QString());
        for (int i = 1; i <= 32; ++i)
            CB_DEPOSITO->addItem(Numero_con_zeri(i, 2) + QLatin1Char(' ') +
                                 (dep.Eof() ? QString() : dep.GetTrimString(("DESC" + std::to_string(i)).c_str())));
        Solo_depositi_con_nome(CB_DEPOSITO, dep);
    }
    CB_DEPOSITO->setVisible(m_depositi);
    TB_LETTORE->setText(QStringLiteral(" - ") + Didascalia_terminale() + QStringLiteral(" -"));
    for (int g = 1; g <= Gruppi_banco; ++g)
        pulsanteGruppo(g);
    m_gruppo = m_pannelli->Gruppo_iniziale();
    // The payment kinds, when the register settings switch them on.
    m_pagamenti = {};
    const QDir controlli(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")));
    IniFile gesmov, gesfat;
    const QString attiva = QStringLiteral("ATTIVA");
    // The setting counts just when the file can be read; a missing file leaves the payment kinds
    // off.
    m_tipi_pagamento = gesmov.load(controlli.filePath(QStringLiteral("M_GESMOV.ini")).toStdString()) &&
                       Stringa_in_intero(gesmov.readString(attiva, QStringLiteral("_TIPOPAGCAS")).trimmed()) == 1;
    // The invoice's archive PDF at every print.
    m_genera_pdf = gesfat.load(controlli.filePath(QStringLiteral("M_GESFAT.ini")).toStdString()) &&
                   Stringa_in_intero(gesfat.readString(attiva, QStringLiteral("GENERAPDF")).trimmed()) == 1;
    if (m_tipi_pagamento) {
        Tabella &clienti = m_movimento->Tabella_di(QStringLiteral("CLIENTI"));
        Tabella &fornitor = m_movimento->Tabella_di(QStringLiteral("FORNITOR"));
        // The function passed along answers whether the account linked to a payment kind exists,
        // looking in customers and suppliers. The tables are captured by reference, which holds
        // because the call ends before they go out of reach.
        m_pagamenti = Leggi_pagamenti_banco(m_movimento->Tabella_di(QStringLiteral("TAB_TPA")), [&clienti,
                                                                                                 &fornitor](int mmcc,
                                                                                                            int ssss) {
            Conto_cercato c{
                .clienti = &clienti, .fornitor = &fornitor, .mmcc = mmcc, .ssss = ssss, .tipo = QStringLiteral("P")};
            return Trova_conto(c) > 0;
        });
    }
    for (int i = 0; i < Pannelli_pagamento_banco; ++i) {
        const Pagamento_banco &k = m_pagamenti.pannelli[size_t(i)];
        PN_PAGAMENTI->setButton(i, k.descrizione);
        PN_PAGAMENTI->button(i)->setEnabled(k.record > 0);
    }
    // The row of payment buttons disappears when no panel has a record, which is also the case
    // when the kinds are switched off and m_pagamenti was left empty.
    PN_PAGAMENTI->setVisible(std::any_of(m_pagamenti.pannelli.begin(), m_pagamenti.pannelli.end(),
                                         [](const Pagamento_banco &k) { return k.record > 0; }));
    Azzera_variabili();
    return true;
}

void TFM_GESVFB::abilitaVendita(bool on)
{
    // Goes two levels deep: widgets placed directly in the left column and widgets in its rows. A
    // layout nested further down would not be reached. Switching on enables all of them without
    // regard to their former state, so the caller has to shut again what must stay shut.
    for (int i = 0; i < m_sinistra->count(); ++i) {
        QLayoutItem *x = m_sinistra->itemAt(i);
        if (x->widget())
            x->widget()->setEnabled(on);
        else if (x->layout())
            for (int j = 0; j < x->layout()->count(); ++j)
                if (QWidget *w = x->layout()->itemAt(j)->widget())
                    w->setEnabled(on);
    }
}

void TFM_GESVFB::pulsanteGruppo(int g)
{
    // A group without its record has no caption, hint nor tag; it can
    // still be chosen.
    const bool presente = m_pannelli->Gruppo_presente(g);
    QPushButton *b = PN_GRUPPI->button(g - 1);
    // The button is addressed by group number minus one, and an absent group gets an empty caption
    // instead of keeping the last one.
    PN_GRUPPI->setButton(g - 1, presente ? m_pannelli->Descrizione_gruppo(g) : QString());
    b->setToolTip(presente ? Codice_gruppo_banco(g) : QString());
    b->setProperty("tag", presente ? 1 : 0);
}

void TFM_GESVFB::Mostra_prodotti()
{
    // Order matters: abilitaVendita enables the whole left side, including the value keys and the
    // line editor. Abilita_valori then restores the operator's rights and riempiEditore shuts the
    // editor.
    abilitaVendita(true);
    Abilita_valori(m_valori);
    riempiEditore();
    pagina(dxTS_PRO);
    SelezionaTIPO(m_gruppo);
    ED_ARTICOLO->setFocus();
}

void TFM_GESVFB::Apri_gruppo()
{
    // The left side is switched off so that the sale cannot change while the group is edited. The
    // page works on a copy in m_righe_gruppo; the panels themselves change in Salva_gruppo, so
    // leaving without saving drops the edits.
    abilitaVendita(false);
    ED_GRUPPO->setText(m_pannelli->Descrizione_gruppo(m_gruppo));
    const auto posizioni = m_pannelli->Posizioni(m_gruppo);
    for (size_t p = 0; p < posizioni.size(); ++p) {
        const Pannello_banco &x = posizioni[p];
        m_righe_gruppo[p] = {x.tipo, x.articolo, x.desc, x.descmenu, x.colore, x.qtadef, x.recart};
    }
    pagina(dxTS_MOD);
    // The current cell is set before the rows are drawn, because mostraRigaGruppo colours the
    // focused cell differently.
    DBG_PRO->setCurrentCell(0, 0);
    for (int r = 0; r < Posizioni_banco; ++r)
        mostraRigaGruppo(r);
    ED_GRUPPO->setFocus();
}

void TFM_GESVFB::mostraRigaGruppo(int riga)
{
    if (riga < 0 || riga >= Posizioni_banco)
        return;
    // The text comes from the working copy, not from the cells, so calling this after a refused
    // entry puts the kept value back on screen. The cells of a row are created the first time the
    // row is drawn.
    const Riga_gruppo &x = m_righe_gruppo[size_t(riga)];
    const QString testi[kColonneGruppo] = {
        QString::number(riga + 1),
        x.tipo,
        x.articolo,
        x.desc,
        x.descmenu,
        x.qtadef != 0
            ? Senza_zeri_decimali(
                  Formatta_picture(x.qtadef, {.picture = QStringLiteral("@ZE 999999999,999"), .decimali = 3}).trimmed())
            : QString(),
        x.colore};
    // An empty or unreadable colour becomes pale yellow. SelezionaTIPO and coloreGruppo use the
    // same default, so the page, the dialog and the panel agree.
    QColor colore = ui::colorFromHex(x.colore);
    if (!colore.isValid())
        colore = QColor(255, 255, 210);
    // Writing a cell emits cellChanged, whose handler calls back here. The flag makes cellaGruppo
    // ignore these writes and so breaks the loop.
    m_riempie_gruppo = true;
    for (int c = 0; c < kColonneGruppo; ++c) {
        QTableWidgetItem *i = DBG_PRO->item(riga, c);
        if (!i) {
            i = new QTableWidgetItem;
            // Flags are set once, on creation: from the caption column on the cell can be edited,
            // before it the product is chosen through a list.
            i->setFlags(c >= kColonnaMenuGruppo ? i->flags() | Qt::ItemIsEditable : i->flags() & ~Qt::ItemIsEditable);
            DBG_PRO->setItem(riga, c, i);
        }
        i->setText(testi[c]);
        // The position in the panel's colour, the focused cell in clInfoBk.
        if (c == 0)
            i->setBackground(colore);
        else if (riga == DBG_PRO->currentRow() && c == DBG_PRO->currentColumn())
            i->setBackground(ui::bgrColor(0xE1FFFF));
        else
            i->setBackground(QBrush());
    }
    m_riempie_gruppo = false;
}

void TFM_GESVFB::cellaGruppo(int riga, int colonna)
{
    if (m_riempie_gruppo || riga < 0 || riga >= Posizioni_banco)
        return;
    // Moves the typed text into the working copy and redraws the row from it. A negative quantity
    // is refused with a message and the old one reappears: with 6 stored, typing -2 shows 6 again.
    // An empty quantity becomes 0, which the row shows as blank.
    Riga_gruppo &x = m_righe_gruppo[size_t(riga)];
    const QString testo = DBG_PRO->item(riga, colonna)->text().trimmed();
    if (colonna == kColonnaMenuGruppo) {
        x.descmenu = testo;
    } else if (colonna == kColonnaQtaGruppo) {
        const double q = Stringa_in_numero(testo);
        if (q < 0)
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire un valore minore di zero"));
        else
            x.qtadef = Arrotonda(3, q);
    } else if (colonna == kColonnaColoreGruppo) {
        x.colore = testo.toUpper();
    }
    mostraRigaGruppo(riga);
}

void TFM_GESVFB::scegliProdottoGruppo(int tipo)
{
    const int r = DBG_PRO->currentRow();
    // Nothing is chosen while a cell editor is open, since its text would be committed on top of
    // the product just placed.
    if (r < 0 || r >= Posizioni_banco || editoreGruppoAperto(DBG_PRO))
        return;
    // The answer is the button's number, so it matches the kinds below: 1 article, 2
    // miscellaneous, 3 board. The fourth button and any other answer match no branch and leave the
    // row as it was.
    if (tipo == 0)
        tipo = Messaggio_pulsanti(QStringLiteral("Selezione Prodotto"), QStringLiteral(" Seleziona "),
                                  {QStringLiteral("Articolo"), QStringLiteral("Articolo vari"),
                                   QStringLiteral("Lavagna"), QStringLiteral("Annulla")});
    // Colour and quantity stay as they are.
    Riga_gruppo &x = m_righe_gruppo[size_t(r)];
    // Takes over the four parts that identify the product and resets the caption on the panel to
    // the product's own description, replacing one typed earlier.
    auto prende = [&](const char *t, const QString &codice, const QString &desc, uint32_t record) {
        x.tipo = QString::fromLatin1(t);
        x.articolo = codice;
        x.desc = x.descmenu = desc;
        x.recart = record;
    };
    if (tipo == 1) {
        // Scegli_articolo leaves ARTICOLI on the chosen record, so the code, the description and
        // the record number can be read from the table straight away.
        if (!Scegli_articolo(QString()).isEmpty()) {
            Tabella &articoli = m_movimento->Tabella_di(QStringLiteral("ARTICOLI"));
            prende("A", articoli.GetTrimString("CODICE"), articoli.GetTrimString("DESC"), articoli.RecNo());
        }
    } else if (tipo == 2) {
        Tabella &artvar = m_movimento->Tabella_di(QStringLiteral("ARTVAR"));
        Articolo_vario_cercato c{.codice = QString(), .artvar = &artvar, .lista = true};
        if (const int record = Cerca_articolo_vario(c); record > 0)
            prende("V", c.codice_trovato, artvar.GetTrimString("DESC"), uint32_t(record));
    } else if (tipo == 3) {
        Tabella &lavagna = m_pannelli->Tabella_pannelli(QStringLiteral("LAVAGNA"));
        lavagna.Refresh();
        lavagna.SetOrder(1);
        lavagna.GoTop();
        Parametri_lista p;
        p.colonne = {
            {.campo = QStringLiteral("CODICE"),
             .didascalia = QStringLiteral("Codice"),
             .larghezza = 100,
             .ordine = 1,
             .chiave = QStringLiteral("UPPER(\"°\")")},
            {.campo = QStringLiteral("DESCRIZION"), .didascalia = QStringLiteral("Descrizione"), .larghezza = 550}};
        if (Apri_lista(lavagna, p) && !lavagna.GetTrimString("CODICE").isEmpty())
            prende("L", lavagna.GetTrimString("CODICE"), lavagna.GetTrimString("DESCRIZION"), lavagna.RecNo());
    }
    mostraRigaGruppo(r);
}

void TFM_GESVFB::comandoGruppo(int comando)
{
    const int r = DBG_PRO->currentRow();
    // Handled ahead of the checks below because coloreGruppo tests the current row itself.
    if (comando == Gruppo_colore) {
        coloreGruppo();
        return;
    }
    if (r < 0 || r >= Posizioni_banco || editoreGruppoAperto(DBG_PRO))
        return;
    Riga_gruppo &x = m_righe_gruppo[size_t(r)];
    // The product of a row, its colour left where it is.
    auto prodotto = [](Riga_gruppo &a, const Riga_gruppo &da) {
        // Copying the whole row and then restoring the colour moves the product, caption and
        // quantity and leaves the panel's colour with its position.
        const QString colore = a.colore;
        a = da;
        a.colore = colore;
    };
    switch (comando) {
    case 0:
    case 1:
    case 2:
        // The choice is remembered, so a later double click or Enter on the article column goes
        // straight to the same list.
        m_tipo_selezione = comando + 1;
        scegliProdottoGruppo(m_tipo_selezione);
        return;
    case Gruppo_copia:
    case Gruppo_copia_elimina:
        // Besides the row, the clipboard keeps its position, counted from 1, and its group, which
        // the swap needs to find the place the product came from.
        m_appunti = {x, r + 1, m_gruppo};
        if (comando == Gruppo_copia)
            return;
        x = {};
        break;
    case Gruppo_incolla:
    case Gruppo_inverti: {
        // Worked from a copy, because the clipboard is emptied after the paste and may have to be
        // put back if the swap cannot go on.
        const Appunti_pannello a = m_appunti;
        const QString tipo = a.riga.tipo;
        if (a.riga.articolo.trimmed().isEmpty() || a.riga.recart == 0 || (tipo != u"A" && tipo != u"V" && tipo != u"L"))
            return;
        // Needed twice: to undo the paste when the save fails, and as the product that goes to the
        // other place in a swap.
        const Riga_gruppo prima = x;
        prodotto(x, a.riga);
        m_appunti = {};
        // Example within one group: row 3 with product P is copied, then the swap is asked for on
        // row 7 with product Q. Row 7 has just received P, and row 3 now gets Q; the colours of
        // both rows stay where they are.
        if (comando == Gruppo_inverti) {
            // Opening the other group reloads m_righe_gruppo, which would lose the paste, so the
            // present group is saved first. If that fails, the row and the clipboard go back to
            // what they were and the page stays open.
            if (a.gruppo != m_gruppo) {
                // The other group opened on its page, the current one saved first.
                if (!Salva_gruppo()) {
                    x = prima;
                    m_appunti = a;
                    mostraRigaGruppo(r);
                    return;
                }
                SelezionaTIPO(a.gruppo);
                Apri_gruppo();
            }
            // The product replaced goes to the position the copy was taken from. When that is in
            // the other group, the change sits in the working copy of the group now open and has
            // to be saved with it.
            if (a.npos >= 1 && a.npos <= Posizioni_banco) {
                prodotto(m_righe_gruppo[size_t(a.npos - 1)], prima);
                mostraRigaGruppo(a.npos - 1);
                if (a.gruppo != m_gruppo || a.npos - 1 != r)
                    DBG_PRO->setCurrentCell(a.npos - 1, DBG_PRO->currentColumn());
            }
            if (a.gruppo != m_gruppo)
                return;
        }
        break;
    }
    case Gruppo_elimina:
        x = {};
        break;
    default:
        return;
    }
    mostraRigaGruppo(r);
}

void TFM_GESVFB::coloreGruppo()
{
    const int r = DBG_PRO->currentRow();
    if (r < 0 || r >= Posizioni_banco)
        return;
    Riga_gruppo &x = m_righe_gruppo[size_t(r)];
    // The dialog starts from the row's colour, or from the default when there is none, and changes
    // c in place.
    QColor c = ui::colorFromHex(x.colore);
    if (!c.isValid())
        c = QColor(255, 255, 210);
    // The colour the dialog holds when it closes.
    ui::fileDialogs().colour(c);
    // Two hexadecimal digits for each channel, padded with zeros: 255, 128, 0 becomes "FF8000".
    // The zero padding keeps the text at six characters, the length the editor allows.
    x.colore = QStringLiteral("%1%2%3")
                   .arg(c.red(), 2, 16, QLatin1Char('0'))
                   .arg(c.green(), 2, 16, QLatin1Char('0'))
                   .arg(c.blue(), 2, 16, QLatin1Char('0'))
                   .toUpper();
    mostraRigaGruppo(r);
}

// The keys of the group grid with no cell editor open; true: taken.
bool TFM_GESVFB::tastoGruppo(QKeyEvent *k)
{
    const int r = DBG_PRO->currentRow(), c = DBG_PRO->currentColumn();
    const bool ctrl = k->modifiers() == Qt::ControlModifier;
    // Taken without effect, so these keys reach neither the grid nor the form.
    if (k->key() == Qt::Key_F10 || k->key() == Qt::Key_Insert || k->key() == Qt::Key_Escape)
        return true;
    if (r < 0 || r >= Posizioni_banco)
        return false;
    const Riga_gruppo &x = m_righe_gruppo[size_t(r)];
    if (k->key() == Qt::Key_Space && k->modifiers() == Qt::NoModifier) {
        // Space opens the editor on an editable cell and places the cursor after the text without
        // selecting it, so typing adds to the caption instead of replacing it. On the other
        // columns the key is taken and ignored.
        if (c >= kColonnaMenuGruppo) {
            DBG_PRO->editItem(DBG_PRO->item(r, c));
            if (auto *e = qobject_cast<QLineEdit *>(DBG_PRO->indexWidget(DBG_PRO->currentIndex())))
                e->end(false);
        }
        return true;
    }
    if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
        comandoGruppo(Gruppo_elimina);
        return true;
    }
    // On the article column Enter opens the product choice; on the others it steps on as it does
    // at the end of an edit.
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
        if (c == kColonnaArticoloGruppo)
            scegliProdottoGruppo(m_tipo_selezione);
        else if (auto *d = static_cast<DelegatoGruppoBanco *>(DBG_PRO->itemDelegate()); d->avanti)
            d->avanti();
        return true;
    }
    if (ctrl && (k->key() == Qt::Key_A || k->key() == Qt::Key_N || k->key() == Qt::Key_Y)) {
        // The three Ctrl commands concern articles. On a miscellaneous code, a board or an empty
        // row the key is still taken, so the grid does not act on it.
        if (x.tipo != u"A" || x.articolo.trimmed().isEmpty())
            return true;
        if (k->key() == Qt::Key_A && Apri_articolo && x.recart > 0)
            Apri_articolo(int(x.recart));
        else if (k->key() == Qt::Key_N)
            Mostra_note_articolo(x.articolo.trimmed().toUpper(), nullptr);
        else if (k->key() == Qt::Key_Y)
            Mostra_immagine_articolo(x.articolo.trimmed().toUpper(), x.desc);
        return true;
    }
    return false;
}

bool TFM_GESVFB::Salva_gruppo()
{
    // Hands the working copy to the panels in the form they store. The full description and the
    // record number are left out, as Posizione_gruppo has no place for them here.
    std::array<Pannelli_banco::Posizione_gruppo, Posizioni_banco> g{};
    for (int p = 0; p < Posizioni_banco; ++p) {
        const Riga_gruppo &x = m_righe_gruppo[size_t(p)];
        g[size_t(p)] = {x.tipo, x.articolo, x.descmenu, x.colore, x.qtadef};
    }
    m_stato->setPanelText(0, QStringLiteral(" SALVATAGGIO IN CORSO ..."));
    const bool salvato = m_pannelli->Salva_gruppo(m_gruppo, ED_GRUPPO->text(), g, m_impostazioni.listino,
                                                  m_impostazioni.listino_supplemento);
    m_stato->setPanelText(0, QString());
    // On failure the page stays open with the edits still in the working copy; comandoGruppo uses
    // this result to undo a swap.
    if (!salvato)
        return false;
    pulsanteGruppo(m_gruppo);
    Mostra_prodotti();
    return true;
}

namespace {

// Payment terms of one instalment paid at once or by the day.
const char *const kPagamento_banco_xbase = "TIPO1<=1 .AND. TIPO2=0 .AND. TIPO3=0 .AND. TIPO4=0 .AND. TIPO5=0 .AND. "
                                           "TIPO6=0 .AND. TIPO7=0 .AND. TIPO8=0";
// The same condition as the one above in the other syntax. The lookups receive both texts
// together, so a change to one has to be made in the other.
const char *const kPagamento_banco_sql =
    "TIPO1<=1 AND TIPO2=0 AND TIPO3=0 AND TIPO4=0 AND TIPO5=0 AND TIPO6=0 AND TIPO7=0 AND TIPO8=0";
// The invoice causals and the counter-sale causals.
const char *const kCausale_fattura_xbase =
    "UPPER(TIPO) $ \"F\" .AND. UPPER(CLI_FOR)=\"C\" .AND. CONTA_DC>=1 .AND. CONTA_DC<=30";
const char *const kCausale_fattura_sql =
    "(UPPER(TIPO) IN ('F')) AND UPPER(CLI_FOR)='C' AND CONTA_DC>=1 AND CONTA_DC<=30";
// A sale causal needs no lower limit on its counter, unlike the invoice one: Cambia_tipo numbers a
// sale from N_SCONTRI of TAB_MAG and not from the yearly counters.
const char *const kCausale_vendita_xbase = "UPPER(TIPO) $ \"V\" .AND. CONTA_DC<=30";
const char *const kCausale_vendita_sql = "(UPPER(TIPO) IN ('V')) AND CONTA_DC<=30";

} // namespace

void TFM_GESVFB::Apri_configurazione()
{
    abilitaVendita(false);
    // The running form takes the file again, as at its show. The page shows
    // a supplement list outside 1..30 as list 1; the form keeps none, as its
    // panels were priced without one (list 1 there would show them at 0).
    m_impostazioni = Leggi_impostazioni_banco(File_impostazioni(), Sessione_corrente().Codice_utente);
    m_arrotondamento_usabile = Codice_arrotondamento_usabile(m_impostazioni.codice_arrotondamento);
    const Impostazioni_banco &s = m_impostazioni;
    // A code of 0 means not set and is shown as an empty field, which reads back as 0 when the
    // page is saved.
    auto numero = [](ui::AlignEdit *e, int v) { e->setText(v != 0 ? QString::number(v) : QString()); };
    // List 1 is at index 0 in this combo, so a base list of 3 selects index 2.
    CB_LISDEF->setCurrentIndex(s.listino - 1);
    CB_LISSUP->setCurrentIndex(s.listino_supplemento >= 1 ? s.listino_supplemento : 1);
    numero(AE_PAGAMENTO, s.pagamento);
    ED_CODICEARR->setText(s.codice_arrotondamento);
    numero(AE_MMCC_OCC, s.mmcc_occasionale);
    numero(AE_SSSS_OCC, s.ssss_occasionale);
    CB_MODIFICALISTINO->setCurrentIndex(s.modifica_listino ? 1 : 0);
    CB_NOTECLIENTE->setCurrentIndex(s.note_cliente ? 1 : 0);
    CB_OFFCON->setCurrentIndex(s.offerte_confermate ? 1 : 0);
    // The prefixes are edited as one text with a bar between them, and Salva_configurazione passes
    // the text on to be split again.
    ED_P_COD->setText(s.bilancia.prefissi.join(QLatin1Char('|')));
    numero(AE_P_LEN, s.bilancia.lunghezza_prefisso);
    numero(AE_P_PIM, s.bilancia.posizione_importo);
    numero(AE_P_PLE, s.bilancia.lunghezza_importo);
    LB_UTENTE->setText(QStringLiteral("Dati Utente  -  ") + Sessione_corrente().Codice_utente.trimmed());
    numero(AE_N_CAUFAT, s.causale_fattura);
    numero(AE_N_CAUVEN, s.causale_vendita);
    CB_PREZZO->setCurrentIndex(s.modifica_valori ? 1 : 0);
    // The descriptions of the codes shown.
    for (int campo : {1, 3, 4, 5})
        descrizioneConfigurazione(campo);
    pagina(dxTS_CONF);
}

// The description beside a code of the settings page: 1 payment terms, 3
// the walk-in customer, 4 the invoice causal, 5 the sale causal.
void TFM_GESVFB::descrizioneConfigurazione(int campo)
{
    // Starts empty and is written to the box even so: a code of 0 or one that is not found clears
    // the description instead of leaving the old one beside a different code.
    QString d;
    if (campo == 1) {
        Numero_cercato c{.numero = int(AE_PAGAMENTO->value())};
        if (c.numero > 0 && Cerca_pagamento(c) > 0)
            d = c.descrizione.trimmed();
        PN_D_PAGAMENTO->setText(d);
    } else if (campo == 3) {
        Conto_cercato c{.clienti = &m_movimento->Tabella_di(QStringLiteral("CLIENTI")),
                        .mmcc = int(AE_MMCC_OCC->value()),
                        .ssss = int(AE_SSSS_OCC->value()),
                        .tipo = QStringLiteral("C")};
        if ((c.mmcc > 0 || c.ssss > 0) && Trova_conto(c) > 0)
            d = c.nome.trimmed();
        PN_D_CLIENTE->setText(d);
    } else if (campo == 4 || campo == 5) {
        ui::AlignEdit *e = campo == 4 ? AE_N_CAUFAT : AE_N_CAUVEN;
        const bool fattura = campo == 4;
        const int n = int(e->value());
        // The search may have filled d although the causal does not pass the filter for its kind,
        // so the text is cleared when the result is not positive.
        if (n > 0 && Cerca_causale(n, d, false, &m_movimento->Tabella_di(QStringLiteral("CAUSAMAG")),
                                   QString::fromLatin1(fattura ? kCausale_fattura_xbase : kCausale_vendita_xbase),
                                   QString::fromLatin1(fattura ? kCausale_fattura_sql : kCausale_vendita_sql)) <= 0)
            d.clear();
        (fattura ? PN_D_N_CAUFAT : PN_D_N_CAUVEN)->setText(d.trimmed());
    }
}

void TFM_GESVFB::Scegli_configurazione(int campo)
{
    // Opens the list for one setting. For the payment terms, the rounding code and the two causals
    // the field changes when something was chosen; closing the list keeps the old code. Nothing is
    // written to the settings file before Salva_configurazione.
    if (campo == 1) {
        Numero_cercato c{.numero = int(AE_PAGAMENTO->value()),
                         .lista = true,
                         .filtro_xbase = QString::fromLatin1(kPagamento_banco_xbase),
                         .filtro_sql = QString::fromLatin1(kPagamento_banco_sql)};
        if (Cerca_pagamento(c) > 0 && c.numero_trovato > 0) {
            AE_PAGAMENTO->setText(QString::number(c.numero_trovato));
            PN_D_PAGAMENTO->setText(c.descrizione.trimmed());
        }
    } else if (campo == 2) {
        Articolo_vario_cercato c{.codice = ED_CODICEARR->text().trimmed(), .lista = true};
        if (Cerca_articolo_vario(c) > 0)
            ED_CODICEARR->setText(c.codice_trovato);
    } else if (campo == 3) {
        // Kept only for a customer with both codes; else the fields are emptied.
        Tabella &clienti = m_movimento->Tabella_di(QStringLiteral("CLIENTI"));
        // Closing the customer list gives 0 for both codes, so the walk-in customer is removed
        // here, unlike the other settings, which keep their value.
        const int r = Apri_lista_clienti(clienti, QString(), int(AE_MMCC_OCC->value()), 2, int(AE_SSSS_OCC->value()));
        const int mmcc = r > 0 ? clienti.GetInteger("MMCC") : 0, ssss = r > 0 ? clienti.GetInteger("SSSS") : 0;
        if (mmcc > 0 && ssss > 0) {
            AE_MMCC_OCC->setText(QString::number(mmcc));
            AE_SSSS_OCC->setText(QString::number(ssss));
            PN_D_CLIENTE->setText(clienti.GetTrimString("RAG_SOC"));
        } else {
            AE_MMCC_OCC->clear();
            AE_SSSS_OCC->clear();
            PN_D_CLIENTE->clear();
        }
    } else if (campo == 4 || campo == 5) {
        const bool fattura = campo == 4;
        ui::AlignEdit *e = fattura ? AE_N_CAUFAT : AE_N_CAUVEN;
        QString d;
        const int r = Cerca_causale(int(e->value()), d, true, &m_movimento->Tabella_di(QStringLiteral("CAUSAMAG")),
                                    QString::fromLatin1(fattura ? kCausale_fattura_xbase : kCausale_vendita_xbase),
                                    QString::fromLatin1(fattura ? kCausale_fattura_sql : kCausale_vendita_sql));
        if (r > 0) {
            e->setText(QString::number(r));
            (fattura ? PN_D_N_CAUFAT : PN_D_N_CAUVEN)->setText(d.trimmed());
        }
    }
}

bool TFM_GESVFB::Salva_configurazione()
{
    // The file is read again before the page's values are put in, so settings that have no field
    // on the page, such as the signature, are written back as they are in the file.
    Impostazioni_banco s = Leggi_impostazioni_banco(File_impostazioni(), Sessione_corrente().Codice_utente);
    auto intero = [](const ui::AlignEdit *e) { return int(e->value()); };
    // A combo with nothing selected has index -1, which plus one gives 0; the clamp turns that
    // into list 1 instead of storing a list that does not exist.
    s.listino = std::clamp(CB_LISDEF->currentIndex() + 1, 1, 30);
    s.listino_supplemento = std::clamp(CB_LISSUP->currentIndex(), 0, 30);
    s.pagamento = intero(AE_PAGAMENTO);
    s.codice_arrotondamento = ED_CODICEARR->text().trimmed();
    s.mmcc_occasionale = intero(AE_MMCC_OCC);
    s.ssss_occasionale = intero(AE_SSSS_OCC);
    s.modifica_listino = CB_MODIFICALISTINO->currentIndex() == 1;
    s.note_cliente = CB_NOTECLIENTE->currentIndex() == 1;
    s.offerte_confermate = CB_OFFCON->currentIndex() == 1;
    s.bilancia = Codici_bilancia_da_testo(ED_P_COD->text(), intero(AE_P_LEN), intero(AE_P_PIM), intero(AE_P_PLE));
    s.causale_fattura = intero(AE_N_CAUFAT);
    s.causale_vendita = intero(AE_N_CAUVEN);
    s.modifica_valori = CB_PREZZO->currentIndex() == 1;
    QString errore;
    // When the file cannot be written the reason is shown and the page stays open with what was
    // entered.
    if (!Scrivi_impostazioni_banco(File_impostazioni(), Sessione_corrente().Codice_utente, s, &errore)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + errore);
        return false;
    }
    // The new settings apply when the form is opened again.
    Mostra_prodotti();
    close();
    return true;
}

void TFM_GESVFB::Abilita_valori(bool on)
{
    // The state is kept as well as applied to the keys, because PN_MODIFICAClick uses it for the
    // price, discount and amount fields, and Mostra_prodotti restores the keys from it.
    m_valori = on;
    for (QPushButton *b : {PN_PREZZO, PN_SCO_PER, PN_SCO_VAL, PN_ARROTONDA, PN_SCONTOMERCE, PN_GARANZIA})
        b->setEnabled(on);
}

bool TFM_GESVFB::eventFilter(QObject *o, QEvent *e)
{
    if (o == DBG_PRO && e->type() == QEvent::KeyPress && tastoGruppo(static_cast<QKeyEvent *>(e)))
        return true;
    if (o == DBG_FAT && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->modifiers() == Qt::NoModifier && (k->key() == Qt::Key_F10 || k->key() == Qt::Key_Insert))
            return true;
        // Taken before the table sees them; otherwise Ctrl+A would be the table's own select-all.
        if (k->modifiers() == Qt::ControlModifier &&
            (k->key() == Qt::Key_A || k->key() == Qt::Key_N || k->key() == Qt::Key_Y)) {
            tastoRiga(k->key());
            return true;
        }
    }
    if (o == ME_DATA && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        if (k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier)
            return true;
    }
    // Offered when the settings bar the change of values. After the password the answer to the
    // question decides both ways: yes opens the value keys, no shuts them again. Azzera_variabili
    // returns to the setting, so the permission lasts for the sale in hand.
    if (o == PN_TOTGEN && e->type() == QEvent::MouseButtonDblClick && !m_impostazioni.modifica_valori) {
        if (Richiesta_password_amministratore(
                QString(),
                QStringLiteral(" ATTENZIONE !\n\nABILITAZIONE AMMINISTRATORE\n\n Per abilitare o disabilitare "
                               "l'utilizzo completo delle funzioni\n bisogna impostare la password di "
                               "amministratore."),
                PSW_AMMINISTRATORE, QString()))
            Abilita_valori(Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nAbilitazione Completa.\n\nConfermi ?"),
                                           QStringLiteral(" Abilitazione "), 292) == Si);
        return true;
    }
    if (o == PN_TOTGEN && e->type() == QEvent::MouseButtonRelease) {
        PN_TOTGENClick();
        return true;
    }
    return ui::FunctionForm::eventFilter(o, e);
}

namespace {

// The causal's record exists and is live.
bool causaleViva(Tabella &causali, int causale)
{
    // A causal's number is its record number in CAUSAMAG, so the range is tested before the table
    // is moved. A negative number becomes a very large one in the cast and is refused too. On
    // success the table rests on the causal, and callers read its fields from there.
    causali.Refresh();
    if (uint32_t(causale) > causali.RecCount())
        return false;
    causali.Go(uint32_t(causale));
    return !causali.Eof() && !causali.IsDeleted();
}

// A cash payment kind of TAB_TPA by its code.
bool tipoPagamentoBanco(Tabella &tpa, const QString &codice)
{
    // Looks through the table record by record, ignoring case and outer blanks, and skips deleted
    // records.
    tpa.Refresh();
    const QString c = codice.trimmed().toUpper();
    for (uint32_t r = 1; r <= tpa.RecCount(); ++r) {
        tpa.Go(r);
        if (!tpa.IsDeleted() && tpa.GetTrimString("CODICE").toUpper() == c)
            return true;
    }
    return false;
}

} // namespace

// Switches the sale to a retail sale (V) or an invoice (F). The causal from the settings is
// checked first; if it passes, the next number is proposed, the deposit is set and the customer
// adjusted, otherwise the form is left without a kind. Nothing is written to the tables here: the
// numbers are just read and shown.
void TFM_GESVFB::Cambia_tipo(QChar tipo)
{
    // The kind selected asked again, or the fixed kind of a stored sale.
    if ((m_causale > 0 && tipo == m_vendita.Tipo()) || m_memorizzata->Caricata())
        return;
    const bool fattura = tipo == u'F';
    // The lines follow the customer's list, or the table-service one.
    if (m_impostazioni.modifica_listino) {
        // A sale with a customer asks before pricing the lines again. Without a customer the
        // change is made without a question, and just when the list shown is the base or the
        // table-service one; a list picked from the menu stays.
        if (m_rec_cliente > 0)
            VariazioneListino(m_listino, m_listino_richiesto, false, false, true);
        else if (m_listino_etichetta == m_impostazioni.listino ||
                 m_listino_etichetta == m_impostazioni.listino_supplemento)
            VariazioneListino(m_listino, m_listino_etichetta, false, false, false);
    }
    const int causale = fattura ? m_impostazioni.causale_fattura : m_impostazioni.causale_vendita;
    const QString testo = fattura ? QStringLiteral("Fattura") : QStringLiteral("Scontrino Vendita al Dettaglio");
    // An empty or unfinished date falls back on today's year, so the counters can still be looked
    // up.
    const int anno = ME_DATA->date().isValid() ? ME_DATA->date().year() : Oggi().year();
    Tabella &causali = m_movimento->Tabella_di(QStringLiteral("CAUSAMAG"));
    QString errore;
    int conta = 0;
    bool cliente = false, letta = false, merci = false;
    if (causale <= 0) {
        errore = QStringLiteral("ATTENZIONE !\n\nIl codice Causale riferito al documento ") + testo +
                 QStringLiteral(" non è specificata\nin M_GESVFB.INI.\n\nImpossibile emettere il Documento.");
    } else if (!causaleViva(causali, causale)) {
        errore = QStringLiteral("ATTENZIONE !\n\nLa Causale ") + testo + QStringLiteral(" n° ") +
                 QString::number(causale) +
                 QStringLiteral(" è inesistente in Tabella\n\nImpossibile emettere il "
                                "Documento.");
    } else if (ricercaTabella(anno) == 0) {
        errore = QStringLiteral("ATTENZIONE !\n\nNella Tabella Contatori non è stato inizializzato l'anno ") +
                 QString::number(anno) + QStringLiteral("\n\nImpossibile emettere il Documento.");
    } else {
        // From here on the causal has been read. If a later check refuses it, its deposit is still
        // shown, which is what this flag records.
        letta = true;
        causali.Go(uint32_t(causale));
        causali.Refresh();
        const QString tipo_causale = Campo_maiuscolo(causali, "TIPO");
        const QString tipocau = Campo_maiuscolo(causali, "TIPOCAU");
        conta = causali.GetInteger("CONTA_DC");
        cliente = Campo_maiuscolo(causali, "CLI_FOR") == u"C";
        merci = Campo_maiuscolo(causali, "MERCI") == u"S";
        // The checks run from the general to the particular, and the first that fails gives the
        // message. For an invoice from the working year 2021 on, the XML type is sought between
        // bars: "TD01" becomes "|TD01|" and is found, while "TD0" becomes "|TD0|" and is not. An
        // empty type is tested apart.
        if (tipo_causale != QString(tipo))
            errore = QStringLiteral("ATTENZIONE !\n\nLa Causale ") + testo + QStringLiteral(" n° ") +
                     QString::number(causale) +
                     QStringLiteral(" associata al tipo Documento\n\nselezionato è incongruente.\n\nImpossibile "
                                    "emettere il Documento.");
        else if (fattura && Sessione_corrente().Anno_lavoro >= 2021 &&
                 (tipocau.isEmpty() || !QStringLiteral("|TD01|XXXX|").contains(QLatin1Char('|') + tipocau + u'|')))
            errore = QStringLiteral("ATTENZIONE !\n\nCAUSALE N. ") + QString::number(causale) + QStringLiteral(" - ") +
                     causali.GetTrimString("DESC") + QStringLiteral("\n\nTipo Documento : ") + tipo_causale +
                     QStringLiteral("\nTipo Documento XML : ") + tipocau +
                     QStringLiteral("\n\nDati incongruenti tra i due riferimenti.");
        else if (fattura && conta < 1)
            errore = QStringLiteral("ATTENZIONE !\n\nNella Causale ") + testo + QStringLiteral(" n° ") +
                     QString::number(causale) +
                     QStringLiteral("\n\nil Contatore Documento non è stato inizializzato.\n\nImpossibile emettere "
                                    "il Documento.");
    }
    m_vendita.Cambia_tipo(tipo);
    if (!errore.isEmpty()) {
        // No kind: nothing can be confirmed until a kind passes.
        Mostra_messaggio(errore);
        // With m_causale at 0 Tipo_documento answers empty, PN_CONFERMAClick refuses to post, and
        // a new tap on either kind button is not taken as a repeat.
        m_causale = 0;
        m_numero = 0;
        m_causale_cliente = m_causale_merci = false;
        // A causal read before its refusal leaves its deposit shown.
        if (letta)
            depositoCausale();
        // Comes after depositoCausale, which still has to see the kind that was refused in order
        // to read the deposit of its causal.
        m_vendita.Cambia_tipo(QLatin1Char('F'));
        LB_NUMDATA->setText(QStringLiteral("numero e data DOCUMENTO"));
        DatiCliente(0);
    } else {
        m_causale = causale;
        m_causale_cliente = cliente;
        m_causale_merci = merci;
        depositoCausale();
        Tabella &mag = m_movimento->Tabella_di(QStringLiteral("TAB_MAG"));
        mag.Refresh();
        mag.GoTop();
        if (fattura) {
            m_tab_auv->Go(ricercaTabella(anno));
            // The causal's CONTA_DC picks one of the thirty counters of the year. With CONTA_DC 2
            // and AU_NUM2 at 150, the number proposed is 151.
            m_numero = m_tab_auv->GetInteger(("AU_NUM" + std::to_string(std::clamp(conta, 1, 30))).c_str()) + 1;
            m_stato->setPanelText(0, QStringLiteral(" Inserimento. Documento n° ") + QString::number(m_numero));
        } else {
            // Retail sales have a counter of their own in TAB_MAG, beside the one of the stock
            // movements; an empty table counts as 0, so the first sale is number 1.
            m_numero = (mag.Eof() ? 0 : mag.GetInteger("N_SCONTRI")) + 1;
            m_stato->setPanelText(0, QStringLiteral(" Inserimento. Vendita n° ") + QString::number(m_numero) +
                                         QStringLiteral(" - Movimento n° ") +
                                         QString::number((mag.Eof() ? 0 : mag.GetInteger("N_REGISTRA")) + 1));
        }
        AE_NUMERO->setText(QString::number(m_numero));
        LB_NUMDATA->setText(QStringLiteral("numero e data ") +
                            (fattura ? QStringLiteral("DOCUMENTO") : QStringLiteral("VENDITA")));
        const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
        const bool occasionale = mmcc == m_impostazioni.mmcc_occasionale && ssss == m_impostazioni.ssss_occasionale;
        // The customer must suit the new kind. A causal without customers clears it; a retail sale
        // without one takes the walk-in customer; an invoice drops the walk-in customer, or an
        // incomplete account, because it needs a real one. A real customer chosen earlier is kept,
        // and just the buttons are refreshed.
        if (!cliente)
            DatiCliente(0);
        else if (!fattura && m_rec_cliente == 0)
            clienteOccasionale();
        else if (fattura && (occasionale || mmcc < 1 || ssss < 1))
            DatiCliente(0);
        else
            statoCliente(m_rec_cliente > 0 && !occasionale);
        // The editor shows the current line as the kind shows it.
        riempiEditore();
    }
    coloriTipo();
    // The customer's page goes with an invoice asked for.
    PN_DATICLI->setVisible(fattura);
    PN_EMAIL->setEnabled(fattura && m_causale > 0);
    // Has to follow the change of PN_DATICLI above, since pagina decides from that button whether
    // the customer page may be shown. testataProdotti likewise needs m_causale to be set already.
    pagina(dxTS_PRO);
    testataProdotti();
    mostra();
}

void TFM_GESVFB::coloriTipo()
{
    // The colours of the kind buttons: the one chosen green, else red.
    const QString rosso = stileSfondoBanco(8815610);
    const QString verde = stileSfondoBanco(11861698);
    const bool scelto = m_causale > 0, fattura = !m_vendita.Vendita();
    PN_TIPO_V->setStyleSheet(scelto && !fattura ? verde : rosso);
    PN_TIPO_F->setStyleSheet(scelto && fattura ? verde : rosso);
    PN_CONFERMA->setStyleSheet(scelto ? verde : rosso);
}

void TFM_GESVFB::depositoCausale()
{
    // The deposit of the kind's causal, else the user's; none unmanaged.
    int deposito = 0;
    if (m_depositi) {
        Tabella &causali = m_movimento->Tabella_di(QStringLiteral("CAUSAMAG"));
        // Goes by the kind and the settings and not by m_causale, which has already been set to 0
        // when this is called after a refusal.
        const int c = m_vendita.Vendita() ? m_impostazioni.causale_vendita : m_impostazioni.causale_fattura;
        if (c > 0 && uint32_t(c) <= causali.RecCount()) {
            causali.Go(uint32_t(c));
            causali.Refresh();
            deposito = causali.GetInteger("DEPOSITO");
        }
        // A causal without a valid deposit gives way to the user's own: causal 0 and user 3
        // selects deposit 3. If the user's is out of range too, the last line selects the blank
        // entry.
        if (deposito < 1 || deposito > 32)
            deposito = Sessione_corrente().Deposito_utente;
    }
    CB_DEPOSITO->setCurrentIndex(deposito >= 1 && deposito <= 32 ? deposito : 0);
}

// Starts a new sale. The stored document and m_causale have to be cleared before Cambia_tipo is
// called at the end, because that method returns at once while a document is loaded or when the
// same kind is asked for with a causal already set.
void TFM_GESVFB::Azzera_variabili()
{
    m_memorizzata->Azzera();
    m_vendita = Vendita_banco(QLatin1Char('V'));
    if (!m_movimento)
        return;
    // Gives back what Carica_dati had shut for a stored document.
    if (m_caricata) {
        m_caricata = false;
        PN_TIPO_V->setEnabled(true);
        PN_TIPO_F->setEnabled(true);
        PN_CONFERMA->setEnabled(true);
        m_stato->setPanelText(0, QString());
    }
    // Returns to the setting, so a permission given by the administrator ends with the sale.
    Abilita_valori(m_impostazioni.modifica_valori);
    m_stato->setPanelText(0, QString());
    m_stato->setPanelText(1, QString());
    AE_NUMERO->clear();
    AE_NUMERO->setEnabled(true);
    ME_DATA->setEnabled(true);
    ME_DATA->setDate(Oggi());
    ED_CARD->clear();
    m_causale = 0;
    m_causale_cliente = m_causale_merci = false;
    // Every sale starts on the base list.
    m_listino = m_listino_richiesto = m_listino_etichetta = m_impostazioni.listino;
    etichettaListino();
    DatiCliente(0);
    pagina(dxTS_PRO);
    // A new sale starts as a retail sale, checked as a tap on "Scontrino".
    Cambia_tipo(QLatin1Char('V'));
    m_modo = Modo_calcolatrice::Nessuno;
    PN_CALCOLA->hide();
    PN_PRODOTTI->show();
    ED_ARTICOLO->clear();
    // Draws the group again, because the prices on the panels follow m_listino, which has just
    // gone back to the base list.
    SelezionaTIPO(m_gruppo);
    SelezionaPAGA(m_pagamenti.predefinito);
    mostra();
    ED_ARTICOLO->setFocus();
}

// Selects a payment kind by its panel, counted from 1; any number outside the panels, such as 0,
// selects none. The former choice is dropped first, so a kind that is refused leaves the sale
// without one instead of with the previous one.
void TFM_GESVFB::SelezionaPAGA(int pannello)
{
    m_pagamento = 0;
    for (int i = 0; i < Pannelli_pagamento_banco; ++i)
        PN_PAGAMENTI->button(i)->setDown(false);
    if (pannello < 1 || pannello > Pannelli_pagamento_banco)
        return;
    const Pagamento_banco &k = m_pagamenti.pannelli[size_t(pannello - 1)];
    if (k.record == 0)
        return;
    // The kind's account matters only to a causal that posts the goods.
    if (!k.usabile && m_causale_merci) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl Codice Contabile \"") +
                         QStringLiteral("%1").arg(k.mmcc, 4, 10, QLatin1Char('0')) + QLatin1Char('/') +
                         QStringLiteral("%1").arg(k.ssss, 4, 10, QLatin1Char('0')) +
                         QStringLiteral("\" relativo all'Incasso è inesistente.\n\nImpossibile da selezionare."));
        return;
    }
    m_pagamento = pannello;
    // The button is left looking pressed to show the choice; the loop above has released the
    // others.
    PN_PAGAMENTI->button(pannello - 1)->setDown(true);
}

void TFM_GESVFB::SelezionaTIPO(int gruppo)
{
    if (gruppo < 1 || gruppo > Gruppi_banco)
        return;
    m_gruppo = gruppo;
    ui::BusyCursor cursore;
    // Saved and put back at the end, so the note about the number being entered survives the
    // redraw.
    const QString stato = m_stato->panelText(0);
    m_stato->setPanelText(0, QStringLiteral(" SELEZIONE PANNELLO IN CORSO ..."));
    // The group shown in money green, the others in the button face.
    for (int g = 0; g < Gruppi_banco; ++g) {
        PN_GRUPPI->button(g)->setDown(g == gruppo - 1);
        PN_GRUPPI->button(g)->setStyleSheet(g == gruppo - 1 ? stileSfondoBanco(0xC0DCC0) : QString());
    }
    for (int p = 1; p <= Posizioni_banco; ++p) {
        const Pannello_banco &x = m_pannelli->Pannello(gruppo, p);
        // An empty panel is white and still sets the keys' step.
        QPushButton *b = PN_PRODOTTI->button(p - 1);
        b->setEnabled(true);
        if (x.Vuoto()) {
            PN_PRODOTTI->setButton(p - 1, {}, {}, Qt::white);
            b->setProperty("colore", QColor(Qt::white));
            // The hint tells the step that the quantity keys take from the panel; Tocca_prodotto
            // uses 1 for an empty one.
            b->setToolTip(QStringLiteral("1"));
            b->setProperty("tag", 0);
            continue;
        }
        QColor colore = ui::colorFromHex(x.colore);
        if (!colore.isValid())
            colore = QColor(255, 255, 210);
        b->setProperty("colore", colore);
        // Hint: the kind and the quantity per touch, no trailing decimal zeros.
        QString qta = Importo_testo(x.qtadef, QStringLiteral("@ZE 99999,99")).trimmed();
        // Zeros are cut after a comma and nowhere else: "2,50" becomes "2,5" and "2,00" becomes
        // "2", while "10" keeps its zero.
        if (qta.contains(u',')) {
            while (qta.endsWith(u'0'))
                qta.chop(1);
            if (qta.endsWith(u','))
                qta.chop(1);
        }
        b->setToolTip(x.tipo + QLatin1Char('-') + qta);
        b->setProperty("tag", int(x.recart));
        // The two lists of the panels have their prices; another list is priced now.
        const Impostazioni_banco &i = m_impostazioni;
        double prezzo = 0;
        // prezzo1 is the price at the base list and prezzo2 the one at the table-service list,
        // both worked out when the panels were built. For a different list picked from the menu
        // the price is computed for each panel as it is drawn.
        if (m_listino == i.listino || (m_listino == i.listino_supplemento && i.listino_supplemento > 0))
            prezzo = m_listino_etichetta == i.listino ? x.prezzo1 : x.prezzo2;
        else
            prezzo = m_pannelli->Prezzo_listino(x, m_listino);
        PN_PRODOTTI->setButton(p - 1, x.descmenu, Importo_testo(prezzo, QStringLiteral("@ZE 99.999,99")).trimmed(),
                               colore);
    }
    m_stato->setPanelText(0, stato);
}

void TFM_GESVFB::aggiungiRiga(const Riga_banco &r)
{
    QString errore;
    // The sale may refuse a line and say why; then nothing was added and the grid stays as it is.
    // An accepted line goes to the end, so the last row is the one to select, which also fills the
    // line editor.
    if (!m_vendita.Aggiungi_riga(r, &errore)) {
        Mostra_messaggio(errore);
        return;
    }
    mostra();
    DBG_FAT->selectRow(int(m_vendita.Righe().size()) - 1);
}

// Adds the article for a typed or scanned code; false means nothing was added. The code is first
// tried as it stands, with the scale-code settings, and if it is not found the articles list is
// opened on it.
bool TFM_GESVFB::Aggiungi_codice(const QString &codice)
{
    const QString c = codice.trimmed();
    if (c.isEmpty())
        return false;
    Riga_banco r;
    const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
    // A typed code is an article only (miscellaneous codes come from the
    // panels and the imports).
    if (!m_pannelli->Riga_prodotto(QStringLiteral("A"), c, 1, m_listino, m_impostazioni.bilancia, r, mmcc, ssss)) {
        // Separates an article that was found but refused from a code that is unknown: the list
        // would be of no use for the first.
        if (m_pannelli->Rifiutata())
            return false;
        // The articles list on the typed text: found by another key, or
        // chosen; nothing chosen adds nothing.
        const QString scelto = Scegli_articolo(c);
        // The code now comes from the archive, so the scale-code settings are left empty on this
        // second try and it is not read as a weighed product.
        if (scelto.isEmpty() ||
            !m_pannelli->Riga_prodotto(QStringLiteral("A"), scelto, 1, m_listino, {}, r, mmcc, ssss))
            return false;
    }
    aggiungiRiga(r);
    return true;
}

QString TFM_GESVFB::Scegli_articolo(const QString &testo, bool *piu)
{
    // Opens the articles list and returns the code chosen, or an empty text. ARTICOLI is left on
    // the chosen record, which scegliProdottoGruppo uses. Passing piu allows several articles to
    // be chosen and tells whether that happened.
    Movimento_magazzino &m = *m_movimento;
    Tabella &articoli = m.Tabella_di(QStringLiteral("ARTICOLI"));
    Tabella &mag = m.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.Refresh();
    mag.GoTop();
    Parametri_lista_articoli p;
    p.codice = testo;
    p.caratteri = mag.Eof() ? QString() : mag.GetTrimString("GRUUSATI").toUpper();
    p.tipo_chiave = 4;
    p.artagg = artagg();
    // Without a text there is nothing to look up, so the list is shown in any case.
    p.mostra_sempre = testo.isEmpty();
    // The product search may choose several articles.
    p.scelta_multipla = piu != nullptr;
    p.listino = m_listino;
    p.deposito = Deposito();
    // The sign carries a second answer: 57 is record 57 alone, -57 is several articles chosen with
    // the list resting on record 57, and 0 is no choice.
    const int scelto = Apri_lista_articoli(articoli, p);
    if (piu)
        *piu = scelto < 0;
    // Several chosen: the one the list rests on.
    if (scelto == 0)
        return {};
    articoli.Go(uint32_t(std::abs(scelto)));
    return articoli.Eof() ? QString() : articoli.GetTrimString("CODICE");
}

void TFM_GESVFB::TB_RICPROClick()
{
    bool piu = false;
    const QString codice = Scegli_articolo(QString(), &piu);
    Riga_banco r;
    // The article the list rests on comes in with quantity 1, while the others are added below
    // with the current step of the quantity keys.
    if (!codice.isEmpty() && m_pannelli->Riga_prodotto(QStringLiteral("A"), codice, 1, m_listino, {}, r,
                                                       int(AE_MMCC->value()), int(AE_SSSS->value())))
        aggiungiRiga(r);
    if (piu) {
        // The other articles chosen, from the clipboard.
        Tabella lavdet(QStringLiteral("_LAVDET"));
        Avanzamento_barra avanzamento(m_stato);
        const bool pronte =
            Importa_articoli_terminale({.sorgente = 1,
                                        .articoli = &m_movimento->Tabella_di(QStringLiteral("ARTICOLI")),
                                        .artagg = artagg(),
                                        .lavdet = &lavdet,
                                        .chiedi = false,
                                        .avanzamento = &avanzamento});
        lavdet.Close();
        if (pronte) {
            // ImportaLavagna selects the last line it added, so the row of the first article is
            // noted and selected again afterwards.
            const int prima = rigaCorrente();
            ImportaLavagna(true, true);
            if (prima >= 0)
                DBG_FAT->selectRow(prima);
        }
    }
    ED_ARTICOLO->setFocus();
}

void TFM_GESVFB::Tocca_prodotto(int posizione)
{
    if (posizione < 1 || posizione > Posizioni_banco)
        return;
    // Reacts to a tap on a panel of the group shown. The step of the quantity keys is set first,
    // also for an empty panel; then a board brings in its rows, while an article or a
    // miscellaneous code adds one line.
    const Pannello_banco &x = m_pannelli->Pannello(m_gruppo, posizione);
    // The quantity keys step by the panel's quantity (1 for an empty one),
    // shown on both and kept as their hint.
    const QString passo = x.Vuoto() ? QString() : quantitaBanco(x.qtadef);
    // A panel with quantity 6 makes both keys read "qtà  6" and change the current line by 6. An
    // empty panel, or one with quantity 0, goes back to steps of 1.
    m_passo = !x.Vuoto() && x.qtadef > 0 ? x.qtadef : 1;
    for (QPushButton *b : {PN_QTA_INC, PN_QTA_DEC}) {
        b->setText(QStringLiteral("qtà  ") + passo);
        b->setToolTip(passo);
    }
    ED_ARTICOLO->setFocus();
    if (x.Vuoto())
        return;
    if (x.tipo == u"L") {
        // A board: all its rows, with their values.
        Tabella catalogo(QStringLiteral("TABM2")), lavadet(QStringLiteral("LAVADET")),
            lavoro(QStringLiteral("_LAVDET"));
        Avanzamento_barra avanzamento(m_stato);
        // The board's rows are copied into a work table, and ImportaLavagna takes them all,
        // without a further choice.
        if (Apri_lista_lavagna({.catalogo = &catalogo,
                                .lavadet = &lavadet,
                                .lavoro = &lavoro,
                                .codice = x.articolo.trimmed(),
                                .avanzamento = &avanzamento}))
            ImportaLavagna(true);
        ED_ARTICOLO->setFocus();
        return;
    }
    Riga_banco r;
    // A miscellaneous code comes in once, an article by the step.
    if (!m_pannelli->Riga_prodotto(x.tipo, x.articolo, x.tipo == u"V" ? 1 : m_passo, m_listino, {}, r,
                                   int(AE_MMCC->value()), int(AE_SSSS->value()))) {
        // A refusal is not reported as a missing code; this message is for a panel whose product
        // no longer exists.
        if (!m_pannelli->Rifiutata())
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice inesistente : ") + x.articolo);
        return;
    }
    aggiungiRiga(r);
}

int TFM_GESVFB::rigaCorrente() const
{
    // The row in the grid is also the index in the sale, because mostra keeps a hidden row for a
    // deleted line instead of removing it. -1 means that no line is current.
    const int r = DBG_FAT->currentRow();
    return r >= 0 && r < int(m_vendita.Righe().size()) ? r : -1;
}

void TFM_GESVFB::cambiaQuantita(double delta)
{
    const int i = rigaCorrente();
    if (i < 0 || m_vendita.Righe()[size_t(i)].eliminato)
        return;
    Riga_banco &r = m_vendita.Righe()[size_t(i)];
    // Comment lines and charges entered as an amount have no quantity to change.
    if (Classe_riga(r) == Classe_riga_banco::Descrittiva || Spesa_a_importo(r))
        return;
    // Up to 99999 either way; a quantity may go below zero.
    const double nuova = Arrotonda(3, r.qta + delta);
    // Limits the size, not the sign: from 99998 a step of 6 gives 100004 and is ignored, while 0.5
    // less 1 gives -0.5 and is kept.
    if (std::fabs(nuova) > 99999)
        return;
    // The line is taken out with its old quantity, changed, and put back with the new one.
    // Changing it in place, without this pair, would leave the old values in the totals.
    m_vendita.Togli(i);
    r.qta = nuova;
    m_vendita.Metti(i);
    mostra();
    DBG_FAT->selectRow(i);
    ED_ARTICOLO->setFocus();
}

void TFM_GESVFB::eliminaRiga()
{
    const int i = rigaCorrente();
    if (i < 0 || m_vendita.Righe()[size_t(i)].eliminato)
        return;
    // The line leaves the totals and the grid; it stays in the sale, so
    // that the confirmation takes out the stored line it came from.
    m_vendita.Segna_eliminata(i, true);
    mostra();
    // The grid moves to the next line shown, else to the one before.
    const auto &righe = m_vendita.Righe();
    int dopo = -1;
    for (int j = i + 1; j < int(righe.size()) && dopo < 0; ++j)
        if (!righe[size_t(j)].eliminato)
            dopo = j;
    for (int j = i - 1; j >= 0 && dopo < 0; --j)
        if (!righe[size_t(j)].eliminato)
            dopo = j;
    if (dopo >= 0) {
        DBG_FAT->selectRow(dopo);
    } else {
        DBG_FAT->setCurrentCell(-1, -1);
        riempiEditore();
    }
}

void TFM_GESVFB::tastoRiga(int tasto)
{
    const int i = rigaCorrente();
    if (i < 0)
        return;
    const Riga_banco &r = m_vendita.Righe()[size_t(i)];
    const QString codice = r.articolo.trimmed().toUpper();
    // The commands need an article of the archive, so miscellaneous lines and special codes are
    // passed over without a word.
    if (r.tipo != u"A" || codice.isEmpty() || !Codice_riga_speciale(codice).isEmpty())
        return;
    if (tasto == Qt::Key_N) {
        Mostra_note_articolo(codice, nullptr);
    } else if (tasto == Qt::Key_Y) {
        Mostra_immagine_articolo(codice, r.desc);
    } else if (tasto == Qt::Key_A && Apri_articolo) {
        Tabella &articoli = m_movimento->Tabella_di(QStringLiteral("ARTICOLI"));
        articoli.Refresh();
        articoli.SetOrder(1);
        // The code found is compared in full, so an article whose code just begins with the one
        // sought is not opened.
        if (articoli.Seek(codice) && articoli.GetTrimString("CODICE").toUpper() == codice)
            Apri_articolo(int(articoli.RecNo()));
    }
}

// Copies the current line into the editor's fields and shuts the editor. It also notes in
// m_editore the price and amount shown, which salvaRigaEditore compares with to learn what the
// operator changed; a line must therefore pass through here before it is saved from the editor.
void TFM_GESVFB::riempiEditore()
{
    PN_ARTICOLO->setEnabled(false);
    const int i = rigaCorrente();
    const bool vendita = m_vendita.Vendita();
    // A sale is edited by its VAT-inclusive price, with two decimals, an invoice by its net price,
    // with four.
    AE_PREZZO_RIGA->setNumDec(vendita ? 2 : 4);
    if (i < 0) {
        ED_DESC->clear();
        for (ui::AlignEdit *e : {AE_QTA, AE_PREZZO_RIGA, AE_IMPORTO_RIGA, AE_SCONTO1, AE_SCONTO2, AE_SCONTOL})
            e->clear();
        m_editore = {};
        PN_CODICE->clear();
        PN_PREZZO->setText(QStringLiteral("modifica prezzo"));
        PN_ELIMINA->setStyleSheet(stileSfondoBanco(11118588));
        return;
    }
    const Riga_banco &r = m_vendita.Righe()[size_t(i)];
    ED_DESC->setText(r.desc.trimmed());
    PN_CODICE->setText(QStringLiteral("  ") + r.articolo + QStringLiteral(" - ") + r.codicebar);
    PN_PREZZO->setText(Spesa_a_importo(r) ? QStringLiteral("modifica importo") : QStringLiteral("modifica prezzo"));
    PN_ELIMINA->setStyleSheet(stileSfondoBanco(r.eliminato ? 13687752 : 11118588));
    m_editore.prezzo = vendita ? r.preiva : r.prezzo;
    m_editore.importo = vendita ? r.impiva : r.importo;
    AE_QTA->setValue(r.qta);
    AE_PREZZO_RIGA->setValue(m_editore.prezzo);
    AE_IMPORTO_RIGA->setValue(m_editore.importo);
    AE_SCONTO1->setValue(r.sconto1);
    AE_SCONTO2->setValue(r.sconto2);
    AE_SCONTOL->setValue(r.scontolist);
}

void TFM_GESVFB::PN_MODIFICAClick()
{
    const int i = rigaCorrente();
    if (i < 0 || m_vendita.Righe()[size_t(i)].eliminato)
        return;
    // Comes before the panel is enabled, because riempiEditore shuts it; it also throws away
    // values left over from an edit that was not saved.
    riempiEditore();
    const Riga_banco &r = m_vendita.Righe()[size_t(i)];
    const bool commento = Classe_riga(r) == Classe_riga_banco::Descrittiva;
    PN_ARTICOLO->setEnabled(true);
    // Decides which fields are open. A comment line has just its text. A charge entered as an
    // amount opens the amount and shuts the quantity; the other lines keep the quantity. Price,
    // discounts and amount further need m_valori.
    PN_VALORI->setEnabled(!commento);
    AE_QTA->setEnabled(!Spesa_a_importo(r));
    AE_PREZZO_RIGA->setEnabled((r.tipocodice == 0 || r.tipoinp == 0) && m_valori);
    for (ui::AlignEdit *e : {AE_SCONTO1, AE_SCONTO2, AE_SCONTOL})
        e->setEnabled(r.tipocodice == 0 && m_valori);
    AE_IMPORTO_RIGA->setEnabled(Spesa_a_importo(r) && m_valori);
    ED_DESC->setFocus();
    ED_DESC->deselect();
    // The cursor goes after the first character, or to the start when the description is empty.
    ED_DESC->setCursorPosition(std::min(1, int(ED_DESC->text().size())));
}

void TFM_GESVFB::PN_SALVA_MODClick()
{
    if (PN_ARTICOLO->isEnabled())
        salvaRigaEditore();
}

// Saves the current line from the values in the line editor.
void TFM_GESVFB::salvaRigaEditore()
{
    // Serves both the save button of the editor and the price entered on the calculator. It first
    // works out the net price from what was changed, then checks the values, and changes the sale
    // last, so a refused value leaves the line as it was.
    const int i = rigaCorrente();
    if (i < 0)
        return;
    Riga_banco &r = m_vendita.Righe()[size_t(i)];
    const bool commento = Classe_riga(r) == Classe_riga_banco::Descrittiva;
    const bool spesa = Spesa_a_importo(r);
    const bool vendita = m_vendita.Vendita();
    const double qta = Arrotonda(3, AE_QTA->value());
    const double prezzo = AE_PREZZO_RIGA->value(), importo = Arrotonda(2, AE_IMPORTO_RIGA->value());
    double s1 = AE_SCONTO1->value(), s2 = AE_SCONTO2->value(), sl = AE_SCONTOL->value();
    // Compared with what riempiEditore showed, at the precision each value has. A changed price
    // wins over a changed amount, and an amount emptied to 0 does not count as a change.
    const bool prezzo_cambiato = Arrotonda(4, prezzo) != Arrotonda(4, m_editore.prezzo);
    const bool importo_cambiato = importo != Arrotonda(2, m_editore.importo) && importo != 0;
    // In a sale the stored net price is kept when nothing was changed, instead of being worked
    // back from the rounded one. A net 8.195 at 22% shows as 10.00, and taking the VAT off 10.00
    // would give about 8.1967: the price would drift just by saving the line.
    double netto = r.prezzo;
    if (!commento) {
        if (!vendita) {
            netto = prezzo;
            // An amount typed for the line becomes the price: amount 10 with quantity 3 gives
            // 3.3333. The discounts are set to 0 because the amount typed is the final one and
            // would otherwise be reduced again.
            if (!prezzo_cambiato && importo_cambiato) {
                netto = qta == 0 || spesa ? importo : Arrotonda(4, importo / qta);
                s1 = s2 = sl = 0;
            }
        } else if (prezzo_cambiato) {
            netto = Scorporo_iva(4, prezzo, r.aliquota, 0.000049);
        } else if (importo_cambiato) {
            // The same division as for an invoice, but the amount includes VAT, so the tax is
            // taken off before the price is kept as a net one.
            const double ivato = qta == 0 || spesa ? importo : Arrotonda(4, importo / qta);
            netto = Scorporo_iva(4, ivato, r.aliquota, 0.000049);
            s1 = s2 = sl = 0;
        }
        // From here on each missing value is told, the cursor goes to its field and the method
        // ends without touching the line.
        if (!spesa && qta == 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSpecificare la QTA'."));
            AE_QTA->setFocus();
            return;
        }
        if (!spesa && netto == 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSpecificare il PREZZO."));
            AE_PREZZO_RIGA->setFocus();
            return;
        }
        if (spesa && (vendita ? importo : netto) == 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSpecificare l' IMPORTO."));
            AE_IMPORTO_RIGA->setFocus();
            return;
        }
    }
    QString errore;
    // The change is passed as a function so that the sale can apply it and may refuse it with a
    // reason.
    if (!m_vendita.Cambia_riga(
            i,
            [&](Riga_banco &x) {
                x.desc = ED_DESC->text().trimmed();
                if (commento)
                    return;
                if (spesa) {
                    // A charge entered as an amount: the amount only.
                    const double a = vendita ? importo : netto;
                    // The value typed is kept as it is and the other one is derived. At 22% a sale
                    // with 12.20 gives a net 10.00, and an invoice with 10.00 gives 12.20 with
                    // VAT.
                    x.impiva = x.importoiva = vendita ? a : Arrotonda(2, a + Calcola_percentuale(2, a, x.aliquota));
                    x.importo = vendita ? Scorporo_iva(2, a, x.aliquota, 0) : a;
                } else {
                    x.qta = qta;
                    x.prezzo = netto;
                    // The VAT-inclusive price is derived from the net one, for both kinds: net 10
                    // at 22% gives 12.20.
                    x.preiva = x.prezzoiva = Arrotonda(2, netto + Calcola_percentuale(2, netto, x.aliquota));
                    x.sconto1 = s1;
                    x.sconto2 = s2;
                    x.scontolist = sl;
                }
            },
            &errore))
        Mostra_messaggio(errore);
    mostra();
    DBG_FAT->selectRow(i);
    // Reads the line back after the sale has worked it out, renews the values used for the next
    // comparison and shuts the editor.
    riempiEditore();
    ED_ARTICOLO->setFocus();
}

void TFM_GESVFB::PN_LIBERAClick()
{
    Riga_banco r;
    r.tipo = QStringLiteral("V");
    // ".3" is the code of a line that is just text; the imports of boards and quotes recognise
    // comment lines by the same code.
    r.articolo = QStringLiteral(".3");
    if (!m_vendita.Aggiungi_riga(r))
        return;
    mostra();
    DBG_FAT->selectRow(int(m_vendita.Righe().size()) - 1);
    // Opens the new line for typing; for a comment line this enables the description and leaves
    // the values shut.
    PN_MODIFICAClick();
}

void TFM_GESVFB::PN_SCONTOMERCEClick()
{
    const int i = rigaCorrente();
    if (i < 0)
        return;
    Riga_banco &r = m_vendita.Righe()[size_t(i)];
    // A line cannot be a goods discount and under warranty together: this test refuses a warranty
    // line, and PN_GARANZIAClick refuses one marked "SM".
    if (r.eliminato || Classe_riga(r) == Classe_riga_banco::Descrittiva || r.tipocodice == 1 || r.garanzia)
        return;
    m_vendita.Togli(i);
    // The mark is the unit of measure "SM", and the real unit waits in umart. A line in PZ becomes
    // SM with PZ set aside, and a second tap brings PZ back. The line is out of the totals while
    // the unit changes, as in cambiaQuantita.
    if (r.um.trimmed().toUpper() == u"SM") {
        r.um = r.umart;
    } else {
        r.umart = r.um;
        r.um = QStringLiteral("SM");
    }
    m_vendita.Metti(i);
    mostra();
    DBG_FAT->selectRow(i);
}

void TFM_GESVFB::PN_GARANZIAClick()
{
    const int i = rigaCorrente();
    if (i < 0)
        return;
    Riga_banco &r = m_vendita.Righe()[size_t(i)];
    if (r.eliminato || Classe_riga(r) == Classe_riga_banco::Descrittiva || r.tipocodice == 1 ||
        r.um.trimmed().toUpper() == u"SM")
        return;
    QString errore;
    // A switch: a second tap takes the warranty off again. The sale applies it and works out the
    // line.
    if (!m_vendita.Cambia_riga(
            i, [](Riga_banco &x) { x.garanzia = !x.garanzia; }, &errore))
        Mostra_messaggio(errore);
    mostra();
    DBG_FAT->selectRow(i);
}

void TFM_GESVFB::Reparto_iva(int riga)
{
    if (riga < 0 || riga >= int(m_vendita.Righe().size()))
        return;
    Riga_banco &r = m_vendita.Righe()[size_t(riga)];
    // Just a live article line with a VAT code and a positive VAT-inclusive price can change
    // department, since that price is the one kept.
    if (r.iva.trimmed().isEmpty() || r.tipo != u"A" || r.articolo.trimmed().isEmpty() || r.prezzoiva <= 0 ||
        r.eliminato)
        return;
    // One button per department that names a VAT code, in their order.
    if (!m_cassa)
        return;
    const Impostazioni_cassa &cassa = *m_cassa;
    // Both lists begin with an entry for the cancel button, so that the button's number minus one
    // is the index of its code. With departments 22 and 10 the buttons are 1 cancel, 2 for 22 and
    // 3 for 10.
    QStringList pulsanti{QStringLiteral(" annulla ")};
    QStringList codici{QString()};
    for (int k = 0; k < 5; ++k)
        if (const QString c = cassa.reparti[k].trimmed().toUpper(); !c.isEmpty()) {
            pulsanti << QStringLiteral(" Codice ") + c + QLatin1Char(' ');
            codici << c;
        }
    const int scelta = Messaggio_pulsanti(QStringLiteral("ATTENZIONE ! VARIAZIONE REPARTO IVA"),
                                          QStringLiteral(" Selezione "), pulsanti);
    // Covers the cancel button, a window closed without an answer and any number beyond the list.
    if (scelta < 2 || scelta > int(codici.size()))
        return;
    const QString codice = codici[scelta - 1];
    if (codice == r.iva.trimmed().toUpper())
        return;
    // The VAT-inclusive price stays; the net one follows the new rate.
    const double aliquota = std::max(0.0, Aliquota_iva(m_movimento->Tabella_di(QStringLiteral("TAB_IVA")), codice));
    QString errore;
    if (!m_vendita.Cambia_riga(
            riga,
            [&](Riga_banco &x) {
                // Example: 12.20 with VAT at 22% moved to 10% gives a net price of 11.0909, and
                // the VAT worked out on it brings back 12.20. The VAT-inclusive price is derived
                // again so that the two prices agree on the new rate.
                x.prezzo = Scorporo_iva(4, x.prezzoiva, aliquota, 0.000049);
                x.preiva = x.prezzoiva = Arrotonda(2, x.prezzo + Calcola_percentuale(2, x.prezzo, aliquota));
                x.iva = codice;
                x.aliquota = aliquota;
            },
            &errore))
        Mostra_messaggio(errore);
    mostra();
    DBG_FAT->selectRow(riga);
}

void TFM_GESVFB::apriCalcolatrice(Modo_calcolatrice modo)
{
    // Opens the calculator on the present value of what is to be changed. The cases that cannot go
    // on return before m_modo is set, so the products stay in view and no later confirmation
    // applies to them.
    const Totali_banco &t = m_vendita.Totali();
    const bool vendita = m_vendita.Vendita();
    switch (modo) {
    case Modo_calcolatrice::Sconto_percentuale:
        PN_CALCOLA->start(t.sconto_documento, 5, 2, false);
        break;
    case Modo_calcolatrice::Sconto_valore:
        PN_CALCOLA->start(vendita ? t.sconto_valore_ivato : t.sconto_valore_netto, 8, 2, false);
        break;
    case Modo_calcolatrice::Arrotondamento:
        // The rounding goes into the sale through a miscellaneous code, so it is refused while
        // that code is missing or not set up as the message explains.
        if (!m_arrotondamento_usabile) {
            Mostra_messaggio(QStringLiteral(
                "ATTENZIONE !\n\nCodice VARI per arrotondamento errato o non definito.\n\nDeve essere specificato in "
                "M_GESVFB.INI\n\ned impostato in Tabella Articoli VARI con :\n\n- codice IVA non soggetto ad "
                "aliquota\n- tipo codice (SPESA)\n- tipo richiesta (IMPORTO)\n- codice contabile specificato ed "
                "esistente"));
            return;
        }
        PN_CALCOLA->start(t.arrotondamento, 8, 2, true);
        break;
    case Modo_calcolatrice::Prezzo: {
        const int i = rigaCorrente();
        if (i < 0)
            return;
        const Riga_banco &r = m_vendita.Righe()[size_t(i)];
        if (r.eliminato || Classe_riga(r) == Classe_riga_banco::Descrittiva)
            return;
        if (Spesa_a_importo(r)) {
            PN_CALCOLA->start(vendita ? r.impiva : r.importo, 10, 2, true);
            break;
        }
        if (r.qta == 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSpecificare la QTA'."));
            return;
        }
        PN_CALCOLA->start(vendita ? r.preiva : r.prezzo, 10, 2, true);
        break;
    }
    case Modo_calcolatrice::Nessuno:
        return;
    }
    // Set once all the checks have passed; confermaCalcolatrice decides from it where the value
    // goes.
    m_modo = modo;
    PN_PRODOTTI->hide();
    PN_CALCOLA->show();
}

void TFM_GESVFB::confermaCalcolatrice()
{
    QString errore;
    const double v = PN_CALCOLA->value();
    bool ok = true;
    switch (m_modo) {
    case Modo_calcolatrice::Sconto_percentuale:
        ok = m_vendita.Sconto_percentuale(v, &errore);
        break;
    case Modo_calcolatrice::Sconto_valore:
        ok = m_vendita.Sconto_valore(v, &errore);
        break;
    case Modo_calcolatrice::Arrotondamento:
        m_vendita.Arrotondamento(v);
        break;
    case Modo_calcolatrice::Prezzo: {
        const int i = rigaCorrente();
        if (i < 0)
            break;
        Riga_banco &r = m_vendita.Righe()[size_t(i)];
        const bool vendita = m_vendita.Vendita();
        // A price with VAT and an amount have two decimals, the net price of an invoice has four.
        const double valore = Arrotonda(vendita || Spesa_a_importo(r) ? 2 : 4, v);
        if (valore == 0) {
            Mostra_messaggio(Spesa_a_importo(r) ? QStringLiteral("ATTENZIONE ! Specificare l' Importo.")
                                                : QStringLiteral("ATTENZIONE ! Specificare il Prezzo."));
            // Leaves the calculator open with its mode, so another value can be entered.
            return;
        }
        // The value goes to the line editor and the line is saved from there.
        if (Spesa_a_importo(r))
            AE_IMPORTO_RIGA->setValue(valore);
        else
            AE_PREZZO_RIGA->setValue(valore);
        // The other fields of the editor still hold the line's values from riempiEditore, so the
        // price or amount just written is the one difference that is found.
        salvaRigaEditore();
        break;
    }
    case Modo_calcolatrice::Nessuno:
        break;
    }
    if (!ok) {
        Mostra_messaggio(errore);
        // A discount that the sale refuses keeps the calculator open, as a zero price does.
        return;
    }
    // Noted before mostra rebuilds the cells, then selected again.
    const int riga = rigaCorrente();
    m_modo = Modo_calcolatrice::Nessuno;
    PN_CALCOLA->hide();
    PN_PRODOTTI->show();
    mostra();
    if (riga >= 0)
        DBG_FAT->selectRow(riga);
}

void TFM_GESVFB::coloraRighe()
{
    const auto &righe = m_vendita.Righe();
    const int corrente = DBG_FAT->currentRow(), colonna = DBG_FAT->currentColumn();
    // Changes just the backgrounds, so it can run at each move of the current cell without
    // building the rows again. Both limits are tested because the grid and the sale can differ in
    // length while rows are being rebuilt.
    for (int i = 0; i < DBG_FAT->rowCount() && i < int(righe.size()); ++i) {
        const Riga_banco &r = righe[size_t(i)];
        const bool commento = Classe_riga(r) == Classe_riga_banco::Descrittiva;
        for (int c = 0; c < DBG_FAT->columnCount(); ++c)
            if (QTableWidgetItem *cella = DBG_FAT->item(i, c)) {
                const QColor colore =
                    coloreCellaBanco(i == corrente, i == corrente && c == colonna, c, r.eliminato, commento);
                cella->setBackground(colore.isValid() ? QBrush(colore) : QBrush());
            }
    }
}

void TFM_GESVFB::mostra()
{
    // Shows the whole sale again from m_vendita: the buttons' ticks, the lines and the totals. A
    // sale shows the values with VAT and an invoice the net ones. It changes nothing in the sale,
    // so it is called after every kind of edit in this form.
    const bool vendita = m_vendita.Vendita();
    LB_TIPO->setText(m_causale == 0 ? QString() : vendita ? QStringLiteral("SCONTRINO") : QStringLiteral("FATTURA"));
    PN_SPUNTA_V->setVisible(m_causale > 0 && vendita);
    PN_SPUNTA_F->setVisible(m_causale > 0 && !vendita);
    const auto &righe = m_vendita.Righe();
    // One row for each line, deleted ones included: rigaCorrente relies on the row number being
    // the index in the sale.
    DBG_FAT->setRowCount(int(righe.size()));
    for (int i = 0; i < int(righe.size()); ++i) {
        const Riga_banco &r = righe[size_t(i)];
        const bool testo = Classe_riga(r) == Classe_riga_banco::Descrittiva;
        QString importo = Importo_testo(vendita ? r.impiva : r.importo, QStringLiteral("@ZE 999.999,99"));
        // The words replace the amount, and warranty is tested before goods discount.
        if (r.garanzia)
            importo = QStringLiteral("garanzia");
        else if (r.um.trimmed().toUpper() == u"SM")
            importo = QStringLiteral("sconto merce");
        // The three discounts as one.
        const double scomed = Sconto_equivalente(r.sconto1, r.sconto2, r.scontolist);
        const QString celle[] = {
            r.desc,
            testo ? QString() : quantitaBanco(r.qta),
            testo ? QString()
                  : (vendita ? Importo_testo(r.preiva, QStringLiteral("@ZE 999.999,99")) : prezzoNettoBanco(r.prezzo)),
            testo ? QString() : Importo_testo(scomed, QStringLiteral("@ZE 99,99")).trimmed(),
            testo ? QString() : importo,
            r.iva};
        for (int c = 0; c < 6; ++c) {
            auto *cella = new QTableWidgetItem(celle[c]);
            if (c >= 1 && c <= 4)
                cella->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes the new cell and deletes the one it replaces; the colours are lost
            // with it, so coloraRighe has to run after the loop.
            DBG_FAT->setItem(i, c, cella);
        }
        // A deleted line is no longer shown.
        DBG_FAT->setRowHidden(i, r.eliminato);
    }
    coloraRighe();
    const Totali_banco &t = m_vendita.Totali();
    LB_TOTMERCE->setText(euroBanco(vendita ? t.merce_ivato : t.merce));
    LB_TOTSPESE->setText(euroBanco(vendita ? t.spese_ivato : t.spese));
    LB_SCONTO->setText(Testo_sconto_banco(t.sconto_documento) + QStringLiteral("  ") +
                       euroBanco(vendita ? t.sconto_valore_ivato : t.sconto_valore_netto));
    LB_ARROTONDA->setText(euroBanco(t.arrotondamento));
    PN_TOTGEN->setText(euroBanco(vendita ? t.totale_vendita : t.totale_fattura));
}

bool TFM_GESVFB::Carica_dati(uint32_t record)
{
    // Saved first because Azzera_variabili turns the sale back into a retail one. The kind
    // selected on the form decides which table the record belongs to.
    const QChar tipo = m_vendita.Tipo();
    if (Tipo_documento().isEmpty())
        return false;
    Azzera_variabili();
    m_vendita = Vendita_banco(tipo);
    // The document is read into a sale of its own and takes the place of m_vendita when the whole
    // reading has succeeded.
    Vendita_banco letta(tipo);
    // The stored header's causal and kind, checked before anything else is read.
    Tabella &causali = m_movimento->Tabella_di(QStringLiteral("CAUSAMAG"));
    // The invoices table is opened the first time it is needed and then kept. It is assigned to
    // the member after it has opened, so a failure leaves the member empty and the next call tries
    // again.
    if (tipo != u'V' && !m_fatture) {
        auto t = std::make_unique<Tabella>(QStringLiteral("FATTURE"));
        if (!Apri_tabella(*t, false))
            return false;
        m_fatture = std::move(t);
    }
    Tabella &testate = tipo == u'V' ? m_movimento->Tabella_di(QStringLiteral("MOVMAG")) : *m_fatture;
    testate.Refresh();
    if (record == 0 || record > testate.RecCount())
        return false;
    testate.Go(record);
    // The two header tables name the causal and its kind differently.
    const int causale = Campo_intero(testate, tipo == u'V' ? "CAUSALE" : "CODCAUSA");
    const QString tipo_letto = Campo_maiuscolo(testate, tipo == u'V' ? "TIPO" : "TIPO_CAUSA");
    const QString n_causale = QString::number(causale);
    const QString impossibile = QStringLiteral("\n\nImpossibile caricare il Documento.");
    QString rifiuto;
    // The first reason found is the one told. The order counts: causaleViva leaves CAUSAMAG on the
    // causal, and the tests after it read the causal's fields from there.
    if (causale <= 0)
        rifiuto = QStringLiteral("ATTENZIONE !\n\nIl codice Causale riferito al documento non è "
                                 "specificato.\nImpossibile caricare il Documento.");
    else if (!causaleViva(causali, causale))
        rifiuto = QStringLiteral("ATTENZIONE !\n\nLa Causale n° ") + n_causale +
                  QStringLiteral(" è inesistente in Tabella.") + impossibile;
    else if (tipo_letto != u"V" && tipo_letto != u"F")
        rifiuto = QStringLiteral("ATTENZIONE !\n\nDocumento non modificabile.");
    else if (Campo_maiuscolo(causali, "TIPO") != QString(tipo))
        rifiuto = QStringLiteral("ATTENZIONE !\n\nNella Causale n° ") + n_causale +
                  QStringLiteral(" il Tipo Documento è\nincongruente con quello già specificato.") + impossibile;
    else if (tipo == u'F' && Campo_intero(testate, "IVA17TER") == 1)
        rifiuto = QStringLiteral("ATTENZIONE !\n\nDocumento soggetto a Split Payment\n\nDocumento non modificabile.");
    else if (tipo == u'F' && !testate.GetTrimString("ESEIVA").isEmpty())
        rifiuto = QStringLiteral("ATTENZIONE !\n\nDocumento ESENTE da IVA\n\nDocumento non modificabile.");
    else if (tipo == u'F' && Campo_intero(causali, "CONTA_DC") < 1)
        rifiuto = QStringLiteral("ATTENZIONE !\n\nNella Causale n° ") + n_causale +
                  QStringLiteral("\n\nil Contatore Documento non è stato inizializzato.") + impossibile;
    if (!rifiuto.isEmpty()) {
        Mostra_messaggio(rifiuto);
        // The sale on screen was cleared already; this second reset undoes the kind set meanwhile
        // and starts an empty retail sale.
        Azzera_variabili();
        return false;
    }
    m_stato->setPanelText(0, QStringLiteral(" Caricamento dati Documento in corso ..."));
    Clessidra clessidra;
    // An unusable rounding code's stored line is an ordinary line.
    const QString arrotondamento = m_arrotondamento_usabile ? m_impostazioni.codice_arrotondamento : QString();
    const bool ok = tipo == u'V' ? m_memorizzata->Carica_vendita(record, arrotondamento, letta, m_movimento.get())
                                 : m_memorizzata->Carica_fattura(record, arrotondamento, letta);
    if (!ok) {
        Azzera_variabili();
        m_stato->setPanelText(0, QString());
        return false;
    }
    const Vendita_banco_memorizzata &c = *m_memorizzata;
    m_vendita = letta;
    // The kind, the causal, the number and the date of a stored sale stay.
    m_causale = c.Causale();
    // A stored list outside 1 to 30 gives way to the base list.
    m_listino = m_listino_richiesto = c.listino >= 1 && c.listino <= 30 ? c.listino : m_impostazioni.listino;
    // The call to causaleViva comes first in each test because it also places the table on the
    // causal whose field is read next.
    m_causale_cliente = causaleViva(causali, m_causale) && Campo_maiuscolo(causali, "CLI_FOR") == u"C";
    m_causale_merci = causaleViva(causali, m_causale) && Campo_maiuscolo(causali, "MERCI") == u"S";
    AE_NUMERO->setText(QString::number(c.Numero()));
    ME_DATA->setDate(c.Data());
    AE_NUMERO->setEnabled(false);
    ME_DATA->setEnabled(false);
    LB_NUMDATA->setText(QStringLiteral("numero e data ") +
                        (tipo == u'V' ? QStringLiteral("VENDITA") : QStringLiteral("DOCUMENTO")));
    PN_DATICLI->setVisible(tipo == u'F');
    // The page in view stays, except that the customer page is left when the document is not an
    // invoice.
    pagina(dxPC_DATI->currentWidget() == dxTS_CLI && tipo != u'F' ? dxTS_PRO : dxPC_DATI->currentWidget());
    testataProdotti();
    coloriTipo();
    DatiCliente(0);
    // A retail sale has its account only under a customer causal.
    const bool con_conto = tipo == u'F' || m_causale_cliente;
    const int mmcc = con_conto ? c.mmcc : 0, ssss = con_conto ? c.ssss : 0;
    if (mmcc > 0 || ssss > 0 || m_causale_cliente) {
        Tabella &clienti = m_movimento->Tabella_di(QStringLiteral("CLIENTI"));
        // The customer is looked up again from the stored account. Loading it with esenzione false
        // accepts an exempt customer and leaves the document's own discounts alone.
        Conto_cercato cc{.clienti = &clienti, .mmcc = mmcc, .ssss = ssss, .tipo = QStringLiteral("C")};
        if (const int r = Trova_conto(cc); r > 0)
            DatiCliente(uint32_t(r), false);
        else
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCliente ") + Numero_con_zeri(mmcc, 4) +
                             QStringLiteral(" - ") + Numero_con_zeri(ssss, 4) + QStringLiteral(" inesistente"));
        // The stored account stays on the sale.
        AE_MMCC->setText(mmcc > 0 ? QString::number(mmcc) : QString());
        AE_SSSS->setText(ssss > 0 ? QString::number(ssss) : QString());
    }
    // The kind of a stored sale stays; Conferma writes its new version.
    m_caricata = true;
    PN_TIPO_V->setEnabled(false);
    PN_TIPO_F->setEnabled(false);
    PN_CONFERMA->setEnabled(!c.Sola_lettura());
    CB_DEPOSITO->setCurrentIndex(m_depositi && c.deposito >= 1 && c.deposito <= 32 ? c.deposito : 0);
    const QString data = c.Data().toString(QStringLiteral("dd.MM.yyyy"));
    m_stato->setPanelText(0, tipo == u'V' ? QStringLiteral(" modifica Vendita n° ") + QString::number(c.Numero()) +
                                                QStringLiteral(" del ") + data + QStringLiteral(" - Movimento n° ") +
                                                QString::number(c.Movimento())
                                          : QStringLiteral(" modifica Documento n° ") + QString::number(c.Numero()) +
                                                QStringLiteral(" del ") + data);
    // The stored payment kind on its panel, none when no panel carries it.
    int pannello = 0;
    // Needs an exact match with a panel that has a record; otherwise the number stays 0 and
    // SelezionaPAGA selects none.
    for (int i = 0; i < Pannelli_pagamento_banco && !c.tipopagcas.isEmpty(); ++i)
        if (m_pagamenti.pannelli[size_t(i)].record > 0 && m_pagamenti.pannelli[size_t(i)].codice == c.tipopagcas)
            pannello = i + 1;
    SelezionaPAGA(pannello);
    if (!c.tipopagcas.isEmpty() &&
        !tipoPagamentoBanco(m_movimento->Tabella_di(QStringLiteral("TAB_TPA")), c.tipopagcas))
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo di Pagamento \"") + c.tipopagcas +
                         QStringLiteral("\" inesistente."));
    // A document that can no longer be changed is still shown, with its reason; the confirm button
    // has been disabled above.
    if (c.Sola_lettura())
        Mostra_messaggio(c.Motivo());
    mostra();
    if (DBG_FAT->rowCount() > 0)
        DBG_FAT->selectRow(0);
    return true;
}

void TFM_GESVFB::EliminaDocumento()
{
    // Deletes the loaded document after a question that proposes "no". Each refusal along the way
    // leaves the document on screen, and just a successful deletion resets the form.
    Vendita_banco_memorizzata &c = *m_memorizzata;
    if (!c.Caricata())
        return;
    if (c.Sola_lettura()) {
        Mostra_messaggio(c.Motivo());
        return;
    }
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vuole eliminare il documento ?"),
                        QStringLiteral(" Elimina "), ui::MB_YESNO | ui::MB_DEFBUTTON2) != Si)
        return;
    // A printed receipt: deleted with or without its cancellation on the register.
    bool annulla = false;
    const bool registratore = m_registratore;
    if (c.Scontrino_stampato() && registratore) {
        // Answer 2 deletes the sale and leaves the register as it is, 3 also cancels the receipt
        // there; any other answer gives up.
        const int scelta = Chiedi_eliminazione_scontrino();
        if (scelta != 2 && scelta != 3)
            return;
        annulla = scelta == 3;
    }
    m_stato->setPanelText(0, QStringLiteral(" Verifica LOCK in corso. Attendere ..."));
    bool ok = false;
    // An error from the tables is shown and leaves ok false, so the document stays loaded and the
    // deletion can be tried again.
    try {
        ok = c.Elimina(annulla, registratore ? m_cassa.get() : nullptr,
                       [this] { m_stato->setPanelText(0, QStringLiteral(" Eliminazione Documento in corso ...")); });
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    m_stato->setPanelText(0, QString());
    if (ok)
        Azzera_variabili();
}

// Checks the document and posts it. The checks common to both kinds come first; then a retail sale
// goes through m_movimento and the register, an invoice through its own confirmation with printing
// and mail. A loaded document is rewritten, a new one is added. On success the form is reset for
// the next sale.
void TFM_GESVFB::PN_CONFERMAClick()
{
    if (m_memorizzata->Caricata() && m_memorizzata->Sola_lettura()) {
        Mostra_messaggio(m_memorizzata->Motivo());
        return;
    }
    const bool vendita = m_vendita.Vendita();
    const int causale = m_causale;
    // Without the documents' area the invoice goes without PDF and XML.
    if (Tipo_documento() == u"F")
        if (const QString area = Sessione_corrente().Area_xmlpdf.trimmed(); area.isEmpty() || !QDir(area).exists())
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nArea Documenti XML - PDF non inizializzata.\n\nNon sarà "
                                            "possibile generare il file di stampa in PDF,\ne la Fattura Elettronica "
                                            "XML."));
    const Sessione &s = Sessione_corrente();
    // Dates of the working period that are missing or unreadable are invalid, and each limit is
    // applied just when its date is valid.
    const QDate inizio = QDate::fromString(s.Data_inizio_esercizio, QStringLiteral("dd.MM.yyyy"));
    const QDate fine = QDate::fromString(s.Data_fine_esercizio, QStringLiteral("dd.MM.yyyy"));
    // A stored sale keeps its date.
    const QDate data = m_memorizzata->Caricata() ? m_memorizzata->Data() : ME_DATA->date();
    // The confirm button takes no focus, so the check made on leaving the date field may not have
    // run for a date still being typed; hence the test here.
    if (!data.isValid()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Inserire la data del Documento"));
        ME_DATA->setFocus();
        return;
    }
    if ((inizio.isValid() && data < inizio) || (fine.isValid() && data > fine)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Data Documento inferiore o superiore al periodo di lavoro"));
        return;
    }
    // A new invoice needs the counters of its year: refused without a word,
    // on the date.
    if (!vendita && causale > 0 && !m_memorizzata->Caricata() && ricercaTabella(data.year()) == 0) {
        ME_DATA->setFocus();
        return;
    }
    if (causale <= 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il Tipo Documento : FATTURA o SCONTRINO"));
        return;
    }
    const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
    // The customer may have gone into split payment since it was chosen.
    if (m_rec_cliente > 0) {
        Tabella &clienti = m_movimento->Tabella_di(QStringLiteral("CLIENTI"));
        // The record is read again, because another workstation may have changed or shortened the
        // table since the customer was chosen.
        if (m_rec_cliente <= clienti.RecCount()) {
            clienti.Go(m_rec_cliente);
            clienti.Refresh();
            if (!clienti.IsDeleted() && clienti.GetInteger("SPLITPAY") == 1) {
                Mostra_messaggio(QStringLiteral(
                    "ATTENZIONE ! Cliente in Split Payment.\n\nImpossibile emettere documenti da questa gestione."));
                return;
            }
        }
    }
    m_stato->setPanelText(0, QStringLiteral(" Verifica documento in corso ..."));
    // The hourglass while the sale is checked and posted.
    auto attesa = std::make_unique<Clessidra>();
    int numero = 0;
    bool ok = false;
    // A number typed in place of the one offered; the offered one is the
    // counter's next at the save, whatever another workstation took since.
    const int offerto = int(AE_NUMERO->value());
    // A positive number that differs from the one proposed counts as typed. With 151 proposed,
    // leaving 151 or emptying the field gives 0 and typing 160 gives 160. For a stored document it
    // is 0.
    const int digitato = !m_memorizzata->Caricata() && offerto > 0 && offerto != m_numero ? offerto : 0;
    if (vendita) {
        Conferma_banco p;
        p.causale = causale;
        p.data = data;
        p.mmcc = mmcc;
        p.ssss = ssss;
        p.deposito = Deposito();
        p.listino = m_listino;
        p.codice_arrotondamento = m_impostazioni.codice_arrotondamento;
        p.movimento = m_movimento.get();
        p.numero_scontrino = digitato;
        // Without a chosen panel the fields of the payment stay empty.
        if (m_pagamento > 0) {
            const Pagamento_banco &k = m_pagamenti.pannelli[size_t(m_pagamento - 1)];
            p.tipopagcas = k.codice;
            p.registratore_pagamento = k.registratore;
            p.descrizione_pagamento = k.descrizione;
        }
        p.tipi_pagamento = m_tipi_pagamento;
        // A sale the register did not print goes on paper (the causal's model).
        const QString cliente = LB_CLIENTE->text().trimmed();
        const bool memorizzata = m_memorizzata->Caricata();
        p.dopo_salvataggio = [this, causale, cliente, memorizzata,
                              pagamento = p.descrizione_pagamento](Movimento_magazzino &m) {
            // A receipt issued or written for the register is already the customer's document, so
            // the paper one is printed just when neither has happened.
            if (m.scontrino_emesso || m.scontrino_scritto)
                return;
            Testi_stampa_movimento t;
            t.banco = true;
            t.memorizzato = memorizzata;
            t.cliente = cliente;
            t.tipo_pagamento_cassa = pagamento;
            t.sconto_merce = m.totali.sconto_merce;
            t.descrizione_sconto_merce = Descrizione_iva_sconto_merce(m.Tabella_di(QStringLiteral("TAB_MAG")),
                                                                      m.Tabella_di(QStringLiteral("TAB_IVA")));
            t.modulo = m_pannelli->Modulo_causale(causale);
            t.causale = m.causale.tipo;
            t.data_registrazione = m.testata.data.toString(QStringLiteral("dd.MM.yyyy"));
            Stampe_movimento stampe(m);
            stampe.Dopo_salvataggio(t);
        };
        // Handed over when the register is configured without errors; otherwise the sale is posted
        // without it.
        if (m_registratore)
            p.cassa = m_cassa.get();
        Esito_banco esito;
        // A loaded sale is written over its stored version, a new one is added.
        ok = m_memorizzata->Caricata() ? m_memorizzata->Riscrivi_vendita(m_vendita, p, &esito)
                                       : Conferma_vendita_banco(m_vendita, p, &esito);
        numero = esito.scontrino;
        // When the movement names the number as the cause of the refusal, the cursor goes to the
        // number field.
        if (!ok && m_movimento->campo_errore == u"AE_N_DOCUMENT")
            AE_NUMERO->setFocus();
    } else {
        if (mmcc <= 0 || ssss <= 0) {
            // This return leaves before the common ending, so the status text is cleared here; the
            // hourglass ends by itself with its pointer.
            m_stato->setPanelText(0, QString());
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il Cliente."));
            return;
        }
        Conferma_banco_fattura p;
        p.causale = causale;
        p.data = data;
        p.mmcc = mmcc;
        p.ssss = ssss;
        p.pagamento = m_impostazioni.pagamento;
        p.deposito = Deposito();
        p.listino = m_listino;
        p.codice_arrotondamento = m_impostazioni.codice_arrotondamento;
        p.numero = digitato;
        if (m_pagamento > 0)
            p.tipopagcas = m_pagamenti.pannelli[size_t(m_pagamento - 1)].codice;
        p.tipi_pagamento = m_tipi_pagamento;
        p.codici_tolleranti = m_codici_tolleranti;
        p.stato = [this](const QString &testo) { m_stato->setPanelText(0, testo); };
        p.avanzamento = [this](const QString &testo) { m_stato->setPanelText(1, testo); };
        // The mail, when ticked, to the addresses typed, each checked after
        // the deposit; ticked without an address it is unticked.
        p.controllo_email = [this](QString &campo) {
            // Without the documents' area, or with the box not ticked, there is no mail to check
            // and the answer is true.
            if (Sessione_corrente().Area_xmlpdf.trimmed().isEmpty() || !CY_EMA_1->isChecked())
                return true;
            if (std::all_of(ED_EMAIL.begin(), ED_EMAIL.end(),
                            [](const QLineEdit *e) { return e->text().trimmed().isEmpty(); })) {
                CY_EMA_1->setChecked(false);
                return true;
            }
            // Blank fields are skipped. The first wrong address is told by its number, counted
            // from 1, its field is named in campo and gets the cursor, and false stops the
            // confirmation.
            for (size_t k = 0; k < ED_EMAIL.size(); ++k)
                if (const QString a = ED_EMAIL[k]->text().trimmed(); !a.isEmpty() && !Controllo_email(a)) {
                    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nEmail n° ") + QString::number(k + 1) +
                                     QStringLiteral(" errata."));
                    campo = ED_EMAIL[k]->objectName();
                    ED_EMAIL[k]->setFocus();
                    return false;
                }
            return true;
        };
        // Copied now, with the blank ones included, so the list keeps the order of the five
        // fields.
        QStringList indirizzi;
        for (const QLineEdit *e : ED_EMAIL)
            indirizzi << e->text().trimmed();
        // A stored invoice asks before printing again; the signature as set.
        const bool nuova = !m_memorizzata->Caricata();
        const QString cliente = LB_CLIENTE->text().trimmed();
        const QString pagamento =
            m_pagamento > 0 ? m_pagamenti.pannelli[size_t(m_pagamento - 1)].descrizione.trimmed() : QString();
        p.uscite = [this, indirizzi, nuova, cliente, pagamento](Documento_fattura &d, Conferma_fattura &c) {
            // Read when the outputs run and not before, since the address check may have taken the
            // tick off in the meantime.
            const bool email = CY_EMA_1->isChecked();
            Uscite_fattura u;
            Opzioni_pdf_fattura(u.stampa, m_genera_pdf, d.Tabella_di(QStringLiteral("DITTA")));
            u.stampa.nuovo = nuova;
            u.stampa.pdf_minuscolo = true;
            u.stampa.avvisi_pdf_brevi = true;
            // Holds the document by reference, which is valid because the printing takes place
            // inside the call at the end of this function.
            u.stampa.etichette = [&d, cliente, pagamento](report::Report &rep, const Totali_fattura &t) {
                Etichette_fattura_banco(rep, t, d, cliente, pagamento);
            };
            u.stampa.firma = m_impostazioni.firma;
            u.stampa.email = u.invia_email = email;
            u.email = indirizzi;
            u.barra = m_stato;
            Esegui_uscite_fattura(d, c, u);
        };
        if (m_memorizzata->Caricata()) {
            // A stored invoice keeps its number; just a new one receives it from the confirmation.
            numero = m_memorizzata->Numero();
            ok = m_memorizzata->Riscrivi_fattura(m_vendita, p);
        } else {
            ok = Conferma_fattura_banco(m_vendita, p, &numero);
        }
    }
    // Ended before a refused document is loaded again or the form is reset.
    attesa.reset();
    m_stato->setPanelText(0, QString());
    m_stato->setPanelText(1, QString());
    if (!ok) {
        // The stored copy changed elsewhere: what is stored now is shown.
        if (m_memorizzata->Da_ricaricare()) {
            // Taken before Carica_dati is called, because that resets m_memorizzata, and with it
            // the record number, at its start.
            const uint32_t record = m_memorizzata->Record();
            if (!Carica_dati(record))
                Azzera_variabili();
        }
        return;
    }
    m_stato->setPanelText(0, (vendita ? QStringLiteral(" Vendita n° ") : QStringLiteral(" Fattura n° ")) +
                                 QString::number(numero) + QStringLiteral(" registrata."));
    Azzera_variabili();
}

void TFM_GESVFB::BTR_EMAClick(int tag)
{
    if (m_rec_cliente == 0)
        return;
    // Kept for EMAIL_MENUClick, which runs when an address is picked and has no other way to know
    // the row.
    m_tag_email = tag;
    Tabella &clienti = m_movimento->Tabella_di(QStringLiteral("CLIENTI"));
    // The table is shared with the searches and may rest on another customer, so it is put back on
    // the one of this sale.
    clienti.Go(m_rec_cliente);
    Menu_email_apri(MENUEMAIL, clienti, true,
                    {QStringLiteral("Email Cliente"),
                     QStringLiteral("ATTENZIONE !\n\nNessuna Email specificata in anagrafica Cliente."), true},
                    ED_EMAIL[0]);
}

void TFM_GESVFB::EMAIL_MENUClick(int i)
{
    const QString indirizzo = Menu_email_scelta(MENUEMAIL, i);
    // Nothing is written when the entry has no address or no row has been noted.
    if (indirizzo.isEmpty() || m_tag_email < 1 || m_tag_email > 5)
        return;
    QLineEdit *e = ED_EMAIL[size_t(m_tag_email - 1)];
    e->setText(indirizzo.toLower());
    e->setFocus();
}

int TFM_GESVFB::Deposito() const
{
    // The blank entry and the case without managed deposits both give 0, which stands for no
    // deposit.
    const int i = m_depositi ? CB_DEPOSITO->currentIndex() : 0;
    return i >= 1 && i <= 32 ? i : 0;
}

// Puts the customer at that record on the sale, or takes the customer off when the record is 0,
// missing, deleted or refused; the result tells which. With esenzione true the customer was chosen
// by the operator: an exempt one is refused and the customer's discount is applied. With false,
// used for stored documents and the walk-in customer, neither happens.
bool TFM_GESVFB::DatiCliente(uint32_t record, bool esenzione)
{
    Tabella &clienti = m_movimento->Tabella_di(QStringLiteral("CLIENTI"));
    // Clears all that belongs to the customer and returns false, so the refusals below can end
    // with its result.
    auto togli = [this] {
        m_rec_cliente = 0;
        m_destinatario.clear();
        m_iso.clear();
        AE_MMCC->clear();
        AE_SSSS->clear();
        for (QLabel *l : {LB_CLIENTE, LB_RAGSOC, LB_INDIRIZZO, PN_CODDEST})
            l->clear();
        ED_PARTIVA->clear();
        ED_CODFIS->clear();
        for (QLineEdit *e : ED_EMAIL)
            e->clear();
        CY_EMA_1->setChecked(false);
        statoCliente(false);
        mostra();
        return false;
    };
    if (record == 0 || record > clienti.RecCount())
        return togli();
    clienti.Go(record);
    clienti.Refresh();
    if (clienti.Eof() || clienti.IsDeleted())
        return togli();
    QString rifiuto;
    // Three kinds of customer are refused with a message: those marked "**", those exempt from VAT
    // when the operator chose them, and those in split payment.
    if (clienti.GetTrimString("NOTE2") == u"**")
        rifiuto = QStringLiteral("ATTENZIONE ! Cliente non selezionabile");
    else if (esenzione && !clienti.GetTrimString("ESE_IVA").isEmpty())
        rifiuto = QStringLiteral("ATTENZIONE !\n\nCLIENTE ESENTE\n\nDocumento gestibile solo dal programma di "
                                 "Fatturazione Completo.");
    else if (clienti.GetInteger("SPLITPAY") != 0)
        rifiuto = QStringLiteral("ATTENZIONE !\n\nCLIENTE IN SPLIT PAYMENT\n\nDocumento gestibile solo dal "
                                 "programma di Fatturazione Completo.");
    if (!rifiuto.isEmpty()) {
        Mostra_messaggio(rifiuto);
        return togli();
    }
    const int mmcc = clienti.GetInteger("MMCC"), ssss = clienti.GetInteger("SSSS");
    // The customer's two discounts become one percentage, as the sale takes a single document
    // discount.
    const double sconto = Sconto_equivalente(clienti.GetDouble("SCONTO_1"), clienti.GetDouble("SCONTO_2"));
    m_rec_cliente = record;
    AE_MMCC->setText(QString::number(mmcc));
    AE_SSSS->setText(QString::number(ssss));
    const Righe_cliente righe = Righe_dati_cliente(clienti, true);
    LB_CLIENTE->setText(righe.ragione);
    LB_RAGSOC->setText(righe.ragione);
    LB_INDIRIZZO->setText(righe.indirizzo.isEmpty() ? righe.telefoni
                                                    : righe.indirizzo + QLatin1Char('\n') + righe.telefoni);
    ED_PARTIVA->setText(clienti.GetTrimString("COD_PARTIV"));
    ED_CODFIS->setText(clienti.GetTrimString("COD_FISCAL"));
    m_destinatario = clienti.GetTrimString("INDICEPA");
    m_iso = clienti.GetTrimString("CODISO").toUpper();
    // A customer without a country counts as Italian, which decides the recipient code below.
    if (m_iso.isEmpty())
        m_iso = QStringLiteral("IT");
    // A customer without a recipient code gets the conventional one of electronic invoicing: seven
    // zeros in Italy, seven X abroad.
    if (m_destinatario.isEmpty())
        m_destinatario = m_iso != u"IT" ? QStringLiteral("XXXXXXX") : QStringLiteral("0000000");
    PN_CODDEST->setText(m_destinatario);
    // An invoice proposes the customer's first address.
    for (QLineEdit *e : ED_EMAIL)
        e->clear();
    // The tick comes off with each change of customer, so the mail has to be asked for again.
    CY_EMA_1->setChecked(false);
    PN_EMAIL->setEnabled(m_vendita.Tipo() == u'F');
    if (m_vendita.Tipo() == u'F')
        for (const char *campo : {"EMAILFT", "EMAIL", "EMAILEC", "EMAILPR"})
            if (const QString a = clienti.GetTrimString(campo); !a.isEmpty()) {
                ED_EMAIL[0]->setText(a);
                break;
            }
    // The walk-in customer leaves the search open for a real one.
    statoCliente(mmcc != m_impostazioni.mmcc_occasionale || ssss != m_impostazioni.ssss_occasionale);
    // A new sale takes the discounts of a customer chosen by the operator,
    // and the list of the customer (an invoice) or of the table service.
    if (!m_memorizzata->Caricata()) {
        if (esenzione) {
            QString errore;
            if (!m_vendita.Sconto_percentuale(sconto, &errore))
                Mostra_messaggio(errore);
        }
        const int listino = clienti.GetInteger("LISTINO");
        // For an invoice the customer's list counts when it is between 1 and 30, otherwise the
        // base list: LISTINO 0 gives the base. A retail sale stays on the base or table-service
        // list in use.
        m_listino_richiesto = m_vendita.Tipo() == u'F'
                                  ? (listino >= 1 && listino <= 30 ? listino : m_impostazioni.listino)
                                  : m_listino_etichetta;
        // When the list differs from the present one the operator is asked before the lines are
        // priced again; without the right to change lists nothing is priced again.
        if (m_impostazioni.modifica_listino)
            VariazioneListino(m_listino, m_listino_richiesto, false, false, true);
    }
    mostra();
    if (m_impostazioni.note_cliente && !m_memorizzata->Caricata())
        Informazioni_cliente_fornitore(clienti, int(record), true, false);
    return true;
}

void TFM_GESVFB::statoCliente(bool cliente)
{
    // Without a customer causal nothing of the customer can be used.
    const bool libero = m_causale_cliente && !cliente;
    // With a real customer on the sale the search, the codes and the new-customer button are shut,
    // and that customer can be edited. With none, or with the walk-in one, it is the other way
    // round. All of it needs a causal that deals with customers.
    for (QWidget *w : std::initializer_list<QWidget *>{ED_PARTIVA, ED_CODFIS, TB_CLI_SEA, TB_CLI_NEW})
        w->setEnabled(libero);
    TB_CLI_GES->setEnabled(m_causale_cliente && cliente);
    TB_CLI_RIP->setEnabled(m_causale_cliente);
}

void TFM_GESVFB::clienteOccasionale()
{
    // Puts the customer from the settings on the sale. If the account does not exist this is told
    // and the sale is left without a customer.
    const int mmcc = m_impostazioni.mmcc_occasionale, ssss = m_impostazioni.ssss_occasionale;
    Tabella &clienti = m_movimento->Tabella_di(QStringLiteral("CLIENTI"));
    Conto_cercato c{.clienti = &clienti, .mmcc = mmcc, .ssss = ssss, .tipo = QStringLiteral("C")};
    const int record = Trova_conto(c);
    if (record <= 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCliente Occasionale ") + Numero_con_zeri(mmcc, 4) +
                         QLatin1Char('-') + Numero_con_zeri(ssss, 4) + QStringLiteral(" inesistente"));
        DatiCliente(0);
        return;
    }
    // With esenzione false the walk-in customer's own discount is not applied to the sale.
    DatiCliente(uint32_t(record), false);
}

void TFM_GESVFB::Cerca_codice_fiscale(const QString &codice)
{
    const QString c = codice.trimmed().toUpper();
    if (c.isEmpty())
        return;
    Tabella &clienti = m_movimento->Tabella_di(QStringLiteral("CLIENTI"));
    int mmcc = 0, ssss = 0;
    QString nome;
    // One search serves the VAT number and the fiscal code, whichever field the text came from. A
    // code that is not found leaves the present customer in place.
    const int record = Trova_codice_fiscale(clienti, c, mmcc, ssss, nome, true);
    if (record > 0)
        DatiCliente(uint32_t(record));
}

void TFM_GESVFB::Leggi_carta()
{
    // Runs each time the card field is left. An empty field just passes the cursor on; an unknown
    // card empties the field and keeps the cursor there for another reading.
    const QString carta = ED_CARD->text().trimmed().toUpper();
    if (carta.isEmpty()) {
        ED_ARTICOLO->setFocus();
        return;
    }
    Tabella &clienti = m_movimento->Tabella_di(QStringLiteral("CLIENTI"));
    int mmcc = 0, ssss = 0;
    const uint32_t record =
        Cliente_carta_fedelta(carta, m_movimento->Tabella_di(QStringLiteral("CLICARD")), clienti, mmcc, ssss);
    if (record == 0) {
        // CLIENTI back on the current customer.
        if (m_rec_cliente > 0)
            clienti.Go(m_rec_cliente);
        ED_CARD->clear();
        ED_CARD->setFocus();
        return;
    }
    ED_CARD->clear();
    // The same customer is not loaded again, so a discount changed by hand in the meantime is not
    // overwritten by the customer's own.
    if (record != m_rec_cliente)
        DatiCliente(record);
    ED_ARTICOLO->setFocus();
}

void TFM_GESVFB::TB_CLI_GESClick()
{
    if (m_rec_cliente == 0 || !Apri_cliente)
        return;
    // Copied because DatiCliente changes m_rec_cliente. The customer is loaded again after the
    // form closes so that changed data, and a customer who can no longer be used, show at once.
    const uint32_t record = m_rec_cliente;
    Apri_cliente(int(record));
    DatiCliente(record);
}

void TFM_GESVFB::TB_CLI_NEWClick()
{
    if (!Apri_cliente)
        return;
    // The record -1 asks for a new customer. If none was saved, CLIENTI goes back to the customer
    // on the sale, as the customer form may have moved it.
    const int salvato = Apri_cliente(-1);
    if (salvato > 0)
        DatiCliente(uint32_t(salvato));
    else if (m_rec_cliente > 0)
        m_movimento->Tabella_di(QStringLiteral("CLIENTI")).Go(m_rec_cliente);
}

void TFM_GESVFB::Mostra_dati_cliente()
{
    if (m_vendita.Tipo() == u'F' && PN_DATICLI->isVisible())
        pagina(dxTS_CLI);
}

// Chooses the page shown and which tabs exist beside it. PN_DATICLI stands for the invoice: it is
// tested with isHidden, which gives its own setting even while the window is not on screen yet.
// The page is made visible before it becomes current, and the others are hidden afterwards, so the
// control has a visible page throughout.
void TFM_GESVFB::pagina(QWidget *attiva)
{
    // The sale shows "Prodotti", the group and the settings page only
    // themselves; "Dati Cliente" goes with an invoice.
    const bool fattura = !PN_DATICLI->isHidden();
    const bool vendita = attiva == dxTS_PRO || attiva == dxTS_CLI;
    dxPC_DATI->setPageVisible(attiva, true);
    dxPC_DATI->setCurrentPage(attiva);
    dxPC_DATI->setPageVisible(dxTS_PRO, vendita);
    dxPC_DATI->setPageVisible(dxTS_CLI, fattura && attiva != dxTS_CONF);
    dxPC_DATI->setPageVisible(dxTS_MOD, attiva == dxTS_MOD);
    dxPC_DATI->setPageVisible(dxTS_CONF, attiva == dxTS_CONF);
}

uint32_t TFM_GESVFB::ricercaTabella(int anno)
{
    // Returns the record of the year in TAB_AUV, or 0 when the year has no counters or the table
    // is not open. Deleted records do not count. Callers treat 0 as a reason not to number a
    // document.
    if (!m_tab_auv)
        return 0;
    Tabella &t = *m_tab_auv;
    t.Refresh();
    for (t.GoTop(); !t.Eof(); t.Skip(1))
        if (!t.IsDeleted() && t.GetInteger("ANNO") == anno)
            return t.RecNo();
    return 0;
}

QString TFM_GESVFB::Tipo_documento() const
{
    // Empty while no causal has been accepted, although m_vendita does have a kind then; code that
    // needs a valid kind should ask here and not there.
    return m_causale > 0 ? QString(m_vendita.Tipo()) : QString();
}

void TFM_GESVFB::etichettaListino()
{
    const Impostazioni_banco &s = m_impostazioni;
    // The button makes sense when a table-service list is set and is not the base list itself. Its
    // text names what a tap will do next.
    LB_LISSUP->setVisible(s.listino_supplemento >= 1 && s.listino_supplemento != s.listino);
    LB_LISSUP->setText(m_listino_etichetta == s.listino_supplemento && s.listino_supplemento > 0
                           ? QStringLiteral("ripristino listino base")
                           : QStringLiteral("supplemento listino servizio al tavolo"));
}

// Moves the sale to another list and prices its article lines again. forza does it even when the
// list is the same, chiedi asks first, and solo_corrente prices the current line alone and leaves
// the sale on its old list.
void TFM_GESVFB::VariazioneListino(int vecchio, int nuovo, bool forza, bool solo_corrente, bool chiedi)
{
    if (nuovo < 1 || nuovo > 30 || (!forza && vecchio == nuovo))
        return;
    if (chiedi &&
        Chiedi_conferma(
            QStringLiteral("ATTENZIONE !\n\nIn base alla selezione del Cliente il Listino prezzi è "
                           "variato.\n\nListino attuale n° ") +
                QString::number(vecchio) + QStringLiteral("\nListino selezionato n° ") + QString::number(nuovo) +
                QStringLiteral("\n\nSe si accetta la variazione verranno ricalcolati i prezzi.\n\nAccetti ?"),
            QStringLiteral(" Variazione Listino "), ui::MB_YESNO | ui::MB_DEFBUTTON2) != Si) {
        // On an invoice, refusing also withdraws the request, so the same question is not put
        // again when the kind is changed later.
        if (m_vendita.Tipo() == u'F')
            m_listino_richiesto = m_listino;
        return;
    }
    const Impostazioni_banco &s = m_impostazioni;
    const int etichetta = m_listino_etichetta;
    m_listino = nuovo;
    // m_listino_etichetta moves between the base and the table-service list; one of the other
    // lists leaves it where it was.
    if (nuovo == s.listino || nuovo == s.listino_supplemento)
        m_listino_etichetta = nuovo;
    // The article lines priced again at the new list, quantity kept.
    const int corrente = rigaCorrente();
    const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
    const QString stato = m_stato->panelText(0);
    if (!m_vendita.Righe().empty())
        m_stato->setPanelText(0, QStringLiteral(" Ricalcolo prezzi in corso ..."));
    for (int i = 0; i < int(m_vendita.Righe().size()); ++i) {
        if (solo_corrente && i != corrente)
            continue;
        Riga_banco &r = m_vendita.Righe()[size_t(i)];
        // Left as they are: lines that are not articles, lines whose values came from a board,
        // those with modalita 9 and deleted ones.
        if (r.tipo != u"A" || r.selavagna || r.modalita == 9 || r.eliminato)
            continue;
        Riga_banco n;
        // An article that can no longer be priced keeps its old values.
        if (!m_pannelli->Riga_prodotto(QStringLiteral("A"), r.articolo, r.qta, m_listino, {}, n, mmcc, ssss))
            continue;
        // Copies just the price, the discounts and the VAT data of the newly priced line;
        // quantity, description and marks such as the warranty stay.
        m_vendita.Cambia_riga(i, [&n](Riga_banco &x) {
            x.prezzo = n.prezzo;
            x.preiva = n.preiva;
            x.prezzoiva = n.prezzoiva;
            x.sconto1 = n.sconto1;
            x.sconto2 = n.sconto2;
            x.scontolist = n.scontolist;
            x.lp_prezzo = n.lp_prezzo;
            x.lp_sconto1 = n.lp_sconto1;
            x.lp_sconto2 = n.lp_sconto2;
            x.lp_scontol = n.lp_scontol;
            x.iva = n.iva;
            x.aliquota = n.aliquota;
        });
    }
    m_stato->setPanelText(0, stato);
    // The list had to change for the pricing above, which reads m_listino, and goes back now. The
    // panels keep their prices in this case, so they are redrawn in the other one alone.
    if (solo_corrente) {
        m_listino = vecchio;
        m_listino_etichetta = etichetta;
    } else {
        SelezionaTIPO(m_gruppo);
    }
    etichettaListino();
    testataProdotti();
    mostra();
    if (corrente >= 0)
        DBG_FAT->selectRow(corrente);
}

void TFM_GESVFB::Scelta_listino(int listino)
{
    // A stored document keeps its list; the menu is not opened for one either.
    if (m_memorizzata->Caricata())
        return;
    const int scelta = Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nListino selezionato n° ") +
                                              QString::number(listino) + QStringLiteral("\n\nCosa fare ?"),
                                          QStringLiteral(" Dcoumento "),
                                          {QStringLiteral("Associa il listino del prodotto selezionato"),
                                           QStringLiteral("Associa il listino a tutti i prodotti"),
                                           QStringLiteral("Annulla selezione")});
    // Forced, so choosing the list already in use still prices the lines again, for example to
    // undo prices changed by hand.
    if (scelta == 1 || scelta == 2)
        VariazioneListino(m_listino, listino, true, scelta == 1, false);
}

void TFM_GESVFB::LB_LISSUPClick()
{
    const Impostazioni_banco &s = m_impostazioni;
    if (m_memorizzata->Caricata() || s.listino_supplemento < 1 || s.listino_supplemento == s.listino)
        return;
    // Goes back and forth between the two lists: with base 1 and table service 3, a tap on label 1
    // moves to 3 and the next one back to 1.
    const int nuovo = m_listino_etichetta == s.listino_supplemento ? s.listino : s.listino_supplemento;
    // Set here as well, because VariazioneListino returns at once when the sale is already on that
    // list and the label would then not follow.
    m_listino_etichetta = nuovo;
    m_listino_richiesto = nuovo;
    VariazioneListino(m_listino, nuovo, false, false, false);
    etichettaListino();
    testataProdotti();
}

void TFM_GESVFB::testataProdotti()
{
    // The list number is from 1 to 30 and the combo counts from 0. The note about prices with or
    // without VAT depends on the accepted kind, so this has to be called again after the kind
    // changes.
    CB_LISTINO->setCurrentIndex(m_listino - 1);
    LB_PRODOTTI->setText(
        QStringLiteral("PRODOTTI IN VENDITA  -  LISTINO N° ") + CB_LISTINO->currentText() + QStringLiteral("    ( ") +
        (Tipo_documento() == u"V" ? QStringLiteral("prezzi ivati") : QStringLiteral("prezzi senza iva")) +
        QStringLiteral(" )"));
}

void TFM_GESVFB::TB_CLI_SEAClick()
{
    Tabella &clienti = m_movimento->Tabella_di(QStringLiteral("CLIENTI"));
    // The search starts from the account on the sale. Closing the list leaves the customer as it
    // was.
    const int scelto = Apri_lista_clienti(clienti, QString(), int(AE_MMCC->value()), 1, int(AE_SSSS->value()));
    if (scelto > 0)
        DatiCliente(uint32_t(scelto));
    ED_ARTICOLO->setFocus();
}

void TFM_GESVFB::TB_CLI_RIPClick()
{
    // A retail sale takes the walk-in customer again; an invoice has none.
    if (Tipo_documento() == u"V" && m_causale_cliente)
        clienteOccasionale();
    else
        DatiCliente(0);
    ED_CARD->clear();
    // Leaves the cursor ready for a new VAT number, as the fields are open again once the real
    // customer is gone.
    ED_PARTIVA->setFocus();
}

void TFM_GESVFB::PN_CERCAClick()
{
    // Without a kind there is no table to search.
    if (Tipo_documento().isEmpty())
        return;
    // The kind selected decides the archive: stock movements for a sale, invoices for an invoice.
    // Carica_dati reads the record from the same one.
    if (m_vendita.Vendita()) {
        Movimento_magazzino &m = *m_movimento;
        Tabella &testate = m.Tabella_di(QStringLiteral("MOVMAG"));
        const int scelto = Apri_lista_movimenti(testate, &m.Tabella_di(QStringLiteral("CLIENTI")),
                                                &m.Tabella_di(QStringLiteral("FORNITOR")), nullptr,
                                                &m.Tabella_di(QStringLiteral("CAUSAMAG")), 1);
        if (scelto > 0)
            Carica_dati(uint32_t(scelto));
        return;
    }
    // The same opening on first use as in Carica_dati; whichever method runs first opens the table
    // for both.
    if (!m_fatture) {
        auto t = std::make_unique<Tabella>(QStringLiteral("FATTURE"));
        if (!Apri_tabella(*t, false))
            return;
        m_fatture = std::move(t);
    }
    const int scelto = Apri_lista_fatture(*m_fatture, &m_movimento->Tabella_di(QStringLiteral("CLIENTI")), nullptr,
                                          nullptr, &m_movimento->Tabella_di(QStringLiteral("CAUSAMAG")), 1);
    if (scelto > 0)
        Carica_dati(uint32_t(scelto));
}

void TFM_GESVFB::PN_TOTGENClick()
{
    Riepilogo_totali righe;
    // A row without a label is a spacer: it is passed with the amount 0 whatever it holds.
    for (const Riga_riepilogo_banco &r : Riepilogo_totali_banco(m_vendita))
        righe.riga(r.etichetta, r.etichetta.isEmpty() ? 0 : r.importo, r.codice);
    Apri_riepilogo_totali(righe);
}

namespace {

// A sale line's description, VAT and values onto the current board row.
void valoriLavagnaBanco(Tabella &b, const Riga_banco &r)
{
    // Writes what both directions share. The kind, the code and the quantity are left to the
    // caller, and so is the commit.
    b.ReplaceString("DESC", r.desc);
    b.ReplaceString("UM", r.um);
    b.ReplaceString("IVA", r.iva);
    b.ReplaceDouble("PREZZO", r.prezzo);
    b.ReplaceDouble("IMPORTO", r.importo);
    b.ReplaceDouble("SCONTO1", r.sconto1);
    b.ReplaceDouble("SCONTO2", r.sconto2);
    b.ReplaceDouble("SCONTOLIST", r.scontolist);
}

} // namespace

bool TFM_GESVFB::apriRigheLavagna(Tabella &b)
{
    // Creates the work table for board rows in the shared area and opens it in b. False means that
    // it could not be created or opened, and in the second case the error has been shown. Both the
    // import and the export go through it.
    const QString area = Sessione_corrente().Area_comune_2;
    Nuova_tabella_lavoro n;
    n.cartella = area;
    n.file = QStringLiteral("_FTTMOV.DBF");
    // Name, type, width and decimals of each column. valoriLavagnaBanco and ImportaLavagna use
    // these names, so a column renamed here has to be renamed there.
    const std::vector<std::tuple<const char *, char, int, int>> campi{
        {"TIPO", 'C', 1, 0},     {"ARTICOLO", 'C', 20, 0}, {"DESC", 'C', 90, 0},      {"UM", 'C', 2, 0},
        {"IVA", 'C', 4, 0},      {"QTA", 'N', 13, 3},      {"PREZZO", 'N', 15, 4},    {"IMPORTO", 'N', 15, 2},
        {"SCONTO1", 'N', 5, 2},  {"SCONTO2", 'N', 5, 2},   {"SCONTOLIST", 'N', 5, 2}, {"SELAVAGNA", 'N', 1, 0},
        {"SELEZIONA", 'N', 1, 0}};
    for (const auto &[nome, tipo, larghezza, decimali] : campi) {
        n.nomi << QString::fromLatin1(nome);
        n.tipi.push_back(tipo);
        n.larghezze.push_back(larghezza);
        n.decimali.push_back(decimali);
    }
    if (!Crea_tabella_lavoro(b, n))
        return false;
    try {
        b.Apri_in(area, n.file, {}, true, false);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    return true;
}

double TFM_GESVFB::ImportaLavagna(bool tutte, bool appunti)
{
    // Brings board rows into the sale in two steps. The import fills the work table and calls back
    // for each article to be priced; then the rows are read again and added as sale lines. Returns
    // the total of the lines added, with VAT for a sale and net for an invoice. tutte takes all
    // the rows; appunti marks articles chosen from the list.
    Tabella b(QStringLiteral("_FTTMOV"));
    if (!apriRigheLavagna(b))
        return 0;
    Movimento_magazzino &m = *m_movimento;
    Tabella &tab_iva = m.Tabella_di(QStringLiteral("TAB_IVA"));
    Documento_lavagna d(b, m.Tabella_di(QStringLiteral("ARTICOLI")), m.Tabella_di(QStringLiteral("ARTVAR")), tab_iva,
                        m.Tabella_di(QStringLiteral("TAB_MAG")));
    d.tutte_righe = tutte;
    d.spese_speciali = false;
    d.sconti_terminale = true;
    d.domanda_prezzo = false;
    d.importo_come_prezzo = true;
    d.descrizioni_piene = true;
    d.campo_origine = "SELAVAGNA";
    d.confezioni = false;
    // Each row priced as a typed code of the sale (list, customer conditions).
    const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
    std::map<uint32_t, Riga_banco> prezzate;
    // Prices the row in hand as if its code had been typed, writes the result on the row and keeps
    // the priced line under the record number. The false answer tells the import that the code
    // gave no line.
    d.dati_articolo = [&] {
        const uint32_t riga = b.RecNo();
        Riga_banco r;
        if (!m_pannelli->Riga_prodotto(b.GetTrimString("TIPO").toUpper(), b.GetTrimString("ARTICOLO"), 1, m_listino, {},
                                       r, mmcc, ssss))
            return false;
        b.Go(riga);
        valoriLavagnaBanco(b, r);
        b.Commit();
        prezzate[riga] = r;
        return true;
    };
    d.importo_dettaglio = [](char) {};
    d.dati_nei_totali = false;
    Importa_lavagna_documento(d);
    // The rows into the sale, with the values the import left on them.
    double totale = 0;
    const bool vendita = m_vendita.Vendita();
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (b.Eof() || b.IsDeleted())
            continue;
        Riga_banco r;
        // A row that was priced starts from its kept line; a ".3" row becomes a comment line with
        // its own text; whatever else is on the table is left out.
        if (const auto it = prezzate.find(i); it != prezzate.end()) {
            r = it->second;
        } else if (Codice_riga_speciale(b.GetTrimString("ARTICOLO")) == u".3") {
            r.tipo = QStringLiteral("V");
            r.articolo = b.GetTrimString("ARTICOLO");
            r.desc = b.GetTrimString("DESC");
            m_vendita.Aggiungi_riga(r);
            continue;
        } else {
            continue;
        }
        if (appunti) {
            // Chosen from the list: the key step, the list's price.
            if (r.tipo == u"A")
                r.qta = m_passo;
        } else {
            // The mark protects the values brought by the board: VariazioneListino passes over the
            // lines that have it.
            r.selavagna = b.GetInteger("SELAVAGNA") == 1;
            // The description is the article step's (the import may have put the row's).
            valoriRiga(r, b.GetDouble("QTA"), b.GetDouble("PREZZO"), b.GetDouble("IMPORTO"), b.GetDouble("SCONTO1"),
                       b.GetDouble("SCONTO2"), b.GetDouble("SCONTOLIST"), b.GetTrimString("IVA"));
        }
        // A row refused is told; the rows after it still come in.
        QString errore;
        if (!m_vendita.Aggiungi_riga(r, &errore)) {
            Mostra_messaggio(errore);
            continue;
        }
        // The amount is read from the line in the sale, not from the one passed in, since the sale
        // works it out when the line is added.
        const Riga_banco &messa = m_vendita.Righe().back();
        totale = Arrotonda(2, totale + (vendita ? messa.impiva : messa.importo));
    }
    b.Close();
    mostra();
    if (!m_vendita.Righe().empty())
        DBG_FAT->selectRow(int(m_vendita.Righe().size()) - 1);
    return totale;
}

void TFM_GESVFB::TB_TERMINALEClick()
{
    Movimento_magazzino &m = *m_movimento;
    Avanzamento_barra avanzamento(m_stato);
    // The first argument names the source, 2 for the terminal here and 0 for a board in
    // TB_LAVAGNAClick. The rows come in when the preparation has succeeded.
    if (Righe_lavagna_pronte(2, m.Tabella_di(QStringLiteral("ARTICOLI")), artagg(), &avanzamento))
        ImportaLavagna();
    ED_ARTICOLO->setFocus();
}

void TFM_GESVFB::TB_LETTOREClick()
{
    // Chooses the terminal used for the next import and shows its name on the button; no data is
    // read here.
    Scegli_terminale_import();
    TB_LETTORE->setText(QStringLiteral(" - ") + Didascalia_terminale() + QStringLiteral(" -"));
}

void TFM_GESVFB::TB_LAVAGNAClick()
{
    // Two directions behind one button: 1 brings a board into the sale, 2 writes the sale's lines
    // to a board. Any other answer does nothing but return the cursor to the code field.
    const int scelta = Messaggio_pulsanti(QStringLiteral("Cosa fare ?"), QStringLiteral(" Lavagna "),
                                          {QStringLiteral("Importa dati"), QStringLiteral("Esporta dati")});
    Movimento_magazzino &m = *m_movimento;
    Avanzamento_barra avanzamento(m_stato);
    if (scelta == 1) {
        if (Righe_lavagna_pronte(0, m.Tabella_di(QStringLiteral("ARTICOLI")), artagg(), &avanzamento))
            ImportaLavagna();
    } else if (scelta == 2) {
        // The sale's lines (those not taken out) onto a board.
        Tabella b(QStringLiteral("_FTTMOV"));
        if (!apriRigheLavagna(b))
            return;
        for (const Riga_banco &r : m_vendita.Righe()) {
            if (r.eliminato)
                continue;
            b.AppendBlank();
            // A line without a kind is written as an article, so the row can be recognised when
            // the board is imported later.
            b.ReplaceString("TIPO", r.tipo.isEmpty() ? QStringLiteral("A") : r.tipo);
            b.ReplaceString("ARTICOLO", r.articolo);
            b.ReplaceDouble("QTA", r.qta);
            valoriLavagnaBanco(b, r);
            b.Commit();
        }
        Tabella catalogo(QStringLiteral("TABM2")), lavadet(QStringLiteral("LAVADET"));
        Esporta_lavagna({.catalogo = &catalogo,
                         .lavadet = &lavadet,
                         .righe = &b,
                         .tipo = QString(m_vendita.Tipo()),
                         .tutte = true,
                         .avanzamento = &avanzamento});
        b.Close();
    }
    ED_ARTICOLO->setFocus();
}

void TFM_GESVFB::valoriRiga(Riga_banco &r, double qta, double prezzo, double importo, double sconto1, double sconto2,
                            double scontolist, const QString &iva)
{
    // Lays the values of an imported row over a line priced from the archive. The code and
    // description stay as priced, while quantity, discounts, VAT and price come from the row.
    r.qta = qta;
    r.sconto1 = sconto1;
    r.sconto2 = sconto2;
    r.scontolist = scontolist;
    bool rivaluta = false;
    // An empty VAT code keeps the article's own. A different one brings its rate and forces the
    // VAT-inclusive price to be worked out again, even if the net price is the same.
    if (const QString codice = iva.trimmed().toUpper(); !codice.isEmpty() && codice != r.iva) {
        r.iva = codice;
        r.aliquota = std::max(0.0, Aliquota_iva(m_movimento->Tabella_di(QStringLiteral("TAB_IVA")), codice));
        rivaluta = true;
    }
    if (Spesa_a_importo(r)) {
        // A charge entered as an amount takes the row's amount, or its price when the amount is 0.
        const double a = importo != 0 ? importo : prezzo;
        r.importo = a;
        r.impiva = r.importoiva = Arrotonda(2, a + Calcola_percentuale(2, a, r.aliquota));
    } else if (rivaluta || prezzo != r.prezzo) {
        r.prezzo = prezzo;
        r.preiva = r.prezzoiva = Arrotonda(2, prezzo + Calcola_percentuale(2, prezzo, r.aliquota));
    }
}

int TFM_GESVFB::TB_OFFERTEClick()
{
    // Adds all the usable lines of a quote chosen among the customer's to the sale, then its
    // discount, and returns how many lines came in. 0 also stands for no quote chosen or archives
    // that could not be opened.
    Movimento_magazzino &m = *m_movimento;
    Tabella preventi(QStringLiteral("PREVENTI")), righe(QStringLiteral("PREVEMOV")), catalogo(QStringLiteral("TABM2"));
    m_stato->setPanelText(0, QStringLiteral(" Verifica Preventivi in corso ..."));
    struct Fine
    {
        ui::StatusBar *stato;
        // Clears the status text on each way out, the early returns included.
        ~Fine() { stato->setPanelText(0, QString()); }
    } fine{m_stato};
    {
        const ui::BusyCursor attesa;
        if (!Apri_archivi(false, {&preventi, &righe}, {QStringLiteral("PREVENTI"), QStringLiteral("PREVEMOV")},
                          catalogo, true))
            return 0;
    }
    const int mmcc = int(AE_MMCC->value()), ssss = int(AE_SSSS->value());
    const uint32_t scelto = Scegli_preventivo(preventi, m.Tabella_di(QStringLiteral("CLIENTI")), mmcc, ssss,
                                              m_impostazioni.offerte_confermate);
    if (scelto == 0)
        return 0;
    preventi.Go(scelto);
    const int numero = preventi.GetInteger("NUMERO");
    const QDate data = preventi.GetDate("DATA");
    // The quote's three discounts are joined into one percentage, rounded to the two decimals used
    // for the comparison further down.
    const double equivalente =
        Arrotonda(2, Sconto_equivalente(preventi.GetDouble("SCONTO1"), preventi.GetDouble("SCONTO2"),
                                        preventi.GetDouble("SCONTOPAG")));
    m_stato->setPanelText(0, QStringLiteral(" Caricamento dati in corso ..."));
    int aggiunte = 0;
    righe.SetOrder(1);
    Prima_riga_documento(righe, numero, data);
    // The rows are in order of number and date, so the loop starts at the first one of the quote
    // and ends at the first that belongs to another.
    for (; !righe.Eof() && righe.GetInteger("NUMERO") == numero && righe.GetDate("DATA") == data; righe.Skip(1)) {
        const QString tipo = righe.GetTrimString("TIPO").toUpper();
        const QString codice = righe.GetTrimString("ARTICOLO").toUpper();
        const QString speciale = Codice_riga_speciale(codice);
        Riga_banco r;
        if (tipo == u"V" && speciale == u".3") {
            r.tipo = tipo;
            r.articolo = codice;
            r.desc = righe.GetTrimString("DESC");
            // A comment line without text is left out.
            if (r.desc.isEmpty())
                continue;
        } else if ((tipo == u"A" && !codice.isEmpty()) || (tipo == u"V" && !codice.isEmpty() && speciale.isEmpty())) {
            // The line is built from the archive first, so that it has its VAT and type, and then
            // gets the quote's values. A missing article is told and skipped; a missing
            // miscellaneous code is skipped without a message.
            if (!m_pannelli->Riga_prodotto(tipo, codice, 1, m_listino, {}, r, mmcc, ssss)) {
                if (tipo == u"A")
                    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nARTICOLO : ") + codice + QStringLiteral(" / ") +
                                     righe.GetTrimString("DESC") +
                                     QStringLiteral("\n\nCodice inesistente in archivio Articoli.\nCodice non "
                                                    "importato."));
                continue;
            }
            const double prezzo = righe.GetDouble("PREZZO"), importo = righe.GetDouble("IMPORTO");
            // A miscellaneous line with an amount and no price uses the amount as its price.
            valoriRiga(r, righe.GetDouble("QTA"), tipo == u"V" && prezzo == 0 && importo != 0 ? importo : prezzo,
                       importo, righe.GetDouble("SCONTO1"), righe.GetDouble("SCONTO2"), righe.GetDouble("SCONTOLIST"),
                       righe.GetTrimString("IVA"));
        } else {
            continue;
        }
        QString errore;
        if (!m_vendita.Aggiungi_riga(r, &errore)) {
            Mostra_messaggio(errore);
            // A refused line ends the loading, while the lines before it stay; ImportaLavagna
            // instead goes on with the next row.
            break;
        }
        ++aggiunte;
    }
    // The quote's discount on the sale, as a percentage.
    if (Arrotonda(2, m_vendita.Totali().sconto_documento) != equivalente) {
        // Applied after the lines are in, and just when the sale does not have that percentage
        // already.
        QString errore;
        if (!m_vendita.Sconto_percentuale(equivalente, &errore))
            Mostra_messaggio(errore);
    }
    mostra();
    if (!m_vendita.Righe().empty())
        DBG_FAT->selectRow(int(m_vendita.Righe().size()) - 1);
    // With this setting on, the state of the quote is updated once its lines have been loaded.
    if (m_impostazioni.offerte_confermate)
        Conferma_stato_preventivo(preventi, scelto);
    ED_ARTICOLO->setFocus();
    return aggiunte;
}

Tabella *TFM_GESVFB::artagg()
{
    // Opened the first time it is asked for and kept for the life of the form. If it cannot be
    // opened the result is null and the next call tries again, so callers have to pass on a
    // pointer that may be null.
    if (!m_artagg) {
        auto t = std::make_unique<Tabella>(QStringLiteral("ARTAGG"));
        Tabella catalogo(QStringLiteral("TABM2"));
        if (!Apri_archivi(false, {t.get()}, {QStringLiteral("ARTAGG")}, catalogo, true))
            return nullptr;
        m_artagg = std::move(t);
    }
    return m_artagg.get();
}

} // namespace vorn
