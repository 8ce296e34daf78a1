// Returning the process's unused memory to the operating system.
#pragma once

// Windows: limits the working set to 50,000..100,000 bytes; glibc: releases free heap pages
// (malloc_trim). Elsewhere nothing. The result is ignored.
void TrimWorkingSet();
