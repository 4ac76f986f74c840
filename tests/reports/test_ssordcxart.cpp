// The orders by article, print only: the ordered and delivered values after
// the header's discounts (the same figure as the residual routine gives for
// that quantity), article lines only, the state on each line's quantities,
// gift units in words, the margins per line, per article and in all, the
// suppliers' twin with its payment discount alone.

#include "reports/ordini/u_ssordcxart.h"

#include "selezioni/selezione_articoli.h"

#include "lib/archivi/archivi.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lib/ordini/residui_righe.h"
#include "platform/report/report_model.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/scripted_services.h"
#include "support/disegnatore_prova.h"
#include "support/ganci_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

template <class Form> struct Ambiente_articoli
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    QTemporaryDir cartella;
    std::unique_ptr<Stampe_pdf> stampe;
    std::unique_ptr<Form> f;

    Ambiente_articoli()
    {
        Tabella ditta, articoli, clienti, fornitor, ordcli, ordmovc, ordfor, ordmovf;
        for (auto [t, n] : {std::pair{&ditta, "DITTA"},
                            {&articoli, "ARTICOLI"},
                            {&clienti, "CLIENTI"},
                            {&fornitor, "FORNITOR"},
                            {&ordcli, "ORDCLI"},
                            {&ordmovc, "ORDMOVC"},
                            {&ordfor, "ORDFOR"},
                            {&ordmovf, "ORDMOVF"}})
            apriTabella(*t, QLatin1String(n));
        aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("VITE")},
                            {"DESC", QStringLiteral("Vite M6")},
                            {"COS_MED_PO", 5},
                            {"PREMIO", 10}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("DADO")}, {"DESC", QStringLiteral("Dado M6")}});
        aggiungi(clienti, {{"MMCC", 40}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Bianchi spa")}});
        aggiungi(fornitor, {{"MMCC", 60}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Neri snc")}});
        aggiungi(ordcli, {{"NUMERO", 1},
                          {"DATA", QDate(2025, 3, 1)},
                          {"MMCC", 40},
                          {"SSSS", 1},
                          {"SCONTO1", 10},
                          {"SCONTO2", 5},
                          {"SCONTOPAG", 2}});
        aggiungi(ordcli, {{"NUMERO", 2}, {"DATA", QDate(2025, 3, 8)}, {"MMCC", 40}, {"SSSS", 1}});
        auto riga = [&](int n, int giorno, int det, const char *tipo, const char *articolo, double ord, double cons,
                        double importo, double provv, const char *um, double sconto1 = 0, double scontolist = 0) {
            aggiungi(ordmovc, {{"NUMERO", n},
                               {"DATA", QDate(2025, 3, giorno)},
                               {"DETTAGLIO", det},
                               {"MMCC", 40},
                               {"SSSS", 1},
                               {"TIPO", QString::fromLatin1(tipo)},
                               {"ARTICOLO", QString::fromLatin1(articolo)},
                               {"QTAORD", ord},
                               {"QTACONS", cons},
                               {"PREZZO", 1},
                               {"IMPORTO", importo},
                               {"PROVV", provv},
                               {"SCONTO1", sconto1},
                               {"SCONTOLIST", scontolist},
                               {"UM", QString::fromLatin1(um)}});
        };
        riga(1, 1, 1, "A", "VITE", 10, 5, 100, 0, "PZ", 3, 1.5);
        riga(2, 8, 1, "A", "VITE", 4, 0, 20, 10, "PZ");
        riga(2, 8, 2, "A", "DADO", 3, 3, 0, 0, "SM");
        riga(2, 8, 3, "V", ".2", 1, 0, 50, 0, "");
        aggiungi(ordfor, {{"NUMERO", 1}, {"DATA", QDate(2025, 3, 2)}, {"MMCC", 60}, {"SSSS", 1}, {"SCONTOPAG", 10}});
        aggiungi(ordmovf, {{"NUMERO", 1},
                           {"DATA", QDate(2025, 3, 2)},
                           {"DETTAGLIO", 1},
                           {"MMCC", 60},
                           {"SSSS", 1},
                           {"TIPO", QStringLiteral("A")},
                           {"ARTICOLO", QStringLiteral("VITE")},
                           {"QTAORD", 10},
                           {"QTACONS", 10},
                           {"PREZZO", 5},
                           {"SCONTO2", 4},
                           {"IMPORTO", 50}});
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
        f = std::make_unique<Form>();
        f->show();
        pump();
    }
    void conferma()
    {
        press(f->ME_DATAELAB, Qt::Key_F10);
        pump();
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
};

bool Contiene(const QString &testo, const QString &modello)
{
    return testo.contains(QRegularExpression(modello));
}

} // namespace

// The ordered and delivered value of the Part's example, by the same
// routine the residual lists use: 100 less 10, 5 and 2 % in cascade.
TEST(Ssordcxart, ValoriComeIlResiduo)
{
    const Riga_residua r{.tipo = QStringLiteral("A"),
                         .articolo = QStringLiteral("VITE"),
                         .um = QStringLiteral("PZ"),
                         .qtaord = 10,
                         .qtacons = 5,
                         .importo = 100};
    const Sconti_residuo s{.sconto1 = 10, .sconto2 = 5, .sconto_pag = 2, .cliente = true};
    EXPECT_DOUBLE_EQ(Valore_quantita(Regola_valore::Cascata, r, s, 10), 83.79);
    EXPECT_DOUBLE_EQ(Valore_quantita(Regola_valore::Cascata, r, s, 5), 41.90);
}

TEST(Ssordcxart, ClientiPerArticolo)
{
    Ambiente_articoli<TFM_SSORDCXART> a;
    TFM_SSORDCXART &f = *a.f;
    const QStringList difetti = ui::layoutFaults(&f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    EXPECT_EQ(f.ME_DATAINI->date(), QDate(2025, 3, 1));
    a.conferma();
    ASSERT_EQ(a.stampe->testi.size(), 1) << a.ultimo().toStdString();
    const QString t = a.stampe->testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("ORDINI CLIENTI - PER ARTICOLI"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("per Codice Articolo")));
    // Order 1: 83,79 ordered, 41,90 delivered; cost 10 x 5 = 50, margin
    // 100 - 50 / 83,79 = 40,33; less the 10 % premium 33,7. No commission:
    // 0,00.
    EXPECT_TRUE(Contiene(t, QStringLiteral("83,79 +41,90 +0,00 +40,33 +33,7\\n"))) << t.toStdString();
    // Order 2: no header discount, 20 less 10 % commission = 18 against a
    // cost of 20: a loss of 10, 19 after the premium. Nothing delivered:
    // the zeros print as numbers, not blanks.
    EXPECT_TRUE(Contiene(t, QStringLiteral("PZ +4 +0 +1 +20,00 +0,00 +10,00 +-10 +-19\\n"))) << t.toStdString();
    // The order's and the line's discounts, the non-zero ones joined by "+".
    EXPECT_TRUE(t.contains(QStringLiteral("10+5+2"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("3+1,5")));
    // The goods discount in words, the vehicle line left out.
    EXPECT_TRUE(t.contains(QStringLiteral("Sc.merce")));
    EXPECT_FALSE(t.contains(QStringLiteral(".2 ")));
    // VITE: 14 ordered, 103,79 and 41,90; revenue 101,79 on cost 70: 31,23;
    // with premium 91,61: 23,59.
    EXPECT_TRUE(Contiene(t, QStringLiteral("Totale +14 +5 +103,79 +41,90 +31,23 +23,59\\n"))) << t.toStdString();
    EXPECT_TRUE(Contiene(t, QStringLiteral("Totale generale +17 +8 +103,79 +41,90 +31,23 +23,59\\n")));
    EXPECT_FALSE(f.Risultato());

    // The state on each line: "Evaso" is the fully delivered goods discount.
    f.CB_STATO->setCurrentIndex(4);
    a.conferma();
    ASSERT_EQ(a.stampe->testi.size(), 2);
    EXPECT_TRUE(a.stampe->testi.at(1).contains(QStringLiteral("DADO")));
    EXPECT_FALSE(a.stampe->testi.at(1).contains(QStringLiteral("VITE -")));
    // Nothing with a start after the end.
    f.ME_DATAINI->setDate(QDate(2025, 4, 1));
    f.ME_DATAFIN->setDate(QDate(2025, 3, 1));
    a.conferma();
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Selezione date errata."));
    f.ME_DATAINI->setDate(QDate(2025, 5, 1));
    f.ME_DATAFIN->setDate(QDate(2025, 5, 31));
    a.conferma();
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Articoli inesistenti con le selezioni impostate."));
}

TEST(Ssordcxart, FornitoriColloScontoPagamento)
{
    Ambiente_articoli<TFM_SSORDFXART> a;
    a.conferma();
    ASSERT_EQ(a.stampe->testi.size(), 1) << a.ultimo().toStdString();
    const QString t = a.stampe->testi.at(0);
    EXPECT_TRUE(t.contains(QStringLiteral("ORDINI FORNITORI - PER ARTICOLI")));
    EXPECT_TRUE(t.contains(QStringLiteral("NERI SNC")) || t.contains(QStringLiteral("Neri snc")));
    // 50 less the 10 % payment discount, all delivered; the line's discount
    // alone, without a "+".
    EXPECT_TRUE(Contiene(t, QStringLiteral("45,00 +45,00\\n"))) << t.toStdString();
    EXPECT_TRUE(Contiene(t, QStringLiteral(" 4 +45,00 ")));
    EXPECT_FALSE(t.contains(QStringLiteral("+4")));
}

// The designer opens beside the form and the selections stay.
TEST(Ssordcxart, IlDisegnatoreRestaApertoELeSelezioniRestano)
{
    Ambiente_articoli<TFM_SSORDCXART> a;
    Modelli_prova modelli({QStringLiteral("Ordini Clienti - per Articoli.RTM")});
    ASSERT_TRUE(modelli.copiati);
    TFM_SSORDCXART &f = *a.f;
    EXPECT_TRUE(Disegnatore_aperto_senza_azzerare(f.Image4, f.Report(), f.ED_SIGLA));
}

TEST(Ssordcxart, IModelliSonoILayoutInterni)
{
    for (auto [file, layout] : {std::pair{"Ordini Clienti - per Articoli.RTM", &Ordini_articoli::Layout_clienti},
                                {"Ordini Fornitori - per Articoli.RTM", &Ordini_articoli::Layout_fornitori}}) {
        QFile f(QStringLiteral(VORN_SOURCE_DIR "/models/") + QLatin1String(file));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
        report::ReportTemplate spedito, interno;
        QString errore;
        ASSERT_TRUE(report::fromXml(f.readAll(), spedito, &errore)) << errore.toStdString();
        ASSERT_TRUE(report::fromXml(layout(), interno, &errore)) << errore.toStdString();
        EXPECT_TRUE(spedito == interno) << file;
    }
}
// Tab goes through the fields in the order of the form: the print date
// after the range, the group before the usual supplier; the supplier of
// the order after the series.
TEST(Ssordcxart, OrdineDeiCampi)
{
    {
        Ambiente_articoli<TFM_SSORDCXART> a;
        EXPECT_EQ(tabChain(a.f->Pannello->CB_TIPOORD, 24),
                  (QStringList{"CB_TIPOORD",    "ED_CODICEINI", "ED_CODICEFIN",  "ME_DATAELAB",   "ED_CATEGORIA",
                               "ED_TIPO_PROD",  "ED_STATUS",    "ED_STATUSA",    "ED_STATUSB",    "ED_STATUSC",
                               "ED_STATUSD",    "ED_GRUPPO",    "AE_MMCC_FORAB", "AE_SSSS_FORAB", "AE_MMCC",
                               "AE_SSSS",       "AE_COD_AGE",   "ME_DATAINI",    "ME_DATAFIN",    "ME_DATACONINI",
                               "ME_DATACONFIN", "ED_SIGLA",     "CB_STATO",      "CB_COSTO"}));
        // Enter on the last field wraps to the first.
        a.f->AE_LOTTO->setFocus();
        pump();
        press(a.f->AE_LOTTO, Qt::Key_Return);
        pump();
        EXPECT_EQ(QApplication::focusWidget(), a.f->Pannello->CB_TIPOORD);
    }
    Ambiente_articoli<TFM_SSORDFXART> a;
    const QStringList f = tabChain(a.f->Pannello->CB_TIPOORD, 22);
    EXPECT_EQ(f.mid(17), (QStringList{"ME_DATACONFIN", "ED_SIGLA", "AE_MMCC", "AE_SSSS", "CB_STATO"}))
        << f.join(u' ').toStdString();
}

// The lookups of the selection: the usual supplier sought by its pair and
// listed as "Fornitori" when unknown, also when the sub-account is left
// empty after a master code; the order's customer listed as "Cliente" with
// its town; the category and status lists by their own titles.
TEST(Ssordcxart, LeRicercheDellaSelezione)
{
    Ambiente_articoli<TFM_SSORDCXART> a;
    TFM_SSORDCXART &f = *a.f;
    Ganci_salvati ganci;
    QStringList liste;
    std::vector<QStringList> colonne;
    Ganci_lib().liste.lista = [&](Tabella &, const Parametri_lista &p) {
        liste << p.titolo;
        QStringList c;
        for (const Colonna_lista_generica &x : p.colonne)
            c << x.didascalia;
        colonne.push_back(c);
        return 0;
    };
    Ganci_lib().liste.fornitori = [&](Tabella &) {
        liste << QStringLiteral("servizio fornitori");
        return 0;
    };
    Ganci_lib().liste.clienti = [&](Tabella &) {
        liste << QStringLiteral("servizio clienti");
        return 0;
    };
    Selezione_articoli &s = *f.Pannello;
    // A known pair: its name, no list.
    enterField(s.AE_MMCC, QStringLiteral("60"));
    enterField(s.AE_SSSS, QStringLiteral("1"));
    EXPECT_EQ(s.LB_D_FORNITORE->text(), QStringLiteral("Neri snc"));
    EXPECT_TRUE(liste.isEmpty()) << liste.join(u'|').toStdString();
    // An unknown one: the list, cancelled, empties both.
    enterField(s.AE_SSSS, QStringLiteral("7"));
    ASSERT_EQ(liste, QStringList{QStringLiteral("Fornitori")});
    EXPECT_EQ(colonne.back(),
              (QStringList{QStringLiteral("MMCC"), QStringLiteral("SSSS"), QStringLiteral("Fornitore")}));
    EXPECT_TRUE(s.AE_MMCC->text().isEmpty());
    EXPECT_TRUE(s.LB_D_FORNITORE->text().isEmpty());
    // A master code alone: the sub-account left untouched still looks it up.
    liste.clear();
    enterField(s.AE_MMCC, QStringLiteral("61"));
    focusOn(s.AE_SSSS);
    press(s.AE_SSSS, Qt::Key_Return);
    pump();
    EXPECT_EQ(liste, QStringList{QStringLiteral("Fornitori")});
    // The order's customer.
    liste.clear();
    enterField(f.AE_MMCC, QStringLiteral("40"));
    enterField(f.AE_SSSS, QStringLiteral("9"));
    ASSERT_EQ(liste, QStringList{QStringLiteral("Cliente")});
    EXPECT_EQ(colonne.back(), (QStringList{QStringLiteral("MMCC"), QStringLiteral("SSSS"), QStringLiteral("Cliente"),
                                           QStringLiteral("Località")}));
    // Category, status, product type and group: their own titles, and two
    // columns each, with their widths and orders.
    liste.clear();
    std::vector<QStringList> larghezze;
    Ganci_lib().liste.lista = [&](Tabella &, const Parametri_lista &p) {
        liste << p.titolo;
        QStringList c;
        for (const Colonna_lista_generica &x : p.colonne)
            c << QStringLiteral("%1 %2 %3 %4").arg(x.didascalia, x.campo).arg(x.larghezza).arg(x.ordine);
        larghezze.push_back(c);
        return 0;
    };
    for (const char *nome : {"ED_CATEGORIA", "ED_STATUSB", "ED_TIPO_PROD", "ED_GRUPPO"})
        enterField(s.Filtro(QString::fromLatin1(nome)), QStringLiteral("ZZ"));
    EXPECT_EQ(liste, (QStringList{QStringLiteral("Categoria"), QStringLiteral("Status"),
                                  QStringLiteral("Tipo Prodotti"), QStringLiteral("Gruppi")}));
    const QStringList codici{QStringLiteral("Codice CODICE 80 1"), QStringLiteral("Descrizione DESC 230 0")};
    ASSERT_EQ(larghezze.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(larghezze[i], codici) << liste[i].toStdString();
    EXPECT_EQ(larghezze[3],
              (QStringList{QStringLiteral("Codice CODICE 150 1"), QStringLiteral("Descrizione DESC 230 2")}));
}

// The range sought as typed in the order's index, else the list "Articoli"
// with its columns in the order's sequence; the agents listed by name.
TEST(Ssordcxart, LaRicercaDegliArticoliEDegliAgenti)
{
    Ambiente_articoli<TFM_SSORDCXART> a;
    TFM_SSORDCXART &f = *a.f;
    Ganci_salvati ganci;
    QStringList liste;
    std::vector<QStringList> colonne;
    Ganci_lib().liste.lista = [&](Tabella &, const Parametri_lista &p) {
        liste << p.titolo;
        QStringList c;
        for (const Colonna_lista_generica &x : p.colonne)
            c << x.didascalia;
        colonne.push_back(c);
        return 0;
    };
    Ganci_lib().liste.articoli = [&](Tabella &, Parametri_lista_articoli &) {
        liste << QStringLiteral("servizio articoli");
        return 0;
    };
    Selezione_articoli &s = *f.Pannello;
    enterField(s.ED_CODICEINI, QStringLiteral("VITE"));
    EXPECT_TRUE(liste.isEmpty()) << liste.join(u'|').toStdString();
    EXPECT_EQ(s.ED_CODICEFIN->text(), QStringLiteral("VITE"));
    enterField(s.ED_CODICEINI, QStringLiteral("ZZZ"));
    ASSERT_EQ(liste, QStringList{QStringLiteral("Articoli")});
    EXPECT_EQ(colonne.back(), (QStringList{QStringLiteral("Codice"), QStringLiteral("Descrizione"),
                                           QStringLiteral("Ubicazione"), QStringLiteral("Codice Fornitore")}));
    EXPECT_TRUE(s.ED_CODICEINI->text().isEmpty());
    // By description: a code is not a description.
    liste.clear();
    s.CB_TIPOORD->setCurrentIndex(1);
    pump();
    enterField(s.ED_CODICEINI, QStringLiteral("DADO M6"));
    EXPECT_TRUE(liste.isEmpty()) << liste.join(u'|').toStdString();
    EXPECT_EQ(s.ED_CODICEFIN->text(), QStringLiteral("DADO M6"));
    enterField(s.ED_CODICEINI, QStringLiteral("VITE"));
    ASSERT_EQ(liste, QStringList{QStringLiteral("Articoli")});
    EXPECT_EQ(colonne.back(), (QStringList{QStringLiteral("Descrizione"), QStringLiteral("Codice"),
                                           QStringLiteral("Codice Fornitore"), QStringLiteral("Ubicazione")}));
    // An agent not there.
    liste.clear();
    enterField(f.AE_COD_AGE, QStringLiteral("9"));
    ASSERT_EQ(liste, QStringList{QStringLiteral("Agenti")});
    EXPECT_EQ(colonne.back(), (QStringList{QStringLiteral("Agente"), QStringLiteral("Codice")}));
    EXPECT_TRUE(f.AE_COD_AGE->text().isEmpty());
}
