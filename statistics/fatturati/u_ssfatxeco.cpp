/*
 * Prints a landscape list of documents that carry an eco contribution, one row per document and
 * customer with header totals, quantity and weight, and a closing row of totals. formShow opens
 * the tables and proposes the limits, Controlli turns the fields into the number and date bounds,
 * and the query then reads those bounds, so Controlli has to come first. The rows can be obtained
 * in two ways that must select the same lines: Istruzione writes one grouped statement, while
 * Interroga can sum lines and headers into two temporary tables and join them. Layout_interno
 * describes the page, and its field names must match the column names of both queries.
 */
#include "statistics/fatturati/u_ssfatxeco.h"

#include "lib/anagrafiche/codici_tabelle.h"
#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/sql/condizioni_sql.h"
#include "lib/statistiche/piattaforma/somme_codici.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/dbf.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"
#include "platform/ui/controls.h"
#include "statistics/comune/layout_analisi.h"

#include <QApplication>
#include <QDir>
#include <QToolButton>

namespace vorn {

TFM_SSFATXECO *FM_SSFATXECO = nullptr;

namespace {

// The same condition in table syntax and in SQL: TIPO is one of six letters, CLI_FOR is C and
// CONTA_DC runs from 1 to 30. Both are handed together to Cerca_causale, so a change to one must
// be repeated in the other or the causals accepted would depend on how the table is read.
const QString kFiltro_xbase =
    QStringLiteral("UPPER(TIPO) $ \"FADHKN\" .AND. UPPER(CLI_FOR)=\"C\" .AND. CONTA_DC>=1 .AND. CONTA_DC<=30");
const QString kFiltro_sql = QStringLiteral("(UPPER(TIPO) IN ('F','A','D','H','N','K')) AND UPPER(CLI_FOR)='C' AND "
                                           "CONTA_DC>=1 AND CONTA_DC<=30");

// Dates are bound as ISO text, whose alphabetical order is also calendar order, so comparisons and
// BETWEEN work on it. An invalid date would give no usable text; the start date is therefore
// tested with isValid before it is passed.
SqlValue iso(const QDate &d)
{
    return SqlValue::text(d.toString(QStringLiteral("yyyy-MM-dd")).toStdString());
}

// Packs a date into one integer that sorts like the calendar: 5 March 2024 gives 2024*10000 +
// 3*100 + 5 = 20240305. The date conditions of the summed route take their bounds in this form.
int aaaammgg(const QDate &d)
{
    return d.year() * 10000 + d.month() * 100 + d.day();
}

// The key fields typed as the table has them; false when it cannot be read.
bool Tipi_campi_eco(const QString &cartella, const QString &nome, const std::vector<const char *> &campi,
                    std::vector<SqlColumnHint> &tipi)
{
    try {
        Table t;
        TableOpenOptions o;
        o.readOnly = true;
        t.Open(QDir(cartella).filePath(nome + QStringLiteral(".DBF")).toStdString(), {}, o);
        // The names asked for drive the outer loop, so the hints come out in the caller's order
        // and not in the table's. A name the table lacks adds nothing and raises no error, which
        // is why callers compare the number of hints with the number of names.
        for (const char *n : campi)
            for (const DbfField &f : t.Fields())
                if (f.name == n)
                    tipi.push_back({n, f.type == 'F' ? 'N' : f.type, f.width, f.decimals});
    } catch (const TableError &) {
        // A table that cannot be opened is not reported here; the caller goes back to the single
        // query, which then gives its own error.
        return false;
    }
    return true;
}

// A date of yyyymmdd S<n> as the tables give it (ISO, NULL when empty).
QString Data_eco(int n)
{
    const QString s = QStringLiteral("S") + QString::number(n);
    // With 20240305 the integer divisions give 2024, then 202403 % 100 = 3, then 5, printed as
    // 2024-03-05. One arg() call replaces just the lowest marker, %1, wherever it occurs, and
    // leaves %04d, %02d and %100 alone; a second arg() call would take one of those for a marker.
    return QStringLiteral("IIF(%1=0,NULL,PRINTF('%04d-%02d-%02d',%1/10000,%1/100%100,%1%100))").arg(s);
}

// The list over its documents (E: the lines' key, QTA and PESO; T: the
// headers' SIGLA, totals and NOTA, the credit notes counted; both joined
// on GIORNO, the date as yyyymmdd, NULL when empty).
const QString kColonne_eco = QStringLiteral(
    "SELECT E.NUMERO,E.DATA,E.CODCAUSA,E.MMCC,E.SSSS, T.SIGLA, "
    "IIF(T.NOTA>0,-T.TGEN,T.TGEN) AS TGEN, "
    "IIF(T.NOTA>0,-T.TIMP,T.TIMP) AS TIMP, "
    "IIF(T.NOTA>0,-T.TIVA,T.TIVA) AS TIVA, "
    "IIF(T.NOTA>0,-T.TECO,T.TECO) AS TECO, "
    "CAUSAMAG.[DESC] AS DESCCAUSALE,UPPER(CLIENTI.RAG_SOC) AS RAG_SOC, "
    "IIF(T.NOTA>0,0-E.QTA,E.QTA) AS QTA, "
    "IIF(T.NOTA>0,0-E.PESO,E.PESO) AS PESO "
    "FROM #ECOSOM E "
    "LEFT OUTER JOIN #ECOTES T ON ((E.NUMERO=T.NUMERO) AND (E.GIORNO=T.GIORNO) AND (E.CODCAUSA=T.CODCAUSA)) "
    "LEFT OUTER JOIN CAUSAMAG CAUSAMAG ON (E.CODCAUSA=CAUSAMAG.CODICE) "
    "LEFT OUTER JOIN CLIENTI CLIENTI ON ((E.MMCC=CLIENTI.MMCC) AND (E.SSSS=CLIENTI.SSSS)) ");

} // namespace

// The four Tabella objects are created here but opened in formShow, so nothing in the constructor
// may read records. The form owns them and hands out raw pointers, as to Campi_cliente below.
TFM_SSFATXECO::TFM_SSFATXECO(QWidget *owner)
    : Lista_stampa(owner,
                   {.nome = QStringLiteral("FM_SSFATXECO"),
                    .titolo = QStringLiteral(" Documenti - Riepilogo Eco Contributi"),
                    .esegui = QStringLiteral(" F10 - Conferma")},
                   {.modello = QStringLiteral("Documenti - Riepilogo EcoContributi.RTM"),
                    .personale = false,
                    .griglia = false,
                    .attesa = QStringLiteral(" Selezione Documenti in corso ..."),
                    .vuoto = QStringLiteral("ATTENZIONE ! Documenti inesistenti con le selezioni impostate."),
                    // Tables held elsewhere say so (Testo_errore_lista); any
                    // other failure is the statement's, with the engine's words.
                    .margini = true,
                    .interno = &TFM_SSFATXECO::Layout_interno,
                    .designer_azzera = false,
                    .designer_interno = true,
                    .caricamento = Caricamento_modello::Una_volta}),
      m_catalogo(std::make_unique<Tabella>(QStringLiteral("TABM2"))),
      m_causali(std::make_unique<Tabella>(QStringLiteral("CAUSAMAG"))),
      m_clienti(std::make_unique<Tabella>(QStringLiteral("CLIENTI"))),
      m_fatture(std::make_unique<Tabella>(QStringLiteral("FATTURE")))
{
    TB_CONF->setToolTip(QStringLiteral("F10 - Conferma la statistica"));
    ME_DATAINI = Data("ME_DATAINI");
    Riga(QStringLiteral("Data iniziale"), {ME_DATAINI});
    ME_DATAFIN = Data("ME_DATAFIN");
    Riga(QStringLiteral("Data finale"), {ME_DATAFIN});
    AE_NUMEROINI = Numero("AE_NUMEROINI", 6);
    Riga(QStringLiteral("Numero iniziale"), {AE_NUMEROINI});
    AE_NUMEROFIN = Numero("AE_NUMEROFIN", 6);
    Riga(QStringLiteral("Numero finale"), {AE_NUMEROFIN});
    ED_SIGLA = new ui::CodeEdit(dxTS_DATI, QStringLiteral("ED_SIGLA"), 3);
    Riga(QStringLiteral("Sigla"), {ED_SIGLA});
    Campi_cliente(m_clienti.get());
    AE_CODCAUSA = Numero("AE_CODCAUSA", 3);
    BTR_CAUSALE = new ui::LookupButton(dxTS_DATI, QStringLiteral("BTR_CAUSALE"));
    BTR_CAUSALE->setText(QStringLiteral("..."));
    BTR_CAUSALE->setToolTip(QStringLiteral("Ricerca la causale"));
    // Without a focus policy a click leaves the focus where it was, so pressing the button is not
    // in itself an exit from AE_CODCAUSA, and Tab passes over it.
    BTR_CAUSALE->setFocusPolicy(Qt::NoFocus);
    QObject::connect(BTR_CAUSALE, &QToolButton::clicked, this, [this] { BTR_CAUSALEClick(); });
    LB_D_CAUSALE = Descrizione("LB_D_CAUSALE");
    Riga(QStringLiteral("Causale"), {AE_CODCAUSA, BTR_CAUSALE, LB_D_CAUSALE, Image4});
    resize(560, 330);
}

TFM_SSFATXECO::~TFM_SSFATXECO() = default;

bool TFM_SSFATXECO::formShow()
{
    if (!Apri_archivi(false, {m_causali.get(), m_clienti.get(), &Ditta(), m_fatture.get()}, {}, *m_catalogo, true))
        return false;
    Carica_modello(false);
    // Comes after the tables are open, because the proposed dates and numbers are read from
    // FATTURE.
    Azzera_variabili();
    return true;
}

int TFM_SSFATXECO::Lista_clienti(Tabella &t)
{
    return Apri_lista_conti(t, Mmcc(), Ssss(), QStringLiteral("Cliente"));
}

QWidget *TFM_SSFATXECO::Primo_campo() const
{
    return ME_DATAELAB;
}

// The base class resets its own fields first, then the limits are proposed from the records of
// FATTURE. With an empty table Eof is true after each move, and the dates stay as the base reset
// left them.
void TFM_SSFATXECO::Azzera_variabili()
{
    Lista_stampa::Azzera_variabili();
    Tabella &f = *m_fatture;
    if (f.IsOpen()) {
        f.Refresh();
        // The period proposed is the DATA of the first and of the last record in this order, so
        // the order chosen here must run by date for the two to be the earliest and the latest.
        f.SetOrder(3);
        f.GoTop();
        if (!f.Eof())
            ME_DATAINI->setDate(f.GetDate("DATA"));
        f.GoBottom();
        if (!f.Eof())
            ME_DATAFIN->setDate(f.GetDate("DATA"));
        Estremi(f, 1, "NUMERO", AE_NUMEROINI, AE_NUMEROFIN, true);
    }
    // 0 stands for no causal accepted. A code kept from before the reset would make Uscita_campo
    // treat the same code, typed again, as already checked and skip the lookup.
    m_causale = 0;
    if (m_causali->IsOpen())
        m_causali->Query(QString());
    ME_DATAELAB->setFocus();
}

// Opens the list starting from the code typed and accepts only a positive result, keeping
// m_causale, the field and its description in step. Anything else clears all three and returns the
// focus to the field. Uscita_campo also ends here when a typed code is not accepted.
void TFM_SSFATXECO::BTR_CAUSALEClick()
{
    QString descrizione;
    const int r = Cerca_causale(Stringa_in_intero(AE_CODCAUSA->text()), descrizione, true, m_causali.get(),
                                kFiltro_xbase, kFiltro_sql, 300);
    if (r > 0) {
        m_causale = r;
        AE_CODCAUSA->setText(QString::number(r));
        LB_D_CAUSALE->setText(descrizione);
    } else {
        m_causale = 0;
        AE_CODCAUSA->clear();
        LB_D_CAUSALE->clear();
        AE_CODCAUSA->setFocus();
    }
}

void TFM_SSFATXECO::Uscita_campo(QWidget *w, bool cambiato)
{
    // Only a changed causal code is handled; leaving the field untouched costs no lookup.
    if (w != AE_CODCAUSA || !cambiato)
        return;
    // m_causale is the last code accepted, kept to avoid looking it up twice. The queries and the
    // printed labels do not use it: they read the text of AE_CODCAUSA.
    const int codice = Stringa_in_intero(AE_CODCAUSA->text());
    if (codice == m_causale)
        return;
    // A code of 0 or less is a valid choice and means no limit on the causal, since both queries
    // add that condition only above 0. So the list is not opened.
    if (codice <= 0) {
        LB_D_CAUSALE->clear();
        return;
    }
    // A code not found, deleted or outside the filter opens the list.
    QString descrizione;
    if (Cerca_causale(codice, descrizione, false, m_causali.get(), kFiltro_xbase, kFiltro_sql) > 0) {
        m_causale = codice;
        LB_D_CAUSALE->setText(descrizione);
    } else {
        BTR_CAUSALEClick();
    }
}

// Refuses reversed dates or numbers, putting the focus on the first field of the pair, and
// otherwise stores the bounds that Istruzione and Interroga read. The members are written after
// both tests, so a refused run leaves the earlier bounds in place.
bool TFM_SSFATXECO::Controlli()
{
    if (Data_in_aaaammgg(ME_DATAINI->text()) > Data_in_aaaammgg(ME_DATAFIN->text())) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione date errata."));
        ME_DATAINI->setFocus();
        return false;
    }
    if (Stringa_in_intero(AE_NUMEROFIN->text()) < Stringa_in_intero(AE_NUMEROINI->text())) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezione numeri errata."));
        AE_NUMEROINI->setFocus();
        return false;
    }
    m_da = Stringa_in_intero(AE_NUMEROINI->text());
    m_a = Stringa_in_intero(AE_NUMEROFIN->text());
    // Numbers of 0 or less become open limits: 0 and 0 give 1 to 999999. Because a final number
    // below the initial one has already been refused, the upper default applies only when the
    // initial number is also 0 or less; 100 to 0 never gets here.
    if (m_da <= 0)
        m_da = 1;
    if (m_a <= 0)
        m_a = 999999;
    // A start date that does not pass the check stays null, which both queries read as no lower
    // limit, while the end always gets a date, 31 December 2099 at the latest resort.
    m_inizio = Controllo_data(ME_DATAINI->text(), false, true) ? ME_DATAINI->date() : QDate();
    m_fine = Controllo_data(ME_DATAFIN->text(), false, true) ? ME_DATAFIN->date() : QDate(2099, 12, 31);
    return true;
}

// Writes the single grouped statement. Each condition is added together with its values, since the
// question marks are filled by position: a condition moved without its push_back would compare the
// wrong columns. Amounts change sign when TIPO_CAUSA is N, so a header total of 122 counts as
// -122. The left joins keep lines that have no header, causal or customer record.
void TFM_SSFATXECO::Istruzione(QString &sql, std::vector<SqlValue> &valori) const
{
    sql = QStringLiteral(
        "SELECT FATMOV.NUMERO,FATMOV.DATA,FATMOV.CODCAUSA,FATMOV.MMCC,FATMOV.SSSS, FATTURE.SIGLA, "
        "IIF(FATTURE.TIPO_CAUSA='N',-FATTURE.TGEN,FATTURE.TGEN) AS TGEN, "
        "IIF(FATTURE.TIPO_CAUSA='N',-FATTURE.TIMP,FATTURE.TIMP) AS TIMP, "
        "IIF(FATTURE.TIPO_CAUSA='N',-FATTURE.TIVA,FATTURE.TIVA) AS TIVA, "
        "IIF(FATTURE.TIPO_CAUSA='N',-FATTURE.TECO,FATTURE.TECO) AS TECO, "
        "CAUSAMAG.[DESC] AS DESCCAUSALE,UPPER(CLIENTI.RAG_SOC) AS RAG_SOC, "
        "SUM(IIF(FATTURE.TIPO_CAUSA='N',-FATMOV.QTA,FATMOV.QTA)) AS QTA, "
        "SUM(IIF(FATTURE.TIPO_CAUSA='N',-FATMOV.PESO,FATMOV.PESO)) AS PESO "
        "FROM FATMOV FATMOV "
        "LEFT OUTER JOIN FATTURE FATTURE ON ((FATMOV.NUMERO=FATTURE.NUMERO) AND (FATMOV.DATA=FATTURE.DATA) AND "
        "(FATMOV.CODCAUSA=FATTURE.CODCAUSA)) "
        "LEFT OUTER JOIN CAUSAMAG CAUSAMAG ON (FATMOV.CODCAUSA=CAUSAMAG.CODICE) "
        "LEFT OUTER JOIN CLIENTI CLIENTI ON ((FATMOV.MMCC=CLIENTI.MMCC) AND (FATMOV.SSSS=CLIENTI.SSSS)) "
        "WHERE (FATMOV.NUMERO>=?) AND (FATMOV.NUMERO<=?) ");
    valori = {SqlValue::integer(m_da), SqlValue::integer(m_a)};
    // BETWEEN never matches a null date, so a start date leaves out undated lines. With no start
    // date they are asked for explicitly, and the summed route has to do the same.
    if (m_inizio.isValid()) {
        sql += QStringLiteral("AND (FATMOV.DATA BETWEEN ? AND ?) ");
        valori.push_back(iso(m_inizio));
        valori.push_back(iso(m_fine));
    } else {
        sql += QStringLiteral("AND ((FATMOV.DATA<=?) OR (FATMOV.DATA IS NULL)) ");
        valori.push_back(iso(m_fine));
    }
    sql += QStringLiteral("AND (FATMOV.IMPOECO<>0) AND (FATMOV.TIPO='A') ");
    if (const QString sigla = ED_SIGLA->text().trimmed().toUpper(); !sigla.isEmpty()) {
        sql += QStringLiteral("AND (UPPER(FATTURE.SIGLA)=?) ");
        valori.push_back(SqlValue::text(sigla));
    }
    if (const int c = Stringa_in_intero(AE_CODCAUSA->text()); c > 0) {
        sql += QStringLiteral("AND (FATMOV.CODCAUSA=?) ");
        valori.push_back(SqlValue::integer(c));
    }
    // Both halves of the customer code must be set; one alone adds no condition. Interroga and
    // Etichette apply the same test, so the heading names a customer just when the rows are
    // limited to one.
    if (Mmcc() > 0 && Ssss() > 0) {
        sql += QStringLiteral("AND (FATMOV.MMCC=?) AND (FATMOV.SSSS=?) ");
        valori.push_back(SqlValue::integer(Mmcc()));
        valori.push_back(SqlValue::integer(Ssss()));
    }
    // The twelve grouped columns are those ahead of QTA and PESO. The header totals are grouped
    // and not summed, so they are not multiplied by the lines: two lines of quantity 2 and 3 under
    // a header of 122 give one row with 122 and 5. A column added to the SELECT shifts these
    // positions.
    sql += QStringLiteral("GROUP BY 1,2,3,4,5,6,7,8,9,10,11,12 ORDER BY FATMOV.NUMERO,FATMOV.DATA");
}

// Takes the base class's query when the summed route is switched off or the tables lack what it
// needs. Otherwise it sums the lines into #ECOSOM and the headers into #ECOTES, then joins the two
// small tables into the rows to print.
bool TFM_SSFATXECO::Interroga()
{
    if (!somme_in_lettura)
        return Lista_stampa::Interroga();
    // The key fields typed as the tables have them; a table that cannot be
    // read fails as the one statement says it.
    const QString cartella = Cerca_cartella_file(QStringLiteral("FATMOV.DBF")),
                  cartella_testate = Cerca_cartella_file(QStringLiteral("FATTURE.DBF"));
    std::vector<SqlColumnHint> tipi, tipi_testate;
    // The count is tested before the first hint is read, so index 0 exists and is SIGLA, the first
    // name asked for. It must be a character field because its value is later cut out of a text
    // key.
    if (!Tipi_campi_eco(cartella, QStringLiteral("FATMOV"), {"NUMERO", "DATA", "CODCAUSA", "MMCC", "SSSS"}, tipi) ||
        tipi.size() != 5 ||
        !Tipi_campi_eco(cartella_testate, QStringLiteral("FATTURE"),
                        {"SIGLA", "NUMERO", "DATA", "CODCAUSA", "TIPO_CAUSA", "TGEN", "TIMP", "TIVA", "TECO"},
                        tipi_testate) ||
        tipi_testate.size() != 9 || tipi_testate[0].type != 'C')
        return Lista_stampa::Interroga();
    // Keeps the hints for SIGLA, NUMERO, DATA and CODCAUSA. The other five fields only had to be
    // present, as their values reach #ECOTES through the sums.
    tipi_testate.resize(4);

    // The lines summed per document while read.
    Ramo_codici r;
    r.tabella = Percorso_tabella_sql(cartella, QStringLiteral("FATMOV"));
    r.chiave = QStringLiteral("NUMERO");
    r.chiavi = {QStringLiteral("DATA"), QStringLiteral("CODCAUSA"), QStringLiteral("MMCC"), QStringLiteral("SSSS")};
    using C = Condizione_codici;
    // These conditions repeat the WHERE of Istruzione and must change with it. The series is the
    // one limit missing here, because it belongs to the header and is applied further down.
    r.filtro = {C::Di_numero(QStringLiteral("IMPOECO"), QStringLiteral("<>"), 0),
                C::Di_testo(QStringLiteral("TIPO"), QStringLiteral("A")),
                C::Di_numero(QStringLiteral("NUMERO"), QStringLiteral(">="), m_da),
                C::Di_numero(QStringLiteral("NUMERO"), QStringLiteral("<="), m_a)};
    // With no start date the excluded dates are described and then negated: an end of 31 December
    // 2024 gives 20250101 to 99991231, and Non() keeps everything outside it, undated lines
    // included.
    if (m_inizio.isValid())
        r.filtro.push_back(C::Di_date(QStringLiteral("DATA"), aaaammgg(m_inizio), aaaammgg(m_fine)));
    else // up to the end, or no date
        r.filtro.push_back(C::Di_date(QStringLiteral("DATA"), aaaammgg(m_fine.addDays(1)), 99991231).Non());
    if (const int c = Stringa_in_intero(AE_CODCAUSA->text()); c > 0)
        r.filtro.push_back(C::Di_numero(QStringLiteral("CODCAUSA"), QStringLiteral("="), c));
    if (Mmcc() > 0 && Ssss() > 0) {
        r.filtro.push_back(C::Di_numero(QStringLiteral("MMCC"), QStringLiteral("="), Mmcc()));
        r.filtro.push_back(C::Di_numero(QStringLiteral("SSSS"), QStringLiteral("="), Ssss()));
    }
    // Column n comes back as S followed by n+1: QTA, column 0, is S1, NUMERO is S3 and DATA is S4.
    // Changing the order of the names means changing the SELECT below, the argument of Data_eco
    // and the list of decimals, which follows the same positions.
    int colonna = 0;
    for (const char *n : {"QTA", "PESO", "NUMERO", "DATA", "CODCAUSA", "MMCC", "SSSS"}) {
        Somma_codici k;
        k.colonna = colonna++;
        k.campo = QString::fromLatin1(n);
        k.primo = k.colonna >= 2; // the document's key
        r.somme.push_back(k);
    }
    Piano_somme_codici piano;
    piano.decimali = {3, 3, 0, 0, 0, 0, 0};
    // The branch is moved away here, so its filter is read back below through piano.rami.front()
    // and no longer from r.
    piano.rami.push_back(std::move(r));
    Parametri_sql p;
    // An empty date arrives as 0 and NULLIF turns it into NULL in GIORNO. NULL equals nothing in a
    // join, so an undated line finds no header, just as with the comparison on DATA in Istruzione.
    // The values bound in this text collect in p, which is needed again at execution.
    const QString somme = QStringLiteral("SELECT S3 AS NUMERO,") + Data_eco(4) +
                          QStringLiteral(" AS DATA,NULLIF(S4,0) AS GIORNO,S5 AS CODCAUSA,S6 AS MMCC,S7 AS SSSS,"
                                         "S1 AS QTA,S2 AS PESO "
                                         "INTO #ECOSOM FROM ") +
                          Sql_somme_codici(p, piano);

    // The headers read once: per SIGLA and key, the totals of the first
    // and the credit notes counted.
    Ramo_codici h;
    h.tabella = Percorso_tabella_sql(cartella_testate, QStringLiteral("FATTURE"));
    h.chiave = QStringLiteral("SIGLA");
    h.chiavi = {QStringLiteral("NUMERO"), QStringLiteral("DATA"), QStringLiteral("CODCAUSA")};
    // Only the headers the lines can join (numbers, dates, causal, series).
    for (const Condizione_codici &x : piano.rami.front().filtro)
        if (x.campo == u"NUMERO" || x.campo == u"DATA" || x.campo == u"CODCAUSA")
            h.filtro.push_back(x);
    if (const QString sigla = ED_SIGLA->text().trimmed().toUpper(); !sigla.isEmpty())
        h.filtro.push_back(C::Di_maiuscolo(QStringLiteral("SIGLA"), sigla));
    // Numbering restarts for the headers, and here each field keeps the first value met instead of
    // a sum, so a repeated header does not double the totals.
    colonna = 0;
    for (const char *n : {"NUMERO", "DATA", "CODCAUSA", "TGEN", "TIMP", "TIVA", "TECO"}) {
        Somma_codici k;
        k.colonna = colonna++;
        k.campo = QString::fromLatin1(n);
        k.primo = true;
        h.somme.push_back(k);
    }
    // After the loop colonna is 7, so this count is read as S8 and named NOTA. It has no field,
    // just the condition on TIPO_CAUSA; above 0, the final SELECT reverses the sign of totals,
    // quantity and weight.
    Somma_codici nota;
    nota.colonna = colonna;
    nota.se = {C::Di_testo(QStringLiteral("TIPO_CAUSA"), QStringLiteral("N"))};
    h.somme.push_back(nota);
    Piano_somme_codici testate;
    testate.decimali = {0, 0, 0, 2, 2, 2, 2, 0};
    testate.rami.push_back(std::move(h));
    Parametri_sql pt;
    // CODICE holds the key parts divided by CHAR(31), and the series is whatever precedes the
    // first one. For a series AB the divider is at position 3, so SUBSTR takes 2 characters.
    const QString somme_testate =
        QStringLiteral("SELECT SUBSTR(CODICE,1,INSTR(CODICE,CHAR(31))-1) AS SIGLA,S1 AS NUMERO,"
                       "NULLIF(S2,0) AS GIORNO,S3 AS CODCAUSA,S4 AS TGEN,S5 AS TIMP,S6 AS TIVA,S7 AS TECO,S8 AS NOTA "
                       "INTO #ECOTES FROM ") +
        Sql_somme_codici(pt, testate);
    QString sql = kColonne_eco;
    std::vector<SqlValue> valori;
    // The condition on the headers alone would not be enough: with the left join, lines of other
    // series would remain with empty header columns. Testing T.SIGLA on the joined rows removes
    // them.
    if (const QString sigla = ED_SIGLA->text().trimmed().toUpper(); !sigla.isEmpty()) {
        sql += QStringLiteral("WHERE (UPPER(T.SIGLA)=?) ");
        valori.push_back(SqlValue::text(sigla));
    }
    // NUMERO and DATA lead as in Istruzione, and the other ten unsummed columns settle the ties
    // between documents with the same number and date.
    sql += QStringLiteral("ORDER BY 1,2,3,4,5,6,7,8,9,10,11,12");

    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString attesa = Impostazioni_stampa().attesa;
    SB_INFO->setSimpleText(attesa);
    if (SB_INFO->panelCount() > 0)
        SB_INFO->setPanelText(0, attesa);
    SqlConnection c;
    Prepara_connessione_archivi(c);
    SqlRowSet &righe = Righe_esecuzione();
    righe.clear();
    righe.setCompact(true); // packed: the print reads them through the getters
    bool ok = c.connect();
    if (ok) {
        // The hints give the key columns of each temporary table the types they have in the source
        // table. They are set anew before each INTO and emptied afterwards, so that they do not
        // reach the following statements.
        c.setIntoHints(tipi);
        ok = c.exec(somme, nullptr, p.Valori());
        c.setIntoHints(tipi_testate);
        ok = ok && c.exec(somme_testate, nullptr, pt.Valori());
        c.setIntoHints({});
    }
    // Runs only if both temporary tables were filled, since the joined SELECT reads the two of
    // them.
    ok = ok && c.open(sql, righe, valori);
    if (ok) {
        c.exec(QStringLiteral("DROP TABLE #ECOSOM"));
        c.exec(QStringLiteral("DROP TABLE #ECOTES"));
    }
    // Every outcome passes through here, because failures travel in ok and nothing returns after
    // the cursor was set. Qt stacks override cursors, so a return added above would leave the wait
    // cursor on; it is also removed before any message appears.
    QApplication::restoreOverrideCursor();
    SB_INFO->setSimpleText(QString());
    if (SB_INFO->panelCount() > 0)
        SB_INFO->setPanelText(0, QString());
    if (!ok) {
        Mostra_messaggio(Testo_errore_lista(c, Impostazioni_stampa()));
        return false;
    }
    return Righe_trovate(righe);
}

// Describes the selection in the two heading lines, using the texts shown on the form and not the
// bounds stored by Controlli. The names returned must be those of the labels placed by
// Layout_interno.
std::vector<std::pair<QString, QString>> TFM_SSFATXECO::Etichette() const
{
    QString inte1 = QStringLiteral("Da Data : ") + ME_DATAINI->text() + QStringLiteral(" a Data : ") +
                    ME_DATAFIN->text() + QString(6, u' ') + QStringLiteral("Da Numero : ") + AE_NUMEROINI->text() +
                    QStringLiteral(" a Numero : ") + AE_NUMEROFIN->text() + QString(5, u' ');
    if (const QString sigla = ED_SIGLA->text().trimmed(); !sigla.isEmpty())
        inte1 += QStringLiteral("Sigla : ") + sigla + QString(4, u' ');
    QString inte2;
    if (Mmcc() > 0 && Ssss() > 0)
        inte2 += QStringLiteral("Cliente : ") + LB_D_CLIENTE->text() + QString(2, u' ');
    if (Stringa_in_intero(AE_CODCAUSA->text()) > 0)
        inte2 += QStringLiteral("Causale : ") + AE_CODCAUSA->text() + u'/' + LB_D_CAUSALE->text() + QString(4, u' ');
    return {{QStringLiteral("LBS_INTE1"), inte1}, {QStringLiteral("LBS_INTE2"), inte2}};
}

// Builds the built-in page as XML. One list of columns drives headings, detail and totals, so a
// column is added or moved in a single place, provided its field is also in campi.
QByteArray TFM_SSFATXECO::Layout_interno()
{
    using namespace layout_analisi;
    using report::Align;
    using report::Band;
    using report::BandKind;
    using report::Element;
    using report::ElementKind;
    report::ReportTemplate r;
    r.title = QStringLiteral("Documenti - Riepilogo EcoContributi");
    r.landscape = true;
    r.pipeline = QStringLiteral("PP_STAMPA");
    const QStringList campi{QStringLiteral("NUMERO"),   QStringLiteral("DATA"),        QStringLiteral("SIGLA"),
                            QStringLiteral("CODCAUSA"), QStringLiteral("DESCCAUSALE"), QStringLiteral("TGEN"),
                            QStringLiteral("TIMP"),     QStringLiteral("TIVA"),        QStringLiteral("TECO"),
                            QStringLiteral("QTA"),      QStringLiteral("PESO"),        QStringLiteral("MMCC"),
                            QStringLiteral("SSSS"),     QStringLiteral("RAG_SOC")};
    r.pipelines.push_back(Pipeline_ditta());
    r.pipelines.push_back({QStringLiteral("PP_STAMPA"), campi});
    // The fourth value is the width, and the widths add up to 277, the same as the total line and
    // the heading labels; widening one column means narrowing another. The last flag marks the
    // columns that get a total.
    const std::vector<Colonna> colonne{
        {QStringLiteral("DOCUMENTO"), QStringLiteral("numero"), QStringLiteral("NUMERO"), 14},
        {QString(), QStringLiteral("data"), QStringLiteral("DATA"), 20, {}, true},
        {QString(), QStringLiteral("sigla"), QStringLiteral("SIGLA"), 10, {}, true},
        {QString(), QStringLiteral("cs."), QStringLiteral("CODCAUSA"), 8},
        {QString(), QStringLiteral("descrizione"), QStringLiteral("DESCCAUSALE"), 44, {}, true},
        {QStringLiteral("Totali"), QStringLiteral("documento"), QStringLiteral("TGEN"), 22, kImporto, false, true},
        {QString(), QStringLiteral("imponibile"), QStringLiteral("TIMP"), 22, kImporto, false, true},
        {QString(), QStringLiteral("IVA"), QStringLiteral("TIVA"), 18, kImporto, false, true},
        {QStringLiteral("Totali per EcoContributo"), QStringLiteral("importo"), QStringLiteral("TECO"), 26, kImporto,
         false, true},
        {QString(), QStringLiteral("qtà"), QStringLiteral("QTA"), 16, {}, false, true},
        {QString(), QStringLiteral("peso"), QStringLiteral("PESO"), 16, {}, false, true},
        {QStringLiteral("Cliente"), QStringLiteral("mmcc"), QStringLiteral("MMCC"), 10},
        {QString(), QStringLiteral("ssss"), QStringLiteral("SSSS"), 10},
        {QString(), QStringLiteral("ragione sociale"), QStringLiteral("RAG_SOC"), 41, {}, true}};
    Band testata;
    testata.kind = BandKind::PageHeader;
    testata.height = 40;
    Ditta_testata(testata);
    testata.elements.push_back(Etichetta(QStringLiteral("LBS_TITOLO"), 130, 0, 110, 6,
                                         QStringLiteral("LISTA DOCUMENTI - RIEPILOGO ECOCONTRIBUTI"), 11, true,
                                         Align::Center));
    testata.elements.push_back(
        Etichetta(QStringLiteral("LBS_DATAELAB"), 240, 0, 37, 5, QString(), 8, false, Align::Right));
    testata.elements.push_back(Numero_pagina(QStringLiteral("SV_PAGINA"), 240, 5, 37));
    testata.elements.push_back(Etichetta(QStringLiteral("LBS_INTE1"), 0, 21, 277, 4.5, QString(), 8));
    testata.elements.push_back(Etichetta(QStringLiteral("LBS_INTE2"), 0, 25.5, 277, 4.5, QString(), 8));
    Intestazioni(testata, colonne, 31, QStringLiteral("ECO"));
    Band dettaglio;
    dettaglio.kind = BandKind::Detail;
    dettaglio.height = kRiga;
    layout_analisi::Righe(dettaglio, colonne, QStringLiteral("PP_STAMPA"), QStringLiteral("ECO"));
    Band totale;
    totale.kind = BandKind::Summary;
    totale.height = kRiga + 3;
    totale.elements.push_back(Linea(QStringLiteral("LN_TOTALE"), 0.5, 277));
    totale.elements.push_back(
        Etichetta(QStringLiteral("LBT_TOTALE"), 14, 1, 60, kRiga, QStringLiteral("Totale"), kCorpo, true));
    // x advances for each column, totalled or not, so that every total falls under its own
    // figures: the first five widths, 14+20+10+8+44, put TGEN at 96 and TIMP at 118. The word
    // Totale runs from 14 to 74 and stays clear of them.
    double x = 0;
    for (const Colonna &c : colonne) {
        if (c.somma) {
            Element e = Campo(QStringLiteral("CT_") + c.campo, x, 1, c.larghezza, QStringLiteral("PP_STAMPA"), c.campo,
                              c.formato, false, Align::Right);
            // Campo supplies an ordinary data field, which becomes a calculated one here; the CT_
            // prefix keeps its name apart from the column's.
            e.kind = ElementKind::Calc;
            e.font.bold = true;
            totale.elements.push_back(e);
        }
        x += c.larghezza;
    }
    // The bands are copied into the template, so they must be complete by now; later changes to
    // testata, dettaglio or totale would not reach the XML.
    r.bands = {testata, dettaglio, totale};
    return report::toXml(r).toUtf8();
}

} // namespace vorn
