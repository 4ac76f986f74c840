#pragma once
// The frame moved to reports/; this name stays for the files that still
// include it here.
#include "reports/lista_selezione.h"
