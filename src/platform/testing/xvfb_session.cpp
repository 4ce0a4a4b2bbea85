/*
 * Runs end-to-end GUI tests by starting a private Xvfb server, learning its display number through
 * a pipe, and then starting the program under test and helper commands (xdotool, xwd) on that
 * display in forked children. The constructor must succeed (Ok()) before Start, Run or any of the
 * input and screenshot helpers do anything. The server and the last started program are tracked by
 * pid and are stopped with SIGTERM, then SIGKILL, when they are replaced or when the session ends.
 * Screenshots are decoded from XWD files into a Bitmap.
 */
#include "platform/testing/xvfb_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace meldora::testing {

namespace {

// Reads a big-endian 32-bit field; for example, bytes 00 00 00 07 give 7. The caller must make
// sure four bytes exist at `at`.
std::uint32_t Card32(const std::vector<std::uint8_t>& b, std::size_t at) {
  return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) |
         (std::uint32_t(b[at + 2]) << 8) | b[at + 3];
}

// Counts the trailing zero bits of a colour mask; for example, 0x00FF0000 gives 16, and a zero
// mask gives 0.
int ShiftOf(std::uint32_t mask) {
  int s = 0;
  while (mask && !(mask & 1)) {
    mask >>= 1;
    ++s;
  }
  return s;
}

// The process gets up to 200 checks 10 ms apart (about 2 s) to exit after SIGTERM, and is then
// killed and reaped. Setting pid to -1 makes later calls do nothing.
void EndProcess(pid_t& pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  for (int i = 0; i < 200; ++i) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      pid = -1;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

}  // namespace

std::optional<Bitmap> DecodeXwd(const std::vector<std::uint8_t>& b) {
  // All header fields read below lie within the first 80 bytes, so this size check keeps every
  // Card32 read inside the buffer.
  if (b.size() < 100) return std::nullopt;
  const std::uint32_t headerSize = Card32(b, 0), version = Card32(b, 4), format = Card32(b, 8);
  const std::uint32_t width = Card32(b, 16), height = Card32(b, 20), byteOrder = Card32(b, 28);
  const std::uint32_t bitsPerPixel = Card32(b, 44), bytesPerLine = Card32(b, 48);
  const std::uint32_t red = Card32(b, 56), green = Card32(b, 60), blue = Card32(b, 64);
  const std::uint32_t colours = Card32(b, 76);
  if (version != 7 || format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24))
    return std::nullopt;
  if (width == 0 || height == 0 || width > 16384 || height > 16384 || colours > 65536)
    return std::nullopt;
  // Pixel rows start after the header and the colour map, whose entries are 12 bytes each; for
  // example, a header of 100 bytes with 256 colours gives 100 + 3072 = 3172.
  const std::size_t data = std::size_t(headerSize) + std::size_t(colours) * 12;
  // Each row must hold width whole pixels, and all height rows must fit inside the file.
  if (bytesPerLine < width * (bitsPerPixel / 8) ||
      data + std::size_t(bytesPerLine) * height > b.size())
    return std::nullopt;
  Bitmap out(static_cast<int>(width), static_cast<int>(height));
  const int bpp = static_cast<int>(bitsPerPixel / 8);
  for (std::uint32_t y = 0; y < height; ++y) {
    const std::uint8_t* row = b.data() + data + std::size_t(y) * bytesPerLine;
    for (std::uint32_t x = 0; x < width; ++x) {
      const std::uint8_t* p = row + x * bpp;
      std::uint32_t v = 0;
      for (int i = 0; i < bpp; ++i)
        v |= std::uint32_t(byteOrder == 0 ? p[i] : p[bpp - 1 - i]) << (8 * i);
      // Each channel is masked and shifted down; for example, v = 0x00AABBCC with a red mask of
      // 0x00FF0000 gives red 0xAA.
      out.Set(static_cast<int>(x), static_cast<int>(y),
              Rgb(static_cast<std::uint8_t>((v & red) >> ShiftOf(red)),
                  static_cast<std::uint8_t>((v & green) >> ShiftOf(green)),
                  static_cast<std::uint8_t>((v & blue) >> ShiftOf(blue))));
    }
  }
  return out;
}

XvfbSession::XvfbSession(int width, int height) {
  int fds[2];
  if (pipe(fds) != 0) {
    problem_ = "no pipe";
    return;
  }
  // Xvfb picks a free display itself and writes its number once it accepts connections.
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // The child inherits the pipe's write end, whose descriptor number is passed to -displayfd.
  server_ = Spawn(
      {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen, "-nolisten", "tcp"},
      -1, false);
  // The parent's copy of the write end is closed, so the read end sees end-of-file once the server
  // closes or dies.
  close(fds[1]);
  if (server_ <= 0) {
    close(fds[0]);
    problem_ = "Xvfb cannot be started";
    return;
  }
  std::string number;
  pollfd p{fds[0], POLLIN, 0};
  // The loop reads one byte at a time until a newline, end-of-file, an error, or 30 s with no
  // data.
  while (poll(&p, 1, 30000) > 0) {
    char c;
    const ssize_t n = read(fds[0], &c, 1);
    if (n <= 0 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    problem_ = "Xvfb did not report a display";
    EndProcess(server_);
    return;
  }
  // display_ is set only here, so every failure path above leaves Ok() false.
  display_ = std::atoi(number.c_str());
}

XvfbSession::~XvfbSession() {
  EndProcess(program_);
  EndProcess(server_);
}

pid_t XvfbSession::Spawn(const std::vector<std::string>& argv, int stdoutFd, bool withDisplay) {
  // The display name is computed before fork, so the child only sets variables and execs. The
  // parent gets the child's pid, or -1 when fork fails; the child never returns, either exec'ing
  // or leaving with 127.
  const std::string display = Display();
  const pid_t pid = fork();
  if (pid != 0) return pid;
  if (withDisplay) {
    setenv("DISPLAY", display.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
  }
  // A given descriptor receives both stdout and stderr. Without one, the server's output is
  // discarded, while a program keeps the test's own output.
  if (stdoutFd >= 0) {
    dup2(stdoutFd, 1);
    dup2(stdoutFd, 2);
  } else if (!withDisplay) {
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
      dup2(null, 1);
      dup2(null, 2);
    }
  }
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

bool XvfbSession::Start(const std::filesystem::path& program, const std::vector<std::string>& args,
                        const std::filesystem::path& outputFile) {
  if (!Ok()) return false;
  std::vector<std::string> argv{program.string()};
  argv.insert(argv.end(), args.begin(), args.end());
  int fd = -1;
  // If the file cannot be opened, fd stays -1 and the program writes to the test's own output.
  if (!outputFile.empty()) fd = open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // Any earlier program is ended first, since only one pid is tracked.
  EndProcess(program_);
  program_ = Spawn(argv, fd, true);
  if (fd >= 0) close(fd);
  return program_ > 0;
}

// WNOHANG reaps an exited program without blocking and forgets its pid.
bool XvfbSession::ProgramRunning() {
  if (program_ <= 0) return false;
  if (waitpid(program_, nullptr, WNOHANG) == program_) {
    program_ = -1;
    return false;
  }
  return true;
}

std::optional<std::string> XvfbSession::Run(const std::vector<std::string>& argv) {
  if (!Ok()) return std::nullopt;
  int fds[2];
  if (pipe(fds) != 0) return std::nullopt;
  const pid_t pid = Spawn(argv, fds[1], true);
  close(fds[1]);
  std::string out;
  char buf[4096];
  ssize_t n;
  // The output is read to end-of-file before waiting for the child, so a full pipe cannot stall
  // it; EINTR retries the read. A signal death or a nonzero exit gives nullopt even when output
  // was read.
  while ((n = read(fds[0], buf, sizeof buf)) > 0 || (n < 0 && errno == EINTR))
    if (n > 0) out.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  if (pid <= 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return std::nullopt;
  return out;
}

std::string XvfbSession::WaitForWindow(const std::string& name,
                                       std::chrono::milliseconds giveUpAfter) {
  const auto giveUp = std::chrono::steady_clock::now() + giveUpAfter;
  while (std::chrono::steady_clock::now() < giveUp) {
    // The name is anchored with ^ and $ so that only an exact match counts; the first id printed
    // is returned.
    if (auto out = Run({"xdotool", "search", "--onlyvisible", "--name", "^" + name + "$"})) {
      std::istringstream lines(*out);
      std::string id;
      if (lines >> id) return id;
    }
    // Waiting stops early when the started program has exited, since its window cannot appear.
    if (program_ > 0 && !ProgramRunning()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return {};
}

std::optional<XvfbSession::Geometry> XvfbSession::WindowGeometry(const std::string& window) {
  auto out = Run({"xdotool", "getwindowgeometry", "--shell", window});
  if (!out) return std::nullopt;
  Geometry g;
  std::istringstream lines(*out);
  std::string line;
  // The --shell output is KEY=value lines; any key that is missing leaves its field at 0.
  while (std::getline(lines, line)) {
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = line.substr(0, eq);
    const int v = std::atoi(line.c_str() + eq + 1);
    if (key == "X") g.x = v;
    if (key == "Y") g.y = v;
    if (key == "WIDTH") g.width = v;
    if (key == "HEIGHT") g.height = v;
  }
  return g;
}

bool XvfbSession::Click(const std::string& window, int x, int y, int button) {
  // --sync waits until the pointer has reached the point before the click is sent.
  return Run({"xdotool", "mousemove", "--window", window, "--sync", std::to_string(x),
              std::to_string(y), "click", std::to_string(button)})
      .has_value();
}

bool XvfbSession::Type(const std::string& window, const std::string& text) {
  // The window is focused first because xdotool types into whichever window has the focus; each
  // keystroke is 20 ms apart.
  return Run({"xdotool", "windowfocus", "--sync", window}).has_value() &&
         Run({"xdotool", "type", "--delay", "20", text}).has_value();
}

bool XvfbSession::Key(const std::string& window, const std::string& keyName) {
  return Run({"xdotool", "windowfocus", "--sync", window}).has_value() &&
         Run({"xdotool", "key", keyName}).has_value();
}

std::optional<Bitmap> XvfbSession::Screenshot(const std::string& window,
                                              const std::filesystem::path& saveAs) {
  // The XWD file stays on disk at saveAs and is decoded from there.
  if (!Run({"xwd", "-silent", "-id", window, "-out", saveAs.string()})) return std::nullopt;
  std::ifstream in(saveAs, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  return DecodeXwd(bytes);
}

}  // namespace meldora::testing
