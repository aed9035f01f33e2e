// How the audit's report shows the bytes it quotes. The report is UTF-8 for
// the sysop's terminal or log: code page 866 text is shown as the characters
// it stands for, any other byte that is no printable ASCII as [XX].
#ifndef TABULON_FINDINGS_REPORT_TEXT_H_
#define TABULON_FINDINGS_REPORT_TEXT_H_

#include <string>
#include <string_view>

namespace tabulon {

// Code page 866 bytes shown readably, without quotes.
std::string Readable(std::string_view cp866);

// Bytes that are UTF-8 shown as they are, in double quotes: each valid
// sequence of two or more bytes and printable ASCII as itself, every other
// byte as [XX].
std::string QuoteUtf8(std::string_view utf8);

// The end of a fix that tabulon-mend can do: "; or run tabulon-mend
// --only CLASS".
std::string MendSuggestion(std::string_view class_name);

// A directory of the area as the report names it: "." for the current one.
std::string ShowDirectory(const std::string& directory);

// A count in words up to ten, in digits above: "one blank", "two tabs",
// "33 blanks".
std::string Counted(std::size_t count, std::string_view one, std::string_view many);

// The bytes of a text that a suggested control-file line holds, counted so
// that blanks and tabs can be told: "33 blanks", "two tabs", "3 blanks and
// "|"". Other bytes are quoted as QuoteBytes quotes them.
std::string CountedBytes(std::string_view text);

}  // namespace tabulon

#endif  // TABULON_FINDINGS_REPORT_TEXT_H_
