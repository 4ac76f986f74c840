// The daily summary over one day of a small area: an invoice (goods, a
// goods-discount line and a transport line), a credit note, a receipt (and
// one not issued), a retail sale and its return, two transport documents
// (one that does not value its net), an order and an order with a causal
// that does not exist; documents of the day before and after left out. The
// work tables read back against figures worked by hand; the form checks its
// window, prints its sections and says when nothing was found.

#include "statistics/analisi/u_ssmovxgio.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/avanzamento.h"
#include "lib/statistiche/analisi/riepilogo_giornaliero.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/scripted_services.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"
#include "righe_lavoro.h"

#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// The window under test is this one date. Invoices 3 and 4 sit a day before and a day after it,
// and the test with many articles uses the date two days later, so that none of these documents
// mix with its own.
const QDate kGiorno(2025, 3, 10);

// The source tables with their rows, filled once by the constructor. The expected figures in the
// tests are worked from these rows, so a changed quantity, price or cost here must be carried
// through to several expected strings.
struct Dati_giorno
{
    // Held by pointer so that the references returned by t() stay valid when the vector grows: the
    // constructor keeps many of them while it opens further tables.
    std::vector<std::unique_ptr<Tabella>> tabelle;

    // Opens a table, keeps it for the life of the object and returns it for filling. Meant for one
    // call per name: a second call would add another entry, while p() would go on returning the
    // first.
    Tabella &t(const char *nome)
    {
        auto p = std::make_unique<Tabella>();
        apriTabella(*p, QString::fromLatin1(nome));
        tabelle.push_back(std::move(p));
        return *tabelle.back();
    }

    Dati_giorno()
    {
        Tabella &ditta = t("DITTA");
        aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")},
                         {"DI_PARTITA", QStringLiteral("01234567890")},
                         {"DI_DATAILA", QDate(2025, 1, 1)},
                         {"DI_DATAFLA", QDate(2025, 12, 31)}});
        Tabella &causali = t("CAUSAMAG");
        // No code is stored with a causal: the documents point to it by its place in the table, so
        // CODCAUSA 1 to 7 follows the order of the calls below. A new causal belongs at the end,
        // or the documents would point to the wrong ones.
        const auto causale = [&causali](const char *desc, const char *giacenza, const char *sca = "") {
            return aggiungi(causali, {{"DESC", QString::fromLatin1(desc)},
                                      {"GIACENZA", QString::fromLatin1(giacenza)},
                                      {"SCA_VALORE", QString::fromLatin1(sca)}});
        };
        causale("FATTURA", "-");           // 1
        causale("NOTA DI CREDITO", "+");   // 2
        causale("RICEVUTA", "-");          // 3
        causale("VENDITA BANCO", "-");     // 4
        // Causals 5 and 6 differ, apart from the description, only in SCA_VALORE. With "-" the net
        // of a transport document enters _XDDT; with an empty value the document is counted with
        // its packages and cost but its net is left out.
        causale("DDT VENDITA", "-", "-");  // 5
        causale("DDT C/VISIONE", "-", ""); // 6
        causale("ORDINE CLIENTE", "");     // 7
        Tabella &articoli = t("ARTICOLI");
        // The cost of 6 is behind nearly all the expected costs, for example 10 pieces x 6 = 60.
        // Status A is given on purpose without a description anywhere, to bring out the text for a
        // missing code.
        aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                            {"GRUPPO", QStringLiteral("G1")},
                            {"STATUS", QStringLiteral("A")},
                            {"TIPO_PROD", QStringLiteral("T1")},
                            {"CLASSE", QStringLiteral("C1")},
                            {"COSTO_ULT", 6}});
        // An article with a cost of 0 and no group, status, type or class. It serves the receipt:
        // the cost is then marked with "*" in NOCOS and the group totals fall under the empty
        // code.
        aggiungi(articoli, {{"CODICE", QStringLiteral("A2")}, {"COSTO_ULT", 0}});
        aggiungi(t("GRUPPI"), {{"CODICE", QStringLiteral("G1")}, {"DESC", QStringLiteral("FERRAMENTA")}});
        aggiungi(t("TIPOPROD"), {{"CODICE", QStringLiteral("T1")}, {"DESC", QStringLiteral("MINUTERIA")}});
        aggiungi(t("CLASSI"), {{"CODICE", QStringLiteral("C1")}, {"DESC", QStringLiteral("PRIMA SCELTA")}});
        aggiungi(t("VETTORI"), {{"NOMINATIVO", QStringLiteral("TRASPORTI VELOCI")}});
        Tabella &clienti = t("CLIENTI");
        // Customer 7 is entered before customer 8, but 8 comes first by name. This lets the test
        // tell the two indexes of _XFATVET apart: one gives 7 then 8, the other 8 then 7.
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("MARIO BIANCHI")}});
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 8}, {"RAG_SOC", QStringLiteral("LUCA VERDI")}});

        // Invoices: 100 + 5 transport, 22 %; the credit note of 2 pieces.
        Tabella &fatture = t("FATTURE");
        Tabella &fatmov = t("FATMOV");
        // Writes an invoice or credit note header: the fields shared by them all, with account 1
        // and carrier 1, followed by the amounts of the single document. The lines are added
        // separately.
        const auto fattura = [&](int numero, QDate data, int causa, const char *tipo, int ssss, Valori importi) {
            Valori v{{"NUMERO", numero}, {"DATA", data}, {"CODCAUSA", causa},
                     {"MMCC", 1},        {"SSSS", ssss}, {"TIPO_CAUSA", QString::fromLatin1(tipo)},
                     {"CODVET", 1}};
            v.insert(v.end(), importi.begin(), importi.end());
            aggiungi(fatture, v);
        };
        const auto riga = [](Tabella &righe, Valori v) { aggiungi(righe, v); };
        // The header totals are written, not worked out from the lines, and _XFAT takes them as
        // they are. They must agree by hand: 10 x 10 = 100 goods, plus 5 is 105, 22 % of it is
        // 23.10, in all 128.10.
        fattura(1, kGiorno, 1, "F", 7,
                {{"TMER", 100},
                 {"TSPE", 5},
                 {"TNET", 105},
                 {"TIMP", 105},
                 {"TIVA", 23.10},
                 {"TGEN", 128.10},
                 {"TPROV", 5},
                 {"COLLI", 2},
                 {"CODAGE", 1}});
        // Number, date and causal tie a line to its invoice, so the three lines below start from
        // the same values.
        const Valori f1{{"NUMERO", 1}, {"DATA", kGiorno}, {"CODCAUSA", 1}};
        // Both lists come by value, so the fields are appended to a copy and f1 can be used again
        // for the next line.
        const auto con = [](Valori base, Valori altro) {
            base.insert(base.end(), altro.begin(), altro.end());
            return base;
        };
        // The code is in lower case while the table has A1: the line must still find the article,
        // or its cost of 60 would be missing from the 72 of the invoice.
        riga(fatmov, con(f1, {{"TIPO", QStringLiteral("A")},
                              {"ARTICOLO", QStringLiteral("a1")},
                              {"UM", QStringLiteral("PZ")},
                              {"QTA", 10},
                              {"PREZZO", 10},
                              {"PROVV", 5},
                              {"COLLI", 2}}));
        // Goods given as a discount: no price, so no revenue, but 2 x 6 = 12 of cost. The quantity
        // goes to QTASM in a row of its own under SM, which shows no markup since there is nothing
        // to set the cost against.
        riga(fatmov, con(f1, {{"TIPO", QStringLiteral("A")},
                              {"ARTICOLO", QStringLiteral("A1")},
                              {"UM", QStringLiteral("SM")},
                              {"QTA", 2}}));
        // The transport line has a price and no quantity. Its 5 is in the header's net, but it
        // must not reach the goods by quantity, carrier or group, where the revenue stays at 100
        // less the 20 credited.
        riga(fatmov, con(f1, {{"TIPO", QStringLiteral("A")}, {"ARTICOLO", QStringLiteral(".1")}, {"PREZZO", 5}}));
        // The amounts of a credit note are stored positive, as are its line's quantity and price.
        // The summary turns the sign, so 20 here is expected as -20 and the 2 pieces as -2.
        fattura(2, kGiorno, 2, "N", 8, {{"TMER", 20}, {"TNET", 20}, {"TIMP", 20}, {"TIVA", 4.40}, {"TGEN", 24.40}});
        riga(fatmov, {{"NUMERO", 2},
                      {"DATA", kGiorno},
                      {"CODCAUSA", 2},
                      {"TIPO", QStringLiteral("A")},
                      {"ARTICOLO", QStringLiteral("A1")},
                      {"UM", QStringLiteral("PZ")},
                      {"QTA", 2},
                      {"PREZZO", 10}});
        // The days around the window.
        fattura(3, kGiorno.addDays(-1), 1, "F", 7, {{"TNET", 999}});
        // The nets 999 and 888 are far from the other figures, so a document let in by mistake
        // shows in the total. The 999 is wanted later, in the run without a lower bound; the 888
        // is past the end of the window there too.
        fattura(4, kGiorno.addDays(1), 1, "F", 7, {{"TNET", 888}});

        // Receipts: one issued (an article without cost), one not.
        Tabella &ricevute = t("RICEVUTE");
        Tabella &ricmov = t("RICMOV");
        aggiungi(ricevute, {{"NUMERO", 1},
                            {"DATA", kGiorno},
                            {"CODCAUSA", 3},
                            {"TMER", 30},
                            {"TNET", 30},
                            {"TIMP", 30},
                            {"TIVA", 6.60},
                            {"TGEN", 36.60}});
        riga(ricmov, {{"NUMERO", 1},
                      {"DATA", kGiorno},
                      {"CODCAUSA", 3},
                      {"TIPO", QStringLiteral("A")},
                      {"ARTICOLO", QStringLiteral("A2")},
                      {"UM", QStringLiteral("PZ")},
                      {"QTA", 3},
                      {"PREZZO", 10}});
        // STATO 1 is what sets this receipt apart as not issued. If it were counted, the net in
        // _XRIC would be 807 instead of 30 and the number of receipts 2.
        aggiungi(ricevute, {{"NUMERO", 2}, {"DATA", kGiorno}, {"CODCAUSA", 3}, {"STATO", 1}, {"TNET", 777}});

        // A retail sale of 2 pieces at 15,00 and the return of one.
        Tabella &movmag = t("MOVMAG");
        Tabella &movdet = t("MOVDET");
        // Sale and return share causal 4 and both have positive amounts, so only TIPO tells them
        // apart: V adds and J takes away. The day comes to 2 - 1 = 1 piece and 30 - 15 = 15 of
        // revenue, yet two documents.
        for (auto [n, tipo, qta] : {std::tuple{1, "V", 2}, std::tuple{2, "J", 1}}) {
            aggiungi(movmag, {{"N_REGISTRA", n},
                              {"DATA_REG", kGiorno},
                              {"CAUSALE", 4},
                              {"TIPO", QString::fromLatin1(tipo)},
                              {"TMER", 15.0 * qta},
                              {"TNET", 15.0 * qta},
                              {"TGEN", 15.0 * qta}});
            riga(movdet, {{"N_REGISTRA", n},
                          {"DATA_REG", kGiorno},
                          {"TIPO", QStringLiteral("A")},
                          {"ARTICOLO", QStringLiteral("A1")},
                          {"UM", QStringLiteral("PZ")},
                          {"QTA", qta},
                          {"PREZZO", 15}});
        }
        // A movement of another kind is no retail sale.
        aggiungi(movmag, {{"N_REGISTRA", 3}, {"DATA_REG", kGiorno}, {"CAUSALE", 4}, {"TIPO", QStringLiteral("C")}});

        // Transport documents: one valued, one whose causal does not value it.
        Tabella &bolle = t("BOLLE");
        Tabella &bolmov = t("BOLMOV");
        // Number, causal, quantity and packages. The nets are 50 and 40; the 40 belongs to causal
        // 6 and must stay out of _XDDT, while the quantities, 5 and 4, are both totalled in
        // _XDDTQTA.
        for (auto [n, causa, qta, colli] : {std::tuple{1, 5, 5, 3}, std::tuple{2, 6, 4, 1}}) {
            aggiungi(bolle, {{"NUMERO", n},
                             {"DATA", kGiorno},
                             {"CODCAUSA", causa},
                             {"MMCC", 1},
                             {"SSSS", 7},
                             {"CODVET", 1},
                             {"COLLI", colli},
                             {"TNET", 10.0 * qta}});
            riga(bolmov, {{"NUMERO", n},
                          {"DATA", kGiorno},
                          {"CODCAUSA", causa},
                          {"TIPO", QStringLiteral("A")},
                          {"ARTICOLO", QStringLiteral("A1")},
                          {"UM", QStringLiteral("PZ")},
                          {"QTA", qta},
                          {"PREZZO", 10},
                          {"COLLI", colli}});
        }

        // An order of 7 pieces less 10 % on the header, and one with a causal
        // that does not exist.
        Tabella &ordcli = t("ORDCLI");
        Tabella &ordmovc = t("ORDMOVC");
        // The header discount of 10 % takes 7 from 70 and leaves 63. The line below is entered at
        // its full price, so its value agrees with the header only if the summary applies SCONTO1
        // to the lines as well.
        aggiungi(ordcli, {{"NUMERO", 1},
                          {"DATA", kGiorno},
                          {"CODCAUSA", 7},
                          {"SCONTO1", 10},
                          {"TMER", 70},
                          {"TSCO", 7},
                          {"TNET", 63},
                          {"TGEN", 76.86}});
        // Order lines differ from the other documents' lines: the quantity is in QTAORD and the
        // line has no causal, so number and date are what links it to its order.
        riga(ordmovc, {{"NUMERO", 1},
                       {"DATA", kGiorno},
                       {"DETTAGLIO", 1},
                       {"TIPO", QStringLiteral("A")},
                       {"ARTICOLO", QStringLiteral("A1")},
                       {"UM", QStringLiteral("PZ")},
                       {"QTAORD", 7},
                       {"PREZZO", 10}});
        // There is no causal in place 99, so this order gives a message and stays out of _XORD,
        // whose count remains 1. It has a net of 50, which would turn the 63 into 113 if it were
        // added.
        aggiungi(ordcli, {{"NUMERO", 2}, {"DATA", kGiorno}, {"CODCAUSA", 99}, {"TNET", 50}});
        // These two stay empty, but archivi() hands them over, so they must be open or their
        // pointers would be null.
        for (const char *n : {"MEZZI", "TIPOSTMA"})
            t(n);
    }

    // Finds a table opened by t(), or gives null if the name was never opened. The tests also use
    // it to change the source rows before a run.
    Tabella *p(const char *nome)
    {
        for (const auto &x : tabelle)
            if (x->Nome() == QLatin1String(nome))
                return x.get();
        return nullptr;
    }
    Archivi_riepilogo archivi()
    {
        // Filled by position with pointers of one type, so two names swapped would still compile.
        // The names run in alphabetical order, which helps in checking them.
        return {p("ARTICOLI"), p("BOLLE"),  p("BOLMOV"),   p("CAUSAMAG"), p("CLASSI"), p("CLIENTI"), p("FATMOV"),
                p("FATTURE"),  p("GRUPPI"), p("MEZZI"),    p("MOVDET"),   p("MOVMAG"), p("ORDCLI"),  p("ORDMOVC"),
                p("RICEVUTE"), p("RICMOV"), p("TIPOPROD"), p("TIPOSTMA"), p("VETTORI")};
    }
};

// A progress that answers Esc at its n-th step.
class Esc_al_passo : public Avanzamento
{
public:
    explicit Esc_al_passo(int n) : m_n(n) {}
    int pannelli() const override { return 0; }
    QString testo(int) const override { return {}; }
    void mostra(const QString &, int) override {}
    void inizia(const QString &, bool) override {}
    void termina() override {}
    void domanda(const QString &) override {}
    // The count goes up before the comparison: with 3, the first two calls answer no, the third
    // and those after it answer yes. The run is thus stopped after it has started, at the same
    // point each time.
    bool abbandonato() override { return ++m_passi >= m_n; }

private:
    int m_n, m_passi = 0;
};

// Gives each test its own area, source tables, work tables and scripted prompts, so rows changed
// or deleted by one test are not seen by another.
class RiepilogoGiornaliero : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The area comes first: the source tables are opened in it and the path used for the work
        // tables is read from the session after it is set up.
        area = std::make_unique<AreaDiLavoro>();
        dati = std::make_unique<Dati_giorno>();
        // A failure here ends the set-up and the test body is not run, so the tests can count on
        // the work tables being there.
        ASSERT_TRUE(Crea_tabelle_analisi(Tabelle_riepilogo_giornaliero(), Sessione_corrente().Area_comune_2, lavoro));
    }
    // A name not found is recorded as a failure and the first table is returned, so that the test
    // can go on and report the rest. It needs at least one work table: it can't be used once a
    // test has cleared them.
    Tabella &tab(const QString &nome)
    {
        for (const auto &t : lavoro)
            if (t->Nome() == nome)
                return *t;
        ADD_FAILURE() << nome.toStdString();
        return *lavoro.front();
    }
    // Members are destroyed in reverse order, so the work tables and the source tables go before
    // the area that holds them. Keep the area declared first.
    std::unique_ptr<AreaDiLavoro> area;
    ui::ScriptedServices servizi;
    std::unique_ptr<Dati_giorno> dati;
    std::vector<std::unique_ptr<Tabella>> lavoro;
};

} // namespace

// One run fills all the work tables, which are then compared row by row as text. Fields that are
// zero or empty do not appear in that text, so a missing name is checked too: no TRIC on the
// credit note means that it has no markup.
TEST_F(RiepilogoGiornaliero, TheDayTotalledByCausalKindCarrierAndCode)
{
    // The same date at both ends selects that day, since both bounds are included. With no
    // progress object there is nothing that could interrupt the run.
    const Esito_riepilogo e = Calcola_riepilogo_giornaliero(dati->archivi(), lavoro, kGiorno, kGiorno, nullptr);
    EXPECT_TRUE(e.trovati);
    EXPECT_FALSE(e.abbandonato);
    // The order with causal 99: one message, the rest counted.
    EXPECT_EQ(
        servizi.prompts.texts(),
        QStringList{QStringLiteral("ATTENZIONE ! Causale 99 del' Ordine n° 2 del 10.03.2025 inesistente o errata")});

    // Invoice: cost 10 x 6 + 2 x 6 = 72, commission 5 on the header; markup
    // 100 - (72 + 5) / 105 x 100 = 26,67. Credit note: all negative, no markup.
    EXPECT_EQ(righe(tab(QStringLiteral("_XFAT"))),
              (QStringList{QStringLiteral("CAUSALE=1 DESCCAU=FATTURA TMER=100 TSPE=5 TNET=105 TIMP=105 TIVA=23.1 "
                                          "TGEN=128.1 TPRO=5 TCOL=2 TNUM=1 TCOS=72 TRIC=26.67"),
                           QStringLiteral("CAUSALE=2 DESCCAU=NOTA DI CREDITO TMER=-20 TNET=-20 TIMP=-20 TIVA=-4.4 "
                                          "TGEN=-24.4 TNUM=1 TCOS=-12")}));
    // 10 sold less 2 returned; the goods discount apart; commission 5 % of 100;
    // the line packages of the invoice only; markup 100 - 48 / 80 x 100 = 40.
    EXPECT_EQ(righe(tab(QStringLiteral("_XFATQTA"))),
              (QStringList{QStringLiteral("TIPO=A UM=PZ QTA=8 QTATOT=8 TMER=80 TPRO=5 TCOL=2 TCOS=48 TRIC=40"),
                           QStringLiteral("TIPO=A UM=SM QTASM=2 QTATOT=2 TCOS=12")}));
    // Second index: each carrier row, then its customers' rows.
    Tabella &vet = tab(QStringLiteral("_XFATVET"));
    vet.SetOrder(2);
    // A carrier row is the sum of its customers' rows for the same unit: 10 - 2 = 8 pieces, 100 -
    // 20 = 80, cost 60 - 12 = 48. SECLI=S marks the customers' rows, and within a unit these go by
    // name.
    EXPECT_EQ(righe(vet),
              (QStringList{QStringLiteral("CODICE=1 DESC=TRASPORTI VELOCI QTAFAT=8 IMPFAT=80 UM=PZ TCOS=48 TRIC=40 "
                                          "TCOL=2 TIPO=A"),
                           QStringLiteral("CODICE=1 DESC=TRASPORTI VELOCI MMCC=1 SSSS=8 RAG_SOC=LUCA VERDI QTAFAT=-2 "
                                          "IMPFAT=-20 UM=PZ TCOS=-12 TIPO=A SECLI=S"),
                           QStringLiteral("CODICE=1 DESC=TRASPORTI VELOCI MMCC=1 SSSS=7 RAG_SOC=MARIO BIANCHI "
                                          "QTAFAT=10 IMPFAT=100 UM=PZ TCOS=60 TRIC=40 TCOL=2 TIPO=A SECLI=S"),
                           QStringLiteral("CODICE=1 DESC=TRASPORTI VELOCI QTAFAT=2 UM=SM TCOS=12 TIPO=A"),
                           QStringLiteral("CODICE=1 DESC=TRASPORTI VELOCI MMCC=1 SSSS=7 RAG_SOC=MARIO BIANCHI "
                                          "QTAFAT=2 UM=SM TCOS=12 TIPO=A SECLI=S")}));
    // First index: equal keys as the rows were appended, so each carrier
    // row comes before its customers' rows, these in the order met.
    vet.SetOrder(1);
    // Only the order matters here, as the figures were checked above, so each row is cut before
    // QTAFAT to leave carrier and customer.
    QStringList primo;
    for (const QString &r : righe(vet))
        primo << r.section(QStringLiteral(" QTAFAT="), 0, 0);
    EXPECT_EQ(primo.join(u'|'), (QStringList{QStringLiteral("CODICE=1 DESC=TRASPORTI VELOCI"),
                                             QStringLiteral("CODICE=1 DESC=TRASPORTI VELOCI MMCC=1 SSSS=7 "
                                                            "RAG_SOC=MARIO BIANCHI"),
                                             QStringLiteral("CODICE=1 DESC=TRASPORTI VELOCI MMCC=1 SSSS=8 "
                                                            "RAG_SOC=LUCA VERDI"),
                                             QStringLiteral("CODICE=1 DESC=TRASPORTI VELOCI"),
                                             QStringLiteral("CODICE=1 DESC=TRASPORTI VELOCI MMCC=1 SSSS=7 "
                                                            "RAG_SOC=MARIO BIANCHI")})
                                    .join(u'|'));
    // Rows are kept apart by unit as well as by code, so G1 has one for the pieces sold and one
    // for the goods given as a discount.
    EXPECT_EQ(righe(tab(QStringLiteral("_XFATGRU"))),
              (QStringList{QStringLiteral("CODICE=G1 DESC=FERRAMENTA QTAFAT=8 IMPFAT=80 UM=PZ TCOS=48 TRIC=40 TCOL=2 "
                                          "TIPO=A"),
                           QStringLiteral("CODICE=G1 DESC=FERRAMENTA QTAFAT=2 UM=SM TCOS=12 TIPO=A")}));
    // A status not in its table.
    EXPECT_EQ(righe(tab(QStringLiteral("_XFATSTA"))).value(0),
              QStringLiteral("CODICE=A DESC=*** inesistente *** QTAFAT=8 IMPFAT=80 UM=PZ TCOS=48 TRIC=40 TCOL=2 "
                             "TIPO=A"));

    // The receipt issued only; its article has no cost: "*".
    EXPECT_EQ(righe(tab(QStringLiteral("_XRIC"))),
              QStringList{QStringLiteral("CAUSALE=3 DESCCAU=RICEVUTA TMER=30 TNET=30 TIMP=30 TIVA=6.6 TGEN=36.6 "
                                         "TNUM=1 NOCOS=*")});
    // Articles without codes are totalled under the empty code.
    EXPECT_EQ(righe(tab(QStringLiteral("_XRICGRU"))), QStringList{QStringLiteral("QTAFAT=3 IMPFAT=30 UM=PZ TIPO=A")});

    // Sale 30 less return 15; cost 12 - 6; markup 100 - 6 / 15 x 100 = 60.
    EXPECT_EQ(righe(tab(QStringLiteral("_XVEN"))),
              QStringList{QStringLiteral("CAUSALE=4 DESCCAU=VENDITA BANCO TMER=15 TNET=15 TGEN=15 TNUM=2 TCOS=6 "
                                         "TRIC=60")});
    EXPECT_EQ(righe(tab(QStringLiteral("_XVENQTA"))),
              QStringList{QStringLiteral("TIPO=A UM=PZ QTA=1 QTATOT=1 TMER=15 TCOS=6 TRIC=60")});

    // The second transport document counts and packs but values nothing.
    EXPECT_EQ(righe(tab(QStringLiteral("_XDDT"))),
              (QStringList{QStringLiteral("CAUSALE=5 DESCCAU=DDT VENDITA TNET=50 TCOL=3 TNUM=1 TCOS=30 TRIC=40"),
                           QStringLiteral("CAUSALE=6 DESCCAU=DDT C/VISIONE TCOL=1 TNUM=1 TCOS=24")}));
    // Unlike _XDDT, the quantity table values the lines of both documents: 50 + 40 = 90 against a
    // cost of 30 + 24 = 54, and 100 - 54 / 90 x 100 = 40.
    EXPECT_EQ(righe(tab(QStringLiteral("_XDDTQTA"))),
              QStringList{QStringLiteral("TIPO=A UM=PZ QTA=9 QTATOT=9 TMER=90 TCOL=4 TCOS=54 TRIC=40")});

    // 7 x 10,00 less the header's 10 % = 63,00; cost 42; markup 33,33.
    EXPECT_EQ(righe(tab(QStringLiteral("_XORD"))),
              QStringList{QStringLiteral("CAUSALE=7 DESCCAU=ORDINE CLIENTE TMER=70 TSCO=7 TNET=63 TGEN=76.86 TNUM=1 "
                                         "TCOS=42 TRIC=33.33")});
    // The value by quantity is already net of the header discount, 63, whereas _XORD shows the 70
    // before it in TMER and the 63 in TNET.
    EXPECT_EQ(righe(tab(QStringLiteral("_XORDQTA"))),
              QStringList{QStringLiteral("TIPO=A UM=PZ QTA=7 QTATOT=7 TMER=63 TCOS=42 TRIC=33.33")});
}

TEST_F(RiepilogoGiornaliero, EscLeavesTheTablesEmptyAndAWindowWithoutDocumentsFindsNone)
{
    // The third check answers yes, so the run is given up partway.
    Esc_al_passo esc(3);
    const Esito_riepilogo e = Calcola_riepilogo_giornaliero(dati->archivi(), lavoro, kGiorno, kGiorno, &esc);
    EXPECT_TRUE(e.abbandonato);
    // An abandoned run must leave no partial totals behind, since a print made from them would
    // look complete.
    for (const auto &t : lavoro)
        EXPECT_EQ(t->RecCount(), 0u) << t->Nome().toStdString();

    // Run on the same work tables, over a month without documents. Here both flags are false,
    // which is how a caller tells "nothing found" from "given up".
    const Esito_riepilogo vuoto =
        Calcola_riepilogo_giornaliero(dati->archivi(), lavoro, QDate(2025, 6, 1), QDate(2025, 6, 30), nullptr);
    EXPECT_FALSE(vuoto.trovati);
    EXPECT_FALSE(vuoto.abbandonato);
    for (const auto &t : lavoro)
        EXPECT_EQ(t->RecCount(), 0u) << t->Nome().toStdString();

    // No lower bound: the day before counts too (999 more on causal 1).
    Calcola_riepilogo_giornaliero(dati->archivi(), lavoro, QDate(), kGiorno, nullptr);
    Tabella &fat = tab(QStringLiteral("_XFAT"));
    fat.GoTop();
    // 105 + 999 = 1104 on causal 1, the first row. The credit note has a row of its own and takes
    // nothing from this figure.
    EXPECT_DOUBLE_EQ(fat.GetDouble("TNET"), 1104);
    EXPECT_EQ(fat.GetInteger("TNUM"), 2);
}

// More codes than the lookups seek one by one: the articles are then read
// at once, and give what a seek gives (a deleted article, a code in lower
// case, a code not in the table, a cost of 0).
TEST_F(RiepilogoGiornaliero, ManyArticlesReadAtOnceAsEachSeekFindsThem)
{
    Tabella &articoli = *dati->p("ARTICOLI");
    // The test rests on this setting: only with deleted records hidden does a seek miss B004, and
    // reading the articles at once has to miss it as well.
    ASSERT_TRUE(articoli.DeletedHidden());
    const auto codice = [](int k) { return QStringLiteral("B%1").arg(k, 3, 10, QLatin1Char('0')); };
    uint32_t cancellato = 0;
    // Codes B000 to B119, the even ones in group G1 and the odd ones without a group. The cost is
    // the last digit, so those ending in 0 have none. B004 is remembered by its record number to
    // be deleted afterwards.
    for (int k = 0; k < 120; ++k) {
        const uint32_t r = aggiungi(
            articoli,
            {{"CODICE", codice(k)}, {"GRUPPO", k % 2 == 0 ? QStringLiteral("G1") : QString()}, {"COSTO_ULT", k % 10}});
        if (k == 4)
            cancellato = r;
    }
    articoli.Go(cancellato);
    articoli.Delete();
    const QDate giorno = kGiorno.addDays(2);
    // The header net is that of the 121 lines below: 121 x 2 x 10 = 2420.
    aggiungi(*dati->p("FATTURE"), {{"NUMERO", 10},
                                   {"DATA", giorno},
                                   {"CODCAUSA", 1},
                                   {"MMCC", 1},
                                   {"SSSS", 7},
                                   {"TIPO_CAUSA", QStringLiteral("F")},
                                   {"CODVET", 1},
                                   {"TNET", 2420}});
    // The last lines come after the walk: B007 in lower case, B004 deleted.
    for (int k = 120; k >= 0; --k)
        aggiungi(*dati->p("FATMOV"),
                 {{"NUMERO", 10},
                  {"DATA", giorno},
                  {"CODCAUSA", 1},
                  {"TIPO", QStringLiteral("A")},
                  {"ARTICOLO", k == 120 ? QStringLiteral("B999") : (k == 7 ? QStringLiteral("b007") : codice(k))},
                  {"UM", QStringLiteral("PZ")},
                  {"QTA", 2},
                  {"PREZZO", 10}});

    // By quantity, G1 has the 60 even codes less B004, 59 lines: 118 pieces and 1180. Without a
    // group there are the 60 odd codes, B004 and B999, 62 lines: 124 pieces and 1240. B007 found
    // through its lower case adds its 14 to the cost.
    Calcola_riepilogo_giornaliero(dati->archivi(), lavoro, giorno, giorno, nullptr);
    // G1: the even codes but B004, costs 2 x (0+2+4+6+8) x 12 less 2 x 4.
    // No group: the odd codes, 2 x (1+3+5+7+9) x 12, and B004 and B999 at no cost.
    EXPECT_EQ(righe(tab(QStringLiteral("_XFATGRU"))),
              (QStringList{QStringLiteral("QTAFAT=124 IMPFAT=1240 UM=PZ TCOS=600 TRIC=51.61 TIPO=A"),
                           QStringLiteral("CODICE=G1 DESC=FERRAMENTA QTAFAT=118 IMPFAT=1180 UM=PZ TCOS=472 TRIC=60 "
                                          "TIPO=A")}));
    // The two groups together, 600 + 472 = 1072, must be the cost of the invoice as well.
    Tabella &fat = tab(QStringLiteral("_XFAT"));
    fat.GoTop();
    EXPECT_DOUBLE_EQ(fat.GetDouble("TCOS"), 1072);
    // The mark is set although most lines have a cost: those with a cost of 0 or an article not
    // found are enough.
    EXPECT_EQ(fat.GetTrimString("NOCOS"), QStringLiteral("*"));
}

TEST(RicaricoRiepilogo, SignedWithTheCostAbove)
{
    struct Caso
    {
        // Revenue, cost and expected markup. The difference is taken on the larger of the two: 100
        // against 80 gives 20, and 80 against 100 gives -20, not -25. With a revenue of zero or
        // less, or a cost of zero, the result is 0.
        double r, c, atteso;
    } casi[] = {{100, 80, 20}, {80, 100, -20}, {100, 100, 0}, {0, 50, 0}, {50, 0, 0}, {-20, 10, 0}};
    for (const Caso &c : casi)
        EXPECT_NEAR(Ricarico_riepilogo(c.r, c.c), c.atteso, 1e-9) << c.r << " " << c.c;
}

// The form: its window checked against the working year, an empty window
// said so, the day printed in its five sections with the totals' markup,
// and the work tables empty again afterwards.
TEST_F(RiepilogoGiornaliero, TheFormChecksItsWindowAndPrintsTheDay)
{
    lavoro.clear(); // the form makes the files anew
    QTemporaryDir modelli;
    // The folder is new and empty, so the form finds no template there and this test covers the
    // layout held in the code.
    Sessione_corrente().Area_modelli = modelli.path(); // no template: the built-in layout
    QTemporaryDir cartella;
    Stampe_pdf stampe{cartella.path()};
    TFM_SSMOVXGIO f(nullptr);
    f.show();
    pump();
    ASSERT_TRUE(f.isVisible()) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Riepilogo Giornaliero"));
    // The window starts as the working year of the company row, 1 January to 31 December 2025, and
    // the first and third cases below step just one day outside it.
    EXPECT_EQ(f.ME_DATAINI->text(), QStringLiteral("01.01.2025"));
    EXPECT_EQ(f.ME_DATAFIN->text(), QStringLiteral("31.12.2025"));
    EXPECT_EQ(f.ME_DATAELAB->date(), QDate::currentDate());

    // Each case breaks one rule and names the field where the focus must end up, so that the user
    // lands on the date to correct. The last one has valid dates but no documents, and goes to the
    // processing date.
    struct Caso
    {
        QDate da, a;
        const char *messaggio;
        QWidget *campo;
    } casi[] = {
        {QDate(2024, 12, 31), QDate(2025, 3, 10), "ATTENZIONE ! Data iniziale inferiore al periodo di lavoro.",
         f.ME_DATAINI},
        {QDate(2025, 3, 11), QDate(2025, 3, 10), "ATTENZIONE ! Selezione date errata.", f.ME_DATAINI},
        {QDate(2025, 3, 10), QDate(2026, 1, 1), "ATTENZIONE ! Data finale superiore al periodo di lavoro.",
         f.ME_DATAFIN},
        {QDate(2025, 6, 1), QDate(2025, 6, 30), "ATTENZIONE ! Dati inesistenti con le selezioni impostate.",
         f.ME_DATAELAB},
    };
    // Prompts are cleared at each turn, so the comparison also proves that one message is shown
    // and no second check follows the first that fails.
    for (const Caso &c : casi) {
        servizi.prompts.calls.clear();
        f.ME_DATAINI->setDate(c.da);
        f.ME_DATAFIN->setDate(c.a);
        press(f.ME_DATAELAB, Qt::Key_F10);
        pump();
        EXPECT_EQ(servizi.prompts.texts(), QStringList{QString::fromUtf8(c.messaggio)});
        EXPECT_EQ(QApplication::focusWidget(), c.campo) << c.messaggio;
    }
    EXPECT_TRUE(stampe.testi.isEmpty());

    // An Esc during the run asks with the stop icon; "No" lets it print.
    f.ME_DATAINI->setDate(kGiorno);
    f.ME_DATAFIN->setDate(kGiorno);
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {int(ui::IDNO)};
    QObject bersaglio;
    // Posted rather than sent: the key waits in the queue until the run looks at its events, so it
    // has to be there before F10 starts the run. The target is a plain object, so no field of the
    // form receives the key.
    QCoreApplication::postEvent(&bersaglio, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    press(f.ME_DATAFIN, Qt::Key_F10);
    pump();
    ASSERT_FALSE(servizi.prompts.calls.empty());
    EXPECT_EQ(servizi.prompts.calls.front().text, QStringLiteral("Si vuole abbandonare ?"));
    EXPECT_EQ(servizi.prompts.calls.front().caption, QStringLiteral(" Riepilogo Giornaliero "));
    // The second button, "No", is the default, so a hasty Enter does not throw the run away.
    EXPECT_EQ(servizi.prompts.calls.front().flags, ui::MB_YESNO | ui::MB_ICONHAND | ui::MB_DEFBUTTON2);
    ASSERT_EQ(stampe.testi.size(), 1);
    const QString testo = stampe.testi.front();
    // These texts are only looked for anywhere in the print; that figures stand in the right
    // section is checked below by cutting the text at the section titles.
    for (const char *atteso : {"RIEPILOGO GIORNALIERO",
                               "FATTURE E NOTE DI CREDITO",
                               "RICEVUTE FISCALI",
                               "VENDITE AL DETTAGLIO",
                               "DOCUMENTI DI TRASPORTO",
                               "ORDINI CLIENTI",
                               "Periodo elaborato dal 10.03.2025 al 10.03.2025",
                               "ROSSI SRL",
                               "P.IVA 01234567890",
                               "RIEPILOGO QTA'",
                               "RIEPILOGO PER VETTORE",
                               "RIEPILOGO PER GRUPPO MERCEOLOGICO",
                               "RIEPILOGO PER CLASSI",
                               "TRASPORTI VELOCI",
                               "MARIO BIANCHI",
                               "LUCA VERDI",
                               "FERRAMENTA",
                               "PRIMA SCELTA",
                               "*** inesistente ***",
                               "128,10",
                               "-24,40",
                               "26,67"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso;
    // Invoices' totals: net 105 - 20 = 85 against cost 72 - 12 + commission 5:
    // 100 - 65 / 85 x 100 = 23,53.
    const QString fatture = testo.section(QStringLiteral("RICEVUTE FISCALI"), 0, 0);
    // The rest of the first "Totali" line of the invoices. Were the word missing, the cut would be
    // empty and the checks below would fail.
    const QString totali = fatture.section(QStringLiteral("Totali"), 1).section(u'\n', 0, 0);
    EXPECT_TRUE(totali.contains(QStringLiteral("23,53"))) << totali.toStdString();
    EXPECT_TRUE(totali.contains(QStringLiteral("85,00"))) << totali.toStdString();
    // The printed cost is 72 - 12 = 60 without the commission, which enters only the markup.
    EXPECT_TRUE(totali.contains(QStringLiteral("60,00"))) << totali.toStdString();
    // The section of the transport documents has no markup; their totals
    // net 50 and cost 54 are there.
    const QString ddt =
        testo.section(QStringLiteral("DOCUMENTI DI TRASPORTO"), 1).section(QStringLiteral("ORDINI CLIENTI"), 0, 0);
    EXPECT_FALSE(ddt.contains(QStringLiteral("Ricarico")));
    // The cost counts both documents, 30 + 24, although only the first one gives its net.
    EXPECT_TRUE(ddt.contains(QStringLiteral("54,00")));
    // Retail: 15 against cost 6 is a markup of 60; a causal's line prints it
    // without a picture, the totals with two decimals.
    const auto ultime = [](const QString &riga) {
        // Splitting at blanks and taking the last two words gives cost and markup whatever the
        // width of the columns before them.
        const QStringList p = riga.split(u' ', Qt::SkipEmptyParts);
        return p.mid(p.size() - 2);
    };
    const QString banco = testo.section(QStringLiteral("VENDITA BANCO"), 1).section(u'\n', 0, 0);
    EXPECT_EQ(ultime(banco), (QStringList{QStringLiteral("6,00"), QStringLiteral("60")})) << banco.toStdString();
    const QString totali_banco = testo.section(QStringLiteral("VENDITE AL DETTAGLIO"), 1)
                                     .section(QStringLiteral("Totali"), 1)
                                     .section(u'\n', 0, 0);
    EXPECT_EQ(ultime(totali_banco), (QStringList{QStringLiteral("6,00"), QStringLiteral("60,00")}))
        << totali_banco.toStdString();

    // Cleared again: empty tables, the year's window.
    for (const auto &t : f.Tabelle_lavoro())
        EXPECT_EQ(t->RecCount(), 0u) << t->Nome().toStdString();
    // A print puts the form back as it was when opened, so the next run starts from the whole year
    // and not from the day just printed.
    EXPECT_EQ(f.ME_DATAINI->text(), QStringLiteral("01.01.2025"));
    EXPECT_EQ(QApplication::focusWidget(), f.ME_DATAELAB);
    f.close();
}

// With only receipts in the window, only their section prints; a template
// in the models area is the one printed.
TEST_F(RiepilogoGiornaliero, OnlyTheKindsWithDocumentsPrintAndTheShippedTemplatePrintsToo)
{
    lavoro.clear();
    Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
    // Only the headers are deleted and the lines stay. A section is therefore left out because its
    // documents are gone, even with their lines still in the tables.
    for (const char *nome : {"FATTURE", "MOVMAG", "BOLLE", "ORDCLI"}) {
        Tabella &t = *dati->p(nome);
        for (t.GoTop(); !t.Eof(); t.Skip()) {
            // Each record is locked before the deletion and committed before the lock is released,
            // so the form, which reads the tables afterwards, finds the deletions written.
            t.Rlock(t.RecNo());
            t.Delete();
            t.Commit();
            t.Unlock(0);
        }
    }
    QTemporaryDir cartella;
    Stampe_pdf stampe{cartella.path()};
    TFM_SSMOVXGIO f(nullptr);
    f.show();
    pump();
    // A file name here shows that the template was found; otherwise the built-in layout, which
    // prints the same titles, could pass this test unnoticed.
    EXPECT_FALSE(f.Report().templateFileName.isEmpty());
    f.ME_DATAINI->setDate(kGiorno);
    f.ME_DATAFIN->setDate(kGiorno);
    press(f.ME_DATAFIN, Qt::Key_F10);
    pump();
    // Must stop the test if it fails, since the first text is read right after; the prompts in the
    // message tell why nothing was printed.
    ASSERT_EQ(stampe.testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    const QString testo = stampe.testi.front();
    EXPECT_TRUE(testo.contains(QStringLiteral("RICEVUTE FISCALI")));
    EXPECT_TRUE(testo.contains(QStringLiteral("36,60")));
    for (const char *assente : {"FATTURE E NOTE DI CREDITO", "VENDITE AL DETTAGLIO", "DOCUMENTI DI TRASPORTO",
                                "ORDINI CLIENTI", "RIEPILOGO PER VETTORE"})
        EXPECT_FALSE(testo.contains(QString::fromUtf8(assente))) << assente;
    f.close();
}

// The template is read once, at show: its file gone before the print, the
// layout read then is the one printed.
TEST_F(RiepilogoGiornaliero, TheTemplateReadAtShowPrintsWithItsFileGone)
{
    lavoro.clear();
    Modelli_prova modelli;
    const QString nome = QStringLiteral("Movimenti - Riepilogo giornaliero.RTM");
    {
        // The block closes both files at its end, so the changed copy is fully written before the
        // form reads it.
        QFile spedito(QStringLiteral(VORN_SOURCE_DIR "/models/") + nome), copia(modelli.file(nome));
        ASSERT_TRUE(spedito.open(QIODevice::ReadOnly) && copia.open(QIODevice::WriteOnly));
        QByteArray t = spedito.readAll();
        // If the title were no longer in the template, the replacement would change nothing and
        // the test would fail later for a reason hard to see.
        ASSERT_TRUE(t.contains("<text>RICEVUTE FISCALI</text>"));
        t.replace("<text>RICEVUTE FISCALI</text>", "<text>RICEVUTE DEL MODELLO</text>");
        ASSERT_EQ(copia.write(t), t.size());
    }
    QTemporaryDir cartella;
    Stampe_pdf stampe{cartella.path()};
    TFM_SSMOVXGIO f(nullptr);
    f.show();
    pump();
    // The place of this line is the test: after show, which has read the template, and before F10,
    // which prints.
    ASSERT_TRUE(QFile::remove(modelli.file(nome)));
    f.ME_DATAINI->setDate(kGiorno);
    f.ME_DATAFIN->setDate(kGiorno);
    press(f.ME_DATAFIN, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(stampe.testi.front().contains(QStringLiteral("RICEVUTE DEL MODELLO")));
    // The usual title would mean that the built-in layout had been printed instead of the changed
    // copy.
    EXPECT_FALSE(stampe.testi.front().contains(QStringLiteral("RICEVUTE FISCALI")));
    f.close();
}

// The shipped template is the built-in layout.
TEST(RiepilogoGiornalieroModello, TheShippedTemplateIsTheBuiltInLayout)
{
    QFile f(QStringLiteral(VORN_SOURCE_DIR "/models/Movimenti - Riepilogo giornaliero.RTM"));
    const QByteArray interno = TFM_SSMOVXGIO::Layout_interno();
    // Compared byte for byte, line ends included. A file that can't be opened counts as different.
    if (!f.open(QIODevice::ReadOnly) || f.readAll() != interno) {
        // On a difference the built-in layout is written to the build folder, ready to replace the
        // one in models/ when the layout was changed on purpose. The test fails all the same.
        QFile nuovo(QStringLiteral(VORN_BINARY_DIR "/Movimenti - Riepilogo giornaliero.RTM"));
        if (nuovo.open(QIODevice::WriteOnly))
            nuovo.write(interno);
        ADD_FAILURE() << "models/ differs from the built-in layout; the layout is in "
                      << nuovo.fileName().toStdString();
    }
}
