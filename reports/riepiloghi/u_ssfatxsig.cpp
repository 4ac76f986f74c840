/*
 * Builds a turnover statement per document sign in two stages: one grouped query over FATTURE and
 * CAUSAMAG gives a row per sign, and those rows are then turned into shares and daily averages in
 * the work table _FATXSIG. formShow has to create and open that table first; Istruzione supplies
 * the SQL, and Interroga runs it, computes the totals and fills the table. Interroga also sets
 * m_giorni, which the averages, Etichette and the report tag all read, so a run must come before
 * the print. Layout_interno writes the report XML and relies on the same field names that formShow
 * creates and Interroga fills.
 */
#include "reports/riepiloghi/u_ssfatxsig.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"

#include <QLabel>

#include <algorithm>

namespace vorn {

TFM_SSFATXSIG *FM_SSFATXSIG = nullptr;

// Walks the period one day at a time and looks at the weekday alone, so public holidays count as
// worked. From Friday 1 March 2024 to Monday 4 March 2024 it counts Friday, Saturday and Monday:
// 3.
int Giorni_lavorati(const QDate &da, const QDate &a)
{
    // A missing end or a reversed period gives 1 and not 0, because Interroga divides by the
    // result.
    if (!da.isValid() || !a.isValid() || a < da)
        return 1;
    int n = 0;
    for (QDate d = da; d <= a; d = d.addDays(1))
        if (d.dayOfWeek() != Qt::Sunday)
            ++n;
    // A period made of a single Sunday counts 0 in the loop and is raised to 1 here, which keeps
    // the daily averages defined.
    return std::max(1, n);
}

// The sign of the part is kept: 50 of 200 gives 25, -50 of 200 gives -25.
double Quota_sul_totale(double parte, double totale)
{
    if (parte == 0 || totale == 0)
        return 0;
    // The limit matters when amounts of opposite sign nearly cancel out in the total: a part of
    // 500 on a total of 10 would be 5000 per cent and is held to 999.99.
    return std::clamp(parte / totale * 100, -999.99, 999.99);
}

// The designated initialisers must stay in the declaration order of the option structs. The tables
// are just named here and are opened by formShow, so nothing in the constructor may read them.
// Layout_interno is passed as a plain function address, which is why it is static and cannot use
// the form's state.
TFM_SSFATXSIG::TFM_SSFATXSIG(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSFATXSIG"),
                    .titolo = QStringLiteral(" Documenti - Rendiconto per sigla"),
                    .esegui = QStringLiteral(" F10 - Conferma"),
                    .pannelli = false},
                   {.modello = QStringLiteral("Documenti - Rendiconto per sigla.RTM"),
                    .personale = false,
                    .griglia = false,
                    .attesa = QStringLiteral(" Selezione Documenti in corso ..."),
                    .vuoto = QStringLiteral("ATTENZIONE ! Documenti inesistenti con le selezioni impostate."),
                    .errore_esclusivo = true,
                    .margini = true,
                    .interno = &TFM_SSFATXSIG::Layout_interno}),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_causamag(std::make_unique<Tabella>(QStringLiteral("CAUSAMAG"))),
      m_fatture(std::make_unique<Tabella>(QStringLiteral("FATTURE"))),
      m_lavoro(std::make_unique<Tabella>(QStringLiteral("_FATXSIG")))
{
    ME_DATAINI = Data("ME_DATAINI");
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga(QStringLiteral("Data iniziale"), {ME_DATAINI});
    Riga(QStringLiteral("Data finale"), {ME_DATAFIN});
    // The 3 equals the width of SIGLA in the work table created by formShow; the two should change
    // together.
    ED_SIGLA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_SIGLA"), 3);
    Riga(QStringLiteral("Sigla"), {ED_SIGLA, Image4});
    resize(460, 220);
}

TFM_SSFATXSIG::~TFM_SSFATXSIG()
{
    // The global is reset just when it still points to this form, so destroying an older instance
    // leaves the pointer to a newer one intact.
    if (FM_SSFATXSIG == this)
        FM_SSFATXSIG = nullptr;
}

bool TFM_SSFATXSIG::formShow()
{
    // The four lists run in parallel by position: the fourth entry of each makes IMPFAT1 a numeric
    // field of width 15 with 2 decimals. A new field needs an entry in all four, a Replace call in
    // Interroga and its name in the PP_STAMPA list of the layout. The conditions run left to right
    // and stop at the first failure, so the work table is created before it is opened.
    if (!Crea_tabella_lavoro(*m_lavoro, {.cartella = Sessione_corrente().Area_comune_2,
                                         .file = QStringLiteral("_FATXSIG.DBF"),
                                         .nomi = {"SIGLA", "GIORNI", "NUMFAT1", "IMPFAT1", "PERFAT1", "NUMFAT2",
                                                  "IMPFAT2", "PERFAT2", "IMPFAT", "PERFAT", "IMPFATG", "NUMFATG"},
                                         .tipi = {'C', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N', 'N'},
                                         .larghezze = {3, 6, 6, 15, 6, 6, 15, 6, 15, 6, 15, 15},
                                         .decimali = {0, 0, 0, 2, 2, 0, 2, 2, 2, 2, 2, 1}}) ||
        !Apri_archivi(false, {m_causamag.get(), &Ditta(), m_fatture.get()}, {}, *m_catalogo, true) ||
        !Apri_tabella(*m_lavoro, true))
        return false;
    // Comes after the archives are open, because the reset reads the first and last dates of
    // FATTURE.
    Azzera_variabili();
    return true;
}

void TFM_SSFATXSIG::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    if (m_lavoro->IsOpen())
        m_lavoro->Zap();
    // The period of the invoices on file.
    Tabella &f = *m_fatture;
    f.Refresh();
    // The period is read from the first and the last record of order 3, so this works as long as
    // that order runs by DATA.
    f.SetOrder(3);
    f.GoTop();
    // Eof straight after GoTop means there are no invoices; the field then gets a null date, which
    // Interroga treats as an open end.
    ME_DATAINI->setDate(f.Eof() ? QDate() : f.GetDate("DATA"));
    f.GoBottom();
    ME_DATAFIN->setDate(f.Eof() ? QDate() : f.GetDate("DATA"));
    ME_DATAELAB->setDate(Oggi());
    ME_DATAELAB->setFocus();
}

bool TFM_SSFATXSIG::Controlli()
{
    // The dates are the one thing checked here. A sign that does not exist is let through and
    // simply finds no rows.
    return Date_in_ordine(ME_DATAINI, ME_DATAFIN);
}

void TFM_SSFATXSIG::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    // A credit note (kind N or Z) adds neither amount nor count.
    auto classe = [](const char *n, const char *valore) {
        // %1 is the class digit and %2 what is summed: F.TNET for an amount, the constant 1 for a
        // count. classe("1", "1") thus counts the documents whose causal has FATTURATO1 = 'S'. An
        // invoice without a matching causal has a null flag from the outer join and adds 0, yet
        // its sign still gets a row.
        return QStringLiteral("SUM(IIF(C.FATTURATO%1='S',IIF(UPPER(C.TIPO) IN ('N','Z'),0,%2),0))")
            .arg(QString::fromLatin1(n), QString::fromLatin1(valore));
    };
    // PRIMA and ULTIMA are the date limits of each sign, not of the whole run; Interroga takes the
    // earliest and the latest over all rows. The column aliases are the names it reads back.
    sql = QStringLiteral("SELECT UPPER(F.SIGLA) AS SIGLA,") + classe("1", "F.TNET") + QStringLiteral(" AS IMPFAT1,") +
          classe("2", "F.TNET") + QStringLiteral(" AS IMPFAT2,") + classe("1", "1") + QStringLiteral(" AS NUMFAT1,") +
          classe("2", "1") +
          QStringLiteral(" AS NUMFAT2,MIN(F.DATA) AS PRIMA,MAX(F.DATA) AS ULTIMA FROM FATTURE F LEFT OUTER JOIN "
                         "CAUSAMAG C ON (F.CODCAUSA=C.CODICE) ");
    Parametri_sql p;
    Condizioni_sql c(p);
    c.Intervallo_date(QStringLiteral("F.DATA"), ME_DATAINI->date(), ME_DATAFIN->date());
    c.Uguale_testo(QStringLiteral("F.SIGLA"), ED_SIGLA->text().trimmed(), true);
    // Grouped by the column, not by the field of that name: "abc" and "ABC" are one sign.
    sql += c.Where() + QStringLiteral(" GROUP BY 1 ORDER BY 1");
    // Read after the last condition, since p gathers the values while the conditions are being
    // added.
    valori = p.Valori();
}

// Goes through the same rows three times: for the date limits, for the totals, and to write the
// work table. The passes cannot be merged, as a share needs the final total and an average needs
// the final day count.
bool TFM_SSFATXSIG::Interroga()
{
    if (!Lista_stampa::Interroga())
        return false;
    SqlRowSet &r = Righe_esecuzione();
    // Worked days: the period typed, its open ends closed on the first and
    // last document found.
    QDate da = ME_DATAINI->date(), a = ME_DATAFIN->date();
    QDate prima, ultima;
    // Null dates are passed over, so a sign whose documents carry no date does not disturb the
    // limits.
    for (bool ok = r.first(); ok; ok = r.next()) {
        const QDate p = r.getDate("PRIMA"), u = r.getDate("ULTIMA");
        if (p.isValid() && (!prima.isValid() || p < prima))
            prima = p;
        if (u.isValid() && (!ultima.isValid() || u > ultima))
            ultima = u;
    }
    // Each end is settled on its own. With 1 March 2024 typed, the end left open and the last
    // invoice on 4 March, the count is 3 days. With no rows and both ends open the dates stay
    // invalid and the result is 1.
    m_giorni = Giorni_lavorati(da.isValid() ? da : prima, a.isValid() ? a : ultima);
    SB_INFO->setSimpleText(QStringLiteral(" Calcolo totali in corso ..."));
    double totale1 = 0, totale2 = 0;
    for (bool ok = r.first(); ok; ok = r.next()) {
        // Rounding at each step keeps binary remainders from building up over many rows: 0.1 + 0.2
        // is brought back to 0.30 before the next amount is added.
        totale1 = Arrotonda(2, totale1 + r.getDouble("IMPFAT1"));
        totale2 = Arrotonda(2, totale2 + r.getDouble("IMPFAT2"));
    }
    const double totale = Arrotonda(2, totale1 + totale2);
    Tabella &w = *m_lavoro;
    try {
        w.Zap();
        for (bool ok = r.first(); ok; ok = r.next()) {
            const double i1 = r.getDouble("IMPFAT1"), i2 = r.getDouble("IMPFAT2");
            const double n1 = r.getDouble("NUMFAT1"), n2 = r.getDouble("NUMFAT2");
            const double imp = Arrotonda(2, i1 + i2);
            w.AppendBlank();
            w.ReplaceString("SIGLA", r.getString("SIGLA").trimmed());
            w.ReplaceDouble("GIORNI", m_giorni);
            w.ReplaceDouble("NUMFAT1", n1);
            w.ReplaceDouble("IMPFAT1", i1);
            // Each class is measured against its own total, and PERFAT against both together. With
            // 300 of 1000 in class 1 and 100 of 200 in class 2, a sign gets 30, 50 and 400 / 1200
            // = 33.33.
            w.ReplaceDouble("PERFAT1", Quota_sul_totale(i1, totale1));
            w.ReplaceDouble("NUMFAT2", n2);
            w.ReplaceDouble("IMPFAT2", i2);
            w.ReplaceDouble("PERFAT2", Quota_sul_totale(i2, totale2));
            w.ReplaceDouble("IMPFAT", imp);
            w.ReplaceDouble("PERFAT", Quota_sul_totale(imp, totale));
            // m_giorni is at least 1, so neither division can fail. The quotients are not rounded
            // here: 7 documents over 3 days go in as 2.333..., and the field has 1 decimal.
            w.ReplaceDouble("IMPFATG", imp / m_giorni);
            w.ReplaceDouble("NUMFATG", (n1 + n2) / m_giorni);
            w.Commit();
        }
    } catch (const TableError &e) {
        // An error part way leaves the rows already committed in the table; the run ends as
        // failed, and the Zap above empties the table at the next one.
        Mostra_errore_tabella(e);
        return false;
    }
    SB_INFO->setSimpleText(QString());
    // The report needs the shares and averages, which the query's own rows do not have, so the
    // rows handed on are those of the filled work table.
    return Righe_da_lavoro(w, QStringLiteral("_FATXSIG"));
}

std::vector<std::pair<QString, QString>> TFM_SSFATXSIG::Etichette() const
{
    // The names must match the LBS_INTE1 and LBS_INTE2 labels of the layout. The dates are shown
    // as typed, so an open end stays open in the text, while the days printed beside it were
    // counted up to the documents found.
    return {{QStringLiteral("LBS_INTE1"), QStringLiteral("Da Data : ") + ME_DATAINI->text() +
                                              QStringLiteral(" a Data : ") + ME_DATAFIN->text() +
                                              QStringLiteral("     ")},
            {QStringLiteral("LBS_INTE2"), QStringLiteral("Giorni lavorati : ") + QString::number(m_giorni)}};
}

QByteArray TFM_SSFATXSIG::Layout_interno()
{
    // Columns: sign, class 1 (count, value, share), class 2, total (value,
    // share), daily average (turnover, documents).
    struct Col
    {
        const char *campo;
        double x, w;
        const char *formato;
    };
    // Position and width are kept once for the detail and the totals, so the two line up. The
    // usable width is 210 - 6 - 6 = 198, and the last column ends exactly there: 186 + 12. The
    // column headings in the XML below repeat these positions by hand and must be moved along with
    // them.
    const Col col[] = {{"NUMFAT1", 14, 12, "#0"},     {"IMPFAT1", 27, 26, "#,0.00"}, {"PERFAT1", 54, 12, "#0.00"},
                       {"NUMFAT2", 68, 12, "#0"},     {"IMPFAT2", 81, 26, "#,0.00"}, {"PERFAT2", 108, 12, "#0.00"},
                       {"IMPFAT", 122, 26, "#,0.00"}, {"PERFAT", 149, 12, "#0.00"},  {"IMPFATG", 163, 22, "#,0.00"},
                       {"NUMFATG", 186, 12, "#0.0"}};
    QString d;
    for (const Col &c : col)
        d += Campo_dettaglio_layout(c.campo, c.x, c.w, c.formato);
    QString s;
    // These are the columns that can be added up; shares and averages are worked out again below.
    // Each name must exist in col, because the result of find_if is used without a test for the
    // end.
    for (const char *campo : {"NUMFAT1", "IMPFAT1", "NUMFAT2", "IMPFAT2", "IMPFAT"}) {
        const Col *c = std::find_if(std::begin(col), std::end(col),
                                    [campo](const Col &x) { return qstrcmp(x.campo, campo) == 0; });
        s += QStringLiteral("  <calc name=\"CT_%1\" x=\"%2\" y=\"1\" w=\"%3\" h=\"4.5\" align=\"right\" bold=\"1\" "
                            "pipeline=\"PP_STAMPA\" field=\"%1\" calc=\"sum\" format=\"%4\" blankWhenZero=\"1\"/>\n")
                 .arg(QString::fromLatin1(c->campo))
                 .arg(c->x)
                 .arg(c->w)
                 .arg(QString::fromLatin1(c->formato));
    }
    // The totals row recomputes from the summed fields. Its two shares are those of each class in
    // the whole turnover, unlike the detail: totals of 1000 and 200 print 83.33 and 16.67.
    // REPORT.TAG carries the worked days from Tag, and the zero tests guard the divisions.
    const QString espressioni[][4] = {
        {QStringLiteral("CT_PERFAT1"), QStringLiteral("54"), QStringLiteral("12"),
         QStringLiteral("IIF(CT_IMPFAT.VALUE == 0, 0, CT_IMPFAT1.VALUE / CT_IMPFAT.VALUE * 100)")},
        {QStringLiteral("CT_PERFAT2"), QStringLiteral("108"), QStringLiteral("12"),
         QStringLiteral("IIF(CT_IMPFAT.VALUE == 0, 0, CT_IMPFAT2.VALUE / CT_IMPFAT.VALUE * 100)")},
        {QStringLiteral("CT_IMPFATG"), QStringLiteral("163"), QStringLiteral("22"),
         QStringLiteral("IIF(REPORT.TAG == 0, 0, CT_IMPFAT.VALUE / REPORT.TAG)")},
        {QStringLiteral("CT_NUMFATG"), QStringLiteral("186"), QStringLiteral("12"),
         QStringLiteral("IIF(REPORT.TAG == 0, 0, (CT_NUMFAT1.VALUE + CT_NUMFAT2.VALUE) / REPORT.TAG)")}};
    // Matched to espressioni by index, as is the count of 4 in the loop.
    const char *formati[] = {"#0.00", "#0.00", "#,0.00", "#0.0"};
    // The expression ends up inside a quoted XML attribute, hence the escaping.
    for (int i = 0; i < 4; ++i)
        s += QStringLiteral("  <field name=\"%1\" x=\"%2\" y=\"1\" w=\"%3\" h=\"4.5\" align=\"right\" bold=\"1\" "
                            "format=\"%4\" blankWhenZero=\"1\" expression=\"%5\"/>\n")
                 .arg(espressioni[i][0], espressioni[i][1], espressioni[i][2], QString::fromLatin1(formati[i]),
                      espressioni[i][3].toHtmlEscaped());
    // The pieces are joined with + and not with arg, so the %1 and %2 of the page counter reach
    // the report engine untouched.
    const QString x = QStringLiteral(R"X(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="DOCUMENTI - RENDICONTO PER SIGLA" pipeline="PP_STAMPA">
 <page width="210" height="297" left="6" top="10" right="6" bottom="10"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="SIGLA,GIORNI,NUMFAT1,IMPFAT1,PERFAT1,NUMFAT2,IMPFAT2,PERFAT2,IMPFAT,PERFAT,IMPFATG,NUMFATG"/>
 <band kind="pageHeader" height="37">
  <field name="DB_RAGIONE" x="0" y="0" w="120" h="5" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_INDIRIZ" x="0" y="5" w="120" h="4" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_CAPCITT" x="0" y="9" w="120" h="4" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_PARTITA" x="0" y="13" w="120" h="4" expression="IIF(EMPTY(PP_DITTA.DI_PARTITA), &quot;&quot;, &quot;P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA))"/>
  <label name="LBS_TITOLO" x="0" y="18" w="120" h="6" size="12" bold="1"><text>DOCUMENTI - RENDICONTO PER SIGLA</text></label>
  <label name="LBS_DATAELAB" x="160" y="0" w="38" h="5"><text></text></label>
  <sysvar name="SV_PAGINA" x="160" y="5" w="38" h="5" format="Pagina %1 di %2"><text>pageofpages</text></sysvar>
  <label name="LBS_INTE1" x="120" y="13" w="78" h="4"><text></text></label>
  <label name="LBS_INTE2" x="120" y="18" w="78" h="4"><text></text></label>
  <label name="LB_SIGLA" x="0" y="28" w="12" h="4" bold="1"><text>SIGLA</text></label>
  <label name="LB_F1" x="14" y="24" w="52" h="4" bold="1" align="center"><text>FATTURATO N° 1</text></label>
  <label name="LB_F2" x="68" y="24" w="52" h="4" bold="1" align="center"><text>FATTURATO N° 2</text></label>
  <label name="LB_FT" x="122" y="24" w="39" h="4" bold="1" align="center"><text>FATTURATO TOTALE</text></label>
  <label name="LB_MG" x="163" y="24" w="35" h="4" bold="1" align="center"><text>MEDIA GIORNALIERA</text></label>
  <label name="LB_N1" x="14" y="28" w="12" h="8" align="right" wordWrap="1"><text>num. doc.</text></label>
  <label name="LB_V1" x="27" y="28" w="26" h="4" align="right"><text>valore</text></label>
  <label name="LB_P1" x="54" y="28" w="12" h="8" align="right" wordWrap="1"><text>% sul totale</text></label>
  <label name="LB_N2" x="68" y="28" w="12" h="8" align="right" wordWrap="1"><text>num. doc.</text></label>
  <label name="LB_V2" x="81" y="28" w="26" h="4" align="right"><text>valore</text></label>
  <label name="LB_P2" x="108" y="28" w="12" h="8" align="right" wordWrap="1"><text>% sul totale</text></label>
  <label name="LB_VT" x="122" y="28" w="26" h="4" align="right"><text>valore</text></label>
  <label name="LB_PT" x="149" y="28" w="12" h="8" align="right" wordWrap="1"><text>% sul totale</text></label>
  <label name="LB_MF" x="163" y="28" w="22" h="4" align="right"><text>fatturato</text></label>
  <label name="LB_MN" x="186" y="28" w="12" h="8" align="right" wordWrap="1"><text>num. doc.</text></label>
 </band>
 <band kind="detail" height="5">
  <field name="DB_SIGLA" x="0" y="0" w="12" h="4.5" pipeline="PP_STAMPA" field="SIGLA"/>
)X") + d +
                      QStringLiteral(" </band>\n <band kind=\"summary\" height=\"8\">\n"
                                     "  <label name=\"LBS_TOTALI\" x=\"0\" y=\"1\" w=\"13\" h=\"4.5\" bold=\"1\">"
                                     "<text>Totali</text></label>\n") +
                      s + QStringLiteral(" </band>\n</report>\n");
    // Must agree with the encoding declared in the XML header, since the headings contain a
    // non-ASCII degree sign.
    return x.toUtf8();
}

} // namespace vorn
