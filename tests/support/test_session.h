#pragma once

#include "platform/scripted_dialogs.h"
#include "platform/scripted_windows.h"
#include "platform/services.h"
#include "session/session.h"

// A session with scripted dialogs and windows, a recording exit and a
// clipboard in memory. Made and ended out of line: inline, every test file
// would compile the whole session's construction and destruction again.
struct TestSession {
    TestSession();
    ~TestSession();

    ScriptedDialogs dialogs;
    ScriptedWindows windows;
    RecordingExit exit;
    MemoryClipboard clipboard;
    Session session{dialogs, windows, exit, clipboard};
};
