#include "lib/vendite/fattura.h"

#include "lib/documenti/documento.h"
#include "lib/ordini/ordine.h"
