// The GLSL of the GL backend. Written as "#version 330 core" but kept to what GLSL ES 3.00
// also has (precision qualifiers, layout locations on inputs and outputs only, texture(),
// no uniform blocks), so that a GLES build changes only the first line.
#pragma once

namespace engine::gl {

// Lit, instanced meshes (also sprites, drawn unlit).
inline constexpr const char* litVertexShader = R"(#version 330 core
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    mat3 m = mat3(model);
    // The cofactor matrix keeps normals right under uneven scale; a mirror flips them back.
    mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    float mirror = dot(m[0], cross(m[1], m[2])) < 0.0 ? -1.0 : 1.0;
    vWorld = world.xyz;
    vNormal = cofactor * aNormal * mirror;
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Lights, clips and fogs one pixel, in that order, so the fog colour itself is never clipped;
// alpha passes through unchanged. Ambient blends from equator to sky or ground by the normal's y.
// A point light fades to nothing at its range: at half of it the falloff is 0.75, squared to about
// 0.56. SoftClip turns 1.0 into about 0.93 and approaches 1.0 for brighter input. Linear fog from
// 10 to 50 leaves a visibility of 0.75 at distance 20. The light arrays and the loop share the
// size 8, so they must change together.
inline constexpr const char* litFragmentShader = R"(#version 330 core
precision highp float;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uUnlit;
uniform float uSunLit;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientEquator;
uniform vec3 uAmbientGround;
uniform int uPointCount;
uniform vec4 uPointPosition[8];
uniform vec3 uPointColor[8];
uniform vec3 uCameraPosition;
uniform vec4 uFog;
uniform vec3 uFogColor;
out vec4 outColor;

vec3 Ambient(vec3 n) {
    return n.y >= 0.0 ? mix(uAmbientEquator, uAmbientSky, n.y) : mix(uAmbientEquator, uAmbientGround, -n.y);
}

vec3 PointLights(vec3 n) {
    vec3 light = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        if (i >= uPointCount) break;
        vec3 toLight = uPointPosition[i].xyz - vWorld;
        float range = uPointPosition[i].w;
        float distance = length(toLight);
        float falloff = clamp(1.0 - (distance * distance) / (range * range), 0.0, 1.0);
        float facing = max(dot(n, toLight / max(distance, 0.0001)), 0.0);
        light += uPointColor[i] * facing * falloff * falloff;
    }
    return light;
}

// How much of the surface shows through the fog: 1 clear, 0 all fog.
float Visibility(float distance) {
    if (uFog.x < 0.5) return 1.0;
    if (uFog.x < 1.5) return clamp((uFog.w - distance) / max(uFog.w - uFog.z, 0.0001), 0.0, 1.0);
    float d = uFog.y * distance;
    return uFog.x < 2.5 ? exp(-d) : exp(-d * d);
}

// Bright whites roll off instead of clipping flat; everything below 0.8 stays as it is.
vec3 SoftClip(vec3 c) {
    vec3 over = max(c - 0.8, 0.0);
    return min(c, vec3(0.8)) + 0.2 * (1.0 - exp(-over / 0.2));
}

void main() {
    vec4 albedo = texture(uTexture, vUv) * uColor * vColor;
    vec3 n = normalize(vNormal);
    vec3 light = Ambient(n) + uSunLit * uSunColor * max(dot(n, -uSunDirection), 0.0) + PointLights(n);
    vec3 color = mix(albedo.rgb * light, albedo.rgb, uUnlit) + uEmission;
    color = mix(uFogColor, SoftClip(color), Visibility(length(vWorld - uCameraPosition)));
    outColor = vec4(color, albedo.a);
}
)";

// The sky: one triangle over the whole screen at the far plane, behind everything drawn.
inline constexpr const char* skyVertexShader = R"(#version 330 core
precision highp float;
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* skyFragmentShader = R"(#version 330 core
precision highp float;
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunTowards;
uniform float uSunDisc;
out vec4 outColor;
void main() {
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 direction = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    float h = direction.y;
    vec3 color = h >= 0.0 ? mix(uHorizon, uZenith, sqrt(h)) : mix(uHorizon, uGround, min(1.0, -h * 6.0));
    float towards = max(dot(direction, uSunTowards), 0.0);
    vec3 sunColor = vec3(1.0, 0.92, 0.75);
    color += sunColor * uSunDisc * (step(0.9992, towards) * 1.5 + pow(towards, 24.0) * 0.35);
    outColor = vec4(color, 1.0);
}
)";

// World text: glyph quads already in world space, unlit, fogged like the scene. Four
// samples spread over the pixel's footprint, each kept inside its own glyph's texels,
// filter the glyphs down without the blur of mipmaps or a neighbour bleeding in.
inline constexpr const char* textVertexShader = R"(#version 330 core
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aClamp;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec2 vUv;
out vec4 vClamp;
out vec4 vColor;
void main() {
    vWorld = aPosition;
    vUv = aUv;
    vClamp = aClamp;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The derivatives give the step in uv from one pixel to the next, so the four samples sit a
// quarter pixel off centre along both screen axes. Each is clamped to the glyph's own box, lowest
// uv in vClamp.xy and highest in vClamp.zw. Their mean is the coverage: three samples of 1.0 and
// one of 0.2 give 0.8. Pixels with alpha under 0.004, about one step of an 8-bit channel, are
// discarded. Fog changes the colour but not the alpha. Visibility repeats the lit shader's
// function, as each source compiles alone, so both must change together.
inline constexpr const char* textFragmentShader = R"(#version 330 core
precision highp float;
in vec3 vWorld;
in vec2 vUv;
in vec4 vClamp;
in vec4 vColor;
uniform sampler2D uAtlas;
uniform vec3 uCameraPosition;
uniform vec4 uFog;
uniform vec3 uFogColor;
out vec4 outColor;

float Coverage(vec2 uv) {
    return texture(uAtlas, clamp(uv, vClamp.xy, vClamp.zw)).r;
}

float Visibility(float distance) {
    if (uFog.x < 0.5) return 1.0;
    if (uFog.x < 1.5) return clamp((uFog.w - distance) / max(uFog.w - uFog.z, 0.0001), 0.0, 1.0);
    float d = uFog.y * distance;
    return uFog.x < 2.5 ? exp(-d) : exp(-d * d);
}

void main() {
    vec2 dx = dFdx(vUv) * 0.25;
    vec2 dy = dFdy(vUv) * 0.25;
    float coverage = 0.25 * (Coverage(vUv - dx - dy) + Coverage(vUv + dx - dy) +
                             Coverage(vUv - dx + dy) + Coverage(vUv + dx + dy));
    float alpha = vColor.a * coverage;
    if (alpha < 0.004) discard;
    vec3 color = mix(uFogColor, vColor.rgb, Visibility(length(vWorld - uCameraPosition)));
    outColor = vec4(color, alpha);
}
)";

}  // namespace engine::gl
