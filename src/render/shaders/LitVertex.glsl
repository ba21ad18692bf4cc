#version 330 core
// Lit surfaces drawn one instance per surface: each brings its own matrix, colour and
// parameters (x: bevel edges, y: lit, z: fogged, w: snapped to the grid).
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iM0;
layout(location = 4) in vec4 iM1;
layout(location = 5) in vec4 iM2;
layout(location = 6) in vec4 iM3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iParams;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vParams;
void main() {
    mat4 m = mat4(iM0, iM1, iM2, iM3);
    vec4 w = m * vec4(aPos, 1.0);
    if (iParams.w > 0.5) {
        // Neighbouring face pieces, each placed by its own matrix, must meet exactly or
        // pin-holes show along their edges: snap their corners to a fine grid.
        w.xyz = floor(w.xyz * 1024.0 + 0.5) / 1024.0;
    }
    vWorld = w.xyz;
    // Boxes and squares only ever scale along their own axes, which keeps their face
    // normals' directions: no inverse-transpose needed.
    vNormal = mat3(m) * aNormal;
    vUv = aUv;
    vColor = iColor;
    vParams = iParams;
    gl_Position = uViewProj * w;
}
