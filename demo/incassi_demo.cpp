/*
 * Collects part of the demo's open documents in two passes through the collection engine, then
 * rebuilds the balances. Each pass selects the open documents into a work table, writes an amount
 * and a date on its rows and posts them. The second selects afresh after the first has posted, so
 * it works on what is still open, and adds the data for the accounting hand-over. The options are
 * saved before either pass, and the rebuild comes last so that it takes in both postings.
 */
#include "demo/incassi_demo.h"
#include "demo/giorni_demo.h"

#include "demo/inserimento_demo.h"
#include "lib/archivi/archivi.h"
#include "lib/controlli/conversioni.h"
#include "lib/incassi/incassi.h"
#include "lib/incassi/ripristino_saldi.h"
#include "platform/ini/ini_file.h"
#include "platform/ui/scripted_services.h"

#include <QDir>

namespace vorn::demo {

bool Riempi_incassi_demo(const InstallAreas &areas, const std::filesystem::path &company,
                         const std::filesystem::path &cartella, int anno, QString *error)
{
    ui::ScriptedServices servizi;
    // The session's folders stay pointed at the demo on return, whereas the guard below puts the
    // working year back on every way out.
    Imposta_aree_demo(areas, company, cartella);
    Sessione &s = Sessione_corrente();
    const Anno_lavoro_demo anno_lavoro(anno);
    auto fine_lavoro = [&](bool ok, const QString &testo) {
        if (!ok && error)
            *error = testo + QStringLiteral(": ") + servizi.prompts.texts().join(QStringLiteral(" | "));
        return ok;
    };

    QDir().mkpath(QDir(s.Cartella_programma).filePath(QStringLiteral("CONTROLLI")));
    IniFile ini(File_opzioni_incassi().toStdString());
    ini.writeInteger(QStringLiteral("ATTIVA"), QStringLiteral("GENQEL"), 0);
    ini.writeInteger(QStringLiteral("ATTIVA"), QStringLiteral("FATEST"), 1);
    if (!ini.save(error))
        return fine_lavoro(false, QStringLiteral("M_GESFAT.ini"));

    {
        Archivi_incassi archivi;
        Tabella lavoro;
        if (!archivi.Apri() || !Apri_lavoro_incassi(lavoro))
            return fine_lavoro(false, QStringLiteral("Incassi"));
        Totali_incassi totali;
        const int righe = Seleziona_incassi(archivi, lavoro, {.fatest = true}, totali, nullptr);
        if (righe < 0)
            return fine_lavoro(false, QStringLiteral("Selezione incassi"));
        int i = 0;
        // Rows go in threes by position: balances of 90, 80 and 70 give amounts of 90, 40 and 0. A
        // row of type N or Z, or one with no balance above zero, gets 0 in the second place, but
        // its whole balance in the first.
        for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1), ++i) {
            const double saldo = lavoro.GetDouble("SALDO");
            const bool nota = lavoro.GetTrimString("TIPODOC") == u"N" || lavoro.GetTrimString("TIPODOC") == u"Z";
            double importo = 0;
            if (i % 3 == 0)
                importo = saldo;
            else if (i % 3 == 1 && !nota && saldo > 0)
                importo = Arrotonda(2, saldo / 2);
            lavoro.ReplaceDouble("IMPORTO", importo);
            // Only a whole collection is dated. A document of 10 May 2024 gives 9 June, a Sunday,
            // and so 10 June; a date still to come falls back to today or the last open day before
            // it.
            lavoro.ReplaceDate("DATAINCEC", importo == saldo && importo != 0
                                                ? Giorno_lavoro_demo(lavoro.GetDate("DATA").addDays(30))
                                                : QDate());
            lavoro.Commit();
        }
        // No rows is a valid outcome with nothing to post; a negative count has already ended the
        // run.
        if (righe > 0 && !Registra_incassi(archivi, lavoro, Tipo_incassi::Da_incassare, true, {}, nullptr))
            return fine_lavoro(false, QStringLiteral("Registrazione incassi"));
    }
    // Collections handed over to the accounting program, through the same
    // engine: every second invoice still open, collected whole in cash, one
    // operation per document. The options keep GENQEL 0, so the demo opens
    // the plain collections form; the hand-over operations give the list of
    // collection movements its rows.
    {
        Archivi_incassi archivi(true);
        Tabella lavoro;
        if (!archivi.Apri() || !Apri_lavoro_incassi(lavoro, true))
            return fine_lavoro(false, QStringLiteral("Incassi con passaggio contabile"));
        Totali_incassi totali;
        const int righe = Seleziona_incassi(archivi, lavoro, {.fatest = true}, totali, nullptr);
        if (righe < 0)
            return fine_lavoro(false, QStringLiteral("Selezione incassi con passaggio contabile"));
        int i = 0, presi = 0;
        for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1), ++i) {
            const double saldo = lavoro.GetDouble("SALDO");
            // The position counts every row, taken or not: balances of 50, 30, -20, 40 and 10 give
            // the first and the fifth, since the third is even but negative.
            const bool prendi = saldo > 0 && i % 2 == 0 && presi < 12;
            presi += prendi ? 1 : 0;
            lavoro.ReplaceDouble("IMPORTO", prendi ? saldo : 0.0);
            lavoro.ReplaceDate("DATAINCEC", prendi ? Giorno_lavoro_demo(lavoro.GetDate("DATA").addDays(45)) : QDate());
            lavoro.ReplaceString("TIPOINC", prendi ? QStringLiteral("CO") : QString());
            lavoro.ReplaceString("DESCCAU", prendi ? QStringLiteral("INCASSO FATTURE") : QString());
            lavoro.ReplaceDouble("MCD", prendi ? 20 : 0);
            lavoro.ReplaceDouble("SSD", prendi ? 1 : 0);
            lavoro.Commit();
        }
        // 30 June 2024 is a Sunday with no later day in its month, so the registration date goes
        // back to Saturday 29 June.
        const Passaggio_contabile pc{.data_registrazione = Giorno_lavoro_demo(QDate(anno, 6, 30)), .causale = 1};
        Passaggio_contabile dati = pc;
        if (presi > 0 && !Registra_incassi(archivi, lavoro, Tipo_incassi::Da_incassare, true, {}, nullptr, &dati))
            return fine_lavoro(false, QStringLiteral("Registrazione incassi con passaggio contabile"));
    }
    if (Ripristina_saldi(0, nullptr) < 0)
        return fine_lavoro(false, QStringLiteral("Ripristino saldi"));
    return fine_lavoro(true, {});
}

} // namespace vorn::demo
