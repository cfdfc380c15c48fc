// The search benchmark's suite, also checked move for move against the reference search in
// the players tests: eight openings, ten middlegames and six endgames, as FEN.
#pragma once

#include <array>

namespace tarn {

// Holds the fixed list of positions that the search benchmark walks from first to last. An entry
// pairs a label, printed in the table, with the position text that readFen parses at start-up. The
// benchmark looks the label up again by index after parsing, so the order here is also the
// numbering of the table's rows.
struct BenchPosition {
    const char* kind;
    // Four fields: pieces, side to move, castling rights and en passant square. The two move
    // counters of a full FEN are left out.
    const char* fen;
};

// The size is written out, so it must change with the list: a 25th entry does not compile, while a
// missing one leaves a last element whose two pointers are null.
inline constexpr std::array<BenchPosition, 24> benchPositions{{
    {"opening", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -"},
    {"opening", "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3"},
    {"opening", "rnbqkbnr/pp2pppp/3p4/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -"},
    {"opening", "r1bqkbnr/1ppp1ppp/p1n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R w KQkq -"},
    {"opening", "rnbqkb1r/ppp2ppp/4pn2/3p4/2PP4/2N5/PP2PPPP/R1BQKBNR w KQkq -"},
    {"opening", "r1bqk1nr/pppp1ppp/2n5/2b1p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -"},
    {"opening", "rnbqk1nr/ppp2ppp/4p3/3p4/1b1PP3/2N5/PPP2PPP/R1BQKBNR w KQkq -"},
    {"opening", "rnbqk2r/ppp1ppbp/3p1np1/8/2PPP3/2N5/PP3PPP/R1BQKBNR w KQkq -"},
    {"middlegame", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -"},
    {"middlegame", "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R w KQ -"},
    {"middlegame", "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq -"},
    {"middlegame", "rnbq1k1r/pp1Pbppp/2p5/8/2B5/8/PPP1NnPP/RNBQK2R w KQ -"},
    {"middlegame", "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - -"},
    {"middlegame", "r2q1rk1/ppp2ppp/2np1n2/2b1p1B1/2B1P1b1/2NP1N2/PPP2PPP/R2Q1RK1 w - -"},
    {"middlegame", "2r2rk1/pp3ppp/2n1b3/q2p4/3P4/P1PB1N2/5PPP/R2Q1RK1 w - -"},
    {"middlegame", "r1b2rk1/2q1bppp/p2p1n2/np2p3/3PP3/5N1P/PPB2PP1/RNBQR1K1 w - -"},
    {"middlegame", "3r1rk1/p4ppp/1qp1b3/4n3/4P3/1BN2Q2/PPP3PP/3R1R1K w - -"},
    {"middlegame", "r4rk1/pp1n1ppp/2pbpq2/3p4/2PP4/2NBPN2/PPQ2PPP/R4RK1 b - -"},
    {"endgame", "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -"},
    {"endgame", "8/8/4k3/8/2K5/3P4/8/8 w - -"},
    {"endgame", "8/5pk1/6p1/7p/7P/6P1/5PK1/8 w - -"},
    {"endgame", "8/8/1p6/p1p1k3/P1P5/1P2K3/8/8 w - -"},
    {"endgame", "8/8/8/4k3/8/8/2Q5/4K3 w - -"},
    {"endgame", "8/8/4k3/8/8/2B5/r7/4K2R w K -"},
}};

}  // namespace tarn
