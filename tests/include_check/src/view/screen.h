// One program reaching into another.
#include "tabulon/run.h"
