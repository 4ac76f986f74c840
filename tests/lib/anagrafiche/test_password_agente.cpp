// The agent's confirmation password checked against its protected form,
// never read back in clear.

#include "../area_fixture.h"
#include "../tabelle_prova.h"
#include "lib/anagrafiche/password_agente.h"
#include "lib/archivi/archivi.h"
#include "lib/interfaccia/password_amministratore.h"
#include "platform/ui/scripted_services.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

// Checks typed passwords against agent records that hold a protected password, none at all, an old
// unprotected one, or a deleted record. The key is set first because both protecting and comparing
// depend on it. The cases run through one table of record, typed text and expected answer, and
// Agente_con_password is then checked on the same records. The key is changed last, since from
// then on the stored passwords no longer match.
TEST(PasswordAgente, TypedPasswordComparedInProtectedForm)
{
    ui::ScriptedServices servizi;
    AreaDiLavoro area;
    Imposta_chiave_password(QByteArrayLiteral("chiave di prova dell'installazione"));
    Tabella agenti;
    apriTabella(agenti, QStringLiteral("AGENTI"));
    const QString protetta = Cifra_password_salvata(QStringLiteral("Segreto1"));
    ASSERT_TRUE(Password_in_forma_protetta(protetta));
    const uint32_t rossi = aggiungi(agenti, {{"NOMINATIVO", "ROSSI"}, {"PSWAGE", protetta}});
    const uint32_t senza = aggiungi(agenti, {{"NOMINATIVO", "SENZA PASSWORD"}});
    // Written before the protected form: taken as it stands.
    const uint32_t vecchio = aggiungi(agenti, {{"NOMINATIVO", "VERDI"}, {"PSWAGE", "VECCHIA"}});
    const uint32_t cancellato = aggiungi(agenti, {{"NOMINATIVO", "NERI"}, {"PSWAGE", protetta}});
    // Deletion acts on the current record, so the cursor is moved and the record locked first. Its
    // number stays usable afterwards, and the cases below expect it to be refused even with the
    // right password.
    agenti.Go(cancellato);
    ASSERT_TRUE(agenti.Rlock(cancellato));
    agenti.Delete();
    agenti.Commit();
    agenti.Unlock(0);

    struct Caso
    {
        uint32_t record;
        const char *digitata;
        bool giusta;
    };
    // Spaces around the typed text are ignored, but a missing or extra character is not. An empty
    // text fails even where no password is stored. Records 0 and 99 do not exist, since only four
    // were added, and give false.
    for (const Caso &c : {Caso{rossi, "Segreto1", true}, Caso{rossi, " Segreto1 ", true}, Caso{rossi, "Segreto", false},
                          Caso{rossi, "Segreto12", false}, Caso{rossi, "", false}, Caso{rossi, "VECCHIA", false},
                          Caso{senza, "", false}, Caso{senza, "Segreto1", false}, Caso{vecchio, "VECCHIA", true},
                          Caso{vecchio, "vecchia", true}, Caso{vecchio, "VECCHI", false},
                          Caso{cancellato, "Segreto1", false}, Caso{0, "Segreto1", false}, Caso{99, "Segreto1", false}})
        EXPECT_EQ(Verifica_password_agente(agenti, c.record, QString::fromLatin1(c.digitata)), c.giusta)
            << c.record << " '" << c.digitata << "'";
    EXPECT_TRUE(Agente_con_password(agenti, rossi));
    EXPECT_FALSE(Agente_con_password(agenti, senza));
    EXPECT_FALSE(Agente_con_password(agenti, cancellato));

    // A password typed in capitals matches one stored in capitals.
    const uint32_t bianchi = aggiungi(agenti, {{"PSWAGE", Cifra_password_salvata(QStringLiteral("ABC123"))}});
    EXPECT_TRUE(Verifica_password_agente(agenti, bianchi, QStringLiteral("abc123")));
    // Another installation's key does not open this one's passwords.
    Imposta_chiave_password(QByteArrayLiteral("chiave di un'altra installazione"));
    // The same record and text matched under the first key, so the change of key alone makes this
    // false.
    EXPECT_FALSE(Verifica_password_agente(agenti, rossi, QStringLiteral("Segreto1")));
}
