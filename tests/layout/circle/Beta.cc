// Beta, which includes Alpha back.
#include "circle/Beta.h"
#include "circle/Alpha.h"
