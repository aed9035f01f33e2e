// The archive reader over libarchive: the forms it reads (zip, 7z, rar,
// lha/lzh, cab, iso and tar with its compressions), fed from an
// ArchiveSource, and unar's forms handed to the unpacker.
#include <archive.h>
#include <archive_entry.h>

#include <cerrno>
#include <memory>
#include <optional>
#include <utility>

#include "archive/archive_source.h"
#include "archive/description_file.h"
#include "archive/description_name.h"
#include "archive/description_unpacker.h"
#include "base/decimal.h"

namespace tabulon {
namespace {

constexpr std::size_t kMaxMessage = 200;
#ifdef EFTYPE
constexpr int kWrongFormat = EFTYPE;
#else
constexpr int kWrongFormat = EILSEQ;
#endif

struct ArchiveFree {
  void operator()(struct archive* a) const { archive_read_free(a); }
};
using ArchivePtr = std::unique_ptr<struct archive, ArchiveFree>;

la_ssize_t ReadPiece(struct archive* a, void* data, const void** buffer) {
  std::optional<std::span<const char>> piece = static_cast<ArchiveSource*>(data)->Next();
  if (!piece) {
    archive_set_error(a, EIO, "the file cannot be read");
    return ARCHIVE_FATAL;
  }
  *buffer = piece->data();
  return static_cast<la_ssize_t>(piece->size());
}

la_int64_t SeekTo(struct archive*, void* data, la_int64_t offset, int whence) {
  std::optional<std::int64_t> moved = static_cast<ArchiveSource*>(data)->Seek(offset, whence);
  return moved ? *moved : ARCHIVE_FATAL;
}

// Passes over request bytes by moving the position, which the next read
// catches up with (by reading on, as the platform's files only read).
la_int64_t SkipOver(struct archive*, void* data, la_int64_t request) {
  auto* source = static_cast<ArchiveSource*>(data);
  std::optional<std::int64_t> before = source->Seek(0, 1);
  if (!before || request < 0) return 0;
  std::optional<std::int64_t> after = source->Seek(request, 1);
  return after ? *after - *before : 0;
}

// The compressions of tar that libarchive unpacks itself: one that would
// run an external program (ARCHIVE_WARN) is never enabled.
using FilterSupport = int (*)(struct archive*);
constexpr FilterSupport kFilters[] = {
    archive_read_support_filter_gzip, archive_read_support_filter_bzip2,
    archive_read_support_filter_xz,   archive_read_support_filter_lzma,
    archive_read_support_filter_lzip, archive_read_support_filter_zstd,
    archive_read_support_filter_lz4,  archive_read_support_filter_compress,
};

constexpr FilterSupport kFormats[] = {
    archive_read_support_format_zip,     archive_read_support_format_7zip,
    archive_read_support_format_rar,     archive_read_support_format_rar5,
    archive_read_support_format_lha,     archive_read_support_format_cab,
    archive_read_support_format_iso9660, archive_read_support_format_tar,
};

// A reader of the forms above, or null when one cannot be made.
ArchivePtr NewReader() {
  ArchivePtr a(archive_read_new());
  if (!a) return a;
  for (FilterSupport support : kFilters) {
    ArchivePtr probe(archive_read_new());
    if (probe && support(probe.get()) == ARCHIVE_OK) support(a.get());
  }
  for (FilterSupport support : kFormats) {
    if (support(a.get()) != ARCHIVE_OK) return nullptr;
  }
  return a;
}

std::string Message(struct archive* a) {
  const char* text = archive_error_string(a);
  return text ? PrintableMessage(text, kMaxMessage) : std::string();
}

DescriptionFile Damaged(struct archive* a) {
  std::string message = Message(a);
  return DescriptionReport(DescriptionOutcome::kDamaged,
                           message.empty() ? "damaged or truncated archive"
                                           : "damaged or truncated archive: " + message);
}

DescriptionFile CannotRead() {
  return DescriptionReport(DescriptionOutcome::kFailed, "the file cannot be read");
}

// What a failed call of a, after entries headers were read, came to.
DescriptionFile Failure(struct archive* a, const ArchiveSource& source, std::size_t entries) {
  if (source.Failed()) return CannotRead();
  // No form took the bytes: libarchive says so with the errno of a wrong
  // file format (EILSEQ, where the system has no EFTYPE), as against a
  // compression it knows that breaks off (a truncated .tgz).
  if (entries == 0 && archive_format(a) == 0 && archive_errno(a) == kWrongFormat) {
    return DescriptionReport(DescriptionOutcome::kNotArchive, "not an archive");
  }
  if (archive_read_has_encrypted_entries(a) > 0 && entries == 0) {
    return DescriptionReport(DescriptionOutcome::kEncrypted, "encrypted archive");
  }
  return Damaged(a);
}

// Reads the data of the member just found, at most limits.max_text bytes
// and one more to tell whether it was cut.
DescriptionFile ReadMember(struct archive* a, struct archive_entry* entry,
                           const ArchiveSource& source, std::string member,
                           const ArchiveLimits& limits) {
  if (archive_entry_is_encrypted(entry)) {
    return DescriptionReport(DescriptionOutcome::kEncrypted, member + " is encrypted");
  }
  std::optional<DescriptionFile> file =
      FoundDescription(member, limits.max_text, [a](std::span<char> piece) {
        return static_cast<std::int64_t>(archive_read_data(a, piece.data(), piece.size()));
      });
  if (file) return std::move(*file);
  if (source.Failed()) return CannotRead();
  if (archive_entry_is_encrypted(entry) || archive_read_has_encrypted_entries(a) > 0) {
    return DescriptionReport(DescriptionOutcome::kEncrypted, member + " is encrypted");
  }
  return Damaged(a);
}

// Whether the entry is a regular file of its own: not a directory, a link
// (symbolic or hard) or a device.
bool IsPlainFile(struct archive_entry* entry) {
  return archive_entry_filetype(entry) == AE_IFREG && archive_entry_hardlink(entry) == nullptr &&
         archive_entry_symlink(entry) == nullptr;
}

// Whether passing over an entry's data means unpacking it: in a
// compressed stream (a tar.gz, .tar.bz2, ...) and in a 7z, whose members
// share solid blocks; not where the data is passed over as it is stored
// (zip, lha, cab, a plain tar, an iso image).
bool PassingOverUnpacks(struct archive* a) {
  return archive_filter_count(a) > 1 || archive_format(a) == ARCHIVE_FORMAT_7ZIP;
}

DescriptionFile TooMuchToSkip(const ArchiveLimits& limits) {
  std::string reason = "more than ";
  AppendDecimal(reason, static_cast<std::int64_t>(limits.max_skipped));
  return DescriptionReport(DescriptionOutcome::kFailed,
                           reason + " bytes to unpack before a description");
}

// Passes over the rest of the entry's data by unpacking it here, counting
// what it unpacks into skipped, where that is what libarchive would do
// (and libarchive 3.6's 7z reader can lose its place when it passes over
// a member of a whole number of 64 KiB itself). nullopt when done; the
// report when the data is damaged or more than max_skipped in all.
std::optional<DescriptionFile> PassOver(struct archive* a, struct archive_entry* entry,
                                        const ArchiveSource& source, const ArchiveLimits& limits,
                                        std::uint64_t& skipped) {
  if (!PassingOverUnpacks(a) || archive_entry_is_encrypted(entry)) return std::nullopt;
  char piece[64 * 1024];
  for (;;) {
    la_ssize_t got = archive_read_data(a, piece, sizeof piece);
    if (got == 0) return std::nullopt;
    if (got < 0) {
      if (source.Failed()) return CannotRead();
      return Damaged(a);
    }
    skipped += static_cast<std::uint64_t>(got);
    if (skipped > limits.max_skipped) return TooMuchToSkip(limits);
  }
}

DescriptionFile ReadWithLibarchive(ArchiveSource& source, const ArchiveLimits& limits) {
  ArchivePtr reader = NewReader();
  if (!reader) {
    return DescriptionReport(DescriptionOutcome::kFailed, "the archive reader cannot be made");
  }
  struct archive* a = reader.get();
  archive_read_set_read_callback(a, ReadPiece);
  archive_read_set_seek_callback(a, SeekTo);
  archive_read_set_skip_callback(a, SkipOver);
  archive_read_set_callback_data(a, &source);
  if (archive_read_open1(a) != ARCHIVE_OK) return Failure(a, source, 0);

  std::optional<DescriptionFile> desc_sdi;
  std::size_t entries = 0;
  std::uint64_t skipped = 0;  // bytes of members passed over by unpacking
  for (;;) {
    struct archive_entry* entry = nullptr;
    int status = archive_read_next_header(a, &entry);
    if (status == ARCHIVE_EOF) break;
    if (status < ARCHIVE_WARN) return Failure(a, source, entries);
    if (entries == limits.max_entries) {
      std::string reason = "more than ";
      AppendDecimal(reason, static_cast<std::int64_t>(limits.max_entries));
      return DescriptionReport(DescriptionOutcome::kFailed, reason + " entries");
    }
    ++entries;
    const char* pathname = archive_entry_pathname(entry);
    DescriptionName name = pathname ? DescriptionNameOf(pathname) : DescriptionName::kOther;
    if (name == DescriptionName::kOther || !IsPlainFile(entry) ||
        (name == DescriptionName::kDescSdi && desc_sdi)) {
      if (auto report = PassOver(a, entry, source, limits, skipped)) return std::move(*report);
      continue;
    }
    DescriptionFile read = ReadMember(a, entry, source, pathname, limits);
    bool broken =
        read.outcome == DescriptionOutcome::kDamaged || read.outcome == DescriptionOutcome::kFailed;
    if (name == DescriptionName::kFileIdDiz || broken) return read;
    // What was read of it counts as passed over when a FILE_ID.DIZ follows.
    if (PassingOverUnpacks(a)) skipped += read.bytes.size() + (read.cut ? 1 : 0);
    desc_sdi = std::move(read);
    if (auto report = PassOver(a, entry, source, limits, skipped)) return std::move(*report);
  }
  if (desc_sdi) return std::move(*desc_sdi);
  return NoDescription();
}

}  // namespace

DescriptionFile ReadDescriptionFile(Platform& platform, const std::string& path,
                                    DescriptionUnpacker& unpacker, const ArchiveLimits& limits) {
  OpenedInput opened = platform.OpenInput(path);
  switch (opened.status) {
    case OpenedInput::Status::kOk:
      break;
    case OpenedInput::Status::kMissing:
      return DescriptionReport(DescriptionOutcome::kFailed, "the file is not there");
    case OpenedInput::Status::kCannotOpen:
      return DescriptionReport(DescriptionOutcome::kFailed, "the file cannot be opened");
    case OpenedInput::Status::kNotRegular:
      return DescriptionReport(DescriptionOutcome::kNotArchive, "not a regular file");
  }
  std::unique_ptr<ArchiveSource> source = FileArchiveSource(platform, path, std::move(opened));
  std::optional<std::string> first = FirstBytes(*source, kUnpackerMagicSize);
  if (!first) return CannotRead();
  if (std::optional<UnpackerForm> form = UnpackerFormOf(*first)) {
    source.reset();
    return unpacker.Unpack(path, *form, limits);
  }
  return ReadWithLibarchive(*source, limits);
}

DescriptionFile ReadDescriptionFromBytes(std::string_view archive, const ArchiveLimits& limits) {
  if (std::optional<UnpackerForm> form = UnpackerFormOf(archive.substr(0, kUnpackerMagicSize))) {
    return NeedsUnar(*form);
  }
  std::unique_ptr<ArchiveSource> source = MemoryArchiveSource(archive);
  return ReadWithLibarchive(*source, limits);
}

bool ArchivesInBuild() { return true; }

}  // namespace tabulon
