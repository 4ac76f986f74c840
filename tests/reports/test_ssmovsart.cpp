// The article card on the real widgets: the detail of one article at a
// time (a back-dated line in its place, the opening row, F6 to the next
// article), the summary list, the refusal of a summary with earlier years,
// the year arrows to the earlier year with its own causals, the prints
// read back from the PDF, and the hand-over from the menu.

#include "reports/schede/u_ssmovsart.h"

#include "selezioni/griglia_causali.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"

#include "lib/archivi/anno_lista.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/scripted_services.h"
#include "support/disegnatore_prova.h"
#include "support/ganci_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Ambiente_scheda
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    std::unique_ptr<TFM_SSMOVSART> f;

    static void causali(Tabella &t, const std::vector<std::array<const char *, 3>> &c)
    {
        for (const auto &k : c) {
            t.AppendBlank();
            t.ReplaceString("DESC", QString::fromLatin1(k[0]));
            t.ReplaceString("TIPO", QString::fromLatin1(k[1]));
            t.ReplaceString("GIACENZA", QString::fromLatin1(k[2]));
            t.ReplaceString("CLI_FOR", QStringLiteral("C"));
            Scrivi_codice_record(t);
            t.Commit();
            t.Unlock(0);
        }
    }
    static void movimento(Tabella &det, Tabella &mag, int n, QDate d, int c, const char *codice, double qta,
                          int ssss = 0)
    {
        aggiungi(mag, {{"N_REGISTRA", n},
                       {"DATA_REG", d},
                       {"N_DOCUMENT", n},
                       {"DATA_DOC", d},
                       {"MMCC", ssss ? 40 : 0},
                       {"SSSS", ssss},
                       {"SCELTACF", "C"}});
        aggiungi(det, {{"N_REGISTRA", n},
                       {"DATA_REG", d},
                       {"CAUSALE", c},
                       {"MMCC", ssss ? 40 : 0},
                       {"SSSS", ssss},
                       {"TIPO", "A"},
                       {"ARTICOLO", codice},
                       {"QTA", qta},
                       {"IMPORTO", qta * 10},
                       {"IMPORTONET", qta * 10}});
    }

    Ambiente_scheda()
    {
        Tabella causamag, articoli, movmag, movdet, clienti;
        apriTabella(causamag, QStringLiteral("CAUSAMAG"));
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        apriTabella(movmag, QStringLiteral("MOVMAG"));
        apriTabella(movdet, QStringLiteral("MOVDET"));
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        // 2025: 1 unload, 2 load.
        causali(causamag, {{"SCARICO MERCE", "S", "-"}, {"CARICO MERCE", "C", "+"}});
        aggiungi(clienti, {{"MMCC", 40}, {"SSSS", 1}, {"RAG_SOC", "Rossi srl"}});
        aggiungi(articoli, {{"CODICE", "ASSE"}, {"DESC", "Asse di legno"}, {"GIACENZA", 3}});
        aggiungi(articoli, {{"CODICE", "VITE"}, {"DESC", "Vite a legno"}, {"GIACENZA", 90}});
        movimento(movdet, movmag, 1, {2025, 1, 25}, 2, "ASSE", 10);
        movimento(movdet, movmag, 2, {2025, 2, 11}, 1, "ASSE", 1, 1);
        movimento(movdet, movmag, 3, {2025, 2, 2}, 1, "ASSE", 2); // entered after 11.02
        movimento(movdet, movmag, 4, {2025, 3, 13}, 1, "ASSE", 4);
        movimento(movdet, movmag, 5, {2025, 1, 5}, 2, "VITE", 100);
        movimento(movdet, movmag, 6, {2025, 3, 1}, 1, "VITE", 10);

        // 2024: the causal numbers the other way round.
        const QString cartella = AreaDiLavoro::q(area.anni.at(0));
        Tabella cau{QStringLiteral("CAUSAMAG")}, art{QStringLiteral("ARTICOLI")}, det{QStringLiteral("MOVDET")},
            mag{QStringLiteral("MOVMAG")};
        EXPECT_TRUE(Apri_tabelle_anno(cartella, {&cau, &art, &det, &mag}));
        causali(cau, {{"CARICO MERCE", "C", "+"}, {"SCARICO MERCE", "S", "-"}});
        aggiungi(art, {{"CODICE", "ASSE"}, {"DESC", "Asse di legno"}, {"GIACENZA", 6}});
        movimento(det, mag, 1, {2024, 5, 1}, 1, "ASSE", 7);
        movimento(det, mag, 2, {2024, 6, 1}, 2, "ASSE", 1);

        f = std::make_unique<TFM_SSMOVSART>();
        f->show();
        pump();
    }
    int colonna(Lista_selezione *l, const char *campo) const { return l->Colonna(QString::fromLatin1(campo)); }
    QStringList valori(Lista_selezione *l, const char *campo) const
    {
        QStringList v;
        for (const auto &r : l->Righe().rows()) {
            const QVariant x = r.values[size_t(colonna(l, campo))];
            v << (x.typeId() == QMetaType::QDate ? x.toDate().toString(QStringLiteral("dd.MM.yyyy"))
                                                 : x.toString().trimmed());
        }
        return v;
    }
    QString piede(Lista_selezione *l, const char *campo) const
    {
        return l->griglia->footerText(colonna(l, campo)).trimmed();
    }
    void conferma()
    {
        press(f->ME_DATAELAB, Qt::Key_F10);
        pump();
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
};

} // namespace

TEST(Ssmovsart, DettaglioPerArticoloConAperturaENavigazione)
{
    Ambiente_scheda a;
    TFM_SSMOVSART &f = *a.f;
    const QStringList difetti = ui::layoutFaults(&f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    EXPECT_EQ(f.Causali()->Causali_selezionate(), QStringLiteral("|  1|  2"));
    // The range is the whole table.
    EXPECT_EQ(f.Articoli().ED_CODICEINI->text(), QStringLiteral("ASSE"));
    EXPECT_EQ(f.Articoli().ED_CODICEFIN->text(), QStringLiteral("VITE"));

    f.ME_DATAINI->setDateText(QStringLiteral("01.02.2025"));
    f.ME_DATAFIN->setDateText(QStringLiteral("28.02.2025"));
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    Lista_selezione *d = f.Dettaglio();
    // The January load is the opening of 31.01; the back-dated 02.02 comes
    // before 11.02; 13.03 is past the end.
    EXPECT_EQ(a.valori(d, "DESCCAU"), (QStringList{"Saldi al 31.01.2025", "SCARICO MERCE", "SCARICO MERCE"}));
    EXPECT_EQ(a.valori(d, "DATA_REG"), (QStringList{"", "02.02.2025", "11.02.2025"}));
    EXPECT_EQ(a.valori(d, "DESCCLIFOR").at(2), QStringLiteral("Rossi srl"));
    // 10 - 2 - 1 = 7 at the end of February.
    EXPECT_EQ(a.piede(d, "QTAGIA"), QStringLiteral("7"));
    EXPECT_TRUE(f.LB_D_ARTICOLO->text().contains(QStringLiteral("ASSE")));
    EXPECT_TRUE(f.LB_D_ARTICOLO->text().contains(QStringLiteral("asse di legno")));
    EXPECT_EQ(f.LB_D_GIACENZA->text(), QStringLiteral("3"));
    EXPECT_TRUE(f.TB_NEXT->isVisible());

    press(d->griglia, Qt::Key_F6);
    pump();
    EXPECT_EQ(f.Articolo_corrente(), QStringLiteral("VITE"));
    // The article's heading in the first panel, the second blank.
    EXPECT_TRUE(f.SB_INFO->panelText(0).startsWith(QStringLiteral(" VITE")));
    EXPECT_EQ(f.SB_INFO->panelText(1), QStringLiteral(" "));
    // The load of 05.01 as opening: 100; nothing in February.
    EXPECT_EQ(a.valori(d, "QTAGIA"), QStringList{"100"});
    press(d->griglia, Qt::Key_F6);
    pump();
    EXPECT_EQ(f.Articolo_corrente(), QStringLiteral("ASSE"));

    // By kind: the rows grouped under their movement kind.
    f.TB_TIPO->click();
    pump();
    EXPECT_TRUE(f.Per_tipo());
    EXPECT_EQ(a.valori(d, "TIPOMOV"), (QStringList{"", "Scarico", "Scarico"}));
}

TEST(Ssmovsart, RiepilogoERifiutoConAnniPrecedenti)
{
    Ambiente_scheda a;
    TFM_SSMOVSART &f = *a.f;
    f.CB_TIPOLISTA->setCurrentIndex(1);
    f.CB_ANNIPRE->setCurrentIndex(1);
    a.conferma();
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.ultimo(),
              QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare la lista Riepilogativa e\nAnno Precedenti."));

    f.CB_ANNIPRE->setCurrentIndex(0);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    Lista_selezione *r = f.Riepilogo();
    EXPECT_EQ(a.valori(r, "ARTICOLO"), (QStringList{"ASSE", "VITE"}));
    // ASSE 10 - 2 - 1 - 4 = 3, VITE 100 - 10 = 90.
    EXPECT_EQ(a.valori(r, "QTAGIA"), (QStringList{"3", "90"}));
    EXPECT_EQ(a.valori(r, "QTASCA"), (QStringList{"7", "10"}));
    EXPECT_FALSE(f.TB_NEXT->isVisible());
}

TEST(Ssmovsart, AnnoPrecedenteConLeSueCausali)
{
    Ambiente_scheda a;
    TFM_SSMOVSART &f = *a.f;
    f.Articoli().ED_CODICEINI->setText(QStringLiteral("ASSE"));
    f.Articoli().Uscita(f.Articoli().ED_CODICEINI, true);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    f.TB_GIU->click();
    pump();
    EXPECT_EQ(f.Anno_scheda(), 2024);
    Lista_selezione *d = f.Dettaglio();
    // 2024's causal 1 is its load.
    EXPECT_EQ(a.valori(d, "DESCCAU"), (QStringList{"CARICO MERCE", "SCARICO MERCE"}));
    EXPECT_EQ(a.valori(d, "QTACAR"), (QStringList{"7", "0"}));
    EXPECT_EQ(f.LB_D_GIACENZA->text(), QStringLiteral("6"));
    // "Stampa la Scheda" of the 2024 card shown by kind: by date again, then
    // the rows shown printed.
    {
        QTemporaryDir cartella;
        Stampe_pdf stampe(cartella.path());
        f.TB_TIPO->click();
        pump();
        ASSERT_TRUE(f.Per_tipo());
        f.TB_PRINT->click();
        pump();
        ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
        const QString t = stampe.testi.at(0);
        EXPECT_TRUE(t.contains(QStringLiteral("01.05.2024"))) << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("01.06.2024")));
        EXPECT_FALSE(t.contains(QStringLiteral("25.01.2025")));
        EXPECT_FALSE(f.Per_tipo());
        EXPECT_EQ(f.Anno_scheda(), 2024);
    }
    f.TB_SU->click();
    pump();
    EXPECT_EQ(f.Anno_scheda(), 2025);
    EXPECT_EQ(a.valori(d, "QTAGIA"), (QStringList{"10", "-2", "-1", "-4"}));

    // A run with the earlier year: its rows under 2024's names, listed first.
    f.Azzera_variabili();
    f.Articoli().ED_CODICEINI->setText(QStringLiteral("ASSE"));
    f.Articoli().Uscita(f.Articoli().ED_CODICEINI, true);
    f.CB_ANNIPRE->setCurrentIndex(1);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori(d, "ANNO"), (QStringList{"2024", "2024", "2025", "2025", "2025", "2025"}));
    EXPECT_EQ(a.valori(d, "DESCCAU").at(0), QStringLiteral("CARICO MERCE"));
    EXPECT_EQ(a.valori(d, "PERIODOPRE").at(0), QStringLiteral("per il 2024"));
}

TEST(Ssmovsart, StampeDellaScheda)
{
    Ambiente_scheda a;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    TFM_SSMOVSART &f = *a.f;
    // F9, detail: every article's card in one print, then the reset.
    press(f.ME_DATAELAB, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    QString t = stampe.testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("SCHEDE ARTICOLI"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("ASSE / ASSE DI LEGNO")));
    EXPECT_TRUE(t.contains(QStringLiteral("VITE / VITE A LEGNO")));
    EXPECT_TRUE(t.contains(QStringLiteral("Totale articolo")));
    EXPECT_TRUE(t.contains(QStringLiteral("Periodo elaborato Completo")));
    EXPECT_FALSE(f.Risultato());

    // The summary print: the values' total, 100 + 10*... by hand: loads
    // 10*10 + 100*10 = 1.100,00 at value 0 (the causals carry no value sign).
    f.CB_TIPOLISTA->setCurrentIndex(1);
    press(f.ME_DATAELAB, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe.testi.size(), 2);
    t = stampe.testi.at(1);
    EXPECT_TRUE(t.contains(QStringLiteral("SCHEDE ARTICOLI RIEPILOGATIVA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Asse di legno").toUpper()));

    // The shown card by kind ("lista").
    a.conferma();
    f.Azzera_variabili();
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    f.TB_REPORT->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 3);
    EXPECT_TRUE(stampe.testi.at(2).contains(QStringLiteral("SCHEDA ARTICOLO")));
    EXPECT_TRUE(stampe.testi.at(2).contains(QStringLiteral("Totale ANNO")));
}

TEST(Ssmovsart, DalMenuConArticoloEAnniPrecedenti)
{
    Ambiente_scheda a;
    TFM_SSMOVSART &f = *a.f;
    a.servizi.prompts.answers.push_back(2); // "1°"
    f.Preimposta(QStringLiteral("vite"), 0, 0, 0, 0, 0);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(f.CB_ANNIPRE->currentIndex(), 1);
    EXPECT_EQ(f.Articolo_corrente(), QStringLiteral("VITE"));
    EXPECT_EQ(a.valori(f.Dettaglio(), "QTAGIA"), (QStringList{"100", "-10"}));
}

// The earlier-years question closed: no entry of the list selected, and
// the card runs without the earlier years.
TEST(Ssmovsart, DalMenuConLaDomandaChiusa)
{
    Ambiente_scheda a;
    TFM_SSMOVSART &f = *a.f;
    a.servizi.prompts.answers.push_back(0);
    f.Preimposta(QStringLiteral("vite"), 0, 0, 0, 0, 0);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(f.CB_ANNIPRE->currentIndex(), -1);
    EXPECT_EQ(f.Articolo_corrente(), QStringLiteral("VITE"));
}

// The shown card in Excel, read back with openpyxl: proposed under its
// title, the quantities band, the rows of the article and the stock they
// explain.
TEST(Ssmovsart, ExcelDellaScheda)
{
    Ambiente_scheda a;
    QTemporaryDir cartella;
    TFM_SSMOVSART &f = *a.f;
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    a.servizi.files.answers = {QDir(cartella.path()).filePath(QStringLiteral("scheda"))};
    f.TB_EXCEL_LIS->click();
    pump();
    const QString file = Ultimo_file_excel();
    ASSERT_TRUE(file.endsWith(QStringLiteral("scheda.xlsx"))) << file.toStdString();
    // The file is proposed under the card's title.
    ASSERT_FALSE(a.servizi.files.proposals.isEmpty());
    EXPECT_TRUE(a.servizi.files.proposals.last().contains(QStringLiteral("ASSE - Scheda 2025")))
        << a.servizi.files.proposals.last().toStdString();
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
vals = [c for row in ws.iter_rows(values_only=True) for c in row if c is not None]
print(any("QUANTITA'" in str(v) for v in vals))
nums = [v for v in vals if isinstance(v, (int, float))]
print(10 in nums, -4 in nums, 3 in nums)
)"),
                                                 file});
    ASSERT_TRUE(p.waitForFinished(60000));
    // ASSE: +10, -1, -2, -4: 3 at the foot.
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QStringLiteral("True\nTrue True True"))
        << p.readAllStandardError().toStdString();
}

// The Enter walk down the two columns of the selections, the disabled
// destination and deposit skipped, back to the processing date from the
// list kind; the order's caption and the designer's icon beside it.
TEST(Ssmovsart, GiroInvioDelleSelezioni)
{
    Ambiente_scheda a;
    TFM_SSMOVSART &f = *a.f;
    f.activateWindow();
    f.ME_DATAELAB->setFocus();
    pump();
    const QStringList atteso{"ME_DATAELAB",  "CBX_ANNO",     "CB_ANNIPRE",   "CB_TIPOORD",   "ED_CODICEINI",
                             "ED_CODICEFIN", "ED_CATEGORIA", "ED_STATUS",    "ED_STATUSB",   "ED_STATUSD",
                             "AE_MMCC_ART",  "AE_SSSS_ART",  "ED_TIPO_PROD", "ED_STATUSA",   "ED_STATUSC",
                             "ED_GRUPPO",    "ME_DATAINI",   "ME_DATAFIN",   "AE_NUMEROINI", "AE_NUMEROFIN",
                             "AE_MMCC",      "AE_SSSS",      "AE_MMCC_FOR",  "AE_SSSS_FOR",  "AE_CODPER",
                             "AE_DOCUMENTO", "AE_COMMESSA",  "ED_NLOTTO",    "CB_TIPOLISTA", "ME_DATAELAB"};
    QStringList giro;
    for (qsizetype i = 0; i < atteso.size(); ++i) {
        QWidget *w = QApplication::focusWidget();
        ASSERT_NE(w, nullptr);
        giro << w->objectName();
        press(w, Qt::Key_Return);
        pump();
    }
    EXPECT_EQ(giro, atteso);
    QStringList didascalie;
    for (const QLabel *l : f.dxTS_DATI->findChildren<QLabel *>())
        didascalie << l->text();
    EXPECT_TRUE(didascalie.contains(QStringLiteral("Ordinamento")));
    EXPECT_FALSE(didascalie.contains(QStringLiteral("Tipo ordinamento")));
    // The designer's icon on the order's row.
    const QWidget *ordine = f.Articoli().CB_TIPOORD;
    EXPECT_LT(std::abs(f.Image4->mapTo(&f, QPoint(0, f.Image4->height() / 2)).y() -
                       ordine->mapTo(&f, QPoint(0, ordine->height() / 2)).y()),
              ordine->height() / 2);
}

// Quantities, prices and discounts drop their trailing zeros, the values
// keep two decimals; a zero is an empty cell.
TEST(Ssmovsart, TestiDelleCelle)
{
    Ambiente_scheda a;
    TFM_SSMOVSART &f = *a.f;
    const struct
    {
        Lista_selezione *lista;
        const char *campo;
        double valore;
        const char *testo;
    } casi[] = {{f.Dettaglio(), "QTAGIA", 12.5, "12,5"},
                {f.Dettaglio(), "QTA", 12, "12"},
                {f.Dettaglio(), "QTACAR", 0, ""},
                {f.Dettaglio(), "PREZZO", 1234.5, "1.234,5"},
                {f.Dettaglio(), "PNETTO", 2.125, "2,125"},
                {f.Dettaglio(), "DSC1", 10, "10"},
                {f.Dettaglio(), "MSC3", 2.5, "2,5"},
                {f.Dettaglio(), "VALCAR", 12.5, "12,50"},
                {f.Dettaglio(), "N_DOCUMENT", 12, "12"},
                {f.Riepilogo(), "ARTGIA", 7, "7"},
                {f.Riepilogo(), "QTAGIA", 1234.25, "1.234,25"},
                {f.Riepilogo(), "VALINI", 3, "3,00"}};
    for (const auto &c : casi) {
        const int i = a.colonna(c.lista, c.campo);
        ASSERT_GE(i, 0) << c.campo;
        const ui::GridColumn &col = c.lista->Righe().columns().at(size_t(i));
        ASSERT_TRUE(col.getText) << c.campo;
        EXPECT_EQ(col.getText(QVariant(c.valore)), QString::fromUtf8(c.testo)) << c.campo;
    }
}

// The footer sums the card's columns, not the lines' own quantities.
TEST(Ssmovsart, PiedeSenzaLaQuantitaDellaRiga)
{
    Ambiente_scheda a;
    TFM_SSMOVSART &f = *a.f;
    f.Articoli().ED_CODICEINI->setText(QStringLiteral("ASSE"));
    f.Articoli().Uscita(f.Articoli().ED_CODICEINI, true);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    Lista_selezione *d = f.Dettaglio();
    // 10 loaded, 1 + 2 + 4 unloaded.
    EXPECT_EQ(a.piede(d, "QTACAR"), QStringLiteral("10"));
    EXPECT_EQ(a.piede(d, "QTASCA"), QStringLiteral("7"));
    EXPECT_EQ(a.piede(d, "QTA"), QString());
}

// The destination stays while the customer it belongs to stays; another
// master code takes it away with the customer.
TEST(Ssmovsart, DestinazioneDelClienteRisolto)
{
    Ambiente_scheda a;
    TFM_SSMOVSART &f = *a.f;
    f.activateWindow();
    f.AE_MMCC->setFocus();
    type(f.AE_MMCC, QStringLiteral("40"));
    press(f.AE_MMCC, Qt::Key_Return);
    type(f.AE_SSSS, QStringLiteral("1"));
    press(f.AE_SSSS, Qt::Key_Return);
    pump();
    ASSERT_EQ(f.LB_D_CLIENTE->text(), QStringLiteral("Rossi srl"));
    ASSERT_TRUE(f.ED_CONS_INDIR->isEnabled());
    f.ED_CONS_INDIR->setFocus();
    type(f.ED_CONS_INDIR, QStringLiteral("VIA ROMA 1"));
    // Back over the customer's edits and out again, unchanged.
    f.AE_MMCC->setFocus();
    pump();
    f.AE_SSSS->setFocus();
    pump();
    f.ED_NLOTTO->setFocus();
    pump();
    EXPECT_EQ(f.ED_CONS_INDIR->text(), QStringLiteral("VIA ROMA 1"));
    EXPECT_TRUE(f.ED_CONS_INDIR->isEnabled());

    f.AE_MMCC->setFocus();
    f.AE_MMCC->selectAll();
    type(f.AE_MMCC, QStringLiteral("41"));
    f.ED_NLOTTO->setFocus();
    pump();
    EXPECT_TRUE(f.ED_CONS_INDIR->text().isEmpty());
    EXPECT_FALSE(f.ED_CONS_INDIR->isEnabled());
    EXPECT_FALSE(f.BTR_DESTI->isEnabled());
}

// A staff number not found opens the staff list; leaving it without a
// choice empties the number.
TEST(Ssmovsart, PersonaleNonSceltoSiSvuota)
{
    Ambiente_scheda a;
    TFM_SSMOVSART &f = *a.f;
    f.activateWindow();
    f.AE_CODPER->setFocus();
    type(f.AE_CODPER, QStringLiteral("99"));
    EXPECT_TRUE(closeModalOf([&] { press(f.AE_CODPER, Qt::Key_Return); }));
    EXPECT_TRUE(f.AE_CODPER->text().isEmpty());
    EXPECT_TRUE(f.LB_D_PERSONA->text().isEmpty());
}

// The year chosen in the combo names the check of the documents; the
// working year's area is checked too, its tables staying those of the
// session.
TEST(Ssmovsart, AreeDellAnnoScelto)
{
    Ambiente_scheda a;
    TFM_SSMOVSART &f = *a.f;
    ASSERT_TRUE(QFile::remove(QDir(AreaDiLavoro::q(a.area.anni.at(0))).filePath(QStringLiteral("BOLLE.DBF"))));
    f.CBX_ANNO->setCurrentIndex(1);
    pump();
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE !\n\nANNO selezionato : 2024\nAREA corrispondente : ") +
                              AreaDiLavoro::q(a.area.anni.at(0)) +
                              QStringLiteral("\n\nArea corrispondente errata !\n\nPossibili cause : \n\n- area "
                                             "inesistente.\n- nell'area non sono presenti tutte le tabelle "
                                             "necessarie\nper il controllo dei documenti del 2024.\n\nVerificare "
                                             "nella tabella \"Ditta Aree\" l'area corrispondente all'anno "
                                             "2024.\n\nAnno non selezionato."));
    EXPECT_EQ(f.CBX_ANNO->currentIndex(), 0);
    EXPECT_EQ(f.Anno_scheda(), 2025);

    // No AREEDIT row for 2025: told at show, the card still runs on the
    // session's year.
    a.f.reset();
    {
        Tabella areedit{QStringLiteral("AREEDIT")};
        apriTabella(areedit, QStringLiteral("AREEDIT"));
        for (areedit.GoTop(); !areedit.Eof(); areedit.Skip(1))
            if (areedit.GetInteger("ANNO") == 2025 && areedit.Rlock()) {
                areedit.Delete();
                areedit.Commit();
                areedit.Unlock(0);
            }
    }
    a.f = std::make_unique<TFM_SSMOVSART>();
    a.f->show();
    pump();
    EXPECT_EQ(a.ultimo(), Testo_area_non_inizializzata(2025));
    a.conferma();
    EXPECT_TRUE(a.f->Risultato()) << a.ultimo().toStdString();
}

// The print of a line under warranty: its value as the word, the order's
// heading and the average-cost column.
TEST(Ssmovsart, StampaConGaranziaEOrdine)
{
    Ambiente_scheda a;
    {
        Tabella movdet, movmag;
        apriTabella(movdet, QStringLiteral("MOVDET"));
        apriTabella(movmag, QStringLiteral("MOVMAG"));
        Ambiente_scheda::movimento(movdet, movmag, 7, {2025, 4, 2}, 2, "VITE", 3);
        movdet.GoBottom();
        ASSERT_TRUE(movdet.Rlock());
        movdet.ReplaceString("GARANZIA", QStringLiteral("S"));
        movdet.Commit();
        movdet.Unlock(0);
    }
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    TFM_SSMOVSART &f = *a.f;
    f.Articoli().ED_CODICEINI->setText(QStringLiteral("VITE"));
    f.Articoli().Uscita(f.Articoli().ED_CODICEINI, true);
    press(f.ME_DATAELAB, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = stampe.testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("per Codice Articolo"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("x Costo")));
    EXPECT_TRUE(t.contains(QStringLiteral("Garanzia")));
}

// The shipped templates of the article card are its built-in layouts.
TEST(Ssmovsart, ModelliSpeditiComeIlLayoutInterno)
{
    for (const auto &[n, x] :
         {std::pair{"Movimenti - Schede Articoli.RTM", Scheda_movimenti::Layout_dettaglio()},
          std::pair{"Movimenti - Schede Articoli Riepilogativa.RTM", Scheda_movimenti::Layout_riepilogo()},
          std::pair{"Movimenti - Schede Articoli Tipologia.RTM", Scheda_movimenti::Layout_tipologia()}})
        EXPECT_EQ(Differenza_modello(QString::fromLatin1(n), x), QString()) << n;
}

// A receipt line whose receipt is missing is told with the others missing
// their header, not dropped unseen.
TEST(Ssmovsart, RicevutaSenzaTestata)
{
    Ambiente_scheda a;
    {
        Tabella causamag, ricmov;
        apriTabella(causamag, QStringLiteral("CAUSAMAG"));
        apriTabella(ricmov, QStringLiteral("RICMOV"));
        Ambiente_scheda::causali(causamag, {{"RICEVUTA FISCALE", "I", "-"}});
        aggiungi(ricmov, {{"NUMERO", 9},
                          {"DATA", QDate(2025, 3, 3)},
                          {"CODCAUSA", 3},
                          {"TIPO", "A"},
                          {"ARTICOLO", "ASSE"},
                          {"QTA", 1},
                          {"IMPORTO", 5},
                          {"IMPXFAT", 5}});
    }
    TFM_SSMOVSART &f = *a.f;
    f.Azzera_variabili();
    f.Articoli().ED_CODICEINI->setText(QStringLiteral("ASSE"));
    f.Articoli().Uscita(f.Articoli().ED_CODICEINI, true);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    const QStringList t = a.servizi.prompts.texts();
    EXPECT_TRUE(std::any_of(t.begin(), t.end(), [](const QString &x) {
        return x.contains(QStringLiteral("ATTENZIONE ! Ricevuta n° 9 del 03.03.2025 inesistente."));
    })) << t.join(u'\n').toStdString();
    // Its quantity is not on the card.
    EXPECT_EQ(a.piede(f.Dettaglio(), "QTASCA"), QStringLiteral("7"));
}

// An account not found opens its list in name order: the customer, the
// supplier and the article's usual supplier.
TEST(Ssmovsart, ListeDeiContiPerNome)
{
    Ambiente_scheda a;
    TFM_SSMOVSART &f = *a.f;
    Ganci_salvati ganci;
    QStringList aperte;
    Ganci_lib().liste.clienti = [&](Tabella &t) {
        aperte << QStringLiteral("clienti %1").arg(t.IndexOrd());
        return 0;
    };
    Ganci_lib().liste.fornitori = [&](Tabella &t) {
        aperte << QStringLiteral("fornitori %1").arg(t.IndexOrd());
        return 0;
    };
    f.activateWindow();
    enterField(f.AE_MMCC, QStringLiteral("40"));
    enterField(f.AE_SSSS, QStringLiteral("9"));
    enterField(f.AE_MMCC_FOR, QStringLiteral("60"));
    enterField(f.AE_SSSS_FOR, QStringLiteral("9"));
    enterField(f.Articoli().AE_MMCC, QStringLiteral("60"));
    enterField(f.Articoli().AE_SSSS, QStringLiteral("9"));
    EXPECT_EQ(aperte,
              (QStringList{QStringLiteral("clienti 2"), QStringLiteral("fornitori 2"), QStringLiteral("fornitori 2")}));
    // Left without a choice: the pairs are empty.
    EXPECT_TRUE(f.AE_MMCC->text().isEmpty());
    EXPECT_TRUE(f.AE_MMCC_FOR->text().isEmpty());
    EXPECT_TRUE(f.Articoli().AE_MMCC->text().isEmpty());
}

// The menu's hand-over: a customer alone keeps the whole range and runs
// the card for that customer; an article the list has to supply, the list
// left, runs on an empty range and finds nothing.
TEST(Ssmovsart, DalMenuConClienteOConArticoloNonScelto)
{
    {
        Ambiente_scheda a;
        TFM_SSMOVSART &f = *a.f;
        a.servizi.prompts.answers.push_back(1); // "No"
        f.Preimposta(QString(), 40, 1, 0, 0, 0);
        pump();
        ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
        EXPECT_EQ(f.Articoli().ED_CODICEINI->text(), QStringLiteral("ASSE"));
        EXPECT_EQ(f.Articoli().ED_CODICEFIN->text(), QStringLiteral("VITE"));
        EXPECT_EQ(f.Articolo_corrente(), QStringLiteral("ASSE"));
        // Only the customer's unload of 11.02.
        EXPECT_EQ(a.valori(f.Dettaglio(), "N_REGISTRA"), QStringList{QStringLiteral("2")});
        EXPECT_EQ(a.valori(f.Dettaglio(), "QTAGIA"), QStringList{QStringLiteral("-1")});
    }
    Ambiente_scheda a;
    TFM_SSMOVSART &f = *a.f;
    Ganci_salvati ganci;
    int liste = 0;
    Ganci_lib().liste.articoli = [&liste](Tabella &, Parametri_lista_articoli &) {
        ++liste;
        return 0;
    };
    a.servizi.prompts.answers.push_back(1);
    f.Preimposta(QStringLiteral("NESSUNO"), 0, 0, 0, 0, 0);
    pump();
    EXPECT_EQ(liste, 1);
    EXPECT_FALSE(f.Risultato());
    EXPECT_TRUE(a.servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE !\n\nRiporto anni precedenti")))
        << a.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
}

// The causal grid stands in its work table _CAUXMAX of the workstation's
// folder, left there when the form closes: one row per causal of the year,
// by record number, ticked; a tick changed in the grid is written there,
// the clearing ticks every causal again.
TEST(Ssmovsart, GrigliaCausaliNelSuoFile)
{
    auto righe = [] {
        Tabella t(QStringLiteral("_CAUXMAX"));
        QStringList r;
        if (!Apri_file_tabella(t, false, QStringLiteral("_CAUXMAX.DBF"), {}, Sessione_corrente().Area_comune_2, true))
            return r;
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            r << QStringLiteral("%1|%2|%3|%4")
                     .arg(t.GetInteger("CODICE"))
                     .arg(t.GetTrimString("DESCCAU"),
                          t.GetLogical("SELEZIONA") ? QStringLiteral("T") : QStringLiteral("F"),
                          t.GetTrimString("TIPO"));
        return r;
    };
    for (const bool azzera : {false, true}) {
        Ambiente_scheda a;
        TFM_SSMOVSART &f = *a.f;
        ui::DataGrid *g = f.Causali()->DBG_CAU;
        g->setFocus();
        g->setCurrentIndex(g->model()->index(1, 2));
        press(g, Qt::Key_Return);
        pump();
        if (azzera) {
            press(f.ME_DATAELAB, Qt::Key_F4);
            pump();
        }
        a.f.reset();
        pump();
        EXPECT_EQ(righe(),
                  (QStringList{QStringLiteral("1|SCARICO MERCE|T|S"),
                               azzera ? QStringLiteral("2|CARICO MERCE|T|C") : QStringLiteral("2|CARICO MERCE|F|C")}))
            << azzera;
    }
}

// The year arrows: an earlier area without the destinations table is still
// a year to show; up on the working year does nothing; F6 from the earlier
// year shows the next article for the selected year.
TEST(Ssmovsart, FrecceDegliAnniSenzaDestinazioni)
{
    Ambiente_scheda a;
    TFM_SSMOVSART &f = *a.f;
    ASSERT_TRUE(QFile::remove(QDir(AreaDiLavoro::q(a.area.anni.at(0))).filePath(QStringLiteral("CLIDESTI.DBF"))));
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    ASSERT_EQ(f.Articolo_corrente(), QStringLiteral("ASSE"));
    const qsizetype messaggi = a.servizi.prompts.texts().size();
    f.TB_SU->click();
    pump();
    EXPECT_EQ(f.Anno_scheda(), 2025);
    EXPECT_EQ(f.LB_D_ANNOSEL->text(), QStringLiteral("2025"));

    f.TB_GIU->click();
    pump();
    EXPECT_EQ(a.servizi.prompts.texts().size(), messaggi) << a.ultimo().toStdString();
    EXPECT_EQ(f.Anno_scheda(), 2024);
    EXPECT_EQ(f.LB_D_ANNOSEL->text(), QStringLiteral("2024"));
    Lista_selezione *d = f.Dettaglio();
    EXPECT_EQ(a.valori(d, "DATA_REG"), (QStringList{"01.05.2024", "01.06.2024"}));

    press(d->griglia, Qt::Key_F6);
    pump();
    EXPECT_EQ(f.Articolo_corrente(), QStringLiteral("VITE"));
    EXPECT_EQ(f.Anno_scheda(), 2025);
    EXPECT_EQ(f.LB_D_ANNOSEL->text(), QStringLiteral("2025"));
    EXPECT_EQ(a.valori(d, "DATA_REG"), (QStringList{"05.01.2025", "01.03.2025"}));
}

// The designer opens from the icon beside the processing date too, on the
// detail template; the form is cleared after it, and also when the summary
// kind has no template and no designer opens.
TEST(Ssmovsart, DisegnatoreDallaDataElaborazione)
{
    Ambiente_scheda a;
    Modelli_prova modelli({QStringLiteral("Movimenti - Schede Articoli.RTM")});
    ASSERT_TRUE(modelli.copiati);
    TFM_SSMOVSART &f = *a.f;
    ASSERT_NE(f.Image2, nullptr);
    const QWidget *data = f.ME_DATAELAB;
    EXPECT_LT(std::abs(f.Image2->mapTo(&f, QPoint(0, f.Image2->height() / 2)).y() -
                       data->mapTo(&f, QPoint(0, data->height() / 2)).y()),
              data->height() / 2);
    EXPECT_TRUE(ui::layoutFaults(&f).isEmpty()) << ui::layoutFaults(&f).join(u'\n').toStdString();
    f.ED_NLOTTO->setText(QStringLiteral("L1"));
    const auto visto = Guarda_disegnatore();
    f.Image2->click();
    pump();
    ASSERT_TRUE(visto->aperto);
    EXPECT_EQ(visto->genitore, &f);
    EXPECT_TRUE(visto->campi.contains(QStringLiteral("PP_DITTA.DI_RAGIONE")));
    EXPECT_TRUE(f.ED_NLOTTO->text().isEmpty());

    f.CB_TIPOLISTA->setCurrentIndex(1);
    f.ED_NLOTTO->setText(QStringLiteral("L2"));
    const auto senza = Guarda_disegnatore();
    f.Image2->click();
    pump();
    EXPECT_FALSE(senza->aperto);
    EXPECT_TRUE(f.ED_NLOTTO->text().isEmpty());
}

// " Selezione articolo": the processed articles listed; no choice leaves
// the article and puts the first row in focus, a choice shows the article
// chosen for the selected year.
TEST(Ssmovsart, SelezioneArticolo)
{
    Ambiente_scheda a;
    TFM_SSMOVSART &f = *a.f;
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    ui::DataGrid *g = f.Dettaglio()->griglia;
    // A row of the period group in focus.
    g->setCurrentIndex(g->model()->index(2, 0, g->model()->index(0, 0)));
    ASSERT_EQ(g->currentIndex().row(), 2);
    Ganci_salvati ganci;
    Parametri_lista vista;
    uint32_t scelta = 0;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        vista = p;
        if (scelta)
            t.Go(scelta);
        return int(scelta);
    };
    f.TB_SELART->click();
    pump();
    EXPECT_EQ(vista.titolo, QStringLiteral("Articoli selezionati"));
    QStringList colonne;
    for (const Colonna_lista_generica &c : vista.colonne)
        colonne << QStringLiteral("%1 %2 %3").arg(c.didascalia, c.campo).arg(c.larghezza);
    EXPECT_EQ(colonne, (QStringList{"Codice CODICE 150", "Descrizione DESC 350", "Articolo Fornitore COD_ART_FO 150"}));
    EXPECT_EQ(f.Articolo_corrente(), QStringLiteral("ASSE"));
    EXPECT_EQ(g->currentIndex().row(), 0);
    EXPECT_FALSE(g->currentIndex().parent().isValid());

    f.TB_GIU->click();
    pump();
    ASSERT_EQ(f.Anno_scheda(), 2024);
    scelta = 2;
    f.TB_SELART->click();
    pump();
    EXPECT_EQ(f.Articolo_corrente(), QStringLiteral("VITE"));
    EXPECT_EQ(f.Anno_scheda(), 2025);
    EXPECT_EQ(a.valori(f.Dettaglio(), "DATA_REG"), (QStringList{"05.01.2025", "01.03.2025"}));
}

// The summary's "qtà x giacenza" cell: painted when the stock worked out
// differs from the article's at 3 decimals (both given), else when it is
// below zero.
TEST(Ssmovsart, ColoriDelRiepilogo)
{
    Ambiente_scheda a;
    const ui::RowsetModel &m = a.f->Riepilogo()->Righe();
    const ui::GridColumn &c = m.columns().at(size_t(m.columnIndex(QStringLiteral("QTAGIA"))));
    ASSERT_TRUE(c.rowColor);
    const QColor diversa(255, 232, 198), negativa(251, 213, 202);
    const struct
    {
        double qtagia, artgia;
        QColor atteso;
    } casi[] = {{5.0004, 5.0001, QColor()}, {5, 3, diversa},  {-2, -2, negativa}, {-2, 3, diversa},
                {-2, 0, negativa},          {4, 0, QColor()}, {0, 7, QColor()},   {3, 3, QColor()}};
    for (const auto &k : casi) {
        std::vector<QVariant> v(m.columns().size());
        v[size_t(m.columnIndex(QStringLiteral("QTAGIA")))] = k.qtagia;
        v[size_t(m.columnIndex(QStringLiteral("ARTGIA")))] = k.artgia;
        EXPECT_EQ(c.rowColor(ui::GridRow(m, v)), k.atteso) << k.qtagia << " " << k.artgia;
    }
}

// The year arrows compute the whole shown year: the document number chosen
// for the card's year does not filter it.
TEST(Ssmovsart, AnnoMostratoSenzaIlNumeroDocumento)
{
    Ambiente_scheda a;
    TFM_SSMOVSART &f = *a.f;
    f.AE_DOCUMENTO->setText(QStringLiteral("1"));
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    ASSERT_EQ(f.Articolo_corrente(), QStringLiteral("ASSE"));
    Lista_selezione *d = f.Dettaglio();
    EXPECT_EQ(a.valori(d, "N_DOCUMENT"), QStringList{"1"});
    f.TB_GIU->click();
    pump();
    ASSERT_EQ(f.Anno_scheda(), 2024);
    EXPECT_EQ(a.valori(d, "N_DOCUMENT"), (QStringList{"1", "2"}));
    EXPECT_EQ(a.valori(d, "ANNO"), (QStringList{"2024", "2024"}));
    EXPECT_EQ(a.valori(d, "PERIODOPRE"), (QStringList{"elaborato", "elaborato"}));
}

// A barcode or a supplier's code typed as the start code finds its article
// without the list: the range is that article's key, both edits show it.
TEST(Ssmovsart, CodiceABarreComeCodiceIniziale)
{
    Ambiente_scheda a;
    a.f.reset();
    {
        Tabella articoli;
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        aggiungi(articoli, {{"CODICE", "CHIODO"}, {"DESC", "Chiodo"}, {"CODICEBAR", "8001234567890"}});
        aggiungi(articoli, {{"CODICE", "DADO"}, {"DESC", "Dado"}, {"COD_ART_FO", "FD-77"}});
    }
    a.f = std::make_unique<TFM_SSMOVSART>();
    a.f->show();
    pump();
    TFM_SSMOVSART &f = *a.f;
    Ganci_salvati ganci;
    int liste = 0;
    Ganci_lib().liste.articoli = [&liste](Tabella &, Parametri_lista_articoli &) {
        ++liste;
        return 0;
    };
    f.activateWindow();
    const struct
    {
        const char *digitato, *articolo;
    } casi[] = {{"8001234567890", "CHIODO"}, {"fd-77", "DADO"}};
    for (const auto &c : casi) {
        enterField(f.Articoli().ED_CODICEINI, QString::fromLatin1(c.digitato));
        EXPECT_EQ(f.Articoli().ED_CODICEINI->text(), QString::fromLatin1(c.articolo)) << c.digitato;
        EXPECT_EQ(f.Articoli().ED_CODICEFIN->text(), QString::fromLatin1(c.articolo)) << c.digitato;
        EXPECT_EQ(f.Articoli().Valori().da, QString::fromLatin1(c.articolo)) << c.digitato;
    }
    EXPECT_EQ(liste, 0);
}

// An earlier area without the receipts' tables and the destinations: its
// stock movements are still read into the card.
TEST(Ssmovsart, AnnoPrecedenteSenzaRicevute)
{
    Ambiente_scheda a;
    TFM_SSMOVSART &f = *a.f;
    f.close();
    a.f.reset();
    const QDir cartella(AreaDiLavoro::q(a.area.anni.at(0)));
    for (const QString &n : cartella.entryList({QStringLiteral("RIC*"), QStringLiteral("CLIDESTI*")}, QDir::Files))
        ASSERT_TRUE(QFile::remove(cartella.filePath(n))) << n.toStdString();
    a.f = std::make_unique<TFM_SSMOVSART>();
    a.f->show();
    pump();
    TFM_SSMOVSART &g = *a.f;
    g.activateWindow();
    enterField(g.Articoli().ED_CODICEINI, QStringLiteral("ASSE"));
    g.CB_ANNIPRE->setCurrentIndex(1);
    a.conferma();
    ASSERT_TRUE(g.Risultato()) << a.ultimo().toStdString();
    const QStringList periodi = a.valori(g.Dettaglio(), "PERIODOPRE");
    EXPECT_EQ(periodi.count(QStringLiteral("per il 2024")), 2) << periodi.join(u'|').toStdString();
    EXPECT_EQ(periodi.count(QStringLiteral("elaborato")), 4);
}
