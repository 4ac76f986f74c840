#include "admin/ganci_amministrazione.h"

namespace vorn {

Ganci_amministrazione &Ganci_admin()
{
    static Ganci_amministrazione ganci;
    return ganci;
}

} // namespace vorn
