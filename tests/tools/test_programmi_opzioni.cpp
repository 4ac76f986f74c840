// Every program of the project answers --help with its usage; the tools
// refuse an unknown option, writing nothing, while vorn reads no arguments
// of its own and starts whatever it is given.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// A run's outcome as the tests compare it. codice stays -1 after a timeout, a failed start or a
// crash, so such a run can match neither the 0 expected of --help nor the 2 expected of a refusal.
struct Esito
{
    int codice = -1;
    QString uscita, errori;
};

// The program started offscreen on an installation in cartella.
void avvia(QProcess &p, const QString &programma, const QStringList &argomenti, const QString &cartella)
{
    // The whole environment of the test is passed on and two variables are laid over it; the child
    // would otherwise lose PATH and the like.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VORN_HOME"), cartella);
    p.setProcessEnvironment(env);
    // The working directory is the same folder as the installation, so a file written under a
    // relative path lands there too and the emptiness checks see it.
    p.setWorkingDirectory(cartella);
    p.start(QStringLiteral(VORN_BINARY_DIR "/") + programma, argomenti);
}

Esito esegui(const QString &programma, const QStringList &argomenti, const QString &cartella)
{
    // waitForFinished is false on a timeout and on a failed start alike. The second wait lets the
    // killed child end before p is destroyed.
    QProcess p;
    avvia(p, programma, argomenti, cartella);
    Esito e;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        return e;
    }
    e.codice = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    e.uscita = QString::fromUtf8(p.readAllStandardOutput());
    e.errori = QString::fromUtf8(p.readAllStandardError());
    return e;
}

} // namespace

TEST(Programmi, HelpGivesTheUsageAndAnUnknownOptionIsRefused)
{
    const struct
    {
        const char *percorso, *nome;
    } programmi[] = {{"vorn", "vorn"}, {"demo/vorndemo", "vorndemo"}, {"tools/vorntool", "vorntool"}};
    for (const auto &p : programmi) {
        SCOPED_TRACE(p.nome);
        const QString uso = QStringLiteral("Uso: ") + QLatin1String(p.nome);
        for (const char *aiuto : {"--help", "-h"}) {
            // A new folder for each run, so isEmpty speaks of that run alone.
            QTemporaryDir cartella;
            const Esito e = esegui(QLatin1String(p.percorso), {QLatin1String(aiuto)}, cartella.path());
            EXPECT_EQ(e.codice, 0) << aiuto << e.errori.toStdString();
            EXPECT_TRUE(e.uscita.startsWith(uso)) << aiuto << e.uscita.toStdString();
            EXPECT_TRUE(e.uscita.contains(QStringLiteral("--help")));
            EXPECT_TRUE(QDir(cartella.path()).isEmpty()) << aiuto << " wrote into the folder";
        }
        if (QLatin1String(p.nome) == QLatin1String("vorn"))
            continue;
        // The option comes last in all three lists, also after a plain argument, so the message
        // can be built from argomenti.last(), as in "opzione sconosciuta -x".
        for (const QStringList &argomenti :
             {QStringList{QStringLiteral("--sconosciuta")}, QStringList{QStringLiteral("-x")},
              QStringList{QStringLiteral("demo"), QStringLiteral("--sconosciuta")}}) {
            QTemporaryDir cartella;
            const Esito e = esegui(QLatin1String(p.percorso), argomenti, cartella.path());
            EXPECT_EQ(e.codice, 2) << argomenti.join(u' ').toStdString() << e.errori.toStdString();
            EXPECT_TRUE(e.errori.contains(QStringLiteral("opzione sconosciuta ") + argomenti.last()))
                << e.errori.toStdString();
            EXPECT_TRUE(QDir(cartella.path()).isEmpty()) << argomenti.join(u' ').toStdString();
        }
    }
}

TEST(Programmi, VornStartsWhateverArgumentsItIsGiven)
{
    for (const QStringList &argomenti :
         {QStringList{QStringLiteral("--sconosciuta")}, QStringList{QStringLiteral("-x")},
          QStringList{QStringLiteral("demo"), QStringLiteral("--sconosciuta")}}) {
        SCOPED_TRACE(argomenti.join(u' ').toStdString());
        QTemporaryDir cartella;
        QProcess p;
        avvia(p, QStringLiteral("vorn"), argomenti, cartella.path());
        // The start is asserted first because waitForFinished is also false for a process that
        // never ran, which would pass as a program still open.
        ASSERT_TRUE(p.waitForStarted());
        // Up at the login form, waiting for the user.
        EXPECT_FALSE(p.waitForFinished(3000))
            << "ended with " << p.exitCode() << ": " << p.readAllStandardError().toStdString();
        p.kill();
        p.waitForFinished();
    }
}
