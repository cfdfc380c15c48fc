// A polygon model read from a Wavefront OBJ file (v, vn and f statements; everything else is
// skipped), centred and scaled to unit size, with smooth normals that keep creases sharp.
// Call order: setCentring, loadObj and smoothNormals on the loading thread (no OpenGL there);
// then on the drawing thread buildList, drawMesh any number of times, and deleteList before
// the context goes (buildList again in the new one). The geometry stays in memory throughout.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "render/Vector3.h"

namespace tarn {

class Mesh {
public:
    Mesh() = default;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // Per axis: true shifts the bounding-box centre to 0, false the bounding-box minimum.
    void setCentring(bool x, bool y, bool z) { centreX_ = x, centreY_ = y, centreZ_ = z; }
    // Parses the file. False if already loaded, if it cannot be opened, if a number cannot be
    // read, or if a face names a vertex or normal that does not exist (index 0 included);
    // loadError then says which. A failed load leaves nothing behind, so it may be retried.
    [[nodiscard]] bool loadObj(const std::string& path);
    // The same from an open stream (the file reader's core; also what the fuzz target feeds).
    [[nodiscard]] bool loadObj(std::istream& in);
    // Fills the corner normals from the face normals; run after loadObj, before drawing.
    void smoothNormals();
    // Why the last loadObj failed, for a message ("it cannot be opened", ...); empty after a
    // success.
    const std::string& loadError() const { return loadError_; }
    // Edges of triangles, corners welded by position, that do not belong to exactly two
    // triangles: 0 for a closed surface. A model cut short shows open edges.
    int openEdgeCount() const;
    // Forgets a loaded model (no OpenGL objects yet), so that loadObj may read another.
    void clearForRetry() {
        clearGeometry();
        loaded_ = false;
    }

    const Vector3& scale() const { return scale_; }
    void setScale(const Vector3& s) { scale_ = s; }

    void buildList();
    void deleteList();
    void drawMesh() const;

    bool isLoaded() const { return loaded_; }
    bool hasList() const { return listBuilt_; }
    std::int32_t vertexCount() const { return vertexCount_; }
    std::int32_t faceCount() const { return faceCount_; }
    std::int32_t normalCount() const { return normalCount_; }
    const Vector3& position(int vertex) const { return positions_[vertex]; }
    const Vector3& faceNormal(int face) const { return faceNormals_[face]; }
    const std::vector<int>& faceVertices(int face) const { return faceVertices_[face]; }
    const std::vector<Vector3>& cornerNormals(int face) const { return cornerNormals_[face]; }

private:
    bool parse(std::istream& in);
    bool fail(const char* why);
    bool readFace(const std::string& line);
    void growVertexArrays();
    void growFaceArrays();
    void drawImmediate() const;
    void clearGeometry();

    std::string loadError_;
    bool loaded_ = false;
    bool centreX_ = true, centreY_ = true, centreZ_ = true;
    bool listBuilt_ = false;
    GLuint list_ = 0;
    std::int32_t vertexCount_ = 0;
    std::int32_t faceCount_ = 0;
    std::int32_t normalCount_ = 0;
    Vector3 scale_;
    // Per-vertex and per-face arrays start with one element and double when a count passes
    // their size; the counts say how many entries are in use.
    std::vector<Vector3> positions_ = std::vector<Vector3>(1);
    std::vector<Vector3> faceNormals_ = std::vector<Vector3>(1);
    std::vector<std::vector<Vector3>> cornerNormals_ = std::vector<std::vector<Vector3>>(1);
    std::vector<Vector3> normals_;
    std::vector<std::vector<int>> vertexFaces_ = std::vector<std::vector<int>>(1);
    std::vector<std::vector<int>> faceVertices_ = std::vector<std::vector<int>>(1);
    Vector3 min_, max_;
    bool anyCorner_ = false;
};

}  // namespace tarn
