// Test support for the output writers: an in-memory OutputFile and a helper
// that returns the bytes a writer put through a TextWriter.
#ifndef TABULON_TESTING_TEST_OUTPUT_H_
#define TABULON_TESTING_TEST_OUTPUT_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "platform/text_file.h"

namespace tabulon {

class StringFile final : public OutputFile {
 public:
  bool Write(std::string_view bytes) override {
    bytes_.append(bytes);
    return true;
  }
  bool Sync() override { return true; }
  bool Close() override {
    ++closes_;
    return true;
  }

  const std::string& Bytes() const { return bytes_; }
  int Closes() const { return closes_; }

 private:
  std::string bytes_;
  int closes_ = 0;
};

// The file's bytes after write(writer) and Finish(). The writer under test
// must not close the file itself.
template <typename WriteFunction>
std::string WrittenBytes(WriteFunction write) {
  StringFile file;
  TextWriter writer(file);
  write(writer);
  if (file.Closes() != 0) return "<closed by the writer>";
  writer.Finish();
  return file.Bytes();
}

// Splits bytes at every CR LF; the text after the last CR LF (normally
// empty) is the last element.
inline std::vector<std::string> SplitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(bytes.substr(start, end - start));
  }
  lines.push_back(bytes.substr(start));
  return lines;
}

}  // namespace tabulon

#endif  // TABULON_TESTING_TEST_OUTPUT_H_
