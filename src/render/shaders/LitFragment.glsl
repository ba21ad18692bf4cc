#version 330 core
// Sun, sky and fog for every lit surface, with the dark bevel along exposed edges.
#include "LitInterface.glsli"
uniform vec3 uCamera;
uniform vec3 uSunDir;
uniform vec3 uSun;
uniform vec3 uAmbient;
uniform vec3 uFogColor;
uniform vec2 uFog;
uniform sampler2D uTexture;
uniform float uTextured;
uniform vec2 uTextureScale;
out vec4 outColor;
void main() {
    vec3 n = normalize(vNormal);
    vec4 tex = uTextured > 0.5 ? texture(uTexture, vUv * uTextureScale) : vec4(1.0);
    vec3 c = vColor.rgb * tex.rgb;
    if (vParams.y > 0.5) {
        float diffuse = max(dot(n, -uSunDir), 0.0);
        float sky = 0.5 + 0.5 * n.y;
        c *= uAmbient * (0.6 + 0.4 * sky) + uSun * diffuse;
    }
    int edges = int(vParams.x + 0.5);
    if (edges != 0) {
        // Exposed edges of a face piece: a dark bevel where the surface ends.
        const float bevel = 0.07;
        float d = 1.0;
        if ((edges & 1) != 0) d = min(d, vUv.x / bevel);
        if ((edges & 2) != 0) d = min(d, (1.0 - vUv.x) / bevel);
        if ((edges & 4) != 0) d = min(d, vUv.y / bevel);
        if ((edges & 8) != 0) d = min(d, (1.0 - vUv.y) / bevel);
        c *= mix(0.42, 1.0, smoothstep(0.0, 1.0, clamp(d, 0.0, 1.0)));
    }
    if (vParams.z > 0.5) {
        float f = clamp((length(vWorld - uCamera) - uFog.x) / max(uFog.y - uFog.x, 0.001), 0.0, 1.0);
        c = mix(c, uFogColor, f);
    }
    outColor = vec4(c, vColor.a * tex.a);
}
