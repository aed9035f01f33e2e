// End-to-end runs of tabulon.exe on what only Windows has.
#include <gtest/gtest.h>
