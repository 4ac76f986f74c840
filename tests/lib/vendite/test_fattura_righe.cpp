// The line checks of an invoice's confirmation: the refusals (each writing
// nothing), the questions and passwords that let a zero quantity or price
// through, "Accetta tutti", frames, gift VAT at cost, revenue accounts, the
// values and pictures written back, a removed line's stored records locked,
// and one invoice worked by hand through lines, VAT summary and split.

#include "lib/registrazioni/fattura_registrazione.h"

#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "platform/ui/services.h"

#include "../documenti/conferma_fixture.h"
#include "support/ui_helpers.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <functional>

using namespace vorn;
using namespace vorn::test;

namespace {

// The confirmation fixture with two more VAT codes (seven in all), a chart
// of accounts for revenue (60/1..60/13, 61/1) and gift VAT cost (62/1).
struct Prova : Conferma_prova
{
    Tabella piacon{QStringLiteral("PIACON")};
    Documento_fattura d;
    Conferma_fattura c{d};

    Prova()
    {
        EXPECT_TRUE(d.Apri());
        aggiungi(e.tab_iva, {{"CODICE", QStringLiteral("4")}, {"ALIQUOTA", 4}});
        aggiungi(e.tab_iva, {{"CODICE", QStringLiteral("5")}, {"ALIQUOTA", 5}});
        apriTabella(piacon, QStringLiteral("PIACON"));
        for (int k = 1; k <= 13; ++k)
            aggiungi(piacon, {{"PC_MMCC", 60}, {"PC_SSSS", k}, {"PC_DESCRIZ", QStringLiteral("RICAVI")}});
        aggiungi(piacon, {{"PC_MMCC", 61}, {"PC_SSSS", 1}, {"PC_DESCRIZ", QStringLiteral("TRASPORTI")}});
        aggiungi(piacon, {{"PC_MMCC", 62}, {"PC_SSSS", 1}, {"PC_DESCRIZ", QStringLiteral("COSTO IVA OMAGGI")}});
    }

    // The invoice causal posting to accounts (before the invoice is begun).
    void conti_merci(bool si)
    {
        modifica(e.causali, e.fattura, {{"MERCI", si ? QStringLiteral("S") : QString()}});
        e.causali.Unlock(0);
    }
    void conto_costo_omaggi(int mmcc, int ssss)
    {
        modifica(tab_agg, 1, {{"TA_MMCCCOS", mmcc}, {"TA_SSSSCOS", ssss}});
        tab_agg.Unlock(0);
    }
    // Nothing of a refused save is stored, and the counter did not move.
    void niente_scritto()
    {
        for (Tabella *t : {&e.fatture, &e.fatmov, &e.fatalt, &e.totfat})
            EXPECT_EQ(Record_vivi(*t), 0) << t->FilePath().string();
        EXPECT_DOUBLE_EQ(valore(e.tab_auv, 1, "AU_NUM1"), 120);
    }
    QString ultimo() const { return servizi.prompts.texts().value(servizi.prompts.texts().size() - 1); }
};

// Fields of buffer line r changed as the grid changes them.
void cambia(Documento_fattura &d, uint32_t r, Valori valori)
{
    Tabella &b = d.Buffer();
    b.Go(r);
    d.Importo_dettaglio('-', false);
    modifica(b, r, valori);
    d.Importo_dettaglio('+', false);
}

// A line of a special code: an amount, or (".2") goods without an article.
uint32_t speciale(Documento_fattura &d, const char *codice, double importo, const char *iva = "22", double qta = 0,
                  double prezzo = 0)
{
    Nuova_riga_fattura r;
    r.articolo = QString::fromLatin1(codice);
    r.iva = QString::fromLatin1(iva);
    r.importo = importo;
    r.qta = qta;
    r.prezzo = prezzo;
    r.prezzo_dato = prezzo != 0;
    EXPECT_TRUE(d.Aggiungi_riga(r));
    return d.Buffer().RecNo();
}

// Where the checks start: A1 2 x 9.50 (22 %) and A2 1 x 20.00 (10 %) to the
// ordinary customer on bank receipts.
void base(Documento_fattura &d, Dati_fattura &e)
{
    nuova(d, e.fattura);
    d.testata.pagamento = int(e.ricevute);
    riga(d, "A1", 2, 9.5);
    riga(d, "A2", 1, 20);
}

// A lock window whose user gives up at once.
struct Rinuncia : Finestra_blocco
{
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    bool Attendi(int) override { return true; }
};

// The administrator's password typed into its dialog, or Esc.
void password(bool giusta)
{
    driveModal({[giusta](QWidget *m) {
        auto *e = child<QLineEdit>(m, "ED_PSW");
        e->setFocus();
        if (giusta) {
            type(e, QStringLiteral("INIZIALE"));
            press(e, Qt::Key_Return);
        } else {
            press(e, Qt::Key_Escape);
        }
    }});
}

struct Password_di_prova
{
    Impostazioni_password salvate = Impostazioni_password_correnti();
    explicit Password_di_prova(const std::filesystem::path &home)
    {
        Impostazioni_password &psw = Impostazioni_password_correnti();
        psw.cartellaProgramma = home;
        psw.passwordAmministratoreIniziale = QStringLiteral("INIZIALE");
    }
    ~Password_di_prova() { Impostazioni_password_correnti() = salvate; }
};

} // namespace

// Each refused line stops the save with its message: no header, no line,
// no extra data, no accounting record, the counter unchanged.
TEST(RigheFattura, EachRefusalShowsItsMessageAndWritesNothing)
{
    Prova p;
    Dati_fattura &e = p.e;
    Documento_fattura &d = p.d;
    Conferma_fattura &c = p.c;
    struct Caso
    {
        const char *nome;
        std::function<void(Prova &)> dati; // before the invoice is begun
        std::function<void(Documento_fattura &)> righe;
        QString messaggio;
    };
    const QString telaio_mancante =
        QStringLiteral("ATTENZIONE !\n\nMezzo VESPA con Telaio non specificato.\n\nRiga n° 2. Impossibile confermare");
    const Caso casi[] = {
        {"a code missing on a line with a quantity",
         {},
         [](Documento_fattura &d) {
             Tabella &b = d.Buffer();
             b.AppendBlank();
             b.ReplaceString("TIPO", QStringLiteral("A"));
             b.ReplaceDouble("QTA", 1);
             b.Commit();
         },
         QStringLiteral("ATTENZIONE ! Codice non specificato, alla Riga N° 3")},
        {"a negative quantity",
         {},
         [](Documento_fattura &d) {
             cambia(d, 1, {{"QTA", -1}});
         },
         QStringLiteral("ATTENZIONE ! Codice \"A1\" con qtà minore di zero, alla Riga N° 1")},
        {"no VAT code",
         {},
         [](Documento_fattura &d) {
             cambia(d, 2, {{"IVA", QString()}});
         },
         QStringLiteral("ATTENZIONE ! Codice \"A2\" con codice IVA non specificato, alla Riga N° 2")},
        {"a transport line without its amount",
         {},
         [](Documento_fattura &d) { speciale(d, ".1", 0); },
         QStringLiteral("ATTENZIONE ! Codice \".1\" con importo non specificato, alla Riga N° 3")},
        {"a vehicle without frame",
         {},
         [](Documento_fattura &d) {
             cambia(d, 2, {{"TIPO", QStringLiteral("M")}, {"ARTICOLO", QStringLiteral("VESPA")}, {"RECART", 0}});
         },
         telaio_mancante},
        {"goods as a discount without their VAT code",
         {},
         [](Documento_fattura &d) {
             cambia(d, 1, {{"UM", QStringLiteral("SM")}});
         },
         QStringLiteral("ATTENZIONE ! Codice \"A1\" con Unità di Misura SM errata, alla Riga N° 1")},
        {"gift VAT at cost beside ordinary goods",
         {},
         [](Documento_fattura &d) {
             cambia(d, 1, {{"UM", QStringLiteral("IM")}});
         },
         QStringLiteral("ATTENZIONE ! Impossibile selezionare nello stesso documento Iva Omaggio a Costo e Normale")},
        {"gift VAT at cost without its cost account", [](Prova &p) { p.conti_merci(true); },
         [](Documento_fattura &d) {
             cambia(d, 1, {{"UM", QStringLiteral("IM")}});
             cambia(d, 2, {{"UM", QStringLiteral("IM")}});
         },
         QStringLiteral("ATTENZIONE !\n\nCodice \"A1\", alla Riga N° 1\n\nCodice Contabile per il giroconto del Costo "
                        "Iva Omaggio\nnon specificato in Tabella di Aggancio")},
        {"a VAT code missing from the table",
         {},
         [](Documento_fattura &d) {
             cambia(d, 2, {{"IVA", QStringLiteral("99")}});
         },
         QStringLiteral("ATTENZIONE !\n\nCodice Iva 99, alla Riga N° 2 inesistente in TABELLA IVA")},
        {"a seventh VAT code",
         {},
         [](Documento_fattura &d) {
             for (const char *iva : {"22S", "E10", "E15", "4", "5"})
                 speciale(d, ".2", 0, iva, 1, 10);
         },
         QStringLiteral("ATTENZIONE !\n\nSuperato il limite massimo di ripartizione IVA.\n\nImpossibile confermare il "
                        "Documento")},
        {"a charge line without revenue account", [](Prova &p) { p.conti_merci(true); },
         [](Documento_fattura &d) { speciale(d, ".1", 5); },
         QStringLiteral("ATTENZIONE ! Codice .1 con codice merci/spese non specificato")},
        {"a revenue account missing from the chart", [](Prova &p) { p.conti_merci(true); },
         [](Documento_fattura &d) {
             cambia(d, 1, {{"MMCC_MERCI", 60}, {"SSSS_MERCI", 99}});
         },
         QStringLiteral("ATTENZIONE ! Codice A1 con codice merci/spese errato o inesistente")},
    };
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        p.conti_merci(false);
        if (k.dati)
            k.dati(p);
        base(d, e);
        k.righe(d);
        p.servizi.prompts.calls.clear();
        EXPECT_FALSE(c.Salva());
        EXPECT_EQ(p.ultimo().toStdString(), k.messaggio.toStdString());
        EXPECT_EQ(p.servizi.prompts.texts().size(), 1);
        EXPECT_EQ(c.campo_errore, QStringLiteral("DBG_FAT"));
        p.niente_scritto();
    }
    // A document whose lines are all removed has no details.
    base(d, e);
    cambia(d, 1, {{"ELIMINATO", 1}});
    cambia(d, 2, {{"ELIMINATO", 1}});
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE ! Documento senza dettagli."));
    p.niente_scritto();
}

// A zero quantity asks "Accetti ?" under the option 0 and the
// administrator's password under 1 or 2; a zero price shows the " Verifica "
// box under 0 and the password under 1 or 2; the minimum price asks the
// password too. Yes, "Accetta" or the password save; No, "Annulla" or Esc
// store nothing.
TEST(RigheFattura, ZeroQuantityAndPriceGoThroughTheQuestionOrThePassword)
{
    Prova p;
    Dati_fattura &e = p.e;
    Password_di_prova psw(p.area.home);
    Documento_fattura &d = p.d;
    Conferma_fattura &c = p.c;
    const QString qta = QStringLiteral("ATTENZIONE ! Codice \"A1\" con qtà non specificata, alla Riga N° 1. Accetti ?");
    const QString prezzo = QStringLiteral("ATTENZIONE !\n\nRiga n° 1\n\nCodice con Prezzo non specificato.\n\nCodice "
                                          ": A1\nDescrizione : VITE 6X40\n\nCosa fare ?");
    enum Chiesto { domanda, pulsanti, parola };
    struct Caso
    {
        const char *nome;
        const char *campo; // QTA or PREZZO of line 1 set to 0
        int opzione;
        Chiesto chiesto;
        int risposta; // of the box, or 1 = the right password
        bool salvata;
    };
    const Caso casi[] = {
        {"quantity, Yes", "QTA", 0, domanda, ui::IDYES, true},
        {"quantity, No", "QTA", 0, domanda, ui::IDNO, false},
        {"quantity, password", "QTA", 1, parola, 1, true},
        {"quantity, password abandoned", "QTA", 2, parola, 0, false},
        {"price, Accetta", "PREZZO", 0, pulsanti, 1, true},
        {"price, Annulla", "PREZZO", 0, pulsanti, 2, false},
        {"price, password", "PREZZO", 2, parola, 1, true},
        {"price, password abandoned", "PREZZO", 1, parola, 0, false},
    };
    int salvate = 0;
    for (const Caso &k : casi) {
        SCOPED_TRACE(k.nome);
        base(d, e);
        cambia(d, 1, {{k.campo, 0}});
        c.opzioni.qta = std::string(k.campo) == "QTA" ? k.opzione : 0;
        c.opzioni.prezzo = std::string(k.campo) == "PREZZO" ? k.opzione : 0;
        p.servizi.prompts.calls.clear();
        p.servizi.prompts.answers.clear();
        if (k.chiesto == parola)
            password(k.risposta == 1);
        else
            p.servizi.prompts.answers = {k.risposta};
        EXPECT_EQ(c.Salva(), k.salvata);
        salvate += k.salvata ? 1 : 0;
        EXPECT_EQ(Record_vivi(e.fatture), salvate);
        const auto &calls = p.servizi.prompts.calls;
        if (k.chiesto == parola) {
            for (const ui::PromptCall &x : calls)
                EXPECT_TRUE(x.kind != ui::PromptCall::Buttons && x.text != qta) << x.text.toStdString();
        } else {
            ASSERT_FALSE(calls.empty());
            EXPECT_EQ(calls.front().text, k.chiesto == domanda ? qta : prezzo);
            EXPECT_EQ(calls.front().caption,
                      k.chiesto == domanda ? QStringLiteral("Controllo") : QStringLiteral(" Verifica "));
            if (k.chiesto == pulsanti) {
                EXPECT_EQ(calls.front().captions, (QStringList{QStringLiteral("Accetta"), QStringLiteral("Annulla"),
                                                               QStringLiteral("Accetta tutti")}));
            }
        }
    }
    EXPECT_DOUBLE_EQ(p.valore(e.tab_auv, 1, "AU_NUM1"), 120 + salvate);

    // A minimum markup of 50 % on a cost of 9.00 wants 13.50: A1 at 9.50
    // takes the password.
    modifica(e.tab_mag, 1, {{"MAGGSCOSTO", 50}});
    modifica(e.articoli, 1, {{"COSTO_ULT", 9}});
    e.tab_mag.Unlock(0);
    e.articoli.Unlock(0);
    c.opzioni = {};
    for (bool giusta : {false, true}) {
        base(d, e);
        password(giusta);
        EXPECT_EQ(c.Salva(), giusta);
    }
    EXPECT_EQ(Record_vivi(e.fatture), salvate + 1);
}

// "Accetta" asks again at the next repetition, "Accetta tutti" silences the
// question for the rest of the save, "Annulla" stops it; the price question
// likewise.
TEST(RigheFattura, AcceptAllAsksOnceForTheRestOfTheSave)
{
    Prova p;
    Dati_fattura &e = p.e;
    Documento_fattura &d = p.d;
    Conferma_fattura &c = p.c;
    auto repetitions = [&](std::deque<int> risposte) {
        nuova(d, e.fattura);
        d.testata.pagamento = int(e.ricevute);
        for (int k = 0; k < 3; ++k)
            riga(d, "A1", 1, 9.5);
        p.servizi.prompts.calls.clear();
        p.servizi.prompts.answers = std::move(risposte);
        return c.Salva();
    };
    auto boxes = [&] {
        QStringList v;
        for (const ui::PromptCall &k : p.servizi.prompts.calls)
            if (k.kind == ui::PromptCall::Buttons)
                v << k.text.section(u'\n', 2, 2) + u'|' + k.text.section(u'\n', 4, 4);
        return v;
    };
    const QString ripetuto = QStringLiteral("Articolo movimentato più volte.");
    EXPECT_TRUE(repetitions({1, 1}));
    EXPECT_EQ(boxes(), (QStringList{QStringLiteral("Riga n° 2|") + ripetuto, QStringLiteral("Riga n° 3|") + ripetuto}));
    EXPECT_TRUE(repetitions({3}));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Riga n° 2|") + ripetuto});
    EXPECT_FALSE(repetitions({2}));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Riga n° 2|") + ripetuto});
    EXPECT_EQ(Record_vivi(e.fatture), 2);

    // Three lines without a price: one box with "Accetta tutti".
    nuova(d, e.fattura);
    d.testata.pagamento = int(e.ricevute);
    riga(d, "A1", 1, 0);
    riga(d, "A2", 1, 0);
    riga(d, "A4", 1, 0);
    speciale(d, ".1", 10);
    p.servizi.prompts.calls.clear();
    p.servizi.prompts.answers = {3};
    EXPECT_TRUE(c.Salva());
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("Riga n° 1|Codice con Prezzo non specificato.")});
}

// A frame on two vehicle lines is refused whatever the answers queued (no
// question is asked), in any case of letters; a used-vehicle sale takes one
// vehicle only.
TEST(RigheFattura, FramesAreRefusedWhateverTheAnswer)
{
    Prova p;
    Dati_fattura &e = p.e;
    Tabella tab_aut(QStringLiteral("TAB_AUT"));
    apriTabella(tab_aut, QStringLiteral("TAB_AUT"));
    aggiungi(tab_aut, {{"AU_PERMAR", QStringLiteral("E15")}});
    Documento_fattura &d = p.d;
    Conferma_fattura &c = p.c;
    auto mezzi = [&](uint32_t causale, const char *primo, const char *secondo) {
        nuova(d, causale);
        d.testata.pagamento = int(e.ricevute);
        riga(d, "A1", 1, 9.5);
        for (const char *telaio : {primo, secondo})
            cambia(d, speciale(d, ".2", 0, "22", 1, 1500),
                   {{"TIPO", QStringLiteral("M")},
                    {"ARTICOLO", QStringLiteral("VESPA")},
                    {"TELAIO", QString::fromLatin1(telaio)}});
        p.servizi.prompts.calls.clear();
        p.servizi.prompts.answers = {ui::IDYES, 1, 3};
        return c.Salva();
    };
    for (const char *secondo : {"ZAPM123", "zapm123"}) {
        EXPECT_FALSE(mezzi(e.fattura, "ZAPM123", secondo));
        EXPECT_EQ(p.servizi.prompts.texts(),
                  QStringList{QStringLiteral("ATTENZIONE !\n\nTelaio ZAPM123 movimentato più volte.\n\nRiga n° 3. "
                                             "Impossibile confermare")});
        p.niente_scritto();
    }
    EXPECT_FALSE(mezzi(e.usato, "ZAPM123", "ZAPM124"));
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE ! E' possibile selezionare solo un Telaio per la Vendita Usato"));
    p.niente_scritto();
    EXPECT_TRUE(mezzi(e.fattura, "ZAPM123", "ZAPM124")) << p.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(p.di(e.fatmov, c.numero).size(), 3u);
}

// Gift VAT at cost ("IM") stands beside amounts (transport, descriptions,
// packing, amount codes) but never beside goods of another unit; under an
// accounting causal it needs the cost account in the chart.
TEST(RigheFattura, GiftVatAtCostStandsOnlyBesideAmounts)
{
    Prova p;
    Dati_fattura &e = p.e;
    Documento_fattura &d = p.d;
    Conferma_fattura &c = p.c;
    auto omaggio = [&](const std::function<void()> &accanto) {
        nuova(d, e.fattura);
        d.testata.pagamento = int(e.ricevute);
        riga(d, "A1", 2, 9.5);
        cambia(d, 1, {{"UM", QStringLiteral("IM")}});
        speciale(d, ".1", 10);
        accanto();
        p.servizi.prompts.calls.clear();
        return c.Salva();
    };
    EXPECT_TRUE(omaggio([&] {
        speciale(d, ".3", 0, "");
        speciale(d, ".5", 4);
        cambia(d, speciale(d, ".2", 6), {{"TIPOCODICE", 1}, {"TIPOINP", 1}, {"IMPORTO", 6}});
    })) << p.servizi.prompts.texts().join(u'|').toStdString();
    // The gift line has no value of its own for the turnover.
    EXPECT_DOUBLE_EQ(p.valore(e.fatmov, p.riga(c.numero, "A1"), "IMPXFAT"), 0);
    for (const char *um : {"PZ", "OM", ""}) {
        SCOPED_TRACE(um);
        EXPECT_FALSE(omaggio([&] { cambia(d, speciale(d, ".2", 0, "22", 1, 5), {{"UM", QString::fromLatin1(um)}}); }));
        EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE ! Impossibile selezionare nello stesso documento Iva Omaggio "
                                             "a Costo e Normale"));
    }
    p.conti_merci(true);
    p.conto_costo_omaggi(62, 9); // not in the chart
    EXPECT_FALSE(omaggio([] {}));
    EXPECT_TRUE(p.ultimo().contains(QStringLiteral("Costo Iva Omaggio")));
    p.conto_costo_omaggi(62, 1);
    auto conto = [&] {
        for (uint32_t r = 1; r <= d.Buffer().RecCount(); ++r)
            cambia(d, r, {{"MMCC_MERCI", 61}, {"SSSS_MERCI", 1}});
    };
    EXPECT_TRUE(omaggio(conto)) << p.servizi.prompts.texts().join(u'|').toStdString();
}

// Twelve revenue accounts reach the hand-over record each with its own
// amount, in order of first appearance; a thirteenth refuses the save
// rather than lose or merge an amount.
TEST(RigheFattura, TwelveRevenueAccountsAreHandedOverAndAThirteenthRefused)
{
    Prova p;
    Dati_fattura &e = p.e;
    p.conti_merci(true);
    Documento_fattura &d = p.d;
    Conferma_fattura &c = p.c;
    // A1 2 x 9.50 = 19.00 on 60/1, then goods of k.00 on 60/k.
    auto conti = [&](int quanti) {
        nuova(d, e.fattura);
        d.testata.pagamento = int(e.ricevute);
        riga(d, "A1", 2, 9.5);
        cambia(d, 1, {{"MMCC_MERCI", 60}, {"SSSS_MERCI", 1}});
        for (int k = 2; k <= quanti; ++k)
            cambia(d, speciale(d, ".2", 0, "22", 1, k), {{"MMCC_MERCI", 60}, {"SSSS_MERCI", k}});
        p.servizi.prompts.calls.clear();
        return c.Salva();
    };
    EXPECT_FALSE(conti(13));
    EXPECT_EQ(p.ultimo(),
              QStringLiteral("ATTENZIONE !\n\nSuperato il limite massimo di 12 codici merci/spese.\n\nImpossibile "
                             "confermare il Documento"));
    p.niente_scritto();
    ASSERT_TRUE(conti(12)) << p.servizi.prompts.texts().join(u'|').toStdString();
    const auto tf = p.di(e.totfat, c.numero);
    ASSERT_EQ(tf.size(), 1u);
    Tabella &t = e.totfat;
    t.Go(tf.front());
    for (int k = 1; k <= 12; ++k) {
        const std::string n = std::to_string(k);
        EXPECT_DOUBLE_EQ(t.GetDouble(("MMCC" + n).c_str()), 60) << k;
        EXPECT_DOUBLE_EQ(t.GetDouble(("SSSS" + n).c_str()), k) << k;
        EXPECT_DOUBLE_EQ(t.GetDouble(("I_IMP" + n).c_str()), k == 1 ? 19.0 : k) << k;
    }
}

// The pass writes back each line's value for the turnover (the goods net,
// 0 for gifts, guarantee and charges) and the article's picture, and tells
// its progress line by line; so does the posting after it.
TEST(RigheFattura, LineValuesAndPicturesAreWrittenBack)
{
    Prova p;
    Dati_fattura &e = p.e;
    QTemporaryDir immagini;
    const QString area = Sessione_corrente().Area_immagini;
    Sessione_corrente().Area_immagini = immagini.path();
    QFile foto(QDir(immagini.path()).filePath(QStringLiteral("A1.jpg")));
    ASSERT_TRUE(foto.open(QIODevice::WriteOnly));
    foto.close();
    Documento_fattura &d = p.d;
    Conferma_fattura &c = p.c;
    QStringList avanzamento;
    c.avanzamento = [&](const QString &testo) { avanzamento << testo; };
    c.stato = [&](const QString &testo) { avanzamento << testo; };
    // A1 2 x 9.50 less the 10 % document discount = 17.10; A2 given free
    // ("OM"); A4 under guarantee; transport 10.00.
    nuova(d, e.fattura);
    d.testata.pagamento = int(e.ricevute);
    d.testata.sconto1 = 10;
    riga(d, "A1", 2, 9.5);
    riga(d, "A2", 1, 20);
    cambia(d, 2, {{"UM", QStringLiteral("OM")}});
    riga(d, "A4", 1, 100);
    cambia(d, 3, {{"GARANZIA", QStringLiteral("S")}});
    speciale(d, ".1", 10);
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    const int n = c.numero;
    for (auto [codice, atteso] : {std::pair{"A1", 17.10}, {"A2", 0.0}, {"A4", 0.0}, {".1", 0.0}})
        EXPECT_DOUBLE_EQ(p.valore(e.fatmov, p.riga(n, codice), "IMPXFAT"), atteso) << codice;
    Tabella &b = d.Buffer();
    b.Go(1);
    EXPECT_EQ(b.GetTrimString("IMMAGINE"), QStringLiteral("A1.jpg"));
    b.Go(2);
    EXPECT_EQ(b.GetTrimString("IMMAGINE"), QString());
    // The checks line by line, then the posting's own pass.
    const QStringList righe{QStringLiteral(" Riga 1 di 4 ..."), QStringLiteral(" Riga 2 di 4 ..."),
                            QStringLiteral(" Riga 3 di 4 ..."), QStringLiteral(" Riga 4 di 4 ...")};
    EXPECT_EQ(avanzamento, righe +
                               QStringList{QStringLiteral(" Aggiornamento Documento n° ") + QString::number(n) +
                                           QStringLiteral(" del 10.03.2025 in corso...")} +
                               righe);
    Sessione_corrente().Area_immagini = area;
}

// A removed line raises no message whatever it holds, but the article its
// stored version posted is locked with the save's other records: while
// another workstation holds it the save gives up; then it is reversed.
TEST(RigheFattura, ARemovedLineAsksNothingButItsStoredArticleIsLocked)
{
    Prova p;
    Dati_fattura &e = p.e;
    Documento_fattura &d = p.d;
    Conferma_fattura &c = p.c;
    base(d, e);
    ASSERT_TRUE(c.Salva());
    EXPECT_DOUBLE_EQ(p.giacenza(2), 4);
    ASSERT_TRUE(d.Carica_record(p.testata(121)));
    Tabella &b = d.Buffer();
    b.Go(2);
    d.Importo_dettaglio('-', false);
    modifica(b, 2, {{"ELIMINATO", 1}, {"IVA", QString()}, {"QTA", -3}});

    Table altro;
    altro.Open(p.area.anno() / "ARTICOLI.DBF");
    ASSERT_TRUE(altro.Rlock(2));
    Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia>(); };
    p.servizi.prompts.calls.clear();
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(p.di(e.fatmov, 121).size(), 2u);
    EXPECT_DOUBLE_EQ(p.giacenza(2), 4);
    altro.Unlock(0);
    EXPECT_TRUE(c.Salva());
    for (const QString &testo : p.servizi.prompts.texts())
        EXPECT_FALSE(testo.contains(QStringLiteral("A2"))) << testo.toStdString();
    EXPECT_EQ(p.di(e.fatmov, 121).size(), 1u);
    EXPECT_DOUBLE_EQ(p.giacenza(2), 5);
}

// A key typed while the save or the deletion runs reaches no field: their
// passes over the lines take the pending input off the queue.
TEST(RigheFattura, InputTypedDuringTheSaveOrTheDeletionIsLost)
{
    Prova p;
    base(p.d, p.e);
    QWidget form;
    auto *campo = new QLineEdit(&form);
    showActive(&form);
    focusOn(campo);
    queueKey(campo, Qt::Key_5, QStringLiteral("5"));
    ASSERT_TRUE(p.c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    pump();
    EXPECT_TRUE(campo->text().isEmpty());
    ASSERT_TRUE(p.d.Carica_record(p.testata(121)));
    queueKey(campo, Qt::Key_6, QStringLiteral("6"));
    ASSERT_TRUE(p.c.Elimina()) << p.servizi.prompts.texts().join(u'|').toStdString();
    pump();
    EXPECT_TRUE(campo->text().isEmpty());
}

// One invoice worked by hand through the pass, with a 10 % document
// discount, an agent, and withholding tax at 20 % on 100 % of the lines
// marked for it (A2 taken out of it):
//   A1  10 x  9.50          =  95.00 - 10 % = 85.50  22 %  commission 10 % 8.55  withheld  60/1
//   A2   3 x 20.00 - 5 %    =  57.00 - 10 % = 51.30  10 %  commission  4 % 2.05  (2.052)   60/2
//   A4   1 x 50.00          =  50.00 - 10 % = 45.00  E10                         withheld  60/1
//   .1  transport                              15.00  22 %  (no discount, no commission)   61/1
// VAT summary: 22  goods 95.00 discount 9.50 net 85.50 charges 15.00 taxable 100.50 VAT 22.11
//              10  goods 57.00 discount 5.70 net 51.30               taxable  51.30 VAT  5.13
//              E10 goods 50.00 discount 5.00 net 45.00               taxable  45.00 VAT  0.00
// totals: goods 202.00, discount 20.20, net 181.80, charges 15.00, taxable 196.80, VAT 27.24,
//         document 224.04; article goods 181.80, commission 10.60;
//         withholding 20 % of 85.50 + 45.00 = 130.50: 26.10.
// Revenue split: 60/1 85.50 + 45.00 = 130.50, 60/2 51.30, 61/1 15.00 (196.80 in all).
TEST(RigheFattura, AnInvoiceWorkedByHandThroughThePass)
{
    Prova p;
    Dati_fattura &e = p.e;
    Documento_fattura &d = p.d;
    Conferma_fattura &c = p.c;
    nuova(d, e.ritenuta);
    d.testata.pagamento = int(e.ricevute);
    d.testata.sconto1 = 10;
    d.testata.codage = int(e.agente);
    d.testata.ra_alqc = 100;
    d.testata.ra_alqr = 20;
    d.testata.ra_cspa = QStringLiteral("A");
    riga(d, "A1", 10, 9.5);
    cambia(d, 1, {{"PROVV", 10}, {"RITENUTA", QStringLiteral("S")}, {"MMCC_MERCI", 60}, {"SSSS_MERCI", 1}});
    riga(d, "A2", 3, 20, 5);
    cambia(d, 2, {{"PROVV", 4}, {"RITENUTA", QString()}, {"MMCC_MERCI", 60}, {"SSSS_MERCI", 2}});
    riga(d, "A4", 1, 50);
    cambia(d, 3, {{"PROVV", 0}, {"RITENUTA", QStringLiteral("S")}, {"MMCC_MERCI", 60}, {"SSSS_MERCI", 1}});
    cambia(d, speciale(d, ".1", 15), {{"MMCC_MERCI", 61}, {"SSSS_MERCI", 1}});
    ASSERT_TRUE(c.Salva()) << p.servizi.prompts.texts().join(u'|').toStdString();
    const int n = c.numero;

    const uint32_t t = p.testata(n);
    ASSERT_GT(t, 0u);
    struct Campo
    {
        const char *nome;
        double atteso;
    };
    for (const Campo &x : {Campo{"TMER", 202.00},
                           {"TSCO", 20.20},
                           {"TSPE", 15.00},
                           {"TNET", 181.80},
                           {"TIMP", 196.80},
                           {"TIVA", 27.24},
                           {"TGEN", 224.04},
                           {"TMERA", 181.80},
                           {"TPROV", 10.60}})
        EXPECT_DOUBLE_EQ(p.valore(e.fatture, t, x.nome), x.atteso) << x.nome;
    for (auto [codice, atteso] : {std::pair{"A1", 85.50}, {"A2", 51.30}, {"A4", 45.00}, {".1", 0.0}})
        EXPECT_DOUBLE_EQ(p.valore(e.fatmov, p.riga(n, codice), "IMPXFAT"), atteso) << codice;

    const auto alt = p.di(e.fatalt, n);
    ASSERT_EQ(alt.size(), 1u);
    EXPECT_DOUBLE_EQ(p.valore(e.fatalt, alt.front(), "RA_IMPO"), 26.10);

    const auto tf = p.di(e.totfat, n);
    ASSERT_EQ(tf.size(), 1u);
    Tabella &T = e.totfat;
    T.Go(tf.front());
    struct Slot
    {
        const char *codice;
        double imponibile, iva;
    };
    const Slot slot[] = {{"22", 100.50, 22.11}, {"10", 51.30, 5.13}, {"E10", 45.00, 0}, {"", 0, 0}};
    for (int k = 0; k < 4; ++k) {
        const std::string i = std::to_string(k + 1);
        EXPECT_EQ(T.GetTrimString(("C_IVA" + i).c_str()), QString::fromLatin1(slot[k].codice)) << k;
        EXPECT_DOUBLE_EQ(T.GetDouble(("T_IMP" + i).c_str()), slot[k].imponibile) << k;
        EXPECT_DOUBLE_EQ(T.GetDouble(("T_IVA" + i).c_str()), slot[k].iva) << k;
    }
    struct Conto
    {
        int mmcc, ssss;
        double importo;
    };
    const Conto conti[] = {{60, 1, 130.50}, {60, 2, 51.30}, {61, 1, 15.00}, {0, 0, 0}};
    for (int k = 0; k < 4; ++k) {
        const std::string i = std::to_string(k + 1);
        EXPECT_DOUBLE_EQ(T.GetDouble(("MMCC" + i).c_str()), conti[k].mmcc) << k;
        EXPECT_DOUBLE_EQ(T.GetDouble(("SSSS" + i).c_str()), conti[k].ssss) << k;
        EXPECT_DOUBLE_EQ(T.GetDouble(("I_IMP" + i).c_str()), conti[k].importo) << k;
    }
    EXPECT_DOUBLE_EQ(T.GetDouble("T_FATTURA"), 224.04);
    EXPECT_DOUBLE_EQ(T.GetDouble("T_SPEINCAS"), 26.10);
    // The confirmation's own figures are the stored ones.
    EXPECT_DOUBLE_EQ(c.totali.netto_righe, 181.80);
    EXPECT_DOUBLE_EQ(c.totali.base_ritenuta, 130.50);
    EXPECT_EQ(c.totali.riepilogo.usate, 3);
}

// A document of guarantee lines only is worth nothing: after "emettere il
// documento a Zero ?" the last guarantee line's VAT code is tested in the
// summary. A code missing from the VAT table refuses the save; a known one
// gives its slot with no amount.
TEST(RigheFattura, GuaranteeLinesOfAZeroInvoiceTestTheirVatCode)
{
    Prova p;
    Dati_fattura &e = p.e;
    Documento_fattura &d = p.d;
    Conferma_fattura &c = p.c;
    auto garanzie = [&](const char *ultima) {
        nuova(d, e.fattura);
        d.testata.pagamento = int(e.contanti);
        riga(d, "A1", 1, 9.5);
        riga(d, "A2", 2, 20);
        cambia(d, 1, {{"GARANZIA", QStringLiteral("S")}});
        cambia(d, 2, {{"GARANZIA", QStringLiteral("S")}, {"IVA", QString::fromLatin1(ultima)}});
        p.servizi.prompts.calls.clear();
        p.servizi.prompts.answers = {ui::IDYES};
    };

    garanzie("99");
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(p.ultimo(), QStringLiteral("ATTENZIONE !\n\nCodice Iva 99 per GARANZIA inesistente in TABELLA IVA"));
    p.niente_scritto();

    garanzie("10");
    ASSERT_TRUE(c.Salva()) << p.ultimo().toStdString();
    EXPECT_EQ(p.servizi.prompts.calls.front().text,
              QStringLiteral("ATTENZIONE !\n\nIl Totale del Documento è uguale Zero.\n\nSi è sicuri di emettere il "
                             "documento a Zero ?"));
    ASSERT_EQ(c.totali.riepilogo.usate, 1);
    EXPECT_EQ(c.totali.riepilogo.righe[0].codice.trimmed(), QStringLiteral("10"));
    EXPECT_DOUBLE_EQ(c.totali.riepilogo.righe[0].imponibile, 0);
    EXPECT_DOUBLE_EQ(c.totali.documento, 0);
}
