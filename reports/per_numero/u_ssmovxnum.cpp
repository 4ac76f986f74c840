/*
 * Lists one year's stock movements together with invoices, transport documents and fiscal receipts
 * in a single grid, with the lines of the current row below, and sends the result to print or to
 * the blackboard. Istruzione turns the selection page into up to four SELECT branches joined by
 * UNION ALL; the hidden TIPO_M column (M, F, D or I) then tells the later steps which lines table
 * a row belongs to. Detail, print and export find the lines by number and date, plus the causal
 * for everything but movements. They share the tables in m_t, so a scope set on a lines table has
 * to be cleared after use. formShow must succeed before the other steps run.
 */
#include "reports/per_numero/u_ssmovxnum.h"

#include "selezioni/griglia_causali.h"
#include "selezioni/lista_selezione.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/anagrafiche/lavagna.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/avanzamento_barra.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/report/report_rule.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/expr.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/message_flags.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

namespace vorn {

TFM_SSMOVXNUM *FM_SSMOVXNUM = nullptr;

namespace {

// The kinds of each branch and of each document group.
const QString kMovimenti = QStringLiteral("MCSVJ");
// These strings decide which table a causal's documents are read from, not how the check boxes
// group them. K and L have boxes of their own in the constructor but are still read from FATTURE,
// just as V and J are read from MOVMAG.
const QString kFatture = QStringLiteral("FARDHKNL");
const QString kDdt = QStringLiteral("B");
const QString kRicevute = QStringLiteral("I");

// Each name is at once a field of the header tables, a column of the query and a column of the
// grid. The union matches columns by position, so all branches build their totals from this one
// array.
const char *const kTotali_movimenti[] = {"TGEN", "TIMP", "TIVA", "TMER", "TSCO", "TNET", "TSPE"};

// The fields of a printed line: the texts, then the numbers (a field the
// lines table lacks prints blank).
const char *const kCampi_righe[] = {"TIPO", "ARTICOLO", "DESC",    "TELAIO",  "UM",      "IVA",        "GARANZIA",
                                    "QTA",  "PREZZO",   "IMPORTO", "SCONTO1", "SCONTO2", "SCONTOLIST", "ORDINE"};
// The first seven names, TIPO to GARANZIA, are texts and the rest, from QTA on, are numbers. A
// text field added to the array must go before QTA and raise this count, or it would be read as a
// number.
constexpr size_t kTesti_righe = 7;

// The customer-or-supplier source of the print: the record the row names in
// CLIENTI or in FORNITOR, or blank.
class Pipeline_conto : public report::Pipeline
{
public:
    // Both inner pipelines carry the name PP_CLIENTI, so a layout field bound to that name works
    // whichever table is active. The wrapper starts disabled, with no table chosen.
    Pipeline_conto(Tabella &clienti, Tabella &fornitori)
        : report::Pipeline(QStringLiteral("PP_CLIENTI")),
          m_clienti(report::tablePipeline(QStringLiteral("PP_CLIENTI"), clienti, true)),
          m_fornitori(report::tablePipeline(QStringLiteral("PP_CLIENTI"), fornitori, true)), m_tab_clienti(&clienti)
    {
        enabled = false;
    }
    // Must be called for each printed row before its account is read. Null means that no account
    // was found; a table other than the customers' one is taken as the suppliers'.
    void Scegli(Tabella *t)
    {
        m_attiva = !t ? nullptr : t == m_tab_clienti ? m_clienti.get() : m_fornitori.get();
        enabled = m_attiva != nullptr;
    }
    bool first() override { return m_attiva && m_attiva->first(); }
    bool next() override { return m_attiva && m_attiva->next(); }
    // With no table chosen the source is already at its end and its values are blank, so a row
    // without an account does not print the previous row's one.
    bool eof() const override { return !m_attiva || m_attiva->eof(); }
    XValue value(const QString &campo) const override { return m_attiva ? m_attiva->value(campo) : XValue(); }
    // The names come from the customers' table even while a supplier is active, so a layout field
    // has to exist in both tables to print for both.
    QStringList fieldNames() const override { return m_clienti->fieldNames(); }

private:
    std::unique_ptr<report::Pipeline> m_clienti, m_fornitori;
    Tabella *m_tab_clienti;
    // Borrowed from one of the two owned pipelines above, never deleted here.
    report::Pipeline *m_attiva = nullptr;
};

} // namespace

// The tables of the form, held behind one pointer and shared by the lists, the detail, the print
// and the export. Moving the position, order or scope of one of them is seen by all of these.
struct TFM_SSMOVXNUM::Tabelle
{
    Tabella articoli{QStringLiteral("ARTICOLI")}, bolle{QStringLiteral("BOLLE")}, bolmov{QStringLiteral("BOLMOV")},
        causamag{QStringLiteral("CAUSAMAG")}, clienti{QStringLiteral("CLIENTI")}, condpag{QStringLiteral("CONDPAG")},
        fatmov{QStringLiteral("FATMOV")}, fatture{QStringLiteral("FATTURE")}, fornitor{QStringLiteral("FORNITOR")},
        movdet{QStringLiteral("MOVDET")}, movmag{QStringLiteral("MOVMAG")}, ricevute{QStringLiteral("RICEVUTE")},
        ricmov{QStringLiteral("RICMOV")};
    // The work table of the blackboard export. It belongs to no year, so Tabelle_anno leaves it
    // out; formShow creates it and TB_LAVAGNAClick opens, empties and closes it.
    Tabella movlav{QStringLiteral("_MOVLAV")};
};

// The base receives the texts, files and kinds that set this list apart, then the body adds the
// fields from top to bottom. m_t is built in the initialiser list because the body already hands
// its customer and supplier tables to the fields. The grids come after the fields.
TFM_SSMOVXNUM::TFM_SSMOVXNUM(QWidget *owner)
    : Lista_numero(
          owner,
          {.nome = QStringLiteral("FM_SSMOVXNUM"),
           .titolo = QStringLiteral(" Movimenti - Lista per Numero"),
           .esegui = QStringLiteral(" F10 - Conferma")},
          {.modello = QStringLiteral("Movimenti - Lista per numero.RTM"),
           .attesa = QStringLiteral(" Selezione Movimenti in corso ..."),
           .vuoto = QStringLiteral("ATTENZIONE ! Movimenti inesistenti con le selezioni impostate."),
           .errore_sql = QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL Documenti.\nFine Lavoro.\n\n"),
           .titolo_excel = QStringLiteral("Lista Movimenti"),
           .margini = true,
           .interno = &TFM_SSMOVXNUM::Layout_interno,
           .designer_interno = true},
          {.genere = Genere::Pagine,
           .pagina = QStringLiteral("Lista Movimenti"),
           .raggruppa = QStringLiteral("i Movimenti")},
          {.file_anno = {QStringLiteral("MOVMAG.DBF"), QStringLiteral("FORNITOR.DBF"), QStringLiteral("CLIENTI.DBF"),
                         QStringLiteral("MOVDET.DBF"), QStringLiteral("CONDPAG.DBF"), QStringLiteral("CAUSAMAG.DBF"),
                         QStringLiteral("FATMOV.DBF"), QStringLiteral("FATTURE.DBF"), QStringLiteral("BOLMOV.DBF"),
                         QStringLiteral("BOLLE.DBF"), QStringLiteral("RICMOV.DBF"), QStringLiteral("RICEVUTE.DBF"),
                         QStringLiteral("ARTICOLI.DBF")},
           .oggetto = QStringLiteral("documenti"),
           .oggetto_anni = QStringLiteral("movimenti"),
           .tipi_causali = kMovimenti + kFatture + kDdt + kRicevute,
           .file_causali = QStringLiteral("_CAUXMSX.DBF"),
           .file_pagamenti = QStringLiteral("_PAGXMSX.DBF"),
           .banda = QStringLiteral(" Movimenti - Anno "),
           .anno_vuoto = QStringLiteral("Nell'anno selezionato non esistono Movimenti."),
           .selezione = QStringLiteral(" Selezione Movimenti "),
           .attesa_anno = true,
           .colonne_causali = {QStringLiteral("sel."), QStringLiteral("n."), QStringLiteral("descrizione")},
           .documento = Lista_documenti::Movimenti,
           .nome_documenti = QStringLiteral("Documenti")}),
      m_t(std::make_unique<Tabelle>())
{
    Liste_conti_per_nome(true);
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma"));
    TB_PRINT->setText(QStringLiteral(" Stampa"));
    TB_EXCEL->setToolTip(QStringLiteral("Esporta i dati in Excel"));
    TB_LAVAGNA =
        Comando("TB_LAVAGNA", QStringLiteral(" Esporta in lavagna"), QStringLiteral("Esporta i dati in lavagna"));
    QObject::connect(TB_LAVAGNA, &QToolButton::clicked, this, [this] { TB_LAVAGNAClick(); });
    Riga(QStringLiteral("ANNO"), {CBX_ANNO, Image4});
    Campi_intervalli(QStringLiteral("Numero iniziale"), QStringLiteral("Numero finale"));
    AE_DOCUMENTO = Numero("AE_DOCUMENTO", 6);
    Riga(QStringLiteral("N° Documento"), {AE_DOCUMENTO});
    AE_FATTURA = Numero("AE_FATTURA", 6);
    Riga(QStringLiteral("N° Altro riferimento"), {AE_FATTURA});
    CB_DEPOSITO = Combo("CB_DEPOSITO", {});
    Riga(QStringLiteral("Deposito"), {CB_DEPOSITO});
    Campi_cliente(&m_t->clienti);
    ED_CFIDELITY = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_CFIDELITY"), 15);
    Riga(QStringLiteral("Fidelity card"), {ED_CFIDELITY});
    Campi_fornitore(&m_t->fornitor);
    Campo_persona();
    Campo_commessa();

    auto *gruppo = new QGroupBox(QStringLiteral("Gruppo Documenti"), dxTS_DATI);
    auto *griglia = new QGridLayout(gruppo);
    // Seven boxes share the kinds of the four branches, with no letter in two boxes. Ticking one
    // box therefore cannot change the causals of another. Taken together the letters must equal
    // tipi_causali, or some causals could not be reached through a box.
    const struct
    {
        QCheckBox *TFM_SSMOVXNUM::*membro;
        const char *nome, *testo, *tipi;
    } caselle[] = {{&TFM_SSMOVXNUM::CC_M, "CC_M", "Movimenti", "MCS"},
                   {&TFM_SSMOVXNUM::CC_F, "CC_F", "Fatture e Note Credito", "FARDHN"},
                   {&TFM_SSMOVXNUM::CC_V, "CC_V", "Vendite al dettaglio", "VJ"},
                   {&TFM_SSMOVXNUM::CC_L, "CC_L", "Fatture proforma", "L"},
                   {&TFM_SSMOVXNUM::CC_K, "CC_K", "Autofatture", "K"},
                   {&TFM_SSMOVXNUM::CC_D, "CC_D", "DDT", "B"},
                   {&TFM_SSMOVXNUM::CC_I, "CC_I", "Ricevute Fiscali", "I"}};
    int n = 0;
    for (const auto &c : caselle) {
        auto *box = new ui::CheckBox(QString::fromUtf8(c.testo), gruppo, QString::fromLatin1(c.nome));
        // The kinds travel with the box as a property; CC_Click and Dopo_carica_causali read them
        // from there and need no second table.
        box->setProperty("tipi", QString::fromLatin1(c.tipi));
        this->*c.membro = box;
        // Two boxes per row: the fourth one, with n equal to 3, lands in row 1, column 1.
        griglia->addWidget(box, n / 2, n % 2);
        ++n;
        // The signal is clicked, which Qt emits for a user's click but not for setChecked. Code
        // that sets the boxes must therefore update the causals itself, as Azzera_variabili does.
        QObject::connect(box, &QCheckBox::clicked, this, [this, box] { CC_Click(box); });
    }
    Riga(QString(), {gruppo});
    Campi_lista({QStringLiteral("Numero e Data"), QStringLiteral("Data e Numero"),
                 QStringLiteral("Cliente-Fornitore, Numero e Data"), QStringLiteral("Commessa, Numero e Data"),
                 QStringLiteral("Causale, Numero e Data"), QStringLiteral("Personale, Numero e Data")});

    const QString g = QStringLiteral("DBG_LIS");
    auto col = [&g](const char *campo, const char *titolo, int banda, char tipo, int larghezza,
                    const char *picture = "") {
        return Colonna_lista(g, campo, QString::fromUtf8(titolo), banda, tipo, larghezza, QString::fromLatin1(picture));
    };
    // Discounts, quantities and prices drop their trailing zero decimals.
    auto col_zeri = [&g](const char *campo, const char *titolo, int banda, int larghezza, const char *picture) {
        return Colonna_senza_zeri(g, campo, QString::fromUtf8(titolo), banda, larghezza, QString::fromLatin1(picture));
    };
    // The third argument of each column is the index of its band in the list of bands below, 0 to
    // 14. Inserting a band in the middle means renumbering the columns after it. The field names
    // must match the column names produced by Istruzione.
    std::vector<ui::GridColumn> lis{col("N_REGISTRA", "numero", 0, 'N', 60, "@ZE 999999"),
                                    col("DATA_REG", "data", 0, 'D', 80),
                                    col("CAUSALE", "cod.", 1, 'N', 40, "@ZE 999"),
                                    col("DESCCAUSALE", "descrizione", 1, 'C', 180),
                                    col("TIPO", "tipo", 1, 'C', 35),
                                    col("MMCC", "mc", 2, 'N', 40, "@ZE 9999"),
                                    col("SSSS", "ss", 2, 'N', 40, "@ZE 9999"),
                                    col("RAG_SOC", "ragione sociale", 2, 'C', 220),
                                    col("N_DOCUMENT", "numero", 3, 'N', 60, "@ZE 999999"),
                                    col("DATA_DOC", "data", 3, 'D', 80),
                                    col("NUMFAT", "numero", 4, 'N', 60, "@ZE 999999"),
                                    col("DATFAT", "data", 4, 'D', 80),
                                    col("TGEN", "documento", 5, 'N', 100, "@ZE 9.999.999.999,99"),
                                    col("TIMP", "imponibile", 5, 'N', 100, "@ZE 9.999.999.999,99"),
                                    col("TIVA", "IVA", 5, 'N', 90, "@ZE 9.999.999.999,99"),
                                    col("PAGAMENTO", "cod.", 6, 'N', 40, "@ZE 999"),
                                    col("DESCPAG", "descrizione", 6, 'C', 160),
                                    col_zeri("SCONTO1", "1", 7, 45, "@ZE 99,99"),
                                    col_zeri("SCONTO2", "2", 7, 45, "@ZE 99,99"),
                                    col_zeri("SCONTOPAG", "pag.", 7, 45, "@ZE 99,99"),
                                    col("TMER", "merci", 8, 'N', 100, "@ZE 9.999.999.999,99"),
                                    col("TSCO", "sconto", 8, 'N', 90, "@ZE 9.999.999.999,99"),
                                    col("TNET", "netto", 8, 'N', 100, "@ZE 9.999.999.999,99"),
                                    col("TSPE", "spese / altro", 8, 'N', 90, "@ZE 9.999.999.999,99"),
                                    col("TIPOPAGCAS", "codice", 9, 'C', 45),
                                    col("DTIPOPAGCAS", "descrizione", 9, 'C', 160),
                                    col("COMMESSA", "numero", 10, 'N', 70, "@ZE 9999999"),
                                    col("N_LAVOFFIC", "numero", 11, 'N', 60, "@ZE 999999"),
                                    col("DEP_ESCE", "uscita", 12, 'N', 45, "@ZE 99"),
                                    col("DEP_ENTRA", "entrata", 12, 'N', 45, "@ZE 99"),
                                    col("CODPER", "cod.", 13, 'N', 50, "@ZE 999999"),
                                    col("PERSONALE", "nominativo", 13, 'C', 140),
                                    col("CFIDELITY", "card", 14, 'C', 110),
                                    col("SELARTICO", "SELARTICO", 14, 'C', 10),
                                    col("TIPO_M", "TIPO_M", 14, 'C', 10),
                                    col("ROWID", "rowid", 14, 'C', 10)};
    // The count sits on the first column, both in the footer and in each group, and so gives the
    // number of documents.
    lis[0].footerSummary = ui::Summary::Count;
    lis[0].groupSummary = ui::Summary::Count;
    // No grouping on these.
    static const QStringList kNonRaggruppabili{
        QStringLiteral("N_REGISTRA"), QStringLiteral("MMCC"),      QStringLiteral("SSSS"),
        QStringLiteral("N_DOCUMENT"), QStringLiteral("DATA_DOC"),  QStringLiteral("NUMFAT"),
        QStringLiteral("DATFAT"),     QStringLiteral("PAGAMENTO"), QStringLiteral("SCONTO1"),
        QStringLiteral("SCONTO2"),    QStringLiteral("SCONTOPAG"), QStringLiteral("TIPOPAGCAS"),
        QStringLiteral("N_LAVOFFIC"), QStringLiteral("CODPER"),    QStringLiteral("CFIDELITY")};
    for (ui::GridColumn &c : lis) {
        const QString f = c.field;
        c.canGroup = !kNonRaggruppabili.contains(f);
        // The totals' sums read 0,00 when zero.
        for (const char *t : kTotali_movimenti)
            if (f == QLatin1String(t)) {
                // The seven totals get a footer sum and cannot be grouped on. The sums mix the
                // kinds of document, which is why Istruzione already returns credit notes and J
                // movements with a negative sign.
                Piede_somma_con_zero(c);
                c.canGroup = false;
            }
        if (f == u"TGEN")
            Colori_totale(c);
        // Hidden but needed: TIPO_M is read back from the grid row by Righe_riga, Righe_dettaglio
        // and Consegnabile. Removing the column would leave them unable to choose a lines table.
        if (f == u"SELARTICO" || f == u"TIPO_M" || f == u"ROWID")
            c.visible = false;
    }
    std::vector<ui::GridBand> bande{{QStringLiteral("Movimento")},
                                    {QStringLiteral("Causale")},
                                    {QStringLiteral("Cliente o Fornitore")},
                                    {QStringLiteral("Documento")},
                                    {QStringLiteral("Altro riferimento")},
                                    {QStringLiteral("Totali")},
                                    {QStringLiteral("Tipo di pagamento")},
                                    {QStringLiteral("% SCONTI")},
                                    {QStringLiteral("Altri Totali")},
                                    {QStringLiteral("Pagamento per cassa")},
                                    {QStringLiteral("Commessa")},
                                    {QStringLiteral("Scheda Officina")},
                                    {QStringLiteral("DEPOSITO")},
                                    {QStringLiteral("Personale")},
                                    {QStringLiteral("Fidelity")}};
    const QString d = QStringLiteral("DBG_DET");
    auto riga = [&d](const char *campo, const char *titolo, int banda, char tipo, int larghezza,
                     const char *picture = "") {
        return Colonna_lista(d, campo, QString::fromUtf8(titolo), banda, tipo, larghezza, QString::fromLatin1(picture));
    };
    auto riga_zeri = [&d](const char *campo, const char *titolo, int banda, int larghezza, const char *picture) {
        return Colonna_senza_zeri(d, campo, QString::fromUtf8(titolo), banda, larghezza, QString::fromLatin1(picture));
    };
    // One set of columns serves four different lines tables. Where the field has another name or
    // is absent for a kind, Righe_dettaglio supplies the substitute; IMPORTONET, for instance, is
    // read from IMPXFAT for invoices and from IMPNETTO for transport documents.
    std::vector<ui::GridColumn> det{riga("TIPO", "T", 0, 'C', 25),
                                    riga("ARTICOLO", "articolo", 0, 'C', 140),
                                    riga("DESC", "descrizione", 1, 'C', 260),
                                    riga("TELAIO", "telaio", 1, 'C', 150),
                                    riga("UM", "um", 1, 'C', 35),
                                    riga("IVA", "Iva", 1, 'C', 35),
                                    riga_zeri("QTA", "qtà", 1, 80, "@ZE 99.999.999,999"),
                                    riga_zeri("PREZZO", "prezzo", 1, 90, "@ZE 99.999.999,9999"),
                                    riga("IMPORTO", "importo", 1, 'C', 110),
                                    riga("GARANZIA", "garanzia", 1, 'C', 60),
                                    riga_zeri("SCONTO1", "1", 2, 45, "@ZE 99,99"),
                                    riga_zeri("SCONTO2", "2", 2, 45, "@ZE 99,99"),
                                    riga_zeri("SCONTOLIST", "listino", 2, 50, "@ZE 99,99"),
                                    riga("ORDINE", "numero", 3, 'N', 60, "@ZE 999999"),
                                    riga("DATAORD", "data", 3, 'D', 80),
                                    riga("MMCC_MERCI", "MMCC", 4, 'N', 45, "@ZE 9999"),
                                    riga("SSSS_MERCI", "SSSS", 4, 'N', 45, "@ZE 9999"),
                                    riga("NOTE", "note", 5, 'C', 160),
                                    riga("IMPORTONET", "netto sconti", 6, 'N', 100, "@ZE 9.999.999.999,99"),
                                    riga("NLOTTO", "numero", 7, 'C', 100)};
    Imposta_griglie(
        std::make_unique<Lista_selezione>(Pagina_griglie(), g, std::move(lis), std::move(bande)),
        std::make_unique<Lista_selezione>(Pagina_griglie(), d, std::move(det),
                                          std::vector<ui::GridBand>{{QStringLiteral("Codici di Magazzino"), true},
                                                                    {QStringLiteral(" Dettaglio Movimento")},
                                                                    {QStringLiteral("% Sconti")},
                                                                    {QStringLiteral("Ordine")},
                                                                    {QStringLiteral("Codice Merci")},
                                                                    {QString()},
                                                                    {QStringLiteral("Importo al")},
                                                                    {QStringLiteral("LOTTO")}}));
    // Hidden until an export to the blackboard shows it. It is added under the grids when the page
    // has a vertical layout.
    ProgressBar = new QProgressBar(Pagina_griglie());
    ProgressBar->setObjectName(QStringLiteral("ProgressBar"));
    ProgressBar->setVisible(false);
    if (auto *v = qobject_cast<QVBoxLayout *>(Pagina_griglie()->layout()))
        v->addWidget(ProgressBar);
    resize(1000, 700);
}

TFM_SSMOVXNUM::~TFM_SSMOVXNUM()
{
    // Only the form the global pointer refers to resets it; destroying a second instance leaves
    // the pointer to the first one valid.
    if (FM_SSMOVXNUM == this)
        FM_SSMOVXNUM = nullptr;
}

// These thirteen tables correspond to the thirteen names of file_anno in the constructor. A table
// added to the struct for yearly data has to be entered in both places.
std::vector<Tabella *> TFM_SSMOVXNUM::Tabelle_anno()
{
    Tabelle &t = *m_t;
    return {&t.articoli, &t.bolle,    &t.bolmov, &t.causamag, &t.clienti,  &t.condpag, &t.fatmov,
            &t.fatture,  &t.fornitor, &t.movdet, &t.movmag,   &t.ricevute, &t.ricmov};
}

Tabella &TFM_SSMOVXNUM::Causamag()
{
    return m_t->causamag;
}

Tabella *TFM_SSMOVXNUM::Condpag()
{
    return &m_t->condpag;
}

Tabella &TFM_SSMOVXNUM::Testate()
{
    return m_t->movmag;
}

// Opens the archives first, because the blackboard's work table copies its structure from MOVDET.
// A failure at any step returns false before the page is prepared.
bool TFM_SSMOVXNUM::formShow()
{
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&Ditta()}, {}, catalogo, true) || !Apertura())
        return false;
    // The blackboard's lines: MOVDET's fields and the tick.
    if (!Crea_tabella_lavoro_punta(m_t->movdet, m_t->movlav,
                                   {.cartella = Sessione_corrente().Area_comune_2,
                                    .file = QStringLiteral("_MOVLAV.DBF"),
                                    .nomi = {QStringLiteral("SELEZIONA")},
                                    .tipi = {'N'},
                                    .larghezze = {1},
                                    .decimali = {0}}))
        return false;
    // The deposits are loaded before the clearing, which selects the first entry only if the combo
    // has some.
    Carica_depositi(CB_DEPOSITO);
    Azzera_variabili();
    return true;
}

void TFM_SSMOVXNUM::Esegui()
{
    Lista_numero::Esegui();
    // The blackboard command follows the result page and is updated after the base has run. It
    // also needs an enabled grid, the same test TB_LAVAGNAClick makes again.
    Mostra_comando(TB_LAVAGNA, Risultato() && Lista()->griglia->isEnabled());
}

// Reads the key parts from the grid row by column name, so the order of the columns can change
// freely. The work is done by the overload below, which the print calls with values from the row
// set.
Tabella *TFM_SSMOVXNUM::Righe_riga(const ui::RowsetModel::Row &riga)
{
    auto v = [&](const char *c) { return riga.values[size_t(Lista()->Colonna(QString::fromLatin1(c)))]; };
    return Righe_riga(v("TIPO_M").toString(), v("N_REGISTRA").toInt(), v("DATA_REG").toDate(), v("CAUSALE").toInt());
}

// Picks the lines table by TIPO_M, limits it to one document and leaves it on the first line. An
// unknown kind gives null; a document without lines gives a table already at its end. The caller
// walks it with Skip and must clear the scope afterwards.
Tabella *TFM_SSMOVXNUM::Righe_riga(const QString &tipo, int numero, const QDate &data, int causale)
{
    // The number in six places followed by the date as eight digits: 5 March 2024 adds 20240305,
    // for a key of fourteen characters.
    QString chiave = Numero_con_spazi(numero, 6) + data.toString(QStringLiteral("yyyyMMdd"));
    Tabella *t = nullptr;
    if (tipo == u"M")
        t = &m_t->movdet;
    else if (tipo == u"F")
        t = &m_t->fatmov;
    else if (tipo == u"D")
        t = &m_t->bolmov;
    else if (tipo == u"I")
        t = &m_t->ricmov;
    if (!t)
        return nullptr;
    // Invoices, transport documents and receipts add the causal in three places, for a key of
    // seventeen characters. For movements, number and date are enough, so the causal is left off.
    if (tipo != u"M")
        chiave += Numero_con_spazi(causale, 3);
    // The scope of the previous document goes first, then the order is set, and only then the new
    // scope, whose key is meaningful in order 1 alone. GoTop moves to the first record inside it.
    t->ClearScope();
    t->Refresh();
    t->SetOrder(1);
    t->SetScope(chiave, chiave);
    t->GoTop();
    return t;
}

// Builds the extra sources of the printout: account, article and lines. The callback on each list
// row refills the lines and picks the account; the callback on each line then finds its article.
// The raw pointers kept by the callbacks stay valid while the vector is moved, because the
// pipelines themselves do not move, but the form and the returned vector must outlive the print.
std::vector<std::unique_ptr<report::Pipeline>> TFM_SSMOVXNUM::Pipeline_stampa(report::Pipeline &righe)
{
    std::vector<std::unique_ptr<report::Pipeline>> p;
    // The lines are printed only if the detail is open in the list, so paper and screen show the
    // same depth.
    for (report::Element *e : Report().elements(QStringLiteral("PSR_DETTAGLIO"), report::ElementKind::Subreport))
        e->expanded = Dettaglio_aperto();
    // Order 1 is set once here because the callbacks below look records up with Seek and do not
    // set the order themselves.
    for (Tabella *t : {&m_t->clienti, &m_t->fornitor, &m_t->articoli}) {
        t->Refresh();
        t->SetOrder(1);
    }
    p.push_back(std::make_unique<Pipeline_conto>(m_t->clienti, m_t->fornitor));
    auto *conto = static_cast<Pipeline_conto *>(p.back().get());
    p.push_back(report::tablePipeline(QStringLiteral("PP_ARTICOLI"), m_t->articoli, true));
    report::Pipeline *articolo = p.back().get();
    QStringList campi;
    for (const char *c : kCampi_righe)
        campi << QString::fromLatin1(c);
    // The lines are copied into memory rather than read from a table pipeline, since each row may
    // take them from a different table.
    p.push_back(std::make_unique<report::MemoryPipeline>(QStringLiteral("PP_MOVDET"), campi));
    auto *linee = static_cast<report::MemoryPipeline *>(p.back().get());
    // The article of each line, as the line is printed.
    linee->traversal = [this, articolo, linee](report::Pipeline &) {
        const QString codice = report::valueText(linee->value(QStringLiteral("ARTICOLO"))).toUpper();
        // An article is looked up only for lines of type A with a code. The code is padded to 20
        // characters for the search and then compared with the record found, so a mere partial
        // match does not count. When a test fails the article source is disabled and its fields
        // are blank.
        articolo->enabled = report::valueText(linee->value(QStringLiteral("TIPO"))).toUpper() == u"A" &&
                            !codice.isEmpty() && m_t->articoli.Seek(codice.leftJustified(20)) &&
                            m_t->articoli.GetTrimString("CODICE").toUpper() == codice;
    };
    righe.traversal = [this, linee, conto](report::Pipeline &) {
        // Cleared before anything else, so a row whose kind has no lines table prints none instead
        // of repeating those of the row before.
        linee->clear();
        const SqlRowSet &r = Righe();
        // The customer or the supplier of the row, by its SCELTACF.
        const QString scelta = r.getString("SCELTACF").trimmed().toUpper();
        // A SCELTACF other than C or F names no table, and the account stays blank.
        Tabella *conti = scelta == u"C" ? &m_t->clienti : scelta == u"F" ? &m_t->fornitor : nullptr;
        const int mmcc = int(r.getInteger("MMCC")), ssss = int(r.getInteger("SSSS"));
        // The codes are compared again after Seek, so a record that only lies near the key is not
        // printed as the account. The tests run from left to right and stop at a missing or closed
        // table.
        conto->Scegli(conti && conti->IsOpen() && conti->Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) &&
                              conti->GetInteger("MMCC") == mmcc && conti->GetInteger("SSSS") == ssss
                          ? conti
                          : nullptr);
        Tabella *t = Righe_riga(r.getString("TIPO_M").trimmed(), int(r.getInteger("N_REGISTRA")), r.getDate("DATA_REG"),
                                int(r.getInteger("CAUSALE")));
        if (!t)
            return;
        // The field positions are looked up once per document instead of once per line; 0 marks a
        // field this table does not have.
        std::vector<int> campo;
        for (const char *c : kCampi_righe)
            campo.push_back(t->FieldNum(c));
        for (; !t->Eof(); t->Skip(1)) {
            std::vector<XValue> v;
            for (size_t i = 0; i < campo.size(); ++i) {
                const char *nome = kCampi_righe[i];
                const bool testo = i < kTesti_righe;
                // A missing text becomes an empty string and a missing number 0, which the layout
                // prints as blank. This lets tables with different fields share one layout.
                if (!campo[i])
                    v.push_back(testo ? XValue::text(QString()) : XValue::number(0));
                else
                    v.push_back(testo ? XValue::text(t->GetTrimString(nome)) : XValue::number(t->GetDouble(nome)));
            }
            linee->addRow(std::move(v));
        }
        // The detail grid uses the same tables, so the scope must not stay on the last printed
        // document.
        t->ClearScope();
    };
    return p;
}

// Takes the base's labels and replaces the text of two of them: the first line gives range, job,
// person, deposit and order, the second customer, supplier and document numbers. Only selections
// that are in use are mentioned.
std::vector<std::pair<QString, QString>> TFM_SSMOVXNUM::Etichette() const
{
    std::vector<std::pair<QString, QString>> e = Lista_numero::Etichette();
    // A field that does not exist counts as 0, the same as an empty one, and so adds nothing to
    // the text.
    const auto numero = [](const QLineEdit *c) { return c ? Stringa_in_intero(c->text()) : 0; };
    QString uno = Testo_periodo_numeri();
    if (numero(AE_COMMESSA) > 0)
        uno += QStringLiteral("Commessa : ") + AE_COMMESSA->text().trimmed() + QLatin1Char('/') +
               (LB_D_COMME ? LB_D_COMME->text().trimmed() : QString()) + QStringLiteral("    ");
    if (numero(AE_CODPER) > 0)
        uno +=
            QStringLiteral("Personale : ") + (LB_D_PERSONA ? LB_D_PERSONA->text() : QString()) + QStringLiteral("    ");
    if (CB_DEPOSITO && CB_DEPOSITO->currentIndex() > 0)
        uno += QStringLiteral("Deposito : ") + CB_DEPOSITO->currentText() + QStringLiteral("    ");
    if (CB_ORDINAMENTO)
        uno += QStringLiteral("Tipo ordinamento : ") + CB_ORDINAMENTO->currentText();
    QString due;
    if (Mmcc() > 0 && Ssss() > 0 && LB_D_CLIENTE)
        due += QStringLiteral("Cliente : ") + LB_D_CLIENTE->text() + QStringLiteral("  ");
    if (numero(AE_MMCC_FOR) > 0 && numero(AE_SSSS_FOR) > 0 && LB_D_FORNITORE)
        due += QStringLiteral("Fornitore : ") + LB_D_FORNITORE->text() + QStringLiteral("  ");
    if (numero(AE_DOCUMENTO) > 0)
        due += QStringLiteral("N. Documento : ") + AE_DOCUMENTO->text() + QStringLiteral("    ");
    if (numero(AE_FATTURA) > 0)
        due += QStringLiteral("Altro riferim. N. : ") + AE_FATTURA->text() + QStringLiteral("    ");
    // The labels are found by name, so the base may return them in any order; the other labels
    // pass through unchanged.
    for (auto &[nome, testo] : e) {
        if (nome == u"LBS_INTE1")
            testo = uno;
        else if (nome == u"LBS_INTE2")
            testo = due;
    }
    return e;
}

// Clears the scopes of all four lines tables, whatever point the print reached. A print stopped
// halfway may have left one set.
void TFM_SSMOVXNUM::Fine_stampa()
{
    Lista_numero::Fine_stampa();
    for (Tabella *t : {&m_t->movdet, &m_t->fatmov, &m_t->bolmov, &m_t->ricmov})
        if (t->IsOpen())
            t->ClearScope();
}

// Copies the lines of all listed documents into the work table and passes that to the blackboard.
// Returns the number of lines copied, without the reference lines: a document with 3 lines and its
// reference writes 4 records and counts 3.
int TFM_SSMOVXNUM::TB_LAVAGNAClick()
{
    if (!Risultato() || !Lista()->griglia->isEnabled())
        return 0;
    // Asked before the work table is opened, so the dialog does not hold the file.
    const bool riferimento =
        Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vuole riportare il riferimento del documento ?"),
                        QStringLiteral(" Esporta "), ui::MB_YESNO | ui::MB_ICONQUESTION) == Si;
    Tabella &lav = m_t->movlav;
    if (!Apri_file_tabella(lav, true, QStringLiteral("_MOVLAV.DBF"), {}, Sessione_corrente().Area_comune_2, true))
        return 0;
    int copiate = 0;
    const auto colonna = [this](const char *c) { return Lista()->Colonna(QString::fromLatin1(c)); };
    try {
        Avanzamento_barra barra(SB_INFO);
        barra.Imposta_progresso(ProgressBar);
        Operazione_lunga op(&barra, QStringLiteral(" Esporta "));
        op.mostra(QStringLiteral(" Export dati in corso ..."), 0);
        op.mostra(QString(), 1);
        const int n = int(Lista()->Righe().rows().size());
        ProgressBar->setRange(0, n);
        ProgressBar->setValue(0);
        ProgressBar->setVisible(true);
        // Empties the table of the previous export; without this the old lines would be sent
        // again.
        lav.Zap();
        int fatte = 0;
        for (const ui::RowsetModel::Row &r : Lista()->Righe().rows()) {
            op.progresso(++fatte, n);
            // The rows come from the grid's model, so the lines table is chosen through the hidden
            // TIPO_M column. A row of unknown kind is passed over, though it has already counted
            // for the progress.
            Tabella *righe = Righe_riga(r);
            if (!righe)
                continue;
            bool prima = true;
            for (; !righe->Eof(); righe->Skip(1)) {
                // The reference is written in front of the first line, inside the loop, so a
                // document without lines leaves no reference on its own. A document number of 0
                // gets none either.
                if (prima && riferimento && r.values[size_t(colonna("N_DOCUMENT"))].toInt() > 0) {
                    // Article .3 with type V carries the text of the reference, for example "Rif.
                    // n. 120 del" followed by the document date. It is ticked like the lines
                    // copied after it.
                    lav.AppendBlank();
                    lav.ReplaceString("ARTICOLO", QStringLiteral(".3"));
                    lav.ReplaceString("DESC", QStringLiteral("Rif. n. ") +
                                                  QString::number(r.values[size_t(colonna("N_DOCUMENT"))].toInt()) +
                                                  QStringLiteral(" del ") +
                                                  Data_testo(r.values[size_t(colonna("DATA_DOC"))].toDate()));
                    lav.ReplaceString("TIPO", QStringLiteral("V"));
                    lav.ReplaceDouble("SELEZIONA", 1);
                    lav.Commit();
                }
                prima = false;
                lav.AppendBlank();
                // The lines of the four tables go into a record with MOVDET's fields. The tick is
                // set afterwards, because it is the work table's own field and does not come from
                // the source.
                Copia_record(lav, *righe, false);
                lav.ReplaceDouble("SELEZIONA", 1);
                lav.Commit();
                ++copiate;
            }
            righe->ClearScope();
        }
        op.mostra(QString(), 0);
        ProgressBar->setVisible(false);
        // The blackboard is opened only if a line was copied; an empty export ends without a
        // message. The call stays inside the try, so a table error there is reported in the same
        // way.
        if (copiate > 0) {
            Tabella catalogo(QStringLiteral("TABM2")), lavadet(QStringLiteral("LAVADET"));
            Esporta_lavagna({.catalogo = &catalogo,
                             .lavadet = &lavadet,
                             .righe = &lav,
                             .tipo = QStringLiteral("Z"),
                             .avanzamento = &barra});
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
    // Hidden again here because an error jumps over the line that hides it inside the try. Closing
    // the work table also happens on both paths.
    ProgressBar->setVisible(false);
    lav.Close();
    if (Lista()->griglia->isEnabled()) {
        // The export moved the tables the detail reads, so the current row is handled anew before
        // the grid takes the focus back.
        DBG_LISChangeNode();
        Lista()->griglia->setFocus();
    }
    return copiate;
}

// Returns the page to its starting state. The box values are set in code, which does not trigger
// CC_Click, so the causals are brought into line by the explicit call to Dopo_carica_causali.
void TFM_SSMOVXNUM::Azzera_variabili()
{
    // The groups as a clearing leaves them: movements and retail sales.
    const auto gruppi = [this] {
        for (QCheckBox *b : {CC_M, CC_F, CC_V, CC_L, CC_K, CC_D, CC_I})
            b->setChecked(b == CC_M || b == CC_V);
    };
    // Set before the base's clearing, so anything it does with the causals finds the starting
    // groups, and set again after it, so the final state does not depend on what it did to the
    // boxes.
    gruppi();
    Lista_numero::Azzera_variabili();
    gruppi();
    Dopo_carica_causali();
    Mostra_comando(TB_LAVAGNA, false);
    ProgressBar->setVisible(false);
    if (CB_DEPOSITO->count() > 0)
        CB_DEPOSITO->setCurrentIndex(0);
}

void TFM_SSMOVXNUM::Dopo_carica_causali()
{
    // A causal is ticked exactly when a ticked group holds its kind.
    Causali()->Segna_tipi(kMovimenti + kFatture + kDdt + kRicevute, false);
    // Everything was unticked just before, so the result depends on the boxes alone; causals
    // ticked one by one by the user are lost at this point.
    for (QCheckBox *b : {CC_M, CC_F, CC_V, CC_L, CC_K, CC_D, CC_I})
        if (b->isChecked())
            Causali()->Segna_tipi(b->property("tipi").toString(), true);
}

void TFM_SSMOVXNUM::Dopo_scelta_anno()
{
    // No range is prefilled; the causals follow the ticked groups.
}

// Changes only the causals of this box's kinds. Ticks the user set by hand in other groups
// survive, unlike in Dopo_carica_causali, which starts from nothing.
void TFM_SSMOVXNUM::CC_Click(QCheckBox *box)
{
    Causali()->Segna_tipi(box->property("tipi").toString(), box->isChecked());
}

// The one condition is a ticked causal. Without it Istruzione would have no branch to build, so
// the user is told here instead of after the search.
bool TFM_SSMOVXNUM::Controlli_selezione()
{
    // No check of the ranges: reversed ones simply list nothing.
    if (Codici_causali_selezionate(Causali()->Righe()).empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare almeno una Causale."));
        return false;
    }
    return true;
}

bool TFM_SSMOVXNUM::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // CC_I is the last box of the group; Enter on it moves the focus to the processing date. A key
    // code of 0 is treated like Enter. All other keys and fields keep the base's handling.
    if (w == CC_I && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == 0) && ME_DATAELAB) {
        ME_DATAELAB->setFocus();
        return true;
    }
    return Lista_numero::inputKeyDown(w, e);
}

void TFM_SSMOVXNUM::Uscita_campo(QWidget *w, bool cambiato)
{
    // Leaving one of the supplier's two codes or the person's code skips the base's handling; the
    // values are simply read from the fields when the query is built.
    if (w != AE_SSSS_FOR && w != AE_MMCC_FOR && w != AE_CODPER)
        Lista_numero::Uscita_campo(w, cambiato);
}

namespace {

// Describes one document branch of the query, so a single loop in Istruzione can build invoices,
// transport documents and receipts.
struct Ramo
{
    char tipo;        // TIPO_M
    const char *file; // the header table
    QString tipi;     // the kinds of its causals
};

} // namespace

// The statement is built here only to learn whether any branch remains, and this copy is then
// dropped. It can be empty even with causals ticked: a person code with only invoice causals
// excludes every branch. The base runs the search proper.
bool TFM_SSMOVXNUM::Interroga()
{
    QString sql;
    std::vector<SqlValue> valori;
    Istruzione(sql, valori);
    if (sql.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDati inesistenti.\nFine Lavoro."));
        return false;
    }
    return Lista_numero::Interroga();
}

// Builds one SELECT per kind of document and joins them. A branch is added only if it has ticked
// causals and the filters in use apply to it. The columns must agree in number, order and type
// across the branches, because the union matches them by position. The values are collected in the
// order of their markers in the text, so the text of each branch must be joined in the order its
// conditions are made.
void TFM_SSMOVXNUM::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    // Stays empty if no branch is added; Interroga relies on this to report that there is nothing
    // to list.
    sql.clear();
    const int altro = Stringa_in_intero(AE_FATTURA->text()), persona = Stringa_in_intero(AE_CODPER->text());
    const int documento = Stringa_in_intero(AE_DOCUMENTO->text()), commessa = Stringa_in_intero(AE_COMMESSA->text());
    const int mf = Stringa_in_intero(AE_MMCC_FOR->text()), sf = Stringa_in_intero(AE_SSSS_FOR->text());
    const QString fidelity = ED_CFIDELITY->text().trimmed();
    const bool fornitore = mf > 0 || sf > 0;
    // Another reference, a person and a fidelity card are known only for movements; the document
    // branches return 0 or an empty text there. Any of the three filters therefore leaves just the
    // movements.
    const bool solo_movimenti = altro > 0 || persona > 0 || !fidelity.isEmpty();
    Parametri_sql p;
    QStringList rami;
    const QString W_caus = Causali_sql(), W_pag = Pagamenti_sql();
    // Lists the seven totals, with the sign turned where the given condition holds. With
    // M.TIPO='J' the first becomes IIF(M.TIPO='J',-M.TGEN,M.TGEN) AS TGEN; with an empty condition
    // it is simply M.TGEN AS TGEN. The alias keeps the column name the same in both cases.
    auto totali = [](const QString &segno_sql) {
        QStringList t;
        for (const char *c : kTotali_movimenti) {
            const QString f = QStringLiteral("M.") + QString::fromLatin1(c);
            t << (segno_sql.isEmpty() ? f + QStringLiteral(" AS ") + QString::fromLatin1(c)
                                      : QStringLiteral("IIF(") + segno_sql + QStringLiteral(",-") + f +
                                            QLatin1Char(',') + f + QStringLiteral(") AS ") + QString::fromLatin1(c));
        }
        return t.join(QLatin1Char(','));
    };
    // One condition block per branch, its values bound in text order.
    const int deposito = CB_DEPOSITO->isEnabled() ? std::max(0, CB_DEPOSITO->currentIndex()) : 0;
    // entrata, uscita: the branch's deposit fields (none for receipts).
    auto condizioni = [&](bool movimento, const std::vector<int64_t> &causali, const char *entrata,
                          const char *uscita) {
        // Each call adds its values to the shared p, so it must be made once for each branch that
        // goes into the statement, and in that order. Movements and documents name number, date
        // and causal differently; the flag chooses the names.
        Condizioni_sql c(p);
        const QString numero = movimento ? QStringLiteral("M.N_REGISTRA") : QStringLiteral("M.NUMERO");
        const QString data = movimento ? QStringLiteral("M.DATA_REG") : QStringLiteral("M.DATA");
        c.Fissa(numero + QStringLiteral(" IS NOT NULL"));
        // With ranges active, an end of 50 alone gives 1 to 50, while a start of 100 alone gives
        // everything from 100 on. With neither, the numbers are not limited.
        if (Intervalli()) {
            const int ni = Stringa_in_intero(AE_NUMEROINI->text()), nf = Stringa_in_intero(AE_NUMEROFIN->text());
            // An end alone starts the range at 1: unnumbered rows stay out.
            c.Intervallo_interi(numero,
                                ni > 0   ? std::optional<int64_t>(ni)
                                : nf > 0 ? std::optional<int64_t>(1)
                                         : std::nullopt,
                                nf > 0 ? std::optional<int64_t>(nf) : std::nullopt);
            // Dates as typed: a reversed range lists nothing.
            c.Date_come_scritte().Intervallo_date(data, ME_DATAINI->date(), ME_DATAFIN->date());
        }
        c.In_interi(movimento ? QStringLiteral("M.CAUSALE") : QStringLiteral("M.CODCAUSA"), causali);
        // The customer counts only when both parts of the code are filled in; half a code does not
        // filter.
        if (Mmcc() > 0 && Ssss() > 0) {
            c.Uguale_intero(QStringLiteral("M.MMCC"), Mmcc());
            c.Uguale_intero(QStringLiteral("M.SSSS"), Ssss());
        }
        if (mf > 0 && sf > 0) {
            c.Uguale_intero(QStringLiteral("M.MMCC"), mf);
            c.Uguale_intero(QStringLiteral("M.SSSS"), sf);
        }
        // A movement keeps the number of its accompanying document apart from its own registration
        // number. For the other kinds the document's own number is the one compared.
        if (documento > 0)
            c.Uguale_intero(movimento ? QStringLiteral("M.N_DOCUMENT") : QStringLiteral("M.NUMERO"), documento);
        if (movimento && altro > 0)
            c.Uguale_intero(QStringLiteral("M.NUMFAT"), altro);
        if (commessa > 0)
            c.Uguale_intero(QStringLiteral("M.COMMESSA"), commessa);
        if (movimento && persona > 0)
            c.Uguale_intero(QStringLiteral("M.CODPER"), persona);
        if (movimento)
            c.Uguale_testo(QStringLiteral("M.CFIDELITY"), fidelity);
        // The position in the combo is itself the deposit number, and 0 means all. A document
        // matches if the goods enter or leave there, so the same number is bound twice, once for
        // each marker. Receipts pass no field names and skip this condition.
        if (deposito > 0 && entrata) {
            const QString e =
                QStringLiteral("M.") + QString::fromLatin1(entrata) + QLatin1Char('=') + p.Intero(deposito);
            c.Fissa(e + QStringLiteral(" OR M.") + QString::fromLatin1(uscita) + QLatin1Char('=') + p.Intero(deposito));
        }
        return c.Where();
    };
    // A typed null: it keeps the DATFAT column a date in the branches that have no such date, to
    // match the movements' column in the union.
    const QString vuota = QStringLiteral("CAST(NULL AS SQL_DATE)");
    // The payment, discount, cash-payment, job-sheet, deposit and person
    // columns of a document branch; receipts leave by deposit 1.
    auto altri = [](char tipo) {
        // Each case returns the same ten columns in the same order as the movements' branch. A
        // field a kind lacks is filled with 0 or an empty text, never left out, since that would
        // shift the columns after it.
        switch (tipo) {
        case 'F':
            return QStringLiteral("M.PAGAMENTO,M.SCONTO1,M.SCONTO2,M.SCONTOPAG,M.TIPOPAGCAS,Y.[DESC] AS DTIPOPAGCAS,"
                                  "M.N_LAVOFFIC,M.DEPUSCITA AS DEP_ESCE,M.DEPENTRATA AS DEP_ENTRA,0 AS CODPER");
        case 'D':
            return QStringLiteral("M.PAGAMENTO,M.SCONTO1,M.SCONTO2,M.SCONTOPAG,'' AS TIPOPAGCAS,'' AS DTIPOPAGCAS,"
                                  "0 AS N_LAVOFFIC,M.DEPUSCITA AS DEP_ESCE,M.DEPENTRATA AS DEP_ENTRA,0 AS CODPER");
        default:
            return QStringLiteral("0 AS PAGAMENTO,M.SCONTO1,M.SCONTO2,0.00 AS SCONTOPAG,M.TIPOPAGCAS,Y.[DESC] AS "
                                  "DTIPOPAGCAS,M.N_LAVOFFIC,1 AS DEP_ESCE,0 AS DEP_ENTRA,0 AS CODPER");
        }
    };
    // Movements come first and are not held back by any filter except the causals. They alone
    // supply the person, the fidelity card and the other reference.
    if (const std::vector<int64_t> c = Codici_causali(kMovimenti); !c.empty()) {
        // The joins to customers and suppliers test SCELTACF as well as the code, because the same
        // MMCC and SSSS can exist in both tables. All joins are left joins, so a movement with a
        // missing causal, payment or account description is still listed.
        QString r =
            QStringLiteral("SELECT M.ROWID AS ROWID,'M' AS TIPO_M,M.N_REGISTRA,M.DATA_REG,M.CAUSALE,M.TIPO,"
                           "M.MMCC,M.SSSS,M.SCELTACF,M.N_DOCUMENT,M.DATA_DOC,M.NUMFAT,M.DATFAT,") +
            totali(QStringLiteral("M.TIPO='J'")) +
            QStringLiteral(",M.PAGAMENTO,M.SCONTO1,M.SCONTO2,M.SCONTOPAG,M.TIPOPAGCAS,Y.[DESC] AS DTIPOPAGCAS,"
                           "M.N_LAVOFFIC,M.DEP_ESCE,M.DEP_ENTRA,M.CODPER,"
                           "M.COMMESSA,CM.DESCCAU AS DESCCAUSALE,CM.SELARTICO AS SELARTICO,"
                           "CASE WHEN M.SCELTACF='F' THEN UPPER(FO.RAG_SOC) "
                           "WHEN M.SCELTACF='C' THEN UPPER(CL.RAG_SOC) ELSE ' ' END AS RAG_SOC,"
                           "CP.PAGAMENTO AS DESCPAG,UPPER(PE.NOME) AS PERSONALE,M.CFIDELITY AS CFIDELITY FROM ") +
            Tabella_sql(QStringLiteral("MOVMAG")) + QStringLiteral(" M LEFT JOIN ") + W_caus +
            QStringLiteral(" CM ON M.CAUSALE=CM.CODICE LEFT JOIN ") + W_pag +
            QStringLiteral(" CP ON M.PAGAMENTO=CP.CODICE LEFT JOIN ") + Tabella_sql(QStringLiteral("CLIENTI")) +
            QStringLiteral(" CL ON M.SCELTACF='C' AND M.MMCC=CL.MMCC AND M.SSSS=CL.SSSS LEFT JOIN ") +
            Tabella_sql(QStringLiteral("FORNITOR")) +
            QStringLiteral(" FO ON M.SCELTACF='F' AND M.MMCC=FO.MMCC AND M.SSSS=FO.SSSS LEFT JOIN ") +
            Tabella_sql(QStringLiteral("PERSONA")) + QStringLiteral(" PE ON M.CODPER=PE.CODICE LEFT JOIN ") +
            Tabella_sql(QStringLiteral("TAB_TPA")) + QStringLiteral(" Y ON Y.CODICE=M.TIPOPAGCAS ");
        rami << r + condizioni(true, c, "DEP_ENTRA", "DEP_ESCE");
    }
    // The documents: invoices (credit notes negative by the one rule),
    // transport documents, receipts (not cancelled).
    const Ramo documenti[] = {{'F', "FATTURE", kFatture}, {'D', "BOLLE", kDdt}, {'I', "RICEVUTE", kRicevute}};
    for (const Ramo &d : documenti) {
        // A supplier filter leaves only transport documents beside the movements, because invoices
        // and receipts are joined to the customers alone.
        if (solo_movimenti || (fornitore && d.tipo != 'D'))
            continue;
        const std::vector<int64_t> c = Codici_causali(d.tipi);
        // A branch without ticked causals is dropped completely, so its table is not read.
        if (c.empty())
            continue;
        const QString f = QString::fromLatin1(d.file);
        const bool ddt = d.tipo == 'D';
        // The document's number and date are returned twice, as registration and as document. The
        // columns N_DOCUMENT and DATA_DOC are thus filled for every kind, and the blackboard's
        // reference line works without knowing which kind it has.
        QString r = QStringLiteral("SELECT M.ROWID AS ROWID,'") + QLatin1Char(d.tipo) +
                    QStringLiteral("' AS TIPO_M,M.NUMERO AS N_REGISTRA,M.DATA AS DATA_REG,M.CODCAUSA AS CAUSALE,") +
                    QStringLiteral("M.TIPO_CAUSA AS TIPO,") +
                    QStringLiteral("M.MMCC,M.SSSS,UPPER(CM.CLI_FOR) AS SCELTACF,M.NUMERO AS N_DOCUMENT,M.DATA AS DATA_DOC,"
                                   "0 AS NUMFAT,") +
                    vuota +
                    QStringLiteral(" AS DATFAT,") +
                    (d.tipo == 'F' ? [] {
                        QStringList t;
                        // A credit note, TIPO_CAUSA N, turns all seven totals: 122,00 is listed as
                        // -122,00 and lowers the sums in the footer.
                        for (const char *c : kTotali_movimenti)
                            t << QStringLiteral("IIF(M.TIPO_CAUSA='N',-M.%1,M.%1) AS %1").arg(QLatin1String(c));
                        return t.join(QLatin1Char(','));
                    }()
                                   : totali(QString())) +
                    QStringLiteral(",") + altri(d.tipo) +
                    QStringLiteral(",M.COMMESSA,CM.DESCCAU AS DESCCAUSALE,CM.SELARTICO AS SELARTICO,") +
                    (ddt ? QStringLiteral("CASE WHEN UPPER(CM.CLI_FOR)='F' THEN UPPER(FO.RAG_SOC) "
                                          "WHEN UPPER(CM.CLI_FOR)='C' THEN UPPER(CL.RAG_SOC) ELSE ' ' END AS RAG_SOC,")
                         : QStringLiteral("UPPER(CL.RAG_SOC) AS RAG_SOC,")) +
                    (d.tipo == 'I' ? QStringLiteral("'' AS DESCPAG,") : QStringLiteral("CP.PAGAMENTO AS DESCPAG,")) +
                    QStringLiteral("'' AS PERSONALE,'' AS CFIDELITY FROM ") + Tabella_sql(f) +
                    QStringLiteral(" M LEFT JOIN ") + W_caus + QStringLiteral(" CM ON M.CODCAUSA=CM.CODICE ");
        // Receipts have no payment condition; their branch returns an empty DESCPAG and must not
        // refer to the CP alias.
        if (d.tipo != 'I')
            r += QStringLiteral("LEFT JOIN ") + W_pag + QStringLiteral(" CP ON M.PAGAMENTO=CP.CODICE ");
        // A transport document may go to a customer or a supplier, decided by the causal's
        // CLI_FOR, so both tables are joined. The other kinds need the customers only, plus
        // TAB_TPA for the cash payment that altri reads through the Y alias.
        if (ddt)
            r += QStringLiteral("LEFT JOIN ") + Tabella_sql(QStringLiteral("CLIENTI")) +
                 QStringLiteral(" CL ON UPPER(CM.CLI_FOR)='C' AND M.MMCC=CL.MMCC AND M.SSSS=CL.SSSS LEFT JOIN ") +
                 Tabella_sql(QStringLiteral("FORNITOR")) +
                 QStringLiteral(" FO ON UPPER(CM.CLI_FOR)='F' AND M.MMCC=FO.MMCC AND M.SSSS=FO.SSSS ");
        else
            r += QStringLiteral("LEFT JOIN ") + Tabella_sql(QStringLiteral("CLIENTI")) +
                 QStringLiteral(" CL ON M.MMCC=CL.MMCC AND M.SSSS=CL.SSSS LEFT JOIN ") +
                 Tabella_sql(QStringLiteral("TAB_TPA")) + QStringLiteral(" Y ON Y.CODICE=M.TIPOPAGCAS ");
        QString w =
            d.tipo == 'I' ? condizioni(false, c, nullptr, nullptr) : condizioni(false, c, "DEPENTRATA", "DEPUSCITA");
        // Can be appended with AND because condizioni always starts with the test for a number, so
        // a WHERE clause is present.
        if (d.tipo == 'I')
            w += QStringLiteral(" AND (M.STATO<>1)");
        rami << r + w;
    }
    if (rami.isEmpty())
        return;
    // The entries follow the order of the choices given to Campi_lista in the constructor;
    // changing one list means changing the other. They use the output names, which all branches
    // share. Number and date close or open each order, so rows of different kinds with the same
    // number stand together.
    static const char *const kOrdini[] = {"N_REGISTRA,DATA_REG",         "DATA_REG,N_REGISTRA",
                                          "RAG_SOC,N_REGISTRA,DATA_REG", "COMMESSA,N_REGISTRA,DATA_REG",
                                          "CAUSALE,N_REGISTRA,DATA_REG", "PERSONALE,N_REGISTRA,DATA_REG"};
    // UNION ALL keeps every row and removes no duplicates. The index is held between 0 and 5, so a
    // combo without a choice, at -1, sorts by number.
    sql = rami.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY ") +
          QString::fromLatin1(kOrdini[std::clamp(CB_ORDINAMENTO->currentIndex(), 0, 5)]);
    valori = p.Valori();
}

bool TFM_SSMOVXNUM::Consegnabile(const ui::RowsetModel::Row &riga) const
{
    auto v = [&](const char *c) {
        return riga.values[size_t(Lista()->Colonna(QString::fromLatin1(c)))].toString().trimmed().toUpper();
    };
    const QString tipo = v("TIPO");
    // Only movements of kinds C, M, S and V qualify, so J does not. The length test is needed
    // because contains looks for a piece of text: an empty kind would be found in any string, and
    // "CM" would be found as well.
    return v("TIPO_M") == u"M" && tipo.size() == 1 && QStringLiteral("CMSV").contains(tipo);
}

// Reads the lines of one grid row for the detail. The key is the one Righe_riga builds, but here
// the fields are also mapped, since the grid's columns carry MOVDET's names and the other tables
// differ. A row of unknown kind has no lines.
std::vector<ui::RowsetModel::Row> TFM_SSMOVXNUM::Righe_dettaglio(const ui::RowsetModel::Row &riga)
{
    auto v = [&](const char *c) { return riga.values[size_t(Lista()->Colonna(QString::fromLatin1(c)))]; };
    const QString tipo = v("TIPO_M").toString();
    Colonna_telaio(riga);
    const QString chiave =
        Numero_con_spazi(v("N_REGISTRA").toInt(), 6) + v("DATA_REG").toDate().toString(QStringLiteral("yyyyMMdd"));
    // The columns whose field follows the row's kind.
    const auto campi = [](const char *netto, bool garanzia, bool telaio, bool ordine, bool note) {
        // An empty name means that this kind has no such field.
        const auto c = [](bool si, const char *f) { return si ? QString::fromLatin1(f) : QString(); };
        // The net amount changes its field name with the kind, while the flags say which of
        // warranty, chassis, order and notes exist. Order number and date go together under one
        // flag.
        return Campi_righe{.omaggio_costo = true,
                           .sostituti = {{QStringLiteral("IMPORTONET"), QString::fromLatin1(netto)},
                                         {QStringLiteral("GARANZIA"), c(garanzia, "GARANZIA")},
                                         {QStringLiteral("TELAIO"), c(telaio, "TELAIO")},
                                         {QStringLiteral("ORDINE"), c(ordine, "ORDINE")},
                                         {QStringLiteral("DATAORD"), c(ordine, "DATAORD")},
                                         {QStringLiteral("NOTE"), c(note, "NOTE")}}};
    };
    // Movements have every mapped field and use the short key, without the causal.
    if (tipo == u"M")
        return Righe_per_chiave(m_t->movdet, chiave, campi("IMPORTONET", true, true, true, true));
    const QString documento = chiave + Numero_con_spazi(v("CAUSALE").toInt(), 3);
    if (tipo == u"F")
        return Righe_per_chiave(m_t->fatmov, documento, campi("IMPXFAT", true, true, true, false));
    // Transport documents carry no warranty; their net amount is in IMPNETTO, whereas invoices and
    // receipts use IMPXFAT.
    if (tipo == u"D")
        return Righe_per_chiave(m_t->bolmov, documento, campi("IMPNETTO", false, true, true, false));
    if (tipo == u"I")
        return Righe_per_chiave(m_t->ricmov, documento, campi("IMPXFAT", true, false, false, false));
    return {};
}

// Builds the built-in report layout as text from tables of cells, so position and width of a
// column are changed in one row of a table. The names of the pipelines and of the PSR_DETTAGLIO
// subreport must match those Pipeline_stampa uses.
QByteArray TFM_SSMOVXNUM::Layout_interno()
{
    struct Cella
    {
        const char *campo;
        double x, y, w;
        const char *formato; // "" text, else a right-aligned number
    };
    // The row: the movement, its account, the documents, the job sheet, the
    // deposits and the totals; under it the payment and the discounts.
    static const Cella kRiga[] = {
        {"N_REGISTRA", 0, 0, 12, "#0"},     {"DATA_REG", 13, 0, 17, ""},        {"CAUSALE", 31, 0, 7, "#0"},
        {"DESCCAUSALE", 39, 0, 30, ""},     {"SSSS", 70, 0, 9, "#0"},           {"RAG_SOC", 80, 0, 44, ""},
        {"N_DOCUMENT", 125, 0, 12, "#0"},   {"DATA_DOC", 138, 0, 17, ""},       {"NUMFAT", 156, 0, 12, "#0"},
        {"DATFAT", 169, 0, 17, ""},         {"N_LAVOFFIC", 187, 0, 12, "#0"},   {"DEP_ESCE", 200, 0, 5, "#0"},
        {"DEP_ENTRA", 206, 0, 5, "#0"},     {"TIMP", 212, 0, 21, "#,0.00"},     {"TIVA", 234, 0, 20, "#,0.00"},
        {"TGEN", 255, 0, 22, "#,0.00"},     {"PAGAMENTO", 80, 4.5, 8, "#0"},    {"DESCPAG", 89, 4.5, 40, ""},
        {"SCONTO1", 130, 4.5, 10, "#0.##"}, {"SCONTO2", 141, 4.5, 10, "#0.##"}, {"SCONTOPAG", 152, 4.5, 10, "#0.##"}};
    // In the headings the first member is the text to print and the last only says, when not
    // empty, that it is right-aligned; "r" is not a number format here. Positions and widths
    // follow those of kRiga, so a moved field needs its heading moved too.
    static const Cella kTesta[] = {{"num.", 0, 4, 12, "r"},
                                   {"data", 13, 4, 17, ""},
                                   {"cs.", 31, 4, 7, "r"},
                                   {"descrizione", 39, 4, 30, ""},
                                   {"Cliente o Fornitore", 70, 0, 54, ""},
                                   {"ss", 70, 4, 9, "r"},
                                   {"ragione sociale", 80, 4, 44, ""},
                                   {"Documento", 125, 0, 30, ""},
                                   {"altro Riferim.", 156, 0, 30, ""},
                                   {"scheda", 187, 4, 12, "r"},
                                   {"dep.", 200, 0, 11, ""},
                                   {"U", 200, 4, 5, "r"},
                                   {"E", 206, 4, 5, "r"},
                                   {"Pagamento", 80, 8, 49, ""},
                                   {"cd.", 80, 12, 8, "r"},
                                   {"descrizione", 89, 12, 40, ""},
                                   {"% Sconti", 130, 8, 32, ""},
                                   {"1", 130, 12, 10, "r"},
                                   {"2", 141, 12, 10, "r"},
                                   {"pg.", 152, 12, 10, "r"},
                                   {"imponibile", 212, 4, 21, "r"},
                                   {"IVA", 234, 4, 20, "r"},
                                   {"Totale", 255, 0, 22, "r"},
                                   {"generale", 255, 4, 22, "r"},
                                   {"Movimento", 0, 0, 38, ""}};
    const auto n = [](double v) { return QString::number(v); };
    QString testa;
    int i = 0;
    // The heading's own y starts at 27 on the page: a label at 12 is drawn at 39 and ends at 43,
    // just above the rule at 43.5. The labels are numbered from 1 in table order, so inserting one
    // renames those after it.
    for (const Cella &c : kTesta)
        testa +=
            QStringLiteral("  <label name=\"LBS_COL%1\" x=\"%2\" y=\"%3\" w=\"%4\" h=\"4\" size=\"7\" bold=\"1\"%5>"
                           "<text>%6</text></label>\n")
                .arg(QString::number(++i), n(c.x), n(27 + c.y), n(c.w),
                     *c.formato ? QStringLiteral(" align=\"right\"") : QString(),
                     QString::fromUtf8(c.campo).toHtmlEscaped());
    testa += QStringLiteral("  <line name=\"LN_TESTA\" x=\"0\" y=\"43.5\" w=\"277\" h=\"0\"/>\n");
    // A field of the row or of a line: numbers right-aligned in their
    // format; zero and an empty date print empty.
    const auto campo = [&n](const char *nome, const QString &pipeline, const Cella &c, const QString &regola = {}) {
        // A cell with a format is a number, aligned right and printed in that format; an empty
        // format means text. The prefix keeps the names apart, as in DB_IMPORTO and DB_M_IMPORTO.
        const bool cifre = *c.formato;
        // All the values go in with one arg call, which replaces the markers in a single pass, so
        // a percent sign inside a value is not taken for a marker.
        return QStringLiteral("  <field name=\"%1%2\" x=\"%3\" y=\"%4\" w=\"%5\" h=\"4.5\" size=\"8\"%6 "
                              "blankWhenZero=\"1\" pipeline=\"%7\" field=\"%2\"%8%9/>\n")
            .arg(QString::fromLatin1(nome), QString::fromLatin1(c.campo), n(c.x), n(c.y), n(c.w),
                 cifre ? QStringLiteral(" align=\"right\"") : QString(), pipeline,
                 cifre ? QStringLiteral(" format=\"%1\"").arg(QString::fromLatin1(c.formato)) : QString(),
                 regola.isEmpty() ? QString() : QStringLiteral(" textRule=\"") + regola + QLatin1Char('"'));
    };
    // The band is 10 high: the two rows of fields reach 9, at 4.5 each, and the subreport with the
    // lines starts at 9.5.
    QString riga = QStringLiteral(" <band kind=\"detail\" height=\"10\">\n");
    for (const Cella &c : kRiga)
        riga += campo("DB_", QStringLiteral("PP_STAMPA"), c);
    // The lines: a receipt's description alone, a DDT's gifts and goods
    // discounts without warranties.
    const QString importo =
        Regola_importo(QStringLiteral("PP_MOVDET"),
                       QStringLiteral("UPPER(PP_STAMPA.TIPO_M)<>\"D\" .AND. UPPER(PP_MOVDET.GARANZIA)=\"S\""),
                       QStringLiteral("Sc.merce"), {QStringLiteral("OM"), QStringLiteral("IM")});
    // The description is not in this table, because it is drawn as a memo between 36 and 126 that
    // stretches with its text.
    static const Cella kLinea[] = {{"ARTICOLO", 0, 0, 35, ""},
                                   {"UM", 127, 0, 8, ""},
                                   {"IVA", 136, 0, 8, ""},
                                   {"QTA", 145, 0, 18, "#,0.###"},
                                   {"PREZZO", 164, 0, 22, "#,0.0000"},
                                   {"IMPORTO", 187, 0, 24, "#,0.00"},
                                   {"SCONTO1", 212, 0, 10, "#0.00"},
                                   {"SCONTO2", 223, 0, 10, "#0.00"},
                                   {"SCONTOLIST", 234, 0, 10, "#0.00"},
                                   {"ORDINE", 245, 0, 15, "#0"}};
    // The lines' heading: a click in the preview moves its background to
    // the next colour (white, money green, sky blue, grey, yellow, red, cream).
    QString testa_linee = QStringLiteral("    <band kind=\"title\" height=\"4.5\">\n"
                                         "     <shape name=\"SH_DETTAGLIO\" x=\"0\" y=\"0\" w=\"260\" h=\"4.5\" "
                                         "background=\"#ffffff\" clickColours=\"#ffffff,#c0dcc0,#a6caf0,#808080,"
                                         "#ffff00,#ff8080,#fffbf0\"/>\n");
    // The same positions and widths as the line fields, plus the description's place at 36. Here
    // too the format only tells whether the heading is aligned right.
    static const Cella kTesta_linee[] = {
        {"Codice", 0, 0, 35, ""},     {"Descrizione", 36, 0, 90, ""}, {"Um", 127, 0, 8, ""},
        {"Iva", 136, 0, 8, ""},       {"Qta' ", 145, 0, 18, "#"},     {"Prezzo", 164, 0, 22, "#"},
        {"Importo", 187, 0, 24, "#"}, {"% Sc.1", 212, 0, 10, "#"},    {"% Sc.2", 223, 0, 10, "#"},
        {"% Sc.L", 234, 0, 10, "#"},  {"Ordine", 245, 0, 15, "#"}};
    i = 0;
    for (const Cella &c : kTesta_linee)
        testa_linee +=
            QStringLiteral("     <label name=\"LBS_DET%1\" x=\"%2\" y=\"0.25\" w=\"%3\" h=\"4\" size=\"7\" "
                           "bold=\"1\"%4><text>%5</text></label>\n")
                .arg(QString::number(++i), n(c.x), n(c.w), *c.formato ? QStringLiteral(" align=\"right\"") : QString(),
                     QString::fromUtf8(c.campo).toHtmlEscaped());
    testa_linee += QStringLiteral("    </band>\n");
    // The lines' heading is the subreport's title band, so it is printed once for each document.
    // The memo and its band both stretch, so a long description pushes the next line down instead
    // of being cut.
    riga += QStringLiteral("  <subreport name=\"PSR_DETTAGLIO\" x=\"10\" y=\"9.5\" w=\"260\" h=\"0.5\">\n"
                           "   <subreport-template pipeline=\"PP_MOVDET\">\n") +
            testa_linee +
            QStringLiteral("    <band kind=\"detail\" height=\"4.5\" stretch=\"1\">\n"
                           "     <memo name=\"DB_M_DESC\" x=\"36\" y=\"0\" w=\"90\" h=\"4\" size=\"8\" stretch=\"1\" "
                           "pipeline=\"PP_MOVDET\" field=\"DESC\" textRule=\"") +
            Regola_descrizione(QStringLiteral("PP_MOVDET"), QStringLiteral("UPPER(PP_STAMPA.TIPO_M)=\"I\"")) +
            QStringLiteral("\"/>\n");
    // Only the amount has a text rule, which can replace the number with a word for gifts and
    // goods discounts; the other fields print their value as it is.
    for (const Cella &c : kLinea)
        riga += campo("DB_M_", QStringLiteral("PP_MOVDET"), c,
                      QString::fromLatin1(c.campo) == u"IMPORTO" ? importo : QString());
    riga += QStringLiteral("    </band>\n   </subreport-template>\n  </subreport>\n </band>\n");
    // TIPO_M is declared among the fields of PP_STAMPA though it is not printed, because the rules
    // of the lines test it. The last three x positions and the three widths repeat those of TIMP,
    // TIVA and TGEN in kRiga, so the totals stand under their columns.
    return Layout_lista_numero(
        {.titolo = QStringLiteral("LISTA MOVIMENTI"),
         .pipeline = QStringLiteral(
             R"( <pipeline name="PP_STAMPA" fields="TIPO_M,SCELTACF,N_REGISTRA,DATA_REG,CAUSALE,DESCCAUSALE,MMCC,SSSS,RAG_SOC,N_DOCUMENT,DATA_DOC,NUMFAT,DATFAT,N_LAVOFFIC,DEP_ESCE,DEP_ENTRA,PAGAMENTO,DESCPAG,SCONTO1,SCONTO2,SCONTOPAG,TIMP,TIVA,TGEN"/>
 <pipeline name="PP_MOVDET" fields="TIPO,ARTICOLO,DESC,TELAIO,UM,IVA,GARANZIA,QTA,PREZZO,IMPORTO,SCONTO1,SCONTO2,SCONTOLIST,ORDINE"/>
 <pipeline name="PP_CLIENTI" fields="RAG_SOC"/>
 <pipeline name="PP_ARTICOLI" fields="DESC"/>
)"),
         .dettaglio = riga,
         .totali = {QStringLiteral("TIMP"), QStringLiteral("TIVA"), QStringLiteral("TGEN")},
         .x = {180, 212, 234, 255},
         .intestazione = testa,
         .altezza_intestazione = 17,
         .larghezze = {21, 20, 22}});
}

} // namespace vorn
