// The command-line options: each form of arguments, what is printed where, and the status.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

using namespace tarn;

namespace {

// Reads back all that was written to f, from its start. The stream stays open and is still the
// caller's to close.
std::string contents(std::FILE* f) {
    std::fflush(f);
    // Writing left the position at the end; without going back to the start the read would find
    // nothing.
    std::rewind(f);
    std::string text;
    // The count goes to append, so the buffer needs no terminating zero. 600 bytes arrive as 256,
    // 256 and 88, and the next read returns 0 and ends the loop.
    char buffer[256];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, f)) text.append(buffer, n);
    return text;
}

TEST(CommandLineTest, EachFormOfArgumentsGetsItsAnswer) {
    const struct {
        // The program's name comes first, as in main's argv, so the size of the list is argc.
        std::vector<const char*> args;
        CommandLineAction action;
        // A refused line is expected to hold no values, even those read before the fault: "--pgn a
        // --pgn b" leaves pgnFile empty, not "a".
        const char* fen;
        const char* pgn;
        // -1 goes with Run, where nothing is printed and there is no exit status yet; Help and
        // Version give 0, Refuse gives 2.
        int status;
        const char* out;  // a piece of what goes to standard output ("" for nothing)
        const char* err;
        // Last and with a default, so that rows without an engine can leave it out and still
        // expect an empty path.
        const char* engine = "";  // the engine path read
    } cases[] = {
        {{"tarnchess"}, CommandLineAction::Run, "", "", -1, "", ""},
        {{"tarnchess", "--help"}, CommandLineAction::Help, "", "", 0, "       tarnchess --help | --version", ""},
        {{"tarnchess", "-h"}, CommandLineAction::Help, "", "", 0, "drag with the right button", ""},
        {{"tarnchess", "--help"}, CommandLineAction::Help, "", "", 0, "--fen \"FEN\"    start a new game", ""},
        {{"tarnchess", "--help"}, CommandLineAction::Help, "", "", 0, "--pgn FILE     continue the last game", ""},
        {{"tarnchess", "--version"}, CommandLineAction::Version, "", "", 0, "Tarn Chess 1.0\n", ""},
        {{"tarnchess", "--fen", "8/8/8/8/8/8/8/K6k w - - 0 1"}, CommandLineAction::Run, "8/8/8/8/8/8/8/K6k w - - 0 1", "",
         -1, "", ""},
        {{"tarnchess", "--fen=8/8 w"}, CommandLineAction::Run, "8/8 w", "", -1, "", ""},
        {{"tarnchess", "--pgn", "games.pgn"}, CommandLineAction::Run, "", "games.pgn", -1, "", ""},
        {{"tarnchess", "--pgn=a b.pgn"}, CommandLineAction::Run, "", "a b.pgn", -1, "", ""},
        {{"tarnchess", "--fen"}, CommandLineAction::Refuse, "", "", 2, "", "tarnchess: --fen needs a value\nUsage:"},
        {{"tarnchess", "--pgn="}, CommandLineAction::Refuse, "", "", 2, "", "--pgn needs a value"},
        {{"tarnchess", "--pgn", "a", "--pgn", "b"}, CommandLineAction::Refuse, "", "", 2, "", "--pgn is given twice"},
        {{"tarnchess", "--pgn", "a", "--fen", "b"}, CommandLineAction::Refuse, "", "", 2, "",
         "--fen and --pgn cannot be given together"},
        {{"tarnchess", "--fullscreen"}, CommandLineAction::Refuse, "", "", 2, "", "unknown option --fullscreen\nUsage: tarnchess"},
        {{"tarnchess", "--help", "--version"}, CommandLineAction::Refuse, "", "", 2, "", "Usage: tarnchess"},
        {{"tarnchess", ""}, CommandLineAction::Refuse, "", "", 2, "", "an empty argument"},
        {{"tarnchess", "--engine", "/opt/sf"}, CommandLineAction::Run, "", "", -1, "", "", "/opt/sf"},
        {{"tarnchess", "--engine", "a b;c"}, CommandLineAction::Run, "", "", -1, "", "", "a b;c"},
        {{"tarnchess", "--pgn", "g.pgn", "--engine", "/opt/sf"}, CommandLineAction::Run, "", "g.pgn", -1, "", "", "/opt/sf"},
        {{"tarnchess", "--help"}, CommandLineAction::Help, "", "", 0, "--engine PATH", ""},
        {{"tarnchess", "--engine"}, CommandLineAction::Refuse, "", "", 2, "", "--engine needs a value"},
        {{"tarnchess", "--engine", ""}, CommandLineAction::Refuse, "", "", 2, "", "--engine needs a value"},
        {{"tarnchess", "--engine", "x", "--engine", "y"}, CommandLineAction::Refuse, "", "", 2, "", "--engine is given twice"},
        {{"tarnchess", "--engine", "x", "--help"}, CommandLineAction::Refuse, "", "", 2, "", "unknown option --help"},
    };
    for (const auto& c : cases) {
        // The row with the program's name alone has no args[1]. Rows that begin with the same
        // option share a label, so the failed text has to tell them apart.
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "(none)");
        // The vector has no null pointer after its last entry, unlike main's argv, so the parser
        // must go by the count alone.
        const CommandLine line = parseCommandLine(static_cast<int>(c.args.size()), c.args.data());
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.fen, c.fen);
        EXPECT_EQ(line.pgnFile, c.pgn);
        EXPECT_EQ(line.enginePath, c.engine);
        // A fresh pair of files for each row, so that text from an earlier row cannot satisfy a
        // later one.
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        ASSERT_TRUE(out && err);
        EXPECT_EQ(answerCommandLine(line, "tarnchess", out, err), c.status);
        const std::string printed = contents(out), complained = contents(err);
        // An empty string is found in any text, so "" needs its own branch, which demands that
        // nothing at all was printed.
        if (*c.out) EXPECT_NE(printed.find(c.out), std::string::npos) << printed;
        else EXPECT_EQ(printed, "");
        // Each row expects text on one stream at most: a refusal must leave standard output empty,
        // and help must leave standard error empty.
        if (*c.err) EXPECT_NE(complained.find(c.err), std::string::npos) << complained;
        else EXPECT_EQ(complained, "");
        std::fclose(out);
        std::fclose(err);
    }
}

// --annotate, with its engine and node count, and what may not go with it.
TEST(CommandLineTest, AnnotateTakesAFileAnEngineAndANodeCount) {
    const struct {
        std::vector<const char*> args;
        CommandLineAction action;
        const char* file;
        // 0 stands for no --nodes given. It cannot be mistaken for a typed value, since "--nodes
        // 0" is refused.
        std::int64_t nodes;
        // The bad counts cover three faults: 0 is below the range, "12x" must not be read as 12,
        // and 99999999999 is above the limit and too big for 32 bits.
        const char* err;
    } cases[] = {
        {{"tarnchess", "--annotate", "g.pgn"}, CommandLineAction::Annotate, "g.pgn", 0, ""},
        {{"tarnchess", "--annotate=g.pgn", "--nodes", "20000", "--engine", "none"}, CommandLineAction::Annotate, "g.pgn",
         20000, ""},
        {{"tarnchess", "--annotate"}, CommandLineAction::Refuse, "", 0, "--annotate needs a value"},
        {{"tarnchess", "--annotate", "g.pgn", "--pgn", "h.pgn"}, CommandLineAction::Refuse, "", 0, "no --fen, --pgn or --time with it"},
        {{"tarnchess", "--nodes", "100"}, CommandLineAction::Refuse, "", 0, "--nodes is for --annotate"},
        {{"tarnchess", "--annotate", "g.pgn", "--nodes", "0"}, CommandLineAction::Refuse, "", 0, "not 0"},
        {{"tarnchess", "--annotate", "g.pgn", "--nodes", "12x"}, CommandLineAction::Refuse, "", 0, "not 12x"},
        {{"tarnchess", "--annotate", "g.pgn", "--nodes", "99999999999"}, CommandLineAction::Refuse, "", 0,
         "from 1 to 1000000000"},
    };
    for (const auto& c : cases) {
        // The last argument is the file or the value at fault in most rows, which tells them apart
        // better than the option they share.
        SCOPED_TRACE(c.args.back());
        const CommandLine line = parseCommandLine(static_cast<int>(c.args.size()), c.args.data());
        EXPECT_EQ(line.action, c.action);
        // For refused rows the file and node count in the table are only fillers and are not
        // compared.
        if (c.action == CommandLineAction::Annotate) {
            EXPECT_EQ(line.annotateFile, c.file);
            EXPECT_EQ(line.nodes, c.nodes);
        }
        std::FILE* err = std::tmpfile();
        ASSERT_TRUE(err);
        // Annotate gets -1 as Run does, so the program goes on to the work. Standard output is the
        // real one here and is not checked.
        EXPECT_EQ(answerCommandLine(line, "tarnchess", stdout, err), c.action == CommandLineAction::Annotate ? -1 : 2);
        const std::string complained = contents(err);
        std::fclose(err);
        if (*c.err) EXPECT_NE(complained.find(c.err), std::string::npos) << complained;
        else EXPECT_EQ(complained, "");
    }
}

// --time: read as the clock's time control, or refused with the value named and status 2.
TEST(CommandLineTest, TimeControlIsReadOrRefusedByName) {
    const struct {
        std::vector<const char*> args;
        // Times are in milliseconds: "5+3" is 5 * 60 * 1000 = 300000 and 3 * 1000 = 3000. "None"
        // gives a control that is present but default, while nullopt means refused. "0.01" is 0.6
        // seconds, hence refused.
        std::optional<TimeControl> control;
        const char* err;
    } cases[] = {
        {{"tarnchess", "--time", "5+3"}, TimeControl{300000, 3000}, ""},
        {{"tarnchess", "--time=2.5+1"}, TimeControl{150000, 1000}, ""},
        {{"tarnchess", "--time", "10", "--pgn", "g.pgn"}, TimeControl{600000, 0}, ""},
        {{"tarnchess", "--time", "None"}, TimeControl{}, ""},
        {{"tarnchess", "--time", "5+"}, std::nullopt, "tarnchess: --time: \"5+\" is no time control"},
        {{"tarnchess", "--time", "0+3"}, std::nullopt, "\"0+3\" is out of range"},
        {{"tarnchess", "--time", "0.01"}, std::nullopt, "\"0.01\" is no whole number of seconds"},
        {{"tarnchess", "--time"}, std::nullopt, "--time needs a value"},
        {{"tarnchess", "--time", "1", "--time", "2"}, std::nullopt, "--time is given twice"},
    };
    for (const auto& c : cases) {
        // The value when it is an argument of its own; "--time=2.5+1" and a bare "--time" have
        // only args[1].
        SCOPED_TRACE(c.args.size() > 2 ? c.args[2] : c.args[1]);
        const CommandLine line = parseCommandLine(static_cast<int>(c.args.size()), c.args.data());
        // After "--time 1 --time 2" the control must be absent, although the first value could be
        // read.
        EXPECT_EQ(line.timeControl, c.control);
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        ASSERT_TRUE(out && err);
        // This asks whether a control is present, not what it holds, so "None" counts as accepted
        // and expects -1.
        EXPECT_EQ(answerCommandLine(line, "tarnchess", out, err), c.control ? -1 : 2);
        const std::string complained = contents(err);
        if (*c.err) EXPECT_NE(complained.find(c.err), std::string::npos) << complained;
        else EXPECT_EQ(complained, "");
        EXPECT_EQ(contents(out), "");
        std::fclose(out);
        std::fclose(err);
    }
}

// --help is read in a terminal of 80 columns: no line reaches the last column (where many
// terminals wrap), however the program was started; it names the folders the game writes to
// (the settings' own folder, not only its parent) and the controls beyond the clicks, the drag
// of a piece among them.
TEST(CommandLineTest, HelpFitsEightyColumnsAndNamesTheFoldersAndControls) {
    const char* args[] = {"tarnchess", "--help"};
    // Parsed once for both names, as the program's name is handed over only with the answer.
    const CommandLine line = parseCommandLine(2, args);
    for (const char* program : {"tarnchess", "/usr/lib/tarnchess/tarnchess"}) {
        SCOPED_TRACE(program);
        std::FILE* out = std::tmpfile();
        ASSERT_TRUE(out);
        EXPECT_EQ(answerCommandLine(line, program, out, stderr), 0);
        const std::string printed = contents(out);
        std::fclose(out);
        std::size_t start = 0, lines = 0;
        while (start < printed.size()) {
            const std::size_t end = printed.find('\n', start);
            // Must stop the test: npos + 1 wraps to 0, and the loop would start over from the
            // first line for ever.
            ASSERT_NE(end, std::string::npos) << "the last line has no line end";
            const std::string text = printed.substr(start, end - start);
            EXPECT_LE(text.size(), 79u) << text;
            // A tab counts as one character in the size above but can fill up to eight columns, so
            // it would defeat the width check.
            EXPECT_EQ(text.find('\t'), std::string::npos) << text;
            start = end + 1, ++lines;
        }
        // With no text the loop never runs and its checks pass unseen; this makes sure there was
        // help to measure.
        EXPECT_GT(lines, 20u);
        // Searching backwards from position 0 can match only at the very start, so this tests a
        // prefix: "/usr/lib/tarnchess/tarnchess" must appear as "tarnchess".
        EXPECT_EQ(printed.rfind("Usage: tarnchess ", 0), 0u) << "the name without its folders";
        // The folders are looked for with their variables unexpanded, so the result does not
        // depend on the environment. The spaces around "?" keep a question mark ending a sentence
        // from passing for the key.
        for (const char* named : {"$XDG_DATA_HOME/tarnchess/games.pgn", "$XDG_STATE_HOME/tarnchess/unfinished.pgn",
                                  "$XDG_CONFIG_HOME/tarnchess/settings", "stderr.txt", "Backspace",
                                  "Up or Down", "Left, Right, Page Up, End", "Home", "Escape", "left button", "right button", "  ?  ",
                                  "--time M+S"}) {
            EXPECT_NE(printed.find(named), std::string::npos) << named;
        }
    }
}

}  // namespace
