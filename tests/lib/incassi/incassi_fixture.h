/*
 * Sets up a two-year company in a work area, lets a test add invoices to it, and drives one
 * collection from selection to posting. The constructor opens and seeds the tables, so a fixture
 * must be alive before a collection is run. The run opens its own archives and a work table
 * instead of using the fixture's, takes the selected rows, writes an amount on them and posts
 * them. The readers therefore refresh their table first, to see what was written through other
 * handles.
 */
#pragma once
// A company with years 2024 and 2025 (2025 the working year) ready for
// collections: customer 1/7 in both years, causals 1 (turnover series 1),
// 2 (no series) and 3 (series 2) in both years, the customer's turnover rows
// of both years with TOTINC 1000, and helpers to add invoice headers.

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/incassi/incassi.h"
#include "platform/ui/scripted_services.h"
#include "tests/lib/area_fixture.h"
#include "tests/lib/tabelle_prova.h"

#include <QDir>
#include <QFile>

namespace vorn::test {

// Opens a table in the folder given, so one test can hold the same archive of two years.
// ASSERT_TRUE needs a void function and leaves only this one: after a failure the caller goes on
// with the table unopened.
inline void apriTabellaAnno(Tabella &t, const QString &nome, const std::filesystem::path &cartella)
{
    Tabella catalogo(QStringLiteral("TABM2"));
    t.Imposta_nome(nome);
    ASSERT_TRUE(Apri_archivi(false, {&t}, {nome}, catalogo, true, AreaDiLavoro::q(cartella))) << nome.toStdString();
}

struct Incassi_prova
{
    // Members are destroyed in reverse order of declaration, so the tables below go before the
    // area they were opened in.
    AreaDiLavoro area{{.anno_lavoro = 2025}};
    ui::ScriptedServices servizi;
    Tabella fatture, clienti, causamag, clstofat, fatest, fatmin;
    Tabella fatture24, clienti24, causamag24;

    Incassi_prova()
    {
        apriTabella(fatture, QStringLiteral("FATTURE"));
        apriTabella(clienti, QStringLiteral("CLIENTI"));
        apriTabella(causamag, QStringLiteral("CAUSAMAG"));
        apriTabella(clstofat, QStringLiteral("CLSTOFAT"));
        apriTabella(fatest, QStringLiteral("FATEST"));
        apriTabella(fatmin, QStringLiteral("FATMIN"));
        apriTabellaAnno(fatture24, QStringLiteral("FATTURE"), area.anni.at(0));
        apriTabellaAnno(clienti24, QStringLiteral("CLIENTI"), area.anni.at(0));
        apriTabellaAnno(causamag24, QStringLiteral("CAUSAMAG"), area.anni.at(0));
        for (Tabella *c : {&clienti, &clienti24})
            aggiungi(*c, {{"MMCC", 1}, {"SSSS", 7}, {"RAG_SOC", QStringLiteral("ROSSI SPA")}});
        // No row carries a code: 1, 2 and 3 are the positions in which these rows are appended, so
        // their order must stay.
        for (Tabella *c : {&causamag, &causamag24}) {
            aggiungi(*c, {{"DESC", QStringLiteral("FATTURA")},
                          {"TIPO", QStringLiteral("F")},
                          {"FATTURATO1", QStringLiteral("S")}});
            aggiungi(*c, {{"DESC", QStringLiteral("PROFORMA")}, {"TIPO", QStringLiteral("F")}});
            aggiungi(*c, {{"DESC", QStringLiteral("FATTURA 2")},
                          {"TIPO", QStringLiteral("F")},
                          {"FATTURATO2", QStringLiteral("S")}});
        }
        // Both years stand in one table, told apart by ANNO, so there is no second handle for
        // 2024.
        for (int anno : {2024, 2025})
            aggiungi(clstofat, {{"MMCC", 1}, {"SSSS", 7}, {"ANNO", anno}, {"TOTINC", 1000}});
    }

    // An invoice header of 2025 (or of 2024 with anno24).
    uint32_t fattura(int numero, const QDate &data, int causale, const char *tipo, double tgen, double incasso,
                     double acconto = 0, bool anno24 = false)
    {
        // The customer is fixed at 1/7; a test that needs another changes the record afterwards
        // through the number returned here.
        return aggiungi(anno24 ? fatture24 : fatture, {{"NUMERO", numero},
                                                       {"DATA", data},
                                                       {"CODCAUSA", causale},
                                                       {"TIPO_CAUSA", QString::fromLatin1(tipo)},
                                                       {"MMCC", 1},
                                                       {"SSSS", 7},
                                                       {"SIGLA", QStringLiteral("AB")},
                                                       {"CODAGE", 0},
                                                       {"TGEN", tgen},
                                                       {"ACCONTO", acconto},
                                                       {"INCASSO", incasso}});
    }

    double campo(Tabella &t, uint32_t rec, const char *nome)
    {
        t.Refresh();
        t.Go(rec);
        return t.GetDouble(nome);
    }
    // Compares the year but not the customer, so the first live row of that year wins; -1 means
    // there is none.
    double totinc(int anno)
    {
        clstofat.Refresh();
        for (uint32_t r = 1; r <= clstofat.RecCount(); ++r) {
            clstofat.Go(r);
            if (!clstofat.IsDeleted() && clstofat.GetInteger("ANNO") == anno)
                return clstofat.GetDouble("TOTINC");
        }
        return -1;
    }

    // M_GESFAT.ini with the given lines of section ATTIVA.
    void opzioni(const QByteArray &righe)
    {
        const QString file = File_opzioni_incassi();
        // QFile does not create folders, so the path must exist before the open.
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[ATTIVA]\r\n" + righe);
    }
};

// Selection and posting as the form makes them: importo gives each
// selected row its amount (by document number and the balance offered).
struct Incasso_eseguito
{
    int righe = 0;
    bool registrato = false;
};
inline Incasso_eseguito esegui_incasso(
    Tipo_incassi tipo, bool fatest, const std::function<double(int numero, double saldo)> &importo,
    Criteri_incassi c = {.dal = QDate(2025, 1, 1)},
    const std::function<bool(int, double)> &conferma = [](int, double) { return true; },
    const std::function<void()> &dopo = {})
{
    Incasso_eseguito e;
    Archivi_incassi archivi;
    Tabella lavoro;
    // A failed opening returns zero rows and not posted.
    if (!archivi.Apri() || !Apri_lavoro_incassi(lavoro))
        return e;
    // The two arguments override whatever the criteria passed in hold for these fields.
    c.tipo = tipo;
    c.fatest = fatest;
    Totali_incassi totali;
    e.righe = Seleziona_incassi(archivi, lavoro, c, totali, nullptr);
    for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1)) {
        lavoro.ReplaceDouble("IMPORTO", importo(int(lavoro.GetLong("NUMERO")), lavoro.GetDouble("SALDO")));
        lavoro.Commit();
    }
    e.registrato = Registra_incassi(archivi, lavoro, tipo, fatest, conferma, nullptr);
    // Runs while the archives and the work table are still open, and also when the posting was
    // refused.
    if (dopo)
        dopo();
    return e;
}

} // namespace vorn::test
