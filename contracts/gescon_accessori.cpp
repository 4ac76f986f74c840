// The accessory lines of the contract (DBG_CON over _ACCMOV): the columns,
// which cells open, where Enter goes, the checks of each cell, the filling
// of an article or miscellaneous line with the customer's prices and the
// revenue account, the line amount and the running totals.

#include "contracts/u_gescon.h"
#include "documents/comune/griglia_righe.h"
#include "documents/comune/pannello_riga.h"
#include "documents/comune/tasti_righe.h"
#include "lib/anagrafiche/articoli_terminale.h"
#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/commenti.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/contratti/contratto_vendita.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/prezzi.h"
#include "lib/documenti/ordini_prezzi.h"
#include "lib/documenti/residui_ordini.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/liste/ricerche.h"
#include "lib/registrazioni/lavagna_documenti.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/page_control.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace vorn {

// What the accessory lines keep between events: their tables, opened in two groups, and the flags
// by which a cell check leaves work for the step after the write. Collega_accessori makes it,
// Azzera_accessori puts the flags back for a new contract.
struct TFM_GESCON::Accessori
{
    Tabella catalogo{QStringLiteral("TABM2")}, artcata{QStringLiteral("ARTCATA")}, listini{QStringLiteral("LISTINI")},
        condvend{QStringLiteral("CONDVEND")}, condgru{QStringLiteral("CONDGRU")}, tab_cls{QStringLiteral("TAB_CLS")},
        clidesti{QStringLiteral("CLIDESTI")}, agenti{QStringLiteral("AGENTI")}, fasceor{QStringLiteral("FASCEOR")},
        fascepr{QStringLiteral("FASCEPR")}, tab_agg{QStringLiteral("TAB_AGG")}, artnote{QStringLiteral("ARTNOTE")},
        artagg{QStringLiteral("ARTAGG")};
    // One flag for each group of tables opened by Apri_tabelle_accessori. A flag is raised only
    // when its whole group is open and falls again in the handler that closes the group.
    bool aperti = false, aperti_righe = false;
    // 1 seeks by article code, 2 by the supplier's and 3 by the EAN, as the column caption says.
    // Ricerca_accessori passes 2 to 4 on as the kind of key and everything else as 0.
    int modo_ricerca = 1;         // CAR_CODI, changed by a click on the codes band
    // Raised by Entrata_accessori and lowered by Uscita_accessori; while it is down
    // Mostra_riga_accessorio returns without touching the labels.
    bool info_riga = false;       // the panel follows the current line (grid focused)
    // Lowered while Importa_accessori runs, so that imported articles do not bring their notes
    // along as further lines.
    bool note_articolo = true;    // the article's notes after a new article line
    // Set by Codice_accessorio and Descrizione_accessorio, and taken and cleared at once in
    // Dopo_scrittura, so one code leads to one call of Dopo_codice_accessorio.
    bool codice_preso = false;    // the cell just written filled the line from a code
    bool scelta_multipla = false; // further articles chosen wait on the clipboard
    // The tool buttons as they were before the lines were entered.
    std::vector<std::pair<QWidget *, bool>> pulsanti;

    // Finds one of these tables by name, whatever its case, or gives null. ARTCATA and the
    // catalogue are not searched, so Tabella_accessori passes those names on to the contract.
    Tabella *per_nome(const QString &nome)
    {
        for (Tabella *t : {&listini, &condvend, &condgru, &tab_cls, &clidesti, &agenti, &fasceor, &fascepr, &tab_agg,
                           &artnote, &artagg})
            if (t->Nome().compare(nome, Qt::CaseInsensitive) == 0)
                return t;
        return nullptr;
    }
};

namespace {

// Columns of the grid by position.
enum Colonna_accessori {
    // The order is a contract: Campi_colonne, the column list in Collega_accessori and the bare
    // numbers in Cella_modificabile and Colonna_dopo all count on it. A column inserted in the
    // middle shifts every one of them.
    cTIPO,
    cARTICOLO,
    cDESC,
    cUM,
    cIVA,
    cQTA,
    cPREZZO,
    cIMPORTO,
    cSCONTO1,
    cSCONTO2,
    cSCONTOLIST,
    cMMCC,
    cSSSS,
    cCOLORE,
    cTAGLIA
};

// Field names in the order of Colonna_accessori, one for each value; Colonna_di turns a name into
// a position by walking this array up to cTAGLIA.
const char *const Campi_colonne[] = {"TIPO",       "ARTICOLO",   "DESC",       "UM",      "IVA",
                                     "QTA",        "PREZZO",     "IMPORTO",    "SCONTO1", "SCONTO2",
                                     "SCONTOLIST", "MMCC_MERCI", "SSSS_MERCI", "COLORE",  "TAGLIA"};

const QColor Verde_soldi(192, 220, 192), Blu_marina(0, 0, 128);
const QString Banda_contratto =
    QStringLiteral(" Dettaglio Contratto - Premere il tasto F9 per accedere alla pagina del dettaglio");
const QString Banda_accessori =
    QStringLiteral(" Dettaglio Accessori - Premere il tasto F9 per ritornare nella pagina iniziale");

// Position of a field in the grid, or -1 for a field that is not one of the fifteen, such as the
// hidden PUNTA.
int Colonna_di(const QString &campo)
{
    for (int i = 0; i <= cTAGLIA; ++i)
        if (campo == QLatin1String(Campi_colonne[i]))
            return i;
    return -1;
}

// The few values that decide how a line behaves: which cells open, where Enter goes and whether
// the amount is typed or computed.
struct Riga_accessorio
{
    QString tipo, speciale, iva;
    int tipocodice = 0, tipoinp = 0;
};

Riga_accessorio Leggi_riga(Tabella &b)
{
    Riga_accessorio r;
    r.tipo = b.GetTrimString("TIPO").toUpper();
    // A special line is known by the first two characters of its code, a dot and one more: ".3"
    // gives ".3", while "AB12" or a lone "." leaves the field empty and the line is ruled by its
    // kind.
    r.speciale = b.GetTrimString("ARTICOLO").left(2);
    if (!r.speciale.startsWith(u'.') || r.speciale.size() < 2)
        r.speciale.clear();
    r.iva = b.GetTrimString("IVA");
    r.tipocodice = b.GetInteger("TIPOCODICE");
    r.tipoinp = b.GetInteger("TIPOINP");
    return r;
}

bool Una_di(int a, std::initializer_list<int> colonne)
{
    return std::find(colonne.begin(), colonne.end(), a) != colonne.end();
}

// May the cell of column a be edited on this line.
bool Cella_modificabile(Tabella &b, int a, bool prezzi_modificabili)
{
    // A line marked as eliminated stays in the grid but no cell of it opens.
    if (b.GetInteger("ELIMINATO") == 1)
        return false;
    const Riga_accessorio r = Leggi_riga(b);
    // From the unit onwards the cells stay closed until the line has a kind and either a code or a
    // description, so figures cannot be typed on a line that names nothing.
    if (a >= 3 && (r.tipo.isEmpty() || (b.GetTrimString("ARTICOLO").isEmpty() && b.GetTrimString("DESC").isEmpty())))
        return false;
    if (!r.speciale.isEmpty()) {
        // These lines carry an amount and no quantity: unit, quantity, price, discounts, colour
        // and size are closed, while description, VAT code, amount and revenue account stay open.
        if (r.speciale == u".1" || r.speciale == u".5")
            return !Una_di(a, {3, 5, 6, 8, 9, 10, 13, 14});
        // Here the amount comes from quantity and price, so its cell is closed, as are colour and
        // size.
        if (r.speciale == u".2")
            return !Una_di(a, {7, 13, 14});
        // A text line: only kind, code and description open, and Importo_accessorio counts it as
        // zero.
        if (r.speciale == u".3")
            return a < 3;
        return true;
    }
    // An article's amount is always computed, so it cannot be typed; its price opens only when the
    // caller allows price changes.
    if (r.tipo == u"A")
        return a != cIMPORTO && (a != cPREZZO || prezzi_modificabili);
    if (r.tipo == u"V") {
        // For miscellaneous codes TIPOCODICE and TIPOINP choose the shape: 1 and 1 is an amount
        // alone, 1 and 0 a quantity and price without discounts, and TIPOCODICE 0 a quantity and
        // price with discounts.
        if (r.tipocodice == 1 && r.tipoinp == 1)
            return !Una_di(a, {3, 5, 6, 8, 9, 10, 13, 14});
        if (r.tipocodice == 1 && r.tipoinp == 0)
            return !Una_di(a, {7, 8, 9, 10, 13, 14});
        if (r.tipocodice == 0)
            return !Una_di(a, {7, 13, 14});
    }
    return true;
}

// Where Enter goes from column a: the next column, 0 for the line's end,
// a itself when the focus stays.
int Colonna_dopo(const Riga_accessorio &r, int a)
{
    // The line's end is 0, which is also the position of the kind, so no branch can send the focus
    // back to the kind within the same line.
    const int fine = 0, dopo = a + 1;
    const bool senza_iva = r.iva.isEmpty();
    // The jumps follow the cells left open by Cella_modificabile: description to VAT code (4), VAT
    // code to amount (7), amount to revenue group (11), and the sub-account ends the line.
    if (r.speciale == u".1" || r.speciale == u".5") {
        if (a >= 2 && a <= 3)
            return 4;
        if (a >= 4 && a <= 6)
            return 7;
        if (a >= 7 && a <= 10)
            return 11;
        return a >= 12 ? fine : dopo;
    }
    // From the price (6) the focus passes over the computed amount (7) to the first discount (8).
    if (r.speciale == u".2")
        return a == 6 ? 8 : a >= 12 ? fine : dopo;
    if (r.speciale == u".3")
        return a >= 2 ? fine : dopo;
    if (!r.speciale.isEmpty())
        return dopo;
    // A line without a VAT code stops on it; one that has it goes straight to the quantity. So
    // from the description (2) Enter leads to 4 with no VAT code and to 5 with one. Past the
    // sub-account it may go on to colour and size, which nextColumn then checks.
    if (r.tipo == u"A") {
        if (a >= 1 && a <= 3 && senza_iva)
            return 4;
        if (a >= 1 && a <= 4 && !senza_iva)
            return 5;
        return a == 6 ? 8 : dopo;
    }
    if (r.tipo == u"V") {
        // Tested before the shapes below, so a missing VAT code is asked for whether the line then
        // wants an amount or a quantity.
        if (a >= 1 && a <= 3 && senza_iva && r.tipocodice <= 1)
            return 4;
        if (r.tipocodice == 1 && r.tipoinp == 1) {
            if (a >= 1 && a <= 6 && !senza_iva)
                return 7;
            if (a >= 7 && a <= 10)
                return 11;
        } else if (r.tipocodice == 1 && r.tipoinp == 0) {
            // Quantity (5) leads to price (6) by the plain next step; from the price the focus
            // goes to the revenue group, since amount and discounts are closed here.
            if (a >= 1 && a <= 4)
                return 5;
            if (a >= 6 && a <= 10)
                return 11;
        } else if (r.tipocodice == 0) {
            if (a >= 1 && a <= 4)
                return 5;
            if (a >= 6 && a <= 7)
                return 8;
        } else
            return a;
        return a >= 12 ? fine : dopo;
    }
    return a == 6 ? 8 : dopo;
}

// Brings a unit to exactly two upper-case characters, cut or padded, so that comparisons ignore
// case and length: "sm" becomes "SM", "m" becomes "M " and "pezzi" becomes "PE".
QString Unita(const QString &um)
{
    return um.trimmed().toUpper().leftJustified(2, u' ', true);
}

// The line amount as the running totals take it: the stored amount on
// amount-only lines, else quantity by price less the three discounts.
double Importo_accessorio(Tabella &b)
{
    const Riga_accessorio r = Leggi_riga(b);
    if (r.speciale == u".3")
        return 0;
    // The stored amount is trusted only on amount-only lines whose unit is neither SM nor OM. With
    // one of those units, even an amount-only line goes through the computation below.
    if (Unita(b.GetTrimString("UM")) != u"SM" && Unita(b.GetTrimString("UM")) != u"OM" &&
        (r.speciale == u".1" || r.speciale == u".5" || (r.tipocodice == 1 && r.tipoinp == 1)))
        return b.GetDouble("IMPORTO");
    Dati_importo_riga d;
    d.tipo = r.tipo;
    d.articolo = b.GetTrimString("ARTICOLO");
    d.qta = b.GetDouble("QTA");
    d.prezzo = b.GetDouble("PREZZO");
    d.sconto1 = b.GetDouble("SCONTO1");
    d.sconto2 = b.GetDouble("SCONTO2");
    d.scontolist = b.GetDouble("SCONTOLIST");
    return Parti_importo_riga(d).importo;
}

} // namespace

// Wires the grid, its callbacks and the labels under it. The state is made first because the
// callbacks read it; tables are opened later, by Apri_tabelle_accessori.
void TFM_GESCON::Collega_accessori()
{
    m_acc = std::make_shared<Accessori>();
    auto col = [this](const char *campo, const char *titolo, int larghezza, char tipo = 'C', int dec = 0) {
        ui::GridColumn c = DBG_CON->Colonna(campo, titolo, larghezza, tipo, dec);
        // Kind and article code fall under the first band, the codes band that can be clicked;
        // everything to their right goes under the second.
        c.band = Colonna_di(QString::fromLatin1(campo)) <= cARTICOLO ? 0 : 1;
        return c;
    };
    // Must follow Colonna_accessori, since the lines below reach the columns by those positions.
    std::vector<ui::GridColumn> colonne = {col("TIPO", "T", 24),
                                           col("ARTICOLO", "Articolo", 125),
                                           col("DESC", "Descrizione", 253),
                                           col("UM", "Um", 31),
                                           col("IVA", "Iva", 42),
                                           col("QTA", "Qtà", 77, 'N', 3),
                                           col("PREZZO", "Prezzo", 90, 'N', 4),
                                           col("IMPORTO", "Importo", 90, 'N', 2),
                                           col("SCONTO1", "% Sconto 1", 60, 'N', 2),
                                           col("SCONTO2", "% Sconto 2", 60, 'N', 2),
                                           col("SCONTOLIST", "% Sconto Listino", 84, 'N', 2),
                                           col("MMCC_MERCI", "MMCC Ricavi", 71, 'N', 0),
                                           col("SSSS_MERCI", "SSSS Merci", 63, 'N', 0),
                                           col("COLORE", "Colore", 150, 'N', 0),
                                           col("TAGLIA", "Taglia", 150, 'N', 0)};
    // Hidden: what the row colours and the deleted mark read.
    for (const char *campo : {"PUNTA", "ELIMINATO", "TIPOCODICE", "SELEZIONA"}) {
        // Appended after the size, so the positions of the shown columns do not move. They are
        // built without the helper above, because Colonna_di would give them -1 and so the first
        // band.
        ui::GridColumn c = DBG_CON->Colonna(campo, campo, 10, 'N', 0);
        c.band = 1;
        c.visible = false;
        c.canHide = false;
        colonne.push_back(std::move(c));
    }
    colonne[cTIPO].alignment = colonne[cUM].alignment = colonne[cIVA].alignment = Qt::AlignCenter;
    colonne[cQTA].maxLength = 13;
    // A colour or size is typed as a list item ("3 Rosso"): its number is kept.
    for (int c : {cCOLORE, cTAGLIA}) {
        // Declared as a number above but typed as text, because the chosen item holds a number and
        // a name; Controlla_accessorio cuts it back to the number.
        colonne[c].type = 'C';
        colonne[c].alignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    for (int c : {cCOLORE, cTAGLIA})
        colonne[c].pickRows = 15;
    for (int c : {cSCONTO1, cSCONTO2, cSCONTOLIST})
        colonne[c].maxLength = 5;
    // The price cell's button: the line's price lists, as Ctrl+L.
    colonne[cPREZZO].onButton = [this] { Comando_accessori(Qt::Key_L); };
    for (int c : {cTIPO, cARTICOLO, cPREZZO})
        colonne[c].fontColor = QColor(0, 0, 128);
    colonne[cIMPORTO].fontColor = QColor(128, 0, 0);
    // The vector is moved away here: whatever changes a column later has to go through the grid's
    // model, as Azzera_accessori and Puo_entrare_corpo do.
    DBG_CON->setColumns(std::move(colonne));
    DBG_CON->setBands({{QStringLiteral("Codici di Magazzino"), true}, {Banda_contratto}});
    DBG_CON->rowColor = Colore_riga_documento;
    DBG_CON->setHeaderColor(Verde_soldi);
    DBG_CON->setBandStyle(Verde_soldi, Qt::black, false);
    // A click on the codes band chooses how a typed article code is sought.
    DBG_CON->onBandClick = [this](int banda) {
        if (banda != 0)
            return;
        const int scelta = DBG_CON->Scegli_codice_ricerca(
            QStringLiteral("DBG_CONARTICOLO"),
            {QStringLiteral("Articolo"), QStringLiteral("Articolo/Fornitore"), QStringLiteral("Articolo/Ean")});
        // A result outside 1 to 4, such as a choice given up with 0, puts the search back on the
        // plain article code.
        m_acc->modo_ricerca = scelta >= 1 && scelta <= 4 ? scelta : 1;
    };
    // Enter on an empty cell runs its lookup on the kind, the comment of a
    // special line, the VAT code and a revenue group without sub-account.
    DBG_CON->Controllo_su_invio = [this](uint32_t recno, const QString &campo) {
        Tabella &b = Contratto().Buffer();
        // A record number past the end can come from a row that is not in the buffer yet; it has
        // no lookup to run.
        if (recno == 0 || recno > b.RecCount())
            return false;
        b.Go(recno);
        const Riga_accessorio r = Leggi_riga(b);
        if (campo == u"TIPO")
            return true;
        if (campo == u"DESC")
            return r.speciale == u".1" || r.speciale == u".2" || r.speciale == u".3" || r.speciale == u".5";
        // The VAT lookup waits until the line has a code or a description, and a text line never
        // asks for one.
        if (campo == u"IVA")
            return r.speciale != u".3" &&
                   (!b.GetTrimString("ARTICOLO").isEmpty() || !b.GetTrimString("DESC").isEmpty());
        if (campo == u"SSSS_MERCI")
            return b.GetInteger("MMCC_MERCI") != 0 && b.GetInteger("SSSS_MERCI") < 1 && r.speciale != u".3";
        return false;
    };
    DBG_CON->onRecordChanged = [this](uint32_t) { Mostra_riga_accessorio(); };

    // Asked for each cell before it opens. The contract's state comes first, as a closed or
    // read-only one opens nothing; then the buffer is put on the line, because the rules read its
    // current record. An empty MODPREZZI leaves prices open: only "N" closes them.
    DBG_CON->canEdit = [this](uint32_t recno, const QString &campo) {
        Tabella &b = Contratto().Buffer();
        if (recno == 0 || !b.IsOpen() || Contratto().Chiuso() || Contratto().Sola_lettura())
            return false;
        b.Go(recno);
        return Cella_modificabile(b, Colonna_di(campo), Testo_impostazione("MODPREZZI") != u"N");
    };
    DBG_CON->nextColumn = [this](uint32_t recno, int colonna) {
        Tabella &b = Contratto().Buffer();
        // With no line to read there is no rule to apply, and -1 says so; 0 would mean the end of
        // the line.
        if (recno == 0 || !b.IsOpen())
            return -1;
        b.Go(recno);
        // Colonna_dopo does not know the warehouse settings, so its answer is corrected here. From
        // the sub-account (12) it gives 13 for an article; if COLORI is not "S" the line ends
        // there, and 15, past the size, ends it too.
        const int dopo = Colonna_dopo(Leggi_riga(b), colonna);
        // A column not shown ends the line.
        if (dopo > cSSSS && Testo_impostazione(dopo == cCOLORE ? "COLORI" : "TAGLIE") != u"S")
            return 0;
        return dopo > cTAGLIA ? 0 : dopo;
    };
    // With DISCOTRA at "S" a line starts on the article code; the kind can be skipped because
    // newRow has already written "A" in it.
    DBG_CON->startColumn = [this] { return Testo_impostazione("DISCOTRA") == u"S" ? int(cARTICOLO) : int(cTIPO); };
    DBG_CON->startLead = [] { return int(cDESC); };
    DBG_CON->newRow = [](Table &t) { t.ReplaceString("TIPO", QStringLiteral("A")); };
    // Each figure through its picture (a zero shows blank); the amount of a
    // goods discount or a gift names it.
    DBG_CON->cellText = [](const QString &campo,
                           const std::function<QVariant(const QString &)> &valore) -> std::optional<QString> {
        // One row of the table for each numeric field: the picture that shapes it and the decimals
        // to round to.
        struct Figura
        {
            const char *campo, *picture;
            int decimali;
        };
        static const Figura figure[] = {
            {"QTA", "@ZE 999.999.999.999,999", 3},
            {"PREZZO", "@ZE 999.999.999.999,9999", 4},
            {"IMPORTO", "@ZE 999.999.999.999,99", 2},
            {"SCONTO1", "@ZE 99,99", 2},
            {"SCONTO2", "@ZE 99,99", 2},
            {"SCONTOLIST", "@ZE 99,99", 2},
            {"MMCC_MERCI", "@ZE 9999", 0},
            {"SSSS_MERCI", "@ZE 9999", 0},
            {"COLORE", "@ZE 99", 0},
            {"TAGLIA", "@ZE 99", 0},
        };
        // Must come before the table, which also holds IMPORTO: on SM and OM lines the words take
        // the place of the figure.
        if (campo == u"IMPORTO") {
            const QString um = Unita(valore(QStringLiteral("UM")).toString());
            if (um == u"SM")
                return QStringLiteral("Sconto merce");
            if (um == u"OM")
                return QStringLiteral("Omaggio solo IVA");
        }
        for (const Figura &x : figure)
            if (campo == QLatin1String(x.campo))
                return Formatta_picture(valore(campo).toDouble(),
                                        {.picture = QString::fromLatin1(x.picture), .decimali = x.decimali})
                    .trimmed();
        // Fields that are not in the table, such as DESC or UM, get no text from here.
        return std::nullopt;
    };
    DBG_CON->Controlla = [this](uint32_t recno, const QString &campo, QString &testo) {
        return Controlla_accessorio(recno, campo, testo);
    };
    DBG_CON->Dopo_scrittura = [this](uint32_t recno, const QString &campo) {
        // Runs once the cell is in the buffer. The amount is computed again whatever the field, as
        // price, quantity, discount and unit can all move it, and it is written only when it
        // differs.
        Tabella &b = Contratto().Buffer();
        b.Go(recno);
        const double importo = Importo_accessorio(b);
        if (importo != b.GetDouble("IMPORTO")) {
            b.ReplaceDouble("IMPORTO", importo);
            b.Commit();
        }
        // A price or discount typed: the net price against the cost (its
        // warnings are its own, the value stays).
        if (campo == u"PREZZO" || campo == u"SCONTO1" || campo == u"SCONTO2" || campo == u"SCONTOLIST") {
            Controllo_prezzo_minimo(Contratto().Tabella_di(QStringLiteral("ARTICOLI")), &m_acc->tab_cls,
                                    {.riga = Prezzo_della_riga(b), .numero_riga = int(recno)});
            // The price check is handed other tables and the line's price, so the buffer is put
            // back on this line before going on.
            b.Go(recno);
        }
        // Taken and cleared now and carried by value into the delayed call, so a later write
        // cannot find the flag of this one.
        const bool codice = std::exchange(m_acc->codice_preso, false);
        // Delayed until control is back in the event loop, so that the grid has finished writing
        // the cell before lines are added and the rows reloaded. With the form as context, the
        // call is dropped if the form is destroyed first.
        QTimer::singleShot(0, this, [this, recno, codice] {
            if (codice)
                Dopo_codice_accessorio(recno);
            DBG_CON->reload();
            // The lines may have changed in the meantime, so the record is tried against the count
            // before moving to it.
            if (recno <= Contratto().Buffer().RecCount())
                Contratto().Buffer().Go(recno);
            Mostra_riga_accessorio();
            // Comes last: the first article chosen has to be complete on its line before the
            // others are brought in from the clipboard as lines of their own.
            if (std::exchange(m_acc->scelta_multipla, false))
                Importa_accessori(Qt::Key_W);
        });
    };
    // Every change of a line (a cell, a line marked deleted) rebuilds the
    // running totals and the contract's.
    DBG_CON->Rimetti = [this](uint32_t) { Totali_accessori(); };

    // Leaving the lines drops the blank lines Enter appended and recomputes
    // the contract.
    const auto cambio = PC_DOCUMENTO->onChanging;
    // Wraps the handler already in place and asks it first; if that refuses the change of page,
    // nothing here is touched.
    PC_DOCUMENTO->onChanging = [this, cambio](QWidget *da, QWidget *a) {
        if (!cambio(da, a))
            return false;
        if (da == TS_CORPO && a != TS_CORPO) {
            // The order counts: blank lines go first so the totals do not run over them, and the
            // buttons and colours come back once the figures are right.
            Togli_righe_vuote();
            Totali_accessori();
            Uscita_accessori();
        }
        return true;
    };

    // The current line: description, revenue account, discounts, the
    // article's stock and production commitment, the line number.
    auto *pannello = new QGridLayout;
    pannello->setHorizontalSpacing(6);
    pannello->setVerticalSpacing(0);
    // Puts a caption and an empty label side by side. The object name matters more than it seems:
    // the panel and the totals find their labels by it, so a changed name leaves a figure silently
    // unshown.
    auto etichetta = [&](const char *nome, const char *didascalia, int r, int c, int larga = 1) {
        if (didascalia)
            pannello->addWidget(new QLabel(QString::fromUtf8(didascalia), TS_CORPO), r, c);
        auto *l = new QLabel(TS_CORPO);
        l->setObjectName(QString::fromLatin1(nome));
        pannello->addWidget(l, r, c + 1, 1, larga);
        return l;
    };
    etichetta("LB_D_DESCRIZIONE", "Descrizione :", 0, 0, 3);
    etichetta("LB_D_MERCI", "Codice Ricavi :", 0, 4, 3);
    etichetta("LB_D_SCONTI", "Sconti :", 1, 0);
    etichetta("LB_D_SCONTOMEDIO", "% Sconto Medio :", 1, 2);
    etichetta("LB_D_CLASCONTI", "Classe Sconto :", 1, 4);
    etichetta("LB_D_ELIMINATO", nullptr, 1, 6);
    etichetta("LB_D_GIACENZA", "Giacenza :", 2, 0);
    etichetta("LB_D_IMPE_PROD", "Impegnato Produzione :", 2, 2);
    etichetta("LB_D_RIGA", "N° riga :", 2, 4);
    pannello->setColumnStretch(7, 1);
    Pagina_corpo()->addLayout(pannello);

    auto *riga = new QHBoxLayout;
    riga->addStretch(1);
    // These three names are looked up again in Totali_accessori, which skips a label it does not
    // find.
    for (auto [nome, titolo] : {std::pair{"LB_D_VTOTALE", "Totale merci :"}, std::pair{"LB_D_VSPESE", "Totale spese :"},
                                std::pair{"LB_D_VTOTQTA", "Totale quantità :"}}) {
        riga->addWidget(new QLabel(QString::fromUtf8(titolo), TS_CORPO));
        auto *l = new QLabel(TS_CORPO);
        l->setObjectName(QString::fromLatin1(nome));
        l->setMinimumWidth(110);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        riga->addWidget(l);
    }
    Pagina_corpo()->addLayout(riga);
}

// Marks as deleted the lines with neither code nor description. A line whose PUNTA is not 0 is
// kept even when blank, because it is linked to a stored record.
void TFM_GESCON::Togli_righe_vuote()
{
    Tabella &b = Contratto().Buffer();
    if (!b.IsOpen() || Contratto().Chiuso())
        return;
    bool tolte = false;
    // Deleting only sets a mark, so the record numbers hold still and the loop can go forward over
    // all of them.
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (!b.IsDeleted() && b.GetInteger("PUNTA") == 0 && b.GetTrimString("ARTICOLO").isEmpty() &&
            b.GetTrimString("DESC").isEmpty()) {
            b.Delete();
            tolte = true;
        }
    }
    if (tolte)
        DBG_CON->reload();
}

// Recomputes the accessories, shows their three sums and then has the contract total itself.
// Called after each change of a line, on entering and on leaving the page.
void TFM_GESCON::Totali_accessori()
{
    Contratto_vendita &c = Contratto();
    if (!c.Buffer().IsOpen())
        return;
    // The recount walks the same buffer the grid is showing, so the current record is noted here
    // and restored after it, if it still exists.
    const uint32_t r = c.Buffer().RecNo();
    c.Ricalcola_accessori();
    if (r >= 1 && r <= c.Buffer().RecCount())
        c.Buffer().Go(r);
    auto mostra = [this](const char *nome, double v, int dec) {
        if (auto *l = findChild<QLabel *>(QString::fromLatin1(nome)))
            l->setText(Formatta_picture(v, {.picture = dec == 2 ? QStringLiteral("@ZE 999.999.999.999,99")
                                                                : QStringLiteral("@ZE 999999999,999"),
                                            .decimali = dec}));
    };
    mostra("LB_D_VTOTALE", c.Totale_merci_accessori(), 2);
    mostra("LB_D_VSPESE", c.Totale_spese_accessori(), 2);
    mostra("LB_D_VTOTQTA", c.Totale_quantita_accessori(), 3);
    // Last, so that the contract's total is built on accessory sums already brought up to date.
    Totali_contratto();
}

// Reads a setting from the first record of TAB_MAG, trimmed and in upper case. A closed or empty
// table gives an empty text, so tests for "S" fail and a test against "N" passes. It leaves
// TAB_MAG on record 1.
QString TFM_GESCON::Testo_impostazione(const char *campo)
{
    Tabella &tab_mag = Contratto().Tabella_di(QStringLiteral("TAB_MAG"));
    if (!tab_mag.IsOpen() || tab_mag.RecCount() == 0)
        return {};
    tab_mag.Go(1);
    return tab_mag.GetTrimString(campo).toUpper();
}

// Opens the tables in two steps, each at most once while its flag is up. Puo_entrare_corpo asks
// for both; with false only the first group is opened.
bool TFM_GESCON::Apri_tabelle_accessori(bool anche_righe)
{
    Accessori &a = *m_acc;
    // The form's own, at show; those only the lines use, at their first entry.
    if (!a.aperti) {
        // On failure the flag stays down, so the next call tries the same group again.
        if (!Apri_archivi(false, {&a.artcata, &a.listini, &a.condvend, &a.condgru, &a.tab_agg, &a.tab_cls, &a.artnote},
                          {}, a.catalogo, true))
            return false;
        a.aperti = true;
        // Closing the tables and lowering the flag go together; otherwise a later call would take
        // closed tables for open ones.
        Alla_chiusura(DBG_CON, [st = m_acc.get()] {
            for (Tabella *t : {&st->artcata, &st->listini, &st->condvend, &st->condgru, &st->tab_agg, &st->tab_cls,
                               &st->artnote, &st->catalogo})
                t->Close();
            st->aperti = false;
        });
    }
    if (!anche_righe || a.aperti_righe)
        return true;
    if (!Apri_archivi(false, {&a.clidesti, &a.agenti, &a.fasceor, &a.fascepr, &a.artagg}, {}, a.catalogo, true))
        return false;
    a.aperti_righe = true;
    Alla_chiusura(DBG_CON, [st = m_acc.get()] {
        for (Tabella *t : {&st->clidesti, &st->agenti, &st->fasceor, &st->fascepr, &st->artagg})
            t->Close();
        st->aperti_righe = false;
    });
    return true;
}

// Decides whether the lines may be entered and, if so, prepares everything they need: tables,
// grid, columns and totals. A false answer leaves the grid as it was.
bool TFM_GESCON::Puo_entrare_corpo()
{
    const int causale = Stringa_in_intero(AE_CODCAUSA->text());
    // It is not enough that a cause is typed: it must be the one recorded in the save state, and
    // the buffer must be open. A code typed but not yet taken up sends the user back to the field.
    if (causale == 0 || causale != Stato_salvataggio().causale || !Contratto().Buffer().IsOpen()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare la causale prima di accedere agli Accessori"));
        Mostra_pagina(QStringLiteral("dxTS_DATI"));
        AE_CODCAUSA->setFocus();
        return false;
    }
    if (!Apri_tabelle_accessori(true))
        return false;
    // Attached only when the grid is on another table, so coming back to the page does not attach
    // the same buffer again.
    if (DBG_CON->table() != &Contratto().Buffer())
        DBG_CON->attachTable(&Contratto().Buffer());
    // Colours and sizes only where the warehouse keeps them.
    const bool colori = Testo_impostazione("COLORI") == u"S", taglie = Testo_impostazione("TAGLIE") == u"S";
    DBG_CON->setColumnHidden(cCOLORE, !colori);
    DBG_CON->setColumnHidden(cTAGLIA, !taglie);
    if (ui::GridModel *g = DBG_CON->gridModel()) {
        // The pick lists of colours and sizes from the deposits' names.
        Tabella &dep = Contratto().Tabella_di(QStringLiteral("TAB_DEP"));
        // Read again at each entry, so that names changed since the last one reach the pick lists.
        dep.Refresh();
        g->columns()[cCOLORE].pickItems = colori ? Voci_colori_taglie(dep, "DESCOL") : QStringList();
        g->columns()[cTAGLIA].pickItems = taglie ? Voci_colori_taglie(dep, "DESTAG") : QStringList();
    }
    Totali_accessori();
    Entrata_accessori();
    return true;
}

// Fills a line from an article or a miscellaneous code. Everything that can fail, the search and
// the pricing, is done before the first write, so a false answer leaves the line as it was. On
// success codice comes back as the pricing gave it, trimmed and in upper case.
bool TFM_GESCON::Riempi_accessorio(uint32_t recno, const QString &tipo, QString &codice)
{
    Contratto_vendita &c = Contratto();
    Tabella &b = c.Buffer();
    Accessori &a = *m_acc;
    Tabella &articoli = c.Tabella_di(QStringLiteral("ARTICOLI")), &artvar = c.Tabella_di(QStringLiteral("ARTVAR")),
            &clienti = c.Tabella_di(QStringLiteral("CLIENTI")), &tab_mag = c.Tabella_di(QStringLiteral("TAB_MAG")),
            &gruppi = c.Tabella_di(QStringLiteral("GRUPPI"));
    Prezzi_ordine prezzi({articoli, a.listini, c.Tabella_di(QStringLiteral("MEZZI")), artvar, clienti, a.clidesti,
                          a.agenti, a.condvend, a.condgru, a.tab_cls, a.fasceor, a.fascepr,
                          c.Tabella_di(QStringLiteral("TAB_IVA")), tab_mag});
    Contesto_prezzi &k = prezzi.contesto;
    k.mmcc = Stringa_in_intero(AE_MMCC->text());
    k.ssss = Stringa_in_intero(AE_SSSS->text());
    clienti.Refresh();
    // The customer is taken by record number from the save state; the revenue account fallback
    // below uses the same number and checks it against the table.
    k.record_cliente = Stato_salvataggio().record_cliente;
    // The combo counts from 0 and the lists from 1, so the first item is list 1. With nothing
    // selected, -1 becomes 0 and falls back to list 1, like anything above 30.
    k.listino = CB_LISTINO->currentIndex() + 1;
    if (k.listino < 1 || k.listino > 30)
        k.listino = 1;
    k.iva_cliente = Testo(QStringLiteral("ED_IVA_AGE")).trimmed();
    k.usati_esclusi = false;
    k.prezzo_minimo = false;
    k.domande = false;
    k.avviso_differenza = false;
    const QString cercato = codice.trimmed().toUpper();
    Prezzo_riga p;
    int mmcc = 0, ssss = 0;
    if (tipo == u"V") {
        artvar.SetOrder(1);
        // The key is brought to exactly 20 characters, padded or cut, before the search. An empty
        // code is refused beforehand, without a search.
        if (cercato.isEmpty() || !artvar.Seek(cercato.leftJustified(20, u' ', true))) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice inesistente"));
            return false;
        }
        prezzi.Vario(p);
        // A miscellaneous code brings its own account as it stands; the fallbacks further down are
        // for articles only.
        mmcc = artvar.GetInteger("MMCC_RICAV");
        ssss = artvar.GetInteger("SSSS_RICAV");
    } else {
        articoli.SetOrder(1);
        if (cercato.isEmpty() || !articoli.Seek(cercato.leftJustified(20, u' ', true))) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Articolo inesistente"));
            return false;
        }
        if (!prezzi.Articolo(false, p))
            return false;
        // Revenue account: the article's, else the customer's, else the
        // warehouse's sales account.
        mmcc = articoli.GetInteger("MMCC_RICAV");
        ssss = articoli.GetInteger("SSSS_RICAV");
        // An account counts only if both halves are there, and the pair is replaced as a whole: an
        // article with 70 and 0 takes both numbers from the customer, never a mix of the two.
        if ((mmcc == 0 || ssss == 0) && k.record_cliente > 0 && k.record_cliente <= clienti.RecCount()) {
            clienti.Go(k.record_cliente);
            mmcc = clienti.GetInteger("MMCC_RICAV");
            ssss = clienti.GetInteger("SSSS_RICAV");
        }
        if ((mmcc == 0 || ssss == 0) && tab_mag.RecCount() > 0) {
            tab_mag.Go(1);
            mmcc = tab_mag.GetInteger("MMCC_VEND");
            ssss = tab_mag.GetInteger("SSSS_VEND");
        }
        // After the last fallback a half account is emptied, so the line carries either a full
        // account or none.
        if (mmcc == 0 || ssss == 0)
            mmcc = ssss = 0;
    }
    // Stays 0 when the item has no group or the group is not found, which marks the line as not
    // linked to one.
    uint32_t recgru = 0;
    if (!p.gruppo.trimmed().isEmpty() && gruppi.IsOpen()) {
        gruppi.SetOrder(1);
        if (gruppi.Seek(p.gruppo.trimmed().toUpper().leftJustified(10, u' ', true)))
            recgru = gruppi.RecNo();
    }
    // A new code starts the line afresh, its quantity too.
    b.Go(recno);
    for (const char *f : {"ARTICOLO", "DESC", "UM", "IVA", "GRUPPO", "TIPO"})
        b.ReplaceString(f, QString());
    // Clearing the figures first matters because not all are written again below: the quantity
    // stays 0 until it is typed, and an amount-only code leaves its price at 0.
    for (const char *f : {"QTA", "PREZZO", "IMPORTO", "SCONTO1", "SCONTO2", "SCONTOLIST", "MMCC_MERCI", "SSSS_MERCI",
                          "COLORE", "TAGLIA", "RECART", "RECGRU", "TIPOCODICE", "TIPOINP", "SELEZIONA"})
        b.ReplaceDouble(f, 0);
    codice = p.codice.trimmed().toUpper();
    b.ReplaceString("ARTICOLO", codice);
    b.ReplaceString("DESC", p.descrizione);
    b.ReplaceString("IVA", p.iva.trimmed().toUpper());
    b.ReplaceString("TIPO", tipo);
    // The unit is left blank on amount-only miscellaneous codes, where Cella_modificabile keeps
    // its cell closed.
    if (tipo != u"V" || p.tipocodice == 0 || p.tipoinp == 0)
        b.ReplaceString("UM", p.um.trimmed().toUpper());
    // On an amount-only code the price stands in for a missing amount: amount 0 and price 50 put
    // 50 in IMPORTO and leave PREZZO at 0.
    if (tipo == u"V" && p.tipocodice == 1 && p.tipoinp == 1)
        b.ReplaceDouble("IMPORTO", p.importo != 0 ? p.importo : p.prezzo);
    else
        b.ReplaceDouble("PREZZO", p.prezzo);
    b.ReplaceDouble("SCONTO1", p.sconto1);
    b.ReplaceDouble("SCONTO2", p.sconto2);
    b.ReplaceDouble("SCONTOLIST", p.scontolist);
    b.ReplaceDouble("MMCC_MERCI", mmcc);
    b.ReplaceDouble("SSSS_MERCI", ssss);
    b.ReplaceString("GRUPPO", p.gruppo.trimmed().toUpper());
    // A record number whose table depends on the kind: ARTICOLI for "A", ARTVAR for "V". Readers
    // have to look at TIPO before using it.
    b.ReplaceDouble("RECART", p.recart);
    b.ReplaceDouble("RECGRU", recgru);
    b.ReplaceDouble("TIPOCODICE", p.tipocodice);
    b.ReplaceDouble("TIPOINP", p.tipoinp);
    b.Commit();
    return true;
}

// The tables of the lines first, then the contract's: the single lookup handed to the shared price
// list and catalogue calls.
Tabella &TFM_GESCON::Tabella_accessori(const QString &nome)
{
    if (Tabella *t = m_acc->per_nome(nome))
        return *t;
    return Contratto().Tabella_di(nome);
}

// Brings the state back to that of a new contract. Buttons still hidden from the lines are given
// back here, in case the page was not left through Uscita_accessori.
void TFM_GESCON::Azzera_accessori()
{
    Accessori &a = *m_acc;
    // The buttons back before the reset sets them for a new contract.
    for (auto [b, visibile] : a.pulsanti)
        b->setVisible(visibile);
    a.pulsanti.clear();
    a.info_riga = false;
    a.note_articolo = true;
    a.codice_preso = a.scelta_multipla = false;
    // The search mode chosen by a click lasts only until this point, where the CAR_CODI setting
    // takes over again; an empty or odd value gives 1.
    const int modo = Stringa_in_intero(Testo_impostazione("CAR_CODI"));
    a.modo_ricerca = modo >= 1 && modo <= 4 ? modo : 1;
    if (ui::GridModel *g = DBG_CON->gridModel()) {
        g->columns()[cARTICOLO].caption = a.modo_ricerca == 2   ? QStringLiteral("Articolo/Fornitore")
                                          : a.modo_ricerca == 3 ? QStringLiteral("Articolo/Ean")
                                                                : QStringLiteral("Articolo");
        // The caption was changed directly in the model's column, so the header has to be told to
        // draw it again.
        emit g->headerDataChanged(Qt::Horizontal, cARTICOLO, cARTICOLO);
    }
}

// The grid entered: the save and browse buttons hidden, the band and the
// status bar telling the way back, the line panel on.
void TFM_GESCON::Entrata_accessori()
{
    Accessori &a = *m_acc;
    a.pulsanti.clear();
    for (QWidget *b :
         {static_cast<QWidget *>(TB_CONF), static_cast<QWidget *>(TB_ELIMINA), static_cast<QWidget *>(TB_ATTIVASTAMPA),
          static_cast<QWidget *>(TB_FATTURA), static_cast<QWidget *>(TB_CONFMOD), static_cast<QWidget *>(TB_STAMPA),
          static_cast<QWidget *>(TB_PREV), static_cast<QWidget *>(TB_NEXT)}) {
        // Noted before hiding, and relative to the form, so that a button already hidden for its
        // own reasons is not brought up by Uscita_accessori.
        a.pulsanti.emplace_back(b, b->isVisibleTo(this));
        b->setVisible(false);
    }
    std::vector<ui::GridBand> bande = DBG_CON->bands();
    if (bande.size() > 1)
        bande[1].caption = Banda_accessori;
    DBG_CON->setBands(std::move(bande));
    DBG_CON->setBandStyle(Blu_marina, Qt::white, true);
    DBG_CON->currentCellColor = Verde_soldi;
    SB_INFO->setPanelText(0, Testo_stato());
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
    // A closed contract's lines are shown, never changed.
    DBG_CON->appendRows = !Contratto().Chiuso() && !Contratto().Sola_lettura();
    // Raised before moving to the first line, as the panel ignores every call while it is down.
    a.info_riga = true;
    // The first line, on its start column.
    if (DBG_CON->rowCount() > 0)
        DBG_CON->goToLineStart(0);
    Mostra_riga_accessorio();
}

// Undoes what Entrata_accessori did. The list of buttons is emptied once used, so Azzera_accessori
// does not put back old visibilities later.
void TFM_GESCON::Uscita_accessori()
{
    Accessori &a = *m_acc;
    a.info_riga = false;
    for (auto [b, visibile] : a.pulsanti)
        b->setVisible(visibile);
    a.pulsanti.clear();
    std::vector<ui::GridBand> bande = DBG_CON->bands();
    if (bande.size() > 1)
        bande[1].caption = Banda_contratto;
    DBG_CON->setBands(std::move(bande));
    DBG_CON->setBandStyle(Verde_soldi, Qt::black, false);
    DBG_CON->currentCellColor = QColor();
    SB_INFO->setPanelText(1, QStringLiteral(" Premere F9 per passare alla pagina degli Accessori"));
}

// The keys of the grid at rest; true when consumed.
bool TFM_GESCON::Tasto_accessori(QKeyEvent *e)
{
    const int k = e->key();
    // The keypad mark is dropped so that a key pressed there counts as one without modifiers; the
    // test for Ctrl and the keypad's 0 reads the event again.
    const Qt::KeyboardModifiers mod = e->modifiers() & ~Qt::KeypadModifier;
    const bool ctrl = mod == Qt::ControlModifier, nessuno = mod == Qt::NoModifier;
    const bool tasto_f = k >= Qt::Key_F1 && k <= Qt::Key_F12;
    // Before the test on the open editor, so that F10 and a plain Insert are swallowed even while
    // a cell is being typed.
    if (k == Qt::Key_F10 || (k == Qt::Key_Insert && nessuno))
        return true;
    // While a cell is open, all other keys are left to its editor.
    if (DBG_CON->editorOpen())
        return false;
    Contratto_vendita &c = Contratto();
    if (c.Chiuso() || c.Sola_lettura() || !c.Buffer().IsOpen()) {
        // Only F9 acts: nothing is inserted, marked, removed or imported.
        const bool dati = k == Qt::Key_Insert || k == Qt::Key_Delete ||
                          (ctrl && k == Qt::Key_0 && (e->modifiers() & Qt::KeypadModifier));
        // Keys that would change lines, Ctrl with a letter and the function keys are consumed
        // without effect. A plain F9 and keys such as the arrows give false and go on their way.
        return dati || (ctrl && k >= Qt::Key_A && k <= Qt::Key_Z) || (tasto_f && !(k == Qt::Key_F9 && nessuno));
    }
    if (nessuno && k == Qt::Key_F4) {
        TB_PULIZIA->click();
        return true;
    }
    if ((nessuno && (k == Qt::Key_F2 || k == Qt::Key_F5 || k == Qt::Key_F6)) || (ctrl && tasto_f))
        return true;
    // Each Ctrl and letter is consumed, including those Comando_accessori has no case for.
    if (ctrl && k >= Qt::Key_A && k <= Qt::Key_Z) {
        Comando_accessori(k);
        return true;
    }
    return false;
}

// Runs the Ctrl commands, from the keyboard or, for Ctrl+L, from the button of the price cell. The
// button works with the editor open, which Tasto_accessori would have stopped.
void TFM_GESCON::Comando_accessori(int tasto)
{
    Contratto_vendita &c = Contratto();
    Tabella &b = c.Buffer();
    const uint32_t r = DBG_CON->currentRecNo();
    const bool riga = DBG_CON->rowCount() > 0 && r >= 1 && r <= b.RecCount();
    const auto tabella = [this](const QString &nome) -> Tabella & { return Tabella_accessori(nome); };
    if (riga)
        b.Go(r);
    // A line both present and neither deleted nor eliminated: the commands that write a price or
    // replace an article need one.
    const bool viva = riga && !b.IsDeleted() && b.GetInteger("ELIMINATO") != 1;
    switch (tasto) {
    case Qt::Key_L:
        if (viva) {
            Listini_riga_documento l;
            l.buffer = &b;
            l.tabella = tabella;
            l.agenti = false;
            l.mmcc = Stringa_in_intero(AE_MMCC->text());
            l.ssss = Stringa_in_intero(AE_SSSS->text());
            // From the price cell's button: the price being typed.
            const bool in_cella = DBG_CON->editorOpen() && DBG_CON->focusedColumn() == cPREZZO;
            // The editor's text may carry dots between the thousands; they are removed before the
            // conversion, so "1.234,50" is read from "1234,50".
            l.prezzo = in_cella ? Stringa_in_numero(DBG_CON->editorText().remove(u'.')) : b.GetDouble("PREZZO");
            l.provvigione = false;
            l.importo_dettaglio = [](char) {};
            if (Prezzo_da_listini_riga(l)) {
                // The editor closed without its text: the cell shows the
                // price written.
                if (DBG_CON->editorOpen())
                    DBG_CON->cancelEditor();
                // The price is in the buffer by now. The line's amount comes first, then the
                // totals that add it up, then the reload, after which the buffer returns to the
                // line for the panel.
                b.Go(r);
                Ricalcola_accessorio(r);
                Totali_accessori();
                DBG_CON->reload();
                b.Go(r);
                Mostra_riga_accessorio();
            }
        }
        return;
    case Qt::Key_K:
        Articolo_catalogo_in_riga(tabella, DBG_CON, QStringLiteral("DBG_CONARTICOLO"));
        return;
    case Qt::Key_A:
        if (viva && b.GetTrimString("TIPO").toUpper() == u"A") {
            QString codice = b.GetTrimString("ARTICOLO").toUpper();
            int listino = CB_LISTINO->currentIndex() + 1;
            if (listino < 1 || listino > 30)
                listino = 1;
            // The code goes in as the current article and comes back as the one chosen. It is then
            // given to the article cell instead of being written in the buffer here.
            if (Apri_lista_alternativi({.articoli = &c.Tabella_di(QStringLiteral("ARTICOLI")),
                                        .listini = &m_acc->listini,
                                        .tab_cls = &m_acc->tab_cls,
                                        .listino = listino},
                                       codice) > 0 &&
                !codice.trimmed().isEmpty())
                DBG_CON->Codice_in_cella(QStringLiteral("DBG_CONARTICOLO"), codice.trimmed());
        }
        return;
    case Qt::Key_I:
    case Qt::Key_W:
        Importa_accessori(tasto);
        return;
    case Qt::Key_Q:
        Esporta_accessori();
        return;
    case Qt::Key_S:
    case Qt::Key_T:
    case Qt::Key_E: {
        Tasti_righe_documento t;
        t.griglia = DBG_CON;
        t.buffer = &b;
        t.stato = SB_INFO;
        t.tipo_lavagna = QString();
        t.riferimento = AE_NUMERO->text().trimmed() + QStringLiteral(" ") + ED_CLIENTE->text().trimmed();
        // Lets the shared command switch the line panel off and on again; the panel is drawn
        // afresh when it comes back.
        t.pannello = [this](bool acceso) {
            m_acc->info_riga = acceso;
            if (acceso)
                Mostra_riga_accessorio();
        };
        Tasto_ctrl_righe(tasto, t);
        return;
    }
    default:
        return; // no other Ctrl key acts here
    }
}

// The revenue account of a ".1", ".2" or ".5" line (0 and 0 for others).
void TFM_GESCON::Conto_speciale_accessorio(const QString &speciale, int &mmcc, int &ssss)
{
    Tabella &tab_mag = Contratto().Tabella_di(QStringLiteral("TAB_MAG"));
    Tabella &agg = m_acc->tab_agg;
    // Zeroed first, so that a closed or empty settings table, or any other kind of line, leaves no
    // account instead of the caller's old values.
    mmcc = ssss = 0;
    if ((speciale == u".1" || speciale == u".5") && agg.IsOpen()) {
        agg.Refresh();
        if (agg.RecCount() == 0)
            return;
        agg.Go(1);
        mmcc = agg.GetInteger(speciale == u".1" ? "TA_MCSPEVA" : "TA_MCSPALT");
        ssss = agg.GetInteger(speciale == u".1" ? "TA_SSSPEVA" : "TA_SSSPALT");
    } else if (speciale == u".2" && tab_mag.RecCount() > 0) {
        tab_mag.Go(1);
        mmcc = tab_mag.GetInteger("MMCC_VEN2");
        ssss = tab_mag.GetInteger("SSSS_VEN2");
    }
}

// Ctrl+I (a board) and Ctrl+W (the clipboard, also the further articles of
// a multiple choice): the rows become accessory lines through the one
// import of _LAVDET; the clipboard's articles are priced as typed codes.
void TFM_GESCON::Importa_accessori(int tasto)
{
    Contratto_vendita &c = Contratto();
    Tabella &b = c.Buffer(), &articoli = c.Tabella_di(QStringLiteral("ARTICOLI"));
    const bool appunti = tasto != Qt::Key_I;
    Avanzamento_barra avanzamento(SB_INFO);
    if (appunti) {
        Clessidra cursore;
        Tabella lavdet(QStringLiteral("_LAVDET"));
        const bool pronte = Importa_articoli_terminale({.sorgente = 1,
                                                        .articoli = &articoli,
                                                        .lavdet = &lavdet,
                                                        .avanzamento = &avanzamento,
                                                        .codice_quantita = true});
        // Closed as soon as it is filled: it was needed here only to receive the rows, and the
        // import below is not given it.
        lavdet.Close();
        if (!pronte)
            return;
    } else if (!Righe_lavagna_pronte(0, articoli, &m_acc->artagg, &avanzamento)) {
        return;
    }
    Documento_lavagna d{b, articoli, c.Tabella_di(QStringLiteral("ARTVAR")), c.Tabella_di(QStringLiteral("TAB_IVA")),
                        c.Tabella_di(QStringLiteral("TAB_MAG"))};
    // Each imported article goes through Riempi_accessorio, like a typed code; a row without a
    // kind is taken as an article. The code is a local copy because the filling changes it.
    d.dati_articolo = [this, &b] {
        QString codice = b.GetTrimString("ARTICOLO");
        QString tipo = b.GetTrimString("TIPO").toUpper();
        return Riempi_accessorio(b.RecNo(), tipo.isEmpty() ? QStringLiteral("A") : tipo, codice);
    };
    d.importo_dettaglio = [](char) {};
    // Gives imported special lines the same account as those typed by hand in
    // Controlla_accessorio.
    d.completa_spesa = [this, &b](const QString &speciale) {
        int mmcc = 0, ssss = 0;
        Conto_speciale_accessorio(speciale, mmcc, ssss);
        b.ReplaceLong("MMCC_MERCI", mmcc);
        b.ReplaceLong("SSSS_MERCI", ssss);
    };
    d.dati_nei_totali = false;
    d.confezioni = false;
    d.decimali_prezzo = 2;
    d.togli_zeri_prezzo = false;
    d.solo_marca_xx = true;
    d.iva_righe_invariata = true;
    d.um_iva_articolo = true;
    d.codice_esatto = true;
    // The clipboard's articles keep the contract's own price and description.
    d.novalori = d.marche_sempre = appunti;
    // The grid stays on its table and on its current line.
    m_acc->note_articolo = false;
    Importa_lavagna_documento(d);
    // Amounts are computed once all lines are in, over the whole buffer, since existing lines are
    // simply found unchanged. The totals further down need them done.
    for (uint32_t r = 1; r <= b.RecCount(); ++r)
        Ricalcola_accessorio(r);
    m_acc->note_articolo = true;
    DBG_CON->reload();
    Totali_accessori();
    Mostra_riga_accessorio();
}

// Ctrl+Q: the selected article lines to the clipboard as "code TAB
// quantity" with the code as it stands.
void TFM_GESCON::Esporta_accessori()
{
    Copia_righe_negli_appunti(Contratto().Buffer(), false);
    DBG_CON->reload();
}

// The line's amount as the running totals take it, written when it moved.
void TFM_GESCON::Ricalcola_accessorio(uint32_t recno)
{
    // Leaves the buffer on the line. Record 0, a number past the end and deleted lines are passed
    // over, so callers can loop without checks of their own.
    Tabella &b = Contratto().Buffer();
    if (recno == 0 || recno > b.RecCount())
        return;
    b.Go(recno);
    if (b.IsDeleted())
        return;
    const double importo = Importo_accessorio(b);
    if (importo != b.GetDouble("IMPORTO")) {
        b.ReplaceDouble("IMPORTO", importo);
        b.Commit();
    }
}

void TFM_GESCON::Mostra_riga_accessorio()
{
    auto *impe = findChild<QLabel *>(QStringLiteral("LB_D_IMPE_PROD"));
    // Also covers calls that come before the state or the labels exist.
    if (!m_acc || !m_acc->info_riga || !impe)
        return;
    const Etichette_pannello_riga e = Etichette_pannello_riga_di(this);
    Contratto_vendita &c = Contratto();
    // Until the grid is attached to this buffer its current record number means nothing here, so
    // the panel is emptied.
    if (!c.Buffer().IsOpen() || DBG_CON->table() != &c.Buffer()) {
        Pulisci_pannello_riga(e);
        impe->clear();
        return;
    }
    Tabella &b = c.Buffer(), &articoli = c.Tabella_di(QStringLiteral("ARTICOLI"));
    articoli.Refresh();
    Riga_pannello p;
    p.buffer = &b;
    p.record = DBG_CON->rowCount() > 0 ? DBG_CON->currentRecNo() : 0;
    p.articoli = &articoli;
    p.conto = true;
    // The shared panel writes first and the contract's own figures go over it; in the other order
    // they would be lost.
    Mostra_pannello_riga(e, p);
    impe->clear();
    if (p.record < 1 || p.record > b.RecCount())
        return;
    // The contract's own figures: quantities with three decimals, the
    // discounts each with two and "/" after the first two.
    const uint32_t prima = b.RecNo();
    b.Go(p.record);
    const auto quantita = [](double v) {
        return Formatta_picture(v, {.picture = QStringLiteral("@ZE 999999999,999"), .decimali = 3}).trimmed();
    };
    const auto due = [](double v) { return Arrotonda_testo(2, v).replace(u'.', u','); };
    const double s1 = b.GetDouble("SCONTO1"), s2 = b.GetDouble("SCONTO2"), sl = b.GetDouble("SCONTOLIST");
    // Discounts of 10, 5 and 2,5 read "10,00/5,00/2,50"; a first discount alone reads "10,00/".
    QString sconti;
    if (s1 > 0)
        sconti += due(s1) + u'/';
    if (s2 > 0)
        sconti += due(s2) + u'/';
    if (sl > 0)
        sconti += due(sl);
    if (e.sconti)
        e.sconti->setText(sconti);
    const double medio = Sconto_equivalente(s1, s2, sl);
    if (e.scontomedio)
        e.scontomedio->setText(medio > 0 ? due(medio) : QString());
    // Emptied before the test, so a miscellaneous line does not keep a stock figure from the
    // shared panel.
    if (e.giacenza)
        e.giacenza->clear();
    const int recart = b.GetInteger("RECART");
    // The kind is checked before the number is used: on a "V" line RECART points into ARTVAR, and
    // the same number in ARTICOLI would be an unrelated article.
    if (b.GetTrimString("TIPO").toUpper() == u"A" && recart > 0 && uint32_t(recart) <= articoli.RecCount()) {
        articoli.Go(uint32_t(recart));
        if (e.giacenza)
            e.giacenza->setText(quantita(articoli.GetDouble("GIACENZA")));
        impe->setText(quantita(articoli.GetDouble("IMPE_PROD")));
    }
    // The panel is drawn from the middle of other work, such as a change of row, so the buffer is
    // left where it was found.
    if (prima >= 1 && prima <= b.RecCount())
        b.Go(prima);
}

// Sets up the articles list for a typed text: order 1 seeks a code in the chosen search mode,
// order 2 a description, for which the list is always shown.
Parametri_lista_articoli TFM_GESCON::Ricerca_accessori(const QString &testo, int ordine)
{
    Parametri_lista_articoli p;
    p.codice = testo.trimmed().toUpper();
    p.ordine = ordine;
    if (ordine == 1) {
        const int modo = m_acc->modo_ricerca;
        p.tipo_chiave = modo == 2 || modo == 3 || modo == 4 ? modo : 0;
        p.caratteri = Testo_impostazione("GRUUSATI");
        p.sostituti = Testo_impostazione("DECIMALI") == u"S";
    } else {
        p.mostra_sempre = true;
    }
    p.listini = &m_acc->listini;
    p.tab_cls = &m_acc->tab_cls;
    p.listino = CB_LISTINO->currentIndex() + 1;
    if (p.listino < 1 || p.listino > 30)
        p.listino = 1;
    // Allows several articles to be marked; the callers tell such a choice by the negative sign of
    // the result.
    p.scelta_multipla = true;
    return p;
}

// A typed code that is not special: a miscellaneous code found silently on
// a "V" line, an article found by the search mode of the code column or
// chosen in the articles list; the line filled from it.
bool TFM_GESCON::Codice_accessorio(uint32_t recno, QString &testo)
{
    Contratto_vendita &c = Contratto();
    Tabella &b = c.Buffer();
    b.Go(recno);
    QString tipo = b.GetTrimString("TIPO").toUpper();
    // A line without a kind is treated as an article, here as in the search by description and in
    // the import.
    if (tipo.isEmpty())
        tipo = QStringLiteral("A");
    const QString cercato = testo.trimmed().toUpper();
    if (cercato.isEmpty())
        return false;
    QString codice;
    bool multipla = false;
    if (tipo == u"V") {
        Articolo_vario_cercato v{.codice = cercato, .artvar = &c.Tabella_di(QStringLiteral("ARTVAR"))};
        const int trovato = Cerca_articolo_vario(v);
        b.Go(recno);
        if (trovato <= 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice inesistente : ") + cercato);
            return false;
        }
        codice = v.codice_trovato;
    } else {
        Tabella &articoli = c.Tabella_di(QStringLiteral("ARTICOLI"));
        // The result is a record number with a sign: 0 for no choice, 57 for one article, -57 for
        // record 57 with further articles waiting on the clipboard.
        const int scelto = Apri_lista_articoli(articoli, Ricerca_accessori(cercato, 1));
        b.Go(recno);
        if (scelto == 0)
            return false;
        articoli.Go(uint32_t(std::abs(scelto)));
        codice = articoli.GetTrimString("CODICE").toUpper();
        multipla = scelto < 0;
    }
    if (!Riempi_accessorio(recno, tipo, codice))
        return false;
    // The cell takes the full code found, not the text typed. The two flags are raised only after
    // the filling succeeded, for Dopo_scrittura to pick up.
    testo = codice;
    m_acc->codice_preso = true;
    m_acc->scelta_multipla = multipla;
    return true;
}

// The description of a line: on an empty special line the comment list; on
// a line without code the article or miscellaneous code of that text.
bool TFM_GESCON::Descrizione_accessorio(uint32_t recno, QString &testo)
{
    Contratto_vendita &c = Contratto();
    Tabella &b = c.Buffer();
    b.Go(recno);
    const Riga_accessorio r = Leggi_riga(b);
    const bool speciale = r.speciale == u".1" || r.speciale == u".2" || r.speciale == u".3" || r.speciale == u".5";
    // Only an empty description opens the comment list; a text typed on a special line is kept as
    // it is by the test further down.
    if (speciale && testo.trimmed().isEmpty()) {
        Parametri_lista_commenti k{.codice = r.speciale};
        const bool scelto = Apri_lista_commenti(k);
        b.Go(recno);
        if (!scelto)
            return false;
        testo = k.desc;
        QString iva = r.speciale == u".3" ? QString() : k.aliquota.trimmed().toUpper();
        const QString agevolata = Testo(QStringLiteral("ED_IVA_AGE")).trimmed().toUpper();
        // The customer's reduced VAT code replaces the comment's only when that one has a rate
        // above zero, so an exempt comment keeps its own code.
        if (!iva.isEmpty() && !agevolata.isEmpty() && Aliquota_iva(c.Tabella_di(QStringLiteral("TAB_IVA")), iva) > 0)
            iva = agevolata;
        b.Go(recno);
        b.ReplaceString("IVA", iva);
        // Each kind keeps only its own figures: ".2" quantity and price, ".1" and ".5" the amount.
        // The others are set to 0, so nothing is left over from an earlier comment.
        b.ReplaceDouble("QTA", r.speciale == u".2" && k.qta > 0 ? k.qta : 0);
        b.ReplaceDouble("PREZZO", r.speciale == u".2" ? k.prezzo : 0);
        b.ReplaceDouble("IMPORTO", r.speciale == u".1" || r.speciale == u".5" ? k.importo : 0);
        if (r.speciale != u".3") {
            // As elsewhere, the account is taken whole or not at all. On a ".3" line it is not
            // touched.
            const bool conto = k.mmcc_merci >= 1 && k.ssss_merci >= 1;
            b.ReplaceDouble("MMCC_MERCI", conto ? k.mmcc_merci : 0);
            b.ReplaceDouble("SSSS_MERCI", conto ? k.ssss_merci : 0);
        }
        b.Commit();
        return true;
    }
    // A line that already has a code keeps whatever description is typed, and an empty text is
    // accepted without a search.
    if (!b.GetTrimString("ARTICOLO").isEmpty() || testo.trimmed().isEmpty())
        return true;
    QString tipo = r.tipo.isEmpty() ? QStringLiteral("A") : r.tipo;
    QString codice;
    bool multipla = false;
    if (tipo == u"V") {
        Articolo_vario_cercato v{
            .codice = testo.trimmed().toUpper(), .ordine = 2, .artvar = &c.Tabella_di(QStringLiteral("ARTVAR"))};
        if (Cerca_articolo_vario(v) > 0)
            codice = v.codice_trovato;
    } else {
        Tabella &articoli = c.Tabella_di(QStringLiteral("ARTICOLI"));
        const int scelto = Apri_lista_articoli(articoli, Ricerca_accessori(testo, 2));
        if (scelto != 0) {
            articoli.Go(uint32_t(std::abs(scelto)));
            codice = articoli.GetTrimString("CODICE").toUpper();
            multipla = scelto < 0;
        }
    }
    b.Go(recno);
    // On a line without a code the text is a search and not a free description, so it is refused
    // when no item comes of it.
    if (codice.isEmpty() || !Riempi_accessorio(recno, tipo, codice))
        return false;
    b.Go(recno);
    // The typed fragment is replaced by the description just written, or the cell would store the
    // fragment over it.
    testo = b.GetTrimString("DESC");
    m_acc->codice_preso = true;
    m_acc->scelta_multipla = multipla;
    return true;
}

// The revenue sub-account: found with the line's group in the chart of
// accounts, else chosen in its list (a group is refused and the list opens
// again); the list closed without a choice empties the account.
bool TFM_GESCON::Conto_accessorio(uint32_t recno, QString &testo)
{
    Contratto_vendita &c = Contratto();
    Tabella &b = c.Buffer(), &piacon = c.Tabella_di(QStringLiteral("PIACON"));
    b.Go(recno);
    const int mmcc = b.GetInteger("MMCC_MERCI"), ssss = Stringa_in_intero(testo.trimmed());
    // The chart of accounts is sought by one key of both numbers, each brought to four places.
    const QString chiave = Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4);
    piacon.Refresh();
    piacon.SetOrder(1);
    // A missing half skips the search and goes straight to the list.
    bool trovato = mmcc != 0 && ssss != 0 && piacon.Seek(chiave);
    if (!trovato)
        trovato = Scegli_conto_piano(piacon, mmcc, ssss, QStringLiteral("Selezionare il codice contabile"), true);
    // Both ways of finding leave the chart on the chosen record, so the two numbers are read from
    // there.
    const int nuovo_mmcc = trovato ? piacon.GetInteger("PC_MMCC") : 0,
              nuovo_ssss = trovato ? piacon.GetInteger("PC_SSSS") : 0;
    b.Go(recno);
    // The group is written too, since the account picked in the list may belong to another group
    // than the line had.
    b.ReplaceDouble("MMCC_MERCI", nuovo_mmcc);
    b.ReplaceDouble("SSSS_MERCI", nuovo_ssss);
    b.Commit();
    testo = nuovo_ssss != 0 ? QString::number(nuovo_ssss) : QString();
    return true;
}

// After a code filled the grid's last line: the miscellaneous code's
// additional descriptions, after the question, or the article's notes
// chosen by NOTEART, as ".3" lines under it.
void TFM_GESCON::Dopo_codice_accessorio(uint32_t recno)
{
    Contratto_vendita &c = Contratto();
    Tabella &b = c.Buffer();
    // New lines are appended at the end of the buffer, so they would stand under their code only
    // if it is on the last row. Anywhere else nothing is added.
    if (recno == 0 || recno > b.RecCount() || int(recno) != int(DBG_CON->currentRecNo()) ||
        DBG_CON->currentIndex().row() != DBG_CON->rowCount() - 1)
        return;
    b.Go(recno);
    const Riga_accessorio r = Leggi_riga(b);
    if (r.tipo == u"A" && r.speciale.isEmpty()) {
        const QString scelta = Note_articolo();
        if (!scelta.isEmpty() && m_acc->note_articolo)
            Inserisci_note_articolo(b.GetTrimString("ARTICOLO"), scelta, recno, m_acc->artnote, b, QString());
    } else if (r.tipo == u"V" && r.speciale.isEmpty()) {
        Tabella &artvar = c.Tabella_di(QStringLiteral("ARTVAR"));
        const int recart = b.GetInteger("RECART");
        QStringList testi;
        if (recart > 0 && uint32_t(recart) <= artvar.RecCount()) {
            artvar.Go(uint32_t(recart));
            for (const char *campo : {"DESC1", "DESC2", "DESC3", "DESC4", "DESC5"})
                if (!artvar.GetTrimString(campo).isEmpty())
                    testi << artvar.GetTrimString(campo);
        }
        // The question is put only when at least one of the five texts is filled; an empty list
        // adds nothing and asks nothing.
        if (!testi.isEmpty() &&
            Chiedi_conferma(QStringLiteral("Attenzione ! Si vogliono riportare le descrizioni aggiuntive ?"),
                            QStringLiteral(" Codici Vari "), 292) == Si) {
            for (const QString &t : testi) {
                b.AppendBlank();
                // Kind "V" with code ".3" makes a text line, which counts zero in the totals and
                // opens no cell past the description.
                b.ReplaceString("TIPO", QStringLiteral("V"));
                b.ReplaceString("ARTICOLO", QStringLiteral(".3"));
                b.ReplaceString("DESC", t);
                b.Commit();
            }
        }
    }
    b.Go(recno);
}

// Checks a cell before it is written: false refuses the text, true lets it in, and testo may come
// back changed. Some fields also write others of the same line. The amount and the totals are left
// to the steps after the write.
bool TFM_GESCON::Controlla_accessorio(uint32_t recno, const QString &campo, QString &testo)
{
    Contratto_vendita &c = Contratto();
    Tabella &b = c.Buffer();
    if (recno == 0 || !b.IsOpen())
        return false;
    b.Go(recno);
    const QString t = testo.trimmed();
    const double numero = t.isEmpty() ? 0 : QString(t).replace(u',', u'.').toDouble();
    // A line blanked but for its stored link and deletion mark.
    const auto svuota = [&] {
        // A line with neither code nor description has nothing to lose, so the figures on it are
        // left alone.
        if (b.GetTrimString("ARTICOLO").isEmpty() && b.GetTrimString("DESC").isEmpty())
            return;
        Azzera_record(b, recno, 0, b.FieldCount() - 2); // PUNTA and ELIMINATO are the last two
        b.Go(recno);
    };
    if (campo == u"TIPO") {
        // A kind other than A or V is told and A is taken; a changed kind
        // starts the line again.
        QString k = t.toUpper();
        if (k != u"A" && k != u"V") {
            if (!k.isEmpty())
                Mostra_messaggio(
                    QStringLiteral("ATTENZIONE !\n\nSpecifica Tipo Codice :\n\nA = Articolo di magazzino\nV = Varie"));
            k = QStringLiteral("A");
        }
        // Typing the same kind again keeps the line; only a real change empties it, since code,
        // prices and record number belong to the old kind's table.
        if (k != b.GetTrimString("TIPO").toUpper())
            svuota();
        testo = k;
        return true;
    }
    if (campo == u"DESC")
        return Descrizione_accessorio(recno, testo);
    if (campo == u"ARTICOLO") {
        // Only the first two characters decide, so ".15" is taken as ".1".
        const QString k = t.toUpper().leftJustified(2, u' ').left(2);
        if (k == u".1" || k == u".2" || k == u".3" || k == u".5") {
            if (k != b.GetTrimString("ARTICOLO").toUpper())
                svuota();
            int mmcc = 0, ssss = 0;
            Conto_speciale_accessorio(k, mmcc, ssss);
            b.Go(recno);
            // Special lines are stored under kind "V" whatever was there before; the kind is
            // written after the clearing, which would have wiped it.
            b.ReplaceString("TIPO", QStringLiteral("V"));
            b.ReplaceDouble("MMCC_MERCI", mmcc);
            b.ReplaceDouble("SSSS_MERCI", ssss);
            b.Commit();
            testo = k;
            return true;
        }
        return Codice_accessorio(recno, testo);
    }
    if (campo == u"UM") {
        const QString um = Unita(t);
        const bool merce = um == u"SM" || um == u"OM" || um == u"IM";
        // Goods discounts and gifts need an article. The IM unit is refused on articles as well,
        // by the next test, so it never gets in.
        if (merce && b.GetTrimString("TIPO").toUpper() != u"A") {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE ! Impossibile selezionare Omaggi o Sconti Merce per questo Codice"));
            return false;
        }
        if (um == u"IM") {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Unità di misura non selezionabile"));
            return false;
        }
        // A goods discount takes its VAT code from the warehouse settings, and the unit is refused
        // when none is set there. For a gift the line keeps the VAT code it has.
        if (um == u"SM") {
            const QString iva = Testo_impostazione("SCO_MERCE");
            if (iva.isEmpty()) {
                Mostra_messaggio(QStringLiteral(
                    "ATTENZIONE ! Codice Iva per lo Sconto Merce non specificato in Tabella Magazzino."));
                return false;
            }
            b.Go(recno);
            b.ReplaceString("IVA", iva);
            b.Commit();
        }
        testo = um.trimmed();
        return true;
    }
    if (campo == u"IVA") {
        // A sales VAT code, found or chosen in its list.
        Codice_cercato iva{.codice = t.toUpper(),
                           .lista = true,
                           .tabella = &c.Tabella_di(QStringLiteral("TAB_IVA")),
                           .filtro_xbase = kIvaVenditeCliente,
                           .filtro_sql = kIvaVenditeClienteSql,
                           .controlla_prima = true};
        const int r = Cerca_codice_iva(iva);
        b.Go(recno);
        if (r <= 0)
            return false;
        testo = iva.codice_trovato.trimmed().toUpper();
        return true;
    }
    if (campo == u"QTA") {
        if (numero < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà minore di zero"));
            return false;
        }
        // Brought up to 0 before the change to unsigned, where a negative number would turn into a
        // huge one.
        const uint32_t recart = uint32_t(std::max(0, b.GetInteger("RECART")));
        Tabella &articoli = c.Tabella_di(QStringLiteral("ARTICOLI"));
        if (b.GetTrimString("TIPO").toUpper() == u"A" && recart > 0 && recart <= articoli.RecCount() &&
            Testo_impostazione("CAR_DESC") != u"1") {
            articoli.Go(recart);
            // Stock less minimum stock less production commitment: 100, 20 and 30 leave 50, so a
            // quantity of 60 gives the message. It is a warning only, and the quantity is
            // accepted.
            if (articoli.GetDouble("GIACENZA") - articoli.GetDouble("SCORTA_MIN") - articoli.GetDouble("IMPE_PROD") <
                numero)
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Controllare la Giacenza"));
        }
        return true;
    }
    if (campo == u"SCONTO1" || campo == u"SCONTO2" || campo == u"SCONTOLIST" || campo == u"PREZZO") {
        if (numero < 0) {
            Mostra_messaggio(campo == u"PREZZO"
                                 ? QStringLiteral("ATTENZIONE ! Impossibile inserire un prezzo minore di zero")
                                 : QStringLiteral("ATTENZIONE ! Impossibile inserire una % di sconto minore di zero"));
            return false;
        }
        return true;
    }
    if (campo == u"MMCC_MERCI") {
        // A sub-account belongs to its group, so a new group empties it; on an empty sub-account
        // Enter then runs the lookup through Controllo_su_invio.
        if (int(numero) != b.GetInteger("MMCC_MERCI") && b.GetInteger("SSSS_MERCI") != 0) {
            b.ReplaceDouble("SSSS_MERCI", 0);
            b.Commit();
        }
        return true;
    }
    if (campo == u"SSSS_MERCI")
        return Conto_accessorio(recno, testo);
    if (campo == u"COLORE" || campo == u"TAGLIA") {
        // The number is read from the first two characters of the item: "3 Rosso" gives 3 and "12
        // Blu" gives 12. Only the number goes back to the cell.
        const int n = Stringa_in_intero(t.left(2).trimmed());
        if (n < 0 || n > 32) {
            Mostra_messaggio(campo == u"COLORE"
                                 ? QStringLiteral("ATTENZIONE ! Codice Colore disponibile da Zero a 32")
                                 : QStringLiteral("ATTENZIONE ! Codici Taglia disponibile da Zero a 32"));
            return false;
        }
        testo = QString::number(n);
        return true;
    }
    // Fields without a rule of their own, such as the amount, are accepted as typed.
    return true;
}

} // namespace vorn
