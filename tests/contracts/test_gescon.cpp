// " Gestione Contratti" driven as the user does: the causal, the customer,
// the model and the frame typed, the discount and a charge row on page F7,
// the summary read back; a stored contract recalled by number, date and
// causal with its amounts with VAT filled in; the pages by their F-keys.

#include "contracts/u_gescon.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/contratti/contratto_vendita.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lists/u_listanew.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/page_control.h"
#include "platform/ui/scripted_services.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace vorn;
using namespace vorn::test;

namespace {

const QDate Data_contratto(2026, 3, 14);

// Causal 2 sells new vehicles (1 is an invoice causal); TAB_CON at 11 with
// the sigla "AB" and the vehicle discount code; the Panda at 15.000,00 with
// VAT (5 % at most) and two frames; customer 1/7; contract 12 of 14.03.2026
// stored without its amounts with VAT.
class ContrattoForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        for (auto [t, n] : std::initializer_list<std::pair<Tabella *, const char *>>{{&causali, "CAUSAMAG"},
                                                                                     {&tab_con, "TAB_CON"},
                                                                                     {&tab_mag, "TAB_MAG"},
                                                                                     {&condpag, "CONDPAG"},
                                                                                     {&iva, "TAB_IVA"},
                                                                                     {&mezzi, "MEZZI"},
                                                                                     {&mezzitel, "MEZZITEL"},
                                                                                     {&artvar, "ARTVAR"},
                                                                                     {&clienti, "CLIENTI"},
                                                                                     {&contratt, "CONTRATT"},
                                                                                     {&tab_tpa, "TAB_TPA"}})
            apriTabella(*t, QString::fromLatin1(n));
        aggiungi(causali, {{"DESC", "FATTURA"}, {"TIPO", "F"}});
        aggiungi(causali, {{"DESC", "VENDITA MEZZI NUOVI"}, {"TIPO", "Q"}});
        aggiungi(tab_con, {{"N_CONTRA", 11},
                           {"SIGLA", "AB"},
                           {"CODICESCOM", "SCMEZZO"},
                           {"CODICEIMM1", "IMMESE"},
                           {"CODICEIMM2", "IMMIVA"},
                           {"CODICETC1", "TARGA"}});
        aggiungi(tab_mag, {{"CODPAGAME", 1}, {"ESESCAUSA", "ESU"}});
        aggiungi(condpag, {{"PAGAMENTO", "Rimessa diretta"}});
        aggiungi(iva, {{"CODICE", "22"}, {"ALIQUOTA", 22}, {"ACC4", "V"}});
        aggiungi(iva, {{"CODICE", "ESU"}, {"ALIQUOTA", 0}, {"ESENZIONE", "Regime del margine"}});
        aggiungi(iva, {{"CODICE", "E15"}, {"ALIQUOTA", 0}, {"ESENZIONE", "Escluso art. 15"}});
        aggiungi(iva, {{"CODICE", "4"}, {"ALIQUOTA", 4}, {"ACC4", "V"}});
        aggiungi(mezzi, {{"CODICE", "PANDA"},
                         {"DESC", "Fiat Panda 1.2"},
                         {"UNITA_MISU", "NR"},
                         {"IMMLIB", "I"},
                         {"ALIQUOTA", "22"},
                         {"PREZZOLOR", 15000.00},
                         {"MAXSCONTO", 5}});
        aggiungi(mezzitel, {{"CODICE", "PANDA"},
                            {"TELAIO", "ZFA1"},
                            {"DESC", "Panda bianca"},
                            {"TARGA", "GA123BC"},
                            {"MOTORE", "169A4000"},
                            {"GIACENZA", 1}});
        aggiungi(mezzitel, {{"CODICE", "PANDA"}, {"TELAIO", "ZFA2"}, {"GIACENZA", 1}, {"IMPEGNATO", 1}});
        aggiungi(artvar, {{"CODICE", "SCMEZZO"}, {"DESC", "Sconto mezzo"}, {"ALIQUOTA", "22"}});
        aggiungi(artvar, {{"CODICE", "TARGA"}, {"DESC", "Targhetta"}, {"PREZZO", 100}, {"ALIQUOTA", "22"}});
        aggiungi(artvar, {{"CODICE", "IMMIVA"}, {"DESC", "Immatricolazione"}, {"PREZZO", 200}, {"ALIQUOTA", "22"}});
        aggiungi(artvar, {{"CODICE", "IMMESE"}, {"DESC", "Bolli"}, {"PREZZO", 150}, {"ALIQUOTA", "E15"}});
        aggiungi(tab_tpa, {{"CODICE", "CO"}, {"DESC", "Contanti"}, {"TIPO", "+"}, {"GESTOK", "CV"}});
        aggiungi(mezzi, {{"CODICE", "PUNTO"}, {"DESC", "Fiat Punto usata"}, {"USATO", 1}, {"MARCA", "FIAT"}});
        aggiungi(mezzitel, {{"CODICE", "PUNTO"}, {"TELAIO", "USATO1"}, {"GIACENZA", 1}});
        aggiungi(
            mezzitel,
            {{"CODICE", "PANDA"}, {"TELAIO", "ZFA3"}, {"GIACENZA", 1}, {"PREZZO", 1000.00}, {"PREZZOLOR", 1220.00}});
        aggiungi(clienti, {{"MMCC", 1},
                           {"SSSS", 8},
                           {"RAG_SOC", "Verdi Luca"},
                           {"COD_FISCAL", "VRDLCU80A01H501U"},
                           {"IVA_AGE", "4"}});
        aggiungi(clienti, {{"MMCC", 1},
                           {"SSSS", 7},
                           {"RAG_SOC", "Rossi Mario"},
                           {"COD_FISCAL", "RSSMRA70A01H501S"},
                           {"LOCALITA", "Padova"}});
        aggiungi(contratt, {{"NUMERO", 12},
                            {"DATA", Data_contratto},
                            {"CODCAUSA", 2},
                            {"MMCC", 1},
                            {"SSSS", 7},
                            {"PAGAMENTO", 1},
                            {"MEZZO", "PANDA"},
                            {"TELAIO", "ZFA1"},
                            {"PREZZO", 10000.00},
                            {"ALQLIS", "22"},
                            {"IMPSCO", 500.00},
                            {"ALQSCO", "22"},
                            {"SIGLA", "AB"},
                            {"NOTE", "Consegna in sede"}});
        ui::openForm(FM_GESCON);
        ASSERT_NE(FM_GESCON, nullptr);
        f = FM_GESCON;
        showActive(f);
    }
    void TearDown() override
    {
        if (FM_GESCON) {
            FM_GESCON->Domanda_uscita_attiva = false;
            FM_GESCON->close();
            pump();
        }
        area.reset();
    }
    // An invoiced contract of the test date, customer 1/7, the Panda's frame
    // ZFA3 at 1.000,00 and 22 %, with the fields given besides.
    void fatturato(int numero, const Valori &altri = {})
    {
        Valori v = {
            {"NUMERO", numero}, {"DATA", Data_contratto}, {"CODCAUSA", 2},    {"STATO", "F"},      {"MMCC", 1},
            {"SSSS", 7},        {"MEZZO", "PANDA"},       {"TELAIO", "ZFA3"}, {"PREZZO", 1000.00}, {"ALQLIS", "22"}};
        v.insert(v.end(), altri.begin(), altri.end());
        aggiungi(contratt, v);
    }
    QLineEdit *edit(const char *nome) { return f->findChild<QLineEdit *>(QString::fromLatin1(nome)); }
    QString etichetta(const char *nome) { return f->findChild<QLabel *>(QString::fromLatin1(nome))->text(); }
    void scrivi(const char *nome, const QString &testo)
    {
        QLineEdit *e = edit(nome);
        ASSERT_NE(e, nullptr) << nome;
        enterField(e, testo);
    }

    std::unique_ptr<AreaDiLavoro> area;
    ui::ScriptedServices servizi;
    Tabella causali, tab_con, tab_mag, condpag, iva, mezzi, mezzitel, artvar, clienti, contratt, tab_tpa;
    TFM_GESCON *f = nullptr;
};

} // namespace

TEST_F(ContrattoForm, NewContractWithCustomerVehicleFrameAndDiscount)
{
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    EXPECT_EQ(f->LB_D_CAUSALE->text(), QStringLiteral("VENDITA MEZZI NUOVI"));
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Contratto disponibile : 12"));
    EXPECT_EQ(f->ED_SIGLA->text(), QStringLiteral("AB"));
    EXPECT_EQ(f->LB_D_STATO->text(), QStringLiteral("** APERTO **"));
    EXPECT_EQ(f->AE_PAGAMENTO->text(), QStringLiteral("1"));

    scrivi("AE_MMCC", QStringLiteral("1"));
    scrivi("AE_SSSS", QStringLiteral("7"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(edit("ED_LOCALITA")->text(), QStringLiteral("Padova"));
    EXPECT_TRUE(edit("ED_COD_FISCAL")->isReadOnly());

    // The model's price with VAT leads: 15.000,00 is 12.295,08 without.
    scrivi("ED_MEZZO", QStringLiteral("panda"));
    EXPECT_EQ(f->ED_MEZZO->text(), QStringLiteral("PANDA"));
    EXPECT_EQ(f->LMDGB_MEZZO->title(), QStringLiteral(" Mezzo : Fiat Panda 1.2"));
    EXPECT_EQ(edit("AE_PREZZOLOR")->text(), QStringLiteral("15000,00"));
    EXPECT_EQ(edit("AE_PREZZO")->text(), QStringLiteral("12295,08"));
    EXPECT_EQ(edit("ED_ALQLIS")->text(), QStringLiteral("22"));

    // A committed frame typed opens the list of the free ones, where the
    // first is chosen; a free one typed is taken at once.
    int righe = -1;
    driveModal({[&](QWidget *d) {
        if (auto *v = listGrid(d))
            righe = v->model()->rowCount();
        press(QApplication::focusWidget(), Qt::Key_Return);
    }});
    scrivi("ED_TELAIO", QStringLiteral("ZFA2"));
    showActive(f);
    EXPECT_EQ(righe, 2); // ZFA1 and ZFA3
    EXPECT_EQ(f->ED_TELAIO->text(), QStringLiteral("ZFA1"));
    scrivi("ED_TELAIO", QString());
    EXPECT_TRUE(f->ED_MTARGA->text().isEmpty());
    scrivi("ED_TELAIO", QStringLiteral("zfa1"));
    EXPECT_EQ(f->ED_TELAIO->text(), QStringLiteral("ZFA1"));
    EXPECT_EQ(f->ED_MTARGA->text(), QStringLiteral("GA123BC"));
    EXPECT_EQ(f->LB_D_DTELAIO->text(), QStringLiteral("Panda bianca"));

    // 5 % off 15.000,00: 750,00 with VAT, 614,75 without, applied 14.250,00.
    press(f->ED_TELAIO, Qt::Key_F7);
    EXPECT_EQ(f->Pagina_corrente(), QStringLiteral("dxTS_IMPORTI"));
    scrivi("AE_SCONTO", QStringLiteral("5"));
    EXPECT_EQ(edit("AE_IMPSCOLOR")->text(), QStringLiteral("750,00"));
    EXPECT_EQ(edit("AE_IMPSCO")->text(), QStringLiteral("614,75"));
    EXPECT_EQ(edit("AE_PREZZOAPP")->text(), QStringLiteral("14250,00"));
    const qsizetype prima = servizi.prompts.texts().size();
    scrivi("AE_SCONTO", QStringLiteral("6"));
    ASSERT_EQ(servizi.prompts.texts().size(), prima + 1);
    EXPECT_EQ(servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! % Sconto maggiore del consentito. Max : 5,00"));
    EXPECT_TRUE(edit("AE_IMPSCOLOR")->text().isEmpty());
    scrivi("AE_SCONTO", QStringLiteral("5"));

    // Registration from the settings when the model was taken: 200 and
    // 244, and the exempt 150, shown as computed.
    EXPECT_EQ(edit("ED_CODIMMLIB")->text(), QStringLiteral("IMMIVA"));
    EXPECT_EQ(edit("AE_IMPIMMLIBL")->text(), QStringLiteral("244"));
    EXPECT_EQ(edit("AE_IMPIMMLIB")->text(), QStringLiteral("200"));
    EXPECT_EQ(edit("ED_CODIMMLIBE")->text(), QStringLiteral("IMMESE"));
    EXPECT_EQ(edit("AE_IMPIMMLIBE")->text(), QStringLiteral("150"));
    EXPECT_EQ(edit("ED_ALQIMME")->text(), QStringLiteral("E15"));

    // The plate from its code: 100 and 122 with VAT (as computed); the box empties
    // the rows and fills them again from the settings.
    scrivi("ED_CODTAR", QStringLiteral("targa"));
    EXPECT_EQ(edit("ED_CODTAR")->text(), QStringLiteral("TARGA"));
    EXPECT_EQ(edit("AE_IMPTARL")->text(), QStringLiteral("122"));
    EXPECT_EQ(edit("AE_IMPTAR")->text(), QStringLiteral("100"));
    EXPECT_EQ(etichetta("LB_D_TAR"), QStringLiteral("Totale €. 122,00"));
    f->BC_TAR->click();
    f->BC_TAR->click();
    ASSERT_FALSE(f->BC_TAR->isChecked());
    EXPECT_TRUE(edit("ED_CODTAR")->text().isEmpty());
    EXPECT_EQ(etichetta("LB_D_TAR"), QStringLiteral("Totale €. "));
    f->BC_TAR->click();
    EXPECT_EQ(edit("ED_CODTAR")->text(), QStringLiteral("TARGA"));
    EXPECT_EQ(edit("AE_IMPTARL")->text(), QStringLiteral("122"));

    // The summary: 12.295,08 - 614,75 + 200,00 + 100,00 = 11.980,33 at 22 %
    // (2.635,67) and 150,00 exempt: 12.130,33 + 2.635,67 = 14.766,00.
    // F2 brings the main page forward with the totals recomputed.
    press(edit("ED_CODTAR"), Qt::Key_F2);
    EXPECT_EQ(etichetta("LB_D_IMP_CHI"), QStringLiteral("12.130,33"));
    EXPECT_EQ(etichetta("LB_D_IMP_IVA"), QStringLiteral("2.635,67"));
    EXPECT_EQ(etichetta("LB_D_IMP_TOT"), QStringLiteral("14.766,00"));
    EXPECT_EQ(etichetta("LB_D_IMP_CHI_L"), QStringLiteral("14.766,00")); // 15.000 - 750 + 394 + 122

    // F10 saves: number 12 is taken, so the contract is 13 and the counter
    // follows; the frame is committed and the form cleared.
    ASSERT_TRUE(f->TB_CONF->isEnabled());
    const QDate data = f->ME_DATA->date();
    press(f->ED_MEZZO, Qt::Key_F10);
    contratt.Refresh();
    ASSERT_EQ(contratt.RecCount(), 2u) << servizi.prompts.texts().join(u'|').toStdString();
    contratt.Go(2);
    EXPECT_EQ(contratt.GetLong("NUMERO"), 13);
    EXPECT_EQ(contratt.GetDate("DATA"), data);
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Contratto n° 13 del ") +
                                            data.toString(QStringLiteral("dd.MM.yyyy")) +
                                            QStringLiteral(" registrato"));
    EXPECT_EQ(contratt.GetLong("CODCAUSA"), 2);
    EXPECT_EQ(contratt.GetLong("MMCC"), 1);
    EXPECT_EQ(contratt.GetLong("SSSS"), 7);
    EXPECT_EQ(contratt.GetTrimString("SIGLA"), QStringLiteral("AB"));
    EXPECT_EQ(contratt.GetTrimString("MEZZO"), QStringLiteral("PANDA"));
    EXPECT_EQ(contratt.GetTrimString("TELAIO"), QStringLiteral("ZFA1"));
    EXPECT_EQ(contratt.GetTrimString("CODTAR"), QStringLiteral("TARGA"));
    EXPECT_DOUBLE_EQ(contratt.GetDouble("IMPTAR"), 100.00);
    EXPECT_DOUBLE_EQ(contratt.GetDouble("PREZZO"), 12295.08);
    EXPECT_DOUBLE_EQ(contratt.GetDouble("SCONTO"), 5);
    EXPECT_DOUBLE_EQ(contratt.GetDouble("IMPSCO"), 614.75);
    EXPECT_DOUBLE_EQ(contratt.GetDouble("TIMPCHI"), 12130.33);
    EXPECT_DOUBLE_EQ(contratt.GetDouble("TIMPIVA"), 2635.67);
    EXPECT_DOUBLE_EQ(contratt.GetDouble("TIMPTOT"), 14766.00);
    EXPECT_DOUBLE_EQ(contratt.GetDouble("TIMPSAL"), 14766.00);
    tab_con.Refresh();
    tab_con.Go(1);
    EXPECT_EQ(tab_con.GetLong("N_CONTRA"), 13);
    mezzitel.Refresh();
    mezzitel.Go(1);
    EXPECT_DOUBLE_EQ(mezzitel.GetDouble("IMPECONTR"), 1);
    EXPECT_EQ(mezzitel.GetTrimString("TARGA"), QStringLiteral("GA123BC"));
    EXPECT_TRUE(f->ED_MEZZO->text().isEmpty());
    EXPECT_TRUE(f->TB_CONF->isEnabled());
}

// " Aggiorna" on a loaded contract saves it and shows it again; a blank
// causal is refused with the focus on it and nothing written.
TEST_F(ContrattoForm, UpdateKeepsTheContractOnTheForm)
{
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    scrivi("AE_NUMERO", QStringLiteral("12"));
    f->ME_DATA->setDate(Data_contratto);
    f->Dati_causale(true);
    ASSERT_EQ(f->ED_MEZZO->text(), QStringLiteral("PANDA")) << servizi.prompts.texts().join(u'|').toStdString();
    scrivi("ED_NOTE", QStringLiteral("Consegna a domicilio"));
    f->TB_CONFMOD->click();
    contratt.Refresh();
    ASSERT_EQ(contratt.RecCount(), 1u);
    contratt.Go(1);
    EXPECT_EQ(contratt.GetTrimString("NOTE"), QStringLiteral("Consegna a domicilio"))
        << servizi.prompts.texts().join(u'|').toStdString();
    // 10.000,00 - 500,00 = 9.500,00 at 22 %: 11.590,00.
    EXPECT_DOUBLE_EQ(contratt.GetDouble("TIMPTOT"), 11590.00);
    EXPECT_EQ(f->ED_MEZZO->text(), QStringLiteral("PANDA"));
    EXPECT_EQ(f->AE_NUMERO->text(), QStringLiteral("12"));
    mezzitel.Refresh();
    mezzitel.Go(1);
    EXPECT_DOUBLE_EQ(mezzitel.GetDouble("IMPECONTR"), 0); // the stored frame was already the contract's

    f->AE_CODCAUSA->setText(QString());
    f->TB_CONFMOD->click();
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Selezionare la causale"));
    EXPECT_EQ(QApplication::focusWidget(), f->AE_CODCAUSA);
}

// A save whose tables cannot be opened again keeps what it wrote and ends
// the form without its exit question.
TEST_F(ContrattoForm, ASaveEndsTheFormWhenItsTablesCannotBeReopened)
{
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    scrivi("AE_NUMERO", QStringLiteral("12"));
    f->ME_DATA->setDate(Data_contratto);
    f->Dati_causale(true);
    ASSERT_EQ(f->ED_MEZZO->text(), QStringLiteral("PANDA"));
    scrivi("ED_NOTE", QStringLiteral("Consegna a domicilio"));
    const std::filesystem::path file = iva.FilePath(), altrove = file.parent_path() / "TAB_IVA.OLD";
    std::filesystem::rename(file, altrove);
    servizi.prompts.calls.clear();
    QPointer<TFM_GESCON> forma(f);
    f->TB_CONFMOD->click();
    pump();
    std::filesystem::rename(altrove, file);
    contratt.Refresh();
    contratt.Go(1);
    EXPECT_EQ(contratt.GetTrimString("NOTE"), QStringLiteral("Consegna a domicilio"))
        << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(!forma || !forma->isVisible());
    EXPECT_FALSE(servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE ! Si è sicuri di uscire ?")))
        << servizi.prompts.texts().join(u'|').toStdString();
}

// " Uscita" on a contract with unsaved data asks "Si è sicuri di uscire ?",
// the form's own question with No preset; No keeps the form and what it
// holds, on the scripted service and on the real box with Enter or Esc. A
// stored contract asks once typed into, not as loaded.
TEST_F(ContrattoForm, LeavingAContractWithUnsavedDataAsks)
{
    auto esci = [&](int risposta) {
        servizi.prompts.calls.clear();
        servizi.prompts.answers = {risposta};
        windowClick(f->TB_EXIT);
        pump();
        return servizi.prompts.calls;
    };
    auto domanda = [](const std::vector<ui::PromptCall> &c) {
        return c.size() == 1 && c[0].text == u"ATTENZIONE ! Si è sicuri di uscire ?" && c[0].caption == u" Uscita " &&
               (c[0].flags & 0xFFF) == 292;
    };
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    scrivi("AE_MMCC", QStringLiteral("1"));
    scrivi("AE_SSSS", QStringLiteral("7"));
    scrivi("ED_MEZZO", QStringLiteral("panda"));
    scrivi("AE_PAGAMENTO", QStringLiteral("1"));
    ASSERT_EQ(f->ED_CLIENTE->text(), QStringLiteral("Rossi Mario"));
    const std::vector<ui::PromptCall> chiamate = esci(ui::IDNO);
    EXPECT_TRUE(domanda(chiamate)) << servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(chiamate.size(), 1u);
    EXPECT_EQ(chiamate[0].parent, f);
    ASSERT_EQ(FM_GESCON, f) << "No keeps the form";
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(f->ED_MEZZO->text(), QStringLiteral("PANDA"));
    EXPECT_EQ(edit("AE_PREZZOLOR")->text(), QStringLiteral("15000,00"));

    // The real box, child of the form: Enter (No preset) and Esc keep it.
    std::unique_ptr<ui::PromptService> scritte = ui::setPrompts(nullptr);
    for (int tasto : {Qt::Key_Return, Qt::Key_Escape}) {
        QWidget *padre = nullptr;
        QString testo;
        driveModal({[&](QWidget *d) {
            padre = d->parentWidget();
            if (auto *b = qobject_cast<QMessageBox *>(d))
                testo = b->text();
            windowKey(d, tasto);
        }});
        windowClick(f->TB_EXIT);
        pump();
        EXPECT_EQ(padre, f) << tasto;
        EXPECT_EQ(testo, QStringLiteral("ATTENZIONE ! Si è sicuri di uscire ?")) << tasto;
        ASSERT_EQ(FM_GESCON, f) << tasto;
        showActive(f);
    }
    ui::setPrompts(std::move(scritte));

    // A stored contract as loaded leaves without a word; typed into, it asks.
    press(f->ED_MEZZO, Qt::Key_F4);
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    f->ME_DATA->setDate(Data_contratto);
    scrivi("AE_NUMERO", QStringLiteral("12"));
    ASSERT_TRUE(f->Contratto().Caricato());
    scrivi("ED_NOTE", QStringLiteral("Consegna a domicilio"));
    EXPECT_TRUE(domanda(esci(ui::IDNO)));
    ASSERT_EQ(FM_GESCON, f);
    press(f->ED_MEZZO, Qt::Key_F4);
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    f->ME_DATA->setDate(Data_contratto);
    scrivi("AE_NUMERO", QStringLiteral("12"));
    ASSERT_TRUE(f->Contratto().Caricato());
    EXPECT_TRUE(esci(ui::IDNO).empty());
    EXPECT_EQ(FM_GESCON, nullptr);
}

// The warehouse setting's letter ("X" or "C" in ATTESCMOV) asks on leaving
// even an empty contract; Yes closes. Without it an empty one just closes.
TEST_F(ContrattoForm, TheSettingsLetterAsksOnLeavingEvenAnEmptyContract)
{
    const struct
    {
        const char *lettere;
        bool chiede;
    } casi[] = {{"C", true}, {"x", true}, {"FO", false}, {"", false}};
    for (const auto &c : casi) {
        if (FM_GESCON) {
            FM_GESCON->Domanda_uscita_attiva = false;
            FM_GESCON->close();
            pump();
        }
        modifica(tab_mag, 1, {{"ATTESCMOV", QString::fromLatin1(c.lettere)}});
        tab_mag.Unlock(0);
        ui::openForm(FM_GESCON);
        ASSERT_NE(FM_GESCON, nullptr) << c.lettere;
        f = FM_GESCON;
        showActive(f);
        servizi.prompts.calls.clear();
        servizi.prompts.answers = {ui::IDYES};
        windowClick(f->TB_EXIT);
        pump();
        EXPECT_EQ(servizi.prompts.texts(),
                  c.chiede ? QStringList{QStringLiteral("ATTENZIONE ! Si è sicuri di uscire ?")} : QStringList())
            << c.lettere;
        EXPECT_EQ(FM_GESCON, nullptr) << c.lettere;
    }
}

TEST_F(ContrattoForm, StoredContractLoadsWithItsAmountsWithVat)
{
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    f->ME_DATA->setDate(Data_contratto);
    scrivi("AE_NUMERO", QStringLiteral("12"));
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Modifica Contratto n° 12 del 14.03.2026"));
    EXPECT_EQ(f->ED_MEZZO->text(), QStringLiteral("PANDA"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(edit("ED_NOTE")->text(), QStringLiteral("Consegna in sede"));
    // Amounts without forced decimals.
    EXPECT_EQ(edit("AE_PREZZOLOR")->text(), QStringLiteral("12200"));
    EXPECT_EQ(edit("AE_IMPSCOLOR")->text(), QStringLiteral("610"));
    EXPECT_EQ(edit("AE_PREZZOAPP")->text(), QStringLiteral("11590"));
    EXPECT_EQ(f->ED_TELAIO->text(), QStringLiteral("ZFA1"));
    EXPECT_EQ(f->ED_MTARGA->text(), QStringLiteral("GA123BC"));
    EXPECT_TRUE(f->AE_NUMERO->isReadOnly());
    EXPECT_TRUE(f->Contratto().Caricato());
    EXPECT_FALSE(f->Contratto().Sola_lettura());
    // 10.000 - 500 = 9.500,00 at 22 %: 2.090,00 VAT, 11.590,00.
    EXPECT_EQ(etichetta("LB_D_IMP_CHI"), QStringLiteral("9.500,00"));
    EXPECT_EQ(etichetta("LB_D_IMP_TOT"), QStringLiteral("11.590,00"));
    EXPECT_EQ(etichetta("LB_D_IMP_SAL"), QStringLiteral("11.590,00"));

    // F4 lets it go: a new contract.
    press(f->ED_MEZZO, Qt::Key_F4);
    EXPECT_FALSE(f->Contratto().Caricato());
    EXPECT_TRUE(f->ED_MEZZO->text().isEmpty());
}

// The plate and transfer boxes ("Attiva" in their groups): ticking fills the
// plate parts from the settings; a loaded contract ticks the box of a stored
// plate amount without touching it; a missing discount code is said when a
// model is taken.
TEST_F(ContrattoForm, PlateAndTransferBoxesAndTheDiscountCode)
{
    auto *tar = child<QCheckBox>(f, "BC_TAR");
    auto *pas = child<QCheckBox>(f, "BC_PAS");
    EXPECT_EQ(tar->text(), QStringLiteral("Attiva"));
    EXPECT_EQ(pas->text(), QStringLiteral("Attiva"));
    EXPECT_TRUE(child<QWidget>(f, "LMDGB_TAR")->isAncestorOf(tar));
    EXPECT_TRUE(child<QWidget>(f, "LMDGB_PAS")->isAncestorOf(pas));

    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    scrivi("ED_MEZZO", QStringLiteral("PANDA"));
    press(f->ED_MEZZO, Qt::Key_F7);
    tar->click();
    EXPECT_EQ(edit("ED_CODTAR")->text(), QStringLiteral("TARGA"));
    EXPECT_EQ(edit("AE_IMPTARL")->text(), QStringLiteral("122"));
    tar->click();
    EXPECT_TRUE(edit("ED_CODTAR")->text().isEmpty());
    EXPECT_TRUE(edit("AE_IMPTARL")->text().isEmpty());
    press(f->ED_MEZZO, Qt::Key_F4);

    contratt.Go(1);
    contratt.ReplaceString("CODTAR", QStringLiteral("TARGA"));
    contratt.ReplaceDouble("IMPTAR", 80.00);
    contratt.ReplaceDouble("IMPTARL", 97.60);
    contratt.ReplaceString("ALQTAR", QStringLiteral("22"));
    contratt.Commit();
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    f->ME_DATA->setDate(Data_contratto);
    scrivi("AE_NUMERO", QStringLiteral("12"));
    ASSERT_TRUE(f->Contratto().Caricato());
    EXPECT_TRUE(tar->isChecked());
    EXPECT_FALSE(pas->isChecked());
    EXPECT_EQ(edit("AE_IMPTARL")->text(), QStringLiteral("97,6"));
    press(f->ED_MEZZO, Qt::Key_F4);

    tab_con.Go(1);
    tab_con.ReplaceString("CODICESCOM", QStringLiteral("NOSCONTO"));
    tab_con.Commit();
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    const qsizetype prima = servizi.prompts.texts().size();
    scrivi("ED_MEZZO", QStringLiteral("PANDA"));
    EXPECT_EQ(servizi.prompts.texts().mid(prima),
              QStringList{QStringLiteral("ATTENZIONE ! Codice \"NOSCONTO\" per Sconto Mezzo, inesistente")});
}

TEST_F(ContrattoForm, PagesByTheirKeysAndTheScreen)
{
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    // Amounts and insurance come with the vehicle.
    scrivi("ED_MEZZO", QStringLiteral("PANDA"));
    const std::pair<int, const char *> tasti[] = {
        {Qt::Key_F12, "dxTS_CLIENTE"},      {Qt::Key_F7, "dxTS_IMPORTI"},       {Qt::Key_F6, "dxTS_PERMUTA"},
        {Qt::Key_F8, "dxTS_FINANZIAMENTO"}, {Qt::Key_F5, "dxTS_ASSICURAZIONE"}, {Qt::Key_F11, "dxTS_ALTRI"},
        {Qt::Key_F9, "dxTS_ACCESSORI"},     {Qt::Key_F2, "dxTS_ACCESSORI"}, // F2 does nothing in the lines
        {Qt::Key_F9, "dxTS_DATI"},
    };
    for (const auto &[tasto, pagina] : tasti) {
        press(QApplication::focusWidget(), tasto);
        EXPECT_EQ(f->Pagina_corrente(), QString::fromLatin1(pagina)) << pagina;
        EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << pagina << ui::layoutFaults(f).join(u'\n').toStdString();
    }
}

// The reset to a new contract: no deletion or invoice, no amounts or
// insurance page before the vehicle, the pages of an invoiced contract open
// again, the company's entry date proposed; F4 asks nothing. The customer's
// fiscal labels as the squares beside them name them.
TEST_F(ContrattoForm, ResetToANewContract)
{
    auto etichetta_di = [&](const char *campo) {
        for (QLabel *l : f->findChildren<QLabel *>())
            if (l->buddy() == edit(campo))
                return l->text();
        return QString();
    };
    EXPECT_EQ(etichetta_di("ED_COD_PARTIV"), QStringLiteral("P.Iva"));
    EXPECT_EQ(etichetta_di("ED_COD_FISCAL"), QStringLiteral("C.Fisc."));
    ui::PageControl *pagine = f->dxTE_DOCUMENTO;
    auto scheda = [&](const char *nome) {
        return pagine->isTabVisible(pagine->indexOf(f->findChild<QWidget *>(QString::fromLatin1(nome))));
    };
    auto pulsanti_nuovo = [&] {
        EXPECT_FALSE(f->TB_ELIMINA->isVisibleTo(f));
        EXPECT_FALSE(f->TB_FATTURA->isVisibleTo(f));
        EXPECT_TRUE(f->TB_CONF->isVisibleTo(f));
        EXPECT_TRUE(f->TB_CONFMOD->isVisibleTo(f));
    };
    pulsanti_nuovo();
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    EXPECT_FALSE(scheda("dxTS_IMPORTI"));
    EXPECT_FALSE(scheda("dxTS_ASSICURAZIONE"));
    press(QApplication::focusWidget(), Qt::Key_F7);
    EXPECT_EQ(f->Pagina_corrente(), QStringLiteral("dxTS_DATI"));
    scrivi("ED_MEZZO", QStringLiteral("PANDA"));
    EXPECT_TRUE(scheda("dxTS_IMPORTI"));
    EXPECT_TRUE(scheda("dxTS_ASSICURAZIONE"));
    EXPECT_TRUE(f->findChild<QWidget *>(QStringLiteral("BTR_PROMOZIONI"))->isEnabled());
    EXPECT_TRUE(f->findChild<QWidget *>(QStringLiteral("BTR_TAR"))->isEnabled());

    // F4 through the window: the contract goes without a question.
    scrivi("ED_CLIENTE", QStringLiteral("Bianchi Anna"));
    const qsizetype domande = servizi.prompts.texts().size();
    windowKey(f->ED_CLIENTE, Qt::Key_F4);
    EXPECT_EQ(servizi.prompts.texts().size(), domande) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(f->ED_MEZZO->text().isEmpty());
    EXPECT_TRUE(f->ED_CLIENTE->text().isEmpty());
    EXPECT_FALSE(scheda("dxTS_IMPORTI"));

    // A used-vehicle sale: plate, promotions and insurance stay shut.
    aggiungi(causali, {{"DESC", "VENDITA USATO"}, {"TIPO", "Q"}, {"USATO", "S"}});
    scrivi("AE_CODCAUSA", QStringLiteral("3"));
    scrivi("ED_MEZZO", QStringLiteral("PUNTO"));
    showActive(f);
    EXPECT_TRUE(scheda("dxTS_IMPORTI"));
    EXPECT_FALSE(scheda("dxTS_ASSICURAZIONE"));
    for (const char *b : {"BTR_TAR", "BTR_ALQTAR", "BTR_IMMLIB", "BTR_PROMOZIONI", "BC_TAR"})
        EXPECT_FALSE(f->findChild<QWidget *>(QString::fromLatin1(b))->isEnabled()) << b;
    for (const char *b : {"BTR_PAS", "BTR_ALQPAS", "BC_PAS"})
        EXPECT_TRUE(f->findChild<QWidget *>(QString::fromLatin1(b))->isEnabled()) << b;
    // The list price under the margin scheme; no vehicle discount, so no code for it.
    EXPECT_EQ(edit("ED_ALQLIS")->text(), QStringLiteral("ESU"));
    EXPECT_TRUE(edit("ED_ALQSCO")->text().isEmpty());

    // An invoiced contract with a plate: the plate ticked at loading; F4
    // opens its pages again.
    fatturato(20, {{"CODTAR", "TARGA"}, {"IMPTAR", 100.00}, {"ALQTAR", "22"}});
    press(QApplication::focusWidget(), Qt::Key_F4);
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    f->ME_DATA->setDate(Data_contratto);
    scrivi("AE_NUMERO", QStringLiteral("20"));
    ASSERT_TRUE(f->Contratto().Caricato());
    EXPECT_TRUE(f->BC_TAR->isChecked());
    EXPECT_FALSE(f->BC_PAS->isChecked());
    EXPECT_FALSE(f->findChild<QWidget *>(QStringLiteral("dxTS_IMPORTI"))->isEnabled());
    EXPECT_FALSE(f->TB_FATTURA->isVisibleTo(f));
    press(QApplication::focusWidget(), Qt::Key_F4);
    pulsanti_nuovo();
    EXPECT_TRUE(f->findChild<QWidget *>(QStringLiteral("dxTS_IMPORTI"))->isEnabled());
    EXPECT_FALSE(f->ED_MEZZO->isReadOnly());

    // An open stored contract can be deleted and invoiced.
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    f->ME_DATA->setDate(Data_contratto);
    scrivi("AE_NUMERO", QStringLiteral("12"));
    ASSERT_TRUE(f->Contratto().Caricato());
    EXPECT_TRUE(f->TB_ELIMINA->isVisibleTo(f));
    EXPECT_TRUE(f->TB_FATTURA->isVisibleTo(f));

    // A company that closes by its entry date proposes that date.
    Tabella ditta;
    apriTabella(ditta, QStringLiteral("DITTA"));
    if (ditta.RecCount() == 0)
        aggiungi(ditta, {{"DI_CONCHI", "S"}, {"DI_DATAENT", QDate(2026, 2, 1)}});
    else {
        ditta.Go(1);
        ditta.ReplaceString("DI_CONCHI", QStringLiteral("S"));
        ditta.ReplaceDate("DI_DATAENT", QDate(2026, 2, 1));
        ditta.Commit();
    }
    press(QApplication::focusWidget(), Qt::Key_F4);
    EXPECT_EQ(f->ME_DATA->date(), QDate(2026, 2, 1));
}

// A charge code or a VAT code that cannot be taken opens its lookup, with
// no message of its own; so does a list-price code unfit for the sale.
TEST_F(ContrattoForm, UnknownChargeAndVatCodesOpenTheirLookups)
{
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    scrivi("ED_MEZZO", QStringLiteral("PANDA"));
    press(QApplication::focusWidget(), Qt::Key_F7);
    ASSERT_EQ(f->Pagina_corrente(), QStringLiteral("dxTS_IMPORTI"));
    const std::pair<const char *, const char *> casi[] = {
        {"ED_CODTAR", "NESSUNO"}, {"ED_ALQTAR", "99"}, {"ED_ALQLIS", "ESU"}};
    for (const auto &[campo, testo] : casi) {
        SCOPED_TRACE(campo);
        const qsizetype prima = servizi.prompts.texts().size();
        EXPECT_TRUE(closeModalOf([&] { scrivi(campo, QString::fromLatin1(testo)); }));
        showActive(f);
        EXPECT_EQ(servizi.prompts.texts().size(), prima) << servizi.prompts.texts().join(u'|').toStdString();
    }
}

// Loading says so in the status bar while its messages come; a loaded
// contract keeps its customer's person read-only. A blocked customer
// empties every customer field and opens the person again; the customer
// list left without a choice puts the accepted customer back.
TEST_F(ContrattoForm, LoadingAndTakingTheCustomer)
{
    aggiungi(contratt, {{"NUMERO", 30},
                        {"DATA", Data_contratto},
                        {"CODCAUSA", 2},
                        {"MMCC", 1},
                        {"SSSS", 99},
                        {"PAGAMENTO", 1},
                        {"MEZZO", "PANDA"},
                        {"TELAIO", "ZFA3"},
                        {"SIGLA", "xy"}});
    aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 9}, {"RAG_SOC", "Neri Carlo"}, {"NOTE2", "**"}});
    aggiungi(clienti, {{"MMCC", 1},
                       {"SSSS", 10},
                       {"RAG_SOC", "Gialli Ugo"},
                       {"NOME", "Ugo"},
                       {"COD_FISCAL", "GLLGUO70A01H501X"},
                       {"TELEFONO", "049 123456"},
                       {"EMAIL", "ugo@gialli.it"}});
    QString stato_al_messaggio;
    servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text == u"ATTENZIONE ! Cliente inesistente")
            stato_al_messaggio = f->SB_INFO->panelText(0);
    };
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    f->ME_DATA->setDate(Data_contratto);
    scrivi("AE_NUMERO", QStringLiteral("30"));
    servizi.prompts.onCall = nullptr;
    ASSERT_TRUE(f->Contratto().Caricato());
    EXPECT_EQ(stato_al_messaggio, QStringLiteral(" Caricamento Contratto in corso ..."));
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Modifica Contratto n° 30 del 14.03.2026"));
    EXPECT_EQ(f->ED_SIGLA->text(), QStringLiteral("xy")); // the sigla as stored
    for (const char *n :
         {"ED_NOME", "ED_COGNOME", "ED_LOCANA", "ED_PROVNA", "ME_DATANA", "ED_COD_PARTIV", "ED_COD_FISCAL"})
        EXPECT_TRUE(edit(n)->isReadOnly()) << n;
    EXPECT_FALSE(f->CB_SESSO->isEnabled());
    EXPECT_FALSE(f->findChild<QWidget *>(QStringLiteral("BTR_LOCANA"))->isVisibleTo(f));

    press(QApplication::focusWidget(), Qt::Key_F4);
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    scrivi("AE_MMCC", QStringLiteral("1"));
    scrivi("AE_SSSS", QStringLiteral("10"));
    ASSERT_EQ(f->ED_CLIENTE->text(), QStringLiteral("Gialli Ugo"));
    EXPECT_EQ(QApplication::focusWidget(), f->ED_CLIENTE);
    EXPECT_TRUE(edit("ED_NOME")->isReadOnly());
    // The list left with Esc: the accepted customer is back.
    f->ED_CLIENTE->setText(QStringLiteral("Altro"));
    EXPECT_TRUE(closeModalOf([&] { f->findChild<QAbstractButton *>(QStringLiteral("BTR_CLIENTE"))->click(); }));
    showActive(f);
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("Gialli Ugo"));
    EXPECT_EQ(f->AE_SSSS->text(), QStringLiteral("10"));

    scrivi("AE_SSSS", QStringLiteral("9"));
    EXPECT_EQ(servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Impossibile emettere un Contratto per questo cliente"));
    for (const char *n : {"AE_MMCC", "AE_SSSS", "ED_CLIENTE", "ED_NOME", "ED_COD_FISCAL", "ED_TELEFONO", "ED_EMAIL"})
        EXPECT_TRUE(edit(n)->text().isEmpty()) << n;
    EXPECT_FALSE(edit("ED_NOME")->isReadOnly());
    EXPECT_TRUE(f->CB_SESSO->isEnabled());
    EXPECT_TRUE(f->findChild<QWidget *>(QStringLiteral("BTR_LOCANA"))->isVisibleTo(f));
}

// With an accepted account, a customer name emptied comes back and is
// sought again: the customer found is the one in use, which is not taken
// again (what was typed over its address stays); the name typed in other
// letters stands as typed.
TEST_F(ContrattoForm, AnEmptiedCustomerNameComesBack)
{
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    scrivi("AE_MMCC", QStringLiteral("1"));
    scrivi("AE_SSSS", QStringLiteral("7"));
    ASSERT_EQ(f->ED_CLIENTE->text(), QStringLiteral("Rossi Mario"));
    scrivi("ED_LOCALITA", QStringLiteral("Venezia"));
    scrivi("ED_CLIENTE", QString());
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("Rossi Mario"));
    EXPECT_EQ(edit("ED_LOCALITA")->text(), QStringLiteral("Venezia"));
    scrivi("ED_CLIENTE", QStringLiteral("rossi mario"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("rossi mario"));
    EXPECT_EQ(f->AE_SSSS->text(), QStringLiteral("7"));
}

// Every table of the form is opened at show: one missing closes the form
// there, after its message, and not at the first accessory line.
TEST_F(ContrattoForm, ATableMissingAtShowClosesTheForm)
{
    EXPECT_EQ(f->TB_EXIT->text(), QStringLiteral("Uscita"));
    f->Domanda_uscita_attiva = false;
    f->close();
    pump();
    ASSERT_EQ(FM_GESCON, nullptr);
    for (const char *nome : {"ARTCATA", "LISTINI", "TAB_AGG"}) {
        Tabella t;
        apriTabella(t, QString::fromLatin1(nome));
        const std::filesystem::path file = t.FilePath(), altrove = file.parent_path() / "TABELLA.OLD";
        t.Close();
        std::filesystem::rename(file, altrove);
        servizi.prompts.calls.clear();
        ui::openForm(FM_GESCON);
        pump();
        EXPECT_TRUE(!FM_GESCON || !FM_GESCON->isVisible()) << nome;
        EXPECT_FALSE(servizi.prompts.texts().isEmpty()) << nome;
        if (FM_GESCON) {
            FM_GESCON->close();
            pump();
        }
        std::filesystem::rename(altrove, file);
    }
    // A table only the accessory lines use is not one of them.
    Tabella agenti;
    apriTabella(agenti, QStringLiteral("AGENTI"));
    const std::filesystem::path file = agenti.FilePath(), altrove = file.parent_path() / "TABELLA.OLD";
    agenti.Close();
    std::filesystem::rename(file, altrove);
    ui::openForm(FM_GESCON);
    std::filesystem::rename(altrove, file);
    ASSERT_NE(FM_GESCON, nullptr);
    f = FM_GESCON;
    showActive(f);
    EXPECT_TRUE(f->isVisible());
}

// A loaded contract shows its own payment, frame, model and trade-in VAT
// descriptions: browsing to a contract without them leaves none of the
// previous one's; a closed contract's customer and invoice reference are
// not to be typed into.
TEST_F(ContrattoForm, ALoadedContractShowsItsOwnDescriptions)
{
    aggiungi(iva, {{"CODICE", "A22"}, {"ALIQUOTA", 22}, {"ACC4", "A"}, {"DESCRIZION", "Acquisti 22%"}});
    contratt.Go(1);
    contratt.ReplaceString("IVA_P", QStringLiteral("A22"));
    contratt.Commit();
    aggiungi(contratt,
             {{"NUMERO", 13}, {"DATA", Data_contratto}, {"CODCAUSA", 2}, {"MMCC", 1}, {"SSSS", 7}, {"MEZZO", "NOPE"}});
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    f->ME_DATA->setDate(Data_contratto);
    scrivi("AE_NUMERO", QStringLiteral("12"));
    ASSERT_TRUE(f->Contratto().Caricato());
    EXPECT_EQ(f->LB_D_IVA_P->text(), QStringLiteral("Acquisti 22%"));
    EXPECT_EQ(f->LB_D_DTELAIO->text(), QStringLiteral("Panda bianca"));
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("Rimessa diretta"));
    EXPECT_EQ(f->LMDGB_MEZZO->title(), QStringLiteral(" Mezzo : Fiat Panda 1.2"));
    for (const char *n : {"ED_LOCALITA", "AE_PAGAMENTO", "CB_LISTINO"})
        EXPECT_TRUE(child<QWidget>(f, n)->isEnabled()) << n;

    servizi.prompts.calls.clear();
    f->TB_NEXT->click();
    pump();
    ASSERT_EQ(f->AE_NUMERO->text(), QStringLiteral("13"));
    EXPECT_TRUE(servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE ! Mezzo inesistente")));
    EXPECT_EQ(f->LMDGB_MEZZO->title(), QStringLiteral(" Riferimento Mezzo "));
    for (QLabel *l : {f->LB_D_IVA_P, f->LB_D_DTELAIO, f->LB_D_PAGAMENTO})
        EXPECT_TRUE(l->text().isEmpty()) << l->objectName().toStdString();

    press(f->ED_MEZZO, Qt::Key_F4);
    fatturato(21);
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    f->ME_DATA->setDate(Data_contratto);
    scrivi("AE_NUMERO", QStringLiteral("21"));
    ASSERT_TRUE(f->Contratto().Chiuso());
    for (const char *n : {"ED_LOCALITA", "ED_INDIRIZZO", "AE_PAGAMENTO", "CB_LISTINO", "AE_NUMFAT"})
        EXPECT_FALSE(child<QWidget>(f, n)->isEnabled()) << n;
    press(f->ED_SIGLA, Qt::Key_F4);
    EXPECT_TRUE(child<QWidget>(f, "ED_LOCALITA")->isEnabled());
}

// The causal list left without a choice starts a new contract; the
// contracts list left so puts the focus on the causal; a contract chosen
// there is loaded.
TEST_F(ContrattoForm, CausalAndContractListsWithoutAndWithAChoice)
{
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    scrivi("ED_MEZZO", QStringLiteral("PANDA"));
    // "Causali": code 70, description 300; the window sized on them.
    QString titolo;
    int larghezza = 0;
    driveModal({[&](QWidget *m) {
        titolo = m->windowTitle().trimmed();
        larghezza = m->width();
        press(QApplication::focusWidget(), Qt::Key_Escape);
    }});
    f->findChild<QAbstractButton *>(QStringLiteral("BTR_CAUSALE"))->click();
    showActive(f);
    EXPECT_EQ(titolo, QStringLiteral("Causali"));
    EXPECT_EQ(larghezza, TFM_LISTANEW::Larghezza_finestra(70 + 300));
    EXPECT_TRUE(f->ED_MEZZO->text().isEmpty());
    EXPECT_TRUE(f->AE_CODCAUSA->text().isEmpty());

    focusOn(edit("ED_NOTE"));
    EXPECT_TRUE(closeModalOf([&] { f->findChild<QAbstractButton *>(QStringLiteral("BTR_NUMERO"))->click(); }));
    showActive(f);
    EXPECT_EQ(QApplication::focusWidget(), f->AE_CODCAUSA);
    EXPECT_FALSE(f->Contratto().Caricato());

    driveModal({[](QWidget *) { press(QApplication::focusWidget(), Qt::Key_Return); }});
    f->findChild<QAbstractButton *>(QStringLiteral("BTR_NUMERO"))->click();
    showActive(f);
    ASSERT_TRUE(f->Contratto().Caricato()) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(f->AE_NUMERO->text(), QStringLiteral("12"));
    EXPECT_EQ(f->ED_MEZZO->text(), QStringLiteral("PANDA"));
}

// The lists of the header, customer, trade-in, financing and down-payment
// fields under their own captions; each left without a choice empties its
// fields.
TEST_F(ContrattoForm, ListsOfThePagesUnderTheirCaptions)
{
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    edit("ED_LOCANA")->setText(QStringLiteral("Padova"));
    edit("ED_PROVNA")->setText(QStringLiteral("PD"));
    scrivi("ED_IVA_AGE", QStringLiteral("4"));
    edit("ED_TIPO_D1")->setText(QStringLiteral("CO"));
    edit("ED_NOTE_D1")->setText(QStringLiteral("Contanti"));
    f->AE_COMMESSA->setText(QStringLiteral("5"));
    edit("ED_PROPRIETA")->setText(QStringLiteral("Bianchi Ugo"));
    edit("AE_PREZZOTRA")->setText(QStringLiteral("5000"));
    edit("ED_CODICE_P")->setText(QStringLiteral("XYZ"));
    // Each list with its columns as caption:width. The window is sized on
    // the columns' widths; a column may grow to fit its texts and the last
    // one stretches to the window.
    const struct
    {
        const char *pulsante, *titolo, *colonne;
    } casi[] = {{"BTR_LOCANA", "Comune", "comune:250|prov.:30"},
                {"BTR_IVAAGE", "Aliquota agevolata", "codice:50|descrizione:200"},
                {"BTR_IVA_P", "Codice Iva", "codice:50|descrizione:200"},
                {"BTR_AZIENDA", "Selezionare la finanziaria", "codice:70|descrizione:300"},
                {"BTR_COMMESSA", "Descrizioni Commesse", "numero:70|descrizione:200"},
                {"BTR_CODICE_P", "Mezzi", "codice:150|descrizione:300"},
                {"BTR_D1", "Selezionare il tipo di pagamento", "codice:70|descrizione:300"},
                {"BTR_PAGAMENTO", "Tipo pagamento", "codice:70|descrizione:300"},
                // Columns without a width of their own.
                {"BTR_CLIENTEINC", "Clienti", "ragione sociale:0|mmcc:0|ssss:0|p.iva:0|cod.fiscale:0|località:0"},

                {"BTR_ESENZIONE", "Esenzione Iva", "codice:0|esenzione:0"}};
    edit("ED_AZIENDA_F")->setText(QStringLiteral("Banca qualsiasi"));
    for (const auto &caso : casi) {
        SCOPED_TRACE(caso.pulsante);
        QString visto;
        QStringList colonne;
        int larghezza_finestra = 0;
        driveModal({[&](QWidget *m) {
            visto = m->windowTitle();
            larghezza_finestra = m->width();
            if (auto *v = listGrid(m)) {
                const QHeaderView *testa = v->findChild<QHeaderView *>();
                for (int c = 0; c < v->model()->columnCount(); ++c)
                    if (!testa || !testa->isSectionHidden(c))
                        colonne << v->model()->headerData(c, Qt::Horizontal).toString().toLower() + u':' +
                                       QString::number(testa ? testa->sectionSize(c) : -1);
            }
            press(QApplication::focusWidget(), Qt::Key_Escape);
        }});
        f->findChild<QAbstractButton *>(QString::fromLatin1(caso.pulsante))->click();
        showActive(f);
        EXPECT_EQ(visto.trimmed(), QString::fromUtf8(caso.titolo));
        if (caso.colonne) {
            const QStringList attese = QString::fromUtf8(caso.colonne).split(u'|');
            int somma = 0;
            for (const QString &a : attese)
                somma += a.section(u':', 1).toInt();
            ASSERT_EQ(colonne.size(), attese.size()) << colonne.join(u'|').toStdString();
            for (qsizetype i = 0; i < attese.size(); ++i) {
                EXPECT_EQ(colonne[i].section(u':', 0, 0), attese[i].section(u':', 0, 0));
                EXPECT_GE(colonne[i].section(u':', 1).toInt(), attese[i].section(u':', 1).toInt())
                    << colonne[i].toStdString();
            }
            if (somma > 0) {
                EXPECT_EQ(larghezza_finestra, TFM_LISTANEW::Larghezza_finestra(somma));
            }
        }
    }
    EXPECT_TRUE(edit("ED_AZIENDA_F")->text().isEmpty());
    for (const char *campo : {"ED_LOCANA", "ED_PROVNA", "ED_IVA_AGE", "ED_TIPO_D1", "ED_NOTE_D1", "AE_COMMESSA",
                              "ED_PROPRIETA", "ED_CODICE_P"})
        EXPECT_TRUE(edit(campo)->text().isEmpty()) << campo;
    EXPECT_EQ(edit("AE_PREZZOTRA")->text(), QStringLiteral("5000")); // the mandate's price stays
}

// On an invoiced contract a page brought forward puts the focus on the
// field still open there.
TEST_F(ContrattoForm, PagesOfAnInvoicedContractFocusTheirOpenField)
{
    fatturato(21);
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    f->ME_DATA->setDate(Data_contratto);
    scrivi("AE_NUMERO", QStringLiteral("21"));
    ASSERT_TRUE(f->Contratto().Chiuso());
    // The tabs chosen as by a click, from a field of another page.
    ui::PageControl *pagine = f->dxTE_DOCUMENTO;
    const std::pair<const char *, const char *> casi[] = {{"dxTS_ALTRI", "ED_NOTE"}, {"dxTS_DATI", "ED_SIGLA"}};
    for (const auto &[pagina, campo] : casi) {
        SCOPED_TRACE(pagina);
        focusOn(edit("ED_MTARGA"));
        pagine->setCurrentWidget(f->findChild<QWidget *>(QString::fromLatin1(pagina)));
        pump();
        EXPECT_EQ(QApplication::focusWidget(), edit(campo));
    }
    windowKey(QApplication::focusWidget(), Qt::Key_F9);
    QWidget *griglia = f->findChild<QWidget *>(QStringLiteral("DBG_CON"));
    EXPECT_TRUE(griglia->hasFocus() || griglia->isAncestorOf(QApplication::focusWidget()));
}

// A taxed row priced from its code shows its amounts as computed; an
// exempt one typed shows two decimals.
TEST_F(ContrattoForm, ChargeAmountsFromACodeShowAsComputed)
{
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    scrivi("ED_MEZZO", QStringLiteral("PANDA"));
    press(QApplication::focusWidget(), Qt::Key_F7);
    scrivi("ED_CODIMMLIBE", QString());
    EXPECT_TRUE(edit("AE_IMPIMMLIBE")->text().isEmpty());
    scrivi("ED_CODIMMLIBE", QStringLiteral("immese"));
    EXPECT_EQ(edit("AE_IMPIMMLIBE")->text(), QStringLiteral("150,00"));
    scrivi("ED_CODTAR", QStringLiteral("TARGA"));
    EXPECT_EQ(edit("AE_IMPTAR")->text(), QStringLiteral("100"));
    EXPECT_EQ(edit("AE_IMPTARL")->text(), QStringLiteral("122"));
}

// The two lookups of a charge row as they open: the codes' list where the
// typed code would stand, from the first code past the last one; the VAT
// codes' list under its own caption with code and description only.
TEST_F(ContrattoForm, ChargeRowLookupsOpenWhereAndAsTheyShould)
{
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    scrivi("ED_MEZZO", QStringLiteral("PANDA"));
    press(QApplication::focusWidget(), Qt::Key_F7);
    struct Vista
    {
        QString titolo, codice;
        QStringList colonne;
    };
    const auto apri = [&](const char *pulsante) {
        Vista v;
        driveModal({[&v](QWidget *d) {
            v.titolo = d->windowTitle();
            if (QAbstractItemView *g = listGrid(d)) {
                for (int c = 0; c < g->model()->columnCount(); ++c)
                    v.colonne << g->model()->headerData(c, Qt::Horizontal).toString();
                v.codice = g->model()->index(g->currentIndex().row(), 0).data().toString().trimmed();
            }
            press(QApplication::focusWidget(), Qt::Key_Escape);
        }});
        f->findChild<QAbstractButton *>(QString::fromLatin1(pulsante))->click();
        showActive(f);
        return v;
    };
    // Codes in order: IMMESE, IMMIVA, SCMEZZO, TARGA.
    const std::pair<const char *, const char *> inizi[] = {
        {"TAR", "TARGA"}, {"SA", "SCMEZZO"}, {"ZZ", "IMMESE"}, {"", "IMMESE"}};
    for (const auto &[digitato, atteso] : inizi) {
        SCOPED_TRACE(digitato);
        edit("ED_CODTAR")->setText(QString::fromLatin1(digitato));
        const Vista v = apri("BTR_TAR");
        EXPECT_EQ(v.titolo.trimmed(), QStringLiteral("Codici Vari"));
        EXPECT_EQ(v.codice, QString::fromLatin1(atteso));
    }
    const Vista iva = apri("BTR_ALQTAR");
    EXPECT_EQ(iva.titolo.trimmed(), QStringLiteral("Codice Iva"));
    EXPECT_EQ(iva.colonne.join(u'|').toLower(), QStringLiteral("codice|descrizione"));
    // Left without a choice, the plate's VAT part is emptied.
    EXPECT_TRUE(edit("ED_CODTAR")->text().isEmpty());
    EXPECT_TRUE(edit("ED_ALQTAR")->text().isEmpty());
}

// A field left unchanged runs no rule: Enter through the plate's code
// keeps the amount typed after it.
TEST_F(ContrattoForm, AFieldLeftUnchangedRunsNoRule)
{
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    scrivi("ED_MEZZO", QStringLiteral("PANDA"));
    press(QApplication::focusWidget(), Qt::Key_F7);
    scrivi("ED_CODTAR", QStringLiteral("TARGA"));
    ASSERT_EQ(edit("AE_IMPTARL")->text(), QStringLiteral("122"));
    scrivi("AE_IMPTARL", QStringLiteral("150"));
    // 150,00 with VAT at 22 %: 122,95 without.
    EXPECT_EQ(edit("AE_IMPTAR")->text(), QStringLiteral("122,95"));
    focusOn(edit("ED_CODTAR"));
    press(edit("ED_CODTAR"), Qt::Key_Return);
    pump();
    EXPECT_EQ(edit("AE_IMPTARL")->text(), QStringLiteral("150,00"));
    EXPECT_EQ(edit("AE_IMPTAR")->text(), QStringLiteral("122,95"));
}

// The trade-in page entered with no purchase VAT code proposes the
// margin-scheme code of used goods; a code not in the VAT table is dropped.
TEST_F(ContrattoForm, TheTradeInPageProposesTheMarginPurchaseCode)
{
    aggiungi(iva, {{"CODICE", "M10"}, {"ALIQUOTA", 0}, {"DESCRIZION", "Acquisto usato margine"}, {"ACC4", "A"}});
    tab_mag.Rlock(1);
    modifica(tab_mag, 1, {{"ESECARUSA", "m10"}});
    tab_mag.Unlock(0);
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    press(QApplication::focusWidget(), Qt::Key_F6);
    ASSERT_EQ(f->Pagina_corrente(), QStringLiteral("dxTS_PERMUTA"));
    EXPECT_EQ(edit("ED_IVA_P")->text(), QStringLiteral("M10"));
    EXPECT_EQ(f->LB_D_IVA_P->text(), QStringLiteral("Acquisto usato margine"));
    press(QApplication::focusWidget(), Qt::Key_F2);
    edit("ED_IVA_P")->setText(QStringLiteral("XX"));
    press(QApplication::focusWidget(), Qt::Key_F6);
    EXPECT_TRUE(edit("ED_IVA_P")->text().isEmpty());
}

// Consignment "Si" opens the mandate; back to "No" it is closed and its
// owner and data dropped.
TEST_F(ContrattoForm, ConsignmentOpensAndDropsTheMandate)
{
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    press(QApplication::focusWidget(), Qt::Key_F6);
    QWidget *incarico = f->findChild<QWidget *>(QStringLiteral("LMDGB_INCARICO"));
    focusOn(f->CB_CVEND);
    press(f->CB_CVEND, Qt::Key_Down);
    ASSERT_EQ(f->CB_CVEND->currentIndex(), 1);
    EXPECT_TRUE(incarico->isEnabled());
    edit("ED_PROPRIETA")->setText(QStringLiteral("Bianchi Ugo"));
    edit("AE_PREZZOTRA")->setText(QStringLiteral("5000"));
    press(f->CB_CVEND, Qt::Key_Up);
    ASSERT_EQ(f->CB_CVEND->currentIndex(), 0);
    EXPECT_FALSE(incarico->isEnabled());
    EXPECT_TRUE(edit("ED_PROPRIETA")->text().isEmpty());
    EXPECT_TRUE(edit("AE_PREZZOTRA")->text().isEmpty());
}

// A save without a trade-in (no code, frame, description or amount) drops
// the trade-in details typed, the consignment and the owner's mandate: none
// of them reaches the stored contract.
TEST_F(ContrattoForm, ASaveWithoutTradeInDropsItsDetailsAndTheMandate)
{
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    scrivi("AE_NUMERO", QStringLiteral("12"));
    f->ME_DATA->setDate(Data_contratto);
    f->Dati_causale(true);
    ASSERT_EQ(f->ED_MEZZO->text(), QStringLiteral("PANDA")) << servizi.prompts.texts().join(u'|').toStdString();
    press(QApplication::focusWidget(), Qt::Key_F6);
    edit("ED_MARCA_P")->setText(QStringLiteral("Fiat"));
    edit("ED_TARGA_P")->setText(QStringLiteral("AB123CD"));
    focusOn(f->CB_CVEND);
    press(f->CB_CVEND, Qt::Key_Down);
    ASSERT_EQ(f->CB_CVEND->currentIndex(), 1);
    edit("ED_PROPRIETA")->setText(QStringLiteral("Bianchi Ugo"));
    edit("AE_PREZZOTRA")->setText(QStringLiteral("5000"));
    f->TB_CONFMOD->click();
    contratt.Refresh();
    ASSERT_EQ(contratt.RecCount(), 1u);
    contratt.Go(1);
    EXPECT_TRUE(contratt.GetTrimString("MARCA_P").isEmpty()) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(contratt.GetTrimString("TARGA_P").isEmpty());
    EXPECT_TRUE(contratt.GetTrimString("PROPRIETA").isEmpty());
    EXPECT_DOUBLE_EQ(contratt.GetDouble("PREZZOTRA"), 0);
    EXPECT_DOUBLE_EQ(contratt.GetDouble("CVEND"), 0);
    EXPECT_EQ(f->CB_CVEND->currentIndex(), 0);
    EXPECT_TRUE(edit("ED_MARCA_P")->text().isEmpty());
}

// The checks of a save run under the hourglass.
TEST_F(ContrattoForm, TheSaveChecksUnderTheHourglass)
{
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    f->AE_CODCAUSA->setText(QString());
    bool attesa = false;
    servizi.prompts.onCall = [&](const ui::PromptCall &) {
        attesa = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    };
    f->TB_CONFMOD->click();
    servizi.prompts.onCall = nullptr;
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Selezionare la causale"));
    EXPECT_TRUE(attesa);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(ContrattoForm, HeaderFieldRules)
{
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    // A person typed by hand names the new customer "surname first name".
    scrivi("ED_NOME", QStringLiteral("Anna"));
    scrivi("ED_COGNOME", QStringLiteral("Bianchi"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("Bianchi Anna"));
    // An account taken, then 0 and 0: the whole customer goes.
    scrivi("AE_MMCC", QStringLiteral("1"));
    scrivi("AE_SSSS", QStringLiteral("7"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("Rossi Mario"));
    EXPECT_TRUE(child<QWidget>(f, "BTR_LOCANA")->isHidden());
    scrivi("AE_MMCC", QStringLiteral("0"));
    scrivi("AE_SSSS", QStringLiteral("0"));
    EXPECT_TRUE(f->ED_CLIENTE->text().isEmpty());
    EXPECT_TRUE(edit("ED_LOCALITA")->text().isEmpty());
    EXPECT_FALSE(edit("ED_COD_FISCAL")->isReadOnly());
    EXPECT_FALSE(child<QWidget>(f, "BTR_LOCANA")->isHidden());

    // A down payment's kind fills its note; blanking it empties the note.
    press(f->AE_CODCAUSA, Qt::Key_F2);
    scrivi("ED_TIPO_D3", QStringLiteral("co"));
    EXPECT_EQ(edit("ED_TIPO_D3")->text(), QStringLiteral("CO"));
    EXPECT_EQ(edit("ED_NOTE_D3")->text(), QStringLiteral("Contanti"));
    scrivi("ED_TIPO_D3", QString());
    EXPECT_TRUE(edit("ED_NOTE_D3")->text().isEmpty());

    // The trade-in: a frame in stock is refused, an unknown one taken as typed.
    scrivi("ED_CODICE_P", QStringLiteral("punto"));
    EXPECT_EQ(edit("ED_CODICE_P")->text(), QStringLiteral("PUNTO"));
    EXPECT_EQ(edit("ED_DESC_P")->text(), QStringLiteral("Fiat Punto usata"));
    EXPECT_EQ(edit("ED_MARCA_P")->text(), QStringLiteral("FIAT"));
    scrivi("ED_TELAIO_P", QStringLiteral("USATO1"));
    EXPECT_EQ(servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Il telaio è già in giacenza. Impossibile selezionarlo"));
    EXPECT_TRUE(edit("ED_TELAIO_P")->text().isEmpty());
    const qsizetype prima = servizi.prompts.texts().size();
    scrivi("ED_TELAIO_P", QStringLiteral("NUOVO99"));
    EXPECT_EQ(edit("ED_TELAIO_P")->text(), QStringLiteral("NUOVO99"));
    // The owner's codes only warn: eleven digits beginning with 8 are a
    // numeric fiscal code, not a VAT number.
    scrivi("ED_COD_FISCALINC", QStringLiteral("80012345676"));
    scrivi("ED_COD_PARTIVINC", QStringLiteral("ABC"));
    EXPECT_EQ(servizi.prompts.texts().mid(prima), QStringList{QStringLiteral("ATTENZIONE ! Partita Iva errata.")});
    EXPECT_EQ(edit("ED_COD_PARTIVINC")->text(), QStringLiteral("ABC"));
    // Only a warning: the focus goes on to the next field.
    EXPECT_NE(QApplication::focusWidget(), edit("ED_COD_PARTIVINC"));

    // A lookup button opens its list even on an empty field: the kind chosen
    // there fills the note.
    driveModal({[](QWidget *) { press(QApplication::focusWidget(), Qt::Key_Return); }});
    child<QAbstractButton>(f, "BTR_D5")->click();
    showActive(f);
    EXPECT_EQ(edit("ED_TIPO_D5")->text(), QStringLiteral("CO"));
    EXPECT_EQ(edit("ED_NOTE_D5")->text(), QStringLiteral("Contanti"));
}

// A contract is paid in one sum: a payment with instalments typed opens the
// list, which offers only the payments without instalments; the one picked
// there is kept and saved.
TEST_F(ContrattoForm, PaymentInOneSumOnlyIsOfferedTakenAndSaved)
{
    aggiungi(condpag, {{"PAGAMENTO", "Ri.Ba. 30/60 gg"}, {"TIPO1", 3}, {"TIPO2", 3}});
    aggiungi(condpag, {{"PAGAMENTO", "Contanti alla consegna"}});
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    scrivi("AE_MMCC", QStringLiteral("1"));
    scrivi("AE_SSSS", QStringLiteral("7"));
    ASSERT_EQ(f->AE_PAGAMENTO->text(), QStringLiteral("1"));

    // Typed 2: the list of records 1 and 3, where the second row is chosen.
    QStringList righe;
    auto leggi_righe = [&righe](QWidget *d) {
        righe.clear();
        if (auto *v = listGrid(d))
            for (int r = 0; r < v->model()->rowCount(); ++r)
                righe << v->model()->index(r, 1).data().toString().trimmed();
    };
    const qsizetype prima = servizi.prompts.texts().size();
    driveModal({[&](QWidget *d) {
        leggi_righe(d);
        press(QApplication::focusWidget(), Qt::Key_Down);
        press(QApplication::focusWidget(), Qt::Key_Return);
    }});
    scrivi("AE_PAGAMENTO", QStringLiteral("2"));
    showActive(f);
    EXPECT_EQ(servizi.prompts.texts().mid(prima), QStringList{}); // the list, no message
    EXPECT_EQ(righe, (QStringList{QStringLiteral("Rimessa diretta"), QStringLiteral("Contanti alla consegna")}));
    EXPECT_EQ(f->AE_PAGAMENTO->text(), QStringLiteral("3"));
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("Contanti alla consegna"));

    // The button offers the same two; Esc leaves no payment.
    righe.clear();
    driveModal({[&](QWidget *d) {
        leggi_righe(d);
        press(QApplication::focusWidget(), Qt::Key_Escape);
    }});
    child<QAbstractButton>(f, "BTR_PAGAMENTO")->click();
    showActive(f);
    EXPECT_EQ(righe.size(), 2);
    EXPECT_TRUE(f->AE_PAGAMENTO->text().isEmpty());
    EXPECT_TRUE(f->LB_D_PAGAMENTO->text().isEmpty());
    scrivi("AE_PAGAMENTO", QStringLiteral("3"));
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("Contanti alla consegna"));
    // A choice from the button puts the focus back on the payment.
    focusOn(f->ED_MEZZO);
    driveModal({[](QWidget *) { press(QApplication::focusWidget(), Qt::Key_Return); }});
    child<QAbstractButton>(f, "BTR_PAGAMENTO")->click();
    showActive(f);
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("Contanti alla consegna"));
    EXPECT_EQ(QApplication::focusWidget(), f->AE_PAGAMENTO);

    // The contract is saved with it.
    scrivi("ED_MEZZO", QStringLiteral("panda"));
    scrivi("ED_TELAIO", QStringLiteral("zfa1"));
    press(f->ED_TELAIO, Qt::Key_F10);
    EXPECT_FALSE(servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE ! Selezionare il tipo di pagamento")));
    contratt.Refresh();
    ASSERT_EQ(contratt.RecCount(), 2u) << servizi.prompts.texts().join(u'|').toStdString();
    contratt.Go(2);
    EXPECT_EQ(contratt.GetLong("PAGAMENTO"), 3);
}

TEST_F(ContrattoForm, EnterLeavesTheTabOrderWhereThePagesAsk)
{
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    const std::pair<const char *, const char *> salti[] = {
        {"ED_NOTE3_R", "ED_NOTE"},    {"AE_IMPO_D6", "ED_NOTE_D1"}, // no cash management: the note first
        {"ED_NOTE_A", "ED_SCHEDA_A"}, {"ED_POLIZZA_F", "ED_AZIENDA_F"},
        {"ED_EMAIL", "ED_DE_AGG1"},   {"ED_MMOTORE", "ED_CLIENTE"},
    };
    for (const auto &[da, a] : salti) {
        QLineEdit *e = edit(da);
        f->Focus_controllo(QString::fromLatin1(da), f->dxTE_DOCUMENTO);
        pump();
        ASSERT_EQ(QApplication::focusWidget(), e) << da;
        press(e, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), edit(a)) << da;
    }
}

TEST_F(ContrattoForm, RoundingSettingsAndOptionsAtShow)
{
    // No rounding code: no rounding amount.
    EXPECT_FALSE(f->AE_IMPARR->isEnabled());
    f->close();
    pump();
    // A rounding code with a rate is refused at show; the options file under
    // its former name is renamed and read.
    tab_mag.GoTop();
    tab_mag.Rlock(tab_mag.RecNo());
    tab_mag.ReplaceString("CODIVAARR", QStringLiteral("22"));
    tab_mag.ReplaceDouble("MMCCARR", 9);
    tab_mag.ReplaceDouble("SSSSARR", 1);
    tab_mag.Commit();
    tab_mag.Unlock(0);
    const QDir controlli(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")));
    QDir().mkpath(controlli.path());
    QFile vecchio(controlli.filePath(QStringLiteral("Contratti.ini")));
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("[ATTIVA]\r\n_OFFICINA=1\r\nNOTEART= AB \r\n");
    vecchio.close();
    ui::openForm(FM_GESCON);
    f = FM_GESCON;
    showActive(f);
    EXPECT_EQ(servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE !\n\nIl Codice Iva 22 per l'eventuale arrotondamento è inesistente\nin "
                             "Tabella Iva oppure non è riferito ad un \"Fuori Campo Iva\".\n\nNon sarà possibile "
                             "effettuare arrotondamenti."));
    EXPECT_FALSE(f->AE_IMPARR->isEnabled());
    EXPECT_TRUE(f->Opzione_officina());
    EXPECT_FALSE(f->Opzione_aggiorna_targa());
    EXPECT_EQ(f->Note_articolo(), QStringLiteral("AB"));
    EXPECT_TRUE(QFile::exists(controlli.filePath(QStringLiteral("M_GESCON.ini"))));
    EXPECT_FALSE(QFile::exists(controlli.filePath(QStringLiteral("Contratti.ini"))));
}

// F3 on a loaded contract asks, then deletes it and clears the form.
TEST_F(ContrattoForm, F3DeletesTheLoadedContract)
{
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    scrivi("AE_NUMERO", QStringLiteral("12"));
    f->ME_DATA->setDate(Data_contratto);
    f->Dati_causale(true);
    ASSERT_EQ(f->ED_MEZZO->text(), QStringLiteral("PANDA"));
    servizi.prompts.answers = {ui::IDNO};
    press(f->ED_SIGLA, Qt::Key_F3);
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("Eliminazione Contratto. Confermi ?"));
    contratt.Refresh();
    contratt.Go(1);
    EXPECT_FALSE(contratt.IsDeleted());
    servizi.prompts.answers = {ui::IDYES};
    f->TB_ELIMINA->click();
    contratt.Refresh();
    contratt.Go(1);
    EXPECT_TRUE(contratt.IsDeleted());
    EXPECT_TRUE(f->ED_MEZZO->text().isEmpty());
}

// After a deletion the tables are opened again for the next contract; one
// of them gone by then ends the form, without its exit question.
TEST_F(ContrattoForm, ADeletionEndsTheFormWhenItsTablesCannotBeReopened)
{
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    scrivi("AE_NUMERO", QStringLiteral("12"));
    f->ME_DATA->setDate(Data_contratto);
    f->Dati_causale(true);
    ASSERT_EQ(f->ED_MEZZO->text(), QStringLiteral("PANDA"));
    const std::filesystem::path file = iva.FilePath(), altrove = file.parent_path() / "TAB_IVA.OLD";
    std::filesystem::rename(file, altrove);
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    QPointer<TFM_GESCON> forma(f);
    f->TB_ELIMINA->click();
    pump();
    std::filesystem::rename(altrove, file);
    contratt.Refresh();
    contratt.Go(1);
    EXPECT_TRUE(contratt.IsDeleted());
    EXPECT_TRUE(!forma || !forma->isVisible());
    EXPECT_FALSE(servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE ! Si è sicuri di uscire ?")))
        << servizi.prompts.texts().join(u'|').toStdString();
}

namespace {

// Cash management on, the last cash closing on 20.03.2026 and the entry
// date on 02.04.2026. The till holds 1.000,00 + 250,50 in, 100,00 out
// (1.150,50); a row not real (500,00) and a deleted one do not count.
// "CO" is cash, "AS" (cheque) is not.
class CassaContratto : public ContrattoForm
{
protected:
    void SetUp() override
    {
        ContrattoForm::SetUp();
        if (HasFatalFailure())
            return;
        f->close();
        pump();
        for (auto [t, n] : std::initializer_list<std::pair<Tabella *, const char *>>{
                 {&ditta, "DITTA"}, {&cassa, "CASSA"}, {&contraca, "CONTRACA"}})
            apriTabella(*t, QString::fromLatin1(n));
        if (ditta.RecCount() == 0)
            aggiungi(ditta, {});
        ditta.Rlock(1);
        modifica(ditta, 1, {{"DI_DATACHI", QDate(2026, 3, 20)}, {"DI_CONCHI", "S"}, {"DI_DATAENT", QDate(2026, 4, 2)}});
        ditta.Unlock(0);
        tab_mag.Rlock(1);
        modifica(tab_mag, 1, {{"ATTCASSA", "S"}, {"TIPOPAGCAS", "co"}});
        tab_mag.Unlock(0);
        tab_tpa.Rlock(1);
        modifica(tab_tpa, 1, {{"OUCASSA", "S"}});
        tab_tpa.Unlock(0);
        aggiungi(tab_tpa, {{"CODICE", "AS"}, {"DESC", "Assegno"}, {"OUCASSA", "N"}});
        aggiungi(cassa, {{"SEGNO", "+"}, {"REALE", "S"}, {"IMPORTO", 1000.00}});
        aggiungi(cassa, {{"SEGNO", "-"}, {"REALE", "S"}, {"IMPORTO", 100.00}});
        aggiungi(cassa, {{"SEGNO", "+"}, {"REALE", "N"}, {"IMPORTO", 500.00}});
        const uint32_t cancellato = aggiungi(cassa, {{"SEGNO", "+"}, {"REALE", "S"}, {"IMPORTO", 70.00}});
        cassa.Rlock(cancellato);
        cassa.Go(cancellato);
        cassa.Delete();
        cassa.Commit();
        cassa.Unlock(0);
        aggiungi(cassa, {{"SEGNO", "+"}, {"REALE", "S"}, {"IMPORTO", 250.50}});
        ui::openForm(FM_GESCON);
        ASSERT_NE(FM_GESCON, nullptr);
        f = FM_GESCON;
        showActive(f);
    }
    struct Acconto
    {
        QDate data;
        double importo;
        const char *tipo, *nota;
    };
    // Contract numero of 14.03.2026 (causal 2, customer 1/7, PANDA ZFA1)
    // with its down payments, loaded on the form.
    void carica(int numero, const std::vector<Acconto> &acconti)
    {
        const uint32_t r = aggiungi(contratt, {{"NUMERO", numero},
                                               {"DATA", Data_contratto},
                                               {"CODCAUSA", 2},
                                               {"MMCC", 1},
                                               {"SSSS", 7},
                                               {"PAGAMENTO", 1},
                                               {"MEZZO", "PANDA"},
                                               {"TELAIO", "ZFA1"},
                                               {"PREZZO", 10000.00},
                                               {"ALQLIS", "22"},
                                               {"SIGLA", "AB"}});
        contratt.Rlock(r);
        int n = 0;
        for (const Acconto &a : acconti) {
            const std::string k = std::to_string(++n);
            contratt.Go(r);
            contratt.ReplaceDate("DATA_D" + k, a.data);
            contratt.ReplaceDouble("IMPO_D" + k, a.importo);
            contratt.ReplaceString("TIPO_D" + k, QString::fromLatin1(a.tipo));
            contratt.ReplaceString("NOTE_D" + k, QString::fromLatin1(a.nota));
            contratt.Commit();
        }
        contratt.Unlock(0);
        scrivi("AE_CODCAUSA", QStringLiteral("2"));
        scrivi("AE_NUMERO", QString::number(numero));
        f->ME_DATA->setDate(Data_contratto);
        f->Dati_causale(true);
        ASSERT_EQ(f->ED_MEZZO->text(), QStringLiteral("PANDA")) << servizi.prompts.texts().join(u'|').toStdString();
    }
    Tabella ditta, cassa, contraca;
};

const QString Testo_saldo = QStringLiteral("\n\nIl saldo della Cassa all'ultima chiusura del 20.03.2026 è pari\nad "
                                           "€. 1.150,50.");
const QString Testo_fine =
    QStringLiteral("\n\nControllare se è possible restituire i soldi.\n\nSe è possibile effettuare la restituzione, "
                   "verrà generato un movimento\ndi storno, altrimenti la restituzione sarà effettuata "
                   "manualmente\n\nAccetti la restituzione ?");
const QString Da_restituire = QStringLiteral("ATTENZIONE !\n\nL'importo da restituire al Cliente è pari ad €. ");

} // namespace

// The deletion of a contract with down payments under cash management: the
// payments against the last closing decide the refund, the till's balance
// is told, the reversal rows follow the answer.
TEST_F(CassaContratto, DeletionRefundsAgainstTheLastCashClosing)
{
    struct Riga
    {
        QDate dataver;
        double importo;
        const char *nota, *tipo;
        int numver;
    };
    struct Caso
    {
        const char *nome;
        int numero;
        std::vector<Acconto> acconti;
        double limite; // TAB_MAG LIMITERES
        QString testo; // the refund question or message
        std::vector<Riga> storni;
    };
    const Caso casi[] = {
        {"all paid after the closing: one reversal each",
         13,
         {{QDate(2026, 3, 25), 1000.00, "CO", "CONTANTI"}, {QDate(2026, 3, 26), 200.00, "as", "Assegno 123"}},
         0,
         QStringLiteral("ATTENZIONE !\n\nDato che i Depositi/Saldo sono stati effettuati dopo l'ultima\noperazione "
                        "di chiusura della cassa, è possibile restituire al\nCliente l'importo di €. 1.200,00.\n\n"
                        "L'operazione è consentita solo se è possibile ripristinare i\nmovimenti di storno delle "
                        "operazioni effettuate, quali :\nAssegni, Bancomat, Carte, etc...") +
             Testo_saldo + Testo_fine,
         {{QDate(2026, 3, 25), -1000.00, "CONTANTI", "CO", 1}, {QDate(2026, 3, 26), -200.00, "Assegno 123", "AS", 2}}},
        {"a payment without its date: left out of the refund, reversed all the same",
         18,
         {{QDate(2026, 3, 25), 1000.00, "CO", "CONTANTI"}, {QDate(), 200.00, "AS", "Assegno 5"}},
         0,
         QStringLiteral("ATTENZIONE !\n\nDato che i Depositi/Saldo sono stati effettuati dopo l'ultima\noperazione "
                        "di chiusura della cassa, è possibile restituire al\nCliente l'importo di €. 1.000,00.\n\n"
                        "L'operazione è consentita solo se è possibile ripristinare i\nmovimenti di storno delle "
                        "operazioni effettuate, quali :\nAssegni, Bancomat, Carte, etc...") +
             Testo_saldo + Testo_fine,
         {{QDate(2026, 3, 25), -1000.00, "CONTANTI", "CO", 1}, {QDate(), -200.00, "Assegno 5", "AS", 2}}},
        {"cash paid before the closing, up to the limit: one reversal of the cash",
         14,
         {{QDate(2026, 3, 16), 1000.00, "CO", "CONTANTI"}, {QDate(2026, 3, 22), 150.25, "CO", "CONTANTI"}},
         1150.25,
         Da_restituire + QStringLiteral("1.150,25.") + Testo_saldo + Testo_fine,
         {{QDate(2026, 4, 2), -1150.25, "Storno Contratto n. 14 del 14.03.2026", "CO", 1}}},
        {"paid on the closing day, no limit: one reversal of the cash",
         15,
         {{QDate(2026, 3, 20), 800.00, "CO", "CONTANTI"}},
         0,
         Da_restituire + QStringLiteral("800,00.") + Testo_saldo + Testo_fine,
         {{QDate(2026, 4, 2), -800.00, "Storno Contratto n. 15 del 14.03.2026", "CO", 1}}},
        {"cash before the closing above the limit",
         16,
         {{QDate(2026, 3, 16), 1000.00, "CO", "CONTANTI"}},
         999.99,
         Da_restituire + QStringLiteral("1.000,00.\n\nTale importo è superiore al limite consentito.\n\nLa "
                                        "restituzione sarà effettuata manualmente."),
         {}},
        {"a cheque among the payments, one before the closing",
         17,
         {{QDate(2026, 3, 16), 1000.00, "CO", "CONTANTI"}, {QDate(2026, 3, 22), 300.00, "AS", "Assegno 9"}},
         0,
         Da_restituire + QStringLiteral("1.300,00.\n\nNon è possibile effettuare operazioni di storno perchè "
                                        "esistono\n\nmovimenti di Depositi/Saldo diversi da contanti.\n\nLa "
                                        "restituzione sarà effettuata manualmente."),
         {}},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        tab_mag.Rlock(1);
        modifica(tab_mag, 1, {{"LIMITERES", k.limite}});
        tab_mag.Unlock(0);
        const uint32_t prima_riga = contraca.RecCount() + 1;
        carica(k.numero, k.acconti);
        if (HasFatalFailure())
            return;
        const qsizetype prima = servizi.prompts.texts().size();
        servizi.prompts.answers = {ui::IDYES, ui::IDYES};
        // The status bar while the refund is decided.
        QStringList stato;
        bool clessidra = false, clessidra_domanda = true;
        servizi.prompts.onCall = [&](const ui::PromptCall &c) {
            const bool attesa =
                QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            if (c.text == k.testo) {
                stato = {f->SB_INFO->panelText(0), f->SB_INFO->panelText(1)};
                clessidra = attesa;
            } else {
                clessidra_domanda = attesa;
            }
        };
        f->TB_ELIMINA->click();
        servizi.prompts.onCall = nullptr;
        EXPECT_EQ(stato,
                  (QStringList{QStringLiteral(" Eliminazione Contratto in corso"), QStringLiteral(" Attendere")}));
        EXPECT_TRUE(clessidra);
        EXPECT_FALSE(clessidra_domanda); // the confirmation comes first
        const QStringList testi = servizi.prompts.texts().mid(prima);
        ASSERT_EQ(testi.size(), 2) << testi.join(u'|').toStdString();
        EXPECT_EQ(testi.at(0), QStringLiteral("Eliminazione Contratto. Confermi ?"));
        EXPECT_EQ(testi.at(1), k.testo);
        // Cancelled, never deleted, with its reversal rows.
        contratt.Refresh();
        contratt.Go(contratt.RecCount());
        EXPECT_FALSE(contratt.IsDeleted());
        EXPECT_EQ(contratt.GetLong("NUMERO"), k.numero);
        EXPECT_EQ(contratt.GetTrimString("STATO"), QStringLiteral("A"));
        contraca.Refresh();
        ASSERT_EQ(contraca.RecCount() + 1 - prima_riga, k.storni.size());
        for (size_t i = 0; i < k.storni.size(); ++i) {
            const Riga &r = k.storni[i];
            contraca.Go(prima_riga + uint32_t(i));
            EXPECT_EQ(contraca.GetLong("NUMERO"), k.numero);
            EXPECT_EQ(contraca.GetDate("DATA"), Data_contratto);
            EXPECT_EQ(contraca.GetDate("DATAVER"), r.dataver);
            EXPECT_DOUBLE_EQ(contraca.GetDouble("IMPORTO"), r.importo);
            EXPECT_EQ(contraca.GetTrimString("NOTE"), QString::fromUtf8(r.nota));
            EXPECT_EQ(contraca.GetTrimString("TIPO"), QString::fromLatin1(r.tipo));
            EXPECT_EQ(contraca.GetLong("NUMVER"), r.numver);
        }
        EXPECT_TRUE(f->ED_MEZZO->text().isEmpty());
    }
}

// A down payment that went through a closed cash day is loaded read-only and
// saved as it is; one typed on or before the closing, or after the entry
// date, is refused on its date.
TEST_F(CassaContratto, SaveChecksNewDownPaymentsAgainstTheClosing)
{
    carica(13, {{QDate(2026, 3, 16), 1000.00, "CO", "CONTANTI"}});
    if (HasFatalFailure())
        return;
    auto *data1 = f->findChild<ui::DateEdit *>(QStringLiteral("ME_DATA_D1"));
    auto *data2 = f->findChild<ui::DateEdit *>(QStringLiteral("ME_DATA_D2"));
    ASSERT_TRUE(data1 && data2);
    EXPECT_TRUE(data1->isReadOnly());
    EXPECT_TRUE(edit("AE_IMPO_D1")->isReadOnly());
    EXPECT_FALSE(data2->isReadOnly());
    edit("AE_IMPO_D2")->setText(QStringLiteral("200,00"));
    edit("ED_NOTE_D2")->setText(QStringLiteral("CONTANTI"));
    edit("ED_TIPO_D2")->setText(QStringLiteral("CO"));
    const QString chiusura = QStringLiteral(
        "ATTENZIONE ! La Data del Deposito/Saldo è inferiore/uguale alla data dell'ultima chiusura di cassa");
    const QString sistema = QStringLiteral("ATTENZIONE ! La Data del Deposito/Saldo è superiore alla data di sistema");
    const std::pair<QDate, QString> casi[] = {
        {QDate(2026, 3, 18), chiusura},
        {QDate(2026, 3, 20), chiusura},
        {QDate(2026, 4, 3), sistema},
    };
    for (const auto &[data, testo] : casi) {
        SCOPED_TRACE(data.toString(Qt::ISODate).toStdString());
        data2->setDate(data);
        const qsizetype prima = servizi.prompts.texts().size();
        f->TB_CONFMOD->click();
        ASSERT_GT(servizi.prompts.texts().size(), prima);
        EXPECT_EQ(servizi.prompts.texts().last(), testo);
        EXPECT_EQ(QApplication::focusWidget(), data2);
        contratt.Refresh();
        contratt.Go(contratt.RecCount());
        EXPECT_DOUBLE_EQ(contratt.GetDouble("IMPO_D2"), 0);
    }
    // The day after the closing, up to the entry date: saved with the old one.
    data2->setDate(QDate(2026, 4, 2));
    const qsizetype prima = servizi.prompts.texts().size();
    f->TB_CONFMOD->click();
    EXPECT_FALSE(servizi.prompts.texts().mid(prima).contains(chiusura))
        << servizi.prompts.texts().mid(prima).join(u'|').toStdString();
    contratt.Refresh();
    contratt.Go(contratt.RecCount());
    EXPECT_EQ(contratt.GetLong("NUMERO"), 13);
    EXPECT_DOUBLE_EQ(contratt.GetDouble("IMPO_D1"), 1000.00);
    EXPECT_EQ(contratt.GetDate("DATA_D2"), QDate(2026, 4, 2));
    EXPECT_DOUBLE_EQ(contratt.GetDouble("IMPO_D2"), 200.00) << servizi.prompts.texts().join(u'|').toStdString();
}

// " Fattura": without a frame it stops before the checks; a paid contract
// is saved and handed to the invoice with the causals of a new-vehicle sale
// without trade-in, and with the one causal that fits (the causal TAB_MAG
// CAUCONACC names is never proposed; with two fitting, none is).
TEST_F(ContrattoForm, InvoiceButtonSavesAndHandsTheContractOver)
{
    const Valori fattura_nuovi = {
        {"DESC", "FATTURA MEZZI NUOVI"}, {"TIPO", "F"}, {"CLI_FOR", "C"}, {"CONTA_DC", 1}, {"SELARTICO", "E"}};
    aggiungi(causali, fattura_nuovi); // 3
    aggiungi(causali, {{"DESC", "FATTURA USATO"},
                       {"TIPO", "F"},
                       {"CLI_FOR", "C"}, // 4
                       {"CONTA_DC", 1},
                       {"SELARTICO", "E"},
                       {"USATO", "S"}});
    aggiungi(causali, fattura_nuovi); // 5
    aggiungi(causali, {{"DESC", "FATTURA OFFICINA"},
                       {"TIPO", "F"},
                       {"CLI_FOR", "C"}, // 6
                       {"CONTA_DC", 1},
                       {"SELARTICO", "M"},
                       {"OFFICINA", "S"}});
    modifica(tab_mag, 1, {{"CAUCONACC", 5}});
    tab_mag.Unlock(0);
    uint32_t passato = 0;
    int causale = -1;
    QString filtro;
    bool aperta = true;
    f->Apri_fattura = [&](uint32_t record, int c, const QString &x, const QString &) {
        passato = record;
        causale = c;
        filtro = x;
        return aperta;
    };
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    scrivi("AE_NUMERO", QStringLiteral("12"));
    f->ME_DATA->setDate(Data_contratto);
    f->Dati_causale(true);
    ASSERT_EQ(f->ED_MEZZO->text(), QStringLiteral("PANDA"));
    f->ED_TELAIO->setText(QString());
    f->TB_FATTURA->click();
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Telaio errato o non selezionato"));
    EXPECT_EQ(passato, 0u);
    f->ED_TELAIO->setText(QStringLiteral("ZFA1"));

    // 11.590,00 paid in full: no question.
    f->findChild<ui::DateEdit *>(QStringLiteral("ME_DATA_D1"))->setDate(Data_contratto);
    edit("AE_IMPO_D1")->setText(QStringLiteral("11590,00"));
    edit("ED_NOTE_D1")->setText(QStringLiteral("Bonifico"));
    f->TB_FATTURA->click();
    ASSERT_EQ(passato, 1u) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(filtro.endsWith(QStringLiteral(".AND. EMPTY(USATO)"))) << filtro.toStdString();
    EXPECT_EQ(causale, 3);
    contratt.Refresh();
    contratt.Go(1);
    EXPECT_DOUBLE_EQ(contratt.GetDouble("IMPO_D1"), 11590.00);
    EXPECT_DOUBLE_EQ(contratt.GetDouble("TIMPSAL"), 0);
    EXPECT_TRUE(f->ED_MEZZO->text().isEmpty());

    // No invoice form to be had: said, the contract saved all the same.
    // Causals 3 and 5 both fit now: none is handed over.
    modifica(tab_mag, 1, {{"CAUCONACC", 0}});
    tab_mag.Unlock(0);
    aperta = false;
    passato = 0;
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    scrivi("AE_NUMERO", QStringLiteral("12"));
    f->ME_DATA->setDate(Data_contratto);
    f->Dati_causale(true);
    ASSERT_TRUE(f->Contratto().Caricato());
    f->TB_FATTURA->click();
    EXPECT_EQ(passato, 1u);
    EXPECT_EQ(causale, 0);
    EXPECT_EQ(servizi.prompts.texts().last(), QStringLiteral("ATTENZIONE ! Impossibile aprire la Gestione Fatture."));
    EXPECT_TRUE(f->ED_MEZZO->text().isEmpty());
}

// A frame without a VAT code of its own under a customer's concessional code:
// its net price drives (1.000,00 at 4 % is 1.040,00), the gross one is not
// split at 4 %.
TEST_F(ContrattoForm, ConcessionalCodeKeepsTheFramesNetPrice)
{
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    scrivi("AE_MMCC", QStringLiteral("1"));
    scrivi("AE_SSSS", QStringLiteral("8"));
    EXPECT_EQ(edit("ED_IVA_AGE")->text(), QStringLiteral("4"));
    scrivi("ED_MEZZO", QStringLiteral("PANDA"));
    EXPECT_EQ(edit("ED_ALQLIS")->text(), QStringLiteral("4"));
    scrivi("ED_TELAIO", QStringLiteral("ZFA3"));
    EXPECT_EQ(f->ED_TELAIO->text(), QStringLiteral("ZFA3"));
    EXPECT_EQ(edit("AE_PREZZO")->text(), QStringLiteral("1000,00"));
    EXPECT_EQ(edit("AE_PREZZOLOR")->text(), QStringLiteral("1040,00"));
}

// The list price computed from its VAT code shows both prices with two
// decimals, a price of nothing as "0,00"; a wrong code blanks the price
// without VAT.
TEST_F(ContrattoForm, TheListPriceComputedShowsItsDecimals)
{
    aggiungi(mezzi, {{"CODICE", "BICI"}, {"DESC", "Bici"}, {"IMMLIB", "I"}, {"ALIQUOTA", "22"}});
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    scrivi("ED_MEZZO", QStringLiteral("BICI"));
    press(QApplication::focusWidget(), Qt::Key_F7);
    scrivi("ED_ALQLIS", QStringLiteral("4"));
    EXPECT_EQ(edit("AE_PREZZO")->text(), QStringLiteral("0,00"));
    EXPECT_EQ(edit("AE_PREZZOLOR")->text(), QStringLiteral("0,00"));
    scrivi("AE_PREZZOLOR", QStringLiteral("1040"));
    EXPECT_EQ(edit("AE_PREZZO")->text(), QStringLiteral("1000,00"));
    EXPECT_EQ(edit("AE_PREZZOLOR")->text(), QStringLiteral("1040,00"));
}

// A new contract: a frame without VAT code on a model without one says so
// and leaves the list price code empty; a frame with its code gives it.
TEST_F(ContrattoForm, ANewContractTakesTheFramesVatCodeOrSaysItIsMissing)
{
    aggiungi(mezzi, {{"CODICE", "YPSILON"}, {"DESC", "Lancia Ypsilon"}});
    aggiungi(mezzitel, {{"CODICE", "YPSILON"}, {"TELAIO", "ZLY1"}, {"GIACENZA", 1}});
    aggiungi(mezzitel, {{"CODICE", "YPSILON"}, {"TELAIO", "ZLY2"}, {"GIACENZA", 1}, {"ALIQUOTA", "22"}});
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    scrivi("ED_MEZZO", QStringLiteral("YPSILON"));
    ASSERT_TRUE(edit("ED_ALQLIS")->text().isEmpty());
    const qsizetype prima = servizi.prompts.texts().size();
    scrivi("ED_TELAIO", QStringLiteral("ZLY1"));
    EXPECT_EQ(f->ED_TELAIO->text(), QStringLiteral("ZLY1"));
    EXPECT_EQ(servizi.prompts.texts().mid(prima),
              QStringList{QStringLiteral("ATTENZIONE !\n\nIl Codice Iva specificato nel Telaio è errato, "
                                         "inesistente o non specificato.")});
    EXPECT_TRUE(edit("ED_ALQLIS")->text().isEmpty());
    EXPECT_TRUE(edit("ED_ALQSCO")->text().isEmpty());

    scrivi("ED_TELAIO", QStringLiteral("ZLY2"));
    EXPECT_EQ(servizi.prompts.texts().size(), prima + 1); // taken without asking
    EXPECT_EQ(edit("ED_ALQLIS")->text(), QStringLiteral("22"));
}

// The finance company and the job: a text not found opens the list (the
// finance companies' list with code and name); leaving it without a choice
// clears the field.
TEST_F(ContrattoForm, FinanceCompanyAndJobListsClearWithoutAChoice)
{
    aggiungi(tab_tpa, {{"CODICE", "FI"}, {"DESC", "Finanziaria Nord"}, {"GESTOK", "A"}});
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    Lista_vista lista;
    driveModal({vistaLista(lista)});
    scrivi("ED_AZIENDA_F", QStringLiteral("Banca Sud"));
    showActive(f);
    EXPECT_EQ(lista.titolo, QStringLiteral("Selezionare la finanziaria"));
    EXPECT_EQ(lista.colonne, (QStringList{QStringLiteral("codice"), QStringLiteral("descrizione")}));
    EXPECT_TRUE(edit("ED_AZIENDA_F")->text().isEmpty());
    // A name found is taken without the list.
    scrivi("ED_AZIENDA_F", QStringLiteral("finanziaria nord"));
    EXPECT_EQ(edit("ED_AZIENDA_F")->text(), QStringLiteral("Finanziaria Nord"));

    Tabella desccom;
    apriTabella(desccom, QStringLiteral("DESCCOM"));
    aggiungi(desccom, {{"COMMESSA", 5}, {"DESCRIZION", "Allestimento"}});
    scrivi("AE_COMMESSA", QStringLiteral("5"));
    ASSERT_EQ(f->AE_COMMESSA->text(), QStringLiteral("5"));
    lista = {};
    driveModal({vistaLista(lista)});
    scrivi("AE_COMMESSA", QStringLiteral("99"));
    showActive(f);
    EXPECT_EQ(lista.titolo, QStringLiteral("Descrizioni Commesse"));
    EXPECT_TRUE(f->AE_COMMESSA->text().isEmpty());
}

// A causal typed that is 0, beyond the table or not a contract's opens the
// causals' list instead of a message.
TEST_F(ContrattoForm, AWrongCausalOpensTheCausalsList)
{
    for (const char *typed : {"99", "0", "1"}) {
        SCOPED_TRACE(typed);
        bool lista = false;
        driveModal({[&](QWidget *) {
            lista = true;
            press(QApplication::focusWidget(), Qt::Key_Escape);
        }});
        const qsizetype prima = servizi.prompts.texts().size();
        scrivi("AE_CODCAUSA", QString::fromLatin1(typed));
        showActive(f);
        EXPECT_TRUE(lista);
        EXPECT_EQ(servizi.prompts.texts().size(), prima);
    }
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Contratto disponibile : 12"));
}

TEST_F(ContrattoForm, SiglaProposedByTheSettings)
{
    Sessione_corrente().Codice_utente = QStringLiteral("MROSSI");
    struct Caso
    {
        const char *sigla, *proposta;
        bool sola_lettura;
    } casi[] = {{"AB", "AB", false}, {"**", "", false}, {" X", "", false}, {"AB^", "MRO", true}, {"AB*", "AB*", false}};
    for (const Caso &k : casi) {
        tab_con.GoTop();
        tab_con.Rlock(tab_con.RecNo());
        tab_con.ReplaceString("SIGLA", QString::fromLatin1(k.sigla));
        tab_con.Commit();
        tab_con.Unlock(0);
        press(QApplication::focusWidget(), Qt::Key_F4);
        scrivi("AE_CODCAUSA", QStringLiteral("2"));
        EXPECT_EQ(f->ED_SIGLA->text(), QString::fromLatin1(k.proposta)) << k.sigla;
        EXPECT_EQ(f->ED_SIGLA->isReadOnly(), k.sola_lettura) << k.sigla;
    }
    // A stored contract without a sigla under the "^" rule takes the user's
    // code and may change it.
    tab_con.GoTop();
    tab_con.Rlock(tab_con.RecNo());
    tab_con.ReplaceString("SIGLA", QStringLiteral("AB^"));
    tab_con.Commit();
    tab_con.Unlock(0);
    contratt.Go(1);
    contratt.Rlock(1);
    contratt.ReplaceString("SIGLA", QString());
    contratt.Commit();
    contratt.Unlock(0);
    press(QApplication::focusWidget(), Qt::Key_F4);
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    f->ME_DATA->setDate(Data_contratto);
    scrivi("AE_NUMERO", QStringLiteral("12"));
    ASSERT_TRUE(f->Contratto().Caricato());
    EXPECT_EQ(f->ED_SIGLA->text(), QStringLiteral("MRO"));
    EXPECT_FALSE(f->ED_SIGLA->isReadOnly());
}

// Choosing a customer checks his VAT number and fiscal code and warns when
// his balance of the working year (500,00) goes past a credit limit above 0.
TEST_F(ContrattoForm, ChosenCustomerChecksItsCodesAndItsCredit)
{
    primoRecord(QStringLiteral("DITTA"), {{"DI_ANNOLAV", 2026}});
    Tabella piapro;
    apriTabella(piapro, QStringLiteral("PIAPRO"));
    for (int ssss : {20, 21, 22, 23})
        aggiungi(piapro, {{"PC_MMCC", 1}, {"PC_SSSS", ssss}, {"ANNO", 2026}, {"PC_DARE", 600}, {"PC_AVERE", 100}});
    piapro.Close();
    const struct
    {
        int ssss;
        double fido;
        const char *piva;
        QStringList messaggi;
    } casi[] = {
        {20, 400, "00743110157", {QStringLiteral("ATTENZIONE ! Cliente fuori Fido")}},
        {21, 500, "00743110157", {}},
        {22, 0, "00743110157", {}},
        {23, 0, "12345678901", {QStringLiteral("ATTENZIONE !\n\nPartita iva \"12345678901\" errata")}},
    };
    for (const auto &k : casi)
        aggiungi(clienti, {{"MMCC", 1},
                           {"SSSS", k.ssss},
                           {"RAG_SOC", QStringLiteral("Cliente %1").arg(k.ssss)},
                           {"COD_PARTIV", QString::fromLatin1(k.piva)},
                           {"FIDO", k.fido}});
    for (const auto &k : casi) {
        press(QApplication::focusWidget(), Qt::Key_F4);
        scrivi("AE_CODCAUSA", QStringLiteral("2"));
        scrivi("AE_MMCC", QStringLiteral("1"));
        servizi.prompts.calls.clear();
        scrivi("AE_SSSS", QString::number(k.ssss));
        ASSERT_EQ(f->ED_CLIENTE->text(), QStringLiteral("Cliente %1").arg(k.ssss));
        EXPECT_EQ(servizi.prompts.texts(), k.messaggi) << k.ssss;
    }
}

// Each lookup button of the customer, trade-in, financing and down-payment
// fields says what it looks up.
TEST_F(ContrattoForm, LookupButtonsSayWhatTheyLookUp)
{
    const std::pair<const char *, const char *> attesi[] = {
        {"BTR_LOCANA", "Ricerca il luogo di nascita"},
        {"BTR_PAGAMENTO", "Ricerca il tipo pagamento"},
        {"BTR_ESENZIONE", "Ricerca il codice di esenzione iva"},
        {"BTR_IVAAGE", "Ricerca il codice aliquota agevolata"},
        {"BTR_COMMESSA", "Ricerca la commessa"},
        {"BTR_CODICE_P", "Ricerca i Mezzi Usati"},
        {"BTR_IVA_P", "Ricerca il codice Iva"},
        {"BTR_CLIENTEINC", "Ricerca il Cliente"},
        {"BTR_AZIENDA", "Ricerca le finanziarie"},
        {"BTR_D1", "Ricerca il tipo di pagamento"},
        {"BTR_D6", "Ricerca il tipo di pagamento"},
    };
    for (const auto &[nome, suggerimento] : attesi) {
        QWidget *b = f->findChild<QWidget *>(QString::fromLatin1(nome));
        ASSERT_NE(b, nullptr) << nome;
        EXPECT_EQ(b->toolTip(), QString::fromUtf8(suggerimento)) << nome;
    }
}

// The list of the free frames seeks the frame typed in it.
TEST_F(ContrattoForm, TheFrameListSeeksATypedFrame)
{
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    scrivi("ED_MEZZO", QStringLiteral("panda"));
    QString casella;
    driveModal({[&](QWidget *lista) {
        type(nullptr, QStringLiteral("zfa3"));
        if (auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget()))
            casella = e->text();
        press(QApplication::focusWidget(), Qt::Key_Return); // keeps the record reached
        if (QApplication::activeModalWidget() == lista)
            press(QApplication::focusWidget(), Qt::Key_Return); // chooses it
    }});
    scrivi("ED_TELAIO", QStringLiteral("ZFA2")); // committed: the list opens
    showActive(f);
    EXPECT_EQ(casella, QStringLiteral("ZFA3"));
    EXPECT_EQ(f->ED_TELAIO->text(), QStringLiteral("ZFA3"));
}

// PIVACFIS "S" refuses a wrong VAT number at saving; a click on the square
// beside "P.Iva" or "C.Fisc." makes it a question until the form is cleared.
// A frame of the model that cannot be taken, typed and looked up with the
// button: the reasons, then the list of the free frames.
TEST_F(ContrattoForm, TheFrameButtonRefusesAFrameNotFreeThenLists)
{
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    scrivi("ED_MEZZO", QStringLiteral("panda"));
    f->ED_TELAIO->setText(QStringLiteral("ZFA2"));
    bool lista = false;
    driveModal({[&](QWidget *) {
        lista = true;
        press(QApplication::focusWidget(), Qt::Key_Return);
    }});
    const qsizetype prima = servizi.prompts.texts().size();
    child<QAbstractButton>(f, "BTR_TELAIO")->click();
    showActive(f);
    ASSERT_EQ(servizi.prompts.texts().size(), prima + 1);
    EXPECT_TRUE(servizi.prompts.texts().last().startsWith(
        QStringLiteral("ATTENZIONE !\n\nIl Telaio selezionato esiste, ma non può essere selezionato per\n")));
    EXPECT_TRUE(lista);
    EXPECT_EQ(f->ED_TELAIO->text(), QStringLiteral("ZFA1"));
}

// A loaded contract: another frame committed elsewhere is not recognised, so
// leaving the list empties the frame and its description.
TEST_F(ContrattoForm, ALoadedContractLeavesNoFrameWhenAnotherIsNotFree)
{
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    f->ME_DATA->setDate(Data_contratto);
    scrivi("AE_NUMERO", QStringLiteral("12"));
    ASSERT_TRUE(f->Contratto().Caricato());
    ASSERT_EQ(f->ED_TELAIO->text(), QStringLiteral("ZFA1"));
    f->LB_D_DTELAIO->setText(QStringLiteral("Panda bianca"));
    bool lista = false;
    driveModal({[&](QWidget *) {
        lista = true;
        press(QApplication::focusWidget(), Qt::Key_Escape);
    }});
    f->ED_TELAIO->setText(QStringLiteral("ZFA2"));
    child<QAbstractButton>(f, "BTR_TELAIO")->click();
    showActive(f);
    EXPECT_TRUE(lista);
    const QStringList testi = servizi.prompts.texts();
    ASSERT_FALSE(testi.isEmpty());
    EXPECT_TRUE(testi.last().startsWith(
        QStringLiteral("ATTENZIONE !\n\nIl Telaio selezionato esiste, ma non può essere selezionato per\n")))
        << testi.join(u'|').toStdString();
    EXPECT_TRUE(f->ED_TELAIO->text().isEmpty());
    EXPECT_TRUE(f->LB_D_DTELAIO->text().isEmpty());
}

TEST_F(ContrattoForm, TheFiscalSquaresMakeAWrongVatNumberAsked)
{
    modifica(tab_mag, 1, {{"PIVACFIS", "S"}});
    tab_mag.Unlock(0);
    aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 9}, {"RAG_SOC", "Bianchi Srl"}, {"COD_PARTIV", "12345678901"}});
    const QString errata = QStringLiteral("ATTENZIONE !\n\nLa Partita Iva del Cliente è errata.\n\n");
    for (const char *quadrato : {"", "JvImageSquare3", "JvImageSquare15", ""}) {
        press(QApplication::focusWidget(), Qt::Key_F4);
        scrivi("AE_CODCAUSA", QStringLiteral("2"));
        scrivi("AE_MMCC", QStringLiteral("1"));
        scrivi("AE_SSSS", QStringLiteral("9"));
        ASSERT_EQ(f->ED_CLIENTE->text(), QStringLiteral("Bianchi Srl"));
        scrivi("ED_MEZZO", QStringLiteral("panda"));
        scrivi("AE_PAGAMENTO", QStringLiteral("1"));
        if (*quadrato) {
            auto *q = f->findChild<QAbstractButton *>(QString::fromLatin1(quadrato));
            ASSERT_NE(q, nullptr) << quadrato;
            windowClick(q);
        }
        servizi.prompts.calls.clear();
        servizi.prompts.answers = {ui::IDNO};
        press(f->ED_MEZZO, Qt::Key_F10);
        const QString atteso = errata + (*quadrato ? QStringLiteral("Si è sicuri di confermare i dati ?")
                                                   : QStringLiteral("Impossibile confermare i dati."));
        EXPECT_TRUE(servizi.prompts.texts().contains(atteso))
            << quadrato << ": " << servizi.prompts.texts().join(u'|').toStdString();
        contratt.Refresh();
        EXPECT_EQ(contratt.RecCount(), 1u) << quadrato;
    }
}

// The square beside "Sigla" opens ED_SIGLA where the "^" rule closed it,
// until the next reset.
TEST_F(ContrattoForm, TheSiglaSquareOpensTheSigla)
{
    modifica(tab_con, 1, {{"SIGLA", "AB^"}});
    tab_con.Unlock(0);
    press(QApplication::focusWidget(), Qt::Key_F4);
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    ASSERT_TRUE(f->ED_SIGLA->isReadOnly());
    auto *q = f->findChild<QAbstractButton *>(QStringLiteral("JvImageSquare34"));
    ASSERT_NE(q, nullptr);
    windowClick(q);
    EXPECT_FALSE(f->ED_SIGLA->isReadOnly());
    press(f->ED_SIGLA, Qt::Key_F4);
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    EXPECT_TRUE(f->ED_SIGLA->isReadOnly());
}

// A double click on the status bar of an invoiced contract asks for the
// administrator password and enables its "Acconti" page when it is right;
// on an open contract it asks nothing.
TEST_F(ContrattoForm, StatusBarDoubleClickOpensTheDownPaymentsOfAnInvoicedContract)
{
    Impostazioni_password &psw = Impostazioni_password_correnti();
    const Impostazioni_password salvate = psw;
    psw.cartellaProgramma = area->home;
    psw.passwordAmministratoreIniziale = QStringLiteral("INIZIALE");
    Imposta_chiave_password(QByteArrayLiteral("chiave di prova"));
    QWidget *acconti = f->findChild<QWidget *>(QStringLiteral("dxTS_ACCONTI"));
    ASSERT_NE(acconti, nullptr);
    auto carica = [&] {
        press(QApplication::focusWidget(), Qt::Key_F4);
        scrivi("AE_CODCAUSA", QStringLiteral("2"));
        f->ME_DATA->setDate(Data_contratto);
        scrivi("AE_NUMERO", QStringLiteral("12"));
        ASSERT_TRUE(f->Contratto().Caricato());
    };
    QString richiesta;
    auto digita = [&](const QString &testo) {
        richiesta.clear();
        driveModal({[&richiesta, testo](QWidget *m) {
            for (QLabel *l : m->findChildren<QLabel *>())
                richiesta += l->text();
            auto *e = child<QLineEdit>(m, "ED_PSW");
            e->setFocus();
            type(e, testo);
            press(e, Qt::Key_Return);
            if (QApplication::activeModalWidget() == m)
                press(child<QLineEdit>(m, "ED_PSW"), Qt::Key_Escape);
        }});
    };

    carica();
    servizi.prompts.calls.clear();
    windowDoubleClick(f->SB_INFO);
    EXPECT_TRUE(acconti->isEnabled());
    EXPECT_TRUE(servizi.prompts.calls.empty());

    modifica(contratt, 1, {{"STATO", "F"}});
    contratt.Unlock(0);
    carica();
    ASSERT_FALSE(acconti->isEnabled());
    digita(QStringLiteral("SBAGLIATA"));
    windowDoubleClick(f->SB_INFO);
    pump();
    EXPECT_FALSE(acconti->isEnabled());
    EXPECT_TRUE(richiesta.contains(QStringLiteral("Per attivare la pagina acconti su un Contratto fatturato")))
        << richiesta.toStdString();
    // F10 saves the after-sale fields; the down payments only while their
    // page is open.
    const auto acconto = [&] {
        edit("ED_NOTE_D1")->setText(QStringLiteral("Assegno"));
        edit("AE_IMPO_D1")->setText(QStringLiteral("300,00"));
        f->findChild<ui::DateEdit *>(QStringLiteral("ME_DATA_D1"))->setDate(Data_contratto);
        edit("ED_NOTE")->setText(QStringLiteral("Consegna rinviata"));
        press(f->ED_SIGLA, Qt::Key_F10);
        contratt.Refresh();
        contratt.Go(1);
    };
    acconto();
    EXPECT_EQ(contratt.GetTrimString("NOTE"), QStringLiteral("Consegna rinviata"));
    EXPECT_TRUE(contratt.GetTrimString("NOTE_D1").isEmpty());
    EXPECT_DOUBLE_EQ(contratt.GetDouble("IMPO_D1"), 0);
    showActive(f);
    carica();
    digita(QStringLiteral("INIZIALE"));
    windowDoubleClick(f->SB_INFO);
    pump();
    EXPECT_TRUE(acconti->isEnabled());
    acconto();
    EXPECT_EQ(contratt.GetTrimString("NOTE_D1"), QStringLiteral("Assegno"));
    EXPECT_DOUBLE_EQ(contratt.GetDouble("IMPO_D1"), 300.00);
    EXPECT_EQ(contratt.GetDate("DATA_D1"), Data_contratto);
    psw = salvate;
}

// A contract held on another workstation loads read-only: nothing saves it.
TEST_F(ContrattoForm, AContractHeldElsewhereCannotBeSaved)
{
    int pronto[2], via[2];
    ASSERT_EQ(::pipe(pronto), 0);
    ASSERT_EQ(::pipe(via), 0);
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        area->Postazione(1);
        Contratto_vendita c;
        char k = 'x';
        if (!c.Apri() || !c.Carica(12, Data_contratto, 2) || c.Sola_lettura())
            ::_exit(3);
        if (::write(pronto[1], &k, 1) != 1 || ::read(via[0], &k, 1) != 1)
            ::_exit(4);
        ::_exit(0);
    }
    ::close(pronto[1]);
    ::close(via[0]);
    char k = 0;
    ASSERT_EQ(::read(pronto[0], &k, 1), 1);
    scrivi("AE_CODCAUSA", QStringLiteral("2"));
    f->ME_DATA->setDate(Data_contratto);
    scrivi("AE_NUMERO", QStringLiteral("12"));
    EXPECT_TRUE(f->Contratto().Sola_lettura());
    EXPECT_TRUE(f->SB_INFO->panelText(0).endsWith(QStringLiteral(" (in uso su un'altra postazione)")));
    EXPECT_FALSE(f->TB_CONF->isEnabled());
    EXPECT_FALSE(f->TB_ELIMINA->isEnabled());
    scrivi("ED_NOTE", QStringLiteral("Cambiata"));
    press(edit("ED_NOTE"), Qt::Key_F10);
    contratt.Refresh();
    contratt.Go(1);
    EXPECT_EQ(contratt.GetTrimString("NOTE"), QStringLiteral("Consegna in sede"));
    ASSERT_EQ(::write(via[1], &k, 1), 1);
    int st = 0;
    ::waitpid(figlio, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    ::close(pronto[0]);
    ::close(via[1]);
}

namespace {

// Prints go to PDF files read back as text; the contract's causal prints
// through the model "CONTRATTO", the attached forms come from a models area
// of their own.
class StampeContratto : public ContrattoForm
{
protected:
    void SetUp() override
    {
        ContrattoForm::SetUp();
        ASSERT_TRUE(pdf.isValid() && modelli.isValid());
        stampe = std::make_unique<Stampe_pdf>(pdf.path());
        ASSERT_TRUE(Modello_stampa(QStringLiteral("CONTRATTO"), QStringLiteral("CONTRATTO.rtm")));
        modifica(causali, 2, {{"MODULO", "CONTRATTO"}});
        modelli_prima = Sessione_corrente().Area_modelli;
        Sessione_corrente().Area_modelli = modelli.path();
        for (const QString &file : QDir(QStringLiteral(VORN_SOURCE_DIR "/models"))
                                       .entryList({QStringLiteral("Contratti Stampe - *.RTM")}, QDir::Files))
            ASSERT_TRUE(
                QFile::copy(QStringLiteral(VORN_SOURCE_DIR "/models/") + file, QDir(modelli.path()).filePath(file)));
    }
    void TearDown() override
    {
        Sessione_corrente().Area_modelli = modelli_prima;
        stampe.reset();
        ContrattoForm::TearDown();
    }
    void carica(int numero)
    {
        scrivi("AE_CODCAUSA", QStringLiteral("2"));
        f->ME_DATA->setDate(Data_contratto);
        scrivi("AE_NUMERO", QString::number(numero));
        ASSERT_TRUE(f->Contratto().Caricato()) << servizi.prompts.texts().join(u'|').toStdString();
    }
    // F4: a new contract (the exit question answered Yes).
    void nuovo()
    {
        servizi.prompts.answers = {ui::IDYES};
        press(f->ED_SIGLA, Qt::Key_F4);
        servizi.prompts.answers.clear();
        ASSERT_FALSE(f->Contratto().Caricato());
    }
    // The text of a print with its runs of blanks made one.
    QString testo(qsizetype n) const { return stampe->testi.at(n).simplified(); }

    QTemporaryDir pdf, modelli;
    QString modelli_prima;
    std::unique_ptr<Stampe_pdf> stampe;
};

} // namespace

// " Aggiorna" on a stored contract with one accessory line: the reprint
// question, then the contract through its causal's model with the line.
// 10.000,00 less 500,00 and 2 × 50,00 of accessories make 9.600,00 at 22 %:
// VAT 2.112,00, total 11.712,00. With the print switched off nothing prints.
TEST_F(StampeContratto, SavedContractPrintsThroughItsCausalsModel)
{
    carica(12);
    Tabella &b = f->Contratto().Buffer();
    b.AppendBlank();
    b.ReplaceString("TIPO", "A");
    b.ReplaceString("ARTICOLO", "TAPPETI");
    b.ReplaceString("DESC", "Tappetini in gomma");
    b.ReplaceString("IVA", "22");
    b.ReplaceDouble("QTA", 2);
    b.ReplaceDouble("PREZZO", 50);
    b.ReplaceDouble("IMPORTO", 100);
    b.Commit();
    servizi.prompts.answers = {ui::IDYES};
    f->TB_CONFMOD->click();
    ASSERT_EQ(stampe->testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(servizi.prompts.texts().contains(QStringLiteral("Si vuole ristampare il Contratto ?")));
    const QString t = testo(0);
    for (const char *atteso :
         {"CONTRATTO DI VENDITA N. 12 DEL 14.03.2026", "Rossi Mario", "PANDA Fiat Panda 1.2", "Telaio ZFA1",
          "Targa GA123BC", "Prezzo di listino 10.000,00 22", "Sconto 500,00", "Accessori 100,00", "IVA 2.112,00",
          "Totale contratto 11.712,00", "Saldo alla consegna 11.712,00",
          "TAPPETI Tappetini in gomma 2,000 50,00 100,00 22", "Consegna in sede"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
    contratt.Refresh();
    contratt.Go(1);
    EXPECT_DOUBLE_EQ(contratt.GetDouble("TIMPTOT"), 11712.00);

    // " Tipo stampa" answered No: the next save prints nothing.
    servizi.prompts.answers = {ui::IDNO};
    f->TB_ATTIVASTAMPA->click();
    EXPECT_FALSE(f->Stampa_attiva);
    f->TB_CONFMOD->click();
    EXPECT_EQ(stampe->testi.size(), 1);
}

// A template that reads the group outside the lines finds the groups'
// first record (the lines reposition it each).
TEST_F(StampeContratto, GroupsStartOnTheirFirstRecord)
{
    Tabella gruppi;
    apriTabella(gruppi, QStringLiteral("GRUPPI"));
    aggiungi(gruppi, {{"CODICE", "G1"}, {"DESC", "Primo gruppo"}});
    aggiungi(gruppi, {{"CODICE", "G2"}, {"DESC", "Secondo gruppo"}});
    gruppi.Unlock(0);
    QFile originale(QStringLiteral(VORN_SOURCE_DIR "/models/CONTRATTO.rtm"));
    ASSERT_TRUE(originale.open(QIODevice::ReadOnly));
    QString xml = QString::fromUtf8(originale.readAll());
    const QString dopo = QStringLiteral("field=\"SIGLA\"/>");
    ASSERT_TRUE(xml.contains(dopo));
    xml.replace(dopo, dopo + QStringLiteral("\n  <field name=\"DB_PRIMOGRUPPO\" x=\"60\" y=\"8\" w=\"60\" h=\"4\" "
                                            "pipeline=\"PP_GRUPPI\" field=\"DESC\"/>"));
    const QString file = QDir(modelli.path()).filePath(QStringLiteral("CONTRATTO_GRUPPO.rtm"));
    QFile copia(file);
    ASSERT_TRUE(copia.open(QIODevice::WriteOnly));
    copia.write(xml.toUtf8());
    copia.close();
    QFile ini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("CONTRATTO.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write(("[Modello]\r\nModulo=" + file + "\r\nDevice=0\r\nDialogo=1\r\n").toUtf8());
    ini.close();
    carica(12);
    servizi.prompts.answers = {ui::IDYES};
    f->TB_CONFMOD->click();
    ASSERT_EQ(stampe->testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(testo(0).contains(QStringLiteral("Primo gruppo"))) << testo(0).toStdString();
    EXPECT_FALSE(testo(0).contains(QStringLiteral("Secondo gruppo")));
}

// The attached forms of "Modelli vari": with the frame every form prints
// with the customer and the frame; a contract without a frame refuses the
// four that need one with the F11 reminder and prints the other three; a
// personal copy of a template wins over the standard one; the reprint does
// nothing on an open contract and prints an invoiced one, then clears the
// form.
TEST_F(StampeContratto, AttachedFormsAndTheReprint)
{
    aggiungi(contratt, {{"NUMERO", 13},
                        {"DATA", Data_contratto},
                        {"CODCAUSA", 2},
                        {"MMCC", 1},
                        {"SSSS", 7},
                        {"PAGAMENTO", 1},
                        {"MEZZO", "PANDA"},
                        {"PREZZO", 10000.00},
                        {"ALQLIS", "22"}});
    const QString promemoria = QStringLiteral("ATTENZIONE !\n\nPrima di effettuare la stampa è necessario confermare "
                                              "il Contratto\ncon un Telaio assegnato. Si "
                                              "ricorda che è possibile confermare un\nContratto e richiamarlo "
                                              "automaticamente premendo il tasto funzione F11.");
    const struct
    {
        const char *voce, *titolo;
        bool telaio;
    } voci[] = {
        {"PERMESSO", "COPIA CONFORME DEL PERMESSO DI SOGGIORNO", false},
        {"CONSEGNA", "COMUNICAZIONE DI CONSEGNA PREVISTA", true},
        {"TT2120", "MODELLO TT 2120 - DOMANDA DI IMMATRICOLAZIONE", true},
        {"TRATTAMENTO", "CONSENSO AL TRATTAMENTO DEI DATI PERSONALI", false},
        {"GARANZIA", "CERTIFICATO DI GARANZIA", true},
        {"RESPONSABILITA", "DICHIARAZIONE DI RESPONSABILITÀ CIVILE", false},
        {"RITIRO", "VERBALE DI RITIRO DEL VEICOLO", true},
    };
    ASSERT_NE(f->PM_STAMPA, nullptr);
    const auto voce = [&](const char *nome) {
        auto *a = f->PM_STAMPA->findChild<QAction *>(QString::fromLatin1(nome));
        EXPECT_NE(a, nullptr) << nome;
        if (a)
            a->trigger();
    };
    for (int numero : {12, 13}) {
        SCOPED_TRACE(numero);
        carica(numero);
        for (const auto &v : voci) {
            SCOPED_TRACE(v.voce);
            const qsizetype stampe_prima = stampe->testi.size(), messaggi = servizi.prompts.texts().size();
            voce(v.voce);
            if (numero == 13 && v.telaio) {
                EXPECT_EQ(stampe->testi.size(), stampe_prima);
                ASSERT_EQ(servizi.prompts.texts().size(), messaggi + 1);
                EXPECT_EQ(servizi.prompts.texts().last(), promemoria);
                continue;
            }
            ASSERT_EQ(stampe->testi.size(), stampe_prima + 1);
            const QString t = testo(stampe_prima);
            EXPECT_TRUE(t.contains(QString::fromUtf8(v.titolo))) << t.toStdString();
            EXPECT_TRUE(t.contains(QStringLiteral("Contratto di vendita n. %1 del 14.03.2026").arg(numero)))
                << t.toStdString();
            EXPECT_TRUE(t.contains(QStringLiteral("Rossi Mario"))) << t.toStdString();
            EXPECT_EQ(t.contains(QStringLiteral("ZFA1")), numero == 12) << t.toStdString();
        }
        // The reprint of an open contract does nothing.
        const qsizetype stampe_prima = stampe->testi.size();
        voce("RISTAMPA");
        EXPECT_EQ(stampe->testi.size(), stampe_prima);
        EXPECT_TRUE(f->Contratto().Caricato());
        nuovo();
    }

    // A personal copy.
    QFile standard(QDir(modelli.path()).filePath(QStringLiteral("Contratti Stampe - Ritiro Mezzo.RTM")));
    ASSERT_TRUE(standard.open(QIODevice::ReadOnly));
    QByteArray copia = standard.readAll();
    copia.replace("VERBALE DI RITIRO DEL VEICOLO", "RITIRO DEL VEICOLO IN SEDE");
    QFile personale(QDir(modelli.path()).filePath(QStringLiteral("PER_Contratti Stampe - Ritiro Mezzo.RTM")));
    ASSERT_TRUE(personale.open(QIODevice::WriteOnly));
    personale.write(copia);
    personale.close();
    carica(12);
    voce("RITIRO");
    ASSERT_FALSE(stampe->testi.isEmpty());
    EXPECT_TRUE(stampe->testi.last().contains(QStringLiteral("RITIRO DEL VEICOLO IN SEDE")));
    nuovo();

    // An invoiced contract: the reprint asks, prints and clears the form.
    modifica(contratt, 1, {{"STATO", "F"}});
    carica(12);
    ASSERT_TRUE(f->Contratto().Chiuso());
    const qsizetype stampe_prima = stampe->testi.size();
    servizi.prompts.answers = {ui::IDYES};
    voce("RISTAMPA");
    ASSERT_EQ(stampe->testi.size(), stampe_prima + 1);
    EXPECT_TRUE(testo(stampe_prima).contains(QStringLiteral("CONTRATTO DI VENDITA N. 12 DEL 14.03.2026")));
    EXPECT_FALSE(f->Contratto().Caricato());
    EXPECT_TRUE(f->ED_MEZZO->text().isEmpty());
}

// With _OFFICINA on, F10 on a stored new-vehicle contract with a frame asks
// for the road-setting job sheet; Yes marks NOTE3_R and hands the contract
// record over to the job-sheet form once the form is cleared. " Aggiorna"
// never asks, nor does F10 once the sheet was generated.
TEST_F(ContrattoForm, RoadSettingJobSheetAskedByF10)
{
    f->close();
    pump();
    const QDir controlli(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")));
    QDir().mkpath(controlli.path());
    QFile ini(controlli.filePath(QStringLiteral("M_GESCON.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[ATTIVA]\r\n_OFFICINA=1\r\n_AGGTARGA=1\r\n");
    ini.close();
    ui::openForm(FM_GESCON);
    f = FM_GESCON;
    showActive(f);
    ASSERT_TRUE(f->Opzione_officina());
    std::vector<uint32_t> consegne;
    f->Apri_scheda_officina = [&](uint32_t record) { consegne.push_back(record); };
    const QString domanda = QStringLiteral("ATTENZIONE !\n\nSi vuole generare la Scheda Officina per l'intervento "
                                           "di\nMessa su Strada del Telaio selezionato ?");
    const auto carica = [&] {
        scrivi("AE_CODCAUSA", QStringLiteral("2"));
        scrivi("AE_NUMERO", QStringLiteral("12"));
        f->ME_DATA->setDate(Data_contratto);
        f->Dati_causale(true);
        ASSERT_TRUE(f->Contratto().Caricato()) << servizi.prompts.texts().join(u'|').toStdString();
    };
    carica();
    f->TB_CONFMOD->click();
    EXPECT_EQ(servizi.prompts.texts().count(domanda), 0);
    ASSERT_TRUE(f->Contratto().Caricato());
    servizi.prompts.answers = {ui::IDYES};
    press(f->ED_SIGLA, Qt::Key_F10);
    EXPECT_EQ(servizi.prompts.texts().count(domanda), 1);
    EXPECT_EQ(consegne, (std::vector<uint32_t>{1}));
    EXPECT_FALSE(f->Contratto().Caricato());
    contratt.Refresh();
    contratt.Go(1);
    EXPECT_EQ(contratt.GetString("NOTE3_R").mid(39, 1), QStringLiteral("."));
    carica();
    press(f->ED_SIGLA, Qt::Key_F10);
    EXPECT_EQ(servizi.prompts.texts().count(domanda), 1);
    EXPECT_EQ(consegne.size(), 1u);
}

// The square beside "Numero" opens the designer on the contract print's
// template, the one beside "Causale" on the last attached form's.
TEST_F(StampeContratto, DesignerOnBothLayouts)
{
    carica(12);
    // A click on the square beside "Numero" or "Causale", through the window.
    const auto progetta = [&](const char *quadrato) {
        QString titolo;
        driveModal({[&](QWidget *w) {
            titolo = w->windowTitle();
            w->close();
        }});
        auto *q = f->findChild<QWidget *>(QString::fromLatin1(quadrato));
        EXPECT_NE(q, nullptr);
        if (q)
            windowClick(q);
        pump();
        return titolo;
    };
    EXPECT_TRUE(progetta("JvImageSquare33").endsWith(QStringLiteral("CONTRATTO.rtm")));
    auto *ritiro = f->PM_STAMPA->findChild<QAction *>(QStringLiteral("RITIRO"));
    ASSERT_NE(ritiro, nullptr);
    ritiro->trigger();
    EXPECT_TRUE(progetta("JvImageSquare35").endsWith(QStringLiteral("Contratti Stampe - Ritiro Mezzo.RTM")));
}
