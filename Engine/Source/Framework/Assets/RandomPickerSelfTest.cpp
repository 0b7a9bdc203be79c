/*
 * Runs the picker over index sets of one to ten and counts back-to-back repeats, so a result of 0
 * means no size ever repeated a pick.
 */
#include "Framework/Assets/RandomPickerSelfTest.h"

#include "Framework/Assets/RandomIndexPicker.h"
#include "ZLog/Log.h"
#include "ZUtil/Random.h"

namespace App
{
    int RunRandomPickerSelfTest()
    {
        int failures = 0;
        for (int count = 1; count <= 10; ++count)
        {
            // A fresh generator seeded with 0 for each size makes every run, and so any failure,
            // come out the same each time.
            ZUtil::Random random(0);
            RandomIndexPicker picker(random, 1.0f / 3.0f, 4.0f / 3.0f);
            for (int id = 1; id <= count; ++id)
                picker.Add(id);

            int previous = -1;
            for (int i = 0; i < 1000; ++i)
            {
                const int pick = picker.Pick();
                // With one index the only possible pick is a repeat, so repeats are counted only
                // from two indices up.
                if (count > 1 && pick == previous)
                {
                    ZLog::Log::GetInstance()->Write(ZLog::LOG_ERROR, "", "FAIL");
                    ++failures;
                }
                previous = pick;
            }
        }
        return failures;
    }
}
