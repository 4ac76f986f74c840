// The invoice and transport-document templates shipped with the program,
// printed and read back from the PDF: the seller's VAT number, the buyer's
// town with its province, no special line code (".3" of a descriptive
// line) in the code column, the amount and the VAT code apart, and the
// VAT summary under its headings.

#include "../documenti/ddt_fixture.h"
#include "../documenti/fattura_fixture.h"
#include "lib/archivi/sessione.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/fattura_registrazione.h"
#include "lib/vendite/ristampa_documenti.h"
#include "support/stampe_pdf.h"

#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

const Valori kDitta = {{"DI_RAGIONE", QStringLiteral("FERRAMENTA BELLINI SRL")},
                       {"DI_INDIRIZ", QStringLiteral("VIA EMILIA 112")},
                       {"DI_CAPCITT", QStringLiteral("47121 FORLI (FC)")},
                       {"DI_CODFISC", QStringLiteral("01987654322")}};

// The printed lines that hold text, each with its blanks as laid out.
QStringList Righe(const QString &testo)
{
    QStringList r;
    for (const QString &l : testo.split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            r << l;
    return r;
}

// No line shows a special code as a word of its own.
bool Codice_speciale_stampato(const QString &testo)
{
    return testo.contains(
        QRegularExpression(QStringLiteral("(^|\\s)\\.\\d(\\s|$)"), QRegularExpression::MultilineOption));
}

struct Ambiente_stampa : Ambiente_fattura, Dati_conferma
{
    Dati_fattura &e = dati;
    Tabella modelli{QStringLiteral("MODELLI")};
    QTemporaryDir cartella;
    Stampe_pdf stampe{cartella.path()};

    Ambiente_stampa() : Dati_conferma(dati)
    {
        apriTabella(modelli, modelli.Nome());
        aggiungi(modelli, {{"NOME", QStringLiteral("FATTURA")}, {"DESC", QStringLiteral("Fattura cliente")}});
        modelli.Unlock(0);
        EXPECT_TRUE(Modello_stampa(QStringLiteral("FATTURA"), QStringLiteral("FATTURA_CLIENTE.rtm")));
        modifica(ditta, 1, kDitta);
        ditta.Unlock(0);
    }
};

struct Riga_prova
{
    const char *articolo, *desc;
    double qta, prezzo;
};

// Saves an invoice of 10.03.2025 to MARIO BIANCHI (1/7), cash, without
// header discounts, with these lines at the given prices.
void Salva_fattura(Ambiente_stampa &a, std::initializer_list<Riga_prova> righe)
{
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    c.uscite = [] {};
    d.Nuovo();
    d.testata.data = QDate(2025, 3, 10);
    ASSERT_TRUE(d.RicercaTabella(2025));
    ASSERT_TRUE(d.Applica_causale(int(a.e.fattura), false));
    d.testata.causale = int(a.e.fattura);
    ASSERT_TRUE(d.Applica_cliente(1, 7));
    d.testata.eseiva = d.cliente.esenzione;
    d.testata.deposito = 2;
    d.testata.pagamento = int(a.e.contanti);
    d.testata.sconto1 = d.testata.sconto2 = d.testata.scontopag = 0;
    for (const Riga_prova &x : righe) {
        Nuova_riga_fattura r;
        r.articolo = QString::fromLatin1(x.articolo);
        r.desc = x.desc ? QString::fromLatin1(x.desc) : QString();
        r.qta = x.qta;
        r.prezzo = x.prezzo;
        r.prezzo_dato = x.qta != 0;
        ASSERT_TRUE(d.Aggiungi_riga(r));
    }
    ASSERT_TRUE(c.Salva()) << a.servizi.prompts.texts().join(u'|').toStdString();
}

} // namespace

// By hand: A1 4 x 11.25 = 45.00 at 22 %, VAT 9.90, total 54.90; the
// descriptive line that names the transport document has no amount.
TEST(ModelliDocumenti, TheInvoiceShowsWhatAnItalianInvoiceMust)
{
    Ambiente_stampa a;
    Salva_fattura(a, {{".3", "RIF. DDT N. 12 DEL 03.03.2025", 0, 0}, {"A1", nullptr, 4, 11.25}});
    if (HasFatalFailure())
        return;
    Documento_fattura d(QStringLiteral("_FATMRS"));
    ASSERT_TRUE(d.Apri());
    ASSERT_EQ(Ristampa_documenti(d, {}, nullptr), 1) << a.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(a.stampe.testi.size(), 1);
    const QString &t = a.stampe.testi[0];
    const QStringList righe = Righe(t);
    SCOPED_TRACE(t.toStdString());

    // The seller with its VAT number, the buyer with its own and its province.
    EXPECT_TRUE(t.contains(QStringLiteral("FERRAMENTA BELLINI SRL")));
    EXPECT_TRUE(t.contains(QStringLiteral("P.IVA 01987654322")));
    EXPECT_TRUE(t.contains(QStringLiteral("MARIO BIANCHI")));
    EXPECT_TRUE(t.contains(QStringLiteral("20100 MILANO (MI)")));
    EXPECT_TRUE(t.contains(QStringLiteral("P.IVA 12345678903")));
    // The descriptive line shows its text, not its code.
    EXPECT_TRUE(t.contains(QStringLiteral("RIF. DDT N. 12 DEL 03.03.2025")));
    EXPECT_FALSE(Codice_speciale_stampato(t));
    // The article's line: the amount and the VAT code in columns apart.
    const QStringList a1 = righe.filter(QStringLiteral("VITE 6X40"));
    ASSERT_EQ(a1.size(), 1);
    EXPECT_TRUE(a1[0].contains(QRegularExpression(QStringLiteral("\\b45,00\\s{2,}22\\s*$")))) << a1[0].toStdString();
    EXPECT_TRUE(a1[0].contains(QRegularExpression(QStringLiteral("^\\s*A1\\s"))));
    // The VAT summary: its headings, then the rate with its taxable amount
    // and tax under them.
    const QRegularExpression testata(QStringLiteral("Aliquota IVA\\s+Imponibile\\s+Imposta"));
    const QStringList intestazioni = righe.filter(testata);
    ASSERT_EQ(intestazioni.size(), 1);
    const qsizetype i = righe.indexOf(intestazioni[0]);
    ASSERT_LT(i + 1, righe.size());
    EXPECT_TRUE(righe[i + 1].contains(QRegularExpression(QStringLiteral("22,00%\\s+45,00\\s+9,90"))))
        << righe[i + 1].toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Totale documento\\s+54,90"))));
}

// Every shipped invoice template prints the invoice from its own sources:
// the buyer, each line and the totals. By hand: A1 4 x 11.25 = 45.00 at
// 22 % (VAT 9.90), A2 3 x 20.00 = 60.00 at 10 % (VAT 6.00); taxable 105.00,
// VAT 15.90, total 120.90.
TEST(ModelliDocumenti, EveryInvoiceTemplatePrintsHeaderLinesAndTotals)
{
    Ambiente_stampa a;
    Salva_fattura(a, {{"A1", nullptr, 4, 11.25}, {"A2", nullptr, 3, 20}});
    if (HasFatalFailure())
        return;
    for (const char *modello : {"FATTURA.rtm", "FATTURA_CLIENTE.rtm", "FATTURA_CLIENTE_RIEPILOGO.rtm"}) {
        SCOPED_TRACE(modello);
        ASSERT_TRUE(Modello_stampa(QStringLiteral("FATTURA"), QString::fromLatin1(modello)));
        a.stampe.testi.clear();
        Documento_fattura d(QStringLiteral("_FATMRS"));
        ASSERT_TRUE(d.Apri());
        ASSERT_EQ(Ristampa_documenti(d, {}, nullptr), 1) << a.servizi.prompts.texts().join(u'|').toStdString();
        ASSERT_EQ(a.stampe.testi.size(), 1);
        const QString &t = a.stampe.testi[0];
        SCOPED_TRACE(t.toStdString());
        EXPECT_TRUE(t.contains(QStringLiteral("FERRAMENTA BELLINI SRL")));
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("FATTURA N\\. \\d+ DEL 10\\.03\\.2025"))));
        EXPECT_TRUE(t.contains(QStringLiteral("MARIO BIANCHI")));
        EXPECT_TRUE(t.contains(QStringLiteral("VIA ROMA 1")));
        EXPECT_TRUE(t.contains(QStringLiteral("20100 MILANO (MI)")));
        EXPECT_TRUE(t.contains(QStringLiteral("CONTANTI")));
        const QStringList righe = Righe(t);
        EXPECT_EQ(righe
                      .filter(QRegularExpression(
                          QStringLiteral("^\\s*A1\\s+VITE 6X40\\s+(PZ\\s+)?4,000\\s+11,25\\s+45,00\\s+22\\s*$")))
                      .size(),
                  1);
        EXPECT_EQ(righe
                      .filter(QRegularExpression(
                          QStringLiteral("^\\s*A2\\s+BULLONE M8\\s+3,000\\s+20,00\\s+60,00\\s+10\\s*$")))
                      .size(),
                  1);
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("22,00%\\s+45,00\\s+9,90"))));
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("10,00%\\s+60,00\\s+6,00"))));
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Imponibile\\s+105,00"))));
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("IVA\\s+15,90"))));
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Totale documento\\s+120,90"))));
    }
}

// The transport document: the seller's VAT number, the customer's town
// and province, the descriptive line without its code.
TEST(ModelliDocumenti, TheTransportDocumentShowsTheSellerAndTheBuyer)
{
    Ambiente_ddt e;
    modifica(e.ditta, 1, kDitta);
    e.ditta.Unlock(0);
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    ASSERT_TRUE(Modello_stampa(QStringLiteral("DDT"), QStringLiteral("DDT.rtm")));
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    Ambiente_ddt::vendita_a1_a2(d, e);
    Nuova_riga_ddt r;
    r.articolo = QStringLiteral(".3");
    r.desc = QStringLiteral("MERCE FRAGILE");
    ASSERT_TRUE(d.Aggiungi_riga(r));
    ASSERT_TRUE(d.Salva()) << e.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_TRUE(d.Stampa_documento(true));
    ASSERT_EQ(stampe.testi.size(), 1);
    const QString &t = stampe.testi[0];
    SCOPED_TRACE(t.toStdString());
    EXPECT_TRUE(t.contains(QStringLiteral("P.IVA 01987654322")));
    EXPECT_TRUE(t.contains(QStringLiteral("20100 MILANO (MI)")));
    EXPECT_TRUE(t.contains(QStringLiteral("P.IVA 12345678903")));
    EXPECT_TRUE(t.contains(QStringLiteral("MERCE FRAGILE")));
    EXPECT_FALSE(Codice_speciale_stampato(t));
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("\\bA1\\s+VITE 6X40"))));
}
