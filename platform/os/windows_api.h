#pragma once
// <windows.h> for the Windows side of the platform layer. The system's headers define
// macros named like functions of ours (DeleteFile, CopyFile, ReplaceFile, ...), each
// standing for its ANSI or wide variant; they are removed here, and our Windows code
// calls the wide (UTF-16) functions by their full names.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#undef CopyFile
#undef DeleteFile
#undef MoveFile
#undef ReplaceFile
#undef CreateFile
#undef GetMessage
#undef SendMessage
#undef PostMessage
