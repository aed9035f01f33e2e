/*
 * Builds two JSON texts, one for a set and one for the board's index, by filling an ordered object
 * and dumping it with an indent of one space. Bytes from a set pass through Screen, which turns
 * code page 866 into UTF-8; titles and area names pass through ArgumentUtf8, which keeps what is
 * UTF-8 already. Keys come out in the order they are assigned, so moving an assignment changes the
 * output. Without TABULON_HAVE_JSON the same functions are stubs.
 */
#include "pages/set_json.h"

#ifdef TABULON_HAVE_JSON
#include <nlohmann/json.hpp>

#include "base/cp866_unicode.h"
#include "set/coloured_text.h"
#include "set/screen_text.h"
#include "set/set_listing.h"
#endif

namespace tabulon {

#ifdef TABULON_HAVE_JSON
namespace {

std::string Screen(std::string_view cp866) {
  std::string text;
  // Without the cast a byte from 0x80 up would be negative where char is signed.
  for (char byte : cp866) AppendUtf8(text, ScreenGlyph(static_cast<unsigned char>(byte)));
  return text;
}

std::string Hex(std::string_view bytes) {
  constexpr std::string_view kHex = "0123456789abcdef";
  std::string text;
  for (char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    // The high half comes first: 'A' is 0x41 and gives "41".
    text += kHex[value >> 4];
    text += kHex[value & 0xF];
  }
  return text;
}

std::string Pieces(const std::vector<ColouredByte>& bytes) {
  std::string text;
  // Colours are dropped here, and trailing spaces go while each character is still one byte.
  for (const ColouredByte& byte : bytes) text += static_cast<char>(byte.byte);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return Screen(text);
}

// 5 gives "05" and 12 gives "12"; a negative value is not padded.
std::string Two(int value) {
  std::string text = value >= 0 && value < 10 ? "0" : "";
  text += std::to_string(value);
  return text;
}

std::string Stamp(const LocalTime& time) {
  std::string year = std::to_string(time.year);
  // Zeros fill the year up to four digits: 87 becomes "0087".
  if (time.year >= 0 && year.size() < 4) year.insert(0, 4 - year.size(), '0');
  return year + "-" + Two(time.month) + "-" + Two(time.day) + "T" + Two(time.hour) + ":" +
         Two(time.minute);
}

// Text as the program's arguments are: UTF-8 kept, other bytes as code
// page 866.
std::string ArgumentUtf8(std::string_view text) {
  // A single sequence of length 0 sends the whole text through Screen, even parts that were UTF-8,
  // so one text is never read in two ways. That return also keeps the loop from standing still.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length = Utf8SequenceLength(text.substr(at));
    if (length == 0) return Screen(text);
    at += length;
  }
  return std::string(text);
}

}  // namespace

bool JsonInThisBuild() { return true; }

std::optional<std::string> BuildSetJson(const SetBytes& set, const SetJsonOptions& options) {
  const SetListing listing = ReadSetListing(set);
  nlohmann::ordered_json json;
  json["schema"] = "tabulon-set";
  json["version"] = 1;
  json["title"] = ArgumentUtf8(options.title);
  if (options.area) json["area"] = ArgumentUtf8(*options.area);
  // The listing's own count wins when it has one, so this number can differ from the length of
  // "files".
  json["file_count"] =
      listing.file_count ? *listing.file_count : static_cast<std::int64_t>(listing.files.size());
  json["size_total"] = Screen(listing.size_total);
  json["written"] = options.written ? nlohmann::ordered_json(Stamp(*options.written))
                                    : nlohmann::ordered_json(nullptr);
  // array() makes an empty set give [], where a default value would be dumped as null.
  nlohmann::ordered_json files = nlohmann::ordered_json::array();
  std::vector<ColouredByte> visible;
  for (std::size_t i = 0; i < listing.files.size(); ++i) {
    const ListedFile& file = listing.files[i];
    nlohmann::ordered_json entry;
    entry["name"] = Screen(file.name);
    entry["name_cp866"] = Hex(file.name);
    InfoPieces pieces;
    // A file without info keeps the default pieces, so its three keys are still written.
    if (file.info) pieces = ReadInfoPieces(*file.info);
    entry["date"] = Pieces(pieces.date);
    entry["size"] = Pieces(pieces.size);
    entry["new"] = pieces.mark.has_value();
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    nlohmann::ordered_json runs = nlohmann::ordered_json::array();
    // Declared outside the loop over lines, so whatever DecodeColours leaves in it carries on to
    // the next line, while each file starts again at 7.
    int colour = 7;
    for (const std::string& line : file.lines) {
      visible.clear();
      DecodeColours(line, colour, visible);
      lines.push_back(Pieces(visible));
      // Pieces trimmed only its own copy, so visible is trimmed here too; the texts of a line's
      // runs then join up to its entry in "lines".
      nlohmann::ordered_json line_runs = nlohmann::ordered_json::array();
      while (!visible.empty() && visible.back().byte == ' ') visible.pop_back();
      std::string run;
      int run_colour = -1;
      for (const ColouredByte& byte : visible) {
        // Brings any value into 0..15, negative ones included: 17 gives 1, and -1 gives 15 where a
        // single % would leave -1.
        const int c = ((byte.colour % 16) + 16) % 16;
        if (c != run_colour && !run.empty()) {
          line_runs.push_back({{"colour", run_colour}, {"text", Screen(run)}});
          run.clear();
        }
        run_colour = c;
        run += static_cast<char>(byte.byte);
      }
      // No change of colour follows the last run, so it is added here. A blank line adds an empty
      // array, which keeps "runs" in step with "lines".
      if (!run.empty()) line_runs.push_back({{"colour", run_colour}, {"text", Screen(run)}});
      runs.push_back(std::move(line_runs));
    }
    entry["lines"] = std::move(lines);
    entry["runs"] = std::move(runs);
    // Facts are matched by position alone; files past their end get none of the board's keys.
    if (i < options.facts.size()) {
      const JsonFileFacts& facts = options.facts[i];
      entry["bytes"] = facts.bytes;
      // Stamp stops at the minutes, so the seconds are appended.
      entry["time"] = Stamp(facts.time) + ":" + Two(facts.time.second);
      entry["new_since_earlier"] = facts.new_since_earlier;
    }
    files.push_back(std::move(entry));
  }
  json["files"] = std::move(files);
  return json.dump(1) + "\n";
}

std::optional<std::string> BuildIndexJson(const std::vector<IndexArea>& areas,
                                          const std::string& title) {
  nlohmann::ordered_json json;
  json["schema"] = "tabulon-board";
  json["version"] = 1;
  json["title"] = ArgumentUtf8(title);
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const IndexArea& area : areas) {
    nlohmann::ordered_json entry;
    entry["name"] = ArgumentUtf8(area.name);
    entry["title"] = ArgumentUtf8(area.title.empty() ? area.name : area.title);
    entry["page"] = ArgumentUtf8(area.name + ".html");
    entry["json"] = ArgumentUtf8(area.name + ".json");
    entry["has_set"] = area.has_set;
    entry["file_count"] = area.files;
    entry["size_total"] = Screen(area.size_total);
    entry["marked_new"] = area.marked;
    // null stays distinct from a count of 0.
    entry["new_tonight"] = area.new_tonight ? nlohmann::ordered_json(*area.new_tonight)
                                            : nlohmann::ordered_json(nullptr);
    entry["written"] = area.written ? nlohmann::ordered_json(Stamp(*area.written))
                                    : nlohmann::ordered_json(nullptr);
    // This text goes in unconverted and must be UTF-8 already, since dump throws on anything else.
    entry["tonight"] = area.trouble.value_or("published");
    list.push_back(std::move(entry));
  }
  json["areas"] = std::move(list);
  return json.dump(1) + "\n";
}

#else

// When this is false, both builders below return nullopt whatever they are given.
bool JsonInThisBuild() { return false; }

std::optional<std::string> BuildIndexJson(const std::vector<IndexArea>&, const std::string&) {
  return std::nullopt;
}

std::optional<std::string> BuildSetJson(const SetBytes&, const SetJsonOptions&) {
  return std::nullopt;
}

#endif

}  // namespace tabulon
