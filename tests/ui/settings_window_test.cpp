// SPDX-License-Identifier: GPL-3.0-or-later
// The settings window as the user and the program drive it: every change of
// a box is announced once, the criterion box keeps to its three positions,
// the test selection and the buttons reach their handlers, and closing the
// window only hides it.
#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>

#include <memory>
#include <vector>

#include "model/fields.h"
#include "named_control.h"
#include "typing.h"
#include "ui/criterion_mask_edit.h"
#include "ui/field_controls.h"
#include "ui/settings_window.h"

using quorvel::Field;
using quorvel::ui::ControlText;
using quorvel::ui::CriterionMaskEdit;
using quorvel::ui::SetControlText;
using quorvel::ui::TSettingsForm;

// Registers Field with Qt's meta-type system, which QTest::addColumn and QFETCH need before a
// data-driven test can hold a Field in a column.
Q_DECLARE_METATYPE(quorvel::Field)

namespace {

// Reads a box's text through the form's Control lookup. The same helper serves the plain line
// edits and the criterion box, so every test compares text in one way.
QString BoxText(const TSettingsForm& form, Field box) { return ControlText(*form.Control(box)); }
// Writes text as the program does rather than by keys; programWriteAnnouncesOnlyARealChange relies
// on this path to tell programmatic writes from typing.
void SetBoxText(TSettingsForm& form, Field box, const QString& text) { SetControlText(*form.Control(box), text); }

// Records each announced change together with the box's text at that moment.
struct ChangeLog {
  // Grows in step with texts: entry i of each describes the same BoxChanged emission.
  std::vector<Field> boxes;
  QStringList texts;
  // The text is read inside the slot, so each entry holds the box's text at the moment of the
  // signal. That is how typingAnnouncesEveryChange sees the intermediate "4".
  void Attach(TSettingsForm& form) {
    QObject::connect(&form, &TSettingsForm::BoxChanged, &form, [this, &form](Field box) {
      boxes.push_back(box);
      texts << BoxText(form, box);
    });
  }
};

}  // namespace

// QTest calls init before and cleanup after every test function and every data row. Each case
// therefore starts from a newly built form, and no text, selection or visibility carries over.
class SettingsWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TSettingsForm> form_;

 private slots:
  void init() { form_ = std::make_unique<TSettingsForm>(); }
  void cleanup() { form_.reset(); }

  // Each row names a box and the text it shows straight after construction; the test function runs
  // once per row.
  void startsWithTheDefaults_data() {
    QTest::addColumn<Field>("box");
    QTest::addColumn<QString>("text");
    QTest::newRow("EffectEdit1") << Field::EffectEdit1 << "30";
    QTest::newRow("EffectEdit2") << Field::EffectEdit2 << "50";
    QTest::newRow("EffectEdit3") << Field::EffectEdit3 << "70";
    QTest::newRow("EffectEdit4") << Field::EffectEdit4 << "90";
    QTest::newRow("HaulsEdit1") << Field::HaulsEdit1 << "60";
    QTest::newRow("HaulsEdit2") << Field::HaulsEdit2 << "120";
    QTest::newRow("HaulsEdit3") << Field::HaulsEdit3 << "240";
    QTest::newRow("HaulsEdit4") << Field::HaulsEdit4 << "480";
    QTest::newRow("NofTrialsEdit") << Field::NofTrialsEdit << "500";
    QTest::newRow("CriterionEdit") << Field::CriterionEdit << "50";
  }
  // Besides the row's box, every row also checks that the default test is the lower limit and that
  // a newly built form is hidden until something shows it.
  void startsWithTheDefaults() {
    QFETCH(Field, box);
    QFETCH(QString, text);
    QCOMPARE(BoxText(*form_, box), text);
    QCOMPARE(form_->TestIndex(), quorvel::TestItem(quorvel::TestKind::LowerLimit));
    QVERIFY(form_->isHidden());
  }

  // Compared as exact strings, so the twelve spaces between the name and the subtitle, and the
  // blanks around " Test ", are part of what is checked.
  void captionAndOuterLayout() {
    QCOMPARE(form_->windowTitle(),
             QString("Quorvel") + QString(12, u' ') + "Settings for bycatch reduction trial simulations");
    QCOMPARE(Named<QGroupBox>(*form_, "TestSelector")->title(), QString(" Test "));
    QCOMPARE(Named<QRadioButton>(*form_, "TestItem1")->text(), QString("Lower 95% confidence limit of effect (difference in means) > 0"));
    QCOMPARE(Named<QPushButton>(*form_, "RestoreBtn")->text(), QString("Restore all settings"));
    QCOMPARE(Named<QPushButton>(*form_, "SettingsCloseBtn")->text(), QString("Close"));
  }

  // selectAll makes the first key replace "30". The log then reads "4" and not "304", and each key
  // is announced once, after the text has already changed.
  void typingAnnouncesEveryChange() {
    ChangeLog log;
    log.Attach(*form_);
    auto* effect = qobject_cast<QLineEdit*>(form_->Control(Field::EffectEdit1));
    effect->setFocus();
    effect->selectAll();
    QTest::keyClicks(effect, "45");
    QCOMPARE(log.texts, QStringList({"4", "45"}));
    QCOMPARE(log.boxes, std::vector<Field>({Field::EffectEdit1, Field::EffectEdit1}));
  }

  // The other texts include an empty one, exponent form, an overlong number and a padded negative.
  // The test reads each back unchanged, so a program write stores the text as given.
  void programWriteAnnouncesOnlyARealChange_data() {
    QTest::addColumn<Field>("box");
    QTest::addColumn<QString>("other");
    QTest::newRow("EffectEdit1") << Field::EffectEdit1 << "25";
    QTest::newRow("EffectEdit4") << Field::EffectEdit4 << "1e3";
    QTest::newRow("HaulsEdit2") << Field::HaulsEdit2 << "";
    QTest::newRow("HaulsEdit4") << Field::HaulsEdit4 << "12345678901";
    QTest::newRow("NofTrialsEdit") << Field::NofTrialsEdit << " -7 ";
    QTest::newRow("CriterionEdit") << Field::CriterionEdit << "25";
  }
  // Writing the current text announces nothing, a new text announces once, and repeating it adds
  // nothing. Restoring the first text announces again, so the count goes 0, 1, 1, 2.
  void programWriteAnnouncesOnlyARealChange() {
    QFETCH(Field, box);
    QFETCH(QString, other);
    ChangeLog log;
    log.Attach(*form_);
    const QString before = BoxText(*form_, box);
    SetBoxText(*form_, box, before);
    QVERIFY(log.boxes.empty());
    SetBoxText(*form_, box, other);
    QCOMPARE(log.boxes, std::vector<Field>({box}));
    QCOMPARE(BoxText(*form_, box), other);
    SetBoxText(*form_, box, other);
    QCOMPARE(log.boxes.size(), std::size_t{1});
    SetBoxText(*form_, box, before);
    QCOMPARE(log.boxes.size(), std::size_t{2});
    QCOMPARE(BoxText(*form_, box), before);
  }

  // Columns give whether the box is emptied first, the keys typed, the reading expected
  // afterwards, and how many keys the box reports through KeyRefused. Rows that are not cleared
  // type over "50" from its start.
  void criterionBoxTakesThreeLettersDigitsOrBlanks_data() {
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reads");
    QTest::addColumn<int>("refused");
    QTest::newRow("minus refused") << false << "-" << "50" << 1;
    QTest::newRow("point refused") << false << "." << "50" << 1;
    QTest::newRow("plus and comma refused") << false << "+," << "50" << 2;
    QTest::newRow("three letters") << true << "abc" << "abc" << 0;
    QTest::newRow("fourth refused") << true << "abcd" << "abc" << 1;
    QTest::newRow("inner blank kept") << true << "1 2" << "1 2" << 0;
    QTest::newRow("trailing blank dropped") << true << "7 " << "7" << 0;
    QTest::newRow("digits") << true << "25" << "25" << 0;
    QTest::newRow("letters of other scripts") << true << QString::fromUtf8("дé日") << QString::fromUtf8("дé日") << 0;
    // Qt's mask takes any script's digits; no reading of the criterion reads them.
    QTest::newRow("Arabic-Indic digit refused") << false << QString::fromUtf8("٣") << "50" << 1;
    // The ASCII "1" is taken and the full-width five refused, leaving the reading "1" with one
    // refusal.
    QTest::newRow("full-width digit refused") << true << QString::fromUtf8("1５") << "1" << 1;
    QTest::newRow("superscript two refused") << false << QString::fromUtf8("²") << "50" << 1;
  }
  // Whatever was typed, the display still begins with '<' and ends with '%', the mask's fixed
  // characters around the typed positions.
  void criterionBoxTakesThreeLettersDigitsOrBlanks() {
    QFETCH(bool, cleared);
    QFETCH(QString, typed);
    QFETCH(QString, reads);
    QFETCH(int, refused);
    auto* box = qobject_cast<CriterionMaskEdit*>(form_->Control(Field::CriterionEdit));
    box->setFocus();
    // Select-all then Delete empties the reading, giving those rows an empty start; without it the
    // keys land on the default "50".
    if (cleared) {
      box->selectAll();
      QTest::keyClick(box, Qt::Key_Delete);
      QCOMPARE(box->Reading(), QString());
    }
    // Moves the cursor to the first position without selecting anything.
    box->home(false);
    // The spy is attached only after the clearing, so the Delete key is never counted as a
    // refusal.
    QSignalSpy refusals(box, &CriterionMaskEdit::KeyRefused);
    TypeText(box, typed);
    QCOMPARE(BoxText(*form_, Field::CriterionEdit), reads);
    QCOMPARE(refusals.count(), refused);
    QCOMPARE(box->displayText().front(), QChar(u'<'));
    QCOMPARE(box->displayText().back(), QChar(u'%'));
  }

  // An insert holding an Arabic-Indic digit is refused whole, even its ASCII "1", and counts as
  // one refusal. A letters-only insert afterwards is taken as it stands.
  void criterionBoxRefusesPastedDigitsOfOtherScripts() {
    auto* box = qobject_cast<CriterionMaskEdit*>(form_->Control(Field::CriterionEdit));
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QSignalSpy refusals(box, &CriterionMaskEdit::KeyRefused);
    box->insert(QString::fromUtf8("1٣"));
    QCOMPARE(box->Reading(), QString());
    box->insert(QString::fromUtf8("дé"));
    QCOMPARE(box->Reading(), QString::fromUtf8("дé"));
    QCOMPARE(refusals.count(), 1);
  }

  // Starting at the front of "50": "-" and "." are refused and "5" overwrites the "5", so the
  // reading stays "50". Only "2", overwriting the "0", makes the single new reading "52".
  void criterionBoxAnnouncesOnlyNewReadings() {
    ChangeLog log;
    log.Attach(*form_);
    auto* box = qobject_cast<CriterionMaskEdit*>(form_->Control(Field::CriterionEdit));
    box->setFocus();
    box->home(false);
    // The mask reports a change for keys that leave the reading as it was
    // (a refused key, a "5" typed over the "5"); they must not count.
    QTest::keyClicks(box, "-.5");
    QVERIFY(log.boxes.empty());
    QTest::keyClicks(box, "2");
    QCOMPARE(log.texts, QStringList({"52"}));
    QCOMPARE(log.boxes, std::vector<Field>({Field::CriterionEdit}));
  }

  // SetTestIndex with the current test emits nothing, and a different test emits
  // TestSelectorClicked once. After that, TestItem0 is the checked button, so clicking it emits
  // nothing, while clicking TestItem1 emits again and selects the lower limit.
  void testSelectionAnnouncesOnlyAChange() {
    QSignalSpy clicks(form_.get(), &TSettingsForm::TestSelectorClicked);
    form_->SetTestIndex(quorvel::TestItem(quorvel::TestKind::LowerLimit));
    QCOMPARE(clicks.count(), 0);
    form_->SetTestIndex(quorvel::TestItem(quorvel::TestKind::StandardError));
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(form_->TestIndex(), quorvel::TestItem(quorvel::TestKind::StandardError));
    QTest::mouseClick(Named<QRadioButton>(*form_, "TestItem0"), Qt::LeftButton);  // already selected
    QCOMPARE(clicks.count(), 1);
    QTest::mouseClick(Named<QRadioButton>(*form_, "TestItem1"), Qt::LeftButton);
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(form_->TestIndex(), quorvel::TestItem(quorvel::TestKind::LowerLimit));
  }

  // A click into the criterion box runs the test handler once but announces no box change, since
  // the click alters no text.
  void clickIntoCriterionBoxRunsTheTestHandler() {
    QSignalSpy clicks(form_.get(), &TSettingsForm::TestSelectorClicked);
    QSignalSpy changes(form_.get(), &TSettingsForm::BoxChanged);
    QTest::mouseClick(form_->Control(Field::CriterionEdit), Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    QCOMPARE(changes.count(), 0);
  }

  // Each button emits only its own signal; the other count stays as it was.
  void buttonsAnnounceTheirClicks() {
    QSignalSpy closes(form_.get(), &TSettingsForm::SettingsCloseBtnClicked);
    QSignalSpy restores(form_.get(), &TSettingsForm::RestoreBtnClicked);
    QTest::mouseClick(Named<QPushButton>(*form_, "SettingsCloseBtn"), Qt::LeftButton);
    QCOMPARE(closes.count(), 1);
    QCOMPARE(restores.count(), 0);
    QTest::mouseClick(Named<QPushButton>(*form_, "RestoreBtn"), Qt::LeftButton);
    QCOMPARE(restores.count(), 1);
    QCOMPARE(closes.count(), 1);
  }

  // The window must be active for Tab to move focus. Starting from TestItem1, twelve presses visit
  // the criterion box, the eight effect and hauls boxes, the trials box and the two buttons, in
  // that order.
  void tabVisitsTheControlsInOrder() {
    form_->ShowAndActivate();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    Named<QRadioButton>(*form_, "TestItem1")->setFocus();
    QStringList visited;
    for (int i = 0; i < 12; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      visited << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(visited, QStringList({"CriterionEdit", "EffectEdit1", "EffectEdit2", "EffectEdit3", "EffectEdit4",
                                   "HaulsEdit1", "HaulsEdit2", "HaulsEdit3", "HaulsEdit4", "NofTrialsEdit",
                                   "SettingsCloseBtn", "RestoreBtn"}));
  }

  // close() succeeds and only hides the form, with no close-button or test signal. On showing
  // again, the same form returns at its old position with the typed "77" intact.
  void titleBarCloseOnlyHides() {
    QSignalSpy closes(form_.get(), &TSettingsForm::SettingsCloseBtnClicked);
    QSignalSpy tests(form_.get(), &TSettingsForm::TestSelectorClicked);
    form_->ShowAndActivate();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    SetBoxText(*form_, Field::HaulsEdit3, "77");
    const QPoint place = form_->pos();
    QVERIFY(form_->close());
    QVERIFY(form_->isHidden());
    QCOMPARE(closes.count(), 0);
    QCOMPARE(tests.count(), 0);
    form_->ShowAndActivate();
    QVERIFY(form_->isVisible());
    QCOMPARE(form_->pos(), place);
    QCOMPARE(BoxText(*form_, Field::HaulsEdit3), QString("77"));
  }
};

// QTEST_MAIN creates the QApplication and runs each private slot. The .moc include supplies the
// meta-object code for a Q_OBJECT class declared in this .cpp.
QTEST_MAIN(SettingsWindowTest)
#include "settings_window_test.moc"
