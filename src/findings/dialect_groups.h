// The lines after a description that look like its continuation lines but
// that the run reads as ordinary lines and drops: those of another dialect
// of FILES.BBS, grouped by how they begin, and those that begin with
// LongDescSequence after a line that ended the description. The report
// proposes one LongDescSequence: the one that reads the most lines, the
// present one included.
#ifndef TABULON_FINDINGS_DIALECT_GROUPS_H_
#define TABULON_FINDINGS_DIALECT_GROUPS_H_

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tabulon {

// The beginning of a line in another continuation dialect: its blanks and
// tabs and at most one of "|", "+" and ">" after them. Empty when there is
// none or nothing follows it.
std::string_view DialectPrefix(std::string_view line);

class DialectGroups {
 public:
  // The smallest group that the report proposes a LongDescSequence for.
  static constexpr std::size_t kProposed = 3;

  // REQUIRES: sequence outlives this.
  explicit DialectGroups(const std::string& sequence) : sequence_(sequence) {}

  // Whether a line that the run does not read as a continuation line looks
  // like one: it begins with LongDescSequence or with a dialect prefix.
  bool LooksContinued(std::string_view text) const;

  // A line that the run read as a continuation line.
  void Continued() { ++continued_; }
  // A line after a description that looks continued but is not.
  void Add(std::size_t line, std::string_view text);

  // The findings' lines and texts, in the order of their lines.
  struct Told {
    std::size_t line;
    std::string text;
  };
  std::vector<Told> Findings() const;

 private:
  struct Group {
    std::size_t first_line = 0;
    std::size_t lines = 0;
    std::size_t fewest_blanks = 0;
    std::size_t most_blanks = 0;
  };
  // How a group's lines begin, and the LongDescSequence that reads them.
  std::string Begins(const std::string& prefix, const Group& group) const;
  static std::string Proposed(const std::string& prefix, const Group& group);

  const std::string& sequence_;
  std::size_t continued_ = 0;
  // By their prefix; a prefix of blanks only is one group, "" here.
  std::map<std::string, Group> groups_;
  // Lines that begin with LongDescSequence itself.
  Group broken_;
};

}  // namespace tabulon

#endif  // TABULON_FINDINGS_DIALECT_GROUPS_H_
