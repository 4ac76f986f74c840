#pragma once
// The work tables of the analysis forms: declared once (component name,
// file, fields, indexes), created anew in a folder when the form is shown,
// opened exclusively with their indexes built (the last one current), and
// emptied before each run. Rows summed by key go through Righe_lavoro:
// found or added in memory during the walk and written in one pass.

#include "lib/archivi/tabelle_lavoro.h"

#include <QString>

#include <initializer_list>
#include <map>
#include <memory>
#include <vector>

namespace vorn {

class Tabella;

struct Indice_analisi
{
    QString file;   // "_XFAT_GIO.NTX"
    QString chiave; // "STR(CAUSALE,3)"
};

struct Campo_analisi
{
    const char *nome;
    char tipo;
    int larghezza, decimali;
};

struct Tabella_analisi
{
    QString nome; // the component ("_XFAT"); its pipeline is "PP_" + the name without "_"
    QString file; // "_XFAT_GIO.DBF"
    std::vector<Campo_analisi> campi;
    std::vector<Indice_analisi> indici;
    bool condivisa = false; // opened shared, not exclusively
    // A table of the catalogue whose fields come first, then campi, then
    // PUNTA and ELIMINATO (empty: campi alone).
    QString struttura{};
};

// "PP_XFAT" for "_XFAT".
QString Pipeline_tabella_analisi(const QString &nome);

// Creates every table in cartella (an old file replaced), then opens each
// exclusively (or shared) and builds its indexes. tabelle gets one open
// table per declaration, named as its component. A declaration with a
// structure takes it from the open table of that name among sorgenti.
// False after the first failure, its message shown; the files made before
// it stay.
bool Crea_tabelle_analisi(const std::vector<Tabella_analisi> &dichiarate, const QString &cartella,
                          std::vector<std::unique_ptr<Tabella>> &tabelle, const std::vector<Tabella *> &sorgenti = {});
// Empties the tables (Zap) and puts each on its last index.
void Svuota_tabelle_analisi(const std::vector<std::unique_ptr<Tabella>> &tabelle);

// Rows summed by a key in memory; Scrivi appends them to the table in key
// order and commits each. R has void Scrivi(Tabella &) const.
template <class R> class Righe_lavoro
{
public:
    // The row of the key, made by nuova() when missing.
    template <class F> R &Riga(const QByteArray &chiave, F &&nuova)
    {
        auto it = m_righe.find(chiave);
        if (it == m_righe.end())
            it = m_righe.emplace(chiave, nuova()).first;
        return it->second;
    }
    bool Vuota() const { return m_righe.empty(); }
    size_t Numero() const { return m_righe.size(); }
    void Svuota() { m_righe.clear(); }
    void Scrivi(Tabella &tabella) const
    {
        for (const auto &[chiave, riga] : m_righe)
            riga.Scrivi(tabella);
    }
    const std::map<QByteArray, R> &Righe() const { return m_righe; }
    std::map<QByteArray, R> &Righe() { return m_righe; }

private:
    std::map<QByteArray, R> m_righe;
};

} // namespace vorn
