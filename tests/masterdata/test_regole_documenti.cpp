// The windows of the document rule tables: VAT codes, payment terms,
// movement causals with their usage check, the per-year counters and the
// cheques.

#include "anagrafiche_fixture.h"
#include "stampa_pdf.h"

#include "lib/archivi/sessione.h"
#include "lib/controlli/regole_tabelle.h"
#include "lib/ganci.h"
#include "lib/interfaccia/password_amministratore.h"
#include "lib/liste/liste.h"
#include "masterdata/clienti_fornitori/u_gescliass.h"
#include "masterdata/regole/u_gescau.h"
#include "masterdata/regole/u_gespag.h"
#include "masterdata/regole/u_segestge.h"
#include "masterdata/regole/u_segestiv.h"
#include "platform/ui/form_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolBar>

#include <optional>

using namespace vorn;
using namespace vorn::test;

namespace {

// Fixture for the rule windows. Each form is reached through its global pointer, which is null
// while the window is closed. Tests fill controls through the helpers below, press the form's
// buttons by calling their handlers, and then read the stored record back from disk.
class Regole : public AnagraficheFixture
{
protected:
    void SetUp() override
    {
        AnagraficheFixture::SetUp();
        // The password settings are global and s is a reference to them, so the copy must be taken
        // before s is cleared. TearDown puts it back, or the test's user and password would reach
        // later tests.
        salvate = Impostazioni_password_correnti();
        Impostazioni_password &s = Impostazioni_password_correnti();
        s = {};
        s.cartellaProgramma = area->home;
        s.codiceUtente = QStringLiteral("MARIO");
        s.passwordAmministratoreIniziale = QStringLiteral("CAPO");
        Imposta_chiave_password(QByteArray("chiave di prova dell'installazione"));
    }
    void TearDown() override
    {
        // Windows still open are closed before the base fixture takes down the archives they work
        // on. Pointers of forms that a test did not open are null and are skipped.
        for (QWidget *w :
             std::initializer_list<QWidget *>{FM_SEGESTIV, FM_GESPAG, FM_GESCAU, FM_SEGESTGE, FM_GESCLIASS})
            if (w)
                w->close();
        Impostazioni_password_correnti() = salvate;
        AnagraficheFixture::TearDown();
    }
    // Takes the global pointer by reference because openForm fills it; the returned value is the
    // form, now shown and active.
    template <class T> T *apri(T *&slot)
    {
        ui::openForm(slot);
        showActive(slot);
        return slot;
    }
    // Chooses an item by its position from 0, which lets the form react as it does to a change of
    // kind. ASSERT_TRUE leaves this helper alone: after a failure the calling test still goes on.
    static void scegli(QWidget *f, const char *nome, int i)
    {
        auto *c = child<QComboBox>(f, nome);
        ASSERT_TRUE(c) << nome;
        c->setCurrentIndex(i);
    }
    // The position of the chosen item, or -1 when the list shows none.
    static int voce(QWidget *f, const char *nome) { return child<QComboBox>(f, nome)->currentIndex(); }
    // Leaves a control as the user does after typing in it.
    static void esci(TFM_ANAGRAFICA *f, const char *nome)
    {
        QWidget *w = child<QWidget>(f, nome);
        f->keys().markChanged(w);
        f->exitEdit(w);
    }
    // A record of a table of the year, written through the catalogue (indexes kept).
    void aggiungi(const char *nome, const std::vector<std::pair<const char *, QString>> &campi)
    {
        Tabella t(QString::fromLatin1(nome));
        Tabella tabm2(QStringLiteral("TABM2"));
        ASSERT_TRUE(Apri_archivi(false, {&t}, {}, tabm2, true));
        t.AppendBlank();
        for (const auto &[c, v] : campi)
            t.Replace(c, t.FieldType(t.FieldNum(c)) == 'N' ? R_DOUBLE : R_CHAR, v);
        t.Commit();
    }
    Impostazioni_password salvate;
};

int natura(const char *codice)
{
    // The list has a blank item at position 0, so the first nature is item 1. A code that is not
    // found gives -1 + 1 = 0, the blank item.
    return int(Nature_iva().indexOf(QLatin1String(codice))) + 1;
}

// The record n of a table of the year, read alone.
struct Letto
{
    // Opens the file by its path, apart from the window's own table, so a check sees what was
    // stored and not what the form holds in memory. Record numbers start from 1.
    Letto(const std::filesystem::path &file, uint32_t n)
    {
        t.Open(file);
        t.Go(n);
    }
    // Trims the padding of character fields, so a blank field reads as an empty string. A test
    // that needs the untrimmed value goes through t.
    QString s(const char *f) const { return t.GetTrimString(f); }
    double n(const char *f) const { return t.GetDouble(f); }
    Table t;
};

// The caption a control is read by: the nearest label before it in its row
// (one inside the row, else the row's own).
std::optional<QString> cerca_didascalia(QLayout *l, QWidget *w, bool &nominato)
{
    // The result has three states. No value means w is not in this layout or its sublayouts. A
    // value with nominato false means w was found but has no caption yet, and the enclosing layout
    // may still give one. A value with nominato true is the final caption.
    auto *g = qobject_cast<QGridLayout *>(l);
    for (int i = 0; i < l->count(); ++i) {
        QLayoutItem *it = l->itemAt(i);
        std::optional<QString> trovato;
        if (it->widget() == w)
            trovato = QString();
        else if (it->layout())
            trovato = cerca_didascalia(it->layout(), w, nominato);
        if (!trovato)
            continue;
        // A caption found in an inner layout wins; outer rows must not replace it.
        if (nominato)
            return trovato;
        // At this level the item may be w itself or the sublayout that holds it. Either way the
        // search goes left from that item's column along its first row, passing over anything that
        // is not a label. For CB_CAR_VALORE in column 2, column 1 holds the combo of the quantity,
        // so the caption comes from column 0: "Carico".
        if (g) {
            int r = 0, c = 0, rs = 0, cs = 0;
            g->getItemPosition(i, &r, &c, &rs, &cs);
            for (int k = c - 1; k >= 0 && !nominato; --k)
                if (QLayoutItem *x = g->itemAtPosition(r, k))
                    if (auto *e = qobject_cast<QLabel *>(x->widget())) {
                        nominato = true;
                        trovato = e->text();
                    }
        } else if (it->widget() == w) {
            // In a box layout the label is looked for among the items before the control, nearest
            // first. Spacers and sublayouts have no widget; the cast gives null for them and they
            // are passed over.
            for (int k = i - 1; k >= 0 && !nominato; --k)
                if (auto *e = qobject_cast<QLabel *>(l->itemAt(k)->widget())) {
                    nominato = true;
                    trovato = e->text();
                }
        }
        // Found but perhaps still without a caption: the search stops here because w sits in one
        // place, and the caller decides with nominato.
        return trovato;
    }
    return std::nullopt;
}

QString didascalia(QWidget *w)
{
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        bool nominato = false;
        if (p->layout())
            if (const std::optional<QString> t = cerca_didascalia(p->layout(), w, nominato); t && nominato)
                return *t;
    }
    return QStringLiteral("<none>");
}

} // namespace

// The right-hand fields sit in their titled panels, each caption before its
// control; the delete button reads " Elimina".
// The VAT codes and the general table lay their toolbar out with the save
// before the browsing buttons; the payment terms keep the usual order.
TEST_F(Regole, ToolbarOrderOfTheVatAndGeneralTables)
{
    // Reads the button texts in the order of the toolbar's actions, so the comparison covers both
    // the captions and their sequence.
    const auto testi = [](QWidget *f) {
        QStringList l;
        auto *bar = f->findChild<QToolBar *>();
        for (QAction *a : bar->actions())
            if (QWidget *w = bar->widgetForAction(a))
                l << static_cast<QAbstractButton *>(w)->text();
        return l;
    };
    const QStringList salva_prima{QStringLiteral(" Uscita"),      QStringLiteral(" F4 - Nuovo"),
                                  QStringLiteral(" F10 - Salva"), QStringLiteral(" F5"),
                                  QStringLiteral(" F6"),          QStringLiteral(" Elimina")};
    EXPECT_EQ(testi(apri(FM_SEGESTIV)), salva_prima);
    EXPECT_EQ(testi(apri(FM_SEGESTGE)), salva_prima);
    // The first five buttons are enough to tell the two orders apart: here F5 and F6 come before
    // F10.
    EXPECT_EQ(testi(apri(FM_GESPAG)).mid(0, 5),
              (QStringList{QStringLiteral(" Uscita"), QStringLiteral(" F4 - Nuovo"), QStringLiteral(" F5"),
                           QStringLiteral(" F6"), QStringLiteral(" F10 - Salva")}));
}

TEST_F(Regole, VatCodeSideFieldsSitInTheirPanels)
{
    TFM_SEGESTIV *f = apri(FM_SEGESTIV);
    EXPECT_EQ(f->TB_DEL->text(), QStringLiteral(" Elimina"));
    const struct
    {
        const char *pannello, *didascalia, *controllo;
    } casi[] = {
        {"SIGLE", "n° 2", "ED_RIGA1"},
        {"SIGLE", "n° 3", "ED_RIGA2"},
        {"SIGLE", "n° 4", "ED_RIGA3"},
        {"Codice x calcolo Allegati", "Non Imponibile", "CB_ACC1"},
        {"Codice x calcolo Allegati", "Esente", "CB_ACC2"},
        {"Codice x calcolo Allegati", "Iva non esposta", "CB_ACC3"},
        {"Indetraibilità", "% Indetraibilità", "AE_INDETRA"},
        {"Indetraibilità", "Codice parte detraibile", "ED_CODXIND"},
        {"Ventilazione", "Soggetto a ventilazione", "CB_VENTILA"},
        {"Ventilazione", "Riferimento codice", "ED_PERCVENT"},
    };
    for (const auto &c : casi) {
        // Panels are found by their visible title. A missing or renamed panel leaves box null and
        // stops the test at the next check.
        QGroupBox *box = nullptr;
        for (QGroupBox *g : f->findChildren<QGroupBox *>())
            if (g->title() == QString::fromUtf8(c.pannello))
                box = g;
        ASSERT_NE(box, nullptr) << c.pannello;
        auto *w = child<QWidget>(f, c.controllo);
        ASSERT_TRUE(w && box->isAncestorOf(w)) << c.controllo;
        auto *g = qobject_cast<QGridLayout *>(box->layout());
        ASSERT_NE(g, nullptr);
        // getItemPosition leaves its outputs alone for an invalid index. A control nested deeper
        // than this grid therefore keeps column 0 and fails the check below, rather than reading a
        // wrong cell.
        int riga = -1, colonna = 0, rs = 0, cs = 0;
        g->getItemPosition(g->indexOf(w), &riga, &colonna, &rs, &cs);
        // The caption stands just before its control (blocks may sit side by side).
        ASSERT_GT(colonna, 0) << c.controllo;
        auto *l = qobject_cast<QLabel *>(g->itemAtPosition(riga, colonna - 1)->widget());
        ASSERT_NE(l, nullptr) << c.controllo;
        EXPECT_EQ(l->text(), QString::fromUtf8(c.didascalia)) << c.controllo;
    }
}

TEST_F(Regole, VatCodesKeepRateNatureAndExemptionTogether)
{
    TFM_SEGESTIV *f = apri(FM_SEGESTIV);
    // Typed in lower case; leaving the field turns the code into capitals and records it as the
    // validated one, which the save compares with the text in the field.
    scrivi(f, "ED_CODICE", QStringLiteral("ns"));
    esci(f, "ED_CODICE");
    EXPECT_EQ(f->Codice_validato(), QStringLiteral("NS"));
    scrivi(f, "ED_DESCRIZION", QStringLiteral("Non soggetto"));
    scrivi(f, "ED_ESENZIONE", QStringLiteral("Non sogg. art. 7"));
    scrivi(f, "ED_SIGLA", QStringLiteral("NS"));
    scrivi(f, "ED_DESCSIGLA", QStringLiteral("Non soggetto"));
    scegli(f, "CB_ACC4", 2);
    // N2 has been replaced by more detailed natures and is refused on a new code. The refusal also
    // moves the focus to the list to be corrected.
    scegli(f, "CB_NATNEW", natura("N2"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_TRUE(ultimo().contains(QStringLiteral("La Natura N2 non è più accettata"))) << ultimo().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "CB_NATNEW"));
    scegli(f, "CB_NATNEW", natura("N2.2"));
    // As with the natures, position 0 is the blank item, hence the added 1.
    scegli(f, "CB_RIFASSSOF", int(Codici_assosoftware().indexOf(QStringLiteral("N020201"))) + 1);
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();

    // A rate code takes no nature; stored without one and on both sides.
    scrivi(f, "ED_CODICE", QStringLiteral("22"));
    esci(f, "ED_CODICE");
    scrivi(f, "AE_ALIQUOTA", QStringLiteral("22"));
    scrivi(f, "ED_DESCRIZION", QStringLiteral("Ordinaria"));
    scrivi(f, "ED_SIGLA", QStringLiteral("22"));
    scrivi(f, "ED_DESCSIGLA", QStringLiteral("Ordinaria"));
    scegli(f, "CB_NATNEW", natura("N1"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nImpossibile attivare la \"Natura\" nei codici Iva soggetti ad "
                                       "Aliquota."));
    scegli(f, "CB_NATNEW", 0);
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    {
        // The refused attempts left nothing behind: record 1 is NS and record 2 is the rate code.
        Letto r(anno("TAB_IVA.DBF"), 1);
        EXPECT_EQ(r.s("CODICE"), QStringLiteral("NS"));
        // Read without trimming: the four characters fill the field, so padding or a cut value
        // would show here.
        EXPECT_EQ(r.t.GetString("NATNEW"), QStringLiteral("N2.2"));
        EXPECT_EQ(r.s("ACC4"), QStringLiteral("V"));
        EXPECT_EQ(r.s("ESENZIONE"), QStringLiteral("Non sogg. art. 7"));
        EXPECT_EQ(r.s("RIFASSSOF"), QStringLiteral("N020201"));
        r.t.Go(2);
        EXPECT_EQ(r.n("ALIQUOTA"), 22);
        EXPECT_EQ(r.s("NATNEW"), QString());
        EXPECT_EQ(r.s("ACC4"), QString());
    }

    // An existing code typed and saved without leaving the field.
    scrivi(f, "ED_CODICE", QStringLiteral("22"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Codice IVA non selezionato in modo corretto."));
    f->TB_PULIZIAClick();

    // A code stored with a withdrawn nature still loads and saves.
    aggiungi("TAB_IVA", {{"CODICE", "N2V"},
                         {"ALIQUOTA", "0"},
                         {"ACC4", "V"},
                         {"NATNEW", "N2"},
                         {"DESCRIZION", "Vecchio"},
                         {"SIGLA", "N2V"},
                         {"DESCSIGLA", "Vecchio"}});
    scrivi(f, "ED_CODICE", QStringLiteral("n2v"));
    esci(f, "ED_CODICE");
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_EQ(f->SB_INFO->panelText(1), QString()); // the load leaves panel 1 alone
    EXPECT_EQ(voce(f, "CB_NATNEW"), natura("N2"));
    EXPECT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();

    // A code that articles still name is not deleted.
    aggiungi("ARTICOLI", {{"CODICE", "VITE"}, {"ALIQUOTA", "NS"}});
    scrivi(f, "ED_CODICE", QStringLiteral("NS"));
    esci(f, "ED_CODICE");
    ASSERT_TRUE(f->Record_caricato);
    // The answer is queued before the click, because the question is asked and answered inside the
    // call. Saying Yes is not enough: the article that names NS still blocks the deletion.
    servizi.prompts.answers.push_back(ui::IDYES);
    EXPECT_FALSE(f->TB_DELClick());
    EXPECT_EQ(ultimo(),
              QStringLiteral("ATTENZIONE !\n\nCodice Iva utilizzato negli Articoli.\n\nImpossibile eliminarlo."));
    f->TB_PULIZIAClick();
    scrivi(f, "ED_CODICE", QStringLiteral("22"));
    esci(f, "ED_CODICE");
    servizi.prompts.answers.push_back(ui::IDYES);
    EXPECT_TRUE(f->TB_DELClick());
    // The record is marked as deleted but stays in the file, so it can still be read at its old
    // position. Payment terms and causals behave differently: they are blanked.
    Letto r(anno("TAB_IVA.DBF"), 2);
    EXPECT_TRUE(r.t.IsDeleted());
}

TEST_F(Regole, PaymentTermsSaveWithWholeSharesAndAValidIban)
{
    TFM_GESPAG *f = apri(FM_GESPAG);
    scrivi(f, "ED_PAGAMENTO", QStringLiteral("Bonifico 30/60 gg"));
    scegli(f, "CB_TIPO1", 5);
    scegli(f, "CB_TIPO2", 5);
    scrivi(f, "AE_INTERVA1", QStringLiteral("30"));
    scrivi(f, "AE_INTERVA2", QStringLiteral("60"));
    // Two instalments with a single share of 50: the taxable shares add up to 50 and not 100, and
    // the VAT shares are missing. The focus goes to the first share. The three lines after the
    // refusal bring both totals to 50 + 50 = 100.
    scrivi(f, "AE_PER_IMP1", QStringLiteral("50"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! % Totale ripartizione imponibili ed iva errata "));
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "AE_PER_IMP1"));
    scrivi(f, "AE_PER_IVA1", QStringLiteral("50"));
    scrivi(f, "AE_PER_IMP2", QStringLiteral("50"));
    scrivi(f, "AE_PER_IVA2", QStringLiteral("50"));
    scegli(f, "CB_BOLLI1", 1);
    scrivi(f, "ED_BANCA", QStringLiteral("Banca di Romagna"));
    // Twelve characters, below the minimum of 15, so the length message comes first and not the
    // general one.
    scrivi(f, "ED_IBAN", QStringLiteral("IT60X0542811"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nCodice IBAN errato.\n\nLa lunghezza minima di un codice IBAN è "
                                       "di 15 caratteri."));
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "ED_IBAN"));
    // Right length, but its check digits are 61 where the number accepted below has 60: this
    // reaches the checksum and gets the shorter message.
    scrivi(f, "ED_IBAN", QStringLiteral("IT61X0542811101000000123456"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nCodice IBAN errato."));
    // Blanks around the number and small letters are accepted; the record holds it trimmed and in
    // capitals.
    scrivi(f, "ED_IBAN", QStringLiteral(" it60x0542811101000000123456 "));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    // No shares at all: equal parts.
    scrivi(f, "ED_PAGAMENTO", QStringLiteral("Contanti"));
    scegli(f, "CB_TIPO1", 1);
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    {
        Letto r(anno("CONDPAG.DBF"), 1);
        EXPECT_EQ(r.s("PAGAMENTO"), QStringLiteral("Bonifico 30/60 gg"));
        EXPECT_EQ(r.s("IBAN"), QStringLiteral("IT60X0542811101000000123456"));
        EXPECT_EQ(r.n("TIPO2"), 5);
        EXPECT_EQ(r.n("INTERVA2"), 60);
        EXPECT_EQ(r.n("PER_IVA2"), 50);
        EXPECT_EQ(r.n("BOLLI1"), 1);
    }

    // Shares and discounts out of range are emptied when the field is left.
    scrivi(f, "AE_SCONTO", QStringLiteral("100"));
    esci(f, "AE_SCONTO");
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nValori possibili : 0,00 - 99,99"));
    EXPECT_EQ(testo(f, "AE_SCONTO"), QString());
    scrivi(f, "AE_PER_IVA3", QStringLiteral("100,01"));
    esci(f, "AE_PER_IVA3");
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nValori possibili : 0,00 - 100,00"));

    // A term that customers name is not blanked; an unused one is, keeping
    // its number.
    aggiungi("CLIENTI", {{"MMCC", "4101"}, {"SSSS", "1"}, {"RAG_SOC", "Rossi"}, {"COD_PAG", "1"}});
    f->TB_PULIZIAClick();
    scrivi(f, "AE_CODICE", QStringLiteral("1"));
    esci(f, "AE_CODICE");
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_EQ(voce(f, "CB_TIPO2"), 5);
    servizi.prompts.answers.push_back(ui::IDYES);
    EXPECT_FALSE(f->TB_DELClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nPagamento utilizzato nei Clienti.\n\nImpossibile eliminarlo."));
    f->TB_PULIZIAClick();
    scrivi(f, "AE_CODICE", QStringLiteral("2"));
    esci(f, "AE_CODICE");
    ASSERT_TRUE(f->Record_caricato);
    servizi.prompts.answers.push_back(ui::IDYES);
    EXPECT_TRUE(f->TB_DELClick());
    // There are still two records and the second is not marked as deleted. Its fields are emptied
    // in place, so the numbers of the other terms do not move.
    Letto r(anno("CONDPAG.DBF"), 2);
    EXPECT_EQ(r.t.RecCount(), 2u);
    EXPECT_FALSE(r.t.IsDeleted());
    EXPECT_EQ(r.s("PAGAMENTO"), QString());
    EXPECT_EQ(r.n("TIPO1"), 0);
}

// An empty table browses to an empty term without a word; the last
// control of the form goes back to the description; a shown term hides the
// lookup and the print.
TEST_F(Regole, PaymentTermsBrowseSilentlyAndWrapTheFocus)
{
    TFM_GESPAG *f = apri(FM_GESPAG);
    // Both browsing directions share one body through member pointers. Messages are counted before
    // each call, so a message from either direction is noticed.
    for (auto passo : {&TFM_GESPAG::TB_NEXTClick, &TFM_GESPAG::TB_PREVClick}) {
        const qsizetype prima = messaggi().size();
        (f->*passo)();
        EXPECT_EQ(messaggi().size(), prima);
        EXPECT_FALSE(f->Record_caricato);
    }
    QWidget *ultimo_controllo = child<QWidget>(f, "CB_CUMULO8");
    ASSERT_TRUE(ultimo_controllo);
    focusOn(ultimo_controllo);
    press(ultimo_controllo, Qt::Key_Return);
    // Lets queued events run before the focus is read.
    pump();
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "ED_PAGAMENTO"));

    scrivi(f, "ED_PAGAMENTO", QStringLiteral("Contanti"));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    // After a save the window is back on a new entry, so the lookup is visible again. Browsing
    // then loads the one stored term, and that is what hides it.
    EXPECT_TRUE(f->BTR_CODICE->isVisible());
    f->TB_NEXTClick();
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_FALSE(f->BTR_CODICE->isVisible());
    EXPECT_FALSE(f->Pulsante_visibile(f->TB_STAMPA));
    EXPECT_EQ(f->TB_DEL->text(), QStringLiteral(" Elimina"));
}

TEST_F(Regole, ThePaymentTermsListShowsTheInstalments)
{
    // Set up before the list is printed, so that the output goes to a file whose text can be
    // searched and the previews are counted.
    StampaPdf pdf(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("pagamenti.pdf")));
    TFM_GESPAG *f = apri(FM_GESPAG);
    scrivi(f, "ED_PAGAMENTO", QStringLiteral("Ri.Ba. 30/60 f.m."));
    scegli(f, "CB_TIPO_SCADE", 1);
    scegli(f, "CB_SPESE", 1);
    scegli(f, "CB_TIPO1", 3);
    scegli(f, "CB_TIPO2", 3);
    scrivi(f, "AE_INTERVA1", QStringLiteral("30"));
    scrivi(f, "AE_INTERVA2", QStringLiteral("60"));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    f->TB_STAMPAClick();
    ASSERT_EQ(pdf.anteprime, 1);
    const QString t = pdf.testo();
    EXPECT_TRUE(t.contains(QStringLiteral("LISTA CONDIZIONI DI PAGAMENTO")));
    EXPECT_TRUE(t.contains(QStringLiteral("Ri.Ba. 30/60 f.m.")));
    EXPECT_TRUE(t.contains(QStringLiteral("fine mese")));
    EXPECT_TRUE(t.contains(QStringLiteral("bolli+incasso")));
    // One line for each of the two instalments. A higher count would mean that the unused
    // instalment slots were printed too.
    EXPECT_EQ(t.count(QStringLiteral("Ricevuta bancaria")), 2) << t.toStdString();
}

// Every control of the causal form under its own caption; the stock
// progressives in rows under the headings "QTA'" and "VALORE".
TEST_F(Regole, TheCausalFormCaptionsStandAsLaidOut)
{
    TFM_GESCAU *f = apri(FM_GESCAU);
    // Two controls may share a caption: the quantity and the value of "Carico" sit in one row and
    // are both named by the label at its left.
    const struct
    {
        const char *controllo, *didascalia;
    } casi[] = {
        {"CB_TIPO", "Tipo movimento"},
        {"ED_TRASPORTO", "Causale del trasporto"},
        {"CB_BOLLA_DAFT", "Tipo DDT"},
        {"CB_CONTA_BL", "N° Contatore :    DDT"},
        {"AE_CONTA_DC", "N° Contatore documenti"},
        {"ED_SEZIONALE", "Sezionale"},
        {"CB_USATO", "Gestione usato"},
        {"CB_COSTO_ULT", "Costo ultimo"},
        {"CB_QTASCHEDE", "Qtà schede"},
        {"CB_VALSCHEDE", "Valore schede"},
        {"CB_CAR_QTA", "Carico"},
        {"CB_CAR_VALORE", "Carico"},
        {"CB_CAR_QTA_CO", "Carico x costo medio"},
        {"CB_ORDINATO", "Ordinato fornitore"},
        {"CB_SCA_QTA", "Scarico"},
        {"CB_SCA_VALORE", "Scarico"},
        {"CB_IMPEGNATO", "Impegnato da cliente"},
        {"CB_GIACENZA", "Giacenza attuale"},
        {"CB_ROTAZIONE", "Operazione"},
        {"CB_GIACENZAIN", "Giacenza iniziale"},
        {"CB_VALOREIN", "Giacenza iniziale"},
        {"CB_SCA_QTAPER", "Scarico per vendita"},
    };
    for (const auto &c : casi) {
        auto *w = child<QWidget>(f, c.controllo);
        ASSERT_NE(w, nullptr) << c.controllo;
        EXPECT_EQ(didascalia(w), QString::fromUtf8(c.didascalia)) << c.controllo;
    }
    // Quantities in the first column, values in the second, each headed.
    auto *box = qobject_cast<QGroupBox *>(child<QWidget>(f, "CB_CAR_QTA")->parentWidget());
    ASSERT_NE(box, nullptr);
    auto *g = qobject_cast<QGridLayout *>(box->layout());
    ASSERT_NE(g, nullptr);
    // The text in the heading row of a column, or an empty string if the cell is empty or holds
    // something other than a label, so that a missing heading fails the comparison and does not
    // crash.
    auto testa = [g](int colonna) {
        QLayoutItem *x = g->itemAtPosition(0, colonna);
        auto *l = x ? qobject_cast<QLabel *>(x->widget()) : nullptr;
        return l ? l->text() : QString();
    };
    EXPECT_EQ(testa(1), QStringLiteral("QTA'"));
    EXPECT_EQ(testa(2), QStringLiteral("VALORE"));
    for (const char *n : {"CB_CAR_QTA", "CB_ORDINATO", "CB_SCA_QTA", "CB_GIACENZAIN", "CB_SCA_QTAPER"}) {
        // Column 0 is the starting value and never an expected one, so a control that is not
        // placed directly in this grid fails too.
        int r = 0, c = 0, rs = 0, cs = 0;
        g->getItemPosition(g->indexOf(child<QWidget>(f, n)), &r, &c, &rs, &cs);
        EXPECT_EQ(c, 1) << n;
    }
    for (const char *n : {"CB_CAR_VALORE", "CB_SCA_VALORE", "CB_VALOREIN"}) {
        int r = 0, c = 0, rs = 0, cs = 0;
        g->getItemPosition(g->indexOf(child<QWidget>(f, n)), &r, &c, &rs, &cs);
        EXPECT_EQ(c, 2) << n;
    }
}

TEST_F(Regole, CausalKindsDecideTheirControlsAndChecks)
{
    TFM_GESCAU *f = apri(FM_GESCAU);
    // A new causal has no kind yet, and the controls that depend on the kind stay disabled until
    // one is chosen.
    EXPECT_EQ(voce(f, "CB_TIPO"), -1);
    EXPECT_FALSE(child<QWidget>(f, "AE_CONTA_DC")->isEnabled());
    scrivi(f, "ED_DESC", QStringLiteral("Fattura"));
    // The invoice kind decides the party by itself: it selects the customer and locks the choice.
    // It opens the document counter but not the loading quantity.
    scegli(f, "CB_TIPO", 0);
    EXPECT_EQ(voce(f, "CB_CLI_FOR"), 1);
    EXPECT_FALSE(child<QWidget>(f, "CB_CLI_FOR")->isEnabled());
    EXPECT_TRUE(child<QWidget>(f, "AE_CONTA_DC")->isEnabled());
    EXPECT_FALSE(child<QWidget>(f, "CB_CAR_QTA")->isEnabled());
    EXPECT_FALSE(child<QWidget>(f, "AE_CS_CONTAB")->isEnabled()); // no accounting files
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nTipo Documento : F\nTipo Documento XML : \n\n"
                                       "Dati incongruenti tra i due riferimenti."));
    // Item 1 is TD01, the electronic document type that agrees with kind F; the blank one caused
    // the refusal above.
    scegli(f, "CB_TIPOCAU", 1);
    // Counter 31 is refused and the focus goes back to it, while counter 1 is accepted. The
    // general table shows counters up to 30.
    scrivi(f, "AE_CONTA_DC", QStringLiteral("31"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(QApplication::focusWidget(), child<QWidget>(f, "AE_CONTA_DC"));
    scrivi(f, "AE_CONTA_DC", QStringLiteral("1"));
    // For the stock sign, item 1 stores "+" and item 2 stores "-".
    scegli(f, "CB_GIACENZA", 2);
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();

    // A new kind on a new causal starts afresh but for description and kind.
    scrivi(f, "ED_DESC", QStringLiteral("Ddt fornitori"));
    // Kind and counter are set first so that the change of kind has something to clear: the 5 must
    // go, while the description typed before it stays.
    scegli(f, "CB_TIPO", 0);
    scrivi(f, "AE_CONTA_DC", QStringLiteral("5"));
    scegli(f, "CB_TIPO", 9);
    EXPECT_EQ(testo(f, "ED_DESC"), QStringLiteral("Ddt fornitori"));
    EXPECT_EQ(testo(f, "AE_CONTA_DC"), QString());
    EXPECT_EQ(voce(f, "CB_TIPO"), 9);
    EXPECT_TRUE(child<QWidget>(f, "CB_CLI_FOR")->isEnabled());
    // Party 2 is the supplier. DDT type 2 does not suit a supplier and is refused; type 4, stored
    // as "N", does.
    scegli(f, "CB_CLI_FOR", 2);
    scegli(f, "CB_BOLLA_DAFT", 2);
    scegli(f, "CB_CONTA_BL", 2);
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Tipo DDT errato per i Fornitori"));
    scegli(f, "CB_BOLLA_DAFT", 4);
    scegli(f, "CB_GIACENZA", 1);
    child<QCheckBox>(f, "CY_IMBALLI")->setChecked(true);
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();

    // The codes 1 and 2 were never typed: the window numbers new causals by itself. SELARTICO was
    // not chosen either, yet it is stored as "A".
    Letto r(anno("CAUSAMAG.DBF"), 1);
    EXPECT_EQ(r.n("CODICE"), 1);
    EXPECT_EQ(r.s("TIPO"), QStringLiteral("F"));
    EXPECT_EQ(r.s("CLI_FOR"), QStringLiteral("C"));
    EXPECT_EQ(r.s("TIPOCAU"), QStringLiteral("TD01"));
    EXPECT_EQ(r.n("CONTA_DC"), 1);
    EXPECT_EQ(r.s("GIACENZA"), QStringLiteral("-"));
    EXPECT_EQ(r.s("SELARTICO"), QStringLiteral("A"));
    r.t.Go(2);
    EXPECT_EQ(r.n("CODICE"), 2);
    EXPECT_EQ(r.s("TIPO"), QStringLiteral("B"));
    EXPECT_EQ(r.s("CLI_FOR"), QStringLiteral("F"));
    EXPECT_EQ(r.s("BOLLA_DAFT"), QStringLiteral("N"));
    EXPECT_EQ(r.n("CONTA_BL"), 2);
    EXPECT_EQ(r.n("IMBALLI"), 1);

    // F11 shows the saved causal again.
    scrivi(f, "ED_DESC", QStringLiteral("Scarico"));
    scegli(f, "CB_TIPO", 12);
    // Unlike the plain save, which leaves an empty form, this one loads the saved record again. It
    // is the third, after the two saved above.
    ASSERT_TRUE(f->TB_CONFCONClick());
    EXPECT_TRUE(f->Record_caricato);
    EXPECT_EQ(f->Record_corrente, 3u);
    EXPECT_EQ(ultimo(), QStringLiteral("Dati Salvati."));
}

// A stored value that a list does not hold shows no item; a blank keeps the
// list's blank item, and a selection of codes left blank is saved as "A".
TEST_F(Regole, ACausalsValuesOutsideTheirListsShowNoItem)
{
    // Written past the window, since its lists could not produce these values. Fields not named
    // here stay blank, which gives the second case: blank against a list with or without a blank
    // item.
    aggiungi("CAUSAMAG", {{"DESC", "Vecchia"},
                          {"TIPO", "S"},
                          {"CODICE", "1"},
                          {"CLI_FOR", "X"},
                          {"CONTA_BL", "7"},
                          {"GIACENZA", "?"},
                          {"TIPOCAU", "TD99"},
                          {"QTASCHEDE", "ZZ"}});
    TFM_GESCAU *f = apri(FM_GESCAU);
    scrivi(f, "AE_CODICE", QStringLiteral("1"));
    esci(f, "AE_CODICE");
    ASSERT_TRUE(f->Record_caricato);
    // SELARTICO is blank in the record like the fields of the next loop, but its list has no blank
    // item, so it ends up here with the unknown values.
    for (const char *n : {"CB_CLI_FOR", "CB_CONTA_BL", "CB_GIACENZA", "CB_TIPOCAU", "CB_QTASCHEDE", "CB_SELARTICO"})
        EXPECT_EQ(voce(f, n), -1) << n;
    for (const char *n : {"CB_BOLLA_DAFT", "CB_SCA_QTA", "CB_VALSCHEDE"})
        EXPECT_EQ(voce(f, n), 0) << n;
    EXPECT_EQ(voce(f, "CB_TIPO"), 12);
    scegli(f, "CB_CLI_FOR", 1);
    scegli(f, "CB_GIACENZA", 1);
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    Letto r(anno("CAUSAMAG.DBF"), 1);
    EXPECT_EQ(r.s("SELARTICO"), QStringLiteral("A"));
    // A list that shows no item is saved as blank, so the unknown TD99 is lost as soon as the
    // causal is saved.
    EXPECT_EQ(r.s("TIPOCAU"), QString());
}

// The documents the usage check reads are opened with the window: without
// one of them the window does not open at all.
TEST_F(Regole, TheCausalsWindowOpensOnlyWithItsDocumentTables)
{
    for (const char *tabella : {"BOLLE", "FATTURE", "MOVMAG"}) {
        SCOPED_TRACE(tabella);
        const QString file = QString::fromLatin1(tabella) + QStringLiteral(".DBF");
        const QString cartella = Cerca_cartella_file(file);
        ASSERT_FALSE(cartella.isEmpty());
        QDir d(cartella);
        // One table at a time is moved out of the way, so each of the three is shown to be
        // required on its own.
        ASSERT_TRUE(d.rename(file, QStringLiteral("via.dbf")));
        ui::openForm(FM_GESCAU);
        pump();
        EXPECT_EQ(FM_GESCAU, nullptr);
        EXPECT_TRUE(
            ultimo().startsWith(QStringLiteral("ATTENZIONE !\n\nFile ") + file + QStringLiteral(" inesistente")))
            << ultimo().toStdString();
        // The checks before this point are EXPECTs, which do not leave the function, so the file
        // gets its name back even when one of them fails. The next round needs the other tables in
        // place.
        ASSERT_TRUE(d.rename(QStringLiteral("via.dbf"), file));
    }
    // With every table back the window opens, which ties the refusals above to the missing files.
    ui::openForm(FM_GESCAU);
    pump();
    EXPECT_NE(FM_GESCAU, nullptr);
}

TEST_F(Regole, AUsedCausalKeepsItsPostingFieldsUnlessTheAdministratorAllows)
{
    TFM_GESCAU *f = apri(FM_GESCAU);
    scrivi(f, "ED_DESC", QStringLiteral("Ddt vendita"));
    scegli(f, "CB_TIPO", 9);
    scegli(f, "CB_CLI_FOR", 1);
    scegli(f, "CB_BOLLA_DAFT", 1);
    scegli(f, "CB_GIACENZA", 2);
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    scrivi(f, "ED_DESC", QStringLiteral("Scarico interno"));
    scegli(f, "CB_TIPO", 12);
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    // These two records make the causals used: number 2 through a stock movement, number 1 through
    // a DDT. Each document table names the causal in a field of its own.
    aggiungi("MOVMAG", {{"N_REGISTRA", "1"}, {"CAUSALE", "2"}});
    aggiungi("BOLLE", {{"NUMERO", "1"}, {"CODCAUSA", "1"}});
    // Resets the form before loading, because a save empties it and a refusal leaves the changes
    // in the controls. The ASSERT leaves the lambda alone, not the test.
    auto carica = [&](const char *codice) {
        f->TB_PULIZIAClick();
        scrivi(f, "AE_CODICE", QString::fromLatin1(codice));
        esci(f, "AE_CODICE");
        ASSERT_TRUE(f->Record_caricato);
    };

    // The description alone changes at once.
    carica("1");
    const size_t prima = messaggi().size();
    scrivi(f, "ED_DESC", QStringLiteral("Ddt di vendita"));
    ASSERT_TRUE(f->TB_CONFClick());
    EXPECT_EQ(messaggi().size(), prima);
    // A stock sign does not.
    carica("1");
    scegli(f, "CB_GIACENZA", 1);
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nLa causale è stata utilizzata nello sviluppo dei Ddt.\n"
                                       "Impossibile modificarla."));
    // A wrong password leaves the check on; the administrator's turns it off
    // until the next reset.
    driveModal({[](QWidget *m) {
                    auto *e = child<QLineEdit>(m, "ED_PSW");
                    e->setFocus();
                    type(e, QStringLiteral("ALTRA"));
                    press(e, Qt::Key_Return);
                },
                [](QWidget *m) { press(child<QLineEdit>(m, "ED_PSW"), Qt::Key_Escape); }});
    f->IM_VERIFICAClick();
    EXPECT_FALSE(f->Verifica_spenta());
    driveModal({[](QWidget *m) {
        auto *e = child<QLineEdit>(m, "ED_PSW");
        e->setFocus();
        type(e, QStringLiteral("CAPO"));
        press(e, Qt::Key_Return);
    }});
    f->IM_VERIFICAClick();
    EXPECT_TRUE(f->Verifica_spenta());
    // The same change that was refused a moment ago now goes through, since the form still holds
    // the "+". The save then resets the form, and with it the check is on again.
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    EXPECT_FALSE(f->Verifica_spenta());
    EXPECT_EQ(Letto(anno("CAUSAMAG.DBF"), 1).s("GIACENZA"), QStringLiteral("+"));

    // Deletion: a used causal stays, an unused one becomes a blank record.
    carica("1");
    servizi.prompts.answers.push_back(ui::IDYES);
    EXPECT_FALSE(f->TB_DELClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nLa causale è stata utilizzata nello sviluppo dei Ddt.\n"
                                       "Impossibile eliminarla."));
    // Number 2 is used as well, but by a stock movement, and the message names that source instead
    // of the DDTs.
    carica("2");
    servizi.prompts.answers.push_back(ui::IDYES);
    EXPECT_FALSE(f->TB_DELClick());
    EXPECT_TRUE(ultimo().contains(QStringLiteral("dei Movimenti di Magazzino")));
    f->TB_PULIZIAClick();
    scrivi(f, "ED_DESC", QStringLiteral("Da eliminare"));
    scegli(f, "CB_TIPO", 11);
    ASSERT_TRUE(f->TB_CONFClick());
    carica("3");
    // The scan keeps its fixed status while its bar runs over every record read.
    auto *barra = child<QProgressBar>(f, "PB_VERIFICA");
    ASSERT_TRUE(barra);
    QStringList passi;
    // Each move of the bar is noted as "value/maximum" followed by the status text of that moment,
    // so both are checked together. The connection must exist before the deletion, which runs its
    // whole scan inside the click.
    QObject::connect(barra, &QProgressBar::valueChanged, barra, [&passi, barra, f](int v) {
        passi << QStringLiteral("%1/%2%3").arg(v).arg(barra->maximum()).arg(f->SB_INFO->simpleText());
    });
    servizi.prompts.answers.push_back(ui::IDYES);
    EXPECT_TRUE(f->TB_DELClick());
    // The maximum of 2 matches the two document records added above, one movement and one DDT: the
    // bar counts over all the tables together.
    EXPECT_TRUE(
        passi.contains(QStringLiteral("2/2 Eliminazione in corso... L'operazione potrebbe richiedere alcuni minuti.")))
        << passi.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(barra->value(), 0);
    // As with the payment terms, the record is emptied and not marked as deleted, but here the
    // code has its own field and keeps its 3.
    Letto r(anno("CAUSAMAG.DBF"), 3);
    EXPECT_EQ(r.s("DESC"), QString());
    EXPECT_EQ(r.s("TIPO"), QString());
    EXPECT_EQ(r.n("CODICE"), 3);
    EXPECT_FALSE(r.t.IsDeleted());
}

TEST_F(Regole, CountersShowTheirCausalsAndWarnWhenLowered)
{
    // Three cases for the counters: number 1 shared by two causals, number 2 with a single one,
    // and number 3 with a causal that has no description.
    aggiungi("CAUSAMAG", {{"DESC", "Fattura"}, {"CONTA_DC", "1"}, {"CODICE", "1"}});
    aggiungi("CAUSAMAG", {{"DESC", "Fattura accompagnatoria"}, {"CONTA_DC", "1"}, {"CODICE", "2"}});
    aggiungi("CAUSAMAG", {{"DESC", "Nota credito"}, {"CONTA_DC", "2"}, {"CODICE", "3"}});
    aggiungi("CAUSAMAG", {{"DESC", ""}, {"CONTA_DC", "3"}, {"CODICE", "4"}});
    TFM_SEGESTGE *f = apri(FM_SEGESTGE);
    // The four groups on one surface, each with its inputs.
    const struct
    {
        const char *gruppo, *titolo, *campo;
    } gruppi[] = {{"GB_IVA", " DATI PER LA LIQUIDAZIONE IVA ", "AE_AU_PECAIV"},
                  {"GB_CREDITO", " CREDITO IVA ", "AE_AU_CRENEW"},
                  {"GB_ALTRI", " ALTRI DATI ", "AE_AU_PLAFDIS"},
                  {"GB_CONTATORI", " CONTATORI N° ", "AE_AU_NUM_30"}};
    for (const auto &g : gruppi) {
        auto *box = child<QGroupBox>(f, g.gruppo);
        EXPECT_EQ(box->title(), QString::fromUtf8(g.titolo));
        EXPECT_TRUE(box->isVisible()) << g.gruppo;
        EXPECT_TRUE(box->isAncestorOf(child<QWidget>(f, g.campo))) << g.campo;
    }
    EXPECT_EQ(f->findChild<QTabWidget *>(), nullptr);
    // The caption takes the first causal found, in small letters, after the number of the counter;
    // the hint lists all of them in their own case, one per line.
    EXPECT_EQ(f->Didascalia_contatore(1), QStringLiteral("1 fattura"));
    EXPECT_EQ(f->Suggerimento_contatore(1), QStringLiteral("Fattura\nFattura accompagnatoria\n"));
    EXPECT_EQ(f->Didascalia_contatore(2), QStringLiteral("2 nota credito"));
    // The nameless causal gives dots, just as counter 30 does further down without any causal.
    EXPECT_EQ(f->Didascalia_contatore(3), QStringLiteral("3 ............................................"));
    EXPECT_EQ(f->Suggerimento_contatore(3), QStringLiteral("\n")); // a blank line: no balloon
    // The labels carry the causals as their hints.
    EXPECT_EQ(child<QLabel>(f, "LB_D_CON_1")->toolTip(), QStringLiteral("Fattura\nFattura accompagnatoria\n"));
    EXPECT_EQ(child<QLabel>(f, "LB_D_CON_3")->toolTip(), QString());
    EXPECT_EQ(child<QLabel>(f, "LB_D_CON_30")->toolTip(), QString());
    EXPECT_EQ(child<QLabel>(f, "LB_D_CON_30")->text(),
              QStringLiteral("30 ............................................"));
    // The balloon with the causals: below counter 1's input, above counter
    // 8's (both of counter 1 and 8 read the same hint here).
    aggiungi("CAUSAMAG", {{"DESC", "Ricevuta"}, {"CONTA_DC", "8"}, {"CODICE", "5"}});
    // The causals are read when the form is reset, so without this the record just added would not
    // reach counter 8.
    f->TB_PULIZIAClick();
    // Focusing an input makes its balloon appear. It is a top-level window that Qt itself names
    // qtooltip_label, so it is searched for among those and not among the form's children. A null
    // rectangle means that none is visible.
    const auto balloon = [f](const char *campo) -> QRect {
        auto *e = child<QWidget>(f, campo);
        focusOn(e);
        pump();
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String("qtooltip_label") && t->isVisible())
                return t->frameGeometry();
        return {};
    };
    auto *n1 = child<QWidget>(f, "AE_AU_NUM_1");
    const QRect sotto = balloon("AE_AU_NUM_1");
    ASSERT_FALSE(sotto.isNull());
    // Screen coordinates grow downwards: below the input means a top edge not less than the
    // input's bottom edge.
    EXPECT_GE(sotto.top(), n1->mapToGlobal(n1->rect().bottomLeft()).y());
    auto *n8 = child<QWidget>(f, "AE_AU_NUM_8");
    const QRect sopra = balloon("AE_AU_NUM_8");
    ASSERT_FALSE(sopra.isNull());
    EXPECT_LE(sopra.bottom(), n8->mapToGlobal(n8->rect().topLeft()).y());
    focusOn(child<QWidget>(f, "AE_ANNO"));

    scrivi(f, "AE_ANNO", QStringLiteral("2025"));
    esci(f, "AE_ANNO");
    EXPECT_EQ(f->Anno_validato(), 2025);
    scegli(f, "CB_AU_TIPODIC", 1);
    scrivi(f, "AE_AU_NUM_1", QStringLiteral("120"));
    scrivi(f, "AE_AU_NUM_2", QStringLiteral("7"));
    // Typed with a decimal comma and stored as the number 25.82.
    scrivi(f, "AE_AU_LIMVERS", QStringLiteral("25,82"));
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    {
        Letto r(anno("TAB_AUV.DBF"), 1);
        EXPECT_EQ(r.n("ANNO"), 2025);
        EXPECT_EQ(r.n("AU_TIPODIC"), 1);
        EXPECT_EQ(r.n("AU_NUM1"), 120);
        EXPECT_EQ(r.n("AU_NUM2"), 7);
        EXPECT_DOUBLE_EQ(r.n("AU_LIMVERS"), 25.82);
    }
    // The year typed again without leaving the field.
    scrivi(f, "AE_ANNO", QStringLiteral("2025"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Anno di riferimento non selezionato in modo corretto."));
    esci(f, "AE_ANNO");
    ASSERT_TRUE(f->Record_caricato);
    EXPECT_EQ(child<QLabel>(f, "LB_D_CON_1")->text(), QStringLiteral("1 fattura"));
    EXPECT_EQ(testo(f, "AE_AU_NUM_1"), QStringLiteral("120"));
    EXPECT_EQ(f->SB_INFO->panelText(1), QString()); // the load leaves panel 1 alone
    // Lowering a counter below the numbers already taken asks first; No
    // keeps the stored counter.
    scrivi(f, "AE_AU_NUM_1", QStringLiteral("100"));
    servizi.prompts.answers.push_back(ui::IDNO);
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_TRUE(ultimo().contains(QStringLiteral("Contatore 1: da 120 a 100"))) << ultimo().toStdString();
    EXPECT_EQ(Letto(anno("TAB_AUV.DBF"), 1).n("AU_NUM1"), 120);
    // The refusal left 100 in the input, so saving again is enough; the question comes back and
    // this time gets a Yes.
    servizi.prompts.answers.push_back(ui::IDYES);
    ASSERT_TRUE(f->TB_CONFClick());
    EXPECT_EQ(Letto(anno("TAB_AUV.DBF"), 1).n("AU_NUM1"), 100);
}

TEST_F(Regole, ChequesOfTheCustomersSection)
{
    aggiungi("CLIENTI", {{"MMCC", "4101"}, {"SSSS", "12"}, {"RAG_SOC", "Rossi Mario"}, {"LOCALITA", "Forlì"}});
    // The section is chosen before the window opens, and it decides the title and the TIPO stored
    // with each cheque.
    TFM_GESCLIASS::Sezione_iniziale(QLatin1Char('C'));
    TFM_GESCLIASS *f = apri(FM_GESCLIASS);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Gestione Assegni Clienti"));
    // A customer is identified by two fields, and the name is looked up when the second one is
    // left.
    scrivi(f, "AE_MMCC", QStringLiteral("4101"));
    esci(f, "AE_MMCC");
    scrivi(f, "AE_SSSS", QStringLiteral("12"));
    esci(f, "AE_SSSS");
    EXPECT_EQ(testo(f, "ED_CLIFOR"), QStringLiteral("Rossi Mario"));
    scrivi(f, "AE_IMPORTO", QStringLiteral("150,5"));
    scrivi(f, "ME_SCADENZA", QStringLiteral("31.01.2025"));
    scrivi(f, "ED_NUMERO", QStringLiteral(" a123 "));
    // The status still says that the cheque was not collected, so a collection date contradicts
    // it; choosing the collected status resolves this without typing the date again.
    scrivi(f, "ME_DATAINC", QStringLiteral("15.02.2025"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nE' possibile specificare una data di incasso solo\nper lo "
                                       "stato assegno a \"INCASSATO\"."));
    scegli(f, "CB_INCASSATO", 1);
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    {
        Letto r(anno("ASSEGNI.DBF"), 1);
        EXPECT_EQ(r.s("TIPO"), QStringLiteral("C"));
        // Typed as " a123 ": blanks are trimmed and letters raised, which is also what lets the
        // duplicate check below find it.
        EXPECT_EQ(r.s("NUMERO"), QStringLiteral("A123"));
        EXPECT_DOUBLE_EQ(r.n("IMPORTO"), 150.5);
        EXPECT_EQ(r.n("INCASSATO"), 1);
        EXPECT_EQ(r.t.GetDateString("DATAINC"), QStringLiteral("15.02.2025"));
    }
    // The same number again: a warning with the first one's date.
    scrivi(f, "ED_NUMERO", QStringLiteral("A123"));
    esci(f, "ED_NUMERO");
    // No registration date was typed for the first cheque, so it was stored with today's.
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nN° Assegno già presente.\n\nRegistrato in data ") +
                            QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    // A new master code forgets the party.
    scrivi(f, "AE_MMCC", QStringLiteral("4101"));
    esci(f, "AE_MMCC");
    scrivi(f, "AE_SSSS", QStringLiteral("12"));
    esci(f, "AE_SSSS");
    // The second part of the code belongs to the old master code, so it is emptied together with
    // the name. The save then refuses until a customer is looked up again.
    scrivi(f, "AE_MMCC", QStringLiteral("4102"));
    esci(f, "AE_MMCC");
    EXPECT_EQ(testo(f, "ED_CLIFOR"), QString());
    EXPECT_EQ(testo(f, "AE_SSSS"), QString());
    scrivi(f, "AE_IMPORTO", QStringLiteral("10"));
    scrivi(f, "ME_SCADENZA", QStringLiteral("31.01.2025"));
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Selezionare il Cliente in modo corretto."));
}

// Where the cheques list and the browse leave the focus: no choice on the
// date, a chosen cheque on its amount, one reached by F6 on its date.
TEST_F(Regole, ChequesListAndBrowsePutTheFocusWhereTheWorkGoesOn)
{
    aggiungi("CLIENTI", {{"MMCC", "4101"}, {"SSSS", "12"}, {"RAG_SOC", "Rossi Mario"}});
    auto assegno = [this](const char *nota) {
        aggiungi("ASSEGNI", {{"TIPO", "C"},
                             {"DATA", "10.01.2025"},
                             {"MMCC", "4101"},
                             {"SSSS", "12"},
                             {"IMPORTO", "100"},
                             {"SCADENZA", "31.01.2025"},
                             {"NOTE", nota}});
    };
    assegno("primo");
    int scelta = 0;
    // The list of documents is replaced by a global hook. The reference changes it in place and
    // the copy restores it at the end of the test, so the fake list does not remain for others.
    auto &gancio = Ganci_lib().liste_documenti[Lista_documenti::Assegni];
    const auto prima = gancio;
    // Stands in for the user: it moves the table to the chosen record and returns its number,
    // while 0 means that the list was left with Esc. It sees scelta by reference, so the test can
    // change the choice between two key presses.
    gancio = [&scelta](Parametri_lista_documenti &p) {
        if (scelta > 0)
            p.testate->Go(uint32_t(scelta));
        return scelta;
    };
    TFM_GESCLIASS::Sezione_iniziale(QLatin1Char('C'));
    TFM_GESCLIASS *f = apri(FM_GESCLIASS);
    auto fuoco = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    EXPECT_EQ(fuoco(), QStringLiteral("AE_MMCC"));
    // The same key does two things: on a new entry F6 opens the list, and with a cheque shown it
    // moves to the next one.
    press(nullptr, Qt::Key_F6); // new entry: the list, Esc
    EXPECT_EQ(fuoco(), QStringLiteral("ME_DATA"));
    scelta = 1;
    press(nullptr, Qt::Key_F6);
    EXPECT_EQ(testo(f, "ED_NOTE"), QStringLiteral("primo"));
    EXPECT_EQ(fuoco(), QStringLiteral("AE_IMPORTO"));
    // The only cheque of the section: F6 wraps onto it and shows it again.
    const QStringList prima_dei_messaggi = messaggi();
    press(nullptr, Qt::Key_F6);
    EXPECT_EQ(messaggi(), prima_dei_messaggi);
    EXPECT_EQ(testo(f, "ED_NOTE"), QStringLiteral("primo"));
    // Added while the window is open: the browse has to find it in the table and cannot rely on
    // what was there when the form was opened.
    assegno("secondo");
    press(nullptr, Qt::Key_F6); // the next one
    EXPECT_EQ(testo(f, "ED_NOTE"), QStringLiteral("secondo"));
    EXPECT_EQ(fuoco(), QStringLiteral("ME_DATA"));
    gancio = prima;
}

TEST_F(Regole, TheAccountingCausalOfQelGivesCounterAndSection)
{
    // Qel's accounting causals and VAT registers, found in the year's folder.
    {
        // The tables must exist before the causal window opens, since the link to the accounting
        // is found from them. Their block ends first, so these table objects are gone by then.
        Table c;
        c.CreateNew(anno("CAUSALI.DBF"));
        c.CreateField(QStringLiteral("CA_DESCRIZ"), 'C', 40);
        c.CreateField(QStringLiteral("CA_REGIVA"), 'N', 3);
        c.CreateField(QStringLiteral("CA_PAGIVA"), 'N', 1);
        c.CreateField(QStringLiteral("CA_USATO"), 'N', 1);
        c.CreateField(QStringLiteral("CA_DAREAVE"), 'N', 1);
        c.CreateExec();
        c.Open(anno("CAUSALI.DBF"));
        // The causals have no code field: their code is their position, so "Vendite" is 1. The
        // registro column leads to the register that supplies counter and section.
        const struct
        {
            const char *descrizione;
            int registro, pagata, usato, dare_avere;
        } causali[] = {{"Vendite", 1, 1, 0, 1}, {"Acquisto usato", 2, 0, 1, 1}, {"Note di credito", 3, 1, 0, 2}};
        for (const auto &r : causali) {
            c.AppendBlank();
            c.ReplaceString("CA_DESCRIZ", QString::fromLatin1(r.descrizione));
            c.ReplaceDouble("CA_REGIVA", r.registro);
            c.ReplaceDouble("CA_PAGIVA", r.pagata);
            c.ReplaceDouble("CA_USATO", r.usato);
            c.ReplaceDouble("CA_DAREAVE", r.dare_avere);
            c.Commit();
        }
        Table g;
        g.CreateNew(anno("REGISTRI.DBF"));
        g.CreateField(QStringLiteral("REGISTRO"), 'N', 3);
        g.CreateField(QStringLiteral("TIPO"), 'N', 2);
        g.CreateField(QStringLiteral("NUMERO"), 'N', 2);
        g.CreateField(QStringLiteral("SEZIONALE"), 'C', 2);
        g.CreateExec();
        g.Open(anno("REGISTRI.DBF"));
        const struct
        {
            int registro, tipo, numero;
            const char *sezionale;
        } registri[] = {{1, 2, 5, "a"}, {2, 1, 0, ""}, {3, 22, 6, "nc"}};
        for (const auto &r : registri) {
            g.AppendBlank();
            g.ReplaceDouble("REGISTRO", r.registro);
            g.ReplaceDouble("TIPO", r.tipo);
            g.ReplaceDouble("NUMERO", r.numero);
            g.ReplaceString("SEZIONALE", QString::fromLatin1(r.sezionale));
            g.Commit();
        }
        // The key is a single digit wide, enough for registers 1 to 3 used here.
        g.Index(anno("KEYREG.NTX"), QStringLiteral("STR(REGISTRO,1)"));
    }
    TFM_GESCAU *f = apri(FM_GESCAU);
    ASSERT_TRUE(f->Collegamento_contabile());
    scrivi(f, "ED_DESC", QStringLiteral("Fattura"));
    scegli(f, "CB_TIPO", 0);
    EXPECT_TRUE(child<QWidget>(f, "AE_CS_CONTAB")->isEnabled());
    // Causal 1 points to register 1, which has number 5 and section "a". The form therefore fills
    // counter 5 and section A, in capitals.
    scrivi(f, "AE_CS_CONTAB", QStringLiteral("1"));
    esci(f, "AE_CS_CONTAB");
    EXPECT_EQ(child<QLabel>(f, "LB_D_CS_CONTAB")->text(), QStringLiteral("Vendite"));
    EXPECT_EQ(testo(f, "AE_CONTA_DC"), QStringLiteral("5"));
    EXPECT_EQ(testo(f, "ED_SEZIONALE"), QStringLiteral("A"));
    // A register of credit notes does not fit an invoice: the list opens and,
    // left without a choice, empties code, counter and section.
    scrivi(f, "AE_CS_CONTAB", QStringLiteral("3"));
    // Prepared before the field is left, because the list opens inside that call and would wait
    // for a choice.
    driveModal({[](QWidget *m) { press(m, Qt::Key_Escape); }});
    esci(f, "AE_CS_CONTAB");
    EXPECT_EQ(testo(f, "AE_CS_CONTAB"), QString());
    EXPECT_EQ(testo(f, "AE_CONTA_DC"), QString());
    EXPECT_EQ(testo(f, "ED_SEZIONALE"), QString());
    // The purchase code takes a causal marked as used goods, which of the three is the second.
    scrivi(f, "AE_CS_ACQ", QStringLiteral("2"));
    esci(f, "AE_CS_ACQ");
    EXPECT_EQ(child<QLabel>(f, "LB_D_CS_ACQ")->text(), QStringLiteral("Acquisto usato"));

    // Typed again because the refused code 3 had emptied the counter and the section along with
    // it.
    scrivi(f, "AE_CS_CONTAB", QStringLiteral("1"));
    esci(f, "AE_CS_CONTAB");
    scegli(f, "CB_TIPOCAU", 1);
    // A causal with accounting codes also needs the check on those codes turned on, here through
    // CB_MERCI; without it the save is refused.
    EXPECT_FALSE(f->TB_CONFClick());
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Attivare il controllo per i codici contabili"));
    scegli(f, "CB_MERCI", 1);
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    Letto r(anno("CAUSAMAG.DBF"), 1);
    EXPECT_EQ(r.n("CS_CONTAB"), 1);
    EXPECT_EQ(r.n("CS_ACQ"), 2);
    EXPECT_EQ(r.n("CONTA_DC"), 5);
    EXPECT_EQ(r.s("SEZIONALE"), QStringLiteral("A"));
}

// The generic lists of these forms show their columns (captions in order),
// the record-number column too.
// A trade-in load causal is a supplier load of vehicles (or both
// catalogues); the used-item one has USATO "S", the new-and-used one a blank
// USATO, either unless it posts no accounting. Any other code opens the list.
TEST_F(Regole, TradeInLoadCausalsAreCheckedOnLeaving)
{
    // Expected results for the used-item field and the new-and-used field. Row 1 suits both
    // because it posts no accounting. Rows 2 and 6 post to account 5, so there the USATO mark
    // decides: blank suits the second field, "S" the first. Rows 3, 4 and 5 each break one
    // condition: the selection, the party and the kind.
    const struct
    {
        const char *tipo, *cli_for, *sel, *usato, *cs_contab;
        bool usato_car, usato_carn;
    } causali[] = {
        {"C", "F", "E", "S", "0", true, true},   {"C", "F", "M", "", "5", false, true},
        {"C", "F", "A", "", "0", false, false},  {"C", "C", "E", "S", "0", false, false},
        {"S", "F", "E", "S", "0", false, false}, {"C", "F", "E", "S", "5", true, false},
    };
    int n = 0;
    // Braced values are evaluated from left to right, so the description already sees the raised
    // number: the first record is code 1, "Carico 1".
    for (const auto &c : causali)
        aggiungi("CAUSAMAG", {{"CODICE", QString::number(++n)},
                              {"DESC", QStringLiteral("Carico %1").arg(n)},
                              {"TIPO", c.tipo},
                              {"CLI_FOR", c.cli_for},
                              {"SELARTICO", c.sel},
                              {"USATO", c.usato},
                              {"CS_CONTAB", c.cs_contab}});
    int liste = 0;
    // The list is replaced by a counter that returns 0, no choice, so an unsuitable code must
    // leave the field empty.
    Ganci_lib().liste.lista = [&liste](Tabella &, const Parametri_lista &) {
        ++liste;
        return 0;
    };
    TFM_GESCAU *f = apri(FM_GESCAU);
    // An invoice is a kind that takes a trade-in; the two fields are used under it.
    scegli(f, "CB_TIPO", 0);
    n = 0;
    for (const auto &c : causali) {
        ++n;
        for (const bool nuovo_usato : {false, true}) {
            const char *campo = nuovo_usato ? "AE_USATO_CARN" : "AE_USATO_CAR";
            const bool valida = nuovo_usato ? c.usato_carn : c.usato_car;
            // Counted afresh for each field, so that one opening of the list cannot be mistaken
            // for another's.
            liste = 0;
            enterField(child<QWidget>(f, campo), QString::number(n));
            EXPECT_EQ(liste, valida ? 0 : 1) << campo << " " << n;
            EXPECT_EQ(testo(f, campo), valida ? QString::number(n) : QString()) << campo << " " << n;
        }
    }
}

TEST_F(Regole, TheLookupListsShowTheirColumns)
{
    std::vector<Parametri_lista> aperte;
    // Keeps a copy of what each window asks the list to show and returns without a choice, so no
    // window waits for the user.
    Ganci_lib().liste.lista = [&aperte](Tabella &, const Parametri_lista &p) {
        aperte.push_back(p);
        return 0;
    };
    const struct
    {
        const char *lista;
        std::function<void()> apri;
        QStringList didascalie;
    } casi[] = {
        {"Codici Iva",
         [this] { apri(FM_SEGESTIV)->BTR_CODICEClick(); },
         {"Codice", "Esenzione", "Descrizione", "Acq./Ven.", "Natura"}},
        {"Tabella Generale", [this] { apri(FM_SEGESTGE)->BTR_CODICEClick(); }, {"Anno di Riferimento"}},
        {"Causali",
         [this] {
             TFM_GESCAU *f = apri(FM_GESCAU);
             scegli(f, "CB_TIPO", 0); // an invoice's causal takes a trade-in
             child<QAbstractButton>(f, "BTR_USATO_CAR")->click();
         },
         {"Codice", "Descrizione"}},
    };
    for (const auto &c : casi) {
        aperte.clear();
        c.apri();
        // Each lookup must open the list once: with none there would be nothing to read at
        // position 0.
        ASSERT_EQ(aperte.size(), 1u) << c.lista;
        EXPECT_EQ(aperte[0].titolo, QString::fromLatin1(c.lista));
        QStringList viste;
        for (const Colonna_lista_generica &colonna : aperte[0].colonne)
            viste << colonna.didascalia;
        // Compares the captions as a sequence, so a column that is missing, added or moved fails.
        EXPECT_EQ(viste, c.didascalie) << c.lista;
    }
}

TEST_F(Regole, TheCausalsListPrintsEveryRecordInCodeOrder)
{
    StampaPdf pdf(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("causali.pdf")));
    TFM_GESCAU *f = apri(FM_GESCAU);
    scrivi(f, "ED_DESC", QStringLiteral("Vendita al banco"));
    // The descriptions are saved against the alphabet: "Vendita al banco" gets code 1 and "Carico
    // merce" code 2, so a list sorted by description would fail the last check.
    scegli(f, "CB_TIPO", 13);
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    scrivi(f, "ED_DESC", QStringLiteral("Carico merce"));
    scegli(f, "CB_TIPO", 11);
    scegli(f, "CB_CLI_FOR", 2);
    ASSERT_TRUE(f->TB_CONFClick()) << ultimo().toStdString();
    f->TB_STAMPAClick();
    ASSERT_EQ(pdf.anteprime, 1);
    const QString t = pdf.testo();
    EXPECT_TRUE(t.contains(QStringLiteral("LISTA CAUSALI DI MAGAZZINO")));
    // The headings of two lines: the upper line above the field's own.
    for (const char *testa : {"CAUSALE", "Codice", "Scelta", "Cli/For", "Caus.", "Doc.", "Gest.", "Usato", "Selez.",
                              "Codici", "Totali", "Fatture"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(testa))) << testa;
    // In the text taken from the page, the upper heading line comes before the lower one, so the
    // order of the two words shows how they are stacked.
    EXPECT_LT(t.indexOf(QStringLiteral("Scelta")), t.indexOf(QStringLiteral("Cli/For")));
    EXPECT_LT(t.indexOf(QStringLiteral("Totali")), t.indexOf(QStringLiteral("Fatture")));
    const auto primo = t.indexOf(QStringLiteral("Vendita al banco")),
               secondo = t.indexOf(QStringLiteral("Carico merce"));
    // A text that is not found gives -1, so the first must be at 0 or later. The second, being
    // greater, is then present too.
    EXPECT_GE(primo, 0);
    EXPECT_GT(secondo, primo) << t.toStdString();
}
