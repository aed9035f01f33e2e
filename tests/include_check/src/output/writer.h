// A writer that rightly includes a base header.
#include "base/bytes.h"
