/*
 * Lists the fiscal receipts of one year in a grid, with the lines of the chosen receipt in a
 * second grid, and prints or exports them. Most of the work is done by Lista_numero: the
 * constructor gives it settings, filter rows, columns and tables, and it calls back for the
 * tables, the SQL statement and the detail lines. The statement computes a second set of totals,
 * named with the ending _F, in which annulled receipts count as zero. The grid and the printed
 * layout both read those names, so the statement, the columns and the layout must change together.
 */
#include "reports/per_numero/u_ssricxnum.h"

#include "reports/per_numero/lista_numero_base.h"
#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QSpinBox>

#include <algorithm>

namespace vorn {

TFM_SSRICXNUM *FM_SSRICXNUM = nullptr;

namespace {

// These names produce the _F columns in Istruzione, where TGEN yields TGEN_F. The grid shows a
// column for each of the seven, so removing a name here leaves a grid column without data.
const char *const kTotali[] = {"TMER", "TSCO", "TSPE", "TNET", "TIMP", "TIVA", "TGEN"};

} // namespace

// Holds the form's tables out of the header, which only declares the structure. That is why the
// destructor has to be defined in this source, after this point, where the type is complete.
struct TFM_SSRICXNUM::Tabelle
{
    Tabella articoli{QStringLiteral("ARTICOLI")}, causamag{QStringLiteral("CAUSAMAG")},
        clienti{QStringLiteral("CLIENTI")}, ricevute{QStringLiteral("RICEVUTE")}, ricmov{QStringLiteral("RICMOV")};
};

// Order matters in the body: the tables are handed over first, then the filter rows are added from
// top to bottom, and the columns are finished before they are moved into the grids.
TFM_SSRICXNUM::TFM_SSRICXNUM(QWidget *owner)
    : Lista_numero(
          owner,
          {.nome = QStringLiteral("FM_SSRICXNUM"),
           .titolo = QStringLiteral(" Ricevute - Lista per Numero"),
           .esegui = QStringLiteral(" F10 - Conferma")},
          Impostazioni_stampa_documenti(QStringLiteral("Ricevute - Lista per numero.RTM"),
                                        QStringLiteral("Lista Ricevute Fiscali"), false,
                                        &TFM_SSRICXNUM::Layout_interno),
          {.genere = Genere::Pagine,
           .pagina = QStringLiteral("Lista Ricevute"),
           .raggruppa = QStringLiteral("i Documenti")},
          {.file_anno = {QStringLiteral("CLIENTI.DBF"), QStringLiteral("RICMOV.DBF"), QStringLiteral("RICEVUTE.DBF"),
                         QStringLiteral("TAB_TPA.DBF"), QStringLiteral("CAUSAMAG.DBF"), QStringLiteral("ARTICOLI.DBF")},
           .oggetto = QStringLiteral("documenti"),
           .tipi_causali = QStringLiteral("I"),
           // Not the invoices' _CAUXFSX: both lists can be open together.
           .file_causali = QStringLiteral("_CAUXRSX.DBF"),
           .file_pagamenti = {},
           .banda = QStringLiteral(" LISTA DOCUMENTI -  ANNO "),
           .anno_vuoto = QStringLiteral("Nell'anno selezionato non esistono Ricevute."),
           .selezione = QStringLiteral(" Selezione Documenti "),
           .attesa_anno = true,
           .colonne_causali = {QStringLiteral("Sel."), QStringLiteral("N°"), QStringLiteral("Descrizione")},
           .documento = Lista_documenti::Ricevute,
           .nome_documenti = QStringLiteral("Documenti"),
           .ordine_data = 2,
           .spin_anno = true}),
      m_t(std::make_unique<Tabelle>())
{
    Tabelle_lista(m_t->ricevute, m_t->causamag);
    TB_PRINT->setText(QStringLiteral(" Stampa"));
    TB_EXCEL->setToolTip(QStringLiteral("Esporta i dati in Excel"));
    Accanto(ME_DATAELAB, Image4);
    Riga(QStringLiteral("ANNO"), {dxSE_ANNO});
    Campi_intervalli(QStringLiteral("Numero iniziale"), QStringLiteral("Numero finale"));
    // Istruzione tests these entries by position: 0 adds no condition, 1 asks for receipts still
    // to be accounted and 2 for accounted ones.
    Campi_sigla_stato({QStringLiteral("Tutti"), QStringLiteral("Da contabilizzare"), QStringLiteral("Contabilizzato")});
    Campi_cliente(&m_t->clienti);
    Campo_status();
    Campo_categoria();
    Campo_commessa();
    // The position of a choice picks the entry of kOrdini in Istruzione, so both lists must keep
    // the same eight entries in the same order. For example, the fourth, "Cliente, Numero e Data",
    // sorts by the customer's name.
    Campi_lista({QStringLiteral("Numero e Data"), QStringLiteral("Data e Numero"),
                 QStringLiteral("Sigla, Numero e Data"), QStringLiteral("Cliente, Numero e Data"),
                 QStringLiteral("Commessa, Numero e Data"), QStringLiteral("Causale, Numero e Data"),
                 QStringLiteral("Totale documento ascendente"), QStringLiteral("Totale documento discendente")});

    const QString g = QStringLiteral("DBG_LIS");
    // The common heading columns come first and the receipt's own follow. The number after each
    // title is the band, counted from 0 in the list further down: 3 is "Totali", 5 "Altri Totali",
    // 8 "DEPOSITO". The loop variable is a copy because the elements of a braced list are constant
    // and could not be moved from.
    std::vector<ui::GridColumn> lis = Testa_documento(g, "Cliente");
    for (ui::GridColumn c :
         {Colonna_griglia(g, "TGEN_F", "documento", 3, 'N', 100, "@ZE 9.999.999.999,99"),
          Colonna_griglia(g, "TIMP_F", "imponibile", 3, 'N', 100, "@ZE 9.999.999.999,99"),
          Colonna_griglia(g, "TIVA_F", "IVA", 3, 'N', 90, "@ZE 9.999.999.999,99"),
          Colonna_senza_zeri(g, "SCONTO1", QStringLiteral("1"), 4, 45, QStringLiteral("@ZE 99,99")),
          Colonna_senza_zeri(g, "SCONTO2", QStringLiteral("2"), 4, 45, QStringLiteral("@ZE 99,99")),
          Colonna_griglia(g, "TMER_F", "merci", 5, 'N', 100, "@ZE 9.999.999.999,99"),
          Colonna_griglia(g, "TSCO_F", "sconto", 5, 'N', 90, "@ZE 9.999.999.999,99"),
          Colonna_griglia(g, "TNET_F", "netto", 5, 'N', 100, "@ZE 9.999.999.999,99"),
          Colonna_griglia(g, "TSPE_F", "spese / altro", 5, 'N', 90, "@ZE 9.999.999.999,99"),
          Colonna_griglia(g, "TIPOPAGCAS", "codice", 6, 'C', 45),
          Colonna_griglia(g, "DESCPAG", "descrizione", 6, 'C', 180), Colonna_griglia(g, "NOTE", "note", 7, 'C', 180),
          Colonna_griglia(g, "COMMESSA", "commessa", 7, 'N', 70, "@ZE 9999999"),
          Colonna_griglia(g, "N_LAVOFFIC", "n° scheda", 7, 'N', 60, "@ZE 999999"),
          Colonna_griglia(g, "STATUSCLI", "status", 7, 'C', 45),
          Colonna_griglia(g, "CATEGORIA", "categoria", 7, 'C', 60),
          Colonna_griglia(g, "TIPO_CAUSA", "TIPO_CAUSA", 7, 'C', 10), Colonna_griglia(g, "ROWID", "rowid", 7, 'C', 10),
          Colonna_griglia(g, "DEPOSITO", "uscita", 8, 'N', 45, "@ZE 99")})
        lis.push_back(std::move(c));
    lis[0].groupSummary = ui::Summary::Count;
    // Grouping on the Part's columns only.
    static const QStringList kGruppi{QStringLiteral("SEZIONALE"), QStringLiteral("DATA"),    QStringLiteral("STATODOC"),
                                     QStringLiteral("CODCAUSA"),  QStringLiteral("RAG_SOC"), QStringLiteral("DESCPAG"),
                                     QStringLiteral("COMMESSA")};
    // One pass sets what depends on the field name. Columns ending in _F get a footer sum, so
    // annulled receipts add nothing to it, and grouping is allowed only for the fields in kGruppi.
    // TIPO_CAUSA and ROWID stay in the grid's data but are hidden.
    for (ui::GridColumn &c : lis) {
        const QString f = c.field;
        c.canGroup = kGruppi.contains(f);
        if (f.endsWith(QStringLiteral("_F")))
            Piede_somma(c);
        if (f == u"TGEN_F")
            Colori_totale(c);
        if (f == u"TIPO_CAUSA" || f == u"ROWID")
            c.visible = false;
    }
    // The position in this list is the band number used by the columns, so inserting a band in the
    // middle means renumbering the columns after it.
    std::vector<ui::GridBand> bande{{QStringLiteral("Documento")},
                                    {QStringLiteral("Causale")},
                                    {QStringLiteral("Cliente")},
                                    {QStringLiteral("Totali")},
                                    {QStringLiteral("% SCONTI")},
                                    {QStringLiteral("Altri Totali")},
                                    {QStringLiteral("PAGAMENTO PER CASSA")},
                                    {QStringLiteral("Altro")},
                                    {QStringLiteral("DEPOSITO")}};
    const QString d = QStringLiteral("DBG_DET");
    std::vector<ui::GridColumn> det = Righe_documento(d, false, false, true);
    det.push_back(Colonna_griglia(d, "GARANZIA", "Garanzia", 1, 'C', 60));
    Sconti_righe_documento(det, d, true, true);
    // Bands 3 and 4 are the two titles passed to Bande_documento below, the order and the revenue
    // code. They rely on the common bands taking 0 to 2.
    for (ui::GridColumn c : {Colonna_griglia(d, "ORDINE", "numero", 3, 'N', 60, "@ZE 999999"),
                             Colonna_griglia(d, "DATAORD", "data", 3, 'D', 80),
                             Colonna_griglia(d, "MMCC_MERCI", "MMCC", 4, 'N', 45, "@ZE 9999"),
                             Colonna_griglia(d, "SSSS_MERCI", "SSSS", 4, 'N', 45, "@ZE 9999")})
        det.push_back(std::move(c));
    // The column and band vectors are moved from here, so later code must not read them.
    Imposta_griglie(std::make_unique<Lista_selezione>(Pagina_griglie(), g, std::move(lis), std::move(bande)),
                    std::make_unique<Lista_selezione>(
                        Pagina_griglie(), d, std::move(det),
                        Bande_documento({{QStringLiteral("Ordine")}, {QStringLiteral("Codice Ricavo")}})));
    // The name PP_RICMOV has to match the pipeline declared in Layout_interno, and the key
    // function must find the lines by number and date, as Righe_dettaglio does for the screen.
    Dettaglio_stampa_clienti(m_t->ricmov, QStringLiteral("PP_RICMOV"), &Lista_numero::Chiave_numero_data, m_t->clienti,
                             m_t->articoli);
    resize(1000, 700);
}

TFM_SSRICXNUM::~TFM_SSRICXNUM()
{
    // Clears the global pointer only if it still refers to this form, so that destroying one
    // instance does not drop the reference to another.
    if (FM_SSRICXNUM == this)
        FM_SSRICXNUM = nullptr;
}

// The pointers refer to members of m_t and stay valid for the life of the form.
std::vector<Tabella *> TFM_SSRICXNUM::Tabelle_anno()
{
    Tabelle &t = *m_t;
    return {&t.articoli, &t.causamag, &t.clienti, &t.ricevute, &t.ricmov};
}

// The two openings run in order and Apertura is not tried if the first fails. In either case the
// form reports false before the fields are reset. The catalogue table is local and closes with
// this call.
bool TFM_SSRICXNUM::formShow()
{
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&Ditta()}, {}, catalogo, true) || !Apertura())
        return false;
    Azzera_variabili();
    return true;
}

void TFM_SSRICXNUM::Azzera_variabili()
{
    // Lifts any restriction left on the lines by the last receipt read, before the base resets the
    // fields.
    m_t->ricmov.ClearScope();
    Lista_numero::Azzera_variabili();
}

// Builds the year's selection, with F for the receipts, C the causals, K the customers, T the
// accounting totals and Y the payments. The outer joins keep a receipt even when one of those has
// no match. With STATO 1 a stored TGEN of 122 comes out as TGEN_F 0, while F.* still carries the
// 122.
void TFM_SSRICXNUM::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    // ROWID is requested by name beside F.* because a hidden grid column reads it.
    QStringList colonne{QStringLiteral("F.*"), QStringLiteral("F.ROWID AS ROWID")};
    // An annulled receipt (STATO 1) counts 0; no sign is reversed.
    for (const char *c : kTotali)
        colonne << QStringLiteral("IIF(F.STATO=1,0,F.%1) AS %1_F").arg(QString::fromLatin1(c));
    // A receipt without a row in T has a null STATUS; the comparison is then not true and the text
    // becomes "Da cont.". DESC is a word of SQL, hence the brackets around that field name.
    colonne << QStringLiteral("C.DESCCAU AS DESCCAUSALE") << QStringLiteral("UPPER(K.RAG_SOC) AS RAG_SOC")
            << QStringLiteral("K.STATUS AS STATUSCLI") << QStringLiteral("K.CATEGORIA AS CATEGORIA")
            << QStringLiteral("T.STATUS AS STATUS")
            << QStringLiteral("IIF(T.STATUS>0,'Contab.','Da cont.') AS STATODOC")
            << QStringLiteral("Y.[DESC] AS DESCPAG");
    sql = QStringLiteral("SELECT ") + colonne.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
          Tabella_sql(QStringLiteral("RICEVUTE")) + QStringLiteral(" F LEFT JOIN ") + Causali_sql() +
          QStringLiteral(" C ON C.CODICE=F.CODCAUSA LEFT JOIN ") + Tabella_sql(QStringLiteral("CLIENTI")) +
          QStringLiteral(" K ON K.MMCC=F.MMCC AND K.SSSS=F.SSSS LEFT JOIN ") + Tabella_sql(QStringLiteral("TOTFAT")) +
          QStringLiteral(" T ON T.CAUSAM=F.CODCAUSA AND T.NUMERO=F.NUMERO LEFT JOIN ") +
          Tabella_sql(QStringLiteral("TAB_TPA")) + QStringLiteral(" Y ON Y.CODICE=F.TIPOPAGCAS ");
    Parametri_sql p;
    Condizioni_sql c(p);
    c.Fissa(QStringLiteral("F.NUMERO IS NOT NULL"));
    Condizioni_selezione(c, QStringLiteral("F"), QStringLiteral("K"), true);
    // The null test keeps the filter in step with STATODOC: a receipt that has no accounting row
    // is listed among those still to be accounted.
    if (CB_STATO->currentIndex() == 1)
        c.Fissa(QStringLiteral("T.STATUS IS NULL OR T.STATUS<=0"));
    else if (CB_STATO->currentIndex() == 2)
        c.Fissa(QStringLiteral("T.STATUS>0"));
    sql += c.Where();
    static const char *const kOrdini[] = {"F.NUMERO,F.DATA",
                                          "F.DATA,F.NUMERO",
                                          "F.SIGLA,F.NUMERO,F.DATA",
                                          "UPPER(K.RAG_SOC),F.NUMERO,F.DATA",
                                          "F.COMMESSA,F.NUMERO,F.DATA",
                                          "F.CODCAUSA,F.NUMERO,F.DATA",
                                          "F.TGEN",
                                          "F.TGEN DESC"};
    // A combo box without a selection gives -1, which becomes 0 here and sorts by number and date
    // instead of reading outside the array.
    const int o = std::clamp(CB_ORDINAMENTO->currentIndex(), 0, 7);
    sql += QStringLiteral(" ORDER BY ") + QString::fromLatin1(kOrdini[o]);
    valori = p.Valori();
}

std::vector<ui::RowsetModel::Row> TFM_SSRICXNUM::Righe_dettaglio(const ui::RowsetModel::Row &riga)
{
    // The lines of one receipt by number and date, the causal not in the key.
    const int cn = Lista()->Colonna(QStringLiteral("NUMERO")), cd = Lista()->Colonna(QStringLiteral("DATA"));
    // The key is the number padded to 6 places followed by the date as 8 digits: receipt 123 gives
    // three spaces, 123 and the date, 14 characters in all. The padding must match the table's key
    // or no line is found.
    return Righe_per_chiave(m_t->ricmov,
                            Numero_con_spazi(riga.values[size_t(cn)].toInt(), 6) +
                                riga.values[size_t(cd)].toDate().toString(QStringLiteral("yyyyMMdd")),
                            {.omaggio_costo = false});
}

// Combines the shared list layout with the receipt's own parts. The pipelines at the top declare
// the fields that the bands may use, so a field added to a band must be declared there and also be
// delivered by Istruzione or by the lines table. The totals use the _F names, which makes the
// printed sums agree with the grid.
QByteArray TFM_SSRICXNUM::Layout_interno()
{
    return Layout_lista_numero(
        {.titolo = QStringLiteral("LISTA RICEVUTE FISCALI"),
         .pipeline = QStringLiteral(
             R"( <pipeline name="PP_STAMPA" fields="NUMERO,DATA,SIGLA,MMCC,SSSS,RAG_SOC,TIPOPAGCAS,DESCPAG,SCONTO1,SCONTO2,TIMP_F,TIVA_F,TGEN_F,CODCAUSA,DESCCAUSALE,N_LAVOFFIC"/>
 <pipeline name="PP_RICMOV" fields="ARTICOLO,DESC,UM,IVA,QTA,PREZZO,SCONTO1,SCONTO2,SCONTOLIST,IMPORTO,GARANZIA,ORDINE"/>
 <pipeline name="PP_CLIENTI" fields="RAG_SOC"/>
 <pipeline name="PP_ARTICOLI" fields="DESC"/>
)"),
         .dettaglio = Dettaglio_documento(
             {.centro = QStringLiteral(
                  R"(  <field name="DB_TIPOPAGCAS" x="131" y="0" w="8" h="5" pipeline="PP_STAMPA" field="TIPOPAGCAS"/>
  <field name="DB_DESCPAG" x="140" y="0" w="31" h="5" pipeline="PP_STAMPA" field="DESCPAG"/>
  <field name="DB_N_LAVOFFIC" x="101" y="5" w="18" h="4" blankWhenZero="1" pipeline="PP_STAMPA" field="N_LAVOFFIC" format="#0"/>
  <field name="DB_SCONTO1" x="131" y="5" w="12" h="4" align="right" blankWhenZero="1" pipeline="PP_STAMPA" field="SCONTO1" format="#0.00"/>
  <field name="DB_SCONTO2" x="144" y="5" w="12" h="4" align="right" blankWhenZero="1" pipeline="PP_STAMPA" field="SCONTO2" format="#0.00"/>
)"),
              .totali = {QStringLiteral("TIMP_F"), QStringLiteral("TIVA_F"), QStringLiteral("TGEN_F")},
              .causale = true,
              .righe = QStringLiteral("PP_RICMOV"),
              .iva = true,
              .ordine = true,
              .garanzia = true,
              .sconto_merce = QStringLiteral("Sc.merce"),
              .omaggi = {QStringLiteral("OM")},
              .sconti = true}),
         .totali = {QStringLiteral("TIMP_F"), QStringLiteral("TIVA_F"), QStringLiteral("TGEN_F")},
         .x = {131, 172, 201, 227}});
}

} // namespace vorn
