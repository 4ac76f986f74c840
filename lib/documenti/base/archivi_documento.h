#pragma once
// The tables of a document class, opened and closed alike: the archives
// through the catalogue (all or nothing), the line buffer and the other work
// tables in the workstation's area. A class's Impl derives from it and lists
// its archives in tabelle().
//
// Invariants:
//   1. aperto is true only between a successful opening and Chiudi_tabelle().
//   2. Chiudi_tabelle() releases every record lock of the archives before
//      closing them and may be called on tables never opened.

#include "lib/archivi/archivi.h"

#include <functional>
#include <initializer_list>
#include <vector>

namespace vorn {

class Archivi_documento
{
public:
    explicit Archivi_documento(const QString &nome_buffer) : buffer(nome_buffer) {}
    virtual ~Archivi_documento() = default;
    Archivi_documento(const Archivi_documento &) = delete;
    Archivi_documento &operator=(const Archivi_documento &) = delete;

    Tabella catalogo{QStringLiteral("TABM2")};
    Tabella buffer;
    bool aperto = false;

    // The archives, opened through the catalogue.
    virtual std::vector<Tabella *> tabelle() = 0;
    // The work tables besides the line buffer.
    virtual std::vector<Tabella *> altre_tabelle_lavoro() { return {}; }

    // Opens the archives; false: shown (the caller closes what opened).
    bool Apri_archivi_documento();
    // Closes every table; the archives' locks are released first.
    void Chiudi_tabelle();
    // Releases every record lock held on the archives, but the lock of
    // record tenuto of tenuta when given (held on, never let go meanwhile).
    void Sblocca_archivi(Tabella *tenuta = nullptr, uint32_t tenuto = 0);
    // A new document: locks released (as above), the buffer and the given
    // work tables emptied.
    void Ricomincia(std::initializer_list<Tabella *> altre = {}, Tabella *tenuta = nullptr, uint32_t tenuto = 0);
    static void Svuota(std::initializer_list<Tabella *> tabelle);
    // Appends a buffer line of this kind and code, fills it through dati
    // (the class's article lookup) and takes the description, unit and VAT
    // code given where not blank; a line dati refuses is deleted again.
    bool Accoda_riga(const QString &tipo, const QString &articolo, const std::function<bool()> &dati,
                     const QString &desc, const QString &um, const QString &iva);
    // An archive, the buffer or another work table by name; null for none.
    Tabella *Cerca_tabella(const QString &nome);

    // The SetOrder(1) record of a code in t (trimmed, upper case); 0 when
    // blank or missing.
    static uint32_t Record_codice(Tabella &t, const QString &codice);
    // A TAB_MAG switch ("S") of the first record.
    static bool Impostazione_si(Tabella &tab_mag, const char *campo);
};

} // namespace vorn
