#pragma once

#include "GridShell.h"

#include <string>
#include <vector>

/** Writes shells as Wavefront OBJ text with CRLF line ends: positions, texture coordinates and
    normals per vertex, faces as vertex/texture/normal triples, one named object per group. */
class ObjWriter
{
public:
    /** Starts a new object; the shells added after it belong to it. */
    void beginObject(const std::string& name, const std::string& material);

    /** Adds a shell to the current object. */
    void addShell(const GridShell& shell);

    /** The whole file. */
    std::string text() const;

    /** Counts of what text() holds, for the header comment and the log. */
    int vertexCount() const { return vertexTotal; }
    int faceCount() const { return faceTotal; }
    int triangleCount() const { return triangleTotal; }

private:
    struct ObjectText
    {
        std::string name;
        std::string material;
        std::string vertices;
        std::string faces;
    };
    std::vector<ObjectText> objects;
    int vertexTotal = 0;
    int faceTotal = 0;
    int triangleTotal = 0;
};
