/* Measures four bands of gray values at once, and collects the results in a vector. */
#include <inttypes.h>
#include <stdio.h>
#include <stdlib.h>
#include <zorvecc.h>

/* Four bands of 64 cover the gray values 0 to 255. */
enum { BANDS = 4, BAND_WIDTH = 64, SIDE = 16 };
/* The last name in each list is the number of parameters, as the indices start at 0. */
enum { IN_IMAGE, IN_BAND, NUM_INPUTS };
enum { OUT_AREA, NUM_OUTPUTS };

static void check(Zerror status) {
  if (status == ZSUCCESS) return;
  fprintf(stderr, "failed with status %" PRIu32 "\n", status);
  exit(EXIT_FAILURE);
}

/* Runs in a thread of the core. The inputs are the record's; what is stored is copied. */
static Zerror measure_band(KelpthreadRecord* record) {
  Zobject *image, region;
  Ztuple *band, area;
  double low;
  check(get_kelpthread_iop(record, IN_IMAGE, &image));
  check(get_kelpthread_icp(record, IN_BAND, &band));

  /* Band 1 gives 64, so the limits are 64 and 127. The 1 taken off keeps the band clear of the
     next one, which starts at 128. */
  low = F_get_d(band, 0) * BAND_WIDTH;
  check(threshold(*image, &region, low, low + BAND_WIDTH - 1));
  /* Only the area is wanted, and the NULL outputs leave no row or column tuple to release. */
  check(T_area_center(region, &area, NULL, NULL));
  check(store_kelpthread_ocp(record, OUT_AREA, area));

  check(F_destroy_tuple(&area));
  check(clear_obj(region));
  return exit_kelpthread(record);
}

int main(void) {
  unsigned char pixels[SIDE * SIDE];
  Zobject image;
  Zvector areas;
  KelpthreadContext context;
  Ztuple ids[BANDS] = {0};
  char text[100];

  /* The largest value is 15 * 15 = 225, which fits an unsigned char. */
  for (int i = 0; i < SIDE * SIDE; ++i) pixels[i] = (unsigned char)((i / SIDE) * (i % SIDE));
  check(gen_image1(&image, "byte", SIDE, SIDE, (Zlong)(intptr_t)pixels));
  check(V_create_tuple_vector(1, &areas));
  check(create_kelpthread_context(&context));

  for (int i = 0; i < BANDS; ++i) {
    KelpthreadRecord* record;
    Ztuple band; /* the input, and the output's position in the vector */
    F_create_tuple_i(&band, i);
    check(create_kelpthread(context, measure_band, NUM_INPUTS, NUM_OUTPUTS, &record));
    check(set_kelpthread_iop(record, IN_IMAGE, image));
    check(set_kelpthread_icp(record, IN_BAND, band));
    /* The band number is also the position, so each area lands in its own place whichever thread
       finishes first. */
    check(bind_kelpthread_ovp(record, OUT_AREA, 0, &areas, band));
    check(par_start_kelpthread(record, &ids[i]));
    check(F_destroy_tuple(&band));
  }
  /* Joining in a loop of its own lets all the bands run at once. It must finish before the vector
     is printed, because the threads write into it. */
  for (int i = 0; i < BANDS; ++i) {
    check(T_par_join_kelpthread(ids[i]));
    check(F_destroy_tuple(&ids[i]));
  }

  Zsnprintf_Zvector(text, sizeof text, areas);
  printf("pixels in each band: %s\n", text);

  check(clear_kelpthread_context(context));
  check(V_destroy_vector(areas));
  check(clear_obj(image));
  return EXIT_SUCCESS;
}
