// The ECO table: read through the PGN reader, looked up by position.
#include "rules/EcoTable.h"

#include "rules/Fen.h"
#include "rules/Pgn.h"

namespace tarn {

std::string EcoEntry::fullName() const {
    std::string name = opening;
    for (const std::string* part : {&variation, &subVariation})
        if (!part->empty()) name += (name.empty() ? "" : ", ") + *part;
    return name;
}

std::size_t EcoTable::KeyHash::operator()(const RepetitionKey& k) const {
    std::uint64_t h = k.flags;
    for (const Bitboard b : {k.pawns, k.rooks, k.knights, k.bishops, k.queens, k.black, k.white})
        h = (h ^ b) * 0x9E3779B97F4A7C15ULL + (h >> 29);
    return static_cast<std::size_t>(h);
}

RepetitionKey EcoTable::keyOf(const Position& position, Colour toMove) {
    RepetitionKey key = position.repetitionKey();
    key.flags &= ~0xFFFFu;  // the en passant bytes
    if (toMove == White) key.flags |= 1u << 16;
    return key;
}

bool EcoTable::read(std::string_view pgnText, std::string& error) {
    entries_.clear();
    byPosition_.clear();
    PgnReading reading = readPgn(pgnText);
    if (!reading.ok()) {
        error = reading.error;
        return false;
    }
    const Position initial = readFen(startFen).position;
    for (const PgnGame& line : reading.games) {
        if (line.fromPosition || line.moves.empty() || line.tag("ECO").empty()) continue;
        Position p = initial;
        Colour side = White;
        for (const Move& m : line.moves) {
            p.applyMove(m);
            side = opponent(side);
        }
        entries_.push_back({line.tag("ECO"), line.tag("Opening"), line.tag("Variation"), line.tag("SubVariation"),
                            line.moves.size()});
        byPosition_.emplace(keyOf(p, side), entries_.size() - 1);  // the first line of a position keeps it
    }
    return true;
}

std::optional<EcoEntry> EcoTable::classify(const std::vector<Move>& moves) const {
    if (entries_.empty()) return std::nullopt;
    Position p = readFen(startFen).position;
    Colour side = White;
    std::optional<std::size_t> found;
    // Every position is looked up (a hash look-up a ply), since a transposition may reach a
    // line later than its own number of plies.
    for (const Move& m : moves) {
        p.applyMove(m);
        side = opponent(side);
        const auto at = byPosition_.find(keyOf(p, side));
        if (at != byPosition_.end() && (!found || entries_[at->second].plies >= entries_[*found].plies))
            found = at->second;
    }
    if (!found) return std::nullopt;
    return entries_[*found];
}

}  // namespace tarn
