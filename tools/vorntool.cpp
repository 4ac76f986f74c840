// vorntool: command-line maintenance over the same libraries as the program.

#include "tools/commands.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

void usage(std::FILE *out)
{
    std::fputs("Uso: vorntool <comando> [argomenti]\n"
               "\n"
               "  info <cartella programma>                 cosa contiene un'installazione\n"
               "  create-install <cartella programma>       crea una nuova installazione vuota\n"
               "  create-area <cartella> <tipo>             crea le tabelle di un'area\n"
               "        tipo: program, data, common1, common2, company, year\n"
               "  list <tabella.dbf>                        struttura di una tabella\n"
               "  dump <tabella.dbf> [--order n] [--limit n] record di una tabella\n"
               "  verify <tabella.dbf> [indice.ntx ...]     controlla gli indici contro la tabella\n"
               "  reindex <tabella.dbf> [indice.ntx ...]    ricostruisce gli indici\n"
               "\n"
               "Gli indici non indicati sono quelli dello schema della tabella.\n"
               "Lo schema si trova in $VORN_SCHEMA o con --schema <cartella>.\n"
               "\n"
               "  -h, --help                                questo aiuto\n",
               out);
}

} // namespace

int main(int argc, char **argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    vorntool::Options options;
    std::vector<std::string> positional;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        auto value = [&](const char *name) -> const std::string * {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "ERRORE: manca il valore di %s\n", name);
                return nullptr;
            }
            return &args[++i];
        };
        if (a == "--schema") {
            const std::string *v = value("--schema");
            if (!v)
                return 2;
            options.schema = *v;
        } else if (a == "--order" || a == "--limit") {
            const std::string *v = value(a.c_str());
            if (!v)
                return 2;
            char *end = nullptr;
            const long n = std::strtol(v->c_str(), &end, 10);
            if (v->empty() || *end != '\0' || n < 0) {
                std::fprintf(stderr, "ERRORE: valore non valido per %s: %s\n", a.c_str(), v->c_str());
                return 2;
            }
            (a == "--order" ? options.order : options.limit) = static_cast<int>(n);
        } else if (a == "-h" || a == "--help") {
            usage(stdout);
            return 0;
        } else if (a.size() > 1 && a[0] == '-') {
            std::fprintf(stderr, "ERRORE: opzione sconosciuta %s\n", a.c_str());
            return 2;
        } else {
            positional.push_back(a);
        }
    }
    if (positional.empty()) {
        usage(stderr);
        return 2;
    }
    const std::string command = positional.front();
    positional.erase(positional.begin());
    return vorntool::run(command, positional, options);
}
