/*
 * Turns the bytes of a set and the caller's choice of page and file into terminal text, or into a
 * message that says why there is none. DrawSet gives up on a fault of the SetDrawing before it
 * asks for any counts; Choose then checks the options, which count from 1, and settles both
 * numbers from 0. The page and the description go to one writer in that order, and its text is
 * read only when both succeed, so a failure never returns half a drawing.
 */
#include "view/draw_set.h"

#include <algorithm>

#include "base/decimal.h"
#include "set/page_drawing.h"
#include "set/screen_text.h"

namespace tabulon {
namespace {

DrawResult Fail(std::string message) { return DrawResult{false, std::move(message)}; }

// Settles the page and the selected file (both from 0) from the options.
bool Choose(const SetDrawing& drawing, const DrawOptions& options, std::int64_t& page,
            std::int64_t& selected, std::string& error) {
  std::int64_t files = drawing.files();
  std::int64_t page_count = drawing.Pages();
  std::int64_t per_page = drawing.FilesPerPage();
  std::string set_size = drawing.paths().pages + " names " + Plural(files, "file", "files") +
                         " on " + Plural(page_count, "page", "pages");
  if (options.select && (*options.select < 1 || *options.select > files)) {
    error = "there is no file " + std::to_string(*options.select) + ": " + set_size;
    return false;
  }
  if (options.page && (*options.page < 1 || *options.page > page_count)) {
    error = "there is no page " + std::to_string(*options.page) + ": " + set_size;
    return false;
  }
  page = 0;
  if (options.page) {
    page = *options.page - 1;
  } else if (options.select) {
    // With 2 files per page, file 3 gives (3 - 1) / 2 = 1, the second page.
    page = (*options.select - 1) / per_page;
  }
  std::int64_t first = page * per_page;
  std::int64_t last = std::min(first + per_page, files) - 1;
  selected = options.select ? *options.select - 1 : first;
  // A page and a file that are each in range can still disagree: with 2 files per page, page 1
  // ends at last = 1, while file 3 is selected = 2.
  if (selected < first || selected > last) {
    error = "file " + std::to_string(selected + 1) + " is not on page " + std::to_string(page + 1) +
            ", which holds files " + std::to_string(first + 1) + " to " + std::to_string(last + 1);
    return false;
  }
  return true;
}

}  // namespace

DrawResult DrawSet(const SetBytes& set, const SetPaths& paths, const DrawOptions& options) {
  SetDrawing drawing(set, paths);
  if (!drawing.fault().empty()) return Fail(drawing.fault());
  std::int64_t page = 0;
  std::int64_t selected = 0;
  std::string error;
  if (!Choose(drawing, options, page, selected, error)) return Fail(error);
  ScreenWriter writer(options.colour);
  if (!drawing.DrawPage(page, selected, {}, writer, error) ||
      !drawing.DrawDescription(selected, writer, error)) {
    return Fail(error);
  }
  return DrawResult{true, writer.Text()};
}

}  // namespace tabulon
