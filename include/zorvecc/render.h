/* Short texts for people to read.
 *
 * As with snprintf, at most `size` bytes are written, terminating zero included, and a result of
 * `size` or more means that the text was cut. A cut vector or tuple ends in "..." if there is room,
 * and the result is then a little above the complete length; but a tuple's text that loses only its
 * closing bracket has no "...", and the result equals the size. It never exceeds INT_MAX. */
#ifndef ZORVECC_RENDER_H
#define ZORVECC_RENDER_H

#include "api.h"
#include "types.h"
#include "vector.h"

/* As in tv,2{{[1,2],[3]},{['a']}} or ov,1{image}. Takes no lock. */
ZORVECC_API int Zsnprintf_Zvector(char* buffer, Zlong size, Zvector vector);

/* As in [1,2.5,'x'], with two significant digits for reals. */
ZORVECC_API int Zsnprintf_Ztuple(char* buffer, Zlong size, Ztuple tuple);

/* The object's class, undef_obj or empty_obj; nothing if the class cannot be read. */
ZORVECC_API int Zsnprintf_Zobject(char* buffer, Zlong size, Zobject object);

#endif
