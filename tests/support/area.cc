/*
 * Gives a test a scratch directory of its own, runs a program in it and reads back what the run
 * left there. The constructor puts the binary under bin, and the file methods resolve their
 * relative names against the same root. Both Run overloads end in Start, while the checking, audit
 * and mend tools go straight to StartProgram with a fixed environment. The destructor removes the
 * whole tree, so results have to be read while the Area lives.
 */
#include "support/area.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "testing/golden_set.h"

namespace tabulon::testing {
namespace fs = std::filesystem;

Area::Area() : root_(MakeScratchDirectory()) {
  fs::create_directories(FsPath(root_ + "/bin"));
  // A hard link keeps the binary's own path inside the area; a copy where
  // links are not possible.
  std::error_code error;
  fs::create_hard_link(FsPath(TABULON_BINARY), FsPath(binary()), error);
  // This overload throws when the copy fails too, so no test gets an area without its binary.
  if (error) fs::copy_file(FsPath(TABULON_BINARY), FsPath(binary()));
}

Area::~Area() { RemoveTree(root_); }

// An existing file is truncated in place: its other hard links see the new bytes, and a symbolic
// link is followed.
void Area::Write(const std::string& relative, const std::string& bytes, std::int64_t unix_time) {
  fs::path path = FsPath(Path(relative));
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the last buffered bytes, so a failed write may show only after it. It also
  // comes before the time is set, since a later flush would renew that time.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + Path(relative));
  SetLastWriteTime(Path(relative), unix_time);
}

void Area::WriteSized(const std::string& relative, std::int64_t size, std::int64_t unix_time) {
  Write(relative, "", unix_time);
  SetFileSize(Path(relative), size);
  // Changing the size can renew the modification time that Write set, so it is set again.
  SetLastWriteTime(Path(relative), unix_time);
}

void Area::MakeDirectory(const std::string& relative) {
  fs::create_directories(FsPath(Path(relative)));
}

std::string Area::Read(const std::string& relative) const {
  std::ifstream in(FsPath(Path(relative)), std::ios::binary);
  // The marker tells a file that cannot be opened from an empty one, which reads as "".
  if (!in) return "<missing>";
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool Area::Exists(const std::string& relative) const {
  std::error_code error;
  // The link itself is examined, so a dangling symbolic link counts as existing. A failed lookup
  // gives false.
  return fs::exists(fs::symlink_status(FsPath(Path(relative)), error));
}

RunResult Area::Run(const std::vector<std::string>& args, std::int64_t unix_now) const {
  RunOptions options;
  options.unix_now = unix_now;
  return Run(args, options);
}

RunResult Area::Run(const std::vector<std::string>& args, const RunOptions& options) const {
  return Start(args, options)->Wait();
}

std::unique_ptr<RunningProgram> Area::Start(const std::vector<std::string>& args,
                                            const RunOptions& options) const {
  return StartProgram(binary(), args, root_, TabulonEnvironment(options), options);
}

std::vector<std::string> Area::List(const std::string& relative) const {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(FsPath(Path(relative)))) {
    names.push_back(NameBytes(entry.path()));
  }
  // Directory order is unspecified. Sorting by bytes puts "AREA.str" before "area.lst", and
  // expected lists must follow that order.
  std::sort(names.begin(), names.end());
  return names;
}

RunResult Area::CheckSet(const std::string& base) const {
  return StartProgram(TABULON_VIEW_BINARY, {"--check", base}, root_,
                      {"ASAN_OPTIONS=detect_leaks=0"}, {})
      ->Wait();
}

RunResult Area::Audit(const std::vector<std::string>& args) const {
  const std::string audit = root_ + "/bin/tabulon-audit" TABULON_EXECUTABLE_SUFFIX;
  std::error_code error;
  // The tool is put in place on the first call and reused by later ones, so bin holds it only in
  // areas that ask for an audit.
  if (!fs::exists(FsPath(audit), error)) {
    fs::create_hard_link(FsPath(TABULON_AUDIT_BINARY), FsPath(audit), error);
    if (error) fs::copy_file(FsPath(TABULON_AUDIT_BINARY), FsPath(audit));
  }
  return StartProgram(audit, args, root_, {"LC_ALL=C", "ASAN_OPTIONS=detect_leaks=0"}, {})->Wait();
}

RunResult Area::Mend(const std::vector<std::string>& args) const {
  const std::string mend = root_ + "/bin/tabulon-mend" TABULON_EXECUTABLE_SUFFIX;
  std::error_code error;
  if (!fs::exists(FsPath(mend), error)) {
    fs::create_hard_link(FsPath(TABULON_MEND_BINARY), FsPath(mend), error);
    if (error) fs::copy_file(FsPath(TABULON_MEND_BINARY), FsPath(mend));
  }
  return StartProgram(mend, args, root_, {"LC_ALL=C", "ASAN_OPTIONS=detect_leaks=0"}, {})->Wait();
}

::testing::AssertionResult ConsistentSet(const Area& area, const std::string& base) {
  RunResult check = area.CheckSet(base);
  if (check.status == 0) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "tabulon-view --check " << base << " ended with " << check.status << ":\n"
         << Escaped(check.console);
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args) {
  return RunProgram(program, args, {});
}

RunResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                     const std::vector<std::string>& env) {
  return StartProgram(program, args, "", env, {})->Wait();
}

bool UnderAddressSanitizer() {
#if defined(__SANITIZE_ADDRESS__)
  return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return true;
#else
  return false;
#endif
#else
  return false;
#endif
}

void WriteThreeFileArea(Area& area) {
  const GoldenArea golden = ThreeFileArea();
  area.WriteControlFile(golden.control_file);
  area.Write("files/FILES.BBS", golden.files_bbs);
  area.WriteSized("files/ALPHA.ARJ", 2500000, 1078910120);
  area.WriteSized("files/BETA.TXT", 512, 1078740300);
  area.WriteSized("files/GAMMA.ZIP", 5000, 1078739998);
}

void WriteEarlierSet(Area& area) {
  area.Write("AREA.nmf", kEarlierNames);
  area.Write("AREA.str", kEarlierPages);
  area.Write("AREA.dsk", kEarlierDescriptions);
}

// A backslash is written as \x5C, so "\n" in the result always stands for a real newline. The
// bytes are taken as unsigned: 0xC0 gives \xC0, where a negative char would be widened to
// \xFFFFFFC0 and cut off by the buffer.
std::string Escaped(const std::string& bytes) {
  std::string text;
  for (unsigned char c : bytes) {
    if (c == '\n') {
      text += "\\n\n";
    } else if (c >= 0x20 && c < 0x7F && c != '\\') {
      text += static_cast<char>(c);
    } else {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02X", c);
      text += hex;
    }
  }
  return text;
}

}  // namespace tabulon::testing
