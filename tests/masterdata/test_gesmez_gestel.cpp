// Vehicle models and frames: the price pair at the VAT rate, the deposit
// row, refusals of deletion, F9 keeping the model's data, a frame filled
// from its model, its deletion refused while an earlier year's document
// names it, and its history page.

#include "anagrafiche_fixture.h"
#include "lib/tabelle_prova.h"

#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "masterdata/articoli_mezzi/u_gesmez.h"
#include "masterdata/articoli_mezzi/u_gestel.h"
#include "platform/report/designer.h"
#include "platform/report/page_list.h"
#include "platform/report/report.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/work_grid.h"
#include "tests/platform/table/crash_files.h"

#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using namespace vorn;
using namespace vorn::test;

namespace {

class Veicoli : public AnagraficheFixture
{
protected:
    void SetUp() override
    {
        AnagraficheFixture::SetUp();
        Tabella iva{QStringLiteral("TAB_IVA")}, mag{QStringLiteral("TAB_MAG")}, forn{QStringLiteral("FORNITOR")};
        apriTabella(iva, QStringLiteral("TAB_IVA"));
        apriTabella(mag, QStringLiteral("TAB_MAG"));
        apriTabella(forn, QStringLiteral("FORNITOR"));
        aggiungi(iva, {{"CODICE", "22"}, {"DESCRIZION", "Iva 22%"}, {"ALIQUOTA", 22}});
        aggiungi(iva, {{"CODICE", "ES"}, {"DESCRIZION", "Esente"}, {"ESENZIONE", "Esente art. 10"}});
        aggiungi(mag, {{"DEPOSITI", "S"}, {"ATINPTOT", "S"}});
        aggiungi(forn, {{"MMCC", 4001}, {"SSSS", 7}, {"RAG_SOC", "Moto Import srl"}});
    }
    void TearDown() override
    {
        if (FM_GESMEZ)
            FM_GESMEZ->close();
        if (FM_GESTEL)
            FM_GESTEL->close();
        AnagraficheFixture::TearDown();
    }
    template <class T> void digita(T *f, const char *nome, const QString &valore)
    {
        auto *e = child<QLineEdit>(f, nome);
        ASSERT_TRUE(e) << nome;
        focusOn(e);
        e->setText(valore);
        focusOn(f->ED_DESC);
        pump();
    }
    // TAB_MAG.ATINPTOT cleared: the cost panels off, the costs hidden.
    void senzaCosti()
    {
        Tabella mag{QStringLiteral("TAB_MAG")};
        apriTabella(mag, QStringLiteral("TAB_MAG"));
        modifica(mag, 1, {{"ATINPTOT", ""}});
    }
    TFM_GESMEZ *modelli()
    {
        ui::openForm(FM_GESMEZ);
        showActive(FM_GESMEZ);
        return FM_GESMEZ;
    }
    TFM_GESTEL *telai()
    {
        ui::openForm(FM_GESTEL);
        showActive(FM_GESTEL);
        return FM_GESTEL;
    }
};

} // namespace

TEST_F(Veicoli, ModelPricePairDepositRowAndKeepingSave)
{
    TFM_GESMEZ *f = modelli();
    digita(f, "ED_CODICE", QStringLiteral("SH125"));
    scrivi(f, "ED_DESC", QStringLiteral("Scooter 125"));
    digita(f, "ED_ALIQUOTA", QStringLiteral("22"));
    EXPECT_DOUBLE_EQ(f->Aliquota, 22);
    // Net 1000.00 at 22 %: 1220.00; the gross typed back gives the net again.
    digita(f, "AE_PREZZO", QStringLiteral("1000"));
    EXPECT_EQ(testo(f, "AE_PREZZOLOR"), QStringLiteral("1220,00"));
    digita(f, "AE_PREZZOLOR", QStringLiteral("24,39"));
    EXPECT_EQ(testo(f, "AE_PREZZO"), QStringLiteral("19,99"));
    // An exempt code: the gross equals the net.
    digita(f, "ED_ALIQUOTA", QStringLiteral("ES"));
    EXPECT_EQ(testo(f, "AE_PREZZOLOR"), QStringLiteral("19,99"));
    digita(f, "ED_ALIQUOTA", QStringLiteral("22"));
    EXPECT_EQ(testo(f, "AE_PREZZOLOR"), QStringLiteral("24,39"));
    scrivi(f, "AE_MMCC_FORAB", QStringLiteral("4001"));
    scrivi(f, "AE_SSSS_FORAB", QStringLiteral("7"));
    scrivi(f, "ED_MARCA", QStringLiteral("Honda"));
    scrivi(f, "AE_QTA2", QStringLiteral("3"));
    scrivi(f, "AE_COSTO", QStringLiteral("800"));
    ASSERT_TRUE(f->TB_CONARTClick()) << ultimo().toStdString();
    // Kept for the next model: description, make, VAT code, supplier; not the
    // code, the gross price, costs or deposit quantities.
    EXPECT_EQ(testo(f, "ED_CODICE"), QString());
    EXPECT_EQ(testo(f, "ED_DESC"), QStringLiteral("Scooter 125"));
    EXPECT_EQ(testo(f, "ED_MARCA"), QStringLiteral("Honda"));
    EXPECT_EQ(testo(f, "ED_ALIQUOTA"), QStringLiteral("22"));
    EXPECT_EQ(testo(f, "AE_SSSS_FORAB"), QStringLiteral("7"));
    EXPECT_EQ(testo(f, "AE_PREZZOLOR"), QString());
    EXPECT_EQ(testo(f, "AE_COSTO"), QString());
    EXPECT_EQ(testo(f, "AE_QTA2"), QString());
    // The next save works the gross out again from the kept net.
    digita(f, "ED_CODICE", QStringLiteral("SH150"));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();

    Table m, d;
    m.Open(anno("MEZZI.DBF"));
    d.Open(anno("DEPOSITI.DBF"));
    ASSERT_EQ(m.RecCount(), 2u);
    m.Go(1);
    EXPECT_EQ(m.GetString("CODICE").trimmed(), QStringLiteral("SH125"));
    EXPECT_DOUBLE_EQ(m.GetDouble("PREZZO"), 19.99);
    EXPECT_DOUBLE_EQ(m.GetDouble("PREZZOLOR"), 24.39);
    EXPECT_EQ(m.GetLong("SSSS_FORAB"), 7);
    m.Go(2);
    EXPECT_EQ(m.GetString("CODICE").trimmed(), QStringLiteral("SH150"));
    EXPECT_DOUBLE_EQ(m.GetDouble("PREZZOLOR"), 24.39);
    // Only the model with a quantity has a deposit row.
    ASSERT_EQ(d.RecCount(), 1u);
    d.Go(1);
    EXPECT_EQ(d.GetString("TIPO").trimmed(), QStringLiteral("M"));
    EXPECT_EQ(d.GetString("CODICE").trimmed(), QStringLiteral("SH125"));
    EXPECT_DOUBLE_EQ(d.GetDouble("QTA2"), 3);

    // The same code again is refused, before the VAT code the till wants;
    // typing it loads the model instead.
    {
        Tabella mag{QStringLiteral("TAB_MAG")};
        apriTabella(mag, QStringLiteral("TAB_MAG"));
        modifica(mag, 1, {{"T_SCONTRI", "SE"}});
    }
    f->TB_PULIZIAClick();
    scrivi(f, "ED_CODICE", QStringLiteral("SH125"));
    scrivi(f, "ED_DESC", QStringLiteral("Doppione"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice Mezzi già presente in archivio. Mezzo non confermato"));
    EXPECT_EQ(QApplication::focusWidget(), f->ED_CODICE);
    f->TB_PULIZIAClick();
    digita(f, "ED_CODICE", QStringLiteral("SH125"));
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_EQ(testo(f, "AE_QTA2"), QStringLiteral("3"));
    EXPECT_EQ(f->findChild<ui::DescLabel *>(QStringLiteral("LB_D_MCSSFORAB"))->text(),
              QStringLiteral("Moto Import srl"));
}

// The paperwork kind loads by its letter: "I" and "L" their items, a blank
// or another letter no item; saved back, a blank stays blank.
TEST_F(Veicoli, ModelPaperworkKindByItsLetter)
{
    {
        Tabella mezzi{QStringLiteral("MEZZI")};
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        aggiungi(mezzi, {{"CODICE", "M1"}, {"DESC", "Uno"}, {"IMMLIB", "I"}});
        aggiungi(mezzi, {{"CODICE", "M2"}, {"DESC", "Due"}, {"IMMLIB", "L"}});
        aggiungi(mezzi, {{"CODICE", "M3"}, {"DESC", "Tre"}});
        aggiungi(mezzi, {{"CODICE", "M4"}, {"DESC", "Quattro"}, {"IMMLIB", "X"}});
    }
    TFM_GESMEZ *f = modelli();
    const std::pair<const char *, int> casi[] = {{"M1", 1}, {"M2", 2}, {"M3", -1}, {"M4", -1}};
    for (const auto &[codice, voce] : casi) {
        f->TB_PULIZIAClick();
        digita(f, "ED_CODICE", QString::fromLatin1(codice));
        ASSERT_TRUE(f->Record_caricato) << codice;
        EXPECT_EQ(child<QComboBox>(f, "CB_IMMLIB")->currentIndex(), voce) << codice;
    }
    f->TB_PULIZIAClick();
    digita(f, "ED_CODICE", QStringLiteral("M3"));
    digita(f, "ED_ALIQUOTA", QStringLiteral("22"));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    EXPECT_EQ(letto("MEZZI.DBF", 3, "IMMLIB"), QString());
}

TEST_F(Veicoli, ModelDeletionRefusals)
{
    {
        Tabella mezzi{QStringLiteral("MEZZI")}, tel{QStringLiteral("MEZZITEL")};
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        apriTabella(tel, QStringLiteral("MEZZITEL"));
        aggiungi(mezzi, {{"CODICE", "MOSSO"}, {"DESC", "Con valore iniziale"}, {"VALORE_I", 100}});
        aggiungi(mezzi, {{"CODICE", "CONTELAI"}, {"DESC", "Con un telaio"}});
        aggiungi(mezzi, {{"CODICE", "LIBERO"}, {"DESC", "Eliminabile"}});
        aggiungi(tel, {{"CODICE", "CONTELAI"}, {"TELAIO", "T1"}});
    }
    TFM_GESMEZ *f = modelli();
    struct Caso
    {
        const char *codice;
        bool eliminato;
        const char *messaggio;
    };
    const Caso casi[] = {{"MOSSO", false, "ATTENZIONE ! Modello movimentato. Impossibile eliminarlo"},
                         {"CONTELAI", false, "ATTENZIONE ! Modello con Telai esistenti. Impossibile eliminarlo"},
                         {"LIBERO", true, "Eliminazione Modello. Confermi ?"}};
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.codice);
        f->TB_PULIZIAClick();
        digita(f, "ED_CODICE", QString::fromLatin1(c.codice));
        ASSERT_TRUE(f->Record_caricato);
        servizi.prompts.answers.push_back(ui::IDYES);
        const int prima = int(messaggi().size());
        EXPECT_EQ(f->TB_DELClick(), c.eliminato);
        EXPECT_EQ(ultimo(), QString::fromUtf8(c.messaggio));
        // A refusal comes before the question, which is then not asked.
        EXPECT_EQ(int(messaggi().size()), prima + 1);
        servizi.prompts.answers.clear();
    }
}

// The frames list beside the code: its columns as the form gives them;
// the chosen frame's model is shown; a frame whose model is missing is
// told and the form starts anew; Esc leaves the form as it was.
// A status is accepted on leaving its field when it is of the field's kind
// ("S" for STATUS, the last letter for STATUSA..D) or of no kind; any other
// opens the list. The load shows every status's description.
TEST_F(Veicoli, ModelStatusesByTheirKind)
{
    {
        Tabella st{QStringLiteral("TIPOSTMA")};
        apriTabella(st, QStringLiteral("TIPOSTMA"));
        aggiungi(st, {{"CODICE", "BL"}, {"DESC", "Bloccato"}, {"TIPO", "D"}});
        aggiungi(st, {{"CODICE", "NU"}, {"DESC", "Nuovo"}, {"TIPO", "S"}});
        aggiungi(st, {{"CODICE", "GE"}, {"DESC", "Generico"}});
    }
    int liste = 0;
    const auto prima = Ganci_lib().liste.lista;
    Ganci_lib().liste.lista = [&](Tabella &, const Parametri_lista &) {
        ++liste;
        return 0;
    };
    TFM_GESMEZ *f = modelli();
    auto etichetta = [f](const char *n) {
        return f->findChild<ui::DescLabel *>(QStringLiteral("LB_D_") + QLatin1String(n))->text();
    };
    struct Caso
    {
        const char *campo, *codice, *descrizione;
        int liste;
    } casi[] = {{"STATUS", "NU", "Nuovo", 0},     {"STATUS", "GE", "Generico", 0}, {"STATUS", "BL", "", 1},
                {"STATUSD", "BL", "Bloccato", 0}, {"STATUSD", "NU", "", 1},        {"STATUSA", "GE", "Generico", 0}};
    for (const Caso &c : casi) {
        liste = 0;
        digita(f, (QStringLiteral("ED_") + QLatin1String(c.campo)).toLatin1().constData(),
               QString::fromLatin1(c.codice));
        EXPECT_EQ(liste, c.liste) << c.campo << " " << c.codice;
        EXPECT_EQ(etichetta(c.campo), QString::fromLatin1(c.descrizione)) << c.campo << " " << c.codice;
        EXPECT_EQ(testo(f, (QStringLiteral("ED_") + QLatin1String(c.campo)).toLatin1().constData()),
                  c.liste ? QString() : QString::fromLatin1(c.codice));
    }
    Ganci_lib().liste.lista = prima;
    {
        Tabella mezzi{QStringLiteral("MEZZI")};
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        aggiungi(mezzi, {{"CODICE", "SH125"}, {"DESC", "Scooter 125"}, {"STATUS", "BL"}, {"STATUSA", "NU"}});
    }
    f->TB_PULIZIAClick();
    digita(f, "ED_CODICE", QStringLiteral("SH125"));
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_EQ(etichetta("STATUS"), QStringLiteral("Bloccato"));
    EXPECT_EQ(etichetta("STATUSA"), QStringLiteral("Nuovo"));
}

// The frame form accepts the VAT codes of sales or of no kind that are fully
// deductible; the model form also wants them fit for sales receipts.
TEST_F(Veicoli, VatCodesAcceptedByModelAndFrame)
{
    {
        Tabella iva{QStringLiteral("TAB_IVA")};
        apriTabella(iva, QStringLiteral("TAB_IVA"));
        aggiungi(iva, {{"CODICE", "74T"}, {"DESCRIZION", "Misti 74ter"}, {"ALIQUOTA", 10}, {"ACC5", "S"}});
        aggiungi(iva, {{"CODICE", "IN"}, {"DESCRIZION", "Indetraibile"}, {"ALIQUOTA", 22}, {"INDETRA", 50}});
        aggiungi(iva, {{"CODICE", "AQ"}, {"DESCRIZION", "Acquisti"}, {"ALIQUOTA", 4}, {"ACC4", "A"}});
    }
    int liste = 0;
    const auto prima = Ganci_lib().liste.lista;
    Ganci_lib().liste.lista = [&](Tabella &, const Parametri_lista &) {
        ++liste;
        return 0;
    };
    struct Caso
    {
        const char *codice;
        bool modello, telaio; // accepted on leaving the field
    } casi[] = {{"22", true, true}, {"74T", false, true}, {"IN", false, false}, {"AQ", false, false}};
    for (const Caso &c : casi) {
        for (bool telaio : {false, true}) {
            liste = 0;
            if (telaio) {
                TFM_GESTEL *t = telai();
                digita(t, "ED_ALIQUOTA", QString::fromLatin1(c.codice));
                EXPECT_EQ(liste == 0, c.telaio) << c.codice;
                EXPECT_EQ(testo(t, "ED_ALIQUOTA"), c.telaio ? QString::fromLatin1(c.codice) : QString()) << c.codice;
                t->TB_PULIZIAClick();
            } else {
                TFM_GESMEZ *m = modelli();
                digita(m, "ED_ALIQUOTA", QString::fromLatin1(c.codice));
                EXPECT_EQ(liste == 0, c.modello) << c.codice;
                EXPECT_EQ(testo(m, "ED_ALIQUOTA"), c.modello ? QString::fromLatin1(c.codice) : QString()) << c.codice;
                m->TB_PULIZIAClick();
            }
        }
    }
    Ganci_lib().liste.lista = prima;
}

// A new master code of the supplier or of the revenue account empties its
// sub-account and name.
TEST_F(Veicoli, ModelMasterCodeEmptiesItsSubAccount)
{
    TFM_GESMEZ *f = modelli();
    // The revenue account's list is the accounts list of the chart.
    int conti = 0;
    Ganci_lib().lista_codici_contabili = [&](Parametri_lista_codici &) { return ++conti, 0; };
    f->findChild<QAbstractButton *>(QStringLiteral("BTR_MCSSRICAV"))->click();
    pump();
    EXPECT_EQ(conti, 1);
    Ganci_lib().lista_codici_contabili = {};
    for (const char *coppia : {"FORAB", "RICAV"}) {
        const QByteArray mmcc = QByteArray("AE_MMCC_") + coppia, ssss = QByteArray("AE_SSSS_") + coppia;
        scrivi(f, ssss.constData(), QStringLiteral("7"));
        f->findChild<ui::DescLabel *>(QStringLiteral("LB_D_MCSS") + QLatin1String(coppia))
            ->setText(QStringLiteral("x"));
        digita(f, mmcc.constData(), QStringLiteral("4002"));
        EXPECT_EQ(testo(f, ssss.constData()), QString()) << coppia;
        EXPECT_EQ(f->findChild<ui::DescLabel *>(QStringLiteral("LB_D_MCSS") + QLatin1String(coppia))->text(), QString())
            << coppia;
    }
}

TEST_F(Veicoli, ModelQuantitiesTakeNineCharacters)
{
    TFM_GESMEZ *f = modelli();
    for (const char *n : {"AE_GIACENZA", "AE_ORDINATO", "AE_IMPEGNATO", "AE_GIACENZA_I", "AE_PRO_CAR_QU",
                          "AE_PRO_CAR_QC", "AE_PRO_SCA_QU"})
        EXPECT_EQ(child<QLineEdit>(f, n)->maxLength(), 9) << n;
}

// The supplier pair is sought again only when it differs from the one the
// form remembers (loaded, found or chosen).
TEST_F(Veicoli, ModelSupplierPairLeftUnchangedIsNotSoughtAgain)
{
    {
        Tabella mezzi{QStringLiteral("MEZZI")};
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        aggiungi(mezzi, {{"CODICE", "SH125"}, {"DESC", "Scooter 125"}, {"MMCC_FORAB", 4001}, {"SSSS_FORAB", 9}});
    }
    int liste = 0;
    Ganci_lib().liste.fornitori = [&liste](Tabella &) { return ++liste, 0; };
    TFM_GESMEZ *f = modelli();
    digita(f, "ED_CODICE", QStringLiteral("SH125"));
    ASSERT_TRUE(f->Record_caricato);
    auto *nome = f->findChild<ui::DescLabel *>(QStringLiteral("LB_D_MCSSFORAB"));
    EXPECT_EQ(nome->text(), QString());
    // The stored pair names no supplier: left as loaded, no list.
    digita(f, "AE_SSSS_FORAB", QStringLiteral("9"));
    EXPECT_EQ(liste, 0);
    EXPECT_EQ(testo(f, "AE_SSSS_FORAB"), QStringLiteral("9"));
    // The same master code keeps the sub-account.
    digita(f, "AE_MMCC_FORAB", QStringLiteral("4001"));
    EXPECT_EQ(testo(f, "AE_SSSS_FORAB"), QStringLiteral("9"));
    // Another pair is sought and, found, remembered.
    digita(f, "AE_SSSS_FORAB", QStringLiteral("7"));
    EXPECT_EQ(nome->text(), QStringLiteral("Moto Import srl"));
    EXPECT_EQ(liste, 0);
    nome->setText(QStringLiteral("mostrato"));
    digita(f, "AE_SSSS_FORAB", QStringLiteral("7"));
    EXPECT_EQ(nome->text(), QStringLiteral("mostrato"));
    // Another master code empties the sub-account; the half pair is sought.
    digita(f, "AE_MMCC_FORAB", QStringLiteral("4002"));
    EXPECT_EQ(testo(f, "AE_SSSS_FORAB"), QString());
    EXPECT_EQ(nome->text(), QString());
    digita(f, "AE_SSSS_FORAB", QString());
    EXPECT_EQ(liste, 1);
    Ganci_lib().liste.fornitori = {};
}

TEST_F(Veicoli, TheFrameLookupShowsTheFramesModel)
{
    {
        Tabella mezzi{QStringLiteral("MEZZI")}, tel{QStringLiteral("MEZZITEL")};
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        apriTabella(tel, QStringLiteral("MEZZITEL"));
        aggiungi(mezzi, {{"CODICE", "SH125"}, {"DESC", "Scooter 125"}});
        aggiungi(mezzi, {{"CODICE", "PCX150"}, {"DESC", "Scooter 150"}});
        aggiungi(tel, {{"CODICE", "PCX150"}, {"TELAIO", "ZAPM0001"}, {"TARGA", "AB123CD"}});
        aggiungi(tel, {{"CODICE", "GONE"}, {"TELAIO", "ZAPM0002"}});
    }
    std::vector<Parametri_lista> aperte;
    uint32_t scelto = 0;
    const auto prima = Ganci_lib().liste.lista;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        aperte.push_back(p);
        if (scelto > 0)
            t.Go(scelto);
        return int(scelto);
    };
    TFM_GESMEZ *f = modelli();
    ASSERT_TRUE(f->BTR_TELAIO->isVisibleTo(f));
    scelto = 1;
    f->BTR_TELAIO->click();
    pump();
    ASSERT_EQ(aperte.size(), 1u);
    EXPECT_EQ(aperte[0].titolo, QStringLiteral("Telai"));
    QStringList didascalie;
    for (const Colonna_lista_generica &c : aperte[0].colonne)
        didascalie << c.didascalia + QLatin1Char('/') + QString::number(c.ordine);
    EXPECT_EQ(didascalie, (QStringList{"Telaio/2", "Descrizione/0", "Targa/3", "Modello/1", "Giacenza/0",
                                       "Imp.Ordine/0", "Imp.Contratto/0"}));
    EXPECT_TRUE(f->Record_caricato);
    EXPECT_EQ(testo(f, "ED_CODICE"), QStringLiteral("PCX150"));
    EXPECT_EQ(testo(f, "ED_DESC"), QStringLiteral("Scooter 150"));
    EXPECT_FALSE(f->BTR_TELAIO->isVisibleTo(f));

    f->TB_PULIZIAClick();
    EXPECT_TRUE(f->BTR_TELAIO->isVisibleTo(f));
    scelto = 2;
    f->BTR_TELAIO->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Il modello \"GONE\" non esiste in archivio."));
    EXPECT_FALSE(f->Record_caricato);
    EXPECT_EQ(testo(f, "ED_CODICE"), QString());

    const auto messaggi_prima = messaggi().size();
    digita(f, "ED_CODICE", QStringLiteral("SH1"));
    scelto = 0;
    f->BTR_TELAIO->click();
    pump();
    EXPECT_EQ(messaggi().size(), messaggi_prima);
    EXPECT_FALSE(f->Record_caricato);
    EXPECT_EQ(QApplication::focusWidget(), f->ED_CODICE);
    Ganci_lib().liste.lista = prima;
}

TEST_F(Veicoli, FrameFromItsModelDeletionOverYearsAndHistory)
{
    {
        Tabella mezzi{QStringLiteral("MEZZI")};
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        aggiungi(mezzi, {{"CODICE", "SH125"},
                         {"DESC", "Scooter 125"},
                         {"MARCA", "Honda"},
                         {"CILINDRATA", 125},
                         {"ALIQUOTA", "22"},
                         {"PREZZO", 2500},
                         {"PREZZOLOR", 3050},
                         {"MMCC_FORAB", 4001},
                         {"SSSS_FORAB", 7}});
    }
    TFM_GESTEL *f = telai();
    f->Scegli_mezzo(QStringLiteral("sh125"));
    EXPECT_EQ(testo(f, "ED_CODICE"), QStringLiteral("SH125"));
    EXPECT_EQ(testo(f, "ED_DESC"), QStringLiteral("SCOOTER 125"));
    EXPECT_EQ(testo(f, "ED_MARCA"), QStringLiteral("Honda"));
    EXPECT_EQ(testo(f, "AE_SSSS_FOR"), QStringLiteral("7"));
    EXPECT_EQ(f->findChild<ui::DescLabel *>(QStringLiteral("LB_D_MCSSFOR"))->text(), QStringLiteral("Moto Import srl"));
    EXPECT_DOUBLE_EQ(f->Aliquota, 22);
    scrivi(f, "ED_TELAIO", QStringLiteral("ZAPM1234"));
    scrivi(f, "AE_COSTO", QStringLiteral("2000"));
    // F9 keeps the model: a second frame needs only its number.
    ASSERT_TRUE(f->TB_CONARTClick()) << ultimo().toStdString();
    EXPECT_EQ(testo(f, "ED_CODICE"), QStringLiteral("SH125"));
    EXPECT_EQ(testo(f, "ED_TELAIO"), QString());
    EXPECT_EQ(testo(f, "AE_COSTO"), QStringLiteral("2000"));
    scrivi(f, "ED_TELAIO", QStringLiteral("ZAPM5678"));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    // The same pair again is refused.
    f->Scegli_mezzo(QStringLiteral("SH125"));
    scrivi(f, "ED_TELAIO", QStringLiteral("ZAPM5678"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE ! Codice Telaio/Mezzo già presente in archivio. Impossibile confermare"));

    Table t;
    t.Open(anno("MEZZITEL.DBF"));
    ASSERT_EQ(t.RecCount(), 2u);
    t.Go(2);
    EXPECT_EQ(t.GetString("TELAIO").trimmed(), QStringLiteral("ZAPM5678"));
    EXPECT_EQ(t.GetString("CODICE").trimmed(), QStringLiteral("SH125"));
    EXPECT_DOUBLE_EQ(t.GetDouble("PREZZOLOR"), 3050);
    EXPECT_DOUBLE_EQ(t.GetDouble("COSTO"), 2000);
    t.Close();

    // A 2024 stock load names the first frame: it stays.
    {
        Tabella movdet{QStringLiteral("MOVDET")}, movmag{QStringLiteral("MOVMAG")}, catalogo{QStringLiteral("TABM2")};
        movdet.Imposta_nome(QStringLiteral("MOVDET"));
        movmag.Imposta_nome(QStringLiteral("MOVMAG"));
        const QString anno24 = AreaDiLavoro::q(area->anni.at(0));
        ASSERT_TRUE(Apri_archivi(false, {&movdet}, {QStringLiteral("MOVDET")}, catalogo, true, anno24));
        ASSERT_TRUE(Apri_archivi(false, {&movmag}, {QStringLiteral("MOVMAG")}, catalogo, true, anno24));
        aggiungi(movmag, {{"N_REGISTRA", 3},
                          {"DATA_REG", QDate(2024, 9, 2)},
                          {"TIPO", "C"},
                          {"SCELTACF", "F"},
                          {"MMCC", 4001},
                          {"SSSS", 7},
                          {"N_DOCUMENT", 88},
                          {"DATA_DOC", QDate(2024, 9, 1)}});
        aggiungi(movdet, {{"N_REGISTRA", 3},
                          {"DATA_REG", QDate(2024, 9, 2)},
                          {"TELAIO", "ZAPM1234"},
                          {"ARTICOLO", "SH125"},
                          {"IMPORTONET", 2000}});
    }
    f->TB_PULIZIAClick();
    digita(f, "ED_TELAIO", QStringLiteral("ZAPM1234"));
    ASSERT_TRUE(f->Record_caricato);
    // A frame moved is refused before any question.
    const qsizetype prima = messaggi().size();
    EXPECT_FALSE(f->TB_DELClick());
    EXPECT_EQ(messaggi().mid(prima),
              QStringList{QStringLiteral("ATTENZIONE ! Telaio movimentato. Impossibile eliminarlo.")});

    // Its history: the load, with the supplier's name.
    f->TB_STORIAClick();
    ASSERT_EQ(f->DBG_MOV->rowCount(), 1) << ultimo().toStdString();
    Table &s = *f->DBG_MOV->table();
    s.Go(1);
    EXPECT_EQ(s.GetLong("N_DOC"), 88);
    EXPECT_EQ(s.GetString("CLIFOR").trimmed(), QStringLiteral("Moto Import srl"));
    EXPECT_DOUBLE_EQ(s.GetDouble("IMPORTO"), 2000);
    // Its bands, each over its columns.
    QStringList bande;
    for (const ui::GridBand &b : f->DBG_MOV->bands())
        bande << b.caption;
    EXPECT_EQ(bande, (QStringList{"DOCUMENTO", "CAUSALE", "REGISTRAZIONE", "CLIENTE - FORNITORE", "IMPORTI DOCUMENTO",
                                  "COSTI", "RICAVO"}));
    QStringList sotto;
    for (const ui::GridColumn &c : f->DBG_MOV->gridModel()->columns())
        sotto << c.field + QLatin1Char(':') + QString::number(c.band);
    EXPECT_EQ(sotto.mid(0, 18),
              (QStringList{"N_DOC:0", "D_DOC:0", "CAUSALE:1", "DESCCAU:1", "N_REG:2", "D_REG:2", "CLIFOR:3", "MMCC:3",
                           "SSSS:3", "IMPORTO:4", "IMPSCONTO:4", "NETTO:4", "COSTO:5", "COSTOALT:5", "COSTOOFF:5",
                           "COSTOTOT:5", "RICAVO:6", "MARGINE:6"}));

    // The total cost: the costs as the form shows them and the job sheets.
    {
        Tabella officina{QStringLiteral("OFFICINA")};
        apriTabella(officina, QStringLiteral("OFFICINA"));
        aggiungi(officina, {{"NUMERO", 5}, {"DATA", QDate(2024, 10, 1)}, {"TELAIOINT", "ZAPM1234"}, {"TIMP", 300}});
    }
    scrivi(f, "AE_COSTOALT", QStringLiteral("150,5"));
    const QString stato_prima = f->SB_INFO->panelText(0);
    f->TB_COSTOClick();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nCalcolo del Costo Totale :\n\nCosto €.  2.000,00\nAltro €.  "
                                       "150,50\nOfficina €.  300,00\n\nTOTALE COSTO €.  2.450,50"));
    EXPECT_EQ(f->SB_INFO->panelText(0), stato_prima);

    // The second frame was never moved: deleted.
    f->TB_PULIZIAClick();
    digita(f, "ED_TELAIO", QStringLiteral("ZAPM5678"));
    ASSERT_TRUE(f->Record_caricato);
    servizi.prompts.answers.push_back(ui::IDYES);
    EXPECT_TRUE(f->TB_DELClick()) << ultimo().toStdString();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSi vuole eliminare il Telaio ?"));

    // A check that cannot read the documents (a broken 2024 MOVDET) tells
    // why after the status it ran under, and resets the form.
    {
        QFile rotto(AreaDiLavoro::q(area->anni.at(0)) + QStringLiteral("/MOVDET.DBF"));
        ASSERT_TRUE(rotto.open(QIODevice::WriteOnly | QIODevice::Truncate));
        rotto.write("non una tabella");
    }
    f->TB_PULIZIAClick();
    digita(f, "ED_TELAIO", QStringLiteral("ZAPM1234"));
    ASSERT_TRUE(f->Record_caricato);
    QString stato_al_messaggio;
    servizi.prompts.onCall = [&](const ui::PromptCall &) { stato_al_messaggio = f->SB_INFO->panelText(0); };
    EXPECT_FALSE(f->TB_DELClick());
    servizi.prompts.onCall = nullptr;
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nErrore di verifica Telaio.\nImpossibile.\n\n")))
        << ultimo().toStdString();
    EXPECT_EQ(stato_al_messaggio, QStringLiteral(" Verifica movimentazione Telaio in corso ..."));
    EXPECT_FALSE(f->Record_caricato);
    EXPECT_TRUE(testo(f, "ED_TELAIO").isEmpty());
}

// A model left unchosen in its list clears the model's data, its code
// included; what belongs to the frame stays as typed.
TEST_F(Veicoli, AModelNotChosenClearsTheFramesModelData)
{
    {
        Tabella mezzi{QStringLiteral("MEZZI")};
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        aggiungi(mezzi, {{"CODICE", "SH125"}, {"DESC", "Scooter 125"}, {"MARCA", "Honda"}, {"ALIQUOTA", "22"}});
    }
    const auto prima = Ganci_lib().liste.mezzi;
    Ganci_lib().liste.mezzi = [](Tabella &, Parametri_lista_mezzi &) { return 0; };
    TFM_GESTEL *f = telai();
    scrivi(f, "ED_TELAIO", QStringLiteral("ZAPM9999"));
    scrivi(f, "ED_TARGA", QStringLiteral("AB123CD"));
    for (const bool pulsante : {false, true}) {
        SCOPED_TRACE(pulsante ? "lookup button" : "unknown code typed");
        f->Scegli_mezzo(QStringLiteral("SH125"));
        ASSERT_EQ(testo(f, "ED_DESC"), QStringLiteral("SCOOTER 125"));
        if (pulsante) {
            child<QToolButton>(f, "BTR_CODICE")->click();
        } else {
            digita(f, "ED_CODICE", QStringLiteral("XX9"));
        }
        pump();
        EXPECT_EQ(testo(f, "ED_CODICE"), QString());
        EXPECT_EQ(testo(f, "ED_DESC"), QString());
        EXPECT_EQ(testo(f, "ED_MARCA"), QString());
        EXPECT_EQ(testo(f, "ED_ALIQUOTA"), QString());
        EXPECT_EQ(testo(f, "ED_TELAIO"), QStringLiteral("ZAPM9999"));
        EXPECT_EQ(testo(f, "ED_TARGA"), QStringLiteral("AB123CD"));
    }
    // Nothing to save under a model that does not exist.
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Inserire il Mezzo"));
    Ganci_lib().liste.mezzi = prima;
}

// A deletion answered No keeps the frame, back on the first page with the
// focus on its number.
TEST_F(Veicoli, AFrameDeletionAnsweredNoGoesBackToTheFrameNumber)
{
    {
        Tabella tel{QStringLiteral("MEZZITEL")};
        apriTabella(tel, QStringLiteral("MEZZITEL"));
        aggiungi(tel, {{"CODICE", "SH125"}, {"TELAIO", "ZAPM7777"}, {"DESC", "SCOOTER 125"}});
    }
    TFM_GESTEL *f = telai();
    digita(f, "ED_TELAIO", QStringLiteral("ZAPM7777"));
    ASSERT_TRUE(f->Record_caricato);
    auto *pagine = f->findChild<QTabWidget *>();
    pagine->setCurrentIndex(1);
    focusOn(child<QWidget>(f, "ME_DATAINCINI"));
    servizi.prompts.answers.push_back(ui::IDNO);
    EXPECT_FALSE(f->TB_DELClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSi vuole eliminare il Telaio ?"));
    EXPECT_TRUE(f->Record_caricato);
    EXPECT_EQ(pagine->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f->ED_TELAIO);
    EXPECT_EQ(letto("MEZZITEL.DBF", 1, "TELAIO"), QStringLiteral("ZAPM7777"));
}

TEST_F(Veicoli, CommitmentPageRestoresTheComputedTotal)
{
    {
        Tabella mezzi{QStringLiteral("MEZZI")}, righe{QStringLiteral("ORDMOVC")}, testate{QStringLiteral("ORDCLI")},
            piacon{QStringLiteral("PIACON")};
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        apriTabella(righe, QStringLiteral("ORDMOVC"));
        apriTabella(testate, QStringLiteral("ORDCLI"));
        apriTabella(piacon, QStringLiteral("PIACON"));
        aggiungi(mezzi, {{"CODICE", "SH125"}, {"DESC", "Scooter 125"}, {"IMPEGNATO", 3}});
        aggiungi(piacon, {{"PC_MMCC", 1101}, {"PC_SSSS", 4}, {"PC_DESCRIZ", "Bianchi Mario"}});
        aggiungi(testate, {{"NUMERO", 5}, {"DATA", QDate(2025, 3, 1)}, {"NOTE", "Consegna in aprile"}});
        const std::tuple<int, double, double, int> linee[] = {{5, 1, 0, 4}, {6, 1, 1, 4}, {7, 1, 0, 4}, {8, 1, 0, 9}};
        for (const auto &[numero, ordinata, consegnata, ssss] : linee)
            aggiungi(righe, {{"NUMERO", numero},
                             {"DATA", QDate(2025, 3, 1)},
                             {"TIPO", "M"},
                             {"ARTICOLO", "SH125"},
                             {"QTAORD", ordinata},
                             {"QTACONS", consegnata},
                             {"MMCC", 1101},
                             {"SSSS", ssss}});
        // Another model's line is not counted.
        aggiungi(righe,
                 {{"NUMERO", 9}, {"TIPO", "M"}, {"ARTICOLO", "SH150"}, {"QTAORD", 2}, {"MMCC", 1101}, {"SSSS", 4}});
    }
    TFM_GESMEZ *f = modelli();
    digita(f, "ED_CODICE", QStringLiteral("SH125"));
    ASSERT_TRUE(f->Record_caricato);
    f->Pagina_ordini(true);
    // Lines 5, 7 and 8 are open (6 is delivered): 3 against IMPEGNATO 3.
    EXPECT_EQ(f->DBG_IMPCLI->rowCount(), 3);
    // Grouped under the customer's label ("** INESISTENTE **" sorts first);
    // the label and the customer's codes are no columns of their own.
    ASSERT_TRUE(f->DBG_IMPCLI->grouped());
    const auto *vista = dynamic_cast<const ui::GroupModel *>(f->DBG_IMPCLI->model());
    ASSERT_TRUE(vista);
    ASSERT_EQ(vista->rowCount(), 2);
    EXPECT_EQ(vista->groupText(vista->index(1, 0)), QStringLiteral("BIANCHI MARIO 1101/4"));
    EXPECT_EQ(vista->rowCount(vista->index(1, 0)), 2);
    EXPECT_EQ(vista->groupText(vista->index(0, 0)), QStringLiteral("** INESISTENTE ** 1101/9"));
    for (int c = 0; c < vista->columnCount(); ++c)
        EXPECT_EQ(f->DBG_IMPCLI->isColumnHidden(c), c >= 4) << c;
    EXPECT_TRUE(f->findChild<ui::DescLabel *>(QStringLiteral("LB_D_AVVIMP"))->isHidden());
    ASSERT_EQ(f->DBG_IMPCLI->bands().size(), 1u);
    EXPECT_EQ(f->DBG_IMPCLI->bands()[0].caption, QStringLiteral("Ordini da Impegnato Clienti"));
    EXPECT_EQ(f->DBG_ORDFOR->bands()[0].caption, QStringLiteral("Ordini da Ordinato Fornitori"));
    // One more delivered elsewhere: the stored value is now too high.
    {
        Tabella righe{QStringLiteral("ORDMOVC")};
        apriTabella(righe, QStringLiteral("ORDMOVC"));
        modifica(righe, 4, {{"QTACONS", 1}});
    }
    f->Pagina_ordini(true);
    ASSERT_EQ(f->DBG_IMPCLI->rowCount(), 2);
    EXPECT_EQ(f->findChild<ui::DescLabel *>(QStringLiteral("LB_D_TOTIMP"))->text(), QStringLiteral("2,000"));
    EXPECT_FALSE(f->findChild<ui::DescLabel *>(QStringLiteral("LB_D_AVVIMP"))->isHidden());
    EXPECT_FALSE(f->findChild<QWidget *>(QStringLiteral("LB_INFOIMPRIP"))->isHidden());
    Table &l = *f->DBG_IMPCLI->table();
    l.Go(1);
    EXPECT_EQ(l.GetString("GRUPPO").trimmed(), QStringLiteral("BIANCHI MARIO 1101/4"));
    EXPECT_EQ(l.GetString("NOTE").trimmed(), QStringLiteral("Consegna in aprile"));
    ASSERT_TRUE(f->Ripristina_ordini(true));
    EXPECT_EQ(ultimo(), QStringLiteral("Aggiornamento effettuato."));
    EXPECT_EQ(testo(f, "AE_IMPEGNATO"), QStringLiteral("2"));
    Table m;
    m.Open(anno("MEZZI.DBF"));
    m.Go(1);
    EXPECT_DOUBLE_EQ(m.GetDouble("IMPEGNATO"), 2);

    // The hourglass is up while the page is built: here when the order
    // headers, held elsewhere, cannot be opened; the page is left empty.
    {
        Table altro;
        Table::OpenOptions esclusivo;
        esclusivo.exclusive = true;
        altro.Open(anno("ORDCLI.DBF"), {}, esclusivo);
        std::vector<bool> attesa;
        servizi.prompts.onCall = [&attesa](const ui::PromptCall &) {
            attesa.push_back(QApplication::overrideCursor() &&
                             QApplication::overrideCursor()->shape() == Qt::WaitCursor);
        };
        servizi.prompts.answers.push_back(ui::IDCANCEL); // no retry
        f->Pagina_ordini(true);
        servizi.prompts.onCall = nullptr;
        ASSERT_FALSE(attesa.empty());
        EXPECT_TRUE(attesa.front());
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(f->DBG_IMPCLI->rowCount(), 0);
    EXPECT_EQ(f->DBG_IMPCLI->bands()[0].caption, QStringLiteral("Ordini da Impegnato Clienti"));
}

// Without ATINPTOT the value, price, progressive and cost panels are off and
// the costs hidden until the two icons are clicked; the mandate prints from
// its template (a personal copy first) on the frame shown, and nothing
// happens without one; the designer opens the same template.
TEST_F(Veicoli, FrameCostSwitchMandatePrintAndDesigner)
{
    senzaCosti();
    TFM_GESTEL *f = telai();
    EXPECT_TRUE(f->AE_COSTO->isHidden());
    EXPECT_FALSE(f->AE_PREZZO->isEnabled());
    EXPECT_FALSE(child<QWidget>(f, "AE_GIACENZA")->isEnabled());
    f->IMG_CODICEClick();
    EXPECT_TRUE(f->AE_PREZZO->isEnabled());
    EXPECT_TRUE(child<QWidget>(f, "AE_PRO_CAR_QU")->isEnabled());
    EXPECT_TRUE(f->AE_COSTO->isHidden());
    f->IMG_DESCClick();
    EXPECT_FALSE(f->AE_COSTO->isHidden());
    EXPECT_FALSE(f->TB_STAMPA->isVisible()); // no frame shown yet

    scrivi(f, "ED_TELAIO", QStringLiteral("ZDC123"));
    scrivi(f, "ED_CODICE", QStringLiteral("SH125"));
    scrivi(f, "ED_DESC", QStringLiteral("Scooter 125"));
    scrivi(f, "ED_PROPRIETA", QStringLiteral("Mario Rossi"));
    scrivi(f, "ED_TARGA", QStringLiteral("AB123CD"));
    scrivi(f, "AE_PREZZORIC", QStringLiteral("3500"));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    digita(f, "ED_TELAIO", QStringLiteral("ZDC123"));
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_TRUE(f->TB_STAMPA->isVisible());

    QTemporaryDir modelli;
    const QString prima = Sessione_corrente().Area_modelli;
    Sessione_corrente().Area_modelli = modelli.path();
    QStringList testi;
    QString dispositivo;
    int stampe = 0;
    const auto vecchio =
        report::Report::setDeviceHook([&](report::Report &, const report::PageList &p, const QString &device) {
            ++stampe;
            dispositivo = device;
            testi.clear();
            for (const report::Page &pagina : p.pages)
                for (const report::PageItem &i : pagina.items)
                    testi << i.text.trimmed();
            return true;
        });
    const int messaggi_prima = int(messaggi().size());
    f->StampaClick(QStringLiteral("CONFERIMENTO"));
    EXPECT_EQ(stampe, 0);
    EXPECT_EQ(int(messaggi().size()), messaggi_prima);

    const QString nome = QStringLiteral("Mezzi Telai - Conferimento Incarico.rtm");
    ASSERT_TRUE(QFile::copy(QStringLiteral(VORN_SOURCE_DIR "/models/") + nome, QDir(modelli.path()).filePath(nome)));
    f->StampaClick(QStringLiteral("CONFERIMENTO"));
    EXPECT_EQ(stampe, 1);
    EXPECT_EQ(dispositivo, QStringLiteral("Printer"));
    EXPECT_TRUE(testi.contains(QStringLiteral("Mario Rossi"))) << testi.join('|').toStdString();
    EXPECT_TRUE(testi.contains(QStringLiteral("ZDC123")));
    EXPECT_TRUE(testi.contains(QStringLiteral("AB123CD")));
    EXPECT_TRUE(testi.contains(QStringLiteral("3.500,00"))) << testi.join('|').toStdString();

    // A personal copy takes the shipped one's place.
    {
        QFile originale(QDir(modelli.path()).filePath(nome));
        ASSERT_TRUE(originale.open(QIODevice::ReadOnly));
        QByteArray xml = originale.readAll();
        xml.replace("CONFERIMENTO DI INCARICO DI VENDITA", "MANDATO PERSONALE");
        QFile personale(QDir(modelli.path()).filePath(QStringLiteral("PER_") + nome));
        ASSERT_TRUE(personale.open(QIODevice::WriteOnly));
        personale.write(xml);
    }
    f->StampaClick(QStringLiteral("CONFERIMENTO"));
    EXPECT_TRUE(testi.contains(QStringLiteral("MANDATO PERSONALE")));
    report::Report::setDeviceHook(vecchio);

    bool designer = false;
    driveModal({[&designer](QWidget *m) {
        designer = dynamic_cast<report::DesignerWindow *>(m) != nullptr;
        static_cast<QDialog *>(m)->reject();
    }});
    f->Image18Click();
    EXPECT_TRUE(designer);
    Sessione_corrente().Area_modelli = prima;
}

namespace {
// The lock window of a workstation alone on its folder: a wait there is on a
// lock of its own; it gives up at once and is counted.
struct Attesa_veicoli : Finestra_blocco
{
    static inline int mostrate = 0;
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override
    {
        ++mostrate;
        return true;
    }
    bool Attendi(int) override { return true; }
};
} // namespace

// A model with a deposit quantity saved with the disk failing from its n-th
// write on, for every write of the save, new and changed; F10 again stores
// the model once with one deposit row holding the typed quantity, and no
// save waits on a lock of its own.
TEST_F(Veicoli, AModelSaveFailingAtAnyWriteIsAllOrNothing)
{
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_veicoli>(); };
    Attesa_veicoli::mostrate = 0;
    TFM_GESMEZ *f = modelli();
    digita(f, "ED_CODICE", QStringLiteral("BASE"));
    scrivi(f, "ED_DESC", QStringLiteral("Base"));
    scrivi(f, "AE_QTA2", QStringLiteral("1"));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    for (const bool nuovo : {true, false}) {
        for (long n = 1;; ++n) {
            SCOPED_TRACE(testing::Message() << (nuovo ? "new" : "changed") << " model, failing from write " << n);
            const QString codice = nuovo ? QStringLiteral("M%1").arg(n) : QStringLiteral("BASE");
            const QString desc = QStringLiteral("Modello %1").arg(n);
            f->TB_PULIZIAClick();
            digita(f, "ED_CODICE", codice);
            ASSERT_EQ(f->Record_caricato, !nuovo);
            scrivi(f, "ED_DESC", desc);
            scrivi(f, "AE_QTA2", QString::number(n + 1));
            servizi.prompts.calls.clear();
            crashsim::failWritesFrom(n);
            bool salvato = false;
            EXPECT_NO_THROW(salvato = f->TB_CONFClick());
            const long scritture = crashsim::writeCount();
            crashsim::failWritesFrom(-1);
            if (!salvato) {
                EXPECT_FALSE(messaggi().isEmpty());
                EXPECT_NO_THROW(salvato = f->TB_CONFClick());
                ASSERT_TRUE(salvato) << ultimo().toStdString();
            }
            Table m, d;
            m.Open(anno("MEZZI.DBF"));
            d.Open(anno("DEPOSITI.DBF"));
            int modelli = 0, righe = 0;
            for (m.GoTop(); !m.Eof(); m.Skip())
                if (!m.IsDeleted() && m.GetTrimString("CODICE") == codice) {
                    ++modelli;
                    EXPECT_EQ(m.GetTrimString("DESC"), desc);
                }
            for (d.GoTop(); !d.Eof(); d.Skip())
                if (!d.IsDeleted() && d.GetTrimString("CODICE") == codice) {
                    ++righe;
                    EXPECT_EQ(d.GetTrimString("TIPO"), QStringLiteral("M"));
                    EXPECT_EQ(d.GetDouble("QTA2"), double(n + 1));
                }
            EXPECT_EQ(modelli, 1);
            EXPECT_EQ(righe, 1);
            EXPECT_EQ(Attesa_veicoli::mostrate, 0);
            if (HasFailure())
                return;
            if (scritture < n)
                break;
        }
    }
}

// The deposit is picked from the deposits' names; a supplier master code
// typed under a sub-account finds the supplier (or opens the list); the
// owner comes from the frame's own customers list.
TEST_F(Veicoli, FrameDepositListSupplierPairAndOwnerList)
{
    {
        Tabella dep{QStringLiteral("TAB_DEP")};
        apriTabella(dep, QStringLiteral("TAB_DEP"));
        aggiungi(dep, {{"DESC1", "Sede"}, {"DESC2", "Filiale"}});
    }
    std::vector<Parametri_lista> aperte;
    const auto prima_l = Ganci_lib().liste.lista;
    Ganci_lib().liste.lista = [&](Tabella &, const Parametri_lista &p) { return aperte.push_back(p), 0; };
    auto colonne = [&aperte](size_t i) {
        QStringList c;
        for (const Colonna_lista_generica &x : aperte.at(i).colonne)
            c << x.campo + QLatin1Char('/') + x.didascalia + QLatin1Char('/') + QString::number(x.ordine) +
                     QLatin1Char('/') + QString::number(x.larghezza);
        return c;
    };
    TFM_GESTEL *f = telai();
    ASSERT_TRUE(f->CB_DEPOSITO);
    ASSERT_EQ(f->CB_DEPOSITO->count(), 33);
    EXPECT_EQ(f->CB_DEPOSITO->itemText(0), QString());
    EXPECT_EQ(f->CB_DEPOSITO->itemText(2), QStringLiteral("2 Filiale"));
    EXPECT_EQ(f->CB_DEPOSITO->itemText(3), QStringLiteral("3 "));
    EXPECT_TRUE(f->CB_DEPOSITO->isEnabled());

    scrivi(f, "AE_SSSS_FOR", QStringLiteral("7"));
    digita(f, "AE_MMCC_FOR", QStringLiteral("4001"));
    EXPECT_EQ(f->findChild<ui::DescLabel *>(QStringLiteral("LB_D_MCSSFOR"))->text(), QStringLiteral("Moto Import srl"));
    EXPECT_TRUE(aperte.empty());
    // Not found: the frame's own suppliers list; nothing chosen empties the pair.
    digita(f, "AE_MMCC_FOR", QStringLiteral("4002"));
    ASSERT_EQ(aperte.size(), 1u);
    EXPECT_EQ(aperte[0].titolo, QStringLiteral("Fornitori"));
    EXPECT_EQ(colonne(0), (QStringList{"MMCC/MMCC/0/40", "SSSS/SSSS/0/40", "RAG_SOC/Fornitore/0/230"}));
    EXPECT_EQ(testo(f, "AE_SSSS_FOR"), QString());

    f->findChild<QAbstractButton *>(QStringLiteral("BTR_CLIENTE"))->click();
    pump();
    ASSERT_EQ(aperte.size(), 2u);
    EXPECT_EQ(aperte[1].titolo, QStringLiteral("Clienti"));
    EXPECT_EQ(colonne(1),
              (QStringList{"RAG_SOC/Ragione sociale/2/230", "MMCC/MMCC/1/40", "SSSS/SSSS/1/40",
                           "COD_PARTIV/P.Iva/3/120", "COD_FISCAL/Cod.Fiscale/3/120", "LOCALITA/Località/0/200"}));
    Ganci_lib().liste.lista = prima_l;
}

// Without deposits the list is empty and disabled.
TEST_F(Veicoli, FrameDepositListWithoutDeposits)
{
    {
        Tabella mag{QStringLiteral("TAB_MAG")};
        apriTabella(mag, QStringLiteral("TAB_MAG"));
        modifica(mag, 1, {{"DEPOSITI", "N"}});
    }
    TFM_GESTEL *f = telai();
    EXPECT_EQ(f->CB_DEPOSITO->count(), 0);
    EXPECT_FALSE(f->CB_DEPOSITO->isEnabled());
}

// The model's cost switch as the frame's: panels off and costs hidden until
// the icons are clicked; "Ultimo" repeats the last cost. Enter leaves the
// usual order where the panels end.
TEST_F(Veicoli, ModelCostSwitchAndEnterJumps)
{
    senzaCosti();
    {
        Tabella mezzi{QStringLiteral("MEZZI")};
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        aggiungi(mezzi, {{"CODICE", "SH125"}, {"DESC", "Scooter 125"}, {"COSTO", 800.5}});
    }
    TFM_GESMEZ *f = modelli();
    for (const char *n : {"AE_COSTO", "AE_PREZZO", "AE_GIACENZA", "AE_VALORE_I", "AE_PRO_CAR_QU", "ME_DATA_U_SCA",
                          "AE_COSTO_ORD", "ME_DATA_U_COS"})
        EXPECT_FALSE(child<QWidget>(f, n)->isEnabled()) << n;
    for (const char *n : {"AE_COSTO", "AE_COSTOMEDIO", "LB_D_COSTO_U", "AE_COSTO_ORD", "AE_COSTO_OLD"})
        EXPECT_TRUE(child<QWidget>(f, n)->isHidden()) << n;
    digita(f, "ED_CODICE", QStringLiteral("SH125"));
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_EQ(f->findChild<ui::DescLabel *>(QStringLiteral("LB_D_COSTO_U"))->text(), QString());

    auto *pagine = f->findChild<QTabWidget *>();
    ASSERT_TRUE(pagine);
    struct Salto
    {
        const char *da, *a;
    };
    auto invio = [&](const Salto &s) {
        QWidget *w = child<QWidget>(f, s.da);
        for (QWidget *p = w; p; p = p->parentWidget())
            if (pagine->indexOf(p) >= 0)
                pagine->setCurrentWidget(p);
        focusOn(w);
        press(w, Qt::Key_Return);
        pump();
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                  QString::fromLatin1(s.a))
            << s.da;
    };
    // Panels off.
    for (const Salto &s : {Salto{"AE_SCONTO_2", "ED_CODICE"}, Salto{"CB_IMMLIB", "ED_NOTE_A"},
                           Salto{"ED_NOTE_D", "ED_MODELLO"}, Salto{"AE_QTA32", "AE_QTA1"}})
        invio(s);
    f->IMG_CODICEClick();
    EXPECT_TRUE(child<QWidget>(f, "AE_PREZZO")->isEnabled());
    EXPECT_TRUE(child<QWidget>(f, "AE_COSTO")->isHidden());
    f->IMG_DESCClick();
    EXPECT_FALSE(child<QWidget>(f, "AE_COSTO")->isHidden());
    // Panels on: the next control, except after the unload date.
    for (const Salto &s :
         {Salto{"AE_SCONTO_2", "CB_CONTODEP"}, Salto{"CB_IMMLIB", "AE_COSTO_ORD"}, Salto{"ME_DATA_U_SCA", "ED_CODICE"}})
        invio(s);
    pagine->setCurrentIndex(1);
    pump();
    EXPECT_EQ(f->findChild<ui::DescLabel *>(QStringLiteral("LB_D_COSTO_U"))->text(), QStringLiteral("800,5"));
    // The frames grid in focus: navy bands, white bold text; restored after.
    pagine->setCurrentWidget(f->DBG_TELAI->parentWidget());
    focusOn(f->DBG_TELAI);
    EXPECT_EQ(f->DBG_TELAI->bandColor(), QColor(Qt::darkBlue));
    EXPECT_EQ(f->DBG_TELAI->bandTextColor(), QColor(Qt::white));
    EXPECT_TRUE(f->DBG_TELAI->bandBold());
    pagine->setCurrentIndex(0);
    focusOn(f->ED_DESC);
    EXPECT_FALSE(f->DBG_TELAI->bandColor().isValid());
    EXPECT_FALSE(f->DBG_TELAI->bandBold());
}

// Captions and hints of the two vehicle toolbars and lookup buttons.
TEST_F(Veicoli, ToolbarAndLookupCaptionsAndHints)
{
    struct Voce
    {
        const char *nome, *testo, *suggerimento;
    };
    auto controlla = [](QWidget *f, std::initializer_list<Voce> voci) {
        for (const Voce &v : voci) {
            auto *b = f->findChild<QAbstractButton *>(QString::fromLatin1(v.nome));
            ASSERT_TRUE(b) << v.nome;
            if (v.testo) {
                EXPECT_EQ(b->text(), QString::fromUtf8(v.testo)) << v.nome;
            }
            EXPECT_EQ(b->toolTip(), QString::fromUtf8(v.suggerimento)) << v.nome;
        }
    };
    controlla(modelli(), {{"TB_PULIZIA", " F4 - Nuovo", "F4 - Pulizia video"},
                          {"TB_CONF", " F10 - Conferma", "F10 - Conferma i dati del mezzo"},
                          {"TB_PREV", " F5", "F5 - Ricerca codice precedente"},
                          {"TB_NEXT", " F6", "F6 - Ricerca codice seguente"},
                          {"TB_DEL", " Elimina", "F3 - Elimina il mezzo"},
                          {"BTR_CODICE", nullptr, "Ricerca il modello"},
                          {"BTR_TELAIO", nullptr, "Ricerca il telaio"},
                          {"BTR_CLASSE", nullptr, "Ricerca Classe"},
                          {"BTR_STATUSD", nullptr, "Ricerca Status D"}});
    controlla(telai(), {{"TB_EXIT", nullptr, "Uscita"},
                        {"TB_PULIZIA", " F4 Nuovo", "F4 - Pulizia video"},
                        {"TB_CONF", " F10 - Salva", "F10 - Conferma i dati del mezzo"},
                        {"TB_DEL", " Elimina", "F3 - Elimina il mezzo"},
                        {"TB_CONART", " F9 Salva e lascia", ""},
                        {"BTR_TELAIO", nullptr, "Ricerca il telaio"},
                        {"BTR_CODICE", nullptr, "Ricerca il modello"}});
}

// A record loaded while another page is in view: the focus stays on that
// page where it has a field to start from, else back on the first page.
TEST_F(Veicoli, LoadKeepsThePageInViewWhereItHasAStart)
{
    {
        Tabella mezzi{QStringLiteral("MEZZI")}, tel{QStringLiteral("MEZZITEL")};
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        apriTabella(tel, QStringLiteral("MEZZITEL"));
        aggiungi(mezzi, {{"CODICE", "A1"}, {"DESC", "Primo"}});
        aggiungi(mezzi, {{"CODICE", "A2"}, {"DESC", "Secondo"}});
        aggiungi(tel, {{"CODICE", "A1"}, {"TELAIO", "T1"}, {"DESC", "Primo"}});
        aggiungi(tel, {{"CODICE", "A1"}, {"TELAIO", "T2"}, {"DESC", "Primo"}});
    }
    TFM_GESMEZ *f = modelli();
    auto *pagine = f->findChild<QTabWidget *>();
    digita(f, "ED_CODICE", QStringLiteral("A1"));
    ASSERT_TRUE(f->Record_caricato);
    const std::tuple<int, const char *, int> casi[] = {{1, "ED_MODELLO", 1}, {2, "DBG_TELAI", 2}};
    for (const auto &[pagina, fuoco, dopo] : casi) {
        pagine->setCurrentIndex(pagina);
        pump();
        f->TB_NEXTClick();
        pump();
        EXPECT_EQ(pagine->currentIndex(), dopo) << fuoco;
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                  QString::fromLatin1(fuoco));
        f->TB_PREVClick();
        pump();
    }
    pagine->setCurrentIndex(pagine->indexOf(child<QWidget>(f, "AE_QTA1")->parentWidget()));
    f->TB_NEXTClick();
    pump();
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "AE_QTA1"));

    TFM_GESTEL *t = telai();
    auto *pt = t->findChild<QTabWidget *>();
    digita(t, "ED_TELAIO", QStringLiteral("T1"));
    ASSERT_TRUE(t->Record_caricato);
    pt->setCurrentIndex(1);
    t->TB_NEXTClick();
    pump();
    EXPECT_EQ(pt->currentIndex(), 1);
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(t, "ME_DATAINCINI"));
}

// A model's deletion failing at any write removes the model and its
// deposit row together or neither.
TEST_F(Veicoli, AModelDeletionFailingAtAnyWriteIsAllOrNothing)
{
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_veicoli>(); };
    TFM_GESMEZ *f = modelli();
    auto conta = [this](const char *file) {
        Table t;
        t.Open(anno(file));
        int n = 0;
        for (t.GoTop(); !t.Eof(); t.Skip())
            n += !t.IsDeleted() && t.GetTrimString("CODICE") == u"CANC";
        return n;
    };
    for (long n = 1;; ++n) {
        SCOPED_TRACE(testing::Message() << "failing from write " << n);
        f->TB_PULIZIAClick();
        digita(f, "ED_CODICE", QStringLiteral("CANC"));
        if (!f->Record_caricato) {
            scrivi(f, "ED_DESC", QStringLiteral("Da cancellare"));
            scrivi(f, "AE_QTA3", QStringLiteral("2"));
            ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
            digita(f, "ED_CODICE", QStringLiteral("CANC"));
        }
        ASSERT_TRUE(f->Record_caricato);
        servizi.prompts.answers.push_back(ui::IDYES);
        crashsim::failWritesFrom(n);
        bool eliminato = false;
        EXPECT_NO_THROW(eliminato = f->TB_DELClick());
        const long scritture = crashsim::writeCount();
        crashsim::failWritesFrom(-1);
        servizi.prompts.answers.clear();
        // What a failed bracket left is undone when the tables are next used.
        f->close();
        pump();
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        f = modelli();
        EXPECT_EQ(conta("MEZZI.DBF"), eliminato ? 0 : 1);
        EXPECT_EQ(conta("DEPOSITI.DBF"), eliminato ? 0 : 1);
        if (HasFailure() || scritture < n)
            break;
    }
}

// Enter on the frame form: back to the frame from the unload date (and from
// the year without the price panel), to the mandate's dates from the
// negotiable amount; elsewhere the next control.
TEST_F(Veicoli, FrameEnterJumps)
{
    senzaCosti();
    TFM_GESTEL *f = telai();
    auto *pagine = f->findChild<QTabWidget *>();
    const std::pair<const char *, const char *> salti[] = {
        {"AE_ANNO", "ED_TELAIO"}, {"AE_PREZZOTRA", "ME_DATAINCINI"}, {"ED_MARCA", "ED_TARGA"}};
    auto invio = [&](const char *da, const char *a) {
        QWidget *w = child<QWidget>(f, da);
        for (QWidget *p = w; p; p = p->parentWidget())
            if (pagine->indexOf(p) >= 0)
                pagine->setCurrentWidget(p);
        focusOn(w);
        press(w, Qt::Key_Return);
        pump();
        EXPECT_EQ(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(),
                  QString::fromLatin1(a))
            << da;
    };
    for (const auto &[da, a] : salti)
        invio(da, a);
    f->IMG_CODICEClick();
    invio("ME_DATA_U_SCA", "ED_TELAIO");
}

// The owner is taken from a customer only when the customer changes: the
// same one chosen again keeps what was typed over its data.
TEST_F(Veicoli, OwnerTakenOnlyFromAnotherCustomer)
{
    {
        Tabella cli{QStringLiteral("CLIENTI")}, tel{QStringLiteral("MEZZITEL")};
        apriTabella(cli, QStringLiteral("CLIENTI"));
        apriTabella(tel, QStringLiteral("MEZZITEL"));
        aggiungi(cli, {{"MMCC", 1101}, {"SSSS", 4}, {"RAG_SOC", "Bianchi Mario"}});
        aggiungi(cli, {{"MMCC", 1101}, {"SSSS", 5}, {"RAG_SOC", "Verdi Anna"}});
        aggiungi(tel, {{"CODICE", "SH125"},
                       {"TELAIO", "T1"},
                       {"DESC", "Scooter"},
                       {"MMCC", 1101},
                       {"SSSS", 4},
                       {"PROPRIETA", "Bianchi Mario e figli"}});
    }
    uint32_t scelta = 0;
    const auto prima = Ganci_lib().liste.lista;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &) {
        t.Go(scelta);
        return int(scelta);
    };
    TFM_GESTEL *f = telai();
    digita(f, "ED_TELAIO", QStringLiteral("T1"));
    ASSERT_TRUE(f->Record_caricato);
    auto *cliente = f->findChild<QAbstractButton *>(QStringLiteral("BTR_CLIENTE"));
    scelta = 1;
    cliente->click();
    pump();
    EXPECT_EQ(testo(f, "ED_PROPRIETA"), QStringLiteral("Bianchi Mario e figli"));
    scelta = 2;
    cliente->click();
    pump();
    EXPECT_EQ(testo(f, "ED_PROPRIETA"), QStringLiteral("Verdi Anna"));
    EXPECT_EQ(testo(f, "AE_SSSS"), QStringLiteral("5"));
    // No owner: the pair and every owner field are emptied, birth date too.
    scrivi(f, "ME_NATOIL", QStringLiteral("01.02.1960"));
    scrivi(f, "ED_CITTADINAN", QStringLiteral("italiana"));
    scrivi(f, "AE_MMCC", QString());
    digita(f, "AE_SSSS", QString());
    for (const char *n : {"AE_MMCC", "AE_SSSS", "ED_PROPRIETA", "ED_CITTADINAN"})
        EXPECT_EQ(testo(f, n), QString()) << n;
    EXPECT_EQ(f->findChild<ui::DateEdit *>(QStringLiteral("ME_NATOIL"))->dateText().remove(u'.').trimmed(), QString());
    Ganci_lib().liste.lista = prima;
}

// Each field of the model form carries its own caption.
TEST_F(Veicoli, ModelFieldsCarryTheirOwnCaptions)
{
    TFM_GESMEZ *f = modelli();
    QStringList testi;
    for (const QLabel *l : f->findChildren<QLabel *>())
        testi << l->text();
    for (const char *t : {"Modello C/Deposito", "Modello Usati", "Costo ultimo", "Costo medio",
                          "Listino al netto di spese (Iva esclusa)", "Listino al netto di spese (Iva inclusa)",
                          "Ordinato", "Impegnato", "Giacenza attuale", "Modello", "Marca", "Colore", "Cilindrata",
                          "Anno di produzione", "N° operazioni", "Giacenza iniziale", "Valore iniziale"})
        EXPECT_TRUE(testi.contains(QString::fromUtf8(t))) << t;
}

// A new frame whose model and number are stored is refused before the VAT
// check, on the first page with the focus on the number; a number stored
// under another model is told once, on leaving it, and then saved.
TEST_F(Veicoli, FrameSaveRefusesAStoredPairFirstAndWarnsOfAnotherModelOnce)
{
    {
        Tabella mag{QStringLiteral("TAB_MAG")}, mezzi{QStringLiteral("MEZZI")}, tel{QStringLiteral("MEZZITEL")};
        apriTabella(mag, QStringLiteral("TAB_MAG"));
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        apriTabella(tel, QStringLiteral("MEZZITEL"));
        modifica(mag, 1, {{"T_SCONTRI", "SE"}});
        aggiungi(mezzi, {{"CODICE", "A"}, {"DESC", "Modello A"}});
        aggiungi(mezzi, {{"CODICE", "B"}, {"DESC", "Modello B"}, {"ALIQUOTA", "22"}});
        aggiungi(tel, {{"CODICE", "A"}, {"TELAIO", "T1"}, {"DESC", "Modello A"}});
    }
    TFM_GESTEL *f = telai();
    const QString altri = QStringLiteral("ATTENZIONE ! Il Telaio è stato già caricato su altri Mezzi.");
    // A/T1 again, without a VAT code: the stored pair is what is told.
    f->Scegli_mezzo(QStringLiteral("A"));
    scrivi(f, "ED_TELAIO", QStringLiteral("T1"));
    auto *pagine = f->findChild<QTabWidget *>();
    pagine->setCurrentIndex(1);
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE ! Codice Telaio/Mezzo già presente in archivio. Impossibile confermare"));
    EXPECT_EQ(pagine->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f->ED_TELAIO);
    // B/T1: warned on leaving the number, saved without a second warning.
    f->TB_PULIZIAClick();
    f->Scegli_mezzo(QStringLiteral("B"));
    digita(f, "ED_TELAIO", QStringLiteral("T1"));
    EXPECT_EQ(messaggi().count(altri), 1);
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    EXPECT_EQ(messaggi().count(altri), 1);
    Table t;
    t.Open(anno("MEZZITEL.DBF"));
    ASSERT_EQ(t.RecCount(), 2u);
    t.Go(2);
    EXPECT_EQ(t.GetString("CODICE").trimmed(), QStringLiteral("B"));
    EXPECT_EQ(t.GetString("TELAIO").trimmed(), QStringLiteral("T1"));
}

// F5/F6 run in code order, also after a model chosen from a list sorted by
// description.
TEST_F(Veicoli, ModelsBrowseByCode)
{
    {
        Tabella mezzi{QStringLiteral("MEZZI")};
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        aggiungi(mezzi, {{"CODICE", "M1"}, {"DESC", "Zeta"}});
        aggiungi(mezzi, {{"CODICE", "M2"}, {"DESC", "Alfa"}});
        aggiungi(mezzi, {{"CODICE", "M3"}, {"DESC", "Beta"}});
    }
    const auto prima = Ganci_lib().liste.mezzi;
    Ganci_lib().liste.mezzi = [](Tabella &t, Parametri_lista_mezzi &) {
        t.SetOrder(2);
        t.GoTop();
        t.Skip(1); // "Beta", M3
        return int(t.RecNo());
    };
    TFM_GESMEZ *f = modelli();
    f->BTR_CODICE->click();
    Ganci_lib().liste.mezzi = prima;
    ASSERT_TRUE(f->Record_caricato);
    ASSERT_EQ(testo(f, "ED_CODICE"), QStringLiteral("M3"));
    f->TB_PREVClick();
    EXPECT_EQ(testo(f, "ED_CODICE"), QStringLiteral("M2"));
}

// F5/F6 run in frame-number order, also after a frame found by its model
// and number.
TEST_F(Veicoli, FramesBrowseByFrameNumber)
{
    {
        Tabella mezzi{QStringLiteral("MEZZI")}, tel{QStringLiteral("MEZZITEL")};
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        apriTabella(tel, QStringLiteral("MEZZITEL"));
        aggiungi(mezzi, {{"CODICE", "A"}, {"DESC", "Modello A"}});
        aggiungi(mezzi, {{"CODICE", "B"}, {"DESC", "Modello B"}});
        aggiungi(tel, {{"CODICE", "A"}, {"TELAIO", "T1"}, {"DESC", "Uno"}});
        aggiungi(tel, {{"CODICE", "B"}, {"TELAIO", "T2"}, {"DESC", "Due"}});
        aggiungi(tel, {{"CODICE", "A"}, {"TELAIO", "T3"}, {"DESC", "Tre"}});
    }
    const auto prima = Ganci_lib().liste.lista;
    Ganci_lib().liste.lista = [](Tabella &, const Parametri_lista &) { return 0; };
    TFM_GESTEL *f = telai();
    f->Scegli_mezzo(QStringLiteral("A"));
    digita(f, "ED_TELAIO", QStringLiteral("T1"));
    Ganci_lib().liste.lista = prima;
    ASSERT_TRUE(f->Record_caricato);
    f->TB_NEXTClick();
    EXPECT_EQ(testo(f, "ED_TELAIO"), QStringLiteral("T2"));
    f->TB_NEXTClick();
    EXPECT_EQ(testo(f, "ED_TELAIO"), QStringLiteral("T3"));
    f->TB_PREVClick();
    EXPECT_EQ(testo(f, "ED_TELAIO"), QStringLiteral("T2"));
}

// The frame form's boxes carry their titles and each field its heading.
TEST_F(Veicoli, FrameBoxesCarryTheirTitlesAndHeadings)
{
    TFM_GESTEL *f = telai();
    auto box_di = [f](const char *campo) {
        QWidget *w = f->findChild<QWidget *>(QString::fromLatin1(campo));
        for (; w; w = w->parentWidget())
            if (auto *g = qobject_cast<QGroupBox *>(w))
                return g;
        return static_cast<QGroupBox *>(nullptr);
    };
    auto testi = [](const QGroupBox *g) {
        QStringList l;
        if (g)
            for (const QLabel *e : g->findChildren<QLabel *>())
                l << e->text();
        return l;
    };
    const struct
    {
        const char *campo, *titolo;
        std::vector<const char *> intestazioni;
    } casi[] = {
        {"AE_IMPEGNATO", "", {"Impegnato da contratto", "Impegnato da ordine", "GIACENZA"}},
        {"AE_PREZZO", " Prezzo di Listino  (al netto di spese) ", {"Iva esclusa", "Iva inclusa"}},
        {"AE_COSTOALT", " Costi ", {"Ultimo", "Altro"}},
        {"CB_KMZERO", " Tipologia ", {"Usato", "Km zero", "C/Esposizione", "C/Vendita"}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.campo);
        QGroupBox *g = box_di(c.campo);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->title(), QString::fromUtf8(c.titolo));
        for (const char *t : c.intestazioni)
            EXPECT_TRUE(testi(g).contains(QString::fromUtf8(t))) << t;
    }
    EXPECT_EQ(box_di("AE_PREZZO"), box_di("AE_PREZZOLOR"));
    EXPECT_EQ(box_di("CB_USATO"), box_di("Image18"));
}

// The frames grid shows the list from the top whenever it is entered and is
// detached when its page is left.
TEST_F(Veicoli, TheFramesGridStartsFromTheTopAndLeavesWithItsPage)
{
    {
        Tabella mezzi{QStringLiteral("MEZZI")}, tel{QStringLiteral("MEZZITEL")};
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        apriTabella(tel, QStringLiteral("MEZZITEL"));
        aggiungi(mezzi, {{"CODICE", "SH125"}, {"DESC", "Scooter 125"}});
        for (const char *t : {"T1", "T2", "T3"})
            aggiungi(tel, {{"CODICE", "SH125"}, {"TELAIO", t}, {"DESC", "Scooter"}});
    }
    TFM_GESMEZ *f = modelli();
    digita(f, "ED_CODICE", QStringLiteral("SH125"));
    ASSERT_TRUE(f->Record_caricato);
    auto *pagine = f->findChild<QTabWidget *>();
    pagine->setCurrentWidget(f->DBG_TELAI->parentWidget());
    pump();
    ASSERT_EQ(f->DBG_TELAI->rowCount(), 3);
    focusOn(f->DBG_TELAI);
    f->DBG_TELAI->goToRow(2, 0);
    focusOn(f->ED_CODICE);
    focusOn(f->DBG_TELAI);
    EXPECT_EQ(f->DBG_TELAI->currentIndex().row(), 0);
    pagine->setCurrentIndex(0);
    pump();
    EXPECT_EQ(f->DBG_TELAI->table(), nullptr);
    pagine->setCurrentWidget(f->DBG_TELAI->parentWidget());
    pump();
    EXPECT_EQ(f->DBG_TELAI->rowCount(), 3);
}

// The order pages' work tables get their index when the form opens; the
// window keeps painting while the order lines are read.
TEST_F(Veicoli, OrderWorkTablesAreIndexedAndTheWindowPaintsWhileLinesAreRead)
{
    {
        Tabella mezzi{QStringLiteral("MEZZI")}, righe{QStringLiteral("ORDMOVC")};
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        apriTabella(righe, QStringLiteral("ORDMOVC"));
        aggiungi(mezzi, {{"CODICE", "SH125"}, {"DESC", "Scooter 125"}});
        aggiungi(righe, {{"NUMERO", 5}, {"TIPO", "M"}, {"ARTICOLO", "SH125"}, {"QTAORD", 1}, {"MMCC", 1101}});
    }
    TFM_GESMEZ *f = modelli();
    for (const char *n : {"_IMPCLIM.NTX", "_ORDFORM.NTX"})
        EXPECT_TRUE(QFile::exists(QDir(Sessione_corrente().Area_comune_2).filePath(QString::fromLatin1(n)))) << n;
    digita(f, "ED_CODICE", QStringLiteral("SH125"));
    ASSERT_TRUE(f->Record_caricato);
    QString banda;
    QTimer::singleShot(0, f, [f, &banda] { banda = f->DBG_IMPCLI->bands()[0].caption; });
    f->Pagina_ordini(true);
    EXPECT_EQ(banda, QStringLiteral("Elaborazione in corso. Attendere ..."));
    EXPECT_EQ(f->DBG_IMPCLI->rowCount(), 1);
    // The reset empties the work table the page was showing.
    Table *lavoro = f->DBG_IMPCLI->table();
    ASSERT_TRUE(lavoro);
    EXPECT_EQ(lavoro->RecCount(), 1u);
    f->TB_PULIZIAClick();
    EXPECT_EQ(f->DBG_IMPCLI->table(), nullptr);
    EXPECT_EQ(lavoro->RecCount(), 0u);
}

// Browsing lets the deposit row of the model left go with the model; the
// next model shows and saves its own row only.
TEST_F(Veicoli, BrowsingReleasesTheDepositRowOfTheModelLeft)
{
    {
        Tabella mezzi{QStringLiteral("MEZZI")}, dep{QStringLiteral("DEPOSITI")};
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        apriTabella(dep, QStringLiteral("DEPOSITI"));
        for (const char *c : {"SH125", "SH150", "SH300"})
            aggiungi(mezzi, {{"CODICE", c}, {"DESC", "Scooter"}});
        for (const char *c : {"SH125", "SH150"})
            aggiungi(dep, {{"TIPO", "M"}, {"CODICE", c}, {"QTA1", 1}});
    }
    TFM_GESMEZ *f = modelli();
    digita(f, "ED_CODICE", QStringLiteral("SH125"));
    ASSERT_TRUE(f->Record_caricato);
    Table altro;
    altro.Open(anno("DEPOSITI.DBF"));
    EXPECT_FALSE(altro.Rlock(1));
    f->TB_NEXTClick();
    EXPECT_EQ(testo(f, "ED_CODICE"), QStringLiteral("SH150"));
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Modifica"));
    EXPECT_TRUE(altro.Rlock(1));
    EXPECT_FALSE(altro.Rlock(2));
    altro.Unlock(0);
    // SH300 has no row: nothing of SH150 is shown, and its save writes a row
    // of its own.
    f->TB_NEXTClick();
    EXPECT_EQ(testo(f, "ED_CODICE"), QStringLiteral("SH300"));
    EXPECT_EQ(testo(f, "AE_QTA1"), QString());
    scrivi(f, "AE_QTA1", QStringLiteral("5"));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    Table d;
    d.Open(anno("DEPOSITI.DBF"));
    ASSERT_EQ(d.RecCount(), 3u);
    d.Go(2);
    EXPECT_EQ(d.GetTrimString("CODICE"), QStringLiteral("SH150"));
    EXPECT_DOUBLE_EQ(d.GetDouble("QTA1"), 1);
    d.Go(3);
    EXPECT_EQ(d.GetTrimString("CODICE"), QStringLiteral("SH300"));
    EXPECT_DOUBLE_EQ(d.GetDouble("QTA1"), 5);
}

// The history grid reads its rows only while it has the focus, from the top,
// with the history button out of the way; the status bar comes back whole,
// and a cost without job sheets to read says so.
TEST_F(Veicoli, TheHistoryGridHoldsItsRowsWhileFocusedAndTheCostTellsAFailure)
{
    {
        Tabella mezzi{QStringLiteral("MEZZI")}, tel{QStringLiteral("MEZZITEL")};
        apriTabella(mezzi, QStringLiteral("MEZZI"));
        apriTabella(tel, QStringLiteral("MEZZITEL"));
        aggiungi(mezzi, {{"CODICE", "SH125"}, {"DESC", "Scooter 125"}});
        aggiungi(tel, {{"CODICE", "SH125"}, {"TELAIO", "ZAPM1234"}, {"DESC", "Scooter"}, {"COSTO", 2000}});
        Tabella movdet{QStringLiteral("MOVDET")}, movmag{QStringLiteral("MOVMAG")}, catalogo{QStringLiteral("TABM2")};
        movdet.Imposta_nome(QStringLiteral("MOVDET"));
        movmag.Imposta_nome(QStringLiteral("MOVMAG"));
        const QString anno24 = AreaDiLavoro::q(area->anni.at(0));
        ASSERT_TRUE(Apri_archivi(false, {&movdet}, {QStringLiteral("MOVDET")}, catalogo, true, anno24));
        ASSERT_TRUE(Apri_archivi(false, {&movmag}, {QStringLiteral("MOVMAG")}, catalogo, true, anno24));
        for (int n : {3, 4}) {
            aggiungi(movmag, {{"N_REGISTRA", n},
                              {"DATA_REG", QDate(2024, 9, n)},
                              {"TIPO", n == 3 ? "C" : "S"},
                              {"N_DOCUMENT", 80 + n},
                              {"DATA_DOC", QDate(2024, 9, n)}});
            aggiungi(movdet, {{"N_REGISTRA", n},
                              {"DATA_REG", QDate(2024, 9, n)},
                              {"TELAIO", "ZAPM1234"},
                              {"ARTICOLO", "SH125"},
                              {"IMPORTONET", 2000}});
        }
    }
    TFM_GESTEL *f = telai();
    digita(f, "ED_TELAIO", QStringLiteral("ZAPM1234"));
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_FALSE(f->TB_STORIA->isHidden());
    f->SB_INFO->setPanelText(1, QStringLiteral(" secondo pannello"));
    const QString stato0 = f->SB_INFO->panelText(0);

    f->TB_STORIAClick();
    auto *pagine = f->findChild<QTabWidget *>();
    QWidget *pagina = pagine->currentWidget();
    ASSERT_TRUE(pagina->isAncestorOf(f->DBG_MOV));
    pump();
    EXPECT_TRUE(f->DBG_MOV->hasFocus());
    ASSERT_EQ(f->DBG_MOV->rowCount(), 2) << ultimo().toStdString();
    EXPECT_EQ(f->DBG_MOV->currentIndex().row(), 0);
    EXPECT_TRUE(f->TB_STORIA->isHidden());
    EXPECT_EQ(f->SB_INFO->panelText(0), stato0);
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" secondo pannello"));

    // Down a row, then away: the grid lets its table go, the button is back.
    f->DBG_MOV->goToRow(1, 0);
    pagine->setCurrentIndex(0);
    pump();
    focusOn(f->ED_TELAIO);
    EXPECT_EQ(f->DBG_MOV->table(), nullptr);
    EXPECT_FALSE(f->TB_STORIA->isHidden());
    // Back on the page: the focus in the grid, its rows from the top.
    pagine->setCurrentWidget(pagina);
    pump();
    EXPECT_TRUE(f->DBG_MOV->hasFocus());
    EXPECT_EQ(f->DBG_MOV->rowCount(), 2);
    EXPECT_EQ(f->DBG_MOV->currentIndex().row(), 0);
    EXPECT_TRUE(f->TB_STORIA->isHidden());

    // No OFFICINA.DBF in the areas: the query's failure, told while its
    // status still shows; then both panels as they were.
    pagine->setCurrentIndex(0);
    pump();
    focusOn(f->ED_TELAIO);
    for (QString c; !(c = Cerca_cartella_file(QStringLiteral("OFFICINA.DBF"))).isEmpty();)
        ASSERT_TRUE(QFile::remove(QDir(c).filePath(QStringLiteral("OFFICINA.DBF")))) << c.toStdString();
    QString stato_al_messaggio;
    servizi.prompts.onCall = [&](const ui::PromptCall &) { stato_al_messaggio = f->SB_INFO->panelText(0); };
    f->TB_COSTOClick();
    servizi.prompts.onCall = nullptr;
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n")))
        << ultimo().toStdString();
    EXPECT_GT(ultimo().size(), QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL.\nFine Lavoro.\n\n").size());
    EXPECT_EQ(stato_al_messaggio, QStringLiteral(" Verifica Telaio in corso ..."));
    EXPECT_EQ(f->SB_INFO->panelText(0), stato0);
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" secondo pannello"));
}
