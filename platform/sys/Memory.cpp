#include "platform/sys/Memory.h"

#include <malloc.h>

void ReturnFreeMemory()
{
    // Every arena of the allocator, the tool threads' as well as the main one.
    malloc_trim(0);
}
