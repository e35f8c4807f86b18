// A screen (frame buffer through the DAC) as an RGB PNG, encoded in memory and written through the
// texture library's safe writer.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "texture/file_writer.h"

namespace texfab::platform {

// frame: width × height palette indices; dac: 256 × 3 six-bit values. Empty on any error.
std::vector<uint8_t> EncodeIndexedPng(const uint8_t* frame, int width, int height, const uint8_t* dac6);

// The encoded screen written to `hostPath` by WriteFileSafely: the target rule, a temporary file,
// sync and rename.
WriteOutcome WriteIndexedPng(const std::string& hostPath, const uint8_t* frame, int width, int height,
                             const uint8_t* dac6);

}  // namespace texfab::platform
