// The audit of the control file: every message of the reader, with its line
// and what tabulon does about it, and what the reader does without a word:
// "Key=Value" lines, keys without a value, list lines past a list's
// capacity, colours the viewer cannot read, quotes that become part of a
// text, lines in UTF-8 and lines read in pieces; and, once the areas that
// read it are audited, the rule texts that matched no description.
#ifndef TABULON_FINDINGS_CONTROL_AUDIT_H_
#define TABULON_FINDINGS_CONTROL_AUDIT_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "config/control_file.h"
#include "config/settings_table.h"
#include "findings/files_bbs_audit.h"
#include "findings/finding.h"
#include "findings/utf8_lines.h"
#include "model/settings.h"

namespace tabulon {

class ControlAudit final : public ControlFileObserver {
 public:
  explicit ControlAudit(std::string path) : path_(std::move(path)) {}

  void OnLine(const ControlFileLine& line) override;
  void OnMessage(const ControlFileMessage& message) override;

  // Once the reader is done with the file: the findings in line order, with
  // settings as the reader left them.
  std::vector<Finding> Finish(const Settings& settings);

  // The lines of the file read so far.
  std::size_t LinesRead() const { return file_line_; }

  // The Highlight, Replace and SkipDescLine texts of settings that found
  // nothing in the descriptions of the areas audited, on the line that added
  // each, as used (gathered over those areas) tells. REQUIRES: Finish was
  // called with settings; areas is at least 1.
  std::vector<Finding> UnusedRules(const Settings& settings, const RulesUsed& used,
                                   std::size_t areas) const;

 private:
  void Add(FindingClass id, std::size_t line, std::string text);
  // The line of the file that a message's line number names.
  std::size_t FileLineOf(long long number) const;
  void EndFileLine();
  // The lists' texts whose quotes the reader took as part of them.
  void CheckQuotes(const Settings& settings);

  std::string path_;
  std::vector<Finding> findings_;
  std::vector<ControlFileMessage> pending_;  // messages not yet matched to their line

  std::size_t file_line_ = 0;  // of the last read
  std::size_t pieces_ = 0;     // reads of that line
  // The message numbers of the reads that continue a line, ascending.
  std::vector<long long> continuing_reads_;

  Utf8Lines utf8_;

  // What the accepted lines of each key did, by the key's place in the
  // settings table.
  struct KeyLines {
    std::size_t accepted = 0;            // lines of a list key
    std::size_t first_ignored_line = 0;  // the first past the list's capacity; 0 for none
    std::size_t last_line = 0;           // the last line that set a colour key; 0 for none
    // Of a list key: the line and the value of each line that added an
    // entry, in order.
    std::vector<std::size_t> entry_lines;
    std::vector<std::string> entry_values;
  };
  std::vector<KeyLines> keys_ = std::vector<KeyLines>(SettingsTable().size());
};

}  // namespace tabulon

#endif  // TABULON_FINDINGS_CONTROL_AUDIT_H_
