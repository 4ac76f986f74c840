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

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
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

// The form with the run's status text in reach.
struct Fatture_in_prova : TFM_SSFATXNUM
{
    using TFM_SSFATXNUM::Testo_attesa;
};

struct Ambiente_numero : Lista_numero_prova<Fatture_in_prova>
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    uint32_t fattura1 = 0;

    Ambiente_numero()
    {
        {
            // 2025: causals 1-3 listed (F, D, N); 4 (Z) and 5 (a stock causal) not.
            Anno_prova a(area.anni.at(1));
            a.causale("FATTURA ACCOMPAGNATORIA", "F");
            a.causale("FATTURA DIFFERITA", "D");
            a.causale("NOTA DI CREDITO", "N");
            a.causale("NOTA CREDITO RESO", "Z");
            a.causale("CARICO", "C");
            aggiungi(a.clienti, {{"MMCC", 40}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Rossi srl")}});
            // After Rossi by code, before it by name; no document.
            aggiungi(a.clienti, {{"MMCC", 50}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Abete snc")}});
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
    EXPECT_EQ(f.Causali()->Righe().size(), 3u);

    // Every listed causal selected: only their documents, the Z one out.
    // 122 + 244 - 61 = 305; taxable 100 + 200 - 50 = 250; VAT 22 + 44 - 11 = 55.
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori("NUMERO"), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(a.piede("TGEN_F"), QStringLiteral("305,00"));
    EXPECT_EQ(a.piede("TIMP_F"), QStringLiteral("250,00"));
    EXPECT_EQ(a.piede("TIVA_F"), QStringLiteral("55,00"));

    // None selected: no causal condition, so the Z credit note too, negative.
    // 122 + 244 - 61 - 12.20 = 292.80; taxable 100 + 200 - 50 - 10 = 240;
    // VAT 22 + 44 - 11 - 2.20 = 52.80.
    f.Azzera_variabili();
    a.servizi.prompts.answers.push_back(2); // "Diseleziona tutte"
    f.Causali()->DBG_CAUBandClick();
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.piede("NUMERO"), QStringLiteral("4"));
    EXPECT_EQ(a.piede("TGEN_F"), QStringLiteral("292,80"));
    EXPECT_EQ(a.piede("TIMP_F"), QStringLiteral("240,00"));
    EXPECT_EQ(a.piede("TIVA_F"), QStringLiteral("52,80"));
    EXPECT_EQ(a.valori("STATODOC"), (QStringList{QStringLiteral("Contab."), QStringLiteral("Da cont."),
                                                 QStringLiteral("Da cont."), QStringLiteral("Da cont.")}));
    // The Z causal is not in the causals' table: no description.
    EXPECT_EQ(a.valori("DESCCAUSALE").at(3), QString());
    EXPECT_EQ(a.valori("DESCCAUSALE").at(2), QStringLiteral("NOTA DI CREDITO"));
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
    EXPECT_EQ(a.valori("NUMERO"), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));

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
    EXPECT_EQ(a.valori("NUMERO"), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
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
    // No causal chosen: every document, the Z credit note too.
    a.servizi.prompts.answers.push_back(2); // "Diseleziona tutte"
    f.Causali()->DBG_CAUBandClick();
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
    a.servizi.prompts.answers.push_back(2); // "Diseleziona tutte"
    f.Causali()->DBG_CAUBandClick();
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

// The selection page as the form lays it out: the causal grid with the
// kind, the toolbar's export, the designer's picture beside the processing
// date, Enter from the ordering back to the first field, the send dates as
// typed (a reversed range finds nothing, it is not refused), the status
// text naming the year.
TEST(Ssfatxnum, PaginaSelezione)
{
    Ambiente_numero a;
    Fatture_in_prova &f = *a.f;
    const ui::DataGrid *cau = f.Causali()->DBG_CAU;
    QStringList titoli, tipi;
    for (const ui::GridColumn &c : cau->gridModel()->columns())
        if (c.visible)
            titoli << c.caption;
    EXPECT_EQ(titoli, (QStringList{QStringLiteral("s"), QStringLiteral("n."), QStringLiteral("descrizione"),
                                   QStringLiteral("tipo")}));
    for (int r = 0; r < cau->gridModel()->rowCount(); ++r)
        tipi << cau->gridModel()->index(r, 3).data().toString();
    EXPECT_EQ(tipi, (QStringList{QStringLiteral("F"), QStringLiteral("D"), QStringLiteral("N")}));
    EXPECT_EQ(f.TB_GORLAT->text(), QStringLiteral(" File vendite Gorlat"));
    EXPECT_EQ(f.TB_GORLAT->toolTip(), QStringLiteral("Genera il file di vendita per Gorlat"));
    // On the processing date's row.
    const int riga = f.ME_DATAELAB->mapTo(&f, QPoint(0, f.ME_DATAELAB->height() / 2)).y();
    EXPECT_LE(std::abs(f.Image4->mapTo(&f, QPoint(0, f.Image4->height() / 2)).y() - riga), 2);

    f.CB_ORDINAMENTO->setFocus();
    pump();
    press(f.CB_ORDINAMENTO, Qt::Key_Return);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f.ME_DATAELAB);

    showActive(&f);
    EXPECT_EQ(rowCaption(f, f.AE_COD_AGE), QStringLiteral("Agente"));
    // The customers' list in name order from its first: Enter takes Abete.
    driveModal({[](QWidget *) { press(QApplication::focusWidget(), Qt::Key_Return); }});
    f.BTR_CLIENTE->click();
    pump();
    EXPECT_EQ(f.AE_MMCC->text(), QStringLiteral("50"));
    EXPECT_EQ(f.LB_D_CLIENTE->text().trimmed(), QStringLiteral("Abete snc"));
    f.Azzera_variabili();

    EXPECT_EQ(f.Testo_attesa(), QStringLiteral(" Selezione Documenti 2025 in corso ..."));
    f.ME_DATAINVINI->setDate(QDate(2025, 3, 20));
    f.ME_DATAINVFIN->setDate(QDate(2025, 3, 1));
    a.conferma();
    EXPECT_FALSE(f.Risultato());
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Documenti inesistenti con le selezioni impostate."));
}

// The list and line grids with their bands, captions, groupable columns,
// footers (boxes as whole numbers, weight with its decimals) and the
// pictures that drop the trailing zeros.
TEST(Ssfatxnum, GriglieDellaLista)
{
    Ambiente_numero a;
    Fatture_in_prova &f = *a.f;
    {
        Tabella fatture, fatmov;
        apriTabella(fatture, QStringLiteral("FATTURE"));
        fatture.Go(a.fattura1);
        fatture.ReplaceDouble("SCONTO1", 12.5);
        fatture.ReplaceDouble("COLLI", 3);
        fatture.ReplaceDouble("PESO", 12.5);
        fatture.ReplaceString("DESTINATAR", QStringLiteral("Magazzino Nord"));
        fatture.Commit();
        fatture.Go(a.fattura1 + 1);
        fatture.ReplaceDouble("COLLI", 2);
        fatture.ReplaceDouble("PESO", 1.25);
        fatture.Commit();
        apriTabella(fatmov, QStringLiteral("FATMOV"));
        fatmov.GoTop();
        fatmov.ReplaceDouble("PREZZO", 50);
        fatmov.ReplaceDouble("PESO", 0.5);
        fatmov.ReplaceDouble("PACCO", 7);
        fatmov.ReplaceString("NLOTTO", QStringLiteral("L-22"));
        fatmov.Commit();
    }
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    const ui::DataGrid *g = a.griglia();
    QStringList bande;
    for (const ui::GridBand &b : g->bands())
        bande << b.caption;
    EXPECT_EQ(bande, (QStringList{QStringLiteral(" LISTA DOCUMENTI -  ANNO 2025"), QStringLiteral("Causale"),
                                  QStringLiteral("Cliente"), QStringLiteral("Merce"), QStringLiteral("file XML"),
                                  QStringLiteral("Totali"), QStringLiteral("Tipo di pagamento"),
                                  QStringLiteral("% SCONTI"), QStringLiteral("AGENTE"), QStringLiteral("Destinatario"),
                                  QStringLiteral("Altri Totali"), QStringLiteral("PAGAMENTO PER CASSA"),
                                  QStringLiteral("Altro"), QStringLiteral("DEPOSITO")}));
    const auto &colonne = f.Lista()->Righe().columns();
    auto colonna = [&](const char *campo) -> const ui::GridColumn & { return colonne.at(size_t(a.colonna(campo))); };
    struct Caso
    {
        const char *campo, *titolo;
        int banda;
        bool gruppo;
    };
    for (const Caso &c : {Caso{"SCONTOPAG", "pag.", 7, false}, Caso{"PROVAGE", "% provv.", 8, false},
                          Caso{"NOMINATIVO", "nominativo", 8, true}, Caso{"CONS_LOCAL", "località", 9, false},
                          Caso{"TMERA_F", "merce agente", 10, false}, Caso{"DTIPOPAGCAS", "descrizione", 11, true},
                          Caso{"DCONTRA", "data contratto/pag. maturato", 12, true},
                          Caso{"NCONTRA", "n° conttratto", 12, false}, Caso{"COMMESSA", "commessa", 12, true},
                          Caso{"DEPENTRATA", "entrata", 13, true}, Caso{"NUMERO", "numero", 0, false},
                          Caso{"CODCAUSA", "cod.", 1, true}, Caso{"TGEN_F", "documento", 5, false}}) {
        ASSERT_GE(a.colonna(c.campo), 0) << c.campo;
        EXPECT_EQ(colonna(c.campo).caption, QString::fromUtf8(c.titolo)) << c.campo;
        EXPECT_EQ(colonna(c.campo).band, c.banda) << c.campo;
        EXPECT_EQ(colonna(c.campo).canGroup, c.gruppo) << c.campo;
    }
    // Boxes 3 + 2, weight 12.5 + 1.25; the commission and transport sums.
    EXPECT_EQ(a.piede("COLLI_F"), QStringLiteral("5"));
    EXPECT_EQ(a.piede("PESO_F"), QStringLiteral("13,75"));
    EXPECT_EQ(colonna("TCOSTOTRA_F").footerSummary, ui::Summary::Sum);
    EXPECT_EQ(colonna("NUMERO").groupSummary, ui::Summary::Count);
    auto testo = [&](const ui::DataGrid *griglia, const Lista_selezione &l, const char *campo) {
        return griglia->gridModel()->index(0, l.Colonna(QString::fromLatin1(campo))).data().toString();
    };
    EXPECT_EQ(testo(g, *f.Lista(), "SCONTO1"), QStringLiteral("12,5"));
    EXPECT_EQ(testo(g, *f.Lista(), "PESO_F"), QStringLiteral("12,5"));
    EXPECT_EQ(testo(g, *f.Lista(), "DESTINATAR"), QStringLiteral("Magazzino Nord"));

    const ui::DataGrid *d = f.Dettaglio()->griglia;
    QStringList bande_righe;
    for (const ui::GridBand &b : d->bands())
        bande_righe << b.caption;
    EXPECT_EQ(bande_righe,
              (QStringList{QStringLiteral("Codici di Magazzino"), QStringLiteral(" Dettaglio Documento"),
                           QStringLiteral("% Sconti"), QString(), QStringLiteral("%"), QStringLiteral("Ordine"),
                           QStringLiteral("Codice Ricavo"), QString(), QStringLiteral("LOTTO")}));
    QStringList campi;
    for (const ui::GridColumn &c : f.Dettaglio()->Righe().columns())
        campi << c.field;
    EXPECT_EQ(campi,
              (QStringList{QStringLiteral("TIPO"),       QStringLiteral("ARTICOLO"), QStringLiteral("DESC"),
                           QStringLiteral("TELAIO"),     QStringLiteral("UM"),       QStringLiteral("IVA"),
                           QStringLiteral("QTA"),        QStringLiteral("PREZZO"),   QStringLiteral("IMPORTO"),
                           QStringLiteral("GARANZIA"),   QStringLiteral("SCONTO1"),  QStringLiteral("SCONTO2"),
                           QStringLiteral("SCONTOLIST"), QStringLiteral("COLLI"),    QStringLiteral("PROVV"),
                           QStringLiteral("ORDINE"),     QStringLiteral("DATAORD"),  QStringLiteral("MMCC_MERCI"),
                           QStringLiteral("SSSS_MERCI"), QStringLiteral("PESO"),     QStringLiteral("PACCO"),
                           QStringLiteral("NLOTTO")}));
    EXPECT_EQ(testo(d, *f.Dettaglio(), "PREZZO"), QStringLiteral("50"));
    EXPECT_EQ(testo(d, *f.Dettaglio(), "PESO"), QStringLiteral("0,5"));
    EXPECT_EQ(testo(d, *f.Dettaglio(), "PACCO"), QStringLiteral("7"));
    EXPECT_EQ(testo(d, *f.Dettaglio(), "NLOTTO"), QStringLiteral("L-22"));
}

// After a print the list is back on its first row with that row's lines.
TEST(Ssfatxnum, StampaTornaAllaPrimaRiga)
{
    Ambiente_numero a;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    Fatture_in_prova &f = *a.f;
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    a.vai(2, "NUMERO");
    pump();
    EXPECT_TRUE(f.Dettaglio()->Righe().rows().empty());
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 1);
    EXPECT_EQ(a.griglia()->currentIndex().row(), 0);
    EXPECT_EQ(f.Dettaglio()->Righe().rows().size(), 1u);
}

// In the printout only a goods line ("A") reaches its article: a
// descriptive line carrying the same code leaves the article pipeline off.
TEST(Ssfatxnum, StampaArticoloDelleSoleRigheMerce)
{
    Ambiente_numero a;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    {
        Tabella fatmov, articoli;
        apriNellAnno(fatmov, QStringLiteral("FATMOV"), a.area.anni.at(1));
        apriNellAnno(articoli, QStringLiteral("ARTICOLI"), a.area.anni.at(1));
        aggiungi(articoli, {{"CODICE", QStringLiteral("VITE")}, {"DESC", QStringLiteral("VD1")}});
        aggiungi(fatmov, {{"NUMERO", 1},
                          {"DATA", QDate(2025, 3, 1)},
                          {"CODCAUSA", 1},
                          {"TIPO", QStringLiteral("D")},
                          {"ARTICOLO", QStringLiteral("VITE")},
                          {"DESC", QStringLiteral("Nota")}});
    }
    // A template printing the article's description in place of the order.
    Modelli_prova modelli;
    QString layout = QString::fromUtf8(TFM_SSFATXNUM::Layout_interno());
    layout.replace(QRegularExpression(QStringLiteral("<field name=\"DB_M_ORDINE\"[^>]*/>")),
                   QStringLiteral("<field name=\"DB_M_AD\" x=\"244\" y=\"0\" w=\"16\" h=\"4.5\" "
                                  "pipeline=\"PP_ARTICOLI\" field=\"DESC\"/>"));
    QFile modello(modelli.file(QStringLiteral("Documenti - Lista per numero.RTM")));
    ASSERT_TRUE(modello.open(QIODevice::WriteOnly));
    modello.write(layout.toUtf8());
    modello.close();
    Fatture_in_prova &f = *a.f;
    f.CB_TIPOLISTA->setCurrentIndex(1);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    EXPECT_TRUE(stampe.testi.at(0).contains(QStringLiteral("Nota"))) << stampe.testi.at(0).toStdString();
    EXPECT_EQ(stampe.testi.at(0).count(QStringLiteral("VD1")), 1) << stampe.testi.at(0).toStdString();
}

// Enter on a document row goes to its lines and Enter there comes back; a
// mouse click on a "spedita" cell asks the shipped-goods question as Enter
// does, and No leaves the record as it was.
TEST(Ssfatxnum, InvioTraLeGriglieEClicSullaMerceSpedita)
{
    Ambiente_numero a;
    Fatture_in_prova &f = *a.f;
    showActive(&f);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    ui::DataGrid *det = f.Dettaglio()->griglia;
    a.vai(0, "NUMERO");
    a.griglia()->setFocus();
    pump();
    const size_t domande = a.servizi.prompts.calls.size();
    windowKey(a.griglia(), Qt::Key_Return);
    EXPECT_TRUE(det->hasFocus());
    EXPECT_EQ(a.servizi.prompts.calls.size(), domande);
    windowKey(det, Qt::Key_Return);
    EXPECT_TRUE(a.griglia()->hasFocus());

    const QModelIndex cella = a.griglia()->gridModel()->index(1, a.colonna("MERCESPEDI"));
    a.griglia()->scrollTo(cella);
    pump();
    a.servizi.prompts.answers.push_back(ui::IDNO);
    windowClick(a.griglia()->viewport(), a.griglia()->visualRect(cella).center());
    pump();
    ASSERT_EQ(a.servizi.prompts.calls.size(), domande + 1);
    EXPECT_EQ(a.servizi.prompts.calls.back().text,
              QStringLiteral("ATTENZIONE !\n\nSi vuole attivare la voce MERCE SPEDITA ?"));
    EXPECT_EQ(a.valori("MERCESPEDI").at(1), QString());
    Tabella fatture;
    apriTabella(fatture, QStringLiteral("FATTURE"));
    fatture.Go(2);
    EXPECT_EQ(fatture.GetTrimString("MERCESPEDI"), QString());
}

// Only a final number: the documents from number 1 up to it, a number 0 left out.
TEST(Ssfatxnum, SoloIlNumeroFinaleParteDaUno)
{
    Ambiente_numero a;
    TFM_SSFATXNUM &f = *a.f;
    {
        Anno_prova anno(a.area.anni.at(1));
        anno.documento(0, QDate(2025, 3, 2), 1, "F", 5, 1.1);
    }
    f.AE_NUMEROINI->setText(QString());
    f.AE_NUMEROFIN->setText(QStringLiteral("2"));
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori("NUMERO"), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

// Without a template file the designer's picture does nothing: the
// selection typed stays.
TEST(Ssfatxnum, DesignerSenzaModelloLasciaLaSelezione)
{
    Ambiente_numero a;
    Fatture_in_prova &f = *a.f;
    QTemporaryDir modelli;
    Sessione_corrente().Area_modelli = modelli.path();
    showActive(&f);
    focusOn(f.ME_DATAINI);
    press(f.ME_DATAINI, Qt::Key_Home);
    type(f.ME_DATAINI, QStringLiteral("05032025"));
    ASSERT_EQ(f.ME_DATAINI->text(), QStringLiteral("05.03.2025"));
    windowDoubleClick(f.Image4);
    pump();
    EXPECT_EQ(f.ME_DATAINI->text(), QStringLiteral("05.03.2025"));
}
