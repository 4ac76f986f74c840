/*
 * Takes up to three undeleted articles in the sequence of index order 1, turns them into arrival
 * rows and hands all the rows to Scrivi_arrivi in one call. The session folders are set before the
 * tables are opened by name. If arrivals are already stored the call succeeds at once, so a second
 * run adds nothing. Failures, a TableError included, come back as false with a text in error,
 * which must not be null.
 */
#include "demo/arrivi_demo.h"

#include "demo/inserimento_demo.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/ripristini/arrivi_articoli.h"
#include "platform/table/table_error.h"

namespace vorn::demo {

bool Riempi_arrivi_demo(const InstallAreas &areas, const std::filesystem::path &company,
                        const std::filesystem::path &anno, QString *error)
{
    try {
        Imposta_aree_demo(areas, company, anno);
        Tabella catalogo(QStringLiteral("TABM2"));
        Tabella articoli(QStringLiteral("ARTICOLI")), artarriv(QStringLiteral("ARTARRIV"));
        if (!Apri_archivi(false, {&articoli, &artarriv}, {}, catalogo, true)) {
            *error = QStringLiteral("tabelle degli arrivi non apribili");
            return false;
        }
        if (artarriv.RecCount() > 0)
            return true;
        // The first articles by code: 24 + 6 of the first in group 1, the
        // next two in group 2.
        struct Arrivo
        {
            int qta;
            const char *gruppo, *note;
        };
        const Arrivo arrivi[] = {{24, "1", "NAVE"}, {10, "2", "CAMION"}, {40, "2", "CAMION"}};
        std::vector<Riga_arrivo> righe;
        articoli.SetOrder(1);
        articoli.GoTop();
        for (const Arrivo &a : arrivi) {
            // The loop only moves past deleted records. If the table ends here, the break below
            // keeps the rows gathered so far.
            for (; !articoli.Eof() && articoli.IsDeleted(); articoli.Skip(1)) {
            }
            if (articoli.Eof())
                break;
            righe.push_back({.articolo = articoli.GetTrimString("CODICE").toUpper(),
                             .desc = articoli.GetTrimString("DESC"),
                             .qta = a.qta,
                             .gruppo = QString::fromLatin1(a.gruppo),
                             .note = QString::fromLatin1(a.note),
                             .punta = articoli.RecNo()});
            // True just once, after the first article, which so gets a second row: with three
            // articles the quantities run 24, 6, 10, 40. Both rows point to the same record.
            if (righe.size() == 1)
                righe.push_back(
                    {.articolo = righe[0].articolo, .desc = righe[0].desc, .qta = 6, .punta = righe[0].punta});
            articoli.Skip(1);
        }
        // Having no article is not a failure: nothing is written.
        if (righe.empty())
            return true;
        const Esito_arrivi e = Scrivi_arrivi(articoli, artarriv, righe, nullptr, QStringLiteral(" Arrivi "), QString());
        if (e.errore) {
            *error = QStringLiteral("arrivi non registrati: ") + e.testo_errore;
            return false;
        }
    } catch (const TableError &e) {
        *error = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

} // namespace vorn::demo
