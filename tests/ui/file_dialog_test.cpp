// SPDX-License-Identifier: GPL-3.0-or-later
// The file dialogs as a user meets them: a save adds the chosen type's
// suffix to a bare name and asks before it replaces the file of that final
// name, Open study offers every file, and each dialog opens in the folder
// the last file was chosen from. The dialogs are real ones, answered by
// typing into them.
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

#include "model/headless_program.h"
#include "ui/file_chooser.h"
#include "ui/power_curves_window.h"
#include "ui/result_export.h"

using quorvel::ui::ChosenFile;
using quorvel::ui::FileRequest;

namespace {

// The first filter is the one a save adopts, so its suffix json is added to bare names; All files
// yields no suffix.
const QStringList StudyFilters{"Quorvel studies (*.json)", "All files (*)"};

// Null when nothing modal is shown or the modal widget is not a file dialog.
QFileDialog* ShownDialog() { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }

// Types a name into the shown dialog and presses its accept button.
void TypeNameAndAccept(QFileDialog* dialog, const QString& name) {
  // These object names belong to the widget-based dialog's children, found here only because
  // setUpOfEachRequest checks that the native dialog is switched off.
  auto* nameBox = dialog->findChild<QLineEdit*>("fileNameEdit");
  QVERIFY(nameBox);
  nameBox->setText(name);
  auto* buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
  QVERIFY(buttons);
  // A save dialog's box holds Save and an open dialog's holds Open, so the mask picks whichever is
  // there.
  QPushButton* accept = buttons->button(buttons->standardButtons() & QDialogButtonBox::Save ? QDialogButtonBox::Save
                                                                                           : QDialogButtonBox::Open);
  // A disabled button would ignore the click, leaving the dialog open until Answered rejects it.
  QVERIFY(accept && accept->isEnabled());
  accept->click();
}

// Runs `answer` once the dialog that `ask` opens is shown, and gives what
// `ask` returns.
template <class Result>
Result Answered(const std::function<Result()>& ask, const std::function<void(QFileDialog*)>& answer) {
  // The zero timer is posted before ask runs, so it fires inside the dialog's own modal loop,
  // while the dialog is the active modal widget.
  QTimer::singleShot(0, [answer] {
    QFileDialog* dialog = ShownDialog();
    if (!dialog) {
      QFAIL("no file dialog is shown");
      return;
    }
    answer(dialog);
    // A dialog left open would keep the test waiting.
    if (ShownDialog() == dialog) dialog->reject();
  });
  return ask();
}

// The content is a placeholder; the file only has to exist so that a save over it asks first.
void WriteFile(const QString& path) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("{}");
}

}  // namespace

class FileDialogTest : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir;
  // Shown once, so every dialog has a visible window to be modal over.
  QWidget owner;

  // A fresh chooser is made for each call, so anything one choice leaves for the next, such as the
  // folder, must outlive the chooser.
  std::optional<ChosenFile> Choose(const FileRequest& request, const std::function<void(QFileDialog*)>& answer) {
    const quorvel::ui::FileChooser chooser = quorvel::ui::DialogFileChooser(&owner);
    return Answered<std::optional<ChosenFile>>([&] { return chooser(request); }, answer);
  }

 private slots:
  void initTestCase() {
    QVERIFY(dir.isValid());
    owner.show();
  }
  void filterSuffixes_data();
  void filterSuffixes();
  void setUpOfEachRequest_data();
  void setUpOfEachRequest();
  void changingTheFilterChangesTheSuffix();
  void bareNameGetsTheSuffixAndTheQuestionNamesIt();
  void dialogsOpenInTheFolderLastChosenFrom();
  void savePictureSuggestsAPngAndAddsTheSuffix();
};

// The suffix comes from the first pattern in the parentheses: "*.csv *.tsv *.txt" gives csv, while
// "*" or a filter with no pattern gives nothing.
void FileDialogTest::filterSuffixes_data() {
  QTest::addColumn<QString>("filter");
  QTest::addColumn<QString>("suffix");
  QTest::newRow("study") << "Quorvel studies (*.json)" << "json";
  QTest::newRow("grid") << "Grid, CSV (*.csv)" << "csv";
  QTest::newRow("first of several") << "Observer records (*.csv *.tsv *.txt)" << "csv";
  QTest::newRow("picture") << "SVG drawing (*.svg)" << "svg";
  QTest::newRow("all files") << "All files (*)" << "";
  QTest::newRow("no pattern") << "Anything" << "";
}

void FileDialogTest::filterSuffixes() {
  QFETCH(QString, filter);
  QFETCH(QString, suffix);
  QCOMPARE(quorvel::ui::FilterSuffix(filter), suffix);
}

void FileDialogTest::setUpOfEachRequest_data() {
  QTest::addColumn<int>("purpose");
  QTest::addColumn<QStringList>("filters");
  QTest::addColumn<QString>("suffix");
  // Export takes csv from its first filter; an open request gets no default suffix.
  QTest::newRow("save study") << int(FileRequest::Purpose::Save) << StudyFilters << "json";
  QTest::newRow("export results") << int(FileRequest::Purpose::Save) << quorvel::ui::ExportFilters() << "csv";
  QTest::newRow("open study") << int(FileRequest::Purpose::Open) << StudyFilters << "";
}

void FileDialogTest::setUpOfEachRequest() {
  QFETCH(int, purpose);
  QFETCH(QStringList, filters);
  QFETCH(QString, suffix);
  const bool save = purpose == int(FileRequest::Purpose::Save);
  const auto dialog =
      quorvel::ui::MakeFileDialog(&owner, {FileRequest::Purpose(purpose), QStringLiteral("Caption"), filters});
  QCOMPARE(dialog->windowTitle(), QString("Caption"));
  QCOMPARE(dialog->nameFilters(), filters);
  QCOMPARE(dialog->acceptMode(), save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  QCOMPARE(dialog->fileMode(), save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  QCOMPARE(dialog->defaultSuffix(), suffix);
  // The other tests rely on this to reach the dialog's name box and buttons by name.
  QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
  // The dialog asks before it replaces a file.
  QVERIFY(!dialog->testOption(QFileDialog::DontConfirmOverwrite));
}

void FileDialogTest::changingTheFilterChangesTheSuffix() {
  const QStringList filters = quorvel::ui::ExportFilters();
  const auto dialog = quorvel::ui::MakeFileDialog(&owner, {FileRequest::Purpose::Save, "Export results", filters});
  // selectNameFilter alone does not emit filterSelected, so the test emits it as a user's choice
  // would; filter 2 is the JSON export and filter 1 a CSV one.
  dialog->selectNameFilter(filters[2]);
  emit dialog->filterSelected(filters[2]);  // as the dialog's filter box does
  QCOMPARE(dialog->defaultSuffix(), QString("json"));
  dialog->selectNameFilter(filters[1]);
  emit dialog->filterSelected(filters[1]);
  QCOMPARE(dialog->defaultSuffix(), QString("csv"));
}

void FileDialogTest::bareNameGetsTheSuffixAndTheQuestionNamesIt() {
  QDir::setCurrent(dir.path());
  WriteFile(dir.filePath("trial.json"));
  const FileRequest save{FileRequest::Purpose::Save, "Save study", StudyFilters};

  // "trial" means trial.json, which is there: the dialog asks, and "No"
  // leaves it open.
  QString question;
  // The inner timer is queued before the accept click and fires in the overwrite question's modal
  // loop, so it sees that box, keeps its text and answers No.
  const auto declined = Choose(save, [&](QFileDialog* dialog) {
    dialog->setDirectory(dir.path());
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      question = box->text();
      box->button(QMessageBox::No)->click();
    });
    TypeNameAndAccept(dialog, "trial");
    QVERIFY(dialog->isVisible());
  });
  // After No the dialog stays open, Answered rejects it, and the chooser gives nothing.
  QVERIFY(!declined);
  QVERIFY2(question.contains("trial.json"), qPrintable(question));

  // "Yes" gives the final name.
  const auto replaced = Choose(save, [&](QFileDialog* dialog) {
    dialog->setDirectory(dir.path());
    QTimer::singleShot(0, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->button(QMessageBox::Yes)->click();
    });
    TypeNameAndAccept(dialog, "trial");
  });
  QVERIFY(replaced);
  // The path carries the suffix the dialog added; filter 0 is the index of the chosen filter.
  QCOMPARE(replaced->path, dir.filePath("trial.json"));
  QCOMPARE(replaced->filter, 0);

  // A new name is taken without a question, its suffix added; a name with a
  // suffix of its own keeps it.
  for (const auto& [typed, final] : {std::pair{"new", "new.json"}, std::pair{"notes.txt", "notes.txt"}}) {
    bool asked = false;
    const auto chosen = Choose(save, [&](QFileDialog* dialog) {
      dialog->setDirectory(dir.path());
      // A question, if one comes, is rejected and marked, so an unwanted overwrite question fails
      // the test instead of hanging it.
      QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
          asked = true;
          box->reject();
        }
      });
      TypeNameAndAccept(dialog, typed);
    });
    QVERIFY(chosen);
    QCOMPARE(chosen->path, dir.filePath(final));
    QVERIFY(!asked);
  }
}

void FileDialogTest::dialogsOpenInTheFolderLastChosenFrom() {
  QTemporaryDir first, second;
  WriteFile(first.filePath("a.json"));
  const auto opened = Choose({FileRequest::Purpose::Open, "Open study", StudyFilters}, [&](QFileDialog* dialog) {
    dialog->setDirectory(first.path());
    TypeNameAndAccept(dialog, "a.json");
  });
  QVERIFY(opened);
  QCOMPARE(opened->path, first.filePath("a.json"));
  // Every later dialog, of any purpose and any window, opens there.
  for (const FileRequest::Purpose purpose : {FileRequest::Purpose::Save, FileRequest::Purpose::Open}) {
    // A different parent shows that the remembered folder is not kept per window.
    QWidget otherWindow;
    QCOMPARE(quorvel::ui::MakeFileDialog(&otherWindow, {purpose, "Any", StudyFilters})->directory().absolutePath(),
             QDir(first.path()).absolutePath());
  }
  // Until a file is chosen elsewhere; a cancelled dialog changes nothing.
  const auto saved = Choose({FileRequest::Purpose::Save, "Save study", StudyFilters}, [&](QFileDialog* dialog) {
    dialog->setDirectory(second.path());
    TypeNameAndAccept(dialog, "b");
  });
  QVERIFY(saved);
  QCOMPARE(saved->path, second.filePath("b.json"));
  // Here the answer only moves the folder; Answered then rejects the dialog, and the folder it was
  // moved to is not remembered.
  const auto cancelled = Choose({FileRequest::Purpose::Save, "Save study", StudyFilters},
                                [&](QFileDialog* dialog) { dialog->setDirectory(first.path()); });
  QVERIFY(!cancelled);
  QCOMPARE(quorvel::ui::MakeFileDialog(&owner, {FileRequest::Purpose::Open, "Any", StudyFilters})
               ->directory()
               .absolutePath(),
           QDir(second.path()).absolutePath());
}

void FileDialogTest::savePictureSuggestsAPngAndAddsTheSuffix() {
  // The power curves window's own chooser is driven through the same helper.
  quorvel::HeadlessProgram program;
  program.model.SetUpGrid();
  quorvel::ui::PowerCurvesWindow window(program.model);
  QString suggested, suffix;
  const QString chosen = Answered<QString>([&] { return window.chooseFile(); }, [&](QFileDialog* dialog) {
    suggested = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
    suffix = dialog->defaultSuffix();
    dialog->setDirectory(dir.path());
    TypeNameAndAccept(dialog, "curves");
  });
  // The suggestion already carries .png, and the default suffix adds png to the bare name typed.
  QCOMPARE(suggested, QString("power-curves.png"));
  QCOMPARE(suffix, QString("png"));
  QCOMPARE(chosen, dir.filePath("curves.png"));
}

QTEST_MAIN(FileDialogTest)
#include "file_dialog_test.moc"
