// The GLSL programs of the 3D renderer and a helper that builds them.
#pragma once

#include <string>

#include <epoxy/gl.h>

namespace app {

// Lit, instanced surfaces: per-instance model matrix at attribute 3..6, sun,
// sun shadows, hemisphere ambient, specular by smoothness, emission and distance fog.
extern const char* const kLitVertexShader;
extern const char* const kLitFragmentShader;
// Depth only, from the sun: the shadow map.
extern const char* const kShadowVertexShader;
extern const char* const kShadowFragmentShader;
// The sky gradient behind everything, drawn as one full-screen triangle.
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;

// Compiles and links a program; 0 with the compiler's log in error when it fails.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace app
