// Renders the six piece models, lit as in the game, into one PNG for looking at the art.
// Usage: preview OUT.png [REPO_ROOT]; run it under Xvfb. Three views share the picture: a
// close view of both colours from the game's 42-degree elevation, a side view of the same row,
// and the start position on the textured board from the game's own camera at 640 x 480.
// Models are read the way the game reads them: centred in x and z, standing on y = 0, scaled by
// the pawn's largest extent, with smooth normals that keep edges of 90 degrees or more crisp.

#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct V3 {
    double x = 0, y = 0, z = 0;
};
V3 operator-(V3 a, V3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
V3 operator+(V3 a, V3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
V3 cross(V3 a, V3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(V3 a, V3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// A piece model as the game draws it: triangles with one normal per corner.
struct Model {
    std::vector<V3> positions;
    std::vector<std::array<int, 3>> faces;
    std::vector<std::array<V3, 3>> normals;
    double extent = 1;
    GLuint list = 0;
    int triangles() const { return static_cast<int>(faces.size()); }
};

bool loadModel(const std::string& path, Model& m) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::string word;
        ls >> word;
        if (word == "v") {
            V3 p;
            if (!(ls >> p.x >> p.y >> p.z)) return false;
            m.positions.push_back(p);
        } else if (word == "f") {
            std::array<int, 3> f{};
            for (int& i : f) {
                if (!(ls >> i) || i < 1 || i > static_cast<int>(m.positions.size())) return false;
                --i;
            }
            m.faces.push_back(f);
        }
    }
    V3 lo{DBL_MAX, DBL_MAX, DBL_MAX}, hi{-DBL_MAX, -DBL_MAX, -DBL_MAX};
    for (const auto& f : m.faces)
        for (int i : f) {
            const V3& p = m.positions[i];
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    for (V3& p : m.positions) p = {p.x - (lo.x + hi.x) / 2, p.y - lo.y, p.z - (lo.z + hi.z) / 2};
    m.extent = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});

    // Smooth normals: a corner averages the unnormalised normals of the faces at its vertex
    // that turn less than 90 degrees from its own face.
    std::vector<V3> faceNormal;
    std::vector<std::vector<int>> facesAt(m.positions.size());
    for (size_t k = 0; k < m.faces.size(); ++k) {
        const auto& f = m.faces[k];
        const V3 &p0 = m.positions[f[0]], &p1 = m.positions[f[1]], &p2 = m.positions[f[2]];
        faceNormal.push_back(cross(p2 - p1, p0 - p1));
        for (int i : f) facesAt[i].push_back(static_cast<int>(k));
    }
    for (size_t q = 0; q < m.faces.size(); ++q) {
        std::array<V3, 3> corner;
        for (int j = 0; j < 3; ++j) {
            V3 sum;
            for (int k : facesAt[m.faces[q][j]])
                if (dot(faceNormal[k], faceNormal[q]) > 0 || k == static_cast<int>(q)) sum = sum + faceNormal[k];
            const double len = std::sqrt(dot(sum, sum));
            corner[j] = len > 0 ? V3{sum.x / len, sum.y / len, sum.z / len} : V3{0, 1, 0};
        }
        m.normals.push_back(corner);
    }
    return true;
}

void buildList(Model& m, double scale) {
    m.list = glGenLists(1);
    glNewList(m.list, GL_COMPILE);
    glPushMatrix();
    glScaled(scale, scale, scale);
    glBegin(GL_TRIANGLES);
    for (size_t i = 0; i < m.faces.size(); ++i)
        for (int j = 0; j < 3; ++j) {
            const V3& n = m.normals[i][j];
            glNormal3d(n.x, n.y, n.z);
            const V3& p = m.positions[m.faces[i][j]];
            glVertex3d(p.x, p.y, p.z);
        }
    glEnd();
    glPopMatrix();
    glEndList();
}

GLuint loadTexture(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return 0;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    const bool bgr = static_cast<int>(s->format->Bmask) < static_cast<int>(s->format->Gmask) &&
                     static_cast<int>(s->format->Gmask) < static_cast<int>(s->format->Rmask);
    const GLenum format = s->format->Amask ? (bgr ? GL_BGRA : GL_RGBA) : (bgr ? GL_BGR : GL_RGB);
    gluBuild2DMipmaps(GL_TEXTURE_2D, s->format->BytesPerPixel, s->w, s->h, format, GL_UNSIGNED_BYTE,
                      s->pixels);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    SDL_FreeSurface(s);
    return name;
}

void setupLighting() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glShadeModel(GL_SMOOTH);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
    const GLfloat position[] = {3, 3, 5, 0}, ambient[] = {0.1f, 0.1f, 0.1f, 1}, one[] = {1, 1, 1, 1};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, one);
    glLightfv(GL_LIGHT0, GL_SPECULAR, one);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glMaterialfv(GL_FRONT, GL_SPECULAR, one);
    glMaterialf(GL_FRONT, GL_SHININESS, 128);
    glEnable(GL_NORMALIZE);
    glEnable(GL_CULL_FACE);
}

enum Kind { Pawn, Rook, Knight, Bishop, Queen, King };

void drawPiece(const std::array<Model, 6>& models, int kind, bool white, bool turned = true) {
    double angle = 0;
    if (turned && (kind == Knight || kind == Bishop)) angle = white ? -90 : 90;
    glPushMatrix();
    glRotated(angle, 0, 1, 0);
    const float g = white ? 0.7f : 0.15f;
    glColor3f(g, g, g);
    glCallList(models[kind].list);
    glPopMatrix();
}

// Squares x in [x0, x1), z in (-(z1), -z0]; textured when the board pictures exist.
void drawGround(int files, int ranks, GLuint dark, GLuint light, double alpha) {
    glDisable(GL_CULL_FACE);
    const bool textured = dark && light;
    if (textured) glEnable(GL_TEXTURE_2D);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (int f = 0; f < files; ++f)
        for (int r = 0; r < ranks; ++r) {
            const bool isDark = (f + r) % 2 == 0;
            if (textured) {
                glBindTexture(GL_TEXTURE_2D, isDark ? dark : light);
                glColor4d(1, 1, 1, alpha);
            } else {
                const double g = isDark ? 0.25 : 0.6;
                glColor4d(g, g, g, alpha);
            }
            glNormal3f(0, 1, 0);
            glBegin(GL_QUADS);
            glTexCoord2d(r / 8.0, f / 8.0);
            glVertex3d(f + 1, 0, -r);
            glTexCoord2d((r + 1) / 8.0, f / 8.0);
            glVertex3d(f + 1, 0, -(r + 1));
            glTexCoord2d((r + 1) / 8.0, (f + 1) / 8.0);
            glVertex3d(f, 0, -(r + 1));
            glTexCoord2d(r / 8.0, (f + 1) / 8.0);
            glVertex3d(f, 0, -r);
            glEnd();
        }
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    glEnable(GL_CULL_FACE);
}

void drawBackground(GLuint back) {
    if (!back) return;
    glLoadIdentity();
    glTranslated(0, 0, -146);
    glBindTexture(GL_TEXTURE_2D, back);
    glEnable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2d(0, 0);
    glVertex3d(-52, 39, 0);
    glTexCoord2d(0, 1);
    glVertex3d(-52, -39, 0);
    glTexCoord2d(1, 1);
    glVertex3d(52, -39, 0);
    glTexCoord2d(1, 0);
    glVertex3d(52, 39, 0);
    glEnd();
    glEnable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
}

// The row of six kinds, White in front and Black behind, seen from close by; unturned, the
// knights and bishops show their profiles, looking to the left.
void drawCloseView(const std::array<Model, 6>& models, GLuint dark, GLuint light, int x, int y, int w, int h,
                   double centreX, double distance, bool turned) {
    glViewport(x, y, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(14, double(w) / h, 0.1, 151);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(0, -0.6, -distance);
    glRotated(42, 1, 0, 0);
    glTranslated(-centreX, 0, 1);
    drawGround(6, 2, dark, light, 1);
    for (int k = 0; k < 6; ++k)
        for (int white = 0; white < 2; ++white) {
            glPushMatrix();
            glTranslated(k + 0.5, 0.01, white ? -0.5 : -1.5);
            drawPiece(models, k, white, turned);
            glPopMatrix();
        }
}

void drawGameView(const std::array<Model, 6>& models, GLuint dark, GLuint light, GLuint back, int x, int y,
                  int w, int h) {
    glViewport(x, y, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(30, float(w) / float(h), 0.1, 151);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glTranslated(0, 0, -106);
    glRotated(42, 1, 0, 0);
    glScaled(7, 7, 7);
    glTranslated(-4, 0, 4);
    drawGround(8, 8, dark, light, 0.7);
    constexpr int backRank[8] = {Rook, Knight, Bishop, Queen, King, Bishop, Knight, Rook};
    for (int f = 0; f < 8; ++f) {
        const int rows[4][2] = {{0, backRank[f]}, {1, Pawn}, {6, Pawn}, {7, backRank[f]}};
        for (const auto& row : rows) {
            glPushMatrix();
            glTranslated(f + 0.5, 0.01, -(row[0] + 0.5));
            drawPiece(models, row[1], row[0] < 2);
            glPopMatrix();
        }
    }
    drawBackground(back);
}

bool writePicture(const std::string& out, int w, int h) {
    std::vector<unsigned char> pixels(static_cast<size_t>(w) * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    const std::string ppm = out + ".ppm";
    FILE* f = std::fopen(ppm.c_str(), "wb");
    if (!f) return false;
    std::fprintf(f, "P6\n%d %d\n255\n", w, h);
    for (int row = h - 1; row >= 0; --row) std::fwrite(&pixels[static_cast<size_t>(row) * w * 3], 1, w * 3, f);
    std::fclose(f);
    const std::string command = "/usr/bin/convert '" + ppm + "' '" + out + "' && rm -f '" + ppm + "'";
    return std::system(command.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: preview OUT.png [REPO_ROOT]\n");
        return 2;
    }
    const std::string root = argc > 2 ? argv[2] : ".";
    const int width = 1280, height = 1000;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != 0) {
        std::fprintf(stderr, "Unable to initialise SDL: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    if (!SDL_SetVideoMode(width, height, 0, SDL_OPENGL)) {
        std::fprintf(stderr, "Unable to set the video mode: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    const char* names[6] = {"pawn", "rook", "knight", "bishop", "queen", "king"};
    std::array<Model, 6> models;
    for (int k = 0; k < 6; ++k)
        if (!loadModel(root + "/models/" + names[k] + ".obj", models[k])) {
            std::fprintf(stderr, "Failed to load %s.obj\n", names[k]);
            SDL_Quit();
            return 1;
        }
    const double scale = 1 / models[Pawn].extent;
    for (int k = 0; k < 6; ++k) {
        buildList(models[k], scale);
        std::printf("%-7s %5d triangles, %.3f tall\n", names[k], models[k].triangles(), models[k].extent * scale);
    }
    setupLighting();
    const GLuint dark = loadTexture(root + "/art/black.jpg"), light = loadTexture(root + "/art/white.jpg");
    const GLuint back = loadTexture(root + "/art/back.jpg");

    glClearColor(0.08f, 0.08f, 0.1f, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawCloseView(models, dark, light, 0, 480, width, height - 480, 3, 14, true);
    glClear(GL_DEPTH_BUFFER_BIT);
    drawCloseView(models, dark, light, 0, 0, 640, 480, 3, 9, false);
    glClear(GL_DEPTH_BUFFER_BIT);
    drawGameView(models, dark, light, back, 640, 0, 640, 480);
    const bool ok = writePicture(argv[1], width, height);
    SDL_Quit();
    return ok ? 0 : 1;
}
