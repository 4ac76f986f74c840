// A price-list package as the receiving installation applies it. The first
// byte chooses the input's shape: even, the rest is the archive listini.zip,
// checked and extracted into the arrival folder; odd, the rest is the
// package's eight entries (length-prefixed parts, _ARTTRA.DBF first), written
// there as they are. The update then runs over the installation's masters,
// emptied before each input but for an article, its lists and the VAT code.
// Whatever the package: a refusal says why, nothing is written outside the
// arrival folder and the installation, and an update that fails leaves the
// masters as they were.
#include "fuzz/fuzz_area.h"

#include "lib/scambio/aggiorna_listini.h"
#include "lib/scambio/pacchetto_listini.h"
#include "platform/ui/scripted_services.h"

namespace {

namespace fs = std::filesystem;
using vorn::Tabella;

const char *const kMaster[] = {"ARTICOLI", "GRUPPI", "TIPOSTMA", "TIPOPROD", "CLASSI",
                               "ARTNOTE",  "ARTAGG", "LISTINI",  "TAB_IVA",  "TAB_MAG"};

struct Ambiente
{
    vorn::fuzz::Area_prova area{"price_lists"};
    fs::path arrivo = area.cartella / "arrivo";
    Tabella t[10];
    Tabella artmod{QStringLiteral("_ARTMOD")};

    Ambiente()
    {
        vorn::Sessione_in_uso uso(area.sessione);
        vorn::ui::ScriptedServices servizi;
        Tabella catalogo(QStringLiteral("TABM2"));
        std::vector<Tabella *> tutte;
        for (int i = 0; i < 10; ++i) {
            t[i].Imposta_nome(QString::fromLatin1(kMaster[i]));
            tutte.push_back(&t[i]);
        }
        // Exclusive: the update's whole-table locks are taken at once, and
        // the tables can be emptied between inputs.
        if (!vorn::Apri_archivi(true, tutte, {}, catalogo, true))
            vorn::fuzz::fail("the masters");
        const QString comune = area.sessione.Area_comune_2;
        if (!vorn::Crea_tabella_lavoro(artmod, vorn::Struttura_artmod(comune)) ||
            !vorn::Apri_file_tabella(artmod, true, QStringLiteral("_ARTMOD.DBF"), {}, comune, true))
            vorn::fuzz::fail("the variation table");
    }
    Tabella &operator[](const char *nome)
    {
        for (int i = 0; i < 10; ++i)
            if (qstrcmp(kMaster[i], nome) == 0)
                return t[i];
        vorn::fuzz::fail("no such master");
    }
    void riparti()
    {
        for (Tabella &x : t)
            x.Zap();
        Tabella &iva = (*this)["TAB_IVA"];
        iva.AppendBlank();
        iva.ReplaceString("CODICE", QStringLiteral("22"));
        iva.ReplaceDouble("ALIQUOTA", 22);
        iva.Commit();
        Tabella &mag = (*this)["TAB_MAG"];
        mag.AppendBlank();
        mag.ReplaceDouble("STA_CON1", 3);
        mag.Commit();
        Tabella &art = (*this)["ARTICOLI"];
        art.AppendBlank();
        art.ReplaceString("CODICE", QStringLiteral("A1"));
        art.ReplaceString("DESC", QStringLiteral("VITE"));
        art.ReplaceString("ALIQUOTA", QStringLiteral("22"));
        art.ReplaceDouble("PREZZO_3", 10);
        art.Commit();
        Tabella &lis = (*this)["LISTINI"];
        lis.AppendBlank();
        lis.ReplaceString("CODICE", QStringLiteral("A1"));
        lis.ReplaceDouble("PREZZO_8", 8);
        lis.Commit();
    }
    std::vector<uint32_t> conteggi()
    {
        std::vector<uint32_t> n;
        for (Tabella &x : t)
            n.push_back(x.RecCount());
        return n;
    }
};

} // namespace

VORN_FUZZ_TARGET(price_lists)
{
    static Ambiente a;
    vorn::Sessione_in_uso uso(a.area.sessione);
    vorn::ui::ScriptedServices servizi;
    a.riparti();
    std::error_code ec;
    fs::remove_all(a.arrivo, ec);
    fs::create_directories(a.arrivo);
    const QString arrivo = vorn::fuzz::Area_prova::q(a.arrivo);

    bool estratto = false;
    if (size > 0 && data[0] % 2 == 0) {
        const fs::path zip = a.area.cartella / "listini.zip";
        vorn::fuzz::writeFile(zip, std::string_view(reinterpret_cast<const char *>(data + 1), size - 1));
        QString errore;
        estratto = vorn::Estrai_pacchetto_listini(vorn::fuzz::Area_prova::q(zip), arrivo, false, errore);
        if (!estratto && errore.isEmpty())
            vorn::fuzz::fail("a refused archive without a message");
        if (!estratto && !vorn::fuzz::Area_prova::file(a.arrivo).empty())
            vorn::fuzz::fail("a refused archive left files");
    } else if (size > 0) {
        std::string_view resto(reinterpret_cast<const char *>(data + 1), size - 1);
        for (const QString &voce : vorn::Voci_pacchetto_listini()) {
            const auto [parte, dopo] =
                vorn::fuzz::splitInput(reinterpret_cast<const uint8_t *>(resto.data()), resto.size());
            vorn::fuzz::writeFile(a.arrivo / voce.toStdString(), parte);
            resto = dopo;
        }
        estratto = true;
    }
    for (const auto &e : fs::directory_iterator(a.area.cartella))
        if (e.path() != a.arrivo && e.path() != a.area.home && e.path().filename() != "listini.zip")
            vorn::fuzz::fail("an extraction wrote outside the folder");
    if (!estratto)
        return 0;

    const std::vector<uint32_t> prima = a.conteggi();
    vorn::Esito_aggiorna_listini e;
    const vorn::Tabelle_aggiorna_listini tabelle{a["ARTICOLI"], a["LISTINI"], a["GRUPPI"],  a["TIPOSTMA"],
                                                 a["TIPOPROD"], a["CLASSI"],  a["ARTNOTE"], a["ARTAGG"],
                                                 a["TAB_IVA"],  a["TAB_MAG"], a.artmod};
    if (!vorn::Aggiorna_da_pacchetto_listini(tabelle, arrivo, e)) {
        if (e.errore.isEmpty())
            vorn::fuzz::fail("a refused package without a message");
        if (a.conteggi() != prima)
            vorn::fuzz::fail("a refused package changed the masters");
    } else if (a["ARTICOLI"].RecCount() != prima[0] + uint32_t(e.articoli_nuovi)) {
        vorn::fuzz::fail("new articles miscounted");
    }
    return 0;
}
