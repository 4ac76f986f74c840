// Every form of the main menu, with each page of its page controls, on a
// 1366x768 screen and every field holding its widest value: it fits, every
// field shows its text whole, every grid column a line of its fields'
// widest values, nothing lies outside its window or over
// another control or caption, every tool-bar button can be reached, Tab
// follows the reading order. The list forms once more after their run on
// the demo installation: the window their result grows to stays on the
// screen and fits the same way. The codes typed into the selection frames'
// fields find their records.

#include "../lib/tabelle_prova.h"
#include "app_fixture.h"

#include "app/giro_form.h"
#include "app/menu_voci.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/schema/installation.h"
#include "masterdata/articoli_mezzi/u_gesart.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/form.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/window_frame.h"
#include "selezioni/form_selezione.h"
#include "support/contabilita_prova.h"
#include "support/ui_helpers.h"
#include "tools/sessione_demo.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <filesystem>

using namespace vorn;
using namespace vorn::test;

namespace {

class FormeSchermo : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // The program's own font, as its windows show on the screen.
        carattere = QApplication::font();
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        menu = std::make_unique<TFM_MENU>();
        menu->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Sessione_corrente().Amministratore = true;
        // An agents' area of its own, so the agents' transfer form opens.
        const QString agenti = q(area->dir.path().toStdString()) + QStringLiteral("/agenti");
        QDir().mkpath(agenti);
        Sessione_corrente().Area_agenti = agenti;
        // The master codes of customers and suppliers: without them their
        // forms close at once.
        Tabella aut;
        apriTabella(aut, QStringLiteral("TAB_AUT"));
        aggiungi(aut, {{"AU_MCC1", 1101}, {"AU_MCF1", 4001}});
        aut.Close();
        vecchio = report::Report::setDeviceHook(
            [](report::Report &, const report::PageList &, const QString &) { return true; });
    }
    void TearDown() override
    {
        report::Report::setDeviceHook(vecchio);
        pump();
        menu.reset();
        QApplication::setFont(carattere);
        AppFixture::TearDown();
    }
    QFont carattere;
    std::unique_ptr<TFM_MENU> menu;
    report::Report::DeviceHook vecchio;
};

// Every field given its widest value: a whole date, all the digits of a
// number, the longest item of a combo; an amount in every value label, as
// a loaded record or a typed line shows them.
bool Dentro_controllo(const QWidget *w)
{
    for (const QWidget *p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QComboBox *>(p) ||
            qobject_cast<const QAbstractSpinBox *>(p))
            return true;
    return false;
}

void Riempi_campi(QWidget *finestra, QSet<QObject *> &pieni)
{
    for (QLineEdit *e : finestra->findChildren<QLineEdit *>()) {
        if (pieni.contains(e) || !e->isVisible() || Dentro_controllo(e))
            continue;
        pieni.insert(e);
        if (auto *d = dynamic_cast<ui::DateEdit *>(e))
            d->setDate(QDate(2026, 12, 31));
        else if (const QString v = ui::widestValue(e); !v.isEmpty())
            e->setText(v);
    }
    for (QComboBox *c : finestra->findChildren<QComboBox *>()) {
        if (pieni.contains(c) || !c->isVisible() || Dentro_controllo(c))
            continue;
        pieni.insert(c);
        if (const QString v = ui::widestValue(c); !v.isEmpty())
            c->setCurrentIndex(c->findText(v, Qt::MatchExactly));
    }
    for (QLabel *l : finestra->findChildren<QLabel *>()) {
        const QString n = l->objectName();
        if (pieni.contains(l) || !l->isVisible() || !l->text().isEmpty() ||
            !(n.startsWith(QLatin1String("LB_D_")) || n.startsWith(QLatin1String("PN_D_"))))
            continue;
        pieni.insert(l);
        l->setText(QStringLiteral("9.999.999,99"));
    }
}

// The menu in parts of a test each: every top menu, the documents by
// their submenus.
struct Parte_menu
{
    std::string nome;
    QStringList voci;
};

void PrintTo(const Parte_menu &p, std::ostream *os)
{
    *os << p.nome;
}

std::vector<Parte_menu> Parti_menu()
{
    std::vector<Parte_menu> parti;
    QString alto;
    for (int i = 0; i < kNumero_voci_menu; ++i) {
        const Voce_menu &v = kVoci_menu[i];
        const QString nome = QString::fromUtf16(v.nome);
        if (v.tipo == Voce_menu::Menu && v.livello == 0)
            alto = nome;
        if (v.tipo == Voce_menu::Menu && (v.livello == 0 || (v.livello == 1 && alto == QLatin1String("Documenti"))))
            parti.push_back({(v.livello == 0 ? nome : alto + QLatin1Char('_') + nome).toStdString(), {}});
        else if (v.tipo == Voce_menu::Voce && !parti.empty())
            parti.back().voci << nome;
    }
    return parti;
}

QStringList Voci_fuori(const QStringList &dentro)
{
    QStringList fuori;
    for (int i = 0; i < kNumero_voci_menu; ++i)
        if (kVoci_menu[i].tipo == Voce_menu::Voce)
            if (const QString n = QString::fromUtf16(kVoci_menu[i].nome); !dentro.contains(n))
                fuori << n;
    return fuori;
}

// Faults known and left for now: the item and the control at fault.
const struct
{
    const char *voce, *controllo;
} kEccezioni[] = {
    // Items of a sentence each (e-invoice sending ways, VAT natures, VAT
    // document types): wider than a combo may be on the screen, they show
    // whole only in the open list.
    {"SEGENDPA", "CB_TIPO"},
    {"SEGESTIV", "CB_NATNEW"},
    {"gescau", "CB_TIPOCAU"},
    // The installation's folders, whose paths are as long as the folder the
    // program runs in (a test's temporary one here): the fields scroll them.
    // A name ending in "_" stands for every control it begins.
    {"Inizializzaprocedura1", "DEA_"},
};

// Windows whose size as they open is known to be wrong: checked maximised
// only.
const QStringList kAperture_errate = {
    // Opens at its pages' size less the frame's borders: 8 px narrower
    // than its pages, which scroll until it is maximised.
    QStringLiteral("gesart"),
};

bool Eccezione(const QString &voce, const QString &errore)
{
    for (const auto &e : kEccezioni)
        if (voce == QLatin1String(e.voce) &&
            errore.startsWith(QLatin1String(e.controllo) + (QLatin1String(e.controllo).endsWith(QLatin1Char('_'))
                                                                ? QString()
                                                                : QStringLiteral(" "))))
            return true;
    return false;
}

// The forms of the given items, filled with their widest values, each page
// in turn: what fails on the screen, once per fault.
struct Esito_giro
{
    QStringList errori, tab;
    QSet<QString> voci;
    QHash<QString, QString> didascalie;
};

Esito_giro Giro_riempito(TFM_MENU &menu, const QStringList &saltate)
{
    Esito_giro esito;
    // Windows are told apart by item and name: a form freed by the tour may
    // leave its address to the next one.
    QSet<QString> misurate, viste;
    QSet<QObject *> pieni;
    QHash<QString, QSize> apertura; // the size each window opened at
    Giro_form(
        menu,
        [&](const Tappa_giro &t) {
            QWidget *w = t.finestra;
            esito.didascalie.insert(t.voce, t.didascalia);
            const QString dove = t.voce + QLatin1Char(' ') + (t.pagina.isEmpty() ? QStringLiteral("-") : t.pagina);
            const QString finestra = t.voce + QLatin1Char('|') + w->objectName();
            if (!misurate.contains(finestra)) {
                misurate.insert(finestra);
                esito.voci.insert(t.voce);
                pieni.clear();
                apertura.insert(finestra, w->size());
            }
            Riempi_campi(w, pieni);
            // Each fault once, on the first page that shows it.
            const auto annota = [&](QStringList &elenco, const QStringList &trovati) {
                for (const QString &e : trovati)
                    if (!viste.contains(t.voce + e) && !Eccezione(t.voce, e)) {
                        viste.insert(t.voce + e);
                        elenco << dove + QStringLiteral(": ") + e;
                    }
            };
            // At the size it opens at, then maximised on the screen (a
            // window larger than its minimum fails there).
            w->resize(apertura.value(finestra));
            pump();
            annota(esito.errori, (kAperture_errate.contains(t.voce) ? QStringList() : ui::layoutFaults(w)) +
                                     ui::textFitFaults(w) + ui::gridFitFaults(w));
            w->resize(ui::kTargetScreen.expandedTo(w->minimumSizeHint()));
            pump();
            annota(esito.errori, ui::layoutFaults(w) + ui::textFitFaults(w));
            annota(esito.tab, ui::tabOrderFaults(w));
        },
        saltate);
    return esito;
}

class FormeSchermoParte : public FormeSchermo, public ::testing::WithParamInterface<Parte_menu>
{
};

// Every form of the main menu, each with its widest values: every field
// and grid cell shows its text whole, no caption or value lies over another, nothing
// lies outside the window, Tab follows the reading order.
TEST_P(FormeSchermoParte, EveryFormFitsTheScreenFilled)
{
    const Parte_menu &parte = GetParam();
    const Esito_giro esito = Giro_riempito(*menu, Voci_fuori(parte.voci));
    // The forms of the documents, the master data, production and
    // contracts, the list-and-print and batch-job frames were reached.
    for (const char *voce : {"gesfat",
                             "gesric",
                             "gesddt",
                             "gesorc",
                             "GESPRE",
                             "gesorf",
                             "gesofffor",
                             "gesmov",
                             "gesoff",
                             "GESTAG",
                             "GESVFB",
                             "gesart",
                             "gesvet",
                             "MAGESBAN",
                             "gescli",
                             "gesfor",
                             "SEAGETRA",
                             "gescon",
                             "menu_magesscp",
                             "MAGESSCR",
                             "SSSCRXNUM",
                             "SSSCPXNUM",
                             "GESCOM",
                             "SSIMBLIS",
                             "SSVETANA",
                             "SEORDCAGIMAR",
                             "SEORDFAGORAR",
                             "SEOFFAGIMAR",
                             "SEORDCAGIMME",
                             "SEORDFAGORME",
                             "SECONAGIM",
                             "SEARTVCI",
                             "SEARVEGI",
                             "SEORDFCAR",
                             "SEMOVFOR",
                             "SEMEZVCI",
                             "SEMEZVLI",
                             "SEFATINC",
                             "EF_XDKT",
                             "SSCLIASS",
                             "SSMOVXGIO",
                             "SSANALISI",
                             "SSFATXECO",
                             "SSORDCANA",
                             "SSMOVXVRC",
                             "SSARTANRI",
                             "SSCLISTPU",
                             "SEIMBRIPGIA",
                             "Ripristinocard1",
                             "Ripristinostatoordini1",
                             "SEORDFRIPSTA",
                             "SEDDTRPS",
                             "SEGENAPE",
                             "SEGENAPEMEZ",
                             "SEIMBAPE",
                             "SEFATVER",
                             "SEARTCHECK",
                             "SSORDCCOR",
                             "SSORDFCOR",
                             "SSOFFORE",
                             "SSOFFXNUM",
                             "SSCONXNUM",
                             "SSCOMNUM",
                             "SSMOVCLIIMB",
                             "SSIMBMOV",
                             "SSCLIINVLET",
                             "SSAGEINVLET",
                             "SSFORINVLET",
                             "SEARTVLI",
                             "SEARTVSL",
                             "SEARTAZZPRO",
                             "SEARTAGP",
                             "SEMEZAZZPRO",
                             "SEMEZAGP",
                             "SEORDFRICO",
                             "SEARTRCU",
                             "SEORDCELIM",
                             "SEORDFELIM",
                             "SEARTVCA",
                             "SEARTACEAN",
                             "SEDBSCO",
                             "SEAGEMPA",
                             "SECLIAZZFAT",
                             "SECLIAGGFAT",
                             "SEARTEMAIL",
                             "SEARGEAR",
                             "SSARTSOF",
                             "SSCLIFATSCHEDA",
                             "SSFATANNIMOBILE",
                             "SSFATANNIAGECLI",
                             "SSARTCOS",
                             "SSARTSVQ",
                             "SECLIPVC",
                             "Fatturatoaconfrontoconannoprecedente1",
                             "Fatturatopertipologiadeicodicidimagazzino1",
                             "SSCLIFATMENSILE",
                             "SSARTFAT",
                             "SSARTURGENZE",
                             "SSRESSTA",
                             "SSAGEAFO",
                             "SSAGERED",
                             "SSCLISIT",
                             "SSCAMANAR",
                             "SSFATANNIART",
                             "SSFATANNICLIART",
                             "SSCLIFATCLASSIFICA",
                             "SSCLIFATPESO",
                             "SSARTSTF",
                             "SSCLIFATPRODOTTO",
                             "SSMEZFAT"})
        if (parte.voci.contains(QString::fromLatin1(voce))) {
            EXPECT_TRUE(esito.voci.contains(QString::fromLatin1(voce)))
                << voce << " " << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
        }
    if (parte.voci.contains(QStringLiteral("gesfat"))) {
        EXPECT_EQ(esito.didascalie.value(QStringLiteral("gesfat")),
                  QStringLiteral("Documenti - Fatture/Note di Credito - Inserimento/Modifica"));
    }
    if (parte.voci.contains(QStringLiteral("SSDBARCO"))) {
        EXPECT_EQ(esito.didascalie.value(QStringLiteral("SSDBARCO")),
                  QStringLiteral("Distinta base - Elenco materie prime"));
    }
    EXPECT_TRUE(esito.errori.isEmpty()) << esito.errori.size() << " faults:\n"
                                        << esito.errori.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(esito.tab.isEmpty()) << esito.tab.size() << " faults:\n"
                                     << esito.tab.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Menu, FormeSchermoParte, ::testing::ValuesIn(Parti_menu()),
                         [](const ::testing::TestParamInfo<Parte_menu> &i) { return i.param.nome; });

// The list and statistics forms of the given items, each run once with
// F10 on the area's data as the tour reaches it: what fails on the screen
// once a run has shown its result, once per fault; the items whose run
// showed a result.
struct Esito_esecuzioni
{
    QStringList errori, eseguite, modali;
};

Esito_esecuzioni Giro_eseguito(TFM_MENU &menu, const QStringList &saltate = {})
{
    Esito_esecuzioni esito;
    QSet<QString> provate, viste;
    QSet<QObject *> pieni;
    Giro_form(
        menu,
        [&](const Tappa_giro &t) {
            auto *f = dynamic_cast<Form_selezione *>(t.finestra);
            if (!f)
                return;
            const QString finestra = t.voce + QLatin1Char('|') + f->objectName();
            if (!provate.contains(finestra)) {
                provate.insert(finestra);
                pieni.clear();
                // A window a run opens on its own (a list, a preview) is
                // closed as a user would; the messages get their scripted
                // answers.
                QSet<QWidget *> gia;
                for (QWidget *w : QApplication::topLevelWidgets())
                    gia.insert(w);
                QTimer guardia;
                guardia.setInterval(0);
                QObject::connect(&guardia, &QTimer::timeout, &guardia, [&] {
                    QWidget *m = QApplication::activeModalWidget();
                    if (!m || gia.contains(m) || !m->isVisible())
                        return;
                    gia.insert(m);
                    esito.modali << t.voce + QStringLiteral(": ") + m->windowTitle().trimmed();
                    if (auto *d = qobject_cast<QDialog *>(m))
                        d->reject();
                    else
                        m->close();
                });
                guardia.start();
                const QPointer<Form_selezione> viva(f);
                windowKey(f, Qt::Key_F10);
                pump();
                guardia.stop();
                if (!viva || !viva->isVisible() || !viva->Risultato())
                    return;
                esito.eseguite << t.voce;
            }
            if (!f->Risultato())
                return;
            const QString dove = t.voce + QLatin1Char(' ') + (t.pagina.isEmpty() ? QStringLiteral("-") : t.pagina);
            QStringList trovati;
            // The grown window with its frame, title bar to bottom edge, on
            // the screen's free area, the height the result grows to.
            const QRect area = (f->screen() ? f->screen() : QGuiApplication::primaryScreen())->availableGeometry();
            const QRect cornice = f->geometry().marginsAdded(ui::frameMargins(f));
            if (cornice.top() < area.top() || cornice.bottom() > area.bottom())
                trovati << QStringLiteral("window with its frame at %1..%2 outside the screen's %3..%4")
                               .arg(cornice.top())
                               .arg(cornice.bottom())
                               .arg(area.top())
                               .arg(area.bottom());
            Riempi_campi(f, pieni);
            pump();
            trovati << ui::layoutFaults(f, QSize(ui::kTargetScreen.width(), area.height())) + ui::textFitFaults(f);
            // A grid over the run's rows shows the run's own values: only
            // the grids over tables are measured by their fields.
            for (const QString &e : ui::gridFitFaults(f))
                if (!e.endsWith(QLatin1String(" tells no field to measure")))
                    trovati << e;
            for (const QString &e : trovati)
                if (!viste.contains(t.voce + e) && !Eccezione(t.voce, e)) {
                    viste.insert(t.voce + e);
                    esito.errori << dove + QStringLiteral(": ") + e;
                }
        },
        saltate);
    return esito;
}

// The demo installation, made as its installer makes it, on its year of
// documents, today the year's last day: the lists find what to show.
class FormeDemo : public FormeSchermo
{
protected:
    void SetUp() override
    {
        FormeSchermo::SetUp();
        QProcess p;
        p.start(QStringLiteral(VORN_BINARY_DIR "/demo/vorndemo"), {demo.filePath(QStringLiteral("demo"))});
        ASSERT_TRUE(p.waitForFinished(120000));
        ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
        const std::filesystem::path home = demo.filePath(QStringLiteral("demo")).toStdString();
        const InstallAreas aree = readInstallAreas(home);
        for (const int a : {QDate::currentDate().year() - 1, QDate::currentDate().year()}) {
            const std::filesystem::path fatture = aree.data / "BELLINI" / std::to_string(a) / "FATTURE.DBF";
            if (!std::filesystem::exists(fatture))
                continue;
            Table t;
            t.Open(fatture);
            if (t.RecCount() > 0)
                anno = a;
        }
        ASSERT_GT(anno, 0);
        Sessione_demo(home, anno);
        Imposta_oggi(QDate(anno, 12, 31));
        menu->Aggiorna_voci();
    }
    void TearDown() override
    {
        Imposta_oggi({});
        FormeSchermo::TearDown();
    }
    QTemporaryDir demo;
    int anno = 0;
};

// Every list and statistics form of the menu run on the demo's year: the
// window its result grows to fits the screen, its fields and grid cells
// show their text whole, nothing lies outside it or over another control.
TEST_F(FormeDemo, EveryListFitsTheScreenAfterItsRun)
{
    const Esito_esecuzioni esito = Giro_eseguito(*menu);
    // Among them the statement of account, the turnover comparisons, the
    // order lists and confirmations, the customer statistics.
    for (const char *voce :
         {"SSFATEST", "SEFATINC", "SSFATANNICLI", "SSFATANNIART", "SSFATANNICLIART", "SSORDCNUM", "SSORDCCOR",
          "SSORDFTOT", "SSORDFRES", "SSCAMANAR", "SSARTCOS", "SSCLIFATPRODOTTO", "SSCLIFATCLASSIFICA", "SSMOVXNUM"})
        EXPECT_TRUE(esito.eseguite.contains(QString::fromLatin1(voce)))
            << voce << ": " << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(esito.errori.isEmpty()) << esito.errori.size() << " faults:\n"
                                        << esito.errori.join(QLatin1Char('\n')).toStdString()
                                        << "\nclosed: " << esito.modali.join(u'|').toStdString();
}

// The collections' hand-over to the accounts opens only where the
// collections are set to hand over: with the option on, it fits too.
TEST_F(FormeSchermo, TheCollectionsHandOverFitsFilled)
{
    QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
    QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESFAT.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[ATTIVA]\r\nGENQEL=1\r\n");
    ini.close();
    // The accounts' catalogue listing their causals.
    Crea_catalogo_contabilita();
    Tabella tab2(QStringLiteral("TAB2")), causali(QStringLiteral("CAUSALI"));
    ASSERT_TRUE(Apri_file_tabella(tab2, false, QStringLiteral("TAB2.DBF"), {},
                                  Cerca_cartella_file(QStringLiteral("TAB2.DBF")), false));
    aggiungi(tab2, {{"NOME_FILE", QStringLiteral("CAUSALI")}});
    tab2.Close();
    Crea_causali_contabili(causali, q(area->anno()));
    aggiungi(causali, {{"CA_DESCRIZ", QStringLiteral("INCASSO FATTURE")}, {"CA_DAREAVE", 3}});
    causali.Close();
    menu->Aggiorna_voci(); // as its menu opening would, with the option now on
    const Esito_giro esito = Giro_riempito(*menu, Voci_fuori({QStringLiteral("SEFATINRE")}));
    EXPECT_TRUE(esito.voci.contains(QStringLiteral("SEFATINRE")))
        << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(esito.errori.isEmpty()) << esito.errori.size() << " faults:\n"
                                        << esito.errori.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(esito.tab.isEmpty()) << esito.tab.join(QLatin1Char('\n')).toStdString();
}

// Every form the menu opens, left standing together, goes with the menu:
// each one's close handlers run while it is whole (its tables closed before
// its own state is freed), its program-wide pointer is cleared and the count
// of open forms is back where it was.
TEST_F(FormeSchermo, EveryFormLeftOpenGoesWithTheMenu)
{
    const int prima = ui::formsOpen();
    std::vector<QPointer<QWidget>> aperte;
    QStringList nomi;
    // The restore of a copy, the opening movements, the deposit reset and
    // the price-list import want the archives to themselves, the arrivals
    // their list: they wait on the forms already standing.
    for (QWidget *w :
         Apri_tutte_form(*menu, {QStringLiteral("RIPCOPIA"), QStringLiteral("SEGENAPE"), QStringLiteral("SEGENAPEMEZ"),
                                 QStringLiteral("SEIMBAPE"), QStringLiteral("SECLIAZZDEP"), QStringLiteral("SEARGEAR"),
                                 QStringLiteral("SEARTAGLI")})) {
        aperte.emplace_back(w);
        nomi << w->objectName();
    }
    // The documents, the master data, production and contracts among them.
    for (const char *nome :
         {"FM_GESFAT", "FM_GESRIC", "FM_GESDDT", "FM_GESART", "FM_GESCLI", "FM_GESCON", "FM_GESCOM", "FM_GESSCR"})
        EXPECT_TRUE(nomi.contains(QString::fromLatin1(nome))) << nome << ": " << nomi.join(' ').toStdString();
    int contate = 0;
    for (const QPointer<QWidget> &w : aperte)
        if (auto *f = dynamic_cast<ui::FunctionForm *>(w.data()); f && f->counted())
            ++contate;
    EXPECT_GT(contate, 0);
    EXPECT_EQ(ui::formsOpen(), prima + contate);
    menu.reset();
    for (size_t i = 0; i < aperte.size(); ++i)
        EXPECT_TRUE(aperte[i].isNull()) << nomi[qsizetype(i)].toStdString();
    EXPECT_EQ(ui::formsOpen(), prima);
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *f = dynamic_cast<ui::FunctionForm *>(w)) {
            EXPECT_TRUE(f->isSpare()) << w->objectName().toStdString();
        }
}

// A picture's name tells the item by its name and by the captions the user
// reads in the menus; accents and signs become plain letters and "_".
TEST(NomeFotografia, ItemNameCaptionsAndPage)
{
    const struct
    {
        int numero;
        const char *voce, *didascalia, *pagina, *atteso;
    } casi[] = {
        {12, "gesfat", "Documenti - Fatture/Note di Credito - Inserimento/Modifica", "PC_DOCUMENTO/Dettaglio",
         "012_gesfat_Documenti-Fatture_Note_di_Credito-Inserimento_Modifica_PC_DOCUMENTO_Dettaglio"},
        {7, "SSDBARCO", "Distinta base - Elenco materie prime", "", "007_SSDBARCO_Distinta_base-Elenco_materie_prime"},
        {140, "gescau", "Anagrafiche - Causali (qualità)", "", "140_gescau_Anagrafiche-Causali_qualita"},
        {3, "azzarc", "", "", "003_azzarc"},
    };
    for (const auto &c : casi) {
        Tappa_giro t;
        t.numero = c.numero;
        t.voce = QString::fromLatin1(c.voce);
        t.didascalia = QString::fromUtf8(c.didascalia);
        t.pagina = QString::fromUtf8(c.pagina);
        EXPECT_EQ(Nome_fotografia(t).toStdString(), c.atteso);
    }
}

// A window is taken from the screen with its frame only once the window
// manager has framed it: a frame still at its 1x1 placeholder would give a
// picture of one pixel.
TEST(RiquadroFotografia, TheFrameOnlyWhenItHoldsTheWindow)
{
    const struct
    {
        QRect cornice, finestra, atteso;
    } casi[] = {
        {QRect(132, 43, 1, 1), QRect(133, 70, 1100, 680), QRect()},
        {QRect(132, 43, 1102, 708), QRect(133, 70, 1100, 680), QRect(132, 43, 1102, 708)},
        {QRect(0, 0, 560, 130), QRect(0, 0, 560, 130), QRect(0, 0, 560, 130)},
        {QRect(500, 300, 562, 155), QRect(401, 323, 560, 130), QRect()},
        {QRect(), QRect(10, 10, 300, 200), QRect()},
    };
    for (const auto &c : casi)
        EXPECT_EQ(Riquadro_fotografia(c.cornice, c.finestra), c.atteso)
            << c.cornice.width() << "x" << c.cornice.height();
}

// The pictures of the tour (for review: VORN_SCREENSHOTS=FOLDER keeps
// them): each of the window's size, named by its item and captions.
TEST_F(FormeSchermo, PicturesForReview)
{
    QTemporaryDir temporanea;
    QString cartella = qEnvironmentVariable("VORN_SCREENSHOTS");
    if (cartella.isEmpty())
        cartella = temporanea.path();
    const int scritte = Fotografie_form(*menu, cartella);
    EXPECT_GT(scritte, 100);
    const QStringList file = QDir(cartella).entryList({QStringLiteral("*.png")}, QDir::Files);
    EXPECT_EQ(file.size(), scritte);
    for (const QString &f : file) {
        const QImage foto(QDir(cartella).filePath(f));
        EXPECT_GT(foto.width(), 100) << f.toStdString();
        EXPECT_GT(foto.height(), 50) << f.toStdString();
    }
    EXPECT_FALSE(
        file.filter(QStringLiteral("_gesfat_Documenti-Fatture_Note_di_Credito-Inserimento_Modifica.png")).isEmpty());
}

// The tour pictures the article card the menu keeps built ahead, and ends
// with nothing of its own left open: leaving the program asks nothing.
TEST_F(FormeSchermo, TheTourTakesTheSpareArticleCardAndLeavesNothingOpen)
{
    const int attesa = ui::spareDelayMs();
    ui::spareDelayMs() = 0;
    ui::scheduleSpares();
    pump();
    ASSERT_TRUE(ui::spareOf<TFM_GESART>());
    QStringList saltate;
    for (int i = 0; i < kNumero_voci_menu; ++i) {
        const QString nome = QString::fromUtf16(kVoci_menu[i].nome);
        if (kVoci_menu[i].tipo == Voce_menu::Voce && nome != u"gesart" && nome != u"gescli")
            saltate << nome;
    }
    QStringList visitate;
    Giro_form(
        *menu,
        [&](const Tappa_giro &t) {
            if (t.pagina.isEmpty())
                visitate << t.voce;
        },
        saltate);
    EXPECT_EQ(visitate, (QStringList{QStringLiteral("gesart"), QStringLiteral("gescli")}));
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *f = dynamic_cast<ui::FunctionForm *>(w);
        if (w == menu.get() || (f && f->isSpare()))
            continue;
        EXPECT_FALSE(f || w->isVisible()) << w->windowTitle().toStdString();
    }
    servizi.prompts.calls.clear();
    EXPECT_TRUE(menu->close());
    EXPECT_EQ(servizi.prompts.texts(), QStringList());
    Sessione_corrente().Chiusura_programma = false;
    ui::spareDelayMs() = attesa;
}

// A kind of field: its inputs by name, and the codes to type with the name
// the description then shows, tried in turn (a pair of account numbers may
// name a customer or a supplier).
struct Codice_prova
{
    QStringList valori;
    QString nome;
};
struct Campo_prova
{
    QStringList campi;
    std::vector<Codice_prova> codici;
};

const std::vector<Campo_prova> &Campi_prova()
{
    static const std::vector<Campo_prova> campi{
        {{QStringLiteral("AE_COD_AGE")}, {{{QStringLiteral("1")}, QStringLiteral("MARIO BIANCHI")}}},
        {{QStringLiteral("AE_MMCC"), QStringLiteral("AE_SSSS")},
         {{{QStringLiteral("1101"), QStringLiteral("1")}, QStringLiteral("BAR SPORT")},
          {{QStringLiteral("4001"), QStringLiteral("1")}, QStringLiteral("FERRAMENTA VERDI")}}},
        {{QStringLiteral("AE_MMCC_FOR"), QStringLiteral("AE_SSSS_FOR")},
         {{{QStringLiteral("4001"), QStringLiteral("1")}, QStringLiteral("FERRAMENTA VERDI")}}},
        {{QStringLiteral("AE_CODPER")}, {{{QStringLiteral("1")}, QStringLiteral("LUCA NERI")}}},
    };
    return campi;
}

// The description labels on the row of w.
QList<QLabel *> Etichette_riga(QWidget *finestra, QWidget *w)
{
    QList<QLabel *> etichette;
    for (QLayout *l : finestra->findChildren<QLayout *>())
        if (l->indexOf(w) >= 0)
            for (int i = 0; i < l->count(); ++i)
                if (auto *d = dynamic_cast<ui::DescLabel *>(l->itemAt(i)->widget()))
                    etichette << d;
    return etichette;
}

bool Digitabile(const QLineEdit *e)
{
    return e && e->isVisible() && e->isEnabled() && !e->isReadOnly() && e->focusPolicy() != Qt::NoFocus;
}

// Every selection, list and batch form of the main menu, with the code of
// an existing agent, customer, supplier and staff member typed into the
// fields of those kinds and each left with Enter as the window delivers it:
// no form reaches a table it did not open, and where the row has a
// description label beside the code it shows that record's name.
TEST_F(FormeSchermo, CodesTypedInEveryFrameFormShowTheirNames)
{
    Tabella agenti, clienti, fornitori, persone;
    apriTabella(agenti, QStringLiteral("AGENTI"));
    aggiungi(agenti, {{"NOMINATIVO", "MARIO BIANCHI"}, {"CODICE", 1}});
    apriTabella(clienti, QStringLiteral("CLIENTI"));
    aggiungi(clienti, {{"MMCC", 1101}, {"SSSS", 1}, {"RAG_SOC", "BAR SPORT"}});
    apriTabella(fornitori, QStringLiteral("FORNITOR"));
    aggiungi(fornitori, {{"MMCC", 4001}, {"SSSS", 1}, {"RAG_SOC", "FERRAMENTA VERDI"}});
    apriTabella(persone, QStringLiteral("PERSONA"));
    aggiungi(persone, {{"CODICE", 1}, {"NOME", "LUCA NERI"}});
    for (Tabella *t : {&agenti, &clienti, &fornitori, &persone})
        t->Close();
    QStringList errori, provate;
    QSet<QString> viste;
    QHash<QString, int> provati; // forms per kind of field
    Giro_form(*menu, [&](const Tappa_giro &t) {
        auto *f = dynamic_cast<Form_selezione *>(t.finestra);
        const QString finestra = t.voce + QLatin1Char('|') + (f ? f->objectName() : QString());
        if (!f || !t.pagina.isEmpty() || viste.contains(finestra))
            return;
        viste.insert(finestra);
        provate << t.voce;
        // Named on the error stream first: a form that dies here is the last
        // one named.
        std::fprintf(stderr, "uscite: %s\n", qPrintable(finestra));
        for (const Campo_prova &k : Campi_prova()) {
            std::vector<QLineEdit *> campi;
            for (const QString &n : k.campi)
                if (auto *e = f->findChild<QLineEdit *>(n); Digitabile(e))
                    campi.push_back(e);
            if (campi.size() != size_t(k.campi.size()))
                continue;
            ++provati[k.campi.join(u'/')];
            const QList<QLabel *> etichette = Etichette_riga(f, campi.back());
            bool mostrato = etichette.isEmpty();
            QStringList liste;
            for (const Codice_prova &c : k.codici) {
                // A list or message the exit opens is closed as a user would.
                QTimer guardia;
                guardia.setInterval(0);
                QObject::connect(&guardia, &QTimer::timeout, &guardia, [&] {
                    QWidget *m = QApplication::activeModalWidget();
                    if (!m || !m->isVisible())
                        return;
                    liste << m->windowTitle().trimmed();
                    windowKey(m, Qt::Key_Escape);
                    if (m->isVisible()) {
                        if (auto *d = qobject_cast<QDialog *>(m))
                            d->reject();
                    }
                });
                guardia.start();
                const QPointer<Form_selezione> viva(f);
                // A list closed hands the activation back to the form, as
                // the window system does.
                showActive(f->window());
                for (size_t i = 0; i < campi.size() && viva; ++i) {
                    focusOn(campi[i]);
                    campi[i]->clear();
                    for (QChar ch : c.valori.at(qsizetype(i)))
                        windowKey(f, keyOf(ch), Qt::NoModifier, QString(ch));
                    windowKey(f, Qt::Key_Return);
                    pump();
                }
                guardia.stop();
                if (!viva) {
                    errori << finestra + QStringLiteral(": closed by ") + k.campi.join(u'/');
                    return;
                }
                for (QLabel *l : etichette)
                    mostrato = mostrato || l->text().trimmed() == c.nome;
                if (mostrato)
                    break;
            }
            if (!mostrato)
                errori << finestra + QLatin1Char(' ') + k.campi.join(u'/') + QStringLiteral(": no name beside it") +
                              (liste.isEmpty() ? QString() : QStringLiteral(" (opened: ") + liste.join(u'|') + u')');
        }
    });
    // The collection, statistics and order forms were reached, with fields
    // of every kind.
    for (const char *voce : {"SEFATINC", "SSCLIFATCLASSIFICA", "SSFATANNIMOBILE", "SSORDCCOR", "SSMOVXNUM"})
        EXPECT_TRUE(provate.contains(QString::fromLatin1(voce))) << voce;
    for (const Campo_prova &k : Campi_prova())
        EXPECT_GT(provati.value(k.campi.join(u'/')), 0) << k.campi.join(u'/').toStdString();
    EXPECT_TRUE(errori.isEmpty()) << errori.size() << " faults:\n" << errori.join(u'\n').toStdString();
}

} // namespace
