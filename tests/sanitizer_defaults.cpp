// The settings of the sanitizers, built into every sanitized program, so
// that they hold however it is started: by CTest, by a script or by hand.
// ASAN_OPTIONS and the like in the environment still take precedence.
#ifndef VEMTARO_LSAN_SUPPRESSIONS
#error "VEMTARO_LSAN_SUPPRESSIONS names the file of leaks that are not ours"
#endif

#define VEMTARO_SANITIZER_HOOK extern "C" __attribute__((used, visibility("default"))) const char*

VEMTARO_SANITIZER_HOOK __asan_default_options()
{
    return "detect_leaks=1:abort_on_error=0";
}

VEMTARO_SANITIZER_HOOK __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}

VEMTARO_SANITIZER_HOOK __lsan_default_options()
{
    return "suppressions=" VEMTARO_LSAN_SUPPRESSIONS;
}
