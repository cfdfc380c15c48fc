// The application made with window parts that the test keeps a reference to: newApp() makes
// ChessApp's one instance with parts of its own making, and windowParts() reaches them (the
// camera, the menus, the board input, the promotion row, the move list, the renderer) until
// ChessApp::destroyInstance.
#pragma once

#include "app/ChessApp.h"
#include "app/WindowParts.h"

#include <cassert>
#include <memory>

namespace tarn::test {

inline WindowParts*& heldWindowParts() {
    static WindowParts* parts = nullptr;
    return parts;
}

inline ChessApp& newApp() {
    auto parts = std::make_unique<WindowParts>();
    heldWindowParts() = parts.get();
    return ChessApp::instance(std::move(parts));
}

inline WindowParts& windowParts() {
    assert(heldWindowParts());
    return *heldWindowParts();
}

}  // namespace tarn::test
