#pragma once
// A writer run in a child process with its tables opened as its form opens
// them, killed at its first, second, ... write until one run completes, and
// once more right after its journal is removed. After each kill the next
// start's recovery runs; then every table it names is the old one or the
// new one whole (all of them together), every index of each opens and
// verifies, and no file holds a record past its header's count. The files
// are put back as they were before each run.

#include "lib/archivi/archivi.h"
#include "lib/archivi/sessione.h"
#include "lib/documenti/registrazione.h"
#include "platform/table/dbf.h"
#include "platform/table/fields.h"
#include "platform/table/table_error.h"
#include "tests/platform/table/crash_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace vorn::test {

// A table of the writer: its catalogue name in a year folder.
struct Tabella_scritta
{
    QString cartella;
    const char *nome;
};

// A live record: its number and bytes; a_zero when every number in it is 0.
struct Riga_viva
{
    uint32_t record = 0;
    std::string byte;
    bool a_zero = false;
    bool operator==(const Riga_viva &o) const { return record == o.record && byte == o.byte; }
};
// The live records of every table, by folder and name.
using Fotografia = std::map<std::string, std::vector<Riga_viva>>;

// Opens a table through the catalogue, shared, in its folder.
inline void Apri_tabella_scritta(Tabella &t, const Tabella_scritta &s)
{
    Tabella catalogo(QStringLiteral("TABM2"));
    ASSERT_TRUE(Apri_archivi(false, {&t}, {QString::fromLatin1(s.nome)}, catalogo, true, s.cartella)) << s.nome;
}

// Every index of the table verifies and its file holds no record past its
// count; t open.
inline void Controlla_tabella(Tabella &t, const std::string &dove)
{
    std::vector<std::string> errori;
    EXPECT_TRUE(t.verifyIndexes(errori)) << dove << ": " << (errori.empty() ? "" : errori.front());
    const uint64_t contati = t.File().headerLength() + uint64_t(t.RecCount()) * uint64_t(t.RecordLength());
    EXPECT_LE(std::filesystem::file_size(t.FilePath()), contati + 1)
        << dove << ": " << t.TableName().toStdString() << " holds a record past its count";
}

inline void Controlla_tabelle(const std::vector<Tabella_scritta> &tabelle, const std::string &dove)
{
    for (const Tabella_scritta &s : tabelle) {
        try {
            Tabella t(QString::fromLatin1(s.nome));
            Apri_tabella_scritta(t, s);
            if (t.IsOpen())
                Controlla_tabella(t, dove);
        } catch (const TableError &e) {
            ADD_FAILURE() << dove << ": " << e.what();
        }
    }
}

class Uccisioni_tabelle
{
public:
    // a_zero: tables where an undone posting may leave the progressive rows
    // it appended, every figure at zero (a row at zero counts as none).
    explicit Uccisioni_tabelle(std::vector<Tabella_scritta> tabelle, std::vector<std::string> a_zero = {})
        : m_tabelle(std::move(tabelle)), m_a_zero(std::move(a_zero))
    {
        // The files of the tables (records, memo, every index), kept aside.
        for (const Tabella_scritta &s : m_tabelle) {
            Tabella t(QString::fromLatin1(s.nome));
            Apri_tabella_scritta(t, s);
            std::vector<std::filesystem::path> file{t.FilePath()};
            std::filesystem::path memo = t.FilePath();
            memo.replace_extension(".DBT");
            if (std::filesystem::exists(memo))
                file.push_back(memo);
            for (int n = 1; n <= t.IndexCount(); ++n)
                file.emplace_back(t.IndexFile(n).toStdString());
            t.Close();
            for (const auto &f : file) {
                std::string byte;
                leggi(f, byte);
                m_copie.push_back({f, std::move(byte), std::filesystem::last_write_time(f)});
            }
        }
    }

    // lavoro (in the child): true when the job ended well. Returns the kills.
    int Esegui(const std::function<bool()> &lavoro)
    {
        const Fotografia vecchia = Fotografa("before the job");
        const int finita = figlio(lavoro, [] {});
        EXPECT_EQ(finita, 0) << "the job failed without a kill";
        const Fotografia nuova = Fotografa("after the whole job");
        EXPECT_NE(nuova, vecchia) << "the job wrote nothing";
        int uccisioni = 0;
        for (long k = 1; k < 3000; ++k) {
            const int esito = figlio(lavoro, [k] { crashsim::killAtWrite(k); });
            if (esito == 0) {
                EXPECT_EQ(Fotografa("run to the end"), nuova);
                break;
            }
            EXPECT_EQ(esito, 100 + SIGKILL) << "at write " << k;
            ++uccisioni;
            Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
            const Fotografia ora = Fotografa("at write " + std::to_string(k));
            EXPECT_TRUE(come_prima(ora, vecchia) || ora == nuova)
                << "at write " << k << ": neither old nor new" << differenze(ora, vecchia, nuova);
            if (::testing::Test::HasFailure())
                return uccisioni;
        }
        // The window after the journal is removed: what it left is final.
        const int esito = figlio(lavoro, [] { crashsim::killAfterRemoving(giornale::Prefisso_file); });
        EXPECT_EQ(esito, 100 + SIGKILL) << "never removed a journal";
        Recupera_registrazioni_interrotte(Sessione_corrente().Area_1);
        EXPECT_EQ(Fotografa("killed after the journal went"), nuova) << "killed after the journal went";
        EXPECT_TRUE(QDir(Sessione_corrente().Area_1).entryList({QStringLiteral("_REG*")}).isEmpty());
        rimetti();
        return uccisioni;
    }

    // The tables as they are now, each index verified and each file's size
    // checked against its count.
    Fotografia Fotografa(const std::string &dove)
    {
        Fotografia f;
        for (const Tabella_scritta &s : m_tabelle) {
            Tabella t(QString::fromLatin1(s.nome));
            try {
                Apri_tabella_scritta(t, s);
            } catch (const TableError &e) {
                ADD_FAILURE() << dove << ": " << e.what();
                continue;
            }
            if (!t.IsOpen())
                continue;
            Controlla_tabella(t, dove);
            auto &righe = f[s.cartella.toStdString() + "/" + s.nome];
            t.SetDeleted(false);
            for (uint32_t r = 1; r <= t.RecCount(); ++r) {
                t.Go(r);
                if (t.IsDeleted())
                    continue;
                // Numbers by value: an additive undo leaves 0 where the
                // field was blank, which is the same figure.
                bool a_zero = true;
                std::string byte;
                for (const DbfField &c : t.Fields()) {
                    if (c.type == 'N') {
                        const double x = t.GetDouble(c.name);
                        a_zero = a_zero && x == 0;
                        byte += QString::number(x, 'g', 17).toStdString() + "|";
                    } else {
                        byte.append(t.RecordBuffer() + c.offset, c.width).append("|");
                    }
                }
                righe.push_back({r, std::move(byte), a_zero});
            }
            t.Close();
        }
        return f;
    }

private:
    // Each table that is neither, with its live records now, then and after.
    static std::string differenze(const Fotografia &ora, const Fotografia &vecchia, const Fotografia &nuova)
    {
        std::string testo;
        for (const auto &[nome, righe] : ora) {
            const auto &v = vecchia.at(nome), &n = nuova.at(nome);
            if (righe == v || righe == n)
                continue;
            testo += "\n" + nome + ": " + std::to_string(righe.size()) + " live records, old " +
                     std::to_string(v.size()) + ", new " + std::to_string(n.size());
            for (const Riga_viva &r : righe) {
                testo += "\n  " + std::to_string(r.record) + " differs from the old record at bytes";
                for (const Riga_viva &x : v)
                    if (x.record == r.record)
                        for (size_t i = 0; i < r.byte.size() && i < x.byte.size(); ++i)
                            if (r.byte[i] != x.byte[i])
                                testo += " " + std::to_string(i) + "('" + x.byte[i] + "'->'" + r.byte[i] + "')";
            }
        }
        return testo;
    }

    // The old tables, but for rows at zero appended where allowed.
    bool come_prima(Fotografia ora, const Fotografia &vecchia) const
    {
        for (auto &[nome, righe] : ora) {
            const auto it = vecchia.find(nome);
            const uint32_t ultima = it == vecchia.end() || it->second.empty() ? 0 : it->second.back().record;
            const bool ammesse = std::any_of(m_a_zero.begin(), m_a_zero.end(), [&](const std::string &t) {
                return nome.size() > t.size() &&
                       nome.compare(nome.size() - t.size() - 1, std::string::npos, "/" + t) == 0;
            });
            if (ammesse)
                std::erase_if(righe, [ultima](const Riga_viva &r) { return r.record > ultima && r.a_zero; });
        }
        return ora == vecchia;
    }

    static void leggi(const std::filesystem::path &f, std::string &byte)
    {
        FILE *in = std::fopen(f.c_str(), "rb");
        ASSERT_TRUE(in) << f;
        char buf[65536];
        for (size_t n; (n = std::fread(buf, 1, sizeof buf, in)) > 0;)
            byte.append(buf, n);
        std::fclose(in);
    }

    // The files as before the job (those written since rewritten); no
    // journal, no in-doubt slots left.
    void rimetti()
    {
        for (auto &[f, byte, scritto] : m_copie) {
            std::error_code ec;
            const auto ora = std::filesystem::last_write_time(f, ec);
            if (!ec && ora == scritto && std::filesystem::file_size(f, ec) == byte.size())
                continue;
            FILE *out = std::fopen(f.c_str(), "wb");
            ASSERT_TRUE(out) << f;
            std::fwrite(byte.data(), 1, byte.size(), out);
            std::fclose(out);
            scritto = std::filesystem::last_write_time(f, ec);
        }
        const QDir area(Sessione_corrente().Area_1);
        for (const QString &g : area.entryList({QStringLiteral("_REG*"), QString::fromLatin1(giornale::File_sospese)}))
            QFile::remove(area.filePath(g));
    }

    // 0 when the job returned true, 3 when false, 100 + signal when killed.
    int figlio(const std::function<bool()> &lavoro, const std::function<void()> &arma)
    {
        rimetti();
        const pid_t pid = ::fork();
        if (pid == 0) {
            arma();
            const bool ok = lavoro();
            crashsim::killAtWrite(-1);
            crashsim::killAfterRemoving({});
            ::_exit(ok ? 0 : 3);
        }
        int st = 0;
        ::waitpid(pid, &st, 0);
        return WIFEXITED(st) ? WEXITSTATUS(st) : 100 + WTERMSIG(st);
    }

    std::vector<Tabella_scritta> m_tabelle;
    std::vector<std::string> m_a_zero;
    struct Copia
    {
        std::filesystem::path file;
        std::string byte;
        std::filesystem::file_time_type scritto; // when put back last
    };
    std::vector<Copia> m_copie;
};

} // namespace vorn::test
