/*
 * Impronta_password makes the stored form of a password, Verifica_password compares typed text
 * with it, and Password_da_rinnovare looks at the stored form alone to say whether it should be
 * rewritten. One hash feeds a table of typed and stored pairs that goes through both checks. The
 * iteration count is shared state, so it is lowered for one weaker hash and then put back.
 */
#include "lib/schema/password_utenti.h"

#include <gtest/gtest.h>

using namespace vorn;

TEST(PasswordUtenti, StoredFormsAndTheirCheck)
{
    const QString segreto = Impronta_password(QStringLiteral(" segreto "));
    ASSERT_TRUE(segreto.startsWith(QLatin1String("P1$600000$"))) << segreto.toStdString();
    EXPECT_LE(segreto.size(), kLarghezza_password_utenti);
    EXPECT_FALSE(segreto.contains(QLatin1String("SEGRETO"), Qt::CaseInsensitive));
    EXPECT_NE(segreto, Impronta_password(QStringLiteral("SEGRETO"))) << "a fresh salt every time";
    EXPECT_TRUE(Impronta_password(QStringLiteral("   ")).isEmpty());

    QString guasto = segreto;
    // Choosing A or B by what is already there guarantees a real change, so the damaged copy never
    // equals the original.
    guasto[guasto.size() - 2] = guasto[guasto.size() - 2] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    struct Caso
    {
        const char *digitata;
        QString memorizzata;
        bool giusta, da_rinnovare;
    } casi[] = {
        {"SEGRETO", segreto, true, false},
        {"segreto ", segreto, true, false}, // compared upper case and trimmed, as the login does
        {"SEGRET", segreto, false, false},
        {"SEGRETO", guasto, false, false},
        {"SEGRETO", QStringLiteral("SEGRETO   "), true, true}, // older clear value
        {"segreto", QStringLiteral("Segreto"), true, true},
        {"ALTRA", QStringLiteral("SEGRETO"), false, true},
        {"", QString(), true, false}, // no password
        {"X", QString(), false, false},
        {"P1$1$AAAA$BBBB", QStringLiteral("P1$1$AAAA$BBBB"), false, true}, // damaged hash: no clear value
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.digitata);
        EXPECT_EQ(Verifica_password(QLatin1String(c.digitata), c.memorizzata), c.giusta);
        EXPECT_EQ(Password_da_rinnovare(c.memorizzata), c.da_rinnovare);
    }

    // Fewer iterations than today's still verify and ask to be rewritten.
    Imposta_iterazioni_password(1000);
    const QString debole = Impronta_password(QStringLiteral("SEGRETO"));
    // Put back before the checks: 1000 is then below the count in force, and later hashes in the
    // same process use 600000 again.
    Imposta_iterazioni_password(600000);
    EXPECT_TRUE(debole.startsWith(QLatin1String("P1$1000$")));
    EXPECT_TRUE(Verifica_password(QStringLiteral("SEGRETO"), debole));
    EXPECT_TRUE(Password_da_rinnovare(debole));
}
