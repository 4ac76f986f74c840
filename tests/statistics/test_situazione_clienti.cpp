// The customer situation over a small area: the residual value of an order
// (732,00 for 6 of 10 pieces at 100 with 22 %), over-delivery, shared VAT
// slots, gift lines, an exemption code and a seventh VAT code; a down
// payment still to post; three DDT beside five invoices; a credit note not
// yet posted; the accounting balance; the summary grid, its print and
// workbook, the detailed print, and a missing template.

#include "statistics/analisi/u_ssclisit.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_partner.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/ganci.h"
#include "lib/interfaccia/intervallo_conti.h"
#include "lib/interfaccia/messaggi.h"
#include "lib/liste/conti.h"
#include "lib/statistiche/fatturati/situazione_clienti.h"
#include "platform/sql/sql_connection.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/scripted_services.h"
#include "support/esporta_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_anno_prova.h"
#include "../lib/tabelle_prova.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

const char *const kTabelle_situazione[] = {"BOLLE",   "CAUSAMAG", "CLIENTI", "CLSTOFAT", "DITTA",   "FATTURE",
                                           "ORDACCC", "ORDCLI",   "ORDMOVC", "PIAPRO",   "TAB_IVA", "TOTFAT"};

class SituazioneClienti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        tabelle = std::make_unique<Tabelle_anno_prova>(
            AreaDiLavoro::q(area->anno()),
            std::initializer_list<const char *>{"BOLLE", "CAUSAMAG", "CLIENTI", "CLSTOFAT", "DITTA", "FATTURE",
                                                "ORDACCC", "ORDCLI", "ORDMOVC", "PIAPRO", "TAB_IVA", "TOTFAT"});
        Tabella &d = t("DITTA");
        d.GoTop();
        if (d.Eof())
            aggiungi(d, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}, {"DI_ANNOLAV", 2025}});
        for (const auto &[codice, aliquota] : std::vector<std::pair<const char *, double>>{
                 {"22", 22}, {"10", 10}, {"4", 4}, {"5", 5}, {"8", 8}, {"12", 12}, {"15", 15}, {"E15", 0}})
            aggiungi(t("TAB_IVA"), {{"CODICE", QString::fromLatin1(codice)}, {"ALIQUOTA", aliquota}});
        aggiungi(t("CAUSAMAG"), {{"DESC", QStringLiteral("FATTURA")}, {"CS_CONTAB", 1}});
        aggiungi(t("CAUSAMAG"), {{"DESC", QStringLiteral("NOTA CREDITO")}, {"CS_CONTAB", 1}});
        aggiungi(t("CAUSAMAG"), {{"DESC", QStringLiteral("INTERNA")}, {"CS_CONTAB", 0}});
        const auto cliente = [&](int ssss, const char *nome, const char *esenzione) {
            aggiungi(t("CLIENTI"), {{"MMCC", 401},
                                    {"SSSS", ssss},
                                    {"RAG_SOC", QString::fromLatin1(nome)},
                                    {"ESE_IVA", QString::fromLatin1(esenzione)}});
        };
        cliente(1, "ROSSI MARIO", "");
        cliente(2, "BIANCHI LUCA", "");
        cliente(3, "VERDI ANNA", "E15");
        cliente(4, "NERI PAOLO", "");
        for (const char *n : {"Clienti - Situazione.RTM", "Clienti - Situazione Riepilogo.RTM"})
            QFile::copy(QStringLiteral(VORN_SOURCE_DIR "/models/") + QString::fromUtf8(n),
                        QDir(modelli.path()).filePath(QString::fromUtf8(n)));
        Sessione_corrente().Area_modelli = modelli.path();
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    Tabella &t(const char *nome) { return tabelle->t(nome); }
    void ordine(int numero, int ssss, double tgen,
                std::vector<std::tuple<double, double, double, const char *, const char *>> righe)
    {
        const QDate data(2025, 3, numero);
        aggiungi(t("ORDCLI"), {{"NUMERO", numero}, {"DATA", data}, {"MMCC", 401}, {"SSSS", ssss}, {"TGEN", tgen}});
        for (const auto &[qtaord, qtacons, prezzo, iva, um] : righe)
            aggiungi(t("ORDMOVC"), {{"NUMERO", numero},
                                    {"DATA", data},
                                    {"TIPO", QStringLiteral("A")},
                                    {"ARTICOLO", QStringLiteral("A1")},
                                    {"QTAORD", qtaord},
                                    {"QTACONS", qtacons},
                                    {"PREZZO", prezzo},
                                    {"IVA", QString::fromLatin1(iva)},
                                    {"UM", QString::fromLatin1(um)}});
    }
    double Residuo(int numero, const char *esenzione = "")
    {
        Tabella &o = t("ORDCLI");
        o.SetOrder(1);
        EXPECT_TRUE(o.Seek(Numero_con_spazi(numero, 6) + QDate(2025, 3, numero).toString(QStringLiteral("yyyyMMdd"))));
        Vettori_iva_ordine v;
        return Residuo_ordine(o, t("ORDMOVC"), t("TAB_IVA"), QString::fromLatin1(esenzione), v);
    }
    std::unique_ptr<AreaDiLavoro> area;
    ui::ScriptedServices servizi;
    std::unique_ptr<Tabelle_anno_prova> tabelle;
    QTemporaryDir modelli, cartella;
    std::unique_ptr<Stampe_pdf> stampe;
};

} // namespace

// The residual value of an order, worked by hand.
TEST_F(SituazioneClienti, ResidualValueOfAnOrder)
{
    ordine(1, 1, 1220, {{10, 4, 100, "22", "PZ"}});                         // 600 + 132
    ordine(2, 1, 1220, {{10, 0, 100, "22", "PZ"}});                         // nothing delivered: TGEN
    ordine(3, 1, 1220, {{5, 8, 100, "22", "PZ"}, {5, 2, 100, "22", "PZ"}}); // 10 of 10: delivered
    // Three lines of one code: VAT on their 160, 35,20 (line by line it
    // would be 11,06 + 21,95 + 2,20 = 35,21).
    ordine(4, 1, 0, {{2, 1, 50.25, "22", "PZ"}, {2, 1, 99.75, "22", "PZ"}, {1, 0, 10, "22", "PZ"}});
    // Goods discount adds nothing; a gift of 100 at 22 %: 22 of VAT only.
    ordine(5, 1, 0, {{2, 1, 100, "22", "PZ"}, {2, 1, 40, "22", "SM"}, {2, 1, 100, "22", "OM"}});
    // Seven codes: the seventh (15 %) is left out.
    ordine(6, 1, 0,
           {{2, 1, 100, "22", "PZ"},
            {2, 1, 100, "10", "PZ"},
            {2, 1, 100, "4", "PZ"},
            {2, 1, 100, "5", "PZ"},
            {2, 1, 100, "8", "PZ"},
            {2, 1, 100, "12", "PZ"},
            {2, 1, 100, "15", "PZ"},
            {4, 1, 0, "22", "PZ"}});
    EXPECT_DOUBLE_EQ(Residuo(1), 732);
    EXPECT_DOUBLE_EQ(Residuo(2), 1220);
    EXPECT_DOUBLE_EQ(Residuo(3), 0);
    EXPECT_DOUBLE_EQ(Residuo(4), 183 + 12.2);
    EXPECT_DOUBLE_EQ(Residuo(5), 122 + 22);
    EXPECT_DOUBLE_EQ(Residuo(6), 600 + 22 + 10 + 4 + 5 + 8 + 12);
    // An exemption code: the taxable goes under it, no VAT.
    EXPECT_DOUBLE_EQ(Residuo(1, "E15"), 600);
}

// The customer range: the whole table in the chosen order after a clear; a
// first customer (by code, by name or from the list) is also the last one,
// the last one alone changes by itself; a new ledger code empties its
// sub-account and name; the list closed with Esc writes back the values it
// was given, for the first customer into the last one too.
TEST_F(SituazioneClienti, TheRangeOfCustomersByCodeAndByName)
{
    int liste = 0, scelta = 0;
    Ganci_lib().lista_codici_contabili = [&](Parametri_lista_codici &p) {
        ++liste;
        if (scelta > 0)
            p.corrente->Go(uint32_t(scelta));
        return scelta;
    };
    const auto ripristina = qScopeGuard([] { Ganci_lib().lista_codici_contabili = {}; });
    TFM_SSCLISIT f(nullptr);
    f.show();
    pump();
    ASSERT_TRUE(f.isVisible()) << servizi.prompts.texts().join(u'|').toStdString();
    Selezione_partner &c = *f.Clienti;
    const auto lati = [&c] {
        return QStringList{c.AE_DAMMCC->text(), c.AE_DASSSS->text(), c.ED_DANOME->text(),
                           c.AE_AMMCC->text(),  c.AE_ASSSS->text(),  c.ED_ANOME->text()};
    };
    // Typed anew and left for a field outside the range.
    const auto uscita = [&f](QLineEdit *e, const QString &testo) {
        focusOn(e);
        e->clear();
        type(e, testo);
        focusOn(f.ME_DATAELAB);
        pump();
    };
    EXPECT_EQ(lati(), (QStringList{"401", "1", "ROSSI MARIO", "401", "4", "NERI PAOLO"}));
    EXPECT_TRUE(c.AE_DAMMCC->isEnabled());
    EXPECT_FALSE(c.ED_DANOME->isEnabled());

    // By name: the first and the last name, the code edits off.
    c.CB_TIPOORD->setCurrentIndex(1);
    pump();
    EXPECT_EQ(lati(), (QStringList{"401", "2", "BIANCHI LUCA", "401", "3", "VERDI ANNA"}));
    EXPECT_FALSE(c.AE_DAMMCC->isEnabled());
    EXPECT_TRUE(c.ED_DANOME->isEnabled());
    uscita(c.ED_DANOME, QStringLiteral("NERI PAOLO"));
    EXPECT_EQ(lati(), (QStringList{"401", "4", "NERI PAOLO", "401", "4", "NERI PAOLO"}));
    EXPECT_EQ(c.Da().ssss, 4);
    EXPECT_EQ(c.A().ssss, 4);

    // By code again: a first customer is the last one too; the last alone.
    c.CB_TIPOORD->setCurrentIndex(0);
    pump();
    uscita(c.AE_DASSSS, QStringLiteral("2"));
    EXPECT_EQ(lati(), (QStringList{"401", "2", "BIANCHI LUCA", "401", "2", "BIANCHI LUCA"}));
    uscita(c.AE_ASSSS, QStringLiteral("3"));
    EXPECT_EQ(lati(), (QStringList{"401", "2", "BIANCHI LUCA", "401", "3", "VERDI ANNA"}));
    EXPECT_EQ(liste, 0);

    // A new ledger code empties its side's sub-account and name.
    uscita(c.AE_DAMMCC, QStringLiteral("402"));
    EXPECT_EQ(lati(), (QStringList{"402", "", "", "401", "3", "VERDI ANNA"}));
    // No customer 402/9: the list opens; Esc there writes back what it was
    // given, the first customer into the last one as well.
    uscita(c.AE_DASSSS, QStringLiteral("9"));
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(lati(), (QStringList{"402", "", "", "402", "", ""}));
    EXPECT_EQ(c.Da().mmcc, 402);
    EXPECT_EQ(c.Da().ssss, 0);
    EXPECT_EQ(c.A().mmcc, 402);

    // The last customer chosen from its own list: the first stays.
    scelta = 1; // ROSSI MARIO, 401/1
    c.BTR_AMCSS->click();
    pump();
    EXPECT_EQ(liste, 2);
    EXPECT_EQ(lati(), (QStringList{"402", "", "", "401", "1", "ROSSI MARIO"}));
    EXPECT_EQ(QApplication::focusWidget(), c.AE_ASSSS);
}

TEST_F(SituazioneClienti, TheSummaryGridItsPrintAndTheDetailedList)
{
    // ROSSI: the 732 order, with a down payment of 100 still to post; an
    // order delivered with a down payment invoiced and partly used.
    ordine(1, 1, 1220, {{10, 4, 100, "22", "PZ"}});
    ordine(2, 1, 500, {{5, 5, 100, "22", "PZ"}});
    aggiungi(t("ORDACCC"),
             {{"NUMERO", 1}, {"DATA", QDate(2025, 3, 1)}, {"IMPORTO", 100}, {"NOTE", QStringLiteral("BONIFICO")}});
    aggiungi(t("ORDACCC"),
             {{"NUMERO", 2}, {"DATA", QDate(2025, 3, 2)}, {"IMPORTO", 200}, {"IMPUTI", 50}, {"FATTURATO", 1}});
    // BIANCHI: three DDT (one invoiced, one to invoice, one not to invoice)
    // and five invoices, two of them not posted, one a credit note.
    const auto ddt = [&](int n, const char *stato, double tgen) {
        aggiungi(t("BOLLE"), {{"NUMERO", n},
                              {"DATA", QDate(2025, 4, n)},
                              {"MMCC", 401},
                              {"SSSS", 2},
                              {"TGEN", tgen},
                              {"STATO", QString::fromLatin1(stato)}});
    };
    ddt(1, "F", 100);
    ddt(2, "E", 200);
    ddt(3, "", 300);
    const auto fattura = [&](int n, int causale, const char *tipo, double tgen, bool da_contabilizzare) {
        const QDate data(2025, 5, n);
        aggiungi(t("FATTURE"), {{"NUMERO", n},
                                {"DATA", data},
                                {"MMCC", 401},
                                {"SSSS", 2},
                                {"CODCAUSA", causale},
                                {"TIPO_CAUSA", QString::fromLatin1(tipo)},
                                {"TGEN", tgen}});
        if (da_contabilizzare)
            aggiungi(t("TOTFAT"), {{"NUMERO", n}, {"DATA", data}, {"CAUSAM", causale}, {"STATUS", 0}});
    };
    fattura(1, 1, "F", 1000, true);
    fattura(2, 2, "N", 50, true);
    fattura(3, 1, "F", 400, false);
    fattura(4, 1, "F", 300, false);
    fattura(5, 1, "F", 250, false);
    fattura(6, 3, "F", 999, true); // its causal goes to no accounting
    fattura(7, 9, "F", 999, true); // a causal that does not exist: left out
    // NERI: only a balance; no document, no row.
    aggiungi(t("PIAPRO"), {{"PC_MMCC", 401}, {"PC_SSSS", 4}, {"ANNO", 2025}, {"PC_DARE", 500}});
    aggiungi(t("PIAPRO"), {{"PC_MMCC", 401}, {"PC_SSSS", 2}, {"ANNO", 2025}, {"PC_DARE", 300}, {"PC_AVERE", 100}});

    TFM_SSCLISIT f(nullptr);
    f.show();
    pump();
    ASSERT_TRUE(f.isVisible()) << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(f.CB_TIPOLISTA->currentText(), QStringLiteral("dettagliata"));
    EXPECT_FALSE(f.CB_SALDO->isEnabled()); // no accounting of 2024
    EXPECT_EQ(f.LB_SALDO->text(), QStringLiteral("Saldo contabile 2024"));
    EXPECT_EQ(f.Clienti->AE_DASSSS->text(), QStringLiteral("1"));
    EXPECT_EQ(f.Clienti->AE_ASSSS->text(), QStringLiteral("4"));
    // The date comes after the customer range, before the list type.
    f.Clienti->AE_ASSSS->setFocus();
    press(f.Clienti->AE_ASSSS, Qt::Key_Tab);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f.ME_DATAELAB);
    press(f.ME_DATAELAB, Qt::Key_Tab);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f.CB_TIPOLISTA);
    f.Clienti->CB_TIPOORD->setFocus();
    EXPECT_LE(f.sizeHint().height(), 768 - 40);
    EXPECT_LE(f.sizeHint().width(), 1366);
    int piu_lunga = 0;
    for (int i = 0; i < f.CB_DATIVORN->count(); ++i)
        piu_lunga = std::max(piu_lunga, f.CB_DATIVORN->fontMetrics().horizontalAdvance(f.CB_DATIVORN->itemText(i)));
    EXPECT_GE(f.CB_DATIVORN->width(), piu_lunga);

    // "riepilogativa": the four boxes ticked and locked.
    f.CB_TIPOLISTA->setCurrentIndex(1);
    for (QCheckBox *c : {f.CC_ORDEVA, f.CC_DDTFAT, f.CC_DDTNOF, f.CC_FATCON}) {
        EXPECT_TRUE(c->isChecked());
        EXPECT_FALSE(c->isEnabled());
    }
    press(f.Clienti->CB_TIPOORD, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << servizi.prompts.texts().join(u'|').toStdString();
    ui::GridModel &m = *f.DBG_LIS->griglia->gridModel();
    QStringList righe;
    for (int r = 0; r < m.rowCount({}); ++r) {
        QStringList c;
        for (const char *campo :
             {"RAG_SOC", "IMPORD", "IMPACD", "IMPACS", "IMPORDNET", "IMPDDT", "IMPFAT", "SALDOCLI", "IMPTOT"})
            c << m.index(r, m.columnIndex(QString::fromLatin1(campo))).data().toString().trimmed();
        righe << c.join(u'|');
    }
    // BIANCHI: DDT 2 to invoice (200; DDT 1 invoiced and 3 not to invoice
    // left out); invoices 1 (1000) and the credit note (-50) not posted;
    // balance 200. ROSSI: 732 less the 100 to post; the delivered order
    // with 150 still to deduct: -150.
    EXPECT_EQ(righe, (QStringList{"BIANCHI LUCA|||||200,00|950,00|200,00|1.350,00",
                                  "ROSSI MARIO|732,00|100,00|150,00|482,00||||482,00"}))
        << righe.join(u'\n').toStdString();
    EXPECT_EQ(f.DBG_LIS->griglia->footerText(m.columnIndex(QStringLiteral("IMPTOT"))), QStringLiteral("1.832,00"));

    // The summary print from the grid, then back on the grid's first row.
    f.DBG_LIS->griglia->setCurrentIndex(m.index(1, m.columnIndex(QStringLiteral("IMPORD"))));
    f.TB_ESEGUI_LISTA->click();
    pump();
    EXPECT_EQ(f.DBG_LIS->griglia->currentIndex(), m.index(0, 0));
    ASSERT_EQ(stampe->testi.size(), 1) << servizi.prompts.texts().join(u'|').toStdString();
    const QString riepilogo = stampe->testi.front();
    for (const char *atteso :
         {"SITUAZIONE CLIENTI", "riepilogativa", "Previsione totale", "ROSSI MARIO", "482,00", "1.350,00", "Totale"})
        EXPECT_TRUE(riepilogo.contains(QString::fromUtf8(atteso))) << atteso << "\n" << riepilogo.toStdString();
    EXPECT_EQ(riepilogo.section(QStringLiteral("Totale"), -1).section(u'\n', 0, 0).simplified(),
              QStringLiteral("732,00 100,00 150,00 482,00 200,00 950,00 200,00 1.832,00"));
    EXPECT_TRUE(f.Risultato());

    // The workbook of the grid.
    const QString file = QDir(cartella.path()).filePath(QStringLiteral("Situazione.xlsx"));
    const QString celle = Esporta_e_leggi(servizi, f.TB_ESPORTA, file);
    ASSERT_FALSE(celle.isEmpty()) << servizi.prompts.texts().join(u'|').toStdString();
    Contiene_tutti(celle, {"PREVISIONE", "ROSSI MARIO", "732", "1350", "1832"});

    // The detailed list: printed at once, then the cleared selection. The
    // three DDT carry the first three invoices; two rows hold invoices only.
    press(f.DBG_LIS->griglia, Qt::Key_F4);
    pump();
    EXPECT_FALSE(f.Risultato());
    press(f.Clienti->CB_TIPOORD, Qt::Key_F10);
    pump();
    EXPECT_FALSE(f.Risultato());
    ASSERT_EQ(stampe->testi.size(), 2) << servizi.prompts.texts().join(u'|').toStdString();
    const QString dettaglio = stampe->testi.back();
    for (const char *atteso : {"dettagliata", "BIANCHI LUCA 0401-0002", "ROSSI MARIO 0401-0001", "BONIFICO",
                               "NOTA CREDITO", "-50,00", "732,00"})
        EXPECT_TRUE(dettaglio.contains(QString::fromUtf8(atteso))) << atteso << "\n" << dettaglio.toStdString();
    Tabella &clisit = f.Lavoro(QStringLiteral("_CLISIT"));
    EXPECT_EQ(clisit.RecCount(), 0u); // emptied by the clearing
    f.close();
}

// The rows of one customer as the detailed list reads them.
TEST_F(SituazioneClienti, DdtAndInvoicesSideBySide)
{
    for (int n = 1; n <= 3; ++n)
        aggiungi(t("BOLLE"), {{"NUMERO", n},
                              {"DATA", QDate(2025, 4, 4 - n)}, // entered in reverse date order
                              {"MMCC", 401},
                              {"SSSS", 2},
                              {"TGEN", 100 * n},
                              {"STATO", QStringLiteral("E")}});
    for (int n = 1; n <= 5; ++n)
        aggiungi(t("FATTURE"), {{"NUMERO", n},
                                {"DATA", QDate(2025, 5, n)},
                                {"MMCC", 401},
                                {"SSSS", 2},
                                {"CODCAUSA", 1},
                                {"TGEN", 10 * n}});
    std::vector<std::unique_ptr<Tabella>> lavoro;
    ASSERT_TRUE(Crea_tabelle_analisi(Tabelle_situazione_clienti(), Sessione_corrente().Area_comune_2, lavoro));
    Richiesta_situazione_clienti r;
    r.da_mmcc = r.a_mmcc = 401;
    r.da_ssss = r.a_ssss = 2;
    r.anno = 2025;
    Tabelle_situazione_clienti_lette x{&t("CLIENTI"), &t("CLSTOFAT"), &t("ORDCLI"),   &t("ORDMOVC"), &t("ORDACCC"),
                                       &t("BOLLE"),   &t("FATTURE"),  &t("CAUSAMAG"), &t("TOTFAT"),  &t("TAB_IVA")};
    ASSERT_TRUE(Calcola_situazione_clienti(x, r, *lavoro[0], nullptr));
    Tabella &c = *lavoro[0];
    QStringList righe;
    for (c.GoTop(); !c.Eof(); c.Skip())
        righe << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(c.GetTrimString("GRUPPO"))
                     .arg(c.GetInteger("NUMERO"))
                     .arg(c.GetDouble("RESIDUO"))
                     .arg(c.GetInteger("NUMFAT"))
                     .arg(c.GetDouble("TOTALEFAT"));
    EXPECT_EQ(righe, (QStringList{"20250401000003 3 300 1 10", "20250402000002 2 200 2 20", "20250403000001 1 100 3 30",
                                  "ZZZZ 0 0 4 40", "ZZZZ 0 0 5 50"}));
}

// The accounts chart is among the tables the form needs: without it the
// form closes at once. The balances' table is not: without it the form
// opens and a run gives no balance.
TEST_F(SituazioneClienti, TheAccountsChartIsNeededTheBalancesAreNot)
{
    const auto togli = [](const char *file) {
        const QString cartella = Cerca_cartella_file(QString::fromLatin1(file));
        ASSERT_FALSE(cartella.isEmpty()) << file;
        ASSERT_TRUE(QFile::remove(QDir(cartella).filePath(QString::fromLatin1(file)))) << file;
    };
    ordine(1, 1, 1220, {{10, 4, 100, "22", "PZ"}});
    tabelle.reset();
    togli("PIAPRO.DBF");
    {
        QPointer<TFM_SSCLISIT> f = new TFM_SSCLISIT(nullptr);
        f->show();
        pump();
        ASSERT_FALSE(f.isNull());
        EXPECT_TRUE(f->isVisible());
        f->CB_TIPOLISTA->setCurrentIndex(1);
        press(f->Clienti->CB_TIPOORD, Qt::Key_F10);
        pump();
        ASSERT_TRUE(f->Risultato()) << servizi.prompts.texts().join(u'|').toStdString();
        const SqlRowSet &r = f->Righe();
        ASSERT_EQ(r.recordCount(), 1);
        EXPECT_DOUBLE_EQ(r.valueAt(0, r.columnIndex("IMPORD")).toDouble(), 732);
        EXPECT_DOUBLE_EQ(r.valueAt(0, r.columnIndex("SALDOCLI")).toDouble(), 0);
        delete f.data();
    }
    togli("PIACON.DBF");
    QPointer<TFM_SSCLISIT> f = new TFM_SSCLISIT(nullptr);
    f->show();
    pump();
    EXPECT_TRUE(f.isNull() || !f->isVisible());
    delete f.data();
}

TEST_F(SituazioneClienti, AMissingTemplateComputesNothing)
{
    QTemporaryDir vuota;
    Sessione_corrente().Area_modelli = vuota.path();
    ordine(1, 1, 1220, {{10, 4, 100, "22", "PZ"}});
    TFM_SSCLISIT f(nullptr);
    f.show();
    pump();
    press(f.Clienti->CB_TIPOORD, Qt::Key_F10);
    pump();
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nIl modello di stampa del tipo lista selezionato è "
                                         "inesistente.\n\nImpossibile proseguire.")});
    EXPECT_EQ(f.Lavoro(QStringLiteral("_CLISIT")).RecCount(), 0u);
    EXPECT_TRUE(stampe->testi.isEmpty());
    f.close();
}

// With the previous year's accounting and documents in its folder both
// options are offered; "Ddt da fatturare e fatture da contabilizzare" takes
// its DDT still to invoice and its invoices not yet posted, whatever the
// boxes say, and nothing else of that year.
TEST_F(SituazioneClienti, ThePreviousYearsDocuments)
{
    {
        Tabelle_anno_prova a(AreaDiLavoro::q(area->anni.at(0)),
                             {"DITTA", "PIAPRO", "BOLLE", "FATTURE", "TOTFAT", "CAUSAMAG"});
        const std::vector<Tabella *> pre{&a.t("DITTA"),   &a.t("PIAPRO"), &a.t("BOLLE"),
                                         &a.t("FATTURE"), &a.t("TOTFAT"), &a.t("CAUSAMAG")};
        Tabella &d = *pre[0];
        d.GoTop();
        if (d.Eof())
            aggiungi(d, {{"DI_ANNOLAV", 2024}});
        else
            modifica(d, d.RecNo(), {{"DI_ANNOLAV", 2024}});
        aggiungi(*pre[5], {{"DESC", QStringLiteral("FATTURA 2024")}, {"CS_CONTAB", 1}});
        const auto ddt = [&](int n, const char *stato, double tgen) {
            aggiungi(*pre[2], {{"NUMERO", n},
                               {"DATA", QDate(2024, 12, n)},
                               {"MMCC", 401},
                               {"SSSS", 4},
                               {"TGEN", tgen},
                               {"STATO", QString::fromLatin1(stato)}});
        };
        ddt(1, "E", 70);
        ddt(2, "F", 500);
        const auto fattura = [&](int n, double tgen, bool da_contabilizzare) {
            aggiungi(*pre[3], {{"NUMERO", n},
                               {"DATA", QDate(2024, 12, 20 + n)},
                               {"MMCC", 401},
                               {"SSSS", 4},
                               {"CODCAUSA", 1},
                               {"TGEN", tgen}});
            if (da_contabilizzare)
                aggiungi(*pre[4], {{"NUMERO", n}, {"DATA", QDate(2024, 12, 20 + n)}, {"CAUSAM", 1}, {"STATUS", 0}});
        };
        fattura(1, 40, true);
        fattura(2, 900, false);
    }
    TFM_SSCLISIT f(nullptr);
    f.show();
    pump();
    ASSERT_TRUE(f.CB_SALDO->isEnabled());
    ASSERT_TRUE(f.CB_DATIVORN->isEnabled());
    f.CB_TIPOLISTA->setCurrentIndex(1);
    f.CB_DATIVORN->setCurrentIndex(1);
    press(f.Clienti->CB_TIPOORD, Qt::Key_F10);
    pump();
    ASSERT_TRUE(f.Risultato()) << servizi.prompts.texts().join(u'|').toStdString();
    ui::GridModel &m = *f.DBG_LIS->griglia->gridModel();
    ASSERT_EQ(m.rowCount({}), 1);
    QStringList c;
    for (const char *campo : {"RAG_SOC", "IMPDDT", "IMPFAT", "IMPTOT"})
        c << m.index(0, m.columnIndex(QString::fromLatin1(campo))).data().toString().trimmed();
    EXPECT_EQ(c.join(u'|'), QStringLiteral("NERI PAOLO|70,00|40,00|110,00"));
    f.close();
}

// Each previous-year table needs only the index it is read by; a missing one
// disables its option quietly.
TEST_F(SituazioneClienti, ThePreviousYearsTablesByTheirOwnIndex)
{
    const QString cartella_pre = AreaDiLavoro::q(area->anni.at(0));
    {
        Tabelle_anno_prova a(cartella_pre, {"DITTA", "PIAPRO", "BOLLE", "FATTURE", "TOTFAT", "CAUSAMAG"});
        Tabella &d = a.t("DITTA");
        d.GoTop();
        if (d.Eof())
            aggiungi(d, {{"DI_ANNOLAV", 2024}});
        else
            modifica(d, d.RecNo(), {{"DI_ANNOLAV", 2024}});
    }
    const auto togli = [&](const QString &file) {
        for (const QString &n : QDir(cartella_pre).entryList(QDir::Files))
            if (n.compare(file, Qt::CaseInsensitive) == 0)
                return QFile::remove(QDir(cartella_pre).filePath(n));
        return false;
    };
    struct Caso
    {
        const char *tolto;
        bool documenti;
    };
    for (const Caso &k : {Caso{"FATTUREA.NTX", true}, Caso{"BOLLACLI.NTX", false}}) {
        ASSERT_TRUE(togli(QString::fromLatin1(k.tolto))) << k.tolto;
        servizi.prompts.calls.clear();
        TFM_SSCLISIT f(nullptr);
        f.show();
        pump();
        ASSERT_TRUE(f.isVisible()) << k.tolto;
        EXPECT_TRUE(servizi.prompts.texts().isEmpty()) << servizi.prompts.texts().join(u'|').toStdString();
        EXPECT_TRUE(f.CB_SALDO->isEnabled()) << k.tolto;
        EXPECT_EQ(f.CB_DATIVORN->isEnabled(), k.documenti) << k.tolto;
        EXPECT_FALSE(f.Archivio(QStringLiteral("AREEDIT")).IsOpen());
        f.close();
    }
}
