// The texts the user reads on every form of the main menu, on each page:
// the words the program's spell check found wrong are spelt right, a
// button says what it does rather than an internal code (a "..." button
// in its hint too), the grouping levels read down in order, and the number
// of files a send makes is never shown as a placeholder.
#include "../lib/tabelle_prova.h"
#include "app_fixture.h"

#include "app/giro_form.h"
#include "app/menu_voci.h"
#include "app/u_menu.h"
#include "lib/archivi/sessione.h"
#include "platform/report/report.h"
#include "platform/ui/menu_keys.h"
#include "support/ui_helpers.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

using namespace vorn;
using namespace vorn::test;

namespace {

class TestiForm : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        menu = std::make_unique<TFM_MENU>();
        menu->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Sessione_corrente().Amministratore = true;
        const QString agenti = q(area->dir.path().toStdString()) + QStringLiteral("/agenti");
        QDir().mkpath(agenti);
        Sessione_corrente().Area_agenti = agenti;
        Tabella aut;
        apriTabella(aut, QStringLiteral("TAB_AUT"));
        aggiungi(aut, {{"AU_MCC1", 1101}, {"AU_MCF1", 4001}});
        aut.Close();
        // The partner exports' buttons show where their settings are.
        QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
        QFile gorlat(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/GORLAT.ini")));
        EXPECT_TRUE(gorlat.open(QIODevice::WriteOnly));
        gorlat.close();
        vecchio = report::Report::setDeviceHook(
            [](report::Report &, const report::PageList &, const QString &) { return true; });
    }
    void TearDown() override
    {
        report::Report::setDeviceHook(vecchio);
        pump();
        menu.reset();
        AppFixture::TearDown();
    }
    std::unique_ptr<TFM_MENU> menu;
    report::Report::DeviceHook vecchio;
};

// Every text a window shows: captions, buttons, combo items, grid headers.
QStringList Testi(QWidget *w)
{
    QStringList t{w->windowTitle()};
    for (QLabel *l : w->findChildren<QLabel *>())
        if (l->isVisible())
            t << l->text();
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>())
        if (b->isVisible())
            t << b->text();
    for (QComboBox *c : w->findChildren<QComboBox *>())
        if (c->isVisible())
            for (int i = 0; i < c->count(); ++i)
                t << c->itemText(i);
    for (QHeaderView *h : w->findChildren<QHeaderView *>())
        if (h->isVisible() && h->model())
            for (int i = 0; i < h->count(); ++i)
                t << h->model()->headerData(i, h->orientation()).toString();
    return t;
}

// The "..." buttons of the window standing alone: neither a caption nor the
// field they serve to their left on their row.
QStringList Puntini_senza_didascalia(QWidget *w)
{
    QStringList fuori;
    QList<QWidget *> etichette;
    for (QLabel *l : w->findChildren<QLabel *>())
        if (!l->text().trimmed().isEmpty())
            etichette << l;
    for (QLineEdit *e : w->findChildren<QLineEdit *>())
        etichette << e;
    for (QComboBox *c : w->findChildren<QComboBox *>())
        etichette << c;
    for (QAbstractButton *b : w->findChildren<QAbstractButton *>()) {
        if (!b->isVisible() || b->text().trimmed() != QLatin1String("..."))
            continue;
        const QRect r(b->mapTo(w, QPoint(0, 0)), b->size());
        bool detta = false;
        for (QWidget *l : etichette) {
            if (!l->isVisible())
                continue;
            const QRect e(l->mapTo(w, QPoint(0, 0)), l->size());
            if (e.right() < r.left() && std::abs(e.center().y() - r.center().y()) < r.height())
                detta = true;
        }
        if (!detta)
            fuori << b->objectName();
    }
    return fuori;
}

// The words found wrong, as they were written.
const char *const kErrati[] = {"Traferimento", "nomale", "siituazione", "2 istini", "OBBLIGATORIAMENTEE"};

TEST_F(TestiForm, EveryFormReadsRight)
{
    QStringList errori;
    QSet<QString> voci;
    auto esamina = [&](const QString &dove, const QStringList &testi) {
        for (const QString &t : testi) {
            for (const char *e : kErrati)
                if (t.contains(QLatin1String(e)))
                    errori << dove + QStringLiteral(": ") + t;
            // The files' count as a placeholder, a bare partner code.
            if (t.contains(QStringLiteral(" nn file")) ||
                QRegularExpression(QStringLiteral("^[\\s-]*Gorlat[\\s-]*$"), QRegularExpression::CaseInsensitiveOption)
                    .match(t)
                    .hasMatch())
                errori << dove + QStringLiteral(": ") + t;
        }
    };
    QStringList didascalie;
    for (int i = 0; i < kNumero_voci_menu; ++i)
        didascalie << QString::fromUtf16(kVoci_menu[i].caption);
    esamina(QStringLiteral("menu"), didascalie);
    Giro_form(*menu, [&](const Tappa_giro &t) {
        voci.insert(t.voce);
        esamina(t.voce + QLatin1Char(' ') + t.pagina, Testi(t.finestra));
        for (const QString &b : Puntini_senza_didascalia(t.finestra))
            errori << t.voce + QLatin1Char(' ') + t.pagina + QStringLiteral(": \"...\" senza didascalia ") + b;
        // The grouping levels stand one under another, 1° to 4°.
        QList<QWidget *> livelli;
        for (int k = 1; k <= 4; ++k)
            if (auto *c = t.finestra->findChild<QComboBox *>(QStringLiteral("CB_RAG%1").arg(k)); c && c->isVisible())
                livelli << c;
        for (qsizetype k = 1; k < livelli.size(); ++k) {
            const QPoint a = livelli[k - 1]->mapTo(t.finestra, QPoint(0, 0)),
                         b = livelli[k]->mapTo(t.finestra, QPoint(0, 0));
            if (a.x() != b.x() || b.y() <= a.y())
                errori << t.voce + QLatin1Char(' ') + t.pagina + QStringLiteral(": livelli fuori colonna ") +
                              livelli[k]->objectName();
        }
        // Every "..." says what it looks up when the mouse rests on it.
        for (QAbstractButton *b : t.finestra->findChildren<QAbstractButton *>())
            if (b->isVisible() && b->text().trimmed() == QLatin1String("...") && b->toolTip().trimmed().isEmpty())
                errori << t.voce + QLatin1Char(' ') + t.pagina + QStringLiteral(": \"...\" senza suggerimento ") +
                              b->objectName();
    });
    // The forms of the texts mended were reached.
    for (const char *voce : {"SEDDTTDN", "SSCLISIT", "SEARTVLI", "gesftr", "SEGENDPA", "SSFATXNUM", "GESVFB", "GESCAM",
                             "menu_magesscp", "SSCLIFATPESO", "SSARTSTF"})
        EXPECT_TRUE(voci.contains(QString::fromLatin1(voce))) << voce;
    EXPECT_TRUE(errori.isEmpty()) << errori.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ui::withoutMnemonic(menu->Voce(QStringLiteral("SEDDTTDN"))->text()),
              QStringLiteral("  Trasferimento documenti a negozi"));
}

// The production and filling sheets print the safety line spelt right.
TEST(TestiModelli, TheSheetsPrintTheSafetyLineRight)
{
    for (const char *modello : {"Scheda produzione.RTM", "Scheda riempimento.RTM"}) {
        QFile f(QStringLiteral(VORN_SOURCE_DIR "/models/") + QLatin1String(modello));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << modello;
        const QByteArray testo = f.readAll();
        EXPECT_TRUE(testo.contains("OBBLIGATORIAMENTE INDOSSARE")) << modello;
        EXPECT_FALSE(testo.contains("OBBLIGATORIAMENTEE")) << modello;
    }
}

} // namespace
