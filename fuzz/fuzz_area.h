#pragma once
// The installation the targets over the shared library work in: made once
// from schema/ in the target's folder, with one company and one year, and a
// session pointed at it. Header only: it needs the shared library, which the
// targets of the file readers do not link.

#include "fuzz/fuzz_target.h"

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/schema/installation.h"
#include "lib/schema/schema.h"

#include "platform/table/table.h"
#include "platform/table/table_error.h"
#include <algorithm>

#include <initializer_list>

namespace vorn::fuzz {

struct Area_prova
{
    std::filesystem::path cartella, home, anno;
    Sessione sessione;

    explicit Area_prova(const char *nome)
    {
        cartella = workFolder() / nome;
        home = cartella / "vorn";
        std::error_code ec;
        std::filesystem::remove_all(cartella, ec);
        std::vector<TableSchema> tabelle;
        std::vector<std::filesystem::path> anni;
        QString errore;
        if (!readSchemaFolder(std::filesystem::path(VORN_SOURCE_DIR) / "schema", tabelle, &errore) ||
            !createInstallation(tabelle, home, {}, &errore))
            fail("the installation");
        const InstallAreas aree = readInstallAreas(home);
        if (!createCompany(tabelle, aree, QStringLiteral("ROSSI"), {2025}, &anni, &errore) || anni.empty())
            fail("the company");
        anno = anni.front();
        sessione.Cartella_programma = q(home);
        Aree_lavoro a;
        a.dati = q(aree.data);
        a.comune1 = q(aree.common1);
        a.comune2 = q(aree.common2);
        a.ridotta = q(aree.transfer);
        sessione.Imposta_aree_lavoro(a);
        sessione.Imposta_area_corrente(q(anno), q(aree.data / "ROSSI"));
        sessione.Anno_lavoro = 2025;
        sessione.Data_inizio_esercizio = QStringLiteral("01.01.2025");
        sessione.Data_fine_esercizio = QStringLiteral("31.12.2025");
        sessione.Codice_utente = QStringLiteral("FUZZ");
    }

    static QString q(const std::filesystem::path &p) { return QString::fromStdString(p.string()); }

    // Every file under the folder with its size and time: what a run wrote.
    static std::vector<std::pair<std::string, std::uintmax_t>> file(const std::filesystem::path &folder)
    {
        std::vector<std::pair<std::string, std::uintmax_t>> f;
        std::error_code ec;
        for (const auto &e : std::filesystem::recursive_directory_iterator(folder, ec))
            f.emplace_back(e.path().string(), e.is_regular_file() ? e.file_size() : 0);
        std::sort(f.begin(), f.end());
        return f;
    }
};

// Empties the tables (open exclusive) so every input starts from the same state.
inline void svuota(std::initializer_list<Tabella *> tabelle)
{
    for (Tabella *t : tabelle)
        t->Zap();
}

} // namespace vorn::fuzz
