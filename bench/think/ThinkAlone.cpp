// think_alone DEPTH PACE_MS: the computer player's search with no window, for comparison with
// the game's own searches (ThinkCost.sh). Reads one FEN a line from standard input and lets a
// ComputerPlayer at DEPTH choose in each, on a thread of its own made as the game makes its
// think threads, one search starting PACE_MS after the one before (the game's pace between
// two computers' moves, so that caches and processor clocks idle as they do there). Prints the
// move chosen for each line; with TARN_SEARCH_LOG set, the searches are timed into that file
// by the same code that times the game's. A bad line is named on standard error and skipped.
#include <SDL/SDL.h>
#include <SDL/SDL_thread.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>

#include "players/ComputerPlayer.h"
#include "rules/AttackTables.h"
#include "rules/Fen.h"
#include "rules/Game.h"

using namespace tarn;

namespace {

struct Think {
    ComputerPlayer* player;
    const Game* game;
};

int thinkMain(void* data) {
    const Think& think = *static_cast<Think*>(data);
    think.player->chooseMove(*think.game);
    return 0;
}

bool readNumber(std::string_view text, int low, int high, int& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

}  // namespace

int main(int argc, char** argv) {
    int depth = 0, paceMs = 0;
    if (argc != 3 || !readNumber(argv[1], 0, 12, depth) || !readNumber(argv[2], 0, 60000, paceMs)) {
        std::fprintf(stderr, "usage: think_alone DEPTH PACE_MS < FENS\n");
        return 2;
    }
    buildAttackTables();
    using Clock = std::chrono::steady_clock;
    Clock::time_point lastStart = Clock::now() - std::chrono::milliseconds(paceMs);
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line.empty()) continue;
        const FenResult read = readFen(line);
        if (!read.ok()) {
            std::fprintf(stderr, "think_alone: %s: %s\n", line.c_str(), read.error.c_str());
            continue;
        }
        Game game;
        game.setUp(read.position, read.toMove, 0, 1);
        ComputerPlayer player(depth);
        player.setWhite(read.toMove == White);
        std::this_thread::sleep_until(lastStart + std::chrono::milliseconds(paceMs));
        lastStart = Clock::now();
        Think think{&player, &game};
        SDL_Thread* thread = SDL_CreateThread(thinkMain, &think);
        if (!thread) {
            std::fprintf(stderr, "think_alone: no thread: %s\n", SDL_GetError());
            return 1;
        }
        SDL_WaitThread(thread, nullptr);
        const Move move = player.getMove();
        std::printf("%s\n", move.squaresOnBoard() ? move.text().c_str() : "none");
        std::fflush(stdout);
    }
    return 0;
}
