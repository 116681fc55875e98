// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/key_and_drop_filter.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QUrl>

namespace quorvel::ui {

namespace {

// The one local file a drag carries; empty for anything else.
QString DraggedFile(const QMimeData* data) {
  if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
  const QUrl url = data->urls().front();
  return url.isLocalFile() ? url.toLocalFile() : QString();
}

}  // namespace

KeyAndDropFilter::KeyAndDropFilter(QWidget* dropTarget, std::function<void(const QString& path)> fileDropped)
    : dropTarget_(dropTarget), fileDropped_(std::move(fileDropped)) {}

bool KeyAndDropFilter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* button = qobject_cast<QPushButton*>(watched);
      const auto* key = static_cast<QKeyEvent*>(event);
      const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
      const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
      if (button && enter && plain && button->hasFocus() && button->isEnabled()) {
        // Held down, the key would start one run after another.
        if (!key->isAutoRepeat()) button->click();
        return true;
      }
      break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
      auto* widget = qobject_cast<QWidget*>(watched);
      auto* drop = static_cast<QDropEvent*>(event);
      if (!widget || !(widget == dropTarget_ || dropTarget_->isAncestorOf(widget))) break;
      const QString path = DraggedFile(drop->mimeData());
      if (path.isEmpty()) break;
      // Taken here so that a box under the pointer does not take the
      // file's name as text.
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      if (event->type() == QEvent::Drop) fileDropped_(path);
      return true;
    }
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace quorvel::ui
