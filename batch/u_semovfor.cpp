/*
 * Compares supplier stock loads with purchase VAT registrations and shows the pairs in a grid or a
 * print. Controlli finds the folder of MOVIV.DBF and keeps it in m_moviv, which Istruzione then
 * needs to build one query covering both sources. Interroga turns the rows of that query into
 * records, has them paired and writes one work table row for each pair. Carica_griglia and
 * Pipeline_righe both read that work table, so the grid and the print show the same rows. formShow
 * must open the tables before the reset, which takes the proposed dates from MOVMAG.
 */
#include "batch/u_semovfor.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_partner.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/ripristini/documenti_fornitori.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/report/pipeline.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QVBoxLayout>

namespace vorn {

// Set by formShow to the form being shown, and cleared by the destructor.
TFM_SEMOVFOR *FM_SEMOVFOR = nullptr;

namespace {

// Parses the text shown in the field: "05.03.2024" gives 5 March 2024. Empty or incomplete text
// gives an invalid QDate, not an error.
QDate Data_movfor(const ui::DateEdit *e)
{
    return QDate::fromString(e->dateText(), QStringLiteral("dd.MM.yyyy"));
}

// _XMOVFOR: the supplier, then the eleven fields of each side.
const Campo_tracciato kCampi_movfor[] = {
    {"MMCC", 'N', 4, 0},      {"SSSS", 'N', 4, 0},      {"RAG_SOC", 'C', 30, 0},   {"GRUPPO", 'C', 50, 0},
    {"NREG_M", 'N', 6, 0},    {"DATAREG_M", 'D', 8, 0}, {"CAUSALE_M", 'N', 3, 0},  {"DESCCAU_M", 'C', 30, 0},
    {"NDOC_M", 'N', 6, 0},    {"DATADOC_M", 'D', 8, 0}, {"TIMP_M", 'N', 15, 2},    {"TIVA_M", 'N', 15, 2},
    {"TGEN_M", 'N', 15, 2},   {"NFAT_M", 'N', 6, 0},    {"DATAFAT_M", 'D', 8, 0},  {"NREG_Z", 'N', 6, 0},
    {"DATAREG_Z", 'D', 8, 0}, {"CAUSALE_Z", 'N', 3, 0}, {"DESCCAU_Z", 'C', 30, 0}, {"NDOC_Z", 'N', 6, 0},
    {"DATADOC_Z", 'D', 8, 0}, {"TIMP_Z", 'N', 15, 2},   {"TIVA_Z", 'N', 15, 2},    {"TGEN_Z", 'N', 15, 2},
    {"NFAT_Z", 'N', 6, 0},    {"DATAFAT_Z", 'D', 8, 0}};

// Writes one document into its half of the current work row. The suffix completes the field names,
// "NREG_" with "M" giving NREG_M, so a field added here must exist in kCampi_movfor for both M and
// Z.
void Scrivi_lato(Tabella &w, const Carico_o_registrazione &d, const char *lato)
{
    auto campo = [lato](const char *n) { return std::string(n) + lato; };
    w.ReplaceDouble(campo("NREG_"), d.n_registra);
    w.ReplaceDate(campo("DATAREG_"), d.data_reg);
    w.ReplaceDouble(campo("CAUSALE_"), d.causale);
    w.ReplaceString(campo("DESCCAU_"), d.desccau);
    w.ReplaceDouble(campo("NDOC_"), d.n_documento);
    w.ReplaceDate(campo("DATADOC_"), d.data_doc);
    w.ReplaceDouble(campo("TIMP_"), d.timp);
    w.ReplaceDouble(campo("TIVA_"), d.tiva);
    w.ReplaceDouble(campo("TGEN_"), d.tgen);
    w.ReplaceDouble(campo("NFAT_"), d.numfat);
    w.ReplaceDate(campo("DATAFAT_"), d.datfat);
}

} // namespace

// The tables stay open for as long as the form lives. The header only declares this type, so the
// constructor and destructor of the form have to stay in this file, where unique_ptr can see it
// whole.
struct TFM_SEMOVFOR::Tabelle
{
    Tabella fornitor{QStringLiteral("FORNITOR")}, movmag{QStringLiteral("MOVMAG")}, tab_iso{QStringLiteral("TAB_ISO")},
        tipostat{QStringLiteral("TIPOSTAT")}, lavoro{QStringLiteral("_XMOVFOR")};
};

// Fixes the print texts and the built-in layout, then builds the selection page and the list page.
// Nothing is read from the tables here: that waits for formShow.
TFM_SEMOVFOR::TFM_SEMOVFOR(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SEMOVFOR"),
                    .titolo = QStringLiteral("Fornitori - Verifica documenti tra Vorn e Qel"),
                    .esegui = QStringLiteral(" F10 - Visualizza"),
                    .pannelli = false},
                   {.modello = QStringLiteral("Fornitori - Verifica documenti tra vorn e qel.RTM"),
                    .stampa = QStringLiteral(" F9 - Stampa"),
                    .attesa = QStringLiteral(" Selezione dati in corso ..."),
                    .errore_esclusivo = true,
                    .titolo_excel = QStringLiteral("FORNITORI VERIFICA DOCUMENTI TRA VORN E QEL"),
                    .margini = true,
                    .interno = &TFM_SEMOVFOR::Layout_interno}),
      m_t(std::make_unique<Tabelle>())
{
    TB_PRINT->setText(QStringLiteral(" Esegue la stampa"));
    std::tie(TB_RAGGRUPPA, TB_ESPANDE) = Comandi_gruppi("TB_RAGGRUPPA", "TB_ESPANDE");
    m_partner = Pannello_partner(false, QStringList{QStringLiteral("ED_STATUS"), QStringLiteral("ED_CODISO")}, Image4,
                                 Aspetto_partner{.estremi_separati = true});
    // The order of the entries matters, because the queries test the index and not the text. Index
    // 0 is the restricted choice in CB_SELEZIONE and CB_DOCUMENTI, but the unrestricted one in
    // CB_SELQEL.
    auto combo = [this](const char *nome, const QStringList &voci) {
        auto *c = new ui::ComboBox(dxTS_DATI, QString::fromLatin1(nome));
        c->addItems(voci);
        return c;
    };
    // The designer opens also from beside both initial registration dates
    // and the processing date.
    auto modello = [this](const char *nome) {
        ui::ToolButton *b = Pulsante_modello(dxTS_DATI, nome, QStringLiteral("Modifica il modello di stampa"));
        QObject::connect(b, &QToolButton::clicked, this, [this] { Image4DblClick(); });
        return b;
    };
    // The processing date field can be absent, so it is tested here and wherever else it is used.
    if (ME_DATAELAB)
        ui::placeBeside(ME_DATAELAB, modello("Image3"));
    Riga(QStringLiteral("per il magazzino"), {});
    ME_DATAINI = Data("ME_DATAINI");
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga(QStringLiteral("Data registrazione iniziale"), {ME_DATAINI, modello("Image1")});
    Riga(QStringLiteral("Data registrazione finale"), {ME_DATAFIN});
    CB_SELEZIONE = combo("CB_SELEZIONE", {QStringLiteral("Solo movimenti valorizzati"), QStringLiteral("Tutti")});
    Riga(QStringLiteral("Selezione"), {CB_SELEZIONE});
    CB_DOCUMENTI = combo("CB_DOCUMENTI", {QStringLiteral("Con n.documento specificato"), QStringLiteral("Tutti")});
    Riga(QStringLiteral("Movimenti"), {CB_DOCUMENTI});
    Riga(QStringLiteral("per la contabilità"), {});
    ME_DATAINIC = Data("ME_DATAINIC");
    ME_DATAFINC = Data("ME_DATAFINC");
    Riga(QStringLiteral("Data registrazione iniziale"), {ME_DATAINIC, modello("Image2")});
    Riga(QStringLiteral("Data registrazione finale"), {ME_DATAFINC});
    CB_SELQEL = combo("CB_SELQEL", {QStringLiteral("Tutti"), QStringLiteral("Solo fornitori movimentati in vorn")});
    Riga(QStringLiteral("Selezione"), {CB_SELQEL});

    const QString g = QStringLiteral("DBG_MOV");
    // The lambda holds g by reference, which is enough because the columns are all built before
    // the constructor ends.
    auto col = [&g](const char *campo, const char *titolo, int banda, char tipo, int larghezza,
                    const char *picture = "") {
        return Colonna_lista(g, campo, QString::fromUtf8(titolo), banda, tipo, larghezza, QString::fromLatin1(picture));
    };
    const char *n = "@ZE 999999", *c = "@ZE 999", *v = "@ZE 9.999.999.999,99";
    // The third argument is the band, 0 or 1, an index into the two bands given to the list below.
    // The accounting side has no "Altro Rif." columns: for a registration the query fills NUMFAT
    // and DATFAT with the document number and date already shown.
    std::vector<ui::GridColumn> k{
        col("GRUPPO", "Riepilogo per", 0, 'C', 200),  col("NREG_M", "N° Reg.", 0, 'N', 60, n),
        col("DATAREG_M", "Data Reg.", 0, 'D', 80),    col("CAUSALE_M", "Cs.", 0, 'N', 35, c),
        col("DESCCAU_M", "Descrizione", 0, 'C', 150), col("NDOC_M", "N° Doc.", 0, 'N', 60, n),
        col("DATADOC_M", "Data Doc.", 0, 'D', 80),    col("NFAT_M", "Altro Rif. N°", 0, 'N', 75, n),
        col("DATAFAT_M", "Data", 0, 'D', 80),         col("TIMP_M", "Tot. Imponibile", 0, 'N', 105, v),
        col("TIVA_M", "Totale Iva", 0, 'N', 95, v),   col("NREG_Z", "N° Reg.", 1, 'N', 60, n),
        col("DATAREG_Z", "Data Reg.", 1, 'D', 80),    col("CAUSALE_Z", "Cs.", 1, 'N', 35, c),
        col("DESCCAU_Z", "Descrizione", 1, 'C', 120), col("NDOC_Z", "N° Doc.", 1, 'N', 60, n),
        col("DATADOC_Z", "Data Doc.", 1, 'D', 80),    col("TIMP_Z", "Tot. Imponibile", 1, 'N', 105, v),
        col("TIVA_Z", "Totale Iva", 1, 'N', 95, v)};
    // GRUPPO is hidden as a column but must stay in the list, since Carica_griglia looks it up by
    // name to group the rows.
    k.front().visible = false;
    QVBoxLayout *p = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    auto lista = std::make_unique<Lista_selezione>(
        p->parentWidget(), g, std::move(k),
        std::vector<ui::GridBand>{{QStringLiteral("MAGAZZINO")}, {QStringLiteral("CONTABILITA'")}});
    p->addWidget(lista->griglia, 1);
    Imposta_griglia(std::move(lista), p->parentWidget());
    resize(1180, 680);
    Primo_campo_da(m_partner->CB_TIPOORD);
}

TFM_SEMOVFOR::~TFM_SEMOVFOR()
{
    // The pointer is cleared only if it still refers to this form; if another instance was shown
    // later, its pointer is left alone.
    if (FM_SEMOVFOR == this)
        FM_SEMOVFOR = nullptr;
}

// Returns false as soon as one step fails, before any field is reset.
bool TFM_SEMOVFOR::formShow()
{
    FM_SEMOVFOR = this;
    Tabelle &t = *m_t;
    const QString area = Sessione_corrente().Area_comune_2;
    const Nuova_tabella_lavoro nuova =
        Tracciato_lavoro(area, QStringLiteral("_XMOVFOR.DBF"), kCampi_movfor, std::size(kCampi_movfor));
    Tabella catalogo(QStringLiteral("TABM2"));
    // The order counts: the work file is created first, then the archives are opened, then the
    // work file itself. The || chain stops at the first failure, so no later step runs on a
    // missing table.
    if (!Crea_tabella_lavoro(t.lavoro, nuova) ||
        !Apri_archivi(false, {&Ditta(), &t.fornitor, &t.movmag, &t.tab_iso, &t.tipostat}, {}, catalogo, true) ||
        !Apri_file_tabella(t.lavoro, true, QStringLiteral("_XMOVFOR.DBF"), {}, area, true))
        return false;
    Azzera_variabili();
    return true;
}

// Empties the work table and proposes the selections again. Both tables are tested for being open,
// so the reset also works when they are not.
void TFM_SEMOVFOR::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    Tabelle &t = *m_t;
    if (t.lavoro.IsOpen())
        t.lavoro.Zap();
    for (QComboBox *c : {static_cast<QComboBox *>(CB_SELEZIONE), static_cast<QComboBox *>(CB_DOCUMENTI),
                         static_cast<QComboBox *>(CB_SELQEL)})
        c->setCurrentIndex(0);
    m_partner->CB_TIPOORD->setCurrentIndex(0);
    // Called by hand because Qt sends no index change signal when the combo is already at 0, and
    // the partner fields would then not be realigned.
    m_partner->CB_TIPOORDChange();
    for (ui::DateEdit *e : {ME_DATAINI, ME_DATAFIN, ME_DATAINIC, ME_DATAFINC})
        e->clear();
    // Both periods, the accounting one included, are proposed from MOVMAG: the DATA_REG of the
    // first and of the last record in index order 3. With no loads on file the four dates stay
    // empty.
    Tabella &m = t.movmag;
    if (m.IsOpen()) {
        m.Refresh();
        m.SetOrder(3);
        m.GoTop();
        if (!m.Eof()) {
            ME_DATAINI->setDate(m.GetDate("DATA_REG"));
            ME_DATAINIC->setDate(m.GetDate("DATA_REG"));
        }
        m.GoBottom();
        if (!m.Eof()) {
            ME_DATAFIN->setDate(m.GetDate("DATA_REG"));
            ME_DATAFINC->setDate(m.GetDate("DATA_REG"));
        }
    }
    // Grouping commands make no sense on an empty list; Carica_griglia shows them again.
    Mostra_comando(TB_RAGGRUPPA, false);
    Mostra_comando(TB_ESPANDE, false);
    m_partner->CB_TIPOORD->setFocus();
}

void TFM_SEMOVFOR::Uscita_campo(QWidget *w, bool cambiato)
{
    m_partner->Uscita(w, cambiato);
}

// Runs the checks that the query relies on. The folder is searched again at each call, and the
// second period is checked only when the first is accepted.
bool TFM_SEMOVFOR::Controlli()
{
    m_moviv = Cerca_cartella_file(QStringLiteral("MOVIV.DBF"));
    if (m_moviv.isEmpty()) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE ! Il file dei Movimenti IVA è inesistente. Impossibile proseguire."));
        if (ME_DATAELAB)
            ME_DATAELAB->setFocus();
        return false;
    }
    return Date_specificate(ME_DATAINI, ME_DATAFIN) && Date_specificate(ME_DATAINIC, ME_DATAFINC);
}

// Builds a UNION ALL of loads (TIPO 'M') and registrations (TIPO 'Z'). Both sets of conditions
// share the one parameter list p, and the loads' conditions are added first, so the values follow
// the order of the two SELECTs.
void TFM_SEMOVFOR::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    const QString area = Sessione_corrente().Area_1;
    const auto tabella = [&area](const char *n) { return Tabella_anno_sql(QString::fromLatin1(n), area); };
    Parametri_sql p;
    // The loads.
    Condizioni_sql m(p);
    m.Intervallo_date(QStringLiteral("T.DATA_REG"), Data_movfor(ME_DATAINI), Data_movfor(ME_DATAFIN),
                      Date_vuote::Escluse);
    // This also drops loads whose cause is not in CAUSAMAG: the outer join gives them a null TIPO,
    // which never equals 'C'.
    m.Fissa(QStringLiteral("C.TIPO='C'"));
    if (CB_SELEZIONE->currentIndex() == 0)
        m.Fissa(QStringLiteral("(C.CAR_VALORE='+') OR (C.CAR_VALORE='-')"));
    if (CB_DOCUMENTI->currentIndex() == 0)
        m.Fissa(QStringLiteral("T.N_DOCUMENT>0"));
    // The range on the load's own account: a supplier missing from FORNITOR
    // stays in, under an empty name.
    m_partner->Condizioni(m, QStringLiteral("F"), QStringLiteral("((T.MMCC*10000)+T.SSSS)"));
    // NDOC and DDOC serve only the sort; Interroga reads the plain fields. With N_DOCUMENT 120 and
    // NUMFAT 45 a load sorts under 45, with NUMFAT 0 under 120. The column names of this first
    // SELECT are those of the whole union.
    sql = QStringLiteral(
              "SELECT T.N_REGISTRA, T.DATA_REG, T.CAUSALE, T.MMCC, T.SSSS, "
              "IIF((T.NUMFAT>0) AND (T.N_DOCUMENT>0), T.NUMFAT, T.N_DOCUMENT) AS NDOC, "
              "IIF((T.NUMFAT>0) AND (T.N_DOCUMENT>0), T.DATFAT, T.DATA_DOC) AS DDOC, C.[DESC] AS DESCCAU, "
              "UPPER(F.RAG_SOC) AS RAG_SOC, T.N_DOCUMENT, T.DATA_DOC, 'M' AS TIPO, T.NUMFAT, T.DATFAT, T.TIMP, "
              "T.TIVA, T.TIMP+T.TIVA AS TGEN FROM ") +
          tabella("MOVMAG") + QStringLiteral(" T LEFT OUTER JOIN ") + tabella("CAUSAMAG") +
          QStringLiteral(" C ON (T.CAUSALE=C.CODICE) LEFT OUTER JOIN ") + tabella("FORNITOR") +
          QStringLiteral(" F ON ((T.MMCC=F.MMCC) AND (T.SSSS=F.SSSS)) ") + m.Where();
    // The registrations, one row each with its sums.
    Condizioni_sql z(p);
    z.Intervallo_date(QStringLiteral("V.MI_DATAREG"), Data_movfor(ME_DATAINIC), Data_movfor(ME_DATAFINC),
                      Date_vuote::Escluse);
    // These are the register types accepted; further down, 0 and 1 are described as invoices and
    // the other two as credit notes.
    z.In_interi(QStringLiteral("V.MI_TIPOREG"), {0, 1, 20, 21});
    // The account becomes one number for the range: 4010/25 gives 40100025. The supplier name
    // comes from an outer join, as for the loads.
    m_partner->Condizioni(z, QStringLiteral("F"), QStringLiteral("((V.MI_MMCC*10000)+V.MI_SSSS)"));
    // Columns match the first SELECT by position, so a change in one needs the same change in the
    // other. The first 14 are grouped and the last three summed: VAT lines of 100+22 and 50+5 give
    // one row of 150, 27 and 177. The final sort is by supplier name, account, loads before
    // registrations, then document date and number, registration date and number.
    sql += QStringLiteral(" UNION ALL SELECT V.MI_NUMREG, V.MI_DATAREG, V.MI_CAUSALE, V.MI_MMCC, V.MI_SSSS, "
                          "V.MI_NUMDOC, V.MI_DATADOC, IIF(V.MI_TIPOREG<=1, 'Fattura', 'Nota di Credito'), "
                          "UPPER(F.RAG_SOC), V.MI_NUMDOC, V.MI_DATADOC, 'Z', V.MI_NUMDOC, V.MI_DATADOC, "
                          "SUM(V.MI_IMPONIB), SUM(V.MI_IVA), SUM(V.MI_IMPONIB+V.MI_IVA) FROM ") +
           Percorso_tabella_sql(m_moviv, QStringLiteral("MOVIV")) + QStringLiteral(" V LEFT OUTER JOIN ") +
           tabella("FORNITOR") + QStringLiteral(" F ON ((V.MI_MMCC=F.MMCC) AND (V.MI_SSSS=F.SSSS)) ") + z.Where() +
           QStringLiteral(" GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12,13,14 ORDER BY 9,4,5,12,7,6,2,1");
    valori = p.Valori();
}

// Reads the whole result into memory first, because pairing needs the loads and registrations of a
// supplier together, then rewrites the work table.
bool TFM_SEMOVFOR::Interroga()
{
    if (!Lista_stampa::Interroga())
        return false;
    Tabelle &t = *m_t;
    std::vector<Carico_o_registrazione> righe;
    SqlRowSet &r = Righe_esecuzione();
    for (bool ok = r.first(); ok && !r.eof(); ok = r.next()) {
        Carico_o_registrazione d;
        // Only TIPO tells the two sources apart once they are in the same list.
        d.registrazione = r.getString("TIPO").trimmed() == u"Z";
        d.mmcc = int(r.getDouble("MMCC"));
        d.ssss = int(r.getDouble("SSSS"));
        d.rag_soc = r.getString("RAG_SOC").trimmed();
        d.n_registra = int(r.getDouble("N_REGISTRA"));
        d.data_reg = r.getDate("DATA_REG");
        d.causale = int(r.getDouble("CAUSALE"));
        d.desccau = r.getString("DESCCAU").trimmed();
        d.n_documento = int(r.getDouble("N_DOCUMENT"));
        d.data_doc = r.getDate("DATA_DOC");
        d.timp = r.getDouble("TIMP");
        d.tiva = r.getDouble("TIVA");
        d.tgen = r.getDouble("TGEN");
        d.numfat = int(r.getDouble("NUMFAT"));
        d.datfat = r.getDate("DATFAT");
        righe.push_back(std::move(d));
    }
    try {
        // Removes the rows of the previous run, which would otherwise be listed with the new ones.
        t.lavoro.Zap();
        for (const Coppia_documenti &c : Abbina_documenti_fornitori(righe, CB_SELQEL->currentIndex() == 1)) {
            Tabella &w = t.lavoro;
            w.AppendBlank();
            w.ReplaceDouble("MMCC", c.mmcc);
            w.ReplaceDouble("SSSS", c.ssss);
            w.ReplaceString("RAG_SOC", c.rag_soc);
            // The account is part of the group text, so two suppliers with the same name stay
            // apart. A name of 30 characters needs at most 40 of the 50 available.
            w.ReplaceString("GRUPPO", c.rag_soc + u' ' + QString::number(c.mmcc) + u'/' + QString::number(c.ssss));
            // A document without a partner fills only its own half; the other keeps the blanks of
            // the appended record.
            if (c.carico)
                Scrivi_lato(w, *c.carico, "M");
            if (c.registrazione)
                Scrivi_lato(w, *c.registrazione, "Z");
            w.Commit();
        }
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    // Tested on the work table and not on the query, since the pairing is also given the CB_SELQEL
    // choice and decides which rows remain.
    if (t.lavoro.RecCount() == 0) {
        Mostra_messaggio(Testo_vuoto());
        return false;
    }
    return true;
}

void TFM_SEMOVFOR::Carica_griglia()
{
    Lista()->Carica(m_t->lavoro, {Lista()->Colonna(QStringLiteral("GRUPPO"))});
    Mostra_comando(TB_RAGGRUPPA, true);
    Mostra_comando(TB_ESPANDE, true);
    SB_INFO->setSimpleText(QStringLiteral(" CTRL+X Esporta in Excel"));
}

// Order 0 is plain record order, so the rows print as Interroga appended them. The report breaks
// whenever GRUPPO changes, so the rows of one supplier must be adjacent.
std::unique_ptr<report::Pipeline> TFM_SEMOVFOR::Pipeline_righe()
{
    m_t->lavoro.SetOrder(0);
    return Righe_tabella_stampa(m_t->lavoro, {});
}

// The keys are the names of labels in the print layout; renaming a label there means renaming it
// here.
std::vector<std::pair<QString, QString>> TFM_SEMOVFOR::Etichette() const
{
    return {{QStringLiteral("LBS_INTE1"), m_partner->Testo_intervallo()},
            {QStringLiteral("LBS_INTE2"), m_partner->Testo_filtri()},
            {QStringLiteral("LBS_INTE3"), QStringLiteral("Periodo elaborato : per il magazzino dal ") +
                                              ME_DATAINI->dateText() + QStringLiteral(" - ") + ME_DATAFIN->dateText() +
                                              QStringLiteral("   per la contabilità dal ") + ME_DATAINIC->dateText() +
                                              QStringLiteral(" - ") + ME_DATAFINC->dateText() + QStringLiteral("   ")},
            {QStringLiteral("LBS_DATAELAB"), ME_DATAELAB ? ME_DATAELAB->dateText() : QString()}};
}

} // namespace vorn
