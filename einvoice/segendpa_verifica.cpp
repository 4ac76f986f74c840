// TFM_SEGENDPA: opening, the selection of the invoices into _FATELE and the
// verification of every issued file against the archive.

#include "einvoice/segendpa_interno.h"

#include "einvoice/file_fattura.h"
#include "einvoice/sigle_fatture.h"

#include "lib/anagrafiche/dati_fattura_elettronica.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/bgr_color.h"
#include "platform/ui/controls.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/work_grid.h"
#include "platform/xml/xml_reader.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>

namespace vorn {

namespace {

// _FATELE; ERRXSD carries the first schema error of the file.
constexpr std::initializer_list<Campo_lavoro> kCampi = {
    {"NUMERO", 'N', 6, 0},     {"SEZIONALE", 'C', 2, 0},   {"CONTADOC", 'N', 2, 0},  {"DATA", 'D', 8, 0},
    {"CODCAUSA", 'N', 3, 0},   {"TIPO_CAUSA", 'C', 1, 0},  {"MMCC", 'N', 4, 0},      {"SSSS", 'N', 4, 0},
    {"PAGAMENTO", 'N', 3, 0},  {"TGEN", 'N', 15, 2},       {"TIMP", 'N', 15, 2},     {"TIVA", 'N', 15, 2},
    {"FILE_PA", 'C', 14, 0},   {"INVIATA", 'N', 1, 0},     {"RAG_SOC", 'C', 90, 0},  {"DESCCAU", 'C', 30, 0},
    {"DESCPAG", 'C', 60, 0},   {"INDICEPA", 'C', 7, 0},    {"SELEZIONA", 'L', 1, 0}, {"ERRORE", 'L', 1, 0},
    {"FILEXML", 'L', 1, 0},    {"FILEPDF", 'L', 1, 0},     {"ERRCLI", 'C', 100, 0},  {"PUNTACLI", 'N', 6, 0},
    {"PUNTAFAT", 'N', 6, 0},   {"PUNTAALT", 'N', 6, 0},    {"OKGEN", 'L', 1, 0},     {"FILEZIP", 'C', 30, 0},
    {"SIGLAFZI", 'C', 5, 0},   {"ERRXML", 'C', 50, 0},     {"SIGLAXML", 'C', 5, 0},  {"NINVIO", 'N', 8, 0},
    {"EMAILPEC", 'C', 100, 0}, {"FILESTAZIP", 'C', 30, 0}, {"CAUXML", 'C', 4, 0},    {"ERRXSD", 'C', 250, 0},
};

// Trimmed and upper-cased here, so that the literal comparisons further down, such as DI_PERSONA
// with "S" or CODISO with "IT", do not depend on how the field was typed.
QString u(const Tabella &t, const char *campo)
{
    return t.GetTrimString(campo).toUpper();
}

// Gives an amount as the XML writes it, with a decimal point. The pictures hold no thousands
// separator, so the comma that is replaced can only be the decimal one: 1234.5 becomes 1234.50.
// The rate picture has room for two whole digits, the amount picture for nine.
QString importo(double v, bool aliquota = false)
{
    return Formatta_picture(
               v, {.picture = aliquota ? QStringLiteral("@E 99,99") : QStringLiteral("@E 999999999,99"), .decimali = 2})
        .replace(QLatin1Char(','), QLatin1Char('.'));
}

// Element text by path below a node ("" when missing).
const xml::Node *nodo(const xml::Node *n, std::initializer_list<const char *> via)
{
    for (const char *p : via) {
        // A null is accepted at each step, the first included, so callers can pass a parent they
        // have not tested and get null back.
        if (!n)
            return nullptr;
        n = n->child(QString::fromLatin1(p));
    }
    return n;
}
// A missing element and an empty one both read as "". An expected value that is itself empty
// therefore matches a file that leaves the element out.
QString valore(const xml::Node *n, std::initializer_list<const char *> via)
{
    const xml::Node *x = nodo(n, via);
    return x ? x->value() : QString();
}

// The free-text reading: the child's markup without its first start and end
// tags and its CDATA markers, references kept as written.
QString Testo_nodo(const xml::Node *n, const char *nome)
{
    const xml::Node *c = n ? n->child(QString::fromLatin1(nome)) : nullptr;
    if (!c)
        return {};
    QString t = c->markup();
    // Blank markup goes back as it is; there is no tag in it to take off.
    if (t.trimmed().isEmpty())
        return t;
    // Cuts from the first occurrence of the opening text up to the next closing character, both
    // included. If either is missing the text is left alone.
    auto togli = [&t](const QString &apre, QChar chiude) {
        const int i = t.indexOf(apre);
        const int j = i >= 0 ? t.indexOf(chiude, i) : -1;
        if (j >= 0)
            t.remove(i, j - i + 1);
    };
    // The start tag has to go first, because "<" also matches an end tag. <Nome>ROSSI</Nome>
    // becomes ROSSI</Nome> here and ROSSI at the next call. A self-closed <Nome/> is removed whole
    // by this call and leaves "".
    togli(QStringLiteral("<"), u'>');
    togli(QStringLiteral("</"), u'>');
    for (const QString &x : {QStringLiteral("<![CDATA["), QStringLiteral("]]>")})
        if (const int i = t.indexOf(x); i >= 0)
            t.remove(i, x.size());
    return t;
}

// Compares a value of the file with the expected one and, when they differ, writes the label of
// the field into the caller's string. A match writes nothing, so an earlier finding stays; a later
// mismatch overwrites it, so the string ends up naming the last difference met.
struct Confronto
{
    QString &errore;
    // T: trimmed; U: trimmed and upper case; F: as read.
    void t(const QString &file, const QString &atteso, const QString &etichetta)
    {
        if (file.trimmed() != atteso.trimmed())
            errore = etichetta;
    }
    void uc(const QString &file, const QString &atteso, const QString &etichetta)
    {
        if (file.trimmed().toUpper() != atteso.trimmed().toUpper())
            errore = etichetta;
    }
    // Spaces and case count here. It serves the dates, numbers and amounts of the body, where the
    // expected text is built in the exact form the file must have.
    void f(const QString &file, const QString &atteso, const QString &etichetta)
    {
        if (file != atteso)
            errore = etichetta;
    }
    // A party's seat; the province only when given.
    void sede(const xml::Node *s, const QString &indirizzo, const QString &cap, const QString &comune,
              const QString *provincia, const QString &nazione, const QString &chi, const QString &voce_comune)
    {
        // Street and town are free text and are read with Testo_nodo, which copes with CDATA; the
        // short codes are read with valore. A null seat gives empty texts, which then differ from
        // any filled field of the archive.
        uc(Testo_nodo(s, "Indirizzo"), indirizzo, QStringLiteral("Indirizzo ") + chi);
        uc(valore(s, {"CAP"}), cap, QStringLiteral("Cap ") + chi);
        uc(Testo_nodo(s, "Comune"), comune, voce_comune + QLatin1Char(' ') + chi);
        // A null pointer means that the province is not to be compared. Callers pass it for a
        // customer whose country is not IT.
        if (provincia)
            uc(valore(s, {"Provincia"}), *provincia, QStringLiteral("Provincia ") + chi);
        uc(valore(s, {"Nazione"}), nazione, QStringLiteral("Nazione ") + chi);
    }
};

// The customer as the XML is expected to show it, not as the archive stores it. Verifica_riga
// fills it and then blanks the fields that do not apply to that kind of customer; an empty nome
// tells the comparison to use first name and surname, an empty partita to use CodiceFiscale.
struct Cliente_xml
{
    QString paese, nome, indice, partita, fiscale, nome_p, cognome, indirizzo, cap, localita, provincia, pec;
};

} // namespace

// Reduces the flags left by Verifica_riga to one state. The order of the tests is the priority: a
// sent invoice is Inviata whatever else the row says, and a row with both ERRXML and ERRCLI filled
// is Diverso.
Stato_riga Stato_riga_fatele(const Tabella &f)
{
    if (f.GetInteger("INVIATA") == 1)
        return Stato_riga::Inviata;
    if (f.GetLogical("ERRORE"))
        return Stato_riga::Errore_archivio;
    if (f.GetTrimString("SIGLAXML").isEmpty())
        return Stato_riga::Da_generare;
    // A SIGLAXML without a file means that a name was assigned to the invoice but no such file was
    // found; without a SIGLAXML the row has already left as Da_generare.
    if (!f.GetLogical("FILEXML"))
        return Stato_riga::File_mancante;
    // The schema's finding (ERRXSD) is shown, it does not decide.
    if (!f.GetTrimString("ERRXML").isEmpty())
        return Stato_riga::Diverso;
    if (!f.GetTrimString("ERRCLI").isEmpty())
        return Stato_riga::Errore_cliente;
    return Stato_riga::Inviabile;
}

// Looks for a file name without regard to case, for file systems that do tell cases apart. The
// path returned carries the name as it stands on disk; it is empty when nothing matches.
QString Trova_file_senza_maiuscole(const QString &cartella, const QString &nome)
{
    // An empty path makes QDir stand for the current directory, which would then be searched
    // instead.
    if (cartella.isEmpty())
        return {};
    const QDir d(cartella);
    for (const QString &n : d.entryList(QDir::Files))
        if (n.compare(nome, Qt::CaseInsensitive) == 0)
            return d.filePath(n);
    return {};
}

// Builds the path of the row's XML file from DATA, the transmitter code and SIGLAXML. With code X
// and sigla 0001A the name is ITX_0001A.xml.
QString File_xml_riga(const Tabella &f, const QString &trasmittente)
{
    const QString sigla = f.GetTrimString("SIGLAXML");
    const QString cartella = Cartella_documenti_xml(f.GetDate("DATA"), true);
    if (sigla.isEmpty() || cartella.isEmpty())
        return {};
    const QString nome = QStringLiteral("IT") + trasmittente + QStringLiteral("_") + sigla + QStringLiteral(".xml");
    const QString trovato = Trova_file_senza_maiuscole(cartella, nome);
    // When no file is found the expected path is still returned, so a non-empty result does not
    // prove that the file exists. Empty means that the sigla or the folder is missing.
    return trovato.isEmpty() ? QDir(cartella).filePath(nome) : trovato;
}

// The starting day itself belongs to the period. If the session's start date is empty or not in
// the form dd.MM.yyyy, the answer is false for every date.
bool In_periodo_fatture_elettroniche(const QDate &data)
{
    const QDate inizio =
        QDate::fromString(Sessione_corrente().Data_inizio_fatture_elettroniche, QStringLiteral("dd.MM.yyyy"));
    return inizio.isValid() && data.isValid() && data >= inizio;
}

// Creates the work table first and then opens the archives, so a failure on _FATELE leaves with no
// archive opened.
bool TFM_SEGENDPA::Stato::apri()
{
    if (!Apri_tabella_lavoro(fatele, QStringLiteral("_FATELE.DBF"), kCampi))
        return false;
    std::vector<Tabella *> t = {&articoli, &artvar, &bolle,   &causamag, &clienti, &condpag, &ditta,
                                &fatalt,   &fatmov, &fatture, &tab_aut,  &tab_iva, &tab_mag, &totfat};
    // The names are taken from the same vector, which keeps the two lists parallel whatever is
    // added to or removed from it. A table added there must be added to chiudi as well.
    QStringList n;
    for (Tabella *x : t)
        n << x->Nome();
    return Apri_archivi(false, t, n, catalogo, true);
}

void TFM_SEGENDPA::Stato::chiudi()
{
    // The IsOpen test lets this run after an opening that stopped half way, and run twice without
    // harm.
    for (Tabella *t : {&catalogo, &ditta, &causamag, &clienti, &condpag, &fatture, &fatmov, &fatalt, &totfat, &tab_mag,
                       &tab_iva, &bolle, &artvar, &articoli, &tab_aut, &fatele})
        if (t->IsOpen()) {
            t->Unlock(0);
            t->Close();
        }
}

// Empties the list and gives up the locks on FATTURE and on tab_aut, while the tables stay open
// for another selection.
void TFM_SEGENDPA::Stato::svuota()
{
    if (fatele.IsOpen())
        fatele.Zap();
    if (fatture.IsOpen())
        fatture.Unlock(0);
    if (tab_aut.IsOpen())
        tab_aut.Unlock(0);
}

// Reads the first record of the firm's table, refreshed beforehand so that a change made elsewhere
// is seen. An empty table gives an empty code.
QString TFM_SEGENDPA::Stato::codice_trasmittente()
{
    ditta.Refresh();
    ditta.GoTop();
    return ditta.Eof() ? QString() : u(ditta, "DI_CODFITR");
}

// Takes the first and last record in order 3, so the results are the extreme dates in so far as
// that order follows DATA. An empty archive gives two null dates. Order 1 is put back at the end
// because this method changes the order of a shared table.
void TFM_SEGENDPA::Stato::estremi_date(QDate &prima, QDate &ultima)
{
    fatture.Refresh();
    fatture.SetOrder(3);
    fatture.GoTop();
    prima = fatture.Eof() ? QDate() : fatture.GetDate("DATA");
    fatture.GoBottom();
    ultima = fatture.Eof() ? QDate() : fatture.GetDate("DATA");
    fatture.SetOrder(1);
}

// Copies the firm's data once, already in the form used for the comparison, so that verifica can
// reuse it for each row without going back to the table.
void TFM_SEGENDPA::Stato::istantanea_ditta()
{
    ditta.Refresh();
    ditta.GoTop();
    Ditta_xml &d = ditta_xml;
    // Starts from blank fields: only one of denominazione and the pair nome and cognome is filled
    // below, and the other must not keep values of an earlier snapshot.
    d = Ditta_xml();
    d.partita = u(ditta, "DI_PARTITA");
    d.persona = u(ditta, "DI_PERSONA") == u"S";
    // The second trim follows the cut because the 80th character may be a space. The address and
    // the town are handled in the same way at 60.
    if (!d.persona)
        d.denominazione = ditta.GetTrimString("DI_DENOMIN").left(80).trimmed().toUpper();
    else {
        d.nome = u(ditta, "DI_NOME");
        d.cognome = u(ditta, "DI_COGNOME");
    }
    d.regime = u(ditta, "DI_REGIME");
    d.indirizzo = ditta.GetTrimString("DI_INDSEDE").left(60).trimmed().toUpper();
    d.cap = u(ditta, "DI_CAPSEDE");
    d.comune = ditta.GetTrimString("DI_COMSEDE").left(60).trimmed().toUpper();
    d.provincia = u(ditta, "DI_PROSEDE");
    d.ufficio_rea = u(ditta, "DI_ISCRUFF");
    d.numero_rea = u(ditta, "DI_NUMESAT");
    d.capitale = importo(ditta.GetDouble("DI_CAPVERS"));
    d.socio = u(ditta, "DI_SOCIO");
    d.liquidazione = u(ditta, "DI_LIQUIDA");
    d.categoria = u(ditta, "DI_CATDIT");
    d.indice_pa = u(ditta, "DI_INDPA");
    d.email_pec = ditta.GetTrimString("DI_EMAPEC");
}

// Fills _FATELE with the invoices still to be sent in the given dates, either of which may be
// invalid to mean no limit. Returns the number of rows copied, or -1 when the query fails or the
// user gives up. Zero covers both an empty result and one whose rows were all skipped.
int TFM_SEGENDPA::Stato::seleziona(TFM_SEGENDPA &f, const QDate &inizio, const QDate &fine)
{
    ui::LongOperation op(QStringLiteral(" Fattura Elettronica "), f.SB_INFO);
    op.setQuestion(QStringLiteral("Si vuole abbandonare ?"));
    op.setStatus(QStringLiteral(" Selezione Documenti in corso ..."), 0);
    // The old list goes before the query runs, so after an error it is empty; after an
    // interruption in the loop it holds the rows copied so far.
    fatele.Zap();
    f.Progressione.clear();
    struct Ripristino
    {
        // The destructor runs on each of the returns below. Being declared before the connection
        // and the row set, it is destroyed after them, when the query is already closed.
        ~Ripristino() { Ripristina_ambiente_tabelle(); }
    } ripristino;
    SqlConnection sql;
    sql.setReadOnly(true);
    sql.setConnectPath(Sessione_corrente().Area_comune_2.toStdString());
    const QString cartella = Cerca_cartella_file(QStringLiteral("FATTURE.DBF"));
    std::vector<QString> istruzione{QStringLiteral("SELECT DISTINCT "),
                                    QStringLiteral("NUMERO,CONTADOC,DATA,INVIATA,SEZIONALE,CODCAUSA,ROWID "),
                                    QStringLiteral("FROM [") + QDir::cleanPath(cartella) + QStringLiteral("/FATTURE] "),
                                    QStringLiteral("WHERE (NUMERO IS NOT NULL) ")};
    std::vector<SqlValue> valori;
    // The dates are bound as data, never pasted into the statement.
    if (inizio.isValid() && fine.isValid()) {
        // Each question mark takes the next element of valori, so conditions and values must be
        // added together and in the same order.
        istruzione.push_back(QStringLiteral("AND (DATA BETWEEN ? AND ?) "));
        valori = {SqlValue::date(inizio), SqlValue::date(fine)};
    } else if (fine.isValid()) {
        // With an end date alone the undated invoices are taken too. They drop out when a start
        // date is given, since a comparison with NULL does not hold in SQL.
        istruzione.push_back(QStringLiteral("AND ((DATA<=?) OR (DATA IS NULL)) "));
        valori = {SqlValue::date(fine)};
    } else if (inizio.isValid()) {
        istruzione.push_back(QStringLiteral("AND (DATA>=?) "));
        valori = {SqlValue::date(inizio)};
    }
    istruzione.push_back(QStringLiteral("AND (TIPO_CAUSA IN ('F','A','R','D','H','K','N')) "));
    // The check on the numbering below relies on this order: the rows of a counter must come
    // together, by date and then by number.
    istruzione.push_back(QStringLiteral("ORDER BY CONTADOC,DATA,NUMERO "));
    SqlRowSet rs;
    // The tests stop at the first failure, so no connection is tried without a folder and no query
    // without a connection.
    if (cartella.isEmpty() || !sql.connect() || !sql.open(istruzione, rs, valori)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL Documenti.\nFine Lavoro.\n\n") +
                         sql.lastError());
        return -1;
    }
    if (rs.recordCount() == 0)
        return 0;
    op.setStatus(QStringLiteral(" Verifica Documenti in corso ..."), 0);
    f.ProgressBar->setMaximum(rs.recordCount());
    // With contatore at -1 the first row is treated as the start of a counter, and its number is
    // accepted as it is.
    int n = 0, copiate = 0, contatore = -1, atteso = 0;
    for (bool ok = rs.first(); ok; ok = rs.next()) {
        if (op.step())
            return -1;
        f.ProgressBar->setValue(++n);
        const int numero = int(rs.getInteger("NUMERO")), conta = int(rs.getInteger("CONTADOC"));
        // The first number of a counter only sets the base, since the date range may begin
        // anywhere. With 5, 6, 8 the row 8 is reported against the expected 7, and counting goes
        // on from 9. A wider gap gives one message, naming its first number; a repeated number or
        // one out of date order is reported too.
        if (conta != contatore) {
            contatore = conta;
        } else if (numero != atteso) {
            f.Progressione << QStringLiteral("ATTENZIONE !\n\nContatore Documenti : ") + QString::number(conta) +
                                  QStringLiteral("\nSezionale : ") + rs.getString("SEZIONALE").trimmed() +
                                  QStringLiteral("\n\nErrore nella progressione numerica dei documenti.\n\nNumero "
                                                 "Documento -  ") +
                                  QString::number(atteso) + QStringLiteral("  - mancante o non consecutivo.");
        }
        // Updated before the row can be skipped below, so invoices already sent or marked XXXX
        // still count in the sequence and do not show up as gaps.
        atteso = numero + 1;
        const int causale = int(rs.getInteger("CODCAUSA"));
        QString tipocau;
        // The cause code is itself the record number in causamag, hence the range test before Go.
        // Outside the range tipocau stays empty and the row is still copied; Verifica_riga then
        // marks it as an error.
        if (causale > 0 && uint32_t(causale) <= causamag.RecCount()) {
            causamag.Go(uint32_t(causale));
            tipocau = u(causamag, "TIPOCAU");
        }
        if (rs.getString("INVIATA").trimmed() == u"1" || tipocau == u"XXXX")
            continue;
        // The record number of FATTURE is what ties the two tables together: kept in PUNTAFAT, it
        // lets Verifica_riga return to the invoice without a search.
        const uint32_t rec = rs.recordNumber();
        fatture.Go(rec);
        fatele.AppendBlank();
        Copia_record(fatele, fatture);
        fatele.ReplaceLong("PUNTAFAT", rec);
        // Written after Copia_record so that the copy cannot overwrite it.
        fatele.ReplaceString("CAUXML", tipocau);
        fatele.Commit();
        ++copiate;
    }
    // Every gap in one box: the first as it is, the others after it.
    if (!f.Progressione.isEmpty()) {
        QString testo = f.Progressione.first();
        const QString intestazione = QStringLiteral("ATTENZIONE !\n\n");
        // The heading is cut from the messages after the first, so it appears once at the top of
        // the box.
        for (qsizetype i = 1; i < f.Progressione.size(); ++i)
            testo += QStringLiteral("\n\n") + f.Progressione.at(i).mid(intestazione.size());
        Mostra_messaggio(testo);
    }
    return copiate;
}

// Verifies the rows of _FATELE one after the other and returns false if the user gives up, in
// which case the rows not reached keep their earlier results. The firm's snapshot and the
// transmitter code must be ready before the call.
bool TFM_SEGENDPA::Stato::verifica(TFM_SEGENDPA &f)
{
    // While this is set, the grid's selection handler does nothing, and the grid is detached so
    // that it does not follow the moving record. Neither is undone here, on either exit: that is
    // left to the caller.
    f.Lista_in_preparazione = true;
    f.DBG_LIS->attachTable(nullptr);
    ui::LongOperation op(QStringLiteral(" Fattura Elettronica "), f.SB_INFO);
    op.setQuestion(QStringLiteral("Si vuole abbandonare ?"));
    op.setStatus(QStringLiteral(" Verifica Documenti in corso ..."), 0);
    f.ProgressBar->setMaximum(int(fatele.RecCount()));
    // A schema that cannot be read is told on every file (ERRXSD).
    schema.load(Schema_fatturapa().toStdString(), errore_schema);
    clienti.Refresh();
    // Verifica_riga searches clienti and fatalt by composed keys, which fit order 1 of each table.
    // The other archives are reached by record number and need no order.
    clienti.SetOrder(1);
    fatture.Refresh();
    fatalt.Refresh();
    fatalt.SetOrder(1);
    causamag.Refresh();
    condpag.Refresh();
    int n = 0;
    for (fatele.GoTop(); !fatele.Eof(); fatele.Skip()) {
        if (op.step()) {
            f.ProgressBar->setValue(0);
            return false;
        }
        f.ProgressBar->setValue(++n);
        f.Verifica_riga(ditta_xml);
        // Verifica_riga writes into the current row without committing, so the commit belongs to
        // this loop.
        fatele.Commit();
    }
    return true;
}

// Rebuilds the results of the current _FATELE row from the archives, then compares the XML file
// with them. Lookups come first because they decide ERRORE, and the file is compared only when the
// invoice, its customer, cause and payment are all resolved. Returns false, with the row
// untouched, when PUNTAFAT does not lead to a record; the archives are only read.
bool TFM_SEGENDPA::Verifica_riga(Ditta_xml &d)
{
    Tabella &r = m->fatele, &fatture = m->fatture, &clienti = m->clienti;
    // Negative values are brought to 0 before the cast, which would otherwise turn them into huge
    // record numbers.
    const uint32_t rec = uint32_t(std::max(0, r.GetInteger("PUNTAFAT")));
    if (rec == 0 || rec > fatture.RecCount())
        return false;
    fatture.Go(rec);
    const bool inviata = fatture.GetTrimString("INVIATA") == u"1";
    const int numero = fatture.GetInteger("NUMERO");
    const QDate data = fatture.GetDate("DATA");
    const int causale = fatture.GetInteger("CODCAUSA");
    const QString tipo = fatture.GetTrimString("TIPO_CAUSA").toUpper();
    const int mmcc = fatture.GetInteger("MMCC"), ssss = fatture.GetInteger("SSSS");
    const int pagamento = fatture.GetInteger("PAGAMENTO");
    const double tgen = fatture.GetDouble("TGEN");
    const QString sezionale = fatture.GetTrimString("SEZIONALE");
    const QString file_pa = fatture.GetTrimString("FILE_PA");
    // FILE_PA is read by position: five characters of sigla, one skipped, then eight for the
    // sending number. ABCDE_00000012 gives ABCDE and 12. If the last part is not a number,
    // ok_invio stays false and 0 is used.
    const QString sigla = file_pa.left(5).trimmed();
    bool ok_invio = false;
    const int ninvio = file_pa.mid(6, 8).toInt(&ok_invio);
    // Outputs of the previous verification cleared.
    for (const char *c :
         {"RAG_SOC", "DESCCAU", "DESCPAG", "INDICEPA", "ERRCLI", "ERRXML", "SIGLAXML", "EMAILPEC", "ERRXSD"})
        r.ReplaceString(c, QString());
    // FATTURE holds this flag as text and _FATELE as a number, so it is converted here for
    // Stato_riga_fatele and the grid colours.
    r.ReplaceLong("INVIATA", inviata ? 1 : 0);
    for (const char *c : {"PUNTACLI", "PUNTAALT", "NINVIO"})
        r.ReplaceLong(c, 0);
    for (const char *c : {"ERRORE", "FILEXML", "SELEZIONA"})
        r.ReplaceLogical(c, false);

    QString tipocau;
    bool causale_ok = causale > 0 && uint32_t(causale) <= m->causamag.RecCount();
    QString desccau;
    if (causale_ok) {
        m->causamag.Go(uint32_t(causale));
        tipocau = u(m->causamag, "TIPOCAU");
        desccau = m->causamag.GetTrimString("DESC");
        // Tested after the reading, so a deleted cause still shows its description in the list
        // while the row is marked with ERRORE.
        causale_ok = !m->causamag.IsDeleted();
    }
    const bool nuovo = Nuovo_tracciato_xml(Data_testo(data));
    // Left empty for dates under the earlier layout, where the document type is worked out from
    // TIPO_CAUSA alone.
    const QString codice_tipo = nuovo ? tipocau : QString();
    static const QStringList kAuto = {QStringLiteral("TD16"), QStringLiteral("TD17"), QStringLiteral("TD18"),
                                      QStringLiteral("TD19"), QStringLiteral("TD20"), QStringLiteral("TD22"),
                                      QStringLiteral("TD91"), QStringLiteral("TD28")};
    // In these documents the roles are turned round: the customer of the archive is expected as
    // the seller in the XML and the firm as the buyer.
    const bool autofattura = nuovo && kAuto.contains(codice_tipo);

    // Additional data.
    Tabella &fa = m->fatalt;
    // Number on six characters, date on eight and cause on three, 17 in all. dettagli builds the
    // same key for the invoice's lines, so the widths must change together with the indexes.
    const QString chiave =
        Numero_con_spazi(numero, 6) + data.toString(QStringLiteral("yyyyMMdd")) + Numero_con_spazi(causale, 3);
    const bool extra = fa.Seek(chiave);
    // Without an additional record the readings fall back to 0 and "", so the checks on
    // withholding tax, stamp duty and references treat it as a record with nothing filled in.
    auto fn = [&](const char *c) { return extra ? fa.GetDouble(c) : 0.0; };
    auto ft = [&](const char *c) { return extra ? fa.GetTrimString(c) : QString(); };
    if (extra)
        r.ReplaceLong("PUNTAALT", fa.RecNo());

    // Customer.
    Cliente_xml c;
    // The customer's key is made of two numbers, MMCC and SSSS, each on four characters.
    const bool cliente = clienti.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4));
    QString natura;
    if (cliente) {
        r.ReplaceLong("PUNTACLI", clienti.RecNo());
        // An invoice already sent can no longer be corrected through this list, so its customer is
        // not checked again and ERRCLI stays empty.
        if (!inviata) {
            Verifica_fattura_elettronica v;
            v.clienti = &clienti;
            v.record_cliente = clienti.RecNo();
            v.chiedi = true;
            v.silenzioso = true;
            v.periodo = In_periodo_fatture_elettroniche(data);
            r.ReplaceString("ERRCLI", Controllo_dati_fattura_elettronica(v).left(100));
            // The check works on the same table, so the record is set again before the customer's
            // fields are read.
            clienti.Go(v.record_cliente);
        }
        c.paese = u(clienti, "CODISO");
        if (c.paese.isEmpty())
            c.paese = QStringLiteral("IT");
        c.nome = Denominazione_cliente(clienti);
        c.indice = u(clienti, "INDICEPA");
        // Without a code of their own, foreign customers get seven X and Italian ones seven zeros.
        // The zeros also matter below, where they cause the PEC address to be compared.
        if (c.indice.isEmpty())
            c.indice = c.paese != u"IT" ? QStringLiteral("XXXXXXX") : QStringLiteral("0000000");
        c.pec = clienti.GetTrimString("EMAILPEC");
        c.partita = u(clienti, "COD_PARTIV");
        c.fiscale = u(clienti, "COD_FISCAL");
        c.nome_p = u(clienti, "NOME");
        c.cognome = u(clienti, "COGNOME");
        c.indirizzo = clienti.GetTrimString("INDIRIZZO");
        c.cap = clienti.GetTrimString("CAP");
        c.localita = clienti.GetTrimString("LOCALITA");
        c.provincia = clienti.GetTrimString("PROVINCIA");
        // The list names every customer, a person too, whose XML carries
        // first name and surname in place of the denomination.
        const QString nominativo =
            c.nome.isEmpty() ? (c.cognome + QLatin1Char(' ') + c.nome_p).simplified().left(80) : c.nome;
        // From here on the fields that the XML does not carry for this kind of customer are
        // blanked. The name for the list has to be built before this, since the person's branch
        // empties c.nome.
        natura = Natura_fiscale(c.paese, c.partita, c.fiscale);
        // The fiscal code takes the place of the VAT number, so the comparison expects it in
        // IdFiscaleIVA and not in CodiceFiscale.
        if (natura == u"R") {
            c.partita = c.fiscale;
            c.fiscale.clear();
            c.nome_p.clear();
            c.cognome.clear();
        } else if (natura == u"G" || natura == u"I") {
            c.fiscale.clear();
            c.nome_p.clear();
            c.cognome.clear();
        } else if (natura == u"E") {
            c.partita.clear();
            c.nome_p.clear();
            c.cognome.clear();
        } else {
            // This branch keeps the fiscal code, first name and surname. Emptying nome is what
            // makes cliente_anagrafica compare Nome and Cognome.
            c.partita.clear();
            c.nome.clear();
        }
        r.ReplaceString("RAG_SOC", nominativo);
        r.ReplaceString("INDICEPA", c.indice);
        r.ReplaceString("EMAILPEC", c.pec);
    }
    r.ReplaceString("DESCCAU", desccau);
    // Credit notes and self-invoices may have no payment terms.
    const bool senza_pagamento = tipo == u"N" || tipo == u"K";
    bool pagamento_ok = false;
    // Types N and K with no payment code skip the lookup. If they do have a code it is looked up
    // for DESCPAG, but a bad one does not raise ERRORE for them.
    if (!senza_pagamento || pagamento > 0) {
        pagamento_ok = pagamento > 0 && uint32_t(pagamento) <= m->condpag.RecCount();
        if (pagamento_ok) {
            m->condpag.Go(uint32_t(pagamento));
            pagamento_ok = !m->condpag.IsDeleted();
        }
        if (pagamento_ok) {
            r.ReplaceString("DESCPAG", m->condpag.GetTrimString("PAGAMENTO"));
        }
    }
    // Any of these leaves the expected data incomplete, so the comparison with the file is skipped
    // and the row cannot be selected.
    const bool errore = !cliente || !causale_ok || (!pagamento_ok && !senza_pagamento);
    r.ReplaceLogical("ERRORE", errore);
    r.ReplaceString("SIGLAXML", sigla);
    r.ReplaceLong("NINVIO", ok_invio ? ninvio : 0);

    QString file;
    // For a sent invoice the file is not searched, so FILEXML stays false; the state and the
    // colour of the row test INVIATA first and are not affected.
    if (!inviata && !sigla.isEmpty()) {
        const QString cartella = Cartella_documenti_xml(data, true);
        if (!cartella.isEmpty() && QDir(cartella).exists())
            file = Trova_file_senza_maiuscole(cartella, QStringLiteral("IT") + Codice_trasmittente +
                                                            QStringLiteral("_") + sigla + QStringLiteral(".xml"));
    }
    r.ReplaceLogical("FILEXML", !file.isEmpty());

    // Collects the difference that ends up in ERRXML. Empty at the end means that nothing
    // different was found.
    QString diverso;
    if (!inviata && !file.isEmpty() && !errore) {
        // Begins with the loading error, so that an unreadable schema is reported on the row; with
        // a loaded schema, validate receives the same string for its finding. The outcome goes to
        // ERRXSD and leaves diverso alone, so it does not stop the selection.
        QString schema = m->errore_schema;
        if (m->schema.loaded())
            m->schema.validate(file.toStdString(), schema);
        if (!schema.isEmpty())
            r.ReplaceString("ERRXSD", schema.left(250));
        xml::Node radice;
        QString lettura;
        const bool letto = xml::readFile(file.toStdString(), radice, &lettura);
        // A file the safe reader refuses is not compared, and never matches.
        if (!letto)
            diverso = lettura.isEmpty() ? QStringLiteral("FILE XML ILLEGGIBILE") : lettura;
        if (letto)
            for (const xml::Node &blocco : radice.children) {
                // Bound to diverso, so header and body write into the same text and a difference
                // in the body replaces one found in the header.
                Confronto k{diverso};
                if (blocco.name == u"FatturaElettronicaHeader") {
                    const xml::Node *dt = blocco.child(QStringLiteral("DatiTrasmissione"));
                    if (!dt)
                        break;
                    k.t(valore(dt, {"IdTrasmittente", "IdCodice"}), Codice_trasmittente, "ID Codice Trasmittente");
                    // Two digits of the year and eight of the sending number: number 12 in 2024 is
                    // expected as 2400000012.
                    k.t(valore(dt, {"ProgressivoInvio"}),
                        data.toString(QStringLiteral("yy")) + Numero_con_zeri(ok_invio ? ninvio : 0, 8),
                        "Progressivo INVIO");
                    if (autofattura) {
                        const QString indice = d.indice_pa.isEmpty() ? QStringLiteral("0000000") : d.indice_pa;
                        k.t(valore(dt, {"CodiceDestinatario"}), indice, "DITTA - Codice Destinatario");
                        // The PEC address is compared only when the code is seven zeros and the
                        // archive holds an address; with a real code the file's PEC is not looked
                        // at.
                        if (indice == u"0000000" && !d.email_pec.isEmpty())
                            k.uc(valore(dt, {"PECDestinatario"}), d.email_pec, "DITTA - PEC Destinatario");
                    } else {
                        k.t(valore(dt, {"CodiceDestinatario"}), c.indice, "Codice Destinatario");
                        if (c.indice == u"0000000" && !c.pec.isEmpty())
                            k.uc(valore(dt, {"PECDestinatario"}), c.pec, "PEC Destinatario");
                    }
                    const QString italia = QStringLiteral("IT"), chi_ditta = QStringLiteral("Ditta"),
                                  chi_cliente = QStringLiteral("Cliente");
                    const xml::Node *ced = blocco.child(QStringLiteral("CedentePrestatore"));
                    const xml::Node *ces = blocco.child(QStringLiteral("CessionarioCommittente"));
                    const xml::Node *cda = nodo(ced, {"DatiAnagrafici"});
                    if (!cda)
                        break;
                    const xml::Node *sed = nodo(ced, {"Sede"});
                    // The node is a parameter because the firm stands under CedentePrestatore in
                    // ordinary invoices and under CessionarioCommittente in self-invoices. The
                    // same holds for the customer's lambda.
                    auto ditta_anagrafica = [&](const xml::Node *da) {
                        const xml::Node *an = nodo(da, {"Anagrafica"});
                        if (!d.persona)
                            k.uc(Testo_nodo(an, "Denominazione"), d.denominazione, "Denominazione Ditta");
                        else {
                            k.uc(Testo_nodo(an, "Nome"), d.nome, "Nome Persona Fisica Ditta");
                            k.uc(Testo_nodo(an, "Cognome"), d.cognome, "Cogome Persona Fisica Ditta");
                        }
                    };
                    auto cliente_anagrafica = [&](const xml::Node *da) {
                        const xml::Node *an = nodo(da, {"Anagrafica"});
                        if (!c.nome.isEmpty())
                            k.uc(Testo_nodo(an, "Denominazione"), c.nome, "Denominazione Cliente");
                        else {
                            k.uc(Testo_nodo(an, "Nome"), c.nome_p, "Nome Cliente");
                            k.uc(Testo_nodo(an, "Cognome"), c.cognome, "Cognome Cliente");
                        }
                    };
                    // Customer data is compared with the seller's block and firm data with the
                    // buyer's, the reverse of the other branch. RegimeFiscale is the exception: it
                    // sits in the seller's block but is compared with the firm's regime.
                    if (autofattura) {
                        k.t(valore(cda, {"IdFiscaleIVA", "IdPaese"}), c.paese, "IdPaese Cliente");
                        k.t(valore(cda, {"IdFiscaleIVA", "IdCodice"}), c.partita, "Partita Iva Cliente");
                        cliente_anagrafica(cda);
                        k.uc(valore(cda, {"RegimeFiscale"}), d.regime, "Regime Fiscale Ditta");
                        k.sede(sed, c.indirizzo, c.cap, c.localita, c.paese == u"IT" ? &c.provincia : nullptr, c.paese,
                               chi_cliente, QStringLiteral("Località"));
                        const xml::Node *xda = nodo(ces, {"DatiAnagrafici"});
                        if (!xda)
                            break;
                        const xml::Node *xse = nodo(ces, {"Sede"});
                        k.uc(valore(xda, {"IdFiscaleIVA", "IdPaese"}), QStringLiteral("IT"), "IdPaese Ditta");
                        k.uc(valore(xda, {"IdFiscaleIVA", "IdCodice"}), d.partita, "Partita Iva Ditta");
                        ditta_anagrafica(xda);
                        k.sede(xse, d.indirizzo, d.cap, d.comune, &d.provincia, italia, chi_ditta,
                               QStringLiteral("Comune"));
                    } else {
                        k.t(valore(cda, {"IdFiscaleIVA", "IdPaese"}), QStringLiteral("IT"), "IdPaese Ditta");
                        k.t(valore(cda, {"IdFiscaleIVA", "IdCodice"}), d.partita, "Partita Iva Ditta");
                        ditta_anagrafica(cda);
                        k.uc(valore(cda, {"RegimeFiscale"}), d.regime, "Regime Fiscale Ditta");
                        k.sede(sed, d.indirizzo, d.cap, d.comune, &d.provincia, italia, chi_ditta,
                               QStringLiteral("Località"));
                        // May be null; the readings below then give "", which agrees with a firm
                        // that has no REA data in the archive.
                        const xml::Node *rea = nodo(ced, {"IscrizioneREA"});
                        k.uc(valore(rea, {"Ufficio"}), d.ufficio_rea, "Ufficio Rea Ditta");
                        k.uc(valore(rea, {"NumeroREA"}), d.numero_rea, "Numero Rea Ditta");
                        // The category is padded to four characters to match whole entries of the
                        // list: SPA becomes "SPA " and is found, while a lone S becomes "S   " and
                        // is not. An empty category is four spaces and does not match either.
                        const bool societa =
                            QStringLiteral("|SPA |SRL |SAPA|SRLS|").contains(d.categoria.leftJustified(4, u' '));
                        // Capital and single shareholder are compared for these company forms
                        // alone, and the capital only if it is above zero.
                        if (societa && d.capitale.toDouble() > 0)
                            k.uc(valore(rea, {"CapitaleSociale"}), d.capitale, "Capitale Sociale Ditta");
                        if (societa)
                            k.uc(valore(rea, {"SocioUnico"}), d.socio, "Socio Unico Ditta");
                        k.uc(valore(rea, {"StatoLiquidazione"}), d.liquidazione, "Stato Liquidazione Ditta");
                        const xml::Node *xda = nodo(ces, {"DatiAnagrafici"});
                        if (!xda)
                            break;
                        const xml::Node *xse = nodo(ces, {"Sede"});
                        // Follows the blanking done above: a customer left with partita is
                        // expected under IdFiscaleIVA, any other under CodiceFiscale.
                        if (!c.partita.isEmpty()) {
                            k.uc(valore(xda, {"IdFiscaleIVA", "IdPaese"}), c.paese, "IdPaese Cliente");
                            k.uc(valore(xda, {"IdFiscaleIVA", "IdCodice"}), c.partita, "Partita Iva Cliente");
                        } else {
                            k.uc(valore(xda, {"CodiceFiscale"}), c.fiscale, "Codice Fiscale Cliente");
                        }
                        cliente_anagrafica(xda);
                        k.sede(xse, c.indirizzo, c.cap, c.localita, c.paese == u"IT" ? &c.provincia : nullptr, c.paese,
                               chi_cliente, QStringLiteral("Comune"));
                    }
                } else if (blocco.name == u"FatturaElettronicaBody") {
                    const xml::Node *dg = blocco.child(QStringLiteral("DatiGenerali"));
                    const xml::Node *dgd = nodo(dg, {"DatiGeneraliDocumento"});
                    if (!dgd)
                        break;
                    // The cause's own code comes first, with TD91 expected in the file as TD01.
                    // Without a code, type R under the new layout gives TD24. What remains goes by
                    // TIPO_CAUSA, so N gives TD04 and types without an entry, such as F and A,
                    // give TD01.
                    QString atteso_tipo;
                    if (nuovo && codice_tipo == u"TD91")
                        atteso_tipo = QStringLiteral("TD01");
                    else if (nuovo && !codice_tipo.isEmpty())
                        atteso_tipo = codice_tipo;
                    else if (nuovo && tipo == u"R")
                        atteso_tipo = QStringLiteral("TD24");
                    else
                        atteso_tipo = tipo == u"N"   ? QStringLiteral("TD04")
                                      : tipo == u"D" ? QStringLiteral("TD05")
                                      : tipo == u"H" ? QStringLiteral("TD02")
                                      : tipo == u"K" ? QStringLiteral("TD20")
                                                     : QStringLiteral("TD01");
                    k.uc(valore(dgd, {"TipoDocumento"}), atteso_tipo, "Tipo Documento");
                    // A TD28 carries the date and number of the supplier's document, taken from
                    // the additional data, and not those of the invoice. If that record or its
                    // date is missing, an empty text is expected.
                    if (atteso_tipo != u"TD28") {
                        k.f(valore(dgd, {"Data"}), data.toString(QStringLiteral("yyyy-MM-dd")), "Data Documento");
                        // The section follows the number after a slash: 15 with section A is
                        // expected as 15/A, and as 15 when there is no section.
                        k.f(valore(dgd, {"Numero"}),
                            QString::number(numero) + (sezionale.isEmpty() ? QString() : QLatin1Char('/') + sezionale),
                            "Numero Documento");
                    } else {
                        const QDate dff = extra ? fa.GetDate("DFATFOR") : QDate();
                        k.f(valore(dgd, {"Data"}),
                            dff.isValid() ? dff.toString(QStringLiteral("yyyy-MM-dd")) : QString(),
                            "Data Ricezione Documento Fornitore");
                        k.f(valore(dgd, {"Numero"}), ft("NFATFOR"), "Numero Documento Fornitore");
                    }
                    // Compared as text and not as a number, so 1220.00 matches but 1220 or 1220.0
                    // would count as different.
                    k.f(valore(dgd, {"ImportoTotaleDocumento"}), importo(tgen), "Totale Generale Documento");
                    // With the element in the file, its four values are compared. Without it, any
                    // withholding value in the archive is enough to report the data as
                    // inconsistent. The stamp duty below follows the same scheme.
                    if (const xml::Node *ra = dgd->child(QStringLiteral("DatiRitenuta"))) {
                        k.f(valore(ra, {"TipoRitenuta"}), ft("RA_TIPO"), "Ritenuta di Acconto - TIPO");
                        k.f(valore(ra, {"CausalePagamento"}), ft("RA_CSPA"), "Ritenuta di Acconto - CAUSALE PAGAMENTO");
                        k.f(valore(ra, {"AliquotaRitenuta"}), importo(fn("RA_ALQR"), true),
                            "Ritenuta di Acconto - ALIQUOTA");
                        k.f(valore(ra, {"ImportoRitenuta"}), importo(fn("RA_IMPO")), "Ritenuta di Acconto - IMPORTO");
                    } else if (!ft("RA_TIPO").isEmpty() || !ft("RA_CSPA").isEmpty() || fn("RA_ALQR") != 0 ||
                               fn("RA_IMPO") != 0) {
                        diverso = QStringLiteral("Ritenuta di Acconto - DATI INCONGRUENTI");
                    }
                    if (const xml::Node *bo = dgd->child(QStringLiteral("DatiBollo"))) {
                        k.f(valore(bo, {"BolloVirtuale"}),
                            fn("BOLLO_VIR") == 1 ? QStringLiteral("SI") : QStringLiteral("NO"),
                            "Bollo Virtuale - SI/NO");
                        k.f(valore(bo, {"ImportoBollo"}), importo(fn("BOLLO_IMP")), "Bollo Virtuale - IMPORTO");
                    } else if (fn("BOLLO_VIR") == 1 || fn("BOLLO_IMP") != 0) {
                        diverso = QStringLiteral("Bollo Virtuale - DATI INCONGRUENTI");
                    }
                    // TIPODOC_ID says which of the three reference blocks the invoice is expected
                    // to have; 0, also the result when there is no additional record, asks for
                    // none.
                    const int tipodoc = int(fn("TIPODOC_ID"));
                    // Ties an XML element to its label in the messages and to the TIPODOC_ID value
                    // that calls for it.
                    struct Blocco
                    {
                        const char *nome, *etichetta;
                        int tipo;
                    };
                    for (const Blocco &b : {Blocco{"DatiOrdineAcquisto", "Dati Ordine Acquisto", 1},
                                            Blocco{"DatiContratto", "Dati Contratto", 2},
                                            Blocco{"DatiConvenzione", "Dati Convenzione", 3}}) {
                        // dg cannot be null here, because dgd was found below it.
                        const xml::Node *x = dg->child(QString::fromLatin1(b.nome));
                        const QString et = QString::fromLatin1(b.etichetta);
                        const bool riferimenti =
                            !ft("ORD_COM").isEmpty() || !ft("ORD_CUP").isEmpty() || !ft("ORD_CIG").isEmpty();
                        // A purchase order is compared only if at least one of ORD_COM, ORD_CUP
                        // and ORD_CIG is filled; contracts and conventions are compared whenever
                        // their type matches.
                        const bool confronta = x && tipodoc == b.tipo && (b.tipo != 1 || riferimenti);
                        if (confronta) {
                            auto kf = [&](const char *el, const QString &v, const char *suff) {
                                if (valore(x, {el}) != v)
                                    diverso = et + QString::fromLatin1(suff);
                            };
                            kf("IdDocumento", ft("ORD_ID"), " - ID DOCUMENTO");
                            kf("CodiceCommessaConvenzione", ft("ORD_COM"), " - CODICE COMMESSA");
                            kf("CodiceCUP", ft("ORD_CUP"), " - Codice CUP");
                            kf("CodiceCIG", ft("ORD_CIG"), " - Codice CIG");
                        } else if ((!x && tipodoc == b.tipo) || (x && b.tipo != 1 && tipodoc != b.tipo)) {
                            // Reached when the expected block is missing, or when a contract or
                            // convention is present under another type. A purchase order block
                            // under another type is accepted, since it is left out of the second
                            // condition.
                            diverso = et + QStringLiteral(" - DATI INCONGRUENTI");
                        }
                    }
                }
            }
    }
    // Cut to the width of the ERRXML field; longer messages of the XML reader lose their end.
    r.ReplaceString("ERRXML", diverso.left(50));
    // The row is ticked in advance only when nothing stands against sending it. ERRCLI is read
    // back from the row because it was written there earlier in this method; ERRXSD is not among
    // the conditions.
    r.ReplaceLogical("SELEZIONA", !inviata && !errore && !file.isEmpty() && r.GetTrimString("ERRCLI").isEmpty() &&
                                      diverso.isEmpty() && codice_tipo != u"XXXX");
    return true;
}

// Shows the lines of the invoice on the current _FATELE row. They are found by key and not by
// pointer: Seek goes to the first line in order 1 and the loop reads on until the key changes.
void TFM_SEGENDPA::Stato::dettagli(TFM_SEGENDPA &f)
{
    std::vector<ui::RowsetModel::Row> righe;
    const QString chiave = Numero_con_spazi(fatele.GetInteger("NUMERO"), 6) +
                           fatele.GetDate("DATA").toString(QStringLiteral("yyyyMMdd")) +
                           Numero_con_spazi(fatele.GetInteger("CODCAUSA"), 3);
    fatmov.Refresh();
    fatmov.SetOrder(1);
    for (bool ok = fatmov.Seek(chiave); ok && !fatmov.Eof(); fatmov.Skip()) {
        // The lines of one invoice are adjacent in the index, so the first different key ends the
        // reading.
        if (Numero_con_spazi(fatmov.GetInteger("NUMERO"), 6) +
                fatmov.GetDate("DATA").toString(QStringLiteral("yyyyMMdd")) +
                Numero_con_spazi(fatmov.GetInteger("CODCAUSA"), 3) !=
            chiave)
            break;
        const QString um = u(fatmov, "UM");
        // For these three units the amount column shows what kind of line it is instead of a
        // figure.
        const QString imp =
            um == u"SM"   ? QStringLiteral("Sconto merce")
            : um == u"OM" ? QStringLiteral("Omaggio solo IVA")
            : um == u"IM" ? QStringLiteral("Omaggio a costo")
                          : Formatta_picture(fatmov.GetDouble("IMPORTO"),
                                             {.picture = QStringLiteral("@ZE 999.999.999.999,99"), .decimali = 2});
        righe.push_back(
            {fatmov.RecNo(),
             {fatmov.GetTrimString("ARTICOLO"), fatmov.GetTrimString("DESC"), um, fatmov.GetTrimString("IVA"),
              Formatta_picture(fatmov.GetDouble("QTA"),
                               {.picture = QStringLiteral("@ZE 99.999.999,999"), .decimali = 3}),
              Formatta_picture(fatmov.GetDouble("PREZZO"),
                               {.picture = QStringLiteral("@ZE 99.999.999,9999"), .decimali = 4}),
              imp,
              Formatta_picture(fatmov.GetDouble("SCONTO1"), {.picture = QStringLiteral("@ZE 99,99"), .decimali = 2}),
              Formatta_picture(fatmov.GetDouble("SCONTO2"), {.picture = QStringLiteral("@ZE 99,99"), .decimali = 2}),
              Formatta_picture(fatmov.GetDouble("SCONTOLIST"),
                               {.picture = QStringLiteral("@ZE 99,99"), .decimali = 2})}});
    }
    // Also run with no lines, which clears those of the row shown before.
    f.DBG_DETRighe->setRows(std::move(righe));
}

// Detaches an invoice from its XML file by emptying FILE_PA. The _FATELE row keeps its SIGLAXML
// until it is verified again; Stato_riga_fatele then finds it empty and answers Da_generare,
// unless an earlier test applies. Returns false if the number is out of range or the record cannot
// be locked.
bool TFM_SEGENDPA::Stato::libera_sigla(uint32_t fattura)
{
    fatture.Refresh();
    if (fattura == 0 || fattura > fatture.RecCount() || !Blocca_record(fatture, fattura))
        return false;
    fatture.Go(fattura);
    fatture.ReplaceString("FILE_PA", QString());
    // Committed while the lock is still held, so that nobody else can take the record before the
    // change is written.
    fatture.Commit();
    fatture.Unlock(fattura);
    return true;
}

void Imposta_griglia_lista(TFM_SEGENDPA &f)
{
    ui::WorkGrid *g = f.DBG_LIS;
    g->markField.clear();
    g->removable = false;
    g->appendRows = false;
    // Columns refer to these bands by position, from 0 for the untitled one to 7, so a band added
    // in the middle shifts the numbers used below.
    g->setBands({{QString()},
                 {QStringLiteral("Documento")},
                 {QStringLiteral("Causale")},
                 {QStringLiteral("Cliente")},
                 {QStringLiteral("Totali")},
                 {QStringLiteral("Tipo di pagamento")},
                 {QStringLiteral("FILE PA")},
                 {QStringLiteral("VERIFICA DATI TRA DITTA, CLIENTE, FATTURA E FILE XML GIA' CREATO")}});
    // The field must be a column name of _FATELE, as it is used both to read the value and to
    // build the column's name.
    auto col = [](const char *campo, const char *titolo, int banda, int larghezza, char tipo = 'C') {
        ui::GridColumn c;
        c.name = QStringLiteral("DBG_LIS") + QString::fromLatin1(campo);
        c.field = QString::fromLatin1(campo);
        c.caption = QString::fromUtf8(titolo);
        c.band = banda;
        c.width = larghezza;
        c.type = tipo;
        c.readOnly = true;
        if (tipo == 'N')
            c.alignment = Qt::AlignRight | Qt::AlignVCenter;
        return c;
    };
    std::vector<ui::GridColumn> c = {
        col("SELEZIONA", "sel.", 0, 35, 'L'),
        col("NUMERO", "numero", 1, 60, 'N'),
        col("SEZIONALE", "sez.", 1, 35),
        col("TIPO_CAUSA", "T", 1, 25),
        col("DATA", "data", 1, 80, 'D'),
        col("CODCAUSA", "cod.", 2, 40, 'N'),
        col("DESCCAU", "descrizione", 2, 150),
        col("CAUXML", "tipo doc.", 2, 60),
        col("MMCC", "mc", 3, 40, 'N'),
        col("SSSS", "ss", 3, 40, 'N'),
        col("RAG_SOC", "ragione sociale", 3, 220),
        col("INDICEPA", "indice IPA", 3, 70),
        col("EMAILPEC", "email PEC", 3, 150),
        col("TGEN", "documento", 4, 100, 'N'),
        col("TIMP", "imponibile", 4, 100, 'N'),
        col("TIVA", "IVA", 4, 90, 'N'),
        col("PAGAMENTO", "cod.", 5, 40, 'N'),
        col("DESCPAG", "descrizione", 5, 150),
        col("SIGLAXML", "sigla", 6, 55),
        col("NINVIO", "n° invio", 6, 70, 'N'),
        col("ERRXML", "dato diverso presente in tabella e quello già impostato nel file XML", 7, 300),
        col("INVIATA", "inviata", 0, 30, 'N'),
        col("ERRORE", "errore", 0, 30, 'L'),
        col("FILEXML", "fileXML", 0, 30, 'L'),
        col("ERRCLI", "errcli", 0, 100)};
    // SELEZIONA must stay the first column: it is made the check column here by position, and the
    // mouse and keyboard handlers test for column 0.
    c[0].checkColumn = true;
    auto picture = [](const QString &p, int dec) {
        // The picture and the decimals are captured by value, because the function is called long
        // after this one has returned.
        return [p, dec](const QVariant &v) { return Formatta_picture(v.toDouble(), {.picture = p, .decimali = dec}); };
    };
    for (ui::GridColumn &x : c) {
        if (x.field == u"TGEN" || x.field == u"TIMP" || x.field == u"TIVA")
            x.getText = picture(QStringLiteral("@ZE 9.999.999.999,99"), 2);
        else if (x.field == u"NUMERO")
            x.getText = picture(QStringLiteral("@ZE 999999"), 0);
        else if (x.field == u"NINVIO")
            x.getText = picture(QStringLiteral("@ZE 99999999"), 0);
        else if (x.field == u"CODCAUSA" || x.field == u"PAGAMENTO")
            x.getText = picture(QStringLiteral("@ZE 999"), 0);
        else if (x.field == u"MMCC" || x.field == u"SSSS")
            x.getText = picture(QStringLiteral("@ZE 9999"), 0);
        // These four are not shown to the user; they are the flags that rowColor reads by name.
        if (x.field == u"INVIATA" || x.field == u"ERRORE" || x.field == u"FILEXML" || x.field == u"ERRCLI")
            x.visible = false;
    }
    g->setColumns(c);
    // No cell is edited in place: the tick changes through the selection handler below.
    g->canEdit = [](uint32_t, const QString &) { return false; };
    // The tests follow the priority of Stato_riga_fatele, so the two must be changed together. A
    // missing FILEXML gives one colour to both Da_generare and File_mancante, and a row ready to
    // be sent keeps the default colour.
    g->rowColor = [](const std::function<QVariant(const QString &)> &v) -> QColor {
        if (v(QStringLiteral("INVIATA")).toInt() == 1)
            return ui::bgrColor(14349255);
        if (v(QStringLiteral("ERRORE")).toBool())
            return ui::bgrColor(12762621);
        if (!v(QStringLiteral("FILEXML")).toBool())
            return ui::bgrColor(15915260);
        if (!v(QStringLiteral("ERRXML")).toString().trimmed().isEmpty())
            return ui::bgrColor(12713983);
        if (!v(QStringLiteral("ERRCLI")).toString().trimmed().isEmpty())
            return ui::bgrColor(12973301);
        return {};
    };
    g->currentRowColor = ui::bgrColor(12582911);
    // The form is captured by reference here and in the handlers below, so it has to outlive the
    // grid's callbacks.
    g->onRecordChanged = [&f](uint32_t) { f.Riga_corrente(); };
    auto selezione = [&f] {
        // Without a current record there is nothing to toggle, and during verifica the work table
        // is being moved by its loop.
        if (f.DBG_LIS->currentRecNo() == 0 || f.Lista_in_preparazione)
            return;
        // SelezionaDET is given no record number, so the list is placed on the grid's row first;
        // the reload afterwards shows the new tick.
        f.Lista().Go(f.DBG_LIS->currentRecNo());
        f.SelezionaDET(true, false);
        f.DBG_LIS->reload();
    };
    // The grid is also the context object, so the connection ends with it. Either the focused or
    // the clicked column may be the first, which covers a click that has not moved the focus.
    QObject::connect(g, &QAbstractItemView::clicked, g, [g, selezione](const QModelIndex &i) {
        if (g->focusedColumn() == 0 || i.column() == 0)
            selezione();
    });
    g->onKeyDown = [g, selezione, &f](QKeyEvent *e) {
        // Enter toggles the row only from the tick column of an enabled grid; any other key, or
        // Enter elsewhere, returns false.
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && g->focusedColumn() == 0 && g->isEnabled()) {
            selezione();
            return true;
        }
        (void)f;
        return false;
    };
}

} // namespace vorn
