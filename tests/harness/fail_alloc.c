/* Loaded before the C library in a test of the program's end: every
   malloc() of exactly FAIL_ALLOC_BYTES bytes fails, as it would when the
   memory is exhausted; every other one goes to the C library. */
#include <stddef.h>
#include <stdlib.h>

extern void *__libc_malloc(size_t size);

void *malloc(size_t size)
{
    static int ready;
    static size_t failing;
    if (!ready) {
        const char *value = getenv("FAIL_ALLOC_BYTES");
        failing = value ? (size_t)strtoull(value, NULL, 10) : 0;
        ready = 1;
    }
    if (failing != 0 && size == failing)
        return NULL;
    return __libc_malloc(size);
}
