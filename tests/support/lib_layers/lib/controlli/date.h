#pragma once
// The base's lines run downwards too; the messages' header counts as the lowest.
#include "lib/archivi/tabelle.h"
#include "lib/interfaccia/messaggi.h"
