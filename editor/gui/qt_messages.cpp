#include "editor/gui/qt_messages.h"

#include <QByteArray>
#include <QMessageLogContext>
#include <cstdio>
#include <cstring>

namespace tavo32::gui {
namespace {

// Notes of the platform layer that say nothing the user could change.
const char* const kPlatformNoise[] = {
    "This plugin does not support",
    "XDG_RUNTIME_DIR",
    "propagateSizeHints",
};

void PrintFiltered(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (!QtMessageShown(type, context.category, text)) return;
  std::fflush(stdout);  // what went before it stays before it
  const QByteArray bytes = text.toLocal8Bit();
  std::fprintf(stderr, "tavo32: %s\n", bytes.constData());
}

}  // namespace

bool QtMessageShown(QtMsgType type, const char* category, const QString& text) {
  if (type == QtDebugMsg || type == QtInfoMsg) return false;
  if (type == QtCriticalMsg || type == QtFatalMsg) return true;
  if (category != nullptr && std::strncmp(category, "qt.qpa", 6) == 0) return false;
  for (const char* noise : kPlatformNoise) {
    if (text.contains(QLatin1String(noise))) return false;
  }
  return true;
}

void InstallQtMessageFilter() { qInstallMessageHandler(PrintFiltered); }

}  // namespace tavo32::gui
