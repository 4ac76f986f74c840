/*
 * Brings the agents' web orders into the customer orders, from web tables or from a spreadsheet or
 * CSV file that is first rewritten into those same tables. Leggi_impostazioni_web_agenti reads the
 * settings, Apri opens the archives and creates the work table _WEBSEL, and Verifica fills it with
 * one row per order and its error text. Seleziona and Escludi then change single rows, and Importa
 * turns the selected ones into orders through Ordine_cliente. The rows point into WEBORD, WEBCLI
 * and CLIENTI by record number, so packing or emptying the web tables makes the list void. This is
 * why Verifica cleans them before listing, and why Azzera closes them and empties the list
 * together.
 */
#include "lib/scambio/ordini_web.h"

#include "lib/interfaccia/scelta_file.h"

#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/documenti/righe_cliente.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche.h"
#include "lib/scambio/import_ordini_agenti.h"
#include "lib/scambio/pacchetto_agenti.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table_error.h"
#include "platform/xlsx/sheet_reader.h"

#include <QDir>
#include <QFileInfo>

#include <QSet>

#include <cmath>
#include <filesystem>
#include <map>
#include <tuple>

namespace fs = std::filesystem;

namespace vorn {

namespace {

// Both the reader of the settings and the messages of Verifica take the path from here, so the
// file named to the user is the one that was read.
QString file_configurazione_web()
{
    return Sessione_corrente().Area_1 + QStringLiteral("/AREAORDINIAGENTI.ini");
}

// The layouts of the web tables differ, so a column that is not there reads as 0 instead of
// failing. Escludi relies on this when it reads MMCC and SSSS from a WEBORD that may lack them.
double numero_web(Tabella &t, const char *campo)
{
    return t.FieldNum(campo) < 1 ? 0 : t.GetDouble(campo);
}
// The code of the article a web code names (its code, barcode, substitute,
// supplier's or additional code), upper case; empty when none. No choice
// list: an additional code shared by several articles names none.
QString Articolo_web(Tabella &articoli, Tabella &artagg, const QString &codice)
{
    Articolo_cercato cercato{.testo = codice, .articoli = &articoli, .artagg = &artagg, .scegli_aggiuntivi = false};
    return Trova_articolo(cercato) > 0 ? cercato.codice.trimmed().toUpper() : QString();
}

// Trimmed, and empty when the table lacks the column. The case is left as stored: callers that
// compare codes or VAT numbers add toUpper themselves.
QString testo_web(Tabella &t, const char *campo)
{
    return t.FieldNum(campo) < 1 ? QString() : t.GetString(campo).trimmed();
}
// A missing column gives an invalid date. Two invalid dates compare equal in Qt, so the lines of
// an order without a date column still group together in stessa_riga.
QDate data_web(Tabella &t, const char *campo)
{
    return t.FieldNum(campo) < 1 ? QDate() : t.GetDate(campo);
}

// One column of the work table _WEBSEL. There is no entry for decimals because Apri creates all of
// the columns with 0.
struct Campo_websel
{
    const char *nome;
    char tipo;
    int larghezza;
};
// PORD, PWCLI, PCLI and PNOT are record numbers in WEBORD, WEBCLI, CLIENTI and WEBNOT, 0 when
// there is none. PSEL is the row's own record number. IMPORTATO is 0 for an open row, 1 once
// imported and 2 when excluded. The text widths match the left() cuts made in Verifica (ERRORE 60,
// DESCAGE 40, PARTITA 11), so a changed width needs its cut changed too.
constexpr Campo_websel kWebsel[] = {
    {"NUMERO", 'N', 6},    {"DATA", 'D', 8},     {"PARTITA", 'C', 11},  {"CLIWEB", 'C', 30},   {"MMCC", 'N', 4},
    {"SSSS", 'N', 4},      {"CLIENTE", 'C', 30}, {"CODAGE", 'N', 4},    {"DESCAGE", 'C', 40},  {"PORD", 'N', 6},
    {"PWCLI", 'N', 6},     {"PCLI", 'N', 6},     {"PNOT", 'N', 6},      {"ERRORE", 'C', 60},   {"NOTE", 'M', 10},
    {"SELEZIONE", 'L', 1}, {"PSEL", 'N', 6},     {"TELEFONO", 'C', 15}, {"TELUFF", 'C', 15},   {"CELLULARE", 'C', 15},
    {"PAGAMENTO", 'N', 4}, {"DESCPAG", 'C', 60}, {"LISTINO", 'N', 2},   {"IMPORTATO", 'N', 1}, {"NUMFOR", 'N', 6},
    {"DATFOR", 'D', 8},
};

// Column keys read from the [IMPORT] section whatever the source; configurazione_foglio decides
// later which of them must be set.
const char *const kColonneComuni[] = {"COL_CODICE", "COL_QTA",  "COL_MMCC", "COL_SSSS",
                                      "COL_NUMERO", "COL_DATA", "COL_NOTE"};
// Column keys that describe the customer, the destination, the agent and the gift marker; they are
// read just for the CSV source, where the file itself carries the customer.
const char *const kColonneCsv[] = {"COL_CRAG", "COL_CPIV", "COL_CCFI", "COL_CTEL", "COL_CFAX",  "COL_CCEL", "COL_CEMA",
                                   "COL_CIND", "COL_CCIT", "COL_CCAP", "COL_CPRO", "COL_CIBA",  "COL_CDES", "COL_CDIN",
                                   "COL_CDCI", "COL_CDCA", "COL_CDPR", "COL_CAGE", "COL_SCOOMA"};

// Fields of a new customer copied from WEBCLI.
const char *const kCampiClienteWeb[] = {"RAG_SOC", "INDIRIZZO", "LOCALITA", "PROVINCIA", "CAP",
                                        "TELUFF",  "TELEFONO",  "TELEFAX",  "CELLULARE", "EMAIL",
                                        "DE_AGG1", "DE_AGG2",   "NOTE2"};

} // namespace

// Without the configuration file the default settings are returned and no message is shown here;
// Verifica is the one that refuses an empty or missing area.
Impostazioni_web_agenti Leggi_impostazioni_web_agenti()
{
    Impostazioni_web_agenti imp;
    const fs::path file(file_configurazione_web().toStdString());
    if (!fs::exists(file))
        return imp;
    const IniFile ini(file);
    imp.area = ini.readString(QStringLiteral("AREA"), QStringLiteral("AREA WEBDBF")).trimmed();
    // EXCEL picks the source of the orders: 0 the web tables as they lie in the area, 1 a
    // spreadsheet, 2 a CSV file. A negative value counts as 0.
    imp.excel = std::max(0, ini.readInteger(QStringLiteral("IMPORT"), QStringLiteral("EXCEL")));
    // First row to import, counted from 1: RIGA=2 passes over one heading row. Anything below 1
    // becomes 1.
    imp.riga = std::max(1, ini.readInteger(QStringLiteral("IMPORT"), QStringLiteral("RIGA")));
    for (const char *k : kColonneComuni)
        imp.colonne.insert(QString::fromLatin1(k), ini.readInteger(QStringLiteral("IMPORT"), QString::fromLatin1(k)));
    if (imp.excel == 2)
        for (const char *k : kColonneCsv)
            imp.colonne.insert(QString::fromLatin1(k),
                               ini.readInteger(QStringLiteral("IMPORT"), QString::fromLatin1(k)));
    return imp;
}

// State kept between the calls of the form: the open archives, the work table and the web tables.
// The record numbers stored in websel are meaningful just while these same tables stay open and
// unpacked.
struct Ordini_web::Impl
{
    Impostazioni_web_agenti imp;
    Tabella agenti{QStringLiteral("AGENTI")}, articoli{QStringLiteral("ARTICOLI")}, artagg{QStringLiteral("ARTAGG")},
        causali{QStringLiteral("CAUSAMAG")}, clienti{QStringLiteral("CLIENTI")}, condpag{QStringLiteral("CONDPAG")},
        ordcli{QStringLiteral("ORDCLI")}, piacon{QStringLiteral("PIACON")}, tab_aut{QStringLiteral("TAB_AUT")};
    // The other tables the import reads and writes, held open while the form is.
    Tabella clstofat{QStringLiteral("CLSTOFAT")}, condgru{QStringLiteral("CONDGRU")},
        condvend{QStringLiteral("CONDVEND")}, ditta{QStringLiteral("DITTA")}, fasceor{QStringLiteral("FASCEOR")},
        fascepr{QStringLiteral("FASCEPR")}, listini{QStringLiteral("LISTINI")}, ordmovc{QStringLiteral("ORDMOVC")},
        tab_cls{QStringLiteral("TAB_CLS")}, tab_iva{QStringLiteral("TAB_IVA")}, tab_mag{QStringLiteral("TAB_MAG")};
    Tabella websel, webord, webnot, webcli;
    // The date typed on the form, kept by Verifica for Importa. When invalid, each new order takes
    // the date of its web order.
    QDate data;

    // Leaves websel open on purpose of its callers: Azzera empties it, and Verifica fills it
    // again. Escludi and Importa test webord.IsOpen(), so after this call they do nothing.
    void chiudi_web()
    {
        for (Tabella *t : {&webord, &webnot, &webcli})
            t->Close();
    }
    // Set by Verifica after WEBORD has its final content. It adds the account code to the
    // comparison in stessa_riga and lets Importa read the destination from the line and the bank
    // and delivery fields from WEBCLI.
    bool codici = false; // WEBORD has MMCC and SSSS: the account-code layout
    // The current line of WEBORD belongs to the order of the first line given.
    bool stessa_riga(int numero, const QDate &data_o, int agente, const QString &piva, int mmcc, int ssss)
    {
        // The caller passes the values read from the order's first line, not those of the customer
        // found later, which may differ. The agent is not compared for the spreadsheet source: its
        // lines carry no CODAGE, while the list holds the customer's agent. Just consecutive lines
        // are recognised, so WEBORD must be on order 1. The end of file is tested first, before a
        // field is read.
        return !webord.Eof() && int(numero_web(webord, "NUMERO")) == numero && data_web(webord, "DATA") == data_o &&
               (imp.excel == 1 || int(numero_web(webord, "CODAGE")) == agente) &&
               testo_web(webord, "COD_PARTIV").toUpper() == piva &&
               (!codici || (int(numero_web(webord, "MMCC")) == mmcc && int(numero_web(webord, "SSSS")) == ssss));
    }
};

Ordini_web::Ordini_web(const Impostazioni_web_agenti &imp) : d(std::make_unique<Impl>())
{
    d->imp = imp;
}

// Defaulted here and not in the class, because unique_ptr needs the complete Impl to destroy it.
Ordini_web::~Ordini_web() = default;

// The live work table, not a copy: whoever holds it shares its record pointer. That is why
// Seleziona, Escludi and Importa go to their row by number before reading it.
Tabella &Ordini_web::Selezione()
{
    return d->websel;
}

// WEBORD itself, closed before a successful Verifica and again after Azzera.
Tabella &Ordini_web::Righe()
{
    return d->webord;
}

// Must succeed before Verifica. The archives are opened together, then _WEBSEL.DBF is created in
// the common folder of the session, opened as websel and indexed. A failure at one of these steps
// gives false.
bool Ordini_web::Apri()
{
    Tabella catalogo(QStringLiteral("TABM2"));
    if (!Apri_archivi(false,
                      {&d->agenti,  &d->articoli, &d->artagg,  &d->causali, &d->clienti, &d->clstofat, &d->condgru,
                       &d->condpag, &d->condvend, &d->ditta,   &d->fasceor, &d->fascepr, &d->listini,  &d->ordcli,
                       &d->ordmovc, &d->piacon,   &d->tab_aut, &d->tab_cls, &d->tab_iva, &d->tab_mag},
                      {}, catalogo, true))
        return false;
    const QString cartella = Sessione_corrente().Area_comune_2;
    Nuova_tabella_lavoro n;
    n.cartella = cartella;
    n.file = QStringLiteral("_WEBSEL.DBF");
    for (const Campo_websel &c : kWebsel) {
        n.nomi << QString::fromLatin1(c.nome);
        n.tipi.push_back(c.tipo);
        n.larghezze.push_back(c.larghezza);
        n.decimali.push_back(0);
    }
    // The table is created through a handle of its own, then opened by name in websel, the handle
    // that lasts as long as the form.
    Tabella vuota;
    if (!Crea_tabella_lavoro(vuota, n) || !Apri_file_tabella(d->websel, true, n.file, QString(), cartella, true))
        return false;
    try {
        // The list runs by agent, then date, then number. DTOS writes the date as yyyymmdd, so
        // text order is date order; STR pads the number to 6 places, so 42 comes before 100.
        d->websel.Index(fs::path(cartella.toStdString()) / "_WEBSEL.NTX",
                        QStringLiteral("UPPER(DESCAGE)+DTOS(DATA)+STR(NUMERO,6)"));
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
        return false;
    }
    return true;
}

// Back to an empty form. The rows go together with the web tables because they point into them by
// record number. Table errors are shown and not passed on, since this is also called from the
// error handler of Verifica; the IsOpen test covers a call made before Apri has opened the list.
void Ordini_web::Azzera()
{
    d->chiudi_web();
    try {
        if (d->websel.IsOpen())
            d->websel.Zap();
    } catch (const TableError &e) {
        Mostra_errore_tabella(e);
    }
}

// Works in two stages. First the form and the configuration are checked: a refusal there touches
// no table, names the field in campo_errore and leaves da_azzerare false. Then the web tables are
// opened, filled from the chosen file or purged, and listed. A failure in this second stage closes
// them again and sets da_azzerare, so the form knows that its list is gone.
bool Ordini_web::Verifica(const Scelte_ordini_web &s, Osservatore_pacchetto *osservatore)
{
    Osservatore_pacchetto nessuno;
    Osservatore_pacchetto &oss = osservatore ? *osservatore : nessuno;
    campo_errore.clear();
    da_azzerare = false;
    // Shows the message, notes the field to go back to (empty when no field is at fault) and
    // returns false, so that each check can end with a single return.
    auto ferma = [this](const QString &testo, const char *campo) {
        Mostra_messaggio(testo);
        campo_errore = QString::fromLatin1(campo);
        return false;
    };
    const QString ini = QDir::toNativeSeparators(file_configurazione_web());
    const QString area = d->imp.area;
    if (area.isEmpty())
        return ferma(QStringLiteral("ATTENZIONE !\n\nArea Ordini Agenti non inizializzata nel file di "
                                    "configurazione \n\n") +
                         ini,
                     "");
    if (!QFileInfo(area).isDir())
        return ferma(QStringLiteral("ATTENZIONE !\n\nArea Ordini Agenti : ") + area +
                         QStringLiteral("\nspecificata nel file di configurazione : ") + ini +
                         QStringLiteral("\n\nL'area specificata è inesistente."),
                     "");
    const QString testo = s.data_testo;
    // A date mask with nothing typed still holds its dots and spaces; without them it is empty and
    // means that no date was chosen. A typed text must already be complete: one that Completa_data
    // would still change is refused.
    const bool vuota = testo.trimmed().remove(QLatin1Char('.')).isEmpty();
    if (!vuota && (Completa_data(testo) != testo || !Controllo_data(testo, false, false)))
        return ferma(QStringLiteral("ATTENZIONE ! La data ordini selezionata è errata."), "ME_DATAORD");
    const QDate data = vuota ? QDate() : QDate::fromString(testo, QStringLiteral("dd.MM.yyyy"));
    // The limit applies when both dates are valid; without a typed date the orders keep their own,
    // and those are not compared with the end of the period here.
    const QDate fine = QDate::fromString(Sessione_corrente().Data_fine_esercizio, QStringLiteral("dd.MM.yyyy"));
    if (data.isValid() && fine.isValid() && data > fine)
        return ferma(QStringLiteral("ATTENZIONE ! La data ordini selezionata è superiore al periodo di lavoro."),
                     "ME_DATAORD");
    // A typed code must agree with the choice in hand: 12 typed while causal 15 is selected is
    // refused. A negative typed value skips the comparison.
    if (s.causale_digitata >= 0 && s.causale_digitata != s.causale)
        return ferma(QStringLiteral("ATTENZIONE ! Selezione Causale errata"), "AE_CODCAUSA");
    // The causal in hand must be a live order causal.
    bool causale = s.causale > 0 && uint32_t(s.causale) <= d->causali.RecCount();
    // The causal is used as a record number, so its range is tested before Go. The record may have
    // been deleted or changed since it was chosen.
    if (causale) {
        d->causali.Go(uint32_t(s.causale));
        causale = !d->causali.IsDeleted() && d->causali.GetTrimString("TIPO").toUpper() == u"O";
    }
    if (!causale)
        return ferma(QStringLiteral("ATTENZIONE ! Selezione Causale errata"), "AE_CODCAUSA");
    // Having no payment at all passes here. It becomes an error later, and just on the orders
    // whose customer brings none.
    if (s.pagamento_digitato >= 0 && s.pagamento_digitato != s.pagamento)
        return ferma(QStringLiteral("ATTENZIONE ! Selezione Tipo di Pagamento errata"), "AE_PAGAMENTO");
    // Which tables are needed depends on the source: all three for the web tables (0), WEBORD
    // alone for a spreadsheet (1), WEBORD and WEBCLI for a CSV file (2). A file source still needs
    // them on disk, since Importa_foglio_ordini empties and refills existing tables and does not
    // create them.
    const int modo = std::min(d->imp.excel, 2);
    auto esiste = [&area](const char *f) { return QFileInfo::exists(area + QLatin1Char('/') + QLatin1String(f)); };
    if (!esiste("WEBORD.DBF") || !esiste("WEBORD.NTX"))
        return ferma(QStringLiteral("ATTENZIONE !\n\nFile Ordini WEB inesistente in area \"\n\n") + area, "ED_SIGLA");
    if (modo == 0 && (!esiste("WEBNOT.DBF") || !esiste("WEBNOT.NTX") || !esiste("WEBNOT.DBT")))
        return ferma(QStringLiteral("ATTENZIONE !\n\nFile Ordini Note WEB inesistente in area \"\n\n") + area,
                     "ED_SIGLA");
    if (modo != 1 && (!esiste("WEBCLI.DBF") || !esiste("WEBCLI.NTX")))
        return ferma(QStringLiteral("ATTENZIONE !\n\nFile Clienti WEB inesistente in area \"\n\n") + area, "ED_SIGLA");
    d->data = data;
    oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Apertura file in corso"));
    oss.testo(Osservatore_pacchetto::File, QStringLiteral(" Attendere ..."));
    // A second verification on the same form finds the tables of the first still open.
    d->chiudi_web();
    const struct
    {
        Tabella *t;
        const char *dbf, *ntx;
    } aperture[] = {{&d->webcli, "WEBCLI.DBF", "WEBCLI.NTX"},
                    {&d->webord, "WEBORD.DBF", "WEBORD.NTX"},
                    {&d->webnot, "WEBNOT.DBF", "WEBNOT.NTX"}};
    for (const auto &a : aperture) {
        // The same choice by source as in the checks above; a table passed over stays closed, and
        // Importa tests webcli.IsOpen() for that reason.
        if ((a.t == &d->webcli && modo == 1) || (a.t == &d->webnot && modo != 0))
            continue;
        if (!Apri_file_tabella(*a.t, true, QString::fromLatin1(a.dbf), QString::fromLatin1(a.ntx), area, true)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile aprire il file ") +
                             QString::fromLatin1(a.dbf) + QStringLiteral(".\n\nFine Lavoro."));
            d->chiudi_web();
            da_azzerare = true;
            return false;
        }
    }
    Tabella &ord = d->webord, &nt = d->webnot, &cli = d->webcli;
    try {
        oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Elaborazione Ordini in corso ..."));
        // From here on the three sources are alike: the file has been turned into WEBORD lines.
        // False also covers a cancelled file choice or an abandon, and in those cases too the form
        // is cleared.
        if (modo > 0 && !Importa_foglio_ordini(d->imp, ord, modo == 2 ? &cli : nullptr, d->articoli, oss)) {
            Azzera();
            da_azzerare = true;
            return false;
        }
        // Housekeeping: imported lines purged, notes and customers nobody names.
        if (modo == 0) {
            // Customers are purged by marking. First all of WEBCLI is set to 1, then the lines
            // still to import set their customer back to 0, and in the end what is still 1 is
            // deleted. Record order is used for the full passes, order 1 for finding a customer by
            // VAT number.
            cli.SetOrder(0);
            for (cli.GoTop(); !cli.Eof(); cli.Skip()) {
                cli.ReplaceLong("IMPORTATO", 1);
                cli.Commit();
            }
            cli.SetOrder(1);
            ord.SetOrder(0);
            for (ord.GoTop(); !ord.Eof(); ord.Skip()) {
                // A line carries 1 after its order was imported, but also after Escludi. An
                // exclusion can therefore be taken back until the next verification of the web
                // tables, which deletes the lines here.
                if (int(numero_web(ord, "IMPORTATO")) == 1) {
                    ord.Delete();
                    ord.Commit();
                    continue;
                }
                const QString piva = testo_web(ord, "COD_PARTIV").toUpper();
                // The key is 16 characters wide, so an 11-digit VAT number is followed by 5
                // spaces. The field of the record found is compared as well, so that just the very
                // same number keeps the customer.
                if (int(numero_web(ord, "IMPORTATO")) == 0 && !piva.isEmpty() &&
                    cli.Seek(piva.leftJustified(16, QLatin1Char(' '))) &&
                    testo_web(cli, "COD_PARTIV").toUpper() == piva) {
                    cli.ReplaceLong("IMPORTATO", 0);
                    cli.Commit();
                }
            }
            // Packing removes the deleted records and renumbers the others. It has to come before
            // the list is built, because PORD, PWCLI and PNOT store record numbers. A failure gets
            // its own message here and comes back as false instead of reaching the outer handler.
            auto comprimi = [](Tabella &t, const char *nome) {
                try {
                    t.Pack();
                    t.Reindex();
                    return true;
                } catch (const TableError &) {
                    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile comprimere la tabella ") +
                                     QString::fromLatin1(nome) + QStringLiteral(". Fine Lavoro"));
                    return false;
                }
            };
            if (!comprimi(ord, "WEBORD")) {
                Azzera();
                da_azzerare = true;
                return false;
            }
            ord.SetOrder(1);
            nt.SetOrder(0);
            for (nt.GoTop(); !nt.Eof(); nt.Skip()) {
                const int n = int(numero_web(nt, "NUMERO"));
                // A note stays as long as WEBORD has a line with its number, whichever agent or
                // customer the line belongs to.
                if (!(ord.Seek(Numero_con_spazi(n, 6)) && int(numero_web(ord, "NUMERO")) == n)) {
                    nt.Delete();
                    nt.Commit();
                }
            }
            if (!comprimi(nt, "WEBNOT")) {
                Azzera();
                da_azzerare = true;
                return false;
            }
            cli.SetOrder(0);
            // The last step of the marking: what is still at 1 was named by no open line.
            for (cli.GoTop(); !cli.Eof(); cli.Skip())
                if (int(numero_web(cli, "IMPORTATO")) == 1) {
                    cli.Delete();
                    cli.Commit();
                }
            if (!comprimi(cli, "WEBCLI")) {
                Azzera();
                da_azzerare = true;
                return false;
            }
        }
        // The metti_ functions pass over a missing column without an error, so a WEBORD of another
        // layout would have lost the gift data unnoticed. The layout is therefore tested before
        // the lines are listed.
        if (modo == 2 && ord.FieldNum("SEOMAGGIO") < 1) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Incongruenza tra file WEBORD e tipo gestione. Fine Lavoro"));
            Azzera();
            da_azzerare = true;
            return false;
        }

        // The list: one row per order.
        d->codici = ord.FieldNum("MMCC") > 0 && ord.FieldNum("SSSS") > 0;
        Tabella &w = d->websel;
        // Emptied once WEBORD, WEBNOT and WEBCLI have reached their final record numbers.
        w.Zap();
        // The customer search in the loop expects order 3. The searches by account code switch to
        // order 1 and put 3 back, and a new branch must do the same.
        d->clienti.SetOrder(3);
        d->ordcli.SetOrder(4);
        if (modo != 1)
            cli.SetOrder(1);
        if (modo == 0)
            nt.SetOrder(1);
        // Puts the lines of one order next to each other; stessa_riga would otherwise split an
        // order into several rows.
        ord.SetOrder(1);
        QString pag_testo;
        if (s.pagamento > 0 && Record_vivo(d->condpag, uint32_t(s.pagamento)))
            pag_testo = d->condpag.GetTrimString("PAGAMENTO");
        // The progress over the order lines, from 0 to their count.
        const int64_t linee = ord.RecCount();
        oss.misura(0, linee);
        ord.GoTop();
        while (!ord.Eof()) {
            // The measure is the record number, not the count of lines read, so with WEBORD in
            // index order it need not rise steadily.
            oss.misura(ord.RecNo(), linee);
            // An abandon leaves the customer orders untouched, since nothing is written to them
            // here, but the purge of the web tables has already been done.
            if (oss.abbandona(QStringLiteral("Si vuole abbandonare ?"), QStringLiteral(" Importazione Ordini "))) {
                oss.misura(0, linee);
                Azzera();
                da_azzerare = true;
                return false;
            }
            // The first line of the order. Importa and Escludi come back to this record and walk
            // the same lines again from it.
            const uint32_t pord = ord.RecNo();
            int agente = int(numero_web(ord, "CODAGE"));
            const int numero = int(numero_web(ord, "NUMERO"));
            const QDate data_o = data_web(ord, "DATA");
            const QString piva_riga = testo_web(ord, "COD_PARTIV").toUpper();
            const int mmcc_web = d->codici ? int(numero_web(ord, "MMCC")) : 0;
            const int ssss_web = d->codici ? int(numero_web(ord, "SSSS")) : 0;
            // Two copies: piva may be replaced by the number of the customer found, while
            // piva_riga keeps what the lines carry and serves to recognise them.
            QString piva = piva_riga;
            int pagamento = s.pagamento;
            QString descpag = pagamento > 0 ? pag_testo : QString();
            // A list from 1 to 30 is the one chosen on the form, 0 means the customer's own, and
            // anything else becomes 1. A new customer with 0 ends up on list 1 through the check
            // further down.
            int listino = s.listino >= 0 && s.listino <= 30 ? s.listino : 1;
            QString errore, cliweb, cliente, note, tel, teluff, cell;
            int mmcc = 0, ssss = 0;
            uint32_t pwcli = 0, pcli = 0, pnot = 0;
            // Notes are found by order number alone, and just for the web tables; the file sources
            // write theirs as ".3" lines.
            if (modo == 0 && nt.Seek(Numero_con_spazi(numero, 6)) && int(numero_web(nt, "NUMERO")) == numero) {
                pnot = nt.RecNo();
                note = nt.FieldNum("NOTE") > 0 ? nt.GetMemo("NOTE") : QString();
            }
            // The customer taken from CLIENTI record r.
            auto prendi = [&](uint32_t r) {
                // Fills the row from CLIENTI and replaces what the web data gave, telephones
                // included. The payment on the form thus serves new customers alone.
                d->clienti.Go(r);
                pcli = r;
                piva = d->clienti.GetTrimString("COD_PARTIV").toUpper();
                cliente = d->clienti.GetTrimString("RAG_SOC");
                mmcc = d->clienti.GetInteger("MMCC");
                ssss = d->clienti.GetInteger("SSSS");
                tel = d->clienti.GetTrimString("TELEFONO");
                teluff = d->clienti.GetTrimString("TELUFF");
                cell = d->clienti.GetTrimString("CELLULARE");
                // The customer's own payment, none when it has none.
                const int cp = d->clienti.GetInteger("COD_PAG");
                // Example: the form has payment 3 and the customer has none, or a deleted one. The
                // payment becomes 0, and the order is listed as without payment instead of taking
                // 3.
                const bool vivo = cp > 0 && Record_vivo(d->condpag, uint32_t(cp));
                pagamento = vivo ? cp : 0;
                descpag = vivo ? d->condpag.GetTrimString("PAGAMENTO") : QString();
                if (s.listino == 0)
                    listino = d->clienti.GetInteger("LISTINO");
                // The list shows either the name in CLIENTE or, for a customer still to be
                // created, the one in CLIWEB.
                cliweb.clear();
            };
            if (modo == 1) {
                // The spreadsheet's customer by its account code, with its agent and list.
                d->clienti.SetOrder(1);
                // The key is MMCC and SSSS, four places each. Both fields are compared again and a
                // deleted record is refused; otherwise the row stays without a customer and gets
                // the error below.
                if (d->clienti.Seek(Numero_con_spazi(mmcc_web, 4) + Numero_con_spazi(ssss_web, 4)) &&
                    d->clienti.GetInteger("MMCC") == mmcc_web && d->clienti.GetInteger("SSSS") == ssss_web &&
                    !d->clienti.IsDeleted()) {
                    prendi(d->clienti.RecNo());
                    // For the spreadsheet the customer's agent and list win over the form's
                    // choice, because the file gives neither.
                    agente = d->clienti.GetInteger("COD_AGE");
                    listino = d->clienti.GetInteger("LISTINO");
                }
                d->clienti.SetOrder(3);
            } else if (piva.isEmpty() && mmcc_web < 1 && ssss_web < 1) {
                errore = QStringLiteral("Partita IVA e Codice Contabile non specificati");
            } else if (mmcc_web > 0 && ssss_web > 0) {
                // With a full account code the customer is sought by that alone. A code that
                // matches nothing is an error and is not tried again by VAT number, so a mistyped
                // code cannot lead to a new customer.
                d->clienti.SetOrder(1);
                if (d->clienti.Seek(Numero_con_spazi(mmcc_web, 4) + Numero_con_spazi(ssss_web, 4)) &&
                    d->clienti.GetInteger("MMCC") == mmcc_web && d->clienti.GetInteger("SSSS") == ssss_web &&
                    !d->clienti.IsDeleted())
                    prendi(d->clienti.RecNo());
                d->clienti.SetOrder(3);
            } else {
                // An empty VAT number (half an account code) names no web customer.
                if (!piva.isEmpty() && cli.Seek(piva.leftJustified(16, QLatin1Char(' '))) &&
                    testo_web(cli, "COD_PARTIV").toUpper() == piva) {
                    // Kept even if the customer is then found in CLIENTI. Importa looks at PCLI
                    // first and needs PWCLI just to create one.
                    pwcli = cli.RecNo();
                    cliweb = testo_web(cli, "RAG_SOC").left(30);
                    tel = testo_web(cli, "TELEFONO");
                    teluff = testo_web(cli, "TELUFF");
                    cell = testo_web(cli, "CELLULARE");
                }
                // Its VAT number may be the tax code of a customer that has both.
                if (const uint32_t r = Cliente_del_soggetto(d->clienti, piva, piva))
                    prendi(r);
            }
            // A negative agent is turned into 0, which is no record. For agent 12 the text is the
            // name followed by " / 12"; an unknown agent has an empty name, and since the list is
            // sorted by this text those rows stand together.
            const bool agente_vivo = Record_vivo(d->agenti, uint32_t(std::max(0, agente)));
            const QString descage = (agente_vivo ? d->agenti.GetTrimString("NOMINATIVO") : QString()) +
                                    QStringLiteral(" / ") + QString::number(agente);
            // The order is left out after the loop over its lines and not at once: that loop is
            // what moves WEBORD on to the next order.
            bool escluso = false;
            if (errore.isEmpty() && (pwcli > 0 || pcli > 0)) {
                if (!agente_vivo) {
                    errore = QStringLiteral("Agente inesistente");
                } else {
                    // Needs a known account code. An order for a customer still to be created
                    // cannot be tested here, and Importa repeats the search once the customer
                    // exists.
                    if (mmcc >= 1 && ssss >= 1 && Ordine_del_riferimento(d->ordcli, numero, data_o, mmcc, ssss) > 0) {
                        errore = QStringLiteral("Ordine già presente in Vorn");
                        escluso = s.escludi_importati;
                    }
                }
            } else if (errore.isEmpty()) {
                errore = QStringLiteral("Cliente inesistente in Web e Vorn");
            }
            // The order's lines: every article must exist.
            for (; d->stessa_riga(numero, data_o, agente, piva_riga, mmcc_web, ssss_web); ord.Skip()) {
                // The messages name the code as the agent wrote it.
                const QString scritto = testo_web(ord, "CODICE"), codice = scritto.toUpper();
                // Only free and descriptive lines stand outside the article archive.
                if (!errore.isEmpty() || codice == u".2" || codice == u".3")
                    continue;
                // After a first error the remaining lines are walked without checks, so ERRORE
                // names the first one. For the CSV the paid quantity must exceed the gift: 10 with
                // 2 free passes, 2 with 2 free does not, and neither does a gift row without a
                // paid line, which has QTAORD 0.
                if (Articolo_web(d->articoli, d->artagg, codice).isEmpty())
                    errore = (QStringLiteral("Articolo inesistente in VORN - ") + scritto + QStringLiteral(" / ") +
                              testo_web(ord, "DESC"))
                                 .left(60);
                else if (modo == 2 && numero_web(ord, "QTAOMA") > 0 &&
                         numero_web(ord, "QTAORD") <= numero_web(ord, "QTAOMA"))
                    errore = (QStringLiteral("Articolo - ") + scritto + QStringLiteral(" con omaggio incongruente"))
                                 .left(60);
            }
            // Tested last, so that an error on the customer, the agent or an article is shown in
            // preference to this one.
            if (errore.isEmpty() && pagamento < 1)
                errore = QStringLiteral("Tipo di pagamento non selezionato");
            if (escluso)
                continue;
            if (listino < 1 || listino > 30)
                listino = 1;
            // Orders with errors are listed too, but not selected, so the user sees why they stay
            // out.
            w.AppendBlank();
            w.ReplaceLong("NUMERO", numero);
            w.ReplaceDate("DATA", data_o);
            w.ReplaceString("PARTITA", piva.left(11));
            w.ReplaceString("CLIWEB", cliweb);
            w.ReplaceLong("MMCC", mmcc);
            w.ReplaceLong("SSSS", ssss);
            w.ReplaceString("CLIENTE", cliente);
            w.ReplaceLong("CODAGE", agente);
            w.ReplaceString("DESCAGE", descage.left(40));
            w.ReplaceLong("PORD", pord);
            w.ReplaceLong("PWCLI", pwcli);
            w.ReplaceLong("PCLI", pcli);
            w.ReplaceLong("PNOT", pnot);
            w.ReplaceString("ERRORE", errore.left(60));
            w.ReplaceMemo("NOTE", note);
            w.ReplaceLogical("SELEZIONE", errore.isEmpty());
            w.ReplaceString("TELEFONO", tel.left(15));
            w.ReplaceString("TELUFF", teluff.left(15));
            w.ReplaceString("CELLULARE", cell.left(15));
            w.ReplaceLong("LISTINO", listino);
            w.ReplaceLong("PAGAMENTO", pagamento);
            w.ReplaceString("DESCPAG", descpag.left(60));
            w.Commit();
            // The row's own record number, which is also how Seleziona and Escludi expect a row to
            // be given.
            w.ReplaceLong("PSEL", w.RecNo());
            w.Commit();
        }
        oss.misura(0, linee);
        oss.testo(Osservatore_pacchetto::Stato, QString());
        oss.testo(Osservatore_pacchetto::File, QString());
        // Reached when WEBORD holds no lines, or when the orders were all left out as already
        // present.
        if (w.RecCount() == 0) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNessun nuovo Ordine Agente specificato."));
            Azzera();
            da_azzerare = true;
            return false;
        }
        w.GoTop();
        return true;
    } catch (const TableError &e) {
        // A table error at whatever point of the second stage ends here and clears the form. The
        // deletions already committed to the web tables stay.
        Mostra_errore_tabella(e);
        Azzera();
        da_azzerare = true;
        return false;
    }
}

// Inverts the selection of one row, given by its record number; a number out of range is ignored.
// Imported and excluded rows are passed over without a message, while rows with an error are
// refused with one. Importa relies on this, as it does not read ERRORE of a selected row again.
void Ordini_web::Seleziona(uint32_t riga)
{
    Tabella &w = d->websel;
    if (riga == 0 || riga > w.RecCount())
        return;
    w.Go(riga);
    if (int(w.GetInteger("IMPORTATO")) != 0)
        return;
    if (!w.GetTrimString("ERRORE").isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare Ordini con errori."));
        return;
    }
    w.ReplaceLogical("SELEZIONE", !w.GetLogical("SELEZIONE"));
    w.Commit();
}

// Switches a row between open and excluded, and the same on its WEBORD lines. An imported row is
// left alone. Confirmation is asked just when excluding, not when taking an exclusion back.
void Ordini_web::Escludi(uint32_t riga)
{
    Tabella &w = d->websel;
    if (riga == 0 || riga > w.RecCount() || !d->webord.IsOpen())
        return;
    w.Go(riga);
    const int stato = w.GetInteger("IMPORTATO");
    if (stato == 1)
        return;
    if (stato == 0 && Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nSi vuole eliminare l'Ordine Web "
                                                     "dall'importazione ?"),
                                      QStringLiteral(" Elimina "), 292) != Si)
        return;
    // From 2 back to 0, from 0 to 2. On the WEBORD lines the same change is written as 0 and 1,
    // because 1 is the value that the next verification purges.
    const int nuovo = stato == 2 ? 0 : 2;
    const uint32_t pord = uint32_t(std::max(0, w.GetInteger("PORD")));
    Tabella &o = d->webord;
    if (pord > 0 && pord <= o.RecCount()) {
        o.Go(pord);
        // Taken from the line and not from the list, whose agent and VAT number may be the
        // customer's own.
        const int numero = int(numero_web(o, "NUMERO")), agente = int(numero_web(o, "CODAGE"));
        const QDate data_o = data_web(o, "DATA");
        const QString piva = testo_web(o, "COD_PARTIV").toUpper();
        const int mmcc = int(numero_web(o, "MMCC")), ssss = int(numero_web(o, "SSSS"));
        o.SetOrder(1);
        // Positioned again after the change of order, so that the walk starts on the first line of
        // the order and follows the index.
        o.Go(pord);
        for (; d->stessa_riga(numero, data_o, agente, piva, mmcc, ssss); o.Skip()) {
            o.ReplaceLong("IMPORTATO", nuovo == 2 ? 1 : 0);
            o.Commit();
        }
    }
    w.Go(riga);
    w.ReplaceLong("IMPORTATO", nuovo);
    // An order taken back is open but not selected; the user selects it again.
    w.ReplaceLogical("SELEZIONE", false);
    w.Commit();
}

// Counts and asks first, then tests settings and numbering, and just then writes, one order at a
// time. An order that fails is passed over, and its row stays selected with its WEBORD lines open,
// so a later run can try it again. Orders already saved stay, whatever happens to the following
// ones. The selezionati of the result is 0 when the user declines.
Esito_ordini_web Ordini_web::Importa(const Scelte_ordini_web &s, Osservatore_pacchetto *osservatore,
                                     const std::function<void()> &stampa)
{
    Osservatore_pacchetto nessuno;
    Osservatore_pacchetto &oss = osservatore ? *osservatore : nessuno;
    Esito_ordini_web esito;
    Tabella &w = d->websel;
    if (!d->webord.IsOpen() || !w.IsOpen())
        return esito;
    oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Verifica selezioni in corso ..."));
    int totali = 0, errati = 0, esclusi = 0, nuovi = 0;
    for (uint32_t r = 1; r <= w.RecCount(); ++r) {
        w.Go(r);
        ++totali;
        if (w.GetLogical("SELEZIONE")) {
            ++esito.selezionati;
            // Counts orders and not parties: two orders of one new customer count 2, though the
            // second will reuse the record. The free sub-accounts are thus tested against an upper
            // bound.
            if (w.GetInteger("PCLI") < 1)
                ++nuovi;
        } else if (!w.GetTrimString("ERRORE").isEmpty()) {
            ++errati;
        } else {
            // Rows neither selected nor in error; those excluded or already imported fall here
            // too.
            ++esclusi;
        }
    }
    oss.testo(Osservatore_pacchetto::Stato, QString());
    if (esito.selezionati == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Selezionare almeno un Ordine da Importare."));
        return esito;
    }
    if (Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\nOrdini Totali : %1\nOrdini Selezionati : %2\nOrdini Errati : "
                                       "%3\nOrdini Esclusi : %4\n\nNuovi Clienti : %5\n\nConfermi l'Importazione "
                                       "degli Ordini selezionati ?")
                            .arg(totali)
                            .arg(esito.selezionati)
                            .arg(errati)
                            .arg(esclusi)
                            .arg(nuovi),
                        QStringLiteral(" Importazione Ordini "), 292) != Si) {
        esito.selezionati = 0;
        return esito;
    }
    oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Verifica Lock Tabelle in corso ..."));
    {
        // The warehouse settings read afresh first: without them the form closes.
        Tabella tab_mag(QStringLiteral("TAB_MAG"));
        if (!Apri_magazzino_import(tab_mag, &esito.chiudi))
            return esito;
    }
    // Opened after the confirmation and the warehouse settings; if it cannot open, nothing has
    // been written yet.
    Ordine_cliente o;
    if (!o.Apri())
        return esito;
    o.libere_senza_iva = true;
    Tabella &ord = d->webord;
    try {
        // Done before the first order, so that a lack of numbers is told while nothing is written
        // instead of halfway through the run.
        if (!Numerazioni_disponibili(esito.selezionati, nuovi, d->clienti, d->piacon, d->tab_aut, oss, &esito.chiudi))
            return esito;
        oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Inizio Importazione Ordini ..."));
        ord.SetOrder(1);
        // Goes by record number, that is in the order in which Verifica appended the rows,
        // independent of how the list is sorted. A Go or a Refresh made while importing cannot
        // disturb the walk.
        for (uint32_t r = 1; r <= w.RecCount(); ++r) {
            // Leaves the loop and not the method: the orders saved so far are still printed and
            // counted in the final message.
            if (oss.abbandona(QStringLiteral("Si vuole abbandonare ?"), QStringLiteral(" Importazione Ordini ")))
                break;
            w.Go(r);
            const uint32_t pord = uint32_t(std::max(0, w.GetInteger("PORD")));
            const uint32_t pwcli = uint32_t(std::max(0, w.GetInteger("PWCLI")));
            uint32_t pcli = uint32_t(std::max(0, w.GetInteger("PCLI")));
            const int agente = w.GetInteger("CODAGE");
            const QString piva = w.GetTrimString("PARTITA").toUpper();
            int listino = w.GetInteger("LISTINO");
            if (listino < 1 || listino > 30)
                listino = 1;
            const int pagamento = w.GetInteger("PAGAMENTO");
            // The record numbers and the payment were stored by Verifica and are tested again: the
            // payment may have been deleted in the meantime, and a row without a customer in
            // either table has nothing to be created from.
            if (!w.GetLogical("SELEZIONE") || pord < 1 || pord > ord.RecCount() || (pcli < 1 && pwcli < 1) ||
                !Record_vivo(d->condpag, uint32_t(std::max(0, pagamento))))
                continue;
            ord.Go(pord);
            const int numero_web_o = int(numero_web(ord, "NUMERO"));
            const QDate data_web_o = data_web(ord, "DATA");
            const QString piva_riga = testo_web(ord, "COD_PARTIV").toUpper();
            const int mmcc_riga = int(numero_web(ord, "MMCC")), ssss_riga = int(numero_web(ord, "SSSS"));
            // The destination comes from the first line of the order and holds for the whole of
            // it. It stays empty when WEBORD has no account-code columns.
            QString desti, indir, caplo;
            if (d->codici) {
                desti = testo_web(ord, "DESTI_CONS");
                indir = testo_web(ord, "INDIR_CONS");
                caplo = testo_web(ord, "CAPLO_CONS");
            }
            // The order in hand on the second panel, beside the run's status.
            oss.testo(Osservatore_pacchetto::File,
                      QStringLiteral(" n° ") + QString::number(numero_web_o) + QStringLiteral(" ..."));
            // The customer: found again (one made by an earlier order is reused), else made.
            if (pcli < 1 || !Record_vivo(d->clienti, pcli))
                pcli = Cliente_del_soggetto(d->clienti, piva, piva);
            // Reached when neither the stored record nor a search by VAT number gives a customer.
            // With a spreadsheet WEBCLI is closed, so that source creates none.
            if (pcli < 1) {
                if (pwcli < 1 || !d->webcli.IsOpen() || pwcli > d->webcli.RecCount())
                    continue;
                d->webcli.Go(pwcli);
                const int esito_cli = Crea_cliente_importato(
                    d->clienti, d->piacon, d->tab_aut, testo_web(d->webcli, "RAG_SOC"),
                    [&](Tabella &c) {
                        // Fields missing from CLIENTI are passed over; those missing from WEBCLI
                        // come out empty.
                        for (const char *campo : kCampiClienteWeb)
                            if (c.FieldNum(campo) > 0)
                                c.ReplaceString(campo, testo_web(d->webcli, campo));
                        if (d->codici)
                            for (const char *campo :
                                 {"BANCAAPPO", "IBAN", "DESTI_CONS", "INDIR_CONS", "CAPLO_CONS", "RESPONSABI"})
                                if (c.FieldNum(campo) > 0)
                                    c.ReplaceString(campo, testo_web(d->webcli, campo));
                        // Written in upper case, like the number used for the search above, so
                        // that the next order of the same party finds this record. Payment, agent
                        // and list are those of the order that creates the customer.
                        c.ReplaceString("COD_PARTIV", testo_web(d->webcli, "COD_PARTIV").toUpper());
                        c.ReplaceString("COD_FISCAL", testo_web(d->webcli, "COD_FISCAL").toUpper());
                        c.ReplaceLong("COD_PAG", pagamento);
                        c.ReplaceLong("COD_AGE", agente);
                        c.ReplaceLong("LISTINO", listino);
                    },
                    pcli);
                // No free sub-account (0) gets its message here, while for a refusal (-1) it has
                // already been shown. Both end the run, unlike an order that cannot be saved,
                // which just gives way to the next.
                if (esito_cli == 0)
                    Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nE' stato superato il limite massimo di 9999 per "
                                                    "il SSSS Cliente.\nImpossibile inserire nuovi Clienti.\n\n"
                                                    "Impossibile inserire nuovi Ordini."));
                if (esito_cli <= 0)
                    break;
            }
            d->clienti.Refresh();
            d->clienti.Go(pcli);
            const int mmcc = d->clienti.GetInteger("MMCC"), ssss = d->clienti.GetInteger("SSSS");
            const QString nome = d->clienti.GetTrimString("RAG_SOC");
            // The customer is written into the row before the order is attempted. If the order
            // then fails, the new customer exists and the next run finds it through PCLI.
            w.Go(r);
            w.ReplaceLong("MMCC", mmcc);
            w.ReplaceLong("SSSS", ssss);
            w.ReplaceString("CLIENTE", nome);
            w.ReplaceString("CLIWEB", QString());
            w.ReplaceLong("PCLI", pcli);
            w.Commit();
            // The list may be old by now, and an order of a customer just found or created was not
            // tested by Verifica. The row receives the number and date of the existing order and
            // is deselected. It does not count as imported, so the final message shows the
            // difference.
            if (const uint32_t gia = Ordine_del_riferimento(d->ordcli, numero_web_o, data_web_o, mmcc, ssss)) {
                d->ordcli.Go(gia);
                w.Go(r);
                w.ReplaceString("ERRORE", QStringLiteral("Ordine già presente in Vorn"));
                w.ReplaceLong("NUMFOR", d->ordcli.GetInteger("NUMERO"));
                w.ReplaceDate("DATFOR", d->ordcli.GetDate("DATA"));
                w.ReplaceLogical("SELEZIONE", false);
                w.Commit();
                continue;
            }
            o.Nuovo();
            // The order of the steps matters: the causal and the customer come first, then the
            // header fields below are set over what they left there.
            if (!o.Applica_causale(s.causale, true) || !o.Applica_cliente(pcli, true))
                continue;
            Testata_ordine &h = o.testata;
            // A date typed on the form holds for all of the orders; without it each keeps its own.
            // The web date stays in datrfor in both cases.
            h.data = d->data.isValid() ? d->data : data_web_o;
            h.sigla = s.sigla.trimmed().toUpper().left(3);
            h.stato = QStringLiteral("I");
            h.pagamento = o.Applica_pagamento(pagamento);
            // The discount goes with the payment actually applied, and is 0 when that is none or
            // no longer live.
            h.scontopag =
                h.pagamento > 0 && Record_vivo(d->condpag, uint32_t(h.pagamento)) ? d->condpag.GetDouble("SCONTO") : 0;
            h.listino = listino;
            // Number and date of the web order, together with the customer's account code, are
            // what Ordine_del_riferimento searches for. Without them a second run would write the
            // same order again.
            h.numrfor = numero_web_o;
            h.datrfor = data_web_o;
            h.codage = agente;
            h.provage = d->clienti.GetDouble("PROV_AGENT");
            // The web line's destination when it gives one, else the customer's.
            if (!desti.isEmpty() || !indir.isEmpty() || !caplo.isEmpty()) {
                // The three fields are replaced together, so a web destination is not mixed with
                // the customer's: if the line gives just an address, the other two become empty.
                h.desti_cons = desti;
                h.indir_cons = indir;
                h.caplo_cons = caplo;
            }
            bool righe_ok = true;
            // Records of the lines walked, those passed over included. They are marked after Salva
            // and not during the walk, since a marked line is deleted by the next verification and
            // a failed order would be lost with it.
            std::vector<uint32_t> righe_web;
            ord.Go(pord);
            for (; righe_ok && d->stessa_riga(numero_web_o, data_web_o, agente, piva_riga, mmcc_riga, ssss_riga);
                 ord.Skip()) {
                righe_web.push_back(ord.RecNo());
                const QString codice = testo_web(ord, "CODICE").toUpper();
                const double qta = numero_web(ord, "QTAORD");
                Nuova_riga_ordine nr;
                nr.articolo = codice;
                nr.desc = testo_web(ord, "DESC").left(90);
                // ".2" is a free line with its quantity and a price flagged as given; ".3" is a
                // description with quantity 0. Other codes beginning with a dot, empty codes and
                // quantities not above 0 give no line.
                if (codice.startsWith(u".2")) {
                    nr.qta = qta;
                    nr.prezzo_dato = true;
                } else if (codice.startsWith(u".3")) {
                    nr.qta = 0;
                } else if (codice.isEmpty() || codice.startsWith(QLatin1Char('.')) || qta <= 0) {
                    continue;
                } else {
                    // The line takes the article's own code.
                    nr.articolo = Articolo_web(d->articoli, d->artagg, codice);
                    // Verifica found the article, but it may have been deleted since then.
                    if (nr.articolo.isEmpty())
                        continue; // missing at import time: no line
                    nr.tipo = QStringLiteral("A");
                    if (d->imp.excel == 1)
                        nr.desc.clear(); // the spreadsheet's lines take the article's description
                    nr.qta = qta;
                }
                // A refused line stops the walk, and the order is given up whole instead of being
                // saved without it.
                righe_ok = o.Aggiungi_riga(nr);
                // A gift of the CSV file becomes the line's discount.
                const double omaggi = d->imp.excel == 2 ? numero_web(ord, "QTAOMA") : 0;
                // The amount of the line is taken off the totals before it changes and added again
                // afterwards; without this pair the totals would keep the old amount. With 10
                // ordered and 2 free the line becomes 12 units, the 2 free ones turned into a
                // discount.
                if (righe_ok && omaggi > 0 && nr.tipo == u"A") {
                    Tabella &b = o.Buffer();
                    o.Importo_dettaglio('-');
                    Omaggio_come_sconto(b, qta, omaggi);
                    b.Commit();
                    o.Importo_dettaglio('+');
                }
            }
            // Nothing is marked on failure, neither the row nor the WEBORD lines.
            if (!righe_ok || !o.Salva())
                continue;
            // Marked after the save. If the run breaks off between the two, the order is found by
            // its reference next time and not written twice.
            for (uint32_t rw : righe_web) {
                ord.Go(rw);
                ord.ReplaceLong("IMPORTATO", 1);
                ord.Commit();
            }
            // The number is read after Salva, which is where the order gets it. With IMPORTATO at
            // 1 Seleziona and Escludi leave the row alone.
            w.Go(r);
            w.ReplaceLong("IMPORTATO", 1);
            w.ReplaceLong("NUMFOR", o.testata.numero);
            w.ReplaceDate("DATFOR", h.data);
            w.ReplaceLogical("SELEZIONE", false);
            w.Commit();
            ++esito.importati;
        }
    } catch (const TableError &e) {
        // Ends the run but not the method: the writer is still closed, and the orders already
        // saved are printed and counted.
        Mostra_errore_tabella(e);
    }
    o.Chiudi();
    oss.testo(Osservatore_pacchetto::Stato, QString());
    oss.testo(Osservatore_pacchetto::File, QString());
    // Called just when something was imported and a function was given, and before the final
    // message.
    if (esito.importati > 0 && stampa)
        stampa();
    // Three outcomes: all imported, a part of them with the count, or none, which gives no closing
    // message here.
    if (esito.importati == esito.selezionati)
        Mostra_messaggio(QStringLiteral("Importazione Ordini effettuata."));
    else if (esito.importati > 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nOrdini Importati ") + QString::number(esito.importati) +
                         QStringLiteral(" su ") + QString::number(esito.selezionati));
    w.GoTop();
    return esito;
}

// ---- Spreadsheet and CSV order files ----

namespace {

// Longest cell text taken: a longer one is no order datum.
constexpr qsizetype kMassimo_cella = 1000;

// One spreadsheet row as read.
struct Riga_foglio
{
    // The names from desti onwards belong to the delivery address, the earlier ones to the
    // customer. Those without a configured column stay empty.
    QString codice, note, ragione, piva, cf, tel, fax, cell, email, indirizzo, citta, cap, provincia, iban, desti,
        indir_d, citta_d, cap_d, prov_d;
    // omaggio is the raw value of the marker column, not a quantity: it says whether the quantity
    // in qta is a gift.
    double qta = 0, omaggio = 0;
    int mmcc = 0, ssss = 0, numero = 0, agente = 0;
    QDate data;
};

// Reads the cells of one row by configuration key. The first cell that fails sets errore, and from
// then on all cells read as empty, so the caller can read the whole row and test errore once at
// the end. It keeps references to the sheet and the settings, which must outlive it.
class Lettore_riga
{
public:
    Lettore_riga(const xlsx::SheetBlock &b, const Impostazioni_web_agenti &imp, int riga)
        : m_b(b), m_imp(imp), m_riga(riga)
    {
    }
    QString errore; // the first cell that failed

    // Returned untrimmed, as the callers trim where they need to. A text over the limit is an
    // error and is not cut.
    QString testo(const char *chiave)
    {
        const xlsx::Value &v = cella(chiave);
        if (v.type == xlsx::Value::Empty)
            return {};
        QString t = v.asText();
        if (t.size() > kMassimo_cella) {
            sbaglia(chiave, QStringLiteral("testo più lungo di %1 caratteri").arg(kMassimo_cella));
            return {};
        }
        return t;
    }
    // An empty cell or one without a column gives 0 and no error. Text is accepted if it reads as
    // a number, a real date cell is not.
    double numero(const char *chiave)
    {
        const xlsx::Value &v = cella(chiave);
        double x = 0;
        if (v.type == xlsx::Value::Number || v.type == xlsx::Value::Bool) {
            x = v.number;
        } else if (v.type == xlsx::Value::Text) {
            QString t = v.text.trimmed();
            if (t.isEmpty())
                return 0;
            // With a comma the dots are thousands separators: "1.234,5" becomes 1234.5. Without a
            // comma the dot is the decimal point, so "12.5" stays 12.5.
            if (t.contains(QLatin1Char(',')))
                t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
            bool ok = false;
            x = t.toDouble(&ok);
            if (!ok) {
                sbaglia(chiave, QStringLiteral("\"%1\" non è un numero").arg(v.text.left(40)));
                return 0;
            }
        } else if (v.type == xlsx::Value::Date) {
            sbaglia(chiave, QStringLiteral("una data al posto di un numero"));
            return 0;
        }
        if (!std::isfinite(x) || std::abs(x) > 1e9) {
            sbaglia(chiave, QStringLiteral("numero fuori misura"));
            return 0;
        }
        return x;
    }
    // Cuts the decimals and does not round: 12.9 gives 12.
    int intero(const char *chiave) { return int(numero(chiave)); }
    // An empty cell gives an invalid date without an error; a text that is neither dd.MM.yyyy nor
    // dd/MM/yyyy is an error.
    QDate data(const char *chiave)
    {
        const xlsx::Value &v = cella(chiave);
        if (v.type == xlsx::Value::Empty)
            return {};
        const QString t = v.asText().trimmed();
        if (t.isEmpty())
            return {};
        QDate d = QDate::fromString(t, QStringLiteral("dd.MM.yyyy"));
        if (!d.isValid())
            d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid())
            sbaglia(chiave, QStringLiteral("\"%1\" non è una data gg.mm.aaaa").arg(t.left(40)));
        return d;
    }

private:
    // Columns count from 1, and a key that is not configured reads as an empty cell. The empty
    // value is static because a reference to it is returned.
    const xlsx::Value &cella(const char *chiave)
    {
        static const xlsx::Value vuota;
        const int c = m_imp.colonna(chiave);
        return c < 1 || !errore.isEmpty() ? vuota : m_b.at(m_riga, c);
    }
    // Keeps the first error and ignores later ones. The key loses its first four characters, so
    // COL_QTA in column 3 is shown as "Colonna 3 (QTA)".
    void sbaglia(const char *chiave, const QString &perche)
    {
        if (errore.isEmpty())
            errore = QStringLiteral("Colonna %1 (%2): %3")
                         .arg(m_imp.colonna(chiave))
                         .arg(QString::fromLatin1(chiave).mid(4), perche);
    }
    const xlsx::SheetBlock &m_b;
    const Impostazioni_web_agenti &m_imp;
    int m_riga;
};

QString messaggio_colonne(const QString &chiavi)
{
    return QStringLiteral("ATTENZIONE \n\nImpostazione AREAORDINIAGENTI.ini\n\n[IMPORT]\n") + chiavi +
           QStringLiteral(" - non configurati\n\nFine Lavoro");
}

// Stops at the first group with a column missing and names the whole group. Columns in no group,
// such as COL_CTEL, COL_CDES or COL_SCOOMA, are optional and simply read as empty.
bool configurazione_foglio(const Impostazioni_web_agenti &imp)
{
    auto manca = [&imp](std::initializer_list<const char *> chiavi) {
        for (const char *k : chiavi)
            if (imp.colonna(k) < 1)
                return true;
        return false;
    };
    struct Controllo
    {
        std::initializer_list<const char *> chiavi;
        const char *testo;
        bool solo_1, solo_2;
    };
    const Controllo controlli[] = {
        {{"COL_CODICE", "COL_QTA"}, "COL_CODICE e/o COL_QTA", false, false},
        {{"COL_MMCC", "COL_SSSS"}, "COL_MMCC e/o COL_SSSS", true, false},
        {{"COL_NUMERO", "COL_DATA"}, "COL_NUMERO e/o COL_DATA", false, false},
        {{"COL_NOTE"}, "COL_NOTE", false, false},
        {{"COL_CRAG", "COL_CPIV", "COL_CCFI"}, "COL_CRAG e/o COL_CPIV e/o COL_CCFI", false, true},
        {{"COL_CIND", "COL_CCIT", "COL_CCAP", "COL_CPRO"},
         "COL_CIND e/o COL_CCIT e/o COL_CCAP e/o COL_CPRO",
         false,
         true},
        {{"COL_CIBA"}, "COL_CIBA", false, true},
        {{"COL_CAGE"}, "COL_CAGE", false, true},
    };
    for (const Controllo &c : controlli) {
        // solo_1 limits a group to the spreadsheet and solo_2 to the CSV; with neither set it
        // applies to both.
        if ((c.solo_1 && imp.excel != 1) || (c.solo_2 && imp.excel != 2))
            continue;
        if (manca(c.chiavi)) {
            Mostra_messaggio(messaggio_colonne(QString::fromLatin1(c.testo)));
            return false;
        }
    }
    return true;
}

// The description of the article of code, or empty when it is missing.
bool articolo_foglio(Tabella &articoli, const QString &codice, QString &desc)
{
    // Searches by the article's own code alone, 20 places wide, while Articolo_web also accepts
    // barcodes and other codes. A CSV row that names an article by barcode is therefore not found
    // here. Leaves the article table on order 1.
    const QString chiave = codice.trimmed().toUpper();
    articoli.SetOrder(1);
    if (chiave.isEmpty() || !articoli.Seek(chiave.leftJustified(20, QLatin1Char(' ')).left(20)) ||
        articoli.GetTrimString("CODICE").toUpper() != chiave || articoli.IsDeleted())
        return false;
    desc = articoli.GetTrimString("DESC");
    return true;
}

// A column that the table lacks is passed over, as in the two functions below, so the same writing
// code serves WEBORD tables of different layouts.
void metti_testo(Tabella &t, const char *campo, const QString &v)
{
    if (t.FieldNum(campo) > 0)
        t.ReplaceString(campo, v);
}
void metti_numero(Tabella &t, const char *campo, double v)
{
    if (t.FieldNum(campo) > 0)
        t.ReplaceDouble(campo, v);
}
void metti_data(Tabella &t, const char *campo, const QDate &v)
{
    if (t.FieldNum(campo) > 0)
        t.ReplaceDate(campo, v);
}

// Up to two pieces of 90 characters, each trimmed, the empty ones left out.
QStringList pezzi_nota(const QString &note)
{
    // The text beyond 180 characters is dropped. A note of 95 characters gives two pieces, of 90
    // and 5, each of which becomes a ".3" line.
    QStringList p;
    for (const QString &x : {note.left(90).trimmed(), note.mid(90, 90).trimmed()})
        if (!x.isEmpty())
            p << x;
    return p;
}

// Post code or province: trimmed, empty when longer than n.
QString corto(const QString &v, int n)
{
    // A value that is too long is dropped and not cut: "MI" stays, while "Milano" gives an empty
    // province instead of "Mi".
    const QString t = v.trimmed();
    return t.size() > n ? QString() : t;
}

} // namespace

// Turns the chosen file into WEBORD lines and, for the CSV, WEBCLI customers. It returns false
// after a refusal, a cancelled choice or an abandon. Both tables must be open already; their
// former content is replaced.
bool Importa_foglio_ordini(const Impostazioni_web_agenti &imp, Tabella &webord, Tabella *webcli, Tabella &articoli,
                           Osservatore_pacchetto &oss)
{
    if (imp.excel < 1 || imp.excel > 2 || !configurazione_foglio(imp))
        return false;
    const bool csv = imp.excel == 2;
    const QString file = Scegli_file_apertura(QStringLiteral("Selezionare il file Articoli da Importare"), imp.area,
                                              csv ? QStringLiteral("File EXCEL CSV (*.csv)")
                                                  : QStringLiteral("File Excel (*.xls *.xlsx);;File Excel (*.xlsx)"));
    if (file.isEmpty())
        return false;
    oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Apertura file in corso."));
    const QFileInfo info(file);
    if (!info.isFile()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile aprire il file."));
        return false;
    }
    // The size is tested before reading, so that an oversized file is not loaded into memory.
    if (info.size() > kMassimo_file_foglio) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile aprire il file.\n\nIl file supera %1 MB.")
                             .arg(kMassimo_file_foglio / (1024 * 1024)));
        return false;
    }
    xlsx::SheetBlock b;
    QString errore;
    const bool letto = csv ? xlsx::readCsv(file, b, &errore) : xlsx::readSheet(file, b, &errore);
    if (!letto) {
        // A workbook that was read but has no sheet gets its own message; other failures show the
        // reader's text.
        if (b.workbookRead && b.sheetNames.isEmpty())
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nPrimo Foglio inesistente nel file Excel."));
        else
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nImpossibile aprire il file.\n\n") + errore);
        return false;
    }
    if (b.rows < 1 || b.cols < 1) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! File Excel vuoto."));
        return false;
    }
    // The limit applies to the rows actually imported: 101 rows starting from the second are 100.
    // A start beyond the last row gives none.
    const int prima = std::max(1, imp.riga);
    if (b.rows - prima + 1 > kMassimo_righe_foglio) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl file contiene più di %1 righe da importare.")
                             .arg(kMassimo_righe_foglio));
        return false;
    }
    oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Importazione in corso."));

    // Every row converted before the web files are emptied: a refused file
    // or an abandon leaves the previous files whole (the verification clears
    // the form either way) and nothing is ever half-written.
    std::vector<Riga_foglio> righe;
    for (int r = prima; r <= b.rows; ++r) {
        if (oss.abbandona(QStringLiteral("Si vuole abbandonare ?"), QStringLiteral(" Importazione ")))
            return false;
        // A new reader for each row, so an error in one does not blank the cells of the next.
        Lettore_riga l(b, imp, r);
        Riga_foglio x;
        x.codice = l.testo("COL_CODICE").trimmed();
        x.qta = l.numero("COL_QTA");
        if (!csv) {
            x.mmcc = l.intero("COL_MMCC");
            x.ssss = l.intero("COL_SSSS");
        }
        x.numero = l.intero("COL_NUMERO");
        x.data = l.data("COL_DATA");
        x.note = l.testo("COL_NOTE");
        if (csv) {
            x.ragione = l.testo("COL_CRAG").trimmed();
            x.piva = l.testo("COL_CPIV").trimmed();
            x.cf = l.testo("COL_CCFI").trimmed();
            x.tel = l.testo("COL_CTEL").trimmed();
            x.fax = l.testo("COL_CFAX").trimmed();
            x.cell = l.testo("COL_CCEL").trimmed();
            x.email = l.testo("COL_CEMA").trimmed();
            x.indirizzo = l.testo("COL_CIND").trimmed();
            x.citta = l.testo("COL_CCIT").trimmed();
            x.cap = l.testo("COL_CCAP").trimmed();
            x.provincia = l.testo("COL_CPRO").trimmed();
            x.iban = l.testo("COL_CIBA").trimmed();
            x.desti = l.testo("COL_CDES").trimmed();
            x.indir_d = l.testo("COL_CDIN").trimmed();
            x.citta_d = l.testo("COL_CDCI").trimmed();
            x.cap_d = l.testo("COL_CDCA").trimmed();
            x.prov_d = l.testo("COL_CDPR").trimmed();
            x.agente = l.intero("COL_CAGE");
            x.omaggio = l.numero("COL_SCOOMA");
        }
        // What a row needs to be taken. The name is tested on its first 30 characters because just
        // those go into RAG_SOC. A spreadsheet row needs the account code instead.
        const bool preso = !x.codice.isEmpty() && x.codice.size() <= 20 && x.qta > 0 && x.numero > 0 &&
                           (csv ? !x.ragione.left(30).trimmed().isEmpty() : x.mmcc > 0 && x.ssss > 0);
        // A heading row is the usual case of a row left out: its text in COL_QTA is no number, the
        // quantity stays 0, the row is not taken, and the import goes on after the message.
        if (!l.errore.isEmpty()) {
            // The cells after the one that failed stay empty: a row left out
            // by that goes on with the next one; a row still taken would carry
            // a blank date, note, customer, agent or gift marker into a wrong
            // order, so the file is refused instead.
            const QString testo = QStringLiteral("ATTENZIONE !\n\nErrore nella lettura dati della riga ") +
                                  QString::number(r) + QStringLiteral(" dal Foglio Excel.");
            if (preso) {
                Mostra_messaggio(testo + QStringLiteral("\n\n") + l.errore +
                                 QStringLiteral("\n\nNessun ordine importato."));
                return false;
            }
            Mostra_messaggio(csv ? testo + QStringLiteral("\n\n") + l.errore : testo);
            continue;
        }
        // A number beyond NUMERO's six digits cannot be stored: left out.
        if (preso && x.numero <= 999999)
            righe.push_back(std::move(x));
    }

    try {
        // The first change to the web tables. WEBCLI is emptied for the CSV alone, since the
        // spreadsheet works with existing customers.
        webord.Zap();
        if (csv && webcli)
            webcli->Zap();
        // Appends a line with the fields common to all kinds of line. The caller adds the rest and
        // commits. In a CSV the account code is not read and is written as 0.
        auto riga_web = [&webord](const Riga_foglio &x) {
            webord.AppendBlank();
            metti_numero(webord, "MMCC", x.mmcc);
            metti_numero(webord, "SSSS", x.ssss);
            metti_numero(webord, "NUMERO", x.numero);
            metti_data(webord, "DATA", x.data);
        };
        if (!csv) {
            for (const Riga_foglio &x : righe) {
                // The spreadsheet's notes belong to the row and come before its article; in the
                // CSV they belong to the order and follow its lines.
                for (const QString &p : pezzi_nota(x.note)) {
                    riga_web(x);
                    metti_testo(webord, "CODICE", QStringLiteral(".3"));
                    metti_testo(webord, "DESC", p);
                    webord.Commit();
                }
                QString desc;
                // The result is not tested: an unknown code is written with an empty description,
                // and Verifica reports it, unless Articolo_web finds it by another code.
                articolo_foglio(articoli, x.codice, desc);
                riga_web(x);
                metti_testo(webord, "CODICE", x.codice);
                metti_testo(webord, "DESC", desc);
                metti_numero(webord, "QTAORD", Arrotonda(3, x.qta));
                webord.Commit();
            }
            oss.testo(Osservatore_pacchetto::Stato, QString());
            return true;
        }

        // CSV: the rows of one order (agent, number, date, VAT number) together.
        struct Riga_ordine
        {
            // The quantity of the row goes either into qta, when paid, or into qtaoma, when a
            // gift; the merge below can then give a paid line both.
            Riga_foglio x;
            QString codice, desc;
            bool omaggio;
            double qta, qtaoma;
        };
        // The orders keep the sequence in which they first appear, and indice maps the key of each
        // to its place here. Rows of one order are thus joined even if others lie between them.
        std::vector<std::vector<Riga_ordine>> ordini;
        std::map<std::tuple<int, int, qint64, QString>, size_t> indice;
        QSet<QString> clienti;
        for (Riga_foglio &x : righe) {
            // An agent out of range becomes 0, which Verifica then reports as a missing agent.
            if (x.agente < 1 || x.agente > 9999)
                x.agente = 0;
            // An empty VAT number or post code stays empty: zeros would make
            // one made-up customer of every row without them.
            x.piva =
                x.piva.size() < 11 && !x.piva.isEmpty() ? x.piva.rightJustified(11, QLatin1Char('0')) : x.piva.left(11);
            x.piva = x.piva.toUpper();
            x.cf = x.cf.left(16);
            // Leading zeros lost when a number is saved to CSV are put back: "184" becomes
            // "00184", and in the same way a VAT number of 10 digits gets one in front. Longer
            // values are cut.
            x.cap = x.cap.size() < 5 && !x.cap.isEmpty() ? x.cap.rightJustified(5, QLatin1Char('0')) : x.cap.left(5);
            Riga_ordine o;
            // Just these two exact values mark a gift; with another value the row counts as paid.
            o.omaggio = x.omaggio == 100 || x.omaggio == 100000;
            o.qta = o.omaggio ? 0 : Arrotonda(3, x.qta);
            o.qtaoma = o.omaggio ? Arrotonda(3, x.qta) : 0;
            // An unknown article does not block the order: the row becomes a free line ".2" with
            // the code as its description, and Verifica does not look up articles for such lines.
            if (articolo_foglio(articoli, x.codice, o.desc)) {
                o.codice = x.codice;
            } else {
                o.codice = QStringLiteral(".2");
                o.desc = x.codice;
            }
            const auto chiave =
                std::make_tuple(x.agente, x.numero, x.data.isValid() ? x.data.toJulianDay() : 0, x.piva);
            // The place offered is the size before the new order is added, hence the index it is
            // about to get. If the key is already there, the place found is that of the earlier
            // order.
            auto [it, nuovo] = indice.try_emplace(chiave, ordini.size());
            if (nuovo)
                ordini.emplace_back();
            // Moved last, since the code, the quantities and the key above are all read from x.
            o.x = std::move(x);
            ordini[it->second].push_back(std::move(o));
        }
        for (auto &ordine : ordini) {
            // Gift rows merged into the first paid line of their article.
            for (size_t i = 0; i < ordine.size(); ++i) {
                // Example: article A with 10 paid and another row of A with 2 as a gift become one
                // line with QTAORD 10 and QTAOMA 2. The paid line may stand before or after. A
                // gift without a paid line stays as it is, and Verifica refuses its order.
                Riga_ordine &g = ordine[i];
                if (!g.omaggio || g.qtaoma <= 0 || g.codice == u".2" || g.codice == u".3")
                    continue;
                for (size_t j = 0; j < ordine.size(); ++j)
                    if (j != i && !ordine[j].omaggio && ordine[j].codice.toUpper() == g.codice.toUpper()) {
                        ordine[j].qtaoma = Arrotonda(3, ordine[j].qtaoma + g.qtaoma);
                        // The reference g is no longer valid after the erase, so the loop is left
                        // at once. Stepping back makes the outer loop look at the row that has
                        // moved into this place; at 0 the unsigned index wraps and the following
                        // increment brings it back to 0.
                        ordine.erase(ordine.begin() + std::ptrdiff_t(i));
                        --i;
                        break;
                    }
            }
            for (const Riga_ordine &o : ordine) {
                const Riga_foglio &x = o.x;
                riga_web(x);
                metti_numero(webord, "CODAGE", x.agente);
                metti_testo(webord, "COD_PARTIV", x.piva);
                metti_testo(webord, "CODICE", o.codice);
                metti_testo(webord, "DESC", o.desc);
                metti_numero(webord, "QTAORD", o.qta);
                metti_numero(webord, "QTAOMA", o.qtaoma);
                metti_testo(webord, "NOTEAGG", x.note.left(180).trimmed());
                metti_testo(webord, "RAG_SOC", x.ragione.left(30).trimmed());
                metti_numero(webord, "SEOMAGGIO", o.omaggio ? 1 : 0);
                webord.Commit();
                // One customer per VAT number, from the first line that carries it. Without a
                // number none is written, and Verifica reports the order as lacking both VAT
                // number and account code.
                if (webcli && !x.piva.isEmpty() && !clienti.contains(x.piva)) {
                    clienti.insert(x.piva);
                    Tabella &c = *webcli;
                    c.AppendBlank();
                    // The name is spread over three fields of 30 characters: one of 75 gives 30,
                    // 30 and 15.
                    metti_testo(c, "RAG_SOC", x.ragione.left(30).trimmed());
                    metti_testo(c, "DE_AGG1", x.ragione.mid(30, 30).trimmed());
                    metti_testo(c, "DE_AGG2", x.ragione.mid(60, 30).trimmed());
                    metti_testo(c, "COD_PARTIV", x.piva);
                    metti_testo(c, "COD_FISCAL", x.cf);
                    metti_testo(c, "TELEFONO", x.tel.left(15));
                    metti_testo(c, "TELEFAX", x.fax.left(15));
                    metti_testo(c, "CELLULARE", x.cell.left(15));
                    metti_testo(c, "EMAIL", x.email.left(60));
                    metti_testo(c, "INDIRIZZO", x.indirizzo.left(40));
                    metti_testo(c, "CAP", x.cap);
                    metti_testo(c, "LOCALITA", x.citta.left(40));
                    metti_testo(c, "PROVINCIA", corto(x.provincia, 2));
                    metti_testo(c, "IBAN", x.iban);
                    metti_testo(c, "DESTI_CONS", x.desti.left(30));
                    metti_testo(c, "INDIR_CONS", x.indir_d.left(40));
                    // Post code, town and province in one field, such as "00184 Roma RM". The
                    // outer trim removes the spaces left by a missing post code or province.
                    metti_testo(c, "CAPLO_CONS",
                                (corto(x.cap_d, 5) + QLatin1Char(' ') + x.citta_d.left(40) + QLatin1Char(' ') +
                                 corto(x.prov_d, 2))
                                    .trimmed());
                    metti_numero(c, "IMPORTATO", 0);
                    c.Commit();
                }
            }
            // The order's notes after its lines.
            const Riga_foglio &primo = ordine.front().x;
            // Taken from the first row left after the merge; the notes of the other rows stay in
            // their NOTEAGG alone.
            for (const QString &p : pezzi_nota(primo.note.left(180).trimmed())) {
                // The note line carries the same number, date, agent and VAT number as the others,
                // otherwise stessa_riga would take it for another order.
                riga_web(primo);
                metti_numero(webord, "CODAGE", primo.agente);
                metti_testo(webord, "COD_PARTIV", primo.piva);
                metti_testo(webord, "CODICE", QStringLiteral(".3"));
                metti_testo(webord, "DESC", p);
                webord.Commit();
            }
        }
    } catch (const TableError &e) {
        // The tables may be partly filled at this point. False makes Verifica clear the form, so
        // these lines are not listed.
        Mostra_errore_tabella(e);
        return false;
    }
    oss.testo(Osservatore_pacchetto::Stato, QString());
    return true;
}

} // namespace vorn
