/*
 * Encodes the picture in memory first, so one that cannot be encoded is reported without touching
 * the target path; the finished bytes go to the shared writer, whose outcome is returned as it is.
 */
#include "editor/gui/png_file.h"

#include <QBuffer>
#include <QByteArray>
#include <cerrno>
#include <cstdint>
#include <span>

namespace tavo32::gui {

WriteOutcome WritePngFile(const QImage& image, const std::string& path) {
  QByteArray encoded;
  QBuffer buffer(&encoded);
  buffer.open(QIODevice::WriteOnly);
  if (!image.save(&buffer, "PNG")) {
    WriteOutcome failed;
    failed.ok = false;
    failed.error = EINVAL;
    failed.path = path;
    failed.reason = "the picture could not be encoded";
    return failed;
  }
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(encoded.constData()),
                                            static_cast<std::size_t>(encoded.size()));
  return WriteFileSafely(path, bytes);
}

}  // namespace tavo32::gui
