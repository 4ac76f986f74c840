/*
 * Selects customers' instalments by due date, lists them with a tick on each row and prints the
 * ticked ones as a statement or as one letter per instalment. Esegui fills the work table _LETSOL,
 * the grid's clicks change its SELEZIONE field and TB_PRINTClick reads that field back in the same
 * order. The grid and the form share this table and its current record, so code that empties it or
 * walks through it detaches the grid first. formShow has to open the tables and load both
 * templates before a selection or a print.
 */
#include "finance/u_ssagesol.h"

#include "finance/colonne_finanza.h"
#include "finance/valori_stampa.h"

#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/incassi/modelli_estratto.h"
#include "lib/incassi/solleciti.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/tasti_griglia.h"
#include "lib/liste/liste.h"
#include "platform/report/designer.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/expr.h"
#include "platform/table/fields.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/work_grid.h"

#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace vorn {

TFM_SSAGESOL *FM_SSAGESOL = nullptr;

namespace {

const QString kModello_lettera = QStringLiteral("Clienti - Lettere di Sollecito Pagamenti");
const QString kModello_sollecito = QStringLiteral("Clienti - Estratto Sollecito Pagamenti");

QString pictureSollecito(double x, const char *p, int decimali)
{
    return Formatta_picture(x, Formato_picture{.picture = QString::fromLatin1(p), .decimali = decimali});
}

} // namespace

// Both reports live as long as the form, so changing the list type only picks the other one and
// needs no reload. The tables are just named here and are opened by formShow.
struct TFM_SSAGESOL::Impl
{
    Tabella clienti{QStringLiteral("CLIENTI")}, ditta{QStringLiteral("DITTA")}, catalogo{QStringLiteral("TABM2")};
    Tabella lavoro{QStringLiteral("_LETSOL")};
    report::Report lettera, estratto;
};

TFM_SSAGESOL::TFM_SSAGESOL(QWidget *owner)
    : Form_selezione(owner, {.nome = QStringLiteral("FM_SSAGESOL"),
                             .titolo = QStringLiteral("Clienti - Lettere di Sollecito Pagamento"),
                             .esegui = QStringLiteral("F10 - Conferma"),
                             .pannelli = false}),
      d(std::make_unique<Impl>())
{
    // Receives the address of a table that is not open yet. The address stays valid because Impl
    // is on the heap and lasts as long as the form.
    Campi_cliente(&d->clienti);
    Righe_date(QStringLiteral("Scadenza"), ME_DATAINI, "ME_DATAINI", ME_DATAFIN, "ME_DATAFIN");
    CB_TIPOSCAD = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOSCAD"));
    // The order of the items is part of the logic: Esegui casts the index to
    // Tipo_scadenza_sollecito, and the cleared form selects index 2, both kinds.
    CB_TIPOSCAD->addItems({QStringLiteral("Insoluto"), QStringLiteral("Rimessa diretta"), QStringLiteral("Entrambe")});
    Riga(QStringLiteral("Tipo scadenza"), {CB_TIPOSCAD});
    CB_TIPOLISTA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOLISTA"));
    // Index 1 is the letter and any other index the statement; printing and the designer both test
    // for 1.
    CB_TIPOLISTA->addItems({QStringLiteral("Estratto"), QStringLiteral("Lettera per Scadenza singola")});
    Riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA});
    Image4 = Pulsante_modello(dxTS_DATI, "Image4", QStringLiteral("Modifica il modello di stampa"));
    Accanto(ME_DATAELAB, Image4);
    QObject::connect(Image4, &QToolButton::clicked, this, [this] { Image4DblClick(); });
    TB_EXIT->setText(QStringLiteral("Uscita"));
    TB_PULIZIA->setText(QStringLiteral("F4 - Pulizia video"));
    TB_CONF->setText(QStringLiteral("F10 - Conferma"));
    TB_PRINT = Comando("TB_PRINT", QStringLiteral("Esegue la stampa"), QStringLiteral("Esegue la stampa"));
    QObject::connect(TB_PRINT, &QToolButton::clicked, this, [this] { TB_PRINTClick(); });

    QVBoxLayout *lista = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    dxTS_LISTA = lista->parentWidget();
    DBG_LET = Griglia_finanza(dxTS_LISTA, "DBG_LET");
    DBG_LET->tableOrder = true;
    lista->addWidget(DBG_LET);
    DBG_LET->setBands({{QStringLiteral(" Cliente"), true},
                       {QStringLiteral(" SCADENZA")},
                       {QStringLiteral(" Documento")},
                       {QStringLiteral(" TOTALE")}});
    // Builds one column. Without a picture the formatter stays an empty function. With one, the
    // lambda keeps the bare pointer and runs long after this call, so the picture must be a string
    // literal or something else that lasts as long as the grid.
    auto colonna = [](const char *campo, const QString &titolo, int banda, char tipo, int larghezza,
                      const char *picture = nullptr, int decimali = 0) {
        std::function<QString(double)> testo;
        if (picture)
            testo = [picture, decimali](double x) { return pictureSollecito(x, picture, decimali); };
        return Colonna_finanza("DBG_LET", campo, titolo, banda, tipo, larghezza, std::move(testo));
    };
    std::vector<ui::GridColumn> c;
    c.push_back(colonna("SELEZIONE", QStringLiteral("S"), 0, 'L', 24));
    c.back().checkColumn = true;
    c.push_back(colonna("MMCC", QStringLiteral("mmcc"), 0, 'N', 40, "@ZE 9999"));
    c.push_back(colonna("SSSS", QStringLiteral("ssss"), 0, 'N', 40, "@ZE 9999"));
    c.push_back(colonna("RAG_SOC", QStringLiteral("Cliente"), 0, 'C', 220));
    c.push_back(colonna("SCADENZA", QStringLiteral("Scadenza"), 1, 'D', 80));
    c.push_back(colonna("T_RATA", QStringLiteral("Importo rata"), 1, 'N', 100, "@ZE 999.999.999,99", 2));
    c.push_back(colonna("INCASSO", QStringLiteral("Incassata il"), 1, 'D', 80));
    c.push_back(colonna("GIORNI", QStringLiteral("Scad. da GG"), 1, 'N', 70, "@ZE 999999"));
    c.push_back(colonna("NUMERO", QStringLiteral("Numero"), 2, 'N', 60, "@ZE 999999"));
    c.push_back(colonna("DATA", QStringLiteral("Data"), 2, 'D', 80));
    c.push_back(colonna("T_FATTURA", QStringLiteral("Documento"), 3, 'N', 100, "@ZE 999.999.999,99", 2));
    DBG_LET->setColumns(std::move(c));
    // No cell is typed into. A tick changes only through Commuta_selezione and Seleziona_tutti,
    // which write the table themselves.
    DBG_LET->canEdit = [](uint32_t, const QString &) { return false; };
    // The tick column is found by the grid's name followed by the field's, DBG_LET and SELEZIONE.
    // The header click and the Enter key look it up the same way, so renaming the grid or the
    // field means changing all of them.
    QObject::connect(DBG_LET, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (i.column() == DBG_LET->columnByName(QStringLiteral("DBG_LETSELEZIONE")))
            Commuta_selezione(DBG_LET->currentRecNo());
    });
    DBG_LET->header()->setSectionsClickable(true);
    QObject::connect(DBG_LET->header(), &QHeaderView::sectionClicked, this, [this](int sezione) {
        if (sezione == DBG_LET->columnByName(QStringLiteral("DBG_LETSELEZIONE")))
            Seleziona_tutti();
    });
    // Returning true consumes the key. Enter is consumed on every column but toggles the tick only
    // on the first; F4 is repeated here because inputKeyDown leaves the grid's keys out of the
    // form's handling.
    DBG_LET->onKeyDown = [this](QKeyEvent *e) {
        switch (e->key()) {
        case Qt::Key_F4:
            Azzera_variabili();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (DBG_LET->focusedColumn() == DBG_LET->columnByName(QStringLiteral("DBG_LETSELEZIONE")))
                Commuta_selezione(DBG_LET->currentRecNo());
            return true;
        default:
            return Tasto_ignorato_griglia(e->key());
        }
    };
    onClose([this] {
        // An open designer goes with the form (it edits the form's report).
        for (QDialog *w : findChildren<QDialog *>())
            if (dynamic_cast<report::DesignerWindow *>(w))
                delete w;
        // The grid lets go of the work table before it is closed. The IsOpen test covers a form
        // whose formShow failed with only some of the tables open.
        DBG_LET->attachTable(nullptr);
        for (Tabella *t : {&d->lavoro, &d->clienti, &d->ditta, &d->catalogo})
            if (t->IsOpen())
                t->Close();
    });
}

TFM_SSAGESOL::~TFM_SSAGESOL()
{
    // Called in the destructor's body, while d still exists: the close handler set in the
    // constructor uses the tables inside it.
    finishClose();
}

// The generic list on CLIENTI titled "Cliente", on the typed pair or the
// record after it.
int TFM_SSAGESOL::Lista_clienti(Tabella &c)
{
    return Apri_lista_conti(c, Mmcc(), Ssss(), QStringLiteral("Cliente"));
}

Tabella &TFM_SSAGESOL::Lavoro()
{
    return d->lavoro;
}

bool TFM_SSAGESOL::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // The grid keeps its own keys.
    if (w == DBG_LET || DBG_LET->isAncestorOf(w))
        return false;
    return Form_selezione::inputKeyDown(w, e);
}

bool TFM_SSAGESOL::formShow()
{
    // The work table is opened only when the archives opened. On failure the templates are not
    // loaded and the fields not set.
    if (!Apri_archivi(false, {&d->clienti, &d->ditta}, {}, d->catalogo, true) || !Apri_lavoro_solleciti(d->lavoro))
        return false;
    Carica_modello_estratto(d->lettera, kModello_lettera);
    Carica_modello_estratto(d->estratto, kModello_sollecito);
    Azzera_variabili();
    return true;
}

void TFM_SSAGESOL::Azzera_variabili()
{
    // Detached before Zap, or the grid would go on showing records that no longer exist.
    DBG_LET->attachTable(nullptr);
    Form_selezione::Azzera_variabili();
    if (d->lavoro.IsOpen()) {
        d->lavoro.Zap();
        d->lavoro.SetOrder(1);
    }
    // These values come after the base class has cleared its fields, otherwise they would be lost.
    // The range ends yesterday: on 15 March it stops at 14 March, so by default only instalments
    // already past due are selected.
    ME_DATAELAB->setDate(Oggi());
    ME_DATAFIN->setDate(Oggi().addDays(-1));
    CB_TIPOSCAD->setCurrentIndex(2);
    CB_TIPOLISTA->setCurrentIndex(0);
    ME_DATAELAB->setFocus();
}

void TFM_SSAGESOL::Esegui()
{
    Criteri_solleciti c;
    c.elaborazione = ME_DATAELAB->date();
    c.dal = ME_DATAINI->date();
    c.al = ME_DATAFIN->date();
    c.tipo = Tipo_scadenza_sollecito(CB_TIPOSCAD->currentIndex());
    c.mmcc = Mmcc();
    c.ssss = Ssss();
    QString campo;
    // An empty text means the criteria are accepted; otherwise campo names the field at fault. Any
    // name other than ME_DATAELAB puts the focus on the start date.
    const QString errore = Controllo_criteri_solleciti(c, campo);
    if (!errore.isEmpty()) {
        Mostra_messaggio(errore);
        (campo == u"ME_DATAELAB" ? ME_DATAELAB : ME_DATAINI)->setFocus();
        return;
    }
    // Starts at -1 so that a table error and an empty selection take the same way out below: the
    // form is cleared, and with it any rows written before the error.
    int righe = -1;
    try {
        righe = Seleziona_solleciti(d->clienti, d->lavoro, c, Barra());
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    SB_INFO->setSimpleText(QString());
    if (righe <= 0) {
        Azzera_variabili();
        return;
    }
    Mostra_risultato(dxTS_LISTA);
    d->lavoro.SetOrder(1);
    d->lavoro.GoTop();
    // The grid's order must match the one set on the table. Printing also walks order 1, so the
    // paper follows the screen.
    DBG_LET->order = 1;
    DBG_LET->attachTable(&d->lavoro);
    DBG_LET->goToRow(0);
    DBG_LET->setFocus();
}

// Inverts the tick of one record and puts the cursor back on it. Record 0 means there is no
// current row, and nothing is done.
void TFM_SSAGESOL::Commuta_selezione(uint32_t record)
{
    Tabella &t = d->lavoro;
    if (record == 0 || !t.IsOpen())
        return;
    t.Go(record);
    t.ReplaceLogical("SELEZIONE", !t.GetLogical("SELEZIONE"));
    t.Commit();
    // The focused column is noted before the reload, and the row is then searched by record
    // number, since its old position need not hold. With no focused column (-1) the cursor goes to
    // column 0.
    const int colonna = DBG_LET->focusedColumn();
    DBG_LET->reload();
    for (int i = 0; i < DBG_LET->rowCount(); ++i)
        if (DBG_LET->model()->index(i, 0).data(ui::RecNoRole).toUInt() == record)
            DBG_LET->goToRow(i, colonna < 0 ? 0 : colonna);
}

void TFM_SSAGESOL::Seleziona_tutti()
{
    Tabella &t = d->lavoro;
    if (!t.IsOpen())
        return;
    DBG_LET->attachTable(nullptr);
    t.SetOrder(1);
    t.GoTop();
    // The first row decides for the whole list. With ticks on, off, on, the first is on, so all
    // three go off; the next click turns all three on.
    const bool nuovo = !t.GetLogical("SELEZIONE");
    for (; !t.Eof(); t.Skip(1)) {
        t.ReplaceLogical("SELEZIONE", nuovo);
        t.Commit();
    }
    t.GoTop();
    DBG_LET->attachTable(&t);
    DBG_LET->goToRow(0);
}

void TFM_SSAGESOL::Image4DblClick()
{
    // Not modal: the window edits its own copy of the layout and reads the
    // fields the template declares; the form goes on as it is.
    report::Report &r = CB_TIPOLISTA->currentIndex() == 1 ? d->lettera : d->estratto;
    // The form becomes the parent so that the close handler can find a designer still open among
    // its children.
    r.parentWidget = this;
    r.showDesigner(false);
}

// True only when the report was printed. It gives false without a message when there is no result
// or no row is ticked.
bool TFM_SSAGESOL::TB_PRINTClick()
{
    if (!Risultato())
        return false;
    const bool lettere = CB_TIPOLISTA->currentIndex() == 1;
    report::Report &r = lettere ? d->lettera : d->estratto;
    QString testo;
    if (lettere) {
        // The letter needs two memos in the template: LBS_TESTO holds the text with its variables,
        // read once here, and LBS_TESTOSTA is where each row's finished text is printed. Both are
        // checked before the grid is detached, so this exit has nothing to restore.
        const auto memo = r.elements(QStringLiteral("LBS_TESTO"), report::ElementKind::Memo);
        if (memo.empty() || r.elements(QStringLiteral("LBS_TESTOSTA"), report::ElementKind::Memo).empty()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Variabili di stampa LBS_TESTO o LBS_TESTOSTA inesistenti. "
                                            "Impossibile effettuare la stampa."));
            return false;
        }
        testo = memo.front()->text;
        // The printed memo shows each row's letter, whatever text the
        // template stored in it.
        for (report::Element *e : r.elements(QStringLiteral("LBS_TESTOSTA"), report::ElementKind::Memo)) {
            // These names must match the pipeline's name and its last column as built below.
            e->pipeline = QStringLiteral("PP_STAMPA");
            e->field = QStringLiteral("TESTOSTA");
            e->expression.clear();
        }
    }
    SB_INFO->setSimpleText(QStringLiteral(" Elaborazione in corso. Attendere..."));
    // The ticked rows in the list's order, each with its letter.
    static const char *const kCampi[] = {"MMCC",      "SSSS",    "RAG_SOC", "INDIRIZZO", "CAP",   "LOCALITA",
                                         "PROVINCIA", "DE_AGG1", "DE_AGG2", "NUMERO",    "DATA",  "T_FATTURA",
                                         "SCADENZA",  "T_RATA",  "INCASSO", "N_RATA",    "GIORNI"};
    // Values are matched to columns by position: the 17 fields of kCampi first, then TESTOSTA. A
    // field added to kCampi reaches both lists, but anything appended after it must be added in
    // the same order in the loop.
    QStringList colonne;
    for (const char *c : kCampi)
        colonne << QString::fromLatin1(c);
    colonne << QStringLiteral("TESTOSTA");
    report::MemoryPipeline righe(QStringLiteral("PP_STAMPA"), colonne);
    Tabella &l = d->lavoro;
    DBG_LET->attachTable(nullptr);
    l.SetOrder(1);
    for (l.GoTop(); !l.Eof(); l.Skip(1)) {
        if (!l.GetLogical("SELEZIONE"))
            continue;
        std::vector<XValue> v = Valori_stampa(l, kCampi);
        // The statement gets an empty text, so that its rows have the same 18 values as the
        // letter's.
        v.push_back(XValue::text(lettere ? Testo_sollecito(testo, l) : QString()));
        righe.addRow(std::move(v));
    }
    // With no ticked row the print is skipped and ok stays false, but the grid is still attached
    // again below.
    bool ok = false;
    if (righe.rowCount() > 0) {
        d->ditta.Refresh();
        d->ditta.GoTop();
        auto pd = report::tablePipeline(QStringLiteral("PP_DITTA"), d->ditta, true);
        // The report outlives this call while both pipelines are local, so they are detached right
        // after printing, whether it succeeded or not. Left attached, they would be dangling
        // pointers at the next print.
        r.attach(&righe);
        r.attach(pd.get());
        QString errore;
        ok = r.print(&errore);
        r.detach(&righe);
        r.detach(pd.get());
        if (!ok && !errore.isEmpty())
            Mostra_messaggio(errore);
    }
    // The loop left the table past its last record, so it goes back to the top before the grid
    // takes it again. The ticks stay in the table, and the same selection can be printed again as
    // the other list type.
    l.GoTop();
    DBG_LET->attachTable(&l);
    DBG_LET->goToRow(0);
    SB_INFO->setSimpleText(QString());
    return ok;
}

} // namespace vorn
