// The article selection kit on a print-only list of the list-and-print
// frame: the kit's rows on the selection page, its exits through the
// frame's, and the print of the articles its bound conditions select.

#include "selezioni/lista_stampa.h"
#include "selezioni/selezione_articoli.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/stampa_selezione.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted_services.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QComboBox>
#include <QLabel>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Runs the article selection kit inside a list form that has no grid, from typed filters to
// printed articles. The form owns the two tables and the kit that refers to them, and passes the
// frame's reset and field exits on to the kit. For a print, the kit's values become bound
// conditions in the statement, and a layout built in code names the columns. The test fills
// articles and one class, prints by class, then prints by code range, checking in between that the
// first print reset the selection.
class Articoli_prova : public Lista_stampa
{
public:
    Articoli_prova()
        : Lista_stampa(nullptr,
                       {.nome = QStringLiteral("FM_PROVA"),
                        .titolo = QStringLiteral(" Articoli - Prova"),
                        .esegui = QStringLiteral(" F10 - Conferma"),
                        .data_elaborazione = false},
                       {.modello = QStringLiteral("Nessun modello.RTM"),
                        .personale = false,
                        .griglia = false,
                        .attesa = QStringLiteral(" Selezione Articoli in corso ..."),
                        .vuoto = QStringLiteral("ATTENZIONE ! Articoli inesistenti con le selezioni impostate."),
                        .interno = &Articoli_prova::Layout}),
          m_articoli(std::make_unique<Tabella>(QStringLiteral("ARTICOLI"))),
          m_fornitori(std::make_unique<Tabella>(QStringLiteral("FORNITOR")))
    {
        // Built in the body because it needs the page made by the base class and both tables. The
        // lambda lets the kit add its rows through the form's own Riga.
        pannello = std::make_unique<Selezione_articoli>(
            dxTS_DATI, *m_articoli, *m_fornitori, Selezione_articoli::Impostazioni{.ordini = 2, .classe = true},
            [this](const QString &t, std::initializer_list<QWidget *> c) { Riga(t, c); });
    }
    // Static, so its address can be handed to the base constructor before the form exists. The
    // field names CODICE and DESC must match the columns Istruzione returns.
    static QByteArray Layout()
    {
        Layout_stampa l;
        l.titolo = QStringLiteral("LISTA ARTICOLI");
        l.colonne = {{QStringLiteral("Codice"), QStringLiteral("CODICE"), 30},
                     {QStringLiteral("Descrizione"), QStringLiteral("DESC"), 80}};
        return Layout_stampa_xml(l);
    }
    bool formShow() override
    {
        Tabella catalogo(QStringLiteral("TABM2"));
        // Opens the same two table objects the kit was given by reference, so the kit finds them
        // open when the reset follows.
        if (!Apri_archivi(false, {&Ditta(), m_articoli.get(), m_fornitori.get()}, {}, catalogo, true))
            return false;
        Azzera_variabili();
        return true;
    }
    void Azzera_variabili() override
    {
        Lista_stampa::Azzera_variabili();
        // The kit is reset only with ARTICOLI open. After a reset its range covers the stored
        // codes, K1 to K3 in the test.
        if (m_articoli->IsOpen())
            pannello->Azzera();
        pannello->CB_TIPOORD->setFocus();
    }
    QWidget *Primo_campo() const override { return pannello->CB_TIPOORD; }
    // Without this forwarding the kit would not learn that a field was left, and the test relies
    // on that for the class description and the narrowed range.
    void Uscita_campo(QWidget *w, bool cambiato) override { pannello->Uscita(w, cambiato); }
    void Istruzione(QString &sql, std::vector<SqlValue> &valori) const override
    {
        Parametri_sql p;
        Condizioni_sql c(p);
        // The conditions write their values into p through c, so p.Valori() is read only after
        // this call. The alias A must be the one used in the FROM clause.
        Condizioni_articoli(c, pannello->Valori(), QStringLiteral("A"));
        // DESC is an SQL keyword, hence the brackets around the column name.
        sql = QStringLiteral("SELECT A.CODICE, A.[DESC] AS DESC FROM ARTICOLI A ") + c.Where() +
              QStringLiteral(" ORDER BY A.CODICE");
        valori = p.Valori();
    }
    std::unique_ptr<Selezione_articoli> pannello;

private:
    std::unique_ptr<Tabella> m_articoli, m_fornitori;
};

} // namespace

TEST(SelezioneArticoliLista, TheKitOnAListFormPrintsItsSelection)
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    Tabella articoli, classi;
    apriTabella(articoli, QStringLiteral("ARTICOLI"));
    aggiungi(
        articoli,
        {{"CODICE", QStringLiteral("K1")}, {"DESC", QStringLiteral("Chiave 10")}, {"CLASSE", QStringLiteral("UT")}});
    // K2 has no class, so a filter on UT must leave it out and keep K1 and K3.
    aggiungi(articoli, {{"CODICE", QStringLiteral("K2")}, {"DESC", QStringLiteral("Chiave 13")}});
    aggiungi(articoli,
             {{"CODICE", QStringLiteral("K3")}, {"DESC", QStringLiteral("Pinza")}, {"CLASSE", QStringLiteral("UT")}});
    apriTabella(classi, QStringLiteral("CLASSI"));
    aggiungi(classi, {{"CODICE", QStringLiteral("UT")}, {"DESC", QStringLiteral("Utensili")}});

    Articoli_prova f;
    f.show();
    pump();
    Selezione_articoli &p = *f.pannello;
    // Two entries, matching the .ordini = 2 given to the kit.
    EXPECT_EQ(p.CB_TIPOORD->count(), 2);
    EXPECT_EQ(p.ED_CODICEINI->text(), QStringLiteral("K1"));
    EXPECT_EQ(p.ED_CODICEFIN->text(), QStringLiteral("K3"));
    QLineEdit *classe = p.Filtro(QStringLiteral("ED_CLASSE"));
    ASSERT_NE(classe, nullptr);
    // Typed in lower case on purpose: the class stored as UT must still be found and described.
    enterField(classe, QStringLiteral("ut"));
    EXPECT_EQ(f.findChild<QLabel *>(QStringLiteral("LB_D_CLASSE"))->text(), QStringLiteral("Utensili"));
    press(classe, Qt::Key_F10);
    pump();
    // F10 prints at once here, since the form is set up with .griglia = false.
    ASSERT_EQ(stampe.testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    const QString t = stampe.testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("Chiave 10")));
    EXPECT_TRUE(t.contains(QStringLiteral("Pinza")));
    EXPECT_FALSE(t.contains(QStringLiteral("Chiave 13")));
    // The print ended in the reset: the filter gone, the range whole again.
    EXPECT_TRUE(classe->text().isEmpty());
    EXPECT_EQ(p.ED_CODICEFIN->text(), QStringLiteral("K3"));

    // A start code narrows the range to it.
    enterField(p.ED_CODICEINI, QStringLiteral("K2"));
    EXPECT_EQ(p.ED_CODICEFIN->text(), QStringLiteral("K2"));
    press(p.ED_CODICEFIN, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe.testi.size(), 2);
    // K2 is Chiave 13, the article without a class, so its presence also shows that the earlier
    // class filter no longer applies.
    EXPECT_TRUE(stampe.testi.at(1).contains(QStringLiteral("Chiave 13")));
    EXPECT_FALSE(stampe.testi.at(1).contains(QStringLiteral("Pinza")));
}
