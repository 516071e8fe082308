#pragma once
// The process's own memory, as the program sees it on the desktop.

// Hands the pages the allocator holds free back to the system. After a burst of short-lived
// allocations among long-lived ones (a scan round: tool output, work lists, reports, beside the rows
// it leaves) the freed pages otherwise stay resident for as long as the program runs.
void ReturnFreeMemory();
