// The board's coordinates, a-h and 1-8, on its frame: file letters beside the end squares of
// their files and rank numbers beside the side squares of their ranks, on every edge of the
// frame but the one farthest from the viewer (there the pieces would hide most of them), so
// whichever way the board is turned the near edge and both sides are marked. Each label faces
// the viewer (drawn upright in the plane of the screen at its place on the frame), so it reads
// the right way round from either side, at any turn and tilt of the board; its digits stand at
// least 10 pixels tall in any window, and a thin dark edge keeps it legible over a light piece.
//
// The frame calls drawBoardCoordinates on the main thread with the game camera applied, last
// in the scene, after the pieces and the background: the top of a tall piece on the rank
// nearer the viewer (a rook on a1) would otherwise hide the label of the rank behind it, and a
// label larger than the frame is narrow would lose its edges to the background. It needs the
// font registered.
#pragma once

namespace tarn {

// Where the label of file f (0..7) or rank r sits, in board coordinates: on the centre line
// of the frame's inner step, 0.1 outside the board's edge. `nearSide` picks the first
// (rank 1 for files, file a for ranks) or the second edge.
struct LabelPlace {
    double x = 0, z = 0;
};
LabelPlace fileLabelPlace(int file, bool nearSide);
LabelPlace rankLabelPlace(int rank, bool nearSide);

// Draws the labels with the current modelview matrix (the game camera), over whatever is
// there; the depth buffer is neither tested nor written.
void drawBoardCoordinates();

}  // namespace tarn
