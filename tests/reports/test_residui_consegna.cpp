// The print-only residual forms by delivery date and by vehicle on their
// widgets: the Tab and Enter order of the fields, the designer left open
// beside the form without clearing it, the supplier form's captions, the
// residual lists' range captions.

#include "reports/ordini/u_ssordcres.h"
#include "reports/ordini/u_ssordcresrm.h"
#include "reports/ordini/u_ssordcxcca.h"
#include "reports/ordini/u_ssordcxcon.h"
#include "reports/ordini/u_ssordfres.h"
#include "reports/ordini/u_ssordfresrm.h"

#include "platform/ui/controls.h"
#include "platform/ui/scripted_services.h"
#include "support/disegnatore_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

#include <array>
#include <vector>

using namespace vorn;
using namespace vorn::test;

namespace {

// A 2025 work area with one company row and scripted dialogs. Each test declares it first, so it
// exists before the forms and, as locals are destroyed in reverse order, still exists when they
// go.
struct Ambiente_residui
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    Ambiente_residui()
    {
        Tabella ditta;
        apriTabella(ditta, QStringLiteral("DITTA"));
        aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
    }
};

// Shows a form without a parent and lets pending events run, so focus and positions are settled
// when the test reads them. The caller owns the form: used as a temporary, as in *Mostra<Form>(),
// it lives until the end of the statement.
template <class Form> std::unique_ptr<Form> Mostra()
{
    auto f = std::make_unique<Form>(nullptr);
    f->show();
    pump();
    return f;
}

// Sends Enter to w and returns the object name of the widget that then has the focus, or an empty
// string when none has it. The first pump() lets the focus arrive before the key is sent.
QString Invio(QWidget *w)
{
    w->setFocus();
    pump();
    press(w, Qt::Key_Return);
    pump();
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

} // namespace

// The agents' list of the delivery-date form: by name, the code after it.
TEST(ResiduiConsegna, ListaAgentiPerNome)
{
    Ambiente_residui a;
    {
        Tabella agenti;
        apriTabella(agenti, QStringLiteral("AGENTI"));
        aggiungi(agenti, {{"CODICE", 1}, {"NOMINATIVO", QStringLiteral("Verdi Mario")}});
    }
    auto f = Mostra<TFM_SSORDCXCCA>();
    Lista_vista vista;
    // The list opened by the button is modal and holds up click() until it is closed, so the step
    // that reads it into vista must be set up beforehand.
    driveModal({vistaLista(vista)});
    f->BTR_AGENTE->click();
    pump();
    EXPECT_EQ(vista.titolo, QStringLiteral("Agenti"));
    EXPECT_EQ(vista.colonne, (QStringList{QStringLiteral("agente"), QStringLiteral("codice")}));
}

// The number given to tabChain is the count of names compared, the starting field included. The
// inner blocks close one form before the next opens.
TEST(ResiduiConsegna, OrdineDeiCampi)
{
    Ambiente_residui a;
    {
        auto f = Mostra<TFM_SSORDCXCON>();
        EXPECT_EQ(tabChain(f->findChild<QWidget *>(QStringLiteral("ED_GRUPPO")), 5),
                  (QStringList{"ED_GRUPPO", "ME_DATAELAB", "ME_DATACONINI", "ME_DATACONFIN", "ED_SIGLA"}));
    }
    {
        // The reset puts the focus on the print date, right after the ordering.
        auto f = Mostra<TFM_SSORDCXCCA>();
        EXPECT_EQ(QApplication::focusWidget(), f->ME_DATAELAB);
        EXPECT_EQ(tabChain(f->CB_TIPOORD, 4), (QStringList{"CB_TIPOORD", "ME_DATAELAB", "ME_DATAINI", "ME_DATAFIN"}));
        EXPECT_EQ(Invio(f->findChild<QWidget *>(QStringLiteral("AE_COD_AGE"))), QStringLiteral("CB_TIPOORD"));
    }
    auto f = Mostra<TFM_SSORDCRESRM>();
    EXPECT_EQ(
        tabChain(f->findChild<QWidget *>(QStringLiteral("CB_TIPOORD")), 21),
        (QStringList{"CB_TIPOORD",    "ED_CODICEINI",  "ED_CODICEFIN", "ME_DATAELAB",   "ED_TIPO_PROD", "ED_STATUS",
                     "ED_STATUSA",    "ED_STATUSB",    "ED_STATUSC",   "ED_STATUSD",    "ED_GRUPPO",    "AE_MMCC_FORAB",
                     "AE_SSSS_FORAB", "AE_MMCC",       "AE_SSSS",      "CB_TIPOORDINE", "ME_DATAINI",   "ME_DATAFIN",
                     "ME_DATACONINI", "ME_DATACONFIN", "ED_SIGLA"}));
    // ED_SIGLA is the last of the 21 fields above, and Enter on it leads back to the first: the
    // order is a ring.
    EXPECT_EQ(Invio(f->findChild<QWidget *>(QStringLiteral("ED_SIGLA"))), QStringLiteral("CB_TIPOORD"));
}

// The designer opens beside the form and the selections stay.
TEST(ResiduiConsegna, IlDisegnatoreRestaAperto)
{
    Ambiente_residui a;
    Modelli_prova modelli({QStringLiteral("Ordini Clienti - Residuo Articoli per data consegna.RTM"),
                           QStringLiteral("Ordini Clienti - Residuo per data consegna.RTM"),
                           QStringLiteral("Ordini Clienti - Residuo Riepilogo Mezzi.RTM")});
    ASSERT_TRUE(modelli.copiati);
    // The type of f is deduced, so findChild needs the word template before it; without it the
    // compiler would read the < as a comparison.
    const auto prova = [](auto &f) {
        return Disegnatore_aperto_senza_azzerare(f.Image4, f.Report(),
                                                 f.template findChild<QLineEdit *>(QStringLiteral("ED_SIGLA")));
    };
    EXPECT_TRUE(prova(*Mostra<TFM_SSORDCXCON>()));
    EXPECT_TRUE(prova(*Mostra<TFM_SSORDCXCCA>()));
    EXPECT_TRUE(prova(*Mostra<TFM_SSORDCRESRM>()));
}

TEST(ResiduiConsegna, SuggerimentiDeiComandi)
{
    Ambiente_residui a;
    EXPECT_EQ(Mostra<TFM_SSORDCXCON>()->TB_CONF->toolTip(), QStringLiteral("F10 - Conferma la stampa"));
    EXPECT_EQ(Mostra<TFM_SSORDCXCCA>()->TB_CONF->toolTip(), QStringLiteral("F10 - Conferma la stampa"));
    // This form has two commands, F10 to view and F9 to print, while on the two forms above F10
    // prints.
    auto f = Mostra<TFM_SSORDCRESRM>();
    EXPECT_EQ(f->TB_CONF->toolTip(), QStringLiteral("F10 - Conferma la Visualizzazione"));
    EXPECT_EQ(f->TB_STAMPA->toolTip(), QStringLiteral("F9 - Conferma la stampa"));
}

// The supplier form calls the vehicles' usual supplier "Fornitore mezzi".
TEST(ResiduiConsegna, FornitoreMezzi)
{
    Ambiente_residui a;
    auto f = Mostra<TFM_SSORDFRESRM>();
    QWidget *campo = f->findChild<QWidget *>(QStringLiteral("AE_MMCC_FORAB"));
    ASSERT_NE(campo, nullptr);
    QStringList didascalie;
    for (QLabel *l : f->findChildren<QLabel *>())
        didascalie << l->text();
    EXPECT_TRUE(didascalie.contains(QStringLiteral("Fornitore mezzi"))) << didascalie.join(u'|').toStdString();
}

// The residual lists by customer and by supplier: each end of a range has
// its own caption, the second standing between the two fields of the row.
TEST(ResiduiConsegna, OgniEstremoHaLaSuaDidascalia)
{
    Ambiente_residui a;
    // Each row gives the caption and field of the lower end, then those of the upper end. A failed
    // ASSERT leaves the lambda, not the test: the remaining rows of that form are skipped, but the
    // next form is still checked.
    const auto prova = [](QWidget &f, const std::vector<std::array<const char *, 4>> &righe) {
        QStringList didascalie;
        for (QLabel *l : f.findChildren<QLabel *>())
            didascalie << l->text();
        for (const auto &[da, campo_da, a, campo_a] : righe) {
            SCOPED_TRACE(da);
            // contains() on a string list compares whole entries, so "Da data consegna" cannot
            // stand in for "Da data".
            EXPECT_TRUE(didascalie.contains(QString::fromUtf8(da))) << didascalie.join(u'|').toStdString();
            auto *w_da = f.findChild<QWidget *>(QString::fromLatin1(campo_da));
            auto *w_a = f.findChild<QWidget *>(QString::fromLatin1(campo_a));
            ASSERT_TRUE(w_da && w_a);
            QLabel *tra = nullptr;
            for (QLabel *l : f.findChildren<QLabel *>())
                if (l->text() == QString::fromUtf8(a))
                    tra = l;
            ASSERT_NE(tra, nullptr) << a;
            // Positions are mapped to the form because a label and a field may sit in different
            // containers, where their own coordinates would not compare.
            const auto x = [&f](QWidget *w) { return w->mapTo(&f, QPoint(0, 0)); };
            // Two widgets count as one row when their tops fall in the same band of ten pixels:
            // 203 and 208 both give 20, while 199 and 201 give 19 and 20.
            EXPECT_EQ(x(tra).y() / 10, x(w_da).y() / 10);
            EXPECT_GT(x(tra).x(), x(w_da).x());
            EXPECT_LT(x(tra).x(), x(w_a).x());
        }
        // One caption for both ends, such as "Da data / A data", must not appear on the form.
        for (const QString &t : didascalie)
            EXPECT_FALSE(t.contains(QStringLiteral(" / A "))) << t.toStdString();
    };
    {
        auto f = Mostra<TFM_SSORDCRES>();
        prova(*f, {{"Da data", "ME_DATAINI", "A data", "ME_DATAFIN"},
                   {"Da data consegna", "ME_DATACONINI", "A data consegna", "ME_DATACONFIN"},
                   {"Da numero", "AE_NUMEROINI", "A numero", "AE_NUMEROFIN"}});
    }
    auto f = Mostra<TFM_SSORDFRES>();
    prova(*f, {{"Da data", "ME_DATAINI", "A data", "ME_DATAFIN"},
               {"Da data consegna", "ME_DATACONINI", "A data consegna", "ME_DATACONFIN"},
               {"Da data consegna effettiva", "ME_DATAEFFINI", "A data consegna effettiva", "ME_DATAEFFFIN"},
               {"Da numero", "AE_NUMEROINI", "A numero", "AE_NUMEROFIN"}});
}
