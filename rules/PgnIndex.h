// A quick index of a file of games (games.pgn), for a list of kept games: each game's date,
// players, result, number of moves and opening, and where its text lies, newest first. It
// reads only the tags and counts the moves' words, checking no move: a long file is indexed
// in a fraction of the time the full reader takes, and a game is read in full (readPgn on its
// own text) only when it is opened. Bounded like the reader; a damaged stretch of text costs
// the entry of its game, never the rest.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tarn {

struct PgnIndexEntry {
    std::size_t offset = 0, length = 0;  // the game's text: its first tag to the next game's
    std::string date;                    // "2027.01.04", as the Date tag gives it
    std::string white, black, result;
    std::size_t plies = 0;               // the moves of its main line, each side's counted
    std::string eco;                     // "C20", or "" when the game names none
    std::string opening;                 // "Ruy Lopez, Berlin defence": Opening, Variation, SubVariation
    std::size_t fileOrder = 0;           // 0 for the first game of the text
    // Moves as a game's record counts them: one for each White move, and a Black one alone.
    std::size_t moves() const { return (plies + 1) / 2; }
};

// The games of the text, newest first: by their Date tags (a date with unknown parts, "?",
// after every known one), and of one date the later in the file first.
std::vector<PgnIndexEntry> indexPgn(std::string_view text);

}  // namespace tarn
