// SPDX-License-Identifier: GPL-3.0-or-later
#include <malloc.h>
#include <unistd.h>

#include <clocale>
#include <optional>
#include <string>
#include <string_view>

#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>

#include "batch/batch_program.h"
#include "batch/program_arguments.h"
#include "io/standard_streams.h"
#include "io/user_number_format.h"

namespace {

using quorvel::io::ClosedStandardStreams;

constexpr int MappedBlockBytes = 256 * 1024;

// Standard output and error as the program writes them: every write
// checked, a stream closed at the start refusing every byte.
class StandardStreams {
 public:
  explicit StandardStreams(ClosedStandardStreams closed) : closed_(closed) {}

  std::optional<std::string> Output(std::string_view text) const {
    return Write(STDOUT_FILENO, closed_.output, "standard output", text);
  }
  std::optional<std::string> Errors(std::string_view text) const {
    return Write(STDERR_FILENO, closed_.errors, "standard error", text);
  }
  bool InputClosed() const { return closed_.input; }

 private:
  static std::optional<std::string> Write(int descriptor, bool closed, std::string_view name, std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::optional<std::string> reason = closed ? std::optional<std::string>("it is closed")
                                               : quorvel::io::WriteAll(descriptor, text);
    if (!reason) return std::nullopt;
    return std::string(name) + ": cannot be written: " + *reason;
  }

  ClosedStandardStreams closed_;
};

}  // namespace

int main(int argc, char* argv[]) {
  // Before Qt opens anything: a closed standard stream gets /dev/null, so
  // that no file opened later takes its number.
  const StandardStreams streams(quorvel::io::OpenClosedStandardStreams());
  // Blocks of a quarter megabyte and more (a sweep's long lines, their
  // results) are mapped and given back whole. Left to itself, the C
  // library raises this bound as such blocks are freed and then keeps them
  // in its per-thread arenas, where they fragment: the process grew with
  // every long line instead of staying within threads times the line bound.
  mallopt(M_MMAP_THRESHOLD, MappedBlockBytes);
  // Every argument is ours, read by our option table: Qt is given none, so
  // it takes none away (as it would take -qmljsdebugger=...).
  const QStringList arguments = quorvel::batch::ArgumentsAsGiven(argc, argv);
  int qtArgumentCount = 1;
  // Qt Gui only to draw a report, on the offscreen platform unless another
  // is asked for: no display is needed, and Qt's own messages (a font it
  // looks for) are not the program's to print.
  std::unique_ptr<QCoreApplication> application;
  if (quorvel::batch::AsksForReport(arguments)) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    application = std::make_unique<QGuiApplication>(qtArgumentCount, argv);
  } else {
    application = std::make_unique<QCoreApplication>(qtArgumentCount, argv);
  }
  // Qt switched the C library to the user's locale; number texts are made
  // by the engine alone, with the separator handed in below.
  std::setlocale(LC_NUMERIC, "C");

  // A sweep's lines leave as soon as they are ready, for whoever reads the
  // pipe; the progress line is for a person at a terminal only.
  quorvel::batch::SweepStreams sweep;
  sweep.output = [&streams](std::string_view lines) { return streams.Output(lines); };
  if (::isatty(STDERR_FILENO)) {
    sweep.progress = [&streams](std::string_view line) { return streams.Errors(line); };
  }
  sweep.inputClosed = streams.InputClosed();

  const quorvel::batch::BatchOutcome outcome =
      quorvel::batch::RunBatchProgram(arguments, quorvel::io::UserNumberFormat(), &sweep);
  // A message comes with a failing exit status already: if standard error
  // cannot take it either, the status is all that can be said.
  if (!outcome.usageError.empty()) (void)streams.Errors(outcome.usageError + "\n");
  if (const std::optional<std::string> fault = streams.Output(outcome.output)) {
    (void)streams.Errors("quorvel-batch: " + *fault + "\n");
    return quorvel::batch::ExitUsage;
  }
  return outcome.exitStatus;
}
