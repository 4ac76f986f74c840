/*
 * Selects commission instalments into the work table _MATURA, lets the user correct them in a grid
 * and writes them back to MATURATO on confirmation. Esegui checks the panel and fills the work
 * table; Segna and Valida_data change only that table; TB_MODIFICAClick saves it, and
 * Azzera_variabili empties it, dropping whatever wasn't saved. Grid and code share the work
 * table's current record and order, so the grid is detached before the table is emptied,
 * reordered, scanned or closed, and attached again afterwards if the list stays.
 */
#include "reports/agenti/u_gesmat.h"

#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/provvigioni/gestione_maturato.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/expr.h"
#include "platform/table/fields.h"
#include "platform/table/table_error.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace vorn {

TFM_GESMAT *FM_GESMAT = nullptr;

namespace {

// The template formShow looks for; when it isn't loaded, TB_STAMPAClick uses layoutGestione
// instead.
const QString Modello_gestione = QStringLiteral("Agenti - Lista da gestione maturato.RTM");

// The result is trimmed because the same text goes into grid cells and into the label above them,
// where a picture's leading blanks would show.
QString importoGestione(double x, const char *picture, int decimali)
{
    return Formatta_picture(x, Formato_picture{.picture = QString::fromLatin1(picture), .decimali = decimali})
        .trimmed();
}

// Adds this list's rules to a common list column: which fields can be edited and how numbers look.
// The tests by field name must precede the one on type 'N', since NUMERO, MMCC_CLI, SSSS_CLI and
// N_RATA are numeric too and would otherwise be formatted as amounts with two decimals.
ui::GridColumn colonna(const char *campo, const QString &titolo, int banda, char tipo, int larghezza,
                       bool visibile = true)
{
    ui::GridColumn c = Colonna_lista(QStringLiteral("DBG_LIS"), campo, titolo, banda, tipo, larghezza);
    c.visible = visibile;
    // The same two fields are named in the grid's canEdit; a new editable column needs both
    // places.
    c.readOnly = !(c.field == u"INCASSO" || c.field == u"DATAPAG");
    const QString f = c.field;
    if (f == u"NUMERO")
        c.getText = [](const QVariant &v) { return importoGestione(v.toDouble(), "@ZE 999999", 0); };
    else if (f == u"MMCC_CLI" || f == u"SSSS_CLI")
        c.getText = [](const QVariant &v) { return importoGestione(v.toDouble(), "@ZE 9999", 0); };
    else if (f == u"N_RATA")
        c.getText = [](const QVariant &v) { return importoGestione(v.toDouble(), "@ZE 99", 0); };
    else if (tipo == 'N')
        c.getText = [](const QVariant &v) { return importoGestione(v.toDouble(), "@ZE 999.999.999,99", 2); };
    return c;
}

// Spaces and case don't count: " s" is a yes, while an empty text, "N" or "*" is a no.
bool siS(const QVariant &v)
{
    return v.toString().trimmed().toUpper() == u"S";
}

// Colours of the marks ($00BBGGRR): paid or unpaid, not yet accrued.
const QColor Rosso_segno = ui::bgrColor(9540095);
const QColor Salmone_segno = ui::bgrColor(13293051);

} // namespace

// The tables and the report live as long as the form. maturato is the archive, lavoro the copy
// that the user edits.
struct TFM_GESMAT::Impl
{
    Tabella catalogo{QStringLiteral("TABM2")}, agenti{QStringLiteral("AGENTI")}, clienti{QStringLiteral("CLIENTI")},
        ditta{QStringLiteral("DITTA")}, maturato{QStringLiteral("MATURATO")}, lavoro{QStringLiteral("_MATURA")};
    report::Report report;
    bool modello = false; // the template file was loaded
    bool stampa = false;  // the information panel stays while printing
};

TFM_GESMAT::TFM_GESMAT(QWidget *owner)
    : Form_selezione(owner, {.nome = QStringLiteral("FM_GESMAT"),
                             .titolo = QStringLiteral(" Agenti - Gestione Maturato"),
                             .esegui = QStringLiteral(" F10 - Conferma"),
                             .pannelli = true,
                             .data_elaborazione = false,
                             .una_pagina = false}),
      d(std::make_unique<Impl>())
{
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la ricerca"));
    Righe_numeri(QStringLiteral("Numero"), 6, AE_NUMEROINI, "AE_NUMEROINI", AE_NUMEROFIN, "AE_NUMEROFIN");
    ME_DATAINI = Data("ME_DATAINI");
    Primo_campo_da(ME_DATAINI);
    Riga(QStringLiteral("Data iniziale"), {ME_DATAINI});
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga(QStringLiteral("Data finale"), {ME_DATAFIN});
    Campi_cliente(&d->clienti);
    Campi_agente(&d->agenti, false, QStringLiteral("Agente"));
    Righe_date(QStringLiteral("Data scadenza"), ME_DATASCAINI, "ME_DATASCAINI", ME_DATASCAFIN, "ME_DATASCAFIN");
    // The position in this list is cast straight to Tipo_gestione_maturato in Esegui, so the items
    // must stay in the order of that type's values.
    CB_TIPO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPO"));
    CB_TIPO->addItems({QStringLiteral("Tutte"), QStringLiteral("Da Maturare"), QStringLiteral("Maturate"),
                       QStringLiteral("Maturate e da Maturare"), QStringLiteral("Pagate")});
    JvImageSquare44 = Pulsante_modello(dxTS_DATI, "JvImageSquare44", QStringLiteral("Modifica il modello di stampa"));
    QObject::connect(JvImageSquare44, &QToolButton::clicked, this, [this] { JvImageSquare44Click(); });
    Riga(QStringLiteral("Tipo prelevamento"), {CB_TIPO, JvImageSquare44});

    TB_MODIFICA = Comando("TB_MODIFICA", QStringLiteral(" F10 - Salva"), QStringLiteral("F10 - Conferma le modifiche"));
    TB_AIUTO = Comando("TB_AIUTO", QStringLiteral(" Aiuto"), QStringLiteral("Aiuto"));
    TB_STAMPA = Comando("TB_STAMPA", QStringLiteral(" Lista"), QStringLiteral("Esegue la lista"));
    QObject::connect(TB_MODIFICA, &QToolButton::clicked, this, [this] { TB_MODIFICAClick(); });
    QObject::connect(TB_AIUTO, &QToolButton::clicked, this, [this] { TB_AIUTOClick(); });
    QObject::connect(TB_STAMPA, &QToolButton::clicked, this, [this] { TB_STAMPAClick(); });

    QVBoxLayout *lista = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    dxTS_LISTA = lista->parentWidget();
    PN_INFO = new QWidget(dxTS_LISTA);
    PN_INFO->setObjectName(QStringLiteral("PN_INFO"));
    auto *info = new QHBoxLayout(PN_INFO);
    info->setContentsMargins(0, 0, 0, 0);
    // Adds a caption and an empty label after it, and returns the label for _MATURAAfterScroll to
    // fill.
    auto etichetta = [this, info](const char *nome, const QString &titolo) {
        info->addWidget(new QLabel(titolo, PN_INFO));
        auto *l = new QLabel(PN_INFO);
        l->setObjectName(QString::fromLatin1(nome));
        l->setMinimumWidth(180);
        info->addWidget(l);
        return l;
    };
    LB_D_MAGENTE = etichetta("LB_D_MAGENTE", QStringLiteral("Agente :"));
    LB_D_MCLIENTE = etichetta("LB_D_MCLIENTE", QStringLiteral("Cliente :"));
    LB_D_TOTALE = etichetta("LB_D_TOTALE", QStringLiteral("Totale Documento :"));
    info->addStretch();
    lista->addWidget(PN_INFO);

    // Rows come only from the selection, so the grid is set neither to remove nor to append them;
    // the key handler below swallows Insert for the same reason.
    DBG_LIS = new ui::WorkGrid(dxTS_LISTA, QStringLiteral("DBG_LIS"));
    DBG_LIS->markField.clear();
    DBG_LIS->removable = false;
    DBG_LIS->appendRows = false;
    DBG_LIS->tableOrder = true;
    {
        // The number after each title is the band, counted from 0 in the order given to setBands
        // below: 0 for the accrual data, 1 for the document, 2 for the totals, 3 for the
        // instalment.
        std::vector<ui::GridColumn> c;
        c.push_back(colonna("DESCTIPO", QStringLiteral("descrizione"), 0, 'C', 110));
        c.push_back(colonna("T_RATA", QStringLiteral("importo rata"), 0, 'N', 95));
        c.push_back(colonna("SCADENZA", QStringLiteral("scadenza"), 0, 'D', 80));
        c.push_back(colonna("INCASSO", QStringLiteral("data incasso"), 0, 'D', 80));
        // The space after the semicolon is the mask's blank character, so a date not filled in
        // shows as dots and spaces. Valida_data accepts that form as no date.
        c.back().inputMask = QStringLiteral("99.99.9999; ");
        c.push_back(colonna("INSOLUTO", QStringLiteral("Ins."), 0, 'C', 34));
        // Shows "Si" only when both hold, TIPOSCAD is 3 and the mark is S. A row of type 2 stays
        // blank here whatever its mark, so the text needs the whole row and not just the cell's
        // value.
        c.back().rowText = [](const ui::GridRow &r) {
            return r.value(QStringLiteral("TIPOSCAD")).toInt() == 3 && siS(r.value(QStringLiteral("INSOLUTO")))
                       ? QStringLiteral("Si")
                       : QString();
        };
        c.push_back(colonna("STAMPARE", QStringLiteral("Mat."), 0, 'C', 34));
        // The stored mark works in reverse: an asterisk means not accrued and shows "No", while
        // anything else, a blank included, shows "Si".
        c.back().getText = [](const QVariant &v) {
            return v.toString().trimmed() == u"*" ? QStringLiteral("No") : QStringLiteral("Si");
        };
        c.push_back(colonna("PAGATA", QStringLiteral("pagata"), 0, 'C', 44));
        c.back().getText = [](const QVariant &v) { return siS(v) ? QStringLiteral("Si") : QStringLiteral("No"); };
        c.push_back(colonna("DATAPAG", QStringLiteral("pagata il"), 0, 'D', 80));
        c.back().inputMask = QStringLiteral("99.99.9999; ");
        c.push_back(colonna("AGENTE", QStringLiteral("agente"), 0, 'N', 40, false));
        // Hidden, but its field is what the text of INSOLUTO depends on.
        c.push_back(colonna("TIPOSCAD", QStringLiteral("tipo"), 0, 'N', 30, false));
        c.push_back(colonna("NUMERO", QStringLiteral("numero"), 1, 'N', 60));
        c.push_back(colonna("DATA", QStringLiteral("data"), 1, 'D', 80));
        c.push_back(colonna("CLIENTE", QStringLiteral("cliente"), 1, 'C', 200));
        c.push_back(colonna("MMCC_CLI", QStringLiteral("mmcc"), 1, 'N', 45));
        c.push_back(colonna("SSSS_CLI", QStringLiteral("ssss"), 1, 'N', 45));
        c.push_back(colonna("T_FATTURA", QStringLiteral("documento"), 2, 'N', 95));
        c.push_back(colonna("T_PROV", QStringLiteral("provvigione"), 2, 'N', 95));
        c.push_back(colonna("N_RATA", QStringLiteral("n°"), 3, 'N', 30));
        c.push_back(colonna("T_PROVRATA", QStringLiteral("provvigione"), 3, 'N', 95));
        DBG_LIS->setColumns(std::move(c));
        DBG_LIS->setBands({{QStringLiteral(" Dati per il Maturato"), true},
                           {QStringLiteral("Documento")},
                           {QStringLiteral("TOTALE")},
                           {QStringLiteral("RATA")}});
    }
    // PAGATA, STAMPARE and INSOLUTO can't be typed into: Enter toggles them through Segna, which
    // applies their rules.
    DBG_LIS->canEdit = [](uint32_t, const QString &f) { return f == u"INCASSO" || f == u"DATAPAG"; };
    // The work table is moved to the edited record first, because Valida_data reads PAGATA and
    // writes MODIFICA on the current one.
    DBG_LIS->validate = [this](uint32_t rec, const QString &f, QString &testo) {
        d->lavoro.Go(rec);
        return Valida_data(f, testo);
    };
    // Colours only the cell that bears the mark, not its row. An invalid QColor means no colour of
    // its own.
    DBG_LIS->cellColor = [](const QString &f, const std::function<QVariant(const QString &)> &v) {
        if ((f == u"PAGATA" && siS(v(QStringLiteral("PAGATA")))) ||
            (f == u"INSOLUTO" && siS(v(QStringLiteral("INSOLUTO")))))
            return Rosso_segno;
        if (f == u"STAMPARE" && v(QStringLiteral("STAMPARE")).toString().trimmed() == u"*")
            return Salmone_segno;
        return QColor();
    };
    // Returning true means that the key has been dealt with here; false leaves it to the grid. The
    // up arrow is swallowed only while the work table is open and empty.
    DBG_LIS->onKeyDown = [this](QKeyEvent *e) {
        switch (e->key()) {
        case Qt::Key_Up:
            return d->lavoro.IsOpen() && d->lavoro.RecCount() == 0;
        case Qt::Key_Return:
        case Qt::Key_Enter: {
            // With an editor open, Enter belongs to the editor and must not toggle a mark.
            if (DBG_LIS->editorOpen())
                return false;
            const QString n = DBG_LIS->objectName();
            const int c = DBG_LIS->focusedColumn();
            // Columns are named after the grid and the field, as in DBG_LISPAGATA, so the focused
            // column is compared by looking up each name. On any other column Enter goes on to the
            // grid.
            for (const char *campo : {"PAGATA", "STAMPARE", "INSOLUTO"})
                if (c == DBG_LIS->columnByName(n + QLatin1String(campo))) {
                    Segna(QString::fromLatin1(campo));
                    return true;
                }
            return false;
        }
        // Leaves the list without saving: the changes exist only in the work table, which gets
        // emptied.
        case Qt::Key_F4:
            Azzera_variabili();
            return true;
        case Qt::Key_F10:
            TB_MODIFICAClick();
            return true;
        case Qt::Key_Insert:
            return true;
        default:
            return false;
        }
    };
    QObject::connect(DBG_LIS->header(), &QHeaderView::sectionClicked, this, [this](int c) { DBG_LISColumnClick(c); });
    DBG_LIS->onRecordChanged = [this](uint32_t) { _MATURAAfterScroll(); };
    lista->addWidget(DBG_LIS, 1);

    // The grid lets go of the work table before it is closed; otherwise a repaint could read a
    // closed table. Tables that never opened are skipped, so this also serves a show that failed
    // halfway.
    onClose([this] {
        DBG_LIS->attachTable(nullptr);
        for (Tabella *t : {&d->catalogo, &d->maturato, &d->clienti, &d->agenti, &d->ditta, &d->lavoro})
            if (t->IsOpen())
                t->Close();
    });
}

TFM_GESMAT::~TFM_GESMAT()
{
    // The close handler uses the grid and the tables in d, so it has to run here, while both still
    // exist, and not later from a base destructor.
    finishClose();
}

// The table stays owned by the form; callers get a reference that is valid only during the form's
// life.
Tabella &TFM_GESMAT::Lavoro()
{
    return d->lavoro;
}

bool TFM_GESMAT::formShow()
{
    // The work table is opened first, and the archives are tried only if that succeeds. Either
    // failure stops the form from showing.
    if (!Apri_lavoro_gestione_maturato(d->lavoro) ||
        !Apri_archivi(false, {&d->agenti, &d->clienti, &d->ditta, &d->maturato}, {}, d->catalogo, true))
        return false;
    const QString f = File_modello_stampa(Modello_gestione, false);
    // True only when the file was both found and read. The report gets its file name only in that
    // case, and the designer's button relies on the two together.
    d->modello = !f.isEmpty() && d->report.loadFromFile(f);
    if (d->modello)
        d->report.templateFileName = f;
    Azzera_variabili();
    return true;
}

// Returns to an empty selection. It serves at show, on F4, after a save, after a search that
// failed or found nothing and after the designer, so it must cope with tables that aren't open.
void TFM_GESMAT::Azzera_variabili()
{
    // The editor is closed and the grid detached before the table is emptied, so that neither
    // refers to a record that no longer exists.
    DBG_LIS->cancelEditor();
    DBG_LIS->attachTable(nullptr);
    Form_selezione::Azzera_variabili();
    PN_INFO->hide();
    if (d->lavoro.IsOpen()) {
        // The table is emptied with no order active, then put back in order 1, the one a new list
        // starts with.
        d->lavoro.SetOrder(0);
        d->lavoro.Zap();
        d->lavoro.SetOrder(1);
    }
    if (d->maturato.IsOpen()) {
        d->maturato.Unlock(0);
        d->maturato.GoTop();
    }
    d->stampa = false;
    AE_NUMEROINI->clear();
    AE_NUMEROFIN->clear();
    for (ui::DateEdit *e : {ME_DATAINI, ME_DATAFIN, ME_DATASCAINI, ME_DATASCAFIN})
        e->setDate({});
    CB_TIPO->setCurrentIndex(0);
    for (QLabel *l : {LB_D_MAGENTE, LB_D_MCLIENTE, LB_D_TOTALE})
        l->clear();
    ME_DATAINI->setFocus();
}

// While the focus is in the grid or one of its children, such as an open editor, the frame's own
// keys are withheld and the grid's handler decides. With an editor open F10 isn't taken here
// either.
bool TFM_GESMAT::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    if (w == DBG_LIS || DBG_LIS->isAncestorOf(w)) {
        // F10 is the run's key too: in the grid it saves.
        if (e->key() == Qt::Key_F10 && !DBG_LIS->editorOpen()) {
            TB_MODIFICAClick();
            return true;
        }
        return false;
    }
    return Form_selezione::inputKeyDown(w, e);
}

// Validates the ranges, turns blanks into open limits, fills the work table and shows it. Each
// refused check puts the focus on the first field of its range and leaves the panel as it was.
void TFM_GESMAT::Esegui()
{
    // Dates are compared as year-month-day text, where alphabetical order is also date order. As
    // dd.mm.yyyy text, the 2nd of March would come before the 15th of January.
    const auto testo = [](ui::DateEdit *e) { return Data_in_aaaammgg(e->dateText()); };
    if (testo(ME_DATAINI) > testo(ME_DATAFIN)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione date errata."));
        ME_DATAINI->setFocus();
        return;
    }
    Richiesta_gestione_maturato r;
    r.numero_da = Stringa_in_intero(AE_NUMEROINI->text());
    r.numero_a = Stringa_in_intero(AE_NUMEROFIN->text());
    // Checked before the defaults below: 50 to 0 is refused, whereas 0 to 0 becomes 1 to 999999
    // and 0 to 80 becomes 1 to 80.
    if (r.numero_a < r.numero_da) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione numero errata."));
        AE_NUMEROINI->setFocus();
        return;
    }
    if (testo(ME_DATASCAINI) > testo(ME_DATASCAFIN)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione date di scadenza errata."));
        ME_DATASCAINI->setFocus();
        return;
    }
    if (r.numero_da == 0)
        r.numero_da = 1;
    if (r.numero_a == 0)
        r.numero_a = 999999;
    // A start that isn't a valid date becomes an empty text and an end becomes 20991231, so a
    // range without dates doesn't limit the selection at the top. The deadlines follow the same
    // rule.
    const auto inizio = [](ui::DateEdit *e) {
        return Controllo_data(e->dateText(), false, true) ? Data_in_aaaammgg(e->dateText()) : QString();
    };
    const auto fine = [](ui::DateEdit *e) {
        return Controllo_data(e->dateText(), false, true) ? Data_in_aaaammgg(e->dateText())
                                                          : QStringLiteral("20991231");
    };
    r.dal = inizio(ME_DATAINI);
    r.al = fine(ME_DATAFIN);
    r.scadenza_dal = inizio(ME_DATASCAINI);
    r.scadenza_al = fine(ME_DATASCAFIN);
    r.agente = Agente();
    r.mmcc = Mmcc();
    r.ssss = Ssss();
    r.tipo = Tipo_gestione_maturato(CB_TIPO->currentIndex());
    // Starts below zero and goes back there on a table error. A negative count returns to the
    // panel with no further message, zero tells the user that nothing matches, and a positive one
    // opens the list.
    int righe = -1;
    {
        // The block ends the long operation before any result is handled, so its progress display
        // is gone when a message appears or the list opens.
        Operazione_lunga op(Barra(), QStringLiteral(" Gestione Maturato "));
        op.domanda(QStringLiteral("Si vuole abbandonare ?"));
        try {
            // For each document reported, the callback shows its number and date and answers
            // whether the user has chosen to give up.
            righe = Seleziona_gestione_maturato(
                r, d->maturato, d->agenti, d->clienti, d->lavoro, [&op](int numero, const QDate &data) {
                    op.mostra(QStringLiteral(" Elaborazione in corso ... Documento N° ") + QString::number(numero) +
                              QStringLiteral(" del ") + Data_testo(data));
                    return op.abbandonato();
                });
        } catch (const TableError &e) {
            Mostra_errore_tabella(e);
            righe = -1;
        }
    }
    if (righe < 0) {
        Azzera_variabili();
        return;
    }
    if (righe == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate"));
        Azzera_variabili();
        return;
    }
    // The work table is ordered and placed on its first record before the grid is attached, and
    // the grid's own order is set to the same number so that both walk the rows alike.
    Mostra_risultato(dxTS_LISTA);
    PN_INFO->show();
    d->lavoro.SetOrder(1);
    d->lavoro.GoTop();
    DBG_LIS->order = 1;
    DBG_LIS->attachTable(&d->lavoro);
    DBG_LIS->goToRow(0, 0);
    DBG_LIS->setFocus();
    // Fills the information panel for the first row directly, without counting on a change of
    // record to do it.
    _MATURAAfterScroll();
}

// Toggles one of the three marks on the focused row. The rules are in Cambia_segno_maturato, which
// may refuse and explain why; the message is shown whether or not the change was made.
void TFM_GESMAT::Segna(const QString &campo)
{
    const uint32_t rec = DBG_LIS->currentRecNo();
    if (!Risultato() || rec == 0)
        return;
    d->lavoro.Go(rec);
    QString messaggio;
    const bool fatto = Cambia_segno_maturato(d->lavoro, campo, messaggio);
    if (!messaggio.isEmpty())
        Mostra_messaggio(messaggio);
    if (fatto) {
        // Row and column are noted before the reload and restored after it, so the user can go on
        // marking from the same cell.
        const int colonna = DBG_LIS->focusedColumn();
        const int riga = DBG_LIS->currentIndex().row();
        DBG_LIS->reload();
        DBG_LIS->goToRow(riga, colonna);
    }
}

// Decides whether a typed date may enter the cell. testo works both ways: it arrives as typed and
// leaves completed, emptied, or set back to the stored date. The date itself isn't written here,
// only the record's MODIFICA flag.
bool TFM_GESMAT::Valida_data(const QString &campo, QString &testo)
{
    if (!d->maturato.IsOpen() || d->lavoro.Eof())
        return false;
    // A payment date needs a commission already marked as paid. INCASSO has no such condition.
    if (campo == u"DATAPAG" && !siS(d->lavoro.GetTrimString("PAGATA"))) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nE' possibile inserire la data solo su una\nscadenza PAGATA."));
        return false;
    }
    // Composed now because testo may be overwritten below, and the message has to quote what the
    // user typed.
    const QString errore = QStringLiteral("ATTENZIONE !\n\n") + testo + QStringLiteral(" non è una data valida");
    const QString completa = Completa_data(testo);
    // An empty date comes either as blanks or as the mask with its two dots. Both are accepted,
    // and so clear the cell.
    const bool vuota = completa.trimmed().isEmpty() || completa == u"  .  .    ";
    if (!vuota && !Controllo_data(completa, false, false)) {
        // The editor goes back to the cell's value.
        const QDate prima = d->lavoro.GetDate(campo.toStdString());
        testo = prima.isValid() ? prima.toString(QStringLiteral("dd.MM.yyyy")) : QString();
        Mostra_messaggio(errore);
        return false;
    }
    testo = vuota ? QString() : completa;
    // The flag is set for every accepted date, even one equal to the old value, and committed at
    // once.
    d->lavoro.ReplaceDouble("MODIFICA", 1);
    d->lavoro.Commit();
    return true;
}

// Clicking a heading reorders the list: SCADENZA is order 1, NUMERO 2 and CLIENTE 3. Any other
// column leaves 0 and changes nothing. The list restarts from its first row.
void TFM_GESMAT::DBG_LISColumnClick(int colonna)
{
    if (!Risultato())
        return;
    const QString n = DBG_LIS->objectName();
    int ordine = 0;
    if (colonna == DBG_LIS->columnByName(n + QStringLiteral("NUMERO")))
        ordine = 2;
    else if (colonna == DBG_LIS->columnByName(n + QStringLiteral("SCADENZA")))
        ordine = 1;
    else if (colonna == DBG_LIS->columnByName(n + QStringLiteral("CLIENTE")))
        ordine = 3;
    if (ordine == 0)
        return;
    // Detached while the order changes, since the grid's row positions belong to the old order.
    // The grid's order and the table's must end up equal.
    DBG_LIS->attachTable(nullptr);
    d->lavoro.SetOrder(ordine);
    d->lavoro.GoTop();
    DBG_LIS->order = ordine;
    DBG_LIS->attachTable(&d->lavoro);
    DBG_LIS->goToRow(0, 0);
}

// Keeps the panel above the grid in step with the focused row. It moves the work table to that
// record, so it must not act while printing walks through the same table.
void TFM_GESMAT::_MATURAAfterScroll()
{
    const uint32_t rec = DBG_LIS->currentRecNo();
    if (d->stampa || !Risultato() || rec == 0)
        return;
    d->lavoro.Go(rec);
    LB_D_MAGENTE->setText(d->lavoro.GetTrimString("DESCAGE"));
    LB_D_MCLIENTE->setText(d->lavoro.GetTrimString("CLIENTE"));
    LB_D_TOTALE->setText(importoGestione(Arrotonda(2, d->lavoro.GetDouble("T_FATTURA")), "@ZE 999.999.999,999", 3));
}

// The text describes the keys and headings handled by the grid's key handler and
// DBG_LISColumnClick, so a change there has to be repeated here.
void TFM_GESMAT::TB_AIUTOClick()
{
    Mostra_messaggio(QStringLiteral(
        "E' POSSIBILE MODIFCARE I DATI NELLE SEGUENTI COLONNE\n\nDATA INCASSO ->  DATA DI INCASSO SCADENZA. "
        "POSIZIONARSI NELLA CELLA E DIGITARE LA DATA\nINS. -> RIBA INSOLUTA. POSIZIONARSI NELLA CELLA E PREMERE "
        "INVIO\nMAT. -> SCADENZA MATURATA. POSIZIONARSI NELLA CELLA E PREMERE INVIO\n\nPAGATA -> PROVVIGIONE PAGATA "
        "(SOLO SE SCADENZE MATURATE). POSIZIONARSI NELLA CELLA E PREMERE INVIO\n\nE' INOLTRE POSSIBILE ORDINARE LA "
        "LISTA PER\n\nDATA SCADENZA - NUMERO DOCUMENTO - CLIENTE\n\nCLICCARE CON IL MOUSE SULLA FRECCIA VERDE "
        "NELL'INTESTAZIONE DELLA COLONNA\n\n\nEFFETTUATE LE MODIFICHE PREMERE F10 O CLICCARE IL TASTO DI CONFERMA "
        "PER ACCETTARE LE VARIAZIONI\nOPPURE PREMERE F4 O IL TASTO DI PULIZIA PER USCIRE"));
}

// Writes the work table back after a confirmation. Answering no leaves the list and its changes in
// place; after saving, or after a table error, the form returns to an empty selection.
void TFM_GESMAT::TB_MODIFICAClick()
{
    if (!Risultato())
        return;
    // A date still being typed is dropped, not saved: only values that have left the editor are in
    // the work table.
    if (DBG_LIS->editorOpen())
        DBG_LIS->cancelEditor();
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !!!\n\nGestione Maturato. Confermi le modifiche?"),
                        QStringLiteral(" Aggiornamento "), 292) != Si)
        return;
    SB_INFO->setSimpleText(QStringLiteral(" Aggiornamento dati in corso. Attendere ..."));
    // Override cursors are stacked by Qt, so each path out must restore this one exactly once. The
    // error path does it before its message, which would otherwise appear under the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DBG_LIS->attachTable(nullptr);
    Esito_gestione_maturato e;
    try {
        e = Salva_gestione_maturato(d->maturato, d->lavoro);
    } catch (const TableError &x) {
        QApplication::restoreOverrideCursor();
        Mostra_errore_tabella(x);
        Azzera_variabili();
        return;
    }
    QApplication::restoreOverrideCursor();
    SB_INFO->setSimpleText(QString());
    // Skipped instalments are listed one per line and don't hold back the others. The work table
    // is emptied afterwards, so they have to be selected and changed again.
    if (!e.saltate.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nScadenze non aggiornate perché modificate da altri utenti "
                                        "o in uso :\n\n") +
                         e.saltate.join(u'\n'));
    // The count is of records written, so the second text also appears when every change was
    // skipped.
    Mostra_messaggio(e.scritte > 0 ? QStringLiteral("Aggiornamento effettuato.")
                                   : QStringLiteral("ATTENZIONE ! Nessun dato modificato"));
    Azzera_variabili();
}

namespace {

// Words a range according to which ends are given. With the number texts, 5 and 20 give "N° da 5 a
// 20", 5 alone gives "da N° 5", and neither gives the last text. The texts are read as UTF-8
// because of the degree sign.
QString finestraTesto(const QString &da, const QString &a, const char *entrambe, const char *solo_da,
                      const char *solo_a, const char *nessuna)
{
    if (!da.isEmpty() && !a.isEmpty())
        return QString::fromUtf8(entrambe).arg(da, a);
    if (!da.isEmpty())
        return QString::fromUtf8(solo_da).arg(da);
    if (!a.isEmpty())
        return QString::fromUtf8(solo_a).arg(a);
    return QString::fromUtf8(nessuna);
}

// The layout used without a template. D_INS, D_MAT and D_PAG aren't fields of the work table:
// TB_STAMPAClick adds them to each row as "Si", "No" or blank.
QByteArray layoutGestione()
{
    Layout_stampa l;
    l.titolo = QStringLiteral("LISTA GESTIONE MATURATO");
    l.orizzontale = true;
    l.data = true;
    // Each number is how many columns the band spans, from the left: 9 + 2 + 2 + 2 makes the 15
    // columns below. Adding or moving a column means adjusting its band.
    l.bande = {{QStringLiteral("RATA"), 9},
               {QStringLiteral("DOCUMENTO"), 2},
               {QStringLiteral("TOTALE"), 2},
               {QStringLiteral("Descrizione"), 2}};
    const QString euro = QStringLiteral("#,0.00");
    l.colonne = {{QStringLiteral("descrizione"), QStringLiteral("DESCTIPO"), 24},
                 {QStringLiteral("n."), QStringLiteral("N_RATA"), 6, QStringLiteral("#0"), true},
                 {QStringLiteral("importo"), QStringLiteral("T_RATA"), 20, euro, true},
                 {QStringLiteral("scadenza"), QStringLiteral("SCADENZA"), 17},
                 {QStringLiteral("incasso"), QStringLiteral("INCASSO"), 17},
                 {QStringLiteral("INS"), QStringLiteral("D_INS"), 7},
                 {QStringLiteral("MAT"), QStringLiteral("D_MAT"), 7},
                 {QStringLiteral("PAG"), QStringLiteral("D_PAG"), 7},
                 {QStringLiteral("provvig."), QStringLiteral("T_PROVRATA"), 18, euro, true},
                 {QStringLiteral("num."), QStringLiteral("NUMERO"), 11, QStringLiteral("#0"), true},
                 {QStringLiteral("data"), QStringLiteral("DATA"), 17},
                 {QStringLiteral("documento"), QStringLiteral("T_FATTURA"), 21, euro, true},
                 {QStringLiteral("provvigione"), QStringLiteral("T_PROV"), 19, euro, true},
                 {QStringLiteral("cliente"), QStringLiteral("CLIENTE"), 42},
                 {QStringLiteral("agente"), QStringLiteral("DESCAGE"), 40}};
    return Layout_stampa_xml(l);
}

} // namespace

// Prints the rows as they stand in the work table, unsaved changes included, under headings
// rebuilt from the panel's fields. It returns false when no list is shown, no layout loads or the
// print fails.
bool TFM_GESMAT::TB_STAMPAClick()
{
    if (!Risultato())
        return false;
    report::Report &r = d->report;
    if (!d->modello && !r.loadFromXml(layoutGestione()))
        return false;
    // A blank or invalid date counts as not given, matching the limits that Esegui leaves open.
    const auto data = [](ui::DateEdit *e) {
        return Controllo_data(e->dateText(), false, true) ? e->dateText() : QString();
    };
    const QString inte = finestraTesto(data(ME_DATAINI), data(ME_DATAFIN), "Periodo dal %1 al %2", "Periodo dal %1",
                                       "Periodo fino al %1", "Periodo completo");
    const QString primo = AE_NUMEROINI->text().trimmed(), ultimo = AE_NUMEROFIN->text().trimmed();
    // A 0 counts as no number, as it does in the search, so it isn't printed as a limit.
    const auto numero = [](const QString &t) { return Stringa_in_intero(t) != 0 ? t : QString(); };
    QString inte2 = finestraTesto(numero(primo), numero(ultimo), "N° da %1 a %2", "da N° %1", "fino a N° %1", "");
    const QString scadenze = finestraTesto(data(ME_DATASCAINI), data(ME_DATASCAFIN), "Scadenze dal %1 al %2",
                                           "Scadenze dal %1", "Scadenze fino al %1", "");
    if (!inte2.isEmpty())
        inte2 += QStringLiteral("  -  ");
    inte2 += scadenze;
    QString inte3;
    if (!LB_D_CLIENTE->text().trimmed().isEmpty())
        inte3 += QStringLiteral("Cliente : ") + LB_D_CLIENTE->text() + QStringLiteral("  -  ");
    if (!LB_D_COD_AGE->text().trimmed().isEmpty())
        inte3 += QStringLiteral("Agente : ") + LB_D_COD_AGE->text() + QStringLiteral("  -  ");
    // The type is always present and comes last, so the separators after customer and agent never
    // end the line.
    inte3 += QStringLiteral("Tipo prelevamento scadenze : ") + CB_TIPO->currentText();

    // Set before the table moves, so that the scroll handler neither shifts the record under the
    // loop nor changes the panel.
    d->stampa = true;
    DBG_LIS->attachTable(nullptr);
    Tabella &t = d->lavoro;
    QStringList colonne;
    for (const DbfField &f : t.Fields())
        colonne << QString::fromStdString(f.name);
    // The three extra names follow the table's fields, and the loop appends their values in the
    // same sequence. Values match columns by position, so the two must change together.
    colonne << QStringLiteral("D_INS") << QStringLiteral("D_MAT") << QStringLiteral("D_PAG");
    report::MemoryPipeline righe(QStringLiteral("PP_STAMPA"), colonne);
    // The walk follows the table's active order, so the print comes out in the order last chosen
    // by clicking a heading.
    for (t.GoTop(); !t.Eof(); t.Skip(1)) {
        std::vector<XValue> v = Valori_record_stampa(t);
        v.push_back(XValue::text(siS(t.GetTrimString("INSOLUTO")) ? QStringLiteral("Si") : QString()));
        v.push_back(XValue::text(t.GetTrimString("STAMPARE") == u"*" ? QStringLiteral("No") : QStringLiteral("Si")));
        v.push_back(XValue::text(siS(t.GetTrimString("PAGATA")) ? QStringLiteral("Si") : QStringLiteral("No")));
        righe.addRow(std::move(v));
    }
    d->ditta.Refresh();
    // The period goes out under two label names, LBS_INTE and LBS_INTE1.
    const bool ok = Stampa_lista(r, righe, d->ditta,
                                 {{QStringLiteral("LBS_INTE"), inte},
                                  {QStringLiteral("LBS_INTE1"), inte},
                                  {QStringLiteral("LBS_INTE2"), inte2},
                                  {QStringLiteral("LBS_INTE3"), inte3}},
                                 true);
    // Cleared before the grid is attached again, so that going to the first row can refresh the
    // panel.
    d->stampa = false;
    t.GoTop();
    DBG_LIS->attachTable(&t);
    DBG_LIS->goToRow(0, 0);
    DBG_LIS->setFocus();
    return ok;
}

// Works only on a template loaded from a file. The designer gets the work table's rows as sample
// data; afterwards the form is reset, so a list on screen is closed and its unsaved changes are
// lost.
void TFM_GESMAT::JvImageSquare44Click()
{
    if (!d->modello || d->report.templateFileName.trimmed().isEmpty())
        return;
    DBG_LIS->attachTable(nullptr);
    auto righe = Righe_tabella_stampa(d->lavoro, {});
    Disegna_lista(d->report, righe.get(), d->ditta);
    Azzera_variabili();
}

} // namespace vorn
