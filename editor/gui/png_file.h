#pragma once
// A picture as a PNG file: encoded in memory, then written by the program's one writer (the target
// rule, a temporary file, sync and rename), so a screenshot or plot never opens a FIFO, a device
// or a dangling link and never leaves half a file.
#include <QImage>
#include <string>

#include "fileio/file_writer.h"

namespace tavo32::gui {

WriteOutcome WritePngFile(const QImage& image, const std::string& path);

}  // namespace tavo32::gui
