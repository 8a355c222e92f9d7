// The staff allocation files: the input holds a ".tja" file, a ".tim" file
// or both ("==> s.tja <==" and its bytes). Files that read whole are written
// as a save writes them, read again whole, and written again byte for byte.
#include "fuzz_support.h"

#include "allocation/allocation_files.h"

#include <QDir>
#include <QFile>

namespace {

// The full teaching time of the example school, by which service values in
// minutes become percentages.
constexpr int full_time_teaching = 1000;

struct Allocation {
    StaffAllocation allocation;
    Settings settings;
};

// Reads the files of the folder that exist; false when one did not read whole.
bool read_files(Allocation& a, const QString& folder) {
    LineReader reader;
    if (reader.open(folder + QStringLiteral("/s.tja"))) {
        const AllocationReadResult result = read_staff_allocation_file(a.allocation, full_time_teaching, reader);
        if (!result.complete || result.details_cut) return false;
    }
    if (reader.open(folder + QStringLiteral("/s.tim")))
        if (!read_subject_allocation_file(a.allocation, a.settings, reader).complete) return false;
    return true;
}

// Writes the files that a save writes into the emptied folder.
QString write_files(Allocation& a, const QString& folder_name) {
    const QString folder = fuzz::fresh_folder(folder_name);
    const auto write = [&](const QString& name, auto write_file) {
        LineWriter writer(folder + u'/' + name);
        if (!writer.open()) fuzz::fault(QStringLiteral("cannot write ") + name);
        write_file(writer);
        if (!writer.commit()) fuzz::fault(QStringLiteral("cannot write ") + name);
    };
    if (has_staff_allocation_file(a.allocation))
        write(QStringLiteral("s.tja"), [&](LineWriter& w) { write_staff_allocation_file(a.allocation, w); });
    if (a.allocation.subject_posts.has_posts())
        write(QStringLiteral("s.tim"), [&](LineWriter& w) { write_subject_allocation_file(a.allocation, w); });
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InputFiles input = fuzz::split_files(data, size);
    if (!input.ok) return -1;
    const QString folder = fuzz::fresh_folder(QStringLiteral("first"));
    for (const fuzz::InputFile& file : input.files) {
        const QString extension = file.name.mid(input.stem.size());
        if (extension != QStringLiteral(".tja") && extension != QStringLiteral(".tim")) return -1;
        fuzz::write_file(folder + QStringLiteral("/s") + extension, file.bytes);
    }

    auto read = std::make_unique<Allocation>();
    if (!read_files(*read, folder)) return 0;
    const QString written = write_files(*read, QStringLiteral("second"));
    auto read_again = std::make_unique<Allocation>();
    if (!read_files(*read_again, written)) fuzz::fault(QStringLiteral("written allocation files do not read whole"));
    fuzz::expect_same_files(written, write_files(*read_again, QStringLiteral("third")));
    return 0;
}
