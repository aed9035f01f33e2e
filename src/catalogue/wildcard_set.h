// A list of wildcard masks tested all at once: whether any of them matches a
// whole text, exactly as MatchWildcard on each in turn would tell, while
// trying only the masks whose fixed bytes fit the text. The ExcludeFile
// masks are tested so for every file found.
#ifndef TABULON_CATALOGUE_WILDCARD_SET_H_
#define TABULON_CATALOGUE_WILDCARD_SET_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tabulon {

class WildcardSet {
 public:
  explicit WildcardSet(std::span<const std::string> masks);

  // True when MatchWildcard(text, mask) holds for any of the masks.
  bool MatchesAny(std::string_view text) const;

 private:
  // The masks that can match only a text with a given folded byte at a
  // given place: offset bytes from its start, or with from_end, offset
  // bytes before its last byte. by_byte lists them by that folded byte.
  struct Probe {
    bool from_end;
    std::size_t offset;
    std::array<std::vector<std::uint32_t>, 256> by_byte;
  };

  bool AnyMatches(std::string_view text, const std::vector<std::uint32_t>& numbers) const;

  std::vector<std::string> masks_;
  std::vector<Probe> probes_;
  std::vector<std::uint32_t> unsorted_;  // the masks without a fixed byte to probe
};

}  // namespace tabulon

#endif  // TABULON_CATALOGUE_WILDCARD_SET_H_
