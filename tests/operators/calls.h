/* A call from C of every operator name; generate_calls.py writes them. */
#ifndef CALLS_H
#define CALLS_H

#include <zorvec_records.h>
#include <zorvecc.h>

/* A variable of every kind for one parameter. A call uses the one that its signature asks for. */
typedef struct Control {
  Zlong l;
  double d;
  char s[16];
  Ztuple t;
} Control;

typedef struct Arguments {
  Zobject in_obj[ZPROC_MAX_OBJECTS];
  Zobject out_obj[ZPROC_MAX_OBJECTS];
  Control in[ZPROC_MAX_CONTROLS];
  Control out[ZPROC_MAX_CONTROLS];
} Arguments;

typedef void (*AnyFunction)(void);

typedef struct OperatorCall {
  const char* name;
  int index;
  int fast;
  int in_objects;
  int out_objects;
  const char* inputs; /* a letter for each parameter: l, d, s or t */
  const char* outputs;
  Zerror (*call)(Arguments* arguments);
  AnyFunction (*address)(void);
} OperatorCall;

/* Ends with a NULL name. */
extern const OperatorCall kOperatorCalls[];

#endif
