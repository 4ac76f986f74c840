// The e-invoice gate: person types, the company's and the customer's
// reasons as case tables, questions for doubtful codes, silent mode.

#include "lib/anagrafiche/dati_fattura_elettronica.h"

#include "lib/archivi/archivi.h"
#include "platform/ui/scripted_services.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"

#include <gtest/gtest.h>

#include <functional>

using namespace vorn;
using namespace vorn::test;

// The country is weighed first: DE gives R even with a valid-looking Italian VAT number. Otherwise
// the VAT number and the shape of the fiscal code decide together. With a VAT number, an 11-digit
// fiscal code or none gives G and a 16-character one gives I; without a VAT number the same two
// shapes give E and F.
TEST(FatturaElettronica, PersonTypeFromCountryAndCodes)
{
    struct Caso
    {
        const char *paese, *piva, *cf, *tipo;
    } casi[] = {
        {"DE", "12345678903", "", "R"},
        {"", "12345678903", "", "G"},
        {"IT", "12345678903", "80012345676", "G"},
        {"IT", "12345678903", "RSSMRA80A01H501U", "I"},
        {"", "", "80012345676", "E"},
        {"", "", "RSSMRA80A01H501U", "F"},
        {"", "82345678901", "", "F"}, // a VAT number beginning with 8 is no VAT number here
    };
    for (const Caso &c : casi)
        EXPECT_EQ(Natura_fiscale(QString::fromLatin1(c.paese), QString::fromLatin1(c.piva), QString::fromLatin1(c.cf))
                      .toStdString(),
                  c.tipo)
            << c.paese << " " << c.piva << " " << c.cf;
}

namespace {

// One company and one customer that pass the gate as they stand, so a test changes only the fields
// it is about and any reason returned comes from that change. The area is declared first, so it
// outlives the tables opened after it.
struct Ambiente_fe
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella ditta{QStringLiteral("DITTA")}, clienti{QStringLiteral("CLIENTI")};
    uint32_t cliente = 0;
    Ambiente_fe()
    {
        apriTabella(ditta, QStringLiteral("DITTA"));
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        // The company has to stay the first record, because the company cases edit record 1 by
        // number. Its VAT number differs from the customer's, which the TD21 case relies on.
        aggiungi(ditta, {{"DI_DENOMIN", QStringLiteral("FERRAMENTA BELLINI SRL")},
                         {"DI_PARTITA", QStringLiteral("01987654322")},
                         {"DI_CODFITR", QStringLiteral("01987654322")},
                         {"DI_REGIME", QStringLiteral("RF01")},
                         {"DI_INDSEDE", QStringLiteral("VIA EMILIA 112")},
                         {"DI_CAPSEDE", QStringLiteral("47121")},
                         {"DI_COMSEDE", QStringLiteral("FORLI")},
                         {"DI_PROSEDE", QStringLiteral("FC")},
                         {"DI_ISCRUFF", QStringLiteral("FO")},
                         {"DI_NUMESAT", QStringLiteral("231457")},
                         {"DI_CAPVERS", 50000.0},
                         {"DI_SOCIO", QStringLiteral("SM")},
                         {"DI_LIQUIDA", QStringLiteral("LN")},
                         {"DI_CATDIT", QStringLiteral("SRL")}});
        // CODISO is left unset, and the gate then treats the customer as Italian. EMAILPEC is
        // unset too, so clearing INDICEPA leaves no delivery reference at all.
        cliente = aggiungi(clienti, {{"MMCC", 1},
                                     {"SSSS", 7},
                                     {"RAG_SOC", QStringLiteral("Rossi Srl")},
                                     {"COD_PARTIV", QStringLiteral("12345678903")},
                                     {"INDIRIZZO", QStringLiteral("VIA ROMA 1")},
                                     {"CAP", QStringLiteral("20100")},
                                     {"LOCALITA", QStringLiteral("MILANO")},
                                     {"PROVINCIA", QStringLiteral("MI")},
                                     {"INDICEPA", QStringLiteral("M5UXCR1")}});
    }
    // Runs the gate on the current records and returns its reason, empty when the document may go
    // on. It can be called repeatedly on one environment, since a new request is built each time.
    QString verifica(bool periodo = false, bool chiedi = false, bool silenzioso = false, const QString &tipo = {})
    {
        Verifica_fattura_elettronica v;
        v.ditta = &ditta;
        v.clienti = &clienti;
        v.record_cliente = cliente;
        v.periodo = periodo;
        v.chiedi = chiedi;
        v.silenzioso = silenzioso;
        v.tipo_documento = tipo;
        return Controllo_dati_fattura_elettronica(v);
    }
};

} // namespace

TEST(FatturaElettronica, CustomerReasons)
{
    struct Caso
    {
        const char *nome;
        // Fields written over the good customer; an empty list leaves it as it is.
        Valori cambia;
        const char *motivo;
    };
    // Reasons are compared whole, so the table also fixes which check speaks first. 82345678901
    // has a wrong check digit as well (6 is due), yet the person type is reported. A CAP of four
    // characters counts as missing or wrong, while five with a letter get the message about
    // digits. The PEC case clears INDICEPA so that the address is the only reference left.
    const Caso casi[] = {
        {"complete", {}, ""},
        {"VAT number of a natural person",
         {{"COD_PARTIV", QStringLiteral("82345678901")}},
         "Tipo Persona incongruente con la Partita IVA"},
        {"short recipient code",
         {{"INDICEPA", QStringLiteral("ABC")}},
         "Codice Destinatario non specificato o errato."},
        {"foreign code for an Italian",
         {{"INDICEPA", QStringLiteral("XXXXXXX")}},
         "Incongruenza tra Codice Destinatario \"XXXXXXX\" e codice ISO"},
        {"foreign with VAT number only",
         {{"CODISO", QStringLiteral("DE")}, {"INDICEPA", QStringLiteral("")}},
         "Partita IVA, Codice Fiscale o Identificativo fiscale Estero non specificati."},
        {"no address", {{"INDIRIZZO", QStringLiteral("")}}, "Indirizzo non specificato."},
        {"four-digit CAP", {{"CAP", QStringLiteral("2010")}}, "CAP non specificato o errato."},
        {"letter in CAP", {{"CAP", QStringLiteral("2010A")}}, "CAP errato. Deve contenere 5 caratteri numerici."},
        {"no province", {{"PROVINCIA", QStringLiteral("")}}, "Provincia non specificata."},
        {"bad PEC",
         {{"INDICEPA", QStringLiteral("")}, {"EMAILPEC", QStringLiteral("rossi@@pec")}},
         "Email PEC errata."},
        {"wrong VAT number", {{"COD_PARTIV", QStringLiteral("12345678901")}}, "Partita IVA errata."},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        // A new environment for each case keeps one case's edits and recorded boxes out of the
        // next.
        Ambiente_fe e;
        modifica(e.clienti, e.cliente, c.cambia);
        e.clienti.Unlock(0);
        EXPECT_EQ(e.verifica().toStdString(), c.motivo);
        // Silent: the same verdict, no box.
        const size_t prima = e.servizi.prompts.calls.size();
        // Questions are allowed here but silence wins: the wrong VAT number is refused without
        // being asked about.
        EXPECT_EQ(e.verifica(false, true, true).toStdString(), c.motivo);
        // The first call may already have recorded boxes, so the count is compared with the one
        // taken just before the silent call, not with zero.
        EXPECT_EQ(e.servizi.prompts.calls.size(), prima);
    }
}

TEST(FatturaElettronica, MissingReferenceWarnsOutsideThePeriodAndStopsWithinIt)
{
    Ambiente_fe e;
    modifica(e.clienti, e.cliente, {{"INDICEPA", QStringLiteral("")}});
    e.clienti.Unlock(0);
    // An empty result means the document passes, even though neither code nor PEC is present.
    EXPECT_EQ(e.verifica(false).toStdString(), "");
    EXPECT_EQ(e.verifica(true).toStdString(),
              "Cliente senza la specifica del Codice Destinatario e Indirizzo Email PEC.");
}

TEST(FatturaElettronica, DoubtfulVatNumberIsAskedWhenAllowed)
{
    Ambiente_fe e;
    // The first ten digits, 1234567890, call for check digit 3, so the final 1 makes the number
    // doubtful.
    modifica(e.clienti, e.cliente, {{"COD_PARTIV", QStringLiteral("12345678901")}});
    e.clienti.Unlock(0);
    e.servizi.prompts.answers = {6}; // Yes: taken as right
    EXPECT_EQ(e.verifica(false, true).toStdString(), "");
    // 7 is No. The record is unchanged since the Yes, so this also shows that the earlier answer
    // is not remembered.
    e.servizi.prompts.answers = {7};
    EXPECT_EQ(e.verifica(false, true).toStdString(), "Partita IVA errata.");
}

TEST(FatturaElettronica, CompanyChecksAndDocumentTypes)
{
    struct Caso
    {
        const char *nome;
        Valori cambia;
        const char *tipo;
        // Company faults give the fixed word ERRORE, while document type conflicts return their
        // full reason.
        const char *esito;
    };
    const Caso casi[] = {
        {"empty category", {{"DI_CATDIT", QStringLiteral("")}}, "", "ERRORE"},
        {"RF03 not accepted", {{"DI_REGIME", QStringLiteral("RF03")}}, "", "ERRORE"},
        {"capital not given", {{"DI_CAPVERS", 0.0}}, "", "ERRORE"},
        {"TD1 is no type of the lists", {}, "TD1", ""},
        {"TD24 passes", {}, "TD24", ""},
        {"TD17 for an Italian customer", {}, "TD17", "Incongruenza tra Tipo Documento TD17 e CODICE ISO."},
        {"TD21 with another company", {}, "TD21", "Per il Tipo Documento TD21, DITTA e CLIENTE devono coincidere."},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Ambiente_fe e;
        // Only the company varies; the customer stays good, so a type conflict comes from the type
        // passed in.
        modifica(e.ditta, 1, c.cambia);
        e.ditta.Unlock(0);
        EXPECT_EQ(e.verifica(false, false, false, QString::fromLatin1(c.tipo)).toStdString(), c.esito);
    }
}

TEST(FatturaElettronica, CustomerBoxNamesTheJoinedDenomination)
{
    // The name lines joined by one blank, an empty one adding none, the
    // blanks inside a line kept (as the XML writer names the customer).
    Ambiente_fe e;
    // The outer blanks go, the two inner ones stay and the whole is put in capitals: " Rossi  & C.
    // " and "Srl" become "ROSSI  & C. SRL". The address is emptied only to force a refusal, which
    // brings up the box.
    modifica(e.clienti, e.cliente,
             {{"RAG_SOC", QStringLiteral(" Rossi  & C. ")},
              {"DE_AGG2", QStringLiteral("Srl")},
              {"INDIRIZZO", QStringLiteral("")}});
    e.clienti.Unlock(0);
    EXPECT_EQ(e.verifica().toStdString(), "Indirizzo non specificato.");
    // Must stop the test here, because back() on an empty list is undefined.
    ASSERT_FALSE(e.servizi.prompts.calls.empty());
    // The box wraps the same reason that the call returns between the customer's name and the
    // closing sentence.
    EXPECT_EQ(e.servizi.prompts.calls.back().text.toStdString(),
              "ATTENZIONE !\n\nCLIENTE : ROSSI  & C. SRL\n\nIndirizzo non specificato.\n\nImpossibile confermare il "
              "documento.");
}
