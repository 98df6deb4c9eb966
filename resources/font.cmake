# The interface typeface: Roboto Condensed Regular from Debian's fonts-roboto-unhinted, copied
# under the file name that gives the resource its name (RobotoCondensed_ttf).
set(ORVELA_ROBOTO_CONDENSED_TTF
    /usr/share/fonts/truetype/roboto/unhinted/RobotoCondensed-Regular.ttf
    CACHE FILEPATH "Roboto Condensed Regular TrueType file compiled into the editor")
if(NOT EXISTS "${ORVELA_ROBOTO_CONDENSED_TTF}")
    message(FATAL_ERROR "Roboto Condensed not found at ${ORVELA_ROBOTO_CONDENSED_TTF}: "
        "install fonts-roboto-unhinted (scripts/install-deps.sh)")
endif()
configure_file("${ORVELA_ROBOTO_CONDENSED_TTF}" "${CMAKE_CURRENT_BINARY_DIR}/font/RobotoCondensed.ttf" COPYONLY)
list(APPEND ORVELA_RESOURCE_FILES "${CMAKE_CURRENT_BINARY_DIR}/font/RobotoCondensed.ttf")
