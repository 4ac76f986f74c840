#pragma once
#include "lib/documenti/documento.h"
