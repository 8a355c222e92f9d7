#pragma once

#include "model/session.h"
#include "platform/scripted_dialogs.h"
#include "platform/services.h"

// A session with scripted dialogs, a recording exit and a clipboard in memory.
struct TestSession {
    ScriptedDialogs dialogs;
    RecordingExit exit;
    MemoryClipboard clipboard;
    Session session{dialogs, exit, clipboard};
};
