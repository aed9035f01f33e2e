// A production file that takes a test helper.
#include "testing/fake_platform.h"
