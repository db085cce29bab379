/*
 * Checks the text and the return value of the printers for tuples, objects and vectors, above all
 * when the buffer is too small. Printing goes through `render`, which supplies a block of the
 * exact size and checks the terminator. The tests move from whole texts to every short size, then
 * to a length that does not fit in an int.
 */
#include <climits>
#include <cstring>
#include <memory>

#include "support/vectors.h"

namespace {

using Rendering = std::pair<std::string, int>;

// Into a heap block of exactly that size, so that a sanitizer sees any step outside it.
template <class T>
Rendering render(int (*print)(char*, Zlong, T), Zlong size, std::type_identity_t<T> subject) {
  // A negative size gets an empty block but is still passed to the printer unchanged.
  const auto bytes = static_cast<std::size_t>(std::max<Zlong>(size, 0));
  const std::unique_ptr<char[]> buffer(new char[bytes]);
  std::memset(buffer.get(), '#', bytes);
  const int result = print(buffer.get(), size, subject);
  // Built by length and not by terminator, so that the search below can find a missing one.
  // `c_str()` then cuts the text at the first null character.
  const std::string all(buffer.get(), bytes);
  EXPECT_TRUE(size < 1 || all.find('\0') != std::string::npos) << "not terminated";
  return {all.c_str(), result};
}

TEST(Render, TuplesShowEachElementByItsType) {
  // `untyped` has elements, but the tuple itself has no type and prints as empty. In `odd` only
  // single elements lose their type: none prints as a dash, an unknown one as t and its number.
  Tuple untyped, odd{1, 2.5, "x", 4, 5};
  F_create_tuple(&untyped, 2);
  static_cast<Zcpar*>(odd.data)[3].type = ZTYPE_NONE;
  static_cast<Zcpar*>(odd.data)[4].type = 16;

  const auto text = [](const Ztuple& tuple) { return render(Zsnprintf_Ztuple, 99, tuple).first; };
  EXPECT_EQ(text(Tuple{}), "[]");
  EXPECT_EQ(text(untyped), "[]");
  EXPECT_EQ(text(Tuple{INT64_MIN, 5}), "[-9223372036854775808,5]");
  // Floats show two significant digits, trailing zeros included, which also tells 1.0 from the
  // integer 1.
  EXPECT_EQ(text(Tuple{1.0, 0.5, 1234.0}), "[1.0,0.50,1.2e+03]");
  EXPECT_EQ(text(Tuple{"100%s"}), "['100%s']");
  EXPECT_EQ(text(odd), "[1,2.5,'x',-,t16]");
}

TEST(Render, ObjectsShowTheirClass) {
  EXPECT_EQ(render(Zsnprintf_Zobject, 99, 0), Rendering("undef_obj", 9));
  EXPECT_EQ(render(Zsnprintf_Zobject, 99, ZOBJECT_EMPTY), Rendering("empty_obj", 9));
  EXPECT_EQ(render(Zsnprintf_Zobject, 99, 12345), Rendering("", 0));
  // Size 5 holds four characters and the terminator. Class names are cut without a marker, and the
  // result is still the full length 6.
  EXPECT_EQ(render(Zsnprintf_Zobject, 5, region()), Rendering("regi", 6));

  const std::string longest(1023, 'c');
  const Script script(Answer{.controls = {{longest.c_str()}}});  // count_obj fails on it
  EXPECT_EQ(render(Zsnprintf_Zobject, 2000, ZOBJECT_EMPTY), Rendering(longest, 1023));
}

TEST(Render, WhatIsNoVectorIsSaidSo) {
  Zlong not_a_node[8] = {};
  // A null handle prints differently from a block that does not hold a vector, which is the next
  // case.
  EXPECT_EQ(render(Zsnprintf_Zvector, 99, nullptr), Rendering("{?}", 3));
  EXPECT_EQ(render(Zsnprintf_Zvector, 4, reinterpret_cast<Zvector>(not_a_node)),
            Rendering("n.a", 4));
}

TEST(Render, ATupleAtEverySize) {
  const Tuple tuple{1, 2, 3, 4, 5, 6};
  // The index is the buffer size. Below 4 there is no room for the marker and its terminator, so
  // the text is simply cut and the result is the true length 13. From 4 on a marked cut adds 3 to
  // the result. At 13 only the closing bracket is missing, and no marker is set.
  const Rendering expected[] = {{"", 13},
                                {"", 13},
                                {"[", 13},
                                {"[1", 13},
                                {"...", 16},
                                {"[...", 16},
                                {"[1...", 16},
                                {"[1,...", 16},
                                {"[1,...", 16},
                                {"[1,2,...", 16},
                                {"[1,2,...", 16},
                                {"[1,2,3,...", 16},
                                {"[1,2,3,...", 16},
                                {"[1,2,3,4,5,6", 13},
                                {"[1,2,3,4,5,6]", 13},
                                {"[1,2,3,4,5,6]", 13}};
  for (Zlong size = 0; size < std::ssize(expected); ++size) {
    EXPECT_EQ(render(Zsnprintf_Ztuple, size, tuple), expected[size]) << size;
  }
  EXPECT_EQ(render(Zsnprintf_Ztuple, INT64_MIN, tuple), Rendering("", 13));
  // A null buffer is allowed with size 0, which makes it a way to ask for the length.
  EXPECT_EQ(Zsnprintf_Ztuple(nullptr, 0, tuple), 13);
}

// At size 9 the first leaf is cut with a marker of its own, which adds to the result.
TEST(Render, AVectorAtEverySize) {
  // The text has 15 characters and needs size 16. Unlike the tuple, the vector is marked as cut
  // even when one character is missing, at size 15.
  const Vector v = tuple_vector(1, {{{0}, {1, 2}}, {{1}, {3}}});
  const Rendering expected[] = {{"", 15},
                                {"", 15},
                                {"t", 15},
                                {"tv", 15},
                                {"...", 19},
                                {"t...", 19},
                                {"tv...", 19},
                                {"tv,...", 19},
                                {"tv,...", 19},
                                {"tv,...", 22},
                                {"tv,...", 19},
                                {"tv,...", 19},
                                {"tv,1{[1,...", 19},
                                {"tv,1{[1,...", 19},
                                {"tv,1{[1,...", 19},
                                {"tv,1{[1,2],...", 19},
                                {"tv,1{[1,2],[3]}", 15},
                                {"tv,1{[1,2],[3]}", 15}};
  for (Zlong size = 0; size < std::ssize(expected); ++size) {
    EXPECT_EQ(render(Zsnprintf_Zvector, size, v), expected[size]) << size;
  }
}

TEST(Render, ACutVectorIsAlwaysTheStartOfItsTextAndSaysSo) {
  const Vector tuples =
      tuple_vector(2, {{{0, 1}, {"a long, long string", 2.5}}, {{2, 0}, {1, 2, 3}}});
  const Vector objects = object_vector(2, {{0, 1}, {2, 0}});
  for (const Zvector v : {tuples.handle, objects.handle}) {
    const std::string whole = text_of(v);
    // Ends at the text length, where the terminator is what no longer fits. Every size in this
    // range is therefore a cut.
    for (Zlong size = 4; size <= std::ssize(whole); ++size) {
      const auto [text, result] = render(Zsnprintf_Zvector, size, v);
      // As the result exceeds the whole length, it also exceeds the size, so a caller can tell a
      // cut from the number alone.
      EXPECT_GT(result, std::ssize(whole));
      ASSERT_TRUE(text.ends_with("...")) << text;
      EXPECT_TRUE(whole.starts_with(text.substr(0, text.size() - 3))) << text;
    }
  }
}

// A real text of this length would take gigabytes, so the tuple names one string many times.
TEST(Render, TheLengthOfAHugeTextDoesNotWrap) {
  std::string piece(std::size_t{1} << 22, 's');
  // 512 strings of 2^22 characters make 2^31, already one more than INT_MAX, and the 513th goes
  // clearly past it. The elements point into `piece`, which must outlive the print.
  std::vector<Zvalue> elements(513, Zvalue{.string = piece.data()});
  const Ztuple tuple{{}, ZTYPE_STRING, 513, 513, 0, elements.data()};
  EXPECT_EQ(render(Zsnprintf_Ztuple, 8, tuple), Rendering("['ss...", INT_MAX));
}

}  // namespace
