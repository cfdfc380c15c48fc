// FEN reader and writer. Every field is checked before the position is built, so a
// malformed text can never make the reader index outside the board.
#include "rules/Fen.h"

#include <charconv>
#include <vector>

#include "rules/AttackTables.h"

namespace tarn {

namespace {

// The reader casts an index into this string to a PieceKind and the writer indexes it by kind, so
// reordering either one alone would silently swap pieces.
constexpr std::string_view pieceLetters = "prnbqk";  // in PieceKind order

// A character as it may appear in a one-line message.
std::string shown(char ch) {
    if (ch >= ' ' && ch <= '~') return std::string(1, ch);
    constexpr char hex[] = "0123456789abcdef";
    // Where char is signed, a byte above 0x7F is negative and would index hex out of range. As an
    // unsigned value, 0xE9 prints as \xe9 and a line break as \x0a.
    const auto u = static_cast<unsigned char>(ch);
    return std::string("\\x") + hex[u >> 4] + hex[u & 15];
}

std::string shown(std::string_view text) {
    std::string out;
    for (const char ch : text) out += shown(ch);
    return out;
}

// The fields are views into the caller's text, not copies, so they hold only as long as that text
// does. Runs of blanks count as one separator, and blanks at either end make no empty field.
std::vector<std::string_view> splitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        const std::size_t start = i;
        while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
        if (i > start) fields.push_back(text.substr(start, i - start));
    }
    return fields;
}

bool isCounter(std::string_view field) {
    unsigned value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Both tests are needed: from_chars stops quietly at the first character it can't use, so
    // "12x" succeeds with end short of the field's end. A minus sign, an empty field and a number
    // too large for unsigned fail through ec. The value itself is not kept.
    return ec == std::errc() && end == field.data() + field.size();
}

// Fills the board from the first field; returns an error message or "".
std::string readBoard(std::string_view board, Position& p) {
    // The text runs from rank 8 down to rank 1 and from the a-file to the h-file. file is the next
    // square to fill, and 8 means that the rank is full.
    int rank = 7, file = 0;
    for (const char ch : board) {
        if (ch == '/') {
            // A rank is checked when its slash arrives. The last one has no slash, so it is
            // checked after the loop.
            if (file != 8) return "rank " + std::to_string(rank + 1) + " does not have eight squares";
            if (--rank < 0) return "more than eight ranks";
            file = 0;
        } else if (ch >= '1' && ch <= '8') {
            file += ch - '0';
            if (file > 8) return "rank " + std::to_string(rank + 1) + " has more than eight squares";
        } else {
            // Setting bit 0x20 turns an upper-case ASCII letter into its lower-case form ('N' 0x4E
            // to 'n' 0x6E), so one look-up serves both colours. The colour is then taken from ch
            // itself.
            const char lower = static_cast<char>(ch | 0x20);
            const std::size_t kind = pieceLetters.find(lower);
            if (kind == std::string_view::npos || !((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')))
                return "unknown piece letter '" + shown(ch) + "'";
            // Must come before addPiece: after eight squares file is 8, and a ninth piece would be
            // put on a square off the board.
            if (file > 7) return "rank " + std::to_string(rank + 1) + " has more than eight squares";
            const Colour c = (ch >= 'A' && ch <= 'Z') ? White : Black;
            if (kind == Pawn && (rank == 0 || rank == 7)) return "pawn on the first or last rank";
            p.addPiece(*sharedPiece(c, static_cast<PieceKind>(kind)), Square(file, rank));
            ++file;
        }
    }
    if (rank != 0) return "fewer than eight ranks";
    if (file != 8) return "rank 1 does not have eight squares";
    for (const Colour c : {Black, White})
        if (p.kindCount[c][King] != 1)
            return std::string(c == White ? "White" : "Black") + " must have exactly one king";
    return "";
}

// Keeps a castling letter only where its king and rook stand on their home squares.
std::string readCastling(std::string_view field, Position& p) {
    p.castleRights = 0;
    if (field == "-") return "";
    std::string seen;
    for (const char ch : field) {
        if (std::string_view("KQkq").find(ch) == std::string_view::npos)
            return "bad castling letter '" + shown(ch) + "'";
        if (seen.find(ch) != std::string::npos) return "castling letter '" + shown(ch) + "' repeated";
        seen += ch;
        const Colour c = (ch == 'K' || ch == 'Q') ? White : Black;
        const int rank = c == White ? 0 : 7;
        const Square king(4, rank), rook(ch == 'K' || ch == 'k' ? 7 : 0, rank);
        // Pieces are compared by address, which relies on sharedPiece giving the same object for
        // the same colour and kind. A letter whose king or rook is elsewhere is dropped without an
        // error. A right is stored as the squares of both pieces, so K sets bits 4 and 7 and Q
        // sets bits 4 and 0.
        if (p.pieceAt(king) == sharedPiece(c, King) && p.pieceAt(rook) == sharedPiece(c, Rook))
            p.castleRights |= bit(king) | bit(rook);
    }
    return "";
}

// An en passant target must be the square just passed over by a pawn of the side that has
// moved: on the right rank, empty, with that pawn in front of it and its origin empty.
std::string readEnPassant(std::string_view field, Colour toMove, Position& p) {
    if (field == "-") return "";
    if (field.size() != 2 || field[0] < 'a' || field[0] > 'h' || field[1] < '1' || field[1] > '8')
        return "bad en passant square '" + shown(field) + "'";
    const Square target(field[0], field[1] - '0');
    const Colour mover = opponent(toMove);
    // For "e3" with Black to move, the mover is White, the pawn must stand on e4 and its origin e2
    // must be empty. Fixing the rank first also keeps both neighbouring squares on the board.
    if (target.rank != (mover == White ? 2 : 5)) return "en passant square on the wrong rank";
    const Square pawn = mover == White ? target.north() : target.south();
    const Square origin = mover == White ? target.south() : target.north();
    if (p.isOccupied(target) || p.isOccupied(origin) || p.pieceAt(pawn) != sharedPiece(mover, Pawn))
        return "en passant square without a pawn that has just advanced two squares";
    p.enPassant = bit(target);
    return "";
}

}  // namespace

FenResult readFen(std::string_view text) {
    FenResult r;
    // The result returned on failure may hold a partly filled position, so error has to be looked
    // at before position is used.
    auto fail = [&r](std::string message) {
        r.error = "bad FEN: " + std::move(message);
        return r;
    };
    // A king on a1 bears on three squares, so this entry is 0 only while buildAttackTables() has
    // not run.
    if (kingTargets[0] == 0) return fail("attack tables not built");
    const std::vector<std::string_view> fields = splitFields(text);
    if (fields.size() < 4 || fields.size() > 6) return fail("expected 4 to 6 fields");

    // The order of the fields matters from here on: the castling and en passant checks look at the
    // pieces just placed, and en passant also needs the side to move.
    if (std::string e = readBoard(fields[0], r.position); !e.empty()) return fail(e);

    if (fields[1] == "w") {
        r.toMove = White;
    } else if (fields[1] == "b") {
        r.toMove = Black;
    } else {
        return fail("side to move must be w or b");
    }

    if (std::string e = readCastling(fields[2], r.position); !e.empty()) return fail(e);
    if (std::string e = readEnPassant(fields[3], r.toMove, r.position); !e.empty()) return fail(e);
    // The two counters may be left out, and when present they are only checked, not returned.
    for (std::size_t i = 4; i < fields.size(); ++i)
        if (!isCounter(fields[i])) return fail("move counters must be numbers");

    // Such a position can't arise in play, since it would let the side to move capture the king.
    if (r.position.inCheck(opponent(r.toMove))) return fail("the side that has just moved is in check");
    return r;
}

std::string writeFen(const Position& p, Colour toMove, std::int32_t halfMoveClock, std::int32_t fullMoveNumber) {
    std::string out;
    for (int rank = 7; rank >= 0; --rank) {
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            const Piece* piece = p.pieceAt(Square(file, rank));
            if (!piece) {
                ++empty;
                continue;
            }
            // A run of empty squares is written out before the piece that ends it, so a lone black
            // pawn on the d-file gives "3p4". The run that reaches the h-file is written after the
            // loop.
            if (empty) out += static_cast<char>('0' + empty), empty = 0;
            const char letter = pieceLetters[piece->kind];
            out += piece->colour == White ? static_cast<char>(letter - 'a' + 'A') : letter;
        }
        if (empty) out += static_cast<char>('0' + empty);
        if (rank) out += '/';
    }
    out += toMove == White ? " w " : " b ";
    std::string castling;
    // A right counts only when both its king's and its rook's squares are in the set. The king's
    // square alone proves nothing, as both of a side's rights share it. Squares 4, 7 and 0 are e1,
    // h1 and a1; 60, 63 and 56 are e8, h8 and a8.
    auto holds = [&p](int a, int b) { return hasSquare(p.castleRights, Square(a)) && hasSquare(p.castleRights, Square(b)); };
    if (holds(4, 7)) castling += 'K';
    if (holds(4, 0)) castling += 'Q';
    if (holds(60, 63)) castling += 'k';
    if (holds(60, 56)) castling += 'q';
    out += castling.empty() ? "-" : castling;
    // Only the rank that the opponent's pawns pass over is kept: rank 6 with White to move, rank 3
    // with Black. This matches the rank that readEnPassant asks for, so a target on the other rank
    // is not written.
    const Bitboard targets = p.enPassant & (toMove == White ? rankMask(Square(0, 5)) : rankMask(Square(0, 2)));
    out += ' ';
    out += targets ? Square(std::countr_zero(targets)).text() : "-";
    out += ' ' + std::to_string(halfMoveClock) + ' ' + std::to_string(fullMoveNumber);
    return out;
}

}  // namespace tarn
