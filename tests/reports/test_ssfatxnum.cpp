// The invoices-by-number list on the real widgets: a year holding an
// invoice, a deferred invoice and credit notes of kind N and Z with their
// count and signed totals, the state filter, the year before reached by the
// year buttons and read with its own causals, the shipped-goods mark (the
// working year only), the hand-over of a row to the invoice form.

#include "reports/per_numero/u_ssfatxnum.h"

#include "selezioni/griglia_causali.h"
#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/esporta_excel.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"
#include "lista_numero_prova.h"

#include <QDir>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

void apriNellAnno(Tabella &t, const QString &nome, const std::filesystem::path &cartella)
{
    Tabella catalogo(QStringLiteral("TABM2"));
    t.Imposta_nome(nome);
    ASSERT_TRUE(Apri_archivi(false, {&t}, {nome}, catalogo, true, AreaDiLavoro::q(cartella))) << nome.toStdString();
}

struct Anno_prova
{
    Tabella causamag, fatture, totfat, clienti, fatmov;
    Anno_prova(const std::filesystem::path &cartella)
    {
        apriNellAnno(causamag, QStringLiteral("CAUSAMAG"), cartella);
        apriNellAnno(fatture, QStringLiteral("FATTURE"), cartella);
        apriNellAnno(totfat, QStringLiteral("TOTFAT"), cartella);
        apriNellAnno(clienti, QStringLiteral("CLIENTI"), cartella);
        apriNellAnno(fatmov, QStringLiteral("FATMOV"), cartella);
    }
    void causale(const char *desc, const char *tipo)
    {
        aggiungi(causamag, {{"DESC", QString::fromUtf8(desc)}, {"TIPO", QString::fromLatin1(tipo)}});
    }
    uint32_t documento(int numero, const QDate &data, int causale, const char *tipo, double imponibile, double iva)
    {
        return aggiungi(fatture, {{"NUMERO", numero},
                                  {"DATA", data},
                                  {"CODCAUSA", causale},
                                  {"TIPO_CAUSA", QString::fromLatin1(tipo)},
                                  {"MMCC", 40},
                                  {"SSSS", 1},
                                  {"TIMP", imponibile},
                                  {"TIVA", iva},
                                  {"TGEN", imponibile + iva}});
    }
};

struct Ambiente_numero : Lista_numero_prova<TFM_SSFATXNUM>
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    uint32_t fattura1 = 0;

    Ambiente_numero()
    {
        {
            // 2025: causals 1-4 listed (F, D, N, Z), 5 a stock causal.
            Anno_prova a(area.anni.at(1));
            a.causale("FATTURA ACCOMPAGNATORIA", "F");
            a.causale("FATTURA DIFFERITA", "D");
            a.causale("NOTA DI CREDITO", "N");
            a.causale("NOTA CREDITO RESO", "Z");
            a.causale("CARICO", "C");
            aggiungi(a.clienti, {{"MMCC", 40}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Rossi srl")}});
            fattura1 = a.documento(1, QDate(2025, 3, 1), 1, "F", 100, 22);
            a.documento(2, QDate(2025, 3, 5), 2, "D", 200, 44);
            a.documento(3, QDate(2025, 3, 10), 3, "N", 50, 11);
            a.documento(4, QDate(2025, 3, 12), 4, "Z", 10, 2.2);
            aggiungi(a.totfat, {{"NUMERO", 1}, {"CAUSAM", 1}, {"STATUS", 1}});
            aggiungi(a.fatmov, {{"NUMERO", 1},
                                {"DATA", QDate(2025, 3, 1)},
                                {"CODCAUSA", 1},
                                {"TIPO", QStringLiteral("A")},
                                {"ARTICOLO", QStringLiteral("VITE")},
                                {"UM", QStringLiteral("IM")},
                                {"QTA", 2},
                                {"IMPORTO", 100}});
        }
        {
            // 2024: causal 1 is a credit note there, 2 an invoice.
            Anno_prova a(area.anni.at(0));
            a.causale("NOTA DI CREDITO", "N");
            a.causale("FATTURA ACCOMPAGNATORIA", "F");
            aggiungi(a.clienti, {{"MMCC", 40}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Rossi srl 2024")}});
            a.documento(7, QDate(2024, 6, 15), 1, "N", 40, 10);
            a.documento(8, QDate(2024, 6, 20), 2, "F", 80, 20);
        }
        apri();
    }
    QStringList valori(const char *campo) const { return Lista_numero_prova::valori(campo, true); }
    ui::DataGrid *griglia() const { return f->Lista()->griglia; }
    void vai(int riga, const char *campo)
    {
        griglia()->setCurrentIndex(griglia()->gridModel()->index(riga, colonna(campo)));
    }
};

} // namespace

TEST(Ssfatxnum, AnnoConSegniETotali)
{
    Ambiente_numero a;
    TFM_SSFATXNUM &f = *a.f;
    const QStringList difetti = ui::layoutFaults(&f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    // The combo: the working year down to the earliest of AREEDIT.
    ASSERT_EQ(f.CBX_ANNO->count(), 2);
    EXPECT_EQ(f.CBX_ANNO->itemText(0), QStringLiteral("2025"));
    EXPECT_EQ(f.CBX_ANNO->itemText(1), QStringLiteral("2024"));
    // The ranges prefilled from the year's documents; the four listed kinds.
    EXPECT_EQ(f.AE_NUMEROINI->text(), QStringLiteral("1"));
    EXPECT_EQ(f.AE_NUMEROFIN->text(), QStringLiteral("4"));
    EXPECT_EQ(f.ME_DATAINI->text(), QStringLiteral("01.03.2025"));
    EXPECT_EQ(f.ME_DATAFIN->text(), QStringLiteral("12.03.2025"));
    EXPECT_EQ(f.Causali()->Righe().size(), 4u);

    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // 122 + 244 - 61 - 12.20 = 292.80; taxable 100 + 200 - 50 - 10 = 240;
    // VAT 22 + 44 - 11 - 2.20 = 52.80.
    EXPECT_EQ(a.piede("NUMERO"), QStringLiteral("4"));
    EXPECT_EQ(a.piede("TGEN_F"), QStringLiteral("292,80"));
    EXPECT_EQ(a.piede("TIMP_F"), QStringLiteral("240,00"));
    EXPECT_EQ(a.piede("TIVA_F"), QStringLiteral("52,80"));
    EXPECT_EQ(a.valori("STATODOC"), (QStringList{QStringLiteral("Contab."), QStringLiteral("Da cont."),
                                                 QStringLiteral("Da cont."), QStringLiteral("Da cont.")}));
    EXPECT_EQ(a.valori("DESCCAUSALE").at(3), QStringLiteral("NOTA CREDITO RESO"));
    EXPECT_EQ(a.valori("RAG_SOC").at(0), QStringLiteral("ROSSI SRL"));
    EXPECT_EQ(a.griglia()->bands().at(0).caption, QStringLiteral(" LISTA DOCUMENTI -  ANNO 2025"));
    EXPECT_EQ(f.SB_INFO->panelText(1), QStringLiteral("  ANNO 2025"));
    // The lines of the first invoice: a gift at cost reads as such.
    ASSERT_EQ(f.Dettaglio()->Righe().rows().size(), 1u);
    EXPECT_EQ(f.Dettaglio()->Righe().row(0).values[size_t(f.Dettaglio()->Colonna(QStringLiteral("IMPORTO")))],
              QStringLiteral("Omaggio a costo"));
    // One year below: TB_GIU offered, TB_SU and TB_RIP not.
    EXPECT_TRUE(f.TB_GIU->isVisible());
    EXPECT_EQ(f.TB_GIU->text(), QStringLiteral(" Anno 2024"));
    EXPECT_FALSE(f.TB_SU->isVisible());
    EXPECT_FALSE(f.TB_RIP->isVisible());
    EXPECT_TRUE(f.TB_MODIFICA->isVisible());

    // Only the accounted ones; the open ranges are accepted (end date
    // cleared, only a start number).
    press(f.TB_PULIZIA, Qt::Key_F4);
    f.Azzera_variabili();
    pump();
    f.CB_STATO->setCurrentIndex(2);
    f.ME_DATAFIN->setText(QString());
    f.AE_NUMEROFIN->setText(QString());
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori("NUMERO"), QStringList{QStringLiteral("1")});
}

TEST(Ssfatxnum, AnnoPrecedenteConLeSueCausali)
{
    Ambiente_numero a;
    TFM_SSFATXNUM &f = *a.f;
    // The credit notes of kind N left out in the selection year.
    f.Causali()->DBG_CAU->setCurrentIndex(f.Causali()->DBG_CAU->model()->index(2, 0));
    f.Causali()->DBG_CAUClick();
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori("NUMERO"), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")}));

    f.TB_GIU->click();
    pump();
    ASSERT_EQ(f.Anno_lista(), 2024);
    // In 2024 causal 1 is its own credit note, left out as well: the
    // invoice alone, described by 2024's causal 2.
    EXPECT_EQ(a.valori("NUMERO"), QStringList{QStringLiteral("8")});
    EXPECT_EQ(a.valori("DESCCAUSALE"), QStringList{QStringLiteral("FATTURA ACCOMPAGNATORIA")});
    EXPECT_EQ(a.valori("RAG_SOC"), QStringList{QStringLiteral("ROSSI SRL 2024")});
    EXPECT_EQ(a.piede("TGEN_F"), QStringLiteral("100,00"));
    EXPECT_EQ(a.griglia()->bands().at(0).caption, QStringLiteral(" LISTA DOCUMENTI -  ANNO 2024"));
    EXPECT_TRUE(f.TB_SU->isVisible());
    EXPECT_FALSE(f.TB_GIU->isVisible());
    EXPECT_FALSE(f.TB_MODIFICA->isVisible());
    // Another year: the shipped-goods mark is not offered.
    a.vai(0, "MERCESPEDI");
    const size_t domande = a.servizi.prompts.calls.size();
    press(a.griglia(), Qt::Key_Return);
    EXPECT_EQ(a.servizi.prompts.calls.size(), domande);

    f.TB_SU->click();
    pump();
    EXPECT_EQ(f.Anno_lista(), 2025);
    EXPECT_EQ(a.valori("NUMERO"), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4")}));
}

TEST(Ssfatxnum, TuttiICausaliInAltroAnno)
{
    Ambiente_numero a;
    TFM_SSFATXNUM &f = *a.f;
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    f.TB_GIU->click();
    pump();
    // 100 - 50 = 50, the credit note of 2024 signed by its own kind.
    EXPECT_EQ(a.valori("NUMERO"), (QStringList{QStringLiteral("7"), QStringLiteral("8")}));
    EXPECT_EQ(a.valori("DESCCAUSALE").at(0), QStringLiteral("NOTA DI CREDITO"));
    EXPECT_EQ(a.piede("TGEN_F"), QStringLiteral("50,00"));
}

TEST(Ssfatxnum, MerceSpeditaEConsegnaAllaFattura)
{
    Ambiente_numero a;
    TFM_SSFATXNUM &f = *a.f;
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    a.vai(0, "MERCESPEDI");
    a.servizi.prompts.answers.push_back(ui::IDYES);
    press(a.griglia(), Qt::Key_Return);
    pump();
    ASSERT_FALSE(a.servizi.prompts.calls.empty());
    EXPECT_EQ(a.servizi.prompts.calls.back().text,
              QStringLiteral("ATTENZIONE !\n\nSi vuole attivare la voce MERCE SPEDITA ?"));
    EXPECT_EQ(a.servizi.prompts.calls.back().caption, QStringLiteral(" Modifica stato "));
    EXPECT_EQ(a.valori("MERCESPEDI").at(0), QStringLiteral("S"));
    Tabella fatture;
    apriTabella(fatture, QStringLiteral("FATTURE"));
    fatture.Go(a.fattura1);
    EXPECT_EQ(fatture.GetTrimString("MERCESPEDI"), QStringLiteral("S"));

    // Marked off meanwhile by another workstation: the row's "S" is stale,
    // so the answer Yes (switch off) writes nothing and the row shows "".
    fatture.ReplaceString("MERCESPEDI", QString());
    fatture.Commit();
    a.servizi.prompts.answers.push_back(ui::IDYES);
    press(a.griglia(), Qt::Key_Return);
    pump();
    EXPECT_EQ(a.ultimo(),
              QStringLiteral("Il record è stato modificato da un altro utente: la voce non è stata cambiata."));
    fatture.Go(a.fattura1);
    EXPECT_EQ(fatture.GetTrimString("MERCESPEDI"), QString());
    EXPECT_EQ(a.valori("MERCESPEDI").at(0), QString());

    // The hand-over: the row's record to the invoice form.
    std::vector<std::pair<Lista_documenti, uint32_t>> consegne;
    Ganci_lib().apri_documento = [&](Lista_documenti t, uint32_t r) {
        consegne.emplace_back(t, r);
        return true;
    };
    a.vai(0, "NUMERO");
    f.TB_MODIFICA->click();
    Ganci_lib().apri_documento = nullptr;
    ASSERT_EQ(consegne.size(), 1u);
    EXPECT_EQ(consegne[0].first, Lista_documenti::Fatture);
    EXPECT_EQ(consegne[0].second, a.fattura1);
}

// The printout on the built-in layout (no template file): the heading, the
// signed totals of the year as the grid sums them, a detailed list with the
// lines open.
TEST(Ssfatxnum, StampaConITotaliFirmati)
{
    Ambiente_numero a;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    TFM_SSFATXNUM &f = *a.f;
    f.CB_TIPOLISTA->setCurrentIndex(1);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = stampe.testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("LISTA DOCUMENTI"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Anno 2025")));
    EXPECT_TRUE(t.contains(QStringLiteral("Tipo ordinamento : Numero e Data")));
    // The credit notes print negative and the total is the grid's.
    EXPECT_TRUE(t.contains(QStringLiteral("-61,00"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("-12,20")));
    EXPECT_TRUE(t.contains(QStringLiteral("292,80")));
    // The first invoice's line, open in the detailed list: a gift at cost
    // ("IM") prints its word, not its amount.
    EXPECT_TRUE(t.contains(QStringLiteral("VITE")));
    EXPECT_TRUE(t.contains(QStringLiteral("Omaggio")));
}

// The Excel export of the list, read back with openpyxl: the year's band,
// the signed totals of the credit notes and the footer's sum.
TEST(Ssfatxnum, ExcelDellaLista)
{
    Ambiente_numero a;
    QTemporaryDir cartella;
    TFM_SSFATXNUM &f = *a.f;
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    a.servizi.files.answers = {QDir(cartella.path()).filePath(QStringLiteral("fatture"))};
    f.TB_EXCEL->click();
    pump();
    const QString file = Ultimo_file_excel();
    ASSERT_TRUE(file.endsWith(QStringLiteral("fatture.xlsx"))) << file.toStdString();
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import sys, openpyxl
ws = openpyxl.load_workbook(sys.argv[1]).active
vals = [c for row in ws.iter_rows(values_only=True) for c in row if c is not None]
print(any('LISTA DOCUMENTI -  ANNO 2025' in str(v) for v in vals))
nums = [v for v in vals if isinstance(v, (int, float))]
print(-61 in nums, -12.2 in nums, 292.8 in nums)
)"),
                                                 file});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QStringLiteral("True\nTrue True True"))
        << p.readAllStandardError().toStdString();
}
