// The article and vehicle selection panel on a small batch job of its own
// that walks the selection: the reset's range (first to last key of the
// order), a change of order, a start code that narrows the range, a code
// not found that opens its list (no choice empties it), the code filters
// with their descriptions, the supplier pair, and F10 handing the job only
// the records inside the range and the filters.

#include "batch/lavoro_articoli.h"

#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/archivi.h"
#include "lib/documenti/base/mezzi.h"
#include "lib/ganci.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/scripted_services.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>

#include <deque>

using namespace vorn;
using namespace vorn::test;

namespace {

class Lavoro_prova : public Lavoro_articoli
{
public:
    using Lista = Selezione_articoli::Impostazioni::Lista_fornitori;
    Lavoro_prova(bool mezzi, Lista lista)
        : Lavoro_articoli(nullptr, {.nome = QStringLiteral("FM_PROVA"), .titolo = QStringLiteral(" Prova")},
                          {.mezzi = mezzi,
                           .ordini = mezzi ? 2 : 3,
                           .fornitore_forab = mezzi,
                           .intervallo_memorizzato = !mezzi,
                           .lista_fornitori = lista})
    {
    }
    void Lavoro(int) override
    {
        codici.clear();
        esito = Scorri([this](Tabella &t) {
            codici << t.GetTrimString("CODICE");
            stato = SB_INFO->simpleText();
            if (codici.size() == esc_dopo)
                QApplication::postEvent(TB_EXIT, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            return true;
        });
    }
    // The same selection by the statement.
    QStringList Per_istruzione()
    {
        std::vector<uint32_t> record;
        QString errore;
        EXPECT_TRUE(Record_selezionati(record, errore)) << errore.toStdString();
        QStringList c;
        for (uint32_t r : record) {
            Tabella_pannello().Go(r);
            c << Tabella_pannello().GetTrimString("CODICE");
        }
        return c;
    }
    // The job's way to the statement, with a condition of its own.
    bool Per_lavoro(const QString &condizione)
    {
        std::vector<uint32_t> record;
        return Record_lavoro(record, Errore_sql::Apertura, [&condizione](Condizioni_sql &c) { c.Fissa(condizione); });
    }
    QStringList codici;
    QString stato;
    int esito = 0;
    qsizetype esc_dopo = 0; // an Esc arrives after that many records
};

// The lookup lists answered from a queue: the record to choose (0: none).
struct Liste_finte
{
    Ganci_liste salvati = Ganci_lib().liste;
    std::deque<uint32_t> scelte;
    QStringList aperte; // which list opened
    Liste_finte()
    {
        auto scegli = [this](Tabella &t, const QString &quale) {
            aperte << quale;
            const uint32_t r = scelte.empty() ? 0 : scelte.front();
            if (!scelte.empty())
                scelte.pop_front();
            if (r > 0)
                t.Go(r);
            return int(r);
        };
        Ganci_lib().liste.lista = [scegli](Tabella &t, const Parametri_lista &p) { return scegli(t, p.titolo); };
        Ganci_lib().liste.articoli = [scegli](Tabella &t, Parametri_lista_articoli &) {
            return scegli(t, QStringLiteral("articoli"));
        };
        Ganci_lib().liste.mezzi = [scegli](Tabella &t, Parametri_lista_mezzi &) {
            return scegli(t, QStringLiteral("mezzi"));
        };
        Ganci_lib().liste.fornitori = [scegli](Tabella &t) { return scegli(t, QStringLiteral("fornitori")); };
        Ganci_lib().lista_codici_contabili = [scegli](Parametri_lista_codici &p) {
            return scegli(*p.fornitori, QStringLiteral("codici contabili"));
        };
    }
    ~Liste_finte()
    {
        Ganci_lib().liste = salvati;
        Ganci_lib().lista_codici_contabili = salvati_codici;
    }
    std::function<int(Parametri_lista_codici &)> salvati_codici = Ganci_lib().lista_codici_contabili;
};

struct Ambiente_pannello
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Liste_finte liste;
    std::unique_ptr<Lavoro_prova> f;

    explicit Ambiente_pannello(bool mezzi, Lavoro_prova::Lista lista = Lavoro_prova::Lista::Fornitori)
    {
        Tabella t, stati, gruppi, fornitori;
        apriTabella(t, mezzi ? QStringLiteral("MEZZI") : QStringLiteral("ARTICOLI"));
        const struct
        {
            const char *codice, *desc, *forn, *gruppo, *status;
            int mmcc, ssss;
        } righe[] = {
            {"M10", "Scooter 50", "S-2", "MOTO", "NU", 40, 7}, {"M20", "Moto 125", "S-9", "MOTO", "", 40, 7},
            {"M30", "Quad 300", "S-1", "QUAD", "NU", 41, 1},   {"M40", "Enduro 250", "S-4", "MOTO", "NU", 40, 7},
            {"M50", "Ape car", "S-5", "MOTO", "NU", 0, 0},
        };
        for (const auto &r : righe) {
            const uint32_t n = aggiungi(t, {{"CODICE", QString::fromLatin1(r.codice)},
                                            {"DESC", QString::fromLatin1(r.desc)},
                                            {"GRUPPO", QString::fromLatin1(r.gruppo)},
                                            {"STATUS", QString::fromLatin1(r.status)},
                                            {"MMCC_FORAB", r.mmcc},
                                            {"SSSS_FORAB", r.ssss}});
            if (!mezzi)
                modifica(t, n, {{"COD_ART_FO", QString::fromLatin1(r.forn)}});
        }
        apriTabella(stati, QStringLiteral("TIPOSTMA"));
        aggiungi(stati, {{"CODICE", QStringLiteral("NU")}, {"DESC", QStringLiteral("Nuovo")}});
        aggiungi(stati, {{"CODICE", QStringLiteral("US")}, {"DESC", QStringLiteral("Usato")}});
        apriTabella(gruppi, QStringLiteral("GRUPPI"));
        aggiungi(gruppi, {{"CODICE", QStringLiteral("MOTO")}, {"DESC", QStringLiteral("Motocicli")}});
        aggiungi(gruppi, {{"CODICE", QStringLiteral("QUAD")}, {"DESC", QStringLiteral("Quadricicli")}});
        apriTabella(fornitori, QStringLiteral("FORNITOR"));
        aggiungi(fornitori, {{"MMCC", 40}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("MOTORI SPA")}});
        aggiungi(fornitori, {{"MMCC", 41}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("QUAD SRL")}});
        f = std::make_unique<Lavoro_prova>(mezzi, lista);
        f->show();
        pump();
    }
    Selezione_articoli &p() { return f->Pannello(); }
    QLabel *etichetta(const char *nome) { return child<QLabel>(f.get(), nome); }
    // The walk (F10), checked against the statement on the same selection
    // (in key order both).
    QStringList esegui()
    {
        const QStringList sql = f->Per_istruzione();
        press(p().CB_TIPOORD, Qt::Key_F10);
        pump();
        EXPECT_EQ(sql, f->codici);
        return f->codici;
    }
};

} // namespace

TEST(LavoroArticoli, TheResetSelectsTheWholeTableAndTheOrderRecomputesTheRange)
{
    Ambiente_pannello a(false);
    Selezione_articoli &p = a.p();
    const QStringList difetti = ui::layoutFaults(a.f.get());
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    EXPECT_TRUE(p.CB_TIPOORD->hasFocus());
    ASSERT_EQ(p.CB_TIPOORD->count(), 3);
    EXPECT_EQ(p.CB_TIPOORD->itemText(2), QStringLiteral("per codice articolo fornitore"));
    EXPECT_EQ(p.ED_CODICEINI->text(), QStringLiteral("M10"));
    EXPECT_EQ(p.ED_CODICEFIN->text(), QStringLiteral("M50"));
    EXPECT_EQ(p.ED_CODICEINI->maxLength(), 20);
    EXPECT_NE(p.Filtro(QStringLiteral("ED_CATEGORIA")), nullptr);
    EXPECT_NE(child<QWidget>(a.f.get(), "AE_MMCC_ART"), nullptr);
    EXPECT_EQ(a.esegui(), (QStringList{"M10", "M20", "M30", "M40", "M50"}));
    EXPECT_TRUE(a.f->stato.startsWith(QStringLiteral(" Elaborazione in corso ... Codice M")));

    // By description: the bounds from the description index, typed ones dropped.
    p.ED_CODICEINI->setText(QStringLiteral("M30"));
    p.CB_TIPOORD->setCurrentIndex(1);
    EXPECT_EQ(p.ED_CODICEINI->text(), QStringLiteral("APE CAR"));
    EXPECT_EQ(p.ED_CODICEFIN->text(), QStringLiteral("SCOOTER 50"));
    EXPECT_EQ(p.ED_CODICEINI->maxLength(), 90);
    // The walk goes in that order.
    a.f->Esegui(0);
    EXPECT_EQ(a.f->codici, (QStringList{"M50", "M40", "M20", "M30", "M10"}));
    // The job ended in the reset: the first order again.
    EXPECT_EQ(p.CB_TIPOORD->currentIndex(), 0);
    EXPECT_EQ(p.ED_CODICEINI->text(), QStringLiteral("M10"));
}

TEST(LavoroArticoli, AStartCodeNarrowsTheRangeAndAMissOpensTheList)
{
    Ambiente_pannello a(false);
    Selezione_articoli &p = a.p();
    enterField(p.ED_CODICEINI, QStringLiteral("m30"));
    EXPECT_EQ(p.ED_CODICEFIN->text(), QStringLiteral("M30"));
    EXPECT_TRUE(a.liste.aperte.isEmpty());
    EXPECT_EQ(a.esegui(), QStringList{"M30"});

    // An unknown end code: the list; the fourth article chosen.
    a.liste.scelte = {4};
    enterField(p.ED_CODICEINI, QStringLiteral("M20"));
    enterField(p.ED_CODICEFIN, QStringLiteral("X"));
    EXPECT_EQ(a.liste.aperte, QStringList{"articoli"});
    EXPECT_EQ(p.ED_CODICEFIN->text(), QStringLiteral("M40"));
    EXPECT_EQ(a.esegui(), (QStringList{"M20", "M30", "M40"}));

    // The list left without a choice: an empty range, which takes nothing.
    enterField(p.ED_CODICEINI, QStringLiteral("ZZZ"));
    EXPECT_TRUE(p.ED_CODICEINI->text().isEmpty());
    EXPECT_TRUE(p.ED_CODICEFIN->text().isEmpty());
    EXPECT_TRUE(a.esegui().isEmpty());
    EXPECT_EQ(a.f->esito, 0);
}

TEST(LavoroArticoli, FiltersAndSupplierKeepOnlyTheirRecords)
{
    Ambiente_pannello a(false);
    Selezione_articoli &p = a.p();
    QLineEdit *status = p.Filtro(QStringLiteral("ED_STATUS"));
    QLineEdit *gruppo = p.Filtro(QStringLiteral("ED_GRUPPO"));
    ASSERT_TRUE(status && gruppo);
    enterField(status, QStringLiteral("nu"));
    EXPECT_EQ(status->text(), QStringLiteral("NU"));
    EXPECT_EQ(a.etichetta("LB_D_STATUS")->text(), QStringLiteral("Nuovo"));
    enterField(gruppo, QStringLiteral("MOTO"));
    EXPECT_EQ(a.etichetta("LB_D_GRUPPO")->text(), QStringLiteral("Motocicli"));
    EXPECT_TRUE(a.liste.aperte.isEmpty());
    EXPECT_EQ(a.esegui(), (QStringList{"M10", "M40", "M50"}));

    // A group not found: its list; no choice drops the filter.
    enterField(status, QStringLiteral("NU"));
    enterField(gruppo, QStringLiteral("XX"));
    EXPECT_EQ(a.liste.aperte.size(), 1);
    EXPECT_TRUE(gruppo->text().isEmpty());
    EXPECT_TRUE(a.etichetta("LB_D_GRUPPO")->text().isEmpty());
    EXPECT_EQ(a.esegui(), (QStringList{"M10", "M30", "M40", "M50"}));

    // The usual supplier 40/7.
    enterField(p.AE_MMCC, QStringLiteral("40"));
    enterField(p.AE_SSSS, QStringLiteral("7"));
    EXPECT_EQ(a.etichetta("LB_D_FORNITART")->text(), QStringLiteral("MOTORI SPA"));
    EXPECT_EQ(a.esegui(), (QStringList{"M10", "M20", "M40"}));

    // A pair not found: the suppliers list, the second chosen.
    a.liste.aperte.clear();
    a.liste.scelte = {2};
    enterField(p.AE_MMCC, QStringLiteral("99"));
    enterField(p.AE_SSSS, QStringLiteral("1"));
    EXPECT_EQ(a.liste.aperte, QStringList{"fornitori"});
    EXPECT_EQ(p.AE_MMCC->text(), QStringLiteral("41"));
    EXPECT_EQ(p.AE_SSSS->text(), QStringLiteral("1"));
    EXPECT_EQ(a.etichetta("LB_D_FORNITART")->text(), QStringLiteral("QUAD SRL"));
    EXPECT_EQ(a.esegui(), QStringList{"M30"});
}

TEST(LavoroArticoli, TheVehiclePanelUsesTheEditTextsOnMezzi)
{
    Ambiente_pannello a(true);
    Selezione_articoli &p = a.p();
    EXPECT_EQ(p.CB_TIPOORD->count(), 2);
    EXPECT_EQ(p.CB_TIPOORD->itemText(0), QStringLiteral("per codice"));
    EXPECT_EQ(p.Filtro(QStringLiteral("ED_CATEGORIA")), nullptr);
    EXPECT_NE(child<QWidget>(a.f.get(), "AE_MMCC_FORAB"), nullptr);
    EXPECT_NE(child<QWidget>(a.f.get(), "LB_D_MCSS_FORAB"), nullptr);
    // The edit texts are the bounds: a start code leaves the end alone.
    enterField(p.ED_CODICEINI, QStringLiteral("M20"));
    EXPECT_EQ(p.ED_CODICEFIN->text(), QStringLiteral("M50"));
    enterField(p.ED_CODICEFIN, QStringLiteral("M40"));
    EXPECT_EQ(a.esegui(), (QStringList{"M20", "M30", "M40"}));
    // A code not found: the models list, no choice empties that edit only.
    enterField(p.ED_CODICEFIN, QStringLiteral("Q1"));
    EXPECT_EQ(a.liste.aperte, QStringList{"mezzi"});
    EXPECT_TRUE(p.ED_CODICEFIN->text().isEmpty());
    EXPECT_EQ(p.ED_CODICEINI->text(), QStringLiteral("M10"));
    // A master code alone: the walk takes only its suppliers with
    // sub-account 0 (none here), the statement adds no supplier condition.
    a.f->Azzera_variabili();
    enterField(p.AE_MMCC, QStringLiteral("40"));
    EXPECT_EQ(a.f->Per_istruzione().size(), 5);
    press(p.CB_TIPOORD, Qt::Key_F10);
    pump();
    EXPECT_TRUE(a.f->codici.isEmpty());
}

TEST(LavoroArticoli, EscDuringTheWalkAsksAndYesStopsIt)
{
    Ambiente_pannello a(false);
    a.f->esc_dopo = 2;
    a.servizi.prompts.answers = {ui::IDNO};
    a.f->Esegui(0);
    EXPECT_EQ(a.f->codici.size(), 5);
    EXPECT_EQ(a.f->esito, 5);
    a.servizi.prompts.answers = {ui::IDYES};
    a.f->Esegui(0);
    EXPECT_EQ(a.f->codici, (QStringList{"M10", "M20"}));
    EXPECT_EQ(a.f->esito, -1);
    ASSERT_EQ(a.servizi.prompts.calls.size(), 2u);
    EXPECT_EQ(a.servizi.prompts.calls.back().text, QStringLiteral("Si vuole abbandonare ?"));
    EXPECT_EQ(a.servizi.prompts.calls.back().caption, QStringLiteral(" Prova"));
}

// The two other supplier lists of the variants: the generic list with only
// the sub-account examined and the pair sought directly, and the accounts
// list where two zeros clear the supplier.
TEST(LavoroArticoli, SupplierListsOfTheOtherVariants)
{
    {
        Ambiente_pannello a(true, Lavoro_prova::Lista::Generica);
        Selezione_articoli &p = a.p();
        QLabel *nome = a.etichetta("LB_D_MCSS_FORAB");
        enterField(p.AE_MMCC, QStringLiteral("40"));
        enterField(p.AE_SSSS, QStringLiteral("7"));
        EXPECT_EQ(nome->text(), QStringLiteral("MOTORI SPA"));
        // The master edit alone changes nothing.
        enterField(p.AE_MMCC, QStringLiteral("41"));
        EXPECT_EQ(p.AE_SSSS->text(), QStringLiteral("7"));
        EXPECT_EQ(nome->text(), QStringLiteral("MOTORI SPA"));
        a.liste.scelte = {2};
        enterField(p.AE_SSSS, QStringLiteral("5"));
        EXPECT_EQ(a.liste.aperte, QStringList{QStringLiteral("Fornitori")});
        EXPECT_EQ(p.AE_MMCC->text(), QStringLiteral("41"));
        EXPECT_EQ(p.AE_SSSS->text(), QStringLiteral("1"));
        EXPECT_EQ(nome->text(), QStringLiteral("QUAD SRL"));
        EXPECT_EQ(a.esegui(), QStringList{"M30"});
    }
    {
        Ambiente_pannello a(false, Lavoro_prova::Lista::Codici_contabili);
        Selezione_articoli &p = a.p();
        QLabel *nome = a.etichetta("LB_D_FORNITART");
        a.liste.scelte = {1};
        enterField(p.AE_MMCC, QStringLiteral("12"));
        enterField(p.AE_SSSS, QStringLiteral("3"));
        EXPECT_EQ(a.liste.aperte, QStringList{QStringLiteral("codici contabili")});
        EXPECT_EQ(p.AE_MMCC->text(), QStringLiteral("40"));
        EXPECT_EQ(nome->text(), QStringLiteral("MOTORI SPA"));
        EXPECT_EQ(p.Valori().mmcc, 40);
        EXPECT_EQ(p.Valori().ssss, 7);
        // Two zeros clear it.
        enterField(p.AE_MMCC, QString());
        enterField(p.AE_SSSS, QString());
        EXPECT_TRUE(nome->text().isEmpty());
        EXPECT_EQ(p.Valori().mmcc, 0);
        EXPECT_EQ(a.liste.aperte.size(), 1);
    }
}

// A statement that cannot be opened: the message carries the statement
// between the fixed text and the engine's error, and the form is reset; an
// empty selection has its own message.
TEST(LavoroArticoli, AFailedStatementShowsItsTextAndResets)
{
    Ambiente_pannello a(false);
    Selezione_articoli &p = a.p();
    enterField(p.ED_CODICEINI, QStringLiteral("M30"));
    EXPECT_FALSE(a.f->Per_lavoro(QStringLiteral("A.NESSUNO='X'")));
    ASSERT_FALSE(a.servizi.prompts.calls.empty());
    const QString testo = a.servizi.prompts.calls.back().text;
    const QString testa = QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n");
    ASSERT_TRUE(testo.startsWith(testa + QStringLiteral("SELECT DISTINCT A.ROWID AS PUNTAART"))) << testo.toStdString();
    const qsizetype fine = testo.indexOf(QStringLiteral("\n\n"), testa.size());
    ASSERT_GT(fine, 0) << testo.toStdString();
    EXPECT_TRUE(testo.mid(testa.size(), fine - testa.size()).contains(QStringLiteral("A.NESSUNO")));
    EXPECT_FALSE(testo.mid(fine + 2).isEmpty()) << "the engine's error follows";
    EXPECT_EQ(p.ED_CODICEINI->text(), QStringLiteral("M10")) << "the form is reset";

    EXPECT_FALSE(a.f->Per_lavoro(QStringLiteral("A.CODICE='NESSUNO'")));
    EXPECT_EQ(a.servizi.prompts.calls.back().text,
              QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));
}
