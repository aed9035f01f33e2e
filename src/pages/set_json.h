// A set as JSON, for programs rather than people: one object with a schema
// name and version, the set's title, count, size total and time, and per
// file its name (as text and as its code page 866 bytes in hexadecimal),
// date, size as shown, the new-file mark, and its description lines as
// plain text and as coloured runs. The board adds what only a run knows.
// Written with nlohmann-json where the build has it.
//
// Schema "tabulon-set", version 1:
//   {"schema": "tabulon-set", "version": 1, "title": TEXT,
//    "area": TEXT (board only), "file_count": N, "size_total": TEXT,
//    "written": "YYYY-MM-DDTHH:MM" or null,
//    "files": [{"name": TEXT, "name_cp866": HEX, "date": "DD-Mon-YYYY",
//               "size": TEXT, "new": BOOL,
//               "lines": [TEXT...],
//               "runs": [[{"colour": 0..15, "text": TEXT}...]...],
//               board only: "bytes": N, "time": "YYYY-MM-DDTHH:MM:SS",
//               "new_since_earlier": BOOL}]}
// Texts are UTF-8: code page 866 bytes as the characters the text screen
// shows.
#ifndef TABULON_PAGES_SET_JSON_H_
#define TABULON_PAGES_SET_JSON_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/calendar.h"
#include "pages/index_page.h"
#include "set/set_bytes.h"

namespace tabulon {

// Whether this build writes JSON (it was built with nlohmann-json).
bool JsonInThisBuild();

// What the board knows of a file beyond its set.
struct JsonFileFacts {
  std::int64_t bytes = 0;
  LocalTime time;  // its last write, local time
  bool new_since_earlier = false;
};

struct SetJsonOptions {
  std::string title;  // see ArgumentText
  std::optional<LocalTime> written;
  std::optional<std::string> area;   // the board's area
  std::vector<JsonFileFacts> facts;  // the board's, in the set's order
};

// The JSON text of the set, ending in a line end; nullopt when this build
// writes no JSON.
std::optional<std::string> BuildSetJson(const SetBytes& set, const SetJsonOptions& options);

// The board's index as JSON, schema "tabulon-board", version 1:
//   {"schema": "tabulon-board", "version": 1, "title": TEXT,
//    "areas": [{"name": TEXT, "title": TEXT, "page": "AREA.html",
//               "json": "AREA.json", "has_set": BOOL, "file_count": N,
//               "size_total": TEXT, "marked_new": N, "new_tonight": N or null,
//               "written": "YYYY-MM-DDTHH:MM" or null,
//               "tonight": "published", "held", "not published", "stopped"
//               or "not run"}]}
// nullopt when this build writes no JSON.
std::optional<std::string> BuildIndexJson(const std::vector<IndexArea>& areas,
                                          const std::string& title);

}  // namespace tabulon

#endif  // TABULON_PAGES_SET_JSON_H_
