/*
 * Runs the form that collects payments on documents, or takes them back, in two variants chosen by
 * one constructor flag: a plain one, and a hand-over one that also gathers data for the accounting
 * entry. Esegui turns the selection fields into criteria and has Seleziona_incassi fill the work
 * table; the grid edits that table in place; TB_CONFERMAClick gives it to Registra_incassi, prints
 * it and clears the form. The work table, the running totals and the collection-or-reversal kind
 * are shared by these steps. The grid is detached before the table is emptied, scanned or closed,
 * and attached again when the list stays on screen. formShow comes first, since it opens the
 * archives and reads the options the rest relies on.
 */
#include "finance/u_sefatinc.h"

#include "finance/colonne_finanza.h"
#include "finance/valori_stampa.h"

#include "selezioni/lista_selezione.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/expr.h"
#include "platform/table/fields.h"
#include "platform/table/table_error.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/services.h"
#include "platform/ui/work_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <span>

namespace vorn {

namespace {

// The pointing hand over the cells of one column of a grid.
class Mano_colonna : public QObject
{
public:
    // The grid is also the parent object, so Qt deletes the filter together with it and the caller
    // need not keep the pointer.
    Mano_colonna(ui::DataGrid *griglia, QString colonna)
        : QObject(griglia), m_griglia(griglia), m_colonna(std::move(colonna))
    {
        // Mouse moves over the cells reach the viewport, not the grid itself, and indexAt expects
        // viewport coordinates.
        griglia->viewport()->installEventFilter(this);
    }
    // The column is looked up by name at each move rather than kept as an index. Returning false
    // lets the grid handle the event as usual.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseMove) {
            const QModelIndex i = m_griglia->indexAt(static_cast<QMouseEvent *>(e)->position().toPoint());
            // Over the empty area below the last row the index is invalid, so the pointer goes
            // back to the default there too.
            if (i.isValid() && i.column() == m_griglia->columnByName(m_colonna))
                m_griglia->viewport()->setCursor(Qt::PointingHandCursor);
            else
                m_griglia->viewport()->unsetCursor();
        }
        return false;
    }

private:
    ui::DataGrid *m_griglia;
    QString m_colonna;
};

} // namespace

TFM_SEFATINC *FM_SEFATINC = nullptr;
TFM_SEFATINRE *FM_SEFATINRE = nullptr;

namespace {

const QString kModello = QStringLiteral("Documenti - Situazione incassi.RTM");
const QString kModello_passaggio = QStringLiteral("Documenti - Incassi e Scritture Contabili.RTM");

// The shipped copy has a lower-case extension.
bool caricaModello(report::Report &r, bool passaggio)
{
    // The || stops at the first load that succeeds, so the second spelling is only a fallback. It
    // matters where file names are case-sensitive.
    if (passaggio)
        return Carica_modello_report(r, kModello_passaggio) ||
               Carica_modello_report(r, QStringLiteral("Documenti - Incassi e Scritture Contabili.rtm"));
    return Carica_modello_report(r, kModello) ||
           Carica_modello_report(r, QStringLiteral("Documenti - Situazione incassi.rtm"));
}

// The accounting causals a collection may use, and the payment kinds.
const QString kFiltro_causali = QStringLiteral("CA_DAREAVE=3 .AND. CA_REGIVA=0 .AND. CA_PAGIVA=0");
// The same condition as the line above in SQL. Both spellings travel together in one search
// request, so a change to one has to be made to the other.
const QString kFiltro_causali_sql = QStringLiteral("CA_DAREAVE=3 AND CA_REGIVA=0 AND CA_PAGIVA=0");
// Only kinds with both halves of a ledger account pass, because the account is later checked
// against the chart and copied into the row. LIKE '%F%' is the SQL form of the xBase "F" $ test
// below.
const QString kFiltro_tipi_sql = QStringLiteral("TIPO='+' AND (UPPER(GESTOK) LIKE '%F%') AND MMCC>0 AND SSSS>0");
const QString kFiltro_tipi = QStringLiteral("TIPO=\"+\" .AND. \"F\" $ UPPER(GESTOK) .AND. MMCC>0 .AND. SSSS>0");

QString picture(double x, const QString &p, int decimali)
{
    return Formatta_picture(x, Formato_picture{.picture = p, .decimali = decimali});
}

// In an xBase picture Z blanks a zero and E uses European separators, so a zero footer stays
// empty. Where the text goes into a sentence, several callers trim the padding.
QString importoTesto(double x)
{
    return picture(x, QStringLiteral("@ZE 999.999.999.999,99"), 2);
}

} // namespace

// Keeps the tables and the report for the whole life of the form. The flag also picks the name of
// the work table, so the two variants work on different ones.
struct TFM_SEFATINC::Impl
{
    explicit Impl(bool passaggio)
        : archivi(passaggio), lavoro(passaggio ? QStringLiteral("_FATICO") : QStringLiteral("_FATINC"))
    {
    }
    Archivi_incassi archivi;
    Tabella lavoro;
    report::Report stampa;
    // Registration date of the last collection selected. Azzera_variabili does not reset it but
    // proposes it again in place of today, so a series of entries for one day needs the date typed
    // once.
    QDate ultima_registrazione{};
    // The accounting program's causals and chart, through its own catalogue.
    Tabella causali{QStringLiteral("CAUSALI")}, piacon{QStringLiteral("PIACON")}, tab2{QStringLiteral("TAB2")};
    // Hand-over: the FATMIN rows of the selected documents (_FATRCO), and
    // the grid of the current document's.
    Tabella righe_passate{QStringLiteral("_FATRCO")};
    // Null in the plain form, and tested for that wherever the detail list is refilled or emptied.
    std::unique_ptr<Lista_selezione> dettaglio;
    // Opened at the first use of the operation search and then kept open until the form closes.
    Tabella tab_tpa{QStringLiteral("TAB_TPA")};
};

// Builds the controls and the grid for one variant. A control that belongs to the other variant is
// not created, so later methods test m_passaggio or the pointer before touching it.
TFM_SEFATINC::TFM_SEFATINC(QWidget *owner, bool passaggio)
    : Form_selezione(
          owner,
          {.nome = passaggio ? QStringLiteral("FM_SEFATINRE") : QStringLiteral("FM_SEFATINC"),
           .titolo = passaggio ? QStringLiteral(" Documenti - Gestione Incassi e Generazione per Scritture Contabili")
                               : QStringLiteral(" Documenti - Incassi"),
           .esegui = QStringLiteral(" F10 - Conferma "),
           .una_pagina = true}),
      d(std::make_unique<Impl>(passaggio)), m_passaggio(passaggio)
{
    Righe_date(QStringLiteral("Data"), ME_DATAINI, "ME_DATAINI", ME_DATAFIN, "ME_DATAFIN");
    Righe_numeri(QStringLiteral("Numero"), 6, AE_NUMINI, "AE_NUMINI", AE_NUMFIN, "AE_NUMFIN");
    ED_SIGLA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_SIGLA"), 3);
    Riga(QStringLiteral("Sigla"), {ED_SIGLA});
    // Only the address of the customer table is handed over here; the archives are not opened
    // until formShow.
    Campi_cliente(&d->archivi.Clienti(d->archivi.Slot_corrente()));
    if (!passaggio) {
        CB_SELEZIONE = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_SELEZIONE"));
        Riga(QStringLiteral("Selezione documenti"), {CB_SELEZIONE});
    } else {
        ME_DATAREG = Data("ME_DATAREG");
        Riga(QStringLiteral("Data registrazione"), {ME_DATAREG});
        AE_CAUSALE = Numero("AE_CAUSALE", 3);
        // The second true goes straight to the list, whatever is typed in the field.
        BTR_CAUSALE = Pulsante_ricerca("BTR_CAUSALE", QStringLiteral("Ricerca la causale"), [this] {
            Valida_causale(true, true);
            AE_CAUSALE->setFocus();
        });
        Riga(QStringLiteral("Causale"), {AE_CAUSALE, BTR_CAUSALE});
        ED_DESCINC = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_DESCINC"), 50);
        Riga(QStringLiteral("Descrizione incasso"), {ED_DESCINC});
        ED_TIPOINC = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_TIPOINC"), 2);
        LB_D_TIPOINC = Descrizione("LB_D_TIPOINC");
        // When nothing valid is chosen the code is cleared as well, because Valida_tipo_incasso
        // has by then dropped the accepted kind and blanked its description.
        BTR_TIPOINC = Pulsante_ricerca("BTR_TIPOINC", QStringLiteral("Ricerca il codice"), [this] {
            if (!Valida_tipo_incasso(ED_TIPOINC->text(), true, true))
                ED_TIPOINC->clear();
            ED_TIPOINC->setFocus();
        });
        Riga(QStringLiteral("Tipo incasso"), {ED_TIPOINC, BTR_TIPOINC, LB_D_TIPOINC});
        CB_TIPOREG = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOREG"));
        CB_TIPOREG->addItems({QStringLiteral("una per documento"),
                              QStringLiteral("una per più documenti del cliente e importo incassato")});
        Riga(QStringLiteral("Tipo registrazione"), {CB_TIPOREG});
        AE_TOTINC = new ui::AlignEdit(dxTS_DATI, QStringLiteral("AE_TOTINC"));
        AE_TOTINC->setMaxLength(12);
        AE_TOTINC->setNumDec(2);
        AE_TOTINC->setNegativo(false);
        Riga(QStringLiteral("Totale incassato"), {AE_TOTINC});
        // A total has a meaning only for one entry covering several documents, which is index 1.
        // Any change of the combo discards the typed total, so a value from the other choice
        // cannot linger in a disabled field.
        QObject::connect(CB_TIPOREG, &QComboBox::currentIndexChanged, this, [this](int i) {
            AE_TOTINC->clear();
            AE_TOTINC->setEnabled(i == 1);
        });
    }

    JvImageSquare1 = Pulsante_modello(dxTS_DATI, "JvImageSquare1", QStringLiteral("Modifica il modello di stampa"));
    Accanto(ME_DATAELAB, JvImageSquare1);
    QObject::connect(JvImageSquare1, &QToolButton::clicked, this, [this] { JvImageSquare1Click(); });
    if (passaggio) {
        // Two selection pages: the collection's and the reversal's.
        DX_DOCUMENTO->setTabText(0, QStringLiteral("Selezioni per INCASSO"));
        // Created as a child of the tab widget but not yet as a tab. Azzera_variabili inserts the
        // page and Esegui removes it; removing a tab does not delete its widget, so the same page
        // is used each time.
        dxTS_STORNO = new QWidget(DX_DOCUMENTO);
        dxTS_STORNO->setObjectName(QStringLiteral("dxTS_STORNO"));
        auto *v = new QVBoxLayout(dxTS_STORNO);
        auto *campi = new QFormLayout;
        v->addLayout(campi);
        v->addStretch();
        ME_DATAELAB_STORNO = new ui::DateEdit(dxTS_STORNO, QStringLiteral("ME_DATAELAB_STORNO"));
        auto *modello =
            Pulsante_modello(dxTS_STORNO, "JvImageSquare2", QStringLiteral("Modifica il modello di stampa"));
        // Both model buttons share one handler, because the collection and the reversal of this
        // variant print with the same template.
        QObject::connect(modello, &QToolButton::clicked, this, [this] { JvImageSquare1Click(); });
        AE_NUMOPE = new ui::AlignEdit(dxTS_STORNO, QStringLiteral("AE_NUMOPE"));
        AE_NUMOPE->setMaxLength(6);
        AE_NUMOPE->setNegativo(false);
        BTR_NUMOPE = new ui::LookupButton(dxTS_STORNO, QStringLiteral("BTR_NUMOPE"));
        BTR_NUMOPE->setToolTip(QStringLiteral("Ricerca l'operazione per lo Storno"));
        // Without focus of its own, a click on the button leaves the cursor in the number field,
        // so the click by itself does not count as leaving that field.
        BTR_NUMOPE->setFocusPolicy(Qt::NoFocus);
        QObject::connect(BTR_NUMOPE, &QToolButton::clicked, this, [this] { BTR_NUMOPEClick(); });
        // Packs some controls in a row, with a final stretch that keeps them to the left. The
        // layout has no parent until addRow takes it over.
        auto fila = [this](std::initializer_list<QWidget *> controlli) {
            auto *h = new QHBoxLayout;
            for (QWidget *c : controlli)
                h->addWidget(c);
            h->addStretch();
            return h;
        };
        campi->addRow(QStringLiteral("Data elaborazione"), fila({ME_DATAELAB_STORNO, modello}));
        campi->addRow(QStringLiteral("N. operazione"), fila({AE_NUMOPE, BTR_NUMOPE}));
    }

    TB_CONFERMA = Comando("TB_CONFERMA", QStringLiteral(" Conferma"),
                          passaggio ? QStringLiteral("Conferma l'operazione") : QStringLiteral("Conferma l'incasso"));
    if (passaggio)
        TB_CONF->setToolTip(QStringLiteral("F10 - Conferma se selezioni"));
    TB_PRINT = Comando("TB_PRINT", QStringLiteral(" Lista"), QStringLiteral("Esegue la stampa"));
    QObject::connect(TB_CONFERMA, &QToolButton::clicked, this, [this] { TB_CONFERMAClick(); });
    QObject::connect(TB_PRINT, &QToolButton::clicked, this, [this] { TB_PRINTClick(); });

    QVBoxLayout *lista = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    dxTS_LISTA = lista->parentWidget();
    DBG_FAT = Griglia_finanza(dxTS_LISTA, "DBG_FAT");
    DBG_FAT->tableOrder = true;
    // The same order that Azzera_variabili and Esegui set on the work table.
    DBG_FAT->order = 1;
    lista->addWidget(DBG_FAT);
    const QColor verde = ui::bgrColor(12639424);
    auto colonna = [](const char *campo, const QString &titolo, int banda_n, char tipo, int larghezza,
                      const QString &picture, bool sola_lettura = true) {
        std::function<QString(double)> testo;
        if (tipo == 'N')
            testo = [picture, decimali = picture.contains(QLatin1Char(',')) ? 2 : 0](double x) {
                // The parameter hides the function of the same name, hence the qualified call.
                return vorn::picture(x, picture, decimali);
            };
        return Colonna_finanza("DBG_FAT", campo, titolo, banda_n, tipo, larghezza, std::move(testo), sola_lettura);
    };
    const QString importo = QStringLiteral("@ZE 9.999.999.999,99");
    std::vector<ui::GridColumn> c;
    c.push_back(colonna("NUMERO", QStringLiteral("numero"), 0, 'N', 60, QStringLiteral("@ZE 999999")));
    c.back().footerSummary = ui::Summary::Count;
    c.push_back(colonna("DATA", QStringLiteral("data"), 0, 'D', 80, {}));
    c.push_back(colonna("TGEN", QStringLiteral("totale"), 0, 'N', 100, importo));
    // Adds the amount and final date columns, both editable, in the band asked for. It appends to
    // c at the moment of the call, so the place of the call decides where the columns stand.
    auto nuovo_importo = [&](int banda_n) {
        c.push_back(colonna("IMPORTO", QStringLiteral("importo"), banda_n, 'N', 100, importo, false));
        c.back().fieldWidth = 15;
        c.back().decimals = 2;
        c.push_back(colonna("DATAINCEC", QStringLiteral("data finale"), banda_n, 'D', 80, {}, false));
    };
    if (!passaggio) {
        // The band numbers are positions in the list given by Bande_griglia: eight bands, 0 to 7,
        // in the plain form and nine, 0 to 8, in the hand-over one. Inserting a band there means
        // renumbering the columns here.
        c.push_back(colonna("INCASSO", QStringLiteral("normale"), 1, 'N', 100, importo));
        c.push_back(colonna("ACCONTO", QStringLiteral("acconto"), 1, 'N', 90, importo));
        c.push_back(colonna("SALDO", QStringLiteral("da incassare"), 2, 'N', 100, importo));
        nuovo_importo(3);
        c.push_back(colonna("RAG_SOC", QStringLiteral("ragione sociale"), 4, 'C', 200, {}));
        c.push_back(colonna("MMCC", QStringLiteral("mmcc"), 4, 'N', 45, QStringLiteral("@ZE 9999")));
        c.push_back(colonna("SSSS", QStringLiteral("ssss"), 4, 'N', 45, QStringLiteral("@ZE 9999")));
    } else {
        c.push_back(colonna("RAG_SOC", QStringLiteral("ragione sociale"), 1, 'C', 200, {}));
        c.push_back(colonna("INCTOT", QStringLiteral("incassato"), 2, 'N', 100, importo));
        c.push_back(colonna("SALDO", QStringLiteral("da incassare"), 2, 'N', 100, importo));
        nuovo_importo(3);
        c.push_back(colonna("DESCCAU", QStringLiteral("descrizione"), 3, 'C', 200, {}, false));
        c.push_back(colonna("TIPOINC", QStringLiteral("cod"), 4, 'C', 40, {}, false));
        c.push_back(colonna("DESCINC", QStringLiteral("descrizione"), 4, 'C', 140, {}));
        c.push_back(colonna("INCASSO", QStringLiteral("normale"), 5, 'N', 100, importo));
        c.push_back(colonna("TGIAINC", QStringLiteral("registrato"), 5, 'N', 100, importo));
        c.push_back(colonna("ACCONTO", QStringLiteral("acconto"), 5, 'N', 90, importo));
    }
    // First band after those that differ between the variants. With 6, payment is band 6, agent 7
    // and the untitled last one 8; with 5 they are 5, 6 and 7.
    const int dopo = passaggio ? 6 : 5;
    c.push_back(colonna("PAGAMENTO", QStringLiteral("cod."), dopo, 'N', 40, QStringLiteral("@ZE 999")));
    c.push_back(colonna("DESCPAG", QStringLiteral("descrizione"), dopo, 'C', 160, {}));
    c.push_back(colonna("CODAGE", QStringLiteral("cod."), dopo + 1, 'N', 40, QStringLiteral("@ZE 9999")));
    c.push_back(colonna("DESCAGE", QStringLiteral("nominativo"), dopo + 1, 'C', 160, {}));
    if (passaggio) {
        c.push_back(colonna("MMCC", QStringLiteral("mmcc"), dopo + 2, 'N', 45, QStringLiteral("@ZE 9999")));
        c.push_back(colonna("SSSS", QStringLiteral("ssss"), dopo + 2, 'N', 45, QStringLiteral("@ZE 9999")));
    }
    c.push_back(colonna("SIGLA", QStringLiteral("sigla"), dopo + 2, 'C', 40, {}));
    for (ui::GridColumn &g : c) {
        // These amount fields get a total in the footer. A field that the current variant lacks,
        // such as TGIAINC in the plain form, simply does not match.
        if (g.field == u"TGEN" || g.field == u"INCASSO" || g.field == u"ACCONTO" || g.field == u"SALDO" ||
            g.field == u"IMPORTO" || g.field == u"TGIAINC" || g.field == u"INCTOT") {
            g.footerSummary = ui::Summary::Sum;
            // Sums of binary doubles can carry a tail, as 0.1 + 0.2 gives 0.30000000000000004, so
            // the total is rounded to cents before it is formatted.
            g.summaryText = [](double x) { return importoTesto(Arrotonda(2, x)); };
        }
        // The form with hand-over has footers without colour.
        if (g.footerSummary != ui::Summary::None && !passaggio)
            g.footerColor = g.field == u"IMPORTO" ? ui::bgrColor(13229813) : verde;
    }
    DBG_FAT->setColumns(std::move(c));
    // Has to follow setColumns, because it finds columns by name. The collection layout is the
    // starting one; Esegui sets the bands again for the kind selected.
    Bande_griglia(true);
    DBG_FAT->setFooterVisible(true);
    if (!passaggio) {
        DBG_FAT->currentCellColor = verde;
    } else {
        // The hand-over list: the selected row in the button face.
        DBG_FAT->currentRowColor = QApplication::palette().color(QPalette::Button);
    }
    // Enter: the plain form goes from "importo" to the next row, from any
    // other column back to "importo"; the hand-over form walks amount, date,
    // description and payment kind, then the next row; a reversal stays.
    DBG_FAT->startColumn = [this] { return DBG_FAT->columnByName(QStringLiteral("DBG_FATIMPORTO")); };
    // Receives the column being left and answers with the one to go to.
    DBG_FAT->nextColumn = [this](uint32_t, int colonna) {
        auto di = [this](const char *campo) {
            return DBG_FAT->columnByName(QStringLiteral("DBG_FAT") + QLatin1String(campo));
        };
        // NUMERO is the first column, and going back to it from a later one stands for moving on
        // to the next row.
        const int importo = di("IMPORTO"), riga_dopo = di("NUMERO");
        if (!m_passaggio)
            return colonna == importo ? riga_dopo : importo;
        if (m_tipo == Tipo_incassi::Da_stornare)
            return -2;
        // From the columns to the left of the amount the cursor jumps forward to it on the same
        // row.
        if (colonna < importo)
            return importo;
        // The loop stops one short of the end, so the last entry serves only as the stop after
        // TIPOINC. From DESCINC, or from any column right of the amount that is not listed, the
        // cursor goes to the next row.
        const int giro[] = {importo, di("DATAINCEC"), di("DESCCAU"), di("TIPOINC"), di("DESCINC")};
        for (size_t i = 0; i + 1 < std::size(giro); ++i)
            if (giro[i] == colonna)
                return giro[i + 1];
        return riga_dopo;
    };
    // Decides cell by cell, and moves the work table to row r to do so. It comes on top of the
    // read-only flag of the columns.
    DBG_FAT->canEdit = [this](uint32_t r, const QString &campo) {
        Tabella &l = d->lavoro;
        l.Go(r);
        if (m_passaggio && m_tipo == Tipo_incassi::Da_stornare)
            return false;
        // A final date is accepted only on a document collected in full: with a balance of 120.00
        // an amount of 120.00 opens the cell, while 100.00 keeps it closed.
        if (campo == u"DATAINCEC")
            return l.GetDouble("IMPORTO") == l.GetDouble("SALDO");
        // Without an amount the row has no entry to describe; Dati_tipo_riga empties these fields
        // when the amount goes back to zero.
        if (campo == u"DESCCAU" || campo == u"TIPOINC")
            return l.GetDouble("IMPORTO") != 0;
        // The amount is the one column open without a condition on the row's values. For a credit
        // note the cell opens too, and Valida_cella then refuses the typed value.
        return campo == u"IMPORTO";
    };
    DBG_FAT->validate = [this](uint32_t r, const QString &campo, QString &testo) {
        return Valida_cella(r, campo, testo);
    };
    // Tints the final date on the same amount-equals-balance test used by canEdit, so the two
    // conditions must change together. An invalid QColor leaves the cell as it is.
    DBG_FAT->cellColor = [](const QString &campo, const std::function<QVariant(const QString &)> &valore) {
        if (campo == u"DATAINCEC" &&
            valore(QStringLiteral("IMPORTO")).toDouble() == valore(QStringLiteral("SALDO")).toDouble())
            return ui::bgrColor(16777183);
        return QColor();
    };
    // A click on a heading that gives an order sorts the rows by it, from
    // the first.
    QObject::connect(DBG_FAT->header(), &QHeaderView::sectionClicked, this, [this, passaggio](int colonna) {
        // The order numbers differ between the variants: the document number is order 1 here and
        // order 3 in the hand-over list. They have to agree with the indexes of the work table.
        const std::pair<const char *, int> ordini_semplici[] = {{"DBG_FATNUMERO", 1}, {"DBG_FATRAG_SOC", 2}};
        const std::pair<const char *, int> ordini_passaggio[] = {
            {"DBG_FATDATA", 1}, {"DBG_FATRAG_SOC", 2}, {"DBG_FATNUMERO", 3}};
        int ordine = 0;
        using Ordini = std::span<const std::pair<const char *, int>>;
        // The two arrays have different lengths and therefore different types; wrapping them in a
        // span gives the conditional a single type.
        for (const auto &[nome, n] : passaggio ? Ordini(ordini_passaggio) : Ordini(ordini_semplici))
            if (DBG_FAT->columnByName(QString::fromLatin1(nome)) == colonna)
                ordine = n;
        // Zero means that the heading gives no order. With the table closed or no result on screen
        // there is nothing to sort.
        if (ordine == 0 || !d->lavoro.IsOpen() || !Risultato())
            return;
        // The order must be changed before the reload, which reads the rows again.
        d->lavoro.SetOrder(ordine);
        Colora_ordine(ordine);
        DBG_FAT->reload();
        // The cursor keeps its column; the max covers the case of no current cell, where the
        // column is -1.
        DBG_FAT->goToRow(0, std::max(0, DBG_FAT->currentIndex().column()));
    });
    // The hand over the balance the double click takes.
    DBG_FAT->viewport()->setMouseTracking(true);
    // With no button pressed, Qt sends moves to the viewport only because tracking was switched on
    // just above. The new object belongs to the grid.
    new Mano_colonna(DBG_FAT, QStringLiteral("DBG_FATSALDO"));
    // The model index gives the column only. The row is taken as a record number, because its
    // position on screen depends on the order in use.
    QObject::connect(DBG_FAT, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (DBG_FAT->columnByName(QStringLiteral("DBG_FATSALDO")) == i.column())
            Doppio_clic(DBG_FAT->currentRecNo());
    });
    // True tells the grid that the key has been dealt with. F4 abandons the list and the amounts
    // entered in it.
    DBG_FAT->onKeyDown = [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_F4) {
            Azzera_variabili();
            return true;
        }
        // The hand-over list ignores Esc outside a cell editor.
        return m_passaggio && e->key() == Qt::Key_Escape && !DBG_FAT->editorOpen();
    };
    if (passaggio) {
        const QString g = QStringLiteral("DBG_DET");
        std::vector<ui::GridColumn> det;
        det.push_back(
            Colonna_lista(g, "NUMOPE", QStringLiteral("operazione"), 0, 'N', 70, QStringLiteral("@ZE 999999")));
        det.push_back(Colonna_lista(g, "DATAREG", QStringLiteral("data"), 1, 'D', 80));
        det.push_back(Colonna_lista(g, "NUMREG", QStringLiteral("numero"), 1, 'N', 60, QStringLiteral("@ZE 999999")));
        det.push_back(Colonna_lista(g, "TREG", QStringLiteral("totale"), 1, 'N', 100, importo));
        det.push_back(Colonna_lista(g, "TIPOINC", QStringLiteral("tipo"), 2, 'C', 40));
        det.push_back(Colonna_lista(g, "DESCINC", QStringLiteral("descrizione"), 2, 'C', 160));
        det.push_back(Colonna_lista(g, "INCASSO", QStringLiteral("importo"), 2, 'N', 100, importo));
        det.push_back(Colonna_lista(g, "DESCMOV", QStringLiteral("descrizione"), 3, 'C', 240));
        d->dettaglio = std::make_unique<Lista_selezione>(
            dxTS_LISTA, g, std::move(det),
            std::vector<ui::GridBand>{
                {QString()}, {QStringLiteral("Registrazione")}, {QStringLiteral("Incasso")}, {QString()}});
        d->dettaglio->griglia->setGroupPanelVisible(false);
        d->dettaglio->griglia->setFooterVisible(false);
        // The list only follows the current document, so it must not take the keyboard from the
        // grid above.
        d->dettaglio->griglia->setFocusPolicy(Qt::NoFocus);
        d->dettaglio->griglia->setMaximumHeight(140);
        lista->addWidget(d->dettaglio->griglia);
        // The earlier collections are read again whenever another document becomes current.
        DBG_FAT->onRecordChanged = [this](uint32_t r) { Dettaglio(r); };
    }
    // The lists let go of their rows before the tables close, so that nothing on screen refers to
    // a closed table. Each table is tested first: the plain form does not open the accounting
    // ones, and formShow may have stopped halfway.
    onClose([this] {
        if (d->dettaglio)
            d->dettaglio->Svuota();
        if (d->tab_tpa.IsOpen())
            d->tab_tpa.Close();
        DBG_FAT->attachTable(nullptr);
        for (Tabella *t : {&d->lavoro, &d->righe_passate})
            if (t->IsOpen())
                t->Close();
        d->archivi.Chiudi();
        for (Tabella *t : {&d->causali, &d->piacon, &d->tab2})
            if (t->IsOpen())
                t->Close();
    });
}

// Closing is finished in this destructor and not left to the base class, because the close handler
// uses d, which is gone once the base is being destroyed.
TFM_SEFATINC::~TFM_SEFATINC()
{
    finishClose();
}

Tabella &TFM_SEFATINC::Lavoro()
{
    return d->lavoro;
}

Tabella &TFM_SEFATINC::Righe_passate()
{
    return d->righe_passate;
}

// Null in the plain form. The form keeps the ownership.
Lista_selezione *TFM_SEFATINC::Dettaglio_righe()
{
    return d->dettaglio.get();
}

// Shows the collections already recorded for the document in the given work row. Record 0, a
// record past the end or a closed table gives an empty list, which also clears the rows of the
// previous document.
void TFM_SEFATINC::Dettaglio(uint32_t record)
{
    if (!d->dettaglio)
        return;
    std::vector<ui::RowsetModel::Row> righe;
    Tabella &l = d->lavoro;
    Tabella &r = d->righe_passate;
    if (record > 0 && l.IsOpen() && r.IsOpen() && record <= l.RecCount()) {
        l.Go(record);
        const int numero = int(l.GetLong("NUMERO")), causale = l.GetInteger("CODCAUSA");
        const QDate data = l.GetDate("DATA");
        r.SetOrder(1);
        // The key joins number, date and causal with fixed widths, 6 for the number and 3 for the
        // causal. Widths and sequence must be those of order 1, or the seek finds nothing.
        r.Seek(Numero_con_spazi(numero, 6) + Data_chiave(data) + Numero_con_spazi(causale, 3));
        // Found() is read once, right after the seek, because it tells about the seek and not
        // about the later skips. A failed seek means no pass at all.
        for (const bool trovata = r.Found(); trovata && !r.Eof(); r.Skip(1)) {
            // The rows of one document are adjacent in this order, so the first one that differs
            // ends the scan.
            if (r.GetLong("NUMERO") != numero || r.GetDate("DATA") != data || r.GetInteger("CODCAUSA") != causale)
                break;
            if (r.IsDeleted())
                continue;
            // The record number comes first, then the values in the sequence of the DBG_DET
            // columns built in the constructor. A missing date is passed as an empty QVariant, so
            // the cell has no value to show.
            righe.push_back({r.RecNo(),
                             {double(r.GetLong("NUMOPE")),
                              r.GetDate("DATAREG").isValid() ? QVariant(r.GetDate("DATAREG")) : QVariant(),
                              double(r.GetLong("NUMREG")), r.GetDouble("TREG"), r.GetTrimString("TIPOINC"),
                              r.GetTrimString("DESCINC"), r.GetDouble("INCASSO"), r.GetTrimString("DESCMOV")}});
        }
    }
    d->dettaglio->Carica(std::move(righe));
}

// Returning false refuses the form. The options are read before everything else because they
// decide whether this variant is enabled, and Azzera_variabili takes its proposals from them.
bool TFM_SEFATINC::formShow()
{
    m_opzioni = Leggi_opzioni_incassi();
    // The two variants exclude each other: genqel equal to 1 enables the hand-over form, any other
    // value the plain one.
    if ((m_opzioni.genqel == 1) != m_passaggio) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Programma non abilitato."));
        return false;
    }
    if (!d->archivi.Apri() || !Apri_lavoro_incassi(d->lavoro, m_passaggio))
        return false;
    // Needed by the hand-over form alone; the plain one stops at m_passaggio and leaves these
    // tables closed.
    if (m_passaggio && (!Apri_dettaglio_incassi(d->righe_passate) ||
                        !Apri_archivi(false, {&d->causali, &d->piacon}, {}, d->tab2, true)))
        return false;
    if (CB_SELEZIONE) {
        // Emptied first, because the form can be shown again and the entries would double. Criteri
        // reads index 1 as a reversal, so the sequence of the two matters.
        CB_SELEZIONE->clear();
        CB_SELEZIONE->addItems({QStringLiteral("da incassare"), QStringLiteral("da stornare")});
    }
    // A failure does not stop the form from opening: TB_PRINTClick tries again when the report
    // still has no template name.
    caricaModello(d->stampa, m_passaggio);
    Azzera_variabili();
    return true;
}

// Takes the form back to an empty selection. It serves the opening, F4, a selection without rows,
// a confirmed operation and the return from the template designer.
void TFM_SEFATINC::Azzera_variabili()
{
    // The grid must let go of the table before Zap removes the records under it.
    DBG_FAT->attachTable(nullptr);
    if (d->dettaglio)
        d->dettaglio->Svuota();
    Form_selezione::Azzera_variabili();
    d->archivi.Chiudi_anni_precedenti();
    if (d->lavoro.IsOpen()) {
        d->lavoro.Zap();
        d->lavoro.SetOrder(1);
    }
    if (d->righe_passate.IsOpen())
        d->righe_passate.Zap();
    m_totali = {};
    m_tipo = Tipo_incassi::Da_incassare;
    if (!m_passaggio)
        return;
    // Esegui takes this page out while a list is shown. The test avoids inserting it twice when it
    // is still there, as at an F4 before any list.
    if (DX_DOCUMENTO->indexOf(dxTS_STORNO) < 0)
        DX_DOCUMENTO->insertTab(1, dxTS_STORNO, QStringLiteral("Selezione per STORNO"));
    // Storno() looks at the page in front, so this also puts the form back to a collection.
    DX_DOCUMENTO->setCurrentWidget(dxTS_DATI);
    ME_DATAELAB_STORNO->setDate(Oggi());
    m_causale = 0;
    m_tipo_incasso = {};
    m_operazione = {};
    m_passaggio_dati = {};
    // After a collection in this session its date is proposed again, otherwise today.
    ME_DATAREG->setDateText(Data_testo(d->ultima_registrazione.isValid() ? d->ultima_registrazione : Oggi()));
    CB_TIPOREG->setCurrentIndex(0);
    // Setting index 0 on a combo already at 0 emits no signal, so the total is cleared and
    // disabled here as well.
    AE_TOTINC->clear();
    AE_TOTINC->setEnabled(false);
    // The proposed causal and payment kind, kept only when valid.
    if (m_opzioni.causaleinc > 0) {
        // Valida_causale reads the number from the field, which is why it is written there first.
        // With false no list can open while the form is being cleared.
        AE_CAUSALE->setText(QString::number(m_opzioni.causaleinc));
        if (!Valida_causale(false))
            AE_CAUSALE->clear();
    }
    // Silent as well: without the list flag a proposal that is not found, or has no account in the
    // chart, is just dropped.
    if (!m_opzioni.tipoinc.trimmed().isEmpty() && !Valida_tipo_incasso(m_opzioni.tipoinc.trimmed(), false)) {
        ED_TIPOINC->clear();
        LB_D_TIPOINC->clear();
    }
}

// Resolves the typed causal into m_causale and proposes its description. With messaggi a number
// not found opens the list; with solo_lista the list comes at once. On failure m_causale is 0.
bool TFM_SEFATINC::Valida_causale(bool messaggi, bool solo_lista)
{
    const int n = Stringa_in_intero(AE_CAUSALE->text());
    // An empty or non-positive number counts as no causal, and the description that went with the
    // old one goes too.
    if (n < 1 && !solo_lista) {
        m_causale = 0;
        AE_CAUSALE->clear();
        ED_DESCINC->clear();
        return false;
    }
    Numero_cercato c{.numero = n,
                     .lista = solo_lista,
                     .tabella = &d->causali,
                     .filtro_xbase = kFiltro_causali,
                     .filtro_sql = kFiltro_causali_sql};
    // The first search is silent; the second repeats it with the list, and only if no list has
    // been shown yet.
    if (Cerca_causale_contabile(c) <= 0 && messaggi && !solo_lista) {
        c.lista = true;
        Cerca_causale_contabile(c);
    }
    // The answer is read from the request and not from the return value, so one test covers both
    // searches.
    if (c.numero_trovato < 1) {
        // The typed number stays on screen, but it no longer equals m_causale, and
        // Controlla_passaggio refuses it for that.
        m_causale = 0;
        return false;
    }
    m_causale = c.numero_trovato;
    AE_CAUSALE->setText(QString::number(m_causale));
    ED_DESCINC->setText(c.descrizione.trimmed());
    return true;
}

namespace {

// The payment kind found: its account, its loss flag; false when missing.
bool tipoIncasso(const QString &codice, bool lista, bool solo_lista, QString &trovato, QString &descrizione, int &mmcc,
                 int &ssss, bool &perdita)
{
    // With solo_lista the first search already opens the list, so the retry below is meant for a
    // typed code only.
    Codice_cercato c{
        .codice = codice, .lista = solo_lista, .filtro_xbase = kFiltro_tipi, .filtro_sql = kFiltro_tipi_sql};
    if (Cerca_tipo_pagamento_cassa(c) <= 0 && lista && !solo_lista) {
        c.lista = true;
        Cerca_tipo_pagamento_cassa(c);
    }
    if (c.codice_trovato.trimmed().isEmpty())
        return false;
    trovato = c.codice_trovato.trimmed();
    descrizione = c.descrizione.trimmed();
    // The search gives only code and description. The account and the loss flag are read from the
    // payment kind's own record, found by its code.
    Tabella tab_tpa{QStringLiteral("TAB_TPA")};
    Tabella catalogo{QStringLiteral("TABM2")};
    if (!Apri_archivi(false, {&tab_tpa}, {}, catalogo, true))
        return false;
    tab_tpa.SetOrder(1);
    tab_tpa.Seek(trovato);
    // Code and description have been filled in by now, so on false the caller must not use the
    // output arguments.
    if (!tab_tpa.Found())
        return false;
    mmcc = tab_tpa.GetInteger("MMCC");
    ssss = tab_tpa.GetInteger("SSSS");
    // An asterisk in INCASSA is what marks the kind as a loss.
    perdita = tab_tpa.GetTrimString("INCASSA") == u"*";
    return true;
}

// The ledger account of a payment kind must exist in the chart of accounts
// (piacon: the accounting program's, when open); messaggio names the kind
// refused.
bool contoInPiano(Tabella &piacon, const QString &codice, const QString &descrizione, int mmcc, int ssss,
                  bool messaggio = true)
{
    // When the accounting program's chart is not open, a null pointer is passed in its place.
    Conto_cercato conto{
        .piacon = piacon.IsOpen() ? &piacon : nullptr, .mmcc = mmcc, .ssss = ssss, .tipo = QStringLiteral("P")};
    if (Trova_conto(conto) > 0)
        return true;
    if (!messaggio)
        return false;
    // The two halves of the account are shown with leading zeros on four digits: 12 and 7 appear
    // as 0012/0007.
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nTipo Incasso : ") + codice + QStringLiteral(" - ") + descrizione +
                     QStringLiteral("\n\nCodice Contabile ") + QStringLiteral("%1").arg(mmcc, 4, 10, QLatin1Char('0')) +
                     QStringLiteral("/") + QStringLiteral("%1").arg(ssss, 4, 10, QLatin1Char('0')) +
                     QStringLiteral(" inesistente in tabella Piano dei Conti.\n\nTipo non selezionabile"));
    return false;
}

} // namespace

// Resolves a code into m_tipo_incasso, and rewrites the field and its description. The accepted
// kind is dropped first and set again only at the end, so any failure leaves none selected.
bool TFM_SEFATINC::Valida_tipo_incasso(const QString &codice, bool lista, bool solo_lista)
{
    m_tipo_incasso = {};
    if (codice.trimmed().isEmpty() && !solo_lista) {
        LB_D_TIPOINC->clear();
        return false;
    }
    Tipo_valido t;
    // Silently first; a kind not found, or whose account the chart lacks,
    // opens the list, where such a kind is refused by name.
    bool ok = !solo_lista &&
              tipoIncasso(codice.trimmed(), false, false, t.codice, t.descrizione, t.mmcc, t.ssss, t.perdita) &&
              contoInPiano(d->piacon, t.codice, t.descrizione, t.mmcc, t.ssss, false);
    if (!ok && (lista || solo_lista)) {
        // The silent try may have filled in a kind whose account was then refused; nothing of it
        // may pass into the choice from the list.
        t = {};
        ok = tipoIncasso(codice.trimmed(), true, true, t.codice, t.descrizione, t.mmcc, t.ssss, t.perdita) &&
             contoInPiano(d->piacon, t.codice, t.descrizione, t.mmcc, t.ssss);
    }
    if (!ok) {
        LB_D_TIPOINC->clear();
        return false;
    }
    // Stored only when both the kind and its account have been found.
    m_tipo_incasso = t;
    ED_TIPOINC->setText(t.codice);
    LB_D_TIPOINC->setText(t.descrizione);
    return true;
}

// Loads into m_operazione the operation whose number is typed. An operation without rows counts as
// not found and leaves m_operazione empty.
bool TFM_SEFATINC::Valida_operazione(bool da_lista)
{
    const int n = Stringa_in_intero(AE_NUMOPE->text());
    m_operazione = {};
    if (n < 1)
        return false;
    const Operazione_incasso o = Leggi_operazione_incasso(d->archivi.Fatmin(), n);
    if (o.righe == 0)
        return false;
    // An operation that already has an accounting registration gives rise to a notice only; it is
    // still accepted.
    if (o.numreg > 0)
        Mostra_messaggio(Avviso_operazione_registrata(o, da_lista));
    m_operazione = o;
    return true;
}

// The collection movements by operation, from the last: the operation
// chosen is taken as a typed one; no choice clears the field.
void TFM_SEFATINC::BTR_NUMOPEClick()
{
    // The field exists in the hand-over form alone.
    if (!AE_NUMOPE)
        return;
    Tabella &fatmin = d->archivi.Fatmin();
    // Opened once and kept for the next searches. If it cannot be opened, the list is still shown,
    // without this table.
    if (!d->tab_tpa.IsOpen()) {
        Tabella catalogo(QStringLiteral("TABM2"));
        Apri_archivi(false, {&d->tab_tpa}, {}, catalogo, true);
    }
    const int slot = d->archivi.Slot_corrente();
    const int scelto = Apri_lista_incassi(fatmin, &d->archivi.Clienti(slot),
                                          d->tab_tpa.IsOpen() ? &d->tab_tpa : nullptr, &d->archivi.Causamag(slot), 4);
    int numero = 0;
    if (scelto > 0) {
        try {
            // A choice leaves the movements table on the chosen row, and the operation number is
            // taken from there. After a table error it stays 0, as if nothing had been chosen.
            numero = int(fatmin.GetLong("NUMOPE"));
        } catch (const TableError &e) {
            Errore_tabella(fatmin, e);
        }
    }
    if (numero > 0) {
        AE_NUMOPE->setText(QString::number(numero));
        if (Valida_operazione(true))
            return;
    }
    AE_NUMOPE->clear();
    m_operazione = {};
}

// Validates the field being left, and only if its content differs from what was last accepted, so
// passing through it does not repeat the search. The comparisons are made before the base class
// handles the exit.
void TFM_SEFATINC::exitEdit(QWidget *w)
{
    const bool causale = m_passaggio && w == AE_CAUSALE && Stringa_in_intero(AE_CAUSALE->text()) != m_causale;
    const bool tipo = m_passaggio && w == ED_TIPOINC && ED_TIPOINC->text().trimmed() != m_tipo_incasso.codice;
    const bool operazione =
        m_passaggio && w == AE_NUMOPE && Stringa_in_intero(AE_NUMOPE->text()) != m_operazione.numero;
    Form_selezione::exitEdit(w);
    if (causale)
        Valida_causale(true);
    // A code that was neither found nor replaced from the list does not stay in the field.
    if (tipo && !Valida_tipo_incasso(ED_TIPOINC->text(), true))
        ED_TIPOINC->clear();
    // A number not found opens the list of the operations.
    if (operazione && !Valida_operazione(false) && Stringa_in_intero(AE_NUMOPE->text()) > 0)
        BTR_NUMOPEClick();
}

report::Report &TFM_SEFATINC::Stampa()
{
    return d->stampa;
}

// Opens the template in the designer with the current rows as sample data. Afterwards the form is
// cleared, so a list on screen and the amounts typed in it are gone.
void TFM_SEFATINC::JvImageSquare1Click()
{
    report::Report &r = d->stampa;
    if (!caricaModello(r, m_passaggio))
        return;
    // The designer's rows are read from the same table the grid is showing.
    DBG_FAT->attachTable(nullptr);
    std::unique_ptr<report::MemoryPipeline> righe;
    if (d->lavoro.IsOpen())
        righe = Righe_tabella_stampa(d->lavoro, {});
    // With the work table closed righe is null and the designer is opened without rows.
    Disegna_lista(r, righe.get(), d->archivi.Ditta());
    Azzera_variabili();
}

// Checks the hand-over fields in turn; the first one refused gets a message and the focus.
// m_passaggio_dati is written only when all of them pass.
bool TFM_SEFATINC::Controlla_passaggio()
{
    auto rifiuta = [](const QString &testo, QWidget *campo) {
        Mostra_messaggio(testo);
        campo->setFocus();
        return false;
    };
    // Comparing with the typed text catches a number changed after its last validation, for
    // instance when F10 is pressed before the field is left.
    if (m_causale < 1 || Stringa_in_intero(AE_CAUSALE->text()) != m_causale)
        return rifiuta(QStringLiteral("ATTENZIONE ! Selezionare la Causale Contabile in modo corretto."), AE_CAUSALE);
    if (ED_DESCINC->text().trimmed().isEmpty())
        return rifiuta(QStringLiteral("ATTENZIONE ! Selezionare la Descrizione del Movimento Contabile."), ED_DESCINC);
    // An empty field matches an empty accepted kind, so one entry per document may go on without a
    // kind. The per-customer entry below requires one.
    if (ED_TIPOINC->text().trimmed() != m_tipo_incasso.codice)
        return rifiuta(QStringLiteral("ATTENZIONE ! Selezionare il Tipo Incasso in modo corretto."), ED_TIPOINC);
    const QDate reg = ME_DATAREG->date();
    if (!reg.isValid())
        return rifiuta(QStringLiteral("ATTENZIONE ! Selezionare la Data Registrazione."), ME_DATAREG);
    const QDate inizio = QDate::fromString(Sessione_corrente().Data_inizio_esercizio, QStringLiteral("dd.MM.yyyy"));
    // If the session has no readable start date for the accounting year, this check is skipped.
    if (inizio.isValid() && reg < inizio)
        return rifiuta(QStringLiteral("ATTENZIONE ! Data Registrazione inferiore al periodo di lavoro."), ME_DATAREG);
    if (!Cliente_convalidato())
        return rifiuta(QStringLiteral("ATTENZIONE ! Selezionare il cliente in modo corretto."), AE_MMCC);
    // One entry for several documents needs a customer, a payment kind and a total above zero.
    if (CB_TIPOREG->currentIndex() == 1) {
        if (Mmcc() < 1 || Ssss() < 1)
            return rifiuta(QStringLiteral("ATTENZIONE !\n\nSelezionare il Cliente."), AE_MMCC);
        if (m_tipo_incasso.codice.isEmpty())
            return rifiuta(QStringLiteral("ATTENZIONE ! Selezionare il Tipo Incasso."), ED_TIPOINC);
        // Rounded before the comparison, so that a fraction below half a cent counts as zero.
        if (Arrotonda(2, Stringa_in_numero(AE_TOTINC->text())) <= 0)
            return rifiuta(QStringLiteral("ATTENZIONE !\n\nSelezionare il Totale Incassato."), AE_TOTINC);
    }
    // The whole structure is replaced: fields not named here, such as the operation number, return
    // to their defaults and nothing of an earlier reversal remains.
    m_passaggio_dati = {.data_registrazione = reg,
                        .causale = m_causale,
                        .registrazione = CB_TIPOREG->currentIndex() == 1 ? Tipo_registrazione::Per_cliente
                                                                         : Tipo_registrazione::Per_documento,
                        .totale_incassato = Arrotonda(2, Stringa_in_numero(AE_TOTINC->text()))};
    return true;
}

// Keeps the accounting fields of a row in step with its amount. An amount on a row without a kind
// takes the form's proposal; a kind already in the row stays when 50.00 becomes 80.00. Zero
// empties the fields, so a new amount starts again from the proposal.
void TFM_SEFATINC::Dati_tipo_riga(uint32_t r, bool con_importo)
{
    Tabella &l = d->lavoro;
    l.Go(r);
    if (!con_importo) {
        l.ReplaceString("TIPOINC", QString());
        l.ReplaceString("DESCINC", QString());
        l.ReplaceString("DESCCAU", QString());
        l.ReplaceLogical("SEPERDITA", false);
        l.ReplaceDouble("MCD", 0);
        l.ReplaceDouble("SSD", 0);
    } else if (l.GetTrimString("TIPOINC").isEmpty() && !m_tipo_incasso.codice.isEmpty()) {
        l.ReplaceString("TIPOINC", m_tipo_incasso.codice);
        l.ReplaceString("DESCINC", m_tipo_incasso.descrizione);
        l.ReplaceString("DESCCAU", ED_DESCINC->text().trimmed());
        l.ReplaceLogical("SEPERDITA", m_tipo_incasso.perdita);
        l.ReplaceDouble("MCD", m_tipo_incasso.mmcc);
        l.ReplaceDouble("SSD", m_tipo_incasso.ssss);
    }
    l.Commit();
}

void TFM_SEFATINC::Colora_ordine(int ordine)
{
    // Hand-over: the heading of the column giving the order in 13424609.
    ui::GridModel *m = DBG_FAT->gridModel();
    if (!m_passaggio || !m)
        return;
    // The same pairs as the hand-over list in the heading click handler; the two have to stay
    // equal.
    const std::pair<const char *, int> ordini[] = {{"DATA", 1}, {"RAG_SOC", 2}, {"NUMERO", 3}};
    for (const auto &[campo, n] : ordini) {
        const int c = DBG_FAT->columnByName(QStringLiteral("DBG_FAT") + QLatin1String(campo));
        if (c < 0)
            continue;
        // The headings that do not give the order are reset too, so the colour moves and does not
        // spread.
        m->columns()[size_t(c)].headerColor = n == ordine ? ui::bgrColor(13424609) : QColor();
        // The column data is changed directly, so the header has to be told to repaint.
        emit m->headerDataChanged(Qt::Horizontal, c, c);
    }
}

// True while the reversal's page is in front. Esegui removes that page when it shows the list, so
// from then on the kind of operation must be read from m_tipo.
bool TFM_SEFATINC::Storno() const
{
    return m_passaggio && dxTS_STORNO && DX_DOCUMENTO->currentWidget() == dxTS_STORNO;
}

bool TFM_SEFATINC::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // Enter on the keypad carries KeypadModifier, which is masked out so that both keys behave
    // alike. With Shift, Ctrl or Alt the key goes to the base class.
    if (m_passaggio && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
        (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // The reversal's page goes round its two fields; the collection's
        // goes back to the first from the combo while the total is off.
        QWidget *dopo = w == AE_NUMOPE                               ? static_cast<QWidget *>(ME_DATAELAB_STORNO)
                        : w == ME_DATAELAB_STORNO                    ? static_cast<QWidget *>(AE_NUMOPE)
                        : w == CB_TIPOREG && !AE_TOTINC->isEnabled() ? static_cast<QWidget *>(ME_DATAELAB)
                                                                     : nullptr;
        if (dopo) {
            dopo->setFocus();
            return true;
        }
    }
    return Form_selezione::inputKeyDown(w, e);
}

// Collects the selection from the page in use, without checking it; Esegui has it checked
// afterwards.
Criteri_incassi TFM_SEFATINC::Criteri() const
{
    Criteri_incassi c;
    c.dal = ME_DATAINI->date();
    c.al = ME_DATAFIN->date();
    c.numero_da = Stringa_in_intero(AE_NUMINI->text());
    c.numero_a = Stringa_in_intero(AE_NUMFIN->text());
    c.sigla = ED_SIGLA->text().trimmed();
    c.mmcc = Mmcc();
    c.ssss = Ssss();
    // The combo is missing in the hand-over form, which therefore starts as a collection and
    // becomes a reversal only through the page tested below.
    c.tipo = CB_SELEZIONE && CB_SELEZIONE->currentIndex() == 1 ? Tipo_incassi::Da_stornare : Tipo_incassi::Da_incassare;
    c.fatest = m_opzioni.fatest;
    if (Storno()) {
        // The reversal of the chosen operation: its documents' dates and
        // its customer.
        c = {};
        // The criteria have just been emptied, so dates, numbers or initials left on the
        // collection's page cannot narrow the reversal.
        c.dal = m_operazione.dal;
        // An operation without a last date gets an upper limit far in the future, so that no
        // document is cut off.
        c.al = m_operazione.al.isValid() ? m_operazione.al : QDate(2099, 12, 31);
        c.mmcc = m_operazione.mmcc;
        c.ssss = m_operazione.ssss;
        c.tipo = Tipo_incassi::Da_stornare;
        c.fatest = m_opzioni.fatest;
        c.operazione = m_operazione.numero;
    }
    return c;
}

// Checks the fields, fills the work table and shows the list. Until the checks have passed the
// selection stays as typed; a selection that then fails or finds nothing clears the form.
void TFM_SEFATINC::Esegui()
{
    if (m_passaggio) {
        if (Storno()) {
            // The typed number must be the one already validated, because dates and customer of
            // the reversal come from m_operazione and not from the field.
            if (m_operazione.numero < 1 || m_operazione.numero != Stringa_in_intero(AE_NUMOPE->text())) {
                Mostra_messaggio(
                    QStringLiteral("ATTENZIONE ! Selezionare il \"Numero Operazione da Stornare\" in modo corretto."));
                AE_NUMOPE->setFocus();
                return;
            }
            // Replaces everything left from an earlier collection; a reversal carries the
            // operation number alone.
            m_passaggio_dati = {.operazione = m_operazione.numero};
            ME_DATAREG->setDate(QDate());
            AE_TOTINC->clear();
        }
    }
    const Criteri_incassi c = Criteri();
    QString campo;
    // The check returns the message, empty when all is well, and names the field at fault in
    // campo. Any name other than AE_NUMFIN sends the cursor to the first date.
    const QString errore = Controllo_criteri_incassi(c, campo);
    if (!errore.isEmpty()) {
        Mostra_messaggio(errore);
        if (campo == u"AE_NUMFIN")
            AE_NUMFIN->setFocus();
        else
            ME_DATAINI->setFocus();
        return;
    }
    // The dates and numbers come first, then the hand-over fields.
    if (m_passaggio && !Storno() && !Controlla_passaggio())
        return;
    // Recorded for the steps that follow: editing, confirming and printing all go by this kind,
    // not by the controls.
    m_tipo = c.tipo;
    if (m_passaggio && m_tipo == Tipo_incassi::Da_incassare)
        d->ultima_registrazione = m_passaggio_dati.data_registrazione;
    const bool incasso = m_tipo == Tipo_incassi::Da_incassare;
    // Set before the rows arrive, as the titles and, in the hand-over form, the visible columns
    // depend on the kind.
    Bande_griglia(incasso);
    int righe = 0;
    try {
        righe = Seleziona_incassi(d->archivi, d->lavoro, c, m_totali, Barra(),
                                  d->righe_passate.IsOpen() ? &d->righe_passate : nullptr);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        // Kept apart from 0 because the error has already been shown; the message about missing
        // documents is for an empty selection only.
        righe = -1;
    }
    if (righe <= 0) {
        if (righe == 0)
            Mostra_messaggio(m_passaggio
                                 ? QStringLiteral("ATTENZIONE !\n\nDocumenti inesistenti con le selezioni impostate.")
                                 : QStringLiteral("ATTENZIONE ! Documenti inesistenti con le selezioni impostate."));
        Azzera_variabili();
        return;
    }
    // The selection starts in order 1 whatever heading was clicked earlier, and Colora_ordine
    // marks the same order.
    d->lavoro.SetOrder(1);
    d->lavoro.GoTop();
    Colora_ordine(1);
    DBG_FAT->attachTable(&d->lavoro);
    // The list takes the place of both selection pages.
    if (m_passaggio)
        DX_DOCUMENTO->removeTab(DX_DOCUMENTO->indexOf(dxTS_STORNO));
    Mostra_risultato(dxTS_LISTA);
    if (m_passaggio)
        DBG_FAT->goToRow(0, DBG_FAT->columnByName(QStringLiteral("DBG_FATRAG_SOC")));
    DBG_FAT->goToRow(0, DBG_FAT->columnByName(QStringLiteral("DBG_FATIMPORTO")));
    DBG_FAT->setFocus();
}

// Sets the band titles for a collection or a reversal. The bands must stay in the sequence the
// constructor's band numbers refer to.
void TFM_SEFATINC::Bande_griglia(bool incasso)
{
    if (!m_passaggio) {
        DBG_FAT->setBands({{QStringLiteral(" Documento"), true},
                           {QStringLiteral("INCASSO GIA' EFFETTUATO")},
                           {QStringLiteral("SALDO")},
                           {incasso ? QStringLiteral("nuovo INCASSO") : QStringLiteral("storno INCASSO"), false, true,
                            ui::bgrColor(16762052)},
                           {QStringLiteral("Cliente")},
                           {QStringLiteral("Pagamento")},
                           {QStringLiteral("Agente")},
                           {QString()}});
        // The balance column keeps its place and changes only its heading: what can still be
        // collected, or what can be taken back.
        if (QAbstractItemModel *m = DBG_FAT->model())
            m->setHeaderData(DBG_FAT->columnByName(QStringLiteral("DBG_FATSALDO")), Qt::Horizontal,
                             incasso ? QStringLiteral("da incassare") : QStringLiteral("da stornare"));
        return;
    }
    // The totals, the payment kind, the final date and the description only
    // in a collection.
    const QColor suggerimento = QApplication::palette().color(QPalette::ToolTipBase);
    DBG_FAT->setBands(
        {{QStringLiteral(" Documento"), true},
         {QStringLiteral("Cliente")},
         {QStringLiteral("Totale"), false, incasso},
         {incasso ? QStringLiteral("Nuovo INCASSO") : QStringLiteral("STORNO"), false, true, suggerimento},
         {QStringLiteral("Tipo Incasso"), false, incasso, suggerimento},
         {QStringLiteral("INCASSO GIA' EFFETTUATO")},
         {QStringLiteral("Pagamento")},
         {QStringLiteral("Agente")},
         {QString()}});
    // DATAINCEC and DESCCAU stand in the amount's band, which stays visible in a reversal, so they
    // must be hidden one by one. The other four belong to the two bands hidden above.
    for (const char *campo : {"INCTOT", "SALDO", "TIPOINC", "DESCINC", "DATAINCEC", "DESCCAU"})
        DBG_FAT->setColumnVisible(DBG_FAT->columnByName(QStringLiteral("DBG_FAT") + QLatin1String(campo)), incasso);
}

// Writes the amount of a row and whatever depends on it: running total, final date and, in the
// hand-over form, the accounting fields. Typing and double click both pass through here, so the
// total follows each change.
void TFM_SEFATINC::Imposta_importo(uint32_t r, double importo, bool da_doppio_clic)
{
    Tabella &l = d->lavoro;
    l.Go(r);
    const double vecchio = l.GetDouble("IMPORTO");
    // The old amount leaves the total before the new one enters: with a total of 150.00, changing
    // a row from 50.00 to 80.00 goes through 100.00 to 180.00.
    m_totali.importo = Arrotonda(2, m_totali.importo - Arrotonda(2, vecchio));
    l.ReplaceDouble("IMPORTO", importo);
    // A typed amount below the balance wipes the final date, since the document stays open: 100.00
    // on a balance of 120.00 does so, 120.00 does not. After a double click only a return to zero
    // wipes it.
    if (da_doppio_clic ? importo == 0 : importo != l.GetDouble("SALDO"))
        l.ReplaceDate("DATAINCEC", QDate());
    l.Commit();
    m_totali.importo = Arrotonda(2, m_totali.importo + Arrotonda(2, importo));
    if (m_passaggio)
        Dati_tipo_riga(r, importo != 0);
}

// Returns false to refuse the entry. On success testo is rewritten in the form the cell is to
// take, while the other fields that depend on it are written to the row here.
bool TFM_SEFATINC::Valida_cella(uint32_t r, const QString &campo, QString &testo)
{
    Tabella &l = d->lavoro;
    l.Go(r);
    if (campo == u"IMPORTO") {
        const double importo = Arrotonda(2, Stringa_in_numero(testo));
        // A credit note is taken only whole, through the double click, which does not pass through
        // this check.
        if (l.GetTrimString("TIPODOC").toUpper() == u"N") {
            Mostra_messaggio(QStringLiteral(
                "ATTENZIONE ! Le Note di Credito devono essere stornate per intero con il click del mouse."));
            return false;
        }
        // Zero is accepted: it takes the document out of the selection.
        if (importo < 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile inserire importi negativi"));
            return false;
        }
        if (importo > l.GetDouble("SALDO")) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile inserire un importo maggiore del saldo"));
            return false;
        }
        // Besides the amount, the total and the dependent fields must change, which handing back
        // the text alone would not do.
        Imposta_importo(r, importo, false);
        testo = QString::number(importo, 'f', 2);
        return true;
    }
    if (campo == u"DESCCAU") {
        testo = testo.trimmed();
        return true;
    }
    if (campo == u"TIPOINC") {
        QString trovato, descrizione;
        int mmcc = 0, ssss = 0;
        bool perdita = false;
        // A typed code is searched first and the list opens only if that fails. Unlike in the
        // form's field, a missing account is reported at once and does not open the list again.
        if (!tipoIncasso(testo.trimmed(), true, false, trovato, descrizione, mmcc, ssss, perdita) ||
            !contoInPiano(d->piacon, trovato, descrizione, mmcc, ssss))
            return false;
        // The kind's description, loss flag and account are written here; the code itself goes
        // back through testo.
        l.ReplaceString("DESCINC", descrizione);
        l.ReplaceLogical("SEPERDITA", perdita);
        l.ReplaceDouble("MCD", mmcc);
        l.ReplaceDouble("SSD", ssss);
        l.Commit();
        testo = trovato;
        return true;
    }
    if (campo == u"DATAINCEC") {
        QString t = testo.trimmed();
        // An empty cell or a bare date mask is accepted as no date. Anything else is completed and
        // must then be a real date.
        if (!t.isEmpty() && t != ui::DateEdit::kEmpty.trimmed()) {
            t = Completa_data(t);
            if (!QDate::fromString(t, QStringLiteral("dd.MM.yyyy")).isValid()) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! La data è errata."));
                return false;
            }
        }
        testo = t;
        return true;
    }
    // Any other column is refused.
    return false;
}

// Switches a row between nothing and its whole balance: an amount of 0 becomes 120.00 on a balance
// of 120.00, any other amount becomes 0. A hand-over reversal takes the operation as a whole, so
// the click does nothing there.
void TFM_SEFATINC::Doppio_clic(uint32_t r)
{
    if (r == 0 || (m_passaggio && m_tipo == Tipo_incassi::Da_stornare))
        return;
    Tabella &l = d->lavoro;
    l.Go(r);
    const double nuovo = l.GetDouble("IMPORTO") != 0 ? 0.0 : l.GetDouble("SALDO");
    Imposta_importo(r, nuovo, true);
    // The table was changed without going through the cell editor, so the grid has to read it
    // again.
    DBG_FAT->reload();
}

// Records the operation, prints it and clears the form. True means that it was recorded; on false
// the list is shown again.
bool TFM_SEFATINC::TB_CONFERMAClick()
{
    // Hidden while the operation runs, so it cannot be started a second time; shown again only if
    // nothing was recorded.
    Mostra_comando(TB_CONFERMA, false);
    DBG_FAT->attachTable(nullptr);
    const bool incasso = m_tipo == Tipo_incassi::Da_incassare;
    // Registra_incassi calls this with the number of documents and their total, and a false answer
    // calls the operation off.
    auto conferma = [this, incasso](int contati, double totale) {
        // The total typed on the form matters only for a per-customer entry and only when it
        // exceeds the selection: 1000.00 typed against 950.00 selected announces a remainder of
        // 50.00. Otherwise the ordinary question is asked.
        const double t_form = m_passaggio_dati.totale_incassato;
        const QString testo =
            m_passaggio
                ? (!incasso ? QStringLiteral("ATTENZIONE !\n\nSTORNO OPERAZIONE.\n\nN° Operazione : ") +
                                  QString::number(m_passaggio_dati.operazione) +
                                  QStringLiteral("\n\nImporto da stornare : ") + importoTesto(totale).trimmed() +
                                  QStringLiteral("\n\nNB\nVerranno ripristinate eventuali DATE FINALI.\n\n"
                                                 "Confermi l'Operazione di Storno ?")
                   : m_passaggio_dati.registrazione == Tipo_registrazione::Per_cliente && t_form > totale
                       ? QStringLiteral("ATTENZIONE !\n\nINCASSO DOCUMENTI.\n\nTotale Incasso impostato : ") +
                             importoTesto(t_form).trimmed() + QStringLiteral("\nTotale Incasso selezionato : ") +
                             importoTesto(totale).trimmed() + QStringLiteral("\n\nDifferenza residua : ") +
                             importoTesto(Arrotonda(2, t_form - totale)).trimmed() +
                             QStringLiteral("\n\nLa differenza verrà considerata nella generazione della\n"
                                            "scrittura contabile come acconto non riferito.\n\n"
                                            "Documenti selezionati : ") +
                             QString::number(contati) + QStringLiteral("\n\nConfermi la Generazione Incasso ?")
                       : QStringLiteral("ATTENZIONE !\n\nINCASSO DOCUMENTI.\n\nTotale incasso selezionato : ") +
                             importoTesto(totale).trimmed() + QStringLiteral("\n\nDocumenti selezionati : ") +
                             QString::number(contati) + QStringLiteral("\n\nConfermi la Generazione Incasso ?"))
            : incasso ? QStringLiteral("ATTENZIONE !\n\nIncasso Documenti.\n\nImporto da incassare : ") +
                            importoTesto(totale) + QStringLiteral("\nDocumenti valutati : ") +
                            QString::number(contati) + QStringLiteral("\n\nConfermi la generazione incasso ?")
                      : QStringLiteral("ATTENZIONE !\n\nStorno Incasso Documenti.\n\nImporto da stornare : ") +
                            importoTesto(totale) + QStringLiteral("\n\nConfermi l'operazione di storno ?");
        const QString titolo = !m_passaggio ? QStringLiteral(" Incassi/Storno ")
                               : incasso    ? QStringLiteral(" Incassi ")
                                            : QStringLiteral(" Storno Incasso ");
        if (Chiedi_conferma(testo, titolo, 292) != Si)
            return false;
        // With no password in the options the confirmation alone is enough.
        if (m_opzioni.incpas.isEmpty())
            return true;
        // As the administrator's dialog (same caption and texts): a wrong
        // entry is told and asked again, only Esc refuses. That dialog checks
        // a clear value; INCPAS stays protected and is compared so.
        for (;;) {
            QString digitata;
            if (!ui::prompts().input(QStringLiteral("Amministratore"),
                                     QStringLiteral("ATTENZIONE !\n\nInserire la password per eseguire l'operazione."),
                                     digitata, true))
                return false;
            if (Password_incassi_corrisponde(m_opzioni.incpas, digitata))
                return true;
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Password errata."));
        }
    };
    bool fatto = false;
    {
        SB_INFO->setPanelText(0, QStringLiteral(" Verifica dati in corso ..."));
        SB_INFO->setPanelText(1, QStringLiteral(" Attendere."));
        // The plain form passes a null pointer in place of the accounting data.
        fatto = Registra_incassi(d->archivi, d->lavoro, m_tipo, m_opzioni.fatest, conferma, Barra(),
                                 m_passaggio ? &m_passaggio_dati : nullptr);
        SB_INFO->setPanelText(0, QString());
        SB_INFO->setPanelText(1, QString());
    }
    if (!fatto) {
        // Back to the first row in order 1, the same as after the selection. The work table is not
        // emptied, so the user can change it and confirm again.
        d->lavoro.SetOrder(1);
        d->lavoro.GoTop();
        DBG_FAT->attachTable(&d->lavoro);
        Mostra_comando(TB_CONFERMA, true);
        DBG_FAT->setFocus();
        return false;
    }
    Mostra_messaggio(m_passaggio ? QStringLiteral("ATTENZIONE ! Operazione effettuata.")
                                 : QStringLiteral("Aggiornamento effettuato."));
    // Printing must come before Azzera_variabili, which empties the rows and the accounting data
    // the report needs. A failed print does not undo the operation, so its result is not looked
    // at.
    TB_PRINTClick(true);
    Azzera_variabili();
    return true;
}

// Prints the work table, by request or, with dopo_registrazione, right after recording. In the
// second case it asks nothing and leaves the grid detached, because the form is about to be
// cleared.
bool TFM_SEFATINC::TB_PRINTClick(bool dopo_registrazione)
{
    bool solo_importi = true;
    const bool storno_passaggio = m_passaggio && m_tipo == Tipo_incassi::Da_stornare;
    // The first button limits the print to rows with an amount; any other answer prints them all.
    // After recording, and for a hand-over reversal, the limit applies without asking.
    if (!dopo_registrazione && !storno_passaggio)
        solo_importi = Messaggio_pulsanti(QStringLiteral("Tipo Lista"), QStringLiteral(" Incassi "),
                                          {QStringLiteral("Solo selezionati"), QStringLiteral("Tutti")}) == 1;
    report::Report &r = d->stampa;
    // The template is loaded again only if no earlier attempt succeeded.
    if (r.templateFileName.isEmpty() && !caricaModello(r, m_passaggio))
        return false;
    const QString dal = ME_DATAINI->date().isValid() ? Data_testo(ME_DATAINI->date()) : QString();
    const QString al = ME_DATAFIN->date().isValid() ? Data_testo(ME_DATAFIN->date()) : QString();
    QString inte1;
    if (!dal.isEmpty() && !al.isEmpty())
        inte1 = QStringLiteral("-  periodo dal ") + dal + QStringLiteral(" al ") + al;
    else if (!dal.isEmpty())
        inte1 = QStringLiteral("-  periodo dal ") + dal;
    else if (!al.isEmpty())
        inte1 = QStringLiteral("-  periodo fino al ") + al;
    // A number range replaces the period in the heading instead of joining it: with both dates and
    // numbers 10 to 20, only "da n° 10 a n° 20" is printed. The initials below are appended to
    // whichever is left.
    const int n1 = Stringa_in_intero(AE_NUMINI->text()), n2 = Stringa_in_intero(AE_NUMFIN->text());
    if (n1 > 0 && n2 > 0)
        inte1 = QStringLiteral("-  da n° ") + QString::number(n1) + QStringLiteral(" a n° ") + QString::number(n2);
    else if (n2 > 0)
        inte1 = QStringLiteral("-  fino a n° ") + QString::number(n2);
    else if (n1 > 0)
        inte1 = QStringLiteral("-  da n° ") + QString::number(n1);
    if (!ED_SIGLA->text().trimmed().isEmpty())
        inte1 += QStringLiteral("-  sigla : ") + ED_SIGLA->text().trimmed();
    QString intetipo = LB_D_CLIENTE->text().isEmpty() ? QString() : QStringLiteral("Cliente - ") + LB_D_CLIENTE->text();
    if (storno_passaggio) {
        // The criteria of a hand-over reversal come from the operation, so both headings show its
        // number and not the fields of the collection's page.
        inte1 = intetipo = QStringLiteral("STORNO OPERAZIONE N° ") + QString::number(m_passaggio_dati.operazione);
    } else if (m_passaggio) {
        intetipo = QStringLiteral("Incasso del ") + ME_DATAREG->dateText();
        if (m_passaggio_dati.totale_incassato > 0)
            intetipo +=
                QStringLiteral(" - Totale Incasso : ") + importoTesto(m_passaggio_dati.totale_incassato).trimmed();
        if (!LB_D_CLIENTE->text().trimmed().isEmpty())
            intetipo += QStringLiteral(" - Cliente : ") + LB_D_CLIENTE->text().trimmed();
    }
    Imposta_elemento_report(r, QStringLiteral("LBS_INTE1"), inte1, Elemento_label);
    Imposta_elemento_report(r, QStringLiteral("LBS_INTETIPO"), intetipo, Elemento_label);
    Imposta_elemento_report(r, QStringLiteral("LBS_DATAELAB"), ME_DATAELAB->dateText(), Elemento_label);
    // The accounting labels, which the plain form has no data for; the
    // report's tag: the selection kind, or the operation taken back.
    if (!m_passaggio) {
        Imposta_elemento_report(r, QStringLiteral("LBS_DATAREG"),
                                QStringLiteral("Registrazione del ") + Data_testo(Oggi()), Elemento_label);
        Imposta_elemento_report(r, QStringLiteral("LBS_TIPOINC"), QStringLiteral(" - "), Elemento_label);
        Imposta_elemento_report(r, QStringLiteral("LBS_CAUSALE"), QStringLiteral(" - "), Elemento_label);
        Imposta_elemento_report(r, QStringLiteral("LBS_IMPORTO"), QString(), Elemento_label);
        Imposta_elemento_report(r, QStringLiteral("LBS_NUMOPE"), QString(), Elemento_label);
        r.layout().tag = m_tipo == Tipo_incassi::Da_stornare ? 1 : 0;
    } else {
        r.layout().tag = storno_passaggio ? m_passaggio_dati.operazione : 0;
    }

    // The rows printed, in the grid's order.
    static const char *const kCampi[] = {"NUMERO",  "DATA", "SIGLA",  "MMCC",  "SSSS",    "RAG_SOC",  "PAGAMENTO",
                                         "DESCPAG", "TGEN", "INCTOT", "SALDO", "IMPORTO", "DATAINCEC"};
    static const char *const kCampi_passaggio[] = {"DESCCAU", "NUMOPE", "TIPOINC", "DESCINC"};
    // The names serve both as the columns of the pipeline and as the fields read for each row, so
    // headings and values keep the same sequence.
    std::vector<const char *> campi(std::begin(kCampi), std::end(kCampi));
    if (m_passaggio)
        campi.insert(campi.end(), std::begin(kCampi_passaggio), std::end(kCampi_passaggio));
    QStringList colonne;
    for (const char *c : campi)
        colonne << QString::fromLatin1(c);
    report::MemoryPipeline righe(QStringLiteral("PP_STAMPA"), colonne);
    Tabella &l = d->lavoro;
    // Remembered before the grid is detached, to know whether there is a list to bring back.
    const bool in_griglia = DBG_FAT->table() != nullptr;
    DBG_FAT->attachTable(nullptr);
    // The rows follow the order set on the table, so a list sorted by a heading prints in that
    // sequence.
    for (l.GoTop(); !l.Eof(); l.Skip(1)) {
        if (solo_importi && l.GetDouble("IMPORTO") == 0)
            continue;
        righe.addRow(Valori_stampa(l, campi));
    }
    Tabella &ditta = d->archivi.Ditta();
    ditta.Refresh();
    ditta.GoTop();
    auto pd = report::tablePipeline(QStringLiteral("PP_DITTA"), ditta, true);
    // Both sources are local to this method while the report lives as long as the form, so they
    // must be detached after printing, whatever the outcome.
    r.attach(&righe);
    r.attach(pd.get());
    SB_INFO->setPanelText(0, QStringLiteral(" preparazione lista. Attendere ..."));
    QString errore;
    const bool ok = r.print(&errore);
    r.detach(&righe);
    r.detach(pd.get());
    SB_INFO->setPanelText(0, QString());
    // A print that ends without success and without a text, for which there is nothing to tell,
    // stays silent.
    if (!ok && !errore.isEmpty())
        Mostra_messaggio(errore);
    // The scan left the table at its end, so it goes back to the top before the grid takes it
    // again.
    if (in_griglia && !dopo_registrazione) {
        l.GoTop();
        DBG_FAT->attachTable(&l);
        DBG_FAT->goToRow(0);
        Ripristino_griglia(DBG_FAT);
    }
    return ok;
}

} // namespace vorn
