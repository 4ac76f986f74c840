/*
 * Lists the agents' accrued commissions instalment by instalment, and pays or mails them. Esegui
 * fills two work tables, agerap with the agents and agedet with their instalments; DBG_AGE and
 * DBG_EMA show the first, DBG_LIS the second, and moving in DBG_AGE narrows agedet to that agent.
 * With a payment date the form is in payment mode: clicks mark instalments, TB_OKSELClick throws
 * away the rest and TB_CONFPAGClick has the payment written to MATURATO. Grids are detached while
 * code walks a table they share, and attached again afterwards.
 */
#include "reports/agenti/u_ssagemat.h"

#include "selezioni/intervallo_nominativi.h"
#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/nomi_file.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/posta/impostazioni_posta.h"
#include "lib/posta/posta.h"
#include "lib/provvigioni/maturato_provvigioni.h"
#include "lib/provvigioni/posta_provvigioni.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/services.h"
#include "platform/ui/work_grid.h"

#include <QComboBox>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <set>

namespace vorn {

TFM_SSAGEMAT *FM_SSAGEMAT = nullptr;

namespace {

QString importoMaturato(double x)
{
    return Formatta_picture(x, Formato_picture{.picture = QStringLiteral("@ZE 999.999.999,99"), .decimali = 2})
        .trimmed();
}

// Builds a column and picks its text by field. Numbers that identify something (NUMERO, AGENTE and
// the customer's two codes) print as plain integers with zero left blank, PESOPRO as a percentage,
// and the other numbers as amounts. A new numeric code has to join the list here, or 1234 would
// come out as 1.234,00. Columns of other types stay as Colonna_lavoro made them.
ui::GridColumn colonnaMaturato(const QString &g, const char *campo, const QString &titolo, int banda, char tipo,
                               int larghezza, bool visibile = true)
{
    ui::GridColumn c = Form_agenti::Colonna_lavoro(g, campo, titolo, banda, tipo, larghezza, visibile);
    if (tipo == 'N') {
        const QString f = c.field;
        if (f == u"PESOPRO")
            c.getText = [](const QVariant &v) {
                return Formatta_picture(v.toDouble(),
                                        Formato_picture{.picture = QStringLiteral("@ZE 999,99"), .decimali = 2})
                    .trimmed();
            };
        else if (f == u"NUMERO" || f == u"MMCC_CLI" || f == u"SSSS_CLI" || f == u"AGENTE")
            c.getText = [](const QVariant &v) {
                return v.toDouble() == 0 ? QString() : QString::number(v.toLongLong());
            };
        else
            c.getText = [](const QVariant &v) { return importoMaturato(v.toDouble()); };
    }
    return c;
}

// Sums under these columns.
void sommeMaturato(std::vector<ui::GridColumn> &c, std::initializer_list<const char *> campi)
{
    for (ui::GridColumn &x : c)
        for (const char *f : campi)
            if (x.field == QLatin1String(f)) {
                x.footerSummary = ui::Summary::Sum;
                x.footerBold = true;
                x.summaryText = [](double v) { return importoMaturato(v); };
            }
}

} // namespace

struct TFM_SSAGEMAT::Impl
{
    Tabella ditta{QStringLiteral("DITTA")}, maturato{QStringLiteral("MATURATO")}, catalogo{QStringLiteral("TABM2")};
    Tabella agedet, agerap; // named by Apri_lavori_maturato
    report::Report report;
    // Valid in payment mode alone: Pagamento() tests nothing else, so setting or clearing this
    // date switches the mode of the whole form.
    QDate pagamento;
    int ordine = 0;
    // Totals of the marked instalments, kept up to date by the two click handlers and shown in the
    // footer of DBG_AGE. A document counts once here, however many of its instalments are marked.
    double tot_maturato = 0, tot_documenti = 0, tot_provvigioni = 0;
    Impostazioni_posta account{}; // MailVorn.ini as the last run read it
    bool completo = false;        // the detail of every agent
    bool per_tipo = false;        // the instalments grouped by kind
};

TFM_SSAGEMAT::TFM_SSAGEMAT(QWidget *owner)
    : Form_agenti(owner,
                  {.nome = QStringLiteral("FM_SSAGEMAT"),
                   .titolo = QStringLiteral(" Agenti - Lista Maturato"),
                   .esegui = QStringLiteral(" F10 - Conferma"),
                   .pannelli = false,
                   .una_pagina = true},
                  true),
      d(std::make_unique<Impl>())
{
    Agenti->Svuota_entrambi(true);
    auto combo = [this](const char *nome, const QStringList &voci) { return Scelta(nome, voci); };
    Righe_date(QStringLiteral("Data documento"), ME_DATAINI, "ME_DATAINI", ME_DATAFIN, "ME_DATAFIN");
    Righe_date(QStringLiteral("Data scadenza"), ME_DATASCAINI, "ME_DATASCAINI", ME_DATASCAFIN, "ME_DATASCAFIN");
    // The index goes on as Richiesta_maturato::tipo_lista and is compared with numbers throughout:
    // 1 accrued, the kind that can be paid, 2 still to accrue, 3 both, 4 already paid. Changing
    // the order of the entries changes the meaning of those tests.
    CB_TIPOLISTA = combo("CB_TIPOLISTA", {QStringLiteral("Tutte le scadenze"), QStringLiteral("Maturate"),
                                          QStringLiteral("da Maturare"), QStringLiteral("Maturate e da Maturare"),
                                          QStringLiteral("Pagate")});
    Riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA});
    CB_SCADENZE =
        combo("CB_SCADENZE", {QStringLiteral("Tutte"), QStringLiteral("Contanti"), QStringLiteral("Rimessa diretta"),
                              QStringLiteral("Ricevuta bancaria"), QStringLiteral("Tratta"), QStringLiteral("Bonifico"),
                              QStringLiteral("Rid"), QStringLiteral("C/C postale"), QStringLiteral("C/Assegno"),
                              QStringLiteral("Cessioni"), QStringLiteral("Generico"), QStringLiteral("Insoluto")});
    Riga(QStringLiteral("Tipo scadenze"), {CB_SCADENZE});
    CB_ORDINE = combo("CB_ORDINE", {QStringLiteral("maturate/da maturare + data incasso + numero fattura"),
                                    QStringLiteral("data e numero fattura")});
    Riga(QStringLiteral("Tipo ordinamento"), {CB_ORDINE});
    // Two dates with nearly the same title: ME_DATAPAG is the day to record on the instalments
    // being paid now, the pair below filters those paid already.
    ME_DATAPAG = Data("ME_DATAPAG");
    Riga(QStringLiteral("Data Pagamento"), {ME_DATAPAG});
    Righe_date(QStringLiteral("Data pagamento"), ME_DATAPAGINI, "ME_DATAPAGINI", ME_DATAPAGFIN, "ME_DATAPAGFIN");
    Ultimi_campi_da({ME_DATAPAGFIN, ME_DATAPAG, CB_ORDINE, CB_SCADENZE});
    QObject::connect(CB_TIPOLISTA, &QComboBox::activated, this, [this] { CB_TIPOLISTAChange(); });

    TB_LISTA = Comando("TB_LISTA", QStringLiteral(" lista riepilogo"), QStringLiteral("Lista riepilogativa"));
    TB_PRINT = Comando("TB_PRINT", QStringLiteral(" lista completa"), QStringLiteral("Lista completa"));
    TB_EXCEL = Comando("TB_EXCEL", QStringLiteral(" Excel"), QStringLiteral("Dati in Excel"));
    TB_TIPOVIS = Comando("TB_TIPOVIS", QStringLiteral(" dettaglio completo"), QStringLiteral("tipo dettaglio"));
    QObject::connect(TB_TIPOVIS, &QToolButton::clicked, this, [this] { TB_TIPOVISClick(); });
    TB_OKSEL = Comando("TB_OKSEL", QStringLiteral(" Conferma la selezione"), QStringLiteral("Conferma la selezione"));
    TB_CONFPAG =
        Comando("TB_CONFPAG", QStringLiteral(" Conferma il pagamento"), QStringLiteral("Conferma il pagamento"));
    QObject::connect(TB_LISTA, &QToolButton::clicked, this, [this] { TB_LISTAClick(); });
    QObject::connect(TB_PRINT, &QToolButton::clicked, this, [this] { TB_PRINTClick(); });
    QObject::connect(TB_EXCEL, &QToolButton::clicked, this, [this] { TB_EXCELClick(); });
    QObject::connect(TB_OKSEL, &QToolButton::clicked, this, [this] { TB_OKSELClick(); });
    QObject::connect(TB_CONFPAG, &QToolButton::clicked, this, [this] { TB_CONFPAGClick(); });

    QVBoxLayout *lista = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    dxTS_LISTA = lista->parentWidget();
    auto *split = new QSplitter(Qt::Vertical, dxTS_LISTA);
    lista->addWidget(split);
    DBG_AGE = Griglia_lavoro(split, QStringLiteral("DBG_AGE"));
    {
        // Columns are named after the grid and the field together, as in DBG_AGESELPAG;
        // columnByName is given that whole name.
        const QString g = DBG_AGE->objectName();
        std::vector<ui::GridColumn> c;
        c.push_back(colonnaMaturato(g, "SELPAG", QStringLiteral("sel."), 0, 'L', 34));
        c.back().checkColumn = true;
        c.push_back(colonnaMaturato(g, "AGENTE", QStringLiteral("codice"), 0, 'N', 50));
        c.push_back(colonnaMaturato(g, "NOMINATIVO", QStringLiteral("nominativo"), 0, 'C', 220));
        c.push_back(colonnaMaturato(g, "TFAT", QStringLiteral("documento"), 1, 'N', 100));
        c.push_back(colonnaMaturato(g, "TPRO", QStringLiteral("provvigione"), 1, 'N', 100));
        c.push_back(colonnaMaturato(g, "PESOPRO", QStringLiteral("% media"), 1, 'N', 60));
        c.push_back(colonnaMaturato(g, "TMAT", QStringLiteral("maturato"), 1, 'N', 100));
        c.push_back(colonnaMaturato(g, "TDMA", QStringLiteral("da maturare"), 1, 'N', 100));
        c.push_back(colonnaMaturato(g, "TPAG", QStringLiteral("pagato"), 1, 'N', 100));
        // Plain sums first; the loop below then replaces them for three of the five columns, so
        // the two steps cannot be swapped.
        sommeMaturato(c, {"TFAT", "TPRO", "TMAT", "TDMA", "TPAG"});
        // In payment mode the footers of the accrued, documents and
        // commission columns hold the totals of what is marked.
        for (ui::GridColumn &x : c) {
            // A pointer to the member, not its value: the footer reads the total from d each time
            // it is computed, and so follows the marks.
            const double Impl::*totale = x.field == u"TMAT"   ? &Impl::tot_maturato
                                         : x.field == u"TFAT" ? &Impl::tot_documenti
                                         : x.field == u"TPRO" ? &Impl::tot_provvigioni
                                                              : nullptr;
            if (!totale)
                continue;
            x.footerSummary = ui::Summary::Computed;
            // Outside payment mode the column's ordinary sum is used, looked up by name. The name
            // is copied into the lambda because x refers to an element of c, which is moved into
            // the grid below.
            x.summaryFromSums = [this, totale, campo = x.name](const std::function<double(int)> &somma) {
                return QVariant(Pagamento() ? d.get()->*totale : somma(DBG_AGE->columnByName(campo)));
            };
            x.summaryText = [this](double v) {
                return Pagamento()
                           ? Formatta_picture(
                                 v, Formato_picture{.picture = QStringLiteral("@ZE 999.999.999.999,99"), .decimali = 2})
                                 .trimmed()
                           : importoMaturato(v);
            };
            x.summaryColor = [this](const QVariant &) { return Pagamento() ? QColor(192, 220, 192) : QColor(); };
        }
        DBG_AGE->setColumns(std::move(c));
        DBG_AGE->setFooterVisible(true);
        DBG_AGE->setBands({{QStringLiteral("AGENTE"), true}, {QStringLiteral("TOTALE")}});
    }
    DBG_LIS = Griglia_lavoro(split, QStringLiteral("DBG_LIS"));
    {
        const QString g = DBG_LIS->objectName();
        std::vector<ui::GridColumn> c;
        c.push_back(colonnaMaturato(g, "SELDET", QStringLiteral("sel."), 0, 'L', 34));
        c.back().checkColumn = true;
        c.push_back(colonnaMaturato(g, "NOMINATIVO", QStringLiteral("Nominativo"), 0, 'C', 200, false));
        c.push_back(colonnaMaturato(g, "NUMERO", QStringLiteral("numero"), 0, 'N', 60));
        c.push_back(colonnaMaturato(g, "DATA", QStringLiteral("data"), 0, 'D', 80));
        c.push_back(colonnaMaturato(g, "T_FATTURA", QStringLiteral("totale"), 0, 'N', 95));
        c.push_back(colonnaMaturato(g, "IMPMAT", QStringLiteral("maturato"), 1, 'N', 95));
        c.push_back(colonnaMaturato(g, "IMPDMA", QStringLiteral("da maturare"), 1, 'N', 95));
        c.push_back(colonnaMaturato(g, "IMPPAG", QStringLiteral("pagato"), 1, 'N', 95));
        c.push_back(colonnaMaturato(g, "DESCTIPO", QStringLiteral("tipo"), 2, 'C', 110));
        c.push_back(colonnaMaturato(g, "SCADENZA", QStringLiteral("data"), 2, 'D', 80));
        c.push_back(colonnaMaturato(g, "T_RATA", QStringLiteral("importo"), 2, 'N', 95));
        c.push_back(colonnaMaturato(g, "INCASSO", QStringLiteral("incassata il"), 2, 'D', 80));
        // Instalments with an asterisk in STAMPARE show no collection date, even if INCASSO holds
        // one.
        c.back().rowText = [](const ui::GridRow &r) {
            return r.value(QStringLiteral("STAMPARE")).toString().trimmed() == u"*"
                       ? QString()
                       : Data_testo(r.value(QStringLiteral("INCASSO")).toDate());
        };
        c.push_back(colonnaMaturato(g, "DATAPAG", QStringLiteral("pagata il"), 2, 'D', 80));
        c.push_back(colonnaMaturato(g, "T_PROV", QStringLiteral("totale"), 3, 'N', 95));
        c.push_back(colonnaMaturato(g, "PESOPRO", QStringLiteral("% media"), 3, 'N', 60));
        c.push_back(colonnaMaturato(g, "MMCC_CLI", QStringLiteral("mmcc"), 4, 'N', 45));
        c.push_back(colonnaMaturato(g, "SSSS_CLI", QStringLiteral("ssss"), 4, 'N', 45));
        c.push_back(colonnaMaturato(g, "RAG_SOC", QStringLiteral("ragione sociale"), 4, 'C', 220));
        c.push_back(colonnaMaturato(g, "STAMPARE", QStringLiteral("stampare"), 4, 'C', 20, false));
        c.push_back(colonnaMaturato(g, "TIPO", QStringLiteral("Tipo Provvigione"), 4, 'C', 110, false));
        // T_FATTURA and T_PROV have no footer: they repeat the document's figures on each
        // instalment, and a sum would count a document once per row.
        sommeMaturato(c, {"IMPMAT", "IMPDMA", "IMPPAG"});
        DBG_LIS->setColumns(std::move(c));
        DBG_LIS->setFooterVisible(true);
        DBG_LIS->setBands({{QStringLiteral(" Documento"), true},
                           {QStringLiteral("IMPORTO")},
                           {QStringLiteral(" SCADENZA")},
                           {QStringLiteral("PROVVIGIONE")},
                           {QStringLiteral(" Cliente")}});
    }
    // Key handling for both grids. In payment mode Enter on the mark column toggles the mark,
    // elsewhere it moves to the other grid; F4 starts over. F10 and Insert give the same answer as
    // the handled keys and do nothing.
    auto tasti = [this](ui::WorkGrid *g, ui::WorkGrid *altra, const char *sel) {
        g->onKeyDown = [this, g, altra, sel](QKeyEvent *e) {
            if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
                // TB_OKSEL is visible until the selection is confirmed. After that the date still
                // says payment mode, but the marks are final and must not change.
                if (Pagamento() && TB_OKSEL->isVisible() &&
                    g->focusedColumn() == g->columnByName(g->objectName() + QLatin1String(sel))) {
                    g == DBG_AGE ? DBG_AGEClick() : DBG_LISClick();
                    return true;
                }
                altra->setFocus();
                return true;
            }
            if (e->key() == Qt::Key_F4) {
                Azzera_variabili();
                return true;
            }
            return e->key() == Qt::Key_F10 || e->key() == Qt::Key_Insert;
        };
    };
    tasti(DBG_AGE, DBG_LIS, "SELPAG");
    tasti(DBG_LIS, DBG_AGE, "SELDET");
    QObject::connect(DBG_AGE, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (Pagamento() && TB_OKSEL->isVisible() &&
            i.column() == DBG_AGE->columnByName(QStringLiteral("DBG_AGESELPAG")))
            DBG_AGEClick();
    });
    QObject::connect(DBG_LIS, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (Pagamento() && TB_OKSEL->isVisible() &&
            i.column() == DBG_LIS->columnByName(QStringLiteral("DBG_LISSELDET")))
            DBG_LISClick();
    });
    // This is what keeps the lower grid on the agent current in the upper one, by mouse or
    // keyboard.
    QObject::connect(DBG_AGE->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                     [this] { DBG_AGEChangeNode(); });

    // The mail page: the agents with their addresses and marks.
    QVBoxLayout *posta = Pagina("dxTS_EMAIL", QStringLiteral("Preparazione Email"));
    dxTS_EMAIL = posta->parentWidget();
    auto *comandi = new QHBoxLayout();
    TB_EMAIL = new ui::ToolButton(QStringLiteral(" Conferma Invio Email"), dxTS_EMAIL, QStringLiteral("TB_EMAIL"));
    TB_EMAIL->setToolTip(QStringLiteral("Conferma Invio Email"));
    TB_EMAIL->setFocusPolicy(Qt::NoFocus);
    comandi->addWidget(TB_EMAIL);
    comandi->addStretch();
    posta->addLayout(comandi);
    QObject::connect(TB_EMAIL, &QToolButton::clicked, this, [this] { TB_EMAILClick(); });
    DBG_EMA = Griglia_lavoro(dxTS_EMAIL, QStringLiteral("DBG_EMA"));
    {
        const QString g = DBG_EMA->objectName();
        std::vector<ui::GridColumn> c;
        c.push_back(colonnaMaturato(g, "SELEZIONA", QStringLiteral("sel."), 0, 'L', 34));
        c.back().checkColumn = true;
        c.push_back(colonnaMaturato(g, "AGENTE", QStringLiteral("codice"), 0, 'N', 50));
        c.push_back(colonnaMaturato(g, "NOMINATIVO", QStringLiteral("nominativo"), 0, 'C', 220));
        c.push_back(colonnaMaturato(g, "EMAIL", QStringLiteral("email"), 0, 'C', 240));
        c.back().readOnly = false;
        c.push_back(colonnaMaturato(g, "TMAT", QStringLiteral("maturato"), 1, 'N', 100));
        c.push_back(colonnaMaturato(g, "TDMA", QStringLiteral("da maturare"), 1, 'N', 100));
        c.push_back(colonnaMaturato(g, "TPAG", QStringLiteral("pagato"), 1, 'N', 100));
        c.push_back(colonnaMaturato(g, "INVIATA", QStringLiteral("inviata"), 1, 'L', 30, false));
        DBG_EMA->setColumns(std::move(c));
        DBG_EMA->setBands({{QStringLiteral("AGENTE"), true}, {QStringLiteral("TOTALE")}});
    }
    DBG_EMA->canEdit = [](uint32_t, const QString &f) { return f == u"EMAIL"; };
    // The address is trimmed and lower-cased before it is kept. A wrong one takes the agent's mark
    // away, so he is not mailed; a right one does not set the mark back. The answer is true in
    // both cases, so a wrong address is accepted into the cell, where cellColor shows it.
    DBG_EMA->validate = [this](uint32_t rec, const QString &f, QString &testo) {
        if (f != u"EMAIL" || !d->agerap.IsOpen())
            return false;
        testo = testo.trimmed().toLower();
        d->agerap.Go(rec);
        const bool valida = !testo.isEmpty() && Controllo_email(testo);
        d->agerap.ReplaceLogical("SELEZIONA", d->agerap.GetLogical("SELEZIONA") && valida);
        d->agerap.Commit();
        return true;
    };
    DBG_EMA->currentRowColor = QColor(192, 220, 192);
    DBG_EMA->rowColor = [](const std::function<QVariant(const QString &)> &v) {
        return v(QStringLiteral("INVIATA")).toBool() ? QColor(192, 220, 192) : QColor();
    };
    // Flags a missing or malformed address, but not on agents already mailed, whose whole row has
    // its own colour.
    DBG_EMA->cellColor = [](const QString &f, const std::function<QVariant(const QString &)> &v) {
        const QString e = v(QStringLiteral("EMAIL")).toString().trimmed();
        return f == u"EMAIL" && !v(QStringLiteral("INVIATA")).toBool() && (e.isEmpty() || !Controllo_email(e))
                   ? QColor(251, 213, 202)
                   : QColor();
    };
    // Enter on the mark column toggles the mark, unless an editor is open; the false answer
    // otherwise leaves the key to the grid. Other keys go to the common handler.
    DBG_EMA->onKeyDown = [this](QKeyEvent *e) {
        switch (e->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (!DBG_EMA->editorOpen() &&
                DBG_EMA->focusedColumn() == DBG_EMA->columnByName(QStringLiteral("DBG_EMASELEZIONA"))) {
                DBG_EMAClick();
                return true;
            }
            return false;
        default:
            return Tasto_griglia(DBG_EMA, e, true);
        }
    };
    QObject::connect(DBG_EMA, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (i.column() == DBG_EMA->columnByName(QStringLiteral("DBG_EMASELEZIONA")))
            DBG_EMAClick();
    });
    QObject::connect(DBG_EMA->header(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (c == DBG_EMA->columnByName(QStringLiteral("DBG_EMASELEZIONA")))
            DBG_EMAColumnClick();
    });
    posta->addWidget(DBG_EMA, 1);

    onClose([this] {
        // The grids let go of the tables before these are closed, or they would be left showing a
        // closed one.
        DBG_AGE->attachTable(nullptr);
        DBG_LIS->attachTable(nullptr);
        DBG_EMA->attachTable(nullptr);
        for (Tabella *t : {&d->agedet, &d->agerap, &Tabella_agenti(), &d->ditta, &d->maturato, &d->catalogo})
            if (t->IsOpen())
                t->Close();
    });
    Archivi_mostra({&Tabella_agenti(), &d->ditta, &d->maturato}, d->catalogo);
}

TFM_SSAGEMAT::~TFM_SSAGEMAT()
{
    // Done while d is still alive: the close handler works on its tables, and members are gone by
    // the time the base destructor runs.
    finishClose();
}

bool TFM_SSAGEMAT::Pagamento() const
{
    return d->pagamento.isValid();
}
double TFM_SSAGEMAT::Totale_maturato_selezionato() const
{
    return d->tot_maturato;
}
double TFM_SSAGEMAT::Totale_documenti_selezionati() const
{
    return d->tot_documenti;
}
double TFM_SSAGEMAT::Totale_provvigioni_selezionate() const
{
    return d->tot_provvigioni;
}
Tabella &TFM_SSAGEMAT::Dettaglio()
{
    return d->agedet;
}
Tabella &TFM_SSAGEMAT::Agenti_lista()
{
    return d->agerap;
}

// Back to an empty form: grids detached, work tables closed, payment mode off. Other methods use
// it as their way out when a run fails, so the tables are tested with IsOpen and not taken to be
// there.
void TFM_SSAGEMAT::Azzera_variabili()
{
    DBG_AGE->attachTable(nullptr);
    DBG_LIS->attachTable(nullptr);
    DBG_EMA->attachTable(nullptr);
    Form_selezione::Azzera_variabili();
    for (Tabella *t : {&d->agedet, &d->agerap})
        if (t->IsOpen())
            t->Close();
    if (d->maturato.IsOpen()) {
        d->maturato.Unlock(0);
        d->maturato.Refresh();
    }
    d->pagamento = {};
    d->tot_maturato = d->tot_documenti = d->tot_provvigioni = 0;
    d->completo = d->per_tipo = false;
    TB_TIPOVIS->setText(QStringLiteral(" dettaglio completo"));
    DBG_LIS->setColumnVisible(DBG_LIS->columnByName(QStringLiteral("DBG_LISNOMINATIVO")), false);
    DBG_LIS->setGrouping({});
    Azzera_agenti();
    for (QComboBox *c : {CB_TIPOLISTA, CB_SCADENZE, CB_ORDINE})
        c->setCurrentIndex(0);
    for (ui::DateEdit *e :
         {ME_DATAINI, ME_DATAFIN, ME_DATASCAINI, ME_DATASCAFIN, ME_DATAPAG, ME_DATAPAGINI, ME_DATAPAGFIN})
        e->setDate({});
    // QComboBox::activated comes from the user's choice, not from setCurrentIndex, so after the
    // reset the fields have to be enabled and disabled by hand.
    CB_TIPOLISTAChange();
    ME_DATAELAB->setDate(Oggi());
    Agenti->ED_CODICEINI->setFocus();
}

// Types 1, 2 and 4 hold one kind of instalment, where an order that starts with accrued or to
// accrue would separate nothing: they are fixed to date and number. Types 0 and 3 leave the choice
// open.
void TFM_SSAGEMAT::CB_TIPOLISTAChange()
{
    const int k = CB_TIPOLISTA->currentIndex();
    ME_DATAPAG->setEnabled(k == 1);
    ME_DATAPAGINI->setEnabled(k == 4);
    ME_DATAPAGFIN->setEnabled(k == 4);
    CB_ORDINE->setEnabled(k == 0 || k == 3);
    if (k == 1 || k == 2 || k == 4)
        CB_ORDINE->setCurrentIndex(1);
}

// Gathers the selection into a Richiesta_maturato, has the work tables filled and shows the
// result. A table error, a refused opening and an empty result end alike, with the form cleared.
// On success the marks for mailing are prepared, columns and commands are set for the kind of
// list, and DBG_AGE is attached once order and position are right.
void TFM_SSAGEMAT::Esegui()
{
    Richiesta_maturato r;
    r.agenti = Agenti->Valori(Solo_attivi());
    r.dal = ME_DATAINI->date();
    r.al = ME_DATAFIN->date();
    r.scadenza_dal = ME_DATASCAINI->date();
    r.scadenza_al = ME_DATASCAFIN->date();
    r.tipo_lista = CB_TIPOLISTA->currentIndex();
    // Read for the paid list alone. A date left in a field that is now disabled must not filter,
    // and the same goes for the payment date below.
    if (r.tipo_lista == 4) {
        r.pagata_dal = ME_DATAPAGINI->date();
        r.pagata_al = ME_DATAPAGFIN->date();
    }
    r.tipo_scadenze = CB_SCADENZE->currentIndex();
    r.ordine = CB_ORDINE->currentIndex();
    d->pagamento = r.tipo_lista == 1 ? ME_DATAPAG->date() : QDate();
    r.pagamento = d->pagamento.isValid();
    d->ordine = r.ordine;
    d->tot_maturato = d->tot_documenti = d->tot_provvigioni = 0;
    d->account = Leggi_posta_attuale();
    SB_INFO->setSimpleText(QStringLiteral(" Selezione dati in corso ..."));
    QString errore;
    // Stays -1 when the tables cannot be opened or an exception is caught, so those cases fall
    // into the exit for no rows.
    int righe = -1;
    try {
        // Inside the try block, so the hourglass is gone before the handler shows its message.
        const Clessidra clessidra;
        for (Tabella *t : {&d->agedet, &d->agerap})
            if (t->IsOpen())
                t->Close();
        if (Apri_lavori_maturato(d->maturato, {&d->agedet, &d->agerap}, r.ordine))
            righe = Seleziona_maturato(r, {&d->agedet, &d->agerap}, errore);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    SB_INFO->setSimpleText(QString());
    if (righe <= 0) {
        if (!errore.isEmpty())
            Mostra_messaggio(errore);
        Azzera_variabili();
        return;
    }
    const bool pag = r.pagamento;
    DBG_AGE->setColumnVisible(DBG_AGE->columnByName(QStringLiteral("DBG_AGESELPAG")), pag);
    DBG_LIS->setColumnVisible(DBG_LIS->columnByName(QStringLiteral("DBG_LISSELDET")), pag);
    // The detail's sums would take in unmarked instalments too, so they are hidden until
    // TB_OKSELClick has removed those.
    DBG_LIS->setFooterVisible(!pag);
    const int k = r.tipo_lista;
    // The amount columns follow the kind of list, the same in both grids: 1 shows the accrued
    // amount, 2 the one to accrue, 3 these two, 4 the paid one and 0 all three.
    for (ui::WorkGrid *g : {DBG_AGE, DBG_LIS}) {
        const QString n = g->objectName();
        g->setColumnVisible(g->columnByName(n + (g == DBG_AGE ? QStringLiteral("TMAT") : QStringLiteral("IMPMAT"))),
                            k == 0 || k == 1 || k == 3);
        g->setColumnVisible(g->columnByName(n + (g == DBG_AGE ? QStringLiteral("TDMA") : QStringLiteral("IMPDMA"))),
                            k == 0 || k == 2 || k == 3);
        g->setColumnVisible(g->columnByName(n + (g == DBG_AGE ? QStringLiteral("TPAG") : QStringLiteral("IMPPAG"))),
                            k == 0 || k == 4);
    }
    // The mail marks: every agent with a valid address, none sent yet.
    for (d->agerap.GoTop(); !d->agerap.Eof(); d->agerap.Skip(1)) {
        const QString e = d->agerap.GetTrimString("EMAIL");
        d->agerap.ReplaceLogical("SELEZIONA", !e.isEmpty() && Controllo_email(e));
        d->agerap.ReplaceLogical("INVIATA", false);
        d->agerap.Commit();
    }
    Mostra_risultato(dxTS_LISTA);
    // In payment mode the mail page waits: before the selection is confirmed the tables can still
    // hold instalments that will not be paid.
    Mostra_posta(!pag);
    for (ui::ToolButton *b : {TB_LISTA, TB_PRINT, TB_EXCEL, TB_TIPOVIS})
        Mostra_comando(b, !pag);
    Mostra_comando(TB_OKSEL, pag);
    Mostra_comando(TB_CONFPAG, false);
    d->agerap.SetOrder(1);
    d->agerap.GoTop();
    DBG_AGE->order = 1;
    DBG_LIS->order = 1;
    DBG_AGE->attachTable(&d->agerap);
    DBG_AGE->goToRow(0);
    // Grouping by kind needs the rows of a kind together, which order 0 gives by starting from
    // accrued or to accrue. By date and number the kinds would alternate and the groups break up.
    d->per_tipo = (k == 0 || k == 3) && r.ordine == 0;
    DBG_AGEChangeNode();
    Gruppi_dettaglio();
    DBG_AGE->setFocus();
}

void TFM_SSAGEMAT::Gruppi_dettaglio()
{
    // By agent in the complete detail, then by kind where the list asks it.
    std::vector<int> gruppi;
    if (d->completo)
        gruppi.push_back(DBG_LIS->columnByName(QStringLiteral("DBG_LISNOMINATIVO")));
    if (d->per_tipo)
        gruppi.push_back(DBG_LIS->columnByName(QStringLiteral("DBG_LISTIPO")));
    DBG_LIS->setGrouping(std::move(gruppi));
}

// Narrows the detail to the agent on the current row, or opens it to all agents in the complete
// view, and leaves agerap on that row. The early return covers calls made without a result,
// without a current row or with the work table closed.
void TFM_SSAGEMAT::DBG_AGEChangeNode()
{
    const uint32_t rec = DBG_AGE->currentRecNo();
    if (!Risultato() || rec == 0 || !d->agerap.IsOpen())
        return;
    d->agerap.Go(rec);
    // The key joins name and code, so namesakes keep separate details. It serves as both ends of
    // the scope, so it must match the key of order 1 of agedet.
    const QString chiave =
        Chiave_agente_maturato(d->agerap.GetTrimString("NOMINATIVO"), d->agerap.GetInteger("AGENTE"));
    // Detached while order and scope change, so the grid does not draw rows of a half-set table.
    DBG_LIS->attachTable(nullptr);
    d->agedet.SetOrder(1);
    if (d->completo)
        d->agedet.ClearScope();
    else
        d->agedet.SetScope(chiave, chiave);
    d->agedet.GoTop();
    DBG_LIS->attachTable(&d->agedet);
    DBG_LIS->goToRow(0);
    d->agerap.Go(rec);
}

namespace {

// The documents (number and date) with a marked instalment.
std::set<std::pair<int, QDate>> documentiSegnati(Tabella &det)
{
    // A set, so a document with several marked instalments appears once. The walk stays inside the
    // table's present scope and ends past the last record; callers must reposition.
    std::set<std::pair<int, QDate>> s;
    for (det.GoTop(); !det.Eof(); det.Skip(1))
        if (det.GetLogical("SELDET"))
            s.insert({int(det.GetLong("NUMERO")), det.GetDate("DATA")});
    return s;
}

} // namespace

// Marks or unmarks the instalments of the current agent together, turning over the agent's own
// mark, and corrects the totals by the difference. Say two instalments of 25 belong to a document
// of 1000 and one is marked: TMAT is 25 and SELPAG is set, so the click unmarks. The accrued total
// falls by 25 and the documents' total by 1000, once, although two records are written.
void TFM_SSAGEMAT::DBG_AGEClick()
{
    const uint32_t rec = DBG_AGE->currentRecNo();
    if (!Pagamento() || rec == 0)
        return;
    Tabella &a = d->agerap, &det = d->agedet;
    a.Go(rec);
    const bool nuovo = !a.GetLogical("SELPAG");
    const double vecchio = a.GetDouble("TMAT");
    DBG_LIS->attachTable(nullptr);
    // The documents' figures, each document once, before and after.
    const auto prima = documentiSegnati(det);
    // Keyed by number and date, so the instalments of a document overwrite one another and its
    // figures are kept once.
    std::map<std::pair<int, QDate>, std::pair<double, double>> importi;
    double somma = 0;
    for (det.GoTop(); !det.Eof(); det.Skip(1)) {
        importi[{int(det.GetLong("NUMERO")), det.GetDate("DATA")}] = {det.GetDouble("T_FATTURA"),
                                                                      det.GetDouble("T_PROV")};
        det.ReplaceLogical("SELDET", nuovo);
        det.Commit();
        // Unmarking leaves somma at 0, which becomes the agent's new TMAT. Rounding at each step
        // keeps fractions of a cent from building up in the total.
        if (nuovo)
            somma = Arrotonda(2, somma + det.GetDouble("IMPMAT"));
    }
    // prima was taken before the marks changed: just the documents that go from unmarked to
    // marked, or back, move the totals. One already counted is not added again.
    for (const auto &[doc, imp] : importi) {
        const bool era = prima.count(doc) > 0;
        if (nuovo && !era) {
            d->tot_documenti = Arrotonda(2, d->tot_documenti + imp.first);
            d->tot_provvigioni = Arrotonda(2, d->tot_provvigioni + imp.second);
        } else if (!nuovo && era) {
            d->tot_documenti = Arrotonda(2, d->tot_documenti - imp.first);
            d->tot_provvigioni = Arrotonda(2, d->tot_provvigioni - imp.second);
        }
    }
    // vecchio is what this agent had in the total before; replacing it with somma leaves the other
    // agents' share alone.
    d->tot_maturato = Arrotonda(2, d->tot_maturato + somma - vecchio);
    a.Go(rec);
    a.ReplaceLogical("SELPAG", nuovo);
    a.ReplaceDouble("TMAT", somma);
    a.Commit();
    const int colonna = DBG_AGE->focusedColumn();
    DBG_AGE->reload();
    // The row is kept; max() turns the -1 of an invalid index into the first row.
    DBG_AGE->goToRow(std::max(0, DBG_AGE->currentIndex().row()), colonna < 0 ? 0 : colonna);
    det.GoTop();
    DBG_LIS->attachTable(&det);
    DBG_LIS->goToRow(0);
}

// Toggles one instalment. Its amount moves TMAT and the accrued total each time, the document's
// figures just when the first of its instalments is marked or the last unmarked. For a document of
// 1000 in two parts, the first mark adds 1000, the second adds nothing to the documents, and the
// 1000 comes off when neither is marked.
void TFM_SSAGEMAT::DBG_LISClick()
{
    const uint32_t rec = DBG_LIS->currentRecNo(), age = DBG_AGE->currentRecNo();
    if (!Pagamento() || rec == 0 || age == 0)
        return;
    Tabella &a = d->agerap, &det = d->agedet;
    det.Go(rec);
    const bool nuovo = !det.GetLogical("SELDET");
    // Copied before the search below, which moves the record pointer.
    const double imp = det.GetDouble("IMPMAT");
    const int numero = int(det.GetLong("NUMERO"));
    const QDate data = det.GetDate("DATA");
    const double fattura = det.GetDouble("T_FATTURA"), prov = det.GetDouble("T_PROV");
    det.ReplaceLogical("SELDET", nuovo);
    det.Commit();
    bool altra = false;
    // Looks for another marked instalment of the same document. The record just changed is left
    // out, or it would find itself after being marked.
    for (det.GoTop(); !det.Eof(); det.Skip(1))
        if (det.RecNo() != rec && det.GetLong("NUMERO") == numero && det.GetDate("DATA") == data &&
            det.GetLogical("SELDET"))
            altra = true;
    a.Go(age);
    const double tmat = Arrotonda(2, a.GetDouble("TMAT") + (nuovo ? imp : -imp));
    d->tot_maturato = Arrotonda(2, d->tot_maturato + (nuovo ? imp : -imp));
    if (!altra) {
        d->tot_documenti = Arrotonda(2, d->tot_documenti + (nuovo ? fattura : -fattura));
        d->tot_provvigioni = Arrotonda(2, d->tot_provvigioni + (nuovo ? prov : -prov));
    }
    a.ReplaceDouble("TMAT", tmat);
    // The agent counts as marked while his amount is not zero; TB_OKSELClick keeps or drops his
    // record by this field.
    a.ReplaceLogical("SELPAG", tmat != 0);
    a.Commit();
    // Row and column are read before reload, so the position can be given back to the grid
    // afterwards.
    const int colonna = DBG_LIS->focusedColumn(), riga = DBG_LIS->currentIndex().row();
    DBG_LIS->reload();
    DBG_LIS->goToRow(std::max(0, riga), colonna < 0 ? 0 : colonna);
    DBG_AGE->reload();
}

// Makes the marking final. Unmarked agents and instalments are removed from the work tables for
// good, so printing, export, mailing and payment afterwards see just what was chosen. MATURATO is
// not touched here; to choose again the list has to be run anew.
void TFM_SSAGEMAT::TB_OKSELClick()
{
    Tabella &a = d->agerap, &det = d->agedet;
    const Clessidra clessidra;
    SB_INFO->setSimpleText(QStringLiteral(" Verifica in corso. Attendere ..."));
    DBG_AGE->attachTable(nullptr);
    DBG_LIS->attachTable(nullptr);
    bool uno = false;
    for (a.GoTop(); !a.Eof() && !uno; a.Skip(1))
        uno = a.GetLogical("SELPAG");
    if (!uno) {
        SB_INFO->setSimpleText(QString());
        Mostra_messaggio(QStringLiteral("Attenzione !\n\nSelezionare almeno un Agente."));
        a.GoTop();
        DBG_AGE->attachTable(&a);
        DBG_AGE->goToRow(0);
        DBG_AGEChangeNode();
        return;
    }
    SB_INFO->setSimpleText(QStringLiteral(" Preparazione dati selezionati in corso. Attendere ..."));
    // The detail is still limited to one agent; without this the unmarked instalments of the
    // others would survive.
    det.ClearScope();
    for (Tabella *t : {&a, &det}) {
        try {
            // Walked in record order, not through an index. In a DBF table deleting just flags a
            // record; Pack takes it out, and Reindex brings the indexes in line with the new
            // record numbers.
            t->SetOrder(0);
            const char *campo = t == &a ? "SELPAG" : "SELDET";
            for (t->GoTop(); !t->Eof(); t->Skip(1))
                if (!t->GetLogical(campo))
                    t->Delete();
            t->Commit();
            t->Pack();
            t->Reindex();
            t->SetOrder(1);
        } catch (const TableError &) {
            SB_INFO->setSimpleText(QString());
            Mostra_messaggio(QStringLiteral("Attenzione ! ERRORE in fase di reindex ") +
                             (t == &a ? QStringLiteral("AGERAP") : QStringLiteral("AGEDET")) +
                             QStringLiteral(". Fine Lavoro."));
            // One table may already be reduced and the other not, so there is nothing consistent
            // left to show.
            Azzera_variabili();
            return;
        }
    }
    SB_INFO->setSimpleText(QString());
    // With the mark columns hidden and TB_OKSEL gone below, the marks stay as they are. The footer
    // of the detail returns, since its rows are now the marked ones.
    DBG_AGE->setColumnVisible(DBG_AGE->columnByName(QStringLiteral("DBG_AGESELPAG")), false);
    DBG_LIS->setColumnVisible(DBG_LIS->columnByName(QStringLiteral("DBG_LISSELDET")), false);
    DBG_LIS->setFooterVisible(true);
    for (ui::ToolButton *b : {TB_LISTA, TB_PRINT, TB_TIPOVIS, TB_EXCEL, TB_CONFPAG})
        Mostra_comando(b, true);
    Mostra_comando(TB_OKSEL, false);
    Mostra_posta(true);
    a.GoTop();
    DBG_AGE->attachTable(&a);
    DBG_AGE->goToRow(0);
    DBG_AGEChangeNode();
    DBG_AGE->setFocus();
}

// Hands the marked instalments to Paga_maturato with the payment date, after a confirmation. Those
// it passed over come back in saltate and are listed for the user before the closing message.
void TFM_SSAGEMAT::TB_CONFPAGClick()
{
    if (!Pagamento())
        return;
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nScadenze Maturate.\n\nPagamento in data ") +
                            Data_testo(d->pagamento) + QStringLiteral("\n\nConfermi ?"),
                        QStringLiteral(" Maturato "), 292) != Si)
        return;
    SB_INFO->setSimpleText(QStringLiteral(" Aggiornamento in corso. Attendere ..."));
    DBG_LIS->attachTable(nullptr);
    Tabella &det = d->agedet;
    // The marked instalments of all agents are paid in one go, not just those shown in the detail.
    det.ClearScope();
    det.SetOrder(0);
    // Each entry carries PUNTA together with agent, number, instalment and date, enough to tell
    // the same instalment from one changed in the meantime.
    std::vector<Rata_da_pagare> rate;
    for (det.GoTop(); !det.Eof(); det.Skip(1))
        if (det.GetLogical("SELDET"))
            rate.push_back({uint32_t(det.GetLong("PUNTA")), det.GetInteger("AGENTE"), int(det.GetLong("NUMERO")),
                            det.GetInteger("N_RATA"), det.GetDate("DATA")});
    const Esito_pagamento_maturato e = Paga_maturato(d->maturato, rate, d->pagamento);
    SB_INFO->setSimpleText(QString());
    // Hidden at once, so the same payment cannot be confirmed a second time.
    Mostra_comando(TB_CONFPAG, false);
    if (!e.saltate.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nScadenze non pagate perché già pagate o modificate da altri "
                                        "utenti :\n\n") +
                         e.saltate.join(u'\n'));
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Pagamento scadenze effettuato."));
    det.SetOrder(1);
    DBG_AGEChangeNode();
    DBG_AGE->setFocus();
}

namespace {

// Words a date window for the print's heading. Two different dates give a period, equal ones a
// single date, an end or a start alone its own phrase, and no dates an empty text. The caller's
// periodo opens a bracket that is closed here.
QString finestraStampa(const QDate &da, const QDate &a, const char *periodo, const char *data, const char *fino,
                       const char *dal)
{
    if (da.isValid() && a.isValid() && da != a)
        return QString::fromUtf8(periodo) + Data_testo(da) + u'-' + Data_testo(a) + QStringLiteral(") - ");
    if (da.isValid() && a.isValid())
        return QString::fromUtf8(data) + Data_testo(da) + QStringLiteral(" - ");
    if (a.isValid())
        return QString::fromUtf8(fino) + Data_testo(a) + QStringLiteral(" - ");
    if (da.isValid())
        return QString::fromUtf8(dal) + Data_testo(da) + QStringLiteral(" - ");
    return {};
}

} // namespace

bool TFM_SSAGEMAT::TB_LISTAClick()
{
    return Stampa_maturato(false);
}

bool TFM_SSAGEMAT::TB_PRINTClick()
{
    return Stampa_maturato(true);
}

// Prints the complete list from agedet or the summary from agerap. With pdf the output goes to
// that file, with other labels, and agente limits it to one agent, 0 meaning all; the mailing uses
// both. Once past the two early returns, the grids end up attached with the first agent current
// whether or not the print succeeded, so a caller that wants them detached has to do it again.
bool TFM_SSAGEMAT::Stampa_maturato(bool completa, const QString &pdf, int agente)
{
    if (!Risultato())
        return false;
    report::Report &r = d->report;
    if (!Carica_modello_report(r, completa ? QStringLiteral("Agenti - maturato.rtm")
                                           : QStringLiteral("Agenti - maturato riepilogativa.rtm")))
        return false;
    const QDate dal = ME_DATAINI->date(), al = ME_DATAFIN->date();
    QString inte2;
    if (dal.isValid() && al.isValid())
        inte2 = QStringLiteral("Periodo elaborato : ") + Data_testo(dal) + QStringLiteral(" - ") + Data_testo(al);
    else if (al.isValid())
        inte2 = QStringLiteral("Periodo elaborato fino al ") + Data_testo(al);
    else if (dal.isValid())
        inte2 = QStringLiteral("Periodo elaborato dal ") + Data_testo(dal);
    else
        inte2 = QStringLiteral("Periodo elaborato : COMPLETO");
    const int k = CB_TIPOLISTA->currentIndex();
    QString inte1 = finestraStampa(ME_DATASCAINI->date(), ME_DATASCAFIN->date(), "(Scadenze periodo ", "Data Scadenza ",
                                   "per Scadenze fino al ", "per Scadenze dal ");
    // The payment window belongs to the paid list; it is appended to the due dates, each part
    // ending with its own separator.
    if (k == 4)
        inte1 += finestraStampa(ME_DATAPAGINI->date(), ME_DATAPAGFIN->date(), "(Pagamento periodo ", "Data Pagamento ",
                                "per Pagamenti fino al ", "per Pagamenti dal ");
    if (CB_SCADENZE->currentIndex() > 0)
        inte1 += QStringLiteral("Tipo Scadenza : ") + CB_SCADENZE->currentText();
    QString titolo =
        k == 0 ? QStringLiteral("MATURATO PROVVIGIONI AGENTE ")
               : QStringLiteral("MATURATO Provvigioni Agente - Scadenze ") + CB_TIPOLISTA->currentText() + u' ';
    if (Pagamento())
        titolo += QStringLiteral("in pagamento al ") + Data_testo(d->pagamento) + u' ';
    DBG_AGE->attachTable(nullptr);
    DBG_LIS->attachTable(nullptr);
    Tabella &t = completa ? d->agedet : d->agerap;
    // Drops the limit to one agent; DBG_AGEChangeNode at the end sets it again.
    if (completa)
        t.ClearScope();
    // The agent is tested row by row, so t can stay without a scope during the print.
    auto righe = Righe_tabella_stampa(t, [&t, agente] { return agente == 0 || t.GetInteger("AGENTE") == agente; });
    std::vector<std::pair<QString, QString>> etichette{
        {QStringLiteral("LBS_INTE2"), inte2}, {QStringLiteral("LBS_DATAELAB"), Data_testo(ME_DATAELAB->date())}};
    if (pdf.isEmpty()) {
        etichette.emplace_back(QStringLiteral("LBS_INTE1"), inte1);
        etichette.emplace_back(QStringLiteral("LBS_LISTA"), titolo);
        etichette.emplace_back(QStringLiteral("LBS_DATAPAG"), Data_testo(ME_DATAPAG->date()));
    } else {
        // The agent's mailed list names its due dates and payment kind.
        const QDate da = ME_DATASCAINI->date(), a = ME_DATASCAFIN->date();
        const QString tipo = CB_SCADENZE->currentIndex() > 0
                                 ? QStringLiteral("Tipo Scadenza : ") + CB_SCADENZE->currentText()
                                 : QString();
        QString scadenze = da.isValid() && a.isValid() ? QStringLiteral("Da data Scadenza ") + Data_testo(da) +
                                                             QStringLiteral(" a data Scadenza ") + Data_testo(a)
                           : a.isValid()  ? QStringLiteral("Per data Scadenza fino al ") + Data_testo(a)
                           : da.isValid() ? QStringLiteral("Per data Scadenza dal ") + Data_testo(da)
                                          : QString();
        if (!tipo.isEmpty())
            scadenze += u' ' + tipo;
        etichette.emplace_back(QStringLiteral("LBS_INTE1"), scadenze);
        etichette.emplace_back(QStringLiteral("LBS_INTE3"), tipo);
    }
    const bool ok = Stampa_lista(r, *righe, d->ditta, etichette, true, pdf);
    SB_INFO->setSimpleText(QStringLiteral(" Ripristino in corso ..."));
    d->agerap.GoTop();
    DBG_AGE->attachTable(&d->agerap);
    DBG_AGE->goToRow(0);
    DBG_AGEChangeNode();
    SB_INFO->setSimpleText(QString());
    return ok;
}

// Refused in payment mode: DBG_AGEClick marks whatever is in the detail's scope, and with the
// complete detail a click on one agent would mark the instalments of all.
void TFM_SSAGEMAT::TB_TIPOVISClick()
{
    if (!Risultato() || Pagamento())
        return;
    d->completo = !d->completo;
    TB_TIPOVIS->setText(d->completo ? QStringLiteral(" dettaglio") : QStringLiteral(" dettaglio completo"));
    DBG_LIS->setColumnVisible(DBG_LIS->columnByName(QStringLiteral("DBG_LISNOMINATIVO")), d->completo);
    DBG_AGEChangeNode();
    Gruppi_dettaglio();
}

void TFM_SSAGEMAT::TB_EXCELClick()
{
    if (!Risultato())
        return;
    // The focus decides what is exported: the agents when DBG_AGE has it, otherwise the
    // instalments as the detail shows them.
    const bool agenti = DBG_AGE->hasFocus();
    QString nome = agenti        ? QStringLiteral("MATURATO AGENTI Riepilogo")
                   : d->completo ? QStringLiteral("MATURATO AGENTI Completo")
                                 : QStringLiteral("MATURATO AGENTI");
    // One agent's instalments: his code and the first 31 characters of his
    // name, without those a sheet's name cannot hold.
    if (!agenti && !d->completo && DBG_AGE->currentRecNo() > 0) {
        d->agerap.Go(DBG_AGE->currentRecNo());
        // For code 7 and the name ALFA S.R.L. the title ends in 0007_ALFA SRL: the cut to 31 comes
        // first, then the characters are removed.
        QString agente = d->agerap.GetTrimString("NOMINATIVO").left(31);
        agente.remove(QRegularExpression(QStringLiteral("[/\\\\?*\\[\\].']")));
        nome += u' ' + Numero_con_zeri(d->agerap.GetInteger("AGENTE"), 4) + u'_' + agente;
    }
    Esporta_griglia_excel(nome, agenti ? *DBG_AGE : *DBG_LIS, SB_INFO);
}

void TFM_SSAGEMAT::Image4DblClick()
{
    if (!Carica_modello_report(d->report, QStringLiteral("Agenti - maturato.rtm")))
        return;
    Disegna_lista(d->report, nullptr, d->ditta);
    Azzera_variabili();
}

bool TFM_SSAGEMAT::Posta_possibile() const
{
    return Posta_configurata(d->account);
}

// The page shows when it is asked for and mail is configured, by the account read in Esegui. The
// grid is detached in either case and attached again if the page shows, so it also picks up
// changes made to agerap elsewhere.
void TFM_SSAGEMAT::Mostra_posta(bool visibile)
{
    const bool si = visibile && Posta_possibile();
    DX_DOCUMENTO->setTabVisible(DX_DOCUMENTO->indexOf(dxTS_EMAIL), si);
    DBG_EMA->attachTable(nullptr);
    if (si) {
        d->agerap.GoTop();
        DBG_EMA->attachTable(&d->agerap);
        DBG_EMA->goToRow(0);
    }
}

namespace {

bool indirizzoValido(const Tabella &a)
{
    const QString e = a.GetTrimString("EMAIL");
    return !e.isEmpty() && Controllo_email(e);
}

} // namespace

// Unmarking is allowed even for a bad address. Marking is refused in silence for an agent already
// mailed, so he does not get the same list twice, and with a message for a bad address.
void TFM_SSAGEMAT::DBG_EMAClick()
{
    const uint32_t rec = DBG_EMA->currentRecNo();
    if (!Risultato() || rec == 0)
        return;
    Tabella &a = d->agerap;
    a.Go(rec);
    if (a.GetLogical("SELEZIONA"))
        a.ReplaceLogical("SELEZIONA", false);
    else if (a.GetLogical("INVIATA"))
        return;
    else if (!indirizzoValido(a)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare Agenti con Email errata."));
        return;
    } else
        a.ReplaceLogical("SELEZIONA", true);
    a.Commit();
    const int riga = DBG_EMA->currentIndex().row(), colonna = DBG_EMA->focusedColumn();
    DBG_EMA->reload();
    DBG_EMA->goToRow(riga, colonna);
}

void TFM_SSAGEMAT::DBG_EMAColumnClick()
{
    if (!Risultato())
        return;
    // Any answer other than the first button, value 1, unmarks everyone.
    const bool segna =
        Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nCosa fare ?"), QStringLiteral(" Maturato Agenti "),
                           {QStringLiteral("Seleziona tutti"), QStringLiteral("Diseleziona tutti")}) == 1;
    SB_INFO->setSimpleText(QStringLiteral(" Selezione in corso. Attendere ..."));
    DBG_EMA->attachTable(nullptr);
    Tabella &a = d->agerap;
    for (a.GoTop(); !a.Eof(); a.Skip(1)) {
        // Marking all still passes over the agents already mailed and those without a valid
        // address.
        a.ReplaceLogical("SELEZIONA", segna && !a.GetLogical("INVIATA") && indirizzoValido(a));
        a.Commit();
    }
    SB_INFO->setSimpleText(QString());
    a.GoTop();
    DBG_EMA->attachTable(&a);
    DBG_EMA->goToRow(0);
    DBG_EMA->setFocus();
}

// Mails each marked agent his own complete list as a PDF. The checks come first, then the letter
// is loaded and the company's data filled in once, and the loop prints, sends and records agent by
// agent. An agent whose mail did not go keeps SELEZIONA, so he stays marked for another run.
void TFM_SSAGEMAT::TB_EMAILClick()
{
    if (!Risultato())
        return;
    // An address still in the editor may not be in the table yet, and the mail would go to the old
    // one.
    if (DBG_EMA->editorOpen()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Uscire dal campo in input prima di confermare l'invio."));
        return;
    }
    Tabella &a = d->agerap;
    // From here on each way out goes through this: the grids are detached next, and without it the
    // form would be left empty.
    const auto chiudi = [this, &a] {
        SB_INFO->setSimpleText(QStringLiteral(" Ripristino in corso ..."));
        a.GoTop();
        Mostra_posta(true);
        DBG_AGE->attachTable(&a);
        DBG_AGE->goToRow(0);
        DBG_AGEChangeNode();
        SB_INFO->setSimpleText(QString());
        DBG_EMA->setFocus();
    };
    DBG_AGE->attachTable(nullptr);
    DBG_LIS->attachTable(nullptr);
    DBG_EMA->attachTable(nullptr);
    SB_INFO->setSimpleText(QStringLiteral(" Verifica in corso. Attendere ..."));
    bool qualcuno = false;
    // The same three conditions as in the sending loop, so no confirmation is asked when no agent
    // meets them.
    for (a.GoTop(); !a.Eof() && !qualcuno; a.Skip(1))
        qualcuno = a.GetLogical("SELEZIONA") && !a.GetLogical("INVIATA") && indirizzoValido(a);
    if (!qualcuno) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSelezionare almeno un Agente."));
        chiudi();
        return;
    }
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nInvio Maturato Agenti per Email. Confermi ?"),
                        QStringLiteral(" Maturato "), 292) != Si) {
        chiudi();
        return;
    }
    SB_INFO->setSimpleText(QStringLiteral(" Verifica impostazione in corso. Attendere ..."));
    const Impostazioni_posta &account = d->account;
    // The mail program's account: no program is driven here, so each mail
    // is shown as a draft in the desktop's mail client ("Tipo invio" 1) or
    // sent through the account's own server.
    const bool programma = !account.Sessione.trimmed().isEmpty();
    // Three ways to send: no Sessione means the account's server, with retries chosen by the user;
    // Sessione with Tipo_invio 1 opens a draft; otherwise one attempt through the server, with
    // failures not reported.
    const bool bozza = programma && account.Tipo_invio == 1;
    if (programma && !bozza && account.Server.trimmed().isEmpty()) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nOUTLOOK non installato nel sistema.\n\nImpossibile inviare documenti."));
        chiudi();
        return;
    }
    if (!programma &&
        (account.Server.trimmed().isEmpty() || account.Email.trimmed().isEmpty() || account.Nome.trimmed().isEmpty())) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati Setup E-Mail incompleti"));
        chiudi();
        return;
    }
    // A test connection before any message.
    if (!programma) {
        SB_INFO->setSimpleText(QStringLiteral(" Verifica collegamento al Server di Posta. Attendere ..."));
        if (const QString e = Verifica_server_posta(account, QStringLiteral("documenti")); !e.isEmpty()) {
            Mostra_messaggio(e);
            chiudi();
            return;
        }
    }
    d->ditta.Refresh();
    d->ditta.GoTop();
    // Gives an empty text when DITTA has no record, so the letter goes out without those data.
    const auto campo = [this](const char *c) { return d->ditta.Eof() ? QString() : d->ditta.GetTrimString(c); };
    const QString piva = campo("DI_PARTITA"), cfis = campo("DI_CODFISC");
    Lettera_html modello;
    if (!Carica_lettera_html(Sessione_corrente().Area_modelli, QStringLiteral("Maturato Agenti Email"), {}, modello)) {
        if (modello.file.isEmpty())
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nModello per invio Email non configurato."));
        chiudi();
        return;
    }
    // The company's name everywhere, its address, town and numbers at their
    // first place only.
    modello.html = Riempi_lettera_html(
        modello.html,
        {{QStringLiteral("__VDITTARAG"), campo("DI_RAGIONE")},
         {QStringLiteral("__VDITTAIND"), campo("DI_INDIRIZ")},
         {QStringLiteral("__VDITTALOC"), campo("DI_CAPCITT")},
         {QStringLiteral("__VDITTAPIV"), piva.isEmpty() ? QString() : QStringLiteral("P.IVA ") + piva},
         {QStringLiteral("__VDITTACFI"), cfis.isEmpty() ? QString() : QStringLiteral("Cod.Fisc. ") + cfis}},
        {QStringLiteral("__VDITTAIND"), QStringLiteral("__VDITTALOC"), QStringLiteral("__VDITTAPIV"),
         QStringLiteral("__VDITTACFI")});
    const Mail_agenti testi = Leggi_mail_agenti(QStringLiteral("Invio Documento"), false);
    const QStringList scelte{QStringLiteral("Riprova"), QStringLiteral("Agente successivo"),
                             QStringLiteral("Abbandona")};
    SB_INFO->setSimpleText(QStringLiteral(" Invio Email in corso. Attendere ..."));
    {
        // The block ends the progress display and the mail session before the final message is
        // shown.
        Spedizione_posta spedizione(account, 10, 50);
        Operazione_lunga op(Barra(), QStringLiteral(" Maturato "));
        op.domanda(QStringLiteral("Vuoi uscire ?"));
        bool fine = false;
        const uint32_t agenti = a.RecCount();
        // Goes by record number and not with Skip: printing and the grids move agerap's position
        // inside the loop, and n is what brings it back.
        for (uint32_t n = 1; n <= agenti && !fine; ++n) {
            op.progresso(int(n), int(agenti));
            if (op.abbandonato())
                break;
            a.Go(n);
            if (!a.GetLogical("SELEZIONA") || a.GetLogical("INVIATA") || !indirizzoValido(a))
                continue;
            const int codice = a.GetInteger("AGENTE");
            const QString nome = a.GetTrimString("NOMINATIVO"), indirizzo = a.GetTrimString("EMAIL");
            bool rate = false;
            Tabella &det = d->agedet;
            // Stampa_maturato leaves the detail limited to one agent, so the scope is cleared
            // again on each pass; otherwise the search would miss the instalments of this one.
            det.ClearScope();
            for (det.GoTop(); !det.Eof() && !rate; det.Skip(1))
                rate = det.GetInteger("AGENTE") == codice;
            // An agent without instalments is skipped, as his PDF would have no rows; he keeps his
            // mark.
            if (!rate)
                continue;
            // One file per agent, named by code: 7 gives 0007.PDF. A later run uses the same name.
            const QString pdf = Percorso_file_sicuro(Sessione_corrente().Area_comune_2,
                                                     Numero_con_zeri(codice, 4) + QStringLiteral(".PDF"));
            int scelta = 1;
            bool fatto = false;
            // Repeats until the PDF is made or the user gives up; choice 1 tries again. Choice 2
            // leaves this agent, choice 3 ends the whole mailing through fine.
            while (!(fatto = Stampa_maturato(true, pdf, codice))) {
                scelta = Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nAgente ") + nome +
                                                QStringLiteral("\n\nErrore nella creazione del documento PDF da "
                                                               "inviare.\n\nCosa fare ?"),
                                            QStringLiteral(" Invio Email "), scelte);
                if (scelta == 2 || scelta == 3)
                    break;
            }
            // Stampa_maturato has attached them again, and the loop goes on moving through both
            // tables.
            DBG_AGE->attachTable(nullptr);
            DBG_LIS->attachTable(nullptr);
            if (!fatto) {
                fine = scelta == 3;
                continue;
            }
            bool inviata = false;
            QString errore;
            if (QFile::exists(pdf)) {
                // Filled in on a copy, so that modello keeps the placeholder for the next agent.
                Lettera_html lettera = modello;
                lettera.html = Riempi_lettera_html(lettera.html, {{QStringLiteral("__VAGENTE"), nome}},
                                                   {QStringLiteral("__VAGENTE")});
                // The mail program's addressing: the further address and
                // the own copy as blind copies; the server's: the own copy
                // as a copy.
                const net::Messaggio_posta m =
                    Messaggio_provvigioni(account, testi, indirizzo, lettera, pdf, programma, programma);
                if (bozza) {
                    // The client reads the attachment after this call: the
                    // PDF stays.
                    inviata = ui::desktop().composeMail(indirizzo, m.oggetto, m.html, m.allegati + m.immagini);
                } else if (programma) {
                    // A failure leaves the agent to the next mailing, silently.
                    inviata = spedizione.Invia(m, 1, errore) == net::SmtpResult::Ok;
                }
                // Runs for the server's account alone: with a mail program the condition is false
                // at once. It ends with a sent mail or with choice 2 or 3; choice 1 sends the same
                // message again.
                for (; !programma;) {
                    if (spedizione.Invia(m, 10, errore) == net::SmtpResult::Ok) {
                        inviata = true;
                        break;
                    }
                    Mostra_messaggio(QStringLiteral("Errore : SMTP fase Invio - ") + errore);
                    scelta = Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nAgente ") + nome +
                                                    QStringLiteral("\n\nErrore invio email.\n\nCosa fare ?"),
                                                QStringLiteral(" Invio Email "), scelte);
                    if (scelta == 2 || scelta == 3) {
                        fine = scelta == 3;
                        break;
                    }
                }
            }
            // Removed in each case but an opened draft; the PDF of a failed mail would otherwise
            // stay in the shared folder.
            if (!bozza || !inviata)
                QFile::remove(pdf);
            if (inviata) {
                // The print above moved agerap. Clearing SELEZIONA and setting INVIATA together
                // keeps the agent out of later mailings of this list, until Esegui builds the
                // tables anew.
                a.Go(n);
                a.ReplaceLogical("SELEZIONA", false);
                a.ReplaceLogical("INVIATA", true);
                a.Commit();
            }
        }
        spedizione.Chiudi(100);
    }
    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nOperazione terminata.\n\nAgenti ancora selezionati non sono "
                                    "stati inclusi\nnell'invio delle Email."));
    chiudi();
}

} // namespace vorn
