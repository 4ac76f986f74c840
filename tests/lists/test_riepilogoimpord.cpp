// The committed, ordered and campaign summary over fixture orders, job
// sheets and campaigns written through the schema.

#include "../lib/tabelle_prova.h"
#include "liste_fixture.h"

#include "lib/magazzino/riepilogo_impegnato.h"
#include "lists/u_riepilogoimpord.h"
#include "platform/ui/controls.h"

#include <QImage>
#include <QTreeWidget>

using namespace vorn;
using namespace vorn::test;

namespace {

// Fixture that writes the orders, job sheets and campaigns the summary is computed from. The tests
// call Calcola_impegnato_ordinato for the rows, or Apri_riepilogo_impegnato_ordinato for the
// window; the last number passed selects committed (1), ordered (2) or campaigns (3).
class RiepilogoImpegnato : public ListeFixture
{
protected:
    void SetUp() override
    {
        ListeFixture::SetUp();
        // The table handles are local: the tests reach these records through the functions under
        // test, not through the handles.
        Tabella clienti, fornitori, ordcli, ordmovc, ordfor, ordmovf, officina, offmov, campadet;
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        apriTabella(fornitori, QStringLiteral("FORNITOR"));
        apriTabella(ordcli, QStringLiteral("ORDCLI"));
        apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
        apriTabella(ordfor, QStringLiteral("ORDFOR"));
        apriTabella(ordmovf, QStringLiteral("ORDMOVF"));
        apriTabella(officina, QStringLiteral("OFFICINA"));
        apriTabella(offmov, QStringLiteral("OFFMOV"));
        apriTabella(campadet, QStringLiteral("CAMPADET"));
        aggiungi(clienti, {{"MMCC", 1201}, {"SSSS", 1}, {"RAG_SOC", "Bianchi srl"}});
        aggiungi(fornitori, {{"MMCC", 4001}, {"SSSS", 1}, {"RAG_SOC", "Grossista spa"}});
        const QDate d(2025, 3, 10);
        // Order 1 is the one customer order given a header, which is where its note and delivery
        // date come from.
        aggiungi(ordcli, {{"NUMERO", 1}, {"DATA", d}, {"NOTE", "urgente"}, {"DATACON", QDate(2025, 3, 20)}});
        // What counts is ordered minus delivered. Order 1 leaves 10 - 4 = 6 on its first line and
        // 0 on its second, order 2 is over-delivered by 2, and order 3 leaves 2.5 for a customer
        // code (1201, 9) that is not in CLIENTI.
        struct L
        {
            const char *tipo;
            int numero;
            double ord, cons;
            int ssss;
        } righe[] = {
            {"A", 1, 10, 4, 1}, {"A", 1, 10, 10, 1}, {"A", 2, 10, 12, 1}, {"A", 3, 2.5, 0, 9}, {"M", 4, 1, 0, 1}};
        for (const L &l : righe)
            aggiungi(ordmovc, {{"TIPO", l.tipo},
                               {"ARTICOLO", "A100"},
                               {"NUMERO", l.numero},
                               {"DATA", d},
                               {"QTAORD", l.ord},
                               {"QTACONS", l.cons},
                               {"MMCC", 1201},
                               {"SSSS", l.ssss}});
        // The supplier line carries its own note and delivery date, and no ORDFOR header is
        // written. With no delivered quantity set, all 5 pieces are still on order.
        aggiungi(ordmovf, {{"TIPO", "A"},
                           {"ARTICOLO", "A100"},
                           {"NUMERO", 7},
                           {"DATA", d},
                           {"QTAORD", 5},
                           {"MMCC", 4001},
                           {"SSSS", 1},
                           {"NOTE", "riga"},
                           {"CONSEGNA", QDate(2025, 4, 1)}});
        // Sheets 20 and 23, with state "A" and a blank state, count as open and add 1 + 1.5 = 2.5.
        // The 5 pieces each on "F" and "S" would show up in the total if those states were not
        // left out.
        struct S
        {
            int numero;
            const char *stato;
            double qta;
        } schede[] = {{20, "A", 1}, {21, "F", 5}, {22, "S", 5}, {23, "", 1.5}};
        for (const S &s : schede) {
            // The state is on the sheet and the quantity on its movement, so the two records share
            // number and date.
            aggiungi(
                officina,
                {{"NUMERO", s.numero}, {"DATA", d}, {"CODCAUSA", 1}, {"STATO", s.stato}, {"MMCC", 1201}, {"SSSS", 1}});
            aggiungi(offmov, {{"NUMERO", s.numero}, {"DATA", d}, {"TIPO", "A"}, {"ARTICOLO", "A100"}, {"QTA", s.qta}});
        }
        // The campaign runs from 1 to 31 March, the limits that the date cases probe.
        aggiungi(campadet, {{"NUMERO", 3},
                            {"ARTICOLO", "A100"},
                            {"DATAINI", QDate(2025, 3, 1)},
                            {"DATAFIN", QDate(2025, 3, 31)},
                            {"QTA", 50},
                            {"MMCC", 1201},
                            {"SSSS", 1}});
    }
    // Takes one text field from each row, chosen by member pointer, so a whole column can be
    // compared in one check.
    static QStringList colonna(const std::vector<Riga_impegnato> &righe, QString Riga_impegnato::*campo)
    {
        QStringList v;
        for (const auto &r : righe)
            v << r.*campo;
        return v;
    }
};

TEST_F(RiepilogoImpegnato, CommittedFromOpenOrdersAndOpenJobSheets)
{
    std::vector<Riga_impegnato> righe;
    bool aperte = false;
    // The leading space and the lower case must still find article "A100" of type "A". The result
    // is 8.5 from orders plus 2.5 from job sheets, 11.
    EXPECT_DOUBLE_EQ(Calcola_impegnato_ordinato(QStringLiteral(" a100"), QStringLiteral("a"), {}, 1, righe, aperte),
                     11);
    EXPECT_TRUE(aperte);
    // Each section is a title, its lines and a total. The fully delivered line and the
    // over-delivered one get no row, and the unknown customer is listed as "** Inesistente **".
    EXPECT_EQ(colonna(righe, &Riga_impegnato::nome),
              (QStringList{" *** ORDINI ***", "Bianchi srl", "** Inesistente **", "Totale", " *** SCHEDE OFFICINA ***",
                           "Bianchi srl", "Bianchi srl", "Totale"}));
    // Quantities are text with a decimal comma, and titles leave the field empty.
    EXPECT_EQ(colonna(righe, &Riga_impegnato::quantita), (QStringList{"", "6", "2,5", "8,5", "", "1", "1,5", "2,5"}));
    EXPECT_EQ(righe[1].note, QStringLiteral("urgente"));
    EXPECT_EQ(righe[1].consegna, QStringLiteral("20.03.2025"));
    EXPECT_TRUE(righe[2].note.isEmpty()); // order 3 has no header
    // Row type 2 marks a total and 1 a section title.
    EXPECT_EQ(righe[3].tipo, 2);
    EXPECT_EQ(righe[4].tipo, 1);

    // A vehicle line reads the order lines of type "M" and no job sheet.
    EXPECT_DOUBLE_EQ(Calcola_impegnato_ordinato(QStringLiteral("A100"), QStringLiteral("M"), {}, 1, righe, aperte), 1);
    // Title, one line and total. The vector still held eight rows from the previous call, so this
    // also shows that the function replaces its content instead of appending.
    EXPECT_EQ(righe.size(), 3u);
}

TEST_F(RiepilogoImpegnato, OrderedKeepsTheLinesNoteAndDelivery)
{
    std::vector<Riga_impegnato> righe;
    bool aperte = false;
    EXPECT_DOUBLE_EQ(Calcola_impegnato_ordinato(QStringLiteral("A100"), QStringLiteral("A"), {}, 2, righe, aperte), 5);
    // Has to hold before righe[1] is read below.
    ASSERT_EQ(righe.size(), 3u);
    EXPECT_EQ(righe[1].nome, QStringLiteral("Grossista spa"));
    EXPECT_EQ(righe[1].note, QStringLiteral("riga"));
    EXPECT_EQ(righe[1].consegna, QStringLiteral("01.04.2025"));
}

TEST_F(RiepilogoImpegnato, CampaignsRunningOnTheDate)
{
    // Both end dates belong to the campaign, and the days just outside do not. An empty date and
    // the impossible 32 March match nothing.
    struct Caso
    {
        const char *data;
        size_t righe;
    } casi[] = {{"31.03.2025", 3}, {"01.03.2025", 3}, {"01.04.2025", 0}, {"28.02.2025", 0}, {"", 0}, {"32.03.2025", 0}};
    for (const Caso &c : casi) {
        std::vector<Riga_impegnato> righe;
        bool aperte = false;
        // Campaigns return 0 even when rows are found: the 50 pieces appear in the rows but not in
        // the result.
        EXPECT_EQ(Calcola_impegnato_ordinato(QStringLiteral("A100"), QStringLiteral("A"), QString::fromLatin1(c.data),
                                             3, righe, aperte),
                  0);
        EXPECT_EQ(righe.size(), c.righe) << c.data;
        // The rows may be indexed just in the cases that produce them.
        if (c.righe == 3) {
            EXPECT_EQ(righe[1].note, QStringLiteral("01.03.2025 - 31.03.2025"));
            EXPECT_EQ(righe[2].quantita, QStringLiteral("50"));
        }
    }
}

TEST_F(RiepilogoImpegnato, WindowShowsTheRowsAndRestoresTheStatusBar)
{
    ui::StatusBar barra;
    // A recognisable text, so the check after the window closes can tell that the bar was put back
    // as it was.
    barra.setSimpleText(QStringLiteral("prima"));
    QStringList nomi;
    QString titolo, testata;
    QColor fondo_titolo, fondo_totale;
    QColor dipinto_corrente, dipinto_titolo, dipinto_riga, dipinto_totale;
    nella_lista({[&](QWidget *m) {
        titolo = m->windowTitle();
        auto *lista = child<QTreeWidget>(m, "DTL_IMPEGNATO");
        testata = lista->headerItem()->text(0);
        for (int i = 0; i < lista->topLevelItemCount(); ++i)
            nomi << lista->topLevelItem(i)->text(0);
        // These are the colours stored on the items; the pixels sampled further down show what is
        // really drawn, including the focused cell.
        fondo_titolo = lista->topLevelItem(0)->background(0).color();
        fondo_totale = lista->topLevelItem(2)->background(0).color();
        // As painted: only the focused cell is money green.
        lista->setCurrentIndex(lista->model()->index(0, 1));
        // The viewport is grabbed, not the whole list, because visualRect gives its coordinates
        // relative to the viewport.
        const QImage img = lista->viewport()->grab().toImage();
        auto colore = [&](int riga, int colonna) {
            const QRect r = lista->visualRect(lista->model()->index(riga, colonna));
            // Samples near the right edge at mid height, to read the background. For a cell
            // spanning x 0 to 99, right() is 99 and the pixel is taken at x 96.
            return QColor(img.pixel(r.right() - 3, r.center().y()));
        };
        dipinto_corrente = colore(0, 1);
        // Same row as the focused cell but another column: it must keep the title colour, which
        // proves that the highlight does not spread along the row.
        dipinto_titolo = colore(0, 0);
        dipinto_riga = colore(1, 0);
        dipinto_totale = colore(2, 1);
        // Enter closes the list, letting the call below return; everything above had to be read
        // first.
        press(lista, Qt::Key_Return);
    }});
    EXPECT_DOUBLE_EQ(Apri_riepilogo_impegnato_ordinato(QStringLiteral("A100"), QStringLiteral("A"), {}, 2, &barra), 5);
    EXPECT_EQ(titolo, QStringLiteral(" LISTA ORDINATO"));
    EXPECT_EQ(testata, QStringLiteral("Fornitore"));
    EXPECT_EQ(nomi, (QStringList{" *** ORDINI ***", "Grossista spa", "Totale"}));
    EXPECT_EQ(fondo_titolo, QColor(251, 213, 202));
    EXPECT_EQ(fondo_totale, QColor(255, 255, 0));
    EXPECT_EQ(dipinto_corrente, QColor(192, 220, 192));
    EXPECT_EQ(dipinto_titolo, QColor(251, 213, 202));
    EXPECT_EQ(dipinto_riga, QColor(Qt::white));
    EXPECT_EQ(dipinto_totale, QColor(255, 255, 0));
    EXPECT_EQ(barra.simpleText(), QStringLiteral("prima"));
    EXPECT_EQ(FM_RIEPILOGOIMPORD, nullptr);

    // Nothing running on the date: the message, no window.
    EXPECT_EQ(Apri_riepilogo_impegnato_ordinato(QStringLiteral("A100"), QStringLiteral("A"),
                                                QStringLiteral("01.04.2025"), 3, &barra),
              0);
    // With no rows the function reports and returns 0, so no script is queued for these calls.
    EXPECT_EQ(messaggi().last(), QStringLiteral("ATTENZIONE ! Articolo non presente in Campagne."));
    EXPECT_EQ(Apri_riepilogo_impegnato_ordinato(QStringLiteral("Z9"), QStringLiteral("A"), {}, 1, &barra), 0);
    EXPECT_EQ(messaggi().last(), QStringLiteral("ATTENZIONE ! Articolo Impegnato non presente in Ordini."));
    EXPECT_EQ(Apri_riepilogo_impegnato_ordinato(QStringLiteral("A100"), QStringLiteral("X"), {}, 1, &barra), 0);
    // Type "X" also gives 0 but adds no message: the count stays at the two from the campaign and
    // the unknown article.
    EXPECT_EQ(messaggi().size(), 2);
}

} // namespace
