// Player factories; names are compared exactly, case included.
#include "players/PlayerFactory.h"

#include "players/HumanPlayer.h"

namespace tarn {

std::unique_ptr<ChessPlayer> makePlayer(std::string_view kindName, std::int32_t initialDepth) {
    if (kindName == "Computer") return std::make_unique<ComputerPlayer>(initialDepth);
    if (kindName == "Human") return std::make_unique<HumanPlayer>();
    return nullptr;
}

std::unique_ptr<ChessPlayer> makePlayer(std::int32_t kindCode, std::int32_t initialDepth) {
    if (kindCode == computerKindCode) return std::make_unique<ComputerPlayer>(initialDepth);
    if (kindCode == humanKindCode) return std::make_unique<HumanPlayer>();
    return nullptr;
}

}  // namespace tarn
