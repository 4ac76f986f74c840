// Statements of account: the amounts of one document (a case table worked
// out by hand), the selection of every customer and of one customer over
// two years with its filters, the customer rows with their master data and
// statement address, and the mail texts with their defaults.

#include "lib/documenti/righe_documento.h"
#include "lib/incassi/estratto_conto.h"
#include "lib/incassi/estratto_conto_posta.h"

#include "incassi_fixture.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <map>

using namespace vorn;
using namespace vorn::test;

namespace {

// The statement date of nearly all the selections below: a collection dated up to this day counts
// as made, a later one as still falling due.
const QDate Giugno(2025, 6, 30);

// One row of the case table, filled by position, so the order of the fields matters. The first two
// lines of fields and the dates are the input, those with c_ the expected result.
struct Caso_importi
{
    const char *nome, *tipo;
    // tgen and acconto are given without sign even for credit notes, while incasso already has its
    // own. For an N of 300 with -50 collected and 100 down, the result is -300 in total, -50 - 100
    // = -150 collected and -150 open.
    double tgen, incasso, acconto;
    QDate data_incasso, elaborazione;
    // Two sums hold in every row: c_saldo is c_tgen less c_incasso, and c_saldotot is c_saldo less
    // c_ascadere.
    double c_tgen, c_incasso, c_saldo, c_ascadere, c_saldotot;
    // Follows the balance at the statement date, not what remains after the amounts falling due:
    // 1000 collected on 15 July is still open on 30 June although c_saldotot is 0.
    bool aperto;
};

} // namespace

TEST(EstrattoConto, AmountsOfOneDocument)
{
    const QDate dopo(2025, 7, 15), prima(2025, 6, 10);
    // In the second row the 1000 is collected after the statement date, so nothing counts as
    // collected, the balance is 1000, all of it falls due and 0 remains. Without a statement date
    // the same collection counts at once and the document is closed.
    const Caso_importi casi[] = {
        {"partly collected with a down payment", "F", 1000, 300, 200, {}, Giugno, 1000, 500, 500, 0, 500, true},
        {"collected in full after the date", "F", 1000, 1000, 0, dopo, Giugno, 1000, 0, 1000, 1000, 0, true},
        {"collected in full before the date", "F", 1000, 1000, 0, prima, Giugno, 1000, 1000, 0, 0, 0, false},
        {"collected on the date itself", "F", 500, 500, 0, Giugno, Giugno, 500, 500, 0, 0, 0, false},
        {"credit note collected", "N", 100, -100, 0, {}, Giugno, -100, -100, 0, 0, 0, false},
        {"credit note Z open", "Z", 250, 0, 0, {}, Giugno, -250, 0, -250, 0, -250, true},
        {"credit note collected after the date", "N", 100, -100, 0, dopo, Giugno, -100, 0, -100, -100, 0, true},
        {"credit note with a down payment", "N", 300, -50, 100, {}, Giugno, -300, -150, -150, 0, -150, true},
        {"no statement date: every collection made", "F", 1000, 1000, 0, dopo, {}, 1000, 1000, 0, 0, 0, false},
        {"cents kept", "F", 0.3, 0.1, 0.1, {}, Giugno, 0.3, 0.2, 0.1, 0, 0.1, true},
    };
    for (const Caso_importi &c : casi) {
        SCOPED_TRACE(c.nome);
        const Importi_estratto i = Importi_estratto_conto(QString::fromLatin1(c.tipo), c.tgen, c.incasso, c.acconto,
                                                          c.data_incasso, c.elaborazione);
        // The comparison allows four units in the last place, so a binary residue such as that of
        // 0.3 less 0.2 does not fail the row with cents.
        EXPECT_DOUBLE_EQ(i.tgen, c.c_tgen);
        EXPECT_DOUBLE_EQ(i.incasso, c.c_incasso);
        EXPECT_DOUBLE_EQ(i.saldo, c.c_saldo);
        EXPECT_DOUBLE_EQ(i.ascadere, c.c_ascadere);
        EXPECT_DOUBLE_EQ(i.saldotot, c.c_saldotot);
        EXPECT_EQ(i.aperto, c.aperto);
        // The payment date is given only when an amount falls due. The rows with such an amount
        // all use dopo; a row with another later date would need its own expected column.
        EXPECT_EQ(i.datapa, c.c_ascadere != 0 ? dopo : QDate());
    }
}

// An empty text means the criteria are accepted; otherwise the text is the message and campo names
// the input field to go back to.
TEST(EstrattoConto, CriteriaChecks)
{
    QString campo;
    // A first date without a last one is refused, just like a reversed pair.
    EXPECT_EQ(Controllo_criteri_estratto({.dal = QDate(2025, 1, 1)}, campo),
              QStringLiteral("ATTENZIONE ! Selezione date errata."));
    EXPECT_EQ(campo, QStringLiteral("ME_DATAINI"));
    EXPECT_EQ(Controllo_criteri_estratto({.dal = QDate(2025, 2, 1), .al = QDate(2025, 1, 1)}, campo),
              QStringLiteral("ATTENZIONE ! Selezione date errata."));
    EXPECT_EQ(Controllo_criteri_estratto({.numero_da = 5}, campo),
              QStringLiteral("ATTENZIONE ! Selezione numeri errata."));
    EXPECT_EQ(campo, QStringLiteral("AE_NUMEROINI"));
    // The reverse is accepted: an upper limit alone leaves the range open at the start, for dates
    // and for numbers.
    EXPECT_TRUE(Controllo_criteri_estratto({.al = QDate(2025, 1, 1), .numero_a = 7}, campo).isEmpty());
}

TEST(EstrattoConto, AddressesAStatementMayGoTo)
{
    // Blanks around the address and capitals do not make it invalid.
    for (const char *buona : {"amministrazione@bianchi.it", " Fatture@Bianchi.IT "})
        EXPECT_TRUE(Email_estratto_valida(QString::fromLatin1(buona))) << buona;
    // The text must be one bare address: lists, angle brackets, inner blanks, a missing name and a
    // domain without a dot are refused. A line break would end the recipient's header and start
    // another one, here a Bcc.
    for (const char *cattiva : {"", "bianchi.it", "@bianchi.it", "a b@bianchi.it", "a@b.it,c@d.it", "a@b.it;c@d.it",
                                "<a@b.it>", "a@b.it\r\nBcc: c@d.it", "a@bianchi"})
        EXPECT_FALSE(Email_estratto_valida(QString::fromLatin1(cattiva))) << cattiva;
}

namespace {

// Customers 1/7 ROSSI SPA in both years and 2/3 BIANCHI SRL in 2024 only;
// open documents 1000 (2025) and 250 (2024) of ROSSI, 120 (2024) of BIANCHI;
// a collected 400 of ROSSI.
struct Estratto_prova : Incassi_prova
{
    Estratto_prova()
    {
        // The order of these calls fixes the record numbers the tests use later: document 1 is
        // record 1 of 2025, document 8 is record 2 of 2024.
        fattura(1, QDate(2025, 3, 10), 1, "F", 1000, 300, 200);
        fattura(2, QDate(2025, 4, 2), 1, "F", 400, 400);
        fattura(7, QDate(2024, 11, 5), 1, "F", 250, 0, 0, true);
        const uint32_t b = fattura(8, QDate(2024, 12, 1), 1, "F", 120, 0, 0, true);
        // The helper writes customer 1/7, so the invoice is moved to 2/3 here.
        modifica(fatture24, b, {{"MMCC", 2}, {"SSSS", 3}});
        // Known to 2024 alone, with a name in mixed case to be capitalised and a statement address
        // that is not valid because of its comma, while the invoices' address is.
        aggiungi(clienti24, {{"MMCC", 2},
                             {"SSSS", 3},
                             {"RAG_SOC", QStringLiteral("Bianchi srl")},
                             {"LOCALITA", QStringLiteral("FORLI'")},
                             {"EMAILEC", QStringLiteral("amministrazione,bianchi@bianchi.it")},
                             {"EMAILFT", QStringLiteral("Fatture@Bianchi.it")},
                             {"CORTESEFT", QStringLiteral("Sig. Neri")}});
    }
    // Opens the archives at the first selection and keeps them for the next ones, so a test can
    // still alter tables and files before its first call.
    Esito_estratto seleziona(const Criteri_estratto &c, Estratto_conto &e)
    {
        if (!aperti)
            aperti = archivi.Apri();
        return Seleziona_estratto(archivi, c, e, nullptr);
    }
    // The text of the latest prompt shown, or an empty one if there was none; it also explains a
    // failed selection in the test output.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.back();
    }
    // Declared in the derived type, so it is destroyed before the tables and the area of the base.
    Archivi_estratto archivi;
    // Must go back to false when a test closes the archives itself, or the next selection would
    // run on closed ones.
    bool aperti = false;
};

std::string riga(const Cliente_estratto &k)
{
    return QStringLiteral("%1/%2 %3 %4 %5 %6 %7 %8")
        .arg(k.mmcc)
        .arg(k.ssss)
        .arg(k.rag_soc)
        .arg(k.tgen)
        .arg(k.incasso)
        .arg(k.saldo)
        .arg(k.ascadere)
        .arg(k.saldotot)
        .toStdString();
}

} // namespace

TEST(EstrattoConto, EveryCustomerOverTwoYears)
{
    Estratto_prova p;
    Estratto_conto e;
    ASSERT_EQ(p.seleziona({.data_elaborazione = Giugno}, e), Esito_estratto::Pronto) << p.ultimo().toStdString();
    ASSERT_EQ(e.clienti.size(), 2u);
    // Ordered by the name of each year's master, upper case.
    EXPECT_EQ(riga(e.clienti[0]), "2/3 BIANCHI SRL 120 0 120 0 120");
    // ROSSI adds up both years: 1000 + 250 in total, 300 + 200 collected, 750 open.
    EXPECT_EQ(riga(e.clienti[1]), "1/7 ROSSI SPA 1250 500 750 0 750");
    // Documents 1, 7 and 8; document 2 is fully collected and stays out.
    EXPECT_EQ(e.documenti.size(), 3u);

    // "tutte" brings the collected document too.
    ASSERT_EQ(p.seleziona({.data_elaborazione = Giugno, .tutte = true}, e), Esito_estratto::Pronto);
    // Document 2 adds its 400 to the total and to the collected amount alike, so the balance is
    // still 750.
    EXPECT_EQ(riga(e.clienti[1]), "1/7 ROSSI SPA 1650 900 750 0 750");

    // One year by the period; number, series and status filters.
    ASSERT_EQ(p.seleziona({.data_elaborazione = Giugno, .dal = QDate(2025, 1, 1), .al = QDate(2025, 12, 31)}, e),
              Esito_estratto::Pronto);
    ASSERT_EQ(e.clienti.size(), 1u);
    // Document 7 of 2024 drops out, and BIANCHI with it, whose one document is of December 2024.
    EXPECT_EQ(riga(e.clienti[0]), "1/7 ROSSI SPA 1000 500 500 0 500");
    ASSERT_EQ(p.seleziona({.data_elaborazione = Giugno, .numero_da = 8, .numero_a = 8}, e), Esito_estratto::Pronto);
    EXPECT_EQ(riga(e.clienti[0]), "2/3 BIANCHI SRL 120 0 120 0 120");
    modifica(p.clienti, 1, {{"STATUS", QStringLiteral("A")}});
    // Changed in both masters, so that the blank status tried below finds BIANCHI alone.
    modifica(p.clienti24, 1, {{"STATUS", QStringLiteral("A")}});
    // The filter value is the status padded to two characters and closed by a bar; two blanks
    // choose the customers without one.
    ASSERT_EQ(p.seleziona({.data_elaborazione = Giugno, .status = QStringLiteral("A |")}, e), Esito_estratto::Pronto);
    ASSERT_EQ(e.clienti.size(), 1u);
    EXPECT_EQ(e.clienti[0].mmcc, 1);
    ASSERT_EQ(p.seleziona({.data_elaborazione = Giugno, .status = QStringLiteral("  |")}, e), Esito_estratto::Pronto);
    ASSERT_EQ(e.clienti.size(), 1u);
    EXPECT_EQ(e.clienti[0].mmcc, 2);

    // A typed series with a quote is a value, not query text.
    EXPECT_EQ(p.seleziona({.data_elaborazione = Giugno, .sigla = QStringLiteral("A' OR '1'='1")}, e),
              Esito_estratto::Vuoto);
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE ! Documenti inesistenti con le selezioni impostate."));
}

// A customer whose record stands twice in CLIENTI joins its documents
// twice: each is still counted once, and the documents keep their order
// (name, account, date, number).
TEST(EstrattoConto, ACustomerRecordTwiceCountsEachDocumentOnce)
{
    Estratto_prova p;
    aggiungi(p.clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("Rossi Spa")}});
    // Same date as document 1, so that the number has to decide their order.
    p.fattura(3, QDate(2025, 3, 10), 1, "F", 60, 0);
    Estratto_conto e;
    ASSERT_EQ(p.seleziona({.data_elaborazione = Giugno}, e), Esito_estratto::Pronto) << p.ultimo().toStdString();
    ASSERT_EQ(e.clienti.size(), 2u);
    // ROSSI: 1.000,00 less 500,00 collected, 250,00 of 2024 and 60,00.
    EXPECT_EQ(riga(e.clienti[1]), "1/7 ROSSI SPA 1310 500 810 0 810");
    std::vector<std::pair<int, QDate>> documenti;
    for (const Documento_estratto &d : e.documenti)
        documenti.push_back({d.numero, d.data});
    // Document 8 comes first by name although document 7 is older; then 7 precedes 1 by date, and
    // 1 precedes 3 by number.
    EXPECT_EQ(documenti,
              (std::vector<std::pair<int, QDate>>{
                  {8, QDate(2024, 12, 1)}, {7, QDate(2024, 11, 5)}, {1, QDate(2025, 3, 10)}, {3, QDate(2025, 3, 10)}}));
}

// Names go in capitals letter by letter, accented ones too, and order the
// customers.
TEST(EstrattoConto, AccentedNamesInCapitals)
{
    Estratto_prova p;
    aggiungi(p.clienti, {{"MMCC", 3}, {"SSSS", 3}, {"RAG_SOC", QStringLiteral("Società àlfa")}});
    const uint32_t f = p.fattura(4, QDate(2025, 5, 2), 1, "F", 90, 0);
    modifica(p.fatture, f, {{"MMCC", 3}, {"SSSS", 3}});
    Estratto_conto e;
    ASSERT_EQ(p.seleziona({.data_elaborazione = Giugno}, e), Esito_estratto::Pronto) << p.ultimo().toStdString();
    ASSERT_EQ(e.clienti.size(), 3u);
    // toStdString gives UTF-8, so this source must be stored and compiled as UTF-8 for the
    // accented capitals to match.
    EXPECT_EQ(riga(e.clienti[2]), "3/3 SOCIETÀ ÀLFA 90 0 90 0 90");
}

// Giving both parts of the account selects a single customer, which the result reports in singolo,
// and leaves behind the work file read at the end.
TEST(EstrattoConto, OneCustomerThroughItsOrder)
{
    Estratto_prova p;
    Estratto_conto e;
    ASSERT_EQ(p.seleziona({.data_elaborazione = Giugno, .mmcc = 1, .ssss = 7}, e), Esito_estratto::Pronto);
    EXPECT_TRUE(e.singolo);
    ASSERT_EQ(e.clienti.size(), 1u);
    EXPECT_EQ(riga(e.clienti[0]), "1/7 ROSSI SPA 1250 500 750 0 750");
    ASSERT_EQ(e.documenti.size(), 2u);
    EXPECT_EQ(e.documenti[0].numero, 7); // 2024 first by date
    EXPECT_EQ(e.documenti[1].numero, 1);
    // The collection of document 1 dated after the statement date: the
    // 300 falls due.
    modifica(p.fatture, 1, {{"DATAINCEC", QDate(2025, 7, 1)}});
    ASSERT_EQ(p.seleziona({.data_elaborazione = Giugno, .mmcc = 1, .ssss = 7}, e), Esito_estratto::Pronto);
    // The 300 moves from collected to falling due: only the down payment of 200 is left as
    // collected, the balance is 1250 - 200 = 1050, and 1050 - 300 keeps the remainder at 750.
    EXPECT_EQ(riga(e.clienti[0]), "1/7 ROSSI SPA 1250 200 1050 300 750");

    // _FATXSIN holds every document of the ranges, the collected one too,
    // with the collection due later apart.
    p.archivi.Chiudi();
    p.aperti = false;
    Tabella x;
    ASSERT_TRUE(Apri_file_tabella(x, false, QStringLiteral("_FATXSIN.DBF"), QString(),
                                  Sessione_corrente().Area_comune_2, true));
    // Keyed by document number, which works because 1, 2 and 7 differ; a number present in both
    // years would overwrite its own entry.
    std::map<int, QString> righe;
    for (x.GoTop(); !x.Eof(); x.Skip(1))
        righe[int(x.GetLong("NUMERO"))] = QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                                              .arg(x.GetTrimString("RAG_SOC"))
                                              .arg(x.GetDouble("TGEN"))
                                              .arg(x.GetDouble("INCASSO"))
                                              .arg(x.GetDouble("ACCONTO"))
                                              .arg(x.GetDouble("ASCADERE"))
                                              .arg(Data_testo(x.GetDate("DATAPA")))
                                              .arg(x.GetInteger("PUNTACLI"));
    // Checked before the lookups, since operator[] adds an empty entry for a missing number.
    EXPECT_EQ(righe.size(), 3u);
    // Here the down payment of 200 stays in its own column and is not part of INCASSO, unlike in
    // the customer's sums above.
    EXPECT_EQ(righe[1], QStringLiteral("ROSSI SPA 1000 0 200 300 01.07.2025 1"));
    // The two blanks in a row enclose an empty payment date.
    EXPECT_EQ(righe[2], QStringLiteral("ROSSI SPA 400 400 0 0  1"));
    EXPECT_EQ(righe[7], QStringLiteral("ROSSI SPA 250 0 0 0  1"));
}

TEST(EstrattoConto, CustomerRowsWithMasterDataAndAddress)
{
    Estratto_prova p;
    Estratto_conto e;
    Criteri_estratto c{.data_elaborazione = Giugno};
    ASSERT_EQ(p.seleziona(c, e), Esito_estratto::Pronto);
    Tabella clixest, fatxest;
    ASSERT_TRUE(Apri_lavoro_estratto(clixest, fatxest));
    Totali_estratto t;
    // The fourth argument is the e-mail mode: a row starts selected only if it has an address to
    // send to.
    ASSERT_EQ(Riempi_clienti_estratto(p.archivi, e, c, true, clixest, t, nullptr), 2);
    EXPECT_EQ(t.clienti, 2);
    // 120 of BIANCHI and 1250 of ROSSI; the balances are 120 and 750.
    EXPECT_DOUBLE_EQ(t.tgen, 1370);
    EXPECT_DOUBLE_EQ(t.saldo, 870);
    clixest.Go(1);
    EXPECT_EQ(clixest.GetTrimString("RAG_SOC"), QStringLiteral("BIANCHI SRL"));
    EXPECT_EQ(clixest.GetInteger("ANNO"), 2024); // only the earlier year knows it
    EXPECT_EQ(clixest.GetTrimString("LOCALITA"), QStringLiteral("FORLI'"));
    // The statements' address holds a comma: the invoices' one is taken.
    EXPECT_EQ(clixest.GetTrimString("EMAILSEL"), QStringLiteral("fatture@bianchi.it"));
    // Comes from the invoices' fields as the address does, so the name fits the mailbox written
    // to.
    EXPECT_EQ(clixest.GetTrimString("CORTESESEL"), QStringLiteral("Sig. Neri"));
    EXPECT_TRUE(clixest.GetLogical("SELEZIONA"));
    clixest.Go(2);
    // ROSSI stands in both masters and the later year is taken.
    EXPECT_EQ(clixest.GetInteger("ANNO"), 2025);
    EXPECT_TRUE(clixest.GetTrimString("EMAILSEL").isEmpty());
    EXPECT_FALSE(clixest.GetLogical("SELEZIONA")); // e-mail mode without an address

    // The documents of the chosen customers only, with the row's address.
    for (const Gruppo_estratto &g : Gruppi_estratto(e))
        if (Cliente_del_gruppo(clixest, e, g, false))
            Aggiungi_documenti_estratto(fatxest, e, g, clixest);
    // ROSSI's two open documents stay out because its row is not selected.
    ASSERT_EQ(fatxest.RecCount(), 1u);
    fatxest.Go(1);
    EXPECT_EQ(fatxest.GetLong("NUMERO"), 8);
    EXPECT_DOUBLE_EQ(fatxest.GetDouble("SALDOTOT"), 120);
    EXPECT_EQ(fatxest.GetTrimString("LOCALITA"), QStringLiteral("FORLI'"));

    // A customer whose open documents add up to nothing is not listed.
    modifica(p.fatture24, 2, {{"TIPO_CAUSA", QStringLiteral("N")}});
    ASSERT_EQ(p.seleziona(c, e), Esito_estratto::Pronto);
    // As a credit note, document 8 brings BIANCHI to -120, and the customer gets no row. Its
    // amount is left out of the totals too: 750, not 630. The totals start afresh at each filling,
    // or the 870 of the first one would still be in them.
    EXPECT_EQ(Riempi_clienti_estratto(p.archivi, e, c, false, clixest, t, nullptr), 1);
    EXPECT_DOUBLE_EQ(t.saldo, 750);
}

TEST(EstrattoConto, MailTextsWithTheirDefaults)
{
    Incassi_prova p;
    Sessione &s = Sessione_corrente();
    // Set before the file is created and read, so that the signature lines checked below have
    // known values. The session is shared, and the test does not put the old values back.
    s.Ragione_sociale_ditta = QStringLiteral("FERRAMENTA BELLINI SRL");
    s.Indirizzo_ditta = QStringLiteral("VIA EMILIA 112");
    s.Cap_citta_ditta = QStringLiteral("47121 FORLI'");
    s.Partita_iva_ditta = QStringLiteral("P.IVA 01987654322");
    s.Codice_fiscale_ditta = QString();
    // Without the file the first reading must fail, which shows that reading does not create it.
    QFile::remove(File_mail_estratto());
    Mail_estratto m;
    EXPECT_FALSE(Leggi_mail_estratto(m));
    Crea_mail_estratto();
    QFile f(File_mail_estratto());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray scritto = f.readAll();
    EXPECT_TRUE(scritto.contains("Oggetto=Estratto Conto")) << scritto.constData();
    EXPECT_TRUE(scritto.contains("Riga 4=Vi preghiamo di controllare l'esattezza dei dati riportati e"));
    ASSERT_TRUE(Leggi_mail_estratto(m));
    EXPECT_EQ(m.risposta, 1);
    EXPECT_EQ(m.certificata, 0);
    const QStringList righe = Righe_mail_estratto(m);
    ASSERT_EQ(righe.size(), 15);
    EXPECT_EQ(righe[8], QStringLiteral("FERRAMENTA BELLINI SRL"));
    EXPECT_EQ(righe[10], QStringLiteral("47121 FORLI'"));
    // Both tax numbers share one line, joined by a blank.
    EXPECT_EQ(righe[11], QStringLiteral("P.IVA 01987654322 ")); // no fiscal code: a trailing blank
    EXPECT_TRUE(Testo_mail_estratto(m, QString()).startsWith(QStringLiteral("\r\nEstratto Conto.\r\n")));
    // The greeting and its line end go in front of the same text, whose own empty first line then
    // separates the two.
    EXPECT_TRUE(Testo_mail_estratto(m, QStringLiteral("Sig. Neri"))
                    .startsWith(QStringLiteral("Alla cortese attenzione di Sig. Neri\r\n\r\nEstratto Conto.")));
}

// An earlier year whose folder lacks its invoices stops the run with the
// year named; a year whose period ends before the selection is not read.
TEST(EstrattoConto, EarlierYearsMissingOrOutsideThePeriod)
{
    Estratto_prova p;
    Tabella areedit;
    apriTabella(areedit, QStringLiteral("AREEDIT"));
    areedit.GoTop();
    const QString area = areedit.GetTrimString("AREA");
    // Cuts after the last separator of either kind, so C:/X/2025 gives C:/X/2023. Without a
    // separator both searches return -1 and the year alone is left.
    const qsizetype taglio = std::max(area.lastIndexOf(QLatin1Char('/')), area.lastIndexOf(QLatin1Char('\\')));
    const QString vuota = area.left(taglio + 1) + QStringLiteral("2023");
    // The folder has to exist but stay empty: the case is a listed year without its invoices, not
    // a missing folder.
    ASSERT_TRUE(QDir().mkpath(AreaDiLavoro::q(p.area.anni.at(0).parent_path() / "2023")));
    aggiungi(areedit, {{"ANNO", 2023}, {"AREA", vuota}});
    Estratto_conto e;
    EXPECT_EQ(p.seleziona({.data_elaborazione = Giugno}, e), Esito_estratto::Fermato);
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE !\n\nFile Fatture inesistente in area 2023\n\nImpossibile "
                                         "continuare."));
    // The row just added is the last one; deleting it takes 2023 out of the list before the next
    // selection.
    areedit.Go(areedit.RecCount());
    areedit.Delete();
    areedit.Commit();

    // 2024's period ends before the first date chosen: only 2025 is read.
    Tabella ditta24;
    apriTabellaAnno(ditta24, QStringLiteral("DITTA"), p.area.anni.at(0));
    ditta24.GoTop();
    // Makes sure that record 1 exists for the change that follows.
    if (ditta24.Eof())
        aggiungi(ditta24, {});
    modifica(ditta24, 1, {{"DI_DATAILA", QDate(2024, 1, 1)}, {"DI_DATAFLA", QDate(2024, 12, 31)}});
    ASSERT_EQ(
        p.seleziona(
            {.data_elaborazione = Giugno, .dal = QDate(2025, 1, 1), .al = QDate(2025, 12, 31), .mmcc = 1, .ssss = 7},
            e),
        Esito_estratto::Pronto);
    // Document 1 is left: document 2 is of 2025 too, but fully collected.
    ASSERT_EQ(e.documenti.size(), 1u);
    EXPECT_EQ(e.documenti[0].anno, 2025);
}

// The working year's invoices unreadable by the query: the numbered message
// with the engine's text, and an error, so that the form is cleared.
TEST(EstrattoConto, AQueryThatFailsIsAnErrorNotAStop)
{
    Estratto_prova p;
    // Lets go of the fixture's own handle before the file is overwritten.
    p.fatture.Close();
    const QString file = AreaDiLavoro::q(p.area.anno()) + QStringLiteral("/FATTURE.DBF");
    {
        // The inner block closes the file, so its new content is on disk before the selection
        // opens the archives for the first time.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("non una tabella");
    }
    Estratto_conto e;
    EXPECT_EQ(p.seleziona({.data_elaborazione = Giugno}, e), Esito_estratto::Errore);
    // Only the beginning is compared, because the engine's own text follows and is not fixed here.
    EXPECT_TRUE(p.ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL 3.\nFine Lavoro.\n\n")))
        << p.ultimo().toStdString();
}
