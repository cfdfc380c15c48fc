// Standard output and standard error sent to files in the working folder: stdout.txt and
// stderr.txt, emptied at each start. A second copy of the game started in the same folder
// while the first runs must not empty or overwrite the first's files (each copy writes at its
// own offset, so the first's next lines would land past the new end and leave NUL bytes):
// each copy holds a lock on its stdout file (FileLock's rules: it dies with the process), and
// a copy that finds stdout.txt held takes stdout-2.txt and stderr-2.txt, and so on. Both files
// are opened for appending, so that a child that inherits standard error writes at the end.
// Main thread, once, at start-up.
#pragma once

#include <cstdio>

namespace tarn {

// Points the two streams at the files of the first free copy number and returns it (1 for
// stdout.txt and stderr.txt, 2 for stdout-2.txt and stderr-2.txt ...), or 0 if the stdout
// file could not be opened (both streams then stay where they were, and a line on standard
// error says so). A copy other than the first says on the old standard error which files it
// writes.
int redirectStreams();

}  // namespace tarn
