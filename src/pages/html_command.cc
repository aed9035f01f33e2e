#include "pages/html_command.h"

#include "base/paths.h"
#include "format/set_paths.h"
#include "output/file_publisher.h"
#include "pages/html_page.h"
#include "platform/system_paths.h"
#include "set/mixed_set.h"
#include "set/problem.h"
#include "set/set_file.h"

namespace tabulon {
namespace {

class HtmlRun {
 public:
  HtmlRun(const HtmlCommand& command, const HtmlSetCheck& check, Platform& platform,
          Console& console, std::string_view banner)
      : command_(command), check_(check), platform_(platform), console_(console), banner_(banner) {}

  PageOutcome Execute();

 private:
  void Print(std::string_view text) { console_.Print(text); }
  // Reads the file at path into bytes; when it cannot, prints why.
  bool Read(const std::string& path, std::string& bytes);
  std::string DefaultTitle() const;

  const HtmlCommand& command_;
  const HtmlSetCheck& check_;
  Platform& platform_;
  Console& console_;
  std::string_view banner_;
};

bool HtmlRun::Read(const std::string& path, std::string& bytes) {
  std::optional<std::string> error = ReadSetFile(platform_, path, bytes);
  if (error) Print(std::string(banner_) + *error + "\n\n");
  return !error;
}

// The base name of the set, or the base as given when it has none.
std::string HtmlRun::DefaultTitle() const {
  std::string name = SplitPath(command_.base, kSystemPathSyntax).base_name;
  return name.empty() ? command_.base : name;
}

PageOutcome HtmlRun::Execute() {
  SetPaths paths = PathsOfSet(command_.base);
  std::string names, pages, descriptions;
  if (!Read(paths.names, names) || !Read(paths.pages, pages) ||
      !Read(paths.descriptions, descriptions)) {
    return PageOutcome::kTrouble;
  }
  SetBytes set{names, pages, descriptions};
  // A mixed set gets no page, forced or not: its files do not describe the
  // same files.
  std::optional<std::string> mixed = MixedSetMessage(platform_, paths);
  if (!command_.force || mixed) {
    // Warnings tell what the format makes of some input; only errors, by
    // which the viewer would misread the set, refuse it.
    std::vector<Problem> problems;
    if (!command_.force) problems = check_(set, paths);
    ProblemCounts counts = CountProblems(problems);
    if (mixed) ++counts.errors;
    if (counts.errors > 0) {
      std::string report(banner_);
      if (mixed) report += paths.lock + ": error: " + *mixed + "\n";
      for (const Problem& problem : problems) report += FormatProblem(problem, paths) + "\n";
      report += std::string(kCheckResultMark) + counts.Text() + " found, no page written\n";
      Print(report);
      return PageOutcome::kRefused;
    }
  }
  HtmlPageOptions options;
  options.title = command_.title.value_or(DefaultTitle());
  options.index_href = command_.index_href;
  options.ext_before_name = command_.ext_before_name;
  options.downloads = command_.downloads;
  FileStat stat = platform_.StatFile(paths.names, Links::kFollow);
  if (stat.status == FileStat::Status::kOk) options.written = stat.last_write;
  std::string page;
  if (command_.json) {
    SetJsonOptions json_options;
    json_options.title = options.title;
    json_options.written = options.written;
    json_options.area = command_.area;
    json_options.facts = command_.facts;
    std::optional<std::string> json = BuildSetJson(set, json_options);
    if (!json) {
      Print(std::string(banner_) +
            "JSON is not in this build (it was built without nlohmann-json3-dev)\n\n");
      return PageOutcome::kTrouble;
    }
    page = std::move(*json);
  } else {
    page = BuildHtmlPage(set, options);
  }
  if (!command_.output || *command_.output == kStandardOutput) {
    Print(page);
    return PageOutcome::kWritten;
  }
  // The page is moved over the entry at its path, which must not be a file
  // of the set it shows (or its lock file), and must be a regular file if
  // anything is there.
  FileStat target = platform_.StatFile(*command_.output, Links::kDoNotFollow);
  if (target.status == FileStat::Status::kOk && IsFileOfSet(platform_, target.identity, paths)) {
    Print(std::string(banner_) + *command_.output + " is a file of the set, not written\n\n");
    return PageOutcome::kTrouble;
  }
  if (!MayReplace(target) || !ReplaceFile(platform_, *command_.output, page, kSystemPathSyntax)) {
    Print(std::string(banner_) + *command_.output + " cannot be written\n\n");
    return PageOutcome::kTrouble;
  }
  return PageOutcome::kWritten;
}

}  // namespace

PageOutcome RunHtml(const HtmlCommand& command, const HtmlSetCheck& check, Platform& platform,
                    Console& console, std::string_view banner) {
  PageOutcome outcome = HtmlRun(command, check, platform, console, banner).Execute();
  // A page or a message that could not be shown is trouble.
  return console.Failed() ? PageOutcome::kTrouble : outcome;
}

}  // namespace tabulon
