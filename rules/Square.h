// A board coordinate: file 0..7 (a..h) and rank 0..7 (ranks 1..8). Any pair of integers is
// representable; neighbour steps freely leave the board and `onBoard` tells them apart.
#pragma once

#include <cstdint>
#include <string>

namespace tarn {

struct Square {
    std::int32_t file = -1;
    std::int32_t rank = -1;

    constexpr Square() = default;
    constexpr Square(std::int32_t f, std::int32_t r) : file(f), rank(r) {}
    // From a letter and a rank number: Square('e', 4) is (4, 3).
    constexpr Square(char fileLetter, int rankNumber) : file(fileLetter - 'a'), rank(rankNumber - 1) {}
    constexpr explicit Square(int index) : file(index % 8), rank(index / 8) {}

    constexpr void setFile(char letter) { file = letter - 'a'; }
    constexpr void reset() { file = rank = -1; }
    constexpr int fileNumber() const { return file + 1; }
    constexpr int rankNumber() const { return rank + 1; }
    constexpr char fileLetter() const { return static_cast<char>('a' + file); }
    constexpr int index() const { return file + 8 * rank; }
    constexpr bool onBoard() const { return file >= 0 && file <= 7 && rank >= 0 && rank <= 7; }
    constexpr bool operator==(const Square&) const = default;

    // "e4"
    std::string text() const {
        std::string s = std::to_string(rankNumber());
        s.insert(s.begin(), fileLetter());
        return s;
    }

    // Neighbour steps: the first form returns a new square, the second moves this one.
    constexpr Square north() const { return {file, rank + 1}; }
    constexpr Square northEast() const { return {file + 1, rank + 1}; }
    constexpr Square east() const { return {file + 1, rank}; }
    constexpr Square southEast() const { return {file + 1, rank - 1}; }
    constexpr Square south() const { return {file, rank - 1}; }
    constexpr Square southWest() const { return {file - 1, rank - 1}; }
    constexpr Square west() const { return {file - 1, rank}; }
    constexpr Square northWest() const { return {file - 1, rank + 1}; }
    constexpr void moveNorth() { ++rank; }
    constexpr void moveNorthEast() { ++file, ++rank; }
    constexpr void moveEast() { ++file; }
    constexpr void moveSouthEast() { ++file, --rank; }
    constexpr void moveSouth() { --rank; }
    constexpr void moveSouthWest() { --file, --rank; }
    constexpr void moveWest() { --file; }
    constexpr void moveNorthWest() { --file, ++rank; }

    // Off-the-board-in-this-direction tests, used to end ray and table walks.
    constexpr bool offNorth() const { return rank > 7; }
    constexpr bool offNorthEast() const { return rank > 7 || file > 7; }
    constexpr bool offEast() const { return file > 7; }
    constexpr bool offSouthEast() const { return rank < 0 || file > 7; }
    constexpr bool offSouth() const { return rank < 0; }
    constexpr bool offSouthWest() const { return rank < 0 || file < 0; }
    constexpr bool offWest() const { return file < 0; }
    constexpr bool offNorthWest() const { return rank > 7 || file < 0; }
};

}  // namespace tarn
