// The documents' folder tree under Area_xmlpdf and the attachments kept in
// its ALLEGATI folders.

#include "lib/archivi/sessione.h"
#include "lib/documenti/allegati_documenti.h"
#include "lib/documenti/cartelle_documenti.h"
#include "platform/ui/scripted_services.h"

#include "../lib/area_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace vorn;
using namespace vorn::test;

namespace {

const QDate kMarzo(2025, 3, 14);

struct Ambiente_cartelle
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    QString radice;

    explicit Ambiente_cartelle(const QString &partita_iva)
    {
        radice = AreaDiLavoro::q(area.anno() / "XMLPDF");
        QDir().mkpath(radice);
        Sessione_corrente().Area_xmlpdf = radice;
        Sessione_corrente().Partita_iva_ditta = partita_iva;
        Sessione_corrente().Codice_fiscale_ditta.clear();
        Sessione_corrente().Identificativo_fiscale_ditta.clear();
    }
    ~Ambiente_cartelle()
    {
        Sessione_corrente().Area_xmlpdf.clear();
        Sessione_corrente().Partita_iva_ditta.clear();
    }
    QString sotto(const QString &percorso) const { return QDir(radice).filePath(percorso); }
    QString file(const QString &nome, const QByteArray &testo = "x") const
    {
        const QString f = QDir(AreaDiLavoro::q(area.anno())).filePath(nome);
        QFile out(f);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(testo);
        return f;
    }
};

} // namespace

TEST(CartelleDocumenti, ACompanyWithoutIdentifierKeepsItsYearsUnderTheArea)
{
    Ambiente_cartelle a{QString()};
    EXPECT_EQ(Cartella_documenti_xml(kMarzo, false), a.sotto(QStringLiteral("2025/XML/Marzo")));
    EXPECT_TRUE(QFileInfo(a.sotto(QStringLiteral("2025/XML/Marzo/ALLEGATI"))).isDir());
    // Levels made elsewhere in another case are the same folders.
    ASSERT_TRUE(QDir().mkpath(a.sotto(QStringLiteral("2025/pdf/fatture/marzo"))));
    EXPECT_EQ(Cartella_documenti(kMarzo, QStringLiteral("FATTURE"), true),
              a.sotto(QStringLiteral("2025/pdf/fatture/marzo")));
    EXPECT_EQ(Cartella_documenti(QDate(2025, 4, 1), QStringLiteral("FATTURE"), false),
              a.sotto(QStringLiteral("2025/pdf/fatture/Aprile")));
    EXPECT_TRUE(QFileInfo(a.sotto(QStringLiteral("2025/pdf/fatture/Aprile/ALLEGATI"))).isDir());
    EXPECT_FALSE(QFileInfo::exists(a.sotto(QStringLiteral("2025/PDF"))));
    EXPECT_TRUE(a.servizi.prompts.texts().isEmpty());

    // An identifier that would name another folder is refused, nothing made.
    Sessione_corrente().Partita_iva_ditta = QStringLiteral("../altra");
    EXPECT_EQ(Cartella_documenti_xml(QDate(2024, 5, 2), false), QString());
    EXPECT_FALSE(QFileInfo::exists(a.sotto(QStringLiteral("2024"))));
}

TEST(CartelleDocumenti, PdfAttachmentsTellWhatTheyCouldNotStore)
{
    Ambiente_cartelle a{QStringLiteral("01987654322")};
    const QString mese = Cartella_documenti(kMarzo, QStringLiteral("ORDINI_CLIENTI"), false);
    ASSERT_EQ(mese, a.sotto(QStringLiteral("01987654322/2025/PDF/ORDINI_CLIENTI/Marzo")));
    const QString allegati = mese + QStringLiteral("/ALLEGATI");

    // A folder in the way of the stored copy: the copy fails and is told.
    ASSERT_TRUE(QDir().mkpath(allegati + QStringLiteral("/25_000045_00_Nota.txt")));
    const QString nota = a.file(QStringLiteral("Nota.txt"));
    const QString disegno = a.file(QStringLiteral("Disegno.pdf"), "%PDF");
    Copia_allegati_pdf(kMarzo, QStringLiteral("ORDINI_CLIENTI"), 45,
                       {{QStringLiteral("Nota.txt"), {}, nota, {}}, {QStringLiteral("Disegno.pdf"), {}, disegno, {}}});
    EXPECT_EQ(a.servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nALLEGATO : Nota.txt\n\nImpossibile copiare il file allegato "
                                         "nella cartella\n\n") +
                          allegati + QStringLiteral("\n\nAllegato non considerato.")});
    // The other row is still stored, under its own name.
    EXPECT_TRUE(QDir(allegati).entryList(QDir::Files).contains(QStringLiteral("25_000045_00_Disegno.pdf")));

    // An ALLEGATI folder that cannot be made.
    a.servizi.prompts.calls.clear();
    const QString aprile = Cartella_documenti(QDate(2025, 4, 1), QStringLiteral("ORDINI_CLIENTI"), false);
    ASSERT_TRUE(QDir(aprile + QStringLiteral("/ALLEGATI")).removeRecursively());
    QFile ingombro(aprile + QStringLiteral("/ALLEGATI"));
    ASSERT_TRUE(ingombro.open(QIODevice::WriteOnly));
    ingombro.close();
    Copia_allegati_pdf(QDate(2025, 4, 1), QStringLiteral("ORDINI_CLIENTI"), 46,
                       {{QStringLiteral("Nota.txt"), {}, nota, {}}});
    EXPECT_EQ(a.servizi.prompts.texts(),
              QStringList{QStringLiteral("ATTENZIONE !\n\nErrore di creazione della cartella ALLEGATI in cartella "
                                         "Documenti\n\n") +
                          QDir::toNativeSeparators(aprile) +
                          QStringLiteral("\n\nL'errore non permette di allegare file al documento.")});
}

// A month made earlier without ALLEGATI is left as it is: the e-invoice's
// attachments go only into an ALLEGATI folder that is there, and nothing is
// made for them; the PDF documents' copy makes the ALLEGATI folder it needs
// in a month that is there.
TEST(CartelleDocumenti, AMonthWithoutAttachmentsFolderTakesNoEInvoiceAttachment)
{
    Ambiente_cartelle a{QStringLiteral("01987654322")};
    const QString xml = a.sotto(QStringLiteral("01987654322/2025/XML/Marzo"));
    ASSERT_TRUE(QDir().mkpath(xml));
    EXPECT_EQ(Cartella_documenti_xml(kMarzo, false), xml);
    EXPECT_FALSE(QFileInfo::exists(xml + QStringLiteral("/ALLEGATI")));
    const QString nota = a.file(QStringLiteral("nota.txt"));
    const std::vector<Riga_allegato> elenco{{QStringLiteral("nota.txt"), {}, nota, {}}};

    Copia_allegati_xml(kMarzo, QStringLiteral("B"), 12, 1, elenco);
    EXPECT_FALSE(QFileInfo::exists(xml + QStringLiteral("/ALLEGATI")));
    EXPECT_TRUE(Carica_allegati_xml(kMarzo, QStringLiteral("B"), 12, 1).empty());
    // A month not made at all stays so.
    Copia_allegati_xml(QDate(2025, 4, 2), QStringLiteral("B"), 13, 1, elenco);
    EXPECT_FALSE(QFileInfo::exists(a.sotto(QStringLiteral("01987654322/2025/XML/Aprile"))));

    // With the folder there the file is stored under the invoice's prefix.
    ASSERT_TRUE(QDir().mkpath(xml + QStringLiteral("/ALLEGATI")));
    Copia_allegati_xml(kMarzo, QStringLiteral("B"), 12, 1, elenco);
    EXPECT_TRUE(QFileInfo(xml + QStringLiteral("/ALLEGATI/25_000012-B_01_nota.txt")).isFile());
    const std::vector<Riga_allegato> letti = Carica_allegati_xml(kMarzo, QStringLiteral("B"), 12, 1);
    ASSERT_EQ(letti.size(), 1u);
    EXPECT_EQ(letti[0].nome, QStringLiteral("nota.txt"));

    // The PDF documents' copy needs its month folder too: none, nothing made.
    Copia_allegati_pdf(QDate(2025, 4, 2), QStringLiteral("ORDINI_CLIENTI"), 46, elenco);
    EXPECT_FALSE(QFileInfo::exists(a.sotto(QStringLiteral("01987654322/2025/PDF"))));

    const QString pdf = a.sotto(QStringLiteral("01987654322/2025/PDF/ORDINI_CLIENTI/Marzo"));
    ASSERT_TRUE(QDir().mkpath(pdf));
    Copia_allegati_pdf(kMarzo, QStringLiteral("ORDINI_CLIENTI"), 45, elenco);
    EXPECT_TRUE(QFileInfo(pdf + QStringLiteral("/ALLEGATI/25_000045_00_nota.txt")).isFile());
    EXPECT_TRUE(a.servizi.prompts.texts().isEmpty()) << a.servizi.prompts.texts().join(u'|').toStdString();
}

// A PDF attachment keeps the case of its own name (the list shows it in
// lower case); storing it again in another case replaces the one copy; with
// number-only names the prefix is the number without zeros.
TEST(CartelleDocumenti, PdfAttachmentNamesKeepTheirCaseAndMayTakeTheNumberOnly)
{
    Ambiente_cartelle a{QStringLiteral("01987654322")};
    const QString allegati = a.sotto(QStringLiteral("01987654322/2025/PDF/PREVENTIVI_CLIENTI/Marzo/ALLEGATI"));
    const QString preventivo = QStringLiteral("PREVENTIVI_CLIENTI");
    ASSERT_FALSE(Cartella_documenti(kMarzo, preventivo, false).isEmpty());
    const QString offerta = a.file(QStringLiteral("Offerta Rossi.PDF"), "%PDF");
    Copia_allegati_pdf(kMarzo, preventivo, 45, {{QStringLiteral("Offerta Rossi.PDF"), {}, offerta, {}}});
    EXPECT_EQ(QDir(allegati).entryList(QDir::Files), QStringList{QStringLiteral("25_000045_00_Offerta Rossi.PDF")});

    const QString minuscolo = a.file(QStringLiteral("offerta rossi.pdf"), "%PDF-2");
    Copia_allegati_pdf(kMarzo, preventivo, 45, {{QStringLiteral("offerta rossi.pdf"), {}, minuscolo, {}}});
    EXPECT_EQ(QDir(allegati).entryList(QDir::Files), QStringList{QStringLiteral("25_000045_00_offerta rossi.pdf")});

    Copia_allegati_pdf(kMarzo, preventivo, 7, {{QStringLiteral("Offerta Rossi.PDF"), {}, offerta, {}}}, 0, true);
    EXPECT_TRUE(QDir(allegati).entryList(QDir::Files).contains(QStringLiteral("7_Offerta Rossi.PDF")));
    const std::vector<Riga_allegato> letti = Carica_allegati_pdf(kMarzo, preventivo, 7);
    ASSERT_EQ(letti.size(), 1u);
    EXPECT_EQ(letti[0].nome, QStringLiteral("offerta rossi.pdf"));
    EXPECT_TRUE(a.servizi.prompts.texts().isEmpty()) << a.servizi.prompts.texts().join(u'|').toStdString();
}
