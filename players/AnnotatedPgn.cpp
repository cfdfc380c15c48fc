// Writing and reading the review's comments, glyphs and variations.
#include "players/AnnotatedPgn.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "rules/Notation.h"

namespace tarn {

namespace {

constexpr std::string_view evalCommand = "[%eval ";

// The comment's text without its [%eval ...] commands, trimmed; empty when nothing else is in it.
std::string withoutEval(std::string_view comment) {
    std::string out;
    while (!comment.empty()) {
        const std::size_t at = comment.find(evalCommand);
        if (at == std::string_view::npos) {
            out += comment;
            break;
        }
        out += comment.substr(0, at);
        const std::size_t end = comment.find(']', at);
        comment = end == std::string_view::npos ? std::string_view() : comment.substr(end + 1);
    }
    const std::size_t b = out.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    return out.substr(b, out.find_last_not_of(" \t\r\n") - b + 1);
}

// The text less the sentence of an earlier review that opens it ("Mistake. Nf3 was best.").
std::string withoutReview(const std::string& text) {
    for (const MoveClass c : {MoveClass::Inaccuracy, MoveClass::Mistake, MoveClass::Blunder}) {
        const std::string opening = std::string(className(c)) + ". ";
        if (text.rfind(opening, 0) != 0) continue;
        const std::size_t end = text.find(" was best.");
        if (end == std::string::npos || text.find(' ', opening.size()) != end) continue;
        const std::size_t rest = text.find_first_not_of(" \t\r\n", end + 10);
        return rest == std::string::npos ? "" : text.substr(rest);
    }
    return text;
}

// The first move of a variation's text, read in the position before the move it replaces.
std::optional<Move> firstMoveOf(std::string_view text, const Game& before) {
    std::size_t at = 0;
    for (;;) {
        at = text.find_first_not_of(" \t\r\n", at);
        if (at == std::string_view::npos) return std::nullopt;
        std::size_t end = text.find_first_of(" \t\r\n({$", at);
        if (end == std::string_view::npos) end = text.size();
        std::string_view token = text.substr(at, end - at);
        if (token.empty()) return std::nullopt;  // a comment, glyph or variation before any move
        at = end;
        std::size_t digits = 0;
        while (digits < token.size() && token[digits] >= '0' && token[digits] <= '9') ++digits;
        if (digits > 0 && digits < token.size() && token[digits] == '.') {
            while (digits < token.size() && token[digits] == '.') ++digits;
            token.remove_prefix(digits);
        } else if (digits == token.size()) {
            continue;
        }
        if (token.empty()) continue;  // a move number alone
        const MoveReading r = readMove(before.board(), before.sideToMove(), token);
        if (!r.ok()) return std::nullopt;
        return r.move;
    }
}

}  // namespace

std::string evalText(const PositionEval& eval) {
    char text[32];
    if (eval.isMate) {
        std::snprintf(text, sizeof text, "#%d", static_cast<int>(eval.mate));
        return text;
    }
    const std::int32_t cp = eval.centipawns;
    std::snprintf(text, sizeof text, "%s%d.%02d", cp < 0 ? "-" : "", std::abs(cp) / 100, std::abs(cp) % 100);
    return text;
}

std::optional<PositionEval> evalInComment(std::string_view comment) {
    const std::size_t at = comment.find(evalCommand);
    if (at == std::string_view::npos) return std::nullopt;
    std::string_view value = comment.substr(at + evalCommand.size());
    const std::size_t end = value.find_first_of(",] \t\r\n");
    if (end == std::string_view::npos) return std::nullopt;
    value = value.substr(0, end);
    const bool mate = !value.empty() && value.front() == '#';
    if (mate) value.remove_prefix(1);
    if (!value.empty() && value.front() == '+') value.remove_prefix(1);
    // Only a plain decimal reads: no exponent, no "inf" or "nan".
    const std::size_t sign = !value.empty() && value.front() == '-' ? 1 : 0;
    if (value.size() <= sign || value.find_first_not_of("0123456789.", sign) != std::string_view::npos ||
        value.size() > 12)
        return std::nullopt;
    if (mate) {
        std::int32_t moves = 0;
        const auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), moves);
        if (ec != std::errc() || p != value.data() + value.size()) return std::nullopt;
        if (moves == 0) return PositionEval::mated(sign ? Black : White);
        return PositionEval::mateIn(moves);
    }
    double pawns = 0;
    const auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), pawns);
    if (ec != std::errc() || p != value.data() + value.size()) return std::nullopt;
    return PositionEval::cp(static_cast<std::int32_t>(std::lround(pawns * 100)));
}

std::string annotatedPgn(const PgnGame& game, const GameReview& review) {
    // 1. The tags as they came (the roster into its places).
    PgnHeader header;
    for (const PgnTag& t : game.tags) {
        if (std::string* roster = header.rosterField(t.name))
            *roster = t.value;
        else if (t.name != "Result" && t.name != "SetUp" && t.name != "FEN")
            header.extra.push_back(t);
    }
    header.result = game.result;
    const GameRecord& record = review.record();
    // 2. After each position one comment (chess.js reads no two in a row): its evaluation,
    // for a marked move the better move, then the game's own comments there; and for a marked
    // move its glyph, and the better move as a variation.
    std::vector<std::string> texts(review.positions());
    std::vector<PgnComment> beyond;  // the game's comments past its last position, if any
    for (std::size_t ply = 0; ply < review.positions(); ++ply) {
        const Game& at = ply < record.moves().size() ? record.before(ply) : record.game();
        if (review.eval(ply) && at.ending() == GameEnd::None) texts[ply] = "[%eval " + evalText(*review.eval(ply)) + "]";
        if (ply == 0) continue;
        const std::optional<ReviewedMove> m = review.move(ply - 1);
        if (!m || m->moveClass == MoveClass::Good) continue;
        header.nags.push_back({ply - 1, classNag(m->moveClass)});
        if (m->better) {
            const Game& before = record.before(ply - 1);
            texts[ply] += std::string(texts[ply].empty() ? "" : " ") + className(m->moveClass) + ". " +
                          writeSan(before.board(), before.sideToMove(), *m->better) + " was best.";
            header.variations.push_back({ply - 1, {*m->better}});
        }
    }
    for (const PgnComment& c : game.comments) {
        const std::string text = withoutReview(withoutEval(c.text));
        if (text.empty()) continue;
        if (c.ply < texts.size())
            texts[c.ply] += (texts[c.ply].empty() ? "" : " ") + text;
        else
            beyond.push_back({c.ply, text});
    }
    for (std::size_t ply = 0; ply < texts.size(); ++ply)
        if (!texts[ply].empty()) header.moveComments.push_back({ply, " " + texts[ply] + " "});
    header.moveComments.insert(header.moveComments.end(), beyond.begin(), beyond.end());
    return writePgn(record, header);
}

GameReview reviewInPgn(const PgnGame& game) {
    GameReview review(game.record());
    for (const PgnComment& c : game.comments)
        if (const auto eval = evalInComment(c.text)) review.setPosition(c.ply, *eval);
    review.setEndings();
    for (const PgnComment& v : game.variations) {
        if (v.ply == 0 || v.ply > review.record().moves().size() || !review.eval(v.ply - 1)) continue;
        if (const auto move = firstMoveOf(v.text, review.record().before(v.ply - 1)))
            review.setPosition(v.ply - 1, *review.eval(v.ply - 1), move);
    }
    // A move that the evaluations would mark but the record leaves unmarked was the
    // analysis' own choice (the writer marks every other).
    std::vector<bool> marked(review.record().moves().size());
    for (const PgnNag& n : game.nags)
        if (n.move < marked.size() && (n.nag == 2 || n.nag == 4 || n.nag == 6)) marked[n.move] = true;
    for (std::size_t i = 0; i < marked.size(); ++i) {
        const std::optional<ReviewedMove> m = review.move(i);
        if (m && m->moveClass != MoveClass::Good && !marked[i]) review.setAnalysisChoice(i);
    }
    return review;
}

}  // namespace tarn
