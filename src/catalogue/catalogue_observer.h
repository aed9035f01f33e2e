// What the catalogue builder made of each line of FILES.BBS, told line by
// line to an observer: the audit learns from it what a run leaves out. A run
// passes no observer, and then the builder does no work for one.
#ifndef TABULON_CATALOGUE_CATALOGUE_OBSERVER_H_
#define TABULON_CATALOGUE_CATALOGUE_OBSERVER_H_

#include <cstddef>
#include <string_view>

#include "catalogue/file_lookup.h"
#include "describe/desc_line_trace.h"

namespace tabulon {

struct FilesBbsLine {
  enum class Outcome {
    kEntry,         // its name was found and not excluded: it became a FileEntry
    kNotFound,      // its name is in no directory, or is never looked up
    kExcluded,      // its name was found, but excluded in every directory holding it
    kContinuation,  // it continued the description of the FileEntry above
    kNoName,        // it begins with a blank, a tab or its line end: it gives nothing
    kNotRead,       // the catalogue was full before it: the run does not read it
  };
  Outcome outcome = Outcome::kNoName;
  // The line of FILES.BBS, counting from 1; every piece of a line longer than
  // a read has that line's number.
  std::size_t number = 0;
  // The piece as the builder reads it, without its line end.
  std::string_view text;
  // The name looked up: for kEntry, kNotFound and kExcluded.
  std::string_view name;
  // The text handed to the description formatter: for kEntry (empty when
  // the line is too short to have one) and kContinuation (empty when nothing
  // follows the sequence).
  std::string_view description;
  // For kEntry: what the lookup found. Null otherwise.
  const FoundFile* found = nullptr;
  // What the formatter did with description, when it was handed one; null
  // otherwise.
  const DescLineTrace* formatted = nullptr;
};

class CatalogueObserver {
 public:
  CatalogueObserver() = default;
  CatalogueObserver(const CatalogueObserver&) = delete;
  CatalogueObserver& operator=(const CatalogueObserver&) = delete;
  virtual ~CatalogueObserver() = default;

  // Called once for every piece of FILES.BBS, in file order, when the
  // builder has settled what it is; with kNotRead for each piece after the
  // catalogue filled up. The line's views are valid during the call only.
  virtual void OnLine(const FilesBbsLine& line) = 0;
};

}  // namespace tabulon

#endif  // TABULON_CATALOGUE_CATALOGUE_OBSERVER_H_
