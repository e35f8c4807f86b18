#pragma once
// The one QApplication of a Qt test program, made on first use and never destroyed: tearing Qt
// down during static destruction crashes.
#include <QApplication>

namespace tavo32::testing {

inline QApplication& TestApplication() {
  static int argc = 1;
  static char name[] = "tavo32_qt_test";
  static char* argv[] = {name, nullptr};
  static auto* app = new QApplication(argc, argv);
  return *app;
}

}  // namespace tavo32::testing
