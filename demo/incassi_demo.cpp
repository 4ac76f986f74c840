#include "demo/incassi_demo.h"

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
    Imposta_aree_demo(areas, company, cartella);
    Sessione &s = Sessione_corrente();
    const int anno_lavoro = s.Anno_lavoro;
    const QString inizio = s.Data_inizio_esercizio, fine = s.Data_fine_esercizio;
    s.Anno_lavoro = anno;
    s.Data_inizio_esercizio = QStringLiteral("01.01.%1").arg(anno);
    s.Data_fine_esercizio = QStringLiteral("31.12.%1").arg(anno);
    auto fine_lavoro = [&](bool ok, const QString &testo) {
        s.Anno_lavoro = anno_lavoro;
        s.Data_inizio_esercizio = inizio;
        s.Data_fine_esercizio = fine;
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
        for (lavoro.GoTop(); !lavoro.Eof(); lavoro.Skip(1), ++i) {
            const double saldo = lavoro.GetDouble("SALDO");
            const bool nota = lavoro.GetTrimString("TIPODOC") == u"N" || lavoro.GetTrimString("TIPODOC") == u"Z";
            double importo = 0;
            if (i % 3 == 0)
                importo = saldo;
            else if (i % 3 == 1 && !nota && saldo > 0)
                importo = Arrotonda(2, saldo / 2);
            lavoro.ReplaceDouble("IMPORTO", importo);
            lavoro.ReplaceDate("DATAINCEC",
                               importo == saldo && importo != 0 ? lavoro.GetDate("DATA").addDays(30) : QDate());
            lavoro.Commit();
        }
        if (righe > 0 && !Registra_incassi(archivi, lavoro, Tipo_incassi::Da_incassare, true, {}, nullptr))
            return fine_lavoro(false, QStringLiteral("Registrazione incassi"));
    }
    if (Ripristina_saldi(0, nullptr) < 0)
        return fine_lavoro(false, QStringLiteral("Ripristino saldi"));
    return fine_lavoro(true, {});
}

} // namespace vorn::demo
