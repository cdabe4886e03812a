# Settings shared by the plug-in and every target that compiles JUCE modules of its own.

# Debian's JUCE has its bundled zlib, libpng and libjpeg removed: link the system's.
find_package(PkgConfig REQUIRED)
pkg_check_modules(TALLOWMERE_SYSTEM_IMAGE_LIBS REQUIRED IMPORTED_TARGET zlib libpng libjpeg)

# Module options every JUCE build of this project uses.
set(TALLOWMERE_JUCE_DEFINITIONS
    JUCE_WEB_BROWSER=0
    JUCE_USE_CURL=0
    JUCE_USE_FLAC=0
    JUCE_USE_OGGVORBIS=0
    JUCE_USE_MP3AUDIOFORMAT=0
    JUCE_USE_LAME_AUDIO_FORMAT=0
    JUCE_USE_WINDOWS_MEDIA_FORMAT=0
    JUCE_DISPLAY_SPLASH_SCREEN=0
    JUCE_VST3_CAN_REPLACE_VST2=0)

# Strict warnings for the project's own sources only; JUCE's code keeps its own flags.
# Floating-point contraction is off so that results match the written arithmetic exactly.
function(tallowmere_strict_sources)
    set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS
        "-Wall;-Wextra;-Wpedantic;-Wshadow;-Wconversion;-Wsign-conversion;-Wnon-virtual-dtor;-Woverloaded-virtual;-Werror;-ffp-contract=off")
endfunction()

# The project's own source files, shared by the plug-in and the in-process tests.
file(GLOB TALLOWMERE_PROCESSOR_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/processor/*.cpp")
file(GLOB TALLOWMERE_EDITOR_SOURCES CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/editor/*.cpp")

# Links an in-process executable (unit tests, benchmarks) against the plug-in's shared code, with
# the include paths and definitions that code was compiled with.
function(tallowmere_use_plugin_code target)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:Tallowmere,INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:Tallowmere,COMPILE_DEFINITIONS>)
    target_link_libraries(${target} PRIVATE Tallowmere)
endfunction()
