// SPDX-License-Identifier: GPL-3.0-or-later
// quorvel-batch with files: observer records in place of typed counts,
// studies opened and saved.
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QTemporaryDir>

#include <algorithm>

#include "batch/batch_options.h"
#include "batch/batch_steps.h"
#include "batch_invocation.h"
#include "files/observer_records.h"
#include "files/study_file.h"
#include "files/study_steps.h"
#include "user_step_printing.h"
#include "file_size_limit.h"
#include "default_catches.h"
#include "non_regular_files.h"

namespace quorvel::batch {
namespace {

using test::Contents;
using test::Invoke;
using test::JsonOf;
using test::WriteFile;

// The default data set as an observer would export it: 62 hauls, 10
// catching 1 animal, 5 catching 2, ..., 41 catching none, shuffled, among
// other columns, quoted fields holding the separator and a line break, and
// CRLF line ends.
QByteArray DefaultDataRecords() {
  // The header spells " Catch " with spaces and a capital, so the reader must still find the catch
  // column among the others.
  const std::vector<int> catches = quorvel::test::ShuffledDefaultCatches(7);
  QByteArray text = "vessel;date; Catch ;remarks\r\n";
  for (std::size_t i = 0; i < catches.size(); ++i) {
    // The vessel cycles through V0 to V3 and the day through 1 to 28; only catches[i] bears on the
    // counts.
    text += "V" + QByteArray::number(int(i % 4)) + ";2023-05-" + QByteArray::number(int(i % 28 + 1)) + ";" +
            QByteArray::number(catches[i]) + (i == 5 ? ";\"net torn;\r\nmended\"\r\n" : ";\"calm; clear\"\r\n");
  }
  return text;
}

// A few options that differ from every default, the test included.
const std::vector<std::string> AuthorsOptions{"--counts",  "3,4,0,1", "--all-hauls", "30",      "--test", "se",
                                               "--trials",  "30",      "--effects",   "20,40,60,80",
                                               "--hauls",   "40,100,200,400", "--criterion", "45"};

// Takes the options by value and returns them with the extra ones appended, so a shared list such
// as AuthorsOptions stays as it is.
std::vector<std::string> With(std::vector<std::string> options, std::initializer_list<std::string> more) {
  options.insert(options.end(), more.begin(), more.end());
  return options;
}

class BatchFiles : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  std::string Path(const char* name) const { return dir_.filePath(name).toStdString(); }
  std::string Write(const char* name, const QByteArray& bytes) const { return WriteFile(dir_.filePath(name), bytes); }
  // Hidden files are listed as well, so a temporary file left behind by a failed save would show
  // up.
  QStringList FilesInFolder() const { return QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden); }

 private:
  QTemporaryDir dir_;
};

TEST_F(BatchFiles, DefaultDataAsShuffledRecordsGivesTheDefaultRun) {
  const std::string records = Write("records.csv", DefaultDataRecords());
  const BatchOutcome fromData = Invoke({"--data", records, "--trials", "40", "--format", "json"});
  const BatchOutcome typed = Invoke({"--trials", "40", "--format", "json"});
  EXPECT_EQ(fromData.exitStatus, ExitClean) << fromData.usageError;
  // Equal JSON output shows that the records give exactly the default counts the boxes start with.
  EXPECT_EQ(fromData.output, typed.output);

  // One haul more, catching 7: the records are what the boxes hold.
  const std::string more = Write("more.csv", DefaultDataRecords() + "V9;2023-06-01;7;\r\n");
  const QJsonObject json = JsonOf(Invoke({"--data", more, "--trials", "1", "--format", "json"}).output);
  // The seventh count, of hauls catching 7, goes from none to 1, and all the hauls from 62 to 63.
  EXPECT_EQ(json["counts"].toArray()[6].toString(), "1");
  EXPECT_EQ(json["all_hauls"].toString(), "63");
}

struct DataFault {
  const char* name;
  QByteArray text;
  // Appended straight after the file's path in the expected usage error.
  const char* where;  // ":LINE: reason" after the file's name
};

class FaultyData : public BatchFiles, public ::testing::WithParamInterface<DataFault> {};

TEST_P(FaultyData, IsAUsageErrorNamingFileAndLineAndNothingRuns) {
  const std::string records = Write("records.csv", GetParam().text);
  const BatchOutcome outcome = Invoke({"--data", records, "--format", "json"});
  EXPECT_EQ(outcome.exitStatus, ExitUsage);
  // The whole line must match: the program's name, the file's path, then the line number and the
  // reason.
  EXPECT_EQ(outcome.usageError, "quorvel-batch: " + records + GetParam().where);
  // A faulty file stops everything before any cell is computed.
  EXPECT_TRUE(outcome.output.empty()) << outcome.output;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FaultyData,
    ::testing::Values(
        DataFault{"EmptyCatch", "haul,catch\n1,2\n2,\n", ":3: the catch is empty"},
        // The record of line 2 spans two lines: the next one starts on line 4.
        DataFault{"LineOfARecordAfterAQuotedLineBreak", "note,catch\n\"two\nlines\",1\nx,16\n",
                  ":4: the catch \"16\" is above 15"},
        DataFault{"NoCatchColumn", "haul,count\n1,2\n", ":1: no column is named catch"},
        DataFault{"NoRecords", "catch\n\n", ":1: no records below the header"},
        DataFault{"Utf16", QByteArray("\xFF\xFE" "c\0a\0", 6), ":1: the file is UTF-16 text; save it as UTF-8"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BatchFiles, UnreadableDataIsAUsageError) {
  const BatchOutcome outcome = Invoke({"--data", Path("missing.csv")});
  EXPECT_EQ(outcome.exitStatus, ExitUsage);
  // Only the beginning is fixed; the rest of the reason comes from the system.
  EXPECT_TRUE(outcome.usageError.starts_with("quorvel-batch: " + Path("missing.csv") + ":1: cannot be read"))
      << outcome.usageError;
}

TEST_F(BatchFiles, DataWithTypedCountsIsAUsageError) {
  const std::string records = Write("records.csv", DefaultDataRecords());
  // Each option alone is refused alongside --data, with the same message.
  for (const std::vector<std::string>& typed : {std::vector<std::string>{"--counts", "1"}, {"--all-hauls", "9"}}) {
    const BatchOutcome outcome = Invoke(With(typed, {"--data", records}));
    EXPECT_EQ(outcome.exitStatus, ExitUsage) << typed[0];
    EXPECT_EQ(outcome.usageError,
              "quorvel-batch: --data counts the hauls itself; give it without --counts and --all-hauls");
  }
}

// A named pipe is read once: its counts and the digest a report names are
// of the same bytes.
TEST_F(BatchFiles, DataFromAPipeFedOnceGiveCountsAndTheirDigest) {
  const QByteArray records = DefaultDataRecords();
  const quorvel::test::FinitePipe pipe(QString::fromStdString(Path("fed-once.csv")), records);
  ASSERT_TRUE(pipe.Made());
  const auto parsed = ParseBatchArguments(test::ArgumentsOf({"--data", Path("fed-once.csv")}));
  ASSERT_TRUE(std::holds_alternative<BatchOptions>(parsed));
  const BatchOptions& options = std::get<BatchOptions>(parsed);
  // 62 is the number of records fed, so the pipe was read to its end.
  EXPECT_EQ(*options.allHauls, "62");
  // The digest is of exactly the bytes fed. With no later reader, the counts and the digest both
  // came from the one reading.
  EXPECT_EQ(options.dataSha256, QCryptographicHash::hash(records, QCryptographicHash::Sha256).toHex().toStdString());
  EXPECT_EQ(pipe.LaterReaders(), 0);
}

// The window opens the same files with the same steps.
TEST_F(BatchFiles, StudyAndDataGiveTheStepsTheWindowTakes) {
  const std::string study = Path("study.json");
  ASSERT_EQ(Invoke(With(AuthorsOptions, {"--save-study", study})).exitStatus, ExitClean);
  const std::string records = Write("records.csv", DefaultDataRecords());
  const auto readStudy = files::ReadStudy(QString::fromStdString(study));
  const auto readRecords = files::ReadObserverRecords(QString::fromStdString(records));
  ASSERT_TRUE(std::holds_alternative<files::Study>(readStudy));
  ASSERT_TRUE(std::holds_alternative<files::ObserverCounts>(readRecords));

  // On a parse failure the step list is left empty, so the comparison below fails as well.
  const auto stepsOf = [](const std::vector<std::string>& arguments) {
    const auto parsed = ParseBatchArguments(test::ArgumentsOf(arguments));
    EXPECT_TRUE(std::holds_alternative<BatchOptions>(parsed));
    return std::holds_alternative<BatchOptions>(parsed) ? CommandLineSteps(std::get<BatchOptions>(parsed))
                                                        : std::vector<UserStep>{};
  };
  // Opening the study by command line gives the same steps as the window's study steps, compared
  // one by one.
  EXPECT_EQ(stepsOf({"--study", study}), files::StudySteps(std::get<files::Study>(readStudy)));
  EXPECT_EQ(stepsOf({"--data", records}),
            files::ObserverSteps(files::BoxTexts(std::get<files::ObserverCounts>(readRecords))));
}

// A study opened in a fresh start and run as often as its author ran gives
// what the author saw, and saves the same study again.
TEST_F(BatchFiles, SavedStudyOpensToTheSameBoxesTestAndGrid) {
  // FromHauls runs twice. The study then opens with "--runs 2", so that the grid is the one its
  // author last saw.
  const struct {
    const char* name;
    std::vector<std::string> options;
  } authors[] = {
      {"FromHauls", With(AuthorsOptions, {"--runs", "2"})},
      // The counts hold the data set built from mean and variance, so a
      // run from hauls gives the same grid.
      {"FromMeanAndVariance", {"--mean", "1.2", "--var", "4", "--trials", "30", "--test", "se"}},
  };
  for (const auto& author : authors) {
    SCOPED_TRACE(author.name);
    const std::string first = Path("first.json");
    const std::string second = Path("second.json");
    const BatchOutcome authorsRun = Invoke(With(author.options, {"--format", "json", "--save-study", first}));
    ASSERT_EQ(authorsRun.exitStatus, ExitClean) << authorsRun.usageError;
    const std::string runs = author.name == std::string("FromHauls") ? "2" : "1";
    const BatchOutcome reopened = Invoke({"--study", first, "--runs", runs, "--format", "json", "--save-study", second});
    ASSERT_EQ(reopened.exitStatus, ExitClean) << reopened.usageError;
    EXPECT_EQ(reopened.output, authorsRun.output);
    // Saving the reopened study again must give the same bytes as the first save.
    EXPECT_EQ(Contents(QString::fromStdString(second)), Contents(QString::fromStdString(first)));
  }
}

TEST_F(BatchFiles, CommandLineAndDataWinOverTheStudy) {
  const std::string study = Path("study.json");
  ASSERT_EQ(Invoke(With(AuthorsOptions, {"--save-study", study})).exitStatus, ExitClean);
  const std::string records = Write("records.csv", DefaultDataRecords());

  std::vector<std::string> otherTrials = AuthorsOptions;
  *std::next(std::find(otherTrials.begin(), otherTrials.end(), "--trials")) = "25";
  EXPECT_EQ(Invoke({"--study", study, "--trials", "25", "--format", "json"}).output,
            Invoke(With(otherTrials, {"--format", "json"})).output);

  std::vector<std::string> dataInstead = AuthorsOptions;
  // Erases "--counts", "3,4,0,1", "--all-hauls" and "30". The assertion that follows checks that
  // the options still begin where expected.
  dataInstead.erase(dataInstead.begin(), dataInstead.begin() + 4);  // --counts and --all-hauls
  ASSERT_EQ(dataInstead.front(), "--test");
  // The data's counts replace the study's counts, while the study still gives the test, trials,
  // effects, hauls and criterion.
  EXPECT_EQ(Invoke({"--study", study, "--data", records, "--format", "json"}).output,
            Invoke(With(dataInstead, {"--data", records, "--format", "json"})).output);
}

// Mean and Var come back as the study holds them; the run is still one
// from hauls unless both are typed on the command line.
TEST_F(BatchFiles, StudysMeanAndVarAreShownButTheRunIsFromHauls) {
  // Saves a default study with 20 trials and reads its bytes back for editing.
  QByteArray study = Contents(QString::fromStdString([&] {
    const std::string path = Path("default.json");
    EXPECT_EQ(Invoke({"--trials", "20", "--save-study", path}).exitStatus, ExitClean);
    return path;
  }()));
  // A count the rebuild refuses leaves the Mean and Var boxes as they are.
  study.replace("\"CatchEdit1\": \"10\"", "\"CatchEdit1\": \"+-5\"");
  study.replace("\"MeanEntryBox\": \"0.7419\"", "\"MeanEntryBox\": \"1.5\"");
  study.replace("\"VarEntryBox\": \"1.8995\"", "\"VarEntryBox\": \"2.5\"");
  const std::string path = Write("edited.json", study);

  const QJsonObject shown = JsonOf(Invoke({"--study", path, "--format", "json"}).output);
  EXPECT_EQ(shown["mean"].toString(), "1.5");
  EXPECT_EQ(shown["variance"].toString(), "2.5");
  // The study's Mean and Var come back as edited, because the refused count leaves them unrebuilt.
  EXPECT_EQ(shown["errors"].toArray().size(), 2);  // leaving the box, and the run from hauls

  const BatchOutcome typed = Invoke({"--study", path, "--mean", "1", "--var", "3", "--format", "json"});
  std::vector<std::string> sameByHand{"--counts", "+-5", "--trials", "20", "--mean", "1", "--var", "3", "--format", "json"};
  // Typing both on the command line makes the run one from mean and variance, the same as typing
  // the refused count, trials, mean and variance by hand.
  EXPECT_EQ(typed.output, Invoke(sameByHand).output);
}

TEST_F(BatchFiles, FaultyStudyIsAUsageErrorNamingTheMember) {
  QByteArray study = Contents(QString::fromStdString([&] {
    const std::string path = Path("good.json");
    EXPECT_EQ(Invoke({"--trials", "5", "--save-study", path}).exitStatus, ExitClean);
    return path;
  }()));
  // A dot in the criterion must be refused, naming the member's path inside the study.
  study.replace("\"CriterionEdit\": \"50\"", "\"CriterionEdit\": \"5.0\"");
  const std::string path = Write("bad.json", study);
  const BatchOutcome outcome = Invoke({"--study", path, "--format", "json"});
  EXPECT_EQ(outcome.exitStatus, ExitUsage);
  EXPECT_EQ(outcome.usageError, "quorvel-batch: " + path + ": boxes.CriterionEdit: the box refuses the character \".\"");
  EXPECT_TRUE(outcome.output.empty());
}

using quorvel::test::FileSizeLimit;

TEST_F(BatchFiles, FailedSaveLeavesTheStudyThereIntactAndIsReported) {
  const std::string study = Path("study.json");
  ASSERT_EQ(Invoke({"--trials", "5", "--save-study", study}).exitStatus, ExitClean);
  const QByteArray good = Contents(QString::fromStdString(study));
  ASSERT_FALSE(good.isEmpty());

  BatchOutcome outcome;
  {
    // The limit holds only inside this block, for the one invocation, and is lifted before the
    // checks.
    const FileSizeLimit limit(100);
    outcome = Invoke(With(AuthorsOptions, {"--format", "json", "--save-study", study}));
  }
  EXPECT_EQ(outcome.exitStatus, ExitUsage);
  EXPECT_TRUE(outcome.usageError.starts_with("quorvel-batch: " + study + ": cannot be written: ")) << outcome.usageError;
  // The output still comes: the run was computed, and only the save then failed.
  EXPECT_EQ(JsonOf(outcome.output)["trials_label"].toString(), "Trials run for each cell = 30   ");
  // The earlier study stays byte for byte, and no other file is left beside it in the folder.
  EXPECT_EQ(Contents(QString::fromStdString(study)), good);
  EXPECT_EQ(FilesInFolder(), QStringList{"study.json"});
}

TEST_F(BatchFiles, SaveToAPlaceThatCannotBeWrittenIsRefusedBeforeTheRun) {
  const std::string nowhere = Path("no-such-folder/study.json");
  // The folder does not exist, so the save is refused at once.
  const BatchOutcome outcome = Invoke({"--save-study", nowhere, "--format", "json"});
  EXPECT_EQ(outcome.exitStatus, ExitUsage);
  EXPECT_TRUE(outcome.usageError.starts_with("quorvel-batch: " + nowhere + ": cannot be written: ")) << outcome.usageError;
  // An empty output shows that the refusal came before any run.
  EXPECT_TRUE(outcome.output.empty());
}

}  // namespace
}  // namespace quorvel::batch
