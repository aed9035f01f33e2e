// Random areas on the in-memory platform for the tests that hold a program
// against a run of tabulon (the audit, the mend): directories of files of
// a pool of names in their several forms, a control file of exclusion
// masks, a LongDescSequence and a MaxDescLines, and a FILES.BBS of
// listing, wildcard, comment, blank and continuation lines of several
// dialects, with what a run makes of each listing line.
#ifndef TABULON_TESTS_SUPPORT_RANDOM_AREA_H_
#define TABULON_TESTS_SUPPORT_RANDOM_AREA_H_

#include <random>
#include <set>
#include <string>
#include <vector>

#include "testing/fake_platform.h"

namespace tabulon {

// A name of the pool: its code page 866 form in capitals, the forms a
// directory may store it in, and the forms FILES.BBS may list it in.
struct PoolName {
  std::string name;
  std::vector<std::string> stored;
  std::vector<std::string> listed;
};

inline const std::vector<PoolName>& Pool() {
  static const std::vector<PoolName> pool = {
      {"ARC.ZIP", {"ARC.ZIP", "arc.zip"}, {"ARC.ZIP", "arc.zip", "Arc.Zip"}},
      {"GAME.EXE", {"GAME.EXE", "game.exe"}, {"GAME.EXE", "game.exe"}},
      {"TOOL.BAK", {"TOOL.BAK"}, {"TOOL.BAK", "tool.bak"}},
      {"OLD.TMP", {"OLD.TMP", "old.tmp"}, {"OLD.TMP"}},
      {"README", {"README", "readme"}, {"README", "ReadMe"}},
      {"LONGFILENAME", {"LONGFILENAME"}, {"LONGFILENAME", "LONGFILENAME.TXT"}},
      // ПРОГ.ZIP: code page 866 in capitals and small letters, and UTF-8.
      {"\x8F\x90\x8E\x83.ZIP",
       {"\x8F\x90\x8E\x83.ZIP", "\xAF\xE0\xAE\xA3.zip", "\xD0\x9F\xD0\xA0\xD0\x9E\xD0\x93.ZIP"},
       {"\x8F\x90\x8E\x83.ZIP", "\xAF\xE0\xAE\xA3.ZIP"}},
  };
  return pool;
}

// The masks a round may choose, and which pool names each leaves out, told
// by hand.
struct Mask {
  const char* mask;
  std::set<std::string> leaves_out;
};
inline const std::vector<Mask>& Masks() {
  static const std::vector<Mask> masks = {
      {"*.BAK", {"TOOL.BAK"}},
      {"*.tmp", {"OLD.TMP"}},
      {"GAME.EXE", {"GAME.EXE"}},
      {"*.zip", {"ARC.ZIP", "\x8F\x90\x8E\x83.ZIP"}},
  };
  return masks;
}

// The wildcard lines a round may write.
inline const std::vector<std::string>& WildcardLines() {
  static const std::vector<std::string> masks = {"*.ZIP",   "*.*",     "?AME.EXE",   "ARC.*",
                                                 "*.bak",   "README*", "EXTRA?.DAT", "*.DAT",
                                                 "NONE*.X", "*"};
  return masks;
}

// What the generator knows of the listing lines of FILES.BBS, by the name
// each writes (at most 12 bytes); of the wildcard lines only which they are.
struct Truth {
  std::vector<std::string> found, excluded, missing, headings;
  std::vector<std::string> masks;
  // The names that the plain listing lines write.
  std::vector<std::string> plain;
  // The masks of the control file.
  std::vector<std::string> exclusions;
  // Every file stored in an existing directory: its size, which no other
  // has, and whether the masks leave it out or a plain line names it.
  struct Stored {
    std::size_t size;
    bool excluded;
    std::string pool_name;  // empty for a file of no pool name
  };
  std::vector<Stored> stored;
  std::set<std::string> named;  // the pool names of the plain lines
};

class RandomArea {
 public:
  explicit RandomArea(std::mt19937& random) : random_(random) {}

  // Fills platform with an area and returns what a run makes of its lines.
  Truth Build(FakePlatform& platform) {
    platform.executable_path = "/opt/bbs/tabulon";
    platform.AddDirectory("/srv", "out");
    std::vector<std::string> directories;
    std::set<std::string> present;  // pool names stored as a file in an existing directory
    // Each file its own size, so that the set tells which file an entry is.
    std::size_t size = 0;
    for (int d = 0, count = Pick(1, 3); d < count; ++d) {
      std::string directory = "/srv/d" + std::to_string(d);
      directories.push_back(directory);
      if (Chance(10)) continue;  // a directory that does not exist
      platform.AddFile(directory, "EXTRA" + std::to_string(d) + ".DAT", std::string(++size, 'x'));
      stored_.push_back({size, false, ""});
      std::set<std::string> stored;  // each stored name once in a directory
      for (const PoolName& name : Pool()) {
        for (int entries = Pick(0, 2); entries > 0; --entries) {
          const std::string& form = OneOf(name.stored);
          if (!stored.insert(form).second) continue;
          if (Chance(15)) {
            platform.AddDirectory(directory, form);
          } else {
            platform.AddFile(directory, form, std::string(++size, 'x'));
            stored_.push_back({size, false, name.name});
            present.insert(name.name);
            if (name.name.find('.') == std::string::npos) dotless_files_ = true;
          }
        }
      }
    }
    std::set<std::string> left_out;
    Truth truth;
    truth.stored = stored_;
    std::string control = "; random\r\n";
    for (const Mask& mask : Masks()) {
      if (!Chance(40)) continue;
      control += "ExcludeFile " + std::string(mask.mask) + "\r\n";
      truth.exclusions.push_back(mask.mask);
      left_out.insert(mask.leaves_out.begin(), mask.leaves_out.end());
    }
    for (Truth::Stored& file : truth.stored) file.excluded = left_out.count(file.pool_name) != 0;
    const std::vector<std::string> sequences = {" >", "+", "   |"};
    const std::string sequence = OneOf(sequences);
    control += "LongDescSequence \"" + sequence + "\"\r\n";
    control += "MaxDescLines " + std::to_string(Pick(0, 4)) + "\r\n";
    platform.SetFile("/opt/bbs/tabulon.ctl", control);

    std::string files_bbs;
    for (int line = 0, count = Pick(0, 40); line < count; ++line) {
      int kind = Pick(0, 10);
      if (kind == 0) {
        files_bbs += Chance(50) ? "; a comment\r\n" : "------------------------\r\n";
        continue;
      }
      if (kind == 1) {
        files_bbs += "\r\n";
        continue;
      }
      std::string written;
      if (kind == 10) {
        // A mask: what it takes is the run's to tell.
        written = OneOf(WildcardLines());
        truth.masks.push_back(written);
        files_bbs += written + std::string(13 - written.size(), ' ') + "matched\r\n";
        continue;
      }
      const PoolName* pooled = nullptr;
      if (kind == 2) {
        written = "NOWHERE" + std::to_string(Pick(0, 9)) + ".ZIP";
      } else if (kind == 3) {
        written = "../ARC.ZIP";
      } else {
        pooled = &Pool()[static_cast<std::size_t>(Pick(0, 6))];
        written = OneOf(pooled->listed);
      }
      // The name padded to 12 and a blank, or a description that starts
      // early.
      const bool padded = written.size() < 12 && Chance(80);
      const std::string pad =
          padded ? std::string(13 - written.size(), ' ') : (Chance(50) ? " " : "\t");
      const std::string looked_up = written.substr(0, 12);
      if (pooled == nullptr) {
        truth.missing.push_back(written);
      } else {
        truth.plain.push_back(looked_up);
        truth.named.insert(pooled->name);
        // A word without a dot and one blank after it reads as prose where
        // every file has an extension.
        const bool prose = written.find('.') == std::string::npos && pad == " " && !dotless_files_;
        if (present.count(pooled->name) == 0) {
          (prose ? truth.headings : truth.missing).push_back(looked_up);
        } else if (left_out.count(pooled->name) != 0) {
          truth.excluded.push_back(looked_up);
        } else {
          truth.found.push_back(looked_up);
        }
      }
      files_bbs += written + pad + "about " + written + "\r\n";
      for (int more = Pick(0, 3); more > 0; --more) {
        const std::vector<std::string> prefixes = {sequence, sequence, " >",
                                                   "+",      "   |",   "             "};
        files_bbs += OneOf(prefixes) + "more text\r\n";
      }
    }
    platform.SetFile("/srv/FILES.BBS", files_bbs);
    std::string token;
    for (const std::string& directory : directories) {
      if (!token.empty()) token += '\xFF';
      token += directory;
    }
    platform.SetFile("/srv/area.lst", token + "\r\n/srv/out/AREA\r\n/srv/FILES.BBS\r\n");
    return truth;
  }

 private:
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool Chance(int percent) { return Pick(1, 100) <= percent; }
  const std::string& OneOf(const std::vector<std::string>& items) {
    return items[static_cast<std::size_t>(Pick(0, static_cast<int>(items.size()) - 1))];
  }

  std::mt19937& random_;
  bool dotless_files_ = false;  // a file of the area has no extension
  std::vector<Truth::Stored> stored_;
};

}  // namespace tabulon

#endif  // TABULON_TESTS_SUPPORT_RANDOM_AREA_H_
