# Checks the Windows module file itself against the values the plug-in must publish: the name in
# its export table, its exports, the DLLs it imports, its version resource and its manifest.
# cmake -DMODULE=<Tallowmere.vst3> -DOBJDUMP=<objdump> -DWINDRES=<windres> -P CheckModuleFile.cmake
cmake_minimum_required(VERSION 3.22)

set(expected_module_name "Tallowmere.dll")
set(expected_exports ExitDll GetPluginFactory InitDll)

# What Windows itself provides; anything else (the C++ runtime, winpthread, zlib...) must be linked in.
set(system_dlls
    advapi32 comctl32 comdlg32 d2d1 d3d11 dbghelp dcomp dwmapi dwrite dxgi gdi32 imm32 kernel32
    msvcrt ole32 oleaut32 sapi setupapi shell32 shlwapi user32 uxtheme version wininet winmm
    winspool.drv ws2_32)

# The version resource as windres writes it back (zero fixed fields, such as the product version
# 0.0.0.0 and the flags, are left out); @ANY@ stands for the legal notice, whose text is free.
set(expected_version_resource [=[
1 VERSIONINFO
FILEVERSION 1, 3, 0, 0
BEGIN
BLOCK "StringFileInfo"
BEGIN
BLOCK "040904E4"
BEGIN
VALUE "CompanyName", "Marrowby"
VALUE "LegalCopyright", @ANY@
VALUE "FileDescription", "Tallowmere"
VALUE "FileVersion", "1.3.0"
VALUE "ProductName", "Tallowmere"
VALUE "ProductVersion", "1.3.0"
END
END
BLOCK "VarFileInfo"
BEGIN
VALUE "Translation", 0x409, 1252
END
END
]=])

set(expected_manifest_parts
    [=[<requestedExecutionLevel level="asInvoker" uiAccess="false"/>]=]
    [=[name="Microsoft.Windows.Common-Controls" version="6.0.0.0"]=])

set(failures "")
macro(fail message)
    string(APPEND failures "  ${message}\n")
endmacro()

execute_process(COMMAND "${OBJDUMP}" -p "${MODULE}" OUTPUT_VARIABLE headers RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "${OBJDUMP} cannot read ${MODULE}")
endif()

if(NOT headers MATCHES "\nName[ \t]+[0-9a-fA-F]+ ([^\n]+)\n")
    fail("no module name in the export table")
elseif(NOT CMAKE_MATCH_1 STREQUAL expected_module_name)
    fail("module name in the export table is '${CMAKE_MATCH_1}', not '${expected_module_name}'")
endif()

string(REGEX MATCHALL "\n[ \t]+\\[ *[0-9]+\\] [A-Za-z_][A-Za-z0-9_]*" export_lines "${headers}")
set(exports "")
foreach(line IN LISTS export_lines)
    string(REGEX REPLACE ".*\\] " "" name "${line}")
    list(APPEND exports "${name}")
endforeach()
list(SORT exports)
if(NOT exports STREQUAL expected_exports)
    fail("exports are '${exports}', not '${expected_exports}'")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" import_lines "${headers}")
if(NOT import_lines)
    fail("no imported DLLs found")
endif()
foreach(line IN LISTS import_lines)
    string(REPLACE "DLL Name: " "" dll "${line}")
    string(TOLOWER "${dll}" dll)
    string(REGEX REPLACE "\\.dll$" "" dll "${dll}")
    if(NOT dll IN_LIST system_dlls)
        fail("imports ${line}, which is not a Windows system DLL")
    endif()
endforeach()

execute_process(COMMAND "${WINDRES}" -i "${MODULE}" -O rc
    OUTPUT_VARIABLE resources ERROR_VARIABLE windres_errors RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    fail("no resources: ${windres_errors}")
endif()

string(REGEX MATCHALL "VERSIONINFO" version_resources "${resources}")
list(LENGTH version_resources count)
if(NOT count EQUAL 1)
    fail("${count} version resources instead of one")
endif()

if(NOT resources MATCHES "\n(1 VERSIONINFO\n.*\nEND\n)")
    fail("no version resource 1")
else()
    string(REGEX REPLACE "\n[ \t]+" "\n" version_resource "${CMAKE_MATCH_1}")
    string(REGEX REPLACE "\nEND\n\n.*" "\nEND\n" version_resource "${version_resource}")
    string(REGEX REPLACE "(VALUE \"LegalCopyright\", )\"[^\n]+\"\n" "\\1@ANY@\n" version_resource "${version_resource}")
    if(NOT version_resource STREQUAL expected_version_resource)
        fail("version resource differs:\n${version_resource}")
    endif()
endif()

if(NOT resources MATCHES "\n2 24 [^\n]*\nBEGIN\n([^\n]*\n)+END")
    fail("no manifest as resource 2")
else()
    string(REGEX REPLACE "\n[ \t]*\"" "" manifest "${CMAKE_MATCH_0}")
    string(REPLACE "\\n\"" "" manifest "${manifest}")
    string(REPLACE "\"\"" "\"" manifest "${manifest}")
    string(REGEX REPLACE "[ \t]+" " " manifest "${manifest}")
    foreach(part IN LISTS expected_manifest_parts)
        string(FIND "${manifest}" "${part}" position)
        if(position EQUAL -1)
            fail("manifest lacks ${part}")
        endif()
    endforeach()
endif()

if(failures)
    message(FATAL_ERROR "${MODULE}:\n${failures}")
endif()
message(STATUS "module name, exports, imports, version resource and manifest as expected")
