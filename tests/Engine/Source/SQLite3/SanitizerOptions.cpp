// Every key derivation (PBKDF2 in OpenSSL, 64000 rounds) allocates and frees
// a few hundred thousand small blocks. With AddressSanitizer's default 256 MiB
// quarantine none of that memory is reused, and the page faults make each
// derivation take seconds. A smaller quarantine still catches use after free
// within the last 16 MiB of freed memory. Options given in ASAN_OPTIONS
// override this.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=16";
}
