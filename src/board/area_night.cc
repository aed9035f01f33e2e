/*
 * Takes one area through its night: an audit first, then the run that publishes its set, then its
 * web page, JSON and index entry. The audit feeds a sink that remembers a guarded finding, and
 * such a finding can end the night before the run starts. Otherwise the run asks a gate of
 * callbacks whether it may write and move; they compare the catalogue with the earlier set and
 * leave their answers in locals of the calling function, which words the result from them. The
 * earlier set has to be read inside the gate, while its files are still in place. An area that
 * ends without an index entry gets one at the end from whatever set is at its base.
 */
#include "board/area_night.h"

#include <map>
#include <string_view>
#include <utility>

#include "base/decimal.h"
#include "board/area_platform.h"
#include "catalogue/area_directory.h"
#include "catalogue/path_names_list.h"
#include "format/dos_time.h"
#include "format/set_paths.h"
#include "model/catalogue.h"
#include "model/settings.h"
#include "output/run_outcome.h"
#include "pages/check_set.h"
#include "pages/html_command.h"
#include "pages/new_files.h"
#include "pages/set_json.h"
#include "platform/console.h"
#include "run/run_tabulon.h"
#include "set/set_bytes.h"
#include "set/set_listing.h"
#include "set/text_lines.h"

namespace tabulon {
namespace {

std::string Count(std::size_t count, std::string_view one, std::string_view many) {
  return Plural(static_cast<std::int64_t>(count), one, many);
}

// Keeps the first finding of any of the guarded classes.
class GuardSink final : public FindingSink {
 public:
  // Holds a reference to the list of classes, not a copy, so that list must outlive the sink.
  explicit GuardSink(const std::vector<FindingClass>& guard) : guard_(guard) {}

  // The first match in the order the audit reports wins, not the order of the guard list. An empty
  // guard list keeps nothing.
  void Add(Finding finding) override {
    if (first_) return;
    for (FindingClass id : guard_) {
      if (finding.id == id) {
        first_ = std::move(finding);
        return;
      }
    }
  }
  void NextSection() override {}
  void SetGroupText(FindingClass, std::string) override {}
  void Settled(std::size_t) override {}

  const std::optional<Finding>& First() const { return first_; }

 private:
  const std::vector<FindingClass>& guard_;
  std::optional<Finding> first_;
};

// The earlier set of the area as a reader finds it; nullopt when it has no
// name list.
std::optional<SetListing> EarlierSet(Platform& platform, const SetPaths& paths) {
  ReadResult names = platform.ReadFile(paths.names);
  if (names.status != ReadResult::Status::kOk) return std::nullopt;
  // The pages and descriptions are read as far as they can be: a set that
  // lost one still tells its names.
  ReadResult pages = platform.ReadFile(paths.pages);
  ReadResult descriptions = platform.ReadFile(paths.descriptions);
  return ReadSetListing(SetBytes{names.bytes, pages.bytes, descriptions.bytes});
}

// Names are compared without their trailing blanks: "A.ZIP  " becomes "A.ZIP", and a name of
// blanks alone becomes empty.
std::string TrimmedName(std::string_view name) {
  while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
  return std::string(name);
}

// The description lines of entry, as the descriptions file stores them.
std::vector<std::string> DescriptionLines(const FileEntry& entry) {
  std::vector<std::string> lines;
  std::string_view rest = entry.Lines;
  // A final newline adds no empty line, but one in the middle does: "a\n\nb\n" gives "a", "" and
  // "b". When no newline is left, end is npos, so substr takes the whole rest and the loop ends.
  while (!rest.empty()) {
    const std::size_t end = rest.find('\n');
    lines.emplace_back(rest.substr(0, end));
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  }
  return lines;
}

// What the catalogue would change against the earlier set: a head line
// (its end after "AREA: would publish ..."), then a line per file added,
// gone and changed.
struct Changes {
  std::string counts;
  std::string files;
};

// Matches files by trimmed name. The map points into the files of earlier, which must stay
// unchanged while it is in use; with no earlier set the map is empty and every file counts as
// added.
Changes CompareWithEarlier(const Catalogue& catalogue, const std::optional<SetListing>& earlier) {
  std::map<std::string, const ListedFile*> before;
  if (earlier) {
    for (const ListedFile& file : earlier->files) before.emplace(file.name, &file);
  }
  std::map<std::string, bool> now;
  std::string added, changed;
  std::size_t added_count = 0, changed_count = 0;
  for (const FileEntry* entry : catalogue.slots) {
    std::string name = TrimmedName(entry->Name);
    // A name that occurs twice in the catalogue is compared and counted once, by its first entry.
    // The same map later tells which earlier names are gone.
    if (!now.emplace(name, true).second) continue;
    auto found = before.find(name);
    if (found == before.end()) {
      added += "  added: " + name + "\n";
      ++added_count;
    } else if (found->second->lines != DescriptionLines(*entry)) {
      changed += "  description changed: " + name + "\n";
      ++changed_count;
    }
  }
  std::string gone;
  std::size_t gone_count = 0;
  if (earlier) {
    // Goes through the earlier list rather than the map, so the "gone" lines keep the order of the
    // earlier set.
    for (const ListedFile& file : earlier->files) {
      if (now.count(file.name) == 0) {
        gone += "  gone: " + file.name + "\n";
        ++gone_count;
      }
    }
  }
  Changes changes;
  // With five files and nothing before them this reads "no earlier set: 5 added, 0 gone, 0 with a
  // description changed".
  changes.counts = (earlier ? "earlier " + Count(earlier->files.size(), "file", "files")
                            : std::string("no earlier set")) +
                   ": " + std::to_string(added_count) + " added, " + std::to_string(gone_count) +
                   " gone, " + std::to_string(changed_count) + " with a description changed";
  changes.files = added + gone + changed;
  return changes;
}

// Why the guards hold the area back, or nullopt when they do not.
std::optional<std::string> HeldBecause(const AreaJob& job, const GuardSink& guard,
                                       std::size_t files,
                                       const std::optional<SetListing>& earlier) {
  // A guarded finding comes before the shrink rule and needs neither files nor earlier, which is
  // why some callers pass 0 and nullopt.
  if (const std::optional<Finding>& finding = guard.First()) {
    return finding->path + ": " + finding->text + " [" + std::string(NameOf(finding->id)) + "]";
  }
  // Only the totals are compared, so files replaced by as many others are no loss. The test for
  // fewer files also keeps the unsigned subtraction below from wrapping.
  if (job.shrink && earlier && files < earlier->files.size()) {
    const std::size_t before = earlier->files.size();
    const std::size_t gone = before - files;
    // Multiplying both sides avoids the rounding of a division. With Shrink 10 and 50 files
    // before, 45 now gives 500 > 500 and passes, while 44 gives 600 > 500 and holds the area.
    if (gone * 100 > static_cast<std::size_t>(*job.shrink) * before) {
      return std::to_string(gone) + " of " + std::to_string(before) +
             " files would be gone, more than Shrink " + std::to_string(*job.shrink) + " %";
    }
  }
  return std::nullopt;
}

// What a run that did not publish needs.
std::string FailureMeaning(RunOutcome outcome) {
  if (outcome == RunOutcome::kLockBusy) return "another run was writing the set";
  if (ExitStatusOf(outcome) == 1) return "its list, FILES.BBS or control file needs the sysop";
  return "run again once mended";
}

// What the list names (its output base among them), as the list gives it.
std::optional<PathNames> NamesOfList(Platform& platform, const std::string& list) {
  OpenedInput input = platform.OpenInput(list);
  if (input.status != OpenedInput::Status::kOk) return std::nullopt;
  std::optional<PathNames> names = ReadPathNamesList(*input.file);
  // A list without an output base counts as unreadable here, so a returned value has its
  // output_base set.
  if (!names || names->too_long || !names->output_base) return std::nullopt;
  return names;
}

// The area's entry of the index page, from the set at base as it now is.
// With earlier, the files new since it go to fresh.
IndexArea IndexEntry(const AreaJob& job, Platform& platform, const std::optional<std::string>& base,
                     const std::optional<SetListing>& earlier, std::vector<NewFile>* fresh) {
  IndexArea entry;
  entry.name = job.name;
  entry.title = job.title.value_or(job.name);
  if (!base) return entry;
  const SetPaths paths = PathsOfSet(*base);
  std::optional<SetListing> set = EarlierSet(platform, paths);
  if (!set) return entry;
  entry.has_set = true;
  // The count the set itself states is preferred; the number of files read from it stands in when
  // there is none.
  entry.files = set->file_count ? *set->file_count : static_cast<std::int64_t>(set->files.size());
  entry.size_total = set->size_total;
  for (const ListedFile& file : set->files) {
    if (file.info && ReadInfoPieces(*file.info).mark) ++entry.marked;
  }
  // Without an earlier set nothing is reported as new, so a first night does not list its whole
  // set.
  if (earlier && fresh != nullptr) {
    *fresh = NewFilesSince(*set, *earlier);
    entry.new_tonight = fresh->size();
  }
  FileStat stat = platform.StatFile(paths.names, Links::kFollow);
  if (stat.status == FileStat::Status::kOk) entry.written = stat.last_write;
  return entry;
}

// What the index says of an area that was not published tonight.
std::string TroubleWord(AreaResult::End end) {
  switch (end) {
    case AreaResult::End::kPublished:
      return "published";
    case AreaResult::End::kHeld:
      return "held";
    case AreaResult::End::kStopped:
      return "stopped";
    case AreaResult::End::kFailed:
      break;
  }
  return "not published";
}

}  // namespace

namespace {

AreaResult RunNight(const AreaJob& job, const NightPlan& plan, Platform& platform,
                    const std::function<bool()>& stopped) {
  AreaResult result;
  AreaPlatform area(platform, plan.list_directory);

  GuardSink guard(job.guard);
  bool audit_read = false;
  {
    // The session writes into result while it lives, and it ends with this block, before the run
    // begins.
    AuditSession audit(
        area, [&result](std::string_view text) { result.audit.append(text); }, AuditOptions{});
    audit_read = audit.AuditList(job.list, job.control, std::nullopt, &guard).has_value();
    audit.ReportRules();
    result.findings = audit.Findings();
  }
  // This note ends the lines of published and failed areas; the lines of held and stopped ones go
  // without it.
  std::string audit_note = "audit: no findings";
  if (!audit_read) {
    audit_note = "audit: the area cannot be read (" + job.name + ".audit)";
  } else if (result.findings > 0) {
    audit_note =
        "audit: " + Count(result.findings, "finding", "findings") + " (" + job.name + ".audit)";
  }
  // A control file that the board file names must be there: a run without
  // it would take the defaults, which are not what the sysop meant.
  if (job.control.asked_for &&
      area.StatFile(job.control.path, Links::kFollow).status == FileStat::Status::kMissing) {
    result.end = AreaResult::End::kFailed;
    result.line = "not published, the earlier set is kept: its control file " + job.control.path +
                  " is missing; " + audit_note;
    result.tell = true;
    return result;
  }

  // A guard's finding holds the area before its run: nothing of it is
  // written, whatever the run would come to.
  if (guard.First() && !job.forced && !plan.dry_run) {
    // Only findings can hold the area this early, since the shrink rule needs the catalogue's file
    // count. Forced areas go on to publish, and a dry run goes on so that it can tell what would
    // change.
    result.end = AreaResult::End::kHeld;
    result.line = "held: " + *HeldBecause(job, guard, 0, std::nullopt);
    result.log = "tabulon-board: " + result.line + "\n";
    result.tell = true;
    return result;
  }
  const std::optional<PathNames> listed = NamesOfList(area, job.list);
  // Stays empty when the list gives no base. No earlier set is then read, and the shrink rule
  // cannot hold the area.
  std::optional<std::string> base;
  if (listed) base = listed->output_base;
  // The gate's callbacks fill this and the locals below by reference during RunArea, so they must
  // outlive that call.
  std::optional<std::string> held;
  // For the pages: the earlier set, the order of the files and where each
  // was found.
  std::optional<SetListing> earlier_set;
  std::optional<bool> ext_before_name;
  std::optional<int> new_since_days;
  DownloadLinks links;
  std::vector<std::string> downloads;
  std::vector<JsonFileFacts> stamps;  // of the catalogue's files, in its order
  std::optional<Changes> changes;     // with --dry-run
  // Tells a stop from a hold when the run comes back without an outcome.
  bool dropped = false;
  PublishGate gate;
  if (plan.html_directory) {
    gate.settings_read = [&](const Settings& settings) {
      ext_before_name = settings.ExtBeforeName != 0;
      new_since_days = settings.NewSince_Days;
    };
    if (!job.urls.Empty()) gate.observer = &links;
  }
  // Asks for a stop once more before the files move, as a signal may have come since may_write
  // agreed.
  gate.may_move = [&] {
    dropped = stopped();
    return !dropped;
  };
  gate.may_write = [&](const Catalogue& catalogue) {
    result.files = catalogue.Count();
    std::optional<SetListing> earlier;
    // The earlier set is read only when something needs it: the dry run's comparison, the shrink
    // rule or the pages.
    if (base && (plan.dry_run || job.shrink || plan.html_directory)) {
      earlier = EarlierSet(area, PathsOfSet(*base));
    }
    held = HeldBecause(job, guard, result.files, earlier);
    if (plan.html_directory) {
      earlier_set = earlier;
      // Starts afresh so that a repeated call would not add entries twice. The order of the slots
      // matters, because the flags for new files are matched to these entries by position later.
      stamps.clear();
      for (const FileEntry* entry : catalogue.slots) {
        stamps.push_back(JsonFileFacts{entry->Size, DosModificationTime(entry->Date, entry->Time)});
      }
      if (gate.observer != nullptr)
        downloads = links.Links(catalogue, listed->directories, job.urls);
    }
    // changes is filled before the refusal because the dry-run branch after the run reads it.
    // Refusing here is what keeps a dry run from writing.
    if (plan.dry_run) {
      changes = CompareWithEarlier(catalogue, earlier);
      return false;
    }
    if (stopped()) {
      dropped = true;
      return false;
    }
    // held keeps its text even when the area is forced, so the summary line can still name the
    // guard that was passed.
    return !held || job.forced;
  };
  std::optional<RunOutcome> outcome;
  {
    Console console(area);
    outcome = RunArea(job.list, job.control.path, area, console, gate);
  }
  result.log = area.TakeConsole();

  // The gate refused as a dry run has it do. kPublished here means only that the area would be
  // published.
  if (!outcome && plan.dry_run) {
    const bool holds = held && !job.forced;
    result.end = holds ? AreaResult::End::kHeld : AreaResult::End::kPublished;
    result.line =
        (holds ? "would be held: " : "would be published, ") + (holds ? *held : changes->counts);
    std::string head = std::string(holds ? "would hold " : "would publish ") + base.value_or("") +
                       ", " + Count(result.files, "file", "files") + "; " + changes->counts;
    if (held) head += (job.forced ? "; held, but forced: " : "; held: ") + *held;
    result.changes = head + "\n" + changes->files;
    return result;
  }
  if (!outcome) {
    result.tell = true;
    // Tested before held, since both can be set when a signal comes while a guard also objects.
    // Without a stop, only a hold makes may_write refuse, so held has a value in the other branch.
    if (dropped) {
      result.end = AreaResult::End::kStopped;
      result.line = "stopped before it published, the earlier set is kept";
    } else {
      result.end = AreaResult::End::kHeld;
      result.line = "held: " + *held;
    }
    return result;
  }
  // The dry run got past the guard and then failed by itself. A real night would have ended at the
  // guard, so that is what is reported.
  if (*outcome != RunOutcome::kPublished && plan.dry_run && guard.First() && !job.forced) {
    // The night would hold it before its run.
    result.end = AreaResult::End::kHeld;
    result.line = "held: " + *HeldBecause(job, guard, 0, std::nullopt);
    result.changes = "would be " + result.line + "\n";
    return result;
  }
  if (*outcome != RunOutcome::kPublished) {
    result.end = AreaResult::End::kFailed;
    result.line = "not published, the earlier set is kept: " + FailureMeaning(*outcome) + " (" +
                  job.name + ".log); " + audit_note;
    result.tell = true;
    return result;
  }
  result.end = AreaResult::End::kPublished;
  result.line = "published " + base.value_or("") + ", " + Count(result.files, "file", "files") +
                "; " + audit_note;
  // held can be set on a published area only when it was forced.
  if (held) result.line += "; forced past its guard: " + *held;

  // A stop from here on costs only the pages: the set is already published and the result stays
  // so.
  if (plan.html_directory && !stopped()) {
    // Has an empty list directory because the paths below are already joined to their directories
    // by FromDirectory.
    AreaPlatform own(platform, "");
    HtmlCommand command;
    command.base = FromDirectory(*base, plan.list_directory);
    command.output = FromDirectory(job.name + ".html", *plan.html_directory);
    command.title = job.title.value_or(job.name);
    command.index_href = "index.html";
    command.ext_before_name = ext_before_name;
    command.downloads = std::move(downloads);
    PageOutcome page;
    {
      Console console(own);
      page = RunHtml(
          command,
          [](const SetBytes& set, const SetPaths& paths) { return CheckSet(set, paths).problems; },
          own, console, "web page " + job.name + ".html:\n");
    }
    result.log += own.TakeConsole();
    // Trouble with the page is told, but does not change the area's end, as the set itself is in
    // place.
    switch (page) {
      case PageOutcome::kWritten:
        result.line += "; web page written";
        result.page = AreaResult::Page::kWritten;
        break;
      case PageOutcome::kRefused:
        result.line += "; web page refused, the set has errors (" + job.name + ".log)";
        result.tell = true;
        result.page = AreaResult::Page::kRefused;
        break;
      case PageOutcome::kTrouble:
        result.line += "; web page not written (" + job.name + ".log)";
        result.tell = true;
        result.page = AreaResult::Page::kNotWritten;
        break;
    }
    // earlier_set was read before publishing and the base now holds the new set, so the difference
    // is what came tonight.
    result.index = IndexEntry(job, area, base, earlier_set, &result.new_files);
    result.new_since_days = new_since_days;
    if (page == PageOutcome::kWritten && JsonInThisBuild()) {
      // The set as JSON beside its page, with what the run knows of each
      // file.
      if (earlier_set) {
        if (std::optional<SetListing> now = EarlierSet(area, PathsOfSet(*base))) {
          const std::vector<bool> fresh = NewSince(*now, *earlier_set);
          // One list comes from the catalogue and the other from the set read back, so the loop
          // stops at the shorter. With 3 stamps and 2 flags, the third stamp keeps its default.
          for (std::size_t i = 0; i < stamps.size() && i < fresh.size(); ++i) {
            stamps[i].new_since_earlier = fresh[i];
          }
        }
      }
      // The page's command is used again, so its title, links and file order carry over; only the
      // output and the JSON fields change.
      command.json = true;
      command.area = job.name;
      command.facts = std::move(stamps);
      command.output = FromDirectory(job.name + ".json", *plan.html_directory);
      PageOutcome json;
      {
        Console console(own);
        // Reports no problems without checking, because this point is reached only after the page
        // was written from the same set, which passed CheckSet.
        json = RunHtml(
            command, [](const SetBytes&, const SetPaths&) { return std::vector<Problem>{}; }, own,
            console, "JSON " + job.name + ".json:\n");
      }
      result.log += own.TakeConsole();
      if (json != PageOutcome::kWritten) {
        result.line += "; JSON not written (" + job.name + ".log)";
        result.tell = true;
      }
    }
  }
  return result;
}

}  // namespace

AreaResult RunAreaNight(const AreaJob& job, const NightPlan& plan, Platform& platform,
                        const std::function<bool()>& stopped) {
  AreaResult result = RunNight(job, plan, platform, stopped);
  // Also reached by a dry run with pages and by an area published just before a stop, not only by
  // those that failed or were held.
  if (plan.html_directory && !result.index) {
    // Not published tonight: its earlier set, if any, is what its page
    // shows.
    AreaPlatform area(platform, plan.list_directory);
    const std::optional<PathNames> listed = NamesOfList(area, job.list);
    // Passing no earlier set and no list for new files leaves the entry without a count of files
    // new tonight.
    result.index =
        IndexEntry(job, area, listed ? listed->output_base : std::nullopt, std::nullopt, nullptr);
    if (result.end != AreaResult::End::kPublished) result.index->trouble = TroubleWord(result.end);
  }
  return result;
}

}  // namespace tabulon
