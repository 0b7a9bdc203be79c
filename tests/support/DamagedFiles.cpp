/*
 * Damages store files for tests and lowers the calling thread's file-permission capabilities for a
 * scope. DamageFile first truncates to half and then overwrites four bytes inside page 2, doing
 * either step or both according to the Damage value. WithoutPermissionOverrides reads the thread's
 * capability sets and clears three bits from the effective set. On destruction it puts the saved
 * effective words back, but only if it changed them.
 */
#include "DamagedFiles.h"

#include <fstream>
#include <linux/capability.h>
#include <stdexcept>
#include <sys/syscall.h>
#include <unistd.h>

namespace FenmoorTest
{
    void DamageFile(const std::filesystem::path& path, Damage damage)
    {
        const auto size = std::filesystem::file_size(path);
        if (size < 2048)
            throw std::runtime_error(path.string() + " has no second page to damage");
        // Page2Changed keeps the full size; the other two halve the file.
        if (damage != Damage::Page2Changed)
            std::filesystem::resize_file(path, size / 2);
        if (damage != Damage::TruncatedToHalf)
        {
            std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
            // Offset 1224 is 200 bytes into the second 1024-byte page.
            file.seekp(1024 + 200);
            file.write("\x13\x37\xC0\xDE", 4);
            // A failed open also leaves the stream failed, so it lands here too.
            if (!file)
                throw std::runtime_error("cannot change " + path.string());
        }
    }

    namespace
    {
        // All three capability numbers are below 32, so they live in the first data word.
        constexpr unsigned OverrideBits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

        // The raw system calls act on the calling thread only.
        bool GetCaps(__user_cap_data_struct (&data)[2])
        {
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            return ::syscall(SYS_capget, &header, data) == 0;
        }

        bool SetCaps(__user_cap_data_struct (&data)[2])
        {
            __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
            return ::syscall(SYS_capset, &header, data) == 0;
        }
    }

    WithoutPermissionOverrides::WithoutPermissionOverrides()
    {
        __user_cap_data_struct data[2]{};
        // If capget fails or none of the bits are in effect, nothing changes and the destructor
        // does nothing.
        if (!GetCaps(data) || (data[0].effective & OverrideBits) == 0)
            return;
        m_Saved[0] = data[0].effective;
        m_Saved[1] = data[1].effective;
        // Only the effective set is cleared; the permitted set keeps the bits, which lets the
        // destructor raise them again.
        data[0].effective &= ~OverrideBits;
        if (!SetCaps(data))
            throw std::runtime_error("cannot lower the file permission capabilities");
        m_Changed = true;
    }

    WithoutPermissionOverrides::~WithoutPermissionOverrides()
    {
        if (!m_Changed)
            return;
        __user_cap_data_struct data[2]{};
        if (GetCaps(data))
        {
            data[0].effective = m_Saved[0];
            data[1].effective = m_Saved[1];
            // A failure here is ignored.
            SetCaps(data);
        }
    }
}
