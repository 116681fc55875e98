// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the count boxes, All Hauls, mean and variance, the run
// buttons, the result grid and the about panel. It computes nothing; the
// program binds its controls' events to the model's handlers.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quorvel::ui {

class MaskedEdit;
class TextGrid;

class TParameters : public QWidget {
  Q_OBJECT

 public:
  explicit TParameters(QWidget* parent = nullptr);

  static constexpr int CountBoxes = 15;
  // Count box i (1 to 15): hauls that caught i animals.
  MaskedEdit* CatchEdit(int i) const { return CatchEdits[i - 1]; }

  // Shows the window, centred on the screen the first time.
  void ShowCentred();

  // A label's new text; labels size themselves to their text.
  static void SetLabelText(QLabel* label, const QString& text);

  // Input area.
  QFrame* Bevel5 = nullptr;
  QFrame* Bevel2 = nullptr;
  QFrame* Bevel3 = nullptr;
  QFrame* Bevel1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label7 = nullptr;
  QLabel* Over200Label = nullptr;
  QLabel* Label6 = nullptr;
  std::array<MaskedEdit*, CountBoxes> CatchEdits{};
  QPushButton* RunTrialButton = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* TotalCaughtLabel = nullptr;
  QLabel* HaulsWithLabel = nullptr;
  QLabel* CatchesExceedHaulsLabel = nullptr;
  QLabel* Label3 = nullptr;
  MaskedEdit* AllHaulsEdit = nullptr;
  QLabel* Label4 = nullptr;
  QLineEdit* MeanEntryBox = nullptr;
  QLabel* Label5 = nullptr;
  QLineEdit* VarEntryBox = nullptr;
  QPushButton* CalcFromMeanButton = nullptr;

  // Result area.
  QFrame* Bevel4 = nullptr;
  QLabel* ResultHeading = nullptr;
  QLabel* PercentageLabel = nullptr;
  QLabel* TestTypeLabel = nullptr;
  TextGrid* ResultGrid = nullptr;
  QLabel* TrialsPerCellLabel = nullptr;
  QPushButton* ChangeSettingsButton = nullptr;
  QPushButton* BreakBtn = nullptr;
  QPushButton* InfoBtn = nullptr;

  // Left lower area: the picture button and the about panel over it.
  QPushButton* AboutBtn = nullptr;
  QFrame* AboutPanel = nullptr;
  QLabel* NameLabel = nullptr;
  QLabel* Label9 = nullptr;
  QLabel* Label10 = nullptr;
  QLabel* Label11 = nullptr;
  QLabel* Label12 = nullptr;
  QPushButton* CloseAboutBtn = nullptr;

  // The Break button's Tag: 1 asks a run to stop after its current cell.
  int BreakBtnTag = 0;

 private:
  QRect Place(int left, int top, int width, int height) const;
  QLabel* NewLabel(const QString& text, int left, int top, int width, int height, int fontHeight = 11);
  QLabel* ConfigureLabel(QLabel* label, const QString& text, int left, int top, int width, int height,
                         int fontHeight);
  QPushButton* NewButton(const QString& text, int left, int top, int width, int height, int fontHeight);
  QFrame* NewFrame(int left, int top, int width, int height, int shape);
  void BuildInputArea();
  void BuildResultArea();
  void BuildAboutArea();
  void SetTabOrder();
  qreal scale_;
  bool centred_ = false;
};

}  // namespace quorvel::ui
