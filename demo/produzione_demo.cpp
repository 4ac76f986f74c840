#include "demo/produzione_demo.h"

#include "demo/inserimento_demo.h"
#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/controlli/orologio.h"
#include "lib/produzione/scheda_produzione.h"
#include "lib/produzione/scheda_riempimento.h"
#include "platform/table/table_error.h"
#include "platform/ui/scripted_services.h"

#include <QDate>

#include <set>
#include <vector>

namespace vorn::demo {

namespace {

// The stock causals of the sheets, appended once; their record numbers
// named in TAB_MAG.
bool causaliProduzione(QString *error)
{
    Tabella catalogo(QStringLiteral("TABM2")), causamag(QStringLiteral("CAUSAMAG")), tab_mag(QStringLiteral("TAB_MAG"));
    if (!Apri_archivi(false, {&causamag, &tab_mag}, {}, catalogo, true)) {
        *error = QStringLiteral("causali di magazzino non apribili");
        return false;
    }
    auto causale = [&](const char *descrizione, const char *tipo, bool carico) {
        causamag.AppendBlank();
        Scrivi_codice_record(causamag);
        causamag.ReplaceString("DESC", QString::fromUtf8(descrizione));
        causamag.ReplaceString("TIPO", QString::fromLatin1(tipo));
        causamag.ReplaceString(carico ? "CAR_QTA" : "SCA_QTA", QStringLiteral("+"));
        causamag.ReplaceString("GIACENZA", carico ? QStringLiteral("+") : QStringLiteral("-"));
        if (carico)
            causamag.ReplaceString("COSTO_ULT", QStringLiteral("S"));
        causamag.Commit();
        return int(causamag.RecNo());
    };
    const int car = causale("CARICO DA PRODUZIONE", "C", true);
    const int sca = causale("SCARICO PER PRODUZIONE", "S", false);
    const int rie_car = causale("CARICO DA RIEMPIMENTO", "C", true);
    const int rie_sca = causale("SCARICO PER RIEMPIMENTO", "S", false);
    causamag.Unlock(0);
    tab_mag.GoTop();
    if (tab_mag.Eof() || !tab_mag.Rlock(tab_mag.RecNo())) {
        *error = QStringLiteral("tabella di magazzino non disponibile");
        return false;
    }
    tab_mag.ReplaceDouble("CS_PRO_CA", car);
    tab_mag.ReplaceDouble("CS_PRO_SC", sca);
    tab_mag.ReplaceDouble("CS_RIE_CA", rie_car);
    tab_mag.ReplaceDouble("CS_RIE_SC", rie_sca);
    tab_mag.Commit();
    tab_mag.Unlock(0);
    return true;
}

// The kits: the products of the bill-of-materials rows.
std::vector<QString> kit()
{
    Tabella catalogo(QStringLiteral("TABM2")), artcom(QStringLiteral("ARTCOM"));
    std::vector<QString> out;
    if (!Apri_archivi(false, {&artcom}, {}, catalogo, true))
        return out;
    std::set<QString> visti;
    artcom.SetOrder(1);
    for (artcom.GoTop(); !artcom.Eof(); artcom.Skip(1)) {
        const QString p = artcom.GetTrimString("CODICEPRO").toUpper();
        if (!artcom.IsDeleted() && !p.isEmpty() && visti.insert(p).second)
            out.push_back(p);
    }
    return out;
}

} // namespace

bool Riempi_produzione_demo(const InstallAreas &areas, const std::filesystem::path &company,
                            const std::filesystem::path &anno, QString *error)
{
    ui::ScriptedServices servizi; // questions take their default (No): no alternative is taken
    Imposta_aree_demo(areas, company, anno);
    try {
        if (!causaliProduzione(error))
            return false;
        const std::vector<QString> prodotti = kit();
        const QDate oggi = vorn::Oggi();
        const QDate inizio(oggi.year(), 1, 1);
        Scheda_produzione s;
        if (!s.Apri(false)) {
            *error = QStringLiteral("schede di produzione non apribili");
            return false;
        }
        Tabella catalogo(QStringLiteral("TABM2")), articoli(QStringLiteral("ARTICOLI"));
        if (!Apri_archivi(false, {&articoli}, {}, catalogo, true)) {
            *error = QStringLiteral("articoli non apribili");
            return false;
        }
        int fatte = 0;
        for (size_t i = 0; i < prodotti.size() && i < 4; ++i)
            for (int volta = 0; volta < 2; ++volta) {
                articoli.SetOrder(1);
                if (!articoli.Seek(prodotti[i]))
                    continue;
                s.Nuova();
                s.data = std::min(oggi, inizio.addDays(15 + 30 * fatte));
                if (!s.Scegli_prodotto(articoli.RecNo()))
                    continue;
                s.quantita = 4 + 2 * volta;
                s.deposito_carico = s.deposito_scarico = 1;
                s.base = Costo_ultimo;
                s.addpro = QStringLiteral("BIANCHI LUCA");
                s.addcon = QStringLiteral("VERDI ANNA");
                if (!s.Esplodi() || !s.Conferma()) {
                    *error = QStringLiteral("scheda di produzione di ") + prodotti[i] + QStringLiteral(": ") +
                             servizi.prompts.texts().join(QLatin1Char(' '));
                    return false;
                }
                ++fatte;
            }
        // A filling sheet of the first kit into itself, packed by two.
        if (!prodotti.empty()) {
            Scheda_riempimento r;
            if (!r.Apri(false)) {
                *error = QStringLiteral("schede di riempimento non apribili");
                return false;
            }
            r.data = std::min(oggi, inizio.addDays(80));
            if (r.Scegli_prodotto(prodotti[0]) && !r.produzioni.empty()) {
                for (size_t k = 0; k < r.produzioni.size() && k < 2; ++k)
                    r.Seleziona(k);
                r.Scegli_articolo(0, prodotti[0]);
                r.righe[0].totcon = 3;
                r.righe[0].totkg = 3;
                r.Calcola_righe();
                r.addsic = QStringLiteral("ROSSI PAOLO");
                if (!r.Conferma()) {
                    *error = QStringLiteral("scheda di riempimento: ") + servizi.prompts.texts().join(QLatin1Char(' '));
                    return false;
                }
            }
        }
    } catch (const TableError &e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

} // namespace vorn::demo
