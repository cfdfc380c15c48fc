// movelog FILE (or - for standard input): replays the game's move log ("stdout.txt": one line per move, "12. e2 e4")
// and says whether every line is a legal continuation of the game before it. A line
// numbered 1 that does not continue the game may begin a new one from the initial position;
// a line "Set up: FEN" begins one from that position; a line "Taken back: 12. e7 e5, 12. e2 e4"
// takes back the last moves, which it names latest first.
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
#include "rules/Pgn.h"

using namespace tarn;

namespace {

struct Line {
    enum Kind { Move, TakeBack, SetUp } kind = Move;
    int number = 0;
    Square from, to;
    std::vector<Line> takenBack;  // TakeBack: the moves named, latest first
    PgnGame setUp;                // SetUp: the position
};

struct State {
    Position position;
    Colour toMove = White;
    int number = 1;
    bool fresh = true;  // no move played since the initial position
    // The states before each move of this game with the line that moved on from them, for
    // take backs.
    std::vector<std::pair<State, Line>> history;
};

std::vector<Line> logLines;
std::size_t furthest = 0;  // the first line that no reading got past
int games = 0;

bool parseMove(const std::string& text, Line& line) {
    char f1 = 0, f2 = 0;
    int r1 = 0, r2 = 0, used = 0;
    if (std::sscanf(text.c_str(), "%d. %c%d %c%d%n", &line.number, &f1, &r1, &f2, &r2, &used) != 5) return false;
    if (static_cast<std::size_t>(used) != text.size()) return false;
    line.from = Square(f1, r1);
    line.to = Square(f2, r2);
    return line.from.onBoard() && line.to.onBoard();
}

bool parse(const std::string& text, Line& line) {
    const std::string takeBack = "Taken back: ", setUp = "Set up: ";
    if (text.compare(0, setUp.size(), setUp) == 0) {
        std::string error;
        line.kind = Line::SetUp;
        return pgnGameFromFen(text.substr(setUp.size()), line.setUp, error);
    }
    if (text.compare(0, takeBack.size(), takeBack) != 0) return parseMove(text, line);
    line.kind = Line::TakeBack;
    std::string rest = text.substr(takeBack.size());
    for (;;) {
        const std::size_t comma = rest.find(", ");
        Line item;
        if (!parseMove(rest.substr(0, comma), item)) return false;
        line.takenBack.push_back(item);
        if (comma == std::string::npos) return true;
        rest.erase(0, comma + 2);
    }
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
    if (line.kind == Line::SetUp) {
        State start;
        start.position = line.setUp.start;
        start.toMove = line.setUp.startSide;
        start.number = line.setUp.fullMoveNumber;
        return replay(start, at + 1, gamesSoFar + 1);
    }
    if (line.kind == Line::TakeBack) {
        // Each move named must be the last one of the game so far.
        State back = state;
        for (const Line& item : line.takenBack) {
            if (back.history.empty()) return false;
            const Line& made = back.history.back().second;
            if (made.number != item.number || made.from != item.from || made.to != item.to) return false;
            State previous = back.history.back().first;
            back.history.pop_back();
            previous.history = std::move(back.history);
            back = std::move(previous);
        }
        return replay(back, at + 1, gamesSoFar);
    }
    for (const Move& m : matching(state, line)) {
        State next = state;
        State before = state;
        before.history.clear();
        next.history.emplace_back(std::move(before), line);
        next.position.applyMove(m);
        if (state.toMove == Black) ++next.number;
        next.toMove = state.toMove == White ? Black : White;
        next.fresh = false;
        if (replay(next, at + 1, gamesSoFar)) return true;
    }
    // A new game: only at a first move, and only once the game before it has begun.
    if (line.kind == Line::Move && line.number == 1 && !state.fresh) {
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
    buildAttackTables();  // the FEN of a "Set up:" line is checked as it is read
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
    if (!replay(initial(), 0, logLines.empty() ? 0 : 1)) {
        std::cout << "line " << furthest + 1 << " continues no game: '" << texts[furthest] << "'\n";
        return 1;
    }
    std::size_t moves = 0;
    for (const Line& line : logLines) moves += line.kind == Line::Move;
    std::cout << moves << " moves in " << games << " game(s), every one legal\n";
    return 0;
}
