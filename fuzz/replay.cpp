// fuzz_replay FOLDER...: runs every input kept under FOLDER/<target>/
// through its target, in this program built with the sanitizers (the CI
// replay of scripts/ci-sanitize). A fault stops it with the sanitizer's
// report; a folder whose name is no target here is skipped with a line.
#include "fuzz/fuzz_target.h"

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace fs = std::filesystem;

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "uso: fuzz_replay CARTELLA...\n");
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    const auto &targets = vorn::fuzz::targets();
    int inputs = 0;
    for (int a = 1; a < argc; ++a) {
        std::error_code ec;
        std::vector<fs::path> folders;
        for (const auto &e : fs::directory_iterator(argv[a], ec))
            if (e.is_directory())
                folders.push_back(e.path());
        if (ec) {
            std::fprintf(stderr, "fuzz_replay: cartella %s non leggibile\n", argv[a]);
            return 2;
        }
        std::sort(folders.begin(), folders.end());
        for (const fs::path &folder : folders) {
            const std::string name = folder.filename().string();
            const auto t = std::find_if(targets.begin(), targets.end(), [&](const auto &x) { return name == x.name; });
            if (t == targets.end()) {
                std::printf("fuzz_replay: %s saltato (bersaglio non compreso)\n", folder.string().c_str());
                continue;
            }
            std::vector<fs::path> files;
            for (const auto &f : fs::directory_iterator(folder, ec))
                if (f.is_regular_file())
                    files.push_back(f.path());
            std::sort(files.begin(), files.end());
            for (const fs::path &f : files) {
                const std::string bytes = vorn::fuzz::readFile(f);
                if (t->run(reinterpret_cast<const uint8_t *>(bytes.data()), bytes.size()) != 0) {
                    std::fprintf(stderr, "fuzz_replay: %s non accettato\n", f.string().c_str());
                    return 1;
                }
                ++inputs;
            }
        }
    }
    std::printf("fuzz_replay: %d input, nessun errore\n", inputs);
    return 0;
}
