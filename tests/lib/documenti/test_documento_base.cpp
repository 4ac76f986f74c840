#include "lib/documenti/blocchi_documento.h"
#include "lib/documenti/documento_base.h"
#include "lib/documenti/registrazione.h"
#include "lib/ganci.h"
#include "lib/interfaccia/blocchi.h"
#include "platform/table/table_error.h"

#include "lib/documenti/magazzino_fixture.h"

using namespace vorn;
using namespace vorn::test;

namespace {

// Lock window that gives up at once.
class Rinuncia : public Finestra_blocco
{
public:
    void Imposta_righe(const QStringList &) override {}
    bool Mostra() override { return true; }
    bool Attendi(int) override { return true; }
};

enum class Ferma { nessuno, controlli, blocchi, numero, scrivi, eccezione };

struct Caso
{
    Ferma ferma;
    const char *passi; // the steps that ran, in order
    bool riuscito;
    bool riga_rimasta; // the appended line survives
};

// The save order: checks, locks, number, the bracket, release, outputs; a
// step that stops leaves nothing written and no lock held.
TEST(Esegui_registrazione, OrdineDeiPassiEAnnullamento)
{
    const Caso casi[] = {
        {Ferma::nessuno, "CBNSU", true, true}, {Ferma::controlli, "C", false, false},
        {Ferma::blocchi, "CB", false, false},  {Ferma::numero, "CBN", false, false},
        {Ferma::scrivi, "CBNS", false, false}, {Ferma::eccezione, "CBNS", false, false},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.passi);
        Magazzino m;
        const uint32_t art = m.articolo(QStringLiteral("ART1"));
        // Another workstation holds the article when the locks must fail.
        Tabella altra{QStringLiteral("ARTICOLI")};
        if (c.ferma == Ferma::blocchi) {
            ASSERT_TRUE(Apri_archivi(false, {&altra}, {}, m.catalogo, true));
            ASSERT_TRUE(altra.Rlock(art));
        }
        QString passi;
        bool bloccato_in_scrittura = false, bloccato_in_uscita = true;
        Passi_registrazione p;
        p.controlli = [&] {
            passi += u'C';
            return c.ferma != Ferma::controlli;
        };
        p.blocchi = [&](Blocchi_documento &b) {
            passi += u'B';
            b.Record(m.articoli, art);
        };
        p.numero = [&] {
            passi += u'N';
            return c.ferma != Ferma::numero;
        };
        p.documento = QStringLiteral("Movimento n° 1 del 10.03.2025");
        p.scrivi = [&](Registrazione &reg) {
            passi += u'S';
            bloccato_in_scrittura = m.articoli.Locked(art);
            reg.Accoda(m.movdet);
            m.movdet.ReplaceDouble("QTA", 7);
            m.movdet.Commit();
            if (c.ferma == Ferma::eccezione)
                throw TableError(TableError::Kind::Io, "MOVDET.DBF", "scrittura fallita");
            return c.ferma != Ferma::scrivi;
        };
        p.uscite = [&] {
            passi += u'U';
            bloccato_in_uscita = m.articoli.Locked(art);
        };

        Ganci_lib().finestra_blocco = [] { return std::make_unique<Rinuncia>(); };
        EXPECT_EQ(Esegui_registrazione(p), c.riuscito);
        EXPECT_EQ(passi, QString::fromLatin1(c.passi));
        if (passi.contains(u'S')) {
            EXPECT_TRUE(bloccato_in_scrittura);
        }
        if (passi.contains(u'U')) {
            EXPECT_FALSE(bloccato_in_uscita);
        }
        EXPECT_FALSE(m.articoli.Locked(art));
        m.movdet.Refresh();
        bool rimasta = false;
        for (uint32_t r = 1; r <= m.movdet.RecCount(); ++r) {
            m.movdet.Go(r);
            rimasta = rimasta || (!m.movdet.IsDeleted() && m.movdet.GetDouble("QTA") == 7);
        }
        EXPECT_EQ(rimasta, c.riga_rimasta);
    }
}

} // namespace
