// The --annotate command.
#include "app/Annotate.h"

#include <unistd.h>

#include <condition_variable>
#include <mutex>

#include "players/AnnotatedPgn.h"
#include "platform/SafeFile.h"
#include "rules/Pgn.h"

namespace tarn {

namespace {

// The game's review: what its comments hold, and the rest analysed.
GameReview reviewOf(const PgnGame& game, const AnnotateRequest& request, std::size_t number, std::size_t games,
                    std::FILE* err, bool progress) {
    GameReview review = reviewInPgn(game);
    if (review.complete()) return review;
    // Declared before the analysis, as is the condition variable, so both are destroyed after it:
    // its callback refers to them.
    std::mutex mutex;
    std::condition_variable changed;
    AnalysisOptions options;
    options.engine = request.engine;
    options.limit = request.limit;
    options.background = false;  // nothing to draw: all the machine's time is the analysis's
    options.known = review.known();
    options.onResult = [&] {
        // The lock guards no data here. It keeps the notification from falling between the waiting
        // loop's test of its condition and its going to sleep, where it would be lost.
        const std::lock_guard lock(mutex);
        changed.notify_all();
    };
    GameAnalysis analysis(review.record(), std::move(options));
    std::size_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return analysis.finished() || analysis.done() > seen; });
        }
        // Count first, then take: with 3 done at the count and a fourth arriving before the take,
        // the next wait sees 4 > 3 and returns at once. Counted after the take, that fourth could
        // be marked seen while still untaken.
        seen = analysis.done();
        for (const PositionAnalysis& p : analysis.take()) review.add(p);
        if (progress)
            std::fprintf(err, "\rGame %zu of %zu: position %zu of %zu  ", number, games, seen, analysis.total());
        if (analysis.finished()) break;
    }
    // The analysis may finish between the take and the test that ends the loop, so what came in
    // then is collected here.
    for (const PositionAnalysis& p : analysis.take()) review.add(p);
    if (progress) std::fputs("\r\033[K", err);
    // A problem is reported but does not discard the review: the game is still written with the
    // results gathered.
    if (!analysis.problem().empty()) std::fprintf(err, "%s\n", analysis.problem().c_str());
    return review;
}

}  // namespace

int annotateFile(const AnnotateRequest& request, std::FILE* out, std::FILE* err) {
    std::string text, error;
    switch (readWholeFile(request.file, pgnMaxBytes, text, error)) {
    case ReadResult::Missing:
        std::fprintf(err, "tarnchess: cannot read %s: no such file\n", request.file.c_str());
        return 2;
    case ReadResult::Failed:
        std::fprintf(err, "tarnchess: %s\n", error.c_str());
        return 2;
    case ReadResult::Read:
        break;
    }
    // The whole text is parsed before the first game is written, so a reading error leaves the
    // output empty.
    const PgnReading reading = readPgn(text);
    if (!reading.ok()) {
        std::fprintf(err, "tarnchess: %s: %s\n", request.file.c_str(), reading.error.c_str());
        return 2;
    }
    const bool progress = ::isatty(::fileno(err)) == 1;
    for (std::size_t i = 0; i < reading.games.size(); ++i) {
        const GameReview review = reviewOf(reading.games[i], request, i + 1, reading.games.size(), err, progress);
        const std::string pgn = annotatedPgn(reading.games[i], review);
        std::fputs(pgn.c_str(), out);
        // Each game goes out before the next one's analysis, which can be long, begins.
        std::fflush(out);
    }
    return 0;
}

}  // namespace tarn
