/*
 * Lists collected invoices between two dates with their commissions, as a flat list or grouped by
 * agent or customer, and prints the result. Esegui checks the dates, queries through
 * Seleziona_incassi_per_data and loads m_lista, from which TB_LISTAClick later feeds the report.
 * The index of CB_SELEZIONE links the parts: it is the list type of the query, it picks the
 * grouping column of the grid and it becomes the tag that drives the template's rules.
 * Azzera_variabili also settles the working year used by the query, so it has to run before the
 * first Esegui, as formShow ensures.
 */
#include "finance/u_ssfatinc.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/senza_zeri.h"
#include "lib/incassi/incassi_per_data.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/stampa/modelli_report.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "selezioni/lista_selezione.h"

#include <QComboBox>
#include <QLocale>
#include <QVBoxLayout>

namespace vorn {

TFM_SSFATINC *FM_SSFATINC = nullptr;

namespace {

const QString kModello_incassi_data = QStringLiteral("Documenti - Incasso Fatture.RTM");

// The shipped template, for an installation that lacks it: the group by the
// report's tag (1 agent, 2 customer), its sums and commission ratio.
QByteArray layoutIncassiData()
{
    // REPORT.TAG comes from TB_LISTAClick. At 0 the visible rules suppress the group header and
    // footer, leaving a flat list; at 1 or 2 the last column shows the party that is not the
    // group. Average percentages are worked out from the totals: commissions of 10 on 100 and 18
    // on 900 give 28 * 100 / 1000 = 2.8, where averaging 10% and 2% would give 6. The IIF returns
    // 0 when either total is 0, which also avoids dividing by zero.
    return QByteArrayLiteral(R"XML(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Documenti - Incasso Fatture" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="10" top="10" right="10" bottom="10"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="DATAINCEC,NUMERO,DATA,DIFDATE,TGEN,TMERA,TPROV,PROMEDIA,RAG_SOC,NOMINATIVO"/>
 <group name="GR_1" breakOn='IIF(REPORT.TAG = 2, PP_STAMPA.RAG_SOC, PP_STAMPA.NOMINATIVO)'/>
 <band kind="pageHeader" height="44">
  <field name="DB_DI_RAGIONE" x="0" y="0" w="150" h="6" size="11" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_DI_INDIRIZ" x="0" y="6" w="150" h="4.5" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_DI_CAPCITT" x="0" y="10.5" w="150" h="4.5" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <label name="LBS_PIVA" x="0" y="15" w="150" h="4.5" textRule='"P.IVA " + PP_DITTA.DI_PARTITA'>
   <text>P.IVA</text>
  </label>
  <label name="LBS_DATAELAB" x="217" y="0" w="60" h="5" align="right">
   <text></text>
  </label>
  <sysvar name="SV_PAGINA" x="217" y="5" w="60" h="5" align="right">
   <text>pageofpages</text>
  </sysvar>
  <label name="LBS_TITOLO" x="0" y="20" w="277" h="7" size="12" bold="1" align="center">
   <text>LISTA INCASSO FATTURE</text>
  </label>
  <label name="LBS_PERIODO" x="0" y="27" w="277" h="4.5" align="center">
   <text></text>
  </label>
  <label name="LBS_BANDA_1" x="0" y="32" w="34" h="4.5" bold="1" align="center"><text>DOCUMENTO</text></label>
  <label name="LBS_BANDA_2" x="36" y="32" w="31" h="4.5" bold="1" align="center"><text>INCASSO</text></label>
  <label name="LBS_BANDA_3" x="69" y="32" w="99" h="4.5" bold="1" align="center"><text>TOTALI</text></label>
  <label name="LBS_COL_1" x="0" y="37" w="14" h="5" bold="1" align="right"><text>numero</text></label>
  <label name="LBS_COL_2" x="16" y="37" w="18" h="5" bold="1"><text>data</text></label>
  <label name="LBS_COL_3" x="36" y="37" w="18" h="5" bold="1"><text>data</text></label>
  <label name="LBS_COL_4" x="55" y="37" w="12" h="5" bold="1" align="right"><text>a giorni</text></label>
  <label name="LBS_COL_5" x="69" y="37" w="26" h="5" bold="1" align="right"><text>documento</text></label>
  <label name="LBS_COL_6" x="96" y="37" w="26" h="5" bold="1" align="right"><text>merce agente</text></label>
  <label name="LBS_COL_7" x="123" y="37" w="26" h="5" bold="1" align="right"><text>provvigione</text></label>
  <label name="LBS_COL_8" x="150" y="37" w="18" h="5" bold="1" align="right"><text>% prov.media</text></label>
  <label name="LBS_COL_9" x="171" y="37" w="106" h="5" bold="1" textRule='IIF(REPORT.TAG = 2, "AGENTE", IIF(REPORT.TAG = 1, "CLIENTE", "Altri riferimenti"))'><text>Altri riferimenti</text></label>
  <line name="LN_TESTA" x="0" y="42.5" w="277" h="0.3"/>
 </band>
 <band kind="groupHeader" height="6" group="GR_1" visibleRule="REPORT.TAG > 0">
  <label name="LBS_GRUPPO" x="0" y="0.5" w="200" h="5" bold="1" textRule='IIF(REPORT.TAG = 2, "Cliente : " + PP_STAMPA.RAG_SOC, "Agente : " + PP_STAMPA.NOMINATIVO)'><text></text></label>
 </band>
 <band kind="detail" height="5">
  <field name="DB_NUMERO" x="0" y="0.3" w="14" h="4.5" align="right" pipeline="PP_STAMPA" field="NUMERO" format="@ZE 999999"/>
  <field name="DB_DATA" x="16" y="0.3" w="18" h="4.5" pipeline="PP_STAMPA" field="DATA"/>
  <field name="DB_DATAINCEC" x="36" y="0.3" w="18" h="4.5" pipeline="PP_STAMPA" field="DATAINCEC"/>
  <field name="DB_DIFDATE" x="55" y="0.3" w="12" h="4.5" align="right" pipeline="PP_STAMPA" field="DIFDATE" format="@Z 9999"/>
  <field name="DB_TGEN" x="69" y="0.3" w="26" h="4.5" align="right" pipeline="PP_STAMPA" field="TGEN" format="#,0.00;-#,0.00; "/>
  <field name="DB_TMERA" x="96" y="0.3" w="26" h="4.5" align="right" pipeline="PP_STAMPA" field="TMERA" format="#,0.00;-#,0.00; "/>
  <field name="DB_TPROV" x="123" y="0.3" w="26" h="4.5" align="right" pipeline="PP_STAMPA" field="TPROV" format="#,0.00;-#,0.00; "/>
  <field name="DB_PROMEDIA" x="150" y="0.3" w="18" h="4.5" align="right" pipeline="PP_STAMPA" field="PROMEDIA" format="#0.##;-#0.##; "/>
  <field name="DB_ALTRO" x="171" y="0.3" w="106" h="4.5" expression='IIF(REPORT.TAG = 2, PP_STAMPA.NOMINATIVO, PP_STAMPA.RAG_SOC)'/>
 </band>
 <band kind="groupFooter" height="8" group="GR_1" visibleRule="REPORT.TAG > 0">
  <line name="LN_GRUPPO" x="55" y="0.3" w="113" h="0.3"/>
  <label name="LBS_TOTGRUPPO" x="0" y="1.5" w="50" h="5" bold="1" textRule='IIF(REPORT.TAG = 2, "Totale Cliente", IIF(REPORT.TAG = 1, "Totale Agente", "Totale"))'><text>Totale</text></label>
  <calc name="CG_DIFDATE" x="55" y="1.5" w="12" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="DIFDATE" format="#0" calc="avg" reset="GR_1"/>
  <calc name="CG_TGEN" x="69" y="1.5" w="26" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="TGEN" format="#,0.00;-#,0.00; " calc="sum" reset="GR_1"/>
  <calc name="CG_TMERA" x="96" y="1.5" w="26" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="TMERA" format="#,0.00;-#,0.00; " calc="sum" reset="GR_1"/>
  <calc name="CG_TPROV" x="123" y="1.5" w="26" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="TPROV" format="#,0.00;-#,0.00; " calc="sum" reset="GR_1"/>
  <field name="DB_GRMEDIA" x="150" y="1.5" w="18" h="5" bold="1" align="right" format="#0.##" expression='IIF(CG_TMERA.VALUE = 0 .OR. CG_TPROV.VALUE = 0, 0, ROUND(CG_TPROV.VALUE * 100 / CG_TMERA.VALUE, 2))'/>
 </band>
 <band kind="summary" height="14">
  <line name="LN_TOTALE" x="0" y="0.5" w="277" h="0.3"/>
  <label name="LBS_TOTALE" x="0" y="2" w="50" h="5" bold="1"><text>Totale generale</text></label>
  <calc name="CL_DIFDATE" x="55" y="2" w="12" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="DIFDATE" format="#0" calc="avg"/>
  <calc name="CL_TGEN" x="69" y="2" w="26" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="TGEN" format="#,0.00;-#,0.00; " calc="sum"/>
  <calc name="CL_TMERA" x="96" y="2" w="26" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="TMERA" format="#,0.00;-#,0.00; " calc="sum"/>
  <calc name="CL_TPROV" x="123" y="2" w="26" h="5" bold="1" align="right" pipeline="PP_STAMPA" field="TPROV" format="#,0.00;-#,0.00; " calc="sum"/>
  <field name="DB_MEDIA" x="150" y="2" w="18" h="5" bold="1" align="right" format="#0.##" expression='IIF(CL_TMERA.VALUE = 0 .OR. CL_TPROV.VALUE = 0, 0, ROUND(CL_TPROV.VALUE * 100 / CL_TMERA.VALUE, 2))'/>
  <calc name="CL_CONTA" x="0" y="7.5" w="14" h="5" align="right" pipeline="PP_STAMPA" field="NUMERO" format="#0" calc="count"/>
  <label name="LBS_CONTA" x="16" y="7.5" w="30" h="5"><text>( documenti )</text></label>
  <label name="LBS_MEDIA" x="55" y="7.5" w="20" h="5"><text>( media )</text></label>
 </band>
</report>)XML");
}

} // namespace

// Text of a percentage for the grid cells and footers, with an Italian decimal comma and an empty
// string for zero.
QString Testo_percentuale(double x)
{
    // The test is on the rounded value, so 0.004 gives an empty text and not "0%".
    if (Arrotonda(2, x) == 0)
        return QString();
    QString t = QLocale(QLocale::Italian).toString(Arrotonda(2, x), 'f', 2);
    // The Italian locale puts a dot between thousands: 1234.5 comes out as "1.234,50" and goes on
    // as "1234,50".
    t.remove(QLocale(QLocale::Italian).groupSeparator());
    return Senza_zeri_decimali(t) + u'%';
}

// State private to the form: the tables it opens in formShow and the year that Esegui passes to
// the selection.
struct TFM_SSFATINC::Impl
{
    Tabella clienti{QStringLiteral("CLIENTI")}, agenti{QStringLiteral("AGENTI")};
    Tabella areedit{QStringLiteral("AREEDIT")}, catalogo{QStringLiteral("TABM2")};
    // Set by Azzera_variabili; 0 is just the value before the first reset.
    int anno = 0;
};

// Builds the criteria page, the commands and the result grid. The tables in d exist by the time
// the body runs, since the customer and agent fields are given pointers to them.
TFM_SSFATINC::TFM_SSFATINC(QWidget *owner)
    : Lista_incassi(owner,
                    {.nome = QStringLiteral("FM_SSFATINC"),
                     .titolo = QStringLiteral(" Documenti - Incassi"),
                     .esegui = QStringLiteral(" F10 - Conferma")},
                    {.modello = kModello_incassi_data,
                     .interno = &layoutIncassiData,
                     .excel = QStringLiteral("Documenti - Incassi")}),
      d(std::make_unique<Impl>())
{
    Date_incasso(QStringLiteral("Da data incasso"), QStringLiteral("A data incasso"));
    Campi_cliente(&d->clienti);
    Campi_agente(&d->agenti);
    CB_SELEZIONE = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_SELEZIONE"));
    // The order of the entries matters, because the index is used as a number elsewhere: 0 by
    // date, 1 by agent, 2 by customer. A new entry has to go at the end, with its own case in
    // Esegui and in the template.
    CB_SELEZIONE->addItems({QStringLiteral("Data incasso"), QStringLiteral("Agente + Data incasso"),
                            QStringLiteral("Cliente + Data incasso")});
    Riga(QStringLiteral("Tipo lista per"), {CB_SELEZIONE});
    Pulsante_modello_incassi();

    Comandi_incassi(QStringLiteral(" Esegue la stampa"));

    QVBoxLayout *pagina = Pagina_incassi();
    const QString g = QStringLiteral("DBG_FAT");
    const QString importo = QStringLiteral("@ZE 999.999.999.999,99");
    std::vector<ui::GridColumn> c;
    // The columns are added in the order of the values that Esegui puts in each row, and their
    // names are the fields read by the template.
    c.push_back(Colonna_lista(g, "DATAINCEC", QStringLiteral("Data Incasso"), 0, 'D', 80));
    c.push_back(Colonna_lista(g, "NUMERO", QStringLiteral("Numero"), 0, 'N', 60, QStringLiteral("@ZE 999999")));
    c.push_back(Colonna_lista(g, "DATA", QStringLiteral("Data"), 0, 'D', 80));
    c.push_back(Colonna_lista(g, "DIFDATE", QStringLiteral("Incassata a GG"), 0, 'N', 70, QStringLiteral("@Z 9999")));
    // Days are averaged in the groups and in the footer, as a sum of days would mean nothing.
    c.back().footerSummary = c.back().groupSummary = ui::Summary::Average;
    // Shown as whole days: an average of 30.6 reads "med=31".
    c.back().summaryText = [](double x) { return QStringLiteral("med=") + QString::number(qRound64(x)); };
    for (const auto &[campo, titolo] :
         {std::pair{"TGEN", "documento"}, std::pair{"TMERA", "merce agente"}, std::pair{"TPROV", "provvigione"}}) {
        c.push_back(Colonna_lista(g, campo, QString::fromLatin1(titolo), 1, 'N', 110, importo));
        Piede_somma(c.back());
    }
    // Taken right after the loop, while the last two columns are TMERA and TPROV. With seven
    // columns so far they are 5 and 6; once PROMEDIA is added, the same subtraction would point
    // one column too far.
    const int tmera = int(c.size()) - 2, tprov = int(c.size()) - 1;
    c.push_back(Colonna_lista(g, "PROMEDIA", QStringLiteral("prov. media"), 1, 'N', 70));
    // Changes the displayed text alone; the cell keeps its number.
    c.back().getText = [](const QVariant &v) { return Testo_percentuale(v.toDouble()); };
    // Computed means that the figure comes from summaryFromSums below and not from adding or
    // averaging the percentages of the rows.
    c.back().footerSummary = c.back().groupSummary = ui::Summary::Computed;
    // somma returns the total of a column by index, for the group or the whole list. The two
    // indexes are captured by value because the function is called long after the constructor has
    // ended. A zero ratio becomes a null QVariant, so there is no figure to show.
    c.back().summaryFromSums = [tmera, tprov](const std::function<double(int)> &somma) -> QVariant {
        const double p = Provvigione_media_somme(somma(tprov), somma(tmera));
        return p == 0 ? QVariant() : QVariant(p);
    };
    c.back().summaryText = [](double x) { return Testo_percentuale(x); };
    c.back().footerColor = Colore_piede_rapporto();
    c.back().footerBold = true;
    c.push_back(Colonna_lista(g, "RAG_SOC", QStringLiteral("Cliente"), 2, 'C', 240));
    c.push_back(Colonna_lista(g, "NOMINATIVO", QStringLiteral("Agente"), 2, 'C', 200));
    // Done once the list of columns is complete, so that the group rows look the same across the
    // whole width, and before c is moved into Lista_selezione.
    for (ui::GridColumn &x : c) {
        x.groupColor = Colore_piede_rapporto();
        x.groupBold = true;
    }
    // The bands are matched by position with the number given to Colonna_lista: 0 for the document
    // data, 1 for the totals, 2 for the names.
    Imposta_lista(std::make_unique<Lista_selezione>(dxTS_LISTA, g, std::move(c),
                                                    std::vector<ui::GridBand>{{QStringLiteral(" LISTA INCASSI")},
                                                                              {QStringLiteral("TOTALI")},
                                                                              {QStringLiteral("Altre info")}}),
                  pagina);
    // Empties the list, then closes the tables that are open; some may not be if formShow failed.
    onClose([this] {
        m_lista->Svuota();
        for (Tabella *t : {&d->clienti, &d->agenti, m_ditta.get(), &d->areedit, &d->catalogo})
            if (t->IsOpen())
                t->Close();
    });
}

TFM_SSFATINC::~TFM_SSFATINC()
{
    // Called while d is still there: members are destroyed after this body, and the close handler
    // reaches the tables through d.
    finishClose();
}

// A failed opening returns false before the template is loaded or the fields are reset. The reset
// comes after the opening because it reads the working year from the company table.
bool TFM_SSFATINC::formShow()
{
    if (!Apri_archivi(false, {&d->agenti, &d->areedit, &d->clienti, m_ditta.get()}, {}, d->catalogo, true))
        return false;
    Carica_modello();
    Azzera_variabili();
    return true;
}

// Clears the list and the criteria and works out the year again, so a change in the company record
// is picked up at the next reset.
void TFM_SSFATINC::Azzera_variabili()
{
    m_lista->Svuota();
    Form_selezione::Azzera_variabili();
    m_ditta->GoTop();
    d->anno = m_ditta->IsOpen() && !m_ditta->Eof() ? m_ditta->GetInteger("DI_ANNOLAV") : 0;
    // Covers a company table with no record as well as a year that is zero or negative; in these
    // cases the year of the session is used.
    if (d->anno <= 0)
        d->anno = Sessione_corrente().Anno_lavoro;
}

// Validates the dates, runs the selection and shows the rows. Problems that can be solved by
// changing the criteria leave the fields as they are, while an error or an empty result resets the
// form.
void TFM_SSFATINC::Esegui()
{
    // Year, month and day in this order make the text sort by date: 5 March 2024 is "20240305". A
    // missing date becomes eight blanks, which sort before digits, so a last date alone is
    // accepted, and so are two missing dates, being equal.
    const QString da = ME_DATAINI->isEmptyDate() ? QString() : Data_in_aaaammgg(ME_DATAINI->dateText());
    const QString a = ME_DATAFIN->isEmptyDate() ? QString() : Data_in_aaaammgg(ME_DATAFIN->dateText());
    // Compared as text: a first date with no last one is refused.
    if (da.leftJustified(8, u' ') > a.leftJustified(8, u' ')) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione date errata."));
        // The fields are not reset, so the user can correct the dates just typed.
        ME_DATAINI->setFocus();
        return;
    }
    Criteri_incassi_data c;
    c.dal = ME_DATAINI->date();
    c.al = ME_DATAFIN->date();
    c.agente = Agente() > 0 ? Agente() : 0;
    // Both customer codes are needed; if one is missing, neither is passed on.
    if (Mmcc() > 0 && Ssss() > 0) {
        c.mmcc = Mmcc();
        c.ssss = Ssss();
    }
    // The combo index goes through unchanged and is used again below to choose the grouping.
    c.tipo_lista = CB_SELEZIONE->currentIndex();
    std::vector<Riga_incasso_data> righe;
    const Esito_incassi_data e = Seleziona_incassi_per_data(c, d->anno, righe, Barra());
    // Unlike the error below, this outcome keeps the criteria and puts the user back on the first
    // date, ready for another try.
    if (e.stato == Esito_incassi_data::Archivio_mancante) {
        Mostra_messaggio(e.messaggio);
        ME_DATAINI->setFocus();
        return;
    }
    if (e.stato == Esito_incassi_data::Errore) {
        Mostra_messaggio(e.messaggio);
        Azzera_variabili();
        return;
    }
    // Checked after the outcome, so "no documents" is reported just for a selection that did not
    // fail.
    if (righe.empty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Documenti inesistenti con le selezioni impostate."));
        Azzera_variabili();
        return;
    }
    std::vector<ui::RowsetModel::Row> r;
    r.reserve(righe.size());
    // Same order as the columns built in the constructor, from DATAINCEC to NOMINATIVO. Either
    // date may be invalid and is then stored as a null QVariant.
    for (const Riga_incasso_data &x : righe)
        r.push_back({0,
                     {x.data_incasso.isValid() ? QVariant(x.data_incasso) : QVariant(), x.numero,
                      x.data.isValid() ? QVariant(x.data) : QVariant(), x.giorni, x.tgen, x.tmera, x.tprov, x.media,
                      x.rag_soc, x.nominativo}});
    // Stays empty for type 0, which loads the rows as one flat list. Columns are looked up by
    // name, so the grouping still holds if their positions change.
    std::vector<int> gruppi;
    if (c.tipo_lista == 1)
        gruppi = {m_lista->Colonna(QStringLiteral("NOMINATIVO"))};
    else if (c.tipo_lista == 2)
        gruppi = {m_lista->Colonna(QStringLiteral("RAG_SOC"))};
    Mostra_risultato(dxTS_LISTA);
    m_lista->Carica(std::move(r), gruppi);
    m_lista->griglia->setFocus();
}

// Prints the list held by the grid without running the selection again. With no result on display
// it returns false and does nothing.
bool TFM_SSFATINC::TB_LISTAClick()
{
    if (!Risultato())
        return false;
    report::Report &r = *m_stampa;
    // Set before Stampa_lista, because the template's grouping, headings and visible rules read it
    // as REPORT.TAG.
    r.layout().tag = CB_SELEZIONE->currentIndex();
    auto righe = m_lista->Pipeline(QStringLiteral("PP_STAMPA"));
    const bool ok =
        Stampa_lista(r, *righe, *m_ditta,
                     {{QStringLiteral("LBS_DATAELAB"), ME_DATAELAB->dateText()},
                      {QStringLiteral("LBS_PERIODO"), Testo_periodo(ME_DATAINI->date(), ME_DATAFIN->date())}},
                     true);
    // Runs whether or not the print succeeded; the outcome is already in ok.
    Ripristino_griglia(m_lista->griglia);
    return ok;
}

} // namespace vorn
