// The floor of the benchmark: only the work that no implementation of a run
// can avoid on an area, to measure tabulon against.
//
//   floor @PathNamesList NMF_BYTES STR_BYTES DSK_BYTES [ANSWERS]
//
// It reads the PathNamesList and the FILES.BBS it names, lists each
// directory once, takes the name of every entry line (a line that does not
// begin with a blank, a tab or a line end), finds the first directory that
// holds that name (letters A-Z compared without regard to case), reads the
// size and time of the file found, and writes the three output files with
// exactly the given numbers of bytes, each to a temporary file that is
// synced to the disk and then moved into place, as a set must be published
// to be safe. Like a run, it stops reading FILES.BBS once 8192 files are
// found. It prints the number of files found.
//
// With ANSWERS, a file with one line for each entry line of FILES.BBS, the
// name on that line is looked up in place of the listed one, and "-" finds
// nothing: the area's generator knows what each wildcard mask finds, so the
// floor needs no matching of its own.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

bool ReadWhole(const std::string& path, std::string& bytes) {
  int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string Fold(std::string_view name) {
  std::string folded(name);
  for (char& c : folded) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return folded;
}

// Writes count bytes to a new file at path and syncs it.
bool WriteBytes(const std::string& path, long count) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  if (fd < 0) return false;
  static char block[4096];
  std::memset(block, '.', sizeof block);
  while (count > 0) {
    std::size_t piece =
        count < static_cast<long>(sizeof block) ? static_cast<std::size_t>(count) : sizeof block;
    ssize_t n = ::write(fd, block, piece);
    if (n <= 0) {
      ::close(fd);
      return false;
    }
    count -= n;
  }
  bool synced = ::fsync(fd) == 0;
  return ::close(fd) == 0 && synced;
}

}  // namespace

int main(int argc, char** argv) {
  if ((argc != 5 && argc != 6) || argv[1][0] != '@') {
    std::fputs("usage: floor @PathNamesList NMF_BYTES STR_BYTES DSK_BYTES [ANSWERS]\n", stderr);
    return 1;
  }
  std::string list;
  if (!ReadWhole(argv[1] + 1, list)) return 2;
  std::vector<std::string> tokens;
  for (std::size_t i = 0; i < list.size() && tokens.size() < 3;) {
    while (i < list.size() && IsSpace(list[i])) ++i;
    std::size_t start = i;
    while (i < list.size() && !IsSpace(list[i])) ++i;
    if (i > start) tokens.emplace_back(list, start, i - start);
  }
  if (tokens.size() < 3) return 1;
  std::vector<std::string> directories;
  for (std::size_t start = 0;;) {
    std::size_t cut = tokens[0].find('\xff', start);
    if (cut == std::string::npos) {
      if (start < tokens[0].size()) directories.push_back(tokens[0].substr(start));
      break;
    }
    directories.push_back(tokens[0].substr(start, cut - start));
    start = cut + 1;
  }

  std::string files_bbs;
  if (!ReadWhole(tokens[2], files_bbs)) return 2;
  std::string answers;
  if (argc == 6 && !ReadWhole(argv[5], answers)) return 2;
  std::string_view answer_text = answers;

  // Folded name -> path of its first occurrence, directories in list order.
  std::unordered_map<std::string, std::string> index;
  for (const std::string& directory : directories) {
    DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
    if (dir == nullptr) continue;
    while (const dirent* entry = ::readdir(dir)) {
      if (entry->d_name[0] == '.') continue;
      index.emplace(Fold(entry->d_name), directory + "/" + entry->d_name);
    }
    ::closedir(dir);
  }

  constexpr long kMaxCatalogue = 8192;
  long found = 0;
  long long total_size = 0;
  std::string_view text = files_bbs;
  while (!text.empty() && found < kMaxCatalogue) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.empty() || line[0] == ' ' || line[0] == '\t' || line[0] == '\r') continue;
    std::size_t name_end = 0;
    while (name_end < line.size() && name_end < 12 && line[name_end] != ' ' &&
           line[name_end] != '\t' && line[name_end] != '\r')
      ++name_end;
    std::string_view name = line.substr(0, name_end);
    if (argc == 6) {
      std::size_t answer_end = answer_text.find('\n');
      name = answer_text.substr(0, answer_end);
      if (!name.empty() && name.back() == '\r') name.remove_suffix(1);
      answer_text.remove_prefix(answer_end == std::string_view::npos ? answer_text.size()
                                                                     : answer_end + 1);
      if (name == "-") continue;
    }
    auto hit = index.find(Fold(name));
    if (hit == index.end()) continue;
    struct stat st {};
    if (::stat(hit->second.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
    std::tm local{};
    localtime_r(&st.st_mtime, &local);
    total_size += st.st_size + local.tm_year;
    ++found;
  }

  const std::string& base = tokens[1];
  const char* extensions[] = {".nmf", ".str", ".dsk"};
  for (int i = 0; i < 3; ++i) {
    if (!WriteBytes(base + extensions[i] + ".tmp", std::atol(argv[2 + i]))) return 2;
  }
  for (const char* extension : extensions) {
    std::string path = base + extension;
    if (::rename((path + ".tmp").c_str(), path.c_str()) != 0) return 2;
  }
  std::printf("%ld file(s) found, %lld\n", found, total_size);
  return 0;
}
