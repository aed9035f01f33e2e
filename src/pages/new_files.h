// Which files of a set are new since an earlier set of the same area: those
// whose name the earlier set does not list, and those whose date is later
// than the date the earlier set gives them. So the board tells what is new
// tonight from the two sets alone, keeping no state of its own.
#ifndef TABULON_PAGES_NEW_FILES_H_
#define TABULON_PAGES_NEW_FILES_H_

#include <optional>
#include <string>
#include <vector>

#include "set/set_listing.h"

namespace tabulon {

// The date of a listed file as YYYYMMDD, read from the first 11 characters
// of its info line ("DD-Mon-YYYY"); nullopt when it has no info line or
// they are no such date.
std::optional<int> ListedDate(const ListedFile& file);

// For each file of now, in its order, whether it is new since earlier. A
// file whose date cannot be read in either set counts as new only when its
// name is new. Where earlier lists a name twice, its first date counts.
std::vector<bool> NewSince(const SetListing& now, const SetListing& earlier);

// A file new since the earlier set, as the announcements give it.
struct NewFile {
  std::string name;                // code page 866, as the set lists it
  std::string anchor;              // the id of its entry on the area's page
  std::string date_text;           // "DD-Mon-YYYY"
  int date = 0;                    // YYYYMMDD; 0 when unknown
  std::string size;                // as shown ("2.3M"), code page 866
  std::vector<std::string> lines;  // its description, colour escapes removed,
                                   // trailing blanks too
};

// The files of now that are new since earlier, in now's order.
std::vector<NewFile> NewFilesSince(const SetListing& now, const SetListing& earlier);

}  // namespace tabulon

#endif  // TABULON_PAGES_NEW_FILES_H_
