// Compiled as part of the clocks, which see only the layer's public headers: must not build.
#include "canvas_p.h"
