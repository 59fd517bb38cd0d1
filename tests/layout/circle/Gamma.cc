// Gamma, outside the circle.
#include "circle/Gamma.h"
#include "circle/Alpha.h"
