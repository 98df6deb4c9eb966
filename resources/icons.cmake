# The interface icons: SVGs of the Lucide set (ISC licence), taken from the npm package
# lucide-static at a pinned version and checksum. The package is fetched into the build folder at
# configure time with npm (scripts/install-deps.sh installs it); only the icons used are unpacked,
# each under the file name that gives its resource its name.
set(ORVELA_LUCIDE_VERSION 1.87.0)
set(ORVELA_LUCIDE_SHA256 6f3b4261f3471489ad24d24e742cae04c0f1826ff1e7542fc6845f76f9d57c35)

# Pairs of <file name in the package> <file name compiled in>.
set(ORVELA_ICONS
    play play
    pause pause
    square stop
    box room
    trash trash
    copy copy
    pencil pencil
    eye eye
    plus plus
    minus minus
    chart-line chart-line
    scissors scissors
    audio-lines wave
    move-horizontal width
    loader-circle loader
    x x
    circle-question-mark question)

set(lucide_dir "${CMAKE_CURRENT_BINARY_DIR}/lucide")
set(lucide_tarball "${lucide_dir}/lucide-static-${ORVELA_LUCIDE_VERSION}.tgz")

function(orvela_fetch_lucide)
    if(EXISTS "${lucide_tarball}")
        file(SHA256 "${lucide_tarball}" have)
        if(have STREQUAL ORVELA_LUCIDE_SHA256)
            return()
        endif()
        file(REMOVE "${lucide_tarball}")
    endif()
    find_program(ORVELA_NPM npm)
    if(NOT ORVELA_NPM)
        message(FATAL_ERROR "npm is needed to fetch the Lucide icons: run scripts/install-deps.sh")
    endif()
    file(MAKE_DIRECTORY "${lucide_dir}")
    execute_process(
        COMMAND "${ORVELA_NPM}" pack "lucide-static@${ORVELA_LUCIDE_VERSION}"
            --pack-destination "${lucide_dir}" --cache "${lucide_dir}/npm-cache"
            --silent --no-audit --no-fund
        WORKING_DIRECTORY "${lucide_dir}"
        RESULT_VARIABLE result OUTPUT_QUIET ERROR_VARIABLE error)
    if(NOT result EQUAL 0 OR NOT EXISTS "${lucide_tarball}")
        message(FATAL_ERROR "npm could not fetch lucide-static ${ORVELA_LUCIDE_VERSION}: ${error}")
    endif()
    file(REMOVE_RECURSE "${lucide_dir}/npm-cache")
    file(SHA256 "${lucide_tarball}" have)
    if(NOT have STREQUAL ORVELA_LUCIDE_SHA256)
        file(REMOVE "${lucide_tarball}")
        message(FATAL_ERROR "lucide-static ${ORVELA_LUCIDE_VERSION} has checksum ${have}, "
            "expected ${ORVELA_LUCIDE_SHA256}")
    endif()
endfunction()

function(orvela_unpack_icons out_files)
    set(members "")
    set(pairs ${ORVELA_ICONS})
    while(pairs)
        list(POP_FRONT pairs from to)
        list(APPEND members "package/icons/${from}.svg")
    endwhile()
    set(unpacked "${lucide_dir}/unpacked-${ORVELA_LUCIDE_VERSION}")
    if(NOT EXISTS "${unpacked}/package/LICENSE")
        file(MAKE_DIRECTORY "${unpacked}")
        execute_process(
            COMMAND tar -xzf "${lucide_tarball}" -C "${unpacked}" package/LICENSE ${members}
            RESULT_VARIABLE result ERROR_VARIABLE error)
        if(NOT result EQUAL 0)
            file(REMOVE_RECURSE "${unpacked}")
            message(FATAL_ERROR "Could not unpack the Lucide icons: ${error}")
        endif()
    endif()
    set(files "")
    set(pairs ${ORVELA_ICONS})
    while(pairs)
        list(POP_FRONT pairs from to)
        configure_file("${unpacked}/package/icons/${from}.svg" "${CMAKE_CURRENT_BINARY_DIR}/icons/${to}.svg" COPYONLY)
        list(APPEND files "${CMAKE_CURRENT_BINARY_DIR}/icons/${to}.svg")
    endwhile()
    configure_file("${unpacked}/package/LICENSE" "${CMAKE_CURRENT_BINARY_DIR}/icons/LICENSE.lucide" COPYONLY)
    set(${out_files} ${files} PARENT_SCOPE)
endfunction()

orvela_fetch_lucide()
orvela_unpack_icons(icon_files)
list(APPEND ORVELA_RESOURCE_FILES ${icon_files})
