// SHA-256 (FIPS 180-4) and Base64 (RFC 4648), for the hashes that a page's
// Content-Security-Policy gives its own inline style and script.
#ifndef TABULON_PAGES_HTML_POLICY_HASH_H_
#define TABULON_PAGES_HTML_POLICY_HASH_H_

#include <array>
#include <string>
#include <string_view>

namespace tabulon {

// The 32-byte digest of bytes.
std::array<unsigned char, 32> Sha256(std::string_view bytes);

// bytes in Base64 with the standard alphabet and "=" padding.
std::string Base64(std::string_view bytes);

}  // namespace tabulon

#endif  // TABULON_PAGES_HTML_POLICY_HASH_H_
