#pragma once
// The exclusive hold of one run on an exchange area: a lock on the first
// byte of a lock file there (made when missing, never written), taken
// without waiting and given back when the hold is destroyed.

#include "platform/table/osfile.h"

#include <QString>

namespace vorn {

class Blocco_area
{
public:
    // file: the lock file's name in the area ("_PACCHETTO.LCK").
    Blocco_area(const QString &area, const char *file);
    Blocco_area(const Blocco_area &) = delete;
    Blocco_area &operator=(const Blocco_area &) = delete;
    // False when another run holds the area (or the file cannot be opened).
    bool preso() const { return m_preso; }

private:
    OsFile m_file;
    bool m_preso = false;
};

} // namespace vorn
