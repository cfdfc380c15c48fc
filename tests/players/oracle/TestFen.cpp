/*
 * Reads FEN text into a Position and writes moves in coordinate form. The reader splits the text
 * into fields, clears the position and fills it field by field, giving up at the first malformed
 * one, and leaves the last word to the position's own consistency check. The position is changed
 * while reading, so after a false result its contents must not be used.
 */
#include "tests/players/oracle/TestFen.h"

#include <sstream>
#include <string>

namespace tarn::testfen {

bool readFen(std::string_view fen, Position& position, Colour& toMove) {
    std::istringstream in{std::string(fen)};
    std::string board, side, castling = "-", ep = "-";
    // Board and side are required; castling and en passant keep their "-" when the text ends
    // early.
    if (!(in >> board >> side)) return false;
    in >> castling >> ep;

    position.clear();
    position.castleRights = 0;
    int file = 0, rank = 7;
    for (char ch : board) {
        if (ch == '/') {
            if (file != 8) return false;
            --rank, file = 0;
        } else if (ch >= '1' && ch <= '8') {
            file += ch - '0';
        } else {
            // The order must match PieceKind, because the index found is cast to it: 'N' becomes
            // 'n', index 2, a white Knight.
            const std::string_view letters = "prnbqk";
            const char lower = static_cast<char>(ch | 0x20);
            const auto k = letters.find(lower);
            if (k == std::string_view::npos || file > 7 || rank < 0) return false;
            position.addPiece(*sharedPiece(ch == lower ? Black : White, static_cast<PieceKind>(k)), Square(file, rank));
            ++file;
        }
        if (file > 8) return false;
    }
    // Catches too few ranks or a short last one.
    if (rank != 0 || file != 8) return false;
    if (side != "w" && side != "b") return false;
    toMove = side == "w" ? White : Black;
    for (char ch : castling) {
        switch (ch) {
            // A right is stored as the home squares of king and rook, so "KQ" sets e1, h1 and a1.
            case 'K': position.castleRights |= bit(Square('e', 1)) | bit(Square('h', 1)); break;
            case 'Q': position.castleRights |= bit(Square('e', 1)) | bit(Square('a', 1)); break;
            case 'k': position.castleRights |= bit(Square('e', 8)) | bit(Square('h', 8)); break;
            case 'q': position.castleRights |= bit(Square('e', 8)) | bit(Square('a', 8)); break;
            case '-': break;
            default: return false;
        }
    }
    if (ep != "-") {
        if (ep.size() != 2 || ep[0] < 'a' || ep[0] > 'h' || (ep[1] != '3' && ep[1] != '6')) return false;
        position.enPassant = bit(Square(ep[0], ep[1] - '0'));
    }
    return position.isConsistent();
}

std::string moveName(const Move& move) {
    if (!move.squaresOnBoard()) return "none";
    // Zero-filled, so the text ends properly with or without a promotion letter.
    char text[6] = {move.from.fileLetter(), static_cast<char>('0' + move.from.rankNumber()), move.to.fileLetter(),
                    static_cast<char>('0' + move.to.rankNumber()), 0, 0};
    if (move.promotion >= Rook && move.promotion <= Queen) text[4] = "prnbqk"[move.promotion];
    return text;
}

}  // namespace tarn::testfen
