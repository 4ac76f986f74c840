#pragma once
// The address of an agent corrected in the agents' mailing list, written
// into his master record: under the record's lock, only while the record
// still holds that agent (code and name read again under the lock), in one
// journaled posting bracket. Widget-free.

#include <QString>

#include <cstdint>

namespace vorn {

class Tabella;

enum class Esito_email_agente { Scritta, Occupata, Cambiata, Errore };

Esito_email_agente Scrivi_email_agente(Tabella &agenti, uint32_t record, int codice, const QString &nome,
                                       const QString &email, QString *errore = nullptr);

} // namespace vorn
