// The strengths a computer side of a game played at, as its records tell them: the strength it
// began with and every change during the game ("Difficulty" reaches a running computer at
// once), each marked in the PGN movetext by a comment where it took effect,
// {Black plays at "Expert" from here}. Derived from the match's per-move strengths when a game
// is written, and turned back into them when a kept game is continued.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Match.h"
#include "rules/GameRecord.h"
#include "rules/Types.h"

namespace tarn {

// From the move `ply` on (0 for the first; the number of moves for those still to come), the
// side plays at `strength` (1 to 4).
struct StrengthChange {
    std::size_t ply = 0;
    std::int32_t strength = 2;
    bool operator==(const StrengthChange&) const = default;
};

struct StrengthHistory {
    std::int32_t first = 2;  // its first move's strength, else the one it began the game with
    std::vector<StrengthChange> changes;
};

// A computer side's history in the match: its moves' strengths, and its strength now when that
// differs from its last move's (a change at the number of moves).
StrengthHistory strengthHistory(const Match& match, Colour side);

// Sets the strength of each move of `side` in `strengths` (one per move of the record) to what
// `first` and `changes` say it was played at.
void applyStrengthHistory(const GameRecord& record, Colour side, std::int32_t first,
                          const std::vector<StrengthChange>& changes, std::vector<std::int32_t>& strengths);

// The comment that marks a change: White plays at "Expert" from here.
std::string strengthComment(Colour side, std::int32_t strength);
// The side and strength that such a comment names (blanks and line breaks as the wrapping of
// the movetext left them); nothing for any other text.
std::optional<std::pair<Colour, std::int32_t>> readStrengthComment(std::string_view text);

}  // namespace tarn
