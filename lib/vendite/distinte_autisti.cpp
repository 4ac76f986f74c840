/*
 * Keeps the documents handed to drivers in two places: day lists (heads in GIORDIST, lines in
 * GIODIMOV) and assignments per driver (AUTFATTU), and sums the goods of assigned documents into a
 * route. The free functions identify a document by type, number, date and CODCAUSA and look it up
 * among both. The two classes work alike: Apri comes first, a load fills m_righe and remembers the
 * record, and Salva takes the edited rows back and writes them through the steps of a
 * Passi_registrazione. Nuovo forgets what was loaded, also after a successful save or deletion.
 * Saving assignments can create a day list in the same registration, sharing the number counter
 * and the line writer with the day list class.
 */
#include "lib/vendite/distinte_autisti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/archivi_documento.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/scadenze_insolute.h"
#include "lib/documenti/registrazione.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/documenti/righe_documento.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/sql/sql_connection.h"
#include "platform/table/table_error.h"

#include <QDir>

#include <algorithm>
#include <map>
#include <tuple>

namespace vorn {

namespace {

// An invalid date becomes eight blanks, so what follows it in a joined key keeps its position; 5
// March 2024 gives "20240305".
QString dtos(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString(8, u' ');
}

// The key sought in GIODIMOV by order 2 and in the document line tables by order 1: number to
// width 6, date in eight characters, CODCAUSA to width 3. The document type is not in it, so
// callers that care about the type compare it on the records.
QString chiaveDocumento(int numero, const QDate &data, int codcausa)
{
    return Numero_con_spazi(numero, 6) + dtos(data) + Numero_con_spazi(codcausa, 3);
}

bool rifiuta(QString &campo, const QString &messaggio, const QString &dove)
{
    Mostra_messaggio(messaggio);
    campo = dove;
    return false;
}

// An N anywhere in TIPO_CAUSA, in either case, marks a credit note; an empty field does not.
bool fattura_nota(const QString &tipo_causa)
{
    return tipo_causa.toUpper().contains(u'N');
}

} // namespace

// Blank counts as "F", so records with an empty TIPODOC compare equal to invoices. Other letters
// pass through trimmed and in capitals, with no check that they are known.
QString Tipo_documento_autista(const QString &tipo)
{
    const QString t = tipo.trimmed().toUpper();
    return t.isEmpty() ? QStringLiteral("F") : t;
}

// Made to be searched as text inside a run of such keys: the leading type and the closing bar keep
// a match from straddling two neighbours. The date is written by Data_testo, so this key does not
// match the index keys of chiaveDocumento.
QString Chiave_documento_autista(const QString &tipo, int numero, const QDate &data, int codcausa)
{
    return Tipo_documento_autista(tipo) + Numero_con_spazi(numero, 6) + Data_testo(data) +
           Numero_con_spazi(codcausa, 3) + QLatin1Char('|');
}

// Joins the keys of the live rows of a work table into the text that Controllo_documento searches
// for duplicates. The field names are parameters because the two work tables differ: NUMDOC and
// DATADOC in one, NUMERO and DATA in the other. The walk goes by record number and leaves the
// table on its last record.
QString Chiavi_documenti_autista(Tabella &b, const char *campo_numero, const char *campo_data)
{
    QString chiavi;
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        b.Go(r);
        if (b.IsDeleted() || b.GetLong("ELIMINATO") == 1 || b.GetLong(campo_numero) <= 0)
            continue;
        const QString tipo = Tipo_documento_autista(b.GetTrimString("TIPODOC"));
        // Rows of type L give no key, so they are never reported as duplicates.
        if (tipo != u"L")
            chiavi += Chiave_documento_autista(tipo, int(b.GetLong(campo_numero)), b.GetDate(campo_data),
                                               int(b.GetLong("CODCAUSA")));
    }
    return chiavi;
}

// Invoices and credit notes share one table and are told apart by TIPO_CAUSA. A blank type is not
// read as "F" here: blank, L and unknown letters give nullptr, which callers must test.
Tabella *Tabella_documenti_autista(const Archivi_documenti_autista &a, const QString &tipo)
{
    const QString t = tipo.trimmed().toUpper();
    if (t == u"F" || t == u"N")
        return a.fatture;
    if (t == u"D")
        return a.bolle;
    if (t == u"O")
        return a.ordcli;
    return nullptr;
}

// CODCAUSA doubles as the record number in CAUSAMAG, whose CLI_FOR decides whether the codes
// belong to a supplier or a customer. Without a usable CODCAUSA the customers are searched. The
// result is empty when the pair is not found.
QString Nome_conto_documento(const Archivi_documenti_autista &a, int codcausa, int mmcc, int ssss)
{
    Tabella *conti = a.clienti;
    // The range is tested before Go, since a code of 0 or one beyond the last record has no record
    // to stand on.
    if (a.causamag && codcausa > 0 && uint32_t(codcausa) <= a.causamag->RecCount()) {
        a.causamag->Go(uint32_t(codcausa));
        if (a.causamag->GetTrimString("CLI_FOR").toUpper() == u"F")
            conti = a.fornitor;
    }
    if (!conti)
        return {};
    conti->Refresh();
    conti->SetOrder(1);
    // The codes are compared again on the record reached, so a name comes back only for the exact
    // MMCC and SSSS pair.
    if (conti->Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) && conti->GetLong("MMCC") == mmcc &&
        conti->GetLong("SSSS") == ssss)
        return conti->GetTrimString("RAG_SOC");
    return {};
}

// Reads the record the table already stands on, so the caller must have positioned it. With no
// table for the type, the document passed in is left untouched.
void Documento_da_record(const Archivi_documenti_autista &a, const QString &tipo, Documento_autista &d)
{
    Tabella *t = Tabella_documenti_autista(a, tipo);
    if (!t)
        return;
    QString k = tipo.trimmed().toUpper();
    // For the shared invoice table the record decides between F and N, not the type asked for.
    if (t == a.fatture)
        k = fattura_nota(t->GetTrimString("TIPO_CAUSA")) ? QStringLiteral("N") : QStringLiteral("F");
    d.tipo = k;
    d.numero = t->GetLong("NUMERO");
    d.data = t->GetDate("DATA");
    d.codcausa = t->GetLong("CODCAUSA");
    d.mmcc = t->GetLong("MMCC");
    d.ssss = t->GetLong("SSSS");
    d.sigla = t->GetTrimString(t == a.ordcli ? "SIGLA_ORD" : "SIGLA");
    d.totale = Arrotonda(2, t->GetDouble("TGEN"));
    // Only an invoice carries its total into tgen: an N of 100.00 gets totale 100.00 and tgen 0.
    d.tgen = k == u"F" ? d.totale : 0;
    d.cliente = Nome_conto_documento(a, d.codcausa, d.mmcc, d.ssss);
}

// Seeks on the number alone, the first part of the key, and takes the first live record of the
// right kind. When the same number exists under several dates, the first in order 1 wins. On false
// the document passed in is unchanged.
bool Trova_documento_autista(const Archivi_documenti_autista &a, const QString &tipo, int numero, Documento_autista &d)
{
    const QString k = tipo.trimmed().toUpper();
    Tabella *t = Tabella_documenti_autista(a, k);
    if (!t || numero <= 0)
        return false;
    t->Refresh();
    t->SetOrder(1);
    t->Seek(Numero_con_spazi(numero, 6));
    for (; !t->Eof() && t->GetLong("NUMERO") == numero; t->Skip(1)) {
        if (t->IsDeleted())
            continue;
        // Invoices and notes with the same number lie side by side: asking for N on a record whose
        // TIPO_CAUSA has no N compares false with true, and the walk goes on.
        if (t == a.fatture && fattura_nota(t->GetTrimString("TIPO_CAUSA")) != (k == u"N"))
            continue;
        Documento_da_record(a, k, d);
        return true;
    }
    return false;
}

// Finds the first day list that holds the document, leaving out the list given as escluso. A
// numero of 0 in the result means none was found, and a numero of 0 in escluso excludes nothing.
Distinta_riferimento Distinta_del_documento(Tabella &giodimov, const QString &tipo, int numero, const QDate &data,
                                            int codcausa, const Distinta_riferimento &escluso)
{
    const QString k = Tipo_documento_autista(tipo);
    giodimov.Refresh();
    // Order 2 follows the document key, while order 1 follows the number and date of the list.
    giodimov.SetOrder(2);
    const QString chiave = chiaveDocumento(numero, data, codcausa);
    giodimov.Seek(chiave);
    Distinta_riferimento r;
    for (; !giodimov.Eof() && giodimov.GetLong("NUMDOC") == numero && giodimov.GetDate("DATADOC") == data &&
           giodimov.GetLong("CODCAUSA") == codcausa;
         giodimov.Skip(1)) {
        // The key has no type in it, so a record of another type with the same number, date and
        // CODCAUSA is stepped over rather than ending the walk.
        if (giodimov.IsDeleted() || Tipo_documento_autista(giodimov.GetTrimString("TIPODOC")) != k)
            continue;
        const int n = giodimov.GetLong("NUMERO");
        const QDate dd = giodimov.GetDate("DATA");
        // Number and date must both match for a list to be excluded: with list 12 of 5 March
        // excluded, list 12 of another day still counts.
        if (escluso.numero != 0 && n == escluso.numero && dd == escluso.data)
            continue;
        r = {n, dd};
        break;
    }
    // Reached from the found and the not found case alike, because the loop leaves by break and
    // not by return.
    giodimov.SetOrder(1);
    return r;
}

QString Testo_distinta_documento(const Distinta_riferimento &d)
{
    return QStringLiteral("Documento già caricato nella Distinta n° ") + QString::number(d.numero) +
           QStringLiteral(" del ") + Data_testo(d.data);
}

// Gives the name of the driver who holds the document, or the initials when the name is blank, and
// an empty text when nobody does. The record numbered escluso is ignored, so a row being saved
// again does not find itself.
QString Autista_del_documento(Tabella &autfattu, const QString &tipo, int numero, const QDate &data, int codcausa,
                              uint32_t escluso)
{
    const QString k = Tipo_documento_autista(tipo);
    autfattu.Refresh();
    autfattu.SetOrder(2);
    // Only the number is sought; date, CODCAUSA and type are compared inside the loop, over the
    // records with that number.
    autfattu.Seek(Numero_con_spazi(numero, 6));
    QString nome;
    for (; !autfattu.Eof() && autfattu.GetLong("NUMERO") == numero; autfattu.Skip(1)) {
        if (autfattu.IsDeleted() || autfattu.RecNo() == escluso)
            continue;
        if (autfattu.GetDate("DATA") == data && autfattu.GetLong("CODCAUSA") == codcausa &&
            Tipo_documento_autista(autfattu.GetTrimString("TIPODOC")) == k) {
            nome = autfattu.GetTrimString("NOME_AUTIS");
            if (nome.isEmpty())
                nome = autfattu.GetTrimString("SIGLA_AUTI");
            break;
        }
    }
    autfattu.SetOrder(1);
    return nome;
}

// ---- Accounting ----

int Partita_numero_documento(int numero, const QDate &data)
{
    // Up to 31 May 2020, or without a valid date, the partita is the document number itself.
    if (!data.isValid() || data <= QDate(2020, 5, 31))
        return numero;
    // Later documents get the last two digits of the year ahead of six digits of number: 123 of 10
    // February 2024 gives 24 * 1000000 + 123 = 24000123. A number above 999999 would run into the
    // year digits.
    return (data.year() % 100) * 1000000 + numero;
}

// Tries the partita worked out from the number first and searches for the one holding the document
// only when that fails. With no open table, no number or no partita, it returns the default
// balance.
Saldo_documento_scadenze Saldo_documento_qel(Tabella *scadenze, int numero, int mmcc, int ssss, const QDate &data)
{
    Saldo_documento_scadenze s;
    if (!scadenze || !scadenze->IsOpen() || numero <= 0)
        return s;
    const QString soggetto = QStringLiteral("C");
    int partita = Partita_numero_documento(numero, data);
    // The partita the number gives, checked and summed in one walk; else
    // the one that holds the document's row.
    std::optional<Saldi_scadenze> saldi = Saldo_partita_documento({.scadenze = scadenze,
                                                                   .mmcc = mmcc,
                                                                   .ssss = ssss,
                                                                   .partita = partita,
                                                                   .numero = numero,
                                                                   .data = data,
                                                                   .soggetto = soggetto});
    if (!saldi) {
        // Covers documents entered under a partita other than the computed one; 0 means that none
        // holds the document.
        partita = Partita_documento_numero(mmcc, ssss, numero, data, soggetto, *scadenze);
        if (partita == 0)
            return s;
        saldi =
            Saldo_partita({.scadenze = scadenze, .mmcc = mmcc, .ssss = ssss, .partita = partita, .soggetto = soggetto});
    }
    s.saldo = Arrotonda(2, saldi->saldo);
    // Tells a partita without amounts from one that has been settled: both totals at zero give 1,
    // while 100 on each side gives 0.
    s.sesca = saldi->dare == 0 && saldi->avere == 0 ? 1 : 0;
    return s;
}

// The code is the record number in CAUSALI, so the checks are those of a position: at least 1, not
// past the end, not deleted. The last word goes to the filter for collection entries, evaluated on
// that record. The table is left standing on it.
bool Causale_incasso_valida(Tabella &causali, int codice)
{
    if (codice < 1 || !causali.IsOpen())
        return false;
    // Done before the count is read, so that entries added by another workstation are within
    // range.
    causali.Refresh();
    if (uint32_t(codice) > causali.RecCount())
        return false;
    causali.Go(uint32_t(codice));
    if (causali.Eof() || causali.IsDeleted())
        return false;
    return causali.EvalLogical(QString::fromLatin1(Filtro_causali_incasso()));
}

// Builds the statement piece by piece: customer rows with status F or N, not paid, having both
// number and date.
std::vector<QString> Istruzione_scadenze_aperte(const QString &cartella, int mmcc, int ssss)
{
    return {QStringLiteral("SELECT NUM_DOC,DATA_DOC,IMPORTO,STATUS "),
            QStringLiteral("FROM [") + QDir::cleanPath(cartella) + QStringLiteral("/SCADENZE] "),
            QStringLiteral("WHERE (UPPER(SOGGETTO)='C') AND  "),
            QStringLiteral("(UPPER(STATUS) IN ('F','N')) AND "),
            QStringLiteral("(PAGATO IS NULL) AND (NUM_DOC>0) AND (DATA_DOC IS NOT NULL) AND "),
            QStringLiteral("(MMCC=%1) AND (SSSS=%2) ").arg(mmcc).arg(ssss),
            QStringLiteral("ORDER BY 2,1")};
}

// False means that no folder was given or the query could not be opened; true with no rows means
// that the customer has nothing open. The rows passed in are cleared in either case.
bool Scadenze_aperte(const QString &cartella, int mmcc, int ssss, std::vector<Scadenza_aperta> &righe)
{
    righe.clear();
    if (cartella.isEmpty())
        return false;
    // Declared before the connection and therefore destroyed after it: the table environment is
    // restored once the connection is gone, on whichever return is taken.
    struct Ripristino
    {
        ~Ripristino() { Ripristina_ambiente_tabelle(); }
    } ripristino;
    SqlConnection sql;
    // The read-only mode, the path and the permitted folders are set before connect.
    sql.setReadOnly(true);
    sql.setConnectPath(Sessione_corrente().Area_1.toStdString());
    sql.setAllowedFolders({QDir::cleanPath(cartella).toStdString(), Sessione_corrente().Area_1.toStdString()});
    const std::vector<QString> istruzione = Istruzione_scadenze_aperte(cartella, mmcc, ssss);
    SqlRowSet rs;
    if (!sql.connect() || !sql.open(istruzione, rs))
        return false;
    for (bool ok = rs.first(); ok; ok = rs.next())
        righe.push_back({int(rs.getDouble("NUM_DOC")), rs.getDate("DATA_DOC"), Arrotonda(2, rs.getDouble("IMPORTO")),
                         rs.getString("STATUS").trimmed().toUpper()});
    sql.disconnect();
    return true;
}

// ---- Day lists ----

bool Controllo_righe_distinta(const std::vector<Riga_distinta> &righe)
{
    // Counts the rows not marked as deleted; checking stops at the first wrong one, so a single
    // message is shown.
    int vive = 0;
    for (size_t k = 0; k < righe.size(); ++k) {
        const Riga_distinta &r = righe[k];
        if (r.eliminato)
            continue;
        // A row without its own number is named by its place: index 2 is reported as row 3.
        const QString dove = QStringLiteral(", alla Riga N° ") + QString::number(r.riga ? r.riga : k + 1);
        const QString tipo = r.doc.tipo.trimmed().toUpper();
        // The length test is needed because contains is also true for an empty text and for a run
        // such as "FN". A blank type is refused here, although elsewhere it reads as an invoice.
        if (tipo.size() != 1 || !QStringLiteral("FNDOL").contains(tipo)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Tipo documento non specificato o errato") + dove);
            return false;
        }
        if (r.doc.numero <= 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Numero documento non specificato o errato") + dove);
            return false;
        }
        if (!r.doc.data.isValid()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Data documento non specificata o errata") + dove);
            return false;
        }
        if (r.doc.mmcc <= 0 || r.doc.ssss <= 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Codice Cliente MMCC/SSSS non specificato o errato") + dove);
            return false;
        }
        ++vive;
    }
    // A list whose rows are all marked as deleted counts as empty, so it cannot be emptied by
    // saving; Elimina does that.
    if (vive == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Distinta senza dettagli"));
        return false;
    }
    return true;
}

namespace {

// Name, type, width and decimals of the work table behind the grid. SALDOQEL, SESCA, PUNTA and
// ELIMINATO exist only here: scriviRigaDistinta does not store them in GIODIMOV.
constexpr std::initializer_list<Campo_lavoro> Campi_giodimo = {
    {"NUMERO", 'N', 6, 0},    {"DATA", 'D', 8, 0},       {"CAUSALE", 'N', 3, 0},  {"NUMDOC", 'N', 6, 0},
    {"DATADOC", 'D', 8, 0},   {"CODCAUSA", 'N', 3, 0},   {"CLIENTE", 'C', 30, 0}, {"MMCC", 'N', 4, 0},
    {"SSSS", 'N', 4, 0},      {"TGEN", 'N', 15, 2},      {"SALDO", 'N', 15, 2},   {"TIPO", 'C', 1, 0},
    {"SIGLA", 'C', 3, 0},     {"CONTABILIZ", 'N', 1, 0}, {"TIPODOC", 'C', 1, 0},  {"SALDOQEL", 'N', 15, 2},
    {"SESCA", 'N', 1, 0},     {"NUM_REG", 'N', 6, 0},    {"DATA_REG", 'D', 8, 0}, {"PUNTA", 'N', 6, 0},
    {"ELIMINATO", 'N', 1, 0},
};

// Apri creates this table and Scaold() hands it to the caller; the amount has a text column beside
// the numeric one.
constexpr std::initializer_list<Campo_lavoro> Campi_scaold = {
    {"NUMERO", 'N', 6, 0}, {"DATA", 'D', 8, 0}, {"IMPORTO", 'N', 15, 2}, {"TIPO", 'C', 1, 0}, {"IMPOTXT", 'C', 20, 0},
};

// The lines of a day list, in key order.
std::vector<uint32_t> righeDistinta(Tabella &giodimov, int numero, const QDate &data)
{
    // Record numbers are gathered before anything is changed, so callers can rewrite or delete the
    // lines without disturbing a walk along the index.
    std::vector<uint32_t> r;
    giodimov.Refresh();
    giodimov.SetOrder(1);
    giodimov.Seek(Chiave_numero_data(numero, data));
    for (; !giodimov.Eof() && giodimov.GetLong("NUMERO") == numero && giodimov.GetDate("DATA") == data;
         giodimov.Skip(1))
        if (!giodimov.IsDeleted())
            r.push_back(giodimov.RecNo());
    return r;
}

// Writes into the current record: the caller must have gone to it or appended it, and must commit
// afterwards. The initials are a separate argument because the two callers differ:
// Distinta_autisti passes the driver's, Assegnazione_autisti those of the document.
void scriviRigaDistinta(Tabella &g, int numero, const QDate &data, const QString &sigla, const Riga_distinta &r)
{
    g.ReplaceDouble("NUMERO", numero);
    g.ReplaceDate("DATA", data);
    g.ReplaceDouble("CAUSALE", r.causale);
    g.ReplaceDouble("NUMDOC", r.doc.numero);
    g.ReplaceDate("DATADOC", r.doc.data);
    g.ReplaceDouble("CODCAUSA", r.doc.codcausa);
    g.ReplaceString("CLIENTE", r.doc.cliente);
    g.ReplaceDouble("MMCC", r.doc.mmcc);
    g.ReplaceDouble("SSSS", r.doc.ssss);
    g.ReplaceDouble("TGEN", Arrotonda(2, r.doc.tgen));
    g.ReplaceDouble("SALDO", Arrotonda(2, r.saldo));
    g.ReplaceString("TIPO", r.tipo_riga);
    g.ReplaceString("SIGLA", sigla);
    g.ReplaceDouble("CONTABILIZ", r.contabiliz);
    // The type is normalised on the way in, so a blank one is stored as "F".
    g.ReplaceString("TIPODOC", Tipo_documento_autista(r.doc.tipo));
    g.ReplaceDouble("NUM_REG", r.num_reg);
    g.ReplaceDate("DATA_REG", r.data_reg);
}

} // namespace

// Holds the tables of the day lists. CAUSALI and SCADENZE stay out of tabelle() because they are
// opened separately, from the folder where their files are found.
struct Distinta_autisti::Impl : Archivi_documento
{
    Impl() : Archivi_documento(QStringLiteral("_GIODIMO")) {}

    Tabella autisti{QStringLiteral("AUTISTI")}, clienti{QStringLiteral("CLIENTI")},
        fornitor{QStringLiteral("FORNITOR")}, bolle{QStringLiteral("BOLLE")}, causamag{QStringLiteral("CAUSAMAG")},
        ditta{QStringLiteral("DITTA")}, fatture{QStringLiteral("FATTURE")}, giodimov{QStringLiteral("GIODIMOV")},
        giordist{QStringLiteral("GIORDIST")}, ordcli{QStringLiteral("ORDCLI")}, tab_mag{QStringLiteral("TAB_MAG")};
    Tabella scaold{QStringLiteral("_SCAOLD")};
    Tabella causali{QStringLiteral("CAUSALI")};
    // Null when no due dates can be read; Scadenze_disponibili and Saldo rely on that.
    std::unique_ptr<Tabella> scadenze;
    // Filled only after SCADENZE has been opened, and cleared together with it.
    QString cartella_scadenze;

    std::vector<Tabella *> tabelle() override
    {
        return {&autisti,  &bolle,    &causamag, &clienti, &ditta,  &fatture,
                &fornitor, &giodimov, &giordist, &ordcli,  &tab_mag};
    }
    std::vector<Tabella *> altre_tabelle_lavoro() override { return {&scaold}; }

    // CAUSALI is required and its absence stops Apri. SCADENZE is optional: without it the result
    // is still true and only the balances are missing.
    bool apriContabilita()
    {
        const QString c = Cerca_cartella_file(QStringLiteral("CAUSALI.DBF"));
        if (c.isEmpty()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Causali contabili inesistenti. Impossibile proseguire"));
            return false;
        }
        if (!Apri_file_tabella(causali, false, QStringLiteral("CAUSALI.DBF"), {}, c, true))
            return false;
        cartella_scadenze.clear();
        scadenze.reset();
        const QString s = Cerca_cartella_file(QStringLiteral("SCADENZE.DBF"));
        // SCADENZE is opened together with TAB2, so both files must be found before trying.
        if (!s.isEmpty() && !Cerca_cartella_file(QStringLiteral("TAB2.DBF")).isEmpty()) {
            std::unique_ptr<Tabella> tab2;
            if (Crea_tabella_dinamica(scadenze, QStringLiteral("SCADENZE")) &&
                Crea_tabella_dinamica(tab2, QStringLiteral("TAB2")) &&
                Apri_archivi(false, {scadenze.get()}, {}, *tab2, true))
                cartella_scadenze = s;
            else
                scadenze.reset();
            // TAB2 serves only for the opening and is closed whether that succeeded or not.
            if (tab2)
                tab2->Close();
        }
        return true;
    }
    // Works also after a partial opening, when there may be no SCADENZE object; Apri depends on
    // this when it fails halfway.
    void chiudiContabilita()
    {
        causali.Close();
        if (scadenze)
            scadenze->Close();
        scadenze.reset();
        cartella_scadenze.clear();
    }
};

Distinta_autisti::Distinta_autisti() : d(std::make_unique<Impl>())
{
    Usa_archivi(*d);
}

Distinta_autisti::~Distinta_autisti()
{
    Chiudi();
}

// The steps run in order and stop at the first failure, after which Chiudi takes back what had
// been opened. Calling it again while open closes and starts afresh.
bool Distinta_autisti::Apri()
{
    Chiudi();
    if (!d->Apri_archivi_documento() ||
        !Apri_tabella_lavoro(d->buffer, QStringLiteral("_GIODIMO.DBF"), Campi_giodimo) ||
        !Apri_tabella_lavoro(d->scaold, QStringLiteral("_SCAOLD.DBF"), Campi_scaold) || !d->apriContabilita()) {
        Chiudi();
        return false;
    }
    // Set before Nuovo, which touches the tables only when this flag is on.
    d->aperto = true;
    Nuovo();
    return true;
}

void Distinta_autisti::Chiudi()
{
    d->chiudiContabilita();
    d->Chiudi_tabelle();
    m_record = 0;
}

// With m_record back to 0, the next Salva creates a new list instead of changing the loaded one.
void Distinta_autisti::Nuovo()
{
    if (d->aperto) {
        d->Ricomincia();
        d->causali.Query({});
    }
    m_record = 0;
    m_sola_lettura = false;
    m_dati = {};
    m_righe.clear();
}

int Distinta_autisti::Contatore()
{
    return d->aperto ? Valore_contatore(d->tab_mag, "NUM_ULT_DG") : 0;
}

// Only a proposal: nothing is reserved, and Salva works out the number again under the locks.
int Distinta_autisti::Numero_disponibile()
{
    return d->aperto ? Numero_libero_contatore(d->giordist, d->tab_mag, "NUM_ULT_DG") : 0;
}

bool Distinta_autisti::Scadenze_disponibili() const
{
    return d->scadenze != nullptr;
}

Tabella *Distinta_autisti::Scadenze()
{
    return d->scadenze.get();
}

Tabella &Distinta_autisti::Causali()
{
    return d->causali;
}

Tabella &Distinta_autisti::Scaold()
{
    return d->scaold;
}

QString Distinta_autisti::Cartella_scadenze() const
{
    return d->cartella_scadenze;
}

// The pointers belong to this object and must not outlive it. Their order has to follow the fields
// of the structure, since several have the same type and a swap would compile.
Archivi_documenti_autista Distinta_autisti::Archivi_ricerca()
{
    return {&d->fatture, &d->bolle, &d->ordcli, &d->causamag, &d->clienti, &d->fornitor};
}

// Only invoices and credit notes with complete customer codes have a balance; other documents, or
// a missing SCADENZE, give the default one.
Saldo_documento_scadenze Distinta_autisti::Saldo(const Documento_autista &doc)
{
    const QString k = Tipo_documento_autista(doc.tipo);
    if ((k != u"F" && k != u"N") || doc.mmcc <= 0 || doc.ssss <= 0 || !d->scadenze)
        return {};
    return Saldo_documento_qel(d->scadenze.get(), doc.numero, doc.mmcc, doc.ssss, doc.data);
}

// Loads head and lines and tries to lock the head. A list that cannot be found returns false
// before Nuovo, so what was loaded earlier stays in place.
bool Distinta_autisti::Carica(int numero, const QDate &data)
{
    if (!d->aperto || numero <= 0 || !data.isValid())
        return false;
    const uint32_t record = Record_numero_data(d->giordist, numero, data);
    if (record == 0)
        return false;
    Tabella &t = d->giordist;
    t.Go(record);
    if (t.IsDeleted() || t.GetLong("NUMERO") != numero || t.GetDate("DATA") != data)
        return false;
    Nuovo();
    // One attempt: a list held elsewhere is shown read only.
    m_sola_lettura = !t.Rlock(record);
    // Nuovo and the lock attempt come after the first Go, so the record is made current again
    // before its fields are read.
    t.Go(record);
    m_record = record;
    m_dati.numero = numero;
    m_dati.data = data;
    m_dati.sigla = t.GetTrimString("SIGLA_AUTI").toUpper();
    m_dati.nome = t.GetTrimString("NOME_AUTIS").toUpper();
    m_dati.note1 = t.GetTrimString("NOTE1");
    m_dati.note2 = t.GetTrimString("NOTE2");
    Tabella &g = d->giodimov;
    for (const uint32_t rec : righeDistinta(g, numero, data)) {
        g.Go(rec);
        Riga_distinta r;
        r.doc.tipo = Tipo_documento_autista(g.GetTrimString("TIPODOC"));
        r.doc.numero = g.GetLong("NUMDOC");
        r.doc.data = g.GetDate("DATADOC");
        r.doc.codcausa = g.GetLong("CODCAUSA");
        r.doc.mmcc = g.GetLong("MMCC");
        r.doc.ssss = g.GetLong("SSSS");
        r.doc.cliente = g.GetTrimString("CLIENTE");
        r.doc.sigla = g.GetTrimString("SIGLA");
        r.doc.tgen = g.GetDouble("TGEN");
        r.causale = g.GetLong("CAUSALE");
        r.saldo = g.GetDouble("SALDO");
        r.tipo_riga = g.GetTrimString("TIPO");
        r.contabiliz = g.GetLong("CONTABILIZ");
        r.num_reg = g.GetLong("NUM_REG");
        r.data_reg = g.GetDate("DATA_REG");
        // Ties the row to its stored line: Salva uses it to choose between rewriting and
        // appending.
        r.record = rec;
        m_righe.push_back(r);
    }
    // The balance from SCADENZE is worked out at each load and kept apart from r.saldo, which is
    // the amount stored with the line.
    for (Riga_distinta &r : m_righe) {
        const Saldo_documento_scadenze s = Saldo(r.doc);
        r.saldoqel = s.saldo;
        r.sesca = s.sesca;
    }
    return true;
}

// Saves a new list or the loaded one, depending on m_record. The steps are lambdas that share the
// local variables by reference, which holds because Esegui_registrazione runs them before this
// method returns. On failure the loaded list stays as it was and e.campo names a control; on
// success the object is emptied.
bool Distinta_autisti::Salva(const Dati_distinta &v, const std::vector<Riga_distinta> &righe, Esito_distinta &e,
                             const std::function<void(const QString &)> &stato)
{
    e = {};
    const auto mostra = [&stato](const QString &testo) {
        if (stato)
            stato(testo);
    };
    if (!d->aperto)
        return false;
    Tabella &giordist = d->giordist, &giodimov = d->giodimov, &tab_mag = d->tab_mag;
    const bool caricata = m_record != 0;
    const uint32_t record = m_record;
    // A loaded list keeps its own number and date; other values in v are ignored.
    int numero = caricata ? m_dati.numero : v.numero;
    const QDate data = caricata ? m_dati.data : v.data;
    bool da_contatore = false;
    if (caricata && m_sola_lettura)
        return rifiuta(e.campo,
                       QStringLiteral("ATTENZIONE ! Distinta utilizzata da altro utente. Impossibile salvare."),
                       QStringLiteral("ED_NOME_AUTIS"));

    // A number typed by the user may only fill a gap: with the counter at 50, a free 37 is
    // accepted and 51 is refused. It is called twice, early to spare the user the wait and again
    // under the locks, because another workstation may have taken the number meanwhile.
    const auto numeroTipato = [&]() -> bool {
        if (caricata || numero <= 0)
            return true;
        if (!Record_numero(giordist, numero).empty())
            return rifiuta(e.campo, QStringLiteral("ATTENZIONE !\n\nNumero Distinta già presente in archivio."),
                           QStringLiteral("AE_NUMERO"));
        if (numero > Valore_contatore(tab_mag, "NUM_ULT_DG"))
            return rifiuta(e.campo, QStringLiteral("ATTENZIONE ! N° Distinta maggiore di quello esistente in tabella"),
                           QStringLiteral("AE_NUMERO"));
        return true;
    };

    Passi_registrazione passi;
    passi.controlli = [&] {
        if (!data.isValid())
            return rifiuta(e.campo, QStringLiteral("ATTENZIONE ! Inserire la data della Distinta"),
                           QStringLiteral("ME_DATA"));
        d->ditta.Refresh();
        d->ditta.GoTop();
        const QDate inizio = d->ditta.GetDate("DI_DATAILA"), fine = d->ditta.GetDate("DI_DATAFLA");
        // The date must lie within the working period of DITTA, both ends included; a bound left
        // blank is not checked.
        if ((inizio.isValid() && data < inizio) || (fine.isValid() && data > fine))
            return rifiuta(e.campo,
                           QStringLiteral("ATTENZIONE ! Data Distinta inferiore o superiore al periodo di lavoro"),
                           QStringLiteral("ME_DATA"));
        if (v.sigla.trimmed().isEmpty() || v.nome.trimmed().isEmpty())
            return rifiuta(e.campo, QStringLiteral("ATTENZIONE ! Selezionare l'Autista"),
                           QStringLiteral("ED_NOME_AUTIS"));
        if (!numeroTipato())
            return false;
        if (!Controllo_righe_distinta(righe)) {
            e.campo = QStringLiteral("DBG_DIS");
            return false;
        }
        return true;
    };
    // A new list locks the whole of GIORDIST and the counter record, so nobody can take the same
    // number between its choice and its writing. A loaded list needs only its own head. GIODIMOV
    // is locked whole in both cases.
    passi.blocchi = [&](Blocchi_documento &b) {
        mostra(QStringLiteral(" Verifica Lock in corso."));
        if (caricata) {
            b.Record(giordist, record);
        } else {
            b.Tabella_intera(giordist);
            b.Record(tab_mag, 1);
        }
        b.Tabella_intera(giodimov);
    };
    passi.numero = [&] {
        if (caricata) {
            giordist.Refresh();
            // The head is checked again under the locks: it must be alive and still carry the same
            // number and date, or the save would write over something else.
            if (!Record_vivo(giordist, record) || giordist.GetLong("NUMERO") != numero ||
                giordist.GetDate("DATA") != data)
                return rifiuta(e.campo, QStringLiteral("ATTENZIONE ! Distinta eliminata da un'altra postazione."),
                               QStringLiteral("ED_NOME_AUTIS"));
            return true;
        }
        if (numero > 0)
            return numeroTipato();
        mostra(QStringLiteral(" Assegnazione Numero in corso."));
        numero = Numero_libero_contatore(giordist, tab_mag, "NUM_ULT_DG");
        // NUMERO has six digits, so 999999 is the last number that fits.
        if (numero < 1 || numero > 999999)
            return rifiuta(e.campo,
                           QStringLiteral("ATTENZIONE !\n\nE' stato superato il limite max di 999999 Distinte.\n\n"
                                          "Impossibile inserire nuove Distinte."),
                           QStringLiteral("ED_NOME_AUTIS"));
        // Only a number drawn from the counter moves it forward; one that fills a gap must leave
        // it alone.
        da_contatore = true;
        return true;
    };
    passi.documento = QStringLiteral("Distinta");
    passi.nome_documento = [&] {
        return QStringLiteral("Distinta n° ") + QString::number(numero) + QStringLiteral(" del ") + Data_testo(data);
    };
    passi.scrivi = [&](Registrazione &reg) {
        mostra(QStringLiteral(" Aggiornamento Distinta n° ") + QString::number(numero) + QStringLiteral(" del ") +
               Data_testo(data) + QStringLiteral(" in corso..."));
        if (caricata) {
            giordist.Go(record);
            reg.Prima_di_modificare(giordist);
        } else {
            reg.Accoda(giordist);
            // Number and date are written only on a new head, so the key of a loaded list does not
            // change.
            giordist.ReplaceDouble("NUMERO", numero);
            giordist.ReplaceDate("DATA", data);
        }
        giordist.ReplaceString("SIGLA_AUTI", v.sigla.trimmed().toUpper());
        giordist.ReplaceString("NOME_AUTIS", v.nome.trimmed().toUpper());
        giordist.ReplaceString("NOTE1", v.note1.trimmed().toUpper());
        giordist.ReplaceString("NOTE2", v.note2.trimmed().toUpper());
        giordist.Commit();
        Rileggi_dopo_commit(giordist);
        if (da_contatore && !Scrivi_contatore(tab_mag, 1, "NUM_ULT_DG", numero))
            return false;
        // The lines the list owns now, read under the locks and not taken from the time of
        // loading.
        std::vector<uint32_t> propri;
        if (caricata)
            propri = righeDistinta(giodimov, numero, data);
        // A row's record number is believed only if the list still owns that record. If the line
        // was removed elsewhere after loading, the row is appended instead of overwriting whatever
        // the record holds now.
        const auto proprio = [&](uint32_t r) {
            return r != 0 && std::find(propri.begin(), propri.end(), r) != propri.end();
        };
        for (const Riga_distinta &r : righe) {
            // A row that is deleted or has no document number removes its stored line, if any, and
            // is otherwise ignored.
            if (r.eliminato || r.doc.numero <= 0) {
                if (proprio(r.record))
                    Elimina_record_documento(reg, giodimov, r.record);
                continue;
            }
            if (proprio(r.record)) {
                giodimov.Go(r.record);
                reg.Prima_di_modificare(giodimov);
            } else {
                reg.Accoda(giodimov);
            }
            scriviRigaDistinta(giodimov, numero, data, v.sigla.trimmed().toUpper(), r);
            giodimov.Commit();
            Rileggi_dopo_commit(giodimov);
        }
        Elimina_record_tolti(reg, giodimov, propri, righe);
        return true;
    };
    if (!Esegui_registrazione(passi)) {
        // Refusals name their own control; a failure without one, such as a lock not obtained,
        // falls back to the driver's name.
        if (e.campo.isEmpty())
            e.campo = QStringLiteral("ED_NOME_AUTIS");
        return false;
    }
    e.numero = numero;
    e.data = data;
    e.da_contatore = da_contatore;
    Nuovo();
    return true;
}

// Works on the loaded list only, and not on one opened read only.
bool Distinta_autisti::Elimina(Esito_distinta &e)
{
    e = {};
    if (!d->aperto || m_record == 0)
        return false;
    if (m_sola_lettura)
        return rifiuta(e.campo,
                       QStringLiteral("ATTENZIONE ! Distinta utilizzata da altro utente. Impossibile eliminare."),
                       QStringLiteral("ED_NOME_AUTIS"));
    Tabella &giordist = d->giordist, &giodimov = d->giodimov;
    // Copied because Nuovo clears the members before the caller is told number and date.
    const uint32_t record = m_record;
    const int numero = m_dati.numero;
    const QDate data = m_dati.data;
    Passi_registrazione passi;
    passi.blocchi = [&](Blocchi_documento &b) {
        b.Record(giordist, record);
        b.Tabella_intera(giodimov);
    };
    passi.numero = [&] {
        giordist.Refresh();
        // The record must still hold the same list before anything is deleted through its number.
        if (!Record_vivo(giordist, record) || giordist.GetLong("NUMERO") != numero)
            return rifiuta(e.campo, QStringLiteral("ATTENZIONE ! Distinta eliminata da un'altra postazione."),
                           QStringLiteral("ED_NOME_AUTIS"));
        return true;
    };
    passi.documento = QStringLiteral("Eliminazione Distinta n° ") + QString::number(numero);
    passi.scrivi = [&](Registrazione &reg) {
        // The lines are read again under the locks, so those added after loading go too; the head
        // goes last.
        for (const uint32_t r : righeDistinta(giodimov, numero, data))
            Elimina_record_documento(reg, giodimov, r);
        Elimina_record_documento(reg, giordist, record);
        return true;
    };
    if (!Esegui_registrazione(passi))
        return false;
    e.numero = numero;
    e.data = data;
    Nuovo();
    return true;
}

// ---- Assignments ----

struct Assegnazione_autisti::Impl : Archivi_documento
{
    Impl() : Archivi_documento(QStringLiteral("_AUTFAT")) {}

    Tabella articoli{QStringLiteral("ARTICOLI")}, artvar{QStringLiteral("ARTVAR")},
        causamag{QStringLiteral("CAUSAMAG")}, autfattu{QStringLiteral("AUTFATTU")}, autisti{QStringLiteral("AUTISTI")},
        clienti{QStringLiteral("CLIENTI")}, fornitor{QStringLiteral("FORNITOR")}, bolle{QStringLiteral("BOLLE")},
        bolmov{QStringLiteral("BOLMOV")}, ditta{QStringLiteral("DITTA")}, fatmov{QStringLiteral("FATMOV")},
        fatture{QStringLiteral("FATTURE")}, giodimov{QStringLiteral("GIODIMOV")}, giordist{QStringLiteral("GIORDIST")},
        ordcli{QStringLiteral("ORDCLI")}, ordmovc{QStringLiteral("ORDMOVC")}, tab_mag{QStringLiteral("TAB_MAG")};
    // The route of the last F7: driver, article and unit, by "_GIRO.NTX".
    Tabella giro{QStringLiteral("_GIRO")};

    // The route table is not in this list, so Apri, Nuovo and Chiudi look after it themselves.
    std::vector<Tabella *> tabelle() override
    {
        return {&articoli, &artvar, &causamag, &autfattu, &autisti,  &clienti, &fornitor, &bolle,  &bolmov,
                &ditta,    &fatmov, &fatture,  &giodimov, &giordist, &ordcli,  &ordmovc,  &tab_mag};
    }
};

namespace {

// NOTE, PUNTA and ELIMINATO are not stored in AUTFATTU. NOTE shows the day list a document is on,
// and a row with a note is not written by Salva.
constexpr std::initializer_list<Campo_lavoro> Campi_autfat = {
    {"NOME_AUTIS", 'C', 30, 0}, {"SIGLA_AUTI", 'C', 3, 0}, {"NUMERO", 'N', 6, 0}, {"DATA", 'D', 8, 0},
    {"CODCAUSA", 'N', 3, 0},    {"MMCC", 'N', 4, 0},       {"SSSS", 'N', 4, 0},   {"CLIENTE", 'C', 30, 0},
    {"SIGLAFAT", 'C', 3, 0},    {"TGEN", 'N', 15, 2},      {"NOTE", 'C', 70, 0},  {"TIPODOC", 'C', 1, 0},
    {"PUNTA", 'N', 6, 0},       {"ELIMINATO", 'N', 1, 0},
};

// QTA has three decimals, the same to which Giro rounds its sums.
constexpr std::initializer_list<Campo_lavoro> Campi_giro = {
    {"NOME_AUTIS", 'C', 30, 0}, {"SIGLA_AUTI", 'C', 3, 0}, {"ARTICOLO", 'C', 20, 0},
    {"DESC", 'C', 45, 0},       {"UM", 'C', 2, 0},         {"QTA", 'N', 13, 3},
};

// The route's work table, made afresh with its index.
bool apriGiroAutisti(Tabella &giro)
{
    if (!Apri_tabella_lavoro(giro, QStringLiteral("_GIRO.DBF"), Campi_giro))
        return false;
    // Building the index can throw; the error is shown and turned into false, so that Apri closes
    // everything.
    try {
        giro.Index(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_GIRO.NTX")).toStdString(),
                   QStringLiteral("UPPER(SIGLA_AUTI)+UPPER(ARTICOLO)+UPPER(UM)"));
        giro.SetOrder(1);
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    return true;
}

// Like scriviRigaDistinta, it writes into the current record and leaves positioning and commit to
// the caller.
void scriviAssegnazione(Tabella &a, const QString &nome, const QString &sigla, const Documento_autista &doc)
{
    a.ReplaceString("NOME_AUTIS", nome);
    a.ReplaceString("SIGLA_AUTI", sigla);
    a.ReplaceDouble("NUMERO", doc.numero);
    a.ReplaceDate("DATA", doc.data);
    a.ReplaceDouble("CODCAUSA", doc.codcausa);
    a.ReplaceDouble("MMCC", doc.mmcc);
    a.ReplaceDouble("SSSS", doc.ssss);
    a.ReplaceString("CLIENTE", doc.cliente);
    a.ReplaceString("SIGLAFAT", doc.sigla);
    a.ReplaceDouble("TGEN", Arrotonda(2, doc.tgen));
    a.ReplaceString("TIPODOC", Tipo_documento_autista(doc.tipo));
}

// Expects the initials trimmed and in capitals, as Carica_autista keeps them, because they are
// compared with the field in that form. The record numbers are collected first so that callers can
// delete while looping.
std::vector<uint32_t> assegnazioniAutista(Tabella &autfattu, const QString &sigla)
{
    std::vector<uint32_t> r;
    autfattu.Refresh();
    autfattu.SetOrder(1);
    // The initials are brought to the three characters of the field: "AB" is sought as "AB" plus a
    // blank.
    autfattu.Seek(sigla.leftJustified(3, u' ', true));
    for (; !autfattu.Eof() && autfattu.GetTrimString("SIGLA_AUTI").toUpper() == sigla; autfattu.Skip(1))
        if (!autfattu.IsDeleted())
            r.push_back(autfattu.RecNo());
    return r;
}

} // namespace

Assegnazione_autisti::Assegnazione_autisti() : d(std::make_unique<Impl>())
{
    Usa_archivi(*d);
}

Assegnazione_autisti::~Assegnazione_autisti()
{
    Chiudi();
}

bool Assegnazione_autisti::Apri()
{
    Chiudi();
    if (!d->Apri_archivi_documento() || !Apri_tabella_lavoro(d->buffer, QStringLiteral("_AUTFAT.DBF"), Campi_autfat) ||
        !apriGiroAutisti(d->giro)) {
        Chiudi();
        return false;
    }
    d->aperto = true;
    Nuovo();
    return true;
}

void Assegnazione_autisti::Chiudi()
{
    d->Chiudi_tabelle();
    if (d->giro.IsOpen())
        d->giro.Close();
    m_autista = 0;
}

void Assegnazione_autisti::Nuovo()
{
    if (d->aperto)
        d->Ricomincia();
    // The route of the last F7 goes (an empty table is not written).
    if (d->giro.IsOpen() && d->giro.RecCount() > 0)
        d->giro.Zap();
    m_autista = 0;
    m_nome.clear();
    m_sigla.clear();
    m_righe.clear();
}

Archivi_documenti_autista Assegnazione_autisti::Archivi_ricerca()
{
    return {&d->fatture, &d->bolle, &d->ordcli, &d->causamag, &d->clienti, &d->fornitor};
}

// True when a loaded row comes from a stored assignment; rows of type L do not count.
bool Assegnazione_autisti::Modifica() const
{
    return std::any_of(m_righe.begin(), m_righe.end(),
                       [](const Riga_assegnazione &r) { return r.record != 0 && r.doc.tipo != u"L"; });
}

// Nuovo runs before the driver is looked up, so after a failure no driver is selected, not even
// the previous one.
bool Assegnazione_autisti::Carica_autista(uint32_t record)
{
    if (!d->aperto || record == 0)
        return false;
    Nuovo();
    Tabella &a = d->autisti;
    a.Refresh();
    if (record > a.RecCount())
        return false;
    // The lock keeps two workstations from working on the same driver's assignments at once.
    if (!a.Rlock(record)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Autista utilizzato da altro utente. Impossibile proseguire."));
        return false;
    }
    a.Go(record);
    m_autista = record;
    // Name and initials are kept in capitals because Salva and assegnazioniAutista compare them
    // with capitalised values.
    m_nome = a.GetTrimString("NOME_AUTIS").toUpper();
    m_sigla = a.GetTrimString("SIGLA_AUTI").toUpper();
    Tabella &t = d->autfattu;
    for (const uint32_t rec : assegnazioniAutista(t, m_sigla)) {
        t.Go(rec);
        Riga_assegnazione r;
        r.doc.tipo = Tipo_documento_autista(t.GetTrimString("TIPODOC"));
        r.doc.numero = t.GetLong("NUMERO");
        r.doc.data = t.GetDate("DATA");
        r.doc.codcausa = t.GetLong("CODCAUSA");
        r.doc.mmcc = t.GetLong("MMCC");
        r.doc.ssss = t.GetLong("SSSS");
        r.doc.cliente = t.GetTrimString("CLIENTE");
        r.doc.sigla = t.GetTrimString("SIGLAFAT");
        r.doc.tgen = t.GetDouble("TGEN");
        r.record = rec;
        m_righe.push_back(r);
    }
    // A note is given to documents already on a day list, and through it Salva leaves those rows
    // alone.
    for (Riga_assegnazione &r : m_righe) {
        const Distinta_riferimento l =
            Distinta_del_documento(d->giodimov, r.doc.tipo, r.doc.numero, r.doc.data, r.doc.codcausa);
        if (l.numero != 0)
            r.note = Testo_distinta_documento(l);
    }
    return true;
}

// Checks a document before it is added: first against the rows in the grid, through the keys in
// chiavi, then against the stored assignments, then against the day lists. The first hit is shown
// and ends the check. No lock is held, which is why Salva repeats the last two.
bool Assegnazione_autisti::Controllo_documento(const Documento_autista &doc, const QString &chiavi)
{
    const QString k = Tipo_documento_autista(doc.tipo);
    if (k == u"L")
        return true;
    if (chiavi.contains(Chiave_documento_autista(k, doc.numero, doc.data, doc.codcausa))) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Documento già assegnato"));
        return false;
    }
    const QString autista = Autista_del_documento(d->autfattu, k, doc.numero, doc.data, doc.codcausa);
    if (!autista.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Documento già assegnato all'Autista ") + autista);
        return false;
    }
    const Distinta_riferimento l = Distinta_del_documento(d->giodimov, k, doc.numero, doc.data, doc.codcausa);
    if (l.numero != 0) {
        Mostra_messaggio(Testo_distinta_documento(l));
        return false;
    }
    return true;
}

// Writes the assignments of the loaded driver and, if asked, puts the same documents on a new day
// list. Both happen in one registration. On failure the driver and the loaded rows are kept.
bool Assegnazione_autisti::Salva(const std::vector<Riga_assegnazione> &righe, bool con_distinta, const QDate &data,
                                 Esito_assegnazione &e)
{
    e = {};
    if (!d->aperto || m_autista == 0)
        return rifiuta(e.campo, QStringLiteral("ATTENZIONE ! Selezionare prima l'Autista"),
                       QStringLiteral("ED_NOME_AUTIS"));
    Tabella &autfattu = d->autfattu, &giordist = d->giordist, &giodimov = d->giodimov, &tab_mag = d->tab_mag;
    // A row with a note is already on a day list and is neither checked nor written again.
    const auto daScrivere = [](const Riga_assegnazione &r) {
        return !r.eliminato && r.doc.numero > 0 && r.note.isEmpty();
    };
    const bool nuovi = std::any_of(righe.begin(), righe.end(), daScrivere);
    // Only a deleted row with a stored record is real work; one added and deleted in the grid is
    // not.
    const bool tolti = std::any_of(righe.begin(), righe.end(), [](const Riga_assegnazione &r) {
        return r.eliminato && r.doc.numero > 0 && r.record > 0;
    });
    int numero = 0;
    // The notes go into a copy, which reaches the caller only if the registration succeeds.
    std::vector<Riga_assegnazione> esito = righe;
    Passi_registrazione passi;
    passi.controlli = [&] {
        if (!nuovi && !tolti)
            return rifiuta(e.campo,
                           QStringLiteral("ATTENZIONE ! Selezionare nuovi documenti da assegnare all'autista."),
                           QStringLiteral("ED_NOME_AUTIS"));
        if (con_distinta && nuovi && !data.isValid())
            return rifiuta(e.campo, QStringLiteral("ATTENZIONE ! Inserire la data per la Distinta"),
                           QStringLiteral("ME_DATA"));
        return true;
    };
    passi.blocchi = [&](Blocchi_documento &b) {
        b.Tabella_intera(autfattu);
        b.Record(tab_mag, 1);
        b.Tabella_intera(giordist);
        b.Tabella_intera(giodimov);
    };
    passi.numero = [&] {
        // Under the locks: a document taken meanwhile by another driver or
        // put on a day list elsewhere is refused, naming where it went.
        for (const Riga_assegnazione &r : righe) {
            if (!daScrivere(r) || r.doc.tipo == u"L")
                continue;
            const QString autista =
                Autista_del_documento(autfattu, r.doc.tipo, r.doc.numero, r.doc.data, r.doc.codcausa, r.record);
            // The same driver is allowed, so only an assignment to somebody else refuses the row.
            if (!autista.isEmpty() && autista.toUpper() != m_nome)
                return rifiuta(e.campo, QStringLiteral("ATTENZIONE ! Documento già assegnato all'Autista ") + autista,
                               QStringLiteral("DBG_FAT"));
            const Distinta_riferimento l =
                Distinta_del_documento(giodimov, r.doc.tipo, r.doc.numero, r.doc.data, r.doc.codcausa);
            if (l.numero != 0)
                return rifiuta(e.campo, QStringLiteral("ATTENZIONE ! ") + Testo_distinta_documento(l),
                               QStringLiteral("DBG_FAT"));
        }
        // No day list is made when there are only deletions: numero then stays 0, and the writing
        // step reads that as no list.
        if (con_distinta && nuovi) {
            numero = Numero_libero_contatore(giordist, tab_mag, "NUM_ULT_DG");
            if (numero < 1 || numero > 999999)
                return rifiuta(e.campo,
                               QStringLiteral("ATTENZIONE !\n\nE' stato superato il limite max di 999999 Distinte.\n\n"
                                              "Impossibile inserire nuove Distinte."),
                               QStringLiteral("ME_DATA"));
        }
        return true;
    };
    passi.documento = QStringLiteral("Assegnazione documenti ") + m_nome;
    passi.scrivi = [&](Registrazione &reg) {
        // The driver's stored records, read again only when a row names one.
        const bool memorizzate =
            std::any_of(righe.begin(), righe.end(), [](const Riga_assegnazione &r) { return r.record != 0; });
        const std::vector<uint32_t> propri =
            memorizzate ? assegnazioniAutista(autfattu, m_sigla) : std::vector<uint32_t>{};
        // As with day lists, a stored record is rewritten only if the driver still owns it;
        // otherwise the row is appended.
        const auto proprio = [&](uint32_t r) {
            return r != 0 && std::find(propri.begin(), propri.end(), r) != propri.end();
        };
        if (numero > 0) {
            if (!Scrivi_contatore(tab_mag, 1, "NUM_ULT_DG", numero))
                return false;
            reg.Accoda(giordist);
            giordist.ReplaceDouble("NUMERO", numero);
            giordist.ReplaceDate("DATA", data);
            giordist.ReplaceString("SIGLA_AUTI", m_sigla);
            giordist.ReplaceString("NOME_AUTIS", m_nome);
            giordist.Commit();
            Rileggi_dopo_commit(giordist);
        }
        for (Riga_assegnazione &r : esito) {
            // Deletion is handled ahead of daScrivere, which rejects deleted rows and would leave
            // their records in place.
            if (r.eliminato) {
                if (r.doc.numero > 0 && proprio(r.record))
                    Elimina_record_documento(reg, autfattu, r.record);
                continue;
            }
            if (!daScrivere(r))
                continue;
            if (proprio(r.record)) {
                autfattu.Go(r.record);
                reg.Prima_di_modificare(autfattu);
            } else {
                reg.Accoda(autfattu);
            }
            scriviAssegnazione(autfattu, m_nome, m_sigla, r.doc);
            autfattu.Commit();
            Rileggi_dopo_commit(autfattu);
            if (numero > 0) {
                reg.Accoda(giodimov);
                // Only the document is filled in; the other values of the line keep their
                // defaults.
                Riga_distinta riga;
                riga.doc = r.doc;
                scriviRigaDistinta(giodimov, numero, data, r.doc.sigla, riga);
                giodimov.Commit();
                Rileggi_dopo_commit(giodimov);
                // Tells the user, through e.righe, where the document has gone.
                r.note = QStringLiteral("Carico il documento nella Distinta n° ") + QString::number(numero) +
                         QStringLiteral(" del ") + Data_testo(data);
            }
        }
        return true;
    };
    if (!Esegui_registrazione(passi)) {
        if (e.campo.isEmpty())
            e.campo = QStringLiteral("ED_NOME_AUTIS");
        return false;
    }
    e.distinta = numero;
    e.righe = std::move(esito);
    Nuovo();
    return true;
}

// Removes the driver's assignments and leaves the day lists as they are. The records are read
// under the locks, so assignments added after loading are removed as well.
bool Assegnazione_autisti::Elimina_tutte(Esito_assegnazione &e)
{
    e = {};
    if (!d->aperto || m_autista == 0)
        return false;
    Tabella &autfattu = d->autfattu;
    Passi_registrazione passi;
    passi.blocchi = [&](Blocchi_documento &b) {
        b.Tabella_intera(autfattu);
        b.Record(d->tab_mag, 1);
        b.Tabella_intera(d->giordist);
        b.Tabella_intera(d->giodimov);
    };
    passi.documento = QStringLiteral("Eliminazione assegnazione documenti ") + m_nome;
    passi.scrivi = [&](Registrazione &reg) {
        for (const uint32_t r : assegnazioniAutista(autfattu, m_sigla))
            Elimina_record_documento(reg, autfattu, r);
        return true;
    };
    if (!Esegui_registrazione(passi))
        return false;
    Nuovo();
    return true;
}

// Sums the goods of the documents by driver, article and unit. With righe it takes the live rows
// of the current driver, saved or not; with a null pointer it takes the whole of AUTFATTU. The
// result is returned and also written to the route table; avvisi collects the articles not found.
std::vector<Riga_giro> Assegnazione_autisti::Giro(const std::vector<Riga_assegnazione> *righe, QStringList &avvisi,
                                                  Avanzamento *avanzamento, bool *abbandonato)
{
    avvisi.clear();
    if (abbandonato)
        *abbandonato = false;
    if (!d->aperto)
        return {};
    struct Fonte
    {
        QString nome, sigla;
        Documento_autista doc;
    };
    std::vector<Fonte> fonti;
    if (righe) {
        for (const Riga_assegnazione &r : *righe)
            if (!r.eliminato)
                fonti.push_back({m_nome, m_sigla, r.doc});
    } else {
        Tabella &t = d->autfattu;
        t.Refresh();
        t.SetOrder(1);
        for (t.GoTop(); !t.Eof(); t.Skip(1)) {
            if (t.IsDeleted())
                continue;
            // Type, number, date and CODCAUSA are enough to find the lines, so the rest of the
            // record is not read.
            Documento_autista doc;
            doc.tipo = Tipo_documento_autista(t.GetTrimString("TIPODOC"));
            doc.numero = t.GetLong("NUMERO");
            doc.data = t.GetDate("DATA");
            doc.codcausa = t.GetLong("CODCAUSA");
            fonti.push_back({t.GetTrimString("NOME_AUTIS").toUpper(), t.GetTrimString("SIGLA_AUTI").toUpper(), doc});
        }
    }
    // Ordered as "_GIRO.NTX": driver, article, unit.
    std::map<std::tuple<QString, QString, QString>, Riga_giro> giro;
    // Compared with the first two characters of the article code: ".1ABC" is left out, ".7ABC" is
    // not.
    static const QStringList esclusi = {QStringLiteral(".1"), QStringLiteral(".2"), QStringLiteral(".3"),
                                        QStringLiteral(".4"), QStringLiteral(".5"), QStringLiteral(".6"),
                                        QStringLiteral(".9")};
    // Adds one document line to its total. Lines without an article, with an excluded code or with
    // a TIPO other than A and V are dropped silently; an article missing from its table is dropped
    // with a warning, repeated for each such line.
    const auto conta = [&](const Fonte &f, Tabella &linee, double segno, const char *campo_qta) {
        const QString articolo = linee.GetTrimString("ARTICOLO").toUpper();
        if (articolo.isEmpty() || esclusi.contains(articolo.left(2)))
            return;
        const QString tipo = linee.GetTrimString("TIPO").toUpper();
        if (tipo == u"A") {
            if (Archivi_documento::Record_codice(d->articoli, articolo) == 0) {
                avvisi << QStringLiteral("ATTENZIONE ! Articolo \"") + articolo +
                              QStringLiteral("\" inesistente in archivio");
                return;
            }
        } else if (tipo == u"V") {
            const uint32_t r = Archivi_documento::Record_codice(d->artvar, articolo);
            if (r == 0) {
                avvisi << QStringLiteral("ATTENZIONE ! Articolo Vari \"") + articolo +
                              QStringLiteral("\" inesistente in archivio. Il codice non verrà riportato");
                return;
            }
            d->artvar.Go(r);
            if (d->artvar.GetLong("TIPOCODICE") == 1 && d->artvar.GetLong("TIPOINP") == 1)
                return;
        } else {
            return;
        }
        const QString um = linee.GetTrimString("UM").toUpper();
        // The brackets create an empty entry the first time a key is met. The blank article
        // reveals it, since an empty code was turned away above, and the description is then taken
        // from that first line.
        Riga_giro &g = giro[{f.sigla, articolo, um}];
        if (g.articolo.isEmpty()) {
            g.nome = f.nome;
            g.sigla = f.sigla;
            g.articolo = articolo;
            g.desc = linee.GetTrimString("DESC").left(45);
            g.um = um;
        }
        // Rounding at each addition keeps binary remainders from building up: 5 on an invoice and
        // 2 on a credit note leave 3. A total of zero or below stays in the result.
        g.qta = Arrotonda(3, g.qta + segno * linee.GetDouble(campo_qta));
    };
    Operazione_lunga op(avanzamento, QStringLiteral(" Giro Autisti "));
    op.domanda(QStringLiteral("Si vuole abbandonare ?"));
    op.mostra(QStringLiteral(" Elaborazione Giro Autisti in corso ..."));
    for (size_t i = 0; i < fonti.size(); ++i) {
        // Esc and the progress are looked at every few documents.
        if (i % 16 == 0) {
            // Leaving here returns no rows and does not touch the route table, which is rewritten
            // only after the loop.
            if (op.abbandonato()) {
                if (abbandonato)
                    *abbandonato = true;
                return {};
            }
            op.progresso(int(i), int(fonti.size()));
        }
        const Fonte &f = fonti[i];
        const QString k = Tipo_documento_autista(f.doc.tipo);
        // Documents of type L, or of an unknown type, have no lines to read and add nothing.
        if (k == u"F" || k == u"N" || k == u"D") {
            // Transport documents have their lines in BOLMOV, invoices and credit notes in FATMOV;
            // the key is built the same way for both.
            Tabella &linee = k == u"D" ? d->bolmov : d->fatmov;
            linee.Refresh();
            linee.SetOrder(1);
            linee.Seek(chiaveDocumento(f.doc.numero, f.doc.data, f.doc.codcausa));
            for (; !linee.Eof() && linee.GetLong("NUMERO") == f.doc.numero && linee.GetDate("DATA") == f.doc.data &&
                   linee.GetLong("CODCAUSA") == f.doc.codcausa;
                 linee.Skip(1))
                if (!linee.IsDeleted())
                    conta(f, linee, k == u"N" ? -1 : 1, "QTA");
        } else if (k == u"O") {
            // Order lines are found by number and date alone, without CODCAUSA, and their quantity
            // is in QTAORD.
            Tabella &linee = d->ordmovc;
            linee.Refresh();
            linee.SetOrder(1);
            linee.Seek(Chiave_numero_data(f.doc.numero, f.doc.data));
            for (; !linee.Eof() && linee.GetLong("NUMERO") == f.doc.numero && linee.GetDate("DATA") == f.doc.data;
                 linee.Skip(1))
                if (!linee.IsDeleted())
                    conta(f, linee, 1, "QTAORD");
        }
    }
    std::vector<Riga_giro> out;
    out.reserve(giro.size());
    Tabella &t = d->giro;
    // The previous route is removed first, so the table matches the returned rows even when there
    // are none.
    if (t.IsOpen())
        t.Zap();
    for (auto &[k, g] : giro) {
        if (t.IsOpen()) {
            t.AppendBlank();
            t.ReplaceString("NOME_AUTIS", g.nome);
            t.ReplaceString("SIGLA_AUTI", g.sigla);
            t.ReplaceString("ARTICOLO", g.articolo);
            t.ReplaceString("DESC", g.desc);
            t.ReplaceString("UM", g.um);
            t.ReplaceDouble("QTA", g.qta);
            t.Commit();
        }
        // Moved out only after the fields have been written, because the move leaves the entry
        // without its texts.
        out.push_back(std::move(g));
    }
    return out;
}

// Holds the rows of the last completed Giro until the next one, or until Nuovo empties it.
Tabella &Assegnazione_autisti::Giro_lavoro()
{
    return d->giro;
}

} // namespace vorn
