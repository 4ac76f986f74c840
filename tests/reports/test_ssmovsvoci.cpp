// The vehicle, miscellaneous and group cards on the real widgets: a frame
// typed in the selection (checked in the frames) limits the vehicle card,
// the special codes one by one with F6, a group's summary the sum of its
// articles, and a year whose area fails to open leaving the session's
// areas, the card's year and every open table as they were.

#include "lib/interfaccia/avanzamento.h"
#include "reports/schede/u_ssmovsmez.h"
#include "reports/schede/u_ssmovsvar.h"

#include "selezioni/griglia_causali.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_articoli.h"

#include "lib/archivi/anno_lista.h"
#include "lib/archivi/archivi.h"
#include "lib/interfaccia/esporta_excel.h"
#include "platform/report/designer.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/scripted_services.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QProcess>
#include <QSpinBox>
#include <QTemporaryDir>

#include <QRegularExpression>

#include <algorithm>
#include <tuple>

using namespace vorn;
using namespace vorn::test;

namespace {

// The data shared by the vehicle, miscellaneous and group cards. It holds no form: each test
// declares its own after it, so the form finds the tables filled, is destroyed first, and a test
// can alter files or tables in between.
struct Ambiente_voci
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    // The codes of the load and invoice causals, known only once their records are added, and then
    // written into every movement and invoice line.
    int carico = 0, fattura = 0;

    // Writes five loads through MOVMAG and MOVDET and one invoice of five lines through FATTURE
    // and FATMOV. The figures expected in all the tests below come from these rows, so a changed
    // quantity or value must be followed through them.
    Ambiente_voci()
    {
        Tabella causamag, movmag, movdet, fatture, fatmov, mezzi, telai, artvar, gruppi, articoli;
        apriTabella(causamag, QStringLiteral("CAUSAMAG"));
        // aggiungi returns the new record's number, which the next line stores as the causal's
        // CODICE, so code and record number are the same.
        carico = int(aggiungi(causamag, {{"DESC", "CARICO"}, {"TIPO", "C"}, {"GIACENZA", "+"}, {"CAR_VALORE", "+"}}));
        modifica(causamag, uint32_t(carico), {{"CODICE", carico}});
        fattura = int(aggiungi(causamag, {{"DESC", "FATTURA"}, {"TIPO", "F"}, {"GIACENZA", "-"}, {"SCA_VALORE", "+"}}));
        modifica(causamag, uint32_t(fattura), {{"CODICE", fattura}, {"CLI_FOR", "C"}});
        causamag.Unlock(0);
        apriTabella(movmag, QStringLiteral("MOVMAG"));
        apriTabella(movdet, QStringLiteral("MOVDET"));
        apriTabella(fatture, QStringLiteral("FATTURE"));
        apriTabella(fatmov, QStringLiteral("FATMOV"));
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        apriTabella(telai, QStringLiteral("MEZZITEL"));
        apriTabella(artvar, QStringLiteral("ARTVAR"));
        apriTabella(gruppi, QStringLiteral("GRUPPI"));
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        // The current stock agrees with the movements: two vehicles loaded and one sold leave 1.
        aggiungi(mezzi, {{"CODICE", "PANDA"}, {"DESC", "Fiat Panda"}, {"GIACENZA", 1}});
        // One vehicle with two frames: both are loaded but only ZFA100 is sold, so a card limited
        // to a frame gives other sums than the whole vehicle.
        aggiungi(telai, {{"CODICE", "PANDA"}, {"TELAIO", "ZFA100"}, {"DESC", "Panda rossa"}});
        aggiungi(telai, {{"CODICE", "PANDA"}, {"TELAIO", "ZFA200"}, {"DESC", "Panda blu"}});
        // The TRASP code is valued at gross; the codes starting with a dot are left out of this
        // table and live only in the invoice lines.
        aggiungi(artvar, {{"CODICE", "TRASP"}, {"DESC", "Trasporto"}, {"TIPOCODICE", 1}});
        // Only FERR has a status, so a selection by status OK must drop LEGNO.
        aggiungi(gruppi, {{"CODICE", "FERR"}, {"DESC", "Ferramenta"}, {"STATUS", "OK"}});
        aggiungi(gruppi, {{"CODICE", "LEGNO"}, {"DESC", "Legname"}});
        Tabella tipostma;
        apriTabella(tipostma, QStringLiteral("TIPOSTMA"));
        aggiungi(tipostma, {{"CODICE", "OK"}, {"DESC", "Attivo"}});
        // The articles' stocks differ from what the movements give: FERR has 90 + 36 = 126 here
        // against 140 - 4.5 = 135.5 moved. A card that mixed up the two columns would show it.
        aggiungi(articoli, {{"CODICE", "DADO"}, {"DESC", "Dado"}, {"GRUPPO", "FERR"}, {"GIACENZA", 90}});
        aggiungi(articoli, {{"CODICE", "VITE"}, {"DESC", "Vite"}, {"GRUPPO", "FERR"}, {"GIACENZA", 36}});
        aggiungi(articoli, {{"CODICE", "ASSE"}, {"DESC", "Asse"}, {"GRUPPO", "LEGNO"}, {"GIACENZA", 3}});
        // One load: its number serves as both registration and document, and tipo says whether
        // codice is a vehicle (M) or an article (A). telaio is empty for articles.
        struct M
        {
            int n;
            QDate d;
            const char *tipo, *codice, *telaio;
            double qta, valore;
        };
        for (const M &x :
             {M{1, {2025, 2, 1}, "M", "PANDA", "ZFA100", 1, 9000}, M{2, {2025, 2, 3}, "M", "PANDA", "ZFA200", 1, 9500},
              M{3, {2025, 1, 10}, "A", "VITE", "", 40, 400}, M{4, {2025, 1, 11}, "A", "DADO", "", 100, 150},
              M{5, {2025, 1, 12}, "A", "ASSE", "", 3, 30}}) {
            aggiungi(movmag, {{"N_REGISTRA", x.n}, {"DATA_REG", x.d}, {"N_DOCUMENT", x.n}, {"DATA_DOC", x.d}});
            // Gross and net are the same on the loads; only the invoice lines can tell which of
            // the two a card takes.
            aggiungi(movdet, {{"N_REGISTRA", x.n},
                              {"DATA_REG", x.d},
                              {"CAUSALE", carico},
                              {"TIPO", x.tipo},
                              {"ARTICOLO", x.codice},
                              {"TELAIO", x.telaio},
                              {"QTA", x.qta},
                              {"IMPORTO", x.valore},
                              {"IMPORTONET", x.valore}});
        }
        // A single invoice. Its lines below repeat number, date and causal, so the three must be
        // changed together.
        aggiungi(fatture, {{"NUMERO", 5}, {"DATA", QDate(2025, 3, 1)}, {"CODCAUSA", fattura}});
        // One invoice line. The gross and net values differ on every line, so the value found on a
        // card tells which one was used: 11000 for the vehicle is net, 100 for TRASP is gross.
        struct F
        {
            const char *tipo, *codice, *telaio, *desc;
            double qta, lordo, netto;
        };
        for (const F &x : {F{"M", "PANDA", "ZFA100", "Panda rossa", 1, 12000, 11000},
                           F{"V", ".1", "", "Trasporto", 1, 20, 18}, F{"V", ".2", "", "Riga libera", 1, 10, 9},
                           F{"V", "TRASP", "", "Trasporto", 1, 100, 90}, F{"A", "VITE", "", "Vite", 4.5, 90, 81}})
            aggiungi(fatmov, {{"NUMERO", 5},
                              {"DATA", QDate(2025, 3, 1)},
                              {"CODCAUSA", fattura},
                              {"TIPO", x.tipo},
                              {"ARTICOLO", x.codice},
                              {"TELAIO", x.telaio},
                              {"DESC", x.desc},
                              {"QTA", x.qta},
                              {"IMPORTO", x.lordo},
                              {"IMPXFAT", x.netto}});
    }

    // One field of every row, read from the list's data and not from the grid's display, so
    // numbers come plain: "4.5" and "100", not "4,50" or "100,00". campo must be a column of the
    // list.
    static QStringList valori(Lista_selezione *l, const char *campo)
    {
        QStringList v;
        const int c = l->Colonna(QString::fromLatin1(campo));
        for (const auto &r : l->Righe().rows())
            v << r.values[size_t(c)].toString().trimmed();
        return v;
    }
    // The total at the foot of a column as the grid shows it, so formatted: "11.000,00". A zero
    // total comes back empty.
    static QString piede(Lista_selezione *l, const char *campo)
    {
        return l->griglia->footerText(l->Colonna(QString::fromLatin1(campo))).trimmed();
    }
    // The text of the last prompt, or an empty string when nothing was asked, since last() needs a
    // list that is not empty.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
};

// The cells of a workbook, a line a row, cells joined by "|" (numbers as
// Python prints them).
QString Celle_excel(const QString &file)
{
    // Reads the file with a separate program, so the workbook is checked by something other than
    // the code that wrote it. It needs python3 at this path with openpyxl installed.
    QProcess p;
    // Empty cells are dropped before joining, so a row's pieces do not tell their columns: a group
    // without unloads simply has fewer pieces.
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
for row in ws.iter_rows(values_only=True):
    cells = [str(c).strip() for c in row if c is not None and str(c).strip() != ""]
    if cells:
        print("|".join(cells))
)"),
                                                 file});
    // Waits a minute at most. When the program fails to start or finds no workbook the text is
    // empty, and the callers' checks for a row fail.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The line of a text holding every piece, in order.
bool Riga_con(const QString &testo, const QStringList &pezzi)
{
    // Each line is tried on its own, so pieces spread over two lines do not count as found.
    for (const QString &riga : testo.split(QLatin1Char('\n'))) {
        // Where the search for the next piece starts. It moves past each piece found, which
        // enforces the order and stops one stretch of text from serving two pieces.
        qsizetype da = 0;
        bool tutti = true;
        for (const QString &p : pezzi) {
            da = riga.indexOf(p, da);
            if (da < 0) {
                tutti = false;
                break;
            }
            da += p.size();
        }
        if (tutti)
            return true;
    }
    return false;
}

// Checks that a form fits a screen of 1366 by 768 and that its layout and texts have no faults.
// Call it after show and pump, when the sizes are settled.
template <class F> void adatta(F &f)
{
    EXPECT_LE(f.width(), 1366);
    EXPECT_LE(f.height(), 768);
    EXPECT_EQ(ui::layoutFaults(&f), QStringList());
    EXPECT_EQ(ui::textFitFaults(&f), QStringList());
}

} // namespace

TEST(Ssmovsvoci, LaSchedaMezziFiltraIlTelaio)
{
    Ambiente_voci a;
    TFM_SSMOVSMEZ f;
    f.show();
    pump();
    adatta(f);
    // With a single vehicle in the table the first code is already proposed, so the tests can run
    // the card without typing one.
    EXPECT_EQ(f.Mezzi().ED_CODICEINI->text(), QStringLiteral("PANDA"));
    EXPECT_FALSE(f.CB_ANNIPRE->isVisible());
    // Typed in lower case: the edit must turn it into capitals, as the frame is written in the
    // table.
    enterField(f.ED_TELAIO, QStringLiteral("zfa100"));
    EXPECT_EQ(f.ED_TELAIO->text(), QStringLiteral("ZFA100"));
    press(f.ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    Lista_selezione *d = f.Dettaglio();
    // The load and the invoice line of ZFA100; the load of ZFA200 must not appear.
    EXPECT_EQ(a.valori(d, "TELAIO"), (QStringList{"ZFA100", "ZFA100"}));
    EXPECT_EQ(a.valori(d, "DESCCAU"), (QStringList{"CARICO", "FATTURA"}));
    // In 1, out 1 (the invoice at its net 11000).
    EXPECT_EQ(a.piede(d, "QTACAR"), QStringLiteral("1"));
    // The footers net to 1 - 1 = 0.
    EXPECT_EQ(a.piede(d, "QTASCA"), QStringLiteral("1"));
    EXPECT_EQ(a.piede(d, "QTAGIA"), QString()); // 0 shows blank
    EXPECT_EQ(a.piede(d, "VALSCA"), QStringLiteral("11.000,00"));

    // Summary without the frame: both loads, one sale.
    press(f.ME_DATAELAB, Qt::Key_F4);
    pump();
    // Item 1 is the summary, "Riepilogativa"; item 0 is the detailed card.
    f.CB_TIPOLISTA->setCurrentIndex(1);
    press(f.ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori(f.Riepilogo(), "ARTICOLO"), QStringList{"PANDA"});
    // With F4 having emptied the frame, both loads count again: 2 - 1 = 1.
    EXPECT_EQ(a.valori(f.Riepilogo(), "QTAGIA"), QStringList{"1"});
}

TEST(Ssmovsvoci, GliArticoliVariEICodiciPunto)
{
    Ambiente_voci a;
    TFM_SSMOVSVAR f;
    f.show();
    pump();
    adatta(f);
    EXPECT_EQ(f.ED_CODICEINI->text(), QStringLiteral("TRASP"));
    // The "Spesa" code at its gross 100.
    f.CB_TIPOLISTA->setCurrentIndex(1);
    press(f.ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // The invoice also has the lines .1 and .2, but without the special-code choice they stay out
    // of the summary.
    EXPECT_EQ(a.valori(f.Riepilogo(), "ARTICOLO"), QStringList{"TRASP"});
    EXPECT_EQ(a.valori(f.Riepilogo(), "VALSCA"), QStringList{"100"});

    press(f.ME_DATAELAB, Qt::Key_F4);
    pump();
    // From here the card takes the codes starting with a dot in place of those of ARTVAR.
    f.CB_PUNTO->setCurrentIndex(1);
    press(f.ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    Lista_selezione *d = f.Dettaglio();
    EXPECT_EQ(f.Articolo_corrente(), QStringLiteral(".1"));
    // No stock for these codes: no current-stock box above the card.
    EXPECT_FALSE(f.LB_D_GIACENZA->isVisible());
    // These codes have no record of their own, so the description comes from the invoice line and
    // gets a column that is otherwise hidden.
    const int descrizione = d->Colonna(QStringLiteral("DESCPUN"));
    EXPECT_TRUE(d->griglia->columnVisible(descrizione));
    EXPECT_EQ(a.valori(d, "DESCPUN"), QStringList{"Trasporto"});
    EXPECT_EQ(a.piede(d, "VALSCA"), QStringLiteral("20,00")); // gross
    // The two codes are separate cards: F6 moves from .1 to .2, and the footer must follow.
    press(d->griglia, Qt::Key_F6);
    pump();
    EXPECT_EQ(f.Articolo_corrente(), QStringLiteral(".2"));
    EXPECT_EQ(a.piede(d, "VALSCA"), QStringLiteral("9,00")); // net

    // The ARTVAR codes: no band "Dettaglio".
    press(d->griglia, Qt::Key_F4);
    pump();
    // F4 has put the special-code choice back to its start, so the same run now gives TRASP.
    press(f.ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(f.Articolo_corrente(), QStringLiteral("TRASP"));
    // The pointer d taken before F4 is still used: the form fills the same list again at each run
    // instead of making a new one.
    EXPECT_FALSE(d->griglia->columnVisible(descrizione));
}

TEST(Ssmovsvoci, IlGruppoSommaISuoiArticoliEUnAnnoGuastoNonToccaNulla)
{
    Ambiente_voci a;
    // 2024: a group table that cannot be opened.
    {
        // Overwrites the earlier year's table with text. The block closes the file before the form
        // tries to open it.
        QFile g(AreaDiLavoro::q(a.area.anni.at(0) / "GRUPPI.DBF"));
        ASSERT_TRUE(g.open(QIODevice::WriteOnly | QIODevice::Truncate));
        g.write("non una tabella");
    }
    // A table opened outside the form and left on its last record. It stands for whatever else the
    // program has open when the change of year fails.
    Tabella esterna;
    apriTabella(esterna, QStringLiteral("ARTICOLI"));
    esterna.GoBottom();
    const uint32_t record = esterna.RecNo();
    // Kept before the form exists, to compare after the failed change.
    const QString area_1 = Sessione_corrente().Area_1;

    TFM_SSMOVSGRU f;
    f.show();
    pump();
    adatta(f);
    ASSERT_TRUE(f.dxSE_ANNO->isEnabled());
    f.dxSE_ANNO->setFocus();
    // The arrow asks for 2024. The form has to open that year's tables, fails on the group table,
    // tells the user and must fall back to 2025 everywhere.
    windowKey(f.dxSE_ANNO, Qt::Key_Down);
    EXPECT_FALSE(a.servizi.prompts.texts().isEmpty());
    // The spin box, the tables opened and the session's area must agree: if one stayed on 2024,
    // the card would show one year's label over another year's data.
    EXPECT_EQ(f.dxSE_ANNO->value(), 2025);
    EXPECT_EQ(f.Anno_tabelle_aperte(), 2025);
    EXPECT_EQ(Sessione_corrente().Area_1, area_1);
    EXPECT_TRUE(esterna.IsOpen());
    // Being open is not enough: a table closed and opened again would have lost its record.
    EXPECT_EQ(esterna.RecNo(), record);

    // A status typed: its description; only the groups of that status.
    enterField(f.ED_STATUS, QStringLiteral("ok"));
    EXPECT_EQ(f.ED_STATUS->text(), QStringLiteral("OK"));
    // The description is looked up in TIPOSTMA when the edit is left.
    EXPECT_EQ(f.LB_D_STATUS->text(), QStringLiteral("Attivo"));

    // FERR: loads 40 + 100 for 550, out 4.5 for 81.
    f.CB_TIPOLISTA->setCurrentIndex(1);
    press(f.ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    Lista_selezione *r = f.Riepilogo();
    // LEGNO has no status, so FERR alone remains.
    EXPECT_EQ(a.valori(r, "ARTICOLO"), QStringList{"FERR"});
    EXPECT_EQ(a.valori(r, "QTACAR"), QStringList{"140"});
    EXPECT_EQ(a.valori(r, "QTASCA"), QStringList{"4.5"});
    // The sum of the articles' current stocks, 90 + 36, and not the 135.5 that the movements would
    // give.
    EXPECT_EQ(a.valori(r, "ARTGIA"), QStringList{"126"});
}

TEST(Ssmovsvoci, LaStampaDellaSchedaMezzi)
{
    Ambiente_voci a;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    TFM_SSMOVSMEZ f;
    f.show();
    pump();
    // F9 prints straight from the selection, with no F10 before it.
    press(f.ME_DATAELAB, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = stampe.testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("SCHEDE MEZZI"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("PANDA / FIAT PANDA")));
    // The frame in lower case, the vehicle's current stock in its heading,
    // no year; the grand total of the values.
    EXPECT_TRUE(t.contains(QStringLiteral("zfa200")));
    // With the check above this fixes the case: the frame is printed in lower case only.
    EXPECT_FALSE(t.contains(QStringLiteral("ZFA200")));
    EXPECT_TRUE(t.contains(QStringLiteral("GIACENZA ATTUALE :")));
    EXPECT_FALSE(t.contains(QStringLiteral("Anno")));
    // A line beginning with "Totale" followed at once by a figure is the grand total; a total that
    // names what it sums does not match.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("(^|\\n)\\s*Totale\\s+[0-9]"))));
    EXPECT_TRUE(t.contains(QStringLiteral("11.000,00")));
}

// The vehicle card's work tables: the card record with the frame in the
// place of the supplier's code and no year, break key or year stock; the
// vehicles processed by code and description.
TEST(Ssmovsvoci, TabelleDiLavoroDellaSchedaMezzi)
{
    Ambiente_voci a;
    {
        // The form ends with this block, so its work tables are read from outside once it has let
        // go of them.
        TFM_SSMOVSMEZ f;
        f.show();
        pump();
        press(f.ME_DATAELAB, Qt::Key_F10);
        pump();
        ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    }
    // The files stay in the workstation's folder when the form is gone.
    const auto campi = [](const char *file) {
        Tabella t;
        QStringList n;
        if (!Apri_file_tabella(t, false, QString::fromLatin1(file), {}, Sessione_corrente().Area_comune_2, false))
            return n;
        // Fields are numbered from 1 here, while the list they go into counts from 0.
        for (int i = 1; i <= t.FieldCount(); ++i)
            n << t.FieldName(i);
        return n;
    };
    const QStringList xmov = campi("_MEZXMOV.DBF");
    ASSERT_EQ(xmov.size(), 47) << xmov.join(u',').toStdString();
    // Index 5 is the sixth field. The position matters as well as the name, since the frame takes
    // another field's place.
    EXPECT_EQ(xmov.at(5), QStringLiteral("TELAIO"));
    EXPECT_EQ(xmov.last(), QStringLiteral("QTACARTOT"));
    for (const char *n : {"COD_ART_FO", "ANNO", "ROTTURA", "GIAANN"})
        EXPECT_FALSE(xmov.contains(QString::fromLatin1(n))) << n;
    // The table of the years must keep the same structure as the one of the movements, field by
    // field.
    EXPECT_EQ(campi("_MEZXANN.DBF"), xmov);
    EXPECT_EQ(campi("_MEZSELS.DBF"), (QStringList{QStringLiteral("CODICE"), QStringLiteral("DESC")}));
}

// The shipped templates of the vehicle card are its built-in layouts.
TEST(Ssmovsvoci, ModelliSpeditiDellaSchedaMezzi)
{
    Ambiente_voci a;
    TFM_SSMOVSMEZ f;
    // Each row gives the template's file name, the layout built in code and the flag passed on to
    // Layout_scheda, which is false for the summary alone.
    for (const auto &[n, x, righe] :
         {std::tuple{"Movimenti - Schede Mezzi.RTM", Scheda_movimenti::Layout_dettaglio(), true},
          std::tuple{"Movimenti - Schede Mezzi Riepilogativa.RTM", Scheda_movimenti::Layout_riepilogo(), false},
          std::tuple{"Movimenti - Schede Mezzi Tipologia.rtm", Scheda_movimenti::Layout_tipologia(), true}}) {
        const QByteArray interno = f.Layout_scheda(x, righe);
        // An empty text means no difference. After a change to a built-in layout the shipped file
        // must be written again, or this fails naming the template.
        EXPECT_EQ(Differenza_modello_scritta(QString::fromLatin1(n), interno), QString()) << n;
    }
}

// The miscellaneous card printed and exported: TRASP is a "Spesa" code,
// its invoice line of 1 at gross 100 (net 90) is unloaded at 100,00; the
// special codes at gross for ".1" (20,00) and net for ".2" (9,00).
TEST(Ssmovsvoci, StampaEExcelDegliArticoliVari)
{
    Ambiente_voci a;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    TFM_SSMOVSVAR f;
    f.show();
    pump();
    // The numbers and the document in the selection's print lines.
    enterField(f.AE_NUMEROINI, QStringLiteral("5"));
    // Numbers from 5 to 5 and document 5 all match the one invoice, so the limits are printed
    // without removing any line.
    enterField(f.AE_NUMEROFIN, QStringLiteral("5"));
    enterField(f.AE_DOCUMENTO, QStringLiteral("5"));
    press(f.ME_DATAELAB, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    QString t = stampe.testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("TRASP / TRASPORTO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Da Numero : 5 a Numero : 5")));
    EXPECT_TRUE(t.contains(QStringLiteral("N. Documento : 5")));
    EXPECT_TRUE(Riga_con(t, {QStringLiteral("01.03.2025"), QStringLiteral("FATTURA"), QStringLiteral("100,00")}))
        << t.toStdString();
    // The net value of TRASP must be nowhere on the page, since the card takes the gross.
    EXPECT_FALSE(t.contains(QStringLiteral("90,00")));

    f.CB_PUNTO->setCurrentIndex(1);
    press(f.ME_DATAELAB, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe.testi.size(), 2) << a.ultimo().toStdString();
    t = stampe.testi.at(1);
    EXPECT_TRUE(t.contains(QStringLiteral("Da codice : TRASP a codice : TRASP"))) << t.toStdString();
    EXPECT_TRUE(Riga_con(t, {QStringLiteral("FATTURA"), QStringLiteral("20,00")})) << t.toStdString();
    EXPECT_TRUE(Riga_con(t, {QStringLiteral("FATTURA"), QStringLiteral("9,00")})) << t.toStdString();
    // The values not used: 10,00 is the gross of .2 and 18,00 the net of .1. Swapping the rule
    // between the two codes would bring them out.
    EXPECT_FALSE(t.contains(QStringLiteral("10,00")));
    EXPECT_FALSE(t.contains(QStringLiteral("18,00")));

    // The summary in Excel: one row, TRASP, 1 out at 100.
    f.CB_PUNTO->setCurrentIndex(0);
    f.CB_TIPOLISTA->setCurrentIndex(1);
    press(f.ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // The scripted file dialog will answer with this name. It has no extension, and the check
    // below expects the export to add ".xlsx".
    a.servizi.files.answers = {QDir(cartella.path()).filePath(QStringLiteral("vari"))};
    f.TB_EXCEL_ART->click();
    pump();
    const QString file = Ultimo_file_excel();
    ASSERT_TRUE(file.endsWith(QStringLiteral("vari.xlsx"))) << file.toStdString();
    ASSERT_FALSE(a.servizi.files.proposals.isEmpty());
    EXPECT_TRUE(a.servizi.files.proposals.last().contains(QStringLiteral("Schede Articoli Vari - Riepilogativa 2025")))
        << a.servizi.files.proposals.last().toStdString();
    // 1 out at 100; no stock columns.
    const QStringList righe = Celle_excel(file).split(QLatin1Char('\n'));
    // Code, description, quantity out and value out. The loaded quantity and value are blank and
    // therefore not in the joined row.
    EXPECT_TRUE(righe.contains(QStringLiteral("TRASP|TRASPORTO|1|100"))) << righe.join('\n').toStdString();
}

// The group card printed and exported. FERR: VITE loaded 40 for 400, DADO
// 100 for 150 (140 for 550), VITE's invoice line of 4.5 out at net 81; the
// stock its articles' 36 + 90 = 126. LEGNO: ASSE loaded 3 for 30, stock 3.
TEST(Ssmovsvoci, StampaEExcelDeiGruppi)
{
    // The same data goes through three outputs: the detailed print, the summary print and the
    // workbook. The detail must list each article's movements under its group, the other two only
    // the sums.
    Ambiente_voci a;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    TFM_SSMOVSGRU f;
    f.show();
    pump();
    press(f.ME_DATAELAB, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    QString t = stampe.testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("FERR / FERRAMENTA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("LEGNO / LEGNAME")));
    // Date, causal and value must be on one printed line in this order, so a value printed beside
    // another movement does not pass.
    EXPECT_TRUE(Riga_con(t, {QStringLiteral("10.01.2025"), QStringLiteral("CARICO"), QStringLiteral("400,00")}))
        << t.toStdString();
    EXPECT_TRUE(Riga_con(t, {QStringLiteral("11.01.2025"), QStringLiteral("CARICO"), QStringLiteral("150,00")}));
    EXPECT_TRUE(Riga_con(t, {QStringLiteral("01.03.2025"), QStringLiteral("FATTURA"), QStringLiteral("81,00")}));
    EXPECT_TRUE(Riga_con(t, {QStringLiteral("12.01.2025"), QStringLiteral("CARICO"), QStringLiteral("30,00")}));

    f.CB_TIPOLISTA->setCurrentIndex(1);
    press(f.ME_DATAELAB, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe.testi.size(), 2) << a.ultimo().toStdString();
    t = stampe.testi.at(1);
    EXPECT_TRUE(Riga_con(t, {QStringLiteral("FERRAMENTA"), QStringLiteral("140"), QStringLiteral("550,00")}))
        << t.toStdString();
    EXPECT_TRUE(Riga_con(t, {QStringLiteral("FERRAMENTA"), QStringLiteral("81,00")})) << t.toStdString();
    // A search for "3" alone would match almost anything; it counts only after LEGNAME and before
    // 30,00 on the same line.
    EXPECT_TRUE(Riga_con(t, {QStringLiteral("LEGNAME"), QStringLiteral("3"), QStringLiteral("30,00")}));

    f.CB_TIPOLISTA->setCurrentIndex(1);
    press(f.ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    a.servizi.files.answers = {QDir(cartella.path()).filePath(QStringLiteral("gruppi"))};
    f.TB_EXCEL_ART->click();
    pump();
    const QString file = Ultimo_file_excel();
    ASSERT_TRUE(file.endsWith(QStringLiteral("gruppi.xlsx"))) << file.toStdString();
    // Blank cells left out: code, description, loaded, unloaded, by stock,
    // current stock, loaded and unloaded values.
    const QStringList righe = Celle_excel(file).split(QLatin1Char('\n'));
    // By stock 140 - 4.5 = 135.5, beside the articles' own 126: the two columns are different
    // figures and both are exported.
    EXPECT_TRUE(righe.contains(QStringLiteral("FERR|FERRAMENTA|140|4.5|135.5|126|550|81")))
        << righe.join('\n').toStdString();
    // The three 3s are loaded, by stock and current stock. Nothing was unloaded, so that quantity
    // and its value are missing from the row.
    EXPECT_TRUE(righe.contains(QStringLiteral("LEGNO|LEGNAME|3|3|3|30")));
    // The foot: the values' totals, 550 + 30 loaded, 81 unloaded.
    EXPECT_TRUE(std::any_of(righe.begin(), righe.end(),
                            [](const QString &r) { return r.endsWith(QStringLiteral("|580|81")); }));
}

// Esc while a group's stock is summed over its articles: No goes on to the
// whole sum (FERR: 126 + 1 for each of the added articles), Yes stops with
// nothing shown.
TEST(Ssmovsvoci, EscNelleSommeDelGruppo)
{
    // Esc is polled every 64 articles, whatever the machine's speed.
    struct Intervallo_zero
    {
        // The interval is a setting shared by the whole program, changed through the reference
        // returned. With 0 no time has to pass between two polls.
        Intervallo_zero() { Passo_operazione::Intervallo() = 0; }
        // Put back by the destructor, so a failed ASSERT that leaves the test early does not
        // change the pace of the tests after it.
        ~Intervallo_zero() { Passo_operazione::Intervallo() = 100; }
    } intervallo;
    // Enough articles for the sum to pass the polling step many times: 2000 / 64 is about 31. With
    // fewer than 64 the Esc might go unseen.
    constexpr int aggiunti = 2000;
    Ambiente_voci a;
    {
        Tabella articoli;
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        for (int i = 0; i < aggiunti; ++i)
            aggiungi(articoli, {{"CODICE", QStringLiteral("F%1").arg(i, 5, 10, QLatin1Char('0'))},
                                {"GRUPPO", "FERR"},
                                {"GIACENZA", 1}});
    }
    TFM_SSMOVSGRU f;
    f.show();
    pump();
    // No comes first because it ends with a result shown, which F4 clears for the second round;
    // Yes leaves nothing to clear.
    for (const int risposta : {ui::IDNO, ui::IDYES}) {
        SCOPED_TRACE(risposta);
        enterField(f.ED_STATUS, QStringLiteral("OK"));
        f.CB_TIPOLISTA->setCurrentIndex(1);
        // The number of prompts so far, which is also the index of the first one this round will
        // add.
        const auto prima = a.servizi.prompts.calls.size();
        a.servizi.prompts.answers = {risposta};
        // Posted and not sent: the key waits in the queue until the running sum polls for it,
        // while a sent one would be handled before F10 starts. Qt deletes a posted event itself,
        // so it must come from new.
        QApplication::postEvent(f.ME_DATAELAB, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        press(f.ME_DATAELAB, Qt::Key_F10);
        pump();
        ASSERT_GT(a.servizi.prompts.calls.size(), prima);
        EXPECT_EQ(a.servizi.prompts.calls.at(prima).text, QStringLiteral("Si vuole abbandonare ?"));
        EXPECT_EQ(a.servizi.prompts.calls.at(prima).caption, QStringLiteral(" Schede Gruppi "));
        if (risposta == ui::IDNO) {
            ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
            EXPECT_EQ(a.valori(f.Riepilogo(), "ARTICOLO"), QStringList{"FERR"});
            // 126 + 2000 = 2126: answering No must resume the sum without skipping or repeating an
            // article.
            EXPECT_EQ(a.valori(f.Riepilogo(), "ARTGIA"), QStringList{QString::number(126 + aggiunti)});
            EXPECT_EQ(a.valori(f.Riepilogo(), "QTACAR"), QStringList{"140"});
            press(f.ME_DATAELAB, Qt::Key_F4);
            pump();
        } else {
            EXPECT_FALSE(f.Risultato());
            // Exactly one prompt: stopping on request must not be followed by a message that no
            // movements were found.
            EXPECT_EQ(a.servizi.prompts.calls.size(), prima + 1) << a.ultimo().toStdString();
        }
    }
}

// The three cards caption their list kinds, causal grid, lists and print
// button in capitals, their order "Ordinamento".
TEST(Ssmovsvoci, DidascalieDelleSchede)
{
    Ambiente_voci a;
    TFM_SSMOVSMEZ mezzi;
    TFM_SSMOVSVAR vari;
    TFM_SSMOVSGRU gruppi;
    // The three forms are handled through their common base, and comparisons with their addresses
    // pick out what differs for each.
    for (Scheda_movimenti *f : std::initializer_list<Scheda_movimenti *>{&mezzi, &vari, &gruppi}) {
        const QString nome = f->objectName();
        ASSERT_EQ(f->CB_TIPOLISTA->count(), 2) << nome.toStdString();
        EXPECT_EQ(f->CB_TIPOLISTA->itemText(0), QStringLiteral("Dettagliata")) << nome.toStdString();
        EXPECT_EQ(f->CB_TIPOLISTA->itemText(1), QStringLiteral("Riepilogativa")) << nome.toStdString();
        const ui::DataGrid *g = f->Causali()->DBG_CAU;
        ASSERT_FALSE(g->bands().empty());
        EXPECT_EQ(g->bands().at(0).caption, QStringLiteral("Selezione Causali da Considerare")) << nome.toStdString();
        QStringList didascalie;
        // Hidden columns are skipped, so the check covers what the user can read.
        for (const ui::GridColumn &c : g->gridModel()->columns())
            if (c.visible)
                didascalie << c.caption;
        EXPECT_EQ(didascalie, (QStringList{"Sel.", "N°", "Descrizione"})) << nome.toStdString();
        QStringList etichette;
        for (const QLabel *l : f->dxTS_DATI->findChildren<QLabel *>())
            etichette << l->text();
        EXPECT_TRUE(etichette.contains(QStringLiteral("Ordinamento"))) << nome.toStdString();
        EXPECT_FALSE(etichette.contains(QStringLiteral("Tipo ordinamento"))) << nome.toStdString();
        EXPECT_EQ(f->TB_PRINT->text(), QStringLiteral(" Esegue la stampa della scheda")) << nome.toStdString();
        // The designer's icon on the order's row.
        const auto *ordine = f->dxTS_DATI->findChild<QComboBox *>(QStringLiteral("CB_TIPOORD"));
        ASSERT_NE(ordine, nullptr);
        // Sharing a parent is not enough to be on the same row, hence the comparison of heights
        // once the form is shown and laid out.
        EXPECT_EQ(f->Image4->parentWidget(), ordine->parentWidget());
        f->show();
        pump();
        // Both centres are mapped to the form's coordinates and may differ by less than half the
        // combo's height.
        EXPECT_LT(std::abs(f->Image4->mapTo(f, QPoint(0, f->Image4->height() / 2)).y() -
                           ordine->mapTo(f, QPoint(0, ordine->height() / 2)).y()),
                  ordine->height() / 2)
            << nome.toStdString();
        f->hide();
        QStringList bande;
        for (const ui::GridBand &b : f->Dettaglio()->griglia->bands())
            bande << b.caption;
        // The bands that the three cards share, in order. Only what comes before them, or after
        // them for the groups, changes.
        const QString dopo = QStringLiteral("Documento|QUANTITA'|VALORE|Registrazione|Altro riferimento|Dati "
                                            "Dettaglio|% Sconti Dettaglio|% Sconti Movimento|Prezzo|Officina|Altri "
                                            "dati|DEPOSITO");
        // The two bars after "Causale" stand for a band with an empty caption, which the vehicle
        // card has for the frame. The miscellaneous card adds "Dettaglio", the group card closes
        // with "ARTICOLO".
        const QString attese =
            f == &mezzi  ? QStringLiteral("Causale||Cliente / Fornitore|") + dopo
            : f == &vari ? QStringLiteral("Causale|Cliente / Fornitore|Dettaglio|") + dopo
                         : QStringLiteral("Causale|Cliente / Fornitore|") + dopo + QStringLiteral("|ARTICOLO");
        EXPECT_EQ(bande.join(u'|'), attese) << nome.toStdString();
        QStringList riepilogo;
        for (const ui::GridColumn &c : f->Riepilogo()->Righe().columns())
            if (c.visible)
                riepilogo << c.caption;
        // The whole list is compared here, while the other two cards share only their first eleven
        // columns and the rest is checked by name below.
        if (f == &vari)
            // No stock columns for the miscellaneous codes.
            EXPECT_EQ(riepilogo, (QStringList{"Codice", "Descrizione", "Qtà iniziale", "Qtà Caricata", "Qtà Scaricata",
                                              "Valore iniziale", "Valore Caricato", "Valore Scaricato", "Um"}));
        else
            EXPECT_EQ(riepilogo.mid(0, 11),
                      (QStringList{"Codice", "Descrizione", "Qtà iniziale", "Qtà Caricata", "Qtà Scaricata",
                                   "Qtà x Giacenza", "Giacenza attuale", "Valore iniziale", "Valore Caricato",
                                   "Valore Scaricato", "Qtà x costo"}))
                << nome.toStdString();
        EXPECT_EQ(riepilogo.contains(QStringLiteral("Articolo Fornitore")), f == &gruppi) << nome.toStdString();
        EXPECT_EQ(riepilogo.contains(QStringLiteral("Um")), f != &mezzi) << nome.toStdString();
    }
    EXPECT_EQ(mezzi.Riepilogo()->griglia->bands().at(0).caption, QStringLiteral(" Schede Mezzi"));
    EXPECT_EQ(vari.Riepilogo()->griglia->bands().at(0).caption, QStringLiteral(" Schede Articoli Vari"));
    EXPECT_EQ(gruppi.Riepilogo()->griglia->bands().at(0).caption, QStringLiteral(" Schede Articoli"));
    // The vehicle's frame in the untitled band after the causal.
    const ui::GridColumn &telaio =
        mezzi.Dettaglio()->Righe().columns().at(size_t(mezzi.Dettaglio()->Colonna(QStringLiteral("TELAIO"))));
    // Bands count from 0, so 1 is the one right after "Causale".
    EXPECT_EQ(telaio.band, 1);
}

// After a run of the vehicle card: " Selezione articolo" lists the vehicles
// under their own title, two columns; the designer stays open beside the
// card, which keeps its list.
TEST(Ssmovsvoci, SelezioneEDesignerDellaSchedaMezzi)
{
    Ambiente_voci a;
    Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
    TFM_SSMOVSMEZ f;
    f.show();
    pump();
    press(f.ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    QString titolo;
    // Starts at -1, a count no grid can give, so a window without a grid fails the check.
    int colonne = -1;
    // The list is modal: the handler has to be ready before the click and must close the window,
    // or the click would not return.
    driveModal({[&](QWidget *w) {
        titolo = w->windowTitle();
        if (auto *g = w->findChild<ui::DataGrid *>())
            colonne = g->model()->columnCount();
        w->close();
    }});
    f.TB_SELART->click();
    pump();
    EXPECT_EQ(titolo.trimmed(), QStringLiteral("Mezzi selezionati"));
    EXPECT_EQ(colonne, 2);

    // No modal window may come up: this designer opens beside the card, so the click returns with
    // it still open.
    EXPECT_FALSE(closeModalOf([&] { f.Image4->click(); }));
    QWidget *designer = f.Report().openDesignerWindow();
    ASSERT_NE(designer, nullptr);
    EXPECT_TRUE(designer->isVisible());
    EXPECT_FALSE(designer->isModal());
    // The run's result survives the opening of the designer.
    EXPECT_TRUE(f.Risultato());
    designer->close();
    pump();
}

// The vehicle card's print header: the period as typed, the codes, the
// dates and numbers line, the order by code; the kind list's year.
TEST(Ssmovsvoci, IntestazioneDellaStampaMezzi)
{
    Ambiente_voci a;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    TFM_SSMOVSMEZ f;
    f.show();
    pump();
    // Only the first number is set, so the print line must show 1 and leave the end of the range
    // empty.
    f.AE_NUMEROINI->setText(QStringLiteral("1"));
    press(f.ME_DATAELAB, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = stampe.testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("Da codice : PANDA a codice : PANDA"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Periodo elaborato dal")));
    EXPECT_TRUE(t.contains(QStringLiteral("Da Numero : 1 a Numero :")));
    EXPECT_TRUE(t.contains(QStringLiteral("Da Data :")));
    EXPECT_TRUE(t.contains(QStringLiteral("per Codice")));

    // " lista" of the vehicle shown names its year.
    press(f.ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // Prints the card on screen, so it needs the F10 run above; F9 instead starts from the
    // selection. Its print is the second one, at index 1.
    f.TB_REPORT->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 2) << a.ultimo().toStdString();
    EXPECT_TRUE(stampe.testi.at(1).contains(QStringLiteral("ANNO 2025"))) << stampe.testi.at(1).toStdString();
    EXPECT_TRUE(stampe.testi.at(1).contains(QStringLiteral("Totale Generale")));
    // The card covers a single year, which is in the heading, and ends with the grand total
    // without one for the year.
    EXPECT_FALSE(stampe.testi.at(1).contains(QStringLiteral("Totale ANNO")));
}

// The miscellaneous card's print header: the period as typed, the codes
// (in the special-code mode too), the status with its name, the job, the
// dates and numbers line.
TEST(Ssmovsvoci, IntestazioneDellaStampaVari)
{
    Ambiente_voci a;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    TFM_SSMOVSVAR f;
    f.show();
    pump();
    f.AE_NUMEROINI->setText(QStringLiteral("1"));
    // Code and description are set directly in the widgets, so neither is looked up: the header
    // must print the two joined as "OK/Attivo".
    f.ED_STATUS->setText(QStringLiteral("OK"));
    f.LB_D_STATUS->setText(QStringLiteral("Attivo"));
    f.CB_PUNTO->setCurrentIndex(1);
    press(f.ME_DATAELAB, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = stampe.testi.at(0);
    // The code range is printed even though the special-code choice is on.
    EXPECT_TRUE(t.contains(QStringLiteral("Da codice : TRASP a codice : TRASP"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Periodo elaborato dal")));
    EXPECT_FALSE(t.contains(QStringLiteral("Periodo elaborato Completo")));
    EXPECT_TRUE(t.contains(QStringLiteral("St. : OK/Attivo")));
    EXPECT_TRUE(t.contains(QStringLiteral("Da Data :")));
    EXPECT_TRUE(t.contains(QStringLiteral("Da Numero : 1 a Numero :")));
    EXPECT_FALSE(t.contains(QStringLiteral("Codici punto")));
}

// The miscellaneous card's order items (the third by description), the
// code edits' length in each order, and the Enter walk through the
// special-code choice after the job.
TEST(Ssmovsvoci, OrdineECodiciPuntoDegliArticoliVari)
{
    Ambiente_voci a;
    TFM_SSMOVSVAR f;
    f.show();
    pump();
    QStringList voci;
    for (int i = 0; i < f.CB_TIPOORD->count(); ++i)
        voci << f.CB_TIPOORD->itemText(i);
    EXPECT_EQ(voci, (QStringList{"per codice articolo", "per descrizione", "per codice articolo fornitore"}));
    // The edit holds a code of up to 20 characters in the first order. Ordering by the third item
    // makes it hold a description, so both its length and its content must change.
    EXPECT_EQ(f.ED_CODICEINI->maxLength(), 20);
    f.CB_TIPOORD->setCurrentIndex(2);
    pump();
    EXPECT_EQ(f.ED_CODICEINI->maxLength(), 90);
    // The proposed value has changed from the code TRASP to its description, in capitals.
    EXPECT_EQ(f.ED_CODICEINI->text(), QStringLiteral("TRASPORTO"));
    QStringList etichette;
    for (const QLabel *l : f.dxTS_DATI->findChildren<QLabel *>())
        etichette << l->text();
    EXPECT_TRUE(etichette.contains(QStringLiteral("Considera solo i codici punto")));
    // 2024 in the company's areas: the year can change.
    EXPECT_TRUE(f.dxSE_ANNO->isEnabled());
    f.AE_COMMESSA->setFocus();
    pump();
    press(f.AE_COMMESSA, Qt::Key_Return);
    pump();
    // Enter must stop on the special-code choice before the kind of list; leaving it out of the
    // walk would make it reachable only by other means.
    EXPECT_EQ(QApplication::focusWidget(), f.CB_PUNTO);
    press(f.CB_PUNTO, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f.CB_TIPOLISTA);
}

// The group card's own words: the group supplier under "Fornitore", the
// code list "Gruppi" on a typed code that is no group's, which left without
// a choice empties only its own edit; " Selezione gruppo" on the list page.
TEST(Ssmovsvoci, LeVociDellaSchedaGruppi)
{
    Ambiente_voci a;
    TFM_SSMOVSGRU f;
    f.show();
    pump();
    // Counts the labels with exactly this text, each comparison adding 1 or 0. Both the group
    // supplier and the other supplier field must carry it.
    int fornitore = 0;
    for (const QLabel *l : f.dxTS_DATI->findChildren<QLabel *>())
        fornitore += l->text() == QStringLiteral("Fornitore");
    EXPECT_EQ(fornitore, 2);
    EXPECT_EQ(f.ED_CODICEINI->maxLength(), 10);
    f.CB_TIPOORD->setCurrentIndex(1);
    pump();
    // Ordered by description the edits take 30 characters against the 10 of a code.
    EXPECT_EQ(f.ED_CODICEINI->maxLength(), 30);
    f.CB_TIPOORD->setCurrentIndex(0);
    pump();
    // Going back to the order by code must bring the last code back too; the check after the typed
    // XYZ relies on it.
    ASSERT_EQ(f.ED_CODICEFIN->text(), QStringLiteral("LEGNO"));
    QString titolo;
    // Set before the code is typed, because leaving the edit opens the list at once. Closing it
    // without a choice is the case under test.
    driveModal({[&](QWidget *w) {
        titolo = w->windowTitle();
        w->close();
    }});
    enterField(f.ED_CODICEINI, QStringLiteral("XYZ"));
    pump();
    EXPECT_EQ(titolo.trimmed(), QStringLiteral("Gruppi"));
    EXPECT_EQ(f.ED_CODICEINI->text(), QString());
    // Only the edit with the unknown code is emptied; the end of the range keeps its value.
    EXPECT_EQ(f.ED_CODICEFIN->text(), QStringLiteral("LEGNO"));
    EXPECT_EQ(f.TB_SELART->text(), QStringLiteral(" Selezione gruppo"));
}

// The group card's caption and print header: the period as typed, the codes,
// the status with its name, the dates and numbers line.
TEST(Ssmovsvoci, IntestazioneDellaStampaGruppi)
{
    Ambiente_voci a;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    TFM_SSMOVSGRU f;
    f.show();
    pump();
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Movimenti - Schede Gruppi Merceologici"));
    f.AE_NUMEROINI->setText(QStringLiteral("1"));
    f.ED_STATUS->setText(QStringLiteral("OK"));
    f.LB_D_STATUS->setText(QStringLiteral("Attivo"));
    press(f.ME_DATAELAB, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = stampe.testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("Da codice : FERR a codice : LEGNO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Periodo elaborato dal")));
    EXPECT_FALSE(t.contains(QStringLiteral("Periodo elaborato Completo")));
    // The word is written out in this header, while the miscellaneous card prints "St.".
    EXPECT_TRUE(t.contains(QStringLiteral("Status : OK/Attivo")));
    EXPECT_TRUE(t.contains(QStringLiteral("Da Numero : 1 a Numero :")));
    EXPECT_TRUE(t.contains(QStringLiteral("Da Data :")));
    EXPECT_FALSE(t.contains(QStringLiteral("Codice iniziale")));
}

// " lista" prints through the vehicle and group cards' kind templates, whose
// names end in a lower-case ".rtm".
TEST(Ssmovsvoci, LaListaPerTipologiaLeggeIlModelloRtm)
{
    // The tables, templates and print folder are made anew for each card, so the second round
    // finds nothing of the first.
    for (const bool gruppi : {false, true}) {
        Ambiente_voci a;
        Modelli_prova modelli;
        const QString nome = gruppi ? QStringLiteral("Movimenti - Schede Gruppi Tipologia.rtm")
                                    : QStringLiteral("Movimenti - Schede Mezzi Tipologia.rtm");
        // The title as it stands in the template's XML, replaced below together with its tags so
        // that no other text is touched.
        const QByteArray titolo = gruppi ? "SCHEDA GRUPPO" : "SCHEDA MEZZO";
        {
            // Both files are local to this block, so the copy is written out and closed before the
            // print reads it.
            QFile f(QDir(QStringLiteral(VORN_SOURCE_DIR "/models")).filePath(nome));
            QFile c(modelli.file(nome));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly) && c.open(QIODevice::WriteOnly)) << nome.toStdString();
            QByteArray x = f.readAll();
            // The suffix exists only in this copy of the template. Finding it in the print proves
            // that the file was read and the built-in layout was not used in its place.
            x.replace("<text>" + titolo + "</text>", "<text>" + titolo + " DAL MODELLO</text>");
            c.write(x);
        }
        QTemporaryDir cartella;
        Stampe_pdf stampe(cartella.path());
        std::unique_ptr<Scheda_voci> f;
        if (gruppi)
            f = std::make_unique<TFM_SSMOVSGRU>();
        else
            f = std::make_unique<TFM_SSMOVSMEZ>();
        f->show();
        pump();
        press(f->ME_DATAELAB, Qt::Key_F10);
        pump();
        ASSERT_TRUE(f->Risultato()) << a.ultimo().toStdString();
        f->TB_REPORT->click();
        pump();
        ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
        EXPECT_TRUE(stampe.testi.at(0).contains(QString::fromLatin1(titolo + " DAL MODELLO")))
            << stampe.testi.at(0).toStdString();
    }
}

// The vehicle card's year: its area must hold the frames, not the receipts,
// the destinations or the articles; without an earlier year the chooser is
// disabled.
TEST(Ssmovsvoci, AreaDellAnnoDellaSchedaMezzi)
{
    // Removes from the earlier year's folder the files matching the patterns. It has to run before
    // the form is asked for that year. Its ASSERT leaves only the lambda, not the test.
    const auto togli = [](const Ambiente_voci &a, const QStringList &filtri) {
        const QDir cartella(AreaDiLavoro::q(a.area.anni.at(0)));
        for (const QString &n : cartella.entryList(filtri, QDir::Files))
            ASSERT_TRUE(QFile::remove(cartella.filePath(n))) << n.toStdString();
    };
    {
        Ambiente_voci a;
        // Tables this card does not need: with them gone, the change to 2024 must still succeed.
        togli(a, {QStringLiteral("RIC*"), QStringLiteral("CLIDESTI*"), QStringLiteral("ARTICOLI*"),
                  QStringLiteral("ART*.NTX")});
        TFM_SSMOVSMEZ f;
        f.show();
        pump();
        // From the earliest AREEDIT year to the working year, by the arrows
        // only: typed digits change nothing.
        ASSERT_TRUE(f.dxSE_ANNO->isEnabled());
        EXPECT_EQ(f.dxSE_ANNO->minimum(), 2024);
        EXPECT_EQ(f.dxSE_ANNO->maximum(), 2025);
        EXPECT_EQ(f.dxSE_ANNO->value(), 2025);
        f.dxSE_ANNO->setFocus();
        // Already at the maximum, so the arrow up changes nothing.
        windowKey(f.dxSE_ANNO, Qt::Key_Up);
        EXPECT_EQ(f.Anno_scheda(), 2025);
        // For digits the Qt key code equals the character's own code, so each character can be
        // passed on as the key.
        for (const QChar c : QStringLiteral("2024"))
            windowKey(f.dxSE_ANNO, c.unicode(), Qt::NoModifier, QString(c));
        EXPECT_EQ(f.dxSE_ANNO->value(), 2025);
        EXPECT_EQ(f.Anno_tabelle_aperte(), 2025);
        windowKey(f.dxSE_ANNO, Qt::Key_Down);
        // The spin box, the tables opened, the card's year and the label must all move together.
        EXPECT_EQ(f.dxSE_ANNO->value(), 2024) << a.ultimo().toStdString();
        EXPECT_EQ(f.Anno_tabelle_aperte(), 2024);
        EXPECT_EQ(f.Anno_scheda(), 2024);
        EXPECT_EQ(f.LB_D_ANNOSEL->text(), QStringLiteral("2024"));
        EXPECT_EQ(f.Mezzi().ED_CODICEINI->text(), QString()); // 2024 has no vehicle
        // 2024 is the earliest year, so a second arrow down stays there.
        windowKey(f.dxSE_ANNO, Qt::Key_Down);
        EXPECT_EQ(f.dxSE_ANNO->value(), 2024);
        windowKey(f.dxSE_ANNO, Qt::Key_Up);
        EXPECT_EQ(f.Anno_tabelle_aperte(), 2025);
        EXPECT_EQ(f.Anno_selezionato(), 2025);
    }
    // A new environment outside any block, because the last part of the test goes on using its
    // tables.
    Ambiente_voci a;
    // This time the frames' table is missing, which the card does need, so the change must be
    // refused and every year stay at 2025.
    togli(a, {QStringLiteral("MEZZITEL*")});
    {
        TFM_SSMOVSMEZ f;
        f.show();
        pump();
        f.dxSE_ANNO->setFocus();
        windowKey(f.dxSE_ANNO, Qt::Key_Down);
        EXPECT_TRUE(a.ultimo().contains(QStringLiteral("Area corrispondente errata !"))) << a.ultimo().toStdString();
        EXPECT_EQ(f.dxSE_ANNO->value(), 2025);
        EXPECT_EQ(f.Anno_scheda(), 2025);
        EXPECT_EQ(f.Anno_tabelle_aperte(), 2025);
    }
    // A company whose only year is the working year.
    Tabella areedit;
    apriTabella(areedit, QStringLiteral("AREEDIT"));
    // Each record is locked before it is deleted and released afterwards. Deleting does not move
    // the position, so Skip goes on to the next record.
    for (areedit.GoTop(); !areedit.Eof(); areedit.Skip(1))
        if (areedit.GetInteger("ANNO") != 2025 && areedit.Rlock()) {
            areedit.Delete();
            areedit.Commit();
            areedit.Unlock(0);
        }
    areedit.Close();
    // Created only now, after the earlier year has been taken out of AREEDIT, so that its range of
    // years starts from the changed table.
    TFM_SSMOVSMEZ f;
    f.show();
    pump();
    EXPECT_EQ(f.dxSE_ANNO->minimum(), 2025);
    EXPECT_EQ(f.dxSE_ANNO->maximum(), 2025);
    // With minimum and maximum equal there is nothing to choose, so the spin box must be disabled
    // as well as limited.
    EXPECT_FALSE(f.dxSE_ANNO->isEnabled());
    EXPECT_EQ(f.dxSE_ANNO->value(), 2025);
}
