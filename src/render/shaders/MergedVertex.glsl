#version 330 core
// The lit surfaces from the merged static batch: already in world space.
#define LIT_VERTEX
#include "LitInterface.glsli"
void main() {
    vWorld = aPos;
    vNormal = aNormal;
    vUv = aUv;
    vColor = aColor;
    vParams = aParams;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
