#pragma once

namespace App
{
    // A check of the sample picker's promise not to repeat itself: for 1 to 10
    // indices, 1000 picks from a generator seeded with 0; every pick that
    // equals the one before while more than one index is held logs "FAIL" at
    // level 3. Returns the number of such picks.
    int RunRandomPickerSelfTest();
}
