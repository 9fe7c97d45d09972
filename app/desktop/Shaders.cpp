// The renderer's shaders. Colours arrive in sRGB; lighting and fog are done
// in linear light and written back as sRGB (the UI draws on top unconverted).
#include "app/desktop/Shaders.h"

#include <vector>

namespace app {

const char* const kLitVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vLight;
void main() {
  vec4 world = aModel * vec4(aPosition, 1.0);
  // Exact for rotation times scale: divide by the squared axis scales instead of inverting.
  mat3 m = mat3(aModel);
  vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vNormal = m * (aNormal / max(scale2, vec3(1e-12)));
  vWorld = world.xyz;
  vUv = aUv;
  // Looked up a few centimetres off the surface, so a face does not shadow itself.
  vLight = uLightViewProj * vec4(world.xyz + normalize(vNormal) * 0.05, 1.0);
  gl_Position = uViewProj * world;
}
)";

const char* const kLitFragmentShader = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vLight;
uniform vec4 uColor;
uniform bool uHasTexture;
uniform sampler2D uMainTex;
uniform vec3 uEmission;
uniform float uSmoothness;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uExposure;
uniform bool uShadows;
uniform sampler2DShadow uShadowMap;
out vec4 fragColor;

vec3 ToLinear(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
vec3 ToSrgb(vec3 c) { return pow(max(c, vec3(0.0)), vec3(1.0 / 2.2)); }
// A filmic curve, so bright sunlit paint rolls off instead of clipping.
vec3 Tonemap(vec3 x) { return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0); }

// How much sun reaches this point: 3x3 filtered samples, fading out at the map's edge.
float Sunlit() {
  if (!uShadows) return 1.0;
  vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
  if (any(lessThan(p, vec3(0.0))) || any(greaterThan(p, vec3(1.0)))) return 1.0;
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  float sum = 0.0;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y) sum += texture(uShadowMap, vec3(p.xy + vec2(x, y) * texel, p.z - 0.0005));
  float edge = max(abs(p.x * 2.0 - 1.0), abs(p.y * 2.0 - 1.0));
  return mix(sum / 9.0, 1.0, smoothstep(0.85, 1.0, edge));
}

void main() {
  vec4 base = uColor;
  if (uHasTexture) base *= texture(uMainTex, vUv);
  vec3 albedo = ToLinear(base.rgb);
  vec3 n = normalize(vNormal);
  if (!gl_FrontFacing) n = -n;
  vec3 toSun = -uSunDirection;
  float diffuse = max(dot(n, toSun), 0.0) * Sunlit();
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 toEye = normalize(uCameraPosition - vWorld);
  vec3 halfway = normalize(toSun + toEye);
  float shininess = exp2(10.0 * uSmoothness + 1.0);
  float specular = pow(max(dot(n, halfway), 0.0), shininess) * uSmoothness * (shininess + 8.0) / 80.0;
  vec3 lit = albedo * (ambient + uSunColor * diffuse) + uSunColor * specular * diffuse + uEmission;
  lit = Tonemap(lit * uExposure);
  float distance = length(uCameraPosition - vWorld);
  float fog = 1.0 - exp(-(distance * uFogDensity) * (distance * uFogDensity));
  vec3 colour = mix(ToSrgb(lit), uFogColor, fog);
  fragColor = vec4(colour, base.a);
}
)";

const char* const kShadowVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * aModel * vec4(aPosition, 1.0); }
)";

const char* const kShadowFragmentShader = R"(#version 330 core
void main() {}
)";

const char* const kSkyVertexShader = R"(#version 330 core
out vec2 vNdc;
void main() {
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragmentShader = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProj;  // of the camera's rotation only
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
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
  colour += uSunColor * (pow(toSun, 900.0) * 2.0 + pow(toSun, 12.0) * 0.12);
  fragColor = vec4(colour, 1.0);
}
)";

namespace {

GLuint Compile(GLenum kind, const char* source, std::string& error) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  GLint length = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<size_t>(length > 0 ? length : 1));
  glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  error = std::string(kind == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.data();
  glDeleteShader(shader);
  return 0;
}

}  // namespace

GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
  if (!vs) return 0;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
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
