// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main_window.h"

#include <QApplication>
#include <QStatusTipEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "model/boxes.h"
#include "ui/artwork.h"
#include "ui/form_metrics.h"
#include "ui/masked_edit.h"
#include "ui/text_grid.h"
#include "ui/window_showing.h"

namespace quorvel::ui {

namespace {

// The window's title: the program's name and the subtitle, kept 32 blanks apart.
const QString Caption =
    QStringLiteral("Quorvel") + QString(32, u' ') + QStringLiteral("ByCatch reduction trial simulation");

// The window's inside: its outer size of 633 x 431 less a 4-pixel frame
// and a 19-pixel caption bar, which the window manager adds back.
constexpr int ClientWidth = 625;
// The arithmetic is 633 less 4 on each side for 625, and 431 less 4 on each side and 19 for the
// caption bar for 404.
constexpr int ClientHeight = 404;

// Label6 names the catch over each count box. Its text places the numbers
// with blanks sized for the layout's face; with any other face they would
// drift off their boxes, so each number is drawn centred over its box.
class CountNumbersLabel : public QLabel {
 public:
  // Both values are already scaled pixels measured from the label's own left edge: the centre of
  // the first number and the distance from one number's centre to the next.
  CountNumbersLabel(int firstCentre, int pitch, QWidget* parent)
      : QLabel(parent), firstCentre_(firstCentre), pitch_(pitch) {}

 protected:
  // Takes over QLabel's drawing. The text is split at blanks with empty parts dropped, so however
  // many blanks separate the numbers, number i is centred at firstCentre_ + i × pitch_. At scale 1
  // these are 3 and 32, so "10" (i = 9) is centred at 3 + 288 = 291.
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const QStringList numbers = text().split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < numbers.size(); ++i) {
      const int centre = firstCentre_ + static_cast<int>(i) * pitch_;
      // Half the advance, rounded down; the rectangle starts at centre − half and is 2 × half + 2
      // wide, so an odd width such as 13 (half 6, rectangle 14) is not clipped.
      const int half = fontMetrics().horizontalAdvance(numbers[i]) / 2;
      painter.drawText(QRect(centre - half, 0, 2 * half + 2, height()), Qt::AlignLeft | Qt::AlignTop, numbers[i]);
    }
  }

 private:
  int firstCentre_;
  int pitch_;
};

// A menu entry under the pointer tells what it does in the status bar.
class StatusTipShower : public QObject {
 public:
  StatusTipShower(QStatusBar* bar, QObject* parent) : QObject(parent), bar_(bar) {}

 protected:
  // Installed on the window itself, which receives the status tips of its menu entries but, as a
  // plain QWidget, does nothing with them. Each tip replaces the bar's passing message, and
  // returning true ends the event's handling here.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::StatusTip) return QObject::eventFilter(watched, event);
    bar_->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }

 private:
  // Not owned: the bar and this filter are both children of the window and go with it.
  QStatusBar* bar_;
};

// Builds on the sans face for its pixel size and then swaps the families and style hint, so the
// serif labels scale as the others do.
QFont SerifFont(int pixelHeight, qreal scale) {
  QFont font = LayoutSansFont(pixelHeight, scale);
  font.setFamilies({"Liberation Serif", "Times New Roman", "DejaVu Serif"});
  font.setStyleHint(QFont::Serif);
  return font;
}

}  // namespace

// scale_ is taken from this widget's logical dpi before anything is placed, since every placing
// and font below scales by it.
TParameters::TParameters(QWidget* parent) : QWidget(parent), scale_(LayoutScale(this)) {
  setWindowTitle(Caption);
  setWindowIcon(ProgramIcon());
  // The window's 11-pixel face; the About panel's small labels take it through font().
  setFont(LayoutSansFont(11, scale_));
  ClientArea = new QWidget(this);
  ClientArea->setObjectName("ClientArea");
  // Fixed, so the client area never stretches with the window; every control is placed in its
  // coordinates.
  ClientArea->setFixedSize(Scaled(ClientWidth, scale_), Scaled(ClientHeight, scale_));
  QPalette face = palette();
  // The window's face takes the palette's button colour and black text; children inherit the
  // palette, and the yellow warnings start from it.
  face.setColor(QPalette::Window, face.color(QPalette::Button));
  face.setColor(QPalette::WindowText, Qt::black);
  setPalette(face);
  setAutoFillBackground(true);

  // The order matters: the areas and bars make every control, SetTabOrder links controls that must
  // already exist, and the field lookup is given the client area only once all of them are in it.
  BuildInputArea();
  BuildResultArea();
  BuildAboutArea();
  BuildBars();
  SetTabOrder();
  fieldControls_ = FindFieldControls(*ClientArea);
  // Each label row of the box table that has a control starts shown or hidden by its startsShown
  // flag; rows of other kinds are left as made.
  for (const Box& row : BoxTable) {
    if (row.kind == BoxKind::Label && Control(row.field)) Control(row.field)->setHidden(!row.startsShown);
  }

  for (MaskedEdit* box : CatchEdits) connect(box, &MaskedEdit::Exited, this, &TParameters::DataBoxExited);
  connect(AllHaulsEdit, &MaskedEdit::Exited, this, &TParameters::DataBoxExited);
  connect(RunTrialButton, &QPushButton::clicked, this, &TParameters::RunTrialButtonClicked);
  connect(CalcFromMeanButton, &QPushButton::clicked, this, &TParameters::CalcFromMeanButtonClicked);
  connect(ChangeSettingsButton, &QPushButton::clicked, this, &TParameters::ChangeSettingsButtonClicked);
  connect(InfoBtn, &QPushButton::clicked, this, &TParameters::InfoBtnClicked);
  connect(BreakBtn, &QPushButton::clicked, this, &TParameters::BreakBtnClicked);
  connect(AboutBtn, &QPushButton::clicked, this, &TParameters::AboutBtnClick);
  connect(CloseAboutBtn, &QPushButton::clicked, this, &TParameters::CloseAboutBtnClick);
}

// Turns a 96-dpi layout rectangle into window pixels by scaling its edges. At scale 1.25,
// Place(16, 80, 30, 24) gives x 20 and width 58 − 20 = 38 (46 × 1.25 = 57.5 rounds to 58), y 100
// and height 130 − 100 = 30.
QRect TParameters::Place(int left, int top, int width, int height) const {
  return ScaledRect(left, top, width, height, scale_);
}

QLabel* TParameters::NewLabel(const char* name, const QString& text, int left, int top, int width, int height,
                              int fontHeight) {
  return ConfigureLabel(new QLabel(ClientArea), name, text, left, top, width, height, fontHeight);
}

// Shared by NewLabel and the count-numbers label, which is made as its own subclass before being
// configured here.
QLabel* TParameters::ConfigureLabel(QLabel* label, const char* name, const QString& text, int left, int top, int width,
                                    int height, int fontHeight) {
  label->setObjectName(name);
  // Plain text, so no label's text is ever read as markup.
  label->setTextFormat(Qt::PlainText);
  label->setFont(LayoutSansFont(fontHeight, scale_));
  label->setGeometry(Place(left, top, width, height));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setAutoFillBackground(true);  // a label hides what lies under it
  SetLabelText(*label, text);
  return label;
}

QPushButton* TParameters::NewButton(const char* name, const QString& text, int left, int top, int width, int height,
                                    int fontHeight) {
  auto* button = new QPushButton(text, ClientArea);
  button->setObjectName(name);
  button->setFont(LayoutSansFont(fontHeight, scale_));
  button->setGeometry(Place(left, top, width, height));
  // So that no button becomes the default one that Return would press.
  button->setAutoDefault(false);
  return button;
}

QFrame* TParameters::NewFrame(const char* name, int left, int top, int width, int height, int shape) {
  auto* frame = new QFrame(ClientArea);
  frame->setObjectName(name);
  frame->setFrameStyle(shape);
  frame->setGeometry(Place(left, top, width, height));
  return frame;
}

// The field's row must carry a typing limit, since it is dereferenced here; the box starts with
// the field's start text.
MaskedEdit* TParameters::NewMaskedEdit(Field field, int left, int top, int width, int height) {
  const Box& row = BoxOf(field);
  auto* box = new MaskedEdit(*row.typingLimit, row.admits, ClientArea);
  box->setObjectName(QString::fromLatin1(FieldName(field)));
  box->setFont(LayoutSansFont(13, scale_));
  box->setGeometry(Place(left, top, width, height));
  box->SetText(StartText(field));
  return box;
}

// The mean and variance boxes are plain line edits, without a MaskedEdit's typing limit.
QLineEdit* TParameters::NewEntryBox(Field field, int left, int top, int width, int height) {
  auto* box = new QLineEdit(StartText(field), ClientArea);
  box->setObjectName(QString::fromLatin1(FieldName(field)));
  box->setFont(LayoutSansFont(13, scale_));
  box->setGeometry(Place(left, top, width, height));
  return box;
}

void TParameters::BuildInputArea() {
  Bevel5 = NewFrame("Bevel5", 5, 45, 616, 136, QFrame::Box | QFrame::Sunken);  // etched double groove
  Bevel2 = NewFrame("Bevel2", 8, 48, 609, 77, QFrame::Panel | QFrame::Sunken);
  Bevel3 = NewFrame("Bevel3", 8, 136, 137, 41, QFrame::Panel | QFrame::Sunken);
  Bevel1 = NewFrame("Bevel1", 280, 136, 337, 41, QFrame::Panel | QFrame::Sunken);
  // The frames only draw their edges; the boxes inside keep the window's face.
  for (QFrame* frame : {Bevel5, Bevel2, Bevel3, Bevel1}) frame->setAttribute(Qt::WA_TransparentForMouseEvents);

  Label1 =
      NewLabel("Label1", "Enter number of hauls catching each number of cetaceans, plus number of all hauls observed,",
               8, 8, 551, 16, 13);
  Label2 = NewLabel("Label2", "or,  Enter mean and variance of cetaceans per haul -", 8, 24, 308, 16, 13);
  Label7 = NewLabel("Label7", " N of cetaceans ", 200, 50, 79, 13);
  Over200Label = NewLabel("Over200Label", StartText(Field::Over200Label), 280, 50, 323, 13);
  // The numbers are centred on the count boxes: the first box's centre
  // (left 16 plus half its width of 30) is 3 pixels right of the label's
  // left edge at 28, and the boxes follow each other every 32 pixels.
  Label6 = new CountNumbersLabel(Scaled(16 + 30 / 2 - 28, scale_), Scaled(32, scale_), ClientArea);
  // Since the label splits its text at blanks, the spacing inside this string does not move the
  // numbers.
  ConfigureLabel(Label6, "Label6",
                 "1        2        3         4         5        6        7        8        9       10      11"
                 "      12      13      14      15",
                 28, 64, 456, 16, 13);
  // The last number is centred over its box, so it reaches past the text's own end.
  Label6->resize(Scaled(464, scale_), Label6->height());
  // Count box i sits at 16 + 32 × (i − 1) and is 30 wide, so box 3 starts at 80; CatchEdits holds
  // box i at index i − 1.
  for (int i = 1; i <= CountBoxes; ++i) {
    CatchEdits[i - 1] = NewMaskedEdit(CatchEdit(i), 16 + 32 * (i - 1), 80, 30, 24);
  }
  RunTrialButton = NewButton("RunTrialButton", "Run from Hauls", 504, 72, 105, 33, 13);
  Label8 = NewLabel("Label8", " N of hauls ", 210, 104, 54, 13);
  TotalCaughtLabel = NewLabel("TotalCaughtLabel", StartText(Field::TotalCaughtLabel), 16, 106, 72, 13);
  HaulsWithLabel = NewLabel("HaulsWithLabel", StartText(Field::HaulsWithLabel), 368, 106, 102, 13);
  CatchesExceedHaulsLabel =
      NewLabel("CatchesExceedHaulsLabel", StartText(Field::CatchesExceedHaulsLabel), 16, 124, 212, 13);
  Label3 = NewLabel("Label3", "All Hauls", 16, 148, 53, 16, 13);
  AllHaulsEdit = NewMaskedEdit(Field::AllHaulsEdit, 72, 144, 65, 24);
  Label4 = NewLabel("Label4", "Mean", 288, 148, 34, 16, 13);
  MeanEntryBox = NewEntryBox(Field::MeanEntryBox, 328, 144, 49, 24);
  Label5 = NewLabel("Label5", "Var", 384, 148, 21, 16, 13);
  VarEntryBox = NewEntryBox(Field::VarEntryBox, 408, 144, 49, 24);
  // The doubled && shows one ampersand; a single one would mark a shortcut letter.
  CalcFromMeanButton = NewButton("CalcFromMeanButton", "Run from Mean && Var", 472, 140, 137, 33, 13);

  // The two warning labels fill their backgrounds yellow, auto-fill being on for every label made
  // by NewLabel.
  for (QLabel* warning : {Over200Label, CatchesExceedHaulsLabel}) {
    QPalette yellow = warning->palette();
    yellow.setColor(QPalette::Window, Qt::yellow);
    warning->setPalette(yellow);
  }
}

void TParameters::BuildResultArea() {
  Bevel4 = NewFrame("Bevel4", 192, 200, 429, 193, QFrame::Box | QFrame::Sunken);
  Bevel4->setAttribute(Qt::WA_TransparentForMouseEvents);
  // The heading spans 192 to 208 across Bevel4's top edge at 200, and its filled background covers
  // that stretch of the line as a caption does.
  ResultHeading = NewLabel("ResultHeading", " % of trials meeting test criterion ", 352, 192, 188, 16, 13);
  PercentageLabel = NewLabel("PercentageLabel", "Criterion  =", 208, 214, 50, 13);
  TestTypeLabel = NewLabel("TestTypeLabel", StartText(Field::TestTypeLabel), 268, 214, 42, 13);
  ResultGrid = new TextGrid(Scaled(80, scale_), Scaled(24, scale_), ClientArea);
  ResultGrid->setObjectName("ResultGrid");
  // The substitute face runs a little wider than the layout's, and the
  // corner's "   Effect as % =" must fit its 80-pixel cell.
  QFont gridFont = LayoutSansFont(12, scale_);
  // Stretch 94 narrows the face to 94 % of its normal width.
  gridFont.setStretch(94);
  ResultGrid->setFont(gridFont);
  ResultGrid->setGeometry(Place(206, 230, 400, 129));
  TrialsPerCellLabel = NewLabel("TrialsPerCellLabel", StartText(Field::TrialsPerCellLabel), 206, 362, 116, 13);
  ChangeSettingsButton = NewButton("ChangeSettingsButton", "Settings", 416, 364, 61, 24, 15);
  BreakBtn = NewButton("BreakBtn", "Break", 480, 364, 61, 24, 15);
  InfoBtn = NewButton("InfoBtn", "Notes", 546, 364, 61, 24, 15);
}

// The panel below lies over this button, 200 to 393 against 248 to 329 with the same left edge and
// width; made after it, it is drawn on top when shown.
void TParameters::BuildAboutArea() {
  AboutBtn = new QPushButton(ClientArea);
  AboutBtn->setObjectName("AboutBtn");
  AboutBtn->setGeometry(Place(16, 248, 161, 81));
  AboutBtn->setIcon(QIcon(PorpoisePicture()));
  AboutBtn->setIconSize(QSize(Scaled(148, scale_), Scaled(68, scale_)));
  AboutBtn->setAutoDefault(false);

  AboutPanel = new QFrame(ClientArea);
  AboutPanel->setObjectName("AboutPanel");
  AboutPanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  AboutPanel->setLineWidth(Scaled(1, scale_));
  AboutPanel->setGeometry(Place(16, 200, 161, 193));
  AboutPanel->setAutoFillBackground(true);
  // Like ConfigureLabel but for the panel: no auto-fill and no alignment, and the font is passed
  // in.
  auto panelLabel = [this](const char* name, const QString& text, int left, int top, int width, int height,
                           const QFont& font) {
    auto* label = new QLabel(AboutPanel);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    label->setGeometry(Place(left, top, width, height));
    SetLabelText(*label, text);
    return label;
  };
  QFont nameFont = SerifFont(27, scale_);
  nameFont.setBold(true);
  NameLabel = panelLabel("NameLabel", "Quorvel", 40, 24, 91, 31, nameFont);
  Label9 = panelLabel("Label9", "v 1.0", 72, 64, 24, 13, font());
  Label10 = panelLabel("Label10", "for Windows 95", 48, 80, 74, 13, font());
  Label11 = panelLabel("Label11", "by", 80, 104, 11, 13, font());
  Label12 = panelLabel("Label12", "the Quorvel team", 40, 120, 89, 19, SerifFont(16, scale_));
  CloseAboutBtn = new QPushButton("Close", AboutPanel);
  CloseAboutBtn->setObjectName("CloseAboutBtn");
  CloseAboutBtn->setGeometry(Place(48, 152, 73, 25));
  CloseAboutBtn->setAutoDefault(false);
  // Hidden until the picture button is clicked.
  AboutPanel->hide();
}

void TParameters::BuildBars() {
  MenuBar = new QMenuBar(this);
  MenuBar->setObjectName("MenuBar");
  // The window's 11-pixel layout face would otherwise pass to its children, so the menu bar and
  // status bar get the application's default faces for their classes.
  MenuBar->setFont(QApplication::font(MenuBar));
  menuActions_ = BuildMainMenu(*MenuBar);
  StatusBar = new QStatusBar(this);
  StatusBar->setObjectName("StatusBar");
  StatusBar->setFont(QApplication::font(StatusBar));
  StatusBar->setSizeGripEnabled(false);
  StudyStatusLabel = new QLabel(StatusBar);
  StudyStatusLabel->setObjectName("StudyStatusLabel");
  // Permanent, so that the line of what was just done shows beside it.
  StatusBar->addPermanentWidget(StudyStatusLabel);
  // Without a size grip nothing keeps its last letter off the window's edge.
  StudyStatusLabel->setContentsMargins(0, 0, Scaled(4, scale_), 0);
  installEventFilter(new StatusTipShower(StatusBar, this));

  // The window grows by the two bars; the client area keeps its size and
  // every control its place within it.
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  // setMenuBar puts the bar above every item of the layout.
  layout->setMenuBar(MenuBar);
  // Stretch 1 gives any spare height to the client area's cell, while the alignment keeps the
  // fixed-size area at its top left rather than centred.
  layout->addWidget(ClientArea, 1, Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(StatusBar);
  // Sized to the client area plus the two bars' preferred heights, so no spare room is left at
  // first.
  resize(ClientArea->width(), MenuBar->sizeHint().height() + ClientArea->height() + StatusBar->sizeHint().height());
}

void TParameters::SetStudyStatus(const QString& text) { StudyStatusLabel->setText(text); }

// A time of 0 keeps the message until it is replaced or cleared.
void TParameters::ShowStatusMessage(const QString& text, int milliseconds) { StatusBar->showMessage(text, milliseconds); }

void TParameters::ClearStatusMessage() { StatusBar->clearMessage(); }

QString TParameters::StatusMessage() const { return StatusBar->currentMessage(); }

// Does nothing for a hidden or disabled button, so a menu command whose button is unavailable is
// ignored. Focus moves to the button first, as on a mouse click, so it leaves the box being edited
// before the click.
void TParameters::PressLikeAClick(QPushButton* button) {
  if (!button->isVisible() || !button->isEnabled()) return;
  button->setFocus(Qt::ShortcutFocusReason);
  button->click();
}

void TParameters::PressRunTrialButton() { PressLikeAClick(RunTrialButton); }

void TParameters::PressChangeSettingsButton() { PressLikeAClick(ChangeSettingsButton); }

void TParameters::SetTabOrder() {
  // The grid comes first but is no tab stop, so the focus starts in the
  // first count box.
  QList<QWidget*> order(CatchEdits.begin(), CatchEdits.end());
  order << AllHaulsEdit << MeanEntryBox << VarEntryBox << ChangeSettingsButton << RunTrialButton << CalcFromMeanButton
        << AboutBtn << InfoBtn << CloseAboutBtn << BreakBtn;
  // Each adjacent pair is linked in turn, so the chain runs count boxes, All Hauls, Mean, Var,
  // Settings, Run from Hauls, Run from Mean & Var, About, Notes, Close and Break.
  for (qsizetype i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
}

// The panel covers the picture button until its Close button hides it again.
void TParameters::AboutBtnClick() { AboutPanel->show(); }

void TParameters::CloseAboutBtnClick() { AboutPanel->hide(); }

// Only when CentreOnFirstShowing reports the first showing does the focus go to the first count
// box; later showings leave the focus where it was.
void TParameters::ShowAndActivate() {
  const bool first = CentreOnFirstShowing(*this, shownBefore_);
  ShowInFront(*this);
  if (first) CatchEdits.front()->setFocus(Qt::OtherFocusReason);
}

}  // namespace quorvel::ui
