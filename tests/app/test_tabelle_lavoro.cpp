// Work tables live side by side in the common area and a creation refuses a
// file another table holds open: a list, print or batch form whose work table
// carries the name of another form's would close when both are open. The
// names are read from the sources themselves.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// Folders of the list, print, batch and statistics forms and their frame.
const std::set<std::string> kCartelle_stampe = {"selezioni", "reports", "batch", "statistics"};
// Folders that are not the program's sources.
const std::set<std::string> kEscluse = {"build",   "tests",  "bench",  "fuzz",   "cmake",
                                        "scripts", "schema", "models", "Testing"};

// name -> files naming it as a table.
using Usi = std::map<std::string, std::set<std::string>>;

// A work table: "_NAME.DBF" / "_NAME.NTX", or a table object given the name
// (on one line).
void Raccogli(const std::string &testo, const std::string &file, Usi &usi)
{
    static const std::regex file_dbf(R"re("(_[A-Z][A-Z0-9_]{1,9})\.(DBF|NTX)")re");
    static const std::regex oggetto(
        R"re(\b(Tabella|Documento_\w+|Archivi_\w+)\b[^;{}()]{0,120}[({]\s*QStringLiteral\("(_[A-Z][A-Z0-9_]{1,9})"\))re");
    static const std::regex membro(R"re(\b\w+\{QStringLiteral\("(_[A-Z][A-Z0-9_]{1,9})"\)\})re");
    std::istringstream righe(testo);
    for (std::string r; std::getline(righe, r);) {
        if (r.find("\"_") == std::string::npos)
            continue;
        for (auto it = std::sregex_iterator(r.begin(), r.end(), file_dbf); it != std::sregex_iterator(); ++it)
            usi[(*it)[1].str()].insert(file);
        for (auto it = std::sregex_iterator(r.begin(), r.end(), oggetto); it != std::sregex_iterator(); ++it)
            usi[(*it)[2].str()].insert(file);
        for (auto it = std::sregex_iterator(r.begin(), r.end(), membro); it != std::sregex_iterator(); ++it)
            usi[(*it)[1].str()].insert(file);
    }
}

struct Elenco
{
    Usi stampe; // in the forms' folders
    Usi altri;  // everywhere else
};

Elenco Scansione(const fs::path &radice)
{
    Elenco e;
    for (const fs::directory_entry &cartella : fs::directory_iterator(radice)) {
        const std::string nome = cartella.path().filename().string();
        if (!cartella.is_directory() || nome.starts_with('.') || kEscluse.count(nome))
            continue;
        Usi &usi = kCartelle_stampe.count(nome) ? e.stampe : e.altri;
        for (const fs::directory_entry &f : fs::recursive_directory_iterator(cartella.path())) {
            const std::string ext = f.path().extension().string();
            if (!f.is_regular_file() || (ext != ".cpp" && ext != ".h"))
                continue;
            std::ifstream in(f.path(), std::ios::binary);
            std::ostringstream testo;
            testo << in.rdbuf();
            Raccogli(testo.str(), fs::relative(f.path(), radice).string(), usi);
        }
    }
    return e;
}

// The program's sources, read once.
const Elenco &Elenca_sorgenti()
{
    static const Elenco e = Scansione(VORN_SOURCE_DIR);
    return e;
}

// The form a file belongs to: "reports/u_ssfatris_stampa.cpp" -> "reports/u_ssfatris".
std::string Form_del_file(const std::string &file)
{
    const fs::path p(file);
    std::string stem = p.stem().string();
    const size_t primo = stem.find('_');
    if (primo != std::string::npos) {
        const size_t secondo = stem.find('_', primo + 1);
        if (secondo != std::string::npos)
            stem.resize(secondo);
    }
    return (p.parent_path() / stem).string();
}

std::string Elenca(const std::set<std::string> &s)
{
    std::string r;
    for (const std::string &x : s)
        r += (r.empty() ? "" : ", ") + x;
    return r;
}

} // namespace

TEST(TabelleLavoro, TheScanFindsTheKnownWorkTables)
{
    const Elenco &e = Elenca_sorgenti();
    // The supplier order's line copy, and the invoice reprint's lines.
    ASSERT_TRUE(e.altri.count("_ORDMOVF"));
    EXPECT_TRUE(e.altri.at("_ORDMOVF").count("lib/ordini/ordini_fornitori.cpp"));
    ASSERT_TRUE(e.stampe.count("_FATMRS"));
    EXPECT_TRUE(e.stampe.at("_FATMRS").count("reports/per_numero/u_ssfatris.cpp"));
    // A report variable of the mail text is no table.
    EXPECT_FALSE(e.altri.count("_VDITTARAG"));

    // The three forms of writing a table's name.
    Usi u;
    Raccogli("Tabella righe(QStringLiteral(\"_AAA\")), t2{QStringLiteral(\"_BBB\")};\n"
             "Crea(QStringLiteral(\"_CCC.DBF\"));\n"
             "auto d = std::make_unique<Documento_fattura>(QStringLiteral(\"_DDD\"));\n"
             "Mostra(QStringLiteral(\"_EEE\"));\n",
             "x.cpp", u);
    std::set<std::string> nomi;
    for (const auto &[n, f] : u)
        nomi.insert(n);
    EXPECT_EQ(nomi, (std::set<std::string>{"_AAA", "_BBB", "_CCC", "_DDD"}));
}

TEST(TabelleLavoro, ListAndBatchFormsTakeNoNameOfAnotherForm)
{
    const Elenco &e = Elenca_sorgenti();
    for (const auto &[nome, file] : e.stampe) {
        if (e.altri.count(nome))
            ADD_FAILURE() << nome << " in " << Elenca(file) << " is also the work table of "
                          << Elenca(e.altri.at(nome));
        std::set<std::string> form;
        for (const std::string &f : file)
            form.insert(Form_del_file(f));
        EXPECT_EQ(form.size(), 1u) << nome << " is the work table of several forms: " << Elenca(form);
    }
}
