# Every setting that the Windows cross-build with Debian's mingw-w64 needs, kept in one place.
# Included by the top-level CMakeLists.txt right after project() when the toolchain is MinGW
# (cmake/toolchains/x86_64-w64-mingw32.cmake); scripts/prepare-windows-deps.sh prepares the
# folder it reads (TALLOWMERE_WINDOWS_DEPS), scripts/build-windows.sh runs the whole build.
include_guard(GLOBAL)

set(TALLOWMERE_WINDOWS_DEPS "${CMAKE_CURRENT_LIST_DIR}/../.deps-windows" CACHE PATH
    "Folder prepared by scripts/prepare-windows-deps.sh")
get_filename_component(TALLOWMERE_WINDOWS_DEPS "${TALLOWMERE_WINDOWS_DEPS}" ABSOLUTE)
# The Windows copy of JUCE (Debian's source with the project's patches/juce-windows/); these
# normal variables win over the top-level cache entries. The benchmarks are not cross-built, and
# tests/ adds the Windows module's own tests (tests/windows/) in place of the Linux ones.
set(TALLOWMERE_JUCE_DIR "${TALLOWMERE_WINDOWS_DEPS}/juce-8")
set(TALLOWMERE_BUILD_BENCHMARKS OFF)
set(tallowmere_mingw_headers "${TALLOWMERE_WINDOWS_DEPS}/mingw-w64-12/include")
set(tallowmere_windows_prefix "${TALLOWMERE_WINDOWS_DEPS}/prefix")
foreach(required IN ITEMS "${TALLOWMERE_JUCE_DIR}/CMakeLists.txt" "${tallowmere_mingw_headers}/d2d1_3.h"
                          "${tallowmere_windows_prefix}/lib/libpng16.a")
    if(NOT EXISTS "${required}")
        message(FATAL_ERROR "${required} is missing: run scripts/prepare-windows-deps.sh")
    endif()
endforeach()

# Release only: a MinGW Debug link of JUCE takes over ten minutes.
if(NOT CMAKE_BUILD_TYPE)
    set(CMAKE_BUILD_TYPE Release CACHE STRING "Build type" FORCE)
elseif(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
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
    if(NOT "SHELL:-isystem ${tallowmere_mingw_headers}" IN_LIST tallowmere_${lang}_search_path)
        message(FATAL_ERROR "No mingw-w64 header folder among ${CMAKE_${lang}_IMPLICIT_INCLUDE_DIRECTORIES}")
    endif()
    add_compile_options("$<$<COMPILE_LANGUAGE:${lang}>:-nostdinc;${tallowmere_${lang}_search_path}>")
endforeach()

# Windows 10 1607 APIs for the mingw-w64 headers (JUCE itself sets _WIN32_WINNT and WINVER to
# Windows 10, but mingw-w64 gates the newer DPI and Direct2D declarations on NTDDI_VERSION),
# sections beyond the COFF limit of 32767 in JUCE's large translation units, and the project's
# shims for what MSVC provides and mingw-w64 does not. JUCE names its system libraries with
# MSVC's #pragma comment (lib), which GCC ignores (they are linked below), so that warning is off.
add_compile_definitions(NTDDI_VERSION=0x0A000002)
add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:-Wa,-mbig-obj;-Wno-unknown-pragmas;SHELL:-include ${CMAKE_SOURCE_DIR}/builds/windows/MinGWCompat.h>")

# The module must import system DLLs only: the C++ runtime and winpthread are linked in.
add_link_options(-static -static-libgcc -static-libstdc++)

# Debian's JUCE has its bundled zlib, libpng and libjpeg removed; pkg-config finds the cross-built
# static ones in the prefix.
set(ENV{TALLOWMERE_WINDOWS_PREFIX} "${tallowmere_windows_prefix}")
list(PREPEND CMAKE_FIND_ROOT_PATH "${tallowmere_windows_prefix}")
set(PKG_CONFIG_EXECUTABLE "${CMAKE_CURRENT_LIST_DIR}/toolchains/x86_64-w64-mingw32-pkg-config")

# JUCE's generated resource file includes this one in place of its own version block. windres
# hands its definitions to the preprocessor through a second shell, hence the doubled escapes.
set(tallowmere_rc_file "${CMAKE_BINARY_DIR}/windows/TallowmereVersion.rc")
string(APPEND CMAKE_RC_FLAGS " -DJUCE_USER_DEFINED_RC_FILE=\\\\\\\"${tallowmere_rc_file}\\\\\\\"")

# The module's own Windows parts, added once the top-level CMakeLists.txt has declared the
# plug-in targets.
function(tallowmere_configure_windows_module)
    set(windows_dir "${CMAKE_SOURCE_DIR}/builds/windows")

    # The version resource and manifest go into the module itself through JUCE's resource
    # library (a resource in the shared-code library would be dropped by the linker).
    foreach(property IN ITEMS COMPANY_NAME COMPANY_COPYRIGHT PRODUCT_NAME DESCRIPTION VERSION)
        get_target_property(TALLOWMERE_RC_${property} Tallowmere JUCE_${property})
    endforeach()
    string(REPLACE "." "," TALLOWMERE_RC_FILE_VERSION "${TALLOWMERE_RC_VERSION}.0")
    set(TALLOWMERE_RC_MANIFEST "${windows_dir}/Tallowmere.manifest")
    configure_file("${windows_dir}/TallowmereVersion.rc.in" "${tallowmere_rc_file}" @ONLY)

    # The .def file names the module "Tallowmere.dll" in its export table.
    target_sources(Tallowmere_VST3 PRIVATE "${windows_dir}/Tallowmere.def")
    target_link_options(Tallowmere_VST3 PRIVATE -s)

    # What JUCE's Windows code links (MSVC finds these through #pragma comment (lib), MinGW does
    # not), and zlib again after libpng.
    target_link_libraries(Tallowmere PUBLIC
        "${tallowmere_windows_prefix}/lib/libz.a"
        kernel32 user32 gdi32 comdlg32 advapi32 shell32 ole32 oleaut32 uuid comctl32 imm32
        shlwapi version winmm wininet ws2_32 dwmapi dbghelp d2d1 dwrite dxgi d3d11 dcomp dxguid
        setupapi winspool uxtheme sapi)

    # JUCE's moduleinfo helper has a wmain entry point; it runs under Wine after the link.
    if(TARGET juce_vst3_helper)
        target_link_options(juce_vst3_helper PRIVATE -municode)
    endif()
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL tallowmere_configure_windows_module)
