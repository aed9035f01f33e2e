// The parts of the platform interface that every system shares.
#include "platform/platform.h"

#include <array>

namespace tabulon {
namespace {

// Plain ASCII ranges, so the answer does not depend on the locale and bytes from 0x80 up are
// refused.
bool IsLetterOrDigit(char byte) {
  return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
         (byte >= 'a' && byte <= 'z');
}

}  // namespace

bool IsTemporaryName(std::string_view name, std::string_view target_name) {
  // With the length fixed first, exactly six bytes remain once both prefixes are cut: for
  // AREA.nmf, 8 + 5 + 6 = 19 in all.
  if (name.size() != target_name.size() + kTemporaryMark.size() + kTemporarySuffixLength ||
      !name.starts_with(target_name)) {
    return false;
  }
  name.remove_prefix(target_name.size());
  if (!name.starts_with(kTemporaryMark)) return false;
  name.remove_prefix(kTemporaryMark.size());
  for (char byte : name) {
    if (!IsLetterOrDigit(byte)) return false;
  }
  return true;
}

TemporaryNameBytes TemporaryNameBytesFrom(std::uint64_t seed) {
  TemporaryNameBytes bytes{};
  for (unsigned char& byte : bytes) {
    // Takes the low eight bits, then steps the seed modulo 2^64: seed 0 gives bytes 0 and 79
    // first, which TemporaryPathOf turns into A and R.
    byte = static_cast<unsigned char>(seed);
    seed = seed * 6364136223846793005u + 1442695040888963407u;
  }
  return bytes;
}

std::string TemporaryPathOf(const std::string& target, const TemporaryNameBytes& bytes) {
  static constexpr std::string_view kAlphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string path = target;
  path.append(kTemporaryMark);
  // The remainder keeps the index within the 62 characters, all of which IsTemporaryName accepts:
  // byte 255 gives 7, an H.
  for (unsigned char byte : bytes) path.push_back(kAlphabet[byte % kAlphabet.size()]);
  return path;
}

std::optional<std::string> Platform::LinkTarget(const std::string&) { return std::nullopt; }

ReadResult Platform::ReadFile(const std::string& path) {
  ReadResult result;
  OpenedInput input = OpenInput(path);
  switch (input.status) {
    case OpenedInput::Status::kOk:
      break;
    case OpenedInput::Status::kMissing:
    case OpenedInput::Status::kCannotOpen:
      result.status = ReadResult::Status::kCannotOpen;
      return result;
    case OpenedInput::Status::kNotRegular:
      result.status = ReadResult::Status::kReadError;
      return result;
  }
  std::array<char, 64 * 1024> buffer;
  for (;;) {
    // A short read does not end the loop; only a count of 0 does.
    std::optional<std::size_t> n = input.file->Read(buffer);
    if (!n) {
      result.status = ReadResult::Status::kReadError;
      // Drops the pieces already appended, since bytes must be empty unless kOk.
      result.bytes.clear();
      return result;
    }
    // The status is still the kOk it started with, so an empty file succeeds with no bytes.
    if (*n == 0) return result;
    result.bytes.append(buffer.data(), *n);
  }
}

}  // namespace tabulon
