// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a process at the edges of its files and streams: saves
// onto what is not a regular file or onto the command's own input, files
// without a name or without an end, and standard streams that are full,
// closed or gone. Each case gives its one line and its exit status, and
// leaves every file and node as it was.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "batch_invocation.h"
#include "non_regular_files.h"

namespace quorvel::batch {
namespace {

using quorvel::test::EndlessPipe;
using quorvel::test::NodeKind;
using test::Invoke;

// What is done to the program's standard streams before it starts.
enum class Streams {
  // Leaves the child's streams as QProcess sets them, so standard output and standard error reach
  // the test through its pipes.
  AsUsual,
  OutputToAFullDisk,    // a file that cannot grow beyond 100 bytes
  OutputToAFullDevice,  // a device made like the system's full device
  OutputClosed,
  OutputReaderGone,  // a pipe whose reader has gone, SIGPIPE ignored
  InputClosed,
};

// One case of Edges: the arguments, what is done to the streams before the start, and what must
// come back. Its name also names the test instance, through PrintTo and the name generator at the
// end.
struct EdgeCase {
  const char* name;
  std::vector<std::string> arguments;  // "%" stands for the temporary folder
  Streams streams;
  // Compared with the process's exit code; the cases use 0 for success, 2 for a refusal before or
  // during the run, and 1 for the sweeps whose output could not be written.
  int exitStatus;
  std::string message;  // the one line on standard error, "%" for the folder
  // Compared with whether standard output came back non-empty; only SaveAndPrintAsUsual sets it.
  bool runs = false;    // whether the run's output is printed
};

// Lets googletest print a failing parameter by its name instead of dumping its bytes.
void PrintTo(const EdgeCase& edge, std::ostream* out) { *out << edge.name; }

// Each pass replaces the first "%" still left, so "%/folder/../data.csv" becomes the folder's path
// followed by "/folder/../data.csv".
std::string InFolder(std::string text, const std::string& folder) {
  for (std::size_t at; (at = text.find('%')) != std::string::npos;) text.replace(at, 1, folder);
  return text;
}

// The default study with a box given twice, after a byte-order mark.
QByteArray MarkedStudy() {
  // The box CatchEdit2 is given twice, and the case expects the duplicate to be named. That
  // message can only come after the mark in front has been read past.
  return "\xEF\xBB\xBF{\"quorvel_study\": 1, \"boxes\": {\"CatchEdit2\": \"5\", \"CatchEdit2\": \"6\"}, \"test\": \"se\"}";
}

// Each case gets a fresh temporary folder. SetUp fills it with nodes of every kind and two regular
// files, and ExpectEverythingAsItWas checks them after the run.
class Edges : public ::testing::TestWithParam<EdgeCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ASSERT_TRUE(quorvel::test::MakeNamedPipe(Path("pipe")));
    ASSERT_TRUE(quorvel::test::MakeSocket(Path("socket")));
    ASSERT_TRUE(QDir().mkdir(Path("folder")));
    // Making a device may fail; the result is kept rather than asserted, so only the cases that
    // need a device are skipped.
    devices_ = quorvel::test::MakeDevice(Path("device")) && quorvel::test::MakeDevice(Path("full"), 7);
    // A link with a .json name that leads to the named pipe: the save must follow it to find that
    // the target is not a regular file.
    ASSERT_TRUE(QFile::link(Path("pipe"), Path("pipe-link.json")));
    test::WriteFile(Path("data.csv"), "catch\n1\n0\n2\n");
    test::WriteFile(Path("quote.csv"), "\"catch,id\n1,2\n");
    test::WriteFile(Path("marked.json"), MarkedStudy());
    // Two scenario lines for the sweep cases, so that output is still being written when the
    // stream fails.
    test::WriteFile(Path("in.jsonl"), "{\"trials\": \"4\"}\n{\"trials\": \"4\"}\n");
    // The program saves study.json itself, so SaveOverTheStudy reads a valid study and is refused
    // only for naming it twice.
    ASSERT_EQ(Invoke({"--trials", "5", "--save-study", Path("study.json").toStdString()}).exitStatus, ExitClean);
    // Only these two files are kept byte for byte: the cases that both read and save them must
    // leave them unchanged.
    for (const char* file : {"data.csv", "study.json"}) before_[file] = test::Contents(Path(file));
  }

  QString Path(const char* name) const { return dir_.filePath(name); }
  std::string Folder() const { return dir_.path().toStdString(); }
  bool Devices() const { return devices_; }

  // NodeKind gives one letter per kind of node. The device is checked only when SetUp could make
  // one.
  void ExpectEverythingAsItWas() const {
    EXPECT_EQ(NodeKind(Path("pipe")), 'p');
    EXPECT_EQ(NodeKind(Path("socket")), 's');
    EXPECT_EQ(NodeKind(Path("folder")), 'd');
    if (devices_) {
      EXPECT_EQ(NodeKind(Path("device")), 'c');
    }
    for (const auto& [file, bytes] : before_) EXPECT_EQ(test::Contents(Path(file.c_str())), bytes) << file;
  }

 private:
  QTemporaryDir dir_;
  bool devices_ = false;
  std::map<std::string, QByteArray> before_;
};

struct ProcessRun {
  int exitStatus = -1;
  QByteArray output;
  QByteArray errors;
};

// LANG is removed and LC_ALL set to C, so the system's error texts, such as "No space left on
// device", come in the English the expected lines spell.
ProcessRun RunProgram(const std::vector<std::string>& arguments, Streams streams, const QString& folder) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("LANG"));
  environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
  process.setProcessEnvironment(environment);
  // Run in the child between fork and exec: system calls only.
  const QByteArray outputFile = QFile::encodeName(folder + "/output.txt");
  const QByteArray fullDevice = QFile::encodeName(folder + "/full");
  process.setChildProcessModifier([streams, outputFile, fullDevice] {
    switch (streams) {
      case Streams::AsUsual: break;
      case Streams::OutputToAFullDisk: {
        // Standard output becomes a truncated regular file in the folder.
        const int file = ::open(outputFile.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(file, STDOUT_FILENO);
        ::close(file);
        // The limits are read first, so only the soft limit on file size changes and the hard
        // limit stays as it was.
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 100;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ::signal(SIGXFSZ, SIG_IGN);
        break;
      }
      case Streams::OutputToAFullDevice: {
        // The node made in SetUp as "full", where every write fails with ENOSPC.
        const int device = ::open(fullDevice.constData(), O_WRONLY);
        ::dup2(device, STDOUT_FILENO);
        ::close(device);
        break;
      }
      // With descriptor 1 closed, the program must find no standard output at all, which it
      // reports as "it is closed".
      case Streams::OutputClosed: ::close(STDOUT_FILENO); break;
      case Streams::OutputReaderGone: {
        int ends[2];
        // If no pipe can be made, the streams stay as usual and the case fails on its message.
        if (::pipe(ends) != 0) break;
        ::close(ends[0]);
        ::dup2(ends[1], STDOUT_FILENO);
        ::close(ends[1]);
        ::signal(SIGPIPE, SIG_IGN);
        break;
      }
      case Streams::InputClosed: ::close(STDIN_FILENO); break;
    }
  });
  QStringList list;
  for (const std::string& argument : arguments) list << QString::fromStdString(argument);
  // The batch program whose path is in QUORVEL_BATCH_BINARY, with the arguments as given.
  process.start(QStringLiteral(QUORVEL_BATCH_BINARY), list);
  // Up to 120 seconds; a program that never ends fails here rather than hanging the suite.
  EXPECT_TRUE(process.waitForFinished(120000));
  // A normal exit shows that no signal ended the program, including the ones the modifier ignores.
  EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
  return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

TEST_P(Edges, OneLineAnExitStatusAndNothingReplaced) {
  const EdgeCase& edge = GetParam();
  // A case needs devices when it writes to the full device or saves onto "%/device".
  const bool needsDevices = edge.streams == Streams::OutputToAFullDevice ||
                            std::any_of(edge.arguments.begin(), edge.arguments.end(),
                                        [](const std::string& argument) { return argument == "%/device"; });
  // Only root may make a device node.
  if (needsDevices && !Devices()) GTEST_SKIP() << "no device can be made here";
  // Sources that never end, fed by a thread while the program reads them.
  const EndlessPipe blanks(Path("endless.csv"), "", "       \n");
  // A study whose value for CatchEdit1 is opened and then filled with "1" forever, so the limit is
  // met inside one string.
  const EndlessPipe study(Path("endless.json"), "{\"quorvel_study\": 1, \"boxes\": {\"CatchEdit1\": \"", "1");

  std::vector<std::string> arguments;
  for (const std::string& argument : edge.arguments) arguments.push_back(InFolder(argument, Folder()));
  const ProcessRun run = RunProgram(arguments, edge.streams, QString::fromStdString(Folder()));

  // The program's errors are printed when the status differs, to show why.
  EXPECT_EQ(run.exitStatus, edge.exitStatus) << run.errors.toStdString();
  // An empty message means nothing at all on standard error; otherwise exactly that one line with
  // its line break.
  EXPECT_EQ(run.errors.toStdString(), edge.message.empty() ? "" : InFolder(edge.message, Folder()) + "\n");
  EXPECT_EQ(!run.output.isEmpty(), edge.runs) << run.output.toStdString();
  // Every case, the successful one included, must leave the nodes and the kept files unchanged.
  ExpectEverythingAsItWas();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Edges,
    ::testing::Values(
        // Saves that would replace what is not a regular file, or the input.
        EdgeCase{"SaveOntoANamedPipe", {"--trials", "5", "--save-study", "%/pipe"}, Streams::AsUsual, 2,
                 "quorvel-batch: %/pipe: cannot be written: it is a named pipe, not a regular file"},
        EdgeCase{"SaveThroughALinkToANamedPipe", {"--trials", "5", "--save-study", "%/pipe-link.json"}, Streams::AsUsual, 2,
                 "quorvel-batch: %/pipe-link.json: cannot be written: it is a named pipe, not a regular file"},
        EdgeCase{"SaveOntoASocket", {"--trials", "5", "--save-study", "%/socket"}, Streams::AsUsual, 2,
                 "quorvel-batch: %/socket: cannot be written: it is a socket, not a regular file"},
        EdgeCase{"SaveOntoAFolder", {"--trials", "5", "--save-study", "%/folder"}, Streams::AsUsual, 2,
                 "quorvel-batch: %/folder: cannot be written: it is a folder, not a regular file"},
        EdgeCase{"SaveOntoADevice", {"--trials", "5", "--save-study", "%/device"}, Streams::AsUsual, 2,
                 "quorvel-batch: %/device: cannot be written: it is a device, not a regular file"},
        EdgeCase{"SaveOverTheData", {"--data", "%/data.csv", "--save-study", "%/data.csv"}, Streams::AsUsual, 2,
                 "quorvel-batch: --save-study %/data.csv is the observer data this command reads"},
        EdgeCase{"SaveOverTheDataByAnotherName", {"--data", "%/data.csv", "--save-study", "%/folder/../data.csv"},
                 Streams::AsUsual, 2, "quorvel-batch: --save-study %/folder/../data.csv is the observer data this command reads"},
        EdgeCase{"SaveOverTheStudy", {"--study", "%/study.json", "--save-study", "%/study.json"}, Streams::AsUsual, 2,
                 "quorvel-batch: --save-study %/study.json is the study this command reads"},
        // Names Qt would warn about, and an argument Qt would take.
        EdgeCase{"DataWithoutAName", {"--data", ""}, Streams::AsUsual, 2,
                 "quorvel-batch: --data takes a file name, not an empty text"},
        EdgeCase{"StudyWithoutAName", {"--study", ""}, Streams::AsUsual, 2,
                 "quorvel-batch: --study takes a file name, not an empty text"},
        EdgeCase{"SaveWithoutAName", {"--trials", "5", "--save-study", ""}, Streams::AsUsual, 2,
                 "quorvel-batch: --save-study takes a file name, not an empty text"},
        EdgeCase{"AnArgumentQtWouldTake", {"-qmljsdebugger=port:1234", "--trials", "5"}, Streams::AsUsual, 2,
                 "quorvel-batch: unknown option '-qmljsdebugger=port:1234'; options begin with \"--\""},
        // Files at their bounds or without an end.
        EdgeCase{"QuoteFaultInTheHeader", {"--data", "%/quote.csv"}, Streams::AsUsual, 2,
                 "quorvel-batch: %/quote.csv:1: a quoted field is not closed"},
        EdgeCase{"DataWithoutAnEnd", {"--data", "%/endless.csv"}, Streams::AsUsual, 2,
                 "quorvel-batch: %/endless.csv:8388609: the file is larger than 64 MiB"},
        EdgeCase{"StudyWithoutAnEnd", {"--study", "%/endless.json"}, Streams::AsUsual, 2,
                 "quorvel-batch: %/endless.json: the file is larger than 64 MiB"},
        EdgeCase{"StudyWithAMarkAndABoxTwice", {"--study", "%/marked.json"}, Streams::AsUsual, 2,
                 "quorvel-batch: %/marked.json: boxes.CatchEdit2: given more than once"},
        // Standard streams that cannot be written or read.
        EdgeCase{"OutputToAFullDisk", {"--trials", "5"}, Streams::OutputToAFullDisk, 2,
                 "quorvel-batch: standard output: cannot be written: File too large"},
        EdgeCase{"HelpToAFullDisk", {"--help"}, Streams::OutputToAFullDisk, 2,
                 "quorvel-batch: standard output: cannot be written: File too large"},
        EdgeCase{"OutputToAFullDevice", {"--trials", "5"}, Streams::OutputToAFullDevice, 2,
                 "quorvel-batch: standard output: cannot be written: No space left on device"},
        EdgeCase{"OutputClosed", {"--trials", "5"}, Streams::OutputClosed, 2,
                 "quorvel-batch: standard output: cannot be written: it is closed"},
        EdgeCase{"OutputsReaderGone", {"--trials", "5"}, Streams::OutputReaderGone, 2,
                 "quorvel-batch: standard output: cannot be written: Broken pipe"},
        EdgeCase{"SweepToAFullDisk", {"--scenarios", "%/in.jsonl"}, Streams::OutputToAFullDisk, 1,
                 "quorvel-batch: standard output: cannot be written: File too large"},
        EdgeCase{"SweepsReaderGone", {"--scenarios", "%/in.jsonl"}, Streams::OutputReaderGone, 1,
                 "quorvel-batch: standard output: cannot be written: Broken pipe"},
        EdgeCase{"SweepOfAClosedInput", {"--scenarios", "-"}, Streams::InputClosed, 2,
                 "quorvel-batch: -: cannot be read: standard input is closed"},
        // The same streams, written whole: success is success.
        EdgeCase{"SaveAndPrintAsUsual", {"--trials", "5", "--save-study", "%/saved.json"}, Streams::AsUsual, 0, "", true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quorvel::batch
