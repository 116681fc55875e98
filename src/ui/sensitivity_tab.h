// SPDX-License-Identifier: GPL-3.0-or-later
// The curves window's Sensitivity tab: which reductions a trial of each
// size can detect (the reduction x size map, drawn as a heat map), and how
// the size that reaches the target moves when the bycatch rate or its
// clumping differs from the assumed one (the rate x dispersion map of data
// sets built from a mean and a variance). Both are computed in the
// background on request, from the records and the window's trials and
// target as they stand then.
#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "model/power_map.h"
#include "model/rate_map.h"
#include "ui/chart_picture.h"
#include "ui/sensitivity_source.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QThread;

namespace quorvel::ui {

class PowerHeatMap;

class SensitivityTab : public QWidget {
  Q_OBJECT

 public:
  // requestNow: the records, trials and target as they stand;
  // separator: the user's decimal separator; meanText: the mean box's text.
  SensitivityTab(std::function<SensitivityRequest()> requestNow, QString separator, std::function<QString()> meanText,
                 QWidget* parent = nullptr);
  ~SensitivityTab() override;

  // Where Save map picture... writes, and how a problem is told; the
  // window hands its own on.
  std::function<QString()> chooseFile;
  std::function<void(const QString&)> reportProblem;

  void ComputeMap();
  void ComputeRateMap();
  void Cancel();
  // Looks whether the maps on show still match the records, trials and
  // target; offers "Out of date: Recompute" when one does not.
  void Follow();
  bool MapOutOfDate() const;
  bool RateMapOutOfDate() const;
  bool Computing() const { return running_ != nullptr; }
  QString StatusText() const;
  const PowerHeatMap& HeatMap() const { return *heatMap_; }
  // The rate map's squares as shown: rows the means, columns the ratios.
  QStringList RateMapTexts() const;
  PictureTexts MapPictureTexts() const;
  bool SaveMapPicture(const QString& fileName);

  // The maps on show, each with the study it was computed in: the records,
  // trials and target, and the map as its one part; nothing before one is
  // computed.
  struct ShownMap {
    PowerStudyRequest study;
    PowerMap map;
  };
  struct ShownRateMap {
    PowerStudyRequest study;
    RateMap map;
  };
  std::optional<ShownMap> MapShown() const;
  std::optional<ShownRateMap> RateMapShown() const;

 signals:
  void ComputationEnded();

 private:
  struct Job;
  std::vector<std::string> ListOf(const QString& text) const;
  using Progress = std::function<void(int done, int total)>;
  using Work = std::function<void(Job&, const Progress&)>;
  void StartJob(const std::shared_ptr<Job>& job, const Work& work);
  void Finish(const std::shared_ptr<Job>& job);
  void ShowRateMap();
  void Recompute();
  void SaveChosenMapPicture();

  std::function<SensitivityRequest()> requestNow_;
  QString separator_;
  std::function<QString()> meanText_;
  QSpinBox* fromPercent_ = nullptr;
  QSpinBox* toPercent_ = nullptr;
  QSpinBox* stepPercent_ = nullptr;
  QSpinBox* fromSize_ = nullptr;
  QSpinBox* toSize_ = nullptr;
  QSpinBox* stepSize_ = nullptr;
  QPushButton* mapButton_ = nullptr;
  QPushButton* saveMapButton_ = nullptr;
  PowerHeatMap* heatMap_ = nullptr;
  QLabel* mapNote_ = nullptr;
  QLineEdit* means_ = nullptr;
  QLineEdit* ratios_ = nullptr;
  QComboBox* reduction_ = nullptr;
  QPushButton* rateButton_ = nullptr;
  QTableWidget* rateTable_ = nullptr;
  QLabel* rateNote_ = nullptr;
  QProgressBar* progress_ = nullptr;
  QPushButton* cancelButton_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* recomputeButton_ = nullptr;

  std::shared_ptr<Job> running_;
  std::vector<QThread*> threads_;
  std::optional<SensitivityRequest> mapRequest_;  // what the heat map was computed from
  std::optional<RateMap> rateMap_;
  std::optional<SensitivityRequest> rateRequest_;  // what the rate map was computed from
  std::optional<RateMapAxes> rateAxes_;
  bool rateMapAfterMap_ = false;                    // Recompute: the rate map once the map is done
};

}  // namespace quorvel::ui
