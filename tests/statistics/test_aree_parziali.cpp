// The turnover statistics over a data area that lacks some line tables or
// holds none of their records: the missing sources told and left out, an
// empty result told as such; the code types refuse the run instead.

#include "statistics/fatturati/u_ssclifatcodici.h"
#include "statistics/fatturati/u_ssclifatconfronto.h"
#include "statistics/fatturati/u_ssfatannimobile.h"

#include "ambiente_liste.h"

#include <gtest/gtest.h>

using namespace vorn;
using namespace vorn::test;

namespace {

const QString kVuoto = QStringLiteral("ATTENZIONE ! Dati inesistenti con le selezioni impostate");

// The messages of a run, the missing tables' first.
struct Esito_parziale
{
    QStringList messaggi;
    bool risultato = false;
    QString totale; // the code types' IMPFATT footer
};

enum class Lista_parziale { Mobile, Codici, Confronto };

Esito_parziale esegui(Ambiente_liste &a, Lista_parziale l)
{
    const qsizetype prima = a.servizi.prompts.texts().size();
    Esito_parziale e;
    if (l == Lista_parziale::Mobile) {
        TFM_SSFATANNIMOBILE f(nullptr);
        f.show();
        pump();
        enterField(f.ME_DATAELAB, QStringLiteral("31.12.2025"));
        press(f.ME_DATAELAB, Qt::Key_F10);
        pump();
        e.risultato = a.stampe.testi.size() > 0;
    } else if (l == Lista_parziale::Codici) {
        TFM_SSCLIFATCODICI f(nullptr);
        f.show();
        pump();
        f.CB_DOC->setCurrentIndex(0); // Tutti
        f.CB_COSTO->setCurrentIndex(3);
        Ambiente_liste::F10(f);
        e.risultato = f.Risultato();
        if (e.risultato)
            e.totale = Ambiente_liste::Piede(f, "IMPFATT");
    } else {
        TFM_SSCLIFATCONFRONTO f(nullptr);
        f.show();
        pump();
        f.CB_DOC->setCurrentIndex(0);
        Ambiente_liste::F10(f);
        e.risultato = f.Risultato();
    }
    e.messaggi = a.servizi.prompts.texts().mid(prima);
    return e;
}

void togli(const QString &cartella, std::initializer_list<const char *> tabelle)
{
    for (const char *t : tabelle)
        ASSERT_TRUE(QFile::remove(QDir(cartella).filePath(QString::fromLatin1(t) + QStringLiteral(".DBF")))) << t;
}

} // namespace

TEST(AreeParziali, MissingOrEmptyLineTablesGiveWarningsAndAnEmptyResult)
{
    struct Caso
    {
        const char *nome;
        bool documenti;
        bool senza_2024, senza_banco_ricevute, senza_righe;
        Lista_parziale lista;
        int avvisi;         // missing-table warnings
        bool risultato;     // a result, else "Dati inesistenti"
        const char *totale; // of the code types' result
        bool rifiutato;     // refused as tables held elsewhere after the missing tables told
    } casi[] = {
        // Tables there but empty: nothing to show, no failure.
        {"vuote, anno mobile", false, false, false, false, Lista_parziale::Mobile, 0, false, "", false},
        {"vuote, tipi codice", false, false, false, false, Lista_parziale::Codici, 0, false, "", false},
        {"vuote, confronto", false, false, false, false, Lista_parziale::Confronto, 0, false, "", false},
        // The previous year without invoices: told, the working year shown.
        {"senza 2024, anno mobile", true, true, false, false, Lista_parziale::Mobile, 1, true, "", false},
        {"senza 2024, confronto", true, true, false, false, Lista_parziale::Confronto, 1, true, "", false},
        // The code types read no source without its table: the run refused
        // as any failed statement.
        {"senza banco, tipi codice", true, false, true, false, Lista_parziale::Codici, 0, false, "", true},
        // No line table in either area: every source told; a statement of
        // no source is refused.
        {"senza righe, anno mobile", true, false, false, true, Lista_parziale::Mobile, 2, false, "", true},
        {"senza righe, tipi codice", true, false, false, true, Lista_parziale::Codici, 0, false, "", true},
        {"senza righe, confronto", true, false, false, true, Lista_parziale::Confronto, 6, false, "", true},
    };
    for (const Caso &c : casi) {
        SCOPED_TRACE(c.nome);
        Ambiente_liste a(false);
        if (c.documenti)
            a.documenti();
        if (c.senza_2024)
            togli(a.a24, {"FATTURE", "FATMOV"});
        if (c.senza_banco_ricevute)
            togli(a.a25, {"MOVDET", "RICMOV"});
        if (c.senza_righe)
            for (const QString &area : {a.a24, a.a25})
                togli(area, {"FATTURE", "FATMOV", "MOVDET", "RICMOV"});
        const Esito_parziale e = esegui(a, c.lista);
        const std::string tutti = e.messaggi.join(QStringLiteral(" | ")).toStdString();
        // The rolling year tells each year's missing table in a message of
        // its own.
        if (c.lista == Lista_parziale::Mobile) {
            for (const QString &m : e.messaggi) {
                EXPECT_LE(m.count(QStringLiteral(" è inesistente in")), 1) << tutti;
            }
        }
        if (c.rifiutato) {
            EXPECT_FALSE(e.risultato);
            const int avvisi = c.avvisi == 0 ? 0 : c.lista == Lista_parziale::Mobile ? c.avvisi : 1;
            ASSERT_EQ(e.messaggi.size(), avvisi + 1) << tutti;
            EXPECT_EQ(e.messaggi.last(), QStringLiteral("ATTENZIONE ! Tabelle utilizzate in esclusivo da altri "
                                                        "utenti. Impossibile proseguire"))
                << tutti;
            int tabelle = 0;
            for (const QString &m : e.messaggi)
                tabelle += int(m.count(QStringLiteral(" è inesistente in")));
            EXPECT_EQ(tabelle, c.avvisi) << tutti;
            continue;
        }
        EXPECT_FALSE(e.messaggi.join(u' ').contains(QStringLiteral("Errore"))) << tutti;
        EXPECT_FALSE(e.messaggi.join(u' ').contains(QStringLiteral("esclusivo"))) << tutti;
        EXPECT_EQ(e.risultato, c.risultato) << tutti;
        const qsizetype avvisi = std::count_if(e.messaggi.begin(), e.messaggi.end(), [](const QString &m) {
            return m.contains(QStringLiteral(" è inesistente in"));
        });
        EXPECT_EQ(int(avvisi) + (c.risultato ? 0 : 1), int(e.messaggi.size())) << tutti;
        if (!c.risultato) {
            EXPECT_EQ(e.messaggi.isEmpty() ? QString() : e.messaggi.last(), kVuoto) << tutti;
        }
        if (*c.totale) {
            EXPECT_EQ(e.totale.toStdString(), c.totale);
        }
        // One message may tell several tables.
        int tabelle = 0;
        for (const QString &m : e.messaggi)
            tabelle += int(m.count(QStringLiteral(" è inesistente in")));
        EXPECT_EQ(tabelle, c.avvisi) << tutti;
    }
}
