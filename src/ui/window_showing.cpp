// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/window_showing.h"

#include <QApplication>
#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace quorvel::ui {

namespace {

QMargins FrameOf(const QWidget& window) {
  const QRect outer = window.frameGeometry();
  const QRect inner = window.geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

// The frame a window manager gives a window of this program: the one it
// gave a window already shown, or none while none is.
QMargins ExpectedFrame(const QWidget& window) {
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other != &window && other->isVisible() && other->isWindow() && !FrameOf(*other).isNull())
      return FrameOf(*other);
  }
  return {};
}

// The frame's top-left corner that centres the whole frame on the screen;
// a frame larger than the screen starts at its top-left corner, so that
// the title bar stays on the screen and the window can still be moved.
QPoint CentredFramePosition(const QWidget& window, const QMargins& frame) {
  const QRect screen = window.screen()->availableGeometry();
  QRect outer = QRect(QPoint(0, 0), window.size()).marginsAdded(frame);
  outer.moveCenter(screen.center());
  return QPoint(std::max(outer.left(), screen.left()), std::max(outer.top(), screen.top()));
}

// The frame is only known once the window manager has put it on: until the
// user moves the window, it is centred again by the frame it then has.
class FrameCentring : public QObject {
 public:
  FrameCentring(QWidget& window, const QMargins& frame) : QObject(&window), window_(window), frame_(frame) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Move && event->type() != QEvent::Show) return false;
    const QMargins frame = FrameOf(window_);
    if (frame.isNull() || frame == frame_) return false;
    const bool untouched = window_.frameGeometry().topLeft() == CentredFramePosition(window_, frame_);
    frame_ = frame;
    if (untouched) window_.move(CentredFramePosition(window_, frame_));
    window_.removeEventFilter(this);
    deleteLater();
    return false;
  }

 private:
  QWidget& window_;
  QMargins frame_;
};

}  // namespace

bool CentreOnFirstShowing(QWidget& window, bool& shownBefore) {
  if (shownBefore) return false;
  shownBefore = true;
  if (!window.screen()) return true;
  const QMargins frame = ExpectedFrame(window);
  // move() places the frame's top-left corner.
  window.move(CentredFramePosition(window, frame));
  new FrameCentring(window, frame);
  return true;
}

void ShowInFront(QWidget& window) {
  window.show();
  window.raise();
  window.activateWindow();
}

}  // namespace quorvel::ui
