// Keeps every game on disk so that none is lost: the game in progress as a one-game PGN in
// the state folder (unfinished.pgn), rewritten after every move and take back, and each game
// that ends, is resigned or is left for another appended to the archive in the data folder
// (games.pgn). Both files are replaced whole and safely (platform/SafeFile.h). A file that
// cannot be written costs a line on standard error and nothing else: play goes on.
// At start-up restore() brings the unfinished game back, or sets a damaged record aside.
//
// Several copies of the game may run with the same folders. Each holds a lock on the
// unfinished record it keeps (platform/FileLock.h, gone with its process): the first copy
// unfinished.pgn, a second unfinished-2.pgn, and so on, so that no copy takes over a game
// another is playing, and a later start resumes any record that no running copy holds (with
// several, the one left longest: each comes back in turn).
// games.pgn is changed only under a lock of its own, read and replaced whole within it.
// Every game carries an identity of its own (the tag TarnGameId), so that it is filed once:
// a game that was filed, reopened by a take back and filed again replaces its earlier entry.
// Main thread only.
#pragma once

#include <optional>
#include <string>

#include "app/Match.h"
#include "app/StrengthHistory.h"
#include "platform/FileLock.h"
#include "rules/Pgn.h"

namespace tarn {

// Who plays a side, as the records name it: "Human", or "Computer" or "Engine" with a
// strength 1-4 (the one it played its first move at) and the changes of strength during the game.
struct SideKind {
    std::string kind = "Human";
    std::int32_t strength = 2;
    std::string name;  // an engine's own name ("Stockfish 15.1"); empty if not known
    std::vector<StrengthChange> changes;
    // The strength it plays at now: after the last change.
    std::int32_t current() const { return changes.empty() ? strength : changes.back().strength; }
};

// "Human", "Computer" or "Engine" (with its name), and the strength now, of a player.
SideKind sideKindOf(const ChessPlayer& player);
// The side of the match, with the strengths it played its moves at.
SideKind sideKindOf(const Match& match, Colour side);

class GameKeeper {
public:
    // The files in the XDG folders.
    GameKeeper();
    GameKeeper(std::string archivePath, std::string unfinishedPath);

    // A new game begins today (its Date tag), with an identity of its own.
    void gameStarted();
    // A game from a file (or a position) goes on: its tags are kept, ours added to them, and
    // so is its identity if it has one of ours; a game that is over as it comes is not filed
    // again unless it changes.
    void continueGame(const PgnGame& game);
    // After a move or a take back: the game in progress is rewritten, or, once it is over, it
    // goes to the archive and the unfinished record is removed.
    void update(const GameRecord& record, const SideKind& white, const SideKind& black);
    void update(const Match& match) { update(match.record(), sideKindOf(match, White), sideKindOf(match, Black)); }
    // The game is left for another one: a game with moves that is not over goes to the
    // archive as abandoned ("*"); the unfinished record is removed. One that cannot be filed
    // stays in its record for a later start, and the next game is kept in another.
    void leave(const GameRecord& record, const SideKind& white, const SideKind& black);
    void leave(const Match& match) { leave(match.record(), sideKindOf(match, White), sideKindOf(match, Black)); }

    struct Restored {
        std::optional<PgnGame> game;  // the game to continue
        SideKind white, black;        // its players, from its own tags
        std::string message;          // what was wrong with a damaged record; empty if nothing
        std::string otherCopy;        // that another copy holds unfinished.pgn; empty if none
    };
    // Claims the unfinished record of this copy: one whose lock no running copy holds, one
    // with a game in it (the one left longest) before an empty one. Then the game in it, if there is one. A
    // record that cannot be read, or that holds anything but one game in progress, is renamed
    // beside itself (never deleted) and named in the message.
    Restored restore();

    // The game as PGN: the roster (Event "Casual game", Date, Round "-", the players, or the
    // continued game's own), the continued game's other tags, the opening's ECO code and names
    // (app/Openings.h; unless the continued game named its own), a Termination tag and closing
    // comment naming the ending (`left` gives "abandoned"), the players' kinds and strengths
    // and the game's identity in tags of our own, and a comment where a strength changed
    // (one that no move was played at yet only while the game goes on).
    std::string pgnOf(const GameRecord& record, const SideKind& white, const SideKind& black, bool left) const;

    const std::string& archivePath() const { return archivePath_; }
    const std::string& unfinishedPath() const { return unfinishedPath_; }

private:
    void archive(const GameRecord& record, const SideKind& white, const SideKind& black, bool left);
    void removeUnfinished();
    void claimRecord(Restored& restored);
    void keepTagsOf(const PgnGame& game);
    void addKeptTags(PgnHeader& header) const;

    std::string archivePath_;
    std::string unfinishedPath_;
    std::string firstRecordPath_;  // unfinished.pgn, whose name the other records are made from
    std::string date_ = "????.??.??";
    bool archived_ = false;  // this game (as it stands) is in the archive already
    std::string gameId_;
    std::vector<PgnTag> keptTags_;  // the continued game's, less those written anew
    bool keptOpening_ = false;      // keptTags_ name the opening: the keeper names none
    FileLock recordLock_;           // held while this copy keeps unfinishedPath_
};

}  // namespace tarn
