/*
 * Turns a set of filters on supplier orders into one print job. Esegui has Seleziona collect the
 * ORDFOR record numbers by SQL, checks each record, then passes the same list to Stampa_documenti,
 * which rebuilds the work lines and totals for one order at a time and gathers the pages until the
 * end. The tables in m_t are shared by all these steps, so their current record matters: each step
 * moves ORDFOR to its order before reading it. The model name and the VAT text for goods discounts
 * are read at each reset, not during the print.
 */
#include "reports/ordini/u_ssordfcor.h"

#include "reports/comune/conferme_stampa.h"
#include "selezioni/lista_stampa.h"
#include "selezioni/selezione_documenti.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/documento_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/documenti/stampa_documenti.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/ordini/conferme_ordini.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/page_list.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"

#include <QApplication>
#include <QLabel>

namespace vorn {

TFM_SSORDFCOR *FM_SSORDFCOR = nullptr;

namespace {

const QString kRighe = QStringLiteral("_ORDMOVFC");

// Each entry gives a field's name, type letter, width and decimals. Stampa_documenti names QTAORD
// as the quantity for the totals, so that name cannot change here alone.
constexpr Campo_tracciato kTracciato[] = {
    {"NUMERO", 'N', 6, 0},    {"DATA", 'D', 8, 0},       {"ARTICOLO", 'C', 20, 0}, {"DESC", 'C', 90, 0},
    {"UM", 'C', 2, 0},        {"IVA", 'C', 4, 0},        {"QTAORD", 'N', 13, 3},   {"PREZZO", 'N', 15, 4},
    {"SCONTO1", 'N', 5, 2},   {"SCONTO2", 'N', 5, 2},    {"PROVV", 'N', 5, 2},     {"QTACONS", 'N', 13, 3},
    {"DETTAGLIO", 'N', 4, 0}, {"SCONTOLIST", 'N', 5, 2}, {"COLORE", 'N', 2, 0},    {"TAGLIA", 'N', 2, 0},
    {"CONSEGNA", 'D', 8, 0},  {"IMPORTO", 'N', 15, 2},   {"TIPO", 'C', 1, 0},      {"RECART", 'N', 6, 0},
    {"RECGRU", 'N', 6, 0},    {"TIPOCODICE", 'N', 1, 0}, {"TIPOINP", 'N', 1, 0},   {"MMCC", 'N', 4, 0},
    {"SSSS", 'N', 4, 0},      {"SIGLA_ORD", 'C', 3, 0},  {"IMMAGINE", 'C', 30, 0}};

} // namespace

// Kept out of the header, which only declares the type. Building it just names the tables;
// formShow opens them.
struct TFM_SSORDFCOR::Tabelle
{
    Tabella articoli{QStringLiteral("ARTICOLI")}, artvar{QStringLiteral("ARTVAR")}, condpag{QStringLiteral("CONDPAG")},
        desccom{QStringLiteral("DESCCOM")}, ditta{QStringLiteral("DITTA")}, fornitor{QStringLiteral("FORNITOR")},
        gruppi{QStringLiteral("GRUPPI")}, mezzi{QStringLiteral("MEZZI")}, ordfor{QStringLiteral("ORDFOR")},
        ordmovf{QStringLiteral("ORDMOVF")}, tab_iva{QStringLiteral("TAB_IVA")}, tab_mag{QStringLiteral("TAB_MAG")},
        righe{kRighe}, catalogo{QStringLiteral("TABM2")};
};

// The base is built before m_t, so the table set cannot be used by the base constructor, only from
// the body on.
TFM_SSORDFCOR::TFM_SSORDFCOR(QWidget *owner)
    : Form_conferma(owner, {.nome = QStringLiteral("FM_SSORDFCOR"),
                            .titolo = QStringLiteral(" Ordini Fornitori - Conferma d'Ordine"),
                            .esegui = QStringLiteral(" F10 - Conferma"),
                            .pannelli = false,
                            .data_elaborazione = false}),
      m_t(std::make_unique<Tabelle>())
{
    ED_SIGLA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_SIGLA"), 3);
    Riga(QStringLiteral("Sigla"), {ED_SIGLA});
    // The form keeps m_t for its whole life, so this address stays valid as long as the fields do.
    Campi_cliente_fornitore(&m_t->fornitor);
    Riga_commessa(AE_COMMESSA, BTR_COMMESSA, LB_D_COMMESSA);
    resize(640, 300);
}

// The pointer is cleared only if it still refers to this form, since another instance shown later
// may have taken it over.
TFM_SSORDFCOR::~TFM_SSORDFCOR()
{
    if (FM_SSORDFCOR == this)
        FM_SSORDFCOR = nullptr;
}

bool TFM_SSORDFCOR::formShow()
{
    // Set when the form is shown and not when it is built, and before the tables open: it refers
    // to this form even if the opening fails.
    FM_SSORDFCOR = this;
    Tabelle &t = *m_t;
    if (!Apri_tabelle_conferma({&t.articoli, &t.artvar, &t.condpag, &t.desccom, &t.ditta, &t.fornitor, &t.gruppi,
                                &t.mezzi, &t.ordfor, &t.ordmovf, &t.tab_iva, &t.tab_mag},
                               t.catalogo, t.righe, kRighe, kTracciato, std::size(kTracciato)))
        return false;
    Azzera_variabili();
    return true;
}

void TFM_SSORDFCOR::Azzera_variabili()
{
    Form_selezione::Azzera_variabili();
    Tabelle &t = *m_t;
    // Before the tables are open there is nothing to read, so only the base fields are reset.
    if (!t.ordfor.IsOpen())
        return;
    Azzera_intervalli(t.ordfor);
    // The settings are read again at each reset, so a model changed while the form stays open
    // counts from the next run. With no record in TAB_MAG the model name is empty.
    t.tab_mag.Refresh();
    t.tab_mag.GoTop();
    m_modello = t.tab_mag.Eof() ? QString() : t.tab_mag.GetTrimString("MOD_CON1").toUpper();
    m_iva_merce = Testo_iva_sconto_merce(t.tab_mag, t.tab_iva, "ESENZIONE");
    ME_DATAINI->setFocus();
}

void TFM_SSORDFCOR::Uscita_campo(QWidget *w, bool)
{
    if (w == AE_COMMESSA)
        Cerca_commessa_campo(AE_COMMESSA, LB_D_COMMESSA, false);
}

int TFM_SSORDFCOR::Lista_clienti(Tabella &t)
{
    return Apri_lista_conti(t, Mmcc(), Ssss(), QStringLiteral("Fornitore"));
}

// Adds to the list without emptying it, so the caller must pass an empty one. Typed values go
// through Parametri_sql and reach the query as parameters, not as part of its text.
bool TFM_SSORDFCOR::Seleziona(std::vector<uint32_t> &ordini)
{
    Parametri_sql p;
    Condizioni_sql c(p);
    const Selezione_documenti::Limiti l = Selezione().Limiti_effettivi();
    c.Intervallo_date(QStringLiteral("ORDFOR.DATA"), l.dal, l.al, Date_vuote::Prime);
    c.Intervallo_interi(QStringLiteral("ORDFOR.NUMERO"), l.da, l.a);
    c.Uguale_testo(QStringLiteral("ORDFOR.SIGLA_ORD"), ED_SIGLA->text().trimmed(), true);
    // The supplier filter needs both codes: with Mmcc() 4 and Ssss() 0 neither condition is added
    // and all suppliers stay in.
    if (Mmcc() > 0 && Ssss() > 0) {
        c.Uguale_intero(QStringLiteral("ORDFOR.MMCC"), Mmcc());
        c.Uguale_intero(QStringLiteral("ORDFOR.SSSS"), Ssss());
    }
    // An empty, zero or negative job number sets no condition.
    if (const int commessa = Stringa_in_intero(AE_COMMESSA->text()); commessa > 0)
        c.Uguale_intero(QStringLiteral("ORDFOR.COMMESSA"), commessa);
    const QString sql = QStringLiteral("SELECT ORDFOR.NUMERO,ORDFOR.DATA,ORDFOR.ROWID FROM ORDFOR ORDFOR ") +
                        c.Where() + QStringLiteral(" ORDER BY ORDFOR.NUMERO,ORDFOR.DATA");
    SB_INFO->setSimpleText(QStringLiteral(" Selezione Ordini in corso ..."));
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SqlConnection conn;
    Prepara_connessione_archivi(conn);
    SqlRowSet righe;
    const bool ok = conn.connect() && conn.open(sql, righe, p.Valori());
    // The wait cursor is removed before the result is looked at, so none of the messages below
    // appears under it.
    QApplication::restoreOverrideCursor();
    if (!ok) {
        // A table held elsewhere as held exclusively, a missing one named.
        Mostra_messaggio(Testo_errore_lista(conn, {}));
        return false;
    }
    // A query that works but finds nothing also counts as a failure, so the caller never gets true
    // with an empty list.
    if (righe.recordCount() == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Ordini inesistenti con le selezioni impostate."));
        return false;
    }
    // Record numbers are kept, not order numbers, because the later steps go straight to the
    // record with Go. The order of the query is the order of printing.
    for (bool r = righe.first(); r; r = righe.next())
        ordini.push_back(righe.recordNumber());
    return true;
}

void TFM_SSORDFCOR::Esegui()
{
    // Refused limits leave the form as typed, so they can be corrected; the exits after this one
    // reset it.
    if (!Selezione().Controlli())
        return;
    std::vector<uint32_t> ordini;
    if (!Seleziona(ordini)) {
        Azzera_variabili();
        return;
    }
    Tabelle &t = *m_t;
    SB_INFO->setSimpleText(QStringLiteral(" Verifica Ordini in corso ..."));
    // The first refusal stops the run: nothing prints.
    for (uint32_t r : ordini) {
        // The check reads the current ORDFOR record, so the move has to come first. An empty text
        // means that the order passed.
        t.ordfor.Go(r);
        const QString errore = Controlla_ordine_fornitore(t.ordfor, t.fornitor, t.condpag, t.tab_iva, t.ordmovf);
        if (!errore.isEmpty()) {
            Mostra_messaggio(errore);
            Azzera_variabili();
            return;
        }
    }
    // Printing reports its own failures and returns nothing, so the reset follows in either case.
    Stampa_documenti(ordini);
    Azzera_variabili();
}

void TFM_SSORDFCOR::Stampa_documenti(const std::vector<uint32_t> &ordini)
{
    Tabelle &t = *m_t;
    report::Report rep;
    // A model that cannot be prepared and one that leaves a blank file name are treated alike,
    // before any order is worked on.
    if (!Prepara_stampa_documento(rep, m_modello, false) || rep.templateFileName.trimmed().isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Il modello di stampa del documento è inesistente. Fine Lavoro"));
        return;
    }
    // While the collector is set, each print adds its pages here, so several orders become one
    // job.
    report::PageList pagine;
    rep.collector = &pagine;
    Tabelle_righe_fornitore tr{t.ordmovf, t.articoli, t.mezzi, t.artvar, t.gruppi};
    for (uint32_t r : ordini) {
        t.ordfor.Go(r);
        const int numero = t.ordfor.GetInteger("NUMERO");
        const QDate data = t.ordfor.GetDate("DATA");
        SB_INFO->setSimpleText(QStringLiteral(" Ristampa Ordine n° ") + QString::number(numero) +
                               QStringLiteral(" del ") + Data_testo(data) + QStringLiteral(" in corso..."));
        // The lines of this order must be in the work table before the totals, which are computed
        // from it, and before the pipeline that prints it.
        Righe_conferma_fornitore(tr, t.righe, numero, data);
        Totali_ordine tot;
        Totali_righe_fornitore(t.righe, t.tab_iva,
                               {.campo_qta = "QTAORD",
                                .scontopag = t.ordfor.GetDouble("SCONTOPAG"),
                                .data = data,
                                .esenzione = t.ordfor.GetTrimString("ESENZIONE")},
                               Regole_totali::conferma_fornitore, false, tot, nullptr);
        // The index is chosen before the search because the key is MMCC followed by SSSS, each
        // padded to width 4. A supplier not found gives record 0, which the pipeline receives as
        // it is.
        t.fornitor.SetOrder(1);
        const uint32_t recfor = t.fornitor.Seek(Numero_con_spazi(t.ordfor.GetInteger("MMCC"), 4) +
                                                Numero_con_spazi(t.ordfor.GetInteger("SSSS"), 4))
                                    ? t.fornitor.RecNo()
                                    : 0;
        Etichette_totali_documento(
            rep, {tot.riepilogo, tot.tmer, tot.tsco, tot.tspe, tot.tnet, tot.timp, tot.tiva, tot.tgen, 0});
        QString commessa;
        // Stays 0 when the order has no job or the job is not found; the label then gets an empty
        // text instead of a description from the order before.
        int trovata = 0;
        if (t.ordfor.GetInteger("COMMESSA") > 0)
            Cerca_commessa(t.ordfor.GetInteger("COMMESSA"), commessa, trovata, false, &t.desccom);
        Etichette_conferma(rep, tot.sconto_merce, Importo_etichetta(tot.sconto_merce), m_iva_merce,
                           trovata > 0 ? commessa.trimmed() : QString());
        // Puts ORDFOR back on this order whatever the calls above did to its position, since the
        // pipeline takes the header and PAGAMENTO from the current record.
        t.ordfor.Go(r);
        // Lives until the end of this turn of the loop, so it is in place for the print and gone
        // before the next order sets up its own.
        const Pipeline_conferma pipeline(rep, {.pipeline_testata = QStringLiteral("PP_ORDFOR"),
                                               .testata = &t.ordfor,
                                               .pipeline_conto = QStringLiteral("PP_FORNITOR"),
                                               .conti = &t.fornitor,
                                               .record_conto = recfor,
                                               .condpag = &t.condpag,
                                               .pagamento = t.ordfor.GetInteger("PAGAMENTO"),
                                               .articoli = &t.articoli,
                                               .mezzi = &t.mezzi,
                                               .gruppi = &t.gruppi,
                                               .ditta = &t.ditta,
                                               .righe = &t.righe,
                                               .senza_archivio = &Riga_senza_archivio_fornitore});
        QString errore;
        // One failure ends the run before printPages, so the pages already gathered for earlier
        // orders are not sent either.
        if (!rep.print(&errore)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + errore);
            return;
        }
    }
    // Detached before the list is moved away, so the report no longer points at a list that has
    // been given up.
    rep.collector = nullptr;
    QString errore;
    // A false result with no error text ends without a message.
    if (!rep.printPages(std::move(pagine), &errore) && !errore.isEmpty())
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + errore);
}

} // namespace vorn
