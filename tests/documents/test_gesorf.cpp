// " Gestione Ordini Fornitore" driven as the user does: the supplier typed
// in the header, three lines typed into the grid (the cost proposed by the
// class discounts, the supplier's own cost and the last cost; a delivery
// date typed as dd.mm.yyyy), F8, F10; the stored order, its lines and the
// articles' ordered quantities and order costs read back; the order loaded
// again by its number, a line's article replaced, F10 and both articles
// read back; the print's PDF text; F3. Figures worked out by hand.

#include "documents/comune/griglia_righe.h"
#include "documents/fornitori/pagina_selezione_fornitore.h"
#include "documents/fornitori/u_gesorf.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/documenti/cartelle_documenti.h"
#include "lib/ganci.h"
#include "lib/liste/liste_documenti.h"
#include "lib/ordini/ordini_fornitori.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "../lib/area_fixture.h"
#include "../lib/tabelle_prova.h"
#include "platform/ui/scripted_services.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace vorn;
using namespace vorn::test;

namespace {

const QDate Data_ordine(2025, 3, 10);

// N_ORDFOR at 11 and order 12 of another date already stored, so the next
// free number is 13; the supplier FERRAMENTA SPA 40/3 with payment 1; VAT
// 22; A1 at its last cost 8.00, A2 of the class CL2 (purchase discounts 10
// and 5) listed at 20.00, A3 with the supplier's own gross cost 10.00 less
// 20 %, A4 at its last cost 2.50; A2 still open for 3 on order 12 of the
// same supplier.
struct Dati_gesorf
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    Tabella tab_mag, tab_iva, condpag, fornitor, articoli, tab_cls, fornalt, ordfor, ordmovf;
    uint32_t a1 = 0, a2 = 0, a3 = 0, a4 = 0;

    Dati_gesorf()
    {
        for (auto [t, nome] : {std::pair{&tab_mag, "TAB_MAG"},
                               {&tab_iva, "TAB_IVA"},
                               {&condpag, "CONDPAG"},
                               {&fornitor, "FORNITOR"},
                               {&articoli, "ARTICOLI"},
                               {&tab_cls, "TAB_CLS"},
                               {&fornalt, "FORNALT"},
                               {&ordfor, "ORDFOR"},
                               {&ordmovf, "ORDMOVF"}})
            apriTabella(*t, QString::fromLatin1(nome));
        aggiungi(tab_mag,
                 {{"N_ORDFOR", 11}, {"MOD_CON1", QStringLiteral("ORDFOR")}, {"ATTESCMOV", QStringLiteral("Z")}});
        aggiungi(tab_iva,
                 {{"CODICE", QStringLiteral("22")}, {"ALIQUOTA", 22}, {"DESCRIZION", QStringLiteral("IVA 22%")}});
        aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RIMESSA DIRETTA")}});
        aggiungi(fornitor, {{"MMCC", 40},
                            {"SSSS", 3},
                            {"RAG_SOC", QStringLiteral("FERRAMENTA SPA")},
                            {"INDIRIZZO", QStringLiteral("VIA ROMA 1")},
                            {"LOCALITA", QStringLiteral("MILANO")},
                            {"EMAIL", QStringLiteral("ORDINI@FERRAMENTA.IT")},
                            {"PAGAMENTO", 1}});
        aggiungi(tab_cls, {{"CODICE", QStringLiteral("CL2")}, {"SCONTOA_1", 10}, {"SCONTOA_3", 5}});
        aggiungi(fornalt, {{"ARTICOLO", QStringLiteral("A3")},
                           {"MMCC", 40},
                           {"SSSS", 3},
                           {"COSTO", 9},
                           {"COSTOLORDO", 10},
                           {"SCONTO1", 20}});
        a1 = aggiungi(articoli, {{"CODICE", QStringLiteral("A1")},
                                 {"DESC", QStringLiteral("VITE 6X40")},
                                 {"UNITA_MISU", QStringLiteral("PZ")},
                                 {"ALIQUOTA", QStringLiteral("22")},
                                 {"COSTO_ULT", 8}});
        a2 = aggiungi(articoli, {{"CODICE", QStringLiteral("A2")},
                                 {"DESC", QStringLiteral("BULLONE M8")},
                                 {"ALIQUOTA", QStringLiteral("22")},
                                 {"CLASCONTI", QStringLiteral("CL2")},
                                 {"PREZZO_1", 20},
                                 {"COSTO_ULT", 15}});
        a3 = aggiungi(articoli, {{"CODICE", QStringLiteral("A3")},
                                 {"DESC", QStringLiteral("DADO M8")},
                                 {"ALIQUOTA", QStringLiteral("22")},
                                 {"COSTO_ULT", 7}});
        a4 = aggiungi(articoli, {{"CODICE", QStringLiteral("A4")},
                                 {"DESC", QStringLiteral("RONDELLA 8")},
                                 {"ALIQUOTA", QStringLiteral("22")},
                                 {"COSTO_ULT", 2.5}});
        aggiungi(ordfor, {{"NUMERO", 12}, {"DATA", QDate(2025, 1, 5)}, {"MMCC", 40}, {"SSSS", 3}});
        aggiungi(ordmovf, {{"NUMERO", 12},
                           {"DATA", QDate(2025, 1, 5)},
                           {"MMCC", 40},
                           {"SSSS", 3},
                           {"TIPO", QStringLiteral("A")},
                           {"ARTICOLO", QStringLiteral("A2")},
                           {"IVA", QStringLiteral("22")},
                           {"QTAORD", 10},
                           {"QTACONS", 7},
                           {"PREZZO", 15}});
        // The open residual of order 12 is on A2.
        modifica(articoli, a2, {{"ORDINATO", 3}});
        for (Tabella *t : {&tab_mag, &articoli})
            t->Unlock(0);
    }

    double valore(Tabella &t, uint32_t rec, const char *campo)
    {
        t.Refresh();
        t.Go(rec);
        return t.GetDouble(campo);
    }
    // The live ORDMOVF line of order numero with codice (0: none).
    uint32_t riga(int numero, const char *codice)
    {
        ordmovf.Refresh();
        for (uint32_t r = 1; r <= ordmovf.RecCount(); ++r) {
            ordmovf.Go(r);
            if (!ordmovf.IsDeleted() && ordmovf.GetLong("NUMERO") == numero &&
                ordmovf.GetTrimString("ARTICOLO") == QLatin1String(codice))
                return r;
        }
        return 0;
    }
    uint32_t testata(int numero)
    {
        ordfor.Refresh();
        for (uint32_t r = 1; r <= ordfor.RecCount(); ++r) {
            ordfor.Go(r);
            if (!ordfor.IsDeleted() && ordfor.GetLong("NUMERO") == numero)
                return r;
        }
        return 0;
    }
};

class GestioneOrdiniFornitore : public ::testing::Test
{
protected:
    void SetUp() override
    {
        e = std::make_unique<Dati_gesorf>();
        ASSERT_TRUE(m_pdf.isValid());
        m_stampe = std::make_unique<Stampe_pdf>(m_pdf.path());
        ASSERT_TRUE(Modello_stampa(QStringLiteral("ORDFOR"), QStringLiteral("ORDINE_FORNITORE.rtm")));
        ui::openForm(FM_GESORF);
        ASSERT_NE(FM_GESORF, nullptr);
        f = FM_GESORF;
        showActive(f);
    }
    void TearDown() override
    {
        if (FM_GESORF) {
            FM_GESORF->Domanda_uscita_attiva = false;
            FM_GESORF->close();
            pump();
        }
        m_stampe.reset();
        e.reset();
    }

    void campo(QWidget *w, const QString &testo) { enterField(w, testo); }
    // The supplier 40/3 typed on a new order's header.
    void fornitore()
    {
        f->ME_DATA->setDate(Data_ordine);
        campo(f->ED_SIGLA, QStringLiteral("RIC"));
        campo(f->AE_MMCC, QStringLiteral("40"));
        campo(f->AE_SSSS, QStringLiteral("3"));
        ASSERT_EQ(f->ED_FORNITORE->text(), QStringLiteral("FERRAMENTA SPA"));
    }
    // A cell typed on the grid: Space opens its editor, the text, Enter.
    void digita(int riga, const char *colonna, const QString &valore)
    {
        ui::WorkGrid *g = f->DBG_ORD;
        g->setFocus();
        g->goToRow(riga, g->columnByName(QStringLiteral("DBG_ORD") + QString::fromLatin1(colonna)));
        press(g, Qt::Key_Space);
        ASSERT_TRUE(g->editorOpen()) << colonna;
        auto *le = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(le, nullptr);
        le->clear();
        type(le, valore);
        press(le, Qt::Key_Return);
        pump(5);
        if (g->editorOpen())
            press(QApplication::focusWidget(), Qt::Key_Escape);
    }
    // A new line at the end: its row.
    int nuova_riga()
    {
        ui::WorkGrid *g = f->DBG_ORD;
        g->setFocus();
        g->appendRow();
        pump();
        return g->rowCount() - 1;
    }
    void riga(const char *codice, const char *qta)
    {
        const int r = nuova_riga();
        digita(r, "ARTICOLO", QString::fromLatin1(codice));
        digita(r, "QTAORD", QString::fromLatin1(qta));
    }
    QString buffer(int riga, const char *campo)
    {
        Tabella &b = f->Ordine().Buffer();
        b.Go(f->DBG_ORD->model()->index(riga, 0).data(ui::RecNoRole).toUInt());
        return b.GetTrimString(campo);
    }
    // The user clicks the tab of a page of the form.
    void scheda(QWidget *pagina)
    {
        f->PC_DOCUMENTO->userChange(f->PC_DOCUMENTO->indexOf(pagina));
        pump();
    }
    QString ultimo() const
    {
        const QStringList t = e->servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // A new order of 40/3 with A1 x 10, back on the header; with campo_riga
    // its buffer line then gets valore (as an older setting may have left it).
    void ordine_a1(const char *campo_riga = nullptr, const QString &valore = {})
    {
        fornitore();
        press(f->AE_PAGAMENTO, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo());
        riga("A1", "10");
        if (campo_riga) {
            Tabella &b = f->Ordine().Buffer();
            b.Go(1);
            b.ReplaceString(campo_riga, valore);
            b.Commit();
        }
        press(f->DBG_ORD, Qt::Key_F9);
    }
    // The form opened again with the option file's [ATTIVA] chiave = valore.
    void riapri_con_opzione(const char *chiave, const char *valore)
    {
        QTemporaryDir programma;
        ASSERT_TRUE(programma.isValid());
        const QString cartella = Sessione_corrente().Cartella_programma;
        Sessione_corrente().Cartella_programma = programma.path();
        ASSERT_TRUE(QDir(programma.path()).mkpath(QStringLiteral("CONTROLLI")));
        ASSERT_TRUE(IniFile::write(programma.filePath(QStringLiteral("CONTROLLI/M_GESORF.ini")).toStdString(),
                                   QStringLiteral("ATTIVA"), QString::fromLatin1(chiave), QString::fromLatin1(valore)));
        f->Domanda_uscita_attiva = false;
        f->close();
        pump();
        ui::openForm(FM_GESORF);
        Sessione_corrente().Cartella_programma = cartella;
        ASSERT_NE(FM_GESORF, nullptr);
        f = FM_GESORF;
        showActive(f);
    }

    std::unique_ptr<Dati_gesorf> e;
    TFM_GESORF *f = nullptr;
    QTemporaryDir m_pdf;
    std::unique_ptr<Stampe_pdf> m_stampe;
};

TEST_F(GestioneOrdiniFornitore, NewOrderTypedSavedLoadedChangedAndDeleted)
{
    Dati_gesorf &d = *e;
    fornitore();
    EXPECT_EQ(f->AE_PAGAMENTO->value(), 1);
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("RIMESSA DIRETTA"));
    EXPECT_EQ(f->Email.ED_EMAIL[0]->text(), QStringLiteral("ordini@ferramenta.it"));

    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    // A1 at its last cost; A2 at list price 1 less the class's purchase
    // discounts 10 and 5 (and the warning of order 12, still open for 3);
    // A3 at the supplier's gross cost less 20 %.
    riga("A1", "10");
    const auto prima_a2 = d.servizi.prompts.calls.size();
    riga("A2", "4");
    ASSERT_GT(d.servizi.prompts.calls.size(), prima_a2);
    EXPECT_EQ(d.servizi.prompts.calls[prima_a2].text,
              QStringLiteral("ATTENZIONE !\n\nL'Articolo selezionato è già in ordine.\nVerifica su Ordine N° 12 del "
                             "05.01.2025"));
    // The line panel on A2: order 12's open 3, the discounts.
    EXPECT_EQ(f->LB_D_ORDINATO->text(), QStringLiteral("3"));
    EXPECT_EQ(f->LB_D_SCONTI->text(), QStringLiteral("10+5"));
    EXPECT_EQ(f->LB_D_DESCRIZIONE->text(), QStringLiteral("BULLONE M8"));
    riga("A3", "5");
    digita(0, "CONSEGNA", QStringLiteral("20032025"));
    ASSERT_EQ(f->DBG_ORD->rowCount(), 3);
    struct Atteso
    {
        const char *articolo, *desc, *prezzo, *s1, *s2, *importo;
    } righe[] = {{"A1", "VITE 6X40", "8", "0", "0", "80"},
                 {"A2", "BULLONE M8", "20", "10", "5", "68.4"},
                 {"A3", "DADO M8", "10", "20", "0", "40"}};
    for (int i = 0; i < 3; ++i) {
        const Atteso &a = righe[i];
        EXPECT_EQ(buffer(i, "ARTICOLO"), QLatin1String(a.articolo)) << i;
        EXPECT_EQ(buffer(i, "DESC"), QLatin1String(a.desc)) << i;
        EXPECT_EQ(buffer(i, "IVA"), QStringLiteral("22")) << i;
        EXPECT_EQ(Stringa_in_numero(buffer(i, "PREZZO")), QString::fromLatin1(a.prezzo).toDouble()) << i;
        EXPECT_EQ(Stringa_in_numero(buffer(i, "SCONTO1")), QString::fromLatin1(a.s1).toDouble()) << i;
        EXPECT_EQ(Stringa_in_numero(buffer(i, "SCONTO2")), QString::fromLatin1(a.s2).toDouble()) << i;
        EXPECT_DOUBLE_EQ(Stringa_in_numero(buffer(i, "IMPORTO")), QString::fromLatin1(a.importo).toDouble()) << i;
    }
    // 80.00 + 68.40 + 40.00 under the grid.
    EXPECT_TRUE(f->LB_D_VTOTALE->text().endsWith(QStringLiteral("188,40"))) << f->LB_D_VTOTALE->text().toStdString();

    // F8 from the header: VAT 22 % of 188.40 = 41.448, 41.45; 229.85.
    press(f->DBG_ORD, Qt::Key_F9);
    press(f->AE_PAGAMENTO, Qt::Key_F8);
    const ui::PromptCall &totali = d.servizi.prompts.calls.back();
    ASSERT_EQ(totali.kind, ui::PromptCall::Information);
    const QStringList t = totali.text.split(u'\n');
    ASSERT_EQ(t.size(), 15);
    EXPECT_TRUE(t[0].startsWith(QStringLiteral("Totale Merce\t")) && t[0].contains(QStringLiteral("188,40")));
    EXPECT_TRUE(t[1].startsWith(QStringLiteral("Totale Sconto\t")));
    EXPECT_TRUE(t[7].startsWith(QStringLiteral("Totale IVA\t")) && t[7].contains(QStringLiteral("41,45")));
    EXPECT_TRUE(t[8].startsWith(QStringLiteral("TOTALE DOCUMENTO\t")) && t[8].contains(QStringLiteral("229,85")));

    // F10: number 13 (12 is taken), the counter at 13, the lines and the
    // articles' ordered quantities and order costs (the net unit cost).
    press(f->AE_PAGAMENTO, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    const uint32_t h = d.testata(13);
    ASSERT_GT(h, 0u) << ultimo().toStdString();
    EXPECT_EQ(d.valore(d.tab_mag, 1, "N_ORDFOR"), 13);
    // The number given instead of the proposed 12 is told once.
    EXPECT_EQ(d.servizi.prompts.texts().count(QStringLiteral("Assegnazione Ordine n° 13")), 1)
        << d.servizi.prompts.texts().join(u'|').toStdString();
    d.ordfor.Go(h);
    EXPECT_EQ(d.ordfor.GetDate("DATA"), Data_ordine);
    EXPECT_EQ(d.ordfor.GetInteger("MMCC"), 40);
    EXPECT_EQ(d.ordfor.GetInteger("SSSS"), 3);
    EXPECT_EQ(d.ordfor.GetInteger("PAGAMENTO"), 1);
    EXPECT_EQ(d.ordfor.GetTrimString("SIGLA_ORD"), QStringLiteral("RIC"));
    EXPECT_EQ(d.ordfor.GetTrimString("STATO"), QStringLiteral("I"));
    EXPECT_DOUBLE_EQ(d.ordfor.GetDouble("TMER"), 188.40);
    EXPECT_DOUBLE_EQ(d.ordfor.GetDouble("TIMP"), 188.40);
    EXPECT_DOUBLE_EQ(d.ordfor.GetDouble("TIVA"), 41.45);
    EXPECT_DOUBLE_EQ(d.ordfor.GetDouble("TGEN"), 229.85);
    struct Riga_memorizzata
    {
        const char *codice;
        double qta, prezzo, importo;
    } memorizzate[] = {{"A1", 10, 8, 80}, {"A2", 4, 20, 68.40}, {"A3", 5, 10, 40}};
    for (const auto &m : memorizzate) {
        const uint32_t r = d.riga(13, m.codice);
        ASSERT_GT(r, 0u) << m.codice;
        EXPECT_DOUBLE_EQ(d.ordmovf.GetDouble("QTAORD"), m.qta) << m.codice;
        EXPECT_DOUBLE_EQ(d.ordmovf.GetDouble("PREZZO"), m.prezzo) << m.codice;
        EXPECT_DOUBLE_EQ(d.ordmovf.GetDouble("IMPORTO"), m.importo) << m.codice;
        EXPECT_EQ(d.ordmovf.GetInteger("MMCC"), 40) << m.codice;
    }
    d.riga(13, "A1");
    EXPECT_EQ(d.ordmovf.GetDate("CONSEGNA"), QDate(2025, 3, 20));
    // ORDINATO: A1 10; A2 3 + 4; A3 5. COSTO_ORD: 8.00; 20 less 10 % and
    // 5 % = 17.10; 10 less 20 % = 8.00.
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a1, "ORDINATO"), 10);
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a2, "ORDINATO"), 7);
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a3, "ORDINATO"), 5);
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a1, "COSTO_ORD"), 8);
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a2, "COSTO_ORD"), 17.10);
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a3, "COSTO_ORD"), 8);

    // The print of the new order, read back from its PDF.
    ASSERT_EQ(m_stampe->testi.size(), 1u);
    const QString &pdf = m_stampe->testi[0];
    EXPECT_TRUE(pdf.contains(QStringLiteral("ORDINE FORNITORE N. 13 DEL 10.03.2025"))) << pdf.toStdString();
    EXPECT_TRUE(pdf.contains(QStringLiteral("FERRAMENTA SPA")));
    EXPECT_TRUE(pdf.contains(QRegularExpression(QStringLiteral("A2 +BULLONE M8 .* 68,40"))));
    EXPECT_TRUE(pdf.contains(QStringLiteral("229,85")));

    // Loaded again by its number; A3 on the third line replaced by A4 (its
    // quantity typed again), F10.
    campo(f->AE_NUMERO, QStringLiteral("13"));
    campo(f->ME_DATA, QStringLiteral("10032025"));
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(f->ED_FORNITORE->text(), QStringLiteral("FERRAMENTA SPA"));
    EXPECT_TRUE(f->LB_D_VTOTALE->text().endsWith(QStringLiteral("188,40")));
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    ASSERT_EQ(f->DBG_ORD->rowCount(), 3);
    digita(2, "ARTICOLO", QStringLiteral("A4"));
    EXPECT_EQ(buffer(2, "QTAORD").toDouble(), 0);
    digita(2, "QTAORD", QStringLiteral("5"));
    EXPECT_DOUBLE_EQ(Stringa_in_numero(buffer(2, "IMPORTO")), 12.50);
    d.servizi.prompts.answers.push_back(7); // no reprint
    // F10 saves from the lines page too, its toolbar hidden.
    EXPECT_FALSE(f->TB_CONF->isVisible());
    press(f->DBG_ORD, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    EXPECT_EQ(d.riga(13, "A3"), 0u);
    ASSERT_GT(d.riga(13, "A4"), 0u);
    EXPECT_DOUBLE_EQ(d.ordmovf.GetDouble("QTAORD"), 5);
    EXPECT_DOUBLE_EQ(d.ordmovf.GetDouble("PREZZO"), 2.5);
    // The residual moved from A3 to A4; A3 has no order line left, so its
    // order cost goes back to 0; A4's is 2.50. The counter stays at 13.
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a3, "ORDINATO"), 0);
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a4, "ORDINATO"), 5);
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a3, "COSTO_ORD"), 0);
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a4, "COSTO_ORD"), 2.5);
    EXPECT_DOUBLE_EQ(d.valore(d.tab_mag, 1, "N_ORDFOR"), 13);
    d.ordfor.Go(d.testata(13));
    EXPECT_DOUBLE_EQ(d.ordfor.GetDouble("TMER"), 160.90);

    // F3 after its question: the order and its lines gone, every residual
    // taken back (A2 keeps order 12's 3).
    campo(f->AE_NUMERO, QStringLiteral("13"));
    campo(f->ME_DATA, QStringLiteral("10032025"));
    ASSERT_TRUE(f->Caricato);
    ASSERT_TRUE(f->TB_ELIMINA->isVisible());
    d.servizi.prompts.answers.push_back(6);
    press(f->AE_PAGAMENTO, Qt::Key_F3);
    EXPECT_FALSE(f->Caricato) << ultimo().toStdString();
    EXPECT_EQ(d.testata(13), 0u);
    for (const char *c : {"A1", "A2", "A4"})
        EXPECT_EQ(d.riga(13, c), 0u) << c;
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a1, "ORDINATO"), 0);
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a2, "ORDINATO"), 3);
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a4, "ORDINATO"), 0);
}

TEST_F(GestioneOrdiniFornitore, GridRefusesWithItsMessagesAndKeepsTheValue)
{
    Dati_gesorf &d = *e;
    fornitore();
    // Without a supplier the lines page stays closed.
    campo(f->AE_MMCC, QStringLiteral("41"));
    press(f->AE_MMCC, Qt::Key_F9);
    EXPECT_FALSE(f->Nel_corpo());
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE ! Selezionare il fornitore prima di accedere al dettaglio del documento"));
    campo(f->AE_MMCC, QStringLiteral("40"));
    campo(f->AE_SSSS, QStringLiteral("3"));
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    riga("A1", "10");
    struct Caso
    {
        const char *colonna, *testo, *messaggio;
        double resta; // the line's value after the refusal
    } casi[] = {
        {"QTAORD", "-1", "ATTENZIONE ! Impossibile inserire una Qtà Ordinata minore di zero", 10},
        {"QTACONS", "11", "ATTENZIONE ! Impossibile inserire una Qtà Consegnata maggiore della Qtà Ordinata", 0},
        {"QTACONS", "-1", "ATTENZIONE ! Impossibile inserire una Qtà Consegnata minore di zero", 0},
        {"SCONTO1", "-5", "ATTENZIONE ! Impossibile inserire una % di sconto minore di zero", 0},
        {"CONSEGNA", "31022025", "ATTENZIONE !\n\n31022025 non è una data valida", 0},
        {"UM", "SM", "ATTENZIONE ! Codice Iva per lo Sconto Merce non specificato in Tabella Magazzino.", 0},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.colonna + std::string(" ") + c.testo);
        digita(0, c.colonna, QString::fromLatin1(c.testo));
        EXPECT_EQ(ultimo(), QString::fromUtf8(c.messaggio));
        if (QByteArray(c.colonna) == "CONSEGNA")
            EXPECT_EQ(buffer(0, "CONSEGNA"), QString());
        else if (QByteArray(c.colonna) == "UM")
            EXPECT_EQ(buffer(0, "UM"), QStringLiteral("PZ"));
        else
            EXPECT_DOUBLE_EQ(Stringa_in_numero(buffer(0, c.colonna)), c.resta);
        EXPECT_DOUBLE_EQ(Stringa_in_numero(buffer(0, "IMPORTO")), 80);
    }
    // A kind the order does not take lists the ones it does, and "A" stays.
    const int r = nuova_riga();
    digita(r, "TIPO", QStringLiteral("X"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSpecifica Tipo Codice :\n\nA = Articolo di magazzino\nM = "
                                       "Modello Mezzo\nV = Varie"));
    EXPECT_EQ(buffer(r, "TIPO"), QStringLiteral("A"));
    // A delivered quantity within the ordered one is taken, and the state
    // follows it back on the header.
    digita(0, "QTACONS", QStringLiteral("4"));
    EXPECT_DOUBLE_EQ(Stringa_in_numero(buffer(0, "QTACONS")), 4);
    const auto prima = d.servizi.prompts.calls.size();
    digita(0, "CONSEGNA", QStringLiteral("15.04.2025"));
    EXPECT_EQ(d.servizi.prompts.calls.size(), prima);
    EXPECT_EQ(buffer(0, "CONSEGNA"), QStringLiteral("20250415"));
    // Back on the header: 4 of 10 received.
    press(f->DBG_ORD, Qt::Key_F9);
    EXPECT_EQ(f->PN_D_STATO->text(), QStringLiteral("* Parzialmente Evaso *"));
    // A price typed in the foreign currency is stored in euro: 10 at 1,1
    // is 11; the amount follows (10 x 11).
    campo(f->AE_CAMBIO, QStringLiteral("1,1"));
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    digita(0, "PREZZO", QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(Stringa_in_numero(buffer(0, "PREZZO")), 11);
    EXPECT_DOUBLE_EQ(Stringa_in_numero(buffer(0, "IMPORTO")), 110);
}

TEST_F(GestioneOrdiniFornitore, MarkedLineLeavesTheTotalsAndIsNotStored)
{
    Dati_gesorf &d = *e;
    fornitore();
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    riga("A1", "10");
    riga("A4", "4");
    auto merce = [this] { return f->LB_D_VTOTALE->text().trimmed(); };
    // 80.00 + 4 x 2.50.
    EXPECT_TRUE(merce().endsWith(QStringLiteral("90,00"))) << merce().toStdString();
    f->DBG_ORD->setFocus();
    f->DBG_ORD->goToRow(1, 0);
    press(f->DBG_ORD, Qt::Key_Delete);
    EXPECT_EQ(buffer(1, "ELIMINATO"), QStringLiteral("1"));
    EXPECT_TRUE(merce().endsWith(QStringLiteral("80,00"))) << merce().toStdString();
    press(f->DBG_ORD, Qt::Key_Delete);
    EXPECT_TRUE(merce().endsWith(QStringLiteral("90,00"))) << merce().toStdString();
    press(f->DBG_ORD, Qt::Key_Delete);
    press(f->DBG_ORD, Qt::Key_F9); // F10 saves from the header only
    press(f->AE_PAGAMENTO, Qt::Key_F10);
    ASSERT_GT(d.testata(13), 0u) << ultimo().toStdString();
    EXPECT_GT(d.riga(13, "A1"), 0u);
    EXPECT_EQ(d.riga(13, "A4"), 0u);
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a4, "ORDINATO"), 0);
    d.ordfor.Go(d.testata(13));
    EXPECT_DOUBLE_EQ(d.ordfor.GetDouble("TMER"), 80);
}

TEST_F(GestioneOrdiniFornitore, SaveAndMailWithoutAddressWritesNothing)
{
    Dati_gesorf &d = *e;
    Sessione_corrente().Area_xmlpdf = m_pdf.path();
    fornitore();
    f->Email.ED_EMAIL[0]->clear();
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    riga("A1", "10");
    press(f->DBG_ORD, Qt::Key_F9);
    press(f->AE_PAGAMENTO, Qt::Key_F11);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nEmail non specificata o non selezionata."));
    EXPECT_EQ(d.testata(13), 0u);
    EXPECT_DOUBLE_EQ(d.valore(d.tab_mag, 1, "N_ORDFOR"), 11);
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a1, "ORDINATO"), 0);
    // The order is still on screen, ready to be saved.
    EXPECT_EQ(f->DBG_ORD->rowCount(), 1);
    EXPECT_TRUE(f->TB_CONF->isEnabled());
}

TEST_F(GestioneOrdiniFornitore, EnterMovesAsTheLineKindSays)
{
    fornitore();
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    riga("A1", "10");
    const int t = nuova_riga();
    digita(t, "ARTICOLO", QStringLiteral(".1"));
    digita(t, "DESC", QStringLiteral("SPESE DI TRASPORTO"));
    EXPECT_EQ(buffer(t, "TIPO"), QStringLiteral("V"));
    ui::WorkGrid *g = f->DBG_ORD;
    auto col = [g](const char *c) { return g->columnByName(QStringLiteral("DBG_ORD") + QString::fromLatin1(c)); };
    struct Caso
    {
        int riga;
        const char *da, *a;
    } casi[] = {
        // An article with its VAT code: from the code to the quantity, from
        // the price to the next line's kind (no DISCOTRA).
        {0, "ARTICOLO", "QTAORD"},
        {0, "PREZZO", "TIPO"},
        // A transport line: description, VAT code, amount.
        {t, "DESC", "IVA"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.da) + " -> " + c.a);
        g->setFocus();
        g->goToRow(c.riga, col(c.da));
        press(g, Qt::Key_Return);
        pump();
        EXPECT_EQ(g->currentIndex().column(), col(c.a));
    }
    // Not editable on a transport line: its quantity and price.
    g->goToRow(t, col("QTAORD"));
    press(g, Qt::Key_Space);
    EXPECT_FALSE(g->editorOpen());
    digita(t, "IMPORTO", QStringLiteral("25"));
    // 80.00 of goods and 25.00 of charges under the grid.
    EXPECT_TRUE(f->LB_D_VTOTALE->text().endsWith(QStringLiteral("80,00")));
    EXPECT_TRUE(f->LB_D_VSPESE->text().endsWith(QStringLiteral("25,00")));
}

// Ctrl+Insert puts a blank line before the current one, the others moving
// down; Enter on its empty code runs no check, gives no message and stays.
TEST_F(GestioneOrdiniFornitore, CtrlInsertPutsABlankLineBeforeTheCurrentOne)
{
    fornitore();
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ui::WorkGrid *g = f->DBG_ORD;
    // No line yet: nothing is inserted.
    g->setFocus();
    press(g, Qt::Key_Insert, Qt::ControlModifier);
    pump();
    EXPECT_EQ(g->rowCount(), 0);
    riga("A1", "10");
    riga("A2", "4");
    const int codice = g->columnByName(QStringLiteral("DBG_ORDARTICOLO"));
    g->setFocus();
    g->goToRow(1, codice);
    press(g, Qt::Key_Insert, Qt::ControlModifier);
    pump();
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(buffer(0, "ARTICOLO"), QStringLiteral("A1"));
    EXPECT_EQ(buffer(1, "ARTICOLO"), QString());
    EXPECT_EQ(buffer(2, "ARTICOLO"), QStringLiteral("A2"));
    EXPECT_EQ(buffer(2, "QTAORD").trimmed(), QStringLiteral("4.000"));
    EXPECT_EQ(g->currentIndex().row(), 1);
    const qsizetype messaggi = e->servizi.prompts.texts().size();
    g->goToRow(1, codice);
    press(g, Qt::Key_Return);
    pump();
    EXPECT_EQ(e->servizi.prompts.texts().size(), messaggi) << ultimo().toStdString();
    EXPECT_EQ(g->currentIndex().row(), 1);
    EXPECT_EQ(g->currentIndex().column(), codice);
    // The code typed, its empty quantity: Enter runs no check, moves on.
    digita(1, "ARTICOLO", QStringLiteral("A1"));
    g->goToRow(1, g->columnByName(QStringLiteral("DBG_ORDQTAORD")));
    const qsizetype prima = e->servizi.prompts.texts().size();
    press(g, Qt::Key_Return);
    pump();
    EXPECT_EQ(e->servizi.prompts.texts().size(), prima) << ultimo().toStdString();
    EXPECT_EQ(g->currentIndex().column(), g->columnByName(QStringLiteral("DBG_ORDPREZZO")));
}

TEST_F(GestioneOrdiniFornitore, HeaderEnterPath)
{
    fornitore();
    struct Passo
    {
        QWidget *da;
        const char *a;
    } passi[] = {{f->ED_SIGLA, "AE_MMCC"},        {f->ED_FORNITORE, "AE_PAGAMENTO"}, {f->AE_PAGAMENTO, "AE_SCONTOPAG"},
                 {f->ED_ESENZIONE, "ME_DATACON"}, {f->ME_DATAULT, "ED_CORTESE"},     {f->ED_CORTESE, "ED_NSRIF"},
                 {f->ED_NSRIF, "ED_VSRIF"},       {f->ED_VSRIF, "ED_NOTE"},          {f->ED_NOTE, "AE_PAGAMENTO"}};
    for (const Passo &p : passi) {
        SCOPED_TRACE(p.da->objectName().toStdString());
        focusOn(p.da);
        press(p.da, Qt::Key_Return);
        pump();
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(p.a));
    }
    ASSERT_NE(f->PN_TITOLO, nullptr);
    EXPECT_EQ(f->PN_TITOLO->text(), QStringLiteral("ORDINE FORNITORE"));
    // The e-mail page: from the addressee back to the first address.
    scheda(f->Email.TS_EMAIL);
    focusOn(f->Email.ED_CORATT);
    press(f->Email.ED_CORATT, Qt::Key_Return);
    pump();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), f->Email.ED_EMAIL[0]);
}

// Leaving the sub-account: the current pair, or 0-0 with no supplier, is
// kept; 0-0 while a supplier is current, or one code alone, opens the list.
TEST_F(GestioneOrdiniFornitore, SubAccountLeftWithAnotherPairOpensTheSupplierList)
{
    int aperte = 0;
    Ganci_lib().liste.fornitori = [&aperte](Tabella &) {
        ++aperte;
        return 0;
    };
    struct Ripristina
    {
        ~Ripristina() { Ganci_lib().liste.fornitori = {}; }
    } ripristina;
    // No supplier yet: 0-0 does nothing.
    f->ME_DATA->setDate(Data_ordine);
    campo(f->ED_SIGLA, QStringLiteral("RIC"));
    campo(f->AE_SSSS, QStringLiteral("0"));
    EXPECT_EQ(aperte, 0);
    fornitore();
    EXPECT_EQ(aperte, 0);
    // The same pair again keeps the supplier.
    campo(f->AE_SSSS, QStringLiteral("3"));
    EXPECT_EQ(aperte, 0);
    EXPECT_EQ(f->ED_FORNITORE->text(), QStringLiteral("FERRAMENTA SPA"));
    // Both codes 0 with the supplier current (the account left by the mouse).
    f->AE_MMCC->setValue(0);
    campo(f->AE_SSSS, QStringLiteral("0"));
    EXPECT_EQ(aperte, 1);
    // One code alone.
    campo(f->AE_SSSS, QStringLiteral("3"));
    EXPECT_EQ(aperte, 2);
}

TEST_F(GestioneOrdiniFornitore, JobWarningAboveThePriceThreshold)
{
    // Order 12 belongs to job 5; A2 is on it. With LIMITEOFF at 10 the job
    // check replaces the supplier's.
    Dati_gesorf &d = *e;
    modifica(d.ordfor, 1, {{"COMMESSA", 5}});
    modifica(d.tab_mag, 1, {{"LIMITEOFF", 10}});
    Tabella desccom;
    apriTabella(desccom, QStringLiteral("DESCCOM"));
    aggiungi(desccom, {{"COMMESSA", 5}, {"DESCRIZION", QStringLiteral("CANTIERE NORD")}});
    for (Tabella *t : {&d.ordfor, &d.tab_mag, &desccom})
        t->Unlock(0);
    fornitore();
    campo(f->AE_COMMESSA, QStringLiteral("5"));
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    // A1 at 8.00 is under the threshold: nothing said.
    const auto prima = d.servizi.prompts.calls.size();
    riga("A1", "10");
    EXPECT_EQ(d.servizi.prompts.calls.size(), prima) << ultimo().toStdString();
    // A2 at 20.00: already on order 12 of the job.
    riga("A2", "4");
    ASSERT_GT(d.servizi.prompts.calls.size(), prima);
    EXPECT_EQ(d.servizi.prompts.calls[prima].text,
              QStringLiteral("ATTENZIONE !\n\nArticolo già caricato nell'Ordine n° 12 del 05.01.2025"));
    EXPECT_EQ(d.servizi.prompts.calls.size(), prima + 1);
    // Only a warning: the line is kept as filled.
    EXPECT_EQ(buffer(1, "ARTICOLO"), QStringLiteral("A2"));
    EXPECT_DOUBLE_EQ(Stringa_in_numero(buffer(1, "PREZZO")), 20);
}

TEST_F(GestioneOrdiniFornitore, NumberLookupOpensTheOrderListAndLoadsTheChoice)
{
    // Order 12 (record 1), A2 ordered 10 and received 7.
    uint32_t chiesto = 0;
    Ganci_lib().liste_documenti[Lista_documenti::OrdiniFornitori] = [&](Parametri_lista_documenti &p) {
        chiesto = p.testate ? p.testate->RecCount() : 0;
        p.testate->Go(1);
        return 1;
    };
    auto *b = qobject_cast<QAbstractButton *>(f->BTR_NUMERO);
    ASSERT_NE(b, nullptr);
    b->click();
    pump();
    Ganci_lib().liste_documenti[Lista_documenti::OrdiniFornitori] = {};
    EXPECT_EQ(chiesto, 1u);
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(f->AE_NUMERO->value(), 12);
    EXPECT_EQ(f->ME_DATA->date(), QDate(2025, 1, 5));
    EXPECT_EQ(f->ED_FORNITORE->text(), QStringLiteral("FERRAMENTA SPA"));
    EXPECT_EQ(f->PN_D_STATO->text(), QStringLiteral("* Parzialmente Evaso *"));
    // Goods received: number, date, supplier and payment fixed.
    for (QWidget *w : std::initializer_list<QWidget *>{f->AE_NUMERO, f->ME_DATA, f->AE_MMCC, f->AE_SSSS,
                                                       f->ED_FORNITORE, f->AE_PAGAMENTO})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_TRUE(f->TB_ELIMINA->isVisible());
    EXPECT_FALSE(f->BTR_NUMERO->isVisible());
    EXPECT_EQ(f->DBG_ORD->rowCount(), 1);
    EXPECT_EQ(buffer(0, "ARTICOLO"), QStringLiteral("A2"));
    // F4 after the exit question (ATTESCMOV "Z"): a new order again.
    e->servizi.prompts.answers.push_back(6);
    press(f->ED_SIGLA, Qt::Key_F4);
    EXPECT_FALSE(f->Caricato);
    EXPECT_TRUE(f->AE_MMCC->isEnabled());
    // F8 without lines.
    press(f->ED_SIGLA, Qt::Key_F8);
    EXPECT_EQ(ultimo(), QStringLiteral("Inserire i dettagli prima di calcolare il Totale Ordine"));
}

// The loaded line's numbers as the grid shows them: thousands with ".",
// decimals with ",", trailing zero decimals dropped but for the amount's
// two, zero blank.
TEST_F(GestioneOrdiniFornitore, LineNumbersShownWithTheirPictures)
{
    modifica(e->ordmovf, 1, {{"QTAORD", 1234.5}, {"QTACONS", 0}, {"PREZZO", 2}, {"SCONTO1", 10}, {"SCONTO2", 2.5}});
    e->ordmovf.Unlock(0);
    f->ME_DATA->setDate(QDate(2025, 1, 5));
    campo(f->AE_NUMERO, QStringLiteral("12"));
    ASSERT_TRUE(f->Caricato);
    press(f->ED_SIGLA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    QAbstractItemModel *m = f->DBG_ORD->model();
    auto testo = [&](const char *colonna) {
        const int c = f->DBG_ORD->columnByName(QStringLiteral("DBG_ORD") + QString::fromLatin1(colonna));
        return m->index(0, c).data(Qt::DisplayRole).toString().trimmed();
    };
    // 1234.5 x 2 = 2469.00 less 10 % (2222.10) and 2.5 %: 2166.5475, 2166.55.
    const std::pair<const char *, const char *> casi[] = {
        {"QTAORD", "1.234,5"}, {"PREZZO", "2"},    {"IMPORTO", "2.166,55"}, {"QTACONS", ""},
        {"SCONTO1", "10"},     {"SCONTO2", "2,5"}, {"SCONTOLIST", ""}};
    for (const auto &[colonna, atteso] : casi)
        EXPECT_EQ(testo(colonna), QString::fromLatin1(atteso)) << colonna;
}

// The articles list of a typed code takes the warehouse's options: GRUUSATI
// cleans its characters out of the code, DECIMALI "S" offers the
// substitute chain of the article found (A1 replaced by A4).
TEST_F(GestioneOrdiniFornitore, TypedCodeSearchTakesTheWarehouseOptions)
{
    modifica(e->articoli, e->a1, {{"CODICESOS", QStringLiteral("A4")}});
    e->articoli.Unlock(0);
    int liste = 0, sostituti = 0;
    const auto lista_prima = Ganci_lib().liste.articoli;
    const auto sostituti_prima = Ganci_lib().liste.sostituti;
    Ganci_lib().liste.articoli = [&](Tabella &, Parametri_lista_articoli &) { return ++liste, 0; };
    Ganci_lib().liste.sostituti = [&](Parametri_lista_sostituti &) { return ++sostituti, 0; };
    struct Caso
    {
        const char *gruusati, *decimali, *digitato;
        int sostituti;
    };
    for (const Caso &c : {Caso{"-", "", "a-1", 0}, Caso{"", "S", "A1", 1}}) {
        SCOPED_TRACE(c.digitato);
        liste = sostituti = 0;
        modifica(e->tab_mag, 1,
                 {{"GRUUSATI", QString::fromLatin1(c.gruusati)}, {"DECIMALI", QString::fromLatin1(c.decimali)}});
        e->tab_mag.Unlock(0);
        // F4 re-reads the settings (Yes to the question when something was typed).
        e->servizi.prompts.answers = {6};
        press(f->ED_SIGLA, Qt::Key_F4);
        e->servizi.prompts.answers.clear();
        fornitore();
        press(f->AE_PAGAMENTO, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo());
        const int r = nuova_riga();
        digita(r, "ARTICOLO", QString::fromLatin1(c.digitato));
        EXPECT_EQ(buffer(r, "ARTICOLO"), QStringLiteral("A1"));
        EXPECT_EQ(buffer(r, "DESC"), QStringLiteral("VITE 6X40"));
        EXPECT_EQ(liste, 0);
        EXPECT_EQ(sostituti, c.sostituti);
        press(f->DBG_ORD, Qt::Key_F9);
    }
    Ganci_lib().liste.articoli = lista_prima;
    Ganci_lib().liste.sostituti = sostituti_prima;
}

// The line panel with the campaign option: the quantity in campaign at the
// order's date comes off the availability, whose panel is light green above
// zero and light red otherwise; the line's delivery date and note.
TEST_F(GestioneOrdiniFornitore, LinePanelShowsCampaignAvailabilityDateAndNote)
{
    Dati_gesorf &d = *e;
    // A2: stock 5, committed 1 + 1 in production, ordered 3; 4 in a
    // campaign running on the order date, 9 in one already over.
    modifica(d.articoli, d.a2, {{"GIACENZA", 5}, {"IMPEGNATO", 1}, {"IMPE_PROD", 1}});
    d.articoli.Unlock(0);
    Tabella campadet;
    apriTabella(campadet, QStringLiteral("CAMPADET"));
    aggiungi(campadet, {{"NUMERO", 1},
                        {"ARTICOLO", QStringLiteral("A2")},
                        {"DATAINI", QDate(2025, 3, 1)},
                        {"DATAFIN", QDate(2025, 3, 31)},
                        {"QTA", 4}});
    aggiungi(campadet, {{"NUMERO", 2},
                        {"ARTICOLO", QStringLiteral("A2")},
                        {"DATAINI", QDate(2025, 1, 1)},
                        {"DATAFIN", QDate(2025, 2, 28)},
                        {"QTA", 9}});
    campadet.Unlock(0);
    riapri_con_opzione("QTACAMPAGNA", "1");
    ASSERT_FALSE(HasFatalFailure());
    fornitore();
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const QColor verde(223, 238, 223), rosso(255, 206, 206);
    auto colore = [this] { return f->PN_QTADIS->palette().color(QPalette::Window); };
    riga("A2", "4");
    digita(0, "CONSEGNA", QStringLiteral("20.03.2025"));
    digita(0, "NOTE", QStringLiteral("Fragile"));
    f->DBG_ORD->goToRow(0);
    pump();
    EXPECT_EQ(f->LB_D_QTACAM->text(), QStringLiteral("4"));
    EXPECT_EQ(f->LB_D_QTADIS->text(), QStringLiteral("2")); // 5 + 3 - 2 - 4
    EXPECT_EQ(colore(), verde);
    EXPECT_EQ(f->LB_D_CONSEGNA->text(), QStringLiteral("20.03.2025"));
    EXPECT_EQ(f->LB_D_NOTE->text(), QStringLiteral("Fragile"));
    // A1: nothing in stock or on order.
    riga("A1", "1");
    f->DBG_ORD->goToRow(1);
    pump();
    EXPECT_TRUE(f->LB_D_QTADIS->text().isEmpty());
    EXPECT_EQ(colore(), rosso);
    EXPECT_TRUE(f->LB_D_CONSEGNA->text().isEmpty());
}

// A goods-discount line ("SM", here from an older setting) cannot be saved
// while the settings name no goods-discount VAT code.
TEST_F(GestioneOrdiniFornitore, GoodsDiscountLineWithoutItsVatCodeIsRefused)
{
    Dati_gesorf &d = *e;
    ordine_a1("UM", QStringLiteral("SM"));
    ASSERT_FALSE(HasFatalFailure());
    press(f->AE_PAGAMENTO, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice \"A1\" con Unità di Misura SM errata, alla Riga N° 1"));
    EXPECT_EQ(d.testata(13), 0u);
}

// A line whose VAT code is missing from TAB_IVA is named with its row, once,
// and nothing is written.
TEST_F(GestioneOrdiniFornitore, UnknownVatCodeIsNamedWithItsRow)
{
    Dati_gesorf &d = *e;
    ordine_a1("IVA", QStringLiteral("99"));
    ASSERT_FALSE(HasFatalFailure());
    press(f->AE_PAGAMENTO, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nCodice Iva 99  , alla Riga N° 1 inesistente in TABELLA IVA"));
    const QStringList testi = d.servizi.prompts.texts();
    EXPECT_EQ(testi.filter(QStringLiteral("ripartizione IVA")), QStringList());
    EXPECT_EQ(testi.filter(QStringLiteral("Codice Iva")).size(), 1) << testi.join(u'|').toStdString();
    EXPECT_EQ(d.testata(13), 0u);
}

// A date typed short is refused as wrong, not completed; nothing is written.
TEST_F(GestioneOrdiniFornitore, ShortTypedDateIsRefusedAsWrong)
{
    Dati_gesorf &d = *e;
    ordine_a1();
    ASSERT_FALSE(HasFatalFailure());
    f->ME_DATA->setDate(QDate());
    f->ME_DATA->setFocus();
    f->ME_DATA->setCursorPosition(0);
    type(f->ME_DATA, QStringLiteral("100325"));
    ASSERT_EQ(f->ME_DATA->dateText(), QStringLiteral("10.03.25  "));
    press(f->ED_SIGLA, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! La data dell'ordine è errata."));
    EXPECT_EQ(QApplication::focusWidget(), f->ME_DATA);
    EXPECT_EQ(d.testata(13), 0u);
    EXPECT_TRUE(f->TB_TASTI->isEnabled());
}

// A save checks under the hourglass: a refusal's message comes under it,
// and the ordinary cursor is back after it.
TEST_F(GestioneOrdiniFornitore, SavingChecksUnderTheHourglass)
{
    Dati_gesorf &d = *e;
    std::optional<Qt::CursorShape> cursore;
    d.servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text == u"ATTENZIONE ! Selezionare il fornitore")
            cursore = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    };
    f->ME_DATA->setDate(Data_ordine);
    press(f->ED_SIGLA, Qt::Key_F10);
    d.servizi.prompts.onCall = {};
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il fornitore"));
    EXPECT_EQ(cursore, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(f->TB_TASTI->isEnabled());
}

// Automatic numbering: the counter at its end is refused as such, before
// any number is sought.
TEST_F(GestioneOrdiniFornitore, CounterAtItsEndIsRefused)
{
    Dati_gesorf &d = *e;
    for (const auto &[contatore, testo] :
         {std::pair{999999, "ATTENZIONE !\n\nSuperato il limite numerazione dei documenti.\nImpossibile proseguire."},
          {-1, "ATTENZIONE !\n\nIl Numero Documento assegnato in automatico è inferiore o uguale a zero.\n\n"
               "Impossibile proseguire."}}) {
        SCOPED_TRACE(contatore);
        modifica(d.tab_mag, 1, {{"N_ORDFOR", contatore}});
        d.tab_mag.Unlock(0);
        press(f->ED_SIGLA, Qt::Key_F4);
        ordine_a1();
        ASSERT_FALSE(HasFatalFailure());
        press(f->AE_PAGAMENTO, Qt::Key_F10);
        EXPECT_TRUE(d.servizi.prompts.texts().contains(QString::fromUtf8(testo))) << ultimo().toStdString();
        d.ordfor.Refresh();
        EXPECT_EQ(d.ordfor.RecCount(), 1u);
        EXPECT_FALSE(f->Caricato);
        d.servizi.prompts.calls.clear();
    }
}

// The number taken in place of the proposed one is told once it is final,
// before the lines are written; the status line then names the order being
// written with its number and date.
TEST_F(GestioneOrdiniFornitore, WritingShowsTheOrderBeingUpdated)
{
    Dati_gesorf &d = *e;
    QString stato;
    int righe_al_messaggio = -1;
    d.servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text == u"Assegnazione Ordine n° 13") {
            righe_al_messaggio = 0;
            d.ordmovf.Refresh();
            for (uint32_t r = 1; r <= d.ordmovf.RecCount(); ++r) {
                d.ordmovf.Go(r);
                righe_al_messaggio += d.ordmovf.GetLong("NUMERO") == 13 ? 1 : 0;
            }
        }
    };
    // The status as the save writes it, and whether the number was told first.
    bool dopo_il_numero = false;
    const auto mostra = f->Ordine().stato;
    f->Ordine().stato = [&, mostra](const QString &testo) {
        mostra(testo);
        stato = f->SB_INFO->panelText(0);
        dopo_il_numero = righe_al_messaggio == 0;
    };
    ordine_a1();
    ASSERT_FALSE(HasFatalFailure());
    d.servizi.prompts.answers = {7}; // no reprint
    press(f->AE_PAGAMENTO, Qt::Key_F10);
    d.servizi.prompts.onCall = {};
    ASSERT_GT(d.testata(13), 0u) << ultimo().toStdString();
    EXPECT_EQ(righe_al_messaggio, 0);
    EXPECT_TRUE(dopo_il_numero);
    EXPECT_EQ(stato, QStringLiteral(" Aggiornamento Ordine n° 13 del 10.03.2025 in corso..."));
}

// The PDF copy (GENERAPDF) whose work copy cannot be removed: the supplier
// documents' wording, no copy, the order saved all the same.
TEST_F(GestioneOrdiniFornitore, PdfWorkCopyThatCannotBeRemovedIsToldInTheOrdersWords)
{
    Dati_gesorf &d = *e;
    riapri_con_opzione("GENERAPDF", "1");
    ASSERT_FALSE(HasFatalFailure());
    QTemporaryDir documenti;
    const QString xmlpdf = Sessione_corrente().Area_xmlpdf;
    Sessione_corrente().Area_xmlpdf = documenti.path();
    const QString nome = QStringLiteral("25_000013_ordine_fornitore.pdf");
    QDir area(Sessione_corrente().Area_comune_2);
    ASSERT_TRUE(area.mkpath(nome + QStringLiteral("/x")));
    ordine_a1();
    ASSERT_FALSE(HasFatalFailure());
    press(f->AE_PAGAMENTO, Qt::Key_F10);
    Sessione_corrente().Area_xmlpdf = xmlpdf;
    QDir(area.filePath(nome)).removeRecursively();
    EXPECT_GT(d.testata(13), 0u);
    EXPECT_TRUE(d.servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE !\n\nFILE : ") + nome +
                                                   QStringLiteral("\n\nIMPOSSIBILE ELIMINARE IL FILE DI SCAMBIO.\n\n"
                                                                  "Non sarà possibile inviare l'eventuale Email.")))
        << d.servizi.prompts.texts().join(u'|').toStdString();
}

// The model button opens the designer on MOD_CON1 with the lines' items
// left alone: the article table stays on its first record, not on the
// article of a line (A3 here).
TEST_F(GestioneOrdiniFornitore, DesignerKeepsTheFirstArticle)
{
    Dati_gesorf &d = *e;
    fornitore();
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    riga("A3", "5");
    press(f->DBG_ORD, Qt::Key_F9);
    Tabella &articoli = f->Ordine().Tabella_di(QStringLiteral("ARTICOLI"));
    articoli.Go(d.a3);
    QStringList titoli;
    uint32_t nel_disegno = 0;
    driveModal({[&](QWidget *w) {
        titoli << w->windowTitle();
        nel_disegno = articoli.RecNo();
        w->close();
    }});
    ASSERT_NE(f->JvImageSquare1, nullptr);
    f->JvImageSquare1->click();
    pump();
    ASSERT_EQ(titoli.size(), 1) << titoli.join(u'|').toStdString();
    EXPECT_TRUE(titoli[0].endsWith(QStringLiteral("ORDINE_FORNITORE.rtm"))) << titoli[0].toStdString();
    EXPECT_EQ(nel_disegno, d.a1);
}

// Without GENERAPDF a plain save of a loaded order makes no PDF: the one
// already in the archive stays as it was.
TEST_F(GestioneOrdiniFornitore, PlainSaveOfALoadedOrderLeavesItsPdfAlone)
{
    Dati_gesorf &d = *e;
    QTemporaryDir documenti;
    const QString xmlpdf = Sessione_corrente().Area_xmlpdf;
    Sessione_corrente().Area_xmlpdf = documenti.path();
    ordine_a1();
    ASSERT_FALSE(HasFatalFailure());
    press(f->AE_PAGAMENTO, Qt::Key_F10);
    ASSERT_GT(d.testata(13), 0u);
    const QString cartella = Cartella_documenti(Data_ordine, QStringLiteral("ORDINI_FORNITORI"), false);
    ASSERT_FALSE(cartella.isEmpty());
    const QString pdf = QDir(cartella).filePath(QStringLiteral("25_000013_ordine_fornitore.pdf"));
    EXPECT_FALSE(QFile::exists(pdf));
    QFile vecchio(pdf);
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("old");
    vecchio.close();
    campo(f->AE_NUMERO, QStringLiteral("13"));
    campo(f->ME_DATA, QStringLiteral("10032025"));
    ASSERT_TRUE(f->Caricato);
    d.servizi.prompts.answers.push_back(7); // no reprint
    press(f->AE_PAGAMENTO, Qt::Key_F10);
    Sessione_corrente().Area_xmlpdf = xmlpdf;
    EXPECT_FALSE(f->Caricato) << ultimo().toStdString();
    ASSERT_TRUE(vecchio.open(QIODevice::ReadOnly));
    EXPECT_EQ(vecchio.readAll(), QByteArray("old"));
}

// F8 adds the lines up under the hourglass: the split's own message about a
// VAT code missing from the table comes under it, then the summary.
TEST_F(GestioneOrdiniFornitore, SummaryComputesUnderTheHourglass)
{
    Dati_gesorf &d = *e;
    ordine_a1("IVA", QStringLiteral("99"));
    ASSERT_FALSE(HasFatalFailure());
    std::optional<Qt::CursorShape> cursore;
    d.servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text.contains(QStringLiteral("inesistente in TABELLA IVA")))
            cursore = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    };
    d.servizi.prompts.calls.clear();
    press(f->AE_PAGAMENTO, Qt::Key_F8);
    d.servizi.prompts.onCall = {};
    EXPECT_EQ(cursore, Qt::WaitCursor) << d.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_FALSE(d.servizi.prompts.calls.empty());
    EXPECT_EQ(d.servizi.prompts.calls.back().kind, ui::PromptCall::Information);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A stored order loads under the hourglass (its messages come under it)
// and leaves the ordinary cursor.
TEST_F(GestioneOrdiniFornitore, LoadingAnOrderShowsTheHourglass)
{
    Dati_gesorf &d = *e;
    modifica(d.ordfor, 1, {{"PAGAMENTO", 9}});
    d.ordfor.Unlock(0);
    std::optional<Qt::CursorShape> cursore;
    d.servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text == u"ATTENZIONE ! Tipo di Pagamento inesistente")
            cursore = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
    };
    Ganci_lib().liste_documenti[Lista_documenti::OrdiniFornitori] = [](Parametri_lista_documenti &p) {
        p.testate->Go(1);
        return 1;
    };
    qobject_cast<QAbstractButton *>(f->BTR_NUMERO)->click();
    pump();
    Ganci_lib().liste_documenti[Lista_documenti::OrdiniFornitori] = {};
    d.servizi.prompts.onCall = {};
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(cursore, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The warehouse setting's question comes on every closing, the form empty
// or not, "Z" being the orders' letter; "Y" alone asks nothing here.
TEST_F(GestioneOrdiniFornitore, ClosingAsksUnderTheSettingEvenWhenEmpty)
{
    Dati_gesorf &d = *e;
    d.servizi.prompts.calls.clear();
    d.servizi.prompts.answers = {7};
    f->close();
    pump();
    ASSERT_EQ(d.servizi.prompts.calls.size(), 1u);
    EXPECT_EQ(d.servizi.prompts.calls[0].text, QStringLiteral("ATTENZIONE ! Si è sicuri di uscire ?"));
    EXPECT_EQ(d.servizi.prompts.calls[0].caption, QStringLiteral(" Uscita "));
    EXPECT_EQ(d.servizi.prompts.calls[0].flags & 0xFFF, 292);
    ASSERT_EQ(FM_GESORF, f); // No: still open

    f->Domanda_uscita_attiva = false;
    f->close();
    pump();
    ASSERT_EQ(FM_GESORF, nullptr);
    modifica(d.tab_mag, 1, {{"ATTESCMOV", QStringLiteral("Y")}});
    d.tab_mag.Unlock(0);
    ui::openForm(FM_GESORF);
    ASSERT_NE(FM_GESORF, nullptr);
    f = FM_GESORF;
    showActive(f);
    d.servizi.prompts.calls.clear();
    f->close();
    pump();
    EXPECT_TRUE(d.servizi.prompts.calls.empty()) << ultimo().toStdString();
    EXPECT_EQ(FM_GESORF, nullptr);
}

} // namespace

// The article selection page: refused without a supplier; with one, cleared
// on entry, searched, quantities and a cost typed in its list, " Conferma"
// into the order's lines on the lines page, F10; the stored order read back.
TEST_F(GestioneOrdiniFornitore, SelectionPageGeneratesLinesIntoTheSavedOrder)
{
    Dati_gesorf &d = *e;
    Pagina_selezione_fornitore &p = *f->dxTS_SELEARTI;
    scheda(&p);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il fornitore prima di accedere alla pagina"));
    EXPECT_EQ(f->PC_DOCUMENTO->currentPage(), f->TS_DATI);

    fornitore();
    scheda(&p);
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), &p);
    // Save, delete, clear, totals and mail are not there; the page starts
    // cleared over the whole code range.
    for (QWidget *b : std::initializer_list<QWidget *>{f->TB_CONF, f->TB_PULIZIA, f->TB_TOTALE, f->TB_EMAIL})
        EXPECT_FALSE(b->isVisible()) << b->objectName().toStdString();
    EXPECT_EQ(p.ED_CODICEINI->text(), QStringLiteral("A1"));
    EXPECT_EQ(p.ED_CODICEFIN->text(), QStringLiteral("A4"));
    EXPECT_FALSE(p.Lista_visibile());
    // The form at the target screen with the page's selection tab.
    auto adatta = [&] {
        f->resize(ui::kTargetScreen.expandedTo(f->minimumSizeHint()));
        pump();
        EXPECT_LE(f->minimumSizeHint().width(), ui::kTargetScreen.width());
        EXPECT_LE(f->minimumSizeHint().height(), ui::kTargetScreen.height());
        EXPECT_EQ(ui::layoutFaults(f), QStringList());
    };
    adatta();
    press(p.AE_MMCC_ART, Qt::Key_F10); // F10 saves nothing from here
    EXPECT_EQ(d.testata(13), 0u);
    // Enter from the last control back to the first; F9 to the lines, the
    // buttons back; entered again, the page is cleared.
    p.CB_IVATI->setFocus();
    press(p.CB_IVATI, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), p.CB_TIPOORD);
    enterField(p.ED_CATEGORIA, QStringLiteral("XYZ"));
    press(p.ED_CATEGORIA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_FALSE(f->TB_CONF->isVisible()); // the lines hide it, and the side tabs
    press(f->DBG_ORD, Qt::Key_F9);
    EXPECT_TRUE(f->TB_CONF->isVisible());
    scheda(&p);
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), &p);
    EXPECT_TRUE(p.ED_CATEGORIA->text().isEmpty());

    p.TB_RICERCA->click();
    pump();
    ASSERT_TRUE(p.Lista_visibile()) << ultimo().toStdString();
    ui::WorkGrid *g = p.DBG_ART;
    ASSERT_EQ(g->rowCount(), 4);
    adatta(); // and with its list
    // F4 on the list is a new search, not the form's clear.
    press(g, Qt::Key_F4);
    EXPECT_FALSE(p.Lista_visibile());
    EXPECT_EQ(f->PC_DOCUMENTO->currentPage(), &p);
    EXPECT_EQ(f->ED_FORNITORE->text(), QStringLiteral("FERRAMENTA SPA"));
    p.TB_RICERCA->click();
    pump();
    ASSERT_EQ(g->rowCount(), 4);
    auto scrivi = [&](int riga, const char *campo, const QString &testo) {
        g->setFocus();
        g->goToRow(riga, g->columnByName(QStringLiteral("DBG_ART") + QString::fromLatin1(campo)));
        press(g, Qt::Key_Space);
        ASSERT_TRUE(g->editorOpen()) << campo;
        auto *le = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(le, nullptr);
        le->clear();
        type(le, testo);
        press(le, Qt::Key_Return);
        pump(5);
        if (g->editorOpen())
            press(QApplication::focusWidget(), Qt::Key_Escape);
    };
    // A1 for 10 at the cost the order gives it (its last cost 8.00); A3 for
    // 5 at a typed cost of 7.50 in place of the supplier's.
    scrivi(0, "QTAORD", QStringLiteral("10"));
    scrivi(2, "COSTO", QStringLiteral("7,5"));
    scrivi(2, "QTAORD", QStringLiteral("5"));
    d.servizi.prompts.answers = {6}; // Yes
    p.TB_GENORD->click();
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Importazione effettuata."));
    ASSERT_TRUE(f->Nel_corpo());
    ASSERT_EQ(f->DBG_ORD->rowCount(), 2);
    EXPECT_EQ(buffer(0, "ARTICOLO"), QStringLiteral("A1"));
    EXPECT_EQ(buffer(0, "DESC"), QStringLiteral("VITE 6X40"));
    EXPECT_EQ(buffer(1, "ARTICOLO"), QStringLiteral("A3"));
    // 80.00 + 37.50 under the grid.
    EXPECT_TRUE(f->LB_D_VTOTALE->text().endsWith(QStringLiteral("117,50"))) << f->LB_D_VTOTALE->text().toStdString();
    EXPECT_FALSE(f->TB_CONF->isVisible());

    press(f->DBG_ORD, Qt::Key_F9); // F10 saves from the header only
    press(f->AE_PAGAMENTO, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    const uint32_t h = d.testata(13);
    ASSERT_GT(h, 0u) << ultimo().toStdString();
    d.ordfor.Go(h);
    EXPECT_EQ(d.ordfor.GetInteger("MMCC"), 40);
    EXPECT_EQ(d.ordfor.GetInteger("SSSS"), 3);
    // VAT 22 % of 117.50 = 25.85.
    EXPECT_DOUBLE_EQ(d.ordfor.GetDouble("TMER"), 117.50);
    EXPECT_DOUBLE_EQ(d.ordfor.GetDouble("TIVA"), 25.85);
    EXPECT_DOUBLE_EQ(d.ordfor.GetDouble("TGEN"), 143.35);
    struct Riga_memorizzata
    {
        const char *codice;
        double qta, prezzo, importo;
    } memorizzate[] = {{"A1", 10, 8, 80}, {"A3", 5, 7.5, 37.5}};
    for (const auto &m : memorizzate) {
        ASSERT_GT(d.riga(13, m.codice), 0u) << m.codice;
        EXPECT_DOUBLE_EQ(d.ordmovf.GetDouble("QTAORD"), m.qta) << m.codice;
        EXPECT_DOUBLE_EQ(d.ordmovf.GetDouble("PREZZO"), m.prezzo) << m.codice;
        EXPECT_DOUBLE_EQ(d.ordmovf.GetDouble("SCONTO1"), 0) << m.codice;
        EXPECT_DOUBLE_EQ(d.ordmovf.GetDouble("IMPORTO"), m.importo) << m.codice;
        EXPECT_EQ(d.ordmovf.GetInteger("MMCC"), 40) << m.codice;
    }
    EXPECT_EQ(d.riga(13, "A2"), 0u);
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a1, "ORDINATO"), 10);
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a2, "ORDINATO"), 3);
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a3, "ORDINATO"), 5);
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a1, "COSTO_ORD"), 8);
    EXPECT_DOUBLE_EQ(d.valore(d.articoli, d.a3, "COSTO_ORD"), 7.5);
    // The form is cleared for the next order, back on its first page.
    EXPECT_EQ(f->PC_DOCUMENTO->currentPage(), f->TS_DATI);
    EXPECT_TRUE(f->TB_CONF->isVisible());
}

// F12 with a dealer code: the order saved as by F10, then its parts-order
// file, read back byte for byte; the folder remembered.
TEST_F(GestioneOrdiniFornitore, F12SavesAndWritesThePartsOrderFile)
{
    Dati_gesorf &d = *e;
    EXPECT_FALSE(f->TB_ESPORTA->isVisible()); // no dealer code
    QTemporaryDir programma;
    ASSERT_TRUE(programma.isValid());
    const QString cartella = Sessione_corrente().Cartella_programma;
    Sessione_corrente().Cartella_programma = programma.path();
    const QString ini = programma.filePath(QStringLiteral("OrdHonda.ini"));
    ASSERT_TRUE(IniFile::write(ini.toStdString(), QStringLiteral("TESTATA"), QStringLiteral("CODICE"),
                               QStringLiteral("123456")));
    modifica(d.tab_mag, 1, {{"CUSTOMER", QStringLiteral("DLR01")}});
    d.tab_mag.Unlock(0);
    press(f->ED_SIGLA, Qt::Key_F4);
    ASSERT_TRUE(f->TB_ESPORTA->isVisible());
    // A save refused (no supplier, no lines) writes no file either.
    press(f->ED_SIGLA, Qt::Key_F12);
    EXPECT_EQ(d.testata(13), 0u);
    EXPECT_TRUE(d.servizi.files.proposals.isEmpty());

    fornitore();
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    riga("A1", "10");
    digita(0, "NOTE", QStringLiteral("Urgente consegna"));
    riga("A3", "5");
    press(f->DBG_ORD, Qt::Key_F9);
    const QString file = programma.filePath(QStringLiteral("invio/OrderPart_20250310_000013.txt"));
    ASSERT_TRUE(QDir().mkpath(programma.filePath(QStringLiteral("invio"))));
    d.servizi.files.answers.push_back(file);
    const auto prima = d.servizi.prompts.calls.size();
    press(f->AE_PAGAMENTO, Qt::Key_F12);
    Sessione_corrente().Cartella_programma = cartella;
    ASSERT_GT(d.testata(13), 0u) << ultimo().toStdString();
    ASSERT_FALSE(f->Caricato);

    // The question (No: every line), then the dialog on the proposed name.
    bool chiesto = false;
    for (auto i = prima; i < d.servizi.prompts.calls.size(); ++i)
        chiesto |= d.servizi.prompts.calls[i].text ==
                   QStringLiteral("Si vogliono esportare nel File Ordini Honda solo i codici selezionati ?");
    EXPECT_TRUE(chiesto);
    EXPECT_EQ(d.servizi.files.proposals, QStringList{QStringLiteral("OrderPart_20250310_000013.txt")});
    QFile letto(file);
    ASSERT_TRUE(letto.open(QIODevice::ReadOnly));
    const QByteArray b = letto.readAll();
    const QByteArray testata =
        QByteArray("123456") + " " + "DLR01    " + "SY" + "M" + "25" + "     13" + "YX " + QByteArray(15, ' ') + "\r\n";
    const QByteArray riga1 = QByteArray("821") + "A1             " + "0000010" + QByteArray(47, ' ') + "Urgente cons" +
                             "     1" + QByteArray(7, ' ') + "\r\n";
    const QByteArray riga2 = QByteArray("821") + "A3             " + "0000005" + QByteArray(47, ' ') +
                             QByteArray(12, ' ') + "     2" + QByteArray(7, ' ') + "\r\n";
    EXPECT_EQ(b, testata + riga1 + riga2);
    EXPECT_EQ(IniFile::read(ini.toStdString(), QStringLiteral("AREA"), QStringLiteral("AREA INVIO")),
              programma.filePath(QStringLiteral("invio")));
}

// Enter after the last price opens an empty line; F10 passes over it: the
// order is saved with its two lines (A1 10 x 8,00 and A2 4 x 17,10 net).
TEST_F(GestioneOrdiniFornitore, TheEmptyLineEnterOpensIsNotStored)
{
    Dati_gesorf &d = *e;
    fornitore();
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    riga("A1", "10");
    riga("A2", "4");
    ui::WorkGrid *g = f->DBG_ORD;
    g->setFocus();
    g->goToRow(1, g->columnByName(QStringLiteral("DBG_ORDPREZZO")));
    press(g, Qt::Key_Return);
    pump();
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->currentIndex().row(), 2);
    EXPECT_EQ(g->currentIndex().column(), g->columnByName(QStringLiteral("DBG_ORDTIPO")));
    press(g, Qt::Key_F9);
    press(f->AE_PAGAMENTO, Qt::Key_F10);
    pump();
    EXPECT_TRUE(d.servizi.prompts.texts().filter(QStringLiteral("Codice non specificato")).isEmpty())
        << d.servizi.prompts.texts().join(u'|').toStdString();
    const uint32_t h = d.testata(13);
    ASSERT_GT(h, 0u) << ultimo().toStdString();
    int righe = 0;
    d.ordmovf.Refresh();
    for (uint32_t r = 1; r <= d.ordmovf.RecCount(); ++r) {
        d.ordmovf.Go(r);
        if (!d.ordmovf.IsDeleted() && d.ordmovf.GetLong("NUMERO") == 13) {
            ++righe;
            EXPECT_FALSE(d.ordmovf.GetTrimString("ARTICOLO").isEmpty());
        }
    }
    EXPECT_EQ(righe, 2);
    d.ordfor.Go(h);
    // 80,00 + 68,40.
    EXPECT_DOUBLE_EQ(d.ordfor.GetDouble("TMER"), 148.40);
}
