/*
 * Lists the stock loads that refer to supplier orders, as a set of overrides around Lista_stampa.
 * formShow opens the tables and then calls Azzera_variabili, which needs the order table open to
 * propose the date range. Controlli checks the dates, Istruzione turns the fields into one SELECT
 * with its values, and Etichette repeats the same choices as header labels. The column aliases and
 * label names used here are the ones Layout_interno refers to, so a rename must be made on both
 * sides. The supplier filters belong to m_partner, which adds its own conditions and texts.
 */
#include "batch/u_seordfcar.h"

#include "selezioni/selezione_partner.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/interfaccia/intervallo_conti.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"

#include <QComboBox>

namespace vorn {

TFM_SEORDFCAR *FM_SEORDFCAR = nullptr;

namespace {

// Reads the date back from the field's text: "05.03.2024" becomes 5 March 2024, while a blank or
// impossible date such as "31.02.2024" gives an invalid QDate.
QDate Data_campo(const ui::DateEdit *e)
{
    return QDate::fromString(e->dateText(), QStringLiteral("dd.MM.yyyy"));
}

} // namespace

// Layout_interno is passed as a plain function pointer, which works because it is static. The four
// tables are created here but stay closed until formShow.
TFM_SEORDFCAR::TFM_SEORDFCAR(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SEORDFCAR"),
                    .titolo = QStringLiteral(" Ordini Fornitori - Verifica su carico magazzino"),
                    .esegui = QStringLiteral(" F10 - Conferma"),
                    .pannelli = false},
                   {.modello = QStringLiteral("Ordini Fornitori - Verifica carico magazzino.RTM"),
                    .griglia = false,
                    .excel = false,
                    .attesa = QStringLiteral(" Selezione dati in corso ..."),
                    .errore_esclusivo = true,
                    .margini = true,
                    .interno = &TFM_SEORDFCAR::Layout_interno}),
      m_fornitori(std::make_unique<Tabella>(QStringLiteral("FORNITOR"))),
      m_ordfor(std::make_unique<Tabella>(QStringLiteral("ORDFOR"))),
      m_tipostat(std::make_unique<Tabella>(QStringLiteral("TIPOSTAT"))),
      m_tab_iso(std::make_unique<Tabella>(QStringLiteral("TAB_ISO")))
{
    // m_partner is null until this line, so nothing before it may use the panel. Being the last
    // member declared, it is also destroyed before the tables.
    m_partner = Pannello_partner(false, QStringList{QStringLiteral("ED_STATUS"), QStringLiteral("ED_CODISO")}, Image4,
                                 Aspetto_partner{.estremi_separati = true});
    Righe_date(QStringLiteral("Data"), ME_DATAINI, "ME_DATAINI", ME_DATAFIN, "ME_DATAFIN");
    ED_SIGLA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_SIGLA"), 3);
    Riga(QStringLiteral("Sigla"), {ED_SIGLA});
    Primo_campo_da(m_partner->CB_TIPOORD);
}

// The global is cleared only if it still points to this form, so destroying an older instance
// leaves a newer one reachable.
TFM_SEORDFCAR::~TFM_SEORDFCAR()
{
    if (FM_SEORDFCAR == this)
        FM_SEORDFCAR = nullptr;
}

// Returns false when the tables do not open, in which case the fields are not reset. The catalogue
// is a local, needed just for the opening, while the four tables stay with the form.
bool TFM_SEORDFCAR::formShow()
{
    FM_SEORDFCAR = this;
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&Ditta(), m_fornitori.get(), m_ordfor.get(), m_tab_iso.get(), m_tipostat.get()}, {},
                      catalogo, true))
        return false;
    Azzera_variabili();
    return true;
}

// Restores the starting selection. The base resets first, so that the values set here are the ones
// that remain.
void TFM_SEORDFCAR::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    m_partner->CB_TIPOORD->setCurrentIndex(0);
    // Called by hand because a Qt combo box emits no change signal when its index is already 0,
    // and the panel would then keep its earlier state.
    m_partner->CB_TIPOORDChange();
    // The dates of the first and last order.
    Tabella &o = *m_ordfor;
    ME_DATAINI->clear();
    ME_DATAFIN->clear();
    ED_SIGLA->clear();
    if (o.IsOpen()) {
        o.Refresh();
        // The proposed range comes from the first and last records in this index order, so it
        // spans the orders only as long as the index runs by DATA. With an empty table Eof holds
        // after each move and both dates stay blank.
        o.SetOrder(3);
        o.GoTop();
        if (!o.Eof())
            ME_DATAINI->setDate(o.GetDate("DATA"));
        o.GoBottom();
        if (!o.Eof())
            ME_DATAFIN->setDate(o.GetDate("DATA"));
    }
    m_partner->CB_TIPOORD->setFocus();
}

void TFM_SEORDFCAR::Uscita_campo(QWidget *w, bool cambiato)
{
    m_partner->Uscita(w, cambiato);
}

bool TFM_SEORDFCAR::Controlli()
{
    return Date_specificate(ME_DATAINI, ME_DATAFIN);
}

// Builds the query text and its values together. The supplier account is compared as one number,
// MMCC*10000+SSSS: account 12/345 becomes 120345, so a range can cross from one MMCC to the next.
void TFM_SEORDFCAR::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    const QString area = Sessione_corrente().Area_1;
    const auto tabella = [&area](const char *n) { return Tabella_anno_sql(QString::fromLatin1(n), area); };
    // MOVDET holds the lines of a load, so DISTINCT folds them: twelve lines of one load for the
    // same order give one row. A column that varies by line would split that row again. The M
    // suffix keeps the load's SCONTOPAG, TMER and TNET apart from the order's, and DESC is
    // bracketed because it is an SQL keyword.
    sql = QStringLiteral("SELECT DISTINCT M.N_REGISTRA, M.DATA_REG, M.CAUSALE, M.ORDINE, M.SIGLAORD, M.DATAORD, "
                         "M.MMCC, M.SSSS, C.[DESC] AS DESCCAU, T.N_DOCUMENT, T.DATA_DOC, T.SCONTOPAG AS SCONTOPAGM, "
                         "T.SCONTO1, T.SCONTO2, T.TMER AS TMERM, T.TNET AS TNETM, O.SCONTOPAG, O.TMER, O.TNET, "
                         "F.RAG_SOC FROM ") +
          tabella("MOVDET") + QStringLiteral(" M LEFT OUTER JOIN ") + tabella("CAUSAMAG") +
          QStringLiteral(" C ON (M.CAUSALE=C.CODICE) LEFT OUTER JOIN ") + tabella("MOVMAG") +
          QStringLiteral(" T ON ((M.N_REGISTRA=T.N_REGISTRA) AND (M.DATA_REG=T.DATA_REG)) LEFT OUTER JOIN ") +
          tabella("ORDFOR") + QStringLiteral(" O ON ((M.ORDINE=O.NUMERO) AND (M.DATAORD=O.DATA)) LEFT OUTER JOIN ") +
          tabella("FORNITOR") + QStringLiteral(" F ON ((M.MMCC=F.MMCC) AND (M.SSSS=F.SSSS)) ");
    Parametri_sql p;
    Condizioni_sql c(p);
    c.Intervallo_date(QStringLiteral("M.DATAORD"), Data_campo(ME_DATAINI), Data_campo(ME_DATAFIN), Date_vuote::Escluse);
    // These tests on O and C drop the rows where those outer joins found nothing. MOVMAG and
    // FORNITOR stay truly outer, so a load without a matching header or supplier still appears,
    // with those columns null.
    c.Fissa(QStringLiteral("(M.ORDINE IS NOT NULL) AND (M.ORDINE>0) AND (O.NUMERO IS NOT NULL)"));
    c.Fissa(QStringLiteral("C.TIPO='C'"));
    c.Uguale_testo(QStringLiteral("M.SIGLAORD"), ED_SIGLA->text().trimmed(), true);
    // The code range on the load line's own account (a supplier since removed counts too).
    m_partner->Condizioni(c, QStringLiteral("F"), QStringLiteral("((M.MMCC*10000)+M.SSSS)"));
    // The report breaks on ORDINE and DATAORD, so the rows of one order must be adjacent; sorting
    // by load date first would scatter an order over several groups. Within an order the loads
    // follow by date and registration number.
    sql += c.Where() + QStringLiteral(" ORDER BY M.DATAORD, M.ORDINE, M.DATA_REG, M.N_REGISTRA");
    // Taken last, once every condition has added its values to p.
    valori = p.Valori();
}

// Pairs a label name of the layout with its text. The sigla is mentioned only when one was typed,
// and the processing date is left empty if the form has no such field.
std::vector<std::pair<QString, QString>> TFM_SEORDFCAR::Etichette() const
{
    QString tre = QStringLiteral("Periodo elaborato dal ") + ME_DATAINI->dateText() + QStringLiteral(" - ") +
                  ME_DATAFIN->dateText();
    if (const QString s = ED_SIGLA->text().trimmed(); !s.isEmpty())
        tre += QStringLiteral("Sigla ordine : ") + s + QStringLiteral("   ");
    return {{QStringLiteral("LBS_INTE1"), m_partner->Testo_intervallo()},
            {QStringLiteral("LBS_INTE2"), m_partner->Testo_filtri()},
            {QStringLiteral("LBS_INTE3"), tre},
            {QStringLiteral("LBS_DATAELAB"), ME_DATAELAB ? ME_DATAELAB->dateText() : QString()}};
}

} // namespace vorn
