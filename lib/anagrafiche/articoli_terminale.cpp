/*
 * Brings article codes with quantity, price and amount from a terminal's text file or the
 * clipboard into the work table _LAVDET, and copies selected rows back out to the clipboard. The
 * import settles and checks its settings, fetches the file by FTP where asked, parses every line
 * and only then writes. Both sources go through the same settings structure, which for the
 * clipboard is filled with fixed tab columns instead of INI values. Two more routines find an
 * article by a secondary field and strip characters from a code. The articles table is lent by the
 * caller, so its order and record matter on the way out.
 */
#include "lib/anagrafiche/articoli_terminale.h"

#include "lib/anagrafiche/lavagna.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/anagrafiche/trova_articolo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/archivi/tabelle_lavoro.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/appunti.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "platform/ini/ini_file.h"
#include "platform/net/ftp_client.h"
#include "platform/table/table_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <vector>

namespace vorn {

namespace {

const QString kAttenzione_terminale = QStringLiteral("ATTENZIONE ! \n\n");
const QString kImpossibile_terminale = QStringLiteral("\n\nImpossibile proseguire.");
const QString kNessun_dato_terminale = QStringLiteral("ATTENZIONE ! \n\nDati da importare inesistenti.");

// The braces fill the result by position: start, length, column number. The three reads must stay
// in that order.
Campo_terminale leggiCampo(const IniFile &ini, const QString &sezione)
{
    return {ini.readInteger(sezione, QStringLiteral("PARTEDA")), ini.readInteger(sezione, QStringLiteral("LUNGO")),
            ini.readInteger(sezione, QStringLiteral("POSIZIONE"))};
}

// Empty text passes and later counts as 0. One sign and one comma or point are allowed: "12,5",
// "-.5" and "3." pass, while "1.234,56" fails because of its second separator.
bool testoNumerico(const QString &t)
{
    static const QRegularExpression re(QStringLiteral("^[-+]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    return t.isEmpty() || re.match(t).hasMatch();
}

// Fields of the delimited-text layout: quotes, doubled quotes, blanks and
// control characters ending a field outside quotes.
QStringList campiTestoDelimitato(const QString &riga, QChar sep, QChar quote)
{
    // With a comma as sep and the double quote as quote, the line A1 "X ""Y""",3 gives three
    // fields: A1, then X "Y", then 3. A blank outside quotes ends a field just as the comma does.
    QStringList campi;
    int i = 0;
    const int n = int(riga.size());
    auto spazio = [](QChar c) { return c.unicode() <= 32; };
    while (true) {
        // A separator that is itself a blank, such as a tab, must not be skipped here: an empty
        // column between two tabs would vanish and the later columns would move one place left.
        // The same goes for a blank used as quote character.
        while (i < n && spazio(riga[i]) && riga[i] != sep && !(riga[i] == quote && quote == QLatin1Char(' ')))
            ++i;
        if (i >= n)
            break;
        QString campo;
        if (riga[i] == quote) {
            ++i;
            while (i < n) {
                if (riga[i] == quote) {
                    if (i + 1 < n && riga[i + 1] == quote) {
                        campo += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                campo += riga[i++];
            }
        } else {
            while (i < n && riga[i] != sep && !spazio(riga[i]))
                campo += riga[i++];
        }
        // Empty fields are kept too, since the callers pick fields by their position.
        campi << campo;
        while (i < n && spazio(riga[i]) && riga[i] != sep)
            ++i;
        if (i < n && riga[i] == sep) {
            ++i;
            if (i >= n) // a delimiter at the very end: an empty last field
                campi << QString();
        }
    }
    return campi;
}

// Columns count from 1, so a start of 5 with length 3 takes characters 5 to 7. A start of 0 or
// less means column 1, and a line that ends too early gives a shorter or empty text.
QString prendiFisso(const QString &riga, const Campo_terminale &c)
{
    const int da = c.parteda > 0 ? c.parteda : 1;
    return riga.mid(da - 1, c.lungo);
}

// Only orders 3 and 6 are let through; any other value falls back to order 1, where the seeks
// below look for CODICE. Applying it to a value already filtered changes nothing.
int ordineSeek(int seek)
{
    return seek == 3 || seek == 6 ? seek : 1;
}

} // namespace

// The file is stored in posizione under the name it has on the server, which is where the import
// opens it later. The result is the error text, empty after a good download.
QString Scarica_file_terminale(const Impostazioni_terminale &imp, const std::function<bool()> &annullato)
{
    net::FtpSettings s;
    s.cancelled = annullato;
    s.host = imp.ftp_host;
    s.user = imp.ftp_account;
    s.password = imp.ftp_password;
    // Type 0 asks for passive transfers, any other value for active ones.
    s.passive = imp.ftp_tipo == 0;
    QString errore;
    if (!net::ftpDownload(s, imp.ftp_area + QLatin1Char('/') + imp.nome, QDir(imp.posizione).filePath(imp.nome),
                          &errore))
        return errore;
    return {};
}

Impostazioni_terminale Leggi_impostazioni_terminale(const QString &file_ini)
{
    IniFile ini(file_ini.toStdString());
    Impostazioni_terminale t;
    const QString F = QStringLiteral("FILE");
    // Every text read through this helper is trimmed. A tab or a blank written as such in the INI
    // would be lost, which is why the delimiter is spelled "#9" and the blank quote character
    // "SPAZIO" and both are translated below.
    auto s = [&ini](const QString &sez, const char *k, const QString &def = {}) {
        return ini.readString(sez, QString::fromLatin1(k), def).trimmed();
    };
    t.nome = s(F, "NOME");
    t.posizione = s(F, "POSIZIONE");
    t.tipopre = ini.readInteger(F, QStringLiteral("TIPOPRE"));
    // 1 takes the price from the line, 2 works it out from the amount, and 0 imports no price; a
    // value outside these is read as 0.
    if (t.tipopre != 1 && t.tipopre != 2)
        t.tipopre = 0;
    t.ai_attiva = ini.readInteger(F, QStringLiteral("AI_ATTIVA"));
    t.iva = s(F, "IVA");
    t.um = s(F, "UM");
    t.desc = s(F, "DESC", QStringLiteral("ARTICOLO INCOMPLETO (FILE)"));
    t.codnew = s(F, "CODNEW").toUpper();
    const QString D = QStringLiteral("DELIMITA");
    t.delimiter = s(D, "DELIMITER");
    if (t.delimiter == QLatin1String("#9"))
        t.delimiter = QStringLiteral("\t");
    t.quotechar = s(D, "QUOTECHAR");
    if (t.quotechar == QLatin1String("SPAZIO"))
        t.quotechar = QStringLiteral(" ");
    t.solodelimiter = ini.readInteger(D, QStringLiteral("SOLODELIMITER"));
    t.codice = leggiCampo(ini, QStringLiteral("CODICE"));
    t.descrizione = leggiCampo(ini, QStringLiteral("DESCRIZIONE"));
    t.qta = leggiCampo(ini, QStringLiteral("QTA"));
    t.prezzo = leggiCampo(ini, QStringLiteral("PREZZO"));
    t.importo = leggiCampo(ini, QStringLiteral("IMPORTO"));
    t.seek = ordineSeek(ini.readInteger(QStringLiteral("CODICE"), QStringLiteral("SEEK"), 1));
    const QString P = QStringLiteral("FTP");
    t.ftp_attiva = ini.readInteger(P, QStringLiteral("ATTIVA"));
    t.ftp_account = s(P, "ACCOUNT");
    t.ftp_password = Leggi_password_salvata(s(P, "PASSWORD"), Forma_password::Chiaro);
    t.ftp_host = s(P, "HOST");
    t.ftp_area = s(P, "AREA");
    t.ftp_tipo = ini.readInteger(P, QStringLiteral("TIPO"));
    return t;
}

// Pasted rows hold code, quantity, price and amount in tab columns 1 to 4. The description gets no
// column here, and the appunti flag makes the import decide row by row whether there is a price,
// without looking at tipopre.
Impostazioni_terminale Impostazioni_appunti()
{
    Impostazioni_terminale t;
    t.appunti = true;
    t.delimiter = QStringLiteral("\t");
    t.codice.posizione = 1;
    t.qta.posizione = 2;
    t.prezzo.posizione = 3;
    t.importo.posizione = 4;
    return t;
}

// Gives the text of the first problem met, or an empty one when the settings can be used. The file
// checks concern only the terminal; the checks on the layout hold for the clipboard as well.
QString Controlla_impostazioni_terminale(const Impostazioni_terminale &t)
{
    if (!t.appunti) {
        if (t.nome.isEmpty())
            return kAttenzione_terminale + QStringLiteral("Il nome del file da importare non è stato configurato.") +
                   kImpossibile_terminale;
        if (t.posizione.isEmpty())
            return kAttenzione_terminale +
                   QStringLiteral("La cartella da cui importare il file non è stata configurata.") +
                   kImpossibile_terminale;
        if (!QFileInfo(t.posizione).isDir())
            return kAttenzione_terminale + QStringLiteral("Cartella di import : ") + t.posizione +
                   QStringLiteral("\n\n") + QStringLiteral("La cartella è inesistente.") + QStringLiteral("\n\n") +
                   QStringLiteral("Impossibile proseguire.");
        // With FTP on, the file is not expected yet, because the download comes after this check.
        if (t.ftp_attiva != 1 && !QFileInfo::exists(QDir(t.posizione).filePath(t.nome)))
            return kAttenzione_terminale + QStringLiteral("File di import : ") + t.nome + QStringLiteral("\n\n") +
                   QStringLiteral("Cartella di import : ") + t.posizione + QStringLiteral("\n\n") +
                   QStringLiteral("Il file è inesistente.") + QStringLiteral("\n\n") +
                   QStringLiteral("Impossibile proseguire.");
    }
    // A field can be found either by a length, in the fixed layout, or by a column number, which
    // means nothing without a delimiter.
    auto definito = [&t](const Campo_terminale &c) {
        return c.lungo > 0 || (!t.delimiter.isEmpty() && c.posizione > 0);
    };
    const QString configurazione = QStringLiteral("\n\nConfigurazione errata.") + kImpossibile_terminale;
    if (!definito(t.codice))
        return kAttenzione_terminale +
               QStringLiteral("Non è stata definita la lunghezza del dato Codice\noppure in base al delimitatore la "
                              "posizione.") +
               configurazione;
    if (!definito(t.qta))
        return kAttenzione_terminale +
               QStringLiteral("Non è stata definita la lunghezza del dato Qtà\noppure in base al delimitatore la "
                              "posizione.") +
               configurazione;
    // A code with a length is cut at fixed columns and its posizione is not used, so equal
    // positions matter only in the delimited layout.
    if (t.codice.lungo <= 0 && t.codice.posizione == t.qta.posizione)
        return kAttenzione_terminale +
               QStringLiteral("Le posizioni del Codice e Qta' nel file non possono essere uguali.") + configurazione;
    return {};
}

// Whether the code has a length decides the layout for the whole line. From the clipboard, a line
// with A1, 5 and 2,5 separated by tabs gives code A1, quantity 5, the third text as price and an
// amount of 0. A number that cannot be read is reported in errore, and the caller must check it
// before using the values.
Riga_terminale Dividi_riga_terminale(const Impostazioni_terminale &t, const QString &riga)
{
    Riga_terminale r;
    QString testi[5];
    // The order is shared: testi uses the same indexes, and nomi and valori follow from index 2
    // on. A field added in the middle has to move all of them.
    const Campo_terminale *campi[5] = {&t.codice, &t.descrizione, &t.qta, &t.prezzo, &t.importo};
    if (t.codice.lungo > 0) {
        testi[0] = prendiFisso(riga, t.codice);
        // Here a field needs an explicit start as well as a length. The code alone may leave it
        // out and begin at column 1; the others would otherwise read the code's own characters.
        for (int i = 1; i < 5; ++i)
            if (campi[i]->parteda > 0 && campi[i]->lungo > 0)
                testi[i] = prendiFisso(riga, *campi[i]);
    } else {
        QStringList parti;
        // Value 1 selects the split that understands quotes, which uses just the first character
        // of each setting and falls back to comma and double quote. Otherwise the line is cut at
        // the whole delimiter, which may have several characters, and quotes stay in the text.
        if (t.solodelimiter == 1) {
            const QChar sep = t.delimiter.isEmpty() ? QLatin1Char(',') : t.delimiter[0];
            const QChar quote = t.quotechar.isEmpty() ? QLatin1Char('"') : t.quotechar[0];
            parti = campiTestoDelimitato(riga, sep, quote);
        } else if (!t.delimiter.isEmpty()) {
            parti = riga.split(t.delimiter);
        }
        // A column beyond the end of the line leaves its text empty, so a short line is accepted
        // and its missing numbers become 0.
        for (int i = 0; i < 5; ++i)
            if (campi[i]->posizione > 0 && campi[i]->posizione <= parti.size())
                testi[i] = parti[campi[i]->posizione - 1];
    }
    r.codice = testi[0].trimmed();
    r.descrizione = testi[1].trimmed();
    const char *nomi[3] = {"quantità", "prezzo", "importo"};
    double *valori[3] = {&r.qta, &r.prezzo, &r.importo};
    for (int i = 0; i < 3; ++i) {
        const QString x = testi[i + 2].trimmed();
        // Only the first bad number is kept for the message; the loop goes on and fills the other
        // values anyway.
        if (!testoNumerico(x) && r.errore.isEmpty())
            r.errore = QStringLiteral("%1 non valido \"%2\"").arg(QString::fromUtf8(nomi[i]), x);
        *valori[i] = x.isEmpty() ? 0 : Stringa_in_numero(x);
    }
    return r;
}

// Works in stages: get the text, cut it into lines, parse them all, then recreate _LAVDET and fill
// it. The result is true only when at least one row was written, the user did not abandon and no
// table error occurred. After an abandoned import the answer is false even though the rows written
// up to then are still in the table.
bool Importa_articoli_terminale(const Richiesta_articoli_terminale &richiesta)
{
    Tabella &articoli = *richiesta.articoli, &lavdet = *richiesta.lavdet;
    Tabella *artagg = richiesta.artagg;
    const bool appunti = richiesta.sorgente == 1;
    // Order and record are noted now because the searches below move the table; 0 stands for a
    // table that was closed on entry.
    const int ordine = articoli.IsOpen() ? articoli.IndexOrd() : 0;
    const uint32_t record = articoli.IsOpen() ? articoli.RecNo() : 0;
    QString testo;
    Impostazioni_terminale imp;
    const QString terminale = QString::number(Sessione_corrente().Terminale_import);
    if (appunti) {
        testo = Testo_appunti();
        if (testo.isEmpty())
            return false;
        // From here on testo holds the only copy of the data, since the clipboard is emptied
        // before the confirmation is asked.
        Svuota_appunti();
        if (testo.trimmed().isEmpty())
            return false;
        imp = Impostazioni_appunti();
    } else {
        const QString ini =
            QDir(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")))
                .filePath(QStringLiteral("T") + Numero_con_zeri(Sessione_corrente().Terminale_import, 2) +
                          QStringLiteral("_IMPORT.INI"));
        if (!QFileInfo::exists(ini)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE \n\nFile di configurazione per il Terminale T") + terminale +
                             QStringLiteral(" non impostato.") + QStringLiteral("\n\n") +
                             QStringLiteral("Impossibile importare dati."));
            return false;
        }
        imp = Leggi_impostazioni_terminale(ini);
        const QString errore = Controlla_impostazioni_terminale(imp);
        if (!errore.isEmpty()) {
            Mostra_messaggio(errore);
            return false;
        }
        if (imp.ftp_attiva == 1) {
            QString errore_ftp;
            {
                // The inner block ends the status bar and the operation before an error message is
                // shown. The callback refers to op, so it is valid only inside this block.
                Stato_barra stato(richiesta.avanzamento);
                stato.mostra(QStringLiteral(" Verifica area FTP in corso ... "), QStringLiteral(" ESC per abbandonare"),
                             QStringLiteral(" Verifica area FTP in corso ..."));
                Operazione_lunga op(nullptr, QStringLiteral(" Importazione codici "), true);
                op.domanda(QStringLiteral("ATTENZIONE ! Si vuole abbandonare ?"));
                errore_ftp = Scarica_file_terminale(imp, [&op] { return op.abbandonato(); });
            }
            if (!errore_ftp.isEmpty()) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di collegamento FTP.\nFine Lavoro.\n\n") +
                                 errore_ftp);
                return false;
            }
        }
    }
    if (richiesta.chiedi) {
        const QString domanda =
            QStringLiteral("ATTENZIONE !\n\n") +
            (appunti ? QString() : QStringLiteral("TERMINALE : T") + terminale + QStringLiteral("\n\n")) +
            QStringLiteral("Importazione dati ") +
            (appunti ? QStringLiteral("dalla ClipBoard") : QStringLiteral("da : ") + imp.nome) +
            QStringLiteral("\n\nConfermi ?");
        if (Chiedi_conferma(domanda, QStringLiteral(" Importazione "), ui::MB_YESNO | ui::MB_ICONQUESTION) != ui::IDYES)
            return false;
    }
    if (!appunti) {
        QFile f(QDir(imp.posizione).filePath(imp.nome));
        if (!f.open(QIODevice::ReadOnly)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! \n\nErrore in fase di lettura del file.\n\nImpossibile "
                                            "proseguire.\n\nErrore : ") +
                             f.errorString());
            return false;
        }
        // Latin-1 turns each byte into one character, so the fixed columns count bytes and no byte
        // sequence can be rejected.
        testo = QString::fromLatin1(f.readAll());
    }
    QStringList righe;
    if (richiesta.codice_quantita) {
        // Only lines ended by CR LF; the first one out of the layout ends the text.
        righe = testo.split(QStringLiteral("\r\n"));
        // What follows the last CR LF is dropped, be it empty or an unfinished line: a text
        // without CR LF leaves no line at all. split returns at least one piece, so there is one
        // to remove.
        righe.removeLast();
        for (qsizetype i = 0; i < righe.size(); ++i) {
            const QStringList campi = righe[i].split(QLatin1Char('\t'));
            if (campi.size() != 2 || campi[0].trimmed().size() > 20) {
                righe.erase(righe.begin() + i, righe.end());
                break;
            }
        }
    } else {
        // Cutting at LF and then removing a final CR accepts both kinds of line ending. Only the
        // empty piece after the last line break goes away; blank lines in the middle stay, which
        // keeps the line numbers in the messages right, and are skipped later for lack of a code.
        righe = testo.split(QLatin1Char('\n'));
        for (QString &r : righe)
            if (r.endsWith(QLatin1Char('\r')))
                r.chop(1);
        if (!righe.isEmpty() && righe.back().isEmpty())
            righe.removeLast();
    }

    Operazione_lunga op(richiesta.avanzamento, QStringLiteral(" Importazione codici "), true);
    op.domanda(QStringLiteral("ATTENZIONE ! Si vuole abbandonare ?"));
    Stato_barra statoBarra(richiesta.avanzamento);
    const bool duePannelli = statoBarra.a_pannelli();
    // Each return after this point calls it first, to put the status bar back.
    auto ripristina = [&]() { statoBarra.ripristina(); };

    // Every line is read and checked before anything is written, so a
    // faulty line leaves _LAVDET without half an import.
    std::vector<Riga_terminale> lette;
    lette.reserve(size_t(righe.size()));
    const int n = int(righe.size());
    for (int i = 0; i < n; ++i) {
        const QString stato = QStringLiteral(" Lettura riga ") + QString::number(i + 1) + QStringLiteral(" di ") +
                              QString::number(n) + QStringLiteral(" in corso ... ");
        if (duePannelli) {
            op.mostra(stato, 0);
            op.mostra(QStringLiteral(" ESC per abbandonare"), 1);
        } else {
            op.mostra(stato + QStringLiteral("ESC per abbandonare"));
        }
        if (op.abbandonato()) {
            ripristina();
            if (!richiesta.codice_quantita)
                Mostra_messaggio(kNessun_dato_terminale);
            return false;
        }
        Riga_terminale r;
        if (richiesta.codice_quantita) {
            // The cut made above left only lines with exactly two fields, so both indexes exist.
            const QStringList campi = righe[i].split(QLatin1Char('\t'));
            r.codice = campi[0].trimmed();
            r.qta = Stringa_in_numero(campi[1].trimmed());
        } else {
            r = Dividi_riga_terminale(imp, righe[i]);
        }
        if (!r.errore.isEmpty()) {
            ripristina();
            Mostra_messaggio(QStringLiteral("ATTENZIONE ! \n\nErrore in fase di lettura del file.\n\nImpossibile "
                                            "proseguire.\n\nErrore : ") +
                             QStringLiteral("riga %1: ").arg(i + 1) + r.errore);
            return false;
        }
        lette.push_back(std::move(r));
    }

    // All lines have been accepted by now. The work table is closed before it is created anew and
    // is opened again inside the try block.
    if (lavdet.IsOpen())
        lavdet.Close();
    if (!Crea_tabella_lavdet(lavdet)) {
        ripristina();
        return false;
    }
    int scritte = 0;
    bool abbandonata = false, errore_lettura = false;
    try {
        lavdet.Apri_in(Sessione_corrente().Area_comune_2, QStringLiteral("_LAVDET.DBF"), {}, true, false);
        articoli.Refresh();
        articoli.SetOrder(ordineSeek(imp.seek));
        articoli.GoTop();
        // Creating missing articles is possible only for a terminal with AI_ATTIVA 1 and the
        // search in code order. The state lasts for the whole import, so the user is asked at the
        // first unknown code and not again.
        int creazione = imp.ai_attiva == 1 && imp.seek == 1 && !imp.appunti ? 0 : -1; // 0 ask, 1 yes, -1 no
        // The suppliers' catalogue, when it opens, is the last place a code is looked for.
        Tabella catalogo(QStringLiteral("ARTCATA"));
        bool con_catalogo = false;
        // The file is looked for first, so a company without a catalogue goes on without it. The
        // catalogue is used only when the lines are searched in code order.
        if (imp.seek == 1 && !Cerca_cartella_file(QStringLiteral("ARTCATA.DBF")).isEmpty()) {
            Tabella tabm2(QStringLiteral("TABM2"));
            con_catalogo = Apri_archivi(false, {&catalogo}, {}, tabm2, true);
            tabm2.Close();
        }
        for (const Riga_terminale &r : lette) {
            // Abandoning stops the loop but keeps the rows already written; the flag makes the
            // final result false.
            if (op.abbandonato()) {
                abbandonata = true;
                break;
            }
            // 20 is the width the codes are padded to for the seeks, so a longer text could not
            // match in full. Such lines are passed over without a message.
            if (r.codice.isEmpty() || r.codice.size() > 20)
                continue;
            const QString codice = r.codice.toUpper();
            // The SEEK order first, then the other codes and the additional ones.
            Articolo_cercato cercato{
                .testo = codice, .ordine = ordineSeek(imp.seek), .articoli = &articoli, .artagg = artagg};
            // 0 means not found yet, and each step below runs only while it is 0: the articles,
            // the catalogue, a new article, and last the CODNEW placeholder.
            uint32_t rec = 0;
            if (richiesta.codice_quantita) {
                // This layout wants the whole CODICE and does not try the other codes: text and
                // field are compared at the full 20 characters, blanks included.
                const QString chiave = codice.leftJustified(20, QLatin1Char(' '));
                articoli.SetOrder(1);
                if (articoli.Seek(chiave) && articoli.GetString("CODICE").toUpper() == chiave)
                    rec = articoli.RecNo();
            } else {
                const int n = Trova_articolo(cercato);
                // A negative result counts as not found; cast as it is, it would become a huge
                // record number.
                rec = n > 0 ? uint32_t(n) : 0;
            }
            if (rec == 0 && con_catalogo) {
                const int c = Cerca_articolo_catalogo(
                    articoli, {.artcata = &catalogo, .artagg = artagg, .codice_dato = true, .codice = codice});
                rec = c > 0 ? uint32_t(c) : 0;
            }
            if (rec == 0 && richiesta.codice_quantita) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl codice ") + codice +
                                 QStringLiteral(" è inesistente sia in Articoli che\nin Articoli Catalogo. Codice "
                                                "non importato."));
                // Leaving here means the code and quantity layout neither creates articles nor
                // uses the placeholder.
                continue;
            }
            if (rec == 0 && creazione >= 0) {
                if (creazione == 0)
                    creazione =
                        Chiedi_conferma(
                            QStringLiteral("ATTENZIONE !\n\nCodice : ") + codice + QStringLiteral("\n\n") +
                                QStringLiteral("Il codice è inesistente in tabella ARTICOLI") + QStringLiteral("\n\n") +
                                QStringLiteral("Si vogliono inserire i codici inesistenti assegnando") +
                                QStringLiteral("\n") + QStringLiteral("ad alcuni campi dei valori fittizzi ?"),
                            QStringLiteral(" Import "), 292) == ui::IDYES
                            ? 1
                            : -1;
                if (creazione == 1) {
                    try {
                        // The new article gets the code, the rate and unit from the INI, and a
                        // description that makes it easy to spot: with the default DESC, code A1
                        // becomes "*** - A1 - ARTICOLO INCOMPLETO (FILE)".
                        articoli.AppendBlank();
                        articoli.ReplaceString("CODICE", codice);
                        articoli.ReplaceString("DESC",
                                               QStringLiteral("*** - ") + codice + QStringLiteral(" - ") + imp.desc);
                        articoli.ReplaceString("ALIQUOTA", imp.iva);
                        articoli.ReplaceString("UNITA_MISU", imp.um);
                        articoli.Commit();
                        rec = articoli.RecNo();
                    } catch (const TableError &e) {
                        if (e.is({TableError::Kind::Locked}))
                            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nArchivio Articoli bloccato da altro "
                                                            "Utente.\nImpossibile importare il codice ") +
                                             codice + QStringLiteral(" ed eventuamente") + QStringLiteral("\n") +
                                             QStringLiteral("altri codici."));
                        else
                            Mostra_errore_tabella(e);
                        // One failure turns creation off for the rest of the import, so the
                        // message does not come back at each code. rec is still 0, which lets the
                        // line try the placeholder.
                        creazione = -1;
                    }
                    // Runs after a success and after a failure alike, so that no lock from the
                    // append is held while the other lines are worked.
                    articoli.Unlock(0);
                }
            }
            bool segnaposto = false;
            // CODNEW names an existing article that stands in for unknown codes. When it is not
            // set or not found, the line is left out.
            if (rec == 0 && !imp.codnew.isEmpty()) {
                articoli.SetOrder(1);
                if (articoli.Seek(imp.codnew.leftJustified(20, QLatin1Char(' ')))) {
                    rec = articoli.RecNo();
                    segnaposto = true;
                }
                // The next line expects the search order again, not the code order used for the
                // placeholder.
                articoli.SetOrder(ordineSeek(imp.seek));
            }
            if (rec == 0)
                continue;
            // The searches need not leave the table on the record they return, and the code and
            // description written below are read from it.
            articoli.Go(rec);
            const bool conPrezzo = imp.appunti ? (r.prezzo != 0 || r.importo != 0) : imp.tipopre != 0;
            double prezzo = 0;
            if (conPrezzo) {
                // From the clipboard an amount other than 0 wins over the price; from a terminal
                // only TIPOPRE 2 uses it. Quantity 4 and amount 10 give a price of 2.5, and
                // quantity 0 gives 0 instead of a division by zero.
                const bool daImporto = imp.appunti ? r.importo != 0 : imp.tipopre == 2;
                prezzo = daImporto ? (r.qta != 0 ? r.importo / r.qta : 0) : r.prezzo;
            }
            lavdet.AppendBlank();
            // The mark tells rows with a price, "((", from rows without one, "//"; PREZZO is
            // written only for the former.
            lavdet.ReplaceString("CODICE", conPrezzo ? QStringLiteral("((") : QStringLiteral("//"));
            lavdet.ReplaceString("ARTICOLO", articoli.GetTrimString("CODICE").toUpper());
            // A placeholder row keeps the description from the line, since the article's own would
            // say nothing about the unknown code. The text is cut to 88 characters after the
            // warning is added, so with the leading bars it takes at most 90, and a long
            // description pushes the warning out.
            lavdet.ReplaceString("DESC", segnaposto
                                             ? QStringLiteral("||") +
                                                   (r.descrizione + QStringLiteral(" *** DA ASSOCIARE ***")).left(88)
                                             : articoli.GetTrimString("DESC"));
            lavdet.ReplaceDouble("QTA", r.qta);
            if (conPrezzo)
                lavdet.ReplaceDouble("PREZZO", prezzo);
            lavdet.ReplaceString("TIPO", QStringLiteral("A"));
            // Together with TIPO "A" this is what Copia_righe_negli_appunti looks for in the rows
            // it exports.
            lavdet.ReplaceLong("SELEZIONA", 1);
            lavdet.Commit();
            ++scritte;
        }
    } catch (const TableError &e) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! \n\nErrore in fase di lettura del file.\n\nImpossibile "
                                        "proseguire.\n\nErrore : ") +
                         QString::fromUtf8(e.what()));
        scritte = 0;
        // Keeps the message about missing data from following the error just shown.
        errore_lettura = true;
    }
    // An abandoned import with nothing written says so as well.
    if (!errore_lettura && scritte == 0 && !richiesta.codice_quantita)
        Mostra_messaggio(kNessun_dato_terminale);
    lavdet.Close();
    if (articoli.IsOpen()) {
        articoli.SetOrder(ordine);
        // A record of 0, from a table closed on entry, or one past the present count is not gone
        // to.
        if (record > 0 && record <= articoli.RecCount())
            articoli.Go(record);
    }
    ripristina();
    return scritte > 0 && !abbandonata && !errore_lettura;
}

// Exports the rows of type "A" that are selected, and clears the selection of each one as it is
// copied, so a second call finds none of them. The text reaches the clipboard only after the whole
// table has been read.
void Copia_righe_negli_appunti(Tabella &righe, bool codice_pieno)
{
    if (righe.RecCount() == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE ! Dati da esportare non selezionati."));
        return;
    }
    const uint32_t record = righe.RecNo();
    Clessidra cursore;
    // QTAORD is preferred when the table has both fields; with neither of them each quantity is
    // exported as 0.
    const char *campoQta = righe.FieldNum("QTAORD") ? "QTAORD" : righe.FieldNum("QTA") ? "QTA" : nullptr;
    QString testo;
    int copiate = 0;
    for (righe.GoTop(); !righe.Eof(); righe.Skip()) {
        if (righe.GetInteger("SELEZIONA") != 1 || righe.GetTrimString("TIPO") != QLatin1String("A"))
            continue;
        const double qta = campoQta ? righe.GetDouble(campoQta) : 0;
        righe.ReplaceLong("SELEZIONA", 0);
        righe.Commit();
        QString quantita = Arrotonda_testo(3, qta).trimmed();
        // The full form pads the code to 20 and aligns the quantity in 13 characters, two tab
        // fields as the code and quantity import wants them. The short form gives a trimmed code
        // and a decimal comma, in the first two columns of the clipboard layout.
        testo += codice_pieno ? righe.GetTrimString("ARTICOLO").leftJustified(20, QLatin1Char(' ')) +
                                    QLatin1Char('\t') + quantita.rightJustified(13, QLatin1Char(' '))
                              : righe.GetTrimString("ARTICOLO") + QLatin1Char('\t') + quantita.replace(u'.', u',');
        // The last row needs its CR LF too, because the code and quantity import drops whatever
        // follows the last one.
        testo += QStringLiteral("\r\n");
        ++copiate;
    }
    if (record > 0 && record <= righe.RecCount())
        righe.Go(record);
    else
        righe.GoTop();
    // With nothing selected the clipboard keeps what it had.
    if (!testo.isEmpty())
        Scrivi_appunti(testo);
    Mostra_messaggio(copiate > 0 ? QStringLiteral("Dati Trasferiti.")
                                 : QStringLiteral("Dati da trasferire inesistenti o non selezionati."));
}

// Looks for the value held in codice and replaces it with the CODICE of the article found, or with
// an empty text. The result is a record of cercata, which may be the articles table itself or the
// one with the additional codes, not always a record of articoli. 0 means no match, a search that
// cannot be made, or several matches without the list.
int Trova_articolo_per_campo(Tabella &cercata, Tabella &articoli, QString &codice, bool lista, int ordine,
                             const QString &fornitore)
{
    // The value is copied before codice is cleared, since the same variable carries the question
    // in and the answer out.
    const QString cod = codice.trimmed().toUpper();
    const QString forn = fornitore.trimmed().toUpper();
    codice.clear();
    if (cod.isEmpty() || !cercata.IsOpen() || !articoli.IsOpen())
        return 0;
    // The file name decides which fields exist. In ARTICOLI the order picks the field and an order
    // without one gives 0; in any other table the order passed in is replaced by 2, on CODAGG.
    const bool suArticoli = cercata.TableName().compare(QLatin1String("ARTICOLI.DBF"), Qt::CaseInsensitive) == 0;
    const char *campo = nullptr;
    if (suArticoli) {
        switch (ordine) {
        case 2:
            campo = "DESC";
            break;
        case 3:
            campo = "COD_ART_FO";
            break;
        case 6:
            campo = "CODICEBAR";
            break;
        case 7:
            campo = "CODICESOS";
            break;
        default:
            return 0;
        }
    } else {
        ordine = 2;
        campo = "CODAGG";
    }
    cercata.Refresh();
    articoli.Refresh();
    // This order has to be set first: when both parameters are the same table, the last call
    // counts, and swapping them would run the search in code order.
    articoli.SetOrder(1);
    cercata.SetOrder(ordine);
    int trovato = 0;
    // The outcome of the seek is not tested, because the loop condition compares the field itself
    // and ends at once on a row with another value.
    cercata.Seek(cod.leftJustified(20, QLatin1Char(' ')));
    // The keys are upper-cased: a value stored in another case is the one
    // the seek found, so it is compared upper-cased too.
    for (; !cercata.Eof() && cercata.GetTrimString(campo).trimmed().toUpper() == cod; cercata.Skip()) {
        // Without a supplier each row counts. Otherwise ZFORN is read from the row itself in
        // ARTICOLI, or from the article its CODICE leads to; an additional code whose article is
        // not found does not count.
        bool conta = forn.isEmpty();
        if (!conta) {
            if (suArticoli) {
                conta = cercata.GetTrimString("ZFORN").toUpper() == forn;
            } else if (articoli.Seek(cercata.GetString("CODICE"))) {
                conta = articoli.GetTrimString("ZFORN").toUpper() == forn;
            }
        }
        if (!conta)
            continue;
        // The loop goes on after the first match only to learn whether it is the only one.
        if (trovato == 0) {
            trovato = int(cercata.RecNo());
            continue;
        }
        // A second match: the user chooses among all the rows sharing the
        // value, or without the list the search is ambiguous.
        trovato = lista ? Apri_lista_codici_aggiuntivi(cercata, articoli, cod, QString::fromLatin1(campo), ordine) : 0;
        break;
    }
    if (trovato > 0) {
        // The loop has moved past the match by now, so the table goes back to it before the code
        // is read.
        cercata.Go(uint32_t(trovato));
        codice = cercata.GetTrimString("CODICE").toUpper();
    }
    return trovato;
}

// Removes the given characters from a code, except letters, digits and blanks, which stay even
// when listed: "AB-12/3" with "-/" gives "AB123". An empty code or list leaves uscita equal to
// codice.
void Pulisci_codice_articolo(const QString &codice, const QString &caratteri, Tabella &articoli, QString &uscita)
{
    uscita = codice;
    if (codice.trimmed().isEmpty() || caratteri.trimmed().isEmpty())
        return;
    static const QString tenuti = QStringLiteral("qwertyuiopasdfghjklzxcvbnm1234567890QWERTYUIOPASDFGHJKLZXCVBNM");
    const QString togli = caratteri.left(int(caratteri.trimmed().size()));
    for (QChar c : togli)
        if (!tenuti.contains(c) && c != QLatin1Char(' '))
            uscita.remove(c);
    // With nothing removed, or no open table to ask, there is no reason to look the code up.
    if (uscita == codice || !articoli.IsOpen())
        return;
    const int ordine = articoli.IndexOrd();
    const uint32_t record = articoli.RecNo();
    articoli.Refresh();
    articoli.SetOrder(1);
    // A code that exists in the articles just as it was typed, punctuation included, is returned
    // whole: stripping it would point to another article or to none.
    if (articoli.Seek(codice.leftJustified(20, QLatin1Char(' '))) &&
        articoli.GetTrimString("CODICE").toUpper() == codice.trimmed())
        uscita = codice;
    // The lookup is a side step for the caller, who gets the table back on its own order and
    // record.
    articoli.SetOrder(ordine);
    articoli.Go(record);
}

} // namespace vorn
