// The cash closing of 10.04.2025: a sale of two VAT codes, a return, a
// movement whose stored total is 0,01 off, one with two header discounts
// and a transport line, one of descriptive lines only. Figures worked by
// hand from the line prices net of VAT.

#include "statistics/analisi/u_ssmovxvrc.h"

#include "selezioni/griglia_causali.h"
#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/statistiche/analisi/chiusura_cassa.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/scripted_services.h"
#include "support/disegnatore_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/avanzamento_prova.h"
#include "../lib/tabelle_prova.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QProgressBar>
#include <QTemporaryDir>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

const QDate kGiorno(2025, 4, 10);

class ChiusuraCassa : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        for (auto *t : {&movmag, &movdet, &causamag, &tab_iva, &artvar, &tab_tpa})
            apriTabella(*t, t->Nome());
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("10")}, {"ALIQUOTA", 10}});
        aggiungi(causamag, {{"DESC", QStringLiteral("VENDITA BANCO")}, {"TIPO", QStringLiteral("V")}});
        aggiungi(causamag, {{"DESC", QStringLiteral("RESO BANCO")}, {"TIPO", QStringLiteral("J")}});
        aggiungi(tab_tpa, {{"CODICE", QStringLiteral("CO")}, {"DESC", QStringLiteral("CONTANTI")}});
        aggiungi(tab_tpa, {{"CODICE", QStringLiteral("BA")}, {"DESC", QStringLiteral("BANCOMAT")}});
    }
    void movimento(int numero, const char *tipo, int causale, const char *pagamento, double tgen, double timp,
                   double tiva, double s1 = 0, double s2 = 0)
    {
        aggiungi(movmag, {{"N_REGISTRA", numero},
                          {"DATA_REG", kGiorno},
                          {"TIPO", QString::fromLatin1(tipo)},
                          {"CAUSALE", causale},
                          {"TIPOPAGCAS", QString::fromLatin1(pagamento)},
                          {"TGEN", tgen},
                          {"TIMP", timp},
                          {"TIVA", tiva},
                          {"SCONTO1", s1},
                          {"SCONTO2", s2}});
    }
    void riga(int numero, const char *articolo, double qta, double prezzo, const char *iva)
    {
        aggiungi(movdet, {{"N_REGISTRA", numero},
                          {"DATA_REG", kGiorno},
                          {"TIPO", QStringLiteral("A")},
                          {"ARTICOLO", QString::fromLatin1(articolo)},
                          {"IVA", QString::fromLatin1(iva)},
                          {"QTA", qta},
                          {"PREZZO", prezzo},
                          {"IMPORTO", qta * prezzo}});
    }
    // The day's four movements.
    void giornata()
    {
        // 1: 2 x 12,20 at 22 % and 55,00 at 10 %: taxable 20 + 50, VAT 4,40 + 5.
        movimento(1, "V", 1, "CO", 79.40, 70, 9.40);
        riga(1, "A1", 2, 10, "22");
        riga(1, "A2", 1, 50, "10");
        // 2: a return of 22,00 at 10 %.
        movimento(2, "J", 2, "BA", 22, 20, 2);
        riga(2, "A2", 1, 20, "10");
        // 3: stored 12,21 against 12,20.
        movimento(3, "V", 1, "CO", 12.21, 10, 2.20);
        riga(3, "A1", 1, 10, "22");
        // 4: 10 and 5 % on the goods (14,5 %), not on the transport: 122 ->
        // 104,31, plus 12,20: 116,51; taxable 100 - 14,50 + 10 = 95,50, VAT
        // 21,01.
        movimento(4, "V", 1, "CO", 116.51, 95.50, 21.01, 10, 5);
        riga(4, "A1", 1, 100, "22");
        riga(4, ".1", 1, 10, "22");
    }
    Archivi_chiusura archivi()
    {
        if (lavoro.empty()) {
            EXPECT_TRUE(
                Crea_tabelle_analisi(Tabelle_chiusura_cassa(), Sessione_corrente().Area_comune_2, lavoro, {&movdet}));
        }
        return {&movmag, &movdet, &causamag, &tab_iva, &artvar, &tab_tpa, lavoro[1].get(), lavoro[2].get()};
    }
    // The rows of _MOVXVRC.
    struct Letta
    {
        int numero;
        QString desccau, dpag;
        double timp, tiva, tgen, txiva;
        std::array<double, 7> tiv;
    };
    std::vector<Letta> lette()
    {
        std::vector<Letta> v;
        Tabella &t = *lavoro[1];
        for (t.GoTop(); !t.Eof(); t.Skip()) {
            Letta r{t.GetInteger("NUMERO"), t.GetTrimString("DESCCAU"), t.GetTrimString("DPAG"), t.GetDouble("TIMP"),
                    t.GetDouble("TIVA"),    t.GetDouble("TGEN"),        t.GetDouble("TXIVA"),    {}};
            for (int i = 0; i < 7; ++i)
                r.tiv[size_t(i)] = t.GetDouble(QStringLiteral("TIV%1").arg(i + 1).toStdString());
            v.push_back(r);
        }
        return v;
    }

    std::unique_ptr<AreaDiLavoro> area;
    ui::ScriptedServices servizi;
    std::vector<std::unique_ptr<Tabella>> lavoro;
    Tabella movmag{QStringLiteral("MOVMAG")}, movdet{QStringLiteral("MOVDET")}, causamag{QStringLiteral("CAUSAMAG")},
        tab_iva{QStringLiteral("TAB_IVA")}, artvar{QStringLiteral("ARTVAR")}, tab_tpa{QStringLiteral("TAB_TPA")};
};

} // namespace

TEST_F(ChiusuraCassa, TheDaysMovementsRecomputedIntoTheirVatColumns)
{
    giornata();
    // 5: descriptive lines only.
    movimento(5, "V", 1, "CO", 0, 0, 0);
    riga(5, ".3", 0, 0, "");

    const Esito_chiusura e = Calcola_chiusura_cassa(archivi(), {1, 2, 3, 4, 5}, nullptr);
    ASSERT_FALSE(e.abbandonato);
    EXPECT_EQ(e.colonne[0], QStringLiteral("22"));
    EXPECT_EQ(e.colonne[1], QStringLiteral("10"));
    EXPECT_TRUE(e.colonne[2].isEmpty());
    const std::vector<Letta> righe = lette();
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(e.righe, 3);
    const Letta &a = righe[0];
    EXPECT_EQ(a.numero, 1);
    EXPECT_EQ(a.desccau, QStringLiteral("VENDITA BANCO"));
    EXPECT_EQ(a.dpag, QStringLiteral("CONTANTI"));
    EXPECT_DOUBLE_EQ(a.timp, 70);
    EXPECT_DOUBLE_EQ(a.tiva, 9.40);
    EXPECT_DOUBLE_EQ(a.tgen, 79.40);
    EXPECT_DOUBLE_EQ(a.tiv[0], 4.40);
    EXPECT_DOUBLE_EQ(a.tiv[1], 5);
    EXPECT_DOUBLE_EQ(a.txiva, 9.40);
    const Letta &b = righe[1];
    EXPECT_EQ(b.numero, 2);
    EXPECT_EQ(b.dpag, QStringLiteral("BANCOMAT"));
    EXPECT_DOUBLE_EQ(b.timp, -20);
    EXPECT_DOUBLE_EQ(b.tiva, -2);
    EXPECT_DOUBLE_EQ(b.tgen, -22);
    EXPECT_DOUBLE_EQ(b.tiv[0], 0);
    EXPECT_DOUBLE_EQ(b.tiv[1], -2);
    EXPECT_DOUBLE_EQ(b.txiva, -2);
    const Letta &c = righe[2];
    EXPECT_EQ(c.numero, 4);
    EXPECT_DOUBLE_EQ(c.timp, 95.50);
    EXPECT_DOUBLE_EQ(c.tiva, 21.01);
    EXPECT_DOUBLE_EQ(c.tgen, 116.51);
    EXPECT_DOUBLE_EQ(c.tiv[0], 21.01);
    ASSERT_EQ(servizi.prompts.texts().size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(servizi.prompts.texts().front(),
              QStringLiteral("ATTENZIONE !\n\nIl Totale Documento ricalcolato è diverso da quello in tabella.\n\n"
                             "Totale Documento : 12,21\nTotale Ricalcolato : 12,20\nMovimento n. 3 non considerato"));
    // The movements' lines are copied into _MOVDET (MOVDET's fields, the
    // amounts with VAT, the pointers after): movement 4's goods line at
    // 122,00 and its transport at 12,20; a new run empties both first, and
    // each movement finds only its own lines there.
    Calcola_chiusura_cassa(archivi(), {1, 4}, nullptr);
    EXPECT_EQ(lette().size(), 2u);
    Tabella &l = *lavoro[2];
    EXPECT_EQ(l.NomeFile(), QStringLiteral("_MOVRIV.DBF"));
    EXPECT_EQ(l.FieldName(l.FieldCount()), QStringLiteral("ELIMINATO"));
    ASSERT_EQ(l.RecCount(), 2u);
    l.Go(1);
    EXPECT_EQ(l.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(l.GetDouble("PREIVA"), 122);
    EXPECT_DOUBLE_EQ(l.GetDouble("IMPIVA"), 122);
    l.Go(2);
    EXPECT_EQ(l.GetTrimString("ARTICOLO"), QStringLiteral(".1"));
    EXPECT_DOUBLE_EQ(l.GetDouble("IMPIVA"), 12.20);
}

// A miscellaneous code's kinds from ARTVAR travel with its copied line: a
// charge code (TIPOCODICE 1) takes no document discount, and a line that is
// also excluded from the takings (TIPOINP 1) leaves its movement without
// goods. Either kind lost would change the totals: 10 % off the goods
// only gives 109,80 + 12,20 = 122,00 (taxable 100, VAT 22), off both
// 120,78, refused against the stored 122,00; the charge alone, if counted
// as goods, matches its stored 12,20 and would be written.
TEST_F(ChiusuraCassa, AMiscellaneousCodesKindsDecideItsDiscountAndGoods)
{
    aggiungi(artvar, {{"CODICE", QStringLiteral("SPESE")}, {"TIPOCODICE", 1}, {"TIPOINP", 0}});
    aggiungi(artvar, {{"CODICE", QStringLiteral("CAUZIONE")}, {"TIPOCODICE", 1}, {"TIPOINP", 1}});
    auto varia = [this](int numero, const char *codice) {
        aggiungi(movdet, {{"N_REGISTRA", numero},
                          {"DATA_REG", kGiorno},
                          {"TIPO", QStringLiteral("V")},
                          {"ARTICOLO", QString::fromLatin1(codice)},
                          {"IVA", QStringLiteral("22")},
                          {"QTA", 1},
                          {"PREZZO", 10},
                          {"IMPORTO", 10}});
    };
    movimento(1, "V", 1, "CO", 122, 100, 22, 10);
    riga(1, "A1", 1, 100, "22");
    varia(1, "SPESE");
    movimento(2, "V", 1, "CO", 12.20, 10, 2.20);
    varia(2, "CAUZIONE");

    const Esito_chiusura e = Calcola_chiusura_cassa(archivi(), {1, 2}, nullptr);
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join(u'|').toStdString();
    const std::vector<Letta> righe = lette();
    ASSERT_EQ(righe.size(), 1u);
    EXPECT_EQ(e.righe, 1);
    EXPECT_EQ(righe[0].numero, 1);
    EXPECT_DOUBLE_EQ(righe[0].timp, 100);
    EXPECT_DOUBLE_EQ(righe[0].tiva, 22);
    EXPECT_DOUBLE_EQ(righe[0].tgen, 122);
    // The copy holds the last movement's line with its kinds.
    Tabella &l = *lavoro[2];
    ASSERT_EQ(l.RecCount(), 1u);
    l.Go(1);
    EXPECT_EQ(l.GetTrimString("ARTICOLO"), QStringLiteral("CAUZIONE"));
    EXPECT_EQ(l.GetInteger("TIPOCODICE"), 1);
    EXPECT_EQ(l.GetInteger("TIPOINP"), 1);
}

// Esc is polled at the movement, at each line copied and at each line
// split: movement 1's two lines give steps 1 to 5; a Yes at any of them
// ends the run with nothing written, and the run reaching step 6 is whole.
TEST_F(ChiusuraCassa, EscAtAnyLineOfTheMovementEndsTheRun)
{
    giornata();
    for (int passo : {1, 2, 3, 4, 5, 6}) {
        Avanzamento_prova a;
        a.abbandona_al_passo = passo;
        const Esito_chiusura e = Calcola_chiusura_cassa(archivi(), {1}, &a);
        EXPECT_EQ(e.abbandonato, passo <= 5) << passo;
        EXPECT_EQ(e.righe, passo <= 5 ? 0 : 1) << passo;
    }
}

// Seven codes fill the columns; a movement bringing an eighth stays in the
// closing with its totals, that code's VAT in no column, and no message.
TEST_F(ChiusuraCassa, AnEighthVatCodeGoesInNoColumn)
{
    const char *codici[] = {"22", "10", "04", "05", "08", "12", "15", "18"};
    for (int i = 2; i < 8; ++i)
        aggiungi(tab_iva, {{"CODICE", QString::fromLatin1(codici[i])}, {"ALIQUOTA", 10}});
    // Eight movements of one code each, 10,00 + 1,00 VAT (22 % for the
    // first): the eighth code's movement finds no column.
    for (int i = 0; i < 8; ++i) {
        const bool primo = i == 0;
        movimento(i + 1, "V", 1, "CO", primo ? 12.20 : 11, 10, primo ? 2.20 : 1);
        riga(i + 1, "A1", 1, 10, codici[i]);
    }
    // Movement 9: codes 10 and 18: the 1,00 of 10 in its column, the 1,00
    // of 18 in none.
    movimento(9, "V", 1, "CO", 22, 20, 2);
    riga(9, "A1", 1, 10, "10");
    riga(9, "A2", 1, 10, "18");
    const Esito_chiusura e = Calcola_chiusura_cassa(archivi(), {1, 2, 3, 4, 5, 6, 7, 8, 9}, nullptr);
    const std::vector<Letta> righe = lette();
    ASSERT_EQ(righe.size(), 9u);
    EXPECT_EQ(e.colonne[6], QStringLiteral("15"));
    EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join(u'|').toStdString();
    const Letta &ottavo = righe[7], &nono = righe[8];
    EXPECT_EQ(ottavo.numero, 8);
    EXPECT_DOUBLE_EQ(ottavo.tiva, 1);
    EXPECT_DOUBLE_EQ(ottavo.tgen, 11);
    EXPECT_DOUBLE_EQ(ottavo.txiva, 0);
    EXPECT_EQ(nono.numero, 9);
    EXPECT_DOUBLE_EQ(nono.tiva, 2);
    EXPECT_DOUBLE_EQ(nono.tiv[1], 1);
    EXPECT_DOUBLE_EQ(nono.txiva, 1);
}

// The form over the same day: the date asked first; the list with the VAT
// codes as captions, grouped by payment and printed so; a day without
// movements is no data.
TEST_F(ChiusuraCassa, TheFormListsGroupsAndPrintsTheDay)
{
    // Movement 3 is reported and left out, as above.
    giornata();
    for (auto *t : {&movmag, &movdet, &causamag, &tab_iva, &artvar, &tab_tpa})
        t->Close();
    Tabella ditta{QStringLiteral("DITTA")};
    apriTabella(ditta, ditta.Nome());
    aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
    ditta.Close();

    QTemporaryDir modelli;
    Sessione_corrente().Area_modelli = modelli.path();
    QTemporaryDir cartella;
    Stampe_pdf stampe{cartella.path()};
    TFM_SSMOVXVRC f(nullptr);
    f.show();
    pump();
    ASSERT_TRUE(f.isVisible()) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(f.TB_CONF->text(), QStringLiteral(" F10 - Conferma"));
    EXPECT_EQ(f.TB_CONF->toolTip(), QStringLiteral("F10 - Conferma il riepilogo"));
    EXPECT_EQ(f.TB_PAG->toolTip(), QStringLiteral("Raggruppa la lista per Tipo di Pagamento"));
    press(f.ME_DATA, Qt::Key_F10);
    pump();
    ASSERT_FALSE(servizi.prompts.texts().isEmpty());
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Selezionare la data del riepilogo"));

    // Enter completes the date and stays on it.
    f.ME_DATA->setFocus();
    f.ME_DATA->setDateText(QStringLiteral("10.04.25  "));
    press(f.ME_DATA, Qt::Key_Return);
    pump();
    EXPECT_EQ(f.ME_DATA->dateText(), QStringLiteral("10.04.2025"));
    EXPECT_EQ(QApplication::focusWidget(), f.ME_DATA);
    press(f.ME_DATA, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(f.ProgressBar->value(), 0);
    // The rows are _MOVXVRC's, in movement order.
    ASSERT_EQ(f.Movxvrc().RecCount(), 3u);
    EXPECT_EQ(f.Movxvrc().NomeFile(), QStringLiteral("_MOVXVRC.DBF"));
    EXPECT_TRUE(f.TB_PAG->isVisible());
    EXPECT_EQ(f.TB_PAG->text(), QStringLiteral(" ordina per Tipo Pagamento"));
    EXPECT_FALSE(f.Raggruppata());
    Lista_selezione &l = *f.Lista();
    EXPECT_EQ(l.griglia->footerText(l.Colonna(QStringLiteral("TGEN"))), QStringLiteral("173,91"));
    EXPECT_EQ(l.griglia->footerText(l.Colonna(QStringLiteral("TIV2"))), QStringLiteral("3,00"));

    // The workbook of the list: the VAT codes as headings, the figures.
    const QString libro = cartella.filePath(QStringLiteral("chiusura.xlsx"));
    servizi.files.answers.push_back(libro);
    f.TB_EXCEL->click();
    pump();
    ASSERT_TRUE(QFile::exists(libro));
    QProcess py;
    py.start(QStringLiteral("/usr/bin/python3"),
             {QStringLiteral("-c"),
              QStringLiteral("import sys, openpyxl\n"
                             "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                             "v = [c.value for r in ws.iter_rows() for c in r if c.value is not None]\n"
                             "print('22' in v, '10' in v, 116.51 in v, -22 in v, 'BANCOMAT' in v)"),
              libro});
    ASSERT_TRUE(py.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(), QStringLiteral("True True True True True"))
        << py.readAllStandardError().toStdString();

    const int tpag = l.Colonna(QStringLiteral("TPAG")), dpag = l.Colonna(QStringLiteral("DPAG"));
    EXPECT_TRUE(l.griglia->columnVisible(tpag));
    EXPECT_TRUE(l.griglia->columnVisible(dpag));
    EXPECT_EQ(f.TB_PAG->toolTip(), QStringLiteral(" ordina la lista per Tipo Pagamento"));
    f.TB_PAG->click();
    pump();
    EXPECT_TRUE(f.Raggruppata());
    EXPECT_EQ(f.TB_PAG->text(), QStringLiteral(" ordina per N° Movimento"));
    EXPECT_EQ(f.TB_PAG->toolTip(), QStringLiteral("ordina la lista per N° Movimento"));
    // Grouped by payment, the payment band is hidden.
    EXPECT_FALSE(l.griglia->columnVisible(tpag));
    EXPECT_FALSE(l.griglia->columnVisible(dpag));
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    const QString pdf = stampe.testi.front();
    // Sums: taxable 70 - 20 + 95,50, VAT 9,40 - 2 + 21,01, total 173,91.
    for (const char *atteso : {"RIEPILOGO VENDITE AL DETTAGLIO DEL", "10.04.2025", "Tipo Pagamento : BANCOMAT",
                               "Tipo Pagamento : CONTANTI", "Totali generali", "145,50", "28,41", "173,91", "-22,00"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(atteso))) << atteso;
    EXPECT_LT(pdf.indexOf(QStringLiteral("BANCOMAT")), pdf.indexOf(QStringLiteral("CONTANTI")));
    // The list is still grouped, its rows back in movement order.
    EXPECT_TRUE(f.Raggruppata());
    EXPECT_FALSE(l.griglia->columnVisible(dpag));
    EXPECT_TRUE(f.Risultato());
    // Back to movement order: the toggle's own caption and hint.
    f.TB_PAG->click();
    pump();
    EXPECT_FALSE(f.Raggruppata());
    EXPECT_EQ(f.TB_PAG->text(), QStringLiteral(" ordina per Tipo Pagamento"));
    EXPECT_EQ(f.TB_PAG->toolTip(), QStringLiteral(" ordina la lista per Tipo Pagamento"));

    press(f.Lista()->griglia, Qt::Key_F4);
    pump();
    EXPECT_FALSE(f.Risultato());
    f.ME_DATA->setDate(kGiorno.addDays(1));
    press(f.ME_DATA, Qt::Key_F10);
    pump();
    EXPECT_EQ(servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate."));

    // Every causal unticked from the band: refused, and the marks last
    // through the clearing.
    servizi.prompts.answers = {2};
    f.causali->DBG_CAUBandClick();
    f.ME_DATA->setDate(kGiorno);
    press(f.ME_DATA, Qt::Key_F10);
    pump();
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Selezionare almeno una Causale."));
    EXPECT_FALSE(f.Risultato());
    f.Azzera_variabili();
    EXPECT_TRUE(f.causali->Causali_selezionate().isEmpty());
    // No template file: the designer opens, modal, on the built-in layout.
    EXPECT_TRUE(Clicca_disegnatore(f.Image4, f.Report()).modale);
    f.close();
}

namespace {

// Dies as the run reaches the movement asked for.
class Morte_al_movimento : public Avanzamento_prova
{
public:
    explicit Morte_al_movimento(int n) : m_n(n) {}
    void progresso(int posizione, int) override
    {
        if (posizione == m_n)
            ::kill(::getpid(), SIGKILL);
    }

private:
    int m_n;
};

} // namespace

// A workstation killed while it writes the closing leaves nothing the next
// show keeps: the form makes its tables anew and the day comes out whole;
// a movement mended meanwhile is taken by the next run.
TEST_F(ChiusuraCassa, KilledWhileWritingTheNextRunIsWholeAndFollowsAChange)
{
    giornata();
    Tabella ditta{QStringLiteral("DITTA")};
    apriTabella(ditta, ditta.Nome());
    aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
    ditta.Close();
    // The first run, its tables made in its own process, got as far as the
    // fourth movement.
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        Morte_al_movimento morte(4);
        Calcola_chiusura_cassa(archivi(), {1, 2, 3, 4}, &morte);
        ::_exit(0);
    }
    int stato = 0;
    ::waitpid(figlio, &stato, 0);
    ASSERT_TRUE(WIFSIGNALED(stato)) << stato;
    lavoro.clear();
    for (auto *t : {&movmag, &movdet, &causamag, &tab_iva, &artvar, &tab_tpa})
        t->Close();

    QTemporaryDir modelli;
    Sessione_corrente().Area_modelli = modelli.path();
    TFM_SSMOVXVRC f(nullptr);
    f.show();
    pump();
    ASSERT_TRUE(f.isVisible()) << servizi.prompts.texts().join(u'|').toStdString();
    f.ME_DATA->setDate(kGiorno);
    press(f.ME_DATA, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(f.Movxvrc().RecCount(), 3u);
    EXPECT_TRUE(servizi.prompts.texts().last().contains(QStringLiteral("Movimento n. 3 non considerato")));
    Lista_selezione &l = *f.Lista();
    EXPECT_EQ(l.griglia->footerText(l.Colonna(QStringLiteral("TGEN"))), QStringLiteral("173,91"));

    // Movement 3's total mended: 79,40 - 22 + 12,20 + 116,51; its 2,20 of
    // VAT in the 22 column beside 4,40 and 21,01.
    press(l.griglia, Qt::Key_F4);
    pump();
    EXPECT_EQ(f.Movxvrc().RecCount(), 0u);
    {
        Tabella m{QStringLiteral("MOVMAG")};
        apriTabella(m, m.Nome());
        modifica(m, 3, {{"TGEN", 12.20}});
    }
    const qsizetype messaggi = servizi.prompts.texts().size();
    f.ME_DATA->setDate(kGiorno);
    press(f.ME_DATA, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(servizi.prompts.texts().size(), messaggi);
    ASSERT_EQ(f.Movxvrc().RecCount(), 4u);
    EXPECT_EQ(l.griglia->footerText(l.Colonna(QStringLiteral("TGEN"))), QStringLiteral("186,11"));
    EXPECT_EQ(l.griglia->footerText(l.Colonna(QStringLiteral("TIV1"))), QStringLiteral("27,61"));
    f.close();
}

// The shipped template is the built-in layout.
TEST(ChiusuraCassaModello, TheShippedTemplateIsTheBuiltInLayout)
{
    QFile f(QStringLiteral(VORN_SOURCE_DIR "/models/Movimenti - Riepilogo Vendite al Dettaglio.rtm"));
    const QByteArray interno = TFM_SSMOVXVRC::Layout_interno();
    if (!f.open(QIODevice::ReadOnly) || f.readAll() != interno) {
        QFile nuovo(QStringLiteral(VORN_BINARY_DIR "/Movimenti - Riepilogo Vendite al Dettaglio.rtm"));
        if (nuovo.open(QIODevice::WriteOnly))
            nuovo.write(interno);
        ADD_FAILURE() << "models/ differs from the built-in layout; the layout is in "
                      << nuovo.fileName().toStdString();
    }
}
