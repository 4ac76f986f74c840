// The rules of the document rule tables: VAT code invariants, payment-term
// share totals and the kind / e-invoice type / counter rules of causals.

#include "lib/controlli/regole_tabelle.h"

#include <gtest/gtest.h>

using namespace vorn;

namespace {

// Only the rate is set, so lato keeps its default. The row "22 both sides" passes while "rate on
// one side" fails with CB_ACC4, so the accepted rated rows depend on that default being both
// sides.
Dati_codice_iva Con_aliquota(double aliquota)
{
    Dati_codice_iva d;
    d.aliquota = aliquota;
    return d;
}

// The rate stays at its default, which the rows named "0 ..." take to be zero. The side must be
// chosen by the caller, because a zero-rate code on both sides is refused with CB_ACC4. An empty
// natura gives an empty QString, as in "0 without nature".
Dati_codice_iva Esente(Lato_iva lato, const char *natura)
{
    Dati_codice_iva d;
    d.lato = lato;
    d.natura = QString::fromLatin1(natura);
    return d;
}

} // namespace

// Controllo_codice_iva answers with the name of the control that breaks a rule, or with an empty
// name when the code is accepted. Limits are pinned from both sides: a rate of 100 passes and
// 100.01 is refused on AE_ALIQUOTA.
TEST(RegoleIva, RateAndZeroRateInvariants)
{
    struct Caso
    {
        const char *nome;
        Dati_codice_iva d;
        const char *controllo; // "" accepted
    };
    // Takes the record by value, so the change lands on a copy that can be returned straight into
    // the table's initializer. The parameter f is auto because each lambda in the rows has a type
    // of its own.
    auto con = [](Dati_codice_iva d, auto f) {
        f(d);
        return d;
    };
    // A typical refused row starts from a sound record and changes one field, so the expected name
    // points to one rule. A row that broke two rules would also depend on the order in which they
    // are checked.
    const Caso casi[] = {
        {"22 both sides", Con_aliquota(22), ""},
        {"100 is the top rate", Con_aliquota(100), ""},
        {"100.01", Con_aliquota(100.01), "AE_ALIQUOTA"},
        {"rate on one side", con(Con_aliquota(22), [](auto &d) { d.lato = Lato_iva::Vendite; }), "CB_ACC4"},
        {"rate with exemption text", con(Con_aliquota(10), [](auto &d) { d.esenzione = " x"; }), "ED_ESENZIONE"},
        {"non-deductible without code", con(Con_aliquota(22), [](auto &d) { d.indetraibile = 40; }), "ED_CODXIND"},
        {"non-deductible with code",
         con(Con_aliquota(22),
             [](auto &d) {
                 // The percentage and the deductible code must come together. Alone, the
                 // percentage is refused on ED_CODXIND and the code on AE_INDETRA: the control
                 // named is the one still to be filled in.
                 d.indetraibile = 40;
                 d.codice_detraibile = "22D";
             }),
         ""},
        {"deductible code without %", con(Con_aliquota(22), [](auto &d) { d.codice_detraibile = "22D"; }),
         "AE_INDETRA"},
        {"rate with plafond", con(Con_aliquota(22), [](auto &d) { d.plafond = true; }), "CB_PLAFOND"},
        {"rate with non-taxable", con(Con_aliquota(22), [](auto &d) { d.non_imponibile = true; }), "CB_ACC1"},
        {"rate with exempt", con(Con_aliquota(22), [](auto &d) { d.esente = true; }), "CB_ACC2"},
        {"rate with VAT not shown", con(Con_aliquota(22), [](auto &d) { d.non_esposta = true; }), "CB_ACC3"},
        {"rate with virtual stamp", con(Con_aliquota(22), [](auto &d) { d.bollo_virtuale = true; }), "CB_XBOLVIR"},
        {"rate with nature", con(Con_aliquota(22), [](auto &d) { d.natura = "N1"; }), "CB_NATNEW"},
        {"0 on both sides", Esente(Lato_iva::Entrambi, "N4"), "CB_ACC4"},
        {"0 sales N4", Esente(Lato_iva::Vendite, "N4"), ""},
        {"0 without nature", Esente(Lato_iva::Vendite, ""), "CB_NATNEW"},
        {"0 with non-deductible %", con(Esente(Lato_iva::Acquisti, "N4"), [](auto &d) { d.indetraibile = 5; }),
         "AE_INDETRA"},
        {"0 with deductible code", con(Esente(Lato_iva::Acquisti, "N4"), [](auto &d) { d.codice_detraibile = "4"; }),
         "ED_CODXIND"},
        {"0 with ventilation", con(Esente(Lato_iva::Vendite, "N4"), [](auto &d) { d.ventilazione = true; }),
         "CB_VENTILA"},
        {"0 with 74ter", con(Esente(Lato_iva::Vendite, "N5"), [](auto &d) { d.misti_74ter = true; }), "CB_ACC5"},
        {"0 non-taxable alone", con(Esente(Lato_iva::Vendite, "N3.1"), [](auto &d) { d.non_imponibile = true; }), ""},
        {"0 non-taxable and exempt",
         con(Esente(Lato_iva::Vendite, "N3.1"),
             [](auto &d) {
                 // Non-taxable alone passes in the row above, so it is the pair that is refused.
                 // The answer names CB_ACC1, the non-taxable control, and not CB_ACC2, which the
                 // rated row uses for exempt.
                 d.non_imponibile = true;
                 d.esente = true;
             }),
         "CB_ACC1"},
        {"plafond on purchases", con(Esente(Lato_iva::Acquisti, "N3.5"), [](auto &d) { d.plafond = true; }), ""},
        {"plafond on sales", con(Esente(Lato_iva::Vendite, "N3.5"), [](auto &d) { d.plafond = true; }), "CB_PLAFOND"},
        {"virtual stamp on sales", con(Esente(Lato_iva::Vendite, "N4"), [](auto &d) { d.bollo_virtuale = true; }), ""},
        {"virtual stamp on purchases", con(Esente(Lato_iva::Acquisti, "N4"), [](auto &d) { d.bollo_virtuale = true; }),
         "CB_XBOLVIR"},
        // Withdrawn natures: refused for a new code, kept on a code that had it.
        {"new N2", Esente(Lato_iva::Vendite, "N2"), "CB_NATNEW"},
        {"new N3", Esente(Lato_iva::Vendite, "N3"), "CB_NATNEW"},
        {"new N6", Esente(Lato_iva::Acquisti, "N6"), "CB_NATNEW"},
        {"new N6.9", Esente(Lato_iva::Acquisti, "N6.9"), ""},
        {"stored N2 kept",
         con(Esente(Lato_iva::Vendite, "N2"),
             [](auto &d) {
                 // A withdrawn nature stays valid only on an existing code that already had it.
                 // The stored value has trailing spaces, so the comparison with "N2" must ignore
                 // the padding; an exact match would refuse the unchanged code.
                 d.nuovo = false;
                 d.natura_memorizzata = "N2  ";
             }),
         ""},
        {"stored N1 changed to N3",
         con(Esente(Lato_iva::Vendite, "N3"),
             [](auto &d) {
                 // Being an existing code is not enough: the stored N1 differs from the chosen N3,
                 // so N3 counts as a new choice and is refused as it is for a new code.
                 d.nuovo = false;
                 d.natura_memorizzata = "N1";
             }),
         "CB_NATNEW"},
    };
    for (const Caso &c : casi) {
        const Esito_regola e = Controllo_codice_iva(c.d);
        // Both sides become std::string so that a mismatch prints as readable text. The row's name
        // and the returned message are added to show which rule answered.
        EXPECT_EQ(e.controllo.toStdString(), std::string(c.controllo)) << c.nome << ": " << e.messaggio.toStdString();
        // The first character of "" is the terminator, 0, so an accepted row expects ok() to be
        // true; "CB_ACC4" starts with 'C' and expects false. This keeps ok() and the control name
        // in agreement.
        EXPECT_EQ(e.ok(), *c.controllo == 0) << c.nome;
    }
    // The exact texts of two of them.
    EXPECT_EQ(Controllo_codice_iva(Esente(Lato_iva::Entrambi, "N4")).messaggio,
              QStringLiteral("ATTENZIONE ! Impossibile attribuire il Codice Iva sia ad Acquisti che a Vendite."));
    // The expected text names the refused nature and suggests its own subcategories, so N2 has to
    // lead to N2.1 and N2.2.
    EXPECT_EQ(Controllo_codice_iva(Esente(Lato_iva::Vendite, "N2")).messaggio,
              QStringLiteral("ATTENZIONE !\n\nLa Natura N2 non è più accettata dal Sistema di Interscambio.\n\n"
                             "Selezionare una delle sue sottocategorie (N2.1, N2.2 ...)."));
}

TEST(RegoleIva, NatureAndAssoSoftwareLists)
{
    // The list holds a blank entry followed by 24 natures. The blank stands for no nature, which
    // is what a code with a rate must have: "rate with nature" is refused on CB_NATNEW.
    const QStringList nature = Voci_nature_iva();
    // An assertion and not an expectation, because at() below needs its index in range: a shorter
    // list must stop the test here.
    ASSERT_EQ(nature.size(), 25);
    EXPECT_TRUE(nature.at(0).isEmpty());
    EXPECT_EQ(nature.at(1), QStringLiteral("N1   - escluse ex art. 15"));
    EXPECT_EQ(nature.at(4), QStringLiteral("N2.2 - non soggette - altri casi"));
    // The code fills a column of four characters before the separator: "N5" takes two spaces of
    // padding where "N2.2" takes none. The check of "N7  " with left(4) relies on the same width.
    EXPECT_EQ(nature.at(13), QStringLiteral("N5   - regime del margine / IVA non esposta in fattura"));
    EXPECT_EQ(nature.at(24).left(4), QStringLiteral("N7  "));
    const QStringList asso = Voci_assosoftware();
    // Stops the test before at(95), the last index of 96 entries, could go out of range.
    ASSERT_EQ(asso.size(), 96);
    EXPECT_EQ(asso.at(1), QStringLiteral("N010100 - Escluso dalla base imponibile art.15 - N1"));
    EXPECT_TRUE(asso.contains(QStringLiteral("N030101 - Non imp. art.8 c.1 lett.a (esportazione diretta) - N3")));
    EXPECT_TRUE(asso.contains(QStringLiteral("N060109 - Cessione di beni art. 7bis - UE - N6")));
    // This entry has only its code and nature, with no description between them, so text that
    // splits entries into three parts would not fit it.
    EXPECT_EQ(asso.at(95), QStringLiteral("N060203 - N6"));
}

// Totale_ripartizione adds the taxable and VAT percentages of up to eight instalments.
// Ripartizione_valida then accepts 200, that is 100 for each amount, or 0, which means that no
// shares were given.
TEST(RegolePagamenti, ShareTotals)
{
    struct Caso
    {
        // The rows list only the leading shares; aggregate initialization sets the rest of the
        // eight to zero, so {} is a full array of zeros.
        double imp[8], iva[8];
        double totale;
        bool valido;
    };
    // The last but one row shows why rounding comes before the sum: 33.333 becomes 33.33, six of
    // them give 199.98, and the row is refused. Summed first, they would give 199.998, which
    // rounds to 200.00 and would pass. In the third row 120 of taxable and 80 of VAT still make
    // 200.
    const Caso casi[] = {
        {{}, {}, 0, true},            // equal parts
        {{100}, {0, 100}, 200, true}, // taxable on the first, VAT on the second
        {{60, 60}, {80}, 200, true},  // only the grand total counts
        {{50}, {}, 50, false},        // half of the taxable amount
        {{33.33, 33.33, 33.34}, {33.33, 33.33, 33.34}, 200, true},
        {{33.333, 33.333, 33.333}, {33.333, 33.333, 33.333}, 199.98, false}, // each step rounded
        {{100}, {100.01}, 200.01, false},
    };
    for (const Caso &c : casi) {
        // The computed total, not the expected one, goes on to Ripartizione_valida, so the two
        // functions are tested as a chain.
        const double t = Totale_ripartizione(c.imp, c.iva);
        EXPECT_DOUBLE_EQ(t, c.totale) << c.imp[0];
        EXPECT_EQ(Ripartizione_valida(t), c.valido) << c.imp[0];
    }
}

// Each causal goes through Controllo_causale and only the name of the refusing control is
// compared. A causal must therefore satisfy the other rules of its kind before a row can show the
// one it is about.
TEST(RegoleCausali, KindTypeAndCounter)
{
    // Sets the description, kind, e-invoice type and counter; party, DDT type, goods check and
    // flags keep their defaults until con changes them.
    auto causale = [](char tipo, const char *xml, int contatore) {
        Dati_causale d;
        d.descrizione = QStringLiteral("Causale");
        d.tipo = QLatin1Char(tipo);
        d.tipo_xml = QString::fromLatin1(xml);
        d.contatore = contatore;
        return d;
    };
    auto con = [](Dati_causale d, auto f) {
        f(d);
        return d;
    };
    struct Caso
    {
        const char *nome;
        Dati_causale d;
        const char *controllo;
    };
    // For kind F the counter must lie from 1 to 30: 0 and 31 are refused and 30 passes. Kinds B
    // and V have accepted rows with counter 0, so the lower limit depends on the kind.
    const Caso casi[] = {
        {"invoice TD01", causale('F', "TD01", 1), ""},
        {"invoice without type", causale('F', "", 1), "CB_TIPOCAU"},
        {"invoice as credit note", causale('F', "TD04", 1), "CB_TIPOCAU"},
        {"deferred TD24", causale('R', "TD24", 1), ""},
        {"deferred TD01", causale('R', "TD01", 1), "CB_TIPOCAU"},
        {"debit note TD05", causale('D', "TD05", 2), ""},
        {"down payment TD02", causale('H', "TD02", 2), ""},
        {"self-billing XXXX", causale('K', "XXXX", 5), "CB_TIPOCAU"},
        {"self-billing blank", causale('K', "", 5), "CB_TIPOCAU"},
        {"self-billing TD17", causale('K', "TD17", 5), ""},
        {"credit note TD04", causale('N', "TD04", 2), ""},
        {"pro-forma XXXX", causale('L', "XXXX", 4), ""},
        {"pro-forma TD01", causale('L', "TD01", 4), "CB_TIPOCAU"},
        {"pro-forma without counter", causale('L', "XXXX", 0), "AE_CONTA_DC"},
        {"B keeps any type",
         con(causale('B', "TD04", 0),
             [](auto &d) {
                 // Party and DDT type are filled because a B without them is refused on CB_CLI_FOR
                 // or CB_BOLLA_DAFT. With both present, the row shows that TD04, the type of kind
                 // N, is not held against a B.
                 d.cli_for = 'C';
                 d.tipo_ddt = 'I';
             }),
         ""},
        {"no kind", causale(' ', "", 0), "CB_TIPO"},
        {"invoice without counter", causale('F', "TD01", 0), "AE_CONTA_DC"},
        {"counter 30", causale('F', "TD01", 30), ""},
        {"counter 31", causale('F', "TD01", 31), "AE_CONTA_DC"},
        {"counter 999 on a load", causale('C', "", 999), "AE_CONTA_DC"},
        {"accounting without goods check", con(causale('F', "TD01", 1), [](auto &d) { d.causale_contabile = 3; }),
         "CB_MERCI"},
        {"withholding on a DDT",
         con(causale('B', "", 0),
             [](auto &d) {
                 // The same party and DDT type as in the accepted B row, which leaves the
                 // withholding flag as the reason for the refusal.
                 d.cli_for = 'C';
                 d.tipo_ddt = 'I';
                 d.ritenuta = true;
             }),
         "CY_RITENUTA"},
        {"packaging on a load", con(causale('C', "", 0), [](auto &d) { d.imballi = true; }), "CY_IMBALLI"},
        {"receipt for a supplier", con(causale('I', "", 3), [](auto &d) { d.cli_for = 'F'; }), "CB_CLI_FOR"},
        {"receipt without counter", causale('I', "", 0), "AE_CONTA_DC"},
        {"DDT without party", con(causale('B', "", 0), [](auto &d) { d.tipo_ddt = 'E'; }), "CB_CLI_FOR"},
        {"DDT without type", con(causale('B', "", 0), [](auto &d) { d.cli_for = 'C'; }), "CB_BOLLA_DAFT"},
        {"DDT without counter",
         con(causale('B', "", 0),
             [](auto &d) {
                 d.cli_for = 'C';
                 d.tipo_ddt = 'E';
                 d.controllo_merci = true;
             }),
         "CB_BOLLA_DAFT"},
        {"supplier DDT to invoice",
         con(causale('B', "", 0),
             [](auto &d) {
                 // The counter is present but the goods check is off, so two rules are broken.
                 // CB_BOLLA_DAFT is expected, which means that the supplier rule is checked before
                 // the goods rule; the next row, for a customer, reaches CB_MERCI.
                 d.cli_for = 'F';
                 d.tipo_ddt = 'E';
                 d.contatore_ddt = 2;
             }),
         "CB_BOLLA_DAFT"},
        {"DDT to invoice without goods check",
         con(causale('B', "", 0),
             [](auto &d) {
                 d.cli_for = 'C';
                 d.tipo_ddt = 'E';
                 d.contatore_ddt = 1;
             }),
         "CB_MERCI"},
        {"card on a sale DDT",
         con(causale('B', "", 0),
             [](auto &d) {
                 d.cli_for = 'C';
                 d.tipo_ddt = 'I';
                 d.card = true;
                 d.giacenza = '-';
             }),
         ""},
        {"card on a load", con(causale('C', "", 0), [](auto &d) { d.card = true; }), "CY_CARD"},
        {"card on a return adding nothing",
         con(causale('S', "", 0),
             [](auto &d) {
                 // Customer and '-' are the same as in the accepted DDT row; with kind S they no
                 // longer allow a card.
                 d.cli_for = 'C';
                 d.card = true;
                 d.giacenza = '-';
             }),
         "CY_CARD"},
        {"load for a customer", con(causale('C', "", 0), [](auto &d) { d.cli_for = 'C'; }), "CB_CLI_FOR"},
        {"accounted load without counter",
         con(causale('C', "", 0),
             [](auto &d) {
                 // An accounting causal needs the goods check, so it is switched on to leave the
                 // missing counter as the reason for the refusal.
                 d.causale_contabile = 4;
                 d.controllo_merci = true;
             }),
         "AE_CONTA_DC"},
        {"unload for a supplier", con(causale('S', "", 0), [](auto &d) { d.cli_for = 'F'; }), "CB_CLI_FOR"},
        {"retail sale with receipt", con(causale('V', "", 0), [](auto &d) { d.scontrino = true; }), ""},
        {"receipt flag on an unload", con(causale('S', "", 0), [](auto &d) { d.scontrino = true; }), "CY_SCONTRINO"},
    };
    for (const Caso &c : casi) {
        const Esito_regola e = Controllo_causale(c.d);
        EXPECT_EQ(e.controllo.toStdString(), std::string(c.controllo)) << c.nome << ": " << e.messaggio.toStdString();
    }
    EXPECT_EQ(Controllo_causale(causale('K', "XXXX", 5)).messaggio,
              QStringLiteral("ATTENZIONE !\n\nTipo Documento : K\nTipo Documento XML : XXXX\n\n"
                             "Dati incongruenti tra i due riferimenti."));
    // CB_BOLLA_DAFT answers for a missing DDT type, a missing DDT counter and a supplier with type
    // E. Only the text tells these cases apart, so it is compared in full here.
    EXPECT_EQ(Controllo_causale(con(causale('B', "", 0),
                                    [](auto &d) {
                                        d.cli_for = 'F';
                                        d.tipo_ddt = 'E';
                                        d.contatore_ddt = 1;
                                    }))
                  .messaggio,
              QStringLiteral("ATTENZIONE ! Tipo DDT errato per i Fornitori"));
}
