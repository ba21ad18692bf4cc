#version 330 core
// Lit surfaces drawn one instance per surface: each brings its own matrix, colour and
// parameters.
#define LIT_VERTEX
#include "LitInterface.glsli"
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    if (aParams.w > 0.5) {
        // Neighbouring face pieces, each placed by its own matrix, must meet exactly or
        // pin-holes show along their edges: snap their corners to a fine grid.
        w.xyz = floor(w.xyz * 1024.0 + 0.5) / 1024.0;
    }
    vWorld = w.xyz;
    // Boxes and squares only ever scale along their own axes, which keeps their face
    // normals' directions: no inverse-transpose needed.
    vNormal = mat3(m) * aNormal;
    vUv = aUv;
    vColor = aColor;
    vParams = aParams;
    gl_Position = uViewProj * w;
}
