// Fuzz target for the OBJ reader: any bytes must load or fail without a crash, a hang or a
// read outside the arrays, and a loaded mesh must survive smoothNormals with every corner
// naming a vertex that exists. No OpenGL is touched.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "render/Mesh.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    tarn::Mesh mesh;
    if (!mesh.loadObj(in)) return 0;
    mesh.smoothNormals();
    for (int f = 0; f < mesh.faceCount(); ++f) {
        if (mesh.cornerNormals(f).size() != mesh.faceVertices(f).size()) std::abort();
        for (int v : mesh.faceVertices(f))
            if (v < 0 || v >= mesh.vertexCount()) std::abort();
    }
    return 0;
}
