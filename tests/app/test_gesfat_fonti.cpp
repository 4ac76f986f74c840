// Invoices made from another document, driven on the real widgets: a
// new-vehicle contract with fees, promotions, accessories, rounding and a
// trade-in with the margin-register purchase; a used-vehicle contract
// invoiced in two (the vehicle, then the remainder); a workshop job sheet;
// a service coupon kept locked while it is on the form; the packaging
// invoice of the packaging card. Amounts worked out by hand.
#include "gesfat_menu_fixture.h"

#include "documents/magazzino/u_gesmovimb.h"
#include "documents/vendite/gesfat_cliente.h"
#include "documents/vendite/gesfat_fonti.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/officina/tagliando.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/base/movimenti_imballi.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "reports/imballi_officina/u_ssmovscliimb.h"
#include "workshop/u_gesoff.h"

#include "../lib/documenti/fattura_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include <tuple>

using namespace vorn;
using namespace vorn::test;

namespace {

// The generic list answers with the record of scelta (0: Esc).
void scegli(uint32_t scelta)
{
    Ganci_lib().liste.lista = [scelta](Tabella &t, const Parametri_lista &) {
        if (scelta > 0)
            t.Go(scelta);
        return int(scelta);
    };
}

// The session's today for the length of a test.
struct Oggi_fissato
{
    explicit Oggi_fissato(const QDate &d) { Imposta_oggi(d); }
    ~Oggi_fissato() { Imposta_oggi({}); }
};

// One buffer line as the tests compare it.
struct Riga
{
    QString tipo, articolo;
    double qta, prezzo, importo;
    QString iva;
    int mmcc, ssss;
    bool operator==(const Riga &) const = default;
};

std::ostream &operator<<(std::ostream &o, const Riga &r)
{
    return o << r.tipo.toStdString() << " " << r.articolo.toStdString() << " " << r.qta << " x " << r.prezzo << " = "
             << r.importo << " " << r.iva.toStdString() << " " << r.mmcc << "/" << r.ssss;
}

class FontiGesfat : public MenuGesfat
{
protected:
    std::unique_ptr<TFM_MENU> menu;
    std::unique_ptr<Dati_fattura> e;
    std::unique_ptr<Dati_conferma> conferma;
    Tabella officina{QStringLiteral("OFFICINA")}, offmov{QStringLiteral("OFFMOV")},
        tagliand{QStringLiteral("TAGLIAND")}, taglidet{QStringLiteral("TAGLIDET")},
        contratt{QStringLiteral("CONTRATT")}, contraac{QStringLiteral("CONTRAAC")}, tab_con{QStringLiteral("TAB_CON")},
        artvar{QStringLiteral("ARTVAR")}, mezzi{QStringLiteral("MEZZI")}, mezzitel{QStringLiteral("MEZZITEL")},
        tab_aut{QStringLiteral("TAB_AUT")}, fornitor{QStringLiteral("FORNITOR")}, piacon{QStringLiteral("PIACON")},
        movmag{QStringLiteral("MOVMAG")}, movdet{QStringLiteral("MOVDET")};
    TFM_GESFAT *f = nullptr;
    uint32_t scheda_causale = 0, tagliando_causale = 0, permuta_causale = 0;
    const QDate il{2025, 3, 1};

    void SetUp() override
    {
        MenuGesfat::SetUp();
        menu = std::make_unique<TFM_MENU>();
        menu->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
        e = std::make_unique<Dati_fattura>();
        conferma = std::make_unique<Dati_conferma>(*e);
        for (Tabella *t : {&officina, &offmov, &tagliand, &taglidet, &contratt, &contraac, &tab_con, &artvar, &mezzi,
                           &mezzitel, &tab_aut, &fornitor, &piacon, &movmag, &movdet})
            apriTabella(*t, t->Nome());
        auto causale = [&](const char *desc, Valori v) {
            const uint32_t r = aggiungi(e->causali, {{"DESC", QString::fromLatin1(desc)},
                                                     {"TIPO", QStringLiteral("F")},
                                                     {"CLI_FOR", QStringLiteral("C")},
                                                     {"GIACENZA", QStringLiteral("-")},
                                                     {"CONTA_DC", 1},
                                                     {"MODULO", QStringLiteral("FATTURA")}});
            modifica(e->causali, r, v);
            e->causali.Unlock(0);
            return r;
        };
        scheda_causale = causale("FATTURA OFFICINA", {{"OFFICINA", QStringLiteral("S")}});
        tagliando_causale = causale("FATTURA TAGLIANDI", {{"OFFICINA", QStringLiteral("T")}});
        auto carico = [&](const char *desc) {
            const uint32_t r = aggiungi(e->causali, {{"DESC", QString::fromLatin1(desc)},
                                                     {"TIPO", QStringLiteral("C")},
                                                     {"CLI_FOR", QStringLiteral("F")},
                                                     {"GIACENZA", QStringLiteral("+")}});
            e->causali.Unlock(0);
            return r;
        };
        const uint32_t acquisto = carico("CARICO USATO"), conto_vendita = carico("CARICO USATO C/VENDITA");
        // A new vehicle sold with a trade-in taken in.
        permuta_causale = causale("VENDITA CON PERMUTA", {{"USATO", QStringLiteral("S")},
                                                          {"USATO_CAR", double(acquisto)},
                                                          {"USATO_CARN", double(conto_vendita)},
                                                          {"AGG_TF", QStringLiteral("S")},
                                                          {"CS_ACQ", 12},
                                                          {"SELARTICO", QStringLiteral("E")}});
        modifica(e->causali, e->fattura, {{"SELARTICO", QStringLiteral("E")}});
        e->causali.Unlock(0);
        // Margin scheme: purchase A41, resale V41, margin 22.
        aggiungi(e->tab_iva, {{"CODICE", QStringLiteral("A41")},
                              {"DESCRIZION", QStringLiteral("ACQUISTO REGIME MARGINE")},
                              {"ESENZIONE", QStringLiteral("ART. 36")},
                              {"NATNEW", QStringLiteral("N5")},
                              {"ACC4", QStringLiteral("A")}});
        aggiungi(e->tab_iva, {{"CODICE", QStringLiteral("V41")},
                              {"DESCRIZION", QStringLiteral("VENDITA REGIME MARGINE")},
                              {"ESENZIONE", QStringLiteral("ART. 36")},
                              {"NATNEW", QStringLiteral("N5")},
                              {"ACC4", QStringLiteral("V")}});
        e->tab_iva.Unlock(0);
        modifica(e->tab_mag, 1,
                 {{"ESECARUSA", QStringLiteral("A41")},
                  {"ESESCAUSA", QStringLiteral("V41")},
                  {"MMCC_USATI", 60},
                  {"SSSS_USATI", 2},
                  {"MMCCOFF", 61},
                  {"SSSSOFF", 1},
                  {"MMCC_VEN2", 63},
                  {"SSSS_VEN2", 4},
                  {"STA_CON1", 1},
                  {"CODIVAARR", QStringLiteral("22")},
                  {"MMCCARR", 70},
                  {"SSSSARR", 9},
                  {"N_REGISTRA", 55}});
        e->tab_mag.Unlock(0);
        aggiungi(tab_aut, {{"AU_MCF1", 40}, {"AU_PROMCF1", 10}, {"AU_PERMAR", QStringLiteral("22")}});
        aggiungi(tab_con, {{"CODICESCOM", QStringLiteral("sconto")}});
        auto vario = [&](const char *codice, const char *desc, Valori v) {
            const uint32_t r = aggiungi(artvar, {{"CODICE", QString::fromLatin1(codice)},
                                                 {"DESC", QString::fromLatin1(desc)},
                                                 {"UNITA_MISU", QStringLiteral("nr")}});
            modifica(artvar, r, v);
            artvar.Unlock(0);
        };
        vario("SCONTO", "SCONTO SU VETTURA", {{"MMCC_RICAV", 60}, {"SSSS_RICAV", 5}});
        vario("PROMO", "PROMOZIONE PRIMAVERA",
              {{"TIPOCODICE", 1}, {"TIPOINP", 1}, {"DESC1", QStringLiteral("Valida fino al 31.03.2025")}});
        vario("IMM", "IMMATRICOLAZIONE", {{"MMCC_RICAV", 60}, {"SSSS_RICAV", 6}});
        vario("IMME", "BOLLO E LIBRETTO", {{"TIPOCODICE", 1}, {"TIPOINP", 1}});
        vario("PAS", "PASSAGGIO DI PROPRIETA'", {{"MMCC_RICAV", 60}, {"SSSS_RICAV", 7}});
        vario("MANOD", "MANODOPERA", {});
        aggiungi(mezzi, {{"CODICE", QStringLiteral("PUNTO")},
                         {"DESC", QStringLiteral("FIAT PUNTO")},
                         {"UNITA_MISU", QStringLiteral("NR")},
                         {"GRUPPO", QStringLiteral("auto")},
                         {"MMCC_RICAV", 60},
                         {"SSSS_RICAV", 1},
                         {"GIACENZA", 2}});
        aggiungi(mezzi, {{"CODICE", QStringLiteral("PANDA")},
                         {"DESC", QStringLiteral("FIAT PANDA")},
                         {"GRUPPO", QStringLiteral("auto")},
                         {"USATO", 1}});
        aggiungi(mezzitel, {{"CODICE", QStringLiteral("PUNTO")},
                            {"TELAIO", QStringLiteral("ZFA1990000P111111")},
                            {"DESC", QStringLiteral("FIAT PUNTO 1.4 LOUNGE")},
                            {"GIACENZA", 1}});
        aggiungi(mezzitel, {{"CODICE", QStringLiteral("PUNTO")},
                            {"TELAIO", QStringLiteral("ZFA1990000P222222")},
                            {"DESC", QStringLiteral("FIAT PUNTO 1.2 USATA")},
                            {"TARGA", QStringLiteral("EF456GH")},
                            {"USATO", 1},
                            {"GIACENZA", 1}});
        for (Tabella *t : {&tab_aut, &tab_con, &mezzi, &mezzitel})
            t->Unlock(0);
    }
    void TearDown() override
    {
        if (f)
            chiudi(f);
        menu.reset();
        MenuGesfat::TearDown();
    }
    void nuova(uint32_t causale)
    {
        if (!f)
            f = apri(*menu);
        ASSERT_NE(f, nullptr);
        f->ME_DATA->setDate(QDate(2025, 3, 10));
        campo(f->AE_CODCAUSA, QString::number(causale));
        ASSERT_EQ(int(f->AE_CODCAUSA->value()), int(causale)) << ultimo().toStdString();
    }
    std::vector<Riga> righe()
    {
        std::vector<Riga> v;
        Tabella &b = f->Documento().Buffer();
        for (b.GoTop(); !b.Eof(); b.Skip(1))
            v.push_back({b.GetTrimString("TIPO"), b.GetTrimString("ARTICOLO"), b.GetDouble("QTA"),
                         b.GetDouble("PREZZO"), b.GetDouble("IMPORTO"), b.GetTrimString("IVA"),
                         b.GetInteger("MMCC_MERCI"), b.GetInteger("SSSS_MERCI")});
        return v;
    }
    QStringList descrizioni()
    {
        QStringList v;
        Tabella &b = f->Documento().Buffer();
        for (b.GoTop(); !b.Eof(); b.Skip(1))
            v << b.GetTrimString("DESC");
        return v;
    }
    bool salva()
    {
        e->fatture.Refresh();
        const uint32_t prima = e->fatture.RecCount();
        press(f->AE_PAGAMENTO, Qt::Key_F10);
        pump();
        e->fatture.Refresh();
        return e->fatture.RecCount() == prima + 1;
    }
    double valore(Tabella &t, uint32_t r, const char *campo)
    {
        t.Refresh();
        t.Go(r);
        return t.GetDouble(campo);
    }
    QString testo(Tabella &t, uint32_t r, const char *campo)
    {
        t.Refresh();
        t.Go(r);
        return t.GetTrimString(campo);
    }
    // Two pieces of A1 at 9.50 among the lines numero of a contract or a
    // job sheet.
    void due_a1(Tabella &righe, int numero)
    {
        aggiungi(righe, {{"NUMERO", numero},
                         {"DATA", il},
                         {"CODCAUSA", 1},
                         {"TIPO", QStringLiteral("A")},
                         {"ARTICOLO", QStringLiteral("A1")},
                         {"QTA", 2},
                         {"PREZZO", 9.5},
                         {"IVA", QStringLiteral("22")}});
        righe.Unlock(0);
    }
    void accessorio(int numero) { due_a1(contraac, numero); }
    // A used car sold on contract numero: 6,000.00 under the margin
    // scheme on a frame of its own, a transfer of ownership of 250.00 at
    // 22 % and two pieces of A1 at 9.50.
    uint32_t contratto_usato(int numero)
    {
        const QString telaio = QStringLiteral("ZFA1990000P3%1").arg(numero, 5, 10, QChar(u'0'));
        aggiungi(mezzitel, {{"CODICE", QStringLiteral("PUNTO")},
                            {"TELAIO", telaio},
                            {"DESC", QStringLiteral("FIAT PUNTO 1.2 USATA")},
                            {"USATO", 1},
                            {"GIACENZA", 1}});
        mezzitel.Unlock(0);
        const uint32_t r = aggiungi(contratt, {{"NUMERO", numero},
                                               {"DATA", il},
                                               {"CODCAUSA", 1},
                                               {"MMCC", 1},
                                               {"SSSS", 7},
                                               {"PAGAMENTO", double(e->contanti)},
                                               {"LISTINO", 2},
                                               {"MEZZO", QStringLiteral("PUNTO")},
                                               {"TELAIO", telaio},
                                               {"USATO", QStringLiteral("S")},
                                               {"PREZZO", 6000},
                                               {"ALQLIS", QStringLiteral("V41")},
                                               {"IMPPAS", 250},
                                               {"CODPAS", QStringLiteral("PAS")},
                                               {"ALQPAS", QStringLiteral("22")},
                                               {"TIMPACC", 19}});
        contratt.Unlock(0);
        accessorio(numero);
        return r;
    }
    // TAB_MAG's CAUCONACC on an ordinary invoice causal changed by altro
    // (read when the form opens), and this year's counters.
    uint32_t causale_resto(Valori altro = {})
    {
        const uint32_t r = aggiungi(e->causali, {{"DESC", QStringLiteral("FATTURA DIFFERENZA CONTRATTO")},
                                                 {"TIPO", QStringLiteral("F")},
                                                 {"CLI_FOR", QStringLiteral("C")},
                                                 {"GIACENZA", QStringLiteral("-")},
                                                 {"CONTA_DC", 1},
                                                 {"MODULO", QStringLiteral("FATTURA")},
                                                 {"SELARTICO", QStringLiteral("E")}});
        modifica(e->causali, r, altro);
        e->causali.Unlock(0);
        modifica(e->tab_mag, 1, {{"CAUCONACC", double(r)}});
        e->tab_mag.Unlock(0);
        anno_corrente();
        return r;
    }
    // This year's counters: an invoice the form starts by itself is dated
    // today.
    void anno_corrente()
    {
        const int anno = QDate::currentDate().year();
        e->tab_auv.Refresh();
        e->tab_auv.SetOrder(1);
        if (!e->tab_auv.Seek(QString::number(anno))) {
            aggiungi(e->tab_auv, {{"ANNO", anno}, {"AU_NUM1", 1}});
            e->tab_auv.Unlock(0);
        }
    }
    // The remainder of contratto_usato on the form: no vehicle, the transfer
    // of ownership and the accessory, 250.00 + 2 x 9.50 = 269.00, VAT
    // 269.00 x 22 % = 59.18, total 328.18.
    void resto_caricato()
    {
        EXPECT_EQ(righe(), (std::vector<Riga>{{"V", ".3", 0, 0, 0, "", 0, 0},
                                              {"V", "PAS", 1, 250, 250, "22", 60, 7},
                                              {"V", ".3", 0, 0, 0, "", 0, 0},
                                              {"A", "A1", 2, 9.5, 19, "22", 0, 0}}));
        const Totali_fattura t = f->Documento().Totale_documento();
        EXPECT_NEAR(t.imponibile, 269, 0.001);
        EXPECT_NEAR(t.iva, 59.18, 0.001);
        EXPECT_NEAR(t.documento, 328.18, 0.001);
    }
    int volte(const QString &testo) const { return int(servizi.prompts.texts().count(testo)); }
    void contratto_nuovo(Valori altro)
    {
        const uint32_t r = aggiungi(contratt, {{"NUMERO", 7},
                                               {"DATA", il},
                                               {"CODCAUSA", 1},
                                               {"SIGLA", QStringLiteral("VN")},
                                               {"MMCC", 1},
                                               {"SSSS", 7},
                                               {"PAGAMENTO", double(e->contanti)},
                                               {"LISTINO", 0},
                                               {"MEZZO", QStringLiteral("PUNTO")},
                                               {"TELAIO", QStringLiteral("ZFA1990000P111111")},
                                               {"PREZZO", 15000},
                                               {"ALQLIS", QStringLiteral("22")}});
        modifica(contratt, r, altro);
        contratt.Unlock(0);
    }
};

} // namespace

// A new vehicle with discount, promotion, registration fees (one exempt),
// an accessory and a rounding of -0.40, and a used car taken in under the
// margin scheme. Taxable at 22 %: 15,000.00 - 500.00 - 300.00 + 400.00 +
// 2 x 9.50 - 0.40 = 14,618.60, VAT 3,216.09 (14,618.60 x 22 % =
// 3,216.092); exempt 100.00; document 17,934.69. The save marks the
// contract invoiced and loads the trade-in at its cost of 2,000.00 with
// the margin purchase handed over under VAT code 22.
TEST_F(FontiGesfat, NewVehicleContractWithFeesAccessoriesRoundingAndTradeIn)
{
    contratto_nuovo({{"IMPSCO", 500},
                     {"ALQSCO", QStringLiteral("22")},
                     {"IMPPRO1", 300},
                     {"CODPRO1", QStringLiteral("PROMO")},
                     {"ALQPRO1", QStringLiteral("22")},
                     {"IMPIMMLIB", 400},
                     {"CODIMMLIB", QStringLiteral("IMM")},
                     {"ALQIMM", QStringLiteral("22")},
                     {"IMPIMMLIBE", 100},
                     {"CODIMMLIBE", QStringLiteral("IMME")},
                     {"ALQIMME", QStringLiteral("E15")},
                     {"IMPARR", -0.40},
                     {"TIMPACC", 19},
                     {"TIMPPER", 2440},
                     {"IMPORTO_P", 2000},
                     {"CODICE_P", QStringLiteral("panda")},
                     {"TELAIO_P", QStringLiteral("ZFA31200000123456")},
                     {"DESC_P", QStringLiteral("FIAT PANDA 1.2")},
                     {"IVA_P", QStringLiteral("a41")},
                     {"MARCA_P", QStringLiteral("fiat")},
                     {"MODELLO_P", QStringLiteral("panda")},
                     {"TARGA_P", QStringLiteral("AB123CD")},
                     {"KM_P", 98000},
                     {"ANNO_P", 2016},
                     {"CILIN_P", 1200}});
    accessorio(7);

    // Not a contract this causal may invoice: the list, then nothing.
    nuova(e->fattura);
    scegli(0);
    Ganci_lib().liste_documenti[Lista_documenti::Contratti] = {}; // left with Esc
    campo(f->Fonti().AE_NCONTRA, QStringLiteral("7"));
    EXPECT_TRUE(servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE ! Contratto non selezionabile.")));
    EXPECT_EQ(f->Fonti().Num_contratto, 0);
    EXPECT_TRUE(f->Fonti().AE_NCONTRA->text().trimmed().isEmpty());

    nuova(permuta_causale);
    campo(f->Fonti().AE_NCONTRA, QStringLiteral("7"));
    Fonti_gesfat &p = f->Fonti();
    ASSERT_EQ(p.Num_contratto, 7) << ultimo().toStdString();
    EXPECT_EQ(p.ME_DCONTRA->date(), il);
    EXPECT_EQ(f->ED_SIGLA->text(), QStringLiteral("VN"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(int(f->AE_PAGAMENTO->value()), int(e->contanti));
    EXPECT_EQ(f->CB_LISTINO->currentIndex(), 0); // list 0 is list 1
    EXPECT_FALSE(f->PN_CLIENTE->isEnabled());
    const std::vector<Riga> attese{
        {"V", ".3", 0, 0, 0, "", 0, 0},
        {"M", "PUNTO", 1, 15000, 15000, "22", 60, 1},
        {"V", "SCONTO", 1, -500, -500, "22", 60, 5},
        {"V", "PROMO", 0, 0, -300, "22", 0, 0},
        {"V", ".3", 0, 0, 0, "", 0, 0},
        {"V", "IMM", 1, 400, 400, "22", 60, 6},
        {"V", "IMME", 0, 0, 100, "E15", 0, 0},
        {"V", ".3", 0, 0, 0, "", 0, 0},
        {"A", "A1", 2, 9.5, 19, "22", 0, 0},
        {"V", ".1", 0, 0, -0.40, "22", 70, 9},
    };
    EXPECT_EQ(righe(), attese);
    const QStringList d = descrizioni();
    ASSERT_EQ(d.size(), 10);
    EXPECT_EQ(d[0], QStringLiteral("Contratto N. 7 del 01.03.2025"));
    EXPECT_EQ(d[1], QStringLiteral("FIAT PUNTO 1.4 LOUNGE"));
    EXPECT_EQ(d[4], QStringLiteral("Valida fino al 31.03.2025"));
    EXPECT_EQ(d[7], QStringLiteral("Accessori e Forniture extra"));
    EXPECT_EQ(d[9], QStringLiteral("Arrotondamento"));

    // The trade-in page: locked, margin purchase data prepared.
    EXPECT_TRUE(f->PC_DOCUMENTO->pageVisible(p.dxTS_PERMUTA));
    EXPECT_EQ(p.ED_P_CODICE->text(), QStringLiteral("PANDA"));
    EXPECT_EQ(p.ED_P_TELAIO->text(), QStringLiteral("ZFA31200000123456"));
    EXPECT_EQ(p.ED_P_MARCA->text(), QStringLiteral("FIAT"));
    EXPECT_EQ(p.ED_P_CIVAACQ->text(), QStringLiteral("A41"));
    EXPECT_EQ(p.ED_P_CIVAVEN->text(), QStringLiteral("V41"));
    EXPECT_EQ(p.LB_D_IVAVEN->text(), QStringLiteral("VENDITA REGIME MARGINE"));
    EXPECT_DOUBLE_EQ(p.AE_P_COSTO->value(), 2000);
    EXPECT_DOUBLE_EQ(p.AE_P_PREZZOLOR->value(), 2440);
    EXPECT_EQ(p.ED_P_CIVAMAR->text(), QStringLiteral("22"));
    EXPECT_EQ(p.AE_P_NUMERO->text(), QStringLiteral("1"));
    EXPECT_EQ(p.ME_P_DATA->date(), QDate(2025, 3, 10));
    EXPECT_FALSE(p.ED_P_CIVAMAR->isReadOnly());
    EXPECT_TRUE(p.ED_P_CODICE->isReadOnly());
    EXPECT_FALSE(p.CB_CVEND->isEnabled());
    // The customer's purchase invoice for the margin register.
    p.AE_P_NUMERO->setText(QStringLiteral("15"));
    p.ME_P_DATA->setDate(QDate(2025, 3, 8));

    const Totali_fattura t = f->Documento().Totale_documento();
    EXPECT_NEAR(t.imponibile, 14718.60, 0.001);
    EXPECT_NEAR(t.iva, 3216.09, 0.001);
    EXPECT_NEAR(t.documento, 17934.69, 0.001);

    ASSERT_TRUE(salva()) << servizi.prompts.texts().join(u'|').toStdString();
    const uint32_t fattura = e->fatture.RecCount();
    EXPECT_EQ(testo(contratt, 1, "STATO"), QStringLiteral("F"));
    EXPECT_DOUBLE_EQ(valore(contratt, 1, "NUMFAT"), valore(e->fatture, fattura, "NUMERO"));
    EXPECT_DOUBLE_EQ(valore(e->fatture, fattura, "NCONTRA"), 7);
    EXPECT_DOUBLE_EQ(valore(e->fatture, fattura, "N_REGUSA"), 56);
    movdet.Refresh();
    ASSERT_EQ(movdet.RecCount(), 1u);
    movdet.Go(1);
    EXPECT_EQ(movdet.GetTrimString("ARTICOLO"), QStringLiteral("PANDA"));
    EXPECT_DOUBLE_EQ(movdet.GetDouble("PREZZO"), 2000);
    movmag.Refresh();
    ASSERT_EQ(movmag.RecCount(), 1u);
    movmag.Go(1);
    EXPECT_DOUBLE_EQ(movmag.GetDouble("N_DOCUMENT"), 15);
    bool margine = false;
    e->totfat.Refresh();
    for (uint32_t r = 1; r <= e->totfat.RecCount(); ++r) {
        e->totfat.Go(r);
        if (e->totfat.GetTrimString("TIPO") == u"CF") {
            margine = true;
            EXPECT_DOUBLE_EQ(e->totfat.GetDouble("T_FATTURA"), 2000);
            EXPECT_EQ(e->totfat.GetTrimString("C_IVA6"), QStringLiteral("22"));
        }
    }
    EXPECT_TRUE(margine);

    // Loaded again: the stored trade-in on its page.
    ASSERT_TRUE(f->Carica_dati(fattura));
    EXPECT_EQ(f->PC_DOCUMENTO->tabText(f->PC_DOCUMENTO->indexOf(p.dxTS_PERMUTA)), QStringLiteral("Dati Permuta"));
    EXPECT_EQ(p.ED_P_CODICE->text(), QStringLiteral("PANDA"));
    EXPECT_EQ(p.ED_P_TELAIO->text(), QStringLiteral("ZFA31200000123456"));
    EXPECT_DOUBLE_EQ(p.AE_P_COSTO->value(), 2000);
    EXPECT_EQ(p.Num_contratto, 7);

    // A page of the form, not of the header: F9 from it goes on to the lines.
    EXPECT_LT(f->dxTE_DOCUMENTO->indexOf(p.dxTS_PERMUTA), 0);
    ASSERT_TRUE(f->PC_DOCUMENTO->userChange(f->PC_DOCUMENTO->indexOf(p.dxTS_PERMUTA)));
    pump();
    EXPECT_TRUE(p.ED_P_CODICE->hasFocus());
    // Passed over unchanged: the stored vehicle keeps its frame.
    press(p.ED_P_CODICE, Qt::Key_Return);
    pump();
    EXPECT_EQ(p.ED_P_TELAIO->text(), QStringLiteral("ZFA31200000123456"));
    EXPECT_EQ(f->SB_INFO->panelText(0), f->Testo_stato);
    EXPECT_TRUE(f->TB_RISTAMPA->isHidden());
    press(p.ED_P_CODICE, Qt::Key_F9);
    pump();
    EXPECT_TRUE(f->Nel_corpo());
    press(f->DBG_FAT, Qt::Key_F9);
    pump();
    EXPECT_FALSE(f->TB_RISTAMPA->isHidden());
}

// A stored trade-in is shown from the first line of its movement of that
// number and invoice date; without one the invoice has no trade-in, and
// the administrator may change its customer.
TEST_F(FontiGesfat, StoredTradeInIsFoundByNumberAndDate)
{
    const QDate il_10{2025, 3, 10}, acquisto{2025, 3, 8};
    const bool amministratore = Sessione_corrente().Amministratore;
    Sessione_corrente().Amministratore = true;
    const uint32_t fattura = e->salva_fattura(41, il_10, permuta_causale, "F", 1,
                                              {{"A", "A1", 1, 9.5, 0, "22", "PZ", 9.5}}, {{"N_REGUSA", 60}});
    const uint32_t testata = aggiungi(movmag, {{"N_REGISTRA", 60},
                                               {"DATA_REG", il_10},
                                               {"MMCC", 40},
                                               {"SSSS", 12},
                                               {"DEP_ENTRA", 1},
                                               {"N_DOCUMENT", 15},
                                               {"DATA_DOC", acquisto}});
    movmag.Unlock(0);
    const uint32_t riga = aggiungi(movdet, {{"N_REGISTRA", 60},
                                            {"DATA_REG", il_10},
                                            {"TIPO", QStringLiteral("M")},
                                            {"ARTICOLO", QStringLiteral("PANDA")},
                                            {"DESC", QStringLiteral("FIAT PANDA 1.2")},
                                            {"TELAIO", QStringLiteral("ZFA31200000123456")},
                                            {"IVA", QStringLiteral("A41")},
                                            {"PREZZO", 2000},
                                            {"MMCC", 40},
                                            {"SSSS", 12}});
    movdet.Unlock(0);
    // The purchase handed over: the one of the movement's account.
    for (int ssss : {13, 12})
        aggiungi(
            e->totfat,
            {{"TIPO", QStringLiteral("CF")}, {"DATA", acquisto}, {"NUMERO", 15}, {"MMCC_CLI", 40}, {"SSSS_CLI", ssss}});
    e->totfat.Unlock(0);
    const uint32_t di_conto = e->totfat.RecCount();
    f = apri(*menu);
    ASSERT_NE(f, nullptr);
    Fonti_gesfat &p = f->Fonti();
    struct Caso
    {
        const char *nome;
        QDate data_riga; // invalid: the line deleted
        bool trovata;
    };
    for (const Caso &k : {Caso{"its line", il_10, true}, Caso{"a line of another date", QDate(2025, 3, 11), false},
                          Caso{"no line", QDate(), false}}) {
        SCOPED_TRACE(k.nome);
        movdet.Go(riga);
        if (k.data_riga.isValid()) {
            modifica(movdet, riga, {{"DATA_REG", k.data_riga}});
        } else {
            movdet.Delete();
            movdet.Commit();
        }
        movdet.Unlock(0);
        ASSERT_TRUE(f->Carica_dati(fattura)) << ultimo().toStdString();
        EXPECT_EQ(p.ED_P_CODICE->text(), k.trovata ? QStringLiteral("PANDA") : QString());
        EXPECT_DOUBLE_EQ(p.AE_P_COSTO->value(), k.trovata ? 2000 : 0);
        EXPECT_EQ(p.AE_P_NUMERO->text(), k.trovata ? QStringLiteral("15") : QString());
        EXPECT_NE(f->PN_CLIENTE->isEnabled(), k.trovata);
        // Its records as loaded, with the supplier account.
        const Permuta_salvata &c = p.Permuta_caricata;
        using Letta = std::tuple<uint32_t, uint32_t, uint32_t, int, int, int>;
        EXPECT_EQ(Letta(c.movimento, c.riga, c.totfat, c.mmcc, c.ssss, p.Numero_usato),
                  k.trovata ? Letta(testata, riga, di_conto, 40, 12, 60) : Letta(0, 0, 0, 0, 0, 0));
    }
    Sessione_corrente().Amministratore = amministratore;
}

// The sheet number's caption follows the causal and goes back to
// "n° scheda" with F4, which also ticks the plain e-mail again and
// leaves no status text.
TEST_F(FontiGesfat, SheetCaptionAndMailTickAfterReset)
{
    nuova(e->fattura);
    Fonti_gesfat &p = f->Fonti();
    ASSERT_NE(p.PN_SCHEDA, nullptr);
    for (auto [causale, testo] : {std::pair{scheda_causale, "n° scheda officina"},
                                  std::pair{tagliando_causale, "n° tagliando"}, std::pair{e->fattura, "n° scheda"}}) {
        nuova(causale);
        EXPECT_EQ(p.PN_SCHEDA->text(), QString::fromUtf8(testo)) << causale;
    }
    nuova(scheda_causale);
    f->Email.CY_EMA_1->setChecked(false);
    press(f->ED_SIGLA, Qt::Key_F4);
    pump();
    EXPECT_EQ(p.PN_SCHEDA->text(), QStringLiteral("n° scheda"));
    EXPECT_TRUE(f->Email.CY_EMA_1->isChecked());
    EXPECT_TRUE(f->SB_INFO->panelText(0).isEmpty());
}

// The trade-in page of a new invoice, typed field by field: the vehicle
// before its frame, a frame in stock refused, a new frame taken with no
// plate or km, a stored frame with its data, prices and VAT rate (the
// resale code follows it and the margin data go), the margin purchase
// again, a resale code with a rate opening the list, the prices net from
// gross and back at 22 %, and the vehicle emptied. A code field left
// unchanged runs no rule.
TEST_F(FontiGesfat, TradeInPageFieldRules)
{
    aggiungi(mezzitel, {{"CODICE", QStringLiteral("PANDA")},
                        {"TELAIO", QStringLiteral("ZFA3120000P333333")},
                        {"DESC", QStringLiteral("FIAT PANDA 1.1 ACTIVE")},
                        {"MARCA", QStringLiteral("FIAT")},
                        {"MODELLO", QStringLiteral("PANDA 1.1")},
                        {"TARGA", QStringLiteral("CD789EF")},
                        {"KM", 45000},
                        {"ANNO", 2012},
                        {"PREZZO", 1000},
                        {"PREZZOLOR", 1220},
                        {"COSTO", 800},
                        {"ALIQUOTA", QStringLiteral("22")}});
    aggiungi(mezzitel, {{"CODICE", QStringLiteral("PANDA")},
                        {"TELAIO", QStringLiteral("ZFA3120000P444444")},
                        {"DESC", QStringLiteral("FIAT PANDA IN VETRINA")},
                        {"GIACENZA", 1}});
    mezzitel.Unlock(0);
    aggiungi(e->tab_iva, {{"CODICE", QStringLiteral("N10")},
                          {"DESCRIZION", QStringLiteral("ESENTE ART. 10")},
                          {"ESENZIONE", QStringLiteral("ART. 10")},
                          {"ACC4", QStringLiteral("A")}});
    e->tab_iva.Unlock(0);
    int liste = 0;
    Ganci_lib().liste.lista = [&](Tabella &, const Parametri_lista &) {
        ++liste;
        return 0;
    };

    nuova(permuta_causale);
    Fonti_gesfat &p = f->Fonti();
    const int pagina = f->PC_DOCUMENTO->indexOf(p.dxTS_PERMUTA);
    EXPECT_EQ(f->PC_DOCUMENTO->tabText(pagina), QStringLiteral("Dati Permuta"));
    ASSERT_TRUE(f->PC_DOCUMENTO->userChange(pagina));
    pump();
    EXPECT_EQ(p.ED_P_CIVAACQ->text(), QStringLiteral("A41"));
    EXPECT_EQ(p.LB_D_IVAACQ->text(), QStringLiteral("ACQUISTO REGIME MARGINE"));
    EXPECT_EQ(p.ED_P_CIVAVEN->text(), QStringLiteral("V41"));
    EXPECT_TRUE(p.ED_P_CIVAVEN->isReadOnly());
    EXPECT_EQ(p.ED_P_CIVAMAR->text(), QStringLiteral("22"));
    EXPECT_EQ(p.AE_P_NUMERO->text(), QStringLiteral("1"));
    EXPECT_EQ(p.ME_P_DATA->date(), QDate(2025, 3, 10));

    campo(p.ED_P_TELAIO, QStringLiteral("zfa1"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Prima di selezionare il Telaio, specificare il Mezzo"));
    EXPECT_TRUE(p.ED_P_TELAIO->text().isEmpty());
    EXPECT_TRUE(p.ED_P_TELAIO->hasFocus());

    campo(p.ED_P_CODICE, QStringLiteral(" panda"));
    EXPECT_EQ(p.ED_P_CODICE->text(), QStringLiteral("PANDA"));
    EXPECT_EQ(p.Codice_permuta, QStringLiteral("PANDA"));
    EXPECT_EQ(p.ED_P_DESC->text(), QStringLiteral("FIAT PANDA"));
    // The empty frame passed over unchanged: no rule, no refusal.
    focusOn(p.ED_P_TELAIO);
    press(p.ED_P_TELAIO, Qt::Key_Return);
    pump();
    EXPECT_FALSE(p.ED_P_TELAIO->hasFocus());

    campo(p.ED_P_TELAIO, QStringLiteral("zfa3120000p444444"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Il telaio è già in giacenza. Impossibile selezionarlo"));
    EXPECT_TRUE(p.ED_P_TELAIO->text().isEmpty());
    EXPECT_TRUE(p.Telaio_permuta.isEmpty());

    campo(p.ED_P_TELAIO, QStringLiteral("nuovo123"));
    EXPECT_EQ(p.Telaio_permuta, QStringLiteral("NUOVO123"));
    EXPECT_EQ(p.Rec_telaio_permuta, 0u);
    EXPECT_TRUE(p.ED_P_TARGA->text().isEmpty());
    EXPECT_TRUE(p.AE_P_KM->text().isEmpty());

    // A stored frame sold at 22 %: purchase and resale on 22, no margin data.
    campo(p.ED_P_TELAIO, QStringLiteral("zfa3120000p333333"));
    EXPECT_EQ(p.Telaio_permuta, QStringLiteral("ZFA3120000P333333"));
    EXPECT_EQ(p.ED_P_DESC->text(), QStringLiteral("FIAT PANDA 1.1 ACTIVE"));
    EXPECT_EQ(p.ED_P_MODELLO->text(), QStringLiteral("PANDA 1.1"));
    EXPECT_EQ(p.ED_P_TARGA->text(), QStringLiteral("CD789EF"));
    EXPECT_EQ(p.AE_P_KM->text(), QStringLiteral("45000"));
    EXPECT_EQ(p.AE_P_ANNO->text(), QStringLiteral("2012"));
    EXPECT_DOUBLE_EQ(p.AE_P_COSTO->value(), 800);
    EXPECT_DOUBLE_EQ(p.AE_P_PREZZO->value(), 1000);
    EXPECT_DOUBLE_EQ(p.AE_P_PREZZOLOR->value(), 1220);
    EXPECT_EQ(p.ED_P_CIVAVEN->text(), QStringLiteral("22"));
    EXPECT_EQ(p.ED_P_CIVAACQ->text(), QStringLiteral("22"));
    EXPECT_DOUBLE_EQ(p.Aliquota_vendita_permuta, 22);
    EXPECT_TRUE(p.ED_P_CIVAMAR->text().isEmpty());
    EXPECT_TRUE(p.AE_P_NUMERO->text().isEmpty());
    EXPECT_TRUE(p.AE_P_NUMERO->isReadOnly());

    // 1.220,00 gross at 22 % is 1.000,00 net, and back.
    campo(p.AE_P_PREZZOLOR, QStringLiteral("2440"));
    EXPECT_DOUBLE_EQ(p.AE_P_PREZZO->value(), 2000);
    campo(p.AE_P_PREZZO, QStringLiteral("1000"));
    EXPECT_DOUBLE_EQ(p.AE_P_PREZZOLOR->value(), 1220);

    // The margin purchase again: resale V41 at rate 0, margin data prepared.
    campo(p.ED_P_CIVAACQ, QStringLiteral("a41"));
    EXPECT_EQ(p.ED_P_CIVAVEN->text(), QStringLiteral("V41"));
    EXPECT_EQ(p.LB_D_IVAVEN->text(), QStringLiteral("VENDITA REGIME MARGINE"));
    EXPECT_DOUBLE_EQ(p.AE_P_PREZZOLOR->value(), 1000);
    EXPECT_EQ(p.ED_P_CIVAMAR->text(), QStringLiteral("22"));
    EXPECT_EQ(p.AE_P_NUMERO->text(), QStringLiteral("1"));
    EXPECT_EQ(p.ME_P_DATA->date(), QDate(2025, 3, 10));
    EXPECT_FALSE(p.AE_P_NUMERO->isReadOnly());

    // An exempt purchase: the resale code is typed, and one with a rate is
    // not taken.
    campo(p.ED_P_CIVAACQ, QStringLiteral("n10"));
    EXPECT_TRUE(p.ED_P_CIVAVEN->text().isEmpty());
    EXPECT_FALSE(p.ED_P_CIVAVEN->isReadOnly());
    EXPECT_FALSE(p.BTR_IVAVEN->isHidden());
    EXPECT_EQ(liste, 0);
    campo(p.ED_P_CIVAVEN, QStringLiteral("22"));
    EXPECT_EQ(liste, 1);
    EXPECT_DOUBLE_EQ(p.Aliquota_vendita_permuta, 0);

    // The vehicle emptied: the whole vehicle goes, prices too.
    campo(p.ED_P_CODICE, QString());
    for (QLineEdit *e : {p.ED_P_TELAIO, p.ED_P_DESC, p.ED_P_MARCA, p.ED_P_MODELLO, p.ED_P_TARGA,
                         static_cast<QLineEdit *>(p.AE_P_KM), static_cast<QLineEdit *>(p.AE_P_ANNO),
                         static_cast<QLineEdit *>(p.AE_P_PREZZO), static_cast<QLineEdit *>(p.AE_P_PREZZOLOR)})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
    EXPECT_TRUE(p.Codice_permuta.isEmpty());
    EXPECT_TRUE(p.Telaio_permuta.isEmpty());
    EXPECT_EQ(p.Rec_telaio_permuta, 0u);
    EXPECT_DOUBLE_EQ(p.Prezzo_ivato_permuta, 0);
    Ganci_lib().liste.lista = {};
}

// The trade-in VAT lookups. A margin purchase (A41) not on consignment
// opens the margin-register data: margin code 22 of TAB_AUT, invoice 1 of
// the document date; on consignment they stay empty and locked. A purchase
// with VAT (22) is resold under the same code, locked; an exempt one (N10)
// opens the resale code, where a code with a rate is refused. Esc on the
// purchase list empties it with its resale code; "No" chosen for the
// consignment switches the margin data on whatever the purchase code.
TEST_F(FontiGesfat, TradeInVatLookupsAndMarginData)
{
    aggiungi(e->tab_iva, {{"CODICE", QStringLiteral("N10")},
                          {"DESCRIZION", QStringLiteral("ESENTE ART. 10")},
                          {"ESENZIONE", QStringLiteral("ART. 10")},
                          {"ACC4", QStringLiteral("A")}});
    e->tab_iva.Unlock(0);
    const auto iva = [&](const char *codice) {
        for (uint32_t r = 1; r <= e->tab_iva.RecCount(); ++r) {
            e->tab_iva.Go(r);
            if (e->tab_iva.GetTrimString("CODICE") == QLatin1String(codice))
                return r;
        }
        return 0u;
    };
    const uint32_t a41 = iva("A41"), n10 = iva("N10"), ventidue = iva("22");
    ASSERT_TRUE(a41 && n10 && ventidue);
    nuova(permuta_causale);
    Fonti_gesfat &p = f->Fonti();
    ASSERT_TRUE(f->PC_DOCUMENTO->userChange(f->PC_DOCUMENTO->indexOf(p.dxTS_PERMUTA)));
    pump();
    const auto margine = [&](bool acceso) {
        EXPECT_EQ(p.ED_P_CIVAMAR->text(), acceso ? QStringLiteral("22") : QString());
        EXPECT_EQ(p.AE_P_NUMERO->text(), acceso ? QStringLiteral("1") : QString());
        EXPECT_EQ(p.ME_P_DATA->date(), acceso ? QDate(2025, 3, 10) : QDate());
        for (QLineEdit *c :
             {p.ED_P_CIVAMAR, static_cast<QLineEdit *>(p.AE_P_NUMERO), static_cast<QLineEdit *>(p.ME_P_DATA)})
            EXPECT_EQ(c->isReadOnly(), !acceso) << c->objectName().toStdString();
        EXPECT_EQ(p.BTR_IVAMAR->isHidden(), !acceso);
    };

    scegli(a41);
    windowClick(p.BTR_IVAACQ);
    EXPECT_EQ(p.ED_P_CIVAACQ->text(), QStringLiteral("A41"));
    EXPECT_EQ(p.LB_D_IVAACQ->text(), QStringLiteral("ACQUISTO REGIME MARGINE"));
    EXPECT_EQ(p.ED_P_CIVAVEN->text(), QStringLiteral("V41"));
    EXPECT_EQ(p.LB_D_IVAVEN->text(), QStringLiteral("VENDITA REGIME MARGINE"));
    EXPECT_TRUE(p.ED_P_CIVAVEN->isReadOnly());
    EXPECT_TRUE(p.BTR_IVAVEN->isHidden());
    margine(true);

    p.CB_CVEND->setCurrentIndex(1);
    windowClick(p.BTR_IVAACQ);
    margine(false);

    scegli(ventidue);
    windowClick(p.BTR_IVAACQ);
    EXPECT_EQ(p.ED_P_CIVAVEN->text(), QStringLiteral("22"));
    EXPECT_TRUE(p.ED_P_CIVAVEN->isReadOnly());
    EXPECT_TRUE(p.BTR_IVAVEN->isHidden());
    EXPECT_DOUBLE_EQ(p.Aliquota_acquisto_permuta, 22);
    EXPECT_DOUBLE_EQ(p.Aliquota_vendita_permuta, 22);
    margine(false);
    // From "Si" to "No": the margin data whatever the purchase code.
    p.ED_P_CIVAMAR->setFocus();
    press(p.CB_CVEND, Qt::Key_Up);
    ASSERT_EQ(p.CB_CVEND->currentIndex(), 0);
    margine(true);

    scegli(n10);
    windowClick(p.BTR_IVAACQ);
    EXPECT_TRUE(p.ED_P_CIVAVEN->text().isEmpty());
    EXPECT_FALSE(p.ED_P_CIVAVEN->isReadOnly());
    EXPECT_FALSE(p.BTR_IVAVEN->isHidden());
    EXPECT_DOUBLE_EQ(p.Aliquota_vendita_permuta, 0);
    margine(false);
    scegli(ventidue);
    windowClick(p.BTR_IVAVEN);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice non congruente con il Codice Iva di Acquisto."));
    EXPECT_TRUE(p.ED_P_CIVAVEN->text().isEmpty());
    EXPECT_TRUE(p.LB_D_IVAVEN->text().isEmpty());
    EXPECT_DOUBLE_EQ(p.Aliquota_vendita_permuta, 0);

    scegli(0);
    windowClick(p.BTR_IVAACQ);
    EXPECT_TRUE(p.ED_P_CIVAACQ->text().isEmpty());
    EXPECT_TRUE(p.LB_D_IVAACQ->text().isEmpty());
    EXPECT_TRUE(p.ED_P_CIVAVEN->text().isEmpty());
    EXPECT_TRUE(p.LB_D_IVAVEN->text().isEmpty());
    EXPECT_DOUBLE_EQ(p.Aliquota_acquisto_permuta, 0);

    // A margin code missing from TAB_IVA is not offered.
    modifica(tab_aut, 1, {{"AU_PERMAR", QStringLiteral("X99")}});
    tab_aut.Unlock(0);
    scegli(a41);
    windowClick(p.BTR_IVAACQ);
    EXPECT_TRUE(p.ED_P_CIVAMAR->text().isEmpty());
    EXPECT_TRUE(p.LB_D_IVAMAR->text().isEmpty());
    EXPECT_EQ(p.AE_P_NUMERO->text(), QStringLiteral("1"));
    EXPECT_FALSE(p.ED_P_CIVAMAR->isReadOnly());
    Ganci_lib().liste.lista = {};
}

// A used vehicle is invoiced alone under the used-vehicle causal; the
// transfer of ownership and the accessory stay for a second invoice under
// an ordinary causal, which warns that the contract was invoiced and has
// no vehicle line: 250.00 + 19.00 = 269.00, VAT 59.18, total 328.18.
TEST_F(FontiGesfat, UsedVehicleContractIsInvoicedInTwo)
{
    const uint32_t usato_prima = contratto_usato(8);

    nuova(e->usato);
    campo(f->Fonti().AE_NCONTRA, QStringLiteral("8"));
    ASSERT_EQ(f->Fonti().Num_contratto, 8) << ultimo().toStdString();
    EXPECT_TRUE(f->Fonti().Resto_contratto_usato);
    EXPECT_EQ(f->CB_LISTINO->currentIndex(), 1);
    // The frame's account is empty: the used-vehicle sales account.
    EXPECT_EQ(righe(),
              (std::vector<Riga>{{"V", ".3", 0, 0, 0, "", 0, 0}, {"M", "PUNTO", 1, 6000, 6000, "V41", 60, 2}}));
    ASSERT_TRUE(salva()) << servizi.prompts.texts().join(u'|').toStdString();
    const double prima = valore(e->fatture, e->fatture.RecCount(), "NUMERO");
    EXPECT_EQ(testo(contratt, usato_prima, "STATO"), QStringLiteral("F"));

    nuova(e->fattura);
    campo(f->Fonti().AE_NCONTRA, QStringLiteral("8"));
    ASSERT_EQ(f->Fonti().Num_contratto, 8) << ultimo().toStdString();
    EXPECT_TRUE(servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE ! Contratto già fatturato")));
    resto_caricato();
    ASSERT_TRUE(salva()) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_DOUBLE_EQ(valore(contratt, usato_prima, "NUMFAT"), prima + 1);
}

namespace {
const QString Resto_proposto = QStringLiteral(
    "ATTENZIONE !\n\nE' stato Fatturato un Contratto riguardante un Mezzo Usato.\n\nNello stesso Contratto sono "
    "state specificate delle voci\nrelative ad Accessori/Ricambi o Passaggio di Proprità : verrà\nautomaticamente "
    "proposta la Fattura per la differenza.");
}

// With the remainder causal configured, saving the used vehicle proposes
// the second invoice at once: the remainder causal, the contract, the
// transfer of ownership and the accessory (250.00 + 2 x 9.50 = 269.00,
// VAT 269.00 x 22 % = 59.18, total 328.18), without the warning that the
// contract was invoiced. Saved, it marks the contract with its number and
// proposes nothing more.
TEST_F(FontiGesfat, UsedVehicleSaveProposesTheRemainderInvoice)
{
    const uint32_t contratto = contratto_usato(8);
    const uint32_t resto = causale_resto();

    nuova(e->usato);
    campo(f->Fonti().AE_NCONTRA, QStringLiteral("8"));
    ASSERT_EQ(f->Fonti().Num_contratto, 8) << ultimo().toStdString();
    ASSERT_TRUE(salva()) << servizi.prompts.texts().join(u'|').toStdString();
    const uint32_t usato = e->fatture.RecCount();
    EXPECT_EQ(volte(Resto_proposto), 1);

    Fonti_gesfat &p = f->Fonti();
    EXPECT_FALSE(f->Caricato);
    EXPECT_EQ(int(f->AE_CODCAUSA->value()), int(resto));
    EXPECT_EQ(f->ME_DATA->date(), QDate::currentDate());
    EXPECT_EQ(p.Num_contratto, 8);
    EXPECT_EQ(p.Rec_contratto, contratto);
    EXPECT_EQ(p.ME_DCONTRA->date(), il);
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_FALSE(f->PN_CLIENTE->isEnabled());
    EXPECT_FALSE(servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE ! Contratto già fatturato")));
    resto_caricato();
    EXPECT_EQ(descrizioni()[0], QStringLiteral("Contratto N. 8 del 01.03.2025"));

    ASSERT_TRUE(salva()) << servizi.prompts.texts().join(u'|').toStdString();
    const uint32_t differenza = e->fatture.RecCount();
    EXPECT_EQ(differenza, usato + 1);
    EXPECT_DOUBLE_EQ(valore(e->fatture, differenza, "CODCAUSA"), resto);
    EXPECT_DOUBLE_EQ(valore(e->fatture, differenza, "NCONTRA"), 8);
    EXPECT_NEAR(valore(e->fatture, differenza, "TGEN"), 328.18, 0.001);
    EXPECT_EQ(testo(contratt, contratto, "STATO"), QStringLiteral("F"));
    EXPECT_DOUBLE_EQ(valore(contratt, contratto, "NUMFAT"), valore(e->fatture, differenza, "NUMERO"));
    EXPECT_DOUBLE_EQ(valore(contratt, contratto, "CAUFAT"), resto);
    EXPECT_EQ(volte(Resto_proposto), 1);
    EXPECT_TRUE(righe().empty());
    EXPECT_EQ(f->Fonti().Num_contratto, 0);
}

// Nothing is proposed without a remainder causal, with one that may not
// invoice the remainder, for a stored invoice saved again or for one that
// can no longer change: the form is left empty for a new invoice.
TEST_F(FontiGesfat, NoRemainderProposedOutsideANewUsedVehicleInvoice)
{
    const struct
    {
        const char *caso;
        bool configurata;
        const char *campo, *valore; // how the remainder causal is spoilt
    } casi[] = {
        {"no remainder causal", false, nullptr, nullptr},
        {"used-vehicle causal", true, "USATO", "S"},
        {"articles only", true, "SELARTICO", "A"},
    };
    int numero = 8;
    uint32_t salvata = 0;
    for (const auto &c : casi) {
        SCOPED_TRACE(c.caso);
        if (f) {
            chiudi(f);
            f = nullptr;
        }
        if (c.configurata)
            causale_resto({{c.campo, QString::fromLatin1(c.valore)}});
        contratto_usato(numero);
        nuova(e->usato);
        campo(f->Fonti().AE_NCONTRA, QString::number(numero++));
        ASSERT_TRUE(f->Fonti().Resto_contratto_usato) << ultimo().toStdString();
        ASSERT_TRUE(salva()) << servizi.prompts.texts().join(u'|').toStdString();
        salvata = e->fatture.RecCount();
        EXPECT_EQ(volte(Resto_proposto), 0);
        EXPECT_EQ(int(f->AE_CODCAUSA->value()), 0);
        EXPECT_TRUE(righe().empty());
    }

    // A usable causal from now on; the stored used-vehicle invoice changed,
    // then sent (it can no longer change), saved each time.
    chiudi(f);
    f = nullptr;
    causale_resto();
    f = apri(*menu);
    ASSERT_NE(f, nullptr);
    for (bool inviata : {false, true}) {
        SCOPED_TRACE(inviata ? "sent" : "changed");
        if (inviata) {
            modifica(e->fatture, salvata, {{"INVIATA", QStringLiteral("1")}});
            e->fatture.Unlock(0);
        }
        ASSERT_TRUE(f->Carica_dati(salvata));
        EXPECT_EQ(f->Documento().Sola_lettura(), inviata);
        EXPECT_EQ(f->Fonti().Num_contratto, numero - 1);
        press(f->AE_PAGAMENTO, Qt::Key_F10);
        pump();
        EXPECT_FALSE(f->Caricato) << servizi.prompts.texts().join(u'|').toStdString();
        EXPECT_EQ(volte(Resto_proposto), 0);
        EXPECT_EQ(int(f->AE_CODCAUSA->value()), 0);
        EXPECT_TRUE(righe().empty());
    }
}

// A contract handed over from outside (the contract form through the main
// menu): a new-vehicle contract not fully paid is loaded without the
// administrator's password that typing its number asks, without the
// payment's surcharge, and the causal filter given survives the causal's
// reset: 15,000.00 at 22 %, VAT 3,300.00, total 18,300.00. One the causal
// may not invoice leaves an empty invoice; an invoice being changed is not
// dropped for a hand-over.
TEST_F(FontiGesfat, ContractHandedOverFromOutside)
{
    contratto_nuovo({{"TIMPSAL", 5000}});
    anno_corrente();
    modifica(e->condpag, e->contanti, {{"MAGGIORAZI", 3}});
    e->condpag.Unlock(0);
    const uint32_t contratto = 1;
    // The password window, when one comes up, is closed: refused.
    bool chiesta = false;
    QTimer guardia;
    guardia.setInterval(10);
    QObject::connect(&guardia, &QTimer::timeout, [&chiesta] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            chiesta = true;
            w->close();
        }
    });
    guardia.start();

    // Typed, the unpaid contract wants the password.
    nuova(e->fattura);
    scegli(0);
    campo(f->Fonti().AE_NCONTRA, QStringLiteral("7"));
    EXPECT_TRUE(chiesta);
    EXPECT_EQ(f->Fonti().Num_contratto, 0);

    chiesta = false;
    const QString filtro = QStringLiteral("UPPER(TIPO)=\"F\" .AND. UPPER(CLI_FOR)=\"C\"");
    const QString filtro_sql = QStringLiteral("UPPER(TIPO)='F' AND UPPER(CLI_FOR)='C'");
    Richieste_menu &r = menu->Richieste;
    r.Rec_contratto_fattura = int(contratto);
    r.Causale_contratto_fattura = int(e->fattura);
    r.Filtro_causali_contratto = filtro;
    r.Filtro_causali_contratto_sql = filtro_sql;
    menu->Clic_voce(QStringLiteral("gesfat"));
    pump();
    EXPECT_FALSE(chiesta);
    EXPECT_EQ(r.Rec_contratto_fattura, 0);
    EXPECT_TRUE(r.Filtro_causali_contratto.isEmpty());
    Fonti_gesfat &p = f->Fonti();
    ASSERT_EQ(p.Num_contratto, 7) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(p.Rec_contratto, contratto);
    EXPECT_TRUE(p.Contratto_passato);
    EXPECT_EQ(int(f->AE_CODCAUSA->value()), int(e->fattura));
    EXPECT_EQ(f->Filtro_causali, filtro);
    EXPECT_EQ(f->Filtro_causali_sql, filtro_sql);
    EXPECT_DOUBLE_EQ(f->Documento().maggiorazione_pagamento, 0);
    EXPECT_EQ(righe(),
              (std::vector<Riga>{{"V", ".3", 0, 0, 0, "", 0, 0}, {"M", "PUNTO", 1, 15000, 15000, "22", 60, 1}}));
    const Totali_fattura t = f->Documento().Totale_documento();
    EXPECT_NEAR(t.imponibile, 15000, 0.001);
    EXPECT_NEAR(t.iva, 3300, 0.001);
    EXPECT_NEAR(t.documento, 18300, 0.001);
    ASSERT_TRUE(salva()) << servizi.prompts.texts().join(u'|').toStdString();
    const uint32_t fattura = e->fatture.RecCount();
    EXPECT_DOUBLE_EQ(valore(contratt, contratto, "NUMFAT"), valore(e->fatture, fattura, "NUMERO"));
    EXPECT_EQ(f->Filtro_causali, TFM_GESFAT::Filtro_causali_fattura);

    // A trade-in the causal does not take: refused, nothing left behind.
    const uint32_t permuta = aggiungi(contratt, {{"NUMERO", 9},
                                                 {"DATA", il},
                                                 {"CODCAUSA", 1},
                                                 {"MMCC", 1},
                                                 {"SSSS", 7},
                                                 {"PAGAMENTO", double(e->contanti)},
                                                 {"MEZZO", QStringLiteral("PUNTO")},
                                                 {"TELAIO", QStringLiteral("ZFA1990000P222222")},
                                                 {"PREZZO", 9000},
                                                 {"ALQLIS", QStringLiteral("22")},
                                                 {"TIMPPER", 1000}});
    contratt.Unlock(0);
    EXPECT_FALSE(p.Passa_contratto(permuta, int(e->fattura), filtro, filtro_sql));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Contratto non selezionabile."));
    EXPECT_EQ(int(f->AE_CODCAUSA->value()), 0);
    EXPECT_TRUE(p.AE_NCONTRA->text().trimmed().isEmpty());
    EXPECT_FALSE(p.ME_DCONTRA->date().isValid());
    EXPECT_EQ(p.Num_contratto, 0);
    EXPECT_EQ(p.Rec_contratto, 0u);
    EXPECT_FALSE(p.Contratto_passato);
    EXPECT_EQ(f->Filtro_causali, TFM_GESFAT::Filtro_causali_fattura);
    EXPECT_TRUE(righe().empty());

    // The stored invoice being changed stays.
    ASSERT_TRUE(f->Carica_dati(fattura));
    r.Rec_contratto_fattura = int(permuta);
    r.Causale_contratto_fattura = int(e->fattura);
    menu->Clic_voce(QStringLiteral("gesfat"));
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nLa Gestione delle Fatture è già aperta\nin modifica di "
                                       "un'altro documento.\n\nImpossibile eseguire l'operazione richiesta."));
    EXPECT_TRUE(f->Caricato);
    EXPECT_EQ(f->Documento().Record_fattura(), fattura);
    EXPECT_EQ(r.Rec_contratto_fattura, 0);

    // So does a new invoice with a line typed and not yet saved.
    f->Domanda_uscita_attiva = false;
    press(f->ME_DATA, Qt::Key_F4);
    nuova(e->fattura);
    ASSERT_FALSE(f->Caricato);
    Tabella &b = f->Documento().Buffer();
    b.AppendBlank();
    b.ReplaceString("TIPO", "A");
    b.ReplaceString("ARTICOLO", "PUNTO");
    b.ReplaceDouble("QTA", 1);
    b.Commit();
    const qsizetype messaggi = servizi.prompts.texts().size();
    r.Rec_contratto_fattura = int(permuta);
    r.Causale_contratto_fattura = int(e->fattura);
    menu->Clic_voce(QStringLiteral("gesfat"));
    pump();
    ASSERT_EQ(servizi.prompts.texts().size(), messaggi + 1);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nLa Gestione delle Fatture è già aperta\nin modifica di "
                                       "un'altro documento.\n\nImpossibile eseguire l'operazione richiesta."));
    EXPECT_EQ(b.RecCount(), 1u);
    EXPECT_EQ(f->Fonti().Num_contratto, 0);
    guardia.stop();
}

// A contract handed over while a new invoice holds typed lines, not yet
// saved: refused with the menu's message, the lines and the header stay,
// nothing of the contract comes in. Once that invoice is saved and the form
// cleared, the same hand-over goes through.
TEST_F(FontiGesfat, ContractHandOverRefusedWhileANewInvoiceHoldsLines)
{
    contratto_nuovo({});
    anno_corrente();
    nuova(e->fattura);
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->AE_MMCC, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("2")));
    const std::vector<Riga> digitate = righe();
    ASSERT_EQ(digitate.size(), 1u) << servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_FALSE(f->Caricato);

    Richieste_menu &q = menu->Richieste;
    q.Rec_contratto_fattura = 1;
    q.Causale_contratto_fattura = int(e->fattura);
    menu->Clic_voce(QStringLiteral("gesfat"));
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nLa Gestione delle Fatture è già aperta\nin modifica di "
                                       "un'altro documento.\n\nImpossibile eseguire l'operazione richiesta."));
    EXPECT_EQ(q.Rec_contratto_fattura, 0);
    EXPECT_EQ(righe(), digitate);
    EXPECT_EQ(f->Fonti().Num_contratto, 0);
    EXPECT_FALSE(f->Fonti().Contratto_passato);
    EXPECT_EQ(int(f->AE_MMCC->value()), 1);
    EXPECT_EQ(int(f->AE_SSSS->value()), 7);

    // Saved, the form is new again: the contract comes in.
    ASSERT_TRUE(salva()) << servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_TRUE(righe().empty());
    q.Rec_contratto_fattura = 1;
    q.Causale_contratto_fattura = int(e->fattura);
    menu->Clic_voce(QStringLiteral("gesfat"));
    pump();
    EXPECT_EQ(f->Fonti().Num_contratto, 7) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(f->Fonti().Contratto_passato);
}

// A job sheet typed by number gives the header (code, customer, payment,
// list 1 for list 0, discount 10 %, note with frame and plate) and its
// lines with the workshop account on parts and no account on labour
// without one: (2 x 9.50 + 1.5 x 30.00) less 10 % = 57.60, VAT 12.67,
// total 70.27. Saved, the sheet is invoiced and cannot be typed again.
TEST_F(FontiGesfat, JobSheetIsInvoicedOnce)
{
    const uint32_t scheda = aggiungi(officina, {{"NUMERO", 15},
                                                {"DATA", il},
                                                {"CODCAUSA", 1},
                                                {"SIGLA", QStringLiteral("OF")},
                                                {"MMCC", 1},
                                                {"SSSS", 7},
                                                {"PAGAMENTO", double(e->contanti)},
                                                {"LISTINO", 0},
                                                {"SCONTO1", 10},
                                                {"TELAIO", QStringLiteral("ZFA1990000P222222")},
                                                {"TARGA", QStringLiteral("EF456GH")},
                                                {"STATO", QStringLiteral("A")}});
    auto riga = [&](const char *tipo, const char *articolo, double qta, double prezzo, const char *desc) {
        aggiungi(offmov, {{"NUMERO", 15},
                          {"DATA", il},
                          {"CODCAUSA", 1},
                          {"TIPO", QString::fromLatin1(tipo)},
                          {"ARTICOLO", QString::fromLatin1(articolo)},
                          {"DESC", QString::fromLatin1(desc)},
                          {"QTA", qta},
                          {"PREZZO", prezzo},
                          {"IVA", QStringLiteral("22")}});
    };
    riga("A", "A1", 2, 9.5, "VITE 6X40");
    riga("V", "MANOD", 1.5, 30, "MANODOPERA");
    riga("V", ".3", 0, 0, "Controllo freni");
    officina.Unlock(0);
    offmov.Unlock(0);

    nuova(scheda_causale);
    // The lines page wants the sheet first.
    press(f->AE_CODCAUSA, Qt::Key_F9);
    EXPECT_FALSE(f->Nel_corpo());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il n° scheda officina prima di accedere al "
                                       "dettaglio del documento"));

    campo(f->Fonti().AE_N_LAVOFFIC, QStringLiteral("15"));
    ASSERT_EQ(f->Fonti().Num_scheda, 15) << ultimo().toStdString();
    EXPECT_EQ(f->ED_SIGLA->text(), QStringLiteral("OF"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(f->ED_NOTE->text(), QStringLiteral("ZFA1990000P222222 EF456GH"));
    EXPECT_EQ(f->CB_LISTINO->currentIndex(), 0);
    EXPECT_DOUBLE_EQ(f->AE_SCONTO1->value(), 10);
    // The sheet's discounts of 0 leave their fields empty.
    EXPECT_TRUE(f->AE_SCONTO2->text().trimmed().isEmpty()) << f->AE_SCONTO2->text().toStdString();
    EXPECT_TRUE(f->AE_SCONTOPAG->text().trimmed().isEmpty()) << f->AE_SCONTOPAG->text().toStdString();
    EXPECT_FALSE(f->PN_CLIENTE->isEnabled());
    EXPECT_EQ(righe(), (std::vector<Riga>{{"V", ".3", 0, 0, 0, "", 0, 0},
                                          {"A", "A1", 2, 9.5, 19, "22", 61, 1},
                                          {"V", "MANOD", 1.5, 30, 45, "22", 0, 0},
                                          {"V", ".3", 0, 0, 0, "22", 0, 0}}));
    EXPECT_EQ(descrizioni().first(), QStringLiteral("Scheda N. 15 del 01.03.2025"));
    Tabella &b = f->Documento().Buffer();
    b.Go(2);
    EXPECT_DOUBLE_EQ(b.GetDouble("LP_PREZZO"), 9.5);
    EXPECT_DOUBLE_EQ(b.GetDouble("LP_IMPORTO"), 19);
    const Totali_fattura t = f->Documento().Totale_documento();
    EXPECT_NEAR(t.imponibile, 57.60, 0.001);
    EXPECT_NEAR(t.iva, 12.67, 0.001);
    EXPECT_NEAR(t.documento, 70.27, 0.001);
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    EXPECT_TRUE(f->Nel_corpo());
    press(f->DBG_FAT, Qt::Key_F9);

    ASSERT_TRUE(salva()) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(testo(officina, scheda, "STATO"), QStringLiteral("F"));
    EXPECT_DOUBLE_EQ(valore(e->fatture, e->fatture.RecCount(), "N_LAVOFFIC"), 15);

    // Invoiced: typed again, the sheet is not found and the list gives none.
    nuova(scheda_causale);
    scegli(0);
    Ganci_lib().liste_documenti[Lista_documenti::SchedeOfficina] = {}; // left with Esc
    campo(f->Fonti().AE_N_LAVOFFIC, QStringLiteral("15"));
    EXPECT_EQ(f->Fonti().Num_scheda, 0);
    EXPECT_TRUE(righe().empty());

    // Handed over by the menu while an invoice is being changed: refused,
    // the invoice stays, the request is cleared.
    const uint32_t salvata = e->fatture.RecCount();
    ASSERT_TRUE(f->Carica_dati(salvata));
    Richieste_menu &r = menu->Richieste;
    r.Num_scheda_officina = int(scheda);
    r.Causale_scheda_officina = int(scheda_causale);
    menu->Clic_voce(QStringLiteral("gesfat"));
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nLa Gestione delle Fatture è già aperta\nin modifica di "
                                       "un'altro documento.\n\nImpossibile eseguire l'operazione richiesta."));
    EXPECT_TRUE(f->Caricato);
    EXPECT_EQ(f->Documento().Record_fattura(), salvata);
    EXPECT_EQ(r.Num_scheda_officina, 0);
    EXPECT_EQ(r.Causale_scheda_officina, 0);
}

// A job sheet handed over to a new invoice begun by hand: the form starts
// over (number emptied, date today) before the sheet's causal and lines.
TEST_F(FontiGesfat, JobSheetHandedOverStartsANewInvoice)
{
    const Oggi_fissato oggi(QDate(2025, 3, 10));
    const uint32_t scheda = aggiungi(
        officina,
        {{"NUMERO", 15}, {"DATA", il}, {"CODCAUSA", 1}, {"MMCC", 1}, {"SSSS", 7}, {"STATO", QStringLiteral("A")}});
    officina.Unlock(0);
    due_a1(offmov, 15);
    f = apri(*menu);
    ASSERT_NE(f, nullptr);
    f->AE_NUMERO->setValue(77);
    f->ME_DATA->setDate(QDate(2025, 2, 3));
    ASSERT_FALSE(f->Caricato);

    Richieste_menu &r = menu->Richieste;
    r.Num_scheda_officina = int(scheda);
    r.Causale_scheda_officina = int(scheda_causale);
    menu->Clic_voce(QStringLiteral("gesfat"));
    pump();
    EXPECT_EQ(int(f->AE_CODCAUSA->value()), int(scheda_causale));
    ASSERT_EQ(f->Fonti().Num_scheda, 15) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(int(f->AE_NUMERO->value()), 0);
    EXPECT_EQ(f->ME_DATA->date(), QDate(2025, 3, 10));
    const std::vector<Riga> v = righe(); // the sheet's heading, then its line
    ASSERT_EQ(v.size(), 2u);
    EXPECT_EQ(v[1].articolo, QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(v[1].qta, 2);
}

// A job sheet of a customer no longer on file is refused with its own
// message while it loads, and leaves an empty invoice.
TEST_F(FontiGesfat, JobSheetOfAMissingCustomerIsRefused)
{
    aggiungi(officina, {{"NUMERO", 16}, {"DATA", il}, {"CODCAUSA", 1}, {"MMCC", 1}, {"SSSS", 99}});
    officina.Unlock(0);
    due_a1(offmov, 16);
    nuova(scheda_causale);
    QString stato;
    servizi.prompts.onCall = [&](const ui::PromptCall &) { stato = f->SB_INFO->panelText(0); };
    campo(f->Fonti().AE_N_LAVOFFIC, QStringLiteral("16"));
    servizi.prompts.onCall = {};
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE !\n\nCliente inesistente.\n\nImpossibile selezionare la Scheda Officina."));
    EXPECT_EQ(volte(QStringLiteral("ATTENZIONE ! Cliente inesistente")), 0);
    EXPECT_EQ(stato, QStringLiteral(" Caricamento Scheda in corso ..."));
    EXPECT_EQ(f->SB_INFO->panelText(0), f->Testo_stato);
    EXPECT_EQ(f->Fonti().Num_scheda, 0);
    EXPECT_TRUE(righe().empty());
    EXPECT_TRUE(f->PN_CLIENTE->isEnabled());
}

// The sheet's lines are checked on the sheet's own exit deposit: two pieces
// of A1 (20 in stock) out of deposit 2 holding one are refused with the
// warning and keep their quantity; out of deposit 1 holding ten they pass.
// Either way the line is 2 x 9.50 = 19.00 and the customer,
// new customer button and card included, is locked after the load.
TEST_F(FontiGesfat, JobSheetLinesAreCheckedOnTheSheetsDeposit)
{
    modifica(e->tab_mag, 1, {{"CHEKGIACEN", QStringLiteral("S")}});
    e->tab_mag.Unlock(0);
    aggiungi(conferma->depositi,
             {{"TIPO", QStringLiteral("A")}, {"CODICE", QStringLiteral("A1")}, {"QTA1", 10}, {"QTA2", 1}});
    conferma->depositi.Unlock(0);
    const QString rifiuto =
        QStringLiteral("ATTENZIONE !\n\nArticolo : A1/VITE 6X40.\n\nQtà selezionata : 2,000\n\nQtà non disponibile.");
    struct Caso
    {
        int numero, deposito;
        bool rifiutata;
    };
    for (const Caso c : {Caso{17, 2, true}, Caso{18, 1, false}}) {
        SCOPED_TRACE(c.deposito);
        aggiungi(
            officina,
            {{"NUMERO", c.numero}, {"DATA", il}, {"CODCAUSA", 1}, {"MMCC", 1}, {"SSSS", 7}, {"DEPUSCITA", c.deposito}});
        officina.Unlock(0);
        due_a1(offmov, c.numero);
        nuova(scheda_causale);
        f->CB_DEPUSCITA->setCurrentIndex(c.deposito == 2 ? 1 : 2); // another deposit before the sheet
        const int prima = volte(rifiuto);
        campo(f->Fonti().AE_N_LAVOFFIC, QString::number(c.numero));
        ASSERT_EQ(f->Fonti().Num_scheda, c.numero) << ultimo().toStdString();
        EXPECT_EQ(f->CB_DEPUSCITA->currentIndex(), c.deposito);
        EXPECT_EQ(volte(rifiuto) - prima, c.rifiutata ? 1 : 0) << ultimo().toStdString();
        Tabella &b = f->Documento().Buffer();
        b.Go(2);
        EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 2);
        EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 19);
        EXPECT_FALSE(f->PN_CLIENTE->isEnabled());
        EXPECT_FALSE(f->Cliente().BTR_NEWCLI->isEnabled());
        EXPECT_FALSE(f->ED_CFIDELITY->isEnabled());
    }
}

// With campaign quantities on (QTACAMPAGNA), a campaign running on the
// invoice's date holds back its quantity: deposit 1 holds ten pieces of A1,
// nine are promised, so the sheet's two are refused with the warning and
// kept; a campaign that ended the day before holds nothing back.
TEST_F(FontiGesfat, JobSheetLinesHoldBackTheCampaignQuantities)
{
    modifica(e->tab_mag, 1, {{"CHEKGIACEN", QStringLiteral("S")}});
    e->tab_mag.Unlock(0);
    aggiungi(conferma->depositi, {{"TIPO", QStringLiteral("A")}, {"CODICE", QStringLiteral("A1")}, {"QTA1", 10}});
    conferma->depositi.Unlock(0);
    Tabella campadet{QStringLiteral("CAMPADET")};
    apriTabella(campadet, campadet.Nome());
    QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
    QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESFAT.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[ATTIVA]\nQTACAMPAGNA=1\n");
    ini.close();
    const QString rifiuto =
        QStringLiteral("ATTENZIONE !\n\nArticolo : A1/VITE 6X40.\n\nQtà selezionata : 2,000\n\nQtà non disponibile.");
    struct Caso
    {
        int numero;
        QDate fine;
        bool rifiutata;
    };
    const uint32_t campagna = aggiungi(campadet, {{"NUMERO", 1},
                                                  {"ARTICOLO", QStringLiteral("A1")},
                                                  {"DATAINI", QDate(2025, 3, 1)},
                                                  {"DATAFIN", QDate(2025, 3, 31)},
                                                  {"QTA", 9}});
    campadet.Unlock(0);
    for (const Caso c : {Caso{21, QDate(2025, 3, 31), true}, Caso{22, QDate(2025, 3, 9), false}}) {
        SCOPED_TRACE(c.numero);
        modifica(campadet, campagna, {{"DATAFIN", c.fine}});
        campadet.Unlock(0);
        aggiungi(officina,
                 {{"NUMERO", c.numero}, {"DATA", il}, {"CODCAUSA", 1}, {"MMCC", 1}, {"SSSS", 7}, {"DEPUSCITA", 1}});
        officina.Unlock(0);
        due_a1(offmov, c.numero);
        nuova(scheda_causale);
        const int prima = volte(rifiuto);
        campo(f->Fonti().AE_N_LAVOFFIC, QString::number(c.numero));
        ASSERT_EQ(f->Fonti().Num_scheda, c.numero) << ultimo().toStdString();
        EXPECT_EQ(volte(rifiuto) - prima, c.rifiutata ? 1 : 0) << ultimo().toStdString();
        Tabella &b = f->Documento().Buffer();
        b.Go(2);
        EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 2);
    }
    QFile::remove(ini.fileName());
}

// A coupon of a split-payment customer: its lines take the split-payment
// VAT twin and, parts, the workshop account; it stays locked while on the form (another workstation cannot
// take it) and is collected by the save. A coupon already collected is
// refused from the list; one with a part out of stock loads nothing.
TEST_F(FontiGesfat, CouponIsLockedWhileInvoiced)
{
    const uint32_t coupon = aggiungi(tagliand, {{"NUMERO", 8},
                                                {"DATA", il},
                                                {"STATO", QStringLiteral("L")},
                                                {"MMCC", 1},
                                                {"SSSS", 8},
                                                {"LISTINO", 2},
                                                {"OGGETTO", QStringLiteral("TAGLIANDO 30.000 KM CON CAMBIO OLIO E "
                                                                           "FILTRI")}});
    aggiungi(taglidet, {{"NUMERO", 8},
                        {"DATA", il},
                        {"TIPO", QStringLiteral("A")},
                        {"ARTICOLO", QStringLiteral("A2")},
                        {"QTA", 1},
                        {"PREZZO", 20},
                        {"IVA", QStringLiteral("22")}});
    const uint32_t ritirato =
        aggiungi(tagliand, {{"NUMERO", 9}, {"DATA", il}, {"STATO", QStringLiteral("R")}, {"MMCC", 1}, {"SSSS", 7}});
    aggiungi(tagliand, {{"NUMERO", 10}, {"DATA", il}, {"STATO", QStringLiteral("I")}, {"MMCC", 1}, {"SSSS", 7}});
    aggiungi(taglidet, {{"NUMERO", 10},
                        {"DATA", il},
                        {"TIPO", QStringLiteral("A")},
                        {"ARTICOLO", QStringLiteral("A2")},
                        {"QTA", 6},
                        {"IVA", QStringLiteral("22")}});
    tagliand.Unlock(0);
    taglidet.Unlock(0);
    modifica(e->tab_mag, 1, {{"CHEKGIACEN", QStringLiteral("O")}});
    e->tab_mag.Unlock(0);
    modifica(e->tab_iva, 1, {{"IVA_SP", QStringLiteral("22S")}});
    e->tab_iva.Unlock(0);

    nuova(tagliando_causale);
    // The coupon list answers with the collected coupon.
    Ganci_lib().liste_documenti[Lista_documenti::Tagliandi] = [ritirato](Parametri_lista_documenti &p) {
        p.testate->Go(ritirato);
        return 1;
    };
    campo(f->Fonti().AE_N_LAVOFFIC, QStringLiteral("9"));
    Ganci_lib().liste_documenti[Lista_documenti::Tagliandi] = {};
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare tagliandi già Ritirati o Annullati."));
    EXPECT_EQ(f->Fonti().Num_scheda, 0);

    // Six pieces of A2 with five in stock: nothing loaded.
    campo(f->Fonti().AE_N_LAVOFFIC, QStringLiteral("10"));
    EXPECT_TRUE(ultimo().endsWith(QStringLiteral("Qtà non disponibile. Impossibile Fatturare la Scheda.")));
    EXPECT_TRUE(righe().empty());

    nuova(tagliando_causale);
    campo(f->Fonti().AE_N_LAVOFFIC, QStringLiteral("8"));
    ASSERT_EQ(f->Fonti().Num_scheda, 8) << ultimo().toStdString();
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("COMUNE DI PROVA"));
    EXPECT_EQ(f->ED_NOTE->text(), QStringLiteral("TAGLIANDO 30.000 KM CON CAMBIO OLIO"));
    EXPECT_EQ(f->CB_LISTINO->currentIndex(), 1);
    EXPECT_EQ(righe(), (std::vector<Riga>{{"V", ".3", 0, 0, 0, "", 0, 0}, {"A", "A2", 1, 20, 20, "22S", 61, 1}}));
    EXPECT_EQ(descrizioni().first(), QStringLiteral("Tagliando N. 8 del 01.03.2025"));
    // Another workstation's form cannot take it.
    Tabella altra(QStringLiteral("TAGLIAND"));
    apriTabella(altra, QStringLiteral("TAGLIAND"));
    EXPECT_FALSE(altra.Rlock(coupon));

    campo(f->AE_PAGAMENTO, QString::number(e->contanti));
    ASSERT_TRUE(salva()) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(testo(tagliand, coupon, "STATO"), QStringLiteral("R"));
    // The save released it.
    EXPECT_TRUE(altra.Rlock(coupon));
    altra.Unlock(0);

    // A coupon without a customer loads its lines and leaves the customer
    // to be chosen by name; the status bar gets its idle text back.
    aggiungi(tagliand, {{"NUMERO", 11}, {"DATA", il}, {"STATO", QStringLiteral("T")}});
    aggiungi(taglidet, {{"NUMERO", 11},
                        {"DATA", il},
                        {"TIPO", QStringLiteral("A")},
                        {"ARTICOLO", QStringLiteral("A2")},
                        {"QTA", 1},
                        {"PREZZO", 20},
                        {"IVA", QStringLiteral("22")}});
    tagliand.Unlock(0);
    taglidet.Unlock(0);
    nuova(tagliando_causale);
    campo(f->Fonti().AE_N_LAVOFFIC, QStringLiteral("11"));
    ASSERT_EQ(f->Fonti().Num_scheda, 11) << ultimo().toStdString();
    EXPECT_EQ(righe().size(), 2u);
    EXPECT_TRUE(f->PN_CLIENTE->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), f->ED_CLIENTE);
    EXPECT_EQ(f->SB_INFO->panelText(0), f->Testo_stato);
}

// A coupon chosen in the list that cannot be invoiced leaves no coupon of
// this form locked, the one loaded before included; a coupon with a ledger
// but no sub-account shows its ledger and leaves the customer to be chosen.
TEST_F(FontiGesfat, CouponListRefusalReleasesTheLockAndShowsTheAccount)
{
    const uint32_t coupon =
        aggiungi(tagliand, {{"NUMERO", 8}, {"DATA", il}, {"STATO", QStringLiteral("L")}, {"MMCC", 1}, {"SSSS", 8}});
    const uint32_t ritirato =
        aggiungi(tagliand, {{"NUMERO", 9}, {"DATA", il}, {"STATO", QStringLiteral("R")}, {"MMCC", 1}, {"SSSS", 7}});
    aggiungi(tagliand, {{"NUMERO", 12}, {"DATA", il}, {"STATO", QStringLiteral("T")}, {"MMCC", 1}});
    // The state is read as stored: a lower-case letter is none of I, T, P, L.
    const uint32_t minuscolo =
        aggiungi(tagliand, {{"NUMERO", 13}, {"DATA", il}, {"STATO", QStringLiteral("l")}, {"MMCC", 1}});
    for (int numero : {8, 12, 13})
        aggiungi(taglidet, {{"NUMERO", numero},
                            {"DATA", il},
                            {"TIPO", QStringLiteral("A")},
                            {"ARTICOLO", QStringLiteral("A2")},
                            {"QTA", 1},
                            {"PREZZO", 20},
                            {"IVA", QStringLiteral("22")}});
    tagliand.Unlock(0);
    taglidet.Unlock(0);

    Tabella altra(QStringLiteral("TAGLIAND"));
    apriTabella(altra, QStringLiteral("TAGLIAND"));
    for (const uint32_t rifiutato : {ritirato, minuscolo}) {
        SCOPED_TRACE(rifiutato);
        nuova(tagliando_causale);
        campo(f->Fonti().AE_N_LAVOFFIC, QStringLiteral("8"));
        ASSERT_EQ(f->Fonti().Num_scheda, 8) << ultimo().toStdString();
        ASSERT_FALSE(altra.Rlock(coupon));

        Ganci_lib().liste_documenti[Lista_documenti::Tagliandi] = [rifiutato](Parametri_lista_documenti &p) {
            p.testate->Go(rifiutato);
            return 1;
        };
        f->Fonti().BTR_OFFICINAClick();
        Ganci_lib().liste_documenti[Lista_documenti::Tagliandi] = {};
        EXPECT_EQ(ultimo(),
                  QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare tagliandi già Ritirati o Annullati."));
        EXPECT_EQ(f->Fonti().Num_scheda, 0);
        EXPECT_TRUE(f->Fonti().AE_N_LAVOFFIC->text().isEmpty());
        EXPECT_TRUE(altra.Rlock(coupon));
        altra.Unlock(0);
    }

    nuova(tagliando_causale);
    campo(f->Fonti().AE_N_LAVOFFIC, QStringLiteral("12"));
    ASSERT_EQ(f->Fonti().Num_scheda, 12) << ultimo().toStdString();
    EXPECT_EQ(f->AE_MMCC->text().trimmed(), QStringLiteral("1"));
    EXPECT_TRUE(f->AE_SSSS->text().trimmed().isEmpty());
    EXPECT_TRUE(f->ED_CLIENTE->text().isEmpty());
    EXPECT_EQ(righe().size(), 2u);
}

// The packaging card's list becomes a new invoice of the configured causal
// for the customer: the comment, then one ".2" line per item with a
// quantity (6 x 2.50 = 15.00) on TAB_MAG's ".2" account, the configured one
// not being in the chart of accounts.
TEST_F(FontiGesfat, PackagingListBecomesAnInvoice)
{
    QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
    QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/GESIMB.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[DOCUMENTO]\r\nCAUSALE=" + QByteArray::number(e->fattura) +
              "\r\nMMCC=62\r\nSSSS=3\r\nCOMMENTO1=Fatturazione imballi\r\nCOMMENTO2=\r\n");
    ini.close();
    // The invoice starts on today's date.
    aggiungi(e->tab_auv, {{"ANNO", QDate::currentDate().year()}, {"AU_NUM1", 1}});
    e->tab_auv.Unlock(0);
    f = apri(*menu);
    ASSERT_NE(f, nullptr);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    const QString voce1 = QStringLiteral("CAS") + QStringLiteral("CASSA LEGNO").leftJustified(50, u' ') +
                          QStringLiteral("NR22  000000006") + QStringLiteral("2,50").rightJustified(12, u' ');
    const QString voce2 = QStringLiteral("PAL") + QStringLiteral("PALLET").leftJustified(50, u' ') +
                          QStringLiteral("NR22  000000000") + QStringLiteral("9,00").rightJustified(12, u' ');
    f->Fonti().Genera_Fattura_Imballi(1, 7, voce1 + voce2);
    EXPECT_EQ(int(f->AE_CODCAUSA->value()), int(e->fattura));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(righe(), (std::vector<Riga>{{"V", ".3", 0, 0, 0, "", 0, 0}, {"V", ".2", 6, 2.5, 15, "22", 63, 4}}));
    EXPECT_EQ(descrizioni(),
              (QStringList{QStringLiteral("Fatturazione imballi"), QStringLiteral("CAS / CASSA LEGNO")}));

    // A customer not on file opens the customers list, as typed; none chosen,
    // an empty invoice.
    int liste = 0;
    Ganci_lib().liste.clienti = [&liste](Tabella &) {
        ++liste;
        return 0;
    };
    servizi.prompts.calls.clear();
    f->Fonti().Genera_Fattura_Imballi(1, 99, voce1);
    Ganci_lib().liste.clienti = {};
    EXPECT_EQ(liste, 1);
    EXPECT_FALSE(servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE ! Cliente inesistente")));
    EXPECT_TRUE(righe().empty());

    // No causal configured: an empty invoice.
    f->Fonti().Causale_imballi = 0;
    f->Fonti().Genera_Fattura_Imballi(1, 7, voce1);
    EXPECT_TRUE(righe().empty());
    EXPECT_EQ(int(f->AE_CODCAUSA->value()), 0);
    // A configured causal that does not take: an empty invoice as well.
    f->Fonti().Causale_imballi = 98;
    f->Fonti().Genera_Fattura_Imballi(1, 7, voce1);
    EXPECT_TRUE(righe().empty());
    EXPECT_EQ(int(f->AE_CODCAUSA->value()), 0);
}

// The customer packaging cards hand MARIO BIANCHI's positive period
// balances over through the main menu: CAS 6 (a 50-character description
// kept whole) and PAL 3 - 1 = 2; the invoice form starts the packaging
// invoice (6 x 2.50 = 15.00, 2 x 9.00 = 18.00), the packaging-movement form
// a sale of the same quantities, and the menu's fields are empty again.
TEST_F(FontiGesfat, PackagingCardsHandOverToTheInvoiceAndTheMovement)
{
    QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
    QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/GESIMB.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[DOCUMENTO]\r\nCAUSALE=" + QByteArray::number(e->fattura) +
              "\r\nMMCC=62\r\nSSSS=3\r\nCOMMENTO1=Fatturazione imballi\r\n");
    ini.close();
    aggiungi(e->tab_auv, {{"ANNO", QDate::currentDate().year()}, {"AU_NUM1", 1}});
    e->tab_auv.Unlock(0);
    modifica(e->clienti, 1, {{"GESIMB", 1}});
    e->clienti.Unlock(0);
    Tabella imballi, imbdet;
    apriTabella(imballi, QStringLiteral("IMBALLI"));
    apriTabella(imbdet, QStringLiteral("IMBDET"));
    const QString cassa = QStringLiteral("CASSA IN LEGNO DI ABETE PER FRUTTA E VERDURA 60X40");
    ASSERT_EQ(cassa.size(), 50);
    for (const auto &[codice, descrizione, prezzo] :
         {std::tuple{"CAS", cassa, 2.5}, std::tuple{"PAL", QStringLiteral("PALLET"), 9.0}})
        aggiungi(imballi, {{"CODICE", QString::fromLatin1(codice)},
                           {"IMBALLO", descrizione},
                           {"PREZZO", prezzo},
                           {"UM", QStringLiteral("NR")},
                           {"ALIQUOTA", QStringLiteral("22")}});
    for (const auto &[numero, tipo, codice, qta] :
         {std::tuple{1, "E", "CAS", 6}, std::tuple{1, "E", "PAL", 3}, std::tuple{2, "U", "PAL", 1}})
        aggiungi(imbdet, {{"NUMERO", numero},
                          {"DATA", QDate(2025, 2, numero)},
                          {"TIPO", QString::fromLatin1(tipo)},
                          {"MMCC", 1},
                          {"SSSS", 7},
                          {"IMBALLO", QString::fromLatin1(codice)},
                          {"QTA", qta}});
    menu->Clic_voce(QStringLiteral("SSMOVCLIIMB"));
    pump();
    TFM_SSMOVSCLIIMB *schede = FM_SSMOVSCLIIMB;
    ASSERT_NE(schede, nullptr) << ultimo().toStdString();
    press(schede->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(schede->Risultato()) << ultimo().toStdString();
    schede->TB_FATVEN->click();
    pump();

    f = FM_GESFAT;
    ASSERT_NE(f, nullptr) << ultimo().toStdString();
    EXPECT_EQ(int(f->AE_CODCAUSA->value()), int(e->fattura));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(righe(), (std::vector<Riga>{{"V", ".3", 0, 0, 0, "", 0, 0},
                                          {"V", ".2", 6, 2.5, 15, "22", 63, 4},
                                          {"V", ".2", 2, 9, 18, "22", 63, 4}}));
    EXPECT_EQ(descrizioni(), (QStringList{QStringLiteral("Fatturazione imballi"), QStringLiteral("CAS / ") + cassa,
                                          QStringLiteral("PAL / PALLET")}));
    ASSERT_NE(FM_GESMOVIMB, nullptr);
    EXPECT_EQ(FM_GESMOVIMB->CB_TIPO->currentText(), QStringLiteral("Vendita"));
    EXPECT_EQ(FM_GESMOVIMB->AE_SSSS->text(), QStringLiteral("7"));
    Tabella &b = FM_GESMOVIMB->Movimento().Buffer();
    QStringList mov;
    for (b.GoTop(); !b.Eof(); b.Skip(1))
        mov << b.GetTrimString("IMBALLO") + QLatin1Char(' ') + QString::number(b.GetInteger("QTA"));
    EXPECT_EQ(mov, (QStringList{QStringLiteral("CAS 6"), QStringLiteral("PAL 2")}));
    EXPECT_TRUE(menu->Richieste.Imballi_lista.isEmpty());
    EXPECT_EQ(menu->Richieste.Imballi_mmcc, 0);
    EXPECT_EQ(menu->Richieste.Imballi_ssss, 0);

    // A request without a customer or with a blank list only opens the
    // form: the movement being typed there stays as it is.
    FM_GESMOVIMB->ED_NOTE->setText(QStringLiteral("DA TENERE"));
    const QString voce = QStringLiteral("CAS") + cassa + QStringLiteral("000000001");
    const struct
    {
        int mmcc, ssss;
        QString lista;
    } vuote[] = {{0, 7, voce}, {1, 0, voce}, {1, 7, QStringLiteral("   ")}};
    for (const auto &v : vuote) {
        SCOPED_TRACE(v.mmcc * 10 + v.ssss);
        menu->Richieste.Imballi_mmcc = v.mmcc;
        menu->Richieste.Imballi_ssss = v.ssss;
        menu->Richieste.Imballi_lista = v.lista;
        menu->Clic_voce(QStringLiteral("GESMOVIMB"));
        pump();
        EXPECT_EQ(FM_GESMOVIMB->ED_NOTE->text(), QStringLiteral("DA TENERE"));
        EXPECT_EQ(FM_GESMOVIMB->CB_TIPO->currentText(), QStringLiteral("Vendita"));
        EXPECT_EQ(FM_GESMOVIMB->Movimento().Buffer().RecCount(), 2u);
        EXPECT_TRUE(menu->Richieste.Imballi_lista.isEmpty());
        EXPECT_EQ(menu->Richieste.Imballi_mmcc, 0);
        EXPECT_EQ(menu->Richieste.Imballi_ssss, 0);
    }

    // The invoice form busy with that invoice: its refusal; the movement
    // form gets its request all the same.
    schede->TB_FATVEN->click();
    pump();
    EXPECT_TRUE(servizi.prompts.texts().join(u'|').contains(
        QStringLiteral("La Gestione delle Fatture/Note di Credito è già\naperta in modifica di un'altro documento.")))
        << ultimo().toStdString();
    EXPECT_TRUE(menu->Richieste.Imballi_lista.isEmpty());
    FM_GESMOVIMB->close();
    schede->close();
    pump();
}

// A job sheet typed on its own form and handed over with F11: the invoice
// opens on the invoice causal with the sheet's line; saved, the sheet is
// invoiced ("F") and the article's workshop commitment, taken by the
// sheet's save, is released once.
TEST_F(FontiGesfat, JobSheetHandedOverWithF11IsInvoiced)
{
    Tabella meccani{QStringLiteral("MECCANI")}, articoli{QStringLiteral("ARTICOLI")};
    apriTabella(meccani, meccani.Nome());
    apriTabella(articoli, articoli.Nome());
    aggiungi(meccani, {{"NOMINATIVO", QStringLiteral("ROSSI MARCO")}});
    meccani.Unlock(0);
    const uint32_t lavorazione =
        aggiungi(e->causali, {{"DESC", QStringLiteral("SCHEDA OFFICINA")}, {"TIPO", QStringLiteral("T")}});
    e->causali.Unlock(0);
    const double impegno = valore(articoli, 1, "IMPE_PROD");
    // The invoice form already open on the area's year; the hand-over
    // starts a new invoice dated today.
    const Oggi_fissato oggi(QDate(2025, 3, 10));
    f = apri(*menu);
    ASSERT_NE(f, nullptr);
    f->ME_DATA->setDate(QDate(2025, 3, 10));

    menu->Clic_voce(QStringLiteral("gesoff"));
    TFM_GESOFF *s = FM_GESOFF;
    ASSERT_NE(s, nullptr);
    showActive(s);
    EXPECT_EQ(int(s->AE_CODCAUSA->value()), int(lavorazione));
    ASSERT_TRUE(s->TB_FATTURA->isVisible());
    s->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(s->AE_MMCC, QStringLiteral("1"));
    campo(s->AE_SSSS, QStringLiteral("7"));
    ASSERT_EQ(s->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    campo(s->AE_MECCANICO, QStringLiteral("1"));
    s->ED_TELAIO->setText(QStringLiteral("ZFA1990000P333333"));
    s->CB_T_LAV->setCurrentIndex(3);
    s->PC_DOCUMENTO->userChange(s->PC_DOCUMENTO->indexOf(s->TS_CORPO));
    ASSERT_TRUE(s->Nel_corpo());
    s->DBG_ORD->setFocus();
    s->DBG_ORD->appendRow();
    pump();
    QAbstractItemModel *m = s->DBG_ORD->model();
    auto scrivi = [&](const char *colonna, const QString &v) {
        const int c = s->DBG_ORD->columnByName(QStringLiteral("DBG_OFF") + QString::fromLatin1(colonna));
        const bool ok = m->setData(m->index(0, c), v, Qt::EditRole);
        pump();
        return ok;
    };
    ASSERT_TRUE(scrivi("ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(scrivi("QTA", QStringLiteral("2")));
    s->PC_DOCUMENTO->userChange(s->PC_DOCUMENTO->indexOf(s->TS_DATI));
    // No labour line: the question, answered Yes.
    servizi.prompts.answers.push_back(ui::IDYES);
    press(s->ED_SIGLA, Qt::Key_F11);
    pump();
    EXPECT_FALSE(s->Caricato) << ultimo().toStdString();
    officina.Refresh();
    ASSERT_EQ(officina.RecCount(), 1u) << servizi.prompts.texts().join(u'|').toStdString();
    const uint32_t scheda = 1;
    EXPECT_EQ(testo(officina, scheda, "STATO"), QStringLiteral("A"));
    EXPECT_DOUBLE_EQ(valore(articoli, 1, "IMPE_PROD"), impegno + 2);

    // The invoice form took the sheet.
    ASSERT_EQ(f, FM_GESFAT);
    EXPECT_EQ(int(f->AE_CODCAUSA->value()), int(scheda_causale));
    ASSERT_EQ(f->Fonti().Num_scheda, int(valore(officina, scheda, "NUMERO")))
        << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    bool a1 = false;
    for (const Riga &r : righe())
        a1 = a1 || (r.articolo == u"A1" && r.qta == 2 && r.prezzo == 9.5);
    EXPECT_TRUE(a1);
    ASSERT_TRUE(salva()) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(testo(officina, scheda, "STATO"), QStringLiteral("F"));
    EXPECT_DOUBLE_EQ(valore(officina, scheda, "NUMDOC"), valore(e->fatture, e->fatture.RecCount(), "NUMERO"));
    EXPECT_DOUBLE_EQ(valore(articoli, 1, "IMPE_PROD"), impegno);

    s->Domanda_uscita_attiva = false;
    s->close();
    pump();
}

// A coupon saved through its own save (its commitment taken) is invoiced
// from the invoice form: the coupon's line comes in, the save collects the
// coupon ("R") and gives the commitment back once.
TEST_F(FontiGesfat, CouponSavedByItsOwnSaveIsInvoicedAndCollected)
{
    Tabella articoli{QStringLiteral("ARTICOLI")};
    apriTabella(articoli, articoli.Nome());
    const double impegno = valore(articoli, 2, "IMPE_PROD");
    int numero = 0;
    {
        Tagliando t;
        ASSERT_TRUE(t.Apri());
        t.Nuovo();
        t.testata.data = il;
        ASSERT_TRUE(t.Applica_cliente(1, true));
        t.testata.oggetto = QStringLiteral("TAGLIANDO 15.000 KM");
        Riga_tagliando r;
        r.articolo = QStringLiteral("A2");
        r.iva = QStringLiteral("22");
        r.qta = 1;
        r.prezzo = 20;
        ASSERT_TRUE(t.Aggiungi(r));
        ASSERT_TRUE(t.Salva()) << servizi.prompts.texts().join(u'|').toStdString();
        numero = t.numero_salvato;
    }
    ASSERT_GT(numero, 0);
    tagliand.Refresh();
    ASSERT_EQ(tagliand.RecCount(), 1u);
    EXPECT_EQ(testo(tagliand, 1, "STATO"), QStringLiteral("I"));
    EXPECT_DOUBLE_EQ(valore(articoli, 2, "IMPE_PROD"), impegno + 1);

    f = apri(*menu);
    ASSERT_NE(f, nullptr);
    nuova(tagliando_causale);
    campo(f->Fonti().AE_N_LAVOFFIC, QString::number(numero));
    ASSERT_EQ(f->Fonti().Num_scheda, numero) << ultimo().toStdString();
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    bool a2 = false;
    for (const Riga &x : righe())
        a2 = a2 || (x.articolo == u"A2" && x.qta == 1 && x.prezzo == 20);
    EXPECT_TRUE(a2);
    campo(f->AE_PAGAMENTO, QString::number(e->contanti));
    ASSERT_TRUE(salva()) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(testo(tagliand, 1, "STATO"), QStringLiteral("R"));
    EXPECT_DOUBLE_EQ(valore(articoli, 2, "IMPE_PROD"), impegno);
}
