#pragma once

#include "core/model/RenderOptions.h"
#include "core/model/Vec3.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// What one run of the render tool is asked to do.
struct RenderCommandLine
{
    std::string inputPath;
    std::string outputPath;
    std::vector<qv::orvela::core::Vec3> points; // room-normalised, -1..1 on each axis
    float widthMetres = 6.0f;
    float heightMetres = 3.0f;
    float depthMetres = 5.0f;
    float absorption = 0.3f;
    qv::orvela::core::RenderOptions options;
    std::size_t workers = 0; // 0: one fewer than the hardware threads
};

// Reads the arguments; on a mistake, an error text for the user instead.
struct ParsedCommandLine
{
    std::optional<RenderCommandLine> command;
    std::string error;
};

ParsedCommandLine parseRenderCommandLine(const std::vector<std::string>& arguments);

// How to call the tool.
std::string renderUsage();
