// A base header that wrongly reaches up to a writer.
#include "output/writer.h"
