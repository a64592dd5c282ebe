#pragma once
// Silencing one false warning of one compiler on the lines where it is reported, never for a
// whole build. Every use carries a comment that says why the warning is false there.
//
//   VARKEL_GCC_WARNING_OFF("-Wrestrict")
//   ... the lines g++ warns about ...
//   VARKEL_GCC_WARNING_ON
//
// Several warnings on the same lines take one OFF each and as many ONs. The g++ forms are empty
// for clang (which would not know every g++ warning), and the other way round.

#define VARKEL_PRAGMA(text) _Pragma(#text)

#if defined(__GNUC__) && !defined(__clang__)
#define VARKEL_GCC_WARNING_OFF(warning) VARKEL_PRAGMA(GCC diagnostic push) VARKEL_PRAGMA(GCC diagnostic ignored warning)
#define VARKEL_GCC_WARNING_ON VARKEL_PRAGMA(GCC diagnostic pop)
#else
#define VARKEL_GCC_WARNING_OFF(warning)
#define VARKEL_GCC_WARNING_ON
#endif

#if defined(__clang__)
#define VARKEL_CLANG_WARNING_OFF(warning) \
  VARKEL_PRAGMA(clang diagnostic push) VARKEL_PRAGMA(clang diagnostic ignored warning)
#define VARKEL_CLANG_WARNING_ON VARKEL_PRAGMA(clang diagnostic pop)
#else
#define VARKEL_CLANG_WARNING_OFF(warning)
#define VARKEL_CLANG_WARNING_ON
#endif
