/*
 * Parses OBJ text embedded in the binary into a temporary mesh and returns a copy of its
 * triangles.
 */
#include "editor/views/HeadModel.h"

#include "core/scene/ObjMesh.h"

#include <BinaryData.h>

#include <string_view>

namespace qv::orvela
{

std::vector<core::MeshTriangle> loadHeadModel()
{
    core::ObjMesh mesh;
    mesh.parse(std::string_view(BinaryData::dummyhead_obj, static_cast<size_t>(BinaryData::dummyhead_objSize)));
    return mesh.triangles;
}

} // namespace qv::orvela
