#include <cstdarg>
#include <cstdio>

#include "common.h"

using namespace standin;

namespace {

const char* text_of(Zerror status) {
  switch (status) {
    case ZSUCCESS: return "no error";
    case ZERR_UNTYPED_ELEMENT: return "a tuple element has no known type";
    case ZERR_INVALID_NODE: return "invalid vector node";
    case ZERR_INVALID_DIMENSION: return "invalid vector dimension";
    case ZERR_CTRL_NOT_ONE_VALUE: return "an output did not receive exactly one value";
    case ZERR_CTRL_WRONG_TYPE: return "an output received a value of another type";
    case ZERR_INVALID_OPERATOR: return "invalid operator index";
    case ZERR_OBJ_NOT_ONE: return "an output did not receive exactly one object";
    case ZERR_OBJ_TARGET_NULL: return "no variable for an output object";
    case kOperatorMissing: return "the stand-in core lacks this operator";
    case kUnknownOperator: return "unknown operator";
    case kOutOfMemory: return "out of memory";
    case kNotABlock: return "not a block of the core's memory";
    case kBlockOverrun: return "written past the end of a block";
    case kBadArgument: return "invalid argument for a function of the core";
    case kWrongType: return "a control value has the wrong type";
    case kWrongValue: return "a control value is out of range";
    case kWrongCount: return "a control parameter has the wrong number of values";
    case kUnknownObject: return "unknown or released object";
    case kWrongClass: return "an object is of the wrong class";
    case kNoSuchWindow: return "no such window on the stack";
    case kMutexMisuse: return "a mutex is used out of turn";
    case kUnknownThread: return "unknown thread";
    case kThreadNotStarted: return "the thread could not be started";
    default: break;
  }
  switch (status / 100 * 100) {
    case ZERR_WRONG_TYPE(0): return "an argument has the wrong type";
    case ZERR_WRONG_VALUE(0): return "an argument has a wrong value";
    case ZERR_WRONG_COUNT(0): return "an argument has the wrong number of values";
    default: return nullptr;
  }
}

Zerror write_text(Zerror status, char* text) {
  const char* known = text_of(status);
  if (known == nullptr) {
    ZSnprintf(text, zorvec::kErrorTextSize, "unknown status %u", status);
    return kBadArgument;
  }
  ZSnprintf(text, zorvec::kErrorTextSize, "%s", known);
  return ZSUCCESS;
}

}  // namespace

Zerror ZErrorMessage(Zerror status, char* text) { return write_text(status, text); }

Zerror ZErrText(Zerror status, char* text) { return write_text(status, text); }

void IOPrintErrorMessageStartupShutdown(const char* message) {
  std::fprintf(stderr, "%s\n", message);
  std::fflush(stderr);
}

int ZSnprintf(char* buffer, std::size_t size, const char* format, ...) {
  va_list values;
  va_start(values, format);
  const int length = std::vsnprintf(buffer, size, format, values);
  va_end(values);
  return length;
}
