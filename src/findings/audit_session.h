// One audit's report over the areas it is given, as tabulon-audit prints
// it and the board keeps it per area: each control file read and reported
// once, each area's findings and summary line, then the rule texts that no
// description of a control file's areas holds.
#ifndef TABULON_FINDINGS_AUDIT_SESSION_H_
#define TABULON_FINDINGS_AUDIT_SESSION_H_

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "findings/control_audit.h"
#include "findings/finding.h"
#include "model/settings.h"
#include "platform/platform.h"

namespace tabulon {

// The worst of what an audit found so far.
enum class AuditVerdict {
  kClean,     // no finding (or only findings of the classes ignored)
  kFindings,  // at least one finding not ignored
  kTrouble,   // an input cannot be read
};

struct AuditOptions {
  std::vector<FindingClass> ignored;  // counted, not reported
  bool every_finding = false;         // never a group (--all)
  // The control file of every area that brings none of its own; nullopt for
  // tabulon.ctl beside the program.
  std::optional<std::string> control_file;
  ReportColour colour = ReportColour::kPlain;  // of the findings and errors
};

// The control file of one area.
struct AreaControl {
  std::string path;
  // A file asked for by name must be there; the default one may be missing
  // (tabulon then takes the default of every setting, and the audit says so).
  bool asked_for = true;
};

// What the audit of one area told.
struct AreaAuditResult {
  std::size_t catalogued = 0;  // files in the catalogue that the run writes
};

class AuditSession {
 public:
  using Printer = std::function<void(std::string_view)>;

  // REQUIRES: platform outlives the session.
  AuditSession(Platform& platform, Printer print, AuditOptions options);
  AuditSession(const AuditSession&) = delete;
  AuditSession& operator=(const AuditSession&) = delete;
  ~AuditSession();

  // Audits the area of the PathNamesList at list, with control (nullopt:
  // the options' control file), its relative paths taken from directory
  // when given. Every finding also goes to observer when given, ignored or
  // not, before the report takes it. Returns nullopt when the area could not
  // be audited (its error printed).
  std::optional<AreaAuditResult> AuditList(const std::string& list,
                                           const std::optional<AreaControl>& control,
                                           const std::optional<std::string>& directory,
                                           FindingSink* observer = nullptr);
  // Prints the findings of the rule texts of each control file read, over
  // its areas.
  void ReportRules();
  // Prints error and makes the verdict kTrouble.
  void PrintError(const AuditError& error);

  AuditVerdict Verdict() const { return verdict_; }
  // The findings reported so far, those of ignored classes apart.
  std::size_t Findings() const { return findings_; }
  // Whether the default control file could not be read: no other area can
  // be audited.
  bool Stopped() const { return stopped_; }

 private:
  struct ReadControl;

  void Print(std::string_view text) { print_(text); }
  FindingReport NewReport();
  std::string PrintFindings(const FindingReport& report);
  std::optional<std::string> DefaultControlFile();
  ReadControl& ControlFile(const std::string& path, bool asked_for, FindingSink* observer);

  Platform& platform_;
  Printer print_;
  const AuditOptions options_;
  AuditVerdict verdict_ = AuditVerdict::kClean;
  std::size_t findings_ = 0;
  // The control files read, in the order they were first read.
  std::vector<std::unique_ptr<ReadControl>> controls_;
  bool stopped_ = false;
};

}  // namespace tabulon

#endif  // TABULON_FINDINGS_AUDIT_SESSION_H_
