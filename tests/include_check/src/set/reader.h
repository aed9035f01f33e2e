// A reader of the set that wrongly reaches up to a writer.
#include "output/writer.h"
