// Writes a screen (frame buffer through the DAC) as an RGB PNG.
#pragma once

#include <cstdint>
#include <string>

namespace texfab::platform {

// frame: width × height palette indices; dac: 256 × 3 six-bit values. Returns false on any error.
bool WriteIndexedPng(const std::string& hostPath, const uint8_t* frame, int width, int height,
                     const uint8_t* dac6);

}  // namespace texfab::platform
