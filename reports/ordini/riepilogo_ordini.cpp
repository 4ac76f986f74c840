/*
 * Totals one calendar year of customer or supplier orders into a row per partner with twelve month
 * columns, either counting the orders or adding up their amounts. Controlli checks the year,
 * stores the period printed by Etichette and lets Imposta_tipo fit the template, columns and band
 * caption to the list type. Istruzione then builds a single grouped statement whose column aliases
 * are also the grid's fields and the layout's fields, so a renamed alias must change in all three.
 * The choice in CB_TIPOLISTA, read through Per_valore, is the state shared by the statement, the
 * cell texts and the template.
 */
#include "reports/ordini/riepilogo_ordini.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_partner.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/intervallo_conti.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace vorn {

namespace {

// Position gives the month: entry m is summed for MONTH = m + 1, so TGEN at 0 is month 1 and TDIC
// at 11 is month 12. The order must not change.
const char *const kMesi_riepilogo[] = {"TGEN", "TFEB", "TMAR", "TAPR", "TMAG", "TGIU",
                                       "TLUG", "TAGO", "TSET", "TOTT", "TNOV", "TDIC"};
// Runs parallel to kMesi_riepilogo: the grid pairs the two arrays by index, and the layout places
// these headings with the same step as the figures.
const char *const kTitoli_riepilogo[] = {"Gen", "Feb", "Mar", "Apr", "Mag", "Giu",
                                         "Lug", "Ago", "Set", "Ott", "Nov", "Dic"};

QString Testo_picture(double x, const char *picture, int decimali)
{
    return Formatta_picture(x, {.picture = QString::fromLatin1(picture), .decimali = decimali}).trimmed();
}

// Gives "Ordini Clienti - Riepilogo.RTM" for (true, false) and "Ordini Fornitori - Riepilogo per
// valore.RTM" for (false, true). The constructor starts with the count template and Imposta_tipo
// picks again at each accepted selection.
QString Nome_modello(bool cliente, bool valore)
{
    return (cliente ? QStringLiteral("Ordini Clienti - Riepilogo") : QStringLiteral("Ordini Fornitori - Riepilogo")) +
           (valore ? QStringLiteral(" per valore.RTM") : QStringLiteral(".RTM"));
}

} // namespace

Riepilogo_ordini::Riepilogo_ordini(QWidget *owner, bool cliente)
    : Lista_stampa(owner,
                   {.nome = cliente ? QStringLiteral("FM_SSORDCTOT") : QStringLiteral("FM_SSORDFTOT"),
                    .titolo = cliente ? QStringLiteral(" Ordini Clienti - Riepilogo per Quantità o Valori")
                                      : QStringLiteral(" Ordini Fornitori - Riepilogo per Quantità e Valori"),
                    .esegui = QStringLiteral(" F10 - Visualizza")},
                   {.modello = Nome_modello(cliente, false),
                    .personale = false,
                    .excel = false,
                    .stampa = QStringLiteral(" F9 - Stampa"),
                    .attesa = QStringLiteral(" Selezione Ordini in corso ..."),
                    .vuoto = QStringLiteral("ATTENZIONE ! Ordini inesistenti con le selezioni impostate."),
                    .errore_esclusivo = true,
                    .margini = true,
                    .interno = [cliente] { return Layout_riepilogo(cliente); }}),
      m_cliente(cliente),
      m_conti(std::make_unique<Tabella>(cliente ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR")))
{
    // The panel comes first because the date of the print is placed after its last filter, which
    // is looked up by name among the children just created.
    m_partner = Pannello_partner(cliente, Selezione_partner::Filtri_ordini(cliente), Image4,
                                 Aspetto_partner{.spegni_altro_modo = true, .lista_semplice = true});
    // The date of the print after the partner's filters, before the year.
    Data_elaborazione_dopo(
        findChild<QWidget *>(Selezione_partner::Filtri_ordini(cliente).last(), Qt::FindChildrenRecursively));
    AE_ANNO = Numero("AE_ANNO", 4);
    Riga(QStringLiteral("Anno"), {AE_ANNO});
    ED_SIGLA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_SIGLA"), 3);
    Riga(QStringLiteral("Sigla"), {ED_SIGLA});
    // The order of the items is a rule: Per_valore takes index 1 as the list by value, and
    // anything else counts orders.
    CB_TIPOLISTA = new ui::ComboBox(dxTS_DATI, QStringLiteral("CB_TIPOLISTA"));
    CB_TIPOLISTA->addItems({QStringLiteral("Per Numero"), QStringLiteral("Per Valore")});
    Riga(QStringLiteral("Tipo lista"), {CB_TIPOLISTA});

    const QString g = QStringLiteral("DBG_LIS");
    // Column name and field are separate because TTOT and TIMP are each shown by two columns, for
    // example TTOT and TTOT1 on the field TTOT. The footer sum is blank at zero and otherwise
    // whole with Italian grouping, 12345 giving 12.345.
    auto col = [&g, this](const char *nome, const char *campo, const char *titolo, int banda, int larghezza) {
        ui::GridColumn c = Colonna_lista(g, campo, QString::fromUtf8(titolo), banda, 'N', larghezza);
        c.name = g + QString::fromLatin1(nome);
        Piede_somma(c);
        c.summaryText = [](double x) { return x == 0 ? QString() : QLocale(QLocale::Italian).toString(x, 'f', 0); };
        return c;
    };
    // Band 1 holds a TTOT and a TIMP ahead of the months, and band 2 repeats both fields under
    // other names. Imposta_tipo leaves one column of each pair visible.
    std::vector<ui::GridColumn> c{
        Colonna_lista(g, "MMCC", QStringLiteral("mmcc"), 0, 'N', 45, QStringLiteral("@ZE 9999")),
        Colonna_lista(g, "SSSS", QStringLiteral("ssss"), 0, 'N', 45, QStringLiteral("@ZE 9999")),
        Colonna_lista(g, "RAG_SOC", QStringLiteral("ragione sociale"), 0, 'C', 220),
        col("TTOT", "TTOT", "Totale", 1, 70), col("TIMP", "TIMP", "Totale", 1, 95)};
    for (int m = 0; m < 12; ++m)
        c.push_back(col(kMesi_riepilogo[m], kMesi_riepilogo[m], kTitoli_riepilogo[m], 1, 75));
    c.push_back(col("TIMP1", "TIMP", "Imponibile", 2, 105));
    c.push_back(col("TTOT1", "TTOT", "Numero", 2, 70));
    // Only the customer statement selects TPRO, so the supplier grid must not have a column bound
    // to it.
    if (cliente)
        c.push_back(col("TPRO", "TPRO", "Provvigione", 2, 100));
    // The cells' pictures follow the list type of the run shown.
    for (ui::GridColumn &x : c) {
        // Cuts the grid's name off the column's, DBG_LISTTOT1 becoming TTOT1, so the tests below
        // can tell apart two columns on the same field.
        const QString n = x.name.mid(g.size());
        if (n == u"MMCC" || n == u"SSSS" || n == u"RAG_SOC")
            continue;
        const bool mese = n != u"TTOT" && n != u"TTOT1" && n != u"TIMP" && n != u"TIMP1" && n != u"TPRO";
        // The closure outlives this loop, so n and mese are captured by value.
        x.getText = [this, n, mese](const QVariant &v) {
            const double d = v.toDouble();
            if (n == u"TTOT" || n == u"TTOT1")
                return Testo_picture(d, "@ZE 99.999", 0);
            if (n == u"TPRO")
                return Testo_picture(d, "@ZE 999.999.999,99", 2);
            // Months never show decimals; a list by value only gets a wider picture, because its
            // cells hold amounts instead of counts.
            if (mese)
                return Per_valore() ? Testo_picture(d, "@ZE 9.999.999", 0) : Testo_picture(d, "@ZE 99.999", 0);
            // This is reached by TIMP and TIMP1. The count list shows TIMP1 with two decimals,
            // while the value list shows TIMP whole, like the months beside it.
            return Per_valore() ? Testo_picture(d, "@ZE 9.999.999", 0) : Testo_picture(d, "@ZE 999.999.999,99", 2);
        };
        // Replaces the whole-number footer set by col for these two columns.
        if (n == u"TIMP1" || n == u"TPRO")
            x.summaryText = [](double v) { return Testo_somma(v); };
    }
    std::vector<ui::GridBand> bande{{cliente ? QStringLiteral(" Cliente") : QStringLiteral(" Fornitore"), true},
                                    {QStringLiteral(" Riepilogo Ordini")},
                                    {QStringLiteral(" Totali")}};
    QVBoxLayout *v = Pagina("dxTS_LISTA", QStringLiteral("Lista"));
    // The grid is put in the page's layout before the list is handed over, because lista is empty
    // after the move.
    auto lista = std::make_unique<Lista_selezione>(v->parentWidget(), g, std::move(c), std::move(bande));
    lista->griglia->setGroupPanelVisible(false);
    v->addWidget(lista->griglia);
    Imposta_griglia(std::move(lista), v->parentWidget());
    resize(900, 640);
    Primo_campo_da(m_partner->CB_TIPOORD);
}

Riepilogo_ordini::~Riepilogo_ordini() = default;

bool Riepilogo_ordini::Per_valore() const
{
    return CB_TIPOLISTA->currentIndex() == 1;
}

// The tables are opened before the fields are reset, since Azzera_variabili reads the working year
// from Ditta. A failed opening returns false before any field is touched.
bool Riepilogo_ordini::formShow()
{
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false, {&Ditta(), m_conti.get()}, {}, catalogo, true))
        return false;
    Azzera_variabili();
    return true;
}

void Riepilogo_ordini::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    Ditta().Refresh();
    Ditta().GoTop();
    // An empty table or a DI_ANNOLAV of zero or less falls back to the session's working year, so
    // the field does not start with year 0.
    const int anno = Ditta().Eof() ? 0 : int(Ditta().GetLong("DI_ANNOLAV"));
    AE_ANNO->setText(QString::number(anno > 0 ? anno : Sessione_corrente().Anno_lavoro));
    m_partner->CB_TIPOORD->setCurrentIndex(0);
    // Called by hand because a combo box signals no change when index 0 was already the current
    // one.
    m_partner->CB_TIPOORDChange();
    m_partner->CB_TIPOORD->setFocus();
}

void Riepilogo_ordini::Uscita_campo(QWidget *w, bool cambiato)
{
    m_partner->Uscita(w, cambiato);
}

bool Riepilogo_ordini::inputKeyDown(QWidget *w, QKeyEvent *e)
{
    // Enter on the last selection field goes back to the first one. Both the main and the keypad
    // key count, and returning true keeps the base class from handling the key again.
    if (w == CB_TIPOLISTA && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
        m_partner->CB_TIPOORD->setFocus();
        return true;
    }
    return Lista_stampa::inputKeyDown(w, e);
}

bool Riepilogo_ordini::Controlli()
{
    // Any year 1980..2030: the orders are read by date in the working
    // area's files, which may hold other years.
    const int anno = Stringa_in_intero(AE_ANNO->text());
    if (anno < 1980 || anno > 2030) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione Anno errata."));
        AE_ANNO->setFocus();
        return false;
    }
    // These two texts serve the printed period only; Istruzione works out its own dates from
    // AE_ANNO. Year 2024 gives 01.01.2024 and 31.12.2024.
    m_dal = QStringLiteral("01.01.") + Numero_con_zeri(anno, 4);
    m_al = QStringLiteral("31.12.") + Numero_con_zeri(anno, 4);
    // Comes after the year test, so a refused year leaves the template and the grid as they were.
    Imposta_tipo();
    return true;
}

void Riepilogo_ordini::Imposta_tipo()
{
    const bool valore = Per_valore();
    const QString nome = m_cliente ? QStringLiteral("Ordini Clienti") : QStringLiteral("Ordini Fornitori");
    // The value list has no built-in layout and passes a message for a missing template. The count
    // list passes Layout_riepilogo instead and needs no message.
    if (valore)
        Cambia_modello(Nome_modello(m_cliente, true), {},
                       QStringLiteral("ATTENZIONE !\n\nIl modello di stampa \" ") + nome +
                           QStringLiteral(" - Riepilogo per valore \"\nnon esiste. Impossibile effettuare la lista."));
    else
        Cambia_modello(Nome_modello(m_cliente, false), [c = m_cliente] { return Layout_riepilogo(c); }, {});
    // A count list shows TTOT beside the months and TIMP1 among the totals; a value list shows
    // TIMP beside the months and TTOT1 among the totals. The other columns stay visible in both.
    Lista_selezione *l = Lista();
    const QString g = QStringLiteral("DBG_LIS");
    for (int i = 0; i < int(l->Righe().columns().size()); ++i) {
        const QString n = l->Righe().columns()[size_t(i)].name.mid(g.size());
        bool visibile = true;
        if (n == u"TTOT" || n == u"TIMP1")
            visibile = !valore;
        else if (n == u"TIMP" || n == u"TTOT1")
            visibile = valore;
        l->Modifica_colonna(i, [visibile](ui::GridColumn &c) { c.visible = visibile; });
    }
    // Works on a copy of the bands and sets it back whole. Index 1 is the months' band only as
    // long as the constructor keeps its order.
    std::vector<ui::GridBand> bande = l->griglia->bands();
    bande[1].caption =
        valore ? QStringLiteral(" Riepilogo Ordini per VALORE") : QStringLiteral(" Riepilogo Ordini per NUMERO");
    l->griglia->setBands(std::move(bande));
}

void Riepilogo_ordini::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    const QString o = m_cliente ? QStringLiteral("ORDCLI") : QStringLiteral("ORDFOR");
    const QString k = m_cliente ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITOR");
    const QString area = Sessione_corrente().Area_1;
    const auto tabella = [&area](const QString &n) { return Tabella_anno_sql(n, area); };
    // These three must stay the first columns, as GROUP BY and ORDER BY refer to them by position.
    QStringList campi{QStringLiteral("O.MMCC,O.SSSS,UPPER(K.RAG_SOC) AS RAG_SOC")};
    const bool valore = Per_valore();
    // Spreads the orders over the months in one pass. For m = 0 a count list gets
    // SUM(IIF(MONTH(O.DATA)=1,1,0)) AS TGEN, and a value list adds O.TIMP in place of 1.
    for (int m = 0; m < 12; ++m)
        campi << QStringLiteral("SUM(IIF(MONTH(O.DATA)=%1,%2,0)) AS %3")
                     .arg(m + 1)
                     .arg(valore ? QStringLiteral("O.TIMP") : QStringLiteral("1"), QLatin1String(kMesi_riepilogo[m]));
    campi << QStringLiteral("SUM(1) AS TTOT") << QStringLiteral("SUM(O.TIMP) AS TIMP");
    if (m_cliente)
        campi << QStringLiteral("SUM(O.TPROV) AS TPRO");
    // The outer join itself keeps orders whose partner record is missing; their RAG_SOC is then
    // null.
    sql = QStringLiteral("SELECT ") + campi.join(u',') + QStringLiteral(" FROM ") + tabella(o) +
          QStringLiteral(" O LEFT OUTER JOIN ") + tabella(k) +
          QStringLiteral(" K ON ((O.MMCC=K.MMCC) AND (O.SSSS=K.SSSS)) ");
    Parametri_sql p;
    Condizioni_sql c(p);
    const int anno = Stringa_in_intero(AE_ANNO->text());
    // Limiting the dates to one year is what lets the month columns test MONTH alone: with two
    // years, both Januaries would add up in TGEN.
    c.Intervallo_date(QStringLiteral("O.DATA"), QDate(anno, 1, 1), QDate(anno, 12, 31), Date_vuote::Escluse);
    c.Uguale_testo(QStringLiteral("O.SIGLA_ORD"), ED_SIGLA->text().trimmed(), true);
    if (m_cliente)
        if (const int agente = m_partner->Filtro_numero("AE_COD_AGE"); agente > 0)
            c.Uguale_intero(QStringLiteral("O.CODAGE"), agente);
    m_partner->Condizioni(c, QStringLiteral("K"));
    // By name, the code follows as second key, so partners with the same name keep a fixed order.
    sql += c.Where() + QStringLiteral(" GROUP BY 1,2,3 ORDER BY ") +
           (m_partner->Per_nome() ? QStringLiteral("3,1,2") : QStringLiteral("1,2,3"));
    // Taken last, once all the conditions have put their values into p.
    valori = p.Valori();
}

void Riepilogo_ordini::Esegui()
{
    Lista_stampa::Esegui();
    if (Risultato())
        Mostra_comando(TB_STAMPA, false);
}

// The built-in layout prints "per ragione sociale" when REPORT.TAG is 1 and "per codice"
// otherwise, so the combo's index 1 has to remain the order by name.
int Riepilogo_ordini::Tag() const
{
    return m_partner->CB_TIPOORD->currentIndex();
}

// The names must match the LBS_INTE labels of the template, as they do in Layout_riepilogo. The
// period is filled in by Controlli, which must have passed before; the series is added only when
// one was typed.
std::vector<std::pair<QString, QString>> Riepilogo_ordini::Etichette() const
{
    const Selezione_partner &p = *m_partner;
    QString tre = QStringLiteral("Periodo elaborato dal ") + m_dal + QStringLiteral(" - ") + m_al + p.Testo_aree();
    if (!ED_SIGLA->text().trimmed().isEmpty())
        tre += QStringLiteral("Sigla ordine : ") + ED_SIGLA->text().trimmed() + QStringLiteral("   ");
    return {{QStringLiteral("LBS_INTE1"), p.Testo_intervallo()},
            {QStringLiteral("LBS_INTE2"), p.Testo_filtri()},
            {QStringLiteral("LBS_INTE3"), tre}};
}

QByteArray Riepilogo_ordini::Layout_riepilogo(bool cliente)
{
    const QString titolo = QStringLiteral("RIEPILOGO ORDINI ") +
                           (cliente ? QStringLiteral("CLIENTI") : QStringLiteral("FORNITORI")) +
                           QStringLiteral(" PER QTA'");
    // Lists the statement's aliases for the PP_STAMPA pipeline, with TPRO for customers only, as
    // in Istruzione.
    QStringList campi{QStringLiteral("MMCC"), QStringLiteral("SSSS"), QStringLiteral("RAG_SOC")};
    for (const char *m : kMesi_riepilogo)
        campi << QString::fromLatin1(m);
    campi << QStringLiteral("TTOT") << QStringLiteral("TIMP");
    if (cliente)
        campi << QStringLiteral("TPRO");
    // The third section of the format is a blank, so a month without orders prints empty instead
    // of 0.
    const QString mese = QStringLiteral("#,0;-#,0; ");
    // The page number's own markers must survive the substitution: %3 and %4 are replaced by the
    // texts %1 and %2, leaving "Pagina %1 di %2". This works because a single arg call with
    // several strings does not scan its replacements again; chained calls would overwrite them.
    QString x = QStringLiteral(R"~(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="%1" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="landscape" left="8" top="10" right="8" bottom="10"/>
 <pipeline name="PP_DITTA" fields="DI_RAGIONE,DI_INDIRIZ,DI_CAPCITT,DI_PARTITA"/>
 <pipeline name="PP_STAMPA" fields="%2"/>
 <band kind="pageHeader" height="34">
  <field name="DB_RAGIONE" x="0" y="0" w="120" h="5" bold="1" pipeline="PP_DITTA" field="DI_RAGIONE"/>
  <field name="DB_INDIRIZ" x="0" y="5" w="120" h="4" pipeline="PP_DITTA" field="DI_INDIRIZ"/>
  <field name="DB_CAPCITT" x="0" y="9" w="120" h="4" pipeline="PP_DITTA" field="DI_CAPCITT"/>
  <field name="DB_DI_PARTITA" x="0" y="13" w="120" h="4" expression="IIF(EMPTY(PP_DITTA.DI_PARTITA), &quot;&quot;, &quot;P.IVA &quot; + TRIM(PP_DITTA.DI_PARTITA))"/>
  <label name="LBS_TITOLO" x="130" y="0" w="120" h="6" size="12" bold="1"><text>%1</text></label>
  <field name="DB_PERORDINE" x="130" y="6" w="80" h="5" expression="IIF(REPORT.TAG = 1, &quot;per ragione sociale&quot;, &quot;per codice&quot;)"/>
  <label name="LBS_DATAELAB" x="250" y="0" w="30" h="5"><text></text></label>
  <sysvar name="SV_PAGINA" x="250" y="5" w="30" h="5" format="Pagina %3 di %4"><text>pageofpages</text></sysvar>
  <label name="LBS_INTE1" x="0" y="18" w="280" h="4"><text></text></label>
  <label name="LBS_INTE2" x="0" y="22" w="280" h="4"><text></text></label>
  <label name="LBS_INTE3" x="0" y="26" w="280" h="4"><text></text></label>
  <label name="LBS_CODICE" x="0" y="30" w="20" h="4" bold="1"><text>Codice</text></label>
  <label name="LBS_NOME" x="20" y="30" w="50" h="4" bold="1"><text>%5</text></label>
)~")
                    .arg(titolo, campi.join(u','), QStringLiteral("%1"), QStringLiteral("%2"),
                         cliente ? QStringLiteral("Cliente") : QStringLiteral("Fornitore"));
    // Twelve steps of 13.5 from 70 put the last month at 218.5, and its width of 13 ends at 231.5,
    // just before the count column at 232. A wider step would overlap it.
    double xm = 70;
    for (const char *m : kTitoli_riepilogo) {
        x += QStringLiteral("  <label name=\"LBS_%1\" x=\"%2\" y=\"30\" w=\"13\" h=\"4\" bold=\"1\" "
                            "align=\"right\"><text>%1</text></label>\n")
                 .arg(QLatin1String(m))
                 .arg(xm);
        xm += 13.5;
    }
    x += QStringLiteral("  <label name=\"LBS_TTOT\" x=\"232\" y=\"30\" w=\"10\" h=\"4\" bold=\"1\" "
                        "align=\"right\"><text>N.</text></label>\n"
                        "  <label name=\"LBS_TIMP\" x=\"243\" y=\"30\" w=\"20\" h=\"4\" bold=\"1\" "
                        "align=\"right\"><text>Imponibile</text></label>\n");
    if (cliente)
        x += QStringLiteral("  <label name=\"LBS_TPRO\" x=\"264\" y=\"30\" w=\"17\" h=\"4\" bold=\"1\" "
                            "align=\"right\"><text>Provv.</text></label>\n");
    // Closes the page header and opens the detail band, which stays open until the figures are
    // appended below.
    x += QStringLiteral(
        " </band>\n <band kind=\"detail\" height=\"4.5\">\n"
        "  <field name=\"DB_MMCC\" x=\"0\" y=\"0\" w=\"9\" h=\"4\" align=\"right\" pipeline=\"PP_STAMPA\" "
        "field=\"MMCC\"/>\n"
        "  <field name=\"DB_SSSS\" x=\"10\" y=\"0\" w=\"9\" h=\"4\" align=\"right\" pipeline=\"PP_STAMPA\" "
        "field=\"SSSS\"/>\n"
        "  <field name=\"DB_RAG_SOC\" x=\"20\" y=\"0\" w=\"50\" h=\"4\" pipeline=\"PP_STAMPA\" field=\"RAG_SOC\"/>\n");
    // Writes the figures of both the detail row and the totals, so that each sum stands under its
    // column. With somma the element is a calc named CT_TGEN that sums the field; without it, a
    // plain field named DB_TGEN. The calc text brings its own leading blank, so an empty one
    // leaves the attributes well formed.
    auto numeri = [&](bool somma) {
        QString r;
        double xx = 70;
        const QString tipo = somma ? QStringLiteral("calc") : QStringLiteral("field");
        const QString calc = somma ? QStringLiteral(" calc=\"sum\"") : QString();
        const QString prefisso = somma ? QStringLiteral("CT_") : QStringLiteral("DB_");
        for (const char *m : kMesi_riepilogo) {
            r += QStringLiteral("  <%1 name=\"%2%3\" x=\"%4\" y=\"0.5\" w=\"13\" h=\"4\" align=\"right\" "
                                "pipeline=\"PP_STAMPA\" field=\"%3\"%5 format=\"%6\"/>\n")
                     .arg(tipo, prefisso, QLatin1String(m))
                     .arg(xx)
                     .arg(calc, mese);
            xx += 13.5;
        }
        r += QStringLiteral("  <%1 name=\"%2TTOT\" x=\"232\" y=\"0.5\" w=\"10\" h=\"4\" align=\"right\" "
                            "pipeline=\"PP_STAMPA\" field=\"TTOT\"%3 format=\"#,0;-#,0; \"/>\n"
                            "  <%1 name=\"%2TIMP\" x=\"243\" y=\"0.5\" w=\"20\" h=\"4\" align=\"right\" "
                            "pipeline=\"PP_STAMPA\" field=\"TIMP\"%3 format=\"#,0.00\"/>\n")
                 .arg(tipo, prefisso, calc);
        if (cliente)
            r += QStringLiteral("  <%1 name=\"%2TPRO\" x=\"264\" y=\"0.5\" w=\"17\" h=\"4\" align=\"right\" "
                                "pipeline=\"PP_STAMPA\" field=\"TPRO\"%3 format=\"#,0.00\"/>\n")
                     .arg(tipo, prefisso, calc);
        return r;
    };
    // The first call completes the detail band, and the second fills the summary band with the
    // sums over all the partners.
    x += numeri(false) +
         QStringLiteral(" </band>\n <band kind=\"summary\" height=\"8\">\n"
                        "  <label name=\"LBS_TOTALE\" x=\"20\" y=\"0.5\" w=\"30\" h=\"4\" "
                        "bold=\"1\"><text>Totale</text></label>\n") +
         numeri(true) + QStringLiteral(" </band>\n</report>\n");
    // The bytes have to be UTF-8, the encoding declared in the XML header.
    return x.toUtf8();
}

} // namespace vorn
