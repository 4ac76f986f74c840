// The customer classification by category and turnover over two year
// areas and a contacts area, figures worked by hand: the states (a customer
// whose invoices net to zero invoices; one with invoices only under a
// causal that does not count does not; with an agent, only his customers
// and his invoices), a customer of both areas in two rows, the count per
// region and per province, the cell selection and the customers it lists
// (kept off the rows a regrouping changes), the option file and the
// contacts folder checked before it is kept, the prints read back from
// their PDF and the export with openpyxl.

#include "statistics/fatturati/u_ssclifatclassifica.h"

#include "selezioni/lista_selezione.h"

#include "area_statistica.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/liste.h"
#include "lib/statistiche/fatturati/classificazione_clienti.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/scripted_services.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>

using namespace vorn;
using namespace vorn::test;

namespace {

enum : int { FAT = 1, NOTA, NOCONTA };

struct Ambiente_classifica : Area_statistica
{
    static void causali(const QString &c)
    {
        Tabella t(QStringLiteral("CAUSAMAG"));
        apri(t, c);
        const char *righe[][3] = {{"FATTURA", "F", "S"}, {"NOTA DI CREDITO", "N", "S"}, {"FATTURA PROFORMA", "F", ""}};
        for (const auto &r : righe) {
            const uint32_t n = aggiungi(t, {{"DESC", r[0]}, {"TIPO", r[1]}, {"FATTURATO1", r[2]}});
            modifica(t, n, {{"CODICE", double(n)}});
        }
    }
    static void fattura(const QString &c, int numero, QDate d, int causale, int mmcc, double netto)
    {
        Tabella t(QStringLiteral("FATTURE"));
        apri(t, c);
        aggiungi(t, {{"NUMERO", numero},
                     {"DATA", d},
                     {"CODCAUSA", causale},
                     {"MMCC", mmcc},
                     {"SSSS", 1},
                     {"TNET", netto},
                     {"TIMP", netto}});
    }
    static void cliente(Tabella &t, int mmcc, const char *nome, const char *categoria, int regione,
                        const char *provincia, const char *localita, const char *cap)
    {
        aggiungi(t, {{"MMCC", mmcc},
                     {"SSSS", 1},
                     {"RAG_SOC", nome},
                     {"INDIRIZZO", "Via Roma 1"},
                     {"CAP", cap},
                     {"LOCALITA", localita},
                     {"PROVINCIA", provincia},
                     {"CATEGORIA", categoria},
                     {"STATUS", "S1"},
                     {"COD_REG", regione}});
    }

    Ambiente_classifica()
    {
        Sessione_corrente().Anno_lavoro = 2025;
        Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
        Sessione_corrente().Cartella_programma = cartella.path();
        a24 = AreaDiLavoro::q(area.anni.at(0));
        a25 = AreaDiLavoro::q(area.anni.at(1));
        Tabella tipostat, tab_reg, tab_prv;
        primoRecord(QStringLiteral("DITTA"), {{"DI_ANNOLAV", 2025}, {"DI_RAGIONE", "ROSSI SRL"}});
        apriTabella(tipostat, QStringLiteral("TIPOSTAT"));
        aggiungi(tipostat, {{"CODICE", "GR"}, {"DESC", "Grossisti"}});
        aggiungi(tipostat, {{"CODICE", "DE"}, {"DESC", "Dettaglianti"}});
        aggiungi(tipostat, {{"CODICE", "S1"}, {"DESC", "Attivo"}});
        apriTabella(tab_reg, QStringLiteral("TAB_REG"));
        aggiungi(tab_reg, {{"REGIONE", "Lombardia"}});
        aggiungi(tab_reg, {{"REGIONE", "Piemonte"}});
        apriTabella(tab_prv, QStringLiteral("TAB_PRV"));
        aggiungi(tab_prv, {{"PROV", "MI"}, {"CITTA", "Milano"}, {"REGIONE", "LOMBARDIA"}});
        aggiungi(tab_prv, {{"PROV", "TO"}, {"CITTA", "Torino"}, {"REGIONE", "PIEMONTE"}});
        causali(a25);
        causali(a24);
        // The company (2025): Rossi invoices 100 and a credit note of 100
        // (nets 0: invoicing); Verdi invoiced only in 2024; Bianchi only on
        // a causal that does not count; Neri nothing, without category and
        // of a region that does not exist.
        Tabella clienti(QStringLiteral("CLIENTI"));
        apri(clienti, a25);
        cliente(clienti, 1, "ROSSI", "GR", 1, "MI", "Milano", "20100");
        cliente(clienti, 2, "VERDI", "GR", 1, "MI", "Monza", "20900");
        cliente(clienti, 3, "BIANCHI", "DE", 2, "TO", "Torino", "10100");
        cliente(clienti, 4, "NERI", "", 9, "RM", "Roma", "00100");
        fattura(a25, 1, {2025, 2, 5}, FAT, 1, 100);
        fattura(a25, 2, {2025, 3, 5}, NOTA, 1, 100);
        fattura(a25, 3, {2025, 3, 9}, NOCONTA, 3, 400);
        fattura(a24, 1, {2024, 5, 5}, FAT, 2, 50);
        // The contacts area: Rossi again and Gialli.
        Tabella contatti(QStringLiteral("CLIENTI"));
        apri(contatti, a24);
        cliente(contatti, 1, "ROSSI", "GR", 1, "MI", "Milano", "20100");
        cliente(contatti, 5, "GIALLI", "DE", 2, "TO", "Torino", "10121");
    }
    ~Ambiente_classifica() { Sessione_corrente().Anno_lavoro = 0; }

    // The selection: GR and DE classified, the contacts area given.
    void Selezioni(TFM_SSCLIFATCLASSIFICA &f, const QString &contatti)
    {
        enterField(f.ED_CAT[0], QStringLiteral("GR"));
        enterField(f.ED_CAT[1], QStringLiteral("DE"));
        f.ED_AREACON->setText(contatti);
    }
    static void F10(TFM_SSCLIFATCLASSIFICA &f)
    {
        press(f.ME_DATAELAB, Qt::Key_F10);
        pump();
    }
};

// Every row of a grid (groups first): "text: FIELD=value ..." for the
// cells that show something.
QStringList Righe(Lista_selezione &g, const std::vector<const char *> &campi, const QModelIndex &padre = {},
                  const QString &rientro = {})
{
    QStringList r;
    ui::GridModel &m = *g.griglia->gridModel();
    for (int i = 0; i < m.rowCount(padre); ++i) {
        const QModelIndex x = m.index(i, 0, padre);
        QString t = rientro + x.data().toString() + QStringLiteral(":");
        for (const char *c : campi) {
            const QString v = m.index(i, m.columnIndex(QString::fromLatin1(c)), padre).data().toString().trimmed();
            if (!v.isEmpty())
                t += QLatin1Char(' ') + QString::fromLatin1(c) + QLatin1Char('=') + v;
        }
        r << t;
        r << Righe(g, campi, x, rientro + QStringLiteral("  "));
    }
    return r;
}

std::string Testo(const QStringList &l)
{
    return l.join(u'\n').toStdString();
}

const std::vector<const char *> kConteggi{"CLA11", "CLA12", "CLA13", "CLA1T", "CLA21", "CLA22",
                                          "CLA23", "CLA2T", "CLA31", "CLA32", "CLA33", "CLA3T",
                                          "CLA61", "CLA62", "CLA63", "CLA6T", "CLATOT"};

QString Piede(Lista_selezione &g, const char *campo)
{
    return g.griglia->footerText(g.griglia->gridModel()->columnIndex(QString::fromLatin1(campo)));
}

QAction *Voce(QMenu *m, const QString &testo)
{
    for (QAction *a : m->actions())
        if (a->text() == testo)
            return a;
    return nullptr;
}

// The count of the 2024 area run on a shown form.
bool Conteggio_attivo(Ambiente_classifica &a, TFM_SSCLIFATCLASSIFICA &f)
{
    a.Selezioni(f, a.a24);
    Ambiente_classifica::F10(f);
    return f.Risultato();
}

} // namespace

// The texts the status bar paints while it is watched.
struct Testi_stato : QObject
{
    explicit Testi_stato(ui::StatusBar *b) : barra(b) { barra->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            testi << barra->panelText(0);
        return false;
    }
    ui::StatusBar *barra;
    QStringList testi;
};

TEST(Classificazione, StatesAreasCountAndList)
{
    Ambiente_classifica a;
    TFM_SSCLIFATCLASSIFICA f(nullptr);
    f.show();
    pump();
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Clienti - Classificazione per Categoria e Fatturato"));
    EXPECT_TRUE(f.CE_CLIATT->isChecked() && f.CE_CLINON->isChecked() && f.CE_CLICON->isChecked());
    // The five categories under their group's heading.
    QStringList titoli;
    for (QLabel *l : f.findChildren<QLabel *>())
        if (l->text().contains(QStringLiteral("Classificazione")))
            titoli << l->text();
    EXPECT_EQ(titoli, (QStringList{QStringLiteral(" Classificazione per Categoria                   "),
                                   QStringLiteral("Classificazione per")}));
    a.Selezioni(f, a.a24);
    EXPECT_EQ(f.LB_D_CAT[0]->text(), QStringLiteral("Grossisti"));
    Ambiente_classifica::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(f.DX_DOCUMENTO->currentWidget(), f.dxTS_LISTA);
    EXPECT_EQ(f.DX_DOCUMENTO->indexOf(f.dxTS_ETICHE), -1);

    // By name, then code and area: Rossi twice (the company's, invoicing
    // although his year nets to zero, and the contact); Bianchi's invoice
    // counts under no causal: not invoicing.
    EXPECT_EQ(Testo(Righe(*f.DBG_LIS, {"MMCC", "C_ST1", "C_ST2", "C_ST3", "D_CAT"})),
              Testo({QStringLiteral("BIANCHI: MMCC=3 C_ST2=X D_CAT=DETTAGLIANTI"),
                     QStringLiteral("GIALLI: MMCC=5 C_ST3=X D_CAT=DETTAGLIANTI"),
                     QStringLiteral("NERI: MMCC=4 C_ST2=X"), QStringLiteral("ROSSI: MMCC=1 C_ST1=X D_CAT=GROSSISTI"),
                     QStringLiteral("ROSSI: MMCC=1 C_ST3=X D_CAT=GROSSISTI"),
                     QStringLiteral("VERDI: MMCC=2 C_ST1=X D_CAT=GROSSISTI")}));
    EXPECT_EQ(Piede(*f.DBG_LIS, "C_RAG"), QStringLiteral("6"));
    EXPECT_EQ(Piede(*f.DBG_LIS, "C_ST1"), QStringLiteral("2"));
    EXPECT_EQ(Piede(*f.DBG_LIS, "C_ST3"), QStringLiteral("2"));

    // By region: Neri's region is none ("***", state 2); without category he
    // is in the blocks of no code (the third shown here), not in "other".
    EXPECT_EQ(Testo(Righe(*f.DBG_CLA, kConteggi)),
              Testo({QStringLiteral("***: CLA32=1 CLA3T=1 CLA62=1 CLA6T=1 CLATOT=1"),
                     QStringLiteral("LOMBARDIA: CLA11=2 CLA13=1 CLA1T=3 CLATOT=3"),
                     QStringLiteral("PIEMONTE: CLA22=1 CLA23=1 CLA2T=2 CLATOT=2")}));
    EXPECT_EQ(Piede(*f.DBG_CLA, "CLATOT"), QStringLiteral("6"));
    EXPECT_EQ(f.DBG_CLA->griglia->bands().at(0).caption, QStringLiteral("Regione"));
    EXPECT_EQ(f.DBG_CLA->griglia->bands().at(1).caption, QStringLiteral("Grossisti"));

    // The option file keeps the categories and the checked folder.
    IniFile ini(TFM_SSCLIFATCLASSIFICA::File_opzioni().toStdString());
    EXPECT_EQ(ini.readString(QStringLiteral("Selezioni"), QStringLiteral("Categoria 2")), QStringLiteral("DE"));
    EXPECT_EQ(ini.readString(QStringLiteral("Selezioni"), QStringLiteral("Area Contatti")), a.a24);

    // Grouped by region, sorted by post code.
    f.TB_XCAP->click();
    pump();
    QMenu *m = f.PMENU_LIS;
    m->hide();
    Voce(m, QStringLiteral("Regione"))->trigger();
    pump();
    EXPECT_TRUE(!f.TB_EXPAND->isHidden());
    EXPECT_EQ(Testo(Righe(*f.DBG_LIS, {"C_CAP"})),
              Testo({QStringLiteral("Regione : ***:"), QStringLiteral("  NERI: C_CAP=00100"),
                     QStringLiteral("Regione : LOMBARDIA:"), QStringLiteral("  ROSSI: C_CAP=20100"),
                     QStringLiteral("  ROSSI: C_CAP=20100"), QStringLiteral("  VERDI: C_CAP=20900"),
                     QStringLiteral("Regione : PIEMONTE:"), QStringLiteral("  BIANCHI: C_CAP=10100"),
                     QStringLiteral("  GIALLI: C_CAP=10121")}));

    // F4 reads the options back: the categories with their names, the folder.
    press(f.DBG_LIS->griglia, Qt::Key_F4);
    pump();
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(f.ED_CAT[1]->text(), QStringLiteral("DE"));
    EXPECT_EQ(f.LB_D_CAT[1]->text(), QStringLiteral("Dettaglianti"));
    EXPECT_EQ(f.ED_AREACON->text(), a.a24);
    // Enter on the last category goes back to the date.
    focusOn(f.ED_CAT[4]);
    press(f.ED_CAT[4], Qt::Key_Return);
    pump();
    EXPECT_TRUE(f.ME_DATAELAB->hasFocus());

    // "escludi" with a category: every other one, an empty one too.
    enterField(f.ED_CATEGORIA, QStringLiteral("GR"));
    f.CT_CATEGORIA->setChecked(true);
    Ambiente_classifica::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(Testo(Righe(*f.DBG_LIS, {"D_CAT"})),
              Testo({QStringLiteral("BIANCHI: D_CAT=DETTAGLIANTI"), QStringLiteral("GIALLI: D_CAT=DETTAGLIANTI"),
                     QStringLiteral("NERI:")}));
    press(f.DBG_LIS->griglia, Qt::Key_F4);
    pump();

    // Only the company's customers that do not invoice; "Contatti" off
    // empties the folder.
    f.CE_CLIATT->setChecked(false);
    f.CE_CLICON->click();
    EXPECT_TRUE(f.ED_AREACON->text().isEmpty());
    EXPECT_FALSE(f.ED_AREACON->isEnabled());
    Ambiente_classifica::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(Testo(Righe(*f.DBG_LIS, {"C_ST2"})),
              Testo({QStringLiteral("BIANCHI: C_ST2=X"), QStringLiteral("NERI: C_ST2=X")}));
}

// A code table of the page that cannot be opened: the form does not stay.
TEST(Classificazione, MissingCodeTableClosesTheForm)
{
    Ambiente_classifica a;
    const QString cartella = Cerca_cartella_file(QStringLiteral("ZONE.DBF"));
    ASSERT_FALSE(cartella.isEmpty());
    ASSERT_TRUE(QFile::remove(QDir(cartella).filePath(QStringLiteral("ZONE.DBF"))));
    auto *f = new TFM_SSCLIFATCLASSIFICA(nullptr);
    QPointer<TFM_SSCLIFATCLASSIFICA> vivo(f);
    f->show();
    pump();
    EXPECT_FALSE(vivo && vivo->isVisible());
    EXPECT_FALSE(a.servizi.prompts.calls.empty());
    delete vivo.data();
}

// The steps of a run of the form as it stands.
struct Passi_classifica : TFM_SSCLIFATCLASSIFICA
{
    static bool Passi(TFM_SSCLIFATCLASSIFICA &f, std::vector<Passo_statistica> &passi)
    {
        const auto catena = &Passi_classifica::Catena;
        return (f.*catena)(passi);
    }
};

// The year before is read under the working year's causals: its own folder
// needs none. The phases keep their texts and order.
TEST(Classificazione, PreviousYearUnderTheWorkingYearsCausals)
{
    Ambiente_classifica a;
    ASSERT_TRUE(QFile::remove(QDir(a.a24).filePath(QStringLiteral("CAUSAMAG.DBF"))));
    TFM_SSCLIFATCLASSIFICA f(nullptr);
    f.show();
    pump();
    a.Selezioni(f, a.a24);
    const size_t prima = a.servizi.prompts.calls.size();
    Ambiente_classifica::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.servizi.prompts.calls.size(), prima) << a.ultimo().toStdString();
    // Verdi invoiced in 2024 only: still invoicing.
    const QStringList righe = Righe(*f.DBG_LIS, {"MMCC", "C_ST1"});
    EXPECT_TRUE(righe.contains(QStringLiteral("VERDI: MMCC=2 C_ST1=X"))) << righe.join(u'|').toStdString();
    // The phases' texts in their order; 1/5 and 2/5 over no statement.
    {
        std::vector<Passo_statistica> passi;
        ASSERT_TRUE(Passi_classifica::Passi(f, passi));
        QStringList fasi;
        for (const Passo_statistica &p : passi)
            if (fasi.size() < 4)
                fasi << p.stato + (p.solo_stato ? QStringLiteral(" -") : QString());
        EXPECT_EQ(fasi, (QStringList{QStringLiteral(" Selezione Clienti in corso ..."),
                                     QStringLiteral(" Selezione Fase 1/5 in corso ... -"),
                                     QStringLiteral(" Selezione Fase 2/5 in corso ... -"),
                                     QStringLiteral(" Selezione Fase 3/5 in corso ...")}))
            << fasi.join(u'|').toStdString();
    }
}

TEST(Classificazione, ContactsFolderOutsideTheInstallationIsRefusedAndKept)
{
    Ambiente_classifica a;
    // A stored code no longer in TIPOSTAT comes back empty, without a message.
    QDir().mkpath(QFileInfo(TFM_SSCLIFATCLASSIFICA::File_opzioni()).absolutePath());
    IniFile vecchio(TFM_SSCLIFATCLASSIFICA::File_opzioni().toStdString());
    vecchio.writeString(QStringLiteral("Selezioni"), QStringLiteral("Categoria 1"), QStringLiteral("GR"));
    vecchio.writeString(QStringLiteral("Selezioni"), QStringLiteral("Categoria 3"), QStringLiteral("ZZ"));
    ASSERT_TRUE(vecchio.save());
    {
        TFM_SSCLIFATCLASSIFICA f(nullptr);
        f.show();
        pump();
        EXPECT_EQ(f.ED_CAT[0]->text(), QStringLiteral("GR"));
        EXPECT_EQ(f.LB_D_CAT[0]->text(), QStringLiteral("Grossisti"));
        EXPECT_TRUE(f.ED_CAT[2]->text().isEmpty());
        EXPECT_TRUE(a.servizi.prompts.calls.empty());
    }
    QTemporaryDir fuori;
    QFile::copy(a.a24 + QStringLiteral("/CLIENTI.DBF"), fuori.path() + QStringLiteral("/CLIENTI.DBF"));
    TFM_SSCLIFATCLASSIFICA f(nullptr);
    f.show();
    pump();
    a.Selezioni(f, fuori.path());
    Ambiente_classifica::F10(f);
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.ultimo().toStdString(), "ATTENZIONE !\n\nIl file Clienti, prelevato da altra area è inesistente.\n\n"
                                        "Tali Clienti non verranno considerati");
    IniFile ini(TFM_SSCLIFATCLASSIFICA::File_opzioni().toStdString());
    EXPECT_EQ(ini.readString(QStringLiteral("Selezioni"), QStringLiteral("Categoria 1")), QStringLiteral("GR"));
    // The folder is kept as typed, refused again at the next run.
    EXPECT_EQ(ini.readString(QStringLiteral("Selezioni"), QStringLiteral("Area Contatti")), fuori.path());
}

TEST(Classificazione, CellSelectionFilterAndRegrouping)
{
    Ambiente_classifica a;
    TFM_SSCLIFATCLASSIFICA f(nullptr);
    f.show();
    pump();
    a.Selezioni(f, a.a24);
    Ambiente_classifica::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // Off: clicks select nothing.
    f.DBG_CLAClick(1, 1);
    EXPECT_TRUE(f.Celle.Vuota());
    f.TB_SELRIE->click();
    EXPECT_EQ(f.TB_SELRIE->text(), QStringLiteral(" Disabilita selezione clienti"));
    // Lombardia's invoicing wholesalers, Piemonte's retailers, the "***" row;
    // an empty cell and the count column select nothing.
    f.DBG_CLAClick(1, 1);
    f.DBG_CLAClick(1, 2);
    f.DBG_CLAClick(2, 8);
    f.DBG_CLAClick(0, 0);
    f.DBG_CLAClick(0, 25);
    EXPECT_EQ(f.Celle.Testo(), QStringLiteral("0000101|0000208|0000000|"));
    EXPECT_TRUE(!f.TB_FILTRO->isHidden());
    a.servizi.prompts.answers = {1}; // "Per Ragione Sociale"
    f.TB_FILTRO->click();
    pump();
    EXPECT_EQ(a.servizi.prompts.calls.back().text.toStdString(),
              "ATTENZIONE !\n\nSelezionare il tipo di ordinamento :");
    ASSERT_EQ(f.DX_DOCUMENTO->currentWidget(), f.dxTS_ETICHE);
    // Rossi the contact (state 3) is not Lombardia's state 1.
    EXPECT_EQ(Testo(Righe(*f.DBG_ETI, {"C_ST1", "C_ST2", "C_ST3"})),
              Testo({QStringLiteral("Regione : ***: C_ST2=1"), QStringLiteral("  NERI: C_ST2=X"),
                     QStringLiteral("Regione : LOMBARDIA: C_ST1=2"), QStringLiteral("  ROSSI: C_ST1=X"),
                     QStringLiteral("  VERDI: C_ST1=X"), QStringLiteral("Regione : PIEMONTE: C_ST2=1 C_ST3=1"),
                     QStringLiteral("  BIANCHI: C_ST2=X"), QStringLiteral("  GIALLI: C_ST3=X")}));
    // The filter switched the selection off.
    EXPECT_FALSE(f.Selezione_attiva);
    EXPECT_TRUE(f.Celle.Vuota());

    // Block after cell keeps the block; a cell of a selected block changes nothing.
    f.TB_SELRIE->click();
    f.DBG_CLAClick(1, 1);
    f.DBG_CLAClick(1, 4);
    f.DBG_CLAClick(1, 3);
    EXPECT_EQ(f.Celle.Testo(), QStringLiteral("0000104|"));

    // A regrouping changes the rows: the selection goes.
    f.TB_CLARAG->click();
    pump();
    f.PMENU_RAG->hide();
    Voce(f.PMENU_RAG, QStringLiteral("Provincia"))->trigger();
    pump();
    EXPECT_TRUE(f.Celle.Vuota());
    EXPECT_FALSE(!f.TB_FILTRO->isHidden());
    EXPECT_EQ(f.DBG_CLA->griglia->bands().at(0).caption, QStringLiteral("Provincia"));
    EXPECT_EQ(Testo(Righe(*f.DBG_CLA, kConteggi)),
              Testo({QStringLiteral("***: CLA32=1 CLA3T=1 CLA62=1 CLA6T=1 CLATOT=1"),
                     QStringLiteral("MILANO: CLA11=2 CLA13=1 CLA1T=3 CLATOT=3"),
                     QStringLiteral("TORINO: CLA22=1 CLA23=1 CLA2T=2 CLATOT=2")}));
    // Grouped by post code the filter asks no order.
    Voce(f.PMENU_RAG, QStringLiteral("Cap"))->trigger();
    pump();
    f.DBG_CLAClick(0, 0);
    const size_t domande = a.servizi.prompts.calls.size();
    f.TB_FILTRO->click();
    pump();
    EXPECT_EQ(a.servizi.prompts.calls.size(), domande);
    EXPECT_EQ(Testo(Righe(*f.DBG_ETI, {"C_CAP"})),
              Testo({QStringLiteral("Cap : 00100:"), QStringLiteral("  NERI: C_CAP=00100")}));
    Voce(f.PMENU_RAG, QStringLiteral("Provincia"))->trigger();
    pump();
    // The block of no code of Neri's group: the customers without category,
    // whom "other" counts too.
    f.TB_SELRIE->click();
    f.DBG_CLAClick(0, 24);
    EXPECT_FALSE(f.Celle.Vuota());
    f.DBG_CLAClick(0, 12);
    a.servizi.prompts.answers = {2}; // "Per Cap"
    f.TB_FILTRO->click();
    pump();
    EXPECT_EQ(Testo(Righe(*f.DBG_ETI, {"C_CAP"})),
              Testo({QStringLiteral("Provincia : ***:"), QStringLiteral("  NERI: C_CAP=00100")}));

    // While they run the groupings show their status with the hourglass.
    Testi_stato stato(f.SB_INFO);
    const std::pair<const char *, std::function<void()>> azioni[] = {
        {"regrouping", [&f] { f.MENU_REGClick(3); }},
        {"list grouping", [&f] { f.MENU_LISClick(3); }},
        {"collapse", [&f] { f.TB_EXPCOLClick(false, false); }},
        {"expand", [&f] { f.TB_EXPCOLClick(false, true); }}};
    for (const auto &[nome, azione] : azioni) {
        stato.testi.clear();
        azione();
        pump();
        EXPECT_TRUE(stato.testi.contains(QStringLiteral(" Selezione in corso ...")))
            << nome << ": " << stato.testi.join(u'|').toStdString();
        EXPECT_EQ(f.SB_INFO->panelText(0), QString()) << nome;
    }
}

TEST(Classificazione, CellClicksFollowRowsBlocksAndCells)
{
    // Row 0 counts in block 1 (states 1 and 3) only.
    auto numero = [](int c) { return c == 1 || c == 3 || c == 4; };
    Celle_classificazione s;
    EXPECT_FALSE(s.Clic(0, 2, numero)); // an empty cell
    EXPECT_TRUE(s.Clic(0, 1, numero));
    EXPECT_TRUE(s.Clic(0, 3, numero));
    EXPECT_EQ(s.Testo(), QStringLiteral("0000001|0000003|"));
    EXPECT_TRUE(s.Clic(0, 3, numero)); // a second click deselects
    EXPECT_EQ(s.Testo(), QStringLiteral("0000001|"));
    EXPECT_TRUE(s.Clic(0, 8, numero)); // an empty block: nothing added
    EXPECT_EQ(s.Testo(), QStringLiteral("0000001|"));
    EXPECT_TRUE(s.Clic(0, 0, numero)); // the row drops its cells
    EXPECT_EQ(s.Testo(), QStringLiteral("0000000|"));
    EXPECT_FALSE(s.Clic(0, 1, numero));
    EXPECT_FALSE(s.Clic(0, 4, numero));
    EXPECT_TRUE(s.Clic(0, 0, numero));
    EXPECT_TRUE(s.Vuota());
}

TEST(Classificazione, PrintsLabelsAndExport)
{
    Ambiente_classifica a;
    TFM_SSCLIFATCLASSIFICA f(nullptr);
    f.show();
    pump();
    a.Selezioni(f, a.a24);
    Ambiente_classifica::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();

    // The summary: the running count, the group and its counts; the totals.
    f.DX_DOCUMENTO->setCurrentWidget(f.dxTS_CLASSI);
    f.TB_STARIE->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1);
    QString t = a.stampe.testi.last().simplified();
    for (const char *atteso : {"Classificazione Clienti Riepilogativa", "grossisti", "dettaglianti",
                               // Neri, of no category, in the three blocks of no code and in "other".
                               "1 *** 1 1 1 1 1 1 1 1 1", "2 LOMBARDIA 2 1 3 3", "3 PIEMONTE 1 1 2 2",
                               "Totali 2 1 3 1 1 2 1 1 1 1 1 1 1 1 6", "ROSSI SRL"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();

    // The list straight after the run is not grouped: no page-break question.
    const size_t domande = a.servizi.prompts.calls.size();
    f.DX_DOCUMENTO->setCurrentWidget(f.dxTS_LISTA);
    f.TB_STALIS->click();
    pump();
    EXPECT_EQ(a.servizi.prompts.calls.size(), domande);
    ASSERT_EQ(a.stampe.testi.size(), 2);
    t = a.stampe.testi.last().simplified();
    for (const char *atteso : {"CLASSIFICAZIONE CLIENTI - LISTA", "BIANCHI", "GIALLI", "VERDI", "Totale generale 6"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();

    // Labels of the list: every listed customer, from the third position.
    f.MENU_ETIClick(3);
    ASSERT_EQ(a.stampe.testi.size(), 3);
    t = a.stampe.testi.last().simplified();
    for (const char *atteso : {"NERI", "00100 Roma (RM)", "GIALLI", "10121 Torino (TO)"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();

    // The summary's grid to a workbook.
    f.DX_DOCUMENTO->setCurrentWidget(f.dxTS_CLASSI);
    const QString file = QDir(a.cartella.path()).filePath(QStringLiteral("classi.xlsx"));
    a.servizi.files.answers = {file};
    f.TB_CLAEXCEL->click();
    pump();
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import openpyxl,sys\n"
                             "s=openpyxl.load_workbook(sys.argv[1]).active\n"
                             "for r in s.iter_rows(values_only=True):\n"
                             " v=[str(x) for x in r if x is not None and str(x).strip()]\n"
                             " print('|'.join(v))\n"),
              file});
    py.waitForFinished(30000);
    const QString righe = QString::fromUtf8(py.readAllStandardOutput());
    for (const char *atteso : {"LOMBARDIA|2|1|3|3", "PIEMONTE|1|1|2|2", "***|1|1|1"})
        EXPECT_TRUE(righe.contains(QString::fromUtf8(atteso))) << atteso << "\n" << righe.toStdString();
}

TEST(Classificazione, StartLabelsInThreeColumnsPickedByKeyboard)
{
    Ambiente_classifica a;
    TFM_SSCLIFATCLASSIFICA f(nullptr);
    showActive(&f);
    ASSERT_TRUE(Conteggio_attivo(a, f)) << a.ultimo().toStdString();
    f.DX_DOCUMENTO->setCurrentWidget(f.dxTS_LISTA);

    QAction *voce = Voce(f.PMENU_ETI, QStringLiteral("Selezione etichetta di partenza"));
    ASSERT_TRUE(voce && voce->menu());
    QMenu *partenza = voce->menu();
    auto *griglia = partenza->findChild<QWidget *>(QStringLiteral("GRIGLIA_PARTENZA"));
    ASSERT_TRUE(griglia);
    auto numero = [griglia](int n) { return griglia->findChild<QToolButton *>(QStringLiteral("PARTENZA_%1").arg(n)); };
    for (int n = 2; n <= 24; ++n)
        ASSERT_TRUE(numero(n) && numero(n)->text() == QString::number(n)) << n;
    EXPECT_FALSE(numero(1) || numero(25));

    f.TB_ETILIS->click();
    pump();
    partenza->popup(f.TB_ETILIS->mapToGlobal(QPoint(0, 0)));
    pump();
    // 2-10, 11-19 and 20-24 in three columns, each top to bottom.
    const struct
    {
        int n, colonna, riga;
    } posti[] = {{2, 0, 0}, {10, 0, 8}, {11, 1, 0}, {15, 1, 4}, {19, 1, 8}, {20, 2, 0}, {24, 2, 4}};
    const QPoint origine = numero(2)->geometry().topLeft();
    const int larghezza = numero(11)->x() - numero(2)->x(), altezza = numero(3)->y() - numero(2)->y();
    ASSERT_GT(larghezza, 0);
    ASSERT_GT(altezza, 0);
    for (const auto &p : posti)
        EXPECT_EQ(numero(p.n)->geometry().topLeft(), origine + QPoint(p.colonna * larghezza, p.riga * altezza)) << p.n;
    EXPECT_GE(numero(24)->width(), numero(24)->fontMetrics().horizontalAdvance(QStringLiteral("24")));

    // Shown, the grid holds the menu's focus on 2; the keys go there.
    EXPECT_EQ(partenza->focusWidget(), numero(2));
    auto tasto = [partenza](int k) { press(partenza->focusWidget(), k); };
    // Across to 20, down to 24 and past it (the focus stays), Right at the
    // last column stays too; Left and Up to 15.
    for (int k : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down})
        tasto(k);
    EXPECT_EQ(partenza->focusWidget(), numero(24));
    tasto(Qt::Key_Right);
    EXPECT_EQ(partenza->focusWidget(), numero(24));
    tasto(Qt::Key_Left);
    EXPECT_EQ(partenza->focusWidget(), numero(15));
    // Then to 23 and Enter: the labels start at 23, the six customers fill
    // the sheet's last two and go on to a second one.
    tasto(Qt::Key_Right);
    tasto(Qt::Key_Up);
    EXPECT_EQ(partenza->focusWidget(), numero(23));
    const qsizetype stampe = a.stampe.testi.size();
    tasto(Qt::Key_Return);
    pump();
    ASSERT_EQ(a.stampe.testi.size(), stampe + 1);
    EXPECT_FALSE(partenza->isVisible());
    EXPECT_FALSE(f.PMENU_ETI->isVisible());
    const QString due_fogli = a.stampe.testi.last();
    for (const char *atteso : {"NERI", "GIALLI", "VERDI"})
        EXPECT_TRUE(due_fogli.contains(QString::fromUtf8(atteso))) << atteso;

    // A click on 2: one sheet.
    partenza->popup(f.TB_ETILIS->mapToGlobal(QPoint(0, 0)));
    pump();
    numero(2)->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), stampe + 2);
    EXPECT_FALSE(partenza->isVisible());
    const QString un_foglio = a.stampe.testi.last();
    auto fogli = [](const QString &t) { return t.trimmed().split(QLatin1Char('\f'), Qt::SkipEmptyParts).size(); };
    EXPECT_EQ(fogli(un_foglio), 1) << un_foglio.toStdString();
    EXPECT_EQ(fogli(due_fogli), 2) << due_fogli.toStdString();
}

TEST(Classificazione, SelectedGroupCellKeepsItsColourOnTheFocusedRow)
{
    Ambiente_classifica a;
    TFM_SSCLIFATCLASSIFICA f(nullptr);
    showActive(&f);
    ASSERT_TRUE(Conteggio_attivo(a, f)) << a.ultimo().toStdString();
    f.DX_DOCUMENTO->setCurrentWidget(f.dxTS_CLASSI);
    pump();
    ui::DataGrid *g = f.DBG_CLA->griglia;
    f.TB_SELRIE->click();
    // Lombardia's row, the retailers' block of Piemonte's row (its "totali" cell).
    f.DBG_CLAClick(1, 0);
    f.DBG_CLAClick(2, 8);
    const QModelIndex gruppo = g->model()->index(1, 0), accanto = g->model()->index(1, 1);
    const QModelIndex cella = g->model()->index(2, g->gridModel()->columnIndex(Campo_cella_classificazione(8)));
    auto colore = [g](const QModelIndex &i) {
        g->viewport()->update();
        pump();
        // The cell's commonest colour: its background, whatever its text.
        const QImage img = g->viewport()->grab().toImage();
        const QRect r = g->visualRect(i).adjusted(2, 2, -2, -2);
        std::map<QRgb, int> volte;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ++volte[img.pixel(x, y)];
        const auto piu = std::max_element(volte.begin(), volte.end(),
                                          [](const auto &x, const auto &y) { return x.second < y.second; });
        return piu == volte.end() ? QColor() : QColor(piu->first);
    };
    // The style's focus shade over the current cell is let through.
    auto vicino = [](const QColor &x, const QColor &y) {
        return std::abs(x.red() - y.red()) + std::abs(x.green() - y.green()) + std::abs(x.blue() - y.blue()) < 80;
    };
    const QColor aqua(0x00, 0xFF, 0xFF), rosso(0xFF, 0x00, 0x00);
    // Focus elsewhere, then on the selected row and on the selected cell itself.
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, 2));
    EXPECT_PRED2(vicino, colore(gruppo), aqua);
    g->setCurrentIndex(accanto);
    EXPECT_PRED2(vicino, colore(gruppo), aqua);
    EXPECT_FALSE(vicino(colore(accanto), aqua));
    g->setCurrentIndex(gruppo);
    EXPECT_PRED2(vicino, colore(gruppo), aqua);
    g->setCurrentIndex(cella);
    EXPECT_PRED2(vicino, colore(cella), rosso);
    // Off again: no cell keeps a selection colour.
    f.TB_SELRIE->click();
    pump();
    EXPECT_FALSE(vicino(colore(cella), rosso));
    g->setCurrentIndex(accanto);
    EXPECT_FALSE(vicino(colore(gruppo), aqua));
}

TEST(Classificazione, PersonalTemplateDesignerMissingTemplateAndPageBreak)
{
    Ambiente_classifica a;
    QTemporaryDir modelli;
    Sessione_corrente().Area_modelli = modelli.path();
    const QString spediti = QStringLiteral(VORN_SOURCE_DIR "/models/");
    for (const char *n : {"Clienti - Classificazione Lista.rtm", "Clienti - Classificazione Etichette.rtm"})
        ASSERT_TRUE(QFile::copy(spediti + QLatin1String(n), modelli.filePath(QLatin1String(n))));
    QFile lista(spediti + QStringLiteral("Clienti - Classificazione Lista.rtm"));
    ASSERT_TRUE(lista.open(QIODevice::ReadOnly));
    QFile personale(modelli.filePath(QStringLiteral("PER_Clienti - Classificazione Lista.rtm")));
    ASSERT_TRUE(personale.open(QIODevice::WriteOnly));
    personale.write(lista.readAll().replace("CLASSIFICAZIONE CLIENTI - LISTA", "LISTA PERSONALE"));
    personale.close();

    TFM_SSCLIFATCLASSIFICA f(nullptr);
    f.show();
    pump();
    a.Selezioni(f, a.a24);
    Ambiente_classifica::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // The summary's template is missing: its message, nothing printed.
    f.DX_DOCUMENTO->setCurrentWidget(f.dxTS_CLASSI);
    f.TB_STARIE->click();
    pump();
    EXPECT_EQ(a.ultimo().toStdString(),
              "ATTENZIONE !\n\nIl modello di stampa \" Clienti - Classificazione Riepilogo \" "
              "è inesistente.\n\nContattare l'assistenza.");
    EXPECT_TRUE(a.stampe.testi.isEmpty());
    EXPECT_TRUE(f.Risultato());

    // The filtered list is grouped: the page-break question, yes, a page per group.
    f.TB_SELRIE->click();
    for (int r = 0; r < 3; ++r)
        f.DBG_CLAClick(r, 0);
    a.servizi.prompts.answers = {1, Si};
    f.TB_FILTRO->click();
    pump();
    f.TB_FILLIS->click();
    pump();
    EXPECT_EQ(a.servizi.prompts.calls.back().text.toStdString(),
              "ATTENZIONE !\n\nSi vuole effettuare il salto pagina fra raggruppamenti ?");
    ASSERT_EQ(a.stampe.testi.size(), 1);
    const QString t = a.stampe.testi.last().simplified();
    EXPECT_TRUE(t.contains(QStringLiteral("LISTA PERSONALE"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Pag. 3 di 3"))) << t.toStdString();

    // The designer on the personal list, then back to the selection.
    a.servizi.prompts.answers = {1};
    EXPECT_TRUE(closeModalOf([&f] { f.Image4->click(); }));
    pump();
    EXPECT_TRUE(f.Report().templateFileName.endsWith(QStringLiteral("PER_Clienti - Classificazione Lista.rtm")));
    EXPECT_FALSE(f.Risultato());
    EXPECT_FALSE(f.Connessione().isConnected());
}

TEST(Classificazione, AgentKeepsHisCustomersAndHisInvoices)
{
    // Verdi and Bianchi are agent 7's; Verdi's only invoice (2024) names no
    // agent, Bianchi's 2025 invoice under a counted causal is agent 7's.
    Ambiente_classifica a;
    Tabella clienti(QStringLiteral("CLIENTI"));
    Ambiente_classifica::apri(clienti, a.a25);
    modifica(clienti, 2, {{"COD_AGE", 7}});
    modifica(clienti, 3, {{"COD_AGE", 7}});
    Tabella fatture(QStringLiteral("FATTURE"));
    Ambiente_classifica::apri(fatture, a.a25);
    aggiungi(fatture, {{"NUMERO", 9},
                       {"DATA", QDate(2025, 6, 1)},
                       {"CODCAUSA", FAT},
                       {"MMCC", 3},
                       {"SSSS", 1},
                       {"CODAGE", 7},
                       {"TNET", 10}});
    clienti.Close();
    fatture.Close();
    TFM_SSCLIFATCLASSIFICA f(nullptr);
    f.show();
    pump();
    a.Selezioni(f, QString());
    f.AE_COD_AGE->setText(QStringLiteral("7"));
    enterField(f.ED_DACAP, QStringLiteral("10000"));
    enterField(f.ED_ACAP, QStringLiteral("29999"));
    Ambiente_classifica::F10(f);
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(Testo(Righe(*f.DBG_LIS, {"C_ST1", "C_ST2"})),
              Testo({QStringLiteral("BIANCHI: C_ST1=X"), QStringLiteral("VERDI: C_ST2=X")}));
    // The list print names the post-code range.
    f.TB_STALIS->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1);
    EXPECT_TRUE(a.stampe.testi.last().simplified().contains(QStringLiteral("Cap : 10000/29999")))
        << a.stampe.testi.last().toStdString();
}

// The agent typed and left with Enter as the window delivers them: his
// name beside the code and the focus on the next field; a number of no
// agent offers the list, and Esc there leaves no name beside it.
TEST(Classificazione, AgentTypedShowsHisNameBesideTheCode)
{
    Ambiente_classifica a;
    Tabella agenti;
    apriTabella(agenti, QStringLiteral("AGENTI"));
    aggiungi(agenti, {{"NOMINATIVO", "MARIO BIANCHI"}, {"CODICE", 1}});
    agenti.Close();
    TFM_SSCLIFATCLASSIFICA f(nullptr);
    showActive(&f);
    const auto digita = [&f](const QString &testo) {
        focusOn(f.AE_COD_AGE);
        f.AE_COD_AGE->clear();
        for (QChar c : testo)
            windowKey(&f, keyOf(c), Qt::NoModifier, QString(c));
        windowKey(&f, Qt::Key_Return);
        pump();
    };
    digita(QStringLiteral("1"));
    EXPECT_EQ(f.AE_COD_AGE->text(), QStringLiteral("1"));
    EXPECT_EQ(f.LB_D_COD_AGE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(QApplication::focusWidget(), f.ED_CATEGORIA);

    bool lista = false;
    driveModal({[&lista](QWidget *m) {
        lista = true;
        windowKey(m, Qt::Key_Escape);
    }});
    digita(QStringLiteral("5"));
    EXPECT_TRUE(lista);
    EXPECT_TRUE(f.LB_D_COD_AGE->text().isEmpty());
}

// The agents' list leaves out the inactive ones; an inactive agent typed
// keeps his name beside the code, with a warning.
TEST(Classificazione, AgentListLeavesOutTheInactive)
{
    Ambiente_classifica a;
    Tabella agenti;
    apriTabella(agenti, QStringLiteral("AGENTI"));
    aggiungi(agenti, {{"NOMINATIVO", "MARIO BIANCHI"}, {"CODICE", 1}});
    aggiungi(agenti, {{"NOMINATIVO", "LUIGI ROSSI"}, {"CODICE", 2}, {"ATTIVO", 1}});
    agenti.Close();
    TFM_SSCLIFATCLASSIFICA f(nullptr);
    f.show();
    pump();
    QStringList mostrati;
    Ganci_lib().liste.lista = [&mostrati](Tabella &t, const Parametri_lista &) {
        for (t.GoTop(); !t.Eof(); t.Skip(1))
            mostrati << t.GetTrimString("NOMINATIVO");
        return 0;
    };
    f.findChild<QToolButton *>(QStringLiteral("BTR_AGENTE"))->click();
    pump();
    Ganci_lib().liste.lista = {};
    EXPECT_EQ(mostrati, QStringList{QStringLiteral("MARIO BIANCHI")});

    const qsizetype prima = a.servizi.prompts.texts().size();
    enterField(f.AE_COD_AGE, QStringLiteral("2"));
    pump();
    EXPECT_EQ(f.LB_D_COD_AGE->text(), QStringLiteral("LUIGI ROSSI"));
    EXPECT_EQ(a.servizi.prompts.texts().mid(prima), QStringList{QStringLiteral("ATTENZIONE !\n\nAgente non attivo.")});
    // Passed again unchanged: no second warning.
    focusOn(f.AE_COD_AGE);
    focusOn(f.ED_CATEGORIA);
    pump();
    EXPECT_EQ(a.servizi.prompts.texts().size(), prima + 1);
}
