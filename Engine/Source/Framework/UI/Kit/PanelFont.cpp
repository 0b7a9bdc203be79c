/*
 * Resolves the kit's font path under the resource directory and remembers, in a function-local
 * set, every path that failed. Otherwise it asks the font cache for the face at the requested
 * size. Failures return null, which callers treat as text-less.
 */
#include "Framework/UI/Kit/PanelFont.h"

#include "ZEngine/Application.h"
#include "ZEngine/Text/Font.h"
#include "ZLog/Log.h"
#include "ZUtil/ShownText.h"
#include "ZUtil/Utf8.h"

#include <exception>
#include <filesystem>
#include <set>
#include <string>

namespace App
{
    std::shared_ptr<ZEngine::Font> GetPanelFont(ZEngine::Application* application, int pixelSize)
    {
        // A null application gives no directory to look in, so there is no font.
        if (!application)
            return nullptr;
        const std::filesystem::path file = application->GetResourceDirectory() / "Media" / "Font" / "VeraMono.ttf";
        // A file that failed once is not tried again: every button of a menu
        // asks, and each attempt would log again.
        static std::set<std::string> s_Failed;
        // Keyed by the full path string only, so a failure at one pixel size blocks every size,
        // while another resource directory is tried anew.
        if (s_Failed.count(file.string()) != 0)
            return nullptr;
        std::error_code error;
        // The error_code overload does not throw; on a filesystem error it returns false, and the
        // path counts as missing.
        if (!std::filesystem::is_regular_file(file, error))
        {
            s_Failed.insert(file.string());
            ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, "",
                                            "Menu font " + file.string() + " is missing: menus are drawn without text");
            return nullptr;
        }
        try
        {
            // Load errors surface as exceptions, which are caught below and cached like a missing
            // file.
            return ZEngine::Font::Get(application, ZUtil::FromUtf8(file.string()), pixelSize);
        }
        catch (const std::exception& e)
        {
            s_Failed.insert(file.string());
            ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, "",
                                            "Menu font " + file.string() + " could not be loaded (" +
                                                ZUtil::ShowMessageInLine(e.what()) +
                                                "): menus are drawn without text");
            return nullptr;
        }
    }
}
