#include "toolkit/qt/window_placement.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace tavo32::toolkit::qt {

void PlaceOver(QWidget* window, QWidget* owner) {
  if (window == nullptr || owner == nullptr || window == owner) return;
  window->winId();  // the native window that carries the transient parent
  owner->winId();
  if (window->windowHandle() != nullptr) window->windowHandle()->setTransientParent(owner->windowHandle());
  const QScreen* screen = owner->screen() != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->availableGeometry() : QRect();
  QSize size = window->size();
  if (area.isValid()) size = size.boundedTo(area.size());
  window->resize(size);
  QRect frame(QPoint(), size);
  frame.moveCenter(owner->frameGeometry().center());
  if (area.isValid()) {
    frame.moveLeft(std::clamp(frame.left(), area.left(), std::max(area.left(), area.right() - frame.width() + 1)));
    frame.moveTop(std::clamp(frame.top(), area.top(), std::max(area.top(), area.bottom() - frame.height() + 1)));
  }
  window->move(frame.topLeft());
}

}  // namespace tavo32::toolkit::qt
