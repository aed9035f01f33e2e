#include "catalogue/catalogue_builder.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "catalogue/sort_keys.h"
#include "catalogue/wildcard_set.h"
#include "format/constants.h"
#include "platform/text_file.h"

namespace tabulon {
namespace {

// The listed name at the start of line: up to 12 bytes before the first
// space, tab or LF. Empty when the line begins with one of them.
std::string_view ListedName(std::string_view line) {
  // A loop rather than find_first_of, which costs a call for every byte.
  const std::size_t limit = std::min(line.size(), kNameWidth);
  std::size_t end = 0;
  while (end < limit && line[end] != ' ' && line[end] != '\t' && line[end] != '\n') ++end;
  return line.substr(0, end);
}

// Tells observer, when there is one, what became of the current line.
void Tell(CatalogueObserver* observer, const LineReader& reader, std::string_view line,
          FilesBbsLine::Outcome outcome, std::string_view name = {},
          std::string_view description = {}, const FoundFile* found = nullptr,
          const DescLineTrace* formatted = nullptr) {
  if (observer == nullptr) return;
  observer->OnLine(
      FilesBbsLine{outcome, reader.LineNumber(), line, name, description, found, formatted});
}

}  // namespace

bool CatalogueFilesBbs(LineReader& reader, const Settings& settings,
                       const DescLineFormatter& formatter, FileLookup& lookup, Catalogue& catalogue,
                       CatalogueObserver* observer) {
  WildcardSet exclusions(settings.ExcludeFile);
  bool excluded_somewhere = false;  // for the observer: the last lookup excluded a file
  auto excluded = [&exclusions, &excluded_somewhere](std::string_view disk_name) {
    bool matches = exclusions.MatchesAny(disk_name);
    excluded_somewhere |= matches;
    return matches;
  };
  const std::function<bool(std::string_view)> excluded_by_masks = excluded;
  const std::string& sequence = settings.LongDescSequence;
  const std::size_t prefix_width = settings.ContinuationFormat.prefix_width;
  // For the observer: what the formatter did with each text.
  DescLineTrace trace;
  DescLineTrace* const tracing = observer != nullptr ? &trace : nullptr;
  auto format = [&](FileEntry& entry, std::string_view text) {
    if (tracing != nullptr) {
      formatter.FormatDescLine(entry, text, catalogue.texts, *tracing);
    } else {
      formatter.FormatDescLine(entry, text, catalogue.texts);
    }
  };
  std::string_view line;
  bool have_line = reader.Next(line);
  while (have_line && !lookup.FailedFile()) {
    if (catalogue.Count() >= kMaxCatalogue) {
      if (observer != nullptr) {
        do {
          Tell(observer, reader, line, FilesBbsLine::Outcome::kNotRead);
        } while (reader.Next(line));
      }
      return true;
    }
    std::string_view name = ListedName(line);
    std::optional<FoundFile> found;
    excluded_somewhere = false;
    if (!name.empty()) found = lookup.Find(name, excluded_by_masks);
    if (!found) {
      Tell(observer, reader, line,
           name.empty()         ? FilesBbsLine::Outcome::kNoName
           : excluded_somewhere ? FilesBbsLine::Outcome::kExcluded
                                : FilesBbsLine::Outcome::kNotFound,
           name);
      have_line = reader.Next(line);
      continue;
    }
    FileEntry& entry = catalogue.Add();
    entry.Size = found->size;
    entry.Date = found->last_write.date;
    entry.Time = found->last_write.time;
    entry.Name = catalogue.texts.Keep(name);
    MakeSortKeys(entry);
    // Each text is formatted as it is read, so the entry's lines are built
    // one after the other in the catalogue's arena.
    std::string_view first_text;
    if (line.size() > kDescriptionStart) {
      first_text = line.substr(kDescriptionStart);
      format(entry, first_text);
    }
    Tell(observer, reader, line, FilesBbsLine::Outcome::kEntry, name, first_text, &*found,
         first_text.empty() ? nullptr : tracing);
    // Continuation lines: the first bytes equal LongDescSequence, the rest
    // continues the description. Any other line ends it and is examined in
    // its own right.
    while ((have_line = reader.Next(line))) {
      std::string_view prefix = line.substr(0, prefix_width);
      if (prefix.empty() || prefix != sequence) break;
      std::string_view rest = line.substr(prefix.size());
      if (!rest.empty()) format(entry, rest);
      Tell(observer, reader, line, FilesBbsLine::Outcome::kContinuation, {}, rest, nullptr,
           rest.empty() ? nullptr : tracing);
    }
  }
  return false;
}

bool CatalogueFilesBbs(std::string_view files_bbs, const Settings& settings,
                       const DescLineFormatter& formatter, FileLookup& lookup, Catalogue& catalogue,
                       CatalogueObserver* observer) {
  LineReader reader(files_bbs);
  return CatalogueFilesBbs(reader, settings, formatter, lookup, catalogue, observer);
}

CatalogueOutcome BuildCatalogue(InputFile& files_bbs, const std::vector<std::string>& directories,
                                const Settings& settings, Platform& platform, Catalogue& catalogue,
                                CatalogueObserver* observer) {
  CatalogueOutcome outcome;
  DescLineFormatter formatter(settings);
  FileLookup lookup(platform, directories);
  LineReader reader(files_bbs);
  outcome.truncated = CatalogueFilesBbs(reader, settings, formatter, lookup, catalogue, observer);
  if (reader.failed()) {
    outcome.status = CatalogueOutcome::Status::kUnreadable;
  } else if (lookup.FailedDirectory()) {
    // A catalogue without that directory's files would look complete.
    outcome.status = CatalogueOutcome::Status::kDirectoryUnreadable;
    outcome.directory = *lookup.FailedDirectory();
  } else if (lookup.FailedFile()) {
    outcome.status = CatalogueOutcome::Status::kFileUnreadable;
    outcome.file = *lookup.FailedFile();
  } else if (catalogue.Count() == 0) {
    outcome.status = CatalogueOutcome::Status::kNoMatches;
  }
  return outcome;
}

}  // namespace tabulon
