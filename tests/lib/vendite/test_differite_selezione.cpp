// Deferred invoicing: the scan that finds the transport documents still to
// invoice, refuses those that cannot become invoice lines and copies the rest
// into the work tables.

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/archivi/archivi.h"
#include "lib/vendite/differite_selezione.h"
#include "lib/vendite/differite_tabelle.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>

#include <vector>

using namespace vorn;
using namespace vorn::test;

namespace {

// Passed to the scan as data_fattura. The January documents of the tests fall on or before it,
// while one dated 3 February 2025 must stay out.
const QDate kFattura(2025, 1, 31);

// A document line whose defaults pass the checks: 2 pieces at 10, VAT 22, so an amount of 20. A
// test overrides the fields it is about. Designated initializers must follow the order of
// declaration, so a new member's position matters to the existing calls.
struct Riga
{
    QString articolo = QStringLiteral("ART1");
    QString tipo = QStringLiteral("A");
    double qta = 2, prezzo = 10;
    QString iva = QStringLiteral("22");
    QString um = QStringLiteral("PZ");
};

// Builds a small archive for each test. SetUp opens the tables, fills the lookup rows and points
// the request s at them; the test adds documents with ddt(), runs Seleziona_ddt_differite(s), then
// reads the outcome from the work tables in lavoro and the messages from servizi.prompts.
// GoogleTest makes a new fixture object per test, so filters set on s in one test do not reach the
// next.
class SelezioneDifferite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The archive tables must be open before lavoro.Crea below, which receives three of them.
        for (auto [t, nome] : std::initializer_list<std::pair<Tabella *, const char *>>{{&clienti, "CLIENTI"},
                                                                                        {&bolle, "BOLLE"},
                                                                                        {&bolmov, "BOLMOV"},
                                                                                        {&bolalt, "BOLALT"},
                                                                                        {&causamag, "CAUSAMAG"},
                                                                                        {&articoli, "ARTICOLI"},
                                                                                        {&mezzi, "MEZZI"},
                                                                                        {&mezzitel, "MEZZITEL"},
                                                                                        {&artvar, "ARTVAR"},
                                                                                        {&condvend, "CONDVEND"},
                                                                                        {&clidesti, "CLIDESTI"},
                                                                                        {&piacon, "PIACON"},
                                                                                        {&tab_iva, "TAB_IVA"},
                                                                                        {&condpag, "CONDPAG"},
                                                                                        {&agenti, "AGENTI"},
                                                                                        {&listini, "LISTINI"},
                                                                                        {&ditta, "DITTA"},
                                                                                        {&fatture, "FATTURE"},
                                                                                        {&fatmov, "FATMOV"}})
            apriTabella(*t, QString::fromLatin1(nome));
        // A failure here leaves SetUp at once, before s has its table pointers. GoogleTest then
        // skips the test body, so no scan runs on null tables.
        ASSERT_TRUE(lavoro.Crea(fatture, fatmov, bolmov));
        // Documents refer to lookup rows by their position: CODCAUSA 1 is this causal and CODCAUSA
        // 2 the used-goods one after it. Inserting a row before them would change what the tests'
        // documents mean.
        aggiungi(causamag, {{"DESC", "DDT vendita"}, {"TIPO", "B"}, {"CLI_FOR", "C"}, {"SELARTICO", "A"}});
        aggiungi(causamag, {{"DESC", "DDT usato"}, {"TIPO", "B"}, {"CLI_FOR", "C"}, {"USATO", "S"}});
        // The single payment and the single agent are number 1. The refusal cases use payment 0
        // and agent 9 because neither exists.
        aggiungi(condpag, {{"PAGAMENTO", "Rimessa diretta"}});
        aggiungi(agenti, {{"NOMINATIVO", "Bianchi Luca"}});
        // Code 22 must stay the first VAT row: the EDI test changes record 1 to give this code its
        // EDI reference.
        aggiungi(tab_iva, {{"CODICE", "22"}, {"ALIQUOTA", 22}});
        aggiungi(tab_iva, {{"CODICE", "10"}, {"ALIQUOTA", 10}});
        aggiungi(tab_iva, {{"CODICE", "4"}, {"ALIQUOTA", 4}});
        aggiungi(tab_iva, {{"CODICE", "5"}, {"ALIQUOTA", 5}});
        aggiungi(tab_iva, {{"CODICE", "N1"}, {"ESENZIONE", "Escluso art. 15"}});
        aggiungi(tab_iva, {{"CODICE", "N2"}, {"ESENZIONE", "Non soggetto"}});
        aggiungi(tab_iva, {{"CODICE", "N3"}, {"ESENZIONE", "Non imponibile"}});
        // Same rate as code 22, but with IVANO set. The split payment case puts the two codes in
        // one document, so the rate cannot be what tells them apart.
        aggiungi(tab_iva, {{"CODICE", "SP"}, {"ALIQUOTA", 22}, {"IVANO", 1}});
        // The single article, hence the RECART 1 expected in the copied lines. Its last cost of
        // 12.34 is the base of the price percentage test.
        aggiungi(articoli, {{"CODICE", "ART1"}, {"DESC", "Vite inox 6x40"}, {"COSTO_ULT", 12.34}});
        // The two customers differ in number, name and VAT number; the rest of their data is the
        // same, so a wrong customer shows in those fields.
        rossi = cliente(100, 1, "Ferramenta Rossi Srl", "12345678903");
        verdi = cliente(100, 2, "Idraulica Verdi Snc", "01234567897");
        // Assigns a whole new request: members not named here, such as the number range, sigla,
        // edi, fisso and percentuale, take their defaults. The pointers lead to members of this
        // fixture and are valid as long as it lives.
        s = {.clienti = &clienti,
             .bolle = &bolle,
             .bolmov = &bolmov,
             .bolalt = &bolalt,
             .causamag = &causamag,
             .articoli = &articoli,
             .mezzi = &mezzi,
             .mezzitel = &mezzitel,
             .artvar = &artvar,
             .condvend = &condvend,
             .clidesti = &clidesti,
             .piacon = &piacon,
             .tab_iva = &tab_iva,
             .condpag = &condpag,
             .agenti = &agenti,
             .listini = &listini,
             .ditta = &ditta,
             .lavoro = &lavoro,
             .data_fattura = kFattura};
    }
    // Runs before the members are destroyed, so the work tables are closed while the archive
    // tables and the area still exist. GoogleTest calls it even when SetUp has failed.
    void TearDown() override { lavoro.Chiudi(); }

    // Returns the record number, which the tests compare with RECCLI and use as the record of a
    // fixed customer. The number pair 100 and 1 appears as 0100-0001 in the work table and as
    // 01000001 in the EDI file. The default raggruppamento of 1 puts a customer's documents on one
    // invoice.
    uint32_t cliente(int mmcc, int ssss, const char *nome, const char *partita_iva, int raggruppamento = 1)
    {
        return aggiungi(clienti, {{"MMCC", mmcc},
                                  {"SSSS", ssss},
                                  {"RAG_SOC", nome},
                                  {"INDIRIZZO", "Via Roma 1"},
                                  {"CAP", "20100"},
                                  {"LOCALITA", "Milano"},
                                  {"PROVINCIA", "MI"},
                                  {"CODISO", "IT"},
                                  {"COD_PARTIV", partita_iva},
                                  {"INDICEPA", "ABC1234"},
                                  {"EMAILFT", "fatture@example.it"},
                                  {"RAGG_BOLLE", raggruppamento}});
    }
    // Writes a header and its lines, tied by number, date, causal and customer. With no overrides
    // the document is one the scan accepts, as long as its date and lines are. Returns the
    // header's record, which the scan stores in PUNTA.
    uint32_t ddt(int numero, QDate data, int mmcc, int ssss, const std::vector<Riga> &righe, Valori altri = {})
    {
        const uint32_t r = aggiungi(bolle, {{"NUMERO", numero},
                                            {"DATA", data},
                                            {"CODCAUSA", 1},
                                            {"TIPO_CAUSA", "B"},
                                            {"STATO", "E"},
                                            {"MMCC", mmcc},
                                            {"SSSS", ssss},
                                            {"PAGAMENTO", 1}});
        // The overrides touch the header alone and come after the defaults, so they can replace
        // one of them, such as STATO "E" by "F". The lines below keep the values passed as
        // arguments and CODCAUSA 1.
        modifica(bolle, r, altri);
        // The amount is the plain product without rounding: 3 pieces at 5 give 15. A quantity of
        // -1 gives a negative amount too.
        for (const Riga &g : righe)
            aggiungi(bolmov, {{"NUMERO", numero},
                              {"DATA", data},
                              {"CODCAUSA", 1},
                              {"MMCC", mmcc},
                              {"SSSS", ssss},
                              {"TIPO", g.tipo},
                              {"ARTICOLO", g.articolo},
                              {"UM", g.um},
                              {"IVA", g.iva},
                              {"QTA", g.qta},
                              {"PREZZO", g.prezzo},
                              {"IMPORTO", g.qta * g.prezzo}});
        return r;
    }
    // The numbers of the documents in _BOLFTR, by record.
    std::vector<int> accettati()
    {
        // Leaves the work table in record order and past its last row, so a caller must move to a
        // row before reading fields.
        std::vector<int> n;
        Tabella &b = *lavoro.bolftr;
        b.SetOrder(0);
        for (b.GoTop(); !b.Eof(); b.Skip())
            n.push_back(b.GetLong("NUMERO"));
        return n;
    }
    QString messaggio(int numero, const char *data, const QString &motivo)
    {
        // The number is replaced first, then date and reason in a single call. That single pass
        // keeps a percent sign with a digit inside the reason from being taken for a placeholder.
        return QStringLiteral("ATTENZIONE ! N° DDT %1 del %2\n\n%3\n\nDDT non considerato")
            .arg(numero)
            .arg(data, motivo);
    }

    // Declared before the tables and therefore destroyed after them, as members go in reverse
    // order. Keep area and servizi first.
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella clienti, bolle, bolmov, bolalt, causamag, articoli, mezzi, mezzitel, artvar, condvend, clidesti, piacon,
        tab_iva, condpag, agenti, listini, ditta, fatture, fatmov;
    Tabelle_differite lavoro;
    Selezione_differite s;
    uint32_t rossi = 0, verdi = 0;
};

TEST_F(SelezioneDifferite, DocumentsToInvoiceAreCopiedAndGrouped)
{
    const uint32_t primo = ddt(1, QDate(2025, 1, 10), 100, 1, {Riga{}});
    // Two VAT codes in one document: 10 on the first line, the default 22 on the second, which
    // also keeps the default quantity of 2. They fill IVA1 and IVA2 below and leave IVA3 empty.
    ddt(2, QDate(2025, 1, 20), 100, 1, {Riga{.qta = 3, .prezzo = 5, .iva = "10"}, Riga{.prezzo = 4}});
    ddt(3, QDate(2025, 1, 15), 100, 1, {Riga{}}, {{"STATO", "F"}});      // invoiced already
    ddt(4, QDate(2025, 2, 3), 100, 1, {Riga{}});                         // after the invoice date
    ddt(5, QDate(2025, 1, 12), 100, 2, {Riga{}}, {{"CODAGE", 1}});       // the other customer, with its agent
    ddt(6, QDate(2025, 1, 13), 100, 2, {Riga{}}, {{"TIPO_CAUSA", "F"}}); // not a transport document
    ddt(7, QDate(2025, 1, 14), 100, 2, {Riga{}}, {{"CODCAUSA", 2}});     // used-goods causal: silently left
    ASSERT_TRUE(Seleziona_ddt_differite(s));
    // Counts documents, not lines: three are accepted although four lines are copied.
    EXPECT_EQ(s.accettati, 3);
    // Documents outside the selection by state, date, type or causal are passed over without a
    // message, unlike the refused ones of the next test.
    EXPECT_EQ(servizi.prompts.calls.size(), 0u) << servizi.prompts.texts().join("|").toStdString();
    EXPECT_EQ(accettati(), (std::vector<int>{1, 2, 5}));

    Tabella &b = *lavoro.bolftr;
    b.SetOrder(0);
    // Go takes a record of the work table, not a document number: record 3 further down is
    // document 5.
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("CLIENTE"), "Ferramenta Rossi Srl 0100-0001");
    EXPECT_EQ(b.GetLong("PUNTA"), int(primo));
    EXPECT_EQ(b.GetLong("RECCLI"), int(rossi));
    EXPECT_EQ(b.GetTrimString("PERIODO"), "202501");
    EXPECT_EQ(b.GetTrimString("DESCPAG"), "Rimessa diretta");
    EXPECT_EQ(b.GetTrimString("INDICEPA"), "ABC1234");
    EXPECT_EQ(b.GetInteger("FATTURA"), 1);
    EXPECT_TRUE(b.GetLogical("SELEZIONE"));
    b.Go(2);
    EXPECT_EQ(b.GetTrimString("IVA1"), "10");
    EXPECT_EQ(b.GetTrimString("IVA2"), "22");
    EXPECT_EQ(b.GetTrimString("IVA3"), "");
    EXPECT_EQ(b.GetInteger("FATTURA"), 1); // mode 1: one invoice for both documents
    b.Go(3);
    EXPECT_EQ(b.GetInteger("CODAGE"), 1);
    EXPECT_EQ(b.GetTrimString("NOMINATIVO"), "Bianchi Luca");

    // Four lines copied, with the document's number and date and the quantity
    // as a ceiling for the review.
    Tabella &m = *lavoro.bolmov;
    // One pair per copied line, document number and quantity. Document 2 gives two pairs, with 3
    // from its first line and the default 2 from its second.
    std::vector<std::pair<int, double>> righe;
    for (m.GoTop(); !m.Eof(); m.Skip()) {
        righe.emplace_back(m.GetLong("NDDT"), m.GetDouble("QTABOL"));
        EXPECT_EQ(m.GetDate("DDDT").isValid(), true);
        EXPECT_EQ(m.GetInteger("RECART"), 1);
    }
    EXPECT_EQ(righe, (std::vector<std::pair<int, double>>{{1, 2}, {2, 3}, {2, 2}, {5, 2}}));

    // A customer row each, and an invoice each.
    Tabella &c = *lavoro.clisel;
    // cliente() fills EMAILFT but no certified mail address, so EMAIL_1 is expected to hold the
    // former and ERRPEC to be set.
    QStringList nomi;
    for (c.GoTop(); !c.Eof(); c.Skip())
        nomi << c.GetTrimString("RAG_SOC") + "|" + c.GetTrimString("EMAIL_1") + "|" +
                    (c.GetLogical("ERRPEC") ? "senza PEC" : "PEC");
    EXPECT_EQ(nomi, (QStringList{"Ferramenta Rossi Srl|fatture@example.it|senza PEC",
                                 "Idraulica Verdi Snc|fatture@example.it|senza PEC"}));
    // Documents 1 and 2 share an invoice and document 5 has its own, so three documents make two
    // rows.
    int fatture_da_fare = 0;
    for (lavoro.clifat->GoTop(); !lavoro.clifat->Eof(); lavoro.clifat->Skip())
        ++fatture_da_fare;
    EXPECT_EQ(fatture_da_fare, 2);
}

TEST_F(SelezioneDifferite, RefusedDocumentsAreToldAndLeftOut)
{
    // Each code exists in TAB_IVA, so this document is refused for the number of its codes and not
    // for an unknown one.
    const std::vector<Riga> sette{Riga{.iva = "22"}, Riga{.iva = "10"}, Riga{.iva = "4"}, Riga{.iva = "5"},
                                  Riga{.iva = "N1"}, Riga{.iva = "N2"}, Riga{.iva = "N3"}};
    // A case has the lines of a document, the header fields to override and the reason the scan
    // must give. Apart from the fault under test the document is valid, so that a different check
    // cannot answer first.
    struct Caso
    {
        const char *nome;
        std::vector<Riga> righe;
        Valori testata;
        QString motivo;
    } casi[] = {
        {"negative quantity", {Riga{.qta = -1}}, {}, "Articolo ART1 con qtà minore di zero."},
        {"unknown article", {Riga{.articolo = "NONCE"}}, {}, "Articolo NONCE inesistente in archivio"},
        {"no payment", {Riga{}}, {{"PAGAMENTO", 0}}, "Tipo Pagamento 0 inesistente in archivio"},
        {"unknown agent", {Riga{}}, {{"CODAGE", 9}}, "Agente 9 inesistente in archivio"},
        {"no VAT code", {Riga{.iva = ""}}, {}, "Articolo ART1 con codice IVA non specificato."},
        {"unknown VAT code", {Riga{.iva = "99"}}, {}, "Codice Iva 99 inesistente in TABELLA IVA"},
        {"seven VAT codes", sette, {}, "Superato il numero massimo di ripartizione IVA"},
        {"only a transport charge", {Riga{.articolo = ".1", .tipo = "V"}}, {}, "Senza dettagli"},
        {"split payment with normal VAT",
         {Riga{.iva = "SP"}, Riga{.iva = "22"}},
         {},
         "Nello stesso documento e presente Iva normale e\nIva Art. 17/TER DPR 633/72"},
        {"gift at cost beside ordinary goods",
         {Riga{.um = "IM"}, Riga{}},
         {},
         "Iva Omaggio a Costo e Normale nello stesso DDT"},
        {"discount in goods without its VAT code",
         {Riga{.um = "SM"}},
         {},
         "Articolo ART1 con Unità di Misura SM errata"},
    };
    // Raised before each use: the eleven cases become documents 11 to 21 and the valid one after
    // them 22.
    int numero = 10;
    std::vector<int> attesi;
    QStringList messaggi;
    for (const Caso &c : casi) {
        // Date and customer are the same throughout, so the documents differ in number and
        // content. The expected messages are gathered in the order of insertion, which is the
        // order the scan must report them in.
        ddt(++numero, QDate(2025, 1, 10), 100, 1, c.righe, c.testata);
        messaggi << messaggio(numero, "10.01.2025", c.motivo);
    }
    // A valid document after the refused ones shows that a refusal does not end the scan.
    ddt(++numero, QDate(2025, 1, 10), 100, 1, {Riga{}});
    ASSERT_TRUE(Seleziona_ddt_differite(s));
    // Comparing the joined texts checks wording, order and number of messages together: a missing
    // or an extra one fails as well.
    EXPECT_EQ(servizi.prompts.texts().join("\n--\n").toStdString(), messaggi.join("\n--\n").toStdString());
    EXPECT_EQ(accettati(), std::vector<int>{numero});
}

TEST_F(SelezioneDifferite, QuestionsKeepOrRefuseTheDocument)
{
    // A line without quantity, then one without price: each asked; No refuses.
    ddt(1, QDate(2025, 1, 10), 100, 1, {Riga{.qta = 0}});
    ddt(2, QDate(2025, 1, 11), 100, 1, {Riga{.prezzo = 0}});
    ddt(3, QDate(2025, 1, 12), 100, 1, {Riga{.qta = 0}});
    // The answers are used up in the order of the questions, one per document here. The final No
    // falls on document 3, which has the same gap as document 1, so the answer alone decides
    // between them.
    servizi.prompts.answers = {ui::IDYES, ui::IDYES, ui::IDNO};
    ASSERT_TRUE(Seleziona_ddt_differite(s));
    // The two questions are laid out differently: a blank line precedes the request after a
    // missing quantity, a single line break after a missing price.
    EXPECT_EQ(servizi.prompts.texts(),
              (QStringList{"ATTENZIONE ! N° DDT 1 del 10.01.2025\n\nArticolo ART1 con qtà non specificata.\n\nSi vuole "
                           "riportare il DDT ?",
                           "ATTENZIONE ! N° DDT 2 del 11.01.2025\n\nCodice ART1 con prezzo non specificato.\nSi vuole "
                           "riportare il DDT ?",
                           "ATTENZIONE ! N° DDT 3 del 12.01.2025\n\nArticolo ART1 con qtà non specificata.\n\nSi vuole "
                           "riportare il DDT ?"}));
    EXPECT_EQ(accettati(), (std::vector<int>{1, 2}));
}

TEST_F(SelezioneDifferite, PricePercentageOnTheLastCost)
{
    struct Caso
    {
        double percentuale, prezzo, importo;
    } casi[] = {
        // 12,34 + 10 % (1,234 rounded to 1,23) = 13,57; two pieces 27,14.
        {10, 13.57, 27.14},
        // A decrease keeps the last cost as it is: 2 x 12,34.
        {-10, 12.34, 24.68},
    };
    // The price of 10 on the line must not survive: both cases expect a price built on the
    // article's last cost.
    ddt(1, QDate(2025, 1, 10), 100, 1, {Riga{.qta = 2, .prezzo = 10}});
    for (const Caso &c : casi) {
        // The work tables keep the rows of the previous run. Without emptying them GoTop below
        // could land on a line with the earlier percentage.
        ASSERT_TRUE(lavoro.Svuota());
        s.percentuale = c.percentuale;
        ASSERT_TRUE(Seleziona_ddt_differite(s));
        lavoro.bolmov->GoTop();
        // The comparison allows only a few units in the last place, so the price must really be
        // rounded to cents: an unrounded 13.574 would fail.
        EXPECT_DOUBLE_EQ(lavoro.bolmov->GetDouble("PREZZO"), c.prezzo) << c.percentuale;
        EXPECT_DOUBLE_EQ(lavoro.bolmov->GetDouble("IMPORTO"), c.importo) << c.percentuale;
    }
}

TEST_F(SelezioneDifferite, FiltersAndAFixedCustomer)
{
    ddt(1, QDate(2025, 1, 10), 100, 1, {Riga{}}, {{"SIGLA", "A"}});
    ddt(2, QDate(2025, 1, 11), 100, 1, {Riga{}}, {{"SIGLA", "B"}});
    ddt(3, QDate(2025, 1, 12), 100, 2, {Riga{}}, {{"SIGLA", "A"}});
    // Nothing in range: told, and nothing accepted.
    s.da_numero = 50;
    // The lower bound of 50 lies above the three numbers in the archive. An empty selection
    // returns false and gives one message.
    EXPECT_FALSE(Seleziona_ddt_differite(s));
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{"ATTENZIONE !\n\nDDT da fatturare inesistenti con le selezioni impostate."});
    s.da_numero = 0;

    ASSERT_TRUE(lavoro.Svuota());
    // The documents carry a capital "A", so a match here shows that the filter ignores case.
    s.sigla = "a";
    ASSERT_TRUE(Seleziona_ddt_differite(s));
    EXPECT_EQ(accettati(), (std::vector<int>{1, 3}));

    // Every document of both customers to the fixed customer: one customer row.
    ASSERT_TRUE(lavoro.Svuota());
    // With the filter lifted document 2, marked "B", comes back into the selection.
    s.sigla.clear();
    // The fixed customer replaces the one on each document. Documents 1 and 2 belong to Rossi, yet
    // the rows must show Verdi's number and name, and the grouping of 1 puts the three on a single
    // invoice.
    s.fisso = {.record = verdi,
               .mmcc = 100,
               .ssss = 2,
               .caption = "Idraulica Verdi Snc",
               .nome = "Idraulica Verdi Snc",
               .raggruppamento = 1};
    ASSERT_TRUE(Seleziona_ddt_differite(s));
    EXPECT_EQ(accettati(), (std::vector<int>{1, 2, 3}));
    Tabella &b = *lavoro.bolftr;
    for (b.GoTop(); !b.Eof(); b.Skip()) {
        EXPECT_EQ(b.GetInteger("SSSS"), 2);
        EXPECT_EQ(b.GetTrimString("CLIENTE"), "Idraulica Verdi Snc 0100-0002");
        EXPECT_EQ(b.GetInteger("FATTURA"), 1);
    }
    int clienti_righe = 0;
    for (lavoro.clisel->GoTop(); !lavoro.clisel->Eof(); lavoro.clisel->Skip())
        ++clienti_righe;
    EXPECT_EQ(clienti_righe, 1);
}

// EDI invoices: the customer's section of DOC_EDI.ini gives the
// identifiers; each gap asks whether to abandon (No: no EDI for him); the
// VAT codes of his lines need their EDI code.
TEST_F(SelezioneDifferite, EdiSectionOfTheCustomer)
{
    // The file lies in the shared folder of the test's own area, and its path is handed to the
    // scan in file_edi.
    const QString file = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("DOC_EDI.ini"));
    // Writes the section of customer 100/1, named by the two numbers padded to four digits each.
    // Calling it again replaces the recipient type, and the file must be saved before the scan
    // that is to read it.
    auto sezione = [&](const char *tipo) {
        IniFile ini(file.toStdString());
        ini.writeInteger(QStringLiteral("01000001"), QStringLiteral("ATTIVO"), 1);
        ini.writeString(QStringLiteral("01000001"), QStringLiteral("ID-EDIDEST-1"), QStringLiteral("8012345000017"));
        ini.writeString(QStringLiteral("01000001"), QStringLiteral("ID-EDIDEST-2"), QString::fromLatin1(tipo));
        ini.save();
    };
    s.edi = true;
    s.file_edi = file;
    s.partita_iva_ditta = QStringLiteral("01987654322");
    ddt(1, QDate(2025, 1, 10), 100, 1, {Riga{}});
    ddt(2, QDate(2025, 1, 11), 100, 2, {Riga{}}); // no section: no EDI, no check

    // The VAT code without its EDI code refuses the customer's document.
    sezione("EN");
    // True because document 2 is accepted. Its line has the same VAT code 22 without an EDI
    // reference, but its customer has no section and so is not checked.
    ASSERT_TRUE(Seleziona_ddt_differite(s));
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{messaggio(1, "10.01.2025",
                                    "Cliente : 01000001 - Ferramenta Rossi Srl\n\nCodice IVA \"22\" senza la specifica "
                                    "del riferimento EDI.")});
    EXPECT_EQ(accettati(), std::vector<int>{2});

    // With it: the identifiers, the invoicee and supplier from the VAT numbers.
    modifica(tab_iva, 1, {{"XEDI", "S22"}});
    tab_iva.Unlock(0);
    ASSERT_TRUE(lavoro.Svuota());
    // The recorded calls pile up from run to run, so they are cleared before each check on the
    // messages of a single run.
    servizi.prompts.calls.clear();
    ASSERT_TRUE(Seleziona_ddt_differite(s));
    EXPECT_TRUE(servizi.prompts.calls.empty()) << servizi.prompts.texts().join("|").toStdString();
    // This reference is used again after later calls of Svuota, which must therefore empty the
    // tables without replacing the table objects.
    Tabella &b = *lavoro.bolftr;
    b.SetOrder(0);
    b.Go(1);
    EXPECT_EQ(b.GetLong("NUMERO"), 1);
    EXPECT_TRUE(b.GetLogical("CLI_EDI"));
    EXPECT_EQ(b.GetTrimString("EDI_CID"), "8012345000017");
    EXPECT_EQ(b.GetTrimString("EDI_CTI"), "EN");
    // The invoicee comes from the customer's COD_PARTIV and the supplier from partita_iva_ditta,
    // both with the type VA; the recipient's identifier and type come from the file.
    EXPECT_EQ(b.GetTrimString("EDI_INT"), "12345678903");
    EXPECT_EQ(b.GetTrimString("EDI_ITI"), "VA");
    EXPECT_EQ(b.GetTrimString("EDI_FID"), "01987654322");
    EXPECT_EQ(b.GetTrimString("EDI_FTI"), "VA");
    b.Go(2);
    EXPECT_FALSE(b.GetLogical("CLI_EDI"));
    Tabella &r = *lavoro.bolmov;
    r.SetOrder(0);
    r.Go(1);
    // The line takes its EDI code and its rate from the TAB_IVA row of its VAT code: S22 and 22.
    EXPECT_EQ(r.GetTrimString("CODXEDI"), "S22");
    EXPECT_DOUBLE_EQ(r.GetDouble("ALIIVA"), 22);

    // A bad recipient type (the letters stand as they are): No keeps the run
    // without EDI for him, Yes abandons it.
    const QString domanda =
        QStringLiteral("ATTENZIONE !\n\nCliente : 01000001 - Ferramenta Rossi Srl\n\nIdentificativo "
                       "EDI Destinatario o Tipo (BGM) non specificato.\n\nNon sarà possibile "
                       "generare il Documento EDI per il Cliente.\n\nSi vuole abbandonare la "
                       "Fatturazione ?");
    // The lower-case "en" must be refused like the unknown "XX": unlike the sigla filter, this
    // check respects case. The VAT code already has its EDI reference, so the type is the one gap
    // left.
    for (const char *tipo : {"en", "XX"}) {
        sezione(tipo);
        ASSERT_TRUE(lavoro.Svuota());
        servizi.prompts.calls.clear();
        servizi.prompts.answers = {ui::IDNO};
        ASSERT_TRUE(Seleziona_ddt_differite(s));
        EXPECT_EQ(servizi.prompts.texts(), QStringList{domanda}) << tipo;
        // Answering No costs the customer his EDI document, not his invoice: document 1 is still
        // accepted, with CLI_EDI off.
        EXPECT_EQ(accettati(), (std::vector<int>{1, 2})) << tipo;
        b.Go(1);
        EXPECT_FALSE(b.GetLogical("CLI_EDI")) << tipo;
    }

    // The file still holds the type "XX" from the last turn of the loop, so the same question
    // comes up again.
    ASSERT_TRUE(lavoro.Svuota());
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    EXPECT_FALSE(Seleziona_ddt_differite(s));
    // The return value is false here as it is for an empty selection; this flag tells the two
    // apart. Document 2 is not accepted either, though its customer has no EDI.
    EXPECT_TRUE(s.abbandonata);
    EXPECT_EQ(servizi.prompts.texts(), QStringList{domanda});
    EXPECT_TRUE(accettati().empty());

    // A delivery address must be an EDI destination of the customer.
    sezione("EN");
    // The fixture adds no rows to CLIDESTI, so this address has nothing to match. Document 1 of
    // the same customer has no delivery address and stays accepted: the refusal concerns the
    // document, not the customer.
    ddt(3, QDate(2025, 1, 12), 100, 1, {Riga{}}, {{"CONS_INDIR", "VIA DEL PORTO 3"}});
    ASSERT_TRUE(lavoro.Svuota());
    servizi.prompts.calls.clear();
    ASSERT_TRUE(Seleziona_ddt_differite(s));
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{messaggio(3, "12.01.2025",
                                    "Indirizzo Destinatario : VIA DEL PORTO 3\n\nDestinatario DDT inesistente in "
                                    "tabella.")});
    EXPECT_EQ(accettati(), (std::vector<int>{1, 2}));
}

} // namespace
