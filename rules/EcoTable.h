// The openings' names: a table of ECO classifications read from PGN text in the form Debian's
// pgn-extract installs (/usr/share/pgn-extract/eco.pgn: one game per line of play, with the
// tags ECO, Opening and, for some, Variation and SubVariation). A game is classified by the
// positions it reaches, so that a transposition finds its line: of the lines whose final
// position the game reaches, the deepest names its opening. Read once at start, then read-only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "rules/Move.h"
#include "rules/Position.h"
#include "rules/Types.h"

namespace tarn {

struct EcoEntry {
    std::string code;          // "C42"
    std::string opening;       // "Petrov's defence"
    std::string variation;     // "" when the line has none
    std::string subVariation;  // ""
    std::size_t plies = 0;     // the length of its line
    // "Petrov's defence, Nimzovich attack": the opening and its variations, as a heading shows it.
    std::string fullName() const;
    bool operator==(const EcoEntry&) const = default;
};

class EcoTable {
public:
    // The lines of the text; false, with the PGN reader's message, if it cannot be read (the
    // table is then empty). Lines that start from a set-up position are skipped.
    bool read(std::string_view pgnText, std::string& error);

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    // The opening of the game from the initial position with these moves: of the lines whose
    // final position it reaches, the longest (the later reached of two as long; of lines ending
    // in one position, the first of the text); nothing when it reaches none.
    std::optional<EcoEntry> classify(const std::vector<Move>& moves) const;

private:
    struct KeyHash {
        std::size_t operator()(const RepetitionKey& k) const;
    };
    // The pieces, the side to move and the castling rights; not the en passant square, which
    // the order of two moves can leave or not.
    static RepetitionKey keyOf(const Position& position, Colour toMove);

    std::vector<EcoEntry> entries_;
    std::unordered_map<RepetitionKey, std::size_t, KeyHash> byPosition_;
};

}  // namespace tarn
