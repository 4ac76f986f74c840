#pragma once
#include "reports/comune/a.h"
