// " Fatturazione Differita" driven as the user does: the option files read
// at the opening, the selection page's field checks, F10 with its checks
// and questions, and the review grids over the work tables, read back from
// the work tables themselves. The transport documents are saved through
// the transport-document routine.

#include "documents/vendite/u_gesftr.h"
#include "lib/archivi/sessione.h"
#include "lib/ganci.h"
#include "lib/liste/liste.h"
#include "lib/vendite/ddt_documento.h"
#include "lib/vendite/differite_tabelle.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/controls.h"
#include "platform/ui/layout_kit.h"
#include "platform/ui/long_operation.h"
#include "platform/ui/message_flags.h"
#include "platform/ui/page_control.h"
#include "platform/ui/scripted_services.h"
#include "platform/ui/work_grid.h"
#include "support/smtp_raccolta.h"
#include "support/stampe_pdf.h"
#include "support/ui_helpers.h"

#include "lib/documenti/ddt_fixture.h"

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <tuple>

#include <gtest/gtest.h>

#include <optional>

using namespace vorn;
using namespace vorn::test;

namespace {

class FattureDifferite : public ::testing::Test, protected Ambiente_ddt
{
protected:
    void SetUp() override
    {
        apriTabella(tab_auv, QStringLiteral("TAB_AUV"));
        apriTabella(fatture, QStringLiteral("FATTURE"));
        aggiungi(tab_auv, {{"ANNO", 2025}, {"AU_NUM1", 40}});
        auto causale = [this](const char *desc, const char *tipo, int conta, const char *tipocau) {
            const uint32_t r = aggiungi(causali, {{"DESC", QString::fromLatin1(desc)},
                                                  {"TIPO", QString::fromLatin1(tipo)},
                                                  {"CLI_FOR", QStringLiteral("C")},
                                                  {"CONTA_DC", conta},
                                                  {"TIPOCAU", QString::fromLatin1(tipocau)},
                                                  {"MODULO", QStringLiteral("FATTURA")}});
            causali.Unlock(0);
            return r;
        };
        differita = causale("FATTURA DIFFERITA", "R", 1, "TD24");
        senza_contatore = causale("DIFFERITA SENZA CONTATORE", "R", 0, "TD24");
        immediata = causale("FATTURA IMMEDIATA", "F", 1, "TD01");
        incongruente = causale("DIFFERITA TD01", "R", 1, "TD01");
        xmlpdf = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("xmlpdf"));
        QDir().mkpath(xmlpdf);
        Sessione_corrente().Area_xmlpdf = xmlpdf;
        Sessione_corrente().Partita_iva_ditta = QStringLiteral("01987654322");
        QFile modello(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("FATTURA.ini")));
        ASSERT_TRUE(modello.open(QIODevice::WriteOnly));
        modello.write(QStringLiteral("[Modello]\r\nModulo=%1/models/FATTURA_CLIENTE.rtm\r\n")
                          .arg(QStringLiteral(VORN_SOURCE_DIR))
                          .toUtf8());
        modello.close();
        Ganci_lib().liste.lista = [this](Tabella &, const Parametri_lista &p) {
            liste << p.titolo;
            return 0;
        };
        Ganci_lib().lista_codici_contabili = [this](Parametri_lista_codici &) {
            ++liste_conti;
            return 0;
        };
    }
    void TearDown() override
    {
        if (FM_GESFTR) {
            FM_GESFTR->Domanda_uscita = false;
            FM_GESFTR->close();
            pump();
        }
        Ganci_lib().liste.lista = {};
        Ganci_lib().lista_codici_contabili = {};
        Sessione_corrente().Area_xmlpdf.clear();
        Sessione_corrente().Partita_iva_ditta.clear();
    }

    // A sale of 10 March 2025 (A1 x3 at 9.50 less 10 %, A2 x2 at 20.00),
    // saved as the transport-document form saves it.
    uint32_t ddt(QDate data = QDate(2025, 3, 10), double acconto = 0)
    {
        Documento_trasporto d;
        EXPECT_TRUE(d.Apri());
        vendita_a1_a2(d, *this);
        d.testata.data = data;
        d.testata.acconto = acconto;
        EXPECT_TRUE(d.Salva()) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
        bolle.Refresh();
        return bolle.RecCount();
    }

    TFM_GESFTR *apri()
    {
        ui::openForm(FM_GESFTR);
        pump();
        return FM_GESFTR;
    }
    void campo(QWidget *w, const QString &testo)
    {
        focusOn(w);
        if (auto *le = qobject_cast<QLineEdit *>(w))
            le->clear();
        type(w, testo);
        press(w, Qt::Key_Return);
        pump();
    }
    QString ultimo() const { return servizi.prompts.calls.empty() ? QString() : servizi.prompts.calls.back().text; }
    // The form opened and the DDTs stored selected on 31.03.2025, ready for
    // the run (null when the form did not open).
    TFM_GESFTR *selezione_31_marzo()
    {
        TFM_GESFTR *f = apri();
        if (!f)
            return nullptr;
        f->Oggi = QDate(2025, 3, 31);
        campo(f->ME_DATA, QStringLiteral("31.03.2025"));
        conferma(f);
        return f;
    }
    // Two DDTs of March selected so.
    TFM_GESFTR *due_ddt_selezionati()
    {
        ddt(QDate(2025, 3, 10));
        ddt(QDate(2025, 3, 12));
        return selezione_31_marzo();
    }
    // The causal typed, the date set and F10 pressed with these answers.
    void conferma(TFM_GESFTR *f, std::initializer_list<int> risposte = {ui::IDYES})
    {
        if (f->Causale.codice != int(differita))
            campo(f->AE_CODCAUSA, QString::number(differita));
        for (int r : risposte)
            servizi.prompts.answers.push_back(r);
        press(f->CB_TIPOORD, Qt::Key_F10);
        pump();
    }
    QString cella(ui::WorkGrid *g, int riga, const char *campo)
    {
        const int c = g->columnByName(g->objectName() + QString::fromLatin1(campo));
        return g->model()->index(riga, c).data(Qt::DisplayRole).toString();
    }
    bool scrivi(ui::WorkGrid *g, int riga, const char *campo, const QString &valore)
    {
        const int c = g->columnByName(g->objectName() + QString::fromLatin1(campo));
        const QModelIndex i = g->model()->index(riga, c);
        if (!(g->model()->flags(i) & Qt::ItemIsEditable))
            return false;
        g->setCurrentIndex(i);
        const bool ok = g->model()->setData(i, valore, Qt::EditRole);
        pump();
        return ok;
    }
    // A run over two documents of MARIO BIANCHI (his invoice and certified
    // addresses known) and one of ROSSI SRL (no address): invoices 41, 42
    // and 43, the page "Stampa / Email" on screen.
    TFM_GESFTR *due_clienti()
    {
        modifica(clienti, 1,
                 {{"EMAILFT", QStringLiteral("mario@bianchi.it")},
                  {"CORTESEFT", QStringLiteral("Sig. Bianchi")},
                  {"EMAILPEC", QStringLiteral("bianchi@pec.it")}});
        aggiungi(clienti, {{"MMCC", 1},
                           {"SSSS", 12},
                           {"RAG_SOC", QStringLiteral("ROSSI SRL")},
                           {"COD_PAG", double(ricevute)},
                           {"LISTINO", 1},
                           {"COD_PARTIV", QStringLiteral("12345678903")},
                           {"INDIRIZZO", QStringLiteral("VIA PO 3")},
                           {"CAP", QStringLiteral("10100")},
                           {"LOCALITA", QStringLiteral("TORINO")},
                           {"PROVINCIA", QStringLiteral("TO")},
                           {"INDICEPA", QStringLiteral("KRRH6B9")}});
        clienti.Unlock(0);
        ddt(QDate(2025, 3, 10));
        ddt(QDate(2025, 3, 12));
        {
            Documento_trasporto d;
            EXPECT_TRUE(d.Apri());
            vendita_a1_a2(d, *this);
            d.testata.ssss = 12;
            EXPECT_TRUE(d.Salva()) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
        }
        TFM_GESFTR *f = selezione_31_marzo();
        if (!f)
            return nullptr;
        EXPECT_TRUE(f->TB_GENERA->isVisible()) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
        servizi.prompts.answers = {ui::IDYES};
        f->TB_GENERA->click();
        pump();
        return f;
    }
    QString controlli() const
    {
        return QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI"));
    }

    Tabella tab_auv, fatture;
    uint32_t differita = 0, senza_contatore = 0, immediata = 0, incongruente = 0;
    QString xmlpdf;
    QStringList liste;
    int liste_conti = 0;
};

// With no option file the form opens cleared on "Selezioni" and writes
// M_GESFTR.ini with its six keys; the price-list choice stays disabled.
TEST_F(FattureDifferite, OpensClearedAndWritesItsOptionFile)
{
    QFile::remove(QDir(controlli()).filePath(QStringLiteral("M_GESFTR.ini")));
    TFM_GESFTR *f = apri();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral(" Fatturazione Differita"));
    EXPECT_TRUE(f->DX_DOCUMENTO->pageVisible(f->dxTS_DATI));
    EXPECT_FALSE(f->DX_DOCUMENTO->pageVisible(f->dxTS_LISTA));
    EXPECT_FALSE(f->DX_DOCUMENTO->pageVisible(f->dxTS_STAMPA));
    EXPECT_TRUE(f->TB_CONF->isVisible());
    EXPECT_FALSE(f->TB_GENERA->isVisible());
    EXPECT_EQ(f->CB_LISTINO->count(), 1);
    EXPECT_EQ(f->CB_LISTINO->itemText(0), QStringLiteral("quello del DDT"));
    EXPECT_FALSE(f->CB_LISTINO->isEnabled());
    EXPECT_EQ(f->CB_FATTURE->currentIndex(), 0);
    EXPECT_EQ(f->ME_DATA->date(), QDate::currentDate());
    // The range covers every customer: 1/7 .. 1/9.
    EXPECT_EQ(f->AE_DAMMCC->text(), QStringLiteral("1"));
    EXPECT_EQ(f->AE_DASSSS->text(), QStringLiteral("7"));
    EXPECT_EQ(f->AE_ASSSS->text(), QStringLiteral("9"));
    EXPECT_EQ(f->ED_ACLIENTE->text(), QStringLiteral("BLOCCATO SRL"));
    EXPECT_FALSE(f->ED_DACLIENTE->isEnabled());
    EXPECT_FALSE(f->Opzioni.edi);
    // The captions survive the clearing.
    QStringList didascalie;
    for (QLabel *l : f->dxTS_DATI->findChildren<QLabel *>())
        didascalie << l->text();
    for (const char *d : {"Tipo ordinamento", "Codice iniziale", "Causale", "N° di partenza manuale",
                          "% di Incremento prezzi DDT", "Listino applicato"})
        EXPECT_TRUE(didascalie.contains(QString::fromUtf8(d))) << d;

    const IniFile ini((QDir(controlli()).filePath(QStringLiteral("M_GESFTR.ini"))).toStdString());
    const QString s = QStringLiteral("Fatture Differite");
    for (const char *chiave : {"Riepilogo Cliente", "Riporto Sigla", "Invio Email", "Listino", "Considera Agenti"})
        EXPECT_EQ(ini.readString(s, QString::fromLatin1(chiave), QStringLiteral("?")), QStringLiteral("0")) << chiave;
    EXPECT_EQ(ini.readString(s, QStringLiteral("Descrizione DDT")), QStringLiteral("DDT N."));

    // By name the name edits take over.
    f->CB_TIPOORD->setCurrentIndex(1);
    pump();
    EXPECT_TRUE(f->ED_DACLIENTE->isEnabled());
    EXPECT_FALSE(f->AE_DAMMCC->isEnabled());
    EXPECT_EQ(f->ED_DACLIENTE->text(), QStringLiteral("BLOCCATO SRL"));
    EXPECT_EQ(f->ED_ACLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
}

// The older files: FattureDifferite.ini becomes M_GESFTR.ini once, and
// never overwrites options saved since; GesFAT.ini takes the name
// M_GESFAT.ini unless that exists.
TEST_F(FattureDifferite, OlderOptionFilesAreTakenOver)
{
    struct Caso
    {
        const char *listino;
        int voci;
        bool abilitato;
    };
    for (const Caso &c : {Caso{"3", 2, true}, Caso{"31", 1, false}, Caso{"0", 1, false}}) {
        SCOPED_TRACE(c.listino);
        QDir().mkpath(controlli());
        {
            IniFile vecchio(QDir(Sessione_corrente().Cartella_programma)
                                .filePath(QStringLiteral("FattureDifferite.ini"))
                                .toStdString());
            vecchio.writeString(QStringLiteral("Fatture Differite"), QStringLiteral("Listino"),
                                QString::fromLatin1(c.listino));
            vecchio.writeInteger(QStringLiteral("Fatture Differite"), QStringLiteral("Riepilogo Cliente"), 2);
            vecchio.writeString(QStringLiteral("Fatture Differite"), QStringLiteral("Descrizione DDT"),
                                QStringLiteral("   "));
            vecchio.save();
            QFile::remove(QDir(controlli()).filePath(QStringLiteral("M_GESFTR.ini")));
            IniFile fat(QDir(controlli()).filePath(QStringLiteral("GesFAT.ini")).toStdString());
            fat.writeInteger(QStringLiteral("ATTIVA"), QStringLiteral("UTEPSW"), 1);
            fat.save();
        }
        TFM_GESFTR *f = apri();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->CB_LISTINO->count(), c.voci);
        EXPECT_EQ(f->CB_LISTINO->isEnabled(), c.abilitato);
        if (c.voci == 2) {
            EXPECT_EQ(f->CB_LISTINO->itemText(1), QStringLiteral("listino n° 3"));
        }
        EXPECT_EQ(f->CB_FATTURE->currentIndex(), 2);
        EXPECT_EQ(f->Opzioni.descrizione_ddt, QStringLiteral("DDT N."));
        EXPECT_TRUE(f->Opzioni.utepsw);
        const IniFile letto(QDir(controlli()).filePath(QStringLiteral("M_GESFTR.ini")).toStdString());
        EXPECT_EQ(letto.readString(QStringLiteral("Fatture Differite"), QStringLiteral("Listino")),
                  QString::fromLatin1(c.listino));
        EXPECT_FALSE(QFile::exists(
            QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("FattureDifferite.ini"))));
        EXPECT_TRUE(QFile::exists(QDir(controlli()).filePath(QStringLiteral("M_GESFAT.ini"))));
        f->close();
        pump();
        QFile::remove(QDir(controlli()).filePath(QStringLiteral("M_GESFAT.ini")));
        QFile::remove(QDir(controlli()).filePath(QStringLiteral("GesFAT.ini")));
    }
    // With both files the older ones stay and the current ones are read.
    {
        IniFile vecchio(QDir(Sessione_corrente().Cartella_programma)
                            .filePath(QStringLiteral("FattureDifferite.ini"))
                            .toStdString());
        vecchio.writeString(QStringLiteral("Fatture Differite"), QStringLiteral("Listino"), QStringLiteral("3"));
        vecchio.save();
        IniFile attuale(QDir(controlli()).filePath(QStringLiteral("M_GESFTR.ini")).toStdString());
        attuale.writeInteger(QStringLiteral("Fatture Differite"), QStringLiteral("Listino"), 5);
        attuale.save();
        IniFile fat(QDir(controlli()).filePath(QStringLiteral("GesFAT.ini")).toStdString());
        fat.writeInteger(QStringLiteral("ATTIVA"), QStringLiteral("UTEPSW"), 1);
        fat.save();
        IniFile nuovo(QDir(controlli()).filePath(QStringLiteral("M_GESFAT.ini")).toStdString());
        nuovo.writeInteger(QStringLiteral("ATTIVA"), QStringLiteral("UTEPSW"), 0);
        nuovo.save();
    }
    TFM_GESFTR *f = apri();
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->Opzioni.utepsw);
    EXPECT_TRUE(QFile::exists(QDir(controlli()).filePath(QStringLiteral("GesFAT.ini"))));
    ASSERT_EQ(f->CB_LISTINO->count(), 2);
    EXPECT_EQ(f->CB_LISTINO->itemText(1), QStringLiteral("listino n° 5"));
    const IniFile letto(QDir(controlli()).filePath(QStringLiteral("M_GESFTR.ini")).toStdString());
    EXPECT_EQ(letto.readString(QStringLiteral("Fatture Differite"), QStringLiteral("Listino")), QStringLiteral("5"));
    EXPECT_TRUE(
        QFile::exists(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("FattureDifferite.ini"))));
}

// The causal: only kind "R" with a counter and a coherent e-invoice type
// loads; anything else opens the filtered list or is refused and cleared.
TEST_F(FattureDifferite, CausalIsLoadedOnlyWhenItCanInvoice)
{
    TFM_GESFTR *f = apri();
    ASSERT_NE(f, nullptr);
    campo(f->AE_CODCAUSA, QString::number(differita));
    EXPECT_EQ(f->Causale.codice, int(differita));
    EXPECT_EQ(f->LB_D_CAUSALE->text(), QStringLiteral("FATTURA DIFFERITA"));
    EXPECT_TRUE(liste.isEmpty());

    for (uint32_t c : {senza_contatore, immediata}) {
        SCOPED_TRACE(c);
        liste.clear();
        campo(f->AE_CODCAUSA, QString::number(c));
        EXPECT_EQ(liste.size(), 1); // the list, closed with Esc
        EXPECT_EQ(f->Causale.codice, 0);
        EXPECT_TRUE(f->AE_CODCAUSA->text().isEmpty());
    }

    const int anno = Sessione_corrente().Anno_lavoro;
    Sessione_corrente().Anno_lavoro = 2025;
    campo(f->AE_CODCAUSA, QString::number(incongruente));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nCAUSALE N. %1 - DIFFERITA TD01\n\nTipo Documento : R\nTipo "
                                       "Documento XML : TD01\n\nDati incongruenti tra i due riferimenti.")
                            .arg(incongruente));
    EXPECT_EQ(f->Causale.codice, 0);
    EXPECT_TRUE(f->AE_CODCAUSA->text().isEmpty());

    // Before 2021 the same causal is taken.
    Sessione_corrente().Anno_lavoro = 2020;
    campo(f->AE_CODCAUSA, QString::number(incongruente));
    Sessione_corrente().Anno_lavoro = anno;
    EXPECT_EQ(f->Causale.codice, int(incongruente));
}

// Leaving the fields: a bad date is emptied and keeps the focus, the start
// customer is copied to the end, a code alone opens the accounts list.
TEST_F(FattureDifferite, FieldsAreCheckedOnLeaving)
{
    TFM_GESFTR *f = apri();
    ASSERT_NE(f, nullptr);
    campo(f->ME_DADATA, QStringLiteral("31022025"));
    EXPECT_EQ(f->ME_DADATA->dateText(), ui::DateEdit::kEmpty);
    EXPECT_EQ(QApplication::focusWidget(), f->ME_DADATA);
    EXPECT_FALSE(servizi.prompts.calls.empty());

    campo(f->AE_DAMMCC, QStringLiteral("1"));
    campo(f->AE_DASSSS, QStringLiteral("8"));
    EXPECT_EQ(f->ED_DACLIENTE->text(), QStringLiteral("COMUNE DI PROVA"));
    EXPECT_EQ(f->AE_AMMCC->text(), QStringLiteral("1"));
    EXPECT_EQ(f->AE_ASSSS->text(), QStringLiteral("8"));
    EXPECT_EQ(f->ED_ACLIENTE->text(), QStringLiteral("COMUNE DI PROVA"));
    EXPECT_EQ(liste_conti, 0);

    campo(f->AE_AMMCC, QStringLiteral("2"));
    campo(f->AE_ASSSS, QString());
    EXPECT_EQ(liste_conti, 1);

    // The fixed invoicing customer: found, its name shown.
    campo(f->AE_MMCCCLI, QStringLiteral("1"));
    campo(f->AE_SSSSCLI, QStringLiteral("7"));
    EXPECT_EQ(f->LB_D_CLIENTE->text(), QStringLiteral("MARIO BIANCHI"));
    EXPECT_EQ(f->Cliente_fisso.mmcc, 1);
    EXPECT_EQ(f->Cliente_fisso.ssss, 7);
    EXPECT_EQ(QApplication::focusWidget(), f->CB_TIPOORD); // Enter on the last field goes back to the top
    // A new MMCC forgets it.
    campo(f->AE_MMCCCLI, QStringLiteral("2"));
    EXPECT_EQ(f->Cliente_fisso.record, 0u);
    EXPECT_TRUE(f->LB_D_CLIENTE->text().isEmpty());
}

// Each check of F10 stops with its message; the work tables stay empty and
// the form on the selection page.
TEST_F(FattureDifferite, ConfirmChecksStopBeforeTheScan)
{
    ddt();
    aggiungi(fatture, {{"NUMERO", 12}, {"DATA", QDate(2025, 2, 1)}, {"CODCAUSA", double(differita)}});
    fatture.Unlock(0);
    TFM_GESFTR *f = apri();
    ASSERT_NE(f, nullptr);
    f->Oggi = QDate(2025, 3, 31);
    struct Caso
    {
        const char *nome;
        std::function<void()> prepara;
        QString messaggio;
    };
    const std::vector<Caso> casi{
        {"no causal", [&] { campo(f->AE_CODCAUSA, QString()); }, QStringLiteral("ATTENZIONE ! Selezionare la causale")},
        {"year not initialised", [&] { campo(f->ME_DATA, QStringLiteral("31.03.2024")); },
         QStringLiteral("ATTENZIONE !\n\nIn Tabella Generale l'anno 2024 non è stato inizializzato.\n\nImpossibile "
                        "effettuare operazioni.")},
        {"number issued", [&] { campo(f->AE_NUMEROPAR, QStringLiteral("12")); },
         QStringLiteral("ATTENZIONE !\n\nIl numero fattura di partenza assegnato manualmente\nè già presente in "
                        "archivio.\n\nControllare il n° 12 del 01.02.2025\nCausale n° %1/FATTURA DIFFERITA")
             .arg(differita)},
        {"number beyond the counter", [&] { campo(f->AE_NUMEROPAR, QStringLiteral("41")); },
         QStringLiteral("ATTENZIONE !\n\nIl numero fattura di partenza assegnato manualmente\nè maggiore di quello "
                        "esistente nella tabella dei contatori.\n\nImpossibile continuare.")},
        {"no print model",
         [&] {
             modifica(causali, differita, {{"MODULO", QStringLiteral("NESSUNO")}});
             causali.Unlock(0);
             f->Dati_causale(int(differita));
         },
         QStringLiteral("ATTENZIONE !\n\nErrore nel caricamento del modello di stampa.\n\nImpossibile proseguire.")},
        {"numbers reversed",
         [&] {
             campo(f->AE_DANUMERO, QStringLiteral("20"));
             campo(f->AE_ANUMERO, QStringLiteral("10"));
         },
         QStringLiteral("ATTENZIONE ! Riferimento N° DDT errato")},
        {"dates reversed",
         [&] {
             campo(f->ME_DADATA, QStringLiteral("20.03.2025"));
             campo(f->ME_ADATA, QStringLiteral("10.03.2025"));
         },
         QStringLiteral("ATTENZIONE ! Riferimento Date DDT errato")},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        f->Azzera_variabili();
        pump();
        campo(f->AE_CODCAUSA, QString::number(differita));
        campo(f->ME_DATA, QStringLiteral("31.03.2025"));
        c.prepara();
        servizi.prompts.calls.clear();
        press(f->CB_TIPOORD, Qt::Key_F10);
        pump();
        modifica(causali, differita, {{"MODULO", QStringLiteral("FATTURA")}});
        causali.Unlock(0);
        EXPECT_EQ(ultimo().toStdString(), c.messaggio.toStdString());
        EXPECT_TRUE(f->TB_CONF->isVisible());
        EXPECT_FALSE(f->TB_GENERA->isVisible());
        EXPECT_TRUE(f->DX_DOCUMENTO->pageVisible(f->dxTS_DATI));
        EXPECT_EQ(f->Lavoro().bolftr->RecCount(), 0u);
    }

    // A No to the confirmation leaves everything typed.
    f->Azzera_variabili();
    pump();
    campo(f->ME_DATA, QStringLiteral("31.03.2025"));
    servizi.prompts.calls.clear();
    conferma(f, {ui::IDNO});
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nSVILUPPO DELLE FATTURE DIFFERITE.\n\nConfermi ?"));
    EXPECT_EQ(f->Causale.codice, int(differita));
    EXPECT_EQ(QApplication::focusWidget(), f->ED_SIGLA);
    EXPECT_EQ(f->Lavoro().bolftr->RecCount(), 0u);
}

// The questions of F10: a No ends it with the focus on the field to see.
TEST_F(FattureDifferite, ConfirmQuestionsAnsweredNoStop)
{
    ddt();
    TFM_GESFTR *f = apri();
    ASSERT_NE(f, nullptr);
    f->Oggi = QDate(2025, 3, 31);
    struct Caso
    {
        const char *nome;
        std::function<void()> prepara;
        QString domanda;
        QWidget *fuoco;
    };
    const std::vector<Caso> casi{
        {"future date", [&] { campo(f->ME_DATA, QStringLiteral("02.04.2025")); },
         QStringLiteral("ATTENZIONE !\n\nLa Data Fattura impostata è superiore alla data del giorno.\n\nSi è sicuri "
                        "di emettere documenti con questa data ?"),
         f->ME_DATA},
        {"increase", [&] { campo(f->AE_PERC, QStringLiteral("10")); },
         QStringLiteral("ATTENZIONE !\n\nE' stata selezionata una percentuale di incremento prezzo del 10,00%.\nIl "
                        "calcolo verrà effettuato solo per gli Articoli di Tipo \"A\", assegnando al prezzo\nil Costo "
                        "Ultimo maggiorato della percentuale specificata.\n\nSi è sicuri di continuare ?"),
         f->AE_PERC},
        {"decrease", [&] { campo(f->AE_PERC, QStringLiteral("-2,5")); },
         QStringLiteral("ATTENZIONE !\n\nE' stata selezionata una percentuale di decremento prezzo del -2,50%.\nIl "
                        "calcolo verrà effettuato solo per gli Articoli di Tipo \"A\", assegnando al prezzo\nil Costo "
                        "Ultimo senza alcuna maggiorazione.\n\nSi è sicuri di continuare ?"),
         f->AE_PERC},
        {"fixed customer",
         [&] {
             campo(f->AE_MMCCCLI, QStringLiteral("1"));
             campo(f->AE_SSSSCLI, QStringLiteral("8"));
             servizi.prompts.answers.push_back(ui::IDYES); // the confirmation before it
         },
         QStringLiteral("ATTENZIONE !\n\nSi è selezionato un Cliente di Fatturazione FISSO.\n\nIndipendentemente "
                        "dal Cliente DDT, tutti i Documenti di Trasporto selezionati\nverranno fatturati a :\n\n1/8 "
                        "COMUNE DI PROVA\n\nSi è sicuri di procedere con l'operazione ?"),
         f->AE_MMCCCLI},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        f->Azzera_variabili();
        pump();
        campo(f->AE_CODCAUSA, QString::number(differita));
        campo(f->ME_DATA, QStringLiteral("31.03.2025"));
        c.prepara();
        servizi.prompts.calls.clear();
        servizi.prompts.answers.push_back(ui::IDNO);
        press(f->CB_TIPOORD, Qt::Key_F10);
        pump();
        EXPECT_EQ(ultimo().toStdString(), c.domanda.toStdString());
        EXPECT_EQ(QApplication::focusWidget(), c.fuoco);
        EXPECT_TRUE(f->TB_CONF->isVisible());
        EXPECT_EQ(f->Lavoro().bolftr->RecCount(), 0u);
        servizi.prompts.answers.clear();
    }
}

// A fixed invoicing customer whose e-invoice data fail a check: after Yes
// to its question the run is refused with the check's box and the closing
// line of the deferred invoicing; nothing is copied. Its address back, the
// same F10 goes on to the review.
TEST_F(FattureDifferite, AFixedCustomerFailingTheEInvoiceChecksIsRefused)
{
    ddt();
    TFM_GESFTR *f = apri();
    ASSERT_NE(f, nullptr);
    f->Oggi = QDate(2025, 3, 31);
    campo(f->AE_CODCAUSA, QString::number(differita));
    campo(f->ME_DATA, QStringLiteral("31.03.2025"));
    campo(f->AE_MMCCCLI, QStringLiteral("1"));
    campo(f->AE_SSSSCLI, QStringLiteral("8"));
    const uint32_t comune = f->Cliente_fisso.record;
    ASSERT_GT(comune, 0u);
    modifica(clienti, comune, {{"INDIRIZZO", QString()}});
    clienti.Unlock(0);
    fatture.Refresh();
    const uint32_t fatture_prima = fatture.RecCount();

    servizi.prompts.calls.clear();
    conferma(f, {ui::IDYES, ui::IDYES});
    ASSERT_EQ(servizi.prompts.calls.size(), 3u) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(servizi.prompts.calls[1].text.startsWith(
        QStringLiteral("ATTENZIONE !\n\nSi è selezionato un Cliente di Fatturazione FISSO.")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nCLIENTE : COMUNE DI PROVA\n\nIndirizzo non specificato.\n\n"
                                       "Impossibile generare Fatture Differite."));
    EXPECT_TRUE(f->TB_CONF->isVisible());
    EXPECT_FALSE(f->TB_GENERA->isVisible());
    EXPECT_TRUE(f->DX_DOCUMENTO->pageVisible(f->dxTS_DATI));
    EXPECT_EQ(f->Lavoro().bolftr->RecCount(), 0u);
    fatture.Refresh();
    EXPECT_EQ(fatture.RecCount(), fatture_prima);

    modifica(clienti, comune, {{"INDIRIZZO", QStringLiteral("PIAZZA MUNICIPIO 1")}});
    clienti.Unlock(0);
    servizi.prompts.calls.clear();
    conferma(f, {ui::IDYES, ui::IDYES});
    EXPECT_TRUE(f->TB_GENERA->isVisible()) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
    for (const QString &t : servizi.prompts.texts())
        EXPECT_FALSE(t.endsWith(QStringLiteral("Impossibile generare Fatture Differite."))) << t.toStdString();
    EXPECT_GT(f->Lavoro().bolftr->RecCount(), 0u);
}

// F10 copies the documents to invoice and shows them per customer; the
// grids read the work tables; a second F10 does nothing, F4 clears.
TEST_F(FattureDifferite, SelectionShowsTheDocumentsToReview)
{
    const uint32_t primo = ddt(QDate(2025, 3, 10));
    ddt(QDate(2025, 3, 12));
    TFM_GESFTR *f = apri();
    ASSERT_NE(f, nullptr);
    f->Oggi = QDate(2025, 3, 31);
    campo(f->ME_DATA, QStringLiteral("31.03.2025"));
    conferma(f);
    ASSERT_TRUE(f->TB_GENERA->isVisible()) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(f->TB_CONF->isVisible());
    EXPECT_TRUE(f->DX_DOCUMENTO->pageVisible(f->dxTS_LISTA));
    EXPECT_FALSE(f->DX_DOCUMENTO->pageVisible(f->dxTS_DATI));
    EXPECT_EQ(QApplication::focusWidget(), f->DBG_CLI);

    ASSERT_EQ(f->DBG_CLI->rowCount(), 1);
    EXPECT_EQ(cella(f->DBG_CLI, 0, "RAG_SOC"), QStringLiteral("mario bianchi"));
    // More than one invoice: the customer in salmon (off its selected row).
    f->DBG_CLF->setFocus();
    pump();
    EXPECT_EQ(f->DBG_CLI->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), QColor(251, 213, 202));
    f->DBG_CLI->setFocus();
    pump();
    EXPECT_EQ(f->PN_CLIENTE->text(), QStringLiteral(" Fatture da generare per : MARIO BIANCHI"));
    // RAGG_BOLLE 0: one invoice per document, so two invoices.
    ASSERT_EQ(f->DBG_CLF->rowCount(), 2);
    EXPECT_EQ(cella(f->DBG_CLF, 0, "FATTURA"), QStringLiteral("1"));
    EXPECT_EQ(cella(f->DBG_CLF, 0, "DESCPAG"), QStringLiteral("riba 30/60"));
    EXPECT_EQ(cella(f->DBG_CLF, 0, "SCONTO1"), QStringLiteral("5,00"));
    EXPECT_EQ(cella(f->DBG_CLF, 1, "FATTURA"), QStringLiteral("2"));
    ASSERT_EQ(f->DBG_FTR->rowCount(), 1);
    EXPECT_EQ(f->DBG_FTR->currentRecNo(), 1u);
    f->Lavoro().bolftr->Go(1);
    EXPECT_EQ(uint32_t(f->Lavoro().bolftr->GetLong("PUNTA")), primo);
    ASSERT_EQ(f->DBG_DET->rowCount(), 2);
    EXPECT_EQ(cella(f->DBG_DET, 0, "ARTICOLO"), QStringLiteral("A1"));
    EXPECT_EQ(cella(f->DBG_DET, 0, "QTA"), QStringLiteral("3,000"));
    EXPECT_EQ(cella(f->DBG_DET, 0, "PREZZO"), QStringLiteral("9,5000"));
    EXPECT_EQ(cella(f->DBG_DET, 0, "IMPORTO"), QStringLiteral("25,65")); // 28.50 less 10 %
    EXPECT_EQ(cella(f->DBG_DET, 1, "IMPORTO"), QStringLiteral("40,00"));
    EXPECT_EQ(cella(f->DBG_DET, 1, "SCONTO1"), QString()); // zero shows blank

    // The second invoice's row shows the second document.
    f->DBG_CLF->goToRow(1);
    pump();
    ASSERT_EQ(f->DBG_FTR->rowCount(), 1);
    EXPECT_EQ(cella(f->DBG_FTR, 0, "DATA"), QStringLiteral("12.03.2025"));

    const size_t domande = servizi.prompts.calls.size();
    press(f->DBG_CLI, Qt::Key_F10);
    f->TB_CONFClick();
    pump();
    EXPECT_EQ(servizi.prompts.calls.size(), domande);
    EXPECT_EQ(f->Lavoro().bolftr->RecCount(), 2u);

    press(f->DBG_CLI, Qt::Key_F4);
    EXPECT_TRUE(f->DX_DOCUMENTO->pageVisible(f->dxTS_DATI));
    EXPECT_FALSE(f->TB_GENERA->isVisible());
    EXPECT_EQ(f->Lavoro().bolftr->RecCount(), 0u);
    EXPECT_EQ(f->Lavoro().bolmov->RecCount(), 0u);

    // Nothing left to invoice after the range: the message and a clear form.
    campo(f->ME_DATA, QStringLiteral("31.03.2025"));
    campo(f->AE_DANUMERO, QStringLiteral("900"));
    servizi.prompts.calls.clear();
    conferma(f);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE !\n\nDDT da fatturare inesistenti con le selezioni impostate."));
    EXPECT_TRUE(f->TB_CONF->isVisible());
    EXPECT_TRUE(f->AE_DANUMERO->text().isEmpty());
}

namespace {

// The prompts scripted as in every test but one message, which comes in a
// real box.
class Messaggio_reale : public ui::PromptService
{
public:
    Messaggio_reale(std::unique_ptr<ui::PromptService> qt, ui::PromptService &copione, QString testo)
        : m_qt(std::move(qt)), m_copione(copione), m_testo(std::move(testo))
    {
    }
    int messageBox(const QString &text, const QString &caption, int flags) override
    {
        if (text != m_testo)
            return m_copione.messageBox(text, caption, flags);
        ++mostrati;
        return m_qt->messageBox(text, caption, flags);
    }
    int buttons(const QString &text, const QString &caption, const QStringList &captions) override
    {
        return m_copione.buttons(text, caption, captions);
    }
    void information(const QString &caption, const QStringList &lines) override
    {
        m_copione.information(caption, lines);
    }
    bool input(const QString &caption, const QString &label, QString &value, bool password) override
    {
        return m_copione.input(caption, label, value, password);
    }
    int mostrati = 0;

private:
    std::unique_ptr<ui::PromptService> m_qt;
    ui::PromptService &m_copione;
    QString m_testo;
};

// Runs chiamata; once a message box is up, azione acts on it. True when the
// box went away by that; a box still up afterwards is closed here, so a
// swallowed answer fails the test instead of hanging it.
bool Chiusa_da(const std::function<void(QMessageBox *)> &azione, const std::function<void()> &chiamata)
{
    bool agito = false, rimasta = false;
    QPointer<QMessageBox> scatola;
    QTimer t;
    t.setInterval(20);
    QObject::connect(&t, &QTimer::timeout, [&] {
        auto *m = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!m)
            return;
        if (!agito) {
            agito = true;
            scatola = m;
            showActive(m);
            azione(m);
        } else if (m == scatola) {
            rimasta = true;
            m->done(0);
        }
    });
    t.start();
    chiamata();
    t.stop();
    return agito && !rimasta;
}

} // namespace

// Nothing to invoice: the message comes in the middle of the scan, and
// Enter, Esc, Space, a click on OK and the window's close button each close it;
// the scan is over by then and the form takes the next selection.
TEST_F(FattureDifferite, NothingToInvoiceMessageClosesEveryWay)
{
    const QString testo = QStringLiteral("ATTENZIONE !\n\nDDT da fatturare inesistenti con le selezioni impostate.");
    // The Qt box for that message, the scripted answers for the rest.
    std::unique_ptr<ui::PromptService> copione = ui::setPrompts(nullptr);
    ui::prompts();
    std::unique_ptr<ui::PromptService> qt = ui::setPrompts(std::move(copione));
    auto *reale = new Messaggio_reale(std::move(qt), servizi.prompts, testo);
    copione = ui::setPrompts(std::unique_ptr<ui::PromptService>(reale));
    struct Rimetti
    {
        std::unique_ptr<ui::PromptService> &p;
        ~Rimetti() { ui::setPrompts(std::move(p)); }
    } rimetti{copione};

    ddt();
    TFM_GESFTR *f = apri();
    ASSERT_NE(f, nullptr);
    showActive(f);
    f->Oggi = QDate(2025, 3, 31);
    // Keys and the click as the platform delivers them: to the box's window first.
    const auto tasto = [](int k, QString testo = {}) {
        return [k, testo](QMessageBox *m) { windowKey(m->focusWidget() ? m->focusWidget() : m, k, {}, testo); };
    };
    const std::vector<std::pair<const char *, std::function<void(QMessageBox *)>>> modi = {
        {"Enter", tasto(Qt::Key_Return)},
        {"Esc", tasto(Qt::Key_Escape)},
        {"Spazio", tasto(Qt::Key_Space, QStringLiteral(" "))},
        {"OK",
         [](QMessageBox *m) {
             QPushButton *ok = nullptr;
             for (QPushButton *b : m->findChildren<QPushButton *>())
                 if (b->text() == u"OK")
                     ok = b;
             ASSERT_NE(ok, nullptr);
             windowClick(ok);
         }},
        {"chiusura della finestra", [](QMessageBox *m) {
             // What the window manager sends for the title bar's button.
             QCloseEvent e;
             QApplication::sendEvent(m->windowHandle(), &e);
         }}};
    int giri = 0;
    for (const auto &[nome, azione] : modi) {
        SCOPED_TRACE(nome);
        // The clearing after the message empties the causal too.
        campo(f->AE_CODCAUSA, QString::number(differita));
        campo(f->ME_DATA, QStringLiteral("31.03.2025"));
        campo(f->AE_DANUMERO, QStringLiteral("900"));

        ++giri;
        bool in_corso = false;
        const auto agisci = [&](QMessageBox *m) {
            in_corso = ui::LongOperation::running();
            azione(m);
        };
        EXPECT_TRUE(Chiusa_da(agisci, [&] { conferma(f); })) << servizi.prompts.texts().join(u'|').toStdString();
        EXPECT_EQ(reale->mostrati, giri);
        EXPECT_TRUE(in_corso) << "the scan is still running under the message";
        EXPECT_FALSE(ui::LongOperation::running());
        EXPECT_FALSE(QApplication::activeModalWidget());
        // The form is back (active again, as the window manager makes it):
        // cleared, F10 on, and it takes typing.
        showActive(f);
        EXPECT_TRUE(f->TB_CONF->isVisible());
        EXPECT_TRUE(f->TB_TASTI->isEnabled());
        EXPECT_TRUE(f->AE_DANUMERO->text().isEmpty());
        focusOn(f->AE_DANUMERO);
        type(f->AE_DANUMERO, QStringLiteral("12"));
        EXPECT_EQ(f->AE_DANUMERO->text(), QStringLiteral("12"));
    }
    // The document itself, in range, still goes to the review.
    campo(f->AE_CODCAUSA, QString::number(differita));
    campo(f->ME_DATA, QStringLiteral("31.03.2025"));
    campo(f->AE_DANUMERO, QString());
    conferma(f);
    EXPECT_EQ(reale->mostrati, giri);
    EXPECT_TRUE(f->TB_GENERA->isVisible()) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->DBG_DET->rowCount(), 2);
}

// With e-invoices due, a customer without recipient code and PEC has its
// DDTs left out without a message of its own: the run ends with one
// summary of the invoices made and of the customers left out and why.
TEST_F(FattureDifferite, RunEndsWithOneSummaryOfInvoicesAndCustomersLeftOut)
{
    Sessione_corrente().Data_inizio_fatture_elettroniche = QStringLiteral("01.01.2019");
    struct Rimetti
    {
        ~Rimetti() { Sessione_corrente().Data_inizio_fatture_elettroniche.clear(); }
    } rimetti;
    modifica(clienti, 1, {{"EMAILPEC", QStringLiteral("bianchi@pec.it")}});
    for (const auto &[ssss, nome, indice] : {std::tuple{12, "ROSSI SRL", "KRRH6B9"}, std::tuple{13, "VERDI SRL", ""}})
        aggiungi(clienti, {{"MMCC", 1},
                           {"SSSS", ssss},
                           {"RAG_SOC", QString::fromLatin1(nome)},
                           {"COD_PAG", double(ricevute)},
                           {"LISTINO", 1},
                           {"COD_PARTIV", ssss == 12 ? QStringLiteral("12345678903") : QStringLiteral("02468135799")},
                           {"INDIRIZZO", QStringLiteral("VIA PO 3")},
                           {"CAP", QStringLiteral("10100")},
                           {"LOCALITA", QStringLiteral("TORINO")},
                           {"PROVINCIA", QStringLiteral("TO")},
                           {"INDICEPA", QString::fromLatin1(indice)}});
    clienti.Unlock(0);
    ddt(QDate(2025, 3, 10));
    for (int ssss : {12, 13}) {
        Documento_trasporto d;
        ASSERT_TRUE(d.Apri());
        vendita_a1_a2(d, *this);
        d.testata.ssss = ssss;
        ASSERT_TRUE(d.Salva()) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
    }
    TFM_GESFTR *f = apri();
    ASSERT_NE(f, nullptr);
    f->Oggi = QDate(2025, 3, 31);
    campo(f->ME_DATA, QStringLiteral("31.03.2025"));
    servizi.prompts.calls.clear();
    conferma(f);
    ASSERT_TRUE(f->TB_GENERA->isVisible()) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
    for (const QString &t : servizi.prompts.texts())
        EXPECT_FALSE(t.contains(QStringLiteral("VERDI"))) << t.toStdString();
    servizi.prompts.answers = {ui::IDYES};
    f->TB_GENERA->click();
    pump();
    ASSERT_FALSE(servizi.prompts.calls.empty());
    const ui::PromptCall &r = servizi.prompts.calls.back();
    EXPECT_EQ(r.kind, ui::PromptCall::Information);
    EXPECT_EQ(r.caption, QStringLiteral(" Fatturazione Differita"));
    EXPECT_EQ(r.text, QStringLiteral("Fatture generate : 2 (dal N° 41 al N° 42 del 31.03.2025)\n\n"
                                     "Clienti esclusi : 1\n"
                                     "  VERDI SRL 0001-0013 - Cliente senza la specifica del Codice Destinatario e "
                                     "Indirizzo Email PEC."));
    int riepiloghi = 0;
    for (const ui::PromptCall &c : servizi.prompts.calls)
        riepiloghi += c.text.contains(QStringLiteral("VERDI")) ? 1 : 0;
    EXPECT_EQ(riepiloghi, 1);
    // VERDI's document is still to invoice.
    bolle.Refresh();
    bolle.Go(bolle.RecCount());
    EXPECT_EQ(bolle.GetTrimString("STATO"), QStringLiteral("E"));
}

// The review: ticks, lines left out, quantities and the cells each kind
// of line may change, all read back from the work tables.
TEST_F(FattureDifferite, ReviewEditsGoToTheWorkTables)
{
    modifica(articoli, a1, {{"PEZZIXCONF", 6}, {"PESOLORDO", 0.5}});
    articoli.Unlock(0);
    modifica(tab_mag, 1, {{"TIPOVORN", QStringLiteral("S")}});
    tab_mag.Unlock(0);
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    vendita_a1_a2(d, *this);
    ASSERT_TRUE(d.Salva());
    TFM_GESFTR *f = apri();
    ASSERT_NE(f, nullptr);
    f->Oggi = QDate(2025, 3, 31);
    campo(f->ME_DATA, QStringLiteral("31.03.2025"));
    conferma(f);
    ASSERT_EQ(f->DBG_DET->rowCount(), 2);
    Tabella &righe = *f->Lavoro().bolmov;
    Tabella &ddt_lavoro = *f->Lavoro().bolftr;

    // The DDT's quantity (3) is the ceiling; 0 is refused.
    struct Caso
    {
        const char *qta;
        bool preso;
        QString messaggio;
    };
    for (const Caso &c :
         {Caso{"4", false, QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà maggiore della Qtà in DDT")},
          Caso{"0", false, QStringLiteral("ATTENZIONE ! Impossibile inserire una Qtà minore o uguale a zero")},
          Caso{"2", true, QStringLiteral("ATTENZIONE ! Qtà errata. DIGITARE : 0 - 6")}}) {
        SCOPED_TRACE(c.qta);
        servizi.prompts.calls.clear();
        EXPECT_EQ(scrivi(f->DBG_DET, 0, "QTA", QString::fromLatin1(c.qta)), c.preso);
        EXPECT_EQ(ultimo(), c.messaggio);
    }
    righe.Go(f->DBG_DET->model()->index(0, 0).data(ui::RecNoRole).toUInt());
    EXPECT_DOUBLE_EQ(righe.GetDouble("QTA"), 2);
    EXPECT_DOUBLE_EQ(righe.GetDouble("COLLI"), 1);
    EXPECT_DOUBLE_EQ(righe.GetDouble("PESO"), 1);
    EXPECT_DOUBLE_EQ(righe.GetDouble("IMPORTO"), 17.10); // 2 x 9.50 = 19.00 less 10 %

    // Discounts: negative refused, else the amount follows.
    servizi.prompts.calls.clear();
    EXPECT_FALSE(scrivi(f->DBG_DET, 0, "SCONTO2", QStringLiteral("-1")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile inserire una % di sconto minore di zero"));
    EXPECT_TRUE(scrivi(f->DBG_DET, 0, "SCONTO2", QStringLiteral("50")));
    righe.Go(f->DBG_DET->model()->index(0, 0).data(ui::RecNoRole).toUInt());
    EXPECT_DOUBLE_EQ(righe.GetDouble("IMPORTO"), 8.55);

    // An article line never takes an amount; its price only with MODPREZZI.
    EXPECT_FALSE(scrivi(f->DBG_DET, 0, "IMPORTO", QStringLiteral("1")));
    f->Prezzi_modificabili = false;
    EXPECT_FALSE(scrivi(f->DBG_DET, 0, "PREZZO", QStringLiteral("1")));
    f->Prezzi_modificabili = true;
    EXPECT_TRUE(scrivi(f->DBG_DET, 0, "PREZZO", QStringLiteral("10")));
    righe.Go(f->DBG_DET->model()->index(0, 0).data(ui::RecNoRole).toUInt());
    EXPECT_DOUBLE_EQ(righe.GetDouble("IMPORTO"), 9); // 20.00 less 10 % less 50 %

    // Delete leaves the line out and closes its cells; a second one restores it.
    focusOn(f->DBG_DET);
    f->DBG_DET->goToRow(1, f->DBG_DET->columnByName(QStringLiteral("DBG_DETQTA")));
    press(f->DBG_DET, Qt::Key_Delete);
    const uint32_t seconda = f->DBG_DET->model()->index(1, 0).data(ui::RecNoRole).toUInt();
    righe.Go(seconda);
    EXPECT_EQ(righe.GetInteger("ELIMINATO"), 1);
    EXPECT_FALSE(scrivi(f->DBG_DET, 1, "QTA", QStringLiteral("1")));
    press(f->DBG_DET, Qt::Key_Delete);
    righe.Go(seconda);
    EXPECT_EQ(righe.GetInteger("ELIMINATO"), 0);

    // Space on the tick of the document turns it over, and back.
    focusOn(f->DBG_FTR);
    f->DBG_FTR->goToRow(0, 0);
    press(f->DBG_FTR, Qt::Key_Space);
    ddt_lavoro.Go(1);
    EXPECT_FALSE(ddt_lavoro.GetLogical("SELEZIONE"));
    press(f->DBG_FTR, Qt::Key_Space);
    ddt_lavoro.Go(1);
    EXPECT_TRUE(ddt_lavoro.GetLogical("SELEZIONE"));

    // A document with a down payment: no cell opens, Delete does nothing.
    ddt_lavoro.ReplaceLong("SEACCONTO", 1);
    ddt_lavoro.Commit();
    EXPECT_FALSE(scrivi(f->DBG_DET, 0, "QTA", QStringLiteral("1")));
    focusOn(f->DBG_DET);
    f->DBG_DET->goToRow(1, 0);
    press(f->DBG_DET, Qt::Key_Delete);
    righe.Go(seconda);
    EXPECT_EQ(righe.GetInteger("ELIMINATO"), 0);

    // The generation goes through the hook.
    int generazioni = 0;
    f->Genera = [&] { ++generazioni; };
    f->TB_GENERA->click();
    EXPECT_EQ(generazioni, 1);
    // Its end shows the print page; F4 goes back to the selection.
    f->Fine_generazione();
    EXPECT_TRUE(f->DX_DOCUMENTO->pageVisible(f->dxTS_STAMPA));
    EXPECT_FALSE(f->DX_DOCUMENTO->pageVisible(f->dxTS_LISTA));
    EXPECT_FALSE(f->TB_GENERA->isVisible());
    f->TB_PULIZIA->click();
    EXPECT_TRUE(f->DX_DOCUMENTO->pageVisible(f->dxTS_DATI));
    EXPECT_FALSE(f->DX_DOCUMENTO->pageVisible(f->dxTS_STAMPA));
}

// The line grid's colours, a transport amount and a commission as typed,
// and the frame column only for causals that take vehicles.
TEST_F(FattureDifferite, ReviewLinesShowTheirStateAndTakeAmountAndCommission)
{
    ddt();
    TFM_GESFTR *f = apri();
    ASSERT_NE(f, nullptr);
    f->Oggi = QDate(2025, 3, 31);
    campo(f->ME_DATA, QStringLiteral("31.03.2025"));
    conferma(f);
    ASSERT_EQ(f->DBG_DET->rowCount(), 2);
    EXPECT_FALSE(f->DBG_DET->columnVisible(f->DBG_DET->columnByName(QStringLiteral("DBG_DETTELAIO"))));
    Tabella &righe = *f->Lavoro().bolmov;
    auto record = [f](int riga) { return f->DBG_DET->model()->index(riga, 0).data(ui::RecNoRole).toUInt(); };
    const uint32_t prima = record(0), seconda = record(1);

    // The first line made a transport line: its amount is taken as typed.
    righe.Go(prima);
    righe.ReplaceString("TIPO", QStringLiteral("V"));
    righe.ReplaceString("ARTICOLO", QStringLiteral(".1"));
    righe.Commit();
    f->DBG_DET->reload();
    EXPECT_FALSE(scrivi(f->DBG_DET, 0, "PREZZO", QStringLiteral("1")));
    EXPECT_TRUE(scrivi(f->DBG_DET, 0, "IMPORTO", QStringLiteral("12,34")));
    righe.Go(prima);
    EXPECT_DOUBLE_EQ(righe.GetDouble("IMPORTO"), 12.34);

    // A commission is stored and leaves the amount (2 x 20.00) alone; a
    // negative one is refused.
    servizi.prompts.calls.clear();
    EXPECT_FALSE(scrivi(f->DBG_DET, 1, "PROVV", QStringLiteral("-1")));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile inserire una % provvigione minore di zero"));
    EXPECT_TRUE(scrivi(f->DBG_DET, 1, "PROVV", QStringLiteral("3,5")));
    righe.Go(seconda);
    EXPECT_DOUBLE_EQ(righe.GetDouble("PROVV"), 3.5);
    EXPECT_DOUBLE_EQ(righe.GetDouble("IMPORTO"), 40);

    // Off the selected row: the transport line orange, an article line
    // plain; a line left out salmon, the transport one too.
    auto colore = [f](int riga) {
        const QVariant v = f->DBG_DET->model()->index(riga, 2).data(Qt::BackgroundRole);
        return v.isValid() ? v.value<QBrush>().color() : QColor();
    };
    const QColor arancio(255, 232, 198), salmone(251, 213, 202);
    f->DBG_FTR->setFocus();
    pump();
    EXPECT_EQ(colore(0), arancio);
    EXPECT_FALSE(colore(1).isValid());
    for (int riga : {0, 1}) {
        focusOn(f->DBG_DET);
        f->DBG_DET->goToRow(riga, f->DBG_DET->columnByName(QStringLiteral("DBG_DETDESC")));
        press(f->DBG_DET, Qt::Key_Delete);
    }
    f->DBG_FTR->setFocus();
    pump();
    EXPECT_EQ(colore(0), salmone);
    EXPECT_EQ(colore(1), salmone);

    // A causal taking vehicles shows the frame.
    modifica(causali, differita, {{"SELARTICO", QStringLiteral("me")}});
    causali.Unlock(0);
    f->TB_PULIZIA->click();
    pump();
    conferma(f);
    EXPECT_TRUE(f->DBG_DET->columnVisible(f->DBG_DET->columnByName(QStringLiteral("DBG_DETTELAIO"))));
}

// The keys that move between the review grids; F10 and Esc do nothing there.
TEST_F(FattureDifferite, KeysMoveBetweenTheReviewGrids)
{
    ddt();
    TFM_GESFTR *f = apri();
    ASSERT_NE(f, nullptr);
    f->Oggi = QDate(2025, 3, 31);
    campo(f->ME_DATA, QStringLiteral("31.03.2025"));
    conferma(f);
    ASSERT_TRUE(f->TB_GENERA->isVisible());
    auto premi = [](QWidget *w, int tasto) {
        press(w, tasto);
        pump();
        return QApplication::focusWidget();
    };
    EXPECT_EQ(premi(f->DBG_CLI, Qt::Key_Right), f->DBG_CLF);
    f->DBG_CLF->goToRow(0, 0);
    EXPECT_EQ(premi(f->DBG_CLF, Qt::Key_Left), f->DBG_CLI);
    EXPECT_EQ(premi(f->DBG_CLI, Qt::Key_F9), f->DBG_DET);
    f->DBG_DET->goToRow(0, 0);
    EXPECT_EQ(premi(f->DBG_DET, Qt::Key_Left), f->DBG_FTR);
    f->DBG_FTR->goToRow(0, 0);
    EXPECT_EQ(premi(f->DBG_FTR, Qt::Key_Left), f->DBG_CLF);
    f->DBG_FTR->setFocus();
    EXPECT_EQ(premi(f->DBG_FTR, Qt::Key_F9), f->DBG_DET);
    EXPECT_EQ(premi(f->DBG_DET, Qt::Key_F9), f->DBG_FTR);
    const size_t domande = servizi.prompts.calls.size();
    premi(f->DBG_DET, Qt::Key_Escape);
    premi(f->DBG_FTR, Qt::Key_F10);
    EXPECT_NE(FM_GESFTR, nullptr);
    EXPECT_EQ(servizi.prompts.calls.size(), domande);
    EXPECT_TRUE(f->DX_DOCUMENTO->pageVisible(f->dxTS_LISTA));
}

// The cells each kind of line may change (columns as the user sees them).
TEST_F(FattureDifferite, CellRulesFollowTheKindOfLine)
{
    TFM_GESFTR *f = apri();
    ASSERT_NE(f, nullptr);
    campo(f->AE_CODCAUSA, QString::number(differita));
    Tabella &b = *f->Lavoro().bolftr;
    b.AppendBlank();
    b.ReplaceLong("NUMERO", 1);
    b.Commit();
    Tabella &r = *f->Lavoro().bolmov;
    struct Caso
    {
        const char *tipo, *articolo;
        int tipocodice, tipoinp;
        QStringList aperte;
    };
    const QStringList tutte{QStringLiteral("QTA"),     QStringLiteral("PREZZO"),     QStringLiteral("IMPORTO"),
                            QStringLiteral("SCONTO1"), QStringLiteral("SCONTOLIST"), QStringLiteral("PROVV")};
    const std::vector<Caso> casi{
        {"V", ".1", 0, 0, {QStringLiteral("IMPORTO")}},
        {"V",
         ".2",
         0,
         0,
         {QStringLiteral("QTA"), QStringLiteral("PREZZO"), QStringLiteral("SCONTO1"), QStringLiteral("SCONTOLIST"),
          QStringLiteral("PROVV")}},
        {"V", ".3", 0, 0, {}},
        {"A",
         "A1",
         0,
         0,
         {QStringLiteral("QTA"), QStringLiteral("PREZZO"), QStringLiteral("SCONTO1"), QStringLiteral("SCONTOLIST"),
          QStringLiteral("PROVV")}},
        {"M",
         "M1",
         0,
         0,
         {QStringLiteral("QTA"), QStringLiteral("PREZZO"), QStringLiteral("SCONTO1"), QStringLiteral("SCONTOLIST")}},
        {"V", "TRASP", 1, 1, {QStringLiteral("IMPORTO")}},
        {"V", "VARIO", 1, 0, {QStringLiteral("QTA"), QStringLiteral("PREZZO")}},
        {"V",
         "VARIO",
         0,
         0,
         {QStringLiteral("QTA"), QStringLiteral("PREZZO"), QStringLiteral("SCONTO1"), QStringLiteral("SCONTOLIST")}},
    };
    f->DBG_FTR->attachTable(&b);
    f->DBG_FTR->goToRow(0);
    for (const Caso &c : casi) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.articolo);
        r.AppendBlank();
        r.ReplaceString("TIPO", QString::fromLatin1(c.tipo));
        r.ReplaceString("ARTICOLO", QString::fromLatin1(c.articolo));
        r.ReplaceLong("TIPOCODICE", c.tipocodice);
        r.ReplaceLong("TIPOINP", c.tipoinp);
        r.Commit();
        QStringList aperte;
        for (const QString &campo : tutte)
            if (f->DBG_DETEditing(r.RecNo(), campo))
                aperte << campo;
        EXPECT_EQ(aperte, c.aperte);
    }
    f->DBG_FTR->attachTable(nullptr);
}

// The amounts as the grids show them.
TEST_F(FattureDifferite, NumbersAreShownThroughTheirPictures)
{
    TFM_GESFTR *f = apri();
    ASSERT_NE(f, nullptr);
    struct Caso
    {
        const char *campo;
        double valore;
        const char *um, *testo;
    };
    for (const Caso &c : {Caso{"SCONTO1", 12.5, "", "12,50"}, Caso{"PREZZO", 1234.5, "", "1.234,5000"},
                          Caso{"QTA", 0, "", ""}, Caso{"PESO", 2.25, "", "2,250"},
                          Caso{"IMPORTO", 1234567.891, "", "1.234.567,89"}, Caso{"IMPORTO", 5, "SM", "Sconto merce"},
                          Caso{"IMPORTO", 5, "om", "Omaggio solo IVA"}, Caso{"IMPORTO", 5, "IM", "Omaggio a costo"},
                          Caso{"CODAGE", 12, "", "12"}, Caso{"COMMESSA", 0, "", ""}, Caso{"COLLI", 3, "", "3"}}) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.um);
        EXPECT_EQ(f->DBG_FTRVALORIGetText(QString::fromLatin1(c.campo), c.valore, QString::fromLatin1(c.um)),
                  QString::fromUtf8(c.testo));
    }
}

// DOC_EDI.ini on: the folder is made at the opening; settings without the
// sender turn EDI off at F10 with their message, and the selection goes on.
TEST_F(FattureDifferite, EdiSettingsWithoutSenderTurnEdiOff)
{
    QDir().mkpath(controlli());
    {
        IniFile edi(QDir(controlli()).filePath(QStringLiteral("DOC_EDI.ini")).toStdString());
        edi.writeInteger(QStringLiteral("FATTURA"), QStringLiteral("ATTIVA"), 1);
        edi.writeString(QStringLiteral("FATTURA"), QStringLiteral("ID_TIPO"), QStringLiteral("ZZ"));
        edi.save();
    }
    ddt();
    TFM_GESFTR *f = apri();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Opzioni.edi);
    EXPECT_TRUE(
        QDir(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("DOCUMENTI_EDI/FATTURE"))).exists());
    f->Oggi = QDate(2025, 3, 31);
    campo(f->ME_DATA, QStringLiteral("31.03.2025"));
    conferma(f);
    EXPECT_TRUE(servizi.prompts.texts().contains(
        QStringLiteral("ATTENZIONE !\n\nIdentificativo EDI Mittente o Tipo (BGM) non specificato.\n\nNon sarà "
                       "possibile generare la fattura EDI.")));
    ASSERT_TRUE(f->TB_GENERA->isVisible());
    f->Lavoro().bolftr->Go(1);
    EXPECT_FALSE(f->Lavoro().bolftr->GetLogical("CLI_EDI"));
    // Off until the form is opened again: the next F10 says nothing of it.
    press(f->DBG_CLI, Qt::Key_F4);
    campo(f->ME_DATA, QStringLiteral("31.03.2025"));
    servizi.prompts.calls.clear();
    conferma(f);
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nSVILUPPO DELLE FATTURE DIFFERITE.\n\nConfermi ?")});
}

// A customer taking EDI files: each file is composed in the form's text
// buffer, one segment a line, and saved from it; after the run the buffer
// holds the last invoice's file.
TEST_F(FattureDifferite, EdiFilesAreComposedInTheFormsBuffer)
{
    QDir().mkpath(controlli());
    {
        IniFile edi(QDir(controlli()).filePath(QStringLiteral("DOC_EDI.ini")).toStdString());
        edi.writeInteger(QStringLiteral("FATTURA"), QStringLiteral("ATTIVA"), 1);
        edi.writeString(QStringLiteral("FATTURA"), QStringLiteral("ID_MITT"), QStringLiteral("MITT01"));
        edi.writeString(QStringLiteral("FATTURA"), QStringLiteral("ID_TIPO"), QStringLiteral("ZZ"));
        edi.writeInteger(QStringLiteral("00010007"), QStringLiteral("ATTIVO"), 1);
        edi.writeString(QStringLiteral("00010007"), QStringLiteral("ID-EDIDEST-1"), QStringLiteral("DEST01"));
        edi.writeString(QStringLiteral("00010007"), QStringLiteral("ID-EDIDEST-2"), QStringLiteral("ZZ"));
        edi.save();
    }
    for (uint32_t r = 1; r <= tab_iva.RecCount(); ++r)
        modifica(tab_iva, r, {{"XEDI", QStringLiteral("S")}});
    tab_iva.Unlock(0);
    ddt(QDate(2025, 3, 10));
    ddt(QDate(2025, 3, 12));
    TFM_GESFTR *f = apri();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->ME_EDI->toPlainText().isEmpty());
    f->Oggi = QDate(2025, 3, 31);
    campo(f->ME_DATA, QStringLiteral("31.03.2025"));
    conferma(f);
    ASSERT_TRUE(f->TB_GENERA->isVisible()) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
    f->Lavoro().bolftr->Go(1);
    ASSERT_TRUE(f->Lavoro().bolftr->GetLogical("CLI_EDI"));
    servizi.prompts.answers = {ui::IDYES};
    f->TB_GENERA->click();
    pump();
    fatture.Refresh();
    ASSERT_EQ(fatture.RecCount(), 2u) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
    const QString cartella =
        QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("DOCUMENTI_EDI/FATTURE"));
    EXPECT_TRUE(QFile::exists(QDir(cartella).filePath(QStringLiteral("FT_2025_01_000041.txt"))));
    QFile file(QDir(cartella).filePath(QStringLiteral("FT_2025_01_000042.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList segmenti = QString::fromLatin1(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QStringList buffer = f->ME_EDI->toPlainText().split(QLatin1Char('\n'));
    ASSERT_FALSE(segmenti.isEmpty());
    EXPECT_EQ(buffer, segmenti);
    EXPECT_TRUE(buffer.front().startsWith(QStringLiteral("BGMMITT01"))) << buffer.front().toStdString();
    EXPECT_TRUE(buffer.back().startsWith(QStringLiteral("TMA"))) << buffer.back().toStdString();
}

// The exit question only with the warehouse setting, and No keeps the form.
TEST_F(FattureDifferite, ExitAsksOnlyWhenTheSettingSaysSo)
{
    modifica(tab_mag, 1, {{"ATTESCMOV", QStringLiteral("f")}});
    tab_mag.Unlock(0);
    TFM_GESFTR *f = apri();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->Domanda_uscita);
    press(f->CB_TIPOORD, Qt::Key_Escape);
    EXPECT_NE(FM_GESFTR, nullptr); // Esc does not close it
    servizi.prompts.answers.push_back(ui::IDNO);
    f->TB_EXIT->click();
    pump();
    ASSERT_NE(FM_GESFTR, nullptr);
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Si è sicuri di uscire ?"));
    servizi.prompts.answers.push_back(ui::IDYES);
    f->TB_EXIT->click();
    pump();
    EXPECT_EQ(FM_GESFTR, nullptr);
}

// Both pages fit the 1366x768 screen through the layout kit.
TEST_F(FattureDifferite, FitsTheScreen)
{
    ddt();
    TFM_GESFTR *f = apri();
    ASSERT_NE(f, nullptr);
    f->resize(ui::kTargetScreen.expandedTo(f->minimumSizeHint()));
    pump();
    EXPECT_LE(f->minimumSizeHint().width(), ui::kTargetScreen.width());
    EXPECT_LE(f->minimumSizeHint().height(), ui::kTargetScreen.height());
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
    EXPECT_EQ(ui::tabOrderFaults(f), QStringList());
    f->Oggi = QDate(2025, 3, 31);
    campo(f->ME_DATA, QStringLiteral("31.03.2025"));
    conferma(f);
    ASSERT_TRUE(f->DX_DOCUMENTO->pageVisible(f->dxTS_LISTA));
    pump();
    EXPECT_EQ(ui::layoutFaults(f), QStringList());
}

} // namespace

namespace {

TEST_F(FattureDifferite, GenerationPostsTheInvoicesAndShowsThePrintPage)
{
    const uint32_t primo = ddt(QDate(2025, 3, 10));
    const uint32_t secondo = ddt(QDate(2025, 3, 12));
    TFM_GESFTR *f = apri();
    ASSERT_NE(f, nullptr);
    f->Oggi = QDate(2025, 3, 31);
    campo(f->ME_DATA, QStringLiteral("31.03.2025"));
    conferma(f);
    ASSERT_TRUE(f->TB_GENERA->isVisible()) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();

    // No: nothing is made, the review stays.
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDNO};
    f->TB_GENERA->click();
    pump();
    EXPECT_EQ(servizi.prompts.texts(), QStringList{"ATTENZIONE !\n\nGenerazione Fatture da DDT. Confermi ?"});
    fatture.Refresh();
    EXPECT_EQ(fatture.RecCount(), 0u);
    EXPECT_TRUE(f->TB_GENERA->isVisible());

    servizi.prompts.answers = {ui::IDYES};
    f->TB_GENERA->click();
    pump();
    // Customer grouping 0: one invoice per document, numbered on from the
    // series' counter (40), each document marked with its own.
    fatture.Refresh();
    ASSERT_EQ(fatture.RecCount(), 2u) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString() << " calls "
                                      << servizi.prompts.calls.size();
    std::vector<int> numeri;
    for (uint32_t r = 1; r <= 2; ++r) {
        fatture.Go(r);
        numeri.push_back(fatture.GetLong("NUMERO"));
        EXPECT_EQ(fatture.GetDate("DATA"), QDate(2025, 3, 31));
        EXPECT_EQ(fatture.GetInteger("CODCAUSA"), int(differita));
    }
    EXPECT_EQ(numeri, (std::vector<int>{41, 42}));
    bolle.Refresh();
    for (auto [record, numero] : {std::pair{primo, 41}, std::pair{secondo, 42}}) {
        bolle.Go(record);
        EXPECT_EQ(bolle.GetTrimString("STATO"), "F");
        EXPECT_EQ(bolle.GetLong("NUMFAT"), numero);
        EXPECT_EQ(bolle.GetDate("DATAFAT"), QDate(2025, 3, 31));
    }
    tab_auv.Refresh();
    tab_auv.GoTop();
    EXPECT_EQ(tab_auv.GetLong("AU_NUM1"), 42);
    EXPECT_FALSE(f->TB_GENERA->isVisible());
    EXPECT_TRUE(f->DX_DOCUMENTO->pageVisible(f->dxTS_STAMPA));
    EXPECT_FALSE(f->DX_DOCUMENTO->pageVisible(f->dxTS_LISTA));
}

// The run refuses while a line is being typed; its first phase says so on
// the status bar while it checks the numbers (here a number already used
// stops it, nothing written).
TEST_F(FattureDifferite, GenerationWaitsForTheEditorAndNamesItsFirstPhase)
{
    ddt(QDate(2025, 3, 10));
    TFM_GESFTR *f = apri();
    ASSERT_NE(f, nullptr);
    f->Oggi = QDate(2025, 3, 31);
    campo(f->ME_DATA, QStringLiteral("31.03.2025"));
    conferma(f);
    ASSERT_TRUE(f->TB_GENERA->isVisible()) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();

    focusOn(f->DBG_DET);
    f->DBG_DET->goToRow(0, f->DBG_DET->columnByName(QStringLiteral("DBG_DETQTA")));
    press(f->DBG_DET, Qt::Key_Space);
    ASSERT_TRUE(f->DBG_DET->editorOpen());
    servizi.prompts.calls.clear();
    f->TB_GENERA->click();
    pump();
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{"ATTENZIONE !\n\nUscire dal campo in input prima di confermare la generazione."});
    press(QApplication::focusWidget(), Qt::Key_Escape);
    pump();
    ASSERT_FALSE(f->DBG_DET->editorOpen());

    // Invoice 41 of the series already there in the year: phase 1 stops.
    aggiungi(fatture, {{"NUMERO", 41}, {"DATA", QDate(2025, 3, 1)}, {"CODCAUSA", double(differita)}});
    fatture.Unlock(0);
    QStringList stato;
    servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text.contains(QStringLiteral("già presente")))
            stato << f->SB_INFO->panelText(0) << f->SB_INFO->panelText(1);
    };
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    f->TB_GENERA->click();
    pump();
    servizi.prompts.onCall = {};
    EXPECT_EQ(stato, (QStringList{QStringLiteral(" Verifica Documenti da generare in corso ..."),
                                  QStringLiteral(" Fase 1 di 3")}))
        << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
    fatture.Refresh();
    EXPECT_EQ(fatture.RecCount(), 1u);
}

// The run reads the warehouse settings afresh; when their table cannot be
// opened again it says so and the form closes, nothing written.
TEST_F(FattureDifferite, GenerationWithoutTheWarehouseTableClosesTheForm)
{
    ddt(QDate(2025, 3, 10));
    TFM_GESFTR *f = apri();
    ASSERT_NE(f, nullptr);
    f->Oggi = QDate(2025, 3, 31);
    campo(f->ME_DATA, QStringLiteral("31.03.2025"));
    conferma(f);
    ASSERT_TRUE(f->TB_GENERA->isVisible()) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();

    const QString dbf = QString::fromStdString(tab_mag.FilePath().string());
    const QString altrove = dbf + QStringLiteral(".via");
    ASSERT_TRUE(QFile::rename(dbf, altrove));
    QPointer<TFM_GESFTR> forma(f);
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    f->TB_GENERA->click();
    pump();
    EXPECT_TRUE(QFile::rename(altrove, dbf));
    EXPECT_EQ(ultimo(), QStringLiteral("ATTENZIONE ! Impossibile aprire la Tabella Magazzino. FINE LAVORO"))
        << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(forma.isNull() || !forma->isVisible());
    fatture.Refresh();
    EXPECT_EQ(fatture.RecCount(), 0u);
    bolle.Refresh();
    bolle.GoTop();
    EXPECT_EQ(bolle.GetTrimString("STATO"), "E");
}

// Phase 3 of the run: every invoice made gets its PDF copy under its
// archive name in the run's PDF folder and its e-invoice in the XML folder,
// and the print page lists the customer, chosen for mail.
TEST_F(FattureDifferite, GenerationMakesThePdfCopyAndTheEInvoiceOfEachInvoice)
{
    const uint32_t primo = ddt(QDate(2025, 3, 10));
    const uint32_t secondo = ddt(QDate(2025, 3, 12));
    TFM_GESFTR *f = apri();
    ASSERT_NE(f, nullptr);
    f->Oggi = QDate(2025, 3, 31);
    campo(f->ME_DATA, QStringLiteral("31.03.2025"));
    conferma(f);
    ASSERT_TRUE(f->TB_GENERA->isVisible()) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    f->TB_GENERA->click();
    pump();
    // Nothing failed: the question of the run, then its summary.
    EXPECT_EQ(servizi.prompts.texts(),
              (QStringList{"ATTENZIONE !\n\nGenerazione Fatture da DDT. Confermi ?",
                           "Fatture generate : 2 (dal N° 41 al N° 42 del 31.03.2025)\n\nNessun cliente escluso."}));
    fatture.Refresh();
    ASSERT_EQ(fatture.RecCount(), 2u);

    // Each invoice: the document's 5 % goes on every line. A1 3 x 9.50 less
    // 10 % and 5 % = 24.37 at 22 % (5.36), A2 2 x 20.00 less 5 % = 38.00 at
    // 10 % (3.80): 62.37 + 9.16 = 71.53.
    Tabella &fat = *f->Lavoro().fatture;
    fat.Refresh();
    ASSERT_EQ(fat.RecCount(), 2u);
    for (auto [r, numero, bolla, data_ddt] :
         {std::tuple{1u, 41, primo, "10.03.2025"}, {2u, 42, secondo, "12.03.2025"}}) {
        SCOPED_TRACE(numero);
        bolle.Go(bolla);
        const QString n_ddt = QString::number(bolle.GetLong("NUMERO"));
        const QString pdf =
            QDir(f->Cartella_pdf)
                .filePath(QStringLiteral("25_%1_01_fattura differita.pdf").arg(numero, 6, 10, QLatin1Char('0')));
        ASSERT_TRUE(QFile::exists(pdf)) << QDir(f->Cartella_pdf).entryList(QDir::Files).join(u'|').toStdString();
        const QString t = Testo_pdf(pdf);
        EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("N\\. %1 DEL 31\\.03\\.2025").arg(numero))))
            << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("MARIO BIANCHI")));
        EXPECT_TRUE(t.contains(QStringLiteral("DDT N. ") + n_ddt + QStringLiteral(" DEL ") + QLatin1String(data_ddt)))
            << t.toStdString();
        for (const char *v : {"VITE 6X40", "BULLONE M8", "24,37", "38,00", "62,37", "71,53"})
            EXPECT_TRUE(t.contains(QString::fromLatin1(v))) << v;

        // The e-invoice, its name kept in FATTURE and in the run's row.
        fatture.Go(r);
        const QString file_pa = fatture.GetTrimString("FILE_PA");
        ASSERT_EQ(file_pa.size(), 14) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
        fat.Go(r);
        EXPECT_EQ(fat.GetLong("NUMERO"), numero);
        EXPECT_EQ(fat.GetTrimString("FILE_PA"), file_pa);
        QFile xml(QDir(f->Cartella_xml)
                      .filePath(QStringLiteral("IT01987654322_") + file_pa.left(5) + QStringLiteral(".xml")));
        ASSERT_TRUE(xml.open(QIODevice::ReadOnly)) << xml.fileName().toStdString();
        const QString x = QString::fromUtf8(xml.readAll());
        EXPECT_TRUE(x.contains(QStringLiteral("<TipoDocumento>TD24</TipoDocumento>")));
        EXPECT_TRUE(x.contains(QStringLiteral("<Numero>%1</Numero>").arg(numero)));
        EXPECT_TRUE(x.contains(QStringLiteral("<NumeroDDT>") + n_ddt + QStringLiteral("</NumeroDDT>")));
        EXPECT_TRUE(x.contains(QStringLiteral("<ImportoTotaleDocumento>71.53</ImportoTotaleDocumento>")));
    }

    // The page: one customer, chosen since both its files exist.
    ASSERT_EQ(f->DBG_STA->rowCount(), 1);
    EXPECT_EQ(cella(f->DBG_STA, 0, "RAG_SOC"), "mario bianchi");
    Tabella &clisel = *f->Lavoro().clisel;
    clisel.GoTop();
    EXPECT_TRUE(clisel.GetLogical("SELEZIONA"));
    EXPECT_TRUE(clisel.GetLogical("FILEOK"));
    EXPECT_TRUE(clisel.GetLogical("OKFAT"));
    EXPECT_FALSE(f->TB_STAPDF->isVisible());
    EXPECT_FALSE(f->TB_GENXML->isVisible()); // every e-invoice made
}

// A copy that cannot be made (the print model gone after the
// confirmation): the run goes on to the next invoice when told, says so at
// the end and offers the button; the customer is not chosen. The button
// makes the missing files once the model is back and chooses it again.
TEST_F(FattureDifferite, PdfCopiesNotMadeAreOfferedAndMadeByTheButton)
{
    TFM_GESFTR *f = due_ddt_selezionati();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->TB_GENERA->isVisible());
    const QString modello = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("FATTURA.ini"));
    QFile m(modello);
    ASSERT_TRUE(m.open(QIODevice::ReadOnly));
    const QByteArray testo_modello = m.readAll();
    m.close();
    ASSERT_TRUE(QFile::remove(modello));

    servizi.prompts.calls.clear();
    // Yes to the run, "Documento successivo" for each of the two invoices.
    servizi.prompts.answers = {ui::IDYES, 2, 2};
    f->TB_GENERA->click();
    pump();
    fatture.Refresh();
    ASSERT_EQ(fatture.RecCount(), 2u);
    const QStringList testi = servizi.prompts.texts();
    EXPECT_EQ(testi.filter(QStringLiteral("Errore nella creazione del documento in PDF.")).size(), 2)
        << testi.join(u'|').toStdString();
    EXPECT_TRUE(testi.contains(QStringLiteral(
        "ATTENZIONE !\n\nNon per tutti i documenti è stato possibile generare il\nfile di stampa PDF da allegare alla "
        "Fattura Elettronica\ne per l'invio delle Email.\n\nSarà possibile, nella sessione successiva, generare "
        "per\ntali documenti i file mancanti, ricreare i file relativi\nalle Fatture Elettroniche e abilitare "
        "l'invio delle Email.")))
        << testi.join(u'|').toStdString();
    EXPECT_TRUE(QDir(f->Cartella_pdf).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(f->TB_STAPDF->isVisible());
    Tabella &clisel = *f->Lavoro().clisel;
    clisel.GoTop();
    EXPECT_FALSE(clisel.GetLogical("FILEOK"));
    EXPECT_FALSE(clisel.GetLogical("SELEZIONA"));

    const QString domanda = QStringLiteral(
        "ATTENZIONE !\n\nForza la creazione del file PDF relativo alla stampa della Fattura Differita, necessario "
        "per\nl'invio delle email e per la generazione del FILE Fattura Elettronica (XML)\n\nConfermi ?");
    // No: nothing made.
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDNO};
    f->TB_STAPDF->click();
    pump();
    EXPECT_EQ(servizi.prompts.texts(), QStringList{domanda});
    EXPECT_TRUE(QDir(f->Cartella_pdf).entryList(QDir::Files).isEmpty());

    // Yes while the model is still missing: the hourglass from the question
    // on, given back before the closing message.
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES, 2, 2};
    QStringList clessidra;
    servizi.prompts.onCall = [&clessidra](const ui::PromptCall &c) {
        const QString cosa = c.text.contains(QStringLiteral("Confermi ?"))               ? QStringLiteral("domanda")
                             : c.text.contains(QStringLiteral("Errore nella creazione")) ? QStringLiteral("errore")
                             : c.text.contains(QStringLiteral("Generazione file PDF terminata"))
                                 ? QStringLiteral("fine")
                                 : c.text;
        clessidra << (QApplication::overrideCursor() ? QStringLiteral("attesa ") : QStringLiteral("normale ")) + cosa;
    };
    f->TB_STAPDF->click();
    pump();
    servizi.prompts.onCall = nullptr;
    EXPECT_EQ(clessidra, (QStringList{QStringLiteral("normale domanda"), QStringLiteral("attesa errore"),
                                      QStringLiteral("attesa errore"), QStringLiteral("normale fine")}))
        << clessidra.join(u'|').toStdString();
    EXPECT_EQ(servizi.prompts.texts().back(), QStringLiteral("ATTENZIONE ! Generazione file PDF terminata."));

    ASSERT_TRUE(m.open(QIODevice::WriteOnly));
    m.write(testo_modello);
    m.close();
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    f->TB_STAPDF->click();
    pump();
    EXPECT_EQ(servizi.prompts.texts(),
              (QStringList{domanda, QStringLiteral("ATTENZIONE ! Generazione file PDF terminata.")}));
    for (int numero : {41, 42}) {
        const QString pdf =
            QDir(f->Cartella_pdf)
                .filePath(QStringLiteral("25_%1_01_fattura differita.pdf").arg(numero, 6, 10, QLatin1Char('0')));
        ASSERT_TRUE(QFile::exists(pdf)) << numero;
        EXPECT_TRUE(
            Testo_pdf(pdf).contains(QRegularExpression(QStringLiteral("N\\. %1 DEL 31\\.03\\.2025").arg(numero))));
    }
    clisel.GoTop();
    EXPECT_TRUE(clisel.GetLogical("FILEOK"));
    EXPECT_TRUE(clisel.GetLogical("SELEZIONA"));
    EXPECT_EQ(f->DBG_STA->rowCount(), 1);
    EXPECT_TRUE(f->TB_STAPDF->isVisible()); // the button stays on the page
}

// A work copy in the work area that cannot be removed: that invoice gets
// no file and no retry question, the other its file; the customer is not
// ready for mail.
TEST_F(FattureDifferite, AWorkCopyThatCannotBeRemovedLeavesThatInvoiceWithoutItsPdf)
{
    TFM_GESFTR *f = due_ddt_selezionati();
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->TB_GENERA->isVisible());
    const QString nome = QStringLiteral("25_000041_01_fattura differita.pdf");
    QDir area(Sessione_corrente().Area_comune_2);
    ASSERT_TRUE(area.mkpath(nome + QStringLiteral("/x")));
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    f->TB_GENERA->click();
    pump();
    const QStringList testi = servizi.prompts.texts();
    EXPECT_TRUE(testi.contains(QStringLiteral("ATTENZIONE !\n\nFILE : ") + nome +
                               QStringLiteral("\n\nIMPOSSIBILE ELIMINARE IL FILE DI SCAMBIO.\n\nNon sarà possibile "
                                              "allegare il documento PDF\nall'eventuale documento XML o inviare "
                                              "l'Email.")))
        << testi.join(u'|').toStdString();
    EXPECT_TRUE(testi.filter(QStringLiteral("Cosa fare ?")).isEmpty()) << testi.join(u'|').toStdString();
    EXPECT_FALSE(QFile::exists(QDir(f->Cartella_pdf).filePath(nome)));
    EXPECT_TRUE(QFile::exists(QDir(f->Cartella_pdf).filePath(QStringLiteral("25_000042_01_fattura differita.pdf"))));
    EXPECT_FALSE(area.exists(QStringLiteral("25_000042_01_fattura differita.pdf"))); // the work copy is gone
    Tabella &clisel = *f->Lavoro().clisel;
    clisel.GoTop();
    EXPECT_FALSE(clisel.GetLogical("FILEOK"));
    EXPECT_FALSE(clisel.GetLogical("SELEZIONA"));
    EXPECT_TRUE(f->TB_STAPDF->isVisible());
    QDir(area.filePath(nome)).removeRecursively();
}

// " Invio EMAIL": each chosen customer gets one message with the PDF copies
// of all its invoices of the run, over the channel of the menu item, and
// its row records what went; a customer without an address of the channel
// is told and tried again at the next sending, the others go on.
TEST_F(FattureDifferite, EachCustomerGetsItsInvoicesByOrdinaryAndCertifiedMail)
{
    Raccolta_smtp server;
    ASSERT_GT(server.porta, 0);
    const Impostazioni_posta smtp = Sessione_corrente().Posta_smtp, pec = Sessione_corrente().Posta_pec;
    for (Impostazioni_posta *p : {&Sessione_corrente().Posta_smtp, &Sessione_corrente().Posta_pec}) {
        *p = Impostazioni_posta();
        p->Server = QStringLiteral("127.0.0.1");
        p->Porta = server.porta;
    }
    Sessione_corrente().Posta_smtp.Email = QStringLiteral("vendite@bellini.it");
    Sessione_corrente().Posta_pec.Email = QStringLiteral("bellini@pec.it");
    struct Ripristina
    {
        Impostazioni_posta smtp, pec;
        ~Ripristina()
        {
            Sessione_corrente().Posta_smtp = smtp;
            Sessione_corrente().Posta_pec = pec;
        }
    } ripristina{smtp, pec};

    TFM_GESFTR *f = due_clienti();
    ASSERT_NE(f, nullptr);
    // Bianchi 41 and 42, Rossi 43; both chosen, their copies made.
    ASSERT_EQ(f->DBG_STA->rowCount(), 2) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(f->TB_STAEMA->menu(), f->MENU_EMAIL);
    EXPECT_EQ(f->MS_EMA1->text(), QStringLiteral("indirizzo EMAIL Normale"));
    EXPECT_EQ(f->MS_EMA2->text(), QStringLiteral("indirizzo EMAIL PEC"));
    Tabella &clisel = *f->Lavoro().clisel;
    auto inviate = [&clisel] {
        QStringList v;
        clisel.Refresh();
        for (uint32_t r = 1; r <= clisel.RecCount(); ++r) {
            clisel.Go(r);
            v << QStringLiteral("%1 %2 %3")
                     .arg(clisel.GetTrimString("RAG_SOC"))
                     .arg(clisel.GetLogical("INVIATAEMA"))
                     .arg(clisel.GetLogical("INVIATAPEC"));
        }
        return v;
    };
    ASSERT_EQ(inviate(), (QStringList{"MARIO BIANCHI 0 0", "ROSSI SRL 0 0"}));
    const QString domanda = QStringLiteral(
        "ATTENZIONE !\n\nInvio EMAIL delle Fatture Differite generate\nper i Clienti selezionati.\n\nConfermi ?");
    const QString senza =
        QStringLiteral("ATTENZIONE !\n\nINVIO EMAIL\n\nNessun destinatario specificato.\n\nImpossibile inviare Email.");

    // No: nothing goes.
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDNO};
    f->MS_EMA1->trigger();
    pump();
    EXPECT_EQ(servizi.prompts.texts(), QStringList{domanda});
    EXPECT_EQ(server.ricevuti(), 0);

    // Ordinary mail: Bianchi's two invoices in one message; Rossi has no
    // address (told while the page's bar runs over the invoices).
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    std::optional<bool> barra;
    servizi.prompts.onCall = [&](const ui::PromptCall &c) {
        if (c.text == senza)
            barra = f->ProgressBar1->isVisible();
    };
    f->MS_EMA1->trigger();
    pump();
    servizi.prompts.onCall = {};
    EXPECT_EQ(barra, true);
    EXPECT_FALSE(f->ProgressBar1->isVisible());
    EXPECT_EQ(servizi.prompts.texts(), (QStringList{domanda, senza}));
    ASSERT_EQ(server.ricevuti(), 1);
    EXPECT_EQ(server.destinatari(1), QStringList{QStringLiteral("mario@bianchi.it")});
    const QByteArray m1 = server.messaggio(1);
    EXPECT_TRUE(m1.contains("<vendite@bellini.it>"));
    EXPECT_TRUE(m1.contains("To: <mario@bianchi.it>\r\n"));
    EXPECT_TRUE(m1.contains(QStringLiteral("Alla cortese attenzione di Sig. Bianchi\r\n\r\n"
                                           "Vi inviamo il documento n° 41 - 42 del 31.03.2025\r\n")
                                .toLatin1()))
        << m1.toStdString();
    const auto allegato = [](const QByteArray &m, int numero) {
        const QByteArray dopo = "Content-Disposition: attachment; filename=\"25_0000" + QByteArray::number(numero) +
                                "_01_fattura differita.pdf\"\r\n\r\n";
        const qsizetype i = m.indexOf(dopo);
        if (i < 0)
            return QByteArray();
        const qsizetype inizio = i + dopo.size();
        return QByteArray::fromBase64(m.mid(inizio, m.indexOf("\r\n--", inizio) - inizio));
    };
    const auto pdf = [f](int numero) {
        QFile file(QDir(f->Cartella_pdf).filePath(QStringLiteral("25_0000%1_01_fattura differita.pdf").arg(numero)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("?");
    };
    EXPECT_EQ(allegato(m1, 41), pdf(41));
    EXPECT_EQ(allegato(m1, 42), pdf(42));
    EXPECT_TRUE(allegato(m1, 43).isEmpty()); // Rossi's invoice is not Bianchi's
    EXPECT_EQ(inviate(), (QStringList{"MARIO BIANCHI 1 0", "ROSSI SRL 0 0"}));

    // Again: Bianchi is passed over, Rossi tried again.
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    f->MS_EMA1->trigger();
    pump();
    EXPECT_EQ(servizi.prompts.texts(), (QStringList{domanda, senza}));
    EXPECT_EQ(server.ricevuti(), 1);

    // Certified mail: the PEC address alone, from the certified account,
    // without the courtesy line; the letter of the models folder names the
    // documents of a deferred invoice in words.
    QTemporaryDir modelli;
    const QString area_modelli = Sessione_corrente().Area_modelli;
    Sessione_corrente().Area_modelli = modelli.path();
    QFile lettera(modelli.filePath(QStringLiteral("FATTURA EMAIL.htm")));
    ASSERT_TRUE(lettera.open(QIODevice::WriteOnly));
    lettera.write("<html><body>In allegato _VTIPODOC n. _VNUMFAT per __VCLIENTE</body></html>\n");
    lettera.close();
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    f->MS_EMA2->trigger();
    pump();
    Sessione_corrente().Area_modelli = area_modelli;
    EXPECT_EQ(servizi.prompts.texts(), (QStringList{domanda, senza}));
    ASSERT_EQ(server.ricevuti(), 2);
    EXPECT_EQ(server.destinatari(2), QStringList{QStringLiteral("bianchi@pec.it")});
    const QByteArray m2 = server.messaggio(2);
    EXPECT_TRUE(m2.contains("<bellini@pec.it>"));
    EXPECT_TRUE(m2.contains("To: <bianchi@pec.it>\r\n"));
    EXPECT_FALSE(m2.contains("Alla cortese attenzione"));
    const QByteArray html = "Content-Type: text/html; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
    const qsizetype h = m2.indexOf(html);
    ASSERT_GE(h, 0) << m2.toStdString();
    const qsizetype inizio = h + html.size();
    EXPECT_TRUE(QString::fromUtf8(QByteArray::fromBase64(m2.mid(inizio, m2.indexOf("\r\n--", inizio) - inizio)))
                    .contains(QStringLiteral("In allegato alle Fatture Differite n. 41 - 42 del 31.03.2025 per "
                                             "MARIO BIANCHI")));
    EXPECT_EQ(allegato(m2, 41), pdf(41));
    EXPECT_EQ(allegato(m2, 42), pdf(42));
    EXPECT_EQ(inviate(), (QStringList{"MARIO BIANCHI 1 1", "ROSSI SRL 0 0"}));
    EXPECT_TRUE(f->TB_TASTI->isEnabled());
    EXPECT_EQ(f->DBG_STA->rowCount(), 2);
}

// The customers' grid of the page: a double click or Enter on "sel."
// chooses and unchooses, refused when no address is usable; a typed
// address is checked and chooses again; the header of "sel." chooses or
// unchooses all; the address cells show what is wrong or sent, and a sent
// channel's address can no longer be typed.
TEST_F(FattureDifferite, CustomersAreChosenAndTheirAddressesCorrectedInTheGrid)
{
    TFM_GESFTR *f = due_clienti();
    ASSERT_NE(f, nullptr);
    ui::WorkGrid *g = f->DBG_STA;
    ASSERT_EQ(g->rowCount(), 2);
    Tabella &clisel = *f->Lavoro().clisel;
    // SELEZIONA, ERREMA, ERRPEC of each row, Bianchi's first.
    auto stato = [&clisel] {
        QStringList v;
        clisel.Refresh();
        for (uint32_t r = 1; r <= clisel.RecCount(); ++r) {
            clisel.Go(r);
            v << QStringLiteral("%1%2%3")
                     .arg(clisel.GetLogical("SELEZIONA"))
                     .arg(clisel.GetLogical("ERREMA"))
                     .arg(clisel.GetLogical("ERRPEC"));
        }
        return v;
    };
    const int sel = g->columnByName(QStringLiteral("DBG_STASELEZIONA"));
    const int ema = g->columnByName(QStringLiteral("DBG_STAEMAIL_1"));
    const int pec = g->columnByName(QStringLiteral("DBG_STAEMAIL_PEC"));
    QStringList titoli;
    for (int c = 0; c < 5; ++c)
        titoli << g->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titoli,
              (QStringList{"sel.", "cliente", "indirizzo normale", "indirizzo PEC", "alla cortese attenzione di"}));
    auto doppio = [g](int riga, int colonna) {
        const QModelIndex i = g->model()->index(riga, colonna);
        g->scrollTo(i);
        const QPointF p = g->visualRect(i).center();
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                               QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, p, g->viewport()->mapToGlobal(p), Qt::LeftButton,
                          t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(g->viewport(), &e);
        }
        pump();
    };
    auto testata = [g](int colonna) {
        QHeaderView *h = g->header();
        const QPointF p(h->sectionViewportPosition(colonna) + 4, h->height() - 4); // below the bands
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent e(t, p, h->viewport()->mapToGlobal(p), Qt::LeftButton,
                          t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(h->viewport(), &e);
        }
        pump();
    };
    const QColor rosso(251, 213, 202), verde(192, 220, 192);
    auto colore = [g](int riga, int colonna) {
        return g->model()->index(riga, colonna).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    // The PDF mode chose both; Rossi has neither address.
    EXPECT_EQ(stato(), (QStringList{"100", "111"}));
    EXPECT_EQ(colore(1, ema), rosso);
    EXPECT_EQ(colore(1, pec), rosso);
    EXPECT_NE(colore(0, ema), rosso);

    // Unchoosing asks nothing; choosing him again is refused.
    servizi.prompts.calls.clear();
    doppio(1, sel);
    EXPECT_EQ(stato(), (QStringList{"100", "011"}));
    EXPECT_TRUE(servizi.prompts.texts().isEmpty());
    doppio(1, sel);
    EXPECT_EQ(stato(), (QStringList{"100", "011"}));
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{"ATTENZIONE !\n\nEMAIL NORMALE e EMAIL PEC errate o non specificate.\n\nImpossibile "
                          "selezionare il Cliente."});
    // A double click elsewhere does not choose; Enter on "sel." does.
    doppio(0, g->columnByName(QStringLiteral("DBG_STARAG_SOC")));
    EXPECT_EQ(stato(), (QStringList{"100", "011"}));
    g->setFocus();
    g->setCurrentIndex(g->model()->index(0, sel));
    press(g, Qt::Key_Return);
    EXPECT_EQ(stato(), (QStringList{"000", "011"}));

    // Typed addresses, trimmed: a right one chooses Rossi; a wrong PEC
    // warns at the next choice but chooses; both wrong unchoose him.
    EXPECT_TRUE(scrivi(g, 1, "EMAIL_1", QStringLiteral(" ufficio@rossi.it ")));
    EXPECT_EQ(stato(), (QStringList{"000", "101"}));
    clisel.Go(2);
    EXPECT_EQ(clisel.GetTrimString("EMAIL_1"), QStringLiteral("ufficio@rossi.it"));
    EXPECT_NE(colore(1, ema), rosso);
    EXPECT_TRUE(scrivi(g, 1, "CORTESE", QStringLiteral("Ufficio acquisti")));
    clisel.Go(2);
    EXPECT_EQ(clisel.GetTrimString("CORTESE"), QStringLiteral("Ufficio acquisti"));
    servizi.prompts.calls.clear();
    doppio(1, sel);
    doppio(1, sel);
    EXPECT_EQ(stato(), (QStringList{"000", "101"}));
    EXPECT_EQ(servizi.prompts.texts(),
              QStringList{"ATTENZIONE !\n\nEMAIL PEC errata o non specificata.\n\nNon sarà possibile inviare Email "
                          "PEC per questo Cliente."});
    EXPECT_TRUE(scrivi(g, 1, "EMAIL_1", QStringLiteral("ufficio@")));
    EXPECT_EQ(stato(), (QStringList{"000", "011"}));

    EXPECT_TRUE(scrivi(g, 1, "EMAIL_PEC", QStringLiteral("rossi@pec.it")));
    EXPECT_EQ(stato(), (QStringList{"000", "110"}));

    // The header of "sel.": choose all (Rossi through his certified
    // address), unchoose all, and a box closed without a choice.
    for (auto [scelta, atteso] : {std::pair{1, QStringList{"100", "110"}},
                                  {2, QStringList{"000", "010"}},
                                  {1, QStringList{"100", "110"}},
                                  {0, QStringList{"000", "010"}}}) {
        SCOPED_TRACE(scelta);
        servizi.prompts.calls.clear();
        servizi.prompts.answers = {scelta};
        testata(sel);
        EXPECT_EQ(servizi.prompts.texts(), QStringList{"ATTENZIONE !\n\nCosa fare ?"});
        EXPECT_EQ(stato(), atteso);
    }
    EXPECT_EQ(g->rowCount(), 2);

    // A sent channel: its cell green and no longer typed.
    clisel.Go(1);
    clisel.Rlock();
    clisel.ReplaceLogical("INVIATAEMA", true);
    clisel.Commit();
    g->reload();
    EXPECT_EQ(colore(0, ema), verde);
    EXPECT_FALSE(scrivi(g, 0, "EMAIL_1", QStringLiteral("altro@bianchi.it")));
    EXPECT_TRUE(scrivi(g, 0, "EMAIL_PEC", QStringLiteral("altro@pec.it")));
    EXPECT_FALSE(scrivi(g, 0, "RAG_SOC", QStringLiteral("ALTRO")));
    clisel.Go(1);
    EXPECT_EQ(clisel.GetTrimString("EMAIL_1"), QStringLiteral("mario@bianchi.it"));
    EXPECT_EQ(clisel.GetTrimString("EMAIL_PEC"), QStringLiteral("altro@pec.it"));
}

// A causal without e-invoices: the copies are made, no XML file.
TEST_F(FattureDifferite, GenerationOnACausalWithoutEInvoicesWritesNoXml)
{
    modifica(causali, differita, {{"TIPOCAU", QStringLiteral("XXXX")}});
    ddt(QDate(2025, 3, 10));
    TFM_GESFTR *f = apri();
    ASSERT_NE(f, nullptr);
    f->Oggi = QDate(2025, 3, 31);
    campo(f->ME_DATA, QStringLiteral("31.03.2025"));
    conferma(f);
    ASSERT_TRUE(f->TB_GENERA->isVisible()) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(f->TB_GENXML->isVisible());
    servizi.prompts.answers = {ui::IDYES};
    f->TB_GENERA->click();
    pump();
    fatture.Refresh();
    ASSERT_EQ(fatture.RecCount(), 1u);
    fatture.GoTop();
    EXPECT_TRUE(fatture.GetTrimString("FILE_PA").isEmpty());
    EXPECT_TRUE(QFile::exists(QDir(f->Cartella_pdf).filePath(QStringLiteral("25_000041_01_fattura differita.pdf"))));
    EXPECT_TRUE(QDir(f->Cartella_xml).entryList({QStringLiteral("*.xml")}, QDir::Files).isEmpty());
    EXPECT_FALSE(f->TB_GENXML->isVisible());
}

} // namespace

namespace {

// Every print job of the run's invoices: its text (pdftotext), copies and
// device as the report went out.
struct Lavori_stampa
{
    struct Lavoro
    {
        QString testo;
        int copie = 0;
        QString dispositivo;
        size_t pagine = 0;
    };
    QString cartella;
    std::vector<Lavoro> lavori;
    report::Report::DeviceHook vecchio;
    explicit Lavori_stampa(const QString &c) : cartella(c)
    {
        QDir().mkpath(cartella);
        vecchio = report::Report::setDeviceHook([this](report::Report &r, const report::PageList &p, const QString &d) {
            const QString file = QDir(cartella).filePath(QStringLiteral("lavoro%1.pdf").arg(lavori.size()));
            {
                QPdfWriter w(file);
                QString errore;
                if (!report::renderPages(p, w, &errore))
                    return false;
            }
            lavori.push_back({Testo_pdf(file), r.copies, d, p.pages.size()});
            return true;
        });
    }
    ~Lavori_stampa() { report::Report::setDeviceHook(vecchio); }
    Lavori_stampa(const Lavori_stampa &) = delete;
    Lavori_stampa &operator=(const Lavori_stampa &) = delete;
};

// A run of three invoices for two customers: MARIO BIANCHI's two
// documents (71.53 each, as above) and LUIGI VERDI's sale of A2 x3 at
// 20.00 on one instalment at 30 days: 60.00 + 10 % = 66.00.
class StampeDifferite : public FattureDifferite
{
protected:
    void SetUp() override
    {
        FattureDifferite::SetUp();
        // No e-invoices here: the print is what is looked at.
        modifica(causali, differita, {{"TIPOCAU", QStringLiteral("XXXX")}});
        causali.Unlock(0);
        rimessa =
            aggiungi(condpag, {{"PAGAMENTO", QStringLiteral("RIMESSA DIRETTA 30 GG")}, {"TIPO1", 3}, {"INTERVA1", 30}});
        condpag.Unlock(0);
        aggiungi(clienti, {{"MMCC", 1},
                           {"SSSS", 10},
                           {"RAG_SOC", QStringLiteral("LUIGI VERDI")},
                           {"COD_PAG", double(rimessa)},
                           {"LISTINO", 1},
                           {"COD_PARTIV", QStringLiteral("02468135799")},
                           {"INDIRIZZO", QStringLiteral("VIA PO 3")},
                           {"CAP", QStringLiteral("10100")},
                           {"LOCALITA", QStringLiteral("TORINO")},
                           {"PROVINCIA", QStringLiteral("TO")},
                           {"EMAILFT", QStringLiteral("amministrazione@verdi.it")}});
        clienti.Unlock(0);
    }

    uint32_t ddt_verdi()
    {
        Documento_trasporto d;
        EXPECT_TRUE(d.Apri());
        d.Nuovo();
        EXPECT_TRUE(d.Applica_causale(int(vendita)));
        Testata_ddt &t = d.testata;
        t.data = QDate(2025, 3, 14);
        t.mmcc = 1;
        t.ssss = 10;
        t.pagamento = int(rimessa);
        t.depuscita = 1;
        Nuova_riga_ddt r;
        r.articolo = QStringLiteral("A2");
        r.qta = 3;
        EXPECT_TRUE(d.Aggiungi_riga(r));
        EXPECT_TRUE(d.Salva()) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
        bolle.Refresh();
        return bolle.RecCount();
    }

    // The documents saved, the run made; the form on its print page.
    TFM_GESFTR *genera()
    {
        ddt(QDate(2025, 3, 10));
        ddt(QDate(2025, 3, 12));
        ddt_verdi();
        return genera_salvati();
    }
    TFM_GESFTR *genera_salvati()
    {
        TFM_GESFTR *f = selezione_31_marzo();
        if (!f)
            return nullptr;
        EXPECT_TRUE(f->TB_GENERA->isVisible()) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
        servizi.prompts.answers = {ui::IDYES};
        f->TB_GENERA->click();
        pump();
        servizi.prompts.calls.clear();
        return f;
    }

    // The invoice numbers of a customer in the run's rows.
    std::vector<int> numeri(TFM_GESFTR *f, int ssss)
    {
        std::vector<int> n;
        Tabella &fat = *f->Lavoro().fatture;
        fat.SetOrder(0);
        for (fat.GoTop(); !fat.Eof(); fat.Skip())
            if (fat.GetInteger("SSSS") == ssss)
                n.push_back(fat.GetInteger("NUMERO"));
        return n;
    }
    void cliente(TFM_GESFTR *f, int ssss, std::initializer_list<std::pair<const char *, bool>> valori)
    {
        Tabella &clisel = *f->Lavoro().clisel;
        for (clisel.GoTop(); !clisel.Eof(); clisel.Skip())
            if (clisel.GetInteger("SSSS") == ssss) {
                clisel.Rlock();
                for (auto [campo, v] : valori)
                    clisel.ReplaceLogical(campo, v);
                clisel.Commit();
            }
        f->DBG_STA->reload();
    }
    static QString titolo(int numero) { return QStringLiteral("N. %1 DEL 31.03.2025").arg(numero); }

    uint32_t rimessa = 0;
};

// Each item of the print menu prints its customers' invoices through the
// invoice print as one job: item 1 all of them in the order they were
// made, the others by number; item 3 one copy, the others the model's two;
// a customer whose mail went out only by certified mail counts as not
// mailed. SELSTAMPA of the run's rows is what the item chose.
TEST_F(StampeDifferite, EachPrintItemPrintsItsCustomersInvoices)
{
    QFile modello(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("FATTURA.ini")));
    ASSERT_TRUE(modello.open(QIODevice::Append));
    modello.write("Copie=2\r\nDevice=0\r\nDialogo=1\r\n");
    modello.close();
    TFM_GESFTR *f = genera();
    ASSERT_NE(f, nullptr);
    const std::vector<int> bianchi = numeri(f, 7), verdi = numeri(f, 10);
    // Made in the customers' name order.
    ASSERT_EQ(verdi, (std::vector<int>{41}));
    ASSERT_EQ(bianchi, (std::vector<int>{42, 43}));

    ASSERT_EQ(f->TB_STATUT->menu(), f->MENU_STAMPA);
    EXPECT_EQ(f->TB_STATUT->toolTip(), "Esegue la stampa delle Fatture Differite generate");
    QStringList voci;
    for (QAction *a : f->MENU_STAMPA->actions())
        voci << a->objectName() + QLatin1Char('=') + a->text();
    EXPECT_EQ(voci,
              (QStringList{"MS_STAMPA1= Stampa tutte le fatture generate",
                           "MS_STAMPA2= Stampa le fatture generate dei Clienti ai quali non è stata inviata l'email",
                           "MS_STAMPA3= Stampa le fatture generate dei Clienti ai quali è stata inviata l'email",
                           "MS_STAMPA4= Stampa le fatture generate dei Clienti selezionati",
                           "MS_STAMPA5= Stampa le fatture generate dei Clienti non selezionati"}));

    // BIANCHI mailed and not chosen; VERDI mailed only by certified mail, chosen.
    cliente(f, 7, {{"INVIATAEMA", true}, {"INVIATAPEC", false}, {"SELEZIONA", false}});
    cliente(f, 10, {{"INVIATAEMA", false}, {"INVIATAPEC", true}, {"SELEZIONA", true}});

    const struct
    {
        int voce;
        std::vector<int> stampate;
        int copie;
    } casi[] = {
        {1, {41, 42, 43}, 2}, {2, {41}, 2}, {3, {42, 43}, 1}, {4, {41}, 2}, {5, {42, 43}, 2},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.voce);
        Lavori_stampa lavori(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("stampe%1").arg(c.voce)));
        f->MENU_STAMPA->findChild<QAction *>(QStringLiteral("MS_STAMPA%1").arg(c.voce))->trigger();
        pump();
        EXPECT_TRUE(servizi.prompts.calls.empty()) << servizi.prompts.texts().join(u'|').toStdString();
        ASSERT_EQ(lavori.lavori.size(), 1u);
        const Lavori_stampa::Lavoro &l = lavori.lavori.front();
        EXPECT_EQ(l.copie, c.copie);
        EXPECT_EQ(l.dispositivo, "Printer");
        EXPECT_EQ(l.pagine, c.stampate.size()); // one page each
        int dopo = -1;
        for (int n : {41, 42, 43}) {
            const bool attesa = std::find(c.stampate.begin(), c.stampate.end(), n) != c.stampate.end();
            const int dove = int(l.testo.indexOf(titolo(n)));
            EXPECT_EQ(dove >= 0, attesa) << n << "\n" << l.testo.toStdString();
            if (attesa) {
                EXPECT_GT(dove, dopo) << n;
                dopo = dove;
            }
        }
        // The totals worked above, once per invoice printed.
        const qsizetype bianchi_stampate =
            std::count_if(c.stampate.begin(), c.stampate.end(), [](int n) { return n != 41; });
        const bool verdi_stampata = c.stampate.front() == 41;
        EXPECT_EQ(l.testo.count(QRegularExpression(QStringLiteral("Totale documento +71,53"))), bianchi_stampate);
        EXPECT_EQ(l.testo.count(QRegularExpression(QStringLiteral("Netto a pagare +71,53"))), bianchi_stampate);
        EXPECT_EQ(l.testo.count(QRegularExpression(QStringLiteral("Totale documento +66,00"))), verdi_stampata ? 1 : 0);
        EXPECT_EQ(l.testo.count(QStringLiteral("Pagina 1 di 1")), qsizetype(c.stampate.size()));
        // The run's rows as the item marked them (item 1 marks every customer found).
        Tabella &fat = *f->Lavoro().fatture;
        for (fat.GoTop(); !fat.Eof(); fat.Skip()) {
            const int n = fat.GetInteger("NUMERO");
            const bool attesa = std::find(c.stampate.begin(), c.stampate.end(), n) != c.stampate.end();
            EXPECT_EQ(fat.GetInteger("SELSTAMPA"), attesa ? 1 : 0) << n;
        }
        EXPECT_EQ(f->SB_INFO->panelText(0), " Selezione Clienti per Email");
        EXPECT_EQ(f->DBG_STA->rowCount(), 2);
    }

    // Nothing chosen: nothing printed.
    cliente(f, 10, {{"SELEZIONA", false}});
    Lavori_stampa nessuno(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("stampe0")));
    f->MENU_STAMPA->findChild<QAction *>(QStringLiteral("MS_STAMPA4"))->trigger();
    pump();
    EXPECT_TRUE(nessuno.lavori.empty());
    EXPECT_TRUE(servizi.prompts.calls.empty());
    // The print model gone since the confirmation: said, nothing printed.
    ASSERT_TRUE(QFile::remove(modello.fileName()));
    f->MENU_STAMPA->findChild<QAction *>(QStringLiteral("MS_STAMPA1"))->trigger();
    pump();
    EXPECT_TRUE(nessuno.lavori.empty());
    EXPECT_EQ(servizi.prompts.texts(), QStringList{"ATTENZIONE !\n\nErrore nel caricamento del report di stampa."});
    fatture.Refresh();
    EXPECT_EQ(fatture.RecCount(), 3u);
}

// LUIGI VERDI's instalment prints as amount/due date (31.03.2025 + 30 days);
// under the lines the alternative template gets the customer's stock held
// at the customer (A1 10 + 5 - 3 = 12; A2 not kept there; A3 all given
// back), or, with the packaging printed on deferred invoices, the customer's
// three crates padded to four rows in its place.
// The PDF copies abandoned at the first customer's: the customer not
// reached keeps its row on the page, not ready for mail, and the button
// makes its copy later.
TEST_F(StampeDifferite, CustomersNotReachedByAnAbandonedCopyLoopStayOnThePage)
{
    ddt(QDate(2025, 3, 10));
    ddt_verdi();
    TFM_GESFTR *f = apri();
    ASSERT_NE(f, nullptr);
    f->Oggi = QDate(2025, 3, 31);
    campo(f->ME_DATA, QStringLiteral("31.03.2025"));
    conferma(f);
    ASSERT_TRUE(f->TB_GENERA->isVisible());
    const QString modello = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("FATTURA.ini"));
    QFile m(modello);
    ASSERT_TRUE(m.open(QIODevice::ReadOnly));
    const QByteArray testo_modello = m.readAll();
    m.close();
    ASSERT_TRUE(QFile::remove(modello));
    // Yes to the run, "Abbandona" at the first copy that fails.
    servizi.prompts.answers = {ui::IDYES, 3};
    f->TB_GENERA->click();
    pump();
    ASSERT_EQ(numeri(f, 10).size() + numeri(f, 7).size(), 2u);
    EXPECT_EQ(f->DBG_STA->rowCount(), 2);
    Tabella &clisel = *f->Lavoro().clisel;
    int righe = 0;
    for (clisel.GoTop(); !clisel.Eof(); clisel.Skip(), ++righe) {
        EXPECT_FALSE(clisel.GetLogical("FILEOK")) << clisel.GetInteger("SSSS");
        EXPECT_FALSE(clisel.GetLogical("SELEZIONA")) << clisel.GetInteger("SSSS");
    }
    EXPECT_EQ(righe, 2);

    ASSERT_TRUE(m.open(QIODevice::WriteOnly));
    m.write(testo_modello);
    m.close();
    servizi.prompts.calls.clear();
    servizi.prompts.answers = {ui::IDYES};
    f->TB_STAPDF->click();
    pump();
    EXPECT_EQ(QDir(f->Cartella_pdf).entryList(QDir::Files).size(), 2)
        << servizi.prompts.texts().join(u'|').toStdString();
    for (clisel.GoTop(); !clisel.Eof(); clisel.Skip())
        EXPECT_TRUE(clisel.GetLogical("FILEOK")) << clisel.GetInteger("SSSS");
}

TEST_F(StampeDifferite, ThePrintCarriesTheInstalmentsAndTheCustomersSummary)
{
    const QString modelli = QStringLiteral(VORN_SOURCE_DIR "/models/");
    QFile modello(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("FATTURA.ini")));
    ASSERT_TRUE(modello.open(QIODevice::WriteOnly));
    modello.write(("[Modello]\r\nModulo=" + modelli + "FATTURA_CLIENTE.rtm\r\nAlternativo=" + modelli +
                   "FATTURA_CLIENTE_RIEPILOGO.rtm\r\nDevice=1\r\nDialogo=1\r\n")
                      .toUtf8());
    modello.close();
    ddt(QDate(2025, 3, 10));
    ddt_verdi();
    modifica(tab_mag, 1, {{"CLIDEP", QStringLiteral("S")}});
    tab_mag.Unlock(0);
    modifica(causali, differita, {{"AGG_PRE4", QStringLiteral("S")}});
    causali.Unlock(0);
    for (uint32_t r : {a1, a3})
        modifica(articoli, r, {{"ATTMAGCLI", 1}});
    articoli.Unlock(0);
    aggiungi(
        clidepar,
        {{"MMCC", 1}, {"SSSS", 7}, {"ARTICOLO", QStringLiteral("A1")}, {"QTAINI", 10}, {"QTACAR", 5}, {"QTASCA", 3}});
    aggiungi(clidepar, {{"MMCC", 1}, {"SSSS", 7}, {"ARTICOLO", QStringLiteral("A2")}, {"QTAINI", 4}});
    aggiungi(clidepar, {{"MMCC", 1}, {"SSSS", 7}, {"ARTICOLO", QStringLiteral("A3")}, {"QTAINI", 2}, {"QTASCA", 2}});
    aggiungi(clidepar, {{"MMCC", 1}, {"SSSS", 10}, {"ARTICOLO", QStringLiteral("A1")}, {"QTAINI", 7}});
    clidepar.Unlock(0);
    TFM_GESFTR *f = genera_salvati();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(numeri(f, 10), (std::vector<int>{41}));
    ASSERT_EQ(numeri(f, 7), (std::vector<int>{42}));
    ASSERT_TRUE(f->Riepilogo_giacenze);

    auto stampa = [&](const char *cartella) {
        Lavori_stampa lavori(QDir(Sessione_corrente().Area_comune_2).filePath(QString::fromLatin1(cartella)));
        f->MENU_STAMPA->findChild<QAction *>(QStringLiteral("MS_STAMPA1"))->trigger();
        pump();
        EXPECT_EQ(lavori.lavori.size(), 1u);
        EXPECT_EQ(lavori.lavori.empty() ? QString() : lavori.lavori.front().dispositivo, "Screen");
        return lavori.lavori.empty() ? QString() : lavori.lavori.front().testo;
    };
    // VERDI's invoice (41), then BIANCHI's (42).
    auto parti = [](const QString &t) {
        const qsizetype secondo = t.indexOf(titolo(42));
        return std::pair{t.left(secondo), t.mid(secondo)};
    };

    const auto [verdi, bianchi] = parti(stampa("giacenze"));
    EXPECT_TRUE(verdi.contains(titolo(41))) << verdi.toStdString();
    EXPECT_TRUE(bianchi.contains(QStringLiteral("Riepilogo giacenze del cliente")));
    EXPECT_TRUE(bianchi.contains(QRegularExpression(QStringLiteral("A1 +VITE 6X40 +12,000")))) << bianchi.toStdString();
    for (const char *assente : {"BULLONE M8 +4,000", "A3 "})
        EXPECT_FALSE(bianchi.contains(QRegularExpression(QString::fromLatin1(assente)))) << assente;
    // 71.53 in two: 35.765 rounded half-up first, the rest second; 30 and 60 days.
    EXPECT_TRUE(bianchi.contains(QStringLiteral("35,77/30.04.2025  35,76/30.05.2025")) ||
                bianchi.contains(QStringLiteral("35,77/30.04.2025 35,76/30.05.2025")))
        << bianchi.toStdString();
    EXPECT_TRUE(verdi.contains(QStringLiteral("66,00/30.04.2025"))) << verdi.toStdString();
    EXPECT_FALSE(verdi.contains(QStringLiteral("€ 66,00")));
    EXPECT_TRUE(verdi.contains(QRegularExpression(QStringLiteral("A1 +VITE 6X40 +7,000")))) << verdi.toStdString();
    // The PDF copy the run made is the same print.
    const QString copia =
        Testo_pdf(QDir(f->Cartella_pdf).filePath(QStringLiteral("25_000041_01_fattura differita.pdf")));
    EXPECT_TRUE(copia.contains(QStringLiteral("66,00/30.04.2025"))) << copia.toStdString();
    EXPECT_TRUE(copia.contains(QRegularExpression(QStringLiteral("A1 +VITE 6X40 +7,000"))));

    // Packaging on deferred invoices for every customer: BIANCHI's three
    // crates (and not the one given back) replace its stock rows.
    QDir().mkpath(controlli());
    QFile imb(QDir(controlli()).filePath(QStringLiteral("M_GESIMB.ini")));
    ASSERT_TRUE(imb.open(QIODevice::WriteOnly));
    imb.write("[ATTIVA]\r\nIMBALLI=1\r\nIMBCLI=1\r\nIMBFDR=1\r\n");
    imb.close();
    for (auto [codice, nome] : {std::pair{"C01", "CASSA VERDE"},
                                {"C02", "CASSA ROSSA"},
                                {"C03", "PALLET EPAL"},
                                {"C04", "BANCALE A PERDERE"}})
        aggiungi(imballi, {{"CODICE", QString::fromLatin1(codice)}, {"IMBALLO", QString::fromLatin1(nome)}});
    imballi.Unlock(0);
    for (auto [codice, saldo] : {std::pair{"C01", 3}, {"C02", 12}, {"C03", 1}, {"C04", 0}})
        aggiungi(imbcli, {{"MMCC", 1}, {"SSSS", 7}, {"IMBALLO", QString::fromLatin1(codice)}, {"GIACENZA", saldo}});
    imbcli.Unlock(0);
    const auto [verdi_imb, bianchi_imb] = parti(stampa("imballi"));
    for (const char *riga : {"C01 +CASSA VERDE +3", "C02 +CASSA ROSSA +12", "C03 +PALLET EPAL +1"})
        EXPECT_TRUE(bianchi_imb.contains(QRegularExpression(QString::fromLatin1(riga)))) << riga << "\n"
                                                                                         << bianchi_imb.toStdString();
    EXPECT_FALSE(bianchi_imb.contains(QStringLiteral("BANCALE A PERDERE")));
    EXPECT_FALSE(bianchi_imb.contains(QStringLiteral("VITE 6X40 +12,000")));
    EXPECT_FALSE(bianchi_imb.contains(QRegularExpression(QStringLiteral("VITE 6X40 +12,000"))));
    // VERDI holds no packaging: nothing under its lines, its stock rows gone too.
    EXPECT_FALSE(verdi_imb.contains(QRegularExpression(QStringLiteral("A1 +VITE 6X40 +7,000"))));
    EXPECT_TRUE(servizi.prompts.calls.empty()) << servizi.prompts.texts().join(u'|').toStdString();
}

// Goods of 100.00 at 22 % under a document discount of 10 % and a transport
// of 10.00 at 22 %: goods 100,00, discount 10,00, charges 10,00, taxable
// 100,00 (90.00 net goods + 10.00), VAT 22,00, total 122,00.
TEST_F(StampeDifferite, TheInvoiceTotalsTakeTheDocumentDiscountOnTheGoodsOnly)
{
    {
        Documento_trasporto d;
        ASSERT_TRUE(d.Apri());
        d.Nuovo();
        ASSERT_TRUE(d.Applica_causale(int(vendita)));
        Testata_ddt &t = d.testata;
        t.data = QDate(2025, 3, 14);
        t.mmcc = 1;
        t.ssss = 10;
        t.pagamento = int(rimessa);
        t.depuscita = 1;
        t.sconto1 = 10;
        Nuova_riga_ddt r;
        r.articolo = QStringLiteral("A1");
        r.qta = 1;
        r.prezzo = 100;
        r.prezzo_dato = true;
        ASSERT_TRUE(d.Aggiungi_riga(r));
        Nuova_riga_ddt trasporto;
        trasporto.articolo = QStringLiteral(".1");
        trasporto.iva = QStringLiteral("22");
        trasporto.importo = 10;
        ASSERT_TRUE(d.Aggiungi_riga(trasporto));
        ASSERT_TRUE(d.Salva()) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
    }
    TFM_GESFTR *f = genera_salvati();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(numeri(f, 10), (std::vector<int>{41}));
    Lavori_stampa lavori(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("stampe")));
    f->MENU_STAMPA->findChild<QAction *>(QStringLiteral("MS_STAMPA1"))->trigger();
    pump();
    ASSERT_EQ(lavori.lavori.size(), 1u);
    const QString t = lavori.lavori.front().testo;
    for (const char *v : {"Totale merce +100,00", "Sconti +10,00", "Spese +10,00", "Imponibile +100,00", "IVA +22,00",
                          "Totale documento +122,00", "122,00/30.04.2025"})
        EXPECT_TRUE(t.contains(QRegularExpression(QString::fromLatin1(v)))) << v << "\n" << t.toStdString();
}

// LUIGI VERDI's 66.00 paid in full by the document's down payment: no due
// date and nothing left to pay.
TEST_F(StampeDifferite, AnInvoicePaidByItsDownPaymentPrintsNothingToPay)
{
    const uint32_t r = ddt_verdi();
    modifica(bolle, r, {{"ACCONTO", 66}});
    bolle.Unlock(0);
    TFM_GESFTR *f = genera_salvati();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(numeri(f, 10), (std::vector<int>{41}));
    Lavori_stampa lavori(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("stampe")));
    f->MENU_STAMPA->findChild<QAction *>(QStringLiteral("MS_STAMPA1"))->trigger();
    pump();
    ASSERT_EQ(lavori.lavori.size(), 1u);
    const QString t = lavori.lavori.front().testo;
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Totale documento +66,00")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Netto a pagare *\\n")))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("/30.04.2025"))) << t.toStdString();
}

// The addresses' cells: green once that mail went out, else light red when
// the address is wrong or missing; the other cells keep the grid's colours.
TEST_F(StampeDifferite, AddressCellsAreColouredByTheirState)
{
    TFM_GESFTR *f = genera();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->DBG_STA->rowCount(), 2);
    auto colore = [f](int ssss, const char *campo) {
        Tabella &clisel = *f->Lavoro().clisel;
        for (int riga = 0; riga < f->DBG_STA->rowCount(); ++riga) {
            f->DBG_STA->goToRow(riga);
            clisel.Go(f->DBG_STA->currentRecNo());
            if (clisel.GetInteger("SSSS") != ssss)
                continue;
            const int c = f->DBG_STA->columnByName(QStringLiteral("DBG_STA") + QString::fromLatin1(campo));
            const QVariant v = f->DBG_STA->model()->index(riga, c).data(Qt::BackgroundRole);
            return v.isValid() ? v.value<QBrush>().color() : QColor();
        }
        return QColor(Qt::black);
    };
    f->DBG_STA->clearFocus(); // no current-row highlight
    const QColor verde(192, 220, 192), rosso(251, 213, 202);
    // As the selection found them: BIANCHI has neither address, VERDI an
    // ordinary one only.
    EXPECT_EQ(colore(7, "EMAIL_1"), rosso);
    EXPECT_EQ(colore(7, "EMAIL_PEC"), rosso);
    EXPECT_FALSE(colore(10, "EMAIL_1").isValid());
    EXPECT_EQ(colore(10, "EMAIL_PEC"), rosso);
    EXPECT_FALSE(colore(7, "RAG_SOC").isValid());
    EXPECT_FALSE(colore(7, "CORTESE").isValid());

    cliente(f, 10, {{"INVIATAEMA", true}});
    cliente(f, 7, {{"INVIATAPEC", true}}); // sent wins over the wrong mark
    EXPECT_EQ(colore(10, "EMAIL_1"), verde);
    EXPECT_EQ(colore(10, "EMAIL_PEC"), rosso);
    EXPECT_EQ(colore(7, "EMAIL_1"), rosso);
    EXPECT_EQ(colore(7, "EMAIL_PEC"), verde);
}

} // namespace

namespace {

// A split-payment customer (COMUNE DI PROVA, A3 x1 at 100.00 on VAT 22S):
// total 122.00, but the VAT is the customer's to pay to the State, so the
// amount to pay and the two instalments are on the taxable 100.00 only.
TEST_F(StampeDifferite, SplitPaymentPrintsTheTaxableAsTheAmountToPay)
{
    {
        Documento_trasporto d;
        ASSERT_TRUE(d.Apri());
        d.Nuovo();
        ASSERT_TRUE(d.Applica_causale(int(vendita)));
        d.testata.data = QDate(2025, 3, 11);
        d.testata.mmcc = 1;
        d.testata.ssss = 8;
        d.testata.pagamento = int(ricevute);
        d.testata.depuscita = 1;
        Nuova_riga_ddt r;
        r.articolo = QStringLiteral("A3");
        r.qta = 1;
        ASSERT_TRUE(d.Aggiungi_riga(r));
        ASSERT_TRUE(d.Salva()) << servizi.prompts.texts().join(QLatin1Char('|')).toStdString();
    } // the document's locks go with it
    TFM_GESFTR *f = genera_salvati();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(numeri(f, 8), (std::vector<int>{41}));
    Lavori_stampa lavori(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("stampe")));
    f->MENU_STAMPA->findChild<QAction *>(QStringLiteral("MS_STAMPA1"))->trigger();
    pump();
    ASSERT_EQ(lavori.lavori.size(), 1u);
    const QString t = lavori.lavori.front().testo;
    for (const char *v : {"Imponibile +100,00", "IVA +22,00", "Totale documento +122,00", "Netto a pagare +100,00",
                          "50,00/30.04.2025 +50,00/30.05.2025", "Split Payment"})
        EXPECT_TRUE(t.contains(QRegularExpression(QString::fromLatin1(v)))) << v << "\n" << t.toStdString();
}

} // namespace
