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
  };
  for (const auto& c : cases) {
    std::vector<Command> commands;
    auto problem = parse_script(c.script, commands);
    ASSERT_TRUE(problem.has_value()) << c.script;
    // rfind() from position 0 can match only at the start, so this checks a prefix: the actual
    // message may go on after the part listed in the table.
    EXPECT_EQ(problem->rfind(c.message, 0), 0u) << *problem;
  }
}

// An unquoted argument runs to the end of its line and keeps its inner and trailing blanks. Quotes
// are needed for a leading blank, as in " twerk ", and the carriage return before the second line
// break does not end up in the text.
TEST(AutomationScript, TextArgumentsKeepTheirBlanksOrTakeJsonQuotes) {
  std::vector<Command> commands;
  ASSERT_FALSE(parse_script("type ceza1 a  b \nexpect text cezaP \" twerk \"\r\n", commands));
  ASSERT_EQ(commands.size(), 2u);
  EXPECT_EQ(commands[0].rest, "a  b ");
  EXPECT_EQ(commands[1].rest, " twerk ");
  EXPECT_EQ(commands[1].line, 2);
}

class DriverTest : public ::testing::Test {
 protected:
  // Each call builds and starts a game of its own and empties `out`, so the output checked
  // afterwards belongs to the latest run alone. A game that fails to start gives -1, which none of
  // the expected exit codes equals.
  int run(const std::string& script, int scene = 1) {
    Game game(testing::in_memory_game(scene, 1), [](const std::string&) {});
    if (!game.start()) {
      ADD_FAILURE() << game.error();
      return -1;
    }
    std::vector<Command> commands;
    auto problem = parse_script(script, commands);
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
  // A tap that finds no object is noted in the output but is no failure: the script goes on and
  // ends with 0.
  EXPECT_EQ(run("tap nosuchobject\nexpect scene 1\n"), 0);
  EXPECT_NE(out.str().find("hit nothing"), std::string::npos);
}

TEST_F(DriverTest, TheTextOfAnInputFieldIsWhatWasTypedIntoIt) {
  // ceza3 was never typed into, and the quoted "" is how a script asks for an empty text.
  EXPECT_EQ(run("call sıngle2.tutkapa\ncall sıngle2.hediye1\ntype ceza2 sing like a pirate\n"
                "expect text ceza2 sing like a pirate\nexpect text ceza3 \"\"\n"),
            0)
      << out.str();
  EXPECT_EQ(run("call sıngle2.hediye1\ntype ceza2 dance\nexpect text ceza2 sing\n"), 1);
  EXPECT_NE(out.str().find("expected \"sing\", got \"dance\""), std::string::npos) << out.str();
}

TEST_F(DriverTest, RestartBeginsANewRunFromTheStore) {
  // The language is changed to 2 before the restart, and the new run has to find it in the store
  // under dilst, because the fields of the old run are gone. The store is therefore what has to
  // outlive the restart.
  EXPECT_EQ(run("call sıngle2.dildegistir\nexpect field sıngle2.dildegeri 2\n"
                "restart\nexpect field sıngle2.dildegeri 2\nexpect store dilst 2\n"),
            0)
      << out.str();
}

}  // namespace
}  // namespace dicedare
