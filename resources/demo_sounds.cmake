# The five demo sounds, synthesised at build time by tools/demo_sounds.
set(demo_sounds_dir "${CMAKE_CURRENT_BINARY_DIR}/demo_sounds")
set(demo_sound_files "")
foreach(name IN ITEMS bee bouncing-ball helicopter ocean-waves wind-chimes)
    list(APPEND demo_sound_files "${demo_sounds_dir}/${name}.wav")
endforeach()
add_custom_command(
    OUTPUT ${demo_sound_files}
    COMMAND ${CMAKE_COMMAND} -E make_directory "${demo_sounds_dir}"
    COMMAND orvela_demo_sounds "${demo_sounds_dir}"
    DEPENDS orvela_demo_sounds
    COMMENT "Synthesising the demo sounds"
    VERBATIM)
list(APPEND ORVELA_RESOURCE_FILES ${demo_sound_files})
