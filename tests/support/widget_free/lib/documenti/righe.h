#pragma once
// The core may ask through lib/interfaccia, never hold a widget.
#include "lib/interfaccia/messaggi.h"
#include <QLabel>
