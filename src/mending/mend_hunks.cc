#include "mending/mend_hunks.h"

#include <algorithm>
#include <vector>

#include "base/cp866_unicode.h"

namespace tabulon {
namespace {

// A place that the mend changed: the lines of the original it removed or
// changed, and the lines of the mended text that stand there now.
struct Place {
  std::vector<std::size_t> old_lines;
  std::vector<std::size_t> new_lines;
  MendClassSet reasons;
};

std::vector<Place> Places(const AreaMend& mend) {
  std::vector<Place> places;
  std::vector<std::size_t> at;  // by place number: its index in places, +1
  auto place = [&](std::size_t number) -> Place& {
    if (number >= at.size()) at.resize(number + 1, 0);
    if (at[number] == 0) {
      places.emplace_back();
      at[number] = places.size();
    }
    return places[at[number] - 1];
  };
  for (std::size_t i = 0; i < mend.original_places.size(); ++i) {
    if (mend.original_places[i] == 0) continue;
    Place& found = place(mend.original_places[i]);
    found.old_lines.push_back(i);
    found.reasons.Add(mend.original_reasons[i]);
  }
  for (std::size_t i = 0; i < mend.mended_places.size(); ++i) {
    if (mend.mended_places[i] == 0) continue;
    Place& found = place(mend.mended_places[i]);
    found.new_lines.push_back(i);
    found.reasons.Add(mend.mended_reasons[i]);
  }
  return places;
}

// Where the lines of a place begin in the mended text: its first new line,
// or for lines removed, the line after the last mended line before them.
std::size_t NewBegin(const AreaMend& mend, const Place& place) {
  if (!place.new_lines.empty()) return place.new_lines.front();
  // The first line kept after the place's first old line.
  const std::size_t first_old = place.old_lines.front();
  for (std::size_t i = 0; i < mend.origin.size(); ++i) {
    if (mend.origin[i] && *mend.origin[i] > first_old) return i;
  }
  return mend.origin.size();
}

// Where lines only added stand in the original: after the line that the
// last kept line before them is.
std::size_t OldBegin(const AreaMend& mend, std::size_t new_first) {
  for (std::size_t i = new_first; i > 0; --i) {
    if (mend.origin[i - 1]) return *mend.origin[i - 1] + 1;
  }
  return 0;
}

// "L,N" of a hunk's side: a side of no lines names the line before it.
std::string Range(std::size_t begin, std::size_t count) {
  return std::to_string(count == 0 ? begin : begin + 1) + "," + std::to_string(count);
}

// Appends a line of a hunk: its mark, the line shown, an LF.
void AppendShown(std::string& out, char mark, std::string_view line) {
  out.push_back(mark);
  out += ShownLine(line);
  out.push_back('\n');
}

}  // namespace

std::string ShownLine(std::string_view line) {
  std::string quoted = QuoteBytes(line);
  return quoted.substr(1, quoted.size() - 2);
}

std::size_t MendedPlaces(const AreaMend& mend) { return mend.Changed() ? Places(mend).size() : 0; }

std::string MendHunks(const AreaMend& mend) {
  if (!mend.Changed()) return {};
  const std::vector<RawLine>& old_lines = mend.original.lines;
  const std::vector<RawLine>& new_lines = mend.mended.lines;
  std::string out = "--- " + mend.files_bbs + "\n+++ " + mend.files_bbs + "\n";
  for (const Place& place : Places(mend)) {
    // The lines of a place follow one another, in the original as in the
    // mended text.
    const std::size_t new_first = NewBegin(mend, place);
    const std::size_t old_first =
        place.old_lines.empty() ? OldBegin(mend, new_first) : place.old_lines.front();
    const std::size_t old_last = place.old_lines.empty() ? old_first : place.old_lines.back() + 1;
    const std::size_t before = std::min(kHunkContext, old_first);
    const std::size_t after = std::min(kHunkContext, old_lines.size() - old_last);
    const std::size_t old_count = before + (old_last - old_first) + after;
    const std::size_t new_count = before + place.new_lines.size() + after;
    out += "@@ -";
    out += Range(old_first - before, old_count);
    out += " +";
    out += Range(new_first >= before ? new_first - before : 0, new_count);
    out += " @@ ";
    out += place.reasons.Names();
    out += '\n';
    for (std::size_t i = old_first - before; i < old_first; ++i) {
      AppendShown(out, ' ', old_lines[i].text);
    }
    for (std::size_t i : place.old_lines) AppendShown(out, '-', old_lines[i].text);
    for (std::size_t i : place.new_lines) AppendShown(out, '+', new_lines[i].text);
    for (std::size_t i = old_last; i < old_last + after; ++i) {
      AppendShown(out, ' ', old_lines[i].text);
    }
  }
  return out;
}

}  // namespace tabulon
