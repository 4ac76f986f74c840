#pragma once
#include "platform/ui/long_operation.h"
