/*
 * Compares the turnover of the working year with that of the year before, month by month, and
 * prints it on a single page with a chart. Catena turns the filters into a chain of SQL steps that
 * share temporary tables: optional customer and article selections, then the invoice amounts of
 * both years, then their monthly sums. Interroga runs the chain through the base class and reduces
 * its rows to m_valori. Etichette and Prepara_stampa only read m_valori, m_anno and m_province, so
 * they show the last run and need Catena and Interroga to have gone before.
 */
#include "statistics/fatturati/u_ssfatannimobile.h"

#include "selezioni/selezione_conti.h"
#include "statistics/comune/grafico_statistica.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/statistiche/fatturati/fatturati_clienti.h"
#include "lib/statistiche/piattaforma/anni_precedenti.h"
#include "lib/statistiche/piattaforma/fonti_fatturato.h"
#include "lib/statistiche/piattaforma/somme_mensili.h"
#include "platform/report/pipeline.h"
#include "platform/report/report.h"
#include "platform/table/expr.h"
#include "platform/ui/controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace vorn {

TFM_SSFATANNIMOBILE *FM_SSFATANNIMOBILE = nullptr;

namespace {

const QString kModelloMobile = QStringLiteral("Fatturati Anni a confronto - Anno Mobile.rtm");

// The form works without a grid: its figures reach the user through the labels and the chart of
// the report template named here.
Configurazione_statistica Configurazione_mobile()
{
    Configurazione_statistica c;
    c.form = {.nome = QStringLiteral("FM_SSFATANNIMOBILE"),
              .titolo = QStringLiteral(" Fatturati - Anni a confronto - Mobile"),
              .esegui = QStringLiteral(" F10 - Conferma")};
    c.modello = kModelloMobile;
    c.griglia = false;
    c.date_anno = false;
    c.errore_esclusivo = true;
    return c;
}

// One entry ties together the edit, its button, its captions and the column it filters, so the
// same table serves both the layout and the SQL.
struct Campo_articolo_mobile
{
    const char *campo, *pulsante, *suggerimento, *titolo;
    int larghezza;
    const char *colonna; // of ARTICOLI
};

// The constructor pairs these entries by position with its own list of members, so the two orders
// must match. Each field name must start with a three-character prefix, because the description
// label is named by replacing it: ED_CLASSE goes with LB_D_CLASSE.
const Campo_articolo_mobile kCampiArticoloMobile[] = {
    {"ED_ACATEGORIA", "BTR_ACATEGORIA", "Ricerca la categoria", "Categoria", 5, "CATEGORIA"},
    {"ED_TIPO_PROD", "BTR_TIPO_PROD", "Ricerca il tipo prodotto", "Tipo prodotto", 5, "TIPO_PROD"},
    {"ED_AGRUPPO", "BTR_AGRUPPO", "Ricerca il gruppo merceologico", "Gruppo", 10, "GRUPPO"},
    {"ED_CLASSE", "BTR_CLASSE", "Ricerca la classe", "Classe", 10, "CLASSE"},
    {"ED_ARTSTATUS", "BTR_ARTSTATUS", "Ricerca lo status articolo", "Status", 5, "STATUS"},
    {"ED_ARTSTATUSA", "BTR_ARTSTATUSA", "Ricerca lo status", "Status A", 5, "STATUSA"},
    {"ED_ARTSTATUSB", "BTR_ARTSTATUSB", "Ricerca lo status", "Status B", 5, "STATUSB"},
    {"ED_ARTSTATUSC", "BTR_ARTSTATUSC", "Ricerca lo status", "Status C", 5, "STATUSC"},
    {"ED_ARTSTATUSD", "BTR_ARTSTATUSD", "Ricerca lo status", "Status D", 5, "STATUSD"},
};

// Gives null for a name outside the table. Uscita_campo uses that to tell article fields from the
// others, while Catena follows the pointer untested because it asks only for the fields of
// Campi_articolo.
const Campo_articolo_mobile *campoArticoloMobile(const QString &nome)
{
    for (const Campo_articolo_mobile &c : kCampiArticoloMobile)
        if (nome == QLatin1String(c.campo))
            return &c;
    return nullptr;
}

QString testoMobile(const QLineEdit *e)
{
    return e ? e->text().trimmed() : QString();
}

} // namespace

// Lays 24 points in a row, January of the previous year to December of the given one. Point 15
// falls in the second year: m is 3, k is 2, and the values are corrente[2] and mobile[2]. The
// first twelve points read precedente and progressivo instead. Only January carries the year in
// its label, so with anno 2024 point 1 ends in 2023 and point 13 in 2024.
std::vector<Serie_grafico> Serie_anno_mobile(const Anno_mobile &v, int anno)
{
    Serie_grafico mensile{QStringLiteral("Mensile"), QColor(Qt::red), {}};
    Serie_grafico mobile{QStringLiteral("Anno Mobile"), QColor(0, 128, 0), {}};
    for (int i = 1; i <= 24; ++i) {
        const int m = i <= 12 ? i : i - 12;
        QString e = Nome_mese(m).left(3).toLower();
        if (i == 1)
            e += u' ' + QString::number(anno - 1);
        else if (i == 13)
            e += u' ' + QString::number(anno);
        const size_t k = size_t(m - 1);
        mensile.valori.emplace_back(e, double(i <= 12 ? v.precedente[k] : v.corrente[k]));
        // The labels of the second series stay blank; the month names come from the first, and
        // both series have the same 24 positions.
        mobile.valori.emplace_back(QString(), double(i <= 12 ? v.progressivo[k] : v.mobile[k]));
    }
    return {mensile, mobile};
}

// Besides placing the fields, this gives the article widgets the object names on which the rest of
// the class depends: lookups, descriptions and SQL columns are all found by name.
TFM_SSFATANNIMOBILE::TFM_SSFATANNIMOBILE(QWidget *owner)
    : Statistica_base(owner, Configurazione_mobile()), m_filtri(std::make_unique<Filtri_conti>(this))
{
    Riga(QStringLiteral("Selezione CLIENTI"), {});
    ED_CODISO = Campo_filtro(*m_filtri, "ED_CODISO", QStringLiteral("Codice Iso"), 2);
    ED_STATUS = Campo_filtro(*m_filtri, "ED_STATUS", QStringLiteral("Status"), 2);
    ED_GRUPPO = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_GRUPPO"), 12);
    Riga(QStringLiteral("Gruppo"), {ED_GRUPPO});
    AE_COD_REG = Campo_filtro(*m_filtri, "AE_COD_REG", QStringLiteral("Regione"), 4);
    Campo_regione_da_provincia(QStringLiteral("Regione da prov."), ED_REGIONE, BTR_REGPROV,
                               [this] { BTR_REGPROVClick(); });
    AE_COD_AGE = Campo_filtro(*m_filtri, "AE_COD_AGE", QStringLiteral("Agente"), 4);
    ED_CATEGORIA = Campo_filtro(*m_filtri, "ED_CATEGORIA", QStringLiteral("Categoria"), 2);
    AE_COD_ZON = Campo_filtro(*m_filtri, "AE_COD_ZON", QStringLiteral("Zona"), 4);
    ED_PROV = Campo_filtro(*m_filtri, "ED_PROV", QStringLiteral("Provincia"), 2);
    ED_DACAP = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_DACAP"), 5);
    Riga(QStringLiteral("Cap iniziale"), {ED_DACAP});
    ED_ACAP = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_ACAP"), 5);
    Riga(QStringLiteral("Cap finale"), {ED_ACAP});

    Riga(QStringLiteral("Selezione ARTICOLI"), {});
    // Must follow the order of kCampiArticoloMobile, which is read below with the same index. It
    // holds the addresses of the members, so the loop can store each new edit in its member.
    std::vector<ui::CodeEdit **> articoli{&ED_ACATEGORIA, &ED_TIPO_PROD,  &ED_AGRUPPO,    &ED_CLASSE,    &ED_ARTSTATUS,
                                          &ED_ARTSTATUSA, &ED_ARTSTATUSB, &ED_ARTSTATUSC, &ED_ARTSTATUSD};
    for (size_t i = 0; i < articoli.size(); ++i) {
        const Campo_articolo_mobile &c = kCampiArticoloMobile[i];
        auto *e = new ui::CodeEdit(dxTS_DATI, QString::fromLatin1(c.campo), c.larghezza);
        *articoli[i] = e;
        auto *b = new ui::LookupButton(dxTS_DATI, QString::fromLatin1(c.pulsante));
        b->setToolTip(QString::fromLatin1(c.suggerimento));
        // Clicking the button leaves the focus in the edit, so opening the list does not first
        // count as leaving the field.
        b->setFocusPolicy(Qt::NoFocus);
        // The edit pointer is captured by value; the loop variables and the local list are gone by
        // the time the button is clicked.
        QObject::connect(b, &QToolButton::clicked, this, [this, e] { Lista_articolo(e); });
        // Cutting the first three characters turns ED_CLASSE into LB_D_CLASSE. Cerca_articolo,
        // Uscita_campo and Etichette rebuild the name by the same rule to find the label.
        ui::DescLabel *l = Descrizione(("LB_D_" + QByteArray(c.campo).mid(3)).constData());
        Riga(QString::fromLatin1(c.titolo), {e, b, l});
    }
    Accanto(ME_DATAELAB, Image4);
}

TFM_SSFATANNIMOBILE::~TFM_SSFATANNIMOBILE() = default;

QWidget *TFM_SSFATANNIMOBILE::Primo_campo() const
{
    return ME_DATAELAB;
}

// The one list of article fields for the reset and for the SQL conditions; a field missing here
// would neither be cleared nor filter anything.
std::vector<QLineEdit *> TFM_SSFATANNIMOBILE::Campi_articolo() const
{
    return {ED_ACATEGORIA, ED_TIPO_PROD,  ED_AGRUPPO,    ED_CLASSE,    ED_ARTSTATUS,
            ED_ARTSTATUSA, ED_ARTSTATUSB, ED_ARTSTATUSC, ED_ARTSTATUSD};
}

// Brings the form back to today's date with all filters empty. The null tests cover a call made
// before the fields exist. Descriptions are found by their LB_D_ prefix, so a new label with that
// prefix is cleared without being listed. m_province is emptied too, since Etichette uses it to
// decide whether a region is printed.
void TFM_SSFATANNIMOBILE::Azzera_variabili()
{
    Statistica_base::Azzera_variabili();
    for (QLineEdit *e : {ED_CODISO, ED_STATUS, AE_COD_REG, AE_COD_AGE, ED_CATEGORIA, AE_COD_ZON, ED_PROV,
                         static_cast<QLineEdit *>(ED_GRUPPO), static_cast<QLineEdit *>(ED_REGIONE),
                         static_cast<QLineEdit *>(ED_DACAP), static_cast<QLineEdit *>(ED_ACAP)})
        if (e)
            e->clear();
    for (QLineEdit *e : Campi_articolo())
        if (e)
            e->clear();
    for (QLabel *l : findChildren<QLabel *>())
        if (l->objectName().startsWith(u"LB_D_"))
            l->clear();
    m_province.clear();
    if (ME_DATAELAB) {
        ME_DATAELAB->setDate(Oggi());
        ME_DATAELAB->setFocus();
    }
}

void TFM_SSFATANNIMOBILE::BTR_REGPROVClick()
{
    Regione_da_provincia(ED_REGIONE);
}

// Looks up the code typed in an article field, choosing the search by the field's object name. On
// success the code found replaces the typed one and its description is shown. On failure the
// outcome depends on lista: with the list open, code and description are both cleared, while a
// silent lookup leaves the text alone so that the caller can go on to the list.
bool TFM_SSFATANNIMOBILE::Cerca_articolo(QLineEdit *campo, bool lista)
{
    const QString n = campo->objectName();
    QString descrizione, trovato;
    int r = 0;
    if (n == u"ED_TIPO_PROD")
        r = Cerca_tipo_prodotto(campo->text(), descrizione, trovato, lista, nullptr, false);
    else if (n == u"ED_AGRUPPO")
        r = Cerca_gruppo(campo->text(), descrizione, trovato, lista, nullptr, 1);
    else if (n == u"ED_CLASSE")
        r = Cerca_classe(campo->text(), descrizione, trovato, lista, nullptr);
    else {
        Codice_cercato c;
        c.codice = campo->text();
        c.lista = lista;
        r = Cerca_status_articolo(c);
        descrizione = c.descrizione;
        trovato = c.codice_trovato;
    }
    auto *l = findChild<QLabel *>(QStringLiteral("LB_D_") + n.mid(3));
    if (r > 0) {
        campo->setText(trovato);
        if (l)
            l->setText(descrizione.trimmed());
        return true;
    }
    if (lista) {
        campo->clear();
        if (l)
            l->clear();
    }
    return false;
}

// The focus returns to the field whether or not a code was chosen, so the result of the lookup is
// not needed.
void TFM_SSFATANNIMOBILE::Lista_articolo(QLineEdit *campo)
{
    Cerca_articolo(campo, true);
    campo->setFocus();
}

// Article fields are handled here and the other line edits go to the shared customer filters. An
// unchanged article field is not looked up again, and an emptied one only loses its description. A
// changed code is first looked up silently, and the list opens only when nothing is found.
void TFM_SSFATANNIMOBILE::Uscita_campo(QWidget *w, bool cambiato)
{
    auto *e = qobject_cast<QLineEdit *>(w);
    if (!e)
        return;
    if (campoArticoloMobile(e->objectName())) {
        if (!cambiato)
            return;
        if (e->text().trimmed().isEmpty()) {
            if (auto *l = findChild<QLabel *>(QStringLiteral("LB_D_") + e->objectName().mid(3)))
                l->clear();
            return;
        }
        if (!Cerca_articolo(e, false))
            Lista_articolo(e);
        return;
    }
    m_filtri->Uscita(e, cambiato);
}

bool TFM_SSFATANNIMOBILE::Catena(std::vector<Passo_statistica> &passi)
{
    // Kept in a member so that the query, the monthly sums, the labels and the chart all speak of
    // the same year.
    m_anno = Anno_lavoro();
    const int anno = m_anno;
    // The agent goes on the invoices, not on the customers.
    Filtri_fatturati_clienti filtri = Filtri_clienti();
    // Cleared before Attivi and Condizioni are called, so that an agent alone does not set off the
    // customer selection.
    filtri.agente = 0;
    const int agente = Stringa_in_intero(AE_COD_AGE->text());

    // "Regione da prov.": the provinces of that region, as bound values.
    // A region no province names sets no condition.
    m_province = Province_regione(testoMobile(ED_REGIONE));
    // The two flags decide both whether a temporary table is created and whether the statement
    // below joins it, so a join never names a table that was not filled.
    const bool clienti = filtri.Attivi() || !m_province.isEmpty();
    bool articoli = false;
    for (QLineEdit *e : Campi_articolo())
        articoli = articoli || !testoMobile(e).isEmpty();

    if (clienti) {
        Parametri_sql par;
        Condizioni_sql c(par);
        c.Fissa(QStringLiteral("(C.MMCC>0 AND C.SSSS>0)"));
        filtri.Condizioni(c, QStringLiteral("C"));
        c.In_testi(QStringLiteral("UPPER(C.PROVINCIA)"), m_province);
        // DISTINCT matters because #CLISEL is joined to the invoices: a customer pair present
        // twice would count its amounts twice.
        passi.push_back({QStringLiteral(" Selezione Clienti in corso ..."),
                         {QStringLiteral("SELECT DISTINCT C.MMCC,C.SSSS "), QStringLiteral("INTO #CLISEL "),
                          QStringLiteral("FROM CLIENTI C "), c.Where(), QStringLiteral("ORDER BY 1,2 ")},
                         par.Valori(),
                         {},
                         1});
    }
    if (articoli) {
        // Each step has its own parameters, since the bound values travel with the statement they
        // belong to.
        Parametri_sql par;
        Condizioni_sql c(par);
        c.Fissa(QStringLiteral("(A.CODICE IS NOT NULL)"));
        // Column and typed text are both upper-cased, so the comparison ignores case. The column
        // name comes from the field table, never from user input; the typed text is passed
        // separately as the value.
        for (QLineEdit *e : Campi_articolo())
            c.Uguale_testo(
                QStringLiteral("UPPER(A.%1)").arg(QLatin1String(campoArticoloMobile(e->objectName())->colonna)),
                testoMobile(e).toUpper());
        passi.push_back({QStringLiteral(" Selezione Articoli in corso ..."),
                         {QStringLiteral("SELECT DISTINCT A.CODICE "), QStringLiteral("INTO #ARTSEL "),
                          QStringLiteral("FROM ARTICOLI A "), c.Where(), QStringLiteral("ORDER BY 1 ")},
                         par.Valori(),
                         {},
                         2});
    }

    // The invoices (or their article lines) of the two whole years.
    Anni_precedenti anni;
    anni.Carica({.anno = anno,
                 .anni = {anno, anno - 1},
                 .tabelle = {QStringLiteral("FATTURE"), QStringLiteral("FATMOV"), QStringLiteral("CAUSAMAG")}});
    // One set of parameters serves both years, because their two SELECTs end up in a single
    // statement. Conditions must be added in the order in which the years are written.
    Parametri_sql par;
    QStringList righe;
    for (const Anno_area &a : anni.Anni()) {
        const QString cartella = a.corrente ? QStringLiteral("X") : a.cartella;
        const QString tabella = a.Sql(articoli ? QStringLiteral("FATMOV") : QStringLiteral("FATTURE"));
        const QString causali = a.Sql(QStringLiteral("CAUSAMAG"));
        const bool testata = articoli && agente > 0;
        // The header join further down takes its path from the folder of FATMOV, so it works only
        // when FATTURE lies in the same folder. Without a header join the test is passed at once.
        const bool con_testata =
            !testata || a.Cartella_tabella(QStringLiteral("FATTURE")) == a.Cartella_tabella(QStringLiteral("FATMOV"));
        // A year whose tables cannot be read is reported and left out, and the other year still
        // goes ahead.
        if (tabella.isEmpty() || causali.isEmpty() || !con_testata) {
            Mostra_messaggio(Avviso_tabella_mancante(Documenti_fatturato::Fatture, a.anno, cartella));
            continue;
        }
        // Depends on text already written, not on the loop position: if the first year was
        // skipped, the second must start the statement without a UNION. ALL is needed because two
        // invoices with the same date and amount are both turnover.
        if (!righe.isEmpty())
            righe << QStringLiteral("UNION ALL ");
        // Amounts come from the article lines (alias D) when articles are filtered, otherwise from
        // the invoice headers (alias F). Both end up in a column named TNET, so the summing step
        // does not care which was used.
        const QString d = articoli ? QStringLiteral("D") : QStringLiteral("F");
        const QString valore = articoli ? QStringLiteral("IMPXFAT") : QStringLiteral("TNET");
        // Causals of type N or Z count as negative: an amount of 100 enters as -100 and lowers its
        // month.
        righe << QStringLiteral("SELECT %1.DATA AS DATA,IIF((S.TIPO='N') OR (S.TIPO='Z'),-%1.%2,%1.%2) AS TNET ")
                     .arg(d, valore);
        // INTO is allowed only in the first SELECT of a UNION. The list holds exactly one line
        // just after the first SELECT has been written, and more than one for the second year.
        if (righe.size() == 1)
            righe << QStringLiteral("INTO #FATXXX ");
        righe << QStringLiteral("FROM ") + tabella + u' ' + d + u' ';
        righe << QStringLiteral("LEFT OUTER JOIN ") + causali + QStringLiteral(" S ON (%1.CODCAUSA=S.CODICE) ").arg(d);
        if (articoli)
            righe << QStringLiteral("INNER JOIN #ARTSEL A ON (D.ARTICOLO=A.CODICE) ");
        // The agent's invoices joined in place rather than gathered first:
        // the same lines, those whose header (number, date, causal) is one
        // of the agent's, with the header's causal deciding sign and kind.
        if (testata)
            righe << QStringLiteral("LEFT OUTER JOIN ") +
                         Percorso_tabella_sql(a.Cartella_tabella(QStringLiteral("FATMOV")), QStringLiteral("FATTURE")) +
                         QStringLiteral(" F ON ((D.NUMERO=F.NUMERO) AND (D.DATA=F.DATA) AND (D.CODCAUSA=F.CODCAUSA)) ");
        if (clienti)
            righe << QStringLiteral("INNER JOIN #CLISEL C ON ((%1.MMCC=C.MMCC) AND (%1.SSSS=C.SSSS)) ").arg(d);
        // This test on the causal also drops rows for which the LEFT JOIN found none. The inner
        // brackets are needed because further conditions follow with AND.
        righe << QStringLiteral("WHERE ((S.FATTURATO1='S') OR (S.FATTURATO2='S')) ");
        Condizioni_sql c(par);
        c.Intervallo_date(d + QStringLiteral(".DATA"), QDate(a.anno, 1, 1), QDate(a.anno, 12, 31));
        if (articoli)
            c.Fissa(QStringLiteral("(D.TIPO='A')"));
        // Alias F exists in both cases: it is the main table without article filters, and the
        // joined header with them. Lines whose header is missing have a null agent and fall out
        // here.
        if (agente > 0)
            c.Uguale_intero(QStringLiteral("F.CODAGE"), agente);
        // The date interval is set for each year, so there is text to follow the AND even with no
        // other filter.
        righe << QStringLiteral(" AND ") + c.Testo() + u' ';
    }
    // The year before, left out: listed twice or without its folder, the
    // year lookup tells why (it comes after the working year, as read).
    Messaggi_anni_esclusi(anni.Anni_esclusi());
    // No year left: the turnover statement has nothing to read, a failed run.
    if (righe.isEmpty()) {
        // The number 3 is the one given below to the step that fills #FATXXX.
        Errore_statistica(3, QStringLiteral("nessuna tabella delle fatture"));
        return false;
    }
    // With an agent and articles the lines are read through the agent's invoices.
    const QString fase = QStringLiteral(" Selezione Fase 1/5 in corso ...");
    passi.push_back({articoli && agente > 0 ? QStringLiteral(" Selezione Fatture Agenti in corso ...") : fase,
                     std::vector<QString>(righe.begin(), righe.end()),
                     par.Valori(),
                     {},
                     3});
    // Needs no bound values, because all filters were applied while filling #FATXXX. The rows of
    // this last step are the ones Interroga loads.
    passi.push_back(
        {fase,
         Istruzione_somme_mensili({}, QStringLiteral("F.DATA"), QStringLiteral("F.TNET"), QStringLiteral("#FATXXX F")),
         {},
         {},
         4});
    return true;
}

// The sums are set up for the same two years that Catena queried. If the base run fails, m_valori
// keeps its earlier contents.
bool TFM_SSFATANNIMOBILE::Interroga()
{
    if (!Statistica_base::Interroga())
        return false;
    Somme_mensili somme({m_anno, m_anno - 1});
    somme.Carica(Righe());
    m_valori = Calcola_anno_mobile(somme);
    return true;
}

// Pairs each label name of the report with its text, to be filled in by the print.
std::vector<std::pair<QString, QString>> TFM_SSFATANNIMOBILE::Etichette() const
{
    std::vector<std::pair<QString, QString>> e;
    auto euro = [](int64_t v) {
        Formato_picture f;
        f.picture = QStringLiteral("@E 999.999.999");
        return Formatta_picture(double(v), f);
    };
    for (int m = 1; m <= 12; ++m) {
        // The month is padded to two digits to match the label names. March gives LBS_103 and
        // LBS_203 for the monthly figures, LBS_A_103 and LBS_A_203 for the other two rows; the
        // digit before the month is 1 for the previous year and 2 for the current one.
        const QString nn = QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
        const size_t k = size_t(m - 1);
        e.emplace_back(QStringLiteral("LBS_1") + nn, euro(m_valori.precedente[k]));
        e.emplace_back(QStringLiteral("LBS_2") + nn, euro(m_valori.corrente[k]));
        e.emplace_back(QStringLiteral("LBS_A_1") + nn, euro(m_valori.progressivo[k]));
        e.emplace_back(QStringLiteral("LBS_A_2") + nn, euro(m_valori.mobile[k]));
    }
    e.emplace_back(QStringLiteral("LBS_ANNO1"), QString::number(m_anno - 1));
    e.emplace_back(QStringLiteral("LBS_ANNO2"), QString::number(m_anno));
    // Finds the description by the field's name and gives an empty string when there is no such
    // label.
    auto desc = [this](const QLineEdit *c) {
        auto *l = findChild<QLabel *>(QStringLiteral("LB_D_") + c->objectName().mid(3));
        return l ? l->text().trimmed().toLower() : QString();
    };
    QString inte1;
    const std::pair<const char *, QLineEdit *> clienti[] = {
        {"Status : ", ED_STATUS}, {"Categoria : ", ED_CATEGORIA}, {"Provincia : ", ED_PROV}, {"Iso : ", ED_CODISO}};
    for (const auto &[t, c] : clienti)
        if (!testoMobile(c).isEmpty())
            inte1 += QString::fromLatin1(t) + testoMobile(c) + u'/' + desc(c) + QStringLiteral("  ");
    if (!testoMobile(ED_GRUPPO).isEmpty())
        inte1 += QStringLiteral("Gruppo : ") + testoMobile(ED_GRUPPO) + QStringLiteral("   ");
    // Tests the provinces found rather than the typed text, so the region appears only when it
    // really narrowed the customers.
    if (!m_province.isEmpty())
        inte1 += QStringLiteral("Regione : ") + testoMobile(ED_REGIONE) + QStringLiteral("   ");
    const std::pair<const char *, QLineEdit *> numeri[] = {
        {"Zona : ", AE_COD_ZON}, {"Regione : ", AE_COD_REG}, {"Agente : ", AE_COD_AGE}};
    // Numeric codes count as unset at 0, so a field holding "0" is not printed as a filter.
    for (const auto &[t, c] : numeri)
        if (Stringa_in_intero(c->text()) != 0)
            inte1 += QString::fromLatin1(t) + testoMobile(c) + u'/' + desc(c) + QStringLiteral("   ");
    if (!testoMobile(ED_DACAP).isEmpty() && !testoMobile(ED_ACAP).isEmpty())
        inte1 += QStringLiteral("Cap : ") + testoMobile(ED_DACAP) + u'/' + testoMobile(ED_ACAP) + QStringLiteral("  ");
    QString inte2;
    const std::pair<const char *, QLineEdit *> articoli[] = {
        {"Status : ", ED_ARTSTATUS}, {"St.A : ", ED_ARTSTATUSA},         {"St.B : ", ED_ARTSTATUSB},
        {"St.C : ", ED_ARTSTATUSC},  {"St.D : ", ED_ARTSTATUSD},         {"Categoria : ", ED_ACATEGORIA},
        {"Gruppo : ", ED_AGRUPPO},   {"Tipo Prodotto : ", ED_TIPO_PROD}, {"Classe : ", ED_CLASSE}};
    for (const auto &[t, c] : articoli)
        if (!testoMobile(c).isEmpty())
            inte2 += QString::fromLatin1(t) + testoMobile(c) + u'/' + desc(c) + QStringLiteral("  ");
    // The heading is added only when at least one article filter is present; otherwise the label
    // stays empty.
    if (!inte2.trimmed().isEmpty())
        inte2 = QStringLiteral(" Selezione Articoli >> ") + inte2;
    e.emplace_back(QStringLiteral("LBS_INTE1"), inte1);
    e.emplace_back(QStringLiteral("LBS_INTE2"), inte2);
    return e;
}

// The series are rebuilt from the stored values at each print, and the name must be that of the
// chart in the template.
void TFM_SSFATANNIMOBILE::Prepara_stampa(report::Report &r)
{
    Serie_in_report(r, QStringLiteral("ppTC_MOBILE"), Serie_anno_mobile(m_valori, m_anno));
}

std::unique_ptr<report::Pipeline> TFM_SSFATANNIMOBILE::Pipeline_righe()
{
    // The page prints once: one row of no fields.
    auto p = std::make_unique<report::MemoryPipeline>(QStringLiteral("PP_STAMPA"), QStringList{});
    p->addRow({});
    return p;
}

} // namespace vorn
