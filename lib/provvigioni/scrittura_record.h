#pragma once
// One record of a shared table changed at once: locked alone, read again
// under the lock (verifica decides whether it still is the one meant), the
// change made and committed in one posting bracket, the lock released.

#include <QString>

#include <cstdint>
#include <functional>

namespace vorn {

class Tabella;

enum class Esito_scrittura { Scritto, Occupato, Cambiato, Fallito };

Esito_scrittura Scrivi_record_bloccato(Tabella &t, uint32_t record, const QString &descrizione,
                                       const std::function<bool(const Tabella &)> &verifica,
                                       const std::function<void(Tabella &)> &scrivi, QString *errore = nullptr);

} // namespace vorn
