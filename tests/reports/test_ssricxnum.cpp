// The receipts by number on the real widgets: an annulled receipt listed
// with its totals at 0 and still ordered by its stored total, the
// accounting state, the lines of a receipt (a unit "IM" shows its amount),
// the year spin box and the year before without receipts, the hand-over to
// the receipts form, and the invoices' list open beside it.

#include "reports/per_numero/u_ssricxnum.h"

#include "reports/per_numero/u_ssfatxnum.h"
#include "selezioni/griglia_causali.h"
#include "selezioni/lista_selezione.h"

#include "lib/archivi/archivi.h"
#include "lib/ganci.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"
#include "lista_numero_prova.h"

#include <QSpinBox>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Seeds four receipts, of which three can be listed, and opens the receipts form on them through
// its base, which also supplies the calls to confirm and to read values, footers and prompts.
struct Ambiente_ricevute : Lista_numero_prova<TFM_SSRICXNUM>
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    // Record number of receipt 1, not its document number. The hand-over is checked against it and
    // the decimals test uses it to find the record again.
    uint32_t prima = 0;

    Ambiente_ricevute()
    {
        Tabella causamag, ricevute, ricmov, clienti, totfat, tab_tpa;
        apriTabella(causamag, QStringLiteral("CAUSAMAG"));
        apriTabella(ricevute, QStringLiteral("RICEVUTE"));
        apriTabella(ricmov, QStringLiteral("RICMOV"));
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        apriTabella(totfat, QStringLiteral("TOTFAT"));
        apriTabella(tab_tpa, QStringLiteral("TAB_TPA"));
        // 1 and 2 are receipts' causals, 3 an invoice's.
        aggiungi(causamag, {{"DESC", QStringLiteral("RICEVUTA FISCALE")}, {"TIPO", QStringLiteral("I")}});
        // The kind is in lower case on purpose: this causal must be offered beside the first one.
        aggiungi(causamag, {{"DESC", QStringLiteral("RICEVUTA OFFICINA")}, {"TIPO", QStringLiteral("i")}});
        aggiungi(causamag, {{"DESC", QStringLiteral("FATTURA")}, {"TIPO", QStringLiteral("F")}});
        aggiungi(clienti, {{"MMCC", 40}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Rossi srl")}});
        aggiungi(tab_tpa, {{"CODICE", QStringLiteral("CO")}, {"DESC", QStringLiteral("CONTANTI")}});
        // Appends a receipt and returns its record number. TIPO_CAUSA is "I" for all of them, even
        // for receipt 4 with the invoice causal 3, so that one can only be left out through its
        // causal code. The total is net plus tax, for example 30 + 6.60 = 36.60.
        auto ricevuta = [&](int n, int giorno, int causale, int stato, double imp, double iva) {
            return aggiungi(ricevute, {{"NUMERO", n},
                                       {"DATA", QDate(2025, 5, giorno)},
                                       {"CODCAUSA", causale},
                                       {"TIPO_CAUSA", QStringLiteral("I")},
                                       {"MMCC", 40},
                                       {"SSSS", 1},
                                       {"STATO", stato},
                                       {"TIPOPAGCAS", QStringLiteral("CO")},
                                       {"TMER", imp},
                                       {"TNET", imp},
                                       {"TIMP", imp},
                                       {"TIVA", iva},
                                       {"TGEN", imp + iva}});
        };
        prima = ricevuta(1, 2, 1, 0, 100, 22);
        ricevuta(2, 3, 2, 1, 50, 11); // annulled
        ricevuta(3, 4, 1, 0, 30, 6.6);
        ricevuta(4, 5, 3, 0, 1000, 220); // not a receipt's causal
        // This record is what makes receipt 1 count as entered in the accounts; receipts 2 and 3
        // have none.
        aggiungi(totfat, {{"NUMERO", 1}, {"CAUSAM", 1}, {"STATUS", 1}});
        // Adds a line to receipt 1. Number, date and causal repeat those of the receipt and must
        // change together with them.
        auto riga = [&](const char *articolo, const char *um, const char *garanzia, double importo) {
            aggiungi(ricmov, {{"NUMERO", 1},
                              {"DATA", QDate(2025, 5, 2)},
                              {"CODCAUSA", 1},
                              {"TIPO", QStringLiteral("A")},
                              {"ARTICOLO", QString::fromLatin1(articolo)},
                              {"UM", QString::fromLatin1(um)},
                              {"GARANZIA", QString::fromLatin1(garanzia)},
                              {"QTA", 1},
                              {"IMPORTO", importo}});
        };
        // One line for each way of showing the amount: "IM" as the figure 5,00, a warranty "S" and
        // a unit "SM" as words in place of their 7 and 3.
        riga("VITE", "IM", "", 5);
        riga("DADO", "PZ", "S", 7);
        riga("BULLONE", "SM", "", 3);
        // Comes after all the records, as the form takes its causals and its number and date
        // ranges from them on opening.
        apri();
    }
    // Hides the base's version so that the tests pass only the field name. The values come back
    // unformatted, "36.6" and not "36,60".
    QStringList valori(const char *campo) const { return Lista_numero_prova::valori(campo, true); }
};

// Reads the amounts of the detail rows in their order. They are compared as text because the
// column may hold a word instead of a figure.
QStringList Importi_dettaglio(TFM_SSRICXNUM &f)
{
    QStringList v;
    const int c = f.Dettaglio()->Colonna(QStringLiteral("IMPORTO"));
    for (const auto &r : f.Dettaglio()->Righe().rows())
        v << r.values[size_t(c)].toString();
    return v;
}

} // namespace

// 1: 100 + 22; 2 annulled (50 + 11 stored, listed as 0); 3: 30 + 6.60.
// Listed 122 + 0 + 36.60 = 158.60 in three rows.
TEST(Ssricxnum, RicevuteAnnullateEStato)
{
    Ambiente_ricevute a;
    TFM_SSRICXNUM &f = *a.f;
    const QStringList difetti = ui::layoutFaults(&f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    // The receipts' causals only, whatever the case of their kind.
    EXPECT_EQ(f.Causali()->Righe().size(), 2u);
    // This form chooses the year with a spin box; the combo box pointer must stay null.
    ASSERT_NE(f.dxSE_ANNO, nullptr);
    EXPECT_EQ(f.CBX_ANNO, nullptr);
    EXPECT_EQ(f.dxSE_ANNO->value(), 2025);
    // The range reaches from the year before the working year up to the working year itself.
    EXPECT_EQ(f.dxSE_ANNO->minimum(), 2024);
    EXPECT_EQ(f.dxSE_ANNO->maximum(), 2025);
    EXPECT_TRUE(f.dxSE_ANNO->isEnabled());
    EXPECT_EQ(f.AE_NUMEROINI->text(), QStringLiteral("1"));
    // The proposed range covers the whole archive: it ends with receipt 4 of 5 May, although its
    // causal keeps that receipt out of the list.
    EXPECT_EQ(f.AE_NUMEROFIN->text(), QStringLiteral("4"));
    EXPECT_EQ(f.ME_DATAINI->text(), QStringLiteral("02.05.2025"));
    EXPECT_EQ(f.ME_DATAFIN->text(), QStringLiteral("05.05.2025"));

    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori("NUMERO"), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    EXPECT_EQ(a.valori("TGEN_F"), (QStringList{QStringLiteral("122"), QStringLiteral("0"), QStringLiteral("36.6")}));
    // The footer under the number counts the rows; a sum would give 1 + 2 + 3 = 6.
    EXPECT_EQ(a.piede("NUMERO"), QStringLiteral("3"));
    EXPECT_EQ(a.piede("TGEN_F"), QStringLiteral("158,60"));
    // 100 + 0 + 30: the annulled receipt adds nothing to the net totals either.
    EXPECT_EQ(a.piede("TIMP_F"), QStringLiteral("130,00"));
    EXPECT_EQ(a.piede("TMER_F"), QStringLiteral("130,00"));
    EXPECT_EQ(a.valori("STATODOC"),
              (QStringList{QStringLiteral("Contab."), QStringLiteral("Da cont."), QStringLiteral("Da cont.")}));
    EXPECT_EQ(a.valori("DESCPAG").at(0), QStringLiteral("CONTANTI"));
    EXPECT_EQ(a.valori("RAG_SOC").at(0), QStringLiteral("ROSSI SRL"));
    EXPECT_EQ(f.Lista()->griglia->bands().at(0).caption, QStringLiteral(" LISTA DOCUMENTI -  ANNO 2025"));
    // The document total's look.
    const ui::GridColumn &totale = f.Lista()->Righe().columns().at(size_t(a.colonna("TGEN_F")));
    EXPECT_EQ(totale.color, QColor(0xF0, 0xCA, 0xA6));
    EXPECT_EQ(totale.footerColor, QColor(255, 251, 240));
    EXPECT_TRUE(totale.footerBold);

    // The lines of receipt 1: "IM" keeps its amount here.
    f.Lista()->griglia->setCurrentIndex(f.Lista()->griglia->gridModel()->index(0, 0));
    // The row handler is called directly, so the lines read next belong to the row made current
    // just above.
    f.DBG_LISChangeNode();
    EXPECT_EQ(Importi_dettaglio(f),
              (QStringList{QStringLiteral("5,00"), QStringLiteral("Garanzia"), QStringLiteral("Sconto merce")}));

    // By the stored total, descending: the annulled 61.00 between the others.
    f.Azzera_variabili();
    // The stored totals are 122, 61 and 36.60. By the listed totals the annulled receipt would
    // count as 0 and come last, giving 1, 3, 2.
    f.CB_ORDINAMENTO->setCurrentIndex(7);
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    EXPECT_EQ(a.valori("NUMERO"), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}));
    f.Azzera_variabili();
    // The same key ascending. This run is needed because 1, 2, 3 is also the plain number order,
    // while 3, 2, 1 can only come from the totals.
    f.CB_ORDINAMENTO->setCurrentIndex(6);
    a.conferma();
    EXPECT_EQ(a.valori("NUMERO"), (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));

    // Only what the accounts hold.
    f.Azzera_variabili();
    f.CB_STATO->setCurrentIndex(2);
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    EXPECT_EQ(a.valori("NUMERO"), QStringList{QStringLiteral("1")});
    f.Azzera_variabili();
    // The opposite selection: what is still to be entered. The annulled receipt 2 stays in it.
    f.CB_STATO->setCurrentIndex(1);
    a.conferma();
    EXPECT_EQ(a.valori("NUMERO"), (QStringList{QStringLiteral("2"), QStringLiteral("3")}));
}

TEST(Ssricxnum, AnniEConsegna)
{
    Ambiente_ricevute a;
    TFM_SSRICXNUM &f = *a.f;
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    std::vector<std::pair<Lista_documenti, uint32_t>> consegne;
    // Takes the place of the receipts form and records which list and which record it is asked to
    // open.
    Ganci_lib().apri_documento = [&](Lista_documenti t, uint32_t r) {
        consegne.emplace_back(t, r);
        return true;
    };
    f.Lista()->griglia->setCurrentIndex(f.Lista()->griglia->gridModel()->index(0, 0));
    f.TB_MODIFICA->click();
    ASSERT_EQ(consegne.size(), 1u);
    EXPECT_EQ(consegne[0].first, Lista_documenti::Ricevute);
    // What is handed over is the record number in RICEVUTE, so the receiver must not treat it as a
    // document number.
    EXPECT_EQ(consegne[0].second, a.prima);

    ASSERT_TRUE(f.TB_GIU->isVisible());
    // Steps the list back to 2024, where nothing is stored. The user is told so, the grid is
    // disabled and the edit button hidden, so no document can be opened from an empty list.
    f.TB_GIU->click();
    pump();
    EXPECT_EQ(f.Anno_lista(), 2024);
    EXPECT_EQ(a.ultimo(),
              QStringLiteral("ATTENZIONE !\n\nAnno : 2024\n\nNell'anno selezionato non esistono Ricevute."));
    EXPECT_FALSE(f.Lista()->griglia->isEnabled());
    EXPECT_FALSE(f.TB_MODIFICA->isVisible());
    // The hook refers to a local vector and must not outlive it.
    Ganci_lib().apri_documento = nullptr;

    // The spin box to 2024: that year's (empty) range, then back.
    f.Azzera_variabili();
    // The year of the selection is separate from the year of the list moved above. Changing it
    // proposes the ranges again: empty for 2024, and up to number 4 once 2025 is back.
    f.dxSE_ANNO->setValue(2024);
    pump();
    EXPECT_EQ(f.Anno_selezione(), 2024);
    EXPECT_TRUE(f.AE_NUMEROINI->text().isEmpty());
    f.dxSE_ANNO->setValue(2025);
    pump();
    EXPECT_EQ(f.AE_NUMEROFIN->text(), QStringLiteral("4"));
}

// The invoices' list and the receipts' list open together on one
// workstation: each keeps its own causal work table.
TEST(Ssricxnum, ConLaListaFatture)
{
    Ambiente_ricevute a;
    {
        // The inner block closes the invoices table before the second form opens. Invoice 9 uses
        // causal 3, which the receipts form doesn't offer.
        Tabella f;
        apriTabella(f, QStringLiteral("FATTURE"));
        aggiungi(f, {{"NUMERO", 9},
                     {"DATA", QDate(2025, 5, 6)},
                     {"CODCAUSA", 3},
                     {"TIPO_CAUSA", QStringLiteral("F")},
                     {"MMCC", 40},
                     {"SSSS", 1},
                     {"TGEN", 50}});
    }
    auto fatture = std::make_unique<TFM_SSFATXNUM>();
    fatture->show();
    pump();
    EXPECT_FALSE(fatture->Tabelle_non_aperte());
    TFM_SSRICXNUM &f = *a.f;
    // Both forms are already open when either is confirmed, so a shared causal table would show
    // here: the receipts must still give three rows, and the invoices their single one.
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(a.valori("NUMERO").size(), 3);
    press(fatture->ME_DATAELAB, Qt::Key_F10);
    pump();
    ASSERT_TRUE(fatture->Risultato()) << a.ultimo().toStdString();
    EXPECT_EQ(fatture->Lista()->Righe().rows().size(), 1u);
    fatture->close();
}

// The printout on the built-in layout: the title and the listed totals.
TEST(Ssricxnum, Stampa)
{
    Ambiente_ricevute a;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    TFM_SSRICXNUM &f = *a.f;
    // Set before confirming, as the printout checked below must also carry the lines of the
    // receipts.
    f.CB_TIPOLISTA->setCurrentIndex(1);
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = stampe.testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("LISTA RICEVUTE FISCALI"))) << t.toStdString();
    // The annulled receipt prints as 0 too; with its stored 61.00 the total would be 219,60.
    EXPECT_TRUE(t.contains(QStringLiteral("158,60")));
    EXPECT_TRUE(t.contains(QStringLiteral("CONTANTI")));
    // Receipt 1's lines, keyed by number and date: the warranty and the
    // goods discount in words, the "IM" line with its 5.00.
    EXPECT_TRUE(t.contains(QStringLiteral("BULLONE")));
    EXPECT_TRUE(t.contains(QStringLiteral("Garanzia")));
    // The printout shortens the text that the detail grid shows as "Sconto merce".
    EXPECT_TRUE(t.contains(QStringLiteral("Sc.merce")));
    EXPECT_FALSE(t.contains(QStringLiteral("Omaggio")));
    EXPECT_TRUE(t.contains(QStringLiteral("5,00")));
}

// The causal grid's captions, and the discounts, quantities and prices
// without their trailing zero decimals.
TEST(Ssricxnum, DidascalieEDecimali)
{
    Ambiente_ricevute a;
    TFM_SSRICXNUM &f = *a.f;
    QStringList titoli;
    // Hidden columns are skipped, so technical fields can be added to the grid without touching
    // the expected captions.
    for (const ui::GridColumn &c : f.Causali()->DBG_CAU->gridModel()->columns())
        if (c.visible)
            titoli << c.caption;
    EXPECT_EQ(titoli, (QStringList{QStringLiteral("Sel."), QStringLiteral("N°"), QStringLiteral("Descrizione")}));
    {
        Tabella ricevute, ricmov;
        apriTabella(ricevute, QStringLiteral("RICEVUTE"));
        // Goes to receipt 1 by its record number. The changes are committed and both tables closed
        // with the block, before the list is built from them.
        ricevute.Go(a.prima);
        ricevute.ReplaceDouble("SCONTO1", 12.5);
        ricevute.Commit();
        apriTabella(ricmov, QStringLiteral("RICMOV"));
        ricmov.GoTop();
        ricmov.ReplaceDouble("QTA", 2.5);
        ricmov.ReplaceDouble("PREZZO", 4.2);
        ricmov.ReplaceDouble("SCONTOLIST", 10);
        ricmov.Commit();
    }
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    // Reads the first row as displayed, which is where the trailing zeros are dropped: 12.5 shows
    // as "12,5" and 10 as "10". The detail needs no row change first, since confirming already
    // loads the lines of the first receipt.
    auto testo = [](const Lista_selezione &l, const char *campo) {
        return l.griglia->gridModel()->index(0, l.Colonna(QString::fromLatin1(campo))).data().toString();
    };
    EXPECT_EQ(testo(*f.Lista(), "SCONTO1"), QStringLiteral("12,5"));
    EXPECT_EQ(testo(*f.Dettaglio(), "QTA"), QStringLiteral("2,5"));
    EXPECT_EQ(testo(*f.Dettaglio(), "PREZZO"), QStringLiteral("4,2"));
    EXPECT_EQ(testo(*f.Dettaglio(), "SCONTOLIST"), QStringLiteral("10"));
}
