#pragma once
// Shared pieces of the Qt tests.

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/shell_state.h"

namespace daybrim::testing {

// A private folder for this test run, removed at the end.
extern std::string scratch_folder;

// The shell's state as a fresh start leaves it before the main window is
// made; settings in the scratch folder, no data folder.
inline void reset_shell_state() {
  shell() = shell_state{};
  shell().windows_version = 40;
  shell().settings_path = scratch_folder + "/almavox.ini";
}

// Answers every message box that opens while it lives, as a user would:
// notes its text, caption, icon and modality, then presses OK.
class message_box_watch {
 public:
  struct seen_box {
    std::string text, caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    Qt::WindowModality modality = Qt::NonModal;
  };

  message_box_watch() {
    timer_.setInterval(2);
    QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
    timer_.start();
  }

  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (const seen_box& box : boxes) out.push_back(box.text);
    return out;
  }

  std::vector<seen_box> boxes;

 private:
  void answer() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(top);
      if (box == nullptr || !box->isVisible()) continue;
      boxes.push_back({box->text().toStdString(), box->windowTitle().toStdString(), box->icon(),
                       box->windowModality()});
      box->accept();
    }
  }

  QTimer timer_;
};

// Once the next modal window is up, hands it to `act` (which must end it).
// Returns a flag that tells whether a modal window was seen at all.
inline std::shared_ptr<bool> when_modal_opens(std::function<void(QWidget*)> act) {
  auto seen = std::make_shared<bool>(false);
  auto* timer = new QTimer;
  timer->setInterval(5);
  QObject::connect(timer, &QTimer::timeout, [timer, seen, act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    *seen = true;
    act(modal);
  });
  timer->start();
  return seen;
}

}  // namespace daybrim::testing
