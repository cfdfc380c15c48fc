// squarepixel WIDTH HEIGHT [--source DIR] [--yaw DEGREES] [--moves "e2e4 e7e5 ... e7e8n"]
//             [--promotion SQUARE] SQUARE...
// prints, for each square (as e2), the window pixel to click to take it in the game at that
// window size, counted from the top left as X and xdotool count ("e2 400 512"). Without
// --source, the centre of the square on the board plane. With --source (a folder holding
// "models"), the piece models are loaded and the position after the moves (from the start; a
// promotion names its piece, as e7e8n, or becomes a queen) is drawn as the game draws it: the
// pixel is then where the game's picking answers the square, on its piece or else on its
// floor, with a margin, so a piece in front never takes the click.
// The first square that holds a piece of the side to move counts as picked up (risen, as the
// game draws it) for the squares after it, so "e2 e4" gives the two clicks of a move.
// --yaw turns the view as the game's right-button drag does (180 is Black's view).
// --promotion SQUARE also prints, for a pawn of the side to move reaching SQUARE, the head of
// each of the four choices as "Q x y", "R x y", "B x y", "N x y".
//
// squarepixel WIDTH HEIGHT [--source DIR] --batch
// answers many such questions in one run, one per line of standard input, written as
// "YAW;MOVES;SQUARES;PROMOTION" (MOVES and SQUARES separated by spaces, any field but SQUARES
// may be empty); each answer is followed by a line "end". Every question starts afresh, as a
// run of its own would. A test that needs the clicks of a whole game asks for them at once:
// most of a run's time is spent starting it (loading the OpenGL driver), not answering.
//
// Opens an OpenGL window of that size of its own; the end-to-end tests click the pixels.
// Status 0 when every square showed, 1 when one did not, 2 on bad usage.
#include "render/BasicSet.h"
#include "render/Camera.h"
#include "render/PromotionPanel.h"
#include "rules/AttackTables.h"
#include "rules/Game.h"
#include "tools/support/PickPixel.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <SDL/SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

using namespace tarn;

namespace {

bool isSquare(const std::string& s) {
    return s.size() == 2 && s[0] >= 'a' && s[0] <= 'h' && s[1] >= '1' && s[1] <= '8';
}
Square squareOf(const std::string& s) { return Square(s[0], s[1] - '0'); }

struct Question {
    View view;
    std::string moves, promotion;
    std::vector<std::string> squares;
};

// "YAW;MOVES;SQUARES;PROMOTION" as the batch mode reads it.
bool parseQuestion(const std::string& line, Question& q) {
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string f; std::getline(in, f, ';');) fields.push_back(f);
    if (fields.size() < 3 || fields.size() > 4) return false;
    q = Question{};
    if (!fields[0].empty()) q.view.yaw = std::atof(fields[0].c_str());
    q.moves = fields[1];
    std::istringstream squares(fields[2]);
    for (std::string sq; squares >> sq;) q.squares.push_back(sq);
    if (fields.size() == 4) {
        std::istringstream promotion(fields[3]);
        promotion >> q.promotion;
    }
    return true;
}

// Prints the answer to one question; its status as main's.
int answer(const Question& q, bool withModels, int width, int height) {
    Game game;
    int status = 0;
    std::istringstream list(q.moves);
    for (std::string m; list >> m;) {
        if (m.size() < 4 || !isSquare(m.substr(0, 2)) || !isSquare(m.substr(2, 2))) {
            std::fprintf(stderr, "squarepixel: not a move: %s\n", m.c_str());
            status = 2;
            break;
        }
        const Square from = squareOf(m.substr(0, 2)), to = squareOf(m.substr(2, 2));
        // A promotion's letter (e7e8n) chooses the piece, which stands where a queen would
        // otherwise be drawn and picked.
        const std::string kinds = "rnbq";
        const std::size_t letter = m.size() > 4 ? kinds.find(m[4]) : std::string::npos;
        constexpr PieceKind chosen[4] = {Rook, Knight, Bishop, Queen};
        game.makeMove(Move(from, to, game.board().pieceAt(from), letter == std::string::npos ? NoKind : chosen[letter]));
    }
    if (status != 0) return status;
    BasicSet set;
    if (withModels) {
        (void)set.load();
        set.createGL();
    }
    const PickShapes shapes = [&](const std::function<void(Square)>& mark) { set.drawPickShapes(game, mark); };

    for (const std::string& name : q.squares) {
        if (!isSquare(name)) {
            std::fprintf(stderr, "squarepixel: not a square: %s\n", name.c_str());
            status = 2;
            continue;
        }
        const Square s = squareOf(name);
        if (withModels) {
            // As in the game: the piece under the pointer rises, and once a piece is picked up
            // it stays risen while the squares after it are pointed at.
            if (!set.selected().onBoard()) set.hover(game, s);
            int x = 0, y = 0;
            if (tools::pixelTaking(q.view, s, shapes, x, y)) {
                std::printf("%s %d %d\n", name.c_str(), x, y);
                if (!set.selected().onBoard() && game.canSelect(s)) set.select(s);
            } else {
                std::fprintf(stderr, "squarepixel: %s does not show\n", name.c_str());
                status = std::max(status, 1);
            }
            continue;
        }
        double x = 0, y = 0;
        projectToWindow(q.view, s.file + 0.5, 0, -(s.rank + 0.5), x, y);
        std::printf("%s %d %d\n", name.c_str(), static_cast<int>(x + 0.5), static_cast<int>(y + 0.5));
    }
    if (isSquare(q.promotion)) {
        const Square target = squareOf(q.promotion);
        double x = 0, y = 0;
        projectToWindow(q.view, target.file + 0.5, 0, -(target.rank + 0.5), x, y);
        PromotionPanel panel;
        panel.open(game.sideToMove(), y > height / 2.0);
        for (const PromotionPanel::Cell& c : panel.layout(width, height)) {
            const char* letter = c.kind == Queen ? "Q" : c.kind == Rook ? "R" : c.kind == Bishop ? "B" : "N";
            std::printf("%s %d %d\n", letter, c.x + c.size / 2, c.y + c.size * 3 / 10);
        }
    }
    if (withModels) set.destroyGL();
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: squarepixel WIDTH HEIGHT [--source DIR] [--yaw DEGREES] [--moves LIST] "
                             "[--promotion SQUARE] SQUARE...\n"
                             "       squarepixel WIDTH HEIGHT [--source DIR] --batch\n");
        return 2;
    }
    const int width = std::atoi(argv[1]);
    const int height = std::atoi(argv[2]);
    if (width <= 0 || height <= 0) {
        std::fprintf(stderr, "squarepixel: bad window size %s x %s\n", argv[1], argv[2]);
        return 2;
    }
    std::string source;
    bool batch = false;
    Question single;
    for (int i = 3; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--source" || a == "--yaw" || a == "--moves" || a == "--promotion") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (a == "--source") source = value;
            if (a == "--yaw") single.view.yaw = std::atof(value.c_str());
            if (a == "--moves") single.moves = value;
            if (a == "--promotion") single.promotion = value;
        } else if (a == "--batch") {
            batch = true;
        } else {
            single.squares.push_back(a);
        }
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != 0 ||
        !SDL_SetVideoMode(source.empty() ? 64 : width, source.empty() ? 64 : height, 0, SDL_OPENGL)) {
        std::fprintf(stderr, "squarepixel: no OpenGL window: %s\n", SDL_GetError());
        return 1;
    }
    setupGL();
    resizeGL(width, height);  // the projection of that window; the viewport is set below
    glViewport(0, 0, width, height);
    buildAttackTables();
    if (!source.empty() && chdir(source.c_str()) != 0) {
        std::fprintf(stderr, "squarepixel: no folder %s\n", source.c_str());
        return 2;
    }

    int status = 0;
    if (!batch) {
        status = answer(single, !source.empty(), width, height);
    } else {
        for (std::string line; std::getline(std::cin, line);) {
            Question q;
            if (!parseQuestion(line, q)) {
                std::fprintf(stderr, "squarepixel: not a question: %s\n", line.c_str());
                status = 2;
            } else {
                status = std::max(status, answer(q, !source.empty(), width, height));
            }
            std::printf("end\n");
            std::fflush(stdout);
        }
    }
    SDL_Quit();
    return status;
}
