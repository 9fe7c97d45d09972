// The GLSL programs of the 3D renderer and a helper that builds them.
#pragma once

#include <string>

#include <epoxy/gl.h>

namespace app {

// Lit, instanced surfaces: per instance a model matrix at attributes 3..6, a colour at 7 and
// glow plus smoothness at 8; sun, sun shadows, hemisphere ambient, specular by smoothness,
// emission, distance fog and a colour tint. Define TEXTURED for the main texture.
extern const char* const kLitVertexShader;
extern const char* const kLitFragmentShader;
// Depth only, from the sun: the shadow map.
extern const char* const kShadowVertexShader;
extern const char* const kShadowFragmentShader;
// The sky gradient behind everything, drawn as one full-screen triangle.
extern const char* const kSkyVertexShader;
extern const char* const kSkyFragmentShader;
// A window-sized picture copied to rectangles of the window (the 3D scaled up, the UI over it).
extern const char* const kPresentVertexShader;
extern const char* const kPresentFragmentShader;

// Compiles and links a program; 0 with the compiler's log in error when it fails. The
// defines ("#define X\n" lines) are put in after each source's #version line.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error,
                    const std::string& defines = "");

}  // namespace app
