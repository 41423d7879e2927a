// Vector4 is header-only; this file keeps the one-header-one-source layout of engine/math.
#include "engine/math/Vector4.h"
