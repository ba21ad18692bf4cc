#version 330 core
// Lines and effect particles: camera-facing geometry built each frame.
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec3 aUvSoft;
uniform mat4 uViewProj;
out vec4 vColor;
out vec3 vUvSoft;
void main() {
    vColor = aColor;
    vUvSoft = aUvSoft;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
