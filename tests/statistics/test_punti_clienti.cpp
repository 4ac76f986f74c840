// The customer points statistic over a small area: invoices of the current
// year (a line without points, a description line with points, a credit
// note) and one invoice of the previous year, by agent and customer. The
// sums read back from the levels and from the printed page; the level
// checks refuse a run; a previous-year folder of another company is
// refused with its message and the run counts the current year alone.

#include "statistics/analisi/u_ssclistpu.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/statistiche/fatturati/punti_clienti.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"
#include "platform/ui/scripted_services.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Both year folders are opened with this same set. t() looks tables up by these names, so a table
// that a helper asks for has to be listed here first.
const char *const kTabelle[] = {"AGENTI",   "ARTICOLI", "CLASSI",   "CLIENTI", "DITTA",   "FATMOV",
                                "FATTURE",  "FORNITOR", "GRUPPI",   "TAB_ISO", "TAB_PRV", "TAB_REG",
                                "TIPOPROD", "TIPOSTAT", "TIPOSTMA", "ZONE"};

// Holds one year's folder with its tables open and knows how to fill it. The pointers and
// references handed out by t(), punti() and comuni() stay valid only while this object lives.
struct Anno_prova
{
    // Held through unique_ptr so that a table keeps its address when the vector grows.
    std::vector<std::unique_ptr<Tabella>> tabelle;

    explicit Anno_prova(const QString &cartella)
    {
        Tabella catalogo(QStringLiteral("TABM2"));
        for (const char *n : kTabelle) {
            auto t = std::make_unique<Tabella>(QString::fromLatin1(n));
            // A table that fails to open is reported by name but still stored, so the remaining
            // tables are opened too and t() can still find it.
            EXPECT_TRUE(Apri_archivi(false, {t.get()}, {QString::fromLatin1(n)}, catalogo, true, cartella)) << n;
            tabelle.push_back(std::move(t));
        }
    }
    Tabella &t(const char *nome)
    {
        // An unknown name fails the test without stopping it. The first table is returned only
        // because a reference must refer to something, so the results that follow such a failure
        // mean nothing.
        for (const auto &x : tabelle)
            if (x->Nome() == QLatin1String(nome))
                return *x;
        ADD_FAILURE() << nome;
        return *tabelle.front();
    }
    Tabelle_punti punti()
    {
        // Filled by position: the order is the one Tabelle_punti expects, which is not the order
        // of kTabelle. The tables all have the same type, so the compiler would not notice two of
        // them swapped.
        return {&t("FATTURE"), &t("FATMOV"),   &t("CLIENTI"),  &t("ARTICOLI"), &t("FORNITOR"),
                &t("AGENTI"),  &t("TIPOSTMA"), &t("TIPOPROD"), &t("GRUPPI"),   &t("CLASSI")};
    }
    Tabelle_comuni_punti comuni() { return {&t("TAB_PRV"), &t("TAB_REG"), &t("ZONE"), &t("TIPOSTAT")}; }

    // Writes the company's row: its name, the number in DI_PARTITA, and a working year running
    // from 1 January to 31 December of anno.
    void ditta(int anno, const char *partita)
    {
        Tabella &d = t("DITTA");
        d.GoTop();
        const Valori v{{"DI_RAGIONE", QStringLiteral("ROSSI SRL")},
                       {"DI_PARTITA", QString::fromLatin1(partita)},
                       {"DI_ANNOLAV", anno},
                       {"DI_DATAILA", QDate(anno, 1, 1)},
                       {"DI_DATAFLA", QDate(anno, 12, 31)}};
        // An empty table gets a new row, otherwise the first one is overwritten. Calling this on a
        // copied folder therefore changes the company found there instead of adding a second one.
        if (d.Eof())
            aggiungi(d, v);
        else
            modifica(d, d.RecNo(), v);
    }
    // Both years get the same agents, customers and articles, so that rows of the two years can
    // fall into the same groups.
    void anagrafiche()
    {
        // The agents are stored without a code. The customers refer to them as 1 and 2, in the
        // order they are added here, so swapping these two lines would swap the agents of all
        // three customers.
        aggiungi(t("AGENTI"), {{"NOMINATIVO", QStringLiteral("AGENTE UNO")}});
        aggiungi(t("AGENTI"), {{"NOMINATIVO", QStringLiteral("AGENTE DUE")}});
        const auto cliente = [&](int ssss, const char *nome, int agente) {
            aggiungi(t("CLIENTI"),
                     {{"MMCC", 401}, {"SSSS", ssss}, {"RAG_SOC", QString::fromLatin1(nome)}, {"COD_AGE", agente}});
        };
        // The order matters here as well: a later test reaches VERDI ANNA as record 3.
        cliente(1, "ROSSI MARIO", 1);
        cliente(2, "BIANCHI LUCA", 1);
        cliente(3, "VERDI ANNA", 2);
        aggiungi(t("ARTICOLI"), {{"CODICE", QStringLiteral("A1")}, {"DESC", QStringLiteral("VITI")}});
        aggiungi(t("ARTICOLI"), {{"CODICE", QStringLiteral("A2")}, {"DESC", QStringLiteral("DADI")}});
    }
    // Adds one heading row and one FATMOV row for each tuple of kind, article, points and amount.
    // NUMERO, DATA and CODCAUSA are repeated on each line to tie it to its heading; the customer
    // is stored on the heading alone.
    void documento(int numero, QDate data, const char *tipo, int ssss,
                   std::vector<std::tuple<const char *, const char *, double, double>> righe)
    {
        aggiungi(t("FATTURE"), {{"NUMERO", numero},
                                {"DATA", data},
                                {"CODCAUSA", 1},
                                {"TIPO_CAUSA", QString::fromLatin1(tipo)},
                                {"MMCC", 401},
                                {"SSSS", ssss}});
        for (const auto &[genere, articolo, punti, importo] : righe)
            aggiungi(t("FATMOV"), {{"NUMERO", numero},
                                   {"DATA", data},
                                   {"CODCAUSA", 1},
                                   {"TIPO", QString::fromLatin1(genere)},
                                   {"ARTICOLO", QString::fromLatin1(articolo)},
                                   {"PUNTI", punti},
                                   {"IMPORTO", importo}});
    }
};

class PuntiClienti : public ::testing::Test
{
protected:
    // The area comes first because it supplies the folders: anni.at(0) is the previous year, 2024,
    // and anni.at(1) the current one, 2025. Both carry the same DI_PARTITA, which is what lets the
    // form accept the older folder.
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        corrente = std::make_unique<Anno_prova>(AreaDiLavoro::q(area->anni.at(1)));
        precedente = std::make_unique<Anno_prova>(AreaDiLavoro::q(area->anni.at(0)));
        corrente->ditta(2025, "01234567890");
        precedente->ditta(2024, "01234567890");
        corrente->anagrafiche();
        precedente->anagrafiche();
        // 10 points on 100; a line of 0 points; a description line with 5.
        corrente->documento(1, QDate(2025, 3, 10), "F", 1, {{"A", "A1", 10, 100}, {"A", "A2", 0, 50}, {"D", "", 5, 0}});
        corrente->documento(2, QDate(2025, 3, 11), "F", 2, {{"A", "A1", 4, 40}});
        // Brings ROSSI MARIO from 10 points and 100 down to 8 and 80. With the 4 and 40 of BIANCHI
        // LUCA, their agent reaches 12 and 120.
        corrente->documento(3, QDate(2025, 3, 12), "N", 1, {{"A", "A1", 2, 20}}); // credit note
        // Dated in April on purpose: a run limited to March has to leave these 6 points out.
        corrente->documento(4, QDate(2025, 4, 15), "F", 3, {{"A", "A2", 6, 60}});
        precedente->documento(1, QDate(2024, 3, 10), "F", 3, {{"A", "A2", 3, 30}});
        // No template: the built-in layout prints.
        Sessione_corrente().Area_modelli = modelli.path();
        // Each printed run adds the text of its output to testi, which the tests read back.
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    // Members are destroyed in reverse order, so the tables of both years go before the area whose
    // folders they were opened in. Keep the area declared first.
    std::unique_ptr<AreaDiLavoro> area;
    ui::ScriptedServices servizi;
    std::unique_ptr<Anno_prova> corrente, precedente;
    QTemporaryDir modelli, cartella;
    std::unique_ptr<Stampe_pdf> stampe;
};

// Flattens the accumulated groups into pairs of label and sums that can be compared directly. A
// row takes the text of its own level, which counts from 1, and a subtotal is marked with a
// leading asterisk.
std::vector<std::pair<QString, std::vector<double>>> Righe(const Livelli_raggruppamento &l)
{
    std::vector<std::pair<QString, std::vector<double>>> v;
    for (const auto &[k, r] : l.Tutte())
        v.push_back({(r.subtotale ? "*" : "") + r.testo[r.livello - 1].trimmed(), r.somme});
    return v;
}

// The caption of the row that holds w: the nearest label on its left at
// its height.
QString didascaliaDi(QWidget *form, QWidget *w)
{
    // Field and labels are both mapped to the form's coordinates, since they may have different
    // parents and their own positions would not be comparable.
    const QRect campo(w->mapTo(form, QPoint(0, 0)), w->size());
    QString testo;
    // Right edge of the best label so far. For a field starting at 210, a label ending at 200 wins
    // over one ending at 80. If none qualifies, the result is an empty string.
    int destra = -1;
    for (const QLabel *l : form->findChildren<QLabel *>()) {
        // Before the form is shown all its labels count as not visible, so this helper works only
        // after show().
        if (!l->isVisible())
            continue;
        const QRect r(l->mapTo(form, QPoint(0, 0)), l->size());
        // The label must cross the horizontal line through the middle of the field and end at or
        // before its left edge. Comparing with the middle tolerates labels and fields of different
        // heights.
        if (r.top() <= campo.center().y() && r.bottom() >= campo.center().y() && r.right() <= campo.left() &&
            r.right() > destra) {
            destra = r.right();
            testo = l->text();
        }
    }
    return testo;
}

} // namespace

// Agent then customer: a credit note subtracts, lines without points and
// description lines count nothing; the previous year's line goes into the
// previous columns of its groups.
TEST_F(PuntiClienti, PointsByAgentAndCustomerWithThePreviousYear)
{
    Richiesta_punti r;
    // Choices are numbered from 1 and 0 means an unused level. The two set here match the depth of
    // 2 given to the accumulator below.
    r.scelte = {int(Scelta_punti::Agente), int(Scelta_punti::Cliente), 0, 0};
    Livelli_raggruppamento l(2, Campi_somme_punti());
    // The flag selects the columns: true fills QTAFAT and IMPFAT, false the two columns of the
    // previous year. Both calls add to the same accumulator, which is how the years meet on one
    // row.
    ASSERT_TRUE(Somma_punti_periodo(corrente->punti(), corrente->comuni(), r, QDate(2025, 1, 1), QDate(2025, 12, 31),
                                    true, l, nullptr));
    ASSERT_TRUE(Somma_punti_periodo(precedente->punti(), corrente->comuni(), r, QDate(2024, 1, 1), QDate(2024, 12, 31),
                                    false, l, nullptr));
    // QTAFAT, QTAFATPRE, IMPFAT, IMPFATPRE.
    const std::vector<std::pair<QString, std::vector<double>>> attese = {
        {"*AGENTE DUE", {6, 3, 60, 30}}, {"VERDI ANNA", {6, 3, 60, 30}}, {"*AGENTE UNO", {12, 0, 120, 0}},
        {"BIANCHI LUCA", {4, 0, 40, 0}}, {"ROSSI MARIO", {8, 0, 80, 0}},
    };
    // AGENTE UNO gets 10 + 4 - 2 = 12 points and 100 + 40 - 20 = 120. Counting the description
    // line would give 17 points, and counting the line without points would give 170.
    EXPECT_EQ(Righe(l), attese);

    // "Tutti": the line of 0 points adds its 50.
    r.tutti = true;
    // A fresh accumulator with a single level, so nothing from the first part is carried over.
    Livelli_raggruppamento tutti(1, Campi_somme_punti());
    r.scelte = {int(Scelta_punti::Prodotto), 0, 0, 0};
    // March alone leaves out the April invoice, so DADI shows just the 50 of its line without
    // points, and VITI has 10 + 4 - 2 = 12. The 5 points of the description line are still not
    // counted.
    ASSERT_TRUE(Somma_punti_periodo(corrente->punti(), corrente->comuni(), r, QDate(2025, 3, 1), QDate(2025, 3, 31),
                                    true, tutti, nullptr));
    const std::vector<std::pair<QString, std::vector<double>>> prodotti = {{"DADI", {0, 0, 50, 0}},
                                                                           {"VITI", {12, 0, 120, 0}}};
    EXPECT_EQ(Righe(tutti), prodotti);
}

TEST_F(PuntiClienti, TheFormPrintsTheGroupsAndRefusesBadLevels)
{
    TFM_SSCLISTPU f(nullptr);
    f.show();
    pump();
    ASSERT_TRUE(f.isVisible()) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Clienti - Statistiche Punti"));
    EXPECT_EQ(f.TB_CONF->toolTip(), QStringLiteral("F10 - Conferma la lista"));
    // Compared as canonical paths, because the same folder can be spelled in more than one way.
    EXPECT_EQ(QDir(f.TD_AREAP->text()).canonicalPath(), QDir(AreaDiLavoro::q(area->anni.at(0))).canonicalPath());
    // The first box has no "Disattivato" item, so its index is the choice number less one. In the
    // other boxes index 0 switches the level off and the index equals the choice number. The
    // indices used in these tests depend on this difference.
    EXPECT_EQ(f.CB_RAG[0]->currentText(), QStringLiteral("Cliente"));
    EXPECT_EQ(f.CB_RAG[1]->currentText(), QStringLiteral("Disattivato"));
    bool riquadro = false;
    for (const QLabel *l : f.CB_RAG[0]->parentWidget()->findChildren<QLabel *>())
        riquadro = riquadro || l->text() == QStringLiteral(" Raggruppamenti ");
    EXPECT_TRUE(riquadro);
    EXPECT_EQ(didascaliaDi(&f, f.ED_ACATEGORIA), QStringLiteral("Categoria"));
    EXPECT_EQ(didascaliaDi(&f, f.ED_AGRUPPO), QStringLiteral("Gruppo"));
    // Fits 1366 x 768; the combo boxes show their longest item.
    EXPECT_LE(f.sizeHint().height(), 768 - 40);
    EXPECT_LE(f.sizeHint().width(), 1366);
    // The cast gives both boxes one common type, which the initializer list needs.
    for (QComboBox *c : {static_cast<QComboBox *>(f.CB_RAG[1]), static_cast<QComboBox *>(f.CB_DATEPERIODO)}) {
        int piu_lunga = 0;
        for (int i = 0; i < c->count(); ++i)
            piu_lunga = std::max(piu_lunga, c->fontMetrics().horizontalAdvance(c->itemText(i)));
        EXPECT_GE(c->width(), piu_lunga) << c->objectName().toStdString();
    }

    // Level checks.
    const struct
    {
        // Box indices, not choice numbers. In the first case index 0 of the first box and index 1
        // of the second both mean Cliente. In the second case level 3 is set while level 2 is off.
        std::array<int, 4> indici;
        const char *messaggio;
    } casi[] = {
        {{0, 1, 0, 0}, "ATTENZIONE ! Alcuni livelli hanno la stessa selezione. Impossibile proseguire."},
        {{0, 0, 4, 0}, "ATTENZIONE ! Livelli non cosecutivi. Impossibile proseguire."},
    };
    for (const auto &c : casi) {
        // Emptied for each case, so that the comparison below proves exactly one message was shown
        // for this run.
        servizi.prompts.calls.clear();
        for (int i = 0; i < 4; ++i)
            f.CB_RAG[size_t(i)]->setCurrentIndex(c.indici[size_t(i)]);
        press(f.AE_MMCC, Qt::Key_F10);
        pump();
        EXPECT_EQ(servizi.prompts.texts(), QStringList{QString::fromUtf8(c.messaggio)});
        EXPECT_EQ(QApplication::focusWidget(), f.CB_RAG[0]);
        EXPECT_EQ(f.CB_RAG[1]->currentIndex(), c.indici[1]); // the fields are kept
    }
    EXPECT_TRUE(stampe->testi.isEmpty());

    // Agent (16) then customer (1).
    const Layout_stampe stampati;
    servizi.prompts.calls.clear();
    f.CB_RAG[0]->setCurrentIndex(15);
    f.CB_RAG[1]->setCurrentIndex(1);
    // The last refused case left 4 in this box, and a refusal keeps the fields. Without this line
    // the run would have three levels.
    f.CB_RAG[2]->setCurrentIndex(0);
    press(f.AE_MMCC, Qt::Key_F10);
    pump();
    // Has to stop the test on failure, since front() on an empty list is undefined.
    ASSERT_EQ(stampe->testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    const QString testo = stampe->testi.front();
    for (const char *atteso :
         {"STATISTICHE PUNTEGGI CLIENTI", "per Agente + Cliente", "Periodo elaborato dal 01.01.2025 - 31.12.2025",
          "Periodo precedente dal 01.01.2024 - 31.12.2024", "ROSSI SRL", "PUNTEGGIO", "IMPORTO X PUNTEGGIO", "2024",
          "2025"})
        EXPECT_TRUE(testo.contains(QString::fromUtf8(atteso))) << atteso;
    // Takes what follows the first occurrence of the label up to the end of its line, with runs of
    // spaces reduced to one. The match is case sensitive, so "per Agente" in the heading is not
    // mistaken for "AGENTE UNO". A missing label gives an empty string.
    const auto riga = [&](const char *inizio) {
        return testo.section(QString::fromLatin1(inizio), 1).section(u'\n', 0, 0).simplified();
    };
    // The columns are current points, previous points, their difference, current amount and
    // previous amount. AGENTE DUE, for instance, reads 6, 3 and 6 - 3 = 3.
    EXPECT_EQ(riga("AGENTE UNO"), QStringLiteral("12 0 12 120,00 0,00"));
    EXPECT_EQ(riga("ROSSI MARIO"), QStringLiteral("8 0 8 80,00 0,00"));
    EXPECT_EQ(riga("BIANCHI LUCA"), QStringLiteral("4 0 4 40,00 0,00"));
    EXPECT_EQ(riga("AGENTE DUE"), QStringLiteral("6 3 3 60,00 30,00"));
    EXPECT_EQ(riga("VERDI ANNA"), QStringLiteral("6 3 3 60,00 30,00"));
    // The totals of the customers' rows only.
    EXPECT_EQ(riga("TOTALI"), QStringLiteral("18,0000 3,0000 15,0000 180,00 30,00"));
    // The template learns the deepest level's choice: the customer (1), not
    // the agent (16) above it.
    ASSERT_EQ(stampati.layout.size(), 1U);
    EXPECT_EQ(stampati.tag(0, QStringLiteral("PP_DITTA")), 1);
    // Cleared again.
    EXPECT_EQ(f.CB_RAG[0]->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f.AE_MMCC);
    f.close();
}

// Three levels: under each agent a header per customer with its subtotals,
// its articles as the lines.
TEST_F(PuntiClienti, ThreeLevelsPrintAHeaderPerCustomer)
{
    TFM_SSCLISTPU f(nullptr);
    f.show();
    pump();
    ASSERT_TRUE(f.isVisible()) << servizi.prompts.texts().join(u'|').toStdString();
    f.CB_RAG[0]->setCurrentIndex(15); // Agente
    f.CB_RAG[1]->setCurrentIndex(1);  // Cliente
    f.CB_RAG[2]->setCurrentIndex(4);  // Prodotto
    press(f.AE_MMCC, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    QStringList righe;
    bool dentro = false;
    for (const QString &r : stampe->testi.front().split(u'\n')) {
        const QString t = r.simplified();
        // Once set it stays set, so collection starts at the first agent's row and skips the page
        // heading. The TOTALI row is added before the loop ends, and whatever follows it is
        // ignored.
        dentro = dentro || t.startsWith(QLatin1String("AGENTE"));
        if (dentro && !t.isEmpty())
            righe << t;
        if (t.startsWith(QLatin1String("TOTALI")))
            break;
    }
    // Each level adds up the one below: VITI 4 and 8 make the 12 of AGENTE UNO. The total of 18 is
    // 6 + 4 + 8 from the article rows alone; adding the headers would count the same points three
    // times. ROSSI MARIO has no DADI row because that line carries no points.
    EXPECT_EQ(righe.join(u'\n').toStdString(), "AGENTE DUE 6 3 3 60,00 30,00\n"
                                               "VERDI ANNA 6 3 3 60,00 30,00\n"
                                               "DADI 6 3 3 60,00 30,00\n"
                                               "AGENTE UNO 12 0 12 120,00 0,00\n"
                                               "BIANCHI LUCA 4 0 4 40,00 0,00\n"
                                               "VITI 4 0 4 40,00 0,00\n"
                                               "ROSSI MARIO 8 0 8 80,00 0,00\n"
                                               "VITI 8 0 8 80,00 0,00\n"
                                               "TOTALI 18,0000 3,0000 15,0000 180,00 30,00");
    f.close();
}

// A previous-year folder holding another company's year is refused: its
// message, then the current year alone.
TEST_F(PuntiClienti, APreviousFolderOfAnotherCompanyIsRefused)
{
    QTemporaryDir altra;
    const QDir da(AreaDiLavoro::q(area->anni.at(0)));
    // Destroys the tables open on the source folder before its files are copied. The pointer is
    // null from here on, so this test must not use it again.
    precedente.reset();
    for (const QString &n : da.entryList(QDir::Files))
        QFile::copy(da.filePath(n), QDir(altra.path()).filePath(n));
    {
        Anno_prova estranea(altra.path());
        // Only DI_PARTITA changes; name and year remain those of the true previous year, so the
        // refusal can rest on nothing else. The braces destroy these tables before the form reads
        // the folder.
        estranea.ditta(2024, "99999999999");
    }
    TFM_SSCLISTPU f(nullptr);
    f.show();
    pump();
    // Set after show(), because the form proposes the previous folder by itself when it opens.
    f.TD_AREAP->setText(altra.path());
    f.CB_RAG[0]->setCurrentIndex(15); // Agente
    press(f.AE_MMCC, Qt::Key_F10);
    pump();
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nLa cartella indicata non contiene un esercizio di questa "
                                         "ditta.\nVerranno considerati solo i dati correnti")});
    ASSERT_EQ(stampe->testi.size(), 1);
    const QString testo = stampe->testi.front();
    EXPECT_FALSE(testo.contains(QStringLiteral("Periodo precedente")));
    // The copied folder still holds the 3 points of VERDI ANNA, so a run that used it would print
    // "6 3 3 60,00 30,00".
    EXPECT_EQ(testo.section(QStringLiteral("AGENTE DUE"), 1).section(u'\n', 0, 0).simplified(),
              QStringLiteral("6 0 6 60,00 0,00"));
    f.close();
}

// The level boxes number the twenty choices 1 .. 20; the description
// column is named after the deepest choice.
TEST(PuntiClientiScelte, TheChoicesKeepTheirNumbers)
{
    // Choice number, its item in the boxes, the description column's caption.
    struct Caso
    {
        int scelta;
        // The two texts are kept apart because they can differ: choice 12 is "Classe Prodotto" in
        // the box but "Classe" as the caption.
        const char *voce, *descrizione;
    };
    const Caso casi[] = {{1, "Cliente", "Cliente"},
                         {3, "Gruppo Prodotto", "Gruppo Prodotto"},
                         {4, "Prodotto", "Prodotto"},
                         {5, "Tipo Prodotto", "Tipo Prodotto"},
                         {7, "Status A Prodotto", "Status A Prodotto"},
                         {11, "Categoria Prodotto", "Categoria Prodotto"},
                         {12, "Classe Prodotto", "Classe"},
                         {13, "Regione", "Regione"},
                         {15, "C.a.p.", "C.a.p."},
                         {19, "Gruppo Cliente", "Gruppo Cliente"},
                         {20, "Categoria Cliente", "Categoria"}};
    const QStringList voci = Voci_scelte_punti();
    EXPECT_EQ(voci.size(), 20);
    for (const Caso &c : casi) {
        // Choices count from 1 and the list from 0. value() returns an empty string for an index
        // out of range, so a list that is too short fails the comparison instead of crashing.
        EXPECT_EQ(voci.value(c.scelta - 1), QString::fromUtf8(c.voce)) << c.scelta;
        EXPECT_EQ(Descrizione_scelta_punti(c.scelta), QString::fromUtf8(c.descrizione)) << c.scelta;
    }
    // A number outside the choices also gets a caption, the same one as choice 20.
    EXPECT_EQ(Descrizione_scelta_punti(0), QStringLiteral("Categoria"));
}

// The shipped template is the built-in layout.
TEST(PuntiClientiModello, TheShippedTemplateIsTheBuiltInLayout)
{
    QFile f(QStringLiteral(VORN_SOURCE_DIR "/models/Clienti - Statistiche Punti.RTM"));
    const QByteArray interno = TFM_SSCLISTPU::Layout_interno();
    // A template that cannot be opened is treated like one that differs. The comparison is byte
    // for byte, so even a change of line endings counts.
    if (!f.open(QIODevice::ReadOnly) || f.readAll() != interno) {
        // The expected bytes are written to the build folder, where they can be compared with the
        // shipped template after a failure.
        QFile nuovo(QStringLiteral(VORN_BINARY_DIR "/Clienti - Statistiche Punti.RTM"));
        if (nuovo.open(QIODevice::WriteOnly))
            nuovo.write(interno);
        ADD_FAILURE() << "models/ differs from the built-in layout; the layout is in "
                      << nuovo.fileName().toStdString();
    }
}

// The panel: a status typed is looked up on leaving and its description
// shown; one not found opens the list, and leaving the list empties it; the
// run takes only the customers of the status (stored in lower case) and
// prints the selection line.
TEST_F(PuntiClienti, ThePanelLooksCodesUpAndTheRunKeepsTheirCustomers)
{
    aggiungi(corrente->t("TIPOSTAT"), {{"CODICE", QStringLiteral("AB")}, {"DESC", QStringLiteral("INGROSSO")}});
    Tabella &clienti = corrente->t("CLIENTI");
    // Order 0 is chosen before moving to record 3, the third customer added, VERDI ANNA. Her
    // status is stored as "ab" while the table and the field use "AB", so the run finds her only
    // if it ignores case.
    clienti.SetOrder(0);
    clienti.Go(3);
    modifica(clienti, 3, {{"STATUS", QStringLiteral("ab")}});
    TFM_SSCLISTPU f(nullptr);
    f.show();
    pump();
    ui::DescLabel *descrizione = f.Etichetta_campo(QStringLiteral("ED_STATUS"));
    ASSERT_NE(descrizione, nullptr);
    EXPECT_EQ(descrizione->objectName(), QStringLiteral("LB_D_STATUS"));
    EXPECT_EQ(f.Pulsante_campo(QStringLiteral("ED_ARTSTATUSB"))->objectName(), QStringLiteral("BTR_ARTSTATUSB"));
    showActive(&f);

    // Not found: the list opens; left with Esc, the field is emptied.
    f.ED_STATUS->setFocus();
    pump();
    f.ED_STATUS->setText(QStringLiteral("ZZ"));
    bool lista = false;
    // Prepared before the key press, because a modal list keeps control until it is closed. The
    // flag records that the list really opened; an emptied field alone would not prove it.
    driveModal({[&](QWidget *m) {
        lista = true;
        press(m, Qt::Key_Escape);
    }});
    press(f.ED_STATUS, Qt::Key_Return);
    pump();
    EXPECT_TRUE(lista);
    EXPECT_TRUE(f.ED_STATUS->text().isEmpty());
    EXPECT_TRUE(descrizione->text().isEmpty());

    // The list took the activation away, and in Qt a widget receives the keyboard focus only while
    // its window is active.
    showActive(&f);
    f.ED_STATUS->setFocus();
    pump();
    f.ED_STATUS->setText(QStringLiteral("AB"));
    press(f.ED_STATUS, Qt::Key_Return);
    pump();
    EXPECT_EQ(descrizione->text(), QStringLiteral("INGROSSO"));

    // Only one end of the postcode range: cleared at the run.
    f.ED_DACAP->setText(QStringLiteral("20100"));
    // No level is chosen here, so the default of the first box applies and the printed rows are
    // customers.
    servizi.prompts.calls.clear();
    press(f.AE_MMCC, Qt::Key_F10);
    pump();
    ASSERT_EQ(stampe->testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    const QString testo = stampe->testi.front();
    EXPECT_TRUE(testo.contains(QStringLiteral("St. cliente : AB/INGROSSO")));
    // The missing selection line shows that the half-filled range was dropped, and the customers
    // printed were not filtered by it.
    EXPECT_FALSE(testo.contains(QStringLiteral("C.a.p. :")));
    EXPECT_TRUE(testo.contains(QStringLiteral("VERDI ANNA")));
    EXPECT_FALSE(testo.contains(QStringLiteral("ROSSI MARIO")));
    EXPECT_FALSE(testo.contains(QStringLiteral("BIANCHI LUCA")));
    EXPECT_TRUE(f.ED_STATUS->text().isEmpty()); // cleared after the run
    f.close();
}

// Enter walks the selection fields, then the run fields, in their order.
TEST_F(PuntiClienti, EnterWalksTheFieldsInOrder)
{
    TFM_SSCLISTPU f(nullptr);
    f.show();
    pump();
    showActive(&f);
    // The expected order of focus. A field added to or moved on the form has to be changed here
    // too.
    const std::vector<QWidget *> giro{
        f.AE_MMCC,       f.AE_SSSS,         f.ED_CODISO,       f.AE_COD_AGE,      f.ED_STATUS,       f.ED_CATEGORIA,
        f.ED_GRUPPO,     f.AE_COD_ZON,      f.AE_COD_REG,      f.ED_PROV,         f.ED_DACAP,        f.ED_ACAP,
        f.ED_ARTICOLO,   f.ED_ACATEGORIA,   f.ED_TIPO_PROD,    f.ED_AGRUPPO,      f.ED_CLASSE,       f.AE_MMCC_FORAB,
        f.AE_SSSS_FORAB, f.ED_ARTSTATUS[0], f.ED_ARTSTATUS[1], f.ED_ARTSTATUS[2], f.ED_ARTSTATUS[3], f.ED_ARTSTATUS[4],
        f.ME_DATAELAB,   f.ME_DATAINI,      f.ME_DATAFIN,      f.CB_TIPOLISTA,    f.TD_AREAP,        f.CB_DATEPERIODO,
        f.CB_RAG[0]};
    EXPECT_EQ(didascaliaDi(&f, f.ME_DATAELAB), QStringLiteral("Data elaborazione"));
    EXPECT_EQ(didascaliaDi(&f, f.TD_AREAP), QStringLiteral("Area precedente"));
    giro.front()->setFocus();
    pump();
    // Enter goes to whichever widget has the focus, not to the expected one. The check must
    // therefore stop at the first mismatch, since every later step would start from the wrong
    // field.
    for (size_t i = 1; i < giro.size(); ++i) {
        press(QApplication::focusWidget(), Qt::Key_Return);
        pump();
        ASSERT_EQ(QApplication::focusWidget(), giro[i])
            << giro[i]->objectName().toStdString() << " <- "
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "");
    }
    f.close();
}

// "Stesso periodo anno corrente" over March reads March of the previous
// folder's year, whatever year the dates typed carry: its June line is left
// out, which "Anno intero" counts.
TEST_F(PuntiClienti, TheSamePeriodOfThePreviousYear)
{
    // VERDI ANNA now has 3 points in March and 5 in June of 2024. The two period modes can be told
    // apart by whether she shows 3 or 8.
    precedente->documento(2, QDate(2024, 6, 20), "F", 3, {{"A", "A2", 5, 50}});
    TFM_SSCLISTPU f(nullptr);
    f.show();
    pump();
    const struct
    {
        int periodo;
        // The dates typed, the expected line for the previous period, and the row of VERDI ANNA.
        // Her current points are 0 in each case because her 2025 invoice is of April. The whole
        // year gives 3 + 5 = 8 points and 30 + 50 = 80.
        const char *da, *a, *precedente, *verdi;
    } casi[] = {
        {1, "01.03.2025", "31.03.2025", "Periodo precedente dal 01.03.2024 - 31.03.2024", "0 3 -3 0,00 30,00"},
        {1, "01.03.2019", "31.03.2019", "Periodo precedente dal 01.03.2024 - 31.03.2024", "0 3 -3 0,00 30,00"},
        {0, "01.03.2025", "31.03.2025", "Periodo precedente dal 01.01.2024 - 31.12.2024", "0 8 -8 0,00 80,00"},
    };
    for (const auto &c : casi) {
        // All fields are set again for each case, because a finished run clears the form.
        f.CB_RAG[0]->setCurrentIndex(0); // Cliente
        f.CB_DATEPERIODO->setCurrentIndex(c.periodo);
        f.ME_DATAINI->setText(QString::fromLatin1(c.da));
        f.ME_DATAFIN->setText(QString::fromLatin1(c.a));
        // The printed texts pile up over the cases, so each run is checked by the growth of the
        // list and read from its end.
        const qsizetype prima = stampe->testi.size();
        press(f.AE_MMCC, Qt::Key_F10);
        pump();
        ASSERT_EQ(stampe->testi.size(), prima + 1) << servizi.prompts.texts().join(u'|').toStdString();
        const QString testo = stampe->testi.back();
        EXPECT_TRUE(testo.contains(QString::fromLatin1(c.precedente))) << c.da << " " << c.periodo;
        EXPECT_EQ(testo.section(QStringLiteral("VERDI ANNA"), 1).section(u'\n', 0, 0).simplified(),
                  QString::fromLatin1(c.verdi))
            << c.da << " " << c.periodo;
    }
    f.close();
}

// Esc during the walk asks " Punti x Cliente ": "No" goes on and prints,
// "Si" stops, prints nothing and clears the form.
TEST_F(PuntiClienti, EscAsksAndYesAbandonsTheRun)
{
    TFM_SSCLISTPU f(nullptr);
    f.show();
    pump();
    // "No" comes first: its run has to go through to the print, and the same form is then used for
    // the run that is abandoned.
    for (const int risposta : {int(ui::IDNO), Si}) {
        servizi.prompts.calls.clear();
        f.CB_RAG[0]->setCurrentIndex(15); // Agente
        // The key is posted, not sent, so it waits in the queue until the run processes events. Qt
        // takes ownership of the event. The target ignores it, so only code that watches the
        // events of the whole application can react. It must outlive the run, since Qt drops the
        // pending events of a destroyed object.
        QObject bersaglio;
        QCoreApplication::postEvent(&bersaglio, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        servizi.prompts.answers = {risposta};
        const qsizetype prima = stampe->testi.size();
        press(f.AE_MMCC, Qt::Key_F10);
        pump();
        ASSERT_FALSE(servizi.prompts.calls.empty());
        EXPECT_EQ(servizi.prompts.calls.front().text, QStringLiteral("Si vuole abbandonare ?"));
        EXPECT_EQ(servizi.prompts.calls.front().caption, QStringLiteral(" Punti x Cliente "));
        // "No" adds one printed text and "Si" adds none.
        EXPECT_EQ(stampe->testi.size(), prima + (risposta == Si ? 0 : 1));
        EXPECT_EQ(f.CB_RAG[0]->currentIndex(), 0); // cleared either way
    }
    f.close();
}
