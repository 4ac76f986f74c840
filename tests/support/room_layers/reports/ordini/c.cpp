#include "reports/per_numero/b.h"
#include "reports/schede/x.h"
