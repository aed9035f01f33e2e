// What tabulon-mend mends in FILES.BBS, one class per kind of place, named
// as the audit's findings that it mends: those it mends unless told
// otherwise, the two that remove lines, which it mends only when asked,
// and the entries it adds for files that no line lists, only when asked.
#ifndef TABULON_MENDING_MEND_CLASS_H_
#define TABULON_MENDING_MEND_CLASS_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tabulon {

enum class MendClass : std::uint8_t {
  kEarlyDescription,
  kDialect,
  kUtf8,
  kCut,
  kMissing,
  kDuplicate,
  kAdd,
};
inline constexpr std::size_t kMendClasses = 7;

struct MendClassInfo {
  MendClass id;
  std::string_view name;  // as the audit names the finding, and --only takes it
  bool by_default;        // mended without --only
  std::string_view what;  // a line for --help
};

// Every class, in the order above.
std::span<const MendClassInfo> MendClassTable();
std::string_view NameOf(MendClass id);
// The class with that name; nullopt when there is none.
std::optional<MendClass> MendClassNamed(std::string_view name);

// A set of classes, as a bit per class.
class MendClassSet {
 public:
  // The classes mended by default.
  static MendClassSet Defaults();

  bool Has(MendClass id) const { return (bits_ & Bit(id)) != 0; }
  void Add(MendClass id) { bits_ = static_cast<std::uint8_t>(bits_ | Bit(id)); }
  void Remove(MendClass id) { bits_ = static_cast<std::uint8_t>(bits_ & ~Bit(id)); }
  void Add(MendClassSet other) { bits_ = static_cast<std::uint8_t>(bits_ | other.bits_); }
  bool Empty() const { return bits_ == 0; }
  // The names of the classes held, in the order of the table, parted by
  // ", ".
  std::string Names() const;

 private:
  static std::uint8_t Bit(MendClass id) {
    return static_cast<std::uint8_t>(1u << static_cast<unsigned>(id));
  }
  std::uint8_t bits_ = 0;
};

}  // namespace tabulon

#endif  // TABULON_MENDING_MEND_CLASS_H_
