// The network tables without a window as separate programs: `meldora --host` serves, `meldora
// --join` joins, both with no display, and they play a whole match against each other.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../../support/free_port.h"
#include "../../support/temp_folder.h"

// Read by Program's constructor to copy this process's environment into each child.
extern char** environ;

namespace meldora {
namespace {

namespace fs = std::filesystem;

using testing::FreePort;

// Reads the whole file in binary mode; WaitForOutput calls it repeatedly while the child is still
// writing, so it can return partial output.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Splits on '\n': "a\nb\n" gives two lines, with no empty third one, which the exact line counts
// below rely on.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream s(text);
  for (std::string l; std::getline(s, l);) out.push_back(l);
  return out;
}

struct Folder : testing::TempFolder {
  Folder() : TempFolder("meldora-net") {}
};

// One program run in the background with no display: standard output and error go to files.
class Program {
 public:
  // Starts the program at once: the child gets this environment minus DISPLAY, WAYLAND_DISPLAY and
  // SDL_VIDEODRIVER, so it has no display, and its standard output and error are redirected to
  // `name`.out and `name`.err in `dir`.
  Program(const fs::path& dir, const std::string& name, std::vector<std::string> args)
      : out_(dir / (name + ".out")), err_(dir / (name + ".err")) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      if (v.rfind("DISPLAY=", 0) == 0 || v.rfind("WAYLAND_DISPLAY=", 0) == 0 ||
          v.rfind("SDL_VIDEODRIVER=", 0) == 0)
        continue;
      env.push_back(v);
    }
    // The executable path becomes argv[0], so callers pass only the options.
    args.insert(args.begin(), MELDORA_EXECUTABLE);
    std::vector<char*> argv, envp;
    // argv and envp point into `args` and `env`, which stay alive in this constructor until
    // posix_spawn has returned.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    // O_TRUNC makes a name reused in the same folder start from an empty file.
    posix_spawn_file_actions_addopen(&fa, 1, out_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&fa, 2, err_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    EXPECT_EQ(posix_spawn(&pid_, MELDORA_EXECUTABLE, &fa, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&fa);
  }
  // A child that was never waited for is killed and reaped, so a test that stops early at a failed
  // ASSERT leaves no program running.
  ~Program() {
    if (pid_ > 0 && status_ < 0) {
      kill(pid_, SIGKILL);
      Wait();
    }
  }
  // Exit status, or -1 when it did not exit normally.
  int Wait() {
    // The status is kept after the first wait, so a later call, or the destructor, returns it
    // without a second waitpid.
    if (status_ >= 0 || pid_ <= 0) return status_;
    int st = 0;
    waitpid(pid_, &st, 0);
    // A child ended by a signal gets 1000, which no real exit code (0 to 255) can equal, so
    // comparisons with 0, 1 or 2 then fail.
    status_ = WIFEXITED(st) ? WEXITSTATUS(st) : 1000;
    return status_;
  }
  void Signal(int sig) { kill(pid_, sig); }
  std::string Out() const { return Slurp(out_); }
  std::string Err() const { return Slurp(err_); }
  // Waits (polling) until standard output holds `text`; false after two minutes.
  bool WaitForOutput(const std::string& text) {
    // 1200 polls, 100 ms apart, is the two minutes.
    for (int i = 0; i < 1200; ++i) {
      if (Out().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

 private:
  fs::path out_, err_;
  pid_t pid_ = -1;
  int status_ = -1;
};

// The client prints this on standard error when the match is broken; one test compares it in full
// plus a newline, another only its first 34 characters.
const std::string kBroken =
    "One of player has interrupted game!\nPress OK for exit to the main menu...";

TEST(Headless, HostAndJoinPlayAWholeMatchOnLoopback) {
  Folder f;
  const std::string port = std::to_string(FreePort());
  Program host(f.path(), "host",
               {"--host", port, "--players", "2", "--wait", "120", "--ace", "11", "--name", "Zed",
                "--dir", f.path().string(), "--transcript", (f.path() / "host.txt").string()});
  // The join starts only after the host reports waiting; joining earlier would find no game, as
  // NoGameAndNobodyJoining shows.
  ASSERT_TRUE(host.WaitForOutput("waiting for 1 player")) << host.Err();
  Program join(f.path(), "join",
               {"--join", "127.0.0.1:" + port, "--name", "Ann", "--dir", f.path().string(),
                "--transcript", (f.path() / "join.txt").string()});
  EXPECT_EQ(join.Wait(), 0) << join.Err();
  EXPECT_EQ(host.Wait(), 0) << host.Err();
  const auto h = Lines(host.Out()), j = Lines(join.Out());
  ASSERT_EQ(h.size(), 7u) << host.Out();  // serving, one join, four rounds, the result
  ASSERT_EQ(j.size(), 6u) << join.Out();  // joined, four rounds, the result
  EXPECT_EQ(h[1], "seat 2 joined: Ann");
  EXPECT_EQ(j[0], "joined as seat 2: seat 1 Zed, seat 2 Ann, seat 3 PC, seat 4 PC");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(h[2 + i], j[1 + i]);
  EXPECT_EQ(h[2].rfind("round 1: ", 0), 0u);
  EXPECT_EQ(h[6].rfind("result: seat 1 Zed ", 0), 0u);
  const std::string ht = Slurp(f.path() / "host.txt"), jt = Slurp(f.path() / "join.txt");
  EXPECT_FALSE(ht.empty());
  // Both sides must record byte-identical transcripts.
  EXPECT_EQ(ht, jt);
  EXPECT_NE(ht.find(" ace 11\n"), std::string::npos);
  EXPECT_TRUE(host.Err().empty()) << host.Err();
}

TEST(Headless, AServerKilledMidMatchIsABrokenGameForItsClient) {
  Folder f;
  const std::string port = std::to_string(FreePort());
  Program host(f.path(), "host", {"--host", port, "--players", "2"});
  ASSERT_TRUE(host.WaitForOutput("waiting")) << host.Err();
  Program join(f.path(), "join", {"--join", "127.0.0.1:" + port, "--name", "Ann"});
  // The host is killed only once the client has printed its first round, so a match is under way.
  ASSERT_TRUE(join.WaitForOutput("round 1:")) << join.Err();
  host.Signal(SIGKILL);
  EXPECT_EQ(join.Wait(), 1);
  EXPECT_NE(join.Err().find(kBroken.substr(0, 34)), std::string::npos) << join.Err();
}

TEST(Headless, CtrlCAtTheServerAbortsTheMatchEverywhere) {
  Folder f;
  const std::string port = std::to_string(FreePort());
  Program host(f.path(), "host", {"--host", port, "--players", "2"});
  ASSERT_TRUE(host.WaitForOutput("waiting")) << host.Err();
  Program join(f.path(), "join", {"--join", "127.0.0.1:" + port, "--name", "Ann"});
  ASSERT_TRUE(join.WaitForOutput("joined as")) << join.Err();
  // SIGINT is what Ctrl-C sends; host and client must both exit with 1.
  host.Signal(SIGINT);
  EXPECT_EQ(host.Wait(), 1);
  EXPECT_EQ(join.Wait(), 1);
  EXPECT_EQ(join.Err(), kBroken + "\n");
}

TEST(Headless, NoGameAndNobodyJoining) {
  Folder f;
  // Nobody listens on a fresh free port, so the join fails at once with exit 1.
  Program join(f.path(), "join",
               {"--join", "127.0.0.1:" + std::to_string(FreePort()), "--name", "A"});
  EXPECT_EQ(join.Wait(), 1);
  EXPECT_EQ(join.Err(), "There are no accessible games\n");
  // With `--wait 1` and no client, the host gives up and exits with 1.
  Program host(f.path(), "host", {"--host", std::to_string(FreePort()), "--wait", "1"});
  EXPECT_EQ(host.Wait(), 1);
  EXPECT_NE(host.Err().find("no player joined"), std::string::npos) << host.Err();
}

TEST(Headless, ABusyPortIsReportedNotAwaited) {
  Folder f;
  // The socket is bound to port 0, so the system chooses the port; getsockname reads it back, and
  // listen keeps it occupied while the host tries to serve on it.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_ANY);
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
  ASSERT_EQ(::listen(fd, 1), 0);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  Program host(f.path(), "host", {"--host", std::to_string(ntohs(a.sin_port))});
  EXPECT_EQ(host.Wait(), 1);
  EXPECT_FALSE(host.Err().empty());
  ::close(fd);
}

TEST(Headless, BadArgumentsExitWithTwo) {
  Folder f;
  // Each case must exit with 2: port 0 or 65536, players 5 or 1, ace 2, a non-numeric wait, a join
  // without name or without port, players given to a join, host and join together, and a host with
  // no port.
  const std::vector<std::vector<std::string>> cases = {
      {"--host", "0"},
      {"--host", "65536"},
      {"--host", "25666", "--players", "5"},
      {"--host", "25666", "--players", "1"},
      {"--host", "25666", "--ace", "2"},
      {"--host", "25666", "--wait", "x"},
      {"--join", "127.0.0.1:25666"},
      {"--join", "127.0.0.1", "--name", "Ann"},
      {"--join", "127.0.0.1:25666", "--name", "Ann", "--players", "3"},
      {"--host", "25666", "--join", "127.0.0.1:25666", "--name", "Ann"},
      {"--host"},
  };
  // The counter names each case's output files, so no case reads another's output.
  int i = 0;
  for (const auto& args : cases) {
    Program p(f.path(), "bad" + std::to_string(i++), args);
    EXPECT_EQ(p.Wait(), 2) << args[0] << " " << (args.size() > 1 ? args[1] : "");
  }
  // `--help` must exit with 0 and list every option on standard output.
  Program help(f.path(), "help", {"--help"});
  EXPECT_EQ(help.Wait(), 0);
  for (const char* item : {"--host PORT", "--join HOST:PORT", "--players", "--wait", "--ace",
                           "--name", "--transcript"})
    EXPECT_NE(help.Out().find(item), std::string::npos) << item;
}

}  // namespace
}  // namespace meldora
