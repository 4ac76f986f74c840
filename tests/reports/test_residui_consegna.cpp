// The print-only residual forms by delivery date and by vehicle on their
// widgets: the Tab and Enter order of the fields, the designer left open
// beside the form without clearing it, the supplier form's captions.

#include "reports/ordini/u_ssordcresrm.h"
#include "reports/ordini/u_ssordcxcca.h"
#include "reports/ordini/u_ssordcxcon.h"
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

using namespace vorn;
using namespace vorn::test;

namespace {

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

template <class Form> std::unique_ptr<Form> Mostra()
{
    auto f = std::make_unique<Form>(nullptr);
    f->show();
    pump();
    return f;
}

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
    driveModal({vistaLista(vista)});
    f->BTR_AGENTE->click();
    pump();
    EXPECT_EQ(vista.titolo, QStringLiteral("Agenti"));
    EXPECT_EQ(vista.colonne, (QStringList{QStringLiteral("agente"), QStringLiteral("codice")}));
}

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
