// The codes carried by SDL user events (type SDL_USEREVENT, value in `code`). The menus,
// the think thread and the main loop signal each other only through these; `data1` is
// used by MoveReady (the player that chose), HintReady and DrawAnswered (their searches'
// serials) alone, and `data2` is always null.
#pragma once

namespace tarn {

enum UserEvent : int {
    MoveReady = 0,
    ApplyResolution = 1,
    MenuBack = 2,
    SetBlackDifficulty = 3,
    SetBlackPlayer = 4,
    ToggleFullscreen = 5,
    ToggleHistoryArrows = 6,
    QuitGame = 7,
    ToggleReflections = 8,
    ToggleShadows = 9,
    StartNewGame = 10,
    SetWhiteDifficulty = 11,
    SetWhitePlayer = 12,
    SelectResolution = 13,  // 13 + index into the resolution table, up to 20
    ToggleSounds = 21,
    TakeBackMove = 22,  // "Take Back Move" in the main menu and in "Game Over"
    Resign = 23,        // "Resign" in the main menu
    ShowHint = 30,         // "Hint" in the main menu and the ? key: the computer's choice as an arrow
    ToggleMoveHints = 31,  // the glow on a held piece's legal targets
    HintReady = 32,        // a hint search has ended; data1 carries its serial
    ToggleMoveList = 38,
    ToggleCoordinates = 39,
    RepeatGame = 40,         // "Repeat Game" in "Game Over": a new game from where the last began
    QuitConfirmed = 50,    // "Quit" in the question asked before quitting a game in progress
    ResignConfirmed = 51,  // "Resign" in the question asked before resigning
    SetTimeControl = 60,   // "Time" in "New Game": the clock of the games started from there
    OfferDraw = 61,        // "Offer Draw" in the main menu
    DrawAnswered = 62,     // the computer has weighed a draw offer; data1 carries its serial
    DrawAccepted = 63,     // "Accept Draw" in the question put to the other person
    DrawDeclined = 64,     // "Decline" in that question
    PauseGame = 65,        // "Pause" in the main menu while two computers play
    ResumeGame = 66,       // "Resume" there while their game is paused
};

inline constexpr int resolutionCodeCount = 8;

constexpr int selectResolutionCode(int index) { return SelectResolution + index; }
constexpr bool isSelectResolution(int code) {
    return code >= SelectResolution && code < SelectResolution + resolutionCodeCount;
}

// Posts a user event from any thread. SDL's queue holds at most 128 events; when it is
// full this waits for the main loop to drain it (up to two seconds) rather than drop the
// event. False, with a line on standard error, if the event could not be posted.
bool postUserEvent(int code, void* data1 = nullptr);

}  // namespace tarn
