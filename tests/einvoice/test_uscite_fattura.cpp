// What a saved invoice leaves behind: the print through its model with the
// PDF copy read back with pdftotext (totals worked by hand), the stored
// attachments and the e-invoice embedding them, validated offline, a
// removed attachment deleted at the save, the F11 mail of the PDF to a
// real SMTP server, and an output that cannot run leaving the saved
// invoice as it is.

#include "einvoice/uscite_fattura.h"

#include "lib/documenti/cartelle_documenti.h"
#include "lib/documenti/fattura_documento.h"
#include "lib/documenti/fattura_registrazione.h"
#include "lib/interfaccia/posta.h"
#include "platform/report/report.h"

#include "../lib/documenti/fattura_fixture.h"
#include "fattura_xml_fixture.h"
#include "support/smtp_raccolta.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <tuple>

using namespace vorn;
using namespace vorn::test;

namespace {

QString testoPdf(const QString &file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct Ambiente_uscite : Ambiente_fattura, Dati_conferma
{
    Dati_fattura &e = dati;
    report::Report::DeviceHook vecchio;
    int stampe = 0;

    Ambiente_uscite() : Dati_conferma(dati)
    {
        modifica(e.causali, e.fattura, {{"TIPOCAU", QStringLiteral("TD01")}});
        e.causali.Unlock(0);
        QFile ini(QDir(Area_comune_2).filePath(QStringLiteral("FATTURA.ini")));
        EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[Modello]\r\nModulo=%1/models/FATTURA_CLIENTE.rtm\r\nDevice=0\r\nDialogo=1\r\n")
                      .arg(QStringLiteral(VORN_SOURCE_DIR))
                      .toUtf8());
        ini.close();
        Area_xmlpdf = AreaDiLavoro::q(area_path() / "XMLPDF");
        QDir().mkpath(Area_xmlpdf);
        Partita_iva_ditta = QStringLiteral("01987654322");
        Data_nuovo_tracciato_xml.clear();
        vecchio = report::Report::setDeviceHook([this](report::Report &, const report::PageList &, const QString &) {
            ++stampe;
            return true;
        });
    }
    ~Ambiente_uscite()
    {
        report::Report::setDeviceHook(vecchio);
        Area_xmlpdf.clear();
        Partita_iva_ditta.clear();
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
    const QString t = testoPdf(u.file_pdf);
    EXPECT_TRUE(t.contains(QStringLiteral("FATTURA N. 121 DEL 10.03.2025"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("RIBA 30/60")));
    // The VAT summary by rate and the totals.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("85,50\\s+18,81")))) << t.toStdString();
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("51,30\\s+5,13"))));
    for (const char *v : {"152,00", "15,20", "136,80", "23,94", "160,74"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(v))) << v;
    // Two bank receipts of 160.74 / 2 = 80.37, due 30 and 60 days on.
    EXPECT_TRUE(t.contains(QRegularExpression(QStringLiteral("Scadenze\\s+\\S+ € 80,37\\s+\\S+ € 80,37"))))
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
    EXPECT_TRUE(testoPdf(u.file_pdf).contains(QStringLiteral("160,74")));
}

// F11: the PDF copy by e-mail (with the courtesy name) and by certified
// mail, both received by the server with the copy attached.
TEST(UsciteFattura, F11MailsThePdfByMailAndCertifiedMail)
{
    Raccolta_smtp server;
    ASSERT_GT(server.porta, 0);
    Ambiente_uscite a;
    Cartella_programma = AreaDiLavoro::q(a.area_path());
    for (Impostazioni_posta *p : {&Posta_smtp, &Posta_pec}) {
        *p = Impostazioni_posta();
        p->Server = QStringLiteral("127.0.0.1");
        p->Porta = server.porta;
    }
    Posta_smtp.Email = QStringLiteral("vendite@bellini.it");
    Posta_pec.Email = QStringLiteral("bellini@pec.it");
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
    Posta_smtp = Posta_pec = Impostazioni_posta();
    Cartella_programma.clear();
}

// Outputs that cannot run: without the documents area the invoice is
// saved, no PDF, no XML, and F11 says plainly that no mail went out.
TEST(UsciteFattura, WithoutTheDocumentsAreaTheSavedInvoiceStaysAndSaysSo)
{
    Ambiente_uscite a;
    Area_xmlpdf.clear();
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
