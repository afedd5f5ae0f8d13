/* Counts the line feeds of a file and prints the number, as wc -l does. The benchmark uses it as
 * the limit for any job that has to find every line end: the file is read in 128 KiB pieces,
 * which stay within the core's cache, and each piece is scanned 16 bytes at a time (SSE2, which
 * every x86-64 has), so the scan costs little more than the reading. Elsewhere it falls back to
 * memchr, vectorised in glibc too but called once per line, which takes about twice as long on
 * short lines.
 *
 *   lfcount FILE      (cc -O2 -o lfcount lfcount.c; bench/run.sh builds it in build-bench/)
 */
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

enum { BUFFER = 128 << 10 };

static unsigned long long count(const char *at, size_t size)
{
    unsigned long long lines = 0;
    size_t i = 0;
#ifdef __SSE2__
    const __m128i lf = _mm_set1_epi8('\n');
    const size_t whole = size & ~(size_t)15;
    while (i < whole) {
        /* Each byte of sum counts up to 255 line feeds of its column: add them up before then. */
        size_t stop = i + 255 * 16 < whole ? i + 255 * 16 : whole;
        __m128i sum = _mm_setzero_si128();
        for (; i < stop; i += 16)
            sum = _mm_sub_epi8(sum, _mm_cmpeq_epi8(_mm_load_si128((const __m128i *)(at + i)), lf));
        __m128i wide = _mm_sad_epu8(sum, _mm_setzero_si128());
        lines += (unsigned long long)_mm_cvtsi128_si64(wide) +
                 (unsigned long long)_mm_cvtsi128_si64(_mm_unpackhi_epi64(wide, wide));
    }
    for (; i < size; ++i)
        lines += at[i] == '\n';
#else
    const char *end = at + size;
    while ((at = memchr(at, '\n', (size_t)(end - at))) != NULL) {
        ++lines;
        ++at;
    }
    (void)i;
#endif
    return lines;
}

int main(int argc, char **argv)
{
    if (argc != 2) {
        fprintf(stderr, "usage: lfcount FILE\n");
        return 2;
    }
    int fd = open(argv[1], O_RDONLY);
    if (fd < 0) {
        perror(argv[1]);
        return 1;
    }
    char *buffer = aligned_alloc(64, BUFFER);
    if (!buffer)
        return 1;
    unsigned long long lines = 0;
    for (;;) {
        ssize_t got = read(fd, buffer, BUFFER);
        if (got < 0) {
            perror(argv[1]);
            return 1;
        }
        if (got == 0)
            break;
        lines += count(buffer, (size_t)got);
    }
    printf("%llu\n", lines);
    free(buffer);
    close(fd);
    return 0;
}
