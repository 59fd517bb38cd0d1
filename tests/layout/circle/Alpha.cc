// Alpha, which reaches into Beta.
#include "circle/Alpha.h"
#include "circle/BetaXlib.h"
