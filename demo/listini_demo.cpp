/*
 * Prepares the files that the price-list functions exchange: the head office's package, the
 * blackboard package, a supplier's workbook to import, and two differences templates with their
 * settings. For the package, some article prices are raised in the shop's own tables and put back
 * afterwards, so the order of raise, package and restore must be kept. The rest only writes files
 * to the transfer and control folders. The first failure ends the run with false and a reason.
 */
#include "demo/listini_demo.h"

#include "demo/inserimento_demo.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/distinta/ricalcolo_listini.h"
#include "lib/documenti/base/variazione_prezzi.h"
#include "lib/scambio/aumenti_listini.h"
#include "lib/scambio/pacchetto_listini.h"
#include "platform/ini/ini_file.h"
#include "platform/table/table_error.h"
#include "platform/xlsx/workbook.h"

#include <QDir>

#include <array>
#include <string>
#include <vector>

namespace vorn::demo {

// The caller must pass a string in error, which is written without a null test. The session keeps
// the demo's folders and the transfer area after the return.
bool Riempi_listini_demo(const InstallAreas &areas, const std::filesystem::path &company,
                         const std::filesystem::path &anno, QString *error)
{
    Imposta_aree_demo(areas, company, anno);
    const QString trasferimento = QString::fromStdString(areas.transfer.string());
    Sessione_corrente().Area_ridotta = trasferimento;
    const QString pacchetto = QDir(trasferimento).filePath(QStringLiteral("LISTINI"));
    if (!QDir().mkpath(pacchetto)) {
        *error = QStringLiteral("cartella di trasferimento non creata: ") + pacchetto;
        return false;
    }
    try {
        Tabella catalogo(QStringLiteral("TABM2"));
        Tabella articoli(QStringLiteral("ARTICOLI")), listini(QStringLiteral("LISTINI")),
            artagg(QStringLiteral("ARTAGG")), artnote(QStringLiteral("ARTNOTE")), gruppi(QStringLiteral("GRUPPI")),
            tipostma(QStringLiteral("TIPOSTMA")), tipoprod(QStringLiteral("TIPOPROD")),
            classi(QStringLiteral("CLASSI")), tab_mag(QStringLiteral("TAB_MAG"));
        if (!Apri_archivi(false,
                          {&articoli, &listini, &artagg, &artnote, &gruppi, &tipostma, &tipoprod, &classi, &tab_mag},
                          {}, catalogo, true)) {
            *error = QStringLiteral("tabelle degli articoli non apribili");
            return false;
        }
        // Every article, from the first code to the last.
        Valori_selezione_articoli v;
        // Order 1 is set before the two jumps, because the first and last codes depend on the
        // order in use; they become the bounds of the selection given to the package.
        articoli.SetOrder(1);
        articoli.GoTop();
        v.da = articoli.GetTrimString("CODICE");
        articoli.GoBottom();
        v.a = articoli.GetTrimString("CODICE");
        // The head office has raised every third price of the shop's
        // watched list (the public one when it watches every list) by 8 %
        // since: the package carries the new prices, the shop's articles
        // keep the old ones until the package is applied.
        tab_mag.GoTop();
        // Only 1 to 7 is taken as a list number: 3 leads to the field PREZZO_3, while 0, 9 or an
        // empty TAB_MAG lead to PREZZO_1.
        const int osservato = tab_mag.Eof() ? 0 : tab_mag.GetInteger("STA_CON1");
        const int lista = osservato >= 1 && osservato <= 7 ? osservato : 1;
        const std::string campo = "PREZZO_" + std::to_string(lista);
        std::vector<Proposta_listino> aumenti, vecchi;
        int n = 0;
        // Stops at twelve proposals, or earlier when the articles run out.
        for (articoli.GoTop(); !articoli.Eof() && aumenti.size() < 12; articoli.Skip(1)) {
            const double prezzo = articoli.GetDouble(campo);
            // The counter advances only for articles that are not deleted and have a price, as the
            // tests before it cut the expression short. So the first, fourth and seventh priced
            // articles are taken, and the twelfth proposal is the 34th of them. Moving the
            // increment would change the choice.
            if (articoli.IsDeleted() || prezzo <= 0 || n++ % 3 != 0)
                continue;
            Proposta_listino x;
            x.codice = articoli.GetTrimString("CODICE").toUpper();
            x.punta = articoli.RecNo();
            x.selezione = true;
            // A price of 10.00 becomes 10.80, kept to two decimals.
            x.nuovo[0] = Varia_prezzo({.percentuale = 8, .decimali = 2}, prezzo).nuovo;
            aumenti.push_back(x);
            // The same proposal is reused with the price just read, so both vectors name the same
            // records in the same order and the second undoes the first exactly.
            x.nuovo[0] = prezzo;
            vecchi.push_back(x);
        }
        // The first place holds the list number, matching the first price of each proposal; the
        // other three places are left at 0.
        const std::array<int, kListini_ricalcolo> pubblico{lista, 0, 0, 0};
        int scritti = 0;
        if (!aumenti.empty() && !Aggiorna_listini_proposte(aumenti, pubblico, scritti)) {
            *error = QStringLiteral("prezzi della sede non aumentati");
            return false;
        }
        // The raise is not made through these two table objects, so they are read again; otherwise
        // the package could still carry 10.00 instead of 10.80.
        articoli.Refresh();
        listini.Refresh();
        Esito_pacchetto_listini e;
        if (!articoli.Eof() &&
            !Scrivi_pacchetto_listini({articoli, listini, artagg, artnote, gruppi, tipostma, tipoprod, classi}, v,
                                      pacchetto, QDir(trasferimento).filePath(QStringLiteral("Listini.Zip")), e)) {
            *error = e.errore;
            return false;
        }
        // Has to follow the package: with the old prices back any earlier, the package would hold
        // no increase. An empty vector means that nothing was raised.
        if (!vecchi.empty() && !Aggiorna_listini_proposte(vecchi, pubblico, scritti)) {
            *error = QStringLiteral("prezzi del negozio non ripristinati");
            return false;
        }
    } catch (const TableError &x) {
        *error = QString::fromUtf8(x.what());
        return false;
    }
    // Runs after the block above, when its tables are already closed.
    if (!Scrivi_pacchetto_lavagna(pacchetto, QDir(trasferimento).filePath(QStringLiteral("lavagna.Zip")), *error))
        return false;

    // A supplier's price list to import.
    {
        xlsx::Workbook libro;
        xlsx::Sheet &s = libro.addSheet(QStringLiteral("Listino"));
        s.setRow(1, 1,
                 {QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("Prezzo"),
                  QStringLiteral("UM"), QStringLiteral("Codice a barre")});
        // The prices are numbers while the bar codes are text, so all thirteen digits are kept as
        // written.
        const struct
        {
            const char *codice, *desc;
            double prezzo;
            const char *um, *ean;
        } righe[] = {{"TAS-06", "TASSELLO NYLON 6 MM|CONF. 100", 4.9, "CF", "8001234500017"},
                     {"TAS-08", "TASSELLO NYLON 8 MM|CONF. 100", 5.6, "CF", "8001234500024"},
                     {"VTL-440", "VITE LEGNO 4X40 ZINCATA", 0.08, "PZ", "8001234500031"},
                     {"VTL-560", "VITE LEGNO 5X60 ZINCATA", 0.12, "PZ", "8001234500048"},
                     {"SIL-300", "SILICONE TRASPARENTE 300 ML", 3.75, "PZ", "8001234500055"},
                     {"NAS-50", "NASTRO TELATO 50 MM X 25 M", 6.2, "PZ", "8001234500062"}};
        // Row 1 holds the headings, so the six articles fill rows 2 to 7.
        int r = 2;
        for (const auto &x : righe)
            s.setRow(r++, 1,
                     {QString::fromLatin1(x.codice), QString::fromLatin1(x.desc), x.prezzo, QString::fromLatin1(x.um),
                      QString::fromLatin1(x.ean)});
        if (!libro.saveXlsx(QDir(trasferimento).filePath(QStringLiteral("Listino fornitore.xlsx")), error))
            return false;
    }

    // The differences workbook's template and its settings.
    const QString controlli = Cartella_controlli();
    const QString aumenti = QDir(trasferimento).filePath(QStringLiteral("AUMENTI"));
    // Both folders must exist before what follows: the templates and settings are saved in the
    // first, and the settings name the second as the output folder.
    if (!QDir().mkpath(controlli) || !QDir().mkpath(aumenti)) {
        *error = QStringLiteral("cartelle degli aumenti non create");
        return false;
    }
    // A differences template: its title, the column headings on row 3.
    const auto differenze = [&](const QString &file, const std::vector<QVariant> &colonne) {
        // Shared by both templates, in which column 2 is the description, hence the one width of
        // 40. The save fills error itself, so the callers just return false.
        xlsx::Workbook libro;
        xlsx::Sheet &s = libro.addSheet(QStringLiteral("DIFFERENZE"));
        s.setText(1, 1, QStringLiteral(" CONTEGGIO PER DIFFERENZA AUMENTI AL "));
        s.setRow(3, 1, colonne);
        s.setColumnWidth(2, 2, 40);
        return libro.saveXlsx(QDir(controlli).filePath(file), error);
    };
    // This template has eleven columns. The one for the list comparison lacks Giacenza, so its
    // columns from Prezzo on stand one place further left: Prezzo is the fifth here and the fourth
    // there.
    if (!differenze(QStringLiteral("Differenze aumenti.xlsx"),
                    {QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("Quantità"),
                     QStringLiteral("Giacenza"), QStringLiteral("Prezzo"), QStringLiteral("Nuovo prezzo"),
                     QStringLiteral("IVA"), QStringLiteral("Ivato"), QStringLiteral("Nuovo ivato"),
                     QStringLiteral("Differenza"), QStringLiteral("Totale")}))
        return false;
    IniFile ini(std::filesystem::path(QDir(controlli).filePath(QStringLiteral("SEARTAGLI.INI")).toStdString()));
    const QString d = QStringLiteral("DATI");
    // Must be the name under which the template was saved above, as the two are tied by this text
    // alone.
    ini.writeString(d, QStringLiteral("FILE AUMENTI"), QStringLiteral("Differenze aumenti.xlsx"));
    ini.writeString(d, QStringLiteral("AREA GENERAZIONE"), aumenti);
    ini.writeString(d, QStringLiteral("SEDE"), QStringLiteral("SEDE"));
    // The template has its title on row 1 and its headings on row 3, so row 5 leaves one empty row
    // under the headings.
    ini.writeString(d, QStringLiteral("RIGA INIZIALE"), QStringLiteral("5"));
    if (!ini.save()) {
        *error = QStringLiteral("SEARTAGLI.INI non scritto");
        return false;
    }

    // The list comparison of the price-list variation: its own template
    // (the second list before the first) and settings.
    if (!differenze(QStringLiteral("Differenze listini.xlsx"),
                    {QStringLiteral("Codice"), QStringLiteral("Descrizione"), QStringLiteral("Quantità"),
                     QStringLiteral("Prezzo"), QStringLiteral("Nuovo prezzo"), QStringLiteral("IVA"),
                     QStringLiteral("Ivato"), QStringLiteral("Nuovo ivato"), QStringLiteral("Differenza"),
                     QStringLiteral("Totale")}))
        return false;
    // Uses the same section and mostly the same keys as the first settings file, but names the
    // other template; both share the output folder, so a change to that folder concerns the two.
    IniFile vli(std::filesystem::path(QDir(controlli).filePath(QStringLiteral("SEARTVLI.INI")).toStdString()));
    vli.writeString(d, QStringLiteral("DIFFERENZA LISTINI"), QStringLiteral("1"));
    vli.writeString(d, QStringLiteral("FILE AUMENTI"), QStringLiteral("Differenze listini.xlsx"));
    vli.writeString(d, QStringLiteral("AREA GENERAZIONE"), aumenti);
    vli.writeString(d, QStringLiteral("SEDE"), QStringLiteral("SEDE"));
    vli.writeString(d, QStringLiteral("RIGA INIZIALE"), QStringLiteral("5"));
    if (!vli.save()) {
        *error = QStringLiteral("SEARTVLI.INI non scritto");
        return false;
    }
    return true;
}

} // namespace vorn::demo
