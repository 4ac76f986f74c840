/*
 * Shows bills in a grid and prints them, in three forms built on one base: by due date, presented
 * to a bank, and by customer. The base runs the common path: check the selection, read the query,
 * turn it into rows held in memory, show them, and print from those same rows. Rows carry one
 * value per entry of kColonne, in that order, and the grid, the print and the customer's heading
 * all depend on it. The form by due date adds a grouping on PERIODO, the one for presented bills
 * adds a bank account, and the one by customer replaces the selection with a step that lists the
 * customers and then reads one at a time. The base's formShow, which opens the archives, must
 * succeed before a form loads its template.
 */
#include "finance/u_efxsca.h"

#include "finance/colonne_finanza.h"
#include "finance/stampa_effetti.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/effetti/effetti.h"
#include "lib/effetti/liste_effetti.h"
#include "lib/interfaccia/intervallo_conti.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/expr.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_model.h"
#include "selezioni/lista_selezione.h"

#include <QComboBox>
#include <QVBoxLayout>

namespace vorn {

TFM_EFXSCA *FM_EFXSCA = nullptr;
TFM_EFPRES *FM_EFPRES = nullptr;
TFM_EFXCLI *FM_EFXCLI = nullptr;

namespace {

// One entry describes a field for the grid, for reading the query and for the print. tipo picks
// the reader: 'D' a date, 'N' a number, anything else text. A hidden field is still read and still
// reaches the print.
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

// The grid of the lists: the due date, the document, the customer's
// references and bank; PERIODO hidden (the grouping of the list by due
// date) and the query's other fields hidden, for the print.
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
    {"GRUPPO", "Cliente", 3, 'C', 120, "", true},
    {"DE_AGG1", "Descrizione aggiuntiva", 2, 'C', 120, "", true},
    // The rest of the query's fields, for the print's templates.
    {"DE_AGG2", "Descrizione aggiuntiva 2", 2, 'C', 120, "", true},
    {"IBAN", "Iban", 3, 'C', 160, "", true},
    {"CIN", "Cin", 3, 'C', 40, "", true},
    {"SWIFT", "Swift", 3, 'C', 120, "", true},
    {"CAUSAM", "Causale", 1, 'N', 40, "@ZE 999", true},
    {"TIPOEFFE", "Tipo", 1, 'N', 40, "@ZE 99", true},
    {"PAGAMENTO", "Pagamento", 1, 'N', 40, "@ZE 999", true},
    {"STATUS", "Stato", 1, 'N', 40, "@ZE 9", true},
    {"STAMPARE", "Da stampare", 1, 'C', 40, "", true},
    {"INSOLUTO", "Insoluto", 1, 'C', 40, "", true},
};

// The print of the list by due date when the models area has no template:
// one group per period under its heading, each with its sum.
QByteArray layoutEffettiScadenza()
{
    const QString importo = QStringLiteral("#,0.00;-#,0.00; ");
    Layout_stampa l;
    l.titolo = QStringLiteral(" Effetti - Distinta per scadenza");
    l.orizzontale = true;
    // The document's total goes in after its date and nothing is added after the customer, which
    // gives a width of 262 units.
    l.colonne =
        Colonne_stampa_effetti({{QStringLiteral("Totale"), QStringLiteral("T_FATTURA"), 28, importo, true}}, {});
    // PERIODO is hidden in the grid but passed to the print with the other fields, so it can serve
    // both as the break and as the heading of the group.
    l.gruppo = QStringLiteral("PP_STAMPA.PERIODO");
    l.testa_gruppo = QStringLiteral("PP_STAMPA.PERIODO");
    l.somme_colonne = {QStringLiteral("T_RATA")};
    l.titolo_somme_gruppo = QStringLiteral("Totale periodo");
    l.titolo_somme = QStringLiteral("Totale generale");
    return Layout_stampa_xml(l);
}

// The print of the list by customer when the models area has no template:
// one group per customer key, each with its sum.
QByteArray layoutEffettiCliente()
{
    const QString importo = QStringLiteral("#,0.00;-#,0.00; ");
    Layout_stampa l;
    l.titolo = QStringLiteral(" Effetti - Distinta per cliente");
    // These six columns take 140 units. The customer has no column, because the group's heading
    // names it.
    l.colonne = {{QStringLiteral("Scadenza"), QStringLiteral("SCADENZA"), 22},
                 {QStringLiteral("N° Rata"), QStringLiteral("N_RATA"), 14, QStringLiteral("@ZE 99"), true},
                 {QStringLiteral("Importo Rata"), QStringLiteral("T_RATA"), 32, importo, true},
                 {QStringLiteral("Numero"), QStringLiteral("NUMERO"), 18, QStringLiteral("@ZE 999999"), true},
                 {QStringLiteral("Data"), QStringLiteral("DATA"), 22},
                 {QStringLiteral("Totale"), QStringLiteral("T_FATTURA"), 32, importo, true}};
    // The same field breaks the groups and heads them, so rows of one customer must arrive next to
    // each other to give a single sum.
    l.gruppo = QStringLiteral("PP_STAMPA.GRUPPO");
    l.testa_gruppo = QStringLiteral("PP_STAMPA.GRUPPO");
    l.somme_colonne = {QStringLiteral("T_RATA")};
    l.titolo_somme_gruppo = QStringLiteral("Totale Cliente");
    l.titolo_somme = QStringLiteral("Totale generale");
    return Layout_stampa_xml(l);
}

// Rounding comes before formatting, since a sum of doubles carries remainders: 0.1 + 0.2 is held
// as 0.30000000000000004 and becomes 0.30.
QString sommaTesto(double x)
{
    return Formatta_picture(Arrotonda(2, x), {.picture = QStringLiteral("#,0.00;-#,0.00; "), .decimali = 2});
}

// The list by customer names the instalment's columns in full.
std::vector<ui::GridColumn> colonneGriglia(bool per_cliente)
{
    // The columns follow kColonne one for one, hidden ones included. That makes a column's index
    // also the index of its value in a row.
    std::vector<ui::GridColumn> r;
    for (const Colonna_effetto &k : kColonne) {
        QString titolo = QString::fromUtf8(k.titolo);
        if (per_cliente && (qstrcmp(k.campo, "N_RATA") == 0 || qstrcmp(k.campo, "T_RATA") == 0))
            titolo = qstrcmp(k.campo, "N_RATA") == 0 ? QStringLiteral("N° Rata") : QStringLiteral("Importo Rata");
        std::function<QString(double)> testo;
        if (k.tipo == 'N') {
            const QString p = QString::fromLatin1(k.picture);
            const int decimali = p.contains(QStringLiteral(",99")) ? 2 : p.contains(QStringLiteral(",9")) ? 1 : 0;
            testo = [p, decimali](double x) { return Formatta_picture(x, {.picture = p, .decimali = decimali}); };
        }
        ui::GridColumn c = Colonna_finanza("DBG_EFF", k.campo, titolo, k.banda, k.tipo, k.larghezza, std::move(testo));
        // The due date column counts the bills and the instalment column adds them up, both at the
        // foot of the list and for a group.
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

// Decides by the type actually stored and not by what could be converted. A postcode such as
// "00100" is text and stays so, where a conversion would print 100. A missing date becomes empty
// text.
XValue valoreStampa(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().isValid() ? XValue::date(v.toDate()) : XValue::text(QString());
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return XValue::number(v.toDouble());
    return XValue::text(v.toString().trimmed());
}

} // namespace

// The two models are bare pointers, created with the grid as their parent and not deleted here.
// gruppi stays null except in the list by due date, so code must test it before use.
struct Form_lista_effetti::Impl
{
    Archivi_effetti archivi;
    ui::RowsetModel *righe = nullptr;
    ui::GroupModel *gruppi = nullptr;
    report::Report stampa;
};

// Builds what the three forms share and lets tipo choose the bands, the grouping and the hidden
// columns. The range fields are left to Campi_intervalli, which a derived constructor calls at the
// point where its own rows allow.
Form_lista_effetti::Form_lista_effetti(QWidget *owner, const Impostazioni &imp, Lista_effetti tipo)
    : Form_selezione(owner, imp), d(std::make_unique<Impl>()), m_tipo(tipo)
{
    TB_STAMPA = Comando("TB_STAMPA", QStringLiteral(" Esegue la stampa"), QStringLiteral("Esegue la stampa"));
    QObject::connect(TB_STAMPA, &QToolButton::clicked, this, [this] { TB_STAMPAClick(); });
    QVBoxLayout *lista = Pagina("dxTS_LISTA", QStringLiteral("Lista Effetti"));
    dxTS_LISTA = lista->parentWidget();
    DBG_EFF = new ui::DataGrid(dxTS_LISTA, QStringLiteral("DBG_EFF"));
    lista->addWidget(DBG_EFF);
    const bool per_cliente = tipo == Lista_effetti::per_cliente;
    // By customer there are two bands, while the model still has columns numbered for bands 2 and
    // 3; the loop further down hides those.
    if (per_cliente)
        DBG_EFF->setBands({{QStringLiteral("SCADENZA")}, {QStringLiteral("Documento")}});
    else
        DBG_EFF->setBands({{QStringLiteral("SCADENZA")},
                           {QStringLiteral("Documento")},
                           {QStringLiteral("Riferimenti")},
                           {QStringLiteral("Banca")}});
    d->righe = new ui::RowsetModel(colonneGriglia(per_cliente), DBG_EFF);
    // The grid shows the row model directly, or through a tree built over it when the list is
    // grouped. In both cases the rows live in d->righe.
    if (tipo != Lista_effetti::per_scadenza) {
        DBG_EFF->setGridModel(d->righe);
    } else {
        d->gruppi = new ui::GroupModel(*d->righe, {}, DBG_EFF);
        DBG_EFF->setGridModel(d->gruppi);
    }
    // By customer the grid shows the instalment and the document only.
    for (const Colonna_effetto &k : kColonne)
        if (k.nascosta || (per_cliente && k.banda > 1))
            DBG_EFF->setColumnVisible(DBG_EFF->columnByName(QStringLiteral("DBG_EFF") + QLatin1String(k.campo)), false);
    DBG_EFF->setFooterVisible(true);
    // TFM_EFXCLI assigns a handler of its own over this one, so a key added here does not reach
    // that form.
    DBG_EFF->onKeyDown = [this](QKeyEvent *e) {
        if (e->key() == Qt::Key_F4) {
            Azzera_variabili();
            return true;
        }
        return false;
    };
    onClose([this] { d->archivi.Chiudi(); });
}

// Defaulted here because deleting d needs the complete Impl. It does not finish the closing: the
// derived destructors do that, while the whole object still exists.
Form_lista_effetti::~Form_lista_effetti() = default;

// Adds the row with the template button. The object name is a parameter because it differs from
// form to form.
void Form_lista_effetti::Pulsante_designer(const char *nome)
{
    JvImageSquare = Pulsante_modello(dxTS_DATI, nome, QStringLiteral("Modifica il modello di stampa"));
    Riga(QStringLiteral("Modello di stampa"), {JvImageSquare});
    QObject::connect(JvImageSquare, &QToolButton::clicked, this, [this] { JvImageSquareClick(); });
}

// Opens the designer on the current template with the rows now in the grid. With no template file
// loaded it returns false and leaves the form untouched.
bool Form_lista_effetti::JvImageSquareClick()
{
    if (!Carica_modello())
        return false;
    QStringList campi;
    // The names must match those the print will pass: the shared presentation list for the
    // presented bills, and the fields of kColonne for the other two forms.
    if (m_tipo == Lista_effetti::presentati) {
        for (const char *c : kCampi_effetti_presentati)
            campi << QString::fromLatin1(c);
    } else {
        for (const Colonna_effetto &k : kColonne)
            campi << QString::fromLatin1(k.campo);
    }
    report::MemoryPipeline righe(QStringLiteral("PP_STAMPA"), campi);
    Righe_stampa(d->righe->rows(), righe, campi);
    // The bank table goes to the designer only for the presented bills, the one list that prints
    // with a bank pipeline.
    Disegna_lista(d->stampa, &righe, d->archivi.ditta,
                  m_tipo == Lista_effetti::presentati ? &d->archivi.banche : nullptr, Conto_stampa());
    Azzera_variabili();
    return true;
}

// Creates the six fields that Intervalli reads, so a derived constructor must call it. It also
// makes the first date the starting field; a form that starts elsewhere calls Primo_campo_da again
// afterwards.
void Form_lista_effetti::Campi_intervalli()
{
    Righe_date(QStringLiteral("Data documento"), ME_DATAINI, "ME_DATAINI", ME_DATAFIN, "ME_DATAFIN");
    Primo_campo_da(ME_DATAINI);
    Righe_numeri(QStringLiteral("N° documento"), 6, AE_NUMEROINI, "AE_NUMEROINI", AE_NUMEROFIN, "AE_NUMEROFIN");
    Righe_date(QStringLiteral("Data scadenza"), ME_DATASCAINI, "ME_DATASCAINI", ME_DATASCAFIN, "ME_DATASCAFIN");
}

// Counts the bills themselves, without the group headings that the grid may show between them.
int Form_lista_effetti::Righe() const
{
    return int(d->righe->rows().size());
}

// Azzera_variabili is virtual, so the derived form's version runs here, with the archives already
// open.
bool Form_lista_effetti::formShow()
{
    if (!d->archivi.Apri())
        return false;
    Azzera_variabili();
    return true;
}

// Reads the fields as they stand at the moment of the call. Stampa_effetti calls it again for its
// headings, so they follow the fields at printing time.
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

// The grouping is taken off before the rows are emptied and the tree is rebuilt after, so that it
// does not refer to rows that are gone. The base class's fields are cleared last.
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

// Common path of the selection. A refused check returns with the form as it was, while a query
// error or an empty result gives a message and clears it.
void Form_lista_effetti::Esegui()
{
    if (!Controlla_selezione())
        return;
    Testo_stato(QStringLiteral(" Selezione effetti in corso. Attendere ..."));
    SqlRowSet q;
    QString errore;
    if (!Leggi(q, errore)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL Documenti.\nFine Lavoro.\n\n") +
                         errore);
        Azzera_variabili();
        return;
    }
    if (q.recordCount() == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
        Azzera_variabili();
        return;
    }
    // The rows are copied out in full, so the query may end with this method.
    Mostra_righe(Righe_da_query(q));
}

// Copies the whole query into memory. An empty query makes first() false and gives an empty list.
std::vector<ui::RowsetModel::Row> Form_lista_effetti::Righe_da_query(SqlRowSet &q)
{
    std::vector<ui::RowsetModel::Row> righe;
    uint32_t n = 0;
    for (bool ok = q.first(); ok; ok = q.next()) {
        ui::RowsetModel::Row r;
        // A plain counter from 1 in query order; it is not a record number of a table.
        r.recno = ++n;
        // Values are pushed in the order of kColonne, with no names kept beside them. Skipping one
        // would shift the rest into the wrong columns.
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
    return righe;
}

// The flag is true for the list by due date and false for the others that come through here.
bool Form_lista_effetti::Leggi(SqlRowSet &righe, QString &errore)
{
    return Leggi_effetti(Intervalli(), m_tipo == Lista_effetti::per_scadenza, righe, errore);
}

// The order counts: the rows are replaced, the page is shown, the tree is rebuilt on the new rows,
// and then it is grouped by PERIODO and opened so that the bills are visible at once.
void Form_lista_effetti::Mostra_righe(std::vector<ui::RowsetModel::Row> righe)
{
    d->righe->setRows(std::move(righe));
    Mostra_risultato(dxTS_LISTA);
    if (d->gruppi) {
        d->gruppi->regroup({});
        DBG_EFF->groupBy({DBG_EFF->columnByName(QStringLiteral("DBG_EFFPERIODO"))});
        DBG_EFF->expandAll();
    }
    DBG_EFF->setFocus();
}

void Form_lista_effetti::Righe_stampa(const std::vector<ui::RowsetModel::Row> &righe, report::MemoryPipeline &p,
                                      const QStringList &campi) const
{
    // Looks the positions up once per field instead of once per row. SCADENZA gives 0, NUMERO 3
    // and MMCC_CLI 6.
    std::vector<int> colonne;
    for (const QString &c : campi)
        colonne.push_back(d->righe->columnIndex(c));
    for (const ui::RowsetModel::Row &r : righe) {
        std::vector<XValue> v;
        // A field without a column gives an empty text and is not left out, so a row keeps as many
        // values as there are names in campi.
        for (int c : colonne)
            v.push_back(c >= 0 ? valoreStampa(r.values[size_t(c)]) : XValue::text(QString()));
        p.addRow(std::move(v));
    }
}

// Prints the rows it is given, not necessarily those in the grid; this lets the total print by
// customer pass a query of its own. The lists by due date and by customer both end here.
bool Form_lista_effetti::Stampa_effetti(const std::vector<ui::RowsetModel::Row> &righe)
{
    report::Report &r = d->stampa;
    const Intervalli_effetti v = Intervalli();
    // The two headings state the due date and document ranges. The company table is then rewound
    // in record order so that its first record is the one printed.
    Imposta_elemento_report(r, QStringLiteral("LBS_INTE1"), Intestazione_scadenze(v), Elemento_label);
    Imposta_elemento_report(r, QStringLiteral("LBS_INTE2"), Intestazione_documenti(v), Elemento_label);
    QStringList campi;
    for (const Colonna_effetto &k : kColonne)
        campi << QString::fromLatin1(k.campo);
    report::MemoryPipeline p(QStringLiteral("PP_STAMPA"), campi);
    Righe_stampa(righe, p, campi);
    Tabella &ditta = d->archivi.ditta;
    ditta.Refresh();
    ditta.SetOrder(0);
    ditta.GoTop();
    auto pd = report::tablePipeline(QStringLiteral("PP_DITTA"), ditta, true);
    r.attach(&p);
    r.attach(pd.get());
    QString errore;
    const bool ok = r.print(&errore);
    // p and pd end with this method while the report lives on with the form, so both are detached
    // before returning, whether the print succeeded or not.
    r.detach(&p);
    r.detach(pd.get());
    if (!ok && !errore.isEmpty())
        Mostra_messaggio(errore);
    return ok;
}

bool Form_lista_effetti::TB_STAMPAClick()
{
    return Stampa();
}

TFM_EFXSCA::TFM_EFXSCA(QWidget *owner)
    : Form_lista_effetti(owner,
                         {.nome = QStringLiteral("FM_EFXSCA"),
                          .titolo = QStringLiteral(" Effetti - Distinta per scadenza"),
                          .esegui = QStringLiteral(" F10 - Visualizza"),
                          .pannelli = false,
                          .data_elaborazione = false},
                         Lista_effetti::per_scadenza)
{
    Campi_intervalli();
    Pulsante_designer("JvImageSquare1");
}

// Closing is finished here and not in Form_lista_effetti, so that the handler and any virtual call
// still find the complete object.
TFM_EFXSCA::~TFM_EFXSCA()
{
    finishClose();
}

// True when a template file is loaded. Until one is, a call tries both spellings again, so the
// designer button can pick up a file that was not there when the form was shown.
bool TFM_EFXSCA::Carica_modello()
{
    report::Report &r = d->stampa;
    return !r.templateFileName.isEmpty() || Carica_modello_report(r, QStringLiteral("Effetti per scadenza.RTM")) ||
           Carica_modello_report(r, QStringLiteral("Effetti per scadenza.rtm"));
}

bool TFM_EFXSCA::formShow()
{
    if (!Form_lista_effetti::formShow())
        return false;
    // The built-in layout keeps the print working without a file; the designer still asks
    // Carica_modello for a real one.
    if (!Carica_modello())
        d->stampa.loadFromXml(layoutEffettiScadenza());
    return true;
}

bool TFM_EFXSCA::Stampa()
{
    const bool ok = Stampa_effetti(d->righe->rows());
    // Leaves the groups open after printing, including those the operator had closed.
    DBG_EFF->expandAll();
    return ok;
}

TFM_EFPRES::TFM_EFPRES(QWidget *owner)
    : Form_lista_effetti(owner,
                         {.nome = QStringLiteral("FM_EFPRES"),
                          .titolo = QStringLiteral(" Distinta effetti presentati"),
                          .esegui = QStringLiteral(" F10 - Visualizza"),
                          .pannelli = false,
                          .etichetta_data = QStringLiteral("Data Elaborazione")},
                         Lista_effetti::presentati)
{
    Campi_intervalli();
    ED_NUM_CC = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_NUM_CC"), 15);
    BTR_BANCA = Pulsante_ricerca("BTR_BANCA", QStringLiteral("Ricerca la banca"), [this] { BTR_BANCAClick(); });
    LB_D_BANCA = Descrizione("LB_D_BANCA");
    Riga(QStringLiteral("N° Conto"), {ED_NUM_CC, BTR_BANCA, LB_D_BANCA});
    CB_TIPO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPO"));
    // The position is passed to the print as the kind of presentation, 0 for discount and 1 for
    // collection, so the order of the two entries must stay.
    CB_TIPO->addItems({QStringLiteral("per lo sconto"), QStringLiteral("per l'incasso")});
    Riga(QStringLiteral("Presentazione effetti per"), {CB_TIPO});
    Pulsante_designer("JvImageSquare7");
    // Replaces the starting field set by Campi_intervalli. This form keeps the processing date,
    // which the other two switch off in their settings.
    Primo_campo_da(ME_DATAELAB);
    Giro_da(ME_DATAINI);
}

TFM_EFPRES::~TFM_EFPRES()
{
    finishClose();
}

bool TFM_EFPRES::formShow()
{
    if (!Form_lista_effetti::formShow())
        return false;
    if (!Carica_modello_report(d->stampa, QStringLiteral("Effetti presentati.RTM")))
        d->stampa.loadFromXml(Layout_effetti_presentati());
    return true;
}

// With m_conto empty, an empty account field passes Controlla_selezione. The focus goes to the
// processing date last, after the base class has finished its own clearing.
void TFM_EFPRES::Azzera_variabili()
{
    Form_lista_effetti::Azzera_variabili();
    m_conto.clear();
    m_conto_record = 0;
    CB_TIPO->setCurrentIndex(0);
    ME_DATAELAB->setFocus();
}

// Callers pass 0 for no account. The texts and the record are copied as they come back, and
// m_conto is set together with the field so that Controlla_selezione finds them equal.
void TFM_EFPRES::Scegli_conto(uint32_t record)
{
    const Conto_banca c = Leggi_conto_banca(d->archivi.banche, record);
    ED_NUM_CC->setText(c.conto);
    LB_D_BANCA->setText(c.banca);
    m_conto = c.conto;
    m_conto_record = c.record;
}

// Reacts to a changed account number, and not while a result is on show. An account found is
// accepted without asking whether its data is complete, unlike in TFM_EFXDKT; an unknown one opens
// the list.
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
    // Leaving the list without a choice passes 0, which also drops the account chosen before.
    Scegli_conto(Apri_lista_banche(b, ED_NUM_CC->text()) ? b.RecNo() : 0);
    ED_NUM_CC->setFocus();
}

// The account is optional here: an empty field equals an empty m_conto and passes. What is refused
// is a text that differs from the account last resolved.
bool TFM_EFPRES::Controlla_selezione()
{
    if (ED_NUM_CC->text().trimmed().toUpper() != m_conto) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare il Conto in modo corretto."));
        ED_NUM_CC->setFocus();
        return false;
    }
    return true;
}

// Only reports whether a file is loaded, without trying to load one. The attempt is made in
// formShow, so the designer stays unavailable while the built-in layout is in use.
bool TFM_EFPRES::Carica_modello()
{
    return !d->stampa.templateFileName.isEmpty();
}

// Passes the presentation list's fields taken from the rows in the grid. Without an account
// m_conto_record is 0, and Stampa_effetti_presentati then takes the first bank.
bool TFM_EFPRES::Stampa()
{
    QStringList campi;
    for (const char *c : kCampi_effetti_presentati)
        campi << QString::fromLatin1(c);
    report::MemoryPipeline righe(QStringLiteral("PP_STAMPA"), campi);
    Righe_stampa(d->righe->rows(), righe, campi);
    return Stampa_effetti_presentati(d->stampa, righe, d->archivi.ditta, d->archivi.banche, m_conto_record,
                                     CB_TIPO->currentIndex(), ME_DATAELAB->dateText());
}

TFM_EFXCLI::TFM_EFXCLI(QWidget *owner)
    : Form_lista_effetti(owner,
                         {.nome = QStringLiteral("FM_EFXCLI"),
                          .titolo = QStringLiteral(" Effetti - Distinta per cliente"),
                          .esegui = QStringLiteral(" F10 - Visualizza"),
                          .pannelli = false,
                          .data_elaborazione = false},
                         Lista_effetti::per_cliente)
{
    CB_TIPOORD = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOORD"));
    CB_TIPOORD->addItems({QStringLiteral("per codice contabile"), QStringLiteral("per ragione sociale")});
    Riga(QStringLiteral("Tipo ordinamento"), {CB_TIPOORD});
    AE_DAMMCC = Numero("AE_DAMMCC", 4);
    AE_DASSSS = Numero("AE_DASSSS", 4);
    ED_DACLIENTE = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_DACLIENTE"), 30);
    BTR_DAMCSS = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_DAMCSS"));
    BTR_DAMCSS->setToolTip(QStringLiteral("Ricerca il codice contabile"));
    // The search button takes no focus, so clicking it does not move the operator out of the field
    // being filled in.
    BTR_DAMCSS->setFocusPolicy(Qt::NoFocus);
    Riga(QStringLiteral("Codice iniziale"), {AE_DAMMCC, AE_DASSSS, BTR_DAMCSS, ED_DACLIENTE});
    AE_AMMCC = Numero("AE_AMMCC", 4);
    AE_ASSSS = Numero("AE_ASSSS", 4);
    ED_ACLIENTE = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_ACLIENTE"), 30);
    BTR_AMCSS = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_AMCSS"));
    BTR_AMCSS->setToolTip(QStringLiteral("Ricerca il codice contabile"));
    BTR_AMCSS->setFocusPolicy(Qt::NoFocus);
    Riga(QStringLiteral("Codice finale"), {AE_AMMCC, AE_ASSSS, BTR_AMCSS, ED_ACLIENTE});
    // Works on the six fields through the pointers given here, so it must be created after them.
    // Leaving a field, the two search buttons and the change of order are all passed on to it.
    m_intervallo = std::make_unique<Intervallo_conti>(Campi_intervallo_conti{.da_mmcc = AE_DAMMCC,
                                                                             .da_ssss = AE_DASSSS,
                                                                             .da_nome = ED_DACLIENTE,
                                                                             .a_mmcc = AE_AMMCC,
                                                                             .a_ssss = AE_ASSSS,
                                                                             .a_nome = ED_ACLIENTE},
                                                      QStringLiteral("CLIENTI"), QStringLiteral("Clienti"));
    m_intervallo->Imposta_annullo_restituito(true);
    QObject::connect(BTR_DAMCSS, &QToolButton::clicked, this, [this] { BTR_DAMCSSClick(); });
    QObject::connect(BTR_AMCSS, &QToolButton::clicked, this, [this] { BTR_AMCSSClick(); });
    // Connected after the entries were added and m_intervallo was created. Adding entries to an
    // empty combo box selects the first one and emits this signal, which would have reached
    // Ordinamento too early.
    QObject::connect(CB_TIPOORD, &QComboBox::currentIndexChanged, this, [this](int) { Ordinamento(); });
    Campi_intervalli();
    Pulsante_designer("JvImageSquare26");
    TB_F5 = Comando("TB_F5", QStringLiteral(" F5"), QStringLiteral("Cliente precedente"));
    TB_F6 = Comando("TB_F6", QStringLiteral(" F6"), QStringLiteral("Cliente successivo"));
    // The frame's TB_STAMPA prints the shown customer (Stampa() below).
    TB_STAMPA->setText(QStringLiteral(" Stampa distinta"));
    TB_STAMPA->setToolTip(QStringLiteral("Stampa del cliente"));
    TB_STAMPATOT =
        Comando("TB_STAMPATOT", QStringLiteral(" Stampa totale"), QStringLiteral("Stampa di tutti i clienti"));
    QObject::connect(TB_F5, &QToolButton::clicked, this, [this] { Cliente_precedente(); });
    QObject::connect(TB_F6, &QToolButton::clicked, this, [this] { Cliente_successivo(); });
    QObject::connect(TB_STAMPATOT, &QToolButton::clicked, this, [this] { TB_STAMPATOTClick(); });
    LB_D_CLIENTE = Descrizione("LB_D_CLIENTE");
    // The label is moved from the data page to the top of the list page, above the grid. The cast
    // relies on Pagina having given that page a vertical layout.
    LB_D_CLIENTE->setParent(dxTS_LISTA);
    static_cast<QVBoxLayout *>(dxTS_LISTA->layout())->insertWidget(0, LB_D_CLIENTE);
    // Replaces the handler set by the base constructor, which is why F4 is handled again here.
    DBG_EFF->onKeyDown = [this](QKeyEvent *e) {
        switch (e->key()) {
        case Qt::Key_F4:
            Azzera_variabili();
            return true;
        case Qt::Key_F5:
            Cliente_precedente();
            return true;
        case Qt::Key_F6:
            Cliente_successivo();
            return true;
        default:
            return false;
        }
    };
    Primo_campo_da(CB_TIPOORD);
}

TFM_EFXCLI::~TFM_EFXCLI()
{
    finishClose();
}

// Also forgets the customers found, so F5 and F6 do nothing until the next selection. A valid
// choice of order is kept at this point; just a missing one becomes 0.
void TFM_EFXCLI::Azzera_variabili()
{
    Form_lista_effetti::Azzera_variabili();
    m_gruppi.clear();
    m_corrente = 0;
    if (CB_TIPOORD->currentIndex() < 0)
        CB_TIPOORD->setCurrentIndex(0);
    Ordinamento();
    CB_TIPOORD->setFocus();
}

// Tells the range whether it runs by code or by name, then has it reset through Tutti(). While the
// customer table is closed there is nothing to do, and it returns.
void TFM_EFXCLI::Ordinamento()
{
    if (!d->archivi.clienti.IsOpen())
        return;
    m_intervallo->Imposta_per_nome(CB_TIPOORD->currentIndex() == 1);
    m_intervallo->Tutti();
}

void TFM_EFXCLI::Uscita_campo(QWidget *w, bool cambiato)
{
    m_intervallo->Uscita(w, cambiato);
}

void TFM_EFXCLI::BTR_DAMCSSClick()
{
    m_intervallo->Lista(true);
}

void TFM_EFXCLI::BTR_AMCSSClick()
{
    m_intervallo->Lista(false);
}

// Takes the place of the base's path. One step gathers the customers with bills in the ranges into
// m_gruppi, then Mostra_cliente reads the bills of the first; the others are read when the
// operator moves to them.
void TFM_EFXCLI::Esegui()
{
    Testo_stato(QStringLiteral(" Selezione effetti in corso. Attendere ..."));
    Intervallo_clienti c;
    c.per_nome = CB_TIPOORD->currentIndex() == 1;
    c.da_mmcc = Stringa_in_intero(AE_DAMMCC->text());
    c.da_ssss = Stringa_in_intero(AE_DASSSS->text());
    c.a_mmcc = Stringa_in_intero(AE_AMMCC->text());
    c.a_ssss = Stringa_in_intero(AE_ASSSS->text());
    c.da_nome = ED_DACLIENTE->text();
    c.a_nome = ED_ACLIENTE->text();
    QString errore;
    int fase = 0;
    // On failure fase tells which step stopped, and its number opens the message.
    const bool ok = Scrivi_effetti_clienti(Intervalli(), c, m_gruppi, errore, fase);
    Testo_stato(QString());
    if (!ok) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\n%1 - Errore di apertura SQL Documenti.\nFine Lavoro.\n\n").arg(fase) +
            errore);
        Azzera_variabili();
        return;
    }
    if (m_gruppi.empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
        Azzera_variabili();
        return;
    }
    // The position is reset before the first display, since m_gruppi has just been replaced and an
    // old position could lie past its end.
    m_corrente = 0;
    Mostra_risultato(dxTS_LISTA);
    Mostra_cliente();
}

// m_corrente must lie within m_gruppi; the methods that move it wrap at both ends. With no
// customers the key is empty.
QString TFM_EFXCLI::Cliente_corrente() const
{
    return m_gruppi.empty() ? QString() : m_gruppi[size_t(m_corrente)];
}

void TFM_EFXCLI::Mostra_cliente()
{
    // Needed before the query, because an empty key is what TB_STAMPATOTClick passes to read every
    // customer.
    if (m_gruppi.empty())
        return;
    // A first label with the bare key. It is replaced once a row has been read, and remains if the
    // query returns none.
    LB_D_CLIENTE->setText(Cliente_corrente());
    Testo_stato(QStringLiteral(" Selezione dati in corso. Attendere ..."));
    SqlRowSet q;
    QString errore;
    const bool ok = Leggi_effetti_clienti_lavoro(Cliente_corrente(), q, errore);
    Testo_stato(QString());
    if (!ok) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nX - Errore di apertura SQL Documenti.\nFine Lavoro.\n\n") +
                         errore);
        Azzera_variabili();
        return;
    }
    std::vector<ui::RowsetModel::Row> righe = Righe_da_query(q);
    if (!righe.empty()) {
        // Both helpers read the first row by reference, so they must be used before righe is moved
        // into the model below.
        auto testo = [&](const char *campo) {
            return righe.front().values[size_t(d->righe->columnIndex(QString::fromLatin1(campo)))].toString().trimmed();
        };
        auto numero = [&](const char *campo) {
            return Numero_con_zeri(
                int64_t(righe.front().values[size_t(d->righe->columnIndex(QString::fromLatin1(campo)))].toDouble()), 4);
        };
        // The first line has the two codes and the name, the second the address; only the address
        // is turned to lower case. The customer's data is taken from the first bill.
        LB_D_CLIENTE->setText(numero("MMCC_CLI") + QStringLiteral(" / ") + numero("SSSS_CLI") + QStringLiteral("  ") +
                              testo("RAG_SOC") + QLatin1Char(' ') + testo("DE_AGG1") + QLatin1Char('\n') +
                              (testo("INDIRIZZO") + QLatin1Char(' ') + testo("CAP") + QLatin1Char(' ') +
                               testo("LOCALITA") + QLatin1Char(' ') + testo("PROVINCIA"))
                                  .toLower());
    }
    d->righe->setRows(std::move(righe));
    DBG_EFF->setFocus();
}

void TFM_EFXCLI::Cliente_precedente()
{
    if (m_gruppi.empty())
        return;
    // Wraps around: with 3 customers, going back from position 0 leads to 2. The bills are read
    // again at every move.
    m_corrente = m_corrente == 0 ? int(m_gruppi.size()) - 1 : m_corrente - 1;
    Mostra_cliente();
}

void TFM_EFXCLI::Cliente_successivo()
{
    if (m_gruppi.empty())
        return;
    // With 3 customers, going on from position 2 leads back to 0.
    m_corrente = m_corrente + 1 >= int(m_gruppi.size()) ? 0 : m_corrente + 1;
    Mostra_cliente();
}

bool TFM_EFXCLI::Carica_modello()
{
    report::Report &r = d->stampa;
    return !r.templateFileName.isEmpty() || Carica_modello_report(r, QStringLiteral("Effetti per Cliente.RTM")) ||
           Carica_modello_report(r, QStringLiteral("Effetti per Cliente.rtm"));
}

bool TFM_EFXCLI::formShow()
{
    if (!Form_lista_effetti::formShow())
        return false;
    if (!Carica_modello())
        d->stampa.loadFromXml(layoutEffettiCliente());
    return true;
}

bool TFM_EFXCLI::Stampa_righe(const std::vector<ui::RowsetModel::Row> &righe)
{
    return Stampa_effetti(righe);
}

// Prints the rows in the grid, which are those of the customer on show.
bool TFM_EFXCLI::TB_STAMPACLIClick()
{
    return Stampa_righe(d->righe->rows());
}

// Prints the bills of all the customers in one run, straight from a query and without putting them
// in the grid. The built-in layout splits them again by GRUPPO, with a sum for each customer.
bool TFM_EFXCLI::TB_STAMPATOTClick()
{
    Testo_stato(QStringLiteral(" Selezione dati per stampa Totale in corso. Attendere ..."));
    SqlRowSet q;
    QString errore;
    if (!Leggi_effetti_clienti_lavoro({}, q, errore)) {
        Testo_stato(QString());
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nS - Errore di apertura SQL Documenti.\nFine Lavoro.\n\n") +
                         errore);
        Azzera_variabili();
        return false;
    }
    const bool ok = Stampa_righe(Righe_da_query(q));
    Testo_stato(QString());
    // Reads the current customer again, so the list and its label are fresh after the print; the
    // position among the customers does not change.
    Mostra_cliente();
    return ok;
}

} // namespace vorn
