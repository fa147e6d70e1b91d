// The executable's command lines: every command answers --help with its usage
// and status 0, and refuses numbers it cannot use (NaN, infinities, values
// out of range, text after the number) with one message and status 2 before
// it runs anything.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/render/ColorVision.h"
#include "engine/render/Image.h"
#include "tests/engine/storage/StorageFixture.h"

namespace hf::test {
namespace {

// Runs the built game as a child process through the shell and judges it by its exit status, its
// output and the files it leaves. Start puts the command together, reads the output to its end and
// returns both in an Outcome, whose status stays -1 when the shell cannot be started or does not
// exit normally. The table tests feed many command lines through Start, while the later ones also
// read the save file or the images written. Runs within one test share its data folder; each test
// gets a new one.
struct Outcome {
  int status = -1;
  std::string output;  // stdout and stderr together
};

class CommandLine : public testing::Test {
 protected:
  // A skip or a failed ASSERT here keeps googletest from running the test body, so no test goes on
  // without an executable.
  void SetUp() override {
    const char* dir = std::getenv("HF_TEST_BINARY_DIR");
    if (!dir) GTEST_SKIP() << "HF_TEST_BINARY_DIR is not set (ctest sets it)";
    binary_ = std::filesystem::path(dir) / "app" / "hoopfling";
    ASSERT_TRUE(std::filesystem::exists(binary_)) << binary_;
  }
  /// Runs the game with `args` (shell words) on a data folder of the test's
  /// own, or with the variable assignments `env` instead.
  Outcome Start(const std::string& args, std::string env = {}) {
    // An empty `env` selects the test's own data folder. A caller's assignments replace that one,
    // they are not added to it.
    if (env.empty()) env = "HOOPFLING_DATA_DIR='" + data_.Path().string() + "'";
    // The assignments in front hold for this one command. The path is quoted so that spaces
    // survive, while `args` is left bare for the shell to split; callers quote paths inside it
    // themselves. Input comes from /dev/null, so a command that reads it meets the end at once
    // instead of waiting.
    std::string command = env + " '" + binary_.string() + "' " + args + " 2>&1 </dev/null";
    Outcome run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    size_t n;
    // Reads until the child closes its output. Calling pclose earlier would break the pipe under a
    // child that is still writing and lose the rest of its text.
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
      run.output.append(buffer.data(), n);
    int status = pclose(pipe);
    // Only a normal exit carries a status; otherwise the -1 stays and matches none of the expected
    // values.
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
    return run;
  }
  std::filesystem::path binary_;
  TempFolder data_;
};

TEST_F(CommandLine, EveryCommandPrintsItsUsageOnHelp) {
  struct Case {
    const char* args;
    const char* usage;
  };
  // Help wins over the rest of the line: sim prints its usage with a scene already named and no
  // drag given.
  const Case cases[] = {
      {"--help", "usage: hoopfling [--dev]"},
      {"--headless --help", "hoopfling --headless [--seconds S]"},
      {"sim --help", "usage: hoopfling sim"},
      {"sim --scene Challenge01 --help", "usage: hoopfling sim"},
      {"validate-levels --help", "usage: hoopfling validate-levels"},
      {"tour --help", "usage: hoopfling tour"},
      {"tour -h", "usage: hoopfling tour"},
      {"cvd --help", "usage: hoopfling cvd"},
  };
  for (const Case& c : cases) {
    Outcome run = Start(c.args);
    EXPECT_EQ(run.status, 0) << c.args << "\n" << run.output;
    EXPECT_NE(run.output.find(c.usage), std::string::npos) << c.args << "\n" << run.output;
  }
}

TEST_F(CommandLine, NumbersThatCannotBeUsedAreRefused) {
  struct Case {
    const char* args;
    const char* message;
  };
  // Each line breaks one rule. 1e39 is finite as a double but beyond the largest float, about
  // 3.4e38; -200 alone lacks its second number; 99999999999 does not fit 32 bits; 2x has text
  // after a valid number. The --jobs lines try both sides of the range, 0 and 100000.
  const Case cases[] = {
      {"sim --scene Challenge01 --drag nan,nan", "--drag takes DX,DY"},
      {"sim --scene Challenge01 --drag inf,-120", "--drag takes DX,DY"},
      {"sim --scene Challenge01 --drag 1e39,-120", "--drag takes DX,DY"},
      {"sim --scene Challenge01 --drag -200", "--drag takes DX,DY"},
      {"sim --scene Challenge01 --drag -200,-120x", "--drag takes DX,DY"},
      {"sim --scene Challenge01 --drag -200,-120 --seconds nan", "--seconds takes"},
      {"sim --scene Challenge01 --drag -200,-120 --seconds inf", "--seconds takes"},
      {"sim --scene Challenge01 --drag -200,-120 --seconds 1e300", "--seconds takes"},
      {"sim --scene Challenge01 --drag -200,-120 --seconds 0", "--seconds takes"},
      {"--headless --seconds nan", "--seconds takes"},
      {"--headless --seconds inf", "--seconds takes"},
      {"--headless --seconds 1e300", "--seconds takes"},
      {"--headless --seconds -1", "--seconds takes"},
      {"--screenshot x.png --open UIShop@nan", "--open takes"},
      {"--screenshot x.png --size 99999999999x720", "--size takes"},
      {"tour out --size 0x720", "--size takes"},
      {"validate-levels --step nan", "--step takes"},
      {"validate-levels --step 0.5", "--step takes"},
      {"validate-levels --jobs 100000", "--jobs takes 1 to"},
      {"validate-levels --jobs 0", "--jobs takes 1 to"},
      {"validate-levels --jobs 2x", "--jobs takes 1 to"},
  };
  for (const Case& c : cases) {
    Outcome run = Start(c.args);
    EXPECT_EQ(run.status, 2) << c.args << "\n" << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
  }
  // All the runs above shared this folder, so a single file left by one of them would show here.
  EXPECT_TRUE(std::filesystem::is_empty(data_.Path())) << "nothing ran";
}

// A shot of a listed level records its stars under that level's index, and
// a tool run that crashed leaves no scratch folder behind for good: the next
// run removes it.
TEST_F(CommandLine, SimRecordsTheLevelItPlayedAndClearsScratchOfDeadRuns) {
  // The stored two-star drag of the second level.
  Outcome run = Start("sim --scene Challenge02 --drag -60,-200");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("\"result\": \"success\""), std::string::npos) << run.output;
  std::ifstream save(data_.Path() / "PlayerSave");
  std::string text((std::istreambuf_iterator<char>(save)), std::istreambuf_iterator<char>());
  // The brackets belong to the text searched for, so the list must hold this one entry and no
  // other.
  EXPECT_NE(text.find(R"("serializedChallenges":[{"levelIndex":1,"starsAcquired":2}])"),
            std::string::npos)
      << text;

  TempFolder temp;
  const auto stale = temp.Path() / "hoopfling-sim-999999999";  // above any pid handed out
  std::filesystem::create_directories(stale);
  // A file inside makes the stale folder non-empty, so removing it has to take its contents along.
  std::ofstream(stale / "PlayerSave") << "{}";
  // These assignments take the place of the default data folder, and TMPDIR turns `temp` into the
  // system's temporary folder for this run. The stale folder and the run's own scratch thus lie
  // side by side, and one emptiness check covers both.
  run = Start("sim --scene Challenge01 --drag 0,0 --seconds 1",
              "HOOPFLING_DATA_DIR= TMPDIR='" + temp.Path().string() + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(std::filesystem::is_empty(temp.Path())) << "the stale and its own scratch are gone";
}

// The colour-vision tool writes an image three times, as each deficiency
// sees it, and refuses what it cannot use without writing anything.
TEST_F(CommandLine, CvdWritesAnImageAsEachDeficiencySeesIt) {
  TempFolder folder;
  // One strongly coloured pixel that the simulation should change and one white pixel that it
  // should not.
  Image img(2, 1);
  img.Set(0, 0, {220, 40, 30, 255});
  img.Set(1, 0, {255, 255, 255, 255});
  const auto in = folder.Path() / "shot.png";
  ASSERT_TRUE(img.WritePng(in.string()));
  // Not created here: the tool has to make its output folder itself.
  const auto out = folder.Path() / "out";
  Outcome run = Start("cvd '" + in.string() + "' '" + out.string() + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  for (Dichromacy d : ColorVision::kAll) {
    // Output names join the input's stem and the deficiency's name, so shot.png becomes shot-
    // followed by that name.
    const auto file = out / ("shot-" + std::string(ColorVision::Name(d)) + ".png");
    const Image sim = Image::LoadPng(file.string());
    // An ASSERT, because the pixel checks below need both columns to exist.
    ASSERT_EQ(sim.width(), 2) << file;
    // The expected colour is worked out from the same 8-bit pixel that went into the file. The
    // tolerance of 1 per channel leaves room for a different rounding.
    const Rgba8 want = Rgba8::From(ColorVision::Simulate(img.At(0, 0).ToColor(), d));
    EXPECT_NEAR(sim.At(0, 0).r, want.r, 1) << file;
    EXPECT_NEAR(sim.At(0, 0).g, want.g, 1) << file;
    EXPECT_NEAR(sim.At(0, 0).b, want.b, 1) << file;
    EXPECT_EQ(sim.At(1, 0), img.At(1, 0)) << "white stays white";
  }

  // The name ends in .png but the content is plain text, so the refusal has to come from reading
  // the file.
  const auto text = folder.Path() / "notes.png";
  std::ofstream(text) << "not an image";
  struct Case {
    std::string args;
    int status;
    const char* message;
  };
  // Status 2 stands for a command line that lacks an argument, status 1 for a well-formed one
  // whose image is absent or unreadable. The message must name the file at fault.
  const Case refused[] = {
      {"cvd '" + in.string() + "'", 2, "takes an image and a folder"},
      {"cvd '" + (folder.Path() / "none.png").string() + "' '" + out.string() + "-2'", 1,
       "none.png"},
      {"cvd '" + text.string() + "' '" + out.string() + "-2'", 1, "notes.png"},
  };
  for (const Case& c : refused) {
    run = Start(c.args);
    EXPECT_EQ(run.status, c.status) << c.args << "\n" << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << "\n" << run.output;
  }
  // The refused runs were pointed at out-2, apart from the folder filled above, so anything they
  // created would be seen.
  EXPECT_FALSE(std::filesystem::exists(folder.Path() / "out-2"));
}

}  // namespace
}  // namespace hf::test
