#pragma once

namespace zorvecc {

// A source position, for a fatal report or for the core's memory checker. The library's own sites
// are fixed labels that users find in their logs; they do not follow the source.
struct Site {
  const char* file;
  int line;
};

constexpr Site runtime_site(int line) { return {"CUtil", line}; }
constexpr Site tuple_string_site(int line) { return {"Zctuple", line}; }

}  // namespace zorvecc
