// " Gestione Contratti di Comodato" driven as the user does: the customer
// typed (its documents listed with cost and margin), the contract's data
// and two interventions typed in DBG_INT, F10; the contract recalled by
// number and date, an intervention marked with Delete, saved again, then
// F3. Everything read back from COMODATO, COMOINTE and TAB_MAG. Also the
// checks before saving, browsing round the ends, the document link (only
// an existing regular document is opened) and a contract held on another
// workstation.

#include "contracts/u_gescom.h"
#include "lib/archivi/archivi.h"
#include "lib/contratti/comodato.h"
#include "platform/table/table.h"
#include "platform/ui/controls.h"
#include "platform/ui/memo_popup.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/scripted_services.h"
#include "platform/ui/work_grid.h"
#include "support/ui_helpers.h"

#include "lib/area_fixture.h"
#include "lib/tabelle_prova.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <sys/wait.h>
#include <unistd.h>

// Texts shown as text in failures.
static void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

using namespace vorn;
using namespace vorn::test;

namespace {

const QDate Data_1(2026, 3, 14);

// Customers 1/7 (two documents) and 1/8 (none); N_GARANZIE 5.
//   invoice 3 of 10.02.2026: taxable 200,00, VAT 44,00, total 244,00; ten
//     CAFFE at 8,00 last cost + 0,50 labour = 85,00; a description line;
//   credit note 4 of 20.02.2026: taxable 100,00, VAT 22,00, total 122,00;
//     one line of an article not in ARTICOLI (no cost, marked "*").
class ComodatoForm : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = std::make_unique<AreaDiLavoro>();
        for (auto [t, n] : std::initializer_list<std::pair<Tabella *, const char *>>{{&comodato, "COMODATO"},
                                                                                     {&comointe, "COMOINTE"},
                                                                                     {&clienti, "CLIENTI"},
                                                                                     {&tab_mag, "TAB_MAG"},
                                                                                     {&fatture, "FATTURE"},
                                                                                     {&fatmov, "FATMOV"},
                                                                                     {&articoli, "ARTICOLI"}})
            apriTabella(*t, QString::fromLatin1(n));
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", "Bar Centrale"}});
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 8}, {"RAG_SOC", "Trattoria Da Gino"}});
        aggiungi(tab_mag, {{"N_GARANZIE", 5}});
        aggiungi(articoli, {{"CODICE", "CAFFE"}, {"DESC", "Caffè in grani"}, {"COSTO_ULT", 8.00}, {"COSTO_LAV", 0.50}});
        aggiungi(fatture, {{"MMCC", 1},
                           {"SSSS", 7},
                           {"NUMERO", 3},
                           {"DATA", QDate(2026, 2, 10)},
                           {"CODCAUSA", 1},
                           {"TIPO_CAUSA", "F"},
                           {"TIMP", 200.00},
                           {"TIVA", 44.00},
                           {"TGEN", 244.00}});
        aggiungi(fatmov, {{"NUMERO", 3},
                          {"DATA", QDate(2026, 2, 10)},
                          {"CODCAUSA", 1},
                          {"TIPO", "A"},
                          {"ARTICOLO", "CAFFE"},
                          {"QTA", 10}});
        aggiungi(fatmov, {{"NUMERO", 3},
                          {"DATA", QDate(2026, 2, 10)},
                          {"CODCAUSA", 1},
                          {"TIPO", "V"},
                          {"ARTICOLO", ".3"},
                          {"DESC", "Consegna al bar"}});
        aggiungi(fatture, {{"MMCC", 1},
                           {"SSSS", 7},
                           {"NUMERO", 4},
                           {"DATA", QDate(2026, 2, 20)},
                           {"CODCAUSA", 2},
                           {"TIPO_CAUSA", "N"},
                           {"TIMP", 100.00},
                           {"TIVA", 22.00},
                           {"TGEN", 122.00}});
        aggiungi(fatmov, {{"NUMERO", 4},
                          {"DATA", QDate(2026, 2, 20)},
                          {"CODCAUSA", 2},
                          {"TIPO", "A"},
                          {"ARTICOLO", "ZZZ"},
                          {"QTA", 1}});
        apri();
    }
    void TearDown() override
    {
        chiudi();
        area.reset();
    }
    void apri()
    {
        ui::openForm(FM_GESCOM);
        ASSERT_NE(FM_GESCOM, nullptr);
        f = FM_GESCOM;
        showActive(f);
    }
    void chiudi()
    {
        if (FM_GESCOM) {
            FM_GESCOM->close();
            pump();
        }
        f = nullptr;
    }
    QString messaggi() const { return servizi.prompts.texts().join(u'|'); }
    // A cell of DBG_INT typed through its editor and confirmed with Enter.
    void digita(int riga, const char *campo, const QString &valore)
    {
        ui::WorkGrid *g = f->DBG_INT;
        while (riga >= g->rowCount())
            press(g, Qt::Key_Insert, Qt::ControlModifier);
        g->goToRow(riga, g->columnByName(QStringLiteral("DBG_INT") + QString::fromLatin1(campo)));
        press(g, Qt::Key_Space);
        ASSERT_TRUE(g->editorOpen()) << campo;
        QWidget *e = QApplication::focusWidget();
        if (auto *le = qobject_cast<QLineEdit *>(e))
            le->clear();
        else if (auto *pe = qobject_cast<QPlainTextEdit *>(e))
            pe->clear();
        type(e, valore);
        press(e, Qt::Key_Return);
        pump(5);
        if (g->editorOpen())
            press(QApplication::focusWidget(), Qt::Key_Escape);
        pump();
    }
    // The contract of 14.03.2026 for 1/7 typed with two interventions.
    void scriviContratto(const QString &numero = {})
    {
        if (!numero.isEmpty())
            enterField(f->AE_NUMERO, numero);
        enterField(f->ME_DATA, QStringLiteral("14032026"));
        enterField(f->AE_MMCC, QStringLiteral("1"));
        enterField(f->AE_SSSS, QStringLiteral("7"));
        enterField(f->ED_DURATA, QStringLiteral("36 mesi"));
        enterField(f->AE_COSTOBEN, QStringLiteral("1250,40"));
        enterField(f->AE_COSTOINS, QStringLiteral("180"));
        enterField(f->AE_GGORDINI, QStringLiteral("15"));
        memo(f->BE_PENALI, QStringLiteral("Penale 500 euro"));
        memo(f->BE_NOTE, QStringLiteral("Macchina caffè due gruppi"));
        f->ED_CONTRATTO->setText(QStringLiteral("/srv/contratti/bar.pdf"));
        focusOn(f->ED_CLIENTE);
        press(f->ED_CLIENTE, Qt::Key_F9);
        ASSERT_TRUE(f->DBG_INT->hasFocus());
        ASSERT_FALSE(f->GB_ESTREMI->isEnabled());
        digita(0, "DATAINT", QStringLiteral("1.4.2026"));
        digita(0, "NOTE", QStringLiteral("Installazione"));
        digita(0, "COSTO", QStringLiteral("80,25"));
        digita(1, "DATAINT", QStringLiteral("10.06.2026"));
        digita(1, "COSTO", QStringLiteral("35"));
        press(f->DBG_INT, Qt::Key_F9);
        ASSERT_TRUE(f->GB_ESTREMI->isEnabled());
    }
    // A memo field's window opened with Space, text typed in it (the field's
    // own emptied first) and kept with Ctrl+Enter.
    void memo(ui::MemoPopup *m, const QString &testo)
    {
        focusOn(m);
        windowKey(m, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        ASSERT_TRUE(m->popup() && m->popup()->isVisible()) << m->objectName().toStdString();
        m->editor()->clear();
        type(m->editor(), testo);
        windowKey(m->editor(), Qt::Key_Return, Qt::ControlModifier);
        ASSERT_FALSE(m->popup()->isVisible());
    }
    int contatore()
    {
        tab_mag.Refresh();
        tab_mag.Go(1);
        return tab_mag.GetLong("N_GARANZIE");
    }
    // The live COMOINTE records as "date cost note".
    QStringList interventi()
    {
        QStringList r;
        comointe.Refresh();
        for (uint32_t i = 1; i <= comointe.RecCount(); ++i) {
            comointe.Go(i);
            if (!comointe.IsDeleted())
                r << QStringLiteral("%1 %2/%3 %4 %5")
                         .arg(comointe.GetLong("NUMERO"))
                         .arg(comointe.GetDate("DATAINT").toString(QStringLiteral("dd.MM.yyyy")),
                              comointe.GetDate("DATA").toString(QStringLiteral("dd.MM.yyyy")))
                         .arg(comointe.GetDouble("COSTO"), 0, 'f', 2)
                         .arg(comointe.GetMemo("NOTE"));
        }
        return r;
    }
    // Contracts of customer 1/ssss saved without the form (its work table
    // is the form's), numbered from 6.
    void salvaContratti(std::initializer_list<std::pair<QDate, int>> contratti)
    {
        chiudi();
        {
            Contratto_comodato c;
            ASSERT_TRUE(c.Apri());
            for (auto [data, ssss] : contratti) {
                Dati_comodato d;
                d.data = data;
                d.mmcc = 1;
                d.ssss = ssss;
                Esito_comodato e;
                ASSERT_TRUE(c.Salva(d, {}, e)) << messaggi().toStdString();
            }
        }
        apri();
    }
    QString piede(const char *campo)
    {
        return f->DBG_FAT->footerText(f->DBG_FAT->columnByName(QStringLiteral("DBG_FAT") + QString::fromLatin1(campo)));
    }

    std::unique_ptr<AreaDiLavoro> area;
    ui::ScriptedServices servizi;
    Tabella comodato, comointe, clienti, tab_mag, fatture, fatmov, articoli;
    TFM_GESCOM *f = nullptr;
};

} // namespace

// Penalties and notes are memo pop-ups: typing on the field does nothing;
// Space or its button opens the window on the field's text under the
// field's caption, where Enter makes a new line; Ctrl+Enter or "OK" keeps
// what was typed, Esc or "Annulla" drops it. Enter on the field moves on.
TEST_F(ComodatoForm, PenaltiesAndNotesAreEditedInTheirWindow)
{
    ui::MemoPopup *p = f->BE_PENALI;
    focusOn(p);
    windowKey(p, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    EXPECT_EQ(p->toPlainText(), QString()) << "the field itself is not typed into";
    windowKey(p, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    ASSERT_TRUE(p->popup() && p->popup()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), p->editor());
    auto *titolo = p->popup()->findChild<QLabel *>(QStringLiteral("LB_TITOLO"));
    ASSERT_NE(titolo, nullptr);
    EXPECT_EQ(titolo->text(), QStringLiteral("Penali"));
    type(p->editor(), QStringLiteral("Penale 500"));
    windowKey(p->editor(), Qt::Key_Return);
    type(p->editor(), QStringLiteral("dopo 30 giorni"));
    EXPECT_EQ(p->toPlainText(), QString()) << "nothing kept before the window closes";
    windowKey(p->editor(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(p->popup()->isVisible());
    EXPECT_EQ(p->toPlainText(), QStringLiteral("Penale 500\ndopo 30 giorni"));
    EXPECT_EQ(QApplication::focusWidget(), p);

    // Reopened on the kept text; Esc drops what was added.
    windowKey(p, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(p->editor()->toPlainText(), QStringLiteral("Penale 500\ndopo 30 giorni"));
    type(p->editor(), QStringLiteral(" xx"));
    windowKey(p->editor(), Qt::Key_Escape);
    EXPECT_FALSE(p->popup()->isVisible());
    EXPECT_EQ(p->toPlainText(), QStringLiteral("Penale 500\ndopo 30 giorni"));

    // The button and the window's own buttons.
    struct Caso
    {
        const char *pulsante;
        const char *atteso;
    } const casi[] = {{"BT_ANNULLA", ""}, {"BT_OK", "Bar"}};
    ui::MemoPopup *n = f->BE_NOTE;
    for (const Caso &c : casi) {
        windowClick(n->button());
        ASSERT_TRUE(n->popup() && n->popup()->isVisible()) << c.pulsante;
        type(n->editor(), QStringLiteral("Bar"));
        auto *b = n->popup()->findChild<QWidget *>(QString::fromLatin1(c.pulsante));
        ASSERT_NE(b, nullptr) << c.pulsante;
        windowClick(b);
        EXPECT_FALSE(n->popup()->isVisible()) << c.pulsante;
        EXPECT_EQ(n->toPlainText(), QString::fromLatin1(c.atteso)) << c.pulsante;
    }
    focusOn(n);
    windowKey(n, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), n) << "Enter on the field moves on";
    EXPECT_FALSE(n->popup()->isVisible());
}

TEST_F(ComodatoForm, TypedSavedReloadedChangedAndDeleted)
{
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Contratto disponibile : 6"));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per passare alla pagina Interventi"));
    EXPECT_FALSE(f->TB_ELIMINA->isVisible());
    EXPECT_FALSE(f->TB_PREV->isVisible());
    scriviContratto();
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("Bar Centrale"));
    press(f->ED_CLIENTE, Qt::Key_F10);
    ASSERT_EQ(messaggi(), QString());
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Contratto disponibile : 7"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QString());

    EXPECT_EQ(contatore(), 6);
    comodato.Refresh();
    ASSERT_EQ(Record_vivi(comodato), 1);
    comodato.Go(1);
    EXPECT_EQ(comodato.GetLong("NUMERO"), 6);
    EXPECT_EQ(comodato.GetDate("DATA"), Data_1);
    EXPECT_EQ(comodato.GetLong("MMCC"), 1);
    EXPECT_EQ(comodato.GetLong("SSSS"), 7);
    EXPECT_DOUBLE_EQ(comodato.GetDouble("COSTOBEN"), 1250.40);
    EXPECT_DOUBLE_EQ(comodato.GetDouble("COSTOINS"), 180.00);
    EXPECT_EQ(comodato.GetTrimString("DURATA"), QStringLiteral("36 mesi"));
    EXPECT_EQ(comodato.GetLong("GGORDINI"), 15);
    EXPECT_EQ(comodato.GetMemo("PENALI"), QStringLiteral("Penale 500 euro"));
    EXPECT_EQ(comodato.GetMemo("NOTE"), QStringLiteral("Macchina caffè due gruppi"));
    EXPECT_EQ(comodato.GetTrimString("CONTRATTO"), QStringLiteral("/srv/contratti/bar.pdf"));
    EXPECT_EQ(interventi(), (QStringList{QStringLiteral("6 01.04.2026/14.03.2026 80.25 Installazione"),
                                         QStringLiteral("6 10.06.2026/14.03.2026 35.00 ")}));

    // Recalled by number and date: read-only key, the interventions listed.
    enterField(f->AE_NUMERO, QStringLiteral("6"));
    enterField(f->ME_DATA, QStringLiteral("14.03.2026"));
    ASSERT_TRUE(f->Contratto().Caricato()) << messaggi().toStdString();
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Modifica Contratto n° 6 del 14.03.2026"));
    EXPECT_TRUE(f->AE_NUMERO->isReadOnly());
    EXPECT_TRUE(f->ED_CLIENTE->isReadOnly());
    EXPECT_FALSE(f->BTR_CLIENTE->isVisible());
    EXPECT_TRUE(f->TB_ELIMINA->isVisible());
    EXPECT_TRUE(f->TB_NEXT->isVisible());
    EXPECT_EQ(f->AE_COSTOBEN->text(), QStringLiteral("1250,40"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("Bar Centrale"));
    EXPECT_EQ(f->BE_NOTE->toPlainText(), QStringLiteral("Macchina caffè due gruppi"));
    ASSERT_EQ(f->DBG_INT->rowCount(), 2);

    // The first intervention marked, a cost changed: only the second stays.
    enterField(f->AE_COSTOINS, QStringLiteral("200"));
    press(f->ED_CLIENTE, Qt::Key_F9);
    f->DBG_INT->goToRow(0, 0);
    press(f->DBG_INT, Qt::Key_Delete);
    press(f->DBG_INT, Qt::Key_F9);
    press(f->ED_CLIENTE, Qt::Key_F10);
    ASSERT_EQ(messaggi(), QString());
    EXPECT_EQ(contatore(), 6);
    EXPECT_EQ(interventi(), QStringList{QStringLiteral("6 10.06.2026/14.03.2026 35.00 ")});
    comodato.Refresh();
    comodato.Go(1);
    EXPECT_DOUBLE_EQ(comodato.GetDouble("COSTOINS"), 200.00);
    EXPECT_EQ(Record_vivi(comodato), 1);

    // F3 after Yes: the contract and its intervention go.
    enterField(f->AE_NUMERO, QStringLiteral("6"));
    enterField(f->ME_DATA, QStringLiteral("14.03.2026"));
    ASSERT_TRUE(f->Contratto().Caricato());
    servizi.prompts.answers.push_back(ui::IDNO);
    press(f->ED_CLIENTE, Qt::Key_F3);
    EXPECT_EQ(messaggi(), QStringLiteral("Eliminazione Contratto. Confermi ?"));
    EXPECT_EQ(Record_vivi(comodato), 1);
    servizi.prompts.answers.push_back(ui::IDYES);
    press(f->ED_CLIENTE, Qt::Key_F3);
    comodato.Refresh();
    comointe.Refresh();
    EXPECT_EQ(Record_vivi(comodato), 0);
    EXPECT_EQ(Record_vivi(comointe), 0);
    EXPECT_FALSE(f->Contratto().Caricato());
    EXPECT_EQ(contatore(), 6);
}

// A number given by the counter is shown while the contract is written; one
// other than the announced (taken meanwhile elsewhere) is said.
TEST_F(ComodatoForm, TheNumberGivenIsShownAndAnnouncedWhenOther)
{
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Contratto disponibile : 6"));
    modifica(tab_mag, 1, {{"N_GARANZIE", 9}});
    scriviContratto();
    QString stato;
    servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text.startsWith(u"Assegnazione"))
            stato = f->SB_INFO->panelText(0);
    };
    press(f->ED_CLIENTE, Qt::Key_F10);
    servizi.prompts.onCall = {};
    EXPECT_EQ(messaggi(), QStringLiteral("Assegnazione Contratto n° 10"));
    EXPECT_EQ(stato, QStringLiteral(" Aggiornamento Contratto n° 10 del 14.03.2026 in corso..."));
    EXPECT_EQ(contatore(), 10);
}

// Esc during the documents' scan asks with the stop icon: Yes leaves the
// list without the document being read, No goes on.
TEST_F(ComodatoForm, EscDuringTheDocumentsScanAsksToStop)
{
    for (const int risposta : {int(ui::IDYES), int(ui::IDNO)}) {
        SCOPED_TRACE(risposta);
        press(f->ED_CLIENTE, Qt::Key_F4);
        servizi.prompts.calls.clear();
        servizi.prompts.answers = {risposta};
        enterField(f->AE_MMCC, QStringLiteral("1"));
        focusOn(f->AE_SSSS);
        f->AE_SSSS->setText(QStringLiteral("7"));
        QObject bersaglio;
        QCoreApplication::postEvent(&bersaglio, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        press(f->AE_SSSS, Qt::Key_Return);
        ASSERT_FALSE(servizi.prompts.calls.empty());
        const ui::PromptCall &c = servizi.prompts.calls.front();
        EXPECT_EQ(c.text, QStringLiteral("Si vuole abbandonare ?"));
        EXPECT_EQ(c.caption, QStringLiteral(" Verifica Documenti "));
        EXPECT_EQ(c.flags, ui::MB_YESNO | ui::MB_ICONHAND | ui::MB_DEFBUTTON2);
        EXPECT_EQ(f->Documenti().RecCount(), risposta == ui::IDYES ? 0u : 2u);
    }
}

// An unknown name or account opens the form's customers' list; left without
// a choice the focus goes back to the name or to the account.
TEST_F(ComodatoForm, AnUnknownCustomerOpensTheCustomersList)
{
    Lista_vista lista;
    driveModal({vistaLista(lista)});
    enterField(f->ED_CLIENTE, QStringLiteral("Zeta"));
    showActive(f);
    EXPECT_EQ(lista.titolo, QStringLiteral("Clienti"));
    EXPECT_EQ(lista.colonne,
              (QStringList{QStringLiteral("ragione sociale"), QStringLiteral("mmcc"), QStringLiteral("ssss"),
                           QStringLiteral("p.iva"), QStringLiteral("cod.fiscale"), QStringLiteral("località")}));
    EXPECT_TRUE(f->ED_CLIENTE->hasFocus());
    EXPECT_EQ(f->Cliente_mmcc(), 0);

    f->ED_CLIENTE->clear();
    lista = {};
    driveModal({vistaLista(lista)});
    enterField(f->AE_MMCC, QStringLiteral("9"));
    enterField(f->AE_SSSS, QStringLiteral("9"));
    showActive(f);
    EXPECT_EQ(lista.titolo, QStringLiteral("Clienti"));
    EXPECT_TRUE(f->AE_SSSS->hasFocus());
}

// The cost cell takes only what its 2 decimals allow (letters and a third
// decimal dropped as typed); the fields' captions and the list buttons' hints.
TEST_F(ComodatoForm, InterventionCostKeysAndCaptions)
{
    QStringList didascalie;
    for (const QLabel *l : f->GB_DATI->findChildren<QLabel *>())
        didascalie << l->text();
    for (const char *d :
         {"Costo del bene", "Costo installazione", "GG intervallo ordiini", "Penali", "Note", "Contratto"})
        EXPECT_TRUE(didascalie.contains(QString::fromUtf8(d))) << d;
    EXPECT_EQ(f->BTR_NUMERO->toolTip(), QStringLiteral("Ricerca Numero"));
    EXPECT_EQ(f->BTR_NUMEROCLI->toolTip(), QStringLiteral("Ricerca i Documenti per Cliente"));

    enterField(f->ME_DATA, QStringLiteral("14032026"));
    enterField(f->AE_MMCC, QStringLiteral("1"));
    enterField(f->AE_SSSS, QStringLiteral("7"));
    focusOn(f->ED_CLIENTE);
    press(f->ED_CLIENTE, Qt::Key_F9);
    // A date that does not exist: told, the cell left empty in its editor.
    {
        ui::WorkGrid *g = f->DBG_INT;
        press(g, Qt::Key_Insert, Qt::ControlModifier);
        g->goToRow(0, g->columnByName(QStringLiteral("DBG_INTDATAINT")));
        press(g, Qt::Key_Space);
        ASSERT_TRUE(g->editorOpen());
        auto *e = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(e, nullptr);
        e->clear();
        type(e, QStringLiteral("31.02.2026"));
        press(e, Qt::Key_Return);
        pump(5);
        EXPECT_EQ(messaggi(), QStringLiteral("ATTENZIONE !\n\n31.02.2026 non è una data valida"));
        ASSERT_TRUE(g->editorOpen());
        auto *dopo = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(dopo, nullptr);
        EXPECT_TRUE(dopo->text().remove(u'.').trimmed().isEmpty()) << dopo->text().toStdString();
        press(dopo, Qt::Key_Escape);
        pump();
        servizi.prompts.calls.clear();
    }
    digita(0, "DATAINT", QStringLiteral("1.4.2026"));
    digita(0, "COSTO", QStringLiteral("12a,345"));
    press(f->DBG_INT, Qt::Key_F9);
    press(f->ED_CLIENTE, Qt::Key_F10);
    ASSERT_EQ(messaggi(), QString());
    EXPECT_EQ(interventi(), QStringList{QStringLiteral("6 01.04.2026/14.03.2026 12.34 ")});
}

// The customer's documents: cost, margin, the credit note negated, the
// document with an uncosted line marked; the footer sums by hand.
TEST_F(ComodatoForm, DocumentsOfTheCustomerWithCostAndMargin)
{
    enterField(f->AE_MMCC, QStringLiteral("1"));
    enterField(f->AE_SSSS, QStringLiteral("7"));
    Tabella &d = f->Documenti();
    ASSERT_EQ(d.RecCount(), 2u);
    struct Riga
    {
        int numero;
        double timp, tiva, tgen, tcos, tmar;
        const char *nocosto;
    };
    const Riga attese[] = {{3, 200.00, 44.00, 244.00, 85.00, 115.00, ""},
                           {4, -100.00, -22.00, -122.00, 0, -100.00, "*"}};
    for (uint32_t i = 0; i < 2; ++i) {
        d.Go(i + 1);
        const Riga &r = attese[i];
        EXPECT_EQ(d.GetLong("NUMERO"), r.numero);
        EXPECT_DOUBLE_EQ(d.GetDouble("TIMP"), r.timp) << r.numero;
        EXPECT_DOUBLE_EQ(d.GetDouble("TIVA"), r.tiva) << r.numero;
        EXPECT_DOUBLE_EQ(d.GetDouble("TGEN"), r.tgen) << r.numero;
        EXPECT_DOUBLE_EQ(d.GetDouble("TCOS"), r.tcos) << r.numero;
        EXPECT_DOUBLE_EQ(d.GetDouble("TMAR"), r.tmar) << r.numero;
        EXPECT_EQ(d.GetTrimString("NOCOSTO"), QString::fromLatin1(r.nocosto));
    }
    EXPECT_EQ(f->DBG_FAT->table(), &d);
    EXPECT_EQ(piede("NUMERO"), QStringLiteral("2"));
    EXPECT_EQ(piede("TIMP"), QStringLiteral("100,00"));
    EXPECT_EQ(piede("TCOS"), QStringLiteral("85,00"));
    EXPECT_EQ(piede("TMAR"), QStringLiteral("15,00"));
    EXPECT_EQ(piede("TGEN"), QStringLiteral("122,00"));
    EXPECT_EQ(piede("TIVA"), QStringLiteral("22,00"));

    // F8 in and out of the documents grid.
    focusOn(f->ED_CLIENTE);
    press(f->ED_CLIENTE, Qt::Key_F8);
    EXPECT_TRUE(f->DBG_FAT->hasFocus());
    EXPECT_EQ(f->LB_BANDA_FAT->text(), QStringLiteral(" Documenti - Premere il tasto F8 per uscire"));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F8 per ritornare alla pagina iniziale"));

    // As painted: the selected row of the focused grid money green, the
    // cost of the document with an uncosted line pink, on the selected row
    // too.
    ui::WorkGrid *g = f->DBG_FAT;
    const auto colore = [g](int riga, const char *campo) {
        g->viewport()->update();
        pump();
        const QImage img = g->viewport()->grab().toImage();
        const QRect r =
            g->visualRect(g->viewIndex(riga, g->columnByName(QStringLiteral("DBG_FAT") + QString::fromLatin1(campo))))
                .adjusted(2, 2, -2, -2);
        std::map<QRgb, int> volte;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ++volte[img.pixel(x, y)];
        const auto piu = std::max_element(volte.begin(), volte.end(),
                                          [](const auto &x, const auto &y) { return x.second < y.second; });
        return piu == volte.end() ? QColor() : QColor(piu->first);
    };
    const QColor verde(192, 220, 192), rosa(251, 213, 202);
    EXPECT_EQ(colore(0, "TCOS"), verde);
    EXPECT_EQ(colore(1, "TCOS"), rosa);
    press(g, Qt::Key_Down);
    ASSERT_EQ(g->currentIndex().row(), 1);
    EXPECT_EQ(colore(1, "TMAR"), verde);
    EXPECT_EQ(colore(1, "TCOS"), rosa);
    EXPECT_NE(colore(0, "TCOS"), verde);
    EXPECT_NE(colore(0, "TCOS"), rosa);
    press(f->DBG_FAT, Qt::Key_F8);
    EXPECT_TRUE(f->ED_CLIENTE->hasFocus());
    EXPECT_EQ(f->LB_BANDA_FAT->text(), QStringLiteral(" Documenti - F8 per accedere alla pagina"));

    // Entered and left with the mouse the grid says so just the same.
    const QRect margine = g->visualRect(g->viewIndex(1, g->columnByName(QStringLiteral("DBG_FATTMAR"))));
    windowClick(g->viewport(), margine.center());
    ASSERT_TRUE(g->hasFocus());
    EXPECT_EQ(f->LB_BANDA_FAT->text(), QStringLiteral(" Documenti - Premere il tasto F8 per uscire"));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F8 per ritornare alla pagina iniziale"));
    ASSERT_EQ(g->currentIndex().row(), 1);
    EXPECT_EQ(colore(1, "TIMP"), verde);
    windowClick(f->ED_CLIENTE);
    ASSERT_TRUE(f->ED_CLIENTE->hasFocus());
    EXPECT_EQ(f->LB_BANDA_FAT->text(), QStringLiteral(" Documenti - F8 per accedere alla pagina"));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per passare alla pagina Inteventi"));

    // A customer without documents: the grid unbound and empty.
    enterField(f->ED_CLIENTE, QStringLiteral("trattoria da gino"));
    EXPECT_EQ(f->Cliente_ssss(), 8);
    EXPECT_EQ(d.RecCount(), 0u);
    EXPECT_EQ(f->DBG_FAT->table(), nullptr);
    EXPECT_EQ(messaggi(), QString());
}

// The current customer typed again keeps its documents as they were
// listed; chosen again in the customers' list they are read anew.
TEST_F(ComodatoForm, TheSameCustomerTypedKeepsItsListChosenRereadsIt)
{
    enterField(f->AE_MMCC, QStringLiteral("1"));
    enterField(f->AE_SSSS, QStringLiteral("7"));
    ASSERT_EQ(f->Documenti().RecCount(), 2u);
    aggiungi(fatture, {{"MMCC", 1},
                       {"SSSS", 7},
                       {"NUMERO", 5},
                       {"DATA", QDate(2026, 3, 1)},
                       {"CODCAUSA", 1},
                       {"TIPO_CAUSA", "F"},
                       {"TIMP", 50.00},
                       {"TIVA", 11.00},
                       {"TGEN", 61.00}});
    enterField(f->AE_MMCC, QStringLiteral("1"));
    enterField(f->AE_SSSS, QStringLiteral("7"));
    enterField(f->ED_CLIENTE, QStringLiteral("bar centrale"));
    EXPECT_EQ(f->Documenti().RecCount(), 2u);
    EXPECT_EQ(piede("TIMP"), QStringLiteral("100,00"));

    driveModal({[](QWidget *) { press(QApplication::focusWidget(), Qt::Key_Return); }});
    qobject_cast<QAbstractButton *>(f->BTR_CLIENTE)->click();
    showActive(f);
    EXPECT_EQ(f->Cliente_ssss(), 7);
    EXPECT_EQ(f->Documenti().RecCount(), 3u);
    EXPECT_EQ(piede("NUMERO"), QStringLiteral("3"));
    EXPECT_EQ(piede("TIMP"), QStringLiteral("150,00"));
    EXPECT_EQ(messaggi(), QString());
}

// The checks of the form and of the save, each with its message and
// nothing written; a row without a date marked with Delete is dropped.
TEST_F(ComodatoForm, ChecksBeforeSavingWriteNothing)
{
    struct Caso
    {
        const char *nome;
        std::function<void()> prepara;
        const char *messaggio;
    };
    const Caso casi[] = {
        {"senza cliente", [this] { enterField(f->ME_DATA, QStringLiteral("14032026")); },
         "ATTENZIONE ! Selezionare il cliente"},
        {"numero oltre il contatore", [this] { scriviContratto(QStringLiteral("9")); },
         "ATTENZIONE ! N° Contratto maggiore di quello esistente in tabella"},
        {"cliente non confermato",
         [this] {
             scriviContratto();
             f->AE_SSSS->setText(QStringLiteral("8"));
         },
         "ATTENZIONE ! Cliente errato"},
        {"intervento senza data",
         [this] {
             scriviContratto();
             press(f->ED_CLIENTE, Qt::Key_F9);
             digita(2, "NOTE", QStringLiteral("Da fissare"));
             press(f->DBG_INT, Qt::Key_F9);
         },
         "ATTENZIONE ! Intervento con data non specificata."},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        press(f->ED_CLIENTE, Qt::Key_F4);
        servizi.prompts.calls.clear();
        c.prepara();
        focusOn(f->ED_CLIENTE);
        press(f->ED_CLIENTE, Qt::Key_F10);
        EXPECT_EQ(messaggi(), QString::fromUtf8(c.messaggio));
        EXPECT_TRUE(f->TB_CONF->isEnabled());
        comodato.Refresh();
        EXPECT_EQ(Record_vivi(comodato), 0);
        EXPECT_EQ(contatore(), 5);
    }
    // The row without date marked: the save goes through without it.
    ASSERT_EQ(f->DBG_INT->rowCount(), 3);
    press(f->ED_CLIENTE, Qt::Key_F9);
    f->DBG_INT->goToRow(2, 0);
    press(f->DBG_INT, Qt::Key_Delete);
    press(f->DBG_INT, Qt::Key_F9);
    servizi.prompts.calls.clear();
    press(f->ED_CLIENTE, Qt::Key_F10);
    EXPECT_EQ(messaggi(), QString());
    EXPECT_EQ(interventi().size(), 2);
    EXPECT_EQ(contatore(), 6);

    // A typed number not taken is used as typed; the counter stays.
    press(f->ED_CLIENTE, Qt::Key_F4);
    scriviContratto(QStringLiteral("4"));
    servizi.prompts.calls.clear();
    press(f->ED_CLIENTE, Qt::Key_F10);
    EXPECT_EQ(messaggi(), QStringLiteral("Assegnazione Contratto n° 4"));
    EXPECT_EQ(contatore(), 6);
    comodato.Refresh();
    EXPECT_EQ(Record_vivi(comodato), 2);
}

// F10 when the warehouse settings can no longer be opened: their message,
// the form closes and nothing is written.
TEST_F(ComodatoForm, WithoutTheWarehouseSettingsTheSaveEndsTheForm)
{
    scriviContratto();
    const QDir dati(Cerca_cartella_file(QStringLiteral("TAB_MAG.DBF")));
    ASSERT_TRUE(
        QFile::rename(dati.filePath(QStringLiteral("TAB_MAG.DBF")), dati.filePath(QStringLiteral("TAB_MAG.OLD"))));
    servizi.prompts.calls.clear();
    focusOn(f->ED_CLIENTE);
    press(f->ED_CLIENTE, Qt::Key_F10);
    pump();
    ASSERT_TRUE(
        QFile::rename(dati.filePath(QStringLiteral("TAB_MAG.OLD")), dati.filePath(QStringLiteral("TAB_MAG.DBF"))));
    ASSERT_FALSE(servizi.prompts.texts().isEmpty());
    EXPECT_EQ(servizi.prompts.texts().last(),
              QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO"));
    EXPECT_EQ(FM_GESCOM, nullptr);
    comodato.Refresh();
    EXPECT_EQ(Record_vivi(comodato), 0);
    comointe.Refresh();
    EXPECT_EQ(Record_vivi(comointe), 0);
    EXPECT_EQ(contatore(), 5);
}

// F5 on the first contract goes to the last, F6 on the last to the first;
// the keys do nothing without a loaded contract.
TEST_F(ComodatoForm, BrowsingRoundTheEnds)
{
    salvaContratti({{QDate(2026, 3, 1), 7}, {QDate(2026, 3, 2), 8}, {QDate(2026, 3, 3), 7}});
    focusOn(f->ED_CLIENTE);
    press(f->ED_CLIENTE, Qt::Key_F5);
    EXPECT_FALSE(f->Contratto().Caricato());
    enterField(f->AE_NUMERO, QStringLiteral("6"));
    enterField(f->ME_DATA, QStringLiteral("01.03.2026"));
    ASSERT_TRUE(f->Contratto().Caricato());
    const auto numero = [this] { return f->Contratto().Dati().numero; };
    press(f->ED_CLIENTE, Qt::Key_F5);
    EXPECT_EQ(numero(), 8);
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("Bar Centrale"));
    press(f->ED_CLIENTE, Qt::Key_F6);
    EXPECT_EQ(numero(), 6);
    press(f->ED_CLIENTE, Qt::Key_F6);
    EXPECT_EQ(numero(), 7);
    EXPECT_EQ(f->Cliente_ssss(), 8);
    EXPECT_EQ(f->Documenti().RecCount(), 0u); // the other customer's list
    EXPECT_EQ(messaggi(), QString());
}

// The document link opens only an existing regular file that is no
// program; everything else is refused with its reason and nothing opened.
TEST_F(ComodatoForm, DocumentLinkOpensOnlyARegularDocument)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto file = [&](const char *nome, const QByteArray &testo, bool eseguibile) {
        const QString p = dir.filePath(QString::fromLatin1(nome));
        QFile out(p);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(testo);
        out.close();
        if (eseguibile)
            out.setPermissions(out.permissions() | QFileDevice::ExeOwner | QFileDevice::ExeUser);
        return p;
    };
    const QString pdf = file("contratto bar.pdf", "%PDF-1.4\n%%EOF\n", false);
    const QString script = file("avvia.sh", "#!/bin/sh\necho x\n", true);
    const QString lanciatore = file("contratto.desktop", "[Desktop Entry]\nType=Application\nExec=sh\n", false);
    const QString copione = file("contratto.txt", "#!/bin/sh\necho x\n", false);
    QDir(dir.path()).mkdir(QStringLiteral("cartella"));
    QFile::link(script, dir.filePath(QStringLiteral("link.pdf")));
    const QString programma = QStringLiteral("Il documento è un programma: apertura non consentita.");
    struct Caso
    {
        QString percorso, messaggio;
    };
    const Caso casi[] = {
        {QString(), QStringLiteral("ATTENZIONE ! Documento non specificato.")},
        {dir.filePath(QStringLiteral("manca.pdf")), QStringLiteral("ATTENZIONE ! Documento inesistente.")},
        {dir.filePath(QStringLiteral("cartella")),
         QStringLiteral("ATTENZIONE ! Il percorso indicato non è un documento.")},
        {script, QStringLiteral("ATTENZIONE ! ") + programma},
        {dir.filePath(QStringLiteral("link.pdf")), QStringLiteral("ATTENZIONE ! ") + programma},
        {lanciatore, QStringLiteral("ATTENZIONE ! ") + programma},
        {copione, QStringLiteral("ATTENZIONE ! ") + programma},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.percorso.toStdString());
        servizi.prompts.calls.clear();
        f->ED_CONTRATTO->setText(c.percorso);
        f->BTR_APRECONTRATTOClick();
        EXPECT_EQ(messaggi(), c.messaggio);
        EXPECT_TRUE(servizi.desktop.opened.isEmpty());
        EXPECT_EQ(ui::checkDocumentFile(c.percorso) == ui::DocumentFile::Ok, false);
    }
    // A regular document: by the button, by Ctrl+Enter and by a click.
    servizi.prompts.calls.clear();
    f->ED_CONTRATTO->setText(QStringLiteral("  ") + pdf);
    f->BTR_APRECONTRATTOClick();
    focusOn(f->ED_CONTRATTO);
    press(f->ED_CONTRATTO, Qt::Key_Return, Qt::ControlModifier);
    QMouseEvent giu(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
    QMouseEvent su(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(f->ED_CONTRATTO, &giu);
    QApplication::sendEvent(f->ED_CONTRATTO, &su);
    EXPECT_EQ(servizi.desktop.opened, QStringList(3, QStringLiteral("file:") + pdf));
    EXPECT_EQ(messaggi(), QString());
    // A click on an executable is refused too.
    servizi.desktop.opened.clear();
    f->ED_CONTRATTO->setText(script);
    QApplication::sendEvent(f->ED_CONTRATTO, &giu);
    QApplication::sendEvent(f->ED_CONTRATTO, &su);
    EXPECT_TRUE(servizi.desktop.opened.isEmpty());
    EXPECT_EQ(messaggi(), QStringLiteral("ATTENZIONE ! ") + programma);

    // The file dialog puts its choice into the field; abandoned, it stays.
    servizi.files.answers.push_back(pdf);
    f->BTR_CONTRATTOClick();
    EXPECT_EQ(f->ED_CONTRATTO->text(), pdf);
    f->BTR_CONTRATTOClick();
    EXPECT_EQ(f->ED_CONTRATTO->text(), pdf);
}

// A contract loaded on another workstation is shown read-only: no save,
// no deletion, the status says so.
TEST_F(ComodatoForm, AContractHeldElsewhereIsShownReadOnly)
{
    salvaContratti({{Data_1, 7}});
    int pronto[2], via[2];
    ASSERT_EQ(::pipe(pronto), 0);
    ASSERT_EQ(::pipe(via), 0);
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        area->Postazione(1);
        Contratto_comodato c;
        char k = 'x';
        if (!c.Apri() || !c.Carica(6, Data_1) || c.Sola_lettura())
            ::_exit(3);
        if (::write(pronto[1], &k, 1) != 1 || ::read(via[0], &k, 1) != 1)
            ::_exit(4);
        ::_exit(0);
    }
    ::close(pronto[1]);
    ::close(via[0]);
    char k = 0;
    ASSERT_EQ(::read(pronto[0], &k, 1), 1);
    enterField(f->AE_NUMERO, QStringLiteral("6"));
    enterField(f->ME_DATA, QStringLiteral("14.03.2026"));
    EXPECT_TRUE(f->Contratto().Caricato());
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Contratto bloccato da altro utente"));
    EXPECT_FALSE(f->TB_CONF->isVisible());
    EXPECT_FALSE(f->TB_ELIMINA->isVisible());
    press(f->ED_CLIENTE, Qt::Key_F10);
    press(f->ED_CLIENTE, Qt::Key_F3);
    EXPECT_EQ(messaggi(), QString());
    ASSERT_EQ(::write(via[1], &k, 1), 1);
    int st = 0;
    ::waitpid(figlio, &st, 0);
    EXPECT_TRUE(WIFEXITED(st) && WEXITSTATUS(st) == 0) << st;
    ::close(pronto[0]);
    ::close(via[1]);
    comodato.Refresh();
    EXPECT_EQ(Record_vivi(comodato), 1);
}

// A contract whose customer is no longer in CLIENTI loads with its message
// and no documents; it cannot be saved (the customer fields are read-only)
// but it can be deleted.
TEST_F(ComodatoForm, AContractOfAMissingCustomerLoadsAndCanOnlyBeDeleted)
{
    salvaContratti({{Data_1, 8}});
    clienti.Refresh();
    clienti.Go(2);
    ASSERT_EQ(clienti.GetLong("SSSS"), 8);
    clienti.Rlock(2);
    clienti.Delete();
    clienti.Commit();
    clienti.Unlock(0);
    enterField(f->AE_NUMERO, QStringLiteral("6"));
    enterField(f->ME_DATA, QStringLiteral("14.03.2026"));
    ASSERT_TRUE(f->Contratto().Caricato());
    EXPECT_EQ(messaggi(), QStringLiteral("ATTENZIONE ! Cliente inesistente"));
    EXPECT_EQ(f->AE_SSSS->text(), QStringLiteral("8"));
    EXPECT_EQ(f->Documenti().RecCount(), 0u);
    EXPECT_EQ(f->DBG_FAT->table(), nullptr);
    servizi.prompts.calls.clear();
    press(f->ED_CLIENTE, Qt::Key_F10);
    EXPECT_EQ(messaggi(), QStringLiteral("ATTENZIONE ! Cliente errato"));
    servizi.prompts.answers.push_back(ui::IDYES);
    press(f->ED_CLIENTE, Qt::Key_F3);
    comodato.Refresh();
    EXPECT_EQ(Record_vivi(comodato), 0);
    EXPECT_FALSE(f->Contratto().Caricato());
}
