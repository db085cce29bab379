/* Calls each of the runtime's functions from plain C. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <zorvec_records.h>
#include <zorvecc.h>

#define HERE __FILE__, __LINE__
#define CHECK(condition) check(condition, #condition, __LINE__)

extern Zlong standin_live_blocks(void);
extern Zlong standin_live_objects(void);
extern Zerror ZGetRecZProc(int op, ZprocHandle** handle);

static void check(int holds, const char* text, int line) {
  if (holds) return;
  fprintf(stderr, "%s:%d: failed: %s\n", __FILE__, line, text);
  exit(EXIT_FAILURE);
}

static void checked_tuples(void) {
  Ztuple a, b, c;
  Mcreate_tuple(&a, 2, HERE);
  Mresize_tuple(&a, 3, HERE);
  Mset_i(&a, 1, 0, HERE);
  Mset_d(&a, 2.5, 1, HERE);
  Mset_s(&a, "x", 2, HERE);
  Mcopy_tuple(&a, &b, HERE);
  CHECK(Mlength_tuple(&b, HERE) == 3 && Mget_type(&b, 2, HERE) == ZTYPE_STRING);
  CHECK(Mget_i(&b, 0, HERE) == 1 && Mget_d(&b, 1, HERE) == 2.5);

  Mcreate_tuple_type(&c, 1, ZTYPE_STRING, HERE);
  Mset_s_len(&c, 3, 0, HERE);
  strcpy(Mget_s(&c, 0, HERE), "abc");
  Mattach_tuple(&c, &b, HERE);
  CHECK(strcmp(Mget_s(&b, 0, HERE), "abc") == 0);

  Mreuse_tuple_s(&a, "y", HERE);
  CHECK(strcmp(Mget_s(&a, 0, HERE), "y") == 0);
  Mreuse_tuple_i(&a, 7, HERE);
  Mreuse_tuple_d(&b, 0.5, HERE);
  CHECK(Mget_i(&a, 0, HERE) == 7 && Mget_d(&b, 0, HERE) == 0.5);

  Mcreate_tuple_i(&a, 8, HERE);
  Mcreate_tuple_d(&b, 1.5, HERE);
  Mcreate_tuple_s(&c, "z", HERE);
  CHECK(Mget_i(&a, 0, HERE) == 8 && Mget_d(&b, 0, HERE) == 1.5 && *Mget_s(&c, 0, HERE) == 'z');
  Mdestroy_tuple(&c, HERE);
  CHECK(num_tuple() == 2);
}

static void unchecked_tuples(void) {
  Ztuple a, b, index;
  CHECK(F_create_tuple_type(&a, 6, ZTYPE_MIXED) == ZSUCCESS && F_resize_tuple(&a, 7) == ZSUCCESS);
  F_set_i(&a, 1, 0);
  F_init_i(&a, 2, 1);
  F_set_d(&a, 0.5, 2);
  F_init_d(&a, 1.5, 3);
  CHECK(F_set_s(&a, "set", 4) == ZSUCCESS);
  F_init_s(&a, "init", 5);
  F_init_s_len(&a, 3, 6);
  strcpy(F_get_s(&a, 6), "len");
  CHECK(F_copy_tuple(&a, &b) == ZSUCCESS);
  CHECK(F_get_i(&b, 0) == 1 && F_get_i(&b, 1) == 2);
  CHECK(F_get_d(&b, 2) == 0.5 && F_get_d(&b, 3) == 1.5);
  CHECK(*F_get_s(&b, 4) == 's' && *F_get_s(&b, 5) == 'i' && *F_get_s(&b, 6) == 'l');

  F_reuse_tuple_i(&a, 3);
  F_reuse_tuple_d(&b, 4.5);
  CHECK(F_get_i(&a, 0) == 3 && F_get_d(&b, 0) == 4.5);
  F_reuse_tuple_s(&b, "reused");
  F_create_tuple_i(&index, 1);
  CHECK(F_create_tuple(&a, 2) == ZSUCCESS && replace_elements(&a, &index, &b) == ZSUCCESS);
  CHECK(strcmp(F_get_s(&a, 1), "reused") == 0);
  CHECK(F_destroy_tuple(&b) == ZSUCCESS);

  F_create_tuple_s(&b, "attached");
  F_attach_tuple(&b, &a);
  CHECK(strcmp(F_get_s(&a, 0), "attached") == 0 && F_destroy_tuple(&a) == ZSUCCESS);
  F_create_tuple_d(&a, 2.5);
  CHECK(F_get_d(&a, 0) == 2.5);
}

static ZprocHandle* open_operator(const char* name, Zobject input) {
  ZprocHandle* handle;
  CHECK(ZcPreCall(get_operator_id(name), &handle) == ZSUCCESS);
  CHECK(ZcStoreIO(handle, 1, input) == ZSUCCESS);
  return handle;
}

static void bind_inline(ZprocHandle* handle, int slot) {
  Ztuple* element = &handle->record->out_ctrl_inline[slot];
  memset(element, 0, sizeof *element);
  handle->record->out_ctrl[slot] = element;
}

static Zobject call_frames(void) {
  unsigned char* pixels = CMalloc(3, HERE);
  Zobject image, region;
  Ztuple high, column = {0};
  Zlong area;
  double row;
  char name[16];
  Zerror status;

  ZprocHandle* handle = open_operator("gen_image1", ZOBJECT_OMITTED);
  memcpy(pixels, "\1\5\7", 3);
  ZcStoreICS(handle, 0, "byte");
  ZcStoreICL(handle, 1, 3);
  ZcStoreICL(handle, 2, 1);
  ZcStoreICL(handle, 3, (Zlong)(intptr_t)pixels);
  CHECK(ZcPostCall(handle, ZcStoreOO(handle, 1, &image, ZcCall(handle))) == ZSUCCESS);
  CFree(pixels, HERE);

  handle = open_operator("threshold", image);
  F_create_tuple_i(&high, 7);
  ZcStoreICD(handle, 0, 4.5);
  ZcStoreICT(handle, 1, &high);
  CHECK(ZcPostCall(handle, ZcStoreOO(handle, 1, &region, ZcCall(handle))) == ZSUCCESS);

  handle = open_operator("area_center", region);
  bind_inline(handle, 0);
  bind_inline(handle, 1);
  handle->record->out_ctrl[2] = &column;
  status = ZcStoreOCL(handle, 0, &area, ZcCall(handle));
  status = ZcStoreOCD(handle, 1, &row, status);
  status = ZcStoreOCT(handle, 2, &column, status);
  CHECK(ZcPostCall(handle, status) == ZSUCCESS);
  CHECK(area == 2 && row == 0 && F_get_d(&column, 0) == 1.5);

  handle = open_operator("get_obj_class", region);
  bind_inline(handle, 0);
  CHECK(ZcPostCall(handle, ZcStoreOCS(handle, 0, name, ZcCall(handle))) == ZSUCCESS);
  CHECK(strcmp(name, "region") == 0);

  CHECK(ZcPostCall(NULL, 1234) == 1234);
  CHECK(ZcException(0, ZSUCCESS) == ZSUCCESS);
  CHECK(ZGetRecZProc(get_operator_id("wait_seconds"), &handle) == ZSUCCESS);
  CHECK(ZcErrorHandling(handle, ZSUCCESS) == ZSUCCESS);

  CHECK(clear_obj(region) == ZSUCCESS);
  return image;
}

static void dynamic_calls(Zobject image) {
  const int clear = get_operator_id("clear_obj");
  Ztuple one, count;
  Zobject copy;
  F_create_tuple_i(&one, 1);
  set_in_opar(image, 1);
  set_in_tpar(one, 1);
  set_in_tpar(one, 2);
  set_out_opar(&copy, 1);
  set_out_tpar(&count, 1);
  CHECK(T_call_zorvec("copy_obj") == ZSUCCESS);
  CHECK(T_call_zorvec("count_obj") == ZSUCCESS && F_get_i(&count, 0) == 1);
  CHECK(T_call_zorvec_by_id(clear, &copy, NULL, NULL, NULL) == ZSUCCESS);
  CHECK(T_call_zorvec_by_id(clear, &image, NULL, NULL, NULL) == ZSUCCESS);
}

static void window_stack(void) {
  const Zlong wide = INT64_C(1) << 40;
  window_stack_push(1);
  window_stack_push(wide);
  CHECK(window_stack_is_open() && window_stack_get_active() == wide);
  window_stack_set_active(1);
  CHECK(window_stack_get_active() == 1 && window_stack_pop() == wide);
  window_stack_close_all();
  CHECK(!window_stack_is_open());
}

int main(void) {
  checked_tuples();
  unchecked_tuples();
  dynamic_calls(call_frames());
  window_stack();
  CHECK(standin_live_blocks() == 0 && standin_live_objects() == 0);
  return EXIT_SUCCESS;
}
