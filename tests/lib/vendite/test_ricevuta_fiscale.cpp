// Fiscal receipts: line shares and totals by unit, the column checks,
// customer conditions, save/change/cancel/delete on disk, two workstations
// and kills at every write of a posting.

#include "lib/vendite/ricevuta_fiscale.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/liste/conti.h"
#include "lib/registrazioni/base/ordini_movimento.h"
#include "platform/report/report.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"
#include "tests/platform/table/crash_files.h"

#include "../area_fixture.h"
#include "../documenti/magazzino_fixture.h"
#include "../documenti/numeri_vivi.h"
#include "../tabelle_prova.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

#include <map>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

// A fresh area (year 2025): receipt causal 1 on counter 3 (last number 11,
// series "A", stock out, hand-over to accounting with the revenue split), cash payment "CO" on
// account 20/1, customer 1/7 with a condition of sale on A1, articles A1
// (22 %, list 10.00, stock 20) and A2 (10 %, list 20.00, stock 5), the
// miscellaneous code "MAN" (a charge of typed amount), an order of 1/7.
struct Ambiente_ricevute
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella causali, articoli, artvar, tab_mag, tab_iva, tab_auv, tab_tpa, piacon, clienti, condvend, ricevute, ricmov,
        totfat, ordcli, ordmovc, officina;
    uint32_t ricevuta = 0, senza_totali = 0, a1 = 0, a2 = 0, ordine = 0, riga_ordine = 0;

    Ambiente_ricevute()
    {
        for (auto [t, nome] : {std::pair{&causali, "CAUSAMAG"},
                               {&articoli, "ARTICOLI"},
                               {&artvar, "ARTVAR"},
                               {&tab_mag, "TAB_MAG"},
                               {&tab_iva, "TAB_IVA"},
                               {&tab_auv, "TAB_AUV"},
                               {&tab_tpa, "TAB_TPA"},
                               {&piacon, "PIACON"},
                               {&clienti, "CLIENTI"},
                               {&condvend, "CONDVEND"},
                               {&ricevute, "RICEVUTE"},
                               {&ricmov, "RICMOV"},
                               {&totfat, "TOTFAT"},
                               {&ordcli, "ORDCLI"},
                               {&ordmovc, "ORDMOVC"},
                               {&officina, "OFFICINA"}})
            apriTabella(*t, QString::fromLatin1(nome));
        aggiungi(tab_mag, {{"SCO_MERCE", QStringLiteral("22")}, {"MMCC_VEND", 70}, {"SSSS_VEND", 1}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("10")}, {"ALIQUOTA", 10}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22S")}, {"ALIQUOTA", 22}, {"IVANO", 1}});
        aggiungi(tab_auv, {{"ANNO", 2025}, {"AU_NUM3", 11}});
        ricevuta = aggiungi(causali, {{"DESC", QStringLiteral("RICEVUTA FISCALE")},
                                      {"TIPO", QStringLiteral("I")},
                                      {"GIACENZA", QStringLiteral("-")},
                                      {"SCA_QTA", QStringLiteral("+")},
                                      {"SCA_VALORE", QStringLiteral("+")},
                                      {"CONTA_DC", 3},
                                      {"SEZIONALE", QStringLiteral("A")},
                                      {"AGG_TF", QStringLiteral("S")},
                                      {"MERCI", QStringLiteral("S")},
                                      {"CS_CONTAB", 5},
                                      {"MODULO", QStringLiteral("RICEVUTA")}});
        senza_totali = aggiungi(causali, {{"DESC", QStringLiteral("RICEVUTA SENZA CONTABILITA")},
                                          {"TIPO", QStringLiteral("I")},
                                          {"GIACENZA", QStringLiteral("-")},
                                          {"SCA_QTA", QStringLiteral("+")},
                                          {"CONTA_DC", 3},
                                          {"SEZIONALE", QStringLiteral("A")}});
        aggiungi(causali, {{"DESC", QStringLiteral("DDT")}, {"TIPO", QStringLiteral("B")}, {"CONTA_BL", 1}});
        aggiungi(tab_tpa, {{"CODICE", QStringLiteral("CO")},
                           {"DESC", QStringLiteral("CONTANTI")},
                           {"TIPO", QStringLiteral("+")},
                           {"GESTOK", QStringLiteral("IV")},
                           {"MMCC", 20},
                           {"SSSS", 1}});
        aggiungi(tab_tpa, {{"CODICE", QStringLiteral("BA")},
                           {"DESC", QStringLiteral("BANCOMAT SENZA CONTO")},
                           {"TIPO", QStringLiteral("+")},
                           {"GESTOK", QStringLiteral("I")}});
        for (auto [m, s, nome] : {std::tuple{20, 1, "CASSA"}, {70, 1, "MERCI C/VENDITE"}, {70, 2, "SERVIZI"}})
            aggiungi(piacon, {{"PC_MMCC", m}, {"PC_SSSS", s}, {"PC_DESCRIZ", QString::fromLatin1(nome)}});
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("MARIO BIANCHI")}, {"LISTINO", 1}});
        a1 = aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                                 {"DESC", QStringLiteral("VITE 6X40")},
                                 {"ALIQUOTA", QStringLiteral("22")},
                                 {"UNITA_MISU", QStringLiteral("PZ")},
                                 {"PREZZO_1", 10},
                                 {"COSTO_ULT", 4},
                                 {"GIACENZA", 20}});
        a2 = aggiungi(articoli, {{"CODICE", QStringLiteral("A2")},
                                 {"DESC", QStringLiteral("BULLONE M8")},
                                 {"ALIQUOTA", QStringLiteral("10")},
                                 {"PREZZO_1", 20},
                                 {"GIACENZA", 5},
                                 {"MMCC_RICAV", 70},
                                 {"SSSS_RICAV", 2}});
        aggiungi(artvar, {{"CODICE", QStringLiteral("MAN")},
                          {"DESC", QStringLiteral("MANODOPERA")},
                          {"ALIQUOTA", QStringLiteral("22")},
                          {"TIPOCODICE", 1},
                          {"TIPOINP", 1},
                          {"PREZZO", 15},
                          {"MMCC_RICAV", 70},
                          {"SSSS_RICAV", 2}});
        aggiungi(condvend, {{"MMCC", 1},
                            {"SSSS", 7},
                            {"ARTICOLO", QStringLiteral("A1")},
                            {"PREZZO", 8.5},
                            {"SCONTO1", 10},
                            {"SCONTO2", 5}});
        ordine = aggiungi(
            ordcli,
            {{"NUMERO", 15}, {"DATA", QDate(2025, 3, 1)}, {"MMCC", 1}, {"SSSS", 7}, {"STATO", QStringLiteral("I")}});
        riga_ordine = aggiungi(ordmovc, {{"NUMERO", 15},
                                         {"DATA", QDate(2025, 3, 1)},
                                         {"DETTAGLIO", 1},
                                         {"MMCC", 1},
                                         {"SSSS", 7},
                                         {"TIPO", QStringLiteral("A")},
                                         {"ARTICOLO", QStringLiteral("A1")},
                                         {"QTAORD", 5}});
    }

    double valore(Tabella &t, uint32_t rec, const char *campo)
    {
        t.Refresh();
        t.Go(rec);
        return t.GetDouble(campo);
    }

    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }

    std::map<std::string, double> stato()
    {
        return vive({&articoli, &tab_auv, &ricevute, &ricmov, &totfat, &ordcli, &ordmovc});
    }

    // A new receipt of 10 March 2025 for 1/7 paid in cash.
    void testata(Ricevuta_fiscale &r, int mmcc = 1, int ssss = 7)
    {
        r.Nuovo();
        r.testata.data = QDate(2025, 3, 10);
        ASSERT_TRUE(r.Applica_causale(int(ricevuta)));
        ASSERT_TRUE(r.Applica_cliente(mmcc, ssss));
        ASSERT_TRUE(r.Applica_pagamento(QStringLiteral("co")));
    }

    // A1 x2 at its list price 10.00 and A2 x1 at 20.00, no customer.
    void due_righe(Ricevuta_fiscale &r)
    {
        testata(r, 0, 0);
        Nuova_riga_ricevuta n;
        n.articolo = QStringLiteral("A1");
        n.qta = 2;
        ASSERT_TRUE(r.Aggiungi_riga(n));
        n.articolo = QStringLiteral("A2");
        n.qta = 1;
        ASSERT_TRUE(r.Aggiungi_riga(n));
    }
};

void vaiRiga(Ricevuta_fiscale &r, const char *codice)
{
    Tabella &b = r.Buffer();
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (b.GetTrimString("ARTICOLO") == QLatin1String(codice))
            return;
    }
    ADD_FAILURE() << "no line " << codice;
}

class Attesa : public Finestra_blocco
{
public:
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    bool Attendi(int ms) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(std::max(ms, 5)));
        return false;
    }
};

} // namespace

// Each unit's part in the running totals and in the summary, with a 10 %
// document discount (worked by hand):
//   A1 2 x 10.00            goods 20.00, taxable 18.00            (22)
//   ".1" transport 5.00     expenses 5.00                          (22)
//   ".5" "++" 1.50          environmental contribution 1.50        (22)
//   A2 "OM" 1 x 20.00       free goods 20.00, its VAT 2.00         (10)
//   A2 "IM" 1 x 10.00       taxable 9.00 free, VAT 0.90 not deductible (10)
//   A1 warranty 1 x 10.00   nothing
//   A1 "SM" 1 x 3.00        unconditional goods discount 3.00
//   ".3"                    nothing
// Slot 22: taxable 18 + 5 + 1.50 = 24.50, VAT 5.39; slot 10: VAT 2.00 + 0.90.
TEST(RicevuteFiscali, TotalsByUnitFollowEachUnitsRule)
{
    Ambiente_ricevute e;
    Ricevuta_fiscale r;
    ASSERT_TRUE(r.Apri());
    e.testata(r, 0, 0);
    r.testata.sconto1 = 10;
    struct Caso
    {
        const char *codice, *um, *iva, *garanzia;
        double qta, prezzo, importo;
    };
    const Caso righe[] = {
        {"A1", "", "", "", 2, 10, 0},    {".1", "", "22", "", 0, 0, 5},  {".5", "++", "22", "", 0, 0, 1.5},
        {"A2", "OM", "", "", 1, 20, 0},  {"A2", "IM", "", "", 1, 10, 0}, {"A1", "", "", "S", 1, 10, 0},
        {"A1", "SM", "22", "", 1, 3, 0}, {".3", "", "", "", 0, 0, 0},
    };
    for (const Caso &c : righe) {
        Nuova_riga_ricevuta n;
        n.articolo = QString::fromLatin1(c.codice);
        n.um = QString::fromLatin1(c.um);
        n.iva = QString::fromLatin1(c.iva);
        n.garanzia = QString::fromLatin1(c.garanzia);
        n.qta = c.qta;
        n.prezzo_dato = c.prezzo != 0;
        n.prezzo = c.prezzo;
        n.importo = c.importo;
        ASSERT_TRUE(r.Aggiungi_riga(n)) << c.codice << " " << e.ultimo().toStdString();
    }
    // Running totals: goods A1 20 + "IM" 10; charges 5 + 1.50; quantity of
    // the article lines 2 + 1 + 1 + 1 + 1.
    EXPECT_DOUBLE_EQ(r.correnti.merce, 30.0);
    EXPECT_DOUBLE_EQ(r.correnti.spese, 6.5);
    EXPECT_DOUBLE_EQ(r.correnti.quantita, 6.0);
    vaiRiga(r, "A1");
    EXPECT_DOUBLE_EQ(r.Buffer().GetDouble("IMPORTO"), 20.0);

    const Totali_ricevuta T = r.Totale_documento();
    EXPECT_DOUBLE_EQ(T.tmer, 20.0);
    EXPECT_DOUBLE_EQ(T.tsco, 2.0);
    EXPECT_DOUBLE_EQ(T.tnet, 18.0);
    EXPECT_DOUBLE_EQ(T.tspe, 5.0);
    EXPECT_DOUBLE_EQ(T.ecocontributo, 1.5);
    EXPECT_DOUBLE_EQ(T.timp, 24.5);
    EXPECT_DOUBLE_EQ(T.tiva, 8.29);
    EXPECT_DOUBLE_EQ(T.tgen, 32.79);
    EXPECT_DOUBLE_EQ(T.sconto_merce, 3.0);
    EXPECT_DOUBLE_EQ(T.omaggi, 29.0);
    EXPECT_DOUBLE_EQ(T.iva_non_detraibile, 0.9);
    ASSERT_EQ(T.righe.size(), 13u);
    EXPECT_EQ(T.righe[3].testo, QStringLiteral("Totale Sconto (% 10)"));
    EXPECT_EQ(T.righe[8].testo, QStringLiteral("TOTALE DOCUMENTO"));
    EXPECT_DOUBLE_EQ(T.righe[8].importo, 32.79);
    EXPECT_DOUBLE_EQ(T.righe[11].importo, 3.0);
    EXPECT_DOUBLE_EQ(T.righe[12].importo, 29.0);
}

// _RICMOV: every field of RICMOV, then the work fields in their order with
// PUNTA and ELIMINATO last of them.
TEST(RicevuteFiscali, LineBufferFieldsFollowTheLineTable)
{
    Ambiente_ricevute e;
    Ricevuta_fiscale r;
    ASSERT_TRUE(r.Apri());
    Tabella &b = r.Buffer();
    Tabella &righe = r.Tabella_di(QStringLiteral("RICMOV"));
    ASSERT_GT(righe.FieldCount(), 0);
    for (int i = 1; i <= righe.FieldCount(); ++i)
        EXPECT_EQ(b.FieldName(i), righe.FieldName(i)) << i;
    const char *const lavoro[] = {"RECART",    "RECOCF",    "TIPOCODICE", "TIPOINP", "DETTANEW",
                                  "DESCSTA",   "DEPART",    "SELEZIONA",  "QTAPRE",  "RECOCFPRE",
                                  "RECARTPRE", "DEPARTPRE", "TIPOPRE",    "PUNTA",   "ELIMINATO"};
    int i = righe.FieldCount();
    for (const char *campo : lavoro)
        EXPECT_EQ(b.FieldName(++i), QString::fromLatin1(campo)) << campo;
}

TEST(RicevuteFiscali, DiscountLabelOfTheSummary)
{
    struct Caso
    {
        const char *s1, *s2, *atteso;
    } casi[] = {{"", "", "Totale Sconto"},
                {"10,00", "5,00", "Totale Sconto (% 10+5)"},
                {"12,50", "", "Totale Sconto (% 12,50)"},
                {"", "3,00", "Totale Sconto (% 3)"}};
    for (const Caso &c : casi)
        EXPECT_EQ(Etichetta_sconto_ricevuta(QString::fromLatin1(c.s1), QString::fromLatin1(c.s2)),
                  QString::fromLatin1(c.atteso));
}

// Every column check on one fixture line A1 2 x 10.00 (22 %): what it
// refuses with its message, what it stores and the running totals after.
TEST(RicevuteFiscali, ColumnChecksRefuseOrStoreWithTheTotalsKept)
{
    Ambiente_ricevute e;
    Ricevuta_fiscale r;
    ASSERT_TRUE(r.Apri());
    struct Caso
    {
        const char *campo, *testo;
        std::vector<int> risposte;
        bool accettato;
        const char *messaggio; // part of the last message, "" none
        const char *letto;     // field read back
        double atteso;         // its number (or -1: text in testo_atteso)
        const char *testo_atteso;
        double merce; // running goods after
    };
    const Caso casi[] = {
        {"QTA", "3", {}, true, "", "IMPORTO", 30, "", 50},
        {"QTA", "2,5", {}, true, "", "IMPORTO", 25, "", 45},
        {"SCONTO1", "-1", {}, false, "% di sconto minore di zero", "SCONTO1", 0, "", 40},
        {"SCONTO1", "10", {}, true, "", "IMPORTO", 18, "", 38},
        {"PREZZO", "12", {}, true, "", "IMPORTO", 24, "", 44},
        {"UM", "OM", {}, true, "", "UM", -1, "OM", 20},
        {"UM", "SM", {}, true, "", "IVA", -1, "22", 20},
        {"GARANZIA", "X", {}, true, "Digitare S per attivare la garanzia", "GARANZIA", -1, "", 40},
        {"GARANZIA", "S", {}, true, "", "GARANZIA", -1, "S", 20},
        // Not found, or not for sales: the list, nothing chosen there.
        {"IVA", "99", {}, false, "", "IVA", -1, "22", 40},
        {"IVA", "22S", {}, false, "", "IVA", -1, "22", 40},
        {"IVA", "10", {}, true, "", "IVA", -1, "10", 40},
        // 12.20 with VAT is 10.00: 50 % off the 20.00 of quantity times price.
        {"IMPORTO", "12,20", {ui::IDYES}, true, "", "SCONTO1", 50, "", 30},
        // 30.00 above the 20.00: the price becomes 15.00.
        {"IMPORTO", "30", {ui::IDNO}, true, "", "PREZZO", 15, "", 50},
        {"MMCC_MERCI", "71", {}, true, "", "SSSS_MERCI", 0, "", 40},
        {"MMCC_MERCI", "70", {}, true, "", "SSSS_MERCI", 1, "", 40},
        // Not in the chart: the accounts list, left without a choice.
        {"SSSS_MERCI", "9", {}, false, "", "SSSS_MERCI", 1, "", 40},
        {"SSSS_MERCI", "2", {}, true, "", "SSSS_MERCI", 2, "", 40},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.testo);
        e.testata(r, 0, 0);
        Nuova_riga_ricevuta n;
        n.articolo = QStringLiteral("A1");
        n.qta = 2;
        ASSERT_TRUE(r.Aggiungi_riga(n));
        r.Buffer().ReplaceDouble("MMCC_MERCI", 70);
        r.Buffer().ReplaceDouble("SSSS_MERCI", 1);
        r.Buffer().Commit();
        // A second line keeps 20.00 of goods out of the case.
        n.articolo = QStringLiteral("A2");
        n.qta = 1;
        ASSERT_TRUE(r.Aggiungi_riga(n));
        vaiRiga(r, "A1");
        const size_t prima = e.servizi.prompts.calls.size();
        for (int a : c.risposte)
            e.servizi.prompts.answers.push_back(a);
        EXPECT_EQ(r.Valida_cella(QString::fromLatin1(c.campo), QString::fromLatin1(c.testo)), c.accettato);
        const QString messaggio = e.servizi.prompts.calls.size() > prima ? e.ultimo() : QString();
        if (*c.messaggio) {
            EXPECT_TRUE(messaggio.contains(QString::fromUtf8(c.messaggio))) << messaggio.toStdString();
        } else if (c.risposte.empty()) {
            EXPECT_TRUE(messaggio.isEmpty()) << messaggio.toStdString();
        }
        vaiRiga(r, "A1");
        if (c.atteso >= 0)
            EXPECT_DOUBLE_EQ(r.Buffer().GetDouble(c.letto), c.atteso);
        else
            EXPECT_EQ(r.Buffer().GetTrimString(c.letto), QString::fromLatin1(c.testo_atteso));
        EXPECT_DOUBLE_EQ(r.correnti.merce, c.merce);
    }
}

// A revenue sub-account not in the chart opens the accounts list on the typed
// pair; the pair chosen there goes on the line.
TEST(RicevuteFiscali, UnknownRevenueAccountIsChosenInTheAccountsList)
{
    Ambiente_ricevute e;
    Ricevuta_fiscale r;
    ASSERT_TRUE(r.Apri());
    e.testata(r, 0, 0);
    Nuova_riga_ricevuta n;
    n.articolo = QStringLiteral("A1");
    n.qta = 2;
    ASSERT_TRUE(r.Aggiungi_riga(n));
    r.Buffer().ReplaceDouble("MMCC_MERCI", 70);
    r.Buffer().ReplaceDouble("SSSS_MERCI", 1);
    r.Buffer().Commit();
    int liste = 0;
    QString cercato;
    const auto prima = Ganci_lib().lista_codici_contabili;
    Ganci_lib().lista_codici_contabili = [&](Parametri_lista_codici &p) {
        ++liste;
        cercato = p.corrente == p.piacon ? QStringLiteral("piano") : QStringLiteral("altro");
        // The third account of the chart: 70/2 SERVIZI.
        return 3;
    };
    const size_t messaggi = e.servizi.prompts.calls.size();
    EXPECT_TRUE(r.Valida_cella(QStringLiteral("SSSS_MERCI"), QStringLiteral("9")));
    Ganci_lib().lista_codici_contabili = prima;
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(cercato, QStringLiteral("piano"));
    EXPECT_EQ(e.servizi.prompts.calls.size(), messaggi);
    EXPECT_EQ(r.Buffer().GetInteger("MMCC_MERCI"), 70);
    EXPECT_EQ(r.Buffer().GetInteger("SSSS_MERCI"), 2);
    // A pair in the chart is taken without the list.
    Ganci_lib().lista_codici_contabili = [&](Parametri_lista_codici &) { return ++liste, 0; };
    EXPECT_TRUE(r.Valida_cella(QStringLiteral("SSSS_MERCI"), QStringLiteral("1")));
    Ganci_lib().lista_codici_contabili = prima;
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(r.Buffer().GetInteger("SSSS_MERCI"), 1);
}

TEST(RicevuteFiscali, QuantityAndUnitChecksOfTheirSettingsAndLineKinds)
{
    Ambiente_ricevute e;
    Ricevuta_fiscale r;
    ASSERT_TRUE(r.Apri());
    e.testata(r, 0, 0);
    Nuova_riga_ricevuta n;
    n.articolo = QStringLiteral("MAN");
    n.importo = 30;
    ASSERT_TRUE(r.Aggiungi_riga(n));
    EXPECT_FALSE(r.Valida_cella(QStringLiteral("UM"), QStringLiteral("SM")));
    EXPECT_EQ(e.ultimo(),
              QStringLiteral("ATTENZIONE ! Impossibile selezionare Omaggi o Sconti Merce per questo Codice"));
    // A charge of typed amount is a charge in the totals, with its account.
    EXPECT_DOUBLE_EQ(r.correnti.spese, 30.0);
    EXPECT_EQ(r.Buffer().GetInteger("SSSS_MERCI"), 2);
    EXPECT_FALSE(r.Cella_modificabile(QStringLiteral("QTA")));
    EXPECT_TRUE(r.Cella_modificabile(QStringLiteral("IMPORTO")));
    // Whole quantities only; an order line no more than its residual.
    r.opzioni.quantita_intere = true;
    n = {};
    n.articolo = QStringLiteral("A1");
    n.qta = 1;
    n.riga_ordine = e.riga_ordine;
    n.ordine = 15;
    n.data_ordine = QDate(2025, 3, 1);
    n.dettaglio = 1;
    n.residuo = 4.125;
    ASSERT_TRUE(r.Aggiungi_riga(n));
    EXPECT_DOUBLE_EQ(r.Buffer().GetDouble("QTAPRE"), 4.125);
    EXPECT_FALSE(r.Valida_cella(QStringLiteral("QTA"), QStringLiteral("2,5")));
    EXPECT_EQ(e.ultimo(), QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà con decimali"));
    EXPECT_FALSE(r.Valida_cella(QStringLiteral("QTA"), QStringLiteral("5")));
    EXPECT_EQ(e.ultimo(), QStringLiteral("ATTENZIONE ! Qtà Ordine non disponibile."));
    EXPECT_TRUE(r.Valida_cella(QStringLiteral("QTA"), QStringLiteral("4")));
    EXPECT_DOUBLE_EQ(r.Buffer().GetDouble("QTA"), 4.0);
    EXPECT_FALSE(r.Cella_modificabile(QStringLiteral("ARTICOLO"))); // an order line keeps its code
    // A confirmed price change: No keeps the price.
    r.opzioni.conferma_prezzi = true;
    e.servizi.prompts.answers.push_back(ui::IDNO);
    EXPECT_FALSE(r.Valida_cella(QStringLiteral("PREZZO"), QStringLiteral("9")));
    EXPECT_TRUE(e.ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nConfermi la variazione del prezzo ?")));
    EXPECT_DOUBLE_EQ(r.Buffer().GetDouble("PREZZO"), 10.0);
}

// The customer's condition of sale prices the line (not the list), with a
// word on the difference; without a customer the list price stands.
TEST(RicevuteFiscali, CustomerConditionOfSalePricesTheLine)
{
    Ambiente_ricevute e;
    Ricevuta_fiscale r;
    ASSERT_TRUE(r.Apri());
    e.testata(r);
    Nuova_riga_ricevuta n;
    n.articolo = QStringLiteral("a1");
    n.qta = 2;
    ASSERT_TRUE(r.Aggiungi_riga(n));
    Tabella &b = r.Buffer();
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 8.5);
    EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO1"), 10.0);
    EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO2"), 5.0);
    EXPECT_DOUBLE_EQ(b.GetDouble("SCONTOLIST"), 0.0);
    // 2 x 8.50 = 17.00, less 10 % = 15.30, less 5 % = 14.535 -> 14.54.
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 14.54);
    EXPECT_TRUE(e.ultimo().contains(QStringLiteral("Differenza Prezzo tra Listino 1 e Condizione di Vendita")));
    // The amounts with their four decimals.
    EXPECT_TRUE(e.ultimo().contains(QStringLiteral(" : 8,5000\n\ndifferenza rispetto al listino : -")))
        << e.ultimo().toStdString();
    // The sales account of the settings (the article has none).
    EXPECT_EQ(b.GetInteger("MMCC_MERCI"), 70);
    EXPECT_EQ(b.GetInteger("SSSS_MERCI"), 1);

    e.testata(r, 0, 0);
    ASSERT_TRUE(r.Aggiungi_riga(n));
    EXPECT_DOUBLE_EQ(r.Buffer().GetDouble("PREZZO"), 10.0);
    EXPECT_DOUBLE_EQ(r.Buffer().GetDouble("SCONTO1"), 0.0);
    EXPECT_DOUBLE_EQ(r.Buffer().GetDouble("IMPORTO"), 20.0);
}

// A receipt line takes the article's own VAT code, also when the settings
// name it as a used-goods code (which orders leave out).
TEST(RicevuteFiscali, ArticleVatCodeTakenAsItStands)
{
    Ambiente_ricevute e;
    modifica(e.tab_mag, 1, {{"ESESCAUSA", QStringLiteral("10")}});
    e.tab_mag.Unlock(0);
    Ricevuta_fiscale r;
    ASSERT_TRUE(r.Apri());
    e.testata(r, 0, 0);
    Nuova_riga_ricevuta n;
    n.articolo = QStringLiteral("A2");
    n.qta = 1;
    ASSERT_TRUE(r.Aggiungi_riga(n));
    EXPECT_EQ(r.Buffer().GetTrimString("IVA"), QStringLiteral("10"));
}

TEST(RicevuteFiscali, CausalAndYearRefusalsAreFailures)
{
    Ambiente_ricevute e;
    Ricevuta_fiscale r;
    ASSERT_TRUE(r.Apri());
    r.testata.data = QDate(2025, 3, 10);
    EXPECT_FALSE(r.Applica_causale(99));
    EXPECT_EQ(e.ultimo(), QStringLiteral("ATTENZIONE ! Causale \"99\" inesistente in archivio"));
    EXPECT_FALSE(r.Applica_causale(3)); // a transport document causal
    modifica(e.causali, e.senza_totali, {{"CONTA_DC", 0}});
    e.causali.Unlock(0);
    EXPECT_FALSE(r.Applica_causale(int(e.senza_totali)));
    EXPECT_EQ(e.ultimo(), QStringLiteral("ATTENZIONE ! Causale senza contatore del documento. Impossibile proseguire"));
    EXPECT_EQ(r.causale.codice, 0);
    r.testata.data = QDate(2024, 3, 10);
    EXPECT_FALSE(r.Applica_causale(int(e.ricevuta)));
    EXPECT_TRUE(e.ultimo().contains(QStringLiteral("l'anno 2024 non è stato inizializzato")));
    r.testata.data = QDate(2025, 3, 10);
    ASSERT_TRUE(r.Applica_causale(int(e.ricevuta)));
    EXPECT_EQ(r.Prossimo_numero(), 12);
}

// The header checks of the save, each with its message and nothing written.
TEST(RicevuteFiscali, SaveRefusalsWriteNothing)
{
    Ambiente_ricevute e;
    Ricevuta_fiscale r;
    ASSERT_TRUE(r.Apri());
    const auto prima = e.stato();
    struct Caso
    {
        const char *nome;
        std::function<void(Ricevuta_fiscale &)> prepara;
        const char *messaggio;
    };
    const Caso casi[] = {
        {"no payment", [](Ricevuta_fiscale &x) { x.testata.tipopagcas.clear(); },
         "ATTENZIONE ! Selezionare il tipo di pagamento"},
        {"payment without account", [](Ricevuta_fiscale &x) { ASSERT_TRUE(x.Applica_pagamento(QStringLiteral("BA"))); },
         "codice contabile relativo all'incasso"},
        {"typed number above the counter", [](Ricevuta_fiscale &x) { x.testata.numero = 12; },
         "ATTENZIONE ! N° Documento maggiore di quello esistente in tabella"},
        {"no lines", [](Ricevuta_fiscale &x) { x.Buffer().Zap(); }, "ATTENZIONE ! Documento senza dettagli."},
        // The date as the field shows it: not complete, or no date at all.
        {"date the save would complete",
         [](Ricevuta_fiscale &x) { x.testata.data_digitata = QStringLiteral("10.03.25  "); },
         "ATTENZIONE ! La data del Documento è errata."},
        {"date that is none", [](Ricevuta_fiscale &x) { x.testata.data_digitata = QStringLiteral("31.02.2025"); },
         "ATTENZIONE ! Inserire la data del Documento"},
        // What the header shows, typed over what was applied and not confirmed.
        {"typed causal not applied", [&e](Ricevuta_fiscale &x) { x.testata.causale_digitata = int(e.senza_totali); },
         "ATTENZIONE ! Selezionare la causale"},
        {"causal field emptied", [](Ricevuta_fiscale &x) { x.testata.causale_digitata = 0; },
         "ATTENZIONE ! Selezionare la causale"},
        {"sheet number typed on a causal without sheets",
         [](Ricevuta_fiscale &x) { x.testata.n_lavoffic_digitato = 5; },
         "ATTENZIONE ! Selezionare il n° scheda officina"},
        {"typed customer not applied",
         [](Ricevuta_fiscale &x) {
             x.testata.mmcc_digitato = 1;
             x.testata.ssss_digitato = 7;
         },
         "ATTENZIONE ! Cliente errato"},
        {"line without VAT",
         [](Ricevuta_fiscale &x) {
             x.Buffer().GoTop();
             x.Buffer().ReplaceString("IVA", QString());
             x.Buffer().Commit();
         },
         "con codice IVA non specificato, alla Riga N° 1"},
        {"split payment",
         [](Ricevuta_fiscale &x) {
             x.Buffer().GoTop();
             x.Buffer().ReplaceString("IVA", QStringLiteral("22S"));
             x.Buffer().Commit();
         },
         "Split Payment per le Ricevute Fiscali"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        e.due_righe(r);
        c.prepara(r);
        EXPECT_FALSE(r.Salva());
        EXPECT_TRUE(e.ultimo().contains(QString::fromUtf8(c.messaggio))) << e.ultimo().toStdString();
        confrontaFotografie(prima, e.stato());
        EXPECT_EQ(Record_vivi(e.ricevute), 0);
    }
}

// The price of an article line against its cost plus the minimum markup
// of the settings: A1 at 10.00 costs 4.00. A markup of 200 % asks at least
// 12.00, so the administrator's password decides (Esc: nothing written);
// 100 % asks 8.00 and passes; a customer marked "--" is never asked.
TEST(RicevuteFiscali, PriceBelowCostAndMarkupNeedsThePassword)
{
    Ambiente_ricevute e;
    Ricevuta_fiscale r;
    ASSERT_TRUE(r.Apri());
    const auto prima = e.stato();
    modifica(e.tab_mag, 1, {{"MAGGSCOSTO", 200}});
    e.tab_mag.Unlock(0);
    e.due_righe(r);
    QString testo;
    driveModal({[&testo](QWidget *m) {
        testo = child<QLabel>(m, "LB_D_INFO")->text();
        auto *psw = child<QLineEdit>(m, "ED_PSW");
        psw->setFocus();
        press(psw, Qt::Key_Escape);
    }});
    EXPECT_FALSE(r.Salva());
    EXPECT_TRUE(testo.contains(QStringLiteral("Il prezzo imponibile impostato alla riga 1, pari ad € 10,00,\nè "
                                              "inferiore al minimo consentito.")))
        << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("minimo consentito € 12,00"))) << testo.toStdString();
    confrontaFotografie(prima, e.stato());

    modifica(e.clienti, 1, {{"NOTE2", QStringLiteral("PAGA--SUBITO")}});
    e.clienti.Unlock(0);
    e.testata(r);
    Nuova_riga_ricevuta n;
    n.articolo = QStringLiteral("A1");
    n.qta = 1;
    n.prezzo_dato = true;
    n.prezzo = 9;
    ASSERT_TRUE(r.Aggiungi_riga(n));
    EXPECT_TRUE(r.Salva()) << e.ultimo().toStdString();

    modifica(e.tab_mag, 1, {{"MAGGSCOSTO", 100}});
    e.tab_mag.Unlock(0);
    e.due_righe(r);
    EXPECT_TRUE(r.Salva()) << e.ultimo().toStdString();
    EXPECT_EQ(Record_vivi(e.ricevute), 2);
}

// The automatic number stops at the counter's limit; lines without a price
// ask once with "Accetta tutti", or want the administrator's password
// under the user's setting Prezzo 1; a zero total asks before the save.
TEST(RicevuteFiscali, NumberLimitAndLinesWithoutAPrice)
{
    Ambiente_ricevute e;
    Ricevuta_fiscale r;
    ASSERT_TRUE(r.Apri());
    modifica(e.tab_auv, 1, {{"AU_NUM3", 999999}});
    e.tab_auv.Unlock(0);
    e.due_righe(r);
    EXPECT_FALSE(r.Salva());
    EXPECT_EQ(e.ultimo(), QStringLiteral("ATTENZIONE !\n\nSuperato il limite numerazione dei documenti per il "
                                         "contatore n° 3.\nImpossibile proseguire."));
    EXPECT_EQ(Record_vivi(e.ricevute), 0);
    modifica(e.tab_auv, 1, {{"AU_NUM3", 11}});
    e.tab_auv.Unlock(0);

    const auto senza_prezzo = [&] {
        e.testata(r, 0, 0);
        Nuova_riga_ricevuta n;
        n.qta = 1;
        n.prezzo_dato = true;
        for (const char *codice : {"A1", "A2"}) {
            n.articolo = QString::fromLatin1(codice);
            ASSERT_TRUE(r.Aggiungi_riga(n));
        }
    };
    senza_prezzo();
    r.opzioni.prezzo = 1;
    QString testo;
    driveModal({[&testo](QWidget *m) {
        testo = child<QLabel>(m, "LB_D_INFO")->text();
        auto *psw = child<QLineEdit>(m, "ED_PSW");
        psw->setFocus();
        press(psw, Qt::Key_Escape);
    }});
    EXPECT_FALSE(r.Salva());
    EXPECT_EQ(testo, QStringLiteral("ATTENZIONE ! Codice \"A1\" con prezzo non specificato, alla Riga N° 1\n\n"
                                    "Inputare la password."));
    EXPECT_EQ(Record_vivi(e.ricevute), 0);

    senza_prezzo();
    r.opzioni.prezzo = 0;
    const qsizetype prima = e.servizi.prompts.texts().size();
    e.servizi.prompts.answers = {3, ui::IDYES}; // "Accetta tutti", then the zero total
    EXPECT_TRUE(r.Salva()) << e.ultimo().toStdString();
    const QStringList domande = e.servizi.prompts.texts().mid(prima);
    ASSERT_EQ(domande.size(), 2) << domande.join(u'|').toStdString();
    EXPECT_EQ(domande[0], QStringLiteral("ATTENZIONE !\n\nRiga n° 1\n\nCodice con Prezzo non specificato.\n\nCodice : "
                                         "A1\nDescrizione : VITE 6X40\n\nCosa fare ?"));
    EXPECT_EQ(domande[1], QStringLiteral("ATTENZIONE !\n\nIl Totale del Documento è uguale Zero.\n\nSi è sicuri di "
                                         "emettere il documento a Zero ?"));
    EXPECT_EQ(r.numero, 12);
}

// New, changed, cancelled and deleted receipts as the files hold them.
TEST(RicevuteFiscali, SaveChangeCancelAndDeleteOnDisk)
{
    Ambiente_ricevute e;
    Ricevuta_fiscale r;
    ASSERT_TRUE(r.Apri());
    e.testata(r);
    Nuova_riga_ricevuta n;
    n.articolo = QStringLiteral("A2");
    n.qta = 2; // 2 x 20.00 at 10 %
    ASSERT_TRUE(r.Aggiungi_riga(n));
    n = {};
    n.articolo = QStringLiteral("A1");
    n.qta = 3; // from order 15 line 1
    n.prezzo_dato = true;
    n.prezzo = 10;
    n.riga_ordine = e.riga_ordine;
    n.ordine = 15;
    n.data_ordine = QDate(2025, 3, 1);
    n.dettaglio = 1;
    n.residuo = 5;
    ASSERT_TRUE(r.Aggiungi_riga(n));
    ASSERT_TRUE(r.Blocca_ordine(e.ordine));
    r.ordini_presi = Voce_ordine_preso(15, QDate(2025, 3, 1), e.ordine);
    QStringList righe, stati;
    r.avanzamento = [&](const QString &t) { righe << t; };
    r.stato = [&](const QString &t) { stati << t; };
    ASSERT_TRUE(r.Salva()) << e.ultimo().toStdString();
    EXPECT_EQ(r.numero, 12);
    // The lines checked, then posted, each said as it is reached.
    const QStringList due{QStringLiteral(" Riga 1 di 2 ..."), QStringLiteral(" Riga 2 di 2 ...")};
    EXPECT_EQ(righe, due + due);
    ASSERT_EQ(stati.size(), 1);
    EXPECT_TRUE(stati[0].startsWith(QStringLiteral(" Aggiornamento Documento n° 12 del "))) << stati[0].toStdString();
    EXPECT_TRUE(stati[0].endsWith(QStringLiteral(" in corso...")));
    EXPECT_DOUBLE_EQ(e.valore(e.tab_auv, 1, "AU_NUM3"), 12);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 17);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 3);
    EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, e.riga_ordine, "QTACONS"), 3);
    e.ordcli.Refresh();
    e.ordcli.Go(e.ordine);
    EXPECT_EQ(e.ordcli.GetTrimString("STATO"), QStringLiteral("P"));
    // The order is released with the save.
    EXPECT_TRUE(e.ordcli.Rlock(e.ordine));
    e.ordcli.Unlock(e.ordine);
    // Header: 40.00 at 10 % and 30.00 at 22 %.
    const uint32_t rec = r.record_salvato;
    EXPECT_EQ(e.valore(e.ricevute, rec, "NUMERO"), 12);
    EXPECT_EQ(e.valore(e.ricevute, rec, "N_REGISTRA"), 12);
    EXPECT_DOUBLE_EQ(e.valore(e.ricevute, rec, "TIMP"), 70.0);
    EXPECT_DOUBLE_EQ(e.valore(e.ricevute, rec, "TIVA"), 10.6);
    EXPECT_DOUBLE_EQ(e.valore(e.ricevute, rec, "TGEN"), 80.6);
    EXPECT_EQ(e.ricevute.GetTrimString("SEZIONALE"), QStringLiteral("A"));
    EXPECT_EQ(e.ricevute.GetTrimString("TIPOPAGCAS"), QStringLiteral("CO"));
    EXPECT_EQ(Record_vivi(e.ricmov), 2);
    // Accounting record "IC": VAT slots and the revenue split by account.
    ASSERT_EQ(Record_vivi(e.totfat), 1);
    e.totfat.Refresh();
    e.totfat.Go(1);
    EXPECT_EQ(e.totfat.GetTrimString("TIPO"), QStringLiteral("IC"));
    EXPECT_EQ(e.totfat.GetInteger("CAUSALE"), 5);
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_FATTURA"), 80.6);
    EXPECT_EQ(e.totfat.GetTrimString("C_IVA1"), QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_IMP1"), 40.0);
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_IVA2"), 6.6);
    EXPECT_EQ(e.totfat.GetInteger("MMCC1") * 10000 + e.totfat.GetInteger("SSSS1"), 700002);
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("I_IMP1"), 40.0);
    EXPECT_EQ(e.totfat.GetInteger("SSSS2"), 1);
    EXPECT_DOUBLE_EQ(e.totfat.GetDouble("I_IMP2"), 30.0);

    // Loaded: locked here, so a second copy is read-only and cannot delete.
    ASSERT_TRUE(r.Carica(12, QDate(2025, 3, 10), int(e.ricevuta)));
    EXPECT_FALSE(r.Sola_lettura());
    EXPECT_EQ(r.ordini_caricati, Voce_ordine_preso(15, QDate(2025, 3, 1), e.ordine));
    EXPECT_DOUBLE_EQ(r.correnti.merce, 70.0);
    {
        Ricevuta_fiscale altra(QStringLiteral("_RICMOV2"));
        ASSERT_TRUE(altra.Apri());
        ASSERT_TRUE(altra.Carica(12, QDate(2025, 3, 10), int(e.ricevuta)));
        EXPECT_TRUE(altra.Bloccato_altrove());
        EXPECT_TRUE(altra.Sola_lettura());
        EXPECT_FALSE(altra.Elimina());
        EXPECT_FALSE(altra.Aggiungi_riga(n));
    }
    // The causal, number and date of a stored receipt stay.
    EXPECT_FALSE(r.Applica_causale(int(e.senza_totali)));
    EXPECT_EQ(e.ultimo(), QStringLiteral("ATTENZIONE ! La Causale di un Documento memorizzato non è modificabile."));
    EXPECT_EQ(r.causale.codice, int(e.ricevuta));
    r.testata.numero = 99;
    r.testata.data = QDate(2025, 3, 11);
    // Change: A2 deleted in the grid, A1 down to 1.
    vaiRiga(r, "A2");
    r.Segna_eliminata();
    vaiRiga(r, "A1");
    ASSERT_TRUE(r.Valida_cella(QStringLiteral("QTA"), QStringLiteral("1")));
    ASSERT_TRUE(r.Salva()) << e.ultimo().toStdString();
    EXPECT_EQ(r.numero, 12);
    EXPECT_EQ(e.valore(e.ricevute, rec, "NUMERO"), 12);
    EXPECT_EQ(e.ricevute.GetDate("DATA"), QDate(2025, 3, 10));
    EXPECT_DOUBLE_EQ(e.valore(e.tab_auv, 1, "AU_NUM3"), 12);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 19);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 5);
    EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, e.riga_ordine, "QTACONS"), 1);
    EXPECT_EQ(Record_vivi(e.ricmov), 1);
    EXPECT_EQ(Record_vivi(e.ricevute), 1);
    EXPECT_DOUBLE_EQ(e.valore(e.ricevute, rec, "TGEN"), 12.2);
    EXPECT_DOUBLE_EQ(e.valore(e.totfat, 1, "T_FATTURA"), 12.2);

    // Cancelled: lines and number stay, every effect goes back.
    ASSERT_TRUE(r.Carica(12, QDate(2025, 3, 10), int(e.ricevuta)));
    ASSERT_TRUE(r.Elimina(true)) << e.ultimo().toStdString();
    EXPECT_DOUBLE_EQ(e.valore(e.ricevute, rec, "STATO"), 1);
    EXPECT_EQ(Record_vivi(e.ricmov), 1);
    EXPECT_EQ(Record_vivi(e.totfat), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 20);
    EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, e.riga_ordine, "QTACONS"), 0);
    e.ordcli.Refresh();
    e.ordcli.Go(e.ordine);
    EXPECT_EQ(e.ordcli.GetTrimString("STATO"), QStringLiteral("I"));
    EXPECT_DOUBLE_EQ(e.valore(e.tab_auv, 1, "AU_NUM3"), 12);
    // A cancelled receipt only reprints: no change, no deletion.
    ASSERT_TRUE(r.Carica(12, QDate(2025, 3, 10), int(e.ricevuta)));
    EXPECT_TRUE(e.ultimo().contains(QStringLiteral("- ANNULLATO")));
    EXPECT_TRUE(r.Annullata());
    EXPECT_TRUE(r.Sola_lettura());
    EXPECT_FALSE(r.Elimina());
    int stampe = 0;
    r.uscite = [&] { ++stampe; };
    EXPECT_TRUE(r.Salva()) << e.ultimo().toStdString();
    EXPECT_EQ(stampe, 1);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 20);
    r.uscite = {};
}

// An article sold at a fixed amount moves its typed amount in the value
// progressives, not quantity times price (2 x 20.00 would be 40.00).
TEST(RicevuteFiscali, AFixedAmountLineMovesItsTypedAmount)
{
    Ambiente_ricevute e;
    Ricevuta_fiscale r;
    ASSERT_TRUE(r.Apri());
    e.testata(r);
    Nuova_riga_ricevuta n;
    n.articolo = QStringLiteral("A2");
    n.qta = 2;
    ASSERT_TRUE(r.Aggiungi_riga(n));
    vaiRiga(r, "A2");
    r.Buffer().ReplaceDouble("TIPOCODICE", 1);
    r.Buffer().ReplaceDouble("IMPORTO", 25);
    r.Buffer().Commit();
    ASSERT_TRUE(r.Salva()) << e.ultimo().toStdString();
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "PRO_SCA_VA"), 25);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 3);
}

// F10 on a cancelled receipt (reprint only) runs the line checks again: an
// article on two lines asks as at the first save, and "Annulla" prints
// nothing.
TEST(RicevuteFiscali, AReprintChecksItsLinesAgain)
{
    Ambiente_ricevute e;
    Ricevuta_fiscale r;
    ASSERT_TRUE(r.Apri());
    e.testata(r, 0, 0);
    Nuova_riga_ricevuta n;
    n.articolo = QStringLiteral("A1");
    n.qta = 1;
    ASSERT_TRUE(r.Aggiungi_riga(n));
    ASSERT_TRUE(r.Aggiungi_riga(n));
    e.servizi.prompts.answers.push_back(1); // "Accetta"
    ASSERT_TRUE(r.Salva()) << e.ultimo().toStdString();
    ASSERT_TRUE(r.Carica(12, QDate(2025, 3, 10), int(e.ricevuta)));
    ASSERT_TRUE(r.Elimina(true)) << e.ultimo().toStdString();
    ASSERT_TRUE(r.Carica(12, QDate(2025, 3, 10), int(e.ricevuta)));
    ASSERT_TRUE(r.Sola_lettura());
    int stampe = 0;
    r.uscite = [&] { ++stampe; };
    const qsizetype prima = e.servizi.prompts.texts().size();
    e.servizi.prompts.answers.push_back(2); // "Annulla"
    EXPECT_FALSE(r.Salva());
    const QStringList dopo = e.servizi.prompts.texts().mid(prima);
    ASSERT_EQ(dopo.size(), 1) << dopo.join(u'|').toStdString();
    EXPECT_TRUE(dopo[0].startsWith(QStringLiteral("ATTENZIONE !\n\nRiga n° 2\n\nArticolo movimentato più volte.")))
        << dopo[0].toStdString();
    EXPECT_EQ(stampe, 0);
    e.servizi.prompts.answers.push_back(1);
    EXPECT_TRUE(r.Salva()) << e.ultimo().toStdString();
    EXPECT_EQ(stampe, 1);
    r.uscite = {};
}

// Deleting the last receipt of its series gives the number back; an
// earlier one leaves the counter and a gap. A typed number fills a gap.
TEST(RicevuteFiscali, DeletionGivesTheLastNumberBackAndATypedNumberFillsAGap)
{
    Ambiente_ricevute e;
    Ricevuta_fiscale r;
    ASSERT_TRUE(r.Apri());
    for (int i = 0; i < 3; ++i) {
        e.due_righe(r);
        ASSERT_TRUE(r.Salva()) << e.ultimo().toStdString();
        EXPECT_EQ(r.numero, 12 + i);
    }
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 14);
    ASSERT_TRUE(r.Carica(13, QDate(2025, 3, 10), int(e.ricevuta)));
    ASSERT_TRUE(r.Elimina());
    EXPECT_DOUBLE_EQ(e.valore(e.tab_auv, 1, "AU_NUM3"), 14);
    ASSERT_TRUE(r.Carica(14, QDate(2025, 3, 10), int(e.ricevuta)));
    ASSERT_TRUE(r.Elimina());
    EXPECT_DOUBLE_EQ(e.valore(e.tab_auv, 1, "AU_NUM3"), 12);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 18);
    EXPECT_EQ(Record_vivi(e.ricevute), 1);
    EXPECT_EQ(Record_vivi(e.totfat), 1);
    // A typed number already taken under the same counter (another causal) is refused.
    e.due_righe(r);
    ASSERT_TRUE(r.Applica_causale(int(e.senza_totali)));
    r.testata.numero = 12;
    EXPECT_FALSE(r.Salva());
    EXPECT_TRUE(e.ultimo().contains(QStringLiteral("Numero Documento già presente in archivio.\n\nControllare il "
                                                   "n° 12 del 10.03.2025\nCausale n° 1/RICEVUTA FISCALE")));
    // The gap of 11 (no receipt) is filled: counter unchanged, no TOTFAT for this causal.
    r.testata.numero = 11;
    r.testata.data = QDate(2025, 3, 1);
    ASSERT_TRUE(r.Salva()) << e.ultimo().toStdString();
    EXPECT_EQ(r.numero, 11);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_auv, 1, "AU_NUM3"), 12);
    EXPECT_EQ(Record_vivi(e.totfat), 1);
}

// A receipt taken over by the accounting program after it was loaded is
// refused under the locks: nothing reversed, nothing written.
TEST(RicevuteFiscali, TakeOverSinceTheLoadRefusesSaveAndDeletion)
{
    Ambiente_ricevute e;
    Ricevuta_fiscale r;
    ASSERT_TRUE(r.Apri());
    e.due_righe(r);
    ASSERT_TRUE(r.Salva());
    ASSERT_TRUE(r.Carica(12, QDate(2025, 3, 10), int(e.ricevuta)));
    EXPECT_FALSE(r.Sola_lettura());
    modifica(e.totfat, 1, {{"STATUS", 1}});
    e.totfat.Unlock(0);
    const auto prima = e.stato();
    EXPECT_FALSE(r.Elimina());
    EXPECT_TRUE(e.ultimo().contains(QStringLiteral("Documento già contabilizzato")));
    EXPECT_FALSE(r.Salva());
    EXPECT_TRUE(e.ultimo().contains(QStringLiteral("Documento già contabilizzato")));
    confrontaFotografie(prima, e.stato());
    EXPECT_EQ(Record_vivi(e.ricevute), 1);
    // Loaded again it is read-only from the start.
    ASSERT_TRUE(r.Carica(12, QDate(2025, 3, 10), int(e.ricevuta)));
    EXPECT_TRUE(r.Contabilizzato());
    EXPECT_TRUE(e.ultimo().contains(QStringLiteral("- CONTABILIZZATO")));
}

// A job sheet closed by one receipt is not closed again by a second that
// took it before (read again under its lock); deleting the receipt reopens it.
TEST(RicevuteFiscali, JobSheetIsClosedOnceAndGivenBackByTheDeletion)
{
    Ambiente_ricevute e;
    modifica(e.causali, e.ricevuta, {{"OFFICINA", QStringLiteral("S")}});
    e.causali.Unlock(0);
    const uint32_t scheda =
        aggiungi(e.officina, {{"NUMERO", 7}, {"DATA", QDate(2025, 3, 5)}, {"STATO", QStringLiteral("A")}});
    Ricevuta_fiscale r, s(QStringLiteral("_RICMOV2"));
    ASSERT_TRUE(r.Apri());
    ASSERT_TRUE(s.Apri());
    e.due_righe(r);
    e.due_righe(s);
    ASSERT_TRUE(r.Prendi_scheda(7));
    ASSERT_TRUE(s.Prendi_scheda(7));
    // Another number typed over the sheet taken and not confirmed.
    r.testata.n_lavoffic_digitato = 8;
    EXPECT_FALSE(r.Salva());
    EXPECT_EQ(e.ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il n° scheda officina"));
    r.testata.n_lavoffic_digitato = 7;
    ASSERT_TRUE(r.Salva()) << e.ultimo().toStdString();
    e.officina.Refresh();
    e.officina.Go(scheda);
    EXPECT_EQ(e.officina.GetTrimString("STATO"), QStringLiteral("F"));
    EXPECT_EQ(e.officina.GetLong("NUMDOC"), 12);
    const auto prima = e.stato();
    EXPECT_FALSE(s.Salva());
    EXPECT_EQ(e.ultimo(), QStringLiteral("ATTENZIONE ! Scheda officina già fatturata con un altro documento."));
    confrontaFotografie(prima, e.stato());
    EXPECT_EQ(Record_vivi(e.ricevute), 1);
    ASSERT_TRUE(r.Carica(12, QDate(2025, 3, 10), int(e.ricevuta)));
    EXPECT_EQ(r.Record_scheda(), scheda);
    ASSERT_TRUE(r.Elimina());
    e.officina.Refresh();
    e.officina.Go(scheda);
    EXPECT_EQ(e.officina.GetTrimString("STATO"), QStringLiteral("A"));
    EXPECT_EQ(e.officina.GetLong("NUMDOC"), 0);
}

// A save (new and changed), a cancellation and a deletion killed at every
// write: the next start's recovery gives back the exact state, counters too.
TEST(RicevuteFiscali, PostingsKilledAtEveryWriteAreUndoneAtTheNextStart)
{
    Ambiente_ricevute e;
    {
        Ricevuta_fiscale r;
        ASSERT_TRUE(r.Apri());
        e.due_righe(r);
        ASSERT_TRUE(r.Salva());
    }
    enum Operazione { Nuova, Modifica, Annulla, Elimina };
    for (Operazione op : {Nuova, Modifica, Annulla, Elimina}) {
        const int numero = op == Annulla ? 13 : 12;
        SCOPED_TRACE(int(op));
        bool completa = false;
        int uccisioni = 0;
        for (long k = 1; k < 5000 && !completa; ++k) {
            const auto prima = e.stato();
            const pid_t figlio = ::fork();
            if (figlio == 0) {
                Ricevuta_fiscale r;
                if (!r.Apri())
                    ::_exit(3);
                if (op == Nuova) {
                    e.due_righe(r);
                } else if (!r.Carica(numero, QDate(2025, 3, 10), int(e.ricevuta))) {
                    ::_exit(4);
                }
                if (op == Modifica) {
                    vaiRiga(r, "A1");
                    if (!r.Valida_cella(QStringLiteral("QTA"), QStringLiteral("5")))
                        ::_exit(6);
                    vaiRiga(r, "A2");
                    r.Segna_eliminata();
                }
                crashsim::killAtWrite(k);
                const bool ok = op == Annulla ? r.Elimina(true) : op == Elimina ? r.Elimina() : r.Salva();
                crashsim::killAtWrite(-1);
                ::_exit(ok ? 0 : 5);
            }
            int st = 0;
            ::waitpid(figlio, &st, 0);
            if (WIFEXITED(st)) {
                ASSERT_EQ(WEXITSTATUS(st), 0) << "at write " << k;
                completa = true;
                break;
            }
            ASSERT_TRUE(WIFSIGNALED(st));
            ++uccisioni;
            Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
            EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
            const auto dopo = e.stato();
            confrontaFotografie(prima, dopo);
            for (auto &[chiave, v] : prima)
                if (!dopo.count(chiave))
                    ADD_FAILURE() << chiave << " gone after a kill at write " << k;
            if (HasFailure())
                return;
        }
        EXPECT_TRUE(completa);
        EXPECT_GT(uccisioni, 5);
    }
    // New 13 (A1 2, A2 1), 12 changed to A1 5 alone, 13 cancelled, 12
    // deleted: no stock moved at the end; 13 is the last, the counter stays.
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 20);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 5);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_auv, 1, "AU_NUM3"), 13);
    EXPECT_EQ(Record_vivi(e.ricevute), 1);
    EXPECT_EQ(Record_vivi(e.ricmov), 2);
    EXPECT_EQ(Record_vivi(e.totfat), 0);
}

// Two workstations saving at once, automatic numbers and the same typed
// number once each: distinct numbers, no stock update lost.
TEST(RicevuteFiscali, TwoWorkstationsNeverShareANumber)
{
    Ambiente_ricevute e;
    constexpr int per_stazione = 6;
    modifica(e.tab_auv, 1, {{"AU_NUM3", 100}});
    e.tab_auv.Unlock(0);
    pid_t figli[2];
    for (int s = 0; s < 2; ++s) {
        figli[s] = ::fork();
        if (figli[s] == 0) {
            e.area.Postazione(s);
            Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa>(); };
            Ricevuta_fiscale r;
            if (!r.Apri())
                ::_exit(3);
            int salvati = 0;
            for (int i = 0; i < per_stazione + 1; ++i) {
                e.testata(r, 0, 0);
                r.testata.numero = i == per_stazione ? 50 : 0;
                if (i == per_stazione)
                    r.testata.data = QDate(2025, 1, 2); // before every automatic one
                Nuova_riga_ricevuta n;
                n.articolo = QStringLiteral("A1");
                n.qta = 1;
                if (!r.Aggiungi_riga(n))
                    ::_exit(5);
                if (r.Salva())
                    ++salvati;
                else if (i < per_stazione)
                    ::_exit(6);
            }
            ::_exit(salvati == per_stazione || salvati == per_stazione + 1 ? 10 + salvati - per_stazione : 7);
        }
    }
    int tipizzati = 0;
    for (pid_t f : figli) {
        int st = 0;
        ::waitpid(f, &st, 0);
        ASSERT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) >= 10) << st;
        tipizzati += WEXITSTATUS(st) - 10;
    }
    EXPECT_EQ(tipizzati, 1);
    std::set<int> numeri;
    e.ricevute.Refresh();
    for (uint32_t i = 1; i <= e.ricevute.RecCount(); ++i) {
        e.ricevute.Go(i);
        numeri.insert(int(e.ricevute.GetLong("NUMERO")));
    }
    const int totale = 2 * per_stazione + 1;
    EXPECT_EQ(numeri.size(), size_t(totale));
    EXPECT_TRUE(numeri.count(50));
    EXPECT_EQ(*numeri.rbegin(), 100 + 2 * per_stazione);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_auv, 1, "AU_NUM3"), 100 + 2 * per_stazione);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 20.0 - totale);
}

// Two workstations delete the same receipt: the second one, a stale copy
// loaded read-only while the first held it, is refused; stock moves once.
TEST(RicevuteFiscali, ADeletionIsNeverRepeatedByASecondWorkstation)
{
    Ambiente_ricevute e;
    {
        Ricevuta_fiscale r;
        ASSERT_TRUE(r.Apri());
        e.due_righe(r);
        ASSERT_TRUE(r.Salva());
    }
    int pa[2], pb[2];
    ASSERT_EQ(::pipe(pa), 0);
    ASSERT_EQ(::pipe(pb), 0);
    const pid_t a = ::fork();
    if (a == 0) {
        e.area.Postazione(0);
        Ricevuta_fiscale r;
        char c = 'a';
        if (!r.Apri() || !r.Carica(12, QDate(2025, 3, 10), int(e.ricevuta)) || r.Sola_lettura())
            ::_exit(3);
        if (::write(pa[1], &c, 1) != 1 || ::read(pb[0], &c, 1) != 1)
            ::_exit(4);
        ::_exit(r.Elimina() ? 0 : 5);
    }
    char c = 0;
    ASSERT_EQ(::read(pa[0], &c, 1), 1);
    const pid_t b = ::fork();
    if (b == 0) {
        e.area.Postazione(1);
        Ricevuta_fiscale r;
        if (!r.Apri() || !r.Carica(12, QDate(2025, 3, 10), int(e.ricevuta)))
            ::_exit(3);
        if (!r.Bloccato_altrove())
            ::_exit(4);
        if (::write(pb[1], &c, 1) != 1)
            ::_exit(6);
        ::_exit(r.Elimina() || r.Salva() ? 5 : 0);
    }
    int st = 0;
    ::waitpid(a, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    ::waitpid(b, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    for (int f : {pa[0], pa[1], pb[0], pb[1]})
        ::close(f);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "GIACENZA"), 20);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "GIACENZA"), 5);
    EXPECT_EQ(Record_vivi(e.ricevute), 0);
    // The only receipt of its series was the last: the counter goes to the
    // number before it, none.
    EXPECT_DOUBLE_EQ(e.valore(e.tab_auv, 1, "AU_NUM3"), 0);
}

// The print of a saved receipt on its causal's model, with its PDF copy in
// the month folder of the receipts, read back; the deletion removes it.
TEST(RicevuteFiscali, PrintedReceiptAndItsPdfCopyReadBack)
{
    Ambiente_ricevute e;
    const QString xmlpdf = AreaDiLavoro::q(e.area.home / "xmlpdf");
    QDir().mkpath(xmlpdf);
    Aree_lavoro a;
    a.dati = AreaDiLavoro::q(e.area.aree.data);
    a.comune1 = AreaDiLavoro::q(e.area.aree.common1);
    a.comune2 = AreaDiLavoro::q(e.area.aree.common2);
    a.xmlpdf = xmlpdf;
    Sessione_corrente().Imposta_aree_lavoro(a);
    Sessione_corrente().Imposta_area_corrente(AreaDiLavoro::q(e.area.anno()), AreaDiLavoro::q(e.area.ditta));
    Sessione_corrente().Partita_iva_ditta = QStringLiteral("01234567890");
    ASSERT_TRUE(Modello_stampa(QStringLiteral("RICEVUTA"), QStringLiteral("RICEVUTA_FISCALE.rtm")));
    const QString cartella = QDir(AreaDiLavoro::q(e.area.home)).filePath(QStringLiteral("stampe"));
    QDir().mkpath(cartella);
    Stampe_pdf stampe(cartella);
    Ricevuta_fiscale r;
    ASSERT_TRUE(r.Apri());
    r.opzioni.genera_pdf = true;
    e.testata(r);
    Nuova_riga_ricevuta n;
    n.articolo = QStringLiteral("A2");
    n.qta = 2;
    ASSERT_TRUE(r.Aggiungi_riga(n));
    QString copia;
    bool stampata = false;
    r.uscite = [&] { copia = r.Stampa_documento(true, &stampata); };
    ASSERT_TRUE(r.Salva()) << e.ultimo().toStdString();
    EXPECT_TRUE(stampata);
    const QString attesa = xmlpdf + QStringLiteral("/01234567890/2025/PDF/RICEVUTE/Marzo/25_000012-A_03_ricevuta.pdf");
    EXPECT_EQ(copia, attesa);
    EXPECT_TRUE(QFile::exists(attesa));
    ASSERT_EQ(stampe.testi.size(), 1);
    const QString testo = stampe.testi.front();
    for (const char *atteso :
         {"Ricevuta Fiscale", "RICEVUTA FISCALE (D.P.R. 472/96)", "N. 12 del 10.03.2025", "Pag. 1 di 1", "Spett.le",
          "MARIO BIANCHI", "RD a Vista", "BULLONE M8", "40,00", "44,00", "CONTANTI", "importo sconto", "importo netto",
          "spese / altro", "imponibile Iva", "aliquota Iva", "importo Iva", "Totale Documento"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
    EXPECT_TRUE(Testo_pdf(attesa).contains(QStringLiteral("BULLONE M8")));
    // A stored receipt asks before reprinting; the copy is made after the
    // answer, and a "No" still refreshes it.
    r.uscite = {};
    ASSERT_TRUE(r.Carica(12, QDate(2025, 3, 10), int(e.ricevuta)));
    ASSERT_TRUE(QFile::remove(attesa));
    bool copia_alla_domanda = true;
    e.servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text.contains(QStringLiteral("Si vuole ristampare il Documento ?")))
            copia_alla_domanda = QFile::exists(attesa);
    };
    e.servizi.prompts.answers.push_back(ui::IDNO);
    stampata = false;
    copia = r.Stampa_documento(false, &stampata);
    e.servizi.prompts.onCall = {};
    EXPECT_EQ(e.ultimo(), QStringLiteral("ATTENZIONE !\n\nSi vuole ristampare il Documento ?"));
    EXPECT_FALSE(copia_alla_domanda);
    EXPECT_FALSE(stampata);
    EXPECT_EQ(stampe.testi.size(), 1);
    EXPECT_EQ(copia, attesa);
    EXPECT_TRUE(QFile::exists(attesa));
    // Deleted: the copy goes with it.
    ASSERT_TRUE(r.Elimina());
    EXPECT_FALSE(QFile::exists(attesa));
    Sessione_corrente().Partita_iva_ditta.clear();
}

// A receipt of a job-sheet causal prints the sheet it came from through
// PP_OFFICINA (here the plate); a receipt of another causal prints none.
TEST(RicevuteFiscali, AJobSheetReceiptPrintsItsSheet)
{
    Ambiente_ricevute e;
    QTemporaryDir modelli;
    const QString rtm = QDir(modelli.path()).filePath(QStringLiteral("SCHEDA.rtm"));
    QFile f(rtm);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Ricevuta con scheda" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="portrait" left="10" top="10" right="10" bottom="10"/>
 <pipeline name="PP_STAMPA" fields="ARTICOLO"/>
 <pipeline name="PP_OFFICINA" fields="TARGA"/>
 <band kind="title" height="10">
  <label name="LB_SCHEDA" x="0" y="0" w="30" h="5">
   <text>Targa:</text>
  </label>
  <field name="DB_TARGA" x="30" y="0" w="60" h="5" pipeline="PP_OFFICINA" field="TARGA"/>
 </band>
 <band kind="detail" height="6">
  <field name="DB_CODICE" x="0" y="0" w="30" h="5" pipeline="PP_STAMPA" field="ARTICOLO"/>
 </band>
</report>
)");
    f.close();
    QFile ini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("RICEVUTA.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[Modello]\r\nModulo=" + rtm + "\r\nDevice=0\r\nDialogo=1\r\n").toUtf8());
    ini.close();
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    modifica(e.causali, e.ricevuta, {{"OFFICINA", QStringLiteral("S")}});
    e.causali.Unlock(0);
    aggiungi(e.officina, {{"NUMERO", 7},
                          {"DATA", QDate(2025, 3, 5)},
                          {"STATO", QStringLiteral("A")},
                          {"TARGA", QStringLiteral("AB123CD")}});
    e.officina.Unlock(0);
    for (const bool con_scheda : {true, false}) {
        SCOPED_TRACE(con_scheda);
        Ricevuta_fiscale r;
        ASSERT_TRUE(r.Apri());
        e.due_righe(r);
        if (con_scheda) {
            ASSERT_TRUE(r.Prendi_scheda(7));
            r.testata.n_lavoffic_digitato = 7;
        }
        r.uscite = [&] {
            r.Stampa_documento(true);
            // The next receipt: a causal of no sheet.
            modifica(e.causali, e.ricevuta, {{"OFFICINA", QString()}});
            e.causali.Unlock(0);
        };
        const qsizetype prima = stampe.testi.size();
        ASSERT_TRUE(r.Salva()) << e.ultimo().toStdString();
        ASSERT_EQ(stampe.testi.size(), prima + 1);
        const QString &testo = stampe.testi.last();
        EXPECT_TRUE(testo.contains(QStringLiteral("Targa:"))) << testo.toStdString();
        EXPECT_EQ(testo.contains(QStringLiteral("AB123CD")), con_scheda) << testo.toStdString();
    }
}

// The receipt's labels: amounts without their leading blanks (blank for
// 0), and the "++" amounts as the slot's environmental contribution and in
// LBS_TECO, not among the expenses. A2 x2 at 20.00 (10 %) and a ".5" "++"
// of 1.50 (22 %): taxable 40 + 1.50, VAT 4.00 + 0.33, total 45.83.
TEST(RicevuteFiscali, PrintLabelsAreTrimmedWithTheEnvironmentalContribution)
{
    Ambiente_ricevute e;
    QTemporaryDir modelli;
    const QString rtm = QDir(modelli.path()).filePath(QStringLiteral("ETICHETTE.rtm"));
    QFile f(rtm);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QByteArray etichette;
    const char *nomi[] = {"LBS_TMER1", "LBS_TSPE1", "LBS_TECO1", "LBS_TSPE2", "LBS_TECO2",
                          "LBS_TSPE",  "LBS_TECO",  "LBS_TIMP",  "LBS_TOTGEN"};
    for (const char *n : nomi)
        etichette += QByteArray("<label name=\"") + n + "\" x=\"0\" y=\"0\" w=\"30\" h=\"5\"><text>x</text></label>";
    f.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report version=\"1\" pipeline=\"PP_STAMPA\">"
            "<band kind=\"title\" height=\"10\">" +
            etichette + "</band></report>\n");
    f.close();
    QFile ini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("RICEVUTA.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[Modello]\r\nModulo=" + rtm + "\r\nDevice=0\r\nDialogo=1\r\n").toUtf8());
    ini.close();
    std::map<std::string, QString> visto;
    auto vecchio = report::Report::setDeviceHook([&](report::Report &rep, const report::PageList &, const QString &) {
        for (const char *n : nomi) {
            const report::Element *el = rep.element(QString::fromLatin1(n));
            visto[n] = el ? el->text : QStringLiteral("<missing>");
        }
        return true;
    });
    Ricevuta_fiscale r;
    ASSERT_TRUE(r.Apri());
    e.testata(r);
    Nuova_riga_ricevuta n;
    n.articolo = QStringLiteral("A2");
    n.qta = 2;
    ASSERT_TRUE(r.Aggiungi_riga(n));
    Nuova_riga_ricevuta eco;
    eco.articolo = QStringLiteral(".5");
    eco.um = QStringLiteral("++");
    eco.iva = QStringLiteral("22");
    eco.importo = 1.5;
    ASSERT_TRUE(r.Aggiungi_riga(eco)) << e.ultimo().toStdString();
    r.Buffer().ReplaceDouble("MMCC_MERCI", 70);
    r.Buffer().ReplaceDouble("SSSS_MERCI", 2);
    r.Buffer().Commit();
    r.uscite = [&] { r.Stampa_documento(true); };
    ASSERT_TRUE(r.Salva()) << e.ultimo().toStdString();
    report::Report::setDeviceHook(vecchio);
    const std::map<std::string, QString> atteso{{"LBS_TMER1", QStringLiteral("40,00")},
                                                {"LBS_TSPE1", QString()},
                                                {"LBS_TECO1", QString()},
                                                {"LBS_TSPE2", QString()},
                                                {"LBS_TECO2", QStringLiteral("1,50")},
                                                {"LBS_TSPE", QString()},
                                                {"LBS_TECO", QStringLiteral("1,50")},
                                                {"LBS_TIMP", QStringLiteral("41,50")},
                                                {"LBS_TOTGEN", QStringLiteral("45,83")}};
    EXPECT_EQ(visto, atteso);
}

// An open order laid out for picking: its residuals with 3 decimals, the
// order held from the picking until the save, the delivered quantities
// and the state written by the save.
TEST(RicevuteFiscali, OrderPickedIntoTheReceiptStaysHeldUntilTheSave)
{
    Ambiente_ricevute e;
    modifica(e.ordcli, e.ordine, {{"SIGLA_ORD", QStringLiteral("TEL")}, {"SCONTO1", 5}});
    modifica(e.ordmovc, e.riga_ordine, {{"QTACONS", 1.25}, {"PREZZO", 10}});
    e.ordcli.Unlock(0);
    e.ordmovc.Unlock(0);
    const uint32_t riga2 = aggiungi(e.ordmovc, {{"NUMERO", 15},
                                                {"DATA", QDate(2025, 3, 1)},
                                                {"DETTAGLIO", 2},
                                                {"TIPO", QStringLiteral("A")},
                                                {"ARTICOLO", QStringLiteral("A2")},
                                                {"QTAORD", 2},
                                                {"QTACONS", 2},
                                                {"PREZZO", 20}});
    aggiungi(e.ordmovc, {{"NUMERO", 15},
                         {"DATA", QDate(2025, 3, 1)},
                         {"DETTAGLIO", 3},
                         {"TIPO", QStringLiteral("V")},
                         {"ARTICOLO", QStringLiteral(".3")},
                         {"DESC", QStringLiteral("CONSEGNA AL PIANO")}});
    Ricevuta_fiscale r, altra(QStringLiteral("_RICMOV2"));
    ASSERT_TRUE(r.Apri());
    ASSERT_TRUE(altra.Apri());
    e.testata(r);
    // The steps are told on the status bar.
    QStringList passi;
    r.stato = [&passi](const QString &testo) { passi << testo; };
    r.avanzamento = [&passi](const QString &testo) { passi << testo; };
    ASSERT_TRUE(r.Apri_ordine(e.ordine)) << e.ultimo().toStdString();
    EXPECT_EQ(passi,
              QStringList({QStringLiteral(" Caricamento dati Ordine in corso"), QStringLiteral(" Attendere ...")}));
    // The title, A1 with 3.75 left, the description line; A2 is delivered.
    Tabella &p = r.Righe_ordine();
    ASSERT_EQ(p.RecCount(), 3u);
    p.Go(1);
    EXPECT_EQ(p.GetTrimString("DESC"), QStringLiteral("Ordine N. 15/TEL del 01.03.2025"));
    p.Go(2);
    EXPECT_EQ(p.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(p.GetDouble("QTA"), 3.75);
    EXPECT_DOUBLE_EQ(p.GetDouble("IMPORTO"), 37.5);
    EXPECT_TRUE(p.GetLogical("SELEZIONE"));
    p.Go(3);
    EXPECT_FALSE(p.GetLogical("SELEZIONE"));
    // The first order gives the header its discount.
    EXPECT_DOUBLE_EQ(r.testata.sconto1, 5.0);
    // Held: another workstation's receipt cannot take it.
    e.testata(altra);
    EXPECT_FALSE(altra.Apri_ordine(e.ordine));
    EXPECT_EQ(e.ultimo(), QStringLiteral("ATTENZIONE ! Ordine bloccato da altro utente. Impossibile selezionarlo."));
    // Nothing chosen is refused.
    p.Go(2);
    p.ReplaceLogical("SELEZIONE", false);
    p.Commit();
    EXPECT_EQ(r.Preleva_ordine(), -1);
    EXPECT_EQ(e.ultimo(), QStringLiteral("ATTENZIONE !\n\nSelezionare almeno un codice da importare nel Documento."));
    // More than the 3.75 left (5 ordered, 1.25 delivered) is refused and
    // nothing is taken.
    p.Go(2);
    p.ReplaceLogical("SELEZIONE", true);
    p.ReplaceDouble("QTA", 3.751);
    p.Commit();
    const uint32_t righe = r.Buffer().RecCount();
    EXPECT_EQ(r.Preleva_ordine(), -1);
    EXPECT_EQ(e.ultimo(), QStringLiteral("ATTENZIONE ! Qtà Ordine non disponibile"));
    EXPECT_EQ(r.Buffer().RecCount(), righe);
    EXPECT_EQ(r.Righe_ordine().RecCount(), 3u) << "the picking stays";
    EXPECT_TRUE(r.ordini_presi.isEmpty());
    p.Go(2);
    p.ReplaceDouble("QTA", 2.125);
    p.Commit();
    passi.clear();
    EXPECT_EQ(r.Preleva_ordine(), 2); // the title and A1
    EXPECT_EQ(passi,
              QStringList({QStringLiteral(" Verifica in corso"), QStringLiteral(" Attendere ..."),
                           QStringLiteral(" Prelevamento dati Ordine in corso"), QStringLiteral(" Attendere ...")}));
    r.stato = {};
    r.avanzamento = {};
    EXPECT_EQ(r.Righe_ordine().RecCount(), 0u);
    EXPECT_EQ(r.ordini_presi, Voce_ordine_preso(15, QDate(2025, 3, 1), e.ordine));
    vaiRiga(r, "A1");
    Tabella &b = r.Buffer();
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 2.125);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTAPRE"), 3.75);
    EXPECT_EQ(b.GetLong("ORDINE"), 15);
    EXPECT_EQ(b.GetInteger("RECOCF"), int(e.riga_ordine));
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 10.0);
    // Taken into the lines, the order refuses a second picking.
    EXPECT_FALSE(r.Apri_ordine(e.ordine));
    ASSERT_TRUE(r.Salva()) << e.ultimo().toStdString();
    EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, e.riga_ordine, "QTACONS"), 3.375);
    EXPECT_DOUBLE_EQ(e.valore(e.ordmovc, riga2, "QTACONS"), 2);
    e.ordcli.Refresh();
    e.ordcli.Go(e.ordine);
    EXPECT_EQ(e.ordcli.GetTrimString("STATO"), QStringLiteral("P"));
    // Saved: the order is free again.
    e.testata(altra);
    EXPECT_TRUE(altra.Apri_ordine(e.ordine)) << e.ultimo().toStdString();
    altra.Abbandona_ordine();
    EXPECT_TRUE(e.ordcli.Rlock(e.ordine));
    e.ordcli.Unlock(e.ordine);
}

// Loading a stored receipt checks each order reference again: a line whose
// order line is still the one it took keeps it and holds the order; a line
// whose order line now carries another article loses it; a descriptive
// line keeps its order number unchecked. An article's print code gives the
// line its print description. An order held by another workstation stops
// the loading.
TEST(RicevuteFiscali, LoadingChecksEachOrderReferenceAndHoldsTheOrder)
{
    Ambiente_ricevute e;
    modifica(e.articoli, e.a2, {{"CODICESTAM", QStringLiteral("a1")}});
    e.articoli.Unlock(0);
    Ricevuta_fiscale r;
    ASSERT_TRUE(r.Apri());
    e.due_righe(r); // receipt 12 of 10 March 2025: A1 x2, A2 x1
    ASSERT_TRUE(r.Salva()) << e.ultimo().toStdString();
    const QDate giorno(2025, 3, 1);
    e.ricmov.Refresh();
    ASSERT_EQ(e.ricmov.RecCount(), 2u);
    for (uint32_t i = 1; i <= 2; ++i) // both on order 15 line 1, an A1 line
        modifica(e.ricmov, i, {{"ORDINE", 15}, {"DATAORD", giorno}, {"DETTAGLIO", 1}});
    aggiungi(e.ricmov, {{"NUMERO", 12},
                        {"DATA", QDate(2025, 3, 10)},
                        {"CODCAUSA", int(e.ricevuta)},
                        {"TIPO", QStringLiteral("V")},
                        {"ARTICOLO", QStringLiteral(".3")},
                        {"DESC", QStringLiteral("CONSEGNA AL PIANO")},
                        {"ORDINE", 15},
                        {"DATAORD", giorno},
                        {"DETTAGLIO", 7}});
    e.ricmov.Unlock(0);
    e.ricevute.Refresh();
    ASSERT_EQ(e.ricevute.RecCount(), 1u);
    modifica(e.ricevute, 1, {{"MMCC", 1}, {"SSSS", 7}}); // the order's customer
    e.ricevute.Unlock(0);

    e.servizi.prompts.calls.clear();
    QStringList letti;
    r.avanzamento = [&letti](const QString &testo) { letti << testo; };
    ASSERT_TRUE(r.Carica(12, QDate(2025, 3, 10), int(e.ricevuta))) << e.ultimo().toStdString();
    r.avanzamento = {};
    EXPECT_EQ(letti,
              (QStringList{QStringLiteral(" Codice A1"), QStringLiteral(" Codice A2"), QStringLiteral(" Codice .3")}));
    EXPECT_EQ(e.servizi.prompts.texts().filter(QStringLiteral("Il riferimento al Dettaglio")).size(), 1)
        << e.servizi.prompts.texts().join(u'|').toStdString();
    Tabella &b = r.Buffer();
    vaiRiga(r, "A1");
    EXPECT_EQ(b.GetLong("ORDINE"), 15);
    EXPECT_EQ(b.GetInteger("RECOCF"), int(e.riga_ordine));
    EXPECT_EQ(b.GetInteger("RECOCFPRE"), int(e.riga_ordine));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTAPRE"), 2);
    vaiRiga(r, "A2");
    EXPECT_EQ(b.GetLong("ORDINE"), 0);
    EXPECT_EQ(b.GetInteger("DETTAGLIO"), 0);
    EXPECT_FALSE(b.GetDate("DATAORD").isValid());
    EXPECT_EQ(b.GetInteger("RECOCF"), 0);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTAPRE"), 0);
    EXPECT_EQ(b.GetTrimString("DESCSTA"), QStringLiteral("VITE 6X40"));
    vaiRiga(r, ".3");
    EXPECT_EQ(b.GetLong("ORDINE"), 15);
    EXPECT_EQ(b.GetInteger("DETTAGLIO"), 7);
    EXPECT_EQ(b.GetInteger("RECOCF"), 0);
    EXPECT_EQ(r.ordini_caricati, Voce_ordine_preso(15, giorno, e.ordine));
    EXPECT_EQ(r.ordini_presi, r.ordini_caricati);
    EXPECT_FALSE(e.ordcli.Rlock(e.ordine)) << "held while the receipt is loaded";
    // The order already on the receipt is taken: not offered again.
    EXPECT_FALSE(r.Apri_ordine(e.ordine));
    EXPECT_EQ(e.ultimo(), QStringLiteral("ATTENZIONE ! Il Cliente non ha Ordini Aperti."));
    r.Nuovo();
    ASSERT_TRUE(e.ordcli.Rlock(e.ordine));

    // Held elsewhere: told, and nothing is loaded.
    EXPECT_FALSE(r.Carica(12, QDate(2025, 3, 10), int(e.ricevuta)));
    EXPECT_EQ(e.ultimo(), QStringLiteral("ATTENZIONE ! Dettaglio Ordine n° 15 bloccato da altro utente.\n\n"
                                         "Impossibile visualizzare il documento."));
    EXPECT_FALSE(r.Caricato());
    EXPECT_EQ(r.Buffer().RecCount(), 0u);
    e.ordcli.Unlock(e.ordine);
}

// At loading every line's code is looked up but the eight reserved ones:
// ".7" is an ordinary code, ".8" never is, even when an article bears it.
TEST(RicevuteFiscali, LoadingLooksUpEveryCodeButTheReservedOnes)
{
    Ambiente_ricevute e;
    const uint32_t sette = aggiungi(e.articoli, {{"CODICE", QStringLiteral(".7")}, {"DESC", QStringLiteral("SETTE")}});
    aggiungi(e.articoli, {{"CODICE", QStringLiteral(".8")}, {"DESC", QStringLiteral("OTTO")}});
    e.articoli.Unlock(0);
    Ricevuta_fiscale r;
    ASSERT_TRUE(r.Apri());
    e.due_righe(r);
    ASSERT_TRUE(r.Salva()) << e.ultimo().toStdString();
    for (const char *codice : {".7", ".8"})
        aggiungi(e.ricmov, {{"NUMERO", 12},
                            {"DATA", QDate(2025, 3, 10)},
                            {"CODCAUSA", int(e.ricevuta)},
                            {"TIPO", QStringLiteral("A")},
                            {"ARTICOLO", QString::fromLatin1(codice)},
                            {"QTA", 1}});
    e.ricmov.Unlock(0);

    ASSERT_TRUE(r.Carica(12, QDate(2025, 3, 10), int(e.ricevuta))) << e.ultimo().toStdString();
    Tabella &b = r.Buffer();
    for (const auto &[codice, record] : {std::pair{".7", sette}, {".8", 0u}}) {
        vaiRiga(r, codice);
        EXPECT_EQ(b.GetInteger("RECART"), int(record)) << codice;
        EXPECT_EQ(b.GetInteger("RECARTPRE"), int(record)) << codice;
    }
}

TEST(RicevuteFiscali, PdfNameOfAReceipt)
{
    EXPECT_EQ(Nome_pdf_ricevuta(12, QDate(2025, 3, 10), QStringLiteral("A"), 3),
              QStringLiteral("25_000012-A_03_ricevuta.pdf"));
    EXPECT_EQ(Nome_pdf_ricevuta(7, QDate(2026, 1, 2), QString(), 12), QStringLiteral("26_000007_12_ricevuta.pdf"));
}

// The hand-over's revenue split takes the taxable amount of every line,
// special and fixed-amount lines included, so it adds up to the taxable;
// a causal that posts no goods leaves it empty.
TEST(RicevuteFiscali, RevenueSplitOfTheHandOverAddsUpToTheTaxable)
{
    Ambiente_ricevute e;
    Tabella tab_agg;
    apriTabella(tab_agg, QStringLiteral("TAB_AGG"));
    aggiungi(tab_agg, {{"TA_MCSPEVA", 70}, {"TA_SSSPEVA", 2}});
    const uint32_t senza_merci = aggiungi(e.causali, {{"DESC", QStringLiteral("RICEVUTA SENZA MERCI")},
                                                      {"TIPO", QStringLiteral("I")},
                                                      {"GIACENZA", QStringLiteral("-")},
                                                      {"CONTA_DC", 3},
                                                      {"AGG_TF", QStringLiteral("S")}});
    e.causali.Unlock(0);
    struct Caso
    {
        uint32_t causale;
        std::vector<std::tuple<int, int, double>> conti; // MMCCn, SSSSn, I_IMPn
    };
    // A1 2 x 10.00 (70/1), ".1" transport 5.00 and labour 15.00 (both 70/2),
    // all at 22 %: taxable 40.00.
    for (const Caso &c : {Caso{e.ricevuta, {{70, 1, 20.0}, {70, 2, 20.0}, {0, 0, 0.0}}},
                          Caso{senza_merci, {{0, 0, 0.0}, {0, 0, 0.0}}}}) {
        SCOPED_TRACE(c.causale);
        Ricevuta_fiscale r;
        ASSERT_TRUE(r.Apri());
        r.Nuovo();
        r.testata.data = QDate(2025, 3, 10);
        ASSERT_TRUE(r.Applica_causale(int(c.causale)));
        ASSERT_TRUE(r.Applica_pagamento(QStringLiteral("CO")));
        Nuova_riga_ricevuta n;
        n.articolo = QStringLiteral("A1");
        n.qta = 2;
        ASSERT_TRUE(r.Aggiungi_riga(n));
        n = {};
        n.articolo = QStringLiteral(".1");
        n.iva = QStringLiteral("22");
        n.importo = 5;
        ASSERT_TRUE(r.Aggiungi_riga(n));
        n = {};
        n.articolo = QStringLiteral("MAN");
        n.importo = 15;
        ASSERT_TRUE(r.Aggiungi_riga(n));
        ASSERT_TRUE(r.Salva()) << e.ultimo().toStdString();
        e.totfat.Refresh();
        uint32_t totale = 0;
        for (uint32_t i = 1; i <= e.totfat.RecCount() && totale == 0; ++i) {
            e.totfat.Go(i);
            if (e.totfat.GetInteger("NUMERO") == r.numero)
                totale = i;
        }
        ASSERT_GT(totale, 0u);
        EXPECT_DOUBLE_EQ(e.totfat.GetDouble("T_IMP1"), 40.0);
        for (size_t k = 0; k < c.conti.size(); ++k) {
            const auto [mm, ss, importo] = c.conti[k];
            const std::string n = std::to_string(k + 1);
            EXPECT_EQ(e.totfat.GetInteger(("MMCC" + n).c_str()), mm) << n;
            EXPECT_EQ(e.totfat.GetInteger(("SSSS" + n).c_str()), ss) << n;
            EXPECT_DOUBLE_EQ(e.totfat.GetDouble(("I_IMP" + n).c_str()), importo) << n;
        }
        // IMPXFAT stays the invoiced value of the goods alone.
        e.ricmov.Refresh();
        std::vector<double> impxfat;
        for (uint32_t i = 1; i <= e.ricmov.RecCount(); ++i) {
            e.ricmov.Go(i);
            if (e.ricmov.GetInteger("NUMERO") == r.numero && !e.ricmov.IsDeleted())
                impxfat.push_back(e.ricmov.GetDouble("IMPXFAT"));
        }
        EXPECT_EQ(impxfat, (std::vector<double>{20.0, 0.0, 0.0}));
    }
}

// Each line's VAT step comes with its own checks: a wrong VAT code on line
// 1 is told before line 2 is asked about as a repeated article.
TEST(RicevuteFiscali, EachLinesVatStepComesBeforeTheNextLinesChecks)
{
    Ambiente_ricevute e;
    Ricevuta_fiscale r;
    ASSERT_TRUE(r.Apri());
    e.testata(r, 0, 0);
    Nuova_riga_ricevuta n;
    n.articolo = QStringLiteral("A1");
    n.qta = 1;
    n.iva = QStringLiteral("99");
    ASSERT_TRUE(r.Aggiungi_riga(n));
    n.iva = QStringLiteral("22");
    ASSERT_TRUE(r.Aggiungi_riga(n));
    const qsizetype prima = e.servizi.prompts.texts().size();
    e.servizi.prompts.answers = {1}; // "Accetta", were the repeat asked
    EXPECT_FALSE(r.Salva());
    const QStringList detti = e.servizi.prompts.texts().mid(prima);
    ASSERT_EQ(detti.size(), 1) << detti.join(u'|').toStdString();
    EXPECT_EQ(detti[0], QStringLiteral("ATTENZIONE !\n\nCodice Iva 99, alla Riga N° 1 inesistente in TABELLA IVA"));
    EXPECT_EQ(Record_vivi(e.ricevute), 0);
}

// A reprint asks about a zero total as the first save did; "No" prints
// nothing.
TEST(RicevuteFiscali, AReprintOfAZeroTotalAsksAgain)
{
    Ambiente_ricevute e;
    Ricevuta_fiscale r;
    ASSERT_TRUE(r.Apri());
    e.testata(r, 0, 0);
    Nuova_riga_ricevuta n;
    n.articolo = QStringLiteral("A1");
    n.qta = 1;
    n.prezzo_dato = true;
    ASSERT_TRUE(r.Aggiungi_riga(n));
    e.servizi.prompts.answers = {1, ui::IDYES}; // the missing price, the zero total
    ASSERT_TRUE(r.Salva()) << e.ultimo().toStdString();
    ASSERT_TRUE(r.Carica(12, QDate(2025, 3, 10), int(e.ricevuta)));
    ASSERT_TRUE(r.Elimina(true)) << e.ultimo().toStdString();
    ASSERT_TRUE(r.Carica(12, QDate(2025, 3, 10), int(e.ricevuta)));
    ASSERT_TRUE(r.Sola_lettura());
    int stampe = 0;
    r.uscite = [&] { ++stampe; };
    const QString zero = QStringLiteral("ATTENZIONE !\n\nIl Totale del Documento è uguale Zero.\n\nSi è sicuri di "
                                        "emettere il documento a Zero ?");
    e.servizi.prompts.answers = {1, ui::IDNO};
    EXPECT_FALSE(r.Salva());
    EXPECT_EQ(e.ultimo(), zero);
    EXPECT_EQ(stampe, 0);
    e.servizi.prompts.answers = {1, ui::IDYES};
    EXPECT_TRUE(r.Salva()) << e.ultimo().toStdString();
    EXPECT_EQ(e.ultimo(), zero);
    EXPECT_EQ(stampe, 1);
    r.uscite = {};
}

// The warehouse table is opened afresh at each confirmation; when it
// cannot be, the confirmation ends the work.
TEST(RicevuteFiscali, AWarehouseTableThatCannotBeReopenedEndsTheWork)
{
    Ambiente_ricevute e;
    Ricevuta_fiscale r;
    ASSERT_TRUE(r.Apri());
    e.due_righe(r);
    const QString cartella = Cerca_cartella_file(QStringLiteral("TAB_MAG.DBF"));
    ASSERT_FALSE(cartella.isEmpty());
    ASSERT_TRUE(QFile::rename(cartella + QStringLiteral("/TAB_MAG.DBF"), cartella + QStringLiteral("/TAB_MAG.OLD")));
    EXPECT_FALSE(r.Salva());
    EXPECT_EQ(e.ultimo(), QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO"));
    EXPECT_EQ(r.campo_errore, QStringLiteral("FINE"));
    EXPECT_EQ(Record_vivi(e.ricevute), 0);
    EXPECT_DOUBLE_EQ(e.valore(e.tab_auv, 1, "AU_NUM3"), 11);
}
