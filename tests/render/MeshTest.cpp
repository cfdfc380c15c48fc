// OBJ loading without a window: counts, centring and scale, index forms, crease-aware
// normals, and a table of damaged files that must fail cleanly or load harmlessly.
#include "render/Mesh.h"
#include "render/StandInModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "tests/support/TempFolder.h"
namespace tarn {
namespace {

// Binary mode keeps bytes such as carriage returns and the zero byte unchanged on the way to the
// loader. The stream is a temporary, so the file is flushed and closed before the path is
// returned. Writing a name again replaces the earlier text, which the loops below rely on.
std::string writeObj(const std::string& name, const std::string& text) {
    const std::string path = test::runFolder().file(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// A unit cube from (2, 3, 4) to (3, 4, 5), 12 triangles wound counter-clockwise outside.
const std::string cube =
    "# unit cube\no cube\n"
    "v 2 3 4\nv 3 3 4\nv 3 4 4\nv 2 4 4\nv 2 3 5\nv 3 3 5\nv 3 4 5\nv 2 4 5\n"
    "vt 0 0\ns off\n"
    "f 1 4 3\nf 1 3 2\nf 5 6 7\nf 5 7 8\nf 1 2 6\nf 1 6 5\n"
    "f 4 8 7\nf 4 7 3\nf 1 5 8\nf 1 8 4\nf 2 3 7\nf 2 7 6\n";

// Compares axis by axis, so a failure shows which component is off. The checks are not fatal, and
// the caller goes on.
void expectNear(const Vector3& a, const Vector3& b, double eps = 1e-9) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Bounds of the first `count` positions.
std::pair<Vector3, Vector3> bounds(const Mesh& m, int count) {
    // The box starts inside out, so the first position sets both corners. With a count of 0 it
    // would be returned that way. The count must not exceed the mesh's vertex count.
    Vector3 lo(1e300, 1e300, 1e300), hi(-1e300, -1e300, -1e300);
    for (int i = 0; i < count; ++i) {
        const Vector3& p = m.position(i);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return {lo, hi};
}

TEST(MeshTest, CubeLoadsWithCountsCentringAndScale) {
    Mesh m;
    // Comes before loadObj, because the shift is already in the positions that are read after
    // loading.
    m.setCentring(true, false, true);
    ASSERT_TRUE(m.loadObj(writeObj("cube.obj", cube)));
    EXPECT_TRUE(m.isLoaded());
    EXPECT_EQ(m.vertexCount(), 8);
    EXPECT_EQ(m.faceCount(), 12);
    EXPECT_EQ(m.normalCount(), 0);
    EXPECT_EQ(m.scale(), Vector3(1, 1, 1));
    const auto [lo, hi] = bounds(m, 8);
    // The x range 2..3 is centred by taking off 2.5 and the z range 4..5 by taking off 4.5. The y
    // axis is not centred but set down on 0, so 3..4 becomes 0..1.
    expectNear(lo, {-0.5, 0, -0.5});
    expectNear(hi, {0.5, 1, 0.5});
    // Indices count from 1 in the file and from 0 in the mesh, so "f 1 4 3" is kept as 0, 3, 2 in
    // the same order, which preserves the winding.
    EXPECT_EQ(m.faceVertices(0), (std::vector<int>{0, 3, 2}));
    // Face normal (p2 - p1) x (p0 - p1) of the z = 4 face points out of the cube, to -z.
    const Vector3 n = m.faceNormal(0);
    EXPECT_LT(n.z, 0);
    EXPECT_EQ(n.x, 0);
    EXPECT_EQ(n.y, 0);

    // A second load is refused and changes nothing.
    EXPECT_FALSE(m.loadObj(writeObj("other.obj", "v 0 0 0\nv 9 0 0\nv 0 9 0\nf 1 2 3\n")));
    EXPECT_EQ(m.vertexCount(), 8);
    EXPECT_EQ(m.faceCount(), 12);
    expectNear(m.position(0), {-0.5, 0, -0.5});
}

TEST(MeshTest, ScaleFollowsLargestExtentAndUnusedVertexIsOnlyShifted) {
    Mesh m;
    ASSERT_TRUE(m.loadObj(writeObj("box.obj",
                                   "v 0 0 0\nv 2 0 0\nv 0 4 1\nv 100 100 100\nf 1 2 3\n")));
    // The largest extent is 4, along y, which gives 1/4. Had the unused vertex at 100 counted, the
    // scale would be 0.01.
    EXPECT_EQ(m.scale(), Vector3(0.25, 0.25, 0.25));
    // Box of the used vertices: (0,0,0)..(2,4,1), centre (1, 2, 0.5).
    expectNear(m.position(0), {-1, -2, -0.5});
    // It gets the same shift as the others: 100 - 1, 100 - 2 and 100 - 0.5. No centring was set
    // here, and all three axes are centred.
    expectNear(m.position(3), {99, 98, 99.5});  // vertex 4 is in no face
}

TEST(MeshTest, IndexFormsResolveToTheSameVertices) {
    const std::string header = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nvt 0 0\n";
    // Negative indices count back from the latest vertex, so with three read, -3 is vertex 0 and
    // -1 is vertex 2. The header has one normal and one texture coordinate, which makes 1 and -1
    // valid after the slashes. The last form checks tabs, repeated spaces and a trailing space.
    for (const char* face : {"f 1 2 3", "f -3 -2 -1", "f 1/1 2/1 3/1", "f 1/1/1 2/1/1 3/1/1",
                             "f 1//1 2//1 3//-1", "f  1\t2   3 "}) {
        SCOPED_TRACE(face);
        Mesh m;
        ASSERT_TRUE(m.loadObj(writeObj("forms.obj", header + face + "\n")));
        EXPECT_EQ(m.faceCount(), 1);
        EXPECT_EQ(m.faceVertices(0), (std::vector<int>{0, 1, 2}));
    }
    // Extra numbers after a vertex's three are read as the next word and skipped.
    Mesh m;
    ASSERT_TRUE(m.loadObj(writeObj("extra.obj", "v 0 0 0 1\nv 1 0 0\nv 0 1 0\nf 1 2 3\n")));
    EXPECT_EQ(m.vertexCount(), 3);
}

TEST(MeshTest, FileNormalsAreTakenThenReplacedBySmoothNormals) {
    Mesh without;
    // The vertex indices are all valid, so only the reference to a normal that the file does not
    // have can make this load fail.
    EXPECT_FALSE(without.loadObj(
        writeObj("nonormal.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1//1 2//1 3//1\n")));
    EXPECT_FALSE(without.isLoaded());

    Mesh m;
    ASSERT_TRUE(
        m.loadObj(writeObj("normal.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 5 0 0\nf 1//1 2//1 3//1\n")));
    EXPECT_EQ(m.normalCount(), 1);
    ASSERT_EQ(m.cornerNormals(0).size(), 3u);
    // The file's normal is neither of unit length nor perpendicular to the triangle, so it cannot
    // be mistaken for a computed one. It must come back with its length of 5 untouched.
    EXPECT_EQ(m.cornerNormals(0)[0], Vector3(5, 0, 0));
    m.smoothNormals();
    for (const Vector3& n : m.cornerNormals(0)) expectNear(n, {0, 0, 1});
}

TEST(MeshTest, CreasesStaySharpAndFlatJoinsShareNormals) {
    // Two triangles sharing the edge (0,0,0)-(1,0,0): folded at 90 degrees, then coplanar.
    const std::string folded = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 2 3\nf 2 1 4\n";
    // In both files the second face runs along the shared edge the other way (2 1 after 1 2), as
    // neighbours with the same winding do. If it ran the same way, one normal would be flipped and
    // the flat pair would look like a full fold.
    const std::string flat = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 1 -1 0\nf 1 2 3\nf 2 1 4\n";
    Mesh crease, plane;
    ASSERT_TRUE(crease.loadObj(writeObj("fold.obj", folded)));
    ASSERT_TRUE(plane.loadObj(writeObj("flat.obj", flat)));
    crease.smoothNormals();
    plane.smoothNormals();

    // Corner 0 of face 0 and corner 1 of face 1 are both vertex 1.
    expectNear(crease.cornerNormals(0)[0], {0, 0, 1});
    // The same vertex has the normal (0, 0, 1) in one face and (0, 1, 0) in the other, so normals
    // must be stored per corner and not per vertex.
    expectNear(crease.cornerNormals(1)[1], {0, 1, 0});
    expectNear(plane.cornerNormals(0)[0], {0, 0, 1});
    expectNear(plane.cornerNormals(1)[1], {0, 0, 1});

    // At a gentle fold (well under 90 degrees) the shared corners average.
    Mesh gentle;
    // The face normals (0, 0, 1) and (0, 1, 1) are 45 degrees apart. Together with the fold above,
    // this requires 45 degrees to be smoothed and 90 to stay sharp, but it does not fix the limit
    // between them.
    ASSERT_TRUE(gentle.loadObj(
        writeObj("gentle.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 -1 1\nf 1 2 3\nf 2 1 4\n")));
    gentle.smoothNormals();
    const Vector3 a = gentle.cornerNormals(0)[0], b = gentle.cornerNormals(1)[1];
    expectNear(a, b);
    // Face normals (0, 0, 1) and (0, 1, 1) are summed before normalising, so the larger
    // face weighs more: (0, 1, 2) / sqrt(5), not the bisector of the two directions.
    expectNear(a, {0, 1 / std::sqrt(5.0), 2 / std::sqrt(5.0)});
}

TEST(MeshTest, ManyVerticesGrowTheArrays) {
    std::string text;
    const int n = 3000;
    for (int i = 0; i < n; ++i) text += "v " + std::to_string(i) + " " + std::to_string(i % 7) + " 0\n";
    // Each face takes three fresh vertices: 1 2 3, then 4 5 6, up to 2998 2999 3000. That makes
    // 1000 faces with every vertex used, so the scale below comes from the whole x range, 0 to
    // 2999.
    for (int i = 1; i + 2 <= n; i += 3)
        text += "f " + std::to_string(i) + " " + std::to_string(i + 1) + " " + std::to_string(i + 2) + "\n";
    Mesh m;
    ASSERT_TRUE(m.loadObj(writeObj("many.obj", text)));
    EXPECT_EQ(m.vertexCount(), n);
    EXPECT_EQ(m.faceCount(), n / 3);
    EXPECT_EQ(m.faceVertices(n / 3 - 1), (std::vector<int>{n - 3, n - 2, n - 1}));
    EXPECT_DOUBLE_EQ(m.scale().x, 1.0 / (n - 1));
}

// Checks what every loaded mesh must satisfy after smoothNormals, whatever its file held.
void expectSound(Mesh& m) {
    // Recomputing the normals here takes faces without area through the normalising step as well.
    // A division by their zero length would show up as a non-finite value in the checks below.
    m.smoothNormals();
    for (int f = 0; f < m.faceCount(); ++f) {
        // A failed ASSERT leaves only this helper, not the test that called it. A caller that
        // wants to stop has to ask HasFatalFailure itself.
        ASSERT_EQ(m.cornerNormals(f).size(), m.faceVertices(f).size());
        for (int v : m.faceVertices(f)) {
            ASSERT_GE(v, 0);
            ASSERT_LT(v, m.vertexCount());
        }
        for (const Vector3& n : m.cornerNormals(f))
            ASSERT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z));
    }
    // This must hold even for a mesh without faces, whose extent is zero and whose plain
    // reciprocal would be infinite.
    EXPECT_TRUE(std::isfinite(m.scale().x) && m.scale().x > 0);
}

// The table draws the line between the two outcomes. Unreadable coordinates and indices that point
// nowhere fail the load, while unknown statements, missing faces and degenerate faces are
// accepted. Indices are held against the vertices read so far, so a face placed ahead of its
// vertices fails too.
TEST(MeshTest, DamagedFilesFailOrLoadHarmlessly) {
    // Three good vertices, so that in the cases built on them only the appended lines can decide
    // the result. With three vertices, -4 reaches one place before the first.
    const std::string tri = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    const struct {
        const char* what;
        // A std::string rather than a C string, because the noise case begins with a zero byte and
        // needs its explicit length of 10 to be kept.
        std::string text;
        bool loads;
    } cases[] = {
        {"vertex with two numbers", "v 1 2\nf 1 1 1\n", false},
        {"vertex with a word", "v 1 2 x\n", false},
        {"vertex out of range", "v 1e999 0 0\n", false},
        {"vertex cut off at the end", "v 1 2", false},
        {"normal with two numbers", "vn 0 0\n", false},
        {"face index 0", tri + "f 0 1 2\n", false},
        {"face index beyond the count", tri + "f 1 2 9\n", false},
        {"face index too far back", tri + "f -4 1 2\n", false},
        {"face index overflowing", tri + "f 99999999999 1 2\n", false},
        {"face index overflowing back", tri + "f -99999999999 1 2\n", false},
        {"face word instead of index", tri + "f a b c\n", false},
        {"face before any vertex", "f 1 2 3\n" + tri, false},
        {"normal index beyond the count", tri + "vn 0 0 1\nf 1//2 2//1 3//1\n", false},
        {"normal index 0 through slashes", tri + "f 1/1/0 2 3\n", true},
        {"empty file", "", true},
        {"only comments and other statements", "# x\nvt 1 2\ng g\nusemtl m\nmtllib m.mtl\n", true},
        {"binary noise", std::string("\x00\xff\x01\x7f v\x80 \n\xfe", 10), true},
        {"vertices without faces", tri, true},
        {"face of one corner", tri + "f 1\n", true},
        {"face of two corners", tri + "f 1 2\nf 1 2 3\n", true},
        {"empty face", tri + "f\nf 1 2 3\n", true},
        {"quad", tri + "v 1 1 0\nf 1 2 4 3\n", true},
        {"all corners the same", tri + "f 1 1 1\n", true},
        {"collinear corners", tri + "v 2 0 0\nf 1 2 4\nf 1 2 3\n", true},
        {"slashes only", tri + "f 1/ 2// 3///\n", true},
        {"huge coordinates", "v 1e300 0 0\nv -1e300 0 0\nv 0 1 0\nf 1 2 3\n", true},
        {"no line end", tri + "f 1 2 3", true},
        {"carriage returns", "v 0 0 0\r\nv 1 0 0\r\nv 0 1 0\r\nf 1 2 3\r\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Mesh m;
        const bool loaded = m.loadObj(writeObj("damaged.obj", c.text));
        EXPECT_EQ(loaded, c.loads);
        EXPECT_EQ(m.isLoaded(), c.loads);
        if (loaded) expectSound(m);
    }
}

TEST(MeshTest, RandomMutationsOfACubeNeverBreakTheMesh) {
    // The seed is fixed and the standard defines this generator's output exactly, so each run
    // tries the same mutants.
    std::mt19937 random(20261215);
    // Characters that carry meaning in an OBJ file, so that many mutants stay close to valid text
    // and get past the first statement.
    const std::string alphabet = "vnf/ -0123456789.e\n#x";
    int loadedCount = 0;
    for (int round = 0; round < 400; ++round) {
        std::string text = cube;
        // The limit is drawn anew before each pass. The first mutation always happens, the second
        // follows with a chance of 5 in 6, and there are never more than six.
        for (int k = 0; k < 1 + int(random() % 6); ++k) {
            // The text cannot become empty, which would make this a modulo by zero: six erasures
            // remove at most 24 characters, far fewer than the cube has.
            const std::size_t at = random() % text.size();
            switch (random() % 3) {
                case 0: text[at] = alphabet[random() % alphabet.size()]; break;
                case 1: text.erase(at, 1 + random() % 4); break;
                default: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
            }
        }
        SCOPED_TRACE(text);
        Mesh m;
        // Either answer is acceptable for a mutant; only those that load have to be sound.
        if (m.loadObj(writeObj("mutant.obj", text))) {
            ++loadedCount;
            expectSound(m);
        }
        // Stops at the first broken mesh, since a fatal failure inside expectSound has returned
        // only from that function. The trace then holds the mutant's full text.
        if (::testing::Test::HasFatalFailure()) return;
    }
    EXPECT_GT(loadedCount, 0);  // the mutations must not all be rejected outright
}

TEST(MeshTest, MissingFileFails) {
    Mesh m;
    EXPECT_FALSE(m.loadObj(test::runFolder().file("no-such-model.obj")));
    EXPECT_FALSE(m.isLoaded());
}

}  // namespace
}  // namespace tarn

namespace tarn {
namespace {

// What a failed load says, for the message naming the file; a cube is closed and loses that
// when a face is cut off; a failed load can be followed by a good one on the same mesh.
TEST(MeshTest, FailuresSayWhatIsWrongAndOpenEdgesShowACutSurface) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"v 0 0\nf 1 2 3\n", "a vertex has a coordinate that cannot be read"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "a face names a vertex or normal that does not exist"},
        {"v 0 0 0\nvn 1 x\n", "a normal has a coordinate that cannot be read"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Mesh m;
        EXPECT_FALSE(m.loadObj(writeObj("bad.obj", c.text)));
        EXPECT_EQ(m.loadError(), c.error);
        // Unlike a successful load, a failed one leaves the mesh open to another. Vertices left
        // over from the bad file would shift what the cube's indices refer to, and a stale message
        // would fail the next check.
        ASSERT_TRUE(m.loadObj(writeObj("good.obj", cube)));
        EXPECT_EQ(m.loadError(), "");
        EXPECT_EQ(m.faceCount(), 12);
    }
    Mesh missing;
    EXPECT_FALSE(missing.loadObj(test::runFolder().file("no-such-model.obj")));
    EXPECT_EQ(missing.loadError(), "it cannot be opened");

    Mesh whole, cut;
    ASSERT_TRUE(whole.loadObj(writeObj("whole.obj", cube)));
    EXPECT_EQ(whole.openEdgeCount(), 0);
    // The last "f " starts the final face, 2 7 6, so the cut removes exactly one triangle. Its
    // three edges then belong to a single face each, which gives the 3 below.
    ASSERT_TRUE(cut.loadObj(writeObj("cut.obj", cube.substr(0, cube.rfind("f ")))));
    EXPECT_EQ(cut.openEdgeCount(), 3);
}

// Every stand-in is a closed surface wound counter-clockwise from outside (a positive
// volume), standing on y = 0 with its kind's height.
TEST(MeshTest, StandInShapesAreClosedAndWoundOutward) {
    // Indexed by the kind itself, so the values from Pawn to King must lie within 0 to 5.
    const double heights[6] = {1, 1.1, 1.215, 1.393, 1.697, 1.9};
    for (int kind = Pawn; kind <= King; ++kind) {
        SCOPED_TRACE(kind);
        Mesh m;
        m.setCentring(true, false, true);
        std::istringstream text(standInObj(PieceKind(kind)));
        ASSERT_TRUE(m.loadObj(text));
        EXPECT_EQ(m.openEdgeCount(), 0);
        double volume = 0, top = 0, bottom = 1;
        for (int f = 0; f < m.faceCount(); ++f) {
            const auto& c = m.faceVertices(f);
            ASSERT_EQ(c.size(), 3u);
            // Adds the signed volume of the tetrahedron between the origin and the triangle. For
            // example, corners (1,0,0), (0,1,0), (0,0,1) give 1/6, and the reverse order gives
            // -1/6. Over a closed surface the parts outside the solid cancel, leaving the enclosed
            // volume, positive when the winding is outward. The formula needs triangles, hence the
            // fatal check on the corner count.
            volume += m.position(c[0]).dot(m.position(c[1]).cross(m.position(c[2]))) / 6;
        }
        for (int v = 0; v < m.vertexCount(); ++v) {
            top = std::max(top, m.position(v).y);
            bottom = std::min(bottom, m.position(v).y);
        }
        EXPECT_GT(volume, 0.01);
        EXPECT_NEAR(top, heights[kind], 0.001);
        EXPECT_EQ(bottom, 0);
    }
}

}  // namespace
}  // namespace tarn
