/*
 * Lists one year's invoices and credit notes in a grid with their lines below, and prints them.
 * The constructor builds the filter fields, the two grids and the print detail on top of
 * Lista_numero; formShow then opens the archives and resets the fields. Istruzione turns the state
 * of those fields into the SELECT whose columns feed both the result grid and the PP_STAMPA print
 * pipeline, so a field name has to agree in all three places. The one edit made here is the
 * goods-shipped mark MERCESPEDI, switched by a click or by Enter on its cell and written to
 * FATTURE.
 */
#include "reports/per_numero/u_ssfatxnum.h"

#include "reports/per_numero/lista_numero_base.h"
#include "selezioni/griglia_causali.h"
#include "selezioni/lista_selezione.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/segno_sotto_blocco.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/report/report.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/message_flags.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace vorn {

TFM_SSFATXNUM *FM_SSFATXNUM = nullptr;

namespace {

// The empty first entry makes the position in the list equal to the month number: index 2 is
// "febbraio", which CB_MESEChange passes straight to QDate.
const char *const kMesi[] = {"",       "gennaio", "febbraio",  "marzo",   "aprile",   "maggio",  "giugno",
                             "luglio", "agosto",  "settembre", "ottobre", "novembre", "dicembre"};

// FATTURE fields that Istruzione also selects through Importo_firmato_sql, under the same name
// plus _F: TGEN gives TGEN_F. The grid's totals and the print layout read the _F names, so
// dropping an entry here leaves those columns without a source.
const char *const kFirmati[] = {"TMERA", "TPROV", "TMER",      "TSCO",  "TSPE", "TNET", "TIMP",
                                "TIVA",  "TGEN",  "TCOSTOTRA", "COLLI", "PESO", "TPUN", "TECO"};

// The ROWID of a row and the field values the record must still hold.
QString valore(const ui::RowsetModel::Row &r, int c)
{
    // A column that is not found (-1) or lies beyond the end of a short row gives an empty string
    // instead of an access out of range.
    return c >= 0 && size_t(c) < r.values.size() ? r.values[size_t(c)].toString() : QString();
}

} // namespace

// The cursors of the form, kept behind m_t. They are members and not locals because the base
// class, the lookups and the print detail are given references or pointers to them in the
// constructor.
struct TFM_SSFATXNUM::Tabelle
{
    Tabella articoli{QStringLiteral("ARTICOLI")}, bolle{QStringLiteral("BOLLE")}, bolmov{QStringLiteral("BOLMOV")},
        causamag{QStringLiteral("CAUSAMAG")}, clidesti{QStringLiteral("CLIDESTI")}, clienti{QStringLiteral("CLIENTI")},
        condpag{QStringLiteral("CONDPAG")}, fatmov{QStringLiteral("FATMOV")}, fatture{QStringLiteral("FATTURE")},
        movdet{QStringLiteral("MOVDET")}, tab_iva{QStringLiteral("TAB_IVA")}, tab_mag{QStringLiteral("TAB_MAG")},
        totfat{QStringLiteral("TOTFAT")};
    // These two are used by the agent and carrier lookups. AGENTI is among the tables returned by
    // Tabelle_anno, while VETTORI is not and is opened by formShow.
    Tabella agenti{QStringLiteral("AGENTI")}, vettori{QStringLiteral("VETTORI")};
};

// The base class is constructed before m_t exists, so its arguments carry only texts, file names
// and options; whatever needs a cursor is connected in the body. Controls are created in the order
// of the calls.
TFM_SSFATXNUM::TFM_SSFATXNUM(QWidget *owner)
    : Lista_numero(
          owner,
          {.nome = QStringLiteral("FM_SSFATXNUM"),
           .titolo = QStringLiteral(" Documenti - Lista per Numero"),
           .esegui = QStringLiteral(" F10 - Conferma")},
          Impostazioni_stampa_documenti(QStringLiteral("Documenti - Lista per numero.RTM"),
                                        QStringLiteral("Lista Fatture e Note di Credito"), true,
                                        &TFM_SSFATXNUM::Layout_interno),
          {.genere = Genere::Pagine,
           .pagina = QStringLiteral("Lista Fatture / Note di Credito"),
           .raggruppa = QStringLiteral("i Documenti")},
          // The year choice and the year buttons need the same eleven files.
          {.file_anno = {QStringLiteral("BOLLE.DBF"), QStringLiteral("TAB_IVA.DBF"), QStringLiteral("CLIENTI.DBF"),
                         QStringLiteral("FATMOV.DBF"), QStringLiteral("FATTURE.DBF"), QStringLiteral("BOLMOV.DBF"),
                         QStringLiteral("MOVDET.DBF"), QStringLiteral("CONDPAG.DBF"), QStringLiteral("CLIDESTI.DBF"),
                         QStringLiteral("CAUSAMAG.DBF"), QStringLiteral("ARTICOLI.DBF")},
           .oggetto = QStringLiteral("documenti"),
           .tipi_causali = QStringLiteral("FARDHKNL"),
           .file_causali = QStringLiteral("_CAUXFSX.DBF"),
           .file_pagamenti = QStringLiteral("_PAGXFSX.DBF"),
           .banda = QStringLiteral(" LISTA DOCUMENTI -  ANNO "),
           .anno_vuoto = QStringLiteral("Nell'anno selezionato non esistono Fatture e/o Note di Credito."),
           .selezione = QStringLiteral(" Selezione Documenti "),
           .attesa_anno = true,
           .colonne_causali = {QStringLiteral("s"), QStringLiteral("n."), QStringLiteral("descrizione"),
                               QStringLiteral("tipo")},
           .documento = Lista_documenti::Fatture,
           .nome_documenti = QStringLiteral("Documenti"),
           .packing = {.righe = QStringLiteral("FATMOV"),
                       .importo = QStringLiteral("IMPXFAT"),
                       .nome = QStringLiteral("Packing List - "),
                       .larghezze = {15, 50, 12, 12, 13, 18, 18},
                       .suggerimento = QStringLiteral("Genera il Packing List della fattura selezionata")}}),
      m_t(std::make_unique<Tabelle>())
{
    // Comes first in the body because the document, causal and payment tables are the base of the
    // list; the line table follows with Righe_lista.
    Tabelle_lista(m_t->fatture, m_t->causamag, &m_t->condpag);
    Righe_lista(m_t->fatmov);
    TB_PRINT->setText(QStringLiteral(" Stampa"));
    TB_EXCEL->setToolTip(QStringLiteral("Esporta i dati in Excel"));
    Accanto(ME_DATAELAB, Image4);
    Riga(QStringLiteral("ANNO"), {CBX_ANNO});
    QStringList mesi;
    for (const char *m : kMesi)
        mesi << QString::fromLatin1(m);
    CB_MESE = Combo("CB_MESE", mesi);
    // The activated signal comes only from a choice made by the user, not from setting the index
    // in code, so resetting the combo does not overwrite the dates. It also comes when the same
    // month is picked again, which restores the dates of that month.
    QObject::connect(CB_MESE, &QComboBox::activated, this, [this] { CB_MESEChange(); });
    Riga(QStringLiteral("Mese"), {CB_MESE});
    Campi_intervalli(QStringLiteral("Numero iniziale"), QStringLiteral("Numero finale"));
    // Istruzione tests the position and not the text: 1 is still to be posted, 2 is posted, and 0
    // adds no condition. A new entry must keep these positions or change the tests there.
    Campi_sigla_stato({QStringLiteral("tutti"), QStringLiteral("da contabilizzare"), QStringLiteral("contabilizzato")});
    ME_DATAINVINI = Data("ME_DATAINVINI");
    ME_DATAINVFIN = Data("ME_DATAINVFIN");
    // The two send dates enter the query only when Intervalli() is true.
    Riga(QStringLiteral("Data invio iniziale"),
         {ME_DATAINVINI, new QLabel(QStringLiteral("Data invio finale"), dxTS_DATI), ME_DATAINVFIN});
    Campi_cliente(&m_t->clienti);
    Liste_conti_per_nome(true);
    Campo_status();
    Campo_categoria();
    // The frame's one pair of agent names (AE_COD_AGE, LB_D_COD_AGE).
    Campi_agente(&m_t->agenti, false, QStringLiteral("Agente"));
    Campi_vettore_commessa(&m_t->vettori);
    // The order is fixed by Istruzione, which reads index 1 as shipped, 2 as still to be shipped
    // and 0 as no condition.
    CB_MERCE = Combo("CB_MERCE", {QStringLiteral("tutti i documenti"), QStringLiteral("solo con merce spedita"),
                                  QStringLiteral("solo con merce da spedire")});
    Riga(QStringLiteral("Merce spedita"), {CB_MERCE});
    // These ten entries run parallel to kOrdini in Istruzione; adding, removing or moving one
    // means doing the same there and adjusting the upper limit of the clamp.
    Campi_lista({QStringLiteral("Numero e Data"), QStringLiteral("Data e Numero"),
                 QStringLiteral("Sigla, Numero e Data"), QStringLiteral("Cliente, Numero e Data"),
                 QStringLiteral("Agente, Numero e Data"), QStringLiteral("Vettore, Numero e Data"),
                 QStringLiteral("Commessa, Numero e Data"), QStringLiteral("Causale, Numero e Data"),
                 QStringLiteral("Totale documento ascendente"), QStringLiteral("Totale documento discendente")});

    // The result and line grids.
    const QString g = QStringLiteral("DBG_LIS");
    // Takes plain literals so that the column tables below stay short. The title is decoded as
    // UTF-8 because titles may hold accented letters; the picture is plain ASCII.
    const auto senza_zeri = [](const QString &griglia, const char *campo, const char *titolo, int banda, int larghezza,
                               const char *picture) {
        return Colonna_senza_zeri(griglia, campo, QString::fromUtf8(titolo), banda, larghezza,
                                  QString::fromLatin1(picture));
    };
    const char *const importo = "@ZE 9.999.999.999,99";
    // Testa_documento supplies the leading columns and the list below adds the rest. The number
    // after each title is the zero-based position in bande: MERCESPEDI has 3 and stands under
    // "Merce", DEPUSCITA has 13 and stands under "DEPOSITO".
    std::vector<ui::GridColumn> lis = Testa_documento(g, "ragione sociale");
    for (ui::GridColumn c : {Colonna_griglia(g, "MERCESPEDI", "spedita", 3, 'C', 55),
                             Colonna_griglia(g, "FILE_PA", "sigla", 4, 'C', 80),
                             Colonna_griglia(g, "DATAINV", "data invio", 4, 'D', 80),
                             Colonna_griglia(g, "TGEN_F", "documento", 5, 'N', 100, importo),
                             Colonna_griglia(g, "TIMP_F", "imponibile", 5, 'N', 100, importo),
                             Colonna_griglia(g, "TIVA_F", "IVA", 5, 'N', 90, importo),
                             Colonna_griglia(g, "PAGAMENTO", "cod.", 6, 'N', 40, "@ZE 999"),
                             Colonna_griglia(g, "DESCPAG", "descrizione", 6, 'C', 180),
                             senza_zeri(g, "SCONTO1", "1", 7, 45, "@ZE 99,99"),
                             senza_zeri(g, "SCONTO2", "2", 7, 45, "@ZE 99,99"),
                             senza_zeri(g, "SCONTOPAG", "pag.", 7, 45, "@ZE 99,99"),
                             Colonna_griglia(g, "CODAGE", "cod.", 8, 'N', 40, "@ZE 9999"),
                             Colonna_griglia(g, "NOMINATIVO", "nominativo", 8, 'C', 160),
                             senza_zeri(g, "PROVAGE", "% provv.", 8, 55, "@ZE 99,99"),
                             Colonna_griglia(g, "DESTINATAR", "nominativo", 9, 'C', 180),
                             Colonna_griglia(g, "CONS_INDIR", "indirizzo", 9, 'C', 160),
                             Colonna_griglia(g, "CONS_LOCAL", "località", 9, 'C', 140),
                             Colonna_griglia(g, "TPROV_F", "provvigione", 10, 'N', 90, importo),
                             Colonna_griglia(g, "TMER_F", "merci", 10, 'N', 100, importo),
                             Colonna_griglia(g, "TSCO_F", "sconto", 10, 'N', 90, importo),
                             Colonna_griglia(g, "TNET_F", "netto", 10, 'N', 100, importo),
                             Colonna_griglia(g, "TSPE_F", "spese / altro", 10, 'N', 90, importo),
                             Colonna_griglia(g, "TMERA_F", "merce agente", 10, 'N', 100, importo),
                             Colonna_griglia(g, "TIPOPAGCAS", "codice", 11, 'C', 50),
                             Colonna_griglia(g, "DTIPOPAGCAS", "descrizione", 11, 'C', 160),
                             Colonna_griglia(g, "NOTE", "note", 12, 'C', 160),
                             Colonna_griglia(g, "COMMESSA", "commessa", 12, 'N', 70, "@ZE 9999999"),
                             Colonna_griglia(g, "ACCONTO", "acconto", 12, 'N', 90, importo),
                             Colonna_griglia(g, "TCOSTOTRA_F", "costo trasporto", 12, 'N', 90, importo),
                             Colonna_griglia(g, "NCONTRA", "n° conttratto", 12, 'N', 70, "@ZE 999999"),
                             Colonna_griglia(g, "DCONTRA", "data contratto/pag. maturato", 12, 'D', 80),
                             Colonna_griglia(g, "DATARIFIVA", "data rif. Iva", 12, 'D', 80),
                             Colonna_griglia(g, "N_LAVOFFIC", "n° scheda", 12, 'N', 70, "@ZE 999999"),
                             Colonna_griglia(g, "COLLI_F", "colli", 12, 'N', 50, "@ZE 999999"),
                             senza_zeri(g, "PESO_F", "peso", 12, 80, "@ZE 99.999.999,999"),
                             Colonna_griglia(g, "STATUSCLI", "status", 12, 'C', 45),
                             Colonna_griglia(g, "CATEGORIA", "categoria", 12, 'C', 60),
                             Colonna_griglia(g, "SELARTICO", "SELARTICO", 12, 'C', 10),
                             Colonna_griglia(g, "TIPO_CAUSA", "TIPO_CAUSA", 12, 'C', 10),
                             Colonna_griglia(g, "ROWID", "rowid", 12, 'C', 10),
                             Colonna_griglia(g, "DEPUSCITA", "uscita", 13, 'N', 45, "@ZE 99"),
                             Colonna_griglia(g, "DEPENTRATA", "entrata", 13, 'N', 45, "@ZE 99")})
        lis.push_back(std::move(c));
    // The first column shows how many documents a group holds, so Testa_documento must return at
    // least one column.
    lis[0].groupSummary = ui::Summary::Count;
    // The columns a group may be made on (the causal's "cod." among them).
    static const QStringList kRaggruppabili{
        QStringLiteral("SEZIONALE"),   QStringLiteral("DATA"),     QStringLiteral("STATODOC"),
        QStringLiteral("CODCAUSA"),    QStringLiteral("RAG_SOC"),  QStringLiteral("FILE_PA"),
        QStringLiteral("DATAINV"),     QStringLiteral("DESCPAG"),  QStringLiteral("NOMINATIVO"),
        QStringLiteral("DTIPOPAGCAS"), QStringLiteral("COMMESSA"), QStringLiteral("DCONTRA"),
        QStringLiteral("DEPENTRATA")};
    // One pass by field name over both the columns of Testa_documento and those added here, so the
    // rules below hold wherever a column comes from. A field not in kRaggruppabili has grouping
    // switched off, whatever its earlier setting.
    for (ui::GridColumn &c : lis) {
        const QString f = c.field;
        c.canGroup = kRaggruppabili.contains(f);
        // The _F suffix alone decides which columns get a footer sum, so a new column with that
        // ending is summed without further code. The special texts for COLLI_F and PESO_F are
        // assigned afterwards and therefore are the ones that remain.
        if (f.endsWith(QStringLiteral("_F")))
            Piede_somma(c);
        // Packages are whole numbers, so their sum is written with no decimals.
        if (f == u"COLLI_F")
            c.summaryText = [](double x) { return Testo_somma(x, 0); };
        // Weight keeps three decimals, and the picture has three more integer digits than the one
        // of the cells: a sum such as 123.456.789,500 does not fit the cells' 99.999.999,999 but
        // fits here.
        if (f == u"PESO_F")
            c.summaryText = [](double x) {
                return Formatta_picture(
                           x, {.picture = QStringLiteral("@ZE 99.999.999.999,999"), .decimali = 3, .strip = true})
                    .trimmed();
            };
        if (f == u"TGEN_F")
            Colori_totale(c);
        // Hidden, not removed: the values stay in the rows for code that looks them up by field
        // name.
        if (f == u"SELARTICO" || f == u"TIPO_CAUSA" || f == u"ROWID")
            c.visible = false;
    }
    // The order is part of the column definitions above, which refer to a band by position;
    // inserting one in the middle shifts all later columns under the wrong heading.
    std::vector<ui::GridBand> bande{{QStringLiteral("Documento")},
                                    {QStringLiteral("Causale")},
                                    {QStringLiteral("Cliente")},
                                    {QStringLiteral("Merce")},
                                    {QStringLiteral("file XML")},
                                    {QStringLiteral("Totali")},
                                    {QStringLiteral("Tipo di pagamento")},
                                    {QStringLiteral("% SCONTI")},
                                    {QStringLiteral("AGENTE")},
                                    {QStringLiteral("Destinatario")},
                                    {QStringLiteral("Altri Totali")},
                                    {QStringLiteral("PAGAMENTO PER CASSA")},
                                    {QStringLiteral("Altro")},
                                    {QStringLiteral("DEPOSITO")}};
    const QString d = QStringLiteral("DBG_DET");
    std::vector<ui::GridColumn> det = Righe_documento(d, true, false, true);
    det.push_back(Colonna_griglia(d, "GARANZIA", "Garanzia", 1, 'C', 60));
    Sconti_righe_documento(det, d, true, true);
    // Bands 3 to 8 are the six passed to Bande_documento below: COLLI falls in the first, without
    // a title, PROVV (4) under "%", ORDINE (5) under "Ordine" and NLOTTO (8) under "LOTTO".
    for (ui::GridColumn c : {Colonna_griglia(d, "COLLI", "Colli", 3, 'N', 50, "@ZE 999999"),
                             senza_zeri(d, "PROVV", "Provvigione", 4, 70, "@ZE 99,99"),
                             Colonna_griglia(d, "ORDINE", "numero", 5, 'N', 60, "@ZE 999999"),
                             Colonna_griglia(d, "DATAORD", "data", 5, 'D', 80),
                             Colonna_griglia(d, "MMCC_MERCI", "MMCC", 6, 'N', 45, "@ZE 9999"),
                             Colonna_griglia(d, "SSSS_MERCI", "SSSS", 6, 'N', 45, "@ZE 9999"),
                             senza_zeri(d, "PESO", "Peso", 7, 80, "@ZE 99.999.999,999"),
                             Colonna_griglia(d, "PACCO", "Pacco", 7, 'N', 60, "@ZE 999999"),
                             Colonna_griglia(d, "NLOTTO", "numero", 8, 'C', 100)})
        det.push_back(std::move(c));
    // Installs the result grid and the line grid. It has to come before the click connection
    // further down, which takes the grid from Lista().
    Imposta_griglie(std::make_unique<Lista_selezione>(Pagina_griglie(), g, std::move(lis), std::move(bande)),
                    std::make_unique<Lista_selezione>(Pagina_griglie(), d, std::move(det),
                                                      Bande_documento({{QString()},
                                                                       {QStringLiteral("%")},
                                                                       {QStringLiteral("Ordine")},
                                                                       {QStringLiteral("Codice Ricavo")},
                                                                       {QString()},
                                                                       {QStringLiteral("LOTTO")}})));
    TB_TEMRA = Comando("TB_TEMRA", QStringLiteral(" Filtemra"), QStringLiteral("Genera il file FILTEMRA"));
    // The caption says what the button makes, as decided for the partner file buttons.
    TB_GORLAT = Comando_selezione("TB_GORLAT", QStringLiteral(" File vendite Gorlat"),
                                  QStringLiteral("Genera il file di vendita per Gorlat"));
    QObject::connect(TB_TEMRA, &QToolButton::clicked, this, [this] { TB_TEMRAClick(); });
    QObject::connect(TB_GORLAT, &QToolButton::clicked, this, [this] { TB_GORLATClick(); });
    // The press has already moved the current cell when clicked arrives, so Colonna_spedita()
    // judges the cell just clicked. A click in another column does nothing here.
    QObject::connect(Lista()->griglia, &QAbstractItemView::clicked, this, [this] {
        if (Colonna_spedita())
            Cambia_merce_spedita();
    });
    // Registers the lines, tied to the document by Chiave_righe, with customers and articles for
    // the printout. PP_FATMOV must be spelled as in Layout_interno, where the pipeline and the
    // line section use the same name.
    Dettaglio_stampa_clienti(m_t->fatmov, QStringLiteral("PP_FATMOV"), &Lista_numero::Chiave_righe, m_t->clienti,
                             m_t->articoli);
    resize(1000, 700);
}

// Defined here because m_t can be destroyed only where Tabelle is a complete type. The global
// pointer is cleared only if it still refers to this form, so closing an older instance does not
// hide a newer one.
TFM_SSFATXNUM::~TFM_SSFATXNUM()
{
    if (FM_SSFATXNUM == this)
        FM_SSFATXNUM = nullptr;
}

// The cursors tied to the year of the list, returned as pointers into m_t and so valid as long as
// the form. VETTORI is left out because formShow passes it to Apri_archivi separately.
std::vector<Tabella *> TFM_SSFATXNUM::Tabelle_anno()
{
    Tabelle &t = *m_t;
    return {&t.articoli, &t.bolle,   &t.bolmov, &t.causamag, &t.clidesti, &t.clienti, &t.condpag,
            &t.fatmov,   &t.fatture, &t.movdet, &t.tab_iva,  &t.tab_mag,  &t.totfat,  &t.agenti};
}

// Opens the archives, lets the base class finish the opening and only then resets the fields.
// Returns false as soon as one of the two opening steps fails, with the fields left untouched.
bool TFM_SSFATXNUM::formShow()
{
    // A local cursor, needed for the opening alone; it ends with this function.
    Tabella catalogo(QStringLiteral("TABM2"));
    const QDir programma(Sessione_corrente().Cartella_programma);
    // Only the presence of the file is recorded, not its content, and a folder of the same name
    // does not count. Both flags are set before the archives are opened, so they hold a value even
    // if that fails.
    m_temra_ini = QFileInfo(programma.filePath(QStringLiteral("filtemra.ini"))).isFile();
    // The Gorlat export reads the articles by SQL: no second articles
    // cursor is opened for it.
    m_gorlat_ini = QFileInfo(programma.filePath(QStringLiteral("CONTROLLI/GORLAT.ini"))).isFile();
    // The short circuit matters: Apertura() runs only after Apri_archivi has succeeded.
    if (!Apri_archivi(false, {&Ditta(), &m_t->vettori}, {}, catalogo, true) || !Apertura())
        return false;
    Azzera_variabili();
    return true;
}

// Releases the scope on the document lines before the common reset, so that FATMOV is not left
// limited to the lines of the document last shown.
void TFM_SSFATXNUM::Azzera_variabili()
{
    m_t->fatmov.ClearScope();
    Lista_numero::Azzera_variabili();
}

// Fills the date range with the chosen month in the year of the list, which may differ from the
// working year.
void TFM_SSFATXNUM::CB_MESEChange()
{
    const int m = CB_MESE->currentIndex();
    // The empty entry (0) and no selection (-1) leave the dates as they are.
    if (m <= 0)
        return;
    const QDate primo(Anno_lista(), m, 1);
    ME_DATAINI->setDate(primo);
    // The last day is found by going back one day from the first of the next month, which takes
    // care of month lengths, leap years and December: 1 February 2024 becomes 1 March, then 29
    // February.
    ME_DATAFIN->setDate(primo.addMonths(1).addDays(-1));
}

// Builds the statement in three parts, columns with joins, conditions and order, and returns the
// values to bind beside it. It reads the controls but changes nothing in the form.
void TFM_SSFATXNUM::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    // F.* brings the fields as stored; the computed amounts get the _F ending, so both versions
    // can be in the same row without a clash of names.
    QStringList colonne{QStringLiteral("F.*"), QStringLiteral("F.ROWID AS ROWID")};
    for (const char *c : kFirmati)
        colonne << Importo_firmato_sql(QStringLiteral("F"), QString::fromLatin1(c),
                                       QString::fromLatin1(c) + QStringLiteral("_F"));
    // Several tables have a field called STATUS, hence the separate names: STATUSCLI is the
    // customer's, STATUS the one of TOTFAT. A document without a TOTFAT row has a null status and
    // shows "Da cont.". DESC is an SQL keyword, so as a field name it needs the brackets.
    colonne << QStringLiteral("C.DESCCAU AS DESCCAUSALE") << QStringLiteral("C.SELARTICO AS SELARTICO")
            << QStringLiteral("P.PAGAMENTO AS DESCPAG") << QStringLiteral("UPPER(K.RAG_SOC) AS RAG_SOC")
            << QStringLiteral("K.STATUS AS STATUSCLI") << QStringLiteral("K.CATEGORIA AS CATEGORIA")
            << QStringLiteral("T.STATUS AS STATUS") << QStringLiteral("A.NOMINATIVO AS NOMINATIVO")
            << QStringLiteral("IIF(T.STATUS>0,'Contab.','Da cont.') AS STATODOC")
            << QStringLiteral("Y.[DESC] AS DTIPOPAGCAS");
    // All joins are LEFT, so a document stays in the list with empty descriptions when its
    // customer, agent, payment or causal is not found. The customer needs both halves of the
    // account, MMCC and SSSS; TOTFAT is matched by causal and number. A second match in a joined
    // table would list the document twice.
    sql = QStringLiteral("SELECT ") + colonne.join(QLatin1Char(',')) + QStringLiteral(" FROM ") +
          Tabella_sql(QStringLiteral("FATTURE")) + QStringLiteral(" F LEFT JOIN ") + Causali_sql() +
          QStringLiteral(" C ON C.CODICE=F.CODCAUSA LEFT JOIN ") + Pagamenti_sql() +
          QStringLiteral(" P ON P.CODICE=F.PAGAMENTO LEFT JOIN ") + Tabella_sql(QStringLiteral("CLIENTI")) +
          QStringLiteral(" K ON K.MMCC=F.MMCC AND K.SSSS=F.SSSS LEFT JOIN ") + Tabella_sql(QStringLiteral("TOTFAT")) +
          QStringLiteral(" T ON T.CAUSAM=F.CODCAUSA AND T.NUMERO=F.NUMERO LEFT JOIN ") +
          Tabella_sql(QStringLiteral("AGENTI")) + QStringLiteral(" A ON A.CODICE=F.CODAGE LEFT JOIN ") +
          Tabella_sql(QStringLiteral("TAB_TPA")) + QStringLiteral(" Y ON Y.CODICE=F.TIPOPAGCAS ");
    // p gathers the values while c gathers the conditions that use them, so p must be declared
    // first and its values are read only once all conditions are in.
    Parametri_sql p;
    Condizioni_sql c(p);
    c.Fissa(QStringLiteral("F.NUMERO IS NOT NULL"));
    Condizioni_selezione(c, QStringLiteral("F"), QStringLiteral("K"), true);
    if (Intervalli())
        Date_come_scritte(c, p, QStringLiteral("F.DATAINV"), ME_DATAINVINI->date(), ME_DATAINVFIN->date());
    // The null test belongs to "da contabilizzare": a document without a TOTFAT row has no status,
    // and a plain comparison with 0 would drop it. This agrees with the STATODOC text in the
    // column list.
    if (CB_STATO->currentIndex() == 1)
        c.Fissa(QStringLiteral("T.STATUS IS NULL OR T.STATUS<=0"));
    else if (CB_STATO->currentIndex() == 2)
        c.Fissa(QStringLiteral("T.STATUS>0"));
    // Null and blank both mean not shipped, so each test names the two cases; a field holding only
    // spaces is trimmed to the empty string.
    if (CB_MERCE->currentIndex() == 1)
        c.Fissa(QStringLiteral("F.MERCESPEDI IS NOT NULL AND TRIM(F.MERCESPEDI)<>''"));
    else if (CB_MERCE->currentIndex() == 2)
        c.Fissa(QStringLiteral("F.MERCESPEDI IS NULL OR TRIM(F.MERCESPEDI)=''"));
    sql += c.Where();
    // One entry for each line of the order combo, in the same sequence: index 3, "Cliente, Numero
    // e Data", gives UPPER(K.RAG_SOC),F.NUMERO,F.DATA. The aliases are those of the joins above.
    static const char *const kOrdini[] = {"F.NUMERO,F.DATA",
                                          "F.DATA,F.NUMERO",
                                          "F.SIGLA,F.NUMERO,F.DATA",
                                          "UPPER(K.RAG_SOC),F.NUMERO,F.DATA",
                                          "A.NOMINATIVO,F.NUMERO,F.DATA",
                                          "F.VETTORE,F.NUMERO,F.DATA",
                                          "F.COMMESSA,F.NUMERO,F.DATA",
                                          "F.CODCAUSA,F.NUMERO,F.DATA",
                                          "F.TGEN",
                                          "F.TGEN DESC"};
    // With nothing selected the combo returns -1, which becomes 0 and so number and date. The
    // limit 9 is the last index of kOrdini and must move with it.
    const int o = std::clamp(CB_ORDINAMENTO->currentIndex(), 0, 9);
    sql += QStringLiteral(" ORDER BY ") + QString::fromLatin1(kOrdini[o]);
    valori = p.Valori();
}

// True when the current cell is in the MERCESPEDI column. Both lookups can give -1, for a missing
// column and for no current cell; the first two tests keep these from counting as equal.
bool TFM_SSFATXNUM::Colonna_spedita() const
{
    ui::DataGrid *g = Lista()->griglia;
    const int c = Lista()->Colonna(QStringLiteral("MERCESPEDI"));
    return c >= 0 && g->currentIndex().isValid() && g->currentIndex().column() == c;
}

// Switches the goods-shipped mark of the focused document after a confirmation, then brings the
// grid row into line. The write is left to Cambia_segno_sotto_blocco, which gets the record
// number, the value seen on screen and the fields that identify the document.
void TFM_SSFATXNUM::Cambia_merce_spedita()
{
    // The mark can be changed only in the working year; in the list of another year the click or
    // key has no effect.
    if (Anno_lista() != Sessione_corrente().Anno_lavoro)
        return;
    const ui::RowsetModel::Row *riga = Riga_focalizzata();
    const uint32_t record = Record_corrente();
    if (!riga || record == 0)
        return;
    auto colonna = [this](const char *campo) { return Lista()->Colonna(QString::fromLatin1(campo)); };
    const QString mostrato = valore(*riga, colonna("MERCESPEDI")).trimmed();
    // Only an S, in either case, counts as active; the question asked and the new value both
    // follow from this.
    const bool attiva = mostrato.toUpper() == u"S";
    const QString domanda = attiva ? QStringLiteral("ATTENZIONE !\n\nSi vuole disattivare la voce MERCE SPEDITA ?")
                                   : QStringLiteral("ATTENZIONE !\n\nSi vuole attivare la voce MERCE SPEDITA ?");
    // The second button is the default, so pressing Enter again by habit answers no. Anything
    // other than yes ends here, before any write.
    if (Chiedi_conferma(domanda, QStringLiteral(" Modifica stato "),
                        ui::MB_YESNO | ui::MB_ICONQUESTION | ui::MB_DEFBUTTON2) != Si)
        return;
    // The date is used in two forms: yyyyMMdd for the comparison with the record, dd.MM.yyyy for
    // the text shown. 5 March 2024 gives 20240305 and 05.03.2024.
    const QDate data = riga->values[size_t(colonna("DATA"))].toDate();
    // The record number alone does not tell which document is meant, so number, date and causal go
    // with it as identity. The new value is empty when the mark was active and S otherwise.
    const Risultato_segno esito =
        Cambia_segno_sotto_blocco({.tabella = &m_t->fatture,
                                   .record = record,
                                   .campo = "MERCESPEDI",
                                   .mostrato = mostrato,
                                   .nuovo = attiva ? QString() : QStringLiteral("S"),
                                   .identita = {{"NUMERO", valore(*riga, colonna("NUMERO"))},
                                                {"DATA", data.toString(QStringLiteral("yyyyMMdd"))},
                                                {"CODCAUSA", valore(*riga, colonna("CODCAUSA"))}},
                                   .documento = QStringLiteral("Documento n° ") + valore(*riga, colonna("NUMERO")) +
                                                QStringLiteral(" del ") + data.toString(QStringLiteral("dd.MM.yyyy")),
                                   .cartella = Area_lista()});
    // Both accepted outcomes carry a value to show in esito.valore; after any other outcome the
    // row stays as it was.
    if (esito.esito != Esito_segno::Scritto && esito.esito != Esito_segno::Cambiato)
        return;
    // The row shows what the record holds now.
    ui::RowsetModel &righe = Lista()->Righe();
    // The row is found by record number and not by its place on screen, which sorting or grouping
    // can change. Only the one cell is set, so the query is not run again and the list keeps its
    // position.
    for (int i = 0; i < int(righe.rows().size()); ++i)
        if (righe.row(i).recno == riga->recno) {
            righe.setData(righe.index(i, colonna("MERCESPEDI")), esito.valore, Qt::EditRole);
            break;
        }
}

// Makes Enter, on the main keys or the keypad, do the same as a click on the goods-shipped cell,
// and reports the key as handled. Every other key, widget or column goes on to the base class.
bool TFM_SSFATXNUM::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    const bool invio = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (invio && Lista() && w == Lista()->griglia && Colonna_spedita()) {
        Cambia_merce_spedita();
        return true;
    }
    return Lista_numero::inputKeyDown(w, e);
}

// Builds the built-in print layout. A field can be placed only if its pipeline lists it: PP_STAMPA
// takes its names from the columns of Istruzione, PP_FATMOV from the document lines.
QByteArray TFM_SSFATXNUM::Layout_interno()
{
    // The same three totals, TIMP_F, TIVA_F and TGEN_F, are named for the document detail and for
    // the list as a whole, so a change to one set calls for the same change in the other. The
    // centre fields stand on two rows, at y 0 and y 5, and zero numbers are left blank.
    return Layout_lista_numero(
        {.titolo = QStringLiteral("LISTA DOCUMENTI"),
         .pipeline = QStringLiteral(
             R"( <pipeline name="PP_STAMPA" fields="NUMERO,DATA,SIGLA,MMCC,SSSS,RAG_SOC,PAGAMENTO,DESCPAG,SCONTO1,SCONTO2,SCONTOPAG,TIMP_F,TIVA_F,TGEN_F,CODCAUSA,DESCCAUSALE,NCONTRA,N_LAVOFFIC"/>
 <pipeline name="PP_FATMOV" fields="ARTICOLO,DESC,TELAIO,UM,IVA,QTA,COLLI,PREZZO,SCONTO1,SCONTO2,SCONTOLIST,PROVV,IMPORTO,ORDINE,GARANZIA"/>
 <pipeline name="PP_CLIENTI" fields="RAG_SOC"/>
 <pipeline name="PP_ARTICOLI" fields="DESC"/>
)"),
         .dettaglio = Dettaglio_documento(
             {.centro = QStringLiteral(
                  R"(  <field name="DB_PAGAMENTO" x="131" y="0" w="8" h="5" align="right" blankWhenZero="1" pipeline="PP_STAMPA" field="PAGAMENTO" format="#0"/>
  <field name="DB_DESCPAG" x="140" y="0" w="31" h="5" pipeline="PP_STAMPA" field="DESCPAG"/>
  <field name="DB_NCONTRA" x="82" y="5" w="18" h="4" blankWhenZero="1" pipeline="PP_STAMPA" field="NCONTRA" format="#0"/>
  <field name="DB_N_LAVOFFIC" x="101" y="5" w="18" h="4" blankWhenZero="1" pipeline="PP_STAMPA" field="N_LAVOFFIC" format="#0"/>
  <field name="DB_SCONTO1" x="131" y="5" w="12" h="4" align="right" blankWhenZero="1" pipeline="PP_STAMPA" field="SCONTO1" format="#0.00"/>
  <field name="DB_SCONTO2" x="144" y="5" w="12" h="4" align="right" blankWhenZero="1" pipeline="PP_STAMPA" field="SCONTO2" format="#0.00"/>
  <field name="DB_SCONTOPAG" x="157" y="5" w="14" h="4" align="right" blankWhenZero="1" pipeline="PP_STAMPA" field="SCONTOPAG" format="#0.00"/>
)"),
              .totali = {QStringLiteral("TIMP_F"), QStringLiteral("TIVA_F"), QStringLiteral("TGEN_F")},
              .causale = true,
              .righe = QStringLiteral("PP_FATMOV"),
              .iva = true,
              .ordine = true,
              .garanzia = true,
              .sconto_merce = QStringLiteral("Sc.merce"),
              .omaggi = {QStringLiteral("OM"), QStringLiteral("IM")},
              .telaio = true,
              .colli = true,
              .sconti = true,
              .provvigione = true}),
         .totali = {QStringLiteral("TIMP_F"), QStringLiteral("TIVA_F"), QStringLiteral("TGEN_F")},
         .x = {131, 172, 201, 227}});
}

} // namespace vorn
