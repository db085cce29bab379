/* How the library's functions are declared. */
#ifndef ZORVECC_API_H
#define ZORVECC_API_H

#ifdef __cplusplus
/* Unmangled names let C and C++ callers link to the same functions. */
#define ZORVECC_LINKAGE extern "C"
#else
#define ZORVECC_LINKAGE extern
#endif

#if defined(_WIN32) && !defined(ZORVECC_BUILDING)
#define ZORVECC_API ZORVECC_LINKAGE __declspec(dllimport)
#elif !defined(_WIN32) && defined(__GNUC__)
/* Keeps the functions exported even when the library is built with hidden visibility. */
#define ZORVECC_API ZORVECC_LINKAGE __attribute__((visibility("default")))
#else
#define ZORVECC_API ZORVECC_LINKAGE
#endif

#endif
