// An optional record of the computer player's searches, for measuring what the rest of the
// program costs them (bench/think). It is off unless the environment variable
// TARN_SEARCH_LOG names a file when the first search starts; then every search that ran to its
// end appends one line there:
//
//     WALL_MS CPU_MS DEPTH MOVE FEN
//
// the wall time from the search's start to its end, the processor time of the thread that ran
// it over the same span (both in milliseconds, to the microsecond), the depth, the move chosen
// ("none" without one) and the position searched. Off, a search pays one test of a flag.
//
// A SearchTimer is made on the searching thread just before the search and asked to record
// on the same thread right after it; several threads may record at once.
#pragma once

#include <cstdint>
#include <ctime>

#include "rules/Move.h"
#include "rules/Position.h"
#include "rules/Types.h"

namespace tarn {

class SearchTimer {
public:
    SearchTimer();
    void record(const Position& position, Colour side, std::int32_t depth, const Move& best) const;

private:
    bool on_ = false;
    timespec wallStart_{};
    timespec cpuStart_{};
};

}  // namespace tarn
