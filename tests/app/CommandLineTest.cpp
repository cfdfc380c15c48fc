// The command-line options: each form of arguments, what is printed where, and the status.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace tarn;

namespace {

std::string contents(std::FILE* f) {
    std::fflush(f);
    std::rewind(f);
    std::string text;
    char buffer[256];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, f)) text.append(buffer, n);
    return text;
}

TEST(CommandLineTest, EachFormOfArgumentsGetsItsAnswer) {
    const struct {
        std::vector<const char*> args;
        CommandLineAction action;
        int status;
        const char* out;  // a piece of what goes to standard output ("" for nothing)
        const char* err;
        const char* engine = "";  // the engine path read
    } cases[] = {
        {{"tarnchess"}, CommandLineAction::Run, -1, "", ""},
        {{"tarnchess", "--help"}, CommandLineAction::Help, 0, "Usage: tarnchess [--help | --version | --engine PATH]", ""},
        {{"tarnchess", "-h"}, CommandLineAction::Help, 0, "right mouse button", ""},
        {{"tarnchess", "--version"}, CommandLineAction::Version, 0, "Tarn Chess 1.0\n", ""},
        {{"tarnchess", "--fullscreen"}, CommandLineAction::Refuse, 2, "", "unknown argument: --fullscreen"},
        {{"tarnchess", "--help", "--version"}, CommandLineAction::Refuse, 2, "", "Usage: tarnchess"},
        {{"tarnchess", ""}, CommandLineAction::Refuse, 2, "", "Usage: tarnchess"},
        {{"tarnchess", "--engine", "/opt/sf"}, CommandLineAction::Run, -1, "", "", "/opt/sf"},
        {{"tarnchess", "--engine", "a b;c"}, CommandLineAction::Run, -1, "", "", "a b;c"},
        {{"tarnchess", "--engine"}, CommandLineAction::Refuse, 2, "", "--engine wants one program path"},
        {{"tarnchess", "--engine", ""}, CommandLineAction::Refuse, 2, "", "--engine wants one program path"},
        {{"tarnchess", "--engine", "x", "--engine", "y"}, CommandLineAction::Refuse, 2, "", "Usage: tarnchess"},
        {{"tarnchess", "--engine", "x", "--help"}, CommandLineAction::Refuse, 2, "", "unknown argument: --help"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "(none)");
        const CommandLine line = parseCommandLine(static_cast<int>(c.args.size()), c.args.data());
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.enginePath, c.engine);
        std::FILE* out = std::tmpfile();
        std::FILE* err = std::tmpfile();
        ASSERT_TRUE(out && err);
        EXPECT_EQ(answerCommandLine(line, "tarnchess", out, err), c.status);
        const std::string printed = contents(out), complained = contents(err);
        if (*c.out) EXPECT_NE(printed.find(c.out), std::string::npos) << printed;
        else EXPECT_EQ(printed, "");
        if (*c.err) EXPECT_NE(complained.find(c.err), std::string::npos) << complained;
        else EXPECT_EQ(complained, "");
        std::fclose(out);
        std::fclose(err);
    }
}

}  // namespace
