#pragma once
#include "lib/controlli/date.h"
#include "lib/vendite/fattura.h"
