// OBJ parsing, centring and scaling, crease-aware smooth normals, and drawing of a Mesh.
#include "render/Mesh.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <tuple>
#include <utility>

namespace tarn {

namespace {

// Reads one integer if the next token is one; `value` is left alone otherwise.
bool readInt(std::istream& in, int& value) {
    int v = 0;
    if (!(in >> v)) return false;
    value = v;
    return true;
}

// Resolves a 1-based OBJ index (negative counts back from the end) to a 0-based one, or -1
// when it names nothing: 0, beyond the count, or too far back.
int resolveIndex(long long index, int count) {
    if (index < 0) index += count + 1;
    return index >= 1 && index <= count ? int(index - 1) : -1;
}

void widen(Vector3& lo, Vector3& hi, const Vector3& p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
}

}  // namespace

bool Mesh::loadObj(const std::string& path) {
    if (loaded_) return false;
    std::ifstream in(path);
    if (!in) {
        loadError_ = "it cannot be opened";
        return false;
    }
    return loadObj(in);
}

bool Mesh::loadObj(std::istream& in) {
    if (loaded_) return false;
    clearGeometry();
    min_ = {DBL_MAX, DBL_MAX, DBL_MAX};
    max_ = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
    anyCorner_ = false;
    if (!parse(in)) {
        const std::string why = loadError_;
        clearGeometry();  // nothing half-read stays behind for a retry to add to
        loadError_ = why;
        return false;
    }

    // Only vertices that faces use make up the box; a file without faces keeps its
    // coordinates and unit scale rather than being shifted by infinities.
    if (anyCorner_) {
        const Vector3 centre((min_.x + max_.x) / 2, (min_.y + max_.y) / 2, (min_.z + max_.z) / 2);
        const Vector3 shift(centreX_ ? centre.x : min_.x, centreY_ ? centre.y : min_.y,
                            centreZ_ ? centre.z : min_.z);
        for (int i = 0; i < vertexCount_; ++i) {
            positions_[i].x -= shift.x;
            positions_[i].y -= shift.y;
            positions_[i].z -= shift.z;
        }
        const double extent = std::max({max_.x - min_.x, max_.y - min_.y, max_.z - min_.z});
        // A flat point or a box beyond double range would give an infinite or zero scale.
        if (extent > 0 && std::isfinite(extent)) scale_ = Vector3(1, 1, 1).divided(extent);
    }
    loaded_ = true;
    return true;
}

void Mesh::clearGeometry() {
    loadError_.clear();
    vertexCount_ = faceCount_ = normalCount_ = 0;
    scale_ = Vector3();
    positions_.assign(1, Vector3());
    faceNormals_.assign(1, Vector3());
    cornerNormals_.assign(1, {});
    normals_.clear();
    vertexFaces_.assign(1, {});
    faceVertices_.assign(1, {});
}

bool Mesh::fail(const char* why) {
    loadError_ = why;
    return false;
}

int Mesh::openEdgeCount() const {
    // Models may repeat a corner for each face it belongs to, so corners are welded by position.
    std::map<std::tuple<double, double, double>, int> ids;
    std::vector<int> weld(vertexCount_);
    for (int i = 0; i < vertexCount_; ++i) {
        const Vector3& p = positions_[i];
        weld[i] = ids.emplace(std::make_tuple(p.x, p.y, p.z), int(ids.size())).first->second;
    }
    std::map<std::pair<int, int>, int> uses;
    for (int f = 0; f < faceCount_; ++f) {
        const std::vector<int>& corners = faceVertices_[f];
        if (corners.size() < 3) continue;
        for (std::size_t j = 0; j < corners.size(); ++j) {
            int a = weld[corners[j]], b = weld[corners[(j + 1) % corners.size()]];
            if (a == b) continue;
            if (a > b) std::swap(a, b);
            ++uses[{a, b}];
        }
    }
    int open = 0;
    for (const auto& [edge, count] : uses) open += count != 2;
    return open;
}

// Reads statements until end of file. A number that cannot be read leaves the stream failed,
// which ends the load with failure instead of looping.
bool Mesh::parse(std::istream& in) {
    std::string word;
    while (in >> word) {
        if (word == "v") {
            double x = 0, y = 0, z = 0;
            if (!(in >> x >> y >> z)) return fail("a vertex has a coordinate that cannot be read");
            ++vertexCount_;
            growVertexArrays();
            positions_[vertexCount_ - 1] = Vector3(x, y, z);
        } else if (word == "vn") {
            double x = 0, y = 0, z = 0;
            if (!(in >> x >> y >> z)) return fail("a normal has a coordinate that cannot be read");
            normals_.emplace_back(x, y, z);
            ++normalCount_;
        } else if (word == "f") {
            std::string line;
            std::getline(in, line);
            if (!readFace(line)) return fail("a face names a vertex or normal that does not exist");
        } else {
            in.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        }
    }
    return in.bad() ? fail("it cannot be read") : true;
}

bool Mesh::readFace(const std::string& line) {
    ++faceCount_;
    growFaceArrays();
    const int face = faceCount_ - 1;
    std::istringstream tokens(line);
    std::string token;
    while (tokens >> token) {
        // 7//3 is vertex 7 with normal 3; 7/2/3 and 7/2 list vertex, texture, normal.
        if (const auto at = token.find("//"); at != std::string::npos) {
            token.replace(at, 2, " 0 ");
        } else {
            for (char& c : token) c = c == '/' ? ' ' : c;
        }
        std::istringstream numbers(token);
        int index[3] = {0, 0, 0};
        for (int k = 0; k < 3 && readInt(numbers, index[k]); ++k) {
        }

        const int vertex = resolveIndex(index[0], vertexCount_);
        if (vertex < 0) return false;
        widen(min_, max_, positions_[vertex]);
        anyCorner_ = true;
        vertexFaces_[vertex].push_back(face);
        faceVertices_[face].push_back(vertex);

        if (index[2] != 0) {
            const int normal = resolveIndex(index[2], normalCount_);
            if (normal < 0) return false;
            cornerNormals_[face].push_back(normals_[normal]);
        }

        const std::vector<int>& corners = faceVertices_[face];
        if (corners.size() == 3) {
            const Vector3& p0 = positions_[corners[0]];
            const Vector3& p1 = positions_[corners[1]];
            const Vector3& p2 = positions_[corners[2]];
            faceNormals_[face] = (p2 - p1).cross(p0 - p1);
        }
    }
    return true;
}

void Mesh::growVertexArrays() {
    if (std::size_t(vertexCount_) <= positions_.size()) return;
    positions_.resize(positions_.size() * 2);
    vertexFaces_.resize(positions_.size());
}

void Mesh::growFaceArrays() {
    if (std::size_t(faceCount_) <= faceVertices_.size()) return;
    const std::size_t size = faceVertices_.size() * 2;
    faceNormals_.resize(size);
    cornerNormals_.resize(size);
    faceVertices_.resize(size);
}

// Each corner's normal averages the normals of the faces around its vertex that turn away
// from this face by less than 90 degrees, so creases stay sharp. The face normals are not
// unit length, so larger faces weigh more. Faces of fewer than three corners have no normal
// of their own and do not contribute to their neighbours.
void Mesh::smoothNormals() {
    for (std::size_t q = 0; q < faceVertices_.size(); ++q) {
        const std::vector<int>& corners = faceVertices_[q];
        cornerNormals_[q].resize(corners.size());
        for (std::size_t j = 0; j < corners.size(); ++j) {
            Vector3 sum(0, 0, 0);
            int n = 0;
            for (int k : vertexFaces_[corners[j]]) {
                const bool own = std::size_t(k) == q;
                if (!own && faceVertices_[k].size() < 3) continue;
                if (own || faceNormals_[k].dot(faceNormals_[q]) > 0) {
                    sum.add(faceNormals_[k]);
                    ++n;
                }
            }
            Vector3 normal = n > 0 ? sum.divided(n) : sum;
            normal.normalise();
            cornerNormals_[q][j] = normal;
        }
    }
}

// Faces are drawn as one triangle batch, corners in file order. A face of more than three
// corners is drawn as a fan from its first corner so the batch stays in step; a face of
// fewer than three draws nothing. Corners without a normal keep the previous one.
void Mesh::drawImmediate() const {
    glPushMatrix();
    scale_.applyScale();
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < faceCount_; ++i) {
        const std::vector<int>& corners = faceVertices_[i];
        const std::vector<Vector3>& normals = cornerNormals_[i];
        auto emit = [&](std::size_t j) {
            if (j < normals.size()) normals[j].times(scale_).emitNormal();
            positions_[corners[j]].emitVertex();
        };
        for (std::size_t t = 1; t + 1 < corners.size(); ++t) {
            emit(0);
            emit(t);
            emit(t + 1);
        }
    }
    glEnd();
    glPopMatrix();
}

void Mesh::buildList() {
    if (!loaded_ || listBuilt_) return;
    list_ = glGenLists(1);
    if (list_ == 0) return;
    glNewList(list_, GL_COMPILE);
    drawImmediate();
    glEndList();
    listBuilt_ = true;
}

void Mesh::deleteList() {
    if (listBuilt_) glDeleteLists(list_, 1);
    listBuilt_ = false;
}

void Mesh::drawMesh() const {
    if (!loaded_) return;
    if (listBuilt_) glCallList(list_);
    else drawImmediate();
}

}  // namespace tarn
