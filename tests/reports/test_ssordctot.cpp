// The orders' monthly summaries on the real widgets: counts and taxable
// amounts by month for each customer of the year, an order of another year,
// without a date or without its customer never counted, the range by name
// with an apostrophe, a partner filter, the year check, the print of either
// list type, the suppliers' twin.

#include "reports/ordini/u_ssordctot.h"

#include "selezioni/lista_selezione.h"
#include "selezioni/selezione_partner.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/scripted_services.h"
#include "support/ganci_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>

#include "platform/report/report_model.h"
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

// Fixture shared by the customers' and the suppliers' form: it seeds a 2025 working area, opens
// the form given as Form and reads its list by column name. A test changes the selections on f,
// calls conferma, then looks at Risultato, at the cells and at the last message. The seeded rows
// are the source of the totals the tests expect, so a new or changed order here moves those
// numbers.
template <class Form> struct Ambiente_riepilogo
{
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    // Declared last, so it is destroyed first: the form goes while the services and the working
    // area still exist.
    std::unique_ptr<Form> f;

    Ambiente_riepilogo()
    {
        Tabella ditta, clienti, fornitor, ordcli, ordfor;
        apriTabella(ditta, QStringLiteral("DITTA"));
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        apriTabella(fornitor, QStringLiteral("FORNITOR"));
        apriTabella(ordcli, QStringLiteral("ORDCLI"));
        apriTabella(ordfor, QStringLiteral("ORDFOR"));
        aggiungi(ditta, {{"DI_RAGIONE", QStringLiteral("ROSSI SRL")}, {"DI_ANNOLAV", 2025}});
        aggiungi(
            clienti,
            {{"MMCC", 40}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Rossi srl")}, {"STATUS", QStringLiteral("AA")}});
        aggiungi(clienti, {{"MMCC", 40}, {"SSSS", 2}, {"RAG_SOC", QStringLiteral("D'Angelo snc")}});
        aggiungi(clienti, {{"MMCC", 40}, {"SSSS", 3}, {"RAG_SOC", QStringLiteral("Verdi spa")}});
        aggiungi(fornitor, {{"MMCC", 60}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Neri snc")}});
        // Adds one customer order. An invalid date leaves the DATA field out of the record
        // altogether, which is how order 5 comes to be undated.
        auto cliente = [&](int n, QDate d, int mmcc, int ssss, double timp, double tprov) {
            Valori v{{"NUMERO", n}, {"MMCC", mmcc}, {"SSSS", ssss}, {"TIMP", timp}, {"TPROV", tprov}};
            if (d.isValid())
                v.emplace_back("DATA", d);
            aggiungi(ordcli, v);
        };
        // The three orders that count for 2025: Rossi gets 100 + 50.5 = 150.50 with 5 + 2.5 = 7.50
        // of TPROV, D'Angelo 1234.40, and the list 1384.90. Verdi has no order, so a correct list
        // has two rows, not three.
        cliente(1, QDate(2025, 3, 5), 40, 1, 100, 5);
        cliente(2, QDate(2025, 3, 20), 40, 1, 50.5, 2.5);
        cliente(3, QDate(2025, 6, 10), 40, 2, 1234.4, 0);
        cliente(4, QDate(2024, 12, 31), 40, 1, 999, 0); // another year
        cliente(5, QDate(), 40, 1, 999, 0);             // no date
        cliente(6, QDate(2025, 6, 1), 99, 9, 999, 0);   // no such customer
        // The supplier's two April orders add up to 30 + 12.25 = 42.25; they carry no TPROV.
        aggiungi(ordfor, {{"NUMERO", 1}, {"DATA", QDate(2025, 4, 2)}, {"MMCC", 60}, {"SSSS", 1}, {"TIMP", 30}});
        aggiungi(ordfor, {{"NUMERO", 2}, {"DATA", QDate(2025, 4, 9)}, {"MMCC", 60}, {"SSSS", 1}, {"TIMP", 12.25}});
        // Created only after the rows are in: the form already shows the first and last customer
        // of the range when it opens, and those come from the seeded table.
        f = std::make_unique<Form>();
        f->show();
        pump();
    }
    // Finds a column's position from its name without the DBG_LIS prefix, or -1 if the list has no
    // such column. The suppliers' test relies on the -1 to prove that a column is absent.
    int colonna(const char *nome) const
    {
        const auto &c = f->Lista()->Righe().columns();
        for (size_t i = 0; i < c.size(); ++i)
            if (c[i].name == QStringLiteral("DBG_LIS") + QString::fromLatin1(nome))
                return int(i);
        return -1;
    }
    // Gives the text as displayed, so expectations use the Italian format, with a point for
    // thousands and a comma for decimals.
    QString cella(int riga, const char *nome) const
    {
        return f->Lista()->griglia->gridModel()->index(riga, colonna(nome)).data().toString();
    }
    QString piede(const char *nome) const { return f->Lista()->griglia->footerText(colonna(nome)).trimmed(); }
    // Ask only for columns that exist: the -1 of colonna would turn into a huge index here.
    bool visibile(const char *nome) const { return f->Lista()->Righe().columns().at(size_t(colonna(nome))).visible; }
    // Confirms the selections with F10 and lets the pending events run, so that the result, the
    // list and any message can be read straight after.
    void conferma()
    {
        press(f->ME_DATAELAB, Qt::Key_F10);
        pump();
    }
    // Last text put to the user, or an empty string if there was none. Many assertions append it,
    // so that a refused confirm shows its reason in the test output.
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
};

} // namespace

TEST(Ssordctot, PerNumeroEPerValore)
{
    Ambiente_riepilogo<TFM_SSORDCTOT> a;
    TFM_SSORDCTOT &f = *a.f;
    const QStringList difetti = ui::layoutFaults(&f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    EXPECT_EQ(f.AE_ANNO->text(), QStringLiteral("2025"));
    // The preset range follows the codes, not the names: 40/1 is Rossi and 40/3 is Verdi, whereas
    // by name it would begin with D'Angelo. The names come out in capitals although they were
    // added in mixed case.
    EXPECT_EQ(f.Partner().ED_DANOME->text(), QStringLiteral("ROSSI SRL"));
    EXPECT_EQ(f.Partner().ED_ANOME->text(), QStringLiteral("VERDI SPA"));
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    ASSERT_EQ(f.Lista()->Righe().rowCount(), 2);
    // Rossi: two orders in March; D'Angelo one in June. The other year's,
    // the undated one and the one without its customer do not count.
    EXPECT_EQ(a.cella(0, "RAG_SOC"), QStringLiteral("ROSSI SRL"));
    EXPECT_EQ(a.cella(0, "TMAR"), QStringLiteral("2"));
    // A month without orders stays blank and does not show a zero.
    EXPECT_EQ(a.cella(0, "TGEN"), QString());
    EXPECT_EQ(a.cella(0, "TTOT"), QStringLiteral("2"));
    EXPECT_EQ(a.cella(0, "TIMP1"), QStringLiteral("150,50"));
    EXPECT_EQ(a.cella(0, "TPRO"), QStringLiteral("7,50"));
    EXPECT_EQ(a.cella(1, "TGIU"), QStringLiteral("1"));
    // The footers add up the rows: 2 + 1 orders, and 150.50 + 1234.40 = 1384.90.
    EXPECT_EQ(a.piede("TTOT"), QStringLiteral("3"));
    EXPECT_EQ(a.piede("TIMP1"), QStringLiteral("1.384,90"));
    // The list type decides which total columns are visible: TTOT by number, TIMP by value. The
    // hidden ones remain in the list, so their cells can still be read.
    EXPECT_TRUE(a.visibile("TTOT"));
    EXPECT_FALSE(a.visibile("TIMP"));
    EXPECT_EQ(f.Lista()->griglia->bands().at(1).caption, QStringLiteral(" Riepilogo Ordini per NUMERO"));

    // By value: the months' taxable amounts without decimals.
    f.Azzera_variabili();
    f.CB_TIPOLISTA->setCurrentIndex(1);
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    // March is 150.5 and must show 151: a half goes up, where rounding to the even number would
    // give 150. June's 1234.4 goes down to 1.234.
    EXPECT_EQ(a.cella(0, "TMAR"), QStringLiteral("151"));
    EXPECT_EQ(a.cella(1, "TGIU"), QStringLiteral("1.234"));
    // By value the count of orders is read from TTOT1, while TPRO keeps its two decimals.
    EXPECT_EQ(a.cella(0, "TTOT1"), QStringLiteral("2"));
    EXPECT_EQ(a.cella(0, "TPRO"), QStringLiteral("7,50"));
    EXPECT_TRUE(a.visibile("TIMP"));
    EXPECT_FALSE(a.visibile("TIMP1"));
    EXPECT_EQ(f.Lista()->griglia->bands().at(1).caption, QStringLiteral(" Riepilogo Ordini per VALORE"));

    // By name, the apostrophe typed as stored.
    f.Azzera_variabili();
    f.Partner().CB_TIPOORD->setCurrentIndex(1);
    // Both ends hold the same name, so exactly one customer can match; the apostrophe has to get
    // through the selection without breaking it.
    f.Partner().ED_DANOME->setText(QStringLiteral("D'ANGELO SNC"));
    f.Partner().ED_ANOME->setText(QStringLiteral("D'ANGELO SNC"));
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    ASSERT_EQ(f.Lista()->Righe().rowCount(), 1);
    EXPECT_EQ(a.cella(0, "RAG_SOC"), QStringLiteral("D'ANGELO SNC"));

    // A partner filter: the status of Rossi.
    f.Azzera_variabili();
    // Only Rossi was added with a status. D'Angelo also has an order in 2025 and would make a
    // second row if the filter were ignored.
    f.findChild<QLineEdit *>(QStringLiteral("ED_STATUS"))->setText(QStringLiteral("AA"));
    a.conferma();
    ASSERT_TRUE(f.Risultato());
    EXPECT_EQ(f.Lista()->Righe().rowCount(), 1);

    // Any year 1980..2030, read by date in the working area's orders.
    f.Azzera_variabili();
    // The years just outside both limits and one that is not a number. Each must give no result,
    // the same message, and the focus back on the year field.
    for (const char *anno : {"1979", "2031", "20X5"}) {
        f.AE_ANNO->setText(QString::fromLatin1(anno));
        a.conferma();
        EXPECT_FALSE(f.Risultato()) << anno;
        EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Selezione Anno errata.")) << anno;
        EXPECT_EQ(QApplication::focusWidget(), f.AE_ANNO) << anno;
    }
    // 2024: Rossi's order of 31.12.2024.
    f.AE_ANNO->setText(QStringLiteral("2024"));
    // Confirmed straight after the refused years, with no reset between: a refusal must not block
    // the next valid year. Order 4, left out of the 2025 list, is now the only one counted.
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    ASSERT_EQ(f.Lista()->Righe().rowCount(), 1);
    EXPECT_EQ(a.cella(0, "TDIC"), QStringLiteral("1"));
    // 2020, a year without an area of its own: taken, without orders.
    f.Azzera_variabili();
    // A valid year with nothing in it gets its own message, distinct from the one for a wrong
    // year.
    f.AE_ANNO->setText(QStringLiteral("2020"));
    a.conferma();
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Ordini inesistenti con le selezioni impostate."));
}

// F9 prints directly, with no F10 before it. Each print adds one text to stampe.testi, so its size
// tells whether something was printed or refused.
TEST(Ssordctot, StampaEModelloPerValore)
{
    Ambiente_riepilogo<TFM_SSORDCTOT> a;
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    TFM_SSORDCTOT &f = *a.f;
    // No template in the models' folder: "Per Numero" prints its own layout.
    Sessione_corrente().Area_modelli = cartella.path();
    press(f.ME_DATAELAB, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe.testi.size(), 1) << a.ultimo().toStdString();
    const QString t = stampe.testi.at(0);
    // The year 2025 is printed as the full period from the first of January to the last of
    // December, and the total matches the footer of the list on screen.
    for (const char *atteso : {"RIEPILOGO ORDINI CLIENTI PER QTA'", "per codice", "ROSSI SRL", "150,50",
                               "Periodo elaborato dal 01.01.2025 - 31.12.2025", "Totale", "1.384,90"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
    // "Per Valore" needs its template.
    f.CB_TIPOLISTA->setCurrentIndex(1);
    press(f.ME_DATAELAB, Qt::Key_F9);
    pump();
    // Still one text: the refused print must leave nothing behind, only the message naming the
    // missing template.
    EXPECT_EQ(stampe.testi.size(), 1);
    EXPECT_EQ(a.ultimo(),
              QStringLiteral("ATTENZIONE !\n\nIl modello di stampa \" Ordini Clienti - Riepilogo per valore "
                             "\"\nnon esiste. Impossibile effettuare la lista."));
    // With the shipped templates it prints.
    Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
    f.CB_TIPOLISTA->setCurrentIndex(1);
    press(f.ME_DATAELAB, Qt::Key_F9);
    pump();
    ASSERT_EQ(stampe.testi.size(), 2) << a.ultimo().toStdString();
    EXPECT_TRUE(stampe.testi.at(1).contains(QStringLiteral("RIEPILOGO ORDINI CLIENTI PER VALORE")));
}

// The suppliers' form has neither the agent filter nor the TPRO column; the rest of the summary
// works as for customers.
TEST(Ssordctot, FornitoriSenzaProvvigione)
{
    Ambiente_riepilogo<TFM_SSORDFTOT> a;
    TFM_SSORDFTOT &f = *a.f;
    EXPECT_EQ(f.windowTitle(), QStringLiteral(" Ordini Fornitori - Riepilogo per Quantità e Valori"));
    EXPECT_EQ(f.findChild<QLineEdit *>(QStringLiteral("AE_COD_AGE")), nullptr);
    EXPECT_EQ(a.colonna("TPRO"), -1);
    a.conferma();
    ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
    ASSERT_EQ(f.Lista()->Righe().rowCount(), 1);
    EXPECT_EQ(a.cella(0, "RAG_SOC"), QStringLiteral("NERI SNC"));
    EXPECT_EQ(a.cella(0, "TAPR"), QStringLiteral("2"));
    EXPECT_EQ(a.cella(0, "TIMP1"), QStringLiteral("42,25"));
}

// The date of the print comes after the partner's filters and before the
// year in the Enter walk.
template <class Form> void Data_dopo_i_filtri(const char *ultimo_filtro)
{
    Ambiente_riepilogo<Form> a;
    Form &f = *a.f;
    // The word template is required because the type of f depends on Form; without it the < would
    // be read as less-than.
    auto *filtro = f.template findChild<QLineEdit *>(QString::fromLatin1(ultimo_filtro));
    ASSERT_NE(filtro, nullptr);
    focusOn(filtro);
    QList<QWidget *> giro;
    for (int i = 0; i < 3; ++i) {
        // The key goes to whichever widget has the focus now, so each step starts where the
        // previous one ended.
        press(QApplication::focusWidget(), Qt::Key_Return);
        pump();
        giro << QApplication::focusWidget();
    }
    EXPECT_EQ(giro, (QList<QWidget *>{f.ME_DATAELAB, f.AE_ANNO, f.ED_SIGLA})) << ultimo_filtro;
}

TEST(Ssordctot, LaDataElaborazioneDopoIFiltri)
{
    // The last filter differs between the two forms, so each call names its own; a filter added
    // after it changes the name to pass here.
    Data_dopo_i_filtri<TFM_SSORDCTOT>("AE_COD_REG");
    Data_dopo_i_filtri<TFM_SSORDFTOT>("ED_STATUS");
}

// The range by code or by name: the other way's inputs disabled; an
// unknown pair opens the customers' own list (three columns, the name
// first by name), and the list left without a choice empties that end.
TEST(Ssordctot, LIntervalloDeiClienti)
{
    Ambiente_riepilogo<TFM_SSORDCTOT> a;
    TFM_SSORDCTOT &f = *a.f;
    Selezione_partner &p = f.Partner();
    EXPECT_TRUE(p.AE_DAMMCC->isEnabled());
    EXPECT_TRUE(p.AE_ASSSS->isEnabled());
    EXPECT_FALSE(p.ED_DANOME->isEnabled());
    EXPECT_FALSE(p.ED_ANOME->isEnabled());
    Ganci_salvati ganci;
    QStringList liste;
    std::vector<QStringList> colonne;
    // Stands in for the list window: it notes the title and the column captions, then returns 0,
    // which the form takes as a list left without a choice.
    Ganci_lib().liste.lista = [&](Tabella &, const Parametri_lista &l) {
        liste << l.titolo;
        QStringList c;
        for (const Colonna_lista_generica &x : l.colonne)
            c << x.didascalia;
        colonne.push_back(c);
        return 0;
    };
    enterField(p.AE_DAMMCC, QStringLiteral("40"));
    // The seeded customers are 40/1 to 40/3, so 40/9 is unknown. The two entries together must
    // open the list once, not once per field.
    enterField(p.AE_DASSSS, QStringLiteral("9"));
    ASSERT_EQ(liste, QStringList{QStringLiteral("Clienti")});
    EXPECT_EQ(colonne.back(),
              (QStringList{QStringLiteral("MMCC"), QStringLiteral("SSSS"), QStringLiteral("Ragione Sociale")}));
    EXPECT_TRUE(p.AE_DAMMCC->text().isEmpty());
    EXPECT_TRUE(p.AE_DASSSS->text().isEmpty());
    EXPECT_TRUE(p.ED_DANOME->text().isEmpty());
    // The end keeps its own customer.
    EXPECT_EQ(p.ED_ANOME->text(), QStringLiteral("VERDI SPA"));

    p.CB_TIPOORD->setCurrentIndex(1);
    pump();
    EXPECT_FALSE(p.AE_DAMMCC->isEnabled());
    EXPECT_FALSE(p.AE_ASSSS->isEnabled());
    EXPECT_TRUE(p.ED_DANOME->isEnabled());
    EXPECT_TRUE(p.ED_ANOME->isEnabled());
    enterField(p.ED_ANOME, QStringLiteral("ZETA"));
    // More than one further opening is accepted here; the check that follows looks at the latest
    // one.
    ASSERT_GE(liste.size(), 2);
    EXPECT_EQ(colonne.back(),
              (QStringList{QStringLiteral("Ragione Sociale"), QStringLiteral("MMCC"), QStringLiteral("SSSS")}));
    EXPECT_TRUE(p.ED_ANOME->text().isEmpty());
}

// The shipped template files and the layouts built into the code must stay equal, so a change to
// either has to be made in both. They are compared after parsing, not as raw XML text.
TEST(Ssordctot, IModelliSonoILayoutInterni)
{
    for (bool cliente : {true, false}) {
        const QString nome = (cliente ? QStringLiteral("Ordini Clienti") : QStringLiteral("Ordini Fornitori")) +
                             QStringLiteral(" - Riepilogo.RTM");
        QFile file(QStringLiteral(VORN_SOURCE_DIR "/models/") + nome);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << nome.toStdString();
        report::ReportTemplate spedito, interno;
        QString errore;
        ASSERT_TRUE(report::fromXml(file.readAll(), spedito, &errore)) << errore.toStdString();
        ASSERT_TRUE(report::fromXml(Riepilogo_ordini::Layout_riepilogo(cliente), interno, &errore))
            << errore.toStdString();
        EXPECT_TRUE(spedito == interno) << nome.toStdString();
    }
}

// What failed is told: tables held by another workstation as held, a
// damaged table as damaged (not as held elsewhere).
TEST(Ssordctot, AFailureIsToldForWhatItIs)
{
    Ambiente_riepilogo<TFM_SSORDCTOT> a;
    TFM_SSORDCTOT &f = *a.f;
    const QString esclusivo =
        QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri utenti. Impossibile proseguire");
    {
        Tabella tenuta(QStringLiteral("ORDCLI"));
        ASSERT_TRUE(
            Apri_file_tabella(tenuta, true, QStringLiteral("ORDCLI.DBF"), {}, AreaDiLavoro::q(a.area.anno()), true));
        a.conferma();
        EXPECT_FALSE(f.Risultato());
        EXPECT_EQ(a.ultimo(), esclusivo);
    }
    QString nome;
    // The file name is matched without regard to case, since its case on disk may differ from the
    // one asked for. If nothing matches, nome stays empty and the open below stops the test.
    for (const QString &n : QDir(AreaDiLavoro::q(a.area.anno())).entryList(QDir::Files))
        if (n.compare(QStringLiteral("ORDCLI.DBF"), Qt::CaseInsensitive) == 0)
            nome = QDir(AreaDiLavoro::q(a.area.anno())).filePath(n);
    QFile dbf(nome);
    // ReadWrite keeps the existing content; opening with WriteOnly alone would truncate the table,
    // and the damage would be of another kind.
    ASSERT_TRUE(dbf.open(QIODevice::ReadWrite)) << nome.toStdString();
    // The header length past the end of the file.
    dbf.seek(8);
    // The length is stored low byte first, so these two bytes read as 0x7FFF = 32767, far more
    // than a table of six orders occupies.
    dbf.write(QByteArray("\xff\x7f", 2));
    dbf.close();
    a.conferma();
    EXPECT_FALSE(f.Risultato());
    const QString testo = a.ultimo();
    // The message must change along with the cause: first the word for exclusive use has to be
    // absent, then the text must speak of damage and name the table concerned.
    EXPECT_NE(testo, esclusivo);
    EXPECT_FALSE(testo.contains(QStringLiteral("esclusivo"))) << testo.toStdString();
    EXPECT_TRUE(testo.startsWith(QStringLiteral("ATTENZIONE !\n\nErrore di apertura SQL."))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("danneggiat"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("ORDCLI"), Qt::CaseInsensitive)) << testo.toStdString();
}
