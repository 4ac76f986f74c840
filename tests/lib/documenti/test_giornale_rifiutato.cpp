// A journal the disk refuses: every entry comes before the table write it
// announces, so a line that cannot be written stops the posting there and
// the undo puts back everything the journal took; nothing is half done.

#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"
#include "platform/table/table_error.h"
#include "tests/platform/table/crash_files.h"

#include "lib/documenti/magazzino_fixture.h"

#include <QDir>

using namespace vorn;
using namespace vorn::test;

namespace {

QStringList giornali()
{
    return QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*.JRN")}, QDir::Files);
}

} // namespace

TEST(GiornaleRifiutato, ABracketThatCannotStartSaysSoAndLeavesNoJournal)
{
    Magazzino m;
    crashsim::failWritesToFiles("_REG");
    Registrazione reg;
    const bool iniziata = reg.Inizia(QStringLiteral("Fattura n° 3"), Sessione_corrente().Area_1);
    crashsim::failWritesToFiles({});
    EXPECT_FALSE(iniziata);
    EXPECT_FALSE(reg.Attiva());
    EXPECT_TRUE(
        m.servizi.prompts.texts().join('|').contains(QStringLiteral("Errore di scrittura nel file di registrazione")))
        << m.servizi.prompts.texts().join('|').toStdString();
    EXPECT_TRUE(giornali().isEmpty());
}

// After a first change the journal took, the disk refuses the journal's
// next line: a record's before-image, an announced append, a progressive
// row. The step throws the engine's error before its table write, and the
// undo brings every table back as it was.
TEST(GiornaleRifiutato, ALineTheDiskRefusesStopsThePostingBeforeItsTableWrite)
{
    Magazzino m;
    const uint32_t a = m.articolo("A1", {{"GIACENZA", 2}});
    for (int n = 1; n <= 2; ++n) {
        m.movdet.AppendBlank();
        m.movdet.ReplaceDouble("QTA", n);
        m.movdet.Commit();
        m.movdet.Unlock(0);
    }
    const auto inizio = Magazzino::fotografia({&m.articoli, &m.movdet});
    const uint32_t righe = m.movdet.RecCount();
    enum Passo { Immagine, Accodamento, Progressivo };
    for (const Passo passo : {Immagine, Accodamento, Progressivo}) {
        SCOPED_TRACE(int(passo));
        Registrazione reg;
        ASSERT_TRUE(reg.Inizia(QStringLiteral("Fattura n° 4"), Sessione_corrente().Area_1));
        m.movdet.Go(1);
        ASSERT_TRUE(m.movdet.Rlock(1));
        reg.Prima_di_modificare(m.movdet);
        m.movdet.ReplaceDouble("QTA", 100);
        m.movdet.Commit();

        crashsim::failWritesToFiles("_REG");
        try {
            switch (passo) {
            case Immagine:
                m.movdet.Go(2);
                ASSERT_TRUE(m.movdet.Rlock(2));
                reg.Prima_di_modificare(m.movdet);
                m.movdet.ReplaceDouble("QTA", 200);
                m.movdet.Commit();
                break;
            case Accodamento:
                reg.Accoda(m.movdet);
                m.movdet.ReplaceDouble("QTA", 300);
                m.movdet.Commit();
                break;
            case Progressivo: {
                Riga_progressivi r;
                ASSERT_TRUE(r.Apri(m.articoli, a));
                r.Somma("GIACENZA", 5);
                r.Chiudi();
                break;
            }
            }
            ADD_FAILURE() << "the refused journal line went unnoticed";
        } catch (const TableError &e) {
            EXPECT_EQ(e.kind(), TableError::Kind::Io);
            EXPECT_NE(std::string(e.what()).find("file di registrazione"), std::string::npos) << e.what();
        }
        crashsim::failWritesToFiles({});
        reg.Annulla(false);
        m.movdet.Unlock(0);
        m.articoli.Unlock(0);
        confrontaFotografie(inizio, Magazzino::fotografia({&m.articoli, &m.movdet}));
        EXPECT_EQ(m.movdet.RecCount(), righe) << "no record appended past the refused announcement";
        EXPECT_TRUE(giornali().isEmpty());
        EXPECT_EQ(Recupera_registrazioni_interrotte(Sessione_corrente().Area_1), 0);
    }
}
