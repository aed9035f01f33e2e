#include "mend/run_mend.h"

#include <optional>
#include <string_view>

#include "base/command_line.h"
#include "base/paths.h"
#include "catalogue/area_directory.h"
#include "catalogue/path_names_list.h"
#include "config/control_file.h"
#include "findings/finding.h"
#include "findings/run_ending.h"
#include "format/set_paths.h"
#include "mending/area_mend.h"
#include "mending/mend_class.h"
#include "mending/mend_hunks.h"
#include "mending/mend_write.h"
#include "night/board_file.h"
#include "platform/console.h"
#include "platform/mend_files.h"
#include "platform/system_paths.h"

namespace tabulon {
namespace {

constexpr std::string_view kName = "tabulon-mend";
constexpr std::string_view kForms[] = {"[OPTION]... @PathNamesList...",
                                       "[OPTION]... LIST_DIRECTORY..."};
constexpr OptionHelp kOptions[] = {
    {"--write", "replace FILES.BBS by the mended text, keeping the\nearlier one as FILES.BBS.bak"},
    {"--backup SUFFIX", "name the earlier one FILES.BBS followed by SUFFIX"},
    {"--only CLASS", "mend only CLASS; may be given again"},
    {"--skip CLASS", "do not mend CLASS; may be given again"},
    {"--ctl FILE", "read the control file FILE, not tabulon.ctl beside\nthis program"},
};

struct AreasArgument {
  std::string path;
  bool directory = false;
};

struct Command {
  bool help = false;
  bool version = false;
  bool write = false;
  std::optional<std::string> control_file;
  std::optional<MendClassSet> only;
  MendClassSet skipped;
  std::string backup_suffix{kMendBackupSuffix};
  std::vector<AreasArgument> areas;

  MendClassSet Classes() const {
    MendClassSet classes = only ? *only : MendClassSet::Defaults();
    for (const MendClassInfo& info : MendClassTable()) {
      if (skipped.Has(info.id)) classes.Remove(info.id);
    }
    return classes;
  }
};

// Whether a backup suffix names a file beside FILES.BBS: not empty, no
// path separator, not "." or "..".
bool IsSuffix(std::string_view suffix) {
  if (suffix.empty()) return false;
  for (char byte : suffix) {
    if (IsPathSeparator(byte, kSystemPathSyntax) || byte == ':') return false;
  }
  return true;
}

std::optional<std::string> ParseCommand(const std::vector<std::string>& args, Command& command) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](std::string_view option) -> std::optional<std::string> {
      if (arg.size() > option.size() && arg[option.size()] == '=') {
        return arg.substr(option.size() + 1);
      }
      if (arg.size() == option.size() && i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    auto is = [&](std::string_view option) {
      return arg.starts_with(option) && (arg.size() == option.size() || arg[option.size()] == '=');
    };
    if (arg == "--help") {
      command.help = true;
    } else if (arg == "--version") {
      command.version = true;
    } else if (arg == "--write") {
      command.write = true;
    } else if (is("--ctl")) {
      std::optional<std::string> file = value("--ctl");
      if (!file || file->empty()) return "--ctl needs a file";
      command.control_file = std::move(*file);
    } else if (is("--backup")) {
      std::optional<std::string> suffix = value("--backup");
      if (!suffix || !IsSuffix(*suffix)) return "--backup needs a suffix without a path separator";
      command.backup_suffix = std::move(*suffix);
    } else if (is("--only") || is("--skip")) {
      const bool only = is("--only");
      std::optional<std::string> name = value(only ? "--only" : "--skip");
      if (!name) return std::string(only ? "--only" : "--skip") + " needs a class";
      std::optional<MendClass> id = MendClassNamed(*name);
      if (!id) return "unknown class '" + *name + "'";
      if (only) {
        if (!command.only) command.only.emplace();
        command.only->Add(*id);
      } else {
        command.skipped.Add(*id);
      }
    } else if (arg.size() > 1 && arg[0] == '@') {
      command.areas.push_back(AreasArgument{arg.substr(1), false});
    } else if (arg == "@") {
      return "\"@\" names no PathNamesList";
    } else if (arg.empty() || arg[0] == '-') {
      return UnknownOption(arg);
    } else {
      command.areas.push_back(AreasArgument{arg, true});
    }
  }
  if (!command.help && !command.version && command.areas.empty()) {
    return "no @PathNamesList or LIST_DIRECTORY given";
  }
  return std::nullopt;
}

std::string MendHelp() {
  std::string classes = "Classes (missing and duplicate only with --only):\n";
  for (const MendClassInfo& info : MendClassTable()) {
    std::string name(info.name);
    classes += "  " + name + std::string(19 - name.size(), ' ') + std::string(info.what) + "\n";
  }
  return HelpText(
      ProgramHelp{kName, kForms,
                  "Mends each area's FILES.BBS where tabulon-audit finds that a run of\n"
                  "tabulon loses text, keeping every other byte, line end and line as it\n"
                  "is. Without --write it writes nothing and shows each change as a hunk,\n"
                  "\"@@ -L,N +L,N @@ CLASS\", the lines in UTF-8. A LIST_DIRECTORY gives\n"
                  "every *.lst in it, each with its own control file as tabulon-audit\n"
                  "takes it.\n",
                  kOptions, classes,
                  "Exit status: 0 when there is nothing to mend or every mend was written,\n"
                  "1 when mends were shown but not written or a place cannot be mended,\n"
                  "2 when an input cannot be read, a write failed (the earlier FILES.BBS\n"
                  "kept), FILES.BBS changed while it was mended, or on a usage error.\n"});
}

class MendSession {
 public:
  MendSession(const Command& command, Platform& platform, Console& console)
      : command_(command), platform_(platform), console_(console) {}

  void Error(const std::string& path, const std::string& text) {
    console_.Print(path + ": error: " + text + "\n");
    trouble_ = true;
  }

  // The settings of the control file at path; nullopt (its error told)
  // when it cannot be read. A default file that is missing gives the
  // defaults.
  std::optional<Settings> ControlSettings(const std::string& path, bool asked_for) {
    OpenedInput input = platform_.OpenInput(path);
    if (input.status == OpenedInput::Status::kMissing && !asked_for) {
      Settings settings;
      ReadControlFile(nullptr, settings, [](std::string_view) {});
      return settings;
    }
    if (input.status != OpenedInput::Status::kOk) {
      Error(path, std::string(OpeningFailure(input.status)));
      return std::nullopt;
    }
    Settings settings;
    if (!ReadControlFile(input.file.get(), settings, [](std::string_view) {})) {
      Error(path, "cannot be read");
      return std::nullopt;
    }
    return settings;
  }

  std::optional<std::string> DefaultControlFile() {
    if (command_.control_file) return *command_.control_file;
    std::optional<std::string> self = platform_.ExecutablePath();
    if (!self) {
      Error("tabulon.ctl", "cannot be found: the system does not tell the path of this program");
      return std::nullopt;
    }
    PathParts parts = SplitPath(*self, kSystemPathSyntax);
    return JoinPath(parts.drive, parts.directory, "tabulon", "ctl", kSystemPathSyntax);
  }

  // Mends the area of the list, with its control file (nullopt: the
  // default one), its relative paths taken from directory when given.
  void MendList(const std::string& list, const std::optional<std::string>& control,
                const std::optional<std::string>& directory) {
    std::optional<Settings> settings;
    if (control) {
      settings = ControlSettings(*control, true);
    } else if (std::optional<std::string> path = DefaultControlFile()) {
      settings = ControlSettings(*path, command_.control_file.has_value());
    }
    if (!settings) return;
    std::optional<PathNames> read;
    {
      OpenedInput input = platform_.OpenInput(list);
      if (input.status != OpenedInput::Status::kOk) {
        Error(list, std::string(OpeningFailure(input.status)));
        return;
      }
      read = ReadPathNamesList(*input.file);
    }
    if (!read || read->too_long) {
      Error(list, read ? "holds a path too long" : "cannot be read");
      return;
    }
    const PathNames names = directory ? FromDirectory(*read, *directory) : *read;
    if (names.directories.empty() || !names.output_base || !HasBaseName(*names.output_base)) {
      Error(list, "names no directory or no output base path with a name");
      return;
    }
    const AreaMend mend = MendArea(names, *settings, platform_, command_.Classes());
    if (mend.error) {
      console_.Print(FormatError(*mend.error) + "\n");
      trouble_ = true;
      return;
    }
    console_.Print(MendHunks(mend));
    for (const Unmended& place : mend.unmended) {
      console_.Print(mend.files_bbs + ":" + std::to_string(place.line) + ": cannot mend" +
                     (place.in_mended ? " (line of the mended text)" : "") + ": " + place.text +
                     " [" + std::string(NameOf(place.id)) + "]\n");
      left_ = true;
    }
    const std::size_t places = MendedPlaces(mend);
    std::string summary = "mend of @" + list + ": ";
    if (places == 0) {
      summary += "nothing to mend in " + mend.files_bbs;
    } else {
      summary += std::to_string(places) + (places == 1 ? " place" : " places") + " to mend in " +
                 mend.files_bbs;
    }
    if (!mend.unmended.empty()) {
      summary += ", " + std::to_string(mend.unmended.size()) + " that cannot be mended";
    }
    if (places == 0) {
      console_.Print(summary + "\n");
      return;
    }
    if (!command_.write) {
      console_.Print(summary + "; not written (--write writes it)\n");
      left_ = true;
      return;
    }
    const MendWrite written =
        WriteMended(platform_, mend.files_bbs, PathsOfSet(*names.output_base).lock, mend.read,
                    mend.MendedBytes(), command_.backup_suffix);
    if (written.status == MendWrite::Status::kWritten) {
      console_.Print(summary + "; written, the earlier text kept as " + mend.files_bbs +
                     command_.backup_suffix + "\n");
      return;
    }
    console_.Print(summary + "\n");
    Error(mend.files_bbs, written.text);
  }

  int Status() const { return trouble_ ? kMendTrouble : left_ ? kMendLeft : kMendDone; }

 private:
  const Command& command_;
  Platform& platform_;
  Console& console_;
  bool trouble_ = false;
  bool left_ = false;
};

std::string AreaName(const AreaList& area, const std::string& directory) {
  const std::string name = area.list.substr(FromDirectory("x", directory).size() - 1);
  return name.substr(0, name.size() - 4);
}

int Execute(const Command& command, Platform& platform, Console& console) {
  MendSession session(command, platform, console);
  for (const AreasArgument& argument : command.areas) {
    if (!argument.directory) {
      session.MendList(argument.path, std::nullopt, std::nullopt);
      continue;
    }
    AreaDirectory found = ListAreas(platform, argument.path);
    if (found.status != DirectoryListing::Status::kOk) {
      session.Error(argument.path,
                    found.status == DirectoryListing::Status::kMissing
                        ? "is no directory (a PathNamesList is given as @" + argument.path + ")"
                        : "the directory cannot be read");
      continue;
    }
    if (found.areas.empty()) {
      session.Error(argument.path, "holds no PathNamesList (no *.lst)");
      continue;
    }
    std::vector<std::string> names;
    for (const AreaList& area : found.areas) names.push_back(AreaName(area, argument.path));
    const std::string board_path = FromDirectory(std::string(kBoardFileName), argument.path);
    const BoardFileOutcome board = ReadBoardFile(platform, board_path, names);
    if (board.status == BoardFileOutcome::Status::kUnreadable) {
      session.Error(board_path, "cannot be read; tabulon-mend mends no area of it");
      continue;
    }
    // As the board runs no area then, no area is mended.
    for (const BoardFileError& error : board.reading.errors) {
      session.Error(board_path + ":" + std::to_string(error.line), error.text);
    }
    if (!board.reading.errors.empty()) continue;
    for (const AreaList& area : found.areas) {
      std::optional<std::string> control;
      const AreaKeys* keys = board.reading.board.Area(AreaName(area, argument.path));
      if (keys != nullptr && keys->control) {
        control = FromDirectory(*keys->control, argument.path);
      } else if (area.control_file) {
        control = *area.control_file;
      }
      session.MendList(area.list, control, argument.path);
    }
  }
  return session.Status();
}

}  // namespace

int RunMend(const std::vector<std::string>& args, Platform& platform) {
  return RunProgram(platform, kMendStatuses, [&](Console& console) {
    Command command;
    if (std::optional<std::string> error = ParseCommand(args, command)) {
      console.PrintError(UsageErrorText(kName, *error));
      return kMendTrouble;
    }
    if (command.help) {
      console.Print(MendHelp());
      return kMendDone;
    }
    if (command.version) {
      console.Print(VersionText(kName));
      return kMendDone;
    }
    return Execute(command, platform, console);
  });
}

}  // namespace tabulon
