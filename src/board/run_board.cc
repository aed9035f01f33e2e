/*
 * Runs a whole night over a list directory, from the command line to the exit status. Execute
 * settles everything first: it reads the areas and the board file, fills areas_ and plan_, takes
 * the night's lock and checks that the outputs may be replaced. RunAreas then lets several threads
 * draw areas from a queue, each result going into its area's own slot. Once the threads have
 * ended, Report counts the results, writes the index, the news and the summary, prints what needs
 * telling and picks the status. A dry run takes no lock and writes none of these files.
 */
#include "board/run_board.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

#include "base/ascii_fold.h"
#include "base/command_line.h"
#include "base/decimal.h"
#include "base/paths.h"
#include "board/area_night.h"
#include "board/board_command.h"
#include "board/exit_status.h"
#include "board/whole_file.h"
#include "catalogue/area_directory.h"
#include "night/board_file.h"
#include "output/file_publisher.h"
#include "pages/html_text.h"
#include "pages/index_page.h"
#include "pages/new_files_text.h"
#include "pages/news_feed.h"
#include "pages/set_json.h"
#include "platform/console.h"
#include "platform/system_paths.h"

namespace tabulon {
namespace {

// How long a night waits for another night on the same directory.
constexpr std::chrono::milliseconds kNightLockWait = std::chrono::seconds(10);
constexpr std::string_view kLockName = "board.lock";
constexpr std::string_view kSummaryName = "summary.txt";
constexpr std::string_view kIndexName = "index.html";
constexpr std::string_view kFeedName = "news.xml";
constexpr std::string_view kIndexJsonName = "index.json";
constexpr std::string_view kNewFilesName = "NEWFILES.TXT";
// A list of this name would share the board's own files.
constexpr std::string_view kBoardAreaName = "board";
// The name of an area whose page and JSON would be the board's index.
constexpr std::string_view kIndexAreaName = "index";

// The name in directory of the entry at path, which ListAreas made of
// directory and that name.
std::string NameIn(const std::string& path, const std::string& directory) {
  // FromDirectory("x", directory) is directory, its separator, then "x".
  return path.substr(FromDirectory("x", directory).size() - 1);
}

// The last name of a directory's path, or the path itself when it ends in
// none ("." for the current directory).
std::string DirectoryName(const std::string& directory) {
  std::string_view path = directory;
  while (path.size() > 1 && IsPathSeparator(path.back(), kSystemPathSyntax)) path.remove_suffix(1);
  std::size_t start = path.size();
  while (start > 0 && !IsPathSeparator(path[start - 1], kSystemPathSyntax)) --start;
  std::string_view name = path.substr(start);
  // "/srv/lists/" gives "lists", its last separator having been dropped above. Where no usable
  // name is left, as for "/", "." or "..", directory comes back unchanged.
  return name.empty() || name == "." || name == ".." ? directory : std::string(name);
}

std::string TwoDigits(int value) {
  char text[8];
  // The remainder bounds the text, so it fits the buffer whatever value is; 7 gives "07".
  std::snprintf(text, sizeof text, "%02d", value % 100);
  return text;
}

// For 7 March 2024 at 9:05 this gives "2024-03-07 09:05" and a line end, which Report makes the
// first line of the summary.
std::string DateLine(const LocalTime& now) {
  char year[8];
  std::snprintf(year, sizeof year, "%04d", now.year % 10000);
  return std::string(year) + "-" + TwoDigits(now.month) + "-" + TwoDigits(now.day) + " " +
         TwoDigits(now.hour) + ":" + TwoDigits(now.minute) + "\n";
}

// An area of the directory and what became of it.
struct NightArea {
  AreaJob job;
  // Set under the lock when a thread takes the area; result follows once the area's run has
  // returned or run out of memory. An area with neither was not reached before the night was
  // stopped.
  bool begun = false;
  std::optional<AreaResult> result;
};

// One night, good for a single Execute, since the queue and the lists of areas are not reset.
// Execute fills the plan, the areas and the log directory before a second thread exists; the
// threads then read them without the lock, so they must not change while RunAreas is under way.
class Night {
 public:
  Night(Platform& platform, Console& console, const BoardCommand& command, TerminationWatch* watch)
      : platform_(platform), console_(console), command_(command), watch_(watch) {}

  int Execute();

 private:
  void Print(std::string_view text) { console_.Print(text); }
  // Returns the status, so that a caller can tell the error and leave in one statement.
  int Trouble(std::string_view text) {
    Print("tabulon-board: " + std::string(text) + "\n");
    return kBoardTrouble;
  }
  // Without a watch the night counts as never stopped.
  bool Stopped() const { return watch_ != nullptr && watch_->Stopped(); }
  std::string LogPath(std::string_view name) const {
    return FromDirectory(std::string(name), log_directory_);
  }
  // Runs the areas on the threads, then waits for them.
  void RunAreas();
  void Work();
  // Writes what the area left for the log directory; false when it cannot.
  bool WriteLogs(const AreaJob& job, const AreaResult& result);
  // The logs in the log directory whose area has no list now.
  std::vector<std::string> StaleLogs();
  int Report();
  // Writes the board's index page; the line to tell when it cannot.
  std::optional<std::string> WriteIndex();
  // Writes NEWFILES.TXT (or removes an earlier one when nothing is new)
  // and news.xml; the summary's line of new files and, when either cannot
  // be written, the line to tell.
  std::pair<std::string, std::optional<std::string>> WriteNews();

  Platform& platform_;
  Console& console_;
  // A reference to the caller's object, which must outlive the night.
  const BoardCommand& command_;
  TerminationWatch* watch_;
  NightPlan plan_;
  // Stays empty in a dry run, where no log path is needed.
  std::string log_directory_;
  // Lists not run, each with why: board.lst, and index.lst with --html.
  std::vector<std::pair<std::string, std::string_view>> refused_;
  std::string board_title_;  // of the index page and the feed
  std::optional<std::string> board_url_;

  // Shared by the threads, behind mutex_: the work queue and the results.
  std::mutex mutex_;
  // Must not grow or shrink while the threads run: Work keeps a pointer to an element after it has
  // let go of the lock.
  std::vector<NightArea> areas_;
  std::size_t next_ = 0;
  bool log_trouble_ = false;
};

bool Night::WriteLogs(const AreaJob& job, const AreaResult& result) {
  bool ok = WriteWholeFile(platform_, LogPath(job.name + ".audit"), result.audit);
  // The call stands before "&& ok" so that the log is written even when the audit failed; the
  // other way round, the failure would skip it.
  return WriteWholeFile(platform_, LogPath(job.name + ".log"), result.log) && ok;
}

// The loop of each worker: take the next area under the lock, run it and write its logs without
// the lock, then store the result under the lock again. The slow work of different areas can so
// overlap, while the queue and log_trouble_ are touched by one thread at a time.
void Night::Work() {
  const std::function<bool()> stopped = [this] { return Stopped(); };
  for (;;) {
    NightArea* area = nullptr;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      // Once the night is stopped no further area is taken. Areas already under way learn of it
      // through the stopped function handed to RunAreaNight.
      if (next_ == areas_.size() || Stopped()) return;
      area = &areas_[next_++];
      // Marked in the same locked step that moves next_ on, so no two threads get the same area.
      area->begun = true;
    }
    AreaResult result;
    try {
      result = RunAreaNight(area->job, plan_, platform_, stopped);
    } catch (const std::bad_alloc&) {
      // Running out of memory costs this area alone: it gets a result that Report will tell, and
      // the thread goes on to the next area.
      result = AreaResult{};
      result.line = "not published, the earlier set is kept: out of memory";
      result.tell = true;
    }
    // The logs are the area's own files: written outside the lock, so that
    // the areas' syncs overlap.
    const bool logs_written = plan_.dry_run || WriteLogs(area->job, result);
    // The report keeps only the summary's part: a large audit is not held
    // for the rest of the night.
    result.audit = std::string();
    result.log = std::string();
    std::lock_guard<std::mutex> lock(mutex_);
    area->result = std::move(result);
    if (!logs_written) log_trouble_ = true;
  }
}

void Night::RunAreas() {
  std::size_t jobs = command_.jobs;
  // hardware_concurrency may return 0 when the number is not known; one worker is the least.
  if (jobs == 0) jobs = std::max(1u, std::thread::hardware_concurrency());
  // More workers than areas would find the queue empty. With no areas jobs becomes 0, no thread is
  // started, and the Work call below returns at once.
  jobs = std::min(jobs, areas_.size());
  std::vector<std::thread> threads;
  // Counts from 1 because the calling thread is a worker too: with --jobs 4 and three areas, two
  // threads are started and the caller makes the third.
  for (std::size_t i = 1; i < jobs; ++i) {
    try {
      threads.emplace_back([this] { Work(); });
    } catch (const std::system_error&) {
      break;  // fewer threads: the areas still all run
    }
  }
  // The caller's own share also makes sure that the queue is worked through when not one thread
  // could be started.
  Work();
  // After the joins nothing else touches the results, so Report and its helpers read them without
  // the lock.
  for (std::thread& thread : threads) thread.join();
}

std::vector<std::string> Night::StaleLogs() {
  std::vector<std::string> stale;
  DirectoryListing listing = platform_.ListDirectory(log_directory_);
  // A directory that cannot be listed gives no stale logs rather than an error; the summary then
  // merely lacks that line.
  if (listing.status != DirectoryListing::Status::kOk) return stale;
  for (const std::string& name : listing.names) {
    std::string_view area;
    if (name.ends_with(".audit"))
      area = std::string_view(name).substr(0, name.size() - 6);
    else if (name.ends_with(".log"))
      area = std::string_view(name).substr(0, name.size() - 4);
    else
      continue;
    // A bare ".log" belongs to no area, and the board's own name is left out because no area of
    // that name is run.
    if (area.empty() || area == kBoardAreaName) continue;
    // Names are compared exactly, letter case included. With an area "games", "games.log" is known
    // and "music.log" is stale.
    const bool known = std::any_of(areas_.begin(), areas_.end(),
                                   [&](const NightArea& a) { return a.job.name == area; });
    if (!known) stale.push_back(name);
  }
  // Sorted so that the summary's line does not hang on the order in which the directory was
  // listed. The files are only named there, not removed.
  std::sort(stale.begin(), stale.end());
  return stale;
}

std::optional<std::string> Night::WriteIndex() {
  std::vector<IndexArea> entries;
  // Entries keep the order of areas_. Each area gets one, so an area that was held, failed or not
  // reached still shows on the index.
  for (const NightArea& area : areas_) {
    if (area.result && area.result->index) {
      entries.push_back(*area.result->index);
      continue;
    }
    IndexArea entry;  // an area the night did not come to
    entry.name = area.job.name;
    entry.title = area.job.title.value_or(area.job.name);
    entry.trouble = area.begun ? "stopped" : "not run";
    entries.push_back(std::move(entry));
  }
  IndexPageOptions options;
  options.title = board_title_;
  options.feed_href = std::string(kFeedName);
  const std::string path = FromDirectory(std::string(kIndexName), *plan_.html_directory);
  // Execute made this check before the areas ran, but the path may have changed in the hours or
  // minutes since, so it is made again just before the write.
  if (!MayReplaceAt(platform_, path) ||
      !ReplaceFile(platform_, path, BuildIndexPage(entries, options), kSystemPathSyntax)) {
    return "tabulon-board: " + path + " cannot be written\n";
  }
  // BuildIndexJson may give no text; index.json is then left as it is, and that is not counted as
  // a failure. The JSON is tried only after the page has been written.
  if (std::optional<std::string> json = BuildIndexJson(entries, board_title_)) {
    const std::string json_path = FromDirectory(std::string(kIndexJsonName), *plan_.html_directory);
    if (!MayReplaceAt(platform_, json_path) ||
        !ReplaceFile(platform_, json_path, *json, kSystemPathSyntax)) {
      return "tabulon-board: " + json_path + " cannot be written\n";
    }
  }
  return std::nullopt;
}

std::pair<std::string, std::optional<std::string>> Night::WriteNews() {
  std::optional<std::string> failed;
  const LocalTime now = platform_.Now();
  FeedBoard feed{board_title_, board_url_, now, platform_.UtcOffsetMinutes()};
  std::vector<NewFilesArea> text_areas;
  std::vector<FeedEntry> entries;
  std::set<std::string> tonight;
  std::size_t files = 0, with_new = 0;
  std::map<std::string, int> days;  // NewSince_Days of each area that read it
  int most_days = 0;
  for (const NightArea& area : areas_) {
    if (!area.result) continue;
    const AreaResult& result = *area.result;
    // Read before the test for published areas below, so that a held area also keeps its own
    // number of days for its earlier feed entries.
    if (result.new_since_days) {
      days[area.job.name] = *result.new_since_days;
      most_days = std::max(most_days, *result.new_since_days);
    }
    // Only published areas announce files: those of a held area are not in the set that callers
    // can see.
    if (result.end != AreaResult::End::kPublished || result.new_files.empty()) continue;
    const std::string title = area.job.title.value_or(area.job.name);
    // The text file gets the title in code page 866, while the feed entries below take the title
    // as it is.
    text_areas.push_back(NewFilesArea{TitleInCp866(title), result.new_files});
    for (const NewFile& file : result.new_files) {
      entries.push_back(MakeFeedEntry(feed, area.job.name, title, file));
      // The id is remembered so that the same entry, read back from the earlier feed, is not added
      // twice.
      tonight.insert(entries.back().id);
    }
    files += result.new_files.size();
    ++with_new;
  }
  // The earlier nights' entries of areas still on the board, while younger
  // than their area's NewSince_Days.
  const std::string feed_path = FromDirectory(std::string(kFeedName), *plan_.html_directory);
  // Read before ReplaceFile below overwrites it. When there is no feed yet or it cannot be read,
  // the new one holds tonight's entries alone.
  ReadResult earlier = platform_.ReadFile(feed_path);
  if (earlier.status == ReadResult::Status::kOk) {
    // The date as one number, year first: 7 March 2024 is 20240307.
    const int today = now.year * 10000 + now.month * 100 + now.day;
    for (FeedEntry& entry : ReadFeedEntries(earlier.bytes)) {
      const bool known = std::any_of(areas_.begin(), areas_.end(),
                                     [&](const NightArea& a) { return a.job.name == entry.area; });
      auto own = days.find(entry.area);
      // An area that gave no number of days tonight, perhaps because it was not reached, borrows
      // the longest one of the board, so its entries are not dropped early.
      const int keep = own != days.end() ? own->second : most_days;
      // With keep at 7, an entry whose DaysBetween is 6 stays and one at 7 goes. Entries of areas
      // no longer on the board go whatever their age.
      if (!known || tonight.count(entry.id) > 0 || DaysBetween(entry.announced, today) >= keep) {
        continue;
      }
      entries.push_back(std::move(entry));
    }
  }
  if (!MayReplaceAt(platform_, feed_path) ||
      !ReplaceFile(platform_, feed_path, BuildFeed(feed, entries), kSystemPathSyntax)) {
    failed = "tabulon-board: " + feed_path + " cannot be written\n";
  }

  // The text goes to the log directory, unlike the feed, which lies with the web pages.
  const std::string text_path = LogPath(kNewFilesName);
  if (files == 0) {
    // An earlier night's list must not pass for tonight's, so it is removed. Links are not
    // followed: what counts is whether the name itself is there, even as a link that leads
    // nowhere.
    if (platform_.StatFile(text_path, Links::kDoNotFollow).status == FileStat::Status::kOk) {
      platform_.RemoveFile(text_path);
    }
    return {"new files: none tonight\n", failed};
  }
  // The head and foot are optional: a file that is missing or cannot be read counts as empty text.
  auto read = [this](std::string_view name) {
    ReadResult file = platform_.ReadFile(FromDirectory(std::string(name), command_.list_directory));
    return file.status == ReadResult::Status::kOk ? file.bytes : std::string();
  };
  const std::string text =
      BuildNewFilesText(text_areas, read("newfiles.head"), read("newfiles.foot"));
  if (!WriteWholeFile(platform_, text_path, text)) {
    // Added to the feed's line, if there is one, so that both failures are told.
    failed = failed.value_or("") + "tabulon-board: " + text_path + " cannot be written\n";
  }
  return {"new files: " + std::to_string(files) + " in " +
              Plural(static_cast<std::int64_t>(with_new), "area", "areas") + " (" +
              std::string(kNewFilesName) + ", " + std::string(kFeedName) + ")\n",
          failed};
}

// Gathers two texts side by side: summary, which has a line for each area and goes to summary.txt,
// and told, which has only what the sysop must see and goes to the console. The counters filled on
// the way decide the last lines and the exit status.
int Night::Report() {
  std::size_t published = 0, held = 0, failed = 0, stopped = 0, not_run = 0;
  std::size_t files = 0, findings = 0;
  std::size_t pages_refused = 0, pages_not_written = 0;
  const std::string signal = watch_ != nullptr ? watch_->SignalName() : "";
  std::string summary = DateLine(platform_.Now());
  std::string told;
  for (const auto& [name, why] : refused_) {
    std::string line = name + ".lst: not run: the name " + name + " is the board's own " +
                       std::string(why) + "; rename the list\n";
    summary += line;
    told += line;
    // A refused list counts as failed, so the night cannot end with status 0 while one is there.
    ++failed;
  }
  for (const NightArea& area : areas_) {
    std::string line = area.job.name + ": ";
    // An area without a result is always told; one with a result says for itself whether it needs
    // telling.
    bool tell = true;
    if (!area.result) {
      line += area.begun ? "stopped by " + signal + " before its end, the earlier set is kept"
                         : "not run, the night was stopped by " + signal;
      ++(area.begun ? stopped : not_run);
    } else {
      const AreaResult& result = *area.result;
      line += result.line;
      tell = result.tell;
      findings += result.findings;
      // Pages are counted apart from how the area ended, as a set can be published while its page
      // is refused or not written.
      if (result.page == AreaResult::Page::kRefused) ++pages_refused;
      if (result.page == AreaResult::Page::kNotWritten) ++pages_not_written;
      switch (result.end) {
        case AreaResult::End::kPublished:
          ++published;
          // Files are added up for published areas only, whereas findings above are added up for
          // every area with a result.
          files += result.files;
          break;
        case AreaResult::End::kHeld:
          ++held;
          break;
        case AreaResult::End::kFailed:
          ++failed;
          break;
        case AreaResult::End::kStopped:
          ++stopped;
          break;
      }
    }
    line += "\n";
    summary += line;
    if (plan_.dry_run) {
      // What would change, or why nothing can be told.
      const bool changes = area.result && !area.result->changes.empty();
      // A dry run prints something for each area, whatever its tell says: the changes when there
      // are any, else the line of its outcome.
      told += changes ? area.job.name + ": " + area.result->changes : line;
    } else if (tell) {
      told += line;
    }
  }
  // Returns before the first write of this method, so a dry run leaves the logs, the index, the
  // news and the summary untouched.
  if (plan_.dry_run) {
    Print(told);
    return held + failed + stopped + not_run > 0 ? kBoardHeld : kBoardPublished;
  }
  std::vector<std::string> stale = StaleLogs();
  if (!stale.empty()) {
    summary += "stale logs, their list is gone:";
    for (const std::string& name : stale) summary += " " + name;
    summary += "\n";
  }
  // Refused lists are in the total as they are in failed, so the counts of the summary add up to
  // it.
  const std::size_t total = areas_.size() + refused_.size();
  bool trouble = log_trouble_;
  if (plan_.html_directory) {
    if (std::optional<std::string> index_failed = WriteIndex()) {
      told += *index_failed;
      trouble = true;
    }
    // Called before the summary is written, because its line on new files belongs there. A failed
    // index does not keep the news from being tried.
    auto [news_line, news_failed] = WriteNews();
    summary += news_line;
    if (news_failed) {
      told += *news_failed;
      trouble = true;
    }
  }
  // Reads, for example, "12 areas: 10 published, 1 held, 1 failed; 340 files; 5 findings". The
  // stopped and not run counts come in between only when one of them is above 0.
  summary += Plural(static_cast<std::int64_t>(total), "area", "areas") + ": " +
             std::to_string(published) + " published, " + std::to_string(held) + " held, " +
             std::to_string(failed) + " failed";
  if (stopped + not_run > 0) {
    summary += ", " + std::to_string(stopped) + " stopped, " + std::to_string(not_run) + " not run";
  }
  summary += "; " + Plural(static_cast<std::int64_t>(files), "file", "files") + "; " +
             Plural(static_cast<std::int64_t>(findings), "finding", "findings") + "\n";
  // A failure here can only go to the console, the summary being the very file that could not be
  // written.
  if (!WriteWholeFile(platform_, LogPath(kSummaryName), summary)) {
    told += "tabulon-board: " + LogPath(kSummaryName) + " cannot be written\n";
    trouble = true;
  }
  if (log_trouble_) told += "tabulon-board: a log in " + log_directory_ + " cannot be written\n";
  const std::size_t unpublished = held + failed + stopped + not_run;
  // A stopped night gets this line in place of the plain count below, even if each area still came
  // to its end; the count is then "0 of 12".
  if (!signal.empty() && Stopped()) {
    told += "stopped by " + signal + ": " + std::to_string(stopped + not_run) + " of " +
            std::to_string(total) +
            " areas not run to their end; the logs and summary.txt are in " + log_directory_ + "\n";
  } else if (unpublished > 0) {
    told += std::to_string(unpublished) + " of " + std::to_string(total) +
            " areas not published; the logs and summary.txt are in " + log_directory_ + "\n";
  }
  Print(told);
  // A page that cannot be written is an output of the night, as a log is;
  // a page the set's check refuses needs the sysop, as a held area does.
  if (trouble || pages_not_written > 0) return kBoardTrouble;
  // Reached only without trouble, so status 2 wins over 1: a night with a held area and an
  // unwritable log ends with 2.
  return unpublished + pages_refused > 0 ? kBoardHeld : kBoardPublished;
}

// Everything that can refuse the night is checked before RunAreas, so an error returned from here
// means that no area was run. The order matters: the names are needed to read the board file, the
// jobs to know which logs and pages to check, and the lock is taken before the output directories
// are made.
int Night::Execute() {
  const std::string& directory = command_.list_directory;
  AreaDirectory found = ListAreas(platform_, directory);
  if (found.status != DirectoryListing::Status::kOk) {
    return Trouble(directory + (found.status == DirectoryListing::Status::kMissing
                                    ? " is no directory"
                                    : ": the directory cannot be read"));
  }
  std::vector<std::string> names;
  for (const AreaList& list : found.areas) {
    std::string name = NameIn(list.list, directory);
    // names runs parallel to found.areas: names[i] belongs to found.areas[i], which the loop below
    // relies on. "lists/games.lst" gives "games".
    names.push_back(name.substr(0, name.size() - 4));  // without ".lst"
  }

  const std::string board_path = FromDirectory(std::string(kBoardFileName), directory);
  BoardFileOutcome board_file = ReadBoardFile(platform_, board_path, names);
  if (board_file.status == BoardFileOutcome::Status::kUnreadable) {
    return Trouble(board_path + " cannot be read; no area was run");
  }
  // The errors are printed together, so that one run shows them all.
  if (!board_file.reading.errors.empty()) {
    std::string text = "tabulon-board: " + board_path + " has errors; no area was run\n";
    for (const BoardFileError& error : board_file.reading.errors) {
      text += FormatBoardFileError(error);
    }
    Print(text);
    return kBoardTrouble;
  }
  const BoardFile& board = board_file.reading.board;
  // The name must match a list exactly, letter case included. A mistyped area ends the night here
  // instead of being passed over in silence.
  for (const std::string& forced : command_.forced) {
    if (std::find(names.begin(), names.end(), forced) == names.end()) {
      return Trouble("--force " + forced + ": no list " + forced + ".lst in " + directory);
    }
  }

  // The default control file: tabulon.ctl beside this program.
  std::optional<std::string> self = platform_.ExecutablePath();
  for (std::size_t i = 0; i < found.areas.size(); ++i) {
    const std::string& name = names[i];
    if (EqualAsciiFolded(name, kBoardAreaName)) {
      refused_.emplace_back(name, "(board.ctl, board.lock)");
      continue;
    }
    // Its page and JSON would be written over the index's, or the index over
    // them (in any letter case, as Windows takes the names).
    if (command_.html_directory && EqualAsciiFolded(name, kIndexAreaName)) {
      refused_.emplace_back(name, "(index.html, index.json of the web pages)");
      continue;
    }
    NightArea area;
    area.job.name = name;
    area.job.list = NameIn(found.areas[i].list, directory);
    const AreaKeys* keys = board.Area(name);
    // The control file is the one the board file names for the area, else the one found beside the
    // list, else tabulon.ctl beside this program; the first that exists in this order is taken.
    if (keys != nullptr && keys->control) {
      area.job.control = AreaControl{*keys->control, true};
    } else if (found.areas[i].control_file) {
      area.job.control = AreaControl{NameIn(*found.areas[i].control_file, directory), true};
    } else if (self) {
      PathParts parts = SplitPath(*self, kSystemPathSyntax);
      area.job.control = AreaControl{
          JoinPath(parts.drive, parts.directory, "tabulon", "ctl", kSystemPathSyntax), false};
    } else {
      // Only an area that needs the default control file gets here; when each has its own, an
      // unknown program path does no harm.
      return Trouble(
          "the system does not tell the path of this program, so tabulon.ctl beside "
          "it cannot be found");
    }
    if (keys != nullptr) area.job.title = keys->title;
    // An area's own keys replace the board's URL altogether, even when they cover only some of its
    // directories. Otherwise a board URL ending in "/files" and an area "old games" give
    // "/files/old%20games/".
    if (keys != nullptr && (keys->url || !keys->directory_urls.empty())) {
      area.job.urls.url = keys->url;
      area.job.urls.directory_urls = keys->directory_urls;
    } else if (board.url) {
      // The board's URL with a directory of each area's name.
      area.job.urls.url =
          *board.url + (board.url->ends_with('/') ? "" : "/") + PercentEncoded(name) + "/";
    }
    area.job.guard = board.GuardOf(name);
    area.job.shrink = board.ShrinkOf(name);
    area.job.forced =
        std::find(command_.forced.begin(), command_.forced.end(), name) != command_.forced.end();
    areas_.push_back(std::move(area));
  }
  // The board's title falls back to the name of the list directory.
  board_title_ = board.board_title.value_or(DirectoryName(directory));
  board_url_ = board.url;
  plan_.list_directory = directory;
  plan_.dry_run = command_.dry_run;

  // Declared outside the block so that the lock is held until this method returns, through the
  // areas and the report. Inside it, the lock would be let go before the first area ran.
  std::unique_ptr<FileLock> lock;
  // A dry run skips the whole block: it neither waits for another night nor makes a directory.
  if (!plan_.dry_run) {
    const std::string lock_path = FromDirectory(std::string(kLockName), directory);
    LockOutcome locked = platform_.LockFile(lock_path, kNightLockWait);
    if (locked.status == LockOutcome::Status::kBusy) {
      Print("another night is running " + directory + "\n");
      return kBoardTrouble;
    }
    if (locked.status != LockOutcome::Status::kLocked) {
      return Trouble(lock_path + " cannot be locked; no area was run");
    }
    lock = std::move(locked.lock);

    log_directory_ = command_.log_directory.value_or(directory);
    // Tried with the directory in place, as a missing one is created first.
    if (!MakeDirectories(platform_, log_directory_) || !platform_.CanCreateIn(log_directory_)) {
      return Trouble("the log directory " + log_directory_ + " cannot be written; no area was run");
    }
    // Every log the night will write must be a file it may replace, before
    // any area is published.
    std::vector<std::string> logs = {std::string(kSummaryName)};
    for (const NightArea& area : areas_) {
      logs.push_back(area.job.name + ".audit");
      logs.push_back(area.job.name + ".log");
    }
    for (const std::string& log : logs) {
      if (!MayReplaceAt(platform_, LogPath(log))) {
        return Trouble(LogPath(log) + " is no regular file; no area was run");
      }
    }
    if (command_.html_directory) {
      if (!MakeDirectories(platform_, *command_.html_directory)) {
        return Trouble("the web page directory " + *command_.html_directory +
                       " cannot be created; no area was run");
      }
      // And every page and its JSON, as every log, the index and the feed.
      std::vector<std::string> pages;
      for (const NightArea& area : areas_) {
        pages.push_back(area.job.name + ".html");
        pages.push_back(area.job.name + ".json");
      }
      for (std::string_view name : {kIndexName, kIndexJsonName, kFeedName})
        pages.emplace_back(name);
      for (const std::string& name : pages) {
        const std::string page = FromDirectory(name, *command_.html_directory);
        if (!MayReplaceAt(platform_, page)) {
          return Trouble(page + " is no regular file; no area was run");
        }
      }
      // Checked only with --html, since WriteNews is called only then.
      if (!MayReplaceAt(platform_, LogPath(kNewFilesName))) {
        return Trouble(LogPath(kNewFilesName) + " is no regular file; no area was run");
      }
      // Set only here, so in a dry run the plan has no page directory even when --html was given.
      plan_.html_directory = command_.html_directory;
    }
  }
  RunAreas();
  return Report();
}

}  // namespace

// Help and version are answered before a Night exists, so they touch no directory, and help wins
// when both are given. watch may be null; the night then runs without a way to be stopped.
int RunBoard(const std::vector<std::string>& args, Platform& platform, TerminationWatch* watch) {
  return RunProgram(platform, kBoardStatuses, [&](Console& console) {
    BoardCommand command;
    if (std::optional<std::string> error = ParseBoardCommand(args, command)) {
      console.PrintError(UsageErrorText(kBoardName, *error));
      return kBoardTrouble;
    }
    if (command.help) {
      console.Print(BoardHelpText());
      return kBoardPublished;
    }
    if (command.version) {
      console.Print(VersionText(kBoardName));
      return kBoardPublished;
    }
    return Night(platform, console, command, watch).Execute();
  });
}

}  // namespace tabulon
