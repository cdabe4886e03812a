# Every setting that the Windows cross-build with Debian's mingw-w64 needs, kept in one place.
# Included by the top-level CMakeLists.txt before JUCE is added, when the toolchain is MinGW
# (cmake/toolchains/x86_64-w64-mingw32.cmake); scripts/prepare-windows-deps.sh prepares the
# folder it reads (TALLOWMERE_WINDOWS_DEPS).
include_guard(GLOBAL)

set(TALLOWMERE_WINDOWS_DEPS "${CMAKE_CURRENT_LIST_DIR}/../.deps-windows" CACHE PATH
    "Folder prepared by scripts/prepare-windows-deps.sh")
get_filename_component(TALLOWMERE_WINDOWS_DEPS "${TALLOWMERE_WINDOWS_DEPS}" ABSOLUTE)
set(TALLOWMERE_JUCE_DIR "${TALLOWMERE_WINDOWS_DEPS}/juce-8")
set(tallowmere_mingw_headers "${TALLOWMERE_WINDOWS_DEPS}/mingw-w64-12/include")
set(tallowmere_windows_prefix "${TALLOWMERE_WINDOWS_DEPS}/prefix")
foreach(required IN ITEMS "${TALLOWMERE_JUCE_DIR}/CMakeLists.txt" "${tallowmere_mingw_headers}/d2d1_3.h"
                          "${tallowmere_windows_prefix}/lib/libpng16.a")
    if(NOT EXISTS "${required}")
        message(FATAL_ERROR "${required} is missing: run scripts/prepare-windows-deps.sh")
    endif()
endforeach()

if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
    message(FATAL_ERROR "The Windows build is Release only (CMAKE_BUILD_TYPE=Release)")
endif()

# JUCE 8 draws through Direct2D and DirectWrite and reaches UI Automation; Debian 12's mingw-w64
# 10 headers lack d2d1_2.h, d2d1_3.h and most UI Automation interfaces. The same compiler search
# order is kept with Debian 13's mingw-w64 12 headers in place of the installed ones (the import
# libraries and the C runtime stay those of mingw-w64 10).
foreach(lang IN ITEMS C CXX)
    set(tallowmere_${lang}_search_path)
    foreach(dir IN LISTS CMAKE_${lang}_IMPLICIT_INCLUDE_DIRECTORIES)
        if(dir MATCHES "/x86_64-w64-mingw32/include$")
            set(dir "${tallowmere_mingw_headers}")
        endif()
        list(APPEND tallowmere_${lang}_search_path "SHELL:-isystem ${dir}")
    endforeach()
    add_compile_options("$<$<COMPILE_LANGUAGE:${lang}>:-nostdinc;${tallowmere_${lang}_search_path}>")
endforeach()

# Windows 10 1607 APIs (JUCE's per-monitor DPI and Direct2D 1.1+ code), sections beyond the
# COFF limit of 32767 in JUCE's large translation units, and the project's shims for what
# MSVC provides and mingw-w64 does not.
add_compile_definitions(NTDDI_VERSION=0x0A000002 _WIN32_WINNT=0x0A00 WINVER=0x0A00 UNICODE _UNICODE
    # the Windows Media reader needs SDK error codes that mingw-w64 lacks; the plug-in reads no files
    JUCE_USE_WINDOWS_MEDIA_FORMAT=0)
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Wa,-mbig-obj;SHELL:-include ${CMAKE_CURRENT_LIST_DIR}/../builds/windows/MinGWCompat.h>")

# The module must import system DLLs only: the C++ runtime and winpthread are linked in.
add_link_options(-static -static-libgcc -static-libstdc++)

# What JUCE's Windows code links (MSVC finds these through #pragma comment(lib), MinGW does not).
set(TALLOWMERE_WINDOWS_SYSTEM_LIBRARIES
    kernel32 user32 gdi32 comdlg32 advapi32 shell32 ole32 oleaut32 uuid comctl32 imm32 shlwapi
    version winmm wininet ws2_32 dwmapi dbghelp d2d1 dwrite dxgi d3d11 dcomp dxguid setupapi
    winspool uxtheme sapi)

# Debian's JUCE has its bundled zlib, libpng and libjpeg removed: link the cross-built ones.
set(TALLOWMERE_WINDOWS_IMAGE_LIBRARIES
    "${tallowmere_windows_prefix}/lib/libpng16.a"
    "${tallowmere_windows_prefix}/lib/libjpeg.a"
    "${tallowmere_windows_prefix}/lib/libz.a")
include_directories(SYSTEM "${tallowmere_windows_prefix}/include")
