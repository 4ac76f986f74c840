#pragma once
#include "lib/l.h"
#include "workshop/w.h"
