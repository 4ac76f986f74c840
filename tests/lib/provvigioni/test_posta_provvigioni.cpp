// The agents' statement mail: the block of the statement's kind shown, the
// others left as comments, the company's placeholders (an empty VAT number
// leaves no "Partita Iva "), a template without the kind refused, and the
// PDF's name.

#include "lib/provvigioni/posta_provvigioni.h"

#include "lib/archivi/sessione.h"
#include "tests/lib/provvigioni/provvigioni_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vorn;
using namespace vorn::test;

// Builds the mail body from HTML templates and checks the text that comes out, along with the
// attachment's name and the settings file. The template folder is taken from the current session,
// so each test that builds a body points Area_modelli at its own folder first: the shipped models,
// or a temporary folder with a small template written on the spot. Errors come back as a false
// result with the message in errore.
TEST(PostaProvvigioni, BlockOfTheKindAndTheCompany)
{
    Provvigioni_prova p;
    Sessione_corrente().Area_modelli = QStringLiteral(VORN_SOURCE_DIR "/models");
    Lettera_html l;
    QString errore;
    // The fourth company string is the VAT number, left empty here, and the fifth is the tax code.
    ASSERT_TRUE(Corpo_mail_provvigioni(QStringLiteral("ESC"), QStringLiteral("marzo 2025"),
                                       {QStringLiteral("ROSSI & C. SRL"), QStringLiteral("Via Emilia 1"),
                                        QStringLiteral("47121 Forlì"), QString(), QStringLiteral("01234567890")},
                                       l, errore))
        << errore.toStdString();
    const int frase = l.html.indexOf(QStringLiteral("in allegato il Suo estratto conto provvigioni relativo al periodo "
                                                    "marzo 2025."));
    ASSERT_GT(frase, 0) << l.html.toStdString();
    // Out of every comment.
    EXPECT_LT(l.html.lastIndexOf(QStringLiteral("-->"), frase), l.html.lastIndexOf(QStringLiteral("<p>"), frase));
    // The last comment end before the sentence lies after the last comment start, so no comment is
    // still open there and the reader sees the text.
    EXPECT_GT(l.html.lastIndexOf(QStringLiteral("-->"), frase), l.html.lastIndexOf(QStringLiteral("<!--"), frase));
    EXPECT_TRUE(l.html.contains(QStringLiteral("<!-- inizio_PRO_")));
    EXPECT_FALSE(l.html.contains(QStringLiteral("inizio_ESC_")));
    // The company name is escaped for HTML, so its ampersand must arrive as an entity.
    EXPECT_TRUE(l.html.contains(QStringLiteral("<b>ROSSI &amp; C. SRL</b>")));
    EXPECT_FALSE(l.html.contains(QStringLiteral("Partita Iva")));
    EXPECT_TRUE(l.html.contains(QStringLiteral("Codice Fiscale 01234567890")));

    // A personal template without the kind's block.
    QTemporaryDir modelli;
    QFile f(QDir(modelli.path()).filePath(QStringLiteral("PER_AGENTI Provvigioni Email.htm")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<html><body><!-- inizio_PRO_ lista fine_PRO_ --></body></html>");
    // Closing flushes the template to disk before Corpo_mail_provvigioni reads it by name.
    f.close();
    Sessione_corrente().Area_modelli = modelli.path();
    EXPECT_FALSE(Corpo_mail_provvigioni(QStringLiteral("ESC"), QString(), {}, l, errore));
    EXPECT_EQ(errore, QStringLiteral("ATTENZIONE !\n\nNel Modello HTML non esiste il riferimento al tipo di "
                                     "documento.\n\nImpossibile inviare Email."));

    // The outer blanks of the name are trimmed and the time is padded to two digits, 9:05:07
    // giving 090507. The year before the timestamp is the argument, not taken from the date.
    EXPECT_EQ(Nome_pdf_mail_provvigioni(QStringLiteral(" BIANCHI MARCO - 1 "), QStringLiteral("PRO"), 2025,
                                        QDateTime(QDate(2025, 4, 2), QTime(9, 5, 7))),
              QStringLiteral("BIANCHI MARCO - 1_EMAIL_PRO_2025_20250402_090507.PDF"));
}

// The mail settings file is written with its defaults when missing.
TEST(PostaProvvigioni, SettingsWrittenWithTheirDefaults)
{
    Provvigioni_prova p;
    // Removed first so that the read below has to create the file, which is then opened to check
    // what was written.
    QFile::remove(File_mail_agenti());
    const Mail_agenti m = Leggi_mail_agenti();
    EXPECT_EQ(m.oggetto, QStringLiteral("Invio documento"));
    EXPECT_EQ(m.risposta, 0);
    EXPECT_EQ(m.a_se_stessi, 0);
    QFile f(File_mail_agenti());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray t = f.readAll();
    EXPECT_TRUE(t.contains("Oggetto=Invio documento"));
    EXPECT_TRUE(t.contains("Invio a se stessi=0"));
}

// The period and the company name wherever the template names them; the
// address, town, VAT number and tax code only where it first does.
TEST(PostaProvvigioni, CompanyAddressFilledAtItsFirstPlaceOnly)
{
    Provvigioni_prova p;
    QTemporaryDir modelli;
    QFile f(QDir(modelli.path()).filePath(QStringLiteral("AGENTI Provvigioni Email.htm")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Every placeholder appears twice, which tells a replacement of all occurrences from one of
    // the first alone. The SCA block starts inside a comment, as in the shipped template.
    f.write("<html><body><!-- inizio_SCA_<p>__VPERIODO / __VPERIODO</p>fine_SCA_ --><p>__VDITTARAG __VDITTARAG</p>"
            "<p>__VDITTAIND __VDITTAIND</p><p>__VDITTALOC __VDITTALOC</p><p>__VDITTAPIV __VDITTAPIV</p>"
            "<p>__VDITTACFI __VDITTACFI</p></body></html>");
    f.close();
    Sessione_corrente().Area_modelli = modelli.path();
    Lettera_html l;
    QString errore;
    ASSERT_TRUE(Corpo_mail_provvigioni(QStringLiteral("SCA"), QStringLiteral("marzo 2025"),
                                       {QStringLiteral("ROSSI SRL"), QStringLiteral("Via Emilia 1"),
                                        QStringLiteral("47121 Forli"), QStringLiteral("01234567890"), QString()},
                                       l, errore))
        << errore.toStdString();
    // The paragraph follows the body tag directly, so the comment signs and both SCA markers must
    // be gone.
    EXPECT_TRUE(l.html.contains(QStringLiteral("<body><p>marzo 2025 / marzo 2025</p><p>ROSSI SRL ROSSI SRL</p>")))
        << l.html.toStdString();
    // The second placeholder of each pair stays as literal text. The empty tax code becomes
    // nothing, without its "Codice Fiscale" label, so only the blank between the two remains.
    EXPECT_TRUE(l.html.contains(QStringLiteral("<p>Via Emilia 1 __VDITTAIND</p><p>47121 Forli __VDITTALOC</p>"
                                               "<p>Partita Iva 01234567890 __VDITTAPIV</p><p> __VDITTACFI</p>")))
        << l.html.toStdString();
}
