/* Loaded before the C library in a test of the program's end: every
   malloc() or calloc() of exactly FAIL_ALLOC_BYTES bytes fails, as it would
   when the memory is exhausted; every other one goes to the C library. */
#include <stddef.h>
#include <stdlib.h>

extern void *__libc_malloc(size_t size);
extern void *__libc_calloc(size_t count, size_t size);

static int failing(size_t bytes)
{
    static int ready;
    static size_t wanted;
    if (!ready) {
        const char *value = getenv("FAIL_ALLOC_BYTES");
        wanted = value ? (size_t)strtoull(value, NULL, 10) : 0;
        ready = 1;
    }
    return wanted != 0 && bytes == wanted;
}

void *malloc(size_t size)
{
    return failing(size) ? NULL : __libc_malloc(size);
}

void *calloc(size_t count, size_t size)
{
    return count != 0 && size <= (size_t)-1 / count && failing(count * size) ? NULL : __libc_calloc(count, size);
}
