/*
 * Checks how engine.ini is read, corrected and written back, and how the loaded player keys reach
 * the input layer. The loading tests point VARDEL_DIRECTORY at a fresh directory, put a file there
 * or leave it absent, call LoadEngineConfig, and then compare the config's fields, the text left
 * on disk, or both. One constant holds the complete expected file, so a changed default, key or
 * section order has to be repeated there.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/input.h"
#include "shell/engine_config.h"

namespace {

namespace fs = std::filesystem;

// Sections and keys stand in byte order, which puts KEY_UP before KeyboardInputAllowed, and a
// blank line follows the last section too. Tests compare the whole text, so order and blank lines
// count as much as the values.
const char* const kDefaultFile =
    "[Audio]\n"
    "Driver=default\n"
    "Preference=0\n"
    "\n"
    "[Input player 0]\n"
    "JoypadInputAllowed=1\n"
    "KEY_DOWN=KEY_DOWN\n"
    "KEY_LEFT=KEY_LEFT\n"
    "KEY_RIGHT=KEY_RIGHT\n"
    "KEY_UP=KEY_UP\n"
    "KeyboardInputAllowed=1\n"
    "\n"
    "[Input player 1]\n"
    "JoypadInputAllowed=1\n"
    "KEY_DOWN=KEY_S\n"
    "KEY_LEFT=KEY_A\n"
    "KEY_RIGHT=KEY_D\n"
    "KEY_UP=KEY_W\n"
    "KeyboardInputAllowed=1\n"
    "\n"
    "[Input player 2]\n"
    "JoypadInputAllowed=1\n"
    "KEY_DOWN=KEY_K\n"
    "KEY_LEFT=KEY_J\n"
    "KEY_RIGHT=KEY_L\n"
    "KEY_UP=KEY_I\n"
    "KeyboardInputAllowed=1\n"
    "\n"
    "[Input player 3]\n"
    "JoypadInputAllowed=1\n"
    "KEY_DOWN=KEY_5\n"
    "KEY_LEFT=KEY_4\n"
    "KEY_RIGHT=KEY_6\n"
    "KEY_UP=KEY_8\n"
    "KeyboardInputAllowed=1\n"
    "\n"
    "[Network]\n"
    "Allowed=1\n"
    "\n"
    "[Video]\n"
    "Driver=standard32.so\n"
    "\n"
    "[VideoCapture]\n"
    "FrameRate=1\n"
    "Mode=0\n"
    "Timer=1000\n"
    "\n";

// A base directory of its own for each test, named by VARDEL_DIRECTORY.
class EngineConfigTest : public ::testing::Test {
protected:
  void SetUp() override {
    char pattern[] = "/tmp/vardel-engine-config-XXXXXX";
    // mkdtemp replaces the X's in place, which is why the pattern is a writable array and not a
    // pointer to a literal.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    base = pattern;
    setenv("VARDEL_DIRECTORY", base.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("VARDEL_DIRECTORY");
    fs::remove_all(base);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before a
  // following load reads it.
  void WriteFile(const std::string& text) { std::ofstream(base / "engine.ini") << text; }
  // A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
  // comparison.
  std::string ReadFile() {
    std::ifstream file(base / "engine.ini");
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
  }
  // The default file with one line replaced.
  static std::string DefaultFileWith(const std::string& line, const std::string& replacement) {
    std::string text = kDefaultFile;
    const size_t at = text.find(line);
    // Only the first match is replaced. "Driver=standard32.so" finds the [Video] line and passes
    // over "Driver=default" in [Audio]; a line that is not there gives an empty string, not an
    // unchanged file.
    return at == std::string::npos ? "" : text.replace(at, line.size(), replacement);
  }

  fs::path base;
};

TEST_F(EngineConfigTest, FirstStartWritesTheCompleteFile) {
  EngineConfig config;
  LoadEngineConfig(config);
  EXPECT_EQ(ReadFile(), kDefaultFile);
  EXPECT_EQ(config.videoDriver, "standard32.so");
  EXPECT_EQ(config.players[3].up, "KEY_8");
  EXPECT_TRUE(config.networkAllowed);
}

// Each bad value falls back to its default: Mode 7 to 0, FrameRate 0 to 1, Timer -5 to 1000. The
// load also rewrites the file with the corrected values and the sections it lacked.
TEST_F(EngineConfigTest, ValuesOutOfRangeAreNormalised) {
  WriteFile("[VideoCapture]\nMode=7\nFrameRate=0\nTimer=-5\n");
  EngineConfig config;
  LoadEngineConfig(config);
  EXPECT_EQ(config.captureMode, 0);
  EXPECT_EQ(config.captureFrameRate, 1);
  EXPECT_EQ(config.captureTimer, 1000);
  EXPECT_EQ(ReadFile(), kDefaultFile);
}

// Driver occurs in two sections with different values, so a lookup that ignored the section would
// fail here.
TEST_F(EngineConfigTest, ValuesInRangeAreKept) {
  WriteFile(
      "[VideoCapture]\nMode=2\nFrameRate=3\nTimer=250\n"
      "[Audio]\nPreference=9\nDriver=pulse\n[Network]\nAllowed=0\n[Video]\nDriver=other.so\n");
  EngineConfig config;
  LoadEngineConfig(config);
  EXPECT_EQ(config.captureMode, 2);
  EXPECT_EQ(config.captureFrameRate, 3);
  EXPECT_EQ(config.captureTimer, 250);
  EXPECT_EQ(config.audioPreference, 9);  // read as it stands; the audio start rejects it
  EXPECT_EQ(config.audioDriver, "pulse");
  EXPECT_FALSE(config.networkAllowed);
  EXPECT_EQ(config.videoDriver, "other.so");
}

// Length alone decides whether a name is kept: "KEY_" plus the letters A to T makes 24 characters
// and stays, although it names no key. The 25-character and the empty name fall back to player 1's
// defaults, KEY_S and KEY_A.
TEST_F(EngineConfigTest, PlayerKeyNamesNeedOneToTwentyFourCharacters) {
  const std::string name24 = "KEY_ABCDEFGHIJKLMNOPQRST";
  ASSERT_EQ(name24.size(), 24u);
  WriteFile("[Input player 1]\nKEY_UP=" + name24 + "\nKEY_DOWN=" + name24 +
            "U\nKEY_LEFT=\nKEY_RIGHT=KEY_SPACE\nKeyboardInputAllowed=0\n");
  EngineConfig config;
  LoadEngineConfig(config);
  EXPECT_EQ(config.players[1].up, name24);
  EXPECT_EQ(config.players[1].down, "KEY_S");
  EXPECT_EQ(config.players[1].left, "KEY_A");
  EXPECT_EQ(config.players[1].right, "KEY_SPACE");
  EXPECT_FALSE(config.players[1].keyboardInputAllowed);
  EXPECT_TRUE(config.players[1].joypadInputAllowed);

  // Names turn into key codes only in this conversion, so the unknown name that loading kept
  // becomes -1 here.
  const PlayerInputConfig input = ToPlayerInputConfig(config.players[1]);
  EXPECT_EQ(input.keyUp, -1);     // not a key name
  EXPECT_EQ(input.keyDown, 47);   // KEY_S
  EXPECT_EQ(input.keyLeft, 29);   // KEY_A
  EXPECT_EQ(input.keyRight, 61);  // KEY_SPACE
  EXPECT_FALSE(input.keyboardAllowed);
  EXPECT_TRUE(input.joypadAllowed);
}

// Covers a comment, an unknown section and an unknown key inside a known section; the load writes
// back only what it knows.
TEST_F(EngineConfigTest, HandAddedLinesAreDropped) {
  WriteFile(std::string("; my settings\n[Extra]\nKey=1\n") +
            DefaultFileWith("[Network]\n", "[Network]\nComment=hello\n"));
  EngineConfig config;
  LoadEngineConfig(config);
  EXPECT_EQ(ReadFile(), kDefaultFile);
}

// Unlike an empty key name, an empty video driver is not replaced by its default, either in the
// config or in the file.
TEST_F(EngineConfigTest, AnEmptyDriverIsKeptSoTheStartRunsTheConfigurationTool) {
  WriteFile(DefaultFileWith("Driver=standard32.so", "Driver="));
  EngineConfig config;
  LoadEngineConfig(config);
  EXPECT_EQ(config.videoDriver, "");
  EXPECT_EQ(ReadFile(), DefaultFileWith("Driver=standard32.so", "Driver="));
}

// Nothing is loaded here, so the keys left untouched come from EngineConfig's own initial values.
// KEY_F1 reaches the input layer as -1, just as a name that is no key does.
TEST_F(EngineConfigTest, PlayersReachTheInputLayer) {
  EngineConfig config;
  config.players[0].up = "KEY_F1";
  ApplyPlayerInputConfigs(config);
  EXPECT_EQ(GetPlayerConfig(0)->keyUp, -1);
  EXPECT_EQ(GetPlayerConfig(0)->keyDown, 79);  // KEY_DOWN
  EXPECT_EQ(GetPlayerConfig(3)->keyUp, 23);    // KEY_8
  EXPECT_EQ(GetPlayerConfig(2)->keyRight, 40);  // KEY_L
}

// The parent folder does not exist and saving does not create it, which makes the write fail
// whatever the user's permissions are.
TEST_F(EngineConfigTest, SaveFailsWhenTheFileCannotBeWritten) {
  EXPECT_FALSE(SaveEngineConfig(EngineConfig(), (base / "missing" / "engine.ini").string()));
}

}  // namespace
