#pragma once
// The file layer's calls of a stretch of work, recorded and then made again
// alone: the same reads, writes, locks and fstats, of the same sizes at the
// same offsets, on copies of the files as they were before the work. Their
// time is what the calls cost without the engine's own work around them.
//
// Recorded calls must be on files of the copy being worked on; the replay
// opens the same names in a second copy, so the files grow and the locks
// fall as they did.

#include "platform/table/osfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace vorn::bench {

// Page size of an index file: its first page is the header.
constexpr uint64_t kNtxPage = 1024;

class SoloChiamate
{
public:
    // Copies files into two fresh folders under work: one to work on, one
    // to make the calls again on. Returns the working copies' paths.
    std::vector<std::filesystem::path> prepara(const std::vector<std::filesystem::path> &files,
                                               const std::filesystem::path &work)
    {
        namespace fs = std::filesystem;
        lavoro_ = work / "lavoro";
        ripeti_ = work / "ripeti";
        std::vector<fs::path> out;
        for (const fs::path &dir : {lavoro_, ripeti_}) {
            fs::remove_all(dir);
            fs::create_directories(dir);
            for (const fs::path &f : files)
                fs::copy_file(f, dir / f.filename());
        }
        for (const fs::path &f : files)
            out.push_back(lavoro_ / f.filename());
        return out;
    }

    // Between these two, every call of the file layer is recorded.
    void inizia()
    {
        calls().clear();
        calls().reserve(1 << 20);
        setFileCallHook(&registra);
    }
    // Must come while the working files are still open: their descriptors
    // are named here.
    void termina()
    {
        setFileCallHook(nullptr);
        for (const FileCall &c : calls()) {
            if (nomi_.count(c.fd))
                continue;
            char link[64], target[4096];
            std::snprintf(link, sizeof link, "/proc/self/fd/%d", c.fd);
            const ssize_t n = ::readlink(link, target, sizeof target - 1);
            if (n <= 0)
                throw std::runtime_error("descrittore " + std::to_string(c.fd) + " senza nome");
            nomi_[c.fd] = std::filesystem::path(std::string(target, size_t(n))).filename();
        }
    }

    size_t quante() const { return calls().size(); }

    // The recorded calls by file and kind. A header is the page at offset 0
    // (of a .DBF: its first bytes; of an index: any bytes of its first 1024,
    // which a header write may write in part); an index page written again
    // before its index lock is let go is a rewrite, and so is a second header
    // write.
    struct PerTipo
    {
        uint64_t dbfHeaderReads = 0, dbfRecordReads = 0, dbfWrites = 0, ntxHeaderReads = 0, ntxPageReads = 0,
                 ntxHeaderWrites = 0, ntxHeaderBytes = 0, ntxPageWrites = 0, pageRewrites = 0, headerRewrites = 0,
                 locks = 0, stats = 0, other = 0;
    };
    // Per index file: how many of its exclusive holds wrote 1, 2, 3, 4 and 5
    // or more pages (holds that wrote none are left out).
    std::map<std::string, std::array<uint64_t, 5>> pagineTenute() const
    {
        std::map<std::string, std::array<uint64_t, 5>> out;
        std::map<int, uint64_t> pages;
        for (const FileCall &c : calls()) {
            const auto it = nomi_.find(c.fd);
            if (it == nomi_.end() || it->second.extension() != ".NTX")
                continue;
            if (c.kind == FileCall::Write && c.offset >= kNtxPage) {
                ++pages[c.fd];
            } else if (c.kind == FileCall::Unlock) {
                const uint64_t n = pages[c.fd];
                auto &h = out.try_emplace(it->second.string(), std::array<uint64_t, 5>{}).first->second;
                if (n > 0)
                    ++h[std::min<uint64_t>(n, 5) - 1];
                pages[c.fd] = 0;
            }
        }
        return out;
    }

    PerTipo perTipo() const
    {
        PerTipo t;
        std::map<int, std::vector<uint64_t>> written; // per index: offsets written since its last unlock
        for (const FileCall &c : calls()) {
            const auto it = nomi_.find(c.fd);
            std::string ext = it == nomi_.end() ? std::string() : it->second.extension().string();
            for (char &ch : ext)
                ch = char(std::toupper(static_cast<unsigned char>(ch)));
            const bool dbf = ext == ".DBF", ntx = ext == ".NTX";
            switch (c.kind) {
            case FileCall::Read:
                if (dbf)
                    ++(c.offset == 0 ? t.dbfHeaderReads : t.dbfRecordReads);
                else if (ntx)
                    ++(c.offset < kNtxPage ? t.ntxHeaderReads : t.ntxPageReads);
                else
                    ++t.other;
                break;
            case FileCall::Write:
                if (dbf) {
                    ++t.dbfWrites;
                } else if (ntx) {
                    const bool header = c.offset < kNtxPage;
                    ++(header ? t.ntxHeaderWrites : t.ntxPageWrites);
                    if (header)
                        t.ntxHeaderBytes += c.len;
                    const uint64_t page = c.offset / kNtxPage;
                    std::vector<uint64_t> &w = written[c.fd];
                    if (std::find(w.begin(), w.end(), page) != w.end())
                        ++(header ? t.headerRewrites : t.pageRewrites);
                    else
                        w.push_back(page);
                } else {
                    ++t.other;
                }
                break;
            case FileCall::Stat:
                ++t.stats;
                break;
            case FileCall::Unlock:
                if (ntx)
                    written[c.fd].clear();
                ++t.locks;
                break;
            default:
                ++t.locks;
            }
        }
        return t;
    }

    // Seconds the recorded calls take made again on the second copy.
    double ripeti()
    {
        std::map<int, int> fds;
        for (const auto &[fd, name] : nomi_) {
            const int f = ::open((ripeti_ / name).c_str(), O_RDWR);
            if (f < 0)
                throw std::runtime_error("copia non apribile: " + name.string());
            fds[fd] = f;
        }
        size_t most = 1;
        for (const FileCall &c : calls())
            if (c.kind == FileCall::Read || c.kind == FileCall::Write)
                most = std::max(most, size_t(c.len));
        std::vector<char> buf(most, ' ');
        std::vector<int> fd(calls().size());
        for (size_t i = 0; i < calls().size(); ++i)
            fd[i] = fds.at(calls()[i].fd);
        const auto t0 = std::chrono::steady_clock::now();
        for (size_t i = 0; i < calls().size(); ++i) {
            const FileCall &c = calls()[i];
            switch (c.kind) {
            case FileCall::Read:
                if (::pread(fd[i], buf.data(), c.len, off_t(c.offset)) < 0)
                    throw std::runtime_error("pread");
                break;
            case FileCall::Write:
                if (::pwrite(fd[i], buf.data(), c.len, off_t(c.offset)) < 0)
                    throw std::runtime_error("pwrite");
                break;
            case FileCall::Stat: {
                struct stat st;
                ::fstat(fd[i], &st);
                break;
            }
            default: {
                struct flock fl = {};
                fl.l_type = c.kind == FileCall::Unlock ? F_UNLCK : (c.kind == FileCall::SharedLock ? F_RDLCK : F_WRLCK);
                fl.l_whence = SEEK_SET;
                fl.l_start = off_t(c.offset);
                fl.l_len = off_t(c.len);
                ::fcntl(fd[i], c.kind == FileCall::LockTest ? F_OFD_GETLK : F_OFD_SETLK, &fl);
            }
            }
        }
        const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        for (const auto &[from, f] : fds)
            ::close(f);
        return secs;
    }

private:
    static std::vector<FileCall> &calls()
    {
        static std::vector<FileCall> v;
        return v;
    }
    static void registra(const FileCall &c) { calls().push_back(c); }

    std::filesystem::path lavoro_, ripeti_;
    std::map<int, std::filesystem::path> nomi_;
};

} // namespace vorn::bench
