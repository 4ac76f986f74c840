// The picking check reached from the main menu, on an invoice: its lines
// loaded (an article that does not exist left out with its message), the
// scans by EAN code, article code and additional code handed out line by
// line, the three refusals with the error signal, the difference filter
// ending in "Preparazione Prodotti Completata.", the save to DATICHECK read
// back, its recovery on the next load, also after the invoice changed, the
// reset of the quantities and the print.
#include "app_fixture.h"

#include "../lib/tabelle_prova.h"
#include "app/u_menu.h"
#include "batch/u_seartcheck.h"
#include "lib/anagrafiche/lista_articoli.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "platform/ui/controls.h"
#include "platform/ui/grid.h"
#include "platform/ui/message_flags.h"
#include "selezioni/lista_selezione.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>

#include <map>

using namespace vorn;
using namespace vorn::test;

namespace {

// Invoice 12 of 05.03.2025, causal 1: V10 x 2, V20 x 1, V99 (no article) x
// 4, V10 x 3, V30 x 2,5. V10 has the EAN code 8001234567895, V30 the
// additional code ALT30; V40 exists but is not in the invoice.
class MenuCheckPreparazione : public AppFixture
{
protected:
    std::unique_ptr<TFM_MENU> m;
    QTemporaryDir cartella;
    std::unique_ptr<Stampe_pdf> stampe;
    Gancio_lista_documenti gancio_fatture;
    uint32_t testata = 0;

    void SetUp() override
    {
        AppFixture::SetUp();
        m = std::make_unique<TFM_MENU>();
        m->Mostra();
        Sessione_corrente().Imposta_area_corrente(q(area->anno()), q(area->ditta));
        Sessione_corrente().Revisione_archivi = Sessione_corrente().Revisione_programma;
        Sessione_corrente().Area_modelli = cartella.path();
        Tabella articoli, artagg, fatture, fatmov;
        apriTabella(articoli, QStringLiteral("ARTICOLI"));
        aggiungi(articoli, {{"CODICE", QStringLiteral("V10")},
                            {"DESC", QStringLiteral("VITE 10")},
                            {"CODICEBAR", QStringLiteral("8001234567895")}});
        for (const char *c : {"V20", "V30", "V40"})
            aggiungi(articoli, {{"CODICE", QString::fromLatin1(c)}, {"DESC", QStringLiteral("VITE")}});
        apriTabella(artagg, QStringLiteral("ARTAGG"));
        aggiungi(artagg, {{"CODICE", QStringLiteral("V30")}, {"CODAGG", QStringLiteral("ALT30")}});
        apriTabella(fatture, QStringLiteral("FATTURE"));
        testata = aggiungi(fatture, {{"NUMERO", 12}, {"DATA", QDate(2025, 3, 5)}, {"CODCAUSA", 1}});
        apriTabella(fatmov, QStringLiteral("FATMOV"));
        const struct
        {
            const char *codice;
            double qta;
        } righe[] = {{"V10", 2}, {"V20", 1}, {"V99", 4}, {"V10", 3}, {"V30", 2.5}};
        for (const auto &r : righe)
            aggiungi(fatmov, {{"NUMERO", 12},
                              {"DATA", QDate(2025, 3, 5)},
                              {"CODCAUSA", 1},
                              {"TIPO", QStringLiteral("A")},
                              {"ARTICOLO", QString::fromLatin1(r.codice)},
                              {"DESC", QStringLiteral("Vite")},
                              {"QTA", r.qta},
                              {"NLOTTO", QStringLiteral("l7")}});
        gancio_fatture = Ganci_lib().liste_documenti[Lista_documenti::Fatture];
        Ganci_lib().liste_documenti[Lista_documenti::Fatture] = [this](Parametri_lista_documenti &p) {
            p.testate->Go(testata);
            return int(testata);
        };
        stampe = std::make_unique<Stampe_pdf>(cartella.path());
    }
    void TearDown() override
    {
        Ganci_lib().liste_documenti[Lista_documenti::Fatture] = gancio_fatture;
        if (FM_SEARTCHECK)
            FM_SEARTCHECK->close();
        pump();
        stampe.reset();
        m.reset();
        AppFixture::TearDown();
    }
    QString ultimo() const
    {
        const QStringList t = servizi.prompts.texts();
        return t.isEmpty() ? QString() : t.last();
    }
    // "code:prepared/missing" per shown row.
    static QStringList righe(TFM_SEARTCHECK &f)
    {
        Lista_selezione &l = *f.DBG_CHK();
        QStringList t;
        const int c = l.Colonna(QStringLiteral("CODICE")), p = l.Colonna(QStringLiteral("QTAPRE")),
                  d = l.Colonna(QStringLiteral("QTADIF"));
        for (int r = 0; r < l.Righe().rowCount(); ++r) {
            auto cella = [&](int k) { return l.Righe().data(l.Righe().index(r, k), Qt::DisplayRole).toString(); };
            t << cella(c) + u':' + cella(p) + u'/' + cella(d);
        }
        return t;
    }
    void scansiona(TFM_SEARTCHECK &f, const QString &codice, const QString &qta = {})
    {
        f.AE_QTA->clear();
        if (!qta.isEmpty()) {
            focusOn(f.AE_QTA);
            type(f.AE_QTA, qta);
        }
        f.ED_CODICE->clear();
        focusOn(f.ED_CODICE);
        type(f.ED_CODICE, codice);
        press(f.ED_CODICE, Qt::Key_Return);
    }
};

} // namespace

TEST_F(MenuCheckPreparazione, ScanSaveRecover)
{
    // The characters the article list strips; a scan is read as it stands.
    {
        Tabella tab_mag;
        apriTabella(tab_mag, QStringLiteral("TAB_MAG"));
        if (tab_mag.RecCount() == 0)
            aggiungi(tab_mag, {{"GRUUSATI", QStringLiteral("-")}});
        else
            modifica(tab_mag, 1, {{"GRUUSATI", QStringLiteral("-")}});
    }
    m->Clic_voce(QStringLiteral("SEARTCHECK"));
    pump();
    TFM_SEARTCHECK *f = FM_SEARTCHECK;
    ASSERT_NE(f, nullptr);
    // Each message with whether the hourglass was up behind it.
    std::map<QString, bool> attesa;
    servizi.prompts.onCall = [&attesa](const ui::PromptCall &c) {
        attesa[c.text] = QApplication::overrideCursor() != nullptr;
    };
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Articoli - Check Preparazione Documenti"));
    EXPECT_FALSE(f->PN_CODICE->isEnabled());
    EXPECT_EQ(f->DBG_CHK()->griglia->bands()[0].caption, u"SELEZIONARE UN DOCUMENTO");
    EXPECT_EQ(f->SB_INFO->simpleText(), u" Selezionare un Documento da elaborare");
    EXPECT_FALSE(f->TB_SALVA->isVisible());
    EXPECT_TRUE(f->TB_IMPDOC->isVisible());
    QStringList voci;
    for (QAction *a : f->MENUDOC->actions())
        voci << a->text();
    EXPECT_EQ(voci, (QStringList{"Preventivo Cliente", "Ordine Cliente", "Fattura", "DDT", "Preventivo Fornitore",
                                 "Ordine Fornitore", "Movimento di Magazzino"}));

    f->MENUClick(2);
    pump();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nPRODOTTO : V99\n\nIl prodotto è inesistente in tabella "
                                       "ARTICOLI.\n\nProdotto non considerato."));
    EXPECT_EQ(f->Titolo(), u"Fattura / Nota Credito n° 12 del 05.03.2025");
    EXPECT_EQ(f->DBG_CHK()->griglia->bands()[0].caption, f->Titolo());
    EXPECT_TRUE(f->PN_CODICE->isEnabled());
    EXPECT_TRUE(f->TB_SALVA->isVisible());
    EXPECT_FALSE(f->TB_RECUPERA->isVisible());
    EXPECT_FALSE(f->TB_IMPDOC->isVisible());
    EXPECT_EQ(righe(*f), (QStringList{"V10:/2", "V20:/1", "V10:/3", "V30:/2,5"}));

    // 4 by EAN code: the first V10 line takes 2, the second 2 of its 3.
    scansiona(*f, QStringLiteral("8001234567895"), QStringLiteral("4"));
    EXPECT_EQ(righe(*f), (QStringList{"V10:2/", "V20:/1", "V10:2/1", "V30:/2,5"}));
    EXPECT_TRUE(f->ED_CODICE->text().isEmpty());
    // 3 by the additional code: 2,5 go, the half left is refused.
    scansiona(*f, QStringLiteral("alt30"), QStringLiteral("3"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nQTA' SELEZIONATA SUPERIORE A QUELLA PRESENTE NEL DOCUMENTO."));
    EXPECT_EQ(f->Segnali_errore(), 1);
    EXPECT_EQ(righe(*f).last(), u"V30:2,5/");
    EXPECT_EQ(f->ED_CODICE->text(), u"ALT30");
    // Unknown, and not in the invoice: refused, nothing changes.
    scansiona(*f, QStringLiteral("XYZ"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nCODICE NON PRESENTE IN TABELLA ARTICOLI."));
    scansiona(*f, QStringLiteral("V40"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nCODICE NON PRESENTE NEL DOCUMENTO."));
    EXPECT_EQ(f->Segnali_errore(), 3);
    EXPECT_EQ(righe(*f), (QStringList{"V10:2/", "V20:/1", "V10:2/1", "V30:2,5/"}));
    scansiona(*f, QStringLiteral("V-20"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nCODICE NON PRESENTE IN TABELLA ARTICOLI."));
    EXPECT_EQ(righe(*f).at(1), u"V20:/1");

    // Only the open lines; the last one completed shows all again.
    f->TB_FILTRAClick();
    EXPECT_EQ(righe(*f), (QStringList{"V20:/1", "V10:2/1"}));
    EXPECT_EQ(f->TB_FILTRA->text(), u" Tutti i prodotti");
    EXPECT_EQ(f->SB_INFO->simpleText(), u" SOLO PRODOTTI CON QTA' DIFFERENTI");
    scansiona(*f, QStringLiteral("V20"));
    EXPECT_EQ(righe(*f), (QStringList{"V10:2/1"}));
    scansiona(*f, QStringLiteral("V10"));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nPreparazione Prodotti Completata."));
    EXPECT_FALSE(f->Solo_differenze());
    EXPECT_EQ(righe(*f).size(), 4);
    f->TB_FILTRAClick();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nTutti i prodotti sono stati preparati correttamente."));
    EXPECT_TRUE(attesa[ultimo()]);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(f->Solo_differenze());

    // Sorted by code, then back.
    f->TB_ORDINAClick();
    EXPECT_EQ(righe(*f), (QStringList{"V10:2/", "V10:3/", "V20:1/", "V30:2,5/"}));
    f->TB_NATURALEClick();
    EXPECT_EQ(righe(*f).at(1), u"V20:1/");

    // The print, as shown.
    f->TB_LISTAClick();
    ASSERT_EQ(stampe->testi.size(), 1);
    const QString pdf = stampe->testi.back();
    for (const char *t : {"PRODOTTI - CHECK PREPARAZIONE DOCUMENTO", "Fattura / Nota Credito n° 12 del 05.03.2025",
                          "8001234567895", "L7", "2,5"})
        EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
    EXPECT_FALSE(pdf.contains(u"SOLO PRODOTTI CON QTA' DIFFERENTI"));
    EXPECT_EQ(Differenza_modello(QStringLiteral("Articoli - Check Preparazione Documenti.RTM"),
                                 TFM_SEARTCHECK::Layout_interno()),
              QString());

    // Saved: the file holds every line with its prepared quantity.
    const QString file = f->File_check();
    EXPECT_EQ(QFileInfo(file).fileName(), u"02B_000012_20250305_001.DBF");
    EXPECT_EQ(QFileInfo(file).absolutePath(),
              QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("DATICHECK")));
    servizi.prompts.answers.push_back(ui::IDYES);
    f->TB_SALVAClick();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Dati salvati."));
    EXPECT_FALSE(f->PN_CODICE->isEnabled());
    {
        Table t;
        t.Open(file.toStdString());
        QStringList letti;
        for (t.GoTop(); !t.Eof(); t.Skip())
            letti << t.GetTrimString("CODICE") + u'=' + QString::number(t.GetDouble("QTAPRE")) + u'/' +
                         QString::number(t.GetDouble("QTA"));
        EXPECT_EQ(letti, (QStringList{"V10=2/2", "V20=1/1", "V10=3/3", "V30=2.5/2.5"}));
    }

    // Loaded again: the saved check comes back without a question.
    f->MENUClick(2);
    pump();
    EXPECT_TRUE(servizi.prompts.texts().contains(QStringLiteral(
        "ATTENZIONE !\n\nIl documento risulta già elaborato.\n\nVerranno ripristinati i dati dell'ultimo check.")));
    EXPECT_TRUE(f->TB_RECUPERA->isVisible());
    EXPECT_EQ(righe(*f), (QStringList{"V10:2/", "V20:1/", "V10:3/", "V30:2,5/"}));
    // The quantities reset after the question.
    servizi.prompts.answers.push_back(ui::IDYES);
    f->TB_AZZERAClick();
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSi vogliono ripristinare le qtà ?"));
    EXPECT_EQ(righe(*f), (QStringList{"V10:/2", "V20:/1", "V10:/3", "V30:/2,5"}));
    // A new document after the question: the check leaves the screen.
    servizi.prompts.answers.push_back(ui::IDYES);
    f->TB_NUOVOClick();
    EXPECT_FALSE(f->PN_CODICE->isEnabled());
    EXPECT_EQ(righe(*f).size(), 0);

    // The invoice changed since the save: V20 gone, V30 down to 1.
    {
        Tabella fatmov;
        apriTabella(fatmov, QStringLiteral("FATMOV"));
        for (fatmov.GoTop(); !fatmov.Eof(); fatmov.Skip()) {
            const QString c = fatmov.GetTrimString("ARTICOLO");
            if (c == u"V20") {
                fatmov.Delete();
                fatmov.Unlock(0);
            } else if (c == u"V30") {
                fatmov.ReplaceDouble("QTA", 1);
                fatmov.Commit();
                fatmov.Unlock(0);
            }
        }
    }
    const qsizetype prima = servizi.prompts.texts().size();
    f->MENUClick(2);
    pump();
    const QStringList nuovi = servizi.prompts.texts().mid(prima);
    const QString coda = QStringLiteral(
        "\n\nProbabilmente sono state effettuate modifiche\nsul documento successivamente all'ultimo check.");
    EXPECT_TRUE(nuovi.contains(QStringLiteral("ATTENZIONE !\n\nLETTURA DA RECUPERO DATI\n\nCODICE : V20\nQTA' : "
                                              "1\n\nCodice non più presente nel documento anche\nse ne è stata già "
                                              "controllata la qtà.") +
                               coda))
        << nuovi.join(u'|').toStdString();
    EXPECT_TRUE(nuovi.contains(QStringLiteral("ATTENZIONE !\n\nLETTURA DA RECUPERO DATI\n\nCODICE : V30\nQTA' "
                                              "RESIDUA : 1,5\n\nLa qtà controllata in precedende è superiore alla\nqtà "
                                              "presente nel documento.") +
                               coda))
        << nuovi.join(u'|').toStdString();
    EXPECT_EQ(righe(*f), (QStringList{"V10:2/", "V10:3/", "V30:1/"}));
    // The recovery's messages come up under its hourglass, which then goes.
    for (const QString &t : nuovi)
        if (t.contains(u"LETTURA DA RECUPERO DATI")) {
            EXPECT_TRUE(attesa[t]) << t.toStdString();
        }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // The article list's choice is read as a scan: V10 has nothing left.
    const auto lista = Ganci_lib().liste.articoli;
    Ganci_lib().liste.articoli = [](Tabella &a, Parametri_lista_articoli &) {
        a.Go(1);
        return 1;
    };
    f->ED_CODICE->clear();
    f->BTR_ARTPRE->click();
    Ganci_lib().liste.articoli = lista;
    EXPECT_EQ(f->ED_CODICE->text(), u"V10");
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nQTA' SELEZIONATA SUPERIORE A QUELLA PRESENTE NEL DOCUMENTO."));
}
