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
//       --jobs N plays the games on N threads (1 to 256, default 1): each game's deals are the
//       ones one job draws (a job draws, without playing, the shuffles of the rounds other jobs
//       play), so the transcript and the summary's counts are those of one job.
//   --check tests the game's invariants after every move.
// Exit status: 0 when every round ended, 1 on an error (a bad deal line, a round that has not
// ended after 1,000 moves, a broken invariant), 2 on a bad command line.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "deal_message.h"
#include "simulator.h"

namespace {

using namespace meldora;

int Usage(const std::string& why) {
  std::cerr << "meldora-sim: " << why << "\n"
            << "usage: meldora-sim --deals FILE [--kon K] [--check]\n"
            << "       meldora-sim --games N [--seed S] [--ace 1|11] [--check] [--transcript]\n"
            << "                   [--jobs N]\n";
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

// What a run of rounds adds up to.
struct Tally {
  long long Outs[5] = {}, Dead = 0, Rummy = 0, Moves = 0, PastCell30 = 0, Fallbacks = 0;
  int Longest = 0;

  void Add(const RoundReport& report) {
    if (report.Winner == 0)
      ++Dead;
    else
      ++Outs[report.Winner];
    Rummy += report.Rummy ? 1 : 0;
    Moves += report.Moves;
    PastCell30 += report.LastCell > kRuleCells ? 1 : 0;
    Fallbacks += report.LayFallbacks;
    if (report.LastCell > Longest) Longest = report.LastCell;
  }
  void Add(const Tally& other) {
    for (int seat = 0; seat < 5; ++seat) Outs[seat] += other.Outs[seat];
    Dead += other.Dead;
    Rummy += other.Rummy;
    Moves += other.Moves;
    PastCell30 += other.PastCell30;
    Fallbacks += other.Fallbacks;
    if (other.Longest > Longest) Longest = other.Longest;
  }
};

constexpr long long kRoundsPerGame = 20;

// One job: a simulator of its own whose shuffle is moved on past the rounds other jobs play.
struct Job {
  explicit Job(bool transcript, std::uint32_t seed, bool check)
      : Sim(transcript ? std::function<void(const std::string&)>([this](const std::string& line) {
          if (Out != nullptr) {
            Out->append(line);
            Out->push_back('\n');
          } else {
            WriteLine(line);
          }
        })
                       : nullptr) {
    Sim.CheckEveryMove(check);
    Sim.NewGame(1, seed);
  }

  // Plays rounds [from, to) (from a multiple of 20, the start of a game) after drawing the
  // shuffles of the rounds between the last one played and `from`.
  void Play(long long from, long long to, int ace, std::uint32_t seed) {
    Counts = {};
    Error.clear();
    Sim.SkipShuffles(from - At);
    for (long long g = from; g < to; ++g) {
      if (g > 0 && g % kRoundsPerGame == 0) Sim.NewCycleAt(static_cast<std::int32_t>(g + 1));
      const RoundReport report = Sim.PlayShuffled(ace);
      At = g + 1;
      if (!report.Ended) {
        Error = "meldora-sim: round " + std::to_string(g + 1) + " (seed " + std::to_string(seed) +
                "): " + report.Error + "\n";
        return;
      }
      Counts.Add(report);
    }
  }

  Simulator Sim;
  std::string* Out = nullptr;  // the transcript goes here, or straight out when null
  long long At = 0;            // the round the shuffle stands at
  Tally Counts;
  std::string Error;
};

// Rounds are handed out in chunks of whole games; a batch gives each job one chunk, and the
// chunks are written in order, so any number of jobs writes what one job writes.
int RunGames(long long games, std::uint32_t seed, int ace, bool check, bool transcript, int jobs) {
  const long long chunk = 5 * kRoundsPerGame;
  std::vector<std::unique_ptr<Job>> pool;
  for (int j = 0; j < jobs; ++j) pool.push_back(std::make_unique<Job>(transcript, seed, check));
  std::vector<std::string> outs(static_cast<std::size_t>(jobs));
  if (jobs > 1)
    for (int j = 0; j < jobs; ++j) pool[j]->Out = &outs[j];
  Tally total;
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t cpuStart = std::clock();
  if (jobs == 1) {
    pool[0]->Play(0, games, ace, seed);
    total.Add(pool[0]->Counts);
    if (!pool[0]->Error.empty()) {
      std::fflush(stdout);
      std::cerr << pool[0]->Error;
      return 1;
    }
  } else {
    for (long long batch = 0; batch < games; batch += chunk * jobs) {
      std::vector<std::thread> threads;
      for (int j = 0; j < jobs; ++j) {
        const long long from = std::min(games, batch + j * chunk);
        const long long to = std::min(games, from + chunk);
        outs[j].clear();
        if (from < to)
          threads.emplace_back([&, j, from, to] { pool[j]->Play(from, to, ace, seed); });
      }
      for (std::thread& t : threads) t.join();
      for (int j = 0; j < jobs && batch + j * chunk < games; ++j) {
        std::fwrite(outs[j].data(), 1, outs[j].size(), stdout);
        total.Add(pool[j]->Counts);
        if (!pool[j]->Error.empty()) {
          std::fflush(stdout);
          std::cerr << pool[j]->Error;
          return 1;
        }
      }
    }
  }
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  if (transcript) return 0;
  std::printf("rounds %lld\n", games);
  std::printf("jobs %d\n", jobs);
  std::printf("seconds %.3f\n", seconds);
  std::printf("rounds/s %.0f\n", seconds > 0 ? games / seconds : 0.0);
  std::printf("cpu seconds %.3f\n", cpu);
  std::printf("rounds per cpu second %.0f\n", cpu > 0 ? games / cpu : 0.0);
  std::printf("outs by seat %lld %lld %lld %lld\n", total.Outs[1], total.Outs[2], total.Outs[3],
              total.Outs[4]);
  std::printf("dead heats %lld\n", total.Dead);
  std::printf("rummy %lld\n", total.Rummy);
  std::printf("average moves per round %.1f\n",
              games > 0 ? static_cast<double>(total.Moves) / games : 0.0);
  std::printf("longest table row %d\n", total.Longest);
  std::printf("rounds past cell 30 %lld\n", total.PastCell30);
  std::printf("lays turned into discards %lld\n", total.Fallbacks);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::string deals;
  long long kon = 1, games = -1, seed = 1, ace = 1, jobs = 1;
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
    } else if (arg == "--jobs") {
      const char* v = value();
      if (v == nullptr || !ParseNumber(v, 1, 256, jobs))
        return Usage("--jobs needs a number from 1 to 256");
    } else if (arg == "--check") {
      check = true;
    } else if (arg == "--transcript") {
      transcript = true;
    } else {
      return Usage("unknown argument " + arg);
    }
  }
  if (!deals.empty() && games >= 0) return Usage("--deals and --games do not go together");
  if (!deals.empty() && jobs != 1) return Usage("--jobs goes with --games");
  if (!deals.empty()) return RunDeals(deals, static_cast<std::int32_t>(kon), check);
  if (games >= 0)
    return RunGames(games, static_cast<std::uint32_t>(seed), static_cast<int>(ace), check,
                    transcript, static_cast<int>(jobs));
  return Usage("--deals or --games is needed");
}
