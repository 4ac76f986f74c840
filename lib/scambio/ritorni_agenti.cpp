/*
 * Brings in the orders that agents send back as zip packages. Preleva_ritorni_agenti moves them
 * from the web area into area_ordini, and Elenco_ritorni_agenti turns the file names found there
 * into Pacchetto_ritorno entries. Apri_ritorno_agente unpacks one entry and leaves a W_ORDCLI
 * table with a row and an error code for each order. Archivia_ritorno_agente then takes a package
 * out of the listing by moving it to IMPORT. The steps share files on disk, in a working folder
 * whose path comes from host, user and process id. After a successful opening the unpacked files
 * stay until Elimina_file_ritorno runs; a failed opening removes them itself.
 */
#include "lib/scambio/ritorni_agenti.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/net/ftp_client.h"
#include "platform/table/codepage.h"
#include "platform/table/table_error.h"
#include "platform/zip/zip_archive.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace vorn {

namespace {

// The nine files a package must hold.
const QStringList kFilePacchettoRitorno = {
    QStringLiteral("A_ORDINI.DBF"), QStringLiteral("A_ORDMOV.DBF"), QStringLiteral("A_ORDMOV.NTX"),
    QStringLiteral("A_CLIENT.DBF"), QStringLiteral("A_CLIENT.NTX"), QStringLiteral("A_CLIDES.DBF"),
    QStringLiteral("A_CLIDES.NTX"), QStringLiteral("A_CLINOT.DBF"), QStringLiteral("A_CLINOT.NTX"),
};
// The files that Apri_ritorno_agente makes next to the unpacked ones. Elimina_file_ritorno deletes
// by name from this list and the one above, so a new working file has to be added here: one left
// behind would keep the session's folder from being removed.
const QStringList kFileLavoroRitorno = {QStringLiteral("Z_ORDCLI.DBF"), QStringLiteral("Z_ORDMOV.DBF"),
                                        QStringLiteral("Z_ORDMOV.NTX"), QStringLiteral("W_ORDCLI.DBF")};

// A package holds a few tables of one agent's orders.
constexpr int64_t kMassimoFile = int64_t(256) << 20;
// 1 << 30 is 1,073,741,824 bytes, four times the limit for a single file (256 << 20 =
// 268,435,456).
constexpr int64_t kMassimoTotale = int64_t(1) << 30;

// One column of a DBF working table. The arrays below fix both the columns and their order in the
// file.
struct Campo_ritorno
{
    // A DBF field name has at most ten characters; NEWCLIENTE, TIPOCODICE and SCONTOLIST already
    // use all ten.
    const char *nome;
    // The DBF type letter: C text, N number, D date, L logical.
    char tipo;
    // For type N the width counts the decimal point too: 13 with 3 decimals leaves 13 - 3 - 1 = 9
    // places before the point.
    int larghezza, decimali;
};

// The columns of W_ORDCLI, and of Z_ORDCLI before its two additional ones. The fields with NEW
// hold the customer as found in this installation, the plain ones the customer as the package has
// it. The PUNTA fields are record numbers, 0 when nothing was found.
constexpr Campo_ritorno kOrdcli[] = {
    {"NUMERO", 'N', 6, 0},   {"DATA", 'D', 8, 0},     {"SIGLA_ORD", 'C', 3, 0}, {"MMCC", 'N', 4, 0},
    {"SSSS", 'N', 4, 0},     {"CLIENTE", 'C', 30, 0}, {"NOTE", 'C', 60, 0},     {"SELEZIONE", 'L', 1, 0},
    {"ERRORE", 'N', 1, 0},   {"NEWMMCC", 'N', 4, 0},  {"NEWSSSS", 'N', 4, 0},   {"NEWCLIENTE", 'C', 30, 0},
    {"NUMFOR", 'N', 6, 0},   {"DATFOR", 'D', 8, 0},   {"CODAGE", 'N', 4, 0},    {"DESCAGE", 'C', 40, 0},
    {"PUNTAORD", 'N', 6, 0}, {"PUNTACLI", 'N', 6, 0}, {"PUNTANEW", 'N', 6, 0},  {"PUNTAMOV", 'N', 6, 0},
};
// The columns of Z_ORDMOV. NUMERO (6) and DATA (8) make up the 14 characters of the key with which
// Apri_ritorno_agente indexes the table.
constexpr Campo_ritorno kOrdmov[] = {
    {"NUMERO", 'N', 6, 0},     {"DATA", 'D', 8, 0},       {"ARTICOLO", 'C', 20, 0}, {"DESC", 'C', 90, 0},
    {"UM", 'C', 2, 0},         {"IVA", 'C', 4, 0},        {"QTAORD", 'N', 13, 3},   {"PREZZO", 'N', 15, 4},
    {"SCONTO1", 'N', 5, 2},    {"SCONTO2", 'N', 5, 2},    {"PROVV", 'N', 5, 2},     {"DETTAGLIO", 'N', 4, 0},
    {"SCONTOLIST", 'N', 5, 2}, {"IMPORTO", 'N', 15, 2},   {"TIPO", 'C', 1, 0},      {"RECART", 'N', 6, 0},
    {"RECGRU", 'N', 6, 0},     {"TIPOCODICE", 'N', 1, 0}, {"TIPOINP", 'N', 1, 0},   {"MMCC", 'N', 4, 0},
    {"SSSS", 'N', 4, 0},       {"SIGLA_ORD", 'C', 3, 0},  {"GRUPPO", 'C', 10, 0},   {"DESCSTA", 'C', 90, 0},
    {"OMAGGI", 'N', 13, 3},    {"PUNTA", 'N', 6, 0},      {"ELIMINATO", 'N', 1, 0},
};

// Creates an empty table from a column array, whose length N the compiler deduces, followed by the
// columns in altri. The table object is local: Apri_ritorno_agente opens the files again by name.
template <size_t N>
bool crea_lavoro_ritorno(const QString &cartella, const QString &file, const Campo_ritorno (&campi)[N],
                         std::initializer_list<Campo_ritorno> altri = {})
{
    Tabella t;
    Nuova_tabella_lavoro n;
    n.cartella = cartella;
    n.file = file;
    // The four lists run in parallel: entry i of each describes column i, so they must grow
    // together.
    auto metti = [&n](const Campo_ritorno &c) {
        n.nomi << QString::fromLatin1(c.nome);
        n.tipi.push_back(c.tipo);
        n.larghezze.push_back(c.larghezza);
        n.decimali.push_back(c.decimali);
    };
    for (const Campo_ritorno &c : campi)
        metti(c);
    for (const Campo_ritorno &c : altri)
        metti(c);
    return Crea_tabella_lavoro(t, n);
}

// The file name in capitals without a final ".ZIP"; the agent code, day and hour are cut out of it
// by position and by dash.
QString nome_base(const QString &file)
{
    QString n = file.trimmed().toUpper();
    if (n.endsWith(QLatin1String(".ZIP")))
        n.chop(4);
    return n;
}

// Makes a text fit for one folder name: "pc.banco 2" becomes "pc_banco_2". Slashes cannot split
// the path, and an asterisk cannot widen the mask that rimuovi_cartelle_orfane builds from the
// result.
QString blocco_dati(const QString &testo)
{
    QString r;
    for (QChar c : testo)
        r += (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')) ? c : QLatin1Char('_');
    return r;
}

bool esiste_in(const QString &cartella, const QString &file)
{
    return QFileInfo::exists(cartella + QLatin1Char('/') + file);
}

} // namespace

QString Pacchetto_ritorno::descrizione() const
{
    return QStringLiteral("Trasferimento Ordini del ") + giorno + QStringLiteral(" alle ore ") + ora;
}

// Checks the shape only: four characters, a dash, six characters, a dash, then the rest, as in
// "0012-ABCDEF-5032024-93005.zip". The length is tested first because n[11] needs at least 12
// characters. Names with a slash or backslash are refused, since the callers append the name to a
// folder path.
bool Nome_ritorno_valido(const QString &nome)
{
    const QString n = nome.trimmed().toUpper();
    return n.size() >= 12 && n[4] == QLatin1Char('-') && n[11] == QLatin1Char('-') &&
           n.contains(QLatin1String(".ZIP")) && !n.contains(QLatin1Char('/')) && !n.contains(QLatin1Char('\\'));
}

// Downloads each package with a valid name and deletes it from the site once the local copy is
// complete. A false collegato in the result means that no connection was possible; prelevati
// counts only complete files.
Esito_prelievo_ritorni Preleva_ritorni_agenti(const Impostazioni_trasporto_agenti &imp, const QString &area_ordini,
                                              Osservatore_pacchetto *osservatore)
{
    // A default observer stands in when the caller passes null, so the calls below need no test.
    Osservatore_pacchetto nessuno;
    Osservatore_pacchetto &oss = osservatore ? *osservatore : nessuno;
    Esito_prelievo_ritorni esito;
    net::FtpSettings s = Ftp_agenti(imp, QStringLiteral(" Prelevamento Ordini "));
    // The callback holds references to oss and esito; both are declared before ftp and so outlive
    // the client that calls it.
    s.onBytes = [&oss, &esito](qint64 fatto, qint64 totale) {
        oss.misura(fatto, totale);
        if (oss.abbandona(QStringLiteral("Si vuole abbandonare ?"), QStringLiteral(" Importazione Ordini ")))
            esito.abbandonato = true; // tested after the transfer
    };
    oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Preparazione in corso ..."));
    oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Collegamento Web in corso ..."));
    net::FtpClient ftp(s);
    const QString remota = imp.area.trimmed();
    QStringList nomi;
    // A failed listing has two causes, told apart by a connection attempt: without a connection
    // the function ends here, with one the list is taken as empty and the closing message appears.
    if (!ftp.list(remota, nomi)) {
        QString errore;
        if (!ftp.connect(&errore)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! Connessione ad Internet non disponibile"));
            return esito;
        }
        nomi.clear(); // connected, but the folder cannot be listed: nothing to fetch
    }
    esito.collegato = true;
    oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Prelevamento Ordini via Web in corso ..."));
    for (const QString &n : nomi) {
        const QString nome = n.trimmed();
        oss.testo(Osservatore_pacchetto::File, nome);
        if (!Nome_ritorno_valido(nome))
            continue;
        // With no remote folder set the bare name is used; a leading slash would point to the root
        // of the site.
        const QString remoto = remota.isEmpty() ? nome : remota + QLatin1Char('/') + nome;
        // The size is asked before the download because it is the measure of completeness
        // afterwards. A negative one gives nothing to compare with, so the file is passed over and
        // stays on the site.
        const qint64 dimensione = ftp.size(remoto);
        if (dimensione < 0)
            continue;
        const QString locale = area_ordini + QLatin1Char('/') + nome;
        QString errore;
        const bool scaricato = ftp.download(remoto, locale, &errore);
        // The order matters: the remote file goes only after the local size has been found equal,
        // so a broken transfer never costs the only copy. Otherwise the partial local file is
        // deleted, or Elenco_ritorni_agenti would list it as a package.
        if (scaricato && QFileInfo(locale).size() == dimensione) {
            ftp.remove(remoto);
            ++esito.prelevati;
        } else {
            QFile::remove(locale);
        }
        oss.misura(0, 0);
    }
    ftp.disconnect();
    if (esito.prelevati == 0)
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNessun file di trasferimento ordini è presente nel Web.\n"
                                        "Verranno ora verificati file già trasferiti dal Web e non\nancora importati "
                                        "nel magazzino."));
    return esito;
}

// Builds the list from the file names alone, without opening the archives. Files whose name or
// agent code does not fit are left out silently. When the user abandons, the entries collected so
// far are still returned, with abbandonato set.
std::vector<Pacchetto_ritorno> Elenco_ritorni_agenti(const QString &area_ordini, Tabella &agenti, bool &abbandonato,
                                                     Osservatore_pacchetto *osservatore)
{
    Osservatore_pacchetto nessuno;
    Osservatore_pacchetto &oss = osservatore ? *osservatore : nessuno;
    abbandonato = false;
    std::vector<Pacchetto_ritorno> elenco;
    oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Verifica dati in corso ..."));
    QStringList file =
        QDir(area_ordini)
            .entryList({QStringLiteral("*.zip"), QStringLiteral("*.ZIP")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    file.removeDuplicates();
    const bool cancellati = agenti.DeletedHidden();
    // Deleted agents are made visible so that Go lands on the very record asked for and IsDeleted
    // can reject it. The previous setting is put back after the loop, which abandoning also
    // reaches, since it leaves by break.
    agenti.SetDeleted(false);
    for (const QString &f : file) {
        if (oss.abbandona(QStringLiteral("Si vuole abbandonare ?"), QStringLiteral(" Trasferimento Dati "))) {
            abbandonato = true;
            break;
        }
        if (!Nome_ritorno_valido(f))
            continue;
        const QString base = nome_base(f);
        // The first four characters are the agent's record number in agenti: "0012" is record 12.
        // Text that is not a number gives 0 and falls to the range test, which also keeps Go
        // within the table.
        const int codice = base.left(4).toInt();
        if (codice < 1 || uint32_t(codice) > agenti.RecCount())
            continue;
        agenti.Go(uint32_t(codice));
        if (agenti.Eof() || agenti.IsDeleted())
            continue;
        // Day and hour are counted from the end, so further dashes in the middle of the name do no
        // harm. "0012-ABCDEF-5032024-93005" gives "05032024" and "093005", the latter shown as
        // 09.30.05. A part that is missing or not numeric becomes zeros.
        const QStringList parti = base.split(QLatin1Char('-'));
        // The digits as a number, zero-padded: "5032024" is 05.03.2024.
        const auto cifre = [&parti](qsizetype dalla_fine, int larghezza) {
            return QString::number(parti.value(parti.size() - dalla_fine).toLongLong())
                .rightJustified(larghezza, QLatin1Char('0'));
        };
        const QString data = cifre(2, 8), ora = cifre(1, 6);
        Pacchetto_ritorno p;
        p.file = f; // as it stands in the folder: names are case-sensitive here
        p.agente = codice;
        p.agente_testo = (base.left(4) + QLatin1Char('-') + agenti.GetTrimString("NOMINATIVO")).toLower();
        p.giorno = data.left(2) + QLatin1Char(' ') + Nome_mese(data.mid(2, 2).toInt()) + QLatin1Char(' ') + data.mid(4);
        p.ora = ora.left(2) + QLatin1Char('.') + ora.mid(2, 2) + QLatin1Char('.') + ora.mid(4, 2);
        elenco.push_back(p);
    }
    agenti.SetDeleted(cancellati);
    return elenco;
}

namespace {

// "HOST-USER-": the start of this workstation's unpacking folders.
QString prefisso_dati()
{
    char host[256] = {0};
    ::gethostname(host, sizeof host - 1);
    // The last byte of host is never handed to gethostname, so the text stays terminated even when
    // the name is cut.
    QString postazione = blocco_dati(QString::fromLocal8Bit(host));
    if (postazione.isEmpty())
        postazione = QStringLiteral("POSTAZIONE");
    const QString utente = blocco_dati(Sessione_corrente().Codice_utente.trimmed());
    if (!utente.isEmpty())
        postazione += QLatin1Char('-') + utente;
    return postazione + QLatin1Char('-');
}

// Folders of this host's sessions that ended without removing theirs.
void rimuovi_cartelle_orfane(const QString &area_ordini)
{
    const QString prefisso = prefisso_dati();
    const QDir dati(area_ordini + QStringLiteral("/DATI"));
    for (const QString &nome : dati.entryList({prefisso + QLatin1Char('*')}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numero = false;
        // What follows the prefix must be a plain number. With no user code the prefix "PC1-" also
        // matches "PC1-U7-345", but "U7-345" is not a number and that folder is left alone.
        const qint64 pid = nome.mid(prefisso.size()).toLongLong(&numero);
        if (!numero || pid <= 0 || pid == ::getpid())
            continue;
        // Signal 0 delivers nothing and only asks whether the process exists. ESRCH alone proves
        // that it is gone; a refusal for lack of permission means that it is running under another
        // account.
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue; // alive, or not ours to judge
        std::error_code ec;
        fs::remove_all(fs::path(dati.filePath(nome).toStdString()), ec);
    }
}

} // namespace

// The same path for the whole process as long as the session's user does not change, so it can be
// computed anew wherever it is needed. Two sessions on one machine differ by process id.
QString Cartella_dati_ritorni(const QString &area_ordini)
{
    return area_ordini + QStringLiteral("/DATI/") + prefisso_dati() + QString::number(::getpid());
}

// Deletes by name, not the whole folder. It can run when nothing is there: missing files and a
// missing folder are not errors.
void Elimina_file_ritorno(const QString &cartella_dati)
{
    for (const QStringList *elenco : {&kFilePacchettoRitorno, &kFileLavoroRitorno})
        for (const QString &f : *elenco) {
            const fs::path p = fs::path(cartella_dati.toStdString()) / f.toStdString();
            std::error_code ec;
            fs::remove(p, ec);
        }
    // The session's folder goes with its files (only when nothing else is left).
    QDir().rmdir(cartella_dati);
}

// Unpacks the package, creates the working tables and fills W_ORDCLI. On true the files remain in
// the session's folder; on false they have been deleted. clienti and ordini are the caller's
// tables: the orders selected here, and the record reached, stay as they are on return.
bool Apri_ritorno_agente(const QString &area_ordini, const Pacchetto_ritorno &pacchetto, Tabella &clienti,
                         Tabella &ordini, Osservatore_pacchetto *osservatore)
{
    Osservatore_pacchetto nessuno;
    Osservatore_pacchetto &oss = osservatore ? *osservatore : nessuno;
    oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Verifiche in corso. Attendere ..."));
    const QString dati = Cartella_dati_ritorni(area_ordini);
    rimuovi_cartelle_orfane(area_ordini);
    // The folder is the same for every package this process opens, so the files of the previous
    // one must go first. This also removes the folder, which is why it is created after.
    Elimina_file_ritorno(dati);
    if (!QDir().mkpath(dati)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile creare la cartella ") +
                         QDir::toNativeSeparators(dati) + QStringLiteral(". Fine Lavoro"));
        return false;
    }
    // The way out for every failure once the folder exists: it cleans up and gives the false to
    // return.
    auto fine = [&dati] {
        Elimina_file_ritorno(dati);
        return false;
    };
    if (!esiste_in(area_ordini, pacchetto.file)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl file di trasferimento ordini ") + pacchetto.file +
                         QStringLiteral("\n\nè inesistente nell'area ") + QDir::toNativeSeparators(area_ordini) +
                         QStringLiteral("\n\nImpossibile Proseguire."));
        return fine();
    }

    oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Apertura dati dal file compresso in corso ..."));
    zip::ExtractOptions opzioni;
    // Only the agent's tables are taken out, so an archive entry cannot put a Z_ or W_ file among
    // the working ones.
    opzioni.masks = {QStringLiteral("A_*.*")};
    opzioni.password = encodeCodePage(CodePage::Cp1252, Password_pacchetto_agenti());
    opzioni.maxEntryBytes = kMassimoFile;
    opzioni.maxTotalBytes = kMassimoTotale;
    opzioni.maxEntries = 64;
    bool abbandonato = false;
    zip::Progress progresso;
    progresso.onOverall = [&](int percento, bool, bool &) {
        oss.misura(percento, 100);
        if (oss.abbandona(QStringLiteral("Si vuole abbandonare ?"), QStringLiteral(" Importazione Ordini ")))
            abbandonato = true;
    };
    QString errore;
    const bool estratto = zip::extractEntries(fs::path((area_ordini + QLatin1Char('/') + pacchetto.file).toStdString()),
                                              fs::path(dati.toStdString()), opzioni, progresso, nullptr, &errore);
    oss.misura(0, 0);
    // Tested before the outcome of the extraction: a user who chose to stop gets no error message.
    if (abbandonato)
        return fine();
    // The causes are recognised by the wording of errore, here and for the wrong password below;
    // if the zip library's texts change, these searches must change with them.
    if (!estratto && errore.contains(QStringLiteral("Archivio rifiutato"))) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + errore);
        return fine();
    }
    if (!estratto) {
        // Say why: the package's password or a damaged or short file.
        if (errore.contains(QStringLiteral("password errata")))
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl file di trasferimento ordini ") + pacchetto.file +
                             QStringLiteral("\n\nnon si apre con la password dei dati per gli agenti : password "
                                            "errata.\n\nImpossibile Proseguire."));
        else
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl file di trasferimento ordini ") + pacchetto.file +
                             QStringLiteral("\n\nè danneggiato o incompleto.\n\nErrore : ") + errore +
                             QStringLiteral("\n\nImpossibile Proseguire."));
        return fine();
    }
    // The chain stops at the first table that cannot be created; the completeness check then
    // reports it with the same message as a file lacking from the package.
    const bool lavoro = crea_lavoro_ritorno(dati, QStringLiteral("Z_ORDMOV.DBF"), kOrdmov) &&
                        crea_lavoro_ritorno(dati, QStringLiteral("W_ORDCLI.DBF"), kOrdcli) &&
                        crea_lavoro_ritorno(dati, QStringLiteral("Z_ORDCLI.DBF"), kOrdcli,
                                            {{"NSIGLA_ORD", 'C', 3, 0}, {"NOMEZIP", 'C', 60, 0}});
    bool completo = lavoro;
    for (const QString &f :
         kFilePacchettoRitorno + QStringList{QStringLiteral("Z_ORDCLI.DBF"), QStringLiteral("W_ORDCLI.DBF"),
                                             QStringLiteral("Z_ORDMOV.DBF")})
        completo = completo && esiste_in(dati, f);
    if (!completo) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nNon tutti i dati sono presenti per l'elaborazione.\n\n"
                                        "Impossibile Proseguire."));
        return fine();
    }

    int righe = 0;
    {
        // The tables live only in this block, so they are gone before the exit for an empty
        // package deletes their files.
        Tabella a_cli, a_des, a_not, a_mov, a_ord, z_mov, z_cli, w_cli;
        const struct
        {
            Tabella *t;
            const char *dbf, *ntx;
        } aperture[] = {
            {&a_cli, "A_CLIENT.DBF", "A_CLIENT.NTX"},
            {&a_des, "A_CLIDES.DBF", "A_CLIDES.NTX"},
            {&a_not, "A_CLINOT.DBF", "A_CLINOT.NTX"},
            {&a_mov, "A_ORDMOV.DBF", "A_ORDMOV.NTX"},
            {&a_ord, "A_ORDINI.DBF", ""},
            {&z_mov, "Z_ORDMOV.DBF", ""},
            {&z_cli, "Z_ORDCLI.DBF", ""},
            {&w_cli, "W_ORDCLI.DBF", ""},
        };
        for (const auto &a : aperture)
            if (!Apri_file_tabella(*a.t, true, QString::fromLatin1(a.dbf), QString::fromLatin1(a.ntx), dati, true))
                return fine();
        try {
            // Number 42 of 5 March 2024 gets the key "    42" + "20240305". Z_ORDMOV is still
            // empty here; the index is made together with it.
            z_mov.Index(fs::path(dati.toStdString()) / "Z_ORDMOV.NTX", QStringLiteral("STR(NUMERO,6)+DTOS(DATA)"));
            oss.testo(Osservatore_pacchetto::Stato, QStringLiteral(" Selezione Ordini in corso ..."));
            // The Seek calls below depend on these orders: clienti by VAT number or tax code,
            // ordini by the agent's order number and date plus customer, a_cli by customer code,
            // a_mov by order number and date.
            clienti.SetOrder(3);
            ordini.SetOrder(4);
            a_cli.SetOrder(1);
            a_mov.SetOrder(1);
            const QString agente = pacchetto.agente_testo.toUpper();
            for (a_ord.GoTop(); !a_ord.Eof(); a_ord.Skip()) {
                if (oss.abbandona(QStringLiteral("Si vuole abbandonare ?"), QStringLiteral(" Importazione Ordini ")))
                    return fine();
                // Each order starts as error 1 and is cleared when its customer is found in the
                // package. Later checks overwrite earlier ones: 2 customer without VAT number and
                // tax code, 4 no detail lines, 3 order already present.
                int errore_riga = 1;
                QString nota = QStringLiteral("Cliente inesistente");
                QString cliente, nuovo;
                int nuovo_mmcc = 0, nuovo_ssss = 0;
                uint32_t punta_cli = 0, punta_nuovo = 0, punta_mov = 0;
                const int mmcc = a_ord.GetInteger("MMCC"), ssss = a_ord.GetInteger("SSSS");
                if (a_cli.Seek(Numero_con_spazi(mmcc, 4) + Numero_con_spazi(ssss, 4)) &&
                    a_cli.GetInteger("MMCC") == mmcc && a_cli.GetInteger("SSSS") == ssss) {
                    cliente = a_cli.GetTrimString("RAG_SOC");
                    punta_cli = a_cli.RecNo();
                    errore_riga = 0;
                    nota.clear();
                    const QString piva = a_cli.GetTrimString("COD_PARTIV").toUpper();
                    const QString cf = a_cli.GetTrimString("COD_FISCAL").toUpper();
                    // The VAT number comes first, the tax code only in its absence, in line with
                    // how the index of clienti is keyed.
                    const QString chiave = piva.isEmpty() ? cf : piva;
                    if (chiave.isEmpty()) {
                        errore_riga = 2;
                        nota = QStringLiteral("Cliente senza P.Iva e Cod.Fiscale");
                    } else {
                        // The key found may come from either field, so both are compared, in
                        // capitals, before the record is accepted.
                        auto trovato = [&](const QString &k) {
                            return clienti.GetTrimString("COD_PARTIV").toUpper() == k ||
                                   clienti.GetTrimString("COD_FISCAL").toUpper() == k;
                        };
                        bool preso = clienti.Seek(chiave.leftJustified(16, QLatin1Char(' '))) && trovato(chiave);
                        // The index holds one key per customer (its VAT number when it has one):
                        // one known by its tax code only is looked for by that too.
                        if (!preso && !cf.isEmpty() && cf != chiave)
                            preso = clienti.Seek(cf.leftJustified(16, QLatin1Char(' '))) && trovato(cf);
                        // Last resort, reading the whole table: a customer here with VAT number A
                        // and tax code B is keyed by A, so a package that has only B, or B with
                        // another VAT number, misses it in the index. An empty tax code is kept
                        // out, as it would match the first customer without one.
                        if (!preso && !cf.isEmpty()) {
                            const int ordine = clienti.IndexOrd();
                            clienti.SetOrder(0);
                            for (clienti.GoTop(); !clienti.Eof() && !preso; clienti.Skip())
                                preso = clienti.GetTrimString("COD_FISCAL").toUpper() == cf;
                            // The loop steps forward once more after a match before it tests
                            // preso, so the pointer goes back one record. This must happen while
                            // the physical order is still selected.
                            if (preso)
                                clienti.Skip(-1);
                            clienti.SetOrder(ordine);
                        }
                        // A customer not found here is no error: the order stays selectable, with
                        // NEWMMCC, NEWSSSS and PUNTANEW at 0.
                        if (preso) {
                            nuovo = clienti.GetTrimString("RAG_SOC");
                            nuovo_mmcc = clienti.GetInteger("MMCC");
                            nuovo_ssss = clienti.GetInteger("SSSS");
                            punta_nuovo = clienti.RecNo();
                        }
                    }
                }
                const int numero = a_ord.GetInteger("NUMERO");
                const QDate data = a_ord.GetDate("DATA");
                // An empty date is eight blanks in the key, as DTOS writes it, so the key keeps
                // its length.
                const QString chiave_data =
                    data.isValid() ? data.toString(QStringLiteral("yyyyMMdd")) : QString(8, ' ');
                if (a_mov.Seek(Numero_con_spazi(numero, 6) + chiave_data) && a_mov.GetInteger("NUMERO") == numero &&
                    a_mov.GetDate("DATA") == data) {
                    punta_mov = a_mov.RecNo();
                } else {
                    // Replaces any customer error along with its note: without lines there is
                    // nothing to import, whoever the customer is.
                    errore_riga = 4;
                    nota = QStringLiteral("Ordine senza dettagli");
                }
                int numfor = 0;
                QDate datfor;
                // Looks for an order already entered from this one: same agent's number and date,
                // same customer. The customer's codes here are part of the key, so an unknown
                // customer skips the search. Error 3 sets no note of its own; NUMFOR and DATFOR
                // name the existing order instead.
                if (nuovo_mmcc > 0 && nuovo_ssss > 0 &&
                    ordini.Seek(Numero_con_spazi(numero, 6) + chiave_data + Numero_con_spazi(nuovo_mmcc, 4) +
                                Numero_con_spazi(nuovo_ssss, 4)) &&
                    ordini.GetInteger("NUMRFOR") == numero && ordini.GetDate("DATRFOR") == data &&
                    ordini.GetInteger("MMCC") == nuovo_mmcc && ordini.GetInteger("SSSS") == nuovo_ssss) {
                    errore_riga = 3;
                    numfor = ordini.GetInteger("NUMERO");
                    datfor = ordini.GetDate("DATA");
                }
                // Orders with errors get a row too, so that the reason can be shown; only those
                // with code 0 start out selected.
                w_cli.AppendBlank();
                w_cli.ReplaceLong("NUMERO", numero);
                w_cli.ReplaceDate("DATA", data);
                w_cli.ReplaceString("SIGLA_ORD", a_ord.GetTrimString("SIGLA_ORD"));
                w_cli.ReplaceLong("MMCC", mmcc);
                w_cli.ReplaceLong("SSSS", ssss);
                w_cli.ReplaceString("CLIENTE", cliente);
                w_cli.ReplaceString("NOTE", nota);
                w_cli.ReplaceLogical("SELEZIONE", errore_riga == 0);
                w_cli.ReplaceLong("ERRORE", errore_riga);
                w_cli.ReplaceLong("NEWMMCC", nuovo_mmcc);
                w_cli.ReplaceLong("NEWSSSS", nuovo_ssss);
                w_cli.ReplaceString("NEWCLIENTE", nuovo);
                w_cli.ReplaceLong("NUMFOR", numfor);
                w_cli.ReplaceDate("DATFOR", datfor);
                w_cli.ReplaceLong("CODAGE", pacchetto.agente);
                w_cli.ReplaceString("DESCAGE", agente);
                w_cli.ReplaceLong("PUNTAORD", a_ord.RecNo());
                w_cli.ReplaceLong("PUNTACLI", punta_cli);
                w_cli.ReplaceLong("PUNTANEW", punta_nuovo);
                w_cli.ReplaceLong("PUNTAMOV", punta_mov);
                w_cli.Commit();
                ++righe;
            }
        } catch (const TableError &e) {
            // A table error at any order discards the whole package, rows already written
            // included.
            Mostra_errore_tabella(e);
            return fine();
        }
    }
    if (righe == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nOrdini da importare inesistenti nel file di trasferimento"));
        return fine();
    }
    oss.testo(Osservatore_pacchetto::Stato, QString());
    return true;
}

// Moves the package into IMPORT, which Elenco_ritorni_agenti does not read. An earlier file of the
// same name there is overwritten.
bool Archivia_ritorno_agente(const QString &area_ordini, const QString &file)
{
    const QString importati = area_ordini + QStringLiteral("/IMPORT");
    if (!QDir().mkpath(importati)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile creare la cartella ") +
                         QDir::toNativeSeparators(importati) + QStringLiteral("."));
        return false;
    }
    // Only the file name is used, so a path passed in file cannot lead out of area_ordini.
    const fs::path da = fs::path(area_ordini.toStdString()) / QFileInfo(file).fileName().toStdString();
    const fs::path a = fs::path(importati.toStdString()) / da.filename();
    std::error_code ec;
    // Copy first, remove after: if the copy fails the package is still in its place and can be
    // imported again. True tells that the copy in IMPORT was made.
    fs::copy_file(da, a, fs::copy_options::overwrite_existing, ec);
    if (ec)
        return false;
    fs::remove(da, ec);
    return true;
}

} // namespace vorn
