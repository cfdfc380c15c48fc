// enginematch A B [--openings N] [--from K] [--engine PATH] [--max-plies P]: plays A against B
// from N (default 4) of the eight openings below, starting at the Kth (default 1), each opening
// once with A as White and once as Black, through the Match as the game does, and prints one line per game and A's score.
// A player is "computer:S" (the built-in search at strength S, 1 "Beginner" to 4
// "Grandmaster"), "engine:S" (the "Engine" player at strength S) or "engine-skill:K:MS" (the
// engine at Skill Level K, MS milliseconds a move). The engine is --engine PATH, else
// Stockfish found as the game finds it. A game still going after P plies (default 400) is
// scored as a draw and marked "adjudicated". The move log goes to /dev/null. Exit status 2 on
// bad arguments, 1 when a player hands in a move the match refuses.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/Match.h"
#include "players/ComputerPlayer.h"
#include "players/EnginePlayer.h"
#include "players/EngineProgram.h"
#include "players/UciEngine.h"
#include "rules/AttackTables.h"
#include "rules/Fen.h"
#include "rules/GameRecord.h"

using namespace tarn;

namespace {

// Four plies each, main lines of common openings, so that the games differ.
constexpr const char* openings[] = {
    "e2e4 e7e5 g1f3 b8c6",  // open game
    "d2d4 d7d5 c2c4 e7e6",  // queen's gambit declined
    "e2e4 c7c5 g1f3 d7d6",  // Sicilian
    "d2d4 g8f6 c2c4 g7g6",  // king's Indian
    "e2e4 e7e6 d2d4 d7d5",  // French
    "c2c4 e7e5 b1c3 g8f6",  // English
    "e2e4 c7c6 d2d4 d7d5",  // Caro-Kann
    "g1f3 d7d5 g2g3 g8f6",  // king's fianchetto
};

struct Side {
    std::string spec;
    enum Kind { Computer, Engine, EngineSkill } kind = Computer;
    int strength = 4;
    EngineLevel level;
};

std::optional<Side> readSide(const std::string& spec) {
    Side side;
    side.spec = spec;
    int a = 0, b = 0;
    char extra = 0;
    if (std::sscanf(spec.c_str(), "computer:%d%c", &a, &extra) == 1 && a >= 1 && a <= 4) {
        side.kind = Side::Computer;
        side.strength = a;
        return side;
    }
    if (std::sscanf(spec.c_str(), "engine:%d%c", &a, &extra) == 1 && a >= 1 && a <= 4) {
        side.kind = Side::Engine;
        side.strength = a;
        return side;
    }
    if (std::sscanf(spec.c_str(), "engine-skill:%d:%d%c", &a, &b, &extra) == 2 && a >= 0 && a <= 20 && b > 0) {
        side.kind = Side::EngineSkill;
        side.level = {a, b};
        return side;
    }
    return std::nullopt;
}

std::unique_ptr<ChessPlayer> makeSide(const Side& side, bool white) {
    std::unique_ptr<ChessPlayer> player;
    if (side.kind == Side::Computer) {
        player = std::make_unique<ComputerPlayer>(side.strength);
    } else {
        auto engine = std::make_unique<EnginePlayer>(engineProgram(), side.kind == Side::Engine ? side.strength : 4);
        if (side.kind == Side::EngineSkill) engine->setFixedLevel(side.level);
        player = std::move(engine);
    }
    player->setWhite(white);
    return player;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> sides;
    int openingCount = 4;
    int firstOpening = 1;
    int maxPlies = 400;
    std::string enginePath;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--openings" && i + 1 < argc) openingCount = std::atoi(argv[++i]);
        else if (arg == "--from" && i + 1 < argc) firstOpening = std::atoi(argv[++i]);
        else if (arg == "--max-plies" && i + 1 < argc) maxPlies = std::atoi(argv[++i]);
        else if (arg == "--engine" && i + 1 < argc) enginePath = argv[++i];
        else sides.push_back(arg);
    }
    const int available = static_cast<int>(std::size(openings));
    std::optional<Side> a = sides.size() == 2 ? readSide(sides[0]) : std::nullopt;
    std::optional<Side> b = sides.size() == 2 ? readSide(sides[1]) : std::nullopt;
    if (!a || !b || firstOpening < 1 || openingCount < 1 || firstOpening - 1 + openingCount > available ||
        maxPlies < 1) {
        std::fprintf(stderr, "Usage: %s A B [--openings N] [--from K] [--max-plies P] [--engine PATH]\n"
                             "  openings K to K+N-1 of 1-%d\n"
                             "  A, B: computer:1-4 | engine:1-4 | engine-skill:0-20:MS\n", argv[0], available);
        return 2;
    }
    std::string problem;
    const char* path = std::getenv("PATH");
    setEngineProgram(findEngine(enginePath, path ? path : "", problem));
    if (engineProgram().empty() && (a->kind != Side::Computer || b->kind != Side::Computer)) {
        std::fprintf(stderr, "%s\n", problem.empty() ? "No chess engine found" : problem.c_str());
        return 2;
    }
    buildAttackTables();
    // The game record logs every move to standard output; the report keeps its own stream.
    FILE* report = fdopen(dup(STDOUT_FILENO), "w");
    setvbuf(report, nullptr, _IOLBF, 0);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, STDOUT_FILENO);

    double score = 0;
    int wins = 0, draws = 0, losses = 0;
    for (int game = 0; game < 2 * openingCount; ++game) {
        const int opening = firstOpening - 1 + game / 2;
        const bool aWhite = game % 2 == 0;
        const auto started = std::chrono::steady_clock::now();
        Match match(makeSide(aWhite ? *a : *b, true), makeSide(aWhite ? *b : *a, false));
        match.newGame();
        match.start();
        std::istringstream line(openings[opening]);
        std::string text;
        while (line >> text) {
            const Game& g = match.game();
            const std::optional<Move> m = readUciMove(g.board(), g.sideToMove(), text);
            if (!m || !match.playMove(*m)) {
                std::fprintf(stderr, "opening %d: %s is no move\n", opening + 1, text.c_str());
                return 1;
            }
        }
        int plies = 4;
        while (match.game().ending() == GameEnd::None && plies < maxPlies) {
            ChessPlayer& player = match.currentPlayer();
            player.chooseMove(Game(match.game()));
            const Move move = player.getMove();
            if (!match.playMove(move)) {
                std::fprintf(stderr, "game %d: %s refused at ply %d\n", game + 1, move.text().c_str(), plies + 1);
                return 1;
            }
            ++plies;
        }
        const GameEnd end = match.game().ending();
        double aPoints = 0.5;
        if (end == GameEnd::WhiteWins) aPoints = aWhite ? 1 : 0;
        if (end == GameEnd::BlackWins) aPoints = aWhite ? 0 : 1;
        score += aPoints;
        (aPoints == 1 ? wins : aPoints == 0 ? losses : draws)++;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::fprintf(report, "game %d, opening %d: %s (White) - %s (Black): %s, %s, %d plies, %.0f s\n", game + 1,
                     opening + 1, aWhite ? a->spec.c_str() : b->spec.c_str(), aWhite ? b->spec.c_str() : a->spec.c_str(),
                     end == GameEnd::WhiteWins ? "1-0" : end == GameEnd::BlackWins ? "0-1" : "1/2-1/2",
                     end == GameEnd::None ? "adjudicated" : endingName(end), plies, seconds);
    }
    std::fprintf(report, "%s against %s: %.1f of %d (+%d =%d -%d)\n", a->spec.c_str(), b->spec.c_str(), score,
                 2 * openingCount, wins, draws, losses);
    return 0;
}
