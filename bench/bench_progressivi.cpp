// The rebuild of the article progressives over generated stock movements:
// every article's lines posted again in memory and the articles and deposit
// rows that change written in one bracket, against the bare walk of the
// same lines (per article one seek on each line table's article index, per
// line its causal and its header). Then the reset of the same articles,
// against the same fields of the same rows zeroed and written once each
// through the engine, under the same table locks.
//
//   bench_progressivi [lines]
//
// Two lines (articles and headers are a tenth of the lines each):
//   progressivi_aggiornamento: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> calls...
//   progressivi_azzeramento: ours=<s> ref=<s> ratio=<ours/ref> peak_mb=<MB> calls...

#include "schede_bench.h"

#include "lib/archivi/sessione.h"
#include "lib/documenti/base/blocchi_documento.h"
#include "lib/documenti/registrazione.h"
#include "lib/ripristini/progressivi.h"
#include "platform/ui/scripted_services.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#ifndef VORN_SCHEMA_DIR
#define VORN_SCHEMA_DIR "schema"
#endif

using namespace vorn;
using namespace vorn::bench;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    ui::ScriptedServices servizi;
    Sessione sessione;
    Sessione_in_uso in_uso(sessione);
    const uint32_t righe = argc > 1 ? uint32_t(std::atol(argv[1])) : 1000000;
    const uint32_t articoli = std::max<uint32_t>(1, righe / 10), testate = std::max<uint32_t>(1, righe / 10);
    QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/bench_progressivi_XXXXXX"));
    std::vector<std::filesystem::path> anni;
    if (!creaAreaBench(VORN_SCHEMA_DIR, dir.path().toStdString(), {2025}, anni))
        return 1;
    Sessione_corrente().Anno_lavoro = 2025;
    generaMovimenti(righe, articoli, testate);
    // The causals move the loads, unloads and values as a shop's do; the
    // deposits are managed (each line's header is read).
    generaTabella(QStringLiteral("TAB_MAG"), 1,
                  [](Tabella &t, uint32_t) { t.ReplaceString("DEPOSITI", QStringLiteral("S")); });
    {
        Tabella cau(QStringLiteral("CAUSAMAG")), tabm2(QStringLiteral("TABM2"));
        if (!Apri_archivi(true, {&cau}, {}, tabm2, true))
            return 1;
        for (uint32_t r = 1; r <= 2; ++r) {
            cau.Go(r);
            const bool carico = r == 1;
            cau.ReplaceString(carico ? "CAR_QTA" : "SCA_QTA", QStringLiteral("+"));
            cau.ReplaceString(carico ? "CAR_VALORE" : "SCA_VALORE", QStringLiteral("+"));
            cau.ReplaceString(carico ? "DATA_CAR" : "DATA_SCA", QStringLiteral("S"));
            if (carico) {
                cau.ReplaceString("COSTO_MED", QStringLiteral("S"));
                cau.ReplaceString("CAR_QTA_CO", QStringLiteral("+"));
            }
            cau.Commit();
        }
        // Movements into deposit 1 and out of deposit 2.
        Tabella movmag(QStringLiteral("MOVMAG"));
        if (!Apri_archivi(true, {&movmag}, {}, tabm2, true))
            return 1;
        for (uint32_t r = 1; r <= movmag.RecCount(); ++r) {
            movmag.Go(r);
            movmag.ReplaceDouble("DEP_ENTRA", 1);
            movmag.ReplaceDouble("DEP_ESCE", 2);
            movmag.Commit();
        }
    }
    Tabella art(QStringLiteral("ARTICOLI")), cau(QStringLiteral("CAUSAMAG")), dep(QStringLiteral("DEPOSITI")),
        movdet(QStringLiteral("MOVDET")), movmag(QStringLiteral("MOVMAG")), fatmov(QStringLiteral("FATMOV")),
        fatture(QStringLiteral("FATTURE")), bolmov(QStringLiteral("BOLMOV")), bolle(QStringLiteral("BOLLE")),
        ricmov(QStringLiteral("RICMOV")), ricevute(QStringLiteral("RICEVUTE")), tab_mag(QStringLiteral("TAB_MAG"));
    Tabella tabm2(QStringLiteral("TABM2"));
    if (!Apri_archivi(
            false,
            {&art, &cau, &dep, &movdet, &movmag, &fatmov, &fatture, &bolmov, &bolle, &ricmov, &ricevute, &tab_mag}, {},
            tabm2, true))
        return 1;
    std::vector<uint32_t> record;
    for (uint32_t r = 1; r <= art.RecCount(); ++r)
        record.push_back(r);

    // The floor: the lines, their causals and headers.
    double somma = 0;
    FileCallCounts c0 = fileCallCounts();
    auto t0 = Orologio::now();
    {
        Tabella *linee[] = {&movdet, &fatmov, &bolmov, &ricmov};
        for (Tabella *t : linee) {
            t->SetOrder(ordine_articolo(*t));
            t->SetSoftSeek(true);
        }
        movmag.SetOrder(1);
        art.SetOrder(1);
        for (art.GoTop(); !art.Eof(); art.Skip(1)) {
            const QString c = art.GetTrimString("CODICE").toUpper();
            for (Tabella *t : linee) {
                t->Seek(QStringLiteral("A") + c);
                for (; !t->Eof(); t->Skip(1)) {
                    if (t->GetTrimString("TIPO") != u"A" || t->GetTrimString("ARTICOLO").toUpper() != c)
                        break;
                    cau.Go(uint32_t(t->GetInteger(t == &movdet ? "CAUSALE" : "CODCAUSA")));
                    if (t == &movdet)
                        movmag.Seek(QString::number(t->GetInteger("N_REGISTRA")).rightJustified(6) +
                                    t->GetDate("DATA_REG").toString(u"yyyyMMdd"));
                    somma += (cau.GetTrimString("GIACENZA") == u"-" ? -1 : 1) * t->GetDouble("QTA");
                }
            }
        }
    }
    const double ref = secondi(t0);
    const FileCallCounts c_ref = chiamateDa(c0);

    c0 = fileCallCounts();
    t0 = Orologio::now();
    const Esito_progressivi e =
        Aggiorna_progressivi_articoli({art, cau, dep, movdet, movmag, fatmov, fatture, bolmov, bolle, ricmov, ricevute},
                                      record, Leggi_gestioni_progressivi(tab_mag), nullptr);
    const double ours = secondi(t0);
    const FileCallCounts c_ours = chiamateDa(c0);
    std::printf("progressivi_aggiornamento: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.0f %s\n", ours, ref, ours / ref,
                peakMb(), campiChiamate(c_ours, c_ref, righe).c_str());
    double giacenze = 0;
    art.Refresh();
    for (art.GoTop(); !art.Eof(); art.Skip(1))
        giacenze += art.GetDouble("GIACENZA");

    // The reset against its floor: the same fields of the same rows (those
    // not at zero yet) set to zero and written once each, under the same
    // table locks, through the engine. The rebuild then puts the figures
    // back for the reset.
    std::vector<std::string> campi;
    for (const Campo_azzeramento &c : Campi_azzeramento_articoli())
        if (c.spuntato && art.FieldNum(c.campo))
            campi.push_back(c.campo);
    std::vector<std::string> campi_dep;
    for (const char *p : {"QTA", "COLORE", "TAGLIA"})
        for (int i = 1; i <= 32; ++i)
            campi_dep.push_back(p + std::to_string(i));
    const auto zero = [](Tabella &t, const std::vector<std::string> &f) {
        for (const std::string &c : f)
            if (t.FieldType(t.FieldNum(c)) == 'D' ? !t.IsBlank(c) : t.GetDouble(c) != 0)
                return false;
        return true;
    };
    const auto azzera = [](Tabella &t, const std::vector<std::string> &f) {
        for (const std::string &c : f)
            if (t.FieldType(t.FieldNum(c)) == 'D')
                t.ReplaceBlank(c);
            else
                t.ReplaceDouble(c, 0);
        t.Commit();
    };
    c0 = fileCallCounts();
    t0 = Orologio::now();
    int scritte_ref = 0;
    {
        Blocchi_documento blocco;
        blocco.Tabella_intera(art);
        blocco.Tabella_intera(dep);
        if (!blocco.Prendi())
            return 1;
        art.Refresh();
        dep.Refresh();
        dep.SetOrder(1);
        for (uint32_t r : record) {
            art.Go(r);
            if (art.Eof() || art.IsDeleted())
                continue;
            const QString c = art.GetTrimString("CODICE").toUpper();
            if (!zero(art, campi)) {
                azzera(art, campi);
                ++scritte_ref;
            }
            dep.SetSoftSeek(true);
            dep.Seek(QStringLiteral("A") + c.leftJustified(20, QLatin1Char(' '), true));
            dep.SetSoftSeek(false);
            for (; !dep.Eof() && dep.GetTrimString("TIPO") == u"A" && dep.GetTrimString("CODICE").toUpper() == c;
                 dep.Skip(1))
                if (!zero(dep, campi_dep)) {
                    azzera(dep, campi_dep);
                    ++scritte_ref;
                }
        }
    }
    const double ref_a = secondi(t0);
    const FileCallCounts c_ref_a = chiamateDa(c0);
    if (Aggiorna_progressivi_articoli({art, cau, dep, movdet, movmag, fatmov, fatture, bolmov, bolle, ricmov, ricevute},
                                      record, Leggi_gestioni_progressivi(tab_mag), nullptr)
            .stato != Esito_progressivi::Stato::Scritto)
        return 1;
    c0 = fileCallCounts();
    t0 = Orologio::now();
    const Esito_progressivi z = Azzera_progressivi_articoli(art, &dep, record, campi, nullptr);
    const double ours_a = secondi(t0);
    const FileCallCounts c_ours_a = chiamateDa(c0);
    std::printf("progressivi_azzeramento: ours=%.3f ref=%.3f ratio=%.2f peak_mb=%.0f %s\n", ours_a, ref_a,
                ours_a / ref_a, peakMb(), campiChiamate(c_ours_a, c_ref_a, scritte_ref).c_str());
    std::fprintf(stderr, "articles=%d written=%d reset=%d floor=%d (stock %.0f / %.0f)\n", e.articoli, e.scritti,
                 z.scritti, scritte_ref, giacenze, somma);
    return e.stato == Esito_progressivi::Stato::Scritto && z.stato == Esito_progressivi::Stato::Scritto &&
                   giacenze == somma && z.scritti == scritte_ref
               ? 0
               : 1;
}
