// The cash closing of 10.04.2025: a sale of two VAT codes, a return, a
// movement whose stored total is 0,01 off, one with two header discounts
// and a transport line, one of descriptive lines only. Figures worked by
// hand from the line prices net of VAT.

#include "lib/statistiche/chiusura_cassa.h"

#include "lib/archivi/archivi.h"
#include "platform/ui/scripted_services.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

using namespace vorn;
using namespace vorn::test;

namespace {

const QDate kGiorno(2025, 4, 10);

class ChiusuraCassa : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        for (auto *t : {&movmag, &movdet, &causamag, &tab_iva, &artvar, &tab_tpa})
            apriTabella(*t, t->Nome());
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("10")}, {"ALIQUOTA", 10}});
        aggiungi(causamag, {{"DESC", QStringLiteral("VENDITA BANCO")}, {"TIPO", QStringLiteral("V")}});
        aggiungi(causamag, {{"DESC", QStringLiteral("RESO BANCO")}, {"TIPO", QStringLiteral("J")}});
        aggiungi(tab_tpa, {{"CODICE", QStringLiteral("CO")}, {"DESC", QStringLiteral("CONTANTI")}});
        aggiungi(tab_tpa, {{"CODICE", QStringLiteral("BA")}, {"DESC", QStringLiteral("BANCOMAT")}});
    }
    void movimento(int numero, const char *tipo, int causale, const char *pagamento, double tgen, double timp,
                   double tiva, double s1 = 0, double s2 = 0)
    {
        aggiungi(movmag, {{"N_REGISTRA", numero},
                          {"DATA_REG", kGiorno},
                          {"TIPO", QString::fromLatin1(tipo)},
                          {"CAUSALE", causale},
                          {"TIPOPAGCAS", QString::fromLatin1(pagamento)},
                          {"TGEN", tgen},
                          {"TIMP", timp},
                          {"TIVA", tiva},
                          {"SCONTO1", s1},
                          {"SCONTO2", s2}});
    }
    void riga(int numero, const char *articolo, double qta, double prezzo, const char *iva)
    {
        aggiungi(movdet, {{"N_REGISTRA", numero},
                          {"DATA_REG", kGiorno},
                          {"TIPO", QStringLiteral("A")},
                          {"ARTICOLO", QString::fromLatin1(articolo)},
                          {"IVA", QString::fromLatin1(iva)},
                          {"QTA", qta},
                          {"PREZZO", prezzo},
                          {"IMPORTO", qta * prezzo}});
    }
    Archivi_chiusura archivi() { return {&movmag, &movdet, &causamag, &tab_iva, &artvar, &tab_tpa}; }

    std::unique_ptr<AreaDiLavoro> area;
    ui::ScriptedServices servizi;
    Tabella movmag{QStringLiteral("MOVMAG")}, movdet{QStringLiteral("MOVDET")}, causamag{QStringLiteral("CAUSAMAG")},
        tab_iva{QStringLiteral("TAB_IVA")}, artvar{QStringLiteral("ARTVAR")}, tab_tpa{QStringLiteral("TAB_TPA")};
};

} // namespace

TEST_F(ChiusuraCassa, TheDaysMovementsRecomputedIntoTheirVatColumns)
{
    // 1: 2 x 12,20 at 22 % and 55,00 at 10 %: taxable 20 + 50, VAT 4,40 + 5.
    movimento(1, "V", 1, "CO", 79.40, 70, 9.40);
    riga(1, "A1", 2, 10, "22");
    riga(1, "A2", 1, 50, "10");
    // 2: a return of 22,00 at 10 %.
    movimento(2, "J", 2, "BA", 22, 20, 2);
    riga(2, "A2", 1, 20, "10");
    // 3: stored 12,21 against 12,20.
    movimento(3, "V", 1, "CO", 12.21, 10, 2.20);
    riga(3, "A1", 1, 10, "22");
    // 4: 10 and 5 % on the goods (14,5 %), not on the transport: 122 ->
    // 104,31, plus 12,20: 116,51; taxable 100 - 14,50 + 10 = 95,50, VAT
    // 21,01.
    movimento(4, "V", 1, "CO", 116.51, 95.50, 21.01, 10, 5);
    riga(4, "A1", 1, 100, "22");
    riga(4, ".1", 1, 10, "22");
    // 5: descriptive lines only.
    movimento(5, "V", 1, "CO", 0, 0, 0);
    riga(5, ".3", 0, 0, "");

    const Esito_chiusura e = Calcola_chiusura_cassa(archivi(), {1, 2, 3, 4, 5}, nullptr);
    ASSERT_FALSE(e.abbandonato);
    EXPECT_EQ(e.colonne[0], QStringLiteral("22"));
    EXPECT_EQ(e.colonne[1], QStringLiteral("10"));
    EXPECT_TRUE(e.colonne[2].isEmpty());
    ASSERT_EQ(e.righe.size(), 3u);
    const Riga_chiusura &a = e.righe[0];
    EXPECT_EQ(a.numero, 1);
    EXPECT_EQ(a.desccau, QStringLiteral("VENDITA BANCO"));
    EXPECT_EQ(a.dpag, QStringLiteral("CONTANTI"));
    EXPECT_DOUBLE_EQ(a.timp, 70);
    EXPECT_DOUBLE_EQ(a.tiva, 9.40);
    EXPECT_DOUBLE_EQ(a.tgen, 79.40);
    EXPECT_DOUBLE_EQ(a.tiv[0], 4.40);
    EXPECT_DOUBLE_EQ(a.tiv[1], 5);
    EXPECT_DOUBLE_EQ(a.txiva, 9.40);
    const Riga_chiusura &b = e.righe[1];
    EXPECT_EQ(b.numero, 2);
    EXPECT_EQ(b.dpag, QStringLiteral("BANCOMAT"));
    EXPECT_DOUBLE_EQ(b.timp, -20);
    EXPECT_DOUBLE_EQ(b.tiva, -2);
    EXPECT_DOUBLE_EQ(b.tgen, -22);
    EXPECT_DOUBLE_EQ(b.tiv[0], 0);
    EXPECT_DOUBLE_EQ(b.tiv[1], -2);
    EXPECT_DOUBLE_EQ(b.txiva, -2);
    const Riga_chiusura &c = e.righe[2];
    EXPECT_EQ(c.numero, 4);
    EXPECT_DOUBLE_EQ(c.timp, 95.50);
    EXPECT_DOUBLE_EQ(c.tiva, 21.01);
    EXPECT_DOUBLE_EQ(c.tgen, 116.51);
    EXPECT_DOUBLE_EQ(c.tiv[0], 21.01);
    ASSERT_EQ(servizi.prompts.texts().size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(servizi.prompts.texts().front(),
              QStringLiteral("ATTENZIONE !\n\nIl Totale Documento ricalcolato è diverso da quello in tabella.\n\n"
                             "Totale Documento : 12,21\nTotale Ricalcolato : 12,20\nMovimento n. 3 non considerato"));
}

// Seven codes fill the columns; a movement bringing an eighth is refused
// whole, before it takes any column.
TEST_F(ChiusuraCassa, AnEighthVatCodeRefusesItsMovement)
{
    const char *codici[] = {"22", "10", "04", "05", "08", "12", "15", "18"};
    for (int i = 2; i < 8; ++i)
        aggiungi(tab_iva, {{"CODICE", QString::fromLatin1(codici[i])}, {"ALIQUOTA", 10}});
    // Eight movements of one code each, 10,00 + 1,00 VAT (22 % for the
    // first): the eighth code's movement finds no column.
    for (int i = 0; i < 8; ++i) {
        const bool primo = i == 0;
        movimento(i + 1, "V", 1, "CO", primo ? 12.20 : 11, 10, primo ? 2.20 : 1);
        riga(i + 1, "A1", 1, 10, codici[i]);
    }
    // Movement 9: codes 10 and 18: nothing of it is taken, not even its 10.
    movimento(9, "V", 1, "CO", 22, 20, 2);
    riga(9, "A1", 1, 10, "10");
    riga(9, "A2", 1, 10, "18");
    const Esito_chiusura e = Calcola_chiusura_cassa(archivi(), {1, 2, 3, 4, 5, 6, 7, 8, 9}, nullptr);
    ASSERT_EQ(e.righe.size(), 7u);
    EXPECT_EQ(e.colonne[6], QStringLiteral("15"));
    ASSERT_EQ(servizi.prompts.texts().size(), 2) << servizi.prompts.texts().join(u'|').toStdString();
    for (const QString &t : servizi.prompts.texts())
        EXPECT_TRUE(t.contains(QStringLiteral("Codice Iva 18"))) << t.toStdString();
    EXPECT_TRUE(servizi.prompts.texts()[1].contains(QStringLiteral("Movimento n. 9 non considerato")));
}
