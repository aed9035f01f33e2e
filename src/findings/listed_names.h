// The names that FILES.BBS lists, as the duplicate check needs them: each
// folded name with the line that listed it first and whether that line's
// file was found. A compact table (about 32 bytes a name), since a list of
// a million missing names keeps a million of them.
#ifndef TABULON_FINDINGS_LISTED_NAMES_H_
#define TABULON_FINDINGS_LISTED_NAMES_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "format/constants.h"

namespace tabulon {

class ListedNames {
 public:
  struct FirstListing {
    std::size_t line = 0;
    bool found = false;
  };

  // The first listing of folded when it was listed before; otherwise adds it
  // with line and found and returns nullopt. After 2^32 - 1 names, names not
  // yet listed are no longer added. REQUIRES: folded is at most kNameWidth
  // bytes.
  std::optional<FirstListing> Listed(std::string_view folded, std::size_t line, bool found);

  std::size_t size() const { return count_; }

 private:
  struct Name {
    std::size_t line;
    std::array<char, kNameWidth> bytes;
    std::uint8_t size;
    bool found;

    std::string_view Text() const { return {bytes.data(), size}; }
  };
  static constexpr std::size_t kBlockNames = 4096;
  using Block = std::array<Name, kBlockNames>;

  Name& At(std::uint32_t index) { return (*blocks_[index / kBlockNames])[index % kBlockNames]; }
  static std::uint64_t Hash(std::string_view bytes);
  void Grow();

  std::vector<std::unique_ptr<Block>> blocks_;
  std::size_t count_ = 0;
  // Open addressing: each slot 0 when free, else the index of a name plus 1.
  std::vector<std::uint32_t> slots_;
};

}  // namespace tabulon

#endif  // TABULON_FINDINGS_LISTED_NAMES_H_
