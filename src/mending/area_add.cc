/*
 * Turns files that no line lists into new FILES.BBS lines and attaches them to a mend. PlanEntries
 * only computes: it sorts the files, turns away unlistable names, gets descriptions through the
 * DizSource and returns lines and notes. AppendEntries then puts such lines at the end of an
 * AreaMend, whose per-line vectors must stay equal in length to its lines. UnchangedText makes a
 * mend without changes to append to.
 */
#include "mending/area_add.h"

#include <algorithm>

#include "base/cp866_unicode.h"
#include "base/name_fold.h"
#include "diz/diz_clean.h"
#include "diz/diz_layout.h"
#include "format/constants.h"
#include "platform/text_file.h"

namespace tabulon {
namespace {

// The cast matters where char is signed: a byte such as 0x8D would be negative there and never
// compare as 0x80 or more.
bool IsAsciiText(std::string_view text) {
  return std::none_of(text.begin(), text.end(),
                      [](char byte) { return static_cast<unsigned char>(byte) >= 0x80; });
}

// Steps from sequence to sequence; a length of 0 marks bytes that start no valid one. Empty text
// counts as UTF-8.
bool IsUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = Utf8SequenceLength(text.substr(i));
    if (length == 0) return false;
    i += length;
  }
  return true;
}

// Why name cannot be listed in FILES.BBS; nullopt when it can.
std::optional<std::string> Unlistable(const UnlistedFile& file) {
  const std::string& name = file.cp866;
  // A converted name differs from its stored UTF-8 bytes, so equal non-ASCII bytes mean that no
  // conversion took place. Stored names that are not UTF-8 pass, their bytes being taken as they
  // are.
  if (!IsAsciiText(file.stored) && name == file.stored && IsUtf8(file.stored)) {
    return "the name has no code page 866 form; rename the file";
  }
  // The padding in PlanEntries relies on this limit: its unsigned subtraction would wrap for a
  // name longer than kDescriptionStart.
  if (name.size() > kNameWidth) {
    return "the name is longer than " + std::to_string(kNameWidth) +
           " bytes, more than FILES.BBS lists; rename the file";
  }
  for (char byte : name) {
    if (byte == ' ')
      return "the name holds a blank, which ends a name in FILES.BBS; rename the file";
    if (static_cast<unsigned char>(byte) < 0x20 || byte == '\x7F') {
      return "the name holds a control byte; rename the file";
    }
    if (byte == '*' || byte == '?') {
      return "the name holds \"*\" or \"?\", which FILES.BBS reads as a mask; rename the file";
    }
  }
  return std::nullopt;
}

// Fits the settings to the longest line piece: the first line loses the description column,
// further lines lose the continuation sequence. A DescLineLen of 0 or less sets no width of its
// own, and a negative MaxDescLines counts as 0, which means no descriptions.
DizLayout LayoutOf(const Settings& settings) {
  const std::size_t sequence = settings.LongDescSequence.size();
  const std::size_t first_room = kMaxLinePiece - kDescriptionStart;
  const std::size_t next_room = sequence < kMaxLinePiece ? kMaxLinePiece - sequence : 0;
  DizLayout layout;
  const auto width = static_cast<std::size_t>(std::max(0, settings.DescLineLen));
  layout.first_width = width > 0 ? std::min(width, first_room) : first_room;
  // Never 0, even when the sequence fills the whole piece; the cap to one line below then keeps
  // this width from being used.
  layout.next_width = std::max<std::size_t>(1, width > 0 ? std::min(width, next_room) : next_room);
  layout.max_lines = static_cast<std::size_t>(std::max(0, settings.MaxDescLines));
  if (next_room == 0) layout.max_lines = std::min<std::size_t>(layout.max_lines, 1);
  return layout;
}

}  // namespace

AddPlan PlanEntries(const std::vector<UnlistedFile>& files, const Settings& settings,
                    DizSource& source, const AddOptions& options) {
  AddPlan plan;
  std::vector<const UnlistedFile*> order;
  order.reserve(files.size());
  for (const UnlistedFile& file : files) order.push_back(&file);
  // Sorting by folded name first puts names that differ only in case side by side, which the
  // comparison with last_name below needs. Exact name and then directory settle ties, so the order
  // does not depend on the input's.
  std::stable_sort(order.begin(), order.end(), [](const UnlistedFile* a, const UnlistedFile* b) {
    const std::string fa = FoldName(a->cp866);
    const std::string fb = FoldName(b->cp866);
    if (fa != fb) return fa < fb;
    if (a->cp866 != b->cp866) return a->cp866 < b->cp866;
    return a->directory < b->directory;
  });
  const DizLayout layout = LayoutOf(settings);
  std::string last_name;
  for (const UnlistedFile* file : order) {
    auto note = [&](std::string text) {
      plan.notes.push_back(AddNote{file->path, std::move(text)});
    };
    if (std::optional<std::string> why = Unlistable(*file)) {
      note("not added: " + *why);
      continue;
    }
    const std::string name_key = FoldName(file->cp866);
    if (name_key == last_name) {
      note("not added: a file of the same name in a directory searched before gets the entry");
      continue;
    }
    last_name = name_key;
    std::vector<std::string> description;
    std::string without;  // why the file has no description
    // With no description lines allowed, the archive is not opened and the file gets a bare name,
    // whether or not --no-desc was given.
    if (layout.max_lines > 0) {
      const DizOutcome read = source.Read(file->path);
      if (!read.found) {
        without = read.reason;
      } else {
        const std::string clean = CleanDizBytes(read.bytes);
        const DizCodePage page = options.charset ? *options.charset : GuessDizCodePage(clean);
        // Conversion comes before the layout, so that widths are counted in one-byte characters
        // and no character is split between lines.
        const Cp866Text text = ToCp866(clean, page);
        DizLines laid = LayOutDiz(text.text, layout);
        if (laid.lines.empty()) {
          without = "its " + read.member + " holds no text";
        } else {
          description = std::move(laid.lines);
          if (text.lacking > 0) {
            const bool one = text.lacking == 1;
            note("added: " + std::to_string(text.lacking) + (one ? " character" : " characters") +
                 " of its " + read.member + " (read as " + std::string(NameOf(page)) + ")" +
                 (one ? " has" : " have") +
                 " no code page 866 form, written as \"?\"; the first is " + text.first_lacking);
          }
          if (laid.cut) {
            note("added: its " + read.member + " is cut to MaxDescLines " +
                 std::to_string(settings.MaxDescLines) + " lines");
          }
        }
      }
      // Reached both when no description file was found and when the one found holds no text;
      // without tells which.
      if (description.empty()) {
        if (!options.no_desc) {
          note("not added: " + without + " (--no-desc TEXT adds it with TEXT)");
          continue;
        }
        note("added without a description: " + without);
        // An empty text differs from none given: the file is still added, as a name alone.
        if (!options.no_desc->empty()) {
          DizLines laid = LayOutDiz(*options.no_desc, layout);
          description = std::move(laid.lines);
        }
      }
    }
    ++plan.entries;
    std::string entry = file->cp866;
    if (!description.empty()) {
      // A 7-byte name with the description column at offset 13 gets 6 blanks. A name without a
      // description gets none, so no blanks trail it.
      entry.append(kDescriptionStart - entry.size(), ' ');
      entry += description.front();
    }
    plan.lines.push_back(std::move(entry));
    for (std::size_t i = 1; i < description.size(); ++i) {
      plan.lines.push_back(settings.LongDescSequence + description[i]);
    }
  }
  return plan;
}

void AppendEntries(AreaMend& mend, const std::vector<std::string>& lines) {
  if (lines.empty()) return;
  std::size_t place = 0;
  // The new place gets the number after the highest in use on either side: with 0, 1 and 2 present
  // it is 3.
  for (std::size_t number : mend.original_places) place = std::max(place, number);
  for (std::size_t number : mend.mended_places) place = std::max(place, number);
  ++place;
  std::string end = LineEndAfter(mend.original, "\r\n");
  if (!mend.mended.lines.empty()) {
    RawLine& last = mend.mended.lines.back();
    end = LineEndAfter(mend.original, last.end);
    // Without an end here, the first new line would run on into this one.
    if (last.end.empty()) {
      // The last line gets a line end: a line changed by this place.
      last.end = end;
      // An origin means the line was unchanged until now. Cutting the link makes it a removed line
      // and an added one, both under the new place; the reset comes last because *origin is the
      // index used before it. A line already changed keeps its earlier place and only gains the
      // reason.
      if (std::optional<std::size_t>& origin = mend.origin.back()) {
        mend.original_reasons[*origin].Add(MendClass::kAdd);
        mend.original_places[*origin] = place;
        origin.reset();
        mend.mended_places.back() = place;
      }
      mend.mended_reasons.back().Add(MendClass::kAdd);
    }
  }
  for (const std::string& line : lines) {
    // The four vectors grow together, one element per line, since they are read by the same index.
    mend.mended.lines.push_back(RawLine{line, end});
    mend.origin.push_back(std::nullopt);
    MendClassSet reasons;
    reasons.Add(MendClass::kAdd);
    mend.mended_reasons.push_back(reasons);
    mend.mended_places.push_back(place);
  }
}

AreaMend UnchangedText(std::string path, std::string bytes) {
  AreaMend mend;
  mend.files_bbs = std::move(path);
  mend.read = std::move(bytes);
  // Splits mend.read, because bytes has been moved from by now.
  mend.original = SplitRawLines(mend.read);
  mend.mended = mend.original;
  const std::size_t count = mend.original.lines.size();
  mend.original_reasons.resize(count);
  mend.original_places.resize(count);
  mend.mended_reasons.resize(count);
  mend.mended_places.resize(count);
  // Line i comes from line i, and the resized vectors hold place 0 and no reasons, so the first
  // place AppendEntries gives is 1.
  for (std::size_t i = 0; i < count; ++i) mend.origin.push_back(i);
  return mend;
}

}  // namespace tabulon
