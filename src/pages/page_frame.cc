#include "pages/page_frame.h"

#include <array>
#include <cstddef>

#include "pages/html_policy_hash.h"

namespace tabulon {
namespace {

constexpr std::string_view kFrameStyle =
    "body{margin:1em 2ch;background:#000;color:#aaa;"
    "font:15px/1.25 \"DejaVu Sans Mono\",\"Liberation Mono\",Consolas,monospace}\n"
    "h1{margin:0;font-size:1.4em;font-weight:normal;color:#fff;overflow-wrap:anywhere}\n"
    "p{margin:.4em 0}\n"
    "time{white-space:nowrap}\n"
    "nav a{text-decoration:underline}\n";

constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

std::string TwoDigits(int value) {
  std::string text = value >= 0 && value < 10 ? "0" : "";
  text += std::to_string(value);
  return text;
}

std::string Pad4(int value) {
  std::string text = std::to_string(value);
  return value >= 0 && text.size() < 4 ? std::string(4 - text.size(), '0') + text : text;
}

}  // namespace

std::string TimeElement(const LocalTime& time) {
  std::string month = time.month >= 1 && time.month <= 12
                          ? std::string(kMonths[static_cast<std::size_t>(time.month - 1)])
                          : TwoDigits(time.month);
  std::string clock = TwoDigits(time.hour) + ":" + TwoDigits(time.minute);
  return "<time datetime=\"" + Pad4(time.year) + "-" + TwoDigits(time.month) + "-" +
         TwoDigits(time.day) + "T" + clock + "\">" + TwoDigits(time.day) + "-" + month + "-" +
         Pad4(time.year) + " " + clock + "</time>";
}

namespace {

std::string HashSource(std::string_view text) {
  std::array<unsigned char, 32> digest = Sha256(text);
  return "'sha256-" +
         Base64(std::string_view(reinterpret_cast<const char*>(digest.data()), digest.size())) +
         "'";
}

}  // namespace

std::string_view FrameStyle() { return kFrameStyle; }

std::string PageHead(std::string_view title_html, std::string_view style, std::string_view script,
                     std::string_view links) {
  std::string head =
      "<!DOCTYPE html>\n"
      "<html>\n"
      "<head>\n"
      "<meta charset=\"utf-8\">\n"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src " +
      HashSource(style) + "; script-src " + (script.empty() ? "'none'" : HashSource(script)) +
      "; base-uri 'none'; form-action 'none'\">\n"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
      "<title>";
  head += title_html;
  head += "</title>\n";
  head += links;
  head += "<style>";
  head += style;
  head += "</style>\n</head>\n<body>\n";
  return head;
}

}  // namespace tabulon
