// The e-invoice viewer's style sheets shipped with the program turn a file
// the writer made into a readable page in Italian: both parties with their
// addresses and VAT numbers, the transport documents, the lines, the VAT
// summary with its headings, the total and the payment with its due dates;
// dates as dd/mm/yyyy and amounts with the decimal comma.

#include "fattura_xml_fixture.h"

#include "platform/xml/xslt.h"

#include <QRegularExpression>
#include <QTextDocument>

#include <vector>

using namespace vorn;
using namespace vorn::test;

namespace {

// The page as the viewer shows it, blanks run together.
QString Testo_pagina(const QString &xml, const char *foglio)
{
    QString html, errore;
    EXPECT_TRUE(
        xml::transformFile(xml.toStdString(), std::string(VORN_SOURCE_DIR "/app/controlli/") + foglio, html, &errore))
        << foglio << ": " << errore.toStdString();
    QTextDocument pagina;
    pagina.setHtml(html);
    return pagina.toPlainText().simplified();
}

} // namespace

TEST(VistaFattura, BothStyleSheetsShowTheWholeInvoiceInItalian)
{
    Ambiente_xml e;
    // 22 %: 3 x 4.00 = 12.00 and 1 x 1,250.00: 1,262.00, VAT 277.64;
    // 10 %: 20.00, VAT 2.00; total 1,561.64 in two transfers of 780.82.
    e.nuovaFattura(108, QDate(2025, 2, 28), "R", 1561.64, 279.64,
                   {{"A", "VITE-M6", "Viti", "PZ", "22", 3, 4.00, 0, 12.00, 12.00},
                    {"A", "TRAP-12", "Trapano a colonna", "PZ", "22", 1, 1250.00, 0, 1250.00, 1250.00},
                    {"A", "MANUALE", "Manuale del fai da te", "PZ", "10", 1, 20.00, 0, 20.00, 20.00}},
                   {{"PAGAMENTO", 2}}, {{5, QDate(2025, 3, 31), 780.82}, {5, QDate(2025, 4, 30), 780.82}});
    e.fatmov.GoTop();
    e.fatmov.ReplaceDouble("N_BOL", 12);
    e.fatmov.ReplaceDate("D_BOL", QDate(2025, 2, 3));
    e.fatmov.Commit();
    e.fatmov.Skip();
    e.fatmov.ReplaceDouble("N_BOL", 15);
    e.fatmov.ReplaceDate("D_BOL", QDate(2025, 2, 10));
    e.fatmov.Commit();
    e.fatmov.Unlock(0);
    const QString xml = e.file(e.genera());
    ASSERT_TRUE(QFile::exists(xml)) << e.ultimoMessaggio().toStdString();

    const char *attesi[] = {
        // The seller and the buyer.
        "Cedente / prestatore", "FERRAMENTA BELLINI SRL", "VIA EMILIA 112", "47121 FORLÌ (FC)",
        "Partita IVA: IT01987654322", "Regime fiscale: RF01", "Tel. 054321345 - E-mail info@bellini.it",
        "Cessionario / committente", "EDILCASA ROSSI SRL", "VIA ROMA 1", "20100 MILANO (MI)",
        "Partita IVA: IT12345678903", "Codice destinatario M5UXCR1",
        // The document and the transport documents it takes.
        "Fattura differita n. 108 del 28/02/2025", "Documenti di trasporto", "12 03/02/2025 0001", "15 10/02/2025 0002",
        "Dettaglio linee",
        // The VAT summary under its headings, the total.
        "Riepilogo IVA Aliquota IVA / Natura Spese accessorie Imponibile Imposta Esigibilità Riferimento normativo",
        "22,00 1.262,00 277,64 Immediata", "10,00 20,00 2,00 Immediata", "Totale documento 1.561,64",
        // The payment and its due dates.
        "Pagamento: Pagamento a rate", "Bonifico (MP05) 31/03/2025 780,82 Banca di Romagna IT60X0542811101000000123456",
        "Bonifico (MP05) 30/04/2025 780,82"};
    // Lines: number, (codes,) description, quantity, unit, price, amount, rate.
    const struct
    {
        const char *foglio;
        std::vector<const char *> righe;
    } fogli[] = {
        {"FatturaNV.xsl",
         {"2 Trapano a colonna 1,00 PZ 1.250,00 1.250,00 22,00", "3 Manuale del fai da te 1,00 PZ 20,00 20,00 10,00"}},
        {"FatturaNVP.xsl",
         {"2 AswArtFor TRAP-12 Trapano a colonna 1,00 PZ 1.250,00 1.250,00 22,00",
          "3 AswArtFor MANUALE Manuale del fai da te 1,00 PZ 20,00 20,00 10,00"}},
    };
    for (const auto &f : fogli) {
        SCOPED_TRACE(f.foglio);
        const QString testo = Testo_pagina(xml, f.foglio);
        for (const char *a : attesi)
            EXPECT_TRUE(testo.contains(QString::fromUtf8(a), Qt::CaseInsensitive)) << a << "\n" << testo.toStdString();
        for (const char *a : f.righe)
            EXPECT_TRUE(testo.contains(QString::fromUtf8(a), Qt::CaseInsensitive)) << a << "\n" << testo.toStdString();
        // No date nor amount is left as the file writes it.
        EXPECT_FALSE(testo.contains(QRegularExpression(QStringLiteral("\\d{4}-\\d\\d-\\d\\d")))) << testo.toStdString();
        EXPECT_FALSE(testo.contains(QRegularExpression(QStringLiteral("\\d\\.\\d\\d(\\D|$)")))) << testo.toStdString();
    }
}
