#pragma once
// Waiting for record and table locks held by other workstations, with the
// lock window TFM_LOCK: the first attempt is silent; after a failure the
// window shows which record or table is busy and the attempts go on until
// the lock is taken or the user gives up ("Abbandono", Esc, or activating
// another window). The lock stays held on success: the caller unlocks.

#include "platform/ui/widgets_fwd.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace vorn {

class Tabella;

// The lock window as the waits use it. The Qt window is the default; tests
// install scripted ones.
class Finestra_blocco
{
public:
    virtual ~Finestra_blocco();
    virtual void Imposta_righe(const QStringList &righe) = 0;
    // Shows the window modelessly; false when it cannot be shown.
    virtual bool Mostra() = 0;
    // Lets the application process its events (for the given milliseconds,
    // 0 = only the pending ones); true once the user gave up (Esc anywhere
    // counts too).
    virtual bool Attendi(int millisecondi) = 0;
};

// The Qt window; null without a widget application. The waits make their
// window through the hook finestra_blocco of lib/ganci.h, this one when
// none is installed.
std::unique_ptr<Finestra_blocco> Crea_finestra_blocco_qt();

// What the waits run before their first wait, so that nothing this
// workstation could let go is held through it: the posting bracket
// (lib/documenti/registrazione.h) sets its Prima_di_attendere when it
// first holds a row back.
void Imposta_prima_di_attendere(void (*azione)());

bool Blocca_record(Tabella &tabella, uint32_t record, const QString &testo = {});
bool Blocca_tabella(Tabella &tabella, const QString &testo = {});
// Looks for a record no workstation holds (before appending). True when
// found or the table is empty; false when all are held or the user gave up.
bool Controllo_tabella_libera(Tabella &tabella, ui::StatusBar *barra);

} // namespace vorn
