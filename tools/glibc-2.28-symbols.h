/* Forced into every C and C++ file of the self-contained Linux program and of
 * its static Qt (tools/build-linux-qt.sh): keeps the program within what
 * glibc 2.28 offers, although it is compiled against Debian 11's glibc 2.31.
 * Both means are the libraries' own: a reference bound to an older symbol
 * version with the assembler's .symver, and libstdc++'s build without the
 * newer pthread calls. */
#ifndef __ASSEMBLER__

#ifdef __cplusplus
/* GCC 10's libstdc++, configured on glibc 2.31, waits and locks against the
 * steady clock with pthread_cond_clockwait, pthread_mutex_clocklock and
 * pthread_rwlock_clock*lock (glibc 2.30). Without them it converts a steady
 * deadline to the system clock and waits with the calls of glibc 2.3.2, as
 * every GCC before 10 did. c++config.h is guarded, so it is not read again. */
#include <bits/c++config.h>
#undef _GLIBCXX_USE_PTHREAD_COND_CLOCKWAIT
#undef _GLIBCXX_USE_PTHREAD_MUTEX_CLOCKLOCK
#undef _GLIBCXX_USE_PTHREAD_RWLOCK_CLOCKLOCK
#endif

/* glibc 2.29 gave these a new, faster version without the old error
 * handling; the first version, which every glibc keeps for programs linked
 * before, computes the same functions. */
__asm__(".symver exp,exp@GLIBC_2.2.5");
__asm__(".symver exp2,exp2@GLIBC_2.2.5");
__asm__(".symver log,log@GLIBC_2.2.5");
__asm__(".symver log2,log2@GLIBC_2.2.5");
__asm__(".symver pow,pow@GLIBC_2.2.5");

#endif
