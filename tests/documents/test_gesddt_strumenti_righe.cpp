// Line tools of the transport document: " Articoli in ordine" (every open
// line of the customer's orders on one page, the quantities typed there
// taken into the lines after each order's heading, the orders on disk after
// the save) and the headings of the line grid (a line found by code, the
// descriptions in a chosen language).

#include "documents/comune/articoli_ordini_aperti.h"
#include "documents/comune/griglia_righe.h"
#include "documents/vendite/u_gesddt.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lib/vendite/ddt_documento.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"
#include "support/ui_helpers.h"

#include "lib/documenti/ddt_fixture.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

class StrumentiRigheDdt : public ::testing::Test, protected Ambiente_ddt
{
protected:
    void TearDown() override
    {
        if (FM_GESDDT) {
            FM_GESDDT->Domanda_uscita_attiva = false;
            FM_GESDDT->close();
            pump();
        }
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    void scrivi(QWidget *w, const char *testo)
    {
        focusOn(w);
        if (auto *le = qobject_cast<QLineEdit *>(w))
            le->clear();
        type(w, QString::fromLatin1(testo));
        press(w, Qt::Key_Return);
        pump();
    }
    uint32_t ordine(int numero, const QDate &data)
    {
        return aggiungi(ordcli,
                        {{"NUMERO", numero}, {"DATA", data}, {"MMCC", 1}, {"SSSS", 7}, {"STATO", QStringLiteral("I")}});
    }
    uint32_t riga(int numero, const QDate &data, const char *tipo, const char *articolo, double ordinata,
                  double consegnata, double prezzo, double sconto = 0, const char *sigla = "")
    {
        return aggiungi(ordmovc, {{"NUMERO", numero},
                                  {"DATA", data},
                                  {"SIGLA_ORD", QString::fromLatin1(sigla)},
                                  {"MMCC", 1},
                                  {"SSSS", 7},
                                  {"DETTAGLIO", 1},
                                  {"TIPO", QString::fromLatin1(tipo)},
                                  {"ARTICOLO", QString::fromLatin1(articolo)},
                                  {"DESC", QStringLiteral("TELO CERATO 3X4")},
                                  {"UM", QStringLiteral("PZ")},
                                  {"IVA", QStringLiteral("22")},
                                  {"QTAORD", ordinata},
                                  {"QTACONS", consegnata},
                                  {"PREZZO", prezzo},
                                  {"SCONTO1", sconto}});
    }
    // The form on a new sale of 10.03.2025 to customer 1/7, on its lines.
    TFM_GESDDT *righe()
    {
        ui::openForm(FM_GESDDT);
        TFM_GESDDT *f = FM_GESDDT;
        if (!f)
            return nullptr;
        showActive(f);
        f->ME_DATA->setDate(QDate(2025, 3, 10));
        scrivi(f->AE_CODCAUSA, QByteArray::number(uint(vendita)).constData());
        scrivi(f->AE_MMCC, "1");
        scrivi(f->AE_SSSS, "7");
        press(f->AE_SSSS, Qt::Key_F9);
        return f->Nel_corpo() ? f : nullptr;
    }
    QString cella(TFM_GESDDT *f, int r, const char *colonna)
    {
        QAbstractItemModel *m = f->DBG_ART->model();
        const int c = f->DBG_ART->columnByName(QStringLiteral("DBG_ART") + QString::fromLatin1(colonna));
        return m->index(r, c).data(Qt::EditRole).toString().trimmed();
    }
    bool quantita(TFM_GESDDT *f, int r, const char *valore)
    {
        QAbstractItemModel *m = f->DBG_ART->model();
        const bool ok = m->setData(m->index(r, f->DBG_ART->columnByName(QStringLiteral("DBG_ARTQTAORD"))),
                                   QString::fromLatin1(valore), Qt::EditRole);
        pump();
        return ok;
    }
};

} // namespace

// Two orders with open lines and a third left untouched: the list puts the
// same article of both orders side by side with the deposit figures; the
// typed quantities (the whole residual accepted, one more refused) land
// after each order's heading at the order's prices; the orders taken stay
// locked and leave the next list, the other is released; the save delivers
// them.
TEST_F(StrumentiRigheDdt, OpenOrderLinesTakenIntoTheDocument)
{
    const QDate d20(2025, 3, 1), d21(2025, 3, 5), d23(2025, 3, 6);
    const uint32_t o20 = ordine(20, d20), o21 = ordine(21, d21), o23 = ordine(23, d23);
    const uint32_t r20a1 = riga(20, d20, "A", "A1", 10, 4, 9.5, 10);
    modifica(ordmovc, r20a1, {{"PROVV", 3.5}});
    ordmovc.Unlock(0);
    const uint32_t r20telo = riga(20, d20, "V", ".2", 3, 0, 12);
    const uint32_t r21a1 = riga(21, d21, "A", "A1", 2, 0, 9, 0, "B");
    riga(23, d23, "A", "A2", 1, 0, 20);
    aggiungi(ordmovc, {{"NUMERO", 30},
                       {"DATA", d20},
                       {"MMCC", 1},
                       {"SSSS", 8},
                       {"TIPO", QStringLiteral("A")},
                       {"ARTICOLO", QStringLiteral("A1")},
                       {"QTAORD", 5}}); // another customer
    aggiungi(depositi, {{"TIPO", QStringLiteral("A")},
                        {"CODICE", QStringLiteral("A1")},
                        {"QTA1", 12},
                        {"QTA2", 3},
                        {"QTA7", 1},
                        {"QTA9", 2}});

    TFM_GESDDT *f = righe();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->TB_ARTINORD->isVisible());

    // No: nothing happens.
    servizi.prompts.answers = {7};
    f->TB_ARTINORD->click();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nConfermi il prelevamento degli articoli in ordine ?"));
    EXPECT_TRUE(f->Nel_corpo());
    EXPECT_FALSE(ordcli.LockedByAnyone(o20));

    servizi.prompts.answers = {6};
    f->TB_ARTINORD->click();
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_SELEZIONE) << ultimo().toStdString();
    EXPECT_FALSE(f->TB_CONF->isVisible());
    // Only the selection's tab while it is open.
    EXPECT_FALSE(f->PC_DOCUMENTO->pageVisible(f->TS_CORPO));
    EXPECT_FALSE(f->PC_DOCUMENTO->pageVisible(f->TS_DATI));
    for (uint32_t o : {o20, o21, o23})
        EXPECT_TRUE(ordcli.LockedByAnyone(o));
    // By code: the goods line, then screws of order 20 and of order 21.
    ASSERT_EQ(f->DBG_ART->rowCount(), 4);
    EXPECT_EQ(cella(f, 0, "CODICE"), QStringLiteral(".2"));
    EXPECT_EQ(cella(f, 1, "CODICE"), QStringLiteral("A1"));
    EXPECT_EQ(cella(f, 1, "NUMERO"), QStringLiteral("20"));
    EXPECT_EQ(cella(f, 2, "CODICE"), QStringLiteral("A1"));
    EXPECT_EQ(cella(f, 2, "NUMERO"), QStringLiteral("21"));
    EXPECT_EQ(cella(f, 3, "CODICE"), QStringLiteral("A2"));
    EXPECT_EQ(cella(f, 1, "RESIDUO"), QStringLiteral("6,000"));
    // Deposit 1 is where the goods leave; deposits 7 to 32 together.
    EXPECT_EQ(cella(f, 1, "GIADEP"), QStringLiteral("12,000"));
    EXPECT_EQ(cella(f, 1, "QD2"), QStringLiteral("3,000"));
    EXPECT_EQ(cella(f, 1, "QD7"), QStringLiteral("3,000"));

    EXPECT_FALSE(quantita(f, 1, "7"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Qtà superiore al Residuo Ordine"));
    EXPECT_FALSE(quantita(f, 1, "-1"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile selezionare una Qtà minore a zero"));
    EXPECT_TRUE(quantita(f, 1, "6"));
    EXPECT_TRUE(quantita(f, 0, "2"));
    // Enter on the residual of order 21 takes it whole and moves down.
    f->DBG_ART->goToRow(2, f->DBG_ART->columnByName(QStringLiteral("DBG_ARTRESIDUO")));
    press(f->DBG_ART, Qt::Key_Return);
    EXPECT_EQ(cella(f, 2, "QTAORD"), QStringLiteral("2,000"));
    EXPECT_EQ(f->DBG_ART->currentIndex().row(), 3);
    // The page keeps the user until F9 or " Abbandona".
    EXPECT_FALSE(f->PC_DOCUMENTO->userChange(f->PC_DOCUMENTO->indexOf(f->TS_DATI)));

    press(f->DBG_ART, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_FALSE(f->Pagina_laterale);
    // Back on the lines, which show no document command.
    EXPECT_FALSE(f->TB_CONF->isVisible());
    EXPECT_TRUE(f->PC_DOCUMENTO->pageVisible(f->TS_CORPO));
    EXPECT_TRUE(f->PC_DOCUMENTO->pageVisible(f->TS_DATI));
    Tabella &b = f->Documento().Buffer();
    ASSERT_EQ(b.RecCount(), 5u);
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("Ordine N. 20 del 01.03.2025"));
    b.Go(2);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral(".2"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 2);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 24); // 2 x 12,00
    EXPECT_EQ(uint32_t(b.GetInteger("RECOCF")), r20telo);
    b.Go(3);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("VITE 6X40"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 6);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 9.5);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 51.3); // 6 x 9,50 - 10 %
    EXPECT_DOUBLE_EQ(b.GetDouble("QTAPRE"), 6);
    EXPECT_EQ(uint32_t(b.GetInteger("RECOCF")), r20a1);
    EXPECT_EQ(b.GetInteger("ORDINE"), 20);
    EXPECT_DOUBLE_EQ(b.GetDouble("PROVV"), 3.5); // the order line's commission
    b.Go(4);
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("Ordine N. 21/B del 05.03.2025"));
    b.Go(5);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 18); // 2 x 9,00
    EXPECT_EQ(uint32_t(b.GetInteger("RECOCF")), r21a1);
    // 24,00 + 51,30 + 18,00.
    EXPECT_EQ(f->LB_TMER->text().simplified(), QStringLiteral("Merce : 93,30"));
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("93,30"));
    // The transfer went through the four rows of the list with its bar.
    auto *progresso = f->findChild<QProgressBar *>(QStringLiteral("ProgressBar1"));
    ASSERT_NE(progresso, nullptr);
    EXPECT_TRUE(progresso->isHidden());
    EXPECT_EQ(progresso->maximum(), 4);
    EXPECT_EQ(progresso->value(), 4);
    EXPECT_TRUE(ordcli.LockedByAnyone(o20));
    EXPECT_TRUE(ordcli.LockedByAnyone(o21));
    EXPECT_FALSE(ordcli.LockedByAnyone(o23)); // nothing taken from it

    // Orders already in the document are not offered again; leaving by
    // " Abbandona" lets the one listed go and keeps the others.
    servizi.prompts.answers = {6};
    f->TB_ARTINORD->click();
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_SELEZIONE);
    ASSERT_EQ(f->DBG_ART->rowCount(), 1);
    EXPECT_EQ(cella(f, 0, "NUMERO"), QStringLiteral("23"));
    EXPECT_TRUE(ordcli.LockedByAnyone(o23));
    f->Pagina_articoli_ordine_documento()->TB_ESCEORD->click();
    EXPECT_TRUE(f->Nel_corpo());
    EXPECT_TRUE(f->PC_DOCUMENTO->pageVisible(f->TS_DATI));
    EXPECT_FALSE(ordcli.LockedByAnyone(o23));
    EXPECT_TRUE(ordcli.LockedByAnyone(o20));
    EXPECT_EQ(b.RecCount(), 5u);

    // Saved (the screws on two lines accepted): both orders delivered,
    // order 21 in full, and let go.
    press(f->DBG_BOL, Qt::Key_F9);
    servizi.prompts.answers = {1, 1};
    press(f->ED_RIFEORD, Qt::Key_F10);
    ASSERT_EQ(f->Documento().Buffer().RecCount(), 0u) << servizi.prompts.texts().join("|").toStdString();
    EXPECT_DOUBLE_EQ(valore(ordmovc, r20a1, "QTACONS"), 10);
    EXPECT_DOUBLE_EQ(valore(ordmovc, r21a1, "QTACONS"), 2);
    ordcli.Refresh();
    ordcli.Go(o21);
    EXPECT_EQ(ordcli.GetTrimString("STATO"), QStringLiteral("E"));
    EXPECT_FALSE(ordcli.LockedByAnyone(o20));
    EXPECT_FALSE(ordcli.LockedByAnyone(o21));
}

// F9 checks each article line's quantity once more: with the stock check on
// its availability warning shows, with it off nothing does.
TEST_F(StrumentiRigheDdt, TakenQuantityAboveTheStockWarnsOnlyWithTheStockCheck)
{
    const QDate d(2025, 3, 1);
    // One order for each round: the first, once taken, is not listed again.
    ordine(50, d);
    riga(50, d, "A", "A1", 20, 0, 9.5);
    ordine(51, d);
    riga(51, d, "A", "A1", 20, 0, 9.5);
    TFM_GESDDT *f = righe();
    ASSERT_NE(f, nullptr);
    for (bool controllo : {true, false}) {
        SCOPED_TRACE(controllo);
        f->Controllo_giacenza = controllo;
        servizi.prompts.answers = {6};
        f->TB_ARTINORD->click();
        ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_SELEZIONE) << ultimo().toStdString();
        ASSERT_EQ(f->DBG_ART->rowCount(), controllo ? 2 : 1);
        EXPECT_TRUE(quantita(f, 0, "20"));
        const qsizetype prima = servizi.prompts.texts().size();
        press(f->DBG_ART, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo());
        const QStringList dopo = servizi.prompts.texts().mid(prima);
        EXPECT_EQ(dopo.size(), controllo ? 1 : 0) << dopo.join(QStringLiteral("|")).toStdString();
        if (!dopo.isEmpty()) {
            EXPECT_TRUE(dopo.first().contains(QStringLiteral("Giacenza"))) << dopo.first().toStdString();
        }
    }
}

// A customer without open order lines: the message, no page, no lock.
TEST_F(StrumentiRigheDdt, NoOpenLinesNoPage)
{
    const QDate d(2025, 3, 1);
    const uint32_t o = ordine(40, d);
    riga(40, d, "A", "A1", 2, 2, 9.5); // delivered
    TFM_GESDDT *f = righe();
    ASSERT_NE(f, nullptr);
    servizi.prompts.answers = {6};
    f->TB_ARTINORD->click();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Articoli in ordine inesistenti."));
    EXPECT_TRUE(f->Nel_corpo());
    EXPECT_FALSE(f->Pagina_laterale);
    EXPECT_FALSE(ordcli.LockedByAnyone(o));
}

// The code heading lists the lines and goes to the one chosen; the
// description heading chooses English: the screws take their translation
// with its second line right after them, the bolt between them (no
// translation) kept whole; no language gives the standard descriptions
// back.
TEST_F(StrumentiRigheDdt, HeadingsFindALineAndTranslateTheDescriptions)
{
    Tabella tab_tra, arttra;
    apriTabella(tab_tra, QStringLiteral("TAB_TRA"));
    apriTabella(arttra, QStringLiteral("ARTTRA"));
    aggiungi(tab_tra, {{"CODICE", QStringLiteral("EN")}, {"LINGUA", QStringLiteral("INGLESE")}});
    aggiungi(arttra, {{"ARTICOLO", QStringLiteral("A1")},
                      {"CODLIN", QStringLiteral("EN")},
                      {"DESC1", QStringLiteral("SCREW 6X40")},
                      {"DESC2", QStringLiteral("ZINC PLATED")}});
    TFM_GESDDT *f = righe();
    ASSERT_NE(f, nullptr);
    Documento_trasporto &d = f->Documento();
    for (auto [codice, qta] : {std::pair{"A1", 2.0}, {"A2", 1.0}, {"A1", 3.0}}) {
        Nuova_riga_ddt r;
        r.articolo = QString::fromLatin1(codice);
        r.qta = qta;
        ASSERT_TRUE(d.Aggiungi_riga(r));
    }
    f->DBG_BOL->reload();
    ASSERT_EQ(f->DBG_BOL->rowCount(), 3);
    QString titolo;
    uint32_t scelta = 0;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        titolo = p.titolo;
        if (scelta > 0)
            t.Go(scelta);
        return int(scelta);
    };
    auto intestazione = [&](const char *colonna) {
        emit f->DBG_BOL->header()->sectionClicked(
            f->DBG_BOL->columnByName(QStringLiteral("DBG_BOL") + QString::fromLatin1(colonna)));
        pump();
    };

    scelta = 2;
    f->DBG_BOL->goToRow(0, 0);
    intestazione("ARTICOLO");
    EXPECT_EQ(titolo, QStringLiteral(" Trova Codice nel Dettaglio del Documento "));
    EXPECT_EQ(f->DBG_BOL->currentIndex().row(), 1);
    EXPECT_EQ(f->DBG_BOL->currentRecNo(), 2u);

    scelta = 1; // TAB_TRA's "EN"
    servizi.prompts.answers = {6};
    intestazione("DESC");
    EXPECT_EQ(f->Lingua_descrizioni, QStringLiteral("EN"));
    const int desc = f->DBG_BOL->columnByName(QStringLiteral("DBG_BOLDESC"));
    EXPECT_EQ(f->DBG_BOL->model()->headerData(desc, Qt::Horizontal).toString(),
              QStringLiteral("descrizione in inglese"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nPer gli articoli di magazzino già caricati si vuole\n"
                                       "ripristinare la descrizione in INGLESE ?"));
    Tabella &b = d.Buffer();
    ASSERT_EQ(b.RecCount(), 5u);
    const std::vector<std::pair<const char *, const char *>> attese{
        {"A1", "SCREW 6X40"}, {".3", "ZINC PLATED"}, {"A2", "BULLONE M8"}, {"A1", "SCREW 6X40"}, {".3", "ZINC PLATED"}};
    for (uint32_t r = 1; r <= 5; ++r) {
        b.Go(r);
        EXPECT_EQ(b.GetTrimString("ARTICOLO"), QString::fromLatin1(attese[r - 1].first)) << r;
        EXPECT_EQ(b.GetTrimString("DESC"), QString::fromLatin1(attese[r - 1].second)) << r;
    }
    b.Go(3);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 1);
    b.Go(4);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 3);

    scelta = 0; // no language
    servizi.prompts.answers = {6};
    intestazione("DESC");
    EXPECT_TRUE(f->Lingua_descrizioni.isEmpty());
    EXPECT_EQ(f->DBG_BOL->model()->headerData(desc, Qt::Horizontal).toString(), QStringLiteral("descrizione"));
    EXPECT_TRUE(ultimo().endsWith(QStringLiteral("ripristinare la descrizione  standard ?")));
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("VITE 6X40"));
    b.Go(4);
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("VITE 6X40"));

    // The language again, the lines left as they are: an article typed then
    // takes its translation, the second text on a descriptive line right
    // after it.
    scelta = 1;
    servizi.prompts.answers = {7};
    intestazione("DESC");
    ASSERT_EQ(f->Lingua_descrizioni, QStringLiteral("EN"));
    ASSERT_TRUE(f->DBG_BOL->model()->setData(
        f->DBG_BOL->model()->index(2, f->DBG_BOL->columnByName(QStringLiteral("DBG_BOLARTICOLO"))),
        QStringLiteral("A1"), Qt::EditRole));
    pump();
    ASSERT_EQ(b.RecCount(), 6u);
    for (const auto &[r, codice, testo] :
         {std::tuple{3u, "A1", "SCREW 6X40"}, std::tuple{4u, ".3", "ZINC PLATED"}, std::tuple{5u, "A1", "VITE 6X40"}}) {
        b.Go(r);
        EXPECT_EQ(b.GetTrimString("ARTICOLO"), QString::fromLatin1(codice)) << r;
        EXPECT_EQ(b.GetTrimString("DESC"), QString::fromLatin1(testo)) << r;
    }
    EXPECT_EQ(f->DBG_BOL->rowCount(), 6);
}
