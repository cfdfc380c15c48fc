// `tarnchess --annotate FILE`: every game of a PGN file written to standard output with its
// review (players/AnnotatedPgn.h), with no window. A game whose [%eval] comments already give
// every position is written from them without analysing again; the others are analysed by the
// engine (or, with none, the built-in search) at full speed, position by position. Progress
// goes to standard error only when that is a terminal.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "players/GameAnalysis.h"

namespace tarn {

struct AnnotateRequest {
    std::string file;
    std::string engine;  // empty: the built-in search
    AnalysisLimit limit;
};

// 0 when every game was written; 2, with one line on `err` saying why, when the file cannot
// be read or holds no PGN that reads.
int annotateFile(const AnnotateRequest& request, std::FILE* out, std::FILE* err);

}  // namespace tarn
