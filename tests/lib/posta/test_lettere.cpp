// The letters to many recipients: each placeholder at its first place only
// (the company's name everywhere), every value escaped and never searched
// again, the heading and attention blocks shown only for one recipient, the
// template's checks, and the blind-copy batches.

#include "lib/posta/lettere.h"

#include <gtest/gtest.h>

namespace vorn::test {
namespace {

// The tests feed short inline templates to the letter functions and compare the whole returned
// string, so a leftover placeholder, a lost escape or an extra break fails them. The customer and
// EAN tests share this company. Its values are chosen for their edge cases: an ampersand that has
// to come out as &amp;, an empty VAT number, and a tax code padded with spaces that must be
// trimmed before its label is added.
const Ditta_lettera kDitta{QStringLiteral("Bellini & C. Srl"), QStringLiteral("Via Roma 1"),
                           QStringLiteral("20100 Milano"), QString(), QStringLiteral(" BLLMRA70A01F205X ")};

TEST(CorpoLettera, OneCustomerFilledAndEscaped)
{
    // Name, text and address placeholders appear twice on purpose: the second __VCLIENTE, __VTESTO
    // and __VDITTAIND must survive as literal text, while the second __VDITTARAG is filled too.
    const QString modello =
        QStringLiteral("[__VDITTARAG]<!-- iniziocliente{__VCLICOM}{__VCLIENTE}{__VCLIENTE}finecliente -->"
                       "<!-- iniziocortese(__VCORTESE)finecortese -->[__VTESTO][__VTESTO][__VDITTARAG][__VDITTAPIV]"
                       "[__VDITTACFI][__VDITTAIND][__VDITTALOC][__VDITTAIND]");
    const Tipo_lettera &t = Tipo_lettera_di(Destinatari_lettera::Clienti);
    struct Caso
    {
        const char *cosa;
        Destinatario_lettera d;
        QString testo, atteso;
    };
    const QString ditta = QStringLiteral("[Bellini &amp; C. Srl]");
    // The expected end of every letter in this test. The empty VAT number leaves [] with no label,
    // and the last [__VDITTAIND] stays because the address was already used once.
    const QString coda = QStringLiteral("[Bellini &amp; C. Srl][][Cod.Fisc. BLLMRA70A01F205X][Via Roma 1]"
                                        "[20100 Milano][__VDITTAIND]");
    // The first case types __VDITTARAG inside the message text. It must come out untouched
    // although the company's name is replaced everywhere, so filling that name after inserting the
    // text would break this case. It also mixes \r\n and \n, and each gives a single <BR>.
    const Caso casi[] = {
        {"both further lines and an attention name",
         {QStringLiteral(" Rossi <Figli> "),
          {QStringLiteral("Reparto \"A\""), QStringLiteral("Ufficio 2")},
          QStringLiteral("Sig. Anna")},
         QStringLiteral("Riga 1\r\nRiga 2 __VDITTARAG\nRiga 3"),
         ditta +
             QStringLiteral("{Rossi &lt;Figli&gt;<BR>Reparto &quot;A&quot;<BR>Ufficio 2}{Rossi &lt;Figli&gt;}"
                            "{__VCLIENTE}(Sig. Anna)[Riga 1<BR>Riga 2 __VDITTARAG<BR>Riga 3][__VTESTO]") +
             coda},
        // The first further line blank: the second follows the name at once;
        // no attention name: its block stays a comment, unfilled.
        {"second line only, no attention name",
         {QStringLiteral("Verdi"), {QStringLiteral("  "), QStringLiteral("Magazzino")}, QStringLiteral(" ")},
         QString(),
         ditta +
             QStringLiteral("{Verdi<BR>Magazzino}{Verdi}{__VCLIENTE}<!-- iniziocortese(__VCORTESE)finecortese -->"
                            "[][__VTESTO]") +
             coda},
    };
    // The recipient goes in by address because a null pointer is a valid argument: it selects the
    // single mail for all, checked after this loop.
    for (const Caso &c : casi)
        EXPECT_EQ(Corpo_lettera(modello, t, &c.d, c.testo, kDitta), c.atteso) << c.cosa;

    // One mail for all: the blocks stay comments with their placeholders.
    EXPECT_EQ(Corpo_lettera(modello, t, nullptr, QStringLiteral("A & B"), kDitta),
              ditta +
                  QStringLiteral("<!-- iniziocliente{__VCLICOM}{__VCLIENTE}{__VCLIENTE}finecliente -->"
                                 "<!-- iniziocortese(__VCORTESE)finecortese -->[A &amp; B][__VTESTO]") +
                  coda);
}

TEST(CorpoLettera, AgentsAndSuppliers)
{
    // The reverse of the shared company: a VAT number and no tax code, so the label P.Iva appears
    // and __VDITTACFI becomes nothing at all, not a bare label.
    const Ditta_lettera ditta{QStringLiteral("Bellini"), {}, {}, QStringLiteral("01234567890"), {}};
    // Two further lines are given so that the letter types can be told apart: the agent's heading
    // shows neither, the supplier's shows Sede and leaves out Filiale.
    const Destinatario_lettera d{QStringLiteral("Neri"), {QStringLiteral("Sede"), QStringLiteral("Filiale")}, {}};
    EXPECT_EQ(Corpo_lettera(QStringLiteral("<!-- inizioagente__VAGENTEfineagente -->|__VTESTO|__VDITTAPIV|"
                                           "__VDITTACFI"),
                            Tipo_lettera_di(Destinatari_lettera::Agenti), &d, QStringLiteral("Ciao"), ditta),
              QStringLiteral("Neri|Ciao|P.Iva 01234567890|"));
    // A supplier's heading takes the first further line only.
    EXPECT_EQ(Corpo_lettera(QStringLiteral("<!-- iniziofornitore__VFORCOM/__VFORNITOREfinefornitore -->|__VTESTO"),
                            Tipo_lettera_di(Destinatari_lettera::Fornitori), &d, QStringLiteral("x"), ditta),
              QStringLiteral("Neri<BR>Sede/Neri|x"));
}

TEST(CorpoLettera, TemplateChecks)
{
    const Tipo_lettera &t = Tipo_lettera_di(Destinatari_lettera::Agenti);
    // An empty result means the template is accepted. Qt compares a null and an empty QString as
    // equal, so either passes.
    EXPECT_EQ(Verifica_modello_lettera(QStringLiteral("<!-- inizioagente fineagente --> __VTESTO"), t), QString());
    EXPECT_EQ(Verifica_modello_lettera(QStringLiteral("<!-- inizioagente fineagente -->"), t),
              QStringLiteral("ATTENZIONE !\n\nLa variabile del Testo non è presente nel file \"Lettera Agenti.htm\"."
                             "\n\nConttatare l'assistenza.\n\nImpossibile inviare l'email."));
    // The text variable is there but the closing fineagente is not: one marker without the other
    // is refused, with the message about the heading.
    EXPECT_EQ(Verifica_modello_lettera(QStringLiteral("<!-- inizioagente __VTESTO"), t),
              QStringLiteral("ATTENZIONE !\n\nLe variabili di controllo intestazione non sono presenti nel file "
                             "\"Lettera Agenti.htm\".\n\nConttatare l'assistenza.\n\nImpossibile inviare l'email."));
    // This message needs only the letter type, which supplies the file name, since there is no
    // template content to inspect.
    EXPECT_EQ(Modello_lettera_mancante(Tipo_lettera_di(Destinatari_lettera::Clienti)),
              QStringLiteral("ATTENZIONE !\n\nIl file \"Lettera Clienti.htm\" per la preparazione del messaggio\nè "
                             "inesistente. Conttatare l'assistenza.\n\nImpossibile inviare l'email."));
}

TEST(CorpoLettera, BlindCopyBatchesOfFifty)
{
    // Addresses are numbered from 1, so a number shows its place in the list: c51 must open the
    // second batch.
    const auto indirizzi = [](int n) {
        QStringList l;
        for (int i = 1; i <= n; ++i)
            l << QStringLiteral("c%1@esempio.it").arg(i);
        return l;
    };
    const auto misure = [](const std::vector<QStringList> &lotti) {
        std::vector<qsizetype> m;
        for (const QStringList &l : lotti)
            m.push_back(l.size());
        return m;
    };
    EXPECT_EQ(misure(Lotti_nascosti(indirizzi(120))), (std::vector<qsizetype>{50, 50, 20}));
    // A list of exactly 50 fills one batch and must not leave an empty second one behind.
    EXPECT_EQ(misure(Lotti_nascosti(indirizzi(50))), (std::vector<qsizetype>{50}));
    EXPECT_TRUE(Lotti_nascosti({}).empty());
    // Sizes alone would not notice reordered addresses, so the ends are checked too: batches one
    // and two hold c1 to c100, and the third ends at c120.
    const auto lotti = Lotti_nascosti(indirizzi(120));
    EXPECT_EQ(lotti[1].first(), QStringLiteral("c51@esempio.it"));
    EXPECT_EQ(lotti[2].last(), QStringLiteral("c120@esempio.it"));
}

// The EAN change letter: the company first over the whole template, then
// the head, one block per row and the tail; the customer block opened.
TEST(CorpoLetteraEan, RowsHeadAndTail)
{
    // The second further line is blank and must be dropped without leaving a trailing <BR>.
    const Destinatario_lettera rossi{
        QStringLiteral(" Rossi & Figli "), {QStringLiteral("Reparto <A>"), QStringLiteral(" ")}, QString()};
    // Both rows carry the same article, and the new code of the first is the old code of the
    // second. They must stay two rows in the given order, not be merged by article. The third
    // field fills __VNEWEAN and the fourth __VOLDEAN.
    const std::vector<Codice_ean_variato> due{
        {QStringLiteral("ART1"), QStringLiteral("VITE <M6> Zincata"), QStringLiteral("8001234567895"),
         QStringLiteral("8000000000001"), QDate(2026, 3, 5)},
        {QStringLiteral("ART1"), QStringLiteral("Vite M6"), QStringLiteral("8001234567901"),
         QStringLiteral("8001234567895"), QDate(2026, 4, 10)}};
    // Values that look like placeholders. Replacing one field after another in the growing text
    // would put d in the code's place, giving [d|__VDESC|1|__VOLDEAN] instead of the expected
    // [__VDESC|d|__VOLDEAN|1].
    const std::vector<Codice_ean_variato> segnaposto{{QStringLiteral("__VDESC"), QStringLiteral("d"),
                                                      QStringLiteral("__VOLDEAN"), QStringLiteral("1"),
                                                      QDate(2026, 12, 31)}};
    struct Caso
    {
        const char *cosa;
        QString modello;
        std::vector<Codice_ean_variato> righe;
        QString atteso;
    };
    // In the first case __VDITTAIND is used up before the rows, so the one in the tail stays
    // literal, while the tax code, first met in the tail, is still filled. Descriptions come out
    // in lower case and dates as dd.MM.yyyy. The customer block is optional, but a missing or
    // unclosed EAN block, or an empty row list, gives an empty letter.
    const Caso casi[] = {
        {"company before the block, two rows in order",
         QStringLiteral("[__VDITTARAG][__VDITTAIND]<!-- iniziocliente{__VCLICOM}finecliente -->"
                        "<!-- inizioEAN(__VCODICE|__VDESC|__VNEWEAN|__VOLDEAN|__VDATA)fineEAN -->"
                        "[__VDITTARAG][__VDITTAIND][__VDITTACFI]"),
         due,
         QStringLiteral("[Bellini &amp; C. Srl][Via Roma 1]{Rossi &amp; Figli<BR>Reparto &lt;A&gt;}"
                        "(ART1|vite &lt;m6&gt; zincata|8001234567895|8000000000001|05.03.2026)"
                        "(ART1|vite m6|8001234567901|8001234567895|10.04.2026)"
                        "[Bellini &amp; C. Srl][__VDITTAIND][Cod.Fisc. BLLMRA70A01F205X]")},
        {"no customer block nor name", QStringLiteral("<p>x</p><!-- inizioEAN[__VCODICE]fineEAN -->fine"), due,
         QStringLiteral("<p>x</p>[ART1][ART1]fine")},
        {"a value that reads as a placeholder",
         QStringLiteral("<!-- inizioEAN[__VCODICE|__VDESC|__VNEWEAN|__VOLDEAN]fineEAN -->"), segnaposto,
         QStringLiteral("[__VDESC|d|__VOLDEAN|1]")},
        {"no EAN block", QStringLiteral("<!-- iniziocliente__VCLICOMfinecliente -->[__VCODICE]"), due, QString()},
        {"only the opening marker", QStringLiteral("<!-- inizioEAN[__VCODICE]"), due, QString()},
        {"no rows", QStringLiteral("<!-- inizioEAN[__VCODICE]fineEAN -->"), {}, QString()},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(Corpo_lettera_ean(c.modello, rossi, c.righe, kDitta), c.atteso) << c.cosa;
    // The validity checks pick templates by position in casi, so inserting or reordering cases
    // means updating these indexes. Entry 1 has both EAN markers, 3 has neither and 4 only the
    // opening one.
    EXPECT_TRUE(Modello_ean_valido(casi[1].modello));
    EXPECT_FALSE(Modello_ean_valido(casi[3].modello));
    EXPECT_FALSE(Modello_ean_valido(casi[4].modello));
}

} // namespace
} // namespace vorn::test
