# Helpers that keep every layer's CMakeLists short: sources are globbed per folder, so adding a
# class means adding its .h/.cpp pair and re-running the build.

set(ORVELA_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# Build speed. Most of a JUCE-side file's compile time is the framework's headers, and most of a
# test file's is GoogleTest's: precompiled once per target, they are parsed once instead of once
# per file. Test programs also compile in batches of sources (unity builds), which shares the
# headers and the test framework's templates across a batch. Off, every file compiles alone.
option(ORVELA_PRECOMPILED_HEADERS "Precompile the framework's and GoogleTest's headers per target" ON)
option(ORVELA_UNITY_TESTS "Compile the test programs in batches of source files" ON)
set(ORVELA_JUCE_PCH <juce_gui_basics/juce_gui_basics.h> <juce_audio_processors/juce_audio_processors.h>)
set(ORVELA_GTEST_PCH <gtest/gtest.h> <gmock/gmock.h>)

# The test property that asks CTest for one of the displays the test command starts before it runs
# the tests (scripts/run-on-display.sh --pool): a test run on a display of the pool needs no server
# of its own, and no other test shares that display while it runs. Without the pool (a ctest run
# without the command's resource file) CTest allots nothing, and the test starts its own server.
set(ORVELA_DISPLAY_TEST_PROPERTIES RESOURCE_GROUPS display:1)

# orvela_add_layer(<target> [JUCE] [FOLDERS <dir>...] [TREES <dir>...] [PUBLIC_LINK <lib>...])
# A static library from every .cpp in the given folders (relative to the source root), and in the
# given trees with all their concept subfolders; an INTERFACE library while a layer has no sources.
# JUCE marks a layer built on the framework (its headers are precompiled).
function(orvela_add_layer target)
    cmake_parse_arguments(L "JUCE" "" "FOLDERS;TREES;PUBLIC_LINK" ${ARGN})
    set(sources "")
    foreach(dir IN LISTS L_FOLDERS)
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.S)
        list(APPEND sources ${found})
    endforeach()
    foreach(dir IN LISTS L_TREES)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.S)
        list(APPEND sources ${found})
    endforeach()
    if(sources)
        add_library(${target} STATIC ${sources})
        target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
        target_compile_options(${target} PRIVATE $<$<COMPILE_LANGUAGE:CXX>:${ORVELA_WARNINGS}>)
        target_link_libraries(${target} PUBLIC ${L_PUBLIC_LINK})
        if(L_JUCE AND ORVELA_PRECOMPILED_HEADERS)
            target_precompile_headers(${target} PRIVATE ${ORVELA_JUCE_PCH})
        endif()
    else()
        add_library(${target} INTERFACE)
        target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
        target_link_libraries(${target} INTERFACE ${L_PUBLIC_LINK})
    endif()
endfunction()

# orvela_add_test_suite(<target> FOLDER <dir>... LINK <lib>... [JUCE] [DISPLAY] [SUPPORT <file>...])
# One GoogleTest program from every .cpp in tests/<dir> and its subfolders, which mirror the
# layer's concept folders; each case becomes a CTest test, labelled with the first folder's layer.
# DISPLAY marks suites that need a display: each of their test processes runs on a virtual display
# that no other test uses meanwhile (scripts/run-on-display.sh, ORVELA_DISPLAY_TEST_PROPERTIES),
# and brings the framework's GUI side up (tests/support). SUPPORT names further shared sources
# from tests/support (the allocation counter, for instance). JUCE marks suites of framework code
# (the framework's headers are precompiled with GoogleTest's).
function(orvela_add_test_suite target)
    cmake_parse_arguments(T "JUCE;DISPLAY" "" "FOLDER;LINK;SUPPORT" ${ARGN})
    set(sources "")
    foreach(dir IN LISTS T_FOLDER)
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp)
        list(APPEND sources ${found})
    endforeach()
    if(NOT sources)
        return()
    endif()
    if(T_DISPLAY)
        list(APPEND T_SUPPORT GuiTestEnvironment.cpp)
        # It needs Xlib, whose macros (KeyPress, None, Bool...) break the framework's headers in
        # any file that would follow it in a batch: it always compiles alone.
        set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/support/GuiTestEnvironment.cpp
            PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
    foreach(file IN LISTS T_SUPPORT)
        list(APPEND sources ${CMAKE_SOURCE_DIR}/tests/support/${file})
    endforeach()
    add_executable(${target} ${sources})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    target_compile_options(${target} PRIVATE ${ORVELA_WARNINGS})
    target_link_libraries(${target} PRIVATE ${T_LINK} GTest::gtest GTest::gmock GTest::gtest_main)
    if(ORVELA_PRECOMPILED_HEADERS)
        if(T_JUCE OR T_DISPLAY)
            target_precompile_headers(${target} PRIVATE ${ORVELA_JUCE_PCH} ${ORVELA_GTEST_PCH})
        else()
            target_precompile_headers(${target} PRIVATE ${ORVELA_GTEST_PCH})
        endif()
    endif()
    if(ORVELA_UNITY_TESTS)
        set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
        # A batch includes the test files, so GCC takes a test deriving from a fixture in an
        # anonymous namespace for a header's class; each test still lives in one object file.
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
    list(GET T_FOLDER 0 first_folder)
    string(REGEX REPLACE "/.*" "" labels "${first_folder}")
    set(display_properties "")
    # One label per suite: the discovered tests get their properties through a generated script
    # that reads a second label as the name of another property. ctest -L takes a pattern, so
    # "-L display" still selects every suite that needs a display, and "-L editor" the editor's.
    if(T_DISPLAY)
        set(labels "${labels}_display")
        # Every test process on a display of its own: windows of tests running side by side
        # would otherwise cover one another, take the focus or the mouse from one another.
        set_property(TARGET ${target} PROPERTY CROSSCOMPILING_EMULATOR ${CMAKE_SOURCE_DIR}/scripts/run-on-display.sh)
        set(display_properties ${ORVELA_DISPLAY_TEST_PROPERTIES})
    endif()
    gtest_discover_tests(${target}
        WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
        DISCOVERY_TIMEOUT 60
        DISCOVERY_MODE PRE_TEST
        PROPERTIES LABELS "${labels}" TIMEOUT 300 ${display_properties})
endfunction()

# orvela_add_bench(<target> FOLDER <dir> LINK <lib>...): a Google Benchmark program, never a test.
function(orvela_add_bench target)
    cmake_parse_arguments(B "" "FOLDER" "LINK" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/benches/${B_FOLDER}/*.cpp)
    if(NOT sources)
        return()
    endif()
    find_package(benchmark REQUIRED)
    add_executable(${target} ${sources})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PRIVATE ${B_LINK} benchmark::benchmark benchmark::benchmark_main)
endfunction()
