#pragma once
#include "lib/controlli/date.h"
