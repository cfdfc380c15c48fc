// Vector3's length, normalisation and the calls that hand a vector to OpenGL.
#include "render/Vector3.h"

#include <GL/gl.h>

#include <cmath>

namespace tarn {

double Vector3::length() const { return std::sqrt(x * x + y * y + z * z); }

void Vector3::normalise() {
    const double len = length();
    if (len > 0.0) scale(1.0 / len);
}

void Vector3::applyScale() const { glScaled(x, y, z); }
void Vector3::emitNormal() const { glNormal3d(x, y, z); }
void Vector3::emitVertex() const { glVertex3d(x, y, z); }
void Vector3::emitTexCoord() const { glTexCoord3d(x, 1.0 - y, z); }

}  // namespace tarn
