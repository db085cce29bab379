#pragma once

#include <vector>

#include "common.h"
#include "objects.h"

namespace standin {

// One operator call: what lies behind a handle of ZCreateZProc or ZGetRecZProc.
struct Instance : ZprocHandle, Counted {
  struct InputObject {
    Zobject key = ZOBJECT_UNDEFINED;
    SharedObject object;
  };

  Instance(int op_index, bool is_lent, std::uint32_t check);

  void add_output_object(int number, Zobject key);

  const int op;
  const bool lent;
  bool succeeded = false;  // the operator itself, whatever became of its outputs
  ZprocRecord own_record{};
  ZprocInstanceState own_state{};
  ZprocSettings own_settings;
  InputObject in_objects[ZPROC_MAX_OBJECTS + 1];
  std::vector<Zobject> out_keys[ZPROC_MAX_OBJECTS + 1];
};

// Runs the instance's operator, if the stand-in has it.
Zerror run_operator(Instance& instance);

}  // namespace standin
