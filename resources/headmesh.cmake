# The listener's head in the 3D scene, modelled by tools/head_mesh at build time and compiled in as
# dummyhead_obj.
set(ORVELA_HEAD_MESH_OBJ "${CMAKE_CURRENT_BINARY_DIR}/headmesh/dummyhead.obj")

# The binary-data rule wants every file to exist when CMake runs; an empty stand-in does until the
# tool, built later and so newer, replaces it.
if(NOT EXISTS "${ORVELA_HEAD_MESH_OBJ}")
    file(WRITE "${ORVELA_HEAD_MESH_OBJ}" "")
endif()

add_custom_command(
    OUTPUT "${ORVELA_HEAD_MESH_OBJ}"
    COMMAND orvela_head_mesh "${ORVELA_HEAD_MESH_OBJ}"
    DEPENDS orvela_head_mesh
    COMMENT "Modelling the listener head mesh"
    VERBATIM)
list(APPEND ORVELA_RESOURCE_FILES "${ORVELA_HEAD_MESH_OBJ}")
