// SPDX-License-Identifier: GPL-3.0-or-later
// Files that are not regular files, made in a test's own temporary folder
// (never the system's nodes, which a faulty save would replace): a named
// pipe, a socket, a device, a pipe that a thread fills for ever and one that
// it feeds once.
#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <thread>

namespace quorvel::test {

inline bool MakeNamedPipe(const QString& path) { return ::mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }

// A socket's node stays in the folder after the socket is closed.
inline bool MakeSocket(const QString& path) {
  const QByteArray name = QFile::encodeName(path);
  sockaddr_un address{};
  if (static_cast<std::size_t>(name.size()) >= sizeof address.sun_path) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, name.constData(), static_cast<std::size_t>(name.size()));
  const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
  if (socket < 0) return false;
  const bool bound = ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  ::close(socket);
  return bound;
}

// A character device with the numbers of the system's null device (1, 3),
// or of its full device (1, 7). Only root may make one: false otherwise.
inline bool MakeDevice(const QString& path, unsigned minor = 3) {
  return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0600, makedev(1, minor)) == 0;
}

// What kind of node is at the path now: 'p' pipe, 's' socket, 'c' device,
// 'd' folder, 'f' regular file, '-' nothing.
inline char NodeKind(const QString& path) {
  struct stat status {};
  if (::lstat(QFile::encodeName(path).constData(), &status) != 0) return '-';
  switch (status.st_mode & S_IFMT) {
    case S_IFIFO: return 'p';
    case S_IFSOCK: return 's';
    case S_IFCHR: return 'c';
    case S_IFDIR: return 'd';
    case S_IFREG: return 'f';
    default: return '?';
  }
}

// A named pipe at `path` that never ends: once a reader opens it, a thread
// writes `head` and then `repeated` over and over, until the reader goes
// away or this object does. No reader ever: the thread gives up when the
// object goes.
class EndlessPipe {
 public:
  EndlessPipe(const QString& path, QByteArray head, QByteArray repeated)
      : path_(QFile::encodeName(path)), made_(MakeNamedPipe(path)) {
    // A write to a pipe whose reader has gone ends the writing, not the test.
    std::signal(SIGPIPE, SIG_IGN);
    // Many repeats to a write, so that a pipe of megabytes fills fast.
    QByteArray block;
    while (!repeated.isEmpty() && block.size() < 64 * 1024) block += repeated;
    if (made_) writer_ = std::thread([this, head = std::move(head), block = std::move(block)] { Write(head, block); });
  }
  ~EndlessPipe() {
    stop_ = true;
    if (writer_.joinable()) writer_.join();
  }
  EndlessPipe(const EndlessPipe&) = delete;
  EndlessPipe& operator=(const EndlessPipe&) = delete;

  bool Made() const { return made_; }
  long long Written() const { return written_; }

 private:
  void Write(const QByteArray& head, const QByteArray& repeated) {
    int pipe = -1;
    // Without a reader, opening to write fails at once (ENXIO) instead of
    // waiting, so the thread can still be told to stop.
    while (!stop_ && (pipe = ::open(path_.constData(), O_WRONLY | O_NONBLOCK)) < 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (pipe < 0) return;
    ::fcntl(pipe, F_SETFL, ::fcntl(pipe, F_GETFL) & ~O_NONBLOCK);
    bool writing = WriteAll(pipe, head);
    while (writing && !stop_) writing = WriteAll(pipe, repeated);
    ::close(pipe);
  }

  bool WriteAll(int pipe, const QByteArray& bytes) {
    for (qsizetype at = 0; at < bytes.size();) {
      const ssize_t written = ::write(pipe, bytes.constData() + at, static_cast<std::size_t>(bytes.size() - at));
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) return false;  // the reader has gone
      at += written;
      written_ += written;
    }
    return true;
  }

  QByteArray path_;
  bool made_;
  std::atomic<bool> stop_ = false;
  std::atomic<long long> written_ = 0;
  std::thread writer_;
};

// A named pipe at `path` that a thread feeds `bytes` once, to the first
// reader that opens it, and then closes. A reader that opens it again finds
// no writer waiting: it is let in and given nothing (an empty file), so a
// second read ends instead of waiting for ever, and is counted.
class FinitePipe {
 public:
  FinitePipe(const QString& path, QByteArray bytes) : path_(QFile::encodeName(path)), made_(MakeNamedPipe(path)) {
    std::signal(SIGPIPE, SIG_IGN);
    if (made_) writer_ = std::thread([this, bytes = std::move(bytes)] { Feed(bytes); });
  }
  ~FinitePipe() {
    stop_ = true;
    if (writer_.joinable()) writer_.join();
  }
  FinitePipe(const FinitePipe&) = delete;
  FinitePipe& operator=(const FinitePipe&) = delete;

  bool Made() const { return made_; }
  // Readers that opened the pipe after the first had gone.
  int LaterReaders() const { return laterReaders_; }

 private:
  // Opening to write succeeds only while a reader has the pipe open (or
  // waits in its open); without one it fails at once.
  int OpenForWriting() const { return ::open(path_.constData(), O_WRONLY | O_NONBLOCK); }
  void Pause() const { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }

  void Feed(const QByteArray& bytes) {
    int pipe = -1;
    while (!stop_ && (pipe = OpenForWriting()) < 0) Pause();
    if (pipe < 0) return;
    ::fcntl(pipe, F_SETFL, ::fcntl(pipe, F_GETFL) & ~O_NONBLOCK);
    for (qsizetype at = 0; at < bytes.size();) {
      const ssize_t written = ::write(pipe, bytes.constData() + at, static_cast<std::size_t>(bytes.size() - at));
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) break;
      at += written;
    }
    ::close(pipe);
    // Until the first reader has gone, an open finds that reader.
    while (!stop_ && (pipe = OpenForWriting()) >= 0) {
      ::close(pipe);
      Pause();
    }
    while (!stop_) {
      if ((pipe = OpenForWriting()) >= 0) {
        ::close(pipe);
        ++laterReaders_;
        // Once the pipe is empty of readers again, the next open is another.
        while (!stop_ && (pipe = OpenForWriting()) >= 0) {
          ::close(pipe);
          Pause();
        }
      }
      Pause();
    }
  }

  QByteArray path_;
  bool made_;
  std::atomic<bool> stop_ = false;
  std::atomic<int> laterReaders_ = 0;
  std::thread writer_;
};

}  // namespace quorvel::test
