// The documents summary on the real widgets, read back from the PDF: an
// invoice with an exempt VAT slot and two instalments, a credit note
// (negative totals and exempt amount, no parcels), a receipt (one cancelled
// left out), a retail sale, the summary per ledger account; the cumulative
// list; the suppliers' documents with a return; the checks of the run.

#include "reports/riepiloghi/u_ssfatrie.h"

#include "selezioni/griglia_causali.h"

#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/scripted_services.h"
#include "support/disegnatore_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QCheckBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Ambiente_riepilogo
{
    ui::ScriptedServices servizi;
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    QTemporaryDir cartella;
    Stampe_pdf stampe{cartella.path()};
    std::unique_ptr<TFM_SSFATRIE> f;

    Ambiente_riepilogo()
    {
        Tabella causamag, fatture, totfat, effetti, ricevute, movmag, clienti, fornitor, piacon, ditta, tipostat,
            desccom;
        for (auto [t, n] :
             {std::pair{&causamag, "CAUSAMAG"}, std::pair{&fatture, "FATTURE"}, std::pair{&totfat, "TOTFAT"},
              std::pair{&effetti, "EFFETTI"}, std::pair{&ricevute, "RICEVUTE"}, std::pair{&movmag, "MOVMAG"},
              std::pair{&clienti, "CLIENTI"}, std::pair{&fornitor, "FORNITOR"}, std::pair{&piacon, "PIACON"},
              std::pair{&ditta, "DITTA"}, std::pair{&tipostat, "TIPOSTAT"}, std::pair{&desccom, "DESCCOM"}})
            apriTabella(*t, QString::fromLatin1(n));
        aggiungi(tipostat, {{"CODICE", QStringLiteral("AB")}, {"DESC", QStringLiteral("Abituali")}});
        aggiungi(desccom, {{"COMMESSA", 12}, {"DESCRIZION", QStringLiteral("Capannone est")}});
        const Valori esercizio{{"DI_DATAILA", QDate(2025, 1, 1)}, {"DI_DATAFLA", QDate(2025, 12, 31)}};
        if (ditta.RecCount() == 0)
            aggiungi(ditta, esercizio);
        else
            modifica(ditta, 1, esercizio);
        int k = 0;
        auto causale = [&](const char *desc, const char *tipo, Valori altri) {
            altri.push_back({"CODICE", ++k});
            altri.push_back({"DESC", QString::fromLatin1(desc)});
            altri.push_back({"TIPO", QString::fromLatin1(tipo)});
            aggiungi(causamag, altri);
        };
        causale("FATTURA", "F", {{"AGG_TF", QStringLiteral("S")}});
        causale("NOTA CREDITO", "N", {{"AGG_TF", QStringLiteral("S")}});
        causale("RICEVUTA", "I", {{"AGG_TF", QStringLiteral("S")}});
        causale("VENDITA BANCO", "V", {{"GIACENZA", QStringLiteral("-")}});
        causale("CARICO FORNITORE", "C", {{"CAR_VALORE", QStringLiteral("+")}, {"CLI_FOR", QStringLiteral("F")}});
        causale("RESO FORNITORE", "C", {{"CAR_VALORE", QStringLiteral("-")}, {"CLI_FOR", QStringLiteral("F")}});
        causale("FATTURA SENZA TOTALI", "F", {});
        aggiungi(clienti, {{"MMCC", 40}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Rossi srl")}});
        aggiungi(fornitor, {{"MMCC", 60}, {"SSSS", 2}, {"RAG_SOC", QStringLiteral("Bianchi spa")}});
        aggiungi(piacon, {{"PC_MMCC", 70}, {"PC_SSSS", 1}, {"PC_DESCRIZ", QStringLiteral("Ricavi vendite")}});
        auto fattura = [&](int n, int giorno, int causa, const char *tipo, double imp, double iva, int colli) {
            aggiungi(fatture, {{"NUMERO", n},
                               {"DATA", QDate(2025, 3, giorno)},
                               {"CODCAUSA", causa},
                               {"TIPO_CAUSA", QString::fromLatin1(tipo)},
                               {"MMCC", 40},
                               {"SSSS", 1},
                               {"TMER", imp},
                               {"TNET", imp},
                               {"TIMP", imp},
                               {"TIVA", iva},
                               {"TGEN", imp + iva},
                               {"COLLI", colli}});
        };
        fattura(1, 10, 1, "F", 150, 22, 2);
        fattura(2, 12, 2, "N", 50, 11, 1);
        // Invoice 1: 100 at 22 % and 50 exempt, revenue 150 on 70/1; taken over.
        aggiungi(totfat, {{"NUMERO", 1},
                          {"DATA", QDate(2025, 3, 10)},
                          {"CAUSAM", 1},
                          {"STATUS", 1},
                          {"C_IVA1", QStringLiteral("22")},
                          {"T_IMP1", 100},
                          {"T_IVA1", 22},
                          {"C_IVA2", QStringLiteral("E")},
                          {"T_IMP2", 50},
                          {"MMCC1", 70},
                          {"SSSS1", 1},
                          {"I_IMP1", 150}});
        aggiungi(totfat, {{"NUMERO", 2},
                          {"DATA", QDate(2025, 3, 12)},
                          {"CAUSAM", 2},
                          {"C_IVA1", QStringLiteral("E")},
                          {"T_IMP1", 50},
                          {"MMCC1", 70},
                          {"SSSS1", 1},
                          {"I_IMP1", 50}});
        for (int r = 0; r < 2; ++r)
            aggiungi(effetti, {{"NUMERO", 1}, {"DATA", QDate(2025, 3, 10)}, {"CAUSAM", 1}, {"T_RATA", 86}});
        // Receipt 1 with STATO 0, 2 cancelled (1), 3 with STATO left blank.
        for (auto [n, stato, imp] : {std::tuple{1, 0, 10.0}, std::tuple{2, 1, 10.0}, std::tuple{3, -1, 5.0}}) {
            Valori v{{"NUMERO", n}, {"DATA", QDate(2025, 3, 15)}, {"CODCAUSA", 3},     {"MMCC", 40}, {"SSSS", 1},
                     {"TIMP", imp}, {"TIVA", imp * 0.22},         {"TGEN", imp * 1.22}};
            if (stato >= 0)
                v.push_back({"STATO", stato});
            aggiungi(ricevute, v);
        }
        aggiungi(movmag, {{"N_REGISTRA", 5},
                          {"DATA_REG", QDate(2025, 3, 16)},
                          {"CAUSALE", 4},
                          {"TIPO", QStringLiteral("V")},
                          {"TIMP", 20},
                          {"TIVA", 4.4},
                          {"TGEN", 24.4}});
        for (auto [n, causa, tgen] : {std::tuple{33, 5, 200.0}, std::tuple{34, 6, 50.0}})
            aggiungi(movmag, {{"N_REGISTRA", n},
                              {"N_DOCUMENT", n},
                              {"DATA_REG", QDate(2025, 3, 6)},
                              {"DATA_DOC", QDate(2025, 3, 5)},
                              {"CAUSALE", causa},
                              {"TIPO", QStringLiteral("C")},
                              {"MMCC", 60},
                              {"SSSS", 2},
                              {"TIMP", tgen},
                              {"TGEN", tgen}});
        f = std::make_unique<TFM_SSFATRIE>();
        f->show();
        pump();
    }
    QString stampa()
    {
        const qsizetype prima = stampe.testi.size();
        press(f->ME_DATAELAB, Qt::Key_F10);
        pump();
        return stampe.testi.size() > prima ? stampe.testi.last() : QString();
    }
    QString ultimo() const { return servizi.prompts.texts().value(servizi.prompts.texts().size() - 1); }
};

void contiene(const QString &t, std::initializer_list<const char *> attesi)
{
    for (const char *a : attesi)
        EXPECT_TRUE(t.contains(QString::fromUtf8(a))) << a << "\n" << t.toStdString();
}

// The printed line holding the first word has every word, in this order.
void intestazione(const QString &t, std::initializer_list<const char *> parole)
{
    const QString primo = QString::fromUtf8(*parole.begin());
    QString riga;
    for (const QString &r : t.split(u'\n'))
        if (r.contains(primo)) {
            riga = r;
            break;
        }
    qsizetype da = 0;
    for (const char *p : parole) {
        const qsizetype i = riga.indexOf(QString::fromUtf8(p), da);
        EXPECT_GE(i, 0) << p << " in: " << riga.toStdString();
        if (i >= 0)
            da = i + 1;
    }
}

} // namespace

TEST(Ssfatrie, EveryColumnOfBothListsHasItsHeading)
{
    Ambiente_riepilogo a;
    TFM_SSFATRIE &f = *a.f;
    const QString t = a.stampa();
    ASSERT_FALSE(t.isEmpty()) << a.ultimo().toStdString();
    intestazione(t, {"Totale", "Costo del", "Rifer. numero"});
    intestazione(t, {"num.", "data", "sig.", "stato", "mc", "ss", "ragione sociale", "Colli", "documento", "imponibile",
                     "IVA", "effetti", "esente", "trasporto", "contr.", "offic."});
    f.CB_TIPOLISTA->setCurrentIndex(1);
    const QString r = a.stampa();
    ASSERT_FALSE(r.isEmpty()) << a.ultimo().toStdString();
    intestazione(r, {"CAUSALE", "numero", "Totale", "Costo"});
    intestazione(r, {"cod.", "descrizione", "doc.nti", "generale", "imponibile", "IVA", "spese", "netto", "sconti",
                     "merce", "esente", "effetti", "Colli", "trasporto"});
}

TEST(Ssfatrie, ClientiDettagliataERiepilogativa)
{
    Ambiente_riepilogo a;
    TFM_SSFATRIE &f = *a.f;
    const QStringList difetti = ui::layoutFaults(&f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    EXPECT_EQ(f.ME_DATAINI->text(), QStringLiteral("01.01.2025"));
    // Invoices only: causals 1 and 2 (7 does not update the totals).
    EXPECT_EQ(f.Causali()->Righe().size(), 2u);
    f.RB_RICEVUTE->click();
    f.RB_VENDITE->click();
    EXPECT_EQ(f.Causali()->Righe().size(), 4u);
    f.RB_RIEPILOGO->setChecked(true);
    const QString t = a.stampa();
    ASSERT_FALSE(t.isEmpty()) << a.ultimo().toStdString();
    // Totals: 172 - 61 + 12,20 + 6,10 + 24,40 = 153,70; taxable 150 - 50 +
    // 10 + 5 + 20 = 135; VAT 22 - 11 + 2,20 + 1,10 + 4,40 = 18,70; exempt
    // 50 - 50 = 0; the invoice's instalments 86 + 86 = 172. Account 70/1:
    // 150 - 50 = 100.
    contiene(t, {"RIEPILOGO DOCUMENTI CLIENTI",
                 "--> 1 FATTURA",
                 "--> 2 NOTA CREDITO",
                 "Totale tipo documento",
                 "Totale Fatture",
                 "Totale Note Credito",
                 "Totale Ricevute",
                 "Totale Vendita Banco",
                 "TOTALE GENERALE",
                 "153,70",
                 "135,00",
                 "18,70",
                 "-61,00",
                 "-50,00",
                 "172,00",
                 "Contab.",
                 "Da cont.",
                 "Rossi srl",
                 "RIEPILOGO PER CODICI CONTABILI",
                 "Ricavi vendite",
                 "100,00",
                 "Da Data : 01.01.2025 a Data : 31.12.2025"});
    // The cancelled receipt is left out, the ones with STATO 0 or blank
    // listed: 12,20 and 6,10, their causal and kind totals 18,30.
    EXPECT_EQ(t.count(QStringLiteral("12,20")), 1) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral(" 6,10")), 1) << t.toStdString();
    EXPECT_EQ(t.count(QStringLiteral("18,30")), 2) << t.toStdString();
    // Back to the defaults after the print.
    EXPECT_FALSE(f.RB_RICEVUTE->isChecked());

    // The cumulative list: one line per causal.
    f.RB_RICEVUTE->click();
    f.CB_TIPOLISTA->setCurrentIndex(1);
    const QString r = a.stampa();
    contiene(r, {"*** Riepilogativa ***", "Totale Generale", "FATTURA", "RICEVUTA", "129,30"});
    // The list's name is in the page heading, above the rows.
    EXPECT_LT(r.indexOf(QStringLiteral("*** Riepilogativa ***")), r.indexOf(QStringLiteral("Da Data :")))
        << r.toStdString();
}

TEST(Ssfatrie, FornitoriEControlli)
{
    Ambiente_riepilogo a;
    TFM_SSFATRIE &f = *a.f;
    // No kind: refused.
    f.RB_FATTURE->setChecked(false);
    EXPECT_TRUE(a.stampa().isEmpty());
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Selezionare almeno un tipo di documento."));
    // Dates out of order refused; a start without an end runs to the open end.
    f.RB_FATTURE->setChecked(true);
    f.ME_DATAINI->setDate(QDate(2025, 4, 1));
    f.ME_DATAFIN->setDate(QDate(2025, 3, 1));
    EXPECT_TRUE(a.stampa().isEmpty());
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Selezione date errata."));
    f.ME_DATAINI->setDate(QDate(2025, 1, 1));
    f.ME_DATAFIN->setDate(QDate());
    EXPECT_FALSE(a.stampa().isEmpty()) << a.ultimo().toStdString();
    // Suppliers: the load 200 and the return -50 = 150, no hand-over record.
    f.Azzera_variabili();
    f.CB_SELEZIONE->setCurrentIndex(1);
    f.CB_SELEZIONEChange();
    EXPECT_FALSE(f.RB_FATTURE->isEnabled());
    EXPECT_EQ(f.Causali()->Righe().size(), 2u);
    const QString t = a.stampa();
    ASSERT_FALSE(t.isEmpty()) << a.ultimo().toStdString();
    contiene(t, {"RIEPILOGO DOCUMENTI FORNITORI", "Bianchi spa", "200,00", "-50,00", "150,00", "***"});
    // The side over the account columns.
    EXPECT_TRUE(t.contains(QStringLiteral("Fornitore"))) << t.toStdString();
    // One supplier chosen: the heading names it with the customers' words.
    EXPECT_EQ(f.BTR_CLIENTE->toolTip(), QStringLiteral("Ricerca la ragione sociale"));
    f.CB_SELEZIONE->setCurrentIndex(1);
    f.CB_SELEZIONEChange();
    f.AE_MMCC->setFocus();
    pump();
    f.AE_MMCC->setText(QStringLiteral("60"));
    press(f.AE_MMCC, Qt::Key_Return);
    pump();
    f.AE_SSSS->setText(QStringLiteral("2"));
    press(f.AE_SSSS, Qt::Key_Return);
    pump();
    ASSERT_EQ(f.LB_D_CLIENTE->text().trimmed(), QStringLiteral("Bianchi spa"));
    const QString uno = a.stampa();
    EXPECT_TRUE(uno.contains(QStringLiteral("Cliente : Bianchi spa"))) << uno.toStdString();
    // The shipped template takes its title from the rows' tag too.
    Modelli_prova modelli({QStringLiteral("Documenti - Riepilogo.RTM")});
    ASSERT_TRUE(modelli.copiati);
    f.CB_SELEZIONE->setCurrentIndex(1);
    f.CB_SELEZIONEChange();
    const QString m = a.stampa();
    contiene(m, {"RIEPILOGO DOCUMENTI FORNITORI", "Bianchi spa", "150,00"});
    EXPECT_FALSE(m.contains(QStringLiteral("CLIENTI")));
}

// The account row names the side chosen in the combo; a status, category or
// job code that exists shows its description at once, one that does not
// opens its list (left with nothing: the code goes).
TEST(Ssfatrie, IlLatoNominaIlContoEICodiciCercati)
{
    Ambiente_riepilogo a;
    TFM_SSFATRIE &f = *a.f;
    showActive(&f);
    ASSERT_EQ(f.findChild<QLabel *>(QStringLiteral("LB_D_CLIFOR")), f.LB_D_CLIFOR);
    EXPECT_EQ(rowCaption(f, f.AE_MMCC), QStringLiteral("Cliente"));
    EXPECT_EQ(f.LB_D_CLIFOR->text(), QStringLiteral("Cliente"));
    focusOn(f.CB_SELEZIONE);
    press(f.CB_SELEZIONE, Qt::Key_Down);
    pump();
    ASSERT_EQ(f.CB_SELEZIONE->currentIndex(), 1);
    EXPECT_EQ(rowCaption(f, f.AE_MMCC), QStringLiteral("Fornitore"));
    EXPECT_EQ(f.LB_D_CLIFOR->text(), QStringLiteral("Fornitore"));
    EXPECT_FALSE(f.RB_FATTURE->isEnabled());
    // The accounts' list takes the row's caption.
    Lista_vista vista;
    driveModal({vistaLista(vista)});
    f.BTR_CLIENTE->click();
    pump();
    EXPECT_EQ(vista.titolo, QStringLiteral("Fornitore"));
    EXPECT_EQ(vista.colonne, (QStringList{QStringLiteral("mmcc"), QStringLiteral("ssss"), QStringLiteral("cliente"),
                                          QStringLiteral("località")}));
    focusOn(f.CB_SELEZIONE);
    press(f.CB_SELEZIONE, Qt::Key_Up);
    pump();
    EXPECT_EQ(rowCaption(f, f.AE_MMCC), QStringLiteral("Cliente"));
    driveModal({vistaLista(vista)});
    f.BTR_CLIENTE->click();
    pump();
    EXPECT_EQ(vista.titolo, QStringLiteral("Cliente"));
    // The reset clears the descriptions, its customer side names the row again.
    press(f.CB_SELEZIONE, Qt::Key_Down);
    pump();
    ASSERT_EQ(f.LB_D_CLIFOR->text(), QStringLiteral("Fornitore"));
    press(f.CB_SELEZIONE, Qt::Key_F4);
    pump();
    EXPECT_EQ(f.CB_SELEZIONE->currentIndex(), 0);
    EXPECT_EQ(f.LB_D_CLIFOR->text(), QStringLiteral("Cliente"));

    struct Caso
    {
        QWidget *campo;
        QLabel *descrizione;
        const char *testo;
        bool lista;
        const char *atteso;
    };
    for (const Caso &c :
         {Caso{f.ED_STATUS, f.LB_D_STATUS, "ab", false, "Abituali"}, Caso{f.ED_STATUS, f.LB_D_STATUS, "ZZ", true, ""},
          Caso{f.ED_CATEGORIA, f.LB_D_CATEGORIA, "AB", false, "Abituali"},
          Caso{f.ED_CATEGORIA, f.LB_D_CATEGORIA, "QQ", true, ""},
          Caso{f.AE_COMMESSA, f.LB_D_COMMESSA, "12", false, "Capannone est"},
          Caso{f.AE_COMMESSA, f.LB_D_COMMESSA, "99", true, ""}}) {
        const bool aperta = closeModalOf([&] { enterField(c.campo, QString::fromLatin1(c.testo)); });
        EXPECT_EQ(aperta, c.lista) << c.testo;
        EXPECT_EQ(c.descrizione->text().trimmed(), QString::fromUtf8(c.atteso)) << c.testo;
        if (c.lista) {
            EXPECT_TRUE(static_cast<QLineEdit *>(c.campo)->text().trimmed().isEmpty()) << c.testo;
        }
    }
}

// The status and category lists: their own captions, the code 60 wide.
TEST(Ssfatrie, ListeStatusECategoria)
{
    Ambiente_riepilogo a;
    TFM_SSFATRIE &f = *a.f;
    showActive(&f);
    for (auto [bottone, titolo] : {std::pair{f.BTR_STATUS, "Status"}, std::pair{f.BTR_CATEGORIA, "Categoria"}}) {
        QString visto;
        QStringList colonne;
        std::vector<int> larghezze;
        driveModal({[&](QWidget *d) {
            visto = d->windowTitle().trimmed();
            if (auto *v = listGrid(d))
                for (int c = 0; c < v->model()->columnCount(); ++c) {
                    colonne << v->model()->headerData(c, Qt::Horizontal).toString().toLower();
                    if (auto *t = qobject_cast<QTableView *>(v))
                        larghezze.push_back(t->columnWidth(c));
                    else if (auto *t = qobject_cast<QTreeView *>(v))
                        larghezze.push_back(t->columnWidth(c));
                }
            press(QApplication::focusWidget(), Qt::Key_Escape);
        }});
        bottone->click();
        pump();
        EXPECT_EQ(visto, QString::fromLatin1(titolo));
        EXPECT_EQ(colonne, (QStringList{QStringLiteral("codice"), QStringLiteral("descrizione")})) << titolo;
        // The last column stretches to the window.
        ASSERT_EQ(larghezze.size(), 2u) << titolo;
        EXPECT_EQ(larghezze[0], 60) << titolo;
        EXPECT_GE(larghezze[1], 230) << titolo;
    }
}

// Without the template files the designer opens on each list's built-in
// layout.
TEST(Ssfatrie, TheDesignerOpensOnTheBuiltInLayouts)
{
    Ambiente_riepilogo a;
    TFM_SSFATRIE &f = *a.f;
    for (const auto &[tipo, titolo] :
         {std::pair{0, "Documenti - Riepilogo"}, std::pair{1, "Documenti - Riepilogo Comulativa"}}) {
        SCOPED_TRACE(tipo);
        f.CB_TIPOLISTA->setCurrentIndex(tipo);
        f.Report().layout().title.clear();
        EXPECT_TRUE(Clicca_disegnatore(f.Image4, f.Report()).modale);
        EXPECT_EQ(f.Report().layout().title, QString::fromUtf8(titolo));
        EXPECT_TRUE(f.Report().templateFileName.isEmpty());
    }
}

// The shipped templates are the built-in layouts (the demo prints them).
TEST(Ssfatrie, TheShippedTemplatesAreTheBuiltInLayouts)
{
    const std::pair<const char *, QByteArray> modelli[] = {
        {"Documenti - Riepilogo.RTM", TFM_SSFATRIE::Layout_dettagliata()},
        {"Documenti - Riepilogo Comulativa.RTM", TFM_SSFATRIE::Layout_riepilogativa()}};
    for (const auto &[file, interno] : modelli) {
        const QString nome = QString::fromUtf8(file);
        if (const QString d = Differenza_modello(nome, interno); !d.isEmpty()) {
            QFile nuovo(QStringLiteral(VORN_BINARY_DIR "/") + nome);
            if (nuovo.open(QIODevice::WriteOnly))
                nuovo.write(interno);
            ADD_FAILURE() << d.toStdString() << "; the layout is in " << nuovo.fileName().toStdString();
        }
    }
}
