// The article labels: the rounding rules and the raw template's
// placeholders as case tables; the form on the real widgets: an invoice's
// rows (quantity cut to whole labels, discounts, a code of the wrong
// length refused, a prefix ".7" kept), a price list with rounding down, the
// quantity typed and refused, the typing rules, Space and Enter in the
// rows, the raw text written byte by byte into an
// allowed port file, a port outside the allowed ones refused, the sheet
// print read back from the PDF, the template saved by the editor.

#include "reports/comune/etichette_articoli.h"
#include "reports/riepiloghi/u_ssfatxbar.h"

#include "selezioni/lista_selezione.h"

#include "lib/archivi/sessione.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/scripted_services.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>

using namespace vorn;
using namespace vorn::test;

TEST(EtichetteArticoli, Arrotondamenti)
{
    using A = Arrotondamento_etichetta;
    struct Caso
    {
        double p;
        int decimali;
        A modo;
        double atteso;
    } casi[] = {
        {1.2345, 2, A::Matematico, 1.23}, // to the nearest: the third decimal is 4
        {1.25, 1, A::Matematico, 1.3},    {1.2, 2, A::Per_eccesso, 1.2},  {1.21, 1, A::Per_eccesso, 1.3},
        {10.40, 0, A::Per_difetto, 10},   {10.99, 0, A::Per_difetto, 10}, // down is down
        {10.01, 0, A::Per_eccesso, 11},   {-2.5, 0, A::Matematico, -3},
    };
    for (const Caso &c : casi)
        EXPECT_DOUBLE_EQ(Arrotonda_etichetta(c.p, c.decimali, c.modo), c.atteso) << c.p << " " << c.decimali;
}

namespace {

// A placeholder of 55 characters.
QString nv(const char *campo, const char *fonte, char tipo, int larghezza, const char *picture = "")
{
    const QString s = QStringLiteral("[NV]") + QString::fromLatin1(campo).leftJustified(10) + u'|' +
                      QString::fromLatin1(fonte).leftJustified(8) + u'|' + QChar::fromLatin1(tipo) + u'|' +
                      QString::number(larghezza).rightJustified(2) + QStringLiteral("| 0|") +
                      QString::fromLatin1(picture).leftJustified(18) + QStringLiteral("[/NV]");
    EXPECT_EQ(s.size(), 55);
    return s;
}

} // namespace

TEST(EtichetteArticoli, Segnaposto)
{
    const Valore_etichetta valori = [](const QString &fonte, const QString &campo) -> std::optional<QString> {
        if (fonte != u"_ARTXBAR")
            return std::nullopt;
        if (campo == u"CORTO")
            return QStringLiteral("AB");
        if (campo == u"LUNGO")
            return QStringLiteral("ABCDEFG");
        if (campo == u"QTA")
            return QStringLiteral("     4");
        if (campo == u"PREZZO")
            return QStringLiteral("1234.5");
        return QStringLiteral("[NV]") + QString(51, u'x'); // a value is never read as a placeholder
    };
    struct Caso
    {
        QString modello, atteso, errore;
    };
    const Caso casi[] = {
        {nv("CORTO", "_ARTXBAR", 'C', 5) + u'|', QStringLiteral("AB   |"), {}},
        {nv("LUNGO", "_ARTXBAR", 'C', 5) + u'|', QStringLiteral("ABCDE|"), {}},
        {nv("QTA", "_ARTXBAR", 'N', 0) + u'\n', QStringLiteral("4\n"), {}},
        {QStringLiteral("P:") + nv("PREZZO", "_ARTXBAR", 'N', 0, "@ZE 999.999,99"), QStringLiteral("P:1.234,50"), {}},
        {nv("ALTRO", "_ARTXBAR", 'C', 0), QStringLiteral("[NV]") + QString(51, u'x'), {}},
        {nv("X", "BOLLE", 'C', 3),
         {},
         QStringLiteral("ATTENZIONE ! Errore nella compilazione dell'etichetta (Fonte Dati)")},
        {nv("QTA", "_ARTXBAR", 'L', 3),
         {},
         QStringLiteral("ATTENZIONE ! Errore nella compilazione dell'etichetta (Tipo Campo)")},
        {nv("QTA", "_ARTXBAR", 'N', 0, "\",\"X\")+(\""),
         {},
         QStringLiteral("ATTENZIONE ! Errore nella compilazione dell'etichetta (Formato)")},
    };
    for (const Caso &c : casi) {
        QString testo, errore;
        EXPECT_EQ(Compila_etichetta(c.modello, valori, testo, errore), c.errore.isEmpty()) << c.modello.toStdString();
        EXPECT_EQ(errore, c.errore);
        if (c.errore.isEmpty()) {
            EXPECT_EQ(testo, c.atteso);
        }
    }
    const Modello_etichetta m =
        Leggi_modello_etichetta({QStringLiteral("LPT1:"), QStringLiteral("A"), QStringLiteral("B")});
    EXPECT_EQ(m.porta, QStringLiteral("LPT1:"));
    EXPECT_EQ(m.testo, QStringLiteral("A\nB\n"));
    EXPECT_TRUE(Leggi_modello_etichetta({QStringLiteral("lpt1:"), QStringLiteral("A")}).porta.isEmpty());
}

// Esc is polled before each search for a placeholder, the last one that
// finds none included; leaving stops with no message.
TEST(EtichetteArticoli, EscTraISegnaposto)
{
    const Valore_etichetta valori = [](const QString &, const QString &) -> std::optional<QString> {
        return QStringLiteral("v");
    };
    const QString modello = nv("A", "_ARTXBAR", 'C', 0) + u'-' + nv("B", "_ARTXBAR", 'C', 0) + u'\n';
    int domande = 0;
    QString testo, errore;
    EXPECT_TRUE(Compila_etichetta(modello, valori, testo, errore, [&domande] { return ++domande < 0; }));
    EXPECT_EQ(testo, QStringLiteral("v-v\n"));
    EXPECT_EQ(domande, 3);
    // Leaving at the second search: the first value is in, the print stops.
    domande = 0;
    EXPECT_FALSE(Compila_etichetta(modello, valori, testo, errore, [&domande] { return ++domande == 2; }));
    EXPECT_TRUE(errore.isEmpty());
}

namespace {

struct Ambiente_etichette
{
    ui::ScriptedServices servizi;
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    Modelli_prova modelli;
    QTemporaryDir cartella;
    Stampe_pdf stampe{cartella.path()};
    std::unique_ptr<TFM_SSFATXBAR> f;

    Ambiente_etichette()
    {
        Tabella causamag, fatture, fatmov, articoli, clienti, tab_mag;
        for (auto [t, n] :
             {std::pair{&causamag, "CAUSAMAG"}, std::pair{&fatture, "FATTURE"}, std::pair{&fatmov, "FATMOV"},
              std::pair{&articoli, "ARTICOLI"}, std::pair{&clienti, "CLIENTI"}, std::pair{&tab_mag, "TAB_MAG"}})
            apriTabella(*t, QString::fromLatin1(n));
        if (tab_mag.RecCount() == 0)
            aggiungi(tab_mag, {{"BARRE_LUN", 13}});
        else
            modifica(tab_mag, 1, {{"BARRE_LUN", 13}});
        aggiungi(causamag, {{"CODICE", 1},
                            {"DESC", QStringLiteral("FATTURA")},
                            {"TIPO", QStringLiteral("F")},
                            {"CLI_FOR", QStringLiteral("C")},
                            {"CONTA_DC", 1}});
        aggiungi(causamag, {{"CODICE", 2}, {"DESC", QStringLiteral("NOTA")}, {"TIPO", QStringLiteral("N")}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("V1")},
                            {"CODICEBAR", QStringLiteral("8001234567895")},
                            {"PREZZO_1", 10.99},
                            {"SCONTOL_1", 10}});
        aggiungi(articoli, {{"CODICE", QStringLiteral("V2")}, {"CODICEBAR", QStringLiteral("123456789012")}});
        aggiungi(clienti, {{"MMCC", 40}, {"SSSS", 1}, {"RAG_SOC", QStringLiteral("Rossi srl")}});
        const QDate d(2025, 3, 2);
        aggiungi(fatture, {{"NUMERO", 5},
                           {"DATA", d},
                           {"CODCAUSA", 1},
                           {"TIPO_CAUSA", QStringLiteral("F")},
                           {"MMCC", 40},
                           {"SSSS", 1},
                           {"SCONTO1", 10}});
        aggiungi(fatture, {{"NUMERO", 6}, {"DATA", d}, {"CODCAUSA", 2}, {"TIPO_CAUSA", QStringLiteral("N")}});
        auto riga = [&](const char *tipo, const char *art, double qta, double prezzo) {
            aggiungi(fatmov, {{"NUMERO", 5},
                              {"DATA", d},
                              {"CODCAUSA", 1},
                              {"TIPO", QString::fromLatin1(tipo)},
                              {"ARTICOLO", QString::fromLatin1(art)},
                              {"DESC", QStringLiteral("Descr ") + QString::fromLatin1(art)},
                              {"QTA", qta},
                              {"PREZZO", prezzo}});
        };
        riga("A", "V1", 2.9, 20);
        riga("A", "V2", 1, 5);
        riga("D", ".3", 0, 0);
        riga("A", ".7X", 1, 3);
        f = std::make_unique<TFM_SSFATXBAR>();
        f->show();
        pump();
    }
    int colonna(const char *c) const { return f->Dettaglio()->Colonna(QString::fromLatin1(c)); }
    QStringList righe(const char *c) const
    {
        QStringList v;
        for (const auto &r : f->Dettaglio()->Righe().rows())
            v << r.values[size_t(colonna(c))].toString();
        return v;
    }
    // F10 with the answers given, then the invoice opened.
    void apri(std::deque<int> risposte)
    {
        servizi.prompts.answers = std::move(risposte);
        press(f->ME_DATAELAB, Qt::Key_F10);
        pump();
        ASSERT_TRUE(f->Risultato()) << servizi.prompts.texts().join(u'|').toStdString();
        ui::DataGrid *g = f->Lista()->griglia;
        g->setCurrentIndex(g->gridModel()->index(0, 0));
        press(g, Qt::Key_Return);
        pump();
    }
    QString ultimo() const { return servizi.prompts.texts().value(servizi.prompts.texts().size() - 1); }
};

} // namespace

TEST(Ssfatxbar, RigheModificaEStampaSuPorta)
{
    Ambiente_etichette a;
    TFM_SSFATXBAR &f = *a.f;
    const QStringList difetti = ui::layoutFaults(&f);
    EXPECT_TRUE(difetti.isEmpty()) << difetti.join(u'\n').toStdString();
    // A raw template: the port is a file of the workstation's folder.
    f.MM_STAMPA->setPlainText(QStringLiteral("LPTPROVA.TXT\nART:") + nv("ARTICOLO", "_ARTXBAR", 'C', 8) +
                              QStringLiteral(" P:") + nv("PREZZO", "_ARTXBAR", 'N', 0, "@ZE 999.999,99") +
                              QStringLiteral("\nQ:") + nv("QTA", "_ARTXBAR", 'N', 0) + QStringLiteral(" C:") +
                              nv("RAG_SOC", "CLIENTI", 'C', 10) + QStringLiteral(" N:") +
                              nv("NUMERO", "FATTURE", 'N', 0));
    f.Azzera_variabili();
    EXPECT_TRUE(f.Modo_porta());
    a.apri({ui::IDYES});
    EXPECT_EQ(a.servizi.prompts.calls.at(0).text,
              QStringLiteral("ATTENZIONE !\n\nSi vuole effettuare la stampa su porta parallela diretta ?"));
    ASSERT_TRUE(f.Dettaglio_davanti());
    // Invoice 5 only (the credit note is never listed). V1: 2,9 -> 2
    // labels, 20 less the invoice's 10 % = 18,00; V2's 12 figures refused
    // (13 required); ".7X" kept by the prefix rule, without article.
    EXPECT_EQ(a.righe("ARTICOLO"), (QStringList{QStringLiteral("V1"), QStringLiteral("V2"), QStringLiteral(".7X")}));
    EXPECT_EQ(a.righe("QTA"), (QStringList{QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("1")}));
    EXPECT_EQ(a.righe("PREZZO"), (QStringList{QStringLiteral("18"), QStringLiteral("4.5"), QStringLiteral("2.7")}));
    EXPECT_EQ(a.righe("PREZZOSEL").at(0), QStringLiteral("20"));
    EXPECT_EQ(a.righe("CODICEBAR"), (QStringList{QStringLiteral("8001234567895"), QString(), QString()}));
    EXPECT_EQ(a.righe("OKBAR"), (QStringList{QStringLiteral("S"), QStringLiteral("N"), QStringLiteral("N")}));
    EXPECT_TRUE(a.ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nLe righe evidenziate in rosso")));
    EXPECT_TRUE(f.TB_PRINT->isVisible());

    // The quantity typed: -1 refused, 3 kept (the refused rows cannot be edited).
    ui::GridModel *m = f.Dettaglio()->griglia->gridModel();
    EXPECT_FALSE(m->setData(m->index(0, a.colonna("QTA")), QStringLiteral("-1"), Qt::EditRole));
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà minore o uguale a zero"));
    EXPECT_TRUE(m->setData(m->index(0, a.colonna("QTA")), QStringLiteral("3"), Qt::EditRole));
    EXPECT_FALSE(m->flags(m->index(1, a.colonna("QTA"))) & Qt::ItemIsEditable);
    // Space opens the cell's editor with the caret after its text; the keys
    // follow the field: Qtà (N 6) takes six digits and no comma or point.
    ui::DataGrid *g = f.Dettaglio()->griglia;
    const QModelIndex qta = m->index(0, a.colonna("QTA"));
    g->setCurrentIndex(qta);
    press(g, Qt::Key_Space);
    auto *ed = qobject_cast<QLineEdit *>(g->indexWidget(qta));
    ASSERT_NE(ed, nullptr);
    EXPECT_EQ(ed->text(), QStringLiteral("3"));
    EXPECT_EQ(ed->cursorPosition(), 1);
    EXPECT_FALSE(ed->hasSelectedText());
    type(ed, QStringLiteral("x,.1-23456"));
    EXPECT_EQ(ed->text(), QStringLiteral("312345"));
    // Enter stores it and moves on to the price.
    press(ed, Qt::Key_Return);
    pump();
    EXPECT_EQ(a.righe("QTA").at(0), QStringLiteral("312345"));
    EXPECT_EQ(g->currentIndex().column(), a.colonna("PREZZO"));
    // The price (N 15,2): one comma, two decimals, "." typed as ",", a
    // sign only at the start.
    press(g, Qt::Key_Space);
    ed = qobject_cast<QLineEdit *>(g->indexWidget(g->currentIndex()));
    ASSERT_NE(ed, nullptr);
    ed->clear();
    type(ed, QStringLiteral("1.2,345"));
    EXPECT_EQ(ed->text(), QStringLiteral("1,23"));
    ed->setCursorPosition(1);
    type(ed, QStringLiteral("-"));
    ed->setCursorPosition(0);
    type(ed, QStringLiteral("-"));
    EXPECT_EQ(ed->text(), QStringLiteral("-1,23"));
    ed->setText(QStringLiteral("1,23"));
    // From the price Enter goes to Qtà of the next row.
    press(ed, Qt::Key_Return);
    pump();
    EXPECT_EQ(a.righe("PREZZO").at(0), QStringLiteral("1.23"));
    EXPECT_EQ(g->currentIndex().row(), 1);
    EXPECT_EQ(g->currentIndex().column(), a.colonna("QTA"));
    // A refused row opens no editor; Enter walks the first columns and
    // stays on the last row.
    press(g, Qt::Key_Space);
    EXPECT_EQ(g->indexWidget(g->currentIndex()), nullptr);
    g->setCurrentIndex(m->index(2, a.colonna("ARTICOLO")));
    press(g, Qt::Key_Return);
    EXPECT_EQ(g->currentIndex().column(), a.colonna("DESC"));
    g->setCurrentIndex(m->index(2, a.colonna("PREZZO")));
    press(g, Qt::Key_Return);
    EXPECT_EQ(g->currentIndex().row(), 2);
    EXPECT_EQ(g->currentIndex().column(), a.colonna("QTA"));

    // F8: one text for the printable row, whatever its quantity.
    const QString porta = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("LPTPROVA.TXT"));
    press(f.Dettaglio()->griglia, Qt::Key_F8);
    pump();
    QFile file(porta);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << a.ultimo().toStdString();
    EXPECT_EQ(file.readAll(), QByteArray("ART:V1       P:1,23\nQ:312345 C:Rossi srl  N:5\n"));
    file.close();

    // A port name outside the allowed ones: refused, nothing written.
    f.MM_STAMPA->setPlainText(QStringLiteral("LPT9:\nX"));
    f.eseguelastampa();
    EXPECT_EQ(a.ultimo(), QStringLiteral("ATTENZIONE !\n\nDestinazione di stampa \"LPT9:\" non consentita.\n\n"
                                         "Indicare una porta (LPT1-LPT3, COM1-COM4) o un file della cartella "
                                         "prevista."));
    f.MM_STAMPA->setPlainText(QStringLiteral("lpt1:\nX"));
    f.eseguelastampa();
    EXPECT_TRUE(a.ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nPorta di stampa non selezionata.")));
    EXPECT_TRUE(a.stampe.testi.isEmpty());
}

TEST(Ssfatxbar, ListinoPerDifettoEFoglio)
{
    Ambiente_etichette a;
    TFM_SSFATXBAR &f = *a.f;
    EXPECT_FALSE(f.Modo_porta()); // no text template: the sheet only
    // Price list 1 without discounts, no decimals, rounded down: 10,99 -> 10.
    f.CB_LISTINO->setCurrentIndex(1);
    f.CB_SCONTI->setCurrentIndex(4);
    f.CB_DECIMALI->setCurrentIndex(2);
    f.CB_ARROTONDA->setCurrentIndex(2);
    f.AE_INIZIO->setText(QStringLiteral("3"));
    a.apri({});
    ASSERT_TRUE(f.Dettaglio_davanti());
    EXPECT_EQ(a.righe("PREZZO").at(0), QStringLiteral("10"));
    EXPECT_EQ(a.righe("PREZZOSEL").at(0), QStringLiteral("10.99"));
    EXPECT_EQ(a.righe("SCONTOAL").at(0), QStringLiteral("10"));
    ui::DataGrid *g = f.Dettaglio()->griglia;
    ASSERT_GE(g->gridModel()->rowCount(), 2);
    g->setCurrentIndex(g->gridModel()->index(1, f.Dettaglio()->Colonna(QStringLiteral("PREZZO"))));
    f.TB_PRINT->click();
    pump();
    ASSERT_EQ(a.stampe.testi.size(), 1) << a.ultimo().toStdString();
    // Back on the first row's quantity.
    EXPECT_EQ(g->currentIndex().row(), 0);
    EXPECT_EQ(g->currentIndex().column(), f.Dettaglio()->Colonna(QStringLiteral("QTA")));
    // Two labels of V1 after three blank places.
    EXPECT_EQ(a.stampe.testi.at(0).count(QStringLiteral("Descr V1")), 2) << a.stampe.testi.at(0).toStdString();
    EXPECT_EQ(a.stampe.testi.at(0).count(QStringLiteral("10,00")), 2);
    EXPECT_FALSE(a.stampe.testi.at(0).contains(QStringLiteral("Descr V2")));

    // F9 back to the list; the editor saves the template in the models area.
    press(f.Dettaglio()->griglia, Qt::Key_F9);
    pump();
    EXPECT_FALSE(f.Dettaglio_davanti());
    press(f.Lista()->griglia, Qt::Key_F4);
    pump();
    f.TB_ETICHETTA->click();
    EXPECT_TRUE(f.MM_STAMPA->isVisible());
    f.MM_STAMPA->setPlainText(QStringLiteral("LPT1:\nRIGA"));
    f.TB_CONFETI->click();
    QFile salvato(QDir(Sessione_corrente().Area_modelli).filePath(QStringLiteral("Documenti - Etichette.TXT")));
    ASSERT_TRUE(salvato.open(QIODevice::ReadOnly));
    EXPECT_EQ(salvato.readAll(), QByteArray("LPT1:\r\nRIGA"));
    EXPECT_FALSE(f.MM_STAMPA->isVisible());
}

// Blank places beyond one sheet: the first sheet stays blank and the
// labels go on the next.
TEST(Ssfatxbar, EtichetteInizialiOltreIlFoglio)
{
    Ambiente_etichette a;
    TFM_SSFATXBAR &f = *a.f;
    f.AE_INIZIO->setText(QStringLiteral("60"));
    a.apri({});
    ASSERT_TRUE(f.Dettaglio_davanti());
    const auto prima = a.servizi.prompts.calls.size();
    f.TB_PRINT->click();
    pump();
    EXPECT_EQ(a.servizi.prompts.calls.size(), prima) << a.ultimo().toStdString();
    ASSERT_EQ(a.stampe.testi.size(), 1);
    const QString testo = a.stampe.testi.at(0);
    const qsizetype pagina = testo.indexOf(QLatin1Char('\f'));
    ASSERT_GE(pagina, 0) << testo.toStdString();
    EXPECT_TRUE(testo.left(pagina).trimmed().isEmpty()) << testo.toStdString();
    EXPECT_GT(testo.indexOf(QStringLiteral("Descr V1")), pagina);
}

TEST(Ssfatxbar, EscNelDettaglioChiedeESiLasciaLaLista)
{
    for (const int risposta : {ui::IDNO, ui::IDYES}) {
        SCOPED_TRACE(risposta);
        Ambiente_etichette a;
        TFM_SSFATXBAR &f = *a.f;
        a.servizi.prompts.answers = {};
        press(f.ME_DATAELAB, Qt::Key_F10);
        pump();
        ASSERT_TRUE(f.Risultato()) << a.ultimo().toStdString();
        ui::DataGrid *g = f.Lista()->griglia;
        g->setCurrentIndex(g->gridModel()->index(0, 0));
        const auto prima = a.servizi.prompts.calls.size();
        a.servizi.prompts.answers = {risposta};
        QApplication::postEvent(g, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        press(g, Qt::Key_Return);
        pump();
        ASSERT_GT(a.servizi.prompts.calls.size(), prima);
        EXPECT_EQ(a.servizi.prompts.calls.at(prima).text, QStringLiteral("Si vuole abbandonare ?"));
        EXPECT_EQ(a.servizi.prompts.calls.at(prima).caption, QStringLiteral(" Dettaglio documento "));
        // No: the three rows; Yes: the invoice list as it was, no rows shown.
        EXPECT_EQ(f.Dettaglio_davanti(), risposta == ui::IDNO);
        EXPECT_EQ(a.righe("ARTICOLO").size(), risposta == ui::IDNO ? 3 : 0);
    }
}

// The caption "Etichetta iniziale" opens the designer as its picture does,
// and only on a template file.
TEST(Ssfatxbar, LaDidascaliaDellEtichettaInizialeApreIlDisegnatore)
{
    Ambiente_etichette a;
    TFM_SSFATXBAR &f = *a.f;
    QLabel *didascalia = nullptr;
    for (QLabel *l : f.findChildren<QLabel *>())
        if (l->text() == u"Etichetta iniziale")
            didascalia = l;
    ASSERT_NE(didascalia, nullptr);
    ASSERT_TRUE(didascalia->isVisible());
    EXPECT_FALSE(closeModalOf([didascalia] { windowDoubleClick(didascalia); }));
    Modelli_prova modello({QStringLiteral("Documenti - Etichette.RTM")});
    ASSERT_TRUE(modello.copiati);
    EXPECT_TRUE(closeModalOf([didascalia] { windowDoubleClick(didascalia); }));
}

// The causal list: its caption, the code 70 and the description 300 wide.
TEST(Ssfatxbar, ListaCausali)
{
    Ambiente_etichette a;
    TFM_SSFATXBAR &f = *a.f;
    showActive(&f);
    QString titolo;
    QStringList colonne;
    std::vector<int> larghezze;
    driveModal({[&](QWidget *d) {
        titolo = d->windowTitle().trimmed();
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
    f.BTR_CAUSALE->click();
    pump();
    EXPECT_EQ(titolo, QStringLiteral("Causali"));
    EXPECT_EQ(colonne, (QStringList{QStringLiteral("codice"), QStringLiteral("descrizione")}));
    ASSERT_EQ(larghezze.size(), 2u);
    EXPECT_EQ(larghezze[0], 70);
    // The last column stretches to the window, which is sized on the columns.
    EXPECT_GE(larghezze[1], 300);
    EXPECT_LT(larghezze[1], 400);
}
