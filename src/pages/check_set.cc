/*
 * Splits the three files of a set into lines and gathers what is wrong with them, alone and
 * against one another, in one shared vector of problems. CheckSet runs the checks in the order
 * their inputs become available: the header is needed to check the pages, the pages yield the name
 * cells, and the cells are what the name list is held against and what gives the descriptions
 * check its number of files. A final sort puts the findings in file and line order.
 */
#include "pages/check_set.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "base/cp866_unicode.h"
#include "base/decimal.h"
#include "format/constants.h"
#include "format/str_header_lines.h"
#include "pages/check_descriptions.h"
#include "pages/check_pages.h"
#include "set/fields.h"
#include "set/str_header.h"

namespace tabulon {
namespace {

void CheckLineEnds(SetFile file, const SplitText& split, std::vector<Problem>& problems) {
  for (const TextLine& line : split.lines) {
    auto report = [&](std::string text) {
      problems.push_back(Problem{file, line.number, std::move(text)});
    };
    if (line.lf_only) report("line ends in LF without CR");
    if (line.stray_cr) report("CR inside the line");
    if (line.no_line_end) report("last line has no line end (CR LF)");
    if (line.text.find('\0') != std::string::npos) report("line holds a zero byte");
  }
  if (split.end_of_file_byte_line) {
    problems.push_back(Problem{file, *split.end_of_file_byte_line,
                               "byte 0x1A ends the file here; what follows is never read"});
  }
}

void CheckNames(const std::vector<TextLine>& lines, const std::vector<NamedCell>& cells,
                bool have_pages, const SetPaths& paths, std::vector<Problem>& problems) {
  auto report = [&](int line, std::string text) {
    problems.push_back(Problem{SetFile::kNames, line, std::move(text)});
  };
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const TextLine& line = lines[k];
    // A line of the wrong width gets this one message and skips the tests below, which could
    // report the same cause again.
    if (line.text.size() != kNameWidth) {
      report(line.number, "name line holds " + std::to_string(line.text.size()) +
                              " characters; 12 expected: " + QuoteBytes(line.text));
      continue;
    }
    if (!IsNameField(line.text)) {
      report(line.number, "name is not left-aligned in 12 characters without a blank inside: " +
                              QuoteBytes(line.text));
    }
    // Names are matched by position, the k-th line with the k-th cell, so two swapped names give
    // two problems. Names beyond the last cell have no partner here and are reported once, after
    // the loop.
    if (k < cells.size() && cells[k].name != line.text) {
      report(line.number, "name " + QuoteBytes(line.text) + " differs from " +
                              QuoteBytes(cells[k].name) + " in cell " +
                              std::to_string(cells[k].cell) + " of " + paths.pages + ":" +
                              std::to_string(cells[k].line));
    }
  }
  // Without pages the number of cells says nothing about how many names are due.
  if (!have_pages) return;
  if (lines.size() < cells.size()) {
    int after = lines.empty() ? 1 : lines.back().number + 1;
    report(after, "file ends after " +
                      Plural(static_cast<std::int64_t>(lines.size()), "name", "names") +
                      "; the pages in " + paths.pages + " name " +
                      Plural(static_cast<std::int64_t>(cells.size()), "file", "files"));
  } else if (lines.size() > cells.size()) {
    // With 3 cells and 4 names this is lines[3], the first surplus name; the branch condition
    // keeps the index in range.
    report(lines[cells.size()].number,
           "names from here on (" + std::to_string(lines.size()) + " in all) are beyond the " +
               Plural(static_cast<std::int64_t>(cells.size()), "file", "files") +
               " of the pages in " + paths.pages);
  }
}

}  // namespace

CheckResult CheckSet(const SetBytes& set, const SetPaths& paths) {
  CheckResult result;
  std::vector<Problem>& problems = result.problems;
  SplitText names = SplitLines(set.names);
  SplitText pages = SplitLines(set.pages);
  SplitText descriptions = SplitLines(set.descriptions);
  CheckLineEnds(SetFile::kNames, names, problems);
  CheckLineEnds(SetFile::kPages, pages, problems);
  CheckLineEnds(SetFile::kDescriptions, descriptions, problems);

  StrHeader header = ReadStrHeader(pages.lines, problems);
  PagesCheck pages_check = CheckPages(pages.lines, header, problems);
  const std::vector<NamedCell>& cells = pages_check.cells;
  // A file that ends with its header or inside it has no pages, so the counts in the header have
  // nothing to be compared with.
  bool have_pages = pages.lines.size() > static_cast<std::size_t>(kStrHeaderLines);
  result.pages = have_pages ? pages_check.pages : 0;
  result.files = static_cast<int>(cells.size());
  if (have_pages && header.file_count && *header.file_count != result.files) {
    problems.push_back(Problem{SetFile::kPages, LineNumber(StrLine::kFileCount),
                               "number of files is " + std::to_string(*header.file_count) +
                                   ", but the pages name " + std::to_string(result.files)});
  }
  if (have_pages && header.page_count && *header.page_count != result.pages) {
    problems.push_back(Problem{SetFile::kPages, LineNumber(StrLine::kPageCount),
                               "number of pages is " + std::to_string(*header.page_count) +
                                   ", but the file holds " + std::to_string(result.pages)});
  }

  CheckNames(names.lines, cells, have_pages, paths, problems);
  // Stays unset without pages, so that CheckDescriptions can tell an unknown number of files from
  // zero.
  std::optional<int> files;
  if (have_pages) files = result.files;
  CheckDescriptions(descriptions.lines, header, files, paths, problems);

  // Problems arrive check by check: those of CheckNames come after the ones about line ends in the
  // pages. A stable sort keeps several problems of one line in the order they were found.
  std::stable_sort(problems.begin(), problems.end(), [](const Problem& a, const Problem& b) {
    if (a.file != b.file) return OrderOf(a.file) < OrderOf(b.file);
    return a.line < b.line;
  });
  return result;
}

}  // namespace tabulon
