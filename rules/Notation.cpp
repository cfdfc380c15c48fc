// SAN writer and the lenient move reader. The reader never decides legality itself: it
// turns the text into a pattern (piece kind, target, whatever part of the origin is named,
// promotion) and picks the legal moves of the position that fit it, so anything it accepts
// is a move the generator would also play.
#include "rules/Notation.h"

#include <algorithm>
#include <vector>

namespace tarn {

namespace {

constexpr char sanLetters[] = "PRNBQK";  // in PieceKind order; the pawn's letter is never written

// Text from outside as it may appear in a one-line message: printable ASCII as it stands,
// other bytes as \xNN, and no more than a short move's worth.
std::string shown(std::string_view text) {
    constexpr std::size_t longest = 20;
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < longest; ++i) {
        const auto u = static_cast<unsigned char>(text[i]);
        if (u >= ' ' && u <= '~') {
            out += static_cast<char>(u);
        } else {
            constexpr char hex[] = "0123456789abcdef";
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 15];
        }
    }
    if (text.size() > longest) out += "...";
    return out;
}

bool isFile(char c) { return c >= 'a' && c <= 'h'; }
bool isRank(char c) { return c >= '1' && c <= '8'; }

// The kind named by a piece letter in either case (the pawn has none), or NoKind.
PieceKind kindOfLetter(char c) {
    switch (c | 0x20) {
        case 'r':
            return Rook;
        case 'n':
            return Knight;
        case 'b':
            return Bishop;
        case 'q':
            return Queen;
        case 'k':
            return King;
        default:
            return NoKind;
    }
}

// What a text says about a move; -1 where it says nothing.
struct Pattern {
    PieceKind kind = Pawn;
    int fromFile = -1, fromRank = -1;
    Square to;
    std::int32_t promotion = NoKind;  // the piece named, NoKind when none is
    int castle = 0;                   // +1 toward the h-file, -1 toward the a-file
};

bool fits(const Pattern& p, const Position& position, const Move& m) {
    const Piece* mover = position.pieceAt(m.from);
    if (!mover) return false;
    if (p.castle != 0) return mover->kind == King && m.fileDelta() == 2 * p.castle;
    if (mover->kind != p.kind || m.to != p.to) return false;
    if (p.fromFile >= 0 && m.from.file != p.fromFile) return false;
    if (p.fromRank >= 0 && m.from.rank != p.fromRank) return false;
    // A pawn named by no file advances straight; one that captures names its file.
    if (p.kind == Pawn && p.fromFile < 0 && m.from.file != m.to.file) return false;
    if (m.promotion == NoKind) return p.promotion == NoKind;
    return m.promotion == (p.promotion == NoKind ? Queen : p.promotion);
}

// Castling as "O-O", "0-0" or "o-o-o".
bool readCastling(std::string_view t, Pattern& p) {
    std::string s(t);
    for (char& c : s)
        if (c == '0' || c == 'o') c = 'O';
    if (s == "O-O" || s == "OO")
        p.castle = 1;
    else if (s == "O-O-O" || s == "OOO")
        p.castle = -1;
    else
        return false;
    return true;
}

// Coordinate form: "e2e4", "e2-e4", "e7e8q", "e7e8=Q".
bool readCoordinates(std::string_view t, Pattern& p) {
    std::size_t i = 0;
    if (t.size() < 4 || !isFile(t[0]) || !isRank(t[1])) return false;
    const Square from(t[0], t[1] - '0');
    i = 2;
    if (t[i] == '-' || t[i] == 'x') ++i;
    if (i + 2 > t.size() || !isFile(t[i]) || !isRank(t[i + 1])) return false;
    p.to = Square(t[i], t[i + 1] - '0');
    i += 2;
    if (i < t.size() && t[i] == '=') ++i;
    if (i < t.size()) {
        p.promotion = kindOfLetter(t[i]);
        if (p.promotion == NoKind || p.promotion == King) return false;
        ++i;
    }
    if (i != t.size()) return false;
    p.kind = NoKind;  // any piece: the squares alone name the move
    p.fromFile = from.file;
    p.fromRank = from.rank;
    return true;
}

// SAN after the piece letter (if any): origin file and/or rank, an optional capture mark,
// the target, an optional promotion with or without '='.
bool readSanBody(std::string_view t, Pattern& p) {
    // 1. Promotion, from the end: a piece letter after the target's rank.
    if (t.size() >= 3 && kindOfLetter(t.back()) != NoKind &&
        (isRank(t[t.size() - 2]) || t[t.size() - 2] == '=')) {
        p.promotion = kindOfLetter(t.back());
        t.remove_suffix(1);
        if (!t.empty() && t.back() == '=') t.remove_suffix(1);
        if (p.kind != Pawn || p.promotion == King) return false;
    }
    // 2. The target.
    if (t.size() < 2 || !isFile(t[t.size() - 2]) || !isRank(t.back())) return false;
    p.to = Square(t[t.size() - 2], t.back() - '0');
    t.remove_suffix(2);
    // 3. What is left: [file][rank][x|:|-].
    std::size_t i = 0;
    if (i < t.size() && isFile(t[i])) p.fromFile = t[i++] - 'a';
    if (i < t.size() && isRank(t[i])) p.fromRank = t[i++] - '1';
    if (i < t.size() && (t[i] == 'x' || t[i] == ':' || t[i] == '-')) ++i;
    return i == t.size();
}

// The moves of `moves` that fit the pattern.
std::vector<Move> matches(const Position& position, const MoveList& moves, const Pattern& p) {
    std::vector<Move> out;
    for (const Move& m : moves) {
        if (p.kind == NoKind) {  // coordinate form
            const bool promotes = m.promotion != NoKind;
            if (m.from.file == p.fromFile && m.from.rank == p.fromRank && m.to == p.to &&
                (!promotes || m.promotion == (p.promotion == NoKind ? Queen : p.promotion)) &&
                (promotes || p.promotion == NoKind))
                out.push_back(m);
        } else if (fits(p, position, m)) {
            out.push_back(m);
        }
    }
    return out;
}

std::string_view trimmed(std::string_view t) {
    while (!t.empty() &&
           (t.front() == ' ' || t.front() == '\t' || t.front() == '\n' || t.front() == '\r'))
        t.remove_prefix(1);
    while (!t.empty() &&
           (t.back() == ' ' || t.back() == '\t' || t.back() == '\n' || t.back() == '\r'))
        t.remove_suffix(1);
    return t;
}

// The move written without its check marks, annotation marks or an "e.p." note.
std::string_view bare(std::string_view t) {
    if (t.size() > 4 && t.substr(t.size() - 4) == "e.p.") t = trimmed(t.substr(0, t.size() - 4));
    while (!t.empty() && (t.back() == '+' || t.back() == '#' || t.back() == '!' || t.back() == '?'))
        t.remove_suffix(1);
    return t;
}

}  // namespace

std::string writeSan(const Position& position, Colour side, const Move& move) {
    const Piece* mover = position.pieceAt(move.from);
    if (!mover) return move.text();  // not a move of this position: say what it was
    std::string san;

    // 1. The move itself.
    if (mover->kind == King && move.fileDistance() == 2) {
        san = move.fileDelta() > 0 ? "O-O" : "O-O-O";
    } else {
        const bool captures =
            position.isOccupied(move.to) || (mover->kind == Pawn && move.fileDelta() != 0);
        if (mover->kind == Pawn) {
            if (captures) san += move.from.fileLetter();
        } else {
            san += sanLetters[mover->kind];
            // The origin's file if another piece of the kind reaches the target, else its
            // rank if that tells them apart, else both.
            bool rival = false, sameFile = false, sameRank = false;
            for (const Move& other : position.generateMoves(side)) {
                if (other.to != move.to || other.from == move.from) continue;
                const Piece* p = position.pieceAt(other.from);
                if (!p || p->kind != mover->kind) continue;
                rival = true;
                sameFile |= other.from.file == move.from.file;
                sameRank |= other.from.rank == move.from.rank;
            }
            if (rival && (!sameFile || sameRank)) san += move.from.fileLetter();
            if (rival && sameFile) san += static_cast<char>('0' + move.from.rankNumber());
        }
        if (captures) san += 'x';
        san += move.to.text();
        if (mover->kind == Pawn && (move.to.rankNumber() == 1 || move.to.rankNumber() == 8)) {
            // A move with no kind chosen is played as a queen (Position::applyMove).
            const bool chosen = move.promotion >= Rook && move.promotion <= Queen;
            san += '=';
            san += sanLetters[chosen ? move.promotion : Queen];
        }
    }

    // 2. Check and mate.
    Position after = position;
    after.applyMove(move);
    const Colour other = opponent(side);
    if (after.inCheck(other)) san += after.generateMoves(other, true).empty() ? '#' : '+';
    return san;
}

MoveReading readMove(const Position& position, Colour side, std::string_view text) {
    const std::string_view typed = trimmed(text);
    const std::string_view t = bare(typed);
    MoveReading reading;
    if (t.empty() || t.size() > 12) {
        reading.error = "not a move: " + (typed.empty() ? std::string("(nothing)") : shown(typed));
        reading.problem = MoveReading::NotAMove;
        if (!typed.empty()) reading.typed = shown(typed);
        return reading;
    }

    // 1. The ways the text may be read, in order: castling, coordinates, SAN. A lower-case
    // 'b' first names the b-file's pawn and only then a bishop.
    std::vector<Pattern> readings;
    Pattern p;
    if (readCastling(t, p)) {
        readings.push_back(p);
    } else if (readCoordinates(t, p)) {
        readings.push_back(p);
    } else {
        const PieceKind letter = kindOfLetter(t[0]);
        const bool upper = t[0] >= 'A' && t[0] <= 'Z';
        if (letter == NoKind || (t[0] == 'b' && !upper)) {
            Pattern pawn;
            if (readSanBody(t, pawn)) readings.push_back(pawn);
        }
        if (letter != NoKind) {
            Pattern piece;
            piece.kind = letter;
            if (readSanBody(t.substr(1), piece)) readings.push_back(piece);
        }
    }
    if (readings.empty()) {
        reading.error = "not a move: " + shown(typed);
        reading.problem = MoveReading::NotAMove;
        reading.typed = shown(typed);
        return reading;
    }

    // 2. The first reading that some legal move fits.
    const MoveList moves = position.generateMoves(side);
    for (const Pattern& candidate : readings) {
        const std::vector<Move> found = matches(position, moves, candidate);
        if (found.empty()) continue;
        if (found.size() == 1) {
            reading.move = found.front();
            return reading;
        }
        std::vector<std::string> names;
        for (const Move& m : found) names.push_back(writeSan(position, side, m));
        std::sort(names.begin(), names.end());
        reading.error = "ambiguous: " + shown(typed) + " — say ";
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (i > 0) reading.error += i + 1 == names.size() ? " or " : ", ";
            reading.error += names[i];
        }
        reading.problem = MoveReading::Ambiguous;
        reading.typed = shown(typed);
        reading.choices = std::move(names);
        return reading;
    }
    reading.error = "no legal move " + shown(typed);
    reading.problem = MoveReading::NoLegalMove;
    reading.typed = shown(typed);
    return reading;
}

}  // namespace tarn
