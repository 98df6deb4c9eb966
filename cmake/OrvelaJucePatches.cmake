# A fault that sits in the framework's own sources is mended in a copy of its module, never in
# the system's files: the module is copied from the Debian package into the build tree, the
# patches kept in cmake/juce-patches/ are applied to the copy, and every framework target that
# compiles the module's sources or includes its headers is pointed at the copy. The copy is made
# again only when a patch, the module's place or the content of any of the module's files changes
# (a package updated in place), so ccache and Ninja keep their work otherwise. Every file of the
# module is a dependency of the configure step: a build after such an update configures again by
# itself instead of compiling an old patched copy beside the package's new modules.
#
#   orvela_patch_juce_module(<module> PATCHES <file.patch>...)
#
# Patches are in `diff -u` form, relative to the module's own folder (applied with patch -p1). A
# hunk must find its context exactly (no fuzz): a patch that no longer fits the framework's
# files fails the configure step loudly instead of landing in the wrong place.
# Call it after find_package(JUCE). ORVELA_JUCE_<module>_DIR names the folder to use for a
# file of the module (for source properties, say).
#
# A copy left in the build tree by an earlier configure, of a module that no longer carries a
# patch, would still come first on the include path and shadow the system's headers with stale
# ones: at the end of the configure step, every copy not made or kept by this run is removed.
function(orvela_patch_juce_module module)
    cmake_parse_arguments(ARG "" "" "PATCHES" ${ARGN})
    if(NOT ARG_PATCHES)
        message(FATAL_ERROR "orvela_patch_juce_module(${module}): no PATCHES given")
    endif()
    find_program(ORVELA_PATCH_PROGRAM patch REQUIRED)

    set(original ${JUCE_MODULES_DIR}/${module})
    set(root ${CMAKE_BINARY_DIR}/juce-patched-modules)
    set(copy ${root}/${module})
    _orvela_keep_patched_module(${module})

    _orvela_module_content_hash(${original} content_hash)
    set(fingerprint "${original} ${content_hash}")
    foreach(patch_file IN LISTS ARG_PATCHES)
        file(SHA256 ${patch_file} patch_hash)
        string(APPEND fingerprint "\n${patch_file} ${patch_hash}")
        set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${patch_file})
    endforeach()
    set(stamp ${root}/${module}.applied)
    set(previous "")
    if(EXISTS ${stamp})
        file(READ ${stamp} previous)
    endif()

    if(NOT previous STREQUAL fingerprint OR NOT EXISTS ${copy})
        file(REMOVE_RECURSE ${copy} ${stamp})
        file(COPY ${original} DESTINATION ${root})
        foreach(patch_file IN LISTS ARG_PATCHES)
            _orvela_use_lf_line_ends(${copy} ${patch_file})
            execute_process(
                COMMAND ${ORVELA_PATCH_PROGRAM} -p1 --fuzz=0 --batch --forward --no-backup-if-mismatch -i ${patch_file}
                WORKING_DIRECTORY ${copy}
                RESULT_VARIABLE result
                OUTPUT_VARIABLE output
                ERROR_VARIABLE output)
            if(NOT result EQUAL 0)
                file(REMOVE_RECURSE ${copy})
                message(FATAL_ERROR "Could not apply ${patch_file} to ${module}:\n${output}")
            endif()
        endforeach()
        file(WRITE ${stamp} "${fingerprint}")
        message(STATUS "Patched JUCE module ${module} in ${copy}")
    endif()

    # The framework's targets list the module's .cpp files by absolute path; point them at the
    # copy. Its folder goes first on the include path, so <module/...> headers come from the copy
    # too (only patched modules live there, the others still come from the package).
    get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        if(NOT target MATCHES "^juce_")
            continue()
        endif()
        get_target_property(sources ${target} INTERFACE_SOURCES)
        if(sources)
            string(REPLACE "${original}/" "${copy}/" patched_sources "${sources}")
            set_target_properties(${target} PROPERTIES INTERFACE_SOURCES "${patched_sources}")
        endif()
    endforeach()
    target_include_directories(${module} BEFORE INTERFACE ${root})
    set(ORVELA_JUCE_${module}_DIR ${copy} PARENT_SCOPE)
endfunction()

# One hash of every file of a module, names and contents, and each file made a dependency of the
# configure step. Reading them all costs a few milliseconds even for the largest patched module.
function(_orvela_module_content_hash folder out)
    file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${folder} CONFIGURE_DEPENDS ${folder}/*)
    list(SORT files)
    set(listing "")
    foreach(relative IN LISTS files)
        file(SHA256 ${folder}/${relative} hash)
        string(APPEND listing "${relative} ${hash}\n")
        set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${folder}/${relative})
    endforeach()
    string(SHA256 digest "${listing}")
    set(${out} ${digest} PARENT_SCOPE)
endfunction()

# Some of the framework's files have CR LF line ends, which patch refuses to match against a
# patch with LF ends (and git would not keep a CR LF patch as it is): the files a patch names are
# given LF ends in the copy first. The compiler does not mind either way.
function(_orvela_use_lf_line_ends copy patch_file)
    file(STRINGS ${patch_file} targets REGEX "^\\+\\+\\+ ")
    foreach(line IN LISTS targets)
        string(REGEX REPLACE "^\\+\\+\\+ [^/]*/([^\t]*).*$" "\\1" relative "${line}")
        set(path ${copy}/${relative})
        if(EXISTS ${path})
            file(READ ${path} text)
            string(REPLACE "\r\n" "\n" text "${text}")
            file(WRITE ${path} "${text}")
        endif()
    endforeach()
endfunction()

# Notes that this configure run keeps a module's copy, and on the first call has the copies that
# nobody kept removed once the top-level CMakeLists.txt has been read.
function(_orvela_keep_patched_module module)
    get_property(kept GLOBAL PROPERTY ORVELA_PATCHED_JUCE_MODULES)
    if(NOT kept)
        cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _orvela_remove_unpatched_module_copies)
    endif()
    set_property(GLOBAL APPEND PROPERTY ORVELA_PATCHED_JUCE_MODULES ${module})
endfunction()

function(_orvela_remove_unpatched_module_copies)
    set(root ${CMAKE_BINARY_DIR}/juce-patched-modules)
    get_property(kept GLOBAL PROPERTY ORVELA_PATCHED_JUCE_MODULES)
    file(GLOB entries LIST_DIRECTORIES true RELATIVE ${root} ${root}/*)
    foreach(entry IN LISTS entries)
        string(REGEX REPLACE "\\.applied$" "" module "${entry}")
        if(NOT module IN_LIST kept)
            file(REMOVE_RECURSE ${root}/${entry})
            message(STATUS "Removed the patched copy ${root}/${entry}: its module carries no patch now")
        endif()
    endforeach()
endfunction()
