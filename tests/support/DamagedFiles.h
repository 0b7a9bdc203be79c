#pragma once
#include <filesystem>

namespace FenmoorTest
{
    // How a store file is damaged, as a failing disk or an interrupted copy
    // leaves it (stores use pages of 1024 bytes).
    enum class Damage
    {
        TruncatedToHalf,     // the second half of the file is gone
        Page2Changed,        // a few bytes in the middle of page 2 differ
        TruncatedAndChanged  // both
    };

    void DamageFile(const std::filesystem::path& path, Damage damage);

    // While it exists, the calling thread works without the capabilities
    // that let root ignore file permissions (CAP_DAC_OVERRIDE,
    // CAP_DAC_READ_SEARCH, CAP_FOWNER), so a read-only file or a folder
    // without write permission refuses root as it refuses a user. Restores
    // them when destroyed. For a process that is not root it changes nothing.
    class WithoutPermissionOverrides
    {
    public:
        WithoutPermissionOverrides();
        ~WithoutPermissionOverrides();
        WithoutPermissionOverrides(const WithoutPermissionOverrides&) = delete;
        WithoutPermissionOverrides& operator=(const WithoutPermissionOverrides&) = delete;

    private:
        unsigned m_Saved[2] = {0, 0};
        bool m_Changed = false;
    };
}
