// The customer and supplier list prints: the selection checks, grouping
// with the missing-value mark, a name range with an apostrophe, the kinds
// of account, the notes list and the personal copy of a template, checked
// on the PDF text.

#include "masterdata/anagrafiche_fixture.h"
#include "masterdata/stampa_pdf.h"

#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lists/u_cl_ssclan.h"
#include "lists/u_fo_ssfoan.h"
#include "platform/table/table.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Prints customer and supplier lists from a small archive and reads back the text. SetUp copies
// the templates into a temporary folder and adds three customers, two suppliers and a province. A
// test opens a form with apri, sets its inputs and calls TB_CONFClick, then reads the PDF text
// through StampaPdf or, after a refusal, the message through ultimo. Tests that need more rows add
// them before opening the form. TearDown closes the forms before it restores the template folder
// and the base fixture.
class StampaConti : public AnagraficheFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, so that prima holds the folder it left in the session and
        // TearDown gives back that same value.
        AnagraficheFixture::SetUp();
        prima = Sessione_corrente().Area_modelli;
        Sessione_corrente().Area_modelli = modelli.path();
        // Twelve templates, six for each kind of account, are copied so that a test can delete one
        // or add a personal copy without touching the source tree.
        for (const char *parte : {"Clienti", "Fornitori"})
            for (const char *tipo : {"Anagrafica completa", "Anagrafica ridotta", "Anagrafica indirizzi",
                                     "Etichette busta", "Riepilogo dati IVA", "Lista note"}) {
                const QString nome = QString::fromLatin1(parte) + QStringLiteral(" - ") + QString::fromLatin1(tipo) +
                                     QStringLiteral(".rtm");
                QFile::copy(QStringLiteral(VORN_SOURCE_DIR "/models/") + nome, QDir(modelli.path()).filePath(nome));
            }
        {
            // The inner block ends the life of these table objects before a test opens its form.
            Tabella cli{QStringLiteral("CLIENTI")}, prv{QStringLiteral("TAB_PRV")}, forn{QStringLiteral("FORNITOR")};
            apriTabella(cli, QStringLiteral("CLIENTI"));
            apriTabella(prv, QStringLiteral("TAB_PRV"));
            apriTabella(forn, QStringLiteral("FORNITOR"));
            aggiungi(prv, {{"PROV", "BO"}, {"CITTA", "Bologna"}, {"REGIONE", "Emilia-Romagna"}});
            aggiungi(cli, {{"MMCC", 1101},
                           {"SSSS", 1},
                           {"RAG_SOC", "Ferramenta Alfa srl"},
                           {"PROVINCIA", "BO"},
                           {"LOCALITA", "Bologna"},
                           {"COD_PARTIV", "01234567897"}});
            // Record 2 has its province in lower case and a tax code but no VAT number. It must
            // still fall in the BO group, and it tells the kinds of customer apart.
            aggiungi(cli, {{"MMCC", 1101},
                           {"SSSS", 2},
                           {"RAG_SOC", "Bianchi Anna"},
                           {"PROVINCIA", "bo"},
                           {"COD_FISCAL", "BNCNNA80A41A944X"}});
            // No province, VAT number or tax code: this record supplies the *** group and the
            // third kind of customer.
            aggiungi(cli, {{"MMCC", 1101}, {"SSSS", 3}, {"RAG_SOC", "L'Angolo del Gusto"}});
            // The blanks before 0312 are deliberate: a VAT number stored like this must still
            // count as present.
            aggiungi(forn, {{"MMCC", 4001}, {"SSSS", 1}, {"RAG_SOC", "Colorificio Verdi"}, {"COD_PARTIV", "  0312"}});
            aggiungi(forn, {{"MMCC", 4001}, {"SSSS", 2}, {"RAG_SOC", "Mario Artigiano"}, {"COD_FISCAL", "RSSMRA"}});
        }
    }
    void TearDown() override
    {
        // The form pointers are null when no form is open, and a test may have closed its own form
        // already.
        for (QWidget *w : {static_cast<QWidget *>(FM_CL_SSCLAN), static_cast<QWidget *>(FM_FO_SSFOAN)})
            if (w)
                w->close();
        Sessione_corrente().Area_modelli = prima;
        AnagraficheFixture::TearDown();
    }
    QComboBox *combo(QWidget *f, const char *nome) { return f->findChild<QComboBox *>(QString::fromLatin1(nome)); }

    QTemporaryDir modelli;
    QString prima;
};

} // namespace

TEST_F(StampaConti, LevelsMustBeConsecutiveAndDifferent)
{
    TFM_CL_SSCLAN *f = apri(FM_CL_SSCLAN);
    // Index 0 means no grouping at that level. {6, 0, 8, 0} leaves level 2 empty below a filled
    // level 3, and {8, 8, 0, 0} repeats a choice on adjacent levels.
    const struct
    {
        int livelli[4];
        const char *messaggio;
    } casi[] = {
        {{6, 0, 8, 0}, "ATTENZIONE ! Livelli non cosecutivi. Impossibile proseguire."},
        {{8, 8, 0, 0}, "ATTENZIONE ! Alcuni livelli hanno la stessa selezione. Impossibile proseguire."},
    };
    for (const auto &c : casi) {
        // All four levels are set on each pass, so nothing from the previous case remains.
        for (int i = 0; i < 4; ++i)
            f->CB_RAG[i]->setCurrentIndex(c.livelli[i]);
        EXPECT_FALSE(f->TB_CONFClick());
        EXPECT_EQ(ultimo(), QString::fromLatin1(c.messaggio));
    }
    // Notes and labels print without groups.
    f->CB_RAG[0]->setCurrentIndex(4);
    // Switching to the notes list has to clear the grouping just chosen as well as disable the
    // box. Otherwise a level the user can no longer reach would stay selected.
    f->CB_TIPOLISTA->setCurrentIndex(2);
    EXPECT_EQ(f->CB_RAG[0]->currentIndex(), 0);
    EXPECT_FALSE(f->findChild<QWidget *>(QStringLiteral("GB_RAGGRUPPAMENTI"))->isEnabled());
    f->CB_TIPOLISTA->setCurrentIndex(0);
    EXPECT_TRUE(f->findChild<QWidget *>(QStringLiteral("GB_RAGGRUPPAMENTI"))->isEnabled());
}

TEST_F(StampaConti, CompleteListGroupedByProvince)
{
    // Created before the print is confirmed, so that it is in place to receive the output; the
    // tests that print all follow this order.
    StampaPdf pdf(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("lista.pdf")));
    TFM_CL_SSCLAN *f = apri(FM_CL_SSCLAN);
    // With no range typed, the form proposes the first and last customer codes, 1 and 3.
    EXPECT_EQ(testo(f, "AE_DASSSS"), QStringLiteral("1"));
    EXPECT_EQ(testo(f, "AE_ASSSS"), QStringLiteral("3"));
    f->CB_RAG[0]->setCurrentIndex(4); // Provincia
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    ASSERT_EQ(pdf.anteprime, 1);
    const QString t = pdf.testo();
    // Both group headings are looked for before the order is compared: indexOf gives -1 for
    // missing text, and -1 would pass as coming first.
    EXPECT_TRUE(t.contains(QStringLiteral("BO / Bologna"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("*** / ***")));
    // Both Bologna customers under their group, the one without a province first.
    EXPECT_LT(t.indexOf(QStringLiteral("*** / ***")), t.indexOf(QStringLiteral("L'Angolo del Gusto")));
    EXPECT_LT(t.indexOf(QStringLiteral("BO / Bologna")), t.indexOf(QStringLiteral("Ferramenta Alfa srl")));
    // Inside the group the order is by code: Ferramenta Alfa is 1 and Bianchi Anna is 2, the
    // reverse of their alphabetical order.
    EXPECT_LT(t.indexOf(QStringLiteral("Ferramenta Alfa srl")), t.indexOf(QStringLiteral("Bianchi Anna")));
    EXPECT_TRUE(t.contains(QStringLiteral("Da codice : 1101/1")));
    EXPECT_EQ(f->CB_RAG[0]->currentIndex(), 0); // reset after the print
}

TEST_F(StampaConti, NameRangeWithApostropheAndKindsOfCustomer)
{
    StampaPdf pdf(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("lista.pdf")));
    TFM_CL_SSCLAN *f = apri(FM_CL_SSCLAN);
    f->CB_TIPOLISTA->setCurrentIndex(1);
    f->CB_TIPOORD->setCurrentIndex(1);
    // Both ends hold the same name, so one customer is in range. It is typed in capitals while the
    // record has mixed case, so the match must not depend on case.
    scrivi(f, "ED_DACLIENTE", QStringLiteral("L'ANGOLO DEL GUSTO"));
    scrivi(f, "ED_ACLIENTE", QStringLiteral("L'ANGOLO DEL GUSTO"));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    QString t = pdf.testo();
    EXPECT_TRUE(t.contains(QStringLiteral("L'Angolo del Gusto"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Ferramenta Alfa")));

    const struct
    {
        int selezione;
        const char *presente, *assente;
    } casi[] = {{1, "Bianchi Anna", "Ferramenta Alfa"},
                {2, "Ferramenta Alfa", "Bianchi Anna"},
                {3, "L'Angolo del Gusto", "Bianchi Anna"}};
    // These cases rely on the previous print having cleared the name range: if it still held
    // L'ANGOLO DEL GUSTO, the first case could not list Bianchi Anna. The kind of list is chosen
    // again on each pass.
    for (const auto &c : casi) {
        f->CB_TIPOLISTA->setCurrentIndex(1);
        // In the customers' box, 1 keeps Bianchi Anna, who has just a tax code, 2 keeps Ferramenta
        // Alfa with its VAT number, and 3 keeps L'Angolo del Gusto, which has neither.
        combo(f, "CB_CLIENTI")->setCurrentIndex(c.selezione);
        ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
        t = pdf.testo();
        EXPECT_TRUE(t.contains(QString::fromLatin1(c.presente))) << c.selezione;
        EXPECT_FALSE(t.contains(QString::fromLatin1(c.assente))) << c.selezione;
    }
    // Nothing selected: said so.
    scrivi(f, "ED_PROV", QStringLiteral("MI"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Clienti inesistenti con le selezioni impostate."));
}

// A template whose name starts with PER_ is used in place of the standard one of the same name.
// The standard file stays in the folder, so the changed title in the PDF proves which of the two
// was read.
TEST_F(StampaConti, PersonalCopyAndMissingTemplate)
{
    StampaPdf pdf(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("lista.pdf")));
    QFile standard(QDir(modelli.path()).filePath(QStringLiteral("Clienti - Anagrafica completa.rtm")));
    ASSERT_TRUE(standard.open(QIODevice::ReadOnly));
    QByteArray xml = standard.readAll();
    xml.replace("CLIENTI - ANAGRAFICA COMPLETA", "LA MIA LISTA CLIENTI");
    QFile per(QDir(modelli.path()).filePath(QStringLiteral("PER_Clienti - Anagrafica completa.rtm")));
    ASSERT_TRUE(per.open(QIODevice::WriteOnly));
    per.write(xml);
    // Closed before the form prints, so that the buffered text is on disk when the template is
    // read.
    per.close();
    TFM_CL_SSCLAN *f = apri(FM_CL_SSCLAN);
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    EXPECT_TRUE(pdf.testo().contains(QStringLiteral("LA MIA LISTA CLIENTI")));

    // This list has no personal copy either, so removing the standard file leaves nothing to print
    // from. The refusal must come as a message and a false result.
    QFile::remove(QDir(modelli.path()).filePath(QStringLiteral("Clienti - Anagrafica indirizzi.rtm")));
    f->CB_TIPOLISTA->setCurrentIndex(3);
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nIl modello di stampa del tipo lista selezionato è "
                                       "inesistente.\n\nImpossibile proseguire."));
}

TEST_F(StampaConti, NotesListAndLabels)
{
    StampaPdf pdf(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("lista.pdf")));
    TFM_CL_SSCLAN *f = apri(FM_CL_SSCLAN);
    f->CB_TIPOLISTA->setCurrentIndex(2);
    // The notes list tells its final step while it prints.
    QString stato;
    // Declared on its own line because the lambda refers to it. setDeviceHook returns the hook
    // that was in place, and the lambda reads the variable later, during the print, when it
    // already holds that previous hook. Calling it lets the print go on as usual, so pdf.testo()
    // still has text to return.
    report::Report::DeviceHook hook;
    hook = report::Report::setDeviceHook([&](report::Report &r, const report::PageList &p, const QString &d) {
        stato = f->SB_INFO->simpleText();
        return hook(r, p, d);
    });
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    // Puts the previous hook back before the labels are printed, so that stato keeps the text seen
    // during the notes list.
    report::Report::setDeviceHook(hook);
    EXPECT_EQ(stato, QStringLiteral(" Elaborazione finale in corso ..."));
    QString t = pdf.testo();
    // Alphabetical order, which here differs from the code order: the three customers come out as
    // 2, 1, 3.
    EXPECT_LT(t.indexOf(QStringLiteral("Bianchi Anna")), t.indexOf(QStringLiteral("Ferramenta Alfa")));
    EXPECT_LT(t.indexOf(QStringLiteral("Ferramenta Alfa")), t.indexOf(QStringLiteral("L'Angolo")));

    f->CB_TIPOLISTA->setCurrentIndex(4);
    scrivi(f, "AE_INIZIO", QStringLiteral("2"));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    // Read again after the second print, since t still holds the text of the notes list.
    t = pdf.testo();
    EXPECT_TRUE(t.contains(QStringLiteral("L'Angolo del Gusto"))) << t.toStdString();
}

// The notes list walks its work table; a personal template printing a
// customer's own field gets each row's customer, nothing on the blank rows.
TEST_F(StampaConti, APersonalNotesTemplatePrintsEachRowsCustomer)
{
    StampaPdf pdf(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("lista.pdf")));
    QFile standard(QDir(modelli.path()).filePath(QStringLiteral("Clienti - Lista note.rtm")));
    ASSERT_TRUE(standard.open(QIODevice::ReadOnly));
    QByteArray xml = standard.readAll();
    // replace does nothing when the text is not found, so without this check a changed template
    // would let the test go on with an unmodified copy.
    ASSERT_TRUE(xml.contains(R"(pipeline="PP_LISTA" field="TELEFONO")"));
    // Swaps a column of the work table for a field of the customer table. It prints the right
    // value only if the customer table is moved along with each work row.
    xml.replace(R"(pipeline="PP_LISTA" field="TELEFONO")", R"(pipeline="PP_CLIENTI" field="COD_FISCAL")");
    QFile per(QDir(modelli.path()).filePath(QStringLiteral("PER_Clienti - Lista note.rtm")));
    ASSERT_TRUE(per.open(QIODevice::WriteOnly));
    per.write(xml);
    per.close();
    TFM_CL_SSCLAN *f = apri(FM_CL_SSCLAN);
    f->CB_TIPOLISTA->setCurrentIndex(2);
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    const QStringList righe = pdf.testo().split(QLatin1Char('\n'));
    int con_codice = 0;
    for (const QString &r : righe) {
        if (r.contains(QStringLiteral("BNCNNA80A41A944X"))) {
            ++con_codice;
            // The code has to be on the same printed line as its owner, not merely somewhere in
            // the document.
            EXPECT_TRUE(r.contains(QStringLiteral("Bianchi Anna"))) << r.toStdString();
        }
    }
    // One customer has a tax code. A higher count would mean that the customer table stayed on
    // that record while other rows, such as the blank ones, were printed.
    EXPECT_EQ(con_codice, 1);

    // The work table: three customers, five blank rows after each initial
    // and after the last, each customer with its record.
    Table note;
    note.Open(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_CLINOT.DBF")).toStdString());
    // The three names start with three different initials, so there are three groups: 3 customers
    // plus 3 times 5 blank rows, 18 records.
    ASSERT_EQ(note.RecCount(), 3u + 5u * 3u);
    std::vector<std::pair<QString, int64_t>> clienti;
    for (uint32_t i = 1; i <= note.RecCount(); ++i) {
        note.Go(i);
        // PUNTA holds the customer's record number. Zero marks a blank row, which must not carry a
        // name either.
        if (note.GetLong("PUNTA") > 0)
            clienti.emplace_back(note.GetTrimString("RAG_SOC"), note.GetLong("PUNTA"));
        else
            EXPECT_EQ(note.GetTrimString("RAG_SOC"), QString()) << i;
    }
    // The numbers are the order in which SetUp added the customers, not their place in the notes
    // list: Bianchi Anna comes first here but is record 2.
    const std::vector<std::pair<QString, int64_t>> attesi{{QStringLiteral("Bianchi Anna"), 2},
                                                          {QStringLiteral("Ferramenta Alfa srl"), 1},
                                                          {QStringLiteral("L'Angolo del Gusto"), 3}};
    EXPECT_EQ(clienti, attesi);
    note.GoTop();
    EXPECT_EQ(note.GetTrimString("RAG_SOC"), QStringLiteral("Bianchi Anna"));
    // Record 1 is Bianchi Anna, 2 to 6 are the blank rows after the initial B, and 7 starts the
    // next initial. Testing 6 and 7 pins both edges of the gap.
    note.Go(6);
    EXPECT_EQ(note.GetTrimString("RAG_SOC"), QString());
    note.Go(7);
    EXPECT_EQ(note.GetTrimString("RAG_SOC"), QStringLiteral("Ferramenta Alfa srl"));
}

TEST_F(StampaConti, SuppliersWithVatNumberGroupedByStatus)
{
    StampaPdf pdf(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("lista.pdf")));
    TFM_FO_SSFOAN *f = apri(FM_FO_SSFOAN);
    ASSERT_EQ(f->CB_TIPOLISTA->count(), 5);
    ASSERT_EQ(f->CB_RAG[0]->count(), 6);
    // Here 1 means with a VAT number, whereas in the customers' box that choice is 2. Mario
    // Artigiano has just a tax code and drops out.
    combo(f, "CB_FORNITO")->setCurrentIndex(1); // leading blanks trimmed
    // Neither supplier has a status, so the one that remains is printed under the *** heading.
    f->CB_RAG[0]->setCurrentIndex(5);           // Status
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    const QString t = pdf.testo();
    EXPECT_TRUE(t.contains(QStringLiteral("Colorificio Verdi"))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("Mario Artigiano")));
    EXPECT_TRUE(t.contains(QStringLiteral("*** / ***")));
    EXPECT_TRUE(t.contains(QStringLiteral("Fornitori : con partita iva")));
}

namespace {
// Types into an input and leaves it for another, as the user does.
void digita(QWidget *f, const char *nome, const char *dopo, const QString &valore)
{
    auto *e = f->findChild<QLineEdit *>(QString::fromLatin1(nome));
    ASSERT_TRUE(e) << nome;
    focusOn(e);
    e->setText(valore);
    focusOn(f->findChild<QWidget *>(QString::fromLatin1(dopo)));
    pump();
}
} // namespace

// Leaving a range input finds the account (the from end sets the to end
// too) or opens the accounts list; a filter shows its description or opens
// its list; the label models offer only labels of this kind of account.
TEST_F(StampaConti, RangeAndFiltersAreCheckedOnLeaving)
{
    int conti_aperti = 0, liste_aperte = 0;
    QString titolo;
    // The two hooks take the place of the list windows. This one counts the calls and returns 0,
    // as if the user had picked no account.
    Ganci_lib().lista_codici_contabili = [&](Parametri_lista_codici &) {
        ++conti_aperti;
        return 0;
    };
    // Answers with the record the table is on, as if the user had accepted the proposed row, or
    // with 0 when the table has no row to offer.
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        ++liste_aperte;
        titolo = p.titolo;
        return t.Eof() ? 0 : int(t.RecNo());
    };
    {
        // This table hides the fixture's folder of the same name until the block ends; further
        // down, modelli is the folder again.
        Tabella modelli{QStringLiteral("MODELLI")};
        apriTabella(modelli, QStringLiteral("MODELLI"));
        // Neither row is a customer label: one is an invoice and the other a supplier label. The
        // model list opened from the customer form must therefore come up empty.
        aggiungi(modelli, {{"NOME", "FATTURA"}, {"DESC", "Fattura accompagnatoria"}});
        aggiungi(modelli, {{"NOME", "ETIFOR"}, {"DESC", "Etichette fornitori"}});
    }
    TFM_CL_SSCLAN *f = apri(FM_CL_SSCLAN);

    // The To inputs still hold the last customer, 3, so finding 2 there shows that leaving the
    // From code copied it across.
    digita(f, "AE_DASSSS", "ED_STATUS", QStringLiteral("2"));
    EXPECT_EQ(testo(f, "ED_DACLIENTE"), QStringLiteral("BIANCHI ANNA"));
    EXPECT_EQ(testo(f, "AE_ASSSS"), QStringLiteral("2"));
    EXPECT_EQ(testo(f, "ED_ACLIENTE"), QStringLiteral("BIANCHI ANNA"));
    // The to end alone.
    digita(f, "AE_ASSSS", "ED_STATUS", QStringLiteral("3"));
    EXPECT_EQ(testo(f, "ED_ACLIENTE"), QStringLiteral("L'ANGOLO DEL GUSTO"));
    EXPECT_EQ(testo(f, "AE_DASSSS"), QStringLiteral("2"));
    // A new master code clears its end; a missing account opens the list.
    digita(f, "AE_DAMMCC", "ED_STATUS", QStringLiteral("1102"));
    EXPECT_EQ(testo(f, "AE_DASSSS"), QString());
    EXPECT_EQ(testo(f, "ED_DACLIENTE"), QString());
    digita(f, "AE_DASSSS", "ED_STATUS", QStringLiteral("9"));
    EXPECT_EQ(conti_aperti, 1);

    // Filters: a known province shows its city, an unknown one opens the list.
    digita(f, "ED_PROV", "ED_STATUS", QStringLiteral("bo"));
    EXPECT_EQ(testo(f, "ED_PROV"), QStringLiteral("BO"));
    auto *citta = f->findChild<QLabel *>(QStringLiteral("LB_D_PROV"));
    ASSERT_TRUE(citta);
    EXPECT_EQ(citta->text(), QStringLiteral("Bologna"));
    EXPECT_TRUE(f->findChild<QWidget *>(QStringLiteral("BTR_PROV")));
    // Compared with the count just before, so lists opened by earlier steps do not matter. The
    // variable hides the fixture's prima in this test.
    const int prima = liste_aperte;
    digita(f, "ED_PROV", "ED_STATUS", QStringLiteral("ZZ"));
    EXPECT_EQ(liste_aperte, prima + 1);

    // No label model of customers: a supplier's one is never taken.
    liste_aperte = 0;
    // The list opens, but its table has no row, so the hook returns 0 and the model input stays
    // empty.
    f->BTR_MODULOClick();
    EXPECT_EQ(liste_aperte, 1);
    EXPECT_EQ(titolo, QStringLiteral("Modelli"));
    EXPECT_EQ(testo(f, "ED_MODULO"), QString());

    // The designer needs the template of the list kind.
    QFile::remove(QDir(modelli.path()).filePath(QStringLiteral("Clienti - Anagrafica completa.rtm")));
    EXPECT_FALSE(f->Apri_designer());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nIl modello di stampa del tipo lista selezionato è "
                                       "inesistente.\n\nImpossibile proseguire."));
}

// The selection in words: each filter with the description shown beside it,
// the customers' areas and province on the third line; the suppliers' one
// line ends with the province and their third line stays empty.
TEST_F(StampaConti, HeaderNamesEachFilterWithItsDescription)
{
    {
        Tabella stat{QStringLiteral("TIPOSTAT")}, iso{QStringLiteral("TAB_ISO")}, zone{QStringLiteral("ZONE")},
            reg{QStringLiteral("TAB_REG")}, age{QStringLiteral("AGENTI")}, cli{QStringLiteral("CLIENTI")},
            forn{QStringLiteral("FORNITOR")};
        for (auto [t, nome] : {std::pair{&stat, "TIPOSTAT"},
                               {&iso, "TAB_ISO"},
                               {&zone, "ZONE"},
                               {&reg, "TAB_REG"},
                               {&age, "AGENTI"},
                               {&cli, "CLIENTI"},
                               {&forn, "FORNITOR"}})
            apriTabella(*t, QString::fromLatin1(nome));
        // Status and category are both looked up in TIPOSTAT, so AB and GR are rows of the same
        // table.
        aggiungi(stat, {{"CODICE", "AB"}, {"DESC", "Abituale"}});
        aggiungi(stat, {{"CODICE", "GR"}, {"DESC", "Grossisti"}});
        aggiungi(iso, {{"CODICE", "IT"}, {"PAESE", "Italia"}});
        // The zone and the region are added without a code, yet the filters below look for them as
        // 1. The agent has a CODICE of its own.
        aggiungi(zone, {{"DESCRIZ", "Nord"}});
        aggiungi(reg, {{"REGIONE", "Emilia-Romagna"}});
        aggiungi(age, {{"NOMINATIVO", "Rossi Mario"}, {"CODICE", 1}});
        // This customer meets all the filters at once. If it failed one, the selection would be
        // empty, the print would be refused and there would be no header to read.
        aggiungi(cli, {{"MMCC", 1101},
                       {"SSSS", 4},
                       {"RAG_SOC", "Edilcasa spa"},
                       {"STATUS", "AB"},
                       {"CATEGORIA", "GR"},
                       {"CODISO", "IT"},
                       {"GRUPPO", "EDIL"},
                       {"COD_ZON", 1},
                       {"COD_REG", 1},
                       {"COD_AGE", 1},
                       {"PROVINCIA", "BO"}});
        // It needs a VAT number as well as the status and province, because the supplier print
        // below is limited to those with one.
        aggiungi(forn, {{"MMCC", 4001},
                        {"SSSS", 3},
                        {"RAG_SOC", "Vernici Bolognesi"},
                        {"STATUS", "AB"},
                        {"PROVINCIA", "BO"},
                        {"COD_PARTIV", "02345678901"}});
    }
    StampaPdf pdf(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("lista.pdf")));
    // simplified trims each line and reduces runs of blanks to one, so a whole header line can be
    // compared exactly. The text is read on each call, so the result belongs to the latest print.
    auto righe = [&pdf] {
        QStringList r;
        for (const QString &l : pdf.testo().split(QLatin1Char('\n')))
            r << l.simplified();
        return r;
    };

    TFM_FO_SSFOAN *fo = apri(FM_FO_SSFOAN);
    combo(fo, "CB_FORNITO")->setCurrentIndex(1);
    digita(fo, "ED_STATUS", "ED_DACAP", QStringLiteral("AB"));
    digita(fo, "ED_PROV", "ED_DACAP", QStringLiteral("BO"));
    ASSERT_TRUE(fo->TB_CONFClick()) << ultimo().toStdString();
    QStringList r = righe();
    EXPECT_TRUE(r.contains(QStringLiteral("Fornitori : con partita iva - Status : AB/Abituale - Prov. : BO/Bologna")))
        << r.join(u'\n').toStdString();
    // One match in the whole text proves that the province is not repeated on a third line.
    EXPECT_EQ(r.filter(QStringLiteral("Prov. :")).size(), 1) << r.join(u'\n').toStdString();
    fo->close();

    TFM_CL_SSCLAN *cl = apri(FM_CL_SSCLAN);
    for (auto [campo, valore] : {std::pair{"ED_STATUS", "AB"},
                                 {"ED_CATEGORIA", "GR"},
                                 {"ED_CODISO", "IT"},
                                 {"AE_COD_ZON", "1"},
                                 {"AE_COD_REG", "1"},
                                 {"AE_COD_AGE", "1"},
                                 {"ED_PROV", "BO"}})
        digita(cl, campo, "ED_DACAP", QString::fromLatin1(valore));
    // The group has no description to look up, so it is written without the change of focus and
    // appears in the header as plain EDIL.
    scrivi(cl, "ED_GRUPPO", QStringLiteral("EDIL"));
    ASSERT_TRUE(cl->TB_CONFClick()) << ultimo().toStdString();
    r = righe();
    // From here testo is this string and hides the helper of the same name.
    const QString testo = r.join(u'\n');
    EXPECT_TRUE(testo.contains(QStringLiteral("Edilcasa spa"))) << testo.toStdString();
    // The whole line is matched, closing dash included: the dash shows that the selection
    // continues on the next line with the zone.
    EXPECT_TRUE(
        r.contains(QStringLiteral("Status : AB/Abituale - Categoria : GR/Grossisti - Codice Iso : IT/Italia - Gruppo : "
                                  "EDIL -")))
        << testo.toStdString();
    EXPECT_TRUE(r.contains(
        QStringLiteral("Zona : 1/Nord - Regione : 1/Emilia-Romagna - Agente : 1/Rossi Mario - Prov. : BO/Bologna")))
        << testo.toStdString();
}

// "Ordina per" c.a.p. sorts after the groups whatever the kind of list.
TEST_F(StampaConti, CapOrderHoldsForEveryKindOfList)
{
    {
        Tabella cli{QStringLiteral("CLIENTI")};
        apriTabella(cli, QStringLiteral("CLIENTI"));
        // Zeta Uno has the lower code but the higher postal code, so code order and c.a.p. order
        // give opposite results. Name order would also put Zeta Due first, so the test leaves
        // CB_TIPOORD as the form opens it.
        aggiungi(cli, {{"MMCC", 1101}, {"SSSS", 5}, {"RAG_SOC", "Zeta Uno"}, {"CAP", "40100"}});
        aggiungi(cli, {{"MMCC", 1101}, {"SSSS", 6}, {"RAG_SOC", "Zeta Due"}, {"CAP", "20100"}});
    }
    StampaPdf pdf(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("lista.pdf")));
    TFM_CL_SSCLAN *f = apri(FM_CL_SSCLAN);
    // The c.a.p. order is chosen while the labels are selected, then the list changes to kind 1.
    // The choice has to survive that change and still sort the print.
    f->CB_TIPOLISTA->setCurrentIndex(4);
    f->CB_ETICHETTE->setCurrentIndex(1);
    f->CB_TIPOLISTA->setCurrentIndex(1);
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    const QString t = pdf.testo();
    ASSERT_GE(t.indexOf(QStringLiteral("Zeta Uno")), 0) << t.toStdString();
    EXPECT_LT(t.indexOf(QStringLiteral("Zeta Due")), t.indexOf(QStringLiteral("Zeta Uno")));
}

// The two c.a.p. inputs have a caption each.
TEST_F(StampaConti, EachCapInputHasItsOwnCaption)
{
    TFM_CL_SSCLAN *f = apri(FM_CL_SSCLAN);
    QStringList cap;
    for (QLabel *l : f->findChildren<QLabel *>())
        if (l->text().startsWith(QLatin1String("C.a.p.")))
            cap << l->text();
    // Sorted because the order of findChildren is not what is being tested; finale then comes
    // before iniziale. Comparing the full list also catches a duplicate or an extra caption.
    cap.sort();
    EXPECT_EQ(cap, (QStringList{QStringLiteral("C.a.p. finale"), QStringLiteral("C.a.p. iniziale")}));
}

// F4 puts the table engine back to the program's settings.
TEST_F(StampaConti, ResetRestoresTheTableEngineSettings)
{
    TFM_CL_SSCLAN *f = apri(FM_CL_SSCLAN);
    // Set to false after the form is open, so that the values found true at the end come from the
    // F4 key and not from opening the form.
    Ambiente() = {.data_tedesca = false, .secolo = false, .cancellati_nascosti = false};
    press(f->CB_TIPOLISTA, Qt::Key_F4);
    EXPECT_TRUE(Ambiente().data_tedesca);
    EXPECT_TRUE(Ambiente().secolo);
    EXPECT_TRUE(Ambiente().cancellati_nascosti);
}

// The supplier list has its own filters in its own order and the grouping
// box its own caption.
TEST_F(StampaConti, SupplierFiltersAndGroupingCaption)
{
    TFM_FO_SSFOAN *f = apri(FM_FO_SSFOAN);
    // Makes the layout place its widgets now; positions read before that would not be the final
    // ones.
    f->layout()->activate();
    // Reading order: top to bottom, then left to right.
    auto y = [f](const char *nome) {
        QWidget *w = f->findChild<QWidget *>(QString::fromLatin1(nome));
        const QPoint p = w ? w->mapTo(f, QPoint(0, 0)) : QPoint(-1, 0);
        return p.y() * 100000 + p.x();
    };
    EXPECT_LT(y("CB_FORNITO"), y("ED_STATUS"));
    EXPECT_LT(y("ED_STATUS"), y("ED_CODISO"));
    EXPECT_LT(y("ED_CODISO"), y("ED_PROV"));
    EXPECT_LT(y("ED_PROV"), y("ED_DACAP"));
    // The agent filter belongs to customers; the supplier form must not have the input at all, not
    // even hidden.
    EXPECT_EQ(f->findChild<QWidget *>(QStringLiteral("AE_COD_AGE")), nullptr);
    auto *g = f->findChild<QGroupBox *>(QStringLiteral("GB_RAGGRUPPAMENTI"));
    ASSERT_TRUE(g);
    // The two captions differ just in their trailing blanks, five for suppliers and six for
    // customers, so the comparison must stay exact and untrimmed.
    EXPECT_EQ(g->title(), QStringLiteral(" Raggruppamenti     "));
    f->close();
    TFM_CL_SSCLAN *c = apri(FM_CL_SSCLAN);
    EXPECT_EQ(c->findChild<QGroupBox *>(QStringLiteral("GB_RAGGRUPPAMENTI"))->title(),
              QStringLiteral(" Raggruppamenti      "));
}
