// The supplier orders against their loads, reached from the main menu: the
// date checks, and the print read back from its PDF with the loads that
// belong to the orders of the range and those that do not.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "batch/u_seordfcar.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/conti.h"
#include "platform/ui/controls.h"
#include "selezioni/selezione_partner.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QScopeGuard>
#include <QTemporaryDir>

#include <map>

using namespace vorn;
using namespace vorn::test;

namespace {

// Orders 1 (03.03.2025, 1.234,50), 2 (10.03.2025) and 3 (05.05.2025).
// Loads: 501 two lines on order 1 (one row), 502 on orders 1 and 2, 503 an
// unload on order 1, 504 on a missing order 9, 505 without an order, 506 in
// June on order 2 (the range is the order's date), 507 on order 3.
class MenuOrdiniCarico : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    QTemporaryDir cartella;
    std::unique_ptr<Stampe_pdf> stampe;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Sessione_corrente().Area_modelli = cartella.path();
        Tabella fornitor, ordfor, movdet, movmag, causali;
        apriTabella(fornitor, QStringLiteral("FORNITOR"));
        aggiungi(fornitor, {{"MMCC", 40}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("VERDI SRL")}});
        aggiungi(fornitor, {{"MMCC", 40}, {"SSSS", 2}, {"RAG_SOC", QStringLiteral("BIANCHI SPA")}});
        apriTabella(causali, QStringLiteral("CAUSAMAG"));
        aggiungi(causali,
                 {{"CODICE", 1}, {"DESC", QStringLiteral("CARICO DA FORNITORE")}, {"TIPO", QStringLiteral("C")}});
        aggiungi(causali, {{"CODICE", 2}, {"DESC", QStringLiteral("RESO A FORNITORE")}, {"TIPO", QStringLiteral("S")}});
        apriTabella(ordfor, QStringLiteral("ORDFOR"));
        const QDate o1(2025, 3, 3), o2(2025, 3, 10), o3(2025, 5, 5);
        aggiungi(ordfor, {{"NUMERO", 1}, {"DATA", o1}, {"MMCC", 40}, {"SSSS", 1}, {"TMER", 1234.5}, {"TNET", 1200}});
        aggiungi(ordfor, {{"NUMERO", 2}, {"DATA", o2}, {"MMCC", 40}, {"SSSS", 2}, {"TMER", 777}, {"TNET", 700}});
        aggiungi(ordfor, {{"NUMERO", 3}, {"DATA", o3}, {"MMCC", 40}, {"SSSS", 1}, {"TMER", 50}, {"TNET", 50}});
        apriTabella(movmag, QStringLiteral("MOVMAG"));
        apriTabella(movdet, QStringLiteral("MOVDET"));
        const struct
        {
            int numero, causale, ordine;
            QDate data, data_ordine;
        } righe[] = {{501, 1, 1, {2025, 3, 5}, o1},  {501, 1, 1, {2025, 3, 5}, o1},  {502, 1, 1, {2025, 3, 12}, o1},
                     {502, 1, 2, {2025, 3, 12}, o2}, {503, 2, 1, {2025, 3, 13}, o1}, {504, 1, 9, {2025, 3, 14}, o1},
                     {505, 1, 0, {2025, 3, 15}, {}}, {506, 1, 2, {2025, 6, 20}, o2}, {507, 1, 3, {2025, 5, 6}, o3}};
        int ultimo = 0;
        for (const auto &r : righe) {
            if (r.numero != ultimo)
                aggiungi(movmag, {{"N_REGISTRA", r.numero},
                                  {"DATA_REG", r.data},
                                  {"CAUSALE", r.causale},
                                  {"N_DOCUMENT", r.numero - 400},
                                  {"TMER", 10.0 * r.numero},
                                  {"TNET", 9.0 * r.numero}});
            ultimo = r.numero;
            aggiungi(movdet, {{"TIPO", QStringLiteral("A")},
                              {"N_REGISTRA", r.numero},
                              {"DATA_REG", r.data},
                              {"CAUSALE", r.causale},
                              {"MMCC", 40},
                              {"SSSS", r.ordine == 2 ? 2 : 1},
                              {"ORDINE", r.ordine},
                              {"DATAORD", r.data_ordine},
                              {"QTA", 1}});
        }
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    void TearDown() override
    {
        if (FM_SEORDFCAR)
            FM_SEORDFCAR->close();
        pump();
        stampe.reset();
        m.reset();
        AppFixture::TearDown();
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
};

} // namespace

TEST_F(MenuOrdiniCarico, TheLoadsOfTheOrdersOfTheRange)
{
    m->Clic_voce(QStringLiteral("SEORDFCAR"));
    pump();
    TFM_SEORDFCAR *f = FM_SEORDFCAR;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Ordini Fornitori - Verifica su carico magazzino"));
    // The dates of the first and last order.
    EXPECT_EQ(f->ME_DATAINI->dateText(), u"03.03.2025");
    EXPECT_EQ(f->ME_DATAFIN->dateText(), u"05.05.2025");

    f->ME_DATAINI->clear();
    press(f->ME_DATAFIN, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Specificare la data iniziale"));
    EXPECT_TRUE(stampe->testi.isEmpty());

    f->ME_DATAINI->setDateText(QStringLiteral("01.03.2025"));
    f->ME_DATAFIN->setDateText(QStringLiteral("31.03.2025"));
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    const QString pdf = stampe->testi.back();
    EXPECT_TRUE(pdf.contains(u"ORDINI FORNITORI - VERIFICA CARICO MAGAZZINO")) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(u"Periodo elaborato dal 01.03.2025 - 31.03.2025")) << pdf.toStdString();
    // Listed: 501 once, 502 under each order, 506 after the range; the
    // order's totals once above its loads.
    EXPECT_EQ(pdf.count(u"5.010,00"), 1) << pdf.toStdString();
    EXPECT_EQ(pdf.count(u"5.020,00"), 2) << pdf.toStdString();
    EXPECT_EQ(pdf.count(u"5.060,00"), 1) << pdf.toStdString();
    EXPECT_EQ(pdf.count(u"1.234,50"), 1) << pdf.toStdString();
    for (const char *assente : {"5.030,00", "5.040,00", "5.050,00", "5.070,00"})
        EXPECT_FALSE(pdf.contains(QString::fromLatin1(assente))) << assente;
    // The causal's description whole, on the lines its column needs.
    QStringList parole;
    for (const Parola_pdf &p : Parole_pdf(stampe->file(0)))
        parole << p.testo;
    EXPECT_TRUE(parole.join(u' ').contains(u"CARICO DA FORNITORE")) << parole.join(u' ').toStdString();
    EXPECT_EQ(Parole_sovrapposte(stampe->file(0)), QStringList());
    EXPECT_EQ(Differenza_modello(QStringLiteral("Ordini Fornitori - Verifica carico magazzino.RTM"),
                                 TFM_SEORDFCAR::Layout_interno()),
              QString());

    // A series no order carries finds nothing.
    enterField(f->ED_SIGLA, QStringLiteral("ZZ"));
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
    EXPECT_EQ(stampe->testi.size(), 1);
}

// The code range reads the load line's account: a load of a supplier no
// longer in the archive is listed when its code is in the range.
TEST_F(MenuOrdiniCarico, TheCodeRangeOnTheLoadsOwnAccount)
{
    Tabella movmag, movdet;
    apriTabella(movmag, QStringLiteral("MOVMAG"));
    apriTabella(movdet, QStringLiteral("MOVDET"));
    aggiungi(movmag, {{"N_REGISTRA", 508}, {"DATA_REG", QDate(2025, 3, 6)}, {"CAUSALE", 1}, {"TMER", 4321.0}});
    aggiungi(movdet, {{"TIPO", QStringLiteral("A")},
                      {"N_REGISTRA", 508},
                      {"DATA_REG", QDate(2025, 3, 6)},
                      {"CAUSALE", 1},
                      {"MMCC", 40},
                      {"SSSS", 5},
                      {"ORDINE", 1},
                      {"DATAORD", QDate(2025, 3, 3)},
                      {"QTA", 1}});
    m->Clic_voce(QStringLiteral("SEORDFCAR"));
    pump();
    TFM_SEORDFCAR *f = FM_SEORDFCAR;
    ASSERT_NE(f, nullptr);
    // 40/1 .. 40/9, run from the last code typed.
    QLineEdit *a = f->Fornitori().AE_ASSSS;
    focusOn(a);
    a->clear();
    type(a, QStringLiteral("9"));
    press(a, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    EXPECT_TRUE(stampe->testi.back().contains(u"4.321,00")) << stampe->testi.back().toStdString();
}

// The supplier range (the same panel as the documents check): each end is
// filled only by itself; a code or name not found opens the list, on the
// first supplier when the account is not there; the list closed without a
// choice empties its end; a sub-account left seeks each time.
TEST_F(MenuOrdiniCarico, EachSupplierEndFillsItselfAndAListLeftEmptyClearsIt)
{
    Tabella fornitor;
    apriTabella(fornitor, QStringLiteral("FORNITOR"));
    aggiungi(fornitor, {{"MMCC", 30}, {"SSSS", 5}, {"RAG_SOC", QStringLiteral("NERI SNC")}}); // record 3
    int liste = 0, scelta = 0;
    uint32_t iniziale = 0;
    const auto prima = Ganci_lib().lista_codici_contabili;
    const auto ripristina = qScopeGuard([prima] { Ganci_lib().lista_codici_contabili = prima; });
    Ganci_lib().lista_codici_contabili = [&](Parametri_lista_codici &p) {
        ++liste;
        iniziale = p.record_iniziale;
        if (scelta > 0)
            p.corrente->Go(uint32_t(scelta));
        return scelta;
    };
    m->Clic_voce(QStringLiteral("SEORDFCAR"));
    pump();
    TFM_SEORDFCAR *f = FM_SEORDFCAR;
    ASSERT_NE(f, nullptr);
    Selezione_partner &c = f->Fornitori();
    const auto lati = [&c] {
        return QStringList{c.AE_DAMMCC->text(), c.AE_DASSSS->text(), c.ED_DANOME->text(),
                           c.AE_AMMCC->text(),  c.AE_ASSSS->text(),  c.ED_ANOME->text()};
    };
    const auto uscita = [f](QLineEdit *e, const QString &testo) {
        focusOn(e);
        e->clear();
        type(e, testo);
        focusOn(f->ED_SIGLA);
        pump();
    };
    EXPECT_EQ(lati(), (QStringList{"30", "5", "NERI SNC", "40", "2", "BIANCHI SPA"}));

    // The end first, then the start: the end keeps its own supplier.
    uscita(c.AE_ASSSS, QStringLiteral("1"));
    EXPECT_EQ(lati(), (QStringList{"30", "5", "NERI SNC", "40", "1", "VERDI SRL"}));
    // A master code left alone seeks nothing; its sub-account seeks the pair.
    uscita(c.AE_DAMMCC, QStringLiteral("40"));
    EXPECT_EQ(lati(), (QStringList{"40", "5", "NERI SNC", "40", "1", "VERDI SRL"}));
    uscita(c.AE_DASSSS, QStringLiteral("2"));
    EXPECT_EQ(lati(), (QStringList{"40", "2", "BIANCHI SPA", "40", "1", "VERDI SRL"}));
    EXPECT_EQ(liste, 0);

    // 35/1 is no supplier: the list opens on the first one (not on the next
    // code, 40/1); closed without a choice it empties the end.
    uscita(c.AE_AMMCC, QStringLiteral("35"));
    uscita(c.AE_ASSSS, QStringLiteral("1"));
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(iniziale, 3u);
    EXPECT_EQ(lati(), (QStringList{"40", "2", "BIANCHI SPA", "", "", ""}));
    EXPECT_EQ(QApplication::focusWidget(), c.AE_AMMCC);
    // Left empty, the sub-account seeks again: the list once more.
    focusOn(c.AE_ASSSS);
    focusOn(f->ED_SIGLA);
    pump();
    EXPECT_EQ(liste, 2);
    EXPECT_EQ(lati(), (QStringList{"40", "2", "BIANCHI SPA", "", "", ""}));

    // The start chosen from its list: the end stays empty.
    scelta = 1;
    c.BTR_DAMCSS->click();
    pump();
    EXPECT_EQ(liste, 3);
    EXPECT_EQ(lati(), (QStringList{"40", "1", "VERDI SRL", "", "", ""}));
    EXPECT_EQ(QApplication::focusWidget(), c.AE_DASSSS);

    // By name: a name found fills its own end only; one not found, with
    // the list left empty, empties its end.
    c.CB_TIPOORD->setCurrentIndex(1);
    pump();
    EXPECT_EQ(lati(), (QStringList{"40", "2", "BIANCHI SPA", "40", "1", "VERDI SRL"}));
    uscita(c.ED_DANOME, QStringLiteral("NERI SNC"));
    EXPECT_EQ(lati(), (QStringList{"30", "5", "NERI SNC", "40", "1", "VERDI SRL"}));
    scelta = 0;
    uscita(c.ED_ANOME, QStringLiteral("ROSSI"));
    EXPECT_EQ(liste, 4);
    EXPECT_EQ(lati(), (QStringList{"30", "5", "NERI SNC", "", "", ""}));
    EXPECT_EQ(QApplication::focusWidget(), c.ED_ANOME);
}

// The personal copy of the template goes first when it exists.
TEST_F(MenuOrdiniCarico, ThePersonalCopyOfTheTemplatePrints)
{
    Modelli_prova modelli;
    ASSERT_TRUE(modelli.copia_personale(QStringLiteral("Ordini Fornitori - Verifica carico magazzino.RTM"),
                                        "ORDINI FORNITORI - VERIFICA CARICO MAGAZZINO", "COPIA PERSONALE"));
    m->Clic_voce(QStringLiteral("SEORDFCAR"));
    pump();
    TFM_SEORDFCAR *f = FM_SEORDFCAR;
    ASSERT_NE(f, nullptr);
    press(f->ME_DATAFIN, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    EXPECT_TRUE(stampe->testi.back().contains(u"COPIA PERSONALE")) << stampe->testi.back().toStdString();
}

TEST_F(MenuOrdiniCarico, AnOrderStaysOnOnePageWithItsLineAboveItsLoads)
{
    // Order 1 gets 24 more loads; order 4 (20.03.2025, series A) ten loads,
    // more than the first page still holds after orders 1 and 2.
    Tabella ordfor, movdet, movmag;
    apriTabella(ordfor, QStringLiteral("ORDFOR"));
    apriTabella(movmag, QStringLiteral("MOVMAG"));
    apriTabella(movdet, QStringLiteral("MOVDET"));
    const QDate o1(2025, 3, 3), o4(2025, 3, 20);
    aggiungi(ordfor, {{"NUMERO", 4}, {"DATA", o4}, {"MMCC", 40}, {"SSSS", 2}, {"TMER", 444}, {"TNET", 400}});
    const auto carico = [&](int numero, int ordine, QDate data_ordine, const char *sigla) {
        const QDate data(2025, 3, 25);
        aggiungi(movmag, {{"N_REGISTRA", numero},
                          {"DATA_REG", data},
                          {"CAUSALE", 1},
                          {"N_DOCUMENT", numero},
                          {"TMER", 10.0 * numero},
                          {"TNET", 9.0 * numero}});
        aggiungi(movdet, {{"TIPO", QStringLiteral("A")},
                          {"N_REGISTRA", numero},
                          {"DATA_REG", data},
                          {"CAUSALE", 1},
                          {"MMCC", 40},
                          {"SSSS", ordine == 4 ? 2 : 1},
                          {"ORDINE", ordine},
                          {"SIGLAORD", QString::fromLatin1(sigla)},
                          {"DATAORD", data_ordine},
                          {"QTA", 1}});
    };
    for (int n = 600; n < 624; ++n)
        carico(n, 1, o1, "");
    for (int n = 700; n < 710; ++n)
        carico(n, 4, o4, "A");

    m->Clic_voce(QStringLiteral("SEORDFCAR"));
    pump();
    TFM_SEORDFCAR *f = FM_SEORDFCAR;
    ASSERT_NE(f, nullptr);
    f->ME_DATAINI->setDateText(QStringLiteral("01.03.2025"));
    f->ME_DATAFIN->setDateText(QStringLiteral("31.03.2025"));
    press(f->ED_SIGLA, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    std::map<QString, int> pagina;
    QStringList righe;
    for (const Parola_pdf &p : Parole_pdf(stampe->file(0))) {
        pagina.emplace(p.testo, p.pagina);
        righe << p.testo;
    }
    // Order 4's line (its goods total) and its ten loads together on the
    // page after order 2's, which has room for only some of them.
    ASSERT_TRUE(pagina.count(QStringLiteral("444,00"))) << righe.join(u' ').toStdString();
    ASSERT_TRUE(pagina.count(QStringLiteral("777,00")));
    const int quarto = pagina[QStringLiteral("444,00")];
    EXPECT_EQ(quarto, pagina[QStringLiteral("777,00")] + 1);
    for (int n = 700; n < 710; ++n)
        EXPECT_EQ(pagina[QStringLiteral("%1.%200,00").arg(n / 100).arg(n % 100, 2, 10, QLatin1Char('0'))], quarto) << n;
    // The supplier's code and the order's series on each load (and the
    // code in the range heading of each of the three pages).
    EXPECT_EQ(righe.count(QStringLiteral("40/2")), 12 + 3) << righe.join(u' ').toStdString();
    EXPECT_EQ(righe.count(QStringLiteral("A")), 10);
}
