#pragma once
// The base may use its own folders.
#include "lib/archivi/tabelle.h"
#include "lib/interfaccia/messaggi.h"
