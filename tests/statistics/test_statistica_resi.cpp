// The returns statistic over a small area: returns of two articles with two
// defects against their invoices (a credit note, a description line, an
// article never returned), by article and defect. The figures read back from
// the printed page, shares included (5 of 200 is 2,5 %, 12 against 10 sold
// is -83,3 %); the level checks; a period over two years read from both
// folders, and a year without its invoice lines left out with its message;
// the article list typed in the grid and imported from a supplier order.

#include "statistics/analisi/u_ssressta.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/statistiche/analisi/statistica_resi.h"
#include "lists/u_listaarticoli.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_services.h"
#include "platform/ui/work_grid.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cmath>
#include <map>

using namespace vorn;
using namespace vorn::test;

namespace {

const char *const kTabelleResi[] = {"AGENTI",   "ARTICOLI", "CAUSAMAG", "CLASSI",  "CLIENTI", "DITTA",
                                    "FATMOV",   "FATTURE",  "FORNITOR", "GRUPPI",  "ORDFOR",  "ORDMOVF",
                                    "RESICAU",  "RESIDIF",  "RESIMOV",  "TAB_ISO", "TAB_PRV", "TAB_REG",
                                    "TIPOPROD", "TIPOSTAT", "TIPOSTMA", "VETTORI", "ZONE"};

struct Anno_resi
{
    std::vector<std::unique_ptr<Tabella>> tabelle;

    explicit Anno_resi(const QString &cartella)
    {
        Tabella catalogo(QStringLiteral("TABM2"));
        for (const char *n : kTabelleResi) {
            auto t = std::make_unique<Tabella>(QString::fromLatin1(n));
            EXPECT_TRUE(Apri_archivi(false, {t.get()}, {QString::fromLatin1(n)}, catalogo, true, cartella)) << n;
            tabelle.push_back(std::move(t));
        }
    }
    Tabella &t(const char *nome)
    {
        for (const auto &x : tabelle)
            if (x->Nome() == QLatin1String(nome))
                return *x;
        ADD_FAILURE() << nome;
        return *tabelle.front();
    }
    void reso(QDate data, int ssss, const char *articolo, double qta, const char *difetto)
    {
        aggiungi(t("RESIMOV"), {{"NUMERO", 1},
                                {"DATA", data},
                                {"MMCC", 401},
                                {"SSSS", ssss},
                                {"ARTICOLO", QString::fromLatin1(articolo)},
                                {"QTA", qta},
                                {"TIPODIF", QString::fromLatin1(difetto)}});
    }
    void fattura(int numero, QDate data, const char *tipo,
                 std::vector<std::tuple<const char *, const char *, double, double>> righe)
    {
        aggiungi(t("FATTURE"), {{"NUMERO", numero},
                                {"DATA", data},
                                {"CODCAUSA", 1},
                                {"TIPO_CAUSA", QString::fromLatin1(tipo)},
                                {"MMCC", 401},
                                {"SSSS", 1}});
        for (const auto &[genere, articolo, qta, importo] : righe)
            aggiungi(t("FATMOV"), {{"NUMERO", numero},
                                   {"DATA", data},
                                   {"CODCAUSA", 1},
                                   {"TIPO", QString::fromLatin1(genere)},
                                   {"ARTICOLO", QString::fromLatin1(articolo)},
                                   {"QTA", qta},
                                   {"IMPXFAT", importo}});
    }
    void anagrafiche()
    {
        aggiungi(t("CAUSAMAG"), {{"DESC", QStringLiteral("VENDITA")}});
        aggiungi(t("CLIENTI"), {{"MMCC", 401}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("ROSSI MARIO")}});
        aggiungi(t("CLIENTI"), {{"MMCC", 401}, {"SSSS", 2}, {"RAG_SOC", QStringLiteral("BIANCHI LUCA")}});
        aggiungi(t("ARTICOLI"),
                 {{"CODICE", QStringLiteral("A1")}, {"DESC", QStringLiteral("VITI")}, {"PREZZO_1", 10.0}});
        aggiungi(t("ARTICOLI"),
                 {{"CODICE", QStringLiteral("A2")}, {"DESC", QStringLiteral("DADI")}, {"PREZZO_1", 5.0}});
        aggiungi(t("ARTICOLI"),
                 {{"CODICE", QStringLiteral("A3")}, {"DESC", QStringLiteral("CHIODI")}, {"PREZZO_1", 1.0}});
        aggiungi(t("RESIDIF"), {{"CODICE", QStringLiteral("R1")}, {"DIFETTO", QStringLiteral("ROTTO")}});
        aggiungi(t("RESIDIF"), {{"CODICE", QStringLiteral("R2")}, {"DIFETTO", QStringLiteral("SPORCO")}});
    }
};

class StatisticaResi : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>(Area_sessione{.anno_lavoro = 2025});
        corrente = std::make_unique<Anno_resi>(AreaDiLavoro::q(area->anni.at(1)));
        precedente = std::make_unique<Anno_resi>(AreaDiLavoro::q(area->anni.at(0)));
        corrente->anagrafiche();
        precedente->anagrafiche();
        Tabella &d = corrente->t("DITTA");
        d.GoTop();
        const Valori ditta{{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}, {"DI_PARTITA", QStringLiteral("01234567890")}};
        if (d.Eof())
            aggiungi(d, ditta);
        else
            modifica(d, d.RecNo(), ditta);
        // A1: 5 returned of 200 sold; A2: 12 returned of 10 (12 sold, a
        // credit note of 2); a return of 0 pieces; A3 sold, never returned.
        corrente->reso(QDate(2025, 3, 3), 1, "A1", 5, "R1");
        corrente->reso(QDate(2025, 3, 4), 2, "A2", 12, "R2");
        corrente->reso(QDate(2025, 3, 5), 2, "A2", 0, "R1");
        corrente->fattura(1, QDate(2025, 3, 10), "F",
                          {{"A", "A1", 150, 1500}, {"D", "", 9, 0}, {"A", "A2", 12, 60}, {"A", "A3", 7, 70}});
        corrente->fattura(2, QDate(2025, 3, 11), "F", {{"A", "A1", 50, 500}});
        corrente->fattura(3, QDate(2025, 3, 12), "N", {{"A", "A2", 2, 10}});
        // The year before: one return and its sale in November.
        precedente->reso(QDate(2024, 11, 4), 1, "A1", 1, "R1");
        precedente->fattura(1, QDate(2024, 11, 10), "F", {{"A", "A1", 20, 200}});
        Sessione_corrente().Area_modelli = modelli.path();
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    QString Riga(const QString &testo, const char *inizio)
    {
        return testo.section(QString::fromLatin1(inizio), 1).section(u'\n', 0, 0).simplified();
    }
    std::unique_ptr<AreaDiLavoro> area;
    ui::ScriptedServices servizi;
    std::unique_ptr<Anno_resi> corrente, precedente;
    QTemporaryDir modelli, cartella;
    std::unique_ptr<Stampe_pdf> stampe;
};

} // namespace

// Article then defect over March: a bold line per article with its returns
// and its whole sales, a line per defect under it with the same sales.
TEST_F(StatisticaResi, ReturnsBesideSalesByArticleAndDefect)
{
    TFM_SSRESSTA f(nullptr);
    f.show();
    pump();
    ASSERT_TRUE(f.isVisible()) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Resi - Statistiche"));
    EXPECT_EQ(f.CB_RAG[0]->currentText(), QStringLiteral("Prodotto"));
    EXPECT_EQ(f.CB_RAG[1]->currentText(), QStringLiteral("Difetto"));
    EXPECT_EQ(f.CB_RAG[2]->currentText(), QStringLiteral("Disattivato"));
    EXPECT_EQ(f.DX_DOCUMENTO->tabText(1), QStringLiteral("Selezione Articoli"));
    // Fits 1366 x 768; the level boxes show their longest item.
    EXPECT_LE(f.sizeHint().height(), 768 - 40);
    EXPECT_LE(f.sizeHint().width(), 1366);
    for (QComboBox *c : f.CB_RAG) {
        int piu_lunga = 0;
        for (int i = 0; i < c->count(); ++i)
            piu_lunga = std::max(piu_lunga, c->fontMetrics().horizontalAdvance(c->itemText(i)));
        EXPECT_GE(c->width(), piu_lunga) << c->objectName().toStdString();
    }

    const struct
    {
        std::array<int, 4> indici;
        const char *messaggio;
    } casi[] = {
        {{0, 1, 0, 0}, "ATTENZIONE ! Alcuni livelli hanno la stessa selezione. Impossibile proseguire."},
        {{14, 0, 1, 0}, "ATTENZIONE ! Livelli non cosecutivi. Impossibile proseguire."},
    };
    for (const auto &c : casi) {
        servizi.prompts.calls.clear();
        for (int i = 0; i < 4; ++i)
            f.CB_RAG[size_t(i)]->setCurrentIndex(c.indici[size_t(i)]);
        press(f.AE_MMCC, Qt::Key_F10);
        pump();
        EXPECT_EQ(servizi.prompts.texts(), QStringList{QString::fromUtf8(c.messaggio)});
        EXPECT_EQ(QApplication::focusWidget(), f.CB_RAG[0]);
    }
    EXPECT_TRUE(stampe->testi.isEmpty());

    // The company pipeline's tag carries the deepest level's item number.
    std::vector<int> tag_ditta;
    const report::Report::DeviceHook pdf = report::Report::setDeviceHook({});
    report::Report::setDeviceHook([&](report::Report &r, const report::PageList &p, const QString &d) {
        for (const report::PipelineDecl &decl : r.layout().pipelines)
            if (decl.name == QLatin1String("PP_DITTA"))
                tag_ditta.push_back(decl.tag);
        return pdf(r, p, d);
    });
    servizi.prompts.calls.clear();
    f.CB_RAG[0]->setCurrentIndex(14); // Prodotto
    f.CB_RAG[1]->setCurrentIndex(1);  // Difetto
    f.CB_RAG[2]->setCurrentIndex(0);
    f.ME_DATAINI->setText(QStringLiteral("01.03.2025"));
    f.ME_DATAFIN->setText(QStringLiteral("31.03.2025"));
    press(f.AE_MMCC, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    const QString testo = stampe->testi.front();
    for (const char *atteso :
         {"STATISTICHE RESI", "per Prodotto + Difetto", "Periodo elaborato dal 01.03.2025 - 31.03.2025", "ROSSI SRL",
          "P.IVA 01234567890", "Quantità", "fatturata", "% inc.", "Difetto"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << testo.toStdString();
    // Returned, invoiced, share; returned value (at PREZZO_1), invoiced, share.
    EXPECT_EQ(Riga(testo, "A1/VITI"), QStringLiteral("5 200 2,5% 50,00 2.000,00 2,5%"));
    EXPECT_EQ(Riga(testo, "ROTTO"), QStringLiteral("5 200 2,5% 50,00 2.000,00 2,5%"));
    EXPECT_EQ(Riga(testo, "A2/DADI"), QStringLiteral("12 10 -83,3% 60,00 50,00 -83,3%"));
    EXPECT_EQ(Riga(testo, "SPORCO"), QStringLiteral("12 10 -83,3% 60,00 50,00 -83,3%"));
    EXPECT_FALSE(testo.contains(QStringLiteral("CHIODI")));
    // The returns of the deepest rows against every counted sale:
    // 17 of 217 pieces, 110 of 2.120.
    EXPECT_EQ(Riga(testo, "TOTALI"), QStringLiteral("17 217 7,8% 110,00 2.120,00 5,2%"));
    // Cleared again: the defaults back.
    EXPECT_EQ(f.CB_RAG[0]->currentIndex(), 14);
    EXPECT_TRUE(f.ME_DATAINI->text().trimmed().remove(u'.').isEmpty());

    // One level, Cliente: no group bands, the customer as the column heading.
    f.CB_RAG[0]->setCurrentIndex(4);
    f.CB_RAG[1]->setCurrentIndex(0);
    f.ME_DATAINI->setText(QStringLiteral("01.03.2025"));
    f.ME_DATAFIN->setText(QStringLiteral("31.03.2025"));
    press(f.AE_MMCC, Qt::Key_F10);
    pump();
    report::Report::setDeviceHook(pdf);
    ASSERT_EQ(stampe->testi.size(), 2) << servizi.prompts.texts().join(u'|').toStdString();
    const QString cliente = stampe->testi.back();
    EXPECT_TRUE(cliente.contains(QStringLiteral("per Cliente"))) << cliente.toStdString();
    EXPECT_FALSE(cliente.contains(QStringLiteral("per Cliente +")));
    EXPECT_FALSE(cliente.contains(QStringLiteral("A1/VITI")));
    EXPECT_EQ(tag_ditta, (std::vector<int>{1, 5}));
    f.close();
}

// Three and four levels: under each article's header a header per customer
// (and per defect) with its subtotals, the separating line closing the
// deepest group only; the subtotal row of an upper level opens no header
// nor line of a deeper group.
TEST_F(StatisticaResi, DeeperLevelsPrintTheirGroupHeaders)
{
    // A1 also returned by the second customer, who bought none.
    corrente->reso(QDate(2025, 3, 6), 2, "A1", 3, "R2");
    // The page read top down: "1", "2", "3" a group header, "D" a detail,
    // "-" a group's line, each with its text and figures.
    const QStringList cifre{QStringLiteral("QTAFATRES"), QStringLiteral("QTAFAT"), QStringLiteral("QUOTAQTA"),
                            QStringLiteral("IMPFATRES"), QStringLiteral("IMPFAT"), QStringLiteral("QUOTAIMP")};
    QStringList righe;
    const report::Report::DeviceHook pdf = report::Report::setDeviceHook({});
    report::Report::setDeviceHook([&](report::Report &r, const report::PageList &p, const QString &d) {
        righe.clear();
        for (const report::Page &pagina : p.pages) {
            std::map<double, QStringList> per_riga;
            for (const report::PageItem &i : pagina.items) {
                const QString n = i.name;
                QString segno;
                if (n.startsWith(QLatin1String("GRUPPO")))
                    segno = n.right(1);
                else if (n == QLatin1String("LIVELLO"))
                    segno = QStringLiteral("D");
                else if (n.startsWith(QLatin1String("LN_GROUP")))
                    segno = QStringLiteral("-");
                else if (!cifre.contains(n.section(u'_', 1)) || n.startsWith(QLatin1String("TOT_")) ||
                         n.startsWith(QLatin1String("LB_")))
                    continue;
                QStringList &riga = per_riga[std::round(i.r.top() * 10) / 10];
                if (segno.isEmpty())
                    riga << i.text.simplified();
                else
                    riga.prepend(segno == u'-' ? segno : segno + u' ' + i.text.simplified());
            }
            for (const auto &[y, riga] : per_riga)
                righe << riga.join(u' ').simplified();
        }
        return pdf(r, p, d);
    });

    TFM_SSRESSTA f(nullptr);
    f.show();
    pump();
    ASSERT_TRUE(f.isVisible()) << servizi.prompts.texts().join(u'|').toStdString();
    // Item numbers: Prodotto 15, Cliente 5, Difetto 1, Sigla 3 (the first
    // box has no "Disattivato"). A1: 8 of 200 is 4 %, 80 of 2.000.
    const struct
    {
        std::array<int, 4> indici;
        const char *attese;
    } casi[] = {
        {{14, 5, 1, 0},
         "1 A1/VITI 8 200 4,0% 80,00 2.000,00 4,0%\n"
         "2 BIANCHI LUCA 3 30,00\n"
         "D SPORCO 3 30,00\n"
         "-\n"
         "2 ROSSI MARIO 5 200 2,5% 50,00 2.000,00 2,5%\n"
         "D ROTTO 5 200 2,5% 50,00 2.000,00 2,5%\n"
         "-\n"
         "1 A2/DADI 12 10 -83,3% 60,00 50,00 -83,3%\n"
         "2 BIANCHI LUCA 12 60,00\n"
         "D SPORCO 12 60,00\n"
         "-"},
        {{14, 5, 1, 3},
         "1 A1/VITI 8 200 4,0% 80,00 2.000,00 4,0%\n"
         "2 BIANCHI LUCA 3 30,00\n"
         "3 SPORCO 3 30,00\n"
         "D - 3 30,00\n"
         "-\n"
         "2 ROSSI MARIO 5 200 2,5% 50,00 2.000,00 2,5%\n"
         "3 ROTTO 5 200 2,5% 50,00 2.000,00 2,5%\n"
         "D - 5 200 2,5% 50,00 2.000,00 2,5%\n"
         "-\n"
         "1 A2/DADI 12 10 -83,3% 60,00 50,00 -83,3%\n"
         "2 BIANCHI LUCA 12 60,00\n"
         "3 SPORCO 12 60,00\n"
         "D - 12 60,00\n"
         "-"},
    };
    for (const auto &c : casi) {
        for (int i = 0; i < 4; ++i)
            f.CB_RAG[size_t(i)]->setCurrentIndex(c.indici[size_t(i)]);
        f.ME_DATAINI->setText(QStringLiteral("01.03.2025"));
        f.ME_DATAFIN->setText(QStringLiteral("31.03.2025"));
        servizi.prompts.calls.clear();
        press(f.AE_MMCC, Qt::Key_F10);
        pump();
        EXPECT_EQ(righe.join(u'\n').toStdString(), c.attese) << servizi.prompts.texts().join(u'|').toStdString();
    }
    report::Report::setDeviceHook(pdf);
    f.close();
}

// The customer and supplier buttons open the lists "Clienti" and
// "Fornitori" of code and name; a choice fills the pair and the name, Esc
// empties them.
TEST_F(StatisticaResi, TheCustomerAndSupplierListsOfThePanel)
{
    aggiungi(corrente->t("FORNITOR"), {{"MMCC", 501}, {"SSSS", 3}, {"RAG_SOC", QStringLiteral("FERRAMENTA SPA")}});
    TFM_SSRESSTA f(nullptr);
    f.show();
    pump();
    ASSERT_TRUE(f.isVisible()) << servizi.prompts.texts().join(u'|').toStdString();
    QString visto;
    int ssss_scelto = 0;
    const auto prima = Ganci_lib().liste.lista;
    const auto prima_clienti = Ganci_lib().liste.clienti;
    const auto prima_fornitori = Ganci_lib().liste.fornitori;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        QStringList c;
        for (const Colonna_lista_generica &k : p.colonne)
            c << k.campo + u' ' + k.didascalia + u' ' + QString::number(k.larghezza) + u' ' +
                     QString::number(k.ordine) + u' ' + k.chiave;
        visto = p.titolo + QStringLiteral(": ") + c.join(u'|');
        for (t.GoTop(); ssss_scelto > 0 && !t.Eof(); t.Skip())
            if (t.GetInteger("SSSS") == ssss_scelto)
                return int(t.RecNo());
        return 0;
    };
    const struct Ripristino
    {
        decltype(prima) &gancio;
        decltype(prima_clienti) &clienti;
        decltype(prima_fornitori) &fornitori;
        ~Ripristino()
        {
            Ganci_lib().liste.lista = gancio;
            Ganci_lib().liste.clienti = clienti;
            Ganci_lib().liste.fornitori = fornitori;
        }
    } ripristino{prima, prima_clienti, prima_fornitori};
    // The account list forms are not the lists asked for.
    Ganci_lib().liste.clienti = [&](Tabella &) {
        visto = QStringLiteral("lista clienti");
        return 0;
    };
    Ganci_lib().liste.fornitori = [&](Tabella &) {
        visto = QStringLiteral("lista fornitori");
        return 0;
    };
    showActive(&f);
    const auto colonne = [](const char *nome) {
        return QString::fromUtf8("MMCC MMCC 40 1 STR(°,4)|SSSS SSSS 40 1 STR([1],4)+STR(°,4)|RAG_SOC %1 230 2 "
                                 "UPPER(\"°\")")
            .arg(QString::fromUtf8(nome));
    };
    const struct
    {
        ui::LookupButton *pulsante;
        QLineEdit *mmcc, *ssss;
        QLabel *nome;
        const char *titolo, *colonna;
        int ssss_scelto;
        const char *atteso_mmcc, *atteso_ssss, *atteso_nome;
    } casi[] = {
        {f.BTR_CLIENTE, f.AE_MMCC, f.AE_SSSS, f.LB_D_CLIENTE, "Clienti", "Ragione Sociale", 2, "401", "2",
         "BIANCHI LUCA"},
        {f.BTR_MCSSFORAB, f.AE_MMCC_FORAB, f.AE_SSSS_FORAB, f.LB_D_MCSS_FORAB, "Fornitori", "Fornitore", 3, "501", "3",
         "FERRAMENTA SPA"},
    };
    for (const auto &c : casi) {
        ssss_scelto = c.ssss_scelto;
        visto.clear();
        c.pulsante->click();
        pump();
        EXPECT_EQ(visto, QString::fromUtf8(c.titolo) + QStringLiteral(": ") + colonne(c.colonna));
        EXPECT_EQ(c.mmcc->text(), QString::fromLatin1(c.atteso_mmcc));
        EXPECT_EQ(c.ssss->text(), QString::fromLatin1(c.atteso_ssss));
        EXPECT_EQ(c.nome->text(), QString::fromLatin1(c.atteso_nome));
        EXPECT_EQ(QApplication::focusWidget(), c.ssss) << c.titolo;
        ssss_scelto = 0;
        c.pulsante->click();
        pump();
        EXPECT_TRUE(c.mmcc->text().isEmpty() && c.ssss->text().isEmpty() && c.nome->text().isEmpty()) << c.titolo;
        EXPECT_EQ(QApplication::focusWidget(), c.mmcc) << c.titolo;
    }
    f.close();
}

// October to March reads 2024 from its folder, then 2025; a year whose
// invoice lines are missing is left out with its message; a period ending in
// an earlier year reads nothing.
TEST_F(StatisticaResi, APeriodOverTwoYearsReadsEachFolder)
{
    TFM_SSRESSTA f(nullptr);
    f.show();
    pump();
    // A to-date in a year before the from-date's reads no year.
    f.ME_DATAINI->setText(QStringLiteral("01.03.2025"));
    f.ME_DATAFIN->setText(QStringLiteral("31.12.2024"));
    press(f.AE_MMCC, Qt::Key_F10);
    pump();
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate.")});
    EXPECT_TRUE(stampe->testi.isEmpty());
    servizi.prompts.calls.clear();

    f.CB_RAG[0]->setCurrentIndex(14); // Prodotto alone
    f.CB_RAG[1]->setCurrentIndex(0);
    f.ME_DATAINI->setText(QStringLiteral("01.10.2024"));
    f.ME_DATAFIN->setText(QStringLiteral("31.03.2025"));
    press(f.AE_MMCC, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join(u'|').toStdString();
    // A1: 1 + 5 returned, 20 + 200 sold.
    EXPECT_EQ(Riga(stampe->testi.front(), "A1/VITI"), QStringLiteral("6 220 2,7% 60,00 2.200,00 2,7%"));

    // The year is left out when its table or the table's index is missing.
    precedente.reset();
    const QDir anno_prima(AreaDiLavoro::q(area->anni.at(0)));
    const struct
    {
        const char *file, *tabella;
    } mancanti[] = {{"RESIMOVD.NTX", "RESIMOV"}, {"FATMOV.DBF", "FATMOV"}};
    for (const auto &m : mancanti) {
        servizi.prompts.calls.clear();
        ASSERT_TRUE(QFile::remove(anno_prima.filePath(QString::fromLatin1(m.file)))) << m.file;
        f.CB_RAG[0]->setCurrentIndex(14);
        f.CB_RAG[1]->setCurrentIndex(0);
        f.ME_DATAINI->setText(QStringLiteral("01.10.2024"));
        f.ME_DATAFIN->setText(QStringLiteral("31.03.2025"));
        const qsizetype stampate = stampe->testi.size();
        press(f.AE_MMCC, Qt::Key_F10);
        pump();
        EXPECT_EQ(servizi.prompts.texts(), QStringList{QStringLiteral("ATTENZIONE !\n\nSelezione ANNO 2024\n\nLa "
                                                                      "tabella ") +
                                                       QString::fromLatin1(m.tabella) +
                                                       QString::fromUtf8(" è inesistente.\n\nAnno non considerato.")})
            << m.file;
        ASSERT_EQ(stampe->testi.size(), stampate + 1);
        EXPECT_EQ(Riga(stampe->testi.back(), "A1/VITI"), QStringLiteral("5 200 2,5% 50,00 2.000,00 2,5%"));
    }
    f.close();
}

// The article list: a code typed fills its description; an order's article
// lines replace the list; the run counts only the listed articles and the
// list is empty again after it.
TEST_F(StatisticaResi, TheArticleListNarrowsTheRun)
{
    Tabella &ordini = corrente->t("ORDFOR");
    aggiungi(ordini, {{"NUMERO", 7}, {"DATA", QDate(2025, 2, 1)}, {"MMCC", 4001}, {"SSSS", 1}});
    for (const auto &[dettaglio, tipo, articolo] :
         {std::tuple{1, "A", "A2"}, std::tuple{2, "D", ""}, std::tuple{3, "A", "A3"}})
        aggiungi(corrente->t("ORDMOVF"), {{"NUMERO", 7},
                                          {"DATA", QDate(2025, 2, 1)},
                                          {"DETTAGLIO", dettaglio},
                                          {"TIPO", QString::fromLatin1(tipo)},
                                          {"ARTICOLO", QString::fromLatin1(articolo)},
                                          {"DESC", QStringLiteral("RIGA %1").arg(dettaglio)}});
    TFM_SSRESSTA f(nullptr);
    f.show();
    pump();
    Tabella &lista = f.Lavoro(QStringLiteral("_ARTRES"));
    EXPECT_EQ(lista.RecCount(), 0u);

    // A code typed: found at once, the row filled without a list.
    lista.AppendBlank();
    lista.Commit();
    f.DBG_LIS->reload();
    QString codice = QStringLiteral("a1");
    EXPECT_TRUE(f.DBG_LIS->validate(1, QStringLiteral("CODICE"), codice));
    EXPECT_EQ(codice, QStringLiteral("A1"));
    lista.Go(1);
    EXPECT_EQ(lista.GetTrimString("DESC"), QStringLiteral("VITI"));
    // A text no article has: the list opens; left without a choice, refused.
    bool aperta = false;
    driveModal({[&](QWidget *m) {
        aperta = true;
        press(m, Qt::Key_Escape);
    }});
    codice = QStringLiteral("ZZZ");
    EXPECT_FALSE(f.DBG_LIS->validate(1, QStringLiteral("CODICE"), codice));
    EXPECT_TRUE(aperta);

    // The order's two article lines replace the list.
    driveModal({[&](QWidget *) { press(nullptr, Qt::Key_Return); }});
    f.TB_ORDINEClick();
    pump();
    EXPECT_EQ(Record_vivi(lista), 2);
    lista.Go(1);
    EXPECT_EQ(lista.GetTrimString("CODICE"), QStringLiteral("A2"));
    lista.Go(2);
    EXPECT_EQ(lista.GetTrimString("CODICE"), QStringLiteral("A3"));
    EXPECT_EQ(f.DBG_LIS->rowCount(), 2);

    f.ME_DATAINI->setText(QStringLiteral("01.03.2025"));
    f.ME_DATAFIN->setText(QStringLiteral("31.03.2025"));
    // F10 from the list's page runs too, on the selection page.
    f.DX_DOCUMENTO->setCurrentWidget(f.dxTS_LISTAART);
    press(f.DBG_LIS, Qt::Key_F10);
    pump();
    EXPECT_EQ(f.DX_DOCUMENTO->currentWidget(), f.dxTS_DATI);
    ASSERT_EQ(stampe->testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    const QString testo = stampe->testi.front();
    EXPECT_FALSE(testo.contains(QStringLiteral("VITI")));
    EXPECT_EQ(Riga(testo, "A2/DADI"), QStringLiteral("12 10 -83,3% 60,00 50,00 -83,3%"));
    // The sales of the listed articles only: 12 - 2 + 7 pieces.
    EXPECT_EQ(Riga(testo, "TOTALI"), QStringLiteral("12 17 70,6% 60,00 120,00 50,0%"));
    EXPECT_EQ(lista.RecCount(), 0u);
    f.close();
}

// The list's grid under its one band: Enter opens the code and stores it
// in place, Tab walks the cells and the rows, and leaving the list for
// another control drops an unfinished code without looking it up.
TEST_F(StatisticaResi, TheListsCellsByEnterTabAndLeaving)
{
    TFM_SSRESSTA f(nullptr);
    f.show();
    pump();
    int liste = 0;
    Ganci_lib().liste.articoli = [&liste](Tabella &, Parametri_lista_articoli &) {
        ++liste;
        return 0;
    };
    f.DX_DOCUMENTO->setCurrentWidget(f.dxTS_LISTAART);
    pump();
    ui::WorkGrid &g = *f.DBG_LIS;
    ASSERT_EQ(g.bands().size(), 1u);
    EXPECT_EQ(g.bands()[0].caption, QStringLiteral("Selezione Articoli"));
    const int codice = g.columnByName(QStringLiteral("DBG_LISCODICE")),
              desc = g.columnByName(QStringLiteral("DBG_LISDESC"));
    // Ctrl+Insert adds the rows.
    focusOn(&g);
    press(&g, Qt::Key_Insert, Qt::ControlModifier);
    press(&g, Qt::Key_Insert, Qt::ControlModifier);
    pump();
    ASSERT_EQ(g.rowCount(), 2);
    g.goToRow(0, codice);
    press(&g, Qt::Key_Return);
    pump();
    ASSERT_TRUE(g.editorOpen());
    type(QApplication::focusWidget(), QStringLiteral("a2"));
    press(QApplication::focusWidget(), Qt::Key_Return);
    pump(5);
    EXPECT_FALSE(g.editorOpen());
    EXPECT_EQ(g.currentIndex().row(), 0);
    EXPECT_EQ(g.currentIndex().column(), codice);
    Tabella &lista = f.Lavoro(QStringLiteral("_ARTRES"));
    lista.Go(1);
    EXPECT_EQ(lista.GetTrimString("CODICE") + u'|' + lista.GetTrimString("DESC"), QStringLiteral("A2|DADI"));

    press(&g, Qt::Key_Tab);
    pump();
    EXPECT_EQ(g.currentIndex().row(), 0);
    EXPECT_EQ(g.currentIndex().column(), desc);
    press(&g, Qt::Key_Tab);
    pump();
    EXPECT_EQ(g.currentIndex().row(), 1);
    EXPECT_EQ(g.currentIndex().column(), codice);

    press(&g, Qt::Key_Return);
    pump();
    ASSERT_TRUE(g.editorOpen());
    type(QApplication::focusWidget(), QStringLiteral("zz9"));
    focusOn(f.DX_DOCUMENTO->tabBar());
    pump(5);
    Ganci_lib().liste.articoli = nullptr;
    EXPECT_FALSE(g.editorOpen());
    EXPECT_EQ(liste, 0);
    lista.Go(2);
    EXPECT_EQ(lista.GetTrimString("CODICE"), QString());

    // Ctrl+Delete takes the row away.
    focusOn(&g);
    g.goToRow(1, codice);
    press(&g, Qt::Key_Delete, Qt::ControlModifier);
    pump();
    EXPECT_EQ(g.rowCount(), 1);
    EXPECT_EQ(Record_vivi(lista), 1);
    f.close();
}

// A defect typed is looked up on leaving; one the table lacks opens the
// list, and leaving it empties the field.
TEST_F(StatisticaResi, TheDefectFieldLooksItsCodeUp)
{
    TFM_SSRESSTA f(nullptr);
    f.show();
    pump();
    showActive(&f);
    f.ED_TIPODIF->setFocus();
    pump();
    f.ED_TIPODIF->setText(QStringLiteral("R2"));
    press(f.ED_TIPODIF, Qt::Key_Return);
    pump();
    EXPECT_EQ(f.LB_D_TIPODIF->text(), QStringLiteral("SPORCO"));
    showActive(&f);
    f.ED_TIPODIF->setFocus();
    pump();
    f.ED_TIPODIF->setText(QStringLiteral("XX"));
    bool lista = false;
    driveModal({[&](QWidget *m) {
        lista = true;
        EXPECT_EQ(m->windowTitle().trimmed(), QStringLiteral("Tabella Difetti"));
        press(m, Qt::Key_Escape);
    }});
    press(f.ED_TIPODIF, Qt::Key_Return);
    pump();
    EXPECT_TRUE(lista);
    EXPECT_TRUE(f.ED_TIPODIF->text().isEmpty());
    EXPECT_TRUE(f.LB_D_TIPODIF->text().isEmpty());

    // The list opens on the code typed or the first after it: "R15" finds
    // R2, not the first code R1.
    showActive(&f);
    f.ED_TIPODIF->setFocus();
    pump();
    f.ED_TIPODIF->setText(QStringLiteral("R15"));
    driveModal({[&](QWidget *m) { press(listGrid(m), Qt::Key_Return); }});
    press(f.ED_TIPODIF, Qt::Key_Return);
    pump();
    EXPECT_EQ(f.ED_TIPODIF->text(), QStringLiteral("R2"));
    EXPECT_EQ(f.LB_D_TIPODIF->text(), QStringLiteral("SPORCO"));

    // The panel's lists by their captions; this form's article category
    // list is the lookup's own.
    const struct
    {
        const char *edit, *titolo;
    } liste[] = {{"ED_STATUS", "Status"},     {"ED_CATEGORIA", "Categoria"},           {"ED_PROV", "Provincia"},
                 {"ED_ARTSTATUSB", "Status"}, {"ED_ACATEGORIA", "Status e Categorie"}, {"ED_CODISO", "Codici ISO"}};
    for (const auto &l : liste) {
        QString titolo;
        driveModal({[&](QWidget *m) {
            titolo = m->windowTitle().trimmed();
            press(m, Qt::Key_Escape);
        }});
        f.BTR_CODICEClick(QString::fromLatin1(l.edit));
        pump();
        EXPECT_EQ(titolo, QString::fromLatin1(l.titolo)) << l.edit;
    }

    // A carrier past the end of its table: the list "Vettori" opens, with
    // its two columns.
    aggiungi(corrente->t("VETTORI"), {{"NOMINATIVO", QStringLiteral("CORRIERE SUD")}, {"CODICE", 1}});
    showActive(&f);
    f.AE_CODVET->setFocus();
    pump();
    f.AE_CODVET->setText(QStringLiteral("7"));
    QString vettori;
    QStringList colonne;
    driveModal({[&](QWidget *m) {
        vettori = m->windowTitle().trimmed();
        if (auto *g = listGrid(m))
            for (int c = 0; c < g->model()->columnCount(); ++c)
                colonne << g->model()->headerData(c, Qt::Horizontal).toString().trimmed();
        press(m, Qt::Key_Escape);
    }});
    press(f.AE_CODVET, Qt::Key_Return);
    pump();
    EXPECT_EQ(vettori, QStringLiteral("Vettori"));
    EXPECT_EQ(colonne.join(u'|').toLower(), QStringLiteral("codice|nominativo"));
    EXPECT_TRUE(f.AE_CODVET->text().isEmpty());

    // An article chosen in its list goes into the field in capitals.
    aggiungi(corrente->t("ARTICOLI"), {{"CODICE", QStringLiteral("b7")}, {"DESC", QStringLiteral("BULLONI")}});
    f.ED_ARTICOLO->setText(QStringLiteral("b7"));
    driveModal({[&](QWidget *) {
        ui::DataGrid *g = FM_LISTAARTICOLI->DBG_LIS;
        const int c = g->columnByName(QStringLiteral("DBG_LISCODICE"));
        for (int i = 0; i < g->model()->rowCount(); ++i)
            if (g->model()->index(i, c).data().toString().trimmed() == u"B7")
                g->setCurrentIndex(g->model()->index(i, c));
        press(g, Qt::Key_Return);
    }});
    f.BTR_ARTICOLOClick();
    pump();
    EXPECT_EQ(f.ED_ARTICOLO->text(), QStringLiteral("B7"));
    f.close();
}

// Esc during the walk asks " Statistiche Resi "; "Si" prints nothing and
// clears the form, the article list too.
TEST_F(StatisticaResi, EscAbandonsTheRunAndClearsTheForm)
{
    TFM_SSRESSTA f(nullptr);
    f.show();
    pump();
    Tabella &lista = f.Lavoro(QStringLiteral("_ARTRES"));
    lista.AppendBlank();
    lista.ReplaceString("CODICE", QStringLiteral("A1"));
    lista.Commit();
    f.DBG_LIS->reload();
    f.ED_SIGLA->setText(QStringLiteral("AB"));
    QObject bersaglio;
    QCoreApplication::postEvent(&bersaglio, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    servizi.prompts.answers = {Si};
    press(f.AE_MMCC, Qt::Key_F10);
    pump();
    ASSERT_FALSE(servizi.prompts.calls.empty());
    EXPECT_EQ(servizi.prompts.calls.front().text, QStringLiteral("Si vuole abbandonare ?"));
    EXPECT_EQ(servizi.prompts.calls.front().caption, QStringLiteral(" Statistiche Resi "));
    EXPECT_TRUE(stampe->testi.isEmpty());
    EXPECT_EQ(lista.RecCount(), 0u);
    EXPECT_TRUE(f.ED_SIGLA->text().isEmpty());
    f.close();
}

// The level boxes number the twenty-five choices 1 .. 25; the description
// column is named after the deepest choice.
TEST(StatisticaResiScelte, TheChoicesKeepTheirNumbers)
{
    // Choice number, its item in the boxes, the description column's caption.
    struct Caso
    {
        int scelta;
        const char *voce, *descrizione;
    };
    const Caso casi[] = {{1, "Difetto", "Difetto"},
                         {6, "Codice Iso", "Codice ISO"},
                         {7, "Regione", "Regione"},
                         {14, "Categoria Cliente", "Categoria"},
                         {15, "Prodotto", "Prodotto"},
                         {16, "Tipo Prodotto", "Tipo Prodotto"},
                         {18, "Status A Prodotto", "Status A Prodotto"},
                         {22, "Categoria Prodotto", "Categoria Prodotto"},
                         {23, "Gruppo Prodotto", "Gruppo Prodotto"},
                         {24, "Classe Prodotto", "Classe Prodotto"},
                         {25, "Fornitore Prodotto", "Fornitore Prodotto"}};
    const QStringList voci = Voci_scelte_resi();
    EXPECT_EQ(voci.size(), 25);
    for (const Caso &c : casi) {
        EXPECT_EQ(voci.value(c.scelta - 1), QString::fromUtf8(c.voce)) << c.scelta;
        EXPECT_EQ(Descrizione_scelta_resi(c.scelta), QString::fromUtf8(c.descrizione)) << c.scelta;
    }
    EXPECT_EQ(Descrizione_scelta_resi(0), QStringLiteral("Fornitore Prodotto"));
}

TEST(StatisticaResiModello, TheShippedTemplateIsTheBuiltInLayout)
{
    const QByteArray interno = TFM_SSRESSTA::Layout_interno();
    const QString d = Differenza_modello(QStringLiteral("Resi - Statistiche.RTM"), interno);
    if (!d.isEmpty()) {
        QFile nuovo(QStringLiteral(VORN_BINARY_DIR "/Resi - Statistiche.RTM"));
        if (nuovo.open(QIODevice::WriteOnly))
            nuovo.write(interno);
        ADD_FAILURE() << d.toStdString() << "; the layout is in " << nuovo.fileName().toStdString();
    }
}
