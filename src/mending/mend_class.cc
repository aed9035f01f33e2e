/*
 * Answers questions about the mend classes from one constant table of names, defaults and help
 * lines. NameOf indexes it by the enum's value, while the other lookups walk it from the top.
 */
#include "mending/mend_class.h"

#include <string>

namespace tabulon {
namespace {

// Rows must stand in the order of the enum, or NameOf returns another class's name. MendClassSet
// has one bit per class in a single byte, which leaves room for eight rows.
constexpr std::array<MendClassInfo, kMendClasses> kTable{{
    {MendClass::kEarlyDescription, "early-description", true,
     "a description moved to the 14th byte, its bytes kept"},
    {MendClass::kDialect, "dialect", true,
     "another dialect's continuation mark replaced by LongDescSequence"},
    {MendClass::kUtf8, "utf8", true, "UTF-8 text converted to code page 866"},
    {MendClass::kCut, "cut", true,
     "a description line that DescLineLen cuts wrapped onto continuation lines"},
    {MendClass::kMissing, "missing", false,
     "the entry of a file that no directory holds removed, with its continuation lines"},
    {MendClass::kDuplicate, "duplicate", false,
     "the later entry of a name listed twice removed, with its continuation lines"},
    {MendClass::kAdd, "add", false,
     "an entry for each file no line lists, described by its FILE_ID.DIZ (as --add)"},
}};

}  // namespace

std::span<const MendClassInfo> MendClassTable() { return kTable; }

std::string_view NameOf(MendClass id) { return kTable[static_cast<std::size_t>(id)].name; }

// The match is exact, case included: "cut" is found, "Cut" gives nullopt.
std::optional<MendClass> MendClassNamed(std::string_view name) {
  for (const MendClassInfo& info : kTable) {
    if (info.name == name) return info.id;
  }
  return std::nullopt;
}

MendClassSet MendClassSet::Defaults() {
  MendClassSet set;
  for (const MendClassInfo& info : kTable) {
    if (info.by_default) set.Add(info.id);
  }
  return set;
}

std::string MendClassSet::Names() const {
  std::string names;
  // Walking the table makes the order of adding irrelevant: kCut added before kDialect still gives
  // "dialect, cut".
  for (const MendClassInfo& info : kTable) {
    if (!Has(info.id)) continue;
    if (!names.empty()) names += ", ";
    names += info.name;
  }
  return names;
}

}  // namespace tabulon
