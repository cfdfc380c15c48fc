// PGN writer and reader.
#include "rules/Pgn.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <string>
#include <utility>

#include "rules/Fen.h"
#include "rules/Notation.h"

namespace tarn {

namespace {

// Counts the characters of a movetext line without its newline. Tag lines do not go through
// Wrapper, so this does not bound them.
constexpr std::size_t lineLimit = 80;

// A tag value on one line with '\' and '"' escaped; control bytes become spaces.
std::string escaped(std::string_view value) {
    // A newline in the value has to go, because readTag refuses a value that does not close on its
    // own line. Tabs and other control bytes go the same way.
    std::string out;
    for (const char c : value) {
        if (c == '\\' || c == '"') out += '\\';
        // Without the cast, bytes from 0x80 up would be negative where char is signed, compare
        // below the space and turn UTF-8 names into blanks.
        out += static_cast<unsigned char>(c) < ' ' ? ' ' : c;
    }
    return out;
}

// Appends tokens to lines of at most lineLimit characters.
class Wrapper {
public:
    // The 1 is the blank that would join the token to the line. "12. Nbd2" has 8 characters, so it
    // still fits after 71 (71 + 1 + 8 = 80) but starts a new line after 72. A token is never
    // split, so one longer than the limit gets an overlong line to itself.
    void add(const std::string& token) {
        if (!line_.empty() && line_.size() + 1 + token.size() > lineLimit) {
            text_ += line_ + "\n";
            line_.clear();
        }
        if (!line_.empty()) line_ += ' ';
        line_ += token;
    }
    // Flushes the last, partly filled line. Call it once, after the last add: line_ is not
    // cleared, so a second call would append that line again.
    std::string finish() {
        if (!line_.empty()) text_ += line_ + "\n";
        return text_;
    }

    // A comment in braces, word by word so that it wraps too; a comment that begins and ends
    // with a blank keeps a blank inside each brace ("{ [%eval 0.17] }").
    void addComment(std::string_view comment) {
        const bool padded = comment.size() > 2 && comment.front() == ' ' && comment.back() == ' ';
        std::vector<std::string> words(1);
        for (const char c : comment) {
            if (c == '{' || c == '}' || static_cast<unsigned char>(c) <= ' ') {
                if (!words.back().empty()) words.emplace_back();
            } else {
                words.back() += c;
            }
        }
        if (words.back().empty()) words.pop_back();
        if (words.empty()) words.emplace_back();
        std::size_t length = 4 + words.size() - 1;
        for (const std::string& w : words) length += w.size();
        if (padded && length <= lineLimit) {
            // Short enough to stay whole on one line: "{ [%eval" is never parted from "0.42] }".
            std::string whole = "{";
            for (const std::string& w : words) whole += " " + w;
            add(whole + " }");
            return;
        }
        if (padded) {
            words.insert(words.begin(), "{");
            words.emplace_back("}");
        } else {
            words.front().insert(0, 1, '{');
            words.back() += '}';
        }
        for (const std::string& w : words) add(w);
    }

    // A clock command with any other comment of the same place, in one comment as the web
    // sites write it ("{ [%clk 0:04:52] }"): some readers take one comment after a move only.
    void addClockComment(const std::string& command, std::string_view others) {
        add("{");
        add(command);  // kept on one line
        // So is any other command among the words ("[%eval 0.42]").
        std::string word, command2;
        const auto put = [&](std::string w) {
            if (!command2.empty() || w.rfind("[%", 0) == 0) {
                command2 += command2.empty() ? w : " " + w;
                if (command2.back() != ']') return;
                w = std::exchange(command2, std::string());
            }
            add(w);
        };
        for (const char c : others) {
            if (c == '{' || c == '}' || static_cast<unsigned char>(c) <= ' ') {
                if (!word.empty()) put(word);
                word.clear();
            } else {
                word += c;
            }
        }
        if (!word.empty()) put(word);
        if (!command2.empty()) add(command2);
        add("}");
    }

private:
    std::string text_, line_;
};

}  // namespace

std::string writePgn(const GameRecord& record, const PgnHeader& header) {
    // 1. The Seven Tag Roster, then SetUp and FEN, then the rest.
    std::string out;
    auto tag = [&out](std::string_view name, std::string_view value) {
        out += '[';
        out += name;
        out += " \"";
        out += escaped(value);
        out += "\"]\n";
    };
    const std::string result = header.result.empty() ? record.result() : header.result;
    tag("Event", header.event);
    tag("Site", header.site);
    tag("Date", header.date);
    tag("Round", header.round);
    tag("White", header.white);
    tag("Black", header.black);
    tag("Result", result);
    if (record.fromPosition()) {
        tag("SetUp", "1");
        tag("FEN", record.startFen());
    }
    if (record.timeControl().timed()) tag("TimeControl", pgnTimeControl(record.timeControl()));
    for (const PgnTag& t : header.extra) tag(t.name, t.value);
    out += "\n";

    // 2. The moves: a number before each White move, and "N..." before a Black move that
    // opens the movetext or follows a comment or a variation; after each move its glyphs, the
    // comments where they stand, and its variations.
    Wrapper moves;
    std::size_t nextComment = 0, nextNag = 0, nextVariation = 0;
    const auto commentsAt = [&](std::size_t ply) {
        bool any = false;
        for (; nextComment < header.moveComments.size() && header.moveComments[nextComment].ply <= ply; ++nextComment) {
            moves.addComment(header.moveComments[nextComment].text);
            any = true;
        }
        return any;
    };
    const auto numbered = [](const Game& before, bool always) {
        if (before.sideToMove() == White) return std::to_string(before.fullMoveNumber()) + ". ";
        return always ? std::to_string(before.fullMoveNumber()) + "... " : std::string();
    };
    const auto variationsAfter = [&](std::size_t move) {
        bool any = false;
        for (; nextVariation < header.variations.size() && header.variations[nextVariation].move <= move;
             ++nextVariation) {
            const PgnVariation& v = header.variations[nextVariation];
            if (v.move != move || v.moves.empty()) continue;
            Game line = record.before(move);
            std::string token = "(";
            for (std::size_t k = 0; k < v.moves.size(); ++k) {
                token += numbered(line, k == 0) + writeSan(line.board(), line.sideToMove(), v.moves[k]);
                line.makeMove(v.moves[k]);
                if (k + 1 == v.moves.size()) token += ')';
                moves.add(token);
                token.clear();
            }
            any = true;
        }
        return any;
    };
    bool interrupted = false, closingWritten = false;
    for (std::size_t i = 0; i < record.moves().size(); ++i) {
        interrupted = commentsAt(i) || interrupted;
        const Game& before = record.before(i);
        // The number and its move stay on one line, and so do its glyphs.
        std::string token = numbered(before, i == 0 || interrupted) + writeSan(before.board(), before.sideToMove(), record.moves()[i]);
        for (; nextNag < header.nags.size() && header.nags[nextNag].move <= i; ++nextNag)
            if (header.nags[nextNag].move == i) token += " $" + std::to_string(header.nags[nextNag].nag);
        moves.add(token);
        if (record.clocks()[i]) {
            // The mover's time left, as the chess web sites write it, with the comments that
            // stand after this move (the closing one too after the last) in the same braces.
            std::string others;
            for (; nextComment < header.moveComments.size() && header.moveComments[nextComment].ply <= i + 1;
                 ++nextComment)
                others += header.moveComments[nextComment].text + " ";
            if (i + 1 == record.moves().size()) {
                others += header.comment;
                closingWritten = true;
            }
            moves.addClockComment("[%clk " + clkText(*record.clocks()[i]) + "]", others);
            interrupted = true;
        } else {
            interrupted = commentsAt(i + 1);
        }
        interrupted = variationsAfter(i) || interrupted;
    }
    (void)commentsAt(std::numeric_limits<std::size_t>::max());  // those after the last move
    // 3. The closing comment and the result.
    if (!header.comment.empty() && !closingWritten) moves.addComment(header.comment);
    moves.add(result);
    return out + moves.finish() + "\n";
}

std::string* PgnHeader::rosterField(std::string_view name) {
    return name == "Event"   ? &event
           : name == "Site"  ? &site
           : name == "Date"  ? &date
           : name == "Round" ? &round
           : name == "White" ? &white
           : name == "Black" ? &black
                             : nullptr;
}

// The first tag of that name wins when there are several, and the match is case-sensitive. A
// missing tag and an empty value both give an empty string, so callers cannot tell them apart.
std::string PgnGame::tag(std::string_view name) const {
    for (const PgnTag& t : tags)
        if (t.name == name) return t.value;
    return "";
}

GameRecord PgnGame::record() const {
    GameRecord r;
    if (fromPosition) r.setUp(start, startSide, halfMoveClock, fullMoveNumber);
    if (const auto control = readPgnTimeControl(tag("TimeControl"))) r.setTimeControl(*control);
    for (std::size_t i = 0; i < moves.size(); ++i)
        r.play(moves[i], i < clocks.size() && r.timeControl().timed() ? clocks[i] : std::nullopt);
    // A loss on time ends with the side that was to move out of time; taken only where the
    // result says what the flag rule gives.
    if (tag("Termination") == "time forfeit" && r.timeControl().timed() && !r.isOver()) {
        GameRecord timedOut = r;
        timedOut.timeOut(r.game().sideToMove());
        if (timedOut.result() == result) r = std::move(timedOut);
    }
    return r;
}

// On a bad FEN only `error` is written and the game stays untouched. On success the position and
// side come from readFen, and the two counters are read here from the text itself.
bool pgnGameFromFen(std::string_view fen, PgnGame& game, std::string& error) {
    const FenResult r = readFen(fen);
    if (!r.ok()) {
        error = r.error;
        return false;
    }
    game.fromPosition = true;
    game.start = r.position;
    game.startSide = r.toMove;
    // The counters, fields five and six, when given.
    std::vector<std::string_view> fields;
    std::string_view rest = fen;
    while (!rest.empty()) {
        const std::size_t b = rest.find_first_not_of(" \t");
        if (b == std::string_view::npos) break;
        rest.remove_prefix(b);
        const std::size_t e = rest.find_first_of(" \t");
        // At the last field `e` is npos, and substr then takes all that remains. The fields are
        // views into `fen`, so nothing is copied.
        fields.push_back(rest.substr(0, e));
        rest = e == std::string_view::npos ? std::string_view() : rest.substr(e);
    }
    // The whole field must be a number from 0 to 99999, otherwise the fallback is used. "12" gives
    // 12, while "12x" stops before the end and "-" does not parse, so both fall back instead of
    // rejecting the FEN.
    auto number = [](std::string_view f, std::int32_t fallback) {
        std::int32_t v = 0;
        const auto [end, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
        return ec == std::errc() && end == f.data() + f.size() && v >= 0 && v < 100000 ? v : fallback;
    };
    game.halfMoveClock = fields.size() >= 5 ? number(fields[4], 0) : 0;
    // Move numbers start at 1, so a field of "0" is raised to 1.
    game.fullMoveNumber = fields.size() >= 6 ? std::max<std::int32_t>(1, number(fields[5], 1)) : 1;
    return true;
}

namespace {

// Reads the text one game at a time. Positions in the text are byte offsets; line numbers
// are counted for the messages.
class PgnReader {
public:
    explicit PgnReader(std::string_view text) : text_(text) {}

    // Runs readGame until the text ends or an error is set. Each pass either consumes text or
    // fails, so the loop terminates. The result is all or nothing: after an error the games
    // already read are not returned, only the message with its line.
    PgnReading read() {
        PgnReading reading;
        if (text_.size() > pgnMaxBytes) {
            // Shifting right by 20 divides by 1048576, turning bytes into MiB for the message.
            reading.error = "the text is larger than " + std::to_string(pgnMaxBytes >> 20) + " MiB";
            return reading;
        }
        while (error_.empty()) {
            skipSpaceAndComments();
            if (!error_.empty() || at_ >= text_.size()) break;
            readGame();
        }
        if (error_.empty() && games_.empty()) {
            reading.error = "no game in the text";
            return reading;
        }
        if (!error_.empty()) {
            reading.error = "line " + std::to_string(errorLine_) + ": " + error_;
            return reading;
        }
        reading.games = std::move(games_);
        return reading;
    }

private:
    // False at the end of the text and also once an error is set, so one fail() stops every
    // scanning loop. Test it before peek(), which does not check the bounds itself.
    bool more() const { return at_ < text_.size() && error_.empty(); }
    char peek() const { return text_[at_]; }
    void advance() {
        // Counts the newline as it is passed, so line_ is the line of the character at at_. A
        // "\r\n" pair counts once.
        if (text_[at_] == '\n') ++line_;
        ++at_;
    }
    void fail(const std::string& message) {
        // The first error is kept, since later ones may only follow from it. The line is taken
        // from line_ at this moment, so callers that want to blame an earlier line set line_
        // first.
        if (!error_.empty()) return;
        error_ = message;
        errorLine_ = line_;
    }
    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; }
    bool atLineStart() const { return at_ == 0 || text_[at_ - 1] == '\n'; }

    // Blanks, brace and semicolon comments, "%" escape lines, variations and NAGs: nothing
    // in them is read.
    void skipSpaceAndComments() {
        while (more()) {
            const char c = peek();
            if (isSpace(c)) {
                advance();
            } else if (c == '%' && atLineStart()) {
                skipLine();
            } else if (c == ';') {
                skipLine();
            } else if (c == '{') {
                skipComment(comments_);
            } else if (c == '(') {
                const std::size_t begin = at_;
                skipVariation();
                if (comments_ && error_.empty())
                    variations_->push_back({commentPly_, std::string(text_.substr(begin + 1, at_ - begin - 2))});
            } else if (c == '$') {
                advance();
                int nag = 0;
                while (more() && peek() >= '0' && peek() <= '9') {
                    nag = std::min(nag * 10 + (peek() - '0'), 1000);
                    advance();
                }
                if (comments_ && commentPly_ > 0) nags_->push_back({commentPly_ - 1, nag});
            } else {
                return;
            }
        }
    }
    void skipLine() {
        while (more() && peek() != '\n') advance();
    }
    // Keeps its text, after `commentPly_` moves, in *kept when there is one.
    void skipComment(std::vector<PgnComment>* kept = nullptr) {
        const std::size_t startLine = line_;
        advance();
        const std::size_t begin = at_;
        while (more() && peek() != '}') advance();
        if (at_ >= text_.size()) {
            line_ = startLine;
            fail("a comment '{' is never closed");
            return;
        }
        if (kept) kept->push_back({commentPly_, std::string(text_.substr(begin, at_ - begin))});
        advance();
    }
    // A variation with its nested ones; comments inside may hold parentheses.
    void skipVariation() {
        const std::size_t startLine = line_;
        int depth = 0;
        while (more()) {
            const char c = peek();
            if (c == '{') {
                skipComment();
                continue;
            }
            if (c == ';') {
                skipLine();
                continue;
            }
            advance();
            if (c == '(') ++depth;
            if (c == ')' && --depth == 0) return;
        }
        if (error_.empty()) {
            line_ = startLine;
            fail("a variation '(' is never closed");
        }
    }

    // [Name "value"]
    void readTag(PgnGame& game) {
        // The caller has already seen the '['. A tag is added to the game only after its ']' has
        // been read, so a malformed one leaves nothing behind.
        advance();  // '['
        while (more() && (peek() == ' ' || peek() == '\t')) advance();
        std::string name;
        while (more() && (std::isalnum(static_cast<unsigned char>(peek())) || peek() == '_')) {
            name += peek();
            advance();
        }
        while (more() && (peek() == ' ' || peek() == '\t')) advance();
        if (name.empty() || !more() || peek() != '"') {
            fail("a tag is not of the form [Name \"value\"]");
            return;
        }
        advance();
        std::string value;
        while (more() && peek() != '"' && peek() != '\n') {
            // A backslash is dropped only before a quote or another backslash, undoing what
            // escaped() adds: a\"b is read as a"b. Before other characters it stays part of the
            // value.
            if (peek() == '\\' && at_ + 1 < text_.size() && (text_[at_ + 1] == '"' || text_[at_ + 1] == '\\')) advance();
            value += peek();
            advance();
            // Tested after the append, so 4096 characters pass and the next one fails.
            if (value.size() > 4096) {
                fail("the value of tag " + name + " is too long");
                return;
            }
        }
        if (!more() || peek() != '"') {
            fail("the value of tag " + name + " is not closed on its line");
            return;
        }
        advance();
        while (more() && (peek() == ' ' || peek() == '\t')) advance();
        if (!more() || peek() != ']') {
            fail("tag " + name + " is not closed by ']'");
            return;
        }
        advance();
        if (game.tags.size() >= pgnMaxTags) {
            fail("more than " + std::to_string(pgnMaxTags) + " tags in one game");
            return;
        }
        game.tags.push_back({name, value});
    }

    // The start of the game from its FEN tag, if any; called before its first move.
    bool setUpStart(PgnGame& game) {
        // Must run after all tags are read, since FEN and SetUp may come in any order. An empty
        // FEN value counts as no FEN.
        const std::string fen = game.tag("FEN");
        if (fen.empty()) {
            if (game.tag("SetUp") == "1") {
                fail("the game has SetUp \"1\" but no FEN tag");
                return false;
            }
            game.start = readFen(startFen).position;
            return true;
        }
        std::string error;
        if (!pgnGameFromFen(fen, game, error)) {
            fail("FEN tag: " + error);
            return false;
        }
        return true;
    }

    // One game: its tags, then its moves up to a result token, the next game's tags or the end.
    void readGame() {
        PgnGame game;
        while (more() && peek() == '[') {
            readTag(game);
            commentPly_ = 0;
            comments_ = &game.comments;  // one after the tags stands before the first move
            variations_ = &game.variations;
            nags_ = &game.nags;
            skipSpaceAndComments();
            comments_ = nullptr;
        }
        if (!error_.empty()) return;
        if (!setUpStart(game)) return;
        Position position = game.start;
        Colour side = game.startSide;
        const std::size_t gameNumber = games_.size() + 1;
        while (more()) {
            commentPly_ = game.moves.size();
            comments_ = &game.comments;
            variations_ = &game.variations;
            nags_ = &game.nags;
            skipSpaceAndComments();
            comments_ = nullptr;
            if (!more() || peek() == '[') break;
            // A token runs to the next blank or to a character that opens something else.
            const std::size_t tokenLine = line_;
            std::string token;
            while (more() && !isSpace(peek()) && peek() != '{' && peek() != '(' && peek() != ')' && peek() != ';' &&
                   peek() != '[' && peek() != '$') {
                token += peek();
                advance();
                if (token.size() > 64) break;
            }
            if (token.empty()) {
                fail(std::string("unexpected '") + peek() + "'");
                return;
            }
            if (token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*") {
                game.result = token;
                break;
            }
            // Move numbers: "12.", "12...", or glued to the move as in "12.e4".
            std::size_t digits = 0;
            while (digits < token.size() && token[digits] >= '0' && token[digits] <= '9') ++digits;
            if (digits > 0 && digits < token.size() && token[digits] == '.') {
                while (digits < token.size() && token[digits] == '.') ++digits;
                token.erase(0, digits);
                if (token.empty()) continue;
            } else if (digits == token.size()) {
                continue;  // a bare number
            }
            if (token == "e.p." || token == "ep") continue;
            const MoveReading reading = readMove(position, side, token);
            if (!reading.ok()) {
                line_ = tokenLine;
                fail(reading.error + " (game " + std::to_string(gameNumber) + ", move " +
                     std::to_string(game.moves.size() / 2 + 1) + ")");
                return;
            }
            if (game.moves.size() >= pgnMaxPlies) {
                fail("game " + std::to_string(gameNumber) + " is longer than " + std::to_string(pgnMaxPlies) +
                     " moves");
                return;
            }
            position.applyMove(reading.move);
            side = opponent(side);
            game.moves.push_back(reading.move);
        }
        if (!error_.empty()) return;
        takeClocks(game);
        games_.push_back(std::move(game));
    }

    // The %clk commands of the comments after the moves, into the game's clocks.
    static void takeClocks(PgnGame& game) {
        game.clocks.assign(game.moves.size(), std::nullopt);
        std::vector<PgnComment> kept;
        for (PgnComment& comment : game.comments) {
            const auto clock = comment.ply > 0 ? readClkCommand(comment.text) : std::nullopt;
            if (!clock) {
                kept.push_back(std::move(comment));
                continue;
            }
            game.clocks[comment.ply - 1] = clock->remaining;
            if (!clock->rest.empty()) kept.push_back({comment.ply, clock->rest});
        }
        game.comments = std::move(kept);
    }

    std::string_view text_;
    std::size_t at_ = 0;
    std::size_t line_ = 1;
    std::size_t errorLine_ = 0;
    std::string error_;
    std::vector<PgnGame> games_;
    // While the movetext of a game is read: where its comments go, and how many moves stand
    // before the next one.
    std::vector<PgnComment>* comments_ = nullptr;
    std::vector<PgnComment>* variations_ = nullptr;  // set whenever comments_ is
    std::vector<PgnNag>* nags_ = nullptr;            // so is this
    std::size_t commentPly_ = 0;
};

}  // namespace

// A new reader for each call, since read() uses up the reader's place in the text and moves its
// games out.
PgnReading readPgn(std::string_view text) { return PgnReader(text).read(); }

}  // namespace tarn
