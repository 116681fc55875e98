// SPDX-License-Identifier: GPL-3.0-or-later
// The count and All Hauls boxes: what typing may put in, what reading gives,
// and when leaving the box counts as an exit.
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "ui/masked_edit.h"

using quorvel::ui::MaskedEdit;

class MaskedEditTest : public QObject {
  Q_OBJECT

 private slots:
  void typing_data();
  void typing();
  void programWriteStaysWhole();
  void refusedInsertAndSameTextWrite();
  void exitOnlyWhenTheFocusMovesWithinTheProgram();
};

void MaskedEditTest::typing_data() {
  QTest::addColumn<int>("positions");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("reads");
  QTest::addColumn<QString>("shows");
  QTest::newRow("digits") << 3 << "12" << "12" << "12";
  QTest::newRow("signs kept") << 3 << "+-5" << "+-5" << "+-5";
  QTest::newRow("inner blank kept") << 3 << "1 2" << "1 2" << "1 2";
  QTest::newRow("leading blank kept") << 3 << " 5" << " 5" << " 5";
  QTest::newRow("trailing blanks dropped") << 3 << "5  " << "5" << "5  ";
  QTest::newRow("letters, points and commas refused") << 3 << "1a.,2" << "12" << "12";
  QTest::newRow("other signs refused") << 3 << "*/=_#" << "" << "";
  QTest::newRow("count box stops at 3") << 3 << "1234" << "123" << "123";
  QTest::newRow("All Hauls stops at 4") << 4 << "123456" << "1234" << "1234";
}

void MaskedEditTest::typing() {
  QFETCH(int, positions);
  QFETCH(QString, keys);
  QFETCH(QString, reads);
  QFETCH(QString, shows);
  MaskedEdit box(positions);
  box.show();
  box.setFocus();
  QTest::keyClicks(&box, keys);
  QCOMPARE(box.Text(), reads);
  QCOMPARE(box.text(), shows);
}

void MaskedEditTest::programWriteStaysWhole() {
  MaskedEdit box(4);
  box.show();
  box.setFocus();
  box.SetText("123456");
  QCOMPARE(box.Text(), QString("123456"));
  box.end(false);
  QTest::keyClick(&box, Qt::Key_Backspace);
  QCOMPARE(box.Text(), QString("12345"));
  QTest::keyClicks(&box, "7");  // shorter than the write, still beyond the typing limit
  QCOMPARE(box.Text(), QString("12345"));
  box.selectAll();
  QTest::keyClick(&box, Qt::Key_Delete);
  QCOMPARE(box.Text(), QString(""));
  QTest::keyClicks(&box, "98765");
  QCOMPARE(box.Text(), QString("9876"));
  // A program write of letters is not judged either.
  box.SetText("12x");
  QCOMPARE(box.Text(), QString("12x"));
}

void MaskedEditTest::refusedInsertAndSameTextWrite() {
  MaskedEdit box(3);
  box.SetText("10");
  QSignalSpy changes(&box, &QLineEdit::textChanged);
  box.SetText("10");
  box.setCursorPosition(2);
  box.insert("9x");
  QCOMPARE(box.Text(), QString("10"));
  QCOMPARE(changes.count(), 0);
  box.SetText("11");
  QCOMPARE(changes.count(), 1);
}

void MaskedEditTest::exitOnlyWhenTheFocusMovesWithinTheProgram() {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* box = new MaskedEdit(3);
  auto* next = new QLineEdit;
  layout->addWidget(box);
  layout->addWidget(next);
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QSignalSpy exits(box, &MaskedEdit::Exited);

  box->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(box, Qt::Key_Tab);
  QCOMPARE(next->hasFocus(), true);
  QCOMPARE(exits.count(), 1);

  // Another window taking the focus (an error box, say) is no exit.
  box->setFocus(Qt::OtherFocusReason);
  QWidget other;
  other.show();
  other.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&other));
  QCOMPARE(exits.count(), 1);
}

QTEST_MAIN(MaskedEditTest)
#include "masked_edit_test.moc"
