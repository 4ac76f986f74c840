/*
 * Checks VAT codes, the split of payment terms and movement causals, and supplies the lists of
 * choices that go with them. The two Controllo_ functions read a filled record and stop at the
 * first broken rule, returning a message and the name of the control concerned; a default-built
 * result means that no rule was broken. The order of the tests therefore decides which message
 * comes out, and later tests rely on what earlier ones have ruled out. Nothing is kept between
 * calls except constant texts and lists.
 */
#include "lib/controlli/regole_tabelle.h"

#include "lib/controlli/conversioni.h"

namespace vorn {

namespace {

// Both halves of a refusal travel together. The control name is read as Latin-1, so it must stay
// plain ASCII to match the name it refers to.
Esito_regola Rifiuto(const QString &messaggio, const char *controllo)
{
    return {messaggio, QString::fromLatin1(controllo)};
}

// Ends with a blank line, so the reason starts a new paragraph; the one-line messages spell out
// their own "ATTENZIONE ! " instead of using it.
const QString kAttenzione = QStringLiteral("ATTENZIONE !\n\n");

} // namespace

// --- VAT codes -----------------------------------------------------------

namespace {

// Serves two tables, the natures and the AssoSoftware descriptions. The texts are read back as
// Latin-1, so an accented letter typed in a UTF-8 source would come out as two wrong characters.
struct Natura
{
    const char *codice;
    const char *descrizione;
};

// The order here is the order of both Nature_iva and Voci_nature_iva, but the second starts with
// an empty entry: N1 is at 0 in the first and at 1 in the second. N2, N3 and N6 stay in the table
// although a new code can't take them, because a code already stored with one is still accepted.
const Natura kNature[] = {
    {"N1", "escluse ex art. 15"},
    {"N2", "non soggette"},
    {"N2.1", "non soggette ad iva ai sensi degli artt. da 7 a 7-septies del dpr 633/72"},
    {"N2.2", "non soggette - altri casi"},
    {"N3", "non imponibili"},
    {"N3.1", "non imponibili - esportazioni"},
    {"N3.2", "non imponibili - cessioni intracomunitarie"},
    {"N3.3", "non imponibili - cessioni verso san marino"},
    {"N3.4", "non imponibili - operazioni assimilate alle cessioni all'esportazione"},
    {"N3.5", "non imponibili - a seguito di dichiarazioni d'intento"},
    {"N3.6", "non imponibili - altre operazioni che non concorrono alla formazione del plafond"},
    {"N4", "esenti"},
    {"N5", "regime del margine / IVA non esposta in fattura"},
    {"N6", "inversione contabile"},
    {"N6.1", "inversione contabile - cessione di rottami e altri materiali di recupero"},
    {"N6.2", "inversione contabile - cessione di oro e argento puro"},
    {"N6.3", "inversione contabile - subappalto nel settore edile"},
    {"N6.4", "inversione contabile - cessione di fabbricati"},
    {"N6.5", "inversione contabile - cessione di telefoni cellulari"},
    {"N6.6", "inversione contabile - cessione di prodotti elettronici"},
    {"N6.7", "inversione contabile - prestazioni comparto edile e settori connessi"},
    {"N6.8", "inversione contabile - operazioni settore energetico"},
    {"N6.9", "inversione contabile - altri casi"},
    {"N7", "iva assolta in altro stato ue (vendite a distanza, servizi di telecomunicazione ed elettronici)"},
};

// AssoSoftware codes; the descriptions known here, the others show the code
// and its nature only.
const char *const kAssosoftware[] = {
    "N010100", "N020100", "N020101", "N020102", "N020103", "N020104", "N020105", "N020201", "N020202", "N020203",
    "N020204", "N020205", "N020206", "N020207", "N020208", "N020209", "N020210", "N020300", "N020301", "N020400",
    "N020401", "N020501", "N020502", "N020601", "N020602", "N020603", "N020604", "N020605", "N020606", "N030101",
    "N030102", "N030103", "N030104", "N030105", "N030106", "N030107", "N030108", "N030109", "N030110", "N030111",
    "N030112", "N030113", "N030114", "N030115", "N030116", "N030117", "N030118", "N030201", "N030202", "N030203",
    "N030204", "N030205", "N030300", "N030301", "N030302", "N030303", "N030304", "N030401", "N030402", "N030403",
    "N030404", "N030501", "N030502", "N030503", "N030504", "N040101", "N040102", "N040103", "N040104", "N040105",
    "N040106", "N040107", "N040108", "N040109", "N050100", "N050101", "N050102", "N050103", "N050104", "N050200",
    "N050201", "N050202", "N050203", "N060101", "N060102", "N060103", "N060104", "N060105", "N060106", "N060107",
    "N060108", "N060109", "N060201", "N060202", "N060203",
};

// Each codice must be spelled exactly as in kAssosoftware: Voci_assosoftware walks that list and
// looks here for a match, so a description for a code absent there would never appear.
const Natura kDescrizioni_assosoftware[] = {
    {"N010100", "Escluso dalla base imponibile art.15"},
    {"N030101", "Non imp. art.8 c.1 lett.a (esportazione diretta)"},
    {"N060109", "Cessione di beni art. 7bis - UE"},
};

} // namespace

// The list is built by the lambda on the first call and then shared by reference, so later calls
// cost nothing and the reference stays valid until the program ends.
const QStringList &Nature_iva()
{
    static const QStringList l = [] {
        QStringList r;
        for (const Natura &n : kNature)
            r << QString::fromLatin1(n.codice);
        return r;
    }();
    return l;
}

// The empty first entry stands for no nature. Codes are padded to four characters so that the
// dashes line up and the code can be taken from a fixed width: "N1" gives "N1   - escluse ex art.
// 15", "N2.1" gives "N2.1 - non soggette...". The padding does no harm in the checks, which trim
// the nature before comparing.
QStringList Voci_nature_iva()
{
    QStringList r{QString()};
    for (const Natura &n : kNature)
        r << QString::fromLatin1(n.codice).leftJustified(4) + QStringLiteral(" - ") +
                 QString::fromLatin1(n.descrizione);
    return r;
}

// True for the bare parents of the natures that have sub-codes in kNature. The match is on the
// whole text after trimming and raising case, so " n3 " is true while "N3.1" is false; N1, N4, N5
// and N7 have no sub-codes and give false.
bool Natura_senza_sottocodice(const QString &natura)
{
    const QString n = natura.trimmed().toUpper();
    return n == QLatin1String("N2") || n == QLatin1String("N3") || n == QLatin1String("N6");
}

const QStringList &Codici_assosoftware()
{
    static const QStringList l = [] {
        QStringList r;
        for (const char *c : kAssosoftware)
            r << QString::fromLatin1(c);
        return r;
    }();
    return l;
}

// An empty entry comes first, then one per code. "N010100" has a description and becomes "N010100
// - Escluso dalla base imponibile art.15 - N1"; "N020100" has none and becomes "N020100 - N2".
// Going through toInt drops the leading zero of "01".
QStringList Voci_assosoftware()
{
    QStringList r{QString()};
    for (const QString &c : Codici_assosoftware()) {
        QString voce = c + QStringLiteral(" - ");
        for (const Natura &d : kDescrizioni_assosoftware)
            if (c == QLatin1String(d.codice))
                voce += QString::fromLatin1(d.descrizione) + QStringLiteral(" - ");
        // The nature: N and the value of the code's first two digits.
        voce += QStringLiteral("N") + QString::number(c.mid(1, 2).toInt());
        r << voce;
    }
    return r;
}

// The rate splits the rules in two: with a rate above zero the code must serve both sides and
// carry no exemption data; without one it must belong to a single side and state a nature. The two
// halves share no test, so a rule meant for both has to be written in each.
Esito_regola Controllo_codice_iva(const Dati_codice_iva &d)
{
    const double r = d.aliquota;
    const bool indetraibile = d.indetraibile > 0;
    // A code made only of blanks counts as not given.
    const bool detraibile = !d.codice_detraibile.trimmed().isEmpty();
    if (r > 0) {
        // 100 itself is accepted; 100.5 is refused.
        if (r > 100)
            return Rifiuto(QStringLiteral("ATTENZIONE ! Aliquota IVA errata."), "AE_ALIQUOTA");
        // The opposite of the first test for codes without a rate, which refuses Entrambi.
        if (d.lato != Lato_iva::Entrambi)
            return Rifiuto(kAttenzione +
                               QStringLiteral("I codici IVA soggetti ad Aliquota devono essere attribuiti sia "
                                              "ad Acquisti che a Vendite."),
                           "CB_ACC4");
        if (!d.esenzione.trimmed().isEmpty())
            return Rifiuto(
                kAttenzione +
                    QStringLiteral("Impossibile specificare l'Esenzione per i codici Iva soggetti ad Aliquota."),
                "ED_ESENZIONE");
        // The non-deductible share and the code for the deductible part go together, both or
        // neither. A share of 40 with a blank code is refused here; a share of 0 with a code
        // filled in is refused by the next test, which points at the percentage instead.
        if (indetraibile && !detraibile)
            return Rifiuto(kAttenzione +
                               QStringLiteral("Selezionare il codice Iva relativo all'eventuale parte detraibile."),
                           "ED_CODXIND");
        if (!indetraibile && detraibile)
            return Rifiuto(kAttenzione + QStringLiteral("Selezionare la % di Indetraibilità o diselezionare il "
                                                        "codice Iva relativo."),
                           "AE_INDETRA");
        if (d.plafond)
            return Rifiuto(kAttenzione + QStringLiteral("Impossibile attivare il calcolo Plafond nei codici Iva "
                                                        "soggetti ad Aliquota."),
                           "CB_PLAFOND");
        if (d.non_imponibile)
            return Rifiuto(kAttenzione + QStringLiteral("Impossibile attivare il \"Codice Non Imponibile\" nei codici "
                                                        "Iva soggetti ad Aliquota."),
                           "CB_ACC1");
        if (d.esente)
            return Rifiuto(kAttenzione + QStringLiteral("Impossibile attivare il \"Codice Esente\" nei codici Iva "
                                                        "soggetti ad Aliquota."),
                           "CB_ACC2");
        if (d.non_esposta)
            return Rifiuto(kAttenzione + QStringLiteral("Impossibile attivare il \"Codice Iva non Esposta in "
                                                        "Fattura\" nei codici Iva soggetti ad Aliquota."),
                           "CB_ACC3");
        if (d.bollo_virtuale)
            return Rifiuto(kAttenzione + QStringLiteral("Impossibile attivare il \"Considera per Bollo Virtuale\" nei "
                                                        "codici Iva soggetti ad Aliquota."),
                           "CB_XBOLVIR");
        // A nature belongs to codes without a rate, where it is compulsory, so the same field is
        // refused when filled here and when empty below.
        if (!d.natura.trimmed().isEmpty())
            return Rifiuto(kAttenzione + QStringLiteral("Impossibile attivare la \"Natura\" nei codici Iva soggetti "
                                                        "ad Aliquota."),
                           "CB_NATNEW");
        // Leaves before the rules for codes without a rate; falling through would refuse each
        // valid taxed code at once, since its side is Entrambi.
        return {};
    }
    if (d.lato == Lato_iva::Entrambi)
        return Rifiuto(
            QStringLiteral("ATTENZIONE ! Impossibile attribuire il Codice Iva sia ad Acquisti che a Vendite."),
            "CB_ACC4");
    // Tested against zero on the raw value rather than through the flag above, so a negative
    // percentage is refused as well.
    if (d.indetraibile != 0)
        return Rifiuto(kAttenzione +
                           QStringLiteral("Impossibile specificare una % di Indetraibilità per codici Iva non "
                                          "soggetti ad Aliquota."),
                       "AE_INDETRA");
    if (detraibile)
        return Rifiuto(kAttenzione + QStringLiteral("Impossibile specificare un codice di detraibilità per codici Iva "
                                                    "non soggetti ad Aliquota."),
                       "ED_CODXIND");
    if (d.ventilazione)
        return Rifiuto(kAttenzione + QStringLiteral("Impossibile selezionare la Ventilazione per codici Iva non "
                                                    "soggetti ad Aliquota."),
                       "CB_VENTILA");
    if (d.misti_74ter)
        return Rifiuto(kAttenzione + QStringLiteral("Impossibile attivare il \"Codice Misti fuori CEE 74Ter\" nei "
                                                    "codici Iva non soggetti ad Aliquota."),
                       "CB_ACC5");
    // The three flags are added as 0 or 1, so none or one passes and two or three are refused. The
    // refusal names CB_ACC1 whichever flags are set.
    if (int(d.non_imponibile) + int(d.esente) + int(d.non_esposta) > 1)
        return Rifiuto(kAttenzione +
                           QStringLiteral("Impossibile attivare contemporaneamente più codici per la parte Allegati."),
                       "CB_ACC1");
    // Plafond needs the purchase side and the virtual stamp the sales side. As the side is a
    // single value, a code that gets past both tests can't have both flags on.
    if (d.plafond && d.lato != Lato_iva::Acquisti)
        return Rifiuto(kAttenzione + QStringLiteral("E' possibile attivare il calcolo Plafond solo per codici Iva "
                                                    "relativi agli Acquisti."),
                       "CB_PLAFOND");
    if (d.bollo_virtuale && d.lato != Lato_iva::Vendite)
        return Rifiuto(kAttenzione + QStringLiteral("E' possibile attivare il \"Considera per Bollo Virtuale\" solo "
                                                    "per codici IVA relativi alle Vendite."),
                       "CB_XBOLVIR");
    // Trimmed and raised in case like the stored nature it is compared with, so a difference in
    // blanks or case isn't taken for a new choice. With N3 stored, an existing code keeps N3;
    // changing it to N6 is refused, as is N3 on a new code, while N3.1 passes in both cases.
    const QString natura = d.natura.trimmed().toUpper();
    if (natura.isEmpty())
        return Rifiuto(kAttenzione + QStringLiteral("Attivare la \"Natura\" nei codici Iva non soggetti ad Aliquota."),
                       "CB_NATNEW");
    // The exchange system refuses the natures withdrawn in 2021; a code that
    // already carried one keeps it, a new choice must take a sub-code.
    if (Natura_senza_sottocodice(natura) && (d.nuovo || natura != d.natura_memorizzata.trimmed().toUpper()))
        return Rifiuto(kAttenzione + QStringLiteral("La Natura ") + natura +
                           QStringLiteral(" non è più accettata dal Sistema di Interscambio.\n\n"
                                          "Selezionare una delle sue sottocategorie (") +
                           natura + QStringLiteral(".1, ") + natura + QStringLiteral(".2 ...)."),
                       "CB_NATNEW");
    return {};
}

// --- payment terms ---------------------------------------------------------

double Totale_ripartizione(const double per_imp[8], const double per_iva[8])
{
    // The [8] in the parameters is only a hint to the reader, since C++ passes a pointer: both
    // arrays must really hold eight values or the loop reads past their end. Unused instalments
    // must be 0.
    double totale = 0;
    for (int n = 0; n < 8; ++n) {
        // Rounding after each addition keeps binary representation errors from piling up. With
        // 33.33, 33.33 and 33.34 in both arrays the total goes 33.33, 66.66, 133.32 and so on up
        // to 200, which can then be compared exactly.
        totale = Arrotonda(2, totale + per_imp[n]);
        totale = Arrotonda(2, totale + per_iva[n]);
    }
    return totale;
}

// 0 is a term with no split at all; 200 is 100 for the taxable amounts plus 100 for the VAT. The
// comparison is exact, so pass a total already rounded as Totale_ripartizione does: 199.99 is
// refused.
bool Ripartizione_valida(double totale)
{
    return totale == 0 || totale == 200;
}

// --- movement causals ----------------------------------------------------

const QStringList &Voci_tipi_causale()
{
    // The letter before the dash is the kind that Tipi_xml_ammessi and Controllo_causale decide
    // on. A new letter here also needs its place in those rules, otherwise it gets no limit on the
    // XML type and only the general checks.
    static const QStringList l{QStringLiteral("F - Fattura"),
                               QStringLiteral("A - Fattura accompagatoria"),
                               QStringLiteral("R - Fattura differita"),
                               QStringLiteral("D - Nota debito"),
                               QStringLiteral("H - Acconto su fattura"),
                               QStringLiteral("K - Autofattura"),
                               QStringLiteral("N - Nota credito"),
                               QStringLiteral("L - Fattura proforma"),
                               QStringLiteral("I - Ricevuta fiscale"),
                               QStringLiteral("B - DDT"),
                               QStringLiteral("M - Inventario"),
                               QStringLiteral("C - Carico"),
                               QStringLiteral("S - Scarico"),
                               QStringLiteral("V - Vendita al dettaglio / Scontrino"),
                               QStringLiteral("J - Reso Vendita al dettaglio / Scontrino"),
                               QStringLiteral("O - Ordine cliente"),
                               QStringLiteral("T - Schede officina"),
                               QStringLiteral("Q - Contratti")};
    return l;
}

// The first four characters are the code that Tipi_xml_ammessi lists by itself. XXXX fills the
// same four places, so a causal that produces no XML still has a value to compare.
const QStringList &Voci_tipi_xml()
{
    static const QStringList l{
        QStringLiteral("TD01 - fattura"),
        QStringLiteral("TD02 - acconto/anticipo su fattura"),
        QStringLiteral("TD04 - nota di credito"),
        QStringLiteral("TD05 - nota di debito"),
        QStringLiteral("TD16 - integrazione fattura reverse charge interno"),
        QStringLiteral("TD17 - integrazione/autofattura per acquisto servizi dall'estero"),
        QStringLiteral("TD18 - integrazione per acquisto di beni intracomunitari"),
        QStringLiteral("TD19 - integrazione/autofattura per acquisto di beni ex art.17 c.2 DPR 633/72"),
        QStringLiteral("TD20 - autofattura per regolarizzazione e integrazione delle fatture (ex art.6 c.8 d.lgs. "
                       "471/97  o  art.46 c.5 D.L. 331/93)"),
        QStringLiteral("TD21 - autofattura per splafonamento"),
        QStringLiteral("TD22 - estrazione beni da Deposito IVA"),
        QStringLiteral("TD24 - fattura differita di cui all'art. 21, comma 4, lett. a)"),
        QStringLiteral("TD25 - fattura differita di cui all'art. 21, comma 4, terzo periodo lett. b)"),
        QStringLiteral("TD26 - cessione di beni ammortizzabili e per passaggi interni (ex art.36 DPR 633/72)"),
        QStringLiteral("TD27 - fattura per autoconsumo o per cessioni gratuite senza rivalsa"),
        QStringLiteral("TD28 - acquisti da San Marino con IVA (fattura cartacea)"),
        QStringLiteral("XXXX - non genera il documento XML"),
    };
    return l;
}

// Lists the e-invoice codes a kind may carry, in either case of the letter. An empty list means no
// restriction, not that nothing is allowed: Controllo_causale skips its test then. A kind that
// must stay without XML returns XXXX alone, as L does.
QStringList Tipi_xml_ammessi(QChar tipo)
{
    switch (tipo.toUpper().unicode()) {
    case 'F':
    case 'A':
        return {"TD01", "TD02", "TD05", "TD26", "TD27", "XXXX"};
    case 'R':
        return {"TD24", "TD25", "XXXX"};
    case 'D':
        return {"TD05", "XXXX"};
    case 'H':
        return {"TD02", "XXXX"};
    case 'K':
        // The one list without XXXX: a self-invoice must name a real document type.
        return {"TD16", "TD17", "TD18", "TD19", "TD20", "TD21", "TD22", "TD28"};
    case 'N':
        return {"TD04", "XXXX"};
    case 'L':
        return {"XXXX"};
    default:
        return {};
    }
}

// General checks come first, then those for each kind, with the flags tested in between. The kind
// is validated before anything depends on it, so the later steps can compare k with single letters
// without handling a blank or unknown one.
Esito_regola Controllo_causale(const Dati_causale &d)
{
    // These two messages are shared by several steps below, so the same omission reads the same
    // for every kind that has the rule.
    const QString contatore_mancante = QStringLiteral("ATTENZIONE ! Selezionare il contatore del documento");
    const QString merci_mancante = QStringLiteral("ATTENZIONE ! Attivare il controllo per i codici contabili");
    // A null or blank character is never found, whatever the set. Since c is raised to upper case
    // before the lookup, lettere must be in upper case: 'f' is found in "FN", but a set written
    // "fn" would match nothing.
    auto tra = [](QChar c, const char *lettere) {
        return !c.isNull() && c != QLatin1Char(' ') && QByteArray(lettere).contains(char(c.toUpper().unicode()));
    };
    // The three letters are raised once here, because the single comparisons below are
    // case-sensitive. Use these copies rather than the fields of d in new tests.
    const QChar k = d.tipo.toUpper();
    const QChar cf = d.cli_for.toUpper();
    const QChar ddt = d.tipo_ddt.toUpper();

    // 1. Description; the kind (a causal without one is meaningless to every document).
    if (d.descrizione.trimmed().isEmpty())
        return Rifiuto(QStringLiteral("ATTENZIONE ! Inserire la descrizione della causale"), "ED_DESC");
    if (!tra(k, kTipi_causale))
        return Rifiuto(QStringLiteral("ATTENZIONE ! Selezionare il tipo movimento"), "CB_TIPO");
    // 2. Kind and e-invoice type.
    const QStringList ammessi = Tipi_xml_ammessi(k);
    const QString tipo_xml = d.tipo_xml.trimmed().toUpper();
    // The whole trimmed text is compared, so tipo_xml must hold the bare code, not a full entry of
    // Voci_tipi_xml. Kind N passes with TD04 or XXXX and is refused with TD01; kind B has an empty
    // list and passes with whatever is there.
    if (!ammessi.isEmpty() && !ammessi.contains(tipo_xml))
        return Rifiuto(kAttenzione + QStringLiteral("Tipo Documento : ") + k +
                           QStringLiteral("\nTipo Documento XML : ") + d.tipo_xml.left(4) +
                           QStringLiteral("\n\nDati incongruenti tra i due riferimenti."),
                       "CB_TIPOCAU");
    // The documents address AU_NUM1..AU_NUM30 of the year's record.
    if (d.contatore < 0 || d.contatore > kMassimo_contatore_documenti)
        return Rifiuto(kAttenzione + QStringLiteral("Contatore documenti errato.\n\nValori possibili : 1 - 30 "
                                                    "(0 = nessun contatore)."),
                       "AE_CONTA_DC");
    // 3, 4.
    if (tra(k, "FARDHNK")) {
        // The range test above lets 0 through as no counter; these kinds need a real one, from 1
        // to 30.
        if (d.contatore < 1)
            return Rifiuto(contatore_mancante, "AE_CONTA_DC");
        // Goods control is required only when the causal is tied to an accounting causal; with
        // causale_contabile at 0 it may stay off.
        if (d.causale_contabile > 0 && !d.controllo_merci)
            return Rifiuto(merci_mancante, "CB_MERCI");
    }
    // A proforma needs a counter too, but is kept out of the group above because the goods control
    // rule doesn't apply to it.
    if (k == QLatin1Char('L') && d.contatore < 1)
        return Rifiuto(contatore_mancante, "AE_CONTA_DC");
    // 5, 6.
    if (d.ritenuta && !tra(k, "FN"))
        return Rifiuto(kAttenzione + QStringLiteral("Il flag \"Ritenuta di Acconto\" può essere attivato\nsolo per "
                                                    "documenti di tipo F,N"),
                       "CY_RITENUTA");
    if (d.imballi && !tra(k, "FADHNBK"))
        return Rifiuto(kAttenzione + QStringLiteral("Il flag \"Gestione Imballi\" può essere attivato\nsolo per "
                                                    "documenti di tipo F,A,N,B."),
                       "CY_IMBALLI");
    // 7. Fiscal receipt.
    if (k == QLatin1Char('I')) {
        // Only the supplier is refused: a receipt with neither customer nor supplier chosen goes
        // on.
        if (cf == QLatin1Char('F'))
            return Rifiuto(QStringLiteral("ATTENZIONE ! Impossibile selezionare i Fornitori per la Ricevuta Fiscale"),
                           "CB_CLI_FOR");
        if (d.contatore < 1)
            return Rifiuto(contatore_mancante, "AE_CONTA_DC");
        if (d.causale_contabile > 0 && !d.controllo_merci)
            return Rifiuto(merci_mancante, "CB_MERCI");
    }
    // 8. Transport document.
    if (k == QLatin1Char('B')) {
        // Unlike the receipt, a transport document must say which of the two it is for; a blank is
        // refused. The supplier tests below and the CARD test rely on this.
        if (cf != QLatin1Char('C') && cf != QLatin1Char('F'))
            return Rifiuto(QStringLiteral("ATTENZIONE ! Selezionare se DDT Cliente o Fornitore"), "CB_CLI_FOR");
        if (!tra(ddt, "IEFN"))
            return Rifiuto(QStringLiteral("ATTENZIONE ! Selezionare il tipo DDT"), "CB_BOLLA_DAFT");
        if (d.contatore_ddt < 1 && ddt != QLatin1Char('I'))
            return Rifiuto(QStringLiteral("ATTENZIONE ! Selezionare il Contatore DDT"), "CB_BOLLA_DAFT");
        // For suppliers N is the only type left, and the previous test has already asked it for a
        // counter: F with N and contatore_ddt 1 passes, F with E is refused.
        if (cf == QLatin1Char('F') && ddt != QLatin1Char('N'))
            return Rifiuto(QStringLiteral("ATTENZIONE ! Tipo DDT errato per i Fornitori"), "CB_BOLLA_DAFT");
        // Here goods control is required whether or not there is an accounting causal, unlike in
        // the other kinds.
        if (ddt == QLatin1Char('E') && !d.controllo_merci)
            return Rifiuto(merci_mancante, "CB_MERCI");
    }
    // 9. Fidelity cards.
    if (d.card) {
        const QString prima = kAttenzione + QStringLiteral("Il flag \"Gestione CARD\" può essere attivato\n");
        // After this test k is B or S, and two combinations get through the rest: B for customers
        // with giacenza '-', and S for customers with giacenza '+'.
        if (!tra(k, "BS"))
            return Rifiuto(prima + QStringLiteral("solo per documenti di tipo B (ddt) o S (movimento di reso)"),
                           "CY_CARD");
        // Step 8 has already limited a B to customer or supplier, so this turns away suppliers.
        // For S a blank is still possible and is refused as well, further down.
        if (k == QLatin1Char('B') && cf != QLatin1Char('C'))
            return Rifiuto(prima + QStringLiteral("per documenti di tipo B (ddt) solo per i clienti"), "CY_CARD");
        if (k == QLatin1Char('B') && d.giacenza != QLatin1Char('-'))
            return Rifiuto(prima + QStringLiteral("per documenti di tipo B (ddt) e Giacenza (Sottrai)"), "CY_CARD");
        if (k == QLatin1Char('S') && cf != QLatin1Char('C'))
            return Rifiuto(prima + QStringLiteral("per documenti di tipo S (movimento di reso) solo per i clienti"),
                           "CY_CARD");
        if (k == QLatin1Char('S') && d.giacenza != QLatin1Char('+'))
            return Rifiuto(prima + QStringLiteral("per documenti di tipo S (movimento di reso) e Giacenza (Somma)"),
                           "CY_CARD");
    }
    // 10. Goods load.
    if (k == QLatin1Char('C')) {
        // The mirror of the unload rule further down: loads refuse customers, unloads refuse
        // suppliers, and both accept a blank.
        if (cf == QLatin1Char('C'))
            return Rifiuto(QStringLiteral("ATTENZIONE ! Impossibile selezionare i Clienti per il Movimento di Carico"),
                           "CB_CLI_FOR");
        // A load needs a counter only when it is tied to an accounting causal; a plain stock load
        // with contatore 0 passes.
        if (d.causale_contabile > 0 && d.contatore < 1)
            return Rifiuto(contatore_mancante, "AE_CONTA_DC");
        if (d.causale_contabile > 0 && !d.controllo_merci)
            return Rifiuto(merci_mancante, "CB_MERCI");
    }
    // 11, 12.
    if (tra(k, "SVJ") && cf == QLatin1Char('F'))
        return Rifiuto(QStringLiteral("ATTENZIONE ! Impossibile selezionare i Fornitori per il Movimento di Scarico"),
                       "CB_CLI_FOR");
    // The flag is limited to these kinds but not required by them: a V or J with it off passes.
    if (d.scontrino && !tra(k, "VJ"))
        return Rifiuto(kAttenzione + QStringLiteral("Il flag \"Gestione Scontrini\" può essere attivato\nsolo per "
                                                    "documenti di tipo V o J."),
                       "CY_SCONTRINO");
    // Kinds M, O, T and Q have no step of their own, so they get here with a description, a
    // counter from 0 to 30 and the four flags tested above off.
    return {};
}

} // namespace vorn
