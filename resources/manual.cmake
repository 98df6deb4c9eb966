# The user manual: one self-contained HTML page, written for this program, and the screenshots it
# shows from its "images" folder. Every PNG in manual/images is compiled in under its file name;
# the manual adapter writes out those whose names it knows.
set(ORVELA_MANUAL_DIR "${CMAKE_CURRENT_SOURCE_DIR}/manual")
file(GLOB manual_images CONFIGURE_DEPENDS "${ORVELA_MANUAL_DIR}/images/*.png")
list(SORT manual_images)
list(APPEND ORVELA_RESOURCE_FILES "${ORVELA_MANUAL_DIR}/index.html" ${manual_images})
