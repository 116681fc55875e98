// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/file_options.h"

#include <sys/stat.h>

#include <QSaveFile>

#include "files/observer_records.h"
#include "files/study_file.h"
#include "io/whole_file.h"
#include "model/boxes.h"
#include "model/haul_data.h"
#include "report/report_file.h"

namespace quorvel::batch {

namespace {

using Refusal = std::optional<std::string>;

QString Path(const std::string& file) { return QString::fromStdString(file); }

Refusal TakeData(BatchOptions& options) {
  if (options.counts || options.allHauls) return "--data counts the hauls itself; give it without --counts and --all-hauls";
  const auto reading = files::ReadObserverRecords(Path(*options.dataFile));
  if (const auto* fault = std::get_if<files::LineFault>(&reading)) return fault->Message().toStdString();
  const files::ObserverCounts& counts = std::get<files::ObserverCounts>(reading);
  const files::CountBoxTexts texts = files::BoxTexts(counts);
  options.counts.emplace(texts.counts.begin(), texts.counts.end());
  options.allHauls = texts.allHauls;
  options.dataSha256 = counts.sha256;
  return std::nullopt;
}

template <class Texts, class BoxOfIndex>
void FillFromStudy(std::optional<Texts>& texts, const files::Study& study, BoxOfIndex box) {
  if (texts) return;
  texts.emplace();
  for (std::size_t i = 0; i < texts->size(); ++i) (*texts)[i] = study.boxes.at(box(static_cast<int>(i) + 1));
}

void FillFromStudy(std::optional<std::string>& text, const files::Study& study, Field box) {
  if (!text) text = study.boxes.at(box);
}

Refusal TakeStudy(BatchOptions& options) {
  const auto reading = files::ReadStudy(Path(*options.studyFile));
  if (const auto* fault = std::get_if<files::MemberFault>(&reading)) return fault->Message().toStdString();
  const files::Study& study = std::get<files::Study>(reading);

  FillFromStudy(options.effects, study, EffectEdit);
  FillFromStudy(options.hauls, study, HaulsEdit);
  FillFromStudy(options.trials, study, Field::NofTrialsEdit);
  FillFromStudy(options.criterion, study, Field::CriterionEdit);
  if (!options.test) options.test = study.test;
  if (!options.counts) {
    options.counts.emplace();
    for (int k = 1; k <= MaxCatch; ++k) options.counts->push_back(study.boxes.at(CatchEdit(k)));
  }
  FillFromStudy(options.allHauls, study, Field::AllHaulsEdit);
  // Mean and Var are what the window showed; with both on the command line
  // the run is one from mean and variance, and the study's are not wanted.
  if (!options.mean) {
    options.shownMeanAndVariance = {study.boxes.at(Field::MeanEntryBox), study.boxes.at(Field::VarEntryBox)};
  }
  return std::nullopt;
}

std::string CannotBeWritten(const std::string& file, const QString& reason) {
  return files::MemberFault{Path(file), {}, QStringLiteral("cannot be written: %1").arg(reason)}.Message().toStdString();
}

// Whether the two names lead to the same file, links and other spellings
// of the path included.
bool SameFile(const std::string& one, const std::string& other) {
  struct stat first {}, second {};
  return ::stat(one.c_str(), &first) == 0 && ::stat(other.c_str(), &second) == 0 && first.st_dev == second.st_dev &&
         first.st_ino == second.st_ino;
}

// Where the study or the report will be written once the run is over,
// looked at before it: nothing that is not a regular file is replaced, nor
// what this command reads.
Refusal CheckSavePlace(const BatchOptions& options, const std::string& option, const std::string& file) {
  if (const std::optional<QString> refusal = io::NotARegularFile(Path(file))) return CannotBeWritten(file, *refusal);
  if (options.dataFile && SameFile(file, *options.dataFile)) {
    return "--" + option + " " + file + " is the observer data this command reads";
  }
  if (options.studyFile && SameFile(file, *options.studyFile)) {
    return "--" + option + " " + file + " is the study this command reads";
  }
  // QSaveFile writes beside the target: if that cannot be started now, the
  // save after the run would fail too.
  QSaveFile probe(Path(file));
  if (probe.open(QIODevice::WriteOnly)) {
    probe.cancelWriting();
    return std::nullopt;
  }
  return CannotBeWritten(file, probe.errorString());
}

// A file option given as "": refused here, before Qt is asked to open a
// file without a name.
Refusal NeedsAName(const std::string& option, const std::string& text) {
  if (!text.empty()) return std::nullopt;
  return "--" + option + " takes a file name, not an empty text";
}

}  // namespace

void AppendFileOptions(std::vector<BatchOption>& table) {
  table.push_back({"data", "FILE",
                   "observer records (CSV with a catch column) counted into the count boxes and All Hauls", "",
                   [](const std::string& text, BatchOptions& options) -> Refusal {
                     options.dataFile = text;
                     return NeedsAName("data", text);
                   }});
  table.push_back({"study", "FILE", "a saved study: its boxes and test, unless other options give them", "",
                   [](const std::string& text, BatchOptions& options) -> Refusal {
                     options.studyFile = text;
                     return NeedsAName("study", text);
                   }});
  table.push_back({"report", "FILE",
                   "write a report on the study after the last run: PDF or HTML by the name's ending (exit 2 if it fails)",
                   "", [](const std::string& text, BatchOptions& options) -> Refusal {
                     options.reportFile = text;
                     if (Refusal refusal = NeedsAName("report", text)) return refusal;
                     if (!report::ReportKindOf(Path(text))) {
                       return "--report takes a name ending in .pdf or .html, not " + Quoted(text);
                     }
                     return std::nullopt;
                   }});
  table.push_back({"study-name", "NAME",
                   "with --report, the study's name in it (else the --study file's name, or \"Untitled study\")", "",
                   [](const std::string& text, BatchOptions& options) -> Refusal {
                     options.studyName = text;
                     return std::nullopt;
                   }});
  table.push_back({"save-study", "FILE",
                   "save the boxes and the test as they stand after the last run (exit 2 if it fails)", "",
                   [](const std::string& text, BatchOptions& options) -> Refusal {
                     options.saveStudyFile = text;
                     return NeedsAName("save-study", text);
                   }});
}

Refusal TakeOptionFiles(BatchOptions& options) {
  if (options.studyName && !options.reportFile) return "--study-name needs --report";
  // Before the files are read: a pipe named by --data is read only once.
  if (options.saveStudyFile) {
    if (Refusal refusal = CheckSavePlace(options, "save-study", *options.saveStudyFile)) return refusal;
  }
  if (options.reportFile) {
    if (Refusal refusal = CheckSavePlace(options, "report", *options.reportFile)) return refusal;
  }
  // The data's counts are the command line's own, so they go in first and
  // the study cannot replace them.
  if (options.dataFile) {
    if (Refusal refusal = TakeData(options)) return refusal;
  }
  if (options.studyFile) {
    if (Refusal refusal = TakeStudy(options)) return refusal;
  }
  return std::nullopt;
}

}  // namespace quorvel::batch
