// Lines of FILES.BBS that a run takes for entries of files it does not find,
// told apart from listed files that are missing: comment lines, and
// headings that read as prose, a path or box drawing rather than as a file
// name. Only a line whose name no directory holds is asked about, so a line
// that names a file on disk is never a heading.
#ifndef TABULON_FINDINGS_HEADING_H_
#define TABULON_FINDINGS_HEADING_H_

#include <string_view>

namespace tabulon {

// Whether the first word of a line (up to its first blank or tab) makes it
// a comment or a rule rather than a listing: it begins with ";" or holds no
// letter (Latin or code page 866 Cyrillic) and no digit.
bool IsCommentWord(std::string_view word);

// Whether line, whose first word names no file of the area, reads as a
// heading. Its first word is one that no listed name is:
//   - it holds a double quote, "<", ">", "|" or a code page 866 box-drawing
//     or sign byte (0xB0 to 0xDF, 0xF8 to 0xFF), and is no name written in
//     UTF-8 (whose lead bytes are such bytes);
//   - it ends with ".", ",", ":", ";" or "!", as a sentence or a title does;
//   - it is a path that ends with "/" or "\", or a path alone on its line
//     whose last part has no dot: a directory, not a file;
//   - or it has no dot and no wildcard, and either the line goes on with a
//     single blank and another word, as prose does, or nothing follows it on
//     the line; in an area whose files have names without an extension
//     (names_have_extensions false), where such a word may well name a
//     missing file, only prose that ends with ".", "!", "?" or ":" is.
// The caller sets names_have_extensions when every file of the area's
// directories has an extension.
bool ReadsAsHeading(std::string_view line, bool names_have_extensions);

}  // namespace tabulon

#endif  // TABULON_FINDINGS_HEADING_H_
