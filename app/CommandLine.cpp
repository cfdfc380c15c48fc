// The program's command-line options.
#include "app/CommandLine.h"

#include <charconv>
#include <string_view>

#include "platform/Translation.h"

namespace tarn {
namespace {

// xgettext:c-format
constexpr const char* usage =
    N_("Usage: %s [--fen \"FEN\" | --pgn FILE] [--engine PATH] [--time M+S]\n"
       "       %s --annotate FILE [--engine PATH] [--nodes N]\n"
       "       %s --help | --version\n");

// Read in a terminal: no line is longer than 79 columns (a translation keeps to that too).
// Four paragraphs, each translated whole.
constexpr const char* helpText[] = {
    N_("\n"
       "Tarn Chess: chess drawn in 3D in one window. Each side is played by a person\n"
       "with the mouse or the keys, by the computer at one of four strengths, or by a\n"
       "UCI chess engine (\"Engine\", when one is found: stockfish on the PATH or in\n"
       "/usr/games, or the one named with --engine).\n"),
    N_("\n"
       "  --fen \"FEN\"    start a new game from this position (Forsyth-Edwards Notation)\n"
       "  --pgn FILE     continue the last game of a PGN file from its final position\n"
       "  --engine PATH  the UCI engine that plays as \"Engine\" (none: no engine)\n"
       "  --time M+S     play with a clock: M minutes a side (2.5 for two and a half),\n"
       "                 S seconds added after each move (5+3, 1+0, 10); None for none\n"
       "  --annotate FILE\n"
       "                 write every game of FILE to standard output with its review:\n"
       "                 each position's evaluation, the inaccuracies, mistakes and\n"
       "                 blunders and the better moves; analysed by the engine at 0.3 s\n"
       "                 a position (with none, by the computer at \"Grandmaster\")\n"
       "  --nodes N      with --annotate: N engine nodes a position instead of 0.3 s\n"
       "  --help         show this text\n"
       "  --version      show the version\n"),
    N_("\n"
       "Playing (the menus' Help shows the same):\n"
       "  click a piece, then a square  pick the piece up and put it down\n"
       "  or drag it, left button held  put it down where the button is let go\n"
       "  type a move, then Return      e4, Nf3, exd5, O-O, e8=Q or e2e4\n"
       "  Up or Down, Return, space     a square cursor (then all four arrows move it)\n"
       "                                that picks up and puts down\n"
       "  Left, Right, Page Up, End     step through the game's positions (also the\n"
       "                                wheel over the move list, or click a move)\n"
       "  Backspace                     mend a typed move; with none, take back a move\n"
       "  Q, R, B, N                    the piece a pawn becomes on the last rank\n"
       "  ?                             the computer's hint, as an arrow\n"
       "  drag with the right button    turn the board\n"
       "  Home, or right double click   your side's view (two people: the mover's)\n"
       "  Escape                        put a held piece back, or open the menus\n"
       "  P or space, + and -           two computers: pause or resume; slower, faster\n"),
    N_("\n"
       "Files:\n"
       "  $XDG_DATA_HOME/tarnchess/games.pgn (else ~/.local/share/tarnchess/games.pgn)\n"
       "      every game that ends, is resigned or is left for another, in PGN\n"
       "  $XDG_STATE_HOME/tarnchess/unfinished.pgn (else ~/.local/state/tarnchess/)\n"
       "      the game in progress, which comes back at the next start\n"
       "  $XDG_CONFIG_HOME/tarnchess/settings and options (else ~/.config/tarnchess/)\n"
       "      the choices made in the menus, kept for the next start\n"
       "  stdout.txt and stderr.txt in the working folder ($XDG_STATE_HOME/tarnchess\n"
       "      when started by the launcher): the moves played, and the diagnostics\n"),
};

// The program's own name, without the folders it was started from: the usage line then reads
// the same however it was started (the launcher runs it by its full path).
std::string baseName(const char* program) {
    // A null program name must be replaced before the string is built, since constructing a
    // std::string from a null pointer is undefined.
    const std::string path = program ? program : "tarnchess";
    const std::size_t slash = path.find_last_of('/');
    // For /usr/games/tarnchess the last slash is at index 10, so the text from index 11 on is
    // returned: tarnchess. A name without a slash comes back whole.
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Starts from a fresh CommandLine, so a refusal carries none of the values read before the error.
// The reason is given without the program's name, which answerCommandLine puts in front.
CommandLine refused(std::string why) {
    CommandLine c;
    c.action = CommandLineAction::Refuse;
    c.error = std::move(why);
    return c;
}

}  // namespace

// Works in two stages: the loop only collects each option's text, and the checks between options
// come after it, so the order of the arguments does not matter there. Throughout, an empty string
// means that the option was not given, which is why an empty value has to be refused.
CommandLine parseCommandLine(int argc, const char* const* argv) {
    CommandLine c;
    // Also covers an argc of 0, where argv[1] must not be read.
    if (argc <= 1) return c;
    const std::string_view first = argv[1];
    // Help and version are recognised only as the sole argument. Together with anything else they
    // reach the loop below, which does not list them, and are refused as unknown options.
    if (argc == 2 && (first == "--help" || first == "-h")) {
        c.action = CommandLineAction::Help;
        return c;
    }
    if (argc == 2 && first == "--version") {
        c.action = CommandLineAction::Version;
        return c;
    }
    std::string nodesText;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Stays null until an option matches, so it serves both as the place to store the text and
        // as the sign that the argument was recognised.
        std::string* value = nullptr;
        std::string_view name;
        for (const std::string_view option : {"--fen", "--pgn", "--engine", "--annotate", "--nodes", "--time"}) {
            // The size test comes first so that the index of the character after the name is in
            // range. Requiring an equals sign there lets --time=5+3 match while --timer=5 is left
            // unknown.
            if (arg == option || (arg.size() > option.size() && arg.substr(0, option.size()) == option &&
                                  arg[option.size()] == '=')) {
                name = option;
                // The last arm takes whatever is not named above it, at present only --nodes. An
                // option added to the list needs its own arm here, or its value would land in
                // nodesText.
                value = option == "--fen"        ? &c.fen
                        : option == "--pgn"      ? &c.pgnFile
                        : option == "--engine"   ? &c.enginePath
                        : option == "--annotate" ? &c.annotateFile
                        : option == "--time"     ? &c.time
                                                 : &nodesText;
            }
        }
        if (!value) return refused(arg.empty() ? "an empty argument" : "unknown option " + std::string(arg));
        // Has to run before the new value is stored. It can rely on emptiness because no earlier
        // round of the loop leaves an empty value behind.
        if (!value->empty()) return refused(std::string(name) + " is given twice");
        // An argument longer than the option's name is the form with an equals sign: for
        // --time=5+3 the name has 6 characters and the value starts at index 7. Otherwise the next
        // argument is taken as it stands, even if it begins with dashes, and i moves past it so
        // that it is not read as an option.
        if (arg.size() > name.size()) {
            *value = std::string(arg.substr(name.size() + 1));
        } else if (i + 1 < argc) {
            *value = argv[++i];
        } else {
            return refused(std::string(name) + " needs a value");
        }
        // Catches both --fen= with nothing after it and a separate argument that is empty.
        if (value->empty()) return refused(std::string(name) + " needs a value");
    }
    if (!c.fen.empty() && !c.pgnFile.empty()) return refused("--fen and --pgn cannot be given together");
    // The text is kept in time and its reading in timeControl; when it cannot be read, the
    // parser's own message becomes the reason.
    if (!c.time.empty()) {
        std::string error;
        c.timeControl = parseTimeControl(c.time, error);
        if (!c.timeControl) return refused("--time: " + error);
    }
    if (!nodesText.empty()) {
        if (c.annotateFile.empty()) return refused("--nodes is for --annotate");
        // from_chars stops at the first character that is not part of the number, so the end must
        // be compared too: 100k reads as 100 but stops at the k and is refused. A number too large
        // for 64 bits is reported through ec.
        const auto [end, ec] = std::from_chars(nodesText.data(), nodesText.data() + nodesText.size(), c.nodes);
        if (ec != std::errc() || end != nodesText.data() + nodesText.size() || c.nodes < 1 || c.nodes > 1000000000)
            return refused("--nodes needs a count from 1 to 1000000000, not " + nodesText);
    }
    // Checked last, so a --time that cannot be read is reported as such even with --annotate.
    // --engine and --nodes remain allowed.
    if (!c.annotateFile.empty()) {
        if (!c.fen.empty() || !c.pgnFile.empty() || !c.time.empty())
            return refused("--annotate starts no game: no --fen, --pgn or --time with it");
        c.action = CommandLineAction::Annotate;
    }
    return c;
}

// Run and Annotate both print nothing and return -1, so the caller has to look at the action to
// tell them apart.
int answerCommandLine(const CommandLine& commandLine, const char* program, std::FILE* out, std::FILE* err) {
    const std::string name = baseName(program);
    switch (commandLine.action) {
    case CommandLineAction::Run:
    case CommandLineAction::Annotate:
        return -1;
    case CommandLineAction::Help:
        // The usage text holds three %s, one for each of its lines, so the name is passed three
        // times; a changed number of lines needs a changed number of arguments.
        std::fputs(trFormat(usage, name.c_str(), name.c_str(), name.c_str()).c_str(), out);
        for (const char* paragraph : helpText) std::fputs(tr(paragraph), out);
        return 0;
    case CommandLineAction::Version:
        std::fprintf(out, "Tarn Chess 1.0\n");
        return 0;
    case CommandLineAction::Refuse:
        // The reason and the usage go to err, which leaves out empty for a caller that reads the
        // program's output.
        if (!commandLine.error.empty()) std::fprintf(err, "%s: %s\n", name.c_str(), commandLine.error.c_str());
        std::fputs(trFormat(usage, name.c_str(), name.c_str(), name.c_str()).c_str(), err);
        return 2;
    }
    // Reached only if action holds a value outside the enumeration.
    return 2;
}

}  // namespace tarn
