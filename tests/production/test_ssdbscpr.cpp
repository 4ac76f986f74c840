// The product sheet list: MARGINE worked by hand (25 and -25), the
// variation bounds, the fallback to the ordered cost, the summary and
// detailed lists read back from the PDF.

#include "production/layout_lista_scheda_prodotto.h"
#include "production/u_ssdbscpr.h"

#include "platform/report/designer.h"
#include "platform/report/page_list.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"
#include "tests/lib/distinta/distinta_fixture.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

QString rigaDi(const QString &testo, const QString &codice)
{
    for (const QString &r : testo.split(u'\n'))
        if (r.trimmed().startsWith(codice + QLatin1Char(' ')))
            return r.simplified();
    return {};
}

struct Schede : Ambiente_distinta
{
    QTemporaryDir pdf;
    Stampe_pdf stampe{pdf.path()};
    TFM_SSDBSCPR *f = nullptr;

    // UP: 5 x 2.00 = 10.00 against 8.00; DOWN: 3 x 2.00 = 6.00 against 8.00;
    // ZEROP: no last cost of its own; ORD: its component has only an
    // ordered cost (2 x 2.50 = 5.00 against 5.00).
    Schede()
    {
        const uint32_t m = articolo("MP", "MATERIA PRIMA", 2, 0);
        const uint32_t z = articolo("MZ", "MATERIA ORDINATA", 0, 0);
        modifica(articoli, z, {{"COSTO_ORD", 2.5}});
        (void)m;
        articolo("UP", "PRODOTTO UP", 8, 0);
        articolo("DOWN", "PRODOTTO DOWN", 8, 0);
        articolo("ZEROP", "PRODOTTO ZERO", 0, 0);
        articolo("ORD", "PRODOTTO ORD", 5, 0);
        articoli.Unlock(0);
        componente("UP", "MP", 5);
        componente("DOWN", "MP", 3);
        componente("ZEROP", "MP", 2);
        componente("ORD", "MZ", 2);
        ui::openForm(FM_SSDBSCPR);
        f = FM_SSDBSCPR;
        showActive(f);
    }
    ~Schede()
    {
        if (FM_SSDBSCPR)
            FM_SSDBSCPR->close();
        pump();
    }
    QString esegui(int lista, const QString &da = {}, const QString &a = {})
    {
        stampe.testi.clear();
        f->CB_TIPOLISTA->setCurrentIndex(lista);
        f->ED_CODICEINI->setText(QStringLiteral("DOWN"));
        f->ED_CODICEFIN->setText(QStringLiteral("ZEROP"));
        f->AE_VARIAINI->setText(da);
        f->AE_VARIAFIN->setText(a);
        f->Conferma();
        return stampe.testi.value(0);
    }
};

} // namespace

TEST(ListaSchedaProdotto, MarginsAndBounds)
{
    Schede s;
    const QString tutti = s.esegui(1);
    ASSERT_FALSE(tutti.isEmpty()) << s.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(tutti.contains(u"Valorizzazione : Costo ultimo"));
    EXPECT_EQ(rigaDi(tutti, QStringLiteral("UP")).toStdString(), "UP PRODOTTO UP 8,0000 10,0000 2,0000 25");
    EXPECT_EQ(rigaDi(tutti, QStringLiteral("DOWN")).toStdString(), "DOWN PRODOTTO DOWN 8,0000 6,0000 -2,0000 -25");
    EXPECT_EQ(rigaDi(tutti, QStringLiteral("ZEROP")).toStdString(), "ZEROP PRODOTTO ZERO 4,0000 4,0000 0");
    EXPECT_EQ(rigaDi(tutti, QStringLiteral("ORD")).toStdString(), "ORD PRODOTTO ORD 5,0000 5,0000 0");
    // P lies in the range too: 2 x 3.00 + 3 x 1.50 against 50.00.
    EXPECT_EQ(rigaDi(tutti, QStringLiteral("P")).toStdString(), "P CREMA MANI 500 50,0000 202,5000 152,5000 305");

    const struct
    {
        const char *da, *a;
        bool up, down, zero;
    } casi[] = {{"0", "0", true, true, true},
                {"0", "10", false, true, true},
                {"-5", "0", true, false, true},
                {"-30", "-20", false, true, false},
                {"25", "", true, false, false}};
    for (const auto &c : casi) {
        SCOPED_TRACE(std::string(c.da) + " " + c.a);
        const QString t = s.esegui(1, QString::fromLatin1(c.da), QString::fromLatin1(c.a));
        EXPECT_EQ(!rigaDi(t, QStringLiteral("UP")).isEmpty(), c.up);
        EXPECT_EQ(!rigaDi(t, QStringLiteral("DOWN")).isEmpty(), c.down);
        EXPECT_EQ(!rigaDi(t, QStringLiteral("ZEROP")).isEmpty(), c.zero);
    }
    // The two bounds' captions.
    QStringList didascalie;
    for (const QLabel *l : s.f->findChildren<QLabel *>())
        didascalie << l->text();
    EXPECT_TRUE(didascalie.contains(u"Da variazione")) << didascalie.join(u'|').toStdString();
    EXPECT_TRUE(didascalie.contains(u"a variazione"));
    // Bounds that leave nothing: the list's own message.
    s.esegui(1, QStringLiteral("50"), QStringLiteral("60"));
    EXPECT_EQ(s.servizi.prompts.texts().last(), u"ATTENZIONE ! Dati inesistenti con le selezioni impostate.");
}

// The detailed list: a page per product, each numbered from 1 and headed
// by the product; the formula's rows counted; the totals, the last cost
// and the variation's words: UP 10,00 against 8,00 "in Incremento del 25
// %" (its date beside the last cost), DOWN 6,00 against 8,00 (no date)
// "in Diminuzione del 25 %", ZEROP without a
// last cost "Differenza", ORD 5,00 against 5,00 "Nessuna variazione".
// "Costo ultimo" falls back to the ordered cost with letter "O"; "Costo
// ordinato" takes it first.
TEST(ListaSchedaProdotto, DetailedPagesRowsAndCostBasis)
{
    Schede s;
    for (uint32_t r = 1; r <= s.articoli.RecCount(); ++r) {
        s.articoli.Go(r);
        if (s.articoli.GetTrimString("CODICE") == u"UP")
            modifica(s.articoli, r, {{"DATA_U_COS", QDate(2025, 1, 31)}});
    }
    s.articoli.Unlock(0);
    QString t = s.esegui(0);
    ASSERT_FALSE(t.isEmpty()) << s.servizi.prompts.texts().join(u'|').toStdString();
    auto pagina = [](const QString &testo, const char *prodotto) {
        const QString testa = QString::fromLatin1(prodotto) + QStringLiteral(" - ");
        for (const QString &p : testo.split(u'\f'))
            for (const QString &r : p.split(u'\n'))
                if (r.simplified().startsWith(testa))
                    return p.simplified();
        return QString();
    };
    const struct
    {
        const char *prodotto, *righe[4];
    } casi[] = {
        {"UP",
         {"UP - PRODOTTO UP", "1 MATERIA PRIMA 100 2,0000 U 10,0000",
          "Totale 100 Costo calcolato 10,0000 Costo Ultimo del Prodotto al 31.01.2025 8,0000",
          "differenza in Incremento del 25 % 2,0000"}},
        {"DOWN",
         {"DOWN - PRODOTTO DOWN", "1 MATERIA PRIMA 100 2,0000 U 6,0000", "Costo Ultimo del Prodotto 8,0000",
          "differenza in Diminuzione del 25 % -2,0000"}},
        {"ZEROP",
         {"ZEROP - PRODOTTO ZERO", "1 MATERIA PRIMA 100 2,0000 U 4,0000", "Costo Ultimo del Prodotto Differenza",
          "Differenza 4,0000"}},
        {"ORD",
         {"ORD - PRODOTTO ORD", "1 MATERIA ORDINATA 100 2,5000 O 5,0000", "MEZZI DI PROTEZIONE", "Nessuna variazione"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.prodotto);
        const QString p = pagina(t, c.prodotto);
        ASSERT_FALSE(p.isEmpty());
        EXPECT_TRUE(p.contains(u"Pagina 1 di 1"));
        for (const char *r : c.righe)
            EXPECT_TRUE(p.contains(QString::fromLatin1(r))) << r << "\n" << p.toStdString();
    }
    // P's two components counted 1 and 2 on its own page.
    EXPECT_TRUE(pagina(t, "P").contains(u"2 GLICERINA"));
    // The heads of the safety columns, one caption each.
    for (const char *testa :
         {"Frasi di Rischio", "Frasi di Prudenza", "Nome Chimico", "Simboli", "Numero C.A.S.", "Numero CEE"})
        EXPECT_TRUE(pagina(t, "UP").contains(QString::fromLatin1(testa))) << testa;
    EXPECT_FALSE(t.contains(u"C.A.S. / CEE"));
    s.f->CB_COSTO->setCurrentIndex(1);
    t = s.esegui(0);
    EXPECT_TRUE(t.contains(u"Valorizzazione : Costo ordinato"));
    // MP has no ordered cost: its last cost, letter "U".
    EXPECT_TRUE(pagina(t, "UP").contains(u"1 MATERIA PRIMA 100 2,0000 U 10,0000"));
    EXPECT_TRUE(pagina(t, "ORD").contains(u"1 MATERIA ORDINATA 100 2,5000 O 5,0000"));
}

// The designer opens on the template of the chosen list kind, with the
// company record; then the panel is reset. Each kind its own file.
TEST(ListaSchedaProdotto, DesignerOpensOnTheTemplateOfTheChosenList)
{
    Schede e;
    Tabella ditta;
    apriTabella(ditta, QStringLiteral("DITTA"));
    aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("COSMETICI BELLINI SRL")}});
    ditta.Unlock(0);
    const Modelli_prova modelli({QStringLiteral("Distinta - Lista Scheda Prodotto.rtm")});
    ASSERT_TRUE(modelli.copiati);
    {
        QFile rp(modelli.file(QStringLiteral("Distinta - Lista Scheda Prodotto RP.rtm")));
        ASSERT_TRUE(rp.open(QIODevice::WriteOnly));
        rp.write(R"(<report version="1" pipeline="PP_STAMPA">
 <pipeline name="PP_DITTA" fields="DI_RAGIONE"/>
 <pipeline name="PP_STAMPA" fields="CODICEPRO"/>
 <band kind="title" height="12">
  <label name="LBS_TITOLO" x="0" y="0" w="120" h="6"><text>RIEPILOGO VARIAZIONI COSTI</text></label>
  <field name="DB_RAGIONE" x="0" y="6" w="120" h="6" pipeline="PP_DITTA" field="DI_RAGIONE"/>
 </band>
</report>)");
    }
    struct Caso
    {
        int lista;
        const char *file, *testo;
    } casi[] = {{1, "Distinta - Lista Scheda Prodotto RP.rtm", "RIEPILOGO VARIAZIONI COSTI"},
                {0, "Distinta - Lista Scheda Prodotto.rtm", "COSMETICI BELLINI SRL"}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.file);
        e.f->CB_TIPOLISTA->setCurrentIndex(c.lista);
        e.f->ED_CODICEINI->setText(QStringLiteral("UP"));
        e.f->findChild<QAbstractButton *>(QStringLiteral("IM_DISEGNA"))->click();
        pump();
        const QList<report::DesignerWindow *> finestre = e.f->findChildren<report::DesignerWindow *>();
        ASSERT_EQ(finestre.size(), 1);
        EXPECT_TRUE(e.f->Report().templateFileName.endsWith(QString::fromLatin1(c.file)))
            << e.f->Report().templateFileName.toStdString();
        EXPECT_TRUE(finestre[0]->model().fieldList().contains(QStringLiteral("PP_DITTA.DI_RAGIONE")));
        report::PageList pagine;
        QString errore;
        ASSERT_TRUE(finestre[0]->model().preview(pagine, &errore)) << errore.toStdString();
        EXPECT_FALSE(pagine.find(QString::fromLatin1(c.testo)).empty());
        EXPECT_FALSE(pagine.find(QStringLiteral("COSMETICI BELLINI SRL")).empty());
        // The reset: the first list kind and the whole range again.
        EXPECT_EQ(e.f->CB_TIPOLISTA->currentIndex(), 0);
        EXPECT_NE(e.f->ED_CODICEINI->text(), QStringLiteral("UP"));
        finestre[0]->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        pump();
    }
}

// A template read stays when its file is gone; the other list, without a
// file of its own, prints its own built-in layout, and the first list its
// built-in one after it.
TEST(ListaSchedaProdotto, TheTemplateHeldStaysWhenItsFileIsGone)
{
    Schede e;
    const Modelli_prova modelli;
    const QString nome = modelli.file(QStringLiteral("Distinta - Lista Scheda Prodotto.rtm"));
    {
        QByteArray t(kLayout_lista_scheda_prodotto);
        ASSERT_TRUE(t.contains("Calcolo Costi e Variazioni"));
        t.replace("Calcolo Costi e Variazioni", "COSTI DAL MODELLO");
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.write(t) == t.size());
    }
    const struct
    {
        int lista;
        bool togli;
        const char *testo;
    } casi[] = {{0, false, "COSTI DAL MODELLO"},
                {0, true, "COSTI DAL MODELLO"},
                {1, false, "Riepilogo Costi e Variazioni"},
                {0, false, "Calcolo Costi e Variazioni"}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.testo);
        if (c.togli) {
            ASSERT_TRUE(QFile::remove(nome));
        }
        const QString t = e.esegui(c.lista);
        EXPECT_TRUE(t.contains(QString::fromLatin1(c.testo))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("PRODOTTO DOWN"))) << t.toStdString();
    }
}
