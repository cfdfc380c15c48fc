// The board and the piece set a window test hands to the application, kept in sight: the
// test watches the held piece, the lifts and the slides through their own interfaces. Each
// new one replaces the one watched before; it lives as long as the application that took it.
#pragma once

#include "render/BasicSet.h"
#include "render/GraniteTheme.h"

#include <memory>

namespace tarn::test {

inline BasicSet*& watchedPieces() {
    static BasicSet* pieces = nullptr;
    return pieces;
}
inline GraniteTheme*& watchedBoard() {
    static GraniteTheme* board = nullptr;
    return board;
}
inline std::unique_ptr<BasicSet> newWatchedPieces() {
    auto pieces = std::make_unique<BasicSet>();
    watchedPieces() = pieces.get();
    return pieces;
}
inline std::unique_ptr<GraniteTheme> newWatchedBoard() {
    auto board = std::make_unique<GraniteTheme>();
    watchedBoard() = board.get();
    return board;
}

}  // namespace tarn::test
