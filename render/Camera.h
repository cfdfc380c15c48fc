// How the scene is seen and lit, and how a pointer position becomes a board square.
// setupGL and resizeGL run on the main thread after every creation of the OpenGL context;
// applyCamera replaces the modelview matrix each frame; pickBoard runs on pointer motion and
// before acting on a click; beginOverlay/endOverlay bracket the 2D menu panel.
// Board coordinates: one unit per square, top face y = 0, files along +x, ranks along -z;
// square (f, r) covers x in [f, f + 1], z in [-(r + 1), -r].
#pragma once

#include <cmath>
#include <cstdint>

#include "rules/Square.h"

namespace tarn {

// The camera angles, the pointer and what the pointer is over. The application object holds
// one; input handling changes the angles and pointer, pickBoard fills the rest.
struct View {
    double yaw = 0;    // degrees about the vertical axis
    double pitch = 0;  // degrees added to the fixed 42 degree tilt, kept in [minPitch, maxPitch]
    std::int32_t pointerX = 0;  // window pixels, y counted from the top
    std::int32_t pointerY = 0;
    float boardPointX = 0;  // where the pointer's ray meets the plane y = 0
    float boardPointZ = 0;
    Square hoveredSquare;  // may lie off the board
};

// The board seen from 20 degrees above at the lowest, where its ranks are still told apart,
// to straight down at the highest.
inline constexpr double minPitch = -22;
inline constexpr double maxPitch = 48;

// Fixed state: smooth shading, depth test, colour material, two lights (only the first on),
// the specular material, normalisation of normals and back-face culling. Returns true.
bool setupGL();
// The tangent of half resizeGL's 30 degree field of view: the half-height of the view at one
// eye unit in front of the eye.
inline const double halfViewSlope = std::tan(15 * 3.14159265358979323846 / 180);

// Viewport and a 30 degree perspective for the window; a height of 0 counts as 1.
bool resizeGL(int width, int height);
// Replaces the modelview matrix with the game camera for the view's angles, framed by the
// viewport's WindowLayout (render/WindowLayout.h): centred in the part of the window beside
// the move list, and drawn smaller where the board with its frame and the tops of the kings on
// its end ranks would not fit that part at the view's tilt or would reach the list in the
// corner; elsewhere at full size.
void applyCamera(const View& view);
// The factor (at most 1) by which the board is shrunk for the view in a window of that aspect
// ratio (width over height) with no move list in it.
double boardFit(const View& view, double aspect);
// Draws a plane larger than the board into the depth buffer (clearing the back buffer first),
// reads the depth under the pointer and unprojects it into the board point and square.
void pickBoard(View& view);
// pickBoard's drawing alone: the buffers cleared and the board plane drawn far and wide with
// the view's camera, for a reader of its depth.
void drawPickingPlane(const View& view);
// Where board point (x, y, z) shows in the window for the view, in pixels from the top left.
// Replaces the modelview matrix with the camera.
void projectToWindow(const View& view, double x, double y, double z, double& windowX, double& windowY);
// The window as the unit square, origin bottom left; endOverlay restores the projection.
void beginOverlay();
void endOverlay();

// The square that contains board point (x, z): file floor(x), rank -ceil(z).
Square squareAt(float x, float z);
// Drag rotation: dx / viewport width of a full turn to yaw, dy / viewport height to pitch,
// pitch then clamped. The first form reads the viewport from OpenGL.
void rotateByDrag(View& view, int dx, int dy);
void rotateByDrag(View& view, int dx, int dy, float viewportWidth, float viewportHeight);

}  // namespace tarn
