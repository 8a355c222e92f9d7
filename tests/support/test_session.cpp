/*
 * Holds the single compiled, defaulted constructor and destructor of TestSession.
 */
#include "support/test_session.h"

TestSession::TestSession() = default;
TestSession::~TestSession() = default;
