// meldora-sim: the computer player at all four seats, headless.
//
//   meldora-sim --deals FILE [--kon K] [--check]
//       plays one round per deal message line of FILE (Windows-1251, 315 characters, CR LF
//       or LF) and writes the transcript to standard output: the deal, the 37-character
//       message of every move, and "end out W P1 P2 P3 P4" / "end dead P1 P2 P3 P4" (then
//       " rummy" when the penalties were doubled). The first round's KonNo is K (default 1).
//   meldora-sim --games N [--seed S] [--ace 1|11] [--check] [--transcript]
//       plays N rounds of its own shuffles (a new game every 20 rounds) and prints a summary;
//       with --transcript the transcript instead, which --deals can replay.
//   --check tests the game's invariants after every move.
// Exit status: 0 when every round ended, 1 on an error (a bad deal line, a round that has not
// ended after 1,000 moves, a broken invariant), 2 on a bad command line.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "deal_message.h"
#include "simulator.h"

namespace {

using namespace meldora;

int Usage(const std::string& why) {
  std::cerr << "meldora-sim: " << why << "\n"
            << "usage: meldora-sim --deals FILE [--kon K] [--check]\n"
            << "       meldora-sim --games N [--seed S] [--ace 1|11] [--check] [--transcript]\n";
  return 2;
}

bool ParseNumber(const char* text, long long lo, long long hi, long long& out) {
  char* end = nullptr;
  const long long v = std::strtoll(text, &end, 10);
  if (end == text || *end != '\0' || v < lo || v > hi) return false;
  out = v;
  return true;
}

void WriteLine(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fputc('\n', stdout);
}

int RunDeals(const std::string& path, std::int32_t kon, bool check) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "meldora-sim: cannot read " << path << "\n";
    return 1;
  }
  Simulator sim(WriteLine);
  sim.CheckEveryMove(check);
  sim.NewGame(kon, 1);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::string error;
    const auto deal = ParseDealMessage(line, error);
    if (!deal) {
      std::fflush(stdout);
      std::cerr << path << ":" << lineNo << ": " << error << "\n";
      return 1;
    }
    const RoundReport report = sim.PlayDealt(*deal, line);
    if (!report.Ended) {
      std::fflush(stdout);
      std::cerr << path << ":" << lineNo << ": " << report.Error << "\n";
      return 1;
    }
  }
  return 0;
}

int RunGames(long long games, std::uint32_t seed, int ace, bool check, bool transcript) {
  Simulator sim(transcript ? std::function<void(const std::string&)>(WriteLine) : nullptr);
  sim.CheckEveryMove(check);
  sim.NewGame(1, seed);
  long long outs[5] = {}, dead = 0, rummy = 0, moves = 0, pastCell30 = 0, fallbacks = 0;
  int longest = 0;
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t cpuStart = std::clock();
  for (long long g = 0; g < games; ++g) {
    if (g > 0 && g % 20 == 0) sim.NewCycle();
    const RoundReport report = sim.PlayShuffled(ace);
    if (!report.Ended) {
      std::fflush(stdout);
      std::cerr << "meldora-sim: round " << g + 1 << " (seed " << seed << "): " << report.Error
                << "\n";
      return 1;
    }
    if (report.Winner == 0)
      ++dead;
    else
      ++outs[report.Winner];
    rummy += report.Rummy ? 1 : 0;
    moves += report.Moves;
    pastCell30 += report.LastCell > kRuleCells ? 1 : 0;
    fallbacks += report.LayFallbacks;
    if (report.LastCell > longest) longest = report.LastCell;
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  if (transcript) return 0;
  std::printf("rounds %lld\n", games);
  std::printf("seconds %.3f\n", seconds);
  std::printf("rounds/s %.0f\n", seconds > 0 ? games / seconds : 0.0);
  std::printf("cpu seconds %.3f\n", cpu);
  std::printf("rounds per cpu second %.0f\n", cpu > 0 ? games / cpu : 0.0);
  std::printf("outs by seat %lld %lld %lld %lld\n", outs[1], outs[2], outs[3], outs[4]);
  std::printf("dead heats %lld\n", dead);
  std::printf("rummy %lld\n", rummy);
  std::printf("average moves per round %.1f\n",
              games > 0 ? static_cast<double>(moves) / games : 0.0);
  std::printf("longest table row %d\n", longest);
  std::printf("rounds past cell 30 %lld\n", pastCell30);
  std::printf("lays turned into discards %lld\n", fallbacks);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string deals;
  long long kon = 1, games = -1, seed = 1, ace = 1;
  bool check = false, transcript = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--deals") {
      const char* v = value();
      if (v == nullptr) return Usage("--deals needs a file");
      deals = v;
    } else if (arg == "--kon") {
      const char* v = value();
      if (v == nullptr || !ParseNumber(v, 1, 1'000'000'000, kon))
        return Usage("--kon needs a number from 1");
    } else if (arg == "--games") {
      const char* v = value();
      if (v == nullptr || !ParseNumber(v, 0, 1'000'000'000'000, games))
        return Usage("--games needs a number");
    } else if (arg == "--seed") {
      const char* v = value();
      if (v == nullptr || !ParseNumber(v, 0, 4'294'967'295LL, seed))
        return Usage("--seed needs a number");
    } else if (arg == "--ace") {
      const char* v = value();
      if (v == nullptr || !ParseNumber(v, 1, 11, ace) || (ace != 1 && ace != 11))
        return Usage("--ace is 1 or 11");
    } else if (arg == "--check") {
      check = true;
    } else if (arg == "--transcript") {
      transcript = true;
    } else {
      return Usage("unknown argument " + arg);
    }
  }
  if (!deals.empty() && games >= 0) return Usage("--deals and --games do not go together");
  if (!deals.empty()) return RunDeals(deals, static_cast<std::int32_t>(kon), check);
  if (games >= 0)
    return RunGames(games, static_cast<std::uint32_t>(seed), static_cast<int>(ace), check,
                    transcript);
  return Usage("--deals or --games is needed");
}
