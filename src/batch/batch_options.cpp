// SPDX-License-Identifier: GPL-3.0-or-later
// Command-line reading for quorvel-batch. A command line is either run as a
// whole or refused as a whole, before any step, with one line saying why.
#include "batch/batch_options.h"

#include <QCommandLineParser>

#include "batch/masked_input.h"
#include "model/fields.h"

namespace quorvel::batch {

namespace {

constexpr int MaxCountTexts = 15;

// Echoed texts stay on the one line of the message.
QString Quoted(const QString& text) {
  QString shown;
  for (QChar c : text) shown += c.unicode() < 0x20 ? QChar(u'?') : c;
  return u'\'' + shown + u'\'';
}

UsageError Refusal(const QString& message) { return UsageError{message.toStdString()}; }

struct OptionNames {
  static inline const QString Counts = QStringLiteral("counts");
  static inline const QString AllHauls = QStringLiteral("all-hauls");
  static inline const QString Mean = QStringLiteral("mean");
  static inline const QString Var = QStringLiteral("var");
  static inline const QString Effects = QStringLiteral("effects");
  static inline const QString Hauls = QStringLiteral("hauls");
  static inline const QString Trials = QStringLiteral("trials");
  static inline const QString Criterion = QStringLiteral("criterion");
  static inline const QString Test = QStringLiteral("test");
  static inline const QString Runs = QStringLiteral("runs");
  static inline const QString Format = QStringLiteral("format");
};

const QStringList& AllOptionNames() {
  static const QStringList names{OptionNames::Counts,    OptionNames::AllHauls, OptionNames::Mean,
                                 OptionNames::Var,       OptionNames::Effects,  OptionNames::Hauls,
                                 OptionNames::Trials,    OptionNames::Criterion, OptionNames::Test,
                                 OptionNames::Runs,      OptionNames::Format};
  return names;
}

std::vector<std::string> ToStd(const QStringList& texts) {
  std::vector<std::string> result;
  for (const QString& text : texts) result.push_back(text.toStdString());
  return result;
}

std::array<std::string, 4> FourTexts(const QStringList& texts) {
  return {texts[0].toStdString(), texts[1].toStdString(), texts[2].toStdString(), texts[3].toStdString()};
}

// K counts presses of a button: a plain decimal number of 1 or more.
std::optional<int> PressCount(const QString& text) {
  if (text.isEmpty()) return std::nullopt;
  for (QChar c : text) {
    if (c < u'0' || c > u'9') return std::nullopt;
  }
  bool ok = false;
  const int value = text.toInt(&ok);
  if (!ok || value < 1) return std::nullopt;
  return value;
}

}  // namespace

std::variant<BatchOptions, UsageError> ParseBatchArguments(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  for (const QString& name : AllOptionNames()) parser.addOption(QCommandLineOption(name, QString(), QStringLiteral("T")));
  if (!parser.parse(arguments)) return Refusal(parser.errorText().simplified());

  if (!parser.positionalArguments().isEmpty()) {
    return Refusal(QStringLiteral("unexpected argument %1").arg(Quoted(parser.positionalArguments().first())));
  }
  for (const QString& name : AllOptionNames()) {
    if (parser.values(name).size() > 1) return Refusal(QStringLiteral("--%1 is given more than once").arg(name));
  }

  BatchOptions options;

  if (parser.isSet(OptionNames::Counts)) {
    const QStringList texts = parser.value(OptionNames::Counts).split(u',');
    if (texts.size() > MaxCountTexts) {
      return Refusal(QStringLiteral("--counts takes 1 to 15 texts, not %1").arg(texts.size()));
    }
    for (const QString& text : texts) {
      if (!CountBoxAccepts(text)) {
        return Refusal(QStringLiteral("--counts: a count box does not take %1 (up to 3 digits, blanks, + or -)").arg(Quoted(text)));
      }
    }
    options.counts = ToStd(texts);
  }

  if (parser.isSet(OptionNames::AllHauls)) {
    const QString text = parser.value(OptionNames::AllHauls);
    if (!AllHaulsBoxAccepts(text)) {
      return Refusal(QStringLiteral("--all-hauls: the All Hauls box does not take %1 (up to 4 digits, blanks, + or -)").arg(Quoted(text)));
    }
    options.allHauls = text.toStdString();
  }

  if (parser.isSet(OptionNames::Mean) != parser.isSet(OptionNames::Var)) {
    return Refusal(parser.isSet(OptionNames::Mean) ? QStringLiteral("--mean needs --var")
                                                   : QStringLiteral("--var needs --mean"));
  }
  if (parser.isSet(OptionNames::Mean)) {
    options.mean = parser.value(OptionNames::Mean).toStdString();
    options.variance = parser.value(OptionNames::Var).toStdString();
  }

  for (const QString& name : {OptionNames::Effects, OptionNames::Hauls}) {
    if (!parser.isSet(name)) continue;
    const QStringList texts = parser.value(name).split(u',');
    if (texts.size() != 4) return Refusal(QStringLiteral("--%1 takes 4 texts, not %2").arg(name).arg(texts.size()));
    (name == OptionNames::Effects ? options.effects : options.hauls) = FourTexts(texts);
  }

  if (parser.isSet(OptionNames::Trials)) options.trials = parser.value(OptionNames::Trials).toStdString();

  if (parser.isSet(OptionNames::Criterion)) {
    const QString text = parser.value(OptionNames::Criterion);
    if (!CriterionBoxAccepts(text)) {
      return Refusal(QStringLiteral("--criterion: the criterion box does not take %1 (up to 3 letters or digits)").arg(Quoted(text)));
    }
    options.criterion = text.toStdString();
  }

  if (parser.isSet(OptionNames::Test)) {
    const QString text = parser.value(OptionNames::Test);
    if (text == u"se") {
      options.test = TestKind::StandardError;
    } else if (text == u"lower") {
      options.test = TestKind::LowerLimit;
    } else {
      return Refusal(QStringLiteral("--test takes se or lower, not %1").arg(Quoted(text)));
    }
  }

  if (parser.isSet(OptionNames::Runs)) {
    const QString text = parser.value(OptionNames::Runs);
    const std::optional<int> runs = PressCount(text);
    if (!runs) return Refusal(QStringLiteral("--runs takes a whole number of 1 or more, not %1").arg(Quoted(text)));
    options.runs = *runs;
  }

  if (parser.isSet(OptionNames::Format)) {
    const QString text = parser.value(OptionNames::Format);
    if (text == u"text") {
      options.format = OutputFormat::Text;
    } else if (text == u"csv") {
      options.format = OutputFormat::Csv;
    } else if (text == u"json") {
      options.format = OutputFormat::Json;
    } else {
      return Refusal(QStringLiteral("--format takes text, csv or json, not %1").arg(Quoted(text)));
    }
  }

  return options;
}

}  // namespace quorvel::batch
