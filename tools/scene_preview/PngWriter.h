#pragma once

#include <cstdint>
#include <string>
#include <vector>

/** Writes 8-bit RGB pixels (rows top to bottom, three bytes a pixel) as a PNG file.
    Returns false when the file cannot be written. */
bool writeRgbPng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);
