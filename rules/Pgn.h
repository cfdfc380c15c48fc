// Games in Portable Game Notation. The writer gives the export format: the Seven Tag Roster
// in its order, SetUp and FEN for a game from a position, the other tags, a blank line, the
// moves in SAN on lines of at most 80 characters, an optional closing comment and the result.
// The reader takes what other programs write (comments, variations, NAGs, annotation marks,
// move numbers in any form) and reads every move through the lenient move reader. It is
// bounded and answers anything it cannot take with a one-line message, never a crash.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rules/ChessClock.h"
#include "rules/GameRecord.h"
#include "rules/Move.h"
#include "rules/Position.h"
#include "rules/Types.h"

namespace tarn {

struct PgnTag {
    std::string name;
    std::string value;
    bool operator==(const PgnTag&) const = default;
};

// A brace comment in the movetext and where it stands: after `ply` moves (0 before the first).
struct PgnComment {
    std::size_t ply = 0;
    std::string text;
    bool operator==(const PgnComment&) const = default;
};

// An annotation glyph ($2 for "?") after the move of index `move`.
struct PgnNag {
    std::size_t move = 0;
    int nag = 0;
    bool operator==(const PgnNag&) const = default;
};

// A line of play instead of the move of index `move`, from the position before it.
struct PgnVariation {
    std::size_t move = 0;
    std::vector<Move> moves;
};

// What the writer puts around the moves. Result, SetUp and FEN come from the record; the
// roster's other tags default to "?" as the standard asks for unknown values.
struct PgnHeader {
    std::string event = "?";
    std::string site = "?";
    std::string date = "????.??.??";
    std::string round = "?";
    std::string white = "?";
    std::string black = "?";
    std::vector<PgnTag> extra;  // after the roster, in this order
    // Written in braces where each stands, sorted by ply; one after the last move comes before
    // the closing comment.
    std::vector<PgnComment> moveComments;
    std::string comment;        // written after the last move, in braces; none when empty
    // After a move: its glyphs, then the comments that follow it, then its variations.
    std::vector<PgnNag> nags;                // sorted by move
    std::vector<PgnVariation> variations;    // sorted by move
    std::string result;                      // the result token; empty: the record's own

    // The field of the Seven Tag Roster named `name` (Event, Site, Date, Round, White, Black),
    // or null for any other tag (Result is the record's own).
    std::string* rosterField(std::string_view name);
};

// One game in export format, ending with a blank line.
std::string writePgn(const GameRecord& record, const PgnHeader& header);

struct PgnGame {
    std::vector<PgnTag> tags;
    bool fromPosition = false;  // a FEN tag gave the start
    Position start;
    Colour startSide = White;
    std::int32_t halfMoveClock = 0;
    std::int32_t fullMoveNumber = 1;
    std::vector<Move> moves;
    std::string result = "*";  // the result token at the end of the moves
    // The brace comments between the moves (not those inside variations), in order, each with
    // its blanks and line breaks as written. A [%clk H:MM:SS] command after a move is taken
    // out of its comment into `clocks` (a comment that held nothing else is dropped).
    std::vector<PgnComment> comments;
    // The variations between the moves (not those nested in them), each as the text inside its
    // parentheses, after `ply` moves: it stands for the move of index ply - 1.
    std::vector<PgnComment> variations;
    // The glyphs between the moves (not those in variations), each with the move it follows.
    std::vector<PgnNag> nags;
    // The mover's time left after each move, where a %clk command gave it; as long as `moves`.
    std::vector<std::optional<Millis>> clocks;

    // The value of the first tag of that name, or "".
    std::string tag(std::string_view name) const;
    // The record of this game: set up from its start, with its moves played, its time control
    // (a TimeControl tag of the forms readPgnTimeControl takes) and its moves' clocks; a game
    // whose Termination is "time forfeit", and whose result the flag rule gives, lost on time.
    GameRecord record() const;
};

struct PgnReading {
    std::vector<PgnGame> games;
    std::string error;  // "line 12: no legal move Nxe5 (game 1, move 5)"; empty when read
    bool ok() const { return error.empty(); }
};

// The reader's limits: larger texts and longer games are refused, not read.
inline constexpr std::size_t pgnMaxBytes = 16u << 20;
inline constexpr std::size_t pgnMaxPlies = 12000;
inline constexpr std::size_t pgnMaxTags = 200;

// A game with no moves from the position of a FEN text with its counters; false, with the
// FEN reader's message, if the text is no position.
bool pgnGameFromFen(std::string_view fen, PgnGame& game, std::string& error);

// Reads every game of the text; the first fault ends the reading with its message.
PgnReading readPgn(std::string_view text);

}  // namespace tarn
