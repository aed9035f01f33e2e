/*
 * Translates between code pages and their names by searching one constant table, so both
 * directions agree on the spelling.
 */
#include "diz/code_page.h"

#include <array>

#include "base/ascii_fold.h"

namespace tabulon {
namespace {

struct PageName {
  DizCodePage page;
  std::string_view name;
};
constexpr std::array<PageName, 5> kNames{{{DizCodePage::kCp866, "cp866"},
                                          {DizCodePage::kCp437, "cp437"},
                                          {DizCodePage::kCp1251, "cp1251"},
                                          {DizCodePage::kKoi8R, "koi8-r"},
                                          {DizCodePage::kUtf8, "utf-8"}}};

}  // namespace

std::optional<DizCodePage> DizCodePageNamed(std::string_view name) {
  for (const PageName& entry : kNames) {
    // Only letter case may differ: "KOI8-R" matches, "koi8" does not.
    if (EqualAsciiFolded(entry.name, name)) return entry.page;
  }
  return std::nullopt;
}

std::string_view NameOf(DizCodePage page) {
  for (const PageName& entry : kNames) {
    if (entry.page == page) return entry.name;
  }
  // Reached only by a value with no row in kNames: a new enumerator needs a row there, or it is
  // named "cp866".
  return "cp866";
}

}  // namespace tabulon
