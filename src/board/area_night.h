// One area's part of a board's night: its audit, its guards, tabulon's run
// sequence and its web page, on a platform of its own, and what it came to.
#ifndef TABULON_BOARD_AREA_NIGHT_H_
#define TABULON_BOARD_AREA_NIGHT_H_

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "board/page_links.h"
#include "findings/audit_session.h"
#include "findings/finding.h"
#include "pages/index_page.h"
#include "pages/new_files.h"
#include "platform/platform.h"

namespace tabulon {

// An area as the night hands it to a thread.
struct AreaJob {
  std::string name;  // the list's name without its extension
  std::string list;  // the list's name in the list directory
  // Its control file: relative to the list directory, or absolute.
  AreaControl control;
  std::vector<FindingClass> guard;   // the classes whose findings hold it
  std::optional<int> shrink;         // the percentage of files it may lose
  bool forced = false;               // --force: published even when held
  std::optional<std::string> title;  // of its page; its name when unset
  AreaUrls urls;                     // of its directories, for download links
};

// What every area of a night shares, read only.
struct NightPlan {
  std::string list_directory;
  std::optional<std::string> html_directory;  // a page per published area
  bool dry_run = false;
};

struct AreaResult {
  enum class End {
    kPublished,
    kHeld,     // a guard held it: its earlier set is kept
    kFailed,   // the run ended without publishing: its earlier set is kept
    kStopped,  // a signal came before it published: its earlier set is kept
  };
  End end = End::kFailed;
  std::string line;          // its summary line, after "AREA: "
  bool tell = false;         // its line goes to standard output too
  std::size_t files = 0;     // of the set published, or of the catalogue
  std::size_t findings = 0;  // of its audit, those ignored apart
  std::string audit;         // its audit's report, for AREA.audit
  std::string log;           // tabulon's console lines, then the page's, for AREA.log
  std::string changes;       // with --dry-run: what the night would change
  // Its web page, with --html and when published.
  enum class Page {
    kNone,
    kWritten,
    kRefused,     // the set's check found errors: no page
    kNotWritten,  // the page could not be written
  };
  Page page = Page::kNone;
  // Its entry of the board's index page, when the night writes pages.
  std::optional<IndexArea> index;
  // Published with pages: its files new since its earlier set (none on its
  // first night), and its NewSince_Days.
  std::vector<NewFile> new_files;
  std::optional<int> new_since_days;
};

// Runs the night of the area job on platform. stopped tells whether a
// signal asked the night to end: the area is dropped before it publishes,
// never while it moves its files. Throws std::bad_alloc when memory runs
// out (the run undoes what it wrote first).
AreaResult RunAreaNight(const AreaJob& job, const NightPlan& plan, Platform& platform,
                        const std::function<bool()>& stopped);

}  // namespace tabulon

#endif  // TABULON_BOARD_AREA_NIGHT_H_
