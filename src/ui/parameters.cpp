// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/parameters.h"

#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QPushButton>

#include "model/boxes.h"
#include "stats/numeric.h"
#include "ui/artwork.h"
#include "ui/form_metrics.h"
#include "ui/masked_edit.h"
#include "ui/text_grid.h"
#include "ui/window_showing.h"

namespace quorvel::ui {

namespace {

// Thirty-two blanks part the program's name from its description in the title bar.
const QString Caption = QStringLiteral("Quorvel") + QString(32, u' ') + QStringLiteral("ByCatch reduction trial simulation");

// The window's inside: its outer size of 633 x 431 less a 4-pixel frame
// and a 19-pixel caption bar, which the window manager adds back.
constexpr int ClientWidth = 625;
constexpr int ClientHeight = 404;

// The typing limits handed to the MaskedEdit boxes: a count box takes three typed characters and
// the All Hauls box four.
constexpr int CountLimit = 3;      // typed positions of a count box
constexpr int AllHaulsLimit = 4;

// Reads the label's start text from the box table, decoding it as UTF-8 with its explicit length,
// since a string_view need not end in a null.
QString StartText(Field label) {
  const std::string_view text = BoxOf(label).startText;
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Dereferences defaultText without a check, so it is called only for boxes whose table entry has
// one; QString::toInt gives 0 when the text is not a number.
int DefaultTag(Field box) {
  const std::string_view text = *BoxOf(box).defaultText;
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toInt();
}

// Label6 names the catch over each count box. Its text places the numbers
// with blanks sized for the layout's face; with any other face they would
// drift off their boxes, so each number is drawn centred over its box.
class CountNumbersLabel : public QLabel {
 public:
  // Both values are already scaled and in the label's own coordinates: firstCentre is the x of the
  // first number's centre, and pitch is the step between box centres.
  CountNumbersLabel(int firstCentre, int pitch, QWidget* parent)
      : QLabel(parent), firstCentre_(firstCentre), pitch_(pitch) {}

 protected:
  // Replaces QLabel's own drawing, so the blank-padded text is used only as a list of numbers:
  // runs of blanks split away as empty parts. At scale 1, with firstCentre 3 and pitch 32, "10" is
  // centred at 3 + 9 × 32 = 291.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const QStringList numbers = text().split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < numbers.size(); ++i) {
      const int centre = firstCentre_ + static_cast<int>(i) * pitch_;
      const int half = fontMetrics().horizontalAdvance(numbers[i]) / 2;
      // Because half is rounded down, 2 × half + 2 still covers an odd advance, so the last glyph
      // is not clipped.
      painter.drawText(QRect(centre - half, 0, 2 * half + 2, height()), Qt::AlignLeft | Qt::AlignTop, numbers[i]);
    }
  }

 private:
  int firstCentre_;
  int pitch_;
};

// Keeps the sans font's pixel height and scale and changes only the family chain and style hint,
// so a machine without the first family falls back to the next serif.
QFont SerifFont(int pixelHeight, qreal scale) {
  QFont font = LayoutSansFont(pixelHeight, scale);
  font.setFamilies({"Liberation Serif", "Times New Roman", "DejaVu Serif"});
  font.setStyleHint(QFont::Serif);
  return font;
}

}  // namespace

// scale_ is set before any Build call, since each one places its controls through it; SetTabOrder
// runs last because it needs every control to exist.
TParameters::TParameters(QWidget* parent) : QWidget(parent), scale_(LayoutScale(this)) {
  setWindowTitle(Caption);
  setWindowIcon(ProgramIcon());
  resize(Scaled(ClientWidth, scale_), Scaled(ClientHeight, scale_));
  setFont(LayoutSansFont(11, scale_));
  // The window's face takes the button colour and black text; autoFillBackground makes Qt paint
  // that face.
  QPalette face = palette();
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  face.setColor(QPalette::WindowText, Qt::black);
  setPalette(face);
  setAutoFillBackground(true);

  BuildInputArea();
  BuildResultArea();
  BuildAboutArea();
  SetTabOrder();
}

// Every layout number is written in unscaled pixels and passes through here, so the whole window
// grows with scale_.
QRect TParameters::Place(int left, int top, int width, int height) const {
  return ScaledRect(left, top, width, height, scale_);
}

// The label's width becomes its text's advance (at least 1 pixel) while its height is kept, so the
// width a caller gives is replaced and the filled background covers only the text.
void TParameters::SetLabelText(QLabel* label, const QString& text) {
  label->setText(text);
  label->resize(std::max(1, label->fontMetrics().horizontalAdvance(text)), label->height());
}

QLabel* TParameters::NewLabel(const QString& text, int left, int top, int width, int height, int fontHeight) {
  return ConfigureLabel(new QLabel(this), text, left, top, width, height, fontHeight);
}

// The font is set before SetLabelText because the width is measured with the label's own font
// metrics.
QLabel* TParameters::ConfigureLabel(QLabel* label, const QString& text, int left, int top, int width, int height,
                                    int fontHeight) {
  label->setTextFormat(Qt::PlainText);
  label->setFont(LayoutSansFont(fontHeight, scale_));
  label->setGeometry(Place(left, top, width, height));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setAutoFillBackground(true);  // a label hides what lies under it
  SetLabelText(label, text);
  return label;
}

QPushButton* TParameters::NewButton(const QString& text, int left, int top, int width, int height,
                                    int fontHeight) {
  auto* button = new QPushButton(text, this);
  button->setFont(LayoutSansFont(fontHeight, scale_));
  button->setGeometry(Place(left, top, width, height));
  button->setAutoDefault(false);
  return button;
}

QFrame* TParameters::NewFrame(int left, int top, int width, int height, int shape) {
  auto* frame = new QFrame(this);
  frame->setFrameStyle(shape);
  frame->setGeometry(Place(left, top, width, height));
  return frame;
}

void TParameters::BuildInputArea() {
  // The outer box encloses the two inner panels; the count boxes, All Hauls and Mean/Var rows sit
  // inside the inner panels.
  Bevel5 = NewFrame(5, 45, 616, 136, QFrame::Box | QFrame::Sunken);   // etched double groove
  Bevel2 = NewFrame(8, 48, 609, 77, QFrame::Panel | QFrame::Sunken);
  Bevel3 = NewFrame(8, 136, 137, 41, QFrame::Panel | QFrame::Sunken);
  Bevel1 = NewFrame(280, 136, 337, 41, QFrame::Panel | QFrame::Sunken);
  // The frames only draw their edges; the boxes inside keep the window's face.
  for (QFrame* frame : {Bevel5, Bevel2, Bevel3, Bevel1}) frame->setAttribute(Qt::WA_TransparentForMouseEvents);

  Label1 = NewLabel("Enter number of hauls catching each number of cetaceans, plus number of all hauls observed,",
                    8, 8, 551, 16, 13);
  Label2 = NewLabel("or,  Enter mean and variance of cetaceans per haul -", 8, 24, 308, 16, 13);
  Label7 = NewLabel(" N of cetaceans ", 200, 50, 79, 13);
  Over200Label = NewLabel(StartText(Field::Over200Label), 280, 50, 323, 13);
  // Box 1 spans 16 to 46, so its centre is 31; the label starts at 28, which puts the first centre
  // at 3 in label coordinates. The pitch of 32 matches the step between boxes.
  Label6 = new CountNumbersLabel(Scaled(31 - 28, scale_), Scaled(32, scale_), this);
  ConfigureLabel(Label6, "1        2        3         4         5        6        7        8        9       10      11"
                    "      12      13      14      15",
                 28, 64, 456, 16, 13);
  // The last number is centred over its box, so it reaches past the text's own end.
  Label6->resize(Scaled(464, scale_), Label6->height());
  // Box i starts at 16 + 32 × (i − 1) and is 30 wide, which leaves 2 pixels between boxes; box 15
  // spans 464 to 494.
  for (int i = 1; i <= CountBoxes; ++i) {
    auto* box = new MaskedEdit(CountLimit, this);
    box->setObjectName(QStringLiteral("CatchEdit%1").arg(i));
    box->setFont(LayoutSansFont(13, scale_));
    box->setGeometry(Place(16 + 32 * (i - 1), 80, 30, 24));
    // Tag keeps the table's default count, and the box opens showing that number.
    box->Tag = DefaultTag(quorvel::CatchEdit(i));
    box->SetText(QString::number(box->Tag));
    CatchEdits[i - 1] = box;
  }
  RunTrialButton = NewButton("Run from Hauls", 504, 72, 105, 33, 13);
  Label8 = NewLabel(" N of hauls ", 210, 104, 54, 13);
  TotalCaughtLabel = NewLabel(StartText(Field::TotalCaughtLabel), 16, 106, 72, 13);
  HaulsWithLabel = NewLabel(StartText(Field::HaulsWithLabel), 368, 106, 102, 13);
  CatchesExceedHaulsLabel = NewLabel(StartText(Field::CatchesExceedHaulsLabel), 16, 124, 212, 13);
  Label3 = NewLabel("All Hauls", 16, 148, 53, 16, 13);
  // All Hauls is built like the count boxes but with its own limit, position and default.
  AllHaulsEdit = new MaskedEdit(AllHaulsLimit, this);
  AllHaulsEdit->setObjectName("AllHaulsEdit");
  AllHaulsEdit->setFont(LayoutSansFont(13, scale_));
  AllHaulsEdit->setGeometry(Place(72, 144, 65, 24));
  AllHaulsEdit->Tag = DefaultTag(Field::AllHaulsEdit);
  AllHaulsEdit->SetText(QString::number(AllHaulsEdit->Tag));
  Label4 = NewLabel("Mean", 288, 148, 34, 16, 13);
  // Mean and Var are plain line edits with no key rule, so any text can be typed into them.
  MeanEntryBox = new QLineEdit(this);
  MeanEntryBox->setObjectName("MeanEntryBox");
  MeanEntryBox->setFont(LayoutSansFont(13, scale_));
  MeanEntryBox->setGeometry(Place(328, 144, 49, 24));
  Label5 = NewLabel("Var", 384, 148, 21, 16, 13);
  VarEntryBox = new QLineEdit(this);
  VarEntryBox->setObjectName("VarEntryBox");
  VarEntryBox->setFont(LayoutSansFont(13, scale_));
  VarEntryBox->setGeometry(Place(408, 144, 49, 24));
  CalcFromMeanButton = NewButton("Run from Mean && Var", 472, 140, 137, 33, 13);

  // Both warnings get a yellow face, which shows because ConfigureLabel turned on background
  // filling; they start hidden.
  for (QLabel* warning : {Over200Label, CatchesExceedHaulsLabel}) {
    QPalette yellow = warning->palette();
    yellow.setColor(QPalette::Window, Qt::yellow);
    warning->setPalette(yellow);
    warning->hide();
  }
}

void TParameters::BuildResultArea() {
  Bevel4 = NewFrame(192, 200, 429, 193, QFrame::Box | QFrame::Sunken);
  Bevel4->setAttribute(Qt::WA_TransparentForMouseEvents);
  ResultHeading = NewLabel(" % of trials meeting test criterion ", 352, 192, 188, 16, 13);
  PercentageLabel = NewLabel("Criterion  =", 208, 214, 50, 13);
  TestTypeLabel = NewLabel(StartText(Field::TestTypeLabel), 268, 214, 42, 13);
  // ResultGrid receives cell sizes that are already scaled, since it is not placed through Place.
  ResultGrid = new TextGrid(Scaled(80, scale_), Scaled(24, scale_), this);
  // The substitute face runs a little wider than the layout's, and the
  // corner's "   Effect as % =" must fit its 80-pixel cell.
  QFont gridFont = LayoutSansFont(12, scale_);
  // A stretch of 94 draws the grid's text at 94 percent of normal width.
  gridFont.setStretch(94);
  ResultGrid->setFont(gridFont);
  ResultGrid->setGeometry(Place(206, 230, 400, 129));
  TrialsPerCellLabel = NewLabel(StartText(Field::TrialsPerCellLabel), 206, 362, 116, 13);
  ChangeSettingsButton = NewButton("Settings", 416, 364, 61, 24, 15);
  BreakBtn = NewButton("Break", 480, 364, 61, 24, 15);
  InfoBtn = NewButton("Notes", 546, 364, 61, 24, 15);
}

// AboutPanel is created after AboutBtn, so as the later sibling it is drawn over the button
// whenever it is shown. It covers 16,200 to 177,393, which takes in the button's 16,248 to
// 177,329.
void TParameters::BuildAboutArea() {
  AboutBtn = new QPushButton(this);
  AboutBtn->setGeometry(Place(16, 248, 161, 81));
  AboutBtn->setIcon(QIcon(PorpoisePicture()));
  AboutBtn->setIconSize(QSize(Scaled(148, scale_), Scaled(68, scale_)));
  AboutBtn->setAutoDefault(false);

  AboutPanel = new QFrame(this);
  AboutPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  AboutPanel->setLineWidth(Scaled(1, scale_));
  AboutPanel->setGeometry(Place(16, 200, 161, 193));
  AboutPanel->setAutoFillBackground(true);
  // Works like ConfigureLabel, but the label is parented to the panel, so its coordinates count
  // from the panel's corner, and the background is not filled, so the panel's face shows through.
  auto panelLabel = [this](const QString& text, int left, int top, int width, int height, const QFont& font) {
    auto* label = new QLabel(AboutPanel);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setGeometry(Place(left, top, width, height));
    SetLabelText(label, text);
    return label;
  };
  NameLabel = panelLabel("Quorvel", 40, 24, 91, 31, SerifFont(27, scale_));
  // Bold is applied after the label is built, so the width is measured again with the bolder face.
  NameLabel->setFont([&] { QFont bold = NameLabel->font(); bold.setBold(true); return bold; }());
  SetLabelText(NameLabel, NameLabel->text());
  Label9 = panelLabel("v 1.0", 72, 64, 24, 13, font());
  Label10 = panelLabel("for Windows 95", 48, 80, 74, 13, font());
  Label11 = panelLabel("by", 80, 104, 11, 13, font());
  Label12 = panelLabel("the Quorvel team", 40, 120, 89, 19, SerifFont(16, scale_));
  CloseAboutBtn = new QPushButton("Close", AboutPanel);
  CloseAboutBtn->setGeometry(Place(48, 152, 73, 25));
  CloseAboutBtn->setAutoDefault(false);
  AboutPanel->hide();
}

void TParameters::SetTabOrder() {
  // The grid comes first but is no tab stop, so the focus starts in the
  // first count box.
  QList<QWidget*> order(CatchEdits.begin(), CatchEdits.end());
  // The panel's Close button stays in the chain; Qt gives tab focus only to visible widgets, so it
  // takes the focus only while the panel is shown.
  order << AllHaulsEdit << MeanEntryBox << VarEntryBox << ChangeSettingsButton << RunTrialButton
        << CalcFromMeanButton << AboutBtn << InfoBtn << CloseAboutBtn << BreakBtn;
  // Each call links one neighbour to the next, so the order follows the list from the first count
  // box to Break.
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// The window is centred only on its first showing; later calls just bring it to the front.
void TParameters::ShowCentred() {
  CentreOnFirstShowing(*this, centred_);
  ShowInFront(*this);
}

}  // namespace quorvel::ui
