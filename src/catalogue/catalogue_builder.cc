#include "catalogue/catalogue_builder.h"

#include <algorithm>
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
  std::size_t end = line.find_first_of(" \t\n");
  if (end == line.npos) end = line.size();
  if (end > kNameWidth) end = kNameWidth;
  return line.substr(0, end);
}

// Tells observer, when there is one, what became of the current line.
void Tell(CatalogueObserver* observer, const LineReader& reader, std::string_view line,
          FilesBbsLine::Outcome outcome, std::string_view name = {},
          std::string_view description = {}, const FoundFile* found = nullptr) {
  if (observer == nullptr) return;
  observer->OnLine(FilesBbsLine{outcome, reader.LineNumber(), line, name, description, found});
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
  const std::string& sequence = settings.LongDescSequence;
  const std::size_t prefix_width = settings.ContinuationFormat.prefix_width;
  // The description texts are formatted in batches, after the lookups of a
  // stretch of FILES.BBS rather than between them, so that the formatter's
  // tables stay in the processor's caches while it works. A batch holds
  // copies of its texts, up to about kBatchBytes of them.
  constexpr std::size_t kBatchBytes = 1 << 20;
  struct Description {
    FileEntry* entry;
    std::size_t start;  // in batch_text
    std::size_t length;
  };
  std::vector<Description> descriptions;
  std::string batch_text;
  // An entry's texts are consecutive, and it keeps MaxDescLines lines at
  // most: its Lines are allocated once for the texts of a batch.
  const auto max_lines = static_cast<std::size_t>(std::max(settings.MaxDescLines, 0));
  auto format_descriptions = [&] {
    for (std::size_t first = 0; first < descriptions.size();) {
      FileEntry& entry = *descriptions[first].entry;
      std::size_t end = first;
      while (end < descriptions.size() && descriptions[end].entry == &entry) ++end;
      entry.Lines.reserve(std::min(entry.Lines.size() + (end - first), max_lines));
      for (; first < end; ++first) {
        const Description& text = descriptions[first];
        formatter.FormatDescLine(entry,
                                 std::string_view(batch_text).substr(text.start, text.length));
      }
    }
    descriptions.clear();
    batch_text.clear();
  };
  auto add_description = [&](FileEntry& entry, std::string_view text) {
    if (batch_text.size() >= kBatchBytes) format_descriptions();
    descriptions.push_back({&entry, batch_text.size(), text.size()});
    batch_text.append(text);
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
      format_descriptions();
      return true;
    }
    std::string_view name = ListedName(line);
    std::optional<FoundFile> found;
    excluded_somewhere = false;
    if (!name.empty()) found = lookup.Find(name, excluded);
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
    entry.Name = std::string(name);
    MakeSortKeys(entry);
    std::string_view first_text;
    if (line.size() > kDescriptionStart) {
      first_text = line.substr(kDescriptionStart);
      add_description(entry, first_text);
    }
    Tell(observer, reader, line, FilesBbsLine::Outcome::kEntry, name, first_text, &*found);
    // Continuation lines: the first bytes equal LongDescSequence, the rest
    // continues the description. Any other line ends it and is examined in
    // its own right.
    while ((have_line = reader.Next(line))) {
      std::string_view prefix = line.substr(0, prefix_width);
      if (prefix.empty() || prefix != sequence) break;
      std::string_view rest = line.substr(prefix.size());
      if (!rest.empty()) add_description(entry, rest);
      Tell(observer, reader, line, FilesBbsLine::Outcome::kContinuation, {}, rest);
    }
  }
  format_descriptions();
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
