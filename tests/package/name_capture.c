/* A client's own function that happens to be called copy_obj must not get the library's calls. */
#include <stdlib.h>
#include <zorvecc.h>

Zerror copy_obj(Zobject in_obj1, Zobject* out_obj1, Zlong in1, Zlong in2) {
  (void)in_obj1, (void)out_obj1, (void)in1, (void)in2;
  exit(EXIT_FAILURE);
}

int main(void) {
  Zvector vector = NULL;
  Ztuple path;
  F_create_tuple_i(&path, 0);
  return V_create_obj_vector(1, &vector) != ZSUCCESS ||
         V_set_vector_obj(ZOBJECT_EMPTY, vector, path) != ZSUCCESS ||
         V_destroy_vector(vector) != ZSUCCESS;
}
