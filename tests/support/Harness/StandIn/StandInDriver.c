/* Stands in for a GL driver that, on some machines, makes a heap block (through
 * realloc) when it is loaded and keeps it only in its own static data, for
 * the rest of the process's life. Unloaded before the leak check at exit,
 * the module takes that data along, and the block is reported as a leak
 * whose frames have no module to name. */
#include <stdlib.h>

void* volatile fenmoor_stand_in_kept;
/* Read through a volatile so the compiler keeps the realloc as it is. */
static void* volatile s_Nothing;

__attribute__((constructor)) static void KeepABlock(void)
{
    fenmoor_stand_in_kept = realloc(s_Nothing, 128);
}
