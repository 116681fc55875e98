// SPDX-License-Identifier: GPL-3.0-or-later
// The count and All Hauls boxes, built from their rows of the box table: what
// typing may put in, what reading gives, and when leaving the box counts as
// an exit.
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>

#include "model/boxes.h"
#include "typing.h"
#include "ui/masked_edit.h"

using quorvel::Field;
using quorvel::ui::MaskedEdit;

Q_DECLARE_METATYPE(quorvel::Field)

namespace {

// The box as the main window builds it for the field.
std::unique_ptr<MaskedEdit> BoxFor(Field field) {
  const quorvel::Box& row = quorvel::BoxOf(field);
  return std::make_unique<MaskedEdit>(*row.typingLimit, row.admits);
}

}  // namespace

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
  QTest::addColumn<Field>("box");
  QTest::addColumn<QString>("keys");
  QTest::addColumn<QString>("reads");
  QTest::addColumn<QString>("shows");
  QTest::addColumn<int>("refused");
  const Field count = Field::CatchEdit1;
  const Field allHauls = Field::AllHaulsEdit;
  QTest::newRow("digits") << count << "12" << "12" << "12" << 0;
  QTest::newRow("signs kept") << count << "+-5" << "+-5" << "+-5" << 0;
  QTest::newRow("inner blank kept") << count << "1 2" << "1 2" << "1 2" << 0;
  QTest::newRow("leading blank kept") << count << " 5" << " 5" << " 5" << 0;
  QTest::newRow("trailing blanks dropped") << count << "5  " << "5" << "5  " << 0;
  QTest::newRow("letters, points and commas refused") << count << "1a.,2" << "12" << "12" << 3;
  QTest::newRow("other signs refused") << count << "*/=_#" << "" << "" << 5;
  QTest::newRow("count box stops at 3") << count << "1234" << "123" << "123" << 1;
  QTest::newRow("All Hauls stops at 4") << allHauls << "123456" << "1234" << "1234" << 2;
  // Digits of other scripts are digits to Qt, but no reading of a count
  // reads them.
  QTest::newRow("Arabic-Indic digit refused") << count << QString::fromUtf8("1٣2") << "12" << "12" << 1;
  QTest::newRow("full-width digit refused") << allHauls << QString::fromUtf8("５0") << "0" << "0" << 1;
  QTest::newRow("superscript two refused") << count << QString::fromUtf8("²") << "" << "" << 1;
  QTest::newRow("letter of another script refused") << count << QString::fromUtf8("д7") << "7" << "7" << 1;
}

void MaskedEditTest::typing() {
  QFETCH(Field, box);
  QFETCH(QString, keys);
  QFETCH(QString, reads);
  QFETCH(QString, shows);
  QFETCH(int, refused);
  const auto edit = BoxFor(box);
  edit->show();
  edit->setFocus();
  QSignalSpy refusals(edit.get(), &MaskedEdit::KeyRefused);
  TypeText(edit.get(), keys);
  QCOMPARE(edit->Text(), reads);
  QCOMPARE(edit->text(), shows);
  QCOMPARE(refusals.count(), refused);
}

void MaskedEditTest::programWriteStaysWhole() {
  const auto box = BoxFor(Field::AllHaulsEdit);
  box->show();
  box->setFocus();
  box->SetText("123456");
  QCOMPARE(box->Text(), QString("123456"));
  box->end(false);
  QTest::keyClick(box.get(), Qt::Key_Backspace);
  QCOMPARE(box->Text(), QString("12345"));
  QTest::keyClicks(box.get(), "7");  // shorter than the write, still beyond the typing limit
  QCOMPARE(box->Text(), QString("12345"));
  box->selectAll();
  QTest::keyClick(box.get(), Qt::Key_Delete);
  QCOMPARE(box->Text(), QString(""));
  QTest::keyClicks(box.get(), "98765");
  QCOMPARE(box->Text(), QString("9876"));
  // A program write of letters is not judged either.
  box->SetText("12x");
  QCOMPARE(box->Text(), QString("12x"));
}

void MaskedEditTest::refusedInsertAndSameTextWrite() {
  const auto box = BoxFor(Field::CatchEdit1);
  box->SetText("10");
  QSignalSpy changes(box.get(), &QLineEdit::textChanged);
  box->SetText("10");
  box->setCursorPosition(2);
  box->insert("9x");
  QCOMPARE(box->Text(), QString("10"));
  box->insert(QString::fromUtf8("٣"));  // a paste goes through the same gate as typing
  QCOMPARE(box->Text(), QString("10"));
  QCOMPARE(changes.count(), 0);
  box->SetText("11");
  QCOMPARE(changes.count(), 1);
}

void MaskedEditTest::exitOnlyWhenTheFocusMovesWithinTheProgram() {
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  const quorvel::Box& row = quorvel::BoxOf(Field::CatchEdit1);
  auto* box = new MaskedEdit(*row.typingLimit, row.admits);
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
