#include "lib/l.h"
