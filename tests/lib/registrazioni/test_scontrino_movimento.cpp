/*
 * Checks the cash register command file that a goods return produces. The test writes the register
 * settings to an ini file, reads them back for one user, then fills a movement with two lines and
 * marks the second as removed. Emetti_scontrino_movimento gets that movement with the settings and
 * writes SCONTR.TXT in the shared folder, which is compared byte for byte.
 */
#include "lib/registrazioni/scontrino_movimento.h"

#include "lib/archivi/sessione.h"
#include "lib/registrazioni/base/file_cassa.h"

#include "../documenti/movimento_fixture.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

using namespace vorn;
using namespace vorn::test;

// A retail return posted from the form's buffer: its live lines only, the
// return header with the receipt returned, closed by "CASH;".
TEST(ScontrinoMovimento, ReturnFromTheLineBuffer)
{
    Ambiente_movimenti e;
    const uint32_t reso = aggiungi(
        e.causali, {{"DESC", "RESO AL BANCO"}, {"TIPO", "J"}, {"CLI_FOR", "C"}, {"GIACENZA", "+"}, {"SCONTRINO", 1}});
    const QString controlli = QDir(Sessione_corrente().Cartella_programma).filePath(QStringLiteral("CONTROLLI"));
    QDir().mkpath(controlli);
    {
        QFile ini(QDir(controlli).filePath(QStringLiteral("M_GESMOV.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[MARIO]\r\n_REGISTRATORE=1\r\n_NOMEFILE=SCONTR.TXT\r\n_CARTELLA=" +
                  QFile::encodeName(Sessione_corrente().Area_comune_2) +
                  "\r\n[ECR]\r\n_REPARTON1=22\r\nMATRICOLA=99MEX012345\r\n");
    }
    // The register keys sit in the [MARIO] section, so the user has to be set before the settings
    // are read. It is cleared straight after, and the movement is then filled without a user.
    Sessione_corrente().Codice_utente = QStringLiteral("MARIO");
    const Impostazioni_cassa c = Impostazioni_cassa_movimento();
    Sessione_corrente().Codice_utente.clear();
    EXPECT_EQ(Errore_configurazione_cassa(c, true), QString());

    Movimento_magazzino m;
    ASSERT_TRUE(m.Apri());
    ASSERT_TRUE(m.Applica_causale(int(reso)));
    m.testata.numero = 42;
    m.testata.sco_n = QStringLiteral("1234");
    m.testata.sco_d = QDate(2025, 3, 5);
    Nuova_riga_movimento r;
    r.articolo = QStringLiteral("A1");
    r.qta = 1;
    ASSERT_TRUE(m.Aggiungi_riga(r));
    Tabella &b = m.Buffer();
    b.ReplaceDouble("PREIVA", 11.59);
    b.ReplaceDouble("IMPIVA", 11.59);
    b.Commit();
    r.articolo = QStringLiteral("A3");
    ASSERT_TRUE(m.Aggiungi_riga(r));
    b.ReplaceDouble("ELIMINATO", 1); // removed from the movement
    b.Commit();

    ASSERT_TRUE(Emetti_scontrino_movimento(m, c, {}));
    QFile f(QDir(Sessione_corrente().Area_comune_2).filePath(QStringLiteral("SCONTR.TXT")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Number 42 is padded to six digits, 5 March 2025 becomes 050325 and 11.59 becomes P1159. The
    // A3 line is flagged ELIMINATO and leaves no trace.
    EXPECT_EQ(f.readAll(), QByteArray("NDCR,:PRATICA DI RESO N. 000042,N1234,D050325,>99MEX012345;\r\n"
                                      "PLUD,C1,N1,P1159,:VITE 6X40,Q1;\r\n"
                                      "CASH;\r\n"));
}
