#pragma once
// OpenGL ES 3.0 types and constants only: every function is called through GlFunctions, loaded
// from the context, so nothing links against a GL library directly.
#define GL_GLES_PROTOTYPES 0
#include <GLES3/gl3.h>
