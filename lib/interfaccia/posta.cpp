#include "lib/interfaccia/posta.h"

namespace vorn {

Impostazioni_posta Posta_smtp, Posta_pec;
QString File_certificati_posta;

} // namespace vorn
