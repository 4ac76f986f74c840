/*
 * Builds the FatturaPA XML of one stored document and saves it under a progressive file code.
 * Generatore::esegui first reads and checks document, parties and extra data, then reserves the
 * code, then fills the Scrittura_xml buffer in the order the schema demands. scriviLinee sums the
 * lines into VAT groups through Accumula_riepilogo_iva, and scriviRiepilogo compares those groups
 * with the stored total before it prints them, so the lines must come first. The steps share the
 * members of Generatore and the current records of the tables. A failed check shows a message and
 * gives an empty result; success gives the file code.
 */
#include "einvoice/fattura_xml.h"

#include "einvoice/progressivo.h"
#include "einvoice/scrittura_xml.h"

#include "lib/anagrafiche/dati_fattura_elettronica.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/controlli.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/allegati_documenti.h"
#include "lib/documenti/base/importi.h"
#include "lib/documenti/base/riepilogo_iva.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/ricerche_documenti.h"
#include "lib/registrazioni/base/totali_fattura.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <exception>
#include <vector>

namespace vorn {

namespace {

const QString kImpossibile = QStringLiteral("Impossibile generare il file XML per la Fattura Elettronica.");
const QString kTitolo = QStringLiteral(" Fattura Elettronica ");

// Reads from the record the table stands on and returns the value trimmed and in upper case, the
// form in which the codes are compared below.
QString su(const Tabella &t, const char *campo)
{
    return t.GetTrimString(campo).toUpper();
}

// Not every archive folder has the newer fields, so optional ones such as NORD, PDV or N_BOL are
// looked up here before they are read.
bool haCampo(const Tabella &t, const char *campo)
{
    return t.FieldNum(campo) > 0;
}

// The length must match exactly, so an empty text fails for every width used here.
bool cifre(const QString &s, int n)
{
    if (s.size() != n)
        return false;
    for (QChar c : s)
        if (!c.isDigit())
            return false;
    return true;
}

// Accepts plain capitals only; callers pass upper-case text, because a lower-case or accented
// letter is refused.
bool lettere(const QString &s, int n)
{
    if (s.size() != n)
        return false;
    for (QChar c : s)
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            return false;
    return true;
}

// Used beside the check of an Italian VAT number. A code that starts with 8, 9 or a letter fails
// it and leads to a question to the user, not straight to a refusal.
bool iniziaCifra07(const QString &s)
{
    return !s.isEmpty() && s.at(0) >= QLatin1Char('0') && s.at(0) <= QLatin1Char('7');
}

// "dd.mm.yyyy" of a date, "" for an invalid one.
QString ddmmyyyy(const QDate &d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// For the message about a wrong document total; the XML itself needs the decimal point that
// Numero_xml gives.
QString importoVirgola(double x)
{
    return Numero_xml(x, 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// Upper-case letters and digits only, for the recipient codes.
QString codice(const QString &s)
{
    return Testo_base(s).trimmed().toUpper();
}

// Telephone and fax numbers of 5 to 12 characters, blanks removed.
QString telefono(const QString &s)
{
    QString t = Testo_base(s);
    t.remove(QLatin1Char(' '));
    return t.size() >= 5 && t.size() <= 12 ? t : QString();
}

// Both limits are included. Lower-case letters, blanks and punctuation are refused, so the text
// should have gone through codice first.
bool codiceValido(const QString &s, int minimo, int massimo)
{
    if (s.size() < minimo || s.size() > massimo)
        return false;
    for (QChar c : s)
        if (!((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || c.isDigit()))
            return false;
    return true;
}

struct Riga_riepilogo
{
    // chiave decides which VAT groups are merged into one summary block; aliquota_testo holds the
    // rate, or the nature code where there is no rate.
    QString chiave, aliquota_testo, natura, esenzione;
    double aliquota = 0, imponibile = 0, iva = 0;
    int scissione = 0;
};

// One purchase order or transport document together with the numbers of the invoice lines that
// cite it.
struct Riferimento
{
    int numero = 0;
    QDate data;
    QStringList linee;
};

void aggiungiRiferimento(std::vector<Riferimento> &elenco, int numero, const QDate &data, int linea)
{
    for (Riferimento &r : elenco)
        if (r.numero == numero && r.data == data) {
            r.linee << Numero_con_zeri(linea, 4);
            return;
        }
    if (elenco.size() >= 150)
        return;
    elenco.push_back({numero, data, {Numero_con_zeri(linea, 4)}});
}

// Values of the VAT code of a line or a summary row.
struct Codice_iva
{
    // While this is false the other fields hold their defaults, so a rate of 0 says nothing until
    // trovato has been tested.
    bool trovato = false;
    double aliquota = 0;
    QString natura, esenzione, rif_esenzione;
    int ivano = 0;
};

// The extra data, their checks and the totals record.
struct Dati_aggiuntivi
{
    // Without a record of extra data these defaults stay, which means no stamp, no order and no
    // withholding. tipodoc selects the block for the order data: 1 order, 2 contract, 3 or more
    // agreement.
    int bollo_vir = 0, tipodoc = 0;
    double bollo_imp = 0, ra_alqr = 0, ra_impo = 0;
    QString ord_id, ord_cup, ord_cig, ord_com, ra_tipo, ra_cspa, sc_numero, sc_matrico, nfatfor, idsdi;
    QDate ord_data, sc_data, dfatfor;
    QStringList note;
};

// Serves one document: the XML buffer, the VAT groups, the line counter and the reference lists
// grow and are not reset. The archives are held by reference and must outlive the object.
class Generatore
{
public:
    Generatore(const Archivi_fattura_xml &a) : a(a) {}
    QString esegui();

private:
    // The invoice's record, then the counter's record 1 (the global lock
    // order); FILE_PA read again under them: a file another workstation
    // numbered meanwhile keeps its code (progressivo set, locks released).
    bool prendiNumerazione(QString &progressivo, int64_t &contatore);
    void rilasciaNumerazione(bool presi);

    const Archivi_fattura_xml &a;
    Scrittura_xml x;
    // Number of the step being written, raised before each section. If an exception ends the run
    // it is shown in the message, so support can tell where it happened.
    int livello = 0;
    // Characters that the conversion to the permitted set refused, gathered from the texts and
    // reported together at the end.
    QStringList scartati;

    // Document values.
    bool nuovo = true, autofattura = false, ritenuta = false, bollo = false, scontrino = false;
    // tipo_doc_passato is what the caller asked for, tipo_documento what the file says. They can
    // differ: TD91 is written as TD01, and an empty request is filled from the causal.
    QString data_testo, tipo_doc_passato, tipo_documento, kind, sezionale;
    QDate data;
    int numero = 0, causale = 0, contadoc = 0, pagamento = 0;
    double tgen = 0, tiva = 0, acconto = 0, dovuto = 0, hs1 = 0, hs2 = 0, hsp = 0;
    QString eseiva, dicint, primo_iva;
    bool totali = false;
    Totali_fattura_salvata tot; // VAT slots and instalments

    // Parties.
    QString trasmittente, formato, dest_cliente, pec_cliente, dest_ditta, pec_ditta;
    QString d_piva, d_nome, d_cognome, d_denom, d_regime, d_ind, d_cap, d_com, d_prov, d_rea_uff, d_rea_num, d_socio,
        d_liq, d_cat, d_email, d_tel, d_fax, t_nome, t_piva, t_cf;
    bool d_persona = false, terzo = false;
    double d_capitale = 0;
    QString c_paese, c_idiva, c_cf, c_nome, c_cognome, c_denom, c_ind, c_cap, c_com, c_prov, c_tipo;
    QString punto_consegna;

    Dati_aggiuntivi ag;
    // Filled line by line in scriviLinee and printed by scriviRiepilogo.
    Gruppi_iva_xml gruppi;
    std::vector<Riferimento> ordini, ddt;

    // Shows the message and returns false, so a check can end its method in one statement.
    bool stop(const QString &sezione, const QString &motivo)
    {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\n") + sezione + QStringLiteral("\n\n") + motivo +
                         QStringLiteral("\n\n") + kImpossibile);
        return false;
    }
    // For codes that look wrong but may still be sent. Callers write it after a failed test joined
    // by a logical and, so the question appears only then, and a refusal ends the run.
    bool chiedi(const QString &sezione, const QString &etichetta, const QString &valore, const QString &motivo)
    {
        return Chiedi_conferma(QStringLiteral("ATTENZIONE !\n\n") + sezione + QStringLiteral("\n\n") + etichetta +
                                   valore + QStringLiteral("\n\n") + motivo +
                                   QStringLiteral("\n\nIl file generato potrebbe essere scartato.\n\nSi è sicuri di "
                                                  "continuare ?"),
                               kTitolo, 292) == 6;
    }
    QString latino(const QString &s) { return Testo_latino(s, &scartati); }

    Codice_iva leggiIva(const QString &cod);
    bool controllaTrasmittenteDitta();
    bool controllaCliente();
    bool leggiDocumento();
    bool leggiDatiAggiuntivi();
    bool controllaDittaDestinataria();
    bool scegliNumero(QString &progressivo, int64_t &contatore, QString &file);
    void scriviIntestazione(const QString &progressivo_invio);
    bool scriviDatiGenerali();
    bool raccogliRiferimenti();
    bool scriviLinee();
    bool scriviRiepilogo();
    void scriviPagamento();
    void scriviAllegati();
    bool seekRighe();
    bool righeDelDocumento() const;
    QString prefissoDocumento() const;
    void altroDato(const QString &tipo, const QString &testo, const QString &numero = {}, const QDate &data = {});
    bool controllaIvaRiga(const QString &cod, Codice_iva &c);
    QString modoAcconto();
    // Number of the last DettaglioLinee written, including the reversal lines of gifts.
    // raccogliRiferimenti has to predict the same numbering.
    int nLinea = 0;
    // Tells the document characteristics at the end of scriviLinee that at least one line cites an
    // order.
    bool ordini_da_righe = false;
};

Codice_iva Generatore::leggiIva(const QString &cod)
{
    Codice_iva c;
    Tabella &t = *a.tab_iva;
    // A blank code is treated as not found without searching. The table key is upper case and four
    // characters wide, hence the padding. The call moves the VAT table, so values must not be read
    // from it afterwards as if it had stayed put.
    if (cod.trimmed().isEmpty() || !t.Seek(cod.toUpper().leftJustified(4, QLatin1Char(' '))))
        return c;
    c.trovato = true;
    c.aliquota = t.GetDouble("ALIQUOTA");
    // The newer layout uses detailed natures such as N2.2, the older one just the first two
    // characters, N2.
    c.natura = t.GetTrimString("NATNEW").toUpper().left(nuovo ? 4 : 2).trimmed();
    c.esenzione = t.GetTrimString("ESENZIONE");
    c.rif_esenzione = t.GetTrimString("RIFASSSOF");
    c.ivano = t.GetInteger("IVANO");
    return c;
}

// Reads the company's data into members and tests them in one pass, leaving at the first fault, so
// the user meets one message at a time. Most faults stop the file; doubtful tax codes are put to
// the user, and half-filled intermediary data bring just a notice.
bool Generatore::controllaTrasmittenteDitta()
{
    Tabella &d = *a.ditta;
    trasmittente = codice(d.GetTrimString("DI_CODFITR"));
    if (trasmittente.isEmpty())
        return stop(QStringLiteral("DATI TRASMISSIONE"),
                    QStringLiteral("Codice Identificativo Fiscale Trasmittente non specificato\no errato."));
    if (!Controllo_piva_cf(trasmittente, false) &&
        !chiedi(QStringLiteral("DATI TRASMISSIONE"), QStringLiteral("Trasmittente\nCodice identificativo fiscale : "),
                trasmittente, QStringLiteral("Il codice identificativo fiscale è errato.")))
        return false;
    const QString sez = QStringLiteral("DATI DITTA - CEDENTE/PRESTATORE");
    d_piva = codice(d.GetTrimString("DI_PARTITA"));
    d_persona = su(d, "DI_PERSONA") == QLatin1String("S");
    // Names and addresses are cut to the longest values the schema takes, 60 or 80 characters,
    // because a longer element would make the file invalid.
    d_nome = su(d, "DI_NOME").left(60).trimmed();
    d_cognome = su(d, "DI_COGNOME").left(60).trimmed();
    d_denom = d.GetString("DI_DENOMIN").left(80).trimmed().toUpper();
    d_regime = su(d, "DI_REGIME");
    d_ind = d.GetString("DI_INDSEDE").left(60).trimmed().toUpper();
    d_cap = su(d, "DI_CAPSEDE");
    d_com = d.GetString("DI_COMSEDE").left(60).trimmed().toUpper();
    d_prov = su(d, "DI_PROSEDE");
    d_rea_uff = su(d, "DI_ISCRUFF");
    d_rea_num = Testo_base(su(d, "DI_NUMESAT"));
    d_capitale = d.GetDouble("DI_CAPVERS");
    d_socio = su(d, "DI_SOCIO");
    d_liq = su(d, "DI_LIQUIDA");
    d_cat = su(d, "DI_CATDIT");
    d_email = su(d, "DI_EMAIL");
    d_tel = telefono(d.GetTrimString("DI_TELEF"));
    d_fax = telefono(d.GetTrimString("DI_FAX"));
    t_nome = d.GetString("DI_TER_INT").left(80).trimmed().toUpper();
    t_piva = codice(d.GetTrimString("DI_TER_PI"));
    t_cf = codice(d.GetTrimString("DI_TER_CF"));
    dest_ditta = codice(d.GetTrimString("DI_INDPA"));
    pec_ditta = d.GetTrimString("DI_EMAPEC");

    if (d_piva.isEmpty())
        return stop(sez, QStringLiteral("Codice Identificativo Fiscale non specificato\no errato."));
    if (!(Controllo_piva_cf(d_piva, false) && iniziaCifra07(d_piva)) &&
        !chiedi(sez, QStringLiteral("Codice identificativo fiscale : "), d_piva,
                QStringLiteral("Il codice identificativo fiscale è errato.")))
        return false;
    // The flag for a natural person decides which names are needed, and scriviIntestazione uses
    // the same flag to choose between Denominazione and Nome with Cognome.
    if (!d_persona && d_denom.isEmpty())
        return stop(sez, QStringLiteral("Denominazione non specificata"));
    if (d_persona && (d_nome.isEmpty() || d_cognome.isEmpty()))
        return stop(sez, QStringLiteral("Nome/Cognome non specificato\no errato."));
    static const QStringList regimi = {QStringLiteral("RF01"), QStringLiteral("RF02"), QStringLiteral("RF04"),
                                       QStringLiteral("RF05"), QStringLiteral("RF06"), QStringLiteral("RF07"),
                                       QStringLiteral("RF08"), QStringLiteral("RF09"), QStringLiteral("RF10"),
                                       QStringLiteral("RF11"), QStringLiteral("RF12"), QStringLiteral("RF13"),
                                       QStringLiteral("RF14"), QStringLiteral("RF15"), QStringLiteral("RF16"),
                                       QStringLiteral("RF17"), QStringLiteral("RF18"), QStringLiteral("RF19")};
    if (!regimi.contains(d_regime))
        return stop(sez, QStringLiteral(
                             "Codice Regime Fiscale Cedente non specificato\no errato.\n\nRF01 Ordinario\nRF02 "
                             "Contribuenti minimi\nRF04 Agricoltura e attività connesse e pesca\nRF05 Vendita sali e "
                             "tabacchi\nRF06 Commercio fiammiferi\nRF07 Editoria\nRF08 Gestione servizi telefonia "
                             "pubblica\nRF09 Rivendita documenti di trasporto pubblico e di sosta\nRF10 "
                             "Intrattenimenti, giochi\nRF11 Agenzie viaggi e turismo\nRF12 Agriturismo\nRF13 Vendite "
                             "a domicilio\nRF14 Rivendita beni usati, oggetti d’arte ...\nRF15 Agenzie di vendite "
                             "all’asta di oggetti d’arte, antiquariato\nRF16 IVA per cassa P.A.\nRF17 IVA per "
                             "cassa\nRF18 Altro\nRF19 Regime forfettario"));
    if (d_ind.isEmpty())
        return stop(sez, QStringLiteral("Indirizzo non specificato."));
    if (!cifre(d_cap, 5))
        return stop(sez, QStringLiteral("Cap non specificato o errato.\n\nDeve contenere 5 caratteri numerici."));
    if (d_com.isEmpty())
        return stop(sez, QStringLiteral("Comune - Località non specificato."));
    if (!lettere(d_prov, 2))
        return stop(sez, QStringLiteral("Provincia non specificata."));
    static const QStringList categorie = {QStringLiteral("SS"),  QStringLiteral("SNC"), QStringLiteral("SAS"),
                                          QStringLiteral("SPA"), QStringLiteral("SRL"), QStringLiteral("SAPA"),
                                          QStringLiteral("SRLS")};
    if (!categorie.contains(d_cat))
        return stop(sez, QStringLiteral("Categoria Società errata.\n\n SS = società semplice\n SNC = società in nome "
                                        "collettivo\n SAS = società in accomandita semplice\n SRL = società a "
                                        "responsabilità limitata\n SRLS = società a responsabilità limitata "
                                        "semplificata\n SPA = società per azioni\n SAPA = società in accomandita "
                                        "per azioni"));
    if (!lettere(d_rea_uff, 2))
        return stop(sez, QStringLiteral("Sigla Ufficio delle Imprese non specificato."));
    if (d_rea_num.isEmpty())
        return stop(sez, QStringLiteral("Numero REA non specificato."));
    // Companies with share capital must state the paid-up capital and whether there is a single
    // member.
    if (d_cat == QLatin1String("SPA") || d_cat == QLatin1String("SRL") || d_cat == QLatin1String("SAPA") ||
        d_cat == QLatin1String("SRLS")) {
        if (!(d_capitale > 0))
            return stop(sez, QStringLiteral("Capitale Sociale non specificato."));
        if (d_socio != QLatin1String("SU") && d_socio != QLatin1String("SM"))
            return stop(sez, QStringLiteral("Codice Socio Unico errato.\n\n SU = la società è a socio unico\n SM = "
                                            "la società NON è a socio unico"));
    } else {
        // For the other categories both values are emptied, whatever the record holds, and the
        // header then leaves out the two elements.
        d_socio.clear();
        d_capitale = 0;
    }
    if (d_liq != QLatin1String("LS") && d_liq != QLatin1String("LN"))
        return stop(QStringLiteral("DATI CEDENTE/PRESTATORE"),
                    QStringLiteral("Stato Liquidazione errato.\n\n LS = la società è in stato di liquidazione\n LN = "
                                   "la società NON è in stato di liquidazione"));
    // The intermediary is written only with both name and VAT number. The comparison below is true
    // when exactly one of them is missing; that shows a notice and the run continues.
    terzo = !t_nome.isEmpty() && !t_piva.isEmpty();
    if (t_nome.isEmpty() != t_piva.isEmpty())
        Mostra_messaggio(t_nome.isEmpty() ? QStringLiteral("ATTENZIONE !\n\nDATI TerzoIntermediario o "
                                                           "SoggettoEmittente\n\nDenominazione non specificata in "
                                                           "presenza della Partita IVA.\n\nI dati del Terzo "
                                                           "Intermediario non verranno considerati.")
                                          : QStringLiteral("ATTENZIONE !\n\nDATI TerzoIntermediario o "
                                                           "SoggettoEmittente\n\nPartita IVA non specificata in "
                                                           "presenza della Denominazione.\n\nI dati del Terzo "
                                                           "Intermediario non verranno considerati."));
    return true;
}

// Derives format, recipient code and identifiers of the customer, then tests them against each
// other and against the document type. It needs tipo_doc_passato, autofattura and the company's
// VAT number, so leggiDocumento and controllaTrasmittenteDitta must have run.
bool Generatore::controllaCliente()
{
    Tabella &c = *a.clienti;
    dest_cliente = c.GetTrimString("INDICEPA");
    // Measured on the code as stored, before codice cleans it: six characters mean a public office
    // and FPA12, any other length, an empty one too, FPR12.
    formato = dest_cliente.size() == 6 ? QStringLiteral("FPA12") : QStringLiteral("FPR12");
    dest_cliente = codice(dest_cliente);
    pec_cliente = c.GetTrimString("EMAILPEC");
    c_paese = su(c, "CODISO");
    if (c_paese.isEmpty())
        c_paese = QStringLiteral("IT");
    const bool italia = c_paese == QLatin1String("IT");
    const QString piva = codice(c.GetTrimString("COD_PARTIV"));
    const QString cf = codice(c.GetTrimString("COD_FISCAL"));
    const QString nome = Denominazione_cliente(c).trimmed().toUpper();
    c_nome = su(c, "NOME").left(60).trimmed();
    c_cognome = su(c, "COGNOME").left(60).trimmed();
    c_ind = su(c, "INDIRIZZO").left(60).trimmed();
    c_cap = su(c, "CAP");
    c_com = su(c, "LOCALITA").left(60).trimmed();
    c_prov = su(c, "PROVINCIA");
    c_tipo = Natura_fiscale(c_paese, piva, cf);
    c_idiva.clear();
    c_cf.clear();
    c_denom.clear();
    if (c_tipo == QLatin1String("F")) {
        c_cf = cf;
    } else if (c_tipo == QLatin1String("I")) {
        c_idiva = piva;
        c_denom = nome;
    } else if (c_tipo == QLatin1String("G")) {
        c_idiva = piva;
        if (cf != piva)
            c_cf = cf;
        c_denom = nome;
    } else if (c_tipo == QLatin1String("E")) {
        c_cf = cf;
        c_denom = nome;
    } else {
        // For the remaining types the identifier comes from the tax code field and is written as
        // IdFiscaleIVA with the customer's country.
        c_idiva = cf;
        c_denom = nome;
    }

    // With no code in the record the conventional one is used: seven zeros inside Italy, seven X
    // abroad.
    if (dest_cliente.isEmpty())
        dest_cliente = italia ? QStringLiteral("0000000") : QStringLiteral("XXXXXXX");
    QString sez = QStringLiteral("CLIENTE - DATI TRASMISSIONE");
    if (!codiceValido(dest_cliente, 6, 7))
        return stop(sez, QStringLiteral("Codice Destinatario (Indice PA/PRIVATI) non specificato\no errato."));
    // The two conventional codes must agree with country and type: zeros need an Italian customer
    // whose type is not R, the X code a foreign one of type R. The four tests cover each way of
    // breaking this.
    if (dest_cliente == QLatin1String("0000000") && !italia)
        return stop(sez, QStringLiteral("Incongruenza tra il Codice Destinatario (Indice PA/PRIVATI) \"0000000\" per "
                                        "Fattura a Privati\ne il codice ISO."));
    if (dest_cliente == QLatin1String("0000000") && c_tipo == QLatin1String("R"))
        return stop(sez, QStringLiteral("Incongruenza tra il Codice Destinatario (Indice PA/PRIVATI) \"0000000\" per "
                                        "Fattura a Privati\ne il Tipo Persona."));
    if (dest_cliente == QLatin1String("XXXXXXX") && italia)
        return stop(sez, QStringLiteral("Incongruenza tra il Codice Destinatario (Indice PRIVATI) \"XXXXXXX\" per "
                                        "Fattura a Privati\ne il codice ISO."));
    if (dest_cliente == QLatin1String("XXXXXXX") && c_tipo != QLatin1String("R"))
        return stop(sez, QStringLiteral("Incongruenza tra il Codice Destinatario (Indice PRIVATI) \"XXXXXXX\" per "
                                        "Fattura a Privati\ne il Tipo Persona."));
    // The certified address is tested only with the code of zeros, because that is the one case in
    // which the header writes it.
    if (dest_cliente == QLatin1String("0000000") && !pec_cliente.isEmpty() && !Controllo_email(pec_cliente))
        return stop(sez, QStringLiteral("Indirizzo Email PEC errato."));

    sez = QStringLiteral("CLIENTE - DATI CESSIONARIO/COMMITTENTE");
    if (c_idiva.isEmpty() && c_cf.isEmpty())
        return stop(sez,
                    QStringLiteral("Partita IVA, Codice Fiscale o Identificativo fiscale Estero non specificati."));
    const QString sez_domanda = QStringLiteral("DATI CLIENTE - CESSIONARIO/COMMITTENTE");
    if (italia && !c_idiva.isEmpty() && !(Controllo_piva_cf(c_idiva, false) && iniziaCifra07(c_idiva)) &&
        !chiedi(sez_domanda, QStringLiteral("Partita IVA : "), c_idiva,
                QStringLiteral("Il codice identificativo fiscale è errato.")))
        return false;
    if (italia && !c_cf.isEmpty() && !Controllo_piva_cf(c_cf, false) &&
        !chiedi(sez_domanda, QStringLiteral("Codice Fiscale : "), c_cf,
                QStringLiteral("Il codice fiscale è errato oppure provvisorio.")))
        return false;
    // Type F left c_denom empty above, and the header takes that as the sign to write first name
    // and surname, so both must be present.
    if (c_tipo == QLatin1String("F") && (c_nome.isEmpty() || c_cognome.isEmpty()))
        return stop(sez, QStringLiteral("Nome/Cognome non specificato\no errato."));
    if (c_tipo != QLatin1String("F") && c_denom.isEmpty())
        return stop(sez, QStringLiteral("Denominazione non specificata"));
    if (c_ind.isEmpty())
        return stop(sez, QStringLiteral("Indirizzo non specificato."));
    // There is no test of the country here, so a foreign customer needs five digits as well; 00000
    // passes.
    if (!cifre(c_cap, 5))
        return stop(sez, QStringLiteral("Cap non specificato o errato.\n\nDeve contenere 5 caratteri numerici."));
    if (c_com.isEmpty())
        return stop(sez, QStringLiteral("Comune - Località non specificato."));
    // Asked of Italian customers only, in step with the header, which leaves out Provincia for
    // other countries.
    if (italia && !lettere(c_prov, 2))
        return stop(sez, QStringLiteral("Provincia non specificata."));
    if (!lettere(c_paese, 2))
        return stop(sez, QStringLiteral("Nazione Sede non specificata."));

    // The document type against the parties.
    const QString td = tipo_doc_passato;
    auto tipoPaese = [&]() {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCLIENTE - DATI CESSIONARIO/COMMITTENTE\n\nIncongruenza tra "
                                        "Tipo Documento ") +
                         td + QStringLiteral(" e CODICE ISO.\n\n") + kImpossibile);
        return false;
    };
    // These two types need an Italian counterpart that is not the company itself.
    if (td == QLatin1String("TD16") || td == QLatin1String("TD91")) {
        if (!italia)
            return tipoPaese();
        if (d_piva == piva) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCLIENTE - DATI CESSIONARIO/COMMITTENTE\n\nPer il Tipo "
                                            "Documento ") +
                             td + QStringLiteral(", DITTA e CLIENTE non devono coincidere.\n\n") + kImpossibile);
            return false;
        }
    }
    // The three types for purchases from abroad exclude an Italian counterpart.
    if ((td == QLatin1String("TD17") || td == QLatin1String("TD18") || td == QLatin1String("TD19")) && italia)
        return tipoPaese();
    if (td == QLatin1String("TD28") && c_paese != QLatin1String("SM"))
        return tipoPaese();
    // TD21 is the reverse case: company and customer must have the same VAT number.
    if (td == QLatin1String("TD21")) {
        if (!italia)
            return stop(sez, QStringLiteral("Incongruenza tra Tipo Documento TD21 e CODICE ISO."));
        if (d_piva != piva)
            return stop(sez, QStringLiteral("Per il Tipo Documento TD21, DITTA e CLIENTE devono coincidere."));
    }
    // The supplier of a self-billing document needs a VAT identifier.
    if (autofattura && c_idiva.isEmpty())
        return stop(QStringLiteral("DATI FORNITORE - CEDENTE/PRESTATORE"),
                    QStringLiteral("Partita IVA o Identificativo fiscale Estero del fornitore non specificati."));
    return true;
}

// Has to run before the other checks, since it sets the layout, the document type and the
// self-billing flag they depend on.
bool Generatore::leggiDocumento()
{
    Tabella &f = *a.fatture;
    numero = f.GetInteger("NUMERO");
    data = f.GetDate("DATA");
    data_testo = ddmmyyyy(data);
    causale = f.GetInteger("CODCAUSA");
    kind = su(f, "TIPO_CAUSA");
    tgen = f.GetDouble("TGEN");
    tiva = f.GetDouble("TIVA");
    const bool split = f.GetInteger("IVA17TER") == 1;
    hs1 = f.GetDouble("SCONTO1");
    hs2 = f.GetDouble("SCONTO2");
    hsp = f.GetDouble("SCONTOPAG");
    eseiva = su(f, "ESEIVA");
    dicint = f.GetString("DICINT");
    sezionale = Testo_base(su(f, "SEZIONALE"));
    contadoc = f.GetInteger("CONTADOC");
    pagamento = f.GetInteger("PAGAMENTO");
    // Under split payment the customer does not pay the VAT to the seller: with a total of 122 and
    // VAT of 22 the amount due is 100. The down payment is reduced by the same VAT, so the two
    // stay comparable in scriviPagamento.
    dovuto = split ? Arrotonda(2, tgen - tiva) : tgen;
    acconto = Arrotonda(2, f.GetDouble("ACCONTO") - (split ? tiva : 0));
    nuovo = Nuovo_tracciato_xml(data_testo);
    // A type asked for by the caller counts only in the newer layout; for older dates it is
    // dropped and the causal decides.
    tipo_doc_passato = nuovo ? a.tipo_documento.trimmed().toUpper() : QString();
    static const QStringList autofatture = {QStringLiteral("TD16"), QStringLiteral("TD17"), QStringLiteral("TD18"),
                                            QStringLiteral("TD19"), QStringLiteral("TD20"), QStringLiteral("TD22"),
                                            QStringLiteral("TD91"), QStringLiteral("TD28")};
    // In these types the company issues the document in place of its supplier, so buyer and seller
    // change places in the header.
    autofattura = nuovo && autofatture.contains(tipo_doc_passato);
    // The order of the tests matters: TD91 is translated first, then a requested type wins over
    // the causal. A deferred invoice becomes TD24 in the newer layout and otherwise falls through
    // to TD01.
    if (tipo_doc_passato == QLatin1String("TD91"))
        tipo_documento = QStringLiteral("TD01");
    else if (!tipo_doc_passato.isEmpty())
        tipo_documento = tipo_doc_passato;
    else if (nuovo && kind == QLatin1String("R"))
        tipo_documento = QStringLiteral("TD24");
    else if (kind == QLatin1String("N"))
        tipo_documento = QStringLiteral("TD04");
    else if (kind == QLatin1String("D"))
        tipo_documento = QStringLiteral("TD05");
    else if (kind == QLatin1String("H"))
        tipo_documento = QStringLiteral("TD02");
    else if (kind == QLatin1String("K"))
        tipo_documento = QStringLiteral("TD20");
    else
        tipo_documento = QStringLiteral("TD01");
    return true;
}

bool Generatore::controllaDittaDestinataria()
{
    // Matters for self-billing only, where the file is delivered to the company and not to the
    // customer.
    if (!autofattura)
        return true;
    const QString sez = QStringLiteral("DATI DITTA - DATI TRASMISSIONE");
    if (dest_ditta.isEmpty())
        dest_ditta = QStringLiteral("0000000");
    // Exactly seven characters, unlike the customer's code, which may also have the six of a
    // public office.
    if (!codiceValido(dest_ditta, 7, 7))
        return stop(sez, QStringLiteral("Codice Destinatario non specificato o errato."));
    if (dest_ditta == QLatin1String("XXXXXXX"))
        return stop(sez, QStringLiteral("Incongruenza tra il Codice Destinatario \"XXXXXXX\" per Fattura a "
                                        "Privati\ne il codice ISO."));
    if (dest_ditta == QLatin1String("0000000") && !pec_ditta.isEmpty() && !Controllo_email(pec_ditta))
        return stop(sez, QStringLiteral("Indirizzo Email PEC errato."));
    return true;
}

// Sets the order and finds the first line of the document. The lines are read twice, by
// raccogliRiferimenti and by scriviLinee, and each pass starts with this call.
bool Generatore::seekRighe()
{
    Tabella &m = *a.fatmov;
    m.SetOrder(1);
    return m.Seek(Numero_con_spazi(numero, 6) + data.toString(QStringLiteral("yyyyMMdd")) +
                  Numero_con_spazi(causale, 3));
}

// Seek positions on the first line only; this test ends the loop where the lines of the next
// document begin.
bool Generatore::righeDelDocumento() const
{
    const Tabella &m = *a.fatmov;
    return !m.Eof() && m.GetInteger("NUMERO") == numero && m.GetDate("DATA") == data &&
           m.GetInteger("CODCAUSA") == causale;
}

QString Generatore::prefissoDocumento() const
{
    return Prefisso_allegato(data, sezionale, numero, contadoc);
}

// Writes into the DettaglioLinee that is open at the moment, so it has to be called before that
// element is closed. Empty parts are left out, and the text is cut to 60 characters after the
// conversion. Numbers come as finished text, such as 3.00.
void Generatore::altroDato(const QString &tipo, const QString &testo, const QString &numero_rif, const QDate &data_rif)
{
    x.Apri(QStringLiteral("AltriDatiGestionali"));
    x.Elemento(QStringLiteral("TipoDato"), tipo);
    if (!testo.isEmpty())
        x.Elemento_cdata(QStringLiteral("RiferimentoTesto"), latino(testo).left(60));
    if (!numero_rif.isEmpty())
        x.Elemento(QStringLiteral("RiferimentoNumero"), numero_rif);
    if (data_rif.isValid())
        x.Elemento(QStringLiteral("RiferimentoData"), Data_xml(data_rif));
    x.Chiudi();
}

// c is filled even when the result is false. The code must exist, and its rate and nature must
// agree with each other.
bool Generatore::controllaIvaRiga(const QString &cod, Codice_iva &c)
{
    c = leggiIva(cod);
    if (!c.trovato) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCodice IVA ") + cod +
                         QStringLiteral("\n\nIl Codice IVA è inesistente in tabella.\n\n") + kImpossibile);
        return false;
    }
    if (Natura_iva_incongruente(c.aliquota, c.natura, nuovo)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCodice IVA ") + cod +
                         QStringLiteral("\n\nIl Codice IVA è incongruente (Aliquota e Natura).\n\n") + kImpossibile);
        return false;
    }
    return true;
}

bool Generatore::leggiDatiAggiuntivi()
{
    // Table and record are optional; without them the checks below run on the defaults and pass
    // for an ordinary invoice.
    if (a.fatalt != nullptr && a.record_fatalt > 0) {
        Tabella &t = *a.fatalt;
        t.Go(a.record_fatalt);
        ag.bollo_vir = t.GetInteger("BOLLO_VIR");
        ag.bollo_imp = t.GetDouble("BOLLO_IMP");
        ag.tipodoc = t.GetInteger("TIPODOC_ID");
        ag.ord_id = Testo_base(t.GetTrimString("ORD_ID"));
        ag.ord_data = t.GetDate("ORD_DATA");
        ag.ord_cup = codice(t.GetTrimString("ORD_CUP"));
        ag.ord_cig = codice(t.GetTrimString("ORD_CIG"));
        ag.ord_com = t.GetTrimString("ORD_COM");
        for (const char *campo : {"NOTECAU1", "NOTECAU2", "NOTECAU3"})
            if (!t.GetTrimString(campo).isEmpty())
                ag.note << t.GetTrimString(campo);
        ag.ra_tipo = su(t, "RA_TIPO");
        ag.ra_cspa = su(t, "RA_CSPA");
        ag.ra_alqr = t.GetDouble("RA_ALQR");
        ag.ra_impo = t.GetDouble("RA_IMPO");
        ag.sc_numero = t.GetTrimString("SC_NUMERO");
        ag.sc_data = t.GetDate("SC_DATA");
        ag.sc_matrico = Testo_base(t.GetTrimString("SC_MATRICO"));
        ag.nfatfor = Testo_base(t.GetTrimString("NFATFOR"));
        ag.dfatfor = t.GetDate("DFATFOR");
        ag.idsdi = Testo_base(t.GetTrimString("IDSDI"));
    }
    // Flag and amount must come together: a flag of 1 without an amount and an amount without the
    // flag are both refused.
    if ((ag.bollo_vir == 1) != (ag.bollo_imp > 0))
        return stop(QStringLiteral("DOCUMENTO - DATI BOLLO VIRTUALE"),
                    QStringLiteral("Dati Bollo Virtuale incongruenti."));
    bollo = ag.bollo_vir == 1;
    // A single filled field is enough to count as order data, and then type and identifier become
    // obligatory, since each block that carries these data needs IdDocumento.
    const bool ordine = !ag.ord_id.isEmpty() || !ag.ord_cup.isEmpty() || !ag.ord_cig.isEmpty() ||
                        !ag.ord_com.isEmpty() || ag.ord_data.isValid() || ag.tipodoc > 0;
    const QString sez_ord = QStringLiteral("DATI ORDINE DI ACQUISTO - CONTRATTO - CONVENZIONE");
    if (ordine && ag.tipodoc < 1)
        return stop(sez_ord, QStringLiteral("Tipo non specificato."));
    if (ordine && ag.ord_id.isEmpty())
        return stop(sez_ord, QStringLiteral("N° Ordine non specificato."));
    const bool dati_ra = !ag.ra_tipo.isEmpty() || !ag.ra_cspa.isEmpty() || ag.ra_alqr > 0 || ag.ra_impo > 0;
    const QString sez_ra = QStringLiteral("DATI RITENUTA DI ACCONTO");
    // Withholding follows the same rule: one filled field makes type, reason, rate and amount all
    // required. Only after these tests is ritenuta set, which lets the elements be written.
    if (dati_ra) {
        if (ag.ra_tipo != QLatin1String("RT01") && ag.ra_tipo != QLatin1String("RT02"))
            return stop(sez_ra, QStringLiteral("Tipo non specificato."));
        if (ag.ra_cspa.isEmpty())
            return stop(sez_ra, QStringLiteral("Causale di Pagamento (modello 770) non specificata."));
        // The payment reasons of the withholding return: the format's list
        // is closed, another value gets the file rejected.
        static const QStringList causali = QStringLiteral("A|B|C|D|E|F|G|H|I|J|K|L|L1|M|M1|M2|N|O|O1|P|Q|R|S|T|U|"
                                                          "V|V1|W|X|Y|Z|ZO")
                                               .split(QLatin1Char('|'));
        if (!causali.contains(ag.ra_cspa))
            return stop(sez_ra, QStringLiteral("Causale di Pagamento (modello 770) errata."));
        if (!(ag.ra_alqr > 0))
            return stop(sez_ra, QStringLiteral("% Aliquota Ritenuta non specificata."));
        if (!(ag.ra_impo > 0))
            return stop(sez_ra, QStringLiteral("Importo Ritenuta non specificato."));
        ritenuta = true;
    }
    scontrino = !ag.sc_numero.isEmpty() || ag.sc_data.isValid() || !ag.sc_matrico.isEmpty();
    // A receipt needs all three parts: eight digits for the number, a valid date and a serial of
    // eleven characters.
    if (scontrino && !(cifre(ag.sc_numero, 8) && ag.sc_data.isValid() && ag.sc_matrico.size() == 11))
        return stop(QStringLiteral("DATI SCONTRINO FISCALE"), QStringLiteral("Dati incompleti o errati."));
    const QString sez_for = QStringLiteral("DATI RIFERIMENTO DOCUMENTO FORNITORE");
    // Self-billing needs number and date of the supplier's document. The number must hold at least
    // one digit from 1 to 9, so 000 is refused.
    if (autofattura && tipo_doc_passato != QLatin1String("TD20") && tipo_doc_passato != QLatin1String("TD91")) {
        bool cifra = false;
        for (QChar c : ag.nfatfor)
            cifra = cifra || (c >= QLatin1Char('1') && c <= QLatin1Char('9'));
        if (!cifra || !ag.dfatfor.isValid())
            return stop(sez_for, QStringLiteral("Dati incompleti o errati."));
    }
    if (autofattura && tipo_doc_passato == QLatin1String("TD16") && ag.idsdi.isEmpty())
        return stop(sez_for, QStringLiteral("ID SDI non specificato."));

    // The document's first VAT code and the instalments: the totals record,
    // or derived from the stored document when the causal wrote none.
    a.fatture->Go(a.record_fattura);
    totali =
        Leggi_totali_fattura({a.fatture, a.fatmov, a.fatalt, a.totfat, a.condpag, a.tab_iva, a.tab_agg, a.artvar}, tot);
    // The reader is handed this table, so the document's record is made current again; later
    // methods read fields from it without positioning first.
    a.fatture->Go(a.record_fattura);
    if (!totali)
        return stop(QStringLiteral("Riepilogo Dati IVA"),
                    QStringLiteral("Impossibile ricalcolare i totali dalle righe del documento."));
    // Lends a VAT code to rows that have none of their own: descriptive lines, the eco
    // contribution without a code, and the zero-value lines at the end.
    primo_iva = tot.Primo_codice_iva();

    if (a.clidesti != nullptr && a.record_destinazione > 0) {
        a.clidesti->Go(a.record_destinazione);
        punto_consegna = a.clidesti->GetTrimString("PCONSEGNA");
    }
    return true;
}

// Success has two forms. With progressivo filled, another workstation was quicker and no lock is
// held; with progressivo still empty, both records are locked and the caller must release them.
// After a false result no lock remains.
bool Generatore::prendiNumerazione(QString &progressivo, int64_t &contatore)
{
    const QString fine = QStringLiteral("\n\n") + kImpossibile;
    Tabella &aut = *a.tab_aut;
    Tabella &f = *a.fatture;
    // A company folder not yet adapted to this program's tables.
    if (!haCampo(aut, "N_FATXML")) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFile Tabella Automatismi senza il progressivo dei file "
                                        "XML (N_FATXML).\n\nEseguire l'adattamento degli archivi.") +
                         fine);
        return false;
    }
    // Counts and fields may have been changed by other workstations, so the table is read again
    // before it is trusted.
    aut.Refresh();
    // An empty table gets its record 1, so that the counter can be locked.
    if (aut.RecCount() == 0 && aut.Flock()) {
        aut.Refresh();
        // The count is taken again under the file lock, since another workstation may have added
        // the record in the meantime; without this there could be two.
        if (aut.RecCount() == 0) {
            aut.AppendBlank();
            aut.Commit();
        }
        aut.Unlock(0);
    }
    if (!Blocca_record(f, a.record_fattura)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFile Fatture non disponibile.\n\n") + kImpossibile);
        return false;
    }
    if (!Blocca_record(aut, 1)) {
        // The first lock has to be given back when the second one fails, or the invoice would stay
        // blocked for everyone.
        f.Unlock(a.record_fattura);
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nFile Tabella Automatismi non disponibile.\n\nNon è stato "
                                        "possibile calcolare l'identificativo del file XML.") +
                         fine);
        return false;
    }
    // Only under both locks is the stored code certain, hence the fresh read before FILE_PA is
    // tested.
    f.Refresh();
    f.Go(a.record_fattura);
    const QString file_pa = f.GetTrimString("FILE_PA");
    // FILE_PA holds five characters of file code, a separator and eight digits of counter,
    // fourteen in all. The part from position 6 is the counter, so 00000012 reads as 12.
    if (file_pa.size() == 14) {
        progressivo = file_pa.left(5);
        contatore = file_pa.mid(6, 8).toLongLong();
        rilasciaNumerazione(true);
    }
    return true;
}

// With presi false nothing happens, so the ways out can call it without asking whether a number
// was being reserved.
void Generatore::rilasciaNumerazione(bool presi)
{
    if (!presi)
        return;
    a.tab_aut->Unlock(1);
    a.fatture->Unlock(a.record_fattura);
}

bool Generatore::scegliNumero(QString &progressivo, int64_t &contatore, QString &file)
{
    const QString fine = QStringLiteral("\n\n") + kImpossibile;
    // A document that already has a code keeps its file name, and a new run replaces that file.
    if (!progressivo.isEmpty()) {
        file = a.cartella_xml + QStringLiteral("/IT") + trasmittente + QLatin1Char('_') + progressivo +
               QStringLiteral(".xml");
        return true;
    }
    Tabella &aut = *a.tab_aut;
    // The counter's record is held from here to the write (the caller
    // took it after the invoice's record).
    aut.Go(1);
    // The counter stores the last number used. A negative value still leads to 1.
    contatore = std::max<int64_t>(int64_t(aut.GetDouble("N_FATXML")) + 1, 1);
    while (contatore <= kMassimo_progressivo) {
        Progressivo_alfanumerico(contatore, QString(), progressivo);
        file = a.cartella_xml + QStringLiteral("/IT") + trasmittente + QLatin1Char('_') + progressivo +
               QStringLiteral(".xml");
        // A number whose file is already in the folder is skipped: with 41 stored and the file of
        // 42 present, 43 is taken, and 43 is what goes back into the counter.
        if (contatore > kMassimo_progressivo || !QFileInfo::exists(file))
            break;
        ++contatore;
    }
    // Reached with a contatore past the limit, either at once or after skipping occupied numbers;
    // progressivo and file must not be used then.
    if (contatore > kMassimo_progressivo) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nProgressivo Invio : superato il limite max di invii.") + fine);
        return false;
    }
    return true;
}

// Writes transmission data, seller, buyer and issuer, in that order, because the schema is a fixed
// sequence. The lambdas describe each party once; the branch on autofattura decides which place it
// takes.
void Generatore::scriviIntestazione(const QString &progressivo_invio)
{
    x.Apri(QStringLiteral("FatturaElettronicaHeader"));
    x.Apri(QStringLiteral("DatiTrasmissione"));
    x.Apri(QStringLiteral("IdTrasmittente"));
    x.Elemento(QStringLiteral("IdPaese"), QStringLiteral("IT"));
    x.Elemento(QStringLiteral("IdCodice"), trasmittente);
    x.Chiudi();
    x.Elemento(QStringLiteral("ProgressivoInvio"), progressivo_invio);
    x.Elemento(QStringLiteral("FormatoTrasmissione"), formato);
    const QString dest = autofattura ? dest_ditta : dest_cliente;
    const QString pec = autofattura ? pec_ditta : pec_cliente;
    x.Elemento(QStringLiteral("CodiceDestinatario"), dest);
    // The certified address serves as the delivery route only when the code is seven zeros.
    if (dest == QLatin1String("0000000") && !pec.isEmpty())
        x.Elemento(QStringLiteral("PECDestinatario"), Testo_base(pec));
    x.Chiudi();

    auto anagraficaDitta = [&] {
        x.Apri(QStringLiteral("Anagrafica"));
        if (d_persona) {
            x.Elemento_cdata(QStringLiteral("Nome"), latino(d_nome));
            x.Elemento_cdata(QStringLiteral("Cognome"), latino(d_cognome));
        } else {
            x.Elemento_cdata(QStringLiteral("Denominazione"), latino(d_denom));
        }
        x.Chiudi();
    };
    auto idIvaDitta = [&] {
        x.Apri(QStringLiteral("IdFiscaleIVA"));
        x.Elemento(QStringLiteral("IdPaese"), QStringLiteral("IT"));
        x.Elemento(QStringLiteral("IdCodice"), d_piva);
        x.Chiudi();
    };
    auto sedeDitta = [&] {
        x.Apri(QStringLiteral("Sede"));
        x.Elemento_cdata(QStringLiteral("Indirizzo"), latino(d_ind));
        x.Elemento(QStringLiteral("CAP"), d_cap);
        x.Elemento_cdata(QStringLiteral("Comune"), latino(d_com));
        x.Elemento(QStringLiteral("Provincia"), d_prov);
        x.Elemento(QStringLiteral("Nazione"), QStringLiteral("IT"));
        x.Chiudi();
    };
    // con_regime is true when the customer stands in the seller's place: the tax code is then left
    // out and RegimeFiscale, required of a seller, is added.
    auto cliente = [&](bool con_regime) {
        x.Apri(QStringLiteral("DatiAnagrafici"));
        if (!c_idiva.isEmpty()) {
            x.Apri(QStringLiteral("IdFiscaleIVA"));
            x.Elemento(QStringLiteral("IdPaese"), c_paese);
            x.Elemento(QStringLiteral("IdCodice"), c_idiva);
            x.Chiudi();
        }
        // The tax code is not repeated when it equals the VAT identifier.
        if (!con_regime && !c_cf.isEmpty() && c_cf != c_idiva)
            x.Elemento(QStringLiteral("CodiceFiscale"), c_cf);
        x.Apri(QStringLiteral("Anagrafica"));
        if (!c_denom.isEmpty()) {
            x.Elemento_cdata(QStringLiteral("Denominazione"), latino(c_denom));
        } else {
            x.Elemento_cdata(QStringLiteral("Nome"), latino(c_nome));
            x.Elemento_cdata(QStringLiteral("Cognome"), latino(c_cognome));
        }
        x.Chiudi();
        if (con_regime)
            x.Elemento(QStringLiteral("RegimeFiscale"), d_regime);
        x.Chiudi();
        x.Apri(QStringLiteral("Sede"));
        x.Elemento_cdata(QStringLiteral("Indirizzo"), latino(c_ind));
        x.Elemento(QStringLiteral("CAP"), c_cap);
        x.Elemento_cdata(QStringLiteral("Comune"), latino(c_com));
        if (c_paese == QLatin1String("IT"))
            x.Elemento(QStringLiteral("Provincia"), c_prov);
        x.Elemento(QStringLiteral("Nazione"), c_paese);
        x.Chiudi();
    };

    livello = 4;
    if (!autofattura) {
        x.Apri(QStringLiteral("CedentePrestatore"));
        x.Apri(QStringLiteral("DatiAnagrafici"));
        idIvaDitta();
        anagraficaDitta();
        x.Elemento(QStringLiteral("RegimeFiscale"), d_regime);
        x.Chiudi();
        sedeDitta();
        x.Apri(QStringLiteral("IscrizioneREA"));
        x.Elemento(QStringLiteral("Ufficio"), d_rea_uff);
        x.Elemento(QStringLiteral("NumeroREA"), d_rea_num);
        // The capital is above zero only for the categories that need it, because
        // controllaTrasmittenteDitta cleared it for the rest.
        if (d_capitale > 0)
            x.Elemento(QStringLiteral("CapitaleSociale"), Numero_xml(d_capitale, 2));
        if (!d_socio.isEmpty())
            x.Elemento(QStringLiteral("SocioUnico"), d_socio);
        x.Elemento(QStringLiteral("StatoLiquidazione"), d_liq);
        x.Chiudi();
        // A badly formed e-mail address is left out without a message. Contatti is opened only
        // when at least one of its parts will follow, so it is not written empty.
        const bool email = !d_email.isEmpty() && Controllo_email(d_email);
        if (!d_tel.isEmpty() || !d_fax.isEmpty() || email) {
            x.Apri(QStringLiteral("Contatti"));
            if (!d_tel.isEmpty())
                x.Elemento(QStringLiteral("Telefono"), d_tel);
            if (!d_fax.isEmpty())
                x.Elemento(QStringLiteral("Fax"), d_fax);
            if (email)
                x.Elemento(QStringLiteral("Email"), Testo_base(d_email));
            x.Chiudi();
        }
        x.Chiudi();
        livello = 5;
        x.Apri(QStringLiteral("CessionarioCommittente"));
        cliente(false);
        x.Chiudi();
        livello = 6;
        if (terzo) {
            x.Apri(QStringLiteral("TerzoIntermediarioOSoggettoEmittente"));
            x.Apri(QStringLiteral("DatiAnagrafici"));
            x.Apri(QStringLiteral("IdFiscaleIVA"));
            x.Elemento(QStringLiteral("IdPaese"), QStringLiteral("IT"));
            x.Elemento(QStringLiteral("IdCodice"), t_piva);
            x.Chiudi();
            // The intermediary's tax code is optional: one with a wrong length, or equal to the
            // VAT number, is omitted and the block stays valid.
            if (!t_cf.isEmpty() && t_cf != t_piva && codiceValido(t_cf, 11, 16))
                x.Elemento(QStringLiteral("CodiceFiscale"), t_cf);
            x.Apri(QStringLiteral("Anagrafica"));
            x.Elemento_cdata(QStringLiteral("Denominazione"), latino(t_nome));
            x.Chiudi();
            x.Chiudi();
            x.Chiudi();
            x.Elemento(QStringLiteral("SoggettoEmittente"), QStringLiteral("TZ"));
        }
    } else {
        // Self-billing: the supplier, held in the customer's record, becomes the seller and the
        // company the buyer. The company is also named as issuer, marked CC for the buyer's side.
        x.Apri(QStringLiteral("CedentePrestatore"));
        cliente(true);
        x.Chiudi();
        livello = 5;
        x.Apri(QStringLiteral("CessionarioCommittente"));
        x.Apri(QStringLiteral("DatiAnagrafici"));
        idIvaDitta();
        anagraficaDitta();
        x.Chiudi();
        sedeDitta();
        x.Chiudi();
        livello = 6;
        x.Apri(QStringLiteral("TerzoIntermediarioOSoggettoEmittente"));
        x.Apri(QStringLiteral("DatiAnagrafici"));
        idIvaDitta();
        anagraficaDitta();
        x.Chiudi();
        x.Chiudi();
        x.Elemento(QStringLiteral("SoggettoEmittente"), QStringLiteral("CC"));
    }
    x.Chiudi();
}

// The general data come before the lines in the file but must quote their numbers, so this pass
// works the numbers out in advance. It must skip and count rows just as scriviLinee does.
bool Generatore::raccogliRiferimenti()
{
    int corrente = 0;
    for (bool ok = seekRighe(); ok && righeDelDocumento() && corrente < 9999; a.fatmov->Skip()) {
        Tabella &m = *a.fatmov;
        if (m.GetTrimString("ARTICOLO").isEmpty())
            continue;
        const int linea = corrente + 1;
        const QString um = su(m, "UM");
        const bool omaggio =
            su(m, "TIPO") == QLatin1String("A") && (um == QLatin1String("OM") || um == QLatin1String("IM"));
        corrente += omaggio ? 2 : 1;
        if (m.GetInteger("ORDINE") > 0 && m.GetDate("DATAORD").isValid())
            aggiungiRiferimento(ordini, m.GetInteger("ORDINE"), m.GetDate("DATAORD"), linea);
        // Transport documents are cited for deferred invoices only, and only where the archive has
        // the fields for them.
        if (kind == QLatin1String("R") && haCampo(m, "N_BOL") && m.GetInteger("N_BOL") > 0 &&
            m.GetDate("D_BOL").isValid())
            aggiungiRiferimento(ddt, m.GetInteger("N_BOL"), m.GetDate("D_BOL"), linea);
    }
    ordini_da_righe = !ordini.empty();
    return true;
}

bool Generatore::scriviDatiGenerali()
{
    livello = 6;
    Tabella &f = *a.fatture;
    x.Apri(QStringLiteral("DatiGenerali"));
    x.Apri(QStringLiteral("DatiGeneraliDocumento"));
    x.Elemento(QStringLiteral("TipoDocumento"), tipo_documento);
    x.Elemento(QStringLiteral("Divisa"), QStringLiteral("EUR"));
    // TD28 carries date and number of the supplier's document in place of the company's own, so
    // the supplier references further down are not repeated for it.
    const bool td28 = tipo_doc_passato == QLatin1String("TD28");
    x.Elemento(QStringLiteral("Data"), Data_xml(td28 ? ag.dfatfor : data));
    QString num = QString::number(numero);
    // The number is followed by the section when there is one: 45 in section B becomes 45/B.
    if (!sezionale.isEmpty())
        num += QLatin1Char('/') + sezionale;
    x.Elemento(QStringLiteral("Numero"), td28 ? ag.nfatfor : num);
    if (ritenuta) {
        x.Apri(QStringLiteral("DatiRitenuta"));
        x.Elemento(QStringLiteral("TipoRitenuta"), ag.ra_tipo);
        x.Elemento(QStringLiteral("ImportoRitenuta"), Numero_xml(ag.ra_impo, 2));
        x.Elemento(QStringLiteral("AliquotaRitenuta"), Numero_xml(ag.ra_alqr, 2));
        x.Elemento(QStringLiteral("CausalePagamento"), ag.ra_cspa);
        x.Chiudi();
    }
    if (bollo) {
        x.Apri(QStringLiteral("DatiBollo"));
        x.Elemento(QStringLiteral("BolloVirtuale"), QStringLiteral("SI"));
        x.Elemento(QStringLiteral("ImportoBollo"), Numero_xml(ag.bollo_imp, 2));
        x.Chiudi();
    }
    // A down payment whose mode is XXXX is not a payment but a reduction, shown here as a discount
    // on the document. scriviPagamento meets the same mode and writes no payment block for it.
    if (acconto > 0 && pagamento > 0 && nuovo && tipo_doc_passato == QLatin1String("TD01") &&
        modoAcconto() == QLatin1String("XXXX")) {
        x.Apri(QStringLiteral("ScontoMaggiorazione"));
        x.Elemento(QStringLiteral("Tipo"), QStringLiteral("SC"));
        x.Elemento(QStringLiteral("Importo"), Numero_xml(acconto, 2));
        x.Chiudi();
    }
    x.Elemento(QStringLiteral("ImportoTotaleDocumento"), Numero_xml(tgen, 2));
    auto causale = [&](const QString &t) {
        // Texts longer than the element are carried on in further ones.
        QString resto = latino(t).trimmed();
        // A text of 450 characters gives three elements of 200, 200 and 50; an empty one gives
        // none.
        while (!resto.isEmpty()) {
            x.Elemento_cdata(QStringLiteral("Causale"), resto.left(200));
            resto = resto.mid(200);
        }
    };
    for (const QString &n : ag.note)
        causale(n);
    if (autofattura && !td28 && !ag.nfatfor.isEmpty())
        causale(QStringLiteral("Documento Fornitore n. ") + ag.nfatfor +
                (ag.dfatfor.isValid() ? QStringLiteral(" del ") + ddmmyyyy(ag.dfatfor) : QString()));
    QString destinazione = f.GetTrimString("DESTINATAR");
    // IDEM stands for the same place and is not worth printing; an address entered beside it is
    // still added.
    if (destinazione.compare(QLatin1String("IDEM"), Qt::CaseInsensitive) == 0)
        destinazione.clear();
    for (const char *campo : {"CONS_INDIR", "CONS_LOCAL"})
        if (!f.GetTrimString(campo).isEmpty())
            destinazione += QStringLiteral(" - ") + f.GetTrimString(campo);
    const bool ha_nord = haCampo(f, "NORD") && haCampo(f, "DORD");
    const bool ordine_testata = ha_nord && !f.GetTrimString("NORD").isEmpty() && f.GetDate("DORD").isValid();
    // The place of delivery is left out when the header cites an order, and for self-billing.
    if (!destinazione.isEmpty() && !ordine_testata && !autofattura) {
        if (!punto_consegna.isEmpty()) {
            causale(QStringLiteral("MAGAZZINO :"));
            causale(QStringLiteral("PCONSEGNA ") + punto_consegna + QStringLiteral("  ") + destinazione);
        } else {
            causale((ha_nord ? QStringLiteral("PCONSEGNA : ") : QStringLiteral("DESTINAZIONE : ")) + destinazione);
        }
    }
    x.Chiudi();

    // The related-document blocks share one shape. Line numbers come first, then identifier and
    // date, then the public contract codes, which is the schema's order. An empty list of lines
    // means the reference holds for the whole document.
    auto blocco = [&](const QString &nome, const QStringList &linee, const QString &id, const QDate &d, bool dati_pa) {
        x.Apri(nome);
        for (const QString &l : linee)
            x.Elemento(QStringLiteral("RiferimentoNumeroLinea"), l);
        x.Elemento(QStringLiteral("IdDocumento"), id.left(20));
        if (d.isValid())
            x.Elemento(QStringLiteral("Data"), Data_xml(d));
        if (dati_pa) {
            if (!ag.ord_com.isEmpty())
                x.Elemento_cdata(QStringLiteral("CodiceCommessaConvenzione"), latino(ag.ord_com).left(100));
            if (!ag.ord_cup.isEmpty())
                x.Elemento(QStringLiteral("CodiceCUP"), ag.ord_cup);
            if (!ag.ord_cig.isEmpty())
                x.Elemento(QStringLiteral("CodiceCIG"), ag.ord_cig);
        }
        x.Chiudi();
    };
    livello = 7;
    // The blocks have to follow the schema's order of orders, contracts, agreements, linked
    // invoices and transport documents. That is why the value 1 is handled here and the others
    // after the orders found on the lines.
    if (ag.tipodoc == 1)
        blocco(QStringLiteral("DatiOrdineAcquisto"), {}, ag.ord_id, ag.ord_data, true);
    livello = 9;
    for (const Riferimento &r : ordini)
        blocco(QStringLiteral("DatiOrdineAcquisto"), r.linee, QString::number(r.numero), r.data, false);
    if (ordine_testata)
        blocco(QStringLiteral("DatiOrdineAcquisto"), {}, Testo_base(f.GetTrimString("NORD")), f.GetDate("DORD"), false);
    if (ag.tipodoc == 2)
        blocco(QStringLiteral("DatiContratto"), {}, ag.ord_id, ag.ord_data, true);
    else if (ag.tipodoc >= 3)
        blocco(QStringLiteral("DatiConvenzione"), {}, ag.ord_id, ag.ord_data, true);
    // Self-billing links the supplier's invoice, by the identifier the exchange system gave it and
    // by its own number; either may be missing.
    if (autofattura && !td28) {
        if (!ag.idsdi.isEmpty())
            blocco(QStringLiteral("DatiFattureCollegate"), {}, ag.idsdi, {}, false);
        if (!ag.nfatfor.isEmpty())
            blocco(QStringLiteral("DatiFattureCollegate"), {}, ag.nfatfor, ag.dfatfor, false);
    }
    livello = 10;
    // Here the line numbers come after number and date, the opposite of the blocks above, so
    // blocco cannot be used.
    for (const Riferimento &r : ddt) {
        x.Apri(QStringLiteral("DatiDDT"));
        x.Elemento(QStringLiteral("NumeroDDT"), QString::number(r.numero));
        x.Elemento(QStringLiteral("DataDDT"), Data_xml(r.data));
        for (const QString &l : r.linee)
            x.Elemento(QStringLiteral("RiferimentoNumeroLinea"), l);
        x.Chiudi();
    }
    x.Chiudi();
    return true;
}

// Finds how a down payment was made. The payment type counts only if its TIPO is a plus sign and
// GESTOK contains F; in any other case, and for a mode not in the list, the result is MP01. XXXX
// is an internal mark and is not written to the file.
QString Generatore::modoAcconto()
{
    QString modo;
    Tabella *t = a.tab_tpa;
    const QString cod = a.fatture->GetTrimString("TIPOPAGCAS").toUpper();
    if (t != nullptr && !cod.isEmpty() && t->Seek(cod.leftJustified(2, QLatin1Char(' '))) &&
        t->GetTrimString("TIPO") == QLatin1String("+") && t->GetString("GESTOK").toUpper().contains(QLatin1Char('F')))
        modo = su(*t, "TIPOSDI");
    static const QStringList ammessi =
        QStringLiteral("MP01|MP02|MP05|MP08|MP09|MP12|MP18|XXXX").split(QLatin1Char('|'));
    return ammessi.contains(modo) ? modo : QStringLiteral("MP01");
}

bool Generatore::scriviLinee()
{
    // Special row codes that stand for charges; such lines get the transaction type AC.
    static const QStringList spese = {QStringLiteral(".1"), QStringLiteral(".4"), QStringLiteral(".5"),
                                      QStringLiteral(".6"), QStringLiteral(".7"), QStringLiteral(".8"),
                                      QStringLiteral(".9")};
    static const std::vector<std::pair<const char *, const char *>> codici_spesa = {
        {"SP01", "Spese incasso"},
        {"SP02", "Spese bolli"},
        {"SP03", "Trasporto"},
        {"SP04", "Spese imballo"},
        {"SP05", "Oneri doganali / accessori"},
        {"SP06", "Noli / Assicurazioni"},
        {"SP07", "Spese documentate"},
        {"SP08", "Bollo virtuale"},
        {"SP09", "Contributo CONAI"},
        {"SP10", "Contributo RAEE"},
        {"SP11", "Contributo POLIECO"},
        {"SP12", "Contributo COOU"},
        {"SP13", "Contributo SIAE"},
        {"SP14", "Accise"},
        {"SP15", "Contrassegni"},
        {"SP99", "Altre spese accessorie"}};
    // The additional Asw entries can be switched off by the caller, and self-billing does not
    // carry them.
    const bool asw = a.senza_software_house != 1 && !autofattura;
    const bool pdv = haCampo(*a.fatture, "PDV") && !a.fatture->GetTrimString("PDV").isEmpty();
    const bool ha_artcodcli = haCampo(*a.fatmov, "ARTCODCLI");
    // Remembers that a stored line already carried the eco contribution, so that it is not added a
    // second time after the loop.
    bool eco_scritto = false;

    // One line of the body; the synthetic eco-contribution line passes its values.
    struct Riga
    {
        QString tipo, art, desc, telaio, um, iva, ritenuta, artcodcli;
        bool garanzia = false;
        double qta = 0, prezzo = 0, s1 = 0, s2 = 0, sl = 0, importo = 0, impxfat = 0;
        int mmcc = 0, ssss = 0;
    };
    // Takes the row by value because it fills in and corrects fields. It writes one line, or two
    // for a gift, and adds the amounts to the VAT groups; false means that a message was shown and
    // the run must end.
    auto scrivi = [&](Riga r) -> bool {
        if (r.um.isEmpty() && r.qta != 0)
            r.um = QStringLiteral("N.");
        // A row with only an amount gets that amount as its price, so a charge of 12 shows a unit
        // price of 12.00 and a total of 12.00.
        if (r.prezzo == 0 && r.qta == 0)
            r.prezzo = r.importo;
        // A purely descriptive row: old prices or discounts left in the record must not reach the
        // file.
        if (r.qta == 0 && r.importo == 0)
            r.prezzo = r.s1 = r.s2 = r.sl = r.impxfat = 0;
        double totale = r.importo;
        const QString spec = Codice_riga_speciale(r.art);
        // A gift: it is written at full value and cancelled by a second line, so that only its VAT
        // stays in the document.
        const bool omaggio =
            r.tipo == QLatin1String("A") && (r.um == QLatin1String("OM") || r.um == QLatin1String("IM"));
        // Goods given as a discount or under warranty keep their price but get a discount of 100
        // per cent and a total of zero.
        const bool merce_sconto = (r.tipo == QLatin1String("A") || spec == QLatin1String(".2")) &&
                                  (r.um == QLatin1String("SM") || r.garanzia);
        int tipocodice = 0, codxml = 0;
        QString tipospe;
        if (r.tipo == QLatin1String("V") && spec.isEmpty() && a.artvar != nullptr &&
            a.artvar->Seek(r.art.toUpper().leftJustified(20, QLatin1Char(' ')))) {
            tipocodice = a.artvar->GetInteger("TIPOCODICE");
            codxml = a.artvar->GetInteger("CODXML");
            tipospe = su(*a.artvar, "TIPOSPE");
        }
        // The number is kept aside because the reversal of a gift raises nLinea again and still
        // has to point back to this line.
        const int linea = ++nLinea;
        x.Apri(QStringLiteral("DettaglioLinee"));
        x.Elemento(QStringLiteral("NumeroLinea"), QString::number(linea));
        QString tcp;
        // The transaction type depends on the kind of row: charges are AC, gifts and discount
        // goods AB, and for variable articles CODXML from 1 to 4 picks from the list, so 2 gives
        // PR. Ordinary goods get no element.
        if (spese.contains(spec))
            tcp = QStringLiteral("AC");
        else if (spec == QLatin1String(".2"))
            tcp = merce_sconto ? QStringLiteral("AB") : QString();
        else if (spec.isEmpty() && r.tipo == QLatin1String("A") &&
                 (r.um == QLatin1String("SM") || omaggio || r.garanzia))
            tcp = QStringLiteral("AB");
        else if (spec.isEmpty() && r.tipo == QLatin1String("V") && codxml >= 1 && codxml <= 4)
            tcp = QStringList{QStringLiteral("SC"), QStringLiteral("PR"), QStringLiteral("AB"),
                              QStringLiteral("AC")}[codxml - 1];
        if (!tcp.isEmpty())
            x.Elemento(QStringLiteral("TipoCessionePrestazione"), tcp);
        // An empty value writes nothing, so callers can pass optional codes without testing them.
        auto codiceArticolo = [&](const QString &tipo, const QString &valore) {
            const QString v = Testo_base(valore).trimmed().left(35);
            if (v.isEmpty())
                return;
            x.Apri(QStringLiteral("CodiceArticolo"));
            x.Elemento(QStringLiteral("CodiceTipo"), tipo);
            x.Elemento(QStringLiteral("CodiceValore"), v);
            x.Chiudi();
        };
        QString unita_articolo;
        if (spec.isEmpty() && r.tipo == QLatin1String("A")) {
            codiceArticolo(QStringLiteral("AswArtFor"), r.art);
            const bool trovato =
                a.articoli != nullptr && a.articoli->Seek(r.art.toUpper().leftJustified(20, QLatin1Char(' ')));
            if (trovato) {
                unita_articolo = su(*a.articoli, "UNITA_MISU");
                // With modo_ean 1 the article code itself is sent as the EAN; with 2 it is the bar
                // code of the article's record.
                if (a.modo_ean == 1)
                    codiceArticolo(QStringLiteral("EAN"), r.art);
                else if (a.modo_ean == 2)
                    codiceArticolo(QStringLiteral("EAN"), a.articoli->GetTrimString("CODICEBAR"));
            }
            codiceArticolo(QStringLiteral("BP"), r.artcodcli);
        } else if (spec.isEmpty() && r.tipo == QLatin1String("M")) {
            codiceArticolo(QStringLiteral("AswArtFor"), r.art);
            codiceArticolo(QStringLiteral("Telaio"), r.telaio);
        }
        const QString desc = latino(r.desc).trimmed();
        // The description is obligatory, so a row without one gets a full stop.
        x.Elemento_cdata(QStringLiteral("Descrizione"), desc.isEmpty() ? QStringLiteral(".") : desc.left(1000));
        // A returned article: the quantity stays positive, the price turns negative.
        const double segno = r.qta < 0 ? -1 : 1;
        if (r.qta != 0) {
            x.Elemento(QStringLiteral("Quantita"), Numero_xml(std::abs(r.qta), 3));
            // On gifts and discount goods the unit field holds the mark OM, IM or SM, not a unit,
            // so the article's own unit is used when it is known.
            QString um =
                omaggio || r.um == QLatin1String("SM") ? (unita_articolo.isEmpty() ? r.um : unita_articolo) : r.um;
            um = Testo_base(um).trimmed().toUpper();
            x.Elemento(QStringLiteral("UnitaMisura"), um.isEmpty() ? QStringLiteral("N.") : um);
        }
        x.Elemento(QStringLiteral("PrezzoUnitario"), Numero_xml(segno * r.prezzo, 4));
        auto sconto = [&](double p) {
            x.Apri(QStringLiteral("ScontoMaggiorazione"));
            x.Elemento(QStringLiteral("Tipo"), QStringLiteral("SC"));
            x.Elemento(QStringLiteral("Percentuale"), Numero_xml(p, 2));
            x.Chiudi();
        };
        QStringList sconti_asw;
        // A returned article keeps its line discounts too: its total is the
        // discounted amount, and without them quantity x price would not
        // give it, which the exchange system rejects.
        if (r.qta != 0 && r.prezzo != 0)
            for (double p : {r.s1, r.s2, r.sl})
                if (p > 0)
                    sconto(p);
        for (double p : {r.s1, r.s2, r.sl})
            if (p > 0)
                sconti_asw << QStringLiteral("Sconto incondizionato #DI#");
        // IMPXFAT is the line amount after the document discounts. If it differs, those discounts
        // are listed on the line and it becomes the total: 100 with 10 per cent off the document
        // shows the discount and 90.
        if (r.impxfat != 0 && r.impxfat != r.importo) {
            for (double p : {hs1, hs2, hsp})
                if (p > 0)
                    sconto(p);
            if (hs1 > 0)
                sconti_asw << QStringLiteral("Sconto commerciale #TD#");
            if (hs2 > 0)
                sconti_asw << QStringLiteral("Sconto commerciale #TD#");
            if (hsp > 0)
                sconti_asw << QStringLiteral("Sconto pagamento #EAB#");
            totale = r.impxfat;
        }
        double netto_riga = 0;
        // The full discount explains the zero total; without it price times quantity would not
        // agree with PrezzoTotale.
        if (merce_sconto) {
            sconto(100);
            totale = 0;
        }
        x.Elemento(QStringLiteral("PrezzoTotale"), Numero_xml(totale, 2));

        // Descriptive rows have no VAT code of their own, but the format wants a rate on each
        // line, so they take the document's first code.
        QString cod = spec == QLatin1String(".3") ? primo_iva : r.iva.trimmed().toUpper();
        Codice_iva c = leggiIva(cod);
        // The customer's exemption replaces a code only if that code has a rate; a row that is
        // already exempt or out of scope keeps its own.
        if (c.trovato && c.aliquota > 0 && !eseiva.isEmpty())
            cod = eseiva;
        // Reads the code again after the possible exchange, so rate and nature below belong to the
        // code finally used.
        if (!controllaIvaRiga(cod, c))
            return false;
        x.Elemento(QStringLiteral("AliquotaIVA"), Numero_xml(c.aliquota, 2));
        if (ritenuta && !r.ritenuta.isEmpty())
            x.Elemento(QStringLiteral("Ritenuta"), QStringLiteral("SI"));
        if (!c.natura.isEmpty())
            x.Elemento(QStringLiteral("Natura"), c.natura);
        // The declaration of intent is one text: its number fills the first 24 characters and the
        // date the ten characters from position 25. It is added only under nature N3.5.
        if (c.natura == QLatin1String("N3.5") && !dicint.trimmed().isEmpty())
            altroDato(QStringLiteral("Intento"), dicint.left(24).trimmed(), {},
                      QDate::fromString(dicint.mid(25, 10), QStringLiteral("dd.MM.yyyy")));
        if (pdv)
            altroDato(QStringLiteral("PV"), a.fatture->GetTrimString("PDV"));
        if (asw) {
            if (spec == QLatin1String(".3"))
                altroDato(QStringLiteral("AswTRiga"), QStringLiteral("Descrittivo #DE#"));
            if (spec.isEmpty() && r.tipo == QLatin1String("V") && codxml == 1)
                altroDato(QStringLiteral("AswTRiga"), QStringLiteral("Riga sconto #SC#"));
            static const std::vector<std::pair<const char *, const char *>> spese_asw = {
                {".4", "Spese incasso # SP01#"}, {".1", "Trasporto #SP03#"},
                {".5", "Spese imballo #SP04#"},  {".6", "Altre spese accessorie #SP99#"},
                {".9", "Bollo virtuale #SP08#"}, {".8", "Spese bolli #SP02#"}};
            for (const auto &[s, t] : spese_asw)
                if (spec == QLatin1String(s))
                    altroDato(QStringLiteral("AswSpAcces"), QString::fromUtf8(t));
            // For variable articles marked as charges the text comes from the TIPOSPE code; SP03
            // gives Trasporto #SP03#. An unknown code adds nothing.
            if (spec.isEmpty() && r.tipo == QLatin1String("V") && codxml == 4)
                for (const auto &[s, t] : codici_spesa)
                    if (tipospe == QLatin1String(s))
                        altroDato(QStringLiteral("AswSpAcces"),
                                  QString::fromUtf8(t) + QStringLiteral(" #") + tipospe + QLatin1Char('#'));
            if (r.tipo == QLatin1String("M") && !r.telaio.isEmpty())
                altroDato(QStringLiteral("AswMatric"), r.telaio);
            for (const QString &t : sconti_asw)
                altroDato(QStringLiteral("AswSconMag"), t);
            if (c.aliquota == 0 && !c.esenzione.isEmpty() && spec != QLatin1String(".3"))
                altroDato(QStringLiteral("AswCodIVA"),
                          c.esenzione + (c.rif_esenzione.isEmpty()
                                             ? QString()
                                             : QStringLiteral(" #") + c.rif_esenzione + QLatin1Char('#')));
            if (merce_sconto)
                altroDato(QStringLiteral("AswTRiga"), r.um == QLatin1String("SM") ? QStringLiteral("Sconto merce #SM#")
                                                                                  : QStringLiteral("Garanzia #SM#"));
            if (r.mmcc > 0 && r.ssss > 0)
                altroDato(QStringLiteral("AswConCont"), Numero_con_zeri(r.mmcc, 4) + Numero_con_zeri(r.ssss, 4));
        }
        // The VAT groups.
        const bool spesa = !spec.isEmpty() || tipocodice == 1;
        // The net amount for the VAT groups. Discount goods count as zero; special rows, charges
        // and gifts go in with their stored amount; for other goods the line and document
        // discounts are applied to quantity and price.
        if (merce_sconto)
            netto_riga = 0;
        else if (!spec.isEmpty() || tipocodice == 1 || omaggio)
            netto_riga = r.importo;
        else
            netto_riga = Importo_riga({.modo = 2,
                                       .articolo = r.art,
                                       .quantita = r.qta,
                                       .prezzo = r.prezzo,
                                       .sconto1 = r.s1,
                                       .sconto2 = r.s2,
                                       .sconto3 = r.sl,
                                       .sconto_doc1 = hs1,
                                       .sconto_doc2 = hs2,
                                       .sconto_doc3 = hsp});
        int gruppo = 0;
        // Descriptive rows stay out of the VAT summary. For the others the row's own code is
        // passed with the exemption beside it, since the function makes the same exchange itself.
        if (spec != QLatin1String(".3")) {
            int stato = 0;
            QString mancante;
            gruppo = Accumula_riepilogo_iva(*a.tab_iva, r.iva.trimmed().toUpper(), eseiva, r.um, spesa, netto_riga,
                                            merce_sconto ? r.importo : r.importo, gruppi, stato, &mancante);
            if (stato == -1) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSuperato il limite massimo di ripartizione IVA.\n\n") +
                                 kImpossibile);
                return false;
            }
            if (stato == -2) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCodice Iva ") + mancante +
                                 QStringLiteral(" inesistente in TABELLA IVA\n\n") + kImpossibile);
                return false;
            }
        }
        // Stands after the grouping because it quotes the position of the gift's VAT group,
        // counted from 1, and before Chiudi because it belongs to this line.
        if (asw && omaggio)
            altroDato(QStringLiteral("AswTRiga"),
                      r.um == QLatin1String("OM") ? QStringLiteral("Omaggio senza rivalsa #OS#")
                                                  : QStringLiteral("Omaggio con rivalsa #OC#"),
                      QString::number(gruppo + 1) + QStringLiteral(".00"));
        x.Chiudi();

        // The cancelling line of a gift. For goods of 50 it carries -50 outside the scope of VAT,
        // so the two lines add up to zero while the VAT of the first remains.
        if (omaggio) {
            x.Apri(QStringLiteral("DettaglioLinee"));
            x.Elemento(QStringLiteral("NumeroLinea"), QString::number(++nLinea));
            x.Elemento_cdata(QStringLiteral("Descrizione"),
                             r.um == QLatin1String("OM") ? QStringLiteral("Storno valori omaggi senza rivalsa IVA")
                                                         : QStringLiteral("Storno valori omaggi con rivalsa IVA"));
            x.Elemento(QStringLiteral("PrezzoUnitario"), Numero_xml(-r.importo, 4));
            x.Elemento(QStringLiteral("PrezzoTotale"), Numero_xml(-r.importo, 2));
            x.Elemento(QStringLiteral("AliquotaIVA"), QStringLiteral("0.00"));
            x.Elemento(QStringLiteral("Natura"), nuovo ? QStringLiteral("N2.2") : QStringLiteral("N2"));
            if (asw) {
                altroDato(QStringLiteral("AswCodIVA"), QStringLiteral("Fuori campo Iva #N020100#"));
                altroDato(QStringLiteral("AswTRiga"), QStringLiteral("Storno omaggio #SO#"));
                altroDato(QStringLiteral("AswRifRiga"),
                          QStringLiteral("StornoOmaggio #") + QString::number(linea) + QLatin1Char('#'));
            }
            x.Chiudi();
            int stato = 0;
            // The row's unit is passed on so that the reversal lands among the gift groups, under
            // the out-of-scope code and without VAT.
            Accumula_riepilogo_iva(*a.tab_iva, Codice_fuori_campo_xml(), {}, r.um, false, -r.importo, -r.importo,
                                   gruppi, stato);
            if (stato == -1) {
                Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSuperato il limite massimo di ripartizione IVA.\n\n") +
                                 kImpossibile);
                return false;
            }
        }
        // The eco contribution was among the stored rows, so the line built after the loop is not
        // needed.
        if (spec == QLatin1String(".7"))
            eco_scritto = true;
        return true;
    };

    livello = 11;
    // Same skips and same limit as raccogliRiferimenti; a change to one loop must be made to the
    // other, or the cited line numbers go wrong.
    for (bool ok = seekRighe(); ok && righeDelDocumento() && nLinea < 9999; a.fatmov->Skip()) {
        Tabella &m = *a.fatmov;
        Riga r;
        r.art = m.GetTrimString("ARTICOLO");
        if (r.art.isEmpty())
            continue;
        r.tipo = su(m, "TIPO");
        r.desc = m.GetTrimString("DESC");
        r.telaio = Testo_base(m.GetTrimString("TELAIO"));
        r.garanzia = su(m, "GARANZIA") == QLatin1String("S");
        r.um = su(m, "UM");
        r.qta = m.GetDouble("QTA");
        r.prezzo = m.GetDouble("PREZZO");
        r.s1 = m.GetDouble("SCONTO1");
        r.s2 = m.GetDouble("SCONTO2");
        r.sl = m.GetDouble("SCONTOLIST");
        r.importo = m.GetDouble("IMPORTO");
        r.impxfat = m.GetDouble("IMPXFAT");
        r.iva = m.GetTrimString("IVA");
        r.ritenuta = m.GetTrimString("RITENUTA");
        r.mmcc = m.GetInteger("MMCC_MERCI");
        r.ssss = m.GetInteger("SSSS_MERCI");
        if (ha_artcodcli)
            r.artcodcli = m.GetTrimString("ARTCODCLI");
        if (!scrivi(r))
            return false;
    }
    // The eco contribution is in the document total but its line is not
    // stored: it is written as a charge of its own.
    const double eco = a.fatture->GetDouble("TECO");
    // It goes through scrivi as a special .7 row, so it gets type AC and enters the VAT group as a
    // charge, like a stored line would.
    if (eco != 0 && !eco_scritto) {
        Riga r;
        r.tipo = QStringLiteral("V");
        r.art = QStringLiteral(".7");
        r.desc = QStringLiteral("Contributo ambientale");
        r.importo = r.impxfat = eco;
        r.iva = a.fatture->GetTrimString("CODIVAECO");
        if (r.iva.isEmpty())
            r.iva = primo_iva;
        if (!scrivi(r))
            return false;
    }
    livello = 12;
    // The body needs at least one line, so a document without articles is refused.
    if (nLinea == 0) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nDettagli documento inesistenti.\n\n") + kImpossibile);
        return false;
    }
    QString cod = primo_iva;
    Codice_iva c = leggiIva(cod);
    // The zero-value lines follow the same rule as the real ones: the exemption takes the place of
    // a code with a rate.
    if (c.trovato && c.aliquota > 0 && !eseiva.isEmpty())
        c = leggiIva(eseiva);
    // Leaves DettaglioLinee open on purpose: the caller adds its data with altroDato and then has
    // to call Chiudi.
    auto rigaZero = [&](const QString &descrizione) {
        x.Apri(QStringLiteral("DettaglioLinee"));
        x.Elemento(QStringLiteral("NumeroLinea"), QString::number(++nLinea));
        x.Elemento_cdata(QStringLiteral("Descrizione"), descrizione);
        x.Elemento(QStringLiteral("PrezzoUnitario"), QStringLiteral("0.00"));
        x.Elemento(QStringLiteral("PrezzoTotale"), QStringLiteral("0.00"));
        x.Elemento(QStringLiteral("AliquotaIVA"), Numero_xml(c.aliquota, 2));
        if (!c.natura.isEmpty())
            x.Elemento(QStringLiteral("Natura"), c.natura);
    };
    // The rate of these two lines comes from the document's first code; a
    // missing code cannot give the rate the format needs.
    if ((scontrino || asw) && !c.trovato)
        return controllaIvaRiga(cod, c);
    // Up to two more lines follow, so 9997 is the highest count that still fits below the limit of
    // 9999.
    if ((scontrino || asw) && nLinea >= 9998) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nSuperato il numero massimo di righe.\n\n") + kImpossibile);
        return false;
    }
    if (scontrino) {
        rigaZero(QStringLiteral("Rif. Scontrino Fiscale n. ") + ag.sc_numero + QStringLiteral(" del ") +
                 ddmmyyyy(ag.sc_data) + QStringLiteral(" Matricola ECR ") + ag.sc_matrico);
        altroDato(QStringLiteral("SCONTRINO"), ag.sc_matrico, ag.sc_numero + QStringLiteral(".00"), ag.sc_data);
        x.Chiudi();
    }
    if (asw) {
        rigaZero(QStringLiteral("Informazioni documento"));
        altroDato(QStringLiteral("AswRelStd"), QStringLiteral("Versione #Asw0102#"));
        altroDato(QStringLiteral("AswSwHouse"),
                  QStringLiteral("norvel srl / vornwin / versione ") + Sessione_corrente().Revisione_programma);
        altroDato(QStringLiteral("AswTipoDoc"), kind == QLatin1String("N")   ? QStringLiteral("Nota credito #TPD02#")
                                                : kind == QLatin1String("D") ? QStringLiteral("Nota debito/Rettifica "
                                                                                              "fattura #TPD03#")
                                                                             : QStringLiteral("Fattura #TPD01#"));
        // The characteristic follows the causal, with a plain sale as the default. Causal F counts
        // as a sale on order only when a line cited one.
        QString car = QStringLiteral("Vendita Merce/Beni #CD07#");
        if (kind == QLatin1String("R"))
            car = QStringLiteral("Vendita Differita #CD02#");
        else if (kind == QLatin1String("A"))
            car = QStringLiteral("Fattura documento di trasporto #CD03#");
        else if (kind == QLatin1String("F") && ordini_da_righe)
            car = QStringLiteral("Vendita su Ordine #CD04#");
        else if (kind == QLatin1String("H"))
            car = QStringLiteral("Fattura in acconto/di anticipo #CD05#");
        else if (kind == QLatin1String("K"))
            car = QStringLiteral("Triangolazione #CD10#");
        else if (kind == QLatin1String("N"))
            car = QStringLiteral("Reso Merce/Beni #CD11#");
        altroDato(QStringLiteral("AswCarDoc"), car);
        if (hs1 > 0 || hs2 > 0 || hsp > 0)
            altroDato(QStringLiteral("AswTratSco"), QStringLiteral("Percentuali in sconti riga #PSR#"));
        static const char *tipi[] = {
            "Rimessa Diretta #TP02#",        "Rimessa Diretta #TP02#",   "Ricevuta bancaria #TP11#",
            "Cambiale tratta #TP08#",        "Bonifico bancario #TP06#", "RID #TP14#",
            "Conto corrente postale #TP13#", "Contrassegno #TP03#",      "Cessioni #TP08#",
            "Rimessa Diretta #TP02#"};
        // One entry for each usable instalment, with its position as the number. The type runs
        // from 1 to 10 and indexes the table from 0, so the range test protects the array.
        for (int n = 1; n <= 8; ++n) {
            const Totali_fattura_salvata::Rata &r = tot.rate[n - 1];
            const int k = r.tipo;
            if (r.importo > 0 && r.scadenza.isValid() && k >= 1 && k <= 10)
                altroDato(QStringLiteral("AswTipoPag"), QString::fromUtf8(tipi[k - 1]),
                          QString::number(n) + QStringLiteral(".00"));
        }
        x.Chiudi();
    }
    return true;
}

// First proves that the groups give the document total, then merges groups that would look the
// same in the file, then writes one block for each. Nothing is written unless both earlier stages
// succeed.
bool Generatore::scriviRiepilogo()
{
    livello = 13;
    // Ordinary groups count with taxable amount and VAT, gift groups with VAT alone. Goods of 100
    // and a gift of 50, both at 22 per cent, give 100 + 22 + 11 = 133.
    double calcolato = 0;
    for (int i = 0; i < gruppi.n_ordinari; ++i)
        calcolato += gruppi.ordinari[i].imponibile + gruppi.ordinari[i].iva;
    for (int i = 0; i < gruppi.n_omaggi; ++i)
        calcolato += gruppi.omaggi[i].iva;
    calcolato = Arrotonda(2, calcolato);
    // Both sides are rounded to cents and must be equal; a difference of one cent stops the file.
    if (calcolato != Arrotonda(2, tgen)) {
        Mostra_messaggio(
            QStringLiteral("ATTENZIONE !\n\nErrore di ricalcolo Totale Documento.\n\nTOTALE DOCUMENTO € ") +
            importoVirgola(tgen) + QStringLiteral("\nTOTALE CALCOLATO € ") + importoVirgola(calcolato) +
            QStringLiteral("\n\n") + kImpossibile);
        return false;
    }
    std::vector<Riga_riepilogo> righe;
    // Turns a group into a summary row, or adds it to a row with the same key. tabella is 1 for
    // gifts and 2 for ordinary goods.
    auto aggiungi = [&](const Gruppo_iva_xml &g, int tabella) -> bool {
        Riga_riepilogo r;
        // The out-of-scope code is not in the VAT table, so its nature and text are set here.
        if (g.codice == Codice_fuori_campo_xml()) {
            r.natura = nuovo ? QStringLiteral("N2.2") : QStringLiteral("N2");
            r.aliquota_testo = r.natura;
            r.esenzione = QStringLiteral("Fuori campo Iva");
        } else {
            const Codice_iva c = leggiIva(g.codice);
            const QString inizio = QStringLiteral("ATTENZIONE !\n\nCodice IVA in TOTALI FATTURE ") + g.codice.trimmed();
            if (!c.trovato) {
                Mostra_messaggio(inizio + QStringLiteral("\n\nIl Codice IVA è inesistente in tabella.\n\n") +
                                 kImpossibile);
                return false;
            }
            // Besides rate and nature, the split payment mark is tested: it makes no sense on a
            // code without a rate.
            if (Natura_iva_incongruente(c.aliquota, c.natura, nuovo) || (c.aliquota == 0 && c.ivano != 0)) {
                Mostra_messaggio(inizio +
                                 QStringLiteral("\n\nIl Codice IVA è incongruente (Aliquota, Natura, Split "
                                                "Payment).\n\n") +
                                 kImpossibile);
                return false;
            }
            r.aliquota = c.aliquota;
            r.natura = c.natura;
            r.esenzione = c.esenzione;
            r.scissione = c.ivano;
            r.aliquota_testo = c.aliquota > 0 ? Numero_xml(c.aliquota, 2) : c.natura;
        }
        // Codes with the same rate share a key such as 22.00_2 and are added together; without a
        // rate the exemption text is part of the key, so different grounds stay apart. The table
        // number keeps gifts separate from ordinary goods.
        r.chiave = r.aliquota_testo + (r.aliquota > 0 ? QString() : QLatin1Char('_') + r.esenzione) + QLatin1Char('_') +
                   QString::number(tabella);
        for (Riga_riepilogo &e : righe)
            if (e.chiave == r.chiave) {
                e.imponibile = Arrotonda(2, e.imponibile + g.imponibile);
                e.iva = Arrotonda(2, e.iva + g.iva);
                return true;
            }
        r.imponibile = g.imponibile;
        r.iva = g.iva;
        righe.push_back(r);
        return true;
    };
    for (int i = 0; i < gruppi.n_omaggi; ++i)
        if (!aggiungi(gruppi.omaggi[i], 1))
            return false;
    for (int i = 0; i < gruppi.n_ordinari; ++i)
        if (!aggiungi(gruppi.ordinari[i], 2))
            return false;
    for (const Riga_riepilogo &r : righe) {
        x.Apri(QStringLiteral("DatiRiepilogo"));
        // The rate must be zero wherever a nature is given, so the nature text held in
        // aliquota_testo is not printed here.
        x.Elemento(QStringLiteral("AliquotaIVA"), r.natura.isEmpty() ? r.aliquota_testo : QStringLiteral("0.00"));
        if (!r.natura.isEmpty())
            x.Elemento(QStringLiteral("Natura"), r.natura);
        x.Elemento(QStringLiteral("ImponibileImporto"), Numero_xml(r.imponibile, 2));
        x.Elemento(QStringLiteral("Imposta"), Numero_xml(r.iva, 2));
        // S marks split payment, I VAT that is due at once.
        x.Elemento(QStringLiteral("EsigibilitaIVA"), r.scissione == 1 ? QStringLiteral("S") : QStringLiteral("I"));
        const QString rif = latino(r.esenzione).trimmed().toUpper().left(100); // the schema's longest
        if (!r.natura.isEmpty() && !rif.isEmpty())
            x.Elemento_cdata(QStringLiteral("RiferimentoNormativo"), rif);
        x.Chiudi();
    }
    return true;
}

// Writes the instalments and then the down payment as two separate blocks, each only if it has
// something to show. Documents without payment terms, and types that ask for no payment, get
// neither.
void Generatore::scriviPagamento()
{
    static const QStringList tipi_pagamento = {QStringLiteral("TD01"), QStringLiteral("TD02"), QStringLiteral("TD05"),
                                               QStringLiteral("TD24"), QStringLiteral("TD25"), QStringLiteral("TD26")};
    // With a requested type the list decides; otherwise every causal except N and K carries
    // payment data.
    const bool tipo_ok = tipo_doc_passato.isEmpty() ? (kind != QLatin1String("N") && kind != QLatin1String("K"))
                                                    : tipi_pagamento.contains(tipo_doc_passato);
    if (pagamento <= 0 || !tipo_ok)
        return;
    livello = 14;
    const bool tutti = a.ditta->GetInteger("DI_NEGOZIO") == 99;
    struct Rata
    {
        int tipo;
        QDate data;
        double importo;
    };
    std::vector<Rata> rate;
    for (const Totali_fattura_salvata::Rata &r : tot.rate) {
        const int k = r.tipo;
        const double importo = r.importo;
        const QDate d = r.scadenza;
        // With 99 in DI_NEGOZIO all ten instalment types are listed, otherwise just the six named
        // here.
        const bool conta = tutti ? (k >= 1 && k <= 10) : (k == 1 || k == 3 || k == 5 || k == 6 || k == 7 || k == 8);
        if (importo > 0 && d.isValid() && conta)
            rate.push_back({k, d, importo});
    }
    if (!rate.empty()) {
        QString banca, iban, bic;
        // The payment terms number is also the record number; it is known to be above zero from
        // the test at the top. Without the record the bank data stay empty.
        if (a.condpag != nullptr && pagamento <= int(a.condpag->RecCount())) {
            a.condpag->Go(uint32_t(pagamento));
            banca = latino(a.condpag->GetTrimString("BANCA")).left(80); // the schema's longest
            iban = codice(a.condpag->GetTrimString("IBAN"));
            bic = codice(a.condpag->GetTrimString("SWIFT"));
        }
        // An IBAN or BIC out of the schema's shape would have the whole file
        // refused: such a one is left out, the instalment stays.
        const bool iban_ok = codiceValido(iban, 15, 34) && lettere(iban.left(2), 2) && cifre(iban.mid(2, 2), 2);
        x.Apri(QStringLiteral("DatiPagamento"));
        // TP01 means payment by instalments and TP02 payment in full, so the number of instalments
        // kept above decides.
        x.Elemento(QStringLiteral("CondizioniPagamento"),
                   rate.size() > 1 ? QStringLiteral("TP01") : QStringLiteral("TP02"));
        for (const Rata &r : rate) {
            x.Apri(QStringLiteral("DettaglioPagamento"));
            // Types without a branch of their own, cash among them, stay at MP01.
            QString modo = QStringLiteral("MP01");
            if (r.tipo == 3)
                modo = QStringLiteral("MP12");
            else if (r.tipo == 5)
                modo = QStringLiteral("MP05");
            else if (r.tipo == 6)
                modo = QStringLiteral("MP19");
            else if (r.tipo == 7)
                modo = QStringLiteral("MP18");
            x.Elemento(QStringLiteral("ModalitaPagamento"), modo);
            x.Elemento(QStringLiteral("DataScadenzaPagamento"), Data_xml(r.data));
            x.Elemento(QStringLiteral("ImportoPagamento"), Numero_xml(r.importo, 2));
            // Bank details belong to transfers only. Bank name and BIC depend on a usable IBAN, so
            // without one the instalment shows just mode, date and amount.
            if (r.tipo == 5 && iban_ok) {
                if (!banca.isEmpty())
                    x.Elemento_cdata(QStringLiteral("IstitutoFinanziario"), banca);
                x.Elemento(QStringLiteral("IBAN"), iban);
                if (codiceValido(bic, 8, 11))
                    x.Elemento(QStringLiteral("BIC"), bic);
            }
            x.Chiudi();
        }
        x.Chiudi();
    }
    livello = 15;
    if (acconto > 0) {
        const QString modo = modoAcconto();
        // This down payment has been treated as a reduction, not as money received, so no payment
        // is reported.
        if (modo == QLatin1String("XXXX"))
            return;
        x.Apri(QStringLiteral("DatiPagamento"));
        // A down payment equal to the amount due is a payment in full; a smaller one is an
        // advance, TP03. Both values were rounded to cents and freed of split VAT in
        // leggiDocumento, which makes the comparison meaningful.
        x.Elemento(QStringLiteral("CondizioniPagamento"),
                   acconto == dovuto ? QStringLiteral("TP02") : QStringLiteral("TP03"));
        x.Apri(QStringLiteral("DettaglioPagamento"));
        x.Elemento(QStringLiteral("ModalitaPagamento"), modo);
        x.Elemento(QStringLiteral("DataScadenzaPagamento"), Data_xml(data));
        x.Elemento(QStringLiteral("ImportoPagamento"), Numero_xml(acconto, 2));
        x.Chiudi();
        x.Chiudi();
    }
}

// Attaches the document's PDF, if the company asks for it, and then the files prepared for this
// document. An attachment that is missing or unreadable brings a message and is left out; the
// invoice is still produced.
void Generatore::scriviAllegati()
{
    livello = 16;
    static const std::vector<std::pair<const char *, const char *>> parole = {{"F", "fattura"},
                                                                              {"A", "fattura"},
                                                                              {"R", "fattura differita"},
                                                                              {"D", "nota di debito"},
                                                                              {"H", "fattura in acconto"},
                                                                              {"K", "autofattura"},
                                                                              {"N", "nota di credito"}};
    QString parola = QStringLiteral("fattura");
    for (const auto &[k, p] : parole)
        if (kind == QLatin1String(k))
            parola = QString::fromUtf8(p);
    // The content is read before the element is opened, so a failure leaves no half-written
    // Allegati behind.
    auto allegato = [&](const QString &percorso, const QString &nome, const QString &descrizione) {
        QString testo;
        if (!File_in_base64(percorso, testo)) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nALLEGATO : ") + nome +
                             QStringLiteral("\n\nImpossibile importare il documento allegato.\n\nDocumento non "
                                            "considerato nel file XML per la Fattura Elettronica."));
            return;
        }
        x.Apri(QStringLiteral("Allegati"));
        // Name and description cut to the schema's lengths.
        x.Elemento_cdata(QStringLiteral("NomeAttachment"), latino(nome).left(60));
        const QString est = QFileInfo(nome).suffix().toLower();
        if (est == QLatin1String("zip") || est == QLatin1String("rar"))
            x.Elemento(QStringLiteral("AlgoritmoCompressione"), est.toUpper());
        if (!descrizione.isEmpty())
            x.Elemento_cdata(QStringLiteral("DescrizioneAttachment"), latino(descrizione).left(100));
        x.Elemento(QStringLiteral("Attachment"), testo);
        x.Chiudi();
    };
    const QString prefisso = prefissoDocumento();
    if (su(*a.ditta, "DI_PDFXML") == QLatin1String("S")) {
        // The name is rebuilt from the document prefix and the word for its kind, so it has to
        // match the name under which the PDF was stored.
        const QString nome = prefisso + parola + QStringLiteral(".pdf");
        const QString cartella = Cartella_documenti(data, QStringLiteral("FATTURE"), true);
        const QString percorso = cartella.isEmpty() ? QString() : File_in_cartella(cartella, nome);
        if (percorso.isEmpty())
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nALLEGATO : ") + nome + QStringLiteral("\nPERCORSO : ") +
                             cartella +
                             QStringLiteral("\n\nIl file da importare nella Fattura Elettronica è "
                                            "inesistente.\n\nDocumento non considerato nel file XML per la Fattura "
                                            "Elettronica."));
        else
            allegato(percorso, nome,
                     parola + QStringLiteral(" n. ") + QString::number(numero) +
                         (sezionale.isEmpty() ? QString() : QLatin1Char('/') + sezionale) + QStringLiteral(" del ") +
                         data_testo);
    }
    livello = 17;
    QDir dir(a.cartella_xml);
    QString nome_allegati;
    // The folder is found by comparing names without regard to case, so it also turns up on file
    // systems that tell upper from lower case.
    for (const QString &d : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (d.compare(QLatin1String("ALLEGATI"), Qt::CaseInsensitive) == 0)
            nome_allegati = dir.filePath(d);
    if (nome_allegati.isEmpty())
        return;
    QStringList files = QDir(nome_allegati).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    // The prefix ties a file to its document. The file is opened under its real name and listed in
    // the XML in lower case, without a description.
    for (const QString &f : files)
        if (f.startsWith(prefisso, Qt::CaseInsensitive))
            allegato(QDir(nome_allegati).filePath(f), f.toLower(), {});
}

// Checks come before the number is reserved, so a refused document uses up no code and questions
// to the user hold no locks of this run. From there on each way out must go through rilascia until
// the number is stored.
QString Generatore::esegui()
{
    const QString cartella = a.cartella_xml.trimmed();
    if (cartella.isEmpty() || !QDir(cartella).exists()) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nAREA DOCUMENTI XML : ") + a.cartella_xml +
                         QStringLiteral("\n\nArea inesistente o non specificata.\n\nImpossibile generare file XML per "
                                        "la Fattura Elettronica."));
        return {};
    }
    // The bar's texts are put back on every way out.
    Stato_barra barra(a.avanzamento);
    a.ditta->GoTop();
    a.clienti->Go(a.record_cliente);
    a.fatture->Go(a.record_fattura);
    // Another workstation may have numbered or sent the document since it was loaded, so its
    // record is read again.
    a.fatture->Refresh();
    QString progressivo;
    int64_t contatore = 0;
    const QString file_pa = a.fatture->GetTrimString("FILE_PA");
    if (file_pa.size() == 14) {
        progressivo = file_pa.left(5);
        contatore = file_pa.mid(6, 8).toLongLong();
    }
    // The file of a sent invoice is what the exchange system has: kept as it is.
    if (a.numera && !progressivo.isEmpty() && a.fatture->GetInteger("INVIATA") == 1 &&
        !File_in_cartella(cartella, Nome_file_xml_fattura(*a.ditta, file_pa)).isEmpty())
        return progressivo;
    // The order is needed: the document sets the type for the later checks, and the customer is
    // compared with the company's VAT number.
    if (!leggiDocumento() || !controllaTrasmittenteDitta() || !controllaCliente() || !controllaDittaDestinataria() ||
        !leggiDatiAggiuntivi())
        return {};
    Clessidra clessidra;
    const QString in_corso = QStringLiteral(" Generazione Fattura Elettronica in corso ...");
    barra.mostra(in_corso, QLatin1String(""), in_corso);
    bool nuovo_numero = a.numera && progressivo.isEmpty();
    if (nuovo_numero) {
        if (!prendiNumerazione(progressivo, contatore))
            return {};
        // From here the flag means that the two locks are held and the number still has to be
        // stored. It turns false if another workstation supplied the code.
        nuovo_numero = progressivo.isEmpty();
    }
    QString file;
    if (a.numera) {
        if (!scegliNumero(progressivo, contatore, file)) {
            rilasciaNumerazione(nuovo_numero);
            return {};
        }
    } else {
        // A trial run without numbering always writes the same file in the common area and changes
        // neither the invoice nor the counter.
        file = Sessione_corrente().Area_comune_2 + QStringLiteral("/PROVA.XML");
    }
    // Reads nuovo_numero at the moment of the call, so once the flag is cleared the catch branch
    // releases nothing a second time.
    auto rilascia = [&] { rilasciaNumerazione(nuovo_numero); };
    try {
        livello = 3;
        x.Istruzione(QStringLiteral("xml-stylesheet"),
                     QStringLiteral("type=\"text/xsl\" href=\"fatturapa_v1.2.1.xsl\""));
        x.Apri(QStringLiteral("p:FatturaElettronica"),
               {{QStringLiteral("versione"), formato},
                {QStringLiteral("xmlns:ds"), QStringLiteral("http://www.w3.org/2000/09/xmldsig#")},
                {QStringLiteral("xmlns:p"),
                 QStringLiteral("http://ivaservizi.agenziaentrate.gov.it/docs/xsd/fatture/v1.2")},
                {QStringLiteral("xmlns:xsi"), QStringLiteral("http://www.w3.org/2001/XMLSchema-instance")}});
        // Two digits of the year and eight of the counter make ten characters, the most the schema
        // allows; counter 12 gives the year followed by 00000012.
        scriviIntestazione(data.toString(QStringLiteral("yy")) + Numero_con_zeri(contatore, 8));
        livello = 6;
        x.Apri(QStringLiteral("FatturaElettronicaBody"));
        livello = 8;
        // Has to come before the general data, which print the references it gathers.
        raccogliRiferimenti();
        scriviDatiGenerali();
        x.Apri(QStringLiteral("DatiBeniServizi"));
        // On failure the locks are released and nothing has been stored, so the same number is
        // free for the next document.
        if (!scriviLinee() || !scriviRiepilogo()) {
            rilascia();
            return {};
        }
        x.Chiudi();
        scriviPagamento();
        scriviAllegati();
        x.Chiudi();
        x.Chiudi();
        livello = 18;
        if (!scartati.isEmpty())
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nCaratteri non ammessi nella Fattura Elettronica : ") +
                             scartati.join(QLatin1Char(' ')) +
                             QStringLiteral("\n\nSostituiti con \"?\" nel file XML."));
        // The number is stored before the file is written. If writing then fails, the document
        // keeps its code, and the next run finds it in FILE_PA and uses it again.
        if (nuovo_numero) {
            Tabella &f = *a.fatture;
            f.Go(a.record_fattura);
            f.ReplaceString("FILE_PA", progressivo + QLatin1Char('-') + Numero_con_zeri(contatore, 8));
            f.Commit();
            Tabella &aut = *a.tab_aut;
            // The counter gets the number really taken, which may be further on than the next one
            // when occupied files were skipped.
            aut.Go(1);
            aut.ReplaceDouble("N_FATXML", double(contatore));
            aut.Commit();
            rilascia();
            nuovo_numero = false;
        }
        // The target is replaced only on commit, so an earlier file with this name survives a
        // failed write.
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(x.Documento()) < 0 || !out.commit()) {
            Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore di salvataggio del file XML\n\n") + file +
                             QStringLiteral("\n\nFILE FATTURA ELETTRONICA XML NON GENERATO.\n\n") + out.errorString());
            return {};
        }
    } catch (const std::exception &e) {
        rilascia();
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore generazione file XML.\n\nLivello di errore da "
                                        "comunicare all'Assistenza : ") +
                         QString::number(livello) +
                         QStringLiteral("\n\nFILE FATTURA ELETTRONICA XML NON GENERATO.\n\n") +
                         QString::fromUtf8(e.what()));
        return {};
    }
    if (!QFileInfo::exists(file)) {
        Mostra_messaggio(QStringLiteral("ATTENZIONE !\n\nErrore generazione file XML.\n\nFile non generato."));
        return {};
    }
    // The XML names this style sheet without a path, so a viewer looks for it beside the file. A
    // copy is put there when the folder has none.
    const QString foglio = QStringLiteral("fatturapa_v1.2.1.xsl");
    if (File_in_cartella(cartella, foglio).isEmpty()) {
        const QString origine =
            File_in_cartella(Sessione_corrente().Cartella_programma + QStringLiteral("/CONTROLLI"), foglio);
        if (!origine.isEmpty())
            QFile::copy(origine, cartella + QLatin1Char('/') + foglio);
    }
    return progressivo;
}

} // namespace

// Marks amounts outside the scope of VAT. It is four characters long like the padded table codes,
// so the two can be compared directly, and it is tested before any search, as it is not looked up
// in the table.
QString Codice_fuori_campo_xml()
{
    return QString(4, QChar(0xB0));
}

// Adds one row to the group of its VAT code and returns the group's index, within the gift or the
// ordinary table according to the unit. stato is 0 on success, -1 when the table is full and -2
// for an unknown code; the index is then 0 and must not be used.
int Accumula_riepilogo_iva(Tabella &tab_iva, const QString &codice_iva, const QString &esenzione, const QString &um,
                           bool spesa, double netto, double lordo, Gruppi_iva_xml &gruppi, int &stato,
                           QString *mancante)
{
    stato = 0;
    const QString unita = um.toUpper().leftJustified(2, QLatin1Char(' '));
    QString cod = codice_iva.toUpper().leftJustified(4, QLatin1Char(' '));
    const QString ese = esenzione.toUpper().leftJustified(4, QLatin1Char(' '));
    double aliquota = 0;
    if (cod != Codice_fuori_campo_xml()) {
        if (!tab_iva.Seek(cod)) {
            stato = -2;
            if (mancante != nullptr)
                *mancante = cod.trimmed();
            return 0;
        }
        aliquota = tab_iva.GetDouble("ALIQUOTA");
        // The exemption takes over only from a code with a rate, and is then itself looked up, so
        // its own rate is the one that counts.
        if (aliquota > 0 && !ese.trimmed().isEmpty()) {
            cod = ese;
            if (!tab_iva.Seek(cod)) {
                stato = -2;
                if (mancante != nullptr)
                    *mancante = cod.trimmed();
                return 0;
            }
            aliquota = tab_iva.GetDouble("ALIQUOTA");
        }
    }
    // Gifts have a table of their own because only their VAT enters the document total.
    const bool omaggio = unita == QLatin1String("OM") || unita == QLatin1String("IM");
    Gruppo_iva_xml *tabella = omaggio ? gruppi.omaggi : gruppi.ordinari;
    int &usati = omaggio ? gruppi.n_omaggi : gruppi.n_ordinari;
    int i = 0;
    while (i < usati && tabella[i].codice != cod)
        ++i;
    if (i == usati) {
        // The limit is tested before a new entry is made; rows of codes already present are still
        // accepted when the table is full.
        if (usati >= Gruppi_iva_xml::kMassimo) {
            stato = -1;
            return 0;
        }
        tabella[usati++].codice = cod;
    }
    Gruppo_iva_xml &g = tabella[i];
    // For gifts the VAT is rounded row by row and added up. Two rows of 10.02 at 22 per cent give
    // 2.20 twice, so 4.40, where an ordinary group would give 4.41 on 20.04.
    if (omaggio) {
        g.imponibile = Arrotonda(2, g.imponibile + netto);
        if (aliquota > 0)
            g.iva = Arrotonda(2, g.iva + Arrotonda(2, netto * aliquota / 100));
        return i;
    }
    // Charges have no discount and are kept apart. Goods of 100 gross and 90 net add 100 to the
    // gross and 10 to the discount; with a charge of 5 the taxable amount becomes 95.
    if (spesa) {
        g.spese = Arrotonda(2, g.spese + netto);
    } else {
        g.lordo = Arrotonda(2, g.lordo + lordo);
        g.sconto = Arrotonda(2, g.sconto + Arrotonda(2, lordo - netto));
    }
    g.netto = Arrotonda(2, g.lordo - g.sconto);
    g.imponibile = Arrotonda(2, g.netto + g.spese);
    // Computed afresh from the whole taxable amount at each row, not added up, so rounding happens
    // once for the group. Without a rate it stays zero.
    if (aliquota > 0)
        g.iva = Arrotonda(2, g.imponibile * aliquota / 100);
    return i;
}

// False means that the file could not be opened or is empty, so the caller attaches nothing; testo
// is emptied first and holds no older content.
bool File_in_base64(const QString &file, QString &testo)
{
    testo.clear();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray b64 = f.readAll().toBase64();
    QString t;
    t.reserve(b64.size() + b64.size() / 76 + 1);
    // Breaks the text into rows of 76 characters with a line feed between them and none after the
    // last; 100 characters make rows of 76 and 24.
    for (qsizetype i = 0; i < b64.size(); i += 76) {
        if (i > 0)
            t += QLatin1Char('\n');
        t += QString::fromLatin1(b64.mid(i, 76));
    }
    testo = t;
    return !testo.trimmed().isEmpty();
}

// Uses a new Generatore for each document, because its members are not reset between runs. An
// empty result means that no file was produced and that the user has normally been told why.
QString Genera_xml_fattura_elettronica(const Archivi_fattura_xml &archivi)
{
    Generatore g(archivi);
    return g.esegui();
}

} // namespace vorn
