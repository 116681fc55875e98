// SPDX-License-Identifier: GPL-3.0-or-later
// The notes window: one window, brought back as it was left, wrapping its
// lines and scrolling only up and down, with the notes in their order.
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTest>
#include <QTextBlock>

#include <memory>
#include <string>

#include "named_control.h"
#include "ui/notes_text.h"
#include "ui/notes_window.h"

using quorvel::ui::TAboutForm;

// Each test slot gets a new, never-shown TAboutForm from init and loses it in cleanup, so no
// position, text or caret carries from one test to the next.
class NotesWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TAboutForm> form_;

  // Looked up again on every call; if the form has no child of that name, Named ends the whole
  // test program.
  QPlainTextEdit* Memo() { return Named<QPlainTextEdit>(*form_, "NotesMemo"); }

  // Goes through the form's own ShowAndActivate, then waits until the window is really active,
  // because the focus and caret checks that follow are not settled before activation.
  void Show() {
    form_->ShowAndActivate();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  }

 private slots:
  void init() { form_ = std::make_unique<TAboutForm>(); }
  void cleanup() { form_.reset(); }

  void firstShowingFocusesTheStartOfTheNotes() {
    QVERIFY(form_->isHidden());
    // The expected title is "Quorvel", then exactly 26 spaces, then the description.
    QCOMPARE(form_->windowTitle(),
             QString("Quorvel") + QString(26, u' ') + "Notes on bycatch reduction trial simulation");
    Show();
    QCOMPARE(QApplication::focusWidget(), Memo());
    QCOMPARE(Memo()->textCursor().position(), 0);
    QCOMPARE(Memo()->verticalScrollBar()->value(), 0);
    QVERIFY(!Memo()->isReadOnly());
  }

  // The count of top-level widgets is taken before the first showing, so a second ShowAndActivate
  // that built another window would raise it.
  void showingTwiceKeepsOneWindowWhereItWas() {
    const int windowsBefore = QApplication::topLevelWidgets().size();
    Show();
    form_->move(form_->pos() + QPoint(40, 30));
    const QPoint moved = form_->pos();
    form_->ShowAndActivate();
    QCOMPARE(QApplication::topLevelWidgets().size(), windowsBefore);
    QCOMPARE(form_->pos(), moved);
    // close must be accepted and only hide the form, since the same form_ is shown again below and
    // has to come back at the moved position.
    QVERIFY(form_->close());
    QVERIFY(form_->isHidden());
    Show();
    QCOMPARE(form_->pos(), moved);
  }

  void editsAndCaretSurviveHideAndShow() {
    Show();
    QPlainTextEdit* memo = Memo();
    // The caret is moved to the end first so the typed words land last and endsWith can find them
    // after the window is hidden and shown again.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, "planned 2 trials");
    const int caret = memo->textCursor().position();
    QVERIFY(form_->close());
    Show();
    QVERIFY(memo->toPlainText().endsWith("planned 2 trials"));
    QCOMPARE(memo->textCursor().position(), caret);
  }

  void longLinesWrapAndOnlyVerticalScrolling() {
    Show();
    QPlainTextEdit* memo = Memo();
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // 400 'w's with no space, then one space, then 300 'x's, since repeated(5) of 60 'x's adds no
    // spaces. Neither run can break at a word, so the wrapped block needs more than two lines.
    memo->appendPlainText(QString(400, u'w') + " " + QString(60, u'x').repeated(5));
    // Lets the memo lay out the appended block before its line count is read.
    QCoreApplication::processEvents();
    const QTextBlock last = memo->document()->lastBlock();
    QVERIFY2(last.layout()->lineCount() > 2, "a line wider than the box must wrap");
    // A maximum of 0 leaves the horizontal bar no range at all, so the wrapping leaves nothing to
    // scroll sideways.
    QCOMPARE(memo->horizontalScrollBar()->maximum(), 0);
    QVERIFY(memo->verticalScrollBar()->isVisible());
    QVERIFY(memo->verticalScrollBar()->maximum() > 0);
  }

  void stripBesideTheNotesHasTheTooltipColour() {
    Show();
    const QImage shot = form_->grab().toImage();
    const QColor strip = form_->palette().color(QPalette::ToolTipBase);
    // Pixel (4, 200) lies inside the strip at the left edge, so it must have the palette's tooltip
    // colour.
    QCOMPARE(shot.pixelColor(4, 200).rgb(), strip.rgb());
    // The notes cover the panel beyond the strip.
    QCOMPARE(shot.pixelColor(Memo()->x() + 2, 200).rgb(),
             Memo()->palette().color(QPalette::Base).rgb());
  }

  void notesFollowTheOutlineInOrder() {
    // The memo must hold exactly NotesText. The searches below then walk one index, at, forward
    // through its lines, so each heading, opening and later heading must come after the one before
    // it.
    const QStringList lines = quorvel::ui::NotesText().split(u'\n');
    QCOMPARE(Memo()->toPlainText(), lines.join(u'\n'));
    QCOMPARE(lines.at(0), QString());
    QCOMPARE(lines.at(1), QString(73, u' ') + "Quorvel");
    QCOMPARE(lines.at(2), QString());
    QCOMPARE(lines.at(3), QString());
    // Headings stand alone; the notes' paragraphs open with their key words.
    const QStringList headings{"AIM", "STRUCTURE", "NOTES"};
    const QStringList openings{"DEFAULT",
                               "HAULS",
                               "RUN FROM HAULS",
                               "RUN FROM MEAN & VARIANCE",
                               "NEGATIVE BINOMIAL",
                               "RECALCULATES THE MEAN AND VARIANCE",
                               "TEST CRITERIA",
                               "POWER"};
    int at = 0;
    for (const QString& heading : headings) {
      const int found = lines.indexOf(heading, at);
      QVERIFY2(found > at, qPrintable(heading));
      at = found;
    }
    for (const QString& opening : openings) {
      // An opening counts only where the line begins with it and the line before is empty. A line
      // that merely continues a paragraph and happens to start with the same word does not count.
      int found = at + 1;
      while (found < lines.size() && !(lines.at(found).startsWith(opening) && lines.at(found - 1).isEmpty())) ++found;
      QVERIFY2(found < lines.size(), qPrintable(opening));
      at = found;
    }
    for (const QString& heading : {QString("SETTINGS"), QString("UNINSTALL!"), QString("COMMENTS")}) {
      int found = at + 1;
      while (found < lines.size() && !lines.at(found).startsWith(heading)) ++found;
      QVERIFY2(found < lines.size(), qPrintable(heading));
      at = found;
    }
    // Two contact lines and a last line of blanks close the notes.
    QVERIFY(lines.size() - at >= 4);
    QVERIFY(lines.at(lines.size() - 3).contains("Quorvel"));
    QVERIFY(!lines.at(lines.size() - 2).trimmed().isEmpty());
    // The last line must hold characters, but only whitespace, as the trimmed comparison below
    // requires.
    QVERIFY(!lines.last().isEmpty());
    QCOMPARE(lines.last().trimmed(), QString());
  }
};

QTEST_MAIN(NotesWindowTest)
#include "notes_window_test.moc"
