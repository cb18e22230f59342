# Compiles the executable's Windows resources with windres, decompiles the result and checks
# what Windows will read from it: the icon group, the version block and the manifest.
#
# cmake -DWINDRES=<windres> -DPREPROCESSOR=<C compiler> -DSOURCE=<app.rc> -DWORK_DIR=<dir>
#       -P windows_resources.cmake

cmake_minimum_required(VERSION 3.16)

foreach(variable WINDRES PREPROCESSOR SOURCE WORK_DIR)
    if(NOT DEFINED ${variable})
        message(FATAL_ERROR "${variable} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")
set(compiled "${WORK_DIR}/app.res")
set(decompiled "${WORK_DIR}/app-decompiled.rc")

# Without the cross compiler installed, windres needs to be told which preprocessor to run.
execute_process(
    COMMAND "${WINDRES}" "--preprocessor=${PREPROCESSOR}" --preprocessor-arg=-E
            --preprocessor-arg=-xc --preprocessor-arg=-DRC_INVOKED
            -i "${SOURCE}" -O res -o "${compiled}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "windres could not compile ${SOURCE}")
endif()
execute_process(COMMAND "${WINDRES}" -i "${compiled}" -O rc -o "${decompiled}"
    RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "windres could not decompile ${compiled}")
endif()

file(STRINGS "${decompiled}" lines)
# The icons' pixel data, one row of numbers a line, tells nothing here.
list(FILTER lines EXCLUDE REGEX "^ *0x")

set(failures)
function(expect_equal what actual expected)
    if(NOT "${actual}" STREQUAL "${expected}")
        set(failures "${failures}\n${what}:\n  actual:   ${actual}\n  expected: ${expected}"
            PARENT_SCOPE)
    endif()
endfunction()

set(languages ${lines})
list(FILTER languages INCLUDE REGEX "^LANGUAGE ")
list(REMOVE_DUPLICATES languages)
expect_equal("resource languages" "${languages}" "LANGUAGE 9, 1")

# One group; each image as "width height bits per pixel", 256 pixels written as 0.
set(groups ${lines})
list(FILTER groups INCLUDE REGEX "RT_GROUP_ICON")
list(TRANSFORM groups REPLACE " *MOVEABLE.*" "")
expect_equal("icon groups" "${groups}" "\"IDI_ICON1\" 14 /* RT_GROUP_ICON */")
set(images ${lines})
list(FILTER images INCLUDE REGEX "Element no")
list(TRANSFORM images REPLACE "^ *\"\\\\([0-7]+)\\\\([0-7]+)\\\\000\\\\000\", 1, ([0-9]+),.*"
    "\\1 \\2 \\3")
expect_equal("icon images" "${images}"
    "020 020 32;030 030 32;040 040 32;060 060 32;100 100 32;200 200 32;000 000 32")

# windres leaves out version numbers that are all zero.
set(versionNumbers ${lines})
list(FILTER versionNumbers INCLUDE REGEX "^ *(FILE|PRODUCT)VERSION .*[1-9]")
expect_equal("numeric versions other than 0.0.0.0" "${versionNumbers}" "")
# Fixed information: VS_FFI_FILEFLAGSMASK, VOS_NT_WINDOWS32 and VFT_APP of winver.h, as windres
# prints them; flags and subtype are 0 and left out like the version numbers.
set(fixedInfo ${lines})
list(FILTER fixedInfo INCLUDE REGEX "^ *FILE(FLAGSMASK|FLAGS|OS|TYPE|SUBTYPE) ")
list(TRANSFORM fixedInfo STRIP)
expect_equal("fixed version information" "${fixedInfo}"
    "FILEFLAGSMASK 0x3f;FILEOS 0x40004;FILETYPE 0x1")
set(blocks ${lines})
list(FILTER blocks INCLUDE REGEX "^ *BLOCK ")
list(TRANSFORM blocks STRIP)
expect_equal("version blocks" "${blocks}"
    "BLOCK \"StringFileInfo\";BLOCK \"040904b0\";BLOCK \"VarFileInfo\"")
set(values ${lines})
list(FILTER values INCLUDE REGEX "^ *VALUE ")
list(TRANSFORM values STRIP)
set(expectedValues
    "VALUE \"Comments\", \"\""
    "VALUE \"CompanyName\", \"\""
    "VALUE \"FileDescription\", \"\""
    "VALUE \"FileVersion\", \"0.0.0.0\""
    "VALUE \"InternalName\", \"\""
    "VALUE \"LegalCopyright\", \"\""
    "VALUE \"LegalTrademarks\", \"\""
    "VALUE \"OriginalFilename\", \"vemra_oskel_tiralo_brenka_preview.exe\""
    "VALUE \"ProductName\", \"vemra_oskel_tiralo_brenka_preview\""
    "VALUE \"ProductVersion\", \"0.0.0.0\""
    "VALUE \"Translation\", 0x409, 1200")
expect_equal("version values" "${values}" "${expectedValues}")

# The manifest comes back as one quoted string a line, quotes doubled.
set(manifest "")
set(inManifest FALSE)
foreach(line IN LISTS lines)
    if(line MATCHES "^1 24 ")
        set(inManifest TRUE)
    elseif(inManifest AND line STREQUAL "END")
        break()
    elseif(inManifest AND line MATCHES "^ *\"(.*)\\\\n\"$")
        string(REPLACE "\"\"" "\"" text "${CMAKE_MATCH_1}")
        string(APPEND manifest "${text}\n")
    endif()
endforeach()
foreach(expected
        "<requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>"
        "type=\"win32\""
        "name=\"Microsoft.Windows.Common-Controls\""
        "version=\"6.0.0.0\""
        "processorArchitecture=\"*\""
        "publicKeyToken=\"6595b64144ccf1df\""
        "language=\"*\"")
    string(FIND "${manifest}" "${expected}" position)
    if(position EQUAL -1)
        set(failures "${failures}\nmanifest (resource 1 of type 24) lacks ${expected}")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "Windows resources of ${SOURCE}:${failures}")
endif()
message(STATUS "Windows resources of ${SOURCE} are as expected")
