/*
 * Lists campaigns chosen by number, start date, end date and customer, in a master grid with the
 * article lines of each campaign below it, and prints them. The constructor builds the fields,
 * both grids and the print's detail, and Azzera_variabili brings the fields back to their starting
 * values. Istruzione turns the fields into the statement for the master rows, and Etichette
 * describes the same choices in words for the printout. The lines are not part of that statement:
 * Righe_dettaglio reads them from CAMPADET by the campaign's key, which the print's detail builds
 * in the same way.
 */
#include "reports/per_numero/u_sscamnum.h"

#include "selezioni/lista_selezione.h"

#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/righe_documento.h"
#include "lib/magazzino/campagne.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"

#include <QComboBox>

namespace vorn {

TFM_SSCAMNUM *FM_SSCAMNUM = nullptr;

namespace {

// The quantity reaches the grid as finished text, with up to three decimals. That is why the
// constructor declares the QTA column as 'C' and has to align it right by hand.
QString quantitaCampagna(double q)
{
    return Formatta_picture(q, {.picture = QStringLiteral("@ZE 999.999.999,999"), .decimali = 3, .strip = true});
}

// "dal <da> al <a> -  ", "fino al <a> -  ", "dal <da> -  ", "".
QString periodo(const QString &parola, const QDate &da, const QDate &a)
{
    // Both ends are tested first, because each of the tests below looks at one date only and would
    // also accept a full range. The closing dash separates this text from whatever Etichette joins
    // after it.
    if (da.isValid() && a.isValid())
        return parola + QStringLiteral(" dal ") + Data_testo(da) + QStringLiteral(" al ") + Data_testo(a) +
               QStringLiteral(" -  ");
    if (a.isValid())
        return parola + QStringLiteral(" fino al ") + Data_testo(a) + QStringLiteral(" -  ");
    if (da.isValid())
        return parola + QStringLiteral(" dal ") + Data_testo(da) + QStringLiteral(" -  ");
    // No dates, no text: Etichette can join the two periods without checking which were given.
    return {};
}

// The range of a date field: upper end only takes empty dates too.
void condizioneDate(QString &sql, Parametri_sql &p, const QString &campo, const QDate &da, const QDate &a)
{
    // One placeholder at a time: the values go in the order of their "?".
    if (da.isValid() && a.isValid()) {
        // Two p.Data calls inside one chain of + could run in either order. With 1 March and 31
        // March swapped, the condition would read BETWEEN 31 March AND 1 March and match no row.
        const QString inizio = p.Data(da);
        const QString fine = p.Data(a);
        sql += QStringLiteral("AND (") + campo + QStringLiteral(" BETWEEN ") + inizio + QStringLiteral(" AND ") + fine +
               QStringLiteral(") ");
    } else if (a.isValid()) {
        const QString fine = p.Data(a);
        // A comparison with NULL is never true in SQL, so <= alone would drop the campaigns
        // without a date; the IS NULL test keeps them.
        sql += QStringLiteral("AND ((") + campo + QStringLiteral("<=") + fine + QStringLiteral(") OR (") + campo +
               QStringLiteral(" IS NULL)) ");
    } else if (da.isValid()) {
        const QString inizio = p.Data(da);
        // With a start alone, or with both ends, undated campaigns drop out, since no IS NULL test
        // is added.
        sql += QStringLiteral("AND (") + campo + QStringLiteral(">=") + inizio + QStringLiteral(") ");
    }
}

} // namespace

// The tables are created here, before the body, because the body hands out raw pointers to them:
// to the customer fields, to the print's detail and to the opening of the archives. They must not
// be replaced while the form is in use.
TFM_SSCAMNUM::TFM_SSCAMNUM(QWidget *owner)
    : Lista_griglie(owner,
                    {.nome = QStringLiteral("FM_SSCAMNUM"),
                     .titolo = QStringLiteral(" Campagne - Lista per Numero"),
                     .esegui = QStringLiteral(" F10 - Visualizza")},
                    {.modello = QStringLiteral("Campagne - Lista.RTM"),
                     .attesa = QStringLiteral(" Selezione Campagne in corso ..."),
                     .titolo_excel = QStringLiteral("Lista Campagne"),
                     .modello_mancante = QStringLiteral("ATTENZIONE !\n\nModello : Campagne - Lista.RTM\n\nIl modello "
                                                        "non è installato.\n\nImpossibile effettuare la lista.")},
                    {.genere = Genere::Pagine,
                     .pagina = QStringLiteral("Lista Campagne"),
                     .raggruppa = QStringLiteral("le Campagne")}),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_campagne(std::make_unique<Tabella>(QStringLiteral("CAMPAGNE"))),
      m_campadet(std::make_unique<Tabella>(QStringLiteral("CAMPADET"))),
      m_clienti(std::make_unique<Tabella>(QStringLiteral("CLIENTI"))),
      m_articoli(std::make_unique<Tabella>(QStringLiteral("ARTICOLI")))
{
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la Visualizzazione"));
    TB_PRINT->setText(QStringLiteral(" Esegue la stampa"));
    TB_EXCEL->setToolTip(QStringLiteral("Esporta i dati in Excel"));

    AE_NUMEROINI = Numero("AE_NUMEROINI", 6);
    Riga(QStringLiteral("Numero iniziale"), {AE_NUMEROINI});
    AE_NUMEROFIN = Numero("AE_NUMEROFIN", 6);
    Riga(QStringLiteral("Numero finale"), {AE_NUMEROFIN});
    ME_DATAIINI = Data("ME_DATAIINI");
    Riga(QStringLiteral("Data INIZIO iniziale"), {ME_DATAIINI});
    ME_DATAIFIN = Data("ME_DATAIFIN");
    Riga(QStringLiteral("Data INIZIO finale"), {ME_DATAIFIN});
    ME_DATAFINI = Data("ME_DATAFINI");
    Riga(QStringLiteral("Data FINE iniziale"), {ME_DATAFINI});
    ME_DATAFFIN = Data("ME_DATAFFIN");
    Riga(QStringLiteral("Data FINE finale"), {ME_DATAFFIN});
    Campi_cliente(m_clienti.get());
    CB_TIPOLISTA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOLISTA"));
    Tag_da(CB_TIPOLISTA);
    // Dettaglio_aperto tests for position 1, so "Dettagliata" has to stay second.
    CB_TIPOLISTA->addItems({QStringLiteral("Riepilogativa"), QStringLiteral("Dettagliata")});
    Riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA});
    CB_ORDINAMENTO = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_ORDINAMENTO"));
    // The positions are matched by the switch in Istruzione, and the chosen text is printed by
    // Etichette; a new item needs its own case there.
    CB_ORDINAMENTO->addItems({QStringLiteral("Numero"), QStringLiteral("Data inizio e Numero"),
                              QStringLiteral("Data fine e Numero"), QStringLiteral("Cliente, Data inizio ")});
    Riga(QStringLiteral("Tipo ordinamento"), {CB_ORDINAMENTO, Image4});

    const QString g = QStringLiteral("DBG_LIS");
    // The field names must be columns of the statement in Istruzione: RAG_SOC is made there, the
    // others come from CAMPAGNE.*. The band numbers 0 to 3 are positions in the band list given to
    // the grid below, the last one untitled.
    std::vector<ui::GridColumn> master{
        Colonna_lista(g, "NUMERO", QStringLiteral("numero"), 0, 'N', 60, QStringLiteral("@ZE 999999")),
        Colonna_lista(g, "DATAINI", QStringLiteral("data inizio"), 1, 'D', 80),
        Colonna_lista(g, "DATAFIN", QStringLiteral("data fine"), 1, 'D', 80),
        Colonna_lista(g, "MMCC", QStringLiteral("mc"), 2, 'N', 40, QStringLiteral("@ZE 9999")),
        Colonna_lista(g, "SSSS", QStringLiteral("ss"), 2, 'N', 40, QStringLiteral("@ZE 9999")),
        Colonna_lista(g, "RAG_SOC", QStringLiteral("ragione sociale"), 2, 'C', 260),
        Colonna_lista(g, "NOTE1", QStringLiteral("note"), 3, 'C', 200),
        Colonna_lista(g, "NOTE2", QStringLiteral("note"), 3, 'C', 200),
        Colonna_lista(g, "NOTE3", QStringLiteral("note"), 3, 'C', 200),
    };
    master[0].footerSummary = ui::Summary::Count;
    const QString d = QStringLiteral("DBG_ORD");
    // Righe_dettaglio fills its values by position, so the order article, description, quantity
    // must be the same in both places.
    std::vector<ui::GridColumn> righe{Colonna_lista(d, "ARTICOLO", QStringLiteral("articolo"), 0, 'C', 170),
                                      Colonna_lista(d, "DESC", QStringLiteral("descrizione"), 0, 'C', 400),
                                      Colonna_lista(d, "QTA", QStringLiteral("qtà"), 0, 'C', 110)};
    righe[2].alignment = Qt::AlignRight | Qt::AlignVCenter;
    Imposta_griglie(
        std::make_unique<Lista_selezione>(
            Pagina_griglie(), g, std::move(master),
            std::vector<ui::GridBand>{
                {QStringLiteral("CAMPAGNA")}, {QStringLiteral("PERIODO")}, {QStringLiteral("CLIENTE")}, {QString()}}),
        std::make_unique<Lista_selezione>(Pagina_griglie(), d, std::move(righe), std::vector<ui::GridBand>{}));
    // The key is made from each printed row's NUMERO, by the same Chiave_campagna that
    // Righe_dettaglio uses on the screen.
    Imposta_dettaglio_stampa({.tabella = m_campadet.get(),
                              .pipeline = QStringLiteral("PP_CAMPADET"),
                              .chiave = [](const SqlRowSet &r) { return Chiave_campagna(int(r.getInteger("NUMERO"))); },
                              .sottoreport = QStringLiteral("PSR_DETTAGLIO"),
                              .conti = m_clienti.get(),
                              .pipeline_conti = QStringLiteral("PP_CLIENTI"),
                              .articoli = m_articoli.get(),
                              .pipeline_articoli = QStringLiteral("PP_ARTICOLI"),
                              .trova_articolo = true});
    resize(1000, 640);
    Archivi_mostra({&Ditta(), m_articoli.get(), m_campadet.get(), m_campagne.get(), m_clienti.get()}, *m_catalogo);
}

TFM_SSCAMNUM::~TFM_SSCAMNUM() = default;

void TFM_SSCAMNUM::Azzera_variabili()
{
    {
        // The blockers cover only the inherited reset and end with the inner block, so the
        // setCurrentIndex(0) calls further down emit their signals as usual when they change the
        // index.
        const QSignalBlocker b1(CB_TIPOLISTA), b2(CB_ORDINAMENTO);
        Lista_griglie::Azzera_variabili();
    }
    // The reset can run while a table is closed, so both are tested before use. A scope left on
    // CAMPADET would hide the lines of other campaigns.
    if (m_campadet->IsOpen())
        m_campadet->ClearScope();
    if (m_campagne->IsOpen())
        Estremi(*m_campagne, 1, "NUMERO", AE_NUMEROINI, AE_NUMEROFIN, true);
    // An empty date is invalid, and condizioneDate adds no condition for a range with two invalid
    // ends.
    for (ui::DateEdit *e : {ME_DATAIINI, ME_DATAIFIN, ME_DATAFINI, ME_DATAFFIN})
        e->setDate({});
    CB_TIPOLISTA->setCurrentIndex(0);
    CB_ORDINAMENTO->setCurrentIndex(0);
    ME_DATAELAB->setDate(Oggi());
    ME_DATAELAB->setFocus();
}

void TFM_SSCAMNUM::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    Parametri_sql p;
    // The left join keeps campaigns whose customer is not found; they come with a null RAG_SOC.
    // The outer TRIM removes the blanks left by empty parts: "Alfa" with two blank additions
    // becomes "ALFA". The fixed NUMERO>0 guarantees a WHERE, so each later condition can simply
    // start with AND.
    sql = QStringLiteral("SELECT CAMPAGNE.*, "
                         "UPPER(TRIM(TRIM(CLIENTI.RAG_SOC)||' '||TRIM(CLIENTI.DE_AGG1)||' '||TRIM(CLIENTI.DE_AGG2))) "
                         "AS RAG_SOC "
                         "FROM CAMPAGNE CAMPAGNE "
                         "LEFT OUTER JOIN CLIENTI CLIENTI ON ((CAMPAGNE.MMCC=CLIENTI.MMCC) AND "
                         "(CAMPAGNE.SSSS=CLIENTI.SSSS)) "
                         "WHERE (CAMPAGNE.NUMERO>0) ");
    // Zero means an open end: 10 and 0 give NUMERO>=10, 0 and 50 give NUMERO<=50, and two zeros
    // add nothing.
    const int da = Stringa_in_intero(AE_NUMEROINI->text()), a = Stringa_in_intero(AE_NUMEROFIN->text());
    if (da == 0 && a >= 1)
        sql += QStringLiteral("AND (CAMPAGNE.NUMERO<=") + p.Intero(a) + QStringLiteral(") ");
    else if (da > 0 && a == 0)
        sql += QStringLiteral("AND (CAMPAGNE.NUMERO>=") + p.Intero(da) + QStringLiteral(") ");
    else if (da > 0 && a > 0) {
        // Separate statements again, so that the lower number is stored before the upper one.
        const QString inizio = p.Intero(da);
        const QString fine = p.Intero(a);
        sql += QStringLiteral("AND (CAMPAGNE.NUMERO BETWEEN ") + inizio + QStringLiteral(" AND ") + fine +
               QStringLiteral(") ");
    }
    condizioneDate(sql, p, QStringLiteral("CAMPAGNE.DATAINI"), ME_DATAIINI->date(), ME_DATAIFIN->date());
    condizioneDate(sql, p, QStringLiteral("CAMPAGNE.DATAFIN"), ME_DATAFINI->date(), ME_DATAFFIN->date());
    // The customer counts only when both parts of the code are given; Etichette makes the same
    // test, so the printed text and the selection agree.
    if (Mmcc() > 0 && Ssss() > 0) {
        const QString mmcc = p.Intero(Mmcc());
        const QString ssss = p.Intero(Ssss());
        sql += QStringLiteral(" AND (CAMPAGNE.MMCC=") + mmcc + QStringLiteral(") AND (CAMPAGNE.SSSS=") + ssss +
               QStringLiteral(") ");
    }
    switch (CB_ORDINAMENTO->currentIndex()) {
    case 1:
        sql += QStringLiteral("ORDER BY CAMPAGNE.DATAINI,CAMPAGNE.NUMERO ");
        break;
    case 2:
        sql += QStringLiteral("ORDER BY CAMPAGNE.DATAFIN,CAMPAGNE.NUMERO ");
        break;
    case 3:
        // RAG_SOC is here the joined, upper case name made in the SELECT, so capitals and small
        // letters do not affect the order.
        sql += QStringLiteral("ORDER BY RAG_SOC,CAMPAGNE.DATAINI ");
        break;
    // Covers the first item and also an empty choice, whose index is -1.
    default:
        sql += QStringLiteral("ORDER BY CAMPAGNE.NUMERO ");
        break;
    }
    // Taken at the end, when each condition has stored its values; they stand in the order of the
    // placeholders in sql.
    valori = p.Valori();
}

std::vector<std::pair<QString, QString>> TFM_SSCAMNUM::Etichette() const
{
    QString inte;
    if (Mmcc() > 0 && Ssss() > 0)
        inte = QStringLiteral("Cliente ( ") + LB_D_CLIENTE->text().trimmed() + QStringLiteral(" )  ");
    // Always present, while the customer's part before it appears only when the list is limited to
    // one.
    inte += QStringLiteral("Ordine per ") + CB_ORDINAMENTO->currentText() + QStringLiteral(" ");
    return {{QStringLiteral("LBS_INTETIPO"),
             periodo(QStringLiteral("Periodo INIZIO"), ME_DATAIINI->date(), ME_DATAIFIN->date()) +
                 periodo(QStringLiteral("Periodo FINE"), ME_DATAFINI->date(), ME_DATAFFIN->date())},
            {QStringLiteral("LBS_INTE"), inte}};
}

bool TFM_SSCAMNUM::Dettaglio_aperto() const
{
    return CB_TIPOLISTA->currentIndex() == 1;
}

std::vector<ui::RowsetModel::Row> TFM_SSCAMNUM::Righe_dettaglio(const ui::RowsetModel::Row &riga)
{
    // The number is found by column name. If the grid had no such column, 0 would be used, a
    // number the statement never lists.
    const int colonna = Lista()->Colonna(QStringLiteral("NUMERO"));
    const int numero = colonna >= 0 ? int(riga.values[size_t(colonna)].toDouble()) : 0;
    const QString chiave = Chiave_campagna(numero);
    Tabella &t = *m_campadet;
    t.Refresh();
    // The scope's keys refer to the active order, so the order is set first. The same key at both
    // ends limits the table to this campaign's lines; a campaign without lines gives an empty
    // result.
    t.SetOrder(1);
    t.SetScope(chiave, chiave);
    std::vector<ui::RowsetModel::Row> r;
    for (t.GoTop(); !t.Eof(); t.Skip()) {
        // The code as stored; its description by the article lookup, which
        // also knows the article's other codes (no choice is asked here).
        const QString codice = t.GetTrimString("ARTICOLO");
        QString desc;
        Articolo_cercato c{.testo = codice, .articoli = m_articoli.get(), .scegli_aggiuntivi = false};
        // The lookup's result is used as a record number, so only a positive one may reach Go. An
        // article that is not found leaves the description empty, but its line is still listed
        // with code and quantity.
        if (const int a = Trova_articolo(c); a > 0) {
            m_articoli->Go(uint32_t(a));
            desc = m_articoli->GetTrimString("DESC");
        }
        // The record number identifies the row; the values follow the column order set in the
        // constructor.
        r.push_back({t.RecNo(), {codice, desc, quantitaCampagna(t.GetDouble("QTA"))}});
    }
    // The table is shared with the print's detail, so it must not stay limited to this campaign.
    t.ClearScope();
    return r;
}

} // namespace vorn
