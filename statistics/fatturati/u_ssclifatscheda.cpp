/*
 * Turns the form's selections into two SQL steps, folds the monthly sums they bring back into
 * customer cards and hands these to the report. Controlli copies the filters into d->filtri, and
 * Catena reads them from there, so the checks have to come first. Interroga lets the base class
 * run the steps, then passes Righe() through Schede_fatturato and keeps the outcome in d->schede.
 * The two pipeline methods read that row set and the customer table, so a print makes sense after
 * an Interroga that returned true.
 */
#include "statistics/fatturati/u_ssclifatscheda.h"

#include "selezioni/selezione_conti.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/statistiche/fatturati/fatturati_clienti.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "lib/statistiche/piattaforma/fonti_fatturato.h"
#include "lib/statistiche/piattaforma/schede_mensili.h"
#include "lib/statistiche/piattaforma/somme_mensili.h"
#include "lib/statistiche/piattaforma/stampa_statistica.h"
#include "platform/report/pipeline.h"
#include "platform/ui/controls.h"

#include <QLineEdit>

#include <algorithm>

namespace vorn {

TFM_SSCLIFATSCHEDA *FM_SSCLIFATSCHEDA = nullptr;

namespace {

const QString kModelloScheda = QStringLiteral("Clienti - Scheda Fatturati.rtm");

Configurazione_statistica Configurazione_scheda()
{
    Configurazione_statistica c;
    c.form = {.nome = QStringLiteral("FM_SSCLIFATSCHEDA"),
              .titolo = QStringLiteral(" Fatturato - Scheda Cliente"),
              .esegui = QStringLiteral(" F10 - Conferma la lista")};
    c.modello = kModelloScheda;
    c.griglia = false;
    c.margini = true;
    c.errore_esclusivo = true;
    return c;
}

} // namespace

// Somme_mensili gathers the input rows by customer into a matrix of six years by twelve months,
// its years in the order of the list given here. With anno 2024 the list is 2024, 2023 .. 2019, so
// matrix row 0 feeds the IMPFAT1 columns and row 5 the IMPFAT6 ones.
SqlRowSet Schede_fatturato(const SqlRowSet &mensili, int anno, const std::function<void(int fase)> &fase)
{
    // An empty std::function throws when it is called, and fase is empty by default, hence the
    // test before the call.
    const auto inizia = [&fase](int n) {
        if (fase)
            fase(n);
    };
    QList<int> anni;
    for (int k = 0; k < 6; ++k)
        anni << anno - k;
    inizia(2);
    Somme_mensili somme(anni);
    somme.Carica(mensili);
    inizia(3);
    // The values below are pushed by position, not by name: 4 keys, 72 months, 6 totals and 6
    // averages, 88 in a row. A column added or moved here needs the same change in the loops that
    // fill r, or amounts land under another heading.
    std::vector<SqlColumn> colonne{
        {"MMCC", 'N', 4, 0}, {"SSSS", 'N', 4, 0}, {"RAG_SOC", 'C', 60, 0}, {"ROWID", 'C', 18, 0}};
    for (int n = 1; n <= 6; ++n)
        for (int m = 1; m <= 12; ++m)
            colonne.push_back({QStringLiteral("IMPFAT%1_%2").arg(n).arg(m).toStdString(), 'N', 15, 2});
    for (int n = 1; n <= 6; ++n)
        colonne.push_back({QStringLiteral("IMPFAT%1").arg(n).toStdString(), 'N', 15, 2});
    for (int n = 1; n <= 6; ++n)
        colonne.push_back({QStringLiteral("MED_%1").arg(n).toStdString(), 'N', 15, 2});
    SqlRowSet out;
    out.setColumns(std::move(colonne));
    // The keys of a customer are read at the positions these columns have in the input. A column
    // not found gives a negative index, which the lambda below turns into an empty value instead
    // of an access out of range.
    const int c_mmcc = mensili.columnIndex("MMCC"), c_ssss = mensili.columnIndex("SSSS"),
              c_rag = mensili.columnIndex("RAG_SOC"), c_rowid = mensili.columnIndex("ROWID");
    std::vector<std::vector<SqlValue>> schede;
    for (const Mesi_chiave &k : somme.Righe()) {
        auto chiave = [&](int c) { return c >= 0 && c < int(k.chiavi.size()) ? k.chiavi[size_t(c)] : SqlValue(); };
        std::vector<SqlValue> r{chiave(c_mmcc), chiave(c_ssss), chiave(c_rag), chiave(c_rowid)};
        std::array<double, 6> totali{};
        bool movimentato = false;
        // Every amount read is in whole cents, so a month's sum is too: the
        // rounding drops only float hair and the months, totals and averages
        // are the figures of plain SQL sums. It also keeps a customer whose
        // amounts cancel out (0.1 + 0.2 - 0.3) from passing as non-zero.
        for (int n = 0; n < 6; ++n)
            for (int m = 0; m < 12; ++m) {
                const double v = Arrotonda(2, k.importi[size_t(n)][size_t(m)]);
                r.push_back(SqlValue::real(v));
                totali[size_t(n)] = Arrotonda(2, totali[size_t(n)] + v);
            }
        // The year totals decide whether a customer stays, not the months. With 100.00 in January,
        // -100.00 in February and nothing else, the total is 0 and the card is dropped, although
        // two of its months are not zero.
        for (double t : totali) {
            r.push_back(SqlValue::real(t));
            movimentato = movimentato || t != 0;
        }
        // The divisor is twelve however many months have turnover: 600.00 made in January alone
        // gives an average of 50.00.
        for (double t : totali)
            r.push_back(SqlValue::real(t / 12));
        // An emptied row marks a customer to leave out. It is still stored, and the loop of phase
        // 4 skips it; a kept row has its 88 values and so cannot be mistaken for one.
        if (!movimentato)
            r.clear();
        schede.push_back(std::move(r));
    }
    inizia(4);
    for (std::vector<SqlValue> &r : schede)
        if (!r.empty())
            out.appendRow(std::move(r));
    return out;
}

// The state shared by the steps of a run: filtri is written by Controlli and read by Catena,
// schede is written by Interroga and read by the print pipelines.
struct TFM_SSCLIFATSCHEDA::Dati
{
    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella clienti{QStringLiteral("CLIENTI")};
    Filtri_fatturati_clienti filtri;
    SqlRowSet schede;
};

TFM_SSCLIFATSCHEDA::TFM_SSCLIFATSCHEDA(QWidget *owner)
    : Statistica_base(owner, Configurazione_scheda()), d(std::make_unique<Dati>()),
      m_filtri(std::make_unique<Filtri_conti>(this))
{
    // Status, category and province in lists of their own.
    m_filtri->Liste_proprie();
    // The fields work on the table inside Dati, which is why d is created in the initialiser list,
    // before the body runs.
    Campi_cliente(&d->clienti);
    ED_CODISO = Campo_filtro(*m_filtri, "ED_CODISO", QStringLiteral("Codice Iso"), 2);
    ED_STATUS = Campo_filtro(*m_filtri, "ED_STATUS", QStringLiteral("Status"), 2);
    ED_GRUPPO = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_GRUPPO"), 12);
    Riga(QStringLiteral("Gruppo"), {ED_GRUPPO});
    AE_COD_REG = Campo_filtro(*m_filtri, "AE_COD_REG", QStringLiteral("Regione"), 4);
    AE_COD_AGE = Campo_filtro(*m_filtri, "AE_COD_AGE", QStringLiteral("Agente"), 4);
    ED_CATEGORIA = Campo_filtro(*m_filtri, "ED_CATEGORIA", QStringLiteral("Categoria"), 2);
    AE_COD_ZON = Campo_filtro(*m_filtri, "AE_COD_ZON", QStringLiteral("Zona"), 4);
    ED_PROV = Campo_filtro(*m_filtri, "ED_PROV", QStringLiteral("Provincia"), 2);
    ED_DACAP = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_DACAP"), 5);
    Riga(QStringLiteral("Da C.a.p."), {ED_DACAP});
    ED_ACAP = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_ACAP"), 5);
    Riga(QStringLiteral("a C.a.p."), {ED_ACAP});
    Campi_periodo(QStringLiteral("Da data"), QStringLiteral("A data"));
    CB_DOC = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_DOC"));
    // The order of these entries is a contract with Catena, which uses the index to pick from
    // kDocumentiScheda. A new entry needs its element there and a higher upper bound in the clamp.
    CB_DOC->addItems({QStringLiteral("Tutti"), QStringLiteral("da Fatture"), QStringLiteral("da Vendite al dettaglio"),
                      QStringLiteral("da Ricevute FIscali")});
    Riga(QStringLiteral("Selezione documenti"), {CB_DOC});
    CB_MERCE = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_MERCE"));
    CB_MERCE->addItems({QStringLiteral("su Merce"), QStringLiteral("su Merce + Spese/Altro")});
    Riga(QStringLiteral("Considera fatturato"), {CB_MERCE});
    Accanto(ME_DATAELAB, Image4);
    BTR_CLIENTE->setToolTip(QStringLiteral("Ricerca il codice contabile"));
    TB_PULIZIA->setText(QStringLiteral(" F4 - Pulizia video"));
    resize(640, 600);
}

// Defined here because Dati is incomplete in the header, and unique_ptr needs the whole type to
// delete it.
TFM_SSCLIFATSCHEDA::~TFM_SSCLIFATSCHEDA() = default;

const SqlRowSet &TFM_SSCLIFATSCHEDA::Schede() const
{
    return d->schede;
}

bool TFM_SSCLIFATSCHEDA::Apri_tabelle()
{
    return Apri_archivi(false, {&d->clienti}, {}, d->catalogo, true);
}

QWidget *TFM_SSCLIFATSCHEDA::Primo_campo() const
{
    return ME_DATAELAB;
}

// The null tests let this run while the fields do not exist yet. The cards in d->schede are left
// alone: they last until the next Interroga, so the previous run can still be read after the form
// has been cleared.
void TFM_SSCLIFATSCHEDA::Azzera_variabili()
{
    Statistica_base::Azzera_variabili();
    for (QLineEdit *e : {ED_CODISO, ED_STATUS, ED_GRUPPO, AE_COD_REG, AE_COD_AGE, ED_CATEGORIA, AE_COD_ZON, ED_PROV,
                         static_cast<QLineEdit *>(ED_DACAP), static_cast<QLineEdit *>(ED_ACAP)})
        if (e)
            e->clear();
    for (const char *n :
         {"LB_D_CODISO", "LB_D_STATUS", "LB_D_COD_REG", "LB_D_COD_AGE", "LB_D_CATEGORIA", "LB_D_COD_ZON", "LB_D_PROV"})
        if (auto *l = findChild<QLabel *>(QString::fromLatin1(n)))
            l->clear();
    if (CB_DOC) {
        // The form starts on invoices (index 1), not on the first entry, which takes in the other
        // document kinds too.
        CB_DOC->setCurrentIndex(1);
        CB_MERCE->setCurrentIndex(0);
    }
    if (d->clienti.IsOpen())
        d->clienti.Unlock(0);
    if (ME_DATAELAB) {
        ME_DATAELAB->setDate(Oggi());
        ME_DATAELAB->setFocus();
    }
}

void TFM_SSCLIFATSCHEDA::Uscita_campo(QWidget *w, bool cambiato)
{
    // Combo boxes and other widgets fail the cast and are ignored, as the filters deal with line
    // edits.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        m_filtri->Uscita(e, cambiato);
}

bool TFM_SSCLIFATSCHEDA::Controlli()
{
    if (!Date_selezionate() || !Controlla_selezioni())
        return false;
    d->filtri = Filtri_clienti();
    return true;
}

bool TFM_SSCLIFATSCHEDA::Catena(std::vector<Passo_statistica> &passi)
{
    const int anno = Anno_elaborazione;
    // Both halves of the account code must be filled to narrow the run to one customer. The same
    // flag restricts the customer selection and, further down, the documents, so that the two
    // steps agree.
    const bool un_cliente = Mmcc() > 0 && Ssss() > 0;
    // The selected customers.
    {
        // The where clause and its values come from the same parameter object, and the block keeps
        // it apart from the one of the second statement. Sharing one object would mix the values
        // of the two steps.
        Parametri_sql par;
        Condizioni_sql c(par);
        c.Fissa(QStringLiteral("(C.MMCC>0 AND C.SSSS>0)"));
        if (un_cliente) {
            c.Uguale_intero(QStringLiteral("C.MMCC"), Mmcc());
            c.Uguale_intero(QStringLiteral("C.SSSS"), Ssss());
        }
        d->filtri.Condizioni(c, QStringLiteral("C"));
        passi.push_back({QStringLiteral(" Selezione Clienti in corso ..."),
                         {QStringLiteral("SELECT C.MMCC,C.SSSS,UPPER(C.RAG_SOC) AS RAG_SOC,C.ROWID "),
                          QStringLiteral("INTO #CLISEL "), QStringLiteral("FROM CLIENTI C "), c.Where(),
                          QStringLiteral("ORDER BY 1,2 ")},
                         par.Valori(),
                         {},
                         1});
    }
    // The counted documents of the six windows grouped by customer, year and
    // month in one pass (the union read as it goes, never stored).
    static constexpr std::array kDocumentiScheda{Documenti_fatturato::Tutti, Documenti_fatturato::Fatture,
                                                 Documenti_fatturato::Vendite_dettaglio, Documenti_fatturato::Ricevute};
    Opzioni_fatturato o;
    o.periodo = {.inizio = Data_iniziale, .fine = Data_finale, .stesso_periodo = Stesso_periodo};
    for (int k = 0; k < 6; ++k)
        o.anni << anno - k;
    // A combo box without a selection reports -1; the clamp turns that into 0, all documents, and
    // keeps the array access in range.
    o.documenti = kDocumentiScheda[size_t(std::clamp(CB_DOC->currentIndex(), 0, 3))];
    o.merce_e_spese = CB_MERCE->currentIndex() == 1;
    if (un_cliente) {
        o.mmcc = Mmcc();
        o.ssss = Ssss();
    }
    o.agente = d->filtri.agente;
    Anni_precedenti anni;
    anni.Carica({.anno = anno, .anni = o.anni, .tabelle = Fonti_fatturato::Tabelle_testate()});
    Fonti_fatturato fonti;
    Parametri_sql par;
    std::vector<QString> mesi = Istruzione_schede_mensili(o, anni, fonti, par);
    // A message from the sources is a notice, not a stop: the step is still added and the run goes
    // on.
    if (!fonti.Messaggio().isEmpty())
        Mostra_messaggio(fonti.Messaggio());
    passi.push_back({QStringLiteral(" Selezione Fase 1/4 in corso ..."), std::move(mesi), par.Valori(), {}, 2});
    return true;
}

bool TFM_SSCLIFATSCHEDA::Interroga()
{
    // Cleared before the query, so that a run that fails or is refused leaves no cards of an
    // earlier one behind.
    d->schede.clear();
    if (!Statistica_base::Interroga())
        return false;
    {
        Clessidra clessidra;
        // The computation keeps the event loop waiting, so repaint draws the new status text at
        // once. Phase 1 is the status of the SQL step in Catena, and the numbers 2 to 4 arrive
        // from Schede_fatturato.
        d->schede = Schede_fatturato(Righe(), Anno_elaborazione, [this](int fase) {
            SB_INFO->setPanelText(0, QStringLiteral(" Selezione Fase %1/4 in corso ...").arg(fase));
            SB_INFO->repaint();
        });
        SB_INFO->setPanelText(0, QString());
    }
    // The query may have returned rows and still leave no card, when the totals of the customers
    // found are all zero. The user then gets the same message as for an empty list.
    if (d->schede.recordCount() == 0) {
        Mostra_messaggio(Impostazioni_stampa().vuoto);
        return false;
    }
    d->schede.first();
    return true;
}

void TFM_SSCLIFATSCHEDA::Prepara_stampa(report::Report &r)
{
    // The year captions of the six rows.
    Applica_contratto_stampa(r, {.anno = Anno_elaborazione});
}

std::unique_ptr<report::Pipeline> TFM_SSCLIFATSCHEDA::Pipeline_righe()
{
    d->schede.first();
    return report::rowsetPipeline(QStringLiteral("PP_STAMPA"), d->schede);
}

std::vector<std::unique_ptr<report::Pipeline>> TFM_SSCLIFATSCHEDA::Pipeline_stampa(report::Pipeline &righe)
{
    std::vector<std::unique_ptr<report::Pipeline>> r;
    auto clienti = report::tablePipeline(QStringLiteral("PP_CLIENTI"), d->clienti, true);
    // The link needs the pipeline object, so it is made before the pointer is moved into the
    // vector. The caller owns the returned pipelines, while the table they read stays in Dati.
    Collega_clienti_scheda(righe, d->clienti, *clienti);
    r.push_back(std::move(clienti));
    return r;
}

} // namespace vorn
