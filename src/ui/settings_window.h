// SPDX-License-Identifier: GPL-3.0-or-later
// The settings window: the test and its criterion, the four reductions, the
// four trial sizes and the trials per cell. It computes nothing: every change
// is announced by a signal that the program binds to the model.
#pragma once

#include <QString>
#include <QWidget>

#include "model/fields.h"

class QButtonGroup;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace quorvel::ui {

class CriterionEdit;

class TSettingsForm : public QWidget {
  Q_OBJECT

 public:
  explicit TSettingsForm(QWidget* parent = nullptr);

  // Text of a settings box: EffectEdit1..4, HaulsEdit1..4, NofTrialsEdit,
  // CriterionEdit (its three positions without trailing blanks, without
  // the fixed "<" and "%").
  QString BoxText(quorvel::Field box) const;
  // A program write; emits boxChanged(box) only when the text changes.
  void SetBoxText(quorvel::Field box, const QString& text);
  // The default a box returns to on "Restore all settings" (its Tag).
  int BoxTag(quorvel::Field box) const;

  int TestIndex() const;         // 0 SE criterion, 1 lower limit
  void SetTestIndex(int index);  // emits testSelectorClicked() when the selection changes

  // Shows the window without blocking, centred the first time, in front.
  void ShowAndActivate();

  // Controls, named as the program names them.
  QGroupBox* TestSelector = nullptr;
  QRadioButton* TestItem0 = nullptr;
  QRadioButton* TestItem1 = nullptr;
  QButtonGroup* TestButtons = nullptr;
  CriterionEdit* CriterionBox = nullptr;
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

 signals:
  void boxChanged(quorvel::Field box);  // every change of a box's text, typed or written
  void testSelectorClicked();           // selection changed, or a click into the criterion box
  void closeClicked();                  // SettingsCloseBtn
  void restoreClicked();                // RestoreBtn

 private:
  QLineEdit* PlainBox(quorvel::Field box) const;
  QFrame* AddBevel(int left, int top, int width, int height);
  QLabel* AddLabel(int left, int top, int width, int height, const QString& text);
  QLineEdit* AddBox(quorvel::Field box, int left, int top, int width, int height, int tag);
  void PlaceTestItems();
  void PlaceCriterionBox();

  qreal scale_ = 1.0;
  bool centred_ = false;
};

}  // namespace quorvel::ui
