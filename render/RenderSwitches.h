// The switches that tools and tests turn to compare the game's drawing paths with the plain
// ones they replace, pixel for pixel and in time: one process-wide set, in one place. The
// game never changes them; each path reads its switch on the main thread as it draws.
#pragma once

namespace tarn {

struct RenderSwitches {
    bool backgroundCopy = true;       // the background put back from its copy (BackgroundCache)
    bool squaresCopy = true;          // the board's squares from their copy while the camera stays (GraniteTheme)
    bool batchedBoard = false;        // the squares grouped by picture instead of square by square (a trial)
    bool mirrorOutlineMasked = true;  // the mirror's outline marked with the colour masked (Scene.h)
    bool stillLayers = true;          // the mirror image and the shadows' outline from their copies (StillLayers)
    bool underlay = true;             // the board's base and the background in the mirror image's copy
    bool panelCopy = true;            // the menu panel's picture from its copy (PictureCopy)
    bool constantBlend = true;        // that copy blended by a constant alpha
    bool blit = true;                 // colour copies put back by a blit rather than a quad (WindowCopy)
    bool partialPresent = true;       // frames drawn in part shown in part (PartialPresent)
};

// The one set; tests and tools assign to it, and put the defaults back with `= {}`.
RenderSwitches& renderSwitches();

}  // namespace tarn
