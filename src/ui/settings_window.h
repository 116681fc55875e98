// SPDX-License-Identifier: GPL-3.0-or-later
// The settings window: the test and its criterion, the four reductions, the
// four trial sizes and the trials per cell. It computes nothing: every change
// is announced by a signal that the program binds to the model.
#pragma once

#include <QString>
#include <QWidget>

#include "model/fields.h"
#include "ui/field_controls.h"

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quorvel::ui {

class CriterionMaskEdit;

class TSettingsForm : public QWidget {
  Q_OBJECT

 public:
  explicit TSettingsForm(QWidget* parent = nullptr);

  // The box of a settings field (EffectEdit1..4, HaulsEdit1..4,
  // NofTrialsEdit, CriterionEdit); null for the main window's fields.
  QWidget* Control(Field box) const { return fieldControls_[static_cast<int>(box)]; }

  int TestIndex() const;         // 0 SE criterion, 1 lower limit
  void SetTestIndex(int index);  // emits TestSelectorClicked() when the selection changes

  // Shows the window without blocking, centred the first time, in front.
  void ShowAndActivate();

 signals:
  void BoxChanged(quorvel::Field box);  // every change of a box's text, typed or written
  void TestSelectorClicked();           // selection changed, or a click into the criterion box
  void SettingsCloseBtnClicked();
  void RestoreBtnClicked();

 private:
  QFrame* AddBevel(int left, int top, int width, int height);
  QLabel* AddLabel(int left, int top, int width, int height, const QString& text);
  QLineEdit* AddBox(Field box, int left, int top, int width, int height);
  void PlaceTestItems();
  void PlaceCriterionEdit();

  QGroupBox* TestSelector = nullptr;
  QRadioButton* TestItem0 = nullptr;
  QRadioButton* TestItem1 = nullptr;
  QButtonGroup* TestButtons = nullptr;
  CriterionMaskEdit* CriterionEdit = nullptr;
  QLineEdit* EffectEdit1 = nullptr;
  QLineEdit* EffectEdit2 = nullptr;
  QLineEdit* EffectEdit3 = nullptr;
  QLineEdit* EffectEdit4 = nullptr;
  QLineEdit* HaulsEdit1 = nullptr;
  QLineEdit* HaulsEdit2 = nullptr;
  QLineEdit* HaulsEdit3 = nullptr;
  QLineEdit* HaulsEdit4 = nullptr;
  QLineEdit* NofTrialsEdit = nullptr;
  QPushButton* SettingsCloseBtn = nullptr;
  QPushButton* RestoreBtn = nullptr;

  FieldControls fieldControls_{};
  qreal scale_ = 1.0;
  bool shownBefore_ = false;
};

}  // namespace quorvel::ui
