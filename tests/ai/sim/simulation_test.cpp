// Whole rounds played by four computer seats through the game's own operations.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/invariants.h"
#include "simulator.h"

namespace meldora {
namespace {

// Thousands of rounds, the game's invariants checked after every move (all 52 cards once,
// counts, legal combinations on the row, balances adding to 0), every round ending.
TEST(Simulation, EveryRoundEndsAndTheInvariantsHoldAfterEveryMove) {
  int rounds = 0, outs = 0, dead = 0, rummy = 0, pastCell30 = 0;
  for (int ace : {1, 11}) {
    Simulator sim;
    sim.CheckEveryMove(true);
    sim.NewGame(1, ace == 1 ? 77 : 78);
    for (int i = 0; i < 1000; ++i) {
      if (i > 0 && i % 20 == 0) sim.NewCycle();
      const RoundReport report = sim.PlayShuffled(ace);
      ASSERT_TRUE(report.Ended) << "round " << i << ", ace " << ace << ": " << report.Error;
      ASSERT_LE(report.Moves, kMoveLimit);
      EXPECT_EQ(report.LayFallbacks, 0);
      ++rounds;
      outs += report.Winner != 0 ? 1 : 0;
      dead += report.Winner == 0 ? 1 : 0;
      rummy += report.Rummy ? 1 : 0;
      pastCell30 += report.LastCell > kRuleCells ? 1 : 0;
      if (report.Winner != 0) {
        EXPECT_EQ(sim.Game().Round.HandCount[report.Winner], 0);
      }
    }
  }
  EXPECT_EQ(rounds, 2000);
  EXPECT_GT(outs, dead);  // the computer does go out
  EXPECT_GT(rummy, 0);
  std::printf("%d rounds: %d out (%d rummy), %d dead heats, %d past cell 30\n", rounds, outs, rummy,
              dead, pastCell30);
}

TEST(Simulation, TheSameDealPlaysTheSameWay) {
  std::vector<std::string> a, b;
  Simulator first([&](const std::string& l) { a.push_back(l); });
  Simulator second([&](const std::string& l) { b.push_back(l); });
  first.NewGame(3, 9);
  second.NewGame(3, 9);
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(first.PlayShuffled().Ended);
    ASSERT_TRUE(second.PlayShuffled().Ended);
  }
  EXPECT_EQ(a, b);
}

std::string RunSim(const std::string& args, int& status) {
  const std::string command = std::string(MELDORA_SIM_PATH) + " " + args + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  std::string out;
  if (pipe == nullptr) {
    status = -1;
    return out;
  }
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  const int rc = pclose(pipe);
  status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// The transcript of its own shuffles, read back through --deals, is played move for move the
// same; every line has its layout.
TEST(SimulatorProgram, DealsReplayTheirTranscript) {
  int status = 0;
  const std::string games = RunSim("--games 20 --seed 4 --transcript", status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(games.find('\r'), std::string::npos);
  const std::string path = std::string(MELDORA_BINARY_DIR) + "/tests/sim_deals.txt";
  {
    std::ofstream deals(path, std::ios::binary);
    for (const std::string& line : Lines(games)) {
      if (!line.empty() && line[0] == 'b') deals << line << "\r\n";  // CR LF lines are read too
    }
  }
  const std::string replay = RunSim("--deals " + path, status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(replay, games);

  int ends = 0;
  for (const std::string& line : Lines(games)) {
    if (line.rfind("end ", 0) == 0) {
      ++ends;
      EXPECT_TRUE(line.rfind("end out ", 0) == 0 || line.rfind("end dead ", 0) == 0) << line;
      continue;
    }
    if (line[0] == 'b') {
      EXPECT_EQ(line.size(), 315u);
      continue;
    }
    EXPECT_EQ(line.size(), 37u) << line;
    EXPECT_TRUE(line.rfind("htake", 0) == 0 || line.rfind("hputskucha", 0) == 0 ||
                line.rfind("hputsstol", 0) == 0)
        << line;
    EXPECT_EQ(line.back(), '1');
  }
  EXPECT_EQ(ends, 20);

  // KonNo decides the first seat: the same deals from another round count play differently.
  const std::string shifted = RunSim("--deals " + path + " --kon 2", status);
  ASSERT_EQ(status, 0);
  EXPECT_NE(shifted, games);
}

// Two hundred rounds of seed 1, stored when they were first played: the shuffle, the deal and
// every choice of the computer player stay exactly as they were, both for the simulator's own
// shuffles and for the same deals read back through --deals.
TEST(SimulatorProgram, TwoHundredRoundsMatchTheStoredTranscript) {
  std::ifstream in(MELDORA_SIM_TRANSCRIPT, std::ios::binary);
  ASSERT_TRUE(in) << MELDORA_SIM_TRANSCRIPT;
  std::ostringstream stored;
  stored << in.rdbuf();
  const std::vector<std::string> expected = Lines(stored.str());
  ASSERT_GT(expected.size(), 200u);
  auto firstDifference = [&](const std::string& played) {
    const std::vector<std::string> got = Lines(played);
    for (std::size_t i = 0; i < std::min(got.size(), expected.size()); ++i)
      if (got[i] != expected[i])
        return "line " + std::to_string(i + 1) + ": " + got[i] + " != " + expected[i];
    return "lengths " + std::to_string(got.size()) + " and " + std::to_string(expected.size());
  };

  int status = 0;
  const std::string games = RunSim("--games 200 --seed 1 --transcript", status);
  ASSERT_EQ(status, 0);
  EXPECT_TRUE(games == stored.str()) << firstDifference(games);

  // Spread over jobs (one of them idle, one ending in the middle of a chunk), the rounds are
  // the same.
  for (const char* jobs : {"2", "3"}) {
    const std::string spread =
        RunSim(std::string("--games 200 --seed 1 --transcript --jobs ") + jobs, status);
    ASSERT_EQ(status, 0);
    EXPECT_TRUE(spread == stored.str()) << jobs << " jobs: " << firstDifference(spread);
  }

  // The simulator starts a new game every 20 rounds: each game's deals are replayed from its
  // first round's count.
  std::vector<std::string> deals;
  for (const std::string& line : expected)
    if (!line.empty() && line[0] == 'b') deals.push_back(line);
  ASSERT_EQ(deals.size(), 200u);
  const std::string path = std::string(MELDORA_BINARY_DIR) + "/tests/sim_stored_deals.txt";
  std::string replay;
  for (std::size_t game = 0; game < 10; ++game) {
    {
      std::ofstream out(path, std::ios::binary);
      for (std::size_t i = 20 * game; i < 20 * game + 20; ++i) out << deals[i] << "\n";
    }
    replay += RunSim("--deals " + path + " --kon " + std::to_string(20 * game + 1), status);
    ASSERT_EQ(status, 0);
  }
  EXPECT_TRUE(replay == stored.str()) << firstDifference(replay);
}

TEST(SimulatorProgram, SummaryAndErrors) {
  int status = 0;
  const std::string summary = RunSim("--games 10 --seed 1", status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(summary.find("rounds 10\n"), std::string::npos) << summary;
  EXPECT_NE(summary.find("rounds/s "), std::string::npos);
  EXPECT_NE(summary.find("outs by seat "), std::string::npos);

  const std::string path = std::string(MELDORA_BINARY_DIR) + "/tests/sim_bad_deal.txt";
  {
    std::ofstream bad(path, std::ios::binary);
    bad << "b" << std::string(300, '#') << "\n";
  }
  RunSim("--deals " + path, status);
  EXPECT_EQ(status, 1);
  RunSim("--deals /nonexistent/deals.txt", status);
  EXPECT_EQ(status, 1);
  RunSim("--games", status);
  EXPECT_EQ(status, 2);
  RunSim("--games 3 --ace 5", status);
  EXPECT_EQ(status, 2);
  RunSim("--games 3 --jobs 0", status);
  EXPECT_EQ(status, 2);
  RunSim("--deals " + path + " --jobs 2", status);
  EXPECT_EQ(status, 2);

  // The summary's counts do not depend on the number of jobs.
  auto counts = [](std::string text) {
    std::string kept;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
      if (line.find("second") == std::string::npos && line.find("/s ") == std::string::npos &&
          line.rfind("jobs ", 0) != 0)
        kept += line + "\n";
    return kept;
  };
  const std::string one = RunSim("--games 130 --seed 4", status);
  EXPECT_EQ(status, 0);
  const std::string two = RunSim("--games 130 --seed 4 --jobs 2", status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(two.find("jobs 2\n"), std::string::npos) << two;
  EXPECT_EQ(counts(two), counts(one));
}

}  // namespace
}  // namespace meldora
