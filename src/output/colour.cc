#include "output/colour.h"

#include <cstdio>

namespace tabulon {
namespace {

std::string Escape(char lead, std::int32_t colour) {
  char text[16];
  int length = std::snprintf(text, sizeof text, "%c%02d", lead, static_cast<int>(colour));
  return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace

std::string ColourCode(std::int32_t colour) { return Escape('\\', colour); }

std::string BackColourCode(std::int32_t colour) { return Escape('%', colour); }

void AppendColourCode(std::string& text, std::int32_t colour) { text += ColourCode(colour); }

}  // namespace tabulon
