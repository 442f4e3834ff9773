// The automation driver: malformed scripts are refused with the line named, and expectations
// can fail.

#include "app/automation.h"

#include <gtest/gtest.h>

#include <sstream>

#include "app/game.h"
#include "support/game_options.h"

namespace dicedare {
namespace {

TEST(AutomationScript, MalformedLinesAreNamed) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"frames", "line 1: usage: frames N [DT]"},
      {"# comment\n\nframes x", "line 3: usage: frames N [DT]"},
      {"frames 3 -1", "line 1: usage: frames N [DT]"},
      {"roll 7", "line 1: usage: roll"},
      {"roll 0", "line 1: usage: roll"},
      {"tap", "line 1: usage: tap NAME"},
      {"call nodot", "line 1: usage: call"},
      {"call a.b 1 2", "line 1: usage: call"},
      {"store canst", "line 1: usage: store KEY VALUE"},
      {"store canst 99999999999", "line 1: usage: store KEY VALUE"},
      {"expect", "line 1: usage: expect"},
      {"expect colour x", "line 1: unknown expectation \"colour\""},
      {"expect store canst", "line 1: usage: expect store"},
      {"expect text cezaP \"unterminated", "line 1: bad quoted text"},
      {"tick-ms soon", "line 1: usage: tick-ms"},
      {"load 9", "line 1: usage: load SCENE"},
      {"ads explode", "line 1: usage: ads"},
      {"jump 3", "line 1: unknown command \"jump\""},
      // Values past what the driver can hold are refused, never run into overflow.
      {"seconds 40000000", "line 1: usage: seconds S (0 to 86400)"},
      {"tap-at 1e300 5", "line 1: usage: tap-at X Y"},
      {"frames 2 1e39", "line 1: usage: frames N [DT]"},
      {"store \xff\xfe 1", "line 1: store: the key must be UTF-8 text"},
  };
  for (const auto& c : cases) {
    std::vector<Command> commands;
    auto problem = parse_script(c.script, commands);
    ASSERT_TRUE(problem.has_value()) << c.script;
    // rfind from position 0 can match only at the start, so a case may give just the beginning of
    // its message.
    EXPECT_EQ(problem->rfind(c.message, 0), 0u) << *problem;
  }
}

TEST(AutomationScript, AnExpectedValueNestedTooDeepIsRefused) {
  auto nested = [](int depth) {
    return "expect field sıngle2.dildegeri " + std::string(depth, '[') + std::string(depth, ']');
  };
  std::vector<Command> commands;
  EXPECT_FALSE(parse_script(nested(100), commands));
  // The limit lies exactly between 100, accepted above, and 101. A depth of 100000 must end in the
  // same message and not exhaust the stack.
  for (int depth : {101, 100000}) {
    auto problem = parse_script(nested(depth), commands);
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(*problem, "line 1: expect field: the value nests deeper than 100 levels");
  }
  // Brackets inside a string are text, not nesting.
  EXPECT_FALSE(parse_script("expect field a.b \"" + std::string(500, '[') + "\"", commands));
}

// What a message quotes of a script goes to a terminal: nothing in it may act on the terminal.
TEST(AutomationScript, PrintableEscapesControlsAndBrokenBytes) {
  // The text is a std::string so that a case can hold a zero byte: the explicit length 8 counts
  // it, where a plain literal would end after "nul".
  struct Case {
    std::string text, shown;
  };
  const Case cases[] = {
      {"plain sıngle2 ✓", "plain sıngle2 ✓"},
      {"a\x1b[2Jb", "a\\x1b[2Jb"},
      {std::string("nul\0tab\t", 8), "nul\\x00tab\\x09"},
      {"del\x7f", "del\\x7f"},
      {"csi\xc2\x9b", "csi\\u009b"},
      {"rlo\xe2\x80\xae!", "rlo\\u202e!"},
      {"bad\xff\xc3", "bad\\xff\\xc3"},
      {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // a surrogate, which UTF-8 never holds
  };
  for (const auto& c : cases) EXPECT_EQ(printable(c.text), c.shown) << c.shown;
}

TEST(AutomationScript, TextArgumentsKeepTheirBlanksOrTakeJsonQuotes) {
  std::vector<Command> commands;
  // Unquoted text keeps its double and trailing blanks. In the quoted one the quotes go, the
  // blanks inside them stay, and the carriage return before the line feed is not part of the
  // value.
  ASSERT_FALSE(parse_script("type ceza1 a  b \nexpect text cezaP \" twerk \"\r\n", commands));
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].rest, "a  b ");
  EXPECT_EQ(commands[1].rest, " twerk ");
  EXPECT_EQ(commands[1].line, 2);
}

// Runs a script on a Game of its own, so a script has to bring about the state it checks. The
// result is that of run_script, 0 for a run that held and 1 for a failed expectation, or -1 when
// the game did not start. The output of the latest run stays in out.
class DriverTest : public ::testing::Test {
 protected:
  int run(const std::string& script, int scene = 1) {
    Game game(testing::in_memory_game(scene, 1), [](const std::string&) {});
    if (!game.start()) {
      ADD_FAILURE() << game.error();
      return -1;
    }
    std::vector<Command> commands;
    auto problem = parse_script(script, commands);
    // The streamed message is evaluated only when the check fails, which is just when problem
    // holds a value.
    EXPECT_FALSE(problem) << *problem;
    out.str("");
    return run_script(game, commands, out);
  }
  std::ostringstream out;
};

TEST_F(DriverTest, AFailedExpectationStopsWithLineExpectedAndGot) {
  EXPECT_EQ(run("expect scene 1\nexpect scene 2\nexpect scene 3\n"), 1);
  EXPECT_NE(out.str().find("line 2: expected scene 2, got scene 1"), std::string::npos)
      << out.str();
  EXPECT_EQ(out.str().find("line 3"), std::string::npos);
  EXPECT_EQ(run("expect store canst absent\nstore canst 4\nexpect store canst 4\n"), 0)
      << out.str();
  EXPECT_EQ(run("expect hidden cezaP\nexpect visible cezaP\n"), 1);
  EXPECT_NE(out.str().find("line 2: expected cezaP visible, got hidden"), std::string::npos)
      << out.str();
  EXPECT_EQ(run("expect visible nosuchobject\n"), 1);
  // A tap on an unknown object is only reported and the run goes on to succeed, whereas expecting
  // that object to be visible fails.
  EXPECT_EQ(run("tap nosuchobject\nexpect scene 1\n"), 0);
  EXPECT_NE(out.str().find("hit nothing"), std::string::npos);
}

// Text that is not UTF-8, in the script or in the store, gives a message and a failed run,
// never an exception out of the JSON it is printed as.
TEST_F(DriverTest, BytesThatAreNotUtf8NeverStopTheDriver) {
  EXPECT_EQ(run("expect text cezaP \xff\x1b\n"), 1);
  EXPECT_NE(out.str().find("line 1: expected \"\xef\xbf\xbd\\u001b\", got"), std::string::npos)
      << out.str();
  EXPECT_EQ(run("expect field sıngle2.dildegeri \xff\n"), 1);
  EXPECT_EQ(run("tap no\x1b[2Jthing\n"), 0);
  EXPECT_NE(out.str().find("tap no\\x1b[2Jthing hit nothing"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find('\x1b'), std::string::npos);

  // Built by hand instead of through run, because the broken key must be in the store before the
  // script starts.
  Game game(testing::in_memory_game(1, 1), [](const std::string&) {});
  ASSERT_TRUE(game.start()) << game.error();
  game.store().set("a\xff", 7);  // as a store file written by another program may hold
  std::vector<Command> commands;
  ASSERT_FALSE(parse_script("dump\nexpect scene 1\n", commands));
  std::ostringstream said;
  // The scene expectation after dump would hold, so the 1 comes from the dump itself. It still
  // prints the key with U+FFFD, and the message gives the real byte as \xff.
  EXPECT_EQ(run_script(game, commands, said), 1);
  EXPECT_NE(said.str().find("\"a\xef\xbf\xbd\":7"), std::string::npos) << said.str();
  EXPECT_NE(said.str().find("line 1: the dump holds text that is not UTF-8, shown as U+FFFD: "
                            "stored key \"a\\xff\""),
            std::string::npos)
      << said.str();
  EXPECT_EQ(said.str().find("script finished"), std::string::npos);
}

TEST_F(DriverTest, TheTextOfAnInputFieldIsWhatWasTypedIntoIt) {
  // The quoted "" is how a script writes an expected empty text, here for a field nothing was
  // typed into.
  EXPECT_EQ(run("call sıngle2.tutkapa\ncall sıngle2.hediye1\ntype ceza2 sing like a pirate\n"
                "expect text ceza2 sing like a pirate\nexpect text ceza3 \"\"\n"),
            0)
      << out.str();
  EXPECT_EQ(run("call sıngle2.hediye1\ntype ceza2 dance\nexpect text ceza2 sing\n"), 1);
  EXPECT_NE(out.str().find("expected \"sing\", got \"dance\""), std::string::npos) << out.str();
}

TEST_F(DriverTest, RestartBeginsANewRunFromTheStore) {
  // The field is checked on both sides of restart: the new run must come up with the 2 that the
  // store holds under dilst, not with a default.
  EXPECT_EQ(run("call sıngle2.dildegistir\nexpect field sıngle2.dildegeri 2\n"
                "restart\nexpect field sıngle2.dildegeri 2\nexpect store dilst 2\n"),
            0)
      << out.str();
}

// The window holds the desktop's screen saver off while a board is played, not in the menu.
TEST(GameSession, TheScreenStaysAwakeOnABoardOnly) {
  Game game(testing::in_memory_game(0, 1), [](const std::string&) {});
  ASSERT_TRUE(game.start()) << game.error();
  // The menu comes again at the end, so a state that a board switches on and nothing switches off
  // would fail here.
  for (auto [scene, awake] : {std::pair{0, false}, {1, true}, {2, true}, {3, true}, {0, false}}) {
    ASSERT_TRUE(game.runtime().load(scene)) << game.runtime().error();
    EXPECT_EQ(game.keeps_screen_awake(), awake) << "scene " << scene;
  }
}

}  // namespace
}  // namespace dicedare
