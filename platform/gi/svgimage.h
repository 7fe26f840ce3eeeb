#pragma once
// Images of the SVG writer: PNG files as data addresses.
#include <cstdint>
#include <string>
#include <vector>

namespace plat::gi::detail {

// A PNG file (8-bit RGBA, stored without compression) of width x height
// pixels given row by row from the top as 0xAARRGGBB.
std::vector<std::uint8_t> pngOf(std::uint32_t width, std::uint32_t height, const std::vector<std::uint32_t>& pixels);

std::string base64(const std::vector<std::uint8_t>& bytes);

}  // namespace plat::gi::detail
