// What a saved invoice leaves behind: the print through its model with the
// PDF copy read back with pdftotext (totals worked by hand), the stored
// attachments and the e-invoice embedding them, validated offline, a
// removed attachment deleted at the save, the F11 mail of the PDF to a
// real SMTP server, and an output that cannot run leaving the saved
// invoice as it is.

#include "einvoice/uscite_fattura.h"

#include "einvoice/fattura_edi.h"

#include "lib/documenti/cartelle_documenti.h"
#include "lib/documenti/registrazione.h"
#include "lib/registrazioni/base/fattura_documento.h"
#include "lib/registrazioni/fattura_registrazione.h"
#include "platform/report/report.h"
#include "platform/ui/controls.h"

#include "lib/documenti/riepilogo_righe.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "lib/registrazioni/base/permuta_fattura.h"
#include "lib/vendite/ristampa_documenti.h"
#include "lib/vendite/stampa_fatture.h"

#include "../lib/documenti/fattura_fixture.h"
#include "fattura_xml_fixture.h"
#include "lib/archivi/sessione.h"
#include "support/smtp_raccolta.h"
#include "support/stampe_pdf.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <csignal>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <tuple>
#include <unistd.h>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Ambiente_uscite : Ambiente_fattura, Dati_conferma
{
    Dati_fattura &e = dati;
    report::Report::DeviceHook vecchio;
    int stampe = 0;

    Ambiente_uscite() : Dati_conferma(dati)
    {
        modifica(e.causali, e.fattura, {{"TIPOCAU", QStringLiteral("TD01")}});
        e.causali.Unlock(0);
        QFile ini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("FATTURA.ini")));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Modello]\r\nModulo=%1/models/FATTURA_CLIENTE.rtm\r\nDevice=0\r\nDialogo=1\r\n")
                      .arg(QStringLiteral(VORN_SOURCE_DIR))
                      .toUtf8());
        ini.close();
        Sessione_corrente().Area_xmlpdf = AreaDiLavoro::q(area_path() / "XMLPDF");
        QDir().mkpath(Sessione_corrente().Area_xmlpdf);
        Sessione_corrente().Partita_iva_ditta = QStringLiteral("01987654322");
        Sessione_corrente().Data_nuovo_tracciato_xml.clear();
        vecchio = report::Report::setDeviceHook([this](report::Report &, const report::PageList &, const QString &) {
            ++stampe;
            return true;
        });
    }
    ~Ambiente_uscite()
    {
        report::Report::setDeviceHook(vecchio);
        Sessione_corrente().Area_xmlpdf.clear();
        Sessione_corrente().Partita_iva_ditta.clear();
    }
    std::filesystem::path area_path() const { return area.anno(); }
};

// A1 10 x 9.50 (22 %) and A2 3 x 20.00 less 5 % (10 %), 10 % document
// discount, bank receipts: by hand
//   A1 95.00 - 10 % = 85.50, VAT 18.81;  A2 57.00 - 10 % = 51.30, VAT 5.13
//   taxable 136.80, VAT 23.94, total 160.74.
void fatturaTipo(Documento_fattura &d, Dati_fattura &e)
{
    d.Nuovo();
    d.testata.data = QDate(2025, 3, 10);
    ASSERT_TRUE(d.RicercaTabella(2025));
    ASSERT_TRUE(d.Applica_causale(int(e.fattura), false));
    d.testata.causale = int(e.fattura);
    ASSERT_TRUE(d.Applica_cliente(1, 7));
    d.testata.eseiva = d.cliente.esenzione;
    d.testata.deposito = 2;
    d.testata.pagamento = int(e.ricevute);
    d.testata.sconto1 = 10;
    for (auto [codice, qta, prezzo, sconto] : {std::tuple{"A1", 10.0, 9.5, 0.0}, std::tuple{"A2", 3.0, 20.0, 5.0}}) {
        Nuova_riga_fattura r;
        r.articolo = QString::fromLatin1(codice);
        r.qta = qta;
        r.prezzo = prezzo;
        r.prezzo_dato = true;
        r.sconto1 = sconto;
        ASSERT_TRUE(d.Aggiungi_riga(r));
    }
}

} // namespace

TEST(UsciteFattura, PrintPdfAttachmentsAndEInvoiceOfTheSave)
{
    Ambiente_uscite a;
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    Uscite_fattura u;
    u.stampa.genera_pdf_sempre = true;
    u.stampa.pagamento = QStringLiteral("RIBA 30/60");
    c.uscite = [&] { Esegui_uscite_fattura(d, c, u); };

    // One new attachment, and a stored one the user removed from the list.
    const QString esterno = AreaDiLavoro::q(a.area_path() / "contratto di fornitura.txt");
    {
        QFile f(esterno);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Contratto quadro 2025");
    }
    const QString allegati = Cartella_documenti_xml(QDate(2025, 3, 10), false) + QStringLiteral("/ALLEGATI");
    QDir().mkpath(allegati);
    const QString vecchio = allegati + QStringLiteral("/25_000121_01_vecchio.txt");
    {
        QFile f(vecchio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("superato");
    }
    u.allegati.push_back({QStringLiteral("contratto di fornitura.txt"), AreaDiLavoro::q(a.area_path()), esterno, {}});
    u.allegati_rimossi << vecchio;

    fatturaTipo(d, a.e);
    ASSERT_TRUE(c.Salva()) << a.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(c.numero, 121);
    EXPECT_EQ(a.stampe, 1); // a new invoice prints without the question
    EXPECT_TRUE(a.servizi.prompts.texts().isEmpty()) << a.servizi.prompts.texts().join(u'|').toStdString();

    // The PDF copy under its archive name.
    const QString cartella_pdf = Cartella_documenti(QDate(2025, 3, 10), QStringLiteral("FATTURE"), true);
    EXPECT_EQ(u.file_pdf, cartella_pdf + QStringLiteral("/25_000121_01_fattura.PDF"));
    ASSERT_TRUE(QFile::exists(u.file_pdf));
    const QString t = Testo_pdf(u.file_pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("FATTURA N. 121 DEL 10.03.2025"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("RIBA 30/60")));
    // The VAT summary by rate and the totals.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("85,50\\s+18,81")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("51,30\\s+5,13"))));
    for (const char *v : {"152,00", "15,20", "136,80", "23,94", "160,74"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(v))) << v;
    // Two bank receipts of 160.74 / 2 = 80.37, due 30 and 60 days on.
    EXPECT_TRUE(
        t.contains(QRegularExpression(QStringLiteral("Scadenze\\s+80,37/09\\.04\\.2025\\s+80,37/09\\.05\\.2025"))))
        << t.toStdString();

    // The attachment stored under the invoice's prefix, the removed one gone.
    const QString archiviato = allegati + QStringLiteral("/25_000121_01_contratto di fornitura.txt");
    EXPECT_TRUE(QFile::exists(archiviato));
    EXPECT_FALSE(QFile::exists(vecchio));
    // The e-invoice: valid, with the attachment embedded.
    ASSERT_FALSE(u.file.progressivo.isEmpty()) << a.servizi.prompts.texts().join(u'|').toStdString();
    const QString xml = Cartella_documenti_xml(QDate(2025, 3, 10), true) + QStringLiteral("/IT01987654322_") +
                        u.file.progressivo + QStringLiteral(".xml");
    ASSERT_TRUE(QFile::exists(xml));
    EXPECT_EQ(Errori_schema(xml).toStdString(), "");
    EXPECT_EQ(Errori_aritmetica(xml).toStdString(), "");
    EXPECT_EQ(Valori_xml(xml, QStringLiteral("ImportoTotaleDocumento")), QStringList{QStringLiteral("160.74")});
    EXPECT_TRUE(Valori_xml(xml, QStringLiteral("NomeAttachment"))
                    .contains(QStringLiteral("25_000121_01_contratto di fornitura.txt")));
    // The stored invoice knows its e-invoice.
    a.e.fatture.Refresh();
    a.e.fatture.Go(c.record);
    EXPECT_EQ(a.e.fatture.GetTrimString("FILE_PA").left(5), u.file.progressivo);

    // Saved again: the question, No prints nothing, the copy is written again.
    ASSERT_TRUE(d.Carica_record(c.record));
    u.allegati.clear();
    u.allegati_rimossi.clear();
    a.servizi.prompts.answers = {7};
    QFile::remove(u.file_pdf);
    {
        QFile f(cartella_pdf + QStringLiteral("/25_000121_01_fattura.PDF"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("vecchia copia");
    }
    u.stampa.nuovo = false;
    u.stampa.genera_pdf_sempre = false;
    ASSERT_TRUE(c.Salva()) << a.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(a.stampe, 1);
    EXPECT_TRUE(
        a.servizi.prompts.texts().contains(QStringLiteral("ATTENZIONE !\n\nSi vuole ristampare il Documento ?")));
    EXPECT_TRUE(Testo_pdf(u.file_pdf).contains(QStringLiteral("160,74")));
}

// F11: the PDF copy by e-mail (with the courtesy name) and by certified
// mail, both received by the server with the copy attached.
TEST(UsciteFattura, F11MailsThePdfByMailAndCertifiedMail)
{
    Raccolta_smtp server;
    ASSERT_GT(server.porta, 0);
    Ambiente_uscite a;
    Sessione_corrente().Cartella_programma = AreaDiLavoro::q(a.area_path());
    for (Impostazioni_posta *p : {&Sessione_corrente().Posta_smtp, &Sessione_corrente().Posta_pec}) {
        *p = Impostazioni_posta();
        p->Server = QStringLiteral("127.0.0.1");
        p->Porta = server.porta;
    }
    Sessione_corrente().Posta_smtp.Email = QStringLiteral("vendite@bellini.it");
    Sessione_corrente().Posta_pec.Email = QStringLiteral("bellini@pec.it");
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    Uscite_fattura u;
    u.stampa.email = true;
    u.invia_email = u.invia_pec = true;
    u.email = {QStringLiteral("amministrazione@edilcasa.it"), QString(), QStringLiteral("rossi@edilcasa.it")};
    u.cortese = QStringLiteral("Sig. Rossi");
    u.pec = QStringLiteral("edilcasa@pec.it");
    u.conferma_email = false;
    c.uscite = [&] { Esegui_uscite_fattura(d, c, u); };
    fatturaTipo(d, a.e);
    ASSERT_TRUE(c.Salva());
    EXPECT_EQ(u.email_inviate, 2) << a.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(server.ricevuti(), 2);
    EXPECT_EQ(server.destinatari(1),
              (QStringList{QStringLiteral("amministrazione@edilcasa.it"), QStringLiteral("rossi@edilcasa.it")}));
    EXPECT_EQ(server.destinatari(2), QStringList{QStringLiteral("edilcasa@pec.it")});
    const QByteArray m = server.messaggio(1);
    EXPECT_TRUE(m.contains("Alla cortese attenzione di Sig. Rossi"));
    EXPECT_TRUE(m.contains("Vi inviamo il documento n° 121 del 10.03.2025") ||
                m.contains(QStringLiteral("Vi inviamo il documento n° 121 del 10.03.2025").toLatin1()));
    EXPECT_TRUE(m.contains("filename=\"25_000121_01_fattura.PDF\""));
    EXPECT_FALSE(server.messaggio(2).contains("Alla cortese attenzione"));
    Sessione_corrente().Posta_smtp = Sessione_corrente().Posta_pec = Impostazioni_posta();
    Sessione_corrente().Cartella_programma.clear();
}

// Outputs that cannot run: without the documents area the invoice is
// saved, no PDF, no XML, and F11 says plainly that no mail went out.
TEST(UsciteFattura, WithoutTheDocumentsAreaTheSavedInvoiceStaysAndSaysSo)
{
    Ambiente_uscite a;
    Sessione_corrente().Area_xmlpdf.clear();
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    Uscite_fattura u;
    u.stampa.email = true;
    u.invia_email = true;
    u.email = {QStringLiteral("amministrazione@edilcasa.it")};
    c.uscite = [&] { Esegui_uscite_fattura(d, c, u); };
    fatturaTipo(d, a.e);
    ASSERT_TRUE(c.Salva());
    EXPECT_TRUE(u.file_pdf.isEmpty());
    EXPECT_TRUE(u.file.progressivo.isEmpty());
    EXPECT_EQ(a.servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nDocumento n° 121 registrato correttamente.\n\nDocumento PDF "
                                         "non disponibile: Email non inviata.")});
    a.e.fatture.Refresh();
    a.e.fatture.Go(c.record);
    EXPECT_EQ(a.e.fatture.GetLong("NUMERO"), 121);
    EXPECT_DOUBLE_EQ(a.e.fatture.GetDouble("TGEN"), 160.74);
}

// Without the documents area an EDI customer still gets the EDI file; the
// purchase document of a trade-in prints after the mail was dealt with;
// the status bar tells the print while it runs.
TEST(UsciteFattura, EdiFileWithoutTheDocumentsAreaAndTheTradeInPrintLast)
{
    Ambiente_uscite a;
    Sessione_corrente().Area_xmlpdf.clear();
    Sessione_corrente().Cartella_programma = AreaDiLavoro::q(a.area_path());
    QDir().mkpath(Sessione_corrente().Cartella_programma + QStringLiteral("/CONTROLLI"));
    {
        QFile ini(Sessione_corrente().Cartella_programma + QStringLiteral("/CONTROLLI/DOC_EDI.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[FATTURA]\r\nATTIVA=1\r\nID_MITT=8001234999999\r\nID_TIPO=EN\r\n"
                  "[00010007]\r\nATTIVO=1\r\nID-EDIDEST-1=8009876000004\r\nID-EDIDEST-2=EN\r\n");
    }
    for (const char *iva : {"22", "10", "E15"}) {
        ASSERT_TRUE(a.e.tab_iva.Seek(QString::fromLatin1(iva).leftJustified(4, u' ')));
        a.e.tab_iva.ReplaceString("XEDI", QStringLiteral("S"));
        a.e.tab_iva.Commit();
    }
    a.e.tab_iva.Unlock(0);
    // The invoice's trade-in is loaded by a purchase from a supplier.
    const uint32_t carico = aggiungi(a.e.causali, {{"DESC", QStringLiteral("CARICO USATO")},
                                                   {"TIPO", QStringLiteral("C")},
                                                   {"CLI_FOR", QStringLiteral("F")},
                                                   {"MODULO", QStringLiteral("ACQUSATO")}});
    modifica(a.e.causali, a.e.fattura, {{"USATO_CAR", double(carico)}});
    a.e.causali.Unlock(0);
    ASSERT_TRUE(Modello_stampa(QStringLiteral("ACQUSATO"), QStringLiteral("ACQUISTO_USATO.rtm")));
    // Each bank receipt carries a 1.00 stamp charge, under the exempt E15.
    modifica(a.e.condpag, a.e.ricevute, {{"SPESE", 1}, {"BOLLI1", 1}, {"BOLLI2", 1}});
    a.e.condpag.Unlock(0);
    modifica(a.tab_agg, 1,
             {{"IMP_BOLLO1", 1.0},
              {"IMP_BOLLO2", 1.0},
              {"IMP_BOLLO3", 1.0},
              {"IMP_BOLLO4", 1.0},
              {"IMP_BOLLO5", 1.0},
              {"TA_CODIVAB", QStringLiteral("E15")}});
    a.tab_agg.Unlock(0);

    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    fatturaTipo(d, a.e);
    ASSERT_TRUE(c.Salva()) << a.servizi.prompts.texts().join(u'|').toStdString();

    ui::StatusBar barra;
    barra.setPanels({100, 100});
    // Each print: the messages shown before it and the status bar's text.
    std::vector<std::pair<qsizetype, QString>> stampe;
    QTemporaryDir cartella;
    QStringList testi;
    auto hook = report::Report::setDeviceHook([&](report::Report &, const report::PageList &p, const QString &) {
        stampe.emplace_back(a.servizi.prompts.texts().size(), barra.panelText(1));
        const QString file = cartella.filePath(QStringLiteral("stampa%1.pdf").arg(testi.size()));
        {
            QPdfWriter w(file);
            QString errore;
            if (!report::renderPages(p, w, &errore))
                return false;
        }
        testi << Testo_pdf(file);
        return true;
    });
    Uscite_fattura u;
    u.barra = &barra;
    u.stampa.email = true;
    u.invia_email = true;
    u.email = {QStringLiteral("amministrazione@edilcasa.it")};
    c.permuta.presente = true;
    c.permuta.codice = QStringLiteral("PANDA");
    c.permuta.costo = 3000;
    d.causale.permuta = true;
    Esegui_uscite_fattura(d, c, u);
    report::Report::setDeviceHook(hook);

    ASSERT_FALSE(u.file.file_edi.isEmpty()) << a.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(
        QFileInfo(u.file.file_edi).fileName().compare(QStringLiteral("FT_2025_01_000121.txt"), Qt::CaseInsensitive) ==
        0)
        << u.file.file_edi.toStdString();
    EXPECT_TRUE(u.file.progressivo.isEmpty());
    // PAT: the two receipts as stored for accounting, less their stamp charge.
    QFile edi(u.file.file_edi);
    ASSERT_TRUE(edi.open(QIODevice::ReadOnly));
    QList<QByteArray> pat;
    for (const QByteArray &r : edi.readAll().split('\n'))
        if (r.startsWith("PAT"))
            pat << r;
    ASSERT_EQ(pat.size(), 2);
    a.e.totfat.Refresh();
    a.e.totfat.GoTop();
    for (int i = 0; i < 2; ++i) {
        const double stored = a.e.totfat.GetDouble(("SCA_IMPO" + std::to_string(i + 1)).c_str());
        EXPECT_GT(stored, 1.0);
        EXPECT_EQ(pat[i].mid(3, 3).toStdString(), "21 ");
        EXPECT_EQ(pat[i].mid(26, 16).toStdString(), Importo_edi(stored - 1.0).toStdString()) << i;
    }
    const QStringList messaggi = a.servizi.prompts.texts();
    ASSERT_EQ(messaggi.size(), 1) << messaggi.join(u'|').toStdString();
    EXPECT_EQ(messaggi[0], QStringLiteral("ATTENZIONE !\n\nDocumento n° 121 registrato correttamente.\n\nDocumento "
                                          "PDF non disponibile: Email non inviata."));
    // The invoice, then the purchase document once the mail was told.
    ASSERT_EQ(stampe.size(), 2u);
    EXPECT_EQ(stampe[0], (std::pair<qsizetype, QString>{0, QStringLiteral(" generazione stampa PDF ...")}));
    EXPECT_EQ(stampe[1].first, 1);
    // The purchase document names the invoice just saved.
    ASSERT_EQ(testi.size(), 2);
    EXPECT_TRUE(testi[1].contains(QRegularExpression(QStringLiteral("Fattura n\\.\\s+121\\b"))))
        << testi[1].toStdString();
    Sessione_corrente().Cartella_programma.clear();
}

namespace {

// A new invoice of that causal for customer 1/7, dated 10.03.2025.
void nuovaFattura(Documento_fattura &d, uint32_t causale)
{
    d.Nuovo();
    d.testata.data = QDate(2025, 3, 10);
    ASSERT_TRUE(d.RicercaTabella(2025));
    ASSERT_TRUE(d.Applica_causale(int(causale), false));
    ASSERT_TRUE(d.Applica_cliente(1, 7));
}

void scrivi(const QString &file, const QByteArray &testo)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(testo);
}

} // namespace

// Under the lines the alternative template prints the customer's stock
// held at the customer, or in its place the packaging balance.
// The EDI file ends the posting: it is on disk before the tables are
// reopened, so a form that must close then (nothing printed) still leaves
// it, and the outputs write it no second time.
TEST(UsciteFattura, TheEdiFileIsWrittenBeforeTheTablesAreReopened)
{
    Ambiente_uscite a;
    Sessione_corrente().Cartella_programma = AreaDiLavoro::q(a.area_path());
    QDir().mkpath(Sessione_corrente().Cartella_programma + QStringLiteral("/CONTROLLI"));
    {
        QFile ini(Sessione_corrente().Cartella_programma + QStringLiteral("/CONTROLLI/DOC_EDI.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[FATTURA]\r\nATTIVA=1\r\nID_MITT=8001234999999\r\nID_TIPO=EN\r\n"
                  "[00010007]\r\nATTIVO=1\r\nID-EDIDEST-1=8009876000004\r\nID-EDIDEST-2=EN\r\n");
    }
    for (const char *iva : {"22", "10"}) {
        ASSERT_TRUE(a.e.tab_iva.Seek(QString::fromLatin1(iva).leftJustified(4, u' ')));
        a.e.tab_iva.ReplaceString("XEDI", QStringLiteral("S"));
        a.e.tab_iva.Commit();
    }
    a.e.tab_iva.Unlock(0);
    const QString file =
        Sessione_corrente().Cartella_programma + QStringLiteral("/DOCUMENTI_EDI/FATTURE/FT_2025_01_000121.txt");

    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    Uscite_fattura u;
    c.file_edi = [&] { Scrivi_file_edi_fattura(d, c, u, false); };
    bool alla_riapertura = false;
    int uscite = 0;
    c.riapri = [&] {
        alla_riapertura = QFileInfo::exists(file);
        return false; // the form closes
    };
    c.uscite = [&] { ++uscite; };
    fatturaTipo(d, a.e);
    ASSERT_TRUE(c.Salva()) << a.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(alla_riapertura);
    EXPECT_EQ(uscite, 0);
    EXPECT_EQ(a.stampe, 0);
    EXPECT_EQ(u.file.file_edi, file);

    // With the tables reopened the outputs keep the file already written.
    u = {};
    u.stampa.genera_pdf_sempre = true;
    int scritti = 0;
    c.file_edi = [&] {
        Scrivi_file_edi_fattura(d, c, u, false);
        ++scritti;
        QFile::remove(u.file.file_edi); // the outputs must not write it again
    };
    c.riapri = nullptr;
    c.uscite = [&] { Esegui_uscite_fattura(d, c, u); };
    fatturaTipo(d, a.e);
    ASSERT_TRUE(c.Salva()) << a.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_EQ(scritti, 1);
    EXPECT_TRUE(u.file.file_edi.endsWith(QStringLiteral("FT_2025_01_000122.txt"))) << u.file.file_edi.toStdString();
    EXPECT_FALSE(QFileInfo::exists(u.file.file_edi));
    EXPECT_GT(a.stampe, 0);
}

TEST(UsciteFattura, TheCustomersStockOrPackagingPrintsUnderTheLines)
{
    Ambiente_uscite a;
    const QString modelli = QStringLiteral(VORN_SOURCE_DIR "/models/");
    scrivi(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("FATTURA.ini")),
           ("[Modello]\r\nModulo=" + modelli + "FATTURA_CLIENTE.rtm\r\nAlternativo=" + modelli +
            "FATTURA_CLIENTE_RIEPILOGO.rtm\r\nDevice=0\r\nDialogo=1\r\n")
               .toUtf8());
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    fatturaTipo(d, a.e);
    ASSERT_TRUE(c.Salva()) << a.servizi.prompts.texts().join(u'|').toStdString();

    // Stock held at customers; A1 and A3 keep it, A2 does not.
    modifica(a.e.tab_mag, 1, {{"CLIDEP", QStringLiteral("S")}});
    a.e.tab_mag.Unlock(0);
    modifica(a.e.causali, a.e.fattura, {{"AGG_PRE4", QStringLiteral("R")}});
    a.e.causali.Unlock(0);
    for (uint32_t r : {1u, 3u})
        modifica(a.e.articoli, r, {{"ATTMAGCLI", 1}});
    a.e.articoli.Unlock(0);
    Tabella clidepar(QStringLiteral("CLIDEPAR")), imbcli(QStringLiteral("IMBCLI")), imballi(QStringLiteral("IMBALLI"));
    for (Tabella *t : {&clidepar, &imbcli, &imballi})
        apriTabella(*t, t->Nome());
    // A1 10 + 5 - 3 = 12 held; A2 not kept; A3 all returned; A1 of another customer.
    aggiungi(
        clidepar,
        {{"MMCC", 1}, {"SSSS", 7}, {"ARTICOLO", QStringLiteral("A1")}, {"QTAINI", 10}, {"QTACAR", 5}, {"QTASCA", 3}});
    aggiungi(clidepar, {{"MMCC", 1}, {"SSSS", 7}, {"ARTICOLO", QStringLiteral("A2")}, {"QTAINI", 4}});
    aggiungi(clidepar, {{"MMCC", 1}, {"SSSS", 7}, {"ARTICOLO", QStringLiteral("A3")}, {"QTAINI", 2}, {"QTASCA", 2}});
    aggiungi(clidepar, {{"MMCC", 1}, {"SSSS", 8}, {"ARTICOLO", QStringLiteral("A1")}, {"QTAINI", 7}});
    clidepar.Unlock(0);

    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    Stampa_fattura s;
    const QString domanda = QStringLiteral("ATTENZIONE !\n\nSi vuole riportare nel modello di stampa il riepilogo "
                                           "delle\ngiacenze articoli del cliente ?");
    a.servizi.prompts.answers = {6};
    Stampa_documento_fattura(d, c.totali, c.record, s);
    ASSERT_EQ(stampe.testi.size(), 1);
    EXPECT_EQ(a.servizi.prompts.texts().value(0), domanda);
    const QString &con = stampe.testi[0];
    EXPECT_TRUE(con.contains(QStringLiteral("Riepilogo giacenze del cliente"))) << con.toStdString();
    EXPECT_TRUE(con.contains(QRegularExpression(QStringLiteral("A1\\s+VITE 6X40\\s+12,000"))));
    EXPECT_FALSE(con.contains(QRegularExpression(QStringLiteral("A2\\s+BULLONE M8\\s+4,000"))));
    EXPECT_FALSE(con.contains(QStringLiteral("7,000")));
    EXPECT_FALSE(con.contains(QRegularExpression(QStringLiteral("\\bA3\\b"))));
    // Declined: the model's own template, without the summary.
    a.servizi.prompts.answers = {7};
    Stampa_documento_fattura(d, c.totali, c.record, s);
    ASSERT_EQ(stampe.testi.size(), 2);
    EXPECT_FALSE(stampe.testi[1].contains(QStringLiteral("Riepilogo giacenze")));
    EXPECT_TRUE(stampe.testi[1].contains(QStringLiteral("160,74")));

    // The packaging balance replaces the stock, padded to an even count.
    scrivi(QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI/M_GESIMB.ini")),
           "[ATTIVA]\r\nIMBALLI=1\r\nIMBCLI=1\r\nIMBFDR=1\r\n");
    modifica(a.e.causali, a.e.fattura, {{"AGG_PRE4", QStringLiteral("S")}});
    a.e.causali.Unlock(0);
    aggiungi(imballi, {{"CODICE", QStringLiteral("CAS")}, {"IMBALLO", QStringLiteral("CASSA PLASTICA")}});
    aggiungi(imballi, {{"CODICE", QStringLiteral("PAL")}, {"IMBALLO", QStringLiteral("PALLET EPAL")}});
    aggiungi(imbcli, {{"MMCC", 1}, {"SSSS", 7}, {"IMBALLO", QStringLiteral("CAS")}, {"GIACENZA", 15}});
    aggiungi(imbcli, {{"MMCC", 1}, {"SSSS", 7}, {"IMBALLO", QStringLiteral("PAL")}, {"GIACENZA", 0}});
    aggiungi(imbcli, {{"MMCC", 1}, {"SSSS", 8}, {"IMBALLO", QStringLiteral("PAL")}, {"GIACENZA", 3}});
    imballi.Unlock(0);
    imbcli.Unlock(0);
    a.servizi.prompts.answers.clear();
    const size_t chieste = a.servizi.prompts.texts().size();
    Stampa_documento_fattura(d, c.totali, c.record, s);
    ASSERT_EQ(stampe.testi.size(), 3);
    EXPECT_EQ(a.servizi.prompts.texts().size(), chieste); // "S": no question
    const QString &imb = stampe.testi[2];
    EXPECT_TRUE(imb.contains(QRegularExpression(QStringLiteral("CAS\\s+CASSA PLASTICA\\s+15\\b"))))
        << imb.toStdString();
    EXPECT_FALSE(imb.contains(QStringLiteral("PALLET EPAL")));
    EXPECT_FALSE(imb.contains(QStringLiteral("12,000")));

    // Printed again: the packaging question, No leaves it out.
    s.nuovo = false;
    a.servizi.prompts.answers = {7, 6};
    Stampa_documento_fattura(d, c.totali, c.record, s);
    ASSERT_EQ(stampe.testi.size(), 4);
    const QStringList testi = a.servizi.prompts.texts();
    ASSERT_GE(testi.size(), 2);
    EXPECT_EQ(
        testi.at(testi.size() - 2),
        QStringLiteral("ATTENZIONE !\n\nSi vuole ristampare il Riepilogo Gacenze Imballi del Cliente  ?\nNB\n\nLe "
                       "giacenze vengono ricalcolate alla data di stampa."));
    EXPECT_FALSE(stampe.testi[3].contains(QStringLiteral("CASSA PLASTICA")));
}

// The purchase document of a traded-in vehicle: printed through the model
// of the causal's used-vehicle load when that is a purchase from a supplier.
TEST(UsciteFattura, TradeInPurchaseDocument)
{
    Ambiente_uscite a;
    auto causale = [&](Valori v) {
        const uint32_t r = aggiungi(a.e.causali, v);
        a.e.causali.Unlock(0);
        return r;
    };
    const uint32_t carico = causale({{"DESC", QStringLiteral("CARICO USATO")},
                                     {"TIPO", QStringLiteral("C")},
                                     {"CLI_FOR", QStringLiteral("F")},
                                     {"GIACENZA", QStringLiteral("+")},
                                     {"MODULO", QStringLiteral("ACQUSATO")}});
    const uint32_t scarico = causale({{"DESC", QStringLiteral("SCARICO")},
                                      {"TIPO", QStringLiteral("S")},
                                      {"CLI_FOR", QStringLiteral("C")},
                                      {"MODULO", QStringLiteral("ACQUSATO")}});
    auto vendita = [&](uint32_t usato) {
        return causale({{"DESC", QStringLiteral("VENDITA CON PERMUTA")},
                        {"TIPO", QStringLiteral("F")},
                        {"CLI_FOR", QStringLiteral("C")},
                        {"GIACENZA", QStringLiteral("-")},
                        {"CONTA_DC", 1},
                        {"USATO", QStringLiteral("S")},
                        {"USATO_CAR", double(usato)},
                        {"MODULO", QStringLiteral("FATTURA")}});
    };
    const uint32_t con_acquisto = vendita(carico), con_scarico = vendita(scarico);
    aggiungi(a.e.tab_iva, {{"CODICE", QStringLiteral("N5")}, {"DESCRIZION", QStringLiteral("REGIME DEL MARGINE")}});
    a.e.tab_iva.Unlock(0);
    ASSERT_TRUE(Modello_stampa(QStringLiteral("ACQUSATO"), QStringLiteral("ACQUISTO_USATO.rtm")));

    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Permuta_fattura p;
    p.presente = true;
    p.codice = QStringLiteral("PANDA");
    p.desc = QStringLiteral("FIAT PANDA 1.2");
    p.telaio = QStringLiteral("ZFA31200000123456");
    p.targa = QStringLiteral("AB123CD");
    p.costo = 3000;
    p.iva_acquisto = QStringLiteral("N5");

    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    nuovaFattura(d, con_acquisto);
    EXPECT_EQ(Modello_acquisto_usato(d, p), QStringLiteral("ACQUSATO"));
    ASSERT_TRUE(Stampa_permuta(d, p, true, 0));
    ASSERT_EQ(stampe.testi.size(), 1);
    const QString &t = stampe.testi[0];
    for (const char *atteso : {"DOCUMENTO DI ACQUISTO VEICOLO USATO IN PERMUTA", "MARIO BIANCHI", "PANDA",
                               "FIAT PANDA 1.2", "Telaio : ZFA31200000123456", "Targa : AB123CD", "REGIME DEL MARGINE"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(atteso))) << atteso << t.toStdString();
    // Rate 0: cost, taxable and total 3,000.00, the VAT left blank.
    EXPECT_EQ(t.count(QStringLiteral("3.000,00")), 3) << t.toStdString();

    // No purchase document: on consignment, with a purchase VAT rate, or
    // when the load causal is not a purchase from a supplier.
    struct Caso
    {
        const char *nome;
        uint32_t causale;
        bool conto_vendita;
        double aliquota;
    };
    for (const Caso &k : {Caso{"conto vendita", con_acquisto, true, 0}, Caso{"con IVA", con_acquisto, false, 22},
                          Caso{"non un acquisto", con_scarico, false, 0}}) {
        SCOPED_TRACE(k.nome);
        nuovaFattura(d, k.causale);
        Permuta_fattura q = p;
        q.conto_vendita = k.conto_vendita;
        q.aliquota_acquisto = k.aliquota;
        EXPECT_EQ(Modello_acquisto_usato(d, q), QString());
        EXPECT_FALSE(Stampa_permuta(d, q, true, 0));
    }
    EXPECT_EQ(stampe.testi.size(), 1);

    // A changed invoice asks first; No prints nothing.
    nuovaFattura(d, con_acquisto);
    a.servizi.prompts.answers = {7};
    EXPECT_FALSE(Stampa_permuta(d, p, false, 0));
    EXPECT_EQ(a.servizi.prompts.texts().value(a.servizi.prompts.texts().size() - 1),
              QStringLiteral("Si vuole ristampare il Documento di Acquisto della Permuta?"));
    EXPECT_EQ(stampe.testi.size(), 1);
}

// The picking list: the article lines to pick, by location or by code.
TEST(UsciteFattura, PickingListOfTheInvoiceBeingEntered)
{
    Ambiente_uscite a;
    ASSERT_TRUE(Modello_stampa(QStringLiteral("PRELFAT"), QStringLiteral("PRELFAT.rtm")));
    modifica(a.e.articoli, 1, {{"UBICAZIONE", QStringLiteral("SCAFFALE B2")}});
    a.e.articoli.Unlock(0);
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    nuovaFattura(d, a.e.fattura);
    Lista_prelievo l;
    l.cliente = QStringLiteral("MARIO BIANCHI");
    l.indirizzo = QStringLiteral("VIA ROMA 1");
    l.desti_cons = QStringLiteral("CANTIERE NORD");
    l.indir_cons = QStringLiteral("VIA PO 3");
    l.caplo_cons = QStringLiteral("47121 FORLI");
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    EXPECT_FALSE(Stampa_lista_prelievo_fattura(d, l));
    EXPECT_EQ(a.servizi.prompts.texts().value(0), QStringLiteral("ATTENZIONE ! Dati da prelevare inesistenti."));

    // A1 to pick; A2 deleted from the document; A3 with no quantity.
    const std::pair<const char *, double> righe[] = {{"A1", 10.0}, {"A2", 3.0}, {"A3", 2.0}};
    for (const auto &[codice, qta] : righe) {
        Nuova_riga_fattura r;
        r.articolo = QString::fromLatin1(codice);
        r.qta = qta;
        ASSERT_TRUE(d.Aggiungi_riga(r));
    }
    Tabella &b = d.Buffer();
    for (uint32_t r = 1; r <= b.RecCount(); ++r) {
        b.Go(r);
        if (b.GetTrimString("ARTICOLO") == u"A2")
            b.ReplaceDouble("ELIMINATO", 1);
        if (b.GetTrimString("ARTICOLO") == u"A3")
            b.ReplaceDouble("QTA", 0);
        b.Commit();
    }
    ASSERT_TRUE(Stampa_lista_prelievo_fattura(d, l));
    ASSERT_EQ(stampe.testi.size(), 1);
    const QString &t = stampe.testi[0];
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("SCAFFALE B2\\s+A1\\s+VITE 6X40")))) << t.toStdString();
    EXPECT_FALSE(t.contains(QStringLiteral("BULLONE M8")));
    EXPECT_FALSE(t.contains(QRegularExpression(QStringLiteral("\\bA3\\b"))));
    EXPECT_TRUE(t.contains(QStringLiteral("LISTA PRELIEVO - Documento")));
    EXPECT_TRUE(t.contains(QStringLiteral("10.03.2025")));
    EXPECT_TRUE(t.contains(QStringLiteral("in ordine di Ubicazione Articolo")));
    EXPECT_TRUE(t.contains(QStringLiteral("Destinatario : CANTIERE NORD - VIA PO 3 - 47121 FORLI -")));
    // The lines are back as they were.
    EXPECT_EQ(b.RecCount(), 3u);
    l.per_codice = true;
    ASSERT_TRUE(Stampa_lista_prelievo_fattura(d, l));
    ASSERT_EQ(stampe.testi.size(), 2);
    EXPECT_TRUE(stampe.testi[1].contains(QStringLiteral("in ordine di Codice Articolo")));

    // The index cannot be built (a folder holds its name): nothing printed,
    // nothing said, the lines back in record order for the next list.
    const QString indice = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("_FATMOV1.NTX"));
    ASSERT_TRUE(QDir().mkpath(indice));
    const qsizetype detti = a.servizi.prompts.texts().size();
    bool stampata = true;
    EXPECT_NO_THROW(stampata = Stampa_lista_prelievo_fattura(d, l));
    EXPECT_FALSE(stampata);
    EXPECT_EQ(a.servizi.prompts.texts().size(), detti);
    EXPECT_EQ(stampe.testi.size(), 2);
    EXPECT_EQ(b.IndexOrd(), 0);
    EXPECT_EQ(b.RecCount(), 3u);
    ASSERT_TRUE(QDir(indice).removeRecursively());
    ASSERT_TRUE(Stampa_lista_prelievo_fattura(d, l));
    ASSERT_EQ(stampe.testi.size(), 3);
}

// The invoice's picking list prints with the report's Tag at 0 (the other
// documents' lists print it at 1).
TEST(UsciteFattura, ThePickingListPrintsWithTheReportTagAtZero)
{
    Ambiente_uscite a;
    report::ReportTemplate t;
    QString errore;
    ASSERT_TRUE(report::loadTemplate(QStringLiteral(VORN_SOURCE_DIR "/models/PRELFAT.rtm"), t, &errore))
        << errore.toStdString();
    ASSERT_FALSE(t.bands.empty());
    report::Element segno;
    segno.kind = report::ElementKind::Field;
    segno.name = QStringLiteral("DB_TAGPROVA");
    segno.expression = QStringLiteral("IIF(REPORT.TAG = 0, \"ETICHETTA ZERO\", \"ETICHETTA ALTRA\")");
    segno.w = 80;
    t.bands.front().elements.push_back(segno);
    const QString modello = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("PRELTAG.rtm"));
    ASSERT_TRUE(report::saveTemplate(modello, t, &errore)) << errore.toStdString();
    {
        QFile ini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("PRELFAT.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[Modello]\r\nModulo=" + modello + "\r\nDevice=0\r\nDialogo=1\r\n").toUtf8());
    }
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    nuovaFattura(d, a.e.fattura);
    Nuova_riga_fattura r;
    r.articolo = QStringLiteral("A1");
    r.qta = 4;
    ASSERT_TRUE(d.Aggiungi_riga(r));
    ASSERT_TRUE(Stampa_lista_prelievo_fattura(d, Lista_prelievo()));
    ASSERT_FALSE(stampe.testi.isEmpty());
    EXPECT_TRUE(stampe.testi.last().contains(QStringLiteral("ETICHETTA ZERO"))) << stampe.testi.last().toStdString();
}

// The small pictures beside number and date open the designer on the
// invoice's and the picking list's templates.
TEST(UsciteFattura, DesignerShortcutsOpenTheTemplates)
{
    Ambiente_uscite a;
    ASSERT_TRUE(Modello_stampa(QStringLiteral("PRELFAT"), QStringLiteral("PRELFAT.rtm")));
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    nuovaFattura(d, a.e.fattura);
    QStringList aperti;
    QTimer chiudi;
    chiudi.setInterval(10);
    QObject::connect(&chiudi, &QTimer::timeout, [&aperti] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            aperti << w->windowTitle();
            w->close();
        }
    });
    chiudi.start();
    for (bool prelievo : {false, true})
        Disegna_modello_fattura(d, prelievo);
    chiudi.stop();
    ASSERT_EQ(aperti.size(), 2);
    EXPECT_TRUE(aperti[0].endsWith(QStringLiteral("FATTURA_CLIENTE.rtm"))) << aperti[0].toStdString();
    EXPECT_TRUE(aperti[1].endsWith(QStringLiteral("PRELFAT.rtm"))) << aperti[1].toStdString();
}

namespace {

QByteArray impronta(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
}

// The sample invoice saved through its outputs (print, e-invoice file).
struct Fattura_con_uscite
{
    Ambiente_uscite a;
    Documento_fattura d;
    Conferma_fattura c{d};
    Uscite_fattura u;

    // The e-invoice progressive the save took (empty when it failed).
    QString Salva_tipo()
    {
        if (!d.Apri())
            return {};
        c.uscite = [this] { Esegui_uscite_fattura(d, c, u); };
        fatturaTipo(d, a.e);
        return c.Salva() ? u.file.progressivo : QString();
    }
};

QString fileXml(const QString &progressivo)
{
    return Cartella_documenti_xml(QDate(2025, 3, 10), true) + QStringLiteral("/IT01987654322_") + progressivo +
           QStringLiteral(".xml");
}

// The lock window of a workstation that waits without a user: it gives
// up only after many rounds, which two savers in a circle would reach, and
// says so in rinuncia_attesa.
bool rinuncia_attesa = false;
class Attesa_senza_utente : public Finestra_blocco
{
public:
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    bool Attendi(int) override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (++m_giri <= 10000)
            return false;
        rinuncia_attesa = true;
        return true;
    }

private:
    int m_giri = 0;
};

} // namespace

// A sent invoice saved again, its customer changed meanwhile: the e-invoice
// file stays byte for byte as it was sent, with no new number; an unsent
// one is written again with the new data.
TEST(UsciteFattura, ASentInvoiceKeepsItsFileByteForByte)
{
    Fattura_con_uscite x;
    auto &[a, d, c, u] = x;
    const QString progressivo = x.Salva_tipo();
    ASSERT_FALSE(progressivo.isEmpty()) << a.servizi.prompts.texts().join(u'|').toStdString();
    const QString xml = fileXml(progressivo);
    const QByteArray inviata = impronta(xml);
    ASSERT_FALSE(inviata.isEmpty());
    ASSERT_FALSE(Valori_xml(xml, QStringLiteral("Indirizzo")).contains(QStringLiteral("VIA NUOVA 1")));
    Tabella aut{QStringLiteral("TAB_AUT")};
    apriTabella(aut, aut.Nome());
    auto contatore = [&] {
        aut.Refresh();
        aut.Go(1);
        return aut.GetDouble("N_FATXML");
    };
    const double numeri = contatore();

    // The customer moves; the invoice is marked sent by check-and-send.
    modifica(a.e.clienti, 1, {{"INDIRIZZO", QStringLiteral("VIA NUOVA 1")}});
    a.e.clienti.Unlock(0);
    modifica(a.e.fatture, c.record, {{"INVIATA", QStringLiteral("1")}});
    a.e.fatture.Unlock(0);
    ASSERT_TRUE(d.Carica_record(c.record));
    d.testata.note = QStringLiteral("CONSEGNA AL MATTINO");
    a.servizi.prompts.answers = {7}; // no reprint
    u.stampa.nuovo = false;
    ASSERT_TRUE(c.Salva()) << a.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_TRUE(c.xml_conservato);
    EXPECT_EQ(impronta(xml), inviata);
    // The writer itself keeps it too, when called on the sent invoice.
    EXPECT_EQ(Genera_file_fattura(c.record, QStringLiteral("TD01")).progressivo, progressivo);
    EXPECT_EQ(impronta(xml), inviata);
    EXPECT_EQ(contatore(), numeri);
    a.e.fatture.Refresh();
    a.e.fatture.Go(c.record);
    EXPECT_EQ(a.e.fatture.GetTrimString("FILE_PA").left(5), progressivo);
    EXPECT_EQ(a.e.fatture.GetTrimString("NOTE"), QStringLiteral("CONSEGNA AL MATTINO"));

    // Not sent: the same save writes the file again, same code, new address.
    modifica(a.e.fatture, c.record, {{"INVIATA", QStringLiteral("0")}});
    a.e.fatture.Unlock(0);
    ASSERT_TRUE(d.Carica_record(c.record));
    a.servizi.prompts.answers = {7};
    ASSERT_TRUE(c.Salva()) << a.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_FALSE(c.xml_conservato);
    EXPECT_EQ(u.file.progressivo, progressivo);
    EXPECT_NE(impronta(xml), inviata);
    EXPECT_TRUE(Valori_xml(xml, QStringLiteral("Indirizzo")).contains(QStringLiteral("VIA NUOVA 1")));
    EXPECT_EQ(contatore(), numeri);
}

// A collected invoice is blocked but was never sent: a change drops its old
// e-invoice file like any unsent one's, and a file that cannot go stops the
// save with the folder named; once it can go, the save writes it again.
TEST(UsciteFattura, ABlockedUnsentInvoiceDropsItsOldFileFirst)
{
    Fattura_con_uscite x;
    auto &[a, d, c, u] = x;
    const QString progressivo = x.Salva_tipo();
    ASSERT_EQ(progressivo.size(), 5) << a.servizi.prompts.texts().join(u'|').toStdString();
    const QString xml = fileXml(progressivo);
    ASSERT_TRUE(QFile::exists(xml));
    modifica(a.e.fatture, c.record, {{"INCASSO", 160.74}});
    a.e.fatture.Unlock(0);

    // Something the save cannot delete stands where the file was.
    ASSERT_TRUE(QFile::remove(xml));
    ASSERT_TRUE(QDir().mkpath(xml + QStringLiteral("/copia")));
    ASSERT_TRUE(d.Carica_record(c.record));
    ASSERT_TRUE(d.Sola_lettura());
    a.servizi.prompts.calls.clear();
    a.servizi.prompts.answers = {7};
    u.stampa.nuovo = false;
    EXPECT_FALSE(c.Salva());
    EXPECT_EQ(a.servizi.prompts.texts().value(0),
              QStringLiteral("ATTENZIONE !\n\nFILE : IT01987654322_") + progressivo +
                  QStringLiteral(".xml\n\nAREA : ") + Cartella_documenti_xml(QDate(2025, 3, 10), true) +
                  QStringLiteral("\n\nIMPOSSIBILE ELIMINARE IL FILE XML PRECEDENTEMENTE GENERATO.\n\n"
                                 "Risolvere il problema prima di confermare i dati."))
        << a.servizi.prompts.texts().join(u'|').toStdString();

    ASSERT_TRUE(QDir(xml).removeRecursively());
    ASSERT_TRUE(d.Carica_record(c.record));
    a.servizi.prompts.answers = {7};
    ASSERT_TRUE(c.Salva()) << a.servizi.prompts.texts().join(u'|').toStdString();
    EXPECT_FALSE(c.xml_conservato);
    EXPECT_TRUE(QFileInfo(xml).isFile());
    a.e.fatture.Refresh();
    a.e.fatture.Go(c.record);
    EXPECT_EQ(a.e.fatture.GetTrimString("FILE_PA").left(5), progressivo);
}

// Two workstations each saving invoices and writing their e-invoice files
// in a loop, started together: nobody is left in the lock window (exit 8),
// every invoice has its own code and its file, and the counter stands at
// the last code taken.
TEST(UsciteFattura, TwoWorkstationsSavingAndWritingXmlNeverBlockEachOther)
{
    Ambiente_uscite a;
    constexpr int per_stazione = 10;
    {
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        Conferma_fattura c(d);
        fatturaTipo(d, a.e);
        ASSERT_TRUE(c.Salva());
        ASSERT_FALSE(Genera_file_fattura(c.record, QStringLiteral("TD01")).progressivo.isEmpty())
            << a.servizi.prompts.texts().join(u'|').toStdString();
    }
    // Both loops start at once: each child waits for its byte on the pipe.
    int via[2];
    ASSERT_EQ(::pipe(via), 0);
    pid_t figli[2];
    for (int s = 0; s < 2; ++s) {
        figli[s] = ::fork();
        if (figli[s] == 0) {
            ::close(via[1]);
            const QString xmlpdf = Sessione_corrente().Area_xmlpdf, piva = Sessione_corrente().Partita_iva_ditta;
            a.area.Postazione(s);
            Sessione_corrente().Area_xmlpdf = xmlpdf;
            Sessione_corrente().Partita_iva_ditta = piva;
            Ganci_lib().finestra_blocco = [] { return std::make_unique<Attesa_senza_utente>(); };
            Documento_fattura d;
            if (!d.Apri())
                ::_exit(3);
            Conferma_fattura c(d);
            char via_libera = 0;
            if (::read(via[0], &via_libera, 1) != 1)
                ::_exit(4);
            for (int i = 0; i < per_stazione; ++i) {
                fatturaTipo(d, a.e);
                if (!c.Salva())
                    ::_exit(rinuncia_attesa ? 8 : 6);
                if (Genera_file_fattura(c.record, QStringLiteral("TD01")).progressivo.isEmpty())
                    ::_exit(rinuncia_attesa ? 8 : 7);
            }
            ::_exit(rinuncia_attesa ? 8 : 0);
        }
    }
    ::close(via[0]);
    EXPECT_EQ(::write(via[1], "xx", 2), 2);
    ::close(via[1]);
    for (pid_t f : figli) {
        int st = 0;
        ::waitpid(f, &st, 0);
        ASSERT_TRUE(WIFEXITED(st)) << st;
        EXPECT_NE(WEXITSTATUS(st), 8) << "a workstation gave up in the lock window";
        EXPECT_EQ(WEXITSTATUS(st), 0);
    }
    std::set<int> numeri;
    std::set<QString> codici;
    std::set<int> contatori;
    a.e.fatture.Refresh();
    for (uint32_t r = 1; r <= a.e.fatture.RecCount(); ++r) {
        a.e.fatture.Go(r);
        numeri.insert(a.e.fatture.GetLong("NUMERO"));
        const QString file_pa = a.e.fatture.GetTrimString("FILE_PA");
        ASSERT_EQ(file_pa.size(), 14) << "invoice " << a.e.fatture.GetLong("NUMERO");
        codici.insert(file_pa.left(5));
        contatori.insert(file_pa.mid(6, 8).toInt());
        EXPECT_TRUE(QFile::exists(fileXml(file_pa.left(5)))) << file_pa.toStdString();
    }
    EXPECT_EQ(numeri.size(), size_t(2 * per_stazione + 1));
    EXPECT_EQ(codici.size(), size_t(2 * per_stazione + 1));
    ASSERT_EQ(contatori.size(), size_t(2 * per_stazione + 1));
    // The counter stands at the last code taken.
    Tabella aut{QStringLiteral("TAB_AUT")};
    apriTabella(aut, aut.Nome());
    aut.Go(1);
    EXPECT_DOUBLE_EQ(aut.GetDouble("N_FATXML"), *contatori.rbegin());
}

// "Netto a pagare" of the print, worked by hand: the total less the down
// payment (under split payment the VAT the customer pays to the State)
// and less the withholding.
//   split payment: A3 2 x 500.00 = 1,000.00 + VAT 22 % 220.00 = 1,220.00,
//     less the VAT 220.00: 1,000.00
//   ordinary: A1 10 x 9.50 and A2 3 x 20.00 less 5 %, 10 % off: 160.74
TEST(UsciteFattura, NetToPayOfThePrint)
{
    struct Caso
    {
        const char *nome;
        int ssss;
        const char *totale, *a_pagare;
    };
    for (const Caso &k : {Caso{"split payment", 8, "1.220,00", "1.000,00"}, Caso{"ordinary", 7, "160,74", "160,74"}}) {
        SCOPED_TRACE(k.nome);
        Ambiente_uscite a;
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        Conferma_fattura c(d);
        Uscite_fattura u;
        u.stampa.genera_pdf_sempre = true;
        c.uscite = [&] { Esegui_uscite_fattura(d, c, u); };
        if (k.ssss == 7) {
            fatturaTipo(d, a.e);
        } else {
            d.Nuovo();
            d.testata.data = QDate(2025, 3, 10);
            ASSERT_TRUE(d.RicercaTabella(2025));
            ASSERT_TRUE(d.Applica_causale(int(a.e.fattura), false));
            d.testata.causale = int(a.e.fattura);
            ASSERT_TRUE(d.Applica_cliente(1, k.ssss));
            d.testata.eseiva = d.cliente.esenzione;
            d.testata.deposito = 2;
            d.testata.pagamento = int(a.e.ricevute);
            Nuova_riga_fattura r;
            r.articolo = QStringLiteral("A3");
            r.qta = 2;
            r.prezzo = 500;
            r.prezzo_dato = true;
            ASSERT_TRUE(d.Aggiungi_riga(r));
        }
        ASSERT_TRUE(c.Salva()) << a.servizi.prompts.texts().join(u'|').toStdString();
        ASSERT_TRUE(QFile::exists(u.file_pdf)) << a.servizi.prompts.texts().join(u'|').toStdString();
        const QString t = Testo_pdf(u.file_pdf);
        EXPECT_TRUE(t.contains(QString::fromLatin1(k.totale))) << t.toStdString();
        EXPECT_TRUE(t.contains(
            QRegularExpression(QStringLiteral("Netto a pagare\\s+") + QRegularExpression::escape(k.a_pagare))))
            << t.toStdString();
    }
}

// A workstation killed between the posting of a save and its e-invoice
// file: the next start names the invoice and, on Yes, writes its file; an
// invoice with its file is not named; No writes nothing.
TEST(UsciteFattura, AnInvoiceLeftWithoutItsXmlIsNamedAtTheNextStart)
{
    Ambiente_uscite a;
    {
        Documento_fattura d;
        ASSERT_TRUE(d.Apri());
        Conferma_fattura c(d);
        Uscite_fattura u;
        c.uscite = [&] { Esegui_uscite_fattura(d, c, u); };
        fatturaTipo(d, a.e);
        ASSERT_TRUE(c.Salva());
        ASSERT_FALSE(u.file.progressivo.isEmpty()) << a.servizi.prompts.texts().join(u'|').toStdString();
    }
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        Documento_fattura d;
        if (!d.Apri())
            ::_exit(3);
        Conferma_fattura c(d);
        c.uscite = [] { ::kill(::getpid(), SIGKILL); };
        fatturaTipo(d, a.e);
        c.Salva();
        ::_exit(4);
    }
    int st = 0;
    ::waitpid(figlio, &st, 0);
    ASSERT_TRUE(WIFSIGNALED(st)) << st;
    EXPECT_EQ(Recupera_registrazioni_interrotte(Sessione_corrente().Area_1), 0);
    const uint32_t senza = a.e.fatture.RecCount();
    a.e.fatture.Refresh();
    a.e.fatture.Go(senza);
    ASSERT_EQ(a.e.fatture.GetLong("NUMERO"), 122);
    EXPECT_TRUE(a.e.fatture.GetTrimString("FILE_PA").isEmpty());

    const std::vector<Fattura_senza_xml> elenco = Fatture_senza_file_xml();
    ASSERT_EQ(elenco.size(), 1u);
    EXPECT_EQ(elenco[0].record, senza);
    EXPECT_EQ(elenco[0].numero, 122);
    const QString domanda = QStringLiteral("ATTENZIONE !\n\nFatture senza il file XML della Fattura Elettronica : "
                                           "1\n\nFattura n° 122 del 10.03.2025\n\nGenerare ora i file XML ?");
    a.servizi.prompts.answers = {7};
    EXPECT_EQ(Recupera_file_xml_mancanti(), 0);
    EXPECT_EQ(a.servizi.prompts.texts(), QStringList{domanda});
    EXPECT_EQ(Fatture_senza_file_xml().size(), 1u);

    a.servizi.prompts.calls.clear();
    a.servizi.prompts.answers = {6};
    EXPECT_EQ(Recupera_file_xml_mancanti(), 1) << a.servizi.prompts.texts().join(u'|').toStdString();
    a.e.fatture.Refresh();
    a.e.fatture.Go(senza);
    const QString file_pa = a.e.fatture.GetTrimString("FILE_PA");
    ASSERT_EQ(file_pa.size(), 14);
    const QString xml = fileXml(file_pa.left(5));
    ASSERT_TRUE(QFile::exists(xml));
    EXPECT_EQ(Errori_schema(xml).toStdString(), "");
    EXPECT_TRUE(Valori_xml(xml, QStringLiteral("Numero")).contains(QStringLiteral("122")));
    EXPECT_TRUE(Fatture_senza_file_xml().empty());
    a.servizi.prompts.calls.clear();
    EXPECT_EQ(Recupera_file_xml_mancanti(), 0);
    EXPECT_TRUE(a.servizi.prompts.texts().isEmpty());
}

// The company's documents folder cannot be made (a file holds its name):
// the invoice is saved, the PDF and the XML folders are told with the path
// reached, and the e-invoice writer adds no message of its own.
TEST(UsciteFattura, ADocumentsFolderThatCannotBeMadeIsTold)
{
    Ambiente_uscite a;
    const QString ditta = QDir(Sessione_corrente().Area_xmlpdf).filePath(QStringLiteral("01987654322"));
    scrivi(ditta, "non una cartella");
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    Uscite_fattura u;
    u.stampa.genera_pdf_sempre = true;
    c.uscite = [&] { Esegui_uscite_fattura(d, c, u); };
    fatturaTipo(d, a.e);
    ASSERT_TRUE(c.Salva());
    EXPECT_TRUE(u.file_pdf.isEmpty());
    EXPECT_TRUE(u.file.progressivo.isEmpty());
    const QString percorso = QDir::toNativeSeparators(ditta);
    EXPECT_EQ(
        a.servizi.prompts.texts(),
        (QStringList{
            QStringLiteral("ATTENZIONE !\n\nErrore di creazione della cartella dei Documenti in PDF\n\n") + percorso +
                QStringLiteral("\n\nL'errore non permette di generare il file di stampa, "
                               "l'eventuale\nFattura Elettronica XML e se selezionato l'invio della "
                               "Email."),
            QStringLiteral("ATTENZIONE !\n\nErrore di creazione della cartella dei Documenti in XML\n\n") + percorso +
                QStringLiteral("\n\nL'errore non permette di generare il Documento Elettronico "
                               "XML\ne se selezionato l'invio della Email.")}));
    a.e.fatture.Refresh();
    a.e.fatture.Go(c.record);
    EXPECT_EQ(a.e.fatture.GetLong("NUMERO"), 121);
}

// The shipped template prints both line discounts and wraps a long
// description inside its column. By hand: A2 3 x 20.00 less 5 % and 10 %:
// 60.00 x 0.95 x 0.90 = 51.30.
TEST(UsciteFattura, TheTemplatePrintsBothDiscountsAndWrapsLongDescriptions)
{
    Ambiente_uscite a;
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    Uscite_fattura u;
    u.stampa.genera_pdf_sempre = true;
    c.uscite = [&] { Esegui_uscite_fattura(d, c, u); };
    d.Nuovo();
    d.testata.data = QDate(2025, 3, 10);
    ASSERT_TRUE(d.RicercaTabella(2025));
    ASSERT_TRUE(d.Applica_causale(int(a.e.fattura), false));
    d.testata.causale = int(a.e.fattura);
    ASSERT_TRUE(d.Applica_cliente(1, 7));
    d.testata.eseiva = d.cliente.esenzione;
    d.testata.deposito = 2;
    d.testata.pagamento = int(a.e.ricevute);
    Nuova_riga_fattura lunga;
    lunga.articolo = QStringLiteral("A1");
    lunga.desc = QStringLiteral("VITE TRUCIOLARE TESTA SVASATA 6X40 CONFEZIONE RISPARMIO FINITURA ZINCATA BIANCA");
    lunga.qta = 10;
    lunga.prezzo = 9.5;
    lunga.prezzo_dato = true;
    ASSERT_TRUE(d.Aggiungi_riga(lunga));
    Nuova_riga_fattura sconti;
    sconti.articolo = QStringLiteral("A2");
    sconti.qta = 3;
    sconti.prezzo = 20;
    sconti.sconto1 = 5;
    sconti.sconto2 = 10;
    sconti.prezzo_dato = true;
    ASSERT_TRUE(d.Aggiungi_riga(sconti));
    ASSERT_TRUE(c.Salva()) << a.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_TRUE(QFile::exists(u.file_pdf)) << a.servizi.prompts.texts().join(u'|').toStdString();
    const QString t = Testo_pdf(u.file_pdf);
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("\\s5\\+10\\s+51,30")))) << t.toStdString();
    // The description's end is on a line of its own, not run into the unit.
    const QStringList righe = t.split(u'\n');
    const auto fine =
        std::find_if(righe.begin(), righe.end(), [](const QString &r) { return r.contains(QStringLiteral("BIANCA")); });
    ASSERT_NE(fine, righe.end()) << t.toStdString();
    EXPECT_FALSE(fine->contains(QStringLiteral("PZ"))) << fine->toStdString();
    EXPECT_FALSE(fine->contains(QStringLiteral("95,00"))) << fine->toStdString();
}

// The print through a template of its own: each line prints the article
// it took (RECART), even when the article was coded anew while the invoice
// was on screen; the payment terms carry the down payment's cash kind
// (once, on a reprint too); the goods discount ends with its VAT code, on a
// reprint with its description.
TEST(UsciteFattura, ThePrintFindsLinesByRecordAndNamesTheCashKind)
{
    Ambiente_uscite a;
    const QString modello = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("FATTURA_PROVA.rtm"));
    {
        QFile out(modello);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<report title=\"Fattura\" pipeline=\"PP_STAMPA\">"
                  "<pipeline name=\"PP_STAMPA\" fields=\"ARTICOLO\"/>"
                  "<pipeline name=\"PP_ARTICOLI\" fields=\"DESC\"/>"
                  "<band kind=\"title\" height=\"12\">"
                  "<label name=\"LBS_TIPOPAG\" w=\"150\" h=\"5\"><text>x</text></label>"
                  "<label name=\"LBS_DSCONTOMERCE\" y=\"6\" w=\"150\" h=\"5\"><text>x</text></label></band>"
                  "<band kind=\"detail\" height=\"6\">"
                  "<field name=\"DB_ART\" w=\"30\" h=\"5\" pipeline=\"PP_STAMPA\" field=\"ARTICOLO\"/>"
                  "<field name=\"DB_DESC\" x=\"40\" w=\"80\" h=\"5\" pipeline=\"PP_ARTICOLI\" field=\"DESC\"/>"
                  "</band></report>");
    }
    {
        QFile ini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("FATTURA.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Modello]\r\nModulo=%1\r\n").arg(modello).toUtf8());
    }
    Tabella tpa;
    apriTabella(tpa, QStringLiteral("TAB_TPA"));
    aggiungi(tpa, {{"CODICE", QStringLiteral("CO")}, {"DESC", QStringLiteral("CONTANTI")}});
    tpa.Close();
    modifica(a.e.tab_mag, 1, {{"SCO_MERCE", QStringLiteral("22")}});
    a.e.tab_mag.Unlock(0);
    modifica(a.e.tab_iva, 1, {{"DESCRIZION", QStringLiteral("IVA 22%")}});
    a.e.tab_iva.Unlock(0);

    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    Uscite_fattura u;
    u.stampa.pagamento = QStringLiteral("RIBA 30/60");
    c.uscite = [&] { Esegui_uscite_fattura(d, c, u); };
    fatturaTipo(d, a.e);
    // 20.00 paid down in cash, the kind given with it.
    d.testata.acconto = 20;
    d.testata.tipopagcas = QStringLiteral("CO");
    c.pagamento_cassa_dato = true;
    // A1 is coded anew by another workstation before the save.
    modifica(a.e.articoli, 1, {{"CODICE", QStringLiteral("VITE-6X40")}});
    a.e.articoli.Unlock(0);
    ASSERT_TRUE(c.Salva()) << a.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(stampe.testi.size(), 1);
    EXPECT_TRUE(stampe.testi.at(0).contains(QRegularExpression(QStringLiteral("A1\\s+VITE 6X40"))))
        << stampe.testi.at(0).toStdString();
    EXPECT_TRUE(stampe.testi.at(0).contains(QRegularExpression(QStringLiteral("A2\\s+BULLONE M8"))));
    EXPECT_TRUE(stampe.testi.at(0).contains(QStringLiteral("RIBA 30/60 ( CONTANTI )\n")));

    // The reprint of the stored invoice.
    ASSERT_TRUE(d.Carica_record(c.record));
    Stampa_fattura st;
    st.ristampa = true;
    Descrizioni_stampa(d, st);
    Totali_fattura t = d.Totale_documento();
    t.sconto_merce = 5;
    Stampa_documento_fattura(d, t, c.record, st);
    ASSERT_EQ(stampe.testi.size(), 2);
    const QString testo = stampe.testi.at(1);
    EXPECT_TRUE(testo.contains(QStringLiteral("RIBA 30/60 ( CONTANTI )\n"))) << testo.toStdString();
    // The reprint names the goods discount's VAT code by its description.
    EXPECT_TRUE(testo.contains(QStringLiteral("Sconto Incondizionato Merce : € 5,00 IVA 22%\n")))
        << testo.toStdString();
    // The invoice's own print of the same totals names the code.
    st.ristampa = false;
    Stampa_documento_fattura(d, t, c.record, st);
    ASSERT_EQ(stampe.testi.size(), 3);
    EXPECT_TRUE(stampe.testi.at(2).contains(QStringLiteral("Sconto Incondizionato Merce : € 5,00 22\n")))
        << stampe.testi.at(2).toStdString();
}

// The report's header pipeline carries the invoice's extra data after its
// own fields: the causal notes of FATALT print beside the number.
TEST(UsciteFattura, TheHeaderOfThePrintCarriesTheExtraData)
{
    Ambiente_uscite a;
    const QString modello = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("FATTURA_PROVA.rtm"));
    {
        QFile out(modello);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("<report title=\"Fattura\" pipeline=\"PP_STAMPA\">"
                  "<pipeline name=\"PP_STAMPA\" fields=\"ARTICOLO\"/>"
                  "<pipeline name=\"PP_FATTURE\" fields=\"NUMERO NOTECAU1\"/>"
                  "<band kind=\"title\" height=\"12\">"
                  "<field name=\"DB_NUM\" w=\"30\" h=\"5\" pipeline=\"PP_FATTURE\" field=\"NUMERO\"/>"
                  "<field name=\"DB_NOTE\" x=\"40\" w=\"120\" h=\"5\" pipeline=\"PP_FATTURE\" "
                  "field=\"NOTECAU1\"/></band>"
                  "<band kind=\"detail\" height=\"6\">"
                  "<field name=\"DB_ART\" w=\"30\" h=\"5\" pipeline=\"PP_STAMPA\" field=\"ARTICOLO\"/>"
                  "</band></report>");
    }
    {
        QFile ini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("FATTURA.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Modello]\r\nModulo=%1\r\n").arg(modello).toUtf8());
    }
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());
    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    Uscite_fattura u;
    c.uscite = [&] { Esegui_uscite_fattura(d, c, u); };
    fatturaTipo(d, a.e);
    d.testata.notecau[0] = QStringLiteral("CONSEGNA AL PIANO TERRA");
    ASSERT_TRUE(c.Salva()) << a.servizi.prompts.texts().join(u'|').toStdString();
    ASSERT_EQ(stampe.testi.size(), 1);
    EXPECT_TRUE(stampe.testi.at(0).contains(
        QRegularExpression(QString::number(c.numero) + QStringLiteral("\\s+CONSEGNA AL PIANO TERRA"))))
        << stampe.testi.at(0).toStdString();
}

// The eco contribution of A1 (10 x 0.15 = 1.50, its code at 22 %) and a
// ".1" charge of 10.00 at 22 % on the invoice of fatturaTipo: by hand
//   22 %: goods 85.50, charges 10.00, eco 1.50, taxable 97.00, VAT 21.34
//   10 %: goods 51.30, VAT 5.13
//   charges (TSPE) 10.00 without the eco contribution; taxable 148.30,
//   total 174.77.
// The save stores them, its print and a reprint of the stored invoice show
// the same figures: each slot's charges without its eco column, which
// prints apart (before VAT).
TEST(UsciteFattura, TheChargesLeaveTheEcoContributionOutOnTheSaveAndEveryPrint)
{
    Ambiente_uscite a;
    Tabella artvar, modelli(QStringLiteral("MODELLI"));
    apriTabella(artvar, QStringLiteral("ARTVAR"));
    aggiungi(artvar, {{"CODICE", QStringLiteral("ECO")},
                      {"DESC", QStringLiteral("CONTRIBUTO AMBIENTALE")},
                      {"ALIQUOTA", QStringLiteral("22")},
                      {"PREZZO", 0.15},
                      {"MMCC_RICAV", 60},
                      {"SSSS_RICAV", 4}});
    artvar.Close();
    apriTabella(modelli, modelli.Nome());
    aggiungi(modelli, {{"NOME", QStringLiteral("FATTURA")}, {"DESC", QStringLiteral("Fattura cliente")}});
    modelli.Close();
    modifica(a.e.tab_mag, 1, {{"CODICEECO", QStringLiteral("ECO")}});
    a.e.tab_mag.Unlock(0);
    modifica(a.e.clienti, 1, {{"GRUPPO", QStringLiteral("EC")}});
    a.e.clienti.Unlock(0);
    // One row per label: its name without "LBS_", then its text.
    const char *const nomi[] = {"TSPE", "TSPE1", "TSPE2", "TECO", "TECO1", "TECO2", "TIMP1", "TOTGEN"};
    const QString modello = QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("FATTURA_ECO.rtm"));
    {
        QByteArray xml = "<report title=\"Fattura\" pipeline=\"PP_STAMPA\"><band kind=\"title\" height=\"60\">";
        int y = 0;
        for (const char *n : nomi) {
            y += 6;
            xml += QStringLiteral("<label name=\"N_%1\" y=\"%2\" w=\"30\" h=\"5\"><text>%1</text></label>"
                                  "<label name=\"LBS_%1\" x=\"40\" y=\"%2\" w=\"60\" h=\"5\"><text>x</text></label>")
                       .arg(QString::fromLatin1(n))
                       .arg(y)
                       .toUtf8();
        }
        xml += "</band></report>";
        QFile out(modello);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(xml);
    }
    {
        QFile ini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("FATTURA.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Modello]\r\nModulo=%1\r\nDevice=0\r\nDialogo=1\r\n").arg(modello).toUtf8());
    }
    QTemporaryDir cartella;
    Stampe_pdf stampe(cartella.path());

    Documento_fattura d;
    ASSERT_TRUE(d.Apri());
    Conferma_fattura c(d);
    Uscite_fattura u;
    c.uscite = [&] { Esegui_uscite_fattura(d, c, u); };
    fatturaTipo(d, a.e);
    // As the line entry leaves it.
    Tabella &b = d.Buffer();
    b.GoTop();
    b.ReplaceDouble("IMPOECO", 1.50);
    b.Commit();
    Nuova_riga_fattura spesa;
    spesa.tipo = QStringLiteral("V");
    spesa.articolo = QStringLiteral(".1");
    spesa.desc = QStringLiteral("TRASPORTO");
    spesa.iva = QStringLiteral("22");
    spesa.importo = 10;
    ASSERT_TRUE(d.Aggiungi_riga(spesa));
    ASSERT_TRUE(c.Salva()) << a.servizi.prompts.texts().join(u'|').toStdString();

    a.e.fatture.Refresh();
    a.e.fatture.Go(c.record);
    EXPECT_DOUBLE_EQ(a.e.fatture.GetDouble("TSPE"), 10.00);
    EXPECT_DOUBLE_EQ(a.e.fatture.GetDouble("TECO"), 1.50);
    EXPECT_DOUBLE_EQ(a.e.fatture.GetDouble("TIMP"), 148.30);
    EXPECT_DOUBLE_EQ(a.e.fatture.GetDouble("TGEN"), 174.77);

    Selezione_ristampa s;
    s.numero_iniziale = s.numero_finale = int(a.e.fatture.GetLong("NUMERO"));
    Documento_fattura r(QStringLiteral("_FATMRS"));
    ASSERT_TRUE(r.Apri());
    EXPECT_EQ(Ristampa_documenti(r, s, nullptr), 1) << a.servizi.prompts.texts().join(u'|').toStdString();

    const QStringList attese{"TSPE 10,00", "TSPE1 10,00", "TSPE2",       "TECO 1,50",
                             "TECO1 1,50", "TECO2",       "TIMP1 97,00", "TOTGEN 174,77"};
    ASSERT_EQ(stampe.testi.size(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i == 0 ? "la stampa della conferma" : "la ristampa");
        QStringList righe;
        for (const QString &riga : stampe.testi.at(i).split(u'\n'))
            if (!riga.simplified().isEmpty())
                righe << riga.simplified();
        EXPECT_EQ(righe.join(QStringLiteral(" | ")), attese.join(QStringLiteral(" | ")))
            << stampe.testi.at(i).toStdString();
    }
}
