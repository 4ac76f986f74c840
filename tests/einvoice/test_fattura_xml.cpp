// The FatturaPA writer over stored invoices: every file written validates
// against the official schema offline and passes the exchange system's
// arithmetic; amounts below are worked by hand from the stored lines.

#include "fattura_xml_fixture.h"

#include "../lib/avanzamento_prova.h"

#include "einvoice/progressivo.h"
#include "einvoice/scrittura_xml.h"
#include "einvoice/sigle_fatture.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/cartelle_documenti.h"
#include "platform/xml/xslt.h"

#include <QApplication>
#include <QCursor>

#include <functional>

using namespace vorn;
using namespace vorn::test;

namespace {

// Issue date of the invoices below, apart from the 2019 case of the deferred test. Expected values
// hang on it: the leading "25" of each ProgressivoInvio and of the attachment names, the due date
// 30 days later, and the date in the attachment's description. Changing it means changing those
// too.
const QDate kData(2025, 2, 28);

// Builds the expected list for comparison with Valori_xml, which gives the matches of an element
// path in document order. The comparison covers count and order as well as values, so an element
// written once too often fails too.
QStringList L(std::initializer_list<const char *> v)
{
    // Literals are read as UTF-8 so that accented values such as "FORLÌ" compare equal to the text
    // read from the file.
    QStringList r;
    for (const char *s : v)
        r << QString::fromUtf8(s);
    return r;
}

// The file is valid and its numbers agree with each other.
void Verifica_file(const QString &file)
{
    // A fatal assertion in a helper leaves only the helper: the calling test goes on and its own
    // expectations run even when the file does not exist.
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
    // Both checkers return their findings as text, so comparing with an empty string prints the
    // actual errors when a file is refused.
    EXPECT_EQ(Errori_schema(file).toStdString(), "");
    EXPECT_EQ(Errori_aritmetica(file).toStdString(), "");
}

} // namespace

// The digits are 1-9 for 1 to 9 and A-Z for 10 to 35, with 0 used only as left padding to five
// places. A code must hold at least one letter, so a counter whose code would be digits only moves
// forward to the next one that has a letter.
TEST(ProgressivoXml, EncodesBijectiveBase35WithALetter)
{
    struct Caso
    {
        // Counter passed in, code expected, and counter expected back. The last differs from the
        // first whenever digit-only codes are skipped: 36 would be "00011", so it moves on to 45,
        // "0001A" (1 x 35 + 10).
        int64_t contatore;
        const char *codice;
        int64_t finale;
    } casi[] = {
        {0, "0000A", 10},  {1, "0000A", 10},  {10, "0000A", 10},   {11, "0000B", 11},     {35, "0000Z", 35},
        {36, "0001A", 45}, {45, "0001A", 45}, {351, "000A1", 351}, {1260, "000ZZ", 1260}, {54066635, "ZZZZZ", 54066635},
    };
    // Further values by the same rule: "000A1" is 10 x 35 + 1 = 351, "000ZZ" is 35 x 35 + 35 =
    // 1260, and "ZZZZZ" at 54066635 is the highest that five places can hold.
    for (const Caso &c : casi) {
        int64_t n = c.contatore;
        QString codice;
        // With an empty second argument the function encodes: n is passed by reference and comes
        // back raised to the counter that the code really stands for.
        Progressivo_alfanumerico(n, QString(), codice);
        EXPECT_EQ(codice.toStdString(), c.codice) << c.contatore;
        EXPECT_EQ(n, c.finale) << c.contatore;
        // Decoding gives the counter back.
        int64_t d = 0;
        QString eco;
        // With a code in the second argument the same function works the other way, filling the
        // counter.
        Progressivo_alfanumerico(d, codice, eco);
        EXPECT_EQ(d, c.finale) << c.codice;
    }
    // Codes that are not decoded: a lower-case letter, digits without a letter, more than five
    // places, and a character outside the alphabet.
    for (const char *estraneo : {"0000a", "00011", "000000A", "0000!"}) {
        // Starts at 7 so that the expected 0 can only come from the call.
        int64_t d = 7;
        QString eco;
        Progressivo_alfanumerico(d, QString::fromLatin1(estraneo), eco);
        EXPECT_EQ(d, 0) << estraneo;
        EXPECT_TRUE(eco.isEmpty());
    }
}

// Testo_latino serves the free texts and Testo_base the narrower class, where accents go as well.
// Numero_xml writes a fixed count of decimals with a point.
TEST(TestoXml, SchemaCharacterClasses)
{
    QStringList scartati;
    // One character may become several: the euro sign gives three letters and the ellipsis three
    // dots, so a text can grow and must be cut to its schema length after this mapping, not
    // before.
    EXPECT_EQ(Testo_latino(QStringLiteral("DADO M6 € “extra” – ok…"), &scartati).toStdString(),
              "DADO M6 EUR \"extra\" - ok...");
    // The literal is split because a hexadecimal escape takes in every hex digit that follows, and
    // "b" is one. The control character is dropped, while the tab turns into a space.
    EXPECT_EQ(Testo_latino(QStringLiteral("a\x01"
                                          "b\tc"))
                  .toStdString(),
              "ab c");
    // A character with no Latin equivalent becomes "?" and is reported in the list, so a caller
    // can tell which one was lost.
    EXPECT_EQ(Testo_latino(QStringLiteral("x\u4E2Dy"), &scartati).toStdString(), "x?y");
    EXPECT_EQ(scartati, QStringList{QStringLiteral("\u4E2D")});
    EXPECT_EQ(Testo_base(QStringLiteral("42/À m² però")).toStdString(), "42/A m2 pero");
    EXPECT_EQ(Numero_xml(100, 2).toStdString(), "100.00");
    // A negative value that rounds to zero must lose its sign: "-0.00" would be a different text
    // from the expected "0.00".
    EXPECT_EQ(Numero_xml(-0.004, 2).toStdString(), "0.00");
    EXPECT_EQ(Numero_xml(-12.5, 4).toStdString(), "-12.5000");
}

// The broadest case: two rates, a line discount, a transport charge and one bank receipt, followed
// by a second run over the same invoice and a rendering through the style sheet.
TEST(FatturaXml, MixedVatInvoiceWithBankReceipt)
{
    Ambiente_xml e;
    // 22 %: 100 x 0.15 = 15.00, 2 x 12.50 less 10 % = 22.50, transport 10.00
    // -> 47.50, VAT 10.45; 10 %: 20.00, VAT 2.00; total 79.95.
    e.nuovaFattura(101, kData, "F", 79.95, 12.45,
                   {{"A", "VITE-M6", "Vite M6 zincata", "PZ", "22", 100, 0.15, 0, 15.00, 15.00},
                    {"A", "MART-500", "Martello 500 g", "PZ", "22", 2, 12.50, 10, 22.50, 22.50},
                    {"A", "MANUALE", "Manuale del fai da te", "PZ", "10", 1, 20.00, 0, 20.00, 20.00},
                    {"V", ".1", "Trasporto", "", "22", 0, 0, 0, 10.00, 10.00}},
                   {}, {{3, QDate(2025, 3, 31), 79.95}});
    const QString codice = e.genera();
    // Fatal, because the expectations after it need the file. The last message shown is printed,
    // since a refusal is explained there and genera() itself only returns an empty code.
    ASSERT_EQ(codice.toStdString(), "0000A") << e.ultimoMessaggio().toStdString();
    const QString f = e.file(codice);
    Verifica_file(f);
    e.fatture.Go(e.fattura);
    // The stored identity is the file code, a dash and the counter in eight digits. It is what a
    // later run reads in order to write the same name again.
    EXPECT_EQ(e.fatture.GetTrimString("FILE_PA").toStdString(), "0000A-00000010");
    e.tab_aut.Go(1);
    // The counter goes from nothing straight to 10, because 1 to 9 have no letter in their code.
    EXPECT_EQ(e.tab_aut.GetInteger("N_FATXML"), 10);
    // Two digits of the year followed by the counter in eight digits: 25 and 00000010.
    EXPECT_EQ(Valori_xml(f, QStringLiteral("ProgressivoInvio")), L({"2500000010"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("FormatoTrasmissione")), L({"FPR12"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("TipoDocumento")), L({"TD01"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("CedentePrestatore/DatiAnagrafici/Anagrafica/Denominazione")),
              L({"FERRAMENTA BELLINI SRL"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("CedentePrestatore/Sede/Comune")), L({"FORLÌ"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("CapitaleSociale")), L({"10000.00"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("SocioUnico")), L({"SU"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("Contatti/Telefono")), L({"054321345"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("Contatti/Email")), L({"INFO@BELLINI.IT"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("ImportoTotaleDocumento")), L({"79.95"}));
    // Four stored lines give five in the file: the writer adds one at the end with a total of 0.00
    // and no quantity, so it does not disturb the totals.
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DettaglioLinee/NumeroLinea")), L({"1", "2", "3", "4", "5"}));
    // The transport line has quantity 0 in the archive and is written without the element, as is
    // the added line; hence three values for five lines.
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DettaglioLinee/Quantita")), L({"100.000", "2.000", "1.000"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DettaglioLinee/PrezzoTotale")),
              L({"15.00", "22.50", "20.00", "10.00", "0.00"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DettaglioLinee/ScontoMaggiorazione/Percentuale")), L({"10.00"}));
    // Only the transport charge is marked as an accessory cost; goods carry no such element.
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DettaglioLinee/TipoCessionePrestazione")), L({"AC"}));
    // Four codes for three articles: one article also has a bar code, written as a second
    // CodiceArticolo right after its own code.
    EXPECT_EQ(Valori_xml(f, QStringLiteral("CodiceArticolo/CodiceTipo")),
              L({"AswArtFor", "EAN", "AswArtFor", "AswArtFor"}));
    // One summary group for each rate, in the order in which the rates first appear on the lines.
    // The transport at 22 % joins the first group although it comes after the 10 % line.
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiRiepilogo/AliquotaIVA")), L({"22.00", "10.00"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiRiepilogo/ImponibileImporto")), L({"47.50", "20.00"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiRiepilogo/Imposta")), L({"10.45", "2.00"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiRiepilogo/EsigibilitaIVA")), L({"I", "I"}));
    // Instalment type 3 gives MP12, and a single instalment for the whole amount gives TP02.
    EXPECT_EQ(Valori_xml(f, QStringLiteral("CondizioniPagamento")), L({"TP02"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("ModalitaPagamento")), L({"MP12"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DataScadenzaPagamento")), L({"2025-03-31"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("ImportoPagamento")), L({"79.95"}));
    EXPECT_TRUE(Valori_xml(f, QStringLiteral("AltriDatiGestionali/RiferimentoTesto"))
                    .contains(QStringLiteral("Sconto incondizionato #DI#")));

    // Generated again: the same name and send progressive, the counter untouched.
    QFile::remove(f);
    EXPECT_EQ(e.genera().toStdString(), "0000A");
    EXPECT_EQ(Valori_xml(f, QStringLiteral("ProgressivoInvio")), L({"2500000010"}));
    e.tab_aut.Go(1);
    EXPECT_EQ(e.tab_aut.GetInteger("N_FATXML"), 10);

    // The agency's style sheet renders the file with its totals.
    QString html, errore;
    // The path starts from the source directory given by the build, so the test does not depend on
    // the folder it is started from.
    ASSERT_TRUE(xml::transformFile(f.toStdString(),
                                   std::string(VORN_SOURCE_DIR) +
                                       "/../shared/fatturapa/Foglio_di_stile_fatturaordinaria_v1.2.2.xsl",
                                   html, &errore))
        << errore.toStdString();
    // Point and comma are both accepted, as the test is about the total being there and not about
    // the number format of the style sheet.
    EXPECT_TRUE(html.contains(QStringLiteral("79.95")) || html.contains(QStringLiteral("79,95")));
    EXPECT_TRUE(html.contains(QStringLiteral("FERRAMENTA BELLINI SRL")));
}

// Two opposite treatments of negative business: a credit note keeps positive amounts and says what
// it is through its type, while a returned article inside an invoice carries a minus sign.
TEST(FatturaXml, CreditNoteAndReturnedArticle)
{
    Ambiente_xml e;
    // Credit note: 10 x 0.15 = 1.50, VAT 0.33; no payment data.
    e.nuovaFattura(7, kData, "N", 1.83, 0.33, {{"A", "VITE-M6", "Reso viti", "PZ", "22", 10, 0.15, 0, 1.50, 1.50}}, {},
                   {{3, QDate(2025, 3, 31), 1.83}});
    QString f = e.file(e.genera());
    Verifica_file(f);
    EXPECT_EQ(Valori_xml(f, QStringLiteral("TipoDocumento")), L({"TD04"}));
    EXPECT_TRUE(Valori_xml(f, QStringLiteral("DatiPagamento")).isEmpty());
    EXPECT_TRUE(Valori_xml(f, QStringLiteral("RiferimentoTesto")).contains(QStringLiteral("Nota credito #TPD02#")));

    // A returned article: 2 x 12.50 = 25.00 and -1 x 10.00 less 10 % = -9.00
    // -> 16.00, VAT 3.52, total 19.52.
    e.nuovaFattura(102, kData, "F", 19.52, 3.52,
                   {{"A", "MART-500", "Martello", "PZ", "22", 2, 12.50, 0, 25.00, 25.00},
                    {"A", "MART-500", "Reso martello", "PZ", "22", -1, 10.00, 10, -9.00, -9.00}});
    f = e.file(e.genera());
    Verifica_file(f);
    // The minus sign moves from the quantity to the unit price: -1 x 10.00 is stored, 1.000 x
    // -10.0000 is written, and the product stays the same.
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DettaglioLinee/Quantita")), L({"2.000", "1.000"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DettaglioLinee/PrezzoUnitario")), L({"12.5000", "-10.0000", "0.00"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DettaglioLinee/PrezzoTotale")), L({"25.00", "-9.00", "0.00"}));
    // Its discount stays a line discount, so 1 x -10.00 less 10 % gives its
    // total of -9.00, and the data line names it.
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DettaglioLinee/ScontoMaggiorazione/Percentuale")), L({"10.00"}));
    // Counted and not just looked for: only the returned article has a discount, so the note must
    // appear exactly once.
    EXPECT_EQ(Valori_xml(f, QStringLiteral("AltriDatiGestionali/RiferimentoTesto"))
                  .count(QStringLiteral("Sconto incondizionato #DI#")),
              1);
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiRiepilogo/ImponibileImporto")), L({"16.00"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiRiepilogo/Imposta")), L({"3.52"}));
}

TEST(FatturaXml, PublicBodySplitPaymentWithCupCigAndBankTransfer)
{
    Ambiente_xml e;
    // With no VAT number and a tax code alone, the customer is written with CodiceFiscale and
    // without IdFiscaleIVA. The six-character office code makes the format FPA12, where the
    // seven-character one of other customers goes with FPR12.
    const uint32_t comune = e.nuovoCliente({{"RAG_SOC", QStringLiteral("Comune di Forlimpopoli")},
                                            {"COD_PARTIV", QStringLiteral("")},
                                            {"COD_FISCAL", QStringLiteral("80012345676")},
                                            {"INDICEPA", QStringLiteral("UFABCD")}});
    // nuovaFattura takes its customer from e.cliente, so this must be set before the invoice is
    // made.
    e.cliente = comune;
    // 1 x 80.00 at 22 % split payment: VAT 17.60 not collected; the
    // instalment is the taxable amount.
    e.nuovaFattura(103, kData, "F", 97.60, 17.60,
                   {{"V", "MANUTENZ", "Manutenzione cancello", "", "S22", 1, 80.00, 0, 80.00, 80.00}},
                   {{"IVA17TER", 1}, {"PAGAMENTO", 2}}, {{5, QDate(2025, 4, 30), 80.00}});
    // datiAggiuntivi writes the record of extra data for the current invoice, so it comes after
    // nuovaFattura.
    e.datiAggiuntivi({{"TIPODOC_ID", 1},
                      {"ORD_ID", QStringLiteral("PROT 45/2025")},
                      {"ORD_DATA", QDate(2025, 1, 15)},
                      {"ORD_CUP", QStringLiteral("J11B19000120005")},
                      {"ORD_CIG", QStringLiteral("z1a2b3c4d5")}});
    const QString f = e.file(e.genera());
    Verifica_file(f);
    EXPECT_EQ(Valori_xml(f, QStringLiteral("FormatoTrasmissione")), L({"FPA12"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("CodiceDestinatario")), L({"UFABCD"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("CessionarioCommittente/DatiAnagrafici/CodiceFiscale")), L({"80012345676"}));
    EXPECT_TRUE(Valori_xml(f, QStringLiteral("CessionarioCommittente/DatiAnagrafici/IdFiscaleIVA")).isEmpty());
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiOrdineAcquisto/IdDocumento")), L({"PROT 45/2025"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiOrdineAcquisto/Data")), L({"2025-01-15"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("CodiceCUP")), L({"J11B19000120005"}));
    // Entered in lower case and written in capitals.
    EXPECT_EQ(Valori_xml(f, QStringLiteral("CodiceCIG")), L({"Z1A2B3C4D5"}));
    // The line has a quantity but no unit of its own, and "N." is written in its place.
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DettaglioLinee/UnitaMisura")), L({"N."}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("EsigibilitaIVA")), L({"S"}));
    // Instalment type 5 is the bank transfer. Here the bank's name, IBAN and BIC go into the file
    // with it.
    EXPECT_EQ(Valori_xml(f, QStringLiteral("ModalitaPagamento")), L({"MP05"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("IstitutoFinanziario")), L({"Banca di Romagna"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("IBAN")), L({"IT60X0542811101000000123456"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("BIC")), L({"BROMITR1"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("ImportoPagamento")), L({"80.00"}));
}

TEST(FatturaXml, WithholdingAndVirtualStampDuty)
{
    // Two natures without VAT on one invoice. The stamp duty is both a line of 2.00, which counts
    // in the total, and a DatiBollo entry, which does not add to it a second time.
    Ambiente_xml e;
    // Exempt service 500.00 and the stamp duty line 2.00: total 502.00.
    e.nuovaFattura(104, kData, "F", 502.00, 0,
                   {{"V", "CONSULENZA", "Consulenza tecnica", "", "N4", 1, 500.00, 0, 500.00, 500.00},
                    {"V", ".9", "Imposta di bollo", "", "N1", 0, 0, 0, 2.00, 2.00}});
    // The first stored line is the service. The withholding mark goes there only, so the stamp
    // duty line must come out without Ritenuta.
    e.fatmov.GoTop();
    e.fatmov.ReplaceString("RITENUTA", QStringLiteral("S"));
    e.fatmov.Commit();
    e.fatmov.Unlock(0);
    // The withholding is 20 % of the 500.00 service, 100.00. It does not lower the document total,
    // which stays at 502.00.
    e.datiAggiuntivi({{"BOLLO_VIR", 1},
                      {"BOLLO_IMP", 2.00},
                      {"RA_TIPO", QStringLiteral("RT02")},
                      {"RA_ALQR", 20.0},
                      {"RA_IMPO", 100.00},
                      {"RA_CSPA", QStringLiteral("A")}});
    const QString f = e.file(e.genera());
    Verifica_file(f);
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiRitenuta/TipoRitenuta")), L({"RT02"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiRitenuta/ImportoRitenuta")), L({"100.00"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiRitenuta/AliquotaRitenuta")), L({"20.00"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiBollo/ImportoBollo")), L({"2.00"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DettaglioLinee/Ritenuta")), L({"SI"}));
    // The two exempt codes stay in separate groups, each with its own legal reference, although
    // both have rate 0.
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiRiepilogo/Natura")), L({"N4", "N1"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiRiepilogo/ImponibileImporto")), L({"500.00", "2.00"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("RiferimentoNormativo")), L({"ESENTE ART.10", "ESCLUSO ART.15"}));

    // A withholding reason outside the return's list is refused by name.
    modifica(e.fatalt, e.extra, {{"RA_CSPA", QStringLiteral("Q9")}});
    e.fatalt.Unlock(0);
    e.fatture.Go(e.fattura);
    // Clearing the stored identity makes the invoice count as not yet written, so the refusal is
    // tested on a document that would otherwise take a new number.
    e.fatture.ReplaceString("FILE_PA", QString());
    e.fatture.Commit();
    e.fatture.Unlock(0);
    EXPECT_TRUE(e.genera().isEmpty());
    EXPECT_TRUE(e.ultimoMessaggio().contains(QStringLiteral("Causale di Pagamento (modello 770) errata.")));
}

// The fiscal receipt named in the extra data gives a line of its own whose
// number keeps the receipt's eight digits.
TEST(FatturaXml, ReceiptReferenceKeepsItsNumber)
{
    Ambiente_xml e;
    e.nuovaFattura(109, kData, "F", 12.20, 2.20, {{"A", "VITE-M6", "Viti", "PZ", "22", 10, 1.00, 0, 10.00, 10.00}});
    e.datiAggiuntivi({{"SC_NUMERO", QStringLiteral("00001234")},
                      {"SC_DATA", QDate(2025, 3, 10)},
                      {"SC_MATRICO", QStringLiteral("72MU1234567")}});
    // The receipt date appears in two forms below: 10.03.2025 inside the description, 2025-03-10
    // in the data element.
    const QString f = e.file(e.genera());
    Verifica_file(f);
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DettaglioLinee/Descrizione")).at(1).toStdString(),
              "Rif. Scontrino Fiscale n. 00001234 del 10.03.2025 Matricola ECR 72MU1234567");
    // The stored number is a text with leading zeros. It must not pass through a numeric type, or
    // "00001234.00" would come out as "1234.00".
    EXPECT_TRUE(
        Valori_xml(f, QStringLiteral("AltriDatiGestionali/RiferimentoNumero")).contains(QStringLiteral("00001234.00")));
    EXPECT_TRUE(
        Valori_xml(f, QStringLiteral("AltriDatiGestionali/RiferimentoData")).contains(QStringLiteral("2025-03-10")));
}

// Two cases where the file has a line with no counterpart among the stored ones: the reversal of a
// gift and a contribution kept in the invoice header.
TEST(FatturaXml, FreeGoodsWithReversalAndEcoContribution)
{
    Ambiente_xml e;
    // Free goods 100.00 at 22 % with VAT charged: VAT 22.00 stays in the
    // total; ordinary 50.00, VAT 11.00: total 50 + 11 + 22 = 83.00.
    e.nuovaFattura(105, kData, "F", 83.00, 33.00,
                   {{"A", "VITE-M6", "Viti in omaggio", "IM", "22", 1, 100.00, 0, 100.00, 100.00},
                    {"A", "MART-500", "Martello", "PZ", "22", 1, 50.00, 0, 50.00, 50.00}});
    QString f = e.file(e.genera());
    Verifica_file(f);
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DettaglioLinee/NumeroLinea")), L({"1", "2", "3", "4"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DettaglioLinee/Descrizione")).at(1).toStdString(),
              "Storno valori omaggi con rivalsa IVA");
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DettaglioLinee/UnitaMisura")), L({"PZ", "PZ"}));
    // The reversal follows its free line at once and takes the 100.00 back out, leaving 100.00 -
    // 100.00 + 50.00 = 50.00 taxable. The last 0.00 is the line added by the writer.
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DettaglioLinee/PrezzoTotale")), L({"100.00", "-100.00", "50.00", "0.00"}));
    // The free goods keep a 22 % group apart from the ordinary 22 % goods. If merged, the summary
    // would show 150.00 and hide which VAT belongs to the gift. The reversal has rate 0 and so
    // adds no VAT.
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiRiepilogo/AliquotaIVA")), L({"22.00", "0.00", "22.00"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiRiepilogo/ImponibileImporto")), L({"100.00", "-100.00", "50.00"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiRiepilogo/Imposta")), L({"22.00", "0.00", "11.00"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("RiferimentoNormativo")), L({"FUORI CAMPO IVA"}));
    EXPECT_TRUE(Valori_xml(f, QStringLiteral("RiferimentoTesto")).contains(QStringLiteral("StornoOmaggio #1#")));

    // The eco contribution of the header joins the body as a charge:
    // 10 x 5.00 + 1.50 = 51.50, VAT 11.33, total 62.83.
    e.nuovaFattura(106, kData, "F", 62.83, 11.33, {{"A", "VITE-M6", "Viti", "PZ", "22", 10, 5.00, 0, 50.00, 50.00}},
                   {{"TECO", 1.50}, {"CODIVAECO", QStringLiteral("22")}});
    f = e.file(e.genera());
    Verifica_file(f);
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DettaglioLinee/Descrizione")).at(1).toStdString(), "Contributo ambientale");
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DettaglioLinee/TipoCessionePrestazione")), L({"AC"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiRiepilogo/ImponibileImporto")), L({"51.50"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiRiepilogo/Imposta")), L({"11.33"}));
}

TEST(FatturaXml, DeferredInvoiceNamesItsTransportDocuments)
{
    // The document letter "R" is the same in both cases; the date alone decides between TD24 for
    // 2025 and TD01 for 28 June 2019.
    struct Caso
    {
        QDate data;
        const char *tipo;
        int ddt;
    } casi[] = {{kData, "TD24", 2}, {QDate(2019, 6, 28), "TD01", 2}};
    for (const Caso &c : casi) {
        // A fresh environment for each case keeps the line table down to the two rows made here,
        // so GoTop and Skip below reach exactly these.
        Ambiente_xml e;
        // 3 x 4.00 = 12.00 and 8.00 at 22 %: 20.00, VAT 4.40, total 24.40.
        e.nuovaFattura(108, c.data, "R", 24.40, 4.40,
                       {{"A", "VITE-M6", "Viti", "PZ", "22", 3, 4.00, 0, 12.00, 12.00},
                        {"A", "MART-500", "Martello", "PZ", "22", 1, 8.00, 0, 8.00, 8.00}});
        e.fatmov.GoTop();
        // Number and date of the transport document are stored on each line, not in the header.
        // Two lines with different numbers therefore give two DatiDDT blocks.
        e.fatmov.ReplaceDouble("N_BOL", 12);
        e.fatmov.ReplaceDate("D_BOL", QDate(2025, 2, 3));
        e.fatmov.Commit();
        e.fatmov.Skip();
        e.fatmov.ReplaceDouble("N_BOL", 15);
        e.fatmov.ReplaceDate("D_BOL", QDate(2025, 2, 10));
        e.fatmov.Commit();
        e.fatmov.Unlock(0);
        const QString f = e.file(e.genera());
        Verifica_file(f);
        EXPECT_EQ(Valori_xml(f, QStringLiteral("TipoDocumento")), L({c.tipo}));
        EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiDDT/NumeroDDT")), L({"12", "15"}));
        EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiDDT/DataDDT")), L({"2025-02-03", "2025-02-10"}));
        // Each transport document points to the line it covers, in four digits.
        EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiDDT/RiferimentoNumeroLinea")), L({"0001", "0002"}));
        EXPECT_TRUE(
            Valori_xml(f, QStringLiteral("RiferimentoTesto")).contains(QStringLiteral("Vendita Differita #CD02#")));
    }
}

TEST(FatturaXml, ForeignCustomerAndEveryExemptNature)
{
    Ambiente_xml e;
    // The identifier sits in the tax code field and the VAT number is empty: for a foreign
    // customer the writer uses it as IdCodice, prefix included. The country code is entered in
    // lower case and comes out as "DE".
    e.cliente = e.nuovoCliente({{"RAG_SOC", QStringLiteral("Werkzeug Müller GmbH")},
                                {"CODISO", QStringLiteral("de")},
                                {"COD_PARTIV", QStringLiteral("")},
                                {"COD_FISCAL", QStringLiteral("DE123456789")},
                                {"INDICEPA", QStringLiteral("")},
                                {"CAP", QStringLiteral("10115")},
                                {"LOCALITA", QStringLiteral("Berlin")},
                                {"PROVINCIA", QStringLiteral("")}});
    e.nuovaFattura(109, kData, "F", 300.00, 0, {{"A", "MART-500", "Hammer", "PZ", "N32", 3, 100.00, 0, 300, 300}});
    QString f = e.file(e.genera());
    Verifica_file(f);
    // With no office code a customer abroad gets seven X.
    EXPECT_EQ(Valori_xml(f, QStringLiteral("CodiceDestinatario")), L({"XXXXXXX"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("CessionarioCommittente/DatiAnagrafici/IdFiscaleIVA/IdPaese")), L({"DE"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("CessionarioCommittente/DatiAnagrafici/IdFiscaleIVA/IdCodice")),
              L({"DE123456789"}));
    // The province is left out, not written empty, as an empty element would not pass the schema.
    EXPECT_TRUE(Valori_xml(f, QStringLiteral("CessionarioCommittente/Sede/Provincia")).isEmpty());
    EXPECT_EQ(Valori_xml(f, QStringLiteral("CessionarioCommittente/Sede/Nazione")), L({"DE"}));
    // The same nature appears three times: on the stored line, on the line added by the writer and
    // in the summary. N32 in the archive becomes N3.2 in the file.
    EXPECT_EQ(Valori_xml(f, QStringLiteral("Natura")), L({"N3.2", "N3.2", "N3.2"}));

    // One invoice per exempt nature, 100.00 each.
    const char *codici[] = {"N1",  "N21", "N22", "N31", "N32", "N33", "N34", "N35", "N36", "N4", "N5",
                            "N61", "N62", "N63", "N64", "N65", "N66", "N67", "N68", "N69", "N7"};
    int numero = 200;
    // One environment for the whole loop, so the counter runs on through successive documents and
    // each takes a file of its own. The numbers go from 201 to 221.
    Ambiente_xml n;
    for (const char *cod : codici) {
        SCOPED_TRACE(cod);
        // The letter of intent is given on every invoice, whatever its nature, so the check below
        // shows the writer choosing and not the data lacking.
        n.nuovaFattura(++numero, kData, "F", 100.00, 0, {{"V", "SERVIZIO", "Servizio", "", cod, 1, 100, 0, 100, 100}},
                       {{"DICINT", QStringLiteral("25012345678901234567-001 01.01.2025")}});
        f = n.file(n.genera());
        Verifica_file(f);
        EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiRiepilogo/ImponibileImporto")), L({"100.00"}));
        // The letter of intent travels with the N3.5 lines only.
        EXPECT_EQ(Valori_xml(f, QStringLiteral("RiferimentoData")).contains(QStringLiteral("2025-01-01")),
                  QString::fromLatin1(cod) == QLatin1String("N35"));
    }
}

// The record held as customer becomes the seller in the file and the company itself becomes the
// buyer. The document type comes from the argument of genera(), as the stored invoice is an
// ordinary "F".
TEST(FatturaXml, SelfBillingExchangesTheParties)
{
    struct Caso
    {
        // The Italian supplier has its number in the VAT field, the foreign ones in the tax code
        // field: the two places from which the seller's identifier is taken.
        const char *tipo, *paese, *piva, *cf;
    } casi[] = {
        {"TD16", "IT", "07654321095", ""},   {"TD17", "FR", "", "FR12345678901"}, {"TD18", "DE", "", "DE123456789"},
        {"TD19", "FR", "", "FR12345678901"}, {"TD28", "SM", "", "SM12345"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.tipo);
        Ambiente_xml e;
        e.cliente = e.nuovoCliente({{"RAG_SOC", QStringLiteral("Fornitore Estero")},
                                    {"CODISO", QString::fromLatin1(c.paese)},
                                    {"COD_PARTIV", QString::fromLatin1(c.piva)},
                                    {"COD_FISCAL", QString::fromLatin1(c.cf)},
                                    {"INDICEPA", QStringLiteral("")},
                                    {"PROVINCIA", QStringLiteral("")}});
        // The Italian supplier gets a recipient code of its own, to show that it is not used: the
        // file must go to "0000000" in this case as well.
        if (QLatin1String(c.paese) == QLatin1String("IT"))
            modifica(e.clienti, e.cliente,
                     {{"INDICEPA", QStringLiteral("ABC1234")}, {"PROVINCIA", QStringLiteral("MI")}});
        e.clienti.Unlock(0);
        // Service 200.00 with VAT integrated by the buyer: 44.00, total 244.00.
        e.nuovaFattura(300, kData, "F", 244.00, 44.00,
                       {{"V", "SERVIZIO", "Servizio di trasporto", "", "22", 1, 200, 0, 200, 200}});
        // Number, date and exchange identifier of the supplier's own invoice, to which these
        // documents refer.
        e.datiAggiuntivi({{"NFATFOR", QStringLiteral("F-123")},
                          {"DFATFOR", QDate(2025, 2, 10)},
                          {"IDSDI", QStringLiteral("987654321")}});
        const QString f = e.file(e.genera(QString::fromLatin1(c.tipo)));
        Verifica_file(f);
        const bool td28 = QLatin1String(c.tipo) == QLatin1String("TD28");
        EXPECT_EQ(Valori_xml(f, QStringLiteral("TipoDocumento")), L({c.tipo}));
        EXPECT_EQ(Valori_xml(f, QStringLiteral("CodiceDestinatario")), L({"0000000"}));
        EXPECT_EQ(Valori_xml(f, QStringLiteral("CessionarioCommittente/DatiAnagrafici/IdFiscaleIVA/IdCodice")),
                  L({"01987654322"}));
        EXPECT_EQ(Valori_xml(f, QStringLiteral("CedentePrestatore/DatiAnagrafici/IdFiscaleIVA/IdPaese")), L({c.paese}));
        EXPECT_EQ(Valori_xml(f, QStringLiteral("SoggettoEmittente")), L({"CC"}));
        // TD28 takes the number of the supplier's invoice and so needs no linked document. The
        // other types keep their own number, 300, and name the supplier's invoice in two
        // DatiFattureCollegate entries.
        EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiGeneraliDocumento/Numero")), L({td28 ? "F-123" : "300"}));
        EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiFattureCollegate/IdDocumento")).size(), td28 ? 0 : 2);
        // No software-house data in a document issued for the supplier.
        EXPECT_TRUE(Valori_xml(f, QStringLiteral("AltriDatiGestionali")).isEmpty());
    }
}

// Each case starts from one correct invoice and spoils it in one respect, so the message can only
// come from that change. After every refusal the invoice, the counter and the folder must be as
// they were.
TEST(FatturaXml, RefusalsStopBeforeAnythingIsNumbered)
{
    struct Caso
    {
        const char *nome;
        // Changes the prepared environment just before the run. It need not release its record
        // locks, as the loop does that.
        std::function<void(Ambiente_xml &)> prepara;
        const char *messaggio;
        // Type passed to genera(); empty leaves the choice to the stored invoice.
        const char *tipo;
    };
    const Caso casi[] = {
        {"regime RF03",
         [](Ambiente_xml &e) {
             modifica(e.ditta, 1, {{"DI_REGIME", QStringLiteral("RF03")}});
         },
         "Codice Regime Fiscale Cedente non specificato", ""},
        {"province in digits",
         [](Ambiente_xml &e) {
             modifica(e.ditta, 1, {{"DI_PROSEDE", QStringLiteral("47")}});
         },
         "Provincia non specificata.", ""},
        {"missing folder", [](Ambiente_xml &e) { e.cartella += QStringLiteral("/manca"); },
         "Area inesistente o non specificata.\n\nImpossibile generare file XML per la Fattura Elettronica.", ""},
        {"total off by a cent",
         [](Ambiente_xml &e) {
             // 4 x 5.00 = 20.00 and VAT 4.40 give 24.40. The stored 24.41 shows that there is no
             // tolerance, not even for one cent.
             modifica(e.fatture, e.fattura, {{"TGEN", 24.41}});
         },
         "TOTALE DOCUMENTO € 24,41\nTOTALE CALCOLATO € 24,40", ""},
        {"nature N2 without sub-code",
         [](Ambiente_xml &e) {
             e.fatmov.GoTop();
             // X2 is a code present in the VAT table with rate 0, so the refusal concerns its
             // nature and not a failed lookup. X22 in the next case has a rate and a nature
             // together.
             e.fatmov.ReplaceString("IVA", QStringLiteral("X2"));
             e.fatmov.Commit();
         },
         "Il Codice IVA è incongruente (Aliquota e Natura).", ""},
        {"rate with a nature",
         [](Ambiente_xml &e) {
             e.fatmov.GoTop();
             e.fatmov.ReplaceString("IVA", QStringLiteral("X22"));
             e.fatmov.Commit();
         },
         "Il Codice IVA è incongruente (Aliquota e Natura).", ""},
        {"no totals record and a line code unknown",
         [](Ambiente_xml &e) {
             // Both changes are needed. Without the totals record alone the summary is worked out
             // again from the lines and the file is written; the unknown code makes that
             // calculation impossible.
             e.totfat.GoTop();
             e.totfat.Delete();
             e.totfat.Commit();
             e.fatmov.GoTop();
             e.fatmov.ReplaceString("IVA", QStringLiteral("ZZ"));
             e.fatmov.Commit();
         },
         "Impossibile ricalcolare i totali dalle righe del documento.", ""},
        {"foreign without identifier",
         [](Ambiente_xml &e) {
             modifica(e.clienti, e.cliente,
                      {{"CODISO", QStringLiteral("DE")},
                       {"INDICEPA", QStringLiteral("")},
                       {"COD_PARTIV", QStringLiteral("")}});
         },
         "Partita IVA, Codice Fiscale o Identificativo fiscale Estero non specificati.", ""},
        {"certified mail without at sign",
         [](Ambiente_xml &e) {
             // The certified mail address comes into play when there is no recipient code, so that
             // field is emptied as well.
             modifica(e.clienti, e.cliente,
                      {{"INDICEPA", QStringLiteral("")}, {"EMAILPEC", QStringLiteral("rossi.pec.it")}});
         },
         "Indirizzo Email PEC errato.", ""},
        {"private person without first name",
         [](Ambiente_xml &e) {
             // A surname with no VAT number makes the customer a private person, for whom the
             // first name is required too.
             modifica(e.clienti, e.cliente,
                      {{"COD_PARTIV", QStringLiteral("")},
                       {"COD_FISCAL", QStringLiteral("RSSMRA80A01H501U")},
                       {"COGNOME", QStringLiteral("ROSSI")}});
         },
         "Nome/Cognome non specificato", ""},
        {"self-billing of an Italian for a foreign type", [](Ambiente_xml &) {},
         "Incongruenza tra Tipo Documento TD17 e CODICE ISO.", "TD17"},
        {"self-billing supplier without VAT number",
         [](Ambiente_xml &e) {
             modifica(e.clienti, e.cliente,
                      {{"COD_PARTIV", QStringLiteral("")},
                       {"COD_FISCAL", QStringLiteral("RSSMRA80A01H501U")},
                       {"NOME", QStringLiteral("MARIO")},
                       {"COGNOME", QStringLiteral("ROSSI")}});
             // The data on the supplier's invoice is given in full, so that the VAT number is the
             // only thing lacking.
             e.datiAggiuntivi(
                 {{"NFATFOR", QStringLiteral("12")}, {"DFATFOR", QDate(2025, 2, 1)}, {"IDSDI", QStringLiteral("1")}});
         },
         "Partita IVA o Identificativo fiscale Estero del fornitore non specificati.", "TD16"},
        {"stamp amount without the flag",
         [](Ambiente_xml &e) {
             // The amount is given without BOLLO_VIR, the flag that goes with it in the stamp duty
             // test.
             e.datiAggiuntivi({{"BOLLO_IMP", 2.00}});
         },
         "Dati Bollo Virtuale incongruenti.", ""},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Ambiente_xml e;
        e.nuovaFattura(110, kData, "F", 24.40, 4.40, {{"A", "VITE-M6", "Viti", "PZ", "22", 4, 5.00, 0, 20, 20}});
        c.prepara(e);
        // These are the five tables that the cases change directly. Their locks are released
        // before the run, so that the refusal comes from the data and not from a record held by
        // the test.
        for (Tabella *t : {&e.ditta, &e.clienti, &e.fatture, &e.fatmov, &e.totfat})
            t->Unlock(0);
        EXPECT_TRUE(e.genera(QString::fromLatin1(c.tipo)).isEmpty());
        EXPECT_TRUE(e.ultimoMessaggio().contains(QString::fromUtf8(c.messaggio))) << e.ultimoMessaggio().toStdString();
        // The missing area's message has an ending of its own, in the table.
        if (!QString::fromUtf8(c.messaggio).contains(QStringLiteral("Impossibile"))) {
            EXPECT_TRUE(e.ultimoMessaggio().endsWith(QStringLiteral("Impossibile generare il file XML per la Fattura "
                                                                    "Elettronica.")));
        }
        e.fatture.Go(e.fattura);
        EXPECT_TRUE(e.fatture.GetTrimString("FILE_PA").isEmpty());
        // The counter record may not exist yet, which counts as 0; the comma expression moves to
        // the record before reading it, and only when there is one.
        EXPECT_EQ(e.tab_aut.RecCount() == 0 ? 0 : (e.tab_aut.Go(1), e.tab_aut.GetInteger("N_FATXML")), 0);
        EXPECT_TRUE(QDir(e.cartella).entryList({QStringLiteral("*.xml")}, QDir::Files).isEmpty());
    }
}

// A code not in TAB_IVA is named as the one looked up: the invoice's
// exemption code when it replaced a line code with a rate.
TEST(FatturaXml, TheMissingVatCodeIsTheOneLookedUp)
{
    struct Caso
    {
        const char *codice, *esenzione;
        int stato;
        const char *mancante;
    };
    // "ZZ" is looked up first and fails before the exemption is considered, so it is named even
    // when E99 is given too. With "22" the rate is not zero, the exemption takes over, and it is
    // E99 that is not found.
    const Caso casi[] = {
        {"ZZ", "", -2, "ZZ"},     {"ZZ", "E99", -2, "ZZ"},
        {"22", "E99", -2, "E99"}, {"X2", "E99", 0, ""}, // rate 0: the exemption code is not used
        {"22", "N4", 0, ""},
    };
    Ambiente_xml e;
    for (const Caso &c : casi) {
        // The std::string in the middle is needed: two plain character pointers cannot be joined
        // with +.
        SCOPED_TRACE(c.codice + std::string(" / ") + c.esenzione);
        Gruppi_iva_xml gruppi;
        // Starts at 1, which no case expects, so both 0 and -2 show that the call has set it.
        int stato = 1;
        QString mancante;
        Accumula_riepilogo_iva(e.tab_iva, QString::fromLatin1(c.codice), QString::fromLatin1(c.esenzione),
                               QStringLiteral("PZ"), false, 10, 10, gruppi, stato, &mancante);
        EXPECT_EQ(stato, c.stato);
        EXPECT_EQ(mancante, QString::fromLatin1(c.mancante));
    }
}

// A causal that does not hand over to accounting writes no totals record:
// the summary and the payment come from the stored invoice and its terms.
// 4 x 5.00 = 20.00, VAT 22 % 4.40, total 24.40; one bank receipt 30 days
// after 28.02.2025, on 30.03.2025.
TEST(FatturaXml, WithoutTheHandOverRecordThePaymentIsDerived)
{
    Ambiente_xml e;
    // The payment terms give type 3 at 30 days. They stand in for the instalment, as none is
    // passed to nuovaFattura.
    modifica(e.condpag, 1, {{"TIPO1", 3}, {"INTERVA1", 30}});
    e.nuovaFattura(112, kData, "F", 24.40, 4.40, {{"A", "VITE-M6", "Viti", "PZ", "22", 4, 5.00, 0, 20, 20}});
    // Deleting the first record is enough because the environment holds one invoice only.
    e.totfat.GoTop();
    e.totfat.Delete();
    e.totfat.Commit();
    for (Tabella *t : {&e.condpag, &e.fatture, &e.fatmov, &e.totfat})
        t->Unlock(0);
    const QString codice = e.genera();
    ASSERT_FALSE(codice.isEmpty()) << e.ultimoMessaggio().toStdString();
    const QString f = e.file(codice);
    Verifica_file(f);
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiRiepilogo/AliquotaIVA")), L({"22.00"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiRiepilogo/ImponibileImporto")), L({"20.00"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiRiepilogo/Imposta")), L({"4.40"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("CondizioniPagamento")), L({"TP02"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("ModalitaPagamento")), L({"MP12"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DataScadenzaPagamento")), L({"2025-03-30"}));
    // The derived instalment is the whole document total, VAT included: 20.00 + 4.40.
    EXPECT_EQ(Valori_xml(f, QStringLiteral("ImportoPagamento")), L({"24.40"}));
}

// Follows one counter through its cases in order: 10 for the first file, 12 after a name already
// taken, 13 after an unusable identity, unchanged for a valid one, and at the end the limit. Each
// step relies on the one before.
TEST(FatturaXml, NumberingSkipsExistingFilesAndStopsAtTheLimit)
{
    Ambiente_xml e;
    e.nuovaFattura(111, kData, "F", 24.40, 4.40, {{"A", "VITE-M6", "Viti", "PZ", "22", 4, 5.00, 0, 20, 20}});
    ASSERT_EQ(e.genera().toStdString(), "0000A");
    // A file of another workstation already holds 0000B.
    QFile b(e.file(QStringLiteral("0000B")));
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    b.close();
    e.nuovaFattura(112, kData, "F", 24.40, 4.40, {{"A", "VITE-M6", "Viti", "PZ", "22", 4, 5.00, 0, 20, 20}});
    EXPECT_EQ(e.genera().toStdString(), "0000C");
    e.fatture.Go(e.fattura);
    // The counter part follows the skip as well, 12 for C, so that name and send progressive stay
    // together.
    EXPECT_EQ(e.fatture.GetTrimString("FILE_PA").toStdString(), "0000C-00000012");

    // A stored identity of another length counts as none.
    modifica(e.fatture, e.fattura, {{"FILE_PA", QStringLiteral("0000C-0000012")}});
    e.fatture.Unlock(0);
    EXPECT_EQ(e.genera().toStdString(), "0000D");

    // A stored 000A1 is written again as it is.
    modifica(e.fatture, e.fattura, {{"FILE_PA", QStringLiteral("000A1-00000351")}});
    e.fatture.Unlock(0);
    EXPECT_EQ(e.genera().toStdString(), "000A1");
    // The progressive comes from the stored 351 and not from the current counter, which must still
    // be 13 afterwards.
    EXPECT_EQ(Valori_xml(e.file(QStringLiteral("000A1")), QStringLiteral("ProgressivoInvio")), L({"2500000351"}));
    e.tab_aut.Go(1);
    EXPECT_EQ(e.tab_aut.GetInteger("N_FATXML"), 13);

    // The counter is put at its highest value, so that the next new document has no code left.
    modifica(e.tab_aut, 1, {{"N_FATXML", double(kMassimo_progressivo)}});
    e.tab_aut.Unlock(0);
    e.nuovaFattura(113, kData, "F", 24.40, 4.40, {{"A", "VITE-M6", "Viti", "PZ", "22", 4, 5.00, 0, 20, 20}});
    EXPECT_TRUE(e.genera().isEmpty());
    EXPECT_TRUE(e.ultimoMessaggio().contains(QStringLiteral("Progressivo Invio : superato il limite max di invii.")));
    e.fatture.Go(e.fattura);
    // The refusal leaves no identity on the invoice, so it can still be numbered later.
    EXPECT_TRUE(e.fatture.GetTrimString("FILE_PA").isEmpty());
}

// The public style sheet goes next to the files from CONTROLLI, the trial
// file in the common area included; one already there is left alone.
TEST(FatturaXml, TheStyleSheetIsCopiedIntoTheXmlFolderAlsoForATrialFile)
{
    // The trial run goes second in the list but in an environment of its own, so its invoice has
    // never been numbered.
    for (const bool numera : {true, false}) {
        SCOPED_TRACE(numera);
        Ambiente_xml e;
        e.numera = numera;
        const QString controlli = Sessione_corrente().Cartella_programma + QStringLiteral("/CONTROLLI");
        QDir().mkpath(controlli);
        QFile origine(controlli + QStringLiteral("/fatturapa_v1.2.1.xsl"));
        ASSERT_TRUE(origine.open(QIODevice::WriteOnly));
        origine.write("<foglio/>");
        // Closed before the run so that the content is on disk when it is copied.
        origine.close();
        e.nuovaFattura(111, kData, "F", 24.40, 4.40, {{"A", "VITE-M6", "Viti", "PZ", "22", 4, 5.00, 0, 20, 20}});
        const QString progressivo = e.genera();
        QFile copia(e.cartella + QStringLiteral("/fatturapa_v1.2.1.xsl"));
        ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
        EXPECT_EQ(copia.readAll(), QByteArray("<foglio/>"));
        copia.close();
        e.fatture.Go(e.fattura);
        if (numera) {
            EXPECT_EQ(progressivo.toStdString(), "0000A");
        } else {
            ASSERT_FALSE(Sessione_corrente().Area_comune_2.isEmpty());
            // The trial file has a fixed name in the common area and takes no number, which is why
            // the invoice's identity stays empty. The style sheet still goes to the XML folder.
            EXPECT_TRUE(QFileInfo::exists(Sessione_corrente().Area_comune_2 + QStringLiteral("/PROVA.XML")));
            EXPECT_TRUE(e.fatture.GetTrimString("FILE_PA").isEmpty());
        }

        // Different content marks the copy as the user's own; a second run that copied again would
        // bring "<foglio/>" back. The same QFile can be opened again because it was closed above.
        ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
        copia.write("<mio/>");
        copia.close();
        e.genera();
        ASSERT_TRUE(copia.open(QIODevice::ReadOnly));
        EXPECT_EQ(copia.readAll(), QByteArray("<mio/>"));
    }
}

// Three endings in turn: success, a stop after the checks, and a refusal by the checks. In each
// one the bar must get back the texts it had and no override cursor may remain.
TEST(FatturaXml, StatusTextAndHourglassWhileGeneratingBarPutBackAfter)
{
    Ambiente_xml e;
    Avanzamento_prova barra;
    barra.pannelli_barra = 2;
    // The texts on the bar before the run. The recorder notes each change as the panel number, a
    // colon and the text; the leading space here is the one seen after the colon.
    barra.iniziali = {{0, QStringLiteral(" Fatture")}, {1, QStringLiteral(" F10 Salva")}};
    e.avanzamento = &barra;
    e.nuovaFattura(111, kData, "F", 24.40, 4.40, {{"A", "VITE-M6", "Viti", "PZ", "22", 4, 5.00, 0, 20, 20}});
    ASSERT_EQ(e.genera().toStdString(), "0000A");
    // First the progress text in panel 0 and a blank in panel 1, then both former texts again, in
    // that order.
    EXPECT_EQ(barra.testi, L({"0: Generazione Fattura Elettronica in corso ...", "1:", "0: Fatture", "1: F10 Salva"}));
    // Qt stacks override cursors, so a null pointer here proves that every one set was also taken
    // off.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A simple bar; a stop after the checks comes under the hourglass.
    barra.pannelli_barra = 0;
    // A bar without panels is addressed as -1.
    barra.iniziali = {{-1, QStringLiteral(" Pronto")}};
    barra.testi.clear();
    modifica(e.tab_aut, 1, {{"N_FATXML", double(kMassimo_progressivo)}});
    e.tab_aut.Unlock(0);
    e.nuovaFattura(112, kData, "F", 24.40, 4.40, {{"A", "VITE-M6", "Viti", "PZ", "22", 4, 5.00, 0, 20, 20}});
    bool clessidra = false;
    // The cursor has to be looked at while the message is open, as it is gone once genera()
    // returns. Testing the pointer first covers a message shown with no override cursor.
    e.servizi.prompts.onCall = [&clessidra](const ui::PromptCall &) {
        clessidra = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };
    EXPECT_TRUE(e.genera().isEmpty());
    EXPECT_TRUE(clessidra);
    EXPECT_EQ(barra.testi, L({"-1: Generazione Fattura Elettronica in corso ...", "-1: Pronto"}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // A refusal of the checks shows no progress text and leaves the bar as it was.
    barra.testi.clear();
    // The counter is still at its limit, yet this refusal comes first: the checks on the data run
    // before any numbering.
    modifica(e.ditta, 1, {{"DI_REGIME", QStringLiteral("RF03")}});
    e.ditta.Unlock(0);
    EXPECT_TRUE(e.genera().isEmpty());
    EXPECT_EQ(barra.testi, L({"-1: Pronto"}));
}

TEST(FatturaXml, AttachesTheInvoicePdfAndTheDocumentFiles)
{
    Ambiente_xml e;
    // This company setting turns on the attachment of the invoice's PDF.
    modifica(e.ditta, 1, {{"DI_PDFXML", QStringLiteral("S")}});
    e.ditta.Unlock(0);
    e.nuovaFattura(114, kData, "F", 24.40, 4.40, {{"A", "VITE-M6", "Viti", "PZ", "22", 4, 5.00, 0, 20, 20}},
                   {{"CONTADOC", 1}});
    // No PDF yet: a warning, and the file without it.
    Sessione_corrente().Area_xmlpdf = AreaDiLavoro::q(e.area.anno() / "XMLPDF");
    QDir().mkpath(Sessione_corrente().Area_xmlpdf);
    Sessione_corrente().Partita_iva_ditta = QStringLiteral("01987654322");
    QString f = e.file(e.genera());
    Verifica_file(f);
    EXPECT_TRUE(e.servizi.prompts.texts().join(QLatin1Char('|')).contains(QStringLiteral("25_000114_01_fattura.pdf")));
    EXPECT_TRUE(Valori_xml(f, QStringLiteral("Allegati")).isEmpty());

    // The PDF copy written as ".PDF" and a zip of the document's folder.
    const QString pdf = Cartella_documenti(kData, QStringLiteral("FATTURE"), false);
    ASSERT_FALSE(pdf.isEmpty());
    QFile p(pdf + QStringLiteral("/25_000114_01_FATTURA.PDF"));
    ASSERT_TRUE(p.open(QIODevice::WriteOnly));
    p.write("%PDF-1.4 fattura");
    p.close();
    QDir().mkpath(e.cartella + QStringLiteral("/ALLEGATI"));
    // The names start with year, number in six digits and a further part. The first belongs to
    // invoice 114, the second to 115 and must not be attached.
    for (const char *nome : {"25_000114_01_Disegno.ZIP", "25_000115_01_altro.txt"}) {
        QFile a(e.cartella + QStringLiteral("/ALLEGATI/") + QString::fromLatin1(nome));
        ASSERT_TRUE(a.open(QIODevice::WriteOnly));
        a.write("PK contenuto");
    }
    QFile::remove(f);
    f = e.file(e.genera());
    Verifica_file(f);
    // Files are found whatever the case of their names and are listed in lower case, the PDF
    // before the others.
    EXPECT_EQ(Valori_xml(f, QStringLiteral("Allegati/NomeAttachment")),
              L({"25_000114_01_fattura.pdf", "25_000114_01_disegno.zip"}));
    // One value for two attachments: only the zip names a compression. The description likewise
    // goes with the PDF alone.
    EXPECT_EQ(Valori_xml(f, QStringLiteral("Allegati/AlgoritmoCompressione")), L({"ZIP"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("Allegati/DescrizioneAttachment")), L({"fattura n. 114 del 28.02.2025"}));
    EXPECT_EQ(Valori_xml(f, QStringLiteral("Allegati/Attachment")).at(0).toStdString(),
              QByteArray("%PDF-1.4 fattura").toBase64().toStdString());
    Sessione_corrente().Area_xmlpdf.clear();
    Sessione_corrente().Partita_iva_ditta.clear();
}

// Mapping and splitting seen through a whole file, where the character functions are tested alone
// further up.
TEST(FatturaXml, TextsOutsideTheSchemaClassesAreMapped)
{
    Ambiente_xml e;
    e.nuovaFattura(115, kData, "F", 24.40, 4.40,
                   {{"A", "VITE-M6", "Dado M6 € ]]> fine", "PZ", "22", 4, 5.00, 0, 20, 20}},
                   {{"DESTINATAR", QString(60, QLatin1Char('D'))},
                    {"CONS_INDIR", QString(60, QLatin1Char('I'))},
                    {"CONS_LOCAL", QString(60, QLatin1Char('L'))},
                    {"SEZIONALE", QStringLiteral("À")}});
    const QString f = e.file(e.genera());
    Verifica_file(f);
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DettaglioLinee/Descrizione")).at(0).toStdString(), "Dado M6 EUR ]]> fine");
    // The accented series letter loses its accent, since the document number belongs to the
    // narrower character class.
    EXPECT_EQ(Valori_xml(f, QStringLiteral("DatiGeneraliDocumento/Numero")), L({"115/A"}));
    // "DESTINAZIONE : " and 60 + 3 + 60 + 3 + 60 characters: 201, in two texts.
    const QStringList causali = Valori_xml(f, QStringLiteral("Causale"));
    // A text holds 200 characters at most. The 201st goes into a second element, and joining the
    // two must give back the whole text with nothing lost or added at the cut.
    ASSERT_EQ(causali.size(), 2);
    EXPECT_EQ(causali.at(0).size(), 200);
    EXPECT_EQ((causali.at(0) + causali.at(1)).toStdString(),
              ("DESTINAZIONE : " + QString(60, QLatin1Char('D')) + " - " + QString(60, QLatin1Char('I')) + " - " +
               QString(60, QLatin1Char('L')))
                  .toStdString());
}

// The destination text: the consignee ("IDEM" counts as none), then the
// delivery address and place each after " - " when given; nothing at all
// writes no destination text.
TEST(FatturaXml, TheDestinationTextJoinsTheGivenParts)
{
    struct Caso
    {
        const char *destinatario, *indirizzo, *localita;
        // Expected texts; an empty list means that no Causale element is written at all.
        QStringList causali;
    };
    // The separator belongs to the part that follows it. With no consignee the text therefore has
    // two spaces after the colon, and an empty address leaves no double dash.
    const Caso casi[] = {
        {"ROSSI SPA", "VIA ROMA 1", "FORLI", {"DESTINAZIONE : ROSSI SPA - VIA ROMA 1 - FORLI"}},
        {"ROSSI SPA", "", "FORLI", {"DESTINAZIONE : ROSSI SPA - FORLI"}},
        {"idem", "VIA ROMA 1", "", {"DESTINAZIONE :  - VIA ROMA 1"}},
        {"", "", "FORLI", {"DESTINAZIONE :  - FORLI"}},
        {"IDEM", "", "", {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.destinatario);
        Ambiente_xml e;
        e.nuovaFattura(116, kData, "F", 24.40, 4.40, {{"A", "VITE-M6", "Viti", "PZ", "22", 4, 5.00, 0, 20, 20}},
                       {{"DESTINATAR", QString::fromLatin1(c.destinatario)},
                        {"CONS_INDIR", QString::fromLatin1(c.indirizzo)},
                        {"CONS_LOCAL", QString::fromLatin1(c.localita)}});
        const QString f = e.file(e.genera());
        Verifica_file(f);
        EXPECT_EQ(Valori_xml(f, QStringLiteral("Causale")), c.causali);
    }
}

// Freeing the reference clears the identity, the sent mark and the archive name together, so the
// invoice counts as never written.
TEST(SigleFatture, FreedReferenceTakesANewProgressive)
{
    Ambiente_xml e;
    e.nuovaFattura(130, kData, "F", 24.40, 4.40, {{"A", "VITE-M6", "Viti", "PZ", "22", 4, 5.00, 0, 20, 20}});
    ASSERT_EQ(e.genera().toStdString(), "0000A");
    // Puts the invoice in the state of one already sent, so that the reset has something to undo
    // in each field.
    modifica(e.fatture, e.fattura, {{"INVIATA", QStringLiteral("1")}, {"SIGLAZIP", QStringLiteral("IT01_0000Z")}});
    e.fatture.Unlock(0);
    ASSERT_TRUE(Azzera_sigla_xml(e.fatture, e.fattura));
    e.fatture.Go(e.fattura);
    EXPECT_TRUE(e.fatture.GetTrimString("FILE_PA").isEmpty());
    EXPECT_EQ(e.fatture.GetTrimString("INVIATA").toStdString(), "0");
    EXPECT_TRUE(e.fatture.GetTrimString("SIGLAZIP").isEmpty());
    // The counter does not go back: 10 is used up, so the invoice takes 11, which is "0000B".
    EXPECT_EQ(e.genera().toStdString(), "0000B");
    EXPECT_EQ(Valori_xml(e.file(QStringLiteral("0000B")), QStringLiteral("ProgressivoInvio")), L({"2500000011"}));
}

// The series is restored only where nothing outside depends on the number. A sent invoice, one
// with a payment received and one whose totals record has a status keep the series they have.
TEST(SigleFatture, SeriesRestoreSkipsInvoicesKnownOutside)
{
    Ambiente_xml e;
    Tabella causamag{QStringLiteral("CAUSAMAG")};
    apriTabella(causamag, QStringLiteral("CAUSAMAG"));
    // The series is stored in lower case and must reach the invoice as "B".
    aggiungi(causamag, {{"SEZIONALE", QStringLiteral("b")}});
    struct Caso
    {
        int numero;
        Valori testata;
        double stato_totali;
        const char *atteso;
    };
    const Caso casi[] = {
        {140, {}, 0, "B"},
        {141, {{"INVIATA", QStringLiteral("1")}}, 0, "A"},
        {142, {{"INCASSO", 24.40}}, 0, "A"},
        {143, {}, 1, "A"},
    };
    std::vector<uint32_t> record;
    for (const Caso &c : casi) {
        e.nuovaFattura(c.numero, kData, "F", 24.40, 4.40, {{"A", "VITE-M6", "Viti", "PZ", "22", 4, 5.00, 0, 20, 20}},
                       {{"SEZIONALE", QStringLiteral("A")}});
        modifica(e.fatture, e.fattura, c.testata);
        e.fatture.Unlock(0);
        // The totals record of the invoice just made is the last in the table, so the record count
        // is also its number.
        modifica(e.totfat, e.totfat.RecCount(), {{"STATUS", c.stato_totali}});
        e.totfat.Unlock(0);
        record.push_back(e.fattura);
    }
    Esito_sezionali esito;
    ASSERT_TRUE(Ripristina_sezionali(e.fatture, causamag, e.totfat, nullptr, esito));
    // Skipped invoices are counted, not treated as errors: the call succeeds with 1 changed and 3
    // left alone.
    EXPECT_EQ(esito.aggiornate, 1);
    EXPECT_EQ(esito.saltate, 3);
    for (size_t i = 0; i < record.size(); ++i) {
        // The record numbers were gathered in the order of the cases, so the same index gives the
        // expected series.
        e.fatture.Go(record[i]);
        EXPECT_EQ(e.fatture.GetTrimString("SEZIONALE").toStdString(), casi[i].atteso) << casi[i].numero;
    }
    // The restore must not leave the whole invoice table locked for others when it ends.
    EXPECT_FALSE(e.fatture.FileLocked());
}
