#version 330 core
// Lines as they are, particles as soft round puffs.
in vec4 vColor;
in vec3 vUvSoft;
out vec4 outColor;
void main() {
    float a = vColor.a;
    if (vUvSoft.z > 0.5) {
        // A soft round particle.
        float r = length(vUvSoft.xy * 2.0 - 1.0);
        a *= clamp(1.0 - r, 0.0, 1.0);
        a *= a;
    }
    if (a <= 0.003) discard;
    outColor = vec4(vColor.rgb, a);
}
