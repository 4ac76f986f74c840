#pragma once
// Figures every benchmark prints.

#include "platform/table/osfile.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <malloc.h>
#include <sys/resource.h>

namespace vorn::bench {

// Peak resident memory of this process so far, in MB.
inline double peakMb()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_maxrss) / 1024.0;
}

using Orologio = std::chrono::steady_clock;

// Seconds since da.
inline double secondi(Orologio::time_point da)
{
    return std::chrono::duration<double>(Orologio::now() - da).count();
}

// System calls of the file layer since da (a fileCallCounts() taken before).
inline FileCallCounts chiamateDa(const FileCallCounts &da)
{
    const FileCallCounts &ora = fileCallCounts();
    FileCallCounts d;
    d.reads = ora.reads - da.reads;
    d.writes = ora.writes - da.writes;
    d.locks = ora.locks - da.locks;
    d.stats = ora.stats - da.stats;
    d.opens = ora.opens - da.opens;
    d.syncs = ora.syncs - da.syncs;
    return d;
}

inline void sommaChiamate(FileCallCounts &a, const FileCallCounts &b)
{
    a.reads += b.reads;
    a.writes += b.writes;
    a.locks += b.locks;
    a.stats += b.stats;
    a.opens += b.opens;
    a.syncs += b.syncs;
}

// The extra fields of a line: calls per operation of ours and of the floor,
// in all and by kind (reads/writes/locks/stats/opens/syncs).
inline std::string campiChiamate(const FileCallCounts &ours, const FileCallCounts &ref, double operazioni)
{
    const double n = operazioni > 0 ? operazioni : 1;
    auto tipi = [n](const FileCallCounts &c) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "r%.1f/w%.1f/l%.1f/s%.1f/o%.1f/y%.1f", double(c.reads) / n, double(c.writes) / n,
                      double(c.locks) / n, double(c.stats) / n, double(c.opens) / n, double(c.syncs) / n);
        return std::string(buf);
    };
    char buf[160];
    std::snprintf(buf, sizeof buf, " calls_ours=%.1f calls_ref=%.1f calls_ratio=%.2f", double(ours.total()) / n,
                  double(ref.total()) / n, ref.total() ? double(ours.total()) / double(ref.total()) : 0.0);
    return buf + (" kinds_ours=" + tipi(ours) + " kinds_ref=" + tipi(ref));
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM"), in MB; -1 where
// it cannot be read.
inline double statoMb(const char *campo)
{
    std::FILE *f = std::fopen("/proc/self/status", "r");
    if (!f)
        return -1;
    char riga[256];
    double mb = -1;
    const size_t n = std::strlen(campo);
    while (std::fgets(riga, sizeof riga, f))
        if (std::strncmp(riga, campo, n) == 0 && riga[n] == ':') {
            mb = std::strtod(riga + n + 1, nullptr) / 1024.0;
            break;
        }
    std::fclose(f);
    return mb;
}

// The high-water mark of resident memory starts again from what is
// resident now. False where the system does not allow it.
inline bool azzeraPicco()
{
    std::FILE *f = std::fopen("/proc/self/clear_refs", "w");
    if (!f)
        return false;
    const bool scritto = std::fputs("5", f) >= 0;
    return std::fclose(f) == 0 && scritto;
}

// One stretch of work measured apart from what the process did before it
// (data generation, a native copy) and after it (the reference): seconds,
// the file layer's calls, and the resident memory it added at its peak
// over what was resident when it began. Free heap is given back first, so
// memory freed before the stretch does not hide the stretch's own.
class Tratto
{
public:
    Tratto() { riparti(); }

    void riparti()
    {
        malloc_trim(0);
        m_azzerato = azzeraPicco();
        m_base = m_azzerato ? statoMb("VmRSS") : peakMb();
        m_prima = fileCallCounts();
        m_da = Orologio::now();
        m_fermo = false;
    }
    void ferma()
    {
        if (m_fermo)
            return;
        m_secondi = secondi(m_da);
        m_chiamate = chiamateDa(m_prima);
        m_picco = (m_azzerato ? statoMb("VmHWM") : peakMb()) - m_base;
        if (m_picco < 0)
            m_picco = 0;
        m_fermo = true;
    }

    double secondiTratto() const { return m_secondi; }
    // Seconds since the stretch began, while it runs.
    double trascorsi() const { return secondi(m_da); }
    // MB the stretch added at its peak (without a peak reset: the process's
    // peak growth, 0 when the stretch stayed below an earlier peak).
    double piccoMb() const { return m_picco; }
    const FileCallCounts &chiamate() const { return m_chiamate; }

    // " <nome>_peak_mb=<MB> <nome>_calls_per_line=<n>": the fields of a
    // benchmark line, the calls over the lines the stretch read.
    std::string campi(const char *nome, double righe) const
    {
        char buf[160];
        std::snprintf(buf, sizeof buf, " %s_peak_mb=%.1f %s_calls_per_line=%.4f", nome, m_picco, nome,
                      righe > 0 ? double(m_chiamate.total()) / righe : 0.0);
        return buf;
    }

private:
    Orologio::time_point m_da{};
    FileCallCounts m_prima{}, m_chiamate{};
    double m_base = 0, m_picco = 0, m_secondi = 0;
    bool m_azzerato = false, m_fermo = false;
};

// The fields of our stretch and the reference's, for the end of a line.
inline std::string campiTratti(const Tratto &nostro, const Tratto &rif, double righe)
{
    return nostro.campi("ours", righe) + rif.campi("ref", righe);
}

} // namespace vorn::bench
