// The web page of a set as tabulon-view --html and the board write it, or
// its JSON (--json): to standard output, or put in place of an earlier page
// in one step.
#ifndef TABULON_PAGES_HTML_COMMAND_H_
#define TABULON_PAGES_HTML_COMMAND_H_

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "format/set_paths.h"
#include "pages/set_json.h"
#include "platform/console.h"
#include "platform/platform.h"
#include "set/problem.h"
#include "set/set_bytes.h"

namespace tabulon {

// The output path that stands for standard output.
inline constexpr std::string_view kStandardOutput = "-";

// What RunHtml came to.
enum class PageOutcome {
  kWritten,  // the page was written
  kRefused,  // the check found errors and the command does not force the page
  // A file of the set cannot be read, the page cannot be written or a write
  // of the console failed.
  kTrouble,
};

struct HtmlCommand {
  std::string base;
  std::optional<std::string> title;  // the base name of base when unset
  // The page's path; standard output when unset or kStandardOutput.
  std::optional<std::string> output;
  bool force = false;  // write the page of a set that has errors
  // Write the set as JSON (pages/set_json.h) in place of its page.
  bool json = false;
  // What the board adds to its pages (see HtmlPageOptions) and JSON.
  std::optional<std::string> area;
  std::vector<JsonFileFacts> facts;
  std::optional<std::string> index_href;
  std::optional<bool> ext_before_name;
  std::vector<std::string> downloads;
};

// The check that a set must pass before its page is written: every problem
// it finds in the set, in the order they are listed. The program hands
// tabulon-view --check's own.
using HtmlSetCheck =
    std::function<std::vector<Problem>(const SetBytes& set, const SetPaths& paths)>;

// Reads the set, checks it with check unless forced (warnings do not stop
// it; errors are listed and no page is written), and writes its page. Only
// the page goes to standard output (of console) on success; every message
// begins with banner. Returns what it came to.
// With an output path the page is written to a temporary file beside it and
// moved over the path when complete and on the disk (ReplaceFile of
// output/file_publisher.h), so the earlier page stays whole until then and
// stays as it was when anything fails; the temporary file is then removed.
// A path that holds anything but a regular file (a symbolic link, a
// directory, a device, a FIFO, a socket) or a file of the set is refused,
// and left as it is (kTrouble).
PageOutcome RunHtml(const HtmlCommand& command, const HtmlSetCheck& check, Platform& platform,
                    Console& console, std::string_view banner);

}  // namespace tabulon

#endif  // TABULON_PAGES_HTML_COMMAND_H_
