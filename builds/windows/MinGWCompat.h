// Force-included into every C++ file of the Windows cross-build (cmake/MinGW.cmake): what JUCE's
// Windows code takes from MSVC and mingw-w64 does not give in the same way.
#pragma once

// JUCE sets its word-size macro for Windows only under MSVC; without it pointer_sized_int would
// be 32 bits wide.
#if defined (_WIN64) && ! defined (JUCE_64BIT)
 #define JUCE_64BIT 1
#endif

// MSVC's headers bring in the C string functions that JUCE's headers call; libstdc++'s do not.
#ifdef __cplusplus
 #include <cstring>
#endif

// MSVC declares __cpuid and the other compiler intrinsics without an include; mingw-w64 keeps
// them in <intrin.h>.
#include <intrin.h>

// libjpeg declares no boolean of its own on Windows once <rpcndr.h> has one, so JUCE's loader
// finds none in the namespace it wraps libjpeg in; this is the same type that <rpcndr.h> gives.
#ifdef __cplusplus
namespace juce::jpeglibNamespace
{
    typedef unsigned char boolean;
}
#endif
