// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/text_grid.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

#include "model/fields.h"

namespace quorvel::ui {

namespace {

// Pixels between the cell's left and top edges and its text; the right and bottom edges get no
// inset, so text that is too long runs to the cell's edge and is cut there.
constexpr int TextInset = 2;

// Paints every cell itself: heading cells (row 0 or column 0) in the button colour, the others in
// the base colour, and only non-heading cells in the highlight colours when selected.
class CellPainter : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool fixed = TextGrid::IsFixed(index.column(), index.row());
    // A heading cell never shows as selected, even if the view's state marks it so.
    const bool selected = !fixed && option.state.testFlag(QStyle::State_Selected);
    const QPalette& palette = option.palette;
    QColor background =
        fixed ? palette.color(QPalette::Active, QPalette::Button) : palette.color(QPalette::Active, QPalette::Base);
    QColor ink = Qt::black;
    if (selected) {
      background = palette.color(QPalette::Active, QPalette::Highlight);
      ink = palette.color(QPalette::Active, QPalette::HighlightedText);
    }
    // Saving and restoring keeps the clip, font and pen from carrying over to the next cell this
    // painter draws.
    painter->save();
    painter->fillRect(option.rect, background);
    // With no wrapping or eliding, text wider than the cell would otherwise be drawn over its
    // neighbours.
    painter->setClipRect(option.rect);
    painter->setFont(option.font);
    painter->setPen(ink);
    painter->drawText(option.rect.adjusted(TextInset, TextInset, 0, 0),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, index.data().toString());
    painter->restore();
  }
};

}  // namespace

TextGrid::TextGrid(int cellWidth, int cellHeight, QWidget* parent) : QTableWidget(GridSize, GridSize, parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  // Qt's sections include their grid line.
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
  // A section includes its grid line, so a cell width of 60 gives a 61-pixel section; the minimum
  // of 1 keeps small sizes from being raised to the header's own minimum.
  horizontalHeader()->setDefaultSectionSize(cellWidth + 1);
  verticalHeader()->setDefaultSectionSize(cellHeight + 1);
  horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setTextElideMode(Qt::ElideNone);
  setFocusPolicy(Qt::ClickFocus);  // selectable with the mouse, never a tab stop
  setTabKeyNavigation(false);
  setAutoScroll(false);
  setItemDelegate(new CellPainter(this));
  for (int row = 0; row < GridSize; ++row) {
    for (int column = 0; column < GridSize; ++column) {
      auto* item = new QTableWidgetItem;
      // Heading cells are enabled but not selectable, and no cell is editable.
      item->setFlags(IsFixed(column, row) ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      setItem(row, column, item);
    }
  }
  // Starts on the first non-heading cell; setCurrentCell takes (row, column).
  setCurrentCell(1, 1);
}

// QTableWidget::item takes (row, column), so the arguments swap here; the constructor created
// every item, so item() is non-null for indices 0 to GridSize - 1.
QString TextGrid::Cell(int column, int row) const { return item(row, column)->text(); }

void TextGrid::SetCell(int column, int row, const QString& text) { item(row, column)->setText(text); }

bool TextGrid::viewportEvent(QEvent* event) {
  if (event->type() != QEvent::ToolTip) return QTableWidget::viewportEvent(event);
  const auto* help = static_cast<QHelpEvent*>(event);
  const QModelIndex index = indexAt(help->pos());
  // Outside every cell, or when CellTip gives empty text, any tooltip already shown is hidden.
  const QString tip = index.isValid() ? CellTip(index.column(), index.row()) : QString();
  if (tip.isEmpty()) {
    QToolTip::hideText();
  } else {
    // Passing the cell's rectangle lets Qt hide the tip once the pointer leaves that cell.
    QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(index));
  }
  return true;
}

}  // namespace quorvel::ui
