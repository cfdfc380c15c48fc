// movelog FILE (or - for standard input): replays the game's move log ("stdout.txt": one line per move, "12. e2 e4")
// and says whether every line is a legal continuation of the game before it. A line
// numbered 1 that does not continue the game may begin a new one from the initial position.
// The log leaves out the piece a pawn promotes to, so each promotion is tried as all four
// kinds until the rest of the log fits one of them.
// Status 0: every line fits; 1: the first line that fits no reading is printed; 2: usage.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "rules/AttackTables.h"
#include "rules/Fen.h"

using namespace tarn;

namespace {

struct Line {
    int number = 0;
    Square from, to;
};

struct State {
    Position position;
    Colour toMove = White;
    int number = 1;
    bool fresh = true;  // no move played since the initial position
};

std::vector<Line> logLines;
std::size_t furthest = 0;  // the first line that no reading got past
int games = 0;

bool parse(const std::string& text, Line& line) {
    char f1 = 0, f2 = 0;
    int r1 = 0, r2 = 0, used = 0;
    if (std::sscanf(text.c_str(), "%d. %c%d %c%d%n", &line.number, &f1, &r1, &f2, &r2, &used) != 5) return false;
    if (static_cast<std::size_t>(used) != text.size()) return false;
    line.from = Square(f1, r1);
    line.to = Square(f2, r2);
    return line.from.onBoard() && line.to.onBoard();
}

// The legal moves of `state` that the line names (several only for a promotion).
std::vector<Move> matching(const State& state, const Line& line) {
    std::vector<Move> found;
    if (line.number != state.number) return found;
    for (const Move& m : state.position.generateMoves(state.toMove))
        if (m.from == line.from && m.to == line.to) found.push_back(m);
    return found;
}

State initial() {
    State s;
    s.position = readFen(startFen).position;
    return s;
}

// Depth first over the readings of logLines [at, end): true if one reads them all.
bool replay(const State& state, std::size_t at, int gamesSoFar) {
    if (at > furthest) furthest = at;
    if (at == logLines.size()) {
        games = gamesSoFar;
        return true;
    }
    const Line& line = logLines[at];
    for (const Move& m : matching(state, line)) {
        State next = state;
        next.position.applyMove(m);
        if (state.toMove == Black) ++next.number;
        next.toMove = state.toMove == White ? Black : White;
        next.fresh = false;
        if (replay(next, at + 1, gamesSoFar)) return true;
    }
    // A new game: only at a first move, and only once the game before it has begun.
    if (line.number == 1 && !state.fresh) {
        State start = initial();
        if (!matching(start, line).empty() && replay(start, at, gamesSoFar + 1)) return true;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: movelog FILE\n";
        return 2;
    }
    std::ifstream file;
    if (std::string(argv[1]) != "-") {
        file.open(argv[1]);
        if (!file) {
            std::cerr << "movelog: cannot read " << argv[1] << "\n";
            return 2;
        }
    }
    std::istream& in = file.is_open() ? static_cast<std::istream&>(file) : std::cin;
    std::string text;
    std::vector<std::string> texts;
    while (std::getline(in, text)) {
        Line line;
        if (!parse(text, line)) {
            std::cout << "line " << texts.size() + 1 << " is not a move line: '" << text << "'\n";
            return 1;
        }
        logLines.push_back(line);
        texts.push_back(text);
    }
    buildAttackTables();
    if (!replay(initial(), 0, logLines.empty() ? 0 : 1)) {
        std::cout << "line " << furthest + 1 << " continues no game: '" << texts[furthest] << "'\n";
        return 1;
    }
    std::cout << logLines.size() << " moves in " << games << " game(s), every one legal\n";
    return 0;
}
