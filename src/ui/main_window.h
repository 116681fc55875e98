// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the count boxes, All Hauls, mean and variance, the run
// buttons, the result grid and the about panel. It computes nothing: its
// buttons and boxes announce their events by signals that the program binds
// to the model; only the about panel opens and closes by itself.
#pragma once

#include <QRect>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>

#include "model/fields.h"
#include "ui/field_controls.h"
#include "ui/main_menu.h"

class QFrame;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;
class QStatusBar;

namespace quorvel::ui {

class MaskedEdit;
class TextGrid;

class TParameters : public QWidget {
  Q_OBJECT

 public:
  explicit TParameters(QWidget* parent = nullptr);

  // The control of a field shown in this window (a count box, All Hauls,
  // Mean, Var or a label); null for the settings window's fields.
  QWidget* Control(Field field) const { return fieldControls_[static_cast<int>(field)]; }
  TextGrid& Grid() const { return *ResultGrid; }

  // The Break button's Tag: 1 asks a run to stop after its current cell.
  std::int32_t BreakBtnTag() const { return breakBtnTag_; }
  void SetBreakBtnTag(std::int32_t tag) { breakBtnTag_ = tag; }

  // Shows the window in front, centred the first time, with the focus in
  // the first count box.
  void ShowAndActivate();

  // The menu bar's entries; the program binds them.
  QAction* MenuAction(MenuCommand command) const { return menuActions_[static_cast<int>(command)]; }
  // The status bar's line on the study: its file and whether it has changes.
  void SetStudyStatus(const QString& text);
  // A line beside the study's: what goes on or what was just done, for
  // `milliseconds` (0: until replaced or cleared). A menu entry's status tip
  // replaces it while the pointer rests on the entry.
  void ShowStatusMessage(const QString& text, int milliseconds = 0);
  void ClearStatusMessage();
  QString StatusMessage() const;

  // The keys that press a button: exactly as a click, the focus moves to
  // the button first, so that a data box it leaves runs its exit handler.
  void PressRunTrialButton();
  void PressChangeSettingsButton();

 signals:
  void DataBoxExited();  // the focus left a count box or All Hauls
  void RunTrialButtonClicked();
  void CalcFromMeanButtonClicked();
  void ChangeSettingsButtonClicked();
  void InfoBtnClicked();
  void BreakBtnClicked();

 private:
  static constexpr int CountBoxes = 15;

  QRect Place(int left, int top, int width, int height) const;
  QLabel* NewLabel(const char* name, const QString& text, int left, int top, int width, int height,
                   int fontHeight = 11);
  QLabel* ConfigureLabel(QLabel* label, const char* name, const QString& text, int left, int top, int width, int height,
                         int fontHeight);
  QPushButton* NewButton(const char* name, const QString& text, int left, int top, int width, int height,
                         int fontHeight);
  QFrame* NewFrame(const char* name, int left, int top, int width, int height, int shape);
  MaskedEdit* NewMaskedEdit(Field field, int left, int top, int width, int height);
  QLineEdit* NewEntryBox(Field field, int left, int top, int width, int height);
  void BuildInputArea();
  void BuildResultArea();
  void BuildAboutArea();
  void BuildBars();
  void SetTabOrder();
  void AboutBtnClick();
  void CloseAboutBtnClick();
  void PressLikeAClick(QPushButton* button);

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
  std::array<MaskedEdit*, CountBoxes> CatchEdits{};  // CatchEdit1 to CatchEdit15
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

  // Around the controls: the menu bar above, the status bar below. Every
  // control is placed within the client area between them.
  QWidget* ClientArea = nullptr;
  QMenuBar* MenuBar = nullptr;
  QStatusBar* StatusBar = nullptr;
  QLabel* StudyStatusLabel = nullptr;
  MenuActions menuActions_{};

  FieldControls fieldControls_{};
  std::int32_t breakBtnTag_ = 0;
  qreal scale_;
  bool shownBefore_ = false;
};

}  // namespace quorvel::ui
