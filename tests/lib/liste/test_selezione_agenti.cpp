// The agents' selection: the name range (upper case, both ends included),
// the active ones only, a deleted agent never taken, and the statement's
// conditions taking the same agents as the walk.

#include "lib/liste/selezione_agenti.h"

#include "lib/archivi/anni_ditta.h"
#include "lib/archivi/archivi.h"
#include "lib/sql/condizioni_sql.h"
#include "platform/sql/sql_connection.h"

#include "../area_fixture.h"
#include "../tabelle_prova.h"

using namespace vorn;
using namespace vorn::test;

TEST(SelezioneAgenti, WalkAndStatementTakeTheSameAgents)
{
    AreaDiLavoro area;
    Tabella agenti;
    apriTabella(agenti, QStringLiteral("AGENTI"));
    const struct
    {
        const char *nome;
        int attivo;
    } righe[] = {{"Bianchi Luca", 0}, {"D'Amico Sara", 1}, {"Esposito Gino", 0}, {"Ferri Anna", 0}, {"Verdi Ugo", 0}};
    for (const auto &r : righe)
        aggiungi(agenti, {{"NOMINATIVO", QString::fromLatin1(r.nome)}, {"ATTIVO", r.attivo}});
    agenti.Go(4);
    agenti.Rlock(4);
    agenti.Delete();
    agenti.Commit();
    agenti.Unlock(0);

    const struct
    {
        const char *nome, *da, *a;
        bool attivi;
        std::vector<int> codici; // record numbers in name order
    } casi[] = {
        {"every agent", "BIANCHI LUCA", "VERDI UGO", false, {1, 2, 3, 5}},
        {"typed in lower case", "d'amico sara", "esposito gino", false, {2, 3}},
        {"the active ones", "BIANCHI LUCA", "VERDI UGO", true, {1, 3, 5}},
        {"a bound is a prefix", "BIANCHI", "ESPOSITO", false, {1, 2}},
        {"emptied range", "", "", false, {}},
    };
    for (const auto &c : casi) {
        SCOPED_TRACE(c.nome);
        const Valori_selezione_agenti v{QString::fromLatin1(c.da), QString::fromLatin1(c.a), c.attivi};
        EXPECT_EQ(Agenti_selezionati(agenti, v), c.codici);

        Parametri_sql p;
        Condizioni_sql cond(p);
        Condizioni_agenti(cond, v, QStringLiteral("TAGE"));
        SqlConnection sql;
        Prepara_connessione_archivi(sql);
        ASSERT_TRUE(sql.connect());
        SqlRowSet r;
        ASSERT_TRUE(sql.open(QStringLiteral("SELECT TAGE.RECNO AS N FROM AGENTI TAGE ") + cond.Where() +
                                 QStringLiteral(" ORDER BY UPPER(TAGE.NOMINATIVO)"),
                             r, p.Valori()))
            << sql.lastError().toStdString();
        std::vector<int> trovati;
        for (bool ok = r.first(); ok && !r.eof(); ok = r.next())
            trovati.push_back(int(r.getDouble("N")));
        EXPECT_EQ(trovati, c.codici);
    }
}
