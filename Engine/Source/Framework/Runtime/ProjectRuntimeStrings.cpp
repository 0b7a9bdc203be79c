/*
 * Creates the string library on first request and sets it to the application's languages, or to an
 * empty list without an application; later calls return the same object.
 */
#include "Framework/Runtime/ProjectRuntime.h"
#include "Framework/Settings/StringLibrary.h"
#include "ZEngine/Application.h"

namespace App
{
    StringLibrary* ProjectRuntime::GetStringLibrary()
    {
        if (!m_StringLibrary)
        {
            m_StringLibrary = new StringLibrary(this);
            const ZEngine::Application* application = GetApplication();
            m_StringLibrary->ChooseLanguage(application ? application->GetLanguages() : std::vector<std::string>());
        }
        return m_StringLibrary;
    }
}
