// The renderer's shaders. Colours arrive in sRGB; lighting and fog are done
// in linear light (gamma 2, cheap both ways) and written back as sRGB (the UI
// draws on top unconverted).
#include "app/desktop/Shaders.h"

#include <vector>

namespace app {

// The model matrix fills locations 3 to 6, one per column, which is why the colour starts at 7.
// Squaring the colour and taking the square root at the end are the two halves of gamma 2, so both
// must change together. Shininess runs from 2 at smoothness 0 through 64 at 0.5 to 2048 at 1; the
// highlight is also multiplied by smoothness, so a fully rough surface has none, and step()
// removes it from faces turned away from the sun. Everything except vAlpha is interpolated.
const char* const kLitVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColor;  // sRGB
layout(location = 8) in vec4 aGlow;   // linear glow, smoothness in w
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform float uExposure;
// Lighting is worked out here, per vertex, and only the sun's shadow per pixel: every surface
// is a flat-faced primitive, so that is exact for the diffuse light and cheap for a software
// rasteriser, which pays for every instruction of the fragment shader on every pixel.
// The tone curve and gamma are applied here too, to the colour in shade and the colour in
// sunlight; a pixel only picks between the two by its shadow. The light is constant across a
// flat face, so the curve of it is as well.
out vec3 vShaded;  // sRGB, out of the sun
out vec3 vSunlit;  // sRGB, in full sun
out vec3 vFromEye;
out vec3 vLight;    // where the point is in the shadow map (0..1)
out vec2 vUv;
flat out float vAlpha;
// A filmic curve, so bright sunlit paint rolls off instead of clipping.
vec3 Tonemap(vec3 x) { return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0); }

void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  // Exact for rotation times scale: divide by the squared axis scales instead of inverting.
  mat3 m = mat3(aModel);
  vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vec3 n = normalize(m * (aNormal / max(scale2, vec3(1e-12))));
  vec3 albedo = aColor.rgb * aColor.rgb;  // to linear light (gamma 2)
  vec3 toSun = -uSunDirection;
  vec3 toEye = normalize(uCameraPosition - world.xyz);
  // One-sided quads and planes are lit on the side the camera sees.
  if (dot(n, toEye) < 0.0) n = -n;
  vec3 ambient = albedo * mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5) + aGlow.rgb;
  float diffuse = max(dot(n, toSun), 0.0);
  float smoothness = aGlow.w;
  float shininess = exp2(10.0 * smoothness + 1.0);
  float specular = pow(max(dot(n, normalize(toSun + toEye)), 0.0), shininess) * smoothness * (shininess + 8.0) / 80.0;
  vec3 sun = uSunColor * (albedo * diffuse + specular * step(0.0, dot(n, toSun)));
  vShaded = sqrt(Tonemap(ambient * uExposure));
  vSunlit = sqrt(Tonemap((ambient + sun) * uExposure));
  vFromEye = world.xyz - uCameraPosition;
  // Looked up a few centimetres off the surface, so a face does not shadow itself.
  vec4 light = uLightViewProj * vec4(world.xyz + n * 0.05, 1.0);
  vLight = light.xyz / light.w * 0.5 + 0.5;
  vUv = aUv;
  vAlpha = aColor.a;
  gl_Position = uViewProj * world;
}
)";

// Points outside the shadow map's square or beyond its far end count as sunlit. From 0.85 of the
// way to the edge the shadow fades: at 0.925 smoothstep gives 0.5, so a fully shadowed point gets
// half the sun, and no hard border shows where the map ends. The small amount taken off the depth
// keeps a surface from shadowing itself. Fog grows with squared distance: at density 0.01 and
// distance 100 the exponent is 1, which hides about 63% of the surface. The inputs must match the
// lit vertex shader's outputs by name and type.
const char* const kLitFragmentShader = R"(#version 330 core
in vec3 vShaded;
in vec3 vSunlit;
in vec3 vFromEye;
in vec3 vLight;
in vec2 vUv;
flat in float vAlpha;
uniform sampler2D uMainTex;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uTint;
uniform bool uShadows;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

// How much sun reaches this point: one filtered lookup, fading out towards the map's edge.
float Sunlit() {
  if (!uShadows) return 1.0;
  vec2 edge = abs(vLight.xy * 2.0 - 1.0);
  float out_ = max(edge.x, edge.y);
  if (out_ >= 1.0 || vLight.z >= 1.0) return 1.0;
  float lit = texture(uShadowMap, vec3(vLight.xy, vLight.z - 0.0005));
  return mix(lit, 1.0, smoothstep(0.85, 1.0, out_));
}

void main() {
  vec3 lit = mix(vShaded, vSunlit, Sunlit());
#ifdef TEXTURED
  vec4 tex = texture(uMainTex, vUv);
  lit *= tex.rgb;  // both sRGB; with gamma 2 that is the product in linear light too
  float alpha = vAlpha * tex.a;
#else
  float alpha = vAlpha;
#endif
  float fogAmount = dot(vFromEye, vFromEye) * (uFogDensity * uFogDensity);  // squared-exponential fog
  vec3 colour = mix(lit, uFogColor, 1.0 - exp(-fogAmount));
  fragColor = vec4(colour * uTint, alpha);
}
)";

// Position and model matrix sit at the same locations as in the lit vertex shader, so one vertex
// layout can feed both. The light matrix must be the one the lit pass uses, or its lookups land in
// the wrong place.
const char* const kShadowVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPosition, 1.0); }
)";

// Empty because the depth is written without the shader's help and no colour is wanted.
const char* const kShadowFragmentShader = R"(#version 330 core
void main() {}
)";

// Needs no vertex buffer: vertex numbers 0, 1 and 2 become (-1,-1), (3,-1) and (-1,3), one
// triangle that covers the whole screen without a diagonal seam. With z equal to w the depth is
// exactly 1, the far plane, so a strict less-than test against a buffer cleared to 1 would reject
// the sky.
const char* const kSkyVertexShader = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Each pixel's point on the far plane is turned back into a world direction. That works only
// because the matrix leaves out the camera's position; with it, the sky would shift as the camera
// moves. Below the horizon the ground colour is reached at a direction y of -1/6. The sun's disc
// is full within about 1.6 degrees of its centre and fades out by about 2.1.
const char* const kSkyFragmentShader = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProj;  // of the camera's rotation only
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uTint;
out vec4 fragColor;
void main() {
  vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w);
  vec3 colour;
  if (dir.y >= 0.0)
    colour = mix(uHorizon, uZenith, pow(dir.y, 0.6));
  else
    colour = mix(uHorizon, uGround, clamp(-dir.y * 6.0, 0.0, 1.0));
  float toSun = max(dot(dir, -uSunDirection), 0.0);
  float glow = toSun * toSun;
  glow *= glow;
  glow *= glow;  // toSun to the 8th: the haze round the sun
  colour += uSunColor * (smoothstep(0.9993, 0.9996, toSun) * 2.0 + glow * 0.1);
  fragColor = vec4(colour * uTint, 1.0);
}
)";

// The texture position follows from the place in the window, not from the rectangle's own corners,
// so a rectangle shows the part of the picture that belongs there whatever the picture's
// resolution. Pixel (0,0) becomes uv (0,1) and clip position (-1,1), the top left.
const char* const kPresentVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;  // window pixels, top-left origin
uniform vec2 uWindow;
out vec2 vUv;
void main() {
  vUv = vec2(aPosition.x / uWindow.x, 1.0 - aPosition.y / uWindow.y);
  gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Nothing but the one lookup: the software rasteriser copies such pictures on a fast path.
const char* const kPresentFragmentShader = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() { fragColor = texture(uPicture, vUv); }
)";

namespace {

// Returns a shader the caller must delete, or 0 with the log in error and nothing left to free. On
// success error is left as it was.
GLuint Compile(GLenum kind, const char* source, const std::string& defines, std::string& error) {
  // The defines go right after the #version line, which must stay first.
  const std::string text(source);
  // One past the newline keeps it in the first half, so the defines start on a line of their own.
  // They must end with a newline too, or the last would swallow the source's next line.
  const size_t lineEnd = text.find('\n') + 1;
  const std::string full = text.substr(0, lineEnd) + defines + text.substr(lineEnd);
  const char* code = full.c_str();
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &code, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // GL's length counts the closing zero. If it reports 0, one zeroed byte still makes log.data() a
  // valid empty string.
  std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

// Both stages get the same defines, so an input or output under an #ifdef stays matched between
// them. The caller owns the returned program.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error,
                    const std::string& defines) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, defines, error);
  if (!vs) return 0;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, defines, error);
  if (!fs) {
    // The vertex shader is not attached to a program yet, so nothing else would free it.
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Deleting an attached shader only marks it: it lives until the program goes. Doing it here
  // covers both outcomes of the link.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  // Stages that compile can still fail here, for instance when an input has a different type from
  // the output that feeds it.
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return program;
  GLint length = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
  glGetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = std::string("link: ") + log.data();
  glDeleteProgram(program);
  return 0;
}

}  // namespace app
