// Writes the example school into the folder named on the command line.

#include "platform/scripted_dialogs.h"
#include "platform/services.h"
#include "session/session.h"
#include "tools/example_school.h"

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fprintf(stderr, "Usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    ScriptedDialogs dialogs;
    UserWindows windows;
    RecordingExit exit;
    MemoryClipboard clipboard;
    Session session(dialogs, windows, exit, clipboard);
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const bool saved = save_example_school(session, folder);
    // The example must build without a single message.
    for (const ScriptedDialogs::Shown& shown : dialogs.shown)
        std::fprintf(stderr, "%s: %s\n", qPrintable(shown.title), qPrintable(shown.text));
    // Any recorded message counts as a failure even when every file was written, so the exit code
    // is 1 in both cases.
    if (!saved || !dialogs.shown.isEmpty()) {
        std::fprintf(stderr, "The example school was not written.\n");
        return 1;
    }
    int placed = 0;
    // Lesson rows run from 1 to lesson_count; a lesson counts as placed when its day column holds
    // a value above zero.
    for (int row = 1; row <= session.timetable.lesson_count; ++row)
        if (session.timetable.lesson_table[row][col_day] > 0) ++placed;
    std::printf("%s/%s: %d lessons, %d of them placed\n", argv[1], qPrintable(example_set_name),
                session.timetable.lesson_count, placed);
    return 0;
}
