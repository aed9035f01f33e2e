// The three files of a set as bytes, the input of every reader of set/ and
// of every front end over it.
#ifndef TABULON_SET_SET_BYTES_H_
#define TABULON_SET_SET_BYTES_H_

#include <string_view>

namespace tabulon {

// The raw bytes of the three files of a set.
struct SetBytes {
  std::string_view names;
  std::string_view pages;
  std::string_view descriptions;
};

}  // namespace tabulon

#endif  // TABULON_SET_SET_BYTES_H_
