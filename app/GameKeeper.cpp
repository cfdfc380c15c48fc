// The unfinished game and the archive of games.
#include "app/GameKeeper.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Openings.h"
#include "app/Settings.h"
#include "platform/SafeFile.h"
#include "platform/XdgPaths.h"

namespace tarn {

namespace {

constexpr const char* whiteKindTag = "TarnWhitePlayer";
constexpr const char* blackKindTag = "TarnBlackPlayer";
constexpr const char* whiteStrengthTag = "TarnWhiteStrength";
constexpr const char* blackStrengthTag = "TarnBlackStrength";
constexpr const char* gameIdTag = "TarnGameId";
// Set when White and Black are the continued game's names, not ours.
constexpr const char* keptNamesTag = "TarnKeptNames";

constexpr int maxRecords = 64;      // unfinished.pgn, unfinished-2.pgn ... unfinished-64.pgn
constexpr double archiveWait = 10;  // seconds for another copy to finish its write to games.pgn

// An empty folder gives the bare name, a path relative to the working directory, where "/" + name
// would point at the root.
std::string inFolder(const std::string& folder, const char* name) {
    return folder.empty() ? std::string(name) : folder + "/" + name;
}

std::string today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The widths in the format are minimums: three ints of up to 11 characters, two dots and the
    // terminator need 36 bytes at most.
    char text[48];
    // tm_year counts from 1900 and tm_mon from 0, so 124, 2, 5 prints as "2024.03.05".
    std::snprintf(text, sizeof text, "%04d.%02d.%02d", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return text;
}

bool isComputer(const SideKind& side) { return side.kind == "Computer" || side.kind == "Engine"; }

// "Human", "Computer (Expert)", "Stockfish 15.1 (Expert)".
std::string displayName(const SideKind& side) {
    if (!isComputer(side)) return "Human";
    std::string name = side.kind == "Engine" ? (side.name.empty() ? "Engine" : side.name) : "Computer";
    name += " (";
    name += strengthName(side.strength);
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
    // With .damaged and .damaged-2 both taken, i = 2 gives a name that exists and i = 3 gives
    // .damaged-3, where the loop ends.
    for (int i = 2; exists(name) && i < 1000; ++i) name = path + ".damaged-" + std::to_string(i);
    return name;
}

// The unfinished record of copy n: unfinished.pgn for the first, unfinished-n.pgn after it.
std::string recordPath(const std::string& first, int n) {
    if (n == 1) return first;
    const std::size_t dot = first.rfind('.');
    const std::size_t slash = first.rfind('/');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    const std::string stem = hasExtension ? first.substr(0, dot) : first;
    return stem + "-" + std::to_string(n) + (hasExtension ? first.substr(dot) : "");
}

// 128 random bits in hexadecimal: no two games share it.
std::string newGameId() {
    std::random_device device;
    std::string id;
    for (int i = 0; i < 4; ++i) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", static_cast<unsigned>(device()));
        id += part;
    }
    return id;
}

// The tags that the keeper writes anew from the game and its players, never kept.
bool writtenAnew(const std::string& name) {
    return name == "Result" || name == "SetUp" || name == "FEN" || name == "Termination" || name == "PlyCount" ||
           name == "TimeControl" ||
           name.rfind("Tarn", 0) == 0;
}

bool isOpeningTag(const std::string& name) {
    return name == "ECO" || name == "Opening" || name == "Variation" || name == "SubVariation";
}

// The opening's tags of an entry, those of its names that it has.
std::vector<PgnTag> openingTags(const EcoEntry& entry) {
    std::vector<PgnTag> tags{{"ECO", entry.code}, {"Opening", entry.opening}};
    if (!entry.variation.empty()) tags.push_back({"Variation", entry.variation});
    if (!entry.subVariation.empty()) tags.push_back({"SubVariation", entry.subVariation});
    return tags;
}

// The game's opening tags are the ones the keeper would write for its moves: its own, to be
// written anew as the game goes on (a later move may reach a deeper line).
bool openingTagsAreOurs(const PgnGame& game) {
    if (game.fromPosition) return false;
    const std::optional<EcoEntry> ours = openingOf(game.moves);
    if (!ours) return false;
    std::vector<PgnTag> theirs;
    for (const PgnTag& tag : game.tags)
        if (isOpeningTag(tag.name)) theirs.push_back(tag);
    return theirs == openingTags(*ours);
}

std::size_t nextLine(const std::string& text, std::size_t at) {
    const std::size_t end = text.find('\n', at);
    return end == std::string::npos ? text.size() : end + 1;
}

// Where the archive holds the game of that identity as the keeper wrote it: from its first
// tag to the blank line after its moves. The last such entry, checked by reading it back;
// nullopt if there is none (or it was changed past reading).
std::optional<std::pair<std::size_t, std::size_t>> entryOf(const std::string& text, const std::string& id) {
    const std::string line = std::string("[") + gameIdTag + " \"" + id + "\"]";
    std::size_t at = text.size();
    while (at > 0 && (at = text.rfind(line, at - 1)) != std::string::npos) {
        const std::size_t after = at + line.size();
        if ((at > 0 && text[at - 1] != '\n') || (after < text.size() && text[after] != '\n' && text[after] != '\r'))
            continue;
        // 1. Back over the tags before it.
        std::size_t begin = at;
        while (begin >= 2) {
            std::size_t previous = text.rfind('\n', begin - 2);
            previous = previous == std::string::npos ? 0 : previous + 1;
            if (text[previous] != '[') break;
            begin = previous;
        }
        // 2. On over the tags after it, the blank line, and the moves up to the blank line
        // that ends every game.
        std::size_t end = nextLine(text, at);
        while (end < text.size() && text[end] == '[') end = nextLine(text, end);
        if (end < text.size() && text[end] == '\n') ++end;
        while (end < text.size()) {
            const bool blank = text[end] == '\n';
            end = nextLine(text, end);
            if (blank) break;
        }
        // 3. One whole game of that identity, or it is not replaced.
        const PgnReading reading = readPgn(std::string_view(text).substr(begin, end - begin));
        if (reading.ok() && reading.games.size() == 1 && reading.games[0].tag(gameIdTag) == id)
            return std::make_pair(begin, end);
    }
    return std::nullopt;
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
    switch (player.kind()) {
    case PlayerKind::Human: break;
    case PlayerKind::Computer: side.kind = "Computer"; break;
    case PlayerKind::Engine: side.kind = "Engine"; break;
    }
    if (isComputer(side)) side.strength = player.strength();
    side.name = player.ownName();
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
    : archivePath_(std::move(archivePath)),
      unfinishedPath_(std::move(unfinishedPath)),
      firstRecordPath_(unfinishedPath_),
      gameId_(newGameId()) {}

void GameKeeper::gameStarted() {
    date_ = today();
    archived_ = false;
    gameId_ = newGameId();
    keptTags_.clear();
    keptOpening_ = false;
}

void GameKeeper::continueGame(const PgnGame& game) {
    gameStarted();
    keepTagsOf(game);
    // As it comes it is filed already (or it is another's, finished elsewhere): only a change
    // files it.
    archived_ = game.record().isOver();
}

void GameKeeper::keepTagsOf(const PgnGame& game) {
    keptTags_.clear();
    // Our own records name the players themselves; their names are kept only where they were
    // the continued game's.
    const bool namesKept = game.tag(keptNamesTag) == "1" || game.tag(whiteKindTag).empty();
    // An opening named by another program is kept as it came; one we named is named anew.
    const bool ownOpening = openingTagsAreOurs(game);
    keptOpening_ = false;
    for (const PgnTag& tag : game.tags) {
        if (writtenAnew(tag.name)) continue;
        if (isOpeningTag(tag.name)) {
            if (ownOpening) continue;
            keptOpening_ = true;
        }
        if (!namesKept && (tag.name == "White" || tag.name == "Black")) continue;
        keptTags_.push_back(tag);
    }
    const std::string date = game.tag("Date");
    if (!date.empty()) date_ = date;
    const std::string id = game.tag(gameIdTag);
    if (!id.empty()) gameId_ = id;
}

void GameKeeper::addKeptTags(PgnHeader& header) const {
    std::vector<PgnTag> others;
    bool namesKept = false;
    for (const PgnTag& tag : keptTags_) {
        if (std::string* roster = header.rosterField(tag.name))
            *roster = tag.value;
        else
            others.push_back(tag);
        namesKept = namesKept || tag.name == "White" || tag.name == "Black";
    }
    header.extra.insert(header.extra.begin(), others.begin(), others.end());
    if (namesKept) header.extra.push_back({keptNamesTag, "1"});
    header.extra.push_back({gameIdTag, gameId_});
}

std::string GameKeeper::pgnOf(const GameRecord& record, const SideKind& white, const SideKind& black,
                              bool left) const {
    PgnHeader header;
    header.event = "Casual game";
    header.date = date_;
    header.round = "-";
    header.white = displayName(white);
    header.black = displayName(black);
    std::string ending = record.termination();
    if (ending.empty() && left) ending = "abandoned";
    if (!keptOpening_ && !record.fromPosition())
        if (const std::optional<EcoEntry> opening = openingOf(record.moves()))
            for (PgnTag& tag : openingTags(*opening)) header.extra.push_back(std::move(tag));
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
    addKeptTags(header);
    return writePgn(record, header);
}

void GameKeeper::archive(const GameRecord& record, const SideKind& white, const SideKind& black, bool left) {
    if (archived_) return;
    std::string contents, error;
    // Another copy may be filing a game of its own: the reading and the replacing are one step
    // under the archive's lock, so that neither copy's game is lost to the other's write.
    FileLock lock;
    if (!lock.lock(archivePath_ + ".lock", archiveWait, error)) {
        std::fprintf(stderr, "Game not archived: %s\n", error.c_str());
        return;
    }
    // The games already kept are copied into the new file whole; one that cannot be read is
    // never replaced.
    if (readWholeFile(archivePath_, std::size_t(1) << 30, contents, error) == ReadResult::Failed) {
        std::fprintf(stderr, "Game not archived: %s\n", error.c_str());
        return;
    }
    const std::string entry = pgnOf(record, white, black, left);
    if (const auto earlier = entryOf(contents, gameId_)) {
        // Filed before and reopened since: its entry gives way to the game as it now ends.
        contents.replace(earlier->first, earlier->second - earlier->first, entry);
    } else {
        if (!contents.empty() && !contents.ends_with('\n')) contents += '\n';
        if (contents.size() >= 2 && !contents.ends_with("\n\n")) contents += '\n';
        contents += entry;
    }
    if (!writeFileSafely(archivePath_, contents, error)) {
        std::fprintf(stderr, "Game not archived: %s\n", error.c_str());
        return;
    }
    archived_ = true;
}

void GameKeeper::removeUnfinished() {
    // remove also fails when there is no such file, which is normal before the first move, so only
    // a file still present is reported.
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
        // Taking back the first move leads here too; the record of that move would otherwise come
        // back at the next start.
        removeUnfinished();
        return;
    }
    std::string error;
    if (!writeFileSafely(unfinishedPath_, pgnOf(record, white, black, false), error))
        std::fprintf(stderr, "Game in progress not saved: %s\n", error.c_str());
}

void GameKeeper::leave(const GameRecord& record, const SideKind& white, const SideKind& black) {
    if (!record.moves().empty()) archive(record, white, black, true);
    if (archived_ || record.moves().empty()) {
        removeUnfinished();
        return;
    }
    // Not filed: the game stays in its record for a later start to resume, and the next game
    // goes into an empty record of its own, or it would overwrite this one at its first move.
    FileLock empty;
    std::string error;
    for (int n = 1; n <= maxRecords; ++n) {
        const std::string path = recordPath(firstRecordPath_, n);
        if (path == unfinishedPath_ || exists(path) || !empty.tryLock(path + ".lock", error)) continue;
        if (exists(path)) continue;  // written by a copy that let go of it just now
        std::fprintf(stderr, "The game left is kept in %s; the next one in %s\n", unfinishedPath_.c_str(), path.c_str());
        recordLock_ = std::move(empty);
        unfinishedPath_ = path;
        return;
    }
}

void GameKeeper::claimRecord(Restored& restored) {
    const std::string first = firstRecordPath_;
    std::string error;
    int claimed = 0;
    // 1. A record with a game in it that no running copy holds: the one left longest first,
    // so that with several left each comes back in turn, however often another is quit.
    std::vector<std::pair<std::int64_t, int>> left;  // (modification time in ns, n)
    for (int n = 1; n <= maxRecords; ++n) {
        struct stat st {};
        if (::stat(recordPath(first, n).c_str(), &st) == 0)
            left.push_back({std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec, n});
    }
    std::sort(left.begin(), left.end());
    for (const auto& [time, n] : left)
        if (!claimed && recordLock_.tryLock(recordPath(first, n) + ".lock", error)) claimed = n;
    // 2. Else the first record that no running copy holds.
    for (int n = 1; n <= maxRecords && !claimed && error.empty(); ++n)
        if (recordLock_.tryLock(recordPath(first, n) + ".lock", error)) claimed = n;
    // No locks to be had here (a folder that cannot be written, a file system without
    // locks): the first record, as a single copy keeps it.
    if (!claimed) claimed = error.empty() ? 0 : 1;
    if (!claimed) {
        // Every record held: a name of this process's own, which no other copy takes.
        unfinishedPath_ = recordPath(first, 1000000 + static_cast<int>(::getpid()));
    } else {
        unfinishedPath_ = recordPath(first, claimed);
    }
    // Said only while another copy holds the first record: alone, a copy that resumes a later
    // record has nothing to explain.
    FileLock firstLock;
    std::string firstError;
    if (claimed != 1 && !firstLock.tryLock(recordPath(first, 1) + ".lock", firstError) && firstError.empty())
        restored.otherCopy = "Another copy of the game keeps its game in " + first + "; this one keeps its own in " +
                             unfinishedPath_;
}

GameKeeper::Restored GameKeeper::restore() {
    Restored restored;
    claimRecord(restored);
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
        date_ = "????.??.??";
        keepTagsOf(*restored.game);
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
