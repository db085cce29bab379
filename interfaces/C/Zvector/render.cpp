#include "zorvecc/render.h"

#include <algorithm>
#include <cinttypes>
#include <climits>
#include <cstring>

#include "Zvector/node.h"
#include "zorvec_tuples.h"
#include "zorvecc/operators/objects.h"

using namespace zorvecc;

namespace {

// get_obj_class takes no size, so this is as generous as the core's other texts.
constexpr std::size_t kClassNameSize = 1024;

// A text printed piece by piece into a buffer. Its length counts on where the buffer ends.
class Text {
 public:
  Text(char* buffer, Zlong size)
      : buffer_(buffer), size_(buffer != nullptr ? std::max<Zlong>(size, 0) : 0) {}

  int result() const { return static_cast<int>(std::min<Zlong>(length_, INT_MAX)); }

  void print(const char* format, auto... values) {
    const Text room = rest();
    const int length =
        ZSnprintf(room.buffer_, static_cast<std::size_t>(room.size_), format, values...);
    length_ += length >= 0 ? length : INT_MAX;  // a piece too long for ZSnprintf to count
  }

  // A part with a cut of its own is printed into rest(), and then counted with append().
  Text rest() const {
    return length_ < size_ ? Text(buffer_ + length_, size_ - length_) : Text(buffer_, 0);
  }
  void append(const Text& part) { length_ += part.length_; }

  // Ends a text that was cut with a marker, after its last comma if it has one. Returns whether it
  // did: a small buffer has no room for that.
  bool mark_if_cut() {
    static constexpr char kMarker[] = "...";
    constexpr Zlong kMarkerSize = sizeof kMarker;
    if (length_ < size_ || size_ < kMarkerSize) return false;
    char* latest = buffer_ + (size_ - kMarkerSize);
    *latest = '\0';
    char* comma = std::strrchr(buffer_, ',');
    std::memcpy(comma != nullptr ? comma + 1 : latest, kMarker, sizeof kMarker);
    length_ += kMarkerSize;
    return true;
  }

 private:
  char* buffer_;
  Zlong size_;
  Zlong length_ = 0;
};

void print_object(Text& text, Zobject object) {
  if (object == ZOBJECT_UNDEFINED) return text.print("undef_obj");
  Zlong count = -1;
  count_obj(object, &count);
  if (count == 0) return text.print("empty_obj");
  char name[kClassNameSize] = "";
  get_obj_class(object, name);
  text.print("%s", name);
}

void print_element(Text& text, const char* prefix, Zcpar element) {
  switch (element.type) {
    case ZTYPE_NONE: return text.print("%s-", prefix);
    case ZTYPE_INTEGER: return text.print("%s%" PRId64, prefix, element.value.integer);
    case ZTYPE_REAL: return text.print("%s%#.2g", prefix, element.value.real);
    case ZTYPE_STRING: return text.print("%s'%s'", prefix, element.value.string);
    default: return text.print("%st%d", prefix, static_cast<int>(element.type));
  }
}

void print_tuple(Text& whole, const Ztuple& tuple) {
  Text text = whole.rest();
  text.print("[");
  if (zorvec::is_typed(tuple.type)) {
    for (Zlong j = 0; j < tuple.count; ++j) {
      print_element(text, j == 0 ? "" : ",", zorvec::element_at(tuple, j));
    }
  }
  if (tuple.count < 1 || !text.mark_if_cut()) text.print("]");
  whole.append(text);
}

void snprintf_vector_node(Text& text, ZvectorNode* node) {
  if (node == nullptr) return text.print("{?}");
  if (node->tag == ZVECTOR_OBJECT_LEAF) return print_object(text, object_of(node));
  if (node->tag == ZVECTOR_TUPLE_LEAF) return print_tuple(text, tuple_of(node));
  if (!is_inner(node)) return text.print("n.a.");
  text.print("{");
  for (Zlong i = 0; i < as_inner(node).length; ++i) {
    if (i > 0) text.print(",");
    snprintf_vector_node(text, as_inner(node).elems[i]);
  }
  text.print("}");
}

}  // namespace

int Zsnprintf_Zvector(char* buffer, Zlong size, Zvector vector) {
  Text text(buffer, size);
  if (vector != nullptr && is_inner(vector)) {
    text.print("%s,%" PRId64, vector->tag == ZVECTOR_TUPLE ? "tv" : "ov", dim_of(vector));
    snprintf_vector_node(text, vector);
    text.mark_if_cut();
  } else {
    text.print(vector == nullptr ? "{?}" : "n.a.");
  }
  return text.result();
}

int Zsnprintf_Ztuple(char* buffer, Zlong size, Ztuple tuple) {
  Text text(buffer, size);
  print_tuple(text, tuple);
  return text.result();
}

int Zsnprintf_Zobject(char* buffer, Zlong size, Zobject object) {
  Text text(buffer, size);
  print_object(text, object);
  return text.result();
}
