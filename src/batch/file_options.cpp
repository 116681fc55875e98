// SPDX-License-Identifier: GPL-3.0-or-later
#include "batch/file_options.h"

#include <QSaveFile>

#include "files/observer_records.h"
#include "files/study_file.h"
#include "model/boxes.h"
#include "model/haul_data.h"

namespace quorvel::batch {

namespace {

using Refusal = std::optional<std::string>;

QString Path(const std::string& file) { return QString::fromStdString(file); }

Refusal TakeData(BatchOptions& options) {
  if (options.counts || options.allHauls) return "--data counts the hauls itself; give it without --counts and --all-hauls";
  const auto reading = files::ReadObserverRecords(Path(*options.dataFile));
  if (const auto* fault = std::get_if<files::LineFault>(&reading)) return fault->Message().toStdString();
  const files::CountBoxTexts texts = files::BoxTexts(std::get<files::ObserverCounts>(reading));
  options.counts.emplace(texts.counts.begin(), texts.counts.end());
  options.allHauls = texts.allHauls;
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

// QSaveFile writes beside the target: if that cannot be started now, the
// save after the run would fail too.
Refusal ProbeSavePlace(const std::string& file) {
  QSaveFile probe(Path(file));
  if (probe.open(QIODevice::WriteOnly)) {
    probe.cancelWriting();
    return std::nullopt;
  }
  return files::MemberFault{Path(file), {}, QStringLiteral("cannot be written: %1").arg(probe.errorString())}
      .Message()
      .toStdString();
}

}  // namespace

void AppendFileOptions(std::vector<BatchOption>& table) {
  table.push_back({"data", "FILE",
                   "observer records (CSV with a catch column) counted into the count boxes and All Hauls", "",
                   [](const std::string& text, BatchOptions& options) -> Refusal {
                     options.dataFile = text;
                     return std::nullopt;
                   }});
  table.push_back({"study", "FILE", "a saved study: its boxes and test, unless other options give them", "",
                   [](const std::string& text, BatchOptions& options) -> Refusal {
                     options.studyFile = text;
                     return std::nullopt;
                   }});
  table.push_back({"save-study", "FILE",
                   "save the boxes and the test as they stand after the last run (exit 2 if it fails)", "",
                   [](const std::string& text, BatchOptions& options) -> Refusal {
                     options.saveStudyFile = text;
                     return std::nullopt;
                   }});
}

Refusal TakeOptionFiles(BatchOptions& options) {
  // The data's counts are the command line's own, so they go in first and
  // the study cannot replace them.
  if (options.dataFile) {
    if (Refusal refusal = TakeData(options)) return refusal;
  }
  if (options.studyFile) {
    if (Refusal refusal = TakeStudy(options)) return refusal;
  }
  if (options.saveStudyFile) return ProbeSavePlace(*options.saveStudyFile);
  return std::nullopt;
}

}  // namespace quorvel::batch
