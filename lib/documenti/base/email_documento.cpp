/*
 * Sends a document, or a set of files, by mail with a text and an optional HTML letter. The
 * sending routine reads the wording from a settings file, created with defaults when missing, then
 * checks attachments and addresses, asks for confirmation and composes the message. The message is
 * then either shown as a draft or sent through the account's server, in a loop the user can repeat
 * after some errors. Nothing is sent until all the checks have passed, and the status bar gets its
 * texts back on every way out.
 */
#include "lib/documenti/base/email_documento.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/stampa/corpo_html.h"
#include "platform/ini/ini_file.h"
#include "platform/net/smtp_invio.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace vorn {

namespace {

const QString kImpossibile = QStringLiteral("Impossibile inviare Email.");

// The status bar's texts, put back when the routine ends.
class Testi_barra
{
public:
    // Reads the simple text and at most the first two panels, the only ones the routine writes to.
    // Without a progress object every method does nothing.
    explicit Testi_barra(Avanzamento *a) : m_a(a)
    {
        if (!m_a)
            return;
        m_semplice = m_a->testo(-1);
        for (int i = 0; i < std::min(2, m_a->pannelli()); ++i)
            m_pannelli << m_a->testo(i);
    }
    // Runs at each return of the sending routine, so no exit has to restore the bar by itself.
    ~Testi_barra()
    {
        if (!m_a)
            return;
        m_a->mostra(m_semplice);
        for (int i = 0; i < m_pannelli.size(); ++i)
            m_a->mostra(m_pannelli.at(i), i);
    }
    void mostra(const QString &t0, const QString &t1 = {})
    {
        if (!m_a)
            return;
        // A bar without panels has room for one text, so the second one is dropped.
        if (m_a->pannelli() == 0) {
            m_a->mostra(t0);
        } else {
            m_a->mostra(t0, 0);
            m_a->mostra(t1, 1);
        }
    }

private:
    Avanzamento *m_a;
    QString m_semplice;
    QStringList m_pannelli;
};

// The wording of one mail, filled from the settings file. The two switches stay 0 and the courtesy
// phrase stays empty for a data mail, which does not read them.
struct Impostazioni_mail
{
    QString oggetto, cortese;
    int risposta = 0, a_se_stessi = 0;
    QStringList righe; // fifteen
};

// Body lines 1..9 of a settings file (10..15 are empty): as written into a
// new file and as taken for a missing key, for document and for data mail.
struct Righe_predefinite
{
    const char *documento_scritta, *documento_mancante, *dati_scritta, *dati_mancante;
};
constexpr Righe_predefinite kRighe[] = {
    {"", "", "", ""},
    {"Vi inviamo il documento n° _VNUMFAT", "Vi inviamo il documento : _VNUMFAT",
     "Inviamo in allegato i dati delle fatture", "Inviamo in allegato i dati delle fatture"},
    {"", "", "", "_VDITTARAG"},
    {"Cordiali Saluti.", "Cordiali Saluti.", "_VDITTARAG", "_VDITTAIND"},
    {"", "", "_VDITTAIND", "_VDITTALOC"},
    {"_VDITTARAG", "_VDITTARAG", "_VDITTALOC", "_VDITTAPICF"},
    {"_VDITTAIND", "_VDITTAIND", "_VDITTAPICF", ""},
    {"_VDITTALOC", "_VDITTALOC", "", ""},
    {"_VDITTAPICF", "_VDITTAPICF", "", ""},
};

QString rigaPredefinita(int riga, bool dati, bool scritta)
{
    if (riga > int(std::size(kRighe)))
        return {};
    const Righe_predefinite &r = kRighe[riga - 1];
    return QString::fromUtf8(dati ? (scritta ? r.dati_scritta : r.dati_mancante)
                                  : (scritta ? r.documento_scritta : r.documento_mancante));
}

bool leggiImpostazioni(const QString &nome, bool dati, Impostazioni_mail &m)
{
    const QString file = QDir(Sessione_corrente().Cartella_programma).filePath(nome + QStringLiteral(".INI"));
    const QString sez = QStringLiteral("Mail");
    const QString oggetto = dati ? QStringLiteral("invio dati fatture") : QStringLiteral("Invio documento");
    const QString cortese = QStringLiteral("Alla cortese attenzione di");
    // A missing file is first created with the defaults, so the user has something to edit. It is
    // then read back like an existing one.
    if (!QFileInfo::exists(file)) {
        IniFile nuovo;
        nuovo.writeString(sez, QStringLiteral("Oggetto"), oggetto);
        if (!dati) {
            nuovo.writeInteger(sez, QStringLiteral("Risposta"), 1);
            nuovo.writeInteger(sez, QStringLiteral("Invio a se stessi"), 0);
            nuovo.writeString(sez, QStringLiteral("Cortese"), cortese);
        }
        for (int i = 1; i <= 15; ++i)
            nuovo.writeString(sez, QStringLiteral("Riga %1").arg(i), rigaPredefinita(i, dati, true));
        nuovo.saveAs(file.toStdString()); // a folder without write permission keeps the defaults below
    }
    IniFile ini;
    // Only a file that exists and cannot be loaded is an error. When none could be created, the
    // empty settings give the default of each key.
    if (QFileInfo::exists(file) && !ini.load(file.toStdString()))
        return false;
    m.oggetto = ini.readString(sez, QStringLiteral("Oggetto"), oggetto);
    if (!dati) {
        m.risposta = ini.readInteger(sez, QStringLiteral("Risposta"), 1);
        m.a_se_stessi = ini.readInteger(sez, QStringLiteral("Invio a se stessi"), 0);
        m.cortese = ini.readString(sez, QStringLiteral("Cortese"), cortese);
    }
    for (int i = 1; i <= 15; ++i)
        m.righe << ini.readString(sez, QStringLiteral("Riga %1").arg(i), rigaPredefinita(i, dati, false));
    return true;
}

// Replaces the first occurrence only; a second copy of the same placeholder in the text stays as
// it is. A text without the placeholder is left unchanged.
void sostituisciPrima(QString &t, const QString &segnaposto, const QString &valore)
{
    const qsizetype i = t.indexOf(segnaposto);
    if (i >= 0)
        t.replace(i, segnaposto.size(), valore);
}

// The phrase naming the kind of document in the HTML letter. Kind "N" gives "alla Nota di Credito"
// for one document and "alle Note di Credito" for several; an unknown kind gives an empty text.
QString fraseTipo(const QString &tipo, bool singolare)
{
    static const std::vector<std::tuple<const char *, const char *, const char *>> frasi = {
        {"F", "alla Fattura", "alle Fatture"},
        {"A", "alla Fattura", "alle Fatture"},
        {"R", "alla Fattura Differita", "alle Fatture Differite"},
        {"D", "alla Nota di Debito", "alle Nota di Debito"},
        {"H", "alla Fattura di Acconto", "alle Fatture di Acconto"},
        {"K", "alla Autofattura", "alle Autofatture"},
        {"L", "alla Fattura Proforma", "alle Fatture Proforma"},
        {"N", "alla Nota di Credito", "alle Note di Credito"},
        {"B", "al Documento di Trasporto", "ai Documento di Trasporto"},
        {"O", "alla Conferma d'Ordine", "alle Conferme d'Ordine"},
        {"P", "al Preventivo", "ai Preventivi"},
        {"Q", "alla Richiesta di Preventivo", "alla Richiesta dei Preventivi"}};
    // "F" and "A" (any letter found in "FA") share the invoice phrase.
    const QString lettera = !tipo.isEmpty() && QStringLiteral("FA").contains(tipo) ? QStringLiteral("F") : tipo;
    for (const auto &[k, s, p] : frasi)
        if (lettera == QLatin1String(k))
            return QString::fromUtf8(singolare ? s : p);
    return {};
}

} // namespace

// True means the server took the mail or, for a draft, whatever the function showing it returned.
// A false may come without a message when the user declined or abandoned, so callers cannot take
// it for an error already explained.
bool Invia_email_documento(const Email_documento &e)
{
    Sessione &sessione = Sessione_corrente();
    // Channels 2 and 3 use the certified mail account. Channel 3 also goes out bare: a single dot
    // as text, no letter, no receipt request and no copies.
    const bool pec = e.canale == 2 || e.canale == 3;
    const Impostazioni_posta &account = pec ? sessione.Posta_pec : sessione.Posta_smtp;
    Testi_barra barra(e.avanzamento);
    QStringList indirizzi;
    // Blank entries are skipped and at most the first ten addresses are kept.
    for (const QString &i : e.indirizzi)
        if (!i.trimmed().isEmpty() && indirizzi.size() < 10)
            indirizzi << i.trimmed();
    const bool nudo = e.canale == 3;
    const QString fine = QStringLiteral("\n\n") + kImpossibile;
    // An account of the desktop's mail program (Sessione): Tipo_invio 1 shows
    // the prepared mail instead of sending it, and Invia_anche_a gets a
    // blind copy. No mail program is driven: it sends through the account's
    // server.
    const bool programma_posta = !account.Sessione.trimmed().isEmpty();
    // A caller's draft function always leads to a draft; otherwise only a mail program's account
    // with Tipo_invio 1 does. From here on this decides whether the sender is checked and the
    // server used.
    const bool mostra = e.bozza || (programma_posta && account.Tipo_invio == 1);
    // Receipt request, copies and the courtesy line belong to document mails only, not to the bare
    // channel or to data mails.
    const bool extra = !nudo && !e.modo_dati;
    const QString nascosto = programma_posta && extra ? account.Invia_anche_a.trimmed() : QString();

    Impostazioni_mail imp;
    if (!leggiImpostazioni(e.impostazioni.trimmed(), e.modo_dati, imp)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nINVIO EMAIL\n\nErrore nella lettura dei file di impostazione "
                                        "\n\nCartella : ") +
                         sessione.Cartella_programma + QStringLiteral("\nFile : ") +
                         e.impostazioni.trimmed().toUpper() + QStringLiteral(".INI") + fine);
        return false;
    }
    QStringList allegati;
    // Shows the message and returns false, so each check can leave the routine with its result.
    auto inesistente = [&](const QString &f) {
        const QFileInfo fi(f);
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nINVIO EMAIL\n\nIl file allegato al messaggio è inesistente.\n\n"
                           "Cartella : ") +
            fi.path() + QStringLiteral("\nFile : ") + fi.fileName() + fine);
        return false;
    };
    // A single file takes precedence, and the list is then ignored. A folder is refused like a
    // missing file, since isFile accepts files alone.
    if (!e.file.trimmed().isEmpty()) {
        if (!QFileInfo(e.file.trimmed()).isFile())
            return inesistente(e.file.trimmed());
        allegati << e.file.trimmed();
    } else {
        for (const QString &f : e.allegati)
            if (!f.trimmed().isEmpty()) {
                if (!QFileInfo(f.trimmed()).isFile())
                    return inesistente(f.trimmed());
                allegati << f.trimmed();
            }
        // A list with only blank names ends here as well, as they were skipped above.
        if (allegati.isEmpty()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nINVIO EMAIL\n\nNessun file è stato allegato al "
                                            "messaggio.") +
                             fine);
            return false;
        }
    }
    // Every address, and the sender, must be a valid address: nothing typed
    // reaches a mail header unchecked.
    // A draft goes out from the mail program's own account.
    QStringList controllati = indirizzi;
    if (!nascosto.isEmpty())
        controllati << nascosto;
    if (!mostra)
        controllati << account.Email.trimmed();
    for (const QString &i : controllati)
        if (!Controllo_email(i)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nINVIO EMAIL\n\nIndirizzo Email errato : ") + i + fine);
            return false;
        }
    if (indirizzi.isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nINVIO EMAIL\n\nNessun destinatario specificato.") + fine);
        return false;
    }
    static const char *intestazioni[] = {
        "ATTENZIONE !\n\nINVIO EMAIL con in allegato il documento PDF-XML-ZIP,\nai seguenti destinatari : \n\n",
        "ATTENZIONE !\n\nINVIO EMAIL \"PEC\" con in allegato il documento PDF-XML-ZIP,\nai seguenti destinatari : "
        "\n\n",
        "ATTENZIONE !\n\nINVIO EMAIL AL SISTEMA SDI tramite \"PEC\" con in allegato il documento XML,contenente i dati "
        "della Fattura Elettronica : \n\n",
        "ATTENZIONE !\n\nINVIO EMAIL con allegato ai seguenti destinatari : \n\n"};
    // Lists the recipients alone; the blind copy and the copy to oneself are not named. The
    // heading follows the channel, and a channel outside 1 to 4 takes the nearest one.
    if (e.conferma) {
        QString testo = QString::fromUtf8(intestazioni[std::clamp(e.canale, 1, 4) - 1]);
        for (const QString &i : indirizzi)
            testo += QStringLiteral(" -  ") + i + QLatin1Char('\n');
        if (Chiedi_conferma(testo + QStringLiteral("\nCONFERMI ?"), QStringLiteral(" Email "), 292) != 6)
            return false;
    }
    barra.mostra(QStringLiteral(" Verifica collegamento al Server di Posta ..."));
    // Asked only when the mail is really to be sent: a draft does not need the account's server.
    if (programma_posta && !mostra && account.Server.trimmed().isEmpty()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nOUTLOOK non installato nel sistema.") + fine);
        return false;
    }

    // The message.
    net::Messaggio_posta m;
    m.mittente = account.Email.trimmed();
    m.nome_mittente = account.Nome.trimmed();
    m.destinatari = indirizzi;
    // The mail program's account names every address a main recipient and
    // sends no copy to EmailRisposte.
    m.tutti_principali = programma_posta;
    if (!nascosto.isEmpty())
        m.nascosti << nascosto;
    // Added after the confirmation, and only if the settings file asks for it and the address is
    // filled in and valid.
    if (!programma_posta && extra && imp.a_se_stessi == 1 && Controllo_email(account.EmailRisposte.trimmed()) &&
        !account.EmailRisposte.trimmed().isEmpty())
        m.destinatari << account.EmailRisposte.trimmed();
    // The receipt goes back to the sending address.
    if (extra && imp.risposta == 1)
        m.ricevuta = m.mittente;
    m.oggetto = e.oggetto.trimmed().isEmpty() ? imp.oggetto : e.oggetto.trimmed();
    // A subject is one header line, so line breaks must go: "a\r\nb" becomes "a b".
    m.oggetto.remove(QLatin1Char('\r')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    m.allegati = allegati;
    if (nudo) {
        m.testo = QStringLiteral(".");
    } else {
        const QString picf = sessione.Partita_iva_ditta + QLatin1Char(' ') + sessione.Codice_fiscale_ditta;
        QStringList righe;
        // Each line is a copy, so the placeholders are filled without touching the settings read.
        for (QString r : imp.righe) {
            sostituisciPrima(r, QStringLiteral("_VNUMFAT"), e.numero.trimmed());
            sostituisciPrima(r, QStringLiteral("_VDITTARAG"), sessione.Ragione_sociale_ditta);
            sostituisciPrima(r, QStringLiteral("_VDITTAIND"), sessione.Indirizzo_ditta);
            sostituisciPrima(r, QStringLiteral("_VDITTALOC"), sessione.Cap_citta_ditta);
            sostituisciPrima(r, QStringLiteral("_VDITTAPICF"), picf);
            sostituisciPrima(r, QStringLiteral("_VDITTAPAR"), sessione.Partita_iva_ditta);
            sostituisciPrima(r, QStringLiteral("_VDITTACOD"), sessione.Codice_fiscale_ditta);
            righe << r;
        }
        QString cortese;
        // The line needs both the settings' phrase and the caller's name: "Alla cortese attenzione
        // di" and "Ufficio Acquisti" give one line above the body.
        if (extra && !imp.cortese.trimmed().isEmpty() && !e.cortese.trimmed().isEmpty())
            cortese = imp.cortese.trimmed() + QLatin1Char(' ') + e.cortese.trimmed() + QStringLiteral("\r\n");
        m.testo = cortese;
        for (const QString &r : righe)
            m.testo += r + QStringLiteral("\r\n");
        // A body left blank by empty settings gets a dot, like the bare channel.
        if (m.testo.trimmed().isEmpty())
            m.testo = QStringLiteral(".");
        // The HTML letter, its "PER_" copy first.
        QString modello;
        // The first file found wins, so a "PER_" copy hides the standard letter of the same name.
        // With no template name or no template folder the mail stays plain text.
        for (const QString &n : {QStringLiteral("PER_") + e.modello.trimmed(), e.modello.trimmed()}) {
            const QString f = QDir(sessione.Area_modelli).filePath(n + QStringLiteral(".htm"));
            if (!e.modello.trimmed().isEmpty() && !sessione.Area_modelli.isEmpty() && QFileInfo(f).isFile()) {
                modello = f;
                break;
            }
        }
        QString html;
        int n_immagini = 0;
        QStringList immagini;
        // Fills the letter's text and the list of its images, which the letter refers to with
        // "cid:". If it fails, the HTML part stays empty and the plain text prepared above goes
        // alone.
        if (!modello.isEmpty() &&
            Controllo_corpo_html(modello, html, n_immagini, immagini, e.avanzamento, QStringLiteral("cid:"))) {
            if (e.clienti != nullptr && e.record_cliente > 0) {
                Tabella &c = *e.clienti;
                // Moves the caller's customer table to this record and leaves it there.
                c.Go(e.record_cliente);
                // Every value goes into the letter as text, escaped.
                QString com = c.GetTrimString("RAG_SOC").toHtmlEscaped();
                for (const char *campo : {"DE_AGG1", "DE_AGG2"})
                    if (!c.GetTrimString(campo).isEmpty())
                        com += QStringLiteral("<BR>") + c.GetTrimString(campo).toHtmlEscaped();
                sostituisciPrima(html, QStringLiteral("__VCLICOM"), com);
                // DE_AGG1 keeps its field's trailing blanks, as the name is composed.
                QString agg1 = c.GetString("DE_AGG1") + QLatin1Char(' ');
                // Only leading blanks are cut. A blank DE_AGG1 disappears completely, so no run of
                // spaces is left between the name and DE_AGG2.
                qsizetype inizio = 0;
                while (inizio < agg1.size() && agg1.at(inizio).isSpace())
                    ++inizio;
                agg1.remove(0, inizio);
                const QString cliente =
                    c.GetTrimString("RAG_SOC") + QLatin1Char(' ') + agg1 + c.GetTrimString("DE_AGG2");
                sostituisciPrima(html, QStringLiteral("__VCLIENTE"), cliente.toHtmlEscaped());
            }
            sostituisciPrima(html, QStringLiteral("_VNUMFAT"), e.numero.trimmed().toHtmlEscaped());
            // A single file takes the singular phrase and a list the plural. The phrases are fixed
            // texts, so they need no escaping.
            sostituisciPrima(html, QStringLiteral("_VTIPODOC"),
                             fraseTipo(e.tipo.trimmed(), !e.file.trimmed().isEmpty()));
            // The block sits inside an HTML comment in the template. Removing the two markers
            // makes it visible; without a name they stay and the block remains hidden.
            if (!e.cortese.trimmed().isEmpty()) {
                sostituisciPrima(html, QStringLiteral("<!-- iniziocortese"), QString());
                sostituisciPrima(html, QStringLiteral("finecortese -->"), QString());
                sostituisciPrima(html, QStringLiteral("_VCORTESE"), e.cortese.trimmed().toHtmlEscaped());
            }
            // The company name is replaced wherever it occurs, unlike the other values, which are
            // filled in once.
            html.replace(QStringLiteral("__VDITTARAG"), sessione.Ragione_sociale_ditta.toHtmlEscaped());
            sostituisciPrima(html, QStringLiteral("__VDITTAIND"), sessione.Indirizzo_ditta.toHtmlEscaped());
            sostituisciPrima(html, QStringLiteral("__VDITTALOC"), sessione.Cap_citta_ditta.toHtmlEscaped());
            sostituisciPrima(html, QStringLiteral("__VDITTAPIV"), sessione.Partita_iva_ditta.toHtmlEscaped());
            sostituisciPrima(html, QStringLiteral("__VDITTACFI"), sessione.Codice_fiscale_ditta.toHtmlEscaped());
            m.html = html;
            m.immagini = immagini;
        }
    }

    // Shown, not sent: the user sends it, so no "Email inviata.".
    if (e.bozza)
        return e.bozza(m);
    // The draft gets all the addresses in one list, blind copies included, and a single body: the
    // letter if there is one, else the plain text.
    if (mostra)
        return Mostra_bozza_email((m.destinatari + m.nascosti).join(u','), m.oggetto,
                                  m.html.isEmpty() ? m.testo : m.html, m.allegati);
    net::SmtpSettings s = Connessione_posta(account);
    // Cleared here, for every caller: an abandon left from an earlier mail
    // must not stop this one without a word.
    sessione.Invio_email_interrotto = false;
    // Each turn is one full attempt with the same message. It ends on success, on abandon, on an
    // error that trying again would not cure, or when the user gives up.
    for (;;) {
        barra.mostra(QStringLiteral(" Invio Email in corso ..."), QStringLiteral(" ESC per abbandonare"));
        QString errore;
        bool connessione_fallita = false;
        net::SmtpResult r;
        {
            // Esc during the transfer asks whether to stop it.
            Operazione_lunga op(e.avanzamento, QStringLiteral(" Email "), false);
            op.domanda(QStringLiteral("ATTENZIONE !\n\nInvio Email. Si vuole abbandonare ?"));
            // Called during the transfer. Once the flag is set the question is not asked again,
            // and each later call answers yes at once.
            s.abandon = [&sessione, &op] {
                if (!sessione.Invio_email_interrotto && op.abbandonato())
                    sessione.Invio_email_interrotto = true;
                return sessione.Invio_email_interrotto;
            };
            r = net::sendSmtp(s, m, &errore, &connessione_fallita);
            // A failed connection is tried once more after a short pause, without telling the
            // user. Other errors are not, nor is a transfer the user stopped.
            if (r == net::SmtpResult::Error && connessione_fallita && !sessione.Invio_email_interrotto) {
                QThread::msleep(100);
                errore.clear();
                r = net::sendSmtp(s, m, &errore, &connessione_fallita);
            }
            // The function refers to the operation object, which ends with this block, so it must
            // not stay in the settings that the next turn reuses.
            s.abandon = nullptr;
        }
        // Abandoned with Esc, or cut by the program's close: no message.
        if (sessione.Invio_email_interrotto || sessione.Chiusura_programma)
            return false;
        // Without an encrypted connection the mail is given up, with no second attempt in clear.
        if (r == net::SmtpResult::NoTls) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nIl Server di Posta ") + s.host +
                             QStringLiteral(" non offre una connessione protetta (TLS).\n\nLa Email non viene "
                                            "inviata per non trasmettere dati in chiaro.") +
                             fine);
            return false;
        }
        if (r == net::SmtpResult::Ok) {
            // A caller that asked for no confirmation gets no success message either, so it can
            // send several mails without a stop.
            if (e.conferma)
                Mostra_messaggio(QStringLiteral("ATTENZIONE ! Email inviata."));
            return true;
        }
        if (r == net::SmtpResult::NotAuthenticated) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nMessaggio di errore dal server di posta : \n\nUtente non "
                                            "autenticato.") +
                             fine);
            return false;
        }
        // The silent second attempt has failed too, so the routine ends here without offering
        // another.
        if (connessione_fallita) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCollegamento ad Internet non disponibile oppure\ndati per "
                                            "il collegamento non configurati correttamente.") +
                             fine + QStringLiteral("\n\nINFO\n\n") + errore);
            return false;
        }
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore nella preparazione della Email per INDY.") + fine +
                         QStringLiteral("\n\nINFO\n\n") + errore);
        // Only the first button, "Riprova", goes round again; the second button or any other
        // answer ends the routine.
        if (Messaggio_pulsanti(QStringLiteral("ATTENZIONE !\n\nErrore di invio Email.\n\nCosa fare ?"),
                               QStringLiteral(" Email "),
                               {QStringLiteral("Riprova"), QStringLiteral("Abbandona")}) != 1)
            return false;
        QThread::msleep(200);
    }
}

} // namespace vorn
