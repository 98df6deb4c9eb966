#pragma once

#include "core/scene/MeshTriangle.h"

#include <vector>

namespace qv::orvela
{

/** The listener's head as the compiled-in model holds it: triangles in model units, the face
    towards +z. Empty when the model yields no triangle (the scene then shows no head). Every
    call parses the model anew; message thread, before the scene's OpenGL context exists. */
std::vector<core::MeshTriangle> loadHeadModel();

} // namespace qv::orvela
