// Index slots of the installed catalogue that the programs seek by number:
// each seek text, built as the programs build it, finds its record.

#include "lib/archivi/archivi.h"

#include "../area_fixture.h"

#include "platform/ui/scripted_services.h"

#include <QDate>

#include <functional>

using namespace vorn;
using namespace vorn::test;

namespace {

// A fixed day keeps the keys the same on each run; as key text it is "20250310".
const QDate kData(2025, 3, 10);

// Pads on the left with spaces, as STR does in the index keys: N(12, 6) is four spaces and "12". A
// number wider than larghezza is not cut and would shift the rest of the key.
QString N(int n, int larghezza)
{
    return QString::number(n).rightJustified(larghezza, QLatin1Char(' '));
}

// Pads on the right to 20 characters. What follows the code in a compound key is found only if the
// width is exact.
QString Codice(const char *c)
{
    return QString::fromLatin1(c).leftJustified(20, QLatin1Char(' '));
}

// Two records: a neighbour that differs in every key, then the one sought.
using Scrivi = std::function<void(Tabella &, bool cercato)>;

// The order numbered 88 and its date are the same in both records, so slot 4 tells them apart by
// its tail alone: 5 and 7 against 5 and 8.
void ordcli(Tabella &t, bool cercato)
{
    t.ReplaceLong("NUMERO", cercato ? 12 : 11);
    t.ReplaceDate("DATA", cercato ? kData : kData.addDays(1));
    t.ReplaceLong("MMCC", 5);
    t.ReplaceLong("SSSS", cercato ? 7 : 8);
    t.ReplaceLong("NUMRFOR", 88);
    t.ReplaceDate("DATRFOR", QDate(2025, 2, 1));
    t.ReplaceLong("CODAGE", cercato ? 3 : 4);
}

// Type, article and date are shared; the number separates the records in slot 2 and SSSS in slot
// 4. The article is stored as "abc" and sought as "ABC", so the key has to be in upper case.
void ordmovc(Tabella &t, bool cercato)
{
    t.ReplaceLong("NUMERO", cercato ? 12 : 11);
    t.ReplaceDate("DATA", kData);
    t.ReplaceLong("DETTAGLIO", 1);
    t.ReplaceString("TIPO", QStringLiteral("A"));
    t.ReplaceString("ARTICOLO", QStringLiteral("abc"));
    t.ReplaceLong("MMCC", 5);
    t.ReplaceLong("SSSS", cercato ? 7 : 8);
}

// The names are stored in mixed case and sought in capitals, without padding: slots 4 and 5 must
// ignore case and accept a key shorter than the field.
void tagliand(Tabella &t, bool cercato)
{
    t.ReplaceLong("NUMERO", cercato ? 12 : 11);
    t.ReplaceDate("DATA", cercato ? kData : kData.addDays(1));
    t.ReplaceLong("MMCC", 5);
    t.ReplaceLong("SSSS", cercato ? 7 : 8);
    t.ReplaceString("NOMINATIVO", cercato ? QStringLiteral("Bianchi") : QStringLiteral("Verdi"));
    t.ReplaceString("OGGETTO", cercato ? QStringLiteral("Bicicletta") : QStringLiteral("Motore"));
}

void taglidet(Tabella &t, bool cercato)
{
    t.ReplaceLong("NUMERO", cercato ? 12 : 11);
    t.ReplaceDate("DATA", kData);
}

// The codes differ in their third letter only, so a match on the first two is not enough.
void artfil(Tabella &t, bool cercato)
{
    t.ReplaceString("CODICE", cercato ? QStringLiteral("abc") : QStringLiteral("abd"));
    t.ReplaceString("FIL_66", QStringLiteral("X"));
}

} // namespace

TEST(CatalogoIndici, SeekTextsFindTheirRecordInEachSlot)
{
    AreaDiLavoro area;
    ui::ScriptedServices servizi;
    const QString data = kData.toString(QStringLiteral("yyyyMMdd"));
    struct Caso
    {
        const char *tabella;
        Scrivi scrivi;
        int ordine;
        QString chiave;
    };
    // Rows of one table must stay together, because its records are written when the table name
    // changes. The first key is N(12, 6) and the date, that is four spaces and "1220250310"; the
    // second is the same key cut after the number, which must find the record too.
    const Caso casi[] = {
        {"ORDCLI", ordcli, 1, N(12, 6) + data},
        {"ORDCLI", ordcli, 1, N(12, 6)}, // number alone: numbering
        {"ORDCLI", ordcli, 2, N(5, 4) + N(7, 4)},
        {"ORDCLI", ordcli, 3, data},
        {"ORDCLI", ordcli, 4, N(88, 6) + QStringLiteral("20250201") + N(5, 4) + N(7, 4)},
        {"ORDCLI", ordcli, 5, N(3, 4) + data},
        {"ORDMOVC", ordmovc, 1, N(12, 6) + data},
        {"ORDMOVC", ordmovc, 2, QStringLiteral("A") + Codice("ABC") + N(12, 6) + data + N(1, 4)},
        {"ORDMOVC", ordmovc, 4, QStringLiteral("A") + Codice("ABC") + N(5, 4) + N(7, 4)},
        {"TAGLIAND", tagliand, 1, N(12, 6)},
        {"TAGLIAND", tagliand, 1, N(12, 6) + data},
        {"TAGLIAND", tagliand, 2, N(5, 4) + N(7, 4)},
        {"TAGLIAND", tagliand, 3, data},
        {"TAGLIAND", tagliand, 4, QStringLiteral("BIANCHI")},
        {"TAGLIAND", tagliand, 5, QStringLiteral("BICICLETTA")},
        {"TAGLIDET", taglidet, 1, N(12, 6)},
        {"ARTFIL", artfil, 1, Codice("ABC")},
    };
    // The table filled last. Each case opens its table anew, but the records stay on disk, so they
    // are written once: a second pair would add duplicates of the same keys.
    QString scritta;
    Tabella catalogo(QStringLiteral("TABM2"));
    for (const Caso &c : casi) {
        const QString nome = QString::fromLatin1(c.tabella);
        Tabella t(nome);
        ASSERT_TRUE(Apri_archivi(false, {&t}, {}, catalogo, true)) << c.tabella;
        if (scritta != nome) {
            // The neighbour goes in first and the sought record second, which makes record 2 the
            // right answer in each case below.
            for (bool cercato : {false, true}) {
                t.AppendBlank();
                c.scrivi(t, cercato);
                t.Commit();
            }
            scritta = nome;
        }
        t.SetOrder(c.ordine);
        EXPECT_TRUE(t.Seek(c.chiave)) << c.tabella << " " << c.ordine << " \"" << c.chiave.toStdString() << "\"";
        // Seek alone could succeed on the neighbour, which is record 1.
        EXPECT_EQ(t.RecNo(), 2u) << c.tabella << " " << c.ordine;
    }
    // Opening reports trouble through prompts, so an empty list shows that the tables opened
    // without a message.
    EXPECT_TRUE(servizi.prompts.calls.empty()) << servizi.prompts.texts().join("|").toStdString();
}
