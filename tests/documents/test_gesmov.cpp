// " Gestione Movimenti" driven as the user does: causal, supplier, deposit,
// lines under the grid rules with their running totals, F8, F10, recall by
// number, F5/F6, change and F3; the effects checked on disk.

#include "documents/comune/griglia_righe.h"
#include "documents/magazzino/u_gesmov.h"
#include "lib/anagrafiche/commenti.h"
#include "lib/anagrafiche/lavagna.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/conversioni.h"
#include "lib/controlli/orologio.h"
#include "lib/documenti/base/dialoghi_documenti.h"
#include "lib/documenti/base/listini_articolo.h"
#include "lib/documenti/base/mezzi.h"
#include "lib/documenti/giacenze.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/finestre_condivise.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/conti.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/registrazioni/base/ordini_movimento.h"
#include "lib/registrazioni/movimenti_magazzino.h"
#include "lib/statistiche/analisi/statistica_articolo.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"
#include "platform/ui/work_grid.h"
#include "support/disegnatore_prova.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "lib/documenti/movimento_fixture.h"

#include <QApplication>
#include <QBrush>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <tuple>

using namespace vorn;
using namespace vorn::test;

namespace {

class GestioneMovimenti : public ::testing::Test
{
protected:
    void SetUp() override
    {
        e = std::make_unique<Ambiente_movimenti>();
        Tabella fornitori, clienti;
        apriTabella(fornitori, QStringLiteral("FORNITOR"));
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        Tabella condpag;
        apriTabella(condpag, QStringLiteral("CONDPAG"));
        aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RIMESSA DIRETTA")}});
        aggiungi(fornitori,
                 {{"MMCC", 40}, {"SSSS", 3}, {"RAG_SOC", QStringLiteral("FERRAMENTA SPA")}, {"PAGAMENTO", 1}});
        aggiungi(clienti, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("MARIO BIANCHI")}});
        ui::openForm(FM_GESMOV);
        ASSERT_NE(FM_GESMOV, nullptr);
        f = FM_GESMOV;
        showActive(f);
    }
    void TearDown() override
    {
        if (FM_GESMOV) {
            FM_GESMOV->Domanda_uscita_attiva = false;
            FM_GESMOV->close();
            pump();
        }
        e.reset();
    }

    // The unload causal of service coupons (customer).
    uint32_t causaleTagliandi()
    {
        return aggiungi(e->causali, {{"DESC", QStringLiteral("SCARICO TAGLIANDI")},
                                     {"TIPO", QStringLiteral("S")},
                                     {"CLI_FOR", QStringLiteral("C")},
                                     {"OFFICINA", QStringLiteral("T")},
                                     {"SCA_QTA", QStringLiteral("+")},
                                     {"GIACENZA", QStringLiteral("-")}});
    }
    // A coupon line of qta bolts at 20,00.
    static void rigaTagliando(Tabella &taglidet, int numero, double qta)
    {
        aggiungi(taglidet, {{"NUMERO", numero},
                            {"DATA", QDate(2025, 3, 1)},
                            {"TIPO", QStringLiteral("A")},
                            {"ARTICOLO", QStringLiteral("A2")},
                            {"DESC", QStringLiteral("BULLONE M8")},
                            {"IVA", QStringLiteral("10")},
                            {"QTA", qta},
                            {"PREZZO", 20},
                            {"IMPORTO", 20 * qta}});
    }

    // Closed and opened again: the options are read at the opening.
    void riapri()
    {
        f->Domanda_uscita_attiva = false;
        f->close();
        pump();
        ASSERT_EQ(FM_GESMOV, nullptr);
        ui::openForm(FM_GESMOV);
        ASSERT_NE(FM_GESMOV, nullptr);
        f = FM_GESMOV;
        showActive(f);
    }
    // Types into a header field and leaves it with Enter.
    void campo(QWidget *w, const QString &testo)
    {
        focusOn(w);
        if (auto *le = qobject_cast<QLineEdit *>(w))
            le->clear();
        type(w, testo);
        press(w, Qt::Key_Return);
    }
    // A cell typed through the grid's checks.
    bool cella(int riga, const char *colonna, const QString &valore)
    {
        QAbstractItemModel *m = f->DBG_MOV->model();
        const int c = f->DBG_MOV->columnByName(QStringLiteral("DBG_MOV") + QString::fromLatin1(colonna));
        const bool ok = m->setData(m->index(riga, c), valore, Qt::EditRole);
        pump();
        return ok;
    }
    // A cell of the order page typed through its check.
    bool cellaOrdine(int riga, const char *colonna, const QString &valore)
    {
        QAbstractItemModel *m = f->DBG_ORD->model();
        const int c = f->DBG_ORD->columnByName(QStringLiteral("DBG_ORD") + QString::fromLatin1(colonna));
        const bool ok = m->setData(m->index(riga, c), valore, Qt::EditRole);
        pump();
        return ok;
    }
    // The options file of the form (CONTROLLI/M_GESMOV.ini), then the form
    // opened again to read it.
    void opzioni(const QByteArray &testo)
    {
        const QDir controlli(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")));
        ASSERT_TRUE(QDir().mkpath(controlli.path()));
        QFile ini(controlli.filePath(QStringLiteral("M_GESMOV.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(testo);
        ini.close();
        riapri();
    }
    // The causal (with its partner) applied, then the lines page.
    void versoRighe(uint32_t causale, const char *mmcc = nullptr, const char *ssss = nullptr, int uscita = 0)
    {
        campo(f->AE_CAUSALE, QString::number(causale));
        if (mmcc) {
            campo(f->AE_MMCC, QString::fromLatin1(mmcc));
            campo(f->AE_SSSS, QString::fromLatin1(ssss));
        }
        if (uscita > 0)
            f->CB_DEP_ESCE->setCurrentIndex(uscita);
        press(f->AE_CAUSALE, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    }
    // A new line at the end of the grid (Enter past the last cell).
    int nuovaRiga()
    {
        f->DBG_MOV->setFocus();
        const int n = f->DBG_MOV->rowCount();
        if (n == 0) {
            press(f->DBG_MOV, Qt::Key_Return);
        } else {
            f->DBG_MOV->goToRow(n - 1, f->DBG_MOV->columnByName(QStringLiteral("DBG_MOVNLOTTO")));
            press(f->DBG_MOV, Qt::Key_Return);
        }
        pump();
        return f->DBG_MOV->rowCount() - 1;
    }
    QString ultimo() const
    {
        const QStringList t = e->servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }

    std::unique_ptr<Ambiente_movimenti> e;
    TFM_GESMOV *f = nullptr;
};

TEST_F(GestioneMovimenti, LoadEnteredChangedBrowsedAndDeleted)
{
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Gestione Movimenti"));
    EXPECT_TRUE(f->SB_INFO->panelText(0).endsWith(QStringLiteral("disponibile : 1")));

    // The lines page waits for the causal.
    press(f->AE_CAUSALE, Qt::Key_F9);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare la causale prima di accedere al dettaglio del "
                                       "documento"));
    EXPECT_FALSE(f->Nel_corpo());

    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    campo(f->AE_CAUSALE, QString::number(e->carico));
    EXPECT_EQ(f->PN_D_CAUSALE->text(), QStringLiteral("CARICO DA FORNITORE"));
    EXPECT_TRUE(f->CB_DEP_ENTRA->isEnabled());
    EXPECT_FALSE(f->CB_DEP_ESCE->isEnabled());
    campo(f->AE_MMCC, QStringLiteral("40"));
    campo(f->AE_SSSS, QStringLiteral("3"));
    EXPECT_EQ(f->LB_D_CLIFOR->text(), QStringLiteral("FERRAMENTA SPA"));
    // The supplier's payment terms are proposed (the causal posts to accounting).
    EXPECT_TRUE(f->AE_PAGAMENTO->isEnabled());
    EXPECT_EQ(f->AE_PAGAMENTO->value(), 1);
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("RIMESSA DIRETTA"));
    f->CB_DEP_ENTRA->setCurrentIndex(1);
    campo(f->AE_N_DOCUMENT, QStringLiteral("88"));
    f->ME_DATA_DOC->setDate(QDate(2025, 3, 8));

    // A refused save gives the status bar and the tool bar back.
    const QString in_attesa = f->SB_INFO->panelText(0), suggerimento = f->SB_INFO->panelText(1);
    press(f->AE_N_DOCUMENT, Qt::Key_F10);
    EXPECT_FALSE(f->Caricato);
    EXPECT_EQ(f->SB_INFO->panelText(0), in_attesa);
    EXPECT_EQ(f->SB_INFO->panelText(1), suggerimento);
    EXPECT_TRUE(f->TB_TASTI->isEnabled());
    EXPECT_TRUE(f->TB_CONF->isEnabled());

    press(f->AE_N_DOCUMENT, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());

    // Lines: an unknown code opens the articles list on it; nothing chosen,
    // it is refused and leaves the totals alone.
    int r = nuovaRiga();
    ASSERT_EQ(r, 0);
    QStringList cercati;
    const auto lista_articoli = Ganci_lib().liste.articoli;
    Ganci_lib().liste.articoli = [&](Tabella &, Parametri_lista_articoli &p) {
        cercati << p.codice;
        return 0;
    };
    e->servizi.prompts.calls.clear();
    EXPECT_FALSE(cella(r, "ARTICOLO", QStringLiteral("ZZ")));
    EXPECT_EQ(cercati, QStringList{QStringLiteral("ZZ")});
    EXPECT_TRUE(ultimo().isEmpty()) << ultimo().toStdString();
    Ganci_lib().liste.articoli = lista_articoli;
    // Enter on the empty code cell opens its editor and keeps the cell.
    f->DBG_MOV->goToRow(r, f->DBG_MOV->columnByName(QStringLiteral("DBG_MOVARTICOLO")));
    press(f->DBG_MOV, Qt::Key_Return);
    EXPECT_TRUE(f->DBG_MOV->editorOpen());
    EXPECT_EQ(f->DBG_MOV->currentIndex().column(), f->DBG_MOV->columnByName(QStringLiteral("DBG_MOVARTICOLO")));
    press(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(f->DBG_MOV->editorOpen());

    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("a1")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("10")));
    EXPECT_TRUE(cella(r, "PREZZO", QStringLiteral("4,5")));
    EXPECT_TRUE(cella(r, "SCONTO1", QStringLiteral("10")));
    EXPECT_TRUE(cella(r, "NLOTTO", QStringLiteral("L1")));
    EXPECT_DOUBLE_EQ(f->Movimento().totali.tmer, 40.5);
    // "€ " and the amount right-aligned in "@ZE 999.999.999,99"; nothing for a zero.
    EXPECT_EQ(f->LB_D_TOTSUB->text(), QStringLiteral("€ ") + QString(9, u' ') + QStringLiteral("40,50"));
    EXPECT_EQ(f->LB_D_TOTSCO->text(), QString());
    EXPECT_EQ(f->LB_D_TOTSPE->text(), QString());
    r = nuovaRiga();
    ASSERT_EQ(r, 1);
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A2")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("3")));
    EXPECT_TRUE(cella(r, "PREZZO", QStringLiteral("12")));
    EXPECT_DOUBLE_EQ(f->Movimento().totali.tmer, 76.5);
    // Changing a quantity takes the old amount out first.
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("4")));
    EXPECT_DOUBLE_EQ(f->Movimento().totali.tmer, 88.5);
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("3")));
    EXPECT_DOUBLE_EQ(f->Movimento().totali.tmer, 76.5);

    // F9 back (on the job), F8 totals, F10 save.
    press(f->DBG_MOV, Qt::Key_F9);
    EXPECT_FALSE(f->Nel_corpo());
    EXPECT_EQ(QApplication::focusWidget(), f->AE_COMMESSA);
    press(f->AE_N_DOCUMENT, Qt::Key_F8);
    EXPECT_TRUE(ultimo().contains(QStringLiteral("TOTALE DOCUMENTO\t89,01"))) << ultimo().toStdString();
    press(f->AE_N_DOCUMENT, Qt::Key_F10);
    EXPECT_FALSE(f->Caricato);
    EXPECT_TRUE(f->SB_INFO->panelText(0).endsWith(QStringLiteral("disponibile : 2")));
    EXPECT_EQ(f->Movimento().Buffer().RecCount(), 0u);
    EXPECT_DOUBLE_EQ(e->valore(e->articoli, e->a1, "GIACENZA"), 10);
    EXPECT_DOUBLE_EQ(e->valore(e->articoli, e->a1, "COSTO_ULT"), 4.05);
    EXPECT_DOUBLE_EQ(e->valore(e->articoli, e->a2, "GIACENZA"), 8);
    EXPECT_DOUBLE_EQ(Quantita_deposito(QStringLiteral("A"), QStringLiteral("A1"), 1, e->depositi, true), 10);
    EXPECT_DOUBLE_EQ(e->valore(e->artlot, 1, "GIAATT"), 10);
    EXPECT_DOUBLE_EQ(e->valore(e->totfat, 1, "T_FATTURA"), 89.01);
    EXPECT_EQ(e->totfat.GetTrimString("TIPO"), QStringLiteral("CF"));

    // A second movement by the form's own routine, for F5/F6.
    {
        Movimento_magazzino &m = f->Movimento();
        ASSERT_TRUE(m.Applica_causale(int(e->trasferimento)));
        m.testata.data = QDate(2025, 3, 11);
        m.testata.dep_entra = 2;
        m.testata.dep_esce = 1;
        Nuova_riga_movimento riga;
        riga.articolo = QStringLiteral("A1");
        riga.qta = 4;
        ASSERT_TRUE(m.Aggiungi_riga(riga));
        ASSERT_TRUE(m.Salva());
        f->Domanda_uscita_attiva = false;
        press(f->AE_CAUSALE, Qt::Key_F4);
        f->Domanda_uscita_attiva = true;
    }
    EXPECT_DOUBLE_EQ(Quantita_deposito(QStringLiteral("A"), QStringLiteral("A1"), 2, e->depositi, true), 4);
    EXPECT_DOUBLE_EQ(e->valore(e->articoli, e->a1, "GIACENZA"), 10);

    // Recall by number and date.
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    campo(f->AE_N_REGISTRA, QStringLiteral("1"));
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(f->AE_CAUSALE->value(), e->carico);
    EXPECT_EQ(f->LB_D_CLIFOR->text(), QStringLiteral("FERRAMENTA SPA"));
    // Loaded: the status, the key and the partner held, the focus on the job.
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Modifica Movimento n° 1 del 10.03.2025"));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    EXPECT_EQ(QApplication::focusWidget(), f->AE_COMMESSA);
    EXPECT_FALSE(f->BTR_NUMERO->isVisibleTo(f));
    EXPECT_FALSE(f->AE_MMCC->isEnabled());
    EXPECT_FALSE(f->AE_SSSS->isEnabled());
    EXPECT_EQ(f->CB_DEP_ENTRA->currentIndex(), 1);
    EXPECT_EQ(f->DBG_MOV->rowCount(), 2);
    EXPECT_TRUE(f->TB_ELIMINA->isVisible());
    press(f->AE_COMMESSA, Qt::Key_F6);
    EXPECT_EQ(f->AE_N_REGISTRA->value(), 2);
    // The transfer has no partner: the supplier of the first is gone.
    EXPECT_TRUE(f->ED_CLIFOR->text().isEmpty());
    EXPECT_TRUE(f->AE_MMCC->text().isEmpty());
    EXPECT_FALSE(f->AE_PAGAMENTO->isEnabled());
    // Recall from the movement list: the list opens on the last movement.
    f->Domanda_uscita_attiva = false;
    press(f->AE_COMMESSA, Qt::Key_F4);
    f->Domanda_uscita_attiva = true;
    uint32_t iniziale = 0;
    Ganci_lib().liste_documenti[Lista_documenti::Movimenti] = [&](Parametri_lista_documenti &p) {
        iniziale = p.testate->RecNo();
        p.testate->Go(1);
        return 1;
    };
    ASSERT_TRUE(f->BTR_NUMERO->isVisibleTo(f));
    f->BTR_NUMERO->click();
    Ganci_lib().liste_documenti[Lista_documenti::Movimenti] = {};
    EXPECT_EQ(iniziale, 2u);
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(f->AE_N_REGISTRA->value(), 1);
    press(f->AE_COMMESSA, Qt::Key_F6);
    EXPECT_EQ(f->AE_N_REGISTRA->value(), 2);
    EXPECT_EQ(f->DBG_MOV->rowCount(), 1);
    // Past the last one the movement stays as loaded: nothing else is told
    // and its lines stay on the grid.
    e->servizi.prompts.calls.clear();
    press(f->AE_COMMESSA, Qt::Key_F6);
    EXPECT_EQ(e->servizi.prompts.texts(), QStringList{QStringLiteral("Ultimo Movimento.")});
    EXPECT_EQ(f->AE_N_REGISTRA->value(), 2);
    EXPECT_EQ(f->DBG_MOV->rowCount(), 1);
    press(f->AE_COMMESSA, Qt::Key_F5);
    EXPECT_EQ(f->AE_N_REGISTRA->value(), 1);
    press(f->AE_COMMESSA, Qt::Key_F5);
    EXPECT_EQ(ultimo(), QStringLiteral("Primo Movimento."));
    EXPECT_EQ(f->AE_N_REGISTRA->value(), 1);
    EXPECT_TRUE(f->Caricato);

    // Change: A1 down to 7 and A2 marked deleted (still shown until saved).
    press(f->AE_COMMESSA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_TRUE(cella(0, "QTA", QStringLiteral("7")));
    f->DBG_MOV->goToRow(1, 1);
    press(f->DBG_MOV, Qt::Key_Delete);
    EXPECT_EQ(f->DBG_MOV->rowCount(), 2);
    EXPECT_DOUBLE_EQ(f->Movimento().totali.tmer, 28.35); // the marked line counts nothing
    press(f->DBG_MOV, Qt::Key_Delete);
    EXPECT_DOUBLE_EQ(f->Movimento().totali.tmer, 64.35); // unmarked, it is back
    press(f->DBG_MOV, Qt::Key_Delete);
    // F10 in the lines saves only a retail movement: here F9 first.
    press(f->DBG_MOV, Qt::Key_F10);
    EXPECT_TRUE(f->Caricato);
    press(f->DBG_MOV, Qt::Key_F9);
    // The posting tells its movement and its line (A2's cost cannot be
    // restored: the message comes up mid-posting).
    QStringList durante;
    e->servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text.contains(QStringLiteral("ultimo costo")))
            durante << f->SB_INFO->panelText(0) << f->SB_INFO->panelText(1)
                    << QString::number(f->TB_TASTI->isEnabled());
    };
    press(f->AE_COMMESSA, Qt::Key_F10);
    e->servizi.prompts.onCall = {};
    EXPECT_EQ(durante, (QStringList{QStringLiteral(" Aggiornamento Movimento n° 1 del 10.03.2025 in corso..."),
                                    QStringLiteral(" Attendere ... 2\\2"), QStringLiteral("0")}));
    EXPECT_FALSE(f->Caricato);
    EXPECT_DOUBLE_EQ(e->valore(e->articoli, e->a1, "GIACENZA"), 7);
    EXPECT_DOUBLE_EQ(e->valore(e->articoli, e->a2, "GIACENZA"), 5);
    EXPECT_DOUBLE_EQ(e->valore(e->totfat, 1, "T_FATTURA"), 34.59); // 28,35 + 6,24

    // F3: asked, then everything of movement 1 taken back.
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    campo(f->AE_N_REGISTRA, QStringLiteral("1"));
    ASSERT_TRUE(f->Caricato);
    e->servizi.prompts.answers = {6};
    // While it deletes, the tool bar is off and the status says so.
    QString stato_eliminazione;
    e->servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text.contains(QStringLiteral("l'ultimo costo")))
            stato_eliminazione =
                f->SB_INFO->panelText(0) + u'|' + f->SB_INFO->panelText(1) + u'|' +
                (f->TB_TASTI->isEnabled() ? u'1' : u'0') + u'|' +
                (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor ? u'W'
                                                                                                             : u'-');
    };
    press(f->AE_COMMESSA, Qt::Key_F3);
    e->servizi.prompts.onCall = {};
    EXPECT_EQ(stato_eliminazione, QStringLiteral(" Eliminazione Documento in corso| Attendere|0|W"));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(
        e->servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE !\n\nEliminazione Movimento. Confermi ?")));
    // The only load gone: the last cost cannot be restored, and says so.
    EXPECT_TRUE(ultimo().contains(QStringLiteral("non è stato possibile ripristinare\nl'ultimo costo")));
    EXPECT_DOUBLE_EQ(e->valore(e->articoli, e->a1, "COSTO_ULT"), 0);
    EXPECT_FALSE(f->Caricato);
    EXPECT_DOUBLE_EQ(e->valore(e->articoli, e->a1, "GIACENZA"), 0);
    EXPECT_DOUBLE_EQ(e->valore(e->articoli, e->a2, "GIACENZA"), 5);
    EXPECT_DOUBLE_EQ(Quantita_deposito(QStringLiteral("A"), QStringLiteral("A1"), 1, e->depositi, true), -4);
    e->totfat.Refresh();
    e->totfat.Go(1);
    EXPECT_TRUE(e->totfat.IsDeleted());
}

TEST_F(GestioneMovimenti, HeaderExitsOfDateCausalAndPartner)
{
    Sessione_corrente().Data_inizio_esercizio = QStringLiteral("01.01.2025");
    Sessione_corrente().Data_fine_esercizio = QStringLiteral("31.12.2025");
    const QString verso = QStringLiteral(" prima di accedere al dettaglio del documento");
    const auto data = [&](const QDate &d) {
        focusOn(f->ME_DATA_REG);
        f->ME_DATA_REG->setDate(d);
        press(f->ME_DATA_REG, Qt::Key_Return);
    };

    // Both ends of the working year are accepted.
    const QString periodo = QStringLiteral("ATTENZIONE ! Data Movimento inferiore o superiore al periodo di lavoro");
    for (const auto &[giorno, fuori] : {std::tuple{QDate(2025, 1, 1), false}, std::tuple{QDate(2025, 12, 31), false},
                                        std::tuple{QDate(2026, 1, 1), true}, std::tuple{QDate(2024, 12, 31), true}}) {
        e->servizi.prompts.calls.clear();
        data(giorno);
        EXPECT_EQ(ultimo() == periodo, fuori) << giorno.toString().toStdString();
        if (fuori) {
            EXPECT_EQ(QApplication::focusWidget(), f->ME_DATA_REG);
        }
    }

    // A retail return is not recalled by its number and date.
    aggiungi(e->movmag, {{"N_REGISTRA", 5},
                         {"DATA_REG", QDate(2025, 3, 10)},
                         {"CAUSALE", int(e->vendita)},
                         {"TIPO", QStringLiteral("J")}});
    data(QDate(2025, 3, 10));
    campo(f->AE_N_REGISTRA, QStringLiteral("5"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nIl movimento selezionato è stato generato da altra "
                                       "gestione.\n\nImpossibile visualizzare il movimento."));
    EXPECT_FALSE(f->Caricato);

    // An unknown causal opens the list of the movement causals.
    std::vector<QString> filtri;
    uint32_t scelta = 0;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        filtri.push_back(p.filtro_seek);
        if (scelta > 0)
            t.Go(scelta);
        return int(scelta);
    };
    campo(f->AE_CAUSALE, QStringLiteral("99"));
    ASSERT_EQ(filtri.size(), 1u);
    EXPECT_TRUE(filtri[0].contains(QStringLiteral("CONTA_DC<=30"))) << filtri[0].toStdString();
    EXPECT_EQ(f->AE_CAUSALE->text().trimmed(), QString());
    EXPECT_EQ(f->Movimento().causale.codice, 0);
    scelta = e->scarico;
    modifica(e->causali, e->scarico, {{"CODICE", int(e->scarico)}});
    campo(f->AE_CAUSALE, QStringLiteral("99"));
    EXPECT_EQ(f->PN_D_CAUSALE->text(), QStringLiteral("SCARICO A CLIENTE"));
    // An unload proposes the first deposit to leave from.
    EXPECT_TRUE(f->CB_DEP_ESCE->isEnabled());
    EXPECT_EQ(f->CB_DEP_ESCE->currentIndex(), 1);
    EXPECT_FALSE(f->CB_DEP_ENTRA->isEnabled());

    // The partner: an unknown pair opens the customer list, another MMCC
    // drops it, the name finds it again.
    press(f->AE_MMCC, Qt::Key_F9);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il Cliente") + verso);
    EXPECT_EQ(QApplication::focusWidget(), f->AE_MMCC);
    int clienti = 0;
    Ganci_lib().liste.clienti = [&](Tabella &t) {
        ++clienti;
        t.Go(1);
        return 1;
    };
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("99"));
    EXPECT_EQ(clienti, 1);
    EXPECT_EQ(f->AE_SSSS->value(), 7);
    EXPECT_EQ(f->ED_CLIFOR->text(), QStringLiteral("MARIO BIANCHI"));
    campo(f->AE_MMCC, QStringLiteral("2"));
    EXPECT_EQ(f->AE_SSSS->text().trimmed(), QString());
    EXPECT_EQ(f->ED_CLIFOR->text(), QString());
    press(f->AE_MMCC, Qt::Key_F9);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il Cliente") + verso);
    campo(f->ED_CLIFOR, QStringLiteral("mario bianchi"));
    EXPECT_EQ(clienti, 1);
    EXPECT_EQ(f->AE_MMCC->value(), 1);
    EXPECT_EQ(f->AE_SSSS->value(), 7);
    press(f->AE_MMCC, Qt::Key_F9);
    EXPECT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    press(f->DBG_MOV, Qt::Key_F9);

    // Another causal starts the movement again, keeping its number and date.
    data(QDate(2025, 3, 10));
    campo(f->AE_N_REGISTRA, QStringLiteral("12"));
    campo(f->AE_CAUSALE, QString::number(e->trasferimento));
    EXPECT_EQ(f->AE_N_REGISTRA->text().trimmed(), QStringLiteral("12"));
    EXPECT_EQ(f->ME_DATA_REG->date(), QDate(2025, 3, 10));
    EXPECT_EQ(f->AE_MMCC->text().trimmed(), QString());
    EXPECT_EQ(f->ED_CLIFOR->text(), QString());
    // A transfer without stock sign asks both deposits, blank.
    EXPECT_TRUE(f->CB_DEP_ENTRA->isEnabled());
    EXPECT_TRUE(f->CB_DEP_ESCE->isEnabled());
    EXPECT_EQ(f->CB_DEP_ENTRA->currentIndex(), 0);
    EXPECT_EQ(f->CB_DEP_ESCE->currentIndex(), 0);

    // An unknown payment code opens the list of payment terms.
    campo(f->AE_CAUSALE, QString::number(e->carico));
    campo(f->AE_MMCC, QStringLiteral("40"));
    campo(f->AE_SSSS, QStringLiteral("3"));
    filtri.clear();
    e->servizi.prompts.calls.clear();
    scelta = 0;
    campo(f->AE_PAGAMENTO, QStringLiteral("9"));
    EXPECT_EQ(filtri.size(), 1u);
    EXPECT_EQ(f->AE_PAGAMENTO->text().trimmed(), QString());
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QString());
    Tabella condpag;
    apriTabella(condpag, QStringLiteral("CONDPAG"));
    modifica(condpag, 1, {{"SCONTO", 3}});
    scelta = 1;
    campo(f->AE_PAGAMENTO, QStringLiteral("9"));
    EXPECT_EQ(filtri.size(), 2u);
    EXPECT_EQ(f->AE_PAGAMENTO->value(), 1);
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("RIMESSA DIRETTA"));
    EXPECT_DOUBLE_EQ(f->AE_SCONTOPAG->value(), 3);
    EXPECT_TRUE(e->servizi.prompts.calls.empty()) << ultimo().toStdString();
    // 0 is no terms: no description, no payment discount, no list.
    campo(f->AE_PAGAMENTO, QStringLiteral("0"));
    EXPECT_EQ(filtri.size(), 2u);
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QString());
    EXPECT_TRUE(f->AE_SCONTOPAG->text().trimmed().isEmpty());
    EXPECT_EQ(f->Movimento().testata.pagamento, 0);
    Ganci_lib().liste.lista = {};
    Ganci_lib().liste.clienti = {};
}

// Another MMCC drops the partner with its note mark.
TEST_F(GestioneMovimenti, AnotherMasterCodeDropsThePartnerAndItsNoteMark)
{
    Tabella clienti;
    apriTabella(clienti, QStringLiteral("CLIENTI"));
    modifica(clienti, 1, {{"NOTE2", QStringLiteral("PAGA--TARDI")}});
    campo(f->AE_CAUSALE, QString::number(e->scarico));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    ASSERT_EQ(f->ED_CLIFOR->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_TRUE(f->Movimento().testata.cliente_esente);
    campo(f->AE_MMCC, QStringLiteral("2"));
    EXPECT_TRUE(f->ED_CLIFOR->text().isEmpty());
    EXPECT_TRUE(f->AE_SSSS->text().trimmed().isEmpty());
    EXPECT_EQ(f->Movimento().testata.ssss, 0);
    EXPECT_FALSE(f->Movimento().testata.cliente_esente);
}

// A cleared form offers no pick-ups until a causal says which.
TEST_F(GestioneMovimenti, ClearingHidesThePickUpButtons)
{
    versoRighe(e->scarico, "1", "7", 1);
    ASSERT_FALSE(f->TB_ORDINI->isHidden());
    ASSERT_FALSE(f->TB_OFFERTE->isHidden());
    f->Domanda_uscita_attiva = false;
    press(f->DBG_MOV, Qt::Key_F4);
    for (QWidget *b :
         std::initializer_list<QWidget *>{f->TB_ORDINI, f->TB_OFFERTE, f->TB_ARTINORD, f->TB_DDT, f->TB_TELAIO})
        EXPECT_TRUE(b->isHidden()) << b->objectName().toStdString();
}

TEST_F(GestioneMovimenti, TheCausalOpensItsHeaderFields)
{
    modifica(e->causali, e->trasferimento, {{"COMMESSA", 15}});
    struct Caso
    {
        uint32_t causale;
        bool numero, data, listino, fidelity;
    };
    for (const Caso &c :
         {Caso{e->carico, true, true, false, false}, Caso{e->scarico, true, true, true, true},
          Caso{e->trasferimento, false, false, false, false}, Caso{e->vendita, true, false, true, true}}) {
        campo(f->AE_CAUSALE, QString::number(c.causale));
        SCOPED_TRACE(f->PN_D_CAUSALE->text().toStdString());
        EXPECT_EQ(f->AE_N_DOCUMENT->isEnabled(), c.numero);
        EXPECT_EQ(f->ME_DATA_DOC->isEnabled(), c.data);
        EXPECT_EQ(f->CB_LISTINO->isEnabled(), c.listino);
        EXPECT_EQ(f->ED_CFIDELITY->isEnabled(), c.fidelity);
        EXPECT_EQ(f->AE_COMMESSA->value(), c.causale == e->trasferimento ? 15 : 0);
    }
    // The retail sale shows the receipt it will take.
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Inserimento. N° Scontrino disponibile : 501"));
    // Its partner and card fields are open; a clearing closes them until a
    // causal opens them again.
    const std::initializer_list<QWidget *> campi{f->AE_MMCC,  f->AE_SSSS,      f->ED_CLIFOR,    f->BTR_CLIENTE,
                                                 f->AE_NCARD, f->ED_CFIDELITY, f->AE_N_DOCUMENT};
    for (QWidget *w : campi)
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
    press(f->AE_CAUSALE, Qt::Key_F4);
    for (QWidget *w : campi)
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(GestioneMovimenti, ACounterSaleGoesStraightToItsLines)
{
    const uint32_t banco = aggiungi(e->causali, {{"DESC", QStringLiteral("VENDITA SENZA CLIENTE")},
                                                 {"TIPO", QStringLiteral("V")},
                                                 {"SCA_QTA", QStringLiteral("+")},
                                                 {"GIACENZA", QStringLiteral("-")}});
    // An integer option is on only when it is 1.
    for (const auto &[valore, corpo] : {std::pair{"1", true}, std::pair{"2", false}, std::pair{"0", false}}) {
        opzioni(QByteArray("[ATTIVA]\r\n_PASSACORPO=") + valore + "\r\n");
        campo(f->AE_CAUSALE, QString::number(banco));
        EXPECT_EQ(f->Nel_corpo(), corpo) << valore;
        // A causal with a customer stays on the header.
        if (corpo) {
            press(f->DBG_MOV, Qt::Key_F9);
            campo(f->AE_CAUSALE, QString::number(e->vendita));
            EXPECT_FALSE(f->Nel_corpo());
        }
    }
}

// The tool bar's captions and hints are the movement's own; the deposits'
// stock is captioned while the warehouse keeps deposits.
TEST_F(GestioneMovimenti, TheToolBarAndTheDepositStockSpeakOfMovements)
{
    const struct
    {
        ui::ToolButton *pulsante;
        const char *testo, *suggerimento;
    } casi[] = {
        {f->TB_EXIT, " Uscita", "Uscita"},
        {f->TB_PULIZIA, " F4 - Nuovo", "F4 - Pulizia video"},
        {f->TB_PREV, nullptr, "F5 - Movimento precedente"},
        {f->TB_NEXT, nullptr, "F6 - Movimento successivo"},
        {f->TB_CONF, " F10 - Salva", "F10 - Conferma il Movimento"},
        {f->TB_TOTALE, "F8 - Totali", "F8 - Calcola il totale del Movimento"},
        {f->TB_ELIMINA, " Elimina", "F3 - Elimina il Movimento"},
    };
    for (const auto &c : casi) {
        if (c.testo) {
            EXPECT_EQ(c.pulsante->text(), QString::fromUtf8(c.testo));
        }
        EXPECT_EQ(c.pulsante->toolTip(), QString::fromUtf8(c.suggerimento));
    }
    EXPECT_EQ(f->PN_GIADEP->text(), QStringLiteral("GIACENZA DEPOSITI"));
}

// The pages are the document's; the code column is captioned and searched
// by TAB_MAG's CAR_CODI (outside 1..4 it counts as 1), and by the band.
TEST_F(GestioneMovimenti, ThePagesAndTheCodeColumnAreCaptionedByTheSettings)
{
    EXPECT_EQ(f->PC_DOCUMENTO->tabText(f->PC_DOCUMENTO->indexOf(f->TS_DATI)), QStringLiteral("Dati documento"));
    EXPECT_EQ(f->PC_DOCUMENTO->tabText(f->PC_DOCUMENTO->indexOf(f->TS_CORPO)), QStringLiteral("Dettaglio documento"));
    const auto didascalia = [&] {
        const int c = f->DBG_MOV->columnByName(QStringLiteral("DBG_MOVARTICOLO"));
        return f->DBG_MOV->model()->headerData(c, Qt::Horizontal).toString();
    };
    const struct
    {
        int car_codi, modo;
        const char *titolo;
    } casi[] = {
        {1, 1, "articolo"}, {2, 2, "articolo fornitore"}, {3, 3, "codice ean"}, {4, 4, "articolo"}, {7, 1, "articolo"}};
    for (const auto &c : casi) {
        modifica(e->tab_mag, 1, {{"CAR_CODI", c.car_codi}});
        riapri();
        EXPECT_EQ(f->Modo_ricerca(), c.modo) << c.car_codi;
        EXPECT_EQ(didascalia(), QString::fromLatin1(c.titolo)) << c.car_codi;
    }
    // The band's choice names the column in its own words; closing it is code.
    for (const auto &[risposta, modo, titolo] :
         {std::tuple{2, 2, "Articolo/Fornitore"}, std::tuple{3, 3, "Articolo/Ean"}, std::tuple{4, 4, "Articolo"},
          std::tuple{0, 0, "Articolo"}}) {
        e->servizi.prompts.answers = {risposta};
        f->DBG_MOV->onBandClick(0);
        EXPECT_EQ(f->Modo_ricerca(), modo) << risposta;
        EXPECT_EQ(didascalia(), QString::fromLatin1(titolo)) << risposta;
    }
}

TEST_F(GestioneMovimenti, NoDepositCombosWhenTheWarehouseKeepsNone)
{
    modifica(e->tab_mag, 1, {{"DEPOSITI", QStringLiteral("N")}});
    riapri();
    EXPECT_TRUE(f->PN_GIADEP->text().isEmpty());
    for (const uint32_t causale : {e->carico, e->scarico, e->trasferimento}) {
        campo(f->AE_CAUSALE, QString::number(causale));
        for (ui::ComboBox *c : {f->CB_DEP_ENTRA, f->CB_DEP_ESCE}) {
            EXPECT_FALSE(c->isEnabled()) << causale;
            EXPECT_EQ(c->count(), 0) << causale;
        }
    }
}

TEST_F(GestioneMovimenti, ATransferWithAStockSignAsksOneDeposit)
{
    const uint32_t entrata = aggiungi(e->causali, {{"DESC", QStringLiteral("TRASFERIMENTO IN ENTRATA")},
                                                   {"TIPO", QStringLiteral("M")},
                                                   {"GIACENZA", QStringLiteral("+")}});
    campo(f->AE_CAUSALE, QString::number(entrata));
    EXPECT_TRUE(f->CB_DEP_ENTRA->isEnabled());
    EXPECT_EQ(f->CB_DEP_ENTRA->currentIndex(), 1);
    EXPECT_FALSE(f->CB_DEP_ESCE->isEnabled());
}

TEST_F(GestioneMovimenti, EnterPastTheDiscountsGoesToTheDepositsInUseThenTheJob)
{
    const auto invio = [&](QWidget *da) {
        focusOn(da);
        press(da, Qt::Key_Return);
        return QApplication::focusWidget();
    };
    // A transfer asks both deposits: discount, entry, exit, job.
    campo(f->AE_CAUSALE, QString::number(e->trasferimento));
    EXPECT_EQ(invio(f->AE_SCONTOPAG), f->CB_DEP_ENTRA);
    EXPECT_EQ(invio(f->CB_DEP_ENTRA), f->CB_DEP_ESCE);
    EXPECT_EQ(invio(f->CB_DEP_ESCE), f->AE_COMMESSA);
    // An unload has the exit deposit only.
    campo(f->AE_CAUSALE, QString::number(e->scarico));
    ASSERT_FALSE(f->CB_DEP_ENTRA->isEnabled());
    EXPECT_EQ(invio(f->AE_SCONTOPAG), f->CB_DEP_ESCE);
    EXPECT_EQ(invio(f->CB_DEP_ESCE), f->AE_COMMESSA);

    // No deposits: the discount goes to the job at once.
    modifica(e->tab_mag, 1, {{"DEPOSITI", QStringLiteral("N")}});
    riapri();
    campo(f->AE_CAUSALE, QString::number(e->scarico));
    EXPECT_EQ(invio(f->AE_SCONTOPAG), f->AE_COMMESSA);
}

TEST_F(GestioneMovimenti, DefaultPriceListOfTheOptionFile)
{
    // Combo index: list n is item n - 1; a list outside 1 to 30 shows the second.
    for (const auto &[riga, indice] : {std::pair{"", 0}, std::pair{"LISDEF=5\r\n", 4}, std::pair{"LISDEF=0\r\n", 1},
                                       std::pair{"LISDEF=31\r\n", 1}}) {
        opzioni(QByteArray("[ATTIVA]\r\n") + riga);
        EXPECT_EQ(f->CB_LISTINO->currentIndex(), indice) << riga;
        campo(f->AE_CAUSALE, QString::number(e->scarico));
        EXPECT_EQ(f->CB_LISTINO->currentIndex(), indice) << riga;
        EXPECT_EQ(f->Movimento().testata.listino, indice + 1) << riga;
    }
}

TEST_F(GestioneMovimenti, AFormFreedWithoutClosingReleasesItsTablesOnce)
{
    // Freed by its owner (the program quitting) rather than closed: the close
    // handlers run before the movement they use is destroyed.
    delete f;
    EXPECT_EQ(FM_GESMOV, nullptr);
    ui::openForm(FM_GESMOV);
    ASSERT_NE(FM_GESMOV, nullptr);
    f = FM_GESMOV;
    showActive(f);
    EXPECT_TRUE(f->isVisible());
}

TEST_F(GestioneMovimenti, ClearingWithLinesAsksFirst)
{
    // Without X or S in TAB_MAG's ATTESCMOV the movement is dropped without
    // asking, unsaved lines and all; with them any movement with lines asks.
    auto righe = [&] {
        campo(f->AE_CAUSALE, QString::number(e->trasferimento));
        press(f->AE_CAUSALE, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo());
        EXPECT_TRUE(cella(nuovaRiga(), "ARTICOLO", QStringLiteral("A3")));
        press(f->DBG_MOV, Qt::Key_F9);
    };
    righe();
    ASSERT_EQ(f->DBG_MOV->rowCount(), 1);
    e->servizi.prompts.calls.clear();
    press(f->AE_CAUSALE, Qt::Key_F4);
    EXPECT_TRUE(e->servizi.prompts.calls.empty());
    EXPECT_EQ(f->DBG_MOV->rowCount(), 0);

    e->tab_mag.Go(1);
    e->tab_mag.ReplaceString("ATTESCMOV", QStringLiteral("x"));
    e->tab_mag.Commit();
    riapri();
    // No lines: F4 clears without asking.
    e->servizi.prompts.calls.clear();
    press(f->AE_CAUSALE, Qt::Key_F4);
    EXPECT_TRUE(e->servizi.prompts.calls.empty());

    campo(f->AE_CAUSALE, QString::number(e->trasferimento));
    press(f->AE_CAUSALE, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A3")));
    press(f->DBG_MOV, Qt::Key_F9);
    e->servizi.prompts.answers = {7};
    press(f->AE_CAUSALE, Qt::Key_F4);
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nMovimento con dettagli specificati")));
    EXPECT_EQ(f->DBG_MOV->rowCount(), 1);
    e->servizi.prompts.answers = {6};
    press(f->AE_CAUSALE, Qt::Key_F4);
    EXPECT_EQ(f->DBG_MOV->rowCount(), 0);
    EXPECT_TRUE(f->PN_D_CAUSALE->text().isEmpty());
}

TEST_F(GestioneMovimenti, AnOptionsFileWithTheOldNameTakesTheNewOne)
{
    EXPECT_FALSE(f->Movimento().codici_uguali);
    const QDir controlli(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")));
    ASSERT_TRUE(QDir().mkpath(controlli.path()));
    {
        QFile vecchio(controlli.filePath(QStringLiteral("Movimenti.ini")));
        ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
        vecchio.write("[ATTIVA]\r\n_CODICIUGUALI=1\r\n");
    }
    riapri();
    EXPECT_TRUE(f->Movimento().codici_uguali);
    EXPECT_TRUE(controlli.exists(QStringLiteral("M_GESMOV.ini")));
    EXPECT_FALSE(controlli.exists(QStringLiteral("Movimenti.ini")));

    // A file with the old name beside the new one stays and is not read.
    QFile vecchio(controlli.filePath(QStringLiteral("Movimenti.ini")));
    ASSERT_TRUE(vecchio.open(QIODevice::WriteOnly));
    vecchio.write("[ATTIVA]\r\n_CODICIUGUALI=0\r\n");
    vecchio.close();
    riapri();
    EXPECT_TRUE(f->Movimento().codici_uguali);
    EXPECT_TRUE(controlli.exists(QStringLiteral("Movimenti.ini")));
}

// An integer option is on only when it reads as 1.
TEST_F(GestioneMovimenti, IntegerOptionsAreOnOnlyAtOne)
{
    for (auto [testo, acceso] : {std::pair{"01", true}, std::pair{" 1 ", true}, std::pair{"2", false}}) {
        opzioni(QByteArray("[ATTIVA]\r\n_CODICIUGUALI=") + testo + "\r\n");
        riapri();
        EXPECT_EQ(f->Movimento().codici_uguali, acceso) << testo;
    }
}

// What the header edits show is checked against what was applied; a
// retail causal works on VAT-inclusive prices; the line kinds follow the
// causal; a cell opens only where its line allows it.
TEST_F(GestioneMovimenti, HeaderEditsLineKindsAndRetailPrices)
{
    f->ME_DATA_REG->setDate(QDate(2025, 3, 1));
    campo(f->AE_CAUSALE, QString::number(e->scarico));
    EXPECT_FALSE(f->AE_PAGAMENTO->isEnabled()); // only supplier loads
    EXPECT_FALSE(f->ED_SCO_N->isEnabled());
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    EXPECT_EQ(f->LB_D_CLIFOR->text(), QStringLiteral("MARIO BIANCHI"));
    f->CB_DEP_ESCE->setCurrentIndex(1);
    press(f->AE_SSSS, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    int r = nuovaRiga();
    // A kind the causal does not allow: the list of the allowed ones and the default.
    EXPECT_TRUE(cella(r, "TIPO", QStringLiteral("x")));
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE !\n\nSpecifica Tipo Codice :\n\nA = Articolo di magazzino\nV = Varie"));
    f->Movimento().Buffer().Go(f->DBG_MOV->currentRecNo());
    EXPECT_EQ(f->Movimento().Buffer().GetTrimString("TIPO"), QStringLiteral("A"));
    EXPECT_FALSE(cella(r, "QTA", QStringLiteral("1"))); // nothing after DESC without a code
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A2")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("2")));
    // An amount below quantity times price (2 x 20,00) becomes a discount.
    EXPECT_TRUE(cella(r, "IMPORTO", QStringLiteral("36")));
    f->Movimento().Buffer().Go(f->DBG_MOV->currentRecNo());
    EXPECT_DOUBLE_EQ(f->Movimento().Buffer().GetDouble("SCONTO1"), 10);
    EXPECT_DOUBLE_EQ(f->Movimento().totali.tmer, 36);
    EXPECT_TRUE(cella(r, "GARANZIA", QStringLiteral("x")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice errato. Digitare S per attivare la garanzia."));
    r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral(".3")));
    EXPECT_TRUE(cella(r, "DESC", QStringLiteral("CONSEGNA AL PIANO")));
    EXPECT_FALSE(cella(r, "QTA", QStringLiteral("1"))); // a descriptive line has nothing after DESC

    // The customer typed again and left with the mouse: not the one applied.
    press(f->DBG_MOV, Qt::Key_F9);
    f->AE_SSSS->setText(QStringLiteral("8"));
    e->servizi.prompts.calls.clear();
    press(f->AE_N_DOCUMENT, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Cliente errato"));
    EXPECT_EQ(QApplication::focusWidget(), f->AE_MMCC);
    EXPECT_DOUBLE_EQ(e->valore(e->tab_mag, 1, "N_REGISTRA"), 0);
    f->Domanda_uscita_attiva = false;
    press(f->AE_MMCC, Qt::Key_F4);

    // Retail: the VAT-inclusive columns, the price made net, the sale total.
    campo(f->AE_CAUSALE, QString::number(e->vendita));
    EXPECT_FALSE(f->DBG_MOV->columnVisible(f->DBG_MOV->columnByName(QStringLiteral("DBG_MOVPREZZO"))));
    EXPECT_TRUE(f->DBG_MOV->columnVisible(f->DBG_MOV->columnByName(QStringLiteral("DBG_MOVPREIVA"))));
    EXPECT_TRUE(f->DBG_MOV->columnVisible(f->DBG_MOV->columnByName(QStringLiteral("DBG_MOVIMPIVA"))));
    EXPECT_EQ(f->PN_TOTVEN->text(), QStringLiteral("TOTALE VENDITA"));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    f->CB_DEP_ESCE->setCurrentIndex(1);
    press(f->AE_SSSS, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A1")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("3")));
    EXPECT_TRUE(cella(r, "PREIVA", QStringLiteral("3,33")));
    Tabella &b = f->Movimento().Buffer();
    b.Go(f->DBG_MOV->currentRecNo());
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 2.7295); // 3,33 / 1,22
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPIVA"), 9.99);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 8.19); // 3 x 2,7295 = 8,1885
    EXPECT_EQ(f->PN_D_TOTVEN->text(), QStringLiteral("€ ") + QString(10, u' ') + QStringLiteral("9,99"));
    EXPECT_EQ(f->LB_D_TOTSUB->text(), f->PN_D_TOTVEN->text());

    // Ctrl+S selects the line, Ctrl+T turns every line the other way.
    r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A2")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("1")));
    f->DBG_MOV->goToRow(0, 1);
    press(f->DBG_MOV, Qt::Key_S, Qt::ControlModifier);
    const auto selezionate = [&] {
        QList<int> s;
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            s << b.GetInteger("SELEZIONA");
        }
        return s;
    };
    EXPECT_EQ(selezionate(), (QList<int>{1, 0}));
    // A selected line is painted light green.
    const auto sfondo = [&](int riga) {
        return f->DBG_MOV->model()->index(riga, 2).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    EXPECT_EQ(sfondo(0), QColor(227, 240, 227));
    EXPECT_NE(sfondo(1), QColor(227, 240, 227));
    press(f->DBG_MOV, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(selezionate(), (QList<int>{0, 0}));
    press(f->DBG_MOV, Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(selezionate(), (QList<int>{1, 1}));
    // A click on the codes' band chooses the article search.
    e->servizi.prompts.answers = {3};
    f->DBG_MOV->onBandClick(0);
    EXPECT_EQ(f->Modo_ricerca(), 3);
    EXPECT_EQ(ultimo(), QStringLiteral("Selezionare il Codice di Ricerca\n"));
    // F10 from the lines saves a retail sale.
    e->servizi.prompts.answers = {6}; // no card: continue
    press(f->DBG_MOV, Qt::Key_F10);
    EXPECT_EQ(f->DBG_MOV->rowCount(), 0) << ultimo().toStdString();
    EXPECT_DOUBLE_EQ(e->valore(e->tab_mag, 1, "N_SCONTRI"), 501);
}

// A receipt causal for a user with a cash register: the register's
// configuration is tested when the causal is applied.
TEST_F(GestioneMovimenti, ReceiptCausalNeedsTheCashRegisterConfigured)
{
    const QDir controlli(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")));
    ASSERT_TRUE(QDir().mkpath(controlli.path()));
    Sessione_corrente().Codice_utente = QStringLiteral("MARIO");
    {
        QFile ini(controlli.filePath(QStringLiteral("M_GESMOV.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[MARIO]\r\n_REGISTRATORE=1\r\n[ECR]\r\n_REPARTON1=22\r\n_REPARTON2=10\r\n");
    }
    e->causali.Go(e->vendita);
    e->causali.ReplaceDouble("SCONTRINO", 1);
    e->causali.Commit();
    riapri();
    EXPECT_EQ(f->Movimento().reparti_iva.value(1), QStringLiteral("10"));
    campo(f->AE_CAUSALE, QString::number(e->vendita));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! \n\nCONFIGURAZIONE PER IL REGISTRATORE TELEMATICO E STAMPA "
                                       "SCONTRINO\n\nIl nome del file dello scontrino da generare non è stato "
                                       "configurato.\n\nComunicazione con il Registratore Telematico disattivata."
                                       "\n\nImpossibile selezionare la causale."));
    EXPECT_TRUE(f->PN_D_CAUSALE->text().isEmpty());
    EXPECT_FALSE(f->Movimento().Cassa_attiva());

    {
        QFile ini(controlli.filePath(QStringLiteral("M_GESMOV.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[MARIO]\r\n_REGISTRATORE=1\r\n_NOMEFILE=SCONTRINO.TXT\r\n_CARTELLA=" +
                   QDir::toNativeSeparators(controlli.path()).toUtf8() + "\r\n[ECR]\r\nMATRICOLA=99MEX000123\r\n"));
    }
    riapri();
    campo(f->AE_CAUSALE, QString::number(e->vendita));
    EXPECT_EQ(f->PN_D_CAUSALE->text(), QStringLiteral("VENDITA AL BANCO"));
    EXPECT_TRUE(f->Movimento().Cassa_attiva());
    Sessione_corrente().Codice_utente.clear();
}

// The card number is taken among the customer's cards when it is left;
// one that is not found stops the save with its own words.
// A card number that does not do opens the customer's cards: nothing
// chosen leaves no card, a card issued after the sale is refused with its
// reason, an accepted one is taken with its number.
TEST_F(GestioneMovimenti, CardNumberIsChosenAmongTheCustomersCards)
{
    const uint32_t tardiva =
        aggiungi(e->clicard, {{"MMCC", 1}, {"SSSS", 7}, {"NUMERO", 2}, {"TOTCAR", 50}, {"DATAEMI", QDate(2025, 4, 1)}});
    e->clicard.Unlock(0);
    uint32_t scelta = 0;
    int liste = 0;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &) {
        ++liste;
        if (scelta)
            t.Go(scelta);
        return int(scelta);
    };
    f->ME_DATA_REG->setDate(QDate(2025, 3, 1));
    campo(f->AE_CAUSALE, QString::number(e->vendita));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    EXPECT_TRUE(f->AE_NCARD->isEnabled());
    campo(f->AE_NCARD, QStringLiteral("1"));
    EXPECT_EQ(f->Movimento().testata.record_carta, e->carta);
    EXPECT_EQ(liste, 0);

    const int messaggi = int(e->servizi.prompts.texts().size());
    campo(f->AE_NCARD, QStringLiteral("2"));
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(f->Movimento().testata.record_carta, 0u);
    EXPECT_TRUE(f->AE_NCARD->text().isEmpty());
    EXPECT_EQ(int(e->servizi.prompts.texts().size()), messaggi);

    scelta = tardiva;
    campo(f->AE_NCARD, QStringLiteral("2"));
    EXPECT_EQ(liste, 2);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nCARD non selezionabile.\n\nData documento inferiore alla data "
                                       "di emissione carta."));
    EXPECT_EQ(f->Movimento().testata.record_carta, 0u);
    EXPECT_TRUE(f->AE_NCARD->text().isEmpty());

    scelta = e->carta;
    campo(f->AE_NCARD, QStringLiteral("9"));
    EXPECT_EQ(liste, 3);
    EXPECT_EQ(f->Movimento().testata.record_carta, e->carta);
    EXPECT_EQ(f->AE_NCARD->value(), 1);
    Ganci_lib().liste.lista = {};

    // The sale is saved and charged to card 1 (10 + 9,50).
    f->CB_DEP_ESCE->setCurrentIndex(1);
    press(f->AE_NCARD, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A1")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("1")));
    press(f->DBG_MOV, Qt::Key_F9);
    press(f->AE_COMMESSA, Qt::Key_F10);
    EXPECT_EQ(f->DBG_MOV->rowCount(), 0) << ultimo().toStdString();
    EXPECT_DOUBLE_EQ(e->valore(e->clicard, e->carta, "TOTUTI"), 19.5);
}

// F5 takes order lines into a customer unload; saving delivers them, a
// change delivers less (a stored line never takes more than it had) and
// F3 gives everything back to the order.
TEST_F(GestioneMovimenti, OrderLinesTakenThenSavedChangedAndDeleted)
{
    Tabella ordcli, ordmovc;
    apriTabella(ordcli, QStringLiteral("ORDCLI"));
    apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
    modifica(e->articoli, e->a1, {{"GIACENZA", 100}});
    const QDate data_ordine(2025, 2, 1);
    const uint32_t testata = aggiungi(
        ordcli, {{"NUMERO", 5}, {"DATA", data_ordine}, {"MMCC", 1}, {"SSSS", 7}, {"STATO", QStringLiteral("I")}});
    const uint32_t riga = aggiungi(ordmovc, {{"NUMERO", 5},
                                             {"DATA", data_ordine},
                                             {"MMCC", 1},
                                             {"SSSS", 7},
                                             {"DETTAGLIO", 1},
                                             {"TIPO", QStringLiteral("A")},
                                             {"ARTICOLO", QStringLiteral("A1")},
                                             {"DESC", QStringLiteral("VITE 6X40")},
                                             {"IVA", QStringLiteral("22")},
                                             {"QTAORD", 10},
                                             {"PREZZO", 9}});
    const auto ordine = [&](const char *campo) { return e->valore(ordmovc, riga, campo); };
    const auto stato = [&] {
        ordcli.Refresh();
        ordcli.Go(testata);
        return ordcli.GetTrimString("STATO");
    };

    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    versoRighe(e->scarico, "1", "7", 1);
    EXPECT_TRUE(f->TB_ORDINI->isVisible());
    EXPECT_TRUE(f->TB_OFFERTE->isVisible());

    QString condizione;
    Ganci_lib().liste_documenti[Lista_documenti::OrdiniClienti] = [&](Parametri_lista_documenti &p) {
        condizione = p.condizione_xbase;
        p.testate->Go(testata);
        return int(testata);
    };
    const QString stato1 = f->SB_INFO->panelText(1);
    press(f->DBG_MOV, Qt::Key_F5);
    Ganci_lib().liste_documenti[Lista_documenti::OrdiniClienti] = {};
    EXPECT_EQ(condizione, QStringLiteral("MMCC=1 .AND. SSSS=7 .AND. UPPER(STATO)<>\"E\""));
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_ORDINE);
    // The pick ends on the form's standing text, the second panel as it was.
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Movimento disponibile : 1"));
    EXPECT_EQ(f->SB_INFO->panelText(1), stato1);
    // Notes, colour, size and lot in this order, shown only.
    std::vector<int> colonne;
    for (const char *c : {"NOTE", "COLORE", "TAGLIA", "NLOTTO"})
        colonne.push_back(f->DBG_ORD->columnByName(QStringLiteral("DBG_ORD") + QString::fromLatin1(c)));
    EXPECT_GE(colonne[0], 0);
    EXPECT_TRUE(std::is_sorted(colonne.begin(), colonne.end()));
    EXPECT_EQ(std::adjacent_find(colonne.begin(), colonne.end()), colonne.end());
    EXPECT_FALSE(cellaOrdine(1, "COLORE", QStringLiteral("3")));
    EXPECT_EQ(f->PN_ORDINT->text(), QStringLiteral("Ordine n° 5 del 01.02.2025"));
    EXPECT_EQ(f->PN_ORDRES->text(), QStringLiteral("€ 90,00"));
    ASSERT_EQ(f->DBG_ORD->rowCount(), 2); // the heading and the line
    // The page keeps the user until F9 or Esc.
    EXPECT_FALSE(f->PC_DOCUMENTO->userChange(f->PC_DOCUMENTO->pageIndex(QStringLiteral("TS_DATI"))));
    EXPECT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_ORDINE);
    // More than the residual is refused; 4 of the 10 are taken.
    EXPECT_FALSE(cellaOrdine(1, "QTA", QStringLiteral("11")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Qtà Ordine non disponibile"));
    EXPECT_TRUE(cellaOrdine(1, "QTA", QStringLiteral("4")));
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_FALSE(f->Pagina_laterale);
    ASSERT_EQ(f->DBG_MOV->rowCount(), 2);
    EXPECT_DOUBLE_EQ(f->Movimento().totali.tmer, 36);
    // The order is no longer offered, and stays held by this movement.
    press(f->DBG_MOV, Qt::Key_F5);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Il Cliente non ha Ordini Aperti."));
    EXPECT_TRUE(ordcli.LockedByAnyone(testata));

    press(f->DBG_MOV, Qt::Key_F9);
    press(f->AE_SSSS, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato);
    ASSERT_EQ(f->Movimento().Buffer().RecCount(), 0u) << ultimo().toStdString();
    EXPECT_DOUBLE_EQ(ordine("QTACONS"), 4);
    EXPECT_EQ(stato(), QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(e->valore(e->articoli, e->a1, "GIACENZA"), 96);

    // Changed: the stored 4 are given back, the new 3 delivered.
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    campo(f->AE_N_REGISTRA, QStringLiteral("1"));
    ASSERT_TRUE(f->Caricato);
    press(f->AE_COMMESSA, Qt::Key_F9);
    EXPECT_FALSE(cella(1, "QTA", QStringLiteral("5")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Qtà Ordine non disponibile."));
    EXPECT_TRUE(cella(1, "QTA", QStringLiteral("3")));
    press(f->DBG_MOV, Qt::Key_F9);
    press(f->AE_COMMESSA, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    EXPECT_DOUBLE_EQ(ordine("QTACONS"), 3);
    EXPECT_EQ(stato(), QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(e->valore(e->articoli, e->a1, "GIACENZA"), 97);

    // A second order fulfilled whole by a new movement: state "E".
    const uint32_t testata2 = aggiungi(
        ordcli, {{"NUMERO", 6}, {"DATA", data_ordine}, {"MMCC", 1}, {"SSSS", 7}, {"STATO", QStringLiteral("I")}});
    const uint32_t riga2 = aggiungi(ordmovc, {{"NUMERO", 6},
                                              {"DATA", data_ordine},
                                              {"MMCC", 1},
                                              {"SSSS", 7},
                                              {"DETTAGLIO", 1},
                                              {"TIPO", QStringLiteral("A")},
                                              {"ARTICOLO", QStringLiteral("A2")},
                                              {"IVA", QStringLiteral("10")},
                                              {"QTAORD", 2},
                                              {"PREZZO", 20}});
    f->ME_DATA_REG->setDate(QDate(2025, 3, 12));
    versoRighe(e->scarico, "1", "7", 1);
    Ganci_lib().liste_documenti[Lista_documenti::OrdiniClienti] = [&](Parametri_lista_documenti &p) {
        p.testate->Go(testata2);
        return int(testata2);
    };
    press(f->DBG_MOV, Qt::Key_F5);
    Ganci_lib().liste_documenti[Lista_documenti::OrdiniClienti] = {};
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_ORDINE);
    // Nothing selected yet (no stock in the deposit): F9 says so; Space on
    // the "S" column selects the row.
    press(f->DBG_ORD, Qt::Key_F9);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSelezionare almeno un codice da importare nel Documento."));
    // The heading row deselected: the order's descriptive line is not taken.
    f->DBG_ORD->goToRow(0, f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDSELEZIONE")));
    press(f->DBG_ORD, Qt::Key_Space);
    f->DBG_ORD->goToRow(1, f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDSELEZIONE")));
    press(f->DBG_ORD, Qt::Key_Space);
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    ASSERT_EQ(f->Movimento().Buffer().RecCount(), 1u);
    f->Movimento().Buffer().Go(1);
    EXPECT_EQ(f->Movimento().Buffer().GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    press(f->DBG_MOV, Qt::Key_F9);
    press(f->AE_SSSS, Qt::Key_F10);
    ASSERT_EQ(f->Movimento().Buffer().RecCount(), 0u) << ultimo().toStdString();
    EXPECT_DOUBLE_EQ(e->valore(ordmovc, riga2, "QTACONS"), 2);
    ordcli.Refresh();
    ordcli.Go(testata2);
    EXPECT_EQ(ordcli.GetTrimString("STATO"), QStringLiteral("E"));
    EXPECT_EQ(ordcli.GetDate("DATAULT"), QDate(2025, 3, 12));

    // Deleted: nothing delivered any more.
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    campo(f->AE_N_REGISTRA, QStringLiteral("1"));
    ASSERT_TRUE(f->Caricato);
    e->servizi.prompts.answers = {6};
    press(f->AE_COMMESSA, Qt::Key_F3);
    EXPECT_FALSE(f->Caricato) << ultimo().toStdString();
    EXPECT_DOUBLE_EQ(ordine("QTACONS"), 0);
    EXPECT_EQ(stato(), QStringLiteral("I"));
    EXPECT_DOUBLE_EQ(e->valore(e->articoli, e->a1, "GIACENZA"), 100);
    EXPECT_FALSE(ordcli.LockedByAnyone(testata));
}

// The order page's own commands: Del marks residuals (not with down
// payments), F8 sorts, F9 with only marks removes them from the order and
// gives it back, and leaving the page by its tab asks first.
TEST_F(GestioneMovimenti, OrderPageResidualsSortDownPaymentsAndLeaving)
{
    Tabella ordcli, ordmovc, ordaccc;
    apriTabella(ordcli, QStringLiteral("ORDCLI"));
    apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
    apriTabella(ordaccc, QStringLiteral("ORDACCC"));
    const QDate data_ordine(2025, 2, 1);
    auto ordine = [&](int numero) {
        return aggiungi(
            ordcli,
            {{"NUMERO", numero}, {"DATA", data_ordine}, {"MMCC", 1}, {"SSSS", 7}, {"STATO", QStringLiteral("I")}});
    };
    auto riga = [&](int numero, int dettaglio, const char *articolo, const char *desc, double qta) {
        return aggiungi(ordmovc, {{"NUMERO", numero},
                                  {"DATA", data_ordine},
                                  {"MMCC", 1},
                                  {"SSSS", 7},
                                  {"DETTAGLIO", dettaglio},
                                  {"TIPO", QStringLiteral("A")},
                                  {"ARTICOLO", QString::fromLatin1(articolo)},
                                  {"DESC", QString::fromLatin1(desc)},
                                  {"IVA", QStringLiteral("22")},
                                  {"QTAORD", qta},
                                  {"PREZZO", 9}});
    };
    const uint32_t testata = ordine(5);
    const uint32_t riga_a1 = riga(5, 1, "A1", "VITE 6X40", 10);
    const uint32_t riga_a2 = riga(5, 2, "A2", "ANELLO M8", 4);
    const uint32_t con_acconti = ordine(6);
    riga(6, 1, "A1", "VITE 6X40", 3);
    aggiungi(ordaccc, {{"NUMERO", 6}, {"DATA", data_ordine}, {"IMPORTO", 50}});
    Tabella &ordmag = f->Movimento().Tabella_di(QStringLiteral("_ORDMAG"));
    const auto vai = [&](int riga_griglia) {
        f->DBG_ORD->goToRow(riga_griglia, 2);
        ordmag.Go(f->DBG_ORD->currentRecNo());
    };
    const auto marcato = [&](int riga_griglia) {
        vai(riga_griglia);
        return ordmag.GetInteger("ELIMINATO");
    };
    const auto prendi = [&](uint32_t t) {
        Ganci_lib().liste_documenti[Lista_documenti::OrdiniClienti] = [t](Parametri_lista_documenti &p) {
            p.testate->Go(t);
            return int(t);
        };
        press(f->DBG_MOV, Qt::Key_F5);
        Ganci_lib().liste_documenti[Lista_documenti::OrdiniClienti] = {};
    };

    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    campo(f->AE_CAUSALE, QString::number(e->scarico));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->AE_SSSS, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    prendi(testata);
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_ORDINE);
    ASSERT_EQ(f->DBG_ORD->rowCount(), 3);

    // F8: by description the ring comes first, by code the screw.
    e->servizi.prompts.answers = {3};
    press(f->DBG_ORD, Qt::Key_F8);
    EXPECT_EQ(e->servizi.prompts.calls.back().caption, QStringLiteral("Dettagli Ordine"));
    vai(1);
    EXPECT_EQ(ordmag.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    e->servizi.prompts.answers = {2};
    press(f->DBG_ORD, Qt::Key_F8);
    vai(1);
    EXPECT_EQ(ordmag.GetTrimString("ARTICOLO"), QStringLiteral("A1"));

    // Nothing selected (Space on the "S" column deselects).
    for (int r = 1; r <= 2; ++r) {
        vai(r);
        if (ordmag.GetLogical("SELEZIONE")) {
            f->DBG_ORD->goToRow(r, 0);
            press(f->DBG_ORD, Qt::Key_Space);
        }
        vai(r);
        ASSERT_FALSE(ordmag.GetLogical("SELEZIONE"));
    }
    // Del marks and unmarks; the heading is never marked.
    vai(2);
    press(f->DBG_ORD, Qt::Key_Delete);
    EXPECT_EQ(marcato(2), 1);
    vai(1);
    press(f->DBG_ORD, Qt::Key_Delete);
    EXPECT_EQ(marcato(1), 1);
    press(f->DBG_ORD, Qt::Key_Delete);
    EXPECT_EQ(marcato(1), 0);
    vai(0);
    press(f->DBG_ORD, Qt::Key_Delete);
    EXPECT_EQ(marcato(0), 0);

    // F9 with only a mark: asked, the ring's line leaves the order, no
    // line is taken and the order is given back.
    e->servizi.prompts.answers = {2};
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_EQ(f->DBG_MOV->rowCount(), 0);
    ordmovc.Refresh();
    ordmovc.Go(riga_a2);
    EXPECT_TRUE(ordmovc.IsDeleted());
    ordmovc.Go(riga_a1);
    EXPECT_FALSE(ordmovc.IsDeleted());
    EXPECT_DOUBLE_EQ(ordmovc.GetDouble("QTAORD"), 10);
    EXPECT_FALSE(ordcli.LockedByAnyone(testata));

    // An order with down payments: Del does nothing.
    prendi(con_acconti);
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_ORDINE);
    vai(1);
    press(f->DBG_ORD, Qt::Key_Delete);
    EXPECT_EQ(marcato(1), 0);

    // Leaving by the tab: No keeps the page, Yes gives the order up.
    EXPECT_TRUE(ordcli.LockedByAnyone(con_acconti));
    e->servizi.prompts.answers = {7};
    EXPECT_FALSE(f->PC_DOCUMENTO->userChange(f->PC_DOCUMENTO->pageIndex(QStringLiteral("TS_CORPO"))));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nIl prelevamento dell'ordine non è stato confermato.\n\nSi "
                                       "vuole uscire lo stesso ?"));
    EXPECT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_ORDINE);
    e->servizi.prompts.answers = {6};
    EXPECT_TRUE(f->PC_DOCUMENTO->userChange(f->PC_DOCUMENTO->pageIndex(QStringLiteral("TS_CORPO"))));
    pump();
    EXPECT_TRUE(f->Nel_corpo());
    EXPECT_FALSE(f->Pagina_laterale);
    EXPECT_FALSE(ordcli.LockedByAnyone(con_acconti));
    // F5 works again afterwards.
    prendi(con_acconti);
    EXPECT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_ORDINE);
    press(f->DBG_ORD, Qt::Key_Escape);
    EXPECT_TRUE(f->Nel_corpo());
    EXPECT_FALSE(ordcli.LockedByAnyone(con_acconti));
}

// Enter in the order lines: from the price, and from the list discount or
// any column after it, to the next row's quantity; from a column between
// the price and the first discount to the first discount; elsewhere to the
// next column. Leaving the page puts back the form's own status.
TEST_F(GestioneMovimenti, OrderPageEnterWalksToDiscountsAndNextQuantity)
{
    Tabella ordcli, ordmovc;
    apriTabella(ordcli, QStringLiteral("ORDCLI"));
    apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
    const QDate data_ordine(2025, 2, 1);
    const uint32_t testata = aggiungi(
        ordcli, {{"NUMERO", 5}, {"DATA", data_ordine}, {"MMCC", 1}, {"SSSS", 7}, {"STATO", QStringLiteral("I")}});
    for (const auto &[dettaglio, articolo] : {std::pair{1, "A1"}, std::pair{2, "A2"}})
        aggiungi(ordmovc, {{"NUMERO", 5},
                           {"DATA", data_ordine},
                           {"MMCC", 1},
                           {"SSSS", 7},
                           {"DETTAGLIO", dettaglio},
                           {"TIPO", QStringLiteral("A")},
                           {"ARTICOLO", QString::fromLatin1(articolo)},
                           {"IVA", QStringLiteral("22")},
                           {"QTAORD", 4},
                           {"PREZZO", 9}});
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    campo(f->AE_CAUSALE, QString::number(e->scarico));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    press(f->AE_SSSS, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const QString stato = f->SB_INFO->panelText(0);
    EXPECT_TRUE(stato.startsWith(QStringLiteral(" Inserimento. N° Movimento disponibile : "))) << stato.toStdString();
    Ganci_lib().liste_documenti[Lista_documenti::OrdiniClienti] = [testata](Parametri_lista_documenti &p) {
        p.testate->Go(testata);
        return int(testata);
    };
    press(f->DBG_MOV, Qt::Key_F5);
    Ganci_lib().liste_documenti[Lista_documenti::OrdiniClienti] = {};
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_ORDINE);
    ASSERT_EQ(f->DBG_ORD->rowCount(), 3); // the heading and two lines

    const auto colonna = [&](const char *c) {
        return f->DBG_ORD->columnByName(QStringLiteral("DBG_ORD") + QString::fromLatin1(c));
    };
    const struct
    {
        const char *da, *a;
        int righe; // rows moved down
    } casi[] = {{"PREZZO", "QTA", 1},      {"IMPORTO", "SCONTO1", 0}, {"IVA", "SCONTO1", 0},
                {"QTACONS", "SCONTO1", 0}, {"SCONTO1", "SCONTO2", 0}, {"SCONTO2", "SCONTOLIST", 0},
                {"SCONTOLIST", "QTA", 1},  {"NOTE", "QTA", 1},        {"ARTICOLO", "DESC", 0},
                {"UM", "PREZZO", 0}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.da);
        f->DBG_ORD->goToRow(1, colonna(c.da));
        ASSERT_EQ(f->DBG_ORD->currentIndex().column(), colonna(c.da));
        press(f->DBG_ORD, Qt::Key_Return);
        EXPECT_EQ(f->DBG_ORD->currentIndex().row(), 1 + c.righe);
        EXPECT_EQ(f->DBG_ORD->currentIndex().column(), colonna(c.a));
    }
    e->servizi.prompts.answers = {6};
    press(f->DBG_ORD, Qt::Key_Escape);
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_EQ(f->SB_INFO->panelText(0), stato);
}

// "Seleziona tutti" leaves out a row the stock cannot serve; with the
// stock check switched off (administrator) the same row is selected.
TEST_F(GestioneMovimenti, SelectAllFollowsTheStockCheckSwitch)
{
    Tabella ordcli, ordmovc;
    apriTabella(ordcli, QStringLiteral("ORDCLI"));
    apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
    // The whole stock counts (no deposits).
    modifica(e->tab_mag, 1, {{"CHEKGIACEN", QStringLiteral("S")}, {"DEPOSITI", QStringLiteral("N")}});
    riapri();
    modifica(e->articoli, e->a1, {{"GIACENZA", 100}});
    modifica(e->articoli, e->a2, {{"GIACENZA", 0}});
    const QDate data_ordine(2025, 2, 1);
    const uint32_t testata = aggiungi(
        ordcli, {{"NUMERO", 5}, {"DATA", data_ordine}, {"MMCC", 1}, {"SSSS", 7}, {"STATO", QStringLiteral("I")}});
    for (auto [dettaglio, articolo] : {std::pair{1, "A1"}, std::pair{2, "A2"}})
        aggiungi(ordmovc, {{"NUMERO", 5},
                           {"DATA", data_ordine},
                           {"MMCC", 1},
                           {"SSSS", 7},
                           {"DETTAGLIO", dettaglio},
                           {"TIPO", QStringLiteral("A")},
                           {"ARTICOLO", QString::fromLatin1(articolo)},
                           {"IVA", QStringLiteral("22")},
                           {"QTAORD", 4},
                           {"PREZZO", 9}});
    Tabella &ordmag = f->Movimento().Tabella_di(QStringLiteral("_ORDMAG"));
    const auto selezionati = [&] {
        QStringList codici;
        for (uint32_t r = 2; r <= ordmag.RecCount(); ++r) {
            ordmag.Go(r);
            if (ordmag.GetLogical("SELEZIONE"))
                codici << ordmag.GetTrimString("ARTICOLO");
        }
        return codici;
    };
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    versoRighe(e->scarico, "1", "7");
    const auto prendi = [&] {
        Ganci_lib().liste_documenti[Lista_documenti::OrdiniClienti] = [&](Parametri_lista_documenti &p) {
            p.testate->Go(testata);
            return int(testata);
        };
        press(f->DBG_MOV, Qt::Key_F5);
        Ganci_lib().liste_documenti[Lista_documenti::OrdiniClienti] = {};
    };
    prendi();
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_ORDINE);
    EXPECT_EQ(selezionati(), QStringList{QStringLiteral("A1")});
    // Deselect all, then select all: A2 (no stock) stays out.
    e->servizi.prompts.answers = {2};
    f->TB_ORD_SEL->click();
    EXPECT_TRUE(selezionati().isEmpty());
    e->servizi.prompts.answers = {1};
    f->TB_ORD_SEL->click();
    EXPECT_EQ(e->servizi.prompts.calls.back().caption, QStringLiteral(" Selezione "));
    EXPECT_EQ(selezionati(), QStringList{QStringLiteral("A1")});
    // A click on the "S" column works as Space: A1 off, A2 refused by its stock.
    const auto clic_s = [&](int riga) {
        windowClick(f->DBG_ORD->viewport(), f->DBG_ORD->visualRect(f->DBG_ORD->model()->index(riga, 0)).center());
    };
    clic_s(1);
    EXPECT_TRUE(selezionati().isEmpty());
    clic_s(2);
    EXPECT_TRUE(ultimo().endsWith(QStringLiteral("Qtà non disponibile."))) << ultimo().toStdString();
    EXPECT_TRUE(selezionati().isEmpty());
    clic_s(1);
    EXPECT_EQ(selezionati(), QStringList{QStringLiteral("A1")});

    // The switch, on the lines page: a wrong password keeps the check, the
    // right one turns it off.
    press(f->DBG_ORD, Qt::Key_Escape);
    ASSERT_TRUE(f->Nel_corpo());
    Impostazioni_password salvate = Impostazioni_password_correnti();
    Imposta_chiave_password(QByteArrayLiteral("chiave di prova"));
    Impostazioni_password &psw = Impostazioni_password_correnti();
    psw = {};
    psw.cartellaProgramma = Sessione_corrente().Cartella_programma.toStdString();
    psw.passwordAmministratoreIniziale = QStringLiteral("INIZIALE");
    const auto doppio_clic = [&] { windowDoubleClick(f->LB_D_VTOTQTA); };
    QString messaggio;
    driveModal({[&](QWidget *w) {
        const auto etichette = w->findChildren<QLabel *>();
        for (QLabel *l : etichette)
            messaggio += l->text();
        press(w->findChild<QLineEdit *>(QStringLiteral("ED_PSW")), Qt::Key_Escape);
    }});
    doppio_clic();
    EXPECT_TRUE(messaggio.contains(QStringLiteral("Per disabilitare il controllo sulla giacenza")))
        << messaggio.toStdString();
    EXPECT_TRUE(f->Controllo_giacenza);
    driveModal({[](QWidget *w) {
        auto *ed = w->findChild<QLineEdit *>(QStringLiteral("ED_PSW"));
        ed->setFocus();
        type(ed, QStringLiteral("INIZIALE"));
        press(ed, Qt::Key_Return);
    }});
    doppio_clic();
    Impostazioni_password_correnti() = salvate;
    EXPECT_FALSE(f->Controllo_giacenza);
    prendi();
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_ORDINE);
    e->servizi.prompts.answers = {1};
    f->TB_ORD_SEL->click();
    EXPECT_EQ(selezionati(), (QStringList{QStringLiteral("A1"), QStringLiteral("A2")}));
    press(f->DBG_ORD, Qt::Key_Escape);
    // On again without a question, from the caption "Totale qtà" as well.
    const size_t domande = e->servizi.prompts.calls.size();
    QLabel *didascalia = nullptr;
    for (QLabel *l : f->TS_CORPO->findChildren<QLabel *>())
        if (l->text() == QStringLiteral("Totale qtà") && l->parentWidget() == f->LB_D_VTOTQTA->parentWidget())
            didascalia = l;
    ASSERT_NE(didascalia, nullptr);
    windowDoubleClick(didascalia);
    EXPECT_TRUE(f->Controllo_giacenza);
    EXPECT_EQ(e->servizi.prompts.calls.size(), domande);
}

// A receipt movement (kind I, written by another document) loads from the
// list for viewing only.
TEST_F(GestioneMovimenti, AReceiptMovementLoadsForViewingOnly)
{
    const uint32_t incasso = aggiungi(e->causali, {{"DESC", QStringLiteral("INCASSO")}, {"TIPO", QStringLiteral("I")}});
    const uint32_t testata = aggiungi(e->movmag, {{"N_REGISTRA", 7},
                                                  {"DATA_REG", QDate(2025, 3, 10)},
                                                  {"CAUSALE", int(incasso)},
                                                  {"TIPO", QStringLiteral("I")},
                                                  {"SCELTACF", QStringLiteral("C")},
                                                  {"MMCC", 1},
                                                  {"SSSS", 7}});
    Ganci_lib().liste_documenti[Lista_documenti::Movimenti] = [&](Parametri_lista_documenti &p) {
        p.testate->Go(testata);
        return int(testata);
    };
    f->BTR_NUMERO->click();
    Ganci_lib().liste_documenti[Lista_documenti::Movimenti] = {};
    ASSERT_TRUE(f->Caricato) << ultimo().toStdString();
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Movimento n° 7 del 10.03.2025**NON MODIFICABILE**"));
    // The receipt's customer is shown, held.
    EXPECT_EQ(f->LB_D_CLIFOR->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(f->AE_SSSS->value(), 7);
    EXPECT_FALSE(f->AE_MMCC->isEnabled());
    f->Domanda_uscita_attiva = false;
    press(f->AE_COMMESSA, Qt::Key_F4);
    EXPECT_FALSE(f->Caricato);
    EXPECT_TRUE(f->BTR_NUMERO->isVisibleTo(f));
}

// What the load no longer finds or must not change is told, and the load
// goes on: a posted hand-over, a card on a causal without cards, a payment
// code gone.
TEST_F(GestioneMovimenti, TheLoadTellsWhatItFindsChanged)
{
    const QDate data(2025, 3, 10);
    const uint32_t testata = aggiungi(e->movmag, {{"N_REGISTRA", 4},
                                                  {"DATA_REG", data},
                                                  {"CAUSALE", int(e->scarico)},
                                                  {"TIPO", QStringLiteral("S")},
                                                  {"SCELTACF", QStringLiteral("C")},
                                                  {"MMCC", 1},
                                                  {"SSSS", 7},
                                                  {"N_DOCUMENT", 12},
                                                  {"DATA_DOC", data},
                                                  {"PAGAMENTO", 9},
                                                  {"NCARD", 3}});
    aggiungi(e->totfat, {{"DATA", data}, {"NUMERO", 12}, {"CAUSAM", int(e->scarico)}, {"STATUS", 1}});
    Ganci_lib().liste_documenti[Lista_documenti::Movimenti] = [&](Parametri_lista_documenti &p) {
        p.testate->Go(testata);
        return int(testata);
    };
    f->BTR_NUMERO->click();
    Ganci_lib().liste_documenti[Lista_documenti::Movimenti] = {};
    ASSERT_TRUE(f->Caricato) << ultimo().toStdString();
    // Each once, in the order the load reaches them: the header's payment,
    // the card, the hand-over record after the lines.
    const QStringList detti = e->servizi.prompts.texts();
    qsizetype prima = -1;
    for (const QString &atteso :
         {QStringLiteral("ATTENZIONE ! Tipo di Pagamento inesistente"),
          QStringLiteral("ATTENZIONE ! N° Card inesistente"),
          QStringLiteral("ATTENZIONE !\n\nNel Movimento esiste la specifica del n° card 3\nquando la causale non "
                         "prevede tale gestione.\n\nSe il Movimento viene confermato, verrà eliminato il "
                         "riferimento\ne ripristinato il totale utilizzato."),
          QStringLiteral("ATTENZIONE ! Documento già contabilizzato")}) {
        EXPECT_EQ(detti.count(atteso), 1) << atteso.toStdString();
        EXPECT_GT(detti.indexOf(atteso), prima) << atteso.toStdString();
        prima = detti.indexOf(atteso);
    }
    EXPECT_TRUE(f->AE_NCARD->text().isEmpty());
    EXPECT_EQ(f->Movimento().testata.ncard, 0);
    EXPECT_EQ(f->Movimento().testata.pagamento, 9); // kept as stored
    EXPECT_TRUE(f->LB_D_PAGAMENTO->text().isEmpty());
}

// F6 passes over the movements of other documents; Esc meanwhile asks
// whether to give up: Yes clears the form, No goes on to the next one.
TEST_F(GestioneMovimenti, EscWhileBrowsingAsksWhetherToGiveUp)
{
    const QDate data(2025, 3, 10);
    const auto testata = [&](int numero, const char *tipo) {
        return aggiungi(e->movmag, {{"N_REGISTRA", numero},
                                    {"DATA_REG", data},
                                    {"CAUSALE", int(e->carico)},
                                    {"TIPO", QString::fromLatin1(tipo)},
                                    {"SCELTACF", QStringLiteral("F")},
                                    {"MMCC", 40},
                                    {"SSSS", 3}});
    };
    const uint32_t primo = testata(1, "C");
    testata(2, "I");
    testata(3, "C");
    const auto carica = [&] {
        Ganci_lib().liste_documenti[Lista_documenti::Movimenti] = [&](Parametri_lista_documenti &p) {
            p.testate->Go(primo);
            return int(primo);
        };
        f->BTR_NUMERO->click();
        Ganci_lib().liste_documenti[Lista_documenti::Movimenti] = {};
        ASSERT_TRUE(f->Caricato);
        e->servizi.prompts.calls.clear();
    };
    for (const bool abbandona : {true, false}) {
        carica();
        e->servizi.prompts.answers = {abbandona ? 6 : 7};
        QApplication::postEvent(f->AE_COMMESSA, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        press(f->AE_COMMESSA, Qt::Key_F6);
        ASSERT_EQ(e->servizi.prompts.calls.size(), 1u) << abbandona;
        EXPECT_EQ(e->servizi.prompts.calls[0].text, QStringLiteral("Si vuole abbandonare ?"));
        EXPECT_EQ(e->servizi.prompts.calls[0].caption, QStringLiteral(" Movimenti "));
        EXPECT_EQ(f->Caricato, !abbandona);
        EXPECT_EQ(f->AE_N_REGISTRA->value(), abbandona ? 0 : 3);
        if (!abbandona)
            break;
    }
}

// The lines page hides the tool bar's commands and the data page shows them
// again (a stored movement's own with them); F4 in the lines still clears,
// F8 there does nothing.
TEST_F(GestioneMovimenti, TheLinesPageHidesTheToolBarCommands)
{
    const auto visibili = [&] {
        std::vector<int> v;
        for (QWidget *b : std::initializer_list<QWidget *>{f->TB_CONF, f->TB_PULIZIA, f->TB_TOTALE,
                                                           f->TB_ATTIVASTAMPAMOV, f->TB_ELIMINA, f->TB_PREV})
            v.push_back(b->isVisibleTo(f) ? 1 : 0);
        return v;
    };
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    versoRighe(e->scarico, "1", "7", 1);
    EXPECT_EQ(visibili(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    EXPECT_FALSE(f->TB_ORDINI->isHidden());
    const int r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A1")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("1")));
    e->servizi.prompts.calls.clear();
    press(f->DBG_MOV, Qt::Key_F8);
    EXPECT_TRUE(e->servizi.prompts.calls.empty());
    press(f->DBG_MOV, Qt::Key_F9);
    EXPECT_EQ(visibili(), (std::vector<int>{1, 1, 1, 1, 0, 0}));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    press(f->AE_COMMESSA, Qt::Key_F10);
    ASSERT_EQ(f->Movimento().Buffer().RecCount(), 0u) << ultimo().toStdString();

    // Stored: its delete and browse buttons on the data page only.
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    campo(f->AE_N_REGISTRA, QStringLiteral("1"));
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(visibili(), (std::vector<int>{1, 1, 1, 1, 1, 1}));
    press(f->AE_COMMESSA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_EQ(visibili(), (std::vector<int>{0, 0, 0, 0, 0, 0}));
    // F4 from the lines (the stored movement unchanged: no question): a new one.
    e->servizi.prompts.calls.clear();
    press(f->DBG_MOV, Qt::Key_F4);
    EXPECT_FALSE(f->Caricato);
    EXPECT_TRUE(e->servizi.prompts.calls.empty()) << ultimo().toStdString();
    EXPECT_FALSE(f->Nel_corpo());
    EXPECT_EQ(visibili(), (std::vector<int>{1, 1, 1, 0, 0, 0}));
}

// Typing past a header field's length adds nothing: the number, the
// causal, the partner's codes, a discount's whole part.
TEST_F(GestioneMovimenti, HeaderFieldsTakeTheirLengthOnly)
{
    campo(f->AE_CAUSALE, QString::number(e->scarico));
    const struct
    {
        ui::AlignEdit *campo;
        const char *digitato, *atteso;
    } casi[] = {
        {f->AE_N_REGISTRA, "1234567", "123456"},
        {f->AE_MMCC, "123456", "1234"},
        {f->AE_SSSS, "98765", "9876"},
        {f->AE_SCONTO1, "123", "12"},
        {f->AE_COMMESSA, "123456789", "1234567"},
    };
    for (const auto &c : casi) {
        c.campo->setFocus();
        c.campo->clear();
        type(c.campo, QString::fromLatin1(c.digitato));
        EXPECT_EQ(c.campo->text(), QString::fromLatin1(c.atteso)) << c.campo->objectName().toStdString();
    }
}

// F2 in a header field goes to the fidelity card's code where the causal
// opens it.
TEST_F(GestioneMovimenti, F2InTheHeaderGoesToTheCardCode)
{
    for (const uint32_t causale : {e->trasferimento, e->scarico}) {
        campo(f->AE_CAUSALE, QString::number(causale));
        f->AE_COMMESSA->setFocus();
        press(f->AE_COMMESSA, Qt::Key_F2);
        EXPECT_EQ(QApplication::focusWidget(), causale == e->scarico ? static_cast<QWidget *>(f->ED_CFIDELITY)
                                                                     : static_cast<QWidget *>(f->AE_COMMESSA))
            << causale;
    }
}

// Back on the data page by its tab the focus is on the staff member's
// field; F9 of the lines takes it to the job.
TEST_F(GestioneMovimenti, TheDataPageTakesTheFocusOnTheStaffMember)
{
    campo(f->AE_CAUSALE, QString::number(e->trasferimento));
    for (const bool tasto : {false, true}) {
        press(f->AE_CAUSALE, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo());
        if (tasto) {
            press(f->DBG_MOV, Qt::Key_F9);
        } else {
            QTabBar *schede = f->PC_DOCUMENTO->tabBar();
            const QPoint punto = schede->tabRect(f->PC_DOCUMENTO->indexOf(f->TS_DATI)).center();
            QMouseEvent clic(QEvent::MouseButtonPress, punto, schede->mapToGlobal(punto), Qt::LeftButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(schede, &clic);
        }
        ASSERT_FALSE(f->Nel_corpo());
        EXPECT_EQ(QApplication::focusWidget(), tasto ? f->AE_COMMESSA : f->AE_CODPER);
    }
}

// A stored movement keeps its key: the causal's lookup button goes, the new
// partner button and the job-sheet field are closed; a retail movement whose
// causal issues receipts keeps its receipt reference open and names its cash
// payment kind; a partner no longer on file is told and the load goes on.
TEST_F(GestioneMovimenti, AStoredMovementShowsWhatItKeeps)
{
    Tabella tpa;
    apriTabella(tpa, QStringLiteral("TAB_TPA"));
    aggiungi(tpa, {{"CODICE", QStringLiteral("CO")},
                   {"DESC", QStringLiteral("CONTANTI")},
                   {"TIPO", QStringLiteral("+")},
                   {"GESTOK", QStringLiteral("V")}});
    modifica(e->causali, e->vendita, {{"SCONTRINO", 1}, {"CARD", 0}});
    const QDate data(2025, 3, 10);
    const uint32_t vendita = aggiungi(e->movmag, {{"N_REGISTRA", 4},
                                                  {"DATA_REG", data},
                                                  {"CAUSALE", int(e->vendita)},
                                                  {"TIPO", QStringLiteral("V")},
                                                  {"SCELTACF", QStringLiteral("C")},
                                                  {"MMCC", 1},
                                                  {"SSSS", 7},
                                                  {"N_DOCUMENT", 501},
                                                  {"DATA_DOC", data},
                                                  {"TIPOPAGCAS", QStringLiteral("CO")},
                                                  {"LISTINO", 31},
                                                  {"SCO_N", QStringLiteral("00010001")},
                                                  {"SCO_D", data}});
    const uint32_t carico = aggiungi(e->movmag, {{"N_REGISTRA", 5},
                                                 {"DATA_REG", data},
                                                 {"CAUSALE", int(e->carico)},
                                                 {"TIPO", QStringLiteral("C")},
                                                 {"SCELTACF", QStringLiteral("F")},
                                                 {"MMCC", 40},
                                                 {"SSSS", 9}});
    struct Caso
    {
        uint32_t testata;
        bool riferimento;
        const char *pagamento, *detto;
    };
    const Caso casi[] = {
        {vendita, true, "Pagamento tramite  ( CONTANTI )", nullptr},
        {carico, false, "", "ATTENZIONE ! Fornitore inesistente"},
    };
    for (const Caso &c : casi) {
        e->servizi.prompts.calls.clear();
        Ganci_lib().liste_documenti[Lista_documenti::Movimenti] = [&](Parametri_lista_documenti &p) {
            p.testate->Go(c.testata);
            return int(c.testata);
        };
        f->BTR_NUMERO->click();
        Ganci_lib().liste_documenti[Lista_documenti::Movimenti] = {};
        ASSERT_TRUE(f->Caricato) << c.testata;
        // Stored zeros show as empty fields.
        for (ui::AlignEdit *campo : {f->AE_COMMESSA, f->AE_CODPER, f->AE_SCONTO1, f->AE_NCARD, f->AE_NUMFAT})
            EXPECT_TRUE(campo->text().isEmpty()) << campo->objectName().toStdString();
        EXPECT_EQ(f->AE_N_DOCUMENT->text().isEmpty(), c.testata == carico);
        const QStringList detti = e->servizi.prompts.texts();
        EXPECT_EQ(detti, c.detto ? QStringList{QString::fromUtf8(c.detto)} : QStringList()) << c.testata;
        EXPECT_FALSE(f->BTR_CAUSALE->isVisibleTo(f));
        // The partner's panel is closed, its buttons with it.
        for (QWidget *w : std::initializer_list<QWidget *>{f->AE_MMCC, f->ED_CLIFOR, f->BTR_CLIENTE, f->BTR_INFOCLI,
                                                           f->BTR_MODCLI, f->BTR_NEWCLI})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_FALSE(f->AE_N_LAVOFFIC->isEnabled());
        EXPECT_FALSE(f->BTR_OFFICINA->isEnabled());
        EXPECT_EQ(f->ED_SCO_N->isEnabled(), c.riferimento) << c.testata;
        EXPECT_EQ(f->ME_SCO_D->isEnabled(), c.riferimento) << c.testata;
        EXPECT_EQ(f->PN_D_TIPOPAGCAS->text(), QString::fromUtf8(c.pagamento));
        // A stored list outside 1 to 30 is the first, shown and in force.
        EXPECT_EQ(f->CB_LISTINO->currentIndex(), 0);
        EXPECT_EQ(f->Movimento().testata.listino, 1);
        f->Domanda_uscita_attiva = false;
        press(f->AE_COMMESSA, Qt::Key_F4);
        f->Domanda_uscita_attiva = true;
        ASSERT_FALSE(f->Caricato);
        EXPECT_TRUE(f->BTR_CAUSALE->isVisibleTo(f));
        EXPECT_TRUE(f->PN_D_TIPOPAGCAS->text().isEmpty());
    }
    // The receipt reference of the sale stays as stored when it is saved again.
    f->ME_DATA_REG->setDate(data);
    campo(f->AE_N_REGISTRA, QStringLiteral("4"));
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(f->ED_SCO_N->text(), QStringLiteral("00010001"));
}

// The three template icons of the header open the designer: the retail
// document on the causal's print model, the registration, the picking list.
TEST_F(GestioneMovimenti, TemplateIconsOpenTheDesigner)
{
    Modelli_prova modelli({QStringLiteral("Movimenti - Registrazione.rtm")});
    ASSERT_TRUE(modelli.copiati);
    riapri(); // the registration template is read when the form opens
    ASSERT_TRUE(Modello_stampa(QStringLiteral("PRELMOV"), QStringLiteral("PRELMOV.rtm")));
    ASSERT_TRUE(Modello_stampa(QStringLiteral("VENDETT"), QStringLiteral("PRELMOV.rtm")));
    modifica(e->causali, e->vendita, {{"MODULO", QStringLiteral("VENDETT")}});
    campo(f->AE_CAUSALE, QString::number(e->vendita));
    for (QAbstractButton *b : {f->Image3, f->Image5, f->Image11}) {
        ASSERT_NE(b, nullptr);
        const auto visto = Guarda_disegnatore();
        b->click();
        pump();
        EXPECT_TRUE(visto->aperto) << b->objectName().toStdString();
    }
}

// With AGGIORNALISTINI a supplier load asks whether the price lists are
// recalculated: Yes prices list 1 at the load price + 50 %, No leaves it.
TEST_F(GestioneMovimenti, PriceListQuestionOfASupplierLoad)
{
    Tabella tab_rli;
    apriTabella(tab_rli, QStringLiteral("TAB_RLI"));
    aggiungi(tab_rli, {{"LISTINO_AG", 1},
                       {"LISTINO_PR", 35},
                       {"TIPO_PR", QStringLiteral("P")},
                       {"PER_VAR", 50},
                       {"ARR_TIP", QStringLiteral("M")},
                       {"ARR_DEC", 2}});
    opzioni("[ATTIVA]\r\nAGGIORNALISTINI=s\r\n");
    ASSERT_TRUE(f->Movimento().opzione_listini);
    const auto carico = [&](const QString &prezzo, int risposta) {
        f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
        campo(f->AE_CAUSALE, QString::number(e->carico));
        campo(f->AE_MMCC, QStringLiteral("40"));
        campo(f->AE_SSSS, QStringLiteral("3"));
        f->CB_DEP_ENTRA->setCurrentIndex(1);
        press(f->AE_SSSS, Qt::Key_F9);
        ASSERT_TRUE(f->Nel_corpo());
        const int r = nuovaRiga();
        EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A1")));
        EXPECT_TRUE(cella(r, "QTA", QStringLiteral("2")));
        EXPECT_TRUE(cella(r, "PREZZO", prezzo));
        press(f->DBG_MOV, Qt::Key_F9);
        e->servizi.prompts.calls.clear();
        e->servizi.prompts.answers = {6, risposta}; // no document number: go on; the lists
        press(f->AE_SSSS, Qt::Key_F10);
        EXPECT_EQ(f->Movimento().Buffer().RecCount(), 0u) << ultimo().toStdString();
        EXPECT_TRUE(e->servizi.prompts.texts().contains(
            QStringLiteral("ATTENZIONE !\n\nSi vogliono ricalcolare i Listini degli articoli selezionati ?")));
    };
    carico(QStringLiteral("4,5"), 7);
    EXPECT_DOUBLE_EQ(e->valore(e->articoli, e->a1, "PREZZO_1"), 9.5);
    carico(QStringLiteral("4,5"), 6);
    EXPECT_DOUBLE_EQ(e->valore(e->articoli, e->a1, "PREZZO_1"), 6.75);
}

// A retail sale on the register: the cash dialog's payment goes into the
// command file, the start file follows; F3 can then cancel the receipt.
TEST_F(GestioneMovimenti, ReceiptIssuedAndCancelledThroughTheDriverFiles)
{
    const QDir cassa(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("CASSA")));
    ASSERT_TRUE(QDir().mkpath(cassa.path()));
    {
        QFile lic(cassa.filePath(QStringLiteral("LIC.TXT")));
        ASSERT_TRUE(lic.open(QIODevice::WriteOnly));
        lic.write("GO");
    }
    Sessione_corrente().Codice_utente = QStringLiteral("MARIO");
    const QByteArray cartella = QDir::toNativeSeparators(cassa.path()).toUtf8();
    opzioni("[MARIO]\r\n_REGISTRATORE=1\r\n_NOMEFILE=SCONTR.TXT\r\n_CARTELLA=" + cartella +
            "\r\n_FILEXLIC=START.TXT\r\n_DAFILEXLIC=LIC.TXT\r\n_CARTELLALIC=" + cartella +
            "\r\n[ECR]\r\n_REPARTON1=22\r\nMATRICOLA=99MEX000123\r\n");
    e->causali.Go(e->vendita);
    e->causali.ReplaceDouble("SCONTRINO", 1);
    e->causali.Commit();
    int dialoghi = 0;
    Ganci_lib().dialogo_cassa = [&](Dati_pagamento_cassa &d) {
        ++dialoghi;
        EXPECT_DOUBLE_EQ(d.totale, 23.18);
        d.tipo_pagamento = PAGAMENTO_CONTANTI;
        d.contante = 25;
        d.emetti_scontrino = true;
    };

    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    campo(f->AE_CAUSALE, QString::number(e->vendita));
    ASSERT_TRUE(f->Movimento().Cassa_attiva());
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    f->CB_DEP_ESCE->setCurrentIndex(1);
    press(f->AE_SSSS, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A1")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("2")));
    e->servizi.prompts.answers = {6}; // no card: continue
    press(f->DBG_MOV, Qt::Key_F10);
    Ganci_lib().dialogo_cassa = {};
    ASSERT_EQ(f->DBG_MOV->rowCount(), 0) << ultimo().toStdString();
    EXPECT_EQ(dialoghi, 1);

    // The driver's side: both files there, the command file as the register reads it.
    const auto leggi = [&](const char *nome) {
        QFile file(cassa.filePath(QString::fromLatin1(nome)));
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray("<missing>");
        const QByteArray b = file.readAll();
        file.close();
        file.remove();
        return b;
    };
    EXPECT_EQ(leggi("SCONTR.TXT"), QByteArray("PLUD,C1,N1,P1159,:VITE 6X40,Q2;\r\nCASH,V2500;\r\nOPEN,N1;\r\n"));
    EXPECT_EQ(leggi("START.TXT"), QByteArray("GO"));

    // F3 with the cancellation: the receipt number and date, the
    // administrator's password, the confirmation, then "DELD".
    Impostazioni_password salvate = Impostazioni_password_correnti();
    Imposta_chiave_password(QByteArrayLiteral("chiave di prova"));
    Impostazioni_password &psw = Impostazioni_password_correnti();
    psw = {};
    psw.cartellaProgramma = Sessione_corrente().Cartella_programma.toStdString();
    psw.codiceUtente = QStringLiteral("MARIO");
    psw.passwordAmministratoreIniziale = QStringLiteral("INIZIALE");
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    campo(f->AE_N_REGISTRA, QStringLiteral("1"));
    ASSERT_TRUE(f->Caricato);
    ASSERT_TRUE(f->ED_SCO_N->isEnabled());
    campo(f->ED_SCO_N, QStringLiteral("00010001"));
    f->ME_SCO_D->setDate(QDate(2025, 3, 10));
    e->servizi.prompts.answers = {3, 6};
    driveModal({[](QWidget *w) {
        auto *ed = w->findChild<QLineEdit *>(QStringLiteral("ED_PSW"));
        ASSERT_NE(ed, nullptr);
        ed->setFocus();
        type(ed, QStringLiteral("INIZIALE"));
        press(ed, Qt::Key_Return);
    }});
    press(f->AE_COMMESSA, Qt::Key_F3);
    Impostazioni_password_correnti() = salvate;
    Sessione_corrente().Codice_utente.clear();
    EXPECT_FALSE(f->Caricato) << ultimo().toStdString();
    EXPECT_EQ(leggi("SCONTR.TXT"), QByteArray("DELD,N00010001,D100325,>99MEX000123;\r\n"));
    EXPECT_EQ(leggi("START.TXT"), QByteArray("GO"));
    EXPECT_DOUBLE_EQ(e->valore(e->articoli, e->a1, "GIACENZA"), 0);
}

// The job and the staff member show their names when found; the card code
// brings its customer in as the movement's partner.
TEST_F(GestioneMovimenti, JobStaffAndCardCodeFields)
{
    Tabella desccom, persona;
    apriTabella(desccom, QStringLiteral("DESCCOM"));
    apriTabella(persona, QStringLiteral("PERSONA"));
    aggiungi(desccom, {{"COMMESSA", 12}, {"DESCRIZION", QStringLiteral("CANTIERE NORD")}});
    aggiungi(persona, {{"CODICE", 3}, {"NOME", QStringLiteral("LUCA VERDI")}});
    modifica(e->clicard, e->carta, {{"CFIDELITY", QStringLiteral("FID0001")}});

    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    campo(f->AE_CAUSALE, QString::number(e->scarico));
    campo(f->AE_COMMESSA, QStringLiteral("12"));
    EXPECT_EQ(f->PN_D_COMMESSA->text(), QStringLiteral("CANTIERE NORD"));
    campo(f->AE_CODPER, QStringLiteral("3"));
    EXPECT_EQ(f->LB_D_PERSONA->text(), QStringLiteral("LUCA VERDI"));
    campo(f->AE_CODPER, QStringLiteral("0"));
    EXPECT_TRUE(f->LB_D_PERSONA->text().isEmpty());

    campo(f->ED_CFIDELITY, QStringLiteral("zz9"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Card Fidelity n° ZZ9 inesistente."));
    EXPECT_TRUE(f->ED_CFIDELITY->text().isEmpty());
    campo(f->ED_CFIDELITY, QStringLiteral("fid0001"));
    EXPECT_EQ(f->AE_MMCC->value(), 1);
    EXPECT_EQ(f->AE_SSSS->value(), 7);
    EXPECT_EQ(f->LB_D_CLIFOR->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(f->Movimento().testata.cfidelity, QStringLiteral("FID0001"));
}

// The lookup buttons of the header: each opens its list, takes the choice
// with its description and, with none, empties its field.
TEST_F(GestioneMovimenti, HeaderLookupButtons)
{
    Tabella desccom, persona;
    apriTabella(desccom, QStringLiteral("DESCCOM"));
    apriTabella(persona, QStringLiteral("PERSONA"));
    aggiungi(desccom, {{"COMMESSA", 12}, {"DESCRIZION", QStringLiteral("CANTIERE NORD")}});
    aggiungi(persona, {{"CODICE", 3}, {"NOME", QStringLiteral("LUCA VERDI")}});
    uint32_t scelta = 0;
    int liste = 0;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &) {
        ++liste;
        if (scelta > 0)
            t.Go(scelta);
        return int(scelta);
    };
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));

    scelta = e->scarico;
    modifica(e->causali, e->scarico, {{"CODICE", int(e->scarico)}});
    f->BTR_CAUSALE->click();
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(f->AE_CAUSALE->value(), int(e->scarico));
    EXPECT_EQ(f->PN_D_CAUSALE->text(), QStringLiteral("SCARICO A CLIENTE"));
    EXPECT_EQ(f->Movimento().causale.codice, int(e->scarico));
    EXPECT_FALSE(f->BTR_PAGAMENTO->isEnabled()); // only supplier loads

    // The party list: with nothing taken and the form's codes, by name;
    // with other codes typed, by codes (focus back where the list left).
    uint32_t cliente = 0;
    Ganci_lib().liste.clienti = [&](Tabella &t) {
        if (cliente > 0)
            t.Go(cliente);
        return int(cliente);
    };
    f->BTR_CLIENTE->click();
    EXPECT_EQ(QApplication::focusWidget(), f->ED_CLIFOR);
    f->AE_MMCC->setValue(1);
    f->BTR_CLIENTE->click();
    EXPECT_EQ(QApplication::focusWidget(), f->AE_SSSS);
    cliente = 1;
    f->BTR_CLIENTE->click();
    EXPECT_EQ(f->Movimento().testata.mmcc, 1);
    EXPECT_EQ(f->Movimento().testata.ssss, 7);
    EXPECT_EQ(f->LB_D_CLIFOR->text(), QStringLiteral("MARIO BIANCHI"));

    // Job and staff: chosen, then a list left without choice.
    for (auto [pulsante, edit, etichetta, codice, nome] :
         {std::tuple{f->BTR_COMMESSA, f->AE_COMMESSA, f->PN_D_COMMESSA, 12, "CANTIERE NORD"},
          std::tuple{f->BTR_PERSONA, f->AE_CODPER, f->LB_D_PERSONA, 3, "LUCA VERDI"}}) {
        scelta = 1;
        pulsante->click();
        EXPECT_EQ(edit->value(), codice);
        EXPECT_EQ(etichetta->text(), QString::fromUtf8(nome));
        EXPECT_EQ(QApplication::focusWidget(), edit);
        scelta = 0;
        pulsante->click();
        EXPECT_TRUE(edit->text().trimmed().isEmpty()) << nome;
        EXPECT_TRUE(etichetta->text().isEmpty()) << nome;
    }

    // A supplier load: the payment term from its list, or none.
    f->Domanda_uscita_attiva = false;
    press(f->AE_CAUSALE, Qt::Key_F4);
    f->Domanda_uscita_attiva = true;
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    campo(f->AE_CAUSALE, QString::number(e->carico));
    ASSERT_TRUE(f->BTR_PAGAMENTO->isEnabled());
    scelta = 0;
    f->BTR_PAGAMENTO->click();
    EXPECT_TRUE(f->AE_PAGAMENTO->text().trimmed().isEmpty());
    EXPECT_TRUE(f->LB_D_PAGAMENTO->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f->AE_PAGAMENTO);
    scelta = 1;
    f->BTR_PAGAMENTO->click();
    EXPECT_EQ(f->AE_PAGAMENTO->value(), 1);
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("RIMESSA DIRETTA"));
    EXPECT_EQ(f->Movimento().testata.pagamento, 1);
    // A supplier without payment terms takes none.
    Tabella fornitori;
    apriTabella(fornitori, QStringLiteral("FORNITOR"));
    aggiungi(fornitori, {{"MMCC", 40}, {"SSSS", 4}, {"RAG_SOC", QStringLiteral("VITERIE SRL")}});
    campo(f->AE_MMCC, QStringLiteral("40"));
    campo(f->AE_SSSS, QStringLiteral("4"));
    ASSERT_EQ(f->LB_D_CLIFOR->text(), QStringLiteral("VITERIE SRL"));
    EXPECT_TRUE(f->AE_PAGAMENTO->text().trimmed().isEmpty());
    EXPECT_TRUE(f->LB_D_PAGAMENTO->text().isEmpty());
    EXPECT_EQ(f->Movimento().testata.pagamento, 0);

    // The causal list left without a choice starts the movement again.
    f->AE_N_REGISTRA->setValue(7);
    scelta = 0;
    f->BTR_CAUSALE->click();
    EXPECT_TRUE(f->AE_CAUSALE->text().trimmed().isEmpty());
    EXPECT_EQ(f->Movimento().causale.codice, 0);
    EXPECT_TRUE(f->AE_N_REGISTRA->text().trimmed().isEmpty());
    EXPECT_TRUE(f->AE_MMCC->text().trimmed().isEmpty());
    EXPECT_TRUE(f->ED_CLIFOR->text().isEmpty());
    EXPECT_TRUE(f->LB_D_CLIFOR->text().isEmpty());
    EXPECT_EQ(f->Movimento().testata.mmcc, 0);
    EXPECT_EQ(QApplication::focusWidget(), f->AE_CAUSALE);
    Ganci_lib().liste.lista = {};
    Ganci_lib().liste.clienti = {};
}

// The party's sheet, and a new or changed party through the customers'
// form: the record saved there is taken in with its list and discounts.
TEST_F(GestioneMovimenti, PartySheetAndNewOrChangedParty)
{
    Tabella clienti;
    apriTabella(clienti, QStringLiteral("CLIENTI"));
    const uint32_t nuovo = aggiungi(
        clienti,
        {{"MMCC", 1}, {"SSSS", 8}, {"RAG_SOC", QStringLiteral("NUOVO CLIENTE SRL")}, {"LISTINO", 3}, {"SCONTO_1", 5}});
    std::vector<std::pair<bool, int>> richieste;
    int salvato = 0;
    f->Apri_anagrafica = [&](bool cliente, int record) {
        richieste.emplace_back(cliente, record);
        return salvato;
    };
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    campo(f->AE_CAUSALE, QString::number(e->scarico));
    f->BTR_MODCLI->click();
    EXPECT_TRUE(richieste.empty()); // no party yet
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    ASSERT_EQ(f->LB_D_CLIFOR->text(), QStringLiteral("MARIO BIANCHI"));

    f->BTR_INFOCLI->click();
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("CLIENTE\nMARIO BIANCHI"))) << ultimo().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), f->ED_CLIFOR);

    // Changed but not saved: the party stays.
    f->BTR_MODCLI->click();
    ASSERT_EQ(richieste.size(), 1u);
    EXPECT_EQ(richieste[0], std::make_pair(true, 1));
    EXPECT_EQ(f->Movimento().testata.ssss, 7);
    // A new customer saved: taken in with his defaults.
    salvato = int(nuovo);
    f->BTR_NEWCLI->click();
    ASSERT_EQ(richieste.size(), 2u);
    EXPECT_EQ(richieste[1], std::make_pair(true, -1));
    EXPECT_EQ(f->Movimento().testata.ssss, 8);
    EXPECT_EQ(f->LB_D_CLIFOR->text(), QStringLiteral("NUOVO CLIENTE SRL"));
    EXPECT_EQ(f->CB_LISTINO->currentIndex(), 2);
    EXPECT_DOUBLE_EQ(f->AE_SCONTO1->value(), 5);
}

// " Preleva i DDT": a deferred invoice's value load takes the lines of the
// supplier's quantity loads; the loads themselves are never rewritten, only
// referred to the invoice when asked.
TEST_F(GestioneMovimenti, SupplierLoadsTakenIntoAValueLoad)
{
    const uint32_t ddt = aggiungi(e->causali, {{"DESC", QStringLiteral("CARICO DDT")},
                                               {"TIPO", QStringLiteral("C")},
                                               {"CLI_FOR", QStringLiteral("F")},
                                               {"CAR_QTA", QStringLiteral("+")},
                                               {"GIACENZA", QStringLiteral("+")}});
    const uint32_t fattura = aggiungi(e->causali, {{"DESC", QStringLiteral("FATTURA DIFFERITA")},
                                                   {"TIPO", QStringLiteral("C")},
                                                   {"CLI_FOR", QStringLiteral("F")},
                                                   {"CAR_VALORE", QStringLiteral("+")}});
    {
        Movimento_magazzino &m = f->Movimento();
        ASSERT_TRUE(m.Applica_causale(int(ddt)));
        m.testata.data = QDate(2025, 3, 3);
        m.testata.mmcc = 40;
        m.testata.ssss = 3;
        m.testata.dep_entra = 1;
        m.testata.n_document = 77;
        m.testata.data_doc = QDate(2025, 3, 2);
        Nuova_riga_movimento riga;
        riga.articolo = QStringLiteral("A1");
        riga.qta = 6;
        riga.prezzo = 4;
        ASSERT_TRUE(m.Aggiungi_riga(riga));
        ASSERT_TRUE(m.Salva());
        f->Domanda_uscita_attiva = false;
        press(f->AE_CAUSALE, Qt::Key_F4);
        f->Domanda_uscita_attiva = true;
    }
    e->movdet.Refresh();
    const uint32_t righe_salvate = e->movdet.RecCount();

    f->ME_DATA_REG->setDate(QDate(2025, 3, 20));
    campo(f->AE_CAUSALE, QString::number(fattura));
    campo(f->AE_MMCC, QStringLiteral("40"));
    campo(f->AE_SSSS, QStringLiteral("3"));
    press(f->AE_SSSS, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    ASSERT_TRUE(f->TB_DDT->isVisible());
    f->TB_DDT->click();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nPer la selezione dei DDT è necessario specificare\nil Numero e "
                                       "la Data del documento relativo alla fattura differita\nnella pagina iniziale "
                                       "del Movimento."));
    press(f->DBG_MOV, Qt::Key_F9);
    campo(f->AE_N_DOCUMENT, QStringLiteral("900"));
    f->ME_DATA_DOC->setDate(QDate(2025, 3, 19));
    press(f->AE_N_DOCUMENT, Qt::Key_F9);
    f->TB_DDT->click();
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_DDT);
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Selezionare i DDT da importare."));
    EXPECT_EQ(f->SB_INFO->panelText(1), QString());
    ASSERT_EQ(f->TL_DDT->topLevelItemCount(), 1);
    EXPECT_EQ(f->TL_DDT->topLevelItem(0)->text(1), QStringLiteral("77"));
    EXPECT_EQ(f->PC_DOCUMENTO->tabText(f->PC_DOCUMENTO->indexOf(f->dxTS_DDT)), QStringLiteral("Selezione DDT"));
    QStringList colonne;
    for (int c = 0; c < f->TL_DDT->columnCount(); ++c)
        if (!f->TL_DDT->isColumnHidden(c))
            colonne << f->TL_DDT->headerItem()->text(c);
    EXPECT_EQ(colonne, (QStringList{QStringLiteral("Sel."), QStringLiteral("N° DDT"), QStringLiteral("Data DDT"),
                                    QStringLiteral("N° Registrazione"), QStringLiteral("Data Reg."),
                                    QStringLiteral("N° Altro Rif."), QStringLiteral("Data")}));
    EXPECT_EQ(f->TB_DDT->toolTip(), QStringLiteral("Preleva il DDT per il Carico della Fattura Differita"));
    // A page tab leaves the page for the data page; F9 then reaches the lines
    // again (the page no longer in use) and the loads are listed anew.
    {
        QTabBar *schede = f->PC_DOCUMENTO->tabBar();
        const QPoint punto = schede->tabRect(f->PC_DOCUMENTO->indexOf(f->TS_DATI)).center();
        QMouseEvent clic(QEvent::MouseButtonPress, punto, schede->mapToGlobal(punto), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(schede, &clic);
    }
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->TS_DATI);
    EXPECT_FALSE(f->PC_DOCUMENTO->pageVisible(f->dxTS_DDT));
    press(f->AE_N_DOCUMENT, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    f->TB_DDT->click();
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_DDT);
    ASSERT_EQ(f->TL_DDT->topLevelItemCount(), 1);
    // A click ticks and unticks the row, as Space does.
    QTreeWidgetItem *carico = f->TL_DDT->topLevelItem(0);
    const QRect cella = f->TL_DDT->visualItemRect(carico);
    windowClick(f->TL_DDT->viewport(), cella.center());
    EXPECT_EQ(carico->checkState(0), Qt::Checked);
    windowClick(f->TL_DDT->viewport(), cella.center());
    EXPECT_EQ(carico->checkState(0), Qt::Unchecked);
    press(f->TL_DDT, Qt::Key_Space);
    e->servizi.prompts.answers = {6, 6}; // take the data; refer the loads to the invoice
    press(f->TL_DDT, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
    ASSERT_EQ(f->DBG_MOV->rowCount(), 2); // the heading and the load's line
    Tabella &b = f->Movimento().Buffer();
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("DDT N. 77 del 02.03.2025"));
    b.Go(2);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 6);
    e->movmag.Refresh();
    e->movmag.Go(1);
    EXPECT_EQ(e->movmag.GetLong("NUMFAT"), 900);
    EXPECT_EQ(e->movmag.GetDate("DATFAT"), QDate(2025, 3, 19));
    e->movdet.Refresh();
    EXPECT_EQ(e->movdet.RecCount(), righe_salvate);
}

// A stored value load offers no loads to take: " Preleva i DDT" is for a new one.
TEST_F(GestioneMovimenti, AStoredValueLoadOffersNoLoadsToTake)
{
    const uint32_t fattura = aggiungi(e->causali, {{"DESC", QStringLiteral("FATTURA DIFFERITA")},
                                                   {"TIPO", QStringLiteral("C")},
                                                   {"CLI_FOR", QStringLiteral("F")},
                                                   {"CAR_VALORE", QStringLiteral("+")}});
    {
        Movimento_magazzino &m = f->Movimento();
        ASSERT_TRUE(m.Applica_causale(int(fattura)));
        m.testata.data = QDate(2025, 3, 3);
        m.testata.mmcc = 40;
        m.testata.ssss = 3;
        m.testata.n_document = 77;
        m.testata.data_doc = QDate(2025, 3, 2);
        Nuova_riga_movimento riga;
        riga.articolo = QStringLiteral("A1");
        riga.qta = 1;
        riga.prezzo = 4;
        ASSERT_TRUE(m.Aggiungi_riga(riga));
        ASSERT_TRUE(m.Salva()) << ultimo().toStdString();
        f->Domanda_uscita_attiva = false;
        press(f->AE_CAUSALE, Qt::Key_F4);
        f->Domanda_uscita_attiva = true;
    }
    f->ME_DATA_REG->setDate(QDate(2025, 3, 3));
    campo(f->AE_N_REGISTRA, QStringLiteral("1"));
    ASSERT_TRUE(f->Caricato) << ultimo().toStdString();
    press(f->AE_COMMESSA, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    EXPECT_FALSE(f->TB_DDT->isVisible());
}

} // namespace

namespace {

// Writes a line straight into the buffer (fields by name) and shows it.
uint32_t rigaNelBuffer(TFM_GESMOV *f, std::initializer_list<std::pair<const char *, QVariant>> campi)
{
    Tabella &b = f->Movimento().Buffer();
    b.AppendBlank();
    for (const auto &[nome, valore] : campi) {
        if (valore.typeId() == QMetaType::QString)
            b.ReplaceString(nome, valore.toString());
        else if (valore.typeId() == QMetaType::QDate)
            b.ReplaceDate(nome, valore.toDate());
        else
            b.ReplaceDouble(nome, valore.toDouble());
    }
    b.Commit();
    const uint32_t r = b.RecNo();
    b.Go(r);
    f->Movimento().Importo_dettaglio('+');
    f->DBG_MOV->reload();
    return r;
}

// The grid's column of a field.
int colonna(TFM_GESMOV *f, const char *campo)
{
    return f->DBG_MOV->columnByName(QStringLiteral("DBG_MOV") + QString::fromLatin1(campo));
}

// The field of the grid's current column.
QString campoCorrente(TFM_GESMOV *f)
{
    const int c = f->DBG_MOV->currentIndex().column();
    return c < 0 ? QString() : f->DBG_MOV->gridModel()->columns()[size_t(c)].field;
}

} // namespace

// Enter moves through the cells each kind of line uses: from a cell with a
// value to the next one that line needs, a finished line to a new one on
// the start column, a target hidden for the causal ending the line.
TEST_F(GestioneMovimenti, EnterMovesThroughTheCellsOfEachLineKind)
{
    struct Caso
    {
        const char *nome;
        std::initializer_list<std::pair<const char *, QVariant>> riga;
        const char *da, *a; // a: "" = a new line
    };
    const Caso carico[] = {
        {"articolo con iva: dal codice",
         {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"DESC", "VITE"}, {"IVA", "22"}},
         "ARTICOLO",
         "QTA"},
        {"articolo con iva: dalla descrizione",
         {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"DESC", "VITE"}, {"IVA", "22"}},
         "DESC",
         "QTA"},
        {"articolo senza iva", {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"DESC", "VITE"}, {"UM", "PZ"}}, "UM", "IVA"},
        {"articolo: quantità", {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"IVA", "22"}, {"QTA", 2}}, "QTA", "PREZZO"},
        {"articolo: dal prezzo una nuova riga",
         {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"IVA", "22"}, {"PREZZO", 3}},
         "PREZZO",
         ""},
        {"articolo: sconto listino",
         {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"IVA", "22"}, {"SCONTOLIST", 5}},
         "SCONTOLIST",
         "MMCC_MERCI"},
        {"articolo: lotto", {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"NLOTTO", "L1"}}, "NLOTTO", ""},
        {"trasporto: descrizione", {{"TIPO", "A"}, {"ARTICOLO", ".1"}, {"DESC", "TRASPORTO"}}, "DESC", "IVA"},
        {"trasporto: iva", {{"TIPO", "A"}, {"ARTICOLO", ".1"}, {"IVA", "22"}}, "IVA", "IMPORTO"},
        {"trasporto: importo", {{"TIPO", "A"}, {"ARTICOLO", ".1"}, {"IMPORTO", 8}}, "IMPORTO", "MMCC_MERCI"},
        {"trasporto: note", {{"TIPO", "A"}, {"ARTICOLO", ".1"}, {"NOTE", "X"}}, "NOTE", ""},
        {"riga descrittiva", {{"TIPO", "A"}, {"ARTICOLO", ".3"}, {"DESC", "CONSEGNA"}}, "DESC", ""},
        {"speciale .2", {{"TIPO", "A"}, {"ARTICOLO", ".2"}, {"DESC", "ABBUONO"}}, "DESC", "UM"},
        {"spesa a importo",
         {{"TIPO", "V"}, {"ARTICOLO", "SP"}, {"IVA", "22"}, {"TIPOCODICE", 1}, {"TIPOINP", 1}},
         "ARTICOLO",
         "IMPORTO"},
        {"spesa a quantità",
         {{"TIPO", "V"}, {"ARTICOLO", "SQ"}, {"PREZZO", 2}, {"TIPOCODICE", 1}},
         "PREZZO",
         "MMCC_MERCI"},
        {"merce varia", {{"TIPO", "V"}, {"ARTICOLO", "MV"}, {"PREZZO", 2}}, "PREZZO", "SCONTO1"},
        {"varia di altro tipo: resta",
         {{"TIPO", "V"}, {"ARTICOLO", "XX"}, {"QTA", 1}, {"TIPOCODICE", 2}},
         "QTA",
         "QTA"},
        // The frame column is hidden on a causal without vehicles.
        {"mezzo senza telaio", {{"TIPO", "M"}, {"ARTICOLO", "M1"}, {"DESC", "SCOOTER"}}, "DESC", ""},
    };
    const Caso vendita[] = {
        {"banco: quantità", {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"IVA", "22"}, {"QTA", 2}}, "QTA", "PREIVA"},
        {"banco: prezzo ivato", {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"IVA", "22"}, {"PREIVA", 3}}, "PREIVA", ""},
        {"banco: sconto listino",
         {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"IVA", "22"}, {"SCONTOLIST", 5}},
         "SCONTOLIST",
         ""},
    };
    const auto prova = [&](const Caso &c) {
        SCOPED_TRACE(c.nome);
        const uint32_t r = rigaNelBuffer(f, c.riga);
        int riga = -1;
        for (int i = 0; i < f->DBG_MOV->rowCount(); ++i) {
            f->DBG_MOV->goToRow(i, 0);
            if (f->DBG_MOV->currentRecNo() == r)
                riga = i;
        }
        ASSERT_GE(riga, 0);
        f->DBG_MOV->setFocus();
        f->DBG_MOV->goToRow(riga, colonna(f, c.da));
        const int righe = f->DBG_MOV->rowCount();
        press(f->DBG_MOV, Qt::Key_Return);
        if (*c.a) {
            EXPECT_EQ(campoCorrente(f), QString::fromLatin1(c.a));
            EXPECT_EQ(f->DBG_MOV->currentIndex().row(), riga);
        } else {
            EXPECT_EQ(f->DBG_MOV->rowCount(), righe + 1);
            EXPECT_EQ(f->DBG_MOV->currentIndex().row(), righe);
            EXPECT_EQ(campoCorrente(f), QStringLiteral("TIPO"));
        }
    };
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    versoRighe(e->carico, "40", "3");
    for (const Caso &c : carico)
        prova(c);
    f->Domanda_uscita_attiva = false;
    press(f->DBG_MOV, Qt::Key_F4);
    EXPECT_EQ(f->Movimento().Buffer().RecCount(), 0u);
    versoRighe(e->vendita, "1", "7");
    for (const Caso &c : vendita)
        prova(c);

    // An empty quantity is passed over; an empty kind takes the causal's
    // default without a word; an empty code opens its editor.
    press(f->DBG_MOV, Qt::Key_F4);
    versoRighe(e->carico, "40", "3");
    const uint32_t r = rigaNelBuffer(f, {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"IVA", "22"}});
    f->DBG_MOV->goToRow(0, colonna(f, "QTA"));
    const int messaggi = int(e->servizi.prompts.calls.size());
    press(f->DBG_MOV, Qt::Key_Return);
    EXPECT_EQ(campoCorrente(f), QStringLiteral("PREZZO"));
    Tabella &b = f->Movimento().Buffer();
    b.Go(r);
    b.ReplaceString("TIPO", QString());
    b.Commit();
    f->DBG_MOV->reload();
    f->DBG_MOV->goToRow(0, colonna(f, "TIPO"));
    press(f->DBG_MOV, Qt::Key_Return);
    b.Go(r);
    EXPECT_EQ(b.GetTrimString("TIPO"), QStringLiteral("A"));
    EXPECT_EQ(campoCorrente(f), QStringLiteral("ARTICOLO"));
    EXPECT_EQ(int(e->servizi.prompts.calls.size()), messaggi);
    const int nuova = nuovaRiga();
    f->DBG_MOV->goToRow(nuova, colonna(f, "ARTICOLO"));
    press(f->DBG_MOV, Qt::Key_Return);
    EXPECT_TRUE(f->DBG_MOV->editorOpen());
    EXPECT_EQ(int(e->servizi.prompts.calls.size()), messaggi);
    press(QApplication::focusWidget(), Qt::Key_Escape);
}

// With DISCOTRA a new line starts on the article code.
TEST_F(GestioneMovimenti, LinesStartOnTheCodeWhenTheSettingsSaySo)
{
    modifica(e->tab_mag, 1, {{"DISCOTRA", QStringLiteral("s")}});
    riapri();
    versoRighe(e->carico, "40", "3");
    rigaNelBuffer(f, {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"NLOTTO", "L1"}});
    f->DBG_MOV->goToRow(0, colonna(f, "NLOTTO"));
    press(f->DBG_MOV, Qt::Key_Return);
    EXPECT_EQ(f->DBG_MOV->rowCount(), 2);
    EXPECT_EQ(campoCorrente(f), QStringLiteral("ARTICOLO"));
}

// The focused cell is painted money green while the grid has the focus,
// over the row's own colour; the rest of the row keeps its colour.
TEST_F(GestioneMovimenti, TheFocusedCellHasItsOwnColour)
{
    versoRighe(e->carico, "40", "3");
    rigaNelBuffer(f, {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"SELEZIONA", 1}});
    rigaNelBuffer(f, {{"TIPO", "A"}, {"ARTICOLO", ".1"}});
    const auto sfondo = [&](int riga, const char *campo) {
        return f->DBG_MOV->model()->index(riga, colonna(f, campo)).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    f->DBG_MOV->setFocus();
    f->DBG_MOV->goToRow(0, colonna(f, "DESC"));
    EXPECT_EQ(sfondo(0, "DESC"), QColor(192, 220, 192));
    EXPECT_EQ(sfondo(0, "QTA"), QColor(227, 240, 227));  // selected
    EXPECT_EQ(sfondo(1, "DESC"), QColor(255, 232, 198)); // a transport charge
    EXPECT_EQ(f->DBG_MOV->palette().color(QPalette::Highlight), QColor(192, 220, 192));
    f->DBG_MOV->goToRow(1, colonna(f, "DESC"));
    EXPECT_EQ(sfondo(1, "DESC"), QColor(192, 220, 192));
    EXPECT_EQ(sfondo(0, "DESC"), QColor(227, 240, 227));
    // Without the focus no cell is painted as focused.
    press(f->DBG_MOV, Qt::Key_F9);
    EXPECT_EQ(sfondo(1, "DESC"), QColor(255, 232, 198));
}

// Another kind typed on a written line: the line starts again, out of the
// totals, keeping its stored line; the same kind again changes nothing.
TEST_F(GestioneMovimenti, AnotherKindStartsTheLineAgain)
{
    f->ME_DATA_REG->setDate(QDate(2025, 3, 1));
    versoRighe(e->scarico, "1", "7", 1);
    const int r = nuovaRiga();
    ASSERT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A2")));
    ASSERT_TRUE(cella(r, "QTA", QStringLiteral("2")));
    Tabella &b = f->Movimento().Buffer();
    b.Go(f->DBG_MOV->currentRecNo());
    ASSERT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 40);
    b.ReplaceDouble("PUNTA", 4);
    b.ReplaceString("NOTE", QStringLiteral("URGENTE"));
    b.Commit();
    EXPECT_TRUE(cella(r, "TIPO", QStringLiteral("a")));
    b.Go(f->DBG_MOV->currentRecNo());
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    EXPECT_EQ(b.GetTrimString("NOTE"), QStringLiteral("URGENTE"));
    EXPECT_DOUBLE_EQ(f->Movimento().totali.tmer, 40);

    EXPECT_TRUE(cella(r, "TIPO", QStringLiteral("V")));
    b.Go(f->DBG_MOV->currentRecNo());
    EXPECT_EQ(b.GetTrimString("TIPO"), QStringLiteral("V"));
    for (const char *c : {"ARTICOLO", "DESC", "UM", "IVA", "NOTE"})
        EXPECT_TRUE(b.GetTrimString(c).isEmpty()) << c;
    for (const char *c : {"QTA", "PREZZO", "PREIVA", "IMPORTO", "RECART"})
        EXPECT_DOUBLE_EQ(b.GetDouble(c), 0) << c;
    EXPECT_EQ(b.GetInteger("PUNTA"), 4);
    EXPECT_DOUBLE_EQ(f->Movimento().totali.tmer, 0);
    EXPECT_DOUBLE_EQ(f->Movimento().totali.qta_totale, 0);
}

// A typed code on a line that had one starts the line again; a charge
// line typed in the code cell becomes a free line with the account of its
// kind: for a customer transport, second sales account and packing, for a
// supplier transport and packing one account, for a descriptive line none.
TEST_F(GestioneMovimenti, ATypedCodeStartsTheLineAgainAndChargeLinesTakeTheirAccount)
{
    Tabella agg;
    apriTabella(agg, QStringLiteral("TAB_AGG"));
    aggiungi(agg, {{"TA_MCSPEVA", 60},
                   {"TA_SSSPEVA", 5},
                   {"TA_MCSPALT", 61},
                   {"TA_SSSPALT", 6},
                   {"TA_MCSPVPA", 70},
                   {"TA_SSSPVPA", 7}});
    agg.Unlock(0);
    modifica(e->tab_mag, 1, {{"MMCC_VEN2", 62}, {"SSSS_VEN2", 8}});
    e->tab_mag.Unlock(0);
    f->ME_DATA_REG->setDate(QDate(2025, 3, 1));
    versoRighe(e->scarico, "1", "7", 1);
    Tabella &b = f->Movimento().Buffer();
    const auto riga = [&] {
        b.Go(f->DBG_MOV->currentRecNo());
        return std::tuple{b.GetTrimString("TIPO"), b.GetInteger("MMCC_MERCI"), b.GetInteger("SSSS_MERCI")};
    };
    int r = nuovaRiga();
    ASSERT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(r, "QTA", QStringLiteral("2")));
    b.Go(f->DBG_MOV->currentRecNo());
    b.ReplaceString("NOTE", QStringLiteral("URGENTE"));
    b.ReplaceDouble("MMCC_MERCI", 99);
    b.ReplaceDouble("SSSS_MERCI", 9);
    b.Commit();
    ASSERT_GT(f->Movimento().totali.tmer, 0);
    // Another article: nothing of the first one stays.
    ASSERT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A2")));
    b.Go(f->DBG_MOV->currentRecNo());
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    EXPECT_EQ(uint32_t(b.GetInteger("RECART")), e->a2);
    EXPECT_TRUE(b.GetTrimString("NOTE").isEmpty());
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 0);
    EXPECT_NE(b.GetInteger("MMCC_MERCI"), 99);
    EXPECT_DOUBLE_EQ(f->Movimento().totali.tmer, 0);

    using C = std::tuple<QString, int, int>;
    ASSERT_TRUE(cella(r, "ARTICOLO", QStringLiteral(".1")));
    EXPECT_EQ(riga(), (C{"V", 60, 5}));
    EXPECT_TRUE(b.GetTrimString("DESC").isEmpty()); // the description cell gives it
    for (auto [codice, atteso] :
         {std::pair{".2", C{"V", 62, 8}}, std::pair{".5", C{"V", 61, 6}}, std::pair{".3", C{"V", 0, 0}}}) {
        r = nuovaRiga();
        ASSERT_TRUE(cella(r, "ARTICOLO", QString::fromLatin1(codice))) << codice;
        EXPECT_EQ(riga(), atteso) << codice;
    }

    // A supplier load: transport and packing on the supplier's account.
    f->Domanda_uscita_attiva = false;
    press(f->DBG_MOV, Qt::Key_F4);
    f->Domanda_uscita_attiva = true;
    f->ME_DATA_REG->setDate(QDate(2025, 3, 1));
    versoRighe(e->carico, "40", "3");
    for (const char *codice : {".1", ".5"}) {
        r = nuovaRiga();
        ASSERT_TRUE(cella(r, "ARTICOLO", QString::fromLatin1(codice))) << codice;
        EXPECT_EQ(riga(), (C{"V", 70, 7})) << codice;
    }
    // Other special codes (".2" here, ".4" anywhere) are looked up as codes:
    // the articles list finds none, the cell is refused.
    int liste = 0;
    Ganci_lib().liste.articoli = [&](Tabella &, Parametri_lista_articoli &) { return ++liste, 0; };
    for (const char *codice : {".2", ".4"}) {
        r = nuovaRiga();
        EXPECT_FALSE(cella(r, "ARTICOLO", QString::fromLatin1(codice))) << codice;
        b.Go(f->DBG_MOV->currentRecNo());
        EXPECT_TRUE(b.GetTrimString("ARTICOLO").isEmpty()) << codice;
    }
    EXPECT_EQ(liste, 2);
    Ganci_lib().liste.articoli = {};
}

// The warehouse settings are read again at each clearing: prices closed
// in the grid (MODPREZZI "N") on an unload from the next movement on.
TEST_F(GestioneMovimenti, WarehouseSettingsAreReadAtEachClearing)
{
    for (const bool chiusi : {false, true}) {
        versoRighe(e->scarico, "1", "7", 1);
        const uint32_t r =
            rigaNelBuffer(f, {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"RECART", double(e->a1)}, {"IVA", "22"}, {"QTA", 1}});
        EXPECT_EQ(f->DBG_MOV->canEdit(r, QStringLiteral("PREZZO")), !chiusi);
        modifica(e->tab_mag, 1, {{"MODPREZZI", QStringLiteral("N")}});
        f->Domanda_uscita_attiva = false;
        press(f->DBG_MOV, Qt::Key_F4);
        f->Domanda_uscita_attiva = true;
    }
}

// The warranty cell opens on loads, unloads and retail movements only.
TEST_F(GestioneMovimenti, TheWarrantyCellOpensOnLoadsUnloadsAndRetailOnly)
{
    for (const auto &[causale, aperta] : {std::pair{e->trasferimento, false}, std::pair{e->scarico, true},
                                          std::pair{e->carico, true}, std::pair{e->vendita, true}}) {
        const bool fornitore = causale == e->carico;
        if (causale == e->trasferimento)
            versoRighe(causale);
        else
            versoRighe(causale, fornitore ? "40" : "1", fornitore ? "3" : "7");
        const uint32_t r =
            rigaNelBuffer(f, {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"RECART", double(e->a1)}, {"IVA", "22"}, {"QTA", 1}});
        EXPECT_EQ(f->DBG_MOV->canEdit(r, QStringLiteral("GARANZIA")), aperta) << causale;
        EXPECT_TRUE(f->DBG_MOV->canEdit(r, QStringLiteral("QTA"))) << causale;
        f->Domanda_uscita_attiva = false;
        press(f->DBG_MOV, Qt::Key_F4);
        f->Domanda_uscita_attiva = true;
    }
}

// The code cell looks the typed code up by the line's kind: a known
// miscellaneous code silently, else its list; an article through the
// articles list, which gets the typed text; nothing chosen refuses it.
TEST_F(GestioneMovimenti, TheCodeCellFindsOrListsByTheLineKind)
{
    Tabella artvar;
    apriTabella(artvar, QStringLiteral("ARTVAR"));
    aggiungi(artvar, {{"CODICE", QStringLiteral("SP")}, {"DESC", QStringLiteral("SPEDIZIONE")}});
    const uint32_t im = aggiungi(artvar, {{"CODICE", QStringLiteral("IM")}, {"DESC", QStringLiteral("IMBALLO")}});
    int liste = 0;
    uint32_t scelta = 0;
    const auto lista = Ganci_lib().liste.lista;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &) {
        ++liste;
        if (scelta > 0)
            t.Go(scelta);
        return int(scelta);
    };
    QStringList cercati;
    std::vector<bool> sostituti;
    bool multipla = false;
    const auto articoli = Ganci_lib().liste.articoli;
    Ganci_lib().liste.articoli = [&](Tabella &t, Parametri_lista_articoli &p) {
        cercati << p.codice;
        sostituti.push_back(p.sostituti);
        if (multipla) {
            // A2 chosen with A3: the list leaves A3 in the clipboard.
            p.codici_scelti = QStringLiteral("A2").leftJustified(20) + QStringLiteral("||") +
                              QStringLiteral("A3").leftJustified(20) + QStringLiteral("||");
            p.record_scelti = Numero_con_zeri(int(e->a2), 6) + QStringLiteral("||") + Numero_con_zeri(int(e->a3), 6) +
                              QStringLiteral("||");
        }
        if (scelta > 0)
            t.Go(scelta);
        return int(scelta);
    };
    modifica(e->tab_mag, 1, {{"DECIMALI", QStringLiteral("S")}});
    e->tab_mag.Unlock(0);
    f->ME_DATA_REG->setDate(QDate(2025, 3, 1));
    versoRighe(e->scarico, "1", "7", 1);
    Tabella &b = f->Movimento().Buffer();
    const auto codice = [&] {
        b.Go(f->DBG_MOV->currentRecNo());
        return b.GetTrimString("ARTICOLO");
    };
    int r = nuovaRiga();
    ASSERT_TRUE(cella(r, "TIPO", QStringLiteral("V")));
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("sp")));
    EXPECT_EQ(codice(), QStringLiteral("SP"));
    EXPECT_EQ(liste, 0);
    r = nuovaRiga();
    ASSERT_TRUE(cella(r, "TIPO", QStringLiteral("V")));
    EXPECT_FALSE(cella(r, "ARTICOLO", QStringLiteral("X")));
    EXPECT_EQ(liste, 1);
    scelta = im;
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("I")));
    EXPECT_EQ(liste, 2);
    EXPECT_EQ(codice(), QStringLiteral("IM"));
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("IMBALLO"));

    r = nuovaRiga();
    scelta = e->a2;
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("BULL")));
    EXPECT_EQ(cercati, QStringList{QStringLiteral("BULL")});
    EXPECT_EQ(codice(), QStringLiteral("A2"));
    EXPECT_EQ(uint32_t(b.GetInteger("RECART")), e->a2);
    // The substitutes of an article are offered on a sale, not on a load.
    f->Domanda_uscita_attiva = false;
    press(f->DBG_MOV, Qt::Key_F4);
    f->Domanda_uscita_attiva = true;
    f->ME_DATA_REG->setDate(QDate(2025, 3, 1));
    versoRighe(e->carico, "40", "3");
    EXPECT_TRUE(cella(nuovaRiga(), "ARTICOLO", QStringLiteral("BULL")));
    EXPECT_EQ(sostituti, (std::vector<bool>{true, false}));
    // Several articles chosen: the first fills the line, the others follow.
    multipla = true;
    const int ultima = nuovaRiga();
    EXPECT_TRUE(cella(ultima, "ARTICOLO", QStringLiteral("BULL")));
    pump(6);
    ASSERT_EQ(b.RecCount(), 3u);
    b.Go(2);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    b.Go(3);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A3"));
    EXPECT_EQ(f->DBG_MOV->currentIndex().row(), ultima);
    Ganci_lib().liste.lista = lista;
    Ganci_lib().liste.articoli = articoli;
}

// The description cell: a charge line takes a comment of its code (texts,
// VAT code, amounts and account by the code; the last line gets the
// comment's further texts as descriptive lines); nothing chosen refuses
// it; a line without code takes the article found by its description.
TEST_F(GestioneMovimenti, TheDescriptionCellTakesACommentOrFindsTheArticle)
{
    Parametri_lista_commenti commento;
    QStringList chiesti;
    const auto commenti = Ganci_lib().liste.commenti;
    Ganci_lib().liste.commenti = [&](Parametri_lista_commenti &p) {
        chiesti << p.codice;
        if (commento.desc.isEmpty())
            return 0;
        const QString codice = p.codice;
        p = commento;
        p.codice = codice;
        return 1;
    };
    std::vector<std::pair<int, QString>> cercati;
    const auto articoli = Ganci_lib().liste.articoli;
    Ganci_lib().liste.articoli = [&](Tabella &t, Parametri_lista_articoli &p) {
        cercati.emplace_back(p.ordine, p.codice);
        t.Go(e->a2);
        return int(e->a2);
    };
    f->ME_DATA_REG->setDate(QDate(2025, 3, 1));
    versoRighe(e->scarico, "1", "7", 1);
    Tabella &b = f->Movimento().Buffer();
    int r = nuovaRiga();
    ASSERT_TRUE(cella(r, "ARTICOLO", QStringLiteral(".1")));
    EXPECT_FALSE(cella(r, "DESC", QString()));
    EXPECT_EQ(chiesti, QStringList{QStringLiteral(".1")});

    commento = {.desc = QStringLiteral("TRASPORTO"),
                .desc1 = QStringLiteral("A MEZZO CORRIERE"),
                .desc2 = QStringLiteral("PORTO FRANCO"),
                .aliquota = QStringLiteral("22"),
                .qta = 3,
                .prezzo = 7,
                .importo = 25,
                .mmcc_merci = 60,
                .ssss_merci = 5};
    ASSERT_TRUE(cella(r, "DESC", QString()));
    pump();
    ASSERT_EQ(b.RecCount(), 3u);
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("TRASPORTO"));
    EXPECT_EQ(b.GetTrimString("IVA"), QStringLiteral("22"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 0); // a quantity only for ".2"
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 0);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 25);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPIVA"), 30.5); // 25 + 22 %
    EXPECT_EQ(b.GetInteger("MMCC_MERCI"), 60);
    EXPECT_EQ(b.GetInteger("SSSS_MERCI"), 5);
    EXPECT_DOUBLE_EQ(f->Movimento().totali.tspe, 25);
    for (auto [i, testo] : {std::pair{2u, "A MEZZO CORRIERE"}, std::pair{3u, "PORTO FRANCO"}}) {
        b.Go(i);
        EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral(".3")) << i;
        EXPECT_EQ(b.GetTrimString("TIPO"), QStringLiteral("V")) << i;
        EXPECT_EQ(b.GetTrimString("DESC"), QString::fromLatin1(testo)) << i;
    }
    EXPECT_EQ(f->DBG_MOV->rowCount(), 3);

    // A ".2" line: quantity and price of the comment; with the warehouse
    // taking prices VAT included, made net of VAT; not the last line, no
    // further lines.
    modifica(e->tab_mag, 1, {{"SCORPORO", QStringLiteral("S")}});
    e->tab_mag.Unlock(0);
    commento.desc1.clear();
    commento.desc2.clear();
    commento.prezzo = 12.2;
    commento.mmcc_merci = 0;
    f->DBG_MOV->goToRow(0, colonna(f, "DESC"));
    ASSERT_TRUE(cella(0, "ARTICOLO", QStringLiteral(".2")));
    ASSERT_TRUE(cella(0, "DESC", QString()));
    b.Go(1);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 3);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 10); // 12,20 less 22 %
    EXPECT_DOUBLE_EQ(b.GetDouble("PREIVA"), 12.2);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 30);
    EXPECT_EQ(b.GetInteger("MMCC_MERCI"), 0); // the comment has no account
    EXPECT_EQ(b.RecCount(), 3u);

    // A line without code: the article found by its description.
    r = nuovaRiga();
    ASSERT_TRUE(cella(r, "DESC", QStringLiteral("bullone")));
    ASSERT_EQ(cercati.size(), 1u);
    EXPECT_EQ(cercati[0], std::make_pair(2, QStringLiteral("BULLONE")));
    b.Go(f->DBG_MOV->currentRecNo());
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("BULLONE M8"));
    EXPECT_EQ(uint32_t(b.GetInteger("RECART")), e->a2);
    Ganci_lib().liste.commenti = commenti;
    Ganci_lib().liste.articoli = articoli;
}

// Each line's amount and its share of the running totals, worked out by
// hand: goods, a return, a free line (unit "OM"), a warranty line, a typed
// transport charge and an expense by quantity and price; a line taken out
// and put back unchanged leaves the totals as they were.
TEST_F(GestioneMovimenti, LineAmountsAndTheirRunningTotals)
{
    Tabella artvar;
    apriTabella(artvar, QStringLiteral("ARTVAR"));
    aggiungi(artvar, {{"CODICE", QStringLiteral("SP")},
                      {"DESC", QStringLiteral("SPESE INCASSO")},
                      {"ALIQUOTA", QStringLiteral("22")},
                      {"TIPOCODICE", 1}});
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    versoRighe(e->scarico, "1", "7", 1);
    Movimento_magazzino &m = f->Movimento();
    struct Caso
    {
        const char *tipo, *articolo, *um;
        bool garanzia;
        double qta, prezzo, sconto1, sconto2, importo, atteso;
    };
    const Caso casi[] = {
        {"A", "A1", "", false, 2, 10, 10, 5, 0, 17.10}, // 20, 18, 17.1
        {"A", "A1", "", false, -1, 10, 10, 0, 0, -9},   {"A", "A2", "OM", false, 3, 4, 0, 0, 0, 12},
        {"A", "A3", "", true, 1, 8, 0, 0, 0, 8},        {"V", ".1", "", false, 3, 0, 0, 0, 25, 25},
        {"V", "SP", "", false, 2, 7.5, 0, 0, 0, 15},
    };
    for (const Caso &c : casi) {
        Nuova_riga_movimento r;
        r.tipo = QString::fromLatin1(c.tipo);
        r.articolo = QString::fromLatin1(c.articolo);
        r.um = QString::fromLatin1(c.um);
        r.iva = QStringLiteral("22");
        r.garanzia = c.garanzia;
        r.qta = c.qta;
        r.prezzo = c.prezzo;
        r.sconto1 = c.sconto1;
        r.sconto2 = c.sconto2;
        r.importo = c.importo;
        ASSERT_TRUE(m.Aggiungi_riga(r)) << c.articolo;
    }
    Tabella &b = m.Buffer();
    ASSERT_EQ(b.RecCount(), std::size(casi));
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), casi[i - 1].atteso) << i;
        EXPECT_DOUBLE_EQ(b.GetDouble("LP_IMPORTO"), 0) << i; // not a retail causal
    }
    const auto totali = [&m] {
        const Totali_movimento &t = m.totali;
        return std::vector<double>{t.tmer, t.tspe, t.qta_totale};
    };
    // Goods 17,10 - 9,00; charges 25,00 + 15,00; quantity 2 - 1.
    EXPECT_EQ(totali(), (std::vector<double>{8.10, 40, 1}));
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        m.Importo_dettaglio('-');
        b.Go(i);
        m.Importo_dettaglio('+');
    }
    EXPECT_EQ(totali(), (std::vector<double>{8.10, 40, 1}));
    b.Go(1);
    m.Importo_dettaglio('-');
    EXPECT_EQ(totali(), (std::vector<double>{-9, 40, -1}));
}

// The line panel's figures: committed and ordered open their summaries,
// the stock figures the article's card (a deposit's only while deposits
// are managed), the availability the card for the movement's party; none
// acts while a cell is being edited.
TEST_F(GestioneMovimenti, LinePanelFiguresOpenSummariesAndTheArticleCard)
{
    primoRecord(QStringLiteral("TAB_DEP"),
                {{"DESC1", QStringLiteral("SEDE")}, {"DESC2", QStringLiteral("NEGOZIO CENTRO")}});
    riapri(); // the deposit combos are filled when the form opens
    // Item n: the number, a blank, the deposit's name (item 0 blank).
    EXPECT_EQ(f->CB_DEP_ESCE->itemText(0), QString());
    EXPECT_EQ(f->CB_DEP_ESCE->itemText(1), QStringLiteral("1 SEDE"));
    EXPECT_EQ(f->CB_DEP_ENTRA->itemText(2), QStringLiteral("2 NEGOZIO CENTRO"));
    EXPECT_EQ(f->CB_DEP_ENTRA->itemText(10), QStringLiteral("10 "));
    std::vector<std::tuple<QString, QString, QString, int>> riepiloghi;
    std::vector<std::tuple<QString, int, int, int, bool>> schede;
    const auto collega = [&] {
        f->Apri_riepilogo = [&](const QString &codice, const QString &tipo, const QString &data, int genere) {
            riepiloghi.emplace_back(codice, tipo, data, genere);
        };
        f->Apri_scheda_articolo = [&](const QString &codice, int deposito, int mmcc, int ssss, bool fornitore) {
            schede.emplace_back(codice, deposito, mmcc, ssss, fornitore);
        };
    };
    collega();
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    versoRighe(e->scarico, "1", "7", 2);
    ASSERT_TRUE(cella(nuovaRiga(), "ARTICOLO", QStringLiteral("A1")));
    f->DBG_MOV->goToRow(0, colonna(f, "DESC"));
    pump();
    ASSERT_FALSE(f->DBG_MOV->editorOpen());
    // The outgoing deposit 2 first, then 1; the captions name them.
    QLabel *deposito1 = child<QLabel>(f, "LB_GIAATT_1"), *deposito2 = child<QLabel>(f, "LB_GIAATT_2");
    ASSERT_EQ(deposito1->text(), QStringLiteral("NEGOZIO CENTRO"));
    ASSERT_EQ(deposito2->text(), QStringLiteral("SEDE"));

    windowClick(f->LB_D_IMPEGNATO);
    windowClick(f->LB_D_ORDINATO);
    using R = std::tuple<QString, QString, QString, int>;
    EXPECT_EQ(riepiloghi, (std::vector<R>{R{"A1", "A", "", 1}, R{"A1", "A", "", 2}}));

    windowClick(f->LB_D_GIATOT);
    windowClick(deposito1);
    windowClick(deposito2);
    windowClick(child<QLabel>(f, "LB_D_GIAATT_1"));
    windowClick(f->LB_D_QTADIS);
    using S = std::tuple<QString, int, int, int, bool>;
    EXPECT_EQ(schede, (std::vector<S>{S{"A1", 0, 0, 0, false}, S{"A1", 2, 0, 0, false}, S{"A1", 1, 0, 0, false},
                                      S{"A1", 2, 0, 0, false}, S{"A1", 0, 1, 7, false}}));

    // The captions and panels answer as their figures; campaigns carry the
    // registration date; the availability's coloured panel (its edge, the
    // figure fills it) opens the card on all deposits.
    riepiloghi.clear();
    schede.clear();
    for (const char *nome : {"Label6", "Label18", "Label14", "Panel27"})
        windowClick(child<QWidget>(f, nome));
    EXPECT_EQ(riepiloghi, (std::vector<R>{R{"A1", "A", "", 1}, R{"A1", "A", "", 2}, R{"A1", "A", "10.03.2025", 3},
                                          R{"A1", "A", "10.03.2025", 3}}));
    QWidget *colorato = child<QWidget>(f, "PN_QTADIS");
    for (const char *nome : {"LB_GIATOT", "Label17", "Panel28"})
        windowClick(child<QWidget>(f, nome));
    windowClick(colorato, QPoint(0, colorato->height() / 2));
    EXPECT_EQ(schede, (std::vector<S>{S{"A1", 0, 0, 0, false}, S{"A1", 0, 1, 7, false}, S{"A1", 0, 1, 7, false},
                                      S{"A1", 0, 0, 0, false}}));
    schede.clear();

    // Deposits no longer managed: every stock figure opens all deposits.
    schede.clear();
    modifica(e->tab_mag, 1, {{"DEPOSITI", QStringLiteral("N")}});
    windowClick(deposito1);
    EXPECT_EQ(schede, (std::vector<S>{S{"A1", 0, 0, 0, false}}));

    // A cell being edited: no figure acts.
    schede.clear();
    riepiloghi.clear();
    press(f->DBG_MOV, Qt::Key_Space);
    ASSERT_TRUE(f->DBG_MOV->editorOpen());
    for (QLabel *l : {f->LB_D_IMPEGNATO, f->LB_D_GIATOT, f->LB_D_QTADIS})
        windowClick(l);
    EXPECT_TRUE(schede.empty());
    EXPECT_TRUE(riepiloghi.empty());

    // A supplier load: the card for the supplier.
    press(f->DBG_MOV, Qt::Key_Escape);
    f->Domanda_uscita_attiva = false;
    press(f->DBG_MOV, Qt::Key_Escape);
    press(f->DBG_MOV, Qt::Key_F4);
    f->Domanda_uscita_attiva = true;
    collega();
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    versoRighe(e->carico, "40", "3");
    ASSERT_TRUE(cella(nuovaRiga(), "ARTICOLO", QStringLiteral("A1")));
    f->DBG_MOV->goToRow(0, colonna(f, "DESC"));
    pump();
    windowClick(f->LB_D_QTADIS);
    EXPECT_EQ(schede, (std::vector<S>{S{"A1", 0, 40, 3, true}}));
}

// The article commands of the line menu: catalogue (Ctrl+K) and
// alternatives (Ctrl+B) type a code into the line, Ctrl+A opens the
// article form, Ctrl+R asks the administrator first, Ctrl+L takes a price
// from the lists.
TEST_F(GestioneMovimenti, ArticleCommandsOfTheLineMenu)
{
    Tabella artcata, artalt;
    apriTabella(artcata, QStringLiteral("ARTCATA"));
    apriTabella(artalt, QStringLiteral("ARTALT"));
    aggiungi(artcata, {{"CODICE", QStringLiteral("A2")}, {"DESC", QStringLiteral("BULLONE M8")}});
    aggiungi(artalt, {{"ARTICOLO", QStringLiteral("A1")}, {"CODICEALT", QStringLiteral("A3")}});
    Ganci_lib().liste.lista = [](Tabella &t, const Parametri_lista &) {
        t.GoTop();
        return int(t.RecNo());
    };
    Ganci_lib().liste.alternativi = [](Parametri_lista_alternativi &p) {
        p.artalt->GoTop();
        return int(p.artalt->RecNo());
    };
    uint32_t aperto = 0;
    f->Apri_articolo = [&](uint32_t r) { aperto = r; };

    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    versoRighe(e->scarico, "1", "7", 1);
    Tabella &b = f->Movimento().Buffer();
    const auto codice_confermato = [&](const QString &atteso) {
        ASSERT_TRUE(f->DBG_MOV->editorOpen());
        EXPECT_EQ(campoCorrente(f), QStringLiteral("ARTICOLO"));
        QLineEdit *editor = nullptr;
        for (QLineEdit *l : f->DBG_MOV->viewport()->findChildren<QLineEdit *>())
            if (l->isVisible())
                editor = l;
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), atteso);
        press(editor, Qt::Key_Return);
        b.Go(f->DBG_MOV->currentRecNo());
        EXPECT_EQ(b.GetTrimString("ARTICOLO"), atteso);
    };
    // Ctrl+K on an empty grid: a line for the catalogue's article.
    press(f->DBG_MOV, Qt::Key_K, Qt::ControlModifier);
    codice_confermato(QStringLiteral("A2"));
    b.Go(1);
    EXPECT_EQ(uint32_t(b.GetInteger("RECART")), e->a2);
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("BULLONE M8"));

    const int r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A1")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("2")));
    f->DBG_MOV->goToRow(r, colonna(f, "DESC"));
    // Ctrl+L: list 1 of A1 (9,50) for 2 pieces.
    std::vector<Riga_listino> mostrate;
    Ganci_lib().liste.listini = [&](const std::vector<Riga_listino> &righe) {
        mostrate = righe;
        for (size_t i = 0; i < righe.size(); ++i)
            if (Stringa_in_numero(righe[i].prezzo) == 9.5)
                return int(i);
        return -1;
    };
    press(f->DBG_MOV, Qt::Key_L, Qt::ControlModifier);
    EXPECT_FALSE(mostrate.empty());
    b.Go(f->DBG_MOV->currentRecNo());
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 9.5);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREIVA"), 11.59); // 9,50 + 22 % = 11,59
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 19);
    EXPECT_DOUBLE_EQ(f->Movimento().totali.tmer, 19); // the catalogue's line has no quantity yet

    // Ctrl+A opens the article form on the line's article.
    press(f->DBG_MOV, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(aperto, e->a1);
    // Ctrl+R: the administrator password first; given up, nothing shows.
    bool statistica = false;
    Ganci_lib().liste.statistica_articolo = [&](const Statistica_articolo &) { statistica = true; };
    QString testo_password;
    driveModal({[&](QWidget *w) {
        for (QLabel *l : w->findChildren<QLabel *>())
            testo_password += l->text();
        if (auto *d = qobject_cast<QDialog *>(w))
            d->reject();
    }});
    press(f->DBG_MOV, Qt::Key_R, Qt::ControlModifier);
    EXPECT_TRUE(testo_password.contains(QStringLiteral("Operazione consentita solo all'Amministratore di Sistema")))
        << testo_password.toStdString();
    EXPECT_FALSE(statistica);
    // Ctrl+B: the alternative of A1 typed into its code.
    press(f->DBG_MOV, Qt::Key_B, Qt::ControlModifier);
    codice_confermato(QStringLiteral("A3"));
    // A deleted line takes no article command.
    f->DBG_MOV->goToRow(r, colonna(f, "DESC"));
    press(f->DBG_MOV, Qt::Key_Delete);
    aperto = 0;
    press(f->DBG_MOV, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(aperto, 0u);
}

// Ctrl+O marks every line of the current line's order and date deleted,
// takes them out of the totals and drops the order from the taken ones.
TEST_F(GestioneMovimenti, CtrlOTakesOutTheLinesOfOneOrder)
{
    versoRighe(e->scarico, "1", "7");
    const QDate d1(2025, 2, 1), d2(2025, 2, 5);
    rigaNelBuffer(f, {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"QTA", 1}, {"PREZZO", 10}, {"ORDINE", 12}, {"DATAORD", d1}});
    rigaNelBuffer(f, {{"TIPO", "A"}, {"ARTICOLO", "A2"}, {"QTA", 2}, {"PREZZO", 5}, {"ORDINE", 12}, {"DATAORD", d1}});
    rigaNelBuffer(f, {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"QTA", 1}, {"PREZZO", 7}, {"ORDINE", 12}, {"DATAORD", d2}});
    rigaNelBuffer(f, {{"TIPO", "A"}, {"ARTICOLO", "A2"}, {"QTA", 1}, {"PREZZO", 3}});
    Movimento_magazzino &m = f->Movimento();
    m.ordini_presi = Voce_ordine_preso(12, d1, 0) + Voce_ordine_preso(12, d2, 0);
    EXPECT_DOUBLE_EQ(m.totali.tmer, 30);
    // No, then Yes.
    f->DBG_MOV->setFocus();
    f->DBG_MOV->goToRow(1, colonna(f, "DESC"));
    e->servizi.prompts.answers = {7};
    press(f->DBG_MOV, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSi vogliono eliminare dal corpo del Documento tutte le "
                                       "righe\nriferite all'ordine 12 del 01.02.2025 ?"));
    EXPECT_DOUBLE_EQ(m.totali.tmer, 30);
    e->servizi.prompts.answers = {6};
    press(f->DBG_MOV, Qt::Key_O, Qt::ControlModifier);
    Tabella &b = m.Buffer();
    QList<int> eliminate;
    for (uint32_t i = 1; i <= b.RecCount(); ++i) {
        b.Go(i);
        eliminate << b.GetInteger("ELIMINATO");
    }
    EXPECT_EQ(eliminate, (QList<int>{1, 1, 0, 0}));
    EXPECT_EQ(f->DBG_MOV->rowCount(), 4); // shown until the save
    EXPECT_DOUBLE_EQ(m.totali.tmer, 10);  // 7 + 3
    EXPECT_EQ(m.ordini_presi, Voce_ordine_preso(12, d2, 0));
    // A line of no order: nothing asked.
    f->DBG_MOV->goToRow(3, colonna(f, "DESC"));
    const size_t domande = e->servizi.prompts.calls.size();
    press(f->DBG_MOV, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(e->servizi.prompts.calls.size(), domande);
}

// With QTACAMPAGNA the article's quantity in a campaign at the registration
// date shows on the line panel and is not available; without it neither.
TEST_F(GestioneMovimenti, CampaignQuantitiesWithTheirOption)
{
    Tabella campadet;
    apriTabella(campadet, QStringLiteral("CAMPADET"));
    aggiungi(campadet, {{"ARTICOLO", QStringLiteral("A2")},
                        {"DATAINI", QDate(2025, 3, 1)},
                        {"DATAFIN", QDate(2025, 3, 31)},
                        {"QTA", 2}});
    aggiungi(e->depositi, {{"TIPO", QStringLiteral("A")}, {"CODICE", QStringLiteral("A2")}, {"QTA1", 5}});
    for (const bool campagne : {false, true}) {
        SCOPED_TRACE(campagne);
        opzioni(campagne ? "[ATTIVA]\r\nQTACAMPAGNA=1\r\n" : "[ATTIVA]\r\nQTACAMPAGNA=0\r\n");
        f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
        versoRighe(e->scarico, "1", "7", 1);
        rigaNelBuffer(f, {{"TIPO", "A"}, {"ARTICOLO", "A2"}, {"RECART", double(e->a2)}, {"IVA", "10"}, {"PREZZO", 20}});
        f->DBG_MOV->setFocus();
        f->DBG_MOV->goToRow(0, colonna(f, "DESC"));
        pump();
        EXPECT_EQ(f->LB_D_QTACAM->text(), campagne ? QStringLiteral("2") : QString());
        EXPECT_EQ(f->LB_D_QTADIS->text(), campagne ? QStringLiteral("3") : QStringLiteral("5")); // stock 5
        // 4 of the 5 pieces of deposit 1: a warning only when 2 are in the campaign.
        const size_t prima = e->servizi.prompts.calls.size();
        EXPECT_TRUE(cella(0, "QTA", QStringLiteral("4")));
        EXPECT_EQ(e->servizi.prompts.calls.size(), prima + (campagne ? 1 : 0)) << ultimo().toStdString();
        if (campagne) {
            EXPECT_TRUE(ultimo().contains(QStringLiteral("Controllare la Giacenza"))) << ultimo().toStdString();
        }
    }
}

// The colour and size columns of the lines, with the items of TAB_DEP,
// only for the switch that keeps them.
TEST_F(GestioneMovimenti, ColourAndSizeColumnsByTheWarehouseSwitches)
{
    primoRecord(QStringLiteral("TAB_DEP"), {{"DESCOL3", QStringLiteral("ROSSO")}});
    for (const bool colori : {false, true}) {
        modifica(e->tab_mag, 1,
                 {{"COLORI", colori ? QStringLiteral("s") : QString()},
                  {"TAGLIE", colori ? QString() : QStringLiteral("S")}});
        riapri();
        const auto &colonne = f->DBG_MOV->gridModel()->columns();
        for (const char *campo : {"COLORE", "TAGLIA"}) {
            const bool visto = (campo == std::string("COLORE")) == colori;
            SCOPED_TRACE(std::string(campo) + (colori ? " colours" : " sizes"));
            EXPECT_EQ(f->DBG_MOV->columnVisible(colonna(f, campo)), visto);
            const QStringList &voci = colonne[size_t(colonna(f, campo))].pickItems;
            EXPECT_EQ(voci.size(), visto ? 33 : 0);
            if (visto && campo == std::string("COLORE")) {
                EXPECT_EQ(voci.value(3), QStringLiteral("3 ROSSO"));
            }
            // The order page's grid follows the same switch.
            const int c = f->DBG_ORD->columnByName(QStringLiteral("DBG_ORD") + QString::fromLatin1(campo));
            ASSERT_GE(c, 0);
            EXPECT_EQ(f->DBG_ORD->columnVisible(c), visto);
            EXPECT_EQ(f->DBG_ORD->gridModel()->columns()[size_t(c)].pickItems.size(), visto ? 33 : 0);
        }
    }
}

// The header's captions beside their fields, in their titled frames; the
// three discounts share one caption.
TEST_F(GestioneMovimenti, HeaderFieldsCarryTheirCaptionsAndFrames)
{
    const auto didascalia = [this](QWidget *w) {
        for (QLabel *l : f->findChildren<QLabel *>())
            if (l->buddy() == w)
                return l->text();
        return QString();
    };
    const auto cornice = [](QWidget *w) {
        for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
            if (auto *g = qobject_cast<QGroupBox *>(p))
                return g->title();
        return QString();
    };
    const struct
    {
        QWidget *campo;
        const char *titolo, *gruppo;
    } casi[] = {
        {f->AE_N_REGISTRA, "numero", ""},
        {f->ME_DATA_REG, "data", ""},
        {f->AE_CAUSALE, "codice", "CAUSALE"},
        {f->AE_N_DOCUMENT, "numero", "DOCUMENTO"},
        {f->ME_DATA_DOC, "data", "DOCUMENTO"},
        {f->AE_NUMFAT, "numero", "ALTRO DOCUMENTO"},
        {f->ME_DATFAT, "data", "ALTRO DOCUMENTO"},
        {f->ED_SCO_N, "numero", "Rif. Scontrino Fiscale"},
        {f->ME_SCO_D, "data", "Rif. Scontrino Fiscale"},
        {f->AE_CAMBIO, "cambio valuta", ""},
        {f->AE_COMMESSA, "n° Commessa", ""},
        {f->AE_CODPER, "Personale", ""},
        {f->AE_PAGAMENTO, "Tipo pagamento", ""},
        {f->ED_CFIDELITY, "card fidelity (F2)", ""},
        {f->AE_NCARD, "n° card", ""},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.campo->objectName().toStdString());
        EXPECT_EQ(didascalia(c.campo), QString::fromUtf8(c.titolo));
        EXPECT_EQ(cornice(c.campo), QString::fromUtf8(c.gruppo));
    }
    // One row: "% Sconto n° 1-2-3" and the three edits beside each other.
    QLabel *sconti = nullptr;
    for (QLabel *l : f->findChildren<QLabel *>())
        if (l->text() == QStringLiteral("% Sconto n° 1-2-3"))
            sconti = l;
    ASSERT_NE(sconti, nullptr);
    f->show();
    pump();
    for (QWidget *w : std::initializer_list<QWidget *>{f->AE_SCONTO1, f->AE_SCONTO2, f->AE_SCONTOPAG}) {
        EXPECT_TRUE(didascalia(w).isEmpty()) << w->objectName().toStdString();
        EXPECT_NEAR(w->mapTo(f, QPoint()).y(), f->AE_SCONTO1->mapTo(f, QPoint()).y(), 2);
    }
}

// The frame columns of the lines, of the order page and of the data page's
// line list are there unless the causal takes articles only ("AV").
TEST_F(GestioneMovimenti, FrameColumnsFollowTheCausalsLineKinds)
{
    const auto causale = [&](const char *selartico) {
        return aggiungi(e->causali, {{"DESC", QStringLiteral("SCARICO")},
                                     {"TIPO", QStringLiteral("S")},
                                     {"SELARTICO", QString::fromLatin1(selartico)},
                                     {"SCA_QTA", QStringLiteral("+")},
                                     {"GIACENZA", QStringLiteral("-")}});
    };
    const struct
    {
        const char *selartico;
        bool telaio;
    } casi[] = {{"A", false}, {"", false}, {"X", false}, {"M", true}, {"E", true}};
    for (const auto &c : casi) {
        SCOPED_TRACE(c.selartico);
        const uint32_t codice = causale(c.selartico);
        f->Domanda_uscita_attiva = false;
        press(f->AE_CAUSALE, Qt::Key_F4);
        campo(f->AE_CAUSALE, QString::number(codice));
        ASSERT_EQ(f->Movimento().causale.codice, int(codice)) << ultimo().toStdString();
        EXPECT_EQ(f->DBG_MOV->columnVisible(colonna(f, "TELAIO")), c.telaio);
        const int o = f->DBG_ORD->columnByName(QStringLiteral("DBG_ORDTELAIO"));
        ASSERT_GE(o, 0);
        EXPECT_EQ(f->DBG_ORD->columnVisible(o), c.telaio);
        EXPECT_EQ(f->DTL_DETTAGLIO->isColumnHidden(3), !c.telaio);
    }
}

// The other cells of a line: colour and size 0..32 from the item's number,
// notes and lot trimmed, the invoiced flag "S" or nothing, the sub-job as
// found, a zero quantity taken; the revenue account against the chart, a
// new ledger group dropping the old sub-account.
TEST_F(GestioneMovimenti, OtherCellsOfALineAndTheRevenueAccount)
{
    modifica(e->tab_mag, 1, {{"COLORI", QStringLiteral("S")}, {"TAGLIE", QStringLiteral("S")}});
    riapri(); // the colour and size columns only where the warehouse keeps them
    Tabella ssss, piacon;
    apriTabella(ssss, QStringLiteral("SSSSCOM"));
    apriTabella(piacon, QStringLiteral("PIACON"));
    aggiungi(ssss, {{"SSSS", 5}, {"DESC", QStringLiteral("CANTIERE NORD")}});
    aggiungi(piacon, {{"PC_MMCC", 60}, {"PC_SSSS", 1}, {"PC_DESCRIZ", QStringLiteral("MERCI C/VENDITE")}});
    versoRighe(e->scarico, "1", "7", 1);
    const uint32_t r = rigaNelBuffer(
        f, {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"RECART", double(e->a1)}, {"IVA", "22"}, {"QTA", 2}, {"PREZZO", 10}});
    Tabella &b = f->Movimento().Buffer();
    struct Caso
    {
        const char *campo;
        QString digitato;
        QVariant atteso;   // the field afterwards
        QString messaggio; // of a refusal
    };
    const Caso casi[] = {
        {"COLORE", QStringLiteral("33"), 0, QStringLiteral("ATTENZIONE ! Codice Colore disponibile da Zero a 32")},
        {"COLORE", QStringLiteral("3 Rosso"), 3, {}},
        {"COLORE", QStringLiteral("0"), 0, {}},
        {"TAGLIA", QStringLiteral("40"), 0, QStringLiteral("ATTENZIONE ! Codici Taglia disponibile da Zero a 32")},
        {"TAGLIA", QStringLiteral("12"), 12, {}},
        {"NOTE", QStringLiteral("  consegna al piano  "), QStringLiteral("consegna al piano"), {}},
        {"NLOTTO", QStringLiteral(" L-7 "), QStringLiteral("L-7"), {}},
        {"FATTURATA", QStringLiteral("X"), QString(), {}},
        {"FATTURATA", QStringLiteral("S"), QStringLiteral("S"), {}},
        {"SSSSCOMMES", QStringLiteral("5"), 5, {}},
        {"SSSSCOMMES", QStringLiteral("9"), 0, {}},
        {"QTA", QStringLiteral("0"), 0, {}},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.digitato.toStdString());
        const size_t prima = e->servizi.prompts.calls.size();
        EXPECT_EQ(cella(0, c.campo, c.digitato), c.messaggio.isEmpty());
        b.Go(r);
        if (c.atteso.typeId() == QMetaType::QString)
            EXPECT_EQ(b.GetTrimString(c.campo), c.atteso.toString());
        else
            EXPECT_DOUBLE_EQ(b.GetDouble(c.campo), c.atteso.toDouble());
        if (c.messaggio.isEmpty())
            EXPECT_EQ(e->servizi.prompts.calls.size(), prima) << ultimo().toStdString();
        else
            EXPECT_EQ(ultimo(), c.messaggio);
    }

    int liste = 0, scelta = 0;
    Ganci_lib().lista_codici_contabili = [&](Parametri_lista_codici &) { return ++liste, scelta; };
    const auto conto = [&](int mmcc, int ssss) {
        b.Go(r);
        EXPECT_EQ(b.GetInteger("MMCC_MERCI"), mmcc);
        EXPECT_EQ(b.GetInteger("SSSS_MERCI"), ssss);
    };
    // A pair of the chart is taken as typed; another one opens the list.
    EXPECT_TRUE(cella(0, "MMCC_MERCI", QStringLiteral("60")));
    EXPECT_TRUE(cella(0, "SSSS_MERCI", QStringLiteral("1")));
    conto(60, 1);
    EXPECT_EQ(liste, 0);
    EXPECT_TRUE(cella(0, "MMCC_MERCI", QStringLiteral("61")));
    conto(61, 0);
    scelta = 1;
    EXPECT_TRUE(cella(0, "SSSS_MERCI", QStringLiteral("4")));
    conto(60, 1);
    EXPECT_EQ(liste, 1);
    // Nothing chosen refuses the sub-account.
    EXPECT_TRUE(cella(0, "MMCC_MERCI", QStringLiteral("62")));
    scelta = 0;
    EXPECT_FALSE(cella(0, "SSSS_MERCI", QStringLiteral("3")));
    conto(62, 0);
    EXPECT_EQ(liste, 2);
}

// The line menu holds the items of the form, each sending its key; Ctrl+O's
// names the current line's order only where the causal takes order lines.
// A click on the code heading finds a line by its code.
TEST_F(GestioneMovimenti, LineMenuAndTheSearchInTheLines)
{
    versoRighe(e->scarico, "1", "7", 1);
    rigaNelBuffer(f, {{"TIPO", "A"}, {"ARTICOLO", "A2"}, {"QTA", 1}, {"PREZZO", 3}});
    rigaNelBuffer(f, {{"TIPO", "A"},
                      {"ARTICOLO", "A1"},
                      {"QTA", 1},
                      {"PREZZO", 10},
                      {"ORDINE", 12},
                      {"DATAORD", QDate(2025, 2, 1)}});
    auto *menu = f->findChild<QMenu *>(QStringLiteral("MENU_PREZZO"));
    ASSERT_NE(menu, nullptr);
    QStringList nomi;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            nomi << a->objectName();
    // The frame puts Insert's item first.
    EXPECT_EQ(nomi,
              (QStringList{"MENU_00", "MENU_02", "MENU_03", "MENU_04", "MENU_05", "MENU_08", "MENU_10",    "MENU_61",
                           "MENU_62", "MENU_63", "MENU_65", "MENU_20", "MENU_21", "MENU_22", "MENU_24",    "MENU_80",
                           "MENU_81", "MENU_82", "MENU_83", "MENU_84", "MENU_95", "MENU_96", "ESCAnnulla1"}));
    QAction *ordine = menu->findChild<QAction *>(QStringLiteral("MENU_83"));
    ASSERT_NE(ordine, nullptr);
    Movimento_magazzino &m = f->Movimento();
    struct Caso
    {
        int riga;
        const char *cli_for, *officina;
        bool visibile;
    };
    const Caso casi[] = {
        {1, "C", "", true},   // a customer's unload
        {0, "C", "", false},  // a line of no order
        {1, "C", "S", false}, // a workshop causal
        {1, "F", "", false},  // a supplier's, stock going out
        {1, "", "", false},   // no partner
    };
    f->DBG_MOV->setFocus();
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.riga);
        m.causale.cli_for = QString::fromLatin1(c.cli_for);
        m.causale.officina = QString::fromLatin1(c.officina);
        f->DBG_MOV->goToRow(c.riga, colonna(f, "DESC"));
        emit menu->aboutToShow();
        EXPECT_EQ(ordine->isVisible(), c.visibile);
        EXPECT_EQ(ordine->text(), c.visibile ? QStringLiteral("CTRL + O - Elimina le righe riferite all'Ordine n° 12")
                                             : QStringLiteral("CTRL + O - Elimina le righe di un Ordine"));
    }
    m.causale.cli_for = QStringLiteral("C");
    m.causale.officina.clear();
    // The item sends Ctrl+O to the grid.
    f->DBG_MOV->goToRow(1, colonna(f, "DESC"));
    e->servizi.prompts.answers = {7};
    ordine->trigger();
    pump();
    EXPECT_TRUE(ultimo().contains(QStringLiteral("riferite all'ordine 12 del 01.02.2025 ?"))) << ultimo().toStdString();

    QString titolo;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &p) {
        titolo = p.titolo;
        t.GoTop(); // A1 comes first by code
        return int(t.RecNo());
    };
    f->DBG_MOV->goToRow(0, colonna(f, "DESC"));
    emit f->DBG_MOV->header()->sectionClicked(colonna(f, "ARTICOLO"));
    pump();
    EXPECT_EQ(titolo, QStringLiteral(" Trova Codice nel Dettaglio del Documento "));
    EXPECT_EQ(f->DBG_MOV->currentRecNo(), 2u);
    EXPECT_EQ(f->LB_D_DESCRIZIONE->text(), m.Buffer().GetTrimString("DESC"));
    // Nothing chosen: the grid stays on its line.
    Ganci_lib().liste.lista = [](Tabella &, const Parametri_lista &) { return 0; };
    emit f->DBG_MOV->header()->sectionClicked(colonna(f, "ARTICOLO"));
    pump();
    EXPECT_EQ(f->DBG_MOV->currentIndex().row(), 1);
}

// A numeric cell takes only what its field holds. The price button of an
// open price cell starts the price lists from the typed price, with the
// payment's surcharge and the costs the settings show, and closes the cell
// on the price chosen.
TEST_F(GestioneMovimenti, PriceButtonOfAnOpenCellAndTheNumericKeys)
{
    e->tab_mag.Go(1);
    e->tab_mag.ReplaceString("ATINPTOT", QStringLiteral("S"));
    e->tab_mag.Commit();
    e->articoli.Go(e->a1);
    e->articoli.ReplaceDouble("COSTO_ULT", 6);
    e->articoli.Commit();
    Tabella condpag;
    apriTabella(condpag, QStringLiteral("CONDPAG"));
    condpag.Go(1);
    condpag.ReplaceDouble("MAGGIORAZI", 10);
    condpag.Commit();
    versoRighe(e->scarico, "1", "7", 1);
    f->Movimento().testata.pagamento = 1;
    const uint32_t r = rigaNelBuffer(
        f, {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"RECART", double(e->a1)}, {"IVA", "22"}, {"QTA", 2}, {"PREZZO", 8}});
    const auto editor = [&]() -> QLineEdit * {
        for (QLineEdit *l : f->DBG_MOV->viewport()->findChildren<QLineEdit *>())
            if (l->isVisible())
                return l;
        return nullptr;
    };
    f->DBG_MOV->setFocus();
    f->DBG_MOV->goToRow(0, colonna(f, "QTA"));
    press(f->DBG_MOV, Qt::Key_Space);
    ASSERT_NE(editor(), nullptr);
    editor()->clear();
    type(editor(), QStringLiteral("1a.5"));
    EXPECT_EQ(editor()->text(), QStringLiteral("1,5"));
    press(editor(), Qt::Key_Escape);

    std::vector<Riga_listino> mostrate;
    Ganci_lib().liste.listini = [&](const std::vector<Riga_listino> &righe) {
        mostrate = righe;
        for (size_t i = 0; i < righe.size(); ++i)
            if (righe[i].listino == u"1")
                return int(i);
        return -1;
    };
    f->DBG_MOV->goToRow(0, colonna(f, "PREZZO"));
    press(f->DBG_MOV, Qt::Key_Space);
    ASSERT_NE(editor(), nullptr);
    editor()->clear();
    type(editor(), QStringLiteral("12,2"));
    auto *pulsante = editor()->findChild<QToolButton *>(QStringLiteral("CELLBUTTON"));
    ASSERT_NE(pulsante, nullptr);
    pulsante->click();
    pump();
    const auto prezzo_di = [&](const QString &voce) {
        for (const Riga_listino &x : mostrate)
            if (x.listino == voce)
                return Stringa_in_numero(QString(x.prezzo).remove(u'.')); // "1.000,0000"
        return -1.0;
    };
    EXPECT_DOUBLE_EQ(prezzo_di(QStringLiteral("Scorporato da IVA")), 10); // 12,20 typed, 22 % off
    EXPECT_DOUBLE_EQ(prezzo_di(QStringLiteral("1")), 10.45);              // 9,50 + 10 %
    EXPECT_DOUBLE_EQ(prezzo_di(QStringLiteral("Costo Ultimo")), 6);
    EXPECT_FALSE(f->DBG_MOV->editorOpen());
    Tabella &b = f->Movimento().Buffer();
    b.Go(r);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 10.45);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 20.9);
    // A cell opened on "1.220" as shown starts from 1.220,00; given up, the
    // cell stays open.
    rigaNelBuffer(
        f, {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"RECART", double(e->a1)}, {"IVA", "22"}, {"QTA", 1}, {"PREZZO", 1220}});
    f->DBG_MOV->goToRow(1, colonna(f, "PREZZO"));
    press(f->DBG_MOV, Qt::Key_Space);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), QStringLiteral("1.220"));
    Ganci_lib().liste.listini = [&](const std::vector<Riga_listino> &righe) {
        mostrate = righe;
        return -1;
    };
    editor()->findChild<QToolButton *>(QStringLiteral("CELLBUTTON"))->click();
    pump();
    EXPECT_DOUBLE_EQ(prezzo_di(QStringLiteral("Scorporato da IVA")), 1000);
    EXPECT_TRUE(f->DBG_MOV->editorOpen());
}

// Header discounts 10 and 5 on 200,00 of goods: an equivalent 14,5 %, 29,00
// under the grid and in F8's summary, whose thirteen rows follow.
TEST_F(GestioneMovimenti, DocumentDiscountsInTheRunningTotalsAndTheSummary)
{
    campo(f->AE_CAUSALE, QString::number(e->scarico));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    f->CB_DEP_ESCE->setCurrentIndex(1);
    campo(f->AE_SCONTO1, QStringLiteral("10"));
    campo(f->AE_SCONTO2, QStringLiteral("5"));
    press(f->AE_CAUSALE, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    rigaNelBuffer(
        f, {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"RECART", double(e->a1)}, {"IVA", "22"}, {"QTA", 20}, {"PREZZO", 10}});
    f->DBG_MOV->setFocus();
    f->DBG_MOV->goToRow(0, colonna(f, "DESC"));
    pump();
    EXPECT_DOUBLE_EQ(f->Movimento().totali.sconto_equivalente, 14.5);
    EXPECT_EQ(f->LB_D_TOTSCO->text(), QStringLiteral("€ ") + QString(9, u' ') + QStringLiteral("29,00"));
    press(f->DBG_MOV, Qt::Key_F9);
    press(f->AE_CAUSALE, Qt::Key_F8);
    // 200,00 less 10 % and 5 % = 171,00; VAT 22 % 37,62.
    EXPECT_EQ(
        ultimo(),
        QStringList({QStringLiteral("Totale Merce\t200,00\t+"), QStringLiteral("Totale Sconto (% 10+5)\t29,00\t-"),
                     QStringLiteral("TOTALE NETTO\t171,00\t="), QStringLiteral("Totale Spese\t0,00\t+"),
                     QStringLiteral("TOTALE IMPONIBILE\t171,00\t="), QStringLiteral("TOTALE IVA\t37,62\t+"),
                     QStringLiteral("TOTALE DOCUMENTO\t208,62\t="), QStringLiteral("\t\t"),
                     QStringLiteral("Iva non Detraibile\t0,00\t-"), QStringLiteral("NETTO A PAGARE\t208,62\t="),
                     QStringLiteral("\t\t"), QStringLiteral("Sconto incondizionato merce\t0,00\t"),
                     QStringLiteral("Totale omaggi\t0,00\t")})
            .join(u'\n'));
}

// A retail F8 summary keeps the VAT-inclusive taxable of each rate: 1,03 at
// 22 % is 0,84 net, whose 0,18 VAT leaves a cent, put on the VAT.
TEST_F(GestioneMovimenti, RetailSummaryPutsTheSplitCentOnTheVat)
{
    versoRighe(e->vendita, "1", "7", 1);
    rigaNelBuffer(f, {{"TIPO", "A"},
                      {"ARTICOLO", "A1"},
                      {"RECART", double(e->a1)},
                      {"IVA", "22"},
                      {"QTA", 1},
                      {"PREZZO", 0.8443},
                      {"PREIVA", 1.03}});
    press(f->DBG_MOV, Qt::Key_F9);
    const QString stato = f->SB_INFO->panelText(0);
    press(f->AE_CAUSALE, Qt::Key_F8);
    EXPECT_EQ(f->SB_INFO->panelText(0), stato); // the movement's text, not the work's
    EXPECT_EQ(ultimo(),
              QStringList({QStringLiteral("Totale Merce\t0,84\t+"), QStringLiteral("Totale Sconto\t0,00\t-"),
                           QStringLiteral("TOTALE NETTO\t0,84\t="), QStringLiteral("Totale Spese\t0,00\t+"),
                           QStringLiteral("TOTALE IMPONIBILE\t0,84\t="), QStringLiteral("TOTALE IVA\t0,19\t+"),
                           QStringLiteral("TOTALE DOCUMENTO\t1,03\t="), QStringLiteral("\t\t"),
                           QStringLiteral("Iva non Detraibile\t0,00\t-"), QStringLiteral("NETTO A PAGARE\t1,03\t="),
                           QStringLiteral("\t\t"), QStringLiteral("Sconto incondizionato merce\t0,00\t"),
                           QStringLiteral("Totale omaggi\t0,00\t")})
                  .join(u'\n'));
    // The sale total's caption goes with the cleared movement.
    ASSERT_EQ(f->PN_TOTVEN->text(), QStringLiteral("TOTALE VENDITA"));
    f->Domanda_uscita_attiva = false;
    press(f->AE_CAUSALE, Qt::Key_F4);
    EXPECT_TRUE(f->PN_TOTVEN->text().isEmpty());
}

// The save's walk over the lines says where it is in the second panel.
TEST_F(GestioneMovimenti, TheLinePassShowsItsProgress)
{
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    versoRighe(e->scarico, "1", "7", 1);
    rigaNelBuffer(
        f, {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"RECART", double(e->a1)}, {"IVA", "22"}, {"QTA", 1}, {"PREZZO", 10}});
    rigaNelBuffer(
        f, {{"TIPO", "A"}, {"ARTICOLO", "A2"}, {"RECART", double(e->a2)}, {"IVA", "10"}, {"QTA", -1}, {"PREZZO", 5}});
    press(f->DBG_MOV, Qt::Key_F9);
    QString stato;
    e->servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text.contains(QStringLiteral("con qtà minore di zero")))
            stato = f->SB_INFO->panelText(1);
    };
    e->servizi.prompts.answers = {7};
    press(f->AE_CAUSALE, Qt::Key_F10);
    e->servizi.prompts.onCall = {};
    EXPECT_EQ(stato, QStringLiteral(" Attendere ... 2\\2")) << ultimo().toStdString();
    e->movmag.Refresh();
    EXPECT_EQ(e->movmag.RecCount(), 0u);
}

// The information panel of the current line (invoiced mark, notes, revenue
// account with its name, the article's second location and discount class,
// the line discounts) and the numeric cells as the grid shows them.
TEST_F(GestioneMovimenti, LineInformationAndTheNumericCells)
{
    Tabella piacon;
    apriTabella(piacon, QStringLiteral("PIACON"));
    aggiungi(piacon, {{"PC_MMCC", 60}, {"PC_SSSS", 1}, {"PC_DESCRIZ", QStringLiteral("MERCI C/VENDITE")}});
    e->articoli.Go(e->a1);
    e->articoli.ReplaceString("UBICAZIO_2", QStringLiteral("SCAFFALE 9"));
    e->articoli.ReplaceString("CLASCONTI", QStringLiteral("B2"));
    e->articoli.Commit();
    versoRighe(e->scarico, "1", "7", 1);
    rigaNelBuffer(f, {{"TIPO", "A"},
                      {"ARTICOLO", "A1"},
                      {"RECART", double(e->a1)},
                      {"DESC", "VITE 6X40"},
                      {"IVA", "22"},
                      {"QTA", 1.5},
                      {"PREZZO", 8.25},
                      {"SCONTO1", 12.5},
                      {"SCONTO2", 33.33},
                      {"FATTURATA", "S"},
                      {"NOTE", "  PER IL CANTIERE"},
                      {"MMCC_MERCI", 60},
                      {"SSSS_MERCI", 1}});
    rigaNelBuffer(f, {{"TIPO", "A"},
                      {"ARTICOLO", "A2"},
                      {"IVA", "10"},
                      {"QTA", 1},
                      {"PREZZO", 20},
                      {"GARANZIA", "S"},
                      {"MMCC_MERCI", 61},
                      {"SSSS_MERCI", 4}});
    rigaNelBuffer(f, {{"TIPO", "A"}, {"ARTICOLO", "A2"}, {"IVA", "10"}, {"QTA", 1}, {"UM", "SM"}, {"PREZZO", 2}});
    rigaNelBuffer(f, {{"TIPO", "A"}, {"ARTICOLO", "A2"}, {"IVA", "10"}, {"QTA", 2}, {"UM", "OM"}, {"PREZZO", 2}});
    f->DBG_MOV->setFocus();
    f->DBG_MOV->goToRow(0, colonna(f, "DESC"));
    pump();
    EXPECT_EQ(f->LB_D_FATTURATA->text(), QStringLiteral("**** FATTURATO ****"));
    EXPECT_EQ(f->LB_D_NOTE->text(), QStringLiteral("PER IL CANTIERE"));
    EXPECT_EQ(f->LB_D_MERCI->text(), QStringLiteral("60/1 MERCI C/VENDITE"));
    EXPECT_EQ(f->LB_D_UBICAZIO_2->text(), QStringLiteral("SCAFFALE 9"));
    EXPECT_EQ(f->LB_D_CLASCONTI->text(), QStringLiteral("B2"));
    EXPECT_EQ(f->LB_D_SCONTI->text(), QStringLiteral("12,5+33,33"));
    EXPECT_EQ(f->LB_D_VTOTQTA->text(), QStringLiteral("1,5")); // warranty and gifts count in no total
    f->DBG_MOV->goToRow(1, colonna(f, "DESC"));
    pump();
    EXPECT_EQ(f->LB_D_FATTURATA->text(), QString());
    EXPECT_EQ(f->LB_D_MERCI->text(), QStringLiteral("61/4 *** INESISTENTE ***"));
    EXPECT_EQ(f->LB_D_CLASCONTI->text(), QString());

    const auto testo = [&](int riga, const char *campo) {
        return f->DBG_MOV->model()->index(riga, colonna(f, campo)).data(Qt::DisplayRole).toString().trimmed();
    };
    EXPECT_EQ(testo(0, "QTA"), QStringLiteral("1,5"));
    EXPECT_EQ(testo(0, "PREZZO"), QStringLiteral("8,25"));
    EXPECT_EQ(testo(0, "SCONTO2"), QStringLiteral("33,33"));
    EXPECT_EQ(testo(0, "SCONTOLIST"), QString());
    EXPECT_EQ(testo(0, "COLORE"), QString());
    EXPECT_EQ(testo(0, "MMCC_MERCI"), QStringLiteral("60"));
    EXPECT_EQ(testo(1, "IMPORTO"), QStringLiteral("Garanzia"));
    EXPECT_EQ(testo(2, "IMPORTO"), QStringLiteral("Sconto merce"));
    EXPECT_EQ(testo(3, "IMPORTO"), QStringLiteral("Omaggio solo IVA"));
}

// A typed customer shows his address and phones; on a movement without
// customer the fidelity card shows its customer's and brings his list and
// discounts, the movement's codes unchanged; a customer closed to new
// documents is refused.
// On a customer causal the card's customer becomes the partner with his
// price list and discounts.
TEST_F(GestioneMovimenti, TheCardsCustomerComesWithHisListAndDiscounts)
{
    Tabella clienti;
    apriTabella(clienti, QStringLiteral("CLIENTI"));
    modifica(clienti, 1, {{"LISTINO", 3}, {"SCONTO_1", 5}, {"SCONTO_2", 2}});
    modifica(e->clicard, e->carta, {{"CFIDELITY", QStringLiteral("FID0001")}});
    campo(f->AE_CAUSALE, QString::number(e->scarico));
    ASSERT_TRUE(f->ED_CFIDELITY->isEnabled());
    campo(f->ED_CFIDELITY, QStringLiteral("fid0001"));
    EXPECT_EQ(f->Movimento().testata.mmcc, 1);
    EXPECT_EQ(f->Movimento().testata.ssss, 7);
    EXPECT_EQ(f->ED_CLIFOR->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(f->CB_LISTINO->currentIndex(), 2);
    EXPECT_DOUBLE_EQ(f->AE_SCONTO1->value(), 5);
    EXPECT_DOUBLE_EQ(f->AE_SCONTO2->value(), 2);
}

TEST_F(GestioneMovimenti, CardCodeOfAMovementWithoutCustomer)
{
    Tabella clienti;
    apriTabella(clienti, QStringLiteral("CLIENTI"));
    modifica(clienti, 1,
             {{"DE_AGG1", QStringLiteral("DI LUIGI")},
              {"DE_AGG2", QStringLiteral("& C.")},
              {"INDIRIZZO", QStringLiteral("VIA ROMA 1")},
              {"CAP", QStringLiteral("20100")},
              {"LOCALITA", QStringLiteral("MILANO")},
              {"PROVINCIA", QStringLiteral("MI")},
              {"TELUFF", QStringLiteral("02 123")},
              {"CELLULARE", QStringLiteral("333 1")},
              {"TELEFAX", QStringLiteral("02 999")},
              {"LISTINO", 3},
              {"SCONTO_1", 5}});
    modifica(e->clicard, e->carta, {{"CFIDELITY", QStringLiteral("FID0001")}});
    modifica(e->articoli, e->a2, {{"PREZZO_3", 18}});
    const uint32_t banco = aggiungi(e->causali, {{"DESC", QStringLiteral("VENDITA SENZA CLIENTE")},
                                                 {"TIPO", QStringLiteral("V")},
                                                 {"SCA_QTA", QStringLiteral("+")},
                                                 {"GIACENZA", QStringLiteral("-")},
                                                 {"SCA_VALORE", QStringLiteral("+")}});

    campo(f->AE_CAUSALE, QString::number(e->scarico));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    EXPECT_EQ(f->LB_D_CLIFOR->text(), QStringLiteral("MARIO BIANCHI DI LUIGI & C."));
    EXPECT_EQ(f->LB_D_INDIRIZZO->text(), QStringLiteral("VIA ROMA 1 - 20100 - MILANO - MI"));
    EXPECT_EQ(f->LB_D_TELEFONI->text(), QStringLiteral("Tel. 02 123 - Cell. 333 1 - Fax 02 999"));
    f->Domanda_uscita_attiva = false;
    press(f->AE_SSSS, Qt::Key_F4);
    EXPECT_TRUE(f->LB_D_INDIRIZZO->text().isEmpty());

    campo(f->AE_CAUSALE, QString::number(banco));
    EXPECT_FALSE(f->AE_MMCC->isEnabled());
    campo(f->ED_CFIDELITY, QStringLiteral("fid0001"));
    EXPECT_EQ(f->LB_D_CLIFOR->text(), QStringLiteral("MARIO BIANCHI DI LUIGI & C."));
    EXPECT_EQ(f->LB_D_INDIRIZZO->text(), QStringLiteral("VIA ROMA 1 - 20100 - MILANO - MI"));
    EXPECT_EQ(f->LB_D_TELEFONI->text(), QStringLiteral("Tel. 02 123 - Cell. 333 1 - Fax 02 999"));
    EXPECT_EQ(f->Movimento().testata.listino, 3);
    EXPECT_DOUBLE_EQ(f->AE_SCONTO1->value(), 5);
    EXPECT_TRUE(f->AE_SCONTO2->text().trimmed().isEmpty());
    EXPECT_EQ(f->AE_MMCC->value(), 0);
    EXPECT_EQ(f->Movimento().testata.mmcc, 0);
    EXPECT_EQ(f->Movimento().testata.cfidelity, QStringLiteral("FID0001"));
    // Saved and recalled: the card's customer is shown again.
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    f->CB_DEP_ESCE->setCurrentIndex(1);
    press(f->ED_CFIDELITY, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A2")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("1")));
    // The card customer's list 3 priced the line.
    f->Movimento().Buffer().Go(1);
    EXPECT_DOUBLE_EQ(f->Movimento().Buffer().GetDouble("PREZZO"), 18);
    press(f->DBG_MOV, Qt::Key_F10);
    ASSERT_EQ(f->Movimento().Buffer().RecCount(), 0u) << ultimo().toStdString();
    EXPECT_TRUE(f->LB_D_CLIFOR->text().isEmpty());
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    campo(f->AE_N_REGISTRA, QStringLiteral("1"));
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(f->LB_D_CLIFOR->text(), QStringLiteral("MARIO BIANCHI DI LUIGI & C."));
    EXPECT_EQ(f->LB_D_TELEFONI->text(), QStringLiteral("Tel. 02 123 - Cell. 333 1 - Fax 02 999"));
    EXPECT_EQ(f->AE_MMCC->value(), 0);
    press(f->AE_CAUSALE, Qt::Key_F4);

    modifica(clienti, 1, {{"NOTE2", QStringLiteral("**")}});
    press(f->ED_CFIDELITY, Qt::Key_F4);
    campo(f->AE_CAUSALE, QString::number(banco));
    campo(f->ED_CFIDELITY, QStringLiteral("FID0001"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nPer il cliente non è possibile emettere nuovi documenti\no "
                                       "applicare listini e sconti."));
    // Told only: the card stays typed, nothing of the customer is shown or
    // applied, and the exit goes on as for a blank code.
    EXPECT_EQ(f->ED_CFIDELITY->text(), QStringLiteral("FID0001"));
    EXPECT_EQ(f->Movimento().testata.cfidelity, QStringLiteral("FID0001"));
    EXPECT_TRUE(f->LB_D_CLIFOR->text().isEmpty());
    EXPECT_NE(f->CB_LISTINO->currentIndex(), 2);
    EXPECT_NE(QApplication::focusWidget(), f->ED_CFIDELITY);
}

// A retail sale posted to goods accounts refuses a cash payment kind whose
// account is not in the chart and asks again; the next kind is confirmed
// and stored.
TEST_F(GestioneMovimenti, CashPaymentKindNeedsItsAccountInTheChart)
{
    Tabella tpa, piacon;
    apriTabella(tpa, QStringLiteral("TAB_TPA"));
    apriTabella(piacon, QStringLiteral("PIACON"));
    const uint32_t contanti = aggiungi(tpa, {{"CODICE", QStringLiteral("CO")},
                                             {"DESC", QStringLiteral("CONTANTI")},
                                             {"TIPO", QStringLiteral("+")},
                                             {"GESTOK", QStringLiteral("V")},
                                             {"MMCC", 20},
                                             {"SSSS", 5}});
    const uint32_t bancomat = aggiungi(tpa, {{"CODICE", QStringLiteral("PB")},
                                             {"DESC", QStringLiteral("BANCOMAT")},
                                             {"TIPO", QStringLiteral("+")},
                                             {"GESTOK", QStringLiteral("V")},
                                             {"MMCC", 20},
                                             {"SSSS", 6}});
    aggiungi(piacon, {{"PC_MMCC", 20}, {"PC_SSSS", 6}, {"PC_DESCRIZ", QStringLiteral("BANCA C/C")}});
    // The sale's document prints the kind taken.
    Modelli_prova modelli({QStringLiteral("Vendita al dettaglio.rtm")});
    ASSERT_TRUE(modelli.copiati);
    ASSERT_TRUE(Modello_stampa(QStringLiteral("VENDITA"), QStringLiteral("Vendita al dettaglio.rtm")));
    Stampe_pdf pdf(modelli.cartella.path());
    modifica(e->causali, e->vendita,
             {{"MERCI", QStringLiteral("S")}, {"CARD", 0}, {"MODULO", QStringLiteral("VENDITA")}});
    opzioni("[ATTIVA]\r\n_TIPOPAGCAS=1\r\n");
    std::deque<uint32_t> scelte{contanti, bancomat};
    int liste = 0;
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &) {
        ++liste;
        const uint32_t r = scelte.empty() ? 0 : scelte.front();
        if (!scelte.empty())
            scelte.pop_front();
        if (r > 0)
            t.Go(r);
        return int(r);
    };

    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    versoRighe(e->vendita, "1", "7", 1);
    const int r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A2")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("1")));
    e->servizi.prompts.answers = {1, 6}; // the refusal, then Yes to the second kind
    press(f->DBG_MOV, Qt::Key_F10);
    EXPECT_EQ(liste, 2);
    EXPECT_TRUE(e->servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE !\n\nTipo di Pagamento per cassa : CONTANTI\n\nIl codice contabile impostato per "
                       "il pagamento selezionato è\nerrato o inesistente in tabella Piano dei Conti.")));
    EXPECT_TRUE(e->servizi.prompts.texts().contains(QStringLiteral("Pagamento : BANCOMAT. Confermi ?")));
    ASSERT_EQ(f->DBG_MOV->rowCount(), 0) << ultimo().toStdString();
    e->movmag.Refresh();
    e->movmag.Go(1);
    EXPECT_EQ(e->movmag.GetTrimString("TIPOPAGCAS"), QStringLiteral("PB"));
    ASSERT_EQ(pdf.testi.size(), 1);
    EXPECT_TRUE(pdf.testi[0].contains(QStringLiteral("( BANCOMAT )"))) << pdf.testi[0].toStdString();
}

// A service coupon typed on a coupon causal is taken with its customer and
// lines and held; saving the movement marks it collected and takes its
// parts out of the workshop commitment; deleting the movement puts both
// back. A collected coupon cannot be taken again.
TEST_F(GestioneMovimenti, ServiceCouponUnloadedAndReopened)
{
    Tabella tagliand, taglidet;
    apriTabella(tagliand, QStringLiteral("TAGLIAND"));
    apriTabella(taglidet, QStringLiteral("TAGLIDET"));
    const uint32_t tagliando = aggiungi(
        tagliand,
        {{"NUMERO", 31}, {"DATA", QDate(2025, 3, 1)}, {"STATO", QStringLiteral("L")}, {"MMCC", 1}, {"SSSS", 7}});
    rigaTagliando(taglidet, 31, 2);
    modifica(e->articoli, e->a2, {{"IMPE_PROD", 2}});
    const uint32_t causale = causaleTagliandi();
    const auto stato = [&](const char *campo) {
        tagliand.Refresh();
        tagliand.Go(tagliando);
        return tagliand.GetTrimString(campo);
    };

    f->ME_DATA_REG->setDate(QDate(2025, 3, 12));
    campo(f->AE_CAUSALE, QString::number(causale));
    EXPECT_TRUE(f->AE_N_LAVOFFIC->isEnabled());
    f->CB_DEP_ESCE->setCurrentIndex(1);
    campo(f->AE_N_LAVOFFIC, QStringLiteral("31"));
    ASSERT_EQ(f->Movimento().Buffer().RecCount(), 1u) << ultimo().toStdString();
    EXPECT_EQ(f->DTL_DETTAGLIO->topLevelItemCount(), 1); // the header's preview too
    EXPECT_EQ(f->AE_MMCC->value(), 1);
    EXPECT_EQ(f->AE_SSSS->value(), 7);
    EXPECT_EQ(f->LB_D_CLIFOR->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_DOUBLE_EQ(f->Movimento().totali.tmer, 40);
    EXPECT_TRUE(tagliand.LockedByAnyone(tagliando));

    press(f->AE_N_LAVOFFIC, Qt::Key_F10);
    ASSERT_EQ(f->Movimento().Buffer().RecCount(), 0u) << ultimo().toStdString();
    EXPECT_EQ(stato("STATO"), QStringLiteral("R"));
    EXPECT_EQ(tagliand.GetLong("NDOC"), 1);
    EXPECT_EQ(tagliand.GetDate("DDOC"), QDate(2025, 3, 12));
    EXPECT_EQ(tagliand.GetTrimString("TDOC"), QStringLiteral("S"));
    EXPECT_FALSE(tagliand.LockedByAnyone(tagliando));
    EXPECT_DOUBLE_EQ(e->valore(e->articoli, e->a2, "IMPE_PROD"), 0);
    EXPECT_DOUBLE_EQ(e->valore(e->articoli, e->a2, "GIACENZA"), 3);

    // Typed again: a collected coupon goes to the list, which refuses it.
    Ganci_lib().liste_documenti[Lista_documenti::Tagliandi] = [&](Parametri_lista_documenti &p) {
        p.testate->Go(tagliando);
        return int(tagliando);
    };
    campo(f->AE_CAUSALE, QString::number(causale));
    campo(f->AE_N_LAVOFFIC, QStringLiteral("31"));
    Ganci_lib().liste_documenti[Lista_documenti::Tagliandi] = {};
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nImpossibile selezionare tagliandi già Ritirati o Annullati."));
    EXPECT_EQ(f->Movimento().Buffer().RecCount(), 0u);
    EXPECT_TRUE(f->AE_N_LAVOFFIC->text().trimmed().isEmpty());

    // The movement deleted: the coupon is worked again, the parts committed.
    f->Domanda_uscita_attiva = false;
    press(f->AE_N_LAVOFFIC, Qt::Key_F4);
    f->ME_DATA_REG->setDate(QDate(2025, 3, 12));
    campo(f->AE_N_REGISTRA, QStringLiteral("1"));
    ASSERT_TRUE(f->Caricato);
    // Its coupon stays: the field is closed, and saving it again keeps it.
    EXPECT_FALSE(f->AE_N_LAVOFFIC->isEnabled());
    EXPECT_EQ(f->AE_N_LAVOFFIC->value(), 31);
    press(f->AE_COMMESSA, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    e->movmag.Refresh();
    e->movmag.Go(1);
    EXPECT_EQ(e->movmag.GetLong("N_LAVOFFIC"), 31);
    EXPECT_EQ(stato("STATO"), QStringLiteral("R"));
    f->ME_DATA_REG->setDate(QDate(2025, 3, 12));
    campo(f->AE_N_REGISTRA, QStringLiteral("1"));
    ASSERT_TRUE(f->Caricato);
    e->servizi.prompts.answers = {6};
    press(f->AE_COMMESSA, Qt::Key_F3);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    EXPECT_EQ(stato("STATO"), QStringLiteral("L"));
    EXPECT_EQ(tagliand.GetLong("NDOC"), 0);
    EXPECT_FALSE(tagliand.GetDate("DDOC").isValid());
    EXPECT_TRUE(tagliand.GetTrimString("TDOC").isEmpty());
    EXPECT_DOUBLE_EQ(e->valore(e->articoli, e->a2, "IMPE_PROD"), 2);
    EXPECT_DOUBLE_EQ(e->valore(e->articoli, e->a2, "GIACENZA"), 5);
}

// A coupon's price list goes to CB_LISTINO (first list when out of 1..30);
// its loading shows " Caricamento Tagliando in corso ..." once the coupon is
// held, and the status text comes back afterwards.
TEST_F(GestioneMovimenti, ServiceCouponPriceListAndStatus)
{
    Tabella tagliand, taglidet;
    apriTabella(tagliand, QStringLiteral("TAGLIAND"));
    apriTabella(taglidet, QStringLiteral("TAGLIDET"));
    const auto coupon = [&](int numero, int listino, int ssss) {
        const uint32_t r = aggiungi(tagliand, {{"NUMERO", numero},
                                               {"DATA", QDate(2025, 3, 1)},
                                               {"STATO", QStringLiteral("L")},
                                               {"MMCC", 1},
                                               {"SSSS", ssss},
                                               {"LISTINO", listino}});
        rigaTagliando(taglidet, numero, 1);
        return r;
    };
    const uint32_t terzo = coupon(31, 3, 7);
    coupon(32, 45, 7);
    coupon(33, 2, 99); // customer 1/99 does not exist
    tagliand.Unlock(0);
    taglidet.Unlock(0);
    const uint32_t causale = causaleTagliandi();
    e->causali.Unlock(0);
    QStringList stati; // panel 0 at each message
    e->servizi.prompts.onCall = [&](const ui::PromptCall &) { stati << f->SB_INFO->panelText(0); };
    // The new movement's own status text (the coupon applies the causal
    // again, which starts the form anew with the same text).
    QString stato_nuovo;
    const auto nuovo = [&] {
        f->Domanda_uscita_attiva = false;
        press(f->AE_N_LAVOFFIC, Qt::Key_F4);
        f->ME_DATA_REG->setDate(QDate(2025, 3, 12));
        campo(f->AE_CAUSALE, QString::number(causale));
        f->CB_DEP_ESCE->setCurrentIndex(1);
        stato_nuovo = f->SB_INFO->panelText(0);
        ASSERT_FALSE(stato_nuovo.trimmed().isEmpty());
    };

    for (auto [numero, indice] : {std::pair{31, 2}, std::pair{32, 0}}) {
        nuovo();
        f->CB_LISTINO->setCurrentIndex(4);
        campo(f->AE_N_LAVOFFIC, QString::number(numero));
        ASSERT_EQ(f->Movimento().Buffer().RecCount(), 1u) << numero << ultimo().toStdString();
        EXPECT_EQ(f->CB_LISTINO->currentIndex(), indice) << numero;
        EXPECT_EQ(f->SB_INFO->panelText(0), stato_nuovo) << numero;
    }

    // Its customer missing: the message under the loading text.
    nuovo();
    campo(f->AE_N_LAVOFFIC, QStringLiteral("33"));
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE !\n\nCliente inesistente.\n\nImpossibile selezionare il Tagliando."));
    ASSERT_FALSE(stati.isEmpty());
    EXPECT_EQ(stati.back(), QStringLiteral(" Caricamento Tagliando in corso ..."));
    EXPECT_EQ(f->Movimento().Buffer().RecCount(), 0u);

    // Held by another workstation: refused before anything is loaded.
    nuovo();
    Tabella altra;
    apriTabella(altra, QStringLiteral("TAGLIAND"));
    ASSERT_TRUE(altra.Rlock(terzo));
    campo(f->AE_N_LAVOFFIC, QStringLiteral("31"));
    altra.Unlock(0);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Tagliando bloccato da altro utente. Impossibile selezionarlo."));
    EXPECT_EQ(stati.back(), stato_nuovo);
    EXPECT_TRUE(f->AE_N_LAVOFFIC->text().trimmed().isEmpty());
    e->servizi.prompts.onCall = {};
}

// The clipboard, board, notes, picture and workbook keys of the lines:
// Ctrl+W takes the clipboard's codes, Ctrl+Q copies the selected lines
// back, Ctrl+E puts them on a board and Ctrl+I takes a board's lines into
// another movement; Ctrl+N, Ctrl+Y and Ctrl+X show the article's notes,
// its picture and the grid as a workbook; Ctrl+F without a terminal
// imports nothing.
TEST_F(GestioneMovimenti, ClipboardBoardNotesPictureAndWorkbookKeys)
{
    modifica(e->articoli, e->a1, {{"GIACENZA", 100}});
    Tabella lavagne, lavadet, artnote;
    apriTabella(lavagne, QStringLiteral("LAVAGNA"));
    apriTabella(lavadet, QStringLiteral("LAVADET"));
    apriTabella(artnote, QStringLiteral("ARTNOTE"));
    aggiungi(lavagne, {{"CODICE", QStringLiteral("B1")}, {"DESCRIZION", QStringLiteral("BANCO")}});
    aggiungi(artnote, {{"CODICE", QStringLiteral("A2")}, {"NOTE_A", QStringLiteral("CONFEZIONE DA 50")}});
    Ganci_lib().liste.lista = [](Tabella &t, const Parametri_lista &) {
        t.GoTop();
        return int(t.RecNo());
    };
    Ganci_lib().liste.lavagna = [](Parametri_lista_lavagna &p) {
        for (p.tabella->GoTop(); !p.tabella->Eof(); p.tabella->Skip(1)) {
            p.tabella->ReplaceDouble("SELEZIONA", 1);
            p.tabella->Commit();
            ++p.selezionati;
        }
    };
    const auto nuovo_scarico = [&] {
        f->Domanda_uscita_attiva = false;
        press(f->AE_CAUSALE, Qt::Key_F4);
        f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
        versoRighe(e->scarico, "1", "7", 1);
    };
    Tabella &b = f->Movimento().Buffer();
    const auto righe = [&] {
        QStringList r;
        for (uint32_t i = 1; i <= b.RecCount(); ++i) {
            b.Go(i);
            r << b.GetTrimString("ARTICOLO") + QLatin1Char(' ') + QString::number(b.GetDouble("QTA")) +
                     QLatin1Char(' ') + QString::number(b.GetDouble("IMPORTO"));
        }
        return r;
    };
    nuovo_scarico();

    // Ctrl+W: the codes and quantities of the clipboard, priced by list 1.
    QApplication::clipboard()->setText(QStringLiteral("A1\t3\r\nA2\t2\r\n"));
    e->servizi.prompts.answers = {6};
    press(f->DBG_MOV, Qt::Key_W, Qt::ControlModifier);
    EXPECT_EQ(righe(), (QStringList{QStringLiteral("A1 3 28.5"), QStringLiteral("A2 2 40")}));
    EXPECT_DOUBLE_EQ(f->Movimento().totali.tmer, 68.5); // 3 x 9,50 + 2 x 20,00
    EXPECT_EQ(f->DBG_MOV->rowCount(), 2);

    // The terminal of Ctrl+F: the button pressed, 0 when the choice is closed.
    const int terminale = Sessione_corrente().Terminale_import;
    e->servizi.prompts.answers = {3};
    f->PN_TERMINALE->click();
    EXPECT_EQ(e->servizi.prompts.calls.back().captions,
              (QStringList{QStringLiteral("T1"), QStringLiteral("T2"), QStringLiteral("T3"), QStringLiteral("T4"),
                           QStringLiteral("T5")}));
    EXPECT_EQ(f->PN_TERMINALE->text(), QStringLiteral("T3"));
    EXPECT_EQ(Sessione_corrente().Terminale_import, 3);
    e->servizi.prompts.answers = {0};
    f->PN_TERMINALE->click();
    EXPECT_EQ(f->PN_TERMINALE->text(), QStringLiteral("T0"));
    EXPECT_EQ(f->PN_TERMINALE->toolTip(), QStringLiteral("Seleziona il Terminale per l'import dei dati da file"));
    Sessione_corrente().Terminale_import = terminale;

    // Ctrl+S then Ctrl+Q: the selected line as clipboard text.
    f->DBG_MOV->setFocus();
    f->DBG_MOV->goToRow(0, colonna(f, "DESC"));
    press(f->DBG_MOV, Qt::Key_S, Qt::ControlModifier);
    press(f->DBG_MOV, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("A1                  \t        3,000\r\n"));
    EXPECT_EQ(ultimo(), QStringLiteral("Dati Trasferiti."));

    // Ctrl+N and Ctrl+Y on the A2 line.
    f->DBG_MOV->goToRow(1, colonna(f, "DESC"));
    press(f->DBG_MOV, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(e->servizi.prompts.calls.back().text.contains(QStringLiteral("CONFEZIONE DA 50")))
        << e->servizi.prompts.calls.back().text.toStdString();
    const QDir immagini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("IMMAGINI")));
    ASSERT_TRUE(QDir().mkpath(immagini.path()));
    {
        QFile foto(immagini.filePath(QStringLiteral("A2.JPG")));
        ASSERT_TRUE(foto.open(QIODevice::WriteOnly));
        foto.write("JPG");
    }
    const QString area_immagini = Sessione_corrente().Area_immagini;
    Sessione_corrente().Area_immagini = immagini.path();
    QString mostrata, titolo;
    Ganci_lib().visore_immagini = [&](const QString &file, const QString &t) {
        mostrata = file;
        titolo = t;
    };
    press(f->DBG_MOV, Qt::Key_Y, Qt::ControlModifier);
    Ganci_lib().visore_immagini = {};
    Sessione_corrente().Area_immagini = area_immagini;
    EXPECT_EQ(QFileInfo(mostrata).fileName(), QStringLiteral("A2.JPG"));
    EXPECT_EQ(titolo, QStringLiteral(" A2 - BULLONE M8"));

    // Ctrl+X: the grid as a workbook, opened for the user.
    e->servizi.desktop.opened.clear();
    press(f->DBG_MOV, Qt::Key_X, Qt::ControlModifier);
    ASSERT_EQ(e->servizi.desktop.opened.size(), 1);
    EXPECT_TRUE(e->servizi.desktop.opened[0].contains(QStringLiteral("ESPORTA_GRIGLIA")));

    // Ctrl+S on A2, Ctrl+E: onto board B1.
    press(f->DBG_MOV, Qt::Key_S, Qt::ControlModifier);
    press(f->DBG_MOV, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nExport dati effettuato."));
    lavadet.Refresh();
    ASSERT_EQ(lavadet.RecCount(), 1u);
    lavadet.GoTop();
    EXPECT_EQ(lavadet.GetTrimString("CODICE"), QStringLiteral("B1"));
    EXPECT_EQ(lavadet.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    EXPECT_DOUBLE_EQ(lavadet.GetDouble("QTA"), 2);

    // Ctrl+I in a new movement: the board's line, kept on the board and
    // with its own price.
    nuovo_scarico();
    e->servizi.prompts.answers = {7, 7};
    press(f->DBG_MOV, Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(righe(), (QStringList{QStringLiteral("A2 2 40")}));
    EXPECT_DOUBLE_EQ(f->Movimento().totali.tmer, 40);
    lavadet.Refresh();
    EXPECT_EQ(lavadet.RecCount(), 1u);

    // A board code the archive does not have is told as written, under the
    // hourglass, and left out.
    aggiungi(lavadet, {{"CODICE", QStringLiteral("B1")},
                       {"TIPO", QStringLiteral("A")},
                       {"ARTICOLO", QStringLiteral("zz9")},
                       {"DESC", QStringLiteral("VITE")},
                       {"QTA", 1}});
    std::vector<Qt::CursorShape> cursori;
    e->servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text.contains(QStringLiteral("Codice inesistente in archivio Articoli"))) {
            const QCursor *k = QApplication::overrideCursor();
            cursori.push_back(k ? k->shape() : Qt::ArrowCursor);
        }
    };
    nuovo_scarico();
    e->servizi.prompts.answers = {7, 7};
    press(f->DBG_MOV, Qt::Key_I, Qt::ControlModifier);
    e->servizi.prompts.onCall = {};
    EXPECT_EQ(cursori, std::vector<Qt::CursorShape>{Qt::WaitCursor});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(std::any_of(e->servizi.prompts.calls.begin(), e->servizi.prompts.calls.end(), [](const auto &c) {
        return c.text == QStringLiteral("ATTENZIONE !\n\nARTICOLO : zz9 / VITE\n\nCodice inesistente in archivio "
                                        "Articoli.\nCodice non importato.");
    }));
    EXPECT_EQ(righe(), (QStringList{QStringLiteral("A2 2 40")}));

    // Ctrl+F: no terminal set up, nothing imported.
    press(f->DBG_MOV, Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(b.RecCount(), 1u);
}

// F12 takes a customer quote's lines into an empty unload, its discounts
// and prices as quoted.
TEST_F(GestioneMovimenti, F12TakesTheLinesOfAQuote)
{
    Tabella preventi, prevemov;
    apriTabella(preventi, QStringLiteral("PREVENTI"));
    apriTabella(prevemov, QStringLiteral("PREVEMOV"));
    const QDate data(2025, 2, 1);
    const uint32_t preventivo =
        aggiungi(preventi, {{"NUMERO", 7}, {"DATA", data}, {"MMCC", 1}, {"SSSS", 7}, {"STATO", QStringLiteral("A")}});
    aggiungi(prevemov, {{"NUMERO", 7},
                        {"DATA", data},
                        {"TIPO", QStringLiteral("A")},
                        {"ARTICOLO", QStringLiteral("A2")},
                        {"DESC", QStringLiteral("BULLONE M8")},
                        {"IVA", QStringLiteral("10")},
                        {"QTA", 3},
                        {"PREZZO", 18},
                        {"IMPORTO", 48.6},
                        {"SCONTO1", 10}});
    // A descriptive code on an article line is no line of the movement.
    aggiungi(prevemov, {{"NUMERO", 7},
                        {"DATA", data},
                        {"TIPO", QStringLiteral("A")},
                        {"ARTICOLO", QStringLiteral(".3")},
                        {"DESC", QStringLiteral("NOTA")}});
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    versoRighe(e->scarico, "1", "7", 1);
    ASSERT_TRUE(f->TB_OFFERTE->isVisible());
    QString condizione, stato_lista;
    Ganci_lib().liste_documenti[Lista_documenti::PreventiviClienti] = [&](Parametri_lista_documenti &p) {
        condizione = p.condizione_xbase;
        stato_lista = f->SB_INFO->panelText(0);
        p.testate->Go(preventivo);
        return int(preventivo);
    };
    press(f->DBG_MOV, Qt::Key_F12);
    Ganci_lib().liste_documenti[Lista_documenti::PreventiviClienti] = {};
    EXPECT_EQ(condizione, QStringLiteral("MMCC=1 .AND. SSSS=7 .AND. UPPER(STATO) $ \" A\""));
    // The list under the page's own status; the quote's zero conditions empty.
    EXPECT_EQ(stato_lista, QStringLiteral(" Inserimento righe del Movimento"));
    EXPECT_TRUE(f->AE_SCONTO1->text().isEmpty());
    EXPECT_TRUE(f->AE_SCONTO2->text().isEmpty());
    EXPECT_TRUE(f->AE_COMMESSA->text().isEmpty());
    Tabella &b = f->Movimento().Buffer();
    ASSERT_EQ(b.RecCount(), 2u);
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("Offerta n. 7 del 01.02.2025"));
    b.Go(2);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A2"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 3);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 48.6); // 3 x 18,00 - 10 %
    EXPECT_DOUBLE_EQ(f->Movimento().totali.tmer, 48.6);
    EXPECT_EQ(f->DBG_MOV->rowCount(), 2);
}

// " Articoli in ordine": every open order line of the customer with a
// residual on one page; a quantity above the residual is refused, Enter on
// the residual takes it whole, F9 writes the chosen ones after their
// order's heading and releases the orders left untouched. The save then
// delivers on the order lines.
TEST_F(GestioneMovimenti, ArticlesInOrderPickedOnTheirPage)
{
    Tabella ordcli, ordmovc;
    apriTabella(ordcli, QStringLiteral("ORDCLI"));
    apriTabella(ordmovc, QStringLiteral("ORDMOVC"));
    modifica(e->articoli, e->a1, {{"GIACENZA", 100}});
    const QDate data(2025, 2, 1);
    const auto ordine = [&](int numero) {
        return aggiungi(ordcli, {{"NUMERO", numero}, {"DATA", data}, {"MMCC", 1}, {"SSSS", 7}, {"STATO", "I"}});
    };
    const auto riga = [&](int numero, const char *articolo, double ordinata, double consegnata, double prezzo) {
        return aggiungi(ordmovc, {{"NUMERO", numero},
                                  {"DATA", data},
                                  {"MMCC", 1},
                                  {"SSSS", 7},
                                  {"DETTAGLIO", 1},
                                  {"TIPO", "A"},
                                  {"ARTICOLO", articolo},
                                  {"IVA", "22"},
                                  {"QTAORD", ordinata},
                                  {"QTACONS", consegnata},
                                  {"PREZZO", prezzo}});
    };
    const uint32_t o5 = ordine(5), o6 = ordine(6);
    const uint32_t r5 = riga(5, "A1", 10, 4, 9);
    riga(6, "A2", 2, 0, 20);

    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    versoRighe(e->scarico, "1", "7", 1);
    ASSERT_FALSE(f->TB_ARTINORD->isHidden());
    EXPECT_EQ(f->TB_ARTINORD->toolTip(), QStringLiteral("Seleziona tutti gli articoli in ordine con qtà residua"));
    const std::vector<QWidget *> barra{f->TB_CONF, f->TB_ELIMINA, f->TB_PULIZIA, f->TB_TOTALE, f->TB_PRELIEVO};
    std::vector<bool> visibili;
    for (QWidget *w : barra)
        visibili.push_back(!w->isHidden());
    EXPECT_TRUE(f->TB_CONF->isHidden()); // the lines page has none of the tool bar's commands
    // No: nothing happens.
    e->servizi.prompts.answers = {7};
    f->TB_ARTINORD->click();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nConfermi il prelevamento degli articoli in ordine ?"));
    EXPECT_EQ(f->PC_DOCUMENTO->currentPage(), f->TS_CORPO);
    e->servizi.prompts.answers = {6};
    f->TB_ARTINORD->click();
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_SELEZIONE) << ultimo().toStdString();
    ASSERT_EQ(f->DBG_ART->rowCount(), 2);
    // Only the page's own tab, and none of the document's buttons.
    EXPECT_FALSE(f->PC_DOCUMENTO->pageVisible(f->TS_CORPO));
    EXPECT_FALSE(f->PC_DOCUMENTO->pageVisible(f->TS_DATI));
    for (QWidget *w : barra)
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    EXPECT_TRUE(f->SB_INFO->panelText(1).isEmpty());
    EXPECT_TRUE(ordcli.LockedByAnyone(o5));
    EXPECT_TRUE(ordcli.LockedByAnyone(o6));
    const int qta = f->DBG_ART->columnByName(QStringLiteral("DBG_ARTQTAORD"));
    QAbstractItemModel *g = f->DBG_ART->model();
    EXPECT_EQ(g->index(0, f->DBG_ART->columnByName(QStringLiteral("DBG_ARTRESIDUO"))).data(Qt::EditRole).toString(),
              QStringLiteral("6,000"));
    EXPECT_FALSE(g->setData(g->index(0, qta), QStringLiteral("7"), Qt::EditRole));
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Qtà superiore al Residuo Ordine"));
    EXPECT_FALSE(g->setData(g->index(0, qta), QStringLiteral("-1"), Qt::EditRole));
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile selezionare una Qtà minore a zero"));
    // Enter on the residual takes it all, then the next row.
    f->DBG_ART->goToRow(0, f->DBG_ART->columnByName(QStringLiteral("DBG_ARTRESIDUO")));
    press(f->DBG_ART, Qt::Key_Return);
    EXPECT_EQ(f->DBG_ART->currentIndex().row(), 1);
    EXPECT_EQ(g->index(0, qta).data(Qt::EditRole).toString(), QStringLiteral("6,000"));
    // Shown without the trailing decimal zeros.
    EXPECT_EQ(g->index(0, qta).data(Qt::DisplayRole).toString().trimmed(), QStringLiteral("6"));
    EXPECT_TRUE(g->setData(g->index(0, qta), QStringLiteral("5"), Qt::EditRole));
    pump();
    // The page keeps the user until F9 or " Abbandona".
    EXPECT_FALSE(f->PC_DOCUMENTO->userChange(f->PC_DOCUMENTO->pageIndex(QStringLiteral("TS_DATI"))));
    f->SB_INFO->setPanelText(0, QStringLiteral("prima"));
    press(f->DBG_ART, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_FALSE(f->Pagina_laterale);
    EXPECT_TRUE(f->PC_DOCUMENTO->pageVisible(f->TS_CORPO));
    EXPECT_TRUE(f->PC_DOCUMENTO->pageVisible(f->TS_DATI));
    EXPECT_FALSE(f->PC_DOCUMENTO->pageVisible(f->dxTS_SELEZIONE));
    for (size_t i = 0; i < barra.size(); ++i)
        EXPECT_EQ(!barra[i]->isHidden(), visibili[i]) << barra[i]->objectName().toStdString();
    EXPECT_TRUE(f->SB_INFO->panelText(0).isEmpty());
    EXPECT_TRUE(f->SB_INFO->panelText(1).isEmpty());
    Tabella &b = f->Movimento().Buffer();
    ASSERT_EQ(b.RecCount(), 2u);
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("Ordine N. 5 del 01.02.2025"));
    b.Go(2);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("A1"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 5);
    EXPECT_EQ(uint32_t(b.GetInteger("RECOCF")), r5);
    EXPECT_DOUBLE_EQ(f->Movimento().totali.tmer, 45); // 5 x 9,00
    EXPECT_TRUE(ordcli.LockedByAnyone(o5));
    EXPECT_FALSE(ordcli.LockedByAnyone(o6)); // nothing taken from it

    press(f->DBG_MOV, Qt::Key_F9);
    press(f->AE_SSSS, Qt::Key_F10);
    ASSERT_EQ(f->Movimento().Buffer().RecCount(), 0u) << ultimo().toStdString();
    EXPECT_DOUBLE_EQ(e->valore(ordmovc, r5, "QTACONS"), 9);
    ordcli.Refresh();
    ordcli.Go(o5);
    EXPECT_EQ(ordcli.GetTrimString("STATO"), QStringLiteral("P"));
    EXPECT_FALSE(ordcli.LockedByAnyone(o5));

    // Abandoned: every order listed is let go. An order held by another
    // workstation is told while the selection's status is in the second panel.
    const uint32_t o7 = ordine(7);
    riga(7, "A2", 1, 0, 20);
    Tabella altra;
    apriTabella(altra, QStringLiteral("ORDCLI"));
    ASSERT_TRUE(altra.Rlock(o7));
    QString selezione;
    e->servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text.contains(QStringLiteral("Ordine bloccato da altro utente.")))
            selezione = f->SB_INFO->panelText(1);
    };
    versoRighe(e->scarico, "1", "7", 1);
    e->servizi.prompts.answers = {6};
    f->TB_ARTINORD->click();
    e->servizi.prompts.onCall = nullptr;
    altra.Unlock(o7);
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_SELEZIONE);
    EXPECT_EQ(selezione, QStringLiteral(" Selezione dati in corso. Attendere ..."));
    EXPECT_TRUE(f->SB_INFO->panelText(1).isEmpty());
    EXPECT_TRUE(ordcli.LockedByAnyone(o6));
    // F9 with nothing chosen: the message, the status given back, the
    // grid back on its first row.
    f->SB_INFO->setPanelText(0, QStringLiteral("stato"));
    f->DBG_ART->goToRow(1, qta);
    press(f->DBG_ART, Qt::Key_F9);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSelezionare almeno una qtà da importare nel Documento."));
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral("stato"));
    EXPECT_EQ(f->DBG_ART->currentIndex().row(), 0);
    EXPECT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_SELEZIONE);
    f->TB_ESCEORD->click();
    EXPECT_TRUE(f->Nel_corpo());
    EXPECT_TRUE(f->PC_DOCUMENTO->pageVisible(f->TS_CORPO));
    EXPECT_TRUE(f->PC_DOCUMENTO->pageVisible(f->TS_DATI));
    for (size_t i = 0; i < barra.size(); ++i)
        EXPECT_EQ(!barra[i]->isHidden(), visibili[i]) << barra[i]->objectName().toStdString();
    EXPECT_FALSE(ordcli.LockedByAnyone(o5));
    EXPECT_FALSE(ordcli.LockedByAnyone(o6));
    EXPECT_EQ(f->Movimento().Buffer().RecCount(), 0u);
}

// F7 opens the frame of a vehicle line on its own page, locked: the owner
// who is a customer shows the customer's data, the gross price follows the
// net one, " Conferma" writes the frame at once (the line's description
// only when it changed in more than its case), " Annulla" writes nothing.
TEST_F(GestioneMovimenti, VehicleFramePageWritesTheFrame)
{
    Tabella mezzitel;
    apriTabella(mezzitel, QStringLiteral("MEZZITEL"));
    const uint32_t telaio = aggiungi(mezzitel, {{"CODICE", QStringLiteral("M1")},
                                                {"TELAIO", QStringLiteral("ZAPM1234")},
                                                {"DESC", QStringLiteral("SCOOTER 125 ROSSO")},
                                                {"MMCC", 1},
                                                {"SSSS", 7},
                                                {"PROPRIETA", QStringLiteral("VECCHIO NOME")},
                                                {"ALIQUOTA", QStringLiteral("22")},
                                                {"PREZZO", 1000},
                                                {"PREZZOLOR", 1220},
                                                {"MMCC_FOR", 40},
                                                {"SSSS_FOR", 3}});
    const uint32_t mezzi = aggiungi(e->causali, {{"DESC", QStringLiteral("CARICO MEZZI")},
                                                 {"TIPO", QStringLiteral("C")},
                                                 {"CLI_FOR", QStringLiteral("F")},
                                                 {"SELARTICO", QStringLiteral("E")},
                                                 {"CAR_QTA", QStringLiteral("+")},
                                                 {"GIACENZA", QStringLiteral("+")}});
    const auto frame = [&](const char *campo) {
        mezzitel.Refresh();
        mezzitel.Go(telaio);
        return mezzitel.GetTrimString(campo);
    };
    versoRighe(mezzi, "40", "3");
    EXPECT_TRUE(f->TB_TELAIO->isHidden()); // no vehicle line with its frame yet
    EXPECT_TRUE(f->DBG_MOV->columnVisible(colonna(f, "TELAIO")));
    rigaNelBuffer(f, {{"TIPO", "M"}, {"ARTICOLO", "M1"}, {"DESC", "SCOOTER"}});
    const uint32_t r = rigaNelBuffer(f, {{"TIPO", "M"},
                                         {"ARTICOLO", "M1"},
                                         {"DESC", "SCOOTER 125 ROSSO"},
                                         {"TELAIO", "ZAPM1234"},
                                         {"RECTEL", double(telaio)}});
    f->DBG_MOV->setFocus();
    // A line without a frame: nothing.
    f->DBG_MOV->goToRow(0, colonna(f, "DESC"));
    EXPECT_TRUE(f->TB_TELAIO->isHidden());
    press(f->DBG_MOV, Qt::Key_F7);
    EXPECT_TRUE(f->Nel_corpo());

    f->DBG_MOV->goToRow(1, colonna(f, "DESC"));
    EXPECT_FALSE(f->TB_TELAIO->isHidden());
    const QString stato = f->SB_INFO->panelText(0);
    press(f->DBG_MOV, Qt::Key_F7);
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_TELAIO);
    EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Modifica dati Telaio"));
    EXPECT_EQ(f->SB_INFO->panelText(1), QString());
    EXPECT_TRUE(mezzitel.LockedByAnyone(telaio));
    EXPECT_EQ(f->ED_MTELAIO->text(), QStringLiteral("ZAPM1234"));
    EXPECT_EQ(f->ED_MPROPRIETA->text(), QStringLiteral("MARIO BIANCHI")); // the customer's, not the stored one
    EXPECT_EQ(f->LB_D_MCSS_FOR->text(), QStringLiteral("FERRAMENTA SPA"));
    campo(f->AE_MPREZZO, QStringLiteral("2000"));
    EXPECT_EQ(f->AE_MPREZZOLOR->text(), QStringLiteral("2440,00")); // 2.000,00 + 22 %
    campo(f->AE_MPREZZOLOR, QStringLiteral("1830"));
    EXPECT_EQ(f->AE_MPREZZO->text(), QStringLiteral("1500,00")); // 1.830,00 / 1,22
    // Only the case of the description changed.
    f->ED_MDESC->setText(QStringLiteral("Scooter 125 Rosso"));
    f->BT_CONFERMATEL->click();
    EXPECT_TRUE(f->Nel_corpo());
    EXPECT_EQ(f->SB_INFO->panelText(0), stato);
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per ritornare alla pagina iniziale"));
    EXPECT_EQ(frame("DESC"), QStringLiteral("Scooter 125 Rosso"));
    EXPECT_EQ(frame("PROPRIETA"), QStringLiteral("MARIO BIANCHI"));
    EXPECT_DOUBLE_EQ(mezzitel.GetDouble("PREZZO"), 1500);
    EXPECT_DOUBLE_EQ(mezzitel.GetDouble("PREZZOLOR"), 1830);
    EXPECT_FALSE(mezzitel.LockedByAnyone(telaio));
    Tabella &b = f->Movimento().Buffer();
    b.Go(r);
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("SCOOTER 125 ROSSO"));

    // " Annulla" leaves the frame as stored.
    press(f->DBG_MOV, Qt::Key_F7);
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_TELAIO);
    f->ED_MTARGA->setText(QStringLiteral("AB123CD"));
    f->BT_ESCETEL->click();
    EXPECT_TRUE(f->Nel_corpo());
    EXPECT_TRUE(frame("TARGA").isEmpty());
    EXPECT_FALSE(mezzitel.LockedByAnyone(telaio));

    // A page tab leaves it as " Annulla" does.
    press(f->DBG_MOV, Qt::Key_F7);
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_TELAIO);
    f->ED_MTARGA->setText(QStringLiteral("AB123CD"));
    {
        QTabBar *schede = f->PC_DOCUMENTO->tabBar();
        const QPoint punto = schede->tabRect(f->PC_DOCUMENTO->indexOf(f->TS_DATI)).center();
        QMouseEvent clic(QEvent::MouseButtonPress, punto, schede->mapToGlobal(punto), Qt::LeftButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(schede, &clic);
    }
    EXPECT_EQ(f->PC_DOCUMENTO->currentPage(), f->TS_DATI);
    EXPECT_FALSE(f->PC_DOCUMENTO->pageVisible(f->dxTS_TELAIO));
    EXPECT_TRUE(frame("TARGA").isEmpty());
    EXPECT_FALSE(mezzitel.LockedByAnyone(telaio));
    f->PC_DOCUMENTO->setCurrentPage(f->TS_CORPO);
    ASSERT_TRUE(f->Nel_corpo());
    f->DBG_MOV->setFocus();
    f->DBG_MOV->goToRow(1, colonna(f, "DESC"));

    // A new description reaches the line; an empty one is refused.
    press(f->DBG_MOV, Qt::Key_F7);
    f->ED_MDESC->clear();
    f->BT_CONFERMATEL->click();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Specificare la Descrizione del Telaio"));
    EXPECT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_TELAIO);
    f->ED_MDESC->setText(QStringLiteral("SCOOTER 150"));
    f->BT_CONFERMATEL->click();
    b.Go(r);
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("SCOOTER 150"));
    EXPECT_EQ(frame("DESC"), QStringLiteral("SCOOTER 150"));

    // Held by another workstation: the check runs under the hourglass; the
    // wait given up leaves the page closed and the status as it was.
    struct Attesa_telaio : Finestra_blocco
    {
        std::vector<Qt::CursorShape> *cursori = nullptr;
        void Imposta_righe(const QStringList &) override {}
        bool Mostra() override
        {
            const QCursor *c = QApplication::overrideCursor();
            cursori->push_back(c ? c->shape() : Qt::ArrowCursor);
            return true;
        }
        bool Attendi(int) override { return true; }
    };
    std::vector<Qt::CursorShape> cursori;
    const auto finestra = Ganci_lib().finestra_blocco;
    Ganci_lib().finestra_blocco = [&cursori] {
        auto w = std::make_unique<Attesa_telaio>();
        w->cursori = &cursori;
        return w;
    };
    Tabella altra;
    apriTabella(altra, QStringLiteral("MEZZITEL"));
    ASSERT_TRUE(altra.Rlock(telaio));
    press(f->DBG_MOV, Qt::Key_F7);
    altra.Unlock(0);
    Ganci_lib().finestra_blocco = finestra;
    EXPECT_EQ(cursori, std::vector<Qt::CursorShape>{Qt::WaitCursor});
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(f->Nel_corpo());
    EXPECT_EQ(f->SB_INFO->panelText(0), stato);
}

namespace {

// A load causal of vehicles from a supplier.
uint32_t causaleCaricoMezzi(Ambiente_movimenti &e)
{
    return aggiungi(e.causali, {{"DESC", QStringLiteral("CARICO MEZZI")},
                                {"TIPO", QStringLiteral("C")},
                                {"CLI_FOR", QStringLiteral("F")},
                                {"SELARTICO", QStringLiteral("E")},
                                {"CAR_QTA", QStringLiteral("+")},
                                {"GIACENZA", QStringLiteral("+")}});
}

// A vehicle line is sold at the model's list price with its discounts and
// bought at its cost; a gift unit ("IM") of the code is not taken; an article
// line takes the article's class and location, and sold to a customer out
// of stock its lot.
TEST_F(GestioneMovimenti, VehicleAndArticleDataOfALine)
{
    Tabella mezzi;
    apriTabella(mezzi, QStringLiteral("MEZZI"));
    aggiungi(mezzi, {{"CODICE", QStringLiteral("M1")},
                     {"DESC", QStringLiteral("SCOOTER 125")},
                     {"ALIQUOTA", QStringLiteral("22")},
                     {"UNITA_MISU", QStringLiteral("IM")},
                     {"PREZZO", 1000},
                     {"SCONTO_1", 5},
                     {"SCONTO_2", 2},
                     {"COSTO", 800},
                     {"CLASSE", QStringLiteral("MOTO")}});
    modifica(e->articoli, e->a1,
             {{"UBICAZIONE", QStringLiteral("SCAFFALE 3")},
              {"NLOTTO", QStringLiteral("L42")},
              {"CLASSE", QStringLiteral("viti")}});
    e->articoli.Unlock(0);
    const uint32_t vendita = aggiungi(e->causali, {{"DESC", QStringLiteral("VENDITA MEZZI")},
                                                   {"TIPO", QStringLiteral("S")},
                                                   {"CLI_FOR", QStringLiteral("C")},
                                                   {"SELARTICO", QStringLiteral("E")},
                                                   {"SCA_QTA", QStringLiteral("+")},
                                                   {"GIACENZA", QStringLiteral("-")}});
    Tabella &b = f->Movimento().Buffer();
    using Riga = std::tuple<QString, double, double, double, QString, QString>;
    const auto riga = [&] {
        b.Go(f->DBG_MOV->currentRecNo());
        return Riga{b.GetTrimString("ARTICOLO"), b.GetDouble("PREZZO"), b.GetDouble("SCONTO1"),
                    b.GetDouble("SCONTO2"),      b.GetTrimString("UM"), b.GetTrimString("CLASSE")};
    };
    f->ME_DATA_REG->setDate(QDate(2025, 3, 1));
    versoRighe(vendita, "1", "7", 1);
    int r = nuovaRiga();
    ASSERT_TRUE(cella(r, "TIPO", QStringLiteral("M")));
    ASSERT_TRUE(cella(r, "ARTICOLO", QStringLiteral("M1")));
    EXPECT_EQ(riga(), (Riga{"M1", 1000, 5, 2, "", "MOTO"}));
    r = nuovaRiga();
    ASSERT_TRUE(cella(r, "TIPO", QStringLiteral("A")));
    ASSERT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A1")));
    b.Go(f->DBG_MOV->currentRecNo());
    EXPECT_EQ(b.GetTrimString("CLASSE"), QStringLiteral("VITI"));
    EXPECT_EQ(b.GetTrimString("UBICAZIONE"), QStringLiteral("SCAFFALE 3"));
    EXPECT_EQ(b.GetTrimString("NLOTTO"), QStringLiteral("L42"));

    f->Domanda_uscita_attiva = false;
    press(f->DBG_MOV, Qt::Key_F4);
    f->Domanda_uscita_attiva = true;
    f->ME_DATA_REG->setDate(QDate(2025, 3, 1));
    versoRighe(causaleCaricoMezzi(*e), "40", "3");
    r = nuovaRiga();
    ASSERT_TRUE(cella(r, "TIPO", QStringLiteral("M")));
    ASSERT_TRUE(cella(r, "ARTICOLO", QStringLiteral("M1")));
    EXPECT_EQ(riga(), (Riga{"M1", 800, 0, 0, "", "MOTO"}));
    r = nuovaRiga();
    ASSERT_TRUE(cella(r, "TIPO", QStringLiteral("A")));
    ASSERT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A1")));
    b.Go(f->DBG_MOV->currentRecNo());
    EXPECT_TRUE(b.GetTrimString("NLOTTO").isEmpty()); // a load takes no lot
}

// A miscellaneous code brings its price and, on a sale, its three
// discounts; an expense entered by amount brings its price as the amount
// and no unit; a used-goods VAT code is not taken.
TEST_F(GestioneMovimenti, MiscellaneousCodeDataOfALine)
{
    Tabella artvar;
    apriTabella(artvar, QStringLiteral("ARTVAR"));
    aggiungi(artvar, {{"CODICE", QStringLiteral("SP")},
                      {"DESC", QStringLiteral("SPESE INCASSO")},
                      {"UNITA_MISU", QStringLiteral("PZ")},
                      {"ALIQUOTA", QStringLiteral("22")},
                      {"TIPOCODICE", 1},
                      {"TIPOINP", 1},
                      {"PREZZO", 10}});
    aggiungi(artvar, {{"CODICE", QStringLiteral("MC")},
                      {"DESC", QStringLiteral("MINUTERIA")},
                      {"UNITA_MISU", QStringLiteral("PZ")},
                      {"ALIQUOTA", QStringLiteral("MA")},
                      {"PREZZO", 5},
                      {"SCONTO1", 10},
                      {"SCONTO2", 5},
                      {"SCONTO3", 2}});
    modifica(e->tab_mag, 1, {{"ESESCAUSA", QStringLiteral("MA")}});
    e->tab_mag.Unlock(0);
    Tabella &b = f->Movimento().Buffer();
    using Riga = std::tuple<QString, QString, double, double, double, double, double, double>;
    const auto riga = [&](const char *codice) {
        const int r = nuovaRiga();
        EXPECT_TRUE(cella(r, "TIPO", QStringLiteral("V")));
        EXPECT_TRUE(cella(r, "ARTICOLO", QString::fromLatin1(codice))) << codice;
        b.Go(f->DBG_MOV->currentRecNo());
        return Riga{b.GetTrimString("UM"),  b.GetTrimString("IVA"),    b.GetDouble("PREZZO"),  b.GetDouble("SCONTO1"),
                    b.GetDouble("SCONTO2"), b.GetDouble("SCONTOLIST"), b.GetDouble("IMPORTO"), b.GetDouble("IMPIVA")};
    };
    f->ME_DATA_REG->setDate(QDate(2025, 3, 1));
    versoRighe(e->scarico, "1", "7", 1);
    EXPECT_EQ(riga("SP"), (Riga{"", "22", 0, 0, 0, 0, 10, 12.2}));
    EXPECT_EQ(riga("MC"), (Riga{"PZ", "", 5, 10, 5, 2, 0, 0})); // no quantity yet
    EXPECT_DOUBLE_EQ(f->Movimento().totali.tspe, 10);

    f->Domanda_uscita_attiva = false;
    press(f->DBG_MOV, Qt::Key_F4);
    f->Domanda_uscita_attiva = true;
    f->ME_DATA_REG->setDate(QDate(2025, 3, 1));
    versoRighe(e->carico, "40", "3");
    EXPECT_EQ(riga("MC"), (Riga{"PZ", "", 5, 0, 0, 0, 0, 0})); // bought: no discounts
}

// The grid row of a buffer record.
int rigaDelRecord(TFM_GESMOV *f, uint32_t r)
{
    for (int i = 0; i < f->DBG_MOV->rowCount(); ++i) {
        f->DBG_MOV->goToRow(i, 0);
        if (f->DBG_MOV->currentRecNo() == r)
            return i;
    }
    return -1;
}

} // namespace

// The frame cell of a vehicle line: a frame already in stock is refused
// with its reason and the list of available frames follows; a frame not
// yet known is created on a load after the question; Enter on the empty
// cell opens the list at once; on an unload a frame committed by an order
// is refused.
TEST_F(GestioneMovimenti, FrameCellOfAVehicleLine)
{
    Tabella mezzi, mezzitel;
    apriTabella(mezzi, QStringLiteral("MEZZI"));
    apriTabella(mezzitel, QStringLiteral("MEZZITEL"));
    const uint32_t m1 = aggiungi(mezzi, {{"CODICE", QStringLiteral("M1")},
                                         {"DESC", QStringLiteral("SCOOTER 125")},
                                         {"MODELLO", QStringLiteral("SH")},
                                         {"MARCA", QStringLiteral("HONDA")},
                                         {"ALIQUOTA", QStringLiteral("22")}});
    const uint32_t in_giacenza = aggiungi(mezzitel, {{"CODICE", QStringLiteral("M1")},
                                                     {"TELAIO", QStringLiteral("ZAPM0001")},
                                                     {"DESC", QStringLiteral("SCOOTER ROSSO")},
                                                     {"GIACENZA", 1},
                                                     {"IMPEGNATO", 1},
                                                     {"ALIQUOTA", QStringLiteral("22")},
                                                     {"COSTO", 1500}});
    const uint32_t libero = aggiungi(mezzitel, {{"CODICE", QStringLiteral("M1")},
                                                {"TELAIO", QStringLiteral("ZAPM0002")},
                                                {"DESC", QStringLiteral("SCOOTER BLU")},
                                                {"ALIQUOTA", QStringLiteral("22")},
                                                {"COSTO", 1600}});
    int liste = 0;
    uint32_t scelta = 0;
    QString segno;
    Ganci_lib().liste.telai_disponibili = [&](Tabella &t, Parametri_telai_disponibili &p) {
        ++liste;
        segno = p.segno;
        if (scelta == 0)
            return 0;
        t.Go(scelta);
        return int(scelta);
    };
    const uint32_t causale = causaleCaricoMezzi(*e);
    versoRighe(causale, "40", "3");
    const auto riga = [&] {
        return rigaNelBuffer(
            f, {{"TIPO", "M"}, {"ARTICOLO", "M1"}, {"DESC", "SCOOTER 125"}, {"IVA", "22"}, {"RECART", double(m1)}});
    };
    Tabella &b = f->Movimento().Buffer();

    // In stock already: the reason, then the list (nothing chosen).
    const uint32_t r1 = riga();
    const int g1 = rigaDelRecord(f, r1);
    EXPECT_FALSE(cella(g1, "TELAIO", QStringLiteral("zapm0001")));
    EXPECT_EQ(liste, 1);
    EXPECT_EQ(segno, QStringLiteral("+"));
    EXPECT_TRUE(e->servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE !\n\nIl Telaio esiste, ma non può essere selezionato per\nuno dei seguenti "
                       "motivi :\n\n- è già in giacenza")));
    b.Go(r1);
    EXPECT_TRUE(b.GetTrimString("TELAIO").isEmpty());

    // A new frame on a load: No writes nothing, Yes creates it with the
    // model's data and the supplier.
    e->servizi.prompts.answers = {7};
    EXPECT_FALSE(cella(g1, "TELAIO", QStringLiteral("NEW9")));
    EXPECT_EQ(mezzitel.RecCount(), 2u);
    e->servizi.prompts.answers = {6};
    EXPECT_TRUE(cella(g1, "TELAIO", QStringLiteral("NEW9")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nIl Telaio NEW9 non è presente nel Mezzo specificato.\n\nSi "
                                       "vuole associare il nuovo codice al Mezzo :\n\nM1 - SCOOTER 125 ?"));
    mezzitel.Refresh();
    ASSERT_EQ(mezzitel.RecCount(), 3u);
    mezzitel.Go(3);
    EXPECT_EQ(mezzitel.GetTrimString("CODICE"), QStringLiteral("M1"));
    EXPECT_EQ(mezzitel.GetTrimString("TELAIO"), QStringLiteral("NEW9"));
    EXPECT_EQ(mezzitel.GetTrimString("MARCA"), QStringLiteral("HONDA"));
    EXPECT_EQ(mezzitel.GetInteger("MMCC_FOR"), 40);
    EXPECT_EQ(mezzitel.GetInteger("SSSS_FOR"), 3);
    b.Go(r1);
    EXPECT_EQ(b.GetTrimString("TELAIO"), QStringLiteral("NEW9"));
    EXPECT_EQ(b.GetInteger("RECTEL"), 3);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 1);

    // Enter on the empty cell of another line: the list at once; the frame
    // chosen brings its cost, VAT code and description.
    const uint32_t r2 = riga();
    const int g2 = rigaDelRecord(f, r2);
    scelta = libero;
    f->DBG_MOV->setFocus();
    f->DBG_MOV->goToRow(g2, colonna(f, "TELAIO"));
    press(f->DBG_MOV, Qt::Key_Return);
    EXPECT_EQ(liste, 2);
    b.Go(r2);
    EXPECT_EQ(b.GetTrimString("TELAIO"), QStringLiteral("ZAPM0002"));
    EXPECT_EQ(b.GetTrimString("DESC"), QStringLiteral("SCOOTER BLU"));
    EXPECT_EQ(b.GetInteger("RECTEL"), int(libero));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 1);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 1600);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREIVA"), 1952); // 1.600,00 + 22 %
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 1600);

    // A refused frame with nothing chosen from the list takes the frame off
    // the line, with its quantity and prices.
    scelta = 0;
    EXPECT_FALSE(cella(g2, "TELAIO", QStringLiteral("ZAPM0001")));
    EXPECT_EQ(liste, 3);
    b.Go(r2);
    EXPECT_TRUE(b.GetTrimString("TELAIO").isEmpty());
    EXPECT_EQ(b.GetInteger("RECTEL"), 0);
    for (const char *campo : {"QTA", "PREZZO", "PREIVA", "IMPORTO"})
        EXPECT_DOUBLE_EQ(b.GetDouble(campo), 0) << campo;
    pump();
    EXPECT_TRUE(f->DBG_MOV->model()->index(g2, colonna(f, "TELAIO")).data().toString().trimmed().isEmpty());

    // On an unload the frame committed by an order is refused.
    f->Domanda_uscita_attiva = false;
    press(f->DBG_MOV, Qt::Key_F4);
    const uint32_t uscita = aggiungi(e->causali, {{"DESC", QStringLiteral("VENDITA MEZZI")},
                                                  {"TIPO", QStringLiteral("S")},
                                                  {"CLI_FOR", QStringLiteral("C")},
                                                  {"SELARTICO", QStringLiteral("E")},
                                                  {"SCA_QTA", QStringLiteral("+")},
                                                  {"GIACENZA", QStringLiteral("-")}});
    versoRighe(uscita, "1", "7");
    scelta = 0;
    const uint32_t r3 = riga();
    EXPECT_FALSE(cella(rigaDelRecord(f, r3), "TELAIO", QStringLiteral("ZAPM0001")));
    EXPECT_EQ(segno, QStringLiteral("-"));
    EXPECT_TRUE(e->servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE !\n\nIl Telaio esiste, ma non può essere selezionato per\nuno dei seguenti "
                       "motivi :\n\n- è già impegnato da Ordine")));
    (void)in_giacenza;
}

// The unit and VAT code cells: goods given as discount need their VAT code
// and a customer, gifts are refused; a VAT code must be one the movement
// offers and not the used-goods margin code on an article; a new code
// works the VAT-inclusive price out again.
TEST_F(GestioneMovimenti, UnitAndVatCodeCellsOfALine)
{
    Ganci_lib().liste.lista = [](Tabella &, const Parametri_lista &) { return 0; };
    aggiungi(e->tab_iva, {{"CODICE", QStringLiteral("MA")}, {"ESENZIONE", QStringLiteral("ART.36")}});
    modifica(e->tab_mag, 1, {{"ESECARUSA", QStringLiteral("MA")}, {"ESESCAUSA", QStringLiteral("MA")}});
    riapri();
    struct Caso
    {
        const char *nome;
        bool cliente;
        const char *colonna, *valore;
        bool accettato;
        const char *messaggio; // "" = none
        const char *iva;       // the line's VAT code afterwards
    };
    const Caso casi[] = {
        {"sconto merce senza codice iva", true, "UM", "SM", false,
         "ATTENZIONE ! Codice Iva per lo Sconto Merce non specificato in Tabella Magazzino.", "22"},
        {"omaggio", true, "UM", "OM", false, "ATTENZIONE ! Impossibile selezionare Omaggi per la Vendita al Dettaglio",
         "22"},
        {"sconto merce da fornitore", false, "UM", "SM", false,
         "ATTENZIONE ! Impossibile selezionare l'unita di misura SM", "22"},
        {"omaggio imponibile", false, "UM", "im", true, "", "22"},
        {"codice del margine", false, "IVA", "MA", false,
         "ATTENZIONE !\n\nNon è possibile selezionare un Codice soggetto al Margine dei beni Usati\nper gli Articoli o "
         "Articoli Vari.",
         "22"},
        {"codice inesistente", false, "IVA", "99", false, "", "22"},
        {"altro codice", false, "IVA", "10", true, "", "10"},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        f->Domanda_uscita_attiva = false;
        press(f->AE_CAUSALE, Qt::Key_F4);
        if (c.cliente)
            versoRighe(e->scarico, "1", "7", 1);
        else
            versoRighe(e->carico, "40", "3");
        const uint32_t r = rigaNelBuffer(
            f,
            {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"RECART", double(e->a1)}, {"IVA", "22"}, {"QTA", 2}, {"PREZZO", 10}});
        const size_t prima = e->servizi.prompts.calls.size();
        EXPECT_EQ(cella(rigaDelRecord(f, r), c.colonna, QString::fromLatin1(c.valore)), c.accettato);
        if (*c.messaggio) {
            EXPECT_EQ(ultimo(), QString::fromUtf8(c.messaggio));
        } else {
            EXPECT_EQ(e->servizi.prompts.calls.size(), prima);
        }
        Tabella &b = f->Movimento().Buffer();
        b.Go(r);
        EXPECT_EQ(b.GetTrimString("IVA"), QString::fromLatin1(c.iva));
        if (QByteArray(c.valore) == "10") {
            EXPECT_DOUBLE_EQ(b.GetDouble("PREIVA"), 11); // 10,00 + 10 %
        }
        if (QByteArray(c.valore) == "im") {
            EXPECT_TRUE(b.GetTrimString("UM").isEmpty());
        }
    }

    // With the goods-discount code set, a customer's line takes it.
    modifica(e->tab_mag, 1, {{"SCO_MERCE", QStringLiteral("10")}});
    riapri();
    versoRighe(e->scarico, "1", "7", 1);
    const uint32_t r = rigaNelBuffer(
        f, {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"RECART", double(e->a1)}, {"IVA", "22"}, {"QTA", 2}, {"PREZZO", 10}});
    EXPECT_DOUBLE_EQ(f->Movimento().totali.tmer, 20);
    EXPECT_TRUE(cella(rigaDelRecord(f, r), "UM", QStringLiteral("sm")));
    Tabella &b = f->Movimento().Buffer();
    b.Go(r);
    EXPECT_EQ(b.GetTrimString("UM"), QStringLiteral("SM"));
    EXPECT_EQ(b.GetTrimString("IVA"), QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(f->Movimento().totali.tmer, 0); // in no running total
}

// A causal posting to goods accounts refuses a line other than an article
// without its account, or with one missing from the chart of accounts.
TEST_F(GestioneMovimenti, GoodsAccountOfEveryLineButArticles)
{
    Tabella artvar, piacon;
    apriTabella(artvar, QStringLiteral("ARTVAR"));
    apriTabella(piacon, QStringLiteral("PIACON"));
    const uint32_t sp = aggiungi(
        artvar,
        {{"CODICE", QStringLiteral("SP")}, {"DESC", QStringLiteral("MINUTERIA")}, {"ALIQUOTA", QStringLiteral("22")}});
    const uint32_t causale = aggiungi(e->causali, {{"DESC", QStringLiteral("CARICO CONTABILE")},
                                                   {"TIPO", QStringLiteral("C")},
                                                   {"CLI_FOR", QStringLiteral("F")},
                                                   {"CAR_QTA", QStringLiteral("+")},
                                                   {"GIACENZA", QStringLiteral("+")},
                                                   {"CAR_VALORE", QStringLiteral("+")},
                                                   {"MERCI", QStringLiteral("S")}});
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    campo(f->AE_CAUSALE, QString::number(causale));
    f->CB_DEP_ENTRA->setCurrentIndex(1);
    campo(f->AE_N_DOCUMENT, QStringLiteral("88"));
    f->ME_DATA_DOC->setDate(QDate(2025, 3, 8));
    versoRighe(causale, "40", "3");
    // An article line needs no account here; a transport charge neither.
    rigaNelBuffer(
        f, {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"RECART", double(e->a1)}, {"IVA", "22"}, {"QTA", 1}, {"PREZZO", 4}});
    const uint32_t r = rigaNelBuffer(f, {{"TIPO", "V"},
                                         {"ARTICOLO", "SP"},
                                         {"DESC", "MINUTERIA"},
                                         {"RECART", double(sp)},
                                         {"IVA", "22"},
                                         {"QTA", 1},
                                         {"PREZZO", 5}});
    press(f->DBG_MOV, Qt::Key_F9);
    press(f->AE_CAUSALE, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice SP con codice merci/spese non specificato"));
    EXPECT_EQ(f->Movimento().Buffer().RecCount(), 2u);
    Tabella &b = f->Movimento().Buffer();
    b.Go(r);
    b.ReplaceDouble("MMCC_MERCI", 60);
    b.ReplaceDouble("SSSS_MERCI", 1);
    b.Commit();
    press(f->AE_CAUSALE, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice SP con codice merci/spese errato o inesistente"));
    e->movmag.Refresh();
    EXPECT_EQ(e->movmag.RecCount(), 0u);
    aggiungi(piacon, {{"PC_MMCC", 60}, {"PC_SSSS", 1}, {"PC_DESCRIZ", QStringLiteral("MERCI C/ACQUISTI")}});
    press(f->AE_CAUSALE, Qt::Key_F10);
    EXPECT_EQ(f->Movimento().Buffer().RecCount(), 0u) << ultimo().toStdString();
    e->movmag.Refresh();
    EXPECT_EQ(e->movmag.RecCount(), 1u);
}

// A finished line goes to the next one through its description column
// (onto the kind column without DISCOTRA);
// Down on the last row opens a new line after a filled one and stays on a
// blank one; on a retail sale Down also stores an open cell first.
TEST_F(GestioneMovimenti, StartColumnThroughTheDescriptionAndDownOnTheLastRow)
{
    versoRighe(e->carico, "40", "3");
    rigaNelBuffer(f, {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"DESC", "VITE"}, {"NLOTTO", "L1"}});
    QStringList visti;
    QObject::connect(f->DBG_MOV->selectionModel(), &QItemSelectionModel::currentChanged, f, [&](const QModelIndex &i) {
        if (i.isValid())
            visti << f->DBG_MOV->gridModel()->columns()[size_t(i.column())].field;
    });
    f->DBG_MOV->setFocus();
    f->DBG_MOV->goToRow(0, colonna(f, "NLOTTO"));
    visti.clear();
    press(f->DBG_MOV, Qt::Key_Return);
    ASSERT_EQ(f->DBG_MOV->rowCount(), 2);
    ASSERT_GE(visti.size(), 2);
    EXPECT_EQ(visti.mid(visti.size() - 2), (QStringList{QStringLiteral("DESC"), QStringLiteral("TIPO")}));

    // On the blank new line Down stays; on the first row it moves down.
    press(f->DBG_MOV, Qt::Key_Down);
    EXPECT_EQ(f->DBG_MOV->rowCount(), 2);
    EXPECT_EQ(f->DBG_MOV->currentIndex().row(), 1);
    f->DBG_MOV->goToRow(0, colonna(f, "QTA"));
    press(f->DBG_MOV, Qt::Key_Down);
    EXPECT_EQ(f->DBG_MOV->currentIndex().row(), 1);
    EXPECT_EQ(f->DBG_MOV->rowCount(), 2);
    // A filled last line: Down opens the next one on the start column.
    Tabella &b = f->Movimento().Buffer();
    b.Go(f->DBG_MOV->currentRecNo());
    b.ReplaceString("ARTICOLO", QStringLiteral("A2"));
    b.Commit();
    f->DBG_MOV->reload();
    f->DBG_MOV->goToRow(1, colonna(f, "QTA"));
    visti.clear();
    press(f->DBG_MOV, Qt::Key_Down);
    EXPECT_EQ(f->DBG_MOV->rowCount(), 3);
    EXPECT_EQ(f->DBG_MOV->currentIndex().row(), 2);
    EXPECT_EQ(campoCorrente(f), QStringLiteral("TIPO"));
    EXPECT_TRUE(visti.contains(QStringLiteral("DESC")));

    // Retail: the open price cell is stored, then the new line.
    f->Domanda_uscita_attiva = false;
    press(f->DBG_MOV, Qt::Key_F4);
    versoRighe(e->vendita, "1", "7");
    const uint32_t r =
        rigaNelBuffer(f, {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"RECART", double(e->a1)}, {"IVA", "22"}, {"QTA", 1}});
    f->DBG_MOV->setFocus();
    f->DBG_MOV->goToRow(0, colonna(f, "PREIVA"));
    f->DBG_MOV->edit(f->DBG_MOV->currentIndex());
    ASSERT_TRUE(f->DBG_MOV->editorOpen());
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    editor->setText(QStringLiteral("12,20"));
    press(editor, Qt::Key_Down);
    pump();
    EXPECT_FALSE(f->DBG_MOV->editorOpen());
    b.Go(r);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREIVA"), 12.2);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 10); // 12,20 / 1,22
    EXPECT_EQ(f->DBG_MOV->rowCount(), 2);
    EXPECT_EQ(f->DBG_MOV->currentIndex().row(), 1);
    EXPECT_EQ(campoCorrente(f), QStringLiteral("TIPO"));
}

// The price list of an outgoing movement: the customer's list comes with
// him; another list asks before re-pricing the article lines (lines taken
// from orders keep theirs); a load never re-prices.
TEST_F(GestioneMovimenti, PriceListChangeRepricesTheArticleLines)
{
    modifica(e->articoli, e->a1, {{"PREZZO_2", 8}, {"SCONTOL_2", 5}});
    Tabella clienti;
    apriTabella(clienti, QStringLiteral("CLIENTI"));
    modifica(clienti, 1, {{"LISTINO", 2}});
    riapri();
    const auto listino = [&](int indice) {
        f->CB_LISTINO->setCurrentIndex(indice);
        emit f->CB_LISTINO->activated(indice);
        pump();
    };
    Movimento_magazzino &m = f->Movimento();
    versoRighe(e->scarico, "1", "7", 1);
    EXPECT_EQ(f->CB_LISTINO->currentIndex(), 1);
    EXPECT_EQ(m.testata.listino, 2);
    // A typed code takes list 2: 2 x 8,00 less 5 % = 15,20.
    const int g = nuovaRiga();
    ASSERT_TRUE(cella(g, "ARTICOLO", QStringLiteral("A1")));
    Tabella &b = m.Buffer();
    const uint32_t r = f->DBG_MOV->currentRecNo();
    b.Go(r);
    b.ReplaceDouble("QTA", 2);
    b.Commit();
    m.Importo_dettaglio('-');
    m.Calcola_importo_riga();
    m.Importo_dettaglio('+');
    b.Go(r);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 8);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 15.2);

    // List 1, answered No: nothing changes but the list. The question
    // comes at the first line taken, its count on the status bar.
    e->servizi.prompts.answers = {7};
    QString dettaglio;
    e->servizi.prompts.onCall = [&](const ui::PromptCall &) { dettaglio = f->SB_INFO->panelText(1); };
    listino(0);
    e->servizi.prompts.onCall = {};
    EXPECT_EQ(dettaglio, QStringLiteral(" Dettaglio ") + QString::number(r) + QStringLiteral(" di ") +
                             QString::number(b.RecCount()));
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nVARIAZIONE LISTINO.\n\nN° LISTINO PRECEDENTE : 2\nN° LISTINO "
                                       "SELEZIONATO : 1\n\nSI VOGLIONO RICALCOLARE I PREZZI E LE % DI SCONTO E "
                                       "PROVVIGIONE ?"));
    b.Go(r);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 8);
    EXPECT_EQ(m.testata.listino, 1);
    // List 2 again, then list 1 with Yes: 2 x 9,50 = 19,00.
    e->servizi.prompts.answers = {6};
    listino(1);
    e->servizi.prompts.answers = {6};
    listino(0);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nVariato solo un ARTICOLO."));
    b.Go(r);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 9.5);
    EXPECT_DOUBLE_EQ(b.GetDouble("SCONTOLIST"), 0);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPORTO"), 19);
    EXPECT_DOUBLE_EQ(m.totali.tmer, 19);
    // The header's preview shows the new price and amount.
    ASSERT_EQ(f->DTL_DETTAGLIO->topLevelItemCount(), 1);
    EXPECT_EQ(f->DTL_DETTAGLIO->topLevelItem(0)->text(7), QStringLiteral("9,5000"));
    EXPECT_EQ(f->DTL_DETTAGLIO->topLevelItem(0)->text(8), QStringLiteral("19,00"));
    // The list already applied: nothing at all, the status bar as it was.
    f->SB_INFO->setPanelText(1, QStringLiteral(" Altro"));
    const size_t domande = e->servizi.prompts.calls.size();
    listino(0);
    EXPECT_EQ(e->servizi.prompts.calls.size(), domande);
    EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Altro"));

    // Only order lines: the notice without the question.
    f->Domanda_uscita_attiva = false;
    press(f->DBG_MOV, Qt::Key_F4);
    versoRighe(e->scarico, "1", "7", 1);
    rigaNelBuffer(f, {{"TIPO", "A"},
                      {"ARTICOLO", "A1"},
                      {"RECART", double(e->a1)},
                      {"IVA", "22"},
                      {"QTA", 1},
                      {"PREZZO", 7},
                      {"ORDINE", 5}});
    size_t prima = e->servizi.prompts.calls.size();
    listino(0);
    EXPECT_EQ(e->servizi.prompts.calls.size(), prima + 1);
    EXPECT_TRUE(ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nNel selezionare un Listino diverso")));
    b.Go(1);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 7);

    // A load does nothing.
    press(f->DBG_MOV, Qt::Key_F4);
    versoRighe(e->carico, "40", "3");
    rigaNelBuffer(
        f, {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"RECART", double(e->a1)}, {"IVA", "22"}, {"QTA", 1}, {"PREZZO", 4}});
    prima = e->servizi.prompts.calls.size();
    listino(2);
    EXPECT_EQ(e->servizi.prompts.calls.size(), prima);
    EXPECT_EQ(m.testata.listino, 3);
}

// The lookup buttons of the frame page: owner, supplier, revenue account
// and VAT code chosen from their lists; a supplier not chosen empties the
// codes.
TEST_F(GestioneMovimenti, FramePageLookupButtons)
{
    Tabella mezzitel, clienti, fornitori;
    apriTabella(mezzitel, QStringLiteral("MEZZITEL"));
    apriTabella(clienti, QStringLiteral("CLIENTI"));
    apriTabella(fornitori, QStringLiteral("FORNITOR"));
    const uint32_t telaio = aggiungi(mezzitel, {{"CODICE", QStringLiteral("M1")},
                                                {"TELAIO", QStringLiteral("ZAPM1234")},
                                                {"DESC", QStringLiteral("SCOOTER 125")},
                                                {"ALIQUOTA", QStringLiteral("22")},
                                                {"PREZZO", 1000},
                                                {"PREZZOLOR", 1220}});
    versoRighe(causaleCaricoMezzi(*e), "40", "3");
    rigaNelBuffer(f, {{"TIPO", "M"},
                      {"ARTICOLO", "M1"},
                      {"DESC", "SCOOTER 125"},
                      {"TELAIO", "ZAPM1234"},
                      {"RECTEL", double(telaio)}});
    f->DBG_MOV->setFocus();
    f->DBG_MOV->goToRow(0, colonna(f, "DESC"));
    press(f->DBG_MOV, Qt::Key_F7);
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_TELAIO);

    uint32_t cliente = 1, fornitore = 1;
    Ganci_lib().liste.clienti = [&](Tabella &t) {
        t.Go(cliente);
        return int(cliente);
    };
    Ganci_lib().liste.fornitori = [&](Tabella &t) {
        if (fornitore == 0)
            return 0;
        t.Go(fornitore);
        return int(fornitore);
    };
    Ganci_lib().liste.lista = [&](Tabella &t, const Parametri_lista &) {
        t.SetOrder(1);
        return t.Seek(QStringLiteral("10  ")) ? int(t.RecNo()) : 0;
    };
    f->BTR_CLIENTETEL->click();
    EXPECT_EQ(f->ED_MPROPRIETA->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(f->AE_MMMCC->text().trimmed(), QStringLiteral("1"));
    EXPECT_EQ(f->AE_MSSSS->text().trimmed(), QStringLiteral("7"));
    EXPECT_EQ(QApplication::focusWidget(), f->AE_MSSSS);

    f->BTR_MCSSFOR->click();
    EXPECT_EQ(f->AE_MMCC_FOR->text().trimmed(), QStringLiteral("40"));
    EXPECT_EQ(f->AE_SSSS_FOR->text().trimmed(), QStringLiteral("3"));
    EXPECT_EQ(f->LB_D_MCSS_FOR->text(), QStringLiteral("FERRAMENTA SPA"));
    EXPECT_EQ(QApplication::focusWidget(), f->AE_SSSS_FOR);
    fornitore = 0;
    f->BTR_MCSSFOR->click();
    EXPECT_TRUE(f->AE_MMCC_FOR->text().trimmed().isEmpty());
    EXPECT_TRUE(f->LB_D_MCSS_FOR->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), f->AE_MMCC_FOR);

    // VAT 10 %: the gross price follows the net one, 1.000,00 + 10 %.
    f->BTR_ALIQUOTA->click();
    EXPECT_EQ(f->ED_ALIQUOTA->text(), QStringLiteral("10"));
    EXPECT_EQ(f->AE_MPREZZOLOR->text(), QStringLiteral("1100,00"));
    EXPECT_EQ(QApplication::focusWidget(), f->ED_ALIQUOTA);
    f->BT_CONFERMATEL->click();
    mezzitel.Refresh();
    mezzitel.Go(telaio);
    EXPECT_EQ(mezzitel.GetTrimString("ALIQUOTA"), QStringLiteral("10"));
    EXPECT_EQ(mezzitel.GetInteger("MMCC"), 1);
    EXPECT_EQ(mezzitel.GetInteger("MMCC_FOR"), 0);
}

// The frame page looks up its owner and supplier in the tables of the
// movement's party: they go back to the party afterwards. An owner list
// closed without a choice keeps the owner.
TEST_F(GestioneMovimenti, FramePageKeepsThePartyAndTheOwner)
{
    Tabella mezzitel, fornitori;
    apriTabella(mezzitel, QStringLiteral("MEZZITEL"));
    apriTabella(fornitori, QStringLiteral("FORNITOR"));
    fornitori.SetOrder(1);
    ASSERT_TRUE(fornitori.Seek(QStringLiteral("  40   3")));
    const uint32_t partner = fornitori.RecNo();
    const uint32_t altro =
        aggiungi(fornitori, {{"MMCC", 40}, {"SSSS", 9}, {"RAG_SOC", QStringLiteral("CICLI ROSSI SRL")}});
    const uint32_t telaio = aggiungi(mezzitel, {{"CODICE", QStringLiteral("M1")},
                                                {"TELAIO", QStringLiteral("ZAPM1234")},
                                                {"DESC", QStringLiteral("SCOOTER 125")},
                                                {"MMCC", 1},
                                                {"SSSS", 7},
                                                {"MMCC_FOR", 40},
                                                {"SSSS_FOR", 9}});
    versoRighe(causaleCaricoMezzi(*e), "40", "3");
    rigaNelBuffer(f, {{"TIPO", "M"},
                      {"ARTICOLO", "M1"},
                      {"DESC", "SCOOTER 125"},
                      {"TELAIO", "ZAPM1234"},
                      {"RECTEL", double(telaio)}});
    Tabella &suppliers = f->Movimento().Tabella_di(QStringLiteral("FORNITOR"));
    f->DBG_MOV->setFocus();
    f->DBG_MOV->goToRow(0, colonna(f, "DESC"));
    press(f->DBG_MOV, Qt::Key_F7);
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_TELAIO);
    EXPECT_EQ(f->LB_D_MCSS_FOR->text(), QStringLiteral("CICLI ROSSI SRL"));
    EXPECT_EQ(suppliers.RecNo(), partner);

    // Another supplier typed, then the frame's one again: found, named, the
    // table back on the party.
    campo(f->AE_SSSS_FOR, QStringLiteral("3"));
    EXPECT_EQ(f->LB_D_MCSS_FOR->text(), QStringLiteral("FERRAMENTA SPA"));
    campo(f->AE_SSSS_FOR, QStringLiteral("9"));
    EXPECT_EQ(f->LB_D_MCSS_FOR->text(), QStringLiteral("CICLI ROSSI SRL"));
    EXPECT_EQ(suppliers.RecNo(), partner);
    EXPECT_NE(partner, altro);

    bool aperta = false;
    const auto lista_clienti = Ganci_lib().liste.clienti;
    Ganci_lib().liste.clienti = [&](Tabella &) {
        aperta = true;
        return 0;
    };
    f->BTR_CLIENTETEL->click();
    Ganci_lib().liste.clienti = lista_clienti;
    EXPECT_TRUE(aperta);
    EXPECT_EQ(f->AE_MMMCC->text().trimmed(), QStringLiteral("1"));
    EXPECT_EQ(f->AE_MSSSS->text().trimmed(), QStringLiteral("7"));
    EXPECT_EQ(f->ED_MPROPRIETA->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(QApplication::focusWidget(), f->AE_MSSSS);
    f->BT_CONFERMATEL->click();
    mezzitel.Refresh();
    mezzitel.Go(telaio);
    EXPECT_EQ(mezzitel.GetInteger("MMCC"), 1);
    EXPECT_EQ(mezzitel.GetInteger("SSSS"), 7);
    EXPECT_EQ(mezzitel.GetInteger("SSSS_FOR"), 9);
}

// An owner pair that is no customer opens the customers' list; closed
// without a choice it changes nothing. The numbers take their lengths.
TEST_F(GestioneMovimenti, FramePageUnknownOwnerAndNumberLengths)
{
    Tabella mezzitel;
    apriTabella(mezzitel, QStringLiteral("MEZZITEL"));
    const uint32_t telaio = aggiungi(mezzitel, {{"CODICE", QStringLiteral("M1")},
                                                {"TELAIO", QStringLiteral("ZAPM1234")},
                                                {"DESC", QStringLiteral("SCOOTER 125")},
                                                {"MMCC", 1},
                                                {"SSSS", 7}});
    versoRighe(causaleCaricoMezzi(*e), "40", "3");
    rigaNelBuffer(f, {{"TIPO", "M"},
                      {"ARTICOLO", "M1"},
                      {"DESC", "SCOOTER 125"},
                      {"TELAIO", "ZAPM1234"},
                      {"RECTEL", double(telaio)}});
    f->DBG_MOV->setFocus();
    f->DBG_MOV->goToRow(0, colonna(f, "DESC"));
    press(f->DBG_MOV, Qt::Key_F7);
    ASSERT_EQ(f->PC_DOCUMENTO->currentPage(), f->dxTS_TELAIO);

    const struct
    {
        ui::AlignEdit *campo;
        const char *digitato, *tenuto;
    } casi[] = {{f->AE_MKM, "12345678", "123456"},
                {f->AE_MANNO, "202456", "2024"},
                {f->AE_MCILINDRATA, "125000", "1250"},
                // 15 with the comma and two decimals: twelve whole digits.
                {f->AE_MPREZZO, "12345678901234567", "123456789012"}};
    for (const auto &c : casi) {
        focusOn(c.campo);
        c.campo->clear();
        type(c.campo, QString::fromLatin1(c.digitato));
        EXPECT_EQ(c.campo->text(), QString::fromLatin1(c.tenuto)) << c.campo->objectName().toStdString();
    }

    int aperture = 0;
    const auto lista_clienti = Ganci_lib().liste.clienti;
    Ganci_lib().liste.clienti = [&](Tabella &) {
        ++aperture;
        return 0;
    };
    campo(f->AE_MSSSS, QStringLiteral("99"));
    Ganci_lib().liste.clienti = lista_clienti;
    EXPECT_EQ(aperture, 1);
    EXPECT_EQ(f->AE_MMMCC->text().trimmed(), QStringLiteral("1"));
    EXPECT_EQ(f->AE_MSSSS->text().trimmed(), QStringLiteral("99"));
    EXPECT_EQ(f->ED_MPROPRIETA->text(), QStringLiteral("MARIO BIANCHI"));
}

// " Ricerca le schede officina": an open job sheet chosen from the list is
// taken in with its customer and lines; a number typed that is no open
// sheet opens the list too.
TEST_F(GestioneMovimenti, JobSheetChosenFromItsList)
{
    Tabella officina, offmov;
    apriTabella(officina, QStringLiteral("OFFICINA"));
    apriTabella(offmov, QStringLiteral("OFFMOV"));
    const uint32_t causale = aggiungi(e->causali, {{"DESC", QStringLiteral("SCARICO OFFICINA")},
                                                   {"TIPO", QStringLiteral("S")},
                                                   {"CLI_FOR", QStringLiteral("C")},
                                                   {"OFFICINA", QStringLiteral("S")},
                                                   {"SCA_QTA", QStringLiteral("+")},
                                                   {"GIACENZA", QStringLiteral("-")}});
    aggiungi(officina, {{"NUMERO", 7},
                        {"DATA", QDate(2025, 3, 1)},
                        {"CODCAUSA", 3},
                        {"MMCC", 1},
                        {"SSSS", 7},
                        {"STATO", QStringLiteral("F")}});
    const uint32_t aperta =
        aggiungi(officina, {{"NUMERO", 12}, {"DATA", QDate(2025, 3, 2)}, {"CODCAUSA", 3}, {"MMCC", 1}, {"SSSS", 7}});
    aggiungi(offmov, {{"NUMERO", 12},
                      {"DATA", QDate(2025, 3, 2)},
                      {"CODCAUSA", 3},
                      {"TIPO", QStringLiteral("A")},
                      {"ARTICOLO", QStringLiteral("A2")},
                      {"DESC", QStringLiteral("BULLONE M8")},
                      {"IVA", QStringLiteral("10")},
                      {"QTA", 2},
                      {"PREZZO", 20},
                      {"IMPORTO", 40}});
    int liste = 0;
    uint32_t scelta = 0;
    Ganci_lib().liste_documenti[Lista_documenti::SchedeOfficina] = [&](Parametri_lista_documenti &p) {
        ++liste;
        if (scelta == 0)
            return 0;
        p.testate->Go(scelta);
        return int(scelta);
    };
    f->ME_DATA_REG->setDate(QDate(2025, 3, 12));
    campo(f->AE_CAUSALE, QString::number(causale));
    f->CB_DEP_ESCE->setCurrentIndex(1);
    ASSERT_TRUE(f->AE_N_LAVOFFIC->isEnabled());
    // The closed sheet typed: the list, nothing chosen.
    campo(f->AE_N_LAVOFFIC, QStringLiteral("7"));
    EXPECT_EQ(liste, 1);
    EXPECT_TRUE(f->AE_N_LAVOFFIC->text().trimmed().isEmpty());
    EXPECT_EQ(f->Movimento().Buffer().RecCount(), 0u);

    // The causal is applied again when the sheet is taken: a document
    // number typed before is dropped, and the sheet's exit deposit (none
    // here) replaces the one chosen.
    ASSERT_TRUE(f->AE_N_DOCUMENT->isEnabled());
    campo(f->AE_N_DOCUMENT, QStringLiteral("55"));
    ASSERT_EQ(f->AE_N_DOCUMENT->text().trimmed(), QStringLiteral("55"));
    scelta = aperta;
    f->BTR_OFFICINA->click();
    Ganci_lib().liste_documenti[Lista_documenti::SchedeOfficina] = {};
    EXPECT_EQ(liste, 2);
    ASSERT_EQ(f->Movimento().Buffer().RecCount(), 1u) << ultimo().toStdString();
    EXPECT_TRUE(f->AE_N_DOCUMENT->text().trimmed().isEmpty());
    EXPECT_EQ(f->CB_DEP_ESCE->currentIndex(), 0);
    EXPECT_EQ(f->DTL_DETTAGLIO->topLevelItemCount(), 1); // the header's preview too
    EXPECT_EQ(f->AE_N_LAVOFFIC->value(), 12);
    EXPECT_EQ(f->AE_MMCC->value(), 1);
    EXPECT_EQ(f->AE_SSSS->value(), 7);
    EXPECT_EQ(f->LB_D_CLIFOR->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_DOUBLE_EQ(f->Movimento().totali.tmer, 40); // 2 x 20,00

    // A sheet of a customer not on file: refused while it loads.
    aggiungi(officina, {{"NUMERO", 14}, {"DATA", QDate(2025, 3, 2)}, {"CODCAUSA", 3}, {"MMCC", 1}, {"SSSS", 99}});
    officina.Unlock(0);
    QString stato;
    Qt::CursorShape cursore = Qt::ArrowCursor;
    e->servizi.prompts.onCall = [&](const ui::PromptCall &) {
        stato = f->SB_INFO->panelText(0);
        const QCursor *k = QApplication::overrideCursor();
        cursore = k ? k->shape() : Qt::ArrowCursor;
    };
    campo(f->AE_N_LAVOFFIC, QStringLiteral("14"));
    e->servizi.prompts.onCall = {};
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE !\n\nCliente inesistente.\n\nImpossibile selezionare la Scheda Officina."));
    // Told while the sheet loads, under the hourglass; the cursor back after.
    EXPECT_EQ(stato, QStringLiteral(" Caricamento Scheda in corso ..."));
    EXPECT_EQ(cursore, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A saved job sheet handed over by its own form (" Scarico", " Vendita"):
// taken into a new movement of the unload causal with its customer and
// lines; a causal that takes no sheets refuses it.
TEST_F(GestioneMovimenti, JobSheetHandedOverByItsForm)
{
    Tabella officina, offmov;
    apriTabella(officina, QStringLiteral("OFFICINA"));
    apriTabella(offmov, QStringLiteral("OFFMOV"));
    const uint32_t causale = aggiungi(e->causali, {{"DESC", QStringLiteral("SCARICO OFFICINA")},
                                                   {"TIPO", QStringLiteral("S")},
                                                   {"CLI_FOR", QStringLiteral("C")},
                                                   {"OFFICINA", QStringLiteral("S")},
                                                   {"SCA_QTA", QStringLiteral("+")},
                                                   {"GIACENZA", QStringLiteral("-")}});
    const uint32_t altra = aggiungi(e->causali, {{"DESC", QStringLiteral("SCARICO")},
                                                 {"TIPO", QStringLiteral("S")},
                                                 {"SCA_QTA", QStringLiteral("+")},
                                                 {"GIACENZA", QStringLiteral("-")}});
    e->causali.Unlock(0);
    const uint32_t scheda =
        aggiungi(officina, {{"NUMERO", 12}, {"DATA", QDate(2025, 3, 2)}, {"CODCAUSA", 3}, {"MMCC", 1}, {"SSSS", 7}});
    aggiungi(offmov, {{"NUMERO", 12},
                      {"DATA", QDate(2025, 3, 2)},
                      {"CODCAUSA", 3},
                      {"TIPO", QStringLiteral("A")},
                      {"ARTICOLO", QStringLiteral("A2")},
                      {"DESC", QStringLiteral("BULLONE M8")},
                      {"IVA", QStringLiteral("10")},
                      {"QTA", 2},
                      {"PREZZO", 20},
                      {"IMPORTO", 40}});
    officina.Unlock(0);
    offmov.Unlock(0);
    Imposta_oggi(QDate(2025, 3, 12));
    struct Ripristino
    {
        ~Ripristino() { Imposta_oggi({}); }
    } ripristino;
    EXPECT_FALSE(f->Carica_scheda_officina(int(altra), scheda));
    EXPECT_EQ(f->Movimento().Buffer().RecCount(), 0u);
    // A new movement begun by hand starts over before the sheet comes in.
    f->ME_DATA_REG->setDate(QDate(2025, 3, 5));
    f->AE_N_DOCUMENT->setValue(55);
    ASSERT_TRUE(f->Carica_scheda_officina(int(causale), scheda)) << ultimo().toStdString();
    EXPECT_EQ(f->ME_DATA_REG->date(), QDate(2025, 3, 12));
    EXPECT_EQ(int(f->AE_N_DOCUMENT->value()), 0);
    EXPECT_EQ(int(f->AE_CAUSALE->value()), int(causale));
    EXPECT_EQ(f->AE_N_LAVOFFIC->value(), 12);
    EXPECT_EQ(f->LB_D_CLIFOR->text(), QStringLiteral("MARIO BIANCHI"));
    ASSERT_EQ(f->Movimento().Buffer().RecCount(), 1u);
    EXPECT_DOUBLE_EQ(f->Movimento().totali.tmer, 40); // 2 x 20,00
}

// Ctrl+P: the article's average sale prices of the working year, for all
// customers and for the movement's customer.
TEST_F(GestioneMovimenti, CtrlPShowsTheAverageSalePrices)
{
    const int anno = Sessione_corrente().Anno_lavoro;
    Sessione_corrente().Anno_lavoro = 2025;
    struct Ripristino
    {
        int anno;
        ~Ripristino() { Sessione_corrente().Anno_lavoro = anno; }
    } ripristino{anno};
    for (auto [giorno, qta, importo, ssss] : {std::tuple{3, 2.0, 20.0, 7}, std::tuple{20, 1.0, 13.0, 8}})
        aggiungi(e->movdet, {{"TIPO", QStringLiteral("A")},
                             {"TIPOMOV", QStringLiteral("V")},
                             {"ARTICOLO", QStringLiteral("A1")},
                             {"CAUSALE", double(e->vendita)},
                             {"DATA_REG", QDate(2025, 3, giorno)},
                             {"QTA", qta},
                             {"IMPORTONET", importo},
                             {"MMCC", 1},
                             {"SSSS", ssss}});
    std::optional<Statistica_articolo> vista;
    Ganci_lib().liste.statistica_articolo = [&](const Statistica_articolo &s) { vista = s; };
    // The name is the header's partner field, not the label with its additions.
    Tabella clienti;
    apriTabella(clienti, QStringLiteral("CLIENTI"));
    modifica(clienti, 1, {{"DE_AGG1", QStringLiteral("E FIGLI")}});
    versoRighe(e->scarico, "1", "7", 1);
    ASSERT_EQ(f->LB_D_CLIFOR->text(), QStringLiteral("MARIO BIANCHI E FIGLI"));
    rigaNelBuffer(f, {{"TIPO", "A"}, {"ARTICOLO", "A1"}, {"DESC", "VITE 6X40"}, {"RECART", double(e->a1)}});
    f->DBG_MOV->setFocus();
    f->DBG_MOV->goToRow(0, colonna(f, "DESC"));
    press(f->DBG_MOV, Qt::Key_P, Qt::ControlModifier);
    ASSERT_TRUE(vista.has_value()) << ultimo().toStdString();
    EXPECT_EQ(vista->codice, QStringLiteral("A1"));
    EXPECT_EQ(vista->tipo, 1);
    EXPECT_EQ(vista->mmcc, 1);
    EXPECT_EQ(vista->ssss, 7);
    EXPECT_EQ(vista->nominativo, QStringLiteral("MARIO BIANCHI"));
    const auto marzo = [](const std::vector<Riga_statistica> &righe) {
        for (const Riga_statistica &r : righe)
            if (r.anno == 2025)
                return std::pair{r.p[2], r.q[2]};
        return std::pair{-1.0, -1.0};
    };
    // (20,00 + 13,00) / 3 = 11,00 for all; 20,00 / 2 = 10,00 for the customer.
    EXPECT_EQ(marzo(vista->generale), (std::pair{11.0, 3.0}));
    EXPECT_EQ(marzo(vista->partner), (std::pair{10.0, 2.0}));
}

// A stored movement keeps its causal: the field is read-only once loaded,
// and a causal changed behind the form's back is refused by the save, so
// the stored lines are never reversed with another causal's signs.
TEST_F(GestioneMovimenti, TheCausalOfAStoredMovementIsReadOnly)
{
    {
        // Another workstation's work area: the form holds this one's buffer.
        e->area.Postazione(1);
        Movimento_magazzino m;
        ASSERT_TRUE(m.Apri());
        Ambiente_movimenti::caricoFornitore(m, *e);
        ASSERT_TRUE(m.Salva());
    }
    const double giacenza = e->valore(e->articoli, e->a1, "GIACENZA");
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    campo(f->AE_N_REGISTRA, QStringLiteral("1"));
    ASSERT_TRUE(f->Caricato);
    EXPECT_FALSE(f->AE_CAUSALE->isEnabled());
    // The causal of another kind applied anyway: the save refuses it.
    ASSERT_TRUE(f->Movimento().Applica_causale(int(e->scarico)));
    f->Movimento().testata.causale = int(e->scarico);
    press(f->AE_N_DOCUMENT, Qt::Key_F10);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! La Causale di un Movimento memorizzato non è modificabile."));
    EXPECT_DOUBLE_EQ(e->valore(e->articoli, e->a1, "GIACENZA"), giacenza);
    EXPECT_DOUBLE_EQ(Quantita_deposito(QStringLiteral("A"), QStringLiteral("A1"), 1, e->depositi, true), 10);
    // A new movement has its causal free again.
    f->Domanda_uscita_attiva = false;
    press(f->AE_COMMESSA, Qt::Key_F4);
    f->Domanda_uscita_attiva = true;
    EXPECT_FALSE(f->Caricato);
    EXPECT_TRUE(f->AE_CAUSALE->isEnabled());
}

// The partner's caption follows the causal; a customer barred from new
// documents ("**" in NOTE2) is refused; the supplier's invoice of a load
// ("ALTRO DOCUMENTO") is stored and shown again.
TEST_F(GestioneMovimenti, PartnerCaptionBarredCustomerAndTheSuppliersInvoice)
{
    Tabella clienti;
    apriTabella(clienti, QStringLiteral("CLIENTI"));
    aggiungi(clienti,
             {{"MMCC", 1}, {"SSSS", 9}, {"RAG_SOC", QStringLiteral("BLOCCATO SRL")}, {"NOTE2", QStringLiteral("**")}});
    ASSERT_NE(f->PN_SECLIFOR, nullptr);
    campo(f->AE_CAUSALE, QString::number(e->scarico));
    EXPECT_EQ(f->PN_SECLIFOR->text(), QStringLiteral("Cliente"));
    EXPECT_FALSE(f->AE_CAMBIO->isEnabled());
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    ASSERT_EQ(f->ED_CLIFOR->text(), QStringLiteral("MARIO BIANCHI"));
    // Chosen from the list: the name as stored, the note flag from "--"
    // in NOTE2, the cursor on the name.
    const uint32_t rossi = aggiungi(clienti, {{"MMCC", 1},
                                              {"SSSS", 8},
                                              {"RAG_SOC", QStringLiteral("Rossi & Figli snc")},
                                              {"NOTE2", QStringLiteral("prezzi liberi --")}});
    Ganci_lib().liste.clienti = [&](Tabella &t) {
        t.Go(rossi);
        return int(rossi);
    };
    focusOn(f->AE_MMCC);
    f->BTR_CLIENTE->click();
    Ganci_lib().liste.clienti = {};
    EXPECT_EQ(f->ED_CLIFOR->text(), QStringLiteral("Rossi & Figli snc"));
    EXPECT_EQ(QApplication::focusWidget(), f->ED_CLIFOR);
    EXPECT_TRUE(f->Movimento().testata.cliente_esente);
    campo(f->AE_SSSS, QStringLiteral("9"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile emettere Movimenti per questo cliente"));
    EXPECT_FALSE(f->Movimento().testata.cliente_esente);
    EXPECT_EQ(f->Movimento().testata.mmcc, 0);
    EXPECT_EQ(f->AE_MMCC->value(), 0);
    EXPECT_TRUE(f->LB_D_CLIFOR->text().isEmpty());
    EXPECT_TRUE(f->ED_CLIFOR->text().isEmpty());

    f->Domanda_uscita_attiva = false;
    press(f->AE_CAUSALE, Qt::Key_F4);
    f->Domanda_uscita_attiva = true;
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    campo(f->AE_CAUSALE, QString::number(e->carico));
    EXPECT_EQ(f->PN_SECLIFOR->text(), QStringLiteral("Fornitore"));
    campo(f->AE_MMCC, QStringLiteral("40"));
    campo(f->AE_SSSS, QStringLiteral("3"));
    f->CB_DEP_ENTRA->setCurrentIndex(1);
    campo(f->AE_N_DOCUMENT, QStringLiteral("88"));
    f->ME_DATA_DOC->setDate(QDate(2025, 3, 8));
    campo(f->AE_NUMFAT, QStringLiteral("512"));
    f->ME_DATFAT->setDate(QDate(2025, 3, 31));
    // Prices typed in a foreign currency at 1,1 to the euro.
    ASSERT_TRUE(f->AE_CAMBIO->isEnabled());
    campo(f->AE_CAMBIO, QStringLiteral("1,1"));
    EXPECT_DOUBLE_EQ(f->AE_CAMBIO->value(), 1.1);
    press(f->AE_N_DOCUMENT, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    const int r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A1")));
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("2")));
    EXPECT_TRUE(cella(r, "PREZZO", QStringLiteral("10")));
    f->Movimento().Buffer().Go(1);
    EXPECT_DOUBLE_EQ(f->Movimento().Buffer().GetDouble("PREZZO"), 11);
    EXPECT_DOUBLE_EQ(f->Movimento().Buffer().GetDouble("IMPORTO"), 22);
    press(f->DBG_MOV, Qt::Key_F9);
    press(f->AE_N_DOCUMENT, Qt::Key_F10);
    EXPECT_FALSE(f->Caricato) << ultimo().toStdString();
    e->movmag.Refresh();
    ASSERT_EQ(Record_vivi(e->movmag), 1);
    e->movmag.Go(1);
    EXPECT_EQ(e->movmag.GetLong("NUMFAT"), 512);
    EXPECT_EQ(e->movmag.GetDate("DATFAT"), QDate(2025, 3, 31));
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    campo(f->AE_N_REGISTRA, QStringLiteral("1"));
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(f->AE_NUMFAT->value(), 512);
    EXPECT_EQ(f->ME_DATFAT->date(), QDate(2025, 3, 31));
}

// A counter sale without customer, with _TOTALIIVA and _PASSACORPO on: the
// VAT summary after the save, and the next sale starts with the same causal.
TEST_F(GestioneMovimenti, CounterSaleShowsItsVatSummaryAndKeepsItsCausal)
{
    opzioni("[ATTIVA]\r\n_TOTALIIVA=1\r\n_PASSACORPO=1\r\n");
    const uint32_t banco = aggiungi(e->causali, {{"DESC", QStringLiteral("VENDITA AL BANCO ANONIMA")},
                                                 {"TIPO", QStringLiteral("V")},
                                                 {"SCA_QTA", QStringLiteral("+")},
                                                 {"GIACENZA", QStringLiteral("-")},
                                                 {"SCA_VALORE", QStringLiteral("+")}});
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    versoRighe(banco, nullptr, nullptr, 1);
    const int r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A2"))); // list 1: 20,00 + 10 % VAT
    EXPECT_TRUE(cella(r, "QTA", QStringLiteral("1")));
    press(f->DBG_MOV, Qt::Key_F10);
    ASSERT_EQ(Record_vivi(e->movmag), 1) << ultimo().toStdString();
    const ui::PromptCall *riepilogo = nullptr;
    for (const ui::PromptCall &c : e->servizi.prompts.calls)
        if (c.caption == QStringLiteral(" RIEPILOGO TOTALI"))
            riepilogo = &c;
    ASSERT_NE(riepilogo, nullptr);
    EXPECT_TRUE(riepilogo->text.contains(QStringLiteral("TOTALE IMPONIBILE\t20,00\t+")))
        << riepilogo->text.toStdString();
    EXPECT_TRUE(riepilogo->text.contains(QStringLiteral("TOTALE IVA\t2,00\t+")));
    EXPECT_TRUE(riepilogo->text.contains(QStringLiteral("TOTALE DOCUMENTO\t22,00\t=")));
    EXPECT_TRUE(riepilogo->text.contains(QStringLiteral("10\t22,00\t")));
    EXPECT_FALSE(f->Caricato);
    EXPECT_EQ(f->AE_CAUSALE->value(), banco);
    EXPECT_EQ(f->PN_D_CAUSALE->text(), QStringLiteral("VENDITA AL BANCO ANONIMA"));
}

// The option files: a counter-sale bar code of M_GESVFB.ini sells its
// article at its price (12,50 VAT included, one piece) and, with _ACAPO for
// kind V, the grid goes on to a new line; a load of a causal of _CAUSACAR
// shows list _CARICOALIST and takes its price instead of the last cost.
TEST_F(GestioneMovimenti, BarCodeQuickEntryAndLoadListFromTheOptionFiles)
{
    const QDir controlli(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")));
    ASSERT_TRUE(QDir().mkpath(controlli.path()));
    QFile vfb(controlli.filePath(QStringLiteral("M_GESVFB.ini")));
    ASSERT_TRUE(vfb.open(QIODevice::WriteOnly));
    vfb.write("[DATI]\r\nP_COD=21\r\nP_LEN=2\r\nP_PIM=8\r\nP_PLE=5\r\n");
    vfb.close();
    opzioni("[ATTIVA]\r\n_ACAPO=1\r\n_TIPODOC=V\r\n_CAUSACAR=" + Numero_con_zeri(e->carico, 3).toLatin1() +
            "\r\n_CARICOALIST=2\r\n");
    aggiungi(e->articoli, {{"CODICE", QStringLiteral("00123")},
                           {"DESC", QStringLiteral("FORMAGGIO A PESO")},
                           {"ALIQUOTA", QStringLiteral("22")},
                           {"CODICEBAR", QStringLiteral("2100123000002")},
                           {"PREZZO_1", 30}});
    modifica(e->articoli, e->a1, {{"COSTO_ULT", 4.2}, {"PREZZO_2", 11}, {"SCONTOL_2", 3}});
    e->articoli.Unlock(0);
    const uint32_t banco = aggiungi(e->causali, {{"DESC", QStringLiteral("VENDITA AL BANCO ANONIMA")},
                                                 {"TIPO", QStringLiteral("V")},
                                                 {"SCA_QTA", QStringLiteral("+")},
                                                 {"GIACENZA", QStringLiteral("-")},
                                                 {"SCA_VALORE", QStringLiteral("+")}});
    e->causali.Unlock(0);
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    versoRighe(banco, nullptr, nullptr, 1);
    const int r = nuovaRiga();
    EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("2100123012505")));
    Tabella &b = f->Movimento().Buffer();
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("ARTICOLO"), QStringLiteral("00123"));
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 1);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREIVA"), 12.5);
    EXPECT_DOUBLE_EQ(b.GetDouble("IMPIVA"), 12.5);
    // Priced with its VAT code: a new line is open after it.
    EXPECT_EQ(f->DBG_MOV->rowCount(), 2);
    EXPECT_EQ(f->DBG_MOV->currentIndex().row(), 1);
    // A3 has no price: its quantity cell is next; an ordinary code reads no bar-code price.
    EXPECT_TRUE(cella(1, "ARTICOLO", QStringLiteral("A3")));
    EXPECT_EQ(f->DBG_MOV->rowCount(), 2);
    EXPECT_EQ(f->DBG_MOV->currentIndex().row(), 1);
    EXPECT_EQ(f->DBG_MOV->currentIndex().column(), f->DBG_MOV->columnByName(QStringLiteral("DBG_MOVQTA")));
    b.Go(2);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 1);
    EXPECT_DOUBLE_EQ(b.GetDouble("PREIVA"), 0);
    f->Movimento().Importo_dettaglio('-');
    b.ReplaceDouble("ELIMINATO", 1);
    b.Commit();
    press(f->DBG_MOV, Qt::Key_F10);
    ASSERT_EQ(Record_vivi(e->movmag), 1) << ultimo().toStdString();
    e->movdet.Refresh();
    e->movdet.Go(1);
    EXPECT_EQ(e->movdet.GetTrimString("ARTICOLO"), QStringLiteral("00123"));
    EXPECT_DOUBLE_EQ(e->movdet.GetDouble("QTA"), 1);
    EXPECT_DOUBLE_EQ(e->movdet.GetDouble("PREZZO"), 10.246);

    // The listed load: list 2 shown, 11,00 less the list's 3 %.
    press(f->AE_CAUSALE, Qt::Key_F4);
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    campo(f->AE_CAUSALE, QString::number(e->carico));
    EXPECT_EQ(f->CB_LISTINO->currentIndex(), 1);
    campo(f->AE_MMCC, QStringLiteral("40"));
    campo(f->AE_SSSS, QStringLiteral("3"));
    f->CB_DEP_ENTRA->setCurrentIndex(1);
    press(f->AE_CAUSALE, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo()) << ultimo().toStdString();
    const int c = nuovaRiga();
    EXPECT_TRUE(cella(c, "ARTICOLO", QStringLiteral("A1")));
    b.Go(b.RecCount());
    EXPECT_DOUBLE_EQ(b.GetDouble("PREZZO"), 11);
    EXPECT_DOUBLE_EQ(b.GetDouble("SCONTOLIST"), 3);
    EXPECT_DOUBLE_EQ(b.GetDouble("QTA"), 0); // kind C is not quick entry
}

// The data page lists the first seven live lines of the movement, by
// kind, code, description, unit, VAT, quantity, price and amount (the words
// of free goods and warranty lines in place of the amount).
TEST_F(GestioneMovimenti, TheDataPageListsTheFirstSevenLines)
{
    f->ME_DATA_REG->setDate(QDate(2025, 3, 10));
    versoRighe(e->scarico, "1", "7", 1);
    for (int i = 0; i < 8; ++i) {
        const int r = nuovaRiga();
        EXPECT_TRUE(cella(r, "ARTICOLO", QStringLiteral("A1")));
        EXPECT_TRUE(cella(r, "QTA", QString::number(i + 1)));
    }
    EXPECT_TRUE(cella(1, "GARANZIA", QStringLiteral("S")));
    // The third line deleted: the eighth comes into the list.
    Tabella &b = f->Movimento().Buffer();
    b.Go(3);
    f->Movimento().Importo_dettaglio('-');
    b.ReplaceDouble("ELIMINATO", 1);
    b.Commit();
    press(f->DBG_MOV, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());
    QTreeWidget *l = f->DTL_DETTAGLIO;
    ASSERT_EQ(l->topLevelItemCount(), 7);
    const QTreeWidgetItem *prima = l->topLevelItem(0);
    EXPECT_EQ(prima->text(0), QStringLiteral("A"));
    EXPECT_EQ(prima->text(1), QStringLiteral("A1"));
    EXPECT_EQ(prima->text(2), QStringLiteral("VITE 6X40"));
    EXPECT_EQ(prima->text(4), QStringLiteral("PZ"));
    EXPECT_EQ(prima->text(5), QStringLiteral("22"));
    EXPECT_EQ(prima->text(6), QStringLiteral("1,000"));
    EXPECT_EQ(prima->text(7), QStringLiteral("9,5000"));
    EXPECT_EQ(prima->text(8), QStringLiteral("9,50"));
    EXPECT_EQ(l->topLevelItem(1)->text(8), QStringLiteral("Garanzia"));
    EXPECT_EQ(l->topLevelItem(2)->text(6), QStringLiteral("4,000"));
    // 8 x 9,50.
    EXPECT_EQ(l->topLevelItem(6)->text(8), QStringLiteral("76,00"));
    EXPECT_EQ(l->headerItem()->text(7), QStringLiteral("Prezzo"));
    // Entering the list goes to the lines.
    l->setFocus();
    pump();
    EXPECT_TRUE(f->Nel_corpo());
    press(f->DBG_MOV, Qt::Key_F9);
    // Cleared, the list is empty.
    f->Domanda_uscita_attiva = false;
    press(f->AE_CAUSALE, Qt::Key_F4);
    EXPECT_EQ(l->topLevelItemCount(), 0);
}

namespace {

// A date field left is completed; a date that is none is told, emptied and
// keeps the focus.
TEST_F(GestioneMovimenti, ADateFieldLeftIsCompletedOrEmptied)
{
    campo(f->ME_DATA_REG, QStringLiteral("100325"));
    EXPECT_EQ(f->ME_DATA_REG->date(), QDate(2025, 3, 10));
    e->servizi.prompts.calls.clear();
    campo(f->ME_DATA_REG, QStringLiteral("31022025"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! 31.02.2025 non è una data valida"));
    EXPECT_TRUE(f->ME_DATA_REG->isEmptyDate()) << f->ME_DATA_REG->dateText().toStdString();
    EXPECT_TRUE(f->ME_DATA_REG->hasFocus());
}

} // namespace

// After a page change refused, the focus leaving the lines page goes back to
// the grid; once a change is made it moves freely.
TEST_F(GestioneMovimenti, ARefusedPageChangeKeepsTheFocusOnTheGrid)
{
    versoRighe(e->carico, "40", "3");
    ui::PageControl &pc = *f->PC_DOCUMENTO;
    const int testata = pc.indexOf(f->TS_DATI);
    ASSERT_GE(nuovaRiga(), 0);
    focusOn(f->DBG_MOV);
    press(f->DBG_MOV, Qt::Key_Space);
    ASSERT_TRUE(f->DBG_MOV->editorOpen());
    // Leaving the lines with the editor open is refused.
    EXPECT_FALSE(pc.userChange(testata));
    press(QApplication::focusWidget(), Qt::Key_Escape);
    pump();
    ASSERT_FALSE(f->DBG_MOV->editorOpen());
    ASSERT_EQ(pc.currentPage(), f->TS_CORPO);
    focusOn(f->DBG_MOV);
    // The page control takes the focus (a click on its frame): the grid takes it back.
    pc.setFocus(Qt::MouseFocusReason);
    pump();
    EXPECT_EQ(QApplication::focusWidget(), f->DBG_MOV);

    // A change made: the focus is free again.
    ASSERT_TRUE(pc.userChange(testata));
    ASSERT_TRUE(pc.userChange(pc.indexOf(f->TS_CORPO)));
    focusOn(f->DBG_MOV);
    pc.setFocus(Qt::MouseFocusReason);
    pump();
    EXPECT_NE(QApplication::focusWidget(), f->DBG_MOV);
    EXPECT_EQ(QApplication::focusWidget(), pc.focusProxy() ? pc.focusProxy() : &pc);
}
