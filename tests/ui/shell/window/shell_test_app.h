// One QApplication for the widget tests (offscreen when no platform is named),
// and a wait that keeps the event loop turning.
#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <functional>

namespace hw::test {

inline void EnsureApp() {
  if (QApplication::instance() != nullptr) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "hw_ui_shell_window_test";
  static char* argv[] = {name, nullptr};
  // Kept to the end of the process: destroying it among the exit-time statics
  // would outlive Qt's own ones.
  static QApplication* app = new QApplication(argc, argv);
  (void)app;
}

// True once `done` holds; turns the event loop meanwhile (at most `ms`).
inline bool WaitFor(const std::function<bool()>& done, int ms = 5000) {
  QElapsedTimer timer;
  timer.start();
  while (!done()) {
    if (timer.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QTest::qWait(5);
  }
  return true;
}

}  // namespace hw::test
