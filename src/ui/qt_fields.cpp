// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/qt_fields.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

#include "model/model.h"
#include "ui/masked_edit.h"
#include "ui/main_window.h"
#include "ui/settings_window.h"
#include "ui/text_grid.h"

namespace quorvel::ui {

namespace {

bool IsSettingsBox(Field field) { return field >= Field::EffectEdit1 && field <= Field::CriterionEdit; }

QString ToQt(const std::string& text) { return QString::fromStdString(text); }
std::string FromQt(const QString& text) { return text.toStdString(); }

QLabel* LabelOf(const TParameters& window, Field field) {
  switch (field) {
    case Field::TotalCaughtLabel: return window.TotalCaughtLabel;
    case Field::HaulsWithLabel: return window.HaulsWithLabel;
    case Field::TrialsPerCellLabel: return window.TrialsPerCellLabel;
    case Field::TestTypeLabel: return window.TestTypeLabel;
    case Field::Over200Label: return window.Over200Label;
    case Field::CatchesExceedHaulsLabel: return window.CatchesExceedHaulsLabel;
    default: return nullptr;
  }
}

QLineEdit* BoxOf(const TParameters& window, Field field) {
  if (field <= Field::CatchEdit15) return window.CatchEdit(static_cast<int>(field) + 1);
  if (field == Field::AllHaulsEdit) return window.AllHaulsEdit;
  if (field == Field::MeanEntryBox) return window.MeanEntryBox;
  if (field == Field::VarEntryBox) return window.VarEntryBox;
  return nullptr;
}

// Counter that stays right when a write's handler raises.
class WriteScope {
 public:
  explicit WriteScope(int& depth) : depth_(depth) { ++depth_; }
  ~WriteScope() { --depth_; }
  WriteScope(const WriteScope&) = delete;
  WriteScope& operator=(const WriteScope&) = delete;

 private:
  int& depth_;
};

}  // namespace

QtFields::QtFields(TParameters& parameters, TSettingsForm& settings) : parameters_(parameters), settings_(settings) {}

std::string QtFields::Text(Field field) const {
  if (IsSettingsBox(field)) return FromQt(settings_.BoxText(field));
  if (QLabel* label = LabelOf(parameters_, field)) return FromQt(label->text());
  QLineEdit* box = BoxOf(parameters_, field);
  if (auto* masked = qobject_cast<MaskedEdit*>(box)) return FromQt(masked->Text());
  return FromQt(box->text());
}

void QtFields::SetText(Field field, const std::string& text) {
  if (IsSettingsBox(field)) {
    const QString before = settings_.BoxText(field);
    {
      WriteScope scope(writing_);
      settings_.SetBoxText(field, ToQt(text));
    }
    if (model_ && settings_.BoxText(field) != before) model_->FieldChanged(field);
    return;
  }
  if (QLabel* label = LabelOf(parameters_, field)) {
    TParameters::SetLabelText(label, ToQt(text));
    return;
  }
  QLineEdit* box = BoxOf(parameters_, field);
  if (auto* masked = qobject_cast<MaskedEdit*>(box)) {
    masked->SetText(ToQt(text));
  } else {
    box->setText(ToQt(text));
  }
}

bool QtFields::Visible(Field label) const { return !LabelOf(parameters_, label)->isHidden(); }

void QtFields::SetVisible(Field label, bool visible) { LabelOf(parameters_, label)->setVisible(visible); }

std::string QtFields::Cell(int column, int row) const { return FromQt(parameters_.ResultGrid->Cell(column, row)); }

void QtFields::SetCell(int column, int row, const std::string& text) {
  parameters_.ResultGrid->SetCell(column, row, ToQt(text));
}

void QtFields::RepaintGrid() { parameters_.ResultGrid->viewport()->repaint(); }

void QtFields::RepaintMain() { parameters_.repaint(); }

int QtFields::TestIndex() const { return settings_.TestIndex(); }

void QtFields::SetTestIndex(int index) {
  const int before = settings_.TestIndex();
  {
    WriteScope scope(writing_);
    settings_.SetTestIndex(index);
  }
  if (model_ && settings_.TestIndex() != before) model_->TestSelectorClick();
}

std::int32_t QtFields::BreakFlag() const { return parameters_.BreakBtnTag; }

void QtFields::SetBreakFlag(std::int32_t flag) { parameters_.BreakBtnTag = flag; }

void QtFields::ProcessEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void QtFields::HideSettings() { settings_.hide(); }

}  // namespace quorvel::ui
