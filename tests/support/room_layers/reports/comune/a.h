#pragma once
#include "reports/per_numero/b.h"
