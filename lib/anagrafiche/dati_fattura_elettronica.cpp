/*
 * Decides whether the company and a customer carry the data an electronic invoice needs, and
 * answers with a text: empty means accepted, anything else is the reason for refusal. The company
 * is checked first, on the first record of its table, and a failure there ends the call before the
 * customer is read. The customer's person type is then worked out from country, VAT number and tax
 * code, and it governs which codes are kept and which later checks apply. Rules tied to the
 * document type come last, because they compare the codes left by those steps.
 */
#include "lib/anagrafiche/dati_fattura_elettronica.h"

#include "lib/archivi/archivi.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/interfaccia/messaggi.h"

namespace vorn {

namespace {

// The company's own recipient code and PEC are checked just for these types, and the customer must
// still have an identifier in piva for them. TD20 and TD22 have no further rule of their own
// below, while the others also get a country rule.
const QString Autofatture = QStringLiteral("|TD16|TD17|TD18|TD19|TD20|TD22|TD91|TD28|");

// Exact membership in a "|A|B|" list (a fragment such as "TD1" is not one).
bool inLista(const QString &voce, const QString &lista)
{
    const QString v = voce.trimmed();
    if (v.isEmpty())
        return false;
    const QStringList voci = lista.split(u'|', Qt::SkipEmptyParts);
    for (const QString &x : voci)
        if (x.trimmed() == v)
            return true;
    return false;
}

// A column the table lacks reads as an empty text, so the checks treat it like a blank field. The
// second trim removes a blank that the cut to larghezza may leave at the end. Pass maiuscolo false
// where the case must survive, as for PEC addresses.
QString campo(const Table &t, const char *nome, int larghezza = 0, bool maiuscolo = true)
{
    if (t.FieldNum(nome) <= 0)
        return {};
    QString s = t.GetTrimString(nome);
    if (larghezza > 0)
        s = s.left(larghezza).trimmed();
    return maiuscolo ? s.toUpper() : s;
}

// True for an empty text too, so callers test the length of 5 first.
bool soloCifre(const QString &s)
{
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return true;
}

// The first character must be 0 to 7, so a code starting with a letter, 8 or 9 is refused before
// Controllo_piva_cf is consulted. The emptiness test has to stay first because at(0) needs a
// character.
bool partitaItaliana(const QString &p)
{
    return !p.isEmpty() && p.at(0) >= u'0' && p.at(0) <= u'7' && Controllo_piva_cf(p, false);
}

// Any answer other than Si counts as a refusal.
bool domanda(const QString &testo)
{
    return Chiedi_conferma(testo, QStringLiteral(" Fattura Elettronica "), 292) == Si;
}

// Added to the warnings about a code that fails its check, including those the user may override.
const QString Scartato = QStringLiteral("\n\nIl file XML (Fattura Elettronica) generato potrebbe essere scartato.");

// The company checks; false ends the call with risultato set.
bool controllaDitta(Tabella &t, const Verifica_fattura_elettronica &v, const QString &chiusura, QString &risultato)
{
    t.Refresh();
    t.GoTop();
    // Set before the checks so that each early return already carries a non-empty result; the
    // self-invoice checks replace it with a precise reason, and the end of the function clears it.
    risultato = QStringLiteral("ERRORE");
    // Shows its message whatever silenzioso says; that flag is read only by the self-invoice
    // checks further down. It returns false so that a check can show and leave in one statement.
    auto stop = [&](const QString &testo) {
        Mostra_messaggio(testo + chiusura);
        return false;
    };
    const QString dd = QStringLiteral("ATTENZIONE !\n\nDATI DITTA\n\n");
    const QString codfitr = campo(t, "DI_CODFITR");
    if (codfitr.isEmpty())
        return stop(QStringLiteral("ATTENZIONE !\n\nDATI TRASMISSIONE\n\nCodice Identificativo Fiscale Trasmittente "
                                   "non specificato\no errato.\n\n"));
    // A blank code stops the call outright, but one that fails the check can be accepted by the
    // user. Answering no leaves risultato at "ERRORE".
    if (!Controllo_piva_cf(codfitr, false) &&
        !domanda(QStringLiteral("ATTENZIONE !\n\nDATI TRASMISSIONE\n\nTrasmittente\nCodice identificativo fiscale : ") +
                 codfitr + QStringLiteral("\n\nIl codice identificativo fiscale è errato.") + Scartato +
                 QStringLiteral("\n\nSi è sicuri di continuare ?")))
        return false;
    const QString partita = campo(t, "DI_PARTITA");
    if (partita.isEmpty())
        return stop(dd + QStringLiteral("Codice Identificativo Fiscale non specificato\no errato.\n\n"));
    if (!partitaItaliana(partita) && !domanda(dd + QStringLiteral("Codice identificativo fiscale : ") + partita +
                                              QStringLiteral("\n\nIl codice identificativo fiscale è errato.") +
                                              Scartato + QStringLiteral("\n\nSi è sicuri di continuare ?")))
        return false;
    // Only "S" marks a natural person, who needs both name and surname; any other value, blank
    // included, requires the company name instead.
    const bool persona = campo(t, "DI_PERSONA") == u"S";
    if (!persona && campo(t, "DI_DENOMIN", 80).isEmpty())
        return stop(dd + QStringLiteral("Denominazione non specificata\n\n"));
    if (persona && (campo(t, "DI_NOME").isEmpty() || campo(t, "DI_COGNOME").isEmpty()))
        return stop(dd + QStringLiteral("Nome/Cognome non specificato\no errato.\n\n"));
    // A blank regime is refused as well, since inLista never matches an empty text.
    const QString regime = campo(t, "DI_REGIME");
    if (!inLista(regime, QStringLiteral("|RF01|RF02|RF04|RF05|RF06|RF07|RF08|RF09|RF10|RF11|RF12|RF13|RF14|RF15|RF16|"
                                        "RF17|RF18|RF19|")))
        return stop(dd + QStringLiteral(
                             "Codice Regime Fiscale non specificato\no errato.\n\nRF01 Ordinario\nRF02 Contribuenti "
                             "minimi\nRF04 Agricoltura e attività connesse e pesca\nRF05 Vendita sali e tabacchi\nRF06 "
                             "Commercio fiammiferi\nRF07 Editoria\nRF08 Gestione servizi telefonia pubblica\nRF09 "
                             "Rivendita documenti di trasporto pubblico e di sosta\nRF10 Intrattenimenti, giochi\nRF11 "
                             "Agenzie viaggi e turismo\nRF12 Agriturismo\nRF13 Vendite a domicilio\nRF14 Rivendita "
                             "beni usati, oggetti d’arte ...\nRF15 Agenzie di vendite all’asta di oggetti d’arte, "
                             "antiquariato\nRF16 IVA per cassa P.A.\nRF17 IVA per cassa\nRF18 Altro\nRF19 Regime "
                             "forfettario\n\n"));
    if (campo(t, "DI_INDSEDE", 60).isEmpty())
        return stop(dd + QStringLiteral("Indirizzo non specificato.\n\n"));
    const QString cap = campo(t, "DI_CAPSEDE");
    // Length and digits are tested apart to give different messages: "0010" stops here, "0010A" at
    // the next test.
    if (cap.size() != 5)
        return stop(dd + QStringLiteral("Cap non specificato o errato.\n\nDeve contenere 5 caratteri numerici.\n\n"));
    if (!soloCifre(cap))
        return stop(dd + QStringLiteral("Cap errato. Deve contenere 5 caratteri numerici.\n\n"));
    if (campo(t, "DI_COMSEDE", 60).isEmpty())
        return stop(dd + QStringLiteral("Comune - Località non specificato.\n\n"));
    if (campo(t, "DI_PROSEDE").size() != 2)
        return stop(dd + QStringLiteral("Provincia non specificata.\n\n"));
    // From here on the checks do not look at persona, so a natural person also needs a listed
    // category, the register office, the REA number and the liquidation state.
    const QString categoria = campo(t, "DI_CATDIT");
    if (!inLista(categoria, QStringLiteral("|SS|SNC|SAS|SPA|SRL|SAPA|SRLS|")))
        return stop(dd + QStringLiteral("Categoria Società errata.\n\n SS = società semplice\n SNC = società in nome "
                                        "collettivo\n SAS = società in accomandita semplice\n SRL = società a "
                                        "responsabilità limitata\n SRLS = società a responsabilità limitata "
                                        "semplificata\n SPA = società per azioni\n SAPA = società in accomandita per "
                                        "azioni\n\n"));
    if (campo(t, "DI_ISCRUFF").isEmpty())
        return stop(dd + QStringLiteral("Sigla Ufficio delle Imprese non specificato.\n\n"));
    if (campo(t, "DI_NUMESAT").isEmpty())
        return stop(dd + QStringLiteral("Numero REA non specificato.\n\n"));
    // Share capital and the sole-shareholder code are required of these four categories; SS, SNC
    // and SAS skip both tests. A table without DI_CAPVERS counts as capital 0 and is refused.
    const bool capitali = inLista(categoria, QStringLiteral("|SPA|SRL|SAPA|SRLS|"));
    if (capitali && !(Arrotonda(2, t.FieldNum("DI_CAPVERS") > 0 ? t.GetDouble("DI_CAPVERS") : 0.0) > 0))
        return stop(dd + QStringLiteral("Capitale Sociale non specificato.\n\n"));
    if (capitali && !inLista(campo(t, "DI_SOCIO"), QStringLiteral("|SU|SM|")))
        return stop(dd + QStringLiteral("Codice Socio Unico errato.\n\n SU = la società è a socio unico\n SM = la "
                                        "società NON è a socio unico\n\n"));
    if (!inLista(campo(t, "DI_LIQUIDA"), QStringLiteral("|LS|LN|")))
        return stop(dd + QStringLiteral("Stato Liquidazione errato.\n\n LS = la società è in stato di liquidazione\n "
                                        "LN = la società NON è in stato di liquidazione\n\n"));
    if (inLista(v.tipo_documento, Autofatture)) {
        QString indice = campo(t, "DI_INDPA");
        // Seven zeros stand for "no code given", which makes the PEC address the one remaining
        // reference in the tests below.
        if (indice.isEmpty())
            indice = QStringLiteral("0000000");
        const QString pec = campo(t, "DI_EMAPEC", 0, false);
        // Silence suppresses only the message; the reason is still put in risultato for the
        // caller.
        auto avviso = [&](const QString &testo) {
            if (!v.silenzioso)
                Mostra_messaggio(testo);
        };
        // The company's code needs seven characters, whereas a customer's may have six: "ABC123"
        // is refused here but passes the length test on the customer side.
        if (indice.size() < 7) {
            avviso(dd + QStringLiteral("Codice Destinatario (Indice PRIVATI) non specificato\no errato.\n\n") +
                   chiusura);
            risultato = QStringLiteral("Codice Destinatario DITTA non specificato o errato.");
            return false;
        }
        // The PEC is examined only when the code is seven zeros; with a real code a malformed
        // address is ignored.
        if (indice == u"0000000" && !pec.isEmpty() && !Controllo_email(pec)) {
            avviso(dd + QStringLiteral("Indirizzo Email PEC DITTA errato.\n\n") + chiusura);
            risultato = QStringLiteral("Email PEC errata.");
            return false;
        }
        if (indice == u"0000000" && pec.isEmpty()) {
            const QString testo = dd + QStringLiteral("Ditta senza la specifica del Codice Destinatario e Indirizzo "
                                                      "Email PEC.\n\nE' obbligatorio specificare almeno un "
                                                      "riferimento.\n\n");
            // Having neither reference refuses the company only when periodo is set. Otherwise the
            // user is warned and the check goes on to succeed.
            if (!v.periodo) {
                avviso(testo + QStringLiteral("Eventuali AutoFatture Elettroniche TD16,TD17,TD18,TD19,TD28\npotrebbero "
                                              "essere Motivo di Scarto da parte del SDI - Sistema di Interscambio."));
            } else {
                avviso(testo + chiusura);
                risultato = QStringLiteral("Ditta senza la specifica del Codice Destinatario e Indirizzo Email PEC.");
                return false;
            }
        }
    }
    // Has to come after the last check: an empty result is what the caller reads as accepted.
    risultato.clear();
    return true;
}

} // namespace

QString Natura_fiscale(const QString &codiso, const QString &partita_iva, const QString &codice_fiscale)
{
    const QString paese = codiso.trimmed().isEmpty() ? QStringLiteral("IT") : codiso.trimmed().toUpper();
    const QString p = partita_iva.trimmed(), c = codice_fiscale.trimmed();
    if (paese != u"IT")
        return QStringLiteral("R");
    const bool piva = !p.isEmpty() && p.at(0) >= u'0' && p.at(0) <= u'7';
    if (piva && (c.isEmpty() || c.at(0).isDigit()))
        return QStringLiteral("G");
    // c cannot be empty here, because a valid first digit with an empty c has already returned G;
    // at(0) relies on that.
    if (piva && c.at(0).isLetter())
        return QStringLiteral("I");
    if (p.isEmpty() && !c.isEmpty() && (c.at(0) == u'8' || c.at(0) == u'9'))
        return QStringLiteral("E");
    // Also reached with both codes blank, or with a VAT number starting with 8 or 9, which the
    // customer check then refuses as inconsistent.
    return QStringLiteral("F");
}

// Reads the record the table is on, so the caller must position it first. Trimming after each step
// keeps a blank line from leaving a double space: "ALFA", blank and "SRL" give "ALFA SRL". The
// result is cut to 80 characters.
QString Denominazione_cliente(const Tabella &clienti)
{
    QString nome = campo(clienti, "RAG_SOC", 0, false);
    for (const char *riga : {"DE_AGG1", "DE_AGG2"})
        nome = (nome + u' ' + campo(clienti, riga, 0, false)).trimmed();
    return nome.left(80);
}

// Either table may be absent: without ditta the company checks are skipped, without clienti the
// answer is the company's alone. The customer table is left on the record checked.
QString Controllo_dati_fattura_elettronica(const Verifica_fattura_elettronica &v)
{
    const QString chiusura = v.chiusura.isEmpty() ? QStringLiteral("Impossibile confermare il documento.") : v.chiusura;
    QString risultato;
    if (v.ditta && !controllaDitta(*v.ditta, v, chiusura, risultato))
        return risultato;
    if (!v.clienti)
        return risultato;
    Tabella &c = *v.clienti;
    c.Refresh();
    risultato = QStringLiteral("ERRORE");
    // An unusable record number returns "ERRORE" with no message, even when silenzioso is off.
    if (v.record_cliente == 0 || v.record_cliente > c.RecCount())
        return risultato;
    c.Go(v.record_cliente);
    const QString denominazione = Denominazione_cliente(c).toUpper();
    QString paese = campo(c, "CODISO");
    if (paese.isEmpty())
        paese = QStringLiteral("IT");
    const bool italiano = paese == u"IT";
    QString piva = campo(c, "COD_PARTIV"), cf = campo(c, "COD_FISCAL");
    // Must be worked out from the codes as stored, before the branches below clear or move them.
    const QString natura = Natura_fiscale(paese, piva, cf);
    const QString intestazione = QStringLiteral("ATTENZIONE !\n\nCLIENTE : ") + denominazione + QStringLiteral("\n\n");
    // Shows the message unless silenzioso is set and hands back motivo, so a check can return it
    // directly.
    auto rifiuta = [&](const QString &righe, const QString &motivo) {
        if (!v.silenzioso)
            Mostra_messaggio(intestazione + righe + QStringLiteral("\n\n") + chiusura);
        return motivo;
    };
    // Catches an Italian customer whose VAT number does not start with 0 to 7, such as
    // "91234567890", which Natura_fiscale classes as F.
    if (italiano && natura == u"F" && !piva.isEmpty()) {
        if (!v.silenzioso)
            Mostra_messaggio(intestazione + QStringLiteral("TIPO PERSONA : FISICA\n\nPARTITA IVA : ") + piva +
                             QStringLiteral("\nCODICE FISCALE : ") + cf +
                             QStringLiteral("\n\nTipo Persona incongruente con la Partita IVA.\n\n") + chiusura);
        return QStringLiteral("Tipo Persona incongruente con la Partita IVA");
    }
    // The codes each person type keeps.
    if (natura == u"F" || natura == u"E") {
        // Already empty by this point: E requires a blank VAT number, and an F that had one was
        // refused just above.
        piva.clear();
    } else if (natura == u"I") {
        // Dropping the tax code means that it is not checked further down for this type; the VAT
        // number alone identifies the customer.
        cf.clear();
    } else if (natura == u"R") {
        // A foreign customer's identifier is taken from COD_FISCAL, and whatever COD_PARTIV held
        // is discarded. G is the only type that can keep both codes.
        piva = cf;
        cf.clear();
    }
    QString indice = campo(c, "INDICEPA");
    // The default follows the country, so the two mismatch tests below can fail only on a code
    // that was actually entered.
    if (indice.isEmpty())
        indice = italiano ? QStringLiteral("0000000") : QStringLiteral("XXXXXXX");
    if (indice.size() < 6)
        return rifiuta(QStringLiteral("Codice Destinatario (Indice PA/PRIVATI) non specificato\no errato."),
                       QStringLiteral("Codice Destinatario non specificato o errato."));
    if (indice == u"0000000" && !italiano)
        return rifiuta(QStringLiteral("Incongruenza tra il Codice Destinatario (Indice PA/PRIVATI) \"0000000\" per "
                                      "Fattura a Privati\ne il codice ISO."),
                       QStringLiteral("Incongruenza tra Codice Destinatario \"0000000\" e codice ISO"));
    if (indice == u"XXXXXXX" && italiano)
        return rifiuta(QStringLiteral("Incongruenza tra il Codice Destinatario (Indice PRIVATI) \"XXXXXXX\" per "
                                      "Fattura a Privati\ne il codice ISO."),
                       QStringLiteral("Incongruenza tra Codice Destinatario \"XXXXXXX\" e codice ISO"));
    // Looks at the codes left after the branches above, so a foreign customer with a blank
    // COD_FISCAL is refused here.
    if (piva.isEmpty() && cf.isEmpty())
        return rifiuta(QStringLiteral("Partita IVA, Codice Fiscale o Identificativo fiscale Estero non specificati."),
                       QStringLiteral("Partita IVA, Codice Fiscale o Identificativo fiscale Estero non specificati."));
    // True only when chiedi is set, silenzioso is not, and the user accepts the data. With both
    // flags set it refuses without asking; without chiedi it shows the message and refuses.
    auto dubbio = [&](const QString &etichetta, const QString &valore, const QString &riga) {
        const QString righe = etichetta + valore + QStringLiteral("\n\n") + riga + Scartato;
        if (v.chiedi) {
            if (!v.silenzioso &&
                domanda(intestazione + righe + QStringLiteral("\n\nConsiderare corretti i dati del Cliente ?")))
                return true;
            return false;
        }
        if (!v.silenzioso)
            Mostra_messaggio(intestazione + righe + QStringLiteral("\n\n") + chiusura);
        return false;
    };
    // Foreign identifiers skip this test and the next one, as the control applies to Italian
    // codes.
    if (italiano && !piva.isEmpty() && !partitaItaliana(piva) &&
        !dubbio(QStringLiteral("Partita IVA : "), piva, QStringLiteral("Il codice identificativo fiscale è errato.")))
        return QStringLiteral("Partita IVA errata.");
    if (italiano && !cf.isEmpty() && !Controllo_piva_cf(cf, false) &&
        !dubbio(QStringLiteral("Codice Fiscale : "), cf,
                QStringLiteral("Il codice fiscale è errato oppure provvisorio.")))
        return QStringLiteral("Codice Fiscale errato.");
    // Types other than F, sole traders (I) included, need the company name; F needs name and
    // surname instead.
    if (natura != u"F" && denominazione.isEmpty())
        return rifiuta(QStringLiteral("Denominazione/Ragione Sociale non specificata"),
                       QStringLiteral("Denominazione/Ragione Sociale non specificata."));
    if (natura == u"F" && (campo(c, "NOME").isEmpty() || campo(c, "COGNOME").isEmpty()))
        return rifiuta(QStringLiteral("Nome/Cognome non specificato\no errato."),
                       QStringLiteral("Nome/Cognome non specificato."));
    if (campo(c, "INDIRIZZO").isEmpty())
        return rifiuta(QStringLiteral("Indirizzo non specificato."), QStringLiteral("Indirizzo non specificato."));
    const QString cap = campo(c, "CAP");
    // Not limited to Italian customers, so a foreign one must hold five digits here as well; only
    // the province test below is.
    if (cap.size() != 5)
        return rifiuta(QStringLiteral("Cap non specificato o errato.\n\nDeve contenere 5 caratteri numerici."),
                       QStringLiteral("CAP non specificato o errato."));
    if (!soloCifre(cap))
        return rifiuta(QStringLiteral("Cap errato. Deve contenere 5 caratteri numerici."),
                       QStringLiteral("CAP errato. Deve contenere 5 caratteri numerici."));
    if (campo(c, "LOCALITA").isEmpty())
        return rifiuta(QStringLiteral("Comune - Località non specificato."),
                       QStringLiteral("Comune - Località non specificato."));
    if (italiano && campo(c, "PROVINCIA").size() != 2)
        return rifiuta(QStringLiteral("Provincia non specificata."), QStringLiteral("Provincia non specificata."));
    // The country is never empty here because blank became IT, so this catches codes of another
    // length: "ITA" is handled as foreign up to this point and then refused.
    if (paese.size() != 2)
        return rifiuta(QStringLiteral("Nazione Sede (CODICE ISO) non specificata."),
                       QStringLiteral("Nazione Sede (Codice ISO) non specificato."));
    const QString pec = campo(c, "EMAILPEC", 0, false);
    if (indice == u"0000000" && !pec.isEmpty() && !Controllo_email(pec))
        return rifiuta(QStringLiteral("Indirizzo Email PEC errato."), QStringLiteral("Email PEC errata."));
    if ((natura == u"I" || natura == u"G") && indice == u"0000000" && pec.isEmpty()) {
        const QString testo =
            intestazione + QStringLiteral("TIPO PERSONA : ") +
            (natura == u"I" ? QStringLiteral("Fisica Titolare di Partita IVA") : QStringLiteral("Giuridica")) +
            QStringLiteral("\n\nCliente senza la specifica del Codice Destinatario e Indirizzo Email PEC.\n\nPer la "
                           "tipologia di Cliente è obbligatorio specificare almeno un riferimento.\n\n");
        if (!v.periodo) {
            if (!v.silenzioso)
                Mostra_messaggio(testo + QStringLiteral("Eventuali Fatture Elettroniche emesse per questo Cliente\n"
                                                        "potrebbero essere Motivo di Scarto da parte del SDI - "
                                                        "Sistema di Interscambio."));
        } else {
            if (!v.silenzioso)
                Mostra_messaggio(testo + chiusura);
            return QStringLiteral("Cliente senza la specifica del Codice Destinatario e Indirizzo Email PEC.");
        }
    }
    const QString tipo = v.tipo_documento.trimmed().toUpper();
    auto incongruenza = [&](const QString &testo) { return rifiuta(testo, testo); };
    // F and E have no VAT number left and so cannot be used with these types, while a foreign
    // customer passes on the identifier taken from COD_FISCAL.
    if (inLista(tipo, Autofatture) && piva.isEmpty())
        return incongruenza(QStringLiteral("Incongruenza tra Tipo Documento ") + tipo +
                            QStringLiteral(" e IDENTIFICATIVO FISCALE."));
    // Read from the first company record, where the company checks left the table. It is empty
    // without ditta, hence the v.ditta test before each comparison.
    const QString partita_ditta = v.ditta ? campo(*v.ditta, "DI_PARTITA") : QString();
    // These two need an Italian customer other than the company itself; the next group needs a
    // foreign one, and TD21 needs an Italian customer whose VAT number equals the company's. Types
    // outside the three groups have no rule here.
    if (inLista(tipo, QStringLiteral("|TD16|TD91|"))) {
        if (!italiano)
            return incongruenza(QStringLiteral("Incongruenza tra Tipo Documento ") + tipo +
                                QStringLiteral(" e CODICE ISO."));
        if (v.ditta && piva == partita_ditta)
            return incongruenza(QStringLiteral("Per il Tipo Documento ") + tipo +
                                QStringLiteral(", DITTA e CLIENTE non devono coincidere."));
    } else if (inLista(tipo, QStringLiteral("|TD17|TD18|TD19|TD28|"))) {
        if (italiano)
            return incongruenza(QStringLiteral("Incongruenza tra Tipo Documento ") + tipo +
                                QStringLiteral(" e CODICE ISO."));
    } else if (tipo == u"TD21") {
        if (!italiano)
            return incongruenza(QStringLiteral("Incongruenza tra Tipo Documento TD21 e CODICE ISO."));
        if (v.ditta && piva != partita_ditta)
            return incongruenza(QStringLiteral("Per il Tipo Documento TD21, DITTA e CLIENTE devono coincidere."));
    }
    return QString();
}

// Checks a customer before any document exists, so no document type is set. A null ditta limits
// the check to the customer, and chiedi lets the user accept a doubtful VAT number or tax code.
QString Controllo_cliente_da_fatturare(Tabella *ditta, Tabella &clienti, uint32_t record, bool chiedi)
{
    Verifica_fattura_elettronica v;
    v.ditta = ditta;
    v.clienti = &clienti;
    v.record_cliente = record;
    v.chiedi = chiedi;
    v.chiusura = QStringLiteral("Non sarà possibile emettere Fatture per il Cliente.");
    return Controllo_dati_fattura_elettronica(v);
}

} // namespace vorn
