#include "lib/documenti/base/riepilogo_iva.h"

#include "lib/archivi/sessione.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Documento
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella iva;
    Riepilogo_iva riepilogo;
    bool dimentica = false; // each line looks its code up afresh
    int stato = 99;
    Documento()
    {
        apriTabella(iva, QStringLiteral("TAB_IVA"));
        aggiungi(iva, {{"CODICE", "22"}, {"ALIQUOTA", 22}});
        aggiungi(iva, {{"CODICE", "10"}, {"ALIQUOTA", 10}});
        aggiungi(iva, {{"CODICE", "E8"}, {"ALIQUOTA", 0}, {"ESENZIONE", "Non imp. art. 8"}, {"NATNEW", "N3.1"}});
        aggiungi(iva, {{"CODICE", "N2"}, {"ALIQUOTA", 0}, {"ESENZIONE", "Escluso"}, {"NATNEW", "N2"}});
        aggiungi(iva, {{"CODICE", "N21"}, {"ALIQUOTA", 0}, {"NATNEW", "N2.1"}, {"XBOLVIR", 1}});
        aggiungi(iva, {{"CODICE", "NX"}, {"ALIQUOTA", 22}, {"NATNEW", "N1"}});
        for (const char *c : {"4", "5", "6", "7"})
            aggiungi(iva, {{"CODICE", c}, {"ALIQUOTA", QString::fromLatin1(c).toDouble()}});
    }
    double riga(const char *codice, double prima, double dopo, const char *segno = "", bool escluso = false,
                const char *sostitutivo = "", const char *data = "10.05.2024", bool accumula = true, bool natura = true)
    {
        Parametri_ripartizione_iva p{.codice_riga = QString::fromLatin1(codice),
                                     .codice_sostitutivo = QString::fromLatin1(sostitutivo),
                                     .marcatore = QString::fromLatin1(segno),
                                     .testo_sconti = QStringLiteral("10 5"),
                                     .data_documento = QString::fromLatin1(data),
                                     .importo_prima = prima,
                                     .importo_dopo = dopo,
                                     .escluso_da_sconti = escluso,
                                     .accumula = accumula,
                                     .controlla_natura = natura};
        if (dimentica)
            riepilogo.record_codici.record.clear();
        const double risultato = Ripartizione_iva_riga(iva, riepilogo, p);
        stato = p.stato;
        return risultato;
    }
};

} // namespace

TEST(RiepilogoIva, SlotsPerCode)
{
    Documento d;
    EXPECT_DOUBLE_EQ(d.riga("22", 10, 10), 2.20);
    EXPECT_DOUBLE_EQ(d.riga("22", 10, 10), 2.20);
    EXPECT_EQ(d.stato, IVA_AGGIUNTA);
    ASSERT_EQ(d.riepilogo.usate, 1);
    const Riga_riepilogo_iva &r = d.riepilogo.righe[0];
    EXPECT_EQ(r.codice, QStringLiteral("22  "));
    EXPECT_DOUBLE_EQ(r.imponibile, 20.0);
    EXPECT_DOUBLE_EQ(r.iva, 4.40);
    EXPECT_EQ(r.etichetta, QStringLiteral("22,00%"));
    EXPECT_EQ(r.sconti, QStringLiteral("10+5"));

    // VAT on the slot's whole taxable amount, not the sum of the lines' VAT.
    Documento e;
    for (int i = 0; i < 3; ++i)
        EXPECT_DOUBLE_EQ(e.riga("10", 0.15, 0.15), 0.02); // 0.015 rounds up per line
    EXPECT_DOUBLE_EQ(e.riepilogo.righe[0].imponibile, 0.45);
    EXPECT_DOUBLE_EQ(e.riepilogo.righe[0].iva, 0.05); // 0.045 -> 0.05, lines would give 0.06

    // Document discounts, excluded charges and "++" charges.
    Documento f;
    EXPECT_DOUBLE_EQ(f.riga("22", 100, 85.5), 18.81);
    f.riga("22", 5, 5, "", true);
    f.riga("22", 2, 2, "++", true);
    const Riga_riepilogo_iva &s = f.riepilogo.righe[0];
    EXPECT_DOUBLE_EQ(s.merce, 100.0);
    EXPECT_DOUBLE_EQ(s.sconto, 14.5);
    EXPECT_DOUBLE_EQ(s.merce_netta, 85.5);
    EXPECT_DOUBLE_EQ(s.esclusi, 5.0);
    EXPECT_DOUBLE_EQ(s.spese_marcate, 2.0);
    EXPECT_DOUBLE_EQ(s.imponibile, 92.5);
    EXPECT_DOUBLE_EQ(s.iva, 20.35);

    // A credit note's lines are negative and stay so.
    Documento g;
    EXPECT_DOUBLE_EQ(g.riga("22", -10, -10), -2.20);
    EXPECT_DOUBLE_EQ(g.riepilogo.righe[0].iva, -2.20);
}

TEST(RiepilogoIva, ExemptionsGiftsAndStamp)
{
    Documento d;
    // The customer's exemption replaces a taxed code.
    EXPECT_DOUBLE_EQ(d.riga("22", 50, 50, "", false, "e8"), 0.0);
    ASSERT_EQ(d.riepilogo.usate, 1);
    EXPECT_EQ(d.riepilogo.righe[0].codice, QStringLiteral("E8  "));
    EXPECT_EQ(d.riepilogo.righe[0].etichetta, QStringLiteral("Non imp. art. 8"));
    EXPECT_DOUBLE_EQ(d.riepilogo.righe[0].iva, 0.0);
    EXPECT_DOUBLE_EQ(d.riepilogo.righe[0].base_bollo_virtuale, 0.0);

    // Gifts: only their VAT counts, nothing goes to the taxable amount.
    EXPECT_DOUBLE_EQ(d.riga("22", 50, 50, "om"), 11.0);
    EXPECT_DOUBLE_EQ(d.riga("22", 20, 20, "IM"), 4.4);
    const Riga_riepilogo_iva &g = d.riepilogo.righe[1];
    EXPECT_DOUBLE_EQ(g.omaggi, 70.0);
    EXPECT_DOUBLE_EQ(g.omaggi_costo, 20.0);
    EXPECT_DOUBLE_EQ(g.iva_omaggi, 11.0);
    EXPECT_DOUBLE_EQ(g.iva_omaggi_costo, 4.4);
    EXPECT_DOUBLE_EQ(g.imponibile, 0.0);
    EXPECT_DOUBLE_EQ(g.iva, 0.0);
    EXPECT_TRUE(g.sconti.isEmpty());

    // Virtual stamp base on an exempt code with XBOLVIR.
    d.riga("N21", 80, 80);
    EXPECT_DOUBLE_EQ(d.riepilogo.righe[2].base_bollo_virtuale, 80.0);
    EXPECT_TRUE(d.servizi.prompts.calls.empty());
}

TEST(RiepilogoIva, RefusedCodes)
{
    struct Caso
    {
        const char *codice, *data;
        int stato;
    } casi[] = {
        {"N2", "31.12.2020", IVA_AGGIUNTA}, // old natures: two characters
        {"N2", "04.01.2021", IVA_NATURA_INCONGRUENTE},
        {"N21", "04.01.2021", IVA_AGGIUNTA},
        {"N21", "31.12.2020", IVA_AGGIUNTA},           // "N2.1" read as "N2" under the old natures
        {"NX", "10.05.2024", IVA_NATURA_INCONGRUENTE}, // rate and nature together
        {"ZZ", "10.05.2024", IVA_CODICE_INESISTENTE},
    };
    for (const Caso &c : casi) {
        Documento d;
        d.riga(c.codice, 10, 10, "", false, "", c.data);
        EXPECT_EQ(d.stato, c.stato) << c.codice << " " << c.data;
        if (c.stato != IVA_AGGIUNTA) {
            EXPECT_EQ(d.riepilogo.usate, 0);
            ASSERT_EQ(d.servizi.prompts.calls.size(), 1u);
        }
    }
    // The company's switch date brings the new natures before 2021.
    {
        Documento d;
        Sessione_corrente().Data_nuovo_tracciato_xml = QStringLiteral("01.10.2020");
        d.riga("N2", 10, 10, "", false, "", "05.11.2020");
        Sessione_corrente().Data_nuovo_tracciato_xml.clear();
        EXPECT_EQ(d.stato, IVA_NATURA_INCONGRUENTE);
    }
    // A missing code is silent without messages; the nature is not checked
    // unless asked.
    {
        Documento d;
        Parametri_ripartizione_iva p{.codice_riga = QStringLiteral("ZZ"),
                                     .data_documento = QStringLiteral("10.05.2024"),
                                     .importo_prima = 1,
                                     .importo_dopo = 1,
                                     .messaggi = false,
                                     .controlla_natura = true};
        Ripartizione_iva_riga(d.iva, d.riepilogo, p);
        d.stato = p.stato;
        EXPECT_EQ(d.stato, IVA_CODICE_INESISTENTE);
        EXPECT_TRUE(d.servizi.prompts.calls.empty());
        d.riga("NX", 10, 10, "", false, "", "10.05.2024", true, false);
        EXPECT_EQ(d.stato, IVA_AGGIUNTA);
    }
}

TEST(RiepilogoIva, CodesKeptForThePassGiveTheSameSummary)
{
    // The same lines with each code looked up afresh and with the records
    // of the codes met kept by the summary.
    struct Riga
    {
        const char *codice, *sostitutivo, *data;
        double importo;
    };
    const Riga righe[] = {{"22", "", "10.05.2024", 10},  {"E8", "", "10.05.2024", 5},  {"E8", "", "10.05.2020", 7},
                          {"22", "E8", "10.05.2024", 3}, {"XX", "", "10.05.2024", 4},  {"22", "", "10.05.2024", 0.15},
                          {"22", "ZZ", "10.05.2024", 2}, {"N21", "", "10.05.2024", 80}};
    Documento letto, tenuto;
    letto.dimentica = true;
    for (const Riga &r : righe) {
        SCOPED_TRACE(std::string(r.codice) + "/" + r.sostitutivo + " " + r.data);
        const double a = letto.riga(r.codice, r.importo, r.importo, "", false, r.sostitutivo, r.data);
        const double b = tenuto.riga(r.codice, r.importo, r.importo, "", false, r.sostitutivo, r.data);
        EXPECT_DOUBLE_EQ(a, b);
        EXPECT_EQ(letto.stato, tenuto.stato);
    }
    ASSERT_EQ(letto.riepilogo.usate, tenuto.riepilogo.usate);
    for (int i = 0; i < letto.riepilogo.usate; ++i) {
        const Riga_riepilogo_iva &a = letto.riepilogo.righe[i], &b = tenuto.riepilogo.righe[i];
        EXPECT_EQ(a.codice, b.codice);
        EXPECT_DOUBLE_EQ(a.aliquota, b.aliquota);
        EXPECT_EQ(a.scissione, b.scissione);
        EXPECT_DOUBLE_EQ(a.base_bollo_virtuale, b.base_bollo_virtuale);
        EXPECT_EQ(a.etichetta, b.etichetta);
        EXPECT_DOUBLE_EQ(a.imponibile, b.imponibile);
        EXPECT_DOUBLE_EQ(a.iva, b.iva);
    }
    // An unknown code is looked for (and reported) on each of its lines,
    // kept codes or not (both passes report to the services made last).
    const QStringList avvisi = tenuto.servizi.prompts.texts();
    ASSERT_EQ(avvisi.size(), 4);
    EXPECT_EQ(avvisi[0], avvisi[1]);
    EXPECT_EQ(avvisi[2], avvisi[3]);
    EXPECT_TRUE(avvisi[0].contains(QStringLiteral("XX")));
    EXPECT_TRUE(avvisi[2].contains(QStringLiteral("ZZ")));
    // E8 gives its nature by the document's layout: N3.1 after 2020, N3
    // before, both accepted.
    EXPECT_EQ(tenuto.riepilogo.usate, 3);
}

TEST(RiepilogoIva, SeventhCodeAndCheckOnly)
{
    Documento d;
    for (const char *c : {"22", "10", "4", "5", "6", "7"})
        d.riga(c, 10, 10);
    EXPECT_EQ(d.riepilogo.usate, 6);
    EXPECT_DOUBLE_EQ(d.riga("E8", 10, 10), 0.0);
    EXPECT_EQ(d.stato, IVA_TROPPI_CODICI);
    EXPECT_EQ(d.riepilogo.usate, 6);
    ASSERT_EQ(d.servizi.prompts.calls.size(), 1u);
    EXPECT_TRUE(d.servizi.prompts.texts().first().contains(QStringLiteral("Superato il numero massimo (6)")));
    d.riga("22", 10, 10); // a known code still adds
    EXPECT_EQ(d.stato, IVA_AGGIUNTA);
    EXPECT_DOUBLE_EQ(d.riepilogo.righe[0].imponibile, 20.0);

    // Without accumulation only the line's VAT comes back.
    Documento e;
    EXPECT_DOUBLE_EQ(e.riga("22", 10, 10, "", false, "", "10.05.2024", false), 2.2);
    EXPECT_EQ(e.riepilogo.usate, 0);
}

// Split payment refuses other VAT, a down payment, goods at discount and
// gifts at cost, the first of them in that order.
TEST(RiepilogoIva, SplitPaymentRefusals)
{
    struct Caso
    {
        bool split, normale;
        double acconto, sconto, omaggi;
        Rifiuto_split atteso;
        const char *parte; // a piece of the message
    };
    const Caso casi[] = {
        {false, true, 10, 5, 2, Rifiuto_split::nessuno, ""},
        {true, false, 0, 0, 0, Rifiuto_split::nessuno, ""},
        {true, true, 10, 5, 2, Rifiuto_split::iva_normale, "Iva normale e\nIva Art. 17/TER DPR 633/72"},
        {true, false, 10, 5, 2, Rifiuto_split::acconto, "il dato relativo all'Acconto."},
        {true, false, 0, 5, 2, Rifiuto_split::sconto_merce, "633/72 e\nArticoli in Sconto Merce"},
        {true, false, 0, 0, 2, Rifiuto_split::omaggi, "633/72 e\nArticoli in Omaggio a Costo"},
    };
    for (const Caso &c : casi) {
        QString testo = QStringLiteral("x");
        EXPECT_EQ(Controllo_split_payment(c.split, c.normale, c.acconto, c.sconto, c.omaggi, testo), c.atteso);
        if (c.atteso == Rifiuto_split::nessuno) {
            EXPECT_TRUE(testo.isEmpty());
        } else {
            EXPECT_TRUE(testo.startsWith(QStringLiteral("ATTENZIONE !\n\nImpossibile impostare ")))
                << testo.toStdString();
            EXPECT_TRUE(testo.endsWith(QString::fromUtf8(c.parte))) << testo.toStdString();
        }
    }
}

// A code met on an earlier line is read again by its record: a rate another
// workstation changes in between, a code it deletes or gives to another
// record, are seen by the next line.
TEST(RiepilogoIva, LaterLinesReadTheCodeAsItIsNow)
{
    Documento d;
    Tabella altra;
    apriTabella(altra, QStringLiteral("TAB_IVA"));
    EXPECT_DOUBLE_EQ(d.riga("10", 100, 100), 10.0);
    ASSERT_TRUE(altra.Rlock(2));
    altra.Go(2);
    altra.ReplaceDouble("ALIQUOTA", 4);
    altra.Commit();
    altra.Unlock(2);
    EXPECT_DOUBLE_EQ(d.riga("10", 100, 100), 4.0);

    // Deleted: refused, then found again at the record that now holds it.
    ASSERT_TRUE(altra.Rlock(2));
    altra.Go(2);
    altra.Delete();
    altra.Commit();
    altra.Unlock(2);
    EXPECT_DOUBLE_EQ(d.riga("10", 100, 100), 0.0);
    EXPECT_EQ(d.stato, IVA_CODICE_INESISTENTE);
    aggiungi(altra, {{"CODICE", "10"}, {"ALIQUOTA", 5}});
    EXPECT_DOUBLE_EQ(d.riga("10", 100, 100), 5.0);
    EXPECT_EQ(d.stato, IVA_AGGIUNTA);

    // The record given another code: the line's own code is sought.
    EXPECT_DOUBLE_EQ(d.riga("22", 100, 100), 22.0);
    ASSERT_TRUE(altra.Rlock(1));
    altra.Go(1);
    altra.ReplaceString("CODICE", QStringLiteral("23"));
    altra.Commit();
    altra.Unlock(1);
    EXPECT_DOUBLE_EQ(d.riga("22", 100, 100), 0.0);
    EXPECT_EQ(d.stato, IVA_CODICE_INESISTENTE);
    EXPECT_DOUBLE_EQ(d.riga("23", 100, 100), 22.0);
}
