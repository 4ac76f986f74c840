#pragma once
#include "lib/archivi/tabelle.h"
#include "lib/documenti/documento.h"
