/* Finds the bright part of an image and measures it, in simple mode and in tuple mode. */
#include <inttypes.h>
#include <stdio.h>
#include <stdlib.h>
#include <zorvecc.h>

#define HERE __FILE__, __LINE__

enum { WIDTH = 64, HEIGHT = 48 };

static void check(Zerror status) {
  if (status == ZSUCCESS) return;
  fprintf(stderr, "failed with status %" PRIu32 "\n", status);
  exit(EXIT_FAILURE);
}

/* A bright rectangle on a dark ground. */
static Zobject make_image(void) {
  unsigned char pixels[HEIGHT][WIDTH] = {{0}};
  Zobject image;
  for (int row = 10; row < 20; ++row) {
    for (int column = 20; column < 50; ++column) pixels[row][column] = 200;
  }
  check(gen_image1(&image, "byte", WIDTH, HEIGHT, (Zlong)(intptr_t)pixels));
  return image;
}

static void measure_in_simple_mode(Zobject image) {
  Zobject region;
  Zlong area;
  double row, column;
  check(threshold(image, &region, 128, 255));
  check(area_center(region, &area, &row, &column));
  printf("simple mode: area %" PRId64 ", centre (%.1f, %.1f)\n", area, row, column);
  check(clear_obj(region));
}

static void measure_in_tuple_mode(Zobject image) {
  Zobject region;
  Ztuple low, high, area, row, column;
  Mcreate_tuple_i(&low, 128, HERE);
  Mcreate_tuple_i(&high, 255, HERE);
  check(T_threshold(image, &region, low, high));
  check(T_area_center(region, &area, &row, &column));
  printf("tuple mode:  area %" PRId64 ", centre (%.1f, %.1f)\n", Mget_i(&area, 0, HERE),
         Mget_d(&row, 0, HERE), Mget_d(&column, 0, HERE));

  Mdestroy_tuple(&low, HERE);
  Mdestroy_tuple(&high, HERE);
  Mdestroy_tuple(&area, HERE);
  Mdestroy_tuple(&row, HERE);
  Mdestroy_tuple(&column, HERE);
  check(clear_obj(region));
}

int main(void) {
  const Zobject image = make_image();
  Zlong count;
  Zerror status;
  measure_in_simple_mode(image);
  measure_in_tuple_mode(image);
  check(clear_obj(image));

  /* A call that fails returns its status and gives its outputs their failure values. */
  status = count_obj(image, &count);
  if (status != ZSUCCESS) {
    printf("counting a released image: status %" PRIu32 ", count %" PRId64 "\n", status, count);
  }
  return EXIT_SUCCESS;
}
