// Merging: the stored set "skola" is opened and the set of the input is
// merged into it with the merge command. The input's set is made as for
// opening (the stored set of the input's stem with the input's files put in).
// A merge without a message must make the round trip.
#include "fuzz_support.h"

#include "workflows/merge.h"

#include <QDir>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InputFiles input = fuzz::split_files(data, size);
    if (!input.ok) return -1;
    fuzz::fresh_program_folder();
    const QString base = fuzz::fresh_folder(QStringLiteral("first"));
    const QString other = fuzz::fresh_folder(QStringLiteral("other"));
    fuzz::copy_stored_set(QStringLiteral("skola"), base);
    fuzz::copy_stored_set(input.stem, other);
    for (const fuzz::InputFile& file : input.files) fuzz::write_file(other + u'/' + file.name, file.bytes);

    const auto opened = fuzz::open_set(base, QStringLiteral("skola"));
    if (!fuzz::ended_without_message(*opened)) fuzz::fault(QStringLiteral("the stored set does not open"), opened.get());
    Session& session = opened->session;
    session.settings.merge_list_count = 1;
    session.settings.merge_list[1] = QDir(other).filePath(input.stem + QStringLiteral(".sca"));
    merge_timetables(session);
    if (fuzz::ended_without_message(*opened)) fuzz::check_round_trip(*opened);
    return 0;
}
