// Opening a whole file set in which the input replaces some files: the input
// holds files ("==> skola.sca <==" and the lesson file's bytes), and the set
// is the stored set of their stem with those files put in (only the input's
// files when no stored set has the stem). A set that opens without a message
// must open again as it opened, whatever was changed in between, and make
// the round trip.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InputFiles input = fuzz::split_files(data, size);
    if (!input.ok) return -1;
    const auto opened = fuzz::open_input_set(input);
    if (fuzz::ended_without_message(*opened)) {
        fuzz::check_opening_again(*opened);
        fuzz::check_round_trip(*opened);
    }
    return 0;
}
