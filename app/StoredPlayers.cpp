// The players made from the stored kinds and strengths.
#include "app/StoredPlayers.h"

#include "app/Settings.h"
#include "players/PlayerFactory.h"

namespace tarn {

std::unique_ptr<ChessPlayer> storedPlayer(Colour side) {
    const Settings& s = settings();
    return side == White ? makePlayer(s.whitePlayer, s.whiteStrength)
                         : makePlayer(s.blackPlayer, s.blackStrength);
}

}  // namespace tarn
