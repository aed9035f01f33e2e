/*
 * Carries one run from the command line to three output files. The argument names a list that
 * gives the directories and the output base; settings come from a control file beside the
 * executable. From these a catalogue is built, sorted once, and then written as names, screen
 * pages and descriptions, all from that same order. Each stage prints its progress and ends the
 * run with an exit status when it fails, so a later stage can rely on the results of the earlier
 * ones.
 */
#include "run/run.h"

#include <new>
#include <string_view>

#include "config/control_file.h"
#include "config/settings.h"
#include "output/descriptions.h"
#include "output/info_line.h"
#include "output/name_list.h"
#include "output/new_file.h"
#include "output/screen_pages.h"
#include "platform/text_file.h"
#include "run/catalogue_builder.h"
#include "run/catalogue_order.h"
#include "run/exit_status.h"
#include "run/path_names_list.h"
#include "run/paths.h"

namespace tabulon {
namespace {

constexpr std::string_view kBanner = "Tabulon v2.6\n\n";
constexpr std::string_view kUsage = "Format: tabulon @PathNamesList\n\n";

// The run of one area, from the command line to the last output file.
class Run {
 public:
  explicit Run(Platform& platform) : platform_(platform) {}

  int Execute(const std::vector<std::string>& args);

 private:
  void Print(std::string_view text) { platform_.WriteConsole(text); }

  // Opens the output file at path, lets write fill it and closes it. Prints
  // error_line and returns false when the file cannot be opened or written
  // completely.
  template <typename WriteFn>
  bool WriteOutput(const std::string& path, std::string_view progress_lead,
                   std::string_view error_line, WriteFn write);

  Platform& platform_;
};

template <typename WriteFn>
bool Run::WriteOutput(const std::string& path, std::string_view progress_lead,
                      std::string_view error_line, WriteFn write) {
  Print(std::string(progress_lead) + " (" + path + ")..\n");
  std::unique_ptr<OutputFile> file = platform_.CreateFile(path);
  if (file == nullptr) {
    Print(error_line);
    return false;
  }
  TextWriter writer(*file);
  write(writer);
  // The callback's own result is not looked at, so a write that failed at any point comes to light
  // only here.
  if (!writer.Finish()) {
    Print(error_line);
    return false;
  }
  return true;
}

// Returns the exit status of the process. The order of the steps is fixed by their needs: paths
// before settings, settings before the catalogue, sorting before output.
int Run::Execute(const std::vector<std::string>& args) {
  Print(kBanner);

  PathNames names;
  // The test for an empty argument guards the look at its first character. Without a leading "@"
  // the names stay empty and the run ends with the usage text below; arguments after the first are
  // ignored.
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
  // Also reached when the list was read but lacks a directory or the output base. Later code takes
  // the first directory and the base without checking again.
  if (names.directories.empty() || !names.output_base) {
    Print(kUsage);
    return kExitFailure;
  }

  Settings settings;
  std::string executable = platform_.ExecutablePath();
  std::string control_file;
  if (!executable.empty()) {
    PathParts self = SplitPath(executable);
    // The control file shares the executable's drive, directory and base name, with "ctl" as its
    // extension. If the executable's path is unknown, the name stays empty.
    control_file = JoinPath(self.drive, self.directory, self.base_name, "ctl");
  }
  if (!ReadControlFile(control_file, platform_, settings)) {
    Print("\xC0 cannot be read!\n");
    return kExitFailure;
  }
  const Settings& config = settings;

  // Taken once, so that all files are measured against the same moment however long the run lasts.
  LocalTime threshold = NewFileThreshold(platform_.Now(), config.NewSince_Days);

  // A path given in the list wins; otherwise FILES.BBS is sought in the first directory. Its full
  // name is passed as the base name, with an empty extension.
  std::string files_bbs =
      names.files_bbs ? *names.files_bbs : JoinPath("", names.directories.front(), "FILES.BBS", "");
  Print("processing " + files_bbs + "..\n");
  Catalogue catalogue;
  CatalogueOutcome outcome =
      BuildCatalogue(files_bbs, names.directories, config, platform_, catalogue);
  // Every failure here returns before an output file is created. Finding no matches counts as a
  // general failure, the others as file errors.
  switch (outcome.status) {
    case CatalogueOutcome::Status::kNotFound:
      Print("\xC0 not found!\n");
      return kExitFileError;
    case CatalogueOutcome::Status::kUnreadable:
      Print("\xC0 cannot be read!\n");
      return kExitFileError;
    case CatalogueOutcome::Status::kDirectoryUnreadable:
      Print("\xC0 cannot read directory " + outcome.directory + "!\n");
      return kExitFileError;
    case CatalogueOutcome::Status::kNoMatches:
      Print("\xC0 no matching files found !\n");
      return kExitFailure;
    case CatalogueOutcome::Status::kOk:
      break;
  }
  Print("\xC0 " + std::to_string(catalogue.Count()) + " file(s) found\n");
  // A full catalogue is only reported: the run goes on with the files it has and can still
  // succeed.
  if (outcome.truncated) {
    Print("\xC0 the catalogue is full at " + std::to_string(kMaxCatalogue) +
          " files: the rest of FILES.BBS was not read\n");
  }

  Print("sorting files..\n");
  SortCatalogue(catalogue, config.ExtBeforeName);

  PathParts output = SplitPath(*names.output_base);
  // The three outputs differ only in extension: a base of AREA gives AREA.nmf, AREA.str and
  // AREA.dsk.
  auto output_path = [&output](std::string_view extension) {
    return JoinPath(output.drive, output.directory, output.base_name, extension);
  };

  // A failed output ends the run at once. Files finished before it are left in place, and those
  // after it are not started.
  if (!WriteOutput(output_path("nmf"), "writing filenames", "\xC0 ERROR writing filenames !\n",
                   [&](TextWriter& writer) { WriteNameList(catalogue, writer); })) {
    return kExitFileError;
  }
  // Must come before the screen pages, which are given the total it returns.
  std::int64_t size_total = BuildInfoLines(catalogue, threshold, config);
  if (!WriteOutput(
          output_path("str"), "writing screen pages", "\xC0 ERROR writing screen pages !\n",
          [&](TextWriter& writer) { WriteScreenPages(catalogue, config, size_total, writer); })) {
    return kExitFileError;
  }
  if (!WriteOutput(output_path("dsk"), "writing descriptions",
                   "\xC0 ERROR writing descriptions !\n",
                   [&](TextWriter& writer) { WriteDescriptions(catalogue, writer); })) {
    return kExitFileError;
  }
  Print("done.\n");
  return kExitSuccess;
}

}  // namespace

// Running out of memory at any stage becomes a message and a failure status; other exceptions pass
// through to the caller.
int RunTabulon(const std::vector<std::string>& args, Platform& platform) {
  try {
    return Run(platform).Execute(args);
  } catch (const std::bad_alloc&) {
    platform.WriteConsole("Out of memory\n");
    return kExitFailure;
  }
}

}  // namespace tabulon
