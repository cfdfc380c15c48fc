// Strength histories and the comments that mark their changes.
#include "app/StrengthHistory.h"

#include "app/Settings.h"

namespace tarn {

// Converts a side's strengths between one number per move and a first strength with a list of
// changes, and between a change and its comment text. strengthHistory condenses the match's list
// and applyStrengthHistory expands it again. readStrengthComment compares with what
// strengthComment writes, so rewording the latter stops comments already written from being
// recognised.
StrengthHistory strengthHistory(const Match& match, Colour side) {
    StrengthHistory history;
    const GameRecord& record = match.record();
    const std::vector<std::int32_t>& strengths = match.strengths();
    bool moved = false;
    std::int32_t last = match.openingStrength(side);
    for (std::size_t i = 0; i < record.moves().size() && i < strengths.size(); ++i) {
        if (record.before(i).sideToMove() != side || strengths[i] == 0) continue;  // the other's, or a person's
        if (!moved) {
            moved = true;
            history.first = strengths[i];
        } else if (strengths[i] != last) {
            // Strengths 2, 2, 3 at plies 1, 3, 5 give a first of 2 and the single change {5, 3}.
            history.changes.push_back({i, strengths[i]});
        }
        last = strengths[i];
    }
    if (!moved) history.first = last;
    const std::int32_t now = strengthOf(side == White ? match.whitePlayer() : match.blackPlayer());
    // A change made since the side's last move has no move to show it yet, so it is placed just
    // past the end.
    if (now != 0 && now != last) history.changes.push_back({record.moves().size(), now});
    if (history.first == 0) history.first = now;
    return history;
}

void applyStrengthHistory(const GameRecord& record, Colour side, std::int32_t first,
                          const std::vector<StrengthChange>& changes, std::vector<std::int32_t>& strengths) {
    // Missing entries become 0 and surplus ones are cut; the other side's entries keep their
    // values.
    strengths.resize(record.moves().size(), 0);
    std::int32_t strength = first;
    std::size_t next = 0;
    for (std::size_t i = 0; i < strengths.size(); ++i) {
        // Needs the changes in ascending ply order. One that falls on the other side's move counts
        // from this side's next move, and of several at one ply the last wins.
        for (; next < changes.size() && changes[next].ply <= i; ++next) strength = changes[next].strength;
        if (record.before(i).sideToMove() == side) strengths[i] = strength;
    }
}

std::string strengthComment(Colour side, std::int32_t strength) {
    return std::string(side == White ? "White" : "Black") + " plays at \"" + std::string(strengthName(strength)) +
           "\" from here";
}

std::optional<std::pair<Colour, std::int32_t>> readStrengthComment(std::string_view text) {
    // The words alone, one blank between each.
    std::string words;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            if (!words.empty() && words.back() != ' ') words += ' ';
        } else {
            words += c;
        }
    }
    // The loop leaves at most one blank at the end, so one removal is enough.
    if (!words.empty() && words.back() == ' ') words.pop_back();
    for (const Colour side : {White, Black})
        for (std::int32_t s = 1; s <= 4; ++s)
            if (words == strengthComment(side, s)) return std::pair{side, s};
    return std::nullopt;
}

}  // namespace tarn
