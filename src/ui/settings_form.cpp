// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/settings_form.h"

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
#include "ui/criterion_edit.h"
#include "ui/form_metrics.h"
#include "ui/window_showing.h"

namespace quorvel::ui {
namespace {

constexpr auto kCaption = "Quorvel            Settings for bycatch reduction trial simulations";
// The window's outer size is 513 x 316; a sizeable frame and a title bar
// take 8 and 27 pixels of it.
constexpr int kClientWidth = 505;
// 513 − 8 = 505 and 316 − 27 = 289. These are unscaled; the constructor multiplies them by scale_
// before resizing.
constexpr int kClientHeight = 289;

// The criterion box covers these sixteen blanks of the first item's caption.
constexpr auto kSECaptionStart = "SE of difference between means";
// PlaceCriterionBox measures the width of these blanks in the current font, so the number of
// blanks sets the room the box is centred in.
constexpr auto kSECaptionGap = "                ";
constexpr auto kSECaptionEnd = "of expected reduction.";
constexpr auto kLowerLimitCaption = "Lower 95% confidence limit of effect (difference in means) > 0";

// Keeps the default as a dynamic property named "Tag". BoxTag reads it back, and a control without
// the property reads as 0.
void SetTag(QWidget* control, int tag) { control->setProperty("Tag", tag); }

// Sets both roles: WindowText colours a label's text and Text colours an edit's text.
void MakeBlack(QWidget* control) {
  QPalette palette = control->palette();
  palette.setColor(QPalette::WindowText, Qt::black);
  palette.setColor(QPalette::Text, Qt::black);
  control->setPalette(palette);
}

// Dereferences the field's default text, so every field passed here must have one. QString::toInt
// gives 0 for text that is not a whole number: "07" gives 7, while "1.5" or an empty text gives 0.
int DefaultTag(Field box) {
  const std::string_view text = *BoxOf(box).defaultText;
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toInt();
}

}  // namespace

// scale_ must be set first because every ScaledRect and LayoutSansFont call below reads it.
TSettingsForm::TSettingsForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  scale_ = LayoutScale(this);
  setWindowTitle(kCaption);
  setFont(LayoutSansFont(11, scale_));
  resize(Scaled(kClientWidth, scale_), Scaled(kClientHeight, scale_));

  // Created in this order, so that later controls lie above earlier ones.
  AddBevel(248, 96, 241, 105);
  AddLabel(123, 108, 51, 13, "1st column");
  AddLabel(119, 132, 55, 13, "2nd column");
  AddLabel(122, 156, 52, 13, "3rd column");
  AddLabel(122, 180, 52, 13, "4th column");
  AddBevel(16, 96, 217, 105);
  // Each heading spans y 88 to 101, across its bevel's top edge at y 96, so its filled background
  // breaks that line.
  QLabel* reduction_heading = AddLabel(24, 88, 127, 13, " True % bycatch reduction ");
  QLabel* hauls_heading = AddLabel(256, 88, 83, 13, " Number of hauls ");
  for (QLabel* heading : {reduction_heading, hauls_heading}) {
    heading->setFont(LayoutSansFont(12, scale_));
    MakeBlack(heading);
    // adjustSize refits each heading to its larger font and replaces the width that AddLabel gave
    // it.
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

  // The Tag property records the default test index; BoxTag does not read it.
  TestSelector = new QGroupBox(" Test ", this);
  TestSelector->setObjectName("TestSelector");
  TestSelector->setGeometry(ScaledRect(24, 12, 457, 62, scale_));
  SetTag(TestSelector, DefaultTestIndex);
  TestItem0 = new QRadioButton(QString(kSECaptionStart) + kSECaptionGap + kSECaptionEnd, TestSelector);
  TestItem1 = new QRadioButton(kLowerLimitCaption, TestSelector);
  TestButtons = new QButtonGroup(this);
  TestButtons->addButton(TestItem0, SETest);
  TestButtons->addButton(TestItem1, LowerLimitTest);
  // DefaultTestIndex must be SETest or LowerLimitTest, since button() returns null for any other
  // id.
  TestButtons->button(DefaultTestIndex)->setChecked(true);
  // PlaceTestItems must run before PlaceCriterionBox, which reads TestItem0's geometry.
  PlaceTestItems();

  CriterionBox = new CriterionEdit(this);
  CriterionBox->setObjectName("CriterionEdit");
  CriterionBox->SetPositions(QString::number(DefaultTag(Field::CriterionEdit)));
  // The criterion box's positions and its tag both start from the same whole-number default.
  SetTag(CriterionBox, DefaultTag(Field::CriterionEdit));
  PlaceCriterionBox();

  // Each box starts with the whole-number form of its default, which is also stored as its tag.
  EffectEdit1 = AddBox(Field::EffectEdit1, 184, 104, 33, 21, DefaultTag(Field::EffectEdit1));
  EffectEdit3 = AddBox(Field::EffectEdit3, 184, 152, 33, 21, DefaultTag(Field::EffectEdit3));
  EffectEdit4 = AddBox(Field::EffectEdit4, 184, 176, 33, 21, DefaultTag(Field::EffectEdit4));
  HaulsEdit1 = AddBox(Field::HaulsEdit1, 424, 104, 49, 21, DefaultTag(Field::HaulsEdit1));
  HaulsEdit2 = AddBox(Field::HaulsEdit2, 424, 128, 49, 21, DefaultTag(Field::HaulsEdit2));
  HaulsEdit3 = AddBox(Field::HaulsEdit3, 424, 152, 49, 21, DefaultTag(Field::HaulsEdit3));
  HaulsEdit4 = AddBox(Field::HaulsEdit4, 424, 176, 49, 21, DefaultTag(Field::HaulsEdit4));
  NofTrialsEdit = AddBox(Field::NofTrialsEdit, 416, 220, 57, 21, DefaultTag(Field::NofTrialsEdit));
  SettingsCloseBtn = new QPushButton("Close", this);
  SettingsCloseBtn->setObjectName("SettingsCloseBtn");
  SettingsCloseBtn->setGeometry(ScaledRect(408, 256, 81, 25, scale_));
  // EffectEdit2 is created after the Close button. This only changes stacking, and the tab order
  // below puts its tab stop back between EffectEdit1 and EffectEdit3.
  EffectEdit2 = AddBox(Field::EffectEdit2, 184, 128, 33, 21, DefaultTag(Field::EffectEdit2));
  RestoreBtn = new QPushButton("Restore all settings", this);
  RestoreBtn->setObjectName("RestoreBtn");
  RestoreBtn->setGeometry(ScaledRect(15, 256, 114, 25, scale_));
  for (QPushButton* button : {SettingsCloseBtn, RestoreBtn}) button->setAutoDefault(false);

  // The radio group is one tab stop: Tab reaches the selected item, the
  // arrow keys move the selection.
  QWidget* tab_order[] = {TestItem0,     TestItem1,  CriterionBox, EffectEdit1, EffectEdit2,
                          EffectEdit3,   EffectEdit4, HaulsEdit1,  HaulsEdit2,  HaulsEdit3,
                          HaulsEdit4,    NofTrialsEdit, SettingsCloseBtn, RestoreBtn};
  // Chains neighbouring pairs: 14 widgets give 13 setTabOrder calls, from TestItem0 through
  // RestoreBtn.
  for (std::size_t i = 1; i < std::size(tab_order); ++i) setTabOrder(tab_order[i - 1], tab_order[i]);

  // Connected only now, so that the defaults set above announce nothing.
  connect(TestButtons, &QButtonGroup::idToggled, this, [this](int, bool checked) {
    // idToggled fires once for the item losing the check and once for the item gaining it.
    // Filtering on checked gives one signal per change.
    if (checked) emit testSelectorClicked();
  });
  // The criterion goes out on the same boxChanged signal as the plain boxes, keyed by
  // Field::CriterionEdit.
  connect(CriterionBox, &CriterionEdit::positionsChanged, this, [this] { emit boxChanged(Field::CriterionEdit); });
  // A click into the criterion box is reported as a test selection even though no radio item
  // changes.
  connect(CriterionBox, &CriterionEdit::clicked, this, &TSettingsForm::testSelectorClicked);
  connect(SettingsCloseBtn, &QPushButton::clicked, this, &TSettingsForm::closeClicked);
  connect(RestoreBtn, &QPushButton::clicked, this, &TSettingsForm::restoreClicked);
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
  // Only the width can grow. For example, a scaled width of 51 and a text needing 60 gives 60. The
  // height stays as scaled.
  QRect place = ScaledRect(left, top, width, height, scale_);
  // Labels size themselves to their text; a wider face must not clip it.
  place.setWidth(qMax(place.width(), label->sizeHint().width()));
  label->setGeometry(place);
  return label;
}

QLineEdit* TSettingsForm::AddBox(Field box, int left, int top, int width, int height, int tag) {
  // The text is set in the constructor, before the textChanged connection below, so the starting
  // value emits nothing.
  auto* edit = new QLineEdit(QString::number(tag), this);
  edit->setObjectName(QString::fromLatin1(FieldName(box).data(), FieldName(box).size()));
  edit->setGeometry(ScaledRect(left, top, width, height, scale_));
  SetTag(edit, tag);
  // setText with the same text emits nothing, so only real changes get through.
  connect(edit, &QLineEdit::textChanged, this, [this, box] { emit boxChanged(box); });
  return edit;
}

void TSettingsForm::PlaceTestItems() {
  // The items share the group's height below its caption, one row each.
  const int caption = 14;
  // At scale 1 the items sit at y 14 and y 36 and end at y 58, inside the group's height of 62.
  const int row = 22;
  TestItem0->setGeometry(ScaledRect(8, caption, 447, row, scale_));
  TestItem1->setGeometry(ScaledRect(8, caption + row, 447, row, scale_));
}

// Only the size of the ScaledRect below is used; both its left and top are moved. At scale 1, a
// 64-pixel gap and the 41-pixel box give a left offset of (64 − 41) / 2 = 11. A 22-pixel row and
// the 21-pixel box give a top offset of 0. A gap narrower than the box gives a negative offset, so
// the box overlaps the caption text.
void TSettingsForm::PlaceCriterionBox() {
  // Centre the box in the gap that the blanks leave in the first caption,
  // wherever the face in use puts that gap.
  QStyleOptionButton option;
  option.initFrom(TestItem0);
  option.rect = TestItem0->rect();
  option.text = TestItem0->text();
  const QRect contents = TestItem0->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, TestItem0);
  const QFontMetrics metrics(TestItem0->font());
  const int gap_left = contents.left() + metrics.horizontalAdvance(kSECaptionStart);
  const int gap_width = metrics.horizontalAdvance(kSECaptionGap);
  // Maps the item's origin through the group box into form coordinates, because the criterion box
  // is a child of the form, not of the group.
  const QPoint item_origin = TestItem0->mapTo(this, QPoint(0, 0));
  QRect box = ScaledRect(208, 27, 41, 21, scale_);
  box.moveLeft(item_origin.x() + gap_left + (gap_width - box.width()) / 2);
  box.moveTop(item_origin.y() + (TestItem0->height() - box.height()) / 2);
  CriterionBox->setGeometry(box);
  // raise puts the box above the group box and its radio items.
  CriterionBox->raise();
}

// Returns null for the criterion field, which is not a QLineEdit, and for any field that has no
// box in this form.
QLineEdit* TSettingsForm::PlainBox(Field box) const {
  switch (box) {
    case Field::EffectEdit1: return EffectEdit1;
    case Field::EffectEdit2: return EffectEdit2;
    case Field::EffectEdit3: return EffectEdit3;
    case Field::EffectEdit4: return EffectEdit4;
    case Field::HaulsEdit1: return HaulsEdit1;
    case Field::HaulsEdit2: return HaulsEdit2;
    case Field::HaulsEdit3: return HaulsEdit3;
    case Field::HaulsEdit4: return HaulsEdit4;
    case Field::NofTrialsEdit: return NofTrialsEdit;
    default: return nullptr;
  }
}

// Returns an empty string for fields this form does not hold.
QString TSettingsForm::BoxText(Field box) const {
  if (box == Field::CriterionEdit) return CriterionBox->Positions();
  QLineEdit* edit = PlainBox(box);
  return edit ? edit->text() : QString();
}

// Fields this form does not hold are ignored. For plain boxes, boxChanged follows only when the
// text actually differs.
void TSettingsForm::SetBoxText(Field box, const QString& text) {
  if (box == Field::CriterionEdit) {
    CriterionBox->SetPositions(text);
  } else if (QLineEdit* edit = PlainBox(box)) {
    edit->setText(text);
  }
}

int TSettingsForm::BoxTag(Field box) const {
  // The static_cast gives both branches of the conditional the same pointer type.
  const QWidget* control = box == Field::CriterionEdit ? static_cast<QWidget*>(CriterionBox) : PlainBox(box);
  return control ? control->property("Tag").toInt() : 0;
}

// checkedId returns -1 when no item is checked.
int TSettingsForm::TestIndex() const { return TestButtons->checkedId(); }

void TSettingsForm::SetTestIndex(int index) {
  // An index matching no item is ignored. Selecting a different item fires idToggled, which emits
  // testSelectorClicked; re-selecting the checked item emits nothing.
  if (QAbstractButton* item = TestButtons->button(index)) item->setChecked(true);
}

void TSettingsForm::ShowAndActivate() {
  // centred_ is passed to CentreOnFirstShowing together with the form.
  CentreOnFirstShowing(*this, centred_);
  ShowInFront(*this);
}

}  // namespace quorvel::ui
