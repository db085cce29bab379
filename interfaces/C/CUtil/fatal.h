// The ways in which the library ends the process.
#pragma once

#include "CUtil/compiler.h"
#include "CUtil/site.h"
#include "zorvec_imports.h"

namespace zorvecc {

// A message for the core's output. What does not fit is cut.
class Message {
 public:
  template <class... Values>
  explicit Message(const char* format, Values... values) {
    ZSnprintf(text_, sizeof text_, format, values...);
  }

  const char* text() const { return text_; }

 private:
  char text_[1024] = "";
};

// The core's full message for a status.
class CoreMessage {
 public:
  explicit CoreMessage(Zerror status) { ZErrorMessage(status, text_); }

  const char* text() const { return text_; }

 private:
  char text_[zorvec::kErrorTextSize] = "";
};

// Hands the message to the core's output and exits with code 1.
[[noreturn]] ZORVECC_COLD void end_process(const Message& message);

// The same for misuse that a function has no way to return. A site without a file is left out.
[[noreturn]] ZORVECC_COLD void fatal(Site site, const char* text);

// The same with the core's text for a status.
[[noreturn]] ZORVECC_COLD void fatal_status(Site site, Zerror status);

// The same with values for the text's placeholders.
[[noreturn]] ZORVECC_COLD void fatal(Site site, const char* format, auto first, auto... more) {
  fatal(site, Message(format, first, more...).text());
}

inline void require(bool condition, Site site, const char* text) {
  if (!condition) fatal(site, text);
}

}  // namespace zorvecc
