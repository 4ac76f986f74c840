// The reprint of stored transport documents through the run the invoices
// use: a customer document printed as its archived PDF reads (pdftotext),
// the archive left as it is, with the stored totals after a VAT rate
// changed; the other side's documents skipped without a word; the suppliers' side without the payment check; a refused
// document asked, and a run with nothing left told.
#include "lib/vendite/ristampa_documenti.h"

#include "../documenti/ddt_fixture.h"
#include "lib/archivi/sessione.h"
#include "lib/vendite/ddt_documento.h"
#include "support/stampe_pdf.h"

#include <QCryptographicHash>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

namespace {

struct Ambiente_ristampa_ddt : Ambiente_ddt
{
    QTemporaryDir cartella;
    QString xmlpdf;
    Tabella modelli{QStringLiteral("MODELLI")};

    Ambiente_ristampa_ddt()
    {
        xmlpdf = AreaDiLavoro::q(area.home / "xmlpdf");
        QDir().mkpath(xmlpdf);
        Aree_lavoro a;
        a.dati = AreaDiLavoro::q(area.aree.data);
        a.comune1 = AreaDiLavoro::q(area.aree.common1);
        a.comune2 = AreaDiLavoro::q(area.aree.common2);
        a.xmlpdf = xmlpdf;
        Sessione_corrente().Imposta_aree_lavoro(a);
        Sessione_corrente().Imposta_area_corrente(AreaDiLavoro::q(area.anno()), AreaDiLavoro::q(area.ditta));
        Sessione_corrente().Partita_iva_ditta = QStringLiteral("01234567890");
        apriTabella(modelli, modelli.Nome());
        aggiungi(modelli, {{"NOME", QStringLiteral("DDT")}, {"DESC", QStringLiteral("Documento di trasporto")}});
        modelli.Unlock(0);
        EXPECT_TRUE(Modello_stampa(QStringLiteral("DDT"), QStringLiteral("DDT.rtm")));
    }
    ~Ambiente_ristampa_ddt() { Sessione_corrente().Partita_iva_ditta.clear(); }

    // A supplier return: A2 x1 at 20.00, no payment terms.
    static void reso_a2(Documento_trasporto &d, const Dati_ddt &e, const QDate &data)
    {
        d.Nuovo();
        ASSERT_TRUE(d.Applica_causale(int(e.reso)));
        d.testata.data = data;
        d.testata.mmcc = 40;
        d.testata.ssss = 3;
        d.testata.pagamento = 0;
        d.testata.depuscita = 1;
        Nuova_riga_ddt r;
        r.articolo = QStringLiteral("A2");
        r.qta = 1;
        r.prezzo = 20;
        ASSERT_TRUE(d.Aggiungi_riga(r));
    }
};

QString ultimo(const Ambiente_ddt &e)
{
    const QStringList t = e.servizi.prompts.texts();
    return t.isEmpty() ? QString() : t.last();
}

QByteArray Impronta(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

} // namespace

// Number 42 of 10.03.2025 saved and printed with its PDF copy; the reprint
// of the customers' side prints the same text, writes no PDF and skips the
// supplier's return.
TEST(RistampaDdt, TheReprintReadsAsTheArchivedDocument)
{
    Ambiente_ristampa_ddt e;
    Stampe_pdf stampe(e.cartella.path());
    QString archivio;
    {
        Documento_trasporto d;
        ASSERT_TRUE(d.Apri());
        d.genera_pdf = true;
        Ambiente_ddt::vendita_a1_a2(d, e);
        ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
        ASSERT_EQ(d.testata.numero, 42);
        ASSERT_TRUE(d.Stampa_documento(true));
        archivio = d.file_pdf;
        Ambiente_ristampa_ddt::reso_a2(d, e, QDate(2025, 3, 11));
        ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
        d.Chiudi();
    }
    ASSERT_FALSE(archivio.isEmpty());
    const QString atteso = Testo_pdf(archivio);
    ASSERT_TRUE(atteso.contains(QStringLiteral("42"))) << atteso.toStdString();
    const QByteArray impronta = Impronta(archivio);
    const qsizetype prima = stampe.testi.size();
    const qsizetype domande = e.servizi.prompts.calls.size();

    // The form's buffer and summary stay free: a reprint has its own.
    Documento_trasporto modulo;
    ASSERT_TRUE(modulo.Apri());
    Documento_trasporto r(QStringLiteral("_BOLMRS"), QStringLiteral("_CLIDARDB"));
    ASSERT_TRUE(r.Apri());
    Selezione_ristampa s;
    EXPECT_EQ(Ristampa_documenti(r, Genere_ddt(r, false), s, nullptr), 1) << ultimo(e).toStdString();
    ASSERT_EQ(stampe.testi.size(), prima + 1);
    EXPECT_EQ(stampe.testi.last(), atteso);
    EXPECT_EQ(e.servizi.prompts.calls.size(), domande) << ultimo(e).toStdString();
    // Nothing written back, nobody holds the header.
    EXPECT_EQ(Impronta(archivio), impronta);
    e.bolle.Refresh();
    EXPECT_TRUE(e.bolle.Rlock(1));
    e.bolle.Unlock(1);

    // The suppliers' side: the return only, without a payment check.
    EXPECT_EQ(Ristampa_documenti(r, Genere_ddt(r, true), s, nullptr), 1) << ultimo(e).toStdString();
    ASSERT_EQ(stampe.testi.size(), prima + 2);
    EXPECT_TRUE(stampe.testi.last().contains(QStringLiteral("FERRAMENTA SPA"))) << stampe.testi.last().toStdString();
    EXPECT_FALSE(stampe.testi.last().contains(QStringLiteral("A1")));
    r.Chiudi();
    modulo.Chiudi();
}

// A VAT rate changed after the document was issued: the reprint prints the
// stored totals (22 % on 25.65 less 5 % = 24.37 and 5.36, 10 % on 38.00 and
// 3.80: 62.37 + 9.16 = 71.53), not the amounts the new rate would give
// (68.61), and reads as the archived PDF.
TEST(RistampaDdt, TheReprintKeepsTheStoredTotals)
{
    Ambiente_ristampa_ddt e;
    Stampe_pdf stampe(e.cartella.path());
    QString archivio;
    {
        Documento_trasporto d;
        ASSERT_TRUE(d.Apri());
        d.genera_pdf = true;
        Ambiente_ddt::vendita_a1_a2(d, e);
        ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
        ASSERT_TRUE(d.Stampa_documento(true));
        archivio = d.file_pdf;
        d.Chiudi();
    }
    const QString atteso = Testo_pdf(archivio);
    ASSERT_TRUE(atteso.contains(QStringLiteral("71,53"))) << atteso.toStdString();
    ASSERT_TRUE(atteso.contains(QStringLiteral("9,16")));
    Tabella iva(QStringLiteral("TAB_IVA"));
    apriTabella(iva, iva.Nome());
    modifica(iva, 1, {{"ALIQUOTA", 10}});
    iva.Close();
    Documento_trasporto r(QStringLiteral("_BOLMRS"), QStringLiteral("_CLIDARDB"));
    ASSERT_TRUE(r.Apri());
    const qsizetype prima = stampe.testi.size();
    EXPECT_EQ(Ristampa_documenti(r, Genere_ddt(r, false), Selezione_ristampa{}, nullptr), 1) << ultimo(e).toStdString();
    ASSERT_EQ(stampe.testi.size(), prima + 1);
    EXPECT_EQ(stampe.testi.last(), atteso);
    EXPECT_FALSE(stampe.testi.last().contains(QStringLiteral("68,61")));
    r.Chiudi();
}

// A customer document whose payment code is 0 is asked about; kept out,
// nothing is left to print and the run says so.
TEST(RistampaDdt, ACustomerDocumentWithoutPaymentIsAsked)
{
    Ambiente_ristampa_ddt e;
    Stampe_pdf stampe(e.cartella.path());
    {
        Documento_trasporto d;
        ASSERT_TRUE(d.Apri());
        Ambiente_ddt::vendita_a1_a2(d, e);
        ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
        d.Chiudi();
    }
    modifica(e.bolle, 1, {{"PAGAMENTO", 0}});
    e.bolle.Unlock(0);
    Documento_trasporto r(QStringLiteral("_BOLMRS"), QStringLiteral("_CLIDARDB"));
    ASSERT_TRUE(r.Apri());
    e.servizi.prompts.answers.push_back(7); // not abandoned
    EXPECT_EQ(Ristampa_documenti(r, Genere_ddt(r, false), Selezione_ristampa{}, nullptr), 0);
    const QStringList t = e.servizi.prompts.texts();
    ASSERT_GE(t.size(), 2);
    EXPECT_EQ(t.at(t.size() - 2), QStringLiteral("ATTENZIONE !\n\nDocumento n° 42 del 10.03.2025\n\nCausale : 1 - DDT "
                                                 "VENDITA\nTipo di Pagamento : 0\nPagamento inesistente in Tabella."
                                                 "\n\nDocumento non considerato.\n\nAbbandonare la ristampa ?"));
    EXPECT_EQ(t.last(),
              QStringLiteral("ATTENZIONE !\n\nDocumenti inesistenti.\n\nImpossibile effettuare la ristampa."));
    EXPECT_TRUE(stampe.testi.isEmpty());
    r.Chiudi();
}

// The payment terms and who entered the document on a template that has
// their label and field: the customer's reprint names the terms, the supplier's
// (its payment code kept in the archive) does not; neither names who
// entered it.
TEST(RistampaDdt, PaymentTermsOnlyForCustomersAndNoEnteringUser)
{
    Ambiente_ristampa_ddt e;
    QFile origine(QStringLiteral(VORN_SOURCE_DIR "/models/DDT.rtm"));
    ASSERT_TRUE(origine.open(QIODevice::ReadOnly));
    QByteArray rtm = origine.readAll();
    const QByteArray totale = "<label name=\"LBS_TOTGEN\"";
    ASSERT_TRUE(rtm.contains(totale));
    rtm.replace(totale,
                "<label name=\"LBS_TIPOPAG\" x=\"0\" y=\"29\" w=\"100\" h=\"5\"/>\n"
                "  <field name=\"DB_TERMINI\" x=\"100\" y=\"29\" w=\"80\" h=\"5\" pipeline=\"PP_CONDPAG\" "
                "field=\"PAGAMENTO\"/>\n"
                "  <label name=\"LBS_UTEINS\" x=\"0\" y=\"34\" w=\"100\" h=\"5\"><text>NESSUNO</text></label>\n  " +
                    totale);
    const QString file = e.cartella.filePath(QStringLiteral("DDT_TERMINI.rtm"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(rtm);
        QFile ini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("DDT.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[Modello]\r\nModulo=" + file + "\r\nDevice=0\r\nDialogo=1\r\n").toUtf8());
    }
    Stampe_pdf stampe(e.cartella.path());
    {
        Documento_trasporto d;
        ASSERT_TRUE(d.Apri());
        Ambiente_ddt::vendita_a1_a2(d, e);
        ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
        Ambiente_ristampa_ddt::reso_a2(d, e, QDate(2025, 3, 11));
        ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
        d.Chiudi();
    }
    for (uint32_t r : {1u, 2u})
        modifica(e.bolle, r, {{"PAGAMENTO", int(e.ricevute)}, {"N_REGISTRA", -1}});
    e.bolle.Unlock(0);
    Documento_trasporto r(QStringLiteral("_BOLMRS"), QStringLiteral("_CLIDARDB"));
    ASSERT_TRUE(r.Apri());
    struct Caso
    {
        bool fornitori;
        bool termini;
    };
    for (const Caso c : {Caso{false, true}, Caso{true, false}}) {
        const qsizetype prima = stampe.testi.size();
        EXPECT_EQ(Ristampa_documenti(r, Genere_ddt(r, c.fornitori), Selezione_ristampa{}, nullptr), 1)
            << ultimo(e).toStdString();
        ASSERT_EQ(stampe.testi.size(), prima + 1) << c.fornitori;
        const QString t = stampe.testi.last();
        EXPECT_EQ(t.contains(QStringLiteral("RIBA 30/60")), c.termini) << c.fornitori << " " << t.toStdString();
        EXPECT_TRUE(t.contains(QStringLiteral("NESSUNO"))) << c.fornitori;
        EXPECT_FALSE(t.contains(QStringLiteral("ADMIN"))) << c.fornitori;
    }
    r.Chiudi();
}

// The header a template prints carries the order reference and the causal's
// notes of the document's extra data, as saved.
TEST(RistampaDdt, TheHeaderPrintsTheOrderReferenceAndTheCausalsNotes)
{
    Ambiente_ristampa_ddt e;
    Stampe_pdf stampe(e.cartella.path());
    QTemporaryDir modello;
    const QString rtm = QDir(modello.path()).filePath(QStringLiteral("TESTATA.rtm"));
    {
        QFile f(rtm);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"xml(<?xml version="1.0" encoding="UTF-8"?>
<report version="1" title="Testata" pipeline="PP_STAMPA">
 <page width="210" height="297" orientation="portrait" left="10" top="10" right="10" bottom="10"/>
 <pipeline name="PP_BOLLE" fields="NUMERO,ORD_ID,ORD_DATA,ORD_CUP,ORD_CIG,ORD_COM,TIPODOC_ID,NOTECAU1,NOTECAU3"/>
 <pipeline name="PP_STAMPA" fields="ARTICOLO"/>
 <band kind="title" height="30">
  <field name="DB_ORDINE" x="0" y="0" w="190" h="5" expression="&quot;ORDINE &quot; + TRIM(PP_BOLLE.ORD_ID) + &quot; DEL &quot; + DTOS(PP_BOLLE.ORD_DATA) + &quot; TIPO &quot; + LTRIM(STR(PP_BOLLE.TIPODOC_ID))"/>
  <field name="DB_CODICI" x="0" y="6" w="190" h="5" expression="&quot;CUP &quot; + TRIM(PP_BOLLE.ORD_CUP) + &quot; CIG &quot; + TRIM(PP_BOLLE.ORD_CIG) + &quot; COM &quot; + TRIM(PP_BOLLE.ORD_COM)"/>
  <field name="DB_NOTE" x="0" y="12" w="190" h="5" expression="TRIM(PP_BOLLE.NOTECAU1) + &quot;/&quot; + TRIM(PP_BOLLE.NOTECAU3)"/>
 </band>
</report>
)xml");
    }
    {
        QFile ini(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("DDT.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(("[Modello]\r\nModulo=" + rtm + "\r\nDevice=0\r\nDialogo=1\r\n").toUtf8());
    }
    Documento_trasporto d;
    ASSERT_TRUE(d.Apri());
    d.genera_pdf = true;
    Ambiente_ddt::vendita_a1_a2(d, e);
    d.testata.tipodoc_id = 2;
    d.testata.ord_id = QStringLiteral("ORD-7");
    d.testata.ord_data = QDate(2025, 3, 1);
    d.testata.ord_cup = QStringLiteral("CUP123");
    d.testata.ord_cig = QStringLiteral("CIG456");
    d.testata.ord_com = QStringLiteral("COMM9");
    d.testata.notecau[0] = QStringLiteral("AL PIANO");
    d.testata.notecau[2] = QStringLiteral("FRAGILE");
    ASSERT_TRUE(d.Salva()) << ultimo(e).toStdString();
    ASSERT_TRUE(d.Stampa_documento(true)) << d.errore_stampa.toStdString();
    ASSERT_FALSE(d.file_pdf.isEmpty());
    const QString testo = Testo_pdf(d.file_pdf);
    EXPECT_TRUE(testo.contains(QStringLiteral("ORDINE ORD-7 DEL 20250301 TIPO 2"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("CUP CUP123 CIG CIG456 COM COMM9"))) << testo.toStdString();
    EXPECT_TRUE(testo.contains(QStringLiteral("AL PIANO/FRAGILE"))) << testo.toStdString();
    d.Chiudi();
}
