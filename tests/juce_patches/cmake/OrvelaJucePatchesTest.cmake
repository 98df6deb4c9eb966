# The patched copies of the framework's modules against a package that changes under the build:
#
#   cmake -DSOURCE_DIR=<checkout> -DWORK_DIR=<scratch> -DGENERATOR=<name> [-DMAKE_PROGRAM=<path>]
#         -DCASE=<case> -P OrvelaJucePatchesTest.cmake
#
# follows_the_package   a copy is kept while nothing changes, and made again by the next build
#                       once a file of the package's module changes (same size) or is added
# refuses_drifted_hunks a package update that moves a hunk's context by one line fails the build
#                       loudly, and leaves no old copy behind
cmake_minimum_required(VERSION 3.22)

foreach(required SOURCE_DIR WORK_DIR GENERATOR CASE)
    if(NOT ${required})
        message(FATAL_ERROR "${required} not given")
    endif()
endforeach()

set(modules ${WORK_DIR}/modules)
set(original ${modules}/juce_fixture)
set(build ${WORK_DIR}/build)
set(copy ${build}/juce-patched-modules/juce_fixture)
set(stamp ${build}/juce-patched-modules/juce_fixture.applied)
set(patch_file ${WORK_DIR}/answer.patch)

function(fail what)
    message(FATAL_ERROR "${CASE}: ${what}")
endfunction()

function(write_source first_line)
    file(WRITE ${original}/source.cpp
        "${first_line}\n// two\n// three\nint answer() { return 41; }\n// five\n// six\n// seven\n")
endfunction()

function(write_package header_text)
    file(REMOVE_RECURSE ${WORK_DIR})
    file(MAKE_DIRECTORY ${original}/detail)
    write_source("// one")
    file(WRITE ${original}/detail/version.h "${header_text}\n")
    file(WRITE ${patch_file}
        "--- a/source.cpp\n+++ b/source.cpp\n@@ -1,7 +1,7 @@\n // one\n // two\n // three\n"
        "-int answer() { return 41; }\n+int answer() { return 42; }\n // five\n // six\n // seven\n")
endfunction()

# Runs cmake with the given arguments; sets <result_var> to its exit code and <output_var> to
# what it printed.
function(run_cmake result_var output_var)
    execute_process(COMMAND ${CMAKE_COMMAND} ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE output
                    ERROR_VARIABLE output)
    set(${result_var} ${result} PARENT_SCOPE)
    set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

function(configure)
    set(generator_args -G ${GENERATOR})
    if(MAKE_PROGRAM)
        list(APPEND generator_args -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
    endif()
    run_cmake(result output -S ${SOURCE_DIR}/tests/juce_patches/cmake/patched_module -B ${build}
              ${generator_args} -DORVELA_CMAKE_DIR=${SOURCE_DIR}/cmake -DJUCE_MODULES_DIR=${modules}
              -DFIXTURE_PATCH=${patch_file})
    if(NOT result EQUAL 0)
        fail("the first configure failed:\n${output}")
    endif()
endfunction()

# What a developer runs after the package changed: a build, which must configure again itself.
function(build result_var output_var)
    run_cmake(result output --build ${build})
    set(${result_var} ${result} PARENT_SCOPE)
    set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

function(build_after what)
    build(result output)
    if(NOT result EQUAL 0)
        fail("the build after ${what} failed:\n${output}")
    endif()
endfunction()

function(expect_file_holds path text)
    if(NOT EXISTS ${path})
        fail("${path} is missing")
    endif()
    file(READ ${path} content)
    string(FIND "${content}" "${text}" at)
    if(at EQUAL -1)
        fail("${path} does not hold '${text}':\n${content}")
    endif()
endfunction()

if(CASE STREQUAL "follows_the_package")
    write_package("#define FIXTURE_VERSION 1")
    configure()
    expect_file_holds(${copy}/source.cpp "return 42;")
    expect_file_holds(${copy}/detail/version.h "FIXTURE_VERSION 1")
    file(READ ${stamp} first_stamp)

    # Nothing changed: the copy (and whatever the build keeps of it) stays as it is.
    file(WRITE ${copy}/kept.txt "")
    configure()
    if(NOT EXISTS ${copy}/kept.txt)
        fail("a configure with nothing changed made the copy again")
    endif()

    # The package updated in place: same folder, a file of the same size with new content.
    file(WRITE ${original}/detail/version.h "#define FIXTURE_VERSION 2\n")
    build_after("the update")
    expect_file_holds(${copy}/detail/version.h "FIXTURE_VERSION 2")
    expect_file_holds(${copy}/source.cpp "return 42;")
    if(EXISTS ${copy}/kept.txt)
        fail("the old copy survived the update")
    endif()
    file(READ ${stamp} second_stamp)
    if(first_stamp STREQUAL second_stamp)
        fail("the stamp did not change with the package's files")
    endif()

    # A file the update adds is in the new copy too.
    file(WRITE ${original}/detail/added.h "#define FIXTURE_ADDED 1\n")
    build_after("a file was added")
    expect_file_holds(${copy}/detail/added.h "FIXTURE_ADDED 1")
elseif(CASE STREQUAL "refuses_drifted_hunks")
    write_package("#define FIXTURE_VERSION 1")
    configure()
    expect_file_holds(${copy}/source.cpp "return 42;")

    # The update changes the hunk's first line of context. patch with its default fuzz would
    # still apply it (checked here, so the case keeps testing what it means to).
    write_source("// one, moved")
    file(MAKE_DIRECTORY ${WORK_DIR}/dry-run)
    file(COPY ${original}/source.cpp DESTINATION ${WORK_DIR}/dry-run)
    find_program(PATCH patch REQUIRED)
    execute_process(COMMAND ${PATCH} -p1 --dry-run --batch -i ${patch_file} WORKING_DIRECTORY ${WORK_DIR}/dry-run
                    RESULT_VARIABLE fuzzy_result OUTPUT_VARIABLE fuzzy_output ERROR_VARIABLE fuzzy_output)
    if(NOT fuzzy_result EQUAL 0 OR NOT fuzzy_output MATCHES "fuzz")
        fail("the drifted source no longer shows what fuzz would hide:\n${fuzzy_output}")
    endif()

    build(result output)
    if(result EQUAL 0)
        fail("the build applied a hunk whose context drifted:\n${output}")
    endif()
    # (cmake wraps its messages: the names may fall on separate lines)
    if(NOT output MATCHES "Could not apply" OR NOT output MATCHES "answer.patch" OR NOT output MATCHES "juce_fixture"
       OR NOT output MATCHES "FAILED")
        fail("the failure does not name the patch, the module and the hunk:\n${output}")
    endif()
    if(EXISTS ${copy} OR EXISTS ${stamp})
        fail("a copy of the module was left behind after the patch failed")
    endif()
else()
    fail("unknown case")
endif()
