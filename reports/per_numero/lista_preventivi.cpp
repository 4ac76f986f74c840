/*
 * Shows and prints a list of quotes, for customers or for suppliers, with one class whose
 * differences hang on m_tipo. The constructor builds the selection fields, the grid of quotes and
 * the grid of their lines; formShow then prepares a work table of payments and opens the archives.
 * Istruzione turns the fields into one SQL statement, whose rows fill the first grid, while the
 * lines of a quote are read from m_righe by number and date. The two layout functions describe the
 * printed form, and their pipeline and subreport names must agree with those the constructor
 * registers.
 */
#include "reports/per_numero/lista_preventivi.h"

#include "reports/per_numero/lista_numero.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_documenti.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QComboBox>

namespace vorn {

namespace {

const QString Importo = QStringLiteral("@ZE 9.999.999.999,99");
const QString Percentuale = QStringLiteral("@ZE 99,99");

// The lines subreport of both layouts; the customer's adds the commission.
QString Sottoreport(const QString &righe)
{
    // The pipeline name is PP_ plus the table of lines and the subreport name PSR_ plus the same
    // table. The constructor builds both names the same way from m_tipo.righe, and the print finds
    // the lines only if the two agree.
    const QString p = QStringLiteral("PP_") + righe;
    // Each arg call belongs to the literal right before it, so the header text from
    // Testa_righe_documento in between is not searched for markers. The second literal has only
    // %2, which its single arg call fills. Its amount shows "Sconto merce" when the unit is SM,
    // "Omaggio" when it is OM or IM, and the formatted figure otherwise.
    return QStringLiteral(R"~(  <subreport name="PSR_%1" x="10" y="10" w="260" h="0.5">
   <subreport-template pipeline="%2">
    <band kind="title" height="4.5">
)~")
               .arg(righe, p) +
           Lista_numero::Testa_righe_documento(0) +
           QStringLiteral(R"~(    </band>
    <band kind="detail" height="5">
     <field name="DB_M_ARTICOLO" x="0" y="0" w="32" h="4.5" pipeline="%2" field="ARTICOLO"/>
     <field name="DB_M_DESC" x="33" y="0" w="80" h="4.5" stretch="1" pipeline="%2" field="DESC"/>
     <field name="DB_M_UM" x="114" y="0" w="8" h="4.5" pipeline="%2" field="UM"/>
     <field name="DB_M_IVA" x="123" y="0" w="8" h="4.5" pipeline="%2" field="IVA"/>
     <field name="DB_M_QTA" x="132" y="0" w="20" h="4.5" align="right" pipeline="%2" field="QTA" format="#0.###"/>
     <field name="DB_M_PREZZO" x="153" y="0" w="24" h="4.5" align="right" pipeline="%2" field="PREZZO" format="#,0.####"/>
     <field name="DB_M_IMPORTO" x="178" y="0" w="26" h="4.5" align="right" pipeline="%2" expression="IIF(UPPER(TRIM(%2.UM)) == &quot;SM&quot;, &quot;Sconto merce&quot;, IIF(UPPER(TRIM(%2.UM)) == &quot;OM&quot; .OR. UPPER(TRIM(%2.UM)) == &quot;IM&quot;, &quot;Omaggio&quot;, TRANSFORM(%2.IMPORTO, &quot;@E 9.999.999.999,99&quot;)))"/>
     <field name="DB_M_SCONTO1" x="205" y="0" w="10" h="4.5" align="right" pipeline="%2" field="SCONTO1" format="#0.##"/>
     <field name="DB_M_SCONTO2" x="216" y="0" w="10" h="4.5" align="right" pipeline="%2" field="SCONTO2" format="#0.##"/>
     <field name="DB_M_SCONTOLIST" x="227" y="0" w="10" h="4.5" align="right" pipeline="%2" field="SCONTOLIST" format="#0.##"/>
    </band>
   </subreport-template>
  </subreport>
)~")
               .arg(p);
}

// A detail band field of PP_STAMPA.
QString Campo(const char *nome, double x, double y, double w, const char *campo, const char *formato = nullptr)
{
    // A format marks the field as numeric and so brings right alignment too; without one, both
    // attributes are left out. NUMERO with "#0" is therefore right-aligned with that format, while
    // DATA gets neither. QString::number writes a decimal point whatever the locale, as the layout
    // needs. The texts are put in by one arg call, so a percent sign inside one is not taken for a
    // marker.
    return QStringLiteral("  <field name=\"%1\" x=\"%2\" y=\"%3\" w=\"%4\" h=\"4.5\"%5 pipeline=\"PP_STAMPA\" "
                          "field=\"%6\"%7/>\n")
        .arg(QString::fromLatin1(nome), QString::number(x), QString::number(y), QString::number(w),
             formato ? QStringLiteral(" align=\"right\"") : QString(), QString::fromLatin1(campo),
             formato ? QStringLiteral(" format=\"%1\"").arg(QString::fromLatin1(formato)) : QString());
}

// The caption becomes element text, so characters such as & and < are escaped; the name is an
// attribute and goes in as it is, so it must hold no quotes.
QString Etichetta(const char *nome, double x, double y, double w, const char *testo)
{
    return QStringLiteral(
               "  <label name=\"%1\" x=\"%2\" y=\"%3\" w=\"%4\" h=\"4.5\" bold=\"1\"><text>%5</text></label>\n")
        .arg(QString::fromLatin1(nome), QString::number(x), QString::number(y), QString::number(w),
             QString::fromUtf8(testo).toHtmlEscaped());
}

} // namespace

// The base class is initialised before the members, so it can still read tipo; after that tipo is
// moved into m_tipo, and the tables take their names from m_tipo alone. This needs m_tipo to be
// declared ahead of the tables in the class. m_agenti stays null for suppliers, and code that uses
// it must check. The payments table is named after the part of m_tipo.pagamenti before the first
// dot.
Lista_preventivi::Lista_preventivi(QWidget *owner, Tipo tipo)
    : Lista_griglie(owner, {.nome = tipo.nome, .titolo = tipo.titolo, .esegui = QStringLiteral(" F10 - Visualizza")},
                    {.modello = tipo.modello,
                     .attesa = QStringLiteral(" Selezione Preventivi in corso ..."),
                     .titolo_excel = tipo.titolo_excel,
                     .interno = tipo.cliente ? &Lista_preventivi::Layout_clienti : &Lista_preventivi::Layout_fornitori},
                    {.genere = Genere::Pagine,
                     .pagina = QStringLiteral("Lista Preventivi"),
                     .raggruppa = QStringLiteral("i Preventivi")}),
      m_tipo(std::move(tipo)), m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_testate(std::make_unique<Tabella>(m_tipo.testate)), m_righe(std::make_unique<Tabella>(m_tipo.righe)),
      m_conti(std::make_unique<Tabella>(m_tipo.conti)),
      m_articoli(std::make_unique<Tabella>(QStringLiteral("ARTICOLI"))),
      m_condpag(std::make_unique<Tabella>(QStringLiteral("CONDPAG"))),
      m_agenti(m_tipo.cliente ? std::make_unique<Tabella>(QStringLiteral("AGENTI")) : nullptr),
      m_pagamenti(std::make_unique<Tabella>(m_tipo.pagamenti.section(QLatin1Char('.'), 0, 0)))
{
    TB_PULIZIA->setToolTip(QStringLiteral("F4 - Pulizia video"));
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la Visualizzazione"));
    TB_PRINT->setText(QStringLiteral(" Esegue la stampa"));
    TB_EXCEL->setToolTip(QStringLiteral("Esporta i dati in Excel"));
    const bool cli = m_tipo.cliente;

    ED_SIGLA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_SIGLA"), 3);
    ED_SIGLA->setMinimumWidth(50);
    Riga(QStringLiteral("Sigla"), {ED_SIGLA});
    // The callback lets the document selection add its own rows of fields through this window's
    // Riga, so they are laid out like the others.
    m_documenti = std::make_unique<Selezione_documenti>(
        dxTS_DATI, [this](const QString &t, std::initializer_list<QWidget *> c) { Riga(t, c); });
    // Istruzione reads this box by position: 1 is the open state, 2 confirmed, 3 suspended, and
    // position 0 sets no condition. The texts in m_tipo.stati have to keep that order.
    CB_STATO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_STATO"));
    CB_STATO->addItems(m_tipo.stati);
    Riga(QStringLiteral("Stato"), {CB_STATO});
    // Only customers have an agent, so for suppliers the agent fields are not set up and later
    // code tests m_tipo.cliente before reading them.
    if (!cli) {
        Campi_cliente_fornitore(m_conti.get());
    } else {
        Campi_cliente(m_conti.get());
        Campi_agente(m_agenti.get(), false, QStringLiteral("Agente"));
        // The agents' list by name alone.
        m_lista_agenti = Lista_agenti::Nome;
        BTR_AGENTE->setToolTip(QStringLiteral("Ricerca l'agente"));
    }
    CB_TIPOLISTA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOLISTA"));
    Tag_da(CB_TIPOLISTA);
    // Position 1 is what Dettaglio_aperto tests, so the detailed entry has to stay second.
    CB_TIPOLISTA->addItems({QStringLiteral("Riepilogativa"), QStringLiteral("Dettagliata")});
    Riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA});
    CB_ORDINAMENTO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_ORDINAMENTO"));
    // The position of each entry is the index into the ordini array of Istruzione, so both lists
    // must be changed together.
    CB_ORDINAMENTO->addItems(
        {QStringLiteral("Numero e Data"), QStringLiteral("Data e Numero"), QStringLiteral("Sigla, Numero e Data"),
         QStringLiteral("Stato, Numero e Data"),
         cli ? QStringLiteral("Cliente, Numero e Data") : QStringLiteral("Fornitore, Numero e Data"),
         QStringLiteral("Commessa, Numero e Data"), QStringLiteral("Totale Imponibile ascendente"),
         QStringLiteral("Totale Imponibile discendente")});
    // Added last, at position 8, so that the first eight orders have the same index for customers
    // and suppliers. Carica_griglia also relies on this 8 to group by agent.
    if (cli)
        CB_ORDINAMENTO->addItem(QStringLiteral("Agente, Numero e Data"));
    Riga(QStringLiteral("Tipo ordinamento"), {CB_ORDINAMENTO, Image4});

    const QString g = QStringLiteral("DBG_LIS");
    auto testo = [&g](const char *campo, const char *titolo, int banda, int larghezza) {
        return Colonna_lista(g, campo, QString::fromUtf8(titolo), banda, 'C', larghezza);
    };
    // Besides the amount picture and a fixed width, these columns get a total in the footer
    // through Piede_somma.
    auto somma = [&g](const char *campo, const char *titolo, int banda) {
        ui::GridColumn c = Colonna_lista(g, campo, QString::fromUtf8(titolo), banda, 'N', 110, Importo);
        Piede_somma(c);
        return c;
    };
    std::vector<ui::GridColumn> lis{
        Colonna_lista(g, "NUMERO", QStringLiteral("numero"), 0, 'N', 60, QStringLiteral("@ZE 999999")),
        testo("SIGLA", "sigla", 0, 40),
        Colonna_lista(g, "DATA", QStringLiteral("data"), 0, 'D', 80),
        testo("STATOOFFERTA", "stato", 0, 100),
        Colonna_lista(g, "MMCC", QStringLiteral("mc"), 1, 'N', 40, QStringLiteral("@ZE 9999")),
        Colonna_lista(g, "SSSS", QStringLiteral("ss"), 1, 'N', 40, QStringLiteral("@ZE 9999")),
        testo("RAG_SOC", "ragione sociale", 1, 240)};
    // The count of quotes sits under NUMERO, which must therefore remain the first column.
    lis[0].footerSummary = ui::Summary::Count;
    // The columns name their band by its index here: 0 the quote, 1 the account, 2 the totals, 3
    // the payment. From 4 on the meaning depends on the kind of list, so a band inserted earlier
    // would shift the numbers used below.
    std::vector<ui::GridBand> bande{{QStringLiteral(" Lista PREVENTIVI")},
                                    {cli ? QStringLiteral("CLIENTE") : QStringLiteral("FORNITORE")},
                                    {QStringLiteral("TOTALI")},
                                    {QStringLiteral("PAGAMENTO")}};
    // The two archives name their totals differently: TIMP and TIVA for customers, TOTIMPO and
    // TOTIVA for suppliers. Only the customers' list shows a document total as well, from TGEN.
    if (cli)
        lis.push_back(somma("TGEN", "documento", 2));
    lis.push_back(somma(cli ? "TIMP" : "TOTIMPO", "imponibile", 2));
    lis.push_back(somma(cli ? "TIVA" : "TOTIVA", "IVA", 2));
    lis.push_back(Colonna_lista(g, "PAGAMENTO", QStringLiteral("codice"), 3, 'N', 50, QStringLiteral("@ZE 999")));
    lis.push_back(testo("DESCCOND", "descrizione", 3, 200));
    // Customers get three more bands: 4 for the discounts, 5 for the agent and 6, without a
    // caption, for note and order. Suppliers get one, band 4 without a caption, and their payment
    // discount goes into band 3 next to the payment itself. NOTE is in both lists under different
    // captions.
    if (cli) {
        bande.push_back({QStringLiteral("% SCONTI")});
        bande.push_back({QStringLiteral("AGENTE")});
        bande.push_back({QString()});
        lis.push_back(Colonna_senza_zeri(g, "SCONTO1", QStringLiteral("1"), 4, 45, Percentuale));
        lis.push_back(Colonna_senza_zeri(g, "SCONTO2", QStringLiteral("2"), 4, 45, Percentuale));
        lis.push_back(Colonna_senza_zeri(g, "SCONTOPAG", QStringLiteral("pagam."), 4, 50, Percentuale));
        lis.push_back(Colonna_lista(g, "CODAGE", QStringLiteral("cod."), 5, 'N', 45, QStringLiteral("@ZE 9999")));
        lis.push_back(testo("NOMINATIVO", "nominativo", 5, 200));
        lis.push_back(testo("NOTE", "note", 6, 240));
        lis.push_back(
            Colonna_lista(g, "COMMESSA", QStringLiteral("commessa"), 6, 'N', 70, QStringLiteral("@ZE 9999999")));
    } else {
        bande.push_back({QString()});
        lis.push_back(Colonna_senza_zeri(g, "SCONTOPAG", QStringLiteral("% sconto"), 3, 60, Percentuale));
        lis.push_back(testo("ESENZIONE", "esenzione", 4, 70));
        lis.push_back(
            Colonna_lista(g, "COMMESSA", QStringLiteral("commessa"), 4, 'N', 70, QStringLiteral("@ZE 9999999")));
        lis.push_back(testo("NOTE", "alla cortese ...", 4, 240));
        lis.push_back(testo("NSRIF", "ns. riferimento", 4, 240));
        lis.push_back(testo("VSRIF", "vs. riferimento", 4, 160));
    }

    const QString d = QStringLiteral("DBG_ORD");
    // Customers' captions are put in lower case, except those of a single letter: "Articolo"
    // becomes "articolo" while "T" stays. The columns made without this helper, such as QTA and
    // PREZZO, choose their caption by hand to match.
    auto riga = [&d, cli](const char *campo, const char *titolo, int banda, char tipo, int larghezza) {
        QString t = QString::fromUtf8(titolo);
        if (cli && t.size() > 1)
            t = t.toLower();
        return Colonna_lista(d, campo, t, banda, tipo, larghezza);
    };
    std::vector<ui::GridColumn> det{
        riga("TIPO", "T", 0, 'C', 25),
        riga("ARTICOLO", "Articolo", 0, 'C', 140),
        riga("DESC", "Descrizione", 1, 'C', 260),
        riga("UM", "Um", 1, 'C', 35),
        riga("IVA", "Iva", 1, 'C', 35),
        Colonna_senza_zeri(d, "QTA", cli ? QStringLiteral("qtà") : QStringLiteral("Qtà"), 1, 90,
                           QStringLiteral("@ZE 999.999.999,999")),
        Colonna_senza_zeri(d, "PREZZO", cli ? QStringLiteral("prezzo") : QStringLiteral("Prezzo"), 1, 100,
                           QStringLiteral("@ZE 999.999.999,9999")),
        riga("IMPORTO", "Importo", 1, 'C', 110),
        Colonna_senza_zeri(d, "SCONTO1", QStringLiteral("1"), 2, 45, Percentuale),
        Colonna_senza_zeri(d, "SCONTO2", QStringLiteral("2"), 2, 45, Percentuale),
        Colonna_senza_zeri(d, "SCONTOLIST", cli ? QStringLiteral("listino") : QStringLiteral("3"), 2, 50, Percentuale)};
    // Index 7 is IMPORTO. It is a text column, so it has to be aligned right explicitly to line up
    // like the figures beside it. A column added before it would send the alignment to the wrong
    // one.
    det[7].alignment = Qt::AlignRight | Qt::AlignVCenter;
    std::vector<ui::GridBand> bande_det{
        {cli ? QStringLiteral("Codici di magazzino") : QStringLiteral("Codici di Magazzino"), true},
        {QString()},
        {QStringLiteral("% Sconti")}};
    // The commission uses band 3, which exists only here, so column and band must be added
    // together.
    if (cli) {
        det.push_back(Colonna_senza_zeri(d, "PROVV", QStringLiteral("% provvigione"), 3, 90, Percentuale));
        bande_det.push_back({QStringLiteral("%")});
    }
    // Both grids pass into the base class's ownership, and the column and band vectors are moved
    // from, so none of them can be used after this call.
    Imposta_griglie(std::make_unique<Lista_selezione>(Pagina_griglie(), g, std::move(lis), std::move(bande)),
                    std::make_unique<Lista_selezione>(Pagina_griglie(), d, std::move(det), std::move(bande_det)));
    // The tables are passed as plain pointers and stay owned by this object. The pipeline names
    // join PP_ to the table names in m_tipo, while the layouts spell them out, such as
    // PP_PREVEMOV; a different table name in m_tipo needs the layout changed as well. The key is
    // built from number and date, the same pair Righe_dettaglio uses for the grid.
    Imposta_dettaglio_stampa(
        {.tabella = m_righe.get(),
         .pipeline = QStringLiteral("PP_") + m_tipo.righe,
         .chiave =
             [](const SqlRowSet &r) { return Chiave_numero_data(int(r.getInteger("NUMERO")), r.getDate("DATA")); },
         .sottoreport = QStringLiteral("PSR_") + m_tipo.righe,
         .conti = m_conti.get(),
         .pipeline_conti = QStringLiteral("PP_") + m_tipo.conti,
         .articoli = m_articoli.get(),
         .pipeline_articoli = QStringLiteral("PP_ARTICOLI")});
    resize(1100, 660);
}

// Defined here because destroying the unique_ptr members needs the complete types they point to,
// and this source includes them.
Lista_preventivi::~Lista_preventivi() = default;

// The steps depend on each other: the work table must exist before it is opened, the archives must
// be open before the payment conditions can be copied, and the fields are reset last because that
// needs m_testate open. Any failure returns false.
bool Lista_preventivi::formShow()
{
    const QString area = Sessione_corrente().Area_comune_2;
    if (!Crea_tabella_lavoro(*m_pagamenti, Tabella_lavoro_pagamenti(area, m_tipo.pagamenti)))
        return false;
    std::vector<Tabella *> tabelle{&Ditta(),      m_articoli.get(), m_condpag.get(),
                                   m_conti.get(), m_testate.get(),  m_righe.get()};
    // The agents' table exists only for customers, so it joins the tables to open only when the
    // pointer is set.
    if (m_agenti)
        tabelle.push_back(m_agenti.get());
    if (!Apri_archivi(false, tabelle, {}, *m_catalogo, true))
        return false;
    try {
        if (!Apri_file_tabella(*m_pagamenti, true, m_tipo.pagamenti, {}, area, true))
            return false;
        // The payment conditions are copied into a table in the common area, where the SQL
        // statement can join them to the quotes.
        Copia_pagamenti(*m_pagamenti, *m_condpag);
    } catch (const TableError &e) {
        // Closed here because a failed copy would leave the work table open.
        m_pagamenti->Close();
        Mostra_errore_tabella(e);
        return false;
    }
    // The statement reads the work table's file.
    m_pagamenti->Close();
    // The conditions are no longer needed once copied; the descriptions come from the work table
    // from here on.
    m_condpag->Close();
    Azzera_variabili();
    return true;
}

void Lista_preventivi::Azzera_variabili()
{
    {
        // While the base class resets its fields, the three boxes emit no signals, so handlers do
        // not react to a half-reset form. The blockers end with this block, so the index changes
        // further down are signalled again.
        const QSignalBlocker b1(CB_TIPOLISTA), b2(CB_ORDINAMENTO), b3(CB_STATO);
        Lista_griglie::Azzera_variabili();
    }
    // The open checks let this run even when the tables are closed; the scope left on the lines is
    // then skipped, and so is the reset of the document selection, which reads the quotes' table.
    if (m_righe->IsOpen())
        m_righe->ClearScope();
    if (m_testate->IsOpen())
        m_documenti->Azzera(*m_testate);
    ED_SIGLA->clear();
    CB_STATO->setCurrentIndex(0);
    CB_TIPOLISTA->setCurrentIndex(0);
    CB_ORDINAMENTO->setCurrentIndex(0);
    ME_DATAELAB->setDate(Oggi());
    // Comes last so that the cursor ends on the processing date after the whole form has been
    // reset.
    ME_DATAELAB->setFocus();
}

bool Lista_preventivi::Controlli()
{
    return m_documenti->Controlli();
}

// Conditions are added to c, which stores their values in p; the text goes in through Where and
// the values leave through valori at the end. A placeholder added outside c would put the two out
// of step. The account and quote tables serve as their own aliases.
void Lista_preventivi::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    const QString t = Alias(), k = m_tipo.conti;
    Parametri_sql p;
    Condizioni_sql c(p);
    m_documenti->Condizioni(c, t);
    c.Uguale_testo(t + QStringLiteral(".SIGLA"), ED_SIGLA->text().trimmed(), true);
    // The letter is written straight into the text, as it comes from m_tipo or from a constant and
    // not from typed input. Position 2 gives a test for 'C', for example; position 0 adds nothing,
    // so quotes in every state are listed.
    if (const int s = CB_STATO->currentIndex(); s >= 1 && s <= 3) {
        const QString lettera = s == 1 ? m_tipo.stato_aperto : s == 2 ? QStringLiteral("C") : QStringLiteral("S");
        c.Fissa(QStringLiteral("UPPER(%1.STATO)='%2'").arg(t, lettera));
    }
    // The account filters only when both parts are given; one part alone is ignored.
    if (Mmcc() > 0 && Ssss() > 0) {
        c.Uguale_intero(t + QStringLiteral(".MMCC"), Mmcc());
        c.Uguale_intero(t + QStringLiteral(".SSSS"), Ssss());
    }
    if (m_tipo.cliente && Agente() > 0)
        c.Uguale_intero(t + QStringLiteral(".CODAGE"), Agente());
    // Every state's text as wide as the widest: the column takes the first one's width.
    const int larghezza = int(std::max<qsizetype>(m_tipo.testo_aperto.size(), 10));
    // The negative width pads on the right. The minimum of 10 is the length of "Confermata", so
    // with an open text no longer than that "Sospesa" gets three blanks, and a longer open text
    // widens them all.
    const auto stato = [larghezza](const QString &s) { return QStringLiteral("'%1'").arg(s, -larghezza); };
    // The stored letter becomes a readable text, compared without regard to case. A letter outside
    // the three known ones, or a missing one, falls to the last branch and shows as "Errato"
    // instead of dropping the quote.
    sql = QStringLiteral("SELECT %1.*, UPPER(%2.RAG_SOC) AS RAG_SOC, "
                         "CASE WHEN UPPER(%1.STATO)='%3' THEN %4 "
                         "WHEN UPPER(%1.STATO)='C' THEN %5 "
                         "WHEN UPPER(%1.STATO)='S' THEN %6 "
                         "ELSE %7 END AS STATOOFFERTA, ")
              .arg(t, k, m_tipo.stato_aperto, stato(m_tipo.testo_aperto), stato(QStringLiteral("Confermata")),
                   stato(QStringLiteral("Sospesa")), stato(QStringLiteral("Errato")));
    if (m_tipo.cliente)
        sql += QStringLiteral("UPPER(AG.NOMINATIVO) AS NOMINATIVO, ");
    // Outer joins keep a quote in the list even when its account, payment or agent no longer
    // exists; the joined texts are then null. The payment description is read from the work table
    // filled by formShow, found in the common area under the name without its extension.
    sql += QStringLiteral("CP.PAGAMENTO AS DESCCOND FROM %1 %1 "
                          "LEFT OUTER JOIN %2 %2 ON ((%1.MMCC=%2.MMCC) AND (%1.SSSS=%2.SSSS)) "
                          "LEFT OUTER JOIN %3 CP ON (%1.PAGAMENTO=CP.CODICE) ")
               .arg(t, k,
                    Percorso_tabella_sql(Sessione_corrente().Area_comune_2,
                                         m_tipo.pagamenti.section(QLatin1Char('.'), 0, 0)));
    if (m_tipo.cliente)
        sql += QStringLiteral("LEFT OUTER JOIN AGENTI AG ON (%1.CODAGE=AG.CODICE) ").arg(t);
    sql += c.Where();
    // STATOOFFERTA, RAG_SOC and NOMINATIVO are names given in the select list. Ordering by state
    // therefore follows the displayed text, so "Confermata" comes before "Errato" and "Sospesa",
    // and not the stored letter. Here %1 stands for the table and %2 for the taxable total.
    static const char *const ordini[] = {"%1.NUMERO,%1.DATA",
                                         "%1.DATA,%1.NUMERO",
                                         "%1.SIGLA,%1.NUMERO,%1.DATA",
                                         "STATOOFFERTA,%1.NUMERO,%1.DATA",
                                         "RAG_SOC,%1.NUMERO,%1.DATA",
                                         "%1.COMMESSA,%1.NUMERO,%1.DATA",
                                         "%1.%2 ASC",
                                         "%1.%2 DESC",
                                         "NOMINATIVO,%1.NUMERO,%1.DATA"};
    // No selection gives -1, which becomes 0, order by number. The limit of 7 for suppliers keeps
    // out the agent order, because their statement has no NOMINATIVO to sort by.
    const int o = std::clamp(CB_ORDINAMENTO->currentIndex(), 0, m_tipo.cliente ? 8 : 7);
    sql +=
        QStringLiteral(" ORDER BY ") +
        QString::fromLatin1(ordini[o]).replace(QLatin1String("%1"), t).replace(QLatin1String("%2"), m_tipo.imponibile);
    valori = p.Valori();
}

// Pairs each heading label of the print with its text. Code, account and agent appear only when
// they were given, while state and order are added in every case, so the printed page tells how
// its rows were chosen.
std::vector<std::pair<QString, QString>> Lista_preventivi::Etichette() const
{
    QString due;
    if (const QString s = ED_SIGLA->text().trimmed().toUpper(); !s.isEmpty())
        due += QStringLiteral("Sigla : ") + s + QStringLiteral("    ");
    if (Mmcc() > 0 && Ssss() > 0)
        due += (m_tipo.cliente ? QStringLiteral("Cliente : ") : QStringLiteral("Fornitore : ")) + LB_D_CLIENTE->text() +
               QStringLiteral("  ");
    if (m_tipo.cliente && Agente() != 0)
        due += QStringLiteral("Agente : ") + QString::number(Agente()) + QStringLiteral("/") + LB_D_COD_AGE->text() +
               QStringLiteral("   ");
    due += QStringLiteral("Stato : ") + CB_STATO->currentText() + QStringLiteral("   Tipo ordinamento : ") +
           CB_ORDINAMENTO->currentText();
    return {{QStringLiteral("LBS_INTE1"), m_documenti->Testo_intestazione()},
            {QStringLiteral("LBS_INTE2"), due},
            {QStringLiteral("LBS_DATAELAB"), ME_DATAELAB->dateText()}};
}

bool Lista_preventivi::Dettaglio_aperto() const
{
    return CB_TIPOLISTA->currentIndex() == 1;
}

void Lista_preventivi::Carica_griglia()
{
    std::vector<int> gruppi;
    // Grouping goes with the agent order only: those rows already arrive sorted by NOMINATIVO, so
    // each agent's quotes lie together. In the other orders gruppi stays empty and the list is
    // flat.
    if (m_tipo.cliente && CB_ORDINAMENTO->currentIndex() == 8)
        gruppi.push_back(Lista()->Colonna(QStringLiteral("NOMINATIVO")));
    Lista()->Carica(Righe_esecuzione(), gruppi);
}

std::vector<ui::RowsetModel::Row> Lista_preventivi::Righe_dettaglio(const ui::RowsetModel::Row &riga)
{
    // Both columns are defined in the constructor for either kind of list, so their positions are
    // used without a check; removing one of them there would break this lookup.
    const int cn = Lista()->Colonna(QStringLiteral("NUMERO")), cd = Lista()->Colonna(QStringLiteral("DATA"));
    // The table is refreshed before the search, so that the lines are read from its present
    // content and not from what was loaded earlier.
    m_righe->Refresh();
    return Righe_per_chiave(*m_righe,
                            Chiave_numero_data(riga.values[size_t(cn)].toInt(), riga.values[size_t(cd)].toDate()),
                            Campi_righe{.omaggio_costo = false});
}

QByteArray Lista_preventivi::Layout_fornitori()
{
    // The band holds two rows of fields, at 0 and 5, and the subreport at 10 with a height of 0.5.
    // All of it ends at 10.5, within the 11 of the band.
    QString b = QStringLiteral(" <band kind=\"detail\" height=\"11\">\n");
    // Each field starts one unit after the end of the one before: NUMERO is 13 wide from 0, so
    // DATA starts at 14, and with its 19 SIGLA starts at 34. The headings below repeat the same
    // positions and widths, so moving a field means moving its heading too.
    b += Campo("DB_NUMERO", 0, 0, 13, "NUMERO", "#0") + Campo("DB_DATA", 14, 0, 19, "DATA") +
         Campo("DB_SIGLA", 34, 0, 8, "SIGLA") + Campo("DB_STATO", 43, 0, 24, "STATOOFFERTA") +
         Campo("DB_MMCC", 68, 0, 9, "MMCC", "#0") + Campo("DB_SSSS", 78, 0, 9, "SSSS", "#0") +
         Campo("DB_RAG_SOC", 88, 0, 56, "RAG_SOC") + Campo("DB_PAGAMENTO", 145, 0, 8, "PAGAMENTO", "#0") +
         Campo("DB_DESCCOND", 154, 0, 40, "DESCCOND") + Campo("DB_TOTIMPO", 195, 0, 28, "TOTIMPO", "#,0.00") +
         Campo("DB_TOTIVA", 224, 0, 25, "TOTIVA", "#,0.00");
    // The order's format has three parts, for positive, negative and zero; the last is a blank, so
    // a quote without an order prints nothing instead of 0.
    b += Etichetta("LBS_SCONTOPAG", 14, 5, 18, "% sconto") + Campo("DB_SCONTOPAG", 33, 5, 10, "SCONTOPAG", "#0.##") +
         Etichetta("LBS_COMMESSA", 50, 5, 18, "Commessa") + Campo("DB_COMMESSA", 69, 5, 15, "COMMESSA", "#0;-#0; ") +
         Etichetta("LBS_ESENZIONE", 90, 5, 18, "Esenzione") + Campo("DB_ESENZIONE", 109, 5, 10, "ESENZIONE");
    // This name has to be the table of lines that m_tipo gives for suppliers, since the registered
    // pipeline is derived from that.
    b += Sottoreport(QStringLiteral("OFFFMOV")) + QStringLiteral(" </band>\n");
    // The fields drawn above have to be listed in PP_STAMPA too. In x, 195 and 224 are the
    // positions of TOTIMPO and TOTIVA in the detail, so each total prints under its column, and
    // the last value is 0 because there is no third total. The "Totale" heading is 54 wide, which
    // covers both columns and the gap between them: 28 + 1 + 25.
    return Lista_numero::Layout_lista_numero(
        {.titolo = QStringLiteral("LISTA PREVENTIVI FORNITORI"),
         .pipeline = QStringLiteral(
             R"( <pipeline name="PP_STAMPA" fields="NUMERO,DATA,SIGLA,STATOOFFERTA,MMCC,SSSS,RAG_SOC,PAGAMENTO,DESCCOND,SCONTOPAG,TOTIMPO,TOTIVA,COMMESSA,ESENZIONE"/>
 <pipeline name="PP_OFFFMOV" fields="ARTICOLO,DESC,UM,IVA,QTA,PREZZO,IMPORTO,SCONTO1,SCONTO2,SCONTOLIST"/>
 <pipeline name="PP_FORNITOR" fields="RAG_SOC"/>
 <pipeline name="PP_ARTICOLI" fields="DESC"/>
)"),
         .dettaglio = b,
         .totali = {QStringLiteral("TOTIMPO"), QStringLiteral("TOTIVA")},
         .x = {160, 195, 224, 0},
         .intestazione = Lista_numero::Intestazione_colonne({{"PREVENTIVO", 0, 0, 67},
                                                             {"Fornitore", 88, 0, 56},
                                                             {"Pagamento", 145, 0, 49},
                                                             {"Totale", 195, 0, 54},
                                                             {"numero", 0, 4, 13, true},
                                                             {"data", 14, 4, 19},
                                                             {"sigla", 34, 4, 8},
                                                             {"stato", 43, 4, 24},
                                                             {"mmcc", 68, 4, 9, true},
                                                             {"ssss", 78, 4, 9, true},
                                                             {"ragione sociale", 88, 4, 56},
                                                             {"cod.", 145, 4, 8, true},
                                                             {"descrizione", 154, 4, 40},
                                                             {"imponibile", 195, 4, 28, true},
                                                             {"IVA", 224, 4, 25, true}},
                                                            8.5),
         .altezza_intestazione = 10,
         .totale = QStringLiteral("Totale")});
}

// Follows the same scheme as the suppliers' layout, but the state is 20 wide instead of 24, which
// moves the columns after it four units to the left. That helps to fit a third total, and the row
// ends at 269.
QByteArray Lista_preventivi::Layout_clienti()
{
    QString b = QStringLiteral(" <band kind=\"detail\" height=\"11\">\n");
    b += Campo("DB_NUMERO", 0, 0, 13, "NUMERO", "#0") + Campo("DB_DATA", 14, 0, 19, "DATA") +
         Campo("DB_SIGLA", 34, 0, 8, "SIGLA") + Campo("DB_STATO", 43, 0, 20, "STATOOFFERTA") +
         Campo("DB_MMCC", 64, 0, 9, "MMCC", "#0") + Campo("DB_SSSS", 74, 0, 9, "SSSS", "#0") +
         Campo("DB_RAG_SOC", 84, 0, 56, "RAG_SOC") + Campo("DB_PAGAMENTO", 141, 0, 8, "PAGAMENTO", "#0") +
         Campo("DB_DESCCOND", 150, 0, 40, "DESCCOND") + Campo("DB_TIMP", 191, 0, 26, "TIMP", "#,0.00") +
         Campo("DB_TIVA", 218, 0, 24, "TIVA", "#,0.00") + Campo("DB_TGEN", 243, 0, 26, "TGEN", "#,0.00");
    // The second row carries the two discounts and the payment discount, which the suppliers'
    // layout reduces to the last one; there is no exemption here.
    b += Etichetta("LBS_SCONTI", 14, 5, 18, "% Sconti") + Campo("DB_SCONTO1", 33, 5, 10, "SCONTO1", "#0.##") +
         Campo("DB_SCONTO2", 44, 5, 10, "SCONTO2", "#0.##") + Etichetta("LBS_PAG", 56, 5, 8, "pag.") +
         Campo("DB_SCONTOPAG", 65, 5, 10, "SCONTOPAG", "#0.##") + Etichetta("LBS_COMMESSA", 80, 5, 18, "Commessa") +
         Campo("DB_COMMESSA", 99, 5, 15, "COMMESSA", "#0;-#0; ");
    b += Sottoreport(QStringLiteral("PREVEMOV")) + QStringLiteral(" </band>\n");
    // The three totals stand at 191, 218 and 243, the positions of TIMP, TIVA and TGEN in the
    // detail. Their common heading is 78 wide: 26 + 1 + 24 + 1 + 26. Changing one width means
    // adjusting the detail, the headings and x together.
    return Lista_numero::Layout_lista_numero(
        {.titolo = QStringLiteral("LISTA OFFERTE CLIENTI"),
         .pipeline = QStringLiteral(
             R"( <pipeline name="PP_STAMPA" fields="NUMERO,DATA,SIGLA,STATOOFFERTA,MMCC,SSSS,RAG_SOC,PAGAMENTO,DESCCOND,SCONTO1,SCONTO2,SCONTOPAG,TIMP,TIVA,TGEN,COMMESSA"/>
 <pipeline name="PP_PREVEMOV" fields="ARTICOLO,DESC,UM,IVA,QTA,PREZZO,IMPORTO,SCONTO1,SCONTO2,SCONTOLIST,PROVV"/>
 <pipeline name="PP_CLIENTI" fields="RAG_SOC"/>
 <pipeline name="PP_ARTICOLI" fields="DESC"/>
)"),
         .dettaglio = b,
         .totali = {QStringLiteral("TIMP"), QStringLiteral("TIVA"), QStringLiteral("TGEN")},
         .x = {160, 191, 218, 243},
         .intestazione = Lista_numero::Intestazione_colonne({{"OFFERTA", 0, 0, 63},
                                                             {"Cliente", 84, 0, 56},
                                                             {"Pagamento", 141, 0, 49},
                                                             {"Totali", 191, 0, 78},
                                                             {"numero", 0, 4, 13, true},
                                                             {"data", 14, 4, 19},
                                                             {"sigla", 34, 4, 8},
                                                             {"stato", 43, 4, 20},
                                                             {"mmcc", 64, 4, 9, true},
                                                             {"ssss", 74, 4, 9, true},
                                                             {"ragione sociale", 84, 4, 56},
                                                             {"cod.", 141, 4, 8, true},
                                                             {"descrizione", 150, 4, 40},
                                                             {"imponibile", 191, 4, 26, true},
                                                             {"iva", 218, 4, 24, true},
                                                             {"generale", 243, 4, 26, true}},
                                                            8.5),
         .altezza_intestazione = 10,
         .totale = QStringLiteral("Totale")});
}

} // namespace vorn
