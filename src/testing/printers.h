// How the tests print the records they compare, so that a failed comparison
// shows the fields rather than raw bytes.
#ifndef TABULON_TESTING_PRINTERS_H_
#define TABULON_TESTING_PRINTERS_H_

#include <ostream>

#include "base/calendar.h"
#include "model/settings.h"
#include "platform/platform.h"

namespace tabulon {

// "2004-3-15 10:30:0".
void PrintTo(const LocalTime& time, std::ostream* out);

// "volume 2049 file 1234".
void PrintTo(const FileIdentity& identity, std::ostream* out);

// One "Key value" line per field, the lists with their entries, the texts
// with their bytes outside printable ASCII as \xNN.
void PrintTo(const Settings& settings, std::ostream* out);

}  // namespace tabulon

#endif  // TABULON_TESTING_PRINTERS_H_
