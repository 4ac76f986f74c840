#include "lib/scambio/pacchetto_listini.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/scambio/trasporto_agenti.h"
#include "platform/net/ftp_client.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"
#include "platform/zip/zip_archive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <filesystem>
#include <memory>

namespace vorn {

namespace fs = std::filesystem;

namespace {

std::vector<Campo_pacchetto> faiArttra()
{
    std::vector<Campo_pacchetto> c = {
        {"CODICE", 'C', 20, 0},  {"DESC", 'C', 90, 0},     {"COD_ART_FO", 'C', 20, 0}, {"CODICESTAM", 'C', 20, 0},
        {"STATUS", 'C', 5, 0},   {"STATUSA", 'C', 5, 0},   {"STATUSB", 'C', 5, 0},     {"STATUSC", 'C', 5, 0},
        {"STATUSD", 'C', 5, 0},  {"CATEGORIA", 'C', 5, 0}, {"TIPO_PROD", 'C', 5, 0},   {"SCONTO_1", 'N', 5, 2},
        {"SCONTO_2", 'N', 5, 2},
    };
    for (int n = 1; n <= 5; ++n)
        c.push_back({"PREZZO_" + std::to_string(n), 'N', 15, 4});
    for (int n = 1; n <= 5; ++n)
        c.push_back({"SCONTOL_" + std::to_string(n), 'N', 5, 2});
    for (const Campo_pacchetto &x : {Campo_pacchetto{"GRUPPO", 'C', 10, 0}, Campo_pacchetto{"UNITA_MISU", 'C', 2, 0},
                                     Campo_pacchetto{"ALIQUOTA", 'C', 4, 0}, Campo_pacchetto{"CLASSE", 'C', 10, 0},
                                     Campo_pacchetto{"PROVVI_AGE", 'N', 5, 2}, Campo_pacchetto{"PREZZO_6", 'N', 15, 4},
                                     Campo_pacchetto{"PREZZO_7", 'N', 15, 4}, Campo_pacchetto{"SCONTOL_6", 'N', 5, 2},
                                     Campo_pacchetto{"SCONTOL_7", 'N', 5, 2}})
        c.push_back(x);
    for (int n = 1; n <= 7; ++n)
        c.push_back({"PROV_" + std::to_string(n), 'N', 5, 2});
    for (int n = 1; n <= 7; ++n)
        c.push_back({"RICARICO" + std::to_string(n), 'N', 6, 2});
    c.push_back({"CODICEBAR", 'C', 20, 0});
    c.push_back({"MMCC_FORAB", 'N', 4, 0});
    c.push_back({"SSSS_FORAB", 'N', 4, 0});
    for (int n = 8; n <= 30; ++n)
        c.push_back({"PREZZO_" + std::to_string(n), 'N', 15, 4});
    for (int n = 8; n <= 30; ++n)
        c.push_back({"SCONTOL_" + std::to_string(n), 'N', 5, 2});
    for (int n = 8; n <= 30; ++n)
        c.push_back({"RICARICO" + std::to_string(n), 'N', 6, 2});
    return c;
}

const char *const kCampiOrdine[] = {"CODICE", "DESC", "COD_ART_FO", "UBICAZIONE"};

// A code table of the package: the source's copy, indexed on its code.
struct Copia_codici
{
    Tabella tabella;
    Tabella *sorgente;
    int larghezza;
    bool unica; // each code once
};

bool codiceTrovato(Tabella &t, const QString &codice, int larghezza)
{
    const QString c = codice.trimmed().toUpper();
    return t.Seek(c.leftJustified(larghezza, u' ')) && t.GetTrimString("CODICE").toUpper() == c;
}

} // namespace

const std::vector<Campo_pacchetto> &Campi_arttra()
{
    static const std::vector<Campo_pacchetto> c = faiArttra();
    return c;
}

QStringList Voci_pacchetto_listini()
{
    return {QStringLiteral("_ARTTRA.DBF"), QStringLiteral("_GRUTRA.DBF"), QStringLiteral("_TSTTRA.DBF"),
            QStringLiteral("_TTPTRA.DBF"), QStringLiteral("_CLATRA.DBF"), QStringLiteral("_ARTAGG.DBF"),
            QStringLiteral("_ARTNOT.DBF"), QStringLiteral("_ARTNOT.DBT")};
}

QStringList Voci_facoltative_listini()
{
    return {QStringLiteral("_LAVAGNA.DBF"), QStringLiteral("_LAVADET.DBF")};
}

namespace {

// The other spellings of archivio's name in its folder go: one package.
void togliVarianti(const QString &archivio)
{
    const QFileInfo fi(archivio);
    for (const QString &f : QDir(fi.path()).entryList(QDir::Files))
        if (f.compare(fi.fileName(), Qt::CaseInsensitive) == 0 && f != fi.fileName())
            QFile::remove(QDir(fi.path()).filePath(f));
}

} // namespace

QString Area_trasferimento_listini()
{
    QString a = Sessione_corrente().Area_ridotta.trimmed();
    while (a.size() > 1 && (a.endsWith(QLatin1Char('/')) || a.endsWith(QLatin1Char('\\'))))
        a.chop(1);
    return a;
}

bool Controlla_area_trasferimento_listini(QString &errore)
{
    const QString area = Area_trasferimento_listini();
    if (area.isEmpty())
        errore = QStringLiteral("ATTENZIONE ! Area per il trasferimento dei dati non inizializzata. Fine Lavoro");
    else if (!QFileInfo(area).isDir())
        errore =
            QStringLiteral("ATTENZIONE ! Area per il trasferimento dei dati specificata ma inesistente. Fine Lavoro");
    else
        return true;
    return false;
}

QString File_pacchetto(const QString &cartella, const QString &nome)
{
    const QDir d(cartella);
    if (QFileInfo(d.filePath(nome)).isFile())
        return d.filePath(nome);
    for (const QString &f : d.entryList(QDir::Files))
        if (f.compare(nome, Qt::CaseInsensitive) == 0)
            return d.filePath(f);
    return {};
}

namespace {

// The archive of the folder's files matching the masks, in place only when
// whole. percento (may be empty) sees the progress; false from it stops the
// archive: interrotto, and the older archive stays. nome names the package
// in the error.
bool comprimi(const QString &cartella, const QStringList &maschere, const QString &archivio, const QString &nome,
              QString &errore, const std::function<bool(int)> &percento, bool &interrotto)
{
    interrotto = false;
    const QString provvisorio = archivio + QStringLiteral(".tmp");
    zip::ZipWriter w;
    QString e;
    const fs::path base = fs::absolute(fs::path(cartella.toStdString()));
    bool ok = w.create(fs::path(provvisorio.toStdString()), &e);
    for (const QString &m : maschere)
        ok = ok && w.addFiles(base, {m}, false, &e);
    zip::Progress p;
    if (percento)
        p.onOverall = [&percento](int x, bool, bool &cancel) { cancel = cancel || !percento(x); };
    bool fermato = false;
    ok = ok && w.close(p, &fermato, &e);
    if (ok) {
        QFile::remove(archivio);
        ok = QFile::rename(provvisorio, archivio);
        if (ok)
            togliVarianti(archivio);
    }
    if (!ok) {
        QFile::remove(provvisorio);
        if (fermato) {
            interrotto = true;
            errore = QStringLiteral("ATTENZIONE ! Generazione File ") +
                     (QFileInfo(archivio).fileName().startsWith(QStringLiteral("lav"), Qt::CaseInsensitive)
                          ? QStringLiteral("Lavagna")
                          : QStringLiteral("Listini")) +
                     QStringLiteral(" interrotta.");
        } else {
            errore = QStringLiteral("Attenzione ! Errore nella generazione del file ") + nome +
                     QStringLiteral(". Fine Lavoro");
        }
    }
    return ok;
}

} // namespace

bool Scrivi_pacchetto_lavagna(const QString &cartella, const QString &archivio, QString &errore,
                              const std::function<bool(int percento)> &compressione)
{
    if (!QDir().mkpath(cartella)) {
        errore = QStringLiteral("ATTENZIONE ! Impossibile creare l'area ") + cartella + QStringLiteral(". Fine Lavoro");
        return false;
    }
    Tabella lavagna(QStringLiteral("LAVAGNA")), lavadet(QStringLiteral("LAVADET")), catalogo(QStringLiteral("TABM2"));
    for (const auto &[t, nome] : {std::pair{&lavagna, "LAVAGNA"}, std::pair{&lavadet, "LAVADET"}})
        if (Cerca_cartella_file(QString::fromLatin1(nome) + QStringLiteral(".DBF")).isEmpty()) {
            errore = QStringLiteral("ATTENZIONE ! File ") + QString::fromLatin1(nome) +
                     QStringLiteral(".DBF inesistente. Fine Lavoro");
            return false;
        }
    // Both tables opened and held whole for the copy, so no workstation
    // writes them halfway through it: a file there that cannot be opened is
    // told as such, not as missing.
    for (const auto &[t, nome] : {std::pair{&lavagna, "LAVAGNA"}, std::pair{&lavadet, "LAVADET"}})
        if (!Apri_archivi(false, {t}, {}, catalogo, false)) {
            errore = QStringLiteral("ATTENZIONE ! Impossibile aprire il file ") + QString::fromLatin1(nome) +
                     QStringLiteral(".DBF. Fine Lavoro");
            return false;
        }
    Blocchi_documento blocchi;
    blocchi.Tabella_intera(lavagna);
    blocchi.Tabella_intera(lavadet);
    if (!blocchi.Prendi()) {
        errore = QStringLiteral("ATTENZIONE ! Lavagna in uso. Fine Lavoro");
        return false;
    }
    for (const auto &[t, nome] : {std::pair{&lavagna, "LAVAGNA"}, std::pair{&lavadet, "LAVADET"}}) {
        const QString copia =
            QDir(cartella).filePath(QStringLiteral("_") + QString::fromLatin1(nome) + QStringLiteral(".DBF"));
        QFile::remove(copia);
        if (!QFile::copy(QString::fromStdString(t->FilePath().string()), copia)) {
            errore = QStringLiteral("ATTENZIONE ! Impossibile copiare il file ") + QString::fromLatin1(nome) +
                     QStringLiteral(".DBF. Fine Lavoro");
            return false;
        }
    }
    blocchi.Rilascia();
    bool interrotto = false;
    return comprimi(cartella, {QStringLiteral("_LAVA*.DBF")}, archivio, QStringLiteral("lavagna.zip"), errore,
                    compressione, interrotto);
}

bool Scrivi_pacchetto_listini(const Tabelle_pacchetto_listini &t, const Valori_selezione_articoli &s,
                              const QString &cartella, const QString &archivio, Esito_pacchetto_listini &esito,
                              const std::function<bool(const QString &chiave)> &passo,
                              const std::function<bool(int percento)> &compressione)
{
    esito = {};
    if (!QDir().mkpath(cartella)) {
        esito.errore =
            QStringLiteral("ATTENZIONE ! Impossibile creare l'area ") + cartella + QStringLiteral(". Fine Lavoro");
        return false;
    }
    try {
        Tabella arttra(QStringLiteral("_ARTTRA"));
        Nuova_tabella_lavoro n{.cartella = cartella, .file = QStringLiteral("_ARTTRA.DBF")};
        for (const Campo_pacchetto &c : Campi_arttra()) {
            n.nomi << QString::fromStdString(c.nome);
            n.tipi.push_back(c.tipo);
            n.larghezze.push_back(c.larghezza);
            n.decimali.push_back(c.decimali);
        }
        if (!Crea_tabella_lavoro(arttra, n) || !Apri_file_tabella(arttra, true, n.file, {}, cartella, true)) {
            esito.errore = QStringLiteral("ATTENZIONE ! Impossibile creare il file _ARTTRA.DBF.");
            return false;
        }
        const std::pair<const char *, std::pair<Tabella *, int>> codici[] = {
            {"_GRUTRA", {&t.gruppi, 10}}, {"_TSTTRA", {&t.tipostma, 5}}, {"_TTPTRA", {&t.tipoprod, 5}},
            {"_CLATRA", {&t.classi, 10}}, {"_ARTAGG", {&t.artagg, 20}},  {"_ARTNOT", {&t.artnote, 20}}};
        std::vector<std::unique_ptr<Copia_codici>> copie;
        for (const auto &[nome, sorgente] : codici) {
            auto c = std::make_unique<Copia_codici>();
            c->tabella.Imposta_nome(QString::fromLatin1(nome));
            c->sorgente = sorgente.first;
            c->larghezza = sorgente.second;
            c->unica = std::string(nome) != "_ARTAGG";
            const QString file = QString::fromLatin1(nome) + QStringLiteral(".DBF");
            if (!Crea_tabella_lavoro_punta(*sorgente.first, c->tabella, {.cartella = cartella, .file = file}) ||
                !Apri_file_tabella(c->tabella, true, file, {}, cartella, true)) {
                esito.errore = QStringLiteral("ATTENZIONE ! Impossibile creare il file ") + file + QLatin1Char('.');
                return false;
            }
            c->tabella.Index(
                fs::path(QDir(cartella).filePath(QString::fromLatin1(nome) + QStringLiteral(".NTX")).toStdString()),
                QStringLiteral("UPPER(CODICE)"));
            copie.push_back(std::move(c));
        }
        auto copia = [](Copia_codici &c, Tabella &sorgente) {
            c.tabella.AppendBlank();
            Copia_record(c.tabella, sorgente, false);
            c.tabella.Commit();
        };
        // A code the article refers to, copied once.
        auto codice = [&](Copia_codici &c, const QString &valore) {
            if (valore.trimmed().isEmpty() || codiceTrovato(c.tabella, valore, c.larghezza))
                return;
            c.sorgente->SetOrder(1);
            if (codiceTrovato(*c.sorgente, valore, c.larghezza))
                copia(c, *c.sorgente);
        };

        Tabella &art = t.articoli;
        // The codes of the additional codes and notes, read once when the
        // articles outnumber them: an article without any needs no seek.
        const auto codici_di = [&art](Tabella &x, QSet<QString> &codici) {
            if (x.RecCount() > art.RecCount())
                return false;
            const int ordine = x.IndexOrd();
            x.SetOrder(0);
            for (x.GoTop(); !x.Eof(); x.Skip(1))
                codici.insert(x.GetTrimString("CODICE").toUpper());
            x.SetOrder(ordine);
            return true;
        };
        QSet<QString> con_agg, con_note;
        const bool letti_agg = codici_di(t.artagg, con_agg), letti_note = codici_di(t.artnote, con_note);
        Valori_selezione_articoli v = s;
        if (v.ordine < 1 || v.ordine > 4)
            v.ordine = 1;
        v.campo = QString::fromLatin1(kCampiOrdine[v.ordine - 1]);
        const int presi = Scorri_articoli(
            art, v,
            [&](Tabella &a) {
                const QString cod = a.GetTrimString("CODICE");
                arttra.AppendBlank();
                Copia_record(arttra, a, false);
                t.listini.SetOrder(1);
                if (codiceTrovato(t.listini, cod, 20)) {
                    // Lists 8 to 30 only: the commissions stay out.
                    for (int k = 8; k <= 30; ++k)
                        for (const std::string &f : {"PREZZO_" + std::to_string(k), "SCONTOL_" + std::to_string(k),
                                                     "RICARICO" + std::to_string(k)})
                            if (t.listini.FieldNum(f) > 0)
                                arttra.ReplaceDouble(f, t.listini.GetDouble(f));
                }
                arttra.Commit();
                ++esito.articoli;
                codice(*copie[0], a.GetTrimString("GRUPPO"));
                for (const char *f : {"STATUS", "STATUSA", "STATUSB", "STATUSC", "STATUSD", "CATEGORIA"})
                    codice(*copie[1], a.GetTrimString(f));
                codice(*copie[2], a.GetTrimString("TIPO_PROD"));
                codice(*copie[3], a.GetTrimString("CLASSE"));
                // Every additional code of the article, and its note.
                const QString maiuscolo = cod.toUpper();
                if (!letti_agg || con_agg.contains(maiuscolo)) {
                    t.artagg.SetOrder(1);
                    t.artagg.SetSoftSeek(true);
                    t.artagg.Seek(maiuscolo.leftJustified(20, u' '));
                    t.artagg.SetSoftSeek(false);
                    for (; !t.artagg.Eof() && t.artagg.GetTrimString("CODICE").toUpper() == maiuscolo; t.artagg.Skip())
                        copia(*copie[4], t.artagg);
                }
                if (!letti_note || con_note.contains(maiuscolo)) {
                    t.artnote.SetOrder(1);
                    if (codiceTrovato(t.artnote, cod, 20))
                        copia(*copie[5], t.artnote);
                }
                return true;
            },
            passo);
        if (presi < 0)
            esito.abbandonato = true;
        arttra.Close();
        for (auto &c : copie)
            c->tabella.Close();
    } catch (const TableError &e) {
        esito.errore = QString::fromUtf8(e.what());
        return false;
    }
    if (esito.abbandonato)
        return false;
    if (esito.articoli == 0) {
        esito.errore = QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate.");
        return false;
    }
    // Rule 2: written aside, then in place.
    if (!comprimi(cartella, {QStringLiteral("*.DBF"), QStringLiteral("*.DBT")}, archivio, QStringLiteral("listini"),
                  esito.errore, compressione, esito.interrotto))
        return false;
    return true;
}

namespace {

net::FtpSettings impostazioniSito(const Impostazioni_trasporto_agenti &imp, const QString &titolo,
                                  const Avanzamento_sito &a)
{
    net::FtpSettings f = Ftp_agenti(imp, titolo);
    f.cancelled = a.abbandona;
    f.onBytes = a.byte;
    return f;
}

bool connettiSito(net::FtpClient &client, const QString &coda)
{
    QString e;
    if (client.connect(&e))
        return true;
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Connessione ad Internet non disponibile o dati FTP errati.\n\n"
                                    "Errore : ") +
                     e + coda);
    client.disconnect();
    Mostra_messaggio(QStringLiteral("ATTENZIONE ! Connessione ad Internet non disponibile"));
    return false;
}

QString percorsoRemoto(const Impostazioni_trasporto_agenti &imp, const QString &nome)
{
    // An area typed with its own trailing "/" gives no "//" on the server.
    QString area = imp.area.trimmed();
    while (area.endsWith(QLatin1Char('/')))
        area.chop(1);
    return area + QLatin1Char('/') + nome;
}

} // namespace

Esito_sito Invia_pacchetto_sito(const Impostazioni_trasporto_agenti &imp, const QString &locale,
                                const QString &nome_remoto, const QString &errore_invio, const QString &titolo,
                                const Avanzamento_sito &a)
{
    const qint64 dimensione = QFileInfo(locale).size();
    if (!QFileInfo(locale).isFile())
        return Esito_sito::Non_effettuato;
    net::FtpClient client(impostazioniSito(imp, titolo, a));
    if (!connettiSito(client, QString()))
        return Esito_sito::Senza_connessione;
    if (a.connesso)
        a.connesso();
    const QString remoto = percorsoRemoto(imp, nome_remoto);
    QString e;
    const bool inviato = client.upload(locale, remoto, &e);
    if (a.abbandona && a.abbandona()) {
        client.disconnect();
        return Esito_sito::Abbandonato;
    }
    if (!inviato)
        Mostra_messaggio(errore_invio + e + QStringLiteral("\nDati non trasferiti."));
    // What the site holds, not what was sent.
    const bool intero = inviato && client.size(remoto) == dimensione;
    client.disconnect();
    Mostra_messaggio(intero ? QStringLiteral("Trasferimento nel Sito effettuato.")
                            : QStringLiteral("Trasferimento nel Sito non effettuato."));
    return intero ? Esito_sito::Effettuato : Esito_sito::Non_effettuato;
}

Esito_sito Preleva_pacchetto_sito(const Impostazioni_trasporto_agenti &imp, const QString &nome,
                                  const QString &cartella, const QString &titolo, const Avanzamento_sito &a)
{
    net::FtpClient client(impostazioniSito(imp, titolo, a));
    if (!connettiSito(client, QStringLiteral("\nDati non prelevati.")))
        return Esito_sito::Senza_connessione;
    if (a.connesso)
        a.connesso();
    const QString remoto = percorsoRemoto(imp, nome);
    const qint64 atteso = client.size(remoto);
    if (atteso < 0) {
        client.disconnect();
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! File ") + nome +
                         QStringLiteral(" inesistente nel sito. Fine Lavoro"));
        return Esito_sito::Mancante;
    }
    const QString locale = QDir(cartella).filePath(nome);
    QString e;
    const bool preso = client.download(remoto, locale, &e);
    client.disconnect();
    if (a.abbandona && a.abbandona())
        return Esito_sito::Abbandonato;
    if (!preso)
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Errore nel prelevamento del file ") + nome +
                         QStringLiteral(".\n\nErrore : ") + e + QStringLiteral("\nDati non prelevati."));
    if (!preso || QFileInfo(locale).size() != atteso) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Impossibile prelevare il file ") + nome +
                         QStringLiteral(" dal sito. Fine Lavoro"));
        return Esito_sito::Non_effettuato;
    }
    togliVarianti(locale);
    return Esito_sito::Effettuato;
}

} // namespace vorn
