// The switches that tools and tests turn to compare the game's drawing with the plain frame,
// pixel for pixel and in time: one process-wide set, in one place. The game never changes
// them; each path reads its switch on the main thread as it draws.
#pragma once

namespace tarn {

struct RenderSwitches {
    bool keptBackground = true;  // the background put back from its kept layer (KeptLayer)
    bool keptScene = true;       // the scene put back from its kept layer while it is the same
    bool keptSquares = true;     // the board's squares coloured from their kept layer, not filtered
    bool panelCopy = true;       // the menu panel's picture from its kept layer (PictureCopy)
    bool constantBlend = true;   // that copy blended by a constant alpha
    bool partialPresent = true;  // frames drawn in part shown in part (PartialPresent)
};

// The one set; tests and tools assign to it, and put the defaults back with `= {}`.
RenderSwitches& renderSwitches();

}  // namespace tarn
