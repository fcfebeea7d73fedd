// SPDX-License-Identifier: GPL-3.0-or-later
// The save file read, repaired, written and read again: the seed corpus of the fuzz target and the
// inputs it found faults with, kept as regular tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/reliability/game_checks.h"

namespace hedgeloom {
namespace {

// Feeds saved games and scripted commands to the shared checks, which answer with a fault text or
// nullopt. Save seeds and one mid-game state go whole through the round-trip check; command seeds
// are played line by line into a session made anew for each file, with a tick after each line.
// Both corpus tests insist on at least one file, since a loop over nothing would pass.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The directory is listed in no fixed order, so no test may lean on one seed running before
// another.
std::vector<std::filesystem::path> corpus(const char* name) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(
           std::filesystem::path(HEDGELOOM_SOURCE_DIR) / "fuzz" / "corpus" / name))
    files.push_back(entry.path());
  return files;
}

TEST(SaveRoundTrip, SeedCorpusReadsBackEqual) {
  const std::vector<std::filesystem::path> files = corpus("save");
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    EXPECT_EQ(checks::saveRoundTripFault(readFile(file), checks::kSessionStart), std::nullopt)
        << file.filename();
  }
}

TEST(SaveRoundTrip, MidGameStateReadsBackEqual) {
  const GameState state = checks::midGameState(checks::kSessionStart);
  EXPECT_EQ(
      checks::saveRoundTripFault(encodeJsonText(serializeGameState(state)), checks::kSessionStart),
      std::nullopt);
}

TEST(CommandSeeds, SeedCorpusKeepsTheGameConsistent) {
  const std::vector<std::filesystem::path> files = corpus("commands");
  ASSERT_FALSE(files.empty());
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    checks::CommandSession session;
    std::istringstream lines(readFile(file));
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with('~')) {
        // A line of ~90 runs no command and moves the clock by 90 * 1000 = 90000 ms.
        session.advance(std::stoll(line.substr(1)) * 1000);
      } else {
        // ASSERT leaves the whole test, so a fault here also skips the files not yet played.
        ASSERT_EQ(session.run(line), std::nullopt) << line;
        session.advance(1000);
      }
      ASSERT_EQ(session.tick(), std::nullopt) << line;
    }
  }
}

}  // namespace
}  // namespace hedgeloom
