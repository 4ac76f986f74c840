#pragma once
#include "lib/archivi/tabelle.h"
