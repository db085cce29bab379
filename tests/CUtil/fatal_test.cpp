// Everything in the runtime that ends the process, with its exact message.
#include "support/core.h"

#define HERE "client.c", 12

namespace {

Ztuple fresh;
Ztuple one = {{.integer = 5}, ZTYPE_INTEGER, 1, 0, 0, &one};
Ztuple real = {{.real = 0.5}, ZTYPE_REAL, 1, 0, 0, &real};
Ztuple text = {{.string = const_cast<char*>("a")}, ZTYPE_STRING, 1, 0, 0, &text};
Ztuple corrupt = {{}, ZTYPE_INTEGER, -5'000'000'000, 0, 0, &corrupt};

struct Case {
  void (*misuse)();
  const char* text;
  const char* failing = "";  // a function of the core
  const char* location = "file =  client.c, line = 12";
};

// clang-format off
const Case kCases[] = {
  {[] { Mcreate_tuple(nullptr, -1, HERE); }, "wrong tuple length in create_tuple; current=-1"},
  {[] { Mcreate_tuple(nullptr, 1, HERE); }, "tuple is NULL pointer in create_tuple"},
  {[] { Mcreate_tuple(&fresh, 2, HERE); }, "create_tuple failed", "ZctCreateElem"},
  {[] { Mcreate_tuple_type(&fresh, 2, 9, HERE); }, "wrong tuple type in create_tuple"},
  {[] { Mcreate_tuple_type(&fresh, 2, -1, HERE); }, "wrong tuple type in create_tuple"},
  {[] { Mcreate_tuple_type(&fresh, 1, 1, HERE); }, "create_tuple failed", "ZctCreateElem"},
  {[] { Mcreate_tuple_i(nullptr, 1, HERE); }, "tuple is NULL pointer in create_tuple_i"},
  {[] { Mcreate_tuple_d(nullptr, 1, HERE); }, "tuple is NULL pointer in create_tuple_d"},
  {[] { Mcreate_tuple_s(nullptr, "", HERE); }, "tuple is NULL pointer in create_tuple_s"},
  {[] { Mreuse_tuple_d(&one, 1, HERE); }, "Clearing element array failed failed", "ZctClearElem"},
  {[] { Mresize_tuple(&corrupt, -1, HERE); }, "wrong tuple length in resize_tuple; current=-5000000000"},
  {[] { Mresize_tuple(&one, -2, HERE); }, "wrong parameter new_length in resize_tuple: -2"},
  {[] { Mresize_tuple(&one, INT64_MAX, HERE); }, "Resizing of a tuple failed"},
  {[] { Mcopy_tuple(&corrupt, nullptr, HERE); }, "wrong tuple length in copy_tuple; current=-5000000000"},
  {[] { Mcopy_tuple(&one, nullptr, HERE); }, "tuple is NULL pointer in copy_tuple"},
  {[] { Mcopy_tuple(&one, &fresh, HERE); }, "Copying of a tuple failed", "ZctCopyElem"},
  {[] { Mattach_tuple(&corrupt, nullptr, HERE); }, "wrong length of src tuple in attach_tuple; current=-5000000000"},
  {[] { Mattach_tuple(&one, nullptr, HERE); }, "dest tuple is NULL pointer in attach_tuple"},
  {[] { Mattach_tuple(&one, &fresh, HERE); }, "Attaching of a tuple failed", "ZctClearElem"},
  {[] { Mdestroy_tuple(&corrupt, HERE); }, "wrong tuple length in destroy_tuple; current=-5000000000"},
  {[] { Mdestroy_tuple(&one, HERE); }, "Destroying of a tuple failed", "ZctClearElem"},
  {[] { Mlength_tuple(&corrupt, HERE); }, "wrong tuple length in length_tuple; current=-5000000000"},

  {[] { Mset_i(&one, 7, 1, HERE); }, "wrong index for tuple (set_i); length=1,index=1"},
  {[] { Mset_d(&one, 7, -1, HERE); }, "internal error: idx < 0 in set_d"},
  {[] { Mset_s(&one, "", 5'000'000'000, HERE); }, "wrong index for tuple (set_s); length=1,index=5000000000"},
  {[] { Mset_i(&real, 7, 0, HERE); }, "out of memory", "ZctSetL"},
  {[] { Mset_d(&one, 7, 0, HERE); }, "out of memory", "ZctSetD"},
  {[] { Mset_s(&one, "", 0, HERE); }, "out of memory", "ZctSetS"},
  {[] { Mset_s_len(&fresh, 1, 0, HERE); }, "wrong index for tuple (set_s); length=0,index=0"},
  {[] { Mset_s_len(&one, 1, 0, HERE); }, "wrong tuple type"},
  {[] { Mset_s_len(&text, -1, 0, HERE); }, "wrong string length in set_s_len; current=-1"},
  {[] { Mset_s_len(&text, INT64_MAX, 0, HERE); }, "out of memory", "", "file =  CUtil, line = 203"},
  {[] { F_init_s_len(&text, INT64_MAX, 0); }, "out of memory", "", "file =  CUtil, line = 203"},
  {[] { Mget_i(&fresh, 0, HERE); }, "wrong index for tuple (get_i); length=0,index=0"},
  {[] { Mget_d(&one, -1, HERE); }, "internal error: idx < 0 in get_d"},
  {[] { Mget_s(&one, 2, HERE); }, "wrong index for tuple (get_s); length=1,index=2"},
  {[] { Mget_type(&one, 1, HERE); }, "wrong index for tuple (get_type); length=1,index=1"},
  {[] { Mget_i(&real, 0, HERE); }, "wrong type in get_i "},
  {[] { Mget_d(&text, 0, HERE); }, "wrong type in get_d"},
  {[] { Mget_s(&one, 0, HERE); }, "wrong type in get_s"},

  {[] { CMalloc(1, HERE); }, "out of memory", "ZXAlloc", "file =  CUtil, line = 203"},
  {[] { CFree(CMalloc(1, HERE), HERE); }, "out of memory", "ZXFree"},
  {[] { CFree(CMalloc(1, HERE), "", 12); }, "out of memory", "ZXFree", ""},
  {[] { CFree(CMalloc(1, HERE), nullptr, 12); }, "out of memory", "ZXFree", ""},

  {[] { set_in_tpar(one, 21); }, "wrong value for parameterindex in set_in_tpar", "", "file =  CUtil, line = 969"},
  {[] { set_out_tpar(&one, 0); }, "wrong value for parameterindex in set_out_tpar", "", "file =  CUtil, line = 984"},
  {[] { set_in_opar(0, 10); }, "wrong value for parameterindex in set_in_opar", "", "file =  CUtil, line = 999"},
  {[] { set_out_opar(nullptr, 10); }, "wrong value for parameterindex in set_out_opar", "", "file =  CUtil, line = 1014"},

  {[] { window_stack_push(1); }, "Error in window_stack_push()", "ZWindowStackPush", "file =  CUtil, line = 1506"},
  {[] { window_stack_pop(); }, "Error in window_stack_pop()", "", "file =  CUtil, line = 1521"},
  {[] { window_stack_get_active(); }, "Error in window_stack_get_active()", "", "file =  CUtil, line = 1537"},
  {[] { window_stack_set_active(1); }, "Error in window_stack_set_active()", "", "file =  CUtil, line = 1552"},
  {[] { window_stack_is_open(); }, "Error in window_stack_is_open()", "ZWindowStackIsOpen", "file =  CUtil, line = 1567"},
  {[] { window_stack_close_all(); }, "Error in window_stack_close_all()", "ZWindowStackCloseAll", "file =  CUtil, line = 1582"},
};
// clang-format on

TEST(Fatal, MisuseEndsTheProcessWithItsMessage) {
  for (const Case& c : kCases) {
    Spy spy;
    spy.fail(c.failing);
    EXPECT_ENDS(c.misuse(), std::string("Fatal error in Zorvec/C: ") + c.text + "\n" + c.location);
  }
}

TEST(Fatal, ALongFileNameIsCut) {
  const std::string file(2000, 'f');
  EXPECT_ENDS(Mset_s_len(&one, 1, 0, file.c_str(), 12),
              "Fatal error in Zorvec/C: wrong tuple type\n" + ("file =  " + file).substr(0, 511));
}

TEST(Fatal, TheCheckWordTurnsOperatorFailuresIntoTheEndOfTheProcess) {
  standin_set_check_word(0x20);
  Zlong count;
  EXPECT_OK(count_obj(ZOBJECT_EMPTY, &count));

  EXPECT_ENDS(clear_all_shape_models(),
              "the stand-in core lacks this operator in operator clear_all_shape_models");
  EXPECT_ENDS(count_obj(12345, &count), "unknown or released object in operator count_obj");
  EXPECT_ENDS(
      tuple_union(1, 2, &count),
      "ZORVEC error #9001: 'the stand-in core lacks this operator' in operator 'tuple_union'");
  EXPECT_ENDS((Spy().fail("ZCreateZProc"), count_obj(ZOBJECT_EMPTY, &count)),
              "Could not create a new operator instance :\n  out of memory\n");
  EXPECT_ENDS((Spy().fail("ZDeleteZProc"), count_obj(12345, &count)),
              "out of memory in operator count_obj");

  const Script script(Answer{.controls = {{1, 2}}});
  EXPECT_ENDS(tuple_union(1, 2, &count),
              "ZORVEC error #7001: 'an output did not receive exactly one value' in operator "
              "'tuple_union'");
}

TEST(Fatal, OtherBitsOfTheCheckWordDoNot) {
  standin_set_check_word(~0x20u);
  EXPECT_EQ(clear_all_shape_models(), standin::kOperatorMissing);
  EXPECT_EQ(wait_seconds(1), standin::kOperatorMissing);
}

TEST(Fatal, TheFastPathWithoutARecordEndsTheProcessWhateverTheCheckWord) {
  EXPECT_ENDS((Spy().fail("ZGetRecZProc"), wait_seconds(1)),
              "ZORVEC error #9003: 'out of memory' in operator 'wait_seconds'");
}

TEST(Fatal, TheFastPathReturnsWhenTheCoreHasNoText) {
  constexpr Zerror kWithoutText = 54321;
  Ztuple untouched = garbage_tuple();
  Spy spy;
  spy.fail("ZGetRecZProc", kWithoutText);
  EXPECT_EQ(T_tuple_add(one, one, &untouched), kWithoutText);
  EXPECT_EQ(spy.functions(), Names{"ZGetRecZProc"});
  EXPECT_TRUE(is_garbage(untouched));
  EXPECT_EQ(ZcException(0, kWithoutText), standin::kBadArgument);

  standin_set_check_word(0x20);
  spy.fail("CCallZProc", kWithoutText);
  EXPECT_EQ(wait_seconds(1), standin::kBadArgument);
}

}  // namespace
