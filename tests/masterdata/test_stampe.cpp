// The code-list prints: the service lists that print and close themselves,
// and the " Lista" of the master-data windows, checked on the PDF.

#include "anagrafiche_fixture.h"
#include "stampa_pdf.h"

#include "lib/archivi/sessione.h"
#include "masterdata/comune/u_liste_servizio.h"
#include "masterdata/regole/u_segescom.h"
#include "masterdata/regole/u_segesstacf.h"
#include "masterdata/regole/u_segestippro.h"
#include "platform/report/pipeline.h"

#include <QDir>

#include <functional>

using namespace vorn;
using namespace vorn::test;

namespace {

// Checks the printed code lists by reading back the text of the PDF they produce. SetUp fills the
// company record used in the headings, righe writes the rows a list is to show, and a test then
// opens a form, or presses print in an open window, before it looks at the text and the print
// count. One test replaces the report's device hook instead, to inspect the report object itself.
// Rows must be written before a service list is opened, because opening it is what prints.
class Stampe : public AnagraficheFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first: the lines below already use the current session's folder
        // and the year's files.
        AnagraficheFixture::SetUp();
        pdf =
            std::make_unique<StampaPdf>(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("lista.pdf")));
        Table d;
        d.Open(anno("DITTA.DBF"));
        // Both branches end on record 1: appending to an empty table creates it, otherwise the
        // existing one is reused. The tests that change the heading later go to record 1 as well.
        if (d.RecCount() == 0)
            d.AppendBlank();
        else
            d.Go(1);
        d.ReplaceString("DI_RAGIONE", QStringLiteral("Ferramenta Prova S.r.l."));
        d.ReplaceString("DI_INDIRIZ", QStringLiteral("Via Roma, 1"));
        d.ReplaceString("DI_CAPCITT", QStringLiteral("47121 Forlì (FC)"));
        d.ReplaceString("DI_PARTITA", QStringLiteral("01234567897"));
        d.Commit();
    }
    // The service lists close themselves, but the master-data windows stay open after a test and
    // are closed here, before the PDF capture and the base fixture go. A window that is not open
    // has a null pointer and is skipped.
    void TearDown() override
    {
        for (QWidget *w : {static_cast<QWidget *>(FM_SEGESTIPPRO), static_cast<QWidget *>(FM_SEGESSTACF),
                           static_cast<QWidget *>(FM_SEGESCOM)})
            if (w)
                w->close();
        pdf.reset();
        AnagraficheFixture::TearDown();
    }
    // Appends one record for each inner list of field and value pairs. The name is cut at the
    // first dot, so "TIPOOPER.DBF" opens the catalogue table TIPOOPER. Fields left out keep their
    // blank value. If the table can't be opened, the ASSERT records a failure and leaves this
    // helper only.
    void righe(const char *file, const std::vector<std::vector<std::pair<const char *, QString>>> &righe)
    {
        // Through the catalogue, so the indexes follow.
        Tabella t(QString::fromLatin1(file).section(QLatin1Char('.'), 0, 0));
        Tabella tabm2(QStringLiteral("TABM2"));
        ASSERT_TRUE(Apri_archivi(false, {&t}, {}, tabm2, true));
        for (const auto &r : righe) {
            t.AppendBlank();
            // Values are passed as text; the field's own type decides how they are stored, numeric
            // ones as R_DOUBLE and the rest as R_CHAR.
            for (const auto &[campo, valore] : r)
                t.Replace(campo, t.FieldType(t.FieldNum(campo)) == 'N' ? R_DOUBLE : R_CHAR, valore);
            t.Commit();
        }
    }
    // Made anew in SetUp, so its print count covers a single test and adds up over the prints made
    // there.
    std::unique_ptr<StampaPdf> pdf;
};

TEST_F(Stampe, ServiceListsPrintAndCloseThemselves)
{
    // Bank operation kinds print in the order the records were written.
    righe("TIPOOPER.DBF", {{{"TIPO_OPER", "ZZ"}, {"DESC_OPER", "Bonifico in uscita"}, {"DA_OPER", "D"}},
                           {{"TIPO_OPER", "AA"}, {"DESC_OPER", "Assegno circolare"}, {"DA_OPER", "A"}}});
    ui::openForm(FM_SSBATO);
    pump();
    EXPECT_EQ(FM_SSBATO, nullptr);
    EXPECT_EQ(ui::formsOpen(), 0);
    ASSERT_EQ(pdf->anteprime, 1);
    const QString t = pdf->testo();
    EXPECT_TRUE(t.contains(QStringLiteral("TIPO OPERAZIONI BANCARIE"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Ferramenta Prova S.r.l.")));
    EXPECT_TRUE(t.contains(QStringLiteral("P.IVA 01234567897")));
    EXPECT_TRUE(t.contains(QStringLiteral("Dare/Avere")));
    // ZZ was written before AA, so sorting by code would put "Assegno circolare" first and fail
    // here.
    EXPECT_LT(t.indexOf(QStringLiteral("Bonifico in uscita")), t.indexOf(QStringLiteral("Assegno circolare")));
}

TEST_F(Stampe, TheOtherServiceLists)
{
    righe("TAB_IVA.DBF", {{{"CODICE", "22"}, {"DESCRIZION", "Aliquota ordinaria"}, {"ALIQUOTA", "22"}},
                          {{"CODICE", "E15"}, {"DESCRIZION", "Escluso art. 15"}, {"ALIQUOTA", "0"}}});
    righe("TAB_ISO.DBF", {{{"CODICE", "IT"}, {"PAESE", "Italia"}}, {{"CODICE", "DE"}, {"PAESE", "Germania"}}});
    righe("DESCCOM.DBF", {{{"COMMESSA", "12"}, {"DESCRIZION", "Capannone Cesena"}, {"NOTE1", "Lotto A"}}});

    ui::openForm(FM_SSTAIV);
    pump();
    QString t = pdf->testo();
    EXPECT_TRUE(t.contains(QStringLiteral("Tabella Aliquote ed Esenzioni")));
    EXPECT_TRUE(t.contains(QStringLiteral("Aliquota ordinaria")));
    EXPECT_TRUE(t.contains(QStringLiteral("22")));
    // A zero rate prints blank.
    for (const QString &riga : t.split(QLatin1Char('\n'))) {
        // The row is found by its description; E15 was stored with rate 0. Both decimal separators
        // are tried, so the check doesn't depend on the number format.
        if (riga.contains(QStringLiteral("Escluso art. 15"))) {
            EXPECT_FALSE(riga.contains(QStringLiteral("0,00")) || riga.contains(QStringLiteral("0.00")))
                << riga.toStdString();
        }
    }

    ui::openForm(FM_SSTACP);
    pump();
    t = pdf->testo();
    EXPECT_TRUE(t.contains(QStringLiteral("Tabella Codici Paesi (Iso)")));
    EXPECT_TRUE(t.contains(QStringLiteral("Germania")));

    ui::openForm(FM_SSCODE);
    pump();
    t = pdf->testo();
    // Comparing the joined messages with an empty string shows their text when the test fails.
    EXPECT_EQ(messaggi().join('|').toStdString(), "");
    EXPECT_TRUE(t.contains(QStringLiteral("DESCRIZIONI COMMESSE")));
    EXPECT_TRUE(t.contains(QStringLiteral("Capannone Cesena")));
    EXPECT_TRUE(t.contains(QStringLiteral("Lotto A")));
    // The summary code prints as stored, also when zero.
    for (const QString &riga : t.split(QLatin1Char('\n'))) {
        if (riga.contains(QStringLiteral("Capannone Cesena"))) {
            // The row is split into words so that only a lone 0 counts, not a digit inside a
            // longer number. righe left the summary code unset, hence the zero.
            EXPECT_TRUE(riga.split(QLatin1Char(' '), Qt::SkipEmptyParts).contains(QStringLiteral("0")))
                << riga.toStdString();
        }
    }
    // One print for each of the three forms opened above.
    EXPECT_EQ(pdf->anteprime, 3);
    EXPECT_EQ(ui::formsOpen(), 0);
}

// Each list feeds its report through a pipeline of its own name; the
// heading's fields are trimmed on both sides.
TEST_F(Stampe, ServiceListsNameTheirPipelinesAndTrimTheHeading)
{
    {
        Table d;
        d.Open(anno("DITTA.DBF"));
        d.Go(1);
        // Only leading spaces need writing: a DBF character field is already padded with spaces on
        // the right up to its width.
        d.ReplaceString("DI_RAGIONE", QStringLiteral("  Ferramenta Prova S.r.l."));
        d.ReplaceString("DI_CAPCITT", QStringLiteral(" 47121 Forlì (FC)"));
        d.Commit();
    }
    righe("DESCCOM.DBF", {{{"COMMESSA", "12"}, {"NOTE1", "Lotto A"}, {"NOTE2", "Lotto B"}}});
    struct Stampa
    {
        QString pipeline, ragione, citta, note;
        std::vector<QString> collegate;
    };
    std::vector<Stampa> stampe;
    // The hook receives the finished report, and the values are copied out because the report is
    // only lent for the call. The former hook is kept to be put back at the end.
    auto vecchio = report::Report::setDeviceHook([&](report::Report &r, const report::PageList &, const QString &) {
        Stampa s{r.layout().pipeline,
                 r.element(QStringLiteral("LBS_DI_RAGIONE"))->text,
                 r.element(QStringLiteral("LBS_DI_CAPCITT"))->text,
                 {},
                 {}};
        for (const report::Pipeline *p : r.pipelines())
            s.collegate.push_back(p->name());
        // Not every layout need have this column, so a missing element leaves the note empty. The
        // expression is taken, not the printed text, because it names the pipeline and field it
        // reads.
        if (report::Element *e = r.element(QStringLiteral("DBT_COL4")))
            s.note = e->expression;
        stampe.push_back(s);
        return true;
    });
    const std::pair<std::function<void()>, const char *> casi[] = {
        {[] { ui::openForm(FM_SSBATO); }, "PP_TIPOOPER"},
        {[] { ui::openForm(FM_SSCODE); }, "PP_COMMESSE"},
        {[] { ui::openForm(FM_SSTAIV); }, "PP_TABIVA"},
        {[] { ui::openForm(FM_SSTACP); }, "PP_TABISO"},
    };
    for (const auto &[apri, nome] : casi) {
        // Emptied for each case, so the size check below counts the prints of this form alone.
        stampe.clear();
        apri();
        pump();
        ASSERT_EQ(stampe.size(), 1u) << nome;
        EXPECT_EQ(stampe[0].pipeline, QString::fromLatin1(nome));
        // Comparing the whole vector also proves that no second pipeline is attached.
        EXPECT_EQ(stampe[0].collegate, std::vector<QString>{QString::fromLatin1(nome)});
        EXPECT_EQ(stampe[0].ragione, QStringLiteral("Ferramenta Prova S.r.l."));
        EXPECT_EQ(stampe[0].citta, QStringLiteral("47121 Forlì (FC)"));
        if (QString::fromLatin1(nome) == u"PP_COMMESSE") {
            EXPECT_TRUE(stampe[0].note.contains(QStringLiteral("PP_COMMESSE.NOTE1"))) << stampe[0].note.toStdString();
        }
    }
    // The lambda refers to the local stampe, so the former hook returns before that goes out of
    // scope.
    report::Report::setDeviceHook(vecchio);
    EXPECT_EQ(messaggi().join('|').toStdString(), "");
}

TEST_F(Stampe, TheListOfAWindowInCodeOrder)
{
    ui::openForm(FM_SEGESTIPPRO);
    showActive(FM_SEGESTIPPRO);
    TFM_SEGESTIPPRO *f = FM_SEGESTIPPRO;
    // Saved in reverse code order, so a list in record order would fail the comparison of
    // positions below.
    for (const auto &[codice, desc] : {std::pair{"ZZ1", "Ricambi"}, std::pair{"AA1", "Accessori"}}) {
        scrivi(f, "ED_CODICE", QString::fromLatin1(codice));
        scrivi(f, "ED_DESC", QString::fromLatin1(desc));
        ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    }
    // Only in new entry.
    f->TB_NEXTClick();
    EXPECT_FALSE(f->TB_STAMPA->isVisible());
    f->Azzera_variabili();
    ASSERT_TRUE(f->TB_STAMPA->isVisible());
    f->TB_STAMPAClick();
    ASSERT_EQ(pdf->anteprime, 1);
    const QString t = pdf->testo();
    EXPECT_TRUE(t.contains(QStringLiteral("LISTA TIPI PRODOTTO")));
    EXPECT_TRUE(t.contains(QStringLiteral("Ferramenta Prova S.r.l.")));
    EXPECT_LT(t.indexOf(QStringLiteral("Accessori")), t.indexOf(QStringLiteral("Ricambi")));

    // The customers' statuses: a loaded status hides the print, a reset
    // shows it again; the print has its second title line and leaves the
    // window as it was.
    ui::openForm(FM_SEGESSTACF);
    showActive(FM_SEGESSTACF);
    scrivi(FM_SEGESSTACF, "ED_CODICE", QStringLiteral("VI"));
    scrivi(FM_SEGESSTACF, "ED_DESC", QStringLiteral("Cliente VIP"));
    ASSERT_TRUE(FM_SEGESSTACF->TB_CONFClick());
    FM_SEGESSTACF->TB_NEXTClick();
    EXPECT_EQ(FM_SEGESSTACF->SB_INFO->panelText(0), QStringLiteral(" Modifica"));
    EXPECT_FALSE(FM_SEGESSTACF->TB_STAMPA->isVisible());
    // Calls the handler directly although the button is hidden: the count stays at 1, so the
    // handler itself refuses to print while a status is loaded.
    FM_SEGESSTACF->TB_STAMPAClick();
    EXPECT_EQ(pdf->anteprime, 1);
    FM_SEGESSTACF->Azzera_variabili();
    ASSERT_TRUE(FM_SEGESSTACF->TB_STAMPA->isVisible());
    // Unsaved text, typed to show that printing neither clears nor reloads the fields.
    scrivi(FM_SEGESSTACF, "ED_DESC", QStringLiteral("Non salvato"));
    const QString stato = FM_SEGESSTACF->SB_INFO->panelText(0);
    FM_SEGESSTACF->TB_STAMPAClick();
    ASSERT_EQ(pdf->anteprime, 2);
    const QString s = pdf->testo();
    EXPECT_TRUE(s.contains(QStringLiteral("per Clienti e Fornitori")));
    EXPECT_TRUE(s.contains(QStringLiteral("Cliente VIP")));
    EXPECT_EQ(FM_SEGESSTACF->SB_INFO->panelText(0), stato); // the window stays as it was
    EXPECT_EQ(testo(FM_SEGESSTACF, "ED_DESC"), QStringLiteral("Non salvato"));
}

// The job descriptions print from a new entry only, and end in a new entry:
// what was typed before the print is gone.
TEST_F(Stampe, TheJobListEndsInANewEntry)
{
    righe("DESCCOM.DBF", {{{"COMMESSA", QStringLiteral("120")}, {"DESCRIZION", QStringLiteral("Cantiere Nord")}}});
    ui::openForm(FM_SEGESCOM);
    showActive(FM_SEGESCOM);
    // Typed but not saved. Unlike the status window, this one must lose the text: after the print
    // the field is empty, no record is loaded and the panel shows a new entry.
    scrivi(FM_SEGESCOM, "ED_DESCRIZION", QStringLiteral("Non salvata"));
    ASSERT_TRUE(FM_SEGESCOM->TB_STAMPA->isVisible());
    FM_SEGESCOM->TB_STAMPAClick();
    ASSERT_EQ(pdf->anteprime, 1);
    const QString t = pdf->testo();
    EXPECT_TRUE(t.contains(QStringLiteral("LISTA DESCRIZIONI COMMESSA")));
    EXPECT_TRUE(t.contains(QStringLiteral("Cantiere Nord")));
    EXPECT_FALSE(FM_SEGESCOM->Record_caricato);
    EXPECT_EQ(testo(FM_SEGESCOM, "ED_DESCRIZION"), QString());
    EXPECT_EQ(FM_SEGESCOM->SB_INFO->panelText(0), QStringLiteral(" Inserimento"));
}

} // namespace
