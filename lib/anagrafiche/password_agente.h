#pragma once
// The agent's confirmation password (AGENTI.PSWAGE, kept in protected
// form): checked without ever reading it back in clear.

#include <QString>

#include <cstdint>

namespace vorn {

class Tabella;

// True when the agent of the record has a password.
bool Agente_con_password(Tabella &agenti, uint32_t record);

// True when digitata is the password of the agent of the record. The
// comparison ignores case as the confirmation always did: the typed text is
// tried as typed, in capitals and in small letters.
bool Verifica_password_agente(Tabella &agenti, uint32_t record, const QString &digitata);

// The agent of the record confirmed by its password (the window naming
// it, AGENTI left on the record); false when it was not given.
bool Conferma_agente_password(Tabella &agenti, uint32_t record);

} // namespace vorn
