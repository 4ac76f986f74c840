#pragma once
// The tables of a batch held exclusive for its run. A table that only this
// open has open is closed and opened again exclusive (its index files, order,
// record and deleted setting kept), so its appends, its count and its index
// pages stay in memory until the posting bracket flushes them; Rilascia (or
// the destructor) opens it shared again as it was. Every table is taken or
// none (Presa false, all shared as before): a table that another open has,
// here or on another workstation, leaves the batch on its table locks.
// A table already exclusive counts as taken and is left as it is.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace vorn {

class Tabella;

class Apertura_esclusiva
{
public:
    explicit Apertura_esclusiva(const std::vector<Tabella *> &tabelle);
    ~Apertura_esclusiva();
    Apertura_esclusiva(const Apertura_esclusiva &) = delete;
    Apertura_esclusiva &operator=(const Apertura_esclusiva &) = delete;

    bool Presa() const { return m_presa; }
    // The tables shared again; false when one could not be opened again
    // (it stays closed).
    bool Rilascia();

private:
    struct Stato
    {
        Tabella *tabella = nullptr;
        std::vector<std::filesystem::path> indici;
        int ordine = 0;
        uint32_t record = 0;
        bool nascosti = true, morbida = false;
    };
    std::vector<Stato> m_riaperte;
    bool m_presa = false;
};

} // namespace vorn
