#include "catalogue.h"

#include "common.h"

using namespace standin;

namespace {

OperatorInfo info(int op) {
  return ZOpIdIsValid(op) ? kCatalogue[op] : OperatorInfo{"?", 0, 0, 0, 0};
}

}  // namespace

Zerror ZFindProcNumber(ZprocHandle* handle, const char* name, int* op) {
  RETURN_IF_INTERCEPTED(handle);
  const int found = name != nullptr ? index_of(name) : -1;
  if (found < 0) return kUnknownOperator;
  *op = found;
  return ZSUCCESS;
}

bool ZOpIdIsValid(int op) { return op >= 0 && op < std::ssize(kCatalogue); }

const char* ZOIGet_LogicalName(int op) { return info(op).name.data(); }

int ZOIGet_NumInpObjPar(int op) { return info(op).in_objects; }

int ZOIGet_NumOutpObjPar(int op) { return info(op).out_objects; }

int ZOIGet_NumInpCtrlPar(int op) { return info(op).inputs; }

int ZOIGet_NumOutpCtrlPar(int op) { return info(op).outputs; }
