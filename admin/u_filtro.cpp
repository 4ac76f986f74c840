#include "admin/u_filtro.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/page_control.h"

#include <QDate>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QRegularExpression>
#include <QTabBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn {

TFM_FILTRO *FM_FILTRO = nullptr;

namespace {

const char *const kFunzioni[] = {"(",        ")",        "LEFT(°,fino a)", "RIGHT(°,fino a)", "SUBSTRING(°,da,a)",
                                 "UPPER(°)", "LOWER(°)", "TRIM(°)"};
const char *const kOperatori[] = {">  Maggiore",          "<  Minore",          "=  Uguale",
                                  ">= Maggiore o Uguale", "<= Minore o Uguale", "<> Diverso"};

// The condition with every quoted value taken out as a numbered parameter
// (first numbered primo). Bracketed and double-quoted names pass as they
// are. False when a quote is left open.
bool Parametri_condizione(const QString &testo, int primo, QString &sql, std::vector<SqlValue> &valori)
{
    sql.clear();
    const int n = int(testo.size());
    for (int i = 0; i < n;) {
        const QChar c = testo[i];
        if (c == QLatin1Char('[') || c == QLatin1Char('"')) {
            const QChar fine = c == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"');
            const int j = int(testo.indexOf(fine, i + 1));
            if (j < 0)
                return false;
            sql += testo.mid(i, j - i + 1);
            i = j + 1;
            continue;
        }
        if (c != QLatin1Char('\'')) {
            sql += c;
            ++i;
            continue;
        }
        QString valore;
        int j = i + 1;
        for (;; ++j) {
            if (j >= n)
                return false;
            if (testo[j] == QLatin1Char('\'')) {
                if (j + 1 < n && testo[j + 1] == QLatin1Char('\'')) {
                    valore += QLatin1Char('\'');
                    ++j;
                    continue;
                }
                break;
            }
            valore += testo[j];
        }
        i = j + 1;
        // Date texts are read as day.month.year, as the SQL settings ask.
        static const QRegularExpression data(QStringLiteral("^\\d\\d\\.\\d\\d\\.\\d\\d\\d\\d$"));
        if (data.match(valore).hasMatch()) {
            const QDate d = QDate::fromString(valore, QStringLiteral("dd.MM.yyyy"));
            valori.push_back(d.isValid() ? SqlValue::date(d) : SqlValue::null());
        } else {
            valori.push_back(SqlValue::text(valore));
        }
        sql += QLatin1Char('?') + QString::number(primo + int(valori.size()) - 1);
    }
    return true;
}

} // namespace

QString Nome_campo_sql(const QString &nome)
{
    const QString n = nome.trimmed();
    return n.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0 ? QStringLiteral("[DESC]") : n;
}

void Imposta_connessione_filtro(SqlConnection &c, const QString &cartella_esterna)
{
    std::vector<std::filesystem::path> cartelle = Cartelle_dati();
    if (!cartella_esterna.trimmed().isEmpty())
        cartelle.emplace_back(cartella_esterna.trimmed().toStdString());
    c.setAllowedFolders(std::move(cartelle));
    c.setFreeSqlGuard(true);
    c.setReadOnly(true);
}

TFM_FILTRO::TFM_FILTRO(QWidget *owner) : Dialogo_campi(owner, QStringLiteral("FM_FILTRO"))
{
    setWindowTitle(QStringLiteral("Filtro su Tabella"));
    auto *v = new QVBoxLayout(this);
    dxPC_DATI = new ui::PageControl(this, QStringLiteral("dxPC_DATI"));
    dxPC_DATI->tabBar()->hide();
    v->addWidget(dxPC_DATI);

    // Condition page.
    dxTS_FILTRO = new QWidget;
    dxTS_FILTRO->setObjectName(QStringLiteral("dxTS_FILTRO"));
    auto *pv = new QVBoxLayout(dxTS_FILTRO);
    auto *bar = new QToolBar(dxTS_FILTRO);
    TB_EXIT = new ui::ToolButton(QStringLiteral(" Uscita"), bar, QStringLiteral("TB_EXIT"));
    TB_APPLICA = new ui::ToolButton(QStringLiteral(" Applica il Filtro"), bar, QStringLiteral("TB_APPLICA"));
    TB_PULISCE = new ui::ToolButton(QStringLiteral(" Pulisce ili Filtro"), bar, QStringLiteral("TB_PULISCE"));
    TB_PULISCE->setToolTip(QStringLiteral("Pulisce il filtro creato"));
    for (QWidget *b :
         {static_cast<QWidget *>(TB_EXIT), static_cast<QWidget *>(TB_APPLICA), static_cast<QWidget *>(TB_PULISCE)})
        bar->addWidget(b);
    pv->addWidget(bar);
    pv->addWidget(Intestazione(QStringLiteral("Condizione Filtro"), dxTS_FILTRO));
    MEMO_FILTRO = new ui::Memo(dxTS_FILTRO, QStringLiteral("MEMO_FILTRO"));
    MEMO_FILTRO->setFocusPolicy(Qt::ClickFocus);
    MEMO_FILTRO->setMaximumHeight(110);
    pv->addWidget(MEMO_FILTRO);
    auto *g = new QGridLayout;
    LBOX_ALTRO = Lista_scelta(dxTS_FILTRO, QStringLiteral("LBOX_ALTRO"));
    LBOX_DATI = Lista_scelta(dxTS_FILTRO, QStringLiteral("LBOX_DATI"));
    LBOX_CAMPI = Lista_scelta(dxTS_FILTRO, QStringLiteral("LBOX_CAMPI"), false);
    LBOX_CAMPI->hide();
    LBOX_FILTRI = Lista_scelta(dxTS_FILTRO, QStringLiteral("LBOX_FILTRI"));
    LBOX_AGGUINGE = Lista_scelta(dxTS_FILTRO, QStringLiteral("LBOX_AGGUINGE"));
    Editori = new Editori_valore(dxTS_FILTRO);
    g->addWidget(Intestazione(QStringLiteral("funzioni"), dxTS_FILTRO), 0, 0);
    g->addWidget(Intestazione(QStringLiteral("campo dati"), dxTS_FILTRO), 0, 1);
    g->addWidget(Intestazione(QStringLiteral("operatore"), dxTS_FILTRO), 0, 2);
    g->addWidget(Intestazione(QStringLiteral("valore da comparare"), dxTS_FILTRO), 0, 3);
    g->addWidget(Intestazione(QStringLiteral("altra condizione"), dxTS_FILTRO), 0, 4);
    g->addWidget(LBOX_ALTRO, 1, 0);
    g->addWidget(LBOX_DATI, 1, 1);
    g->addWidget(LBOX_FILTRI, 1, 2);
    g->addWidget(Editori, 1, 3, Qt::AlignTop);
    g->addWidget(LBOX_AGGUINGE, 1, 4);
    pv->addLayout(g);
    for (const char *f : kFunzioni)
        LBOX_ALTRO->addItem(QString::fromUtf8(f));
    LBOX_AGGUINGE->addItems({QStringLiteral("AND"), QStringLiteral("OR"), QStringLiteral("NOT")});
    dxPC_DATI->addPage(dxTS_FILTRO, QStringLiteral("Tabella foglio"));

    // Field page.
    dxTS_SELEZIONA = new QWidget;
    dxTS_SELEZIONA->setObjectName(QStringLiteral("dxTS_SELEZIONA"));
    auto *sv = new QVBoxLayout(dxTS_SELEZIONA);
    auto *bar2 = new QToolBar(dxTS_SELEZIONA);
    ToolButton2 = new ui::ToolButton(QStringLiteral(" Uscita"), bar2, QStringLiteral("ToolButton2"));
    ToolButton5 = new ui::ToolButton(QStringLiteral(" Applica il Filtro"), bar2, QStringLiteral("ToolButton5"));
    bar2->addWidget(ToolButton2);
    bar2->addWidget(ToolButton5);
    sv->addWidget(bar2);
    auto *h = new QHBoxLayout;
    auto *c1 = new QVBoxLayout;
    c1->addWidget(Intestazione(QStringLiteral("Selezionare i campi da visualizzare"), dxTS_SELEZIONA));
    dxTL_CAMPI = new QTreeWidget(dxTS_SELEZIONA);
    dxTL_CAMPI->setObjectName(QStringLiteral("dxTL_CAMPI"));
    dxTL_CAMPI->setHeaderLabels({QStringLiteral("Sel."), QStringLiteral("Campo")});
    dxTL_CAMPI->setRootIsDecorated(false);
    dxTL_CAMPI->header()->setSectionsClickable(true);
    c1->addWidget(dxTL_CAMPI);
    auto *c2 = new QVBoxLayout;
    c2->addWidget(Intestazione(QStringLiteral("Selezionare l'ordine di visualizzazione per"), dxTS_SELEZIONA));
    dxTL_ORDINE = new QTreeWidget(dxTS_SELEZIONA);
    dxTL_ORDINE->setObjectName(QStringLiteral("dxTL_ORDINE"));
    dxTL_ORDINE->setHeaderLabels({QStringLiteral("Ordine"), QStringLiteral("Campo"), QStringLiteral("Campo")});
    dxTL_ORDINE->setColumnHidden(2, true);
    dxTL_ORDINE->setRootIsDecorated(false);
    c2->addWidget(dxTL_ORDINE);
    h->addLayout(c1);
    h->addLayout(c2);
    sv->addLayout(h);
    dxPC_DATI->addPage(dxTS_SELEZIONA, QStringLiteral("Selezione campi e ordine"));

    SB_INFO = new ui::StatusBar(this);
    v->addWidget(SB_INFO);

    connect(TB_EXIT, &QToolButton::clicked, this, [this] { TB_EXITClick(); });
    connect(ToolButton2, &QToolButton::clicked, this, [this] { TB_EXITClick(); });
    connect(TB_APPLICA, &QToolButton::clicked, this, [this] { TB_APPLICAClick(); });
    connect(TB_PULISCE, &QToolButton::clicked, this, [this] { TB_PULISCEClick(); });
    connect(ToolButton5, &QToolButton::clicked, this, [this] { ToolButton5Click(); });
    connect(LBOX_ALTRO, &QListWidget::itemDoubleClicked, this, [this] { LBOX_ALTRODblClick(); });
    connect(LBOX_DATI, &QListWidget::itemDoubleClicked, this, [this] { LBOX_DATIDblClick(); });
    connect(LBOX_FILTRI, &QListWidget::itemDoubleClicked, this, [this] { LBOX_FILTRIDblClick(); });
    connect(LBOX_AGGUINGE, &QListWidget::itemDoubleClicked, this, [this] { LBOX_AGGUINGEDblClick(); });
    connect(dxTL_CAMPI, &QTreeWidget::itemDoubleClicked, this, [this] { dxTL_CAMPIDblClick(); });
    connect(dxTL_CAMPI->header(), &QHeaderView::sectionClicked, this, [this](int s) {
        if (s == 0)
            dxTL_CAMPISelezioneClick();
    });
    connect(dxTL_ORDINE, &QTreeWidget::itemDoubleClicked, this, [this] { dxTL_ORDINEDblClick(); });
    resize(900, 520);
}

TFM_FILTRO::~TFM_FILTRO() = default;

TFM_FILTRO *TFM_FILTRO::Crea(QWidget *owner, Richiesta_filtro &richiesta)
{
    TFM_FILTRO *f = ui::openUncounted(FM_FILTRO, owner);
    f->m_richiesta = &richiesta;
    return f;
}

void TFM_FILTRO::Apri(QWidget *owner, Richiesta_filtro &richiesta)
{
    Crea(owner, richiesta)->execModal();
}

bool TFM_FILTRO::formShow()
{
    ui::BusyCursor busy;
    SB_INFO->setSimpleText(QStringLiteral(" Creazione dati in corso ..."));
    dxPC_DATI->setPageVisible(dxTS_SELEZIONA, false);
    dxPC_DATI->setPageVisible(dxTS_FILTRO, true);
    dxPC_DATI->setCurrentPage(dxTS_FILTRO);
    LBOX_FILTRI->clear();
    dxTL_CAMPI->clear();
    dxTL_ORDINE->clear();
    m_campi.clear();
    if (m_richiesta && m_richiesta->tabella)
        m_campi = Campi_tabella(m_richiesta->colonne, *m_richiesta->tabella);
    Riempi_liste_campi(m_campi, LBOX_DATI, LBOX_CAMPI);
    for (const Campo_tabella &c : m_campi) {
        auto *sel = new QTreeWidgetItem(dxTL_CAMPI, {QString(), c.etichetta});
        // The tick is the column's True/False value, shown as a check.
        sel->setCheckState(0, Qt::Checked);
        const QString chiave = c.tipo == 'C' ? QStringLiteral("UPPER(") + c.nome + QLatin1Char(')') : c.nome;
        new QTreeWidgetItem(dxTL_ORDINE, {QString(), c.etichetta, chiave});
    }
    Editori->Nascondi();
    Clausola_filtro.clear();
    SB_INFO->setSimpleText(QString());
    Fuoco_campi();
    return true;
}

void TFM_FILTRO::Fuoco_campi()
{
    if (LBOX_DATI->count() > 0)
        LBOX_DATI->setCurrentRow(0);
    LBOX_DATI->setFocus(Qt::OtherFocusReason);
}

int TFM_FILTRO::Campo_corrente() const
{
    const int i = LBOX_DATI->currentRow();
    return i >= 0 && i < int(m_campi.size()) ? i : -1;
}

void TFM_FILTRO::Aggiungi_testo(const QString &testo)
{
    MEMO_FILTRO->setPlainText(MEMO_FILTRO->toPlainText() + testo);
}

void TFM_FILTRO::LBOX_ALTRODblClick()
{
    const QListWidgetItem *it = LBOX_ALTRO->currentItem();
    if (!it)
        return;
    const QString funzione = it->text().trimmed();
    QString testo = MEMO_FILTRO->toPlainText();
    const int p = int(testo.indexOf(QStringLiteral("°")));
    if (p >= 0)
        MEMO_FILTRO->setPlainText(testo.replace(p, 1, funzione));
    else
        Aggiungi_testo(funzione);
    Fuoco_campi();
}

void TFM_FILTRO::LBOX_DATIDblClick()
{
    const int i = Campo_corrente();
    if (i < 0)
        return;
    const Campo_tabella &c = m_campi[size_t(i)];
    LBOX_FILTRI->clear();
    Editori->Nascondi();
    const QString nome = Nome_campo_sql(c.nome);
    if (c.tipo == 'N' || c.tipo == 'C' || c.tipo == 'D') {
        QString testo = MEMO_FILTRO->toPlainText();
        const int p = c.tipo == 'C' ? int(testo.indexOf(QStringLiteral("°"))) : -1;
        if (p >= 0)
            MEMO_FILTRO->setPlainText(testo.replace(p, 1, nome));
        else
            Aggiungi_testo(nome);
        Editori->Mostra(c);
        for (const char *o : kOperatori)
            LBOX_FILTRI->addItem(QString::fromUtf8(o));
        if (c.tipo == 'C')
            LBOX_FILTRI->addItem(QStringLiteral("LK Compreso in"));
        if (c.tipo == 'D')
            LBOX_FILTRI->addItems({QStringLiteral("N  Nulla"), QStringLiteral("D  Diverso da Nulla")});
    }
    if (LBOX_FILTRI->count() > 0)
        LBOX_FILTRI->setCurrentRow(0);
    LBOX_FILTRI->setFocus(Qt::OtherFocusReason);
}

void TFM_FILTRO::LBOX_FILTRIDblClick()
{
    const QListWidgetItem *it = LBOX_FILTRI->currentItem();
    if (!it)
        return;
    const QString codice = it->text().left(2).trimmed();
    if (codice == QLatin1String("LK")) {
        Aggiungi_testo(QStringLiteral(" LIKE "));
        Fuoco_campi();
    } else if (codice == QLatin1String("N")) {
        Aggiungi_testo(QStringLiteral(" IS NULL"));
        Fuoco_campi();
    } else if (codice == QLatin1String("D")) {
        Aggiungi_testo(QStringLiteral(" IS NOT NULL"));
        Fuoco_campi();
    } else {
        Aggiungi_testo(codice);
        if (QWidget *e = Editori->Visibile())
            e->setFocus(Qt::OtherFocusReason);
    }
    LBOX_FILTRI->clearSelection();
    LBOX_FILTRI->setCurrentRow(-1);
}

void TFM_FILTRO::LBOX_AGGUINGEDblClick()
{
    const QListWidgetItem *it = LBOX_AGGUINGE->currentItem();
    if (!it)
        return;
    Aggiungi_testo(QLatin1Char(' ') + it->text() + QLatin1Char(' '));
    LBOX_AGGUINGE->clearSelection();
    LBOX_AGGUINGE->setCurrentRow(-1);
    Fuoco_campi();
}

void TFM_FILTRO::Aggiungi_valore()
{
    QWidget *e = Editori->Visibile();
    if (!e)
        return;
    QString testo;
    if (e == Editori->AE_DATOINT) {
        testo = Editori->Testo_intero();
    } else if (e == Editori->AE_DATOVAL) {
        testo = Editori->Testo_decimale();
    } else if (e == Editori->ED_DATO) {
        const QString t = Editori->ED_DATO->text().trimmed();
        if (t.isEmpty())
            testo = QStringLiteral("SPACE(") + QString::number(Editori->ED_DATO->maxLength()) + QLatin1Char(')');
        else
            testo = QLatin1Char('\'') + QString(t).replace(QLatin1String("'"), QLatin1String("''")) + QLatin1Char('\'');
    } else {
        const QString data = Completa_data(Editori->ME_DATO->dateText());
        if (data.trimmed().isEmpty() || data == ui::DateEdit::kEmpty) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Specificare una data"));
            return;
        }
        if (!Controllo_data(data, true, false))
            return;
        testo = QLatin1Char('\'') + data + QLatin1Char('\'');
    }
    Aggiungi_testo(testo);
    Editori->Nascondi();
    LBOX_AGGUINGE->setCurrentRow(0);
    LBOX_AGGUINGE->setFocus(Qt::OtherFocusReason);
}

void TFM_FILTRO::TB_APPLICAClick()
{
    if (!m_richiesta || !m_richiesta->tabella || !m_richiesta->connessione)
        return;
    Richiesta_filtro &r = *m_richiesta;
    r.istruzione.clear();
    r.parametri.clear();
    const QString condizione = MEMO_FILTRO->toPlainText().trimmed();
    if (condizione.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Nessun filtro impostato."));
        return;
    }
    QString nome = r.tabella->TableName().trimmed().toUpper();
    const int dbf = int(nome.indexOf(QLatin1String(".DBF")));
    if (dbf >= 0)
        nome.remove(dbf, 4);
    const QString cartella =
        r.file_esterno ? r.cartella_file_esterno : Cerca_cartella_file(r.tabella->TableName().trimmed().toUpper());
    const QString tabella = QStringLiteral("FROM [") + cartella + QLatin1Char('\\') + nome + QStringLiteral("] ");

    SqlConnection &c = *r.connessione;
    QString condizione_sql;
    std::vector<SqlValue> valori;
    bool ok = Parametri_condizione(condizione, 1, condizione_sql, valori);
    if (ok) {
        ui::BusyCursor busy;
        SB_INFO->setSimpleText(QStringLiteral(" Verifica filtro in corso ..."));
        c.disconnect();
        c.setConnectPath(Sessione_corrente().Area_comune_2.toStdString());
        Imposta_connessione_filtro(c, r.file_esterno ? r.cartella_file_esterno : QString());
        ok = c.connect() && c.prepare(QStringLiteral("SELECT * \n") + tabella + QLatin1Char('\n') +
                                      QStringLiteral("WHERE ") + condizione_sql + QLatin1Char(' '));
        SB_INFO->setSimpleText(QString());
    }
    c.disconnect();
    if (!ok) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Il Filtro è errato."));
        return;
    }
    dxPC_DATI->setPageVisible(dxTS_SELEZIONA, true);
    dxPC_DATI->setCurrentPage(dxTS_SELEZIONA);
    dxPC_DATI->setPageVisible(dxTS_FILTRO, false);
    Clausola_filtro = tabella + QStringLiteral("WHERE ") + condizione_sql + QLatin1Char(' ');
    m_parametri_clausola = std::move(valori);
    if (dxTL_CAMPI->topLevelItemCount() > 0)
        dxTL_CAMPI->setCurrentItem(dxTL_CAMPI->topLevelItem(0));
    dxTL_CAMPI->setFocus(Qt::OtherFocusReason);
}

void TFM_FILTRO::TB_PULISCEClick()
{
    MEMO_FILTRO->clear();
    LBOX_FILTRI->clear();
    SB_INFO->setSimpleText(QString());
    Editori->Nascondi();
}

void TFM_FILTRO::TB_EXITClick()
{
    if (m_richiesta) {
        m_richiesta->istruzione.clear();
        m_richiesta->parametri.clear();
    }
    close();
}

void TFM_FILTRO::dxTL_CAMPIDblClick()
{
    QTreeWidgetItem *it = dxTL_CAMPI->currentItem();
    if (it)
        it->setCheckState(0, it->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void TFM_FILTRO::dxTL_CAMPISelezioneClick()
{
    if (dxTL_CAMPI->topLevelItemCount() == 0)
        return;
    const Qt::CheckState s = dxTL_CAMPI->topLevelItem(0)->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    for (int i = 0; i < dxTL_CAMPI->topLevelItemCount(); ++i)
        dxTL_CAMPI->topLevelItem(i)->setCheckState(0, s);
}

void TFM_FILTRO::dxTL_ORDINEDblClick()
{
    QTreeWidgetItem *it = dxTL_ORDINE->currentItem();
    if (!it)
        return;
    const int r = Stringa_in_intero(it->text(0).trimmed());
    int massimo = 0;
    for (int i = 0; i < dxTL_ORDINE->topLevelItemCount(); ++i)
        massimo = std::max(massimo, Stringa_in_intero(dxTL_ORDINE->topLevelItem(i)->text(0).trimmed()));
    if (r == 0) {
        it->setText(0, QString::number(massimo + 1));
        return;
    }
    it->setText(0, QString());
    for (int i = 0; i < dxTL_ORDINE->topLevelItemCount(); ++i) {
        QTreeWidgetItem *o = dxTL_ORDINE->topLevelItem(i);
        const int k = Stringa_in_intero(o->text(0).trimmed());
        if (k > r)
            o->setText(0, QString::number(k - 1));
    }
}

void TFM_FILTRO::ToolButton5Click()
{
    if (!m_richiesta)
        return;
    Richiesta_filtro &r = *m_richiesta;
    bool uno = false;
    for (int i = 0; i < dxTL_CAMPI->topLevelItemCount() && !uno; ++i)
        uno = dxTL_CAMPI->topLevelItem(i)->checkState(0) == Qt::Checked;
    if (!uno) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare almeno un campo da visualizzare."));
        dxTL_CAMPI->setFocus(Qt::OtherFocusReason);
        return;
    }
    r.banda = QStringLiteral("Archivio : ") + r.descrizione_tabella.toUpper() + QStringLiteral(" - FILTRATI");
    r.colonne_filtro.clear();
    QStringList elenco;
    for (int i = 0; i < dxTL_CAMPI->topLevelItemCount() && i < int(m_campi.size()); ++i) {
        if (dxTL_CAMPI->topLevelItem(i)->checkState(0) != Qt::Checked)
            continue;
        Campo_tabella c = m_campi[size_t(i)];
        c.etichetta = dxTL_CAMPI->topLevelItem(i)->text(1);
        r.colonne_filtro.push_back(c);
        elenco << Nome_campo_sql(c.nome);
    }
    int massimo = 0;
    for (int i = 0; i < dxTL_ORDINE->topLevelItemCount(); ++i)
        massimo = std::max(massimo, Stringa_in_intero(dxTL_ORDINE->topLevelItem(i)->text(0).trimmed()));
    QStringList chiavi;
    for (int rango = 1; rango <= massimo; ++rango) {
        for (int i = 0; i < dxTL_ORDINE->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *o = dxTL_ORDINE->topLevelItem(i);
            if (Stringa_in_intero(o->text(0).trimmed()) != rango)
                continue;
            QString k = o->text(2).trimmed();
            if (k.compare(QLatin1String("UPPER(DESC)"), Qt::CaseInsensitive) == 0)
                k = QStringLiteral("UPPER([DESC])");
            else
                k = Nome_campo_sql(k);
            chiavi << k;
            break;
        }
    }
    const QString ordine = chiavi.isEmpty() ? QString() : QStringLiteral("\nORDER BY ") + chiavi.join(QLatin1Char(','));
    r.istruzione = QStringLiteral("SELECT ROWID,") + elenco.join(QLatin1Char(',')) + QLatin1Char('\n') +
                   Clausola_filtro + QLatin1Char(' ') + ordine;
    r.parametri = m_parametri_clausola;
    close();
}

bool TFM_FILTRO::Scegli(QWidget *w)
{
    if (w == LBOX_ALTRO)
        LBOX_ALTRODblClick();
    else if (w == LBOX_DATI)
        LBOX_DATIDblClick();
    else if (w == LBOX_FILTRI)
        LBOX_FILTRIDblClick();
    else if (w == LBOX_AGGUINGE)
        LBOX_AGGUINGEDblClick();
    else if (w == dxTL_CAMPI)
        dxTL_CAMPIDblClick();
    else
        return false;
    return true;
}

} // namespace vorn
