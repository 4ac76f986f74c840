// The invoice header around the customer, driven on the real widgets: the
// customer's labels, recipient code, mail addresses, destination, charges,
// stamp duty and carrier on a new invoice (and stored by F10), the
// destination and carrier lookups, the job, the exemption code, the
// fidelity card, the overdue-invoice password, and a stored invoice of a
// customer blocked since.
#include "gesfat_menu_fixture.h"

#include "documents/comune/griglia_righe.h"
#include "documents/comune/pagina_email.h"
#include "documents/vendite/gesfat_cliente.h"
#include "documents/vendite/gesfat_fonti.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/ganci.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/liste.h"
#include "lib/liste/liste_documenti.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/fattura_registrazione.h"
#include "platform/ui/controls.h"
#include "platform/ui/page_control.h"

#include "../lib/documenti/fattura_fixture.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTime>

#include <vector>

using namespace vorn;
using namespace vorn::test;

namespace {

// The generic list answers with the record of scelta (0: Esc) and notes
// the table it was opened on.
void scegli(uint32_t scelta, QString *tabella = nullptr)
{
    Ganci_lib().liste.lista = [scelta, tabella](Tabella &t, const Parametri_lista &) {
        if (tabella)
            *tabella = t.Nome();
        if (scelta > 0)
            t.Go(scelta);
        return int(scelta);
    };
}

class TestataGesfat : public MenuGesfat
{
protected:
    std::unique_ptr<TFM_MENU> menu;
    std::unique_ptr<Dati_fattura> e;
    Tabella vettori, clidesti, desccom, clicard, fatest;
    TFM_GESFAT *f = nullptr;

    void SetUp() override
    {
        MenuGesfat::SetUp();
        menu = std::make_unique<TFM_MENU>();
        menu->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = QLatin1String(kDataRevision);
        e = std::make_unique<Dati_fattura>();
        for (auto [t, nome] : {std::pair{&vettori, "VETTORI"},
                               {&clidesti, "CLIDESTI"},
                               {&desccom, "DESCCOM"},
                               {&clicard, "CLICARD"},
                               {&fatest, "FATEST"}})
            apriTabella(*t, QString::fromLatin1(nome));
        aggiungi(vettori, {{"NOMINATIVO", QStringLiteral("TRASPORTI ROSSI SNC")},
                           {"INDIRIZZO", QStringLiteral("VIA PO 3")},
                           {"LOCALITA", QStringLiteral("TORINO")},
                           {"PROVINCIA", QStringLiteral("TO")},
                           {"CAP", QStringLiteral("10100")}});
        aggiungi(vettori, {{"NOMINATIVO", QStringLiteral("CORRIERE VELOCE")}});
        modifica(
            e->clienti, 1,
            {{"INDIRIZZO", QStringLiteral("VIA ROMA 1")},
             {"CAP", QStringLiteral("20100")},
             {"LOCALITA", QStringLiteral("MILANO")},
             {"PROVINCIA", QStringLiteral("MI")},
             {"TELEFONO", QStringLiteral("02 123456")},
             {"CELLULARE", QStringLiteral("333 1234567")},
             {"EMAILEC", QStringLiteral("amministrazione@bianchi.it")},
             {"CORTESEEC", QStringLiteral("SIG.RA BIANCHI")},
             {"EMAILPEC", QStringLiteral("bianchi@pec.it")},
             {"COD_VET", 1},
             {"SPEDIZIONE", QStringLiteral("Franco")},
             {"SPESE_CLI", 3},
             {"IMPBOL", 2},
             {"DIC_INTENT", QStringLiteral("PROT 5/2025").leftJustified(25, u' ') + QStringLiteral("15.01.2025")}});
        e->clienti.Unlock(0);
        aggiungi(clidesti, {{"MMCC", 1},
                            {"SSSS", 7},
                            {"DESTI_CONS", QStringLiteral("MAGAZZINO NORD")},
                            {"INDIR_CONS", QStringLiteral("VIA LARGA 9")},
                            {"CAP_CONS", QStringLiteral("20090")},
                            {"CAPLO_CONS", QStringLiteral("SEGRATE")},
                            {"PRO_CONS", QStringLiteral("MI")},
                            {"REFERENTE", QStringLiteral("SIG. NERI")},
                            {"TELEFONO", QStringLiteral("02 555")}});
        aggiungi(desccom, {{"COMMESSA", 12}, {"DESCRIZION", QStringLiteral("CANTIERE VIA VERDI")}});
        aggiungi(clicard, {{"MMCC", 1}, {"SSSS", 8}, {"CFIDELITY", QStringLiteral("CARD8")}});
        aggiungi(clicard, {{"MMCC", 1}, {"SSSS", 7}, {"CFIDELITY", QStringLiteral("CARD7")}});
        aggiungi(clicard, {{"MMCC", 1}, {"SSSS", 20}, {"CFIDELITY", QStringLiteral("CARD20")}});
    }
    void TearDown() override
    {
        if (f)
            chiudi(f);
        menu.reset();
        MenuGesfat::TearDown();
    }
    void nuova(uint32_t causale)
    {
        f = apri(*menu);
        ASSERT_NE(f, nullptr);
        f->ME_DATA->setDate(QDate(2025, 3, 10));
        campo(f->AE_CODCAUSA, QString::number(causale));
    }
    void cliente(int ssss)
    {
        campo(f->AE_MMCC, QStringLiteral("1"));
        campo(f->AE_SSSS, QString::number(ssss));
    }
    void opzioni(const QByteArray &testo)
    {
        QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
        QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESFAT.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(testo);
    }
};

} // namespace

// A new invoice takes the customer's labels, recipient code, addresses,
// destination ("IDEM" when it has none), charges, stamp duty and carrier
// with the pick-up stamped; F10 stores carrier, terms and destination.
TEST_F(TestataGesfat, TheCustomerFillsTheHeaderOfANewInvoice)
{
    Dati_conferma c(*e);
    nuova(e->fattura);
    EXPECT_EQ(f->TB_CONF->toolTip(), QStringLiteral("F10 - Conferma il Documento"));
    EXPECT_EQ(f->TB_EMAIL->toolTip(), QStringLiteral("F11 - Conferma il Documento e attiva l'invio della Email"));
    cliente(7);
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(f->LB_D_RAGIONE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(f->LB_D_INDIRIZZO->text(), QStringLiteral("VIA ROMA 1 - 20100 - MILANO - MI"));
    // Every number but the fax is followed by " - ", the last one too.
    EXPECT_EQ(f->LB_D_TELEFONI->text(), QStringLiteral("Tel. 02 123456 - Cell. 333 1234567 - "));
    EXPECT_EQ(f->PN_D_INDICEPA->text(), QStringLiteral("M5UXCR1"));
    // No invoice or general address: the statement's, with its contact.
    EXPECT_EQ(f->Email.ED_EMAIL[0]->text(), QStringLiteral("amministrazione@bianchi.it"));
    EXPECT_EQ(f->Email.ED_CORATT->text(), QStringLiteral("SIG.RA BIANCHI"));
    EXPECT_EQ(f->Email.ED_EMAIL_PEC->text(), QStringLiteral("bianchi@pec.it"));
    EXPECT_EQ(f->ED_DICINT->text(), QStringLiteral("PROT 5/2025"));
    EXPECT_EQ(f->ME_DICINT->date(), QDate(2025, 1, 15));
    EXPECT_EQ(f->ED_DESTINATAR->text(), QStringLiteral("IDEM"));
    EXPECT_DOUBLE_EQ(f->AE_SPESECLI->value(), 3);
    EXPECT_EQ(f->CB_BOLLO_VIR->currentText(), QStringLiteral("SI"));
    EXPECT_DOUBLE_EQ(f->AE_BOLLO_IMP->value(), 2);
    EXPECT_EQ(f->CB_PORTO->currentText(), QStringLiteral("Franco"));
    EXPECT_EQ(int(f->AE_CODVET->value()), 1);
    EXPECT_EQ(f->ED_VETTORE->text(), QStringLiteral("TRASPORTI ROSSI SNC"));
    EXPECT_EQ(f->ED_VET_INDIR->text(), QStringLiteral("VIA PO 3"));
    EXPECT_EQ(f->ED_VET_LOCAL->text(), QStringLiteral("TORINO"));
    EXPECT_EQ(f->ED_VET_PROVI->text(), QStringLiteral("TO"));
    EXPECT_EQ(f->ED_VET_CAP->text(), QStringLiteral("10100"));
    EXPECT_EQ(f->ME_DATARITIRO->date(), Oggi());
    EXPECT_FALSE(f->ED_ORARITIRO->text().isEmpty());

    // Another destination of the customer from the list.
    QString tabella;
    scegli(1, &tabella);
    f->BTR_DESTIClick();
    EXPECT_EQ(tabella, QStringLiteral("CLIDESTI"));
    EXPECT_EQ(f->ED_DESTINATAR->text(), QStringLiteral("MAGAZZINO NORD"));
    EXPECT_EQ(f->ED_CONS_INDIR->text(), QStringLiteral("VIA LARGA 9"));
    EXPECT_EQ(f->ED_CONS_LOCAL->text(), QStringLiteral("20090 SEGRATE MI"));
    EXPECT_EQ(f->ED_REFERENTE->text(), QStringLiteral("SIG. NERI 02 555"));

    // A carrier that does not exist opens the list; Esc leaves none.
    f->dxTE_DOCUMENTO->setCurrentPage(f->AE_CODVET->parentWidget());
    scegli(0, &tabella);
    campo(f->AE_CODVET, QStringLiteral("9"));
    EXPECT_EQ(tabella, QStringLiteral("VETTORI"));
    EXPECT_EQ(f->AE_CODVET->text().trimmed(), QString());
    EXPECT_TRUE(f->ED_VETTORE->text().isEmpty());
    EXPECT_FALSE(f->ME_DATARITIRO->date().isValid());
    campo(f->AE_CODVET, QStringLiteral("2"));
    EXPECT_EQ(f->ED_VETTORE->text(), QStringLiteral("CORRIERE VELOCE"));
    EXPECT_TRUE(f->ED_VET_INDIR->text().isEmpty());
    // Code 0: no carrier, the pick-up of a new invoice stamped today and now.
    f->ME_DATARITIRO->clear();
    f->ED_ORARITIRO->clear();
    campo(f->AE_CODVET, QStringLiteral("0"));
    EXPECT_TRUE(f->ED_VETTORE->text().isEmpty());
    EXPECT_EQ(f->ME_DATARITIRO->date(), Oggi());
    EXPECT_TRUE(QTime::fromString(f->ED_ORARITIRO->text(), QStringLiteral("h:mm")).isValid())
        << f->ED_ORARITIRO->text().toStdString();
    campo(f->AE_CODVET, QStringLiteral("2"));
    EXPECT_EQ(f->ED_VETTORE->text(), QStringLiteral("CORRIERE VELOCE"));

    // Stored with the invoice (without the stamp, charges and letter of
    // intent, which have checks of their own).
    f->CB_BOLLO_VIR->setCurrentIndex(0);
    for (QLineEdit *l : std::initializer_list<QLineEdit *>{f->AE_BOLLO_IMP, f->AE_SPESECLI, f->ED_DICINT, f->ME_DICINT})
        l->clear();
    f->dxTE_DOCUMENTO->setCurrentPage(f->AE_PAGAMENTO->parentWidget());
    campo(f->AE_PAGAMENTO, QString::number(e->contanti));
    press(f->AE_SCONTO1, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("1")));
    press(f->DBG_FAT, Qt::Key_F10);
    pump();
    e->fatture.Refresh();
    ASSERT_EQ(e->fatture.RecCount(), 1u) << servizi.prompts.texts().join(u'|').toStdString();
    e->fatture.Go(1);
    EXPECT_EQ(e->fatture.GetInteger("CODVET"), 2);
    EXPECT_EQ(e->fatture.GetTrimString("VETTORE"), QStringLiteral("CORRIERE VELOCE"));
    EXPECT_EQ(e->fatture.GetTrimString("PORTO"), QStringLiteral("Franco"));
    EXPECT_EQ(e->fatture.GetTrimString("DESTINATAR"), QStringLiteral("MAGAZZINO NORD"));
    EXPECT_EQ(e->fatture.GetDate("DATARITIRO"), Oggi());

    // Loaded again: the stored carrier, whatever the customer's now.
    ASSERT_TRUE(f->Carica_dati(1));
    EXPECT_EQ(int(f->AE_CODVET->value()), 2);
    EXPECT_EQ(f->ED_VETTORE->text(), QStringLiteral("CORRIERE VELOCE"));
    EXPECT_EQ(f->ED_DESTINATAR->text(), QStringLiteral("MAGAZZINO NORD"));
    EXPECT_EQ(f->LB_D_RAGIONE->text(), QStringLiteral("MARIO BIANCHI"));
    // The address buttons offer the certified address too, last.
    const QList<QAction *> voci = f->Email.MENUEMAIL->actions();
    f->Email.BTR_EMA[1]->click();
    f->Email.MENUEMAIL->hide();
    EXPECT_EQ(voci[1]->text(), QStringLiteral("bianchi@pec.it  < >"));
    EXPECT_EQ(f->Email.BTR_EMA[1]->toolTip(), QStringLiteral("Email Cliente"));
}

// The header's causal, customer and payment codes must be the ones applied:
// a code typed over them and left with the mouse (no exit rule) stops the
// save.
TEST_F(TestataGesfat, TheSaveRefusesHeaderCodesThatWereNotApplied)
{
    Dati_conferma c(*e);
    nuova(e->fattura);
    cliente(7);
    // Without the stamp, charges and letter of intent, which have checks of their own.
    f->CB_BOLLO_VIR->setCurrentIndex(0);
    for (QLineEdit *l : std::initializer_list<QLineEdit *>{f->AE_BOLLO_IMP, f->AE_SPESECLI, f->ED_DICINT, f->ME_DICINT})
        l->clear();
    f->dxTE_DOCUMENTO->setCurrentPage(f->AE_PAGAMENTO->parentWidget());
    campo(f->AE_PAGAMENTO, QString::number(e->contanti));
    press(f->AE_SCONTO1, Qt::Key_F9);
    ASSERT_TRUE(f->Nel_corpo());
    const int r = nuovaRiga(f);
    ASSERT_TRUE(cella(f, r, "ARTICOLO", QStringLiteral("A1")));
    ASSERT_TRUE(cella(f, r, "QTA", QStringLiteral("1")));
    struct Caso
    {
        QLineEdit *campo;
        QString scritto, giusto;
        const char *messaggio;
    };
    const Caso casi[] = {
        {f->AE_SSSS, QStringLiteral("8"), QStringLiteral("7"), "ATTENZIONE ! Cliente errato"},
        {f->AE_MMCC, QString(), QStringLiteral("1"), "ATTENZIONE ! Selezionare il cliente"},
        {f->AE_CODCAUSA, QString::number(e->nota), QString::number(e->fattura), "ATTENZIONE ! Selezionare la causale"},
        {f->AE_PAGAMENTO, QString::number(e->ricevute), QString::number(e->contanti),
         "ATTENZIONE ! Selezionare il tipo di pagamento"},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.messaggio);
        k.campo->setText(k.scritto);
        f->DBG_FAT->setFocus();
        press(f->DBG_FAT, Qt::Key_F10);
        pump();
        e->fatture.Refresh();
        EXPECT_EQ(e->fatture.RecCount(), 0u);
        EXPECT_EQ(ultimo(), QString::fromUtf8(k.messaggio));
        k.campo->setText(k.giusto);
    }
    press(f->DBG_FAT, Qt::Key_F10);
    pump();
    e->fatture.Refresh();
    ASSERT_EQ(e->fatture.RecCount(), 1u) << servizi.prompts.texts().join(u'|').toStdString();
    e->fatture.Go(1);
    EXPECT_EQ(e->fatture.GetInteger("SSSS"), 7);
    EXPECT_EQ(e->fatture.GetInteger("PAGAMENTO"), int(e->contanti));
}

// A credit note or a self-invoice takes no payment terms from the
// customer: a payment discount typed before is dropped with them.
TEST_F(TestataGesfat, AKindWithoutPaymentTermsTakesNoneFromTheCustomer)
{
    for (uint32_t causale : {e->nota, e->autofattura}) {
        SCOPED_TRACE(causale);
        nuova(causale);
        ASSERT_FALSE(f->AE_PAGAMENTO->isEnabled());
        campo(f->AE_SCONTOPAG, QStringLiteral("5"));
        ASSERT_DOUBLE_EQ(f->AE_SCONTOPAG->value(), 5);
        cliente(7);
        ASSERT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
        EXPECT_TRUE(f->AE_SCONTOPAG->text().trimmed().isEmpty());
        EXPECT_TRUE(f->AE_PAGAMENTO->text().trimmed().isEmpty());
        EXPECT_TRUE(f->LB_D_PAGAMENTO->text().isEmpty());
        EXPECT_EQ(f->Documento().testata.pagamento, 0);
        EXPECT_DOUBLE_EQ(f->Documento().maggiorazione_pagamento, 0);
        chiudi(f);
        f = nullptr;
    }
}

// Warnings of a customer chosen by hand: no VAT number nor fiscal code, a
// recipient code too short; a foreign customer without one gets
// "XXXXXXX" and no warning.
TEST_F(TestataGesfat, CustomerWarningsAndRecipientCode)
{
    modifica(e->clienti, 2, {{"INDICEPA", QStringLiteral("UFAB")}, {"CODISO", QStringLiteral("IT")}});
    e->clienti.Unlock(0);
    nuova(e->fattura);
    cliente(7);
    EXPECT_EQ(f->PN_D_INDICEPA->text(), QStringLiteral("XXXXXXX"));
    QStringList testi = servizi.prompts.texts();
    EXPECT_TRUE(testi.contains(QStringLiteral("ATTENZIONE ! Cliente senza Patita IVA e Codice Fiscale.")));
    EXPECT_FALSE(testi.join(u'|').contains(QStringLiteral("Indice PA/PRIVATO ERRATO")));
    servizi.prompts.calls.clear();
    cliente(8);
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("COMUNE DI PROVA"));
    EXPECT_EQ(f->PN_D_INDICEPA->text(), QStringLiteral("UFAB"));
    testi = servizi.prompts.texts();
    EXPECT_TRUE(testi.contains(QStringLiteral(
        "ATTENZIONE ! Cliente con Indice PA/PRIVATO ERRATO !\n\nNon sarà possibile generare il documento.")));
    // No destination of its own: "IDEM"; no stamp amount: none.
    EXPECT_EQ(f->ED_DESTINATAR->text(), QStringLiteral("IDEM"));
    EXPECT_EQ(f->CB_BOLLO_VIR->currentIndex(), 0);
    EXPECT_TRUE(f->Email.ED_EMAIL[0]->text().isEmpty());
}

// The job looked up by number (the list when missing), the exemption code
// and the fidelity card naming the customer.
TEST_F(TestataGesfat, JobExemptionAndFidelityCard)
{
    aggiungi(e->tab_iva, {{"CODICE", QStringLiteral("E8")},
                          {"DESCRIZION", QStringLiteral("NON IMPONIBILE ART. 8")},
                          {"ESENZIONE", QStringLiteral("ART. 8")},
                          {"ACC4", QStringLiteral("V")}});
    nuova(e->fattura);
    cliente(7);

    campo(f->AE_COMMESSA, QStringLiteral("12"));
    EXPECT_EQ(f->LB_D_COMMESSA->text(), QStringLiteral("CANTIERE VIA VERDI"));
    QString tabella;
    scegli(0, &tabella);
    campo(f->AE_COMMESSA, QStringLiteral("13"));
    EXPECT_EQ(tabella, QStringLiteral("DESCCOM"));
    EXPECT_TRUE(f->AE_COMMESSA->text().trimmed().isEmpty());
    EXPECT_TRUE(f->LB_D_COMMESSA->text().isEmpty());

    campo(f->ED_ESEIVA, QStringLiteral("e8"));
    EXPECT_EQ(f->ED_ESEIVA->text(), QStringLiteral("E8"));
    EXPECT_EQ(f->LB_D_ESEIVA->text(), QStringLiteral("NON IMPONIBILE ART. 8"));

    // Cards: unknown, of a customer missing, of this customer, of another.
    campo(f->ED_CFIDELITY, QStringLiteral("nope"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Card Fidelity n° NOPE inesistente."));
    EXPECT_TRUE(f->ED_CFIDELITY->text().isEmpty());
    EXPECT_TRUE(f->ED_CFIDELITY->hasFocus());
    campo(f->ED_CFIDELITY, QStringLiteral("CARD20"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nCard Fidelity n° CARD20\n\nCodice Cliente associato : 0001 / "
                                       "0020\n\nCliente inesistente in tabella."));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    campo(f->ED_CFIDELITY, QStringLiteral("CARD7"));
    EXPECT_TRUE(f->ED_RIFBOLLE->hasFocus());
    campo(f->ED_CFIDELITY, QStringLiteral("card8"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("COMUNE DI PROVA"));
    EXPECT_EQ(int(f->AE_SSSS->value()), 8);
    EXPECT_TRUE(f->ED_CFIDELITY->text().isEmpty());
}

// A customer whose oldest open invoice is 40 days overdue against a limit
// of 30: without the administrator's password the invoice is emptied, with
// it the customer stays and the invoice is named.
TEST_F(TestataGesfat, OverdueCustomerNeedsTheAdministratorPassword)
{
    Impostazioni_password &psw = Impostazioni_password_correnti();
    const Impostazioni_password salvate = psw;
    psw.cartellaProgramma = area->home;
    psw.passwordAmministratoreIniziale = QStringLiteral("INIZIALE");
    opzioni("[ATTIVA]\nGGAOLFATDAINC=30\nSALDOEC=2\n");
    modifica(e->tab_mag, 1, {{"SCADUTO", QStringLiteral("X")}});
    e->tab_mag.Unlock(0);
    const QDate vecchia = QDate::currentDate().addDays(-40);
    aggiungi(fatest, {{"MMCC", 1}, {"SSSS", 7}, {"NUMERO", 31}, {"DATA", vecchia}, {"TGEN", 100}, {"TINC", 30}});
    const QString fattura = QStringLiteral("Fattura n° 31 del ") + vecchia.toString(QStringLiteral("dd.MM.yyyy")) +
                            QStringLiteral("  Saldo € ");

    nuova(e->fattura);
    QString messaggio;
    driveModal({[&](QWidget *m) {
        for (QLabel *l : m->findChildren<QLabel *>())
            if (l->text().contains(QStringLiteral("scaduto da")))
                messaggio = l->text();
        press(child<QLineEdit>(m, "ED_PSW"), Qt::Key_Escape);
    }});
    cliente(7);
    EXPECT_TRUE(messaggio.startsWith(QStringLiteral(" ATTENZIONE !\n\n") + fattura)) << messaggio.toStdString();
    EXPECT_TRUE(messaggio.contains(QStringLiteral(
        "(40 gg di ritardo)\n\nIl documento è scaduto da 40 giorni, 10 giorni oltre\nil limite consentito impostato "
        "per il controllo Clienti.\n\n Per emettere nuovi documenti al Cliente bisogna inputare la\n password di "
        "amministratore.")))
        << messaggio.toStdString();
    EXPECT_TRUE(f->ED_CLIENTE->text().isEmpty());
    EXPECT_TRUE(f->PN_D_CAUSALE->text().isEmpty());

    // The form active again after the dialog.
    showActive(f);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e->fattura));
    driveModal({[](QWidget *m) {
        auto *p = child<QLineEdit>(m, "ED_PSW");
        p->setFocus();
        type(p, QStringLiteral("INIZIALE"));
        press(p, Qt::Key_Return);
    }});
    cliente(7);
    EXPECT_EQ(f->PN_D_CAUSALE->text(), QStringLiteral("FATTURA IMMEDIATA"))
        << servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_TRUE(f->LB_D_OLDFATDAINC->text().startsWith(fattura));
    psw = salvate;
}

// A customer blocked after its invoice was stored: the invoice still loads
// with its customer, without the refusal.
TEST_F(TestataGesfat, AStoredInvoiceOfACustomerBlockedSinceLoads)
{
    const uint32_t r = e->salva_fattura(40, QDate(2025, 2, 1), e->fattura, "F", 1,
                                        {{"A", "A1", 2, 9.5, 0, "22", "PZ", 19}}, {{"SSSS", 9}});
    f = apri(*menu);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Carica_dati(r));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("BLOCCATO SRL"));
    EXPECT_EQ(int(f->AE_SSSS->value()), 9);
    EXPECT_FALSE(servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE ! Impossibile emettere un Documento per questo cliente")));
    EXPECT_EQ(f->DBG_FAT->rowCount(), 1);
}

// A stored invoice shows the payment discount it was saved with, not the
// one its terms give now (RIBA 30/60: 2 %; stored 3 %); terms deleted since
// are reported and their code stays on screen, not applied.
TEST_F(TestataGesfat, AStoredInvoiceKeepsItsPaymentDiscount)
{
    const uint32_t r =
        e->salva_fattura(40, QDate(2025, 2, 1), e->fattura, "F", 1, {{"A", "A1", 2, 9.5, 0, "22", "PZ", 19}},
                         {{"PAGAMENTO", double(e->ricevute)}, {"SCONTOPAG", 3}});
    f = apri(*menu);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Carica_dati(r));
    EXPECT_EQ(int(f->AE_PAGAMENTO->value()), int(e->ricevute));
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("RIBA 30/60"));
    EXPECT_DOUBLE_EQ(f->AE_SCONTOPAG->value(), 3);

    press(f->ED_SIGLA, Qt::Key_F4);
    ASSERT_TRUE(e->condpag.Rlock(e->ricevute));
    e->condpag.Go(e->ricevute);
    e->condpag.Delete();
    e->condpag.Commit();
    ASSERT_TRUE(f->Carica_dati(r));
    EXPECT_TRUE(servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE ! Tipo di Pagamento inesistente")));
    EXPECT_EQ(int(f->AE_PAGAMENTO->value()), int(e->ricevute));
    EXPECT_TRUE(f->LB_D_PAGAMENTO->text().isEmpty());
    EXPECT_DOUBLE_EQ(f->AE_SCONTOPAG->value(), 3);
    e->condpag.Go(e->ricevute);
    e->condpag.Recall();
    e->condpag.Commit();
    e->condpag.Unlock(0);
}

// A new invoice: both status panels empty, the down payment open and the
// payment with its button closed until a causal opens them. The warehouse
// settings the lines follow are read again at every new invoice: MODPREZZI
// "N" and DISCOTRA "S" set from elsewhere count after F4.
TEST_F(TestataGesfat, ANewInvoiceStartsEmptyAndReadsTheLineSettingsAgain)
{
    f = apri(*menu);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->SB_INFO->panelText(0).isEmpty()) << f->SB_INFO->panelText(0).toStdString();
    EXPECT_TRUE(f->SB_INFO->panelText(1).isEmpty()) << f->SB_INFO->panelText(1).toStdString();
    EXPECT_TRUE(f->AE_ACCONTO->isEnabled());
    EXPECT_FALSE(f->AE_PAGAMENTO->isEnabled());
    EXPECT_FALSE(f->BTR_PAGAMENTO->isEnabled());
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    campo(f->AE_CODCAUSA, QString::number(e->fattura));
    ASSERT_EQ(f->Documento().causale.codice, int(e->fattura));
    EXPECT_TRUE(f->BTR_PAGAMENTO->isEnabled());
    EXPECT_TRUE(f->Documento().prezzi_modificabili);
    EXPECT_FALSE(f->DBG_FAT->Righe_dal_codice);

    modifica(e->tab_mag, 1, {{"MODPREZZI", QStringLiteral("N")}, {"DISCOTRA", QStringLiteral("S")}});
    e->tab_mag.Unlock(0);
    press(f->ED_SIGLA, Qt::Key_F4);
    EXPECT_EQ(f->Documento().causale.codice, 0);
    EXPECT_TRUE(f->SB_INFO->panelText(1).isEmpty()) << f->SB_INFO->panelText(1).toStdString();
    EXPECT_FALSE(f->Documento().prezzi_modificabili);
    EXPECT_TRUE(f->DBG_FAT->Righe_dal_codice);
}

// A blocked customer empties the mail addresses; the send ticks stay.
TEST_F(TestataGesfat, ABlockedCustomerEmptiesTheAddressesNotTheTicks)
{
    nuova(e->fattura);
    cliente(7);
    ASSERT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_FALSE(f->Email.ED_EMAIL[0]->text().isEmpty());
    EXPECT_TRUE(f->Email.CY_EMA_1->isChecked());
    cliente(9);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile emettere un Documento per questo cliente"));
    EXPECT_TRUE(f->ED_CLIENTE->text().isEmpty());
    EXPECT_TRUE(f->Email.ED_EMAIL[0]->text().isEmpty());
    EXPECT_TRUE(f->Email.ED_CORATT->text().isEmpty());
    EXPECT_TRUE(f->Email.ED_EMAIL_PEC->text().isEmpty());
    EXPECT_TRUE(f->Email.CY_EMA_1->isChecked());
}

// A credit note with payment terms (ATTPAGNC): no terms chosen from the list
// leaves the down payment open, as for every kind.
TEST_F(TestataGesfat, NoTermsChosenLeaveTheDownPaymentOpen)
{
    modifica(e->causali, e->nota, {{"CODICE", double(e->nota)}});
    e->causali.Unlock(0);
    const QDir controlli(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI")));
    QDir().mkpath(controlli.path());
    QFile ini(controlli.filePath(QStringLiteral("M_GESFAT.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[ATTIVA]\r\nATTPAGNC=1\r\n");
    ini.close();
    f = apri(*menu);
    ASSERT_NE(f, nullptr);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    scegli(e->nota);
    f->BTR_CAUSALEClick();
    ASSERT_EQ(f->PN_D_CAUSALE->text(), QStringLiteral("NOTA DI CREDITO"));
    ASSERT_TRUE(f->AE_PAGAMENTO->isEnabled());
    scegli(0);
    f->BTR_PAGAMENTOClick();
    EXPECT_TRUE(f->AE_PAGAMENTO->text().trimmed().isEmpty());
    EXPECT_TRUE(f->AE_ACCONTO->isEnabled());
    QFile::remove(ini.fileName());
}

// A split-payment invoice loads with the down payment closed; other terms
// chosen open it again (the save refuses a down payment there).
TEST_F(TestataGesfat, ASplitPaymentInvoiceLoadsWithoutDownPayment)
{
    const uint32_t riba90 = aggiungi(e->condpag, {{"PAGAMENTO", QStringLiteral("RIBA 90")}, {"TIPO1", 3}});
    e->condpag.Unlock(0);
    const uint32_t r =
        e->salva_fattura(40, QDate(2025, 2, 1), e->fattura, "F", 1, {{"A", "A1", 2, 9.5, 0, "22", "PZ", 19}},
                         {{"IVA17TER", 1}, {"PAGAMENTO", double(e->ricevute)}});
    f = apri(*menu);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Carica_dati(r));
    ASSERT_EQ(int(f->AE_PAGAMENTO->value()), int(e->ricevute));
    EXPECT_FALSE(f->AE_ACCONTO->isEnabled());
    f->dxTE_DOCUMENTO->setCurrentPage(f->AE_PAGAMENTO->parentWidget());
    campo(f->AE_PAGAMENTO, QString::number(riba90));
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("RIBA 90"));
    EXPECT_TRUE(f->AE_ACCONTO->isEnabled());
}

// EDI customers (DOC_EDI.ini): an empty invoicee takes the customer's VAT
// number as "VA"; an unknown invoicee type, or a receiver without its
// identifier, switches the EDI file off with its message.
TEST_F(TestataGesfat, EdiIdentityOfTheCustomer)
{
    modifica(e->clienti, 1, {{"COD_PARTIV", QStringLiteral("12345678903")}});
    e->clienti.Unlock(0);
    QDir(Sessione_corrente().Cartella_programma).mkpath(QStringLiteral("CONTROLLI"));
    QFile ini(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/DOC_EDI.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[FATTURA]\nATTIVA=1\nID_MITT=8000000000001\nID_TIPO=EN\n"
              "[00010007]\nATTIVO=1\nID-EDIDEST-1=8012345000017\nID-EDIDEST-2=EN\nCODFORN=01987654322\nQCODFORN=VA\n"
              "[00010008]\nATTIVO=1\nID-EDIDEST-1=8012345000024\nID-EDIDEST-2=EN\nCODFATT=X1\nQCODFATT=XX\n");
    ini.close();
    nuova(e->fattura);
    cliente(7);
    const Dati_cliente_fattura &k = f->Documento().cliente;
    EXPECT_TRUE(k.edi);
    EXPECT_EQ(k.edi_intestatario, QStringLiteral("12345678903"));
    EXPECT_EQ(k.edi_intestatario_tipo, QStringLiteral("VA"));
    EXPECT_EQ(k.edi_fornitore, QStringLiteral("01987654322"));
    EXPECT_EQ(k.edi_destinatario, QStringLiteral("8012345000017"));
    EXPECT_EQ(k.edi_destinatario_tipo, QStringLiteral("EN"));
    EXPECT_FALSE(servizi.prompts.texts().join(u'|').contains(QStringLiteral("EDI")));

    cliente(8);
    EXPECT_FALSE(f->Documento().cliente.edi);
    EXPECT_TRUE(servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE !\n\nTipo Identificativo EDI Intestatario Documento (NAI) non specificato.\n\nNon "
                       "sarà possibile generare il Documento EDI.")));
    // A self-invoice takes no EDI file.
    chiudi(f);
    f = nullptr;
    nuova(e->autofattura);
    cliente(7);
    EXPECT_FALSE(f->Documento().cliente.edi);
}

// The customer form from the invoice: a changed customer is applied again
// with its new conditions; nothing saved keeps the customer; a new
// customer saved is applied with its own conditions. The overdue
// figures open the statement of account under SCADUTO "F" (or "X") only.
TEST_F(TestataGesfat, CustomerFormAndStatementOfAccountFromTheHeader)
{
    modifica(e->tab_mag, 1, {{"SCADUTO", QStringLiteral("F")}});
    e->tab_mag.Unlock(0);
    nuova(e->fattura);
    cliente(7);
    ASSERT_EQ(int(f->AE_PAGAMENTO->value()), int(e->ricevute));
    Cliente_gesfat &c = f->Cliente();
    std::vector<int> richieste;
    int nuovo = 0;
    c.Apri_cliente = [&](int record) {
        richieste.push_back(record);
        if (record < 0)
            return nuovo;
        modifica(e->clienti, uint32_t(record),
                 {{"RAG_SOC", QStringLiteral("MARIO BIANCHI & FIGLI")},
                  {"COD_PAG", double(e->contanti)},
                  {"EMAIL", QStringLiteral("mario@bianchi.it")}});
        e->clienti.Unlock(0);
        return record;
    };
    c.BTR_MODCLI->click();
    pump();
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI & FIGLI"));
    EXPECT_EQ(f->LB_D_RAGIONE->text(), QStringLiteral("MARIO BIANCHI & FIGLI"));
    EXPECT_EQ(f->Email.ED_EMAIL[0]->text(), QStringLiteral("mario@bianchi.it"));
    EXPECT_EQ(int(f->AE_PAGAMENTO->value()), int(e->contanti));
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("CONTANTI"));

    c.BTR_NEWCLI->click();
    pump();
    EXPECT_EQ(int(f->AE_SSSS->value()), 7);
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI & FIGLI"));

    nuovo = int(aggiungi(e->clienti, {{"MMCC", 1},
                                      {"SSSS", 11},
                                      {"RAG_SOC", QStringLiteral("FERRAMENTA ROSSI")},
                                      {"COD_PAG", double(e->contanti)},
                                      {"SCONTO_1", 3}}));
    c.BTR_NEWCLI->click();
    pump();
    EXPECT_EQ(richieste, (std::vector<int>{1, -1, -1}));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("FERRAMENTA ROSSI"));
    EXPECT_EQ(int(f->AE_SSSS->value()), 11);
    EXPECT_EQ(int(f->AE_PAGAMENTO->value()), int(e->contanti));
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("CONTANTI"));
    EXPECT_DOUBLE_EQ(f->AE_SCONTO1->value(), 3);

    std::vector<std::pair<int, int>> estratti;
    c.Apri_estratto_conto = [&](int mmcc, int ssss) { estratti.emplace_back(mmcc, ssss); };
    doppioClic(f->LB_D_SCADUTO);
    doppioClic(f->LB_D_OLDFATDAINC);
    EXPECT_EQ(estratti, (std::vector<std::pair<int, int>>{{1, 11}, {1, 11}}));
    modifica(e->tab_mag, 1, {{"SCADUTO", QStringLiteral("S")}});
    e->tab_mag.Unlock(0);
    doppioClic(f->LB_D_SCADUTO);
    EXPECT_EQ(estratti.size(), 2u);
}

// A user who may neither save nor delete stored invoices gets " Abilita"
// on one instead; the administrator's password releases both for that
// invoice only, and the next invoice loaded is forbidden again.
TEST_F(TestataGesfat, AbilitaReleasesSaveAndDeleteForTheInvoiceOnScreen)
{
    Impostazioni_password &psw = Impostazioni_password_correnti();
    const Impostazioni_password salvate = psw;
    psw.cartellaProgramma = area->home;
    psw.passwordAmministratoreIniziale = QStringLiteral("INIZIALE");
    const QString utente = Sessione_corrente().Codice_utente;
    Sessione_corrente().Codice_utente = QStringLiteral("MARIO");
    opzioni("[MARIO]\nSalva=1\nElimina=1\n");
    const uint32_t r =
        e->salva_fattura(40, QDate(2025, 2, 1), e->fattura, "F", 1, {{"A", "A1", 2, 9.5, 0, "22", "PZ", 19}});
    f = apri(*menu);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Carica_dati(r));
    Cliente_gesfat &c = f->Cliente();
    const Opzioni_conferma_fattura &o = f->Conferma().opzioni;
    EXPECT_FALSE(c.TB_ABILITA->isHidden());
    EXPECT_TRUE(f->TB_CONF->isHidden());
    EXPECT_TRUE(f->TB_EMAIL->isHidden());
    EXPECT_TRUE(f->TB_ELIMINA->isHidden());
    EXPECT_FALSE(c.BTR_NEWCLI->isEnabled());
    const QString stato0 = f->SB_INFO->panelText(0), stato1 = f->SB_INFO->panelText(1);
    f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_VETT"));
    press(f->ED_RIFBOLLE, Qt::Key_F10);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nUtente non abilitato alla modifica di un documento."));
    // Refused before anything of the save began: the status bar and the page stay.
    EXPECT_EQ(f->SB_INFO->panelText(0), stato0);
    EXPECT_EQ(f->SB_INFO->panelText(1), stato1);
    EXPECT_FALSE(f->Nel_corpo());
    EXPECT_EQ(f->dxTE_DOCUMENTO->currentIndex(), f->dxTE_DOCUMENTO->pageIndex(QStringLiteral("dxTE_VETT")));
    f->dxTE_DOCUMENTO->setCurrentPage(QStringLiteral("dxTE_DATI"));

    // Without the password nothing changes.
    driveModal({[](QWidget *m) { press(child<QLineEdit>(m, "ED_PSW"), Qt::Key_Escape); }});
    c.TB_ABILITA->click();
    pump();
    EXPECT_FALSE(c.TB_ABILITA->isHidden());
    EXPECT_TRUE(o.salva_negato);
    showActive(f);
    driveModal({[](QWidget *m) {
        auto *p = child<QLineEdit>(m, "ED_PSW");
        p->setFocus();
        type(p, QStringLiteral("INIZIALE"));
        press(p, Qt::Key_Return);
    }});
    c.TB_ABILITA->click();
    pump();
    EXPECT_TRUE(c.TB_ABILITA->isHidden());
    EXPECT_FALSE(f->TB_CONF->isHidden());
    EXPECT_FALSE(f->TB_EMAIL->isHidden());
    EXPECT_FALSE(f->TB_ELIMINA->isHidden());
    EXPECT_FALSE(o.salva_negato);
    EXPECT_FALSE(o.elimina_negato);
    // The lines page has no document command; the header has them back.
    press(f->ED_RIFBOLLE, Qt::Key_F9);
    pump();
    ASSERT_TRUE(f->Nel_corpo());
    EXPECT_TRUE(f->TB_RISTAMPA->isHidden());
    EXPECT_TRUE(f->TB_CONF->isHidden());
    EXPECT_TRUE(f->TB_ARTINORD->isHidden()); // only on a new invoice
    press(f->DBG_FAT, Qt::Key_F9);
    pump();
    EXPECT_FALSE(f->TB_CONF->isHidden());
    EXPECT_FALSE(f->TB_ELIMINA->isHidden());
    EXPECT_FALSE(f->TB_RISTAMPA->isHidden());
    EXPECT_TRUE(c.TB_ABILITA->isHidden());

    // Loaded again (through a new invoice): forbidden again.
    showActive(f);
    ASSERT_TRUE(f->Carica_dati(r));
    EXPECT_FALSE(c.TB_ABILITA->isHidden());
    EXPECT_TRUE(f->TB_CONF->isHidden());
    EXPECT_TRUE(o.salva_negato);
    EXPECT_TRUE(o.elimina_negato);
    Sessione_corrente().Codice_utente = utente;
    psw = salvate;
}

// An invoice stored without its ".4" line takes its collection charges
// from its accounting record: the charges account 70/4 holds 5.00 over the
// two bank receipts, 2.50 each under the code whose taxable is 5.00
// ("10"), not the current settings (1.50 under "22").
TEST_F(TestataGesfat, CollectionChargesOfAnInvoiceStoredWithoutTheirLine)
{
    Tabella agg, piacon;
    apriTabella(agg, QStringLiteral("TAB_AGG"));
    aggiungi(agg, {{"TA_MCSPESE", 70}, {"TA_SSSPESE", 4}});
    apriTabella(piacon, QStringLiteral("PIACON"));
    aggiungi(piacon, {{"PC_MMCC", 70}, {"PC_SSSS", 4}, {"PC_DESCRIZ", QStringLiteral("SPESE INCASSO")}});
    modifica(e->tab_mag, 1, {{"SPESEBAN", 1.5}, {"ALQSPEBAN", QStringLiteral("22")}});
    e->tab_mag.Unlock(0);
    modifica(e->condpag, e->ricevute, {{"SPESE", 1}});
    e->condpag.Unlock(0);
    const QDate data(2025, 2, 1);
    const uint32_t r = e->salva_fattura(40, data, e->fattura, "F", 1, {{"A", "A1", 2, 10, 0, "22", "PZ", 20}},
                                        {{"PAGAMENTO", double(e->ricevute)}});
    aggiungi(e->totfat, {{"DATA", data},
                         {"NUMERO", 40},
                         {"CAUSAM", double(e->fattura)},
                         {"MMCC1", 1},
                         {"SSSS1", 7},
                         {"I_IMP1", 30.9},
                         {"MMCC2", 70},
                         {"SSSS2", 4},
                         {"I_IMP2", 5},
                         {"C_IVA1", QStringLiteral("22")},
                         {"T_IMP1", 20},
                         {"C_IVA2", QStringLiteral("10")},
                         {"T_IMP2", 5}});
    f = apri(*menu);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->Carica_dati(r));
    const Totali_fattura t = f->Documento().Totale_documento();
    const auto banca =
        std::find_if(t.addebiti.begin(), t.addebiti.end(), [](const Addebito_fattura &a) { return a.codice == u".4"; });
    ASSERT_NE(banca, t.addebiti.end());
    EXPECT_EQ(banca->iva, QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(banca->prezzo, 2.5);
    EXPECT_DOUBLE_EQ(banca->importo, 5);
    EXPECT_EQ(banca->mmcc, 70);
    EXPECT_EQ(banca->ssss, 4);
}

// The header's lookups put the choice into the header: a causal, the
// customer, the payment terms (none: no discount, no down payment), the
// agent; a stored invoice chosen is loaded and its lookups leave.
TEST_F(TestataGesfat, HeaderLookupsPutTheChoiceIntoTheHeader)
{
    modifica(e->causali, e->fattura, {{"CODICE", double(e->fattura)}});
    modifica(e->causali, e->nota, {{"CODICE", double(e->nota)}});
    e->causali.Unlock(0);
    const uint32_t stored =
        e->salva_fattura(40, QDate(2025, 2, 1), e->fattura, "F", 1, {{"A", "A1", 2, 9.5, 0, "22", "PZ", 19}});
    f = apri(*menu);
    ASSERT_NE(f, nullptr);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    QString tabella;
    scegli(e->fattura, &tabella);
    f->BTR_CAUSALEClick();
    EXPECT_EQ(tabella, QStringLiteral("CAUSAMAG"));
    EXPECT_EQ(f->PN_D_CAUSALE->text(), QStringLiteral("FATTURA IMMEDIATA"));

    Ganci_lib().liste.clienti = [](Tabella &t) {
        t.Go(2);
        return 2;
    };
    f->BTR_CLIENTEClick();
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("COMUNE DI PROVA"));
    EXPECT_EQ(int(f->AE_SSSS->value()), 8);
    // The customer by its exact name.
    campo(f->ED_CLIENTE, QStringLiteral("mario bianchi"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(int(f->AE_SSSS->value()), 7);

    scegli(e->contanti, &tabella);
    f->BTR_PAGAMENTOClick();
    EXPECT_EQ(tabella, QStringLiteral("CONDPAG"));
    EXPECT_EQ(int(f->AE_PAGAMENTO->value()), int(e->contanti));
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("CONTANTI"));
    EXPECT_FALSE(f->AE_ACCONTO->isEnabled());
    scegli(0);
    f->BTR_PAGAMENTOClick();
    EXPECT_TRUE(f->AE_PAGAMENTO->text().trimmed().isEmpty());
    EXPECT_TRUE(f->LB_D_PAGAMENTO->text().isEmpty());
    EXPECT_TRUE(f->AE_SCONTOPAG->text().trimmed().isEmpty());
    EXPECT_TRUE(f->AE_ACCONTO->isEnabled()); // no terms chosen from the list
    EXPECT_TRUE(f->AE_ACCONTO->text().trimmed().isEmpty());

    scegli(e->agente, &tabella);
    f->BTR_AGENTEClick();
    EXPECT_EQ(tabella, QStringLiteral("AGENTI"));
    EXPECT_EQ(int(f->AE_CODAGE->value()), int(e->agente));
    EXPECT_EQ(f->LB_D_AGENTE->text(), QStringLiteral("LUCA VERDI"));
    // The same agent left again looks nothing up: one deleted meanwhile
    // elsewhere opens no list.
    ASSERT_TRUE(e->agenti.Rlock(e->agente));
    e->agenti.Go(e->agente);
    e->agenti.Delete();
    e->agenti.Commit();
    tabella.clear();
    campo(f->AE_CODAGE, QString::number(e->agente));
    EXPECT_TRUE(tabella.isEmpty());
    EXPECT_EQ(f->LB_D_AGENTE->text(), QStringLiteral("LUCA VERDI"));
    e->agenti.Go(e->agente);
    e->agenti.Recall();
    e->agenti.Commit();
    e->agenti.Unlock(0);

    // Codes typed that name nothing open their lists; a transport-document
    // causal is no invoice causal.
    Ganci_lib().liste.clienti = [](Tabella &t) {
        t.Go(1);
        return 1;
    };
    campo(f->AE_MMCC, QStringLiteral("1"));
    campo(f->AE_SSSS, QStringLiteral("99"));
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(int(f->AE_SSSS->value()), 7);
    f->dxTE_DOCUMENTO->setCurrentPage(f->AE_PAGAMENTO->parentWidget());
    scegli(e->contanti, &tabella);
    tabella.clear();
    campo(f->AE_PAGAMENTO, QStringLiteral("99"));
    EXPECT_EQ(tabella, QStringLiteral("CONDPAG"));
    EXPECT_EQ(int(f->AE_PAGAMENTO->value()), int(e->contanti));
    scegli(0, &tabella);
    tabella.clear();
    campo(f->AE_CODAGE, QStringLiteral("99"));
    EXPECT_EQ(tabella, QStringLiteral("AGENTI"));
    EXPECT_TRUE(f->AE_CODAGE->text().trimmed().isEmpty());
    EXPECT_TRUE(f->LB_D_AGENTE->text().isEmpty());
    scegli(e->nota, &tabella);
    tabella.clear();
    campo(f->AE_CODCAUSA, QString::number(e->ddt));
    EXPECT_EQ(tabella, QStringLiteral("CAUSAMAG"));
    EXPECT_EQ(f->PN_D_CAUSALE->text(), QStringLiteral("NOTA DI CREDITO"));

    Ganci_lib().liste_documenti[Lista_documenti::Fatture] = [stored](Parametri_lista_documenti &p) {
        p.testate->Go(stored);
        return 1;
    };
    f->BTR_NUMEROClick();
    EXPECT_TRUE(f->Caricato);
    EXPECT_EQ(int(f->AE_NUMERO->value()), 40);
    EXPECT_TRUE(f->BTR_NUMERO->isHidden());
    EXPECT_TRUE(f->BTR_CAUSALE->isHidden());
}

// What the causal sets up by its kind: payment terms (none for a
// self-invoice, for a credit note only with ATTPAGNC), down payment, the
// reference invoice of a credit note, the VAT reference date of a deferred
// invoice, the self-invoice panel (its XML types from 2021), the line kinds
// from SELARTICO with the frame column and the contracts, the used-vehicle
// marks, and the next number of the causal's counter.
TEST_F(TestataGesfat, TheCausalSetsUpTheInvoiceByItsKind)
{
    modifica(e->tab_auv, 1, {{"AU_NUM7", 120}});
    e->tab_auv.Unlock(0);
    const int anno = Sessione_corrente().Anno_lavoro;
    struct Caso
    {
        const char *nome, *tipo, *selartico, *tipocau, *usato;
        bool carico, carico_nuovo; // USATO_CAR, USATO_CARN set
        int anno_lavoro;
        bool pagamento, acconto, riffat, rifiva, fatfor;
        const char *tipi_riga;
        bool telaio, contratti, vendita_usato, permuta;
    };
    const Caso casi[] = {
        {"invoice, both", "F", "E", "", "", false, false, 2025, true, true, false, false, false, "AMV", true, true,
         false, false},
        {"invoice, empty SELARTICO", "F", "", "", "", false, false, 2025, true, true, false, false, false, "AV", false,
         false, false, false},
        {"invoice, vehicles", "F", "M", "", "", false, false, 2025, true, true, false, false, false, "MV", true, true,
         false, false},
        {"invoice, other SELARTICO", "F", "X", "", "", false, false, 2025, true, true, false, false, false, "AV", false,
         false, false, false},
        {"accompanying, vehicles", "A", "M", "", "", false, false, 2025, true, true, false, false, false, "MV", true,
         false, false, false},
        {"deferred", "R", "A", "", "", false, false, 2025, true, true, false, true, false, "AV", false, false, false,
         false},
        {"credit note", "N", "A", "", "", false, false, 2025, false, false, true, false, false, "AV", false, false,
         false, false},
        {"self-invoice TD17", "K", "A", "TD17", "", false, false, 2025, false, false, false, false, true, "AV", false,
         false, false, false},
        {"self-invoice TD17 in 2020", "K", "A", "TD17", "", false, false, 2020, false, false, false, false, false, "AV",
         false, false, false, false},
        {"self-invoice TD1", "K", "A", "TD1", "", false, false, 2025, false, false, false, false, false, "AV", false,
         false, false, false},
        {"used sale", "F", "E", "", "S", false, false, 2025, true, true, false, false, false, "M", true, true, true,
         false},
        {"used U with one load causal", "F", "A", "", "U", true, false, 2025, true, true, false, false, false, "AV",
         false, false, false, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        const uint32_t causale = aggiungi(e->causali, {{"DESC", QString::fromLatin1(c.nome).toUpper()},
                                                       {"TIPO", QString::fromLatin1(c.tipo)},
                                                       {"CLI_FOR", QStringLiteral("C")},
                                                       {"CONTA_DC", 7},
                                                       {"SELARTICO", QString::fromLatin1(c.selartico)},
                                                       {"TIPOCAU", QString::fromLatin1(c.tipocau)},
                                                       {"USATO", QString::fromLatin1(c.usato)},
                                                       {"USATO_CAR", c.carico ? double(e->ddt) : 0.0},
                                                       {"USATO_CARN", c.carico_nuovo ? double(e->ddt) : 0.0}});
        e->causali.Unlock(0);
        Sessione_corrente().Anno_lavoro = c.anno_lavoro;
        if (!f)
            f = apri(*menu);
        ASSERT_NE(f, nullptr);
        f->ME_DATA->setDate(QDate(2025, 3, 10));
        campo(f->AE_CODCAUSA, QString::number(causale));
        Sessione_corrente().Anno_lavoro = anno;
        ASSERT_EQ(f->Documento().causale.codice, int(causale)) << servizi.prompts.texts().join(u'|').toStdString();
        EXPECT_EQ(f->AE_PAGAMENTO->isEnabled(), c.pagamento);
        EXPECT_EQ(f->AE_ACCONTO->isEnabled(), c.acconto);
        EXPECT_EQ(f->AE_NUMRIFFAT->isEnabled(), c.riffat);
        EXPECT_EQ(f->ME_DATARIFIVA->isEnabled(), c.rifiva);
        EXPECT_EQ(f->PN_FATFOR->isEnabled(), c.fatfor);
        EXPECT_EQ(f->Documento().causale.tipi_riga, QString::fromLatin1(c.tipi_riga));
        EXPECT_EQ(f->Documento().causale.tipo_riga, QString::fromLatin1(c.tipi_riga).left(1));
        EXPECT_EQ(f->DBG_FAT->columnVisible(f->DBG_FAT->columnByName(QStringLiteral("DBG_FATTELAIO"))), c.telaio);
        EXPECT_EQ(f->Fonti().AE_NCONTRA->isEnabled(), c.contratti);
        EXPECT_EQ(f->Documento().causale.vendita_usato, c.vendita_usato);
        EXPECT_EQ(f->Documento().causale.permuta, c.permuta);
        EXPECT_EQ(f->SB_INFO->panelText(0), QStringLiteral(" Inserimento. N° Documento disponibile : 121"));
        EXPECT_EQ(f->SB_INFO->panelText(1), QStringLiteral(" Premere F9 per passare alla pagina del dettaglio"));
    }
}

// The header's exit rules: a causal without counter is no invoice causal
// (its list opens); the causal's job comes with its description and the
// deposit falls back on the user's; a date of another initialised year
// starts the invoice again keeping number and date; terms left unchanged
// keep a typed payment discount, other terms empty the down payment; an
// exemption passed over unchanged is left as it is.
TEST_F(TestataGesfat, HeaderExitRulesOfCausalDatePaymentAndExemption)
{
    aggiungi(e->tab_auv, {{"ANNO", 2026}, {"AU_NUM1", 4}});
    aggiungi(e->tab_iva, {{"CODICE", QStringLiteral("E8")},
                          {"DESCRIZION", QStringLiteral("NON IMPONIBILE ART. 8")},
                          {"ESENZIONE", QStringLiteral("ART. 8")},
                          {"ACC4", QStringLiteral("V")}});
    modifica(e->causali, e->accompagnatoria, {{"COMMESSA", 12}});
    e->causali.Unlock(0);
    const uint32_t riba90 = aggiungi(e->condpag, {{"PAGAMENTO", QStringLiteral("RIBA 90")}, {"TIPO1", 3}});
    e->condpag.Unlock(0);
    Sessione_corrente().Deposito_utente = 3;
    f = apri(*menu);
    ASSERT_NE(f, nullptr);
    f->ME_DATA->setDate(QDate(2025, 3, 10));
    QString tabella;
    scegli(0, &tabella);
    campo(f->AE_CODCAUSA, QString::number(e->senza_contatore));
    EXPECT_EQ(tabella, QStringLiteral("CAUSAMAG"));
    EXPECT_TRUE(f->PN_D_CAUSALE->text().isEmpty());
    EXPECT_TRUE(f->AE_CODCAUSA->text().trimmed().isEmpty()); // none chosen
    EXPECT_FALSE(servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE ! Causale senza contatore del documento. Impossibile proseguire")));

    campo(f->AE_CODCAUSA, QString::number(e->accompagnatoria));
    EXPECT_TRUE(f->AE_NUMERO->text().trimmed().isEmpty()); // as typed: nothing
    EXPECT_EQ(int(f->AE_COMMESSA->value()), 12);
    EXPECT_EQ(f->LB_D_COMMESSA->text(), QStringLiteral("CANTIERE VIA VERDI"));
    EXPECT_EQ(f->CB_DEPUSCITA->currentIndex(), 3);
    EXPECT_FALSE(f->Fonti().AE_NCONTRA->isEnabled()); // no vehicles on it
    cliente(7);
    ASSERT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    // The customer's conditions: 0 shows empty.
    EXPECT_EQ(f->AE_SCONTO1->text(), QStringLiteral("5,00"));
    EXPECT_TRUE(f->AE_SCONTO2->text().trimmed().isEmpty());

    // Dates left are completed from today; one that is no date is emptied.
    f->dxTE_DOCUMENTO->setCurrentPage(f->ME_DATAINIZIO->parentWidget());
    campo(f->ME_DATAINIZIO, QStringLiteral("1003"));
    EXPECT_EQ(f->ME_DATAINIZIO->dateText(), QStringLiteral("10.03.") + QString::number(Oggi().year()));
    campo(f->ME_DATAINIZIO, QStringLiteral("31022025"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! 31.02.2025 non è una data valida"));
    EXPECT_TRUE(f->ME_DATAINIZIO->isEmptyDate());

    // Terms: the same code passed over keeps the discount typed; other
    // terms take their own and empty the down payment.
    f->dxTE_DOCUMENTO->setCurrentPage(f->AE_PAGAMENTO->parentWidget());
    ASSERT_EQ(int(f->AE_PAGAMENTO->value()), int(e->ricevute));
    campo(f->AE_SCONTOPAG, QStringLiteral("5"));
    campo(f->AE_PAGAMENTO, QString::number(e->ricevute));
    EXPECT_EQ(f->AE_SCONTOPAG->value(), 5.0);
    ASSERT_TRUE(f->AE_ACCONTO->isEnabled());
    campo(f->AE_ACCONTO, QStringLiteral("50"));
    campo(f->AE_PAGAMENTO, QString::number(riba90));
    EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("RIBA 90"));
    EXPECT_TRUE(f->AE_SCONTOPAG->text().trimmed().isEmpty());
    EXPECT_TRUE(f->AE_ACCONTO->isEnabled());
    EXPECT_TRUE(f->AE_ACCONTO->text().trimmed().isEmpty());

    // An exemption code as stored, passed over: no list, the code stays;
    // typed, it is sought.
    f->ED_ESEIVA->setText(QStringLiteral("Z9"));
    tabella.clear();
    focusOn(f->ED_ESEIVA);
    press(f->ED_ESEIVA, Qt::Key_Return);
    pump();
    EXPECT_TRUE(tabella.isEmpty());
    EXPECT_EQ(f->ED_ESEIVA->text(), QStringLiteral("Z9"));
    campo(f->ED_ESEIVA, QStringLiteral("Z8"));
    EXPECT_EQ(tabella, QStringLiteral("TAB_IVA"));

    // Another year with its counters: a new invoice with the typed number
    // and date only.
    campo(f->AE_NUMERO, QStringLiteral("9"));
    focusOn(f->ME_DATA);
    f->ME_DATA->setDate(QDate(2026, 1, 5));
    press(f->ME_DATA, Qt::Key_Return);
    pump();
    EXPECT_EQ(f->ME_DATA->date(), QDate(2026, 1, 5));
    EXPECT_EQ(int(f->AE_NUMERO->value()), 9);
    EXPECT_TRUE(f->AE_CODCAUSA->text().trimmed().isEmpty());
    EXPECT_TRUE(f->ED_CLIENTE->text().isEmpty());
    EXPECT_TRUE(f->AE_MMCC->text().trimmed().isEmpty());
    campo(f->AE_CODCAUSA, QString::number(e->fattura));
    EXPECT_TRUE(f->Fonti().AE_NCONTRA->isEnabled());
    // The company's withholding rates, a zero one empty.
    Tabella ditta;
    apriTabella(ditta, QStringLiteral("DITTA"));
    aggiungi(ditta, {{"DI_RA_ALQC", 20}, {"DI_RA_TIPO", QStringLiteral("rt02")}});
    ditta.Unlock(0);
    campo(f->AE_CODCAUSA, QString::number(e->ritenuta));
    EXPECT_EQ(f->CB_RA_TIPO->currentIndex(), 1);
    EXPECT_TRUE(f->AE_RA_ALQR->text().trimmed().isEmpty());
    EXPECT_EQ(f->AE_RA_ALQC->text(), QStringLiteral("20,00"));

    // A stored invoice of a job since deleted says so and still opens; it
    // names the user who saved it until the next new invoice.
    EXPECT_TRUE(f->PN_D_UTENTE->isHidden());
    const uint32_t stored =
        e->salva_fattura(41, QDate(2025, 3, 10), e->fattura, "F", 1, {{"A", "A1", 2, 9.5, 0, "22", "PZ", 19}},
                         {{"COMMESSA", 99},
                          {"N_REGISTRA", -1},
                          {"ESEIVA", QStringLiteral("E8")},
                          {"CONS_INDIR", QStringLiteral("VIA LARGA 9")}});
    ASSERT_TRUE(f->Carica_dati(stored));
    EXPECT_TRUE(servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE ! Commessa inesistente")));
    for (ui::AlignEdit *a : {f->AE_SCONTO1, f->AE_SCONTO2, f->AE_SCONTOPAG, f->AE_PROVAGE, f->AE_COLLI, f->AE_PESO})
        EXPECT_TRUE(a->text().trimmed().isEmpty()) << a->objectName().toStdString();
    EXPECT_TRUE(f->LB_D_COMMESSA->text().isEmpty());
    EXPECT_EQ(f->ED_ESEIVA->text(), QStringLiteral("E8"));
    EXPECT_EQ(f->LB_D_ESEIVA->text(), QStringLiteral("NON IMPONIBILE ART. 8"));
    EXPECT_EQ(f->Documento().record_destinazione, 1u); // VIA LARGA 9 of 1/7
    EXPECT_FALSE(f->PN_CLIENTE->isEnabled());
    EXPECT_FALSE(f->ED_CFIDELITY->isEnabled());
    EXPECT_FALSE(f->PN_D_UTENTE->isHidden());
    EXPECT_EQ(f->PN_D_UTENTE->text(), QStringLiteral("ADMIN"));
    servizi.prompts.answers = {6};
    press(f->ED_SIGLA, Qt::Key_F4);
    EXPECT_TRUE(f->PN_D_UTENTE->isHidden());
    EXPECT_TRUE(f->ED_CFIDELITY->isEnabled());

    // A sent invoice shows its destination, other data, withholding and
    // receipt without letting them change; the next new invoice may again.
    const uint32_t inviata =
        e->salva_fattura(42, QDate(2025, 3, 10), e->fattura, "F", 1, {{"A", "A1", 2, 9.5, 0, "22", "PZ", 19}},
                         {{"INVIATA", QStringLiteral("1")}});
    ASSERT_TRUE(f->Carica_dati(inviata));
    ASSERT_TRUE(f->Documento().Sola_lettura());
    const auto aperti = [&] {
        return std::vector<bool>{f->ED_DESTINATAR->isEnabled(), f->CB_BOLLO_VIR->isEnabled(),
                                 f->AE_RA_ALQR->isEnabled(),    f->ED_SC_NUMERO->isEnabled(),
                                 !f->ED_SIGLA->isReadOnly(),    !f->ED_RA_CSPA->isReadOnly()};
    };
    EXPECT_EQ(aperti(), std::vector<bool>(6, false));
    // A credit note shows no terms, even stored with some.
    const uint32_t nota =
        e->salva_fattura(3, QDate(2025, 3, 10), e->nota, "N", 3, {{"A", "A1", 1, 9.5, 0, "22", "PZ", 9.5}},
                         {{"PAGAMENTO", double(e->ricevute)}, {"INVIATA", QStringLiteral("1")}});
    ASSERT_TRUE(f->Carica_dati(nota));
    EXPECT_TRUE(f->AE_PAGAMENTO->text().trimmed().isEmpty());
    EXPECT_TRUE(f->LB_D_PAGAMENTO->text().isEmpty());
    press(f->ED_SIGLA, Qt::Key_F4);
    EXPECT_FALSE(f->Caricato);
    EXPECT_EQ(aperti(), std::vector<bool>(6, true));
}

// A customer chosen on a new invoice: terms it no longer has give way to the
// warehouse's default; another customer forgets the destination chosen for
// the first; the focus ends on the name; the balance shows when nothing is
// overdue unless SOLOSCADENZE asks for due amounts only.
TEST_F(TestataGesfat, CustomerDefaultsDestinationFocusAndBalance)
{
    modifica(e->clienti, 1, {{"COD_PAG", 99}});
    e->clienti.Unlock(0);
    modifica(e->tab_mag, 1, {{"CODPAGAME", double(e->contanti)}, {"SCADUTO", QStringLiteral("X")}});
    e->tab_mag.Unlock(0);
    aggiungi(fatest, {{"MMCC", 1}, {"SSSS", 7}, {"NUMERO", 31}, {"DATA", QDate::currentDate()}, {"TGEN", 100}});
    for (const bool solo_scadenze : {false, true}) {
        SCOPED_TRACE(solo_scadenze);
        opzioni(solo_scadenze ? "[ATTIVA]\nSALDOEC=2\nSOLOSCADENZE=1\n" : "[ATTIVA]\nSALDOEC=2\nSOLOSCADENZE=0\n");
        nuova(e->fattura);
        cliente(7);
        EXPECT_EQ(int(f->AE_PAGAMENTO->value()), int(e->contanti));
        EXPECT_EQ(f->LB_D_PAGAMENTO->text(), QStringLiteral("CONTANTI"));
        EXPECT_EQ(f->LB_D_SCADUTO->text().contains(QStringLiteral("Saldo")), !solo_scadenze)
            << f->LB_D_SCADUTO->text().toStdString();
        chiudi(f);
        f = nullptr;
    }

    nuova(e->fattura);
    cliente(7);
    scegli(1);
    f->BTR_DESTIClick();
    ASSERT_EQ(f->Documento().record_destinazione, 1u);
    cliente(8);
    EXPECT_EQ(f->Documento().record_destinazione, 0u);
    EXPECT_EQ(f->ED_DESTINATAR->text(), QStringLiteral("IDEM"));

    // A customer chosen from the list: the focus on its name.
    Ganci_lib().liste.clienti = [](Tabella &t) {
        t.Go(1);
        return 1;
    };
    focusOn(f->ED_RIFBOLLE);
    f->BTR_CLIENTEClick();
    EXPECT_EQ(f->ED_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_TRUE(f->ED_CLIENTE->hasFocus());
}
