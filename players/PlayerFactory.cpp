// Player factories; names are compared exactly, case included.
#include "players/PlayerFactory.h"

#include <cstdio>

#include "players/EnginePlayer.h"
#include "players/EngineProgram.h"
#include "players/HumanPlayer.h"

namespace tarn {
namespace {

// Both makePlayer overloads come here for an engine, so the fallback is decided in one place. The
// test must stay the same as in playableKind, or the kind named there would differ from the player
// made.
std::unique_ptr<ChessPlayer> makeEngine(std::int32_t initialDepth) {
    if (engineProgram().empty()) {
        std::fprintf(stderr, "No chess engine found: the built-in computer plays in its place\n");
        return std::make_unique<ComputerPlayer>(initialDepth);
    }
    return std::make_unique<EnginePlayer>(engineProgram(), initialDepth);
}

}  // namespace

std::unique_ptr<ChessPlayer> makePlayer(std::string_view kindName, std::int32_t initialDepth) {
    if (kindName == "Computer") return std::make_unique<ComputerPlayer>(initialDepth);
    if (kindName == "Human") return std::make_unique<HumanPlayer>();
    if (kindName == "Engine") return makeEngine(initialDepth);
    return nullptr;
}

std::unique_ptr<ChessPlayer> makePlayer(std::int32_t kindCode, std::int32_t initialDepth) {
    if (kindCode == computerKindCode) return std::make_unique<ComputerPlayer>(initialDepth);
    // initialDepth is dropped here, as a human player is built without one.
    if (kindCode == humanKindCode) return std::make_unique<HumanPlayer>();
    if (kindCode == engineKindCode) return makeEngine(initialDepth);
    return nullptr;
}

// Other names come back unchanged, even an unknown one such as "engine", for which makePlayer
// gives null. The result may view the caller's own characters, so it must not outlive them.
std::string_view playableKind(std::string_view kindName) {
    return kindName == "Engine" && engineProgram().empty() ? "Computer" : kindName;
}

}  // namespace tarn
