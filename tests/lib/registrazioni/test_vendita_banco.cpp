// The counter sale's arithmetic: lines in and out of the running totals,
// the per-rate summary, the document discount, the rounding, the VAT rows
// of a retail sale and the scale barcodes. Expected amounts are worked out
// by hand from the rules (half-up at 2 decimals, discounts at 4 decimals
// per step).

#include "lib/registrazioni/vendita_banco.h"

#include "lib/controlli/conversioni.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vorn;

namespace {

Riga_banco articolo(double qta, double prezzo, double preiva, double aliquota, const char *iva = "22")
{
    Riga_banco r;
    r.articolo = QStringLiteral("ART");
    r.tipo = QStringLiteral("A");
    r.iva = QString::fromLatin1(iva);
    r.qta = qta;
    r.prezzo = prezzo;
    r.preiva = preiva;
    r.prezzoiva = preiva;
    r.aliquota = aliquota;
    return r;
}

Riga_banco spesa(double importo, double impiva, double aliquota)
{
    Riga_banco r;
    r.articolo = QStringLiteral("TRASP");
    r.tipo = QStringLiteral("V");
    r.tipocodice = 1;
    r.tipoinp = 1;
    r.importo = importo;
    r.impiva = impiva;
    r.importoiva = impiva;
    r.aliquota = aliquota;
    return r;
}

// Two goods lines at 22 % and 10 %, a transport charge typed as an amount,
// a descriptive line and goods given free.
Vendita_banco venditaTipo(QChar tipo)
{
    Vendita_banco v(tipo);
    EXPECT_TRUE(v.Aggiungi_riga(articolo(2, 10, 12.2, 22)));
    EXPECT_TRUE(v.Aggiungi_riga(articolo(3, 5, 5.5, 10, "10")));
    EXPECT_TRUE(v.Aggiungi_riga(spesa(8.2, 10, 22)));
    Riga_banco testo;
    testo.articolo = QStringLiteral(".3");
    testo.tipo = QStringLiteral("V");
    EXPECT_TRUE(v.Aggiungi_riga(testo));
    Riga_banco omaggio = articolo(1, 5, 6.1, 4, "4");
    omaggio.um = QStringLiteral("SM");
    EXPECT_TRUE(v.Aggiungi_riga(omaggio));
    return v;
}

const Aliquota_banco *aliquota(const Vendita_banco &v, const char *chiave)
{
    for (const Aliquota_banco &a : v.Riepilogo().Righe())
        if (a.chiave == QString::fromLatin1(chiave))
            return &a;
    return nullptr;
}

} // namespace

TEST(VenditaBanco, LinesTotalsDiscountAndRounding)
{
    // Per step: the totals of both kinds, the shares of the two rates.
    struct Caso
    {
        const char *passo;
        double sconto_documento, sconto_ivato, vendita, fattura;
        double netto22, iva22, netto10, iva10;
    };
    const Caso casi[] = {
        // goods 24.40 + 16.50 gross, 20.00 + 15.00 net; charge 10.00 / 8.20.
        {"lines", 0, 0, 50.90, 50.90, 28.20, 6.20, 15.00, 1.50},
        // 10 %: gross goods 40.90 -> 36.81; lines 18.00 and 13.50 net.
        {"10 %", 10, 4.09, 46.81, 46.81, 26.20, 5.76, 13.50, 1.35},
        // A rounding of -0.37 comes off both totals and no rate.
        {"rounding", 10, 4.09, 46.44, 46.44, 26.20, 5.76, 13.50, 1.35},
    };
    for (QChar tipo : {QLatin1Char('V'), QLatin1Char('F')}) {
        Vendita_banco v = venditaTipo(tipo);
        QString errore;
        for (const Caso &k : casi) {
            if (QByteArray(k.passo) == "10 %") {
                ASSERT_TRUE(v.Sconto_percentuale(10, &errore));
            }
            if (QByteArray(k.passo) == "rounding")
                v.Arrotondamento(-0.37);
            const Totali_banco &t = v.Totali();
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(tipo).arg(QString::fromLatin1(k.passo)).toStdString());
            EXPECT_DOUBLE_EQ(t.merce_ivato, 40.90);
            EXPECT_DOUBLE_EQ(t.merce, 35.00);
            EXPECT_DOUBLE_EQ(t.spese_ivato, 10.00);
            EXPECT_DOUBLE_EQ(t.spese, 8.20);
            EXPECT_DOUBLE_EQ(t.sconto_documento, k.sconto_documento);
            EXPECT_DOUBLE_EQ(t.sconto_valore_ivato, k.sconto_ivato);
            EXPECT_DOUBLE_EQ(t.totale_vendita, k.vendita);
            EXPECT_DOUBLE_EQ(t.totale_fattura, k.fattura);
            // Free goods count in no rate: two rows only.
            ASSERT_EQ(v.Riepilogo().Righe().size(), 2u);
            const Aliquota_banco *a22 = aliquota(v, "22,00"), *a10 = aliquota(v, "10,00");
            ASSERT_TRUE(a22 && a10);
            EXPECT_DOUBLE_EQ(a22->imponibile, k.netto22);
            EXPECT_DOUBLE_EQ(a22->iva, k.iva22);
            EXPECT_DOUBLE_EQ(a22->spese, 8.20) << "the discount never reaches the charge";
            EXPECT_DOUBLE_EQ(a10->imponibile, k.netto10);
            EXPECT_DOUBLE_EQ(a10->iva, k.iva10);
        }
        // The free line keeps its amounts, with no NETTO.
        EXPECT_DOUBLE_EQ(v.Righe()[4].impiva, 6.10);
        EXPECT_DOUBLE_EQ(v.Righe()[4].netto, 0);
        EXPECT_DOUBLE_EQ(v.Righe()[2].netto, 8.20);
        EXPECT_DOUBLE_EQ(v.Righe()[0].netto, 18.00);
    }
}

TEST(VenditaBanco, ChangingAndDeletingALineMovesOnlyItsShare)
{
    Vendita_banco v = venditaTipo(QLatin1Char('V'));
    ASSERT_TRUE(v.Sconto_percentuale(10, nullptr));
    // A new quantity on the first line: out, changed, in.
    v.Togli(0);
    v.Righe()[0].qta = 1;
    ASSERT_TRUE(v.Metti(0));
    EXPECT_DOUBLE_EQ(v.Righe()[0].impiva, 12.20);
    EXPECT_DOUBLE_EQ(v.Righe()[0].netto, 9.00);
    EXPECT_DOUBLE_EQ(v.Totali().merce_ivato, 28.70);
    EXPECT_DOUBLE_EQ(aliquota(v, "22,00")->imponibile, 17.20);
    // Marked deleted: out of the totals, also after a discount change.
    ASSERT_TRUE(v.Segna_eliminata(1, true));
    ASSERT_TRUE(v.Sconto_percentuale(0, nullptr));
    EXPECT_DOUBLE_EQ(v.Totali().merce_ivato, 12.20);
    EXPECT_DOUBLE_EQ(v.Totali().totale_vendita, 22.20);
    EXPECT_EQ(aliquota(v, "10,00"), nullptr) << "the summary is rebuilt from the live lines";
    EXPECT_DOUBLE_EQ(v.Totali().totale_fattura, 22.20); // 18.20 + 4.00 at 22 %
    // Back in, once.
    ASSERT_TRUE(v.Segna_eliminata(1, false));
    ASSERT_TRUE(v.Segna_eliminata(1, false));
    EXPECT_DOUBLE_EQ(v.Totali().merce_ivato, 28.70);
}

TEST(VenditaBanco, DiscountByValue)
{
    // 10,00 off 100,00 of gross goods is 10 %; the net goods 81.97 lose
    // 8.20 (8.197 rounded), the sale comes to 90,00.
    Vendita_banco v(QLatin1Char('V'));
    ASSERT_TRUE(v.Aggiungi_riga(articolo(1, 81.97, 100, 22)));
    QString errore;
    ASSERT_TRUE(v.Sconto_valore(10, &errore));
    EXPECT_DOUBLE_EQ(v.Totali().sconto_documento, 10);
    EXPECT_DOUBLE_EQ(v.Totali().sconto_valore_ivato, 10);
    EXPECT_DOUBLE_EQ(v.Totali().sconto_valore_netto, 8.20);
    EXPECT_DOUBLE_EQ(v.Totali().totale_vendita, 90.00);
    EXPECT_EQ(Testo_sconto_banco(v.Totali().sconto_documento), QStringLiteral("10%"));
    // 73.77 taxable + 16.23 VAT.
    EXPECT_DOUBLE_EQ(v.Totali().totale_fattura, 90.00);
    // 0 ends the discount.
    ASSERT_TRUE(v.Sconto_valore(0, &errore));
    EXPECT_DOUBLE_EQ(v.Totali().totale_vendita, 100.00);
    EXPECT_DOUBLE_EQ(v.Totali().sconto_valore_netto, 0);

    // An invoice takes the typed amount off the net goods: 8,20 of 81,97
    // is 10 % (10.0037 rounded), the gross goods lose 10,00.
    Vendita_banco f(QLatin1Char('F'));
    ASSERT_TRUE(f.Aggiungi_riga(articolo(1, 81.97, 100, 22)));
    ASSERT_TRUE(f.Sconto_valore(8.2, &errore));
    EXPECT_DOUBLE_EQ(f.Totali().sconto_documento, 10);
    EXPECT_DOUBLE_EQ(f.Totali().sconto_valore_ivato, 10);
    EXPECT_DOUBLE_EQ(f.Totali().totale_fattura, 90.00);
}

TEST(VenditaBanco, CalculatorRefusals)
{
    Vendita_banco v = venditaTipo(QLatin1Char('V'));
    struct
    {
        double valore;
        bool percentuale, ok;
    } casi[] = {{99.99, true, true},  {100, true, false}, {-0.01, true, false},
                {99.994, true, true}, {0, false, true},   {-1, false, false}};
    for (const auto &k : casi) {
        QString errore;
        const bool ok = k.percentuale ? v.Sconto_percentuale(k.valore, &errore) : v.Sconto_valore(k.valore, &errore);
        EXPECT_EQ(ok, k.ok) << k.valore;
        if (!k.ok) {
            EXPECT_EQ(errore, k.percentuale ? QStringLiteral("ATTENZIONE !\n\nValore consentito : 0,00 - 99,99")
                                            : QStringLiteral("ATTENZIONE !\n\nImpossibile inserire valori negativi"));
        }
    }
    EXPECT_EQ(Testo_sconto_banco(12.5), QStringLiteral("12,5%"));
    EXPECT_EQ(Testo_sconto_banco(0), QStringLiteral("%"));
}

TEST(VenditaBanco, TenRatesAndTheEleventhRefused)
{
    Vendita_banco v(QLatin1Char('F'));
    for (int i = 0; i < Massimo_aliquote_banco; ++i)
        ASSERT_TRUE(v.Aggiungi_riga(articolo(1, 10, 10 + i, i)));
    EXPECT_EQ(v.Riepilogo().Righe().size(), 10u);
    const double fattura = v.Totali().totale_fattura;
    QString errore;
    EXPECT_FALSE(v.Aggiungi_riga(articolo(1, 10, 12, 23), &errore));
    EXPECT_EQ(errore, Messaggio_aliquote_banco);
    EXPECT_EQ(v.Righe().size(), 10u) << "the refused line is not kept";
    EXPECT_DOUBLE_EQ(v.Totali().totale_fattura, fattura);
    // A known rate and a free line still come in.
    EXPECT_TRUE(v.Aggiungi_riga(articolo(1, 10, 10, 3)));
    Riga_banco garanzia = articolo(1, 10, 12.3, 23);
    garanzia.garanzia = true;
    EXPECT_TRUE(v.Aggiungi_riga(garanzia));
    EXPECT_EQ(v.Riepilogo().Righe().size(), 10u);
    // A line changed to an eleventh rate stays out; put back, it comes in.
    const double prima = v.Totali().totale_fattura;
    v.Togli(0);
    const double senza = v.Totali().totale_fattura;
    EXPECT_DOUBLE_EQ(senza, Arrotonda(2, prima - 10.00)) << "line 0 is 10,00 at 0 %";
    v.Righe()[0].aliquota = 23;
    EXPECT_FALSE(v.Metti(0, &errore));
    EXPECT_DOUBLE_EQ(v.Totali().totale_fattura, senza);
    v.Righe()[0].aliquota = 0;
    EXPECT_TRUE(v.Metti(0, &errore));
    EXPECT_DOUBLE_EQ(v.Totali().totale_fattura, prima);
    // Changed in one call: refused, the line as it was goes back in.
    errore.clear();
    EXPECT_FALSE(v.Cambia_riga(
        0, [](Riga_banco &r) { r.aliquota = 23; }, &errore));
    EXPECT_EQ(errore, Messaggio_aliquote_banco);
    EXPECT_DOUBLE_EQ(v.Righe()[0].aliquota, 0);
    EXPECT_DOUBLE_EQ(v.Totali().totale_fattura, prima);
    // Taken: twice the quantity, 10,00 more at 0 %.
    EXPECT_TRUE(v.Cambia_riga(0, [](Riga_banco &r) { r.qta = 2; }));
    EXPECT_DOUBLE_EQ(v.Totali().totale_fattura, Arrotonda(2, prima + 10.00));
}

TEST(VenditaBanco, ScaleBarcodes)
{
    const Codici_bilancia c = Codici_bilancia_da_testo(QStringLiteral("14877| 21 |"), 5, 8, 5);
    ASSERT_TRUE(c.Attivi());
    struct
    {
        const char *codice;
        bool letto;
        const char *articolo;
        double importo;
    } casi[] = {
        {"1487740005301", true, "40", 5.30}, {"14877400053", false, "", 0}, // too short for the amount
        {"1487840005301", false, "", 0},                                    // another prefix
        {"148774000A301", false, "", 0},                                    // the amount is not digits
        {"1487700000001", true, "00", 0},
    };
    for (const auto &k : casi) {
        const auto l = Leggi_codice_bilancia(c, QString::fromLatin1(k.codice));
        EXPECT_EQ(l.has_value(), k.letto) << k.codice;
        if (l) {
            EXPECT_EQ(l->articolo, QString::fromLatin1(k.articolo)) << k.codice;
            EXPECT_DOUBLE_EQ(l->importo, k.importo) << k.codice;
        }
    }
    // A prefix matches as a whole item, never as a piece of one: "148"
    // is not "14877", nor "1" of "21".
    const Codici_bilancia corto = Codici_bilancia_da_testo(QStringLiteral("14877|21"), 3, 6, 5);
    EXPECT_FALSE(Leggi_codice_bilancia(corto, QStringLiteral("1480012345")).has_value());
    const Codici_bilancia uno = Codici_bilancia_da_testo(QStringLiteral("14877|21"), 1, 4, 5);
    EXPECT_FALSE(Leggi_codice_bilancia(uno, QStringLiteral("1AB01234")).has_value());
    const Codici_bilancia due = Codici_bilancia_da_testo(QStringLiteral("14877|21"), 2, 5, 4);
    const auto l = Leggi_codice_bilancia(due, QStringLiteral("21AB1234"));
    ASSERT_TRUE(l.has_value());
    EXPECT_EQ(l->articolo, QStringLiteral("AB"));
    EXPECT_DOUBLE_EQ(l->importo, 12.34);
    // Off unless every key is set.
    EXPECT_FALSE(Codici_bilancia_da_testo(QStringLiteral("14877"), 5, 8, 0).Attivi());
    EXPECT_FALSE(Codici_bilancia_da_testo(QStringLiteral(" | "), 5, 8, 5).Attivi());
    // The article's own barcode holds zeros where the amount goes.
    EXPECT_TRUE(Barcode_articolo_bilancia(c, QStringLiteral("1487740000007")));
    EXPECT_FALSE(Barcode_articolo_bilancia(c, QStringLiteral("1487740005307")));
}

TEST(VenditaBanco, SettingsDefaults)
{
    QTemporaryDir dir;
    const QString ini = QDir(dir.path()).filePath(QStringLiteral("M_GESVFB.ini"));
    // No file: every key's default.
    Impostazioni_banco s = Leggi_impostazioni_banco(ini, QStringLiteral("MARIO"));
    EXPECT_EQ(s.listino, 1);
    EXPECT_EQ(s.listino_supplemento, 0);
    EXPECT_EQ(s.pagamento, 0);
    EXPECT_FALSE(s.modifica_listino || s.note_cliente || s.offerte_confermate || s.firma || s.modifica_valori);
    EXPECT_FALSE(s.bilancia.Attivi());
    EXPECT_EQ(s.causale_vendita, 0);
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[DATI]\r\nLISTINO=31\r\nLISTSUP=4\r\nPAGAMENTO=7\r\nCODICEARR= ARR \r\nMODIFICALISTINO=1\r\n"
            "P_COD=14877|21\r\nP_LEN=5\r\nP_PIM=8\r\nP_PLE=5\r\nMMCC_OCC=12\r\nSSSS_OCC=34\r\n"
            "[MARIO]\r\nN_CAUFAT=3\r\nN_CAUVEN=5\r\nPREZZO=1\r\n");
    f.close();
    s = Leggi_impostazioni_banco(ini, QStringLiteral(" MARIO "));
    EXPECT_EQ(s.listino, 1) << "31 is outside 1..30";
    EXPECT_EQ(s.listino_supplemento, 4);
    EXPECT_EQ(s.pagamento, 7);
    EXPECT_EQ(s.codice_arrotondamento, QStringLiteral("ARR"));
    EXPECT_TRUE(s.modifica_listino);
    EXPECT_TRUE(s.bilancia.Attivi());
    EXPECT_EQ(s.mmcc_occasionale, 12);
    EXPECT_EQ(s.ssss_occasionale, 34);
    EXPECT_EQ(s.causale_fattura, 3);
    EXPECT_EQ(s.causale_vendita, 5);
    EXPECT_TRUE(s.modifica_valori);
}

TEST(VenditaBanco, SettingsWrittenAndReadBack)
{
    QTemporaryDir dir;
    const QString ini = QDir(dir.path()).filePath(QStringLiteral("M_GESVFB.ini"));
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[DATI]\r\nFIRMA=1\r\n[LUCIA]\r\nN_CAUVEN=9\r\n");
    f.close();
    Impostazioni_banco s;
    s.listino = 3;
    s.listino_supplemento = 4;
    s.pagamento = 2;
    s.codice_arrotondamento = QStringLiteral("ARR");
    s.modifica_listino = true;
    s.mmcc_occasionale = 12;
    s.ssss_occasionale = 34;
    s.bilancia = Codici_bilancia_da_testo(QStringLiteral("14877|21"), 5, 8, 5);
    s.causale_fattura = 6;
    s.causale_vendita = 7;
    s.modifica_valori = true;
    QString errore;
    ASSERT_TRUE(Scrivi_impostazioni_banco(ini, QStringLiteral("MARIO"), s, &errore)) << errore.toStdString();
    const Impostazioni_banco l = Leggi_impostazioni_banco(ini, QStringLiteral("MARIO"));
    EXPECT_EQ(l.listino, 3);
    EXPECT_EQ(l.listino_supplemento, 4);
    EXPECT_EQ(l.pagamento, 2);
    EXPECT_EQ(l.codice_arrotondamento, QStringLiteral("ARR"));
    EXPECT_TRUE(l.modifica_listino);
    EXPECT_FALSE(l.note_cliente);
    EXPECT_EQ(l.mmcc_occasionale, 12);
    EXPECT_EQ(l.ssss_occasionale, 34);
    EXPECT_EQ(l.bilancia.prefissi, (QStringList{QStringLiteral("14877"), QStringLiteral("21")}));
    EXPECT_EQ(l.bilancia.posizione_importo, 8);
    EXPECT_EQ(l.causale_fattura, 6);
    EXPECT_EQ(l.causale_vendita, 7);
    EXPECT_TRUE(l.modifica_valori);
    // Keys set only by editing the file and another user's section stay.
    EXPECT_TRUE(l.firma);
    EXPECT_EQ(Leggi_impostazioni_banco(ini, QStringLiteral("LUCIA")).causale_vendita, 9);
}

// The summary window's rows. Retail: 25,00 + 4,90 against the 29,50 paid
// after rounding off 0,40, so the first rate shows 19,60 + 4,40. Invoice:
// no adjustment.
TEST(VenditaBanco, TotalsSummaryRows)
{
    struct Caso
    {
        char tipo;
        double arrotondamento, imponibile, totale, prima, seconda;
    } casi[] = {{'V', -0.40, 24.60, 29.50, 24.00, 5.50}, {'F', 0, 25.00, 29.90, 24.40, 5.50}};
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.tipo);
        Vendita_banco v{QChar(QLatin1Char(k.tipo))};
        Riga_banco a1;
        a1.tipo = QStringLiteral("A");
        a1.articolo = QStringLiteral("A1");
        a1.qta = 2;
        a1.prezzo = 10;
        a1.preiva = a1.prezzoiva = 12.2;
        a1.aliquota = 22;
        Riga_banco a2 = a1;
        a2.articolo = QStringLiteral("A2");
        a2.qta = 1;
        a2.prezzo = 5;
        a2.preiva = a2.prezzoiva = 5.5;
        a2.aliquota = 10;
        ASSERT_TRUE(v.Aggiungi_riga(a1));
        ASSERT_TRUE(v.Aggiungi_riga(a2));
        v.Arrotondamento(k.arrotondamento);
        const auto r = Riepilogo_totali_banco(v);
        ASSERT_EQ(r.size(), 12u);
        EXPECT_EQ(r[0].etichetta, QStringLiteral("TOTALE IMPONIBILE"));
        EXPECT_DOUBLE_EQ(r[0].importo, k.imponibile);
        EXPECT_DOUBLE_EQ(r[1].importo, 4.90);
        EXPECT_EQ(r[2].codice, QStringLiteral("="));
        EXPECT_DOUBLE_EQ(r[2].importo, k.totale);
        EXPECT_EQ(r[4].codice, QStringLiteral("C"));
        EXPECT_EQ(r[6].etichetta, QStringLiteral("22,00"));
        EXPECT_DOUBLE_EQ(r[6].importo, k.prima);
        EXPECT_EQ(r[7].etichetta, QStringLiteral("10,00"));
        EXPECT_DOUBLE_EQ(r[7].importo, k.seconda);
        EXPECT_TRUE(r[8].etichetta.isEmpty());
        EXPECT_TRUE(r[11].etichetta.isEmpty());
    }
}
