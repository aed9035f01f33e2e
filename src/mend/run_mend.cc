/*
 * Takes the tool from its arguments to its exit status. RunMend parses them into a Command, and
 * Execute turns each areas argument into calls of MendSession::MendList, one for each list.
 * MendList loads the settings and the list, has MendArea work out the changes, prints them and,
 * with --write, replaces the files. A failure in one area does not stop the next: the session
 * notes it in a flag, and Status turns the flags into the exit status at the end.
 */
#include "mend/run_mend.h"

#include <memory>
#include <optional>
#include <string_view>

#include "archive/description_file.h"
#include "archive/description_unpacker.h"
#include "base/command_line.h"
#include "base/cp866_unicode.h"
#include "base/paths.h"
#include "catalogue/area_directory.h"
#include "catalogue/path_names_list.h"
#include "config/control_file.h"
#include "diz/code_page.h"
#include "findings/finding.h"
#include "findings/run_ending.h"
#include "format/set_paths.h"
#include "mending/area_add.h"
#include "mending/area_mend.h"
#include "mending/mend_class.h"
#include "mending/mend_hunks.h"
#include "mending/mend_write.h"
#include "night/board_areas.h"
#include "night/board_file.h"
#include "platform/console.h"
#include "platform/mend_files.h"
#include "platform/system_paths.h"

namespace tabulon {
namespace {

constexpr std::string_view kName = "tabulon-mend";
constexpr std::string_view kForms[] = {"[OPTION]... @PathNamesList...",
                                       "[OPTION]... LIST_DIRECTORY..."};
// Feeds the help text alone. ParseCommand spells the options out again, so a new or renamed option
// has to change in both places.
constexpr OptionHelp kOptions[] = {
    {"--write", "replace FILES.BBS by the mended text, keeping the\nearlier one as FILES.BBS.bak"},
    {"--backup SUFFIX", "name the earlier one FILES.BBS followed by SUFFIX"},
    {"--only CLASS", "mend only CLASS; may be given again"},
    {"--skip CLASS", "do not mend CLASS; may be given again"},
    {"--add",
     "add an entry for each file no line lists, its\ndescription from the FILE_ID.DIZ in its "
     "archive"},
    {"--add-to FILE", "add those entries to FILE instead (implies --add)"},
    {"--no-desc TEXT", "add a file without a description as TEXT"},
    {"--charset NAME",
     "read every FILE_ID.DIZ in code page NAME: cp866,\ncp437, cp1251, koi8-r or utf-8"},
    {"--ctl FILE", "read the control file FILE, not tabulon.ctl beside\nthis program"},
};

// One argument that names areas: a single list, its "@" already taken off, or a directory of lists
// when directory is true.
struct AreasArgument {
  std::string path;
  bool directory = false;
};

struct Command {
  bool help = false;
  bool version = false;
  bool write = false;
  std::optional<std::string> control_file;
  // Unset means the default classes, which differs from a set that holds nothing.
  std::optional<MendClassSet> only;
  MendClassSet skipped;
  std::string backup_suffix{kMendBackupSuffix};
  std::vector<AreasArgument> areas;
  bool add = false;
  // Parsing sets add along with this, so code that finds a file here need not ask for --add
  // separately.
  std::optional<std::string> add_to;
  std::optional<std::string> no_desc;  // in code page 866
  std::optional<DizCodePage> charset;

  // The order decides conflicts: --only replaces the defaults, --add joins either, and --skip is
  // applied last and so wins. With "--add --skip add" no entries are planned. Callers should ask
  // here rather than look at add.
  MendClassSet Classes() const {
    MendClassSet classes = only ? *only : MendClassSet::Defaults();
    if (add) classes.Add(MendClass::kAdd);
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
    // A colon is refused under either path syntax; on Windows "FILES.BBS:x" would name a stream of
    // FILES.BBS, not a file beside it.
    if (IsPathSeparator(byte, kSystemPathSyntax) || byte == ':') return false;
  }
  return true;
}

// Returns the text of the first error, or nullopt when all arguments are taken; after an error
// command is only partly filled. A repeated option with a single value keeps the last one, while
// --only and --skip add up.
std::optional<std::string> ParseCommand(const std::vector<std::string>& args, Command& command) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // Reads the value from "--ctl=x" or from the argument after "--ctl". The second form moves i
    // on, so this may be called only once for an option. The next argument is taken whatever it
    // looks like: "--backup --write" makes "--write" the suffix.
    auto value = [&](std::string_view option) -> std::optional<std::string> {
      if (arg.size() > option.size() && arg[option.size()] == '=') {
        return arg.substr(option.size() + 1);
      }
      if (arg.size() == option.size() && i + 1 < args.size()) return args[++i];
      return std::nullopt;
    };
    // The name must end the argument or be followed by "=", so a longer word that merely begins
    // with an option's name does not match.
    auto is = [&](std::string_view option) {
      return arg.starts_with(option) && (arg.size() == option.size() || arg[option.size()] == '=');
    };
    if (arg == "--help") {
      command.help = true;
    } else if (arg == "--version") {
      command.version = true;
    } else if (arg == "--write") {
      command.write = true;
    } else if (arg == "--add") {
      command.add = true;
    } else if (is("--add-to")) {
      std::optional<std::string> file = value("--add-to");
      // "--add-to=" does give a value, an empty one, so both cases need the test.
      if (!file || file->empty()) return "--add-to needs a file";
      command.add = true;
      command.add_to = std::move(*file);
    } else if (is("--no-desc")) {
      std::optional<std::string> text = value("--no-desc");
      if (!text) return "--no-desc needs a text";
      // Typed in UTF-8 (or ASCII), written in code page 866.
      std::optional<std::string> cp866 = Utf8ToCp866(*text);
      if (!cp866 || cp866->find_first_of("\r\n\x1A") != std::string::npos) {
        return "--no-desc needs a text of one line that code page 866 can write";
      }
      command.no_desc = std::move(*cp866);
    } else if (is("--charset")) {
      std::optional<std::string> name = value("--charset");
      // A missing name and an unknown one both end without a page; the message quotes only the
      // latter.
      std::optional<DizCodePage> page = name ? DizCodePageNamed(*name) : std::nullopt;
      if (!page) {
        return "--charset needs one of cp866, cp437, cp1251, koi8-r, utf-8" +
               (name ? ", not '" + *name + "'" : std::string());
      }
      command.charset = page;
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
        // The first --only starts a set of its own in place of the defaults; later ones add to it.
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
      // A lone "-" ends here too. A directory whose name begins with a dash can be given as
      // "./-name".
      return UnknownOption(arg);
    } else {
      command.areas.push_back(AreasArgument{arg, true});
    }
  }
  if (!command.help && !command.version && command.areas.empty()) {
    return "no @PathNamesList or LIST_DIRECTORY given";
  }
  // Checked after the loop so that --charset may come before --add. Going through Classes() also
  // refuses "--add --skip add --charset cp437", where the code page would have no use.
  const bool adds = command.Classes().Has(MendClass::kAdd);
  if (!adds && (command.no_desc || command.charset)) {
    return std::string(command.no_desc ? "--no-desc" : "--charset") + " needs --add";
  }
  return std::nullopt;
}

std::string MendHelp() {
  std::string classes = "Classes (missing and duplicate only with --only, add with --add):\n";
  for (const MendClassInfo& info : MendClassTable()) {
    std::string name(info.name);
    // Pads the name to a column of 19: "duplicate" has 9 letters and gets 10 blanks. A class name
    // may not be longer than 19, or the unsigned subtraction wraps round.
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

// The description files of archives, from the archive reader.
class ArchiveDiz final : public DizSource {
 public:
  // One unpacker serves all archives of the session. The platform is held by reference and must
  // outlive this object.
  explicit ArchiveDiz(Platform& platform) : platform_(platform), unpacker_(MakeSystemUnpacker()) {}
  DizOutcome Read(const std::string& path) override {
    DescriptionFile file = ReadDescriptionFile(platform_, path, *unpacker_, ArchiveLimits{});
    DizOutcome outcome;
    // Every outcome but kFound counts as not found; reason is handed on for the caller to tell
    // them apart.
    outcome.found = file.outcome == DescriptionOutcome::kFound;
    outcome.member = std::move(file.member);
    outcome.bytes = std::move(file.bytes);
    outcome.reason = std::move(file.reason);
    return outcome;
  }

 private:
  Platform& platform_;
  std::unique_ptr<DescriptionUnpacker> unpacker_;
};

// A path as the console shows it: UTF-8 as it is, other bytes as code
// page 866.
std::string ShownPath(std::string_view path) {
  // A single byte that is not UTF-8 sends the whole path through the code page 866 conversion, not
  // just the rest of it, so the result never mixes two readings. A lone 0x80 cannot begin a UTF-8
  // sequence and so comes out as the Cyrillic capital A.
  for (std::size_t i = 0; i < path.size();) {
    const std::size_t length = Utf8SequenceLength(path.substr(i));
    if (length == 0) return Cp866ToUtf8(path);
    i += length;
  }
  return std::string(path);
}

// Carries what the areas of one run share: the output, the archive reader and the two flags behind
// the exit status. The command, platform and console are references and must outlive it.
class MendSession {
 public:
  MendSession(const Command& command, Platform& platform, Console& console)
      : command_(command), platform_(platform), console_(console), diz_(platform) {}

  // Records the trouble but stops nothing: the caller has to leave the area itself.
  void Error(const std::string& path, const std::string& text) {
    console_.Print(path + ": error: " + text + "\n");
    trouble_ = true;
  }

  // The settings of the control file at path; nullopt (its error told)
  // when it cannot be read. A default file that is missing gives the
  // defaults.
  std::optional<Settings> ControlSettings(const std::string& path, bool asked_for) {
    OpenedInput input = platform_.OpenInput(path);
    // asked_for tells a file the user or a board named, whose absence is an error, from the
    // default one, which may be missing.
    if (input.status == OpenedInput::Status::kMissing && !asked_for) {
      Settings settings;
      // The null file stands for no control file. The callback does nothing, here and below, so
      // whatever text it is given is not shown.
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

  // The file of --ctl comes first, then tabulon.ctl in the program's own directory:
  // "/opt/bin/tabulon-mend" leads to "/opt/bin/tabulon.ctl". On nullopt the error has already been
  // printed.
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
    // A control file given for the area goes before that of --ctl and must exist. The default path
    // must exist only when --ctl named it.
    std::optional<Settings> settings;
    if (control) {
      settings = ControlSettings(*control, true);
    } else if (std::optional<std::string> path = DefaultControlFile()) {
      settings = ControlSettings(*path, command_.control_file.has_value());
    }
    // Whichever step failed has printed its error, so leaving quietly is enough.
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
    // The base name is needed even though no set is written here: the path of the lock file handed
    // to WriteMended is made from it.
    if (names.directories.empty() || !names.output_base || !HasBaseName(*names.output_base)) {
      Error(list, "names no directory or no output base path with a name");
      return;
    }
    AreaMend mend = MendArea(names, *settings, platform_, command_.Classes());
    if (mend.error) {
      console_.Print(FormatError(*mend.error) + "\n");
      trouble_ = true;
      return;
    }
    // Unset unless entries go to a file of their own; the steps below then treat it as a second
    // target beside mend.
    std::optional<AreaMend> other;  // the file of --add-to
    std::size_t entries = 0;
    if (command_.Classes().Has(MendClass::kAdd)) {
      const AddPlan plan = PlanEntries(mend.unlisted, *settings, diz_,
                                       AddOptions{command_.charset, command_.no_desc});
      entries = plan.entries;
      if (command_.add_to) {
        ReadResult read = platform_.ReadFile(*command_.add_to);
        if (read.status != ReadResult::Status::kOk) {
          Error(*command_.add_to, read.status == ReadResult::Status::kCannotOpen
                                      ? "cannot be opened (an empty file takes new entries)"
                                      : "cannot be read");
          return;
        }
        // Wraps the file as an AreaMend without changes, so that appending, showing, counting and
        // writing work alike for both targets.
        other = UnchangedText(*command_.add_to, std::move(read.bytes));
        AppendEntries(*other, plan.lines);
      } else {
        AppendEntries(mend, plan.lines);
      }
      for (const AddNote& note : plan.notes) {
        console_.Print(ShownPath(note.path) + ": " + note.text + "\n");
        // The exit status hangs on the wording of the note: rewording "not added" where the notes
        // are made would change it.
        if (note.text.starts_with("not added")) left_ = true;
      }
    }
    // The hunks are printed before any write and whether or not --write was given, so the output
    // shows a change even if writing it fails.
    console_.Print(MendHunks(mend));
    if (other) console_.Print(MendHunks(*other));
    for (const Unmended& place : mend.unmended) {
      // The line number refers to the text as read, unless in_mended says that it counts lines of
      // the mended text.
      console_.Print(mend.files_bbs + ":" + std::to_string(place.line) + ": cannot mend" +
                     (place.in_mended ? " (line of the mended text)" : "") + ": " + place.text +
                     " [" + std::string(NameOf(place.id)) + "]\n");
      left_ = true;
    }
    // Counts both targets, so entries that go only to the other file still get past the early
    // return for 0 places.
    const std::size_t places = MendedPlaces(mend) + (other ? MendedPlaces(*other) : 0);
    std::string summary = "mend of @" + list + ": ";
    if (places == 0) {
      summary += "nothing to mend in " + mend.files_bbs;
    } else {
      summary += std::to_string(places) + (places == 1 ? " place" : " places") + " to mend in " +
                 mend.files_bbs;
    }
    if (command_.Classes().Has(MendClass::kAdd)) {
      summary += ", " + std::to_string(entries) + (entries == 1 ? " entry" : " entries") +
                 " to add" + (other ? " to " + other->files_bbs : std::string());
    }
    if (!mend.unmended.empty()) {
      summary += ", " + std::to_string(mend.unmended.size()) + " that cannot be mended";
    }
    // Places that cannot be mended have set left_ by now, so a run that ends here can still give
    // kMendLeft.
    if (places == 0) {
      console_.Print(summary + "\n");
      return;
    }
    if (!command_.write) {
      console_.Print(summary + "; not written (--write writes it)\n");
      left_ = true;
      return;
    }
    std::string kept;
    // The area's own file goes first. If the second write fails, the first stays written and only
    // its backup holds the earlier text.
    for (const AreaMend* target : {&mend, other ? &*other : nullptr}) {
      if (target == nullptr || !target->Changed()) continue;
      // Both targets are written with the lock path of the area's set, even a file of --add-to
      // that lies elsewhere. The bytes first read go along with the mended ones.
      const MendWrite written =
          WriteMended(platform_, target->files_bbs, PathsOfSet(*names.output_base).lock,
                      target->read, target->MendedBytes(), command_.backup_suffix);
      if (written.status != MendWrite::Status::kWritten) {
        console_.Print(summary + "\n");
        Error(target->files_bbs, written.text);
        return;
      }
      kept += (kept.empty() ? "" : " and ") + target->files_bbs + command_.backup_suffix;
    }
    console_.Print(summary + "; written, the earlier text kept as " + kept + "\n");
  }

  // Trouble outranks what is left: one unreadable list gives 2 even if other areas only have mends
  // to show.
  int Status() const { return trouble_ ? kMendTrouble : left_ ? kMendLeft : kMendDone; }

 private:
  const Command& command_;
  Platform& platform_;
  Console& console_;
  ArchiveDiz diz_;
  // Neither flag is ever cleared, so a later area that goes well does not hide an earlier one that
  // did not.
  bool trouble_ = false;
  bool left_ = false;
};

int Execute(const Command& command, Platform& platform, Console& console) {
  // Tested before any list is opened, so that such a build does not mend some areas and then fail
  // on the entries.
  if (command.Classes().Has(MendClass::kAdd) && (!ArchivesInBuild() || !ConversionInBuild())) {
    console.Print(
        "tabulon-mend: --add is not in this build of tabulon-mend: it was built without "
        "libarchive\n");
    return kMendTrouble;
  }
  MendSession session(command, platform, console);
  for (const AreasArgument& argument : command.areas) {
    if (!argument.directory) {
      // A list given by itself has no control file of its own, and its relative paths are left as
      // they stand.
      session.MendList(argument.path, std::nullopt, std::nullopt);
      continue;
    }
    BoardAreas found = ReadBoardAreas(platform, argument.path);
    if (found.listing != DirectoryListing::Status::kOk) {
      session.Error(argument.path,
                    found.listing == DirectoryListing::Status::kMissing
                        ? "is no directory (a PathNamesList is given as @" + argument.path + ")"
                        : "the directory cannot be read");
      continue;
    }
    if (found.areas.empty()) {
      session.Error(argument.path, "holds no PathNamesList (no *.lst)");
      continue;
    }
    if (found.board.status == BoardFileOutcome::Status::kUnreadable) {
      session.Error(found.board_path, "cannot be read; tabulon-mend mends no area of it");
      continue;
    }
    // As the board runs no area then, no area is mended.
    for (const BoardFileError& error : found.board.reading.errors) {
      // Each error of the board file is printed before the directory is given up, so one run shows
      // them all.
      session.Error(found.board_path + ":" + std::to_string(error.line), error.text);
    }
    if (!found.board.reading.errors.empty()) continue;
    // Relative paths in these lists are taken from the directory that was given, not from the
    // current one.
    for (const BoardArea& area : found.areas)
      session.MendList(area.list, area.control, argument.path);
  }
  return session.Status();
}

}  // namespace

int RunMend(const std::vector<std::string>& args, Platform& platform) {
  return RunProgram(platform, kMendStatuses, [&](Console& console) {
    Command command;
    // The whole command line is parsed first, so a wrong option is a usage error even beside
    // --help.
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
    // command lives in this callback until Execute returns, as the session's reference to it
    // requires.
    return Execute(command, platform, console);
  });
}

}  // namespace tabulon
