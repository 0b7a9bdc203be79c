#pragma once
#include <string>

namespace ZEngine
{
    class Application;
}

namespace Fenmoor::Platform
{
    // Everything the game draws goes through the standard material script
    // ("Media/Shaders/StandardMaterialScript.shader"); when it does not build,
    // every frame stays black. Answers why the game cannot draw (naming the
    // file; the compiler's report is in the log already), or an empty string
    // when the script built.
    std::string StandardMaterialProblem(const ZEngine::Application& application);
}
