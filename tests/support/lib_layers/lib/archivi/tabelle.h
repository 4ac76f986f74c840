#pragma once
// The base reaches the documents only through a hook.
#include "lib/documenti/documento.h"
