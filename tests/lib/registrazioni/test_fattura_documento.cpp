// Invoices while they are entered: what each causal kind decides, the year
// check, the customer, line amounts and running totals, typed amounts, the
// transport cost and the F8 totals worked out by hand, and stored invoices
// loaded (read-only when sent, posted, collected or held elsewhere).

#include "lib/documenti/base/importi.h"
#include "lib/documenti/righe_documento.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/vendite/avviso_split_payment.h"

#include "lib/controlli/conversioni.h"

#include "../documenti/campi_buffer.h"
#include "../documenti/fattura_fixture.h"
#include "lib/archivi/sessione.h"
#include "support/ui_helpers.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>

using namespace vorn;
using namespace vorn::test;

namespace {

// A new document under a causal and the customer 1/7, dated in 2025.
void nuova(Documento_fattura &d, uint32_t causale, int mmcc = 1, int ssss = 7)
{
    d.Nuovo();
    d.testata.data = QDate(2025, 3, 10);
    ASSERT_TRUE(d.RicercaTabella(2025));
    ASSERT_TRUE(d.Applica_causale(int(causale), false));
    ASSERT_TRUE(d.Applica_cliente(mmcc, ssss));
}

Nuova_riga_fattura riga(const char *codice, double qta, double prezzo = 0, double s1 = 0, double s2 = 0)
{
    Nuova_riga_fattura r;
    r.articolo = QString::fromLatin1(codice);
    r.qta = qta;
    r.prezzo = prezzo;
    r.prezzo_dato = prezzo != 0;
    r.sconto1 = s1;
    r.sconto2 = s2;
    return r;
}

double valoreRiga(const Totali_fattura &t, const QString &testo)
{
    for (const Riga_totale &r : t.righe)
        if (r.testo == testo)
            return r.importo;
    ADD_FAILURE() << "riga mancante: " << testo.toStdString();
    return -1;
}

} // namespace

TEST(Fatture, EachCausalKindSetsUpTheDocument)
{
    Ambiente_fattura e;
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    d.testata.data = QDate(2025, 3, 10);
    ASSERT_TRUE(d.RicercaTabella(2025));
    Sessione_corrente().Anno_lavoro = 2025;
    struct Caso
    {
        uint32_t causale;
        const char *tipo;
        bool pagamento, pagamento_nc, acconto, fornitore, ritenuta;
        const char *tipi_riga;
        int prossimo;
    };
    const Dati_fattura &x = e.dati;
    const Caso casi[] = {
        {x.fattura, "F", true, true, true, false, false, "AMV", 121},
        {x.accompagnatoria, "A", true, true, true, false, false, "AV", 121},
        {x.nota, "N", false, true, false, false, false, "AV", 4},
        {x.autofattura, "K", false, false, false, true, false, "AV", 1},
        {x.ritenuta, "F", true, true, true, false, true, "AV", 121},
        // "TD1" is no self-invoice type although "|TD16" begins with it.
        {x.proforma, "L", true, true, true, false, false, "AV", 1},
        // Used vehicles only, without trade-in load causals.
        {x.usato, "F", true, true, true, false, false, "M", 121},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.tipo);
        ASSERT_TRUE(d.Applica_causale(int(c.causale), false));
        EXPECT_EQ(d.causale.tipo, QString::fromLatin1(c.tipo));
        EXPECT_EQ(d.causale.Con_pagamento(false), c.pagamento);
        EXPECT_EQ(d.causale.Con_pagamento(true), c.pagamento_nc);
        EXPECT_EQ(d.causale.Con_acconto(), c.acconto);
        EXPECT_EQ(d.causale.fattura_fornitore, c.fornitore);
        EXPECT_EQ(d.causale.ritenuta, c.ritenuta);
        EXPECT_EQ(d.causale.tipi_riga, QString::fromLatin1(c.tipi_riga));
        EXPECT_EQ(d.Prossimo_numero(), c.prossimo);
    }
    EXPECT_TRUE(d.causale.vendita_usato);
    // The supplier's invoice data of a self-invoice from the working year
    // 2021, whatever the document's date.
    Sessione_corrente().Anno_lavoro = 2020;
    ASSERT_TRUE(d.Applica_causale(int(x.autofattura), false));
    EXPECT_FALSE(d.causale.fattura_fornitore);
    Sessione_corrente().Anno_lavoro = 2021;
    d.testata.data = QDate(2020, 12, 31);
    ASSERT_TRUE(d.Applica_causale(int(x.autofattura), false));
    EXPECT_TRUE(d.causale.fattura_fornitore);
    d.testata.data = QDate(2025, 3, 10);

    // Refusals, each with its message.
    const size_t prima = e.servizi.prompts.calls.size();
    EXPECT_FALSE(d.Applica_causale(int(x.senza_contatore), false));
    EXPECT_FALSE(d.Applica_causale(int(x.ddt), false));
    EXPECT_FALSE(d.Applica_causale(99, false));
    const QStringList t = e.servizi.prompts.texts().mid(int(prima));
    EXPECT_EQ(t,
              (QStringList{QStringLiteral("ATTENZIONE ! Causale senza contatore del documento. Impossibile proseguire"),
                           QStringLiteral("ATTENZIONE ! Causale \"%1\" inesistente in archivio").arg(x.ddt),
                           QStringLiteral("ATTENZIONE ! Causale \"99\" inesistente in archivio")}));

    // A stored invoice whose causal now has another counter or kind.
    d.causale = {};
    d.causale.tipo = QStringLiteral("F");
    d.causale.contatore = 2;
    EXPECT_FALSE(d.Applica_causale(int(x.fattura), true));
    d.causale.contatore = 1;
    d.causale.tipo = QStringLiteral("N");
    EXPECT_FALSE(d.Applica_causale(int(x.fattura), true));
    EXPECT_EQ(e.servizi.prompts.texts().mid(int(prima) + 3),
              (QStringList{QStringLiteral("ATTENZIONE ! Contatore Documento per Causale n° %1 incongruente. "
                                          "Impossibile visualizzare il documento")
                               .arg(x.fattura),
                           QStringLiteral("ATTENZIONE ! Tipo Causale n° %1 incongruente. Impossibile visualizzare il "
                                          "documento")
                               .arg(x.fattura)}));
}

// The buffer: FATMOV's fields, then the work fields in this order.
TEST(Fatture, LineBufferFieldsInOrder)
{
    Ambiente_fattura e;
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    const std::vector<std::string> attesi = {
        "RECART N 6.0",     "RECTEL N 6.0",     "RECOCF N 6.0",      "TIPOCODICE N 1.0",  "TIPOINP N 1.0",
        "DETTANEW N 4.0",   "DEPART N 6.0",     "QTAPRE N 13.3",     "GRUPPO C 10.0",     "CLASSE C 10.0",
        "MCCOLLO N 11.3",   "PESOCOLLO N 11.3", "DESCSTA C 90.0",    "CLIART C 20.0",     "UBICAZIONE C 20.0",
        "CODICEBAR C 20.0", "TARGA C 10.0",     "IMBVUO_D_1 C 50.0", "IMBVUO_D_2 C 50.0", "PIMB1 N 6.0",
        "PIMB2 N 6.0",      "CIMB1 N 6.0",      "CIMB2 N 6.0",       "TIPOMOVIMB C 1.0",  "SELEZIONA N 1.0",
        "FATXCOM N 1.0",    "DEPGRU N 6.0",     "IMMAGINE C 30.0",   "TIPOPRE C 1.0",     "RECARTPRE N 6.0",
        "RECTELPRE N 6.0",  "RECOCFPRE N 6.0",  "DEPARTPRE N 6.0",   "DEPGRUPRE N 6.0",   "PIMB1PRE N 6.0",
        "PIMB2PRE N 6.0",   "CIMB1PRE N 6.0",   "CIMB2PRE N 6.0",    "PUNTA N 6.0",       "ELIMINATO N 1.0",
    };
    EXPECT_EQ(campi_dopo_righe(d.Buffer(), d.Tabella_di(QStringLiteral("FATMOV"))), attesi);
}

TEST(Fatture, YearMustBeInitialised)
{
    Ambiente_fattura e;
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    EXPECT_TRUE(d.RicercaTabella(2025));
    EXPECT_GT(d.Record_anno_contatori(), 0u);
    EXPECT_FALSE(d.RicercaTabella(2024));
    EXPECT_EQ(d.Record_anno_contatori(), 0u);
    EXPECT_EQ(e.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nIn Tabella Generale l'anno 2024 non è stato inizializzato.\n\n"
                             "Impossibile effettuare operazioni."));
}

TEST(Fatture, CustomerIdentityAndBlock)
{
    Ambiente_fattura e;
    QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
    QFile edi(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/DOC_EDI.ini")));
    ASSERT_TRUE(edi.open(QIODevice::WriteOnly));
    edi.write("[FATTURA]\r\nATTIVA=1\r\nID_MITT=8000000000001\r\nID_TIPO=EN\r\n"
              "[00010007]\r\nATTIVO=1\r\nID-EDIDEST-1=8012345000009\r\nID-EDIDEST-2=EN\r\n"
              "[00010008]\r\nATTIVO=1\r\nID-EDIDEST-1=X\r\nID-EDIDEST-2=Z\r\n");
    edi.close();
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    d.testata.data = QDate(2025, 3, 10);
    ASSERT_TRUE(d.RicercaTabella(2025));
    ASSERT_TRUE(d.Applica_causale(int(e.dati.fattura), false));
    bool bloccato = false;
    EXPECT_FALSE(d.Applica_cliente(1, 9, &bloccato));
    EXPECT_TRUE(bloccato);
    EXPECT_FALSE(d.Applica_cliente(1, 99, &bloccato));
    EXPECT_FALSE(bloccato);

    ASSERT_TRUE(d.Applica_cliente(1, 7));
    EXPECT_EQ(d.cliente.ragione, QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(d.cliente.indice_pa, QStringLiteral("XXXXXXX")); // foreign, no code
    EXPECT_EQ(d.cliente.regione, 5);
    EXPECT_TRUE(d.cliente.edi);
    EXPECT_EQ(d.cliente.edi_destinatario_tipo, QStringLiteral("EN"));
    EXPECT_EQ(d.cliente.edi_destinatario, QStringLiteral("8012345000009"));
    EXPECT_EQ(d.cliente.edi_intestatario_tipo, QStringLiteral("VA"));

    ASSERT_TRUE(d.Applica_cliente(1, 8));
    EXPECT_EQ(d.cliente.indice_pa, QStringLiteral("UFABCD"));
    EXPECT_EQ(d.cliente.split_payment, 1);
    EXPECT_FALSE(d.cliente.edi); // "Z" is only part of "ZZ"
    EXPECT_EQ(e.servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nIdentificativo EDI Destinatario o Tipo (BGM) non specificato.\n\nNon "
                             "sarà possibile generare la fattura EDI."));
    // The types stand as written: "en" is not "EN".
    ASSERT_TRUE(edi.open(QIODevice::WriteOnly | QIODevice::Truncate));
    edi.write("[FATTURA]\r\nATTIVA=1\r\nID_MITT=8000000000001\r\nID_TIPO=EN\r\n"
              "[00010007]\r\nATTIVO=1\r\nID-EDIDEST-1=8012345000009\r\nID-EDIDEST-2=en\r\n");
    edi.close();
    ASSERT_TRUE(d.Applica_cliente(1, 7));
    EXPECT_FALSE(d.cliente.edi);
    // A customer blocked since is read when asked to.
    ASSERT_TRUE(d.Applica_cliente(1, 9, &bloccato, false));
    EXPECT_TRUE(bloccato);
    EXPECT_EQ(d.cliente.ragione, QStringLiteral("BLOCCATO SRL"));
}

TEST(Fatture, ExactMembershipAndTradeInPrices)
{
    EXPECT_TRUE(Codice_in_elenco(QStringLiteral("td17"), QStringLiteral("|TD16|TD17|TD18")));
    EXPECT_FALSE(Codice_in_elenco(QStringLiteral("TD1"), QStringLiteral("|TD16|TD17|TD18")));
    EXPECT_FALSE(Codice_in_elenco(QString(), QStringLiteral("|TD16|")));
    EXPECT_FALSE(Codice_in_elenco(QStringLiteral("Z"), QStringLiteral("ZZ|VA|EN")));
    EXPECT_TRUE(Codice_in_elenco(QStringLiteral("VA"), QStringLiteral("ZZ|VA|EN"), true));
    EXPECT_FALSE(Codice_in_elenco(QStringLiteral("va"), QStringLiteral("ZZ|VA|EN"), true));

    struct Caso
    {
        int modo;
        double netto, lordo, atteso_netto, atteso_lordo;
    };
    const Caso casi[] = {
        {1, 0, 12200, 10000, 12200},       // gross typed: VAT taken out at 22 %
        {1, 1000, 0, 1000, 1220},          // gross empty: from the net
        {2, 1000, 5000, 1000, 1220},       // net typed wins
        {2, 0, 610, 500, 610},             // net empty: from the gross
        {1, 99.99, 121.99, 99.99, 121.99}, // 121.99 / 1.22 = 99.9918 -> 99.99
    };
    for (const Caso &c : casi) {
        double n = c.netto, l = c.lordo;
        CalcoloprezzoUSA(c.modo, 22, n, l);
        EXPECT_DOUBLE_EQ(n, c.atteso_netto);
        EXPECT_DOUBLE_EQ(l, c.atteso_lordo);
    }
}

// The overdue-check mode of TAB_MAG: one of the letters the document
// admits, any other value ignored.
TEST(Fatture, OverdueModeOnlyFromTheAdmittedLetters)
{
    Ambiente_fattura e;
    Tabella &mag = e.dati.tab_mag;
    for (auto [valore, atteso] : {std::pair{"m", "M"}, std::pair{"F", "F"}, std::pair{"Z", ""}, std::pair{" ", ""}}) {
        modifica(mag, 1, {{"SCADUTO", QString::fromLatin1(valore)}});
        mag.Go(1);
        EXPECT_EQ(Modo_scaduto(mag, QStringLiteral("SMTXF")), QString::fromLatin1(atteso)) << valore;
    }
    modifica(mag, 1, {{"SCADUTO", QStringLiteral("F")}});
    mag.Go(1);
    EXPECT_TRUE(Modo_scaduto(mag, QStringLiteral("SMTXO")).isEmpty()); // an order admits no "F"
    mag.Unlock(0);
}

TEST(Fatture, LineAmountsAndRunningTotals)
{
    Ambiente_fattura e;
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    nuova(d, e.dati.fattura);
    Tabella &b = d.Buffer();

    // 3 x 10.00 less 10 % and 5 %: 27.00, 25.65. Points 25.65 / 10 =
    // 2.565 (the line's field keeps two decimals); commission 8 % = 2.052
    // -> 2.05.
    ASSERT_TRUE(d.Aggiungi_riga(riga("A1", 3, 10, 10, 5)));
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 25.65);
    EXPECT_DOUBLE_EQ(b.GetDouble("PUNTI"), 2.57);
    EXPECT_DOUBLE_EQ(b.GetDouble("PROVV"), 8);
    EXPECT_DOUBLE_EQ(d.progressivi.merce, 25.65);
    EXPECT_DOUBLE_EQ(d.progressivi.punti, 2.565);
    EXPECT_DOUBLE_EQ(d.progressivi.provvigioni, 2.05);
    EXPECT_DOUBLE_EQ(d.progressivi.quantita, 3);

    // A commission of 99.99 never reaches the line.
    ASSERT_TRUE(d.Aggiungi_riga(riga("A2", 1)));
    EXPECT_DOUBLE_EQ(b.GetDouble("PROVV"), 0);
    EXPECT_DOUBLE_EQ(d.progressivi.merce, 45.65);

    // A transport line ".1" of 15.00 goes to the charges only.
    Nuova_riga_fattura spesa;
    spesa.articolo = QStringLiteral(".1");
    spesa.iva = QStringLiteral("22");
    spesa.importo = 15;
    ASSERT_TRUE(d.Aggiungi_riga(spesa));
    EXPECT_DOUBLE_EQ(d.progressivi.spese, 15);
    EXPECT_DOUBLE_EQ(d.progressivi.merce, 45.65);
    EXPECT_DOUBLE_EQ(d.progressivi.quantita, 4);

    // A gift line counts its quantity only; a warranty line likewise.
    Nuova_riga_fattura omaggio = riga("A1", 2, 9.5);
    omaggio.um = QStringLiteral("OM");
    ASSERT_TRUE(d.Aggiungi_riga(omaggio));
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 19);
    Nuova_riga_fattura garanzia = riga("A2", 1);
    garanzia.garanzia = QStringLiteral("S");
    ASSERT_TRUE(d.Aggiungi_riga(garanzia));
    EXPECT_DOUBLE_EQ(d.progressivi.merce, 45.65);
    EXPECT_DOUBLE_EQ(d.progressivi.quantita, 7);

    // "-" then "+" on every line leaves the totals as they were; an
    // eliminated line is out of them.
    const Progressivi_righe prima = d.progressivi;
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        b.Go(r);
        d.Importo_dettaglio('-', true);
        d.Importo_dettaglio('+', true);
    }
    EXPECT_DOUBLE_EQ(d.progressivi.merce, prima.merce);
    EXPECT_DOUBLE_EQ(d.progressivi.spese, prima.spese);
    EXPECT_DOUBLE_EQ(d.progressivi.punti, prima.punti);
    b.Go(1);
    d.Importo_dettaglio('-', true);
    b.ReplaceDouble("ELIMINATO", 1);
    b.Commit();
    d.Importo_dettaglio('+', true);
    EXPECT_DOUBLE_EQ(d.progressivi.merce, 20);
    EXPECT_DOUBLE_EQ(d.progressivi.punti, 0);
    EXPECT_DOUBLE_EQ(d.progressivi.provvigioni, 0);

    // A charge code with its record, priced (TIPOCODICE 1, not by amount),
    // 2 x 5.00: the 10.00 goes to the charges and is the routine's result.
    b.AppendBlank();
    b.ReplaceString("TIPO", QStringLiteral("V"));
    b.ReplaceString("ARTICOLO", QStringLiteral("TRASP"));
    b.ReplaceDouble("RECART", 1);
    b.ReplaceDouble("TIPOCODICE", 1);
    b.ReplaceDouble("QTA", 2);
    b.ReplaceDouble("PREZZO", 5);
    b.Commit();
    EXPECT_DOUBLE_EQ(d.Importo_dettaglio('+', false), 10);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 10);
    EXPECT_DOUBLE_EQ(d.progressivi.spese, 25);
    EXPECT_DOUBLE_EQ(d.progressivi.merce, 20);
    EXPECT_DOUBLE_EQ(d.Importo_dettaglio('-', false), 10);
    EXPECT_DOUBLE_EQ(d.progressivi.spese, 15);
}

TEST(Fatture, ALineCodeNamesTheWholeArticleCode)
{
    Ambiente_fattura e;
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    nuova(d, e.dati.fattura);
    Tabella &b = d.Buffer();

    // "A" begins the codes A1 and A2 but is neither: refused, no line kept.
    const size_t prima = e.servizi.prompts.calls.size();
    EXPECT_FALSE(d.Aggiungi_riga(riga("A", 1, 10)));
    EXPECT_EQ(e.servizi.prompts.texts().mid(int(prima)),
              QStringList{QStringLiteral("ATTENZIONE ! Codice inesistente : A")});
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        b.Go(r);
        EXPECT_TRUE(b.IsDeleted());
    }

    // Typed in lower case with blanks it is still A1.
    ASSERT_TRUE(d.Aggiungi_riga(riga(" a1 ", 2, 10)));
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 20);
}

TEST(Fatture, TypedAmountsBecomePriceOrDiscount)
{
    Ambiente_fattura e;
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    nuova(d, e.dati.fattura);
    Tabella &b = d.Buffer();
    struct Caso
    {
        const char *nome;
        double qta, prezzo, s1, s2, digitato;
        bool ivato;
        double prezzo_atteso, s1_atteso, s2_atteso, importo_atteso;
    };
    const Caso casi[] = {
        // Above quantity x price: a new price, no discounts.
        {"above the gross", 2, 10, 10, 0, 30, false, 15, 0, 0, 30},
        // Below: discount 1 = 100 - 18 / 20 x 100 = 10.
        {"below the gross", 2, 10, 5, 5, 18, false, 10, 10, 0, 18},
        // 10,000.00 gross, 8,765.43 typed: 12.3457 % would be stored as
        // 12.35 and give 8,765.00; the line takes the price instead.
        {"discount that cannot keep it", 1, 10000, 0, 0, 8765.43, false, 8765.43, 0, 0, 8765.43},
        // With VAT: 122.00 at 22 % is 100.00 net.
        {"gross of VAT", 1, 200, 0, 0, 122, true, 200, 50, 0, 100},
        // No price: derived back through the discounts, 45 / (0.9 x 0.5).
        {"no price", 1, 0, 10, 50, 45, false, 100, 10, 50, 45},
        // Zero: a zero price keeps it.
        {"zero amount", 2, 10, 5, 0, 0, false, 0, 0, 0, 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(d.Aggiungi_riga(riga("A1", c.qta, c.prezzo == 0 ? 0.0001 : c.prezzo, c.s1, c.s2)));
        if (c.prezzo == 0) {
            b.ReplaceDouble("PREZZO", 0);
            b.Commit();
        }
        d.Importo_dettaglio('-', true);
        int domande = 0;
        ASSERT_TRUE(d.Importo_digitato(c.digitato, [&] {
            ++domande;
            return c.ivato;
        }));
        d.Importo_dettaglio('+', true);
        EXPECT_EQ(domande, c.prezzo > 0 && c.qta != 0 && c.digitato != 0 ? 1 : 0);
        EXPECT_NEAR(b.GetDouble("PREZZO"), c.prezzo_atteso, 1e-9);
        EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO1"), c.s1_atteso);
        EXPECT_DOUBLE_EQ(b.GetDouble("SCONTO2"), c.s2_atteso);
        EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), c.importo_atteso);
    }

    // A ".1" line keeps the typed amount whatever its price.
    Nuova_riga_fattura spesa;
    spesa.articolo = QStringLiteral(".1");
    spesa.importo = 10;
    ASSERT_TRUE(d.Aggiungi_riga(spesa));
    d.Importo_dettaglio('-', true);
    ASSERT_TRUE(d.Importo_digitato(12.5));
    d.Importo_dettaglio('+', true);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 12.5);
}

TEST(Fatture, TransportCostOfAccompanyingInvoices)
{
    Ambiente_fattura e;
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    struct Caso
    {
        const char *nome;
        int colli;
        double costo;
    };
    // A1: 0.5 m3 and 100 kg a package; 250 kg per m3.
    const Caso casi[] = {
        {"2 packages: 1 m3 = 250 kg, 200 kg: flat band", 2, 20},
        {"4 packages: 2 m3 = 500 kg, 400 kg: 5 x 12.00 + 5.00", 4, 65},
        {"6 packages: 750 kg, 600 kg: 7 x 12.00 + 5.00", 6, 89},
        {"12 packages: 1,500 kg: minimum 1,200 + 50: 12 x 10.00", 12, 120},
        {"50 packages: 6,250 kg beyond the last band", 50, 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        nuova(d, e.dati.accompagnatoria);
        Nuova_riga_fattura r = riga("A1", 1);
        r.colli = c.colli;
        ASSERT_TRUE(d.Aggiungi_riga(r));
        EXPECT_DOUBLE_EQ(d.costo_trasporto, c.costo);
    }
    // Another workstation changes the flat band: the next line reads it.
    modifica(e.dati.tab_cost, 1, {{"COSTO", 25}});
    e.dati.tab_cost.Unlock(0);
    nuova(d, e.dati.accompagnatoria);
    Nuova_riga_fattura piatta = riga("A1", 1);
    piatta.colli = 2;
    ASSERT_TRUE(d.Aggiungi_riga(piatta));
    EXPECT_DOUBLE_EQ(d.costo_trasporto, 25);
    // An ordinary invoice never has one.
    nuova(d, e.dati.fattura);
    Nuova_riga_fattura r = riga("A1", 1);
    r.colli = 4;
    ASSERT_TRUE(d.Aggiungi_riga(r));
    EXPECT_DOUBLE_EQ(d.progressivi.metri_cubi, 0);
    EXPECT_DOUBLE_EQ(d.costo_trasporto, 0);
}

// The packages of an accompanying invoice's line come from the article's
// pieces per pack (A1: 6 a pack, 0.5 m3 and 100 kg a package, region 5),
// and with them the transport cost. By hand:
//   60 pieces: 10 packages, 5 m3 = 1,250 kg over 1,000 kg: 1,200 + 50 kg,
//     12 x 10.00 = 120.00;
//   30 pieces: 5 packages, 2.5 m3 = 625 kg over 500 kg: 6 x 12.00 + 5.00 = 77.00;
//   option CALCOLO COLLI 1: no packages, no cost.
// CONTROLLO PEZZI MINIMI tells a quantity below one pack.
TEST(Fatture, PackagesAndTransportCostFromTheQuantity)
{
    Ambiente_fattura e;
    modifica(e.dati.articoli, 1, {{"PEZZIXCONF", 6}});
    e.dati.articoli.Unlock(0);
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    struct Caso
    {
        const char *nome;
        double qta;
        bool calcolo_colli;
        double colli, costo;
    };
    const Caso casi[] = {
        {"60 pieces", 60, true, 10, 120.00},
        {"30 pieces", 30, true, 5, 77.00},
        {"60 pieces, packages not counted", 60, false, 0, 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        d.calcolo_colli = c.calcolo_colli;
        nuova(d, e.dati.accompagnatoria);
        ASSERT_TRUE(d.Aggiungi_riga(riga("A1", 1)));
        Tabella &b = d.Buffer();
        const uint32_t r = b.RecNo();
        double colli = -1, peso = -1;
        EXPECT_TRUE(d.Disponibilita_riga(c.qta, QStringLiteral("10.03.2025"), false, 0, colli, peso));
        EXPECT_DOUBLE_EQ(colli, c.colli);
        b.Go(r);
        d.Importo_dettaglio('-', false);
        b.ReplaceDouble("QTA", c.qta);
        b.ReplaceDouble("COLLI", colli);
        b.Commit();
        d.Importo_dettaglio('+', true);
        EXPECT_DOUBLE_EQ(d.costo_trasporto, c.costo);
    }
    d.calcolo_colli = true;
    d.pezzi_minimi = true;
    e.servizi.prompts.calls.clear();
    double colli = 0, peso = 0;
    EXPECT_TRUE(d.Disponibilita_riga(4, QStringLiteral("10.03.2025"), false, 0, colli, peso));
    EXPECT_TRUE(e.servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE !\n\nQtà minima da selezionare : 6")))
        << e.servizi.prompts.texts().join(u'|').toStdString();
}

// With deposits managed a line's quantity is checked against the exit
// deposit's stock (A1: 20 in stock, 3 in deposit 2), else the article's.
TEST(Fatture, TheLineQuantityIsCheckedOnTheExitDeposit)
{
    Ambiente_fattura e;
    modifica(e.dati.tab_mag, 1, {{"CHEKGIACEN", QStringLiteral("S")}, {"CAR_DESC", 1}});
    e.dati.tab_mag.Unlock(0);
    Tabella depositi{QStringLiteral("DEPOSITI")};
    apriTabella(depositi, QStringLiteral("DEPOSITI"));
    aggiungi(depositi, {{"TIPO", QStringLiteral("A")}, {"CODICE", QStringLiteral("A1")}, {"QTA2", 3}});
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    nuova(d, e.dati.fattura);
    ASSERT_TRUE(d.Aggiungi_riga(riga("A1", 1)));
    struct Caso
    {
        int deposito;
        double qta;
        bool esito;
        const char *messaggio;
    } casi[] = {
        {2, 3, true, nullptr},
        {2, 4, false, "Giacenza Deposito : 3"},
        {0, 4, true, nullptr},
        {0, 21, false, "Giacenza : 20"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.qta);
        e.servizi.prompts.calls.clear();
        double colli = 0, peso = 0;
        EXPECT_EQ(d.Disponibilita_riga(c.qta, QStringLiteral("10.03.2025"), true, c.deposito, colli, peso), c.esito);
        if (c.messaggio) {
            ASSERT_EQ(e.servizi.prompts.texts().size(), 1);
            EXPECT_EQ(e.servizi.prompts.texts().front(),
                      QStringLiteral("ATTENZIONE !\n\nArticolo : A1 - VITE 6X40\n\n") + QString::fromUtf8(c.messaggio) +
                          QStringLiteral("\n\nQtà non disponibile."));
        } else {
            EXPECT_TRUE(e.servizi.prompts.texts().isEmpty()) << e.servizi.prompts.texts().join(u'|').toStdString();
        }
    }
}

// A line's VAT code against the customer's split payment: a warning only
// where they disagree on a code with a rate above 0.
TEST(Fatture, SplitPaymentMismatchOfALineCodeIsWarned)
{
    Ambiente_fattura e;
    aggiungi(e.dati.tab_iva, {{"CODICE", QStringLiteral("E15")}, {"ESENZIONE", QStringLiteral("ESCLUSO ART. 15")}});
    const QString incongruenza = QStringLiteral("\nCODICE IVA Split Payment : %1\n\nIncongruenza tra Cliente e "
                                                "Codice IVA");
    struct Caso
    {
        const char *codice;
        bool split_cliente;
        QString avviso;
    };
    const Caso casi[] = {
        {"22", true, QStringLiteral("ATTENZIONE !\n\nCLIENTE Split Payment : SI") + incongruenza.arg(u"NO")},
        {"22S", false, QStringLiteral("ATTENZIONE !\n\nCLIENTE Split Payment : NO") + incongruenza.arg(u"SI")},
        {"22S", true, {}},
        {" 22 ", false, {}},
        {"E15", true, {}},
        {"XX", true, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.codice);
        e.servizi.prompts.calls.clear();
        EXPECT_EQ(Avviso_split_payment_iva(e.dati.tab_iva, QString::fromLatin1(c.codice), c.split_cliente),
                  !c.avviso.isEmpty());
        EXPECT_EQ(e.servizi.prompts.texts(), c.avviso.isEmpty() ? QStringList() : QStringList{c.avviso});
    }
}

TEST(Fatture, TotalsWorkedOutByHand)
{
    Ambiente_fattura e;
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    const Dati_fattura &x = e.dati;

    // A1 3 x 9.50 less 10 % = 25.65, less 5 % = 24.3675 -> 24.37 (VAT 22 %
    // on 24.37 + the ".1" 10.00 = 34.37: 7.56); A2 2 x 20.00 = 40.00, less
    // 5 % = 38.00 (VAT 10 %: 3.80). Goods 65.65, discount 3.28.
    nuova(d, x.fattura);
    d.testata.sconto1 = 5;
    ASSERT_TRUE(d.Aggiungi_riga(riga("A1", 3, 9.5, 10)));
    ASSERT_TRUE(d.Aggiungi_riga(riga("A2", 2)));
    Nuova_riga_fattura spesa;
    spesa.articolo = QStringLiteral(".1");
    spesa.iva = QStringLiteral("22");
    spesa.importo = 10;
    ASSERT_TRUE(d.Aggiungi_riga(spesa));
    Totali_fattura t = d.Totale_documento();
    EXPECT_DOUBLE_EQ(t.merce, 65.65);
    EXPECT_DOUBLE_EQ(t.sconto, 3.28);
    EXPECT_DOUBLE_EQ(t.netto, 62.37);
    EXPECT_DOUBLE_EQ(t.spese, 10);
    EXPECT_DOUBLE_EQ(t.imponibile, 72.37);
    EXPECT_DOUBLE_EQ(t.iva, 11.36);
    EXPECT_DOUBLE_EQ(t.documento, 83.73);
    EXPECT_DOUBLE_EQ(valoreRiga(t, QStringLiteral("Totale Sconto (% 5)")), 3.28);
    EXPECT_DOUBLE_EQ(valoreRiga(t, QStringLiteral("NETTO A PAGARE")), 83.73);
    EXPECT_EQ(t.righe.size(), 25u);

    // Split payment: 100.00 + 22.00 VAT the customer does not pay; a down
    // payment is refused with its message.
    nuova(d, x.fattura, 1, 8);
    d.testata.acconto = 10;
    ASSERT_TRUE(d.Aggiungi_riga(riga("A3", 1)));
    t = d.Totale_documento();
    EXPECT_DOUBLE_EQ(t.imponibile, 100);
    EXPECT_DOUBLE_EQ(t.iva, 22);
    EXPECT_DOUBLE_EQ(t.documento, 122);
    EXPECT_TRUE(t.split_payment);
    EXPECT_DOUBLE_EQ(valoreRiga(t, QStringLiteral("Iva Split Payment")), 22);
    EXPECT_DOUBLE_EQ(valoreRiga(t, QStringLiteral("Importo Acconto disponibile")), 0);
    EXPECT_DOUBLE_EQ(valoreRiga(t, QStringLiteral("Acconto")), 0);
    EXPECT_DOUBLE_EQ(t.netto_a_pagare, 100);
    ASSERT_EQ(t.avvisi.size(), 1);
    EXPECT_TRUE(t.avvisi.first().contains(QStringLiteral("il dato relativo all'Acconto")));

    // Withholding: rate 20 % on the whole base (RA_ALQC 100 %) of 150.00 =
    // 30.00; 150.00 + 33.00 VAT = 183.00, 153.00 to pay; a down payment of
    // 50.00 leaves 103.00. With half the base subject, 15.00.
    nuova(d, x.ritenuta);
    d.testata.ra_alqc = 50;
    d.testata.ra_alqr = 20;
    d.testata.acconto = 50;
    ASSERT_TRUE(d.Aggiungi_riga(riga("A1", 15, 10)));
    EXPECT_DOUBLE_EQ(d.Totale_documento().ritenuta, 15);
    nuova(d, x.ritenuta);
    d.testata.ra_alqc = 100;
    d.testata.ra_alqr = 20;
    d.testata.acconto = 50;
    ASSERT_TRUE(d.Aggiungi_riga(riga("A1", 15, 10)));
    EXPECT_EQ(d.Buffer().GetTrimString("RITENUTA"), QStringLiteral("S"));
    t = d.Totale_documento();
    EXPECT_DOUBLE_EQ(t.ritenuta, 30);
    EXPECT_DOUBLE_EQ(t.documento, 183);
    EXPECT_DOUBLE_EQ(valoreRiga(t, QStringLiteral("Importo Acconto disponibile")), 153);
    EXPECT_DOUBLE_EQ(t.netto_a_pagare, 103);

    // Credit note: 2 x 20.00 at 10 %; gift line "OM" of 9.50 outside the
    // taxable, its 2.09 VAT charged; "IM" 9.50 with VAT 2.09 at the firm's
    // cost is taken off the net to pay.
    nuova(d, x.nota);
    ASSERT_TRUE(d.Aggiungi_riga(riga("A2", 2)));
    Nuova_riga_fattura om = riga("A1", 1);
    om.um = QStringLiteral("OM");
    ASSERT_TRUE(d.Aggiungi_riga(om));
    Nuova_riga_fattura im = riga("A1", 1);
    im.um = QStringLiteral("IM");
    ASSERT_TRUE(d.Aggiungi_riga(im));
    t = d.Totale_documento();
    EXPECT_DOUBLE_EQ(t.imponibile, 40);
    EXPECT_DOUBLE_EQ(t.omaggi, 19);
    EXPECT_DOUBLE_EQ(t.iva, 8.18);
    EXPECT_DOUBLE_EQ(t.documento, 48.18);
    EXPECT_DOUBLE_EQ(valoreRiga(t, QStringLiteral("Iva non Detraibile")), 2.09);
    EXPECT_DOUBLE_EQ(t.netto_a_pagare, 46.09);

    // Two bank receipts split 71.53 into 35.76 and 35.77.
    nuova(d, x.fattura);
    d.testata.pagamento = int(x.ricevute);
    d.testata.sconto1 = 5;
    ASSERT_TRUE(d.Aggiungi_riga(riga("A1", 3, 9.5, 10)));
    ASSERT_TRUE(d.Aggiungi_riga(riga("A2", 2)));
    t = d.Totale_documento();
    EXPECT_DOUBLE_EQ(t.documento, 71.53);
    EXPECT_DOUBLE_EQ(Arrotonda(2, t.rate[0] + t.rate[1]), 71.53);
    EXPECT_NEAR(t.rate[0], 35.76, 0.011);
}

// The eco contribution of A1 (2 x 0.15 = 0.30, its code at 22 %) enters the
// 22 % slot: the save keeps it in the slot's own column ("++"), the F8
// preview among the slot's charges; the taxable 20.00 + 0.30 and the
// contribution with its VAT (0.30 + 0.07) are the same either way.
TEST(Fatture, TheSaveKeepsTheEcoContributionInItsOwnColumn)
{
    Ambiente_fattura e;
    Dati_fattura &x = e.dati;
    Tabella artvar;
    apriTabella(artvar, QStringLiteral("ARTVAR"));
    aggiungi(artvar, {{"CODICE", QStringLiteral("ECO")},
                      {"DESC", QStringLiteral("CONTRIBUTO AMBIENTALE")},
                      {"ALIQUOTA", QStringLiteral("22")},
                      {"PREZZO", 0.15}});
    artvar.Close();
    modifica(x.tab_mag, 1, {{"CODICEECO", QStringLiteral("ECO")}});
    x.tab_mag.Unlock(0);
    modifica(x.clienti, 1, {{"GRUPPO", QStringLiteral("EC")}});
    x.clienti.Unlock(0);
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    nuova(d, x.fattura);
    ASSERT_TRUE(d.Aggiungi_riga(riga("A1", 2, 10)));
    Tabella &b = d.Buffer();
    b.GoTop();
    b.ReplaceDouble("IMPOECO", 0.30);
    b.Commit();
    const auto slot = [](const Totali_fattura &t) {
        for (int k = 0; k < t.riepilogo.usate; ++k)
            if (t.riepilogo.righe[k].codice.trimmed() == u"22")
                return t.riepilogo.righe[k];
        ADD_FAILURE() << "nessuna riga 22";
        return Riga_riepilogo_iva{};
    };

    const Totali_fattura anteprima = d.Totale_documento();
    Riga_riepilogo_iva r = slot(anteprima);
    EXPECT_DOUBLE_EQ(r.esclusi, 0.30);
    EXPECT_DOUBLE_EQ(r.spese_marcate, 0);
    EXPECT_DOUBLE_EQ(r.imponibile, 20.30);
    EXPECT_DOUBLE_EQ(anteprima.ecocontributo, 0.37);

    Totali_fattura salvataggio = d.Inizia_totali(Modo_totali::conferma);
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        if (Riga_nei_totali(b))
            d.Somma_riga_totali(salvataggio);
    }
    d.Completa_totali(salvataggio);
    r = slot(salvataggio);
    EXPECT_DOUBLE_EQ(r.esclusi, 0);
    EXPECT_DOUBLE_EQ(r.spese_marcate, 0.30);
    EXPECT_DOUBLE_EQ(r.imponibile, 20.30);
    EXPECT_DOUBLE_EQ(r.iva, 4.47);
    EXPECT_DOUBLE_EQ(salvataggio.ecocontributo, 0.37);
    ASSERT_FALSE(salvataggio.addebiti.empty());
    EXPECT_EQ(salvataggio.addebiti.front().codice, QStringLiteral(".7"));
    EXPECT_EQ(salvataggio.addebiti.front().um, QStringLiteral("++"));
}

// Customer charges of 5 % on the goods net: the preview adds them only on
// the kinds that bear them with their settings complete; the save adds the
// ".6" line whenever a percentage is typed (2.00 on 40.00), a credit note's
// too.
TEST(Fatture, CustomerChargesOfThePreviewAndOfTheSave)
{
    Ambiente_fattura e;
    Dati_fattura &x = e.dati;
    modifica(x.tab_mag, 1,
             {{"DESC_SPESE", QStringLiteral("SPESE INCASSO")},
              {"ALQSPECLI", QStringLiteral("22")},
              {"MMCC_SPECL", 60},
              {"SSSS_SPECL", 3}});
    x.tab_mag.Unlock(0);
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    auto spese = [](const Totali_fattura &t) {
        for (const Addebito_fattura &a : t.addebiti)
            if (a.codice == u".6")
                return a.importo;
        return -1.0;
    };
    auto salvataggio = [&] {
        Totali_fattura t = d.Inizia_totali(Modo_totali::conferma);
        Tabella &b = d.Buffer();
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            if (Riga_nei_totali(b))
                d.Somma_riga_totali(t);
        }
        d.Completa_totali(t);
        return t;
    };
    for (const uint32_t causale : {x.fattura, x.nota}) {
        SCOPED_TRACE(causale == x.fattura ? "invoice" : "credit note");
        nuova(d, causale);
        d.testata.spesecli = 5;
        ASSERT_TRUE(d.Aggiungi_riga(riga("A2", 2)));
        EXPECT_DOUBLE_EQ(spese(d.Totale_documento()), causale == x.fattura ? 2.0 : -1.0);
        EXPECT_DOUBLE_EQ(spese(salvataggio()), 2.0);
    }
}

// A key typed while the totals are worked out reaches no field: the line
// pass drops the pending input.
TEST(Fatture, InputTypedDuringTheTotalsIsDropped)
{
    Ambiente_fattura e;
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    nuova(d, e.dati.fattura);
    ASSERT_TRUE(d.Aggiungi_riga(riga("A1", 3, 9.5)));
    QWidget form;
    auto *campo = new QLineEdit(&form);
    showActive(&form);
    focusOn(campo);
    queueKey(campo, Qt::Key_5, QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(d.Totale_documento().imponibile, 28.50);
    pump();
    EXPECT_TRUE(campo->text().isEmpty());
}

TEST(Fatture, StoredInvoicesLoadAndLockWhenSentPostedOrCollected)
{
    Ambiente_fattura e;
    Dati_fattura &x = e.dati;
    const QDate data(2025, 2, 3);
    // A1 2 x 10.00 = 20.00; ".4" collection charges, ".6" customer charges
    // 1.00, ".9" stamp 2.00 (equal to the virtual stamp).
    const std::initializer_list<Dati_fattura::Riga_salvata> righe = {
        {"A", "A1", 2, 10, 0, "22", "PZ", 20},
        {"V", ".4", 2, 1.5, 0, "22", "", 3},
        {"V", ".6", 1, 0, 0, "22", "", 1},
        {"V", ".9", 1, 0, 0, "15", "", 2},
    };
    const uint32_t libera = x.salva_fattura(5, data, x.fattura, "F", 1, righe);
    const uint32_t inviata =
        x.salva_fattura(6, data, x.fattura, "F", 1, righe, {{"INVIATA", QStringLiteral("1")}, {"INCASSO", 10}});
    const uint32_t contabilizzata = x.salva_fattura(7, data, x.fattura, "F", 1, righe);
    aggiungi(x.totfat, {{"DATA", data}, {"NUMERO", 7}, {"CAUSAM", double(x.fattura)}, {"STATUS", 1}});
    const uint32_t vecchio_anno = x.salva_fattura(8, QDate(2024, 12, 30), x.fattura, "F", 1, righe);
    const uint32_t altro_contatore = x.salva_fattura(9, data, x.fattura, "F", 2, righe);

    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    ASSERT_TRUE(d.Carica_record(libera));
    EXPECT_FALSE(d.Sola_lettura());
    EXPECT_EQ(d.testata.numero, 5);
    EXPECT_EQ(d.testata.listino, 1);
    EXPECT_EQ(d.testata.dicint_protocollo, QStringLiteral("PROT 12/2025"));
    EXPECT_EQ(d.testata.dicint_data, QDate(2025, 1, 15));
    EXPECT_EQ(d.testata.ord_id, QStringLiteral("OA-7"));
    EXPECT_EQ(d.testata.bollo_vir, 0); // the ".9" line carries the stamp
    EXPECT_EQ(d.Buffer().RecCount(), 1u);
    EXPECT_DOUBLE_EQ(d.progressivi.merce, 20);
    EXPECT_DOUBLE_EQ(d.testata.spesecli, 5); // 1.00 on 20.00
    d.Buffer().GoTop();
    EXPECT_GT(d.Buffer().GetInteger("RECART"), 0);
    EXPECT_GT(d.Buffer().GetInteger("PUNTA"), 0);

    // Held by this document: another workstation cannot take it; the reset
    // releases it.
    Tabella altra;
    apriTabella(altra, QStringLiteral("FATTURE"));
    EXPECT_FALSE(altra.Rlock(libera));
    d.Nuovo();
    ASSERT_TRUE(altra.Rlock(libera));
    // Held by another workstation: read-only.
    ASSERT_TRUE(d.Carica_record(libera));
    EXPECT_TRUE(d.Bloccato_altrove());
    EXPECT_TRUE(d.Sola_lettura());
    altra.Unlock(0);

    ASSERT_TRUE(d.Carica_record(inviata));
    EXPECT_TRUE(d.Sola_lettura());
    EXPECT_EQ(d.Buffer().RecCount(), 2u); // the ".9" line stays on a read-only invoice
    EXPECT_EQ(Testo_documento_bloccato(d.testata.inviata, d.Contabilizzato(), d.Incassato()),
              QStringLiteral("ATTENZIONE !\n\nDOCUMENTO NON MODIFICABILE.\n\nSARA' POSSIBILE LA RISTAMPA E L'INVIO "
                             "EMAIL.\n\nIL DOCUMENTO RISULTA :\n\n- INVIATO AL SISTEMA DI INTERSCAMBIO\n- CON "
                             "OPERAZIONI DI INCASSO REGISTRATE"));
    ASSERT_TRUE(d.Carica_record(contabilizzata));
    EXPECT_TRUE(d.Sola_lettura());
    EXPECT_TRUE(d.Contabilizzato());
    EXPECT_FALSE(d.Incassato());

    EXPECT_FALSE(d.Carica_record(vecchio_anno));
    EXPECT_FALSE(d.Carica_record(altro_contatore));
    EXPECT_FALSE(d.Caricato());
}

namespace {

// One buffer line of the given kind, code and work values.
struct Riga_prova
{
    const char *tipo, *articolo, *desc;
    int tipocodice = 0, tipoinp = 0, ordine = 0, recart = 1;
    const char *um = "", *garanzia = "", *telaio = "", *iva = "";
};

void scrivi_riga(Tabella &b, const Riga_prova &r)
{
    b.Zap();
    b.AppendBlank();
    b.ReplaceString("TIPO", QString::fromLatin1(r.tipo));
    b.ReplaceString("ARTICOLO", QString::fromLatin1(r.articolo));
    b.ReplaceString("DESC", QString::fromLatin1(r.desc));
    b.ReplaceString("UM", QString::fromLatin1(r.um));
    b.ReplaceString("GARANZIA", QString::fromLatin1(r.garanzia));
    b.ReplaceString("TELAIO", QString::fromLatin1(r.telaio));
    b.ReplaceString("IVA", QString::fromLatin1(r.iva));
    b.ReplaceDouble("TIPOCODICE", r.tipocodice);
    b.ReplaceDouble("TIPOINP", r.tipoinp);
    b.ReplaceDouble("ORDINE", r.ordine);
    b.ReplaceDouble("RECART", r.recart);
    b.Commit();
    b.GoTop();
}

} // namespace

TEST(Fatture, WhichCellsOfALineMayBeEdited)
{
    Ambiente_fattura e;
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    nuova(d, e.dati.fattura);
    Tabella &b = d.Buffer();
    struct Caso
    {
        Riga_prova riga;
        const char *si, *no; // space-separated fields
    };
    const Caso casi[] = {
        // A new line: only kind, code and description.
        {{"", "", ""}, "TIPO ARTICOLO DESC", "UM QTA PREZZO IMPORTO NLOTTO"},
        {{"A", "", ""}, "TIPO ARTICOLO DESC", "IVA QTA"},
        {{"A", "A1", "VITE"},
         "UM IVA QTA PREZZO IMPORTO SCONTO1 PESO PACCO IMPOECO IMBVUO_1 NLOTTO",
         "TELAIO IMBVUO_D_1 IMBVUO_D_2"},
        // Free goods and warranty lines have no typed amount.
        {{"A", "A1", "VITE", 0, 0, 0, 1, "SM"}, "QTA PREZZO", "IMPORTO"},
        {{"A", "A1", "VITE", 0, 0, 0, 1, "", "S"}, "QTA", "IMPORTO"},
        // An order line keeps its kind, code, unit and amount.
        {{"A", "A1", "VITE", 0, 0, 5},
         "IVA QTA PREZZO SCONTOLIST COLLI PROVV SSSS_MERCI PESO IMPOECO NLOTTO",
         "TIPO ARTICOLO DESC UM IMPORTO GARANZIA RITENUTA COLORE TAGLIA"},
        {{"V", ".3", "NOTA", 0, 0, 5}, "DESC", "ARTICOLO"},
        // What an order leaves open still follows the line's kind: a charge
        // line has no quantity, a vehicle with its frame keeps its quantity.
        {{"V", ".1", "TRASPORTO", 0, 0, 5}, "IVA MMCC_MERCI SSSS_MERCI", "QTA PREZZO SCONTO1 COLLI PROVV PESO NLOTTO"},
        {{"M", "PANDA", "FIAT PANDA", 0, 0, 5, 1, "", "", "ZFA123"},
         "IVA PREZZO SCONTO1 PESO",
         "QTA PROVV PACCO NLOTTO"},
        // Special lines.
        {{"V", ".1", "TRASPORTO"},
         "TIPO ARTICOLO DESC IVA IMPORTO RITENUTA MMCC_MERCI SSSS_MERCI",
         "UM QTA PREZZO GARANZIA SCONTO1 COLLI PROVV PESO PACCO IMPOECO IMBVUO_2 NLOTTO"},
        {{"V", ".2", "RIGA LIBERA"},
         "UM QTA PREZZO IMPORTO SCONTO2 COLLI PESO NLOTTO",
         "TELAIO PROVV COLORE IMPOECO QTAIMBVUO1"},
        {{"V", ".2", "RIGA LIBERA", 0, 0, 0, 1, "OM"}, "QTA", "IMPORTO"},
        {{"V", ".3", "NOTA"}, "TIPO ARTICOLO DESC", "UM IVA QTA IMPORTO"},
        {{"V", ".8", "BOLLO"}, "QTA IMPORTO PESO", ""},
        // Miscellaneous codes by their kind of input.
        {{"V", "SP", "SPESE", 1, 1}, "IVA IMPORTO MMCC_MERCI", "UM QTA PREZZO SCONTO1 COLLI PESO NLOTTO"},
        {{"V", "SP", "SPESE", 1, 0}, "UM QTA PREZZO", "IMPORTO SCONTO1 COLLI"},
        {{"V", "SV", "SERVIZIO", 0, 0}, "QTA PREZZO IMPORTO SCONTO1", "GARANZIA COLLI PROVV PESO NLOTTO"},
        // Vehicles: a frame fixes the quantity; nothing without a model.
        {{"M", "PANDA", "FIAT PANDA", 0, 0, 0, 1, "", "", "ZFA123"},
         "TELAIO UM IVA PREZZO IMPORTO SCONTO1 COLLI PESO",
         "QTA GARANZIA PROVV PACCO COLORE IMPOECO IMBVUO_1 NLOTTO"},
        {{"M", "PANDA", "FIAT PANDA", 0, 0, 0, 0}, "TIPO DESC", "TELAIO QTA PREZZO"},
    };
    const auto campi = [](const char *testo) { return QString::fromLatin1(testo).split(u' ', Qt::SkipEmptyParts); };
    for (const Caso &c : casi) {
        scrivi_riga(b, c.riga);
        const std::string nome = std::string(c.riga.tipo) + " " + c.riga.articolo;
        for (const QString &f : campi(c.si))
            EXPECT_TRUE(d.Cella_modificabile(f)) << nome << " " << f.toStdString();
        for (const QString &f : campi(c.no))
            EXPECT_FALSE(d.Cella_modificabile(f)) << nome << " " << f.toStdString();
    }

    // Options: no values on article lines, prices fixed, derived packaging.
    scrivi_riga(b, {"A", "A1", "VITE"});
    d.novalori = true;
    for (const char *f : {"PREZZO", "IMPORTO", "SCONTO1", "SCONTOLIST", "GARANZIA", "UM", "IVA", "PROVV"})
        EXPECT_FALSE(d.Cella_modificabile(QString::fromLatin1(f))) << f;
    EXPECT_TRUE(d.Cella_modificabile(QStringLiteral("QTA")));
    d.novalori = false;
    d.prezzi_modificabili = false;
    EXPECT_FALSE(d.Cella_modificabile(QStringLiteral("PREZZO")));
    EXPECT_FALSE(d.Cella_modificabile(QStringLiteral("IMPORTO")));
    EXPECT_TRUE(d.Cella_modificabile(QStringLiteral("SCONTO1")));
    // The same on a line that invoices an order.
    scrivi_riga(b, {"A", "A1", "VITE", 0, 0, 5});
    EXPECT_FALSE(d.Cella_modificabile(QStringLiteral("PREZZO")));
    EXPECT_TRUE(d.Cella_modificabile(QStringLiteral("QTA")));
    d.prezzi_modificabili = true;
    d.novalori = true;
    for (const char *f : {"PREZZO", "SCONTO1", "IVA", "PROVV"})
        EXPECT_FALSE(d.Cella_modificabile(QString::fromLatin1(f))) << "order line " << f;
    EXPECT_TRUE(d.Cella_modificabile(QStringLiteral("QTA")));
    d.novalori = false;
    scrivi_riga(b, {"A", "A1", "VITE"});
    d.qta_imballo2 = true;
    EXPECT_TRUE(d.Cella_modificabile(QStringLiteral("QTAIMBVUO1")));
    EXPECT_FALSE(d.Cella_modificabile(QStringLiteral("QTAIMBVUO2")));
    d.qta_imballo2 = false;

    // An order line with goods added by the picking keeps its contribution.
    scrivi_riga(b, {"A", "A1", "VITE", 0, 0, 5});
    b.ReplaceDouble("DETTANEW", 2);
    b.Commit();
    EXPECT_FALSE(d.Cella_modificabile(QStringLiteral("IMPOECO")));
    EXPECT_TRUE(d.Cella_modificabile(QStringLiteral("QTA")));

    // An eliminated line takes nothing.
    scrivi_riga(b, {"A", "A1", "VITE"});
    b.ReplaceDouble("ELIMINATO", 1);
    b.Commit();
    EXPECT_FALSE(d.Cella_modificabile(QStringLiteral("DESC")));
}

TEST(Fatture, EnterMovesByTheKindOfLine)
{
    Ambiente_fattura e;
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    nuova(d, e.dati.fattura);
    Tabella &b = d.Buffer();
    // Columns: 0 TIPO 1 ARTICOLO 2 DESC 3 TELAIO 4 UM 5 IVA 6 QTA 7 PREZZO
    // 8 IMPORTO 9 GARANZIA 10 RITENUTA 11-13 discounts 14 COLLI 15 PROVV
    // 16 MMCC_MERCI 17 SSSS_MERCI 18 PESO 19 PACCO 23 IMBVUO_1 25 QTAIMBVUO1
    // 26 IMBVUO_2 28 QTAIMBVUO2. 0 = end of line, -1 = next column.
    struct Caso
    {
        Riga_prova riga;
        int da, a;
    };
    const Caso casi[] = {
        {{"V", ".1", "TRASPORTO"}, 2, 5},
        {{"V", ".1", "TRASPORTO"}, 5, 8},
        {{"V", ".1", "TRASPORTO"}, 8, 16},
        {{"V", ".1", "TRASPORTO"}, 16, -1},
        {{"V", ".5", "IMBALLO"}, 17, 0},
        {{"V", ".2", "LIBERA"}, 2, 4},
        {{"V", ".2", "LIBERA"}, 4, -1},
        {{"V", ".2", "LIBERA"}, 9, 11},
        {{"V", ".2", "LIBERA"}, 18, 0},
        {{"V", ".3", "NOTA"}, 2, 0},
        {{"V", ".3", "NOTA"}, 1, -1},
        {{"V", ".9", "SPESE"}, 8, -1},
        {{"A", "A1", "VITE"}, 1, 5},
        {{"A", "A1", "VITE"}, 4, 5},
        {{"A", "A1", "VITE", 0, 0, 0, 1, "", "", "", "22"}, 2, 6},
        {{"A", "A1", "VITE", 0, 0, 0, 1, "", "", "", "22"}, 5, 6},
        {{"A", "A1", "VITE", 0, 0, 0, 1, "", "", "", "22"}, 6, -1},
        {{"A", "A1", "VITE"}, 7, 0},
        {{"A", "A1", "VITE"}, 9, 11},
        {{"A", "A1", "VITE"}, 19, -1},
        {{"A", "A1", "VITE"}, 23, 25},
        {{"A", "A1", "VITE"}, 26, 28},
        {{"M", "PANDA", "FIAT PANDA"}, 1, 3},
        {{"M", "PANDA", "FIAT PANDA", 0, 0, 0, 1, "", "", "ZFA1"}, 2, 5},
        {{"M", "PANDA", "FIAT PANDA", 0, 0, 0, 1, "", "", "ZFA1", "22"}, 3, 6},
        {{"M", "PANDA", "FIAT PANDA"}, 8, 11},
        {{"M", "PANDA", "FIAT PANDA"}, 14, 16},
        {{"M", "PANDA", "FIAT PANDA"}, 18, 0},
        {{"V", "SP", "SPESE", 1, 1, 0, 1, "", "", "", "22"}, 2, 8},
        {{"V", "SP", "SPESE", 1, 1}, 12, 16},
        {{"V", "SP", "SPESE", 1, 1}, 17, 0},
        {{"V", "SP", "SPESE", 1, 0}, 7, 16},
        {{"V", "SV", "SERVIZIO", 0, 0}, 7, 9},
        {{"V", "SV", "SERVIZIO", 0, 0}, 9, -1},
        {{"V", "SV", "SERVIZIO", 0, 0}, 14, 16},
        {{"V", "SV", "SERVIZIO", 2, 0}, 5, 5},
        {{"", "", ""}, 7, 11},
        {{"", "", ""}, 2, -1},
    };
    for (const Caso &c : casi) {
        scrivi_riga(b, c.riga);
        EXPECT_EQ(d.Colonna_successiva(c.da), c.a) << c.riga.tipo << " " << c.riga.articolo << " da " << c.da;
    }
    // The withholding column and the packaging columns only when used.
    scrivi_riga(b, {"A", "A1", "VITE"});
    d.imballi = true;
    EXPECT_EQ(d.Colonna_successiva(19), 23);
    nuova(d, e.dati.ritenuta);
    scrivi_riga(b, {"A", "A1", "VITE"});
    EXPECT_EQ(d.Colonna_successiva(9), -1);
}

TEST(Fatture, LineValuesAsTheGridShowsThem)
{
    struct Caso
    {
        const char *campo;
        QVariant valore;
        const char *testo;
    };
    const Caso casi[] = {
        {"QTA", 2.5, "2,5"},
        {"QTA", 1234567.125, "1.234.567,125"},
        {"QTA", 0.0, ""},
        {"PREZZO", 9.5, "9,5"},
        {"SCONTO1", 10.0, "10"},
        {"PROVV", 7.25, "7,25"},
        {"COLLI", 12.0, "12"},
        {"SSSS_MERCI", 0.0, ""},
        {"COLORE", 3.0, "3"},
        {"IMPOECO", 1234.5, "1.234,50"},
        {"IMPORTO", 25.65, "25,65"},
        {"QTA", QStringLiteral("3,5"), "3,5"},
        {"DESC", QStringLiteral("VITE"), "VITE"},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(Testo_valore_riga(QString::fromLatin1(c.campo), c.valore), QString::fromUtf8(c.testo)) << c.campo;
    EXPECT_EQ(Testo_importo_riga(QStringLiteral("S"), QStringLiteral("SM")), QStringLiteral("Garanzia"));
    EXPECT_EQ(Testo_importo_riga(QString(), QStringLiteral("sm")), QStringLiteral("Sconto merce"));
    EXPECT_EQ(Testo_importo_riga(QString(), QStringLiteral("OM")), QStringLiteral("Omaggio solo IVA"));
    EXPECT_EQ(Testo_importo_riga(QString(), QStringLiteral("IM")), QStringLiteral("Omaggio a costo"));
    EXPECT_TRUE(Testo_importo_riga(QString(), QStringLiteral("PZ")).isNull());
}

TEST(Fatture, StockFiguresOfTheCurrentLine)
{
    Ambiente_fattura e;
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    nuova(d, e.dati.fattura);
    // A1: 20 in stock, 3 + 1.5 committed (sales and production), 4 ordered:
    // 20 + 4 - 4.5 = 19.5 available.
    Tabella &a = d.Tabella_di(QStringLiteral("ARTICOLI"));
    a.SetOrder(1);
    ASSERT_TRUE(a.Seek(QStringLiteral("A1")));
    a.ReplaceDouble("IMPEGNATO", 3);
    a.ReplaceDouble("IMPE_PROD", 1.5);
    a.ReplaceDouble("ORDINATO", 4);
    a.ReplaceString("UBICAZIONE", QStringLiteral("SCAFFALE 3"));
    a.Commit();
    ASSERT_TRUE(d.Aggiungi_riga(riga("A1", 2)));
    Scorte_riga s = d.Scorte();
    EXPECT_DOUBLE_EQ(s.giacenza, 20);
    EXPECT_DOUBLE_EQ(s.impegnato, 4.5);
    EXPECT_DOUBLE_EQ(s.ordinato, 4);
    EXPECT_DOUBLE_EQ(s.disponibile, 19.5);
    EXPECT_EQ(s.ubicazione, QStringLiteral("SCAFFALE 3"));
    // A special line has no stock.
    Nuova_riga_fattura nota;
    nota.tipo = QStringLiteral("V");
    nota.articolo = QStringLiteral(".3");
    nota.desc = QStringLiteral("CONSEGNA AL PIANO");
    ASSERT_TRUE(d.Aggiungi_riga(nota));
    s = d.Scorte();
    EXPECT_DOUBLE_EQ(s.giacenza, 0);
    EXPECT_DOUBLE_EQ(s.disponibile, 0);
}

TEST(Fatture, BatchProposedForTheQuantity)
{
    Ambiente_fattura e;
    Tabella artlot;
    apriTabella(artlot, QStringLiteral("ARTLOT"));
    // A1 in deposit 2: batch L1 holds 3, L2 holds 10; deposit 1 holds L9.
    aggiungi(artlot,
             {{"CODICE", QStringLiteral("A1")}, {"DEPOSITO", 2}, {"LOTTO", QStringLiteral("L1")}, {"GIAATT", 3}});
    aggiungi(artlot,
             {{"CODICE", QStringLiteral("A1")}, {"DEPOSITO", 2}, {"LOTTO", QStringLiteral("L2")}, {"GIAATT", 10}});
    aggiungi(artlot,
             {{"CODICE", QStringLiteral("A1")}, {"DEPOSITO", 1}, {"LOTTO", QStringLiteral("L9")}, {"GIAATT", 50}});
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    nuova(d, e.dati.fattura);
    ASSERT_TRUE(d.Aggiungi_riga(riga("A1", 1)));
    bool gestiti = true;
    // Batches not managed: nothing is sought.
    EXPECT_TRUE(d.Lotto_proposto(2, 2, gestiti).isEmpty());
    EXPECT_FALSE(gestiti);

    Tabella &mag = d.Tabella_di(QStringLiteral("TAB_MAG"));
    mag.GoTop();
    mag.ReplaceString("GES_LOTTI", QStringLiteral("S"));
    mag.Commit();
    d.Buffer().GoBottom();
    struct Caso
    {
        double qta;
        int deposito;
        const char *lotto;
    };
    const Caso casi[] = {{2, 2, "L1"}, {3, 2, "L1"}, {4, 2, "L2"}, {11, 2, ""}, {4, 1, "L9"}, {1, 3, ""}};
    for (const Caso &c : casi) {
        EXPECT_EQ(d.Lotto_proposto(c.qta, c.deposito, gestiti), QString::fromLatin1(c.lotto))
            << c.qta << " dep " << c.deposito;
        EXPECT_TRUE(gestiti);
    }
    // A line taken from its code carries the first batch covering one piece.
    d.testata.deposito = 2;
    ASSERT_TRUE(d.Aggiungi_riga(riga("A1", 5)));
    EXPECT_EQ(d.Buffer().GetTrimString("NLOTTO"), QStringLiteral("L1"));
    // Credit notes take no batch of their own.
    nuova(d, e.dati.nota);
    ASSERT_TRUE(d.Aggiungi_riga(riga("A1", 1)));
    EXPECT_TRUE(d.Buffer().GetTrimString("NLOTTO").isEmpty());
    EXPECT_TRUE(d.Lotto_proposto(2, 2, gestiti).isEmpty());
    EXPECT_FALSE(gestiti);
}

// A changed invoice charges its bank charges as it was written: the stored
// ".4" line (VAT 10, 1.75 per instalment, account 70/9) wins over the
// settings (VAT 22, 1.50, account 70/4), two bank receipts 3.50; a new
// invoice takes the settings, 3.00.
TEST(Fatture, StoredChargesStayAsTheyWereWritten)
{
    Ambiente_fattura e;
    Dati_fattura &x = e.dati;
    Tabella agg, piacon;
    apriTabella(agg, QStringLiteral("TAB_AGG"));
    aggiungi(agg, {{"TA_MCSPESE", 70}, {"TA_SSSPESE", 4}});
    apriTabella(piacon, QStringLiteral("PIACON"));
    aggiungi(piacon, {{"PC_MMCC", 70}, {"PC_SSSS", 4}, {"PC_DESCRIZ", QStringLiteral("SPESE INCASSO")}});
    modifica(x.tab_mag, 1, {{"SPESEBAN", 1.5}, {"ALQSPEBAN", QStringLiteral("22")}});
    x.tab_mag.Unlock(0);
    modifica(x.condpag, x.ricevute, {{"SPESE", 1}});
    x.condpag.Unlock(0);
    const uint32_t salvata =
        x.salva_fattura(5, QDate(2025, 2, 3), x.fattura, "F", 1,
                        {{"A", "A1", 2, 10, 0, "22", "PZ", 20}, {"V", ".4", 2, 1.75, 0, "10", "", 3.5}},
                        {{"PAGAMENTO", double(x.ricevute)}});
    for (uint32_t r = 1; r <= x.fatmov.RecCount(); ++r) {
        x.fatmov.Go(r);
        if (x.fatmov.GetTrimString("ARTICOLO") == u".4")
            modifica(x.fatmov, r, {{"MMCC_MERCI", 70}, {"SSSS_MERCI", 9}});
    }
    x.fatmov.Unlock(0);
    const auto banca = [](const Totali_fattura &t) {
        for (const Addebito_fattura &a : t.addebiti)
            if (a.codice == u".4")
                return a;
        ADD_FAILURE() << "nessuna riga .4";
        return Addebito_fattura{};
    };

    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    ASSERT_TRUE(d.Carica_record(salvata));
    EXPECT_EQ(d.Buffer().RecCount(), 1u);
    Addebito_fattura a = banca(d.Totale_documento());
    EXPECT_EQ(a.iva, QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(a.prezzo, 1.75);
    EXPECT_DOUBLE_EQ(a.importo, 3.50);
    EXPECT_EQ(a.mmcc, 70);
    EXPECT_EQ(a.ssss, 9);

    nuova(d, x.fattura);
    d.testata.pagamento = int(x.ricevute);
    ASSERT_TRUE(d.Aggiungi_riga(riga("A1", 2, 10)));
    a = banca(d.Totale_documento());
    EXPECT_EQ(a.iva, QStringLiteral("22"));
    EXPECT_DOUBLE_EQ(a.prezzo, 1.50);
    EXPECT_DOUBLE_EQ(a.importo, 3.00);
    EXPECT_EQ(a.ssss, 4);
}
