#pragma once
// Automatic bar codes: a prefix, then a counter with zeros to the free
// width and, for thirteen characters, the EAN-13 check digit; the log of
// the changed codes.

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace vorn {

class Tabella;

// The next free automatic bar code after `contatore`: prefix + the number
// with zeros to the free width (one digit less for the EAN-13 check digit).
// nullopt when the numbering is used up or the width is outside 1..18.
// esiste tells whether a candidate belongs to an article already.
struct Codice_generato
{
    QString codice;
    int64_t numero = 0;
};
std::optional<Codice_generato> Genera_codice_barre(const QString &prefisso, int lunghezza, int64_t contatore,
                                                   const std::function<bool(const QString &)> &esiste);

// The questions on a typed bar code (trimmed, not empty), each Yes/No with
// No preset, in order: a length other than lunghezza (when above 0), a
// wrong EAN-13 check digit, a code another article carries (altro: its
// code, empty when none). False when one was answered No.
bool Domande_codice_barre_digitato(const QString &codice, int lunghezza, const QString &altro);

// The EAN change log "_EANMOD.DBF" of the company folder (Area_2): created
// when missing (CODICE, DESC, EANOLD, EANNEW, DATA), then opened shared once
// as a check. Throws TableError.
void Prepara_log_ean();
// The log opened shared into log (its name set). Throws TableError.
void Apri_log_ean(Tabella &log);

} // namespace vorn
