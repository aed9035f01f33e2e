// The reader over libarchive, on archives that the test makes with Debian's
// tools (zip, 7z, Python's zipfile and tarfile) or writes byte by byte, read
// through the in-memory platform and from bytes alike.
#include "archive/description_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "archive/description_unpacker.h"
#include "testing/archive_tools.h"
#include "testing/fake_platform.h"
#include "testing/faulty_platform.h"
#include "testing/scratch_directory.h"

namespace tabulon {
namespace {

// Holds bytes above 0x7F and CRLF line ends, so a reader that converted the character set or the
// line ends would fail the comparisons. It has no zero byte, so comparing it as a C string covers
// all of it.
constexpr const char* kDiz = "Tabulon 2.6 \xA4\xAB\xEF BBS\r\n\xC9\xCD\xBB art\r\n";

// Stands in for unar: it notes each request and answers with a fixed description, so a test can
// tell whether the reader handed the file over or read it itself.
class CountingUnpacker final : public DescriptionUnpacker {
 public:
  DescriptionFile Unpack(const std::string& path, UnpackerForm form,
                         const ArchiveLimits&) override {
    // One string a request, path then form, such as "up/a.arj ARJ".
    asked.push_back(path + " " + std::string(UnpackerFormName(form)));
    DescriptionFile file;
    file.outcome = DescriptionOutcome::kFound;
    file.member = "FILE_ID.DIZ";
    // No archive made in these tests holds this text, so finding it proves that the answer came
    // from the unpacker.
    file.bytes = "from unar";
    return file;
  }
  std::vector<std::string> asked;
};

// Puts a result on one line, both for failure messages and for comparing two results in Read. The
// bytes appear by their size only.
std::string Shown(const DescriptionFile& file) {
  // Indexed by the enum's value, so the names must stand in the order of DescriptionOutcome, and a
  // new outcome needs its name here at the same place.
  static const char* const kOutcomes[] = {"kFound",   "kNoDescription", "kNotArchive",
                                          "kDamaged", "kEncrypted",     "kNeedsUnar",
                                          "kFailed",  "kNotInBuild"};
  return std::string(kOutcomes[static_cast<int>(file.outcome)]) + " member=" + file.member +
         " cut=" + (file.cut ? "1" : "0") + " size=" + std::to_string(file.bytes.size()) +
         " reason=" + file.reason;
}

// Gives the tests a scratch directory, the tools that fill it and Read, which runs both readers.
// Every test on this fixture is skipped when a tool is absent, even one that makes no archive.
class DescriptionFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"python3", "zip", "7z"}) {
      // GTEST_SKIP returns from SetUp, so the first missing tool is the one named, and the test
      // body does not run.
      if (!FindTool(tool)) GTEST_SKIP() << tool << " is not installed";
    }
  }

  std::string Path(const std::string& name) const { return scratch_.path() + "/" + name; }

  void Write(const std::string& name, const std::string& bytes) const {
    WriteBytes(Path(name), bytes);
  }

  // The tool runs inside the scratch directory, so arguments can be bare file names. ASSERT_EQ
  // needs a function returning void, and its failure leaves only this helper: the calling test
  // goes on.
  void Tool(const std::vector<std::string>& arguments) const {
    ASSERT_EQ(RunTool(arguments, scratch_.path()), 0) << arguments.at(0);
  }

  // Runs the Python script in the scratch directory.
  void Python(const std::string& script) const {
    Write("make.py", script);
    Tool({"python3", "make.py"});
  }

  // Reads the archive made as name through the in-memory platform (in
  // pieces of an odd size) and from its bytes, which must agree.
  DescriptionFile Read(const std::string& name, const ArchiveLimits& limits = {}) const {
    // The archive gets the same neutral path whatever its name was, so the form has to be told
    // from the bytes, not from an extension.
    std::string bytes = FileBytes(Path(name));
    FakePlatform fake;
    fake.SetFile("/files/upload.bin", bytes);
    FaultyPlatform platform(fake);
    // 4093 shares no factor with a power of two, so the ends of the pieces drift across tar's
    // 512-byte blocks and headers get split between reads.
    platform.read_piece = 4093;
    CountingUnpacker unpacker;
    DescriptionFile read = ReadDescriptionFile(platform, "/files/upload.bin", unpacker, limits);
    // Every test that calls Read thereby checks both entry points: they must agree on outcome,
    // member, cut, size and reason.
    EXPECT_EQ(Shown(ReadDescriptionFromBytes(bytes, limits)), Shown(read)) << name;
    // Fails if an archive meant for libarchive is mistaken for ARJ, ARC or ZOO.
    EXPECT_TRUE(unpacker.asked.empty());
    return read;
  }

  // gtest makes a new fixture object for each test, so tests can reuse names such as a.zip without
  // meeting each other's files.
  ScratchDirectory scratch_;
};

TEST_F(DescriptionFileTest, ArchivesInBuild) { EXPECT_TRUE(ArchivesInBuild()); }

// In a.zip and the tars made by the loop, README.TXT comes first, so the reader must also get past
// a member it does not want, by unpacking it where the tar is compressed.
TEST_F(DescriptionFileTest, FindsFileIdDizInEachForm) {
  Write("FILE_ID.DIZ", kDiz);
  Write("README.TXT", "read me\r\n");
  Tool({"zip", "-q", "a.zip", "README.TXT", "FILE_ID.DIZ"});
  Tool({"zip", "-q", "-0", "stored.zip", "FILE_ID.DIZ"});
  Tool({"7z", "a", "-bd", "a.7z", "README.TXT", "FILE_ID.DIZ"});
  Python(R"(
import tarfile
for mode, name in (("w", "a.tar"), ("w:gz", "a.tgz"), ("w:bz2", "a.tar.bz2"),
                   ("w:xz", "a.tar.xz")):
    with tarfile.open(name, mode) as tar:
        tar.add("README.TXT")
        tar.add("FILE_ID.DIZ")
with tarfile.open("dot.tar", "w") as tar:
    tar.add("FILE_ID.DIZ", arcname="./FILE_ID.DIZ")
)");
  for (const char* name :
       {"a.zip", "stored.zip", "a.7z", "a.tar", "a.tgz", "a.tar.bz2", "a.tar.xz", "dot.tar"}) {
    DescriptionFile file = Read(name);
    EXPECT_EQ(file.outcome, DescriptionOutcome::kFound) << name << ": " << Shown(file);
    EXPECT_EQ(file.bytes, kDiz) << name;
    EXPECT_FALSE(file.cut) << name;
    EXPECT_TRUE(file.reason.empty()) << name;
  }
  EXPECT_EQ(Read("a.zip").member, "FILE_ID.DIZ");
  // A leading "./" still counts as the top level, and the member is reported with it, as the
  // archive spells it.
  EXPECT_EQ(Read("dot.tar").member, "./FILE_ID.DIZ");
}

// The lha form of the stored method, -lh0-, with a level 0 header, as no
// Debian tool writes it.
std::string LzhMember(const std::string& name, const std::string& data) {
  // Appends the value low byte first: 0x5A216000 becomes 00 60 21 5A.
  auto le32 = [](std::string& out, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  std::uint16_t crc = 0;  // CRC-16 of the data, polynomial 0xA001, reflected
  for (char c : data) {
    // The cast matters where char is signed: '\xA4' would widen to 0xFFA4 and flip the high byte
    // of the CRC as well. kDiz has such bytes.
    crc ^= static_cast<unsigned char>(c);
    for (int i = 0; i < 8; ++i) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  // Collects what follows the two leading bytes, size and checksum, which can be worked out only
  // once the rest is complete.
  std::string header = "-lh0-";
  le32(header, static_cast<std::uint32_t>(data.size()));  // packed
  le32(header, static_cast<std::uint32_t>(data.size()));  // original
  le32(header, 0x5A216000);                               // DOS time and date
  header += '\x20';                                       // attributes
  header += '\x00';                                       // header level 0
  header += static_cast<char>(name.size());
  header += name;
  header += static_cast<char>(crc & 0xFF);
  header += static_cast<char>(crc >> 8);
  // The checksum is the sum of the header bytes modulo 256, without the size and checksum bytes
  // themselves. The size leaves those two out as well: 22 fixed bytes and the name, so 33 for
  // FILE_ID.DIZ. It is a single byte, which limits a name to 233 characters.
  unsigned sum = 0;
  for (char c : header) sum += static_cast<unsigned char>(c);
  return std::string(1, static_cast<char>(header.size())) + static_cast<char>(sum & 0xFF) + header +
         data;
}

TEST_F(DescriptionFileTest, FindsFileIdDizInAStoredLzhArchive) {
  // The last zero byte stands where the next header's size would be and ends the archive. It is
  // built with a count because the literal "\0" would convert to an empty string.
  Write("a.lzh", LzhMember("README.TXT", "read me\r\n") + LzhMember("FILE_ID.DIZ", kDiz) +
                     std::string(1, '\0'));
  DescriptionFile file = Read("a.lzh");
  EXPECT_EQ(file.outcome, DescriptionOutcome::kFound) << Shown(file);
  EXPECT_EQ(file.member, "FILE_ID.DIZ");
  EXPECT_EQ(file.bytes, kDiz);
}

TEST_F(DescriptionFileTest, TakesDescSdiOnlyWithoutFileIdDizAndInAnyLetterCase) {
  // The C++ literal is raw, so Python sees "sub\\DESC.SDI" and writes a name with one backslash.
  Python(R"(
import zipfile
def make(name, members):
    with zipfile.ZipFile(name, "w", zipfile.ZIP_DEFLATED) as z:
        for member, data in members:
            z.writestr(member, data)
make("sdi.zip", [("README.TXT", "x"), ("DESC.SDI", "sdi text")])
make("both.zip", [("desc.sdi", "sdi text"), ("FILE_ID.DIZ", "diz text"), ("desc.sdi", "2nd")])
make("lower.zip", [("file_id.diz", "lower diz")])
make("mixed.zip", [("Desc.Sdi", "mixed sdi")])
make("neither.zip", [("README.TXT", "x"), ("FILE_ID.TXT", "y"), ("DIZ", "z")])
make("nested.zip", [("sub/FILE_ID.DIZ", "a"), ("sub\\DESC.SDI", "b"), ("sub/", "")])
make("climbing.zip", [("../FILE_ID.DIZ", "a"), ("/FILE_ID.DIZ", "b"), ("C:FILE_ID.DIZ", "c"),
                      ("C:\\FILE_ID.DIZ", "d"), ("..\\DESC.SDI", "e"), ("/DESC.SDI", "f")])
)");
  struct Case {
    const char* archive;
    DescriptionOutcome outcome;
    const char* member;
    const char* bytes;
  };
  // In both.zip the first desc.sdi is read and held back, then FILE_ID.DIZ is returned at once, so
  // the second desc.sdi is never reached. In nested.zip and climbing.zip each file has a wanted
  // last part, and only the path or drive before it rules it out.
  const Case cases[] = {
      {"sdi.zip", DescriptionOutcome::kFound, "DESC.SDI", "sdi text"},
      {"both.zip", DescriptionOutcome::kFound, "FILE_ID.DIZ", "diz text"},
      {"lower.zip", DescriptionOutcome::kFound, "file_id.diz", "lower diz"},
      {"mixed.zip", DescriptionOutcome::kFound, "Desc.Sdi", "mixed sdi"},
      {"neither.zip", DescriptionOutcome::kNoDescription, "", ""},
      {"nested.zip", DescriptionOutcome::kNoDescription, "", ""},
      {"climbing.zip", DescriptionOutcome::kNoDescription, "", ""},
  };
  for (const Case& c : cases) {
    DescriptionFile file = Read(c.archive);
    EXPECT_EQ(file.outcome, c.outcome) << c.archive << ": " << Shown(file);
    EXPECT_EQ(file.member, c.member) << c.archive;
    EXPECT_EQ(file.bytes, c.bytes) << c.archive;
  }
  EXPECT_EQ(Read("neither.zip").reason, "no FILE_ID.DIZ or DESC.SDI in the archive");
}

// All the candidates bear an accepted name in some letter case, so only their kind can rule them
// out. Refused entries are passed over like any other member, hence kNoDescription and not an
// error.
TEST_F(DescriptionFileTest, NeverTakesALinkADirectoryOrADevice) {
  // The hard link points at README.TXT, so following it would yield "the real one". In the zip,
  // system 3 is Unix and the high 16 bits of external_attr are the file mode, where 0o120000 marks
  // a symbolic link. Its target is stored as the member's data, so ignoring the mode would return
  // "/etc/passwd" as the description.
  Python(R"(
import io, tarfile, zipfile
def add(tar, name, kind, link=""):
    info = tarfile.TarInfo(name)
    info.type = kind
    info.linkname = link
    tar.addfile(info)
with tarfile.open("links.tar", "w") as tar:
    data = b"the real one"
    info = tarfile.TarInfo("README.TXT")
    info.size = len(data)
    tar.addfile(info, io.BytesIO(data))
    add(tar, "FILE_ID.DIZ", tarfile.SYMTYPE, "/etc/passwd")
    add(tar, "file_id.diz", tarfile.LNKTYPE, "README.TXT")
    add(tar, "DESC.SDI", tarfile.DIRTYPE)
    add(tar, "desc.sdi", tarfile.CHRTYPE)
    add(tar, "Desc.Sdi", tarfile.FIFOTYPE)
with zipfile.ZipFile("link.zip", "w") as z:
    info = zipfile.ZipInfo("FILE_ID.DIZ")
    info.create_system = 3
    info.external_attr = 0o120777 << 16
    z.writestr(info, "/etc/passwd")
)");
  for (const char* name : {"links.tar", "link.zip"}) {
    DescriptionFile file = Read(name);
    EXPECT_EQ(file.outcome, DescriptionOutcome::kNoDescription) << name << ": " << Shown(file);
  }
}

TEST_F(DescriptionFileTest, KeepsAtMostTheLimitOfADescription) {
  // 70000 is over the default max_text of 65536, so the text is cut there.
  Write("FILE_ID.DIZ", std::string(70000, 'a'));
  // Exactly the default limit: the one byte asked for beyond it finds the end of the member, so
  // cut stays false.
  Write("DESC.SDI", std::string(65536, 'b'));
  Tool({"zip", "-q", "long.zip", "FILE_ID.DIZ"});
  Tool({"zip", "-q", "exact.zip", "DESC.SDI"});
  DescriptionFile file = Read("long.zip");
  EXPECT_EQ(file.outcome, DescriptionOutcome::kFound);
  EXPECT_EQ(file.bytes, std::string(65536, 'a'));
  EXPECT_TRUE(file.cut);
  file = Read("exact.zip");
  EXPECT_EQ(file.bytes, std::string(65536, 'b'));
  EXPECT_FALSE(file.cut);

  ArchiveLimits limits;
  limits.max_text = 10;
  file = Read("long.zip", limits);
  EXPECT_EQ(file.bytes, "aaaaaaaaaa");
  EXPECT_TRUE(file.cut);
  // Even with nothing to keep, the member counts as found, and the one extra byte shows that it
  // had more.
  limits.max_text = 0;
  file = Read("exact.zip", limits);
  EXPECT_EQ(file.outcome, DescriptionOutcome::kFound);
  EXPECT_EQ(file.bytes, "");
  EXPECT_TRUE(file.cut);
}

TEST_F(DescriptionFileTest, ReadsABombNoFurtherThanTheLimit) {
  // A gibibyte of zeros that bzip2 packs into a kilobyte, and a DESC.SDI of
  // a gibibyte before a FILE_ID.DIZ, passed over without being unpacked.
  Python(R"(
import zipfile
chunk = bytes(1 << 20)
with zipfile.ZipFile("bomb.zip", "w", zipfile.ZIP_BZIP2) as z:
    with z.open("FILE_ID.DIZ", "w", force_zip64=True) as member:
        for _ in range(1024):
            member.write(chunk)
with zipfile.ZipFile("before.zip", "w", zipfile.ZIP_DEFLATED, compresslevel=1) as z:
    with z.open("DESC.SDI", "w", force_zip64=True) as member:
        for _ in range(1024):
            member.write(chunk)
    z.writestr("FILE_ID.DIZ", "after the bomb")
)");
  // Started after the Python script, so the time to make the archives is not counted. Each Read
  // below reads its archive twice.
  auto start = std::chrono::steady_clock::now();
  DescriptionFile file = Read("bomb.zip");
  EXPECT_EQ(file.outcome, DescriptionOutcome::kFound) << Shown(file);
  EXPECT_EQ(file.bytes, std::string(65536, '\0'));
  EXPECT_TRUE(file.cut);
  // Makes sure the input really is a bomb: a gibibyte in under 4096 bytes is a ratio above 262144
  // to 1.
  EXPECT_LT(FileBytes(Path("bomb.zip")).size(), 4096u);
  // DESC.SDI is exactly 1 << 30 bytes, no more than the default max_skipped, so that limit would
  // not stop a reader that unpacked it; only the time bound at the end would show it.
  file = Read("before.zip");
  EXPECT_EQ(file.member, "FILE_ID.DIZ") << Shown(file);
  EXPECT_EQ(file.bytes, "after the bomb");
  // Unpacking the gibibytes would take several seconds even unsanitized;
  // this bound only catches a reader that unpacks them.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST_F(DescriptionFileTest, UnpacksOnlySoMuchToPassOverMembers) {
  // In a compressed tar and a solid 7z, the members before the description
  // are unpacked to be passed over; in a zip they are not.
  Write("BIG.DAT", std::string(3 << 20, 'x'));
  Write("FILE_ID.DIZ", kDiz);
  // Of this member 65536 bytes are kept, one more is read to see that it was cut, and PassOver
  // unpacks the other 3080191. All three parts count, which makes 3145728, the same as for
  // BIG.DAT.
  Write("DESC.SDI", std::string(3 << 20, 's'));
  Python(R"(
import tarfile
for name, members in (("big.tgz", ("BIG.DAT", "FILE_ID.DIZ")),
                      ("sdi.tgz", ("DESC.SDI", "FILE_ID.DIZ"))):
    with tarfile.open(name, "w:gz") as tar:
        for member in members:
            tar.add(member)
)");
  // -ms=on puts both members in one solid block. BIG.DAT is 48 times 64 KiB, a whole number, which
  // is the case PassOver unpacks itself instead of leaving it to libarchive.
  Tool({"7z", "a", "-bd", "-ms=on", "big.7z", "BIG.DAT", "FILE_ID.DIZ"});
  Tool({"zip", "-q", "big.zip", "BIG.DAT", "FILE_ID.DIZ"});
  ArchiveLimits limits;
  // Exactly the size of the member in front. The check is for more than the limit, so 3145728
  // bytes still pass and the limit of 3145727 further down fails.
  limits.max_skipped = 3 << 20;
  for (const char* name : {"big.tgz", "sdi.tgz", "big.7z", "big.zip"}) {
    DescriptionFile file = Read(name, limits);
    EXPECT_EQ(file.outcome, DescriptionOutcome::kFound) << name << ": " << Shown(file);
    EXPECT_EQ(file.bytes, kDiz) << name;
  }
  limits.max_skipped = (3 << 20) - 1;
  for (const char* name : {"big.tgz", "sdi.tgz", "big.7z"}) {
    DescriptionFile file = Read(name, limits);
    EXPECT_EQ(file.outcome, DescriptionOutcome::kFailed) << name << ": " << Shown(file);
    EXPECT_EQ(file.reason, "more than 3145727 bytes to unpack before a description") << name;
  }
  // The same limit does not touch a zip, whose members are passed over as stored and add nothing
  // to the count.
  EXPECT_EQ(Read("big.zip", limits).outcome, DescriptionOutcome::kFound);
}

TEST_F(DescriptionFileTest, ReportsTruncatedAndDamagedArchives) {
  // The random bytes hardly compress, so half of a.tgz ends inside the member's data, and the
  // fixed seed gives the same bytes on each run. In a.zip the data starts at offset 41, after a
  // 30-byte header and an 11-byte name, so overwriting bytes 100 to 109 leaves the headers whole
  // and only the CRC can tell.
  Python(R"(
import os, random, tarfile, zipfile
data = bytes(random.Random(1).getrandbits(8) for _ in range(4000))
with open("FILE_ID.DIZ", "wb") as f:
    f.write(data)
with zipfile.ZipFile("a.zip", "w", zipfile.ZIP_STORED) as z:
    z.write("FILE_ID.DIZ")
with tarfile.open("a.tgz", "w:gz") as tar:
    tar.add("FILE_ID.DIZ")
for name in ("a.zip", "a.tgz"):
    with open(name, "rb") as f:
        whole = f.read()
    with open("cut-" + name, "wb") as f:
        f.write(whole[:len(whole) // 2])
with open("a.zip", "rb") as f:
    whole = bytearray(f.read())
whole[100:110] = b"0123456789"
with open("crc.zip", "wb") as f:
    f.write(whole)
)");
  Tool({"7z", "a", "-bd", "a.7z", "FILE_ID.DIZ"});
  std::string seven = FileBytes(Path("a.7z"));
  // A 7z keeps the index of its members at the end, so half of the file has lost it.
  Write("cut-a.7z", seven.substr(0, seven.size() / 2));
  // A local header's signature alone is enough to be recognised as a zip that breaks off, so it is
  // damaged, not kNotArchive.
  Write("PK", "PK\x03\x04");
  for (const char* name : {"cut-a.zip", "cut-a.tgz", "cut-a.7z", "crc.zip", "PK"}) {
    DescriptionFile file = Read(name);
    EXPECT_EQ(file.outcome, DescriptionOutcome::kDamaged) << name << ": " << Shown(file);
    // Only the start is compared, since libarchive's own message may follow it.
    EXPECT_TRUE(file.reason.starts_with("damaged or truncated archive")) << file.reason;
  }
}

TEST_F(DescriptionFileTest, ReportsEncryptedDescriptions) {
  Write("FILE_ID.DIZ", kDiz);
  Tool({"zip", "-q", "-P", "secret", "a.zip", "FILE_ID.DIZ"});
  Tool({"7z", "a", "-bd", "-psecret", "a.7z", "FILE_ID.DIZ"});
  // -mhe=on encrypts the member names too, so the reader fails before it gets a single entry and
  // can only report the archive as a whole. In the other two the name is readable and goes into
  // the reason.
  Tool({"7z", "a", "-bd", "-psecret", "-mhe=on", "headers.7z", "FILE_ID.DIZ"});
  struct Case {
    const char* archive;
    const char* reason;
  };
  const Case cases[] = {
      {"a.zip", "FILE_ID.DIZ is encrypted"},
      {"a.7z", "FILE_ID.DIZ is encrypted"},
      {"headers.7z", "encrypted archive"},
  };
  for (const Case& c : cases) {
    DescriptionFile file = Read(c.archive);
    EXPECT_EQ(file.outcome, DescriptionOutcome::kEncrypted) << c.archive << ": " << Shown(file);
    EXPECT_EQ(file.reason, c.reason) << c.archive;
  }
}

// The description is entry 100001, behind all the others, so the reader must go through every
// header, well within the default of 2000000.
TEST_F(DescriptionFileTest, AHundredThousandEntriesAreBounded) {
  Python(R"(
import zipfile
with zipfile.ZipFile("many.zip", "w", zipfile.ZIP_STORED) as z:
    for i in range(100000):
        z.writestr("F%06d" % i, "")
    z.writestr("FILE_ID.DIZ", "the last")
)");
  DescriptionFile file = Read("many.zip");
  EXPECT_EQ(file.outcome, DescriptionOutcome::kFound) << Shown(file);
  EXPECT_EQ(file.bytes, "the last");
  ArchiveLimits limits;
  // Exactly 1000 entries would still be read; the header of the 1001st is what brings the failure.
  limits.max_entries = 1000;
  file = Read("many.zip", limits);
  EXPECT_EQ(file.outcome, DescriptionOutcome::kFailed);
  EXPECT_EQ(file.reason, "more than 1000 entries");
}

TEST_F(DescriptionFileTest, AFileThatIsNoArchiveIsSaidSo) {
  // The name FILE_ID.DIZ inside plain text must not count for anything. The zeros are fewer than
  // one 512-byte tar block.
  Write("text.txt", "FILE_ID.DIZ\r\nPlain text, no archive at all.\r\n");
  Write("empty", "");
  Write("zeros", std::string(100, '\0'));
  // The gzip layer opens, but what it holds has no archive form. A compression alone does not make
  // an archive, so this is kNotArchive and not damaged.
  Python(R"(
import gzip
with gzip.open("text.gz", "wb") as f:
    f.write(b"Plain text in gzip, no archive.\r\n")
)");
  for (const char* name : {"text.txt", "empty", "zeros", "text.gz"}) {
    DescriptionFile file = Read(name);
    EXPECT_EQ(file.outcome, DescriptionOutcome::kNotArchive) << name << ": " << Shown(file);
    EXPECT_EQ(file.reason, "not an archive") << name;
  }
}

TEST_F(DescriptionFileTest, HandsUnarsFormsToTheUnpacker) {
  FakePlatform platform;
  // The length 8 is given because the literal has a zero byte in fourth place, where a plain C
  // string would end.
  platform.SetFile("up/a.arj",
                   std::string("\x60\xEA\x29\x00\x1E\x0B\x01\x02", 8) + std::string(60, '\0'));
  // The 22-byte end record of an empty zip: a readable archive without entries, so the answer is
  // kNoDescription and not kNotArchive.
  platform.SetFile("up/a.zip", "PK\x05\x06" + std::string(18, '\0'));
  CountingUnpacker unpacker;
  DescriptionFile file = ReadDescriptionFile(platform, "up/a.arj", unpacker, {});
  EXPECT_EQ(file.bytes, "from unar");
  file = ReadDescriptionFile(platform, "up/a.zip", unpacker, {});
  EXPECT_EQ(file.outcome, DescriptionOutcome::kNoDescription) << Shown(file);
  // One request in all: the ARJ file was handed over under the path the caller gave, and the zip
  // was not.
  EXPECT_EQ(unpacker.asked, std::vector<std::string>{"up/a.arj ARJ"});

  // The reader over bytes has no path to give to unar, so the same ARJ bytes are only reported as
  // needing it.
  file = ReadDescriptionFromBytes(platform.Contents("up/a.arj"), {});
  EXPECT_EQ(file.outcome, DescriptionOutcome::kNeedsUnar);
  EXPECT_EQ(file.reason, "ARJ archive: install unar to read its FILE_ID.DIZ");
}

TEST_F(DescriptionFileTest, AFileThatCannotBeReadFails) {
  Write("FILE_ID.DIZ", kDiz);
  Tool({"zip", "-q", "a.zip", "FILE_ID.DIZ"});
  FakePlatform fake;
  // The bytes are those of a good archive, so the failure below can come only from reading them.
  fake.SetFile("a.zip", FileBytes(Path("a.zip")));
  fake.AddDirectory("", "dir");
  FaultyPlatform platform(fake);
  // The file still opens, and the error comes with the first read; a failed open would have the
  // reason "the file cannot be opened".
  platform.unreadable.insert("a.zip");
  CountingUnpacker unpacker;
  struct Case {
    const char* path;
    DescriptionOutcome outcome;
    const char* reason;
  };
  // A directory is kNotArchive, not kFailed: nothing went wrong, it just cannot be an archive.
  const Case cases[] = {
      {"a.zip", DescriptionOutcome::kFailed, "the file cannot be read"},
      {"missing.zip", DescriptionOutcome::kFailed, "the file is not there"},
      {"dir", DescriptionOutcome::kNotArchive, "not a regular file"},
  };
  for (const Case& c : cases) {
    DescriptionFile file = ReadDescriptionFile(platform, c.path, unpacker, {});
    EXPECT_EQ(file.outcome, c.outcome) << c.path << ": " << Shown(file);
    EXPECT_EQ(file.reason, c.reason) << c.path;
  }
}

}  // namespace
}  // namespace tabulon
