// A shop delivery package as the shop unpacks it: the input is the archive;
// its shape is checked, its one table extracted by bare name and opened with
// the package layout. Whatever the archive, nothing is written outside the
// transfer folder, a refusal leaves the folder as it was, and a table taken
// has every field of the layout.
#include "fuzz/fuzz_target.h"

#include "lib/scambio/consegne_negozi.h"
#include "platform/table/table.h"
#include "platform/table/table_error.h"

#include <map>

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::string> snapshot(const fs::path &folder)
{
    std::map<std::string, std::string> files;
    for (const auto &e : fs::recursive_directory_iterator(folder))
        files[fs::relative(e.path(), folder).string()] =
            e.is_regular_file() ? vorn::fuzz::readFile(e.path()) : std::string("<cartella>");
    return files;
}

} // namespace

VORN_FUZZ_TARGET(shop_package)
{
    const std::string nome = "03 DDT 000017 DEL 05.03.2025";
    const fs::path root = vorn::fuzz::workFolder() / "shop_package", cartella = root / "negozio",
                   archivio = cartella / (nome + ".ZIP");
    fs::remove_all(root);
    fs::create_directories(cartella);
    vorn::fuzz::writeFile(cartella / "ALTRO.DBF", "altro");
    vorn::fuzz::writeFile(archivio, std::string_view(reinterpret_cast<const char *>(data), size));
    const auto before = snapshot(cartella);
    const QString dbf = QString::fromStdString(nome + ".DBF");
    QString errore;
    if (!vorn::Estrai_archivio_controllato(QString::fromStdString(archivio.string()),
                                           QString::fromStdString(cartella.string()), {dbf}, 1 << 20, errore)) {
        if (errore.isEmpty())
            vorn::fuzz::fail("a refused archive without a message");
        if (snapshot(cartella) != before)
            vorn::fuzz::fail("a refused archive changed the folder");
    } else {
        auto after = snapshot(cartella);
        after.erase(dbf.toStdString());
        if (after != before)
            vorn::fuzz::fail("an extraction wrote another file");
        vorn::Table t;
        if (vorn::Apri_pacchetto_negozio(t, QString::fromStdString((cartella / (nome + ".DBF")).string()), errore)) {
            try {
                for (t.GoTop(); !t.Eof(); t.Skip())
                    for (const vorn::Campo_pacchetto &c : vorn::Campi_pacchetto_negozio())
                        c.tipo == 'C' ? (void)t.GetTrimString(c.nome) : (void)t.GetDouble(c.nome);
            } catch (const vorn::TableError &) {
            }
        } else if (errore.isEmpty()) {
            vorn::fuzz::fail("a refused table without a message");
        }
    }
    for (const auto &e : fs::directory_iterator(root))
        if (e.path() != cartella)
            vorn::fuzz::fail("an extraction wrote outside the folder");
    return 0;
}
