#pragma once

#include "help/context_help.h"
#include "support/test_session.h"

#include <QString>

// A session whose manual is the small fixture manual.
inline void load_fixture_manual(Session& session) {
    session.data_folders = {QStringLiteral(PLANORA_FIXTURES)};
    load_manual_store(session);
}
