// The workshop job-sheet list reached from the main menu: the selections
// against sheets worked out by hand (a mechanic's own sheets and those he
// has working time on, once), the closing-range check, the lines of the
// current sheet, the detailed print, the attendance files byte by byte
// (OFFISCHE.TXT replaced, OFFICINA.TXT appended, a name filling its 30
// columns, sheets up to 20 never handed over).
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "reports/per_numero/u_ssoffxnum.h"
#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_documenti.h"
#include "support/liste_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Sheets (number, date, state, customer, mechanic, kind, taxable, closed):
//    5  03.03.2025  S  2/1 BAZAR ALFA                        1 ROSSI  T  100  10.03.2025
//   21  04.03.2025  S  3/5 FERRAMENTA D'ANGELO E FIGLI ...   2 VERDI  R  250  12.03.2025
//   22  05.03.2025  A  2/1 BAZAR ALFA                        2 VERDI  R   80  -
// ROSSI has two working-time rows on sheet 22; sheet 21 has two lines.
class ListaSchede : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    QTemporaryDir cartella, presenze;
    std::unique_ptr<Stampe_pdf> stampe;
    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        const QString controlli = QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI"));
        QDir().mkpath(controlli);
        QFile ini(QDir(controlli).filePath(QStringLiteral("M_GESOFF.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[AREA]\r\nAREA=" + presenze.path().toUtf8() + "\r\n");
        ini.close();
        Tabella officina, offmov, offtempo, clienti, meccani, ditta;
        for (auto [t, n] : {std::pair{&officina, "OFFICINA"},
                            {&offmov, "OFFMOV"},
                            {&offtempo, "OFFTEMPO"},
                            {&clienti, "CLIENTI"},
                            {&meccani, "MECCANI"},
                            {&ditta, "DITTA"}})
            apriTabella(*t, QString::fromLatin1(n));
        if (ditta.RecCount() == 0)
            aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
        aggiungi(clienti, {{"MMCC", 2}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Bazar Alfa")}});
        aggiungi(clienti, {{"MMCC", 3}, {"SSSS", 5}, {"RAG_SOC", QStringLiteral("Ferramenta D'Angelo e figli di")}});
        aggiungi(meccani, {{"NOMINATIVO", QStringLiteral("ROSSI")}, {"CODICE", 1}});
        aggiungi(meccani, {{"NOMINATIVO", QStringLiteral("VERDI")}, {"CODICE", 2}});
        const struct
        {
            int numero, giorno;
            const char *stato;
            int mmcc, ssss, meccanico;
            const char *tipo;
            double timp;
            QDate chiusura;
        } s[] = {{5, 3, "S", 2, 1, 1, "T", 100, QDate(2025, 3, 10)},
                 {21, 4, "S", 3, 5, 2, "R", 250, QDate(2025, 3, 12)},
                 {22, 5, "A", 2, 1, 2, "R", 80, QDate()}};
        for (const auto &x : s)
            aggiungi(officina, {{"NUMERO", x.numero},
                                {"DATA", QDate(2025, 3, x.giorno)},
                                {"STATO", QString::fromLatin1(x.stato)},
                                {"MMCC", x.mmcc},
                                {"SSSS", x.ssss},
                                {"MECCANICO", x.meccanico},
                                {"T_LAV", QString::fromLatin1(x.tipo)},
                                {"TIMP", x.timp},
                                {"TMD", 40},
                                {"DATADOC", x.chiusura},
                                {"TOREMD", x.numero == 21 ? 1.50 : 0},
                                {"TOREMAN", x.numero == 21 ? 2 : 0}});
        for (const char *a : {"FILTRO", "OLIO"})
            aggiungi(offmov, {{"NUMERO", 21},
                              {"DATA", QDate(2025, 3, 4)},
                              {"ARTICOLO", QString::fromLatin1(a)},
                              {"QTA", 1},
                              {"IMPORTO", 10}});
        for (int ore : {1, 2})
            aggiungi(offtempo, {{"NUMERO", 22}, {"DATA", QDate(2025, 3, 5)}, {"MECCANICO", 1}, {"ORE", ore}});
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    void TearDown() override
    {
        if (FM_SSOFFXNUM)
            FM_SSOFFXNUM->close();
        pump();
        stampe.reset();
        m.reset();
        AppFixture::TearDown();
    }
    QString ultimo() const { return ultimoTesto(servizi.prompts); }
    static QStringList colonna(TFM_SSOFFXNUM *f, const char *campo) { return colonnaLista(f->Lista(), campo); }
    TFM_SSOFFXNUM *apri()
    {
        m->Clic_voce(QStringLiteral("SSOFFXNUM"));
        pump();
        if (FM_SSOFFXNUM)
            showActive(FM_SSOFFXNUM);
        return FM_SSOFFXNUM;
    }
    QByteArray file(const char *nome) const
    {
        QFile f(QDir(presenze.path()).filePath(QString::fromLatin1(nome)));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace

TEST_F(ListaSchede, SelectionsLinesAndPrint)
{
    TFM_SSOFFXNUM *f = apri();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Schede officina - Lista per Numero"));
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
    EXPECT_EQ(f->Documenti().AE_NUMEROINI->text().trimmed(), QStringLiteral("5"));
    EXPECT_EQ(f->Documenti().AE_NUMEROFIN->text().trimmed(), QStringLiteral("22"));

    provaSelezioni(f, f->ME_DATAELAB, "NUMERO",
                   {
                       {"defaults", [] {}, {"5", "21", "22"}},
                       {"closed", [f] { f->CB_STATO->setCurrentIndex(3); }, {"5", "21"}},
                       // ROSSI's own sheet 5 and VERDI's sheet 22 he worked on, once.
                       {"mechanic", [f] { f->AE_MECCANICO->setText(QStringLiteral("1")); }, {"5", "22"}},
                       {"repairs", [f] { f->CB_T_LAV->setCurrentIndex(3); }, {"21", "22"}},
                       {"closed from 11.03",
                        [f] {
                            f->ME_DATAINIDOC->setDate(QDate(2025, 3, 11));
                            f->ME_DATAFINDOC->setDate(QDate(2025, 3, 31));
                        },
                        {"21"}},
                       {"by customer", [f] { f->CB_ORDINAMENTO->setCurrentIndex(3); }, {"5", "22", "21"}},
                   },
                   servizi.prompts);

    // Only one end of the closing range.
    f->ME_DATAINIDOC->setDate(QDate(2025, 3, 1));
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nNella selezione per data chiusura bisogna specificare sia "
                                       "la\ndata iniziale che quella finale."));
    EXPECT_FALSE(f->Risultato());
    press(f->ME_DATAELAB, Qt::Key_F4);
    pump();

    f->CB_TIPOLISTA->setCurrentIndex(1);
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato());
    EXPECT_EQ(colonna(f, "STATOOFF"), (QStringList{"Chiusa/Annullata", "Chiusa/Annullata", "Aperta"}));
    EXPECT_EQ(colonna(f, "TIPOLAV"), (QStringList{"Tagliando", "Riparazione", "Riparazione"}));
    // 100 + 250 + 80.
    EXPECT_EQ(f->Lista()->griglia->footerText(f->Lista()->Colonna(QStringLiteral("TIMP"))).trimmed(),
              QStringLiteral("430,00"));
    EXPECT_EQ(f->Lista()->griglia->shownGroupPanelHint(),
              QStringLiteral("Trascinare quì le colonne con la freccia per raggruppare le schede"));
    // The columns that refuse the group panel: the codes, numbers, notes,
    // payment, discounts, mechanic code and document; the rest group.
    QStringList rifiutate;
    for (const ui::GridColumn &c : f->Lista()->griglia->gridModel()->columns())
        if (!c.canGroup)
            rifiutate << c.field;
    EXPECT_EQ(rifiutate, (QStringList{"NUMERO",   "SIGLA",   "MMCC",      "SSSS",      "TELAIO",    "TARGA",
                                      "KM",       "ANNO",    "NUMCARD",   "T_LAV",     "INCONVE1",  "INCONVE2",
                                      "INCONVE3", "LAVORI1", "LAVORI2",   "LAVORI3",   "PAGAMENTO", "DESCCOND",
                                      "SCONTO1",  "SCONTO2", "SCONTOPAG", "MECCANICO", "NUMDOC",    "DATADOC"}));
    // Sheet 21's two lines.
    ui::DataGrid *g = f->Lista()->griglia;
    g->setCurrentIndex(g->gridModel()->index(1, 0));
    pump();
    EXPECT_EQ(f->Dettaglio()->griglia->gridModel()->rowCount(), 2);
    EXPECT_EQ(f->SB_INFO->panelCount() > 0 ? f->SB_INFO->panelText(0) : f->SB_INFO->simpleText(),
              QStringLiteral(" Riepilogo finale in corso ..."));
    // Closed sheets not selected: no hand-over button.
    EXPECT_FALSE(f->TB_TARVIX->isVisible());

    f->TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    const QString t = stampe->testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("LISTA SCHEDE OFFICINA")));
    EXPECT_LT(t.indexOf(QStringLiteral("FERRAMENTA D'ANGELO")), t.indexOf(QStringLiteral("FILTRO")));
    EXPECT_TRUE(t.contains(QStringLiteral("OLIO")));
    EXPECT_FALSE(t.contains(QStringLiteral("RIEPILOGO")));
    // The column headings of the sheets and of their lines.
    for (const char *titolo : {"SCHEDA", "num.", "cs.", "ragione sociale", "Modello", "Intervento", "consegna",
                               "impon.", "ARTICOLO", "Codice", "Tempo", "lavor.", "% Sconti", "list.", "Importo"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(titolo))) << titolo;

    // The grid to the workbook: the bands, the sheets, the footer's count,
    // taxable (100 + 250 + 80) and labour (3 x 40) sums.
    const QString libro = QDir(cartella.path()).filePath(QStringLiteral("schede.xlsx"));
    servizi.files.answers = {libro};
    f->TB_EXCEL->click();
    pump();
    const QString celle = celleCartella(libro);
    EXPECT_TRUE(celle.startsWith(QStringLiteral("Lista SCHEDE OFFICINA|CLIENTE|MEZZO|"))) << celle.toStdString();
    EXPECT_TRUE(celle.contains(QStringLiteral("FERRAMENTA D'ANGELO E FIGLI DI")));
    EXPECT_TRUE(celle.endsWith(QStringLiteral("|3|430|120"))) << celle.toStdString();

    // The summary by kind: repairs 21 and 22 (250 + 80 taxable, 40 + 40
    // labour, none invoiced; sold 1.50 stored hours = 1,30, worked 2h on
    // sheet 21, 2h / 2 sheets = 1,00 a sheet), the coupon 5, the totals.
    f->CB_REPORT->setCurrentIndex(1);
    f->TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 2);
    const QString r = stampe->testi.at(1).mid(stampe->testi.at(1).indexOf(QStringLiteral("RIEPILOGO")));
    const auto riga = [&r](const char *tipo) {
        const int i = int(r.indexOf(QString::fromLatin1(tipo)));
        return i < 0 ? QString() : r.mid(i, r.indexOf(u'\n', i) - i).simplified();
    };
    EXPECT_EQ(riga("Riparazione"), QStringLiteral("Riparazione 2 80,00 250,00 330,00 330,00 1,30 2,00 1,00"));
    EXPECT_EQ(riga("Tagliando"), QStringLiteral("Tagliando 1 40,00 60,00 100,00 100,00"));
    EXPECT_EQ(riga("TOTALI"), QStringLiteral("TOTALI 3 120,00 310,00 430,00 430,00 1,30 2,00 0,40"));
}

// OFFISCHE.TXT: every sheet of the selection, "1" in column 53, the name
// in its 30 columns; a second run replaces the file. OFFICINA.TXT: the
// closed sheets above 20 with their closing date, "0", appended.
TEST_F(ListaSchede, AttendanceFilesByteByByte)
{
    TFM_SSOFFXNUM *f = apri();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Cartella_presenze(), presenze.path());
    f->Label4DblClick();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Generazione File \" ATTIVATA \"."));
    for (int volta = 0; volta < 2; ++volta) {
        if (volta == 1)
            f->Label4DblClick();
        servizi.prompts.answers = {ui::IDYES};
        press(f->ME_DATAELAB, Qt::Key_F10);
        pump();
        EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nGenerazione Terminata.")))
            << ultimo().toStdString();
        EXPECT_TRUE(ultimo().endsWith(QStringLiteral("con il nome : OFFISCHE.TXT"))) << ultimo().toStdString();
        EXPECT_FALSE(f->Genera_file_schede());
    }
    const auto nome = [](const char *n) { return QByteArray(n).leftJustified(30, ' ', true); };
    EXPECT_EQ(file("OFFISCHE.TXT"), QByteArray("000005"
                                               "20250303"
                                               "0002"
                                               "0001") +
                                        nome("BAZAR ALFA") + "1" + "        " + "\r\n" +
                                        "000021"
                                        "20250304"
                                        "0003"
                                        "0005" +
                                        "FERRAMENTA D'ANGELO E FIGLI DI" + "1" + "        " + "\r\n" +
                                        "000022"
                                        "20250305"
                                        "0002"
                                        "0001" +
                                        nome("BAZAR ALFA") + "1" + "        " + "\r\n");

    // The hand-over of the closed sheets, twice: the lines are appended.
    f->CB_STATO->setCurrentIndex(3);
    f->ME_DATAINIDOC->setDate(QDate(2025, 3, 1));
    f->ME_DATAFINDOC->setDate(QDate(2025, 3, 31));
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    ASSERT_TRUE(f->TB_TARVIX->isVisible());
    // Each hand-over leaves the grid on its first row and column.
    ui::DataGrid *g = f->Lista()->griglia;
    for (int volta = 0; volta < 2; ++volta) {
        g->setCurrentIndex(g->gridModel()->index(1, 2));
        pump();
        servizi.prompts.answers = {ui::IDYES};
        f->TB_TARVIX->click();
        pump();
        EXPECT_EQ(g->currentIndex().row(), 0);
        EXPECT_EQ(g->currentIndex().column(), 0);
        pump();
        EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE ! Export dati Terminato.")))
            << ultimo().toStdString();
    }
    const QByteArray riga = "000021        00030005FERRAMENTA D'ANGELO E FIGLI DI020250312\r\n";
    EXPECT_EQ(file("OFFICINA.TXT"), riga + riga);
    // No answer but Yes writes nothing.
    servizi.prompts.answers = {ui::IDNO};
    f->TB_TARVIX->click();
    pump();
    EXPECT_EQ(file("OFFICINA.TXT"), riga + riga);
    // The folder gone meanwhile: the failure is told, not an end.
    ASSERT_TRUE(QDir(presenze.path()).removeRecursively());
    servizi.prompts.answers = {ui::IDYES};
    f->TB_TARVIX->click();
    pump();
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nExport dati non riuscito.\n\n")))
        << ultimo().toStdString();
}

// The switch of OFFISCHE.TXT answers a click on the picture beside the
// sorting and a double click on its label, both through the window; each
// toggles, and the run that writes the file turns it off.
// A mechanic number beyond the table opens the mechanics by name, then code.
TEST_F(ListaSchede, AnUnknownMechanicOpensTheMechanicsList)
{
    TFM_SSOFFXNUM *f = apri();
    ASSERT_NE(f, nullptr);
    Lista_vista lista;
    driveModal({vistaLista(lista)});
    enterField(f->AE_MECCANICO, QStringLiteral("99"));
    pump();
    EXPECT_EQ(lista.titolo, QStringLiteral("Meccanici"));
    EXPECT_EQ(lista.colonne, (QStringList{"nominativo", "codice"}));
}

TEST_F(ListaSchede, ThePictureAndTheLabelSwitchTheSheetsFile)
{
    TFM_SSOFFXNUM *f = apri();
    ASSERT_NE(f, nullptr);
    auto *quadro = child<QWidget>(f, "JvImageSquare15");
    auto *etichetta = child<QLabel>(f, "Label4");
    ASSERT_TRUE(quadro && etichetta);
    ASSERT_TRUE(quadro->isVisible());
    const QString attivata = QStringLiteral("ATTENZIONE ! Generazione File \" ATTIVATA \"."),
                  disattivata = QStringLiteral("ATTENZIONE ! Generazione File \" DISATTIVATA \".");
    windowClick(quadro);
    EXPECT_TRUE(f->Genera_file_schede());
    EXPECT_EQ(ultimo(), attivata);
    windowClick(quadro);
    EXPECT_FALSE(f->Genera_file_schede());
    EXPECT_EQ(ultimo(), disattivata);
    windowDoubleClick(etichetta);
    EXPECT_TRUE(f->Genera_file_schede());
    EXPECT_EQ(ultimo(), attivata);
    servizi.prompts.answers = {ui::IDYES};
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    EXPECT_TRUE(ultimo().endsWith(QStringLiteral("con il nome : OFFISCHE.TXT"))) << ultimo().toStdString();
    EXPECT_FALSE(f->Genera_file_schede());
    EXPECT_TRUE(QFile::exists(QDir(presenze.path()).filePath(QStringLiteral("OFFISCHE.TXT"))));
}

TEST(ModelloSchedeOfficina, ShippedTemplateIsTheBuiltInLayout)
{
    EXPECT_EQ(Differenza_modello(QStringLiteral("Officina - Lista per numero.RTM"), TFM_SSOFFXNUM::Layout_interno()),
              QString());
}

// The heading names the ends of the delivery and revision ranges, but an
// end of 31.12.2099 is no end.
TEST_F(ListaSchede, HeadingLeavesOutTheOpenEnds)
{
    TFM_SSOFFXNUM *f = apri();
    ASSERT_NE(f, nullptr);
    f->ME_DATAFINCON->setDate(QDate(2099, 12, 31));
    f->ME_DATAFINREV->setDate(QDate(2025, 6, 30));
    press(f->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f->Risultato()) << ultimo().toStdString();
    f->TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    const QString t = stampe->testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("a data revisione : 30.06.2025"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("consegna :"))) << t.toStdString();
}
