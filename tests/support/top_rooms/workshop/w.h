#pragma once
#include "documents/d.h"
