// soak [--games N] [--seed S] [--log] [--pgn FILE] [--timed]: plays whole games between two computer players through
// the Match, as the application does (each reply chosen on a thread of its own from a copy of
// the game), at strengths drawn at random per side and after a few random opening moves so
// that the games differ (one game in three has random moves mixed in throughout, for the
// rarer endings). After every move it checks that the position is consistent and that
// the move was one of generateMoves; at every ply it decides independently whether the game
// is over (by scanning the board and keeping its own move counts and position history) and
// requires the application's end test to agree. Prints one line per game and a summary;
// exits 1 at the first fault, with the game's seed and position, and 2 on bad arguments.
// The move log that the Match writes goes to /dev/null unless --log is given. With
// --pgn every game is appended to FILE as the program files its games (tests/pgn/CheckPgn.sh).
// With --timed every game has a clock of a few seconds a side, run on a time of the soak's own
// (each move costs its search's real time and a random delay up to 1.2 s), which the players
// are told and the records keep; a flag that falls ends the game on time.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <set>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <unistd.h>

#include "app/GameKeeper.h"
#include "app/Openings.h"
#include "app/Match.h"
#include "players/ComputerPlayer.h"
#include "rules/AttackTables.h"
#include "rules/ChessClock.h"
#include "rules/Fen.h"
#include "rules/MatingMaterial.h"

using namespace tarn;

namespace {

enum Ending { NotOver, WhiteMates, BlackMates, Stalemate, Insufficient, FiftyMoves, Repetition, OnTime, EndingCount };
constexpr const char* endingNames[EndingCount] = {"not over",    "White mates", "Black mates",  "stalemate",
                                                  "insufficient material", "fifty moves", "threefold repetition",
                                                  "on time"};
constexpr const char* strengthNames[5] = {"", "Beginner", "Advanced", "Expert", "Grandmaster"};

// A game that never ends by a rule would run on for ever; no legal game is this long.
constexpr int maxPlies = 12000;

FILE* report = stdout;

// What the soak knows about a game without asking the Game: its own counts and history.
struct Witness {
    int plies = 0;
    int quietPlies = 0;  // since the last pawn move or capture
    std::map<std::string, int> seen;  // every position of the game, with the side to move

    static std::string keyOf(const Position& p, bool whiteToMove) {
        RepetitionKey k = p.repetitionKey();
        std::string s(reinterpret_cast<const char*>(&k), sizeof k);
        s += whiteToMove ? 'w' : 'b';
        return s;
    }
    void record(const Position& p, bool whiteToMove) { ++seen[keyOf(p, whiteToMove)]; }
};

// The ending as the rules define it, decided from the board squares and the witness alone.
Ending judge(const Position& p, bool whiteToMove, const Witness& w) {
    const Colour side = whiteToMove ? White : Black;
    if (p.generateMoves(side).empty()) {
        if (!p.inCheck(side)) return Stalemate;
        return side == White ? BlackMates : WhiteMates;
    }
    int total = 0, heavy = 0;
    for (int i = 0; i < 64; ++i) {
        const Piece* piece = p.pieceAt(Square(i));
        if (!piece) continue;
        ++total;
        if (piece->kind == Pawn || piece->kind == Rook || piece->kind == Queen) ++heavy;
    }
    if (total == 2 || (total < 4 && heavy == 0)) return Insufficient;
    if (w.quietPlies >= 100) return FiftyMoves;
    auto it = w.seen.find(Witness::keyOf(p, whiteToMove));
    if (it != w.seen.end() && it->second >= 3) return Repetition;
    return NotOver;
}

// The application's end test, in its order: checkmate of either side, then the draws.
Ending appEnding(const Game& g) {
    const Position& p = g.board();
    if (p.isCheckmated(White)) return BlackMates;
    if (p.isCheckmated(Black)) return WhiteMates;
    if (!g.isDrawn()) return NotOver;
    if (p.isStalemated(g.sideToMove())) return Stalemate;
    if (p.isInsufficientMaterial()) return Insufficient;
    if (g.halfMoveClock() > 99) return FiftyMoves;
    return Repetition;
}

// Empty when the game after `move` agrees with itself and with the witness, else the fault.
std::string checkAfter(const Game& g, const Move& move, const Piece& mover, const Witness& w) {
    const Position& p = g.board();
    if (!p.isConsistent()) return "boards, counts and king squares disagree";
    for (int c = 0; c < 2; ++c) {
        if (p.kindCount[c][King] != 1) return "a side has no king or more than one";
        if (p.pieceCount[c] > 16) return "a side has more than 16 pieces";
    }
    if ((p.kindBoards[Pawn] & (rankMask(Square(0, 0)) | rankMask(Square(0, 7)))) != 0)
        return "a pawn stands on the first or last rank";
    const Colour moved = mover.colour, toMove = g.sideToMove();
    if (moved == toMove) return "the side to move did not change";
    if (p.inCheck(moved)) return "the mover's king was left in check";
    if (g.sideInCheck() != p.inCheck(toMove)) return "sideInCheck disagrees with the board";
    if (!(g.lastMove() == move)) return "lastMove is not the move played";
    if (p.isOccupied(move.from)) return "the from-square is not empty";
    const Piece* arrived = p.pieceAt(move.to);
    const PieceKind expectKind = move.promotion != NoKind ? static_cast<PieceKind>(move.promotion) : mover.kind;
    if (!arrived || arrived->colour != moved || arrived->kind != expectKind) return "the to-square does not hold the mover";
    if (g.fullMoveNumber() != 1 + w.plies / 2) return "fullMoveNumber disagrees with the plies played";
    if (g.halfMoveClock() != w.quietPlies) return "halfMoveClock disagrees with the quiet plies";
    return {};
}

struct Totals {
    int games = 0;
    long long plies = 0, positions = 0;
    int endings[EndingCount] = {};
    int longest = 0;
    std::set<std::string> distinct;  // the move sequences, to show that the games differ
};

std::unique_ptr<GameKeeper> keeper;  // --pgn
bool timed = false;                  // --timed

// Plays one game; returns false after writing the fault to stderr.
bool playGame(int number, unsigned seed, Totals& totals) {
    std::mt19937 rng(seed);
    const int whiteDepth = 1 + static_cast<int>(rng() % 4), blackDepth = 1 + static_cast<int>(rng() % 4);
    const int randomPlies = 2 + static_cast<int>(rng() % 7);
    // One game in three also has a random move now and then (one in 2, 4 or 8), which
    // brings the rarer endings (stalemate, bare kings, fifty quiet moves) within reach.
    const unsigned noise = rng() % 3 == 0 ? 2u << (rng() % 3) : 0u;
    Match match(std::make_unique<ComputerPlayer>(whiteDepth), std::make_unique<ComputerPlayer>(blackDepth));
    match.newGame();
    match.start();
    // --timed: 10, 20 or 30 s a side and 0 to 2 s a move, on the soak's own time.
    const TimeControl control{timed ? 10000 * (1 + static_cast<Millis>(rng() % 3)) : 0,
                              timed ? 1000 * static_cast<Millis>(rng() % 3) : 0};
    match.setTimeControl(control);
    ChessClock clock(control);
    Millis now = 0;
    clock.start(White, now);

    Witness w;
    std::string moves;
    w.record(match.game().board(), true);
    auto fail = [&](const std::string& what, const Move* move) {
        const Game& g = match.game();
        std::fprintf(stderr, "soak: game %d (seed %u, %s against %s), ply %d%s%s: %s\n  position: %s\n", number, seed,
                     strengthNames[whiteDepth], strengthNames[blackDepth], w.plies, move ? ", move " : "",
                     move ? move->text().c_str() : "", what.c_str(), writeFen(g.board(), g.sideToMove()).c_str());
        return false;
    };

    Ending ending = NotOver;
    while (true) {
        const Game& game = match.game();
        const Ending expected = judge(game.board(), game.whiteToMove(), w);
        const Ending answered = appEnding(game);
        if (expected != answered)
            return fail(std::string("the rules say ") + endingNames[expected] + ", the game says " + endingNames[answered],
                        nullptr);
        if (expected != NotOver) {
            ending = expected;
            break;
        }
        if (w.plies >= maxPlies) return fail("no rule ended the game", nullptr);

        const Colour side = game.sideToMove();
        const MoveList legal = game.board().generateMoves(side);
        Move move;
        const auto began = std::chrono::steady_clock::now();
        if (w.plies < randomPlies || (noise && rng() % noise == 0)) {
            move = legal[rng() % legal.size()];
        } else {
            // As the application does: the player thinks on its own thread about a copy.
            ChessPlayer& player = match.currentPlayer();
            if (clock.timed())
                player.setThinkTime(ThinkTime{clock.remaining(side, now), clock.remaining(opponent(side), now),
                                              control.increment});
            const Game copy = game;
            player.clearStop();
            std::thread think([&player, &copy] { player.chooseMove(copy); });
            think.join();
            move = player.getMove();
        }
        if (clock.timed()) {
            now += std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count() +
                   static_cast<Millis>(rng() % 1200);
            if (clock.flagFallen(now)) {
                match.timeOut();
                const std::string onTime =
                    !canEverMate(game.board(), opponent(side)) ? "1/2-1/2" : side == White ? "0-1" : "1-0";
                if (match.record().result() != onTime || match.record().termination() != "time forfeit")
                    return fail("on time the game says " + match.record().result() + ", not " + onTime, nullptr);
                ending = OnTime;
                break;
            }
        }
        bool listed = false;
        for (const Move& m : legal) listed = listed || m == move;
        if (!listed) return fail("the move is not in generateMoves", &move);

        const Piece mover = *game.board().pieceAt(move.from);
        const bool capture = game.board().isOccupied(move.to) ||
                             (mover.kind == Pawn && move.fileDistance() == 1);  // en passant lands on an empty square
        if (!match.playMove(move)) return fail("the Match refused the move", &move);
        if (clock.timed()) {
            (void)clock.press(now);
            match.setLastMoveClock(clock.remaining(side, now));
        }
        ++w.plies;
        moves += move.text();
        w.quietPlies = (mover.kind == Pawn || capture) ? 0 : w.quietPlies + 1;
        w.record(match.game().board(), match.game().whiteToMove());
        const std::string fault = checkAfter(match.game(), move, mover, w);
        if (!fault.empty()) return fail(fault, &move);
    }

    if (keeper) {
        keeper->gameStarted();
        keeper->update(match);
        if (!match.record().isOver()) keeper->leave(match);
    }
    ++totals.games;
    totals.plies += w.plies;
    totals.positions += w.plies + 1;
    ++totals.endings[ending];
    totals.distinct.insert(moves);
    if (w.plies > totals.longest) totals.longest = w.plies;
    std::fprintf(report, "game %3d: %-11s vs %-11s %4d plies  %s\n", number, strengthNames[whiteDepth],
                 strengthNames[blackDepth], w.plies, endingNames[ending]);
    std::fflush(report);
    return true;
}

int usage() {
    std::fprintf(stderr, "usage: soak [--games N] [--seed S] [--log] [--pgn FILE] [--timed]\n");
    return 2;
}

bool readNumber(const char* text, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return *text && *end == '\0' && out >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    long games = 200, seed = 1;
    bool log = false;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--log")) {
            log = true;
        } else if (!std::strcmp(argv[i], "--timed")) {
            timed = true;
        } else if (i + 1 < argc && !std::strcmp(argv[i], "--games")) {
            if (!readNumber(argv[++i], games) || games < 1) return usage();
        } else if (i + 1 < argc && !std::strcmp(argv[i], "--seed")) {
            if (!readNumber(argv[++i], seed)) return usage();
        } else if (i + 1 < argc && !std::strcmp(argv[i], "--pgn")) {
            const std::string file = argv[++i];
            keeper = std::make_unique<GameKeeper>(file, file + ".unfinished");
        } else {
            return usage();
        }
    }
    if (!log) {
        // The Match logs every move on standard output; the report keeps the real one.
        std::fflush(stdout);
        report = fdopen(::dup(STDOUT_FILENO), "w");
        const int null = ::open("/dev/null", O_WRONLY);
        if (!report || null < 0) {
            std::fprintf(stderr, "soak: cannot set the move log aside\n");
            return 1;
        }
        ::dup2(null, STDOUT_FILENO);
        ::close(null);
    }

    buildAttackTables();
    loadOpenings();  // the kept games are named as the program names them
    Totals totals;
    const auto start = std::chrono::steady_clock::now();
    for (long g = 0; g < games; ++g)
        if (!playGame(static_cast<int>(g + 1), static_cast<unsigned>(seed * 100003 + g), totals)) return 1;
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::fprintf(report, "%d games (%zu different), %lld moves, %lld positions checked, longest %d plies, %.1f s\n",
                 totals.games, totals.distinct.size(), totals.plies, totals.positions, totals.longest, seconds);
    for (int e = WhiteMates; e < EndingCount; ++e) std::fprintf(report, "  %-22s %d\n", endingNames[e], totals.endings[e]);
    std::fflush(report);
    return 0;
}
