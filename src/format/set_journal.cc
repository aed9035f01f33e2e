/*
 * Turns a SetJournal into lines of text and back, and holds a journal against the files on disk.
 * Only the six-character suffix of a temporary path is written; decoding rebuilds the whole path
 * from the SetPaths it is given, so both directions need the same set. A decoded journal is
 * encoded again and compared, which leaves one accepted spelling. PlacesOf then sets such a
 * journal against the files' present identities, and IsMixed reduces its answer to yes or no.
 */
#include "format/set_journal.h"

#include <cstdint>

namespace tabulon {
namespace {

// The first line and the last one. The version in the first line is that
// of the form of the lines between.
constexpr std::string_view kHeading = "tabulon journal 1: the moves of this set into place\r\n";
constexpr std::string_view kEnd = "end\r\n";
constexpr std::string_view kNone = "-";
// ParseHex looks digits up here too, so "f" reads as 15 and "F" is refused.
constexpr std::string_view kDigits = "0123456789abcdef";
constexpr std::size_t kHexDigits = 16;

// Indexed like SetJournal::moves; the order is part of the form, since decoding wants tag i on
// line i.
constexpr std::array<std::string_view, kSetFiles> kTags = {"nmf", "str", "dsk"};

// The six characters after the mark of a temporary path of target.
std::string_view SuffixOf(std::string_view temporary, std::string_view target) {
  // Goes by lengths alone, so temporary must really begin with target and the mark.
  return temporary.substr(target.size() + kTemporaryMark.size());
}

void AppendHex(std::string& text, std::uint64_t value) {
  // shift is the upper end of a digit's four bits, so the unsigned counter stops at 0 without
  // wrapping. The value 0x10 gives fourteen zeros, then "10".
  for (std::size_t shift = kHexDigits * 4; shift > 0; shift -= 4) {
    text.push_back(kDigits[(value >> (shift - 4)) & 0xF]);
  }
}

void AppendIdentity(std::string& text, const FileIdentity& identity) {
  AppendHex(text, identity.volume);
  text.push_back(':');
  AppendHex(text, identity.file);
}

// Takes the next field of line, up to a blank or its end, off line.
std::string_view TakeField(std::string_view& line) {
  std::size_t blank = line.find(' ');
  std::string_view field = line.substr(0, blank);
  // One trailing blank leaves line empty as well, so "- - " passes ParseMove and is refused only
  // when DecodeSetJournal compares the bytes.
  line.remove_prefix(blank == std::string_view::npos ? line.size() : blank + 1);
  return field;
}

std::optional<std::uint64_t> ParseHex(std::string_view text) {
  // Sixteen digits of four bits fill the 64 exactly, so the shift below loses nothing.
  if (text.size() != kHexDigits) return std::nullopt;
  std::uint64_t value = 0;
  for (char digit : text) {
    std::size_t at = kDigits.find(digit);
    if (at == std::string_view::npos) return std::nullopt;
    value = (value << 4) | at;
  }
  return value;
}

std::optional<FileIdentity> ParseIdentity(std::string_view text) {
  if (text.size() != 2 * kHexDigits + 1 || text[kHexDigits] != ':') return std::nullopt;
  std::optional<std::uint64_t> volume = ParseHex(text.substr(0, kHexDigits));
  std::optional<std::uint64_t> file = ParseHex(text.substr(kHexDigits + 1));
  if (!volume || !file) return std::nullopt;
  return FileIdentity{*volume, *file};
}

// The temporary path of target whose six characters are suffix, when they
// are six ASCII letters or digits.
std::optional<std::string> TemporaryPathFrom(const std::string& target, std::string_view suffix) {
  // The name "x" takes the place of the target's own, so the answer depends on suffix alone, and a
  // bad suffix is refused before it is joined to target.
  std::string name = "x";
  name.append(kTemporaryMark).append(suffix);
  if (!IsTemporaryName(name, "x")) return std::nullopt;
  return target + std::string(kTemporaryMark) + std::string(suffix);
}

// One move from the fields of its line, without its tag.
std::optional<SetJournal::Move> ParseMove(std::string_view line, const std::string& target) {
  SetJournal::Move move;
  std::optional<std::string> temporary = TemporaryPathFrom(target, TakeField(line));
  std::optional<FileIdentity> moved = ParseIdentity(TakeField(line));
  std::string_view kept = TakeField(line);
  std::string_view earlier = TakeField(line);
  // A line with too few fields gives empty ones, which do not parse; a sixth field leaves line not
  // empty.
  if (!temporary || !moved || !line.empty()) return std::nullopt;
  move.temporary = std::move(*temporary);
  move.moved = *moved;
  // A single "-" falls through to the parsing below and fails there, so kept and earlier come out
  // both set or both unset.
  if (kept == kNone && earlier == kNone) return move;
  move.kept = TemporaryPathFrom(target, kept);
  move.earlier = ParseIdentity(earlier);
  if (!move.kept || !move.earlier) return std::nullopt;
  return move;
}

}  // namespace

std::string EncodeSetJournal(const SetJournal& journal, const SetPaths& paths) {
  std::string text(kHeading);
  for (std::size_t i = 0; i < kSetFiles; ++i) {
    const SetJournal::Move& move = journal.moves[i];
    const std::string& target = paths.Of(static_cast<SetFile>(i));
    text.append(kTags[i]).push_back(' ');
    text.append(SuffixOf(move.temporary, target)).push_back(' ');
    AppendIdentity(text, move.moved);
    text.push_back(' ');
    if (move.kept && move.earlier) {
      text.append(SuffixOf(*move.kept, target)).push_back(' ');
      AppendIdentity(text, *move.earlier);
    } else {
      text.append(kNone).push_back(' ');
      text.append(kNone);
    }
    text.append("\r\n");
  }
  text.append(kEnd);
  return text;
}

std::optional<SetJournal> DecodeSetJournal(std::string_view bytes, const SetPaths& paths) {
  const std::string_view whole = bytes;
  // The heading does not end in kEnd, so the two cannot overlap and both removals below stay
  // within bytes.
  if (!bytes.starts_with(kHeading) || !bytes.ends_with(kEnd)) return std::nullopt;
  bytes.remove_prefix(kHeading.size());
  bytes.remove_suffix(kEnd.size());
  SetJournal journal;
  for (std::size_t i = 0; i < kSetFiles; ++i) {
    std::size_t end = bytes.find("\r\n");
    if (end == std::string_view::npos) return std::nullopt;
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(end + 2);
    if (TakeField(line) != kTags[i]) return std::nullopt;
    std::optional<SetJournal::Move> move = ParseMove(line, paths.Of(static_cast<SetFile>(i)));
    if (!move) return std::nullopt;
    journal.moves[i] = std::move(*move);
  }
  if (!bytes.empty()) return std::nullopt;
  // Exactly the bytes that its journal is written as, and no other spelling.
  if (EncodeSetJournal(journal, paths) != whole) return std::nullopt;
  return journal;
}

JournalPlaces PlacesOf(Platform& platform, const SetPaths& paths, const SetJournal& journal) {
  JournalPlaces places;
  for (std::size_t i = 0; i < kSetFiles; ++i) {
    const SetJournal::Move& move = journal.moves[i];
    // A symbolic link at the path is judged as itself: it is not regular, so it counts as neither
    // file even if it leads to one of them.
    FileStat stat = platform.StatFile(paths.Of(static_cast<SetFile>(i)), Links::kDoNotFollow);
    const bool regular = stat.status == FileStat::Status::kOk && stat.kind == EntryKind::kRegular;
    // The new file is looked for first. Failing that, a recorded earlier file must match by
    // identity, and an unrecorded one must be missing; a stat that fails in another way ends as
    // kNeither.
    if (regular && stat.identity == move.moved) {
      places[i] = JournalPlace::kMoved;
    } else if (move.earlier ? regular && stat.identity == *move.earlier
                            : stat.status == FileStat::Status::kMissing) {
      places[i] = JournalPlace::kEarlier;
    } else {
      places[i] = JournalPlace::kNeither;
    }
  }
  return places;
}

bool IsMixed(const JournalPlaces& places) {
  bool moved = false;
  bool earlier = false;
  for (JournalPlace place : places) {
    moved = moved || place == JournalPlace::kMoved;
    earlier = earlier || place == JournalPlace::kEarlier;
  }
  return moved && earlier;
}

}  // namespace tabulon
