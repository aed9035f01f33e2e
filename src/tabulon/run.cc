#include "tabulon/run.h"

#include <array>
#include <cstdint>
#include <new>
#include <optional>
#include <string_view>

#include "base/paths.h"
#include "catalogue/catalogue_builder.h"
#include "catalogue/catalogue_order.h"
#include "catalogue/files_bbs_path.h"
#include "catalogue/path_names_list.h"
#include "config/control_file.h"
#include "format/set_paths.h"
#include "model/file_entry.h"
#include "model/settings.h"
#include "output/descriptions.h"
#include "output/info_line.h"
#include "output/name_list.h"
#include "output/new_file.h"
#include "output/screen_pages.h"
#include "platform/text_file.h"
#include "tabulon/exit_status.h"

namespace tabulon {
namespace {

constexpr std::string_view kBanner = "Tabulon v2.6\n\n";
constexpr std::string_view kUsage = "Format: tabulon @PathNamesList\n\n";
// The result line of a phase begins with the box-drawing corner of the DOS
// code pages and a blank.
constexpr std::string_view kResultMark = "\xC0 ";

// The three files of a set in the order a run writes them: the progress
// line before each and the result line when it cannot be written.
struct SetFileStep {
  SetFile file;
  std::string_view progress;
  std::string_view error;
};
constexpr std::array<SetFileStep, 3> kSetFileSteps = {{
    {SetFile::kNames, "writing filenames", "ERROR writing filenames !"},
    {SetFile::kPages, "writing screen pages", "ERROR writing screen pages !"},
    {SetFile::kDescriptions, "writing descriptions", "ERROR writing descriptions !"},
}};

// The run of one area, from the command line to the last output file. Each
// step returns the exit status when the run ends there, nullopt to go on.
class Run {
 public:
  explicit Run(Platform& platform) : platform_(platform) {}

  int Execute(const std::vector<std::string>& args);

 private:
  using Ending = std::optional<int>;

  void Print(std::string_view text) { platform_.WriteConsole(text); }
  void PrintResult(std::string_view text) {
    Print(std::string(kResultMark).append(text).append("\n"));
  }

  // The PathNamesList named by the argument, with its directories and
  // output base path.
  Ending ReadPathNames(const std::vector<std::string>& args, PathNames& names);
  // The control file beside the executable, or the defaults.
  Ending LoadSettings(Settings& settings);
  // The catalogue of the area, in its final order.
  Ending BuildSortedCatalogue(const PathNames& names, const Settings& settings,
                              Catalogue& catalogue);
  // The three files of the set at the output base path.
  int WriteSet(Catalogue& catalogue, const Settings& settings, const LocalTime& threshold,
               const std::string& output_base);

  Platform& platform_;
};

Run::Ending Run::ReadPathNames(const std::vector<std::string>& args, PathNames& names) {
  if (!args.empty() && !args[0].empty() && args[0][0] == '@') {
    ReadResult list = platform_.ReadFile(args[0].substr(1));
    if (list.status == ReadResult::Status::kCannotOpen) {
      Print("PathNamesList not found\n\n");
      return kExitFailure;
    }
    if (list.status == ReadResult::Status::kReadError) {
      Print("PathNamesList cannot be read\n\n");
      return kExitFailure;
    }
    names = ParsePathNamesList(TextModeContents(list.bytes));
  }
  if (names.directories.empty() || !names.output_base) {
    Print(kUsage);
    return kExitFailure;
  }
  return std::nullopt;
}

Run::Ending Run::LoadSettings(Settings& settings) {
  // Without the executable's path there is no control file beside it.
  std::string executable = platform_.ExecutablePath();
  std::string control_file;
  if (!executable.empty()) {
    PathParts self = SplitPath(executable);
    control_file = JoinPath(self.drive, self.directory, self.base_name, "ctl");
  }
  Print("parsing config.. \n");
  ControlFileOutcome outcome = ReadControlFile(control_file, platform_, settings);
  switch (outcome.status) {
    case ControlFileOutcome::Status::kUnreadable:
      PrintResult("cannot be read!");
      return kExitFailure;
    case ControlFileOutcome::Status::kMissing:
      PrintResult("not found, using defaults..");
      break;
    case ControlFileOutcome::Status::kApplied:
      Print(outcome.messages);
      break;
  }
  return std::nullopt;
}

Run::Ending Run::BuildSortedCatalogue(const PathNames& names, const Settings& settings,
                                      Catalogue& catalogue) {
  const std::string files_bbs = FilesBbsPath(names, platform_);
  Print("processing " + files_bbs + "..\n");
  CatalogueOutcome outcome =
      BuildCatalogue(files_bbs, names.directories, settings, platform_, catalogue);
  switch (outcome.status) {
    case CatalogueOutcome::Status::kNotFound:
      PrintResult("not found!");
      return kExitFileError;
    case CatalogueOutcome::Status::kUnreadable:
      PrintResult("cannot be read!");
      return kExitFileError;
    case CatalogueOutcome::Status::kDirectoryUnreadable:
      PrintResult("cannot read directory " + outcome.directory + "!");
      return kExitFileError;
    case CatalogueOutcome::Status::kNoMatches:
      PrintResult("no matching files found !");
      return kExitFailure;
    case CatalogueOutcome::Status::kOk:
      break;
  }
  PrintResult(std::to_string(catalogue.Count()) + " file(s) found");
  if (outcome.truncated) {
    PrintResult("the catalogue is full at " + std::to_string(kMaxCatalogue) +
                " files: the rest of FILES.BBS was not read");
  }
  Print("sorting files..\n");
  SortCatalogue(catalogue, settings.ExtBeforeName);
  return std::nullopt;
}

int Run::WriteSet(Catalogue& catalogue, const Settings& settings, const LocalTime& threshold,
                  const std::string& output_base) {
  const SetPaths paths = PathsOfSet(output_base);
  const std::int64_t size_total = BuildInfoLines(catalogue, threshold, settings);
  for (const SetFileStep& step : kSetFileSteps) {
    const std::string& path = paths.Of(step.file);
    Print(std::string(step.progress) + " (" + path + ")..\n");
    std::unique_ptr<OutputFile> file = platform_.CreateFile(path);
    bool written = false;
    if (file != nullptr) {
      TextWriter writer(*file);
      switch (step.file) {
        case SetFile::kNames:
          WriteNameList(catalogue, writer);
          break;
        case SetFile::kPages:
          WriteScreenPages(catalogue, settings, size_total, writer);
          break;
        case SetFile::kDescriptions:
          WriteDescriptions(catalogue, writer);
          break;
      }
      written = writer.Finish();
    }
    if (!written) {
      PrintResult(step.error);
      return kExitFileError;
    }
  }
  Print("done.\n");
  return kExitSuccess;
}

int Run::Execute(const std::vector<std::string>& args) {
  Print(kBanner);
  PathNames names;
  if (Ending ending = ReadPathNames(args, names)) return *ending;
  Settings settings;
  if (Ending ending = LoadSettings(settings)) return *ending;
  const LocalTime threshold = NewFileThreshold(platform_.Now(), settings.NewSince_Days);
  Catalogue catalogue;
  if (Ending ending = BuildSortedCatalogue(names, settings, catalogue)) return *ending;
  return WriteSet(catalogue, settings, threshold, *names.output_base);
}

}  // namespace

int RunTabulon(const std::vector<std::string>& args, Platform& platform) {
  try {
    return Run(platform).Execute(args);
  } catch (const std::bad_alloc&) {
    platform.WriteConsole("Out of memory\n");
    return kExitFailure;
  }
}

}  // namespace tabulon
