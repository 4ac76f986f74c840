// The invoice verification reached from the main menu: its defaults from
// the archive, the two selection checks, the print of the findings read
// back from its PDF (a VAT total off by a cent under its counter, a missing
// number under "ALTRE ANOMALIE") and the clean range ending in "Fine
// Verifica. Documenti OK." with nothing printed.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "batch/u_sefatver.h"
#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/message_flags.h"
#include "selezioni/selezione_documenti.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QKeyEvent>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Invoice 1 (03.03.2025): 3 x 10 less 10 % = 27.00 + VAT 5.94, stored
// with VAT 5.95 and the total 32.94. Invoice 3 (05.03.2025): 100 + 22,
// sound. Number 2 is missing from counter 1.
class MenuVerificaDocumenti : public AppFixture
{
protected:
    // Held by pointer so that TearDown can destroy the menu after the form has closed and before
    // AppFixture::TearDown runs.
    std::unique_ptr<TFM_MENU> m;
    // One folder serves as the session's template area and as the folder handed to Stampe_pdf;
    // QTemporaryDir deletes it when the fixture goes.
    QTemporaryDir cartella;
    std::unique_ptr<Stampe_pdf> stampe;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Sessione_corrente().Area_modelli = cartella.path();
        // These handles are local to SetUp, so none of them is still alive when a test opens the
        // form.
        Tabella tab_iva, clienti, causamag, condpag, fatture, fatmov, totfat;
        apriTabella(tab_iva, QStringLiteral("TAB_IVA"));
        aggiungi(tab_iva, {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}});
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Rossi srl")}});
        apriTabella(causamag, QStringLiteral("CAUSAMAG"));
        aggiungi(causamag, {{"CODICE", 1}, {"DESC", QStringLiteral("FATTURA VENDITA")}, {"CONTA_DC", 1}});
        apriTabella(condpag, QStringLiteral("CONDPAG"));
        aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RIMESSA DIRETTA")}, {"TIPO1", 1}});
        apriTabella(fatture, QStringLiteral("FATTURE"));
        apriTabella(fatmov, QStringLiteral("FATMOV"));
        apriTabella(totfat, QStringLiteral("TOTFAT"));
        const struct
        {
            int numero, giorno;
            double qta, prezzo, sconto, importo, timp, tiva, tgen;
        } doc[] = {{1, 3, 3, 10, 10, 27, 27, 5.95, 32.94}, {3, 5, 1, 100, 0, 100, 100, 22, 122}};
        // Each pass writes a header, a totals row and one line that share number, date and causal
        // 1. With a single line per invoice, IMPORTO and TIMP are the same amount.
        for (const auto &d : doc) {
            const QDate data(2025, 3, d.giorno);
            aggiungi(fatture, {{"NUMERO", d.numero},
                               {"DATA", data},
                               {"CODCAUSA", 1},
                               {"TIPO_CAUSA", QStringLiteral("F")},
                               {"MMCC", 1},
                               {"SSSS", 1},
                               {"PAGAMENTO", 1},
                               {"TIMP", d.timp},
                               {"TIVA", d.tiva},
                               {"TGEN", d.tgen}});
            aggiungi(totfat, {{"NUMERO", d.numero}, {"DATA", data}, {"CAUSAM", 1}});
            aggiungi(fatmov, {{"NUMERO", d.numero},
                              {"DATA", data},
                              {"CODCAUSA", 1},
                              {"TIPO", QStringLiteral("A")},
                              {"ARTICOLO", QStringLiteral("ART1")},
                              {"QTA", d.qta},
                              {"PREZZO", d.prezzo},
                              {"SCONTO1", d.sconto},
                              {"IMPORTO", d.importo},
                              {"IVA", QStringLiteral("22")}});
        }
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    void TearDown() override
    {
        // The pointer is null when no form is open. The guard also covers a test that an ASSERT
        // left early with the form still showing.
        if (FM_SEFATVER)
            FM_SEFATVER->close();
        // The events left by the close are handled while the print collector and the menu still
        // exist; both are dropped only afterwards.
        pump();
        stampe.reset();
        m.reset();
        AppFixture::TearDown();
    }
    QString ultimo() const
    {
        // An empty list has to be caught first, because last() may not be called on one.
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
};

} // namespace

TEST_F(MenuVerificaDocumenti, FindingsPrintedUnderTheirCounters)
{
    m->Clic_voce(QStringLiteral("SEFATVER"));
    pump();
    TFM_SEFATVER *f = FM_SEFATVER;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Documenti - Verifica"));
    EXPECT_EQ(f->TB_CONF->text(), QStringLiteral(" F10 - Conferma la verifica"));
    // The reference stays good for the whole test, since the form is not closed between the runs.
    Selezione_documenti &s = f->Documenti();
    EXPECT_EQ(s.AE_NUMEROINI->text(), u"1");
    EXPECT_EQ(s.AE_NUMEROFIN->text(), u"3");
    EXPECT_EQ(s.ME_DATAINI->dateText(), u"03.03.2025");
    EXPECT_EQ(s.ME_DATAFIN->dateText(), u"05.03.2025");
    EXPECT_EQ(f->ME_DATAELAB->date(), QDate::currentDate());

    // An initial date with a blank final one, then numbers the wrong way.
    s.ME_DATAFIN->setDateText(ui::DateEdit::kEmpty);
    // The numbers still hold their valid defaults 1 and 3, so only the dates can stop this
    // attempt. F10 is pressed in a number field, which makes the move of the focus to the first
    // date visible.
    press(s.AE_NUMEROFIN, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezione date errata."));
    EXPECT_EQ(QApplication::focusWidget(), s.ME_DATAINI);
    // The dates must be valid again before the number check can be reached. The final date is put
    // past the default on purpose: it shows in the printed heading and later proves the reset.
    s.ME_DATAFIN->setDateText(QStringLiteral("31.03.2025"));
    s.AE_NUMEROINI->setText(QStringLiteral("3"));
    s.AE_NUMEROFIN->setText(QStringLiteral("1"));
    press(s.AE_NUMEROFIN, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezione numeri errata."));
    EXPECT_EQ(QApplication::focusWidget(), s.AE_NUMEROINI);
    EXPECT_TRUE(stampe->testi.isEmpty());

    s.AE_NUMEROINI->setText(QStringLiteral("1"));
    s.AE_NUMEROFIN->setText(QStringLiteral("3"));
    press(s.AE_NUMEROFIN, Qt::Key_F10);
    pump();
    // This has to be fatal because back() follows. The last prompt is streamed to show which
    // message stopped the run when nothing was printed.
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    const QString pdf = stampe->testi.back();
    // The texts go through fromUtf8 because of the degree sign. The customer stored as "Rossi srl"
    // is expected in capitals, and the VAT shown is the stored 5,95, not the recomputed 5,94.
    for (const char *t :
         {"VERIFICA DOCUMENTI", "Da Data : 03.03.2025 a Data : 31.03.2025", "Da Numero : 1 a Numero : 3",
          "Contatore N° 1", "FATTURA VENDITA", "ROSSI SRL", "27,00", "5,95", "32,94",
          "Totale IVA diverso dal ricalcolo", "ALTRE ANOMALIE", "Contatore n. 1 - Documento n. 2 inesistente"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
    // The sound invoice is not printed; the counter's block comes first.
    EXPECT_FALSE(pdf.contains(u"122,00")) << pdf.toStdString();
    // indexOf gives -1 for an absent text, which would pass as the smaller side; the loop above
    // has already required both texts.
    EXPECT_LT(pdf.indexOf(u"Totale IVA diverso"), pdf.indexOf(u"ALTRE ANOMALIE"));
    EXPECT_EQ(Differenza_modello(QStringLiteral("Documenti - Verifica.RTM"), TFM_SEFATVER::Layout_interno()),
              QString());
    // The run ended in the reset: the defaults are back.
    EXPECT_EQ(s.ME_DATAFIN->dateText(), u"05.03.2025");

    // Only the sound invoice: nothing found, nothing printed.
    s.AE_NUMEROINI->setText(QStringLiteral("3"));
    // The reset put the final number back to 3, so the range is 3 to 3: the wrong total of invoice
    // 1 and the gap at number 2 both fall outside it.
    press(s.AE_NUMEROFIN, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("Fine Verifica. Documenti OK."));
    // The one print counted here is still that of the first run.
    EXPECT_EQ(stampe->testi.size(), 1);
}

// The personal copy of the template goes first when it exists.
TEST_F(MenuVerificaDocumenti, ThePersonalCopyOfTheTemplatePrints)
{
    // Declared before the form is opened and alive until the test ends, so the personal copy is
    // there when the print looks for its template.
    Modelli_prova modelli;
    ASSERT_TRUE(
        modelli.copia_personale(QStringLiteral("Documenti - Verifica.RTM"), "VERIFICA DOCUMENTI", "COPIA PERSONALE"));
    m->Clic_voce(QStringLiteral("SEFATVER"));
    pump();
    TFM_SEFATVER *f = FM_SEFATVER;
    ASSERT_NE(f, nullptr);
    // The defaults are left alone: the range 1 to 3 includes the wrong invoice, so there is
    // something to print.
    press(f->Documenti().AE_NUMEROFIN, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << ultimo().toStdString();
    EXPECT_TRUE(stampe->testi.back().contains(u"COPIA PERSONALE")) << stampe->testi.back().toStdString();
}

// Esc during the run asks; No completes it and prints, Yes leaves it with
// nothing printed, back at the defaults.
TEST_F(MenuVerificaDocumenti, EscAsks)
{
    m->Clic_voce(QStringLiteral("SEFATVER"));
    pump();
    TFM_SEFATVER *f = FM_SEFATVER;
    ASSERT_NE(f, nullptr);
    // After No the run completes and the form returns to its defaults, so the second pass starts
    // from the same range and would print again if Yes did not stop it.
    for (const int risposta : {ui::IDNO, ui::IDYES}) {
        servizi.prompts.answers = {risposta};
        // Calls and prints accumulate over the two passes, so each pass is measured against the
        // counts taken just before it.
        const auto domande = servizi.prompts.calls.size();
        const auto stampate = stampe->testi.size();
        // The key is posted, not sent: it waits in the queue until events are processed after F10
        // has started the run. The queue takes ownership of the event, hence the plain new.
        QApplication::postEvent(f->ME_DATAELAB, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        press(f->ME_DATAELAB, Qt::Key_F10);
        pump();
        ASSERT_EQ(servizi.prompts.calls.size(), domande + 1) << risposta;
        EXPECT_EQ(servizi.prompts.calls.back().text, QStringLiteral("Si vuole abbandonare ?"));
        EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral(" Verifica "));
        EXPECT_EQ(stampe->testi.size(), stampate + (risposta == ui::IDNO ? 1 : 0)) << risposta;
        EXPECT_EQ(f->Documenti().AE_NUMEROFIN->text(), u"3");
    }
}
