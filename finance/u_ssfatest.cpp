/*
 * Gathers customers' documents by the typed criteria, lists the customers in a work table, and
 * turns the selected rows into a printed statement or one PDF mail per group. TB_ELABORAClick
 * fills the list in one of two modes, print or mail, held in m_stampa; that flag decides the
 * visible buttons, the editable cells and the rules for selecting a row. The documents stay in
 * d->estratto, and d->fatxest is refilled from them for a print or a mail. The grid reads
 * d->clixest directly, so it is detached before long work on that table and attached again by
 * Lista_di_nuovo or the method itself.
 */
#include "finance/u_ssfatest.h"

#include "finance/colonne_finanza.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/email_documento.h"
#include "lib/documenti/righe_documento.h"
#include "lib/incassi/estratto_conto_posta.h"
#include "lib/incassi/modelli_estratto.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/stampa/modelli_report.h"
#include "platform/net/smtp_test.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/work_grid.h"
#include "selezioni/albero_codici.h"
#include "selezioni/lista_selezione.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

namespace vorn {

TFM_SSFATEST *FM_SSFATEST = nullptr;

namespace {

// r printed on the first company record (PP_DITTA) and righe (PP_STAMPA);
// a failure's message shown.
bool Stampa_estratti_ditta(report::Report &r, Tabella &ditta, Tabella &righe)
{
    // The company record is read again at each print, so a change made to it while the form is
    // open reaches the paper.
    ditta.Refresh();
    ditta.GoTop();
    auto pd = report::tablePipeline(QStringLiteral("PP_DITTA"), ditta, true);
    auto ps = report::tablePipeline(QStringLiteral("PP_STAMPA"), righe);
    r.attach(pd.get());
    r.attach(ps.get());
    QString errore;
    const bool ok = r.print(&errore);
    // The report outlives this call but pd and ps do not, so both are detached before they are
    // destroyed, whether the print worked or failed.
    r.detach(pd.get());
    r.detach(ps.get());
    // A print can also return false with no text; then no message appears and the caller learns of
    // it from the result alone.
    if (!ok && !errore.isEmpty())
        Mostra_messaggio(errore);
    return ok;
}

const QString kTitolo_ec = QStringLiteral(" Estratto Conto  ");
const QString kTitolo_ec_corto = QStringLiteral(" Estratto Conto ");
const QString kModello_estratto = QStringLiteral("Documenti - Estratto conto clienti");
const QString kModello_lista = QStringLiteral("Documenti - Estratto conto clienti lista");
const QColor kVerde_ec = QColor::fromRgb(192, 220, 192);
const QColor kRosa_ec = QColor::fromRgb(255, 215, 215);
const QColor kPaglia_ec = QColor::fromRgb(255, 255, 234);
const QColor kSalmone_ec = QColor::fromRgb(251, 213, 202);

// Text of an amount for the cells and the footer. Rounding comes before the formatting, so a
// remainder such as 0.001 left by sums of doubles is formatted as zero.
QString importoEstratto(double x)
{
    return Formatta_picture(Arrotonda(2, x),
                            Formato_picture{.picture = QStringLiteral("@ZE 999.999.999.999,99"), .decimali = 2});
}

// Path of the PDF for one account, both parts filled with zeros to four digits: 12 and 345 give
// "Estratto Conto 00120345.PDF". The name holds no date, so a new statement for the same account
// takes the place of the former one.
QString fileEstratto(int mmcc, int ssss)
{
    return QDir(Sessione_corrente().Area_comune_2)
        .filePath(QStringLiteral("Estratto Conto %1%2.PDF")
                      .arg(mmcc, 4, 10, QLatin1Char('0'))
                      .arg(ssss, 4, 10, QLatin1Char('0')));
}

// The status codes padded to 2 and followed by "|".
QString codiceLista(const QString &codice)
{
    // Longer codes are cut, so an entry is three characters wide: "A" gives "A |" and "ABC" gives
    // "AB|". BTR_STATUSClick looks for such an entry inside the field's text, and the fixed width
    // with the bar keeps one code from matching part of another.
    return codice.leftJustified(2, QLatin1Char(' '), true) + QLatin1Char('|');
}

} // namespace

// State kept between the steps of the form: the open archives, the documents of the last
// selection, the two work tables and the two report models. It must be alive while the grid's
// callbacks can run, since they reach the tables through d.
struct TFM_SSFATEST::Impl
{
    Archivi_estratto archivi;
    // clixest holds the customers' rows shown by the grid, with their selection and sent marks;
    // fatxest holds the documents of the statement being made and is emptied between uses.
    Tabella clixest{QStringLiteral("_CLIXEST")}, fatxest{QStringLiteral("_FATXEST")};
    Estratto_conto estratto;
    Criteri_estratto criteri;
    // Loaded from their models in formShow and used again for later prints; data sources are
    // attached for the length of a print, while labels set on them stay until they are set again.
    report::Report stampa, lista;
    bool interrotto = false; // the user stopped a transfer
};

// Builds the criteria page, the status and category page, the list page and the grid's callbacks.
// No table is open yet: formShow opens them, so the references to d->archivi taken here serve just
// to tie fields to their tables.
TFM_SSFATEST::TFM_SSFATEST(QWidget *owner)
    : Form_selezione(owner, {.nome = QStringLiteral("FM_SSFATEST"),
                             .titolo = QStringLiteral(" Documenti - Estratto Conto Clienti"),
                             .esegui = QStringLiteral(" F10 - Prepara la stampa")}),
      d(std::make_unique<Impl>())
{
    TB_EMAIL = Comando("TB_EMAIL", QStringLiteral(" F11 - Prepara le Email"), QStringLiteral("Prepara le Email"));
    // The false asks for mail mode; F10 reaches the same method through Esegui with true.
    QObject::connect(TB_EMAIL, &QToolButton::clicked, this, [this] { TB_ELABORAClick(false); });

    Righe_date(QStringLiteral("Data"), ME_DATAINI, "ME_DATAINI", ME_DATAFIN, "ME_DATAFIN");
    Righe_numeri(QStringLiteral("Numero"), 6, AE_NUMEROINI, "AE_NUMEROINI", AE_NUMEROFIN, "AE_NUMEROFIN");
    ED_SIGLA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_SIGLA"), 3);
    Riga(QStringLiteral("Sigla"), {ED_SIGLA});
    CB_SELEZIONE = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_SELEZIONE"));
    // Criteri reads this choice by position: index 1 means every invoice, so the order of the two
    // entries must stay as it is.
    CB_SELEZIONE->addItems({QStringLiteral("da incassare"), QStringLiteral("tutte")});
    Riga(QStringLiteral("Selezione fatture"), {CB_SELEZIONE});
    Campi_cliente(&d->archivi.Clienti());
    ED_STATUS = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_STATUS"), 200);
    // Read-only because the text has a fixed format, codes of two characters each followed by a
    // bar, which TB_ESCSTAClick writes. The category field follows the same rule.
    ED_STATUS->setReadOnly(true);
    BTR_STATUS = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_STATUS"));
    BTR_STATUS->setToolTip(QStringLiteral("Selezione Status"));
    BTR_STATUS->setFocusPolicy(Qt::NoFocus);
    Riga(QStringLiteral("Status"), {ED_STATUS, BTR_STATUS});
    ED_CATEGORIA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_CATEGORIA"), 200);
    ED_CATEGORIA->setReadOnly(true);
    BTR_CATEGORIA = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_CATEGORIA"));
    BTR_CATEGORIA->setToolTip(QStringLiteral("Selezione Categoria"));
    BTR_CATEGORIA->setFocusPolicy(Qt::NoFocus);
    Riga(QStringLiteral("Categoria"), {ED_CATEGORIA, BTR_CATEGORIA});
    Campi_agente(&d->archivi.Agenti());
    JvImageSquare1 = Pulsante_modello(dxTS_DATI, "JvImageSquare1", QStringLiteral("Modifica il modello di stampa"));
    Riga(QStringLiteral("Modello di stampa"), {JvImageSquare1});
    QObject::connect(JvImageSquare1, &QToolButton::clicked, this, [this] { JvImageSquare1Click(); });
    // The number passed is the value m_stato_pagina will hold: 1 for status, 2 for category, while
    // 0 means that the choice page is closed.
    QObject::connect(BTR_STATUS, &QToolButton::clicked, this, [this] { BTR_STATUSClick(1); });
    QObject::connect(BTR_CATEGORIA, &QToolButton::clicked, this, [this] { BTR_STATUSClick(2); });

    // The status and category choice (Esc confirms).
    dxTS_STACAT = new QWidget(DX_DOCUMENTO);
    dxTS_STACAT->setObjectName(QStringLiteral("dxTS_STACAT"));
    // The page is kept hidden outside the tabs. BTR_STATUSClick adds it as a tab and
    // TB_ESCSTAClick takes it out; removeTab does not delete the widget, so the same page and tree
    // serve again.
    dxTS_STACAT->hide();
    auto *sta = new QVBoxLayout(dxTS_STACAT);
    LB_BANDA_STA = new QLabel(dxTS_STACAT);
    LB_BANDA_STA->setObjectName(QStringLiteral("LB_BANDA_STA"));
    sta->addWidget(LB_BANDA_STA);
    dxTL_STA = new QTreeWidget(dxTS_STACAT);
    dxTL_STA->setObjectName(QStringLiteral("dxTL_STA"));
    dxTL_STA->setColumnCount(3);
    dxTL_STA->setHeaderLabels({QStringLiteral("sel."), QStringLiteral("codice"), QStringLiteral("descrizione")});
    dxTL_STA->setRootIsDecorated(false);
    sta->addWidget(dxTL_STA);
    TB_ESCSTA = new ui::ToolButton(QStringLiteral(" ESC - Uscita"), dxTS_STACAT, QStringLiteral("TB_ESCSTA"));
    TB_ESCSTA->setToolTip(QStringLiteral("Esce e conferma la selezione"));
    auto *sta_pulsanti = new QHBoxLayout();
    sta_pulsanti->addWidget(TB_ESCSTA);
    sta_pulsanti->addStretch();
    sta->addLayout(sta_pulsanti);
    QObject::connect(TB_ESCSTA, &QToolButton::clicked, this, [this] { TB_ESCSTAClick(); });
    // A click or Enter on a node toggles it; leaving the tree confirms.
    QObject::connect(dxTL_STA, &QTreeWidget::itemClicked, this,
                     [this](QTreeWidgetItem *it, int) { Spunta_nodo(dxTL_STA->indexOfTopLevelItem(it)); });
    // Enter and the loss of focus are caught in eventFilter, since the tree's itemClicked signal
    // covers neither.
    dxTL_STA->installEventFilter(this);
    dxTL_STA->header()->setSectionsClickable(true);
    QObject::connect(dxTL_STA->header(), &QHeaderView::sectionClicked, this, [this](int) {
        const int r = Messaggio_pulsanti(QStringLiteral("Cosa fare ?"), QStringLiteral(" Selezione "),
                                         {QStringLiteral("Seleziona tutti"), QStringLiteral("Diseleziona tutti")});
        const QSignalBlocker b(dxTL_STA);
        // Row 0 is "tutti" and excludes the codes below it. Answer 1 clears row 0 and checks the
        // others; answer 2 checks row 0 alone. With four rows, answer 1 gives off, on, on, on and
        // answer 2 gives on, off, off, off.
        for (int k = 0; k < dxTL_STA->topLevelItemCount(); ++k)
            dxTL_STA->topLevelItem(k)->setCheckState(0, (r == 1 && k > 0) || (r == 2 && k == 0) ? Qt::Checked
                                                                                                : Qt::Unchecked);
    });

    // The list.
    QVBoxLayout *lista = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    dxTS_LISTA = lista->parentWidget();
    DBG_CLI = Griglia_finanza(dxTS_LISTA, "DBG_CLI");
    DBG_CLI->tableOrder = true;
    lista->addWidget(DBG_CLI, 1);
    auto *pulsanti = new QHBoxLayout();
    TB_INVIO = new ui::ToolButton(QStringLiteral(" Invia le E-Mail"), dxTS_LISTA, QStringLiteral("TB_INVIO"));
    TB_ESTRATTO =
        new ui::ToolButton(QStringLiteral(" Stampa Estratto Conto"), dxTS_LISTA, QStringLiteral("TB_ESTRATTO"));
    TB_EXCEL = new ui::ToolButton(QStringLiteral(" Esporta i dati in Excel"), dxTS_LISTA, QStringLiteral("TB_EXCEL"));
    TB_LISTA = new ui::ToolButton(QStringLiteral(" Stampa la lista"), dxTS_LISTA, QStringLiteral("TB_LISTA"));
    for (ui::ToolButton *b : {TB_INVIO, TB_ESTRATTO, TB_EXCEL, TB_LISTA}) {
        b->setFocusPolicy(Qt::NoFocus);
        pulsanti->addWidget(b);
    }
    // The progress bar of the runs and prints, over the status bar.
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setValue(0);
    // Placed just before SB_INFO in the form's own layout; the cast guards against a layout of
    // another kind, in which case the bar is not inserted.
    if (auto *v = qobject_cast<QVBoxLayout *>(layout()))
        v->insertWidget(v->indexOf(SB_INFO), ProgressBar);
    Barra_progresso(ProgressBar);
    // Shows the bytes of the mail being sent, while ProgressBar stands for the run over the
    // customers.
    ProgressCLI = new QProgressBar(dxTS_LISTA);
    ProgressCLI->setObjectName(QStringLiteral("ProgressCLI"));
    ProgressCLI->setValue(0);
    pulsanti->addWidget(ProgressCLI, 1);
    lista->addLayout(pulsanti);
    QObject::connect(TB_INVIO, &QToolButton::clicked, this, [this] { TB_INVIOClick(); });
    QObject::connect(TB_ESTRATTO, &QToolButton::clicked, this, [this] { TB_ESTRATTOClick(); });
    QObject::connect(TB_EXCEL, &QToolButton::clicked, this, [this] { TB_EXCELClick(); });
    QObject::connect(TB_LISTA, &QToolButton::clicked, this, [this] { TB_LISTAClick(); });

    // The band number given to a column below is its position in this list, from 0 to 5; a band
    // added in the middle shifts the columns after it.
    DBG_CLI->setBands({{QStringLiteral("click su colonna SEL. seleziona/diseleziona"), true},
                       {QStringLiteral("TOTALE")},
                       {QStringLiteral("TOTALE")},
                       {QStringLiteral("TOTALE")},
                       {QStringLiteral(" Altre Email")},
                       {QStringLiteral(" Riferimenti Telefonici")}});
    // Makes one column description. The name is "DBG_CLI" plus the given name, and the rest of the
    // form finds columns by that full name, so a renamed column must be changed in those searches
    // too. Columns are read-only unless modifica is true.
    auto colonna = [](const char *nome, const char *campo, const QString &titolo, int banda, char tipo, int larghezza,
                      bool modifica = false) {
        ui::GridColumn c;
        c.name = QStringLiteral("DBG_CLI") + QLatin1String(nome);
        c.field = QString::fromLatin1(campo);
        c.caption = titolo;
        c.band = banda;
        c.type = tipo;
        c.width = larghezza;
        c.readOnly = !modifica;
        return c;
    };
    std::vector<ui::GridColumn> c;
    c.push_back(colonna("SELEZIONA", "SELEZIONA", QStringLiteral("sel."), 0, 'L', 34));
    c.back().checkColumn = true;
    c.push_back(colonna("MMCC", "MMCC", QStringLiteral("mmcc"), 0, 'N', 40));
    c.push_back(colonna("SSSS", "SSSS", QStringLiteral("ssss"), 0, 'N', 40));
    // Takes MMCC and SSSS by their positions 1 and 2, so a column put in before them would get
    // this formatting instead. A zero is shown as blank.
    for (ui::GridColumn *g : {&c[1], &c[2]})
        g->getText = [](const QVariant &v) { return v.toDouble() == 0 ? QString() : QString::number(v.toInt()); };
    c.push_back(colonna("RAG_SOC", "RAG_SOC", QStringLiteral("ragione sociale"), 0, 'C', 220));
    c.back().footerSummary = ui::Summary::Count;
    // The figure the grid passes is ignored: the footer shows the count that
    // Riempi_clienti_estratto left in m_totali. The amounts' footers below work the same way.
    c.back().summaryText = [this](double) {
        return QStringLiteral(" Totale Clienti n° ") + QString::number(m_totali.clienti);
    };
    c.back().footerColor = kVerde_ec;
    c.back().footerBold = true;
    c.push_back(colonna("ANNO", "ANNO", QStringLiteral("anno"), 0, 'N', 40));
    c.back().getText = [](const QVariant &v) { return v.toDouble() == 0 ? QString() : QString::number(v.toInt()); };
    // One of the four editable columns, and the address the mail goes to; the addresses in band 4
    // are only sources to pick from.
    c.push_back(colonna("EMAILSEL", "EMAILSEL", QStringLiteral("email"), 0, 'C', 200, true));
    c.back().maxLength = 60;
    c.push_back(colonna("ALTRE", "ALTRE", QStringLiteral("e"), 0, 'C', 20));
    c.push_back(colonna("CORTESESEL", "CORTESESEL", QStringLiteral("alla cortese attenzione di"), 0, 'C', 160, true));
    c.back().maxLength = 30;
    c.push_back(colonna("INVIATA", "INVIATA", QString(), 0, 'L', 20));
    // Hidden as a column: a sent row is recognised by its green colour and by the text in the
    // second panel of the status bar.
    c.back().visible = false;
    // Ties an amount column to its band, its colour and, by a pointer to member, the total of
    // m_totali its footer shows. A new amount needs one more line in the table below and no
    // further code.
    struct Importo
    {
        const char *campo, *titolo;
        int banda;
        bool modifica;
        double Totali_estratto::*totale;
        QColor colore;
    };
    const Importo importi[] = {{"TGEN", "documenti", 1, false, &Totali_estratto::tgen, kVerde_ec},
                               {"INCASSO", "pagato/storno", 1, false, &Totali_estratto::incasso, kVerde_ec},
                               {"SALDO", "differenza", 1, false, &Totali_estratto::saldo, kVerde_ec},
                               {"ASCADERE", "a scadere", 2, true, &Totali_estratto::ascadere, kRosa_ec},
                               {"SALDOTOT", "SALDO", 3, true, &Totali_estratto::saldotot, kPaglia_ec}};
    for (const Importo &i : importi) {
        c.push_back(colonna(i.campo, i.campo, QString::fromUtf8(i.titolo), i.banda, 'N', 100, i.modifica));
        c.back().alignment = Qt::AlignRight | Qt::AlignVCenter;
        c.back().fieldWidth = 15;
        c.back().decimals = 2;
        c.back().getText = [](const QVariant &v) { return importoEstratto(v.toDouble()); };
        c.back().footerSummary = ui::Summary::Sum;
        // The pointer is copied into the closure because i is gone when the footer is drawn;
        // m_totali is read through this, so a new run shows its new totals.
        c.back().summaryText = [this, t = i.totale](double) { return importoEstratto(m_totali.*t); };
        c.back().footerColor = i.colore;
        c.back().footerBold = true;
        // The two editable amounts, in bands 2 and 3, are tinted over the whole column; the three
        // of band 1 have a coloured footer alone.
        if (i.banda > 1)
            c.back().color = i.colore;
    }
    // Address and contact alternate here in the same pairs that Menu_email offers, though the menu
    // takes the invoice address after the statement one just as these columns do.
    for (auto [campo, titolo] :
         {std::pair{"EMAIL", "email"}, std::pair{"RESPONSABI", "alla cortese attenzione di"},
          std::pair{"EMAILEC", "email per estratto conto"}, std::pair{"CORTESEEC", "alla cortese attenzione di"},
          std::pair{"EMAILFT", "email per fatture"}, std::pair{"CORTESEFT", "alla cortese attenzione di"},
          std::pair{"EMAILPR", "email per pratiche"}, std::pair{"CORTESEPR", "alla cortese attenzione di"}})
        c.push_back(colonna(campo, campo, QString::fromUtf8(titolo), 4, 'C', 160));
    for (auto [campo, titolo] : {std::pair{"TELEFONO", "casa"}, std::pair{"TELUFF", "ufficio"},
                                 std::pair{"CELLULARE", "cellulare"}, std::pair{"TELEFAX", "fax"}})
        c.push_back(colonna(campo, campo, QString::fromUtf8(titolo), 5, 'C', 110));
    DBG_CLI->setColumns(std::move(c));
    DBG_CLI->setFooterVisible(true);
    DBG_CLI->currentRowColor = kVerde_ec;
    // A sent row is locked in full. Otherwise the address and the contact can be changed in mail
    // mode alone, and the two amounts, ASCADERE and SALDOTOT, in both modes.
    DBG_CLI->canEdit = [this](uint32_t r, const QString &campo) {
        Tabella &t = d->clixest;
        t.Go(r);
        if (t.GetLogical("INVIATA"))
            return false;
        if (campo == u"EMAILSEL" || campo == u"CORTESESEL")
            return !m_stampa;
        return campo == u"ASCADERE" || campo == u"SALDOTOT";
    };
    DBG_CLI->validate = [this](uint32_t r, const QString &campo, QString &testo) {
        return Valida_cella(r, campo, testo);
    };
    // The ALTRE column is computed: a star when at least one of the customer's four stored
    // addresses is filled, else an empty text. For the other columns an optional without value is
    // returned, which is different from an empty text.
    DBG_CLI->cellText = [](const QString &campo, const std::function<QVariant(const QString &)> &v) {
        if (campo != u"ALTRE")
            return std::optional<QString>();
        for (const char *f : {"EMAIL", "EMAILFT", "EMAILEC", "EMAILPR"})
            if (!v(QString::fromLatin1(f)).toString().trimmed().isEmpty())
                return std::optional<QString>(QStringLiteral("*"));
        return std::optional<QString>(QString());
    };
    // Sent rows are green in mail mode; an invalid colour means that no special colour is asked
    // for.
    DBG_CLI->rowColor = [this](const std::function<QVariant(const QString &)> &v) {
        if (!m_stampa && v(QStringLiteral("INVIATA")).toBool())
            return kVerde_ec;
        return QColor();
    };
    // In mail mode, for rows not yet sent, marks what needs a look: salmon for an address that
    // would stop the sending, yellow for a year other than the working one. Sent rows are left out
    // so that their green is not broken up.
    DBG_CLI->cellColor = [this](const QString &campo, const std::function<QVariant(const QString &)> &v) {
        if (m_stampa || v(QStringLiteral("INVIATA")).toBool())
            return QColor();
        if (campo == u"EMAILSEL" && !Email_estratto_valida(v(campo).toString()))
            return kSalmone_ec;
        if (campo == u"ANNO" && v(campo).toInt() != Sessione_corrente().Anno_lavoro)
            return QColor(Qt::yellow);
        return QColor();
    };
    // The grid may report a change of row while there is no list, no row or no open table; moving
    // the table then would fail or show a stale customer, hence the three checks.
    DBG_CLI->onRecordChanged = [this](uint32_t r) {
        if (!Risultato() || r == 0 || !d->clixest.IsOpen())
            return;
        d->clixest.Go(r);
        SB_INFO->setPanelText(0, QLatin1Char(' ') + d->clixest.GetTrimString("RAG_SOC"));
        SB_INFO->setPanelText(1, d->clixest.GetLogical("INVIATA") ? QStringLiteral("EMAIL INVIATA") : QString());
    };
    QObject::connect(DBG_CLI, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (i.column() == DBG_CLI->columnByName(QStringLiteral("DBG_CLISELEZIONA")))
            Commuta_selezione(DBG_CLI->currentRecNo());
    });
    DBG_CLI->header()->setSectionsClickable(true);
    QObject::connect(DBG_CLI->header(), &QHeaderView::sectionClicked, this, [this](int sezione) {
        if (sezione == DBG_CLI->columnByName(QStringLiteral("DBG_CLISELEZIONA")))
            Seleziona_tutti();
    });
    DBG_CLI->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(DBG_CLI, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (!m_stampa)
            Menu_email(DBG_CLI->currentRecNo(), DBG_CLI->viewport()->mapToGlobal(p));
    });
    // Keys of the list. F4 clears the form, F10 sends, Insert is swallowed, and Enter depends on
    // the column. True means that the key is taken; false leaves it to the grid.
    DBG_CLI->onKeyDown = [this](QKeyEvent *e) {
        const int colonna = DBG_CLI->focusedColumn();
        switch (e->key()) {
        case Qt::Key_F4:
            Azzera_variabili();
            return true;
        case Qt::Key_F10:
            // With a cell editor open F10 does nothing, so a mail cannot leave while a typed
            // address is still unconfirmed. In print mode TB_INVIOClick itself refuses.
            if (!DBG_CLI->editorOpen())
                TB_INVIOClick();
            return true;
        case Qt::Key_Insert:
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // While a cell is being edited Enter belongs to the editor, which closes with it; the
            // two special columns are considered only after this.
            if (DBG_CLI->editorOpen())
                return false;
            if (colonna == DBG_CLI->columnByName(QStringLiteral("DBG_CLISELEZIONA"))) {
                Commuta_selezione(DBG_CLI->currentRecNo());
                return true;
            }
            if (colonna == DBG_CLI->columnByName(QStringLiteral("DBG_CLIEMAILSEL")) && !m_stampa) {
                // Opened from the keyboard the menu has no mouse position, so it is placed under
                // the current cell.
                const QRect r = DBG_CLI->visualRect(DBG_CLI->currentIndex());
                Menu_email(DBG_CLI->currentRecNo(), DBG_CLI->viewport()->mapToGlobal(r.bottomLeft()));
                return true;
            }
            return false;
        default:
            return false;
        }
    };

    // The grid is detached first because it reads clixest; closing the table under it would leave
    // it on a closed table. The archives go last.
    onClose([this] {
        DBG_CLI->attachTable(nullptr);
        for (Tabella *t : {&d->clixest, &d->fatxest})
            if (t->IsOpen())
                t->Close();
        d->archivi.Chiudi();
    });
}

TFM_SSFATEST::~TFM_SSFATEST()
{
    // Called here and not left to the base class: by the time the base destructor runs, d is
    // already destroyed, and the closing work set in the constructor needs it.
    finishClose();
}

Tabella &TFM_SSFATEST::Clienti_lista()
{
    return d->clixest;
}

// Opens the data and loads the models; false when the archives or the work tables cannot be
// opened. The work tables are tried only after the archives have opened. Azzera_variabili comes
// last because it empties the tables opened here.
bool TFM_SSFATEST::formShow()
{
    if (!d->archivi.Apri() || !Apri_lavoro_estratto(d->clixest, d->fatxest))
        return false;
    Carica_modello_estratto(d->stampa, kModello_estratto);
    Carica_modello_estratto(d->lista, kModello_lista);
    Crea_mail_estratto();
    // The status list: "tutti", "senza codice" and the codes of TIPOSTAT.
    {
        const QSignalBlocker b(dxTL_STA);
        dxTL_STA->clear();
        auto nodo = [this](const QString &codice, const QString &descrizione, bool spuntato) {
            auto *it = new QTreeWidgetItem(dxTL_STA, {QString(), codice, descrizione});
            // Qt's own toggling is switched off: otherwise a click on the box would change it once
            // by itself and again through itemClicked, with no visible effect.
            it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
            it->setCheckState(0, spuntato ? Qt::Checked : Qt::Unchecked);
        };
        // "tutti" must stay at row 0: the reading and writing of the choice treat that row apart,
        // so its code never reaches the field.
        nodo(QStringLiteral("°°"), QStringLiteral("tutti"), true);
        // Two blanks stand for customers without a code and become the entry "  |" in the field.
        nodo(QStringLiteral("  "), QStringLiteral("senza codice"), false);
        Tabella &s = d->archivi.Tipostat();
        // Records with a blank code are left out, since row 1 already stands for them. The same
        // rows serve both the status and the category choice.
        for (s.GoTop(); !s.Eof(); s.Skip(1))
            if (!s.GetTrimString("CODICE").isEmpty())
                nodo(s.GetTrimString("CODICE").toUpper(), s.GetTrimString("DESC").toUpper(), false);
    }
    Azzera_variabili();
    return true;
}

// Brings the form back to empty criteria with no list. It is also the way out after a failed run,
// so it must work when the tables are not open.
void TFM_SSFATEST::Azzera_variabili()
{
    // The grid lets go of clixest before the table is emptied below, or it would go on showing
    // records that no longer exist.
    DBG_CLI->attachTable(nullptr);
    Form_selezione::Azzera_variabili();
    DX_DOCUMENTO->setTabVisible(DX_DOCUMENTO->indexOf(dxTS_DATI), true);
    Mostra_comando(TB_EMAIL, true);
    d->archivi.Chiudi_anni_precedenti();
    for (Tabella *t : {&d->clixest, &d->fatxest})
        if (t->IsOpen()) {
            t->Zap();
            t->SetOrder(0);
        }
    d->estratto = {};
    d->interrotto = false;
    m_totali = {};
    // Print is the starting mode; TB_ELABORAClick sets the real one at each run.
    m_stampa = true;
    // Also disarms a confirmation of the choice page that is still waiting in a timer:
    // TB_ESCSTAClick returns at once on 0.
    m_stato_pagina = 0;
    CB_SELEZIONE->setCurrentIndex(0);
    ProgressCLI->setValue(0);
    LB_D_COD_AGE->clear();
    if (ME_DATAELAB)
        ME_DATAELAB->setDate(Oggi());
}

// Gives the list and the choice tree their keys untouched, with Esc in the tree as the one
// exception, and handles F11 for the remaining fields. The base class would otherwise act on keys
// such as F4 and F10 before DBG_CLI->onKeyDown sees them.
bool TFM_SSFATEST::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // The grids keep their own keys.
    if (w == DBG_CLI || DBG_CLI->isAncestorOf(w) || w == dxTL_STA || dxTL_STA->isAncestorOf(w)) {
        if (e->key() == Qt::Key_Escape && (w == dxTL_STA || dxTL_STA->isAncestorOf(w))) {
            TB_ESCSTAClick();
            return true;
        }
        return false;
    }
    if (e->key() == Qt::Key_F11) {
        // With a list on screen F11 is swallowed, so a second run cannot replace the rows being
        // worked on.
        if (!Risultato())
            TB_ELABORAClick(false);
        return true;
    }
    return Form_selezione::inputKeyDown(w, e);
}

// Takes a copy of the criteria fields, so that one run works on the same values from the checks to
// the end.
Criteri_estratto TFM_SSFATEST::Criteri() const
{
    Criteri_estratto c;
    c.data_elaborazione = ME_DATAELAB->date();
    c.dal = ME_DATAINI->date();
    c.al = ME_DATAFIN->date();
    c.numero_da = Stringa_in_intero(AE_NUMEROINI->text());
    c.numero_a = Stringa_in_intero(AE_NUMEROFIN->text());
    c.sigla = ED_SIGLA->text().trimmed().toUpper();
    c.tutte = CB_SELEZIONE->currentIndex() == 1;
    c.mmcc = Mmcc();
    c.ssss = Ssss();
    // Not trimmed, unlike the sigla: the blanks belong to the codes, as in "A |", and without them
    // the fixed width is lost. An empty text means no filter.
    c.status = ED_STATUS->text();
    c.categoria = ED_CATEGORIA->text();
    c.agente = Stringa_in_intero(AE_COD_AGE->text());
    return c;
}

void TFM_SSFATEST::Esegui()
{
    TB_ELABORAClick(true);
}

// Runs the selection and shows the list, for printing when stampa is true and for mails when it is
// false. The criteria are checked first, then Seleziona_estratto collects the documents and
// Riempi_clienti_estratto makes the customers' rows from them. Nothing is changed when the check
// fails.
void TFM_SSFATEST::TB_ELABORAClick(bool stampa)
{
    const Criteri_estratto c = Criteri();
    QString campo;
    const QString errore = Controllo_criteri_estratto(c, campo);
    if (!errore.isEmpty()) {
        // The check names the field at fault; a name other than ME_DATAINI sends the cursor to the
        // first number.
        Mostra_messaggio(errore);
        (campo == u"ME_DATAINI" ? static_cast<QWidget *>(ME_DATAINI) : AE_NUMEROINI)->setFocus();
        return;
    }
    m_stampa = stampa;
    d->criteri = c;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Starting values of a run that produced nothing: righe stays at -1 unless the rows were
    // really filled.
    Esito_estratto esito = Esito_estratto::Fermato;
    int righe = -1;
    try {
        esito = Seleziona_estratto(d->archivi, c, d->estratto, Barra());
        if (esito == Esito_estratto::Pronto) {
            DBG_CLI->attachTable(nullptr);
            righe = Riempi_clienti_estratto(d->archivi, d->estratto, c, !stampa, d->clixest, m_totali, Barra());
            ProgressBar->setValue(0);
        }
    } catch (const TableError &e) {
        // The wait cursor is a stack in Qt: each path out must restore it once, and here before
        // the error is shown.
        QApplication::restoreOverrideCursor();
        Mostra_errore_tabella(e);
        Azzera_variabili();
        return;
    }
    QApplication::restoreOverrideCursor();
    // A stopped selection keeps the typed criteria and goes back to the first date, so the user
    // can correct them; the other failures below clear the form.
    if (esito == Esito_estratto::Fermato) {
        ME_DATAINI->setFocus();
        return;
    }
    // Zero rows are not a failure here: only a negative count clears the form.
    if (esito != Esito_estratto::Pronto || righe < 0) {
        Azzera_variabili();
        return;
    }
    Imposta_elemento_report(d->stampa, QStringLiteral("LBS_DATAELAB"), ME_DATAELAB->dateText(), Elemento_label);
    Mostra_lista();
}

// Shows the filled list in the current mode: the send button and the address columns for mails,
// the statement button for prints. The table is put at its first record before the grid is
// attached to it.
void TFM_SSFATEST::Mostra_lista()
{
    Mostra_risultato(dxTS_LISTA);
    Mostra_comando(TB_EMAIL, false);
    TB_INVIO->setVisible(!m_stampa);
    TB_ESTRATTO->setVisible(m_stampa);
    TB_EXCEL->setVisible(true);
    TB_LISTA->setVisible(true);
    for (const char *n : {"ANNO", "EMAILSEL", "ALTRE", "CORTESESEL", "EMAIL", "RESPONSABI", "EMAILEC", "CORTESEEC",
                          "EMAILFT", "CORTESEFT", "EMAILPR", "CORTESEPR"})
        DBG_CLI->setColumnVisible(DBG_CLI->columnByName(QStringLiteral("DBG_CLI") + QLatin1String(n)), !m_stampa);
    d->clixest.SetOrder(0);
    d->clixest.GoTop();
    DBG_CLI->attachTable(&d->clixest);
    DBG_CLI->goToRow(0);
    DBG_CLI->setFocus();
}

// Opens the print list for one customer without typing. Leaving each field by exitEdit, account
// before sub-account, stands in for the user's own passage through them; earlier criteria are
// cleared first so that they cannot narrow the result.
void TFM_SSFATEST::Apri_cliente(int mmcc, int ssss)
{
    Azzera_variabili();
    AE_MMCC->setText(QString::number(mmcc));
    exitEdit(AE_MMCC);
    AE_SSSS->setText(QString::number(ssss));
    exitEdit(AE_SSSS);
    TB_ELABORAClick(true);
}

// Reloads the grid and goes back to the row of the given record, looked up by record number
// because row positions may change. The focused column is kept, or the first is taken when there
// is none.
void TFM_SSFATEST::Ricarica_griglia(uint32_t record)
{
    DBG_CLI->reload();
    for (int i = 0; i < DBG_CLI->rowCount(); ++i)
        if (DBG_CLI->model()->index(i, 0).data(ui::RecNoRole).toUInt() == record) {
            DBG_CLI->goToRow(i, DBG_CLI->focusedColumn() < 0 ? 0 : DBG_CLI->focusedColumn());
            return;
        }
}

// Turns the selection of one row on or off. In mail mode a sent row is refused, and a row can be
// selected only with a valid address; taking the selection away needs no such check.
void TFM_SSFATEST::Commuta_selezione(uint32_t record)
{
    Tabella &t = d->clixest;
    if (record == 0 || !t.IsOpen())
        return;
    t.Go(record);
    const bool acceso = t.GetLogical("SELEZIONA");
    if (!m_stampa) {
        if (t.GetLogical("INVIATA"))
            return;
        if (!acceso && !Email_estratto_valida(t.GetTrimString("EMAILSEL"))) {
            Mostra_messaggio(
                QStringLiteral("ATTENZIONE ! Email errata o non specificata. Impossibile selezionare il Cliente."));
            return;
        }
    }
    t.ReplaceLogical("SELEZIONA", !acceso);
    t.Commit();
    Ricarica_griglia(record);
}

// The first row decides for the whole list: if it is selected all are cleared, else all are
// selected as far as allowed. In mail mode with the first row off, the second on and the third
// without a valid address, the result is on, on, off.
void TFM_SSFATEST::Seleziona_tutti()
{
    Tabella &t = d->clixest;
    if (!t.IsOpen() || t.RecCount() == 0)
        return;
    {
        Clessidra clessidra;
        SB_INFO->setPanelText(0, QStringLiteral(" Selezione in corso."));
        SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
        DBG_CLI->attachTable(nullptr);
        t.SetOrder(0);
        t.GoTop();
        const bool spegni = t.GetLogical("SELEZIONA");
        for (; !t.Eof(); t.Skip(1)) {
            // Sent rows keep their state, so a click on the heading cannot queue them for a second
            // mail.
            if (!m_stampa && t.GetLogical("INVIATA"))
                continue;
            const bool nuovo = !spegni && (m_stampa || Email_estratto_valida(t.GetTrimString("EMAILSEL")));
            t.ReplaceLogical("SELEZIONA", nuovo);
            t.Commit();
        }
        t.GoTop();
        DBG_CLI->attachTable(&t);
        DBG_CLI->goToRow(0);
    }
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    DBG_CLI->setFocus();
}

// Checks and normalises the text of an edited cell: testo is changed in place, and false refuses
// it. An address is trimmed and put in lower case before it is judged.
bool TFM_SSFATEST::Valida_cella(uint32_t record, const QString &campo, QString &testo)
{
    Tabella &t = d->clixest;
    if (!t.IsOpen())
        return false;
    if (campo == u"EMAILSEL") {
        testo = testo.trimmed().toLower();
        if (!testo.isEmpty() && !Email_estratto_valida(testo)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Email errata o non specificata."));
            return false;
        }
        // An empty address is accepted, but the row loses its selection, which in mail mode needs
        // a valid address.
        if (testo.isEmpty()) {
            t.Go(record);
            t.ReplaceLogical("SELEZIONA", false);
            t.Commit();
            // The reload waits for the event loop, because this runs while the grid is still busy
            // with the edit. By then the form may have been cleared or the grid detached, so both
            // are checked again.
            QTimer::singleShot(0, this, [this, record] {
                if (d->clixest.IsOpen() && DBG_CLI->table())
                    Ricarica_griglia(record);
            });
        }
        return true;
    }
    if (campo == u"CORTESESEL") {
        testo = testo.trimmed();
        return true;
    }
    return true;
}

// Copies one of the customer's four addresses, with its contact, into the fields used for the
// mail. voce runs from 1 to 4: 3 takes EMAILFT and CORTESEFT. Other numbers, record 0 and sent
// rows are ignored.
void TFM_SSFATEST::Scegli_email(uint32_t record, int voce)
{
    static const std::pair<const char *, const char *> kVoci[] = {
        {"EMAIL", "RESPONSABI"}, {"EMAILEC", "CORTESEEC"}, {"EMAILFT", "CORTESEFT"}, {"EMAILPR", "CORTESEPR"}};
    Tabella &t = d->clixest;
    if (voce < 1 || voce > 4 || record == 0 || !t.IsOpen())
        return;
    t.Go(record);
    if (t.GetLogical("INVIATA"))
        return;
    // Stored as the customer's record holds it; only a typed address is put
    // in lower case.
    const QString indirizzo = t.GetTrimString(kVoci[voce - 1].first);
    if (!Email_estratto_valida(indirizzo)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Email errata. Impossibile selezionarla."));
        return;
    }
    // Address and contact are replaced together, even when the contact is blank, so the mail does
    // not name a person who belongs to another address.
    t.ReplaceString("EMAILSEL", indirizzo);
    t.ReplaceString("CORTESESEL", t.GetTrimString(kVoci[voce - 1].second));
    t.Commit();
    Ricarica_griglia(record);
}

void TFM_SSFATEST::Menu_email(uint32_t record, const QPoint &dove)
{
    // Must keep the same order as the table in Scegli_email, which receives the position chosen
    // here.
    static const std::pair<const char *, const char *> kVoci[] = {
        {"EMAIL", "RESPONSABI"}, {"EMAILEC", "CORTESEEC"}, {"EMAILFT", "CORTESEFT"}, {"EMAILPR", "CORTESEPR"}};
    Tabella &t = d->clixest;
    if (record == 0 || !t.IsOpen())
        return;
    t.Go(record);
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("MENUEMAIL"));
    for (int i = 0; i < 4; ++i) {
        const QString a = t.GetTrimString(kVoci[i].first);
        if (a.isEmpty())
            continue;
        QAction *x = menu.addAction(a + QStringLiteral("  < alla c.a. ") + t.GetTrimString(kVoci[i].second) +
                                    QStringLiteral(" >"));
        x->setObjectName(QStringLiteral("EMAIL_0%1").arg(i + 1));
        // The entry carries its place in the table, not in the menu: with EMAIL and EMAILFT alone
        // filled, the two entries shown carry 1 and 3.
        x->setData(i + 1);
    }
    if (menu.actions().isEmpty())
        return;
    // The first entry starts active so that Enter takes it at once. Leaving the menu without a
    // choice gives a null action and changes nothing.
    menu.setActiveAction(menu.actions().first());
    if (QAction *scelta = menu.exec(dove))
        Scegli_email(record, scelta->data().toInt());
}

// Opens the choice page for the status (1) or the category (2) and puts back the checks from the
// field's text: an empty text checks "tutti", while "  |A |" checks "senza codice" and A.
// TB_ESCSTAClick is its counterpart.
void TFM_SSFATEST::BTR_STATUSClick(int quale)
{
    m_stato_pagina = quale;
    const QString campo = (quale == 1 ? ED_STATUS : ED_CATEGORIA)->text();
    {
        const QSignalBlocker b(dxTL_STA);
        for (int k = 0; k < dxTL_STA->topLevelItemCount(); ++k) {
            QTreeWidgetItem *it = dxTL_STA->topLevelItem(k);
            const bool si = k == 0 ? campo.isEmpty() : campo.contains(codiceLista(it->text(1)));
            it->setCheckState(0, si ? Qt::Checked : Qt::Unchecked);
        }
    }
    LB_BANDA_STA->setText(quale == 1 ? QStringLiteral("selezione STATUS") : QStringLiteral("selezione CATEGORIE"));
    // The commands are hidden while the page is open, so a run cannot start with a choice not yet
    // written to the field.
    Mostra_comando(TB_CONF, false);
    Mostra_comando(TB_EMAIL, false);
    DX_DOCUMENTO->addTab(dxTS_STACAT, QStringLiteral("Selezione ") +
                                          (quale == 1 ? QStringLiteral("STATUS") : QStringLiteral("CATEGORIE")));
    DX_DOCUMENTO->setTabVisible(DX_DOCUMENTO->indexOf(dxTS_DATI), false);
    DX_DOCUMENTO->setCurrentWidget(dxTS_STACAT);
    // The tree must have the focus, because losing it is one of the ways in which the choice is
    // confirmed.
    dxTL_STA->setFocus();
}

void TFM_SSFATEST::Spunta_nodo(int riga)
{
    Spunta_tutti_o_codici(dxTL_STA, riga);
}

bool TFM_SSFATEST::eventFilter(QObject *o, QEvent *e)
{
    // Works only while the choice page is open; focus changes of the tree at other times must not
    // confirm anything.
    if (o == dxTL_STA && m_stato_pagina != 0) {
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent *>(e)->key();
            if (k == Qt::Key_Return || k == Qt::Key_Enter) {
                // Returning true afterwards keeps the tree from giving Enter its own meaning as
                // well.
                Spunta_nodo(dxTL_STA->indexOfTopLevelItem(dxTL_STA->currentItem()));
                return true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            // A question or another window in front is not leaving the tree.
            const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
            // Put off to the event loop, since the confirmation removes the page and moves the
            // focus, which should not happen in the middle of a focus change.
            if (r != Qt::ActiveWindowFocusReason && r != Qt::PopupFocusReason)
                QTimer::singleShot(0, this, [this] { TB_ESCSTAClick(); });
        }
    }
    return Form_selezione::eventFilter(o, e);
}

// Writes the checked codes to the field and goes back to the criteria. With "senza codice" and A
// checked the text is "  |A |"; with "tutti" alone it is empty, as row 0 is not read.
void TFM_SSFATEST::TB_ESCSTAClick()
{
    // A button press, Esc and the loss of focus may each ask for the confirmation; after the first
    // one the others end here.
    if (m_stato_pagina == 0)
        return;
    QString testo;
    for (int k = 1; k < dxTL_STA->topLevelItemCount(); ++k) {
        QTreeWidgetItem *it = dxTL_STA->topLevelItem(k);
        if (it->checkState(0) == Qt::Checked)
            testo += codiceLista(it->text(1));
    }
    ui::CodeEdit *campo = m_stato_pagina == 1 ? ED_STATUS : ED_CATEGORIA;
    campo->setText(testo);
    // Set to 0 before the tab is removed: the removal takes the focus from the tree, and
    // eventFilter would otherwise ask for a second confirmation. The field was picked above, while
    // the number still told which one it is.
    m_stato_pagina = 0;
    DX_DOCUMENTO->removeTab(DX_DOCUMENTO->indexOf(dxTS_STACAT));
    DX_DOCUMENTO->setTabVisible(DX_DOCUMENTO->indexOf(dxTS_DATI), true);
    DX_DOCUMENTO->setCurrentWidget(dxTS_DATI);
    Mostra_comando(TB_CONF, true);
    Mostra_comando(TB_EMAIL, true);
    campo->setFocus();
}

// Fills fatxest with the documents of the customers to print, group by group; a solo_gruppo below
// 0 takes every group, otherwise just the one at that index. False means that there is nothing to
// print, because the user stopped or no document was added.
bool TFM_SSFATEST::Raccogli_documenti(bool email, int solo_gruppo)
{
    Tabella &x = d->fatxest;
    x.Zap();
    const std::vector<Gruppo_estratto> gruppi = Gruppi_estratto(d->estratto);
    // The progress follows the documents; Esc may interrupt.
    Operazione_lunga op(Barra(), kTitolo_ec_corto);
    op.domanda(QStringLiteral("Si vuole abbandonare ?"));
    const int documenti = int(d->estratto.documenti.size());
    for (size_t i = 0; i < gruppi.size(); ++i) {
        // Progress is counted in documents, not groups: with groups ending at 3 and 10 out of 10,
        // the bar goes to 3 and then to 10.
        op.progresso(int(gruppi[i].fine), documenti);
        if (op.abbandonato()) {
            // Emptied on a stop, so a partial set of statements is not left for a print.
            x.Zap();
            return false;
        }
        if (solo_gruppo >= 0 && size_t(solo_gruppo) != i)
            continue;
        // A zero answer means that the group has no customer row to use, and its documents are
        // left out.
        if (Cliente_del_gruppo(d->clixest, d->estratto, gruppi[i], email))
            Aggiungi_documenti_estratto(x, d->estratto, gruppi[i], d->clixest);
    }
    x.GoTop();
    return x.RecCount() > 0;
}

void TFM_SSFATEST::JvImageSquare1Click()
{
    // The designer works on the same report object that prints the statements. Its source is local
    // here and must live until Disegna_lista returns; the form is then cleared, so the list has to
    // be prepared again.
    DBG_CLI->attachTable(nullptr);
    auto righe = report::tablePipeline(QStringLiteral("PP_STAMPA"), d->fatxest);
    Disegna_lista(d->stampa, righe.get(), d->archivi.Ditta());
    Azzera_variabili();
}

// Prints the statements of the selected customers as one report. The visible button doubles as a
// lock: it is hidden during the work, and a second call meanwhile returns false.
bool TFM_SSFATEST::TB_ESTRATTOClick()
{
    if (!TB_ESTRATTO->isVisible() || !m_stampa)
        return false;
    Tabella &t = d->clixest;
    // The button is away for the length of the work, back in every case.
    TB_ESTRATTO->hide();
    // Each way out after the button is hidden passes through here, so the list, the button and the
    // focus come back after a stop, an error or a print.
    auto fine = [this](bool esito) {
        Lista_di_nuovo();
        TB_ESTRATTO->show();
        DBG_CLI->setFocus();
        return esito;
    };
    bool scelto = false;
    {
        Operazione_lunga op(Barra(), kTitolo_ec_corto);
        op.domanda(QStringLiteral("Si è sicuri di abbandonare l'operazione ?"));
        SB_INFO->setPanelText(0, QStringLiteral(" Verifica dati in corso."));
        SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
        DBG_CLI->attachTable(nullptr);
        // Looks for the first selected row only; the block around it ends this operation before
        // Raccogli_documenti starts its own.
        for (t.GoTop(); !t.Eof() && !scelto; t.Skip(1)) {
            if (op.abbandonato())
                return fine(false);
            scelto = t.GetLogical("SELEZIONA");
        }
    }
    if (!scelto) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Clienti non selezionati. Impossibile proseguire."));
        return fine(false);
    }
    SB_INFO->setPanelText(0, QStringLiteral(" Preparazione dati in corso."));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    bool ok = false;
    // A table error is shown and then follows the normal way out with ok still false, so the form
    // remains usable.
    try {
        if (Raccogli_documenti(false, -1)) {
            report::Report &r = d->stampa;
            Imposta_elemento_report(r, QStringLiteral("LBS_TITOLO"),
                                    QStringLiteral("ESTRATTO CONTO AL ") + ME_DATAELAB->dateText() + QLatin1Char(' '),
                                    Elemento_label);
            ok = Stampa_estratti_ditta(r, d->archivi.Ditta(), d->fatxest);
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    return fine(ok);
}

// Common ending of the print and of the sending: empties the scratch documents, clears the bar and
// the panels, and attaches the grid again at the first row.
void TFM_SSFATEST::Lista_di_nuovo()
{
    d->fatxest.Zap();
    ProgressBar->setValue(0);
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
    Tabella &t = d->clixest;
    t.SetOrder(0);
    t.GoTop();
    DBG_CLI->attachTable(&t);
    DBG_CLI->goToRow(0);
}

// Prints the list itself, straight from clixest, so amounts changed in the grid are the ones
// printed. Works in both modes.
bool TFM_SSFATEST::TB_LISTAClick()
{
    if (!Risultato())
        return false;
    report::Report &r = d->lista;
    // The print moves the table from record to record, so the grid is detached until it has
    // finished.
    DBG_CLI->attachTable(nullptr);
    const QDate dal = ME_DATAINI->date(), al = ME_DATAFIN->date();
    // Stays empty when neither date is given, and is written to the label even then, or the period
    // of an earlier print would remain.
    QString periodo;
    if (dal.isValid() && al.isValid())
        periodo = QStringLiteral("Periodo dal ") + Data_testo(dal) + QStringLiteral(" al ") + Data_testo(al);
    else if (dal.isValid())
        periodo = QStringLiteral("Periodo dal ") + Data_testo(dal);
    else if (al.isValid())
        periodo = QStringLiteral("Periodo fino al ") + Data_testo(al);
    Imposta_elemento_report(r, QStringLiteral("LBS_DATAELAB1"), ME_DATAELAB->dateText(), Elemento_label);
    Imposta_elemento_report(r, QStringLiteral("LBS_PERIODO"), periodo, Elemento_label);
    const Sessione &s = Sessione_corrente();
    // The margins come from the session as text and are set at each print, replacing those stored
    // in the model.
    r.layout().marginTop = Stringa_in_numero(s.Margine_alto);
    r.layout().marginLeft = Stringa_in_numero(s.Margine_sinistro);
    r.layout().marginRight = Stringa_in_numero(s.Margine_destro);
    r.layout().marginBottom = Stringa_in_numero(s.Margine_basso);
    Tabella &t = d->clixest;
    t.SetOrder(0);
    t.GoTop();
    const bool ok = Stampa_estratti_ditta(r, d->archivi.Ditta(), t);
    t.GoTop();
    DBG_CLI->attachTable(&t);
    DBG_CLI->goToRow(0);
    Ripristino_griglia(DBG_CLI);
    return ok;
}

// Exports the grid as it is shown, so the columns not wanted in the sheet are hidden for the time
// of the export. EMAILSEL and CORTESESEL are not in the list of hidden ones and go out in mail
// mode.
void TFM_SSFATEST::TB_EXCELClick()
{
    if (!Risultato())
        return;
    static const char *const kNascoste[] = {"SELEZIONA", "ANNO",    "ALTRE",     "EMAIL",   "RESPONSABI", "EMAILEC",
                                            "CORTESEEC", "EMAILFT", "CORTESEFT", "EMAILPR", "CORTESEPR"};
    for (const char *n : kNascoste)
        DBG_CLI->setColumnVisible(DBG_CLI->columnByName(QStringLiteral("DBG_CLI") + QLatin1String(n)), false);
    Esporta_griglia_excel(QStringLiteral("Lista Estratto Conto"), *DBG_CLI, SB_INFO);
    // The selection column belongs to both modes and is shown again in any case; the others return
    // in mail mode alone, matching Mostra_lista. A column added to kNascoste must fit that rule.
    DBG_CLI->setColumnVisible(DBG_CLI->columnByName(QStringLiteral("DBG_CLISELEZIONA")), true);
    for (const char *n : kNascoste)
        if (qstrcmp(n, "SELEZIONA") != 0)
            DBG_CLI->setColumnVisible(DBG_CLI->columnByName(QStringLiteral("DBG_CLI") + QLatin1String(n)), !m_stampa);
    SB_INFO->setPanelText(0, QString());
    SB_INFO->setPanelText(1, QString());
}

// Frame around Invia_estratti: it takes away the button and the grid before and puts them back
// after, whatever the result. With the button hidden, F10 or a second click cannot start another
// sending.
bool TFM_SSFATEST::TB_INVIOClick()
{
    if (!TB_INVIO->isVisible() || m_stampa)
        return false;
    TB_INVIO->hide();
    DBG_CLI->attachTable(nullptr);
    bool ok = false;
    try {
        ok = Invia_estratti();
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    ProgressCLI->setValue(0);
    Lista_di_nuovo();
    TB_INVIO->show();
    DBG_CLI->setFocus();
    return ok;
}

// Sends the statements in stages: check of the selected rows, confirmation, message settings,
// account data, trial connection, then one PDF and one mail per group. A failure before the last
// stage returns false with nothing sent; the grid is already detached by the caller, which also
// restores it.
bool TFM_SSFATEST::Invia_estratti()
{
    Tabella &t = d->clixest;
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica dati in corso."));
    SB_INFO->setPanelText(1, QStringLiteral(" Attendere ..."));
    bool scelto = false;
    t.SetOrder(0);
    // Held in an optional so that it can be ended by reset() before a message opens, and not at
    // the end of the method.
    std::optional<Operazione_lunga> verifica(std::in_place, Barra(), kTitolo_ec_corto);
    verifica->domanda(QStringLiteral("Si è sicuri di abbandonare l'operazione ?"));
    // The whole list is checked before the first mail: one selected row with a bad address stops
    // everything, rather than leaving the sending half done.
    for (t.GoTop(); !t.Eof(); t.Skip(1)) {
        if (verifica->abbandonato())
            return false;
        if (!t.GetLogical("SELEZIONA"))
            continue;
        if (!Email_estratto_valida(t.GetTrimString("EMAILSEL"))) {
            verifica.reset();
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCliente : ") + t.GetTrimString("RAG_SOC") +
                             QStringLiteral("  ") + QString::number(t.GetInteger("MMCC")) + QLatin1Char('/') +
                             QString::number(t.GetInteger("SSSS")) +
                             QStringLiteral("\n\nEmail non specificata o errata. Impossibile proseguire."));
            return false;
        }
        scelto = true;
    }
    verifica.reset();
    if (!scelto) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Clienti non selezionati. Impossibile proseguire."));
        return false;
    }
    if (Chiedi_conferma(QStringLiteral("Invio Email. Confermi ?"), kTitolo_ec_corto, 292) != Si)
        return false;
    SB_INFO->setPanelText(0, QStringLiteral(" Preparazione dati in corso."));
    Mail_estratto mail;
    if (!Leggi_mail_estratto(mail)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFile \"MailECVorn.ini\" per generazione messaggio Email non "
                                        "inizializzato.\n\nImpossibile inviare i documenti."));
        return false;
    }
    const Sessione &sessione = Sessione_corrente();
    // One sending rule for every mail of the program: the account's server
    // (a desktop mail client named in "Sessione" has no counterpart here).
    const Impostazioni_posta &account = mail.certificata == 1 ? sessione.Posta_pec : sessione.Posta_smtp;
    if (account.Server.trimmed().isEmpty() || account.Email.trimmed().isEmpty() || account.Nome.trimmed().isEmpty() ||
        !Email_estratto_valida(account.Email)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati setup Email incompleti"));
        return false;
    }
    SB_INFO->setPanelText(0, QStringLiteral(" Verifica collegamento al Server di Posta."));
    {
        QString errore;
        // Tried once before the customers, so a wrong password or a missing connection gives one
        // message and not a question for each customer.
        const net::SmtpResult prova = net::testSmtp(Connessione_posta(account), &errore);
        if (prova == net::SmtpResult::NotAuthenticated) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nMessaggio di errore dal server di posta : \n\nUtente non "
                                            "autenticato.\n\nImpossibile inviare il documento."));
            return false;
        }
        if (prova != net::SmtpResult::Ok) {
            // For a server without TLS the text in errore is replaced by a plain explanation.
            if (prova == net::SmtpResult::NoTls)
                errore = QStringLiteral("Il Server di Posta non offre una connessione protetta (TLS).");
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCollegamento ad Internet non disponibile oppure\ndati per "
                                            "il collegamento non configurati correttamente.\n\nImpossibile inviare "
                                            "documenti.\n\nINFO\n\n") +
                             errore);
            return false;
        }
        QThread::msleep(100);
    }

    enum class Risposta { Riprova, Successivo, Abbandona };
    // Asks what to do after a failure. Answer 2 goes on to the next customer and 3 ends the
    // sending; anything else, 1 included, means another try.
    auto domanda = [](const QString &nome, const QString &errore) {
        const int r = Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nCliente ") + nome + QStringLiteral("\n\n") +
                                             errore + QStringLiteral("\n\nCosa fare ?"),
                                         QStringLiteral(" Invio Email "),
                                         {QStringLiteral("Riprova"), QStringLiteral("Passa al cliente successivo"),
                                          QStringLiteral("Abbandona l'invio delle Email")});
        return r == 2 ? Risposta::Successivo : r == 3 ? Risposta::Abbandona : Risposta::Riprova;
    };
    m_inviate = 0;
    // fermo carries a stop out of the inner retry loop, where a break leaves that loop alone;
    // lasciato records a stop between two customers.
    bool lasciato = false, fermo = false;
    const std::vector<Gruppo_estratto> gruppi = Gruppi_estratto(d->estratto);
    for (size_t g = 0; g < gruppi.size() && !fermo; ++g) {
        {
            // Lives just long enough to see whether the user asked to stop between two customers,
            // and is gone before the PDF and the mail begin.
            Operazione_lunga op(Barra(), kTitolo_ec_corto);
            if (op.abbandonato()) {
                lasciato = true;
                break;
            }
        }
        // Emptied for each group, so a PDF holds the documents of one customer and nothing of the
        // one before.
        d->fatxest.Zap();
        // The record number is kept in order to return to this row once the mail has gone; 0 means
        // that the group is not to be sent.
        const uint32_t riga = Cliente_del_gruppo(t, d->estratto, gruppi[g], true);
        if (!riga)
            continue;
        // Copied while clixest stands on the customer's row, so the later steps do not depend on
        // where the table is.
        const QString emailsel = t.GetTrimString("EMAILSEL"), cortesesel = t.GetTrimString("CORTESESEL");
        const QString nome = t.GetTrimString("RAG_SOC");
        const int mmcc = t.GetInteger("MMCC"), ssss = t.GetInteger("SSSS");
        SB_INFO->setPanelText(
            0, QStringLiteral(" %1/%2 ").arg(mmcc, 4, 10, QLatin1Char('0')).arg(ssss, 4, 10, QLatin1Char('0')) + nome);
        Aggiungi_documenti_estratto(d->fatxest, d->estratto, gruppi[g], t);
        if (d->fatxest.RecCount() == 0)
            continue;
        const QString file = fileEstratto(mmcc, ssss);
        // One turn is one attempt. "Riprova" starts again from the PDF, not from the sending
        // alone; success, a skip or a stop leaves the loop.
        for (;;) {
            // The statement file.
            QFile::remove(file);
            Tabella &ditta = d->archivi.Ditta();
            ditta.Refresh();
            ditta.GoTop();
            d->fatxest.GoTop();
            report::Report &r = d->stampa;
            Imposta_elemento_report(r, QStringLiteral("LBS_TITOLO"),
                                    QStringLiteral("ESTRATTO CONTO AL ") + ME_DATAELAB->dateText() + QLatin1Char(' '),
                                    Elemento_label);
            auto pd = report::tablePipeline(QStringLiteral("PP_DITTA"), ditta, true);
            auto ps = report::tablePipeline(QStringLiteral("PP_STAMPA"), d->fatxest);
            r.attach(pd.get());
            r.attach(ps.get());
            SB_INFO->setPanelText(1, QStringLiteral(" Invio Email in corso ..."));
            // Both conditions count: the report must succeed and the file must exist. The former
            // file was deleted at the start of the attempt, so an old statement is not taken for
            // the new one.
            const bool scritto = Report_in_pdf(r, file) && QFileInfo(file).isFile();
            // Detached before any continue or break, because pd and ps end with this turn while
            // the report is used again.
            r.detach(pd.get());
            r.detach(ps.get());
            if (!scritto) {
                const Risposta x = domanda(nome, QStringLiteral("Errore nella creazione del documento da inviare."));
                if (x == Risposta::Riprova)
                    continue;
                fermo = x == Risposta::Abbandona;
                break;
            }
            // The mail.
            QString errato;
            const net::Messaggio_posta m = Messaggio_estratto(mail, account, emailsel, cortesesel, file, errato);
            QString errore;
            // Starts as an error, so an address refused by Messaggio_estratto skips the connection
            // and joins the common handling of failures below.
            net::SmtpResult esito = net::SmtpResult::Error;
            if (!errato.isEmpty()) {
                errore = QStringLiteral("Indirizzo Email errato : ") + errato;
            } else {
                ProgressCLI->setValue(0);
                Operazione_lunga op(Barra(), kTitolo_ec_corto, false);
                op.domanda(QStringLiteral("Invio Email. Si vuole abbandonare ?"));
                Invio_estratto invio;
                invio.previsto = QFileInfo(file).size() + 2000;
                // Once the user has said yes the answer is remembered in d->interrotto, so further
                // calls during the same transfer return true without asking again.
                invio.abbandona = [this, &op] {
                    if (!d->interrotto && op.abbandonato())
                        d->interrotto = true;
                    return d->interrotto;
                };
                invio.avanzamento = [this](long long inviati, long long totale) {
                    // The maximum is at least 1 because a QProgressBar with the range 0 to 0 turns
                    // into a busy indicator. The value is capped, since Qt ignores one beyond the
                    // maximum: 5200 sent out of 5000 is shown as 5000.
                    ProgressCLI->setMaximum(int(std::max<long long>(totale, 1)));
                    ProgressCLI->setValue(int(std::min(inviati, totale)));
                };
                esito = Invia_messaggio_estratto(account, m, invio, errore);
                ProgressCLI->setValue(0);
            }
            // The row is not marked as sent and keeps its selection; the customers after it are
            // not tried.
            if (d->interrotto || esito == net::SmtpResult::Interrupted) {
                fermo = true;
                break;
            }
            if (esito == net::SmtpResult::Ok) {
                // Back to the customer's row before the marks are written. They are committed mail
                // by mail, so if a later customer fails the ones already served stay marked, and a
                // new run leaves them out.
                t.Go(riga);
                t.ReplaceLogical("SELEZIONA", false);
                t.ReplaceLogical("INVIATA", true);
                t.Commit();
                ++m_inviate;
                break;
            }
            Mostra_messaggio(QStringLiteral("Errore : ") + errore);
            const Risposta x = domanda(nome, QStringLiteral("Errore nell'invio dell'email."));
            if (x == Risposta::Riprova)
                continue;
            fermo = x == Risposta::Abbandona;
            break;
        }
        SB_INFO->setPanelText(1, QString());
    }
    d->fatxest.Zap();
    if (m_inviate > 0 && !lasciato)
        Mostra_messaggio(QStringLiteral("Invio E-Mail Terminato."));
    else if (m_inviate > 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Invio E-Mail parzialmente effettuato."));
    else
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Nessuna E-Mail inviata."));
    // True as soon as one mail has gone, even if other customers were skipped or failed; the rows
    // themselves tell which ones.
    return m_inviate > 0;
}

} // namespace vorn
