// The library's compiler-specific attributes (GCC and Clang).
#pragma once

// For the success road of an operator call. Unoptimised builds keep these as functions, so that a
// debugger can step through them.
#ifdef __OPTIMIZE__
#define ZORVECC_INLINE __attribute__((always_inline)) inline
#else
#define ZORVECC_INLINE inline
#endif

// For failures and rare conversions, which all wrappers share.
#define ZORVECC_COLD __attribute__((cold, noinline))

// Defines `name` as a second name of a C function of this file, with the same address.
#define ZORVECC_ALIAS(name, function) \
  extern "C" decltype(function) name __attribute__((alias(#function)))
