/*
 * Turns the rows of a sale into text records for a cash register and hands them over as files in
 * configured folders. Settings come from an ini file and are checked before use; the rows of a
 * work table become plain structures, then records, then a command file, followed where configured
 * by a start file. No state is kept in memory between calls: what links one receipt to the next is
 * whether those files are still on disk. The previous command file must therefore be gone before a
 * new one is written, and the start file is created only once the command file is in place.
 */
#include "lib/registrazioni/base/file_cassa.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/righe_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/base/importi.h"
#include "lib/interfaccia/messaggi.h"
#include "platform/ini/ini_file.h"
#include "platform/table/codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace vorn {

namespace {

const QString kCaption = QStringLiteral(" Scontrino ");
const QString kSenzaScontrino = QStringLiteral("Conferma senza la stampa dello scontrino");
// Opening of the telematic configuration messages; erroreConfigurazione puts the actual problem
// between this text and kChiusura, which is why both carry their own blank lines.
const QString kIntestazione =
    QStringLiteral("ATTENZIONE ! \n\nCONFIGURAZIONE PER IL REGISTRATORE TELEMATICO E STAMPA SCONTRINO\n\n");
const QString kChiusura = QStringLiteral(
    "\n\nComunicazione con il Registratore Telematico disattivata.\n\nImpossibile selezionare la causale.");

// Cuts first and trims afterwards, so the result can be shorter than n but never longer. The
// discount labels rely on this to fit the description length.
QString sinistra(const QString &testo, int n)
{
    return testo.left(n).trimmed();
}

QString errnoTesto(int e)
{
    return QString::fromLocal8Bit(std::strerror(e));
}

// Writes the whole content or leaves no file behind: after a failed write, flush, sync or close
// the partial file is deleted and errore holds the system text. Mode "wb" truncates, so a
// temporary file left by an interrupted run is simply overwritten.
bool scriviTutto(const QString &percorso, const std::string &dati, QString *errore)
{
    const QByteArray nome = QFile::encodeName(percorso);
    std::FILE *f = std::fopen(nome.constData(), "wb");
    if (!f) {
        *errore = errnoTesto(errno);
        return false;
    }
    // The chain stops at the first failing step, so errno belongs to that step. fsync is part of
    // success because the callers give the file its final name right afterwards, and that name
    // should not appear before the data has reached the disk.
    const bool ok =
        std::fwrite(dati.data(), 1, dati.size(), f) == dati.size() && std::fflush(f) == 0 && ::fsync(fileno(f)) == 0;
    // Saved before fclose, which may overwrite errno with a value of its own.
    const int e = errno;
    // fclose stands first in the condition so that it runs even when writing failed; with the
    // operands swapped the stream would stay open on that path.
    if (std::fclose(f) != 0 || !ok) {
        *errore = errnoTesto(ok ? errno : e);
        ::unlink(nome.constData());
        return false;
    }
    return true;
}

// Puts tmp under its final name; never replaces an existing file.
bool collega(const QString &tmp, const QString &finale, QString *errore)
{
    const QByteArray a = QFile::encodeName(tmp), b = QFile::encodeName(finale);
    // link() refuses an existing target in one atomic step, which a separate check followed by
    // rename cannot do. For a moment both names point to the same data, then the temporary one is
    // dropped.
    if (::link(a.constData(), b.constData()) == 0) {
        ::unlink(a.constData());
        return true;
    }
    int e = errno;
    if (e == EPERM || e == ENOTSUP || e == EOPNOTSUPP) {
        // Folders without hard links: the check and the rename are apart.
        if (!QFileInfo::exists(finale) && ::rename(a.constData(), b.constData()) == 0)
            return true;
        // A target that exists by now is reported as "already present", whichever of the two
        // conditions above stopped the fallback.
        e = QFileInfo::exists(finale) ? EEXIST : errno;
    }
    ::unlink(a.constData());
    *errore = e == EEXIST ? QStringLiteral("Il file %1 è già presente.").arg(finale) : errnoTesto(e);
    return false;
}

} // namespace

// Reads two kinds of section: the one named after the user holds files, folders and switches, the
// ECR one holds what belongs to the register itself. If the ini file cannot be loaded, the caller
// gets a default-constructed structure and no error, so the settings still have to go through
// Errore_configurazione_cassa.
Impostazioni_cassa Leggi_impostazioni_cassa(const QString &file_ini, const QString &utente)
{
    IniFile ini;
    Impostazioni_cassa c;
    if (!ini.load(file_ini.toStdString()))
        return c;
    const QString u = utente.trimmed();
    c.registratore = ini.readInteger(u, QStringLiteral("_REGISTRATORE"), 0);
    c.nome_file = ini.readString(u, QStringLiteral("_NOMEFILE")).trimmed();
    c.cartella = ini.readString(u, QStringLiteral("_CARTELLA")).trimmed();
    c.file_lancio = ini.readString(u, QStringLiteral("_FILEXLIC")).trimmed();
    c.da_file_lancio = ini.readString(u, QStringLiteral("_DAFILEXLIC")).trimmed();
    c.cartella_lancio = ini.readString(u, QStringLiteral("_CARTELLALIC")).trimmed();
    c.elimina_silenzioso = ini.readInteger(u, QStringLiteral("_ELIMINASILENT"), 0) == 1;
    c.lotteria = ini.readInteger(u, QStringLiteral("_LOTTERIA"), 0) == 1;
    // Registers 0 and 1 share the plain "ECR" section; from 2 on the number is appended, so
    // register 2 reads "ECR2".
    const QString ecr =
        c.registratore < 2 ? QStringLiteral("ECR") : QStringLiteral("ECR") + QString::number(c.registratore);
    // Index 0 holds the VAT code of department 1, and so on up to 7. Upper case matters here
    // because Reparto_cassa compares with an upper-cased code.
    for (int i = 0; i < 7; ++i)
        c.reparti[i] = ini.readString(ecr, QStringLiteral("_REPARTON%1").arg(i + 1)).trimmed().toUpper();
    c.lunghezza_descrizione = ini.readInteger(ecr, QStringLiteral("_LENDES"), 25);
    // An out-of-range length falls back to 25 and is not clamped to the nearest limit: 60 gives
    // 25, not 45.
    if (c.lunghezza_descrizione < 1 || c.lunghezza_descrizione > 45)
        c.lunghezza_descrizione = 25;
    c.descrizione_totale = ini.readInteger(ecr, QStringLiteral("_TOTDES"), 0) == 1;
    c.messaggi_errore = ini.readInteger(ecr, QStringLiteral("_MSGERR"), 0) == 1;
    c.matricola = ini.readString(ecr, QStringLiteral("MATRICOLA")).trimmed();
    return c;
}

// An empty initializer leaves each rule at the default declared with the structure, so changing a
// default there changes these receipts too.
Regole_scontrino Regole_scontrino_movimento()
{
    return {};
}

// Rules that differ in the records as well as in the messages: without telematico there are no
// return headers, quantities print as "2.000" instead of "2", percentages are padded to a fixed
// width, and ".2" rows are sold like ordinary articles.
Regole_scontrino Regole_scontrino_banco()
{
    return {.telematico = false,
            .spese_speciali = false,
            .quantita_tre_decimali = true,
            .percentuali_picture = true,
            .attesa_file = false,
            .riga_2_venduta = true};
}

// The name is later joined to a configured folder, so anything that could lead out of it is
// refused: separators, a drive colon and "..". The last is searched anywhere in the text, so
// "a..b" is rejected as well.
bool Nome_file_cassa_valido(const QString &nome)
{
    const QString n = nome.trimmed();
    return !n.isEmpty() && !n.contains(QLatin1Char('/')) && !n.contains(QLatin1Char('\\')) &&
           !n.contains(QLatin1Char(':')) && !n.contains(QStringLiteral("..")) && n != u".";
}

// Expects exactly eight ASCII letters or digits, in either case. Blanks are not trimmed here, so
// the caller must do it first: "ABCD1234 " has nine characters and fails.
bool Codice_lotteria_valido(const QString &codice)
{
    if (codice.size() != 8)
        return false;
    for (const QChar ch : codice) {
        // Explicit ranges are used because QChar's own letter test would also accept accented and
        // non-Latin letters.
        const char16_t u = ch.unicode();
        if (!((u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z')))
            return false;
    }
    return true;
}

namespace {

// Returns the first problem found, or an empty string when there is none. The order matters: each
// name is checked for presence and form before it is used in a path. Folders and the template are
// looked up on disk, so the answer holds only for the moment of the call.
QString erroreConfigurazione(const Impostazioni_cassa &c, bool con_matricola, bool telematico)
{
    const QString intestazione = telematico ? kIntestazione
                                            : QStringLiteral("ATTENZIONE ! \n\nCONFIGURAZIONE PER IL REGISTRATORE DI "
                                                             "CASSA E STAMPA SCONTRINO\n\n");
    const QString chiusura = telematico ? kChiusura : QStringLiteral("\n\nStampa dello scontrino disattivata.");
    auto testo = [&](const QString &t) { return intestazione + t + chiusura; };
    auto nome_errato = [&](const QString &nome) {
        return testo(QStringLiteral("Il nome del file \"") + nome +
                     QStringLiteral("\" non è valido: indicare solo il nome del file, senza cartella."));
    };
    if (c.nome_file.isEmpty())
        return testo(QStringLiteral("Il nome del file dello scontrino da generare non è stato configurato."));
    if (!Nome_file_cassa_valido(c.nome_file))
        return nome_errato(c.nome_file);
    if (c.cartella.isEmpty())
        return testo(QStringLiteral("La cartella di destinazione del file da generare non è stata configurata."));
    if (!QFileInfo(c.cartella).isDir())
        return testo(QStringLiteral("La cartella di destinazione del file da generare è inesistente."));
    // The start file is optional. With an empty name this check and the three after it are
    // skipped, and its template and folder may stay unset.
    if (!c.file_lancio.isEmpty() && !Nome_file_cassa_valido(c.file_lancio))
        return nome_errato(c.file_lancio);
    if (!c.file_lancio.isEmpty() && c.da_file_lancio.isEmpty())
        return testo(QStringLiteral("Il file di appoggio da cui generare il file licenza non è stato configurato."));
    if (!c.file_lancio.isEmpty() && !Nome_file_cassa_valido(c.da_file_lancio))
        return nome_errato(c.da_file_lancio);
    if (!c.file_lancio.isEmpty() && !QFileInfo::exists(QDir(c.cartella_lancio).filePath(c.da_file_lancio)))
        return intestazione +
               QStringLiteral("Il file di appoggio da cui generare il file licenza è inesistente in area\n\n") +
               c.cartella_lancio + chiusura;
    if (con_matricola && c.matricola.isEmpty())
        return testo(QStringLiteral("N° Matricola ECR non specificato."));
    return {};
}

} // namespace

// Keeps the telematic wording whatever con_matricola says; the overload taking the rules derives
// both the wording and the need for a serial number from regole.telematico.
QString Errore_configurazione_cassa(const Impostazioni_cassa &c, bool con_matricola)
{
    return erroreConfigurazione(c, con_matricola, true);
}

QString Errore_configurazione_cassa(const Impostazioni_cassa &c, const Regole_scontrino &regole)
{
    return erroreConfigurazione(c, regole.telematico, regole.telematico);
}

// Gives the amount in cents without separator or sign: 12.5 becomes "12.50" and then "1250", while
// 0.05 becomes "005". A negative amount loses its sign, so the kind of record has to tell whether
// it adds or subtracts.
QString Importo_cassa(double importo)
{
    // Through the picture: below one unit the zero before the cents stays.
    return QString::number(Arrotonda(2, std::fabs(importo)), 'f', 2).remove(QLatin1Char('.'));
}

namespace {
// Zeros are removed only after a decimal point: "1.500" becomes "1.5" and "2.000" becomes "2", but
// "100" stays as it is.
QString senzaZeri(QString s)
{
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(QLatin1Char('.')))
            s.chop(1);
    }
    return s;
}
} // namespace

QString Quantita_cassa(double quantita)
{
    return senzaZeri(QString::number(Arrotonda(3, std::fabs(quantita)), 'f', 3));
}

QString Percentuale_cassa(double percentuale, bool togli_zeri)
{
    const QString s = QString::number(Arrotonda(2, percentuale), 'f', 2);
    return togli_zeri ? senzaZeri(s) : s;
}

// Pads on the left to interi digits plus the point and two decimals. With interi 3, 10 becomes "
// 10.00"; with 2 it is "10.00". A longer number is not cut.
QString Percentuale_picture_cassa(double percentuale, int interi)
{
    return QString::number(Arrotonda(2, percentuale), 'f', 2).rightJustified(interi + 3, QLatin1Char(' '));
}

// Comma and semicolon separate fields and end records, so left in free text they would break the
// record; control characters would do the same to its line. Each replacement is one for one, so
// the length does not change and later cuts by length stay correct.
QString Testo_cassa(const QString &testo)
{
    QString t = testo;
    for (QChar &ch : t) {
        const char16_t u = ch.unicode();
        // The range from 0x80 to 0x9f holds control characters in Unicode, although the same byte
        // values are mostly printable in code page 1252.
        if (u == u',' || u == u';' || u < 0x20 || u == 0x7f || (u >= 0x80 && u < 0xa0))
            ch = QLatin1Char(' ');
        else if (u != u'?' && unicodeToCodePage(CodePage::Cp1252, u) == '?')
            ch = QLatin1Char('?');
    }
    return t;
}

QString Data_cassa(const QDate &data)
{
    return data.isValid() ? data.toString(QStringLiteral("ddMMyy")) : QString();
}

// Cuts the cleaned description into blocks of fixed length, not at word ends: 60 characters with
// length 25 give blocks of 25, 25 and 10 before trimming. A block made only of blanks becomes an
// empty piece, which the printing of extra lines skips.
QStringList Pezzi_descrizione(const QString &descrizione, int lunghezza)
{
    QStringList pezzi;
    QString t = Testo_cassa(descrizione);
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    // A step of zero would keep the loop below from ever ending.
    const int n = std::max(1, lunghezza);
    for (int i = 0; i < t.size(); i += n)
        pezzi << t.mid(i, n).trimmed();
    // There is at least one piece even for an empty description, because the record builder reads
    // pezzi[0] without checking.
    if (pezzi.isEmpty())
        pezzi << QString();
    return pezzi;
}

// The first matching department wins when a code is configured twice. An empty result means that
// no department has this code, and the record builder then gives up the whole receipt.
QString Reparto_cassa(const Impostazioni_cassa &c, const QString &codice_iva)
{
    const QString iva = codice_iva.trimmed().toUpper();
    for (int i = 0; i < 7; ++i)
        if (c.reparti[i] == iva)
            return QStringLiteral("N%1").arg(i + 1);
    return {};
}

QString Percorso_file_comandi(const Impostazioni_cassa &c)
{
    return QDir(c.cartella).filePath(c.nome_file);
}

QString Percorso_file_lancio(const Impostazioni_cassa &c)
{
    return QDir(c.cartella_lancio).filePath(c.file_lancio);
}

// The content goes to a temporary name in the same folder first, so whoever watches for the final
// name does not find a half-written file. An existing command file is an error here and is not
// overwritten; Verifica_scontrino_precedente is what clears it.
bool Scrivi_file_comandi(const Impostazioni_cassa &c, const QStringList &record, QString *errore)
{
    QString testo;
    for (const QString &r : record)
        testo += r + QStringLiteral("\r\n");
    const QString finale = Percorso_file_comandi(c);
    // Only an early exit that spares the writing; a file appearing after this test is still caught
    // by collega.
    if (QFileInfo::exists(finale)) {
        *errore = QStringLiteral("Il file %1 è già presente.").arg(finale);
        return false;
    }
    const QString tmp = finale + QStringLiteral(".tmp");
    if (!scriviTutto(tmp, encodeCodePage(CodePage::Cp1252, testo), errore))
        return false;
    return collega(tmp, finale, errore);
}

// Copies the template to the start file through a temporary name. copia_fallita may be null; it
// becomes true only when the template cannot be opened, so the caller can tell that case from a
// failure in writing the copy.
bool Crea_file_lancio(const Impostazioni_cassa &c, QString *errore, bool *copia_fallita)
{
    const QString da = QDir(c.cartella_lancio).filePath(c.da_file_lancio);
    QFile sorgente(da);
    if (copia_fallita)
        *copia_fallita = false;
    if (!sorgente.open(QIODevice::ReadOnly)) {
        *errore = sorgente.errorString();
        if (copia_fallita)
            *copia_fallita = true;
        return false;
    }
    const QByteArray dati = sorgente.readAll();
    const QString finale = Percorso_file_lancio(c);
    const QString tmp = finale + QStringLiteral(".tmp");
    if (!scriviTutto(tmp, dati.toStdString(), errore))
        return false;
    // Unlike collega, rename replaces a start file that is already there.
    if (::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(finale).constData()) != 0) {
        *errore = errnoTesto(errno);
        ::unlink(QFile::encodeName(tmp).constData());
        return false;
    }
    return true;
}

// True means the way is clear for a new command file. The start file is examined first and can
// only be waited for: this function does not delete it. The command file, by contrast, may be
// removed, either after a question or silently if so configured.
bool Verifica_scontrino_precedente(const Impostazioni_cassa &c, const Regole_scontrino &regole)
{
    // The cash register's question names the start file.
    const QString dove = regole.telematico ? QString()
                                           : QStringLiteral("Cartella : ") + c.cartella_lancio +
                                                 QStringLiteral("\nFile : ") + c.file_lancio + QStringLiteral("\n\n");
    while (!c.file_lancio.isEmpty() && QFileInfo::exists(Percorso_file_lancio(c))) {
        const int scelta = Messaggio_pulsanti(
            QStringLiteral("ATTENZIONE !\n\n") + dove +
                QStringLiteral("La stampa del precedente scontrino è ancora in corso oppure\nsi è "
                               "verificato un problema tra computer e registratore di cassa.\n\nE' ancora presente il "
                               "file di lancio comunicazione.\n\nCosa fare ?"),
            kCaption, {QStringLiteral("Riprova"), kSenzaScontrino});
        // Answer 1 is the first button and makes the loop look at the disk again; any other answer
        // gives up the print.
        if (scelta != 1)
            return false;
    }
    const QString comandi = Percorso_file_comandi(c);
    if (!QFileInfo::exists(comandi))
        return true;
    if (!c.elimina_silenzioso) {
        const int scelta = Messaggio_pulsanti(
            QStringLiteral("ATTENZIONE !\n\nLa stampa del precedente scontrino è ancora in corso oppure\nsi è "
                           "verificato un problema tra computer e registratore di cassa.\n\nE' ancora presente il "
                           "file generato per lo sviluppo dello scontrino.\n\nCosa fare ?"),
            kCaption, {QStringLiteral("Elimina il file e continua"), kSenzaScontrino});
        if (scelta != 1)
            return false;
    }
    QFile vecchio(comandi);
    if (!vecchio.remove()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! \n\nImpossibile eliminare il file relativo al precedente "
                                        "Scontrino Fiscale.\n\nLo Scontrino Fiscale non verrà stampato.\n\nErrore : ") +
                         vecchio.errorString());
        return false;
    }
    return true;
}

// Copies the live rows out of the work table, so the record builder needs no table access. Deleted
// rows and those with ELIMINATO set to 1 are left out.
std::vector<Riga_scontrino> Righe_scontrino(Tabella &buffer)
{
    std::vector<Riga_scontrino> righe;
    // A numeric field that the table does not have counts as 0, so buffers with different
    // structures can be read by the same code.
    auto num = [&](const char *campo) { return buffer.FieldNum(campo) > 0 ? buffer.GetDouble(campo) : 0.0; };
    Per_ogni_riga_lavoro(buffer, [&] {
        if (buffer.IsDeleted() || num("ELIMINATO") == 1)
            return;
        Riga_scontrino r;
        r.tipo = buffer.GetTrimString("TIPO");
        r.articolo = buffer.GetTrimString("ARTICOLO");
        r.desc = buffer.GetTrimString("DESC");
        r.um = buffer.GetString("UM");
        r.iva = buffer.GetTrimString("IVA");
        r.garanzia = buffer.GetTrimString("GARANZIA").toUpper() == u"S";
        r.qta = num("QTA");
        r.preiva = num("PREIVA");
        r.impiva = num("IMPIVA");
        r.nettoiva = num("NETTOIVA");
        r.sconto1 = num("SCONTO1");
        r.sconto2 = num("SCONTO2");
        r.scontolist = num("SCONTOLIST");
        r.tipocodice = int(num("TIPOCODICE"));
        r.tipoinp = int(num("TIPOINP"));
        righe.push_back(r);
    });
    return righe;
}

// Decides where the document discount goes: true allows one closing COST record, false makes the
// builder work it into the single rows. An empty list counts as all goods.
bool Tutte_merci(const std::vector<Riga_scontrino> &righe, bool spese_speciali)
{
    for (const Riga_scontrino &r : righe) {
        const QString s = Codice_riga_speciale(r.articolo);
        if (r.tipocodice == 1 || (spese_speciali && (s == u".1" || s == u".5")))
            return false;
    }
    return true;
}

// Appends to record in the order of the rows: sale, extra description lines, discounts, then
// payment and closing. The caller must pass an empty list, since the return header is added only
// while it is empty. On false the list may already hold the records of earlier rows and must not
// be sent.
bool Record_scontrino_movimento(const Impostazioni_cassa &c, const Dati_scontrino &s, QStringList &record,
                                const Regole_scontrino &regole)
{
    const int lung = c.lunghezza_descrizione;
    const bool merci = Tutte_merci(s.righe, regole.spese_speciali);
    // Returns are the telematic register's only.
    const bool reso = regole.telematico && s.tipo == QLatin1Char('J');
    auto quantita = [&](double q) {
        return regole.quantita_tre_decimali ? QString::number(Arrotonda(3, std::fabs(q)), 'f', 3) : Quantita_cassa(q);
    };
    auto prnt = [&](const QStringList &pezzi, int da) {
        for (int i = da; i < pezzi.size(); ++i)
            if (!pezzi[i].isEmpty())
                record << QStringLiteral("PRNT,:") + pezzi[i] + QLatin1Char(';');
    };
    for (const Riga_scontrino &r : s.righe) {
        const QString speciale = Codice_riga_speciale(r.articolo);
        const QString tipo = r.tipo.trimmed().toUpper();
        const QString reparto = Reparto_cassa(c, r.iva);
        if (reparto.isEmpty()) {
            // The print is off: nothing more is collected nor told.
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCodice Articolo ") + r.articolo.trimmed() +
                             QStringLiteral(" - ") + r.desc.trimmed() + QStringLiteral("\n\nCodice IVA  \"") +
                             r.iva.trimmed() +
                             QStringLiteral("\" non impostato per la stampa dello Scontrino Fiscale.\n\nLo Scontrino "
                                            "Fiscale non verrà generato."));
            return false;
        }
        if (reso && record.isEmpty())
            record << QStringLiteral("NDCR,:PRATICA DI RESO N. ") + Numero_con_zeri(s.numero_registrazione, 6) +
                          QStringLiteral(",N") + Testo_cassa(s.numero_scontrino.trimmed()) + QStringLiteral(",D") +
                          Data_cassa(s.data_scontrino) + QStringLiteral(",>") + Testo_cassa(c.matricola) +
                          QLatin1Char(';');
        const QStringList pezzi = Pezzi_descrizione(r.desc, lung);
        // A ".3" row is description only: it prints when full descriptions are enabled and sells
        // nothing. It still needs a valid department, because that check comes earlier.
        if (speciale == u".3") {
            if (c.descrizione_totale)
                prnt(pezzi, 0);
            continue;
        }
        const bool non_speciale = speciale.isEmpty() || (regole.riga_2_venduta && speciale == u".2");
        // A "V" row is sold as an article unless tipocodice and tipoinp are both non-zero. Zero
        // quantities are excluded here, so a "V" row without quantity can still pass as an expense
        // below.
        const bool articolo =
            non_speciale && (tipo == u"A" || (tipo == u"V" && !(r.tipocodice != 0 && r.tipoinp != 0))) && r.qta != 0;
        const bool spesa = !articolo && tipo == u"V" && (r.tipocodice == 1 || speciale == u".1" || speciale == u".5");
        const QString plud = QStringLiteral("PLUD,C1,") + reparto + QStringLiteral(",P");
        if (articolo) {
            record << plud + Importo_cassa(r.preiva) + QStringLiteral(",:") + pezzi[0] + QStringLiteral(",Q") +
                          quantita(r.qta) + QLatin1Char(';');
            if (c.descrizione_totale)
                prnt(pezzi, 1);
            // In an all-goods receipt the document discount is kept out of the row, because the
            // COST record at the end carries it; counting it here too would deduct it twice.
            const double e = merci ? 0 : s.sconto_documento;
            if (r.tipocodice == 0 && (r.sconto1 > 0 || r.sconto2 > 0 || r.scontolist > 0 || (e > 0))) {
                const double p = Sconto_equivalente(r.sconto1, r.sconto2, r.scontolist, e);
                // The row total is rounded to cents before the subtraction. Three pieces at 3.333
                // make 9.999, so 10.00; with impiva at 9.00 the discount is 1.00, written as
                // "COUP,V100".
                const double d = Arrotonda(2, Arrotonda(2, r.qta * r.preiva) - (merci ? r.impiva : r.nettoiva));
                record << QStringLiteral("COUP,V") + Importo_cassa(d) + QStringLiteral(",:") +
                              sinistra(QStringLiteral("*** SCONTO (") +
                                           (regole.percentuali_picture ? Percentuale_picture_cassa(p, 3)
                                                                       : Percentuale_cassa(p, true)) +
                                           QStringLiteral("%)"),
                                       lung) +
                              QLatin1Char(';');
            }
            // A free or warranty item is first sold and then taken off again. In an all-goods
            // receipt, a row of 20.00 with 2.00 discount and impiva 18.00 gets coupons of 2.00 and
            // 18.00, leaving zero. Warranty wins the label when both conditions hold.
            if (r.um.trimmed().toUpper() == u"SM" || r.garanzia)
                record << QStringLiteral("COUP,V") + Importo_cassa(r.impiva) + QStringLiteral(",:") +
                              sinistra(r.garanzia ? QStringLiteral("*** SOST. IN GARANZIA")
                                                  : QStringLiteral("*** SCONTO MERCE"),
                                       lung) +
                              QLatin1Char(';');
        } else if (spesa) {
            // An expense with a quantity is sold at its unit price; without one its total goes out
            // as a single amount with no quantity field. With neither, the row is skipped together
            // with its extra description lines.
            if (r.qta > 0)
                record << plud + Importo_cassa(r.preiva) + QStringLiteral(",:") + pezzi[0] + QStringLiteral(",Q") +
                              quantita(r.qta) + QLatin1Char(';');
            else if (r.impiva > 0)
                record << plud + Importo_cassa(r.impiva) + QStringLiteral(",:") + pezzi[0] + QLatin1Char(';');
            else
                continue;
            if (c.descrizione_totale)
                prnt(pezzi, 1);
        }
    }
    if (s.sconto_merce > 0 && merci)
        record << QStringLiteral("COST,V") + Importo_cassa(s.sconto_merce) + QStringLiteral(",:") +
                      sinistra(QStringLiteral("*** SCONTO MERCE (") +
                                   (regole.percentuali_picture ? Percentuale_picture_cassa(s.sconto_documento, 2)
                                                               : Percentuale_cassa(s.sconto_documento, false)) +
                                   QStringLiteral("%)"),
                               lung) +
                      QLatin1Char(';');
    // A return ends here with a bare cash closing: payment type, lottery code and the OPEN record
    // do not apply to it.
    if (reso) {
        record << QStringLiteral("CASH;");
        return true;
    }
    switch (s.tipo_pagamento) {
    case Pagamento_carta: {
        const QString lotteria = s.codice_lotteria.trimmed();
        // The lottery code is written only for card payments and ahead of the CARD record. An
        // invalid code is left out without a message and the receipt goes on.
        if (c.lotteria && Codice_lotteria_valido(lotteria))
            record << QStringLiteral("LOTT,C") + Testo_cassa(lotteria) + QLatin1Char(';');
        record << QStringLiteral("CARD,:CARTA ") + Testo_cassa(s.descrizione_pagamento.trimmed().toUpper()) +
                      QLatin1Char(';');
        break;
    }
    case Pagamento_assegno:
        record << QStringLiteral("CHEQ;");
        break;
    case Pagamento_ticket:
        record << QStringLiteral("TICK,N1,V") + Importo_cassa(s.importo_pagato) + QLatin1Char(';');
        break;
    default:
        // An amount that rounds to zero is written as cash without a value, so 0.004 gives "CASH;"
        // and 20 gives "CASH,V2000;".
        record << (Arrotonda(2, s.importo_pagato) == 0
                       ? QStringLiteral("CASH;")
                       : QStringLiteral("CASH,V") + Importo_cassa(s.importo_pagato) + QLatin1Char(';'));
    }
    record << QStringLiteral("OPEN,N1;");
    return true;
}

namespace {

// The start file, told when it fails: a template that cannot be read is a
// failed copy, an error writing the start file is shown with its text.
bool fileLancio(const Impostazioni_cassa &c, const QString &seguito)
{
    QString errore;
    bool copia_fallita = false;
    if (Crea_file_lancio(c, &errore, &copia_fallita))
        return true;
    const QString stampa = QStringLiteral("Lo Scontrino Fiscale non verrà stampato") + seguito + QLatin1Char('.');
    Mostra_messaggio(copia_fallita ? QStringLiteral("ATTENZIONE ! \n\nErrore nella copia del file Start (Registratore "
                                                    "di Cassa).\n\n") +
                                         stampa
                                   : QStringLiteral("ATTENZIONE ! \n\nErrore nella generazione del file Start "
                                                    "(Registratore di Cassa).\n\n") +
                                         stampa + QStringLiteral("\n\nErrore : ") + errore);
    return false;
}

} // namespace

// comandi_scritti, which may be null, separates two kinds of false: if it is still false no
// command file was produced, if it is true the file was written and only the waiting or the start
// file failed. In that second case the command file is not removed here.
bool Emetti_scontrino(const Impostazioni_cassa &c, const QStringList &record, const Regole_scontrino &regole,
                      bool *comandi_scritti)
{
    QString errore;
    if (comandi_scritti)
        *comandi_scritti = false;
    if (!Scrivi_file_comandi(c, record, &errore)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore nella generazione dei File ") + c.nome_file +
                         QStringLiteral("\n\nScontrino non emesso.\n\n") + errore);
        return false;
    }
    if (comandi_scritti)
        *comandi_scritti = true;
    // A driver without start file may take the file at once; the question
    // comes only when it is neither there nor has the driver started.
    while (regole.attesa_file && !QFileInfo::exists(Percorso_file_comandi(c)) && !c.file_lancio.isEmpty()) {
        const int scelta = Messaggio_pulsanti(
            QStringLiteral("ATTENZIONE !\n\nVorn e' in attesa della Generazione del File per lo Scontrino.\n\nCosa "
                           "fare ?\n\nNB.\nSe si decide di abbandonare il movimento verra' registrato ma "
                           "lo\nScontrino dovrà essere digitato manualmente sulla Cassa Telematica."),
            kCaption, {QStringLiteral("Riprova"), QStringLiteral("Abbandona")});
        if (scelta != 1)
            return false;
    }
    if (c.file_lancio.isEmpty())
        return true;
    return fileLancio(c, QString());
}

// Sends a single DELD record naming the receipt by number, date and serial number. False means
// that the sale must not be deleted, as the messages tell the user, so the register and the
// archive stay in step.
bool Annulla_scontrino(const Impostazioni_cassa &c, const QString &numero, const QDate &data)
{
    const QStringList record{QStringLiteral("DELD,N") + Testo_cassa(numero.trimmed()) + QStringLiteral(",D") +
                             Data_cassa(data) + QStringLiteral(",>") + Testo_cassa(c.matricola) + QLatin1Char(';')};
    QString errore;
    if (!Scrivi_file_comandi(c, record, &errore)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore nella generazione dei File ") + c.nome_file +
                         QStringLiteral("\n\nScontrino non emesso e Movimento non eliminato.\n\n") + errore);
        return false;
    }
    if (c.file_lancio.isEmpty())
        return true;
    if (!fileLancio(c, QStringLiteral(" e Movimento non eliminato"))) {
        // The driver must not read a cancellation whose deletion is abandoned.
        QFile::remove(Percorso_file_comandi(c));
        return false;
    }
    return true;
}

// Returns the number of the chosen button, so the order of the three labels gives the result its
// meaning: moving one changes what the caller is told.
int Chiedi_eliminazione_scontrino()
{
    return Messaggio_pulsanti(
        QStringLiteral(
            "ATTENZIONE !\n\nL'operazione di annullamento di una vandita al dettaglio comporta\noperatività "
            "diverse in base all'emissione o meno dello scontrino.\n\n1° ELIMINARE la Vendita al Dettaglio senza "
            "la specifica del numero scontrino :\n\n  - se per la vendita non è stato emesso scontrino\n  - se lo "
            "scontrino è stato annullato direttamente sul registratore telematico\n\n\n2° ELIMINARE la Vendita "
            "al Dettaglio con la specifica del numero scontrino :\n\n  - se per la vendita è stato emesso "
            "scontrino\n  - se lo scontrino non è stato annullato direttamente sul registratore telematico\n\n"
            "Ricordiamo che VORN non ha nessun controllo sul registratore telematico\nquindi inviare informazioni "
            "errate sul numero dello scontrino da annullare\npotrebbe essere motivo di scarto per il file di "
            "chiusura giornaliera generato\ned inviato dal registratore telematico all'agenzia delle entrate.\n\n"
            "Cosa fare ?"),
        QStringLiteral(" Ripristino "),
        {QStringLiteral("Abbandona"), QStringLiteral("Elimina senza annullare lo Scontrino"),
         QStringLiteral("Elimina e annulla lo Scontrino")});
}

} // namespace vorn
