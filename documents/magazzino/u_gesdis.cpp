/*
 * Runs the entry form for a driver's day list: a page with number, date, driver and notes, and a
 * grid with the documents delivered. The rows on screen live in the work copy that
 * Distinta_autisti hands out as Buffer(). Carica_distinta fills it from the archive, the cell
 * checks change it one row at a time, and TB_CONFClick reads it back for the save and the print.
 * After a change Mostra_riga sums the copy again and refreshes the labels. Code that rewrites many
 * rows, saves or deletes first detaches the grid from the copy and attaches it again afterwards,
 * unless the form is closing.
 */
#include "documents/magazzino/u_gesdis.h"

#include "documents/magazzino/documenti_autisti.h"
#include "documents/magazzino/stampe_autisti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/controlli_input.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/vendite/distinte_autisti.h"
#include "platform/table/table.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

#include <utility>

namespace vorn {

TFM_GESDIS *FM_GESDIS = nullptr;

namespace {

// The two captions of the grid's band once the user has left the lines page for the first time:
// Banda_fuori while the data page is in front, Banda_dentro while the lines are. Pagina_cambiata
// chooses between them.
const QString Banda_fuori =
    QStringLiteral(" Dettaglio Distinta - Premere il tasto F9 per accedere alla pagina del dettaglio");
const QString Banda_dentro =
    QStringLiteral(" Dettaglio Distinta - Premere il tasto F9 per ritornare nella pagina iniziale");

// One picture serves the grid columns, the two totals and the IMPOTXT text of the open items, so
// an amount looks the same in each place.
QString importoDistinta(double v)
{
    return Formatta_picture(v, {.picture = QStringLiteral("@ZE 999.999.999.999,99"), .decimali = 2});
}

// Zero stands for "none" and is shown as an empty text: 0 gives "", 15 gives "15".
QString campoDistinta(int v)
{
    return v == 0 ? QString() : QString::number(v);
}

// The order of the columns is a contract: nextColumn answers with positions counted from here, 0
// for TIPODOC, 1 for NUMDOC, 3 for CAUSALE, 7 for CLIENTE, 10 for SALDO, and the Down key and
// Pagina_cambiata go to column 0. A column added or moved before SALDO means changing those
// numbers too.
std::vector<ui::GridColumn> colonneDistinta()
{
    const auto colonna = [](const char *campo, const char *titolo, int larghezza, char tipo) {
        return DocumentForm::Colonna_griglia(QStringLiteral("DBG_DIS"), campo, titolo, larghezza, tipo);
    };
    // Builds a formatter for whole numbers that leaves zero blank and pads on the left: with 6
    // digits, 42 becomes four spaces and "42". A longer number is not cut.
    const auto intero = [](int cifre) {
        return [cifre](const QVariant &v) {
            const int n = v.toInt();
            return n == 0 ? QString() : QString::number(n).rightJustified(cifre);
        };
    };
    const auto importo = [](const QVariant &v) { return importoDistinta(v.toDouble()); };
    std::vector<ui::GridColumn> cc;
    cc.push_back(colonna("TIPODOC", "T", 24, 'C'));
    cc.back().upperCase = true;
    cc.back().maxLength = 1;
    cc.push_back(colonna("NUMDOC", "Numero", 64, 'N'));
    cc.back().getText = intero(6);
    cc.back().fieldWidth = 6;
    cc.back().maxLength = 6;
    cc.push_back(colonna("DATADOC", "Data", 84, 'D'));
    cc.push_back(colonna("CAUSALE", "Cs. Cont.", 64, 'N'));
    cc.back().getText = intero(3);
    cc.back().fieldWidth = 3;
    cc.back().maxLength = 3;
    cc.push_back(colonna("CODCAUSA", "Cs.", 36, 'N'));
    cc.back().getText = intero(3);
    cc.push_back(colonna("MMCC", "", 44, 'N'));
    cc.back().getText = intero(4);
    cc.push_back(colonna("SSSS", "", 44, 'N'));
    cc.back().getText = intero(4);
    cc.push_back(colonna("CLIENTE", "Cliente", 230, 'C'));
    cc.back().maxLength = 30;
    cc.push_back(colonna("TGEN", "Totale doc.", 120, 'N'));
    cc.back().getText = importo;
    cc.back().decimals = 2;
    cc.back().fieldWidth = 15;
    cc.back().maxLength = 15;
    cc.push_back(colonna("SALDOQEL", "Saldo Cont.", 120, 'N'));
    cc.back().getText = importo;
    cc.push_back(colonna("SALDO", "Incassato", 120, 'N'));
    cc.back().getText = importo;
    cc.back().decimals = 2;
    cc.back().fieldWidth = 15;
    cc.back().maxLength = 15;
    cc.push_back(colonna("NUM_REG", "N° Registrazione", 110, 'N'));
    cc.back().getText = intero(6);
    cc.push_back(colonna("DATA_REG", "Data Registrazione", 120, 'D'));
    // Flags that stay out of sight: rowColor reads ELIMINATO and CONTABILIZ, cellColor reads
    // SESCA.
    for (const auto &[nascosta, titolo] :
         {std::pair{"ELIMINATO", ""}, std::pair{"CONTABILIZ", ""}, std::pair{"SESCA", "Se scadenze"}}) {
        cc.push_back(colonna(nascosta, titolo, 10, 'N'));
        cc.back().visible = false;
    }
    return cc;
}

// Reading and writing a row share this one set of field names, so a document read from the work
// copy goes back into the same fields.
constexpr Campi_documento_autista Campi_giodimo{"NUMDOC", "DATADOC", "SIGLA"};

// A row of the work copy as the day list carries it.
Riga_distinta rigaGiodimo(Tabella &b)
{
    Riga_distinta r;
    Leggi_documento_autista(b, Campi_giodimo, r.doc);
    r.causale = b.GetLong("CAUSALE");
    r.saldo = b.GetDouble("SALDO");
    r.tipo_riga = b.GetTrimString("TIPO");
    r.contabiliz = b.GetLong("CONTABILIZ");
    r.num_reg = b.GetLong("NUM_REG");
    r.data_reg = b.GetDate("DATA_REG");
    r.saldoqel = b.GetDouble("SALDOQEL");
    r.sesca = b.GetLong("SESCA");
    // PUNTA is 0 on a row added in the grid and otherwise the record the row was loaded with. It
    // has to survive edits of the row, which is why the cell checks carry it over when they blank
    // the rest.
    r.record = uint32_t(b.GetLong("PUNTA"));
    r.riga = b.RecNo();
    // A row counts as removed by the table's own deletion mark or by the flag. scriviGiodimo
    // writes the flag alone, so a row read and written back carries ELIMINATO 1 even if it had
    // only the mark.
    r.eliminato = b.IsDeleted() || b.GetLong("ELIMINATO") == 1;
    return r;
}

// The reverse of rigaGiodimo, on the record where b stands: the caller does the Go before and the
// Commit after. The position in r.riga, the list's number and its date are not written here;
// Carica_distinta adds the last two itself.
void scriviGiodimo(Tabella &b, const Riga_distinta &r)
{
    Scrivi_documento_autista(b, Campi_giodimo, r.doc);
    b.ReplaceDouble("CAUSALE", r.causale);
    b.ReplaceDouble("SALDO", r.saldo);
    b.ReplaceString("TIPO", r.tipo_riga);
    b.ReplaceDouble("CONTABILIZ", r.contabiliz);
    b.ReplaceDouble("NUM_REG", r.num_reg);
    b.ReplaceDate("DATA_REG", r.data_reg);
    b.ReplaceDouble("SALDOQEL", r.saldoqel);
    b.ReplaceDouble("SESCA", r.sesca);
    b.ReplaceDouble("PUNTA", r.record);
    b.ReplaceDouble("ELIMINATO", r.eliminato ? 1 : 0);
}

} // namespace

// What the form remembers beside its widgets. autista is the name last accepted from the AUTISTI
// table or from a loaded list, and the save takes the name on screen only while it still equals
// this one. The two totals are the last result of Mostra_riga.
struct TFM_GESDIS::Stato
{
    Distinta_autisti distinta;
    QString autista; // the driver chosen, as shown
    double totale = 0, incassato = 0;
    // True while the list is being printed; Mostra_riga then returns at once and leaves the work
    // copy's position alone.
    bool in_stampa = false;
    // entrata is set on the first visit to the lines page, banda_vista on the first departure
    // after it. Neither goes back to false, so the plain caption is seen only on the first visit
    // and before it.
    bool entrata = false, banda_vista = false;
};

TFM_GESDIS::TFM_GESDIS(QWidget *owner)
    : Form_autisti(owner, QStringLiteral("FM_GESDIS"), QStringLiteral("Autisti - Gestione Distinta"),
                   QStringLiteral("ATTENZIONE ! Documento già assegnato. Impossibile ripristinarlo.")),
      m(std::make_unique<Stato>())
{
    Usa_testi_form({.uscita = QStringLiteral(" Uscita"),
                    .uscita_nota = QStringLiteral("Uscita"),
                    .pulizia = QStringLiteral(" F4 - Nuova"),
                    .pulizia_nota = QStringLiteral("F4 - Pulizia video"),
                    .salva = QStringLiteral(" F10 - Salva"),
                    .salva_nota = QStringLiteral("F10 - Conferma la distinta"),
                    .elimina = QStringLiteral(" Elimina"),
                    .elimina_nota = QStringLiteral("F3 - Elimina la distinta"),
                    .pagina_dati = QStringLiteral(" Estremi della Distinta "),
                    .pagina_corpo = QStringLiteral(" Dettaglio Distinta ")});
    // Has to come after m is created, since the grid is prepared on m->distinta and its callbacks
    // read it.
    Costruisci();
}

// Defined here, where Stato is a complete type, because the unique_ptr needs that to destroy it.
TFM_GESDIS::~TFM_GESDIS()
{
    Chiudi_istanza(FM_GESDIS);
}

// Hands out the figure left by the last Mostra_riga and does not add up anything itself. A change
// made to the work copy shows only after Mostra_riga has run, which several cell checks put off to
// the next turn of the event loop. The same holds for Totale_incassato.
double TFM_GESDIS::Totale_documenti() const
{
    return m->totale;
}

double TFM_GESDIS::Totale_incassato() const
{
    return m->incassato;
}

// Builds the data page first and the grid last. Each search button hangs on the field or button
// named in its call, so that widget must exist before it.
void TFM_GESDIS::Costruisci()
{
    QWidget *pagina = TS_DATI;
    auto *f = new QFormLayout;
    Pagina_dati()->addLayout(f);
    AE_NUMERO = Riga_numero(f, pagina, "AE_NUMERO", "Numero");
    AE_NUMERO->setMaxLength(6);
    AE_NUMERO->setNegativo(false);
    BTR_NUMERO = Pulsante_ricerca(AE_NUMERO, "BTR_NUMERO", "Ricerca la distinta", [this] { BTR_NUMEROClick(); });
    // The designer on the list's template, when it has one; the form is
    // cleared after it.
    QWidget *modello = Pulsante_ricerca(BTR_NUMERO, "Image4", "Modifica il modello di stampa della distinta", [this] {
        if (Disegna_modello_autisti(Modello_distinta_autisti))
            Azzera_variabili(true);
    });
    // Pulsante_ricerca gives back a plain QWidget; the cast is unchecked and holds only as long as
    // that widget is a QAbstractButton.
    static_cast<QAbstractButton *>(modello)->setText(QStringLiteral("Modello"));
    ME_DATA = Riga_data(f, pagina, "ME_DATA", "Data");
    ED_NOME_AUTIS = Riga_testo(f, pagina, "ED_NOME_AUTIS", "Autista", 30);
    BTR_AUTISTA = Pulsante_ricerca(ED_NOME_AUTIS, "BTR_AUTISTA", "Ricerca l'Autista", [this] { BTR_AUTISTAClick(); });
    ED_SIGLA_AUTI = Riga_testo(f, pagina, "ED_SIGLA_AUTI", "Sigla", 3);
    // The code is never typed: it comes from the chosen driver or the loaded list. ClickFocus also
    // keeps it out of the Tab order, so Tab goes from the name to the notes.
    ED_SIGLA_AUTI->setReadOnly(true);
    ED_SIGLA_AUTI->setFocusPolicy(Qt::ClickFocus);
    ED_NOTE1 = Riga_testo(f, pagina, "ED_NOTE1", "Note", 50);
    ED_NOTE2 = Riga_testo(f, pagina, "ED_NOTE2", "", 50);
    Campi_ritorno({ED_NOTE2});
    for (QLineEdit *e : {ED_NOME_AUTIS, ED_NOTE1, ED_NOTE2})
        Maiuscole(e);
    for (QLineEdit *e : {ED_NOTE1, ED_NOTE2})
        e->setMinimumWidth(ui::widthForChars(e, 50));
    Pagina_dati()->addStretch(1);
    Costruisci_griglia();
}

// Creates the grid and gives it its rules as callbacks: colours, which cells may be edited, the
// check of each cell, where Enter goes, and how rows are added. The callbacks that take a row
// number move the work copy to that record, so code running around them should not count on its
// position.
void TFM_GESDIS::Costruisci_griglia()
{
    QWidget *pagina = TS_CORPO;
    DBG_DIS = new ui::WorkGrid(pagina, QStringLiteral("DBG_DIS"));
    DBG_DIS->setColumns(colonneDistinta());
    DBG_DIS->setBands({{QStringLiteral(" Documenti"), true}});
    Prepara_griglia(DBG_DIS, m->distinta, "NUMDOC", "DATADOC");
    // Removal is tested before posting, so a row that is both removed and posted gets the colour
    // of a removed one. Mostra_riga gives its label the same precedence.
    DBG_DIS->rowColor = [](const std::function<QVariant(const QString &)> &v) {
        if (v(QStringLiteral("ELIMINATO")).toInt() == 1)
            return ui::bgrColor(0x00CAD5FB);
        if (v(QStringLiteral("CONTABILIZ")).toInt() == 1)
            return ui::bgrColor(0x00C6E8FF);
        return QColor();
    };
    // Marks the accounting balance of an F or N row whose SESCA is 1, the same flag that brings up
    // the label about the due dates.
    DBG_DIS->cellColor = [](const QString &campo, const std::function<QVariant(const QString &)> &v) {
        const QString tipo = v(QStringLiteral("TIPODOC")).toString().trimmed().toUpper();
        if (campo == u"SALDOQEL" && (tipo == u"F" || tipo == u"N") && v(QStringLiteral("SESCA")).toInt() == 1)
            return ui::bgrColor(0x0000FFFF);
        return QColor();
    };
    // What may be typed depends on the row. Past the last written row only kind and number are
    // open, and a removed or posted row is closed entirely. N, D and O rows take kind and number,
    // as the rest comes with the document found. An L row also opens date, cause, customer, total
    // and cash; an F row or one without a kind opens only cause and cash besides the first two.
    DBG_DIS->canEdit = [this](uint32_t r, const QString &campo) {
        Tabella &b = m->distinta.Buffer();
        if (r == 0 || r > b.RecCount())
            return campo == u"TIPODOC" || campo == u"NUMDOC";
        b.Go(r);
        if (b.GetLong("ELIMINATO") == 1 || b.GetLong("CONTABILIZ") == 1)
            return false;
        const QString tipo = b.GetTrimString("TIPODOC").toUpper();
        if (tipo == u"N" || tipo == u"D" || tipo == u"O")
            return campo == u"TIPODOC" || campo == u"NUMDOC";
        if (tipo != u"L" && (campo == u"DATADOC" || campo == u"CLIENTE" || campo == u"TGEN"))
            return false;
        return campo == u"TIPODOC" || campo == u"NUMDOC" || campo == u"DATADOC" || campo == u"CAUSALE" ||
               campo == u"CLIENTE" || campo == u"TGEN" || campo == u"SALDO";
    };
    // Each check stores its value in the work copy itself and may rewrite testo to what the cell
    // should show; false refuses the entry. Columns without a check of their own are accepted as
    // they are.
    DBG_DIS->validate = [this](uint32_t r, const QString &campo, QString &testo) {
        if (campo == u"TIPODOC")
            return Tipo_cella(r, testo);
        if (campo == u"NUMDOC")
            return Numero_cella(r, testo);
        if (campo == u"DATADOC")
            return Data_cella(r, testo);
        if (campo == u"CAUSALE")
            return Causale_cella(r, testo);
        if (campo == u"CLIENTE")
            return Cliente_cella(r, testo);
        if (campo == u"TGEN")
            return Importo_cella(r, testo, true);
        if (campo == u"SALDO")
            return Importo_cella(r, testo, false);
        return true;
    };
    // With PUNTA and the other key fields at zero or empty, TB_CONFClick recognises the row as
    // blank and skips it.
    DBG_DIS->newRow = [](Table &t) {
        t.Replace("PUNTA", R_INTEGER, 0.0);
        t.Replace("ELIMINATO", R_INTEGER, 0.0);
    };
    // Enter: by the row's kind and the column (the kind and number cells
    // move on once their check is done).
    DBG_DIS->nextColumn = [this](uint32_t r, int colonna) {
        // The answers are column positions. An F row runs 0, 1, 3, 10 and then 0: kind, number,
        // cause, cash. An L row runs 0, 1, 2, 7, 8, 9, 10 and then 0, jumping over the cause and
        // the codes. For the other kinds nothing follows the number, so the answer is 0.
        Tabella &b = m->distinta.Buffer();
        QString tipo;
        if (r >= 1 && r <= b.RecCount()) {
            b.Go(r);
            tipo = b.GetTrimString("TIPODOC").toUpper();
        }
        if (colonna == 0)
            return 1;
        if (tipo == u"F") {
            if (colonna == 1)
                return 3;
            if (colonna >= 3 && colonna <= 9)
                return 10;
            return 0;
        }
        if (tipo == u"L") {
            if (colonna >= 2 && colonna <= 6)
                return 7;
            if (colonna >= 10)
                return 0;
            return colonna + 1;
        }
        return 0;
    };
    // The grid is detached while the rows shift and attached again even if the insertion fails.
    // The two Replace calls count on Inserisci_riga_prima leaving the table on the new row, and
    // give it the same start as newRow does.
    DBG_DIS->insertRow = [this] {
        Tabella &b = m->distinta.Buffer();
        const uint32_t r = DBG_DIS->currentRecNo();
        DBG_DIS->attachTable(nullptr);
        if (Inserisci_riga_prima(b, r, 0)) {
            b.Replace("PUNTA", R_INTEGER, 0.0);
            b.Replace("ELIMINATO", R_INTEGER, 0.0);
            b.Commit();
        }
        DBG_DIS->attachTable(&b);
    };
    DBG_DIS->onRecordChanged = [this](uint32_t) { Mostra_riga(); };
    Pagina_corpo()->addWidget(DBG_DIS, 1);

    auto *info = new QGroupBox(pagina);
    info->setObjectName(QStringLiteral("GB_INFO"));
    auto *g = new QGridLayout(info);
    // Each label gets the width of the longest text it is meant to show, so the box does not shift
    // its columns as the cursor moves from row to row.
    const auto etichetta = [info](const char *nome, const char *larga) {
        auto *l = new QLabel(info);
        l->setObjectName(QString::fromLatin1(nome));
        l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QString::fromUtf8(larga)) + 8);
        return l;
    };
    g->addWidget(new QLabel(QStringLiteral("Totale Documenti :"), info), 0, 0);
    LB_D_VTOTFAT = etichetta("LB_D_VTOTFAT", "-999.999.999.999,99");
    LB_D_VTOTFAT->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(LB_D_VTOTFAT, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Totale Incassato :"), info), 1, 0);
    LB_D_VTOTSAL = etichetta("LB_D_VTOTSAL", "-999.999.999.999,99");
    LB_D_VTOTSAL->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->addWidget(LB_D_VTOTSAL, 1, 1);
    LB_D_ELIMINATO = etichetta("LB_D_ELIMINATO", "**** CONTABILIZZATO ****");
    LB_D_ELIMINATO->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    g->addWidget(LB_D_ELIMINATO, 0, 2);
    LB_D_SCADENZE = etichetta("LB_D_SCADENZE", "**** DOCUMENTO INESISTENTE IN SCADENZE ****");
    LB_D_SCADENZE->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    g->addWidget(LB_D_SCADENZE, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("N° riga :"), info), 0, 3);
    LB_D_RIGA = etichetta("LB_D_RIGA", "9999 di 9999");
    g->addWidget(LB_D_RIGA, 0, 4);
    Pagina_corpo()->addWidget(info);

    Voci_elimina_riga(true, false);
    Voce_menu(QStringLiteral("MENU_07"), QStringLiteral("F7 - Ripristino Incasso Documento Contabilizzato"),
              Qt::Key_F7);
    Voce_ritorno();
}

// Runs on each change between the two pages; corpo is true when the lines come to the front. The
// base class goes first, then the caption, the delete button, the grid's cursor and the focus
// follow the new page.
void TFM_GESDIS::Pagina_cambiata(bool corpo)
{
    Form_autisti::Pagina_cambiata(corpo);
    // " Documenti" until the grid is first left.
    if (corpo)
        m->entrata = true;
    else if (m->entrata)
        m->banda_vista = true;
    // On the first visit the caption stays " Documenti"; leaving it gives Banda_fuori, and the
    // next visit Banda_dentro.
    DBG_DIS->setBands({{m->banda_vista ? (corpo ? Banda_dentro : Banda_fuori) : QStringLiteral(" Documenti"), true}});
    // The save stays in sight on the lines page: F10 saves from every page.
    TB_ELIMINA->setVisible(!corpo && Caricato);
    // In on the first row, out back on the first column.
    if (DBG_DIS->rowCount() > 0)
        DBG_DIS->goToRow(corpo ? 0 : std::max(0, DBG_DIS->currentIndex().row()), 0);
    // The current row index is -1 when the grid has no current cell, hence the lower limit of 0
    // above. On the way back to the data page the cursor waits in the driver's name.
    if (!corpo)
        ED_NOME_AUTIS->setFocus();
    Mostra_riga();
}

// Modifiers are compared for equality: Ctrl+Insert passes while Ctrl+Shift+Insert does not. Delete
// passes with any modifier, because Puo_marcare looks at the modifiers itself.
bool TFM_GESDIS::Comando_dopo_modifica(int tasto, Qt::KeyboardModifiers mod) const
{
    switch (tasto) {
    case Qt::Key_Delete:
        return true;
    case Qt::Key_Insert:
    case Qt::Key_0:
        return mod == Qt::ControlModifier;
    case Qt::Key_Space:
    case Qt::Key_F7:
    case Qt::Key_Down:
    case Qt::Key_F9:
        return mod == Qt::NoModifier;
    default:
        return false;
    }
}

bool TFM_GESDIS::Apri_tabelle()
{
    return Apri_documento(DBG_DIS, m->distinta);
}

// Brings the form back to an empty new list. The argument is ignored, so every call is a complete
// clearing. It needs the archives open, which is why the save and the deletion call it only after
// Riapri_archivi has succeeded.
void TFM_GESDIS::Azzera_variabili(bool)
{
    Stato &s = *m;
    // An open cell editor is dropped before its table is taken away, so nothing half typed can
    // reach the work copy during the reset.
    DBG_DIS->cancelEditor();
    DBG_DIS->attachTable(nullptr);
    s.distinta.Nuovo();
    Pulisci_campi(ME_DATA, true, true);
    ME_DATA->setDate(Oggi());
    // Undoes the lock that Carica_distinta puts on number and date.
    AE_NUMERO->setReadOnly(false);
    ME_DATA->setReadOnly(false);
    s.autista.clear();
    s.totale = s.incassato = 0;
    // The number shown is a forecast, the counter plus one: with the counter at 41 it reads 42.
    // The number the list really gets is the one returned in esito.numero by the save.
    Stato_nuovo(DBG_DIS, s.distinta.Buffer(),
                QStringLiteral(" Inserimento. N° Distinta disponibile : ") +
                    QString::number(s.distinta.Contatore() + 1));
    SB_INFO->setPanelText(1, QString());
    Azzera_griglia();
    TB_ELIMINA->setVisible(false);
    // The save disables this button and, when it succeeds, leaves it to this line to enable it
    // again.
    TB_CONF->setEnabled(true);
    BTR_NUMERO->setVisible(true);
    Mostra_riga();
    ED_NOME_AUTIS->setFocus();
}

// Walks the whole work copy for the two totals and then describes the current row. It moves the
// record position, so a caller in the middle of a row must do its own Go afterwards.
void TFM_GESDIS::Mostra_riga()
{
    Stato &s = *m;
    if (!s.distinta.Aperto() || s.in_stampa)
        return;
    Tabella &b = s.distinta.Buffer();
    double totale = 0, incassato = 0;
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        b.Go(r);
        if (b.IsDeleted() || b.GetLong("ELIMINATO") == 1)
            continue;
        // Rounded at each step so that binary fractions do not pile up over many rows. A credit
        // note entered here has a negative TGEN and lowers the total: 200 and -50 give 150.
        totale = Arrotonda(2, totale + b.GetDouble("TGEN"));
        incassato = Arrotonda(2, incassato + b.GetDouble("SALDO"));
    }
    s.totale = totale;
    s.incassato = incassato;
    LB_D_VTOTFAT->setText(importoDistinta(totale));
    LB_D_VTOTSAL->setText(importoDistinta(incassato));
    // Record 0 means there is no current row, as in an empty grid, and the position label then
    // reads "Nuovo".
    const uint32_t r = DBG_DIS->rowCount() > 0 ? DBG_DIS->currentRecNo() : 0;
    LB_D_ELIMINATO->clear();
    LB_D_SCADENZE->clear();
    if (r >= 1 && r <= b.RecCount()) {
        b.Go(r);
        if (b.GetLong("ELIMINATO") == 1)
            LB_D_ELIMINATO->setText(QStringLiteral("**** ELIMINATO ****"));
        else if (b.GetLong("CONTABILIZ") == 1)
            LB_D_ELIMINATO->setText(QStringLiteral("**** CONTABILIZZATO ****"));
        // Independent of the label above: a posted row can show this warning as well.
        if (b.GetLong("SESCA") == 1)
            LB_D_SCADENZE->setText(QStringLiteral("**** DOCUMENTO INESISTENTE IN SCADENZE ****"));
        LB_D_RIGA->setText(QString::number(r).rightJustified(4) + QStringLiteral(" di ") +
                           QString::number(b.RecCount()).rightJustified(4));
    } else {
        LB_D_RIGA->setText(QStringLiteral("Nuovo"));
    }
}

// With no driver chosen the answer is false even for an empty name, so two empty texts do not pass
// for a match.
bool TFM_GESDIS::Autista_tenuto(const QString &nome) const
{
    return !m->autista.isEmpty() && nome == m->autista;
}

// Makes the given record of AUTISTI the driver of the list. A driver without a code is refused,
// and then name, code and remembered name are emptied together so that no part of an earlier
// choice stays behind.
void TFM_GESDIS::Scegli_autista(uint32_t record)
{
    Tabella &a = m->distinta.Tabella_di(QStringLiteral("AUTISTI"));
    a.Go(record);
    if (a.GetTrimString("SIGLA_AUTI").isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Autista senza sigla"));
        ED_NOME_AUTIS->clear();
        ED_SIGLA_AUTI->clear();
        m->autista.clear();
        return;
    }
    ED_NOME_AUTIS->setText(a.GetTrimString("NOME_AUTIS").toUpper());
    ED_SIGLA_AUTI->setText(a.GetTrimString("SIGLA_AUTI").toUpper());
    // Taken back from the field and not from the record, because the save compares the field's
    // text with this value. Whatever the field did to the name when it was set is then on both
    // sides.
    m->autista = ED_NOME_AUTIS->text().trimmed();
}

// Apri_lista leaves the table on the chosen record, which is how RecNo identifies the driver.
// Closing the list without a choice empties the driver; the earlier one is not kept.
void TFM_GESDIS::BTR_AUTISTAClick()
{
    Tabella &a = m->distinta.Tabella_di(QStringLiteral("AUTISTI"));
    a.Refresh();
    a.SetOrder(1);
    Parametri_lista p;
    p.titolo = QStringLiteral("Autisti");
    p.colonne = {{.campo = QStringLiteral("NOME_AUTIS"),
                  .didascalia = QStringLiteral("Nome"),
                  .larghezza = 250,
                  .ordine = 1,
                  .chiave = QStringLiteral("UPPER(\"°\")")},
                 {.campo = QStringLiteral("SIGLA_AUTI"), .didascalia = QStringLiteral("Sigla"), .larghezza = 70}};
    if (Apri_lista(a, p)) {
        Scegli_autista(a.RecNo());
    } else {
        ED_NOME_AUTIS->clear();
        ED_SIGLA_AUTI->clear();
        m->autista.clear();
    }
    ED_NOME_AUTIS->setFocus();
}

// Does nothing on a loaded list, which has to be cleared before another can be taken.
void TFM_GESDIS::BTR_NUMEROClick()
{
    if (Caricato)
        return;
    Tabella &g = m->distinta.Tabella_di(QStringLiteral("GIORDIST"));
    g.Refresh();
    g.SetOrder(1);
    // Order 1 is that of the number column, whose key pads to six characters so that text order
    // equals numeric order. The table thus stands on the highest number when the list opens.
    g.GoBottom();
    Parametri_lista p;
    p.titolo = QStringLiteral("Distinte");
    p.colonne = {{.campo = QStringLiteral("NUMERO"),
                  .didascalia = QStringLiteral("Numero"),
                  .larghezza = 60,
                  .ordine = 1,
                  .chiave = QStringLiteral("STR(°,6)")},
                 {.campo = QStringLiteral("DATA"), .didascalia = QStringLiteral("Data"), .larghezza = 80},
                 {.campo = QStringLiteral("SIGLA_AUTI"), .didascalia = QStringLiteral("Sigla"), .larghezza = 60},
                 {.campo = QStringLiteral("NOME_AUTIS"), .didascalia = QStringLiteral("Autista"), .larghezza = 200}};
    // Carica_distinta needs both a number and a valid date, so a record lacking either is not
    // taken over.
    if (Apri_lista(g, p) && g.GetLong("NUMERO") > 0 && g.GetDate("DATA").isValid()) {
        AE_NUMERO->setText(campoDistinta(int(g.GetLong("NUMERO"))));
        ME_DATA->setDate(g.GetDate("DATA"));
        Carica_distinta();
    }
    ED_NOME_AUTIS->setFocus();
}

// Loads the list named by number and date together. It is called when either field is left, so a
// missing number or date is simply a reason to wait and gives no message. A list already loaded is
// never replaced.
void TFM_GESDIS::Carica_distinta()
{
    Stato &s = *m;
    const int numero = Stringa_in_intero(AE_NUMERO->text());
    const QDate data = ME_DATA->date();
    if (numero <= 0 || !data.isValid() || Caricato)
        return;
    DBG_DIS->attachTable(nullptr);
    bool caricata = false;
    {
        ui::BusyCursor attesa;
        caricata = s.distinta.Carica(numero, data);
    }
    Tabella &b = s.distinta.Buffer();
    // When the list can't be loaded the old rows go back on the grid untouched and the form stays
    // as it was.
    if (!caricata) {
        DBG_DIS->attachTable(&b);
        return;
    }
    const Dati_distinta &d = s.distinta.Dati();
    // The copy is emptied only once the load has succeeded, then refilled in the order of Righe().
    b.Zap();
    for (const Riga_distinta &r : s.distinta.Righe()) {
        b.AppendBlank();
        // scriviGiodimo leaves out number and date of the list, so they are set here for each row.
        b.ReplaceDouble("NUMERO", d.numero);
        b.ReplaceDate("DATA", d.data);
        scriviGiodimo(b, r);
        b.Commit();
    }
    Caricato = true;
    ED_SIGLA_AUTI->setText(d.sigla);
    ED_NOME_AUTIS->setText(d.nome);
    // The driver of a loaded list counts as chosen without a new search. The save compares this
    // text with the trimmed, upper-case content of the field.
    s.autista = d.nome;
    ED_NOTE1->setText(d.note1);
    ED_NOTE2->setText(d.note2);
    DBG_DIS->attachTable(&b);
    // Number and date identify the loaded list and stay locked until Azzera_variabili.
    AE_NUMERO->setReadOnly(true);
    ME_DATA->setReadOnly(true);
    TB_ELIMINA->setVisible(true);
    BTR_NUMERO->setVisible(false);
    SB_INFO->setPanelText(0, s.distinta.Sola_lettura() ? QStringLiteral(" Modifica (in uso da altro utente)")
                                                       : QStringLiteral(" Modifica"));
    Mostra_riga();
    Salta_uscita = true;
    ED_NOME_AUTIS->setFocus();
}

void TFM_GESDIS::Uscita_campo(QWidget *w)
{
    // A true answer from Cerca_autista sends the cursor back to the name.
    if (w == ED_NOME_AUTIS) {
        if (Cerca_autista())
            ED_NOME_AUTIS->setFocus();
        return;
    }
    // Leaving the date loads only when Data_completata agrees, leaving the number always tries,
    // and for other fields the second test is false and nothing happens.
    if (w == ME_DATA ? Data_completata(ME_DATA) : w == AE_NUMERO)
        Carica_distinta();
}

// Decides whether a document may go on this list. The only refusal is for one whose key of kind,
// number, date and cause is already among Chiavi(); a document found on another list gives a
// message and still passes. Numero_cella uses it while a document is being chosen, Cliente_cella
// after an open item is picked.
bool TFM_GESDIS::Controllo_documento(const Documento_autista &doc)
{
    const QString k = Tipo_documento_autista(doc.tipo);
    // A free row without a number has no identity to compare, so several of them can stand
    // together.
    if (k == u"L" && doc.numero <= 0)
        return true;
    if (Chiavi().contains(Chiave_documento_autista(k, doc.numero, doc.data, doc.codcausa))) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Documento già assegnato"));
        return false;
    }
    // On a loaded list its own number and date go along with the search; on a new one an empty
    // reference does. A result with number 0 means no list was found.
    const Dati_distinta &d = m->distinta.Dati();
    const Distinta_riferimento l = Distinta_del_documento(
        m->distinta.Tabella_di(QStringLiteral("GIODIMOV")), k, doc.numero, doc.data, doc.codcausa,
        Caricato ? Distinta_riferimento{d.numero, d.data} : Distinta_riferimento{});
    // Only a warning: a document may stand on several day lists.
    if (l.numero != 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! ") + Testo_distinta_documento(l));
    return true;
}

// Puts a found document on an existing row. The row is read first and only its document, balance
// and cash are replaced, so the cause, PUNTA and the flags stay. The caller must have checked that
// riga exists.
void TFM_GESDIS::Scrivi_documento(uint32_t riga, const Documento_autista &doc)
{
    Tabella &b = m->distinta.Buffer();
    b.Go(riga);
    Riga_distinta r = rigaGiodimo(b);
    r.doc = doc;
    // Typed on a day list, a credit note carries its total with the sign changed.
    if (r.doc.tipo == u"N")
        r.doc.tgen = -doc.totale;
    const Saldo_documento_scadenze sq = m->distinta.Saldo(r.doc);
    r.saldoqel = sq.saldo;
    r.sesca = sq.sesca;
    // Cash entered earlier belonged to the document that was here before, so it starts again from
    // zero.
    r.saldo = 0;
    b.Go(riga);
    scriviGiodimo(b, r);
    b.Commit();
}

// Accepts whatever Tipo_documento_digitato makes of the text. Going from one kind to another, say
// F to L, blanks the row, because its number, customer and amounts belonged to the old kind; PUNTA
// and the removed flag stay. Retyping the same kind, or giving one to a row that had none, leaves
// the other cells alone.
bool TFM_GESDIS::Tipo_cella(uint32_t riga, QString &testo)
{
    const QString tipo = Tipo_documento_digitato(testo);
    Tabella &b = m->distinta.Buffer();
    if (riga >= 1 && riga <= b.RecCount()) {
        b.Go(riga);
        if (b.GetTrimString("TIPODOC").toUpper() != tipo && !b.GetTrimString("TIPODOC").isEmpty()) {
            Riga_distinta vuota;
            vuota.record = uint32_t(b.GetLong("PUNTA"));
            vuota.eliminato = b.GetLong("ELIMINATO") == 1;
            scriviGiodimo(b, vuota);
        }
        b.ReplaceString("TIPODOC", tipo);
        b.Commit();
    }
    testo = tipo;
    // Put off to the event loop because the grid is still inside this cell's check and Mostra_riga
    // moves the record position.
    QTimer::singleShot(0, this, [this] { Mostra_riga(); });
    return true;
}

bool TFM_GESDIS::Numero_cella(uint32_t riga, QString &testo)
{
    Stato &s = *m;
    Tabella &b = s.distinta.Buffer();
    if (riga == 0 || riga > b.RecCount())
        return false;
    const int numero = Stringa_in_intero(testo);
    b.Go(riga);
    const QString tipo = b.GetTrimString("TIPODOC").toUpper();
    // Confirming the number already there must not start a search: Scrivi_documento would set the
    // cash back to zero. Zero is excluded, so an F row without a number still goes on to the
    // choice of a document.
    if (numero > 0 && numero == b.GetLong("NUMDOC"))
        return true;
    // A free row has no document to look up. The number is taken as typed, zero included, and the
    // rest of the row is blanked except for the cause and PUNTA.
    if (tipo == u"L") {
        Riga_distinta r = rigaGiodimo(b);
        const int causale = r.causale;
        r = {};
        r.doc.tipo = QStringLiteral("L");
        r.doc.numero = numero;
        r.causale = causale;
        r.record = uint32_t(b.GetLong("PUNTA"));
        scriviGiodimo(b, r);
        b.Commit();
        testo = QString::number(numero);
        QTimer::singleShot(0, this, [this] { Mostra_riga(); });
        return true;
    }
    const Archivi_documenti_autista a = s.distinta.Archivi_ricerca();
    Documento_autista doc;
    // Nothing is written before a document has been chosen and accepted, so a refusal leaves the
    // row as it was. The document may carry another number than the one typed, hence the text set
    // again from doc.numero.
    if (!Scegli_documento_autista(
            a, tipo, numero, [this](const Documento_autista &d) { return Controllo_documento(d); }, doc))
        return false;
    Scrivi_documento(riga, doc);
    testo = QString::number(doc.numero);
    QTimer::singleShot(0, this, [this] { Mostra_riga(); });
    return true;
}

// The entry is never refused. Below 1 it clears the cause, a valid code is kept, and any other
// code opens the list of the causes allowed for cash; leaving that list without a choice gives 0.
bool TFM_GESDIS::Causale_cella(uint32_t riga, QString &testo)
{
    Tabella &c = m->distinta.Causali();
    int codice = Stringa_in_intero(testo);
    if (codice < 1) {
        codice = 0;
    } else if (!Causale_incasso_valida(c, codice)) {
        // The filter must come off again after the list, as the same table serves the next check.
        c.Query(QString::fromLatin1(Filtro_causali_incasso()));
        c.GoTop();
        Parametri_lista p;
        p.titolo = QStringLiteral("Causali");
        p.colonne = {
            {.campo = QStringLiteral("CODICE"),
             .didascalia = QStringLiteral("Codice"),
             .larghezza = 70,
             .calcolo = [](Tabella &t) { return QString::number(t.RecNo()); }},
            {.campo = QStringLiteral("CA_DESCRIZ"), .didascalia = QStringLiteral("Descrizione"), .larghezza = 300}};
        p.filtro_seek = QString::fromLatin1(Filtro_causali_incasso());
        p.filtro_sql = QString::fromLatin1(Filtro_causali_incasso_sql());
        codice = Apri_lista(c, p) ? int(c.RecNo()) : 0;
        c.Query({});
    }
    Tabella &b = m->distinta.Buffer();
    if (riga >= 1 && riga <= b.RecCount()) {
        b.Go(riga);
        b.ReplaceDouble("CAUSALE", codice);
        b.Commit();
    }
    testo = campoDistinta(codice);
    return true;
}

// The typed text is not used: the customer always comes from the list, and closing it refuses the
// cell. The changes are gathered in riga_b and written once at the end, so the row never holds a
// new customer with half of an open item.
bool TFM_GESDIS::Cliente_cella(uint32_t riga, QString &testo)
{
    Stato &s = *m;
    Tabella &c = s.distinta.Tabella_di(QStringLiteral("CLIENTI"));
    Tabella &b = s.distinta.Buffer();
    if (riga == 0 || riga > b.RecCount())
        return false;
    const int r = Apri_lista_clienti(c, QStringLiteral("*"), 0, 2, 0);
    if (r <= 0)
        return false;
    c.Go(uint32_t(r));
    const int mmcc = int(c.GetLong("MMCC")), ssss = int(c.GetLong("SSSS"));
    // Both parts of the customer's code must be above zero, otherwise the choice is refused.
    if (mmcc <= 0 || ssss <= 0)
        return false;
    const QString nome = c.GetTrimString("RAG_SOC");
    b.Go(riga);
    Riga_distinta riga_b = rigaGiodimo(b);
    riga_b.doc.mmcc = mmcc;
    riga_b.doc.ssss = ssss;
    riga_b.doc.cliente = nome;
    // A free row without a number may take its document from the open items.
    if (riga_b.doc.numero == 0) {
        const QString prima = SB_INFO->panelText(0);
        SB_INFO->setPanelText(0, QStringLiteral(" Elaborazione Scadenze. Attendere ..."));
        std::vector<Scadenza_aperta> aperte;
        bool ok = false;
        {
            ui::BusyCursor attesa;
            ok = Scadenze_aperte(s.distinta.Cartella_scadenze(), mmcc, ssss, aperte);
        }
        // Without a folder for the due dates the failure passes in silence; the row then just
        // takes the customer.
        if (!ok && !s.distinta.Cartella_scadenze().isEmpty())
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile selezionare le Scadenze"));
        if (ok && !aperte.empty()) {
            // The open items are copied into a work table because Apri_lista shows a table. It is
            // emptied each time, so items of the customer chosen before do not remain.
            Tabella &so = s.distinta.Scaold();
            so.Zap();
            for (const Scadenza_aperta &a : aperte) {
                so.AppendBlank();
                so.ReplaceDouble("NUMERO", a.numero);
                so.ReplaceDate("DATA", a.data);
                so.ReplaceDouble("IMPORTO", a.importo);
                so.ReplaceString("TIPO", a.tipo);
                so.ReplaceString("IMPOTXT", importoDistinta(a.importo));
                so.Commit();
            }
            so.GoTop();
            Parametri_lista p;
            p.titolo = QStringLiteral("Lista Documenti");
            p.colonne = {
                {.campo = QStringLiteral("TIPO"), .didascalia = QStringLiteral("Tipo"), .larghezza = 40},
                {.campo = QStringLiteral("DATA"), .didascalia = QStringLiteral("Data"), .larghezza = 90},
                {.campo = QStringLiteral("NUMERO"), .didascalia = QStringLiteral("Numero"), .larghezza = 70},
                {.campo = QStringLiteral("IMPORTO"), .didascalia = QStringLiteral("Importo"), .larghezza = 110}};
            if (Apri_lista(so, p)) {
                Documento_autista doc;
                doc.tipo = so.GetTrimString("TIPO").toUpper();
                doc.numero = int(so.GetLong("NUMERO"));
                doc.data = so.GetDate("DATA");
                const double importo = so.GetDouble("IMPORTO");
                doc.mmcc = mmcc;
                doc.ssss = ssss;
                doc.cliente = nome;
                // If the document is refused the row keeps its new customer and stays without a
                // number. If accepted, the whole document is replaced, kind included, so an L row
                // can become an F or N row.
                if (Controllo_documento(doc)) {
                    riga_b.doc = doc;
                    // Same sign rule as in Scrivi_documento: an open N item of 80 is stored as
                    // -80.
                    riga_b.doc.tgen = doc.tipo == u"N" ? -importo : importo;
                    const Saldo_documento_scadenze sq = s.distinta.Saldo(riga_b.doc);
                    riga_b.saldoqel = sq.saldo;
                    riga_b.sesca = sq.sesca;
                    riga_b.saldo = 0;
                }
            }
        }
        SB_INFO->setPanelText(0, prima);
    }
    b.Go(riga);
    scriviGiodimo(b, riga_b);
    b.Commit();
    testo = nome;
    // Several cells of the row may have changed, not just the one being checked, so the grid reads
    // its rows again once this check is over.
    QTimer::singleShot(0, this, [this] {
        DBG_DIS->reload();
        Mostra_riga();
    });
    return true;
}

// Serves both amounts: totale true for TGEN, false for SALDO. On the rows where they are typed it
// keeps 0 <= SALDO <= TGEN from both sides. With a total of 100 and cash of 60, a new total of 60
// passes and 50 is refused; cash of 100 passes and 100.01 is refused.
bool TFM_GESDIS::Importo_cella(uint32_t riga, QString &testo, bool totale)
{
    Tabella &b = m->distinta.Buffer();
    if (riga == 0 || riga > b.RecCount())
        return false;
    // Rounded before the comparisons, so an entry of 100.004 is judged and stored as 100.00.
    const double v = Arrotonda(2, Stringa_in_numero(testo));
    b.Go(riga);
    if (v < 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire un importo in negativo"));
        return false;
    }
    if (totale && v < b.GetDouble("SALDO")) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Totale maggiore dell'importo Incassato "));
        return false;
    }
    if (!totale && v > b.GetDouble("TGEN")) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Incassato maggiore del Totale Documento"));
        return false;
    }
    b.ReplaceDouble(totale ? "TGEN" : "SALDO", v);
    b.Commit();
    testo = QString::number(v, 'f', 2);
    QTimer::singleShot(0, this, [this] { Mostra_riga(); });
    return true;
}

void TFM_GESDIS::Fuoco_esito(const QString &campo)
{
    Fuoco_rifiuto(campo, QStringLiteral("DBG_DIS"), ED_NOME_AUTIS);
}

// Saves the list, prints it and clears the form, in that order. The checks here cover only the
// date; the others are left to Salva, which names the field at fault in esito.campo.
void TFM_GESDIS::TB_CONFClick()
{
    Stato &s = *m;
    if (!TB_CONF->isEnabled() || !TB_CONF->isVisible())
        return;
    Vai_al_corpo(false);
    // Together with the test at the top this keeps a second F10 or click from starting another
    // save while one is running.
    TB_CONF->setEnabled(false);
    const QString prima0 = SB_INFO->panelText(0), prima1 = SB_INFO->panelText(1);
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica dati in corso."));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    DBG_DIS->cancelEditor();
    DBG_DIS->attachTable(nullptr);
    // The way back for every refusal: it undoes each step taken above and then puts the cursor on
    // the field at fault. A new early return before the save has to go through it, or the grid
    // stays without its table and the button disabled.
    const auto ripristina = [&](const QString &campo) {
        DBG_DIS->attachTable(&s.distinta.Buffer());
        SB_INFO->setPanelText(0, prima0);
        SB_INFO->setPanelText(1, prima1);
        TB_CONF->setEnabled(true);
        Fuoco_esito(campo);
    };
    if (ME_DATA->isEmptyDate() || !ME_DATA->date().isValid()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Inserire la data della Distinta"));
        return ripristina(QStringLiteral("ME_DATA"));
    }
    // The text must already be in the complete form that Completa_data would give it.
    if (Completa_data(ME_DATA->dateText()) != ME_DATA->dateText()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! La data della Distinta è errata."));
        return ripristina(QStringLiteral("ME_DATA"));
    }
    Dati_distinta d;
    d.numero = Stringa_in_intero(AE_NUMERO->text());
    d.data = ME_DATA->date();
    d.sigla = ED_SIGLA_AUTI->text().trimmed().toUpper();
    // A name shown but not chosen is no driver: the save refuses it after
    // the date's period.
    d.nome = ED_NOME_AUTIS->text().trimmed().toUpper() == s.autista ? s.autista : QString();
    d.note1 = ED_NOTE1->text().trimmed();
    d.note2 = ED_NOTE2->text().trimmed();
    std::vector<Riga_distinta> righe;
    Tabella &b = s.distinta.Buffer();
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        b.Go(r);
        // A blank row Enter appended past the last one is no row.
        if (b.GetLong("PUNTA") == 0 && b.GetLong("NUMDOC") == 0 && b.GetTrimString("CLIENTE").isEmpty() &&
            b.GetTrimString("TIPODOC").isEmpty())
            continue;
        // Removed rows are handed over too, with eliminato set, so that the save learns about
        // them.
        righe.push_back(rigaGiodimo(b));
    }
    Esito_distinta esito;
    bool salvata = false;
    {
        ui::BusyCursor attesa;
        salvata = s.distinta.Salva(d, righe, esito, [this](const QString &t) { SB_INFO->setPanelText(0, t); });
    }
    if (!salvata)
        return ripristina(esito.campo);
    // The print needs the number the save settled on, which for a new list differs from what was
    // on the form.
    d.numero = esito.numero;
    // Comes after the save on purpose: rows without a document number count as removed for the
    // print only.
    for (Riga_distinta &r : righe)
        r.eliminato = r.eliminato || r.doc.numero <= 0;
    s.in_stampa = true;
    Stampa_distinta_autisti(s.distinta.Tabella_di(QStringLiteral("DITTA")), d, righe);
    s.in_stampa = false;
    // Without its archives the form can't start a new list, so it closes.
    if (!s.distinta.Riapri_archivi()) {
        close();
        return;
    }
    Azzera_variabili(true);
    // Uses the number and date kept in esito, since the form's own fields have just been cleared.
    Registrato(QStringLiteral("Distinta"), esito.numero, esito.data, true);
}

// Deletes the list held by m->distinta, not what the grid shows, so unsaved changes to the rows
// play no part. On failure the grid and the status texts come back as they were.
void TFM_GESDIS::TB_ELIMINAClick()
{
    Stato &s = *m;
    if (!Caricato || !TB_ELIMINA->isVisible())
        return;
    if (Chiedi_conferma(QStringLiteral("Eliminazione Distinta. Confermi ?"), QStringLiteral(" Elimina "), 292) != Si)
        return;
    const QString prima0 = SB_INFO->panelText(0), prima1 = SB_INFO->panelText(1);
    SB_INFO->setPanelText(0, QStringLiteral(" Eliminazione Distinta in corso"));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere"));
    DBG_DIS->cancelEditor();
    DBG_DIS->attachTable(nullptr);
    Esito_distinta esito;
    bool eliminata = false;
    {
        ui::BusyCursor attesa;
        eliminata = s.distinta.Elimina(esito);
    }
    if (eliminata) {
        // Same sequence as after a save: a new list only if the archives open again, otherwise the
        // form closes.
        if (s.distinta.Riapri_archivi())
            Azzera_variabili(true);
        else
            close();
        return;
    }
    DBG_DIS->attachTable(&s.distinta.Buffer());
    SB_INFO->setPanelText(0, prima0);
    SB_INFO->setPanelText(1, prima1);
    ED_NOME_AUTIS->setFocus();
}

bool TFM_GESDIS::Puo_marcare(uint32_t r, Qt::KeyboardModifiers mod)
{
    Tabella &b = m->distinta.Buffer();
    b.Go(r);
    // A posted row is not removed by Del.
    if (mod == Qt::NoModifier && b.GetLong("CONTABILIZ") == 1 && b.GetLong("ELIMINATO") != 1)
        return false;
    // Delayed so that the totals are computed after the caller has acted on this answer.
    QTimer::singleShot(0, this, [this] { Mostra_riga(); });
    return true;
}

// True means the key has been dealt with here, false leaves it to the usual handling. Only plain
// keys are considered; the keypad modifier is not in the mask, so its arrow keys work too.
bool TFM_GESDIS::Tasto_griglia(QKeyEvent *e)
{
    if (e->modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier))
        return false;
    Tabella &b = m->distinta.Buffer();
    const int righe = DBG_DIS->rowCount();
    const uint32_t r = righe > 0 ? DBG_DIS->currentRecNo() : 0;
    const bool scritta = r >= 1 && r <= b.RecCount();
    switch (e->key()) {
    // F7 is always consumed, even where it has no effect. It acts only on the registration number
    // column of a posted row that is not removed, and after confirmation it clears the posting
    // fields. canEdit then opens the row again; the change stays in the work copy until the list
    // is saved.
    case Qt::Key_F7:
        if (DBG_DIS->editorOpen() || !scritta)
            return true;
        b.Go(r);
        if (DBG_DIS->currentIndex().column() == DBG_DIS->columnByName(QStringLiteral("DBG_DISNUM_REG")) &&
            b.GetLong("CONTABILIZ") == 1 && b.GetLong("ELIMINATO") != 1 &&
            Chiedi_conferma(
                QStringLiteral("ATTENZIONE !\n\nRipristino Incasso Documento Contabilizzato.\n\nConfermi ?"),
                QStringLiteral(" Documento "), 292) == Si) {
            // Positioned again because the work copy may have moved while the question was on
            // screen.
            b.Go(r);
            b.ReplaceDouble("CONTABILIZ", 0);
            b.ReplaceDouble("NUM_REG", 0);
            b.ReplaceDate("DATA_REG", {});
            b.Commit();
            DBG_DIS->reload();
            Mostra_riga();
        }
        return true;
    case Qt::Key_Down:
        // From the last row the grid appends a blank one, on the kind; a
        // blank row (or none written) takes the kind only.
        if (!DBG_DIS->editorOpen() && (righe == 0 || DBG_DIS->currentIndex().row() + 1 >= righe)) {
            bool vuota = !scritta;
            if (scritta) {
                b.Go(r);
                vuota = b.GetTrimString("TIPODOC").isEmpty() && b.GetLong("NUMDOC") == 0 &&
                        b.GetTrimString("CLIENTE").isEmpty();
            }
            if (righe > 0 && vuota) {
                const int riga = std::max(0, DBG_DIS->currentIndex().row());
                // Setting the current cell to itself changes nothing in Qt; passing through column
                // 1 makes the move to column 0 a real one even when the cursor is already there.
                DBG_DIS->setCurrentIndex(DBG_DIS->model()->index(riga, 1));
                DBG_DIS->setCurrentIndex(DBG_DIS->model()->index(riga, 0));
            } else {
                DBG_DIS->appendRow();
            }
            Mostra_riga();
            return true;
        }
        // With a further row below, or an editor open, Down keeps its usual meaning.
        return false;
    default:
        return false;
    }
}

} // namespace vorn
