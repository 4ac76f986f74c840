/*
 * Builds the search form, the two grids, the SQL and the print layout for a list of transport
 * documents, of customers or of suppliers. The side chosen in CB_SELEZIONE steers the rest: the
 * query, the account table behind the search fields and the print detail follow it. The
 * constructor lays out fields and grids, formShow opens the archives and clears the fields, and
 * Istruzione turns the fields into a statement with its values. Combo entries and query arrays are
 * tied by position, grid columns and print pipelines by name, so a change on one side needs its
 * match on the other.
 */
#include "reports/per_numero/u_ssddtxnum.h"

#include "reports/per_numero/lista_numero_base.h"
#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"

#include <QComboBox>

#include <algorithm>

namespace vorn {

// The form in use, or null; the destructor clears it only when it points to the form being
// destroyed.
TFM_SSDDTXNUM *FM_SSDDTXNUM = nullptr;

// The form's own table objects. The base class and the print detail receive their addresses, so
// they have to live as long as the form does.
struct TFM_SSDDTXNUM::Tabelle
{
    Tabella articoli{QStringLiteral("ARTICOLI")}, bolle{QStringLiteral("BOLLE")}, bolmov{QStringLiteral("BOLMOV")},
        causamag{QStringLiteral("CAUSAMAG")}, clienti{QStringLiteral("CLIENTI")}, condpag{QStringLiteral("CONDPAG")},
        fornitor{QStringLiteral("FORNITOR")}, agenti{QStringLiteral("AGENTI")};
    // Kept apart from the others because it does not belong to the year's tables: Tabelle_anno
    // leaves it out and formShow opens it together with Ditta().
    Tabella vettori{QStringLiteral("VETTORI")};
};

// The base is built before m_t exists, so it gets only texts, options and the address of
// Layout_interno here; the tables are handed over in the body, where m_t is ready.
TFM_SSDDTXNUM::TFM_SSDDTXNUM(QWidget *owner)
    : Lista_numero(
          owner,
          {.nome = QStringLiteral("FM_SSDDTXNUM"),
           .titolo = QStringLiteral(" DDT - Lista per Numero"),
           .esegui = QStringLiteral(" F10 - Conferma")},
          {.modello = QStringLiteral("DDT - Lista per numero.RTM"),
           .attesa = QStringLiteral(" Selezione DDT in corso ..."),
           .vuoto = QStringLiteral("ATTENZIONE ! DDT inesistenti con le selezioni impostate."),
           .errore_sql = QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL DDT.\nFine Lavoro.\n\n"),
           .titolo_excel = QStringLiteral("Lista DDT"),
           .margini = true,
           .interno = &TFM_SSDDTXNUM::Layout_interno},
          {.genere = Genere::Pagine, .pagina = QStringLiteral("Lista DDT"), .raggruppa = QStringLiteral("i DDT")},
          {.file_anno = {QStringLiteral("BOLLE.DBF"), QStringLiteral("BOLMOV.DBF"), QStringLiteral("CLIENTI.DBF"),
                         QStringLiteral("CONDPAG.DBF"), QStringLiteral("FORNITOR.DBF"), QStringLiteral("CAUSAMAG.DBF"),
                         QStringLiteral("ARTICOLI.DBF")},
           .oggetto = QStringLiteral("documenti"),
           .tipi_causali = QStringLiteral("B"),
           .file_causali = QStringLiteral("_CAUXDSX.DBF"),
           .file_pagamenti = QStringLiteral("_PAGXDSX.DBF"),
           .banda = QStringLiteral(" LISTA DDT -  ANNO "),
           .anno_vuoto = QStringLiteral("Nell'anno selezionato non esistono Documenti di Trasporto."),
           .selezione = QStringLiteral(" Selezione DDT "),
           .attesa_anno = true,
           .ricerche_anno = true,
           .colonne_causali = {QStringLiteral("Sel."), QStringLiteral("N°"), QStringLiteral("Descrizione")},
           .documento = Lista_documenti::Ddt,
           .nome_documenti = QStringLiteral("DDT"),
           .ordine_data = 5,
           .packing = {.righe = QStringLiteral("BOLMOV"),
                       .importo = QStringLiteral("IMPNETTO"),
                       .nome = QStringLiteral("Packing List DDT - "),
                       .larghezze = {15, 50, 12, 12, 12, 13, 18},
                       .suggerimento = QStringLiteral("Genera il Packing List del DDT selezionato"),
                       .peso_zero = true}}),
      m_t(std::make_unique<Tabelle>())
{
    // These addresses come from m_t, so this is the earliest point at which the base can learn the
    // tables. The document table comes first, then causals and payments.
    Tabelle_lista(m_t->bolle, m_t->causamag, &m_t->condpag);
    Righe_lista(m_t->bolmov);
    TB_PRINT->setText(QStringLiteral(" Stampa"));
    TB_MODIFICA->setText(QStringLiteral(" Modifica DDT"));
    TB_EXCEL->setToolTip(QStringLiteral("Esporta i dati in Excel"));
    Riga(QStringLiteral("ANNO"), {CBX_ANNO, Image4});
    Campi_intervalli(QStringLiteral("N° iniziale"), QStringLiteral("N° finale"));
    Campi_sigla_stato({QStringLiteral("Tutti"), QStringLiteral("Emessi"), QStringLiteral("Da non fatturare"),
                       QStringLiteral("Inseriti"), QStringLiteral("Fatturati")});
    // Fornitori() tests for index 1, so the suppliers must stay the second entry.
    CB_SELEZIONE = Combo("CB_SELEZIONE", {QStringLiteral("Clienti"), QStringLiteral("Fornitori")});
    // Connected after the combo has been made with its entries, so that filling it does not run
    // the handler while the rest of the form is still to be built.
    QObject::connect(CB_SELEZIONE, &QComboBox::currentIndexChanged, this, [this] { CB_SELEZIONEChange(); });
    Riga(QStringLiteral("Selezione"), {CB_SELEZIONE});
    // The fields start on the customers' table; CB_SELEZIONEChange moves them to the suppliers'
    // one and back.
    Campi_cliente(&m_t->clienti);
    Campo_status();
    Campo_categoria();
    Campi_agente(&m_t->agenti, false, QStringLiteral("Agente"));
    Campi_vettore_commessa(&m_t->vettori);
    // Eleven entries in the same order as kOrdini in Istruzione: the third, by series, is index 2
    // and sorts by B.SIGLA, B.NUMERO and B.DATA. A new entry needs its clause there and a higher
    // limit in the clamp.
    Campi_lista({QStringLiteral("Numero e Data"), QStringLiteral("Data e Numero"),
                 QStringLiteral("Sigla, Numero e Data"), QStringLiteral("Ragione sociale, Numero e Data"),
                 QStringLiteral("Agente, Numero e Data"), QStringLiteral("Vettore, Numero e Data"),
                 QStringLiteral("Commessa, Numero e Data"), QStringLiteral("Causale, Numero e Data"),
                 QStringLiteral("Stato, Numero e Data"), QStringLiteral("Totale ddt ascendente"),
                 QStringLiteral("Totale ddt discendente")});
    // Enter on the side goes back to the first field.
    Ultimo_campo_da(CB_SELEZIONE);

    const QString g = QStringLiteral("DBG_LIS");
    // The second argument is the field name in the query's result, either a column of BOLLE or an
    // alias such as STATODDT, DESCCOND or NOMINATIVO. The number after the caption is the band's
    // position in bande below: 3 for TIVA puts it under TOTALE, 10 for DEPUSCITA under DEPOSITO.
    // Inserting a band in the middle therefore means renumbering the columns that follow.
    std::vector<ui::GridColumn> lis{Colonna_griglia(g, "NUMERO", "numero", 0, 'N', 60, "@ZE 999999"),
                                    Colonna_griglia(g, "SIGLA", "sigla", 0, 'C', 40),
                                    Colonna_griglia(g, "DATA", "data", 0, 'D', 80),
                                    Colonna_griglia(g, "STATODDT", "dtato", 0, 'C', 80),
                                    Colonna_griglia(g, "CODCAUSA", "codice", 1, 'N', 45, "@ZE 999"),
                                    Colonna_griglia(g, "DESCCAUSALE", "descrizione", 1, 'C', 180),
                                    Colonna_griglia(g, "MMCC", "mc", 2, 'N', 40, "@ZE 9999"),
                                    Colonna_griglia(g, "SSSS", "ss", 2, 'N', 40, "@ZE 9999"),
                                    Colonna_griglia(g, "RAG_SOC", "ragione sociale", 2, 'C', 220),
                                    Colonna_griglia(g, "TGEN", "documento", 3, 'N', 100, "@ZE 9.999.999.999,99"),
                                    Colonna_griglia(g, "TIMP", "imponibile", 3, 'N', 100, "@ZE 9.999.999.999,99"),
                                    Colonna_griglia(g, "TIVA", "IVA", 3, 'N', 90, "@ZE 9.999.999.999,99"),
                                    Colonna_griglia(g, "TMER", "merci", 3, 'N', 100, "@ZE 9.999.999.999,99"),
                                    Colonna_griglia(g, "TSCO", "sconto", 3, 'N', 90, "@ZE 9.999.999.999,99"),
                                    Colonna_griglia(g, "TSPE", "spese", 3, 'N', 90, "@ZE 9.999.999.999,99"),
                                    Colonna_griglia(g, "TNET", "netto", 3, 'N', 100, "@ZE 9.999.999.999,99"),
                                    Colonna_griglia(g, "DESCCOND", "descrizione", 4, 'C', 180),
                                    Colonna_griglia(g, "PAGAMENTO", "codice", 4, 'N', 45, "@ZE 999"),
                                    Colonna_griglia(g, "SCONTO1", "1", 5, 'N', 45, "@ZE 99,99"),
                                    Colonna_griglia(g, "SCONTO2", "2", 5, 'N', 45, "@ZE 99,99"),
                                    Colonna_griglia(g, "SCONTOPAG", "pagam.", 5, 'N', 50, "@ZE 99,99"),
                                    Colonna_griglia(g, "CODAGE", "codice", 6, 'N', 45, "@ZE 9999"),
                                    Colonna_griglia(g, "NOMINATIVO", "ragione sociale", 6, 'C', 160),
                                    Colonna_griglia(g, "PROVAGE", "% provv.", 6, 'N', 55, "@ZE 99,99"),
                                    Colonna_griglia(g, "NUMFAT", "numero", 7, 'N', 60, "@ZE 999999"),
                                    Colonna_griglia(g, "DATAFAT", "data", 7, 'D', 80),
                                    Colonna_griglia(g, "DESTINATAR", "ragione sociale", 8, 'C', 180),
                                    Colonna_griglia(g, "CONS_INDIR", "indirizzo", 8, 'C', 160),
                                    Colonna_griglia(g, "CONS_LOCAL", "località", 8, 'C', 140),
                                    Colonna_griglia(g, "VETTORE", "vettore", 9, 'C', 160),
                                    Colonna_griglia(g, "NOTE", "note", 9, 'C', 160),
                                    Colonna_griglia(g, "COMMESSA", "commessa", 9, 'N', 70, "@ZE 9999999"),
                                    Colonna_griglia(g, "ACCONTO", "acconto", 9, 'N', 90, "@ZE 9.999.999.999,99"),
                                    Colonna_griglia(g, "COLLI", "n° colli", 9, 'N', 60, "@ZE 999999"),
                                    Colonna_griglia(g, "PESO", "totale peso", 9, 'N', 80, "@ZE 999.999.999,999"),
                                    Colonna_griglia(g, "STATUS", "status", 9, 'C', 45),
                                    Colonna_griglia(g, "CATEGORIA", "categoria", 9, 'C', 60),
                                    Colonna_griglia(g, "DEPUSCITA", "uscita", 10, 'N', 45, "@ZE 99"),
                                    Colonna_griglia(g, "DEPENTRATA", "entrata", 10, 'N', 45, "@ZE 99"),
                                    Colonna_griglia(g, "SELARTICO", "SELARTICO", 10, 'C', 10),
                                    Colonna_griglia(g, "TIPO_CAUSA", "TIPO_CAUSA", 10, 'C', 10),
                                    Colonna_griglia(g, "ROWID", "rowid", 10, 'C', 10)};
    // Index 0 is the NUMERO column, which carries the count of documents for the whole list and
    // for each group. If another column is put first, the count moves to that one.
    lis[0].footerSummary = ui::Summary::Count;
    lis[0].groupSummary = ui::Summary::Count;
    // No grouping on these, column by column.
    static const QStringList kNonRaggruppabili{
        QStringLiteral("NUMERO"),    QStringLiteral("SIGLA"),      QStringLiteral("DESCCAUSALE"),
        QStringLiteral("SSSS"),      QStringLiteral("TNET"),       QStringLiteral("PAGAMENTO"),
        QStringLiteral("SCONTOPAG"), QStringLiteral("CODAGE"),     QStringLiteral("PROVAGE"),
        QStringLiteral("DATAFAT"),   QStringLiteral("DESTINATAR"), QStringLiteral("CONS_LOCAL"),
        QStringLiteral("NOTE"),      QStringLiteral("CATEGORIA")};
    // Taken by reference, since the settings must stay in lis, which is handed to the grid further
    // down.
    for (ui::GridColumn &c : lis) {
        const QString f = c.field;
        c.canGroup = !kNonRaggruppabili.contains(f);
        // Amounts and parcels get a sum in the footer. ACCONTO and PESO are numeric too but get
        // none.
        if (f == u"TGEN" || f == u"TIMP" || f == u"TIVA" || f == u"TMER" || f == u"TSCO" || f == u"TSPE" ||
            f == u"TNET" || f == u"COLLI")
            Piede_somma(c);
        if (f == u"COLLI") // parcels as whole numbers
            c.summaryText = [](double x) { return Testo_somma(x, 0); };
        if (f == u"TGEN")
            Colori_totale(c, false);
        // These columns stay in the grid's definition and are only kept out of view; SELARTICO and
        // ROWID are named expressly in the query for them.
        if (f == u"SELARTICO" || f == u"TIPO_CAUSA" || f == u"ROWID")
            c.visible = false;
    }
    // Eleven bands, numbered from 0 by their place here; the columns of lis refer to them by that
    // number.
    std::vector<ui::GridBand> bande{
        {QStringLiteral(" LISTA DDT")}, {QStringLiteral("CAUSALE")},        {QStringLiteral("CLIENTE")},
        {QStringLiteral("TOTALE")},     {QStringLiteral("PAGAMENTO")},      {QStringLiteral("% SCONTI")},
        {QStringLiteral("AGENTE")},     {QStringLiteral("RIFER. FATTURA")}, {QStringLiteral("DESTINATARIO")},
        {QStringLiteral("ALTRI DATI")}, {QStringLiteral("DEPOSITO")}};
    const QString d = QStringLiteral("DBG_DET");
    // The line columns are put together in display order: the common ones first, then the parcels,
    // the discounts and this list's own. Moving a call moves its columns.
    std::vector<ui::GridColumn> det = Righe_documento(d, true, true);
    det.push_back(Colonna_griglia(d, "COLLI", "Colli", 1, 'N', 50, "@ZE 999999"));
    Sconti_righe_documento(det, d, true);
    // The elements of a braced list are const, so each one is copied into c and the copy is then
    // moved into det. The band numbers run from 3 to 8.
    for (ui::GridColumn c :
         {Colonna_griglia(d, "MMCC_MERCI", "MMCC", 3, 'N', 45, "@ZE 9999"),
          Colonna_griglia(d, "SSSS_MERCI", "SSSS", 3, 'N', 45, "@ZE 9999"),
          Colonna_griglia(d, "PROVV", "Provvigione", 4, 'N', 70, "@ZE 99,99"),
          Colonna_griglia(d, "PESO", "Peso", 5, 'N', 80, "@ZE 999.999.999,999"),
          Colonna_griglia(d, "ORDINE", "Numero", 6, 'N', 60, "@ZE 999999"),
          Colonna_griglia(d, "DATAORD", "Data", 6, 'D', 80), Colonna_griglia(d, "NLOTTO", "numero", 7, 'C', 100),
          Colonna_griglia(d, "PACCO", "numero", 8, 'N', 60, "@ZE 9999")})
        det.push_back(std::move(c));
    // The six bands given to Bande_documento match column numbers 3 to 8, which relies on it
    // putting three bands of its own in front: MMCC_MERCI with 3 falls under Codice Ricavi, PROVV
    // with 4 under %, PACCO with 8 under PACCO. The column and band vectors are moved from here
    // and must not be used afterwards.
    Imposta_griglie(std::make_unique<Lista_selezione>(Pagina_griglie(), g, std::move(lis), std::move(bande)),
                    std::make_unique<Lista_selezione>(Pagina_griglie(), d, std::move(det),
                                                      Bande_documento({{QStringLiteral("Codice Ricavi")},
                                                                       {QStringLiteral("%")},
                                                                       {QString()},
                                                                       {QStringLiteral("ORDINE")},
                                                                       {QStringLiteral("LOTTO")},
                                                                       {QStringLiteral("PACCO")}})));
    // The handler runs only when the side changes, so the first setting of the print detail has to
    // be made here. It needs both m_t and CB_SELEZIONE to exist.
    Dettaglio_lato();
    resize(1000, 700);
}

// Defined where Tabelle is a complete type, as the deletion of m_t requires.
TFM_SSDDTXNUM::~TFM_SSDDTXNUM()
{
    // The pointer may already refer to another instance, which must not be lost when this one
    // goes.
    if (FM_SSDDTXNUM == this)
        FM_SSDDTXNUM = nullptr;
}

// Returns addresses inside m_t, which stay valid while the form lives; the caller does not own
// them. Both CLIENTI and FORNITOR are listed whatever the side, so a change of side needs no other
// set of tables.
std::vector<Tabella *> TFM_SSDDTXNUM::Tabelle_anno()
{
    Tabelle &t = *m_t;
    return {&t.articoli, &t.bolle, &t.bolmov, &t.causamag, &t.clienti, &t.condpag, &t.fornitor, &t.agenti};
}

// Returns false as soon as one opening step fails. Apertura() runs only after Apri_archivi has
// succeeded, and the fields are cleared only after both.
bool TFM_SSDDTXNUM::formShow()
{
    // Local to this call: the catalogue table object ends when formShow returns, unlike the tables
    // in m_t.
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&Ditta(), &m_t->vettori}, {}, catalogo, true) || !Apertura())
        return false;
    Azzera_variabili();
    return true;
}

// Describes to the base how the print finds the lines, the account and the articles of a document.
// The account table is picked at the time of the call, so this must run again after each change of
// side; otherwise a supplier's document would be looked up among the customers. The PP_ names must
// be the same as the pipelines declared in Layout_interno.
void TFM_SSDDTXNUM::Dettaglio_lato()
{
    // The print's PP_CLIENTI shows the document's account on the chosen side.
    Imposta_dettaglio_stampa({.tabella = &m_t->bolmov,
                              .pipeline = QStringLiteral("PP_BOLMOV"),
                              .chiave = &Lista_numero::Chiave_righe,
                              .sottoreport = QStringLiteral("PSR_DETTAGLIO"),
                              .conti = Fornitori() ? &m_t->fornitor : &m_t->clienti,
                              .pipeline_conti = QStringLiteral("PP_CLIENTI"),
                              .articoli = &m_t->articoli,
                              .pipeline_articoli = QStringLiteral("PP_ARTICOLI"),
                              .solo_articoli = true});
}

// Anything but index 1, even -1 for no choice, counts as the customers' side.
bool TFM_SSDDTXNUM::Fornitori() const
{
    return CB_SELEZIONE->currentIndex() == 1;
}

// Brings the search fields, the print detail and the category field in line with the new side. The
// query needs nothing here, because Istruzione reads the side itself each time.
void TFM_SSDDTXNUM::CB_SELEZIONEChange()
{
    // Null stands for the customers' side, whose table was already given to Campi_cliente.
    Lato_fornitori(Fornitori() ? &m_t->fornitor : nullptr);
    Dettaglio_lato();
    // The category belongs to customers only.
    ED_CATEGORIA->setEnabled(!Fornitori());
}

// Builds the statement in the order select list, joins, conditions, sort, and gives back the
// values of the conditions separately in valori. Both outputs are overwritten, so what the caller
// had in them is lost.
void TFM_SSDDTXNUM::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    // Read once, so that the account table, the category column and the conditions below agree on
    // the side.
    const bool fornitori = Fornitori();
    const QString conti = fornitori ? QStringLiteral("FORNITOR") : QStringLiteral("CLIENTI");
    // The state letter becomes a text of ten characters, padded with blanks; a null or unknown
    // letter falls to the ELSE and shows as Errato. Suppliers get an empty CATEGORIA, so the
    // result has the same columns on both sides. The left joins keep a document whose payment,
    // account or agent is not found, with those columns null. The account is matched on MMCC and
    // SSSS together, as neither alone identifies it in the join.
    sql = QStringLiteral("SELECT B.*,B.ROWID AS ROWID,"
                         "CASE WHEN B.STATO='F' THEN 'Fatturato ' WHEN B.STATO='N' THEN 'No fattura' "
                         "WHEN B.STATO='I' THEN 'Inserito  ' WHEN B.STATO='E' THEN 'Emesso    ' "
                         "ELSE 'Errato    ' END AS STATODDT,"
                         "CM.DESCCAU AS DESCCAUSALE,CM.SELARTICO AS SELARTICO,CM.CLI_FOR AS CLI_FOR,"
                         "CP.PAGAMENTO AS DESCCOND,UPPER(K.RAG_SOC) AS RAG_SOC,K.STATUS AS STATUS,") +
          (fornitori ? QStringLiteral("'' AS CATEGORIA,") : QStringLiteral("K.CATEGORIA AS CATEGORIA,")) +
          QStringLiteral("AG.NOMINATIVO AS NOMINATIVO FROM ") + Tabella_sql(QStringLiteral("BOLLE")) +
          QStringLiteral(" B LEFT JOIN ") + Causali_sql() + QStringLiteral(" CM ON B.CODCAUSA=CM.CODICE LEFT JOIN ") +
          Pagamenti_sql() + QStringLiteral(" CP ON B.PAGAMENTO=CP.CODICE LEFT JOIN ") + Tabella_sql(conti) +
          QStringLiteral(" K ON B.MMCC=K.MMCC AND B.SSSS=K.SSSS LEFT JOIN ") + Tabella_sql(QStringLiteral("AGENTI")) +
          QStringLiteral(" AG ON B.CODAGE=AG.CODICE ");
    // p collects the values while c collects the conditions, so p must be declared first and
    // outlive c.
    Parametri_sql p;
    Condizioni_sql c(p);
    // Rows without a number are left out whatever the selections.
    c.Fissa(QStringLiteral("B.NUMERO IS NOT NULL"));
    // Indexed by CB_STATO; the first item is only a filler for the entry that takes all states.
    static const char *const kStati[] = {"", "E", "N", "I", "F"};
    // With index 2, Da non fatturare, the condition asks for B.STATO equal to N, which the select
    // list shows as No fattura. Index 0 and -1 add nothing, and the upper limit keeps the index
    // inside kStati.
    if (const int s = CB_STATO->currentIndex(); s > 0 && s < 5)
        c.Uguale_testo(QStringLiteral("B.STATO"), QString::fromLatin1(kStati[s]));
    // The side is decided by the causal and not by the account codes, since the same MMCC and SSSS
    // could occur in both account tables. It also undoes the left join for the causals: a document
    // whose causal is not found has a null CLI_FOR, which equals neither letter, and drops out of
    // the list.
    c.Fissa(fornitori ? QStringLiteral("CM.CLI_FOR='F'") : QStringLiteral("CM.CLI_FOR='C'"));
    // The last argument is true for customers only, in step with the category field being disabled
    // for suppliers.
    Condizioni_selezione(c, QStringLiteral("B"), QStringLiteral("K"), !fornitori);
    sql += c.Where();
    // RAG_SOC, NOMINATIVO and STATODDT are aliases of the select list, so names sort in their
    // upper-case form and states by their text: Errato comes between Emesso and Fatturato. The two
    // sorts by total have no second key, so documents with equal totals come in no fixed order.
    static const char *const kOrdini[] = {"B.NUMERO,B.DATA",
                                          "B.DATA,B.NUMERO",
                                          "B.SIGLA,B.NUMERO,B.DATA",
                                          "RAG_SOC,B.NUMERO,B.DATA",
                                          "NOMINATIVO,B.NUMERO,B.DATA",
                                          "B.VETTORE,B.NUMERO,B.DATA",
                                          "B.COMMESSA,B.NUMERO,B.DATA",
                                          "B.CODCAUSA,B.NUMERO,B.DATA",
                                          "STATODDT,B.NUMERO,B.DATA",
                                          "B.TGEN ASC",
                                          "B.TGEN DESC"};
    // The clamp keeps the index inside the eleven clauses: -1, when nothing is chosen, becomes 0
    // and sorts by number and date.
    sql +=
        QStringLiteral(" ORDER BY ") + QString::fromLatin1(kOrdini[std::clamp(CB_ORDINAMENTO->currentIndex(), 0, 10)]);
    // Taken last, once the selections have all added their values.
    valori = p.Valori();
}

// Gives the built-in print layout, whose address the constructor passes to the base. It reads no
// form state, so it is the same for both sides: PP_CLIENTI keeps its name for suppliers too, and
// Dettaglio_lato decides which table feeds it.
QByteArray TFM_SSDDTXNUM::Layout_interno()
{
    // The field names in PP_STAMPA are those of the query's result, aliases included, so renaming
    // DESCCOND or RAG_SOC in Istruzione means renaming it here. CT_COLLI has the same x of 256 and
    // width of 20 as DB_COLLI, which puts the parcels' sum under their column; moving one means
    // moving the other. The payment and discount fields print blank or zero-free only where
    // blankWhenZero is set.
    return Layout_lista_numero(
        {.titolo = QStringLiteral("LISTA DDT"),
         .pipeline = QStringLiteral(
             R"( <pipeline name="PP_STAMPA" fields="NUMERO,DATA,SIGLA,MMCC,SSSS,RAG_SOC,DESCCOND,COMMESSA,SCONTO1,SCONTO2,SCONTOPAG,TIMP,TIVA,TGEN,COLLI"/>
 <pipeline name="PP_BOLMOV" fields="ARTICOLO,DESC,TELAIO,UM,IVA,QTA,COLLI,PREZZO,IMPORTO"/>
 <pipeline name="PP_CLIENTI" fields="RAG_SOC"/>
 <pipeline name="PP_ARTICOLI" fields="DESC"/>
)"),
         .dettaglio = Dettaglio_documento(
             {.centro = QStringLiteral(
                  R"(  <field name="DB_DESCCOND" x="131" y="0" w="40" h="5" pipeline="PP_STAMPA" field="DESCCOND"/>
  <field name="DB_COLLI" x="256" y="0" w="20" h="5" align="right" blankWhenZero="1" pipeline="PP_STAMPA" field="COLLI" format="#0"/>
  <field name="DB_COMMESSA" x="0" y="5" w="18" h="4" blankWhenZero="1" pipeline="PP_STAMPA" field="COMMESSA" format="#0"/>
  <field name="DB_SCONTO1" x="131" y="5" w="12" h="4" align="right" blankWhenZero="1" pipeline="PP_STAMPA" field="SCONTO1" format="#0.00"/>
  <field name="DB_SCONTO2" x="144" y="5" w="12" h="4" align="right" blankWhenZero="1" pipeline="PP_STAMPA" field="SCONTO2" format="#0.00"/>
  <field name="DB_SCONTOPAG" x="157" y="5" w="14" h="4" align="right" blankWhenZero="1" pipeline="PP_STAMPA" field="SCONTOPAG" format="#0.00"/>
)"),
              .totali = {QStringLiteral("TIMP"), QStringLiteral("TIVA"), QStringLiteral("TGEN")},
              .causale = false,
              .righe = QStringLiteral("PP_BOLMOV"),
              .iva = false,
              .ordine = false,
              .garanzia = false,
              .sconto_merce = QStringLiteral("Sconto merce"),
              .omaggi = {QStringLiteral("OM"), QStringLiteral("IM")},
              .telaio = true,
              .due_righe = true,
              .colli = true}),
         .totali = {QStringLiteral("TIMP"), QStringLiteral("TIVA"), QStringLiteral("TGEN")},
         .x = {131, 172, 201, 227},
         // The parcels' total.
         .riepilogo = QStringLiteral(
             R"(  <calc name="CT_COLLI" x="256" y="1" w="20" h="5" align="right" pipeline="PP_STAMPA" field="COLLI" calc="sum" format="#0"/>
)")});
}

} // namespace vorn
