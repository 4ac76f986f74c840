// The job summary on the real widgets: loads and unloads of a job valued
// by hand (a load that takes from stock subtracts its amount), the
// orderings' groups, the earlier years each with its own causals (a job
// over three year areas), the refusals of the ranges, the article lookup,
// and the print (the standard template only, headed by the company's year).

#include "reports/schede/u_ssmovxcom.h"

#include "selezioni/lista_selezione.h"

#include "lib/archivi/anno_lista.h"
#include "lib/archivi/archivi.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/scripted_services.h"
#include "support/disegnatore_prova.h"
#include "support/esporta_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "lib/ganci.h"
#include "lib/liste/liste.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"
#include "lista_numero_prova.h"

#include <QDir>
#include <QTemporaryDir>

#include <filesystem>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Ambiente_commesse : Lista_numero_prova<TFM_SSMOVXCOM>
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};

    static void causali(Tabella &t, const std::vector<std::array<const char *, 3>> &c)
    {
        for (const auto &k : c)
            aggiungi(t, {{"DESC", QString::fromLatin1(k[0])},
                         {"TIPO", QString::fromLatin1(k[1])},
                         {"GIACENZA", QString::fromLatin1(k[2])},
                         {"CODICE", double(t.RecCount() + 1)}});
    }
    static void riga(Tabella &det, int n, QDate d, int c, const char *articolo, double qta, double importo,
                     int commessa = 100, int sottocommessa = 0)
    {
        aggiungi(det, {{"N_REGISTRA", n},
                       {"DATA_REG", d},
                       {"CAUSALE", c},
                       {"TIPO", "A"},
                       {"ARTICOLO", articolo},
                       {"QTA", qta},
                       {"IMPORTO", importo},
                       {"COMMESSA", commessa},
                       {"SSSSCOMMES", sottocommessa}});
    }

    Ambiente_commesse()
    {
        // 2023: a copy of 2024's folder while empty, listed in AREEDIT.
        const std::filesystem::path a23 = area.ditta / "2023";
        std::filesystem::copy(area.anni.at(0), a23, std::filesystem::copy_options::recursive);
        Tabella areedit;
        apriTabella(areedit, QStringLiteral("AREEDIT"));
        areedit.GoTop();
        const QString area24 = areedit.GetTrimString("AREA"); // "ditta\\2024", as the company lists it
        aggiungi(areedit, {{"ANNO", 2023}, {"AREA", area24.left(area24.size() - 4) + QStringLiteral("2023")}});
        Tabella cau23{QStringLiteral("CAUSAMAG")}, det23{QStringLiteral("MOVDET")};
        EXPECT_TRUE(Apri_tabelle_anno(AreaDiLavoro::q(a23), {&cau23, &det23}));
        Tabella causamag, articoli, movdet, desccom, ssssscom, fornitor;
        apriTabella(causamag, QStringLiteral("CAUSAMAG"));
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(movdet, QStringLiteral("MOVDET"));
        apriTabella(desccom, QStringLiteral("DESCCOM"));
        apriTabella(ssssscom, QStringLiteral("SSSSCOM"));
        apriTabella(fornitor, QStringLiteral("FORNITOR"));
        aggiungi(ssssscom, {{"SSSS", 5}, {"DESC", "Scavi"}});
        aggiungi(fornitor, {{"MMCC", 40}, {"SSSS", 12}, {"RAG_SOC", "Legnami Srl"}});
        // 2025: 1 load, 2 load that takes from stock (goods returned), 3 unload.
        causali(causamag, {{"CARICO", "C", "+"}, {"RESO A FORNITORE", "C", "-"}, {"SCARICO", "S", "-"}});
        aggiungi(desccom, {{"COMMESSA", 100}, {"DESCRIZION", "Cantiere Nord"}});
        aggiungi(articoli,
                 {{"CODICE", "ASSE"}, {"DESC", "Asse"}, {"COSTO_ULT", 8}, {"MMCC_FORAB", 40}, {"SSSS_FORAB", 12}});
        aggiungi(articoli, {{"CODICE", "VITE"}, {"DESC", "Vite"}, {"COSTO_ULT", 0.5}});
        riga(movdet, 1, {2025, 2, 1}, 1, "ASSE", 10, 80);
        riga(movdet, 2, {2025, 2, 5}, 2, "ASSE", 2, 13);
        riga(movdet, 3, {2025, 2, 9}, 3, "ASSE", 3, 0);
        riga(movdet, 4, {2025, 2, 9}, 3, "VITE", 20, 0, 100, 5);
        riga(movdet, 5, {2025, 2, 9}, 3, "VITE", 4, 0, 200); // a job with no description

        // 2024: the causal numbers the other way round.
        Tabella cau{QStringLiteral("CAUSAMAG")}, det{QStringLiteral("MOVDET")};
        EXPECT_TRUE(Apri_tabelle_anno(AreaDiLavoro::q(area.anni.at(0)), {&cau, &det}));
        causali(cau, {{"SCARICO", "S", "-"}, {"CARICO", "C", "+"}});
        riga(det, 1, {2024, 6, 1}, 1, "ASSE", 1, 0);
        riga(det, 2, {2024, 6, 2}, 2, "ASSE", 5, 40);
        cau.Close();
        det.Close();

        causali(cau23, {{"CARICO", "C", "+"}});
        riga(det23, 1, {2023, 3, 1}, 1, "ASSE", 4, 30);

        apri();
    }
};

} // namespace

TEST(Ssmovxcom, CarichiEScarichiDellaCommessa)
{
    Ambiente_commesse a;
    TFM_SSMOVXCOM &f = *a.f;
    const QStringList difetti = ui::layoutFaults(&f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    EXPECT_EQ(f.TD_AREAP->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(f.TD_AREAP2->currentText(), QStringLiteral("2023"));
    f.TD_AREAP->setCurrentIndex(0);
    f.TD_AREAP2->setCurrentIndex(0);
    f.CB_ORDINAMENTO->setCurrentIndex(3); // Commessa
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // Job 100: loaded 10 - 2 = 8 for 80,00 - 13,00 = 67,00; unloaded 3 ASSE
    // at 8 and 20 VITE at 0,50: 23 for 34,00; balance 8 - 23 = -15. Job 200
    // (no description) unloads 4 VITE: 2,00.
    EXPECT_EQ(a.valori("COMMESSA", true), (QStringList{"100", "200"}));
    EXPECT_EQ(a.valori("DESCCOM", true), (QStringList{"CANTIERE NORD", ""}));
    EXPECT_EQ(a.valori("QTACAR", true), (QStringList{"8", "0"}));
    EXPECT_EQ(a.valori("COSCAR", true), (QStringList{"67", "0"}));
    EXPECT_EQ(a.valori("QTASCA", true), (QStringList{"23", "4"}));
    EXPECT_EQ(a.valori("COSSCA", true), (QStringList{"34", "2"}));
    EXPECT_EQ(a.valori("QTAMOV", true), (QStringList{"-15", "-4"}));
    EXPECT_EQ(f.Lista()->griglia->footerText(f.Lista()->Colonna(QStringLiteral("COSCAR"))).trimmed(),
              QStringLiteral("67,00"));

    // By article: one row per job and article, grouped by job.
    f.Azzera_variabili();
    f.TD_AREAP->setCurrentIndex(0);
    f.TD_AREAP2->setCurrentIndex(0);
    f.CB_ORDINAMENTO->setCurrentIndex(4);
    f.CB_SELEZIONE->setCurrentIndex(2); // unloaded above loaded
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori("ARTICOLO", true), (QStringList{"VITE", "VITE"}));
    EXPECT_EQ(a.valori("QTAMOV", true), (QStringList{"-20", "-4"}));
}

TEST(Ssmovxcom, CommessaSuTreAnni)
{
    Ambiente_commesse a;
    TFM_SSMOVXCOM &f = *a.f;
    f.CB_ORDINAMENTO->setCurrentIndex(4); // Commessa, Articolo
    f.AE_COMMESSAINI->setText(QStringLiteral("100"));
    f.AE_COMMESSAFIN->setText(QStringLiteral("100"));
    f.ED_ARTICOLO->setText(QStringLiteral("ASSE"));
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // 2025: +10 -2 loaded, 3 unloaded. 2024 with its own causals: 1 is an
    // unload there (1), 2 a load of 5 for 40,00. 2023: a load of 4 for
    // 30,00. Loaded 8 + 5 + 4 = 17 for 67 + 40 + 30 = 137,00; unloaded 4.
    EXPECT_EQ(a.valori("QTACAR", true), QStringList{"17"}) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori("COSCAR", true), QStringList{"137"});
    EXPECT_EQ(a.valori("QTASCA", true), QStringList{"4"});
    EXPECT_EQ(a.valori("QTAMOV", true), QStringList{"13"});
}

TEST(Ssmovxcom, RifiutiEStampa)
{
    Ambiente_commesse a;
    TFM_SSMOVXCOM &f = *a.f;
    f.AE_COMMESSAINI->setText(QStringLiteral("100"));
    a.conferma();
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Selezione commesse errata."));
    f.AE_COMMESSAINI->clear();
    f.ME_DATAINI->setDateText(QStringLiteral("01.03.2025"));
    f.ME_DATAFIN->setDateText(QStringLiteral("01.02.2025"));
    a.conferma();
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Selezione date errata."));

    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    f.Azzera_variabili();
    f.TD_AREAP->setCurrentIndex(0);
    f.TD_AREAP2->setCurrentIndex(0);
    f.CB_ORDINAMENTO->setCurrentIndex(4);
    press(f.ME_DATAELAB, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = stampe.testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("RIEPILOGO COMMESSE"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("100 - CANTIERE NORD")));
    EXPECT_TRUE(t.contains(QStringLiteral("67,00")));
    EXPECT_TRUE(t.contains(QStringLiteral("Totale Commessa")));
    EXPECT_TRUE(t.contains(QStringLiteral("N° 1 non Considerato")));
}

namespace {

// The group rows of the grid, "level:text", outermost first.
QStringList gruppi(const TFM_SSMOVXCOM &f)
{
    QStringList v;
    for (const auto &r : f.Lista()->griglia->exportSource().rows)
        if (r.kind == ui::GridExport::Row::Group)
            v << QString::number(r.level) + QLatin1Char(':') + r.groupText;
    return v;
}

void esegui(Ambiente_commesse &a, int ordinamento, bool data)
{
    TFM_SSMOVXCOM &f = *a.f;
    f.Azzera_variabili();
    f.TD_AREAP->setCurrentIndex(0);
    f.TD_AREAP2->setCurrentIndex(0);
    f.CB_ORDINAMENTO->setCurrentIndex(ordinamento);
    f.CB_DATA->setCurrentIndex(data ? 1 : 0);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
}

} // namespace

TEST(Ssmovxcom, RigheDiGruppoEEvidenza)
{
    Ambiente_commesse a;
    TFM_SSMOVXCOM &f = *a.f;
    // Job, sub-job: "number - description" on both levels.
    esegui(a, 0, false);
    EXPECT_EQ(gruppi(f), (QStringList{"0:100 - CANTIERE NORD", "1:0 - ", "1:5 - SCAVI", "0:200 - ", "1:0 - "}));
    // Job, supplier: the supplier's code with four digits each.
    esegui(a, 7, false);
    EXPECT_EQ(gruppi(f), (QStringList{"0:100 - CANTIERE NORD", "1:0000/0000 - ", "1:0040/0012 - LEGNAMI SRL",
                                      "0:200 - ", "1:0000/0000 - "}));
    // Quantities only, by date: the article's row names its supplier.
    esegui(a, 9, true);
    EXPECT_TRUE(gruppi(f).contains(QStringLiteral("1:ASSE / ASSE   0040/0012 - LEGNAMI SRL")))
        << gruppi(f).join(u'|').toStdString();
    // By job alone with the date: the job's row shows its number only.
    esegui(a, 3, true);
    EXPECT_EQ(gruppi(f), (QStringList{"0:100", "0:200"}));

    // Job, article: ASSE's balance 10 - 2 - 3 = 5 is positive: each of its
    // quantity and value cells stands out; VITE's -20 does not.
    esegui(a, 4, false);
    // The data rows under job 100's group row: ASSE, then VITE.
    auto sfondo = [&](int riga, const char *c) {
        ui::GridModel *m = f.Lista()->griglia->gridModel();
        return m->index(riga, a.colonna(c), m->index(0, 0)).data(Qt::BackgroundRole);
    };
    const QColor salmone(251, 213, 202);
    ASSERT_EQ(a.valori("ARTICOLO", true).value(0), QStringLiteral("ASSE"));
    for (const char *c : {"QTASCA", "COSSCA", "QTACAR", "COSCAR", "QTAMOV"}) {
        EXPECT_EQ(sfondo(0, c).value<QBrush>().color(), salmone) << c;
        EXPECT_FALSE(sfondo(1, c).isValid()) << c;
    }
    EXPECT_FALSE(sfondo(0, "DESCART").isValid());
    // With the date detail the balance is not shown: nothing stands out.
    esegui(a, 4, true);
    {
        // Job 100, ASSE, its load of 01.02 (balance +10).
        ui::GridModel *m = f.Lista()->griglia->gridModel();
        const QModelIndex asse = m->index(0, 0, m->index(0, 0));
        ASSERT_GT(m->rowCount(asse), 0);
        EXPECT_FALSE(m->index(0, a.colonna("QTACAR"), asse).data(Qt::BackgroundRole).isValid());
    }
}

TEST(Ssmovxcom, StampaATreLivelli)
{
    Ambiente_commesse a;
    TFM_SSMOVXCOM &f = *a.f;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    // Job, sub-job, article by date: each job on its own pages numbered from 1.
    f.TD_AREAP->setCurrentIndex(0);
    f.TD_AREAP2->setCurrentIndex(0);
    f.CB_ORDINAMENTO->setCurrentIndex(0);
    f.CB_DATA->setCurrentIndex(1);
    press(f.ME_DATAELAB, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = stampe.testi.at(0);
    EXPECT_EQ(t.count(QStringLiteral("Pagina 1 di 1")), 2) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("5 - SCAVI")));
    EXPECT_EQ(t.count(QStringLiteral("Totale per SottoCommessa")), 3); // 100/0, 100/5, 200/0
    EXPECT_EQ(t.count(QStringLiteral("Totale Articolo")), 3);          // ASSE, VITE, VITE
    EXPECT_TRUE(t.contains(QStringLiteral("Movimento")));
    EXPECT_TRUE(t.contains(QStringLiteral("09.02.2025")));
    // ASSE's three dated rows name the article on the first only.
    EXPECT_EQ(t.count(QStringLiteral("ASSE")), 2) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Totale Generale")));

    // By job alone: one group, no job pages, the grand total 34,00 + 2,00.
    f.TD_AREAP->setCurrentIndex(0);
    f.TD_AREAP2->setCurrentIndex(0);
    f.CB_ORDINAMENTO->setCurrentIndex(3);
    press(f.ME_DATAELAB, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe.testi.size(), 2) << a.ultimo().toStdString();
    const QString u = stampe.testi.at(1);
    EXPECT_TRUE(u.contains(QStringLiteral("Totale Generale"))) << u.toStdString();
    EXPECT_TRUE(u.contains(QStringLiteral("36,00")));
    EXPECT_TRUE(u.contains(QStringLiteral("COMMESSA")));
    EXPECT_FALSE(u.contains(QStringLiteral("Totale Commessa")));
}

// Every ordering prints, with and without the date detail (each layout's
// expressions name only the columns its statement has).
TEST(Ssmovxcom, OgniOrdinamentoStampa)
{
    Ambiente_commesse a;
    TFM_SSMOVXCOM &f = *a.f;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    int attese = 0;
    for (int o = 0; o <= 10; ++o)
        for (bool data : {false, true}) {
            f.TD_AREAP->setCurrentIndex(0);
            f.TD_AREAP2->setCurrentIndex(0);
            f.CB_ORDINAMENTO->setCurrentIndex(o);
            f.CB_DATA->setCurrentIndex(data ? 1 : 0);
            press(f.ME_DATAELAB, Qt::Key_F9);
            pump();
            ASSERT_EQ(stampe.testi.size(), ++attese) << o << " " << data << " " << a.ultimo().toStdString();
            const QString t = stampe.testi.back();
            EXPECT_TRUE(t.contains(QStringLiteral("RIEPILOGO COMMESSE"))) << o;
            // Only 9 and 10 leave the values out.
            EXPECT_EQ(t.contains(QStringLiteral("VALORE")), o != 9 && o != 10) << o << " " << data;
        }
}

// Ctrl+X on the grid: the group rows go to the workbook as the grid shows
// them, all in bold (a sub-job without description, "0 - ", among them);
// in .xlsx and in .xls.
TEST(Ssmovxcom, EsportazioneExcelDelleRigheDiGruppo)
{
    Ambiente_commesse a;
    TFM_SSMOVXCOM &f = *a.f;
    esegui(a, 0, false);
    QTemporaryDir cartella;
    for (const char *nome : {"commesse.xlsx", "commesse.xls"}) {
        const QStringList righe = Gruppi_esportati(a.servizi, QDir(cartella.path()).filePath(nome), [&] {
            f.Lista()->griglia->setFocus();
            windowKey(f.Lista()->griglia, Qt::Key_X, Qt::ControlModifier);
        });
        EXPECT_EQ(righe,
                  (QStringList{"A:*100 - CANTIERE NORD*", "B:*0 - *", "B:*5 - SCAVI*", "A:*200 - *", "B:*0 - *"}))
            << nome << "\n"
            << righe.join(u'\n').toStdString();
    }
}

// Only the standard template is read (a personal copy is not); its first
// heading line names the company's working year.
TEST(Ssmovxcom, ModelloStandardEAnnoDellaDitta)
{
    Ambiente_commesse a;
    TFM_SSMOVXCOM &f = *a.f;
    const QString nome = QStringLiteral("Movimenti - Lista riepilogo per commesse.RTM");
    Modelli_prova modelli;
    ASSERT_TRUE(modelli.copia_con(nome, QStringLiteral("LBS_TITOLO"), QStringLiteral("\"COPIA PERSONALE\"")));
    ASSERT_TRUE(QFile::rename(modelli.file(nome), modelli.file(QStringLiteral("PER_") + nome)));
    ASSERT_TRUE(modelli.copia_con(nome, QStringLiteral("LBS_TITOLO"), QStringLiteral("\"MODELLO STANDARD\"")));
    primoRecord(QStringLiteral("DITTA"), {{"DI_ANNOLAV", 2024}});
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    f.Azzera_variabili();
    f.TD_AREAP->setCurrentIndex(0);
    f.TD_AREAP2->setCurrentIndex(0);
    press(f.ME_DATAELAB, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = stampe.testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("MODELLO STANDARD"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("COPIA PERSONALE")));
    EXPECT_TRUE(t.contains(QStringLiteral("ANNO 2024 - Da Data :"))) << t.toStdString();
}

// A year before the working one without an area row is not proposed: the
// run leaves it out without a message.
TEST(Ssmovxcom, UnAnnoSenzaAreaNonVieneProposto)
{
    Ambiente_commesse a;
    TFM_SSMOVXCOM &f = *a.f;
    Tabella areedit;
    apriTabella(areedit, QStringLiteral("AREEDIT"));
    for (areedit.GoTop(); !areedit.Eof(); areedit.Skip(1))
        if (areedit.GetInteger("ANNO") == 2023) {
            modifica(areedit, areedit.RecNo(), {{"ANNO", 1999}});
            break;
        }
    areedit.Close();
    f.Azzera_variabili();
    EXPECT_EQ(f.TD_AREAP->currentText(), QStringLiteral("2024"));
    EXPECT_EQ(f.TD_AREAP2->currentText(), QString());
    const qsizetype prima = a.servizi.prompts.texts().size();
    press(f.ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.servizi.prompts.texts().size(), prima) << a.ultimo().toStdString();
}

// An article code not found opens the articles list on the nearest code;
// the choice fills code and description, Esc empties both.
TEST(Ssmovxcom, ArticoloSconosciutoApreLaLista)
{
    Ambiente_commesse a;
    TFM_SSMOVXCOM &f = *a.f;
    const Ganci_liste salvati = Ganci_lib().liste;
    QStringList aperte;
    uint32_t scelta = 0;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        QString c;
        for (const auto &k : p.colonne)
            c += QLatin1Char(' ') + k.campo + QLatin1Char('/') + k.didascalia;
        aperte << p.titolo + QLatin1Char(':') + t.GetTrimString("CODICE") + c;
        if (scelta == 0)
            return 0;
        t.Go(scelta);
        return int(scelta);
    };
    Ganci_lib().liste.articoli = [&](Tabella &, Parametri_lista_articoli &) {
        aperte << QStringLiteral("lista completa");
        return 0;
    };
    scelta = 2;
    enterField(f.ED_ARTICOLO, QStringLiteral("v"));
    EXPECT_EQ(aperte, QStringList{"Articoli:VITE CODICE/Codice DESC/Descrizione"});
    EXPECT_EQ(f.ED_ARTICOLO->text(), QStringLiteral("VITE"));
    EXPECT_EQ(f.LB_D_ARTICOLO->text(), QStringLiteral("Vite"));
    aperte.clear();
    scelta = 0;
    f.BTR_ARTICOLO->click();
    pump();
    EXPECT_EQ(aperte.size(), 1);
    EXPECT_TRUE(f.ED_ARTICOLO->text().isEmpty());
    EXPECT_TRUE(f.LB_D_ARTICOLO->text().isEmpty());
    Ganci_lib().liste = salvati;
}

TEST(Ssmovxcom, ColonneDellaGriglia)
{
    Ambiente_commesse a;
    TFM_SSMOVXCOM &f = *a.f;
    esegui(a, 6, false);
    struct Caso
    {
        const char *campo;
        int larghezza;
        Qt::Alignment allineamento;
        bool raggruppabile;
    };
    const Qt::Alignment destra = Qt::AlignRight | Qt::AlignVCenter, sinistra = Qt::AlignLeft | Qt::AlignVCenter;
    for (const Caso &c : {Caso{"COMMESSA", 100, destra, true}, Caso{"DESCCOM", 422, sinistra, false},
                          Caso{"SSSSCOMMES", 60, destra, false}, Caso{"DESCSCOM", 430, sinistra, true},
                          Caso{"MMCC_FORAB", 50, destra, false}, Caso{"SSSS_FORAB", 50, destra, false},
                          Caso{"DATA_REG", 80, Qt::AlignCenter, true}, Caso{"COSCAR", 120, destra, true}}) {
        const ui::GridColumn &k = f.Lista()->griglia->gridModel()->columns()[size_t(a.colonna(c.campo))];
        EXPECT_EQ(k.width, c.larghezza) << c.campo;
        EXPECT_EQ(k.alignment, c.allineamento) << c.campo;
        EXPECT_EQ(k.canGroup, c.raggruppabile) << c.campo;
    }
    // The supplier's code as it stands: an article with none shows 0.
    ui::GridModel *m = f.Lista()->griglia->gridModel();
    const QModelIndex commessa = m->index(0, 0);
    ASSERT_EQ(m->rowCount(commessa), 2);
    EXPECT_EQ(m->index(0, a.colonna("MMCC_FORAB"), commessa).data().toString(), QStringLiteral("0"));
    EXPECT_EQ(m->index(1, a.colonna("MMCC_FORAB"), commessa).data().toString(), QStringLiteral("40"));
    EXPECT_EQ(m->index(1, a.colonna("SSSS_FORAB"), commessa).data().toString(), QStringLiteral("12"));
}

// The designer opens beside the form and the selections stay.
TEST(Ssmovxcom, IlDisegnatoreRestaAperto)
{
    Ambiente_commesse a;
    Modelli_prova modelli({QStringLiteral("Movimenti - Lista riepilogo per commesse.RTM")});
    ASSERT_TRUE(modelli.copiati);
    EXPECT_TRUE(Disegnatore_aperto_senza_azzerare(a.f->Image4, a.f->Report(), a.f->ED_ARTICOLO));
}

// A template of the user's reads the date detail in PP_STAMPA's tag.
TEST(Ssmovxcom, IlModelloLeggeIlDettaglioPerDataNelTagDelleRighe)
{
    Ambiente_commesse a;
    TFM_SSMOVXCOM &f = *a.f;
    const QString nome = QStringLiteral("Movimenti - Lista riepilogo per commesse.RTM");
    Modelli_prova modelli;
    ASSERT_TRUE(modelli.copia_con(nome, QStringLiteral("LBS_TITOLO"),
                                  QStringLiteral("IIF(PP_STAMPA.TAG = 1, \"DETTAGLIO SI\", \"DETTAGLIO NO\")")));
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    struct Caso
    {
        int data;
        const char *atteso, *escluso;
    };
    for (const Caso &c : {Caso{0, "DETTAGLIO NO", "DETTAGLIO SI"}, Caso{1, "DETTAGLIO SI", "DETTAGLIO NO"}}) {
        f.Azzera_variabili();
        f.TD_AREAP->setCurrentIndex(0);
        f.TD_AREAP2->setCurrentIndex(0);
        f.CB_DATA->setCurrentIndex(c.data);
        const qsizetype prima = stampe.testi.size();
        press(f.ME_DATAELAB, Qt::Key_F9);
        pump();
        ASSERT_EQ(stampe.testi.size(), prima + 1) << a.ultimo().toStdString();
        const QString t = stampe.testi.back();
        EXPECT_TRUE(t.contains(QLatin1String(c.atteso))) << c.atteso << "\n" << t.toStdString();
        EXPECT_FALSE(t.contains(QLatin1String(c.escluso)));
    }
}
