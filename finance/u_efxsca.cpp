#include "finance/u_efxsca.h"

#include "finance/stampa_effetti.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/effetti/effetti.h"
#include "lib/effetti/liste_effetti.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/expr.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_model.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace vorn {

TFM_EFXSCA *FM_EFXSCA = nullptr;
TFM_EFPRES *FM_EFPRES = nullptr;

namespace {

struct Colonna_effetto
{
    const char *campo;
    const char *titolo;
    int banda;
    char tipo;
    int larghezza;
    const char *picture;
    bool nascosta;
};

// The grid of both lists: the due date, the document, the customer's
// references and bank; PERIODO hidden (the grouping of the list by due
// date).
const Colonna_effetto kColonne[] = {
    {"SCADENZA", "Data", 0, 'D', 80, "", false},
    {"N_RATA", "N°", 0, 'N', 35, "@ZE 99", false},
    {"T_RATA", "Importo", 0, 'N', 100, "@ZE 9.999.999.999,99", false},
    {"NUMERO", "Numero", 1, 'N', 60, "@ZE 999999", false},
    {"DATA", "Data", 1, 'D', 80, "", false},
    {"T_FATTURA", "Totale", 1, 'N', 100, "@ZE 9.999.999.999,99", false},
    {"MMCC_CLI", "MMCC", 2, 'N', 45, "@ZE 9999", false},
    {"SSSS_CLI", "SSSS", 2, 'N', 45, "@ZE 9999", false},
    {"RAG_SOC", "Cliente", 2, 'C', 200, "", false},
    {"INDIRIZZO", "Indirizzo", 2, 'C', 160, "", true},
    {"CAP", "Cap", 2, 'C', 50, "", true},
    {"LOCALITA", "Località", 2, 'C', 120, "", true},
    {"PROVINCIA", "Pr.", 2, 'C', 30, "", true},
    {"BANCAAPPO", "Descrizione", 3, 'C', 160, "", false},
    {"NUM_CC", "N° Conto Corrente", 3, 'C', 110, "", false},
    {"CABI", "Abi", 3, 'N', 60, "@ZE 99999,9", false},
    {"CAB", "Cab", 3, 'N', 60, "@ZE 99999,9", false},
    {"DIPENDENZA", "Dipendenza", 3, 'C', 120, "", false},
    {"PERIODO", "Periodo", 3, 'C', 120, "", true},
};

QString sommaTesto(double x)
{
    return Formatta_picture(Arrotonda(2, x), {.picture = QStringLiteral("#,0.00;-#,0.00; "), .decimali = 2});
}

std::vector<ui::GridColumn> colonneGriglia()
{
    std::vector<ui::GridColumn> r;
    for (const Colonna_effetto &k : kColonne) {
        ui::GridColumn c;
        c.name = QStringLiteral("DBG_EFF") + QLatin1String(k.campo);
        c.field = QString::fromLatin1(k.campo);
        c.caption = QString::fromUtf8(k.titolo);
        c.band = k.banda;
        c.type = k.tipo;
        c.width = k.larghezza;
        c.readOnly = true;
        if (k.tipo == 'N') {
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
            const QString p = QString::fromLatin1(k.picture);
            const int decimali = p.contains(QStringLiteral(",99")) ? 2 : p.contains(QStringLiteral(",9")) ? 1 : 0;
            c.getText = [p, decimali](const QVariant &v) {
                return Formatta_picture(v.toDouble(), {.picture = p, .decimali = decimali});
            };
        }
        if (c.field == u"SCADENZA") {
            c.footerSummary = c.groupSummary = ui::Summary::Count;
        } else if (c.field == u"T_RATA") {
            c.footerSummary = c.groupSummary = ui::Summary::Sum;
            c.summaryText = sommaTesto;
        }
        r.push_back(std::move(c));
    }
    return r;
}

XValue valoreStampa(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().isValid() ? XValue::date(v.toDate()) : XValue::text(QString());
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return XValue::number(v.toDouble());
    return XValue::text(v.toString().trimmed());
}

} // namespace

struct Form_lista_effetti::Impl
{
    Archivi_effetti archivi;
    ui::RowsetModel *righe = nullptr;
    ui::GroupModel *gruppi = nullptr;
    report::Report stampa;
};

Form_lista_effetti::Form_lista_effetti(QWidget *owner, const Impostazioni &imp, bool presentati)
    : Form_selezione(owner, imp), d(std::make_unique<Impl>()), m_presentati(presentati)
{
    TB_PRINT = Comando("TB_PRINT", QStringLiteral(" Esegue la stampa"), QStringLiteral("Esegue la stampa"));
    QObject::connect(TB_PRINT, &QToolButton::clicked, this, [this] { TB_PRINTClick(); });
    QVBoxLayout *lista = Pagina("dxTS_LISTA", QStringLiteral("Lista Effetti"));
    dxTS_LISTA = lista->parentWidget();
    DBG_EFF = new ui::DataGrid(dxTS_LISTA, QStringLiteral("DBG_EFF"));
    lista->addWidget(DBG_EFF);
    DBG_EFF->setBands({{QStringLiteral("SCADENZA")},
                       {QStringLiteral("Documento")},
                       {QStringLiteral("Riferimenti")},
                       {QStringLiteral("Banca")}});
    d->righe = new ui::RowsetModel(colonneGriglia(), DBG_EFF);
    if (presentati) {
        DBG_EFF->setGridModel(d->righe);
    } else {
        d->gruppi = new ui::GroupModel(*d->righe, {}, DBG_EFF);
        DBG_EFF->setGridModel(d->gruppi);
    }
    for (const Colonna_effetto &k : kColonne)
        if (k.nascosta)
            DBG_EFF->setColumnVisible(DBG_EFF->columnByName(QStringLiteral("DBG_EFF") + QLatin1String(k.campo)),
                                      false);
    DBG_EFF->setFooterVisible(true);
    DBG_EFF->onKeyDown = [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_F4) {
            Azzera_variabili();
            return true;
        }
        return false;
    };
    onClose([this] { d->archivi.Chiudi(); });
}

Form_lista_effetti::~Form_lista_effetti() = default;

void Form_lista_effetti::Campi_intervalli()
{
    ME_DATAINI = Data("ME_DATAINI");
    Riga(QStringLiteral("Data documento iniziale"), {ME_DATAINI});
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga(QStringLiteral("Data documento finale"), {ME_DATAFIN});
    AE_NUMEROINI = Numero("AE_NUMEROINI", 6);
    Riga(QStringLiteral("N° documento iniziale"), {AE_NUMEROINI});
    AE_NUMEROFIN = Numero("AE_NUMEROFIN", 6);
    Riga(QStringLiteral("N° documento finale"), {AE_NUMEROFIN});
    ME_DATASCAINI = Data("ME_DATASCAINI");
    Riga(QStringLiteral("Data scadenza iniziale"), {ME_DATASCAINI});
    ME_DATASCAFIN = Data("ME_DATASCAFIN");
    Riga(QStringLiteral("Data scadenza finale"), {ME_DATASCAFIN});
}

int Form_lista_effetti::Righe() const
{
    return int(d->righe->rows().size());
}

QWidget *Form_lista_effetti::Primo_campo() const
{
    return ME_DATAINI;
}

bool Form_lista_effetti::formShow()
{
    if (!d->archivi.Apri())
        return false;
    Azzera_variabili();
    return true;
}

Intervalli_effetti Form_lista_effetti::Intervalli() const
{
    Intervalli_effetti v;
    v.da_data = ME_DATAINI->date();
    v.a_data = ME_DATAFIN->date();
    v.da_numero = Stringa_in_intero(AE_NUMEROINI->text());
    v.a_numero = Stringa_in_intero(AE_NUMEROFIN->text());
    v.da_scadenza = ME_DATASCAINI->date();
    v.a_scadenza = ME_DATASCAFIN->date();
    return v;
}

void Form_lista_effetti::Azzera_variabili()
{
    if (d->gruppi)
        DBG_EFF->groupBy({});
    d->righe->setRows({});
    // The tree is built again on the rows now in the source.
    if (d->gruppi)
        d->gruppi->regroup({});
    Form_selezione::Azzera_variabili();
}

void Form_lista_effetti::Esegui()
{
    if (!Controlla_selezione())
        return;
    SB_INFO->setPanelText(0, QStringLiteral(" Selezione effetti in corso. Attendere ..."));
    SqlRowSet q;
    QString errore;
    if (!Leggi_effetti(Intervalli(), !m_presentati, q, errore)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL Documenti.\nFine Lavoro.\n\n") + errore);
        Azzera_variabili();
        return;
    }
    if (q.recordCount() == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
        Azzera_variabili();
        return;
    }
    std::vector<ui::RowsetModel::Row> righe;
    uint32_t n = 0;
    for (bool ok = q.first(); ok; ok = q.next()) {
        ui::RowsetModel::Row r;
        r.recno = ++n;
        for (const Colonna_effetto &k : kColonne) {
            if (k.tipo == 'D')
                r.values.push_back(q.getDate(k.campo));
            else if (k.tipo == 'N')
                r.values.push_back(q.getDouble(k.campo));
            else
                r.values.push_back(q.getString(k.campo).trimmed());
        }
        righe.push_back(std::move(r));
    }
    d->righe->setRows(std::move(righe));
    Mostra_risultato(dxTS_LISTA);
    if (d->gruppi) {
        d->gruppi->regroup({});
        DBG_EFF->groupBy({DBG_EFF->columnByName(QStringLiteral("DBG_EFFPERIODO"))});
        DBG_EFF->expandAll();
    }
    DBG_EFF->setFocus();
}

bool Form_lista_effetti::TB_PRINTClick()
{
    return Stampa();
}

namespace {

// The rows of the list in their order (the query's) for a report.
void righeStampa(const ui::RowsetModel &m, report::MemoryPipeline &p, const QStringList &campi)
{
    std::vector<int> colonne;
    for (const QString &c : campi)
        colonne.push_back(m.columnIndex(c));
    for (const ui::RowsetModel::Row &r : m.rows()) {
        std::vector<XValue> v;
        for (int c : colonne)
            v.push_back(c >= 0 ? valoreStampa(r.values[size_t(c)]) : XValue::text(QString()));
        p.addRow(std::move(v));
    }
}

} // namespace

TFM_EFXSCA::TFM_EFXSCA(QWidget *owner)
    : Form_lista_effetti(owner,
                         {.nome = QStringLiteral("FM_EFXSCA"),
                          .titolo = QStringLiteral(" Effetti - Distinta per scadenza"),
                          .esegui = QStringLiteral(" F10 - Visualizza"),
                          .data_elaborazione = false},
                         false)
{
    Campi_intervalli();
}

TFM_EFXSCA::~TFM_EFXSCA()
{
    finishClose();
}

bool TFM_EFXSCA::Stampa()
{
    report::Report &r = d->stampa;
    if (r.templateFileName.isEmpty() && !Carica_modello_report(r, QStringLiteral("Effetti per scadenza.RTM")) &&
        !Carica_modello_report(r, QStringLiteral("Effetti per scadenza.rtm")))
        return false;
    const Intervalli_effetti v = Intervalli();
    Imposta_elemento_report(r, QStringLiteral("LBS_INTE1"), Intestazione_scadenze(v), Elemento_label);
    Imposta_elemento_report(r, QStringLiteral("LBS_INTE2"), Intestazione_documenti(v), Elemento_label);
    QStringList campi;
    for (const Colonna_effetto &k : kColonne)
        campi << QString::fromLatin1(k.campo);
    report::MemoryPipeline righe(QStringLiteral("PP_STAMPA"), campi);
    righeStampa(*d->righe, righe, campi);
    Tabella &ditta = d->archivi.ditta;
    ditta.Refresh();
    ditta.SetOrder(0);
    ditta.GoTop();
    auto pd = report::tablePipeline(QStringLiteral("PP_DITTA"), ditta, true);
    r.attach(&righe);
    r.attach(pd.get());
    QString errore;
    const bool ok = r.print(&errore);
    r.detach(&righe);
    r.detach(pd.get());
    if (!ok && !errore.isEmpty())
        Mostra_messaggio(errore);
    DBG_EFF->expandAll();
    return ok;
}

TFM_EFPRES::TFM_EFPRES(QWidget *owner)
    : Form_lista_effetti(owner,
                         {.nome = QStringLiteral("FM_EFPRES"),
                          .titolo = QStringLiteral(" Distinta effetti presentati"),
                          .esegui = QStringLiteral(" F10 - Visualizza")},
                         true)
{
    Campi_intervalli();
    ED_NUM_CC = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_NUM_CC"), 15);
    BTR_BANCA = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_BANCA"));
    BTR_BANCA->setToolTip(QStringLiteral("Ricerca la banca"));
    BTR_BANCA->setFocusPolicy(Qt::NoFocus);
    QObject::connect(BTR_BANCA, &QToolButton::clicked, this, [this] { BTR_BANCAClick(); });
    LB_D_BANCA = Descrizione("LB_D_BANCA");
    Riga(QStringLiteral("N° Conto"), {ED_NUM_CC, BTR_BANCA, LB_D_BANCA});
    CB_TIPO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPO"));
    CB_TIPO->addItems({QStringLiteral("per lo sconto"), QStringLiteral("per l'incasso")});
    Riga(QStringLiteral("Presentazione effetti per"), {CB_TIPO});
}

TFM_EFPRES::~TFM_EFPRES()
{
    finishClose();
}

QWidget *TFM_EFPRES::Primo_campo() const
{
    return ME_DATAELAB;
}

bool TFM_EFPRES::formShow()
{
    if (!Form_lista_effetti::formShow())
        return false;
    Carica_modello_report(d->stampa, QStringLiteral("Effetti presentati.RTM")) ||
        Carica_modello_report(d->stampa, QStringLiteral("Effetti presentati.rtm"));
    return true;
}

void TFM_EFPRES::Azzera_variabili()
{
    Form_lista_effetti::Azzera_variabili();
    m_conto.clear();
    m_conto_record = 0;
    CB_TIPO->setCurrentIndex(0);
    ME_DATAELAB->setFocus();
}

void TFM_EFPRES::Scegli_conto(uint32_t record)
{
    const Conto_banca c = Leggi_conto_banca(d->archivi.banche, record);
    ED_NUM_CC->setText(c.conto);
    LB_D_BANCA->setText(c.banca);
    m_conto = c.conto;
    m_conto_record = c.record;
}

void TFM_EFPRES::Uscita_campo(QWidget *w, bool cambiato)
{
    if (w != ED_NUM_CC || !cambiato || Risultato())
        return;
    const QString testo = ED_NUM_CC->text().trimmed().toUpper();
    if (testo.isEmpty()) {
        Scegli_conto(0);
        return;
    }
    const Conto_banca c = Cerca_conto_banca(d->archivi.banche, testo);
    if (c.record > 0)
        Scegli_conto(c.record);
    else
        BTR_BANCAClick();
}

void TFM_EFPRES::BTR_BANCAClick()
{
    Tabella &b = d->archivi.banche;
    b.Refresh();
    b.SetOrder(2);
    b.SetSoftSeek(true);
    b.Seek(ED_NUM_CC->text().trimmed().toUpper());
    b.SetSoftSeek(false);
    if (b.Eof())
        b.GoTop();
    Parametri_lista p;
    p.titolo = QStringLiteral("Banche");
    p.colonne = {{.campo = QStringLiteral("NUM_CC"),
                  .didascalia = QStringLiteral("N° Conto Corrente"),
                  .larghezza = 170,
                  .ordine = 2,
                  .chiave = QStringLiteral("UPPER(°)")},
                 {.campo = QStringLiteral("BANCA"),
                  .didascalia = QStringLiteral("Banca"),
                  .larghezza = 350,
                  .ordine = 3,
                  .chiave = QStringLiteral("UPPER(°)")}};
    Scegli_conto(Apri_lista(b, p) ? b.RecNo() : 0);
    ED_NUM_CC->setFocus();
}

bool TFM_EFPRES::Controlla_selezione()
{
    if (ED_NUM_CC->text().trimmed().toUpper() != m_conto) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il Conto in modo corretto."));
        ED_NUM_CC->setFocus();
        return false;
    }
    return true;
}

bool TFM_EFPRES::Stampa()
{
    QStringList campi;
    for (const char *c : kCampi_effetti_presentati)
        campi << QString::fromLatin1(c);
    report::MemoryPipeline righe(QStringLiteral("PP_STAMPA"), campi);
    righeStampa(*d->righe, righe, campi);
    return Stampa_effetti_presentati(d->stampa, righe, d->archivi.ditta, d->archivi.banche, m_conto_record,
                                     CB_TIPO->currentIndex(), ME_DATAELAB->dateText());
}

} // namespace vorn
