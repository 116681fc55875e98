// SPDX-License-Identifier: GPL-3.0-or-later
// The 5 x 5 result grid: a fixed heading row and column in the button-face
// colour, cells that can be selected but not edited, no scroll bars. Each
// cell draws its text from the left, 2 pixels in from the left and top,
// keeping the leading blanks that place the text within the cell.
#pragma once

#include <QString>
#include <QTableWidget>

#include <functional>

namespace quorvel::ui {

class TextGrid : public QTableWidget {
  Q_OBJECT

 public:
  // Cell sizes in pixels, the grid line excluded.
  TextGrid(int cellWidth, int cellHeight, QWidget* parent = nullptr);

  // Cells are addressed as (column, row), headings in column 0 and row 0.
  QString Cell(int column, int row) const;
  void SetCell(int column, int row, const QString& text);
  static bool IsFixed(int column, int row) { return column == 0 || row == 0; }

  // A cell's tooltip, asked when the pointer rests on it; none when it
  // gives an empty text.
  std::function<QString(int column, int row)> cellTip;
  QString CellTip(int column, int row) const { return cellTip ? cellTip(column, row) : QString(); }

 protected:
  bool viewportEvent(QEvent* event) override;
};

}  // namespace quorvel::ui
