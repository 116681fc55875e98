// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/settings_window.h"

#include <QButtonGroup>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "model/boxes.h"
#include "model/texts.h"
#include "ui/criterion_mask_edit.h"
#include "ui/form_metrics.h"
#include "ui/window_showing.h"

namespace quorvel::ui {
namespace {

constexpr auto Caption = "Quorvel            Settings for bycatch reduction trial simulations";
// The window's outer size is 513 x 316; a sizeable frame and a title bar
// take 8 and 27 pixels of it.
constexpr int ClientWidth = 505;
constexpr int ClientHeight = 289;

// The criterion box covers these sixteen blanks of the first item's caption.
constexpr auto SECaptionStart = "SE of difference between means";
constexpr auto SECaptionGap = "                ";
constexpr auto SECaptionEnd = "of expected reduction.";

void MakeBlack(QWidget* control) {
  QPalette palette = control->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::Text, Qt::black);
  control->setPalette(palette);
}

}  // namespace

TSettingsForm::TSettingsForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  scale_ = LayoutScale(this);
  setWindowTitle(Caption);
  setFont(LayoutSansFont(11, scale_));
  resize(Scaled(ClientWidth, scale_), Scaled(ClientHeight, scale_));

  // Created in the order of the window's list of controls, so that later
  // controls lie above earlier ones.
  AddBevel(248, 96, 241, 105);
  AddLabel(123, 108, 51, 13, "1st column");
  AddLabel(119, 132, 55, 13, "2nd column");
  AddLabel(122, 156, 52, 13, "3rd column");
  AddLabel(122, 180, 52, 13, "4th column");
  AddBevel(16, 96, 217, 105);
  QLabel* reductionHeading = AddLabel(24, 88, 127, 13, " True % bycatch reduction ");
  QLabel* haulsHeading = AddLabel(256, 88, 83, 13, " Number of hauls ");
  for (QLabel* heading : {reductionHeading, haulsHeading}) {
    heading->setFont(LayoutSansFont(12, scale_));
    MakeBlack(heading);
    heading->adjustSize();
  }
  AddLabel(385, 106, 34, 13, "1st row");
  AddLabel(381, 131, 38, 13, "2nd row");
  AddLabel(384, 155, 35, 13, "3rd row");
  AddLabel(384, 180, 35, 13, "4th row");
  AddLabel(26, 224, 369, 13, "Number of trials run with each pair of values (% reduction and number of hauls)");
  AddBevel(16, 216, 473, 33);
  AddLabel(256, 120, 87, 13, " Number is divided");
  AddLabel(256, 136, 83, 13, " equally between ");
  AddLabel(256, 152, 63, 13, " modified and");
  AddLabel(256, 168, 66, 13, " control hauls.");
  AddBevel(16, 8, 473, 73);

  TestSelector = new QGroupBox(" Test ", this);
  TestSelector->setObjectName("TestSelector");
  TestSelector->setGeometry(ScaledRect(24, 12, 457, 62, scale_));
  TestItem0 = new QRadioButton(QString(SECaptionStart) + SECaptionGap + SECaptionEnd, TestSelector);
  TestItem0->setObjectName("TestItem0");
  TestItem1 = new QRadioButton(QString::fromUtf8(texts::LowerLimitTest), TestSelector);
  TestItem1->setObjectName("TestItem1");
  TestButtons = new QButtonGroup(this);
  TestButtons->addButton(TestItem0, TestItem(TestKind::StandardError));
  TestButtons->addButton(TestItem1, TestItem(TestKind::LowerLimit));
  TestButtons->button(TestItem(DefaultTest))->setChecked(true);
  PlaceTestItems();

  const Box& criterion = BoxOf(Field::CriterionEdit);
  CriterionEdit = new CriterionMaskEdit(*criterion.typingLimit, criterion.admits, this);
  CriterionEdit->setObjectName("CriterionEdit");
  CriterionEdit->SetReading(StartText(Field::CriterionEdit));
  PlaceCriterionEdit();

  EffectEdit1 = AddBox(Field::EffectEdit1, 184, 104, 33, 21);
  EffectEdit3 = AddBox(Field::EffectEdit3, 184, 152, 33, 21);
  EffectEdit4 = AddBox(Field::EffectEdit4, 184, 176, 33, 21);
  HaulsEdit1 = AddBox(Field::HaulsEdit1, 424, 104, 49, 21);
  HaulsEdit2 = AddBox(Field::HaulsEdit2, 424, 128, 49, 21);
  HaulsEdit3 = AddBox(Field::HaulsEdit3, 424, 152, 49, 21);
  HaulsEdit4 = AddBox(Field::HaulsEdit4, 424, 176, 49, 21);
  NofTrialsEdit = AddBox(Field::NofTrialsEdit, 416, 220, 57, 21);
  SettingsCloseBtn = new QPushButton("Close", this);
  SettingsCloseBtn->setObjectName("SettingsCloseBtn");
  SettingsCloseBtn->setGeometry(ScaledRect(408, 256, 81, 25, scale_));
  // EffectEdit2 comes after the Close button in the list of controls. It
  // overlaps no other control, so only its tab stop needs putting back
  // between EffectEdit1 and EffectEdit3, which the tab order below does.
  EffectEdit2 = AddBox(Field::EffectEdit2, 184, 128, 33, 21);
  RestoreBtn = new QPushButton("Restore all settings", this);
  RestoreBtn->setObjectName("RestoreBtn");
  RestoreBtn->setGeometry(ScaledRect(15, 256, 114, 25, scale_));
  for (QPushButton* button : {SettingsCloseBtn, RestoreBtn}) button->setAutoDefault(false);

  // The radio group is one tab stop: Tab reaches the selected item, the
  // arrow keys move the selection.
  QWidget* tabOrder[] = {TestItem0,   TestItem1,     CriterionEdit,    EffectEdit1, EffectEdit2,
                         EffectEdit3, EffectEdit4,   HaulsEdit1,       HaulsEdit2,  HaulsEdit3,
                         HaulsEdit4,  NofTrialsEdit, SettingsCloseBtn, RestoreBtn};
  for (std::size_t i = 1; i < std::size(tabOrder); ++i) setTabOrder(tabOrder[i - 1], tabOrder[i]);
  fieldControls_ = FindFieldControls(*this);

  // Connected only now, so that the defaults set above announce nothing.
  connect(TestButtons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    if (checked) emit TestSelectorClicked();
  });
  connect(CriterionEdit, &CriterionMaskEdit::ReadingChanged, this, [this] { emit BoxChanged(Field::CriterionEdit); });
  connect(CriterionEdit, &CriterionMaskEdit::Clicked, this, &TSettingsForm::TestSelectorClicked);
  connect(SettingsCloseBtn, &QPushButton::clicked, this, &TSettingsForm::SettingsCloseBtnClicked);
  connect(RestoreBtn, &QPushButton::clicked, this, &TSettingsForm::RestoreBtnClicked);
}

QFrame* TSettingsForm::AddBevel(int left, int top, int width, int height) {
  auto* bevel = new QFrame(this);
  bevel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  bevel->setLineWidth(1);
  bevel->setGeometry(ScaledRect(left, top, width, height, scale_));
  return bevel;
}

QLabel* TSettingsForm::AddLabel(int left, int top, int width, int height, const QString& text) {
  auto* label = new QLabel(text, this);
  // A label paints its own background, so a heading hides the frame edge it sits on.
  label->setAutoFillBackground(true);
  QRect place = ScaledRect(left, top, width, height, scale_);
  // Labels size themselves to their text; a wider face must not clip it.
  place.setWidth(qMax(place.width(), label->sizeHint().width()));
  label->setGeometry(place);
  return label;
}

QLineEdit* TSettingsForm::AddBox(Field box, int left, int top, int width, int height) {
  auto* edit = new QLineEdit(StartText(box), this);
  edit->setObjectName(QString::fromLatin1(FieldName(box)));
  edit->setGeometry(ScaledRect(left, top, width, height, scale_));
  // setText with the same text emits nothing, so only real changes get through.
  connect(edit, &QLineEdit::textChanged, this, [this, box] { emit BoxChanged(box); });
  return edit;
}

void TSettingsForm::PlaceTestItems() {
  // The items share the group's height below its caption, one row each.
  const int caption = 14;
  const int row = 22;
  TestItem0->setGeometry(ScaledRect(8, caption, 447, row, scale_));
  TestItem1->setGeometry(ScaledRect(8, caption + row, 447, row, scale_));
}

void TSettingsForm::PlaceCriterionEdit() {
  // Centre the box in the gap that the blanks leave in the first caption,
  // wherever the face in use puts that gap.
  QStyleOptionButton option;
  option.initFrom(TestItem0);
  option.rect = TestItem0->rect();
  option.text = TestItem0->text();
  const QRect contents = TestItem0->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, TestItem0);
  const QFontMetrics metrics(TestItem0->font());
  const int gapLeft = contents.left() + metrics.horizontalAdvance(SECaptionStart);
  const int gapWidth = metrics.horizontalAdvance(SECaptionGap);
  const QPoint itemOrigin = TestItem0->mapTo(this, QPoint(0, 0));
  QRect box = ScaledRect(208, 27, 41, 21, scale_);
  box.moveLeft(itemOrigin.x() + gapLeft + (gapWidth - box.width()) / 2);
  box.moveTop(itemOrigin.y() + (TestItem0->height() - box.height()) / 2);
  CriterionEdit->setGeometry(box);
  CriterionEdit->raise();
}

int TSettingsForm::TestIndex() const { return TestButtons->checkedId(); }

void TSettingsForm::SetTestIndex(int index) {
  if (QAbstractButton* item = TestButtons->button(index)) item->setChecked(true);
}

void TSettingsForm::ShowAndActivate() {
  CentreOnFirstShowing(*this, shownBefore_);
  // On the selected test, so that Space does not silently pick the other.
  if (QAbstractButton* selected = TestButtons->checkedButton()) selected->setFocus(Qt::OtherFocusReason);
  ShowInFront(*this);
}

}  // namespace quorvel::ui
