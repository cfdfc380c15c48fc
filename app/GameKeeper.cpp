// The unfinished game and the archive of games.
#include "app/GameKeeper.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <sys/stat.h>

#include "app/Settings.h"
#include "platform/SafeFile.h"
#include "platform/XdgPaths.h"
#include "players/ComputerPlayer.h"
#include "players/EnginePlayer.h"

namespace tarn {

namespace {

constexpr const char* whiteKindTag = "TarnWhitePlayer";
constexpr const char* blackKindTag = "TarnBlackPlayer";
constexpr const char* whiteStrengthTag = "TarnWhiteStrength";
constexpr const char* blackStrengthTag = "TarnBlackStrength";

std::string inFolder(const std::string& folder, const char* name) {
    return folder.empty() ? std::string(name) : folder + "/" + name;
}

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[48];
    std::snprintf(text, sizeof text, "%04d.%02d.%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

bool isComputer(const SideKind& side) { return side.kind == "Computer" || side.kind == "Engine"; }

// "Human", "Computer (Expert)", "Stockfish 15.1 (Expert)".
std::string displayName(const SideKind& side) {
    if (!isComputer(side)) return "Human";
    const std::int32_t s = side.strength >= 1 && side.strength <= 4 ? side.strength : 2;
    std::string name = side.kind == "Engine" ? (side.name.empty() ? "Engine" : side.name) : "Computer";
    name += " (";
    name += strengthNames[s - 1];
    name += ')';
    return name;
}

bool exists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

// A name beside `path` that is free: path.damaged, else path.damaged-2, -3, ...
std::string asideName(const std::string& path) {
    std::string name = path + ".damaged";
    for (int i = 2; exists(name) && i < 1000; ++i) name = path + ".damaged-" + std::to_string(i);
    return name;
}

// A side's kind and strength from the record's tags; false if they are there but wrong.
bool sideFromTags(const PgnGame& game, const char* kindTag, const char* strengthTag, SideKind& side,
                  std::string& problem) {
    const std::string kind = game.tag(kindTag);
    if (kind != "Human" && kind != "Computer" && kind != "Engine") {
        problem = std::string("tag ") + kindTag + " is \"" + kind + "\", not Human, Computer or Engine";
        return false;
    }
    side.kind = kind;
    if (isComputer(side)) {
        const std::string s = game.tag(strengthTag);
        if (s.size() != 1 || s[0] < '1' || s[0] > '4') {
            problem = std::string("tag ") + strengthTag + " is \"" + s + "\", not 1 to 4";
            return false;
        }
        side.strength = s[0] - '0';
    }
    return true;
}

// A side's strength changes from the comments that mark them, in order.
void changesFromComments(const PgnGame& game, Colour colour, SideKind& side) {
    for (const PgnComment& comment : game.comments)
        if (const auto change = readStrengthComment(comment.text); change && change->first == colour)
            side.changes.push_back({comment.ply, change->second});
}

}  // namespace

SideKind sideKindOf(const ChessPlayer& player) {
    SideKind side;
    if (const auto* computer = dynamic_cast<const ComputerPlayer*>(&player)) {
        side.kind = "Computer";
        side.strength = computer->depth();
    }
    if (const auto* engine = dynamic_cast<const EnginePlayer*>(&player)) {
        side.kind = "Engine";
        side.name = engine->engineName();
    }
    return side;
}

SideKind sideKindOf(const Match& match, Colour colour) {
    SideKind side = sideKindOf(colour == White ? match.whitePlayer() : match.blackPlayer());
    if (!isComputer(side)) return side;
    StrengthHistory history = strengthHistory(match, colour);
    side.strength = history.first;
    side.changes = std::move(history.changes);
    return side;
}

GameKeeper::GameKeeper()
    : GameKeeper(inFolder(dataFolder(), "games.pgn"), inFolder(stateFolder(), "unfinished.pgn")) {}

GameKeeper::GameKeeper(std::string archivePath, std::string unfinishedPath)
    : archivePath_(std::move(archivePath)), unfinishedPath_(std::move(unfinishedPath)) {}

void GameKeeper::gameStarted() {
    date_ = today();
    archived_ = false;
}

std::string GameKeeper::pgnOf(const GameRecord& record, const SideKind& white, const SideKind& black,
                              bool left) const {
    PgnHeader header{"Casual game", "?", date_, "-", displayName(white), displayName(black), {}, {}, {}};
    std::string ending = record.termination();
    if (ending.empty() && left) ending = "abandoned";
    if (!ending.empty()) header.extra.push_back({"Termination", ending});
    header.extra.push_back({whiteKindTag, white.kind});
    if (isComputer(white)) header.extra.push_back({whiteStrengthTag, std::to_string(white.strength)});
    header.extra.push_back({blackKindTag, black.kind});
    if (isComputer(black)) header.extra.push_back({blackStrengthTag, std::to_string(black.strength)});
    // A change that no move was played at yet is kept only with a game that goes on.
    const bool goesOn = !record.isOver() && !left;
    for (const auto& [colour, side] : {std::pair{White, &white}, std::pair{Black, &black}})
        for (const StrengthChange& change : side->changes)
            if (change.ply < record.moves().size() || (goesOn && change.ply == record.moves().size()))
                header.moveComments.push_back({change.ply, strengthComment(colour, change.strength)});
    std::stable_sort(header.moveComments.begin(), header.moveComments.end(),
                     [](const PgnComment& a, const PgnComment& b) { return a.ply < b.ply; });
    header.comment = ending;
    return writePgn(record, header);
}

void GameKeeper::archive(const GameRecord& record, const SideKind& white, const SideKind& black, bool left) {
    if (archived_) return;
    std::string contents, error;
    // The games already kept are copied into the new file whole; one that cannot be read is
    // never replaced.
    if (readWholeFile(archivePath_, std::size_t(1) << 30, contents, error) == ReadResult::Failed) {
        std::fprintf(stderr, "Game not archived: %s\n", error.c_str());
        return;
    }
    if (!contents.empty() && contents.back() != '\n') contents += '\n';
    if (!contents.empty() && contents.size() >= 2 && contents.substr(contents.size() - 2) != "\n\n") contents += '\n';
    contents += pgnOf(record, white, black, left);
    if (!writeFileSafely(archivePath_, contents, error)) {
        std::fprintf(stderr, "Game not archived: %s\n", error.c_str());
        return;
    }
    archived_ = true;
}

void GameKeeper::removeUnfinished() {
    if (std::remove(unfinishedPath_.c_str()) != 0 && exists(unfinishedPath_))
        std::fprintf(stderr, "Cannot remove %s\n", unfinishedPath_.c_str());
}

void GameKeeper::update(const GameRecord& record, const SideKind& white, const SideKind& black) {
    if (record.isOver()) {
        archive(record, white, black, false);
        // Kept until the archive has the game, so that a failure loses nothing.
        if (archived_) removeUnfinished();
        return;
    }
    archived_ = false;  // reopened by a take back: it will be filed again when it ends
    // A game from the initial position without a move yet has nothing to keep.
    if (record.moves().empty() && !record.fromPosition()) {
        removeUnfinished();
        return;
    }
    std::string error;
    if (!writeFileSafely(unfinishedPath_, pgnOf(record, white, black, false), error))
        std::fprintf(stderr, "Game in progress not saved: %s\n", error.c_str());
}

void GameKeeper::leave(const GameRecord& record, const SideKind& white, const SideKind& black) {
    if (!record.moves().empty()) archive(record, white, black, true);
    removeUnfinished();
}

GameKeeper::Restored GameKeeper::restore() {
    Restored restored;
    std::string text, error;
    const ReadResult read = readWholeFile(unfinishedPath_, pgnMaxBytes, text, error);
    if (read == ReadResult::Missing) return restored;
    std::string problem;
    PgnReading reading;
    if (read == ReadResult::Failed) {
        problem = error;
    } else {
        reading = readPgn(text);
        if (!reading.ok())
            problem = reading.error;
        else if (reading.games.size() != 1)
            problem = "it holds " + std::to_string(reading.games.size()) + " games, not one";
        else if (reading.games[0].result != "*")
            problem = "its game is over (" + reading.games[0].result + ")";
        else if (!sideFromTags(reading.games[0], whiteKindTag, whiteStrengthTag, restored.white, problem) ||
                 !sideFromTags(reading.games[0], blackKindTag, blackStrengthTag, restored.black, problem)) {
        }
    }
    if (problem.empty()) {
        if (isComputer(restored.white)) changesFromComments(reading.games[0], White, restored.white);
        if (isComputer(restored.black)) changesFromComments(reading.games[0], Black, restored.black);
        restored.game = std::move(reading.games[0]);
        date_ = restored.game->tag("Date");
        if (date_.empty()) date_ = "????.??.??";
        archived_ = false;
        return restored;
    }
    const std::string aside = asideName(unfinishedPath_);
    if (std::rename(unfinishedPath_.c_str(), aside.c_str()) == 0)
        restored.message = "Unfinished game " + unfinishedPath_ + " is damaged: " + problem + "; kept as " + aside +
                           "; a new game starts";
    else
        restored.message = "Unfinished game " + unfinishedPath_ + " is damaged: " + problem +
                           " (and could not be renamed); a new game starts";
    return restored;
}

}  // namespace tarn
