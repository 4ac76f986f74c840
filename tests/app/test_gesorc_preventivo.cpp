// A quote taken into an order through both forms opened from the main menu:
// the quote entered and saved on the quote form, chosen on the order form
// with BTR_OFFERTA in the real quotes list (a suspended quote is not
// offered), its lines replacing those typed, the order saved; the quote
// then shows as confirmed with the order's number, and reopens when that
// order is deleted. AE_OFFNUM typed runs the same choice, 0 drops the link.
#include "ordini_menu_fixture.h"

#include "documents/ordini/u_gesorc.h"
#include "documents/ordini/u_gespre.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/ordini_cliente.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/ordini/preventivi_cliente.h"
#include "lists/u_listadocprecli.h"
#include "platform/ui/controls.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>

#include <map>
#include <tuple>

using namespace vorn;
using namespace vorn::test;

namespace {

class PreventivoInOrdine : public MenuDocumentiCliente
{
protected:
    // The menu on an area whose next quote is number 12.
    void SetUp() override
    {
        MenuDocumentiCliente::SetUp();
        m_menu = menu();
        m_dati = std::make_unique<Dati_ordini>();
        modifica(m_dati->tab_mag, 1, {{"N_PREVENTI", 11}});
        m_dati->tab_mag.Unlock(0);
    }
    void TearDown() override
    {
        chiudi_forme();
        m_dati.reset();
        m_menu.reset();
        MenuDocumentiCliente::TearDown();
    }
    // The quote of MARIO BIANCHI on the quote form, saved with F10.
    void preventivo(TFM_GESPRE *p, const QDate &data, int stato,
                    const std::vector<std::tuple<const char *, const char *, const char *, const char *>> &righe)
    {
        testata_preventivo(p, data);
        campo(p->AE_SCONTO1, QStringLiteral("10"));
        p->CB_STATO->setCurrentIndex(stato);
        press(p->AE_SCONTO1, Qt::Key_F9);
        ASSERT_TRUE(p->Nel_corpo());
        for (const auto &[tipo, codice, qta, prezzo] : righe) {
            const int r = nuovaRiga(p);
            if (*tipo) {
                ASSERT_TRUE(cella(p, r, "TIPO", QString::fromLatin1(tipo)));
            }
            ASSERT_TRUE(cella(p, r, "ARTICOLO", QString::fromLatin1(codice)));
            if (*qta) {
                ASSERT_TRUE(cella(p, r, "QTA", QString::fromLatin1(qta)));
            }
            if (*prezzo) {
                ASSERT_TRUE(cella(p, r, "PREZZO", QString::fromLatin1(prezzo)));
            }
        }
        press(p->DBG_ORD, Qt::Key_F9);
        press(p->AE_SCONTO1, Qt::Key_F10);
        ASSERT_FALSE(p->Caricato) << ultimo().toStdString();
    }
    // The quote of that number and date loaded on the quote form.
    void carica(TFM_GESPRE *p, int numero, const QDate &data)
    {
        showActive(p);
        p->ME_DATA->setDate(data);
        campo(p->AE_NUMERO, QString::number(numero));
        ASSERT_TRUE(p->Caricato);
    }
    // The next modal window (the quotes list) left with Enter on the row it
    // opens on; its name goes into lista.
    void scegli_dalla_lista(QString &lista)
    {
        driveModal({[&lista](QWidget *l) {
            lista = l->objectName();
            press(QApplication::focusWidget(), Qt::Key_Return);
        }});
    }
    // In place of the quotes list: record chosen (the table put on it), the
    // openings counted; lista_vera puts the list back.
    void lista_finta(uint32_t record)
    {
        Ganci_lib().liste_documenti[Lista_documenti::PreventiviClienti] = [this, record](Parametri_lista_documenti &p) {
            ++m_aperte;
            p.testate->Go(record);
            return int(record);
        };
    }
    static void lista_vera()
    {
        Ganci_lib().liste_documenti[Lista_documenti::PreventiviClienti] = Mostra_lista_preventivi_clienti;
    }
    // Whether another workstation could lock the quote record now.
    bool libero(Dati_ordini &e, uint32_t record)
    {
        e.preventi.Refresh();
        if (!e.preventi.Rlock(record))
            return false;
        e.preventi.Unlock(record);
        return true;
    }
    QString testo(TFM_GESORC *f, int r, const char *campo)
    {
        QAbstractItemModel *m = f->DBG_ORD->model();
        const int c = f->DBG_ORD->columnByName(QStringLiteral("DBG_ORD") + QString::fromLatin1(campo));
        return m->index(r, c).data(Qt::DisplayRole).toString().trimmed();
    }

    int m_aperte = 0;
    std::unique_ptr<TFM_MENU> m_menu;
    std::unique_ptr<Dati_ordini> m_dati;
};

} // namespace

TEST_F(PreventivoInOrdine, TheQuoteBecomesTheOrderAndReopensWhenItIsDeleted)
{
    Dati_ordini &e = *m_dati;

    // Quote 12 (open): 3 x A1 at 25.00, 2 x A2 at 20.00, transport 15.00;
    // quote 13 (suspended) of the same customer.
    TFM_GESPRE *p = apri(*m_menu, "GESPRE", FM_GESPRE);
    ASSERT_NE(p, nullptr);
    preventivo(p, QDate(2025, 3, 5), 0, {{"", "A1", "3", "25"}, {"", "A2", "2", "20"}, {"V", "TRASP", "", ""}});
    preventivo(p, QDate(2025, 3, 6), 2, {{"", "A1", "1", "30"}});
    e.preventi.Refresh();
    ASSERT_EQ(e.preventi.RecCount(), 2u);
    EXPECT_EQ(e.valore(e.preventi, 1, "NUMERO"), 12);
    EXPECT_EQ(e.preventi.GetTrimString("STATO"), QStringLiteral("A"));
    EXPECT_EQ(e.valore(e.preventi, 2, "NUMERO"), 13);
    EXPECT_EQ(e.preventi.GetTrimString("STATO"), QStringLiteral("S"));

    // A new order with a line of its own; the quote replaces it after Yes.
    TFM_GESORC *f = apri(*m_menu, "gesorc", FM_GESORC);
    ASSERT_NE(f, nullptr);
    testata_ordine(f, e);
    press(f->AE_PAGAMENTO, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A2")));
    ASSERT_TRUE(cella(f, r, "QTAORD", QStringLiteral("7")));
    press(f->DBG_ORD, Qt::Key_F9);
    ASSERT_FALSE(f->Nel_corpo());

    auto *offerta = f->findChild<QAbstractButton *>(QStringLiteral("BTR_OFFERTA"));
    ASSERT_NE(offerta, nullptr);
    EXPECT_TRUE(offerta->isEnabled());
    EXPECT_EQ(offerta->toolTip(), QStringLiteral("Ricerca i Preventivi Cliente"));
    // No to the question: the order stays as it was.
    QString lista;
    scegli_dalla_lista(lista);
    servizi.prompts.answers.push_back(7);
    offerta->click();
    pump();
    EXPECT_EQ(lista, QStringLiteral("TFM_LISTADOCPRECLI"));
    EXPECT_EQ(
        ultimo(),
        QStringLiteral("ATTENZIONE ! Verranno eliminati gli articoli già caricati nel corpo dell'Ordine. Confermi ?"));
    ASSERT_FALSE(servizi.prompts.calls.empty());
    EXPECT_EQ(servizi.prompts.calls.back().caption, QStringLiteral(" Selezione Preventivo "));
    EXPECT_EQ(f->DBG_ORD->rowCount(), 1);
    EXPECT_TRUE(f->AE_OFFNUM->text().trimmed().isEmpty());
    EXPECT_TRUE(libero(e, 1));

    lista.clear();
    scegli_dalla_lista(lista);
    servizi.prompts.answers.push_back(6);
    offerta->click();
    pump();
    EXPECT_EQ(lista, QStringLiteral("TFM_LISTADOCPRECLI"));
    EXPECT_EQ(int(f->AE_OFFNUM->value()), 12);
    EXPECT_EQ(f->ME_OFFDAT->date(), QDate(2025, 3, 5));
    EXPECT_DOUBLE_EQ(f->AE_SCONTO1->value(), 10);
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(int(f->AE_CODCAUSA->value()), int(e.causale));
    // A reference line, then the quote's three lines; 75.00 + 40.00 of
    // goods, 15.00 of charges, 5 units.
    ASSERT_EQ(f->DBG_ORD->rowCount(), 4);
    EXPECT_EQ(testo(f, 0, "ARTICOLO"), QStringLiteral(".3"));
    EXPECT_EQ(testo(f, 0, "DESC"), QStringLiteral("Rif. Ns. Offerta n. 12 del 05.03.2025"));
    EXPECT_EQ(testo(f, 1, "ARTICOLO"), QStringLiteral("A1"));
    EXPECT_EQ(testo(f, 1, "QTAORD"), QStringLiteral("3"));
    EXPECT_EQ(testo(f, 2, "ARTICOLO"), QStringLiteral("A2"));
    EXPECT_EQ(testo(f, 3, "ARTICOLO"), QStringLiteral("TRASP"));
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("115,00"));
    EXPECT_EQ(f->LB_D_VSPESE->text(), QStringLiteral("15,00"));
    EXPECT_EQ(f->LB_D_VTOTQTA->text(), QStringLiteral("5"));
    // Held while the order is entered.
    EXPECT_FALSE(libero(e, 1));

    // F10: order 41 made from quote 12. A1 75.00 less 10 % = 67.50 and the
    // transport 15.00 at 22 % (18.15), A2 40.00 less 10 % = 36.00 at 10 %
    // (3.60): taxable 118.50, VAT 21.75, total 140.25.
    press(f->AE_PAGAMENTO, Qt::Key_F10);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    EXPECT_EQ(e.valore(e.ordcli, 1, "NUMERO"), 41);
    EXPECT_EQ(e.ordcli.GetLong("OFFNUM"), 12);
    EXPECT_EQ(e.ordcli.GetDate("OFFDAT"), QDate(2025, 3, 5));
    EXPECT_DOUBLE_EQ(e.ordcli.GetDouble("TIMP"), 118.5);
    EXPECT_DOUBLE_EQ(e.ordcli.GetDouble("TGEN"), 140.25);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "IMPEGNATO"), 3);
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a2, "IMPEGNATO"), 2);
    EXPECT_EQ(e.valore(e.preventi, 1, "NUMORD"), 41);
    EXPECT_EQ(e.preventi.GetTrimString("STATO"), QStringLiteral("C"));
    EXPECT_EQ(e.preventi.GetDate("DATORD"), QDate(2025, 3, 10));
    EXPECT_TRUE(libero(e, 1));
    EXPECT_TRUE(f->AE_OFFNUM->text().trimmed().isEmpty());

    // The quote form shows it confirmed into order 41, then lets it go.
    carica(p, 12, QDate(2025, 3, 5));
    EXPECT_EQ(p->CB_STATO->currentText(), QStringLiteral("Confermato"));
    EXPECT_EQ(p->PN_D_NUMORD->text(), QStringLiteral("41"));
    EXPECT_EQ(p->PN_D_DATORD->text(), QStringLiteral("10.03.2025"));
    EXPECT_TRUE(p->TB_ABILITA->isVisible());
    press(p->AE_SCONTO1, Qt::Key_F4);
    ASSERT_FALSE(p->Caricato);

    // A confirmed quote is not taken, even when a list hands it over.
    showActive(f);
    lista_finta(1);
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("7"));
    offerta->click();
    pump();
    EXPECT_EQ(m_aperte, 1);
    EXPECT_EQ(f->DBG_ORD->rowCount(), 0);
    EXPECT_TRUE(f->AE_OFFNUM->text().trimmed().isEmpty());
    EXPECT_TRUE(libero(e, 1));
    lista_vera();
    press(f->AE_PAGAMENTO, Qt::Key_F4);

    // Order 41 deleted: the quote is open again, without the order.
    Sessione_corrente().Amministratore = true;
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_NUMERO, QStringLiteral("41"));
    ASSERT_TRUE(f->Caricato);
    EXPECT_EQ(int(f->AE_OFFNUM->value()), 12);
    EXPECT_FALSE(f->AE_OFFNUM->isEnabled());
    EXPECT_FALSE(offerta->isEnabled());
    servizi.prompts.answers.push_back(6);
    press(f->AE_PAGAMENTO, Qt::Key_F3);
    ASSERT_FALSE(f->Caricato) << ultimo().toStdString();
    EXPECT_TRUE(f->AE_OFFNUM->isEnabled());
    EXPECT_TRUE(offerta->isEnabled());
    e.ordcli.Refresh();
    e.ordcli.Go(1);
    EXPECT_TRUE(e.ordcli.IsDeleted());
    EXPECT_DOUBLE_EQ(e.valore(e.articoli, e.a1, "IMPEGNATO"), 0);
    EXPECT_EQ(e.valore(e.preventi, 1, "NUMORD"), 0);
    EXPECT_EQ(e.preventi.GetTrimString("STATO"), QStringLiteral("A"));
    EXPECT_FALSE(e.preventi.GetDate("DATORD").isValid());
    EXPECT_TRUE(libero(e, 1));

    carica(p, 12, QDate(2025, 3, 5));
    EXPECT_EQ(p->CB_STATO->currentText(), QStringLiteral("Aperta"));
    EXPECT_TRUE(p->PN_D_NUMORD->text().isEmpty());
    EXPECT_TRUE(p->PN_D_DATORD->text().isEmpty());
    EXPECT_FALSE(p->TB_ABILITA->isVisible());
    press(p->AE_SCONTO1, Qt::Key_F4);
}

TEST_F(PreventivoInOrdine, ATypedQuoteNumberChoosesAndZeroDropsTheQuote)
{
    Dati_ordini &e = *m_dati;
    TFM_GESPRE *p = apri(*m_menu, "GESPRE", FM_GESPRE);
    ASSERT_NE(p, nullptr);
    preventivo(p, QDate(2025, 3, 5), 0, {{"", "A1", "2", "25"}});

    TFM_GESORC *f = apri(*m_menu, "gesorc", FM_GESORC);
    ASSERT_NE(f, nullptr);
    testata_ordine(f, e);
    ASSERT_TRUE(f->AE_OFFNUM->isEnabled());
    QString lista;
    scegli_dalla_lista(lista);
    campo(f->AE_OFFNUM, QStringLiteral("12"));
    EXPECT_EQ(lista, QStringLiteral("TFM_LISTADOCPRECLI"));
    EXPECT_EQ(int(f->AE_OFFNUM->value()), 12);
    EXPECT_EQ(f->ME_OFFDAT->date(), QDate(2025, 3, 5));
    EXPECT_EQ(f->DBG_ORD->rowCount(), 2);
    EXPECT_EQ(f->LB_D_VTOTALE->text(), QStringLiteral("50,00"));
    EXPECT_FALSE(libero(e, 1));
    showActive(f); // back from the list

    // The same number again opens nothing.
    lista_finta(1);
    campo(f->AE_OFFNUM, QStringLiteral("12"));
    EXPECT_EQ(m_aperte, 0);

    // 0: the link dropped and the quote let go; the lines stay.
    campo(f->AE_OFFNUM, QStringLiteral("0"));
    EXPECT_TRUE(f->AE_OFFNUM->text().trimmed().isEmpty());
    EXPECT_FALSE(f->ME_OFFDAT->date().isValid());
    EXPECT_EQ(f->Ordine().testata.offnum, 0);
    EXPECT_EQ(f->Ordine().record_preventivo, 0u);
    EXPECT_TRUE(libero(e, 1));
    EXPECT_EQ(f->DBG_ORD->rowCount(), 2);

    // Taken again, then another customer: the quote goes with the old one.
    servizi.prompts.answers.push_back(6); // the lines are replaced
    campo(f->AE_OFFNUM, QStringLiteral("12"));
    EXPECT_EQ(m_aperte, 1);
    ASSERT_EQ(int(f->AE_OFFNUM->value()), 12);
    EXPECT_FALSE(libero(e, 1));
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("8"));
    ASSERT_EQ(f->ED_CLIENTE->text(), QStringLiteral("SOLO CONDIZIONI SPA"));
    EXPECT_TRUE(f->AE_OFFNUM->text().trimmed().isEmpty());
    EXPECT_TRUE(libero(e, 1));
}

// A quote whose payment and agent are gone: each is said while the quote is
// being taken (status text and hourglass on), the edits keep the quote's
// numbers while the order holds none; afterwards the form's own text.
TEST_F(PreventivoInOrdine, AQuoteWithCodesNoLongerThereIsTakenWithItsMessages)
{
    Dati_ordini &e = *m_dati;
    TFM_GESPRE *p = apri(*m_menu, "GESPRE", FM_GESPRE);
    ASSERT_NE(p, nullptr);
    preventivo(p, QDate(2025, 3, 5), 0, {{"", "A1", "2", "25"}});
    modifica(e.preventi, 1, {{"PAGAMENTO", 99}, {"CODAGE", 77}});
    e.preventi.Unlock(0);

    TFM_GESORC *f = apri(*m_menu, "gesorc", FM_GESORC);
    ASSERT_NE(f, nullptr);
    testata_ordine(f, e);
    const QString testo = f->SB_INFO->panelText(0);
    std::map<QString, std::pair<QString, bool>> visti;
    servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        const QCursor *cursore = QApplication::overrideCursor();
        visti[c.text] = {f->SB_INFO->panelText(0), cursore && cursore->shape() == Qt::WaitCursor};
    };
    lista_finta(1);
    windowClick(f->findChild<QWidget *>(QStringLiteral("BTR_OFFERTA")));
    pump();
    servizi.prompts.onCall = nullptr;
    lista_vera();
    ASSERT_EQ(m_aperte, 1);
    ASSERT_EQ(int(f->AE_OFFNUM->value()), 12);
    for (const char *messaggio : {"ATTENZIONE ! Tipo di Pagamento inesistente", "ATTENZIONE ! Agente inesistente"}) {
        ASSERT_TRUE(visti.count(QString::fromLatin1(messaggio))) << messaggio;
        EXPECT_EQ(visti[QString::fromLatin1(messaggio)].first, QStringLiteral(" Caricamento Preventivo in corso ..."));
        EXPECT_TRUE(visti[QString::fromLatin1(messaggio)].second) << messaggio;
    }
    EXPECT_EQ(f->AE_PAGAMENTO->text().trimmed(), QStringLiteral("99"));
    EXPECT_EQ(f->AE_CODAGE->text().trimmed(), QStringLiteral("77"));
    EXPECT_EQ(f->Ordine().testata.pagamento, 0);
    EXPECT_EQ(f->Ordine().testata.codage, 0);
    EXPECT_EQ(f->SB_INFO->panelText(0), testo);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A quote whose customer is gone: its message (a zero code shows empty),
// then a new, empty order and the quote free again.
TEST_F(PreventivoInOrdine, AQuoteOfAMissingCustomerLeavesANewOrder)
{
    Dati_ordini &e = *m_dati;
    TFM_GESPRE *p = apri(*m_menu, "GESPRE", FM_GESPRE);
    ASSERT_NE(p, nullptr);
    preventivo(p, QDate(2025, 3, 5), 0, {{"", "A1", "2", "25"}});
    TFM_GESORC *f = apri(*m_menu, "gesorc", FM_GESORC);
    ASSERT_NE(f, nullptr);
    const QString nuovo = f->SB_INFO->panelText(0);
    struct Caso
    {
        int mmcc, ssss;
        const char *codici;
    } casi[] = {{9, 99, "9/99"}, {0, 99, "/99"}};
    for (const Caso &k : casi) {
        modifica(e.preventi, 1, {{"MMCC", k.mmcc}, {"SSSS", k.ssss}});
        e.preventi.Unlock(0);
        showActive(f);
        testata_ordine(f, e);
        f->ED_NOTE->setText(QStringLiteral("DA TOGLIERE"));
        lista_finta(1);
        windowClick(f->findChild<QWidget *>(QStringLiteral("BTR_OFFERTA")));
        pump();
        lista_vera();
        EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Cliente ") + QString::fromLatin1(k.codici) +
                                QStringLiteral(" inesistente. Impossibile selezionare il Preventivo."));
        EXPECT_TRUE(f->ED_CLIENTE->text().isEmpty()) << k.codici;
        EXPECT_TRUE(f->AE_CODCAUSA->text().trimmed().isEmpty()) << k.codici;
        EXPECT_TRUE(f->ED_NOTE->text().isEmpty()) << k.codici;
        EXPECT_TRUE(f->AE_OFFNUM->text().trimmed().isEmpty()) << k.codici;
        EXPECT_EQ(f->DBG_ORD->rowCount(), 0);
        EXPECT_EQ(f->Ordine().record_preventivo, 0u);
        EXPECT_EQ(f->SB_INFO->panelText(0), nuovo);
        EXPECT_TRUE(libero(e, 1));
    }
}

// Without a customer the quotes list opens by state and searches the open
// quotes only; with one it opens by customer and does not search.
TEST_F(PreventivoInOrdine, TheQuotesListSearchesOnlyWithoutACustomer)
{
    Dati_ordini &e = *m_dati;
    TFM_GESORC *f = apri(*m_menu, "gesorc", FM_GESORC);
    ASSERT_NE(f, nullptr);
    struct Aperta
    {
        int ordine;
        bool ricerca;
        QString xbase, sql;
    };
    std::vector<Aperta> aperte;
    Ganci_lib().liste_documenti[Lista_documenti::PreventiviClienti] = [&aperte](Parametri_lista_documenti &p) {
        aperte.push_back({p.ordine, p.ricerca, p.condizione_xbase, p.condizione_sql});
        return 0;
    };
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e.causale));
    windowClick(f->findChild<QWidget *>(QStringLiteral("BTR_OFFERTA")));
    pump();
    testata_cliente(f);
    windowClick(f->findChild<QWidget *>(QStringLiteral("BTR_OFFERTA")));
    pump();
    lista_vera();
    ASSERT_EQ(aperte.size(), 2u);
    EXPECT_EQ(aperte[0].ordine, 4);
    EXPECT_TRUE(aperte[0].ricerca);
    EXPECT_EQ(aperte[0].xbase, QStringLiteral("UPPER(STATO) $ \" A\""));
    EXPECT_EQ(aperte[0].sql, QStringLiteral("(A.STATO IS NULL OR UPPER(A.STATO)='A')"));
    EXPECT_EQ(aperte[1].ordine, 2);
    EXPECT_FALSE(aperte[1].ricerca);
    EXPECT_TRUE(aperte[1].xbase.isEmpty());
    EXPECT_TRUE(aperte[1].sql.isEmpty());
}
