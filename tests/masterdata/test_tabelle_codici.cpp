// The members of the skeleton with rules of their own: the agent's
// password, discount-class equivalents, status kinds and their lookup,
// packaging balances, board lines (menu, export, a line held elsewhere) and
// company banks.

#include "anagrafiche_fixture.h"
#include <QAbstractButton>

#include "lib/documenti/registrazione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/esporta_excel.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/liste.h"
#include "masterdata/articoli_mezzi/u_gesartvar.h"
#include "masterdata/articoli_mezzi/u_gesimb.h"
#include "masterdata/clienti_fornitori/u_gesage.h"
#include "masterdata/codici/u_gesalb.h"
#include "masterdata/codici/u_gesaut.h"
#include "masterdata/codici/u_gesban.h"
#include "masterdata/codici/u_gestru.h"
#include "masterdata/regole/u_gesclasco.h"
#include "masterdata/regole/u_segescom.h"
#include "masterdata/regole/u_segeslav.h"
#include "masterdata/regole/u_segesstamag.h"
#include "platform/ui/form_keys.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/work_grid.h"
#include "tests/platform/table/crash_files.h"

#include <QAction>
#include <QBrush>
#include <QColor>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

using namespace vorn;
using namespace vorn::test;

namespace {

class Codici : public AnagraficheFixture
{
protected:
    void SetUp() override
    {
        AnagraficheFixture::SetUp();
        Imposta_chiave_password(QByteArray("chiave di prova dell'installazione"));
    }
    void TearDown() override
    {
        for (QWidget *w :
             std::initializer_list<QWidget *>{FM_GESAGE, FM_GESCLASCO, FM_SEGESSTAMAG, FM_GESIMB, FM_SEGESLAV,
                                              FM_GESBAN, FM_GESARTVAR, FM_GESALB, FM_GESAUT, FM_SEGESCOM})
            if (w)
                w->close();
        AnagraficheFixture::TearDown();
    }
    static void scegli(QWidget *f, const char *nome, int i) { child<QComboBox>(f, nome)->setCurrentIndex(i); }
};

TEST_F(Codici, TheAgentPasswordIsStoredProtectedAndTypedMasked)
{
    TFM_GESAGE *f = apri(FM_GESAGE);
    EXPECT_EQ(f->ED_PSWAGE->echoMode(), QLineEdit::Password);
    scrivi(f, "ED_NOMINATIVO", QStringLiteral("Paolo Bianchi"));
    scrivi(f, "ED_PSWAGE", QStringLiteral("SEGRETO1"));
    scrivi(f, "AE_PROV03", QStringLiteral("4,5"));
    scegli(f, "CB_ATTIVO", 1);
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    scrivi(f, "ED_NOMINATIVO", QStringLiteral("Senza password"));
    ASSERT_TRUE(f->TB_CONFClick());

    Tabella t(QStringLiteral("AGENTI"));
    Tabella tabm2(QStringLiteral("TABM2"));
    ASSERT_TRUE(Apri_archivi(false, {&t}, {}, tabm2, true));
    t.Go(1);
    const QString salvata = t.GetTrimString("PSWAGE");
    EXPECT_FALSE(salvata.contains(QStringLiteral("SEGRETO1")));
    EXPECT_TRUE(Password_in_forma_protetta(salvata));
    EXPECT_EQ(Password_agente(t), QStringLiteral("SEGRETO1")); // reversible for the agents' packages
    EXPECT_EQ(t.GetLong("ATTIVO"), 1);
    EXPECT_EQ(t.GetLong("CODICE"), 1);
    EXPECT_EQ(t.GetDouble("PROV03"), 4.5);
    t.Go(2);
    EXPECT_TRUE(t.GetTrimString("PSWAGE").isEmpty()); // an empty password stays empty

    // Loaded again it is only in the masked edit; saving unchanged keeps it.
    scrivi(f, "AE_CODICE", QStringLiteral("1"));
    f->keys().markChanged(f->Codice());
    f->exitEdit(f->Codice());
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_EQ(testo(f, "ED_NOMINATIVO"), QStringLiteral("Paolo Bianchi"));
    EXPECT_EQ(f->ED_PSWAGE->displayText().count(QLatin1Char('S')), 0);
    EXPECT_EQ(child<QComboBox>(f, "CB_ATTIVO")->currentIndex(), 1);
    ASSERT_TRUE(f->TB_CONFClick());
    t.Go(1);
    EXPECT_EQ(Password_agente(t), QStringLiteral("SEGRETO1"));
    for (const QString &m : messaggi())
        EXPECT_FALSE(m.contains(QStringLiteral("SEGRETO1")));
}

// A field changed once is checked on every later exit until the form fills
// it again; the sub-account is looked up when changed, or left empty under a
// master code.
TEST_F(Codici, AgentExitsCheckChangedFieldsAndAnEmptySubAccount)
{
    int liste = 0;
    Ganci_lib().liste.lista = [&liste](Tabella &, const Parametri_lista &) {
        ++liste;
        return 0;
    };
    TFM_GESAGE *f = apri(FM_GESAGE);
    auto *piva = child<QLineEdit>(f, "ED_COD_PAR_IV");
    scrivi(f, "ED_COD_PAR_IV", QStringLiteral("123"));
    f->keys().markChanged(piva);
    const qsizetype prima = messaggi().size();
    f->exitEdit(piva);
    f->exitEdit(piva);
    EXPECT_EQ(messaggi().size(), prima + 2);

    scrivi(f, "AE_MMCC", QStringLiteral("9999"));
    scrivi(f, "AE_SSSS", QStringLiteral("1"));
    f->keys().clearAllChanged();
    f->exitEdit(f->AE_SSSS); // unchanged: no lookup
    EXPECT_EQ(liste, 0);
    EXPECT_EQ(f->AE_MMCC->text(), QStringLiteral("9999"));
    EXPECT_EQ(f->AE_SSSS->text(), QStringLiteral("1"));
    scrivi(f, "AE_SSSS", QString());
    f->keys().clearAllChanged();
    f->exitEdit(f->AE_SSSS); // empty under a master code: not found, list left without a choice
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(f->AE_MMCC->text(), QString());
    EXPECT_EQ(f->LB_D_MCSS->text(), QString());
}

TEST_F(Codici, DiscountClassEquivalentsAndTheInactiveClass)
{
    TFM_GESCLASCO *f = apri(FM_GESCLASCO);
    scrivi(f, "ED_CODICE", QStringLiteral("A1"));
    scrivi(f, "AE_SCONTOA_1", QStringLiteral("10"));
    scrivi(f, "AE_SCONTOA_2", QStringLiteral("5"));
    scrivi(f, "AE_SCL_03_1", QStringLiteral("10"));
    scrivi(f, "AE_SCL_03_2", QStringLiteral("5"));
    scrivi(f, "AE_SCL_03_3", QStringLiteral("2"));
    f->scontitotali();
    // 100 -10% = 90, -5% = 85,5: 14,50; then -2% = 83,79: 16,21.
    EXPECT_EQ(testo(f, "AE_SCONTOA_M"), QStringLiteral("14,50"));
    EXPECT_EQ(testo(f, "AE_SCL_03_M"), QStringLiteral("16,21"));
    EXPECT_EQ(testo(f, "AE_SCL_04_M"), QString());
    ASSERT_TRUE(f->TB_CONFClick());
    scrivi(f, "ED_CODICE", QStringLiteral("B2"));
    scrivi(f, "AE_SCONTOA_1", QStringLiteral("20"));
    scegli(f, "CB_ATTIVA", 1);
    ASSERT_TRUE(f->TB_CONFClick());

    Table t;
    t.Open(anno("TAB_CLS.DBF"));
    t.Go(1);
    EXPECT_EQ(t.GetTrimString("ATTIVA"), QStringLiteral("S"));
    EXPECT_DOUBLE_EQ(t.GetDouble("SCONTOA_M"), 14.5);
    EXPECT_DOUBLE_EQ(t.GetDouble("SCL_03_3"), 2);
    t.Go(2);
    EXPECT_EQ(t.GetTrimString("ATTIVA"), QStringLiteral("N"));
    EXPECT_EQ(t.GetDouble("SCONTOA_M"), 0); // not active: no equivalent
    EXPECT_EQ(t.GetDouble("SCONTOA_1"), 20);
}

// F9 saves and keeps the discounts on screen for the next class; F11 saves
// and keeps the class shown and held.
TEST_F(Codici, DiscountClassSaveAndLeaveAndSaveAndContinue)
{
    TFM_GESCLASCO *f = apri(FM_GESCLASCO);
    EXPECT_FALSE(f->TB_CONTINUA->isVisible());
    scrivi(f, "ED_CODICE", QStringLiteral("A1"));
    scrivi(f, "ED_NOTE1", QStringLiteral("Prima"));
    scrivi(f, "AE_SCONTOA_1", QStringLiteral("10"));
    scrivi(f, "AE_SCL_02_1", QStringLiteral("5"));
    scegli(f, "CB_ATTIVA", 1);
    press(f->Codice(), Qt::Key_F9);
    EXPECT_FALSE(f->Record_caricato);
    EXPECT_EQ(testo(f, "ED_CODICE"), QString());
    EXPECT_EQ(testo(f, "ED_NOTE1"), QString());
    EXPECT_EQ(testo(f, "AE_SCONTOA_1"), QStringLiteral("10"));
    EXPECT_EQ(child<QComboBox>(f, "CB_ATTIVA")->currentIndex(), 1);
    scrivi(f, "ED_CODICE", QStringLiteral("B2"));
    ASSERT_TRUE(f->TB_CONFClick());

    f->TB_NEXTClick();
    ASSERT_EQ(testo(f, "ED_CODICE"), QStringLiteral("A1"));
    EXPECT_TRUE(f->TB_CONTINUA->isVisible());
    scrivi(f, "ED_NOTE1", QStringLiteral("Seconda"));
    press(f->Codice(), Qt::Key_F11);
    EXPECT_EQ(ultimo(), QStringLiteral("Dati Modificati."));
    EXPECT_TRUE(f->Record_caricato);
    EXPECT_EQ(testo(f, "ED_CODICE"), QStringLiteral("A1"));

    Table t;
    t.Open(anno("TAB_CLS.DBF"));
    ASSERT_EQ(t.RecCount(), 2u);
    t.Go(1);
    EXPECT_EQ(t.GetTrimString("NOTE1"), QStringLiteral("Seconda"));
    EXPECT_FALSE(t.Rlock(1)); // still held by the window
    t.Go(2);
    EXPECT_EQ(t.GetTrimString("CODICE"), QStringLiteral("B2"));
    EXPECT_EQ(t.GetDouble("SCONTOA_1"), 10);
    EXPECT_EQ(t.GetDouble("SCL_02_1"), 5);
    EXPECT_EQ(t.GetTrimString("ATTIVA"), QStringLiteral("N"));
}

// The discounts under their headings: the six purchase discounts and their
// average, the thirty lists in three blocks of ten side by side.
TEST_F(Codici, DiscountClassGridsUnderTheirHeadings)
{
    TFM_GESCLASCO *f = apri(FM_GESCLASCO);
    const struct
    {
        const char *controllo;
        Posto posto;
    } casi[] = {
        {"AE_SCONTOA_1", {"ACQUISTI", "1°", "% Sconti"}}, {"AE_SCONTOA_4", {"ACQUISTI", "4°", "% Sconti"}},
        {"AE_SCONTOA_6", {"ACQUISTI", "6°", "% Sconti"}}, {"AE_SCONTOA_M", {"ACQUISTI", "Medio", "% Sconti"}},
        {"AE_SCL_01_1", {"VENDITE", "1", "1"}},           {"AE_SCL_10_3", {"VENDITE", "3", "10"}},
        {"AE_SCL_11_2", {"VENDITE", "2", "11"}},          {"AE_SCL_30_M", {"VENDITE", "Medio", "30"}},
    };
    for (const auto &c : casi)
        EXPECT_EQ(posto(f, c.controllo), c.posto) << c.controllo;
    // Lists 1, 11 and 21 on one line, left to right, each block headed "List.".
    QWidget *l1 = child<QWidget>(f, "AE_SCL_01_1"), *l11 = child<QWidget>(f, "AE_SCL_11_1"),
            *l21 = child<QWidget>(f, "AE_SCL_21_1");
    EXPECT_EQ(l1->y(), l11->y());
    EXPECT_EQ(l11->y(), l21->y());
    EXPECT_LT(l1->x(), l11->x());
    EXPECT_LT(l11->x(), l21->x());
    auto *vendite = qobject_cast<QGroupBox *>(l1->parentWidget());
    ASSERT_TRUE(vendite);
    int liste = 0;
    for (const QLabel *l : vendite->findChildren<QLabel *>())
        liste += l->text() == QLatin1String("List.");
    EXPECT_EQ(liste, 3);
    EXPECT_TRUE(ui::layoutFaults(f).isEmpty()) << ui::layoutFaults(f).join('\n').toStdString();
}

// A class that articles name is deleted all the same; the articles keep it.
TEST_F(Codici, ADiscountClassUsedByArticlesIsDeleted)
{
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "TRAP-20"}, {"CLASCONTI", "A1"}});
    TFM_GESCLASCO *f = apri(FM_GESCLASCO);
    scrivi(f, "ED_CODICE", QStringLiteral("A1"));
    ASSERT_TRUE(f->TB_CONFClick());
    f->TB_NEXTClick();
    ASSERT_EQ(testo(f, "ED_CODICE"), QStringLiteral("A1"));
    servizi.prompts.calls.clear();
    servizi.prompts.answers.push_back(ui::IDYES);
    EXPECT_TRUE(f->TB_DELClick());
    EXPECT_EQ(messaggi(), QStringList{QStringLiteral("Eliminazione Classe di Sconto. Confermi ?")});
    EXPECT_FALSE(f->Record_caricato);
    Table t;
    t.Open(anno("TAB_CLS.DBF"));
    t.SetDeleted(false);
    t.Go(1);
    EXPECT_TRUE(t.IsDeleted());
    EXPECT_EQ(letto("ARTICOLI.DBF", 1, "CLASCONTI"), QStringLiteral("A1"));
}

// A driver's code is his record number, written with every save; the
// provinces of drivers and hotels keep the case they are typed in.
TEST_F(Codici, DriversWriteTheirNumberAndProvincesStayAsTyped)
{
    TFM_GESAUT *f = apri(FM_GESAUT);
    for (const char *nome : {"Marco Verdi", "Anna Neri"}) {
        scrivi(f, "ED_NOME_AUTIS", QString::fromUtf8(nome));
        scrivi(f, "ED_SIGLA_AUTI", QStringLiteral("MV"));
        focusOn(child<QWidget>(f, "ED_PROVINCIA"));
        type(child<QWidget>(f, "ED_PROVINCIA"), QStringLiteral("mi"));
        ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    }
    for (uint32_t n : {1u, 2u}) {
        EXPECT_EQ(letto("AUTISTI.DBF", n, "CODICE"), QString::number(n));
        EXPECT_EQ(letto("AUTISTI.DBF", n, "PROVINCIA"), QStringLiteral("mi"));
    }
    TFM_GESALB *a = apri(FM_GESALB);
    focusOn(child<QWidget>(a, "ED_PROV"));
    type(child<QWidget>(a, "ED_PROV"), QStringLiteral("mi"));
    EXPECT_EQ(testo(a, "ED_PROV"), QStringLiteral("mi"));
}

TEST_F(Codici, HotelContactsInTwoGroups)
{
    TFM_GESALB *f = apri(FM_GESALB);
    const struct
    {
        const char *controllo, *didascalia;
    } casi[] = {{"ED_CONTATTO1", "Nominativo"}, {"ED_TELEFONO1", "Telefono"}, {"ED_EMAIL1", "Email"},
                {"ED_CONTATTO2", "Nominativo"}, {"ED_TELEFONO2", "Telefono"}, {"ED_EMAIL2", "Email"}};
    for (const auto &c : casi)
        EXPECT_EQ(posto(f, c.controllo), (Posto{"Contatto", "", c.didascalia})) << c.controllo;
    EXPECT_NE(child<QWidget>(f, "ED_CONTATTO1")->parentWidget(), child<QWidget>(f, "ED_CONTATTO2")->parentWidget());
}

// Job numbers go through the shared lookup: the list opens on the typed
// number, and a number of 0 left in the field starts a new entry again.
TEST_F(Codici, JobDescriptionsThroughTheSharedLookup)
{
    for (const auto &[numero, desc] : {std::pair{"50", "Alfa"}, {"120", "Cantiere Nord"}, {"300", "Zeta"}})
        aggiungi(QStringLiteral("DESCCOM"),
                 {{"COMMESSA", QString::fromLatin1(numero)}, {"DESCRIZION", QString::fromLatin1(desc)}});
    int numero_in_lista = -1;
    QString titolo;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        titolo = p.titolo;
        numero_in_lista = t.Eof() ? 0 : t.GetLong("COMMESSA");
        return 0;
    };
    TFM_SEGESCOM *f = apri(FM_SEGESCOM);
    scrivi(f, "AE_COMMESSA", QStringLiteral("120"));
    child<QToolButton>(f, "BTR_COMMESSA")->click();
    EXPECT_EQ(titolo, QStringLiteral("Descrizioni Commesse"));
    EXPECT_EQ(numero_in_lista, 120);
    EXPECT_FALSE(f->Record_caricato);

    scrivi(f, "AE_COMMESSA", QString());
    scrivi(f, "ED_DESCRIZION", QStringLiteral("Bozza"));
    enterField(child<QWidget>(f, "AE_COMMESSA"), QStringLiteral("0"));
    EXPECT_EQ(testo(f, "ED_DESCRIZION"), QString());
    EXPECT_EQ(testo(f, "AE_COMMESSA"), QString());

    enterField(child<QWidget>(f, "AE_COMMESSA"), QStringLiteral("120"));
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_EQ(testo(f, "ED_DESCRIZION"), QStringLiteral("Cantiere Nord"));
}

TEST_F(Codici, StatusKindsAreStoredAsTheirLetter)
{
    TFM_SEGESSTAMAG *f = apri(FM_SEGESSTAMAG);
    const struct
    {
        const char *codice;
        int voce;
        const char *lettera;
    } casi[] = {{"BL", 1, "S"}, {"NUO", 6, "T"}, {"X", 0, ""}, {"CC", 4, "C"}};
    for (const auto &c : casi) {
        scrivi(f, "ED_CODICE", QString::fromLatin1(c.codice));
        scrivi(f, "ED_DESC", QStringLiteral("  Descrizione %1 ").arg(c.codice));
        scegli(f, "CB_TIPO", c.voce);
        ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    }
    Table t;
    t.Open(anno("TIPOSTMA.DBF"));
    for (uint32_t n = 1; n <= 4; ++n) {
        t.Go(n);
        EXPECT_EQ(t.GetTrimString("TIPO"), QString::fromLatin1(casi[n - 1].lettera)) << n;
        EXPECT_TRUE(t.GetString("DESC").startsWith(QStringLiteral("Descrizione %1").arg(casi[n - 1].codice))) << n;
    }
    // A letter outside the coding loads as the blank kind.
    t.Go(3);
    t.ReplaceString("TIPO", QStringLiteral("Q"));
    t.Commit();
    f->Azzera_variabili();
    scrivi(f, "ED_CODICE", QStringLiteral("X"));
    f->keys().markChanged(f->Codice());
    f->exitEdit(f->Codice());
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_EQ(child<QComboBox>(f, "CB_TIPO")->currentIndex(), 0);
    // A duplicate code is refused with the window's own text.
    f->Azzera_variabili();
    scrivi(f, "ED_CODICE", QStringLiteral("BL"));
    scrivi(f, "ED_DESC", QStringLiteral("Doppio"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE !\n\nCodice già presente in archivio.\n\nImpossibile confermare i dati."));
}

// The code list of the statuses is the stock-status lookup over every kind:
// the record chosen there becomes the shown one.
TEST_F(Codici, TheStatusCodeListIsTheStatusLookup)
{
    aggiungi(QStringLiteral("TIPOSTMA"), {{"CODICE", "BL"}, {"DESC", "Bloccato"}, {"TIPO", "S"}});
    aggiungi(QStringLiteral("TIPOSTMA"), {{"CODICE", "NUO"}, {"DESC", "Novità"}, {"TIPO", "T"}});
    QString titolo;
    size_t colonne = 0;
    Ganci_lib().liste.lista = [&titolo, &colonne](Tabella &t, const Parametri_lista &p) {
        titolo = p.titolo;
        colonne = p.colonne.size();
        t.Go(2);
        return 2;
    };
    TFM_SEGESSTAMAG *f = apri(FM_SEGESSTAMAG);
    f->BTR_CODICEClick();
    EXPECT_EQ(titolo, QStringLiteral(" Status e Categorie "));
    EXPECT_EQ(colonne, 3u); // the lookup's own columns, with the kind
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_EQ(testo(f, "ED_CODICE"), QStringLiteral("NUO"));
    EXPECT_EQ(child<QComboBox>(f, "CB_TIPO")->currentIndex(), 6);
}

// A stored kind is matched as it stands: a letter not among "SABCDT",
// lower case included, shows the blank item.
TEST_F(Codici, AStatusKindOutsideItsLettersShowsTheBlankItem)
{
    const struct
    {
        const char *codice, *tipo;
        int voce;
    } casi[] = {{"K1", "B", 3}, {"K2", "s", 0}, {"K3", "X", 0}, {"K4", "", 0}, {"K5", "T", 6}};
    for (const auto &c : casi)
        aggiungi(QStringLiteral("TIPOSTMA"), {{"CODICE", c.codice}, {"DESC", "Prova"}, {"TIPO", c.tipo}});
    TFM_SEGESSTAMAG *f = apri(FM_SEGESSTAMAG);
    for (const auto &c : casi) {
        f->TB_NEXTClick();
        ASSERT_TRUE(f->Record_caricato) << c.codice;
        ASSERT_EQ(testo(f, "ED_CODICE"), QString::fromLatin1(c.codice));
        EXPECT_EQ(child<QComboBox>(f, "CB_TIPO")->currentIndex(), c.voce) << c.codice;
    }
}

TEST_F(Codici, PackagingShowsCustomerBalancesAndKeepsAHeldType)
{
    aggiungi(QStringLiteral("CLIENTI"),
             {{"MMCC", "1100"}, {"SSSS", "7"}, {"RAG_SOC", "Bar Sport"}, {"DE_AGG1", "di Neri"}});
    TFM_GESIMB *f = apri(FM_GESIMB);
    scrivi(f, "ED_CODICE", QStringLiteral("CA1"));
    scrivi(f, "ED_IMBALLO", QStringLiteral("Cassa birra"));
    scrivi(f, "AE_PREZZO", QStringLiteral("3,5"));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    focusOn(child<QWidget>(f, "ED_UM"));
    scrivi(f, "ED_CODICE", QStringLiteral("CA1"));
    scrivi(f, "ED_IMBALLO", QStringLiteral("Doppio"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice Imballo già presente in archivio."));
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("ED_UM")); // the focus stays
    aggiungi(QStringLiteral("IMBCLI"), {{"MMCC", "1100"}, {"SSSS", "7"}, {"IMBALLO", "CA1"}, {"GIACENZA", "12"}});

    f->TB_NEXTClick();
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Modifica"));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" CA1/Cassa birra"));
    ASSERT_EQ(f->DBG_GIC->bands().size(), 1u);
    EXPECT_EQ(f->DBG_GIC->bands()[0].caption, QStringLiteral("Cassa birra"));
    ASSERT_EQ(f->DBG_GIC->rowCount(), 1);
    const QModelIndex nome = f->DBG_GIC->model()->index(0, f->DBG_GIC->columnByName(QStringLiteral("DBG_GICDESCCLI")));
    EXPECT_EQ(nome.data().toString(), QStringLiteral("Bar Sport di Neri"));
    const QModelIndex ini = f->DBG_GIC->model()->index(0, f->DBG_GIC->columnByName(QStringLiteral("DBG_GICGIAINI")));
    EXPECT_EQ(ini.data().toString(), QString()); // 0 shows as an empty cell
    servizi.prompts.answers.push_back(ui::IDYES);
    EXPECT_FALSE(f->TB_DELClick());
    EXPECT_EQ(ultimo(), QStringLiteral(
                            "ATTENZIONE !\n\nImballo presente nelle giacenze dei clienti.\n\nImpossibile eliminarlo."));
    Table t;
    t.Open(anno("IMBALLI.DBF"));
    t.Go(1);
    EXPECT_FALSE(t.IsDeleted());
    EXPECT_EQ(t.GetDouble("PREZZO"), 3.5);
}

// The balances page shows only while a type is loaded, empty for a type no
// customer holds; Enter on the last note line goes back to the code; a type
// whose balances are all 0 is deleted and its balance rows stay.
TEST_F(Codici, PackagingBalancesPageAndTheLastNoteLine)
{
    TFM_GESIMB *f = apri(FM_GESIMB);
    auto *pagine = f->findChild<QTabWidget *>();
    ASSERT_TRUE(pagine);
    EXPECT_FALSE(pagine->isTabVisible(1));
    focusOn(child<QWidget>(f, "ED_NOTEC"));
    windowKey(QApplication::focusWidget(), Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("ED_CODICE"));

    scrivi(f, "ED_CODICE", QStringLiteral("PAL"));
    scrivi(f, "ED_IMBALLO", QStringLiteral("Pallet"));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    f->TB_NEXTClick();
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_TRUE(pagine->isTabVisible(1));
    EXPECT_EQ(f->DBG_GIC->rowCount(), 0); // nobody holds it

    aggiungi(QStringLiteral("IMBCLI"), {{"MMCC", "1100"}, {"SSSS", "7"}, {"IMBALLO", "PAL"}});
    f->TB_NEXTClick();
    ASSERT_EQ(f->DBG_GIC->rowCount(), 1);
    servizi.prompts.answers.push_back(ui::IDYES);
    EXPECT_TRUE(f->TB_DELClick()) << ultimo().toStdString();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nEliminazione Imballo.  Confermi ?"));
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral(" Imballi "));
    EXPECT_FALSE(f->Record_caricato);
    EXPECT_FALSE(pagine->isTabVisible(1));
    Table t;
    t.Open(anno("IMBALLI.DBF"));
    t.Go(1);
    EXPECT_TRUE(t.IsDeleted());
    Table saldi;
    saldi.Open(anno("IMBCLI.DBF"));
    ASSERT_EQ(saldi.RecCount(), 1u);
    saldi.Go(1);
    EXPECT_FALSE(saldi.IsDeleted());
}

// The articles are opened with the window: held exclusively elsewhere, the
// window does not open.
TEST_F(Codici, TheBoardWindowOpensTheArticles)
{
    aggiungi(QStringLiteral("ARTICOLI"), {{"CODICE", "VITE10"}});
    {
        Table altro;
        Table::OpenOptions esclusivo;
        esclusivo.exclusive = true;
        altro.Open(anno("ARTICOLI.DBF"), {}, esclusivo);
        servizi.prompts.answers.push_back(ui::IDCANCEL); // no retry
        ui::openForm(FM_SEGESLAV);
        pump();
        EXPECT_FALSE(FM_SEGESLAV && FM_SEGESLAV->isVisible());
    }
    TFM_SEGESLAV *f = apri(FM_SEGESLAV);
    ASSERT_TRUE(f && f->isVisible());
    ASSERT_TRUE(f->Tabella_laterale(QStringLiteral("ARTICOLI")));
    EXPECT_TRUE(f->Tabella_laterale(QStringLiteral("ARTICOLI"))->IsOpen());
}

// Board lines show their figures through their pictures: quantity, price
// and discounts without trailing zeros, the amount with two decimals, 0 as
// an empty cell.
TEST_F(Codici, BoardLinesShowTheirFiguresThroughTheirPictures)
{
    aggiungi(QStringLiteral("LAVADET"), {{"CODICE", "L1"},
                                         {"ARTICOLO", "VITE10"},
                                         {"QTA", "1234.5"},
                                         {"PREZZO", "10.1200"},
                                         {"IMPORTO", "25.3"},
                                         {"SCONTO1", "10"},
                                         {"SCONTO2", "2.5"}});
    TFM_SEGESLAV *f = apri(FM_SEGESLAV);
    scrivi(f, "ED_CODICE", QStringLiteral("L1"));
    scrivi(f, "ED_DESCRIZION", QStringLiteral("Ferramenta"));
    ASSERT_TRUE(f->TB_CONFClick());
    f->TB_NEXTClick();
    ASSERT_EQ(f->DBG_LAV->rowCount(), 1);
    const auto cella = [f](const char *colonna) {
        const int c = f->DBG_LAV->columnByName(QStringLiteral("DBG_LAV") + QLatin1String(colonna));
        return f->DBG_LAV->model()->index(0, c).data(Qt::DisplayRole).toString().trimmed();
    };
    const std::pair<const char *, const char *> casi[] = {{"QTA", "1.234,5"}, {"PREZZO", "10,12"}, {"IMPORTO", "25,30"},
                                                          {"SCONTO1", "10"},  {"SCONTO2", "2,5"},  {"SCONTO3", ""}};
    for (const auto &[colonna, atteso] : casi)
        EXPECT_EQ(cella(colonna), QString::fromUtf8(atteso)) << colonna;
}

TEST_F(Codici, BoardLinesAreMarkedAndDeleted)
{
    for (const char *a : {"VITE10", "DADO8", "RONDELLA"})
        aggiungi(QStringLiteral("LAVADET"), {{"CODICE", "L1"}, {"ARTICOLO", a}, {"QTA", "2"}});
    aggiungi(QStringLiteral("LAVADET"), {{"CODICE", "L2"}, {"ARTICOLO", "ALTRO"}});
    TFM_SEGESLAV *f = apri(FM_SEGESLAV);
    scrivi(f, "ED_CODICE", QStringLiteral("l1"));
    scrivi(f, "ED_DESCRIZION", QStringLiteral("Ferramenta minuta"));
    ASSERT_TRUE(f->TB_CONFClick());
    f->TB_NEXTClick();
    ASSERT_EQ(testo(f, "ED_CODICE"), QStringLiteral("L1"));
    ASSERT_EQ(f->DBG_LAV->rowCount(), 3);
    // Ctrl+T on an unmarked first row marks all; again clears all.
    press(f->DBG_LAV, Qt::Key_T, Qt::ControlModifier);
    press(f->DBG_LAV, Qt::Key_T, Qt::ControlModifier);
    f->DBG_LAV->goToRow(1);
    press(f->DBG_LAV, Qt::Key_S, Qt::ControlModifier);
    // The current row money green, a marked one light green.
    focusOn(f->DBG_LAV);
    const auto sfondo = [f](int r) {
        return f->DBG_LAV->model()->index(r, 1).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    f->DBG_LAV->goToRow(0);
    ASSERT_EQ(f->DBG_LAV->bands().size(), 2u);
    EXPECT_EQ(f->DBG_LAV->bands()[1].caption, QStringLiteral("% Sconti"));
    EXPECT_EQ(
        f->DBG_LAV->gridModel()->columns()[size_t(f->DBG_LAV->columnByName(QStringLiteral("DBG_LAVSCONTO3")))].band, 1);
    EXPECT_EQ(sfondo(0), QColor(192, 220, 192));
    EXPECT_EQ(sfondo(1), QColor(227, 240, 227));
    f->DBG_LAV->goToRow(1);
    servizi.prompts.answers.push_back(ui::IDYES);
    press(f->DBG_LAV, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(f->DBG_LAV->rowCount(), 2);
    Table t;
    t.Open(anno("LAVADET.DBF"));
    t.SetDeleted(false);
    t.Go(2);
    EXPECT_TRUE(t.IsDeleted());
    t.Go(1);
    EXPECT_FALSE(t.IsDeleted());
    // Deleting the board takes its remaining lines with it, not the others.
    servizi.prompts.answers.push_back(ui::IDYES);
    ASSERT_TRUE(f->TB_DELClick());
    for (uint32_t n : {1u, 3u}) {
        t.Go(n);
        EXPECT_TRUE(t.IsDeleted()) << n;
    }
    t.Go(4);
    EXPECT_FALSE(t.IsDeleted());
}

// The lock window of a workstation alone on its folder: it gives up at once,
// so a wait on a lock of its own shows as a refusal, never as a hang.
struct Rinuncia_subito : Finestra_blocco
{
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    bool Attendi(int) override { return true; }
};

// Deleting a board with the disk failing from its n-th write on, for every
// write of the deletion: once what was left behind is undone, the board and
// its three lines are all there or all gone, and F3 again deletes them.
TEST_F(Codici, ABoardDeletionFailingAtAnyWriteIsAllOrNothing)
{
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia_subito>(); };
    aggiungi(QStringLiteral("LAVADET"), {{"CODICE", "ALTRA"}, {"ARTICOLO", "RESTA"}});
    TFM_SEGESLAV *f = apri(FM_SEGESLAV);
    // Live board records and lines of a code.
    auto stato = [this](const QString &codice) {
        Table b, l;
        b.Open(anno("LAVAGNA.DBF"));
        l.Open(anno("LAVADET.DBF"));
        int tavole = 0, righe = 0;
        for (b.GoTop(); !b.Eof(); b.Skip())
            tavole += !b.IsDeleted() && b.GetTrimString("CODICE") == codice;
        for (l.GoTop(); !l.Eof(); l.Skip())
            righe += !l.IsDeleted() && l.GetTrimString("CODICE") == codice;
        return std::pair{tavole, righe};
    };
    auto carica = [f](const QString &codice) {
        f->TB_PULIZIAClick();
        Tabella &t = f->Archivio();
        t.Refresh();
        t.SetOrder(1);
        if (!t.Seek(codice.leftJustified(5)))
            return false;
        f->Carica_variabili();
        return f->Abilita_eliminazione;
    };
    for (long n = 1;; ++n) {
        SCOPED_TRACE(testing::Message() << "failing from write " << n);
        const QString codice = QStringLiteral("B%1").arg(n);
        for (const char *a : {"VITE10", "DADO8", "RONDELLA"})
            aggiungi(QStringLiteral("LAVADET"), {{"CODICE", codice}, {"ARTICOLO", a}});
        f->TB_PULIZIAClick();
        scrivi(f, "ED_CODICE", codice);
        scrivi(f, "ED_DESCRIZION", QStringLiteral("Lavagna"));
        ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
        ASSERT_TRUE(carica(codice));
        servizi.prompts.answers.push_back(ui::IDYES);
        crashsim::failWritesFrom(n);
        bool eliminata = false;
        EXPECT_NO_THROW(eliminata = f->TB_DELClick());
        const long scritture = crashsim::writeCount();
        crashsim::failWritesFrom(-1);
        if (eliminata) {
            EXPECT_EQ(stato(codice), std::pair(0, 0));
        } else {
            f->TB_PULIZIAClick();
            Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
            const auto [tavole, righe] = stato(codice);
            EXPECT_TRUE((tavole == 1 && righe == 3) || (tavole == 0 && righe == 0)) << tavole << " " << righe;
            if (tavole == 1) {
                ASSERT_TRUE(carica(codice));
                servizi.prompts.answers.push_back(ui::IDYES);
                ASSERT_TRUE(f->TB_DELClick()) << ultimo().toStdString();
                EXPECT_EQ(stato(codice), std::pair(0, 0));
            }
        }
        EXPECT_EQ(stato(QStringLiteral("ALTRA")), std::pair(0, 1));
        if (HasFailure())
            return;
        if (eliminata && scritture < n)
            break;
    }
}

TEST_F(Codici, BanksNeedAnAccountAndAUniqueNumber)
{
    TFM_GESBAN *f = apri(FM_GESBAN);
    EXPECT_EQ(child<QToolButton>(f, "TB_DEL")->text(), QStringLiteral(" Elimina"));
    scrivi(f, "ED_NUM_CC", QStringLiteral("cc1234"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare la descrizione della banca"));
    scrivi(f, "ED_BANCA", QStringLiteral("Banca di Forlì"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il codice contabile della banca"));
    scrivi(f, "AE_MMCC", QStringLiteral("1800"));
    scrivi(f, "AE_SSSS", QStringLiteral("3"));
    scrivi(f, "ED_CD_10", QStringLiteral("BO"));
    scrivi(f, "AE_GG_10", QStringLiteral("3"));
    scrivi(f, "ME_DATA_C_01", QStringLiteral("01.02.2025"));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    scrivi(f, "ED_NUM_CC", QStringLiteral("CC1234"));
    scrivi(f, "ED_BANCA", QStringLiteral("Altra"));
    scrivi(f, "AE_MMCC", QStringLiteral("1800"));
    scrivi(f, "AE_SSSS", QStringLiteral("4"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nIl n° di conto corrente selezionato già esiste"));
    Table t;
    t.Open(anno("BANCHE.DBF"));
    ASSERT_EQ(t.RecCount(), 1u);
    t.Go(1);
    EXPECT_EQ(t.GetTrimString("NUM_CC"), QStringLiteral("CC1234"));
    EXPECT_EQ(t.GetTrimString("CD_10"), QStringLiteral("BO"));
    EXPECT_EQ(t.GetLong("GG_10"), 3);
    EXPECT_EQ(t.GetDate("DATA_C_01"), QDate(2025, 2, 1));
}

// The bank's account is a sub-account: a master account chosen in the list
// is refused with the banks' own message and the list opens again.
TEST_F(Codici, ABankRefusesAMasterAccountFromTheList)
{
    aggiungi(QStringLiteral("PIACON"), {{"PC_MMCC", "1800"}, {"PC_SSSS", "0"}, {"PC_DESCRIZ", "Banche"}});
    aggiungi(QStringLiteral("PIACON"), {{"PC_MMCC", "1800"}, {"PC_SSSS", "3"}, {"PC_DESCRIZ", "Banca di Forlì"}});
    std::vector<uint32_t> scelte{1, 2};
    Ganci_lib().liste.lista = [&scelte](Tabella &t, const Parametri_lista &) {
        if (scelte.empty())
            return 0;
        const uint32_t r = scelte.front();
        scelte.erase(scelte.begin());
        t.Go(r);
        return int(r);
    };
    TFM_GESBAN *f = apri(FM_GESBAN);
    const qsizetype prima = messaggi().size();
    child<QAbstractButton>(f, "BTR_MCSS")->click();
    EXPECT_EQ(messaggi().mid(prima),
              QStringList{QStringLiteral("ATTENZIONE ! Si possono selezionare solo i sottoconti")});
    EXPECT_EQ(testo(f, "AE_MMCC"), QStringLiteral("1800"));
    EXPECT_EQ(testo(f, "AE_SSSS"), QStringLiteral("3"));
    // The choice names a new bank after its account; a list left without a
    // choice empties the pair and the new bank's name.
    EXPECT_EQ(testo(f, "ED_BANCA"), QStringLiteral("Banca di Forlì"));
    child<QAbstractButton>(f, "BTR_MCSS")->click();
    EXPECT_EQ(testo(f, "AE_MMCC"), QString());
    EXPECT_EQ(testo(f, "AE_SSSS"), QString());
    EXPECT_EQ(testo(f, "ED_BANCA"), QString());
}

// A line another workstation holds is not deleted by Ctrl+D but leaves the
// grid until the board is loaded again; the pop-up menu's items act as their
// keys; Ctrl+X writes the grid to a workbook and opens it.
TEST_F(Codici, ABoardLineHeldElsewhereIsKeptAndTheMenuActsAsItsKeys)
{
    for (const char *a : {"VITE10", "DADO8"})
        aggiungi(QStringLiteral("LAVADET"), {{"CODICE", "L1"}, {"ARTICOLO", a}, {"QTA", "2"}});
    TFM_SEGESLAV *f = apri(FM_SEGESLAV);
    scrivi(f, "ED_CODICE", QStringLiteral("L1"));
    scrivi(f, "ED_DESCRIZION", QStringLiteral("Ferramenta"));
    ASSERT_TRUE(f->TB_CONFClick());
    f->TB_NEXTClick();
    ASSERT_EQ(f->DBG_LAV->rowCount(), 2);
    QStringList voci;
    for (QAction *a : f->MENU_LAV->actions())
        voci << a->text();
    EXPECT_EQ(voci, QStringList({"CTRL+S - Seleziona riga", "CTRL+T - Seleziona/Diseleziona tutte le righe",
                                 "CTRL+D - Elimina le righe selezionate",
                                 "CTRL+X - Esporta le righe selezionate in foglio Excel", "ESC - Annulla"}));

    Table altra;
    altra.Open(anno("LAVADET.DBF"));
    ASSERT_TRUE(altra.Rlock(1));
    f->MENU_LAV->findChild<QAction *>(QStringLiteral("MENU_TUTTE"))->trigger();
    servizi.prompts.answers.push_back(ui::IDYES);
    f->MENU_LAV->findChild<QAction *>(QStringLiteral("MENU_ELIMINA"))->trigger();
    EXPECT_EQ(f->DBG_LAV->rowCount(), 0);
    altra.Unlock(0);
    altra.SetDeleted(false);
    altra.Go(1);
    EXPECT_FALSE(altra.IsDeleted());
    altra.Go(2);
    EXPECT_TRUE(altra.IsDeleted());
    f->TB_PULIZIAClick();
    f->TB_NEXTClick();
    ASSERT_EQ(f->DBG_LAV->rowCount(), 1);
    const QModelIndex rimasta =
        f->DBG_LAV->model()->index(0, f->DBG_LAV->columnByName(QStringLiteral("DBG_LAVARTICOLO")));
    EXPECT_EQ(rimasta.data().toString(), QStringLiteral("VITE10"));

    press(f->DBG_LAV, Qt::Key_X, Qt::ControlModifier);
    EXPECT_TRUE(QFile::exists(Ultimo_file_excel())) << Ultimo_file_excel().toStdString();
    EXPECT_EQ(servizi.desktop.opened.size(), 1);
}

} // namespace

// The lists a window opens carry their own captions and columns; a record
// loaded while a later page is in front keeps the focus on that page.
TEST_F(Codici, ListCaptionsAndTheFocusOfALoadedRecord)
{
    std::vector<Parametri_lista> aperte;
    int scelta = 0; // record the list chooses (agents browse through it in new entry)
    Ganci_lib().liste.lista = [&aperte, &scelta](Tabella &t, const Parametri_lista &p) {
        aperte.push_back(p);
        if (scelta > 0)
            t.Go(uint32_t(scelta));
        return scelta;
    };
    TFM_GESARTVAR *v = apri(FM_GESARTVAR);
    EXPECT_EQ(v->TB_DEL->text(), QStringLiteral(" Elimina"));
    child<QToolButton>(v, "BTR_ALIQUOTA")->click();
    ASSERT_EQ(aperte.size(), 1u);
    EXPECT_EQ(aperte[0].titolo, QStringLiteral("Esenzione Iva"));
    ASSERT_EQ(aperte[0].colonne.size(), 2u);
    EXPECT_EQ(aperte[0].colonne[0].campo, QStringLiteral("CODICE"));
    EXPECT_EQ(aperte[0].colonne[1].campo, QStringLiteral("ESENZIONE"));
    EXPECT_EQ(aperte[0].colonne[1].didascalia, QStringLiteral("Esenzione"));
    v->close();

    TFM_GESAGE *a = apri(FM_GESAGE);
    child<QToolButton>(a, "BTR_MCSS")->click();
    ASSERT_EQ(aperte.size(), 2u);
    EXPECT_EQ(aperte[1].titolo, QStringLiteral("Piano dei Conti"));
    // Leaving an account that is not in the chart opens the same list.
    scrivi(a, "AE_MMCC", QStringLiteral("9999"));
    scrivi(a, "AE_SSSS", QStringLiteral("1"));
    a->keys().markChanged(a->AE_SSSS);
    a->exitEdit(a->AE_SSSS);
    ASSERT_EQ(aperte.size(), 3u);
    EXPECT_EQ(aperte[2].titolo, QStringLiteral("Piano dei Conti"));
    // The province as typed.
    focusOn(child<QWidget>(a, "ED_PROVINCIA"));
    type(child<QWidget>(a, "ED_PROVINCIA"), QStringLiteral("mi"));
    EXPECT_EQ(testo(a, "ED_PROVINCIA"), QStringLiteral("mi"));
    scrivi(a, "ED_NOMINATIVO", QStringLiteral("Paolo Bianchi"));
    ASSERT_TRUE(a->TB_CONFClick()) << ultimo().toStdString();
    scelta = 1;
    a->findChild<QTabWidget *>()->setCurrentIndex(1);
    a->TB_NEXTClick();
    ASSERT_TRUE(a->Record_caricato);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(a, "AE_PROV01"));
    a->findChild<QTabWidget *>()->setCurrentIndex(0);
    a->TB_NEXTClick();
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(a, "ED_NOMINATIVO"));
    a->close();

    TFM_GESBAN *b = apri(FM_GESBAN);
    scrivi(b, "ED_NUM_CC", QStringLiteral("CC1"));
    scrivi(b, "ED_BANCA", QStringLiteral("Banca di Forlì"));
    scrivi(b, "AE_MMCC", QStringLiteral("1800"));
    scrivi(b, "AE_SSSS", QStringLiteral("3"));
    ASSERT_TRUE(b->TB_CONFClick()) << ultimo().toStdString();
    b->findChild<QTabWidget *>()->setCurrentIndex(1);
    b->TB_NEXTClick();
    ASSERT_TRUE(b->Record_caricato);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(b, "AE_CREDITO_01"));
    b->findChild<QTabWidget *>()->setCurrentIndex(0);
    b->TB_NEXTClick();
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(b, "ED_NUM_CC"));
    b->close();

    // Hotels and make-up artists start a loaded record on its name.
    aggiungi(QStringLiteral("TRU_ALBE"), {{"CODICE", "A1"}, {"NOME", "Hotel Roma"}});
    aggiungi(QStringLiteral("TRU_NOMI"), {{"CODICE", "T1"}, {"NOME", "Lia Rossi"}});
    scelta = 0;
    TFM_GESALB *h = apri(FM_GESALB);
    enterField(child<QWidget>(h, "ED_CODICE"), QStringLiteral("A1"));
    ASSERT_TRUE(h->Record_caricato);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(h, "ED_NOME"));
    h->close();
    TFM_GESTRU *tr = apri(FM_GESTRU);
    enterField(child<QWidget>(tr, "ED_CODICE"), QStringLiteral("T1"));
    ASSERT_TRUE(tr->Record_caricato);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(tr, "ED_NOME"));
    tr->close();

    // Each of the hotel's two contact groups has its title.
    h = apri(FM_GESALB);
    int contatti = 0;
    for (QGroupBox *g : h->findChildren<QGroupBox *>())
        contatti += g->title() == QLatin1String("Contatto");
    EXPECT_EQ(contatti, 2);
    h->close();
}

// A miscellaneous code stores its lists as the e-invoice reads them: the
// index of the line type, the first four characters of the expense type,
// 1 for a deactivated code; a load selects them again and a second record
// with the same code is never appended.
TEST_F(Codici, MiscellaneousCodeListsAreStoredAndLoadedBack)
{
    TFM_GESARTVAR *f = apri(FM_GESARTVAR);
    scrivi(f, "ED_CODICE", QStringLiteral("TRASP"));
    scrivi(f, "ED_DESC", QStringLiteral("Trasporto"));
    scrivi(f, "AE_PREZZO", QStringLiteral("-12,5"));
    scegli(f, "CB_TIPOCODICE", 1);
    scegli(f, "CB_TIPOINP", 1);
    scegli(f, "CB_ATTIVO", 1);
    scegli(f, "CB_CODXML", 4);
    scegli(f, "CB_TIPOSPE", 3);
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    EXPECT_EQ(letto("ARTVAR.DBF", 1, "CODICE"), QStringLiteral("TRASP"));
    EXPECT_EQ(letto("ARTVAR.DBF", 1, "DESC"), QStringLiteral("Trasporto"));
    EXPECT_EQ(letto("ARTVAR.DBF", 1, "TIPOCODICE"), QStringLiteral("1"));
    EXPECT_EQ(letto("ARTVAR.DBF", 1, "TIPOINP"), QStringLiteral("1"));
    EXPECT_EQ(letto("ARTVAR.DBF", 1, "ATTIVO"), QStringLiteral("1"));
    EXPECT_EQ(letto("ARTVAR.DBF", 1, "CODXML"), QStringLiteral("4"));
    EXPECT_EQ(letto("ARTVAR.DBF", 1, "TIPOSPE"), QStringLiteral("SP03"));
    // The new entry stands on the first items: Merce, Qtà e Prezzo, Si, none, none.
    for (const char *nome : {"CB_TIPOCODICE", "CB_TIPOINP", "CB_ATTIVO", "CB_CODXML", "CB_TIPOSPE"})
        EXPECT_EQ(child<QComboBox>(f, nome)->currentIndex(), 0) << nome;
    EXPECT_EQ(child<QComboBox>(f, "CB_TIPOINP")->currentText(), QStringLiteral("Qtà e Prezzo"));

    // The same code typed again and saved without leaving the field is refused.
    scrivi(f, "ED_CODICE", QStringLiteral("TRASP"));
    scrivi(f, "ED_DESC", QStringLiteral("Doppione"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice già presente in archivio. Codice non confermato"));

    // Left, the code loads the stored one with its lists and the panel text.
    f->Azzera_variabili();
    scrivi(f, "ED_CODICE", QStringLiteral("trasp"));
    f->keys().markChanged(f->Codice());
    f->exitEdit(f->Codice());
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_EQ(child<QComboBox>(f, "CB_TIPOSPE")->currentText(), QStringLiteral("SP03 - Trasporto"));
    EXPECT_EQ(child<QComboBox>(f, "CB_CODXML")->currentIndex(), 4);
    EXPECT_EQ(child<QComboBox>(f, "CB_ATTIVO")->currentText(), QStringLiteral("No"));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" TRASP/Trasporto"));
    scegli(f, "CB_TIPOSPE", 0);
    scegli(f, "CB_ATTIVO", 0);
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    Table t;
    t.Open(anno("ARTVAR.DBF"));
    EXPECT_EQ(t.RecCount(), 1u);
    t.Go(1);
    EXPECT_DOUBLE_EQ(t.GetDouble("PREZZO"), -12.5); // a price may be negative (a discount line)
    t.Close();
    EXPECT_EQ(letto("ARTVAR.DBF", 1, "TIPOSPE"), QString());
    EXPECT_EQ(letto("ARTVAR.DBF", 1, "ATTIVO"), QStringLiteral("0"));
    EXPECT_EQ(letto("ARTVAR.DBF", 1, "DESC"), QStringLiteral("Trasporto"));
}
