#include "run/run_tabulon.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/paths.h"
#include "catalogue/catalogue_builder.h"
#include "catalogue/catalogue_order.h"
#include "catalogue/files_bbs_path.h"
#include "catalogue/path_names_list.h"
#include "config/control_file.h"
#include "format/set_paths.h"
#include "model/catalogue.h"
#include "model/settings.h"
#include "output/descriptions.h"
#include "output/info_line.h"
#include "output/name_list.h"
#include "output/new_file.h"
#include "output/run_outcome.h"
#include "output/screen_pages.h"
#include "output/set_publisher.h"
#include "platform/console.h"
#include "platform/system_paths.h"
#include "platform/text_file.h"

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

// How long a run waits for another run on the same set to finish writing.
constexpr std::chrono::milliseconds kLockWait = std::chrono::seconds(10);

// The run of one area, from the command line to the last output file. Each
// step returns the outcome when the run ends there, nullopt to go on.
class Run {
 public:
  // control_file: the path of the control file to read, or nullopt for the
  // one beside the executable.
  Run(Platform& platform, Console& console, std::optional<std::string> control_file)
      : platform_(platform), console_(console), control_file_(std::move(control_file)) {}

  // nullopt when gate (when given) says the set is not to be written.
  std::optional<RunOutcome> Execute(const std::vector<std::string>& args,
                                    const PublishGate* gate = nullptr);

 private:
  using Ending = std::optional<RunOutcome>;

  void Print(std::string_view text) { console_.Print(text); }
  void PrintResult(std::string_view text) {
    Print(std::string(kResultMark).append(text).append("\n"));
  }

  // The PathNamesList named by the argument, with its directories and
  // output base path.
  Ending ReadPathNames(const std::vector<std::string>& args, PathNames& names);
  // The control file (beside the executable unless the run was given
  // one), or the defaults.
  Ending LoadSettings(const SetPaths& set, Settings& settings);
  // The catalogue of the area, in its final order.
  Ending BuildSortedCatalogue(const PathNames& names, const SetPaths& set, const Settings& settings,
                              Catalogue& catalogue, CatalogueObserver* observer);
  // Tells what the publisher's Begin did about a set that a killed run left
  // mixed; ends the run when it could not even tell.
  Ending Recover(SetPublisher::Recovery recovery, const SetFileStep& step);
  // The three files of the set at the output base path.
  // nullopt when gate (when given) says the files are not to be moved.
  std::optional<RunOutcome> WriteSet(Catalogue& catalogue, const Settings& settings,
                                     const LocalTime& threshold, const SetPaths& set,
                                     const std::string& output_base, const PublishGate* gate);

  // The path of the control file: the one given, else the executable's name
  // with the extension "ctl"; nullopt when the executable's path is unknown.
  std::optional<std::string> ControlFilePath();

  Platform& platform_;
  Console& console_;
  const std::optional<std::string> control_file_;
};

Run::Ending Run::ReadPathNames(const std::vector<std::string>& args, PathNames& names) {
  if (!args.empty() && !args[0].empty() && args[0][0] == '@') {
    OpenedInput list = platform_.OpenInput(args[0].substr(1));
    Ending ending = OpeningEnding(RunInput::kPathNamesList, list.status);
    if (ending == RunOutcome::kPathNamesListNotFound) {
      Print("PathNamesList not found\n\n");
      return ending;
    }
    std::optional<PathNames> read;
    if (!ending) read = ReadPathNamesList(*list.file);
    if (!read || read->too_long) {
      Print("PathNamesList cannot be read\n\n");
      return RunOutcome::kPathNamesListUnreadable;
    }
    names = std::move(*read);
  }
  // A base that ends with a separator would name the hidden files ".nmf",
  // ".str" and ".dsk".
  if (names.directories.empty() || !names.output_base || !HasBaseName(*names.output_base)) {
    Print(kUsage);
    return RunOutcome::kUsageError;
  }
  return std::nullopt;
}

std::optional<std::string> Run::ControlFilePath() {
  if (control_file_) return control_file_;
  std::optional<std::string> executable = platform_.ExecutablePath();
  if (!executable) return std::nullopt;
  PathParts self = SplitPath(*executable, kSystemPathSyntax);
  return JoinPath(self.drive, self.directory, self.base_name, "ctl", kSystemPathSyntax);
}

Run::Ending Run::LoadSettings(const SetPaths& set, Settings& settings) {
  Print("parsing config.. \n");
  // Without the executable's path the control file cannot be found, and
  // the defaults may not be what the sysop set.
  std::optional<std::string> path = ControlFilePath();
  if (!path) {
    PrintResult("cannot be read!");
    return RunOutcome::kExecutablePathUnknown;
  }
  OpenedInput control_file = platform_.OpenInput(*path);
  if (Ending ending = OpeningEnding(RunInput::kControlFile, control_file.status)) {
    PrintResult("cannot be read!");
    return ending;
  }
  if (control_file.file != nullptr && IsFileOfSet(platform_, control_file.identity, set)) {
    PrintResult("ERROR control file is an output of this run !");
    return RunOutcome::kControlFileIsOutput;
  }
  if (!ReadControlFile(control_file.file.get(), settings,
                       [this](std::string_view message) { Print(message); })) {
    PrintResult("cannot be read!");
    return RunOutcome::kControlFileUnreadable;
  }
  if (control_file.file == nullptr) PrintResult("not found, using defaults..");
  return std::nullopt;
}

Run::Ending Run::BuildSortedCatalogue(const PathNames& names, const SetPaths& set,
                                      const Settings& settings, Catalogue& catalogue,
                                      CatalogueObserver* observer) {
  const std::string files_bbs = FilesBbsPath(names, platform_);
  Print("processing " + files_bbs + "..\n");
  CatalogueOutcome outcome;
  {
    OpenedInput input = platform_.OpenInput(files_bbs);
    if (Ending ending = OpeningEnding(RunInput::kFilesBbs, input.status)) {
      PrintResult(ending == RunOutcome::kFilesBbsNotFound ? "not found!" : "cannot be read!");
      return ending;
    }
    if (IsFileOfSet(platform_, input.identity, set)) {
      PrintResult("ERROR FILES.BBS is an output of this run !");
      return RunOutcome::kFilesBbsIsOutput;
    }
    outcome =
        BuildCatalogue(*input.file, names.directories, settings, platform_, catalogue, observer);
  }
  switch (outcome.status) {
    case CatalogueOutcome::Status::kUnreadable:
      PrintResult("cannot be read!");
      break;
    case CatalogueOutcome::Status::kDirectoryUnreadable:
      PrintResult("cannot read directory " + outcome.directory + "!");
      break;
    case CatalogueOutcome::Status::kFileUnreadable:
      PrintResult("cannot read file " + outcome.file + "!");
      break;
    case CatalogueOutcome::Status::kNoMatches:
      PrintResult("no matching files found !");
      break;
    case CatalogueOutcome::Status::kOk:
      break;
  }
  if (Ending ending = CatalogueEnding(outcome.status)) return ending;
  PrintResult(std::to_string(catalogue.Count()) + " file(s) found");
  if (names.listed_directories > names.directories.size()) {
    PrintResult("only the first " + std::to_string(names.directories.size()) + " of " +
                std::to_string(names.listed_directories) + " directories were searched");
  }
  if (outcome.truncated) {
    PrintResult("the catalogue is full at " + std::to_string(kMaxCatalogue) +
                " files: the rest of FILES.BBS was not read");
  }
  Print("sorting files..\n");
  SortCatalogue(catalogue, settings.ExtBeforeName);
  return std::nullopt;
}

Run::Ending Run::Recover(SetPublisher::Recovery recovery, const SetFileStep& step) {
  constexpr std::string_view kMixed = "mixed set of a run ended while it moved its files: ";
  switch (recovery) {
    case SetPublisher::Recovery::kNone:
      break;
    case SetPublisher::Recovery::kCompleted:
      PrintResult(std::string(kMixed) + "its moves completed");
      break;
    case SetPublisher::Recovery::kPutBack:
      PrintResult(std::string(kMixed) + "the earlier files put back");
      break;
    case SetPublisher::Recovery::kNotMended:
      PrintResult(std::string(kMixed) + "it cannot be mended, this run replaces it");
      break;
    case SetPublisher::Recovery::kUnreadable:
      PrintResult(step.error);
      return RunOutcome::kOutputUnwritable;
  }
  return std::nullopt;
}

std::optional<RunOutcome> Run::WriteSet(Catalogue& catalogue, const Settings& settings,
                                        const LocalTime& threshold, const SetPaths& set,
                                        const std::string& output_base, const PublishGate* gate) {
  const std::int64_t size_total = BuildInfoLines(catalogue, threshold, settings);
  // Released last, after the publisher has removed what it left.
  std::unique_ptr<FileLock> lock;
  std::optional<SetPublisher> publisher;
  for (const SetFileStep& step : kSetFileSteps) {
    Print(std::string(step.progress) + " (" + set.Of(step.file) + ")..\n");
    if (lock == nullptr) {
      LockOutcome locked = platform_.LockFile(set.lock, kLockWait);
      if (Ending ending = LockEnding(locked.status)) {
        PrintResult(ending == RunOutcome::kLockBusy
                        ? "ERROR another run is writing " + output_base + " !"
                        : std::string(step.error));
        return *ending;
      }
      lock = std::move(locked.lock);
      publisher.emplace(platform_, set, *lock);
      if (Ending ending = Recover(publisher->Begin(), step)) return *ending;
    }
    OutputFile* file = publisher->Create(step.file);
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
      return RunOutcome::kOutputUnwritable;
    }
  }
  if (gate != nullptr && !gate->may_move()) return std::nullopt;
  if (std::optional<SetFile> failed = publisher->Publish()) {
    for (const SetFileStep& step : kSetFileSteps) {
      if (step.file == *failed) PrintResult(step.error);
    }
    return RunOutcome::kOutputUnwritable;
  }
  Print("done.\n");
  return RunOutcome::kPublished;
}

std::optional<RunOutcome> Run::Execute(const std::vector<std::string>& args,
                                       const PublishGate* gate) {
  Print(kBanner);
  PathNames names;
  if (Ending ending = ReadPathNames(args, names)) return *ending;
  const SetPaths set = PathsOfSet(*names.output_base);
  Settings settings;
  if (Ending ending = LoadSettings(set, settings)) return *ending;
  if (gate != nullptr && gate->settings_read) gate->settings_read(settings);
  const LocalTime threshold = NewFileThreshold(platform_.Now(), settings.NewSince_Days);
  Catalogue catalogue;
  if (Ending ending = BuildSortedCatalogue(names, set, settings, catalogue,
                                           gate != nullptr ? gate->observer : nullptr)) {
    return *ending;
  }
  if (gate != nullptr && !gate->may_write(catalogue)) return std::nullopt;
  return WriteSet(catalogue, settings, threshold, set, *names.output_base, gate);
}

}  // namespace

ProgramStatuses TabulonStatuses() {
  return ProgramStatuses{ExitStatusOf(RunOutcome::kOutOfMemory),
                         ExitStatusOf(RunOutcome::kConsoleFailed)};
}

int RunTabulon(const std::vector<std::string>& args, Platform& platform) {
  // Out of memory, the run is undone by the time the line is printed: its
  // temporary files are gone and the earlier set stands. A console that
  // could not be written is a failure of the run, whatever else it did.
  return RunProgram(platform, TabulonStatuses(), [&](Console& console) {
    return ExitStatusOf(*Run(platform, console, std::nullopt).Execute(args));
  });
}

std::optional<RunOutcome> RunArea(const std::string& list, const std::string& control_file,
                                  Platform& platform, Console& console, const PublishGate& gate) {
  return Run(platform, console, control_file).Execute({"@" + list}, &gate);
}

}  // namespace tabulon
