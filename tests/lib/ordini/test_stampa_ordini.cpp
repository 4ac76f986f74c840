// The order confirmation printed through its causal's model and read back
// from its PDF; the archive copy and its name; the question before a
// changed order's print; and the attachments of an order's archive folder,
// which are its own files only.

#include "lib/ordini/stampa_ordini.h"

#include "lib/archivi/sessione.h"
#include "lib/documenti/allegati_documenti.h"
#include "lib/documenti/ordini_cliente.h"
#include "support/stampe_pdf.h"

#include "../documenti/ordini_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <set>

using namespace vorn;
using namespace vorn::test;

namespace {

QString Testo_pdf_compatto(const QString &pdf)
{
    return Testo_pdf(pdf).simplified();
}

void tocca(const QString &file)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << file.toStdString();
    f.write("x");
}

std::set<QString> nomi(const std::vector<Riga_allegato> &elenco)
{
    std::set<QString> n;
    for (const Riga_allegato &r : elenco)
        n.insert(r.nome);
    return n;
}

} // namespace

// A1 x10 at 9.50 (22 %), A2 x3 at 20.00 (10 %) and the vehicle M1 at
// 2,000.00 (22 %): taxable 95.00 + 2,000.00 + 60.00 = 2,155.00, VAT
// 460.90 + 6.00 = 466.90, total 2,621.90; 13 pieces (the article lines'
// quantities; a vehicle is not counted).
TEST(StampaOrdini, PrintedThroughTheCausalModelWithThePdfCopy)
{
    Ambiente_ordini a;
    Dati_ordini &e = a.e;
    const QString xmlpdf = AreaDiLavoro::q(a.area.home / "xmlpdf");
    QDir().mkpath(xmlpdf);
    Sessione_corrente().Area_xmlpdf = xmlpdf;
    Sessione_corrente().Partita_iva_ditta = QStringLiteral("01234567890");
    QTemporaryDir stampe_dir;
    Stampe_pdf stampe(stampe_dir.path());
    ASSERT_TRUE(Modello_stampa(QStringLiteral("ORDINE"), QStringLiteral("ORDINE_CLIENTE.rtm")));

    Ordine_cliente o;
    ASSERT_TRUE(o.Apri());
    e.testata(o);
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A1", 10)));
    ASSERT_TRUE(o.Aggiungi_riga(Dati_ordini::riga("A2", 3)));
    Nuova_riga_ordine m = Dati_ordini::riga("M1", 1, -1, "M");
    m.telaio = QStringLiteral("T123");
    ASSERT_TRUE(o.Aggiungi_riga(m));
    ASSERT_TRUE(o.Salva());
    ASSERT_EQ(o.testata.numero, 41);

    Stampa_cliente s;
    s.genera_pdf = true;
    s.pagamento = QStringLiteral("RIMESSA DIRETTA");
    s.agente = QStringLiteral("ROSSI LUCA");
    const QString pdf = Stampa_ordine_cliente(o, s);
    ASSERT_EQ(stampe.testi.size(), 1);
    ASSERT_FALSE(pdf.isEmpty());
    EXPECT_TRUE(pdf.endsWith(QStringLiteral("/ORDINI_CLIENTI/Marzo/25_000041_ordine_cliente.pdf")))
        << pdf.toStdString();
    EXPECT_EQ(QFileInfo(pdf).fileName(), Nome_pdf_ordine(41, QDate(2025, 3, 10)));
    const QString t = Testo_pdf_compatto(pdf);
    for (const char *atteso : {"CONFERMA D'ORDINE N. 41 DEL", "Ordine di Vendita", "MARIO BIANCHI", "VITE 6X40",
                               "BULLONE M8", "SCOOTER 125", "RIMESSA DIRETTA", "ROSSI LUCA", "Imponibile 2.155,00",
                               "IVA 466,90", "Totale ordine 2.621,90", "Quantità totale 13"})
        EXPECT_TRUE(t.contains(QString::fromUtf8(atteso))) << atteso << "\n" << t.toStdString();
    EXPECT_EQ(stampe.testi.first().simplified(), t);
    // The exchange copy does not stay behind.
    EXPECT_FALSE(QFile::exists(QDir(Sessione_corrente().Area_comune_2).filePath(QFileInfo(pdf).fileName())));

    // The order changed: No to the print, the archive copy refreshed anyway.
    ASSERT_TRUE(o.Carica(41, QDate(2025, 3, 10)));
    QFile::remove(pdf);
    tocca(pdf);
    a.servizi.prompts.answers.push_back(7);
    s.nuovo = false;
    s.genera_pdf = false;
    EXPECT_EQ(Stampa_ordine_cliente(o, s), pdf);
    EXPECT_EQ(a.servizi.prompts.texts().last(), QStringLiteral("Si vuole ristampare l'Ordine di Vendita?"));
    EXPECT_EQ(stampe.testi.size(), 1);
    EXPECT_TRUE(Testo_pdf_compatto(pdf).contains(QStringLiteral("MARIO BIANCHI")));

    // Without the documents area the order is printed and no PDF is made,
    // even for F11.
    Sessione_corrente().Area_xmlpdf.clear();
    s.nuovo = true;
    s.email = true;
    EXPECT_TRUE(Stampa_ordine_cliente(o, s).isEmpty());
    EXPECT_EQ(stampe.testi.size(), 2);

    // A causal whose model has no file: nothing printed, no PDF.
    Sessione_corrente().Area_xmlpdf = xmlpdf;
    o.causale.modulo = QStringLiteral("MANCANTE");
    EXPECT_TRUE(Stampa_ordine_cliente(o, s).isEmpty());
    EXPECT_EQ(stampe.testi.size(), 2);
    Sessione_corrente().Area_xmlpdf.clear();
    Sessione_corrente().Partita_iva_ditta.clear();
}

// Order 24 of 2024 lists its own "24_000024_00_" files and the old
// "24_" names, never another document's "<yy>_<nnnnnn>_<ss>_" file that
// begins with 24 too; new files are stored under its prefix, a name cut to
// 44 characters with the extension.
TEST(StampaOrdini, AnOrdersAttachmentsAreItsOwnFiles)
{
    Ambiente_ordini a;
    const QString xmlpdf = AreaDiLavoro::q(a.area.home / "xmlpdf");
    QDir().mkpath(xmlpdf);
    Sessione_corrente().Area_xmlpdf = xmlpdf;
    Sessione_corrente().Partita_iva_ditta = QStringLiteral("01234567890");
    const QDate data(2024, 5, 3);
    const QString ordini = QStringLiteral("ORDINI_CLIENTI");
    const QString cartella = Cartella_allegati_pdf(data, ordini, true);
    ASSERT_FALSE(cartella.isEmpty());
    EXPECT_TRUE(cartella.endsWith(QStringLiteral("/2024/PDF/ORDINI_CLIENTI/Maggio/ALLEGATI")))
        << cartella.toStdString();
    for (const char *f : {"24_000024_00_disegno.pdf", "24_000031_00_altro.pdf", "24_listino.xlsx", "240_foto.jpg",
                          "24_000024_01_seconda.pdf"})
        tocca(QDir(cartella).filePath(QString::fromLatin1(f)));

    struct Caso
    {
        int numero;
        std::set<QString> attesi;
    } casi[] = {
        {24, {QStringLiteral("disegno.pdf"), QStringLiteral("listino.xlsx")}},
        {31, {QStringLiteral("altro.pdf")}},
        {240, {QStringLiteral("foto.jpg")}},
        {7, {}},
    };
    for (const Caso &c : casi)
        EXPECT_EQ(nomi(Carica_allegati_pdf(data, ordini, c.numero)), c.attesi) << c.numero;

    // Storing: a new file under the prefix, the stored ones left alone.
    QTemporaryDir sorgente;
    const QString lungo = QDir(sorgente.path()).filePath(QString(50, u'n') + QStringLiteral(".docx"));
    tocca(lungo);
    std::vector<Riga_allegato> elenco = Carica_allegati_pdf(data, ordini, 24);
    elenco.push_back({QFileInfo(lungo).fileName(), sorgente.path(), lungo, {}});
    Copia_allegati_pdf(data, ordini, 24, elenco);
    EXPECT_TRUE(QFile::exists(
        QDir(cartella).filePath(QStringLiteral("24_000024_00_") + QString(39, u'n') + QStringLiteral(".docx"))));
    EXPECT_EQ(Carica_allegati_pdf(data, ordini, 24).size(), 3u);
    EXPECT_EQ(QDir(cartella).entryList(QDir::Files).size(), 6);

    // Removing the stored copies takes only those files.
    QStringList via;
    for (const Riga_allegato &r : Carica_allegati_pdf(data, ordini, 24))
        via << r.archiviato;
    Elimina_allegati(via);
    EXPECT_TRUE(Carica_allegati_pdf(data, ordini, 24).empty());
    EXPECT_EQ(nomi(Carica_allegati_pdf(data, ordini, 31)), std::set<QString>{QStringLiteral("altro.pdf")});
    Sessione_corrente().Area_xmlpdf.clear();
    Sessione_corrente().Partita_iva_ditta.clear();
}
