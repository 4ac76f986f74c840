// The article import from a sheet, as the import form drives it: the input
// is the mapping, then the sheet (a length-prefixed first part, then the
// rest). The mapping's first byte is the kind of update, its second the
// start row, then one line per row of the mapping list: the column letters
// typed into it ("" leaves the row alone), and after them a line with the
// supplier initials. The sheet is a CSV file read by the sheet reader. The
// columns are typed into the list, the mapping checked, and a mapping taken
// runs the import over the installation's article tables, emptied before
// each input but for two articles. Whatever the input: a column taken lies
// in the sheet, a refusal says why, and an import that fails leaves the
// tables as they were.
#include "fuzz/fuzz_area.h"

#include "lib/scambio/import_articoli.h"
#include "platform/ui/scripted_services.h"
#include "platform/xlsx/sheet_reader.h"

#include <QStringList>

namespace {

namespace fs = std::filesystem;
using vorn::Tabella;

struct Ambiente
{
    vorn::fuzz::Area_prova area{"article_import"};
    Tabella articoli{QStringLiteral("ARTICOLI")}, listini{QStringLiteral("LISTINI")},
        artnote{QStringLiteral("ARTNOTE")}, artcata{QStringLiteral("ARTCATA")}, tabm1{QStringLiteral("TABM1")};

    Ambiente()
    {
        vorn::Sessione_in_uso uso(area.sessione);
        vorn::ui::ScriptedServices servizi;
        Tabella catalogo(QStringLiteral("TABM2"));
        if (!vorn::Apri_archivi(true, {&articoli, &listini, &artnote, &artcata}, {}, catalogo, true) ||
            !vorn::Apri_archivi(false, {&tabm1}, {}, catalogo, true))
            vorn::fuzz::fail("the article tables");
    }
    void riparti()
    {
        for (Tabella *t : {&articoli, &listini, &artnote, &artcata})
            t->Zap();
        // One article of no supplier, one of supplier AB.
        for (const auto &[codice, sigla] : {std::pair{"A1", ""}, std::pair{"B1", "AB"}}) {
            articoli.AppendBlank();
            articoli.ReplaceString("CODICE", QLatin1String(codice));
            articoli.ReplaceString("DESC", QStringLiteral("VITE"));
            articoli.ReplaceString("ZFORN", QLatin1String(sigla));
            articoli.Commit();
        }
    }
    std::vector<uint32_t> conteggi()
    {
        return {articoli.RecCount(), listini.RecCount(), artnote.RecCount(), artcata.RecCount()};
    }
};

} // namespace

VORN_FUZZ_TARGET(article_import)
{
    static Ambiente a;
    vorn::Sessione_in_uso uso(a.area.sessione);
    vorn::ui::ScriptedServices servizi;
    a.riparti();
    const auto [mappa, csv] = vorn::fuzz::splitInput(data, size);
    if (mappa.size() < 2)
        return 0;
    const int tipo = static_cast<unsigned char>(mappa[0]) % 6;
    const int riga = 1 + static_cast<unsigned char>(mappa[1]) % 8;
    const QStringList righe =
        QString::fromLatin1(mappa.substr(2).data(), qsizetype(mappa.size() - 2)).split(QLatin1Char('\n'));

    const fs::path file = a.area.cartella / "foglio.csv";
    vorn::fuzz::writeFile(file, csv);
    vorn::xlsx::SheetBlock foglio;
    QString errore;
    if (!vorn::xlsx::readSheet(vorn::fuzz::Area_prova::q(file), foglio, &errore)) {
        if (errore.isEmpty())
            vorn::fuzz::fail("a sheet refused without a message");
        return 0;
    }
    if (foglio.cols > vorn::xlsx::kMaxSheetCols || foglio.rows > vorn::xlsx::kMaxSheetRows)
        vorn::fuzz::fail("a sheet larger than a sheet");

    std::vector<vorn::Campo_importazione> campi = vorn::Righe_importazione(
        vorn::Interruttori_importazione(tipo), &a.articoli, &a.listini, &a.artnote, &a.artcata, a.tabm1);
    for (int i = 0; i < int(campi.size()) && i < int(righe.size()); ++i) {
        if (righe[i].isEmpty())
            continue;
        vorn::Campo_importazione &c = campi[size_t(i)];
        const QString rifiuto = vorn::Imposta_colonna(c, righe[i], foglio, riga);
        if (rifiuto.isEmpty() && !c.colonna.isEmpty() && (c.numero_colonna < 1 || c.numero_colonna > foglio.cols))
            vorn::fuzz::fail("a column taken outside the sheet");
        if (!rifiuto.isEmpty() && c.quale >= 0 && righe[i].trimmed().isEmpty())
            vorn::fuzz::fail("an empty column refused");
    }
    if (!vorn::Controlla_mappatura(campi, tipo).isEmpty())
        return 0;

    vorn::Dati_importazione d;
    d.tipo = tipo;
    d.riga = riga;
    d.sigla = righe.size() > int(campi.size()) ? righe[campi.size()].trimmed().left(5) : QString();
    const std::vector<uint32_t> prima = a.conteggi();
    vorn::Esito_importazione e;
    if (!vorn::Importa_articoli({&a.articoli, &a.listini, &a.artnote, &a.artcata}, d, foglio, campi, e)) {
        if (e.errore.isEmpty())
            vorn::fuzz::fail("a refused import without a message");
        if (a.conteggi() != prima)
            vorn::fuzz::fail("a refused import changed the tables");
    } else {
        const int letti = std::max(0, foglio.rows - riga + 1);
        if (e.articoli_nuovi + e.articoli_aggiornati + e.escluse > letti ||
            e.catalogo_nuovi + e.catalogo_aggiornati > letti)
            vorn::fuzz::fail("more articles than rows");
        if (a.articoli.RecCount() != prima[0] + uint32_t(e.articoli_nuovi) ||
            a.artcata.RecCount() != prima[3] + uint32_t(e.catalogo_nuovi))
            vorn::fuzz::fail("new articles miscounted");
    }
    (void)vorn::Messaggio_importazione(tipo, e);
    return 0;
}
